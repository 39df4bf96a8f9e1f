/*
 * Builds and runs the definition dialog shared by the 2.5-axis kind and its surface twin (3-axis,
 * model and fillet). All of its state lives in the global working definition reached through D(),
 * plus the current step, the current step index and the current curve item. The constructor lays
 * out the controls with Axis25Controls, taking the surface variant whenever the runner is not
 * Axis25. AddFields binds the numeric edits to definition and step values through setter and
 * getter lambdas. OnInit and RefreshPage fill the page, RefreshSurfaceDialog sets the checks and
 * enables, and buttons either run a condition opener in place or end the dialog with a pick code
 * that ResumeSubDialog later maps back to the button.
 */
#include "kelto_dorn/machining/dialogs/surface_define_dialog.h"

#include <algorithm>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/curve_items.h"
#include "kelto_dorn/machining/definition_z_range.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/dialogs/definition_dialog_parts.h"
#include "kelto_dorn/machining/dialogs/definition_picks.h"
#include "kelto_dorn/machining/dialogs/surface_style_dialogs.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::MenuItem;
using platform::Sjis;
namespace ctl = surface_ctl;

namespace {

using namespace control_table;

// Style flag for the range edit, which only displays the text that RefreshSurfaceDialog formats.
constexpr unsigned kReadOnly = platform::control_style::kReadOnly;
constexpr int kGroupTraverse = 1240, kGroupConditions = 1241;
// Colour sets passed to SetDialogColors by Colors(), one for the twin and one for 2.5-axis.
constexpr int kAxis25Colours = 10, kSurfaceColours = 9;
// Compared with D().kind; any other kind under a surface runner takes none of the 3-axis, model or
// fillet branches.
constexpr std::int32_t kThreeAxisKind = 0xE300, kModelKind = 0xF300, kFilletKind = 0xF400;
// The surface lists of the twin's kinds.
constexpr int kThreeAxisList = 0xDCDC, kModelList = 26880, kFilletList = 0x7000, kReferenceList = 0x1100;
// The step modes of the model and fillet traverses (low 4 bits of +4).
constexpr std::int32_t kModelBase = 4, kModelSection = 5, kFilletBase = 7, kFilletR = 8;
// 2.5-axis and 3-axis: the section traverse is repeat kind 2 with step mode 2.
constexpr std::int32_t kSectionStepMode = 2;

// surfaces is true for the twin. The order is fixed: the traverse group, then the 2.5-axis-only
// block, then the conditions group, then the twin-only toggles. Several captions swap between
// curve and surface wording.
std::vector<ControlSpec> Axis25Controls(bool surfaces) {
  std::vector<ControlSpec> c = {
      ControlSpec(ControlKind::GroupBox, kGroupTraverse, "", 0),
      Button(ctl::kNameButton, "加工名", kGroupTraverse),
      Label("ポスト", kGroupTraverse), Combo(ctl::kPost, kGroupTraverse, 200),
      Label("座標系指定", kGroupTraverse), Combo(ctl::kWorkOffset, kGroupTraverse, 80),
      Label(surfaces ? "走行曲面名" : "走行曲線名", kGroupTraverse), Combo(ctl::kTraverse, kGroupTraverse, 200),
      Button(ctl::kChange, "変更", kGroupTraverse), Toggle(ctl::kMore, "複数", kGroupTraverse),
      Toggle(ctl::kCompound, "複合", kGroupTraverse), Button(ctl::kRemove, "削除", kGroupTraverse),
      Label("GOR=", kGroupTraverse, ctl::kGorLabel), Edit(ctl::kGor, kGroupTraverse),
      Button(ctl::kGorFigure, "GOR図形", kGroupTraverse),
      Label("ATC原点[X]", kGroupTraverse), Edit(ctl::kAtcX, kGroupTraverse),
      Label("[Y]", kGroupTraverse), Edit(ctl::kAtcY, kGroupTraverse),
      Label("[Z]", kGroupTraverse), Edit(ctl::kAtcZ, kGroupTraverse),
      Label("工具移動[Z]", kGroupTraverse), Edit(ctl::kMoveZ, kGroupTraverse),
      Label(surfaces ? "残し量" : "断面残し量", kGroupTraverse), Edit(ctl::kStock, kGroupTraverse),
  };
  // Reference Z, section figure and range exist only on 2.5-axis; AddFields binds kReferenceZ only
  // in that case too.
  if (!surfaces) {
    const std::vector<ControlSpec> axis25 = {
        Label("輪郭規準Ｚ値", kGroupTraverse), Edit(ctl::kReferenceZ, kGroupTraverse, 0, 160),
        Button(ctl::kSurfaceReference, "曲面参照", kGroupTraverse),
        Label("断面図形", kGroupTraverse), Edit(ctl::kSection, kGroupTraverse, 0, 160),
        Label("加工範囲", kGroupTraverse), Edit(ctl::kRange, kGroupTraverse, kReadOnly, 220),
    };
    // Appended after the shared traverse controls, so they follow the stock edit inside the same
    // group box.
    c.insert(c.end(), axis25.begin(), axis25.end());
  }
  const std::vector<ControlSpec> conditions = {
      ControlSpec(ControlKind::GroupBox, kGroupConditions, "", 0),
      Toggle(ctl::kRepeat, "繰り返し", kGroupConditions),
      Toggle(ctl::kSectionTraverse, surfaces ? "断面走行" : "", kGroupConditions),
      Toggle(ctl::kMove, "ＭＯＶＥ", kGroupConditions), Toggle(ctl::kMultiPiece, "多数個取り", kGroupConditions),
      Toggle(ctl::kAxisConversion, "軸変換", kGroupConditions), Toggle(ctl::kRotation, "ROTATION", kGroupConditions),
      // Captioned on both twins: a blank button that opens the shrink
      // dialog is one nobody finds.
      Toggle(ctl::kShrink, "収  縮", kGroupConditions),
      Toggle(ctl::kCheckSurface, "CHECK曲面", kGroupConditions),
  };
  // The conditions group always follows the traverse group and its optional 2.5-axis block.
  c.insert(c.end(), conditions.begin(), conditions.end());
  if (surfaces) {
    c.push_back(Toggle(ctl::kXDevelop, "Ｘ軸展開", kGroupConditions));
    // The uncaptioned three-state toggle does nothing: OnClick returns on it without reaching the
    // frame.
    c.push_back(Toggle(ctl::kThreeState, "", kGroupConditions));
  }
  return c;
}

// OnCommand forwards store, cancel, next and previous to the frame's buttons; STEP/ALLOW and DRAW
// are handled there directly.
std::vector<MenuItem> Menu259() {
  return {MenuItem(ctl::kMenuStore, Sjis("登録")),     MenuItem(ctl::kMenuCancel, Sjis("取消")),
          MenuItem(ctl::kMenuNext, Sjis(" <次の定義> ")), MenuItem(ctl::kMenuPrevious, Sjis("<前の定義>")),
          MenuItem(ctl::kMenuDraw, Sjis("DRAW図形 ")),  MenuItem(ctl::kMenuStepAllow, "STEP/ALLOW")};
}

// Every accessor below works on the global working definition, so nothing the dialog edits is held
// in the dialog object itself.
MachiningDefinition& D() { return g_curMachiningDef; }
// The index is clamped to [0, kCurveItemCount - 1], so a stray current item never reads past the
// array; for example, -1 reads item 0.
CurveListItem& Item(int item) { return D().curves[std::clamp(item, 0, kCurveItemCount - 1)]; }

// Returns an empty string when no curve has the key; RefreshSurfaceDialog then shows the
// vertical-section text instead of a name.
std::string CurveName(std::int32_t key) {
  const int index = FindCurveByKey(key);
  if (index < 0 || index >= g_curveCount) return {};
  return platform::FieldText(g_curveTable[static_cast<std::size_t>(index)].name);
}

// The name of the surface with that key; false when no surface has it.
bool SurfaceName(std::int32_t key, std::string& name) {
  // A key that is no longer in the surface index table gives false and leaves name untouched.
  const int index = FindSurfaceByKey(key);
  if (index < 0 || index >= g_surfaceIndexTable.count) return false;
  name = platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(index)].name);
  return true;
}

