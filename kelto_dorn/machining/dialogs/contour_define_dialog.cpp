/*
 * Builds and drives the plane-contour and character-contour definition dialog on top of the shared
 * definition frame. The constructor hands the contour and condition group controls and the menu to
 * the frame, then adds the ATC origin and GOR fields to the frame's field set. OnInit prepares
 * g_curMachiningDef, then fills the post, work offset and contour combos and builds the step tabs.
 * RefreshPage redraws the frame's page and then the contour texts and button states. Condition
 * buttons run openers from g_conditionOpeners; a pick code ends the dialog, and ResumeSubDialog
 * reopens the matching opener once the pick is done. Character mode unchecks and disables most
 * contour-only conditions.
 */
#include "kelto_dorn/machining/dialogs/contour_define_dialog.h"

#include <algorithm>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/machining/curve_items.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/machining/definition_z_range.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/dialogs/definition_dialog_parts.h"
#include "kelto_dorn/machining/dialogs/definition_picks.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::MenuItem;
using platform::Sjis;
namespace ctl = contour_ctl;

namespace {

using namespace control_table;

constexpr unsigned kCheckLook = platform::control_style::kCheckLook;
constexpr unsigned kReadOnly = platform::control_style::kReadOnly;
// Ids of the two group boxes; each control below names one of them as its group.
constexpr int kGroupContour = 1240, kGroupConditions = 1241;
// Colour set passed to SetDialogColors in character mode; contour mode keeps the frame's own set.
constexpr int kCharacterColours = 12;
// Values that SelectSurfaces may leave in its first slot in place of a surface index;
// ChooseSurface rejects both.
constexpr std::int32_t kAllChosen = 0x9999, kNoneChosen = 0xFFFF;

// These kind controls are placed by WithKindControls between the frame's step page and its bottom
// button row. The shrink button is a plain push button with the check look and no caption, 24
// wide, rather than a captioned Toggle.
std::vector<ControlSpec> ContourControls() {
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
      Label("GOR=", kGroupContour), Edit(ctl::kGor, kGroupContour),
      Label("ATC原点[X]", kGroupContour), Edit(ctl::kAtcX, kGroupContour),
      Label("[Y]", kGroupContour), Edit(ctl::kAtcY, kGroupContour),
      Label("[Z]", kGroupContour), Edit(ctl::kAtcZ, kGroupContour),
      Label("工具移動[Z]", kGroupContour), Edit(ctl::kMoveZ, kGroupContour),
      Label("加工範囲", kGroupContour),
      ControlSpec(ControlKind::Edit, ctl::kRange, "", kGroupContour, 220, 0, kReadOnly),
      Button(ctl::kSurface, "曲面参照", kGroupContour),
      ControlSpec(ControlKind::GroupBox, kGroupConditions, "", 0),
      Toggle(ctl::kMove, "ＭＯＶＥ", kGroupConditions), Toggle(ctl::kMultiPiece, "多数個取り", kGroupConditions),
      Toggle(ctl::kAxisConversion, "軸変換", kGroupConditions), Toggle(ctl::kRotation, "ROTATION", kGroupConditions),
      ControlSpec(ControlKind::PushButton, ctl::kShrink, "", kGroupConditions, 24, 0, kCheckLook),
      Toggle(ctl::kXDevelop, "Ｘ軸展開", kGroupConditions), Toggle(ctl::kOmit, "ＯＭＩＴ", kGroupConditions),
      Toggle(ctl::kCheckSurface, "CHECK曲面", kGroupConditions),
  };
}

// OnCommand maps most of these items onto frame buttons; STEP/ALLOW and DRAW図形 run their own
// actions instead.
std::vector<MenuItem> Menu261() {
  return {MenuItem(ctl::kMenuStore, Sjis("登録")),        MenuItem(ctl::kMenuCancel, Sjis("取消")),
          MenuItem(ctl::kMenuNext, Sjis("<次の定義>")),    MenuItem(ctl::kMenuPrevious, Sjis("<前の定義>")),
          MenuItem(ctl::kMenuStepAllow, "STEP/ALLOW"),     MenuItem(ctl::kMenuCornerFeed, Sjis("減速指定")),
          MenuItem(ctl::kMenuDraw, Sjis("DRAW図形"))};
}

// Every method here reads and writes the one global current definition, not a copy of it.
MachiningDefinition& D() { return g_curMachiningDef; }

const CurveRecord* CurveOfItem(int item) { return CurveOfListItem(D(), item); }

std::string ZText(double z) { return NumberText(z); }

}  // namespace

// The frame constructor registers the step and tool fields first; the contour fields are then
// added to the same field set.
CContourDefineDlg::CContourDefineDlg(DefinitionRunner runner, DocAtcTable& atc)
    : CDefinitionFrameDlg(runner, atc, ContourControls(), Menu261()) {
  AddContourFields();
}

