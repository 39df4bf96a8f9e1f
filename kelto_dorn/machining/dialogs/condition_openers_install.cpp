/*
 * Fills the global condition-opener table that the definition dialogs read before enabling their
 * condition buttons. Each slot gets a function that builds the named dialog on the stack, runs it
 * modally and returns its end code. The draw-figure list slot takes its own runner instead. A
 * definition dialog disables the button of any slot that is still empty, so this should run before
 * such a dialog opens.
 */
#include "kelto_dorn/machining/dialogs/condition_openers_install.h"

#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/machining/dialogs/area_cut_dialogs.h"
#include "kelto_dorn/machining/dialogs/capsule_name_dialogs.h"
#include "kelto_dorn/machining/dialogs/check_surface_dialog.h"
#include "kelto_dorn/machining/dialogs/compound_dialog.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/draw_line_dialog.h"
#include "kelto_dorn/machining/dialogs/omit_dialog.h"
#include "kelto_dorn/machining/dialogs/repeat_dialogs.h"
#include "kelto_dorn/machining/dialogs/section_cut_dialogs.h"
#include "kelto_dorn/machining/dialogs/transform_dialogs.h"

namespace dorn {

namespace {
// Each instantiation is a plain function with no captures, so it can be stored straight into an
// opener slot. The dialog lives only for the one modal run.
template <typename Dialog>
int Run() {
  Dialog dialog;
  return RunModalDialog(dialog);
}
}  // namespace

void InstallConditionOpeners() {
  ConditionOpeners& o = g_conditionOpeners;
  o.areaCut = Run<CAreaCutDlg>;
  o.figureResolution = Run<CFigureResolutionDlg>;
  o.xAxisDevelop = Run<CXAxisDevelopDlg>;
  o.repeatMachining = Run<CRepeatMachiningDlg>;
  o.repeatRange = Run<CRepeatRangeDlg>;
  o.repeatSectionCut = Run<CRepeatSectionCutDlg>;
  o.taperSectionCut = Run<CTaperSectionCutDlg>;
  o.move = Run<CMoveDlg>;
  o.multiPiece = Run<CMultiPieceDlg>;
  o.rotation = Run<CRotationDlg>;
  o.shrink = Run<CShrinkDlg>;
  o.axisConversion = Run<CAxisConversionDlg>;
  o.omit = Run<COmitDlg>;
  o.checkSurface = Run<CCheckSurfaceDlg>;
  // The draw-figure list is not a default-constructed dialog, so its slot takes the existing
  // runner as it is.
  o.runDrawFigureList = RunDrawFigureList;
  o.capsuleNames = Run<CCapsuleNameListDlg>;
  o.compoundContour = Run<CCompoundContourDlg>;
  o.compoundSurface = Run<CCompoundSurfaceDlg>;
}

}  // namespace dorn