// The surfaces chosen in the list; "all" (0x9999) is no choice.
std::vector<std::int32_t> ChosenSurfaceKeys(int listMode) {
  // The list filter is a global that only this pick should see, so it is set just before
  // SelectSurfaces and cleared to 0 right after.
  SurfaceListFilter = listMode;
  const SurfaceChoice chosen = SelectSurfaces();
  SurfaceListFilter = 0;
  std::vector<std::int32_t> keys;
  for (const int index : chosen) {
    // Stops at the first index outside the table rather than skipping it, so keys chosen before it
    // are kept and none after it.
    if (index < 0 || index >= g_surfaceIndexTable.count) break;
    keys.push_back(g_surfaceIndexTable.records[static_cast<std::size_t>(index)].key);
  }
  // An empty result means nothing was chosen; every caller then leaves the definition unchanged.
  return keys;
}

// Low 4 bits of the step mode set, bits 4..15 kept, the higher cleared.
void SetTraverseMode(StepCondition& s, std::int32_t mode) { s.stepMode = (s.stepMode & 0xFFF0) | mode; }

}  // namespace

// The public constructor is always the 2.5-axis dialog.
CAxis25DefineDlg::CAxis25DefineDlg(DocAtcTable& atc) : CAxis25DefineDlg(DefinitionRunner::Axis25, atc) {}