void CContourDefineDlg::AddContourFields() {
  NumericFieldSet& f = Fields();
  AddAtcOriginFields(f, ctl::kAtcX, ctl::kAtcY, ctl::kAtcZ, ctl::kMoveZ);
  // Typing a GOR number clears secondKey, so a number entered by hand replaces a GOR held as a
  // curve key. While secondKey is set, RefreshContourDialog shows that curve's name in the field
  // instead.
  f.Add({ctl::kGor,
         [](double v) {
           D().curves[0].secondKey = 0;
           D().curves[0].gorValue = static_cast<float>(v);
         },
         [] { return NumberText(D().curves[0].gorValue); }});
}

platform::DialogColors CContourDefineDlg::Colors() {
  // Character mode swaps in its own colour set; contour mode defers to the frame.
  if (!IsCharacter()) return CDefinitionFrameDlg::Colors();
  SetDialogColors(kCharacterColours);
  return platform::Dialog::Colors();
}

bool CContourDefineDlg::OnInit() {
  MachiningDefinition& d = D();
  // Each opening starts on the first contour item and the first step. The frame's OnInit may then
  // restore a saved step after a pick.
  g_curContourItem = 0;
  g_curStepIndex = 0;
  // A character definition machines one contour.
  if (IsCharacter()) {
    for (int i = 1; i < kCurveItemCount; ++i) d.curves[i] = CurveListItem{};
  }
  // Each item whose key resolves to a curve is marked as type 1. Items that no longer resolve keep
  // whatever type they had.
  for (int i = 0; i < CountCurveItems(d); ++i) {
    if (CurveOfItem(i) != nullptr) d.curves[i].type = 1;
  }
  CDefinitionFrameDlg::OnInit();
  // The restored step index is clamped so it can be used to index the curve array. If that curve
  // entry has no key, the dialog falls back to step 0.
  if (d.curves[std::clamp(g_curStepIndex, 0, kCurveItemCount - 1)].key == 0) g_curStepIndex = 0;
  // The frame's own tool move Z field is hidden. The contour group's 工具移動[Z] field stands in for
  // it and also writes the step's value.
  Show(frame_ctl::kMoveZ, false);
  FillPostCombo(*this, ctl::kPost, d);
  // contourRows_ maps each combo row back to its curve item, because items that no longer resolve
  // get no row. OnSelectionChanged and RemoveContour depend on this map.
  contourRows_ = FillCurveCombo(*this, ctl::kContours, d);
  FillWorkOffsetCombo(*this, ctl::kWorkOffset, d.generalB);
  // The tabs are rebuilt, because the frame's OnInit already added them once.
  BuildStepTabs(true);
  RefreshPage();
  return true;
}

void CContourDefineDlg::OnShow() {
  CDefinitionFrameDlg::OnShow();
  char title[96];
  // The frame's OnShow runs first so that it arms the resume timer; the title it set is then
  // replaced here. The counter is 1-based, so index 0 of 3 shows [ 1/3 ].
  std::snprintf(title, sizeof title, IsCharacter() ? " 文字加工定義  [ %d/%d ] " : "  輪郭加工定義  [ %d/%d ] ",
                g_shownDefinitionIndex + 1, g_shownDefinitionTotal);
  SetTitle(Sjis(title));
}

void CContourDefineDlg::RefreshPage() {
  CDefinitionFrameDlg::RefreshPage();
  RefreshContourDialog();
}

