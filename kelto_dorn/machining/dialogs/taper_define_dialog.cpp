/*
 * Taper machining definition dialog on top of CDefinitionFrameDlg. It adds a contour group and a
 * conditions group of controls, a menu, and fields for the ATC origin, section stock and machining
 * range. OnInit marks every list item that has a curve, lets the frame set up, then hides the
 * step-page fields the taper does not use. RefreshPage first applies the taper rules to the
 * current step from the chosen contour's top Z, lets the frame refresh, then fills the Z values,
 * the Z summary and the condition toggles. Clicks either end the dialog for a pick, run a
 * condition opener, or fall through to the frame; menu commands are mapped onto the frame's
 * buttons. The current contour item and step index are globals shared with the frame.
 */
#include "kelto_dorn/machining/dialogs/taper_define_dialog.h"

#include <algorithm>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/curve_items.h"
#include "kelto_dorn/machining/definition_z_range.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/dialogs/definition_dialog_parts.h"
#include "kelto_dorn/machining/dialogs/definition_picks.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/machining/taper_rules.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::MenuItem;
using platform::Sjis;
namespace ctl = taper_ctl;

namespace {

using namespace control_table;

constexpr unsigned kCheckLook = platform::control_style::kCheckLook;
constexpr unsigned kReadOnly = platform::control_style::kReadOnly;
constexpr int kGroupContour = 1260, kGroupConditions = 1261;
constexpr int kTaperColours = 8;
// Definition byte 32: set when the repeat dialog was opened for it.
constexpr int kRepeatAsked = 4;

// Top Z, end Z and the Z summary are read-only; the shrink push button has the check look.
std::vector<ControlSpec> TaperControls() {
  return {
      ControlSpec(ControlKind::GroupBox, kGroupContour, "", 0),
      Button(ctl::kNameButton, "加工名", kGroupContour),
      Label("ポスト", kGroupContour), Combo(ctl::kPost, kGroupContour, 200),
      Label("座標系指定", kGroupContour), Combo(ctl::kWorkOffset, kGroupContour, 80),
      Label("輪郭図面名", kGroupContour), Combo(ctl::kContours, kGroupContour, 200),
      Button(ctl::kRepick, "変更", kGroupContour), Toggle(ctl::kMore, "複数輪郭", kGroupContour),
      Button(ctl::kRemove, "削除", kGroupContour),
      Label("TOP[Z]", kGroupContour), Edit(ctl::kTopZ, kGroupContour, kReadOnly),
      Label("END[Z]", kGroupContour), Edit(ctl::kEndZ, kGroupContour, kReadOnly),
      Edit(ctl::kZSummary, kGroupContour, kReadOnly, 220),
      Label("加工範囲", kGroupContour), Edit(ctl::kRange, kGroupContour, 0, 160),
      Button(ctl::kGorFigure, "GOR図形", kGroupContour),
      Label("ATC原点[X]", kGroupContour), Edit(ctl::kAtcX, kGroupContour),
      Label("[Y]", kGroupContour), Edit(ctl::kAtcY, kGroupContour),
      Label("[Z]", kGroupContour), Edit(ctl::kAtcZ, kGroupContour),
      Label("工具移動[Z]", kGroupContour), Edit(ctl::kMoveZ, kGroupContour),
      Label("断面残し量", kGroupContour), Edit(ctl::kSectionStock, kGroupContour),
      ControlSpec(ControlKind::GroupBox, kGroupConditions, "", 0),
      Toggle(ctl::kSectionCut, "断面走行", kGroupConditions),
      Toggle(ctl::kMove, "ＭＯＶＥ", kGroupConditions), Toggle(ctl::kMultiPiece, "多数個取り", kGroupConditions),
      ControlSpec(ControlKind::PushButton, ctl::kShrink, "", kGroupConditions, 24, 0, kCheckLook),
      Toggle(ctl::kCheckSurface, "CHECK曲面", kGroupConditions),
  };
}

// Each item's id is routed by OnCommand.
std::vector<MenuItem> TaperMenu() {
  return {MenuItem(ctl::kMenuStore, Sjis("登録")),     MenuItem(ctl::kMenuCancel, Sjis("取消")),
          MenuItem(ctl::kMenuNext, Sjis("<次の定義>")), MenuItem(ctl::kMenuPrevious, Sjis("<前の定義>")),
          MenuItem(ctl::kMenuStepAllow, "STEP/ALLOW"),  MenuItem(ctl::kMenuDraw, Sjis("DRAW図形"))};
}

MachiningDefinition& D() { return g_curMachiningDef; }

// Null when the list item has no curve record.
const CurveRecord* CurveOfItem(int item) { return CurveOfListItem(D(), item); }

}  // namespace