// The layout is chosen from the runner before the object exists; AddFields runs only after the
// frame is built, because Surfaces() reads Runner().
CAxis25DefineDlg::CAxis25DefineDlg(DefinitionRunner runner, DocAtcTable& atc)
    : CDefinitionFrameDlg(runner, atc, Axis25Controls(runner != DefinitionRunner::Axis25), Menu259()) {
  AddFields();
}

std::int32_t CAxis25DefineDlg::Kind() const { return D().kind; }
bool CAxis25DefineDlg::ThreeAxis() const { return Surfaces() && Kind() == kThreeAxisKind; }
bool CAxis25DefineDlg::Model() const { return Surfaces() && Kind() == kModelKind; }
bool CAxis25DefineDlg::Fillet() const { return Surfaces() && Kind() == kFilletKind; }

void CAxis25DefineDlg::AddFields() {
  // Each entry pairs a control id with a setter for the typed number and a getter for the text
  // shown.
  NumericFieldSet& f = Fields();
  // The ATC origin is stored in value[3] and value[4] for X and Y, and in zOrigin for Z.
  f.Add({ctl::kAtcX, [](double v) { D().value[3] = v; }, [] { return NumberText(D().value[3]); }});
  f.Add({ctl::kAtcY, [](double v) { D().value[4] = v; }, [] { return NumberText(D().value[4]); }});
  f.Add({ctl::kAtcZ, [](double v) { D().zOrigin = v; }, [] { return NumberText(D().zOrigin); }});
  f.Add({ctl::kStock, [](double v) { CurrentStep().bottomZStock = v; },
         [] { return NumberText(CurrentStep().bottomZStock); }});
  // The tool move Z is the step's and the definition's copy of it.
  f.Add({ctl::kMoveZ,
         [](double v) {
           // The tool move Z is written to both the definition and the current step, while the
           // getter shows only the step's copy.
           D().holeIPoint = v;
           CurrentStep().toolMoveZ = v;
         },
         [] { return NumberText(CurrentStep().toolMoveZ); }});
  // Typing a GOR number clears secondKey, so the getter shows the number; while a GOR figure's key
  // is set, the getter shows that curve's name instead.
  f.Add({ctl::kGor,
         [](double v) {
           D().curves[0].secondKey = 0;
           D().curves[0].gorValue = static_cast<float>(v);
         },
         [] {
           if (D().curves[0].secondKey != 0) return CurveName(D().curves[0].secondKey);
           return NumberText(D().curves[0].gorValue);
         }});
  // The twin has no reference Z field, so the binding below exists only on 2.5-axis.
  if (Surfaces()) return;
  // Typing a Z clears the reference surface key. ChooseReferenceSurface does the opposite, setting
  // the key and zeroing endDepth, so only one of the two is in effect at a time.
  f.Add({ctl::kReferenceZ,
         [](double v) {
           CurrentStep().surfaceKey = 0;
           CurrentStep().endDepth = v;
         },
         [] {
           const std::int32_t key = CurrentStep().surfaceKey;
           if (key == 0) return NumberText(CurrentStep().endDepth);
           std::string name;
           // A key whose surface has since been removed shows the error text instead of a name.
           return SurfaceName(key, name) ? name : Sjis(" 曲面error...!");
         }});
}

platform::DialogColors CAxis25DefineDlg::Colors() {
  // The twin and the 2.5-axis dialog choose different colour sets before the platform colours are
  // read.
  SetDialogColors(Surfaces() ? kSurfaceColours : kAxis25Colours);
  return platform::Dialog::Colors();
}

