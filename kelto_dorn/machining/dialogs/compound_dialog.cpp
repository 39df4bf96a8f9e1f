/*
 * Drives the compound list dialog in two forms, contour or surface, chosen once by the
 * constructor's flag; the flag decides which controls exist and which names and prompts apply. The
 * dialog edits g_curMachiningDef's curve list in place and shows seven items starting at
 * firstRow_. Refresh writes the items and the first step's start and end points into the controls.
 * Commit writes back only the edit cell recorded in focusField_, so clicks, scrolling, Enter and
 * Register all commit first. Work that needs a pick in the drawing ends the dialog with a code for
 * the caller.
 */
#include "kelto_dorn/machining/dialogs/compound_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/dialogs/prompt_state.h"
#include "kelto_dorn/dialogs/prompts.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/dialogs/numeric_fields.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "platform/dialog_layout.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace ctl = compound_ctl;

namespace {

using namespace control_table;

// focusField_ holds one of these bases plus a 1-based visible row, so 0 means no cell is pending.
// For visible row index 2 the feed cell is 43 and the direction cell is 63, which Commit decodes
// back as 63 − 60 − 1 = 2.
constexpr int kFeedField = 40, kDirectionField = 60;  // + row 1-7
// Each visible row r boxes its cells in group 1300 + r (1300-1306); the heads sit in 1299 and the
// start and end point controls in 1310.
constexpr int kRowGroup = 1300, kHeadGroup = 1299, kPointGroup = 1310;
// The side is toggled by XOR with this value, so 0 and 15 alternate; Refresh shows RIGT only for
// exactly 15.
constexpr std::int32_t kRightSide = 15;
// Stored in zone1Key or zone2Key once a point has been typed; Refresh shows the coordinates only
// for this key.
constexpr std::int32_t kPointGiven = 0xFFFF;
constexpr double kNoAngle = 999.0;  // "@", "*" or "O": the direction is "OFFSET"
constexpr double kFullTurn = 360.0;
// Written to the global insert and delete modes, where only zero versus nonzero is ever tested.
constexpr int kModeOn = 0xFFFF;
// Put into SurfaceListFilter only while SelectSurfaces runs.
constexpr int kSurfaceListMode = 0xDCDC;
// Indexes kHeads in RowOperation, so the order must stay figure, section, GOR.
enum Column { kFigureColumn, kSectionColumn, kGorColumn };

MachiningDefinition& D() { return g_curMachiningDef; }
// The index is clamped, so -1 reads item 0 and an index past the end reads the last item.
CurveListItem& Item(int i) { return D().curves[std::clamp(i, 0, kCurveItemCount - 1)]; }
// Step 0 carries the compound's start and end point.
StepCondition& FirstStep() { return D().steps[0]; }

// The head row and every row list their cells in the same order and widths (side 50, figure 200,
// section 140, direction 80, feed 80, GOR 120), so the heads line up over the columns. The surface
// form drops section and direction in both places together.
std::vector<ControlSpec> CompoundControls(bool surfaces) {
  constexpr unsigned kReadOnly = platform::control_style::kReadOnly;
  std::vector<ControlSpec> c = {ControlSpec(ControlKind::GroupBox, kHeadGroup, "", 0, 0, 0, platform::control_style::kOneRow),
                                ControlSpec(ControlKind::StaticText, -1, "", kHeadGroup, 50),
                                Button(ctl::kFigureHead, surfaces ? "走行曲面" : "輪郭図形", kHeadGroup, 0, 200)};
  if (!surfaces) {
    c.push_back(Button(ctl::kSectionHead, "断面図形", kHeadGroup, 0, 140));
    c.push_back(Button(ctl::kDirectionHead, "断面方向", kHeadGroup, 0, 80));
  }
  c.push_back(Button(ctl::kFeedHead, "F_CODE", kHeadGroup, 0, 80));
  c.push_back(Button(ctl::kGorHead, "ＧＯＲ", kHeadGroup, 0, 120));
  for (int r = 0; r < kCompoundRows; ++r) {
    const int group = kRowGroup + r;
    c.push_back(ControlSpec(ControlKind::GroupBox, group, "", 0, 0, 0, platform::control_style::kOneRow));
    // The cells in the order of the heads above them.
    c.push_back(Button(ctl::kSide[r], "標準", group, 0, 50));
    c.push_back(Button(ctl::kFigure[r], "", group, 0, 200));
    if (!surfaces) {
      c.push_back(Button(ctl::kSection[r], "", group, 0, 140));
      c.push_back(Edit(ctl::kDirection[r], group, 0, 80, 16));
    }
    c.push_back(Edit(ctl::kFeed[r], group, 0, 80, 16));
    // The last row has no GOR cell: a blank of its width keeps the columns.
    c.push_back(r < kCompoundRows - 1 ? Button(ctl::kGor[r], "", group, 0, 120)
                                      : ControlSpec(ControlKind::StaticText, -1, "", group, 120));
  }
  // The read-only coordinate edits are filled only by Refresh, from the first step, after AskPoint
  // has stored a point.
  const std::vector<ControlSpec> tail = {
      ControlSpec(ControlKind::ScrollBar, ctl::kScroll, "", 0, 0, 0, platform::control_style::kVertical),
      ControlSpec(ControlKind::GroupBox, kPointGroup, "", 0, 0, 0, platform::control_style::kOneRow),
      Button(ctl::kStart, "加工開始点", kPointGroup), Edit(ctl::kStartX, kPointGroup, kReadOnly, 80, 16),
      Edit(ctl::kStartY, kPointGroup, kReadOnly, 80, 16), Button(ctl::kEnd, "加工終了点", kPointGroup),
      Edit(ctl::kEndX, kPointGroup, kReadOnly, 80, 16), Edit(ctl::kEndY, kPointGroup, kReadOnly, 80, 16),
      Toggle(ctl::kInsert, "INS"), Toggle(ctl::kDelete, "DEL"),
      Button(ctl::kReset, "RESET"), Button(ctl::kRegister, "登 録")};
  c.insert(c.end(), tail.begin(), tail.end());
  return c;
}

// Returns an empty string for an unknown key; Refresh takes an empty section name as no section.
std::string CurveName(std::int32_t key) {
  const int index = FindCurveByKey(key);
  if (index < 0 || index >= g_curveCount) return {};
  return platform::FieldText(g_curveTable[static_cast<std::size_t>(index)].name);
}

// The same lookup in the surface index table, also empty for an unknown key.
std::string SurfaceNameOf(std::int32_t key) {
  const int index = FindSurfaceByKey(key);
  if (index < 0 || index >= g_surfaceIndexTable.count) return {};
  return platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(index)].name);
}

}  // namespace