CTaperDefineDlg::CTaperDefineDlg(DocAtcTable& atc)
    : CDefinitionFrameDlg(DefinitionRunner::Taper, atc, TaperControls(), TaperMenu()) {
  NumericFieldSet& f = Fields();
  AddAtcOriginFields(f, ctl::kAtcX, ctl::kAtcY, ctl::kAtcZ, ctl::kMoveZ);
  // The section stock is the current step's bottomZStock.
  f.Add({ctl::kSectionStock, [](double v) { CurrentStep().bottomZStock = v; },
         [] { return NumberText(CurrentStep().bottomZStock); }});
  // A typed range goes through StoreTaperRange; the field shows curves[0].gorValue.
  f.Add({ctl::kRange, [](double v) { StoreTaperRange(D(), v); }, [] { return NumberText(D().curves[0].gorValue); }});
}

platform::DialogColors CTaperDefineDlg::Colors() {
  SetDialogColors(kTaperColours);
  return platform::Dialog::Colors();
}

bool CTaperDefineDlg::OnInit() {
  MachiningDefinition& d = D();
  // Reset before the frame's OnInit, which may move them back after a pick.
  g_curContourItem = 0;
  g_curStepIndex = 0;
  for (int i = 0; i < CountCurveItems(d); ++i) {
    // Type 1 is set on each item that has a curve record.
    if (CurveOfItem(i) != nullptr) d.curves[i].type = 1;
  }
  // The frame takes the step back after a pick (a saved step above 7 gives 0).
  CDefinitionFrameDlg::OnInit();
  // The step page's own stock, reference Z and move Z fields are the
  // taper's, and it has no area cut, chamfer, corner feed or centre.
  for (int id : {frame_ctl::kContourStock, frame_ctl::kReferenceZ, frame_ctl::kBottomStock, frame_ctl::kMoveZ,
                 frame_ctl::kAreaCut, frame_ctl::kChamfer, frame_ctl::kCornerFeed, frame_ctl::kCentre}) {
    Show(id, false);
  }
  Enable(frame_ctl::kBottom, false);  // shows the step's bottom flag only
  FillPostCombo(*this, ctl::kPost, d);
  FillWorkOffsetCombo(*this, ctl::kWorkOffset, d.generalB);
  // The item is clamped into the list before indexing. If that slot has no key, the first item is
  // used instead.
  if (d.curves[std::clamp(g_curContourItem, 0, kCurveItemCount - 1)].key == 0) g_curContourItem = 0;
  // Keeps the row-to-item map that OnSelectionChanged and the remove button use.
  contourRows_ = FillCurveCombo(*this, ctl::kContours, d);
  BuildStepTabs(true);
  RefreshPage();
  return true;
}

void CTaperDefineDlg::OnShow() {
  CDefinitionFrameDlg::OnShow();
  char title[96];
  std::snprintf(title, sizeof title, "  テーパー加工定義  [ %d/%d ] ", g_shownDefinitionIndex + 1, g_shownDefinitionTotal);
  SetTitle(Sjis(title));
}