bool CAxis25DefineDlg::OnInit() {
  MachiningDefinition& d = D();
  // The page always opens on the first step and the first curve item.
  g_curStepIndex = 0;
  g_curContourItem = 0;
  // A zero diameter of the first tool stands as 1.0e-6.
  if (d.stepTools[0].diameter == 0.0f) d.stepTools[0].diameter = 1.0e-6f;
  // The frame's own initialisation runs after the diameter guard and before the controls below are
  // hidden and relabelled.
  CDefinitionFrameDlg::OnInit();
  // The frame's step fields that these kinds keep elsewhere or not at all.
  for (const int id : {frame_ctl::kMoveZ, frame_ctl::kContourStock, frame_ctl::kBottomStock, frame_ctl::kReferenceZ,
                       frame_ctl::kAreaCut, frame_ctl::kChamfer, frame_ctl::kRepeat, frame_ctl::kCornerFeed,
                       frame_ctl::kBottom, frame_ctl::kCentre}) {
    Show(id, false);
  }
  // The twin has no overrun; the 2.5-axis dialog keeps it.
  if (Surfaces()) Show(frame_ctl::kOverrun, false);
  // Model and fillet traverses have no GOR figure, compound or GOR value, and their repeat toggle
  // becomes the base traverse; fillet also renames the section toggle.
  if (Model() || Fillet()) {
    SetText(ctl::kGorFigure, "   ");
    Enable(ctl::kGorFigure, false);
    Enable(ctl::kCompound, false);
    SetText(ctl::kRepeat, Sjis("ベース走行"));
    Enable(ctl::kGor, false);
    if (Fillet()) SetText(ctl::kSectionTraverse, Sjis("Ｒ＿走行"));
  }
  // Only 3-axis keeps the GOR label; model and fillet blank it.
  if (Surfaces()) SetText(ctl::kGorLabel, ThreeAxis() ? "GOR=" : "   ");
  FillPostCombo(*this, ctl::kPost, d);
  FillTraverseCombo();
  if (Item(g_curContourItem).key == 0) g_curContourItem = 0;
  FillWorkOffsetCombo(*this, ctl::kWorkOffset, d.generalB);
  // The step tabs must exist before RefreshPage fills them.
  BuildStepTabs(true);
  RefreshPage();
  return true;
}

void CAxis25DefineDlg::OnShow() {
  CDefinitionFrameDlg::OnShow();
  // The 2.5-axis caption is the default; each later kind test overrides it, and at most one can
  // match.
  const char* caption = "  ２・５軸加工定義  [ %d/%d ] ";
  if (ThreeAxis()) caption = "  曲面_３軸加工定義  [ %d/%d ] ";
  if (Model()) caption = "  曲面_モデル加工定義  [ %d/%d ] ";
  if (Fillet()) caption = "  フィレット加工定義  [ %d/%d ] ";
  char title[128];
  // The shown index is zero-based: index 2 of 5 definitions gives "[ 3/5 ]". snprintf cuts the
  // text to the 128-byte buffer.
  std::snprintf(title, sizeof title, caption, g_shownDefinitionIndex + 1, g_shownDefinitionTotal);
  SetTitle(Sjis(title));
}

// The traverse combo lists the items whose curve (surface) still exists.
void CAxis25DefineDlg::FillTraverseCombo() {
  // 2.5-axis rows come from the shared curve-combo helper, which also returns the row-to-item map.
  if (!Surfaces()) {
    traverseRows_ = FillCurveCombo(*this, ctl::kTraverse, D());
    return;
  }
  // The combo and its row map are rebuilt together, so row r always names item traverseRows_[r].
  ResetContent(ctl::kTraverse);
  traverseRows_.clear();
  const int n = CountCurveItems(D());
  for (int item = 0; item < n; ++item) {
    std::string name;
    // Items whose surface is gone get no row, so rows and items can differ: if item 1 of items
    // 0..2 is missing, the rows are [0, 2] and row 1 is item 2.
    if (!SurfaceName(D().curves[item].key, name)) continue;
    AddItem(ctl::kTraverse, name);
    // The row about to be added is the current size of the map, which selects the current item's
    // row.
    if (item == g_curContourItem) SetCurSel(ctl::kTraverse, static_cast<int>(traverseRows_.size()));
    traverseRows_.push_back(item);
  }
}

void CAxis25DefineDlg::RefreshPage() {
  // The tool's diameter follows its radii: 2 x (R径 + Ｆ径). A tool given by
  // its diameter alone keeps it (its radii say nothing), and a zero
  // diameter stands as 1.0e-7.
  AtcRecord& tool = CurrentStepTool();
  // Corner 2 plus flat 3 gives radii 5 and a diameter of 10; radii of 0 leave the diameter as it
  // was.
  const float radii = tool.cornerRadius + tool.flatRadius;
  if (radii > 0.0f) tool.diameter = 2.0f * radii;
  // The frame refresh comes after the diameter update, so it shows the new value; the dialog's own
  // controls follow.
  CDefinitionFrameDlg::RefreshPage();
  RefreshSurfaceDialog();
}