void CContourDefineDlg::RefreshContourDialog() {
  MachiningDefinition& d = D();
  const CurveRecord* curve = CurveOfItem(g_curContourItem);
  // TOP and END Z come from the curve of the current contour item. Both are blank when its key no
  // longer resolves.
  SetText(ctl::kTopZ, curve != nullptr ? ZText(curve->topZ) : std::string());
  SetText(ctl::kEndZ, curve != nullptr ? ZText(curve->endZ) : std::string());
  // A GOR held as a curve key overwrites the number that the frame's field refresh wrote. A key
  // that no longer resolves leaves that number in place.
  if (!IsCharacter() && d.curves[0].secondKey != 0) {
    const int gor = FindCurveByKey(d.curves[0].secondKey);
    if (gor >= 0 && gor < g_curveCount) SetText(ctl::kGor, platform::FieldText(g_curveTable[static_cast<std::size_t>(gor)].name));
  }
  Show(ctl::kGor, !IsCharacter());
  const handover::PostDefinition& post = PostForDefinition(d.generalA);
  // The range text is built from the current step and the post's NC data origin. The lambda turns
  // a surface key into that surface's name, or into nothing when the key has no slot.
  const ZRangeText range = FormatDefinitionZRange(d, g_curStepIndex, post.ncDataOrigin, [](std::int32_t key) {
    const int s = FindSurfaceByKey(key);
    if (s < 0 || s >= kSurfaceSlotCount) return std::optional<std::string>();
    return std::optional<std::string>(platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(s)].name));
  });
  SetText(ctl::kRange, range.Whole());
  ShowFigureAndTransformButtons(*this, d, ctl::kNameButton, ctl::kMore, ctl::kMove, ctl::kMultiPiece);
  SetCheck(ctl::kCheckSurface, d.checkSurfaces[0].surfaceKey != 0);
  const bool contour = !IsCharacter();
  SetCheck(ctl::kXDevelop, contour && d.general16[2] != 0);
  SetCheck(ctl::kAxisConversion, contour && d.general16[3] > 0);
  SetCheck(ctl::kRotation, contour && d.rotations[0].active != 0);
  SetCheck(ctl::kOmit, contour && d.figures[0].figureKey != 0);
  // Character mode hides only the bottom button. The other contour-only conditions stay visible
  // but are unchecked here and disabled below.
  if (!contour) Show(frame_ctl::kBottom, false);
  const ConditionOpeners& o = g_conditionOpeners;
  // This runs after the frame's RefreshPage, which disabled area cut and repeat. Each condition
  // button is then enabled only while its opener is installed.
  Enable(frame_ctl::kRepeat, static_cast<bool>(o.repeatMachining));
  Enable(frame_ctl::kAreaCut, contour && static_cast<bool>(o.areaCut));
  Enable(ctl::kAxisConversion, contour && static_cast<bool>(o.axisConversion));
  Enable(ctl::kRotation, contour && static_cast<bool>(o.rotation));
  Enable(ctl::kShrink, false);  // kept disabled, as the shrink button has always been
  Enable(ctl::kXDevelop, contour && static_cast<bool>(o.xAxisDevelop));
  Enable(ctl::kOmit, contour && static_cast<bool>(o.omit));
  Enable(ctl::kCheckSurface, static_cast<bool>(o.checkSurface));
}

// The focused entry is committed before the dialog closes for a pick. A character definition holds
// one contour, so 複数輪郭 does nothing there.
void CContourDefineDlg::EndForPick(int code) {
  CommitFocusedField(true);
  if (code == kPickMore && IsCharacter()) return;
  EndDefinitionForPick(*this, D(), code, PickStateReset::ContourPicks);
}

void CContourDefineDlg::RemoveContour() {
  // The page is refreshed only when RemoveCurrentFigure reports that it removed something;
  // contourRows_ is passed so the combo row can be mapped back to its item.
  if (RemoveCurrentFigure(*this, ctl::kContours, D(), contourRows_)) RefreshPage();
}

void CContourDefineDlg::ChooseSurface() {
  // Only the first entry of the selection is used.
  const std::array<int, 1024> chosen = SelectSurfaces();
  // "All" is no single surface: taken as no choice.
  if (chosen[0] == kNoneChosen || chosen[0] == kAllChosen || chosen[0] < 0 || chosen[0] >= kSurfaceSlotCount) return;
  // Choosing a surface sets the current step's reference surface and clears its end depth.
  // ToggleBottom and the stock and reference Z fields clear surfaceKey again.
  CurrentStep().surfaceKey = g_surfaceIndexTable.records[static_cast<std::size_t>(chosen[0])].key;
  CurrentStep().endDepth = 0.0;
  RefreshPage();
}

// The frame's timer calls this after a pick, with the saved resume code.
void CContourDefineDlg::ResumeSubDialog(int resumeCode) {
  const ConditionOpeners& o = g_conditionOpeners;
  // The page shows the step the pick was for.
  BuildStepTabs(true);
  RefreshPage();
  // Codes 120, 130, 180 and 220 all reopen the repeat dialog, but only 120 and 130 count as its
  // pick codes. An omit code that arrives in character mode is dropped.
  switch (resumeCode) {
    case 120:
    case 130:
    case 180:
    case 220:
      return RunOpener(frame_ctl::kRepeat, o.repeatMachining, {120, 130}, false);
    case 400:
      return RunOpener(ctl::kMove, o.move, {400}, false);
    case 410:
      return RunOpener(ctl::kMultiPiece, o.multiPiece, {410}, false);
    case 510:
    case 511:
      if (!IsCharacter()) RunOpener(ctl::kOmit, o.omit, {510, 511}, false);
      return;
    default:
      return;
  }
}