// The flag picks dialog id 323 or 325 and the control set. The public default constructor gives
// the contour form; CCompoundSurfaceDlg gives the surface form.
CCompoundContourDlg::CCompoundContourDlg(bool surfaces)
    : platform::Dialog(surfaces ? kCompoundSurfaceDialogId : kCompoundContourDialogId, "", CompoundControls(surfaces)),
      surfaces_(surfaces) {}

// Each opening starts at the top of the list with no pending cell and both modes off, and marks
// every keyed item as a member again (type 2).
bool CCompoundContourDlg::OnInit() {
  firstRow_ = 0;
  focusField_ = 0;
  g_pickTargetIndex = 0;
  g_stepInsertMode = g_stepDeleteMode = 0;
  for (CurveListItem& item : D().curves) {
    if (item.key != 0) item.type = 2;
  }
  // A first-row range of 0-25 matches ScrollTo's clamp.
  SetRange(ctl::kScroll, 0, kCompoundLastFirstRow);
  SetSteps(ctl::kScroll, 1, 4);
  Refresh();
  return true;
}

void CCompoundContourDlg::OnShow() { SetTitle(Sjis(surfaces_ ? "  ３軸 複合曲面登録" : "  ２.５軸 複合輪郭登録")); }

// Fills visible row r from item firstRow_ + r. The figure reads as a 1-based number and the name,
// so item 4 shows "05::" followed by its name. Unkeyed items leave every cell blank except the
// side.
void CCompoundContourDlg::Refresh() {
  for (int r = 0; r < kCompoundRows; ++r) {
    const int index = firstRow_ + r;
    CurveListItem& item = Item(index);
    SetText(ctl::kSide[r], item.side == kRightSide ? "RIGT" : Sjis("標準"));
    std::string figure, section, direction, feed, gor;
    if (item.key != 0) {
      char head[16];
      std::snprintf(head, sizeof head, "%02d::", index + 1);
      figure = head + (surfaces_ ? SurfaceNameOf(item.key) : CurveName(item.key));
      if (!surfaces_) {
        const std::string name = item.sectionKey != 0 ? CurveName(item.sectionKey) : std::string();
        // Refresh also writes here: a section key whose curve is gone is cleared, and the cell
        // shows the [ 垂直 ] label.
        if (name.empty()) item.sectionKey = 0;  // an unknown section is vertical
        section = name.empty() ? Sjis("[ 垂直 ]") : name;
        direction = item.directionFlag == 1 ? NumberText(item.sectionAngle) : "OFFSET";
      }
      // A GOR figure wins over a GOR value and zeroes it, so an item never keeps both.
      if (item.secondKey != 0) {
        gor = " [ " + CurveName(item.secondKey) + " ] ";
        item.gorValue = 0.0f;
      } else if (item.gorValue != 0.0f) {
        gor = NumberText(item.gorValue);
      }
      if (item.feed != 0.0f) feed = NumberText(item.feed);
    }
    SetText(ctl::kFigure[r], figure);
    if (!surfaces_) {
      SetText(ctl::kSection[r], section);
      SetText(ctl::kDirection[r], direction);
    }
    SetText(ctl::kFeed[r], feed);
    // Only the first six rows have a GOR cell.
    if (r < kCompoundRows - 1) SetText(ctl::kGor[r], gor);
  }
  const StepCondition& s = FirstStep();
  const bool start = s.zone1Key == kPointGiven, end = s.zone2Key == kPointGiven;
  SetText(ctl::kStartX, start ? NumberText(s.zone1X) : std::string());
  SetText(ctl::kStartY, start ? NumberText(s.zone1Y) : std::string());
  SetText(ctl::kEndX, end ? NumberText(s.zone2X) : std::string());
  SetText(ctl::kEndY, end ? NumberText(s.zone2Y) : std::string());
  SetCheck(ctl::kInsert, g_stepInsertMode != 0);
  SetCheck(ctl::kDelete, g_stepDeleteMode != 0);
  // Puts the scroll bar back in step after ScrollTo has clamped firstRow_.
  SetPos(ctl::kScroll, firstRow_);
}