void CAxis25DefineDlg::RefreshSurfaceDialog() {
  MachiningDefinition& d = D();
  const StepCondition& s = CurrentStep();
  // The work-offset selection is kept within rows 0 to 5 whatever generalB holds.
  SetCurSel(ctl::kWorkOffset, std::clamp(d.generalB, 0, 5));
  // If the current item has no row, the combo keeps its previous selection.
  for (std::size_t row = 0; row < traverseRows_.size(); ++row) {
    if (traverseRows_[row] == g_curContourItem) SetCurSel(ctl::kTraverse, static_cast<int>(row));
  }
  if (!Surfaces()) {
    const std::int32_t section = Item(g_curContourItem).sectionKey;
    const std::string name = section != 0 ? CurveName(section) : std::string();
    // A section key of 0, or one whose curve has no name, shows the vertical-section text.
    SetText(ctl::kSection, section == 0 || name.empty() ? Sjis("断面垂直") : name);
    const handover::PostDefinition& post = PostForDefinition(d.generalA);
    // The lambda lets the range formatter name reference surfaces; a missing surface gives
    // nullopt.
    const ZRangeText range = FormatDefinitionZRange(d, g_curStepIndex, post.ncDataOrigin, [](std::int32_t key) {
      std::string name;
      return SurfaceName(key, name) ? std::optional<std::string>(name) : std::optional<std::string>();
    });
    SetText(ctl::kRange, range.Whole());
  }
  // Model and fillet have no GOR value, so the edit is blanked.
  if (Surfaces() && !ThreeAxis()) SetText(ctl::kGor, "");
  // 複数 and 複合: several items are a compound when item 0 says so; a
  // single item is always a plain one.
  const int n = CountCurveItems(d);
  SetCheck(ctl::kMore, 0);
  SetCheck(ctl::kCompound, 0);
  if (n > 1) {
    // With several items, item 0's type 2 marks a compound; anything else counts as multiple.
    SetCheck(d.curves[0].type == 2 ? ctl::kCompound : ctl::kMore, 1);
  } else {
    // A single item is forced back to a plain item, with the next slot marked type 0.
    d.curves[0].type = 1;
    d.curves[1].type = 0;
  }
  bool repeat = false, section = false;
  if (Model() || Fillet()) {
    // Fillet modes sit 3 above model modes, so fillet base 7 and R 8 map to 4 and 5, the model
    // base and section values.
    const std::int32_t mode = (s.stepMode & 0xF) - (Fillet() ? 3 : 0);
    repeat = mode == kModelBase;
    section = mode == kModelSection;
  } else {
    // Here the whole stepMode is compared with 2, not just its low 4 bits. Repeat needs repeat[0]
    // in use as 1, section needs it in use as 2.
    repeat = s.repeat[0].inUse == 1 && s.stepMode != kSectionStepMode;
    section = s.repeat[0].inUse == 2 && s.stepMode == kSectionStepMode;
  }
  SetCheck(ctl::kRepeat, repeat);
  SetCheck(ctl::kSectionTraverse, section);
  ShowFigureAndTransformButtons(*this, d, ctl::kNameButton, ctl::kMore, ctl::kMove, ctl::kMultiPiece);
  // With several items, the toggle that does not match item 0's type is cleared again after the
  // shared helper, so only one of 複数 and 複合 stays checked.
  if (n > 1) SetCheck(d.curves[0].type == 2 ? ctl::kMore : ctl::kCompound, 0);
  SetCheck(ctl::kAxisConversion, d.general16[3] > 0);
  SetCheck(ctl::kRotation, d.rotations[0].active != 0);
  SetCheck(ctl::kCheckSurface, d.checkSurfaces[0].surfaceKey != 0);
  // Shrink is never shown as checked; its button only opens the opener.
  SetCheck(ctl::kShrink, 0);
  const ConditionOpeners& o = g_conditionOpeners;
  // Each condition button is enabled only when its opener is set.
  Enable(ctl::kAxisConversion, static_cast<bool>(o.axisConversion));
  Enable(ctl::kRotation, static_cast<bool>(o.rotation));
  Enable(ctl::kShrink, static_cast<bool>(o.shrink));
  Enable(ctl::kCheckSurface, static_cast<bool>(o.checkSurface));
  // 2.5-axis ends here; X-axis development and the twin's enables below do not apply to it.
  if (!Surfaces()) {
    Enable(ctl::kRepeat, static_cast<bool>(o.repeatRange));
    Enable(ctl::kCompound, static_cast<bool>(o.compoundContour));
    // The section traverse has no caption and no action on the 2.5-axis
    // dialog: shown disabled, not as a button that does nothing.
    Enable(ctl::kSectionTraverse, false);
    return;
  }
  SetCheck(ctl::kXDevelop, d.general16[2] != 0);
  Enable(ctl::kXDevelop, static_cast<bool>(o.xAxisDevelop));
  // Only 3-axis takes these three enables from the openers; model and fillet keep their earlier
  // state, compound having been disabled in OnInit.
  if (ThreeAxis()) {
    Enable(ctl::kRepeat, static_cast<bool>(o.repeatRange));
    Enable(ctl::kSectionTraverse, static_cast<bool>(o.repeatSectionCut));
    Enable(ctl::kCompound, static_cast<bool>(o.compoundSurface));
  }
}