void CTaperDefineDlg::RefreshPage() {
  MachiningDefinition& d = D();
  const CurveRecord* curve = CurveOfItem(g_curContourItem);
  // The taper rules run before the frame's refresh, so the step page shows the adjusted step. With
  // no curve they get no top Z.
  ApplyTaperRefresh(CurrentStep(), curve != nullptr ? std::optional<double>(curve->topZ) : std::nullopt);
  CDefinitionFrameDlg::RefreshPage();
  const StepCondition& s = CurrentStep();
  const AtcRecord& tool = CurrentStepTool();
  SetText(ctl::kTopZ, curve != nullptr ? NumberText(curve->topZ) : std::string());
  SetText(ctl::kEndZ, curve != nullptr ? NumberText(curve->endZ) : std::string());
  // With a second key, the range field shows the name of the curve found by that key, but only
  // when the index lies inside the curve table.
  if (d.curves[0].secondKey != 0) {
    const int gor = FindCurveByKey(d.curves[0].secondKey);
    if (gor >= 0 && gor < g_curveCount) SetText(ctl::kRange, platform::FieldText(g_curveTable[static_cast<std::size_t>(gor)].name));
  }
  const handover::PostDefinition& post = PostForDefinition(d.generalA);
  // Names surfaces by key for the summary; an index outside the surface slots gives no name.
  const ZRangeText range = FormatDefinitionZRange(d, g_curStepIndex, post.ncDataOrigin, [](std::int32_t key) {
    const int i = FindSurfaceByKey(key);
    if (i < 0 || i >= kSurfaceSlotCount) return std::optional<std::string>();
    return std::optional<std::string>(platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(i)].name));
  });
  SetText(ctl::kZSummary, range.Whole());
  // The radii are typed only for a tool without a tip angle.
  const bool radii = tool.tipAngle == 0.0f;
  Enable(frame_ctl::kCornerRadius, radii);
  Enable(frame_ctl::kFlatRadius, radii);
  ShowFigureAndTransformButtons(*this, d, ctl::kNameButton, ctl::kMore, ctl::kMove, ctl::kMultiPiece);
  const TaperRepeatMarks marks = TaperRepeatMarksOf(s);
  SetCheck(frame_ctl::kRepeat, marks.repeat ? 1 : 0);
  SetCheck(ctl::kSectionCut, marks.sectionCut ? 1 : 0);
  SetCheck(ctl::kCheckSurface, d.checkSurfaces[0].surfaceKey != 0);
  const ConditionOpeners& o = g_conditionOpeners;
  // Each condition control is enabled only while its opener is set.
  Enable(frame_ctl::kRepeat, static_cast<bool>(o.repeatRange));
  Enable(ctl::kSectionCut, static_cast<bool>(o.taperSectionCut));
  Enable(ctl::kShrink, static_cast<bool>(o.shrink));
  Enable(ctl::kCheckSurface, static_cast<bool>(o.checkSurface));
}

// The focused field is committed first, so its typed value survives the dialog ending for the
// pick.
void CTaperDefineDlg::EndForPick(int code) {
  CommitFocusedField(true);
  EndDefinitionForPick(*this, D(), code, PickStateReset::ContourPicks);
}

void CTaperDefineDlg::ResumeSubDialog(int resumeCode) {
  const ConditionOpeners& o = g_conditionOpeners;
  // Tabs and page are rebuilt before the opener that matches the resume code is run again; other
  // codes only refresh.
  BuildStepTabs(true);
  RefreshPage();
  switch (resumeCode) {
    case 120:
    case 130:
      return RunOpener(frame_ctl::kRepeat, o.repeatRange, {120, 130});
    case 400:
      return RunOpener(ctl::kMove, o.move, {400});
    case 410:
      return RunOpener(ctl::kMultiPiece, o.multiPiece, {410});
    default:
      return;
  }
}

