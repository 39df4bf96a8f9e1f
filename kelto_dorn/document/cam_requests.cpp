/*
 * Builds the set of services that CAM code calls and binds it to one document: that document's
 * definition and ATC tables, the global surface, finish-pass and model-step records, and callbacks
 * that save the drawing, start the companion program, store a machining definition and open the
 * settings dialogs. The saving and storing callbacks capture a raw pointer to the document, so the
 * services must not outlive it. CurrentDocumentCamServices returns an empty set when no document
 * exists.
 */
#include "kelto_dorn/document/cam_requests.h"

#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/camdata/machining_info_dialog.h"
#include "kelto_dorn/camdata/tcode_comment_dialog.h"
#include "kelto_dorn/document/document.h"
#include "kelto_dorn/files/draw_state_dialog.h"
#include "kelto_dorn/files/port_setting_dialog.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/document/system_record.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/machining/definition_store.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_state.h"

namespace dorn {

CamServices DocumentCamServices(CKelDoc& document) {
  CamServices s;
  s.definitions = &document.definitions;
  s.atc = &document.atc;
  s.surfaces = &g_surfaceSlots;
  s.finishPass = &g_finishPassRecord;
  s.modelSteps = &g_qupSettings;
  CKelDoc* doc = &document;
  s.saveDrawing = [doc] { return SaveDrawing(*doc); };
  s.startCompanion = [](int mode, int subMode) { return StartCompanionProgram(mode, subMode); };
  s.storeDefinition = [doc](int result) {
    StoreServices store;
    store.resetFigureAndSurface = [] {
      ClearCurrentFigure();
      ResetSurfaceRecord();
    };
    store.saveDrawing = [doc] { SaveDrawing(*doc); };
    return StoreMachiningDefinition(result, doc->definitions, doc->atc, store);
  };
  // Each engine dialog is copied only when set, so an unset one keeps the default member.
  if (g_commandEngines.atcRankDialog) s.atcRankDialog = g_commandEngines.atcRankDialog;
  if (g_commandEngines.fileListDialog) s.fileListDialog = g_commandEngines.fileListDialog;
  s.portSettingDialog = [](int port) { RunPortSettingDialog(port); };
  // Any nonzero plotter value is passed on as 1.
  s.drawingStateDialog = [](int plotter) { RunDrawStateDialog(plotter != 0 ? 1 : 0); };
  s.tCodeCommentDialog = [] { RunToolCommentDialog(); };
  s.machiningInfoDialog = [] { RunMachiningInfoDialog(); };
  return s;
}

CamServices CurrentDocumentCamServices() {
  return g_pDocument != nullptr ? DocumentCamServices(*g_pDocument) : CamServices{};
}

}  // namespace dorn