void CAxis25DefineDlg::ChangeTraverseSurface() {
  // The focused edit is committed first so a typed value is not lost when the page is refilled.
  CommitFocusedField(true);
  // The surface list mode follows the kind; a model kind and any other non-3-axis, non-fillet kind
  // share the model list.
  const int mode = ThreeAxis() ? kThreeAxisList : Fillet() ? kFilletList : kModelList;
  const std::vector<std::int32_t> keys = ChosenSurfaceKeys(mode);
  if (keys.empty()) return;
  // Only the first chosen surface replaces the current item's key.
  Item(g_curContourItem).key = keys.front();
  FillTraverseCombo();
  RefreshPage();
}

void CAxis25DefineDlg::AddTraverseSurfaces() {
  CommitFocusedField(true);
  const int mode = ThreeAxis() ? kThreeAxisList : Fillet() ? kFilletList : kModelList;
  const std::vector<std::int32_t> keys = ChosenSurfaceKeys(mode);
  MachiningDefinition& d = D();
  // New surfaces are appended after the items already listed.
  int n = CountCurveItems(d);
  // The list fills items 0-78; surfaces beyond are not taken.
  for (const std::int32_t key : keys) {
    // Stops at kLastCurveItem: with 77 items and 4 chosen, only items 77 and 78 are filled.
    if (n > kLastCurveItem) break;
    d.curves[n] = CurveListItem{};
    d.curves[n].key = key;
    // The current item becomes the last one added; for example, 2 items plus 3 surfaces fills
    // items 2 to 4 and selects 4.
    g_curContourItem = n++;
  }
  // Adding makes every item plain (type 1), which clears any compound marking.
  for (int i = 0; i < n; ++i) d.curves[i].type = 1;
  FillTraverseCombo();
  RefreshPage();
}

void CAxis25DefineDlg::RemoveTraverse() {
  CommitFocusedField(true);
  MachiningDefinition& d = D();
  // The last remaining item cannot be removed, and nothing happens unless the confirmation
  // (message 13 on the twin, 12 on 2.5-axis) is answered yes.
  if (CountCurveItems(d) < 2 || ShowMessage(Surfaces() ? 13 : 12) != kAnswerYes) return;
  // The current item becomes the index RemoveCurveItem returns, never below 0.
  g_curContourItem = std::max(0, RemoveCurveItem(d, g_curContourItem));
  FillTraverseCombo();
  RefreshPage();
}

void CAxis25DefineDlg::RunCompound() {
  const std::function<int()>& opener = Surfaces() ? g_conditionOpeners.compoundSurface
                                                  : g_conditionOpeners.compoundContour;
  // Does nothing without an opener, and never for model or fillet.
  if (!opener || (Surfaces() && !ThreeAxis())) return;
  MachiningDefinition& d = D();
  // Before the opener runs, every listed item is marked compound (2) and every empty slot 0.
  for (CurveListItem& item : d.curves) item.type = item.key != 0 ? 2 : 0;
  CommitFocusedField(true);
  const int code = opener();
  // Codes 1 and 2 finish the compound edit; item 0 stays compound only if item 1 still is.
  if (code == 1 || code == 2) {
    g_pickResumeCode = 0;
    d.curves[0].type = d.curves[1].type == 2 ? 2 : 1;
    FillTraverseCombo();
    RefreshPage();
  } else if (IsCompoundPickCode(code)) {
    // A pick code is kept so the pick can resume; ending the dialog lets the pick happen, and
    // ResumeSubDialog then reruns RunCompound.
    g_pickResumeCode = code;
    EndDialog(code);
  }
}

void CAxis25DefineDlg::ChooseReferenceSurface() {
  CommitFocusedField(true);
  const std::vector<std::int32_t> keys = ChosenSurfaceKeys(kReferenceList);
  if (keys.empty()) return;
  CurrentStep().surfaceKey = keys.front();
  // A zero endDepth with the key set makes the reference Z field show the surface's name.
  CurrentStep().endDepth = 0.0;
  RefreshPage();
}

// リセット: the step's styles and conditions; its tool, colour, Z values and
// (2.5-axis) section stock stay.
void CAxis25DefineDlg::ResetStep() {
  StepCondition& s = CurrentStep();
  // Step mode and the switches are cleared; the tool, colour and Z values are left alone.
  s.stepMode = s.switch8 = s.word156 = s.word208 = 0;
  s.approachOn = s.approachKind = s.compensationOn = 0;
  s.escapeOn = s.escapeKind = 0;
  s.repeat[0].inUse = s.repeat[1].inUse = 0;
  s.areaCutValue = s.contourStock = 0.0;
  s.repeat[0].first = s.repeat[0].second = s.repeat[0].third = 0.0;
  s.repeat[1].first = s.repeat[1].second = s.repeat[1].third = 0.0;
  // kStock edits bottomZStock on both dialogs, but only the twin resets it; on 2.5-axis it is the
  // section stock and stays.
  if (Surfaces()) s.bottomZStock = 0.0;
  RefreshPage();
}