void CTaperDefineDlg::OnSelectionChanged(int id) {
  MachiningDefinition& d = D();
  switch (id) {
    case ctl::kPost:
      StorePostChoice(*this, id, d);
      return RefreshPage();
    case ctl::kWorkOffset:
      // No selection (−1) is stored as 0.
      d.generalB = std::max(0, GetCurSel(id));
      return RefreshPage();
    case ctl::kContours: {
      const int row = GetCurSel(id);
      // Rows outside the map leave the current item unchanged.
      if (row >= 0 && row < static_cast<int>(contourRows_.size())) {
        g_curContourItem = contourRows_[static_cast<std::size_t>(row)];
      }
      return RefreshPage();
    }
    default:
      return CDefinitionFrameDlg::OnSelectionChanged(id);
  }
}

// Menu commands reuse the frame's button handling.
void CTaperDefineDlg::OnCommand(int commandId) {
  switch (commandId) {
    case ctl::kMenuStore:
      return CDefinitionFrameDlg::OnClick(frame_ctl::kStore);
    case ctl::kMenuCancel:
      return CDefinitionFrameDlg::OnClick(frame_ctl::kCancel);
    case ctl::kMenuNext:
      return CDefinitionFrameDlg::OnClick(frame_ctl::kNext);
    case ctl::kMenuPrevious:
      return CDefinitionFrameDlg::OnClick(frame_ctl::kPrevious);
    case ctl::kMenuStepAllow:
      // The opener is called only when it is set; the page is refreshed either way.
      if (g_conditionOpeners.figureResolution) g_conditionOpeners.figureResolution();
      return RefreshPage();
    case ctl::kMenuDraw:
      return RunDrawListForPick(*this);
    default:
      return;
  }
}

void CTaperDefineDlg::OnClick(int id) {
  const ConditionOpeners& o = g_conditionOpeners;
  switch (id) {
    case ctl::kRepick:
      return EndForPick(kPickRepick);
    case ctl::kMore:
      return EndForPick(kPickMore);
    case ctl::kRemove:
      if (RemoveCurrentFigure(*this, ctl::kContours, D(), contourRows_)) RefreshPage();
      return;
    case ctl::kGorFigure:
      CommitFocusedField(true);
      return EndDialog(kPickGorFigure);
    case ctl::kNameButton:
      CommitFocusedField(true);
      return ChooseNameFromCapsuleList(*this, frame_ctl::kName);
    case frame_ctl::kRepeat:
      // Marks the definition before the repeat opener runs.
      D().general16[kRepeatAsked] = 1;
      return RunOpener(id, o.repeatRange, {120, 130});
    case ctl::kSectionCut:
      return RunOpener(id, o.taperSectionCut, {});
    case ctl::kMove:
      return RunOpener(id, o.move, {400});
    case ctl::kMultiPiece:
      return RunOpener(id, o.multiPiece, {410});
    case ctl::kShrink:
      return RunOpener(id, o.shrink, {});
    case ctl::kCheckSurface: {
      // The current item and step are saved and put back after the opener, so the page refreshes
      // on the same contour and step.
      const int item = g_curContourItem, step = g_curStepIndex;
      RunOpener(id, o.checkSurface, {});
      g_curContourItem = item, g_curStepIndex = step;
      return RefreshPage();
    }
    // They only show the step's values and do nothing on a click.
    case frame_ctl::kOverrun:
    case frame_ctl::kBottom:
      return;  // they only show the step's values
    case frame_ctl::kReset:
      // Reset also clears the step's contour stock, then falls through to the frame's reset.
      CurrentStep().contourStock = 0.0;
      break;
    default:
      break;
  }
  // Every case that breaks, including reset, ends up in the frame's click handling.
  CDefinitionFrameDlg::OnClick(id);
}

int RunTaperDefineDialog(DocAtcTable& atc) {
  CTaperDefineDlg dialog(atc);
  return RunModalDialog(dialog);
}

}  // namespace dorn