// The typed F_CODE or section direction of a row.
void CCompoundContourDlg::Commit() {
  const int field = focusField_;
  // focusField_ is cleared before anything else, so a rejected or blank entry is dropped rather
  // than retried on the next commit.
  focusField_ = 0;
  if (field == 0) return;
  const bool direction = field > kDirectionField;
  // For field 43: it is not above 60, so it is a feed, in row 43 − 40 − 1 = 2.
  const int row = field - (direction ? kDirectionField : kFeedField) - 1;
  if (row < 0 || row >= kCompoundRows) return;
  const std::string text = GetText(direction ? ctl::kDirection[row] : ctl::kFeed[row]);
  const std::size_t first = text.find_first_not_of(' ');
  // A blank cell leaves the item unchanged.
  if (first == std::string::npos) return;
  // The row resolves against firstRow_ as it is now, which is why ScrollTo commits before moving.
  CurveListItem& item = Item(firstRow_ + row);
  double value = 0.0;
  // A leading @, * or O becomes 999. That fails the 360 test below, so the flag is set to 0 and
  // the row shows OFFSET, while sectionAngle keeps its old number.
  if (direction && (text[first] == '@' || text[first] == '*' || text[first] == 'O')) {
    value = kNoAngle;  // the angle stays as it was
  } else {
    value = ParseNumber(text.c_str());
    // A non-finite parse beeps and stores nothing.
    if (!std::isfinite(value)) {
      SignalBeep();
      return;
    }
    (direction ? item.sectionAngle : item.feed) = static_cast<float>(value);
  }
  // Any parsed direction up to 360 switches the row to an angle: "45" stores 45 with flag 1, while
  // "400" stores 400 but gets flag 0 and shows OFFSET. Feeds leave the flag alone.
  if (direction) item.directionFlag = value <= kFullTurn ? 1 : 0;
  Refresh();
}

// Tracks only feed cells and, in the contour form, direction cells. Focus on any other control
// leaves the pending cell in place until a click, scroll, Enter or Register commits it.
void CCompoundContourDlg::OnFocusGained(int id) {
  for (int r = 0; r < kCompoundRows; ++r) {
    int field = 0;
    if (id == ctl::kFeed[r]) field = kFeedField + r + 1;
    if (!surfaces_ && id == ctl::kDirection[r]) field = kDirectionField + r + 1;
    if (field == 0) continue;
    // Moving to a different cell commits the previous one before the new one is recorded.
    if (focusField_ != field) Commit();
    focusField_ = field;
    return;
  }
}

// Enter commits the pending cell and moves on only when a cell was pending; it never closes the
// dialog.
void CCompoundContourDlg::OnOk() {
  const int field = focusField_;
  Commit();
  if (field != 0) NextControl();
}

void CCompoundContourDlg::ScrollTo(int firstRow) {
  Commit();
  // The position is clamped to 0-25 whatever the scroll bar reports.
  firstRow_ = std::clamp(firstRow, 0, kCompoundLastFirstRow);
  Refresh();
}