void CAxis25DefineDlg::RunStyle(std::int32_t mode) {
  CommitFocusedField(true);
  // Only the low 4 bits change: stepMode 0x0123 with mode 5 becomes 0x0125.
  SetTraverseMode(CurrentStep(), mode);
  if (Fillet()) {
    // Fillet opens the path option dialog; model and any other kind routed here open the model
    // style dialog.
    CSurfacePathOptionDlg dialog;
    RunModalDialog(dialog);
  } else {
    CModelStyleDlg dialog;
    RunModalDialog(dialog);
  }
  RefreshPage();
}

void CAxis25DefineDlg::RunRepeatButton() {
  // Model and fillet open their base style (mode 4 or 7) instead of the repeat opener.
  if (Model()) return RunStyle(kModelBase);
  if (Fillet()) return RunStyle(kFilletBase);
  // 120, 130 and 220 are the codes that ResumeSubDialog maps back to this button.
  RunOpener(ctl::kRepeat, g_conditionOpeners.repeatRange, {120, 130, 220}, false);
}

void CAxis25DefineDlg::RunSectionButton() {
  // Only the twin acts on this button.
  if (!Surfaces()) return;  // the uncaptioned button of 322 has no action
  // Items marked compound (type 2) have no section traverse, so the button does nothing.
  if (D().curves[0].type == 2) return;  // a compound has no section traverse
  if (Model()) return RunStyle(kModelSection);
  if (Fillet()) return RunStyle(kFilletR);
  // 125 and 135 bring a pick back to this button through ResumeSubDialog.
  RunOpener(ctl::kSectionTraverse, g_conditionOpeners.repeatSectionCut, {125, 135}, false);
}

void CAxis25DefineDlg::ResumeSubDialog(int resumeCode) {
  const ConditionOpeners& o = g_conditionOpeners;
  // Tabs and page are rebuilt before the sub-dialog reopens, so it sees the state the pick left.
  BuildStepTabs(true);
  RefreshPage();
  if (IsCompoundPickCode(resumeCode)) {
    // Compound picks resume only where RunCompound can run: on 2.5-axis or 3-axis.
    if (!Surfaces() || ThreeAxis()) RunCompound();
    return;
  }
  // Each code is one that a RunOpener call in this file registers for its button; unknown codes do
  // nothing.
  switch (resumeCode) {
    case 120:
    case 130:
    case 220:
      return RunRepeatButton();
    case 125:
    case 135:
      return RunSectionButton();
    case 400:
      return RunOpener(ctl::kMove, o.move, {400}, false);
    case 410:
      return RunOpener(ctl::kMultiPiece, o.multiPiece, {410}, false);
    default:
      return;
  }
}

void CAxis25DefineDlg::OnFocusGained(int id) {
  // The section figure is picked in the drawing, never typed.
  if (id == ctl::kSection && !Surfaces()) {
    CommitFocusedField(true);
    EndDefinitionForPick(*this, D(), 200, PickStateReset::ContourPicks);
    return;
  }
  // Focusing a field commits the one typed before it, and the page shows
  // what that changed (the tool's diameter from its radii).
  const bool commits = Fields().Focused() != 0 && Fields().Focused() != id;
  CDefinitionFrameDlg::OnFocusGained(id);
  if (commits) RefreshPage();
}

void CAxis25DefineDlg::OnSelectionChanged(int id) {
  MachiningDefinition& d = D();
  switch (id) {
    case ctl::kPost:
      // The post choice is stored without a page refresh.
      StorePostChoice(*this, id, d);
      return;
    case ctl::kWorkOffset:
      // No selection (-1) is stored as offset 0.
      d.generalB = std::max(0, GetCurSel(id));
      return RefreshPage();
    case ctl::kTraverse: {
      const int row = GetCurSel(id);
      // A row outside the map leaves the current item unchanged, but the page is still refreshed.
      if (row >= 0 && row < static_cast<int>(traverseRows_.size())) {
        g_curContourItem = traverseRows_[static_cast<std::size_t>(row)];
      }
      return RefreshPage();
    }
    default:
      return CDefinitionFrameDlg::OnSelectionChanged(id);
  }
}