// Tab changes and any other id go to the frame. In character mode a combo change is not followed
// by a refresh; focus moves to the next control instead.
void CContourDefineDlg::OnSelectionChanged(int id) {
  MachiningDefinition& d = D();
  switch (id) {
    case ctl::kPost:
      StorePostChoice(*this, id, d);
      break;
    case ctl::kWorkOffset:
      // When nothing is selected, GetCurSel's -1 is stored as offset 0 (G54).
      d.generalB = std::max(0, GetCurSel(id));
      if (!IsCharacter()) RefreshPage();
      break;
    case ctl::kContours: {
      const int row = GetCurSel(id);
      if (row >= 0 && row < static_cast<int>(contourRows_.size())) {
        // A row outside contourRows_ leaves the current contour item unchanged.
        g_curContourItem = contourRows_[static_cast<std::size_t>(row)];
      }
      if (!IsCharacter()) RefreshPage();
      break;
    }
    default:
      return CDefinitionFrameDlg::OnSelectionChanged(id);
  }
  if (IsCharacter()) NextControl();
}

// Most menu items reuse the button handlers, so they commit and end the dialog exactly as the
// buttons do.
void CContourDefineDlg::OnCommand(int commandId) {
  switch (commandId) {
    case ctl::kMenuStore:
      return OnClick(frame_ctl::kStore);
    case ctl::kMenuCancel:
      return OnClick(frame_ctl::kCancel);
    case ctl::kMenuNext:
      return OnClick(frame_ctl::kNext);
    case ctl::kMenuPrevious:
      return OnClick(frame_ctl::kPrevious);
    case ctl::kMenuCornerFeed:
      return OnClick(frame_ctl::kCornerFeed);
    case ctl::kMenuStepAllow:
      CommitFocusedField(true);
      // STEP/ALLOW runs the figure-resolution opener directly, with no check mark, pick codes or
      // refresh.
      if (g_conditionOpeners.figureResolution) g_conditionOpeners.figureResolution();
      return;
    case ctl::kMenuDraw:
      CommitFocusedField(true);
      return RunDrawListForPick(*this);
    default:
      return;
  }
}

// Handles the contour and condition group buttons. In contour mode chamfer and overrun fall
// through to the frame, as does any id not listed here.
void CContourDefineDlg::OnClick(int id) {
  const ConditionOpeners& o = g_conditionOpeners;
  const bool contour = !IsCharacter();
  switch (id) {
    case ctl::kRepick:
      return EndForPick(kPickRepick);
    case ctl::kMore:
      return EndForPick(kPickMore);
    case ctl::kRemove:
      CommitFocusedField(true);
      return RemoveContour();
    case ctl::kNameButton:
      CommitFocusedField(true);
      return ChooseNameFromCapsuleList(*this, frame_ctl::kName);
    case ctl::kSurface:
      CommitFocusedField(true);
      return ChooseSurface();
    case frame_ctl::kRepeat:
      return RunOpener(id, o.repeatMachining, {120, 130}, false);
    case frame_ctl::kAreaCut:
      if (!contour) return;
      RunOpener(id, o.areaCut, {}, false);
      // Area cut counts only when the sub-dialog left the step in mode 1; tool compensation is
      // then switched off. Otherwise the check that RunOpener set is removed again.
      if (CurrentStep().stepMode == 1) {
        CurrentStep().compensationOn = 0;
      } else {
        SetCheck(id, 0);
      }
      return;
    case frame_ctl::kChamfer:
    case frame_ctl::kOverrun:
      if (!contour) return;
      break;
    case ctl::kMove:
      return RunOpener(id, o.move, {400}, false);
    case ctl::kMultiPiece:
      return RunOpener(id, o.multiPiece, {410}, false);
    case ctl::kAxisConversion:
      // Axis conversion, rotation and shrink pass no pick codes and clear any pending resume code
      // whatever they return.
      if (contour) RunOpener(id, o.axisConversion, {}, true);
      return;
    case ctl::kRotation:
      if (contour) RunOpener(id, o.rotation, {}, true);
      return;
    case ctl::kShrink:
      if (contour) RunOpener(id, o.shrink, {}, true);
      return;
    case ctl::kXDevelop:
      // A result of 600 ends the dialog with that code; ResumeSubDialog has no case for 600.
      if (contour) RunOpener(id, o.xAxisDevelop, {600}, false);
      return;
    case ctl::kOmit:
      if (contour) RunOpener(id, o.omit, {510, 511}, false);
      return;
    case ctl::kCheckSurface: {
      // Both indices are saved and put back after the check-surface sub-dialog, so the page
      // returns to the contour item and step it showed before.
      const int item = g_curContourItem, step = g_curStepIndex;
      RunOpener(id, o.checkSurface, {}, false);
      g_curContourItem = item, g_curStepIndex = step;
      return;
    }
    default:
      break;
  }
  CDefinitionFrameDlg::OnClick(id);
}

// Returns the end code: either a define_end code from the frame buttons or a pick code from an
// opener.
int RunContourDefineDialog(DefinitionRunner runner, DocAtcTable& atc) {
  CContourDefineDlg dialog(runner, atc);
  return RunModalDialog(dialog);
}

}  // namespace dorn