void CCompoundContourDlg::OnScroll(int id) {
  if (id == ctl::kScroll) ScrollTo(GetPos(ctl::kScroll));
}

// The insert and delete modes work within items 0-78 and leave item 79
// free, which the list never uses.
bool CCompoundContourDlg::InsertOrDelete(int item) {
  // Returns true when a mode took the click; the modes stay on for further clicks. Deleting at
  // item 2 moves items 3 through kLastCurveItem down one and clears the last. Inserting at 2 moves
  // items 2 onward up one, drops the one at kLastCurveItem and clears item 2.
  MachiningDefinition& d = D();
  if (g_stepDeleteMode != 0) {
    if (item < kLastCurveItem + 1) {
      for (int i = item; i < kLastCurveItem; ++i) d.curves[i] = d.curves[i + 1];
      d.curves[kLastCurveItem] = CurveListItem{};
    }
  } else if (g_stepInsertMode != 0) {
    for (int i = kLastCurveItem; i > item; --i) d.curves[i] = d.curves[i - 1];
    d.curves[item] = CurveListItem{};
  } else {
    return false;
  }
  // Clears the final item on both paths.
  d.curves[kCurveItemCount - 1] = CurveListItem{};
  Refresh();
  return true;
}

// The chosen surfaces go into this item and the following, within 0-78.
void CCompoundContourDlg::ChooseSurfaces(int item) {
  // The filter is set only around SelectSurfaces and put back to 0 afterwards.
  SurfaceListFilter = kSurfaceListMode;
  const SurfaceChoice chosen = SelectSurfaces();
  SurfaceListFilter = 0;
  // Chosen surfaces overwrite consecutive items from item on, whatever those items held. The loop
  // stops at the first index outside the table, or once the items run past kLastCurveItem.
  for (const int index : chosen) {
    if (index < 0 || index >= g_surfaceIndexTable.count || item > kLastCurveItem) break;
    CurveListItem& target = D().curves[item++];
    target.key = g_surfaceIndexTable.records[static_cast<std::size_t>(index)].key;
    target.type = 2;
  }
  Refresh();
}

void CCompoundContourDlg::AskGor(int item) {
  CurveListItem& target = Item(item);
  // Loads the current GOR value and figure into g_curSurface as the prompt's starting values.
  g_curSurface.z1 = target.gorValue;
  g_curSurface.zSurface1 = target.secondKey;
  // A figure pick ends the dialog with 301; RowOperation has already put this item in
  // g_curContourItem.
  if (PromptZValue(10) == kZValueFigurePick) {
    EndDialog(301);
    return;
  }
  // Any other result drops the GOR figure and takes z1 as the value, narrowed to float.
  target.secondKey = 0;
  target.gorValue = static_cast<float>(g_curSurface.z1);
  Refresh();
}

void CCompoundContourDlg::RowOperation(int column, int row) {
  static constexpr int kHeads[] = {ctl::kFigureHead, ctl::kSectionHead, ctl::kGorHead};
  // Moves focus to the column head, off the edit cells.
  SetFocus(kHeads[column]);
  const int item = firstRow_ + row;
  // An active insert or delete mode takes the click instead of the cell's own operation.
  if (InsertOrDelete(item)) return;
  g_curContourItem = item;
  const bool keyed = Item(item).key != 0;
  switch (column) {
    case kFigureColumn:
      // A figure can only be set directly after a keyed item, so clicking item 5 while item 4 is
      // empty does nothing and the list keeps no gaps.
      if (item != 0 && Item(item - 1).key == 0) return;  // no gap in the list
      if (surfaces_) return ChooseSurfaces(item);
      EndDialog(101);
      return;
    case kSectionColumn:
      // The section and GOR cells act only on keyed items.
      if (keyed) EndDialog(201);
      return;
    default:
      if (keyed) AskGor(item);
      return;
  }
}