void CAxis25DefineDlg::OnCommand(int commandId) {
  switch (commandId) {
    case ctl::kMenuStore:
      return OnClick(frame_ctl::kStore);
    case ctl::kMenuCancel:
      return OnClick(frame_ctl::kCancel);
    case ctl::kMenuNext:
      return OnClick(frame_ctl::kNext);
    case ctl::kMenuPrevious:
      return OnClick(frame_ctl::kPrevious);
    case ctl::kMenuStepAllow: {
      CommitFocusedField(true);
      // The step and item are saved and restored around the opener, so the page comes back on the
      // same step and item.
      const int step = g_curStepIndex, item = g_curContourItem;
      if (g_conditionOpeners.figureResolution) g_conditionOpeners.figureResolution();
      g_curStepIndex = step, g_curContourItem = item;
      return RefreshPage();
    }
    case ctl::kMenuDraw:
      CommitFocusedField(true);
      // The focused field is committed before the draw list starts a pick.
      return RunDrawListForPick(*this);
    default:
      return;
  }
}

void CAxis25DefineDlg::OnClick(int id) {
  const ConditionOpeners& o = g_conditionOpeners;
  switch (id) {
    case ctl::kChange:
      // On the twin, 変更 picks a surface from the list; on 2.5-axis it ends the dialog to re-pick
      // the contour.
      if (Surfaces()) return ChangeTraverseSurface();
      CommitFocusedField(true);
      EndDefinitionForPick(*this, D(), kPickRepick, PickStateReset::ContourPicks);
      return;
    case ctl::kMore:
      if (Surfaces()) return AddTraverseSurfaces();
      CommitFocusedField(true);
      // Asking for more contours makes every listed item plain before the pick.
      for (int i = 0; i < CountCurveItems(D()); ++i) D().curves[i].type = 1;
      EndDefinitionForPick(*this, D(), kPickMore, PickStateReset::ContourPicks);
      return;
    case ctl::kRemove:
      return RemoveTraverse();
    case ctl::kCompound:
      return RunCompound();
    case ctl::kGorFigure:
      // Model and fillet have no GOR figure.
      if (Model() || Fillet()) return;
      CommitFocusedField(true);
      // The GOR figure pick ends the dialog with code 333, targeting item 0.
      g_pickTargetIndex = 0;
      EndDialog(333);
      return;
    case ctl::kNameButton:
      CommitFocusedField(true);
      return ChooseNameFromCapsuleList(*this, frame_ctl::kName);
    case ctl::kSurfaceReference:
      return ChooseReferenceSurface();
    case frame_ctl::kReset:
      CommitFocusedField(true);
      return ResetStep();
    case ctl::kRepeat:
      return RunRepeatButton();
    case ctl::kSectionTraverse:
      return RunSectionButton();
    case ctl::kMove:
      return RunOpener(id, o.move, {400}, false);
    case ctl::kMultiPiece:
      return RunOpener(id, o.multiPiece, {410}, false);
    case ctl::kAxisConversion:
      return RunOpener(id, o.axisConversion, {}, true);
    case ctl::kRotation:
      return RunOpener(id, o.rotation, {}, true);
    case ctl::kShrink:
      return RunOpener(id, o.shrink, {}, true);
    case ctl::kXDevelop:
      // Only the twin has X-axis development; 600 is its resume code.
      if (Surfaces()) RunOpener(id, o.xAxisDevelop, {600}, false);
      return;
    case ctl::kCheckSurface: {
      // The check-surface opener may change the current item and step, so both are saved and
      // restored before the refresh.
      const int item = g_curContourItem, step = g_curStepIndex;
      RunOpener(id, o.checkSurface, {}, false);
      g_curContourItem = item, g_curStepIndex = step;
      return RefreshPage();
    }
    case ctl::kThreeState:
      return;
    default:
      break;
  }
  // Everything not handled above, including the frame's own buttons, goes to the frame.
  CDefinitionFrameDlg::OnClick(id);
}

int RunAxis25DefineDialog(DocAtcTable& atc) {
  // Runs with the 2.5-axis runner and returns the dialog's end code.
  CAxis25DefineDlg dialog(atc);
  return RunModalDialog(dialog);
}

int RunSurface3AxisDefineDialog(DocAtcTable& atc) {
  // The 3-axis runner; the definition's kind still chooses between 3-axis, model and fillet.
  CSurface3AxisDefineDlg dialog(DefinitionRunner::Surface3Axis, atc);
  return RunModalDialog(dialog);
}

int RunModelDefineDialog(DocAtcTable& atc) {
  // The same class as the 3-axis dialog; only the runner differs, and fillet has no runner of its
  // own, being chosen by kind under either surface runner.
  CSurface3AxisDefineDlg dialog(DefinitionRunner::Model, atc);
  return RunModalDialog(dialog);
}

}  // namespace dorn