// The start or end point: typed, or picked in the drawing, for which the
// dialog ends with 401 / 501 and the definition flow takes the click.
void CCompoundContourDlg::AskPoint(bool end) {
  StepCondition& s = FirstStep();
  // The prompt reads its title, labels and default coordinates from these globals; the defaults
  // are the current point.
  g_inputTitle = Sjis(end ? "  加工終了点を入力して下さい ......" : "  加工開始点を入力して下さい ......");
  g_pointLabelX = Sjis(end ? "［ＥＸ］＝ " : "［ＳＸ］＝ ");
  g_pointLabelY = Sjis(end ? "［ＥＹ］＝ " : "［ＳＹ］＝ ");
  g_pointDefaultX = NumberText(end ? s.zone2X : s.zone1X);
  g_pointDefaultY = NumberText(end ? s.zone2Y : s.zone1Y);
  g_pickState = 0;  // the prompt asks by its dialog, not by a pick left over
  const int result = PromptPoint();
  // Any positive result other than closing without a point ends the dialog for a pick; only after
  // that is a typed result checked.
  if (result > 0 && result != kPromptClosedWithoutPoint) {
    EndDialog(end ? 501 : 401);
    return;
  }
  // Any other result that is not a typed point clears the pick state and changes nothing.
  if (result != kPromptTyped) {
    g_pickState = 0;
    return;
  }
  // A non-finite coordinate beeps and stores nothing.
  if (!std::isfinite(PointInputValue.x) || !std::isfinite(PointInputValue.y)) {
    SignalBeep();
    return;
  }
  (end ? s.zone2Key : s.zone1Key) = kPointGiven;
  (end ? s.zone2X : s.zone1X) = PointInputValue.x;
  (end ? s.zone2Y : s.zone1Y) = PointInputValue.y;
  Refresh();
}

// Roles: every keyed item a member; a single item is a plain one.
void CCompoundContourDlg::Register() {
  // Commits first so a pending cell is in the definition before the roles are set.
  Commit();
  MachiningDefinition& d = D();
  for (CurveListItem& item : d.curves) {
    // Keys of zero or below become 0 with type 0.
    if (item.key > 0) {
      item.type = 2;
    } else {
      item.type = 0;
      item.key = 0;
    }
  }
  // Only item 1 is checked. With item 0 alone keyed, item 0 gets type 1; with items 0 and 1 keyed,
  // both stay type 2.
  if (d.curves[1].key == 0) {
    d.curves[0].type = 1;
    d.curves[1].type = 0;
  }
  EndDialog(1);
}

void CCompoundContourDlg::OnClick(int id) {
  for (int r = 0; r < kCompoundRows; ++r) {
    if (id == ctl::kSide[r]) {
      Commit();
      // Commits before the XOR so a pending cell is not lost.
      Item(firstRow_ + r).side ^= kRightSide;
      return Refresh();
    }
    // Each cell click commits the pending cell before its operation.
    if (id == ctl::kFigure[r]) return Commit(), RowOperation(kFigureColumn, r);
    if (!surfaces_ && id == ctl::kSection[r]) return Commit(), RowOperation(kSectionColumn, r);
    if (r < kCompoundRows - 1 && id == ctl::kGor[r]) return Commit(), RowOperation(kGorColumn, r);
  }
  Commit();
  switch (id) {
    case ctl::kFigureHead: {
      int free = 0;
      while (free < kCurveItemCount && D().curves[free].key != 0) ++free;
      // Appends only within items 0-31, so a list filled through item 31 makes the head do
      // nothing.
      if (free >= kCompoundAppendLimit) return;
      g_curContourItem = free;
      if (surfaces_) return ChooseSurfaces(free);
      // Only this append path raises g_multiPickFlag before the contour pick.
      ++g_multiPickFlag;
      EndDialog(101);
      return;
    }
    case ctl::kInsert:
      // The two modes exclude each other: switching one on turns the other off.
      g_stepInsertMode = g_stepInsertMode != 0 ? 0 : kModeOn;
      if (g_stepInsertMode != 0) g_stepDeleteMode = 0;
      return Refresh();
    case ctl::kDelete:
      g_stepDeleteMode = g_stepDeleteMode != 0 ? 0 : kModeOn;
      if (g_stepDeleteMode != 0) g_stepInsertMode = 0;
      return Refresh();
    case ctl::kReset: {
      // RESET beeps, then clears every item except item 0, along with the first step's start
      // point, end point and word208.
      SignalBeep();
      for (int i = 1; i < kCurveItemCount; ++i) D().curves[i] = CurveListItem{};
      StepCondition& s = FirstStep();
      s.zone1Key = s.zone2Key = 0;
      s.zone1X = s.zone1Y = s.zone2X = s.zone2Y = 0.0;
      s.word208 = 0;
      return Refresh();
    }
    case ctl::kStart:
      return AskPoint(false);
    case ctl::kEnd:
      return AskPoint(true);
    case ctl::kRegister:
      return Register();
    default:
      return;
  }
}

// Cancel keeps the edits and ends as 登 録 does.
void CCompoundContourDlg::OnCancel() { Register(); }

int RunCompoundContourDialog() {
  CCompoundContourDlg dialog;
  // The dialog lives on the stack for the modal run, and its end code is returned as is.
  return RunModalDialog(dialog);
}

int RunCompoundSurfaceDialog() {
  CCompoundSurfaceDlg dialog;
  return RunModalDialog(dialog);
}

}  // namespace dorn
