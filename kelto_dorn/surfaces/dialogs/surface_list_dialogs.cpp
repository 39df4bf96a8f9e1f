// The surface lists and the Z value dialog: see surface_list_dialogs.h.
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"

#include <algorithm>
#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialog_parts.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "platform/text.h"

namespace dorn {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace lc = surface_list_ctl;

// Multi-select lets OnSelectionChanged see more than one row at a time. Both lists share this
// style.
constexpr unsigned kListStyle = platform::control_style::kMultiSelect | platform::control_style::kFixedPitch;
// The group box that the three mode buttons name as their parent, through the fourth ControlSpec
// argument.
constexpr int kModeFrame = 2001;
// The definition list keeps at most this many selected lines, the surface
// list this many chosen ones.
constexpr std::size_t kMaxDefinitionSelection = 512;
// At this limit CSurfaceListDlg beeps, while the definition list drops the extra rows without a
// sound.
constexpr std::size_t kMaxChosen = 255;

// "上書き" / "GRAPHIC上書き ?": the switch turned over and shown.
void ToggleGraphicOverwrite(platform::Dialog& dialog) {
  // Any nonzero value counts as on and becomes 0, so a value of 2 turns off rather than staying
  // on. The check box is then set to match the new global value.
  GraphicOverwrite = GraphicOverwrite != 0 ? 0 : 1;
  dialog.SetCheck(lc::kOverwrite, GraphicOverwrite);
}

// The indices of the selected lines through the line map.
std::vector<int> IndicesOf(const std::vector<int>& lines, const std::vector<int>& lineIndices) {
  // Rows outside the map, such as the "[EOF]" row, are dropped, so the result can be shorter than
  // `lines`. Example: lines {0,2,5} with lineIndices {7,3,9} gives {7,9}.
  std::vector<int> out;
  for (int line : lines) {
    if (line >= 0 && line < static_cast<int>(lineIndices.size()))
      out.push_back(lineIndices[static_cast<std::size_t>(line)]);
  }
  return out;
}

}  // namespace

// --- CPitInSurfaceListDlg (IDD 327) -------------------------------------------------

CPitInSurfaceListDlg::CPitInSurfaceListDlg(int mode)
    : platform::Dialog(kPitInSurfaceListDialogId, Sjis("  ピットイン：：曲面定義の一覧"),
                       {ControlSpec(ControlKind::ListBox, lc::kList, "", 0, 640, 320, kListStyle),
                        ControlSpec(ControlKind::GroupBox, kModeFrame, ""),
                        ControlSpec(ControlKind::PushButton, lc::kEdit, Sjis("編 集"), kModeFrame, 0, 0,
                                    platform::control_style::kCheckLook),
                        ControlSpec(ControlKind::PushButton, lc::kDelete, Sjis("削 除"), kModeFrame, 0, 0,
                                    platform::control_style::kCheckLook),
                        ControlSpec(ControlKind::PushButton, lc::kCopy, Sjis("複 写"), kModeFrame, 0, 0,
                                    platform::control_style::kCheckLook),
                        ControlSpec(ControlKind::CheckBox, lc::kOverwrite, Sjis("上書き")),
                        ControlSpec(ControlKind::PushButton, lc::kChoose, Sjis("選択"), 0, 0, 0,
                                    platform::control_style::kDefaultButton),
                        ControlSpec(ControlKind::PushButton, lc::kAll, "ALL"),
                        ControlSpec(ControlKind::PushButton, platform::kIdCancel, Sjis("ｷｬﾝｾﾙ"))}),
      mode_(mode) {}

bool CPitInSurfaceListDlg::OnInit() {
  SetDialogColors(surface_parts::kListDialogColours);
  // Cleared first so that a cancel, or a close with nothing chosen, leaves the caller an empty
  // list.
  g_chosenSurfaces.clear();
  selected_.clear();
  ResetContent(lc::kList);
  const SurfaceListLines lines = DefinitionListLines();
  for (const std::string& line : lines.lines) AddItem(lc::kList, line);
  // "[EOF]" sits at row lines.indices.size(). That is one past the map, which is how
  // OnSelectionChanged and IndicesOf tell it apart from the other rows.
  AddItem(lc::kList, "[EOF]");
  lineIndices_ = lines.indices;
  SetCheck(lc::kOverwrite, GraphicOverwrite != 0 ? 1 : 0);
  // Checks the button of the mode passed to the constructor and enables ALL only when that mode is
  // delete.
  SetMode(mode_);
  return true;
}

void CPitInSurfaceListDlg::SetMode(int mode) {
  mode_ = mode;
  // The three buttons act as one radio set through their check look. Exactly one is checked when
  // the mode is edit, delete or copy.
  SetCheck(lc::kEdit, mode == surface_list::kEdit ? 1 : 0);
  SetCheck(lc::kDelete, mode == surface_list::kDelete ? 1 : 0);
  SetCheck(lc::kCopy, mode == surface_list::kCopy ? 1 : 0);
  Enable(lc::kAll, mode == surface_list::kDelete);
}

void CPitInSurfaceListDlg::OnSelectionChanged(int id) {
  if (id != lc::kList) return;
  std::vector<int> rows = GetSelectedRows(lc::kList);
  // Sorting keeps selected_ in list order, whatever order GetSelectedRows returns. The 512-row cap
  // then keeps the topmost rows. Example: with 600 rows selected, only rows 0 to 511 are kept.
  std::sort(rows.begin(), rows.end());
  selected_.clear();
  for (int row : rows) {
    // The "[EOF]" line chooses nothing.
    if (row >= static_cast<int>(lineIndices_.size())) continue;
    if (selected_.size() >= kMaxDefinitionSelection) break;
    selected_.push_back(row);
  }
}

void CPitInSurfaceListDlg::Choose() {
  // Reads the selection again so that choosing does not depend on a selection-change notice having
  // arrived first.
  OnSelectionChanged(lc::kList);
  // With nothing selected, or only "[EOF]", the dialog stays open.
  if (selected_.empty()) return;
  g_chosenSurfaces = IndicesOf(selected_, lineIndices_);
  EndDialog(surface_end::kStore);
}

void CPitInSurfaceListDlg::OnDoubleClick(int id) {
  // Chooses the whole current selection, not just the line that was double-clicked.
  if (id == lc::kList) Choose();
}

void CPitInSurfaceListDlg::OnClick(int id) {
  switch (id) {
    case lc::kEdit:
      return SetMode(surface_list::kEdit);
    case lc::kDelete:
      return SetMode(surface_list::kDelete);
    case lc::kCopy:
      return SetMode(surface_list::kCopy);
    case lc::kChoose:
      return Choose();
    case lc::kAll:
      // ALL is disabled outside delete mode, and this check refuses it again.
      if (mode_ != surface_list::kDelete) return;
      // ALL hands back no indices. It clears the curve index and pick state, then ends with
      // kSurfaceListAll.
      g_chosenSurfaces.clear();
      g_curCurveIndex = kNone;
      g_pickState = 0;
      EndDialog(kSurfaceListAll);
      return;
    case lc::kOverwrite:
      return ToggleGraphicOverwrite(*this);
    default:
      break;
  }
}

void CPitInSurfaceListDlg::OnCancel() {
  // mode_ keeps whatever mode the user last set, so Mode() still reports it after a cancel.
  g_chosenSurfaces.clear();
  EndDialog(surface_end::kCancel);
}

// --- CSurfaceListDlg (IDD 182) -------------------------------------------------------

CSurfaceListDlg::CSurfaceListDlg()
    : platform::Dialog(kSurfaceListDialogId, Sjis(" 曲 面 一 覧 "),
                       {ControlSpec(ControlKind::ListBox, lc::kList, "", 0, 320, 320, kListStyle),
                        ControlSpec(ControlKind::CheckBox, lc::kOverwrite, Sjis("GRAPHIC上書き ?")),
                        ControlSpec(ControlKind::PushButton, platform::kIdOk, Sjis("選択"), 0, 0, 0,
                                    platform::control_style::kDefaultButton),
                        ControlSpec(ControlKind::PushButton, lc::kAll, "ALL"),
                        ControlSpec(ControlKind::PushButton, platform::kIdCancel, Sjis("ｷｬﾝｾﾙ"))}) {}

bool CSurfaceListDlg::OnInit() {
  SetDialogColors(surface_parts::kListDialogColours);
  g_chosenSurfaces.clear();
  order_.clear();
  ResetContent(lc::kList);
  // Unlike the definition list, this list has no "[EOF]" row, so every row maps to an index.
  const SurfaceListLines lines = SurfaceNameLines(SurfaceListMode);
  for (const std::string& line : lines.lines) AddItem(lc::kList, line);
  lineIndices_ = lines.indices;
  // ALL is enabled only while the current command is the delete list.
  Enable(lc::kAll, g_curCommand == surface_cmd::kDeleteList);
  SetCheck(lc::kOverwrite, GraphicOverwrite != 0 ? 1 : 0);
  return true;
}

void CSurfaceListDlg::OnShow() {
  // Reads SurfaceListMode while the dialog is open; Close sets it back to 0.
  const char* title = SurfaceListMode == surface_list::kEdit     ? " 編集::曲面一覧 "
                      : SurfaceListMode == surface_list::kDelete ? " 削除::曲面一覧 "
                                                                 : " 曲 面 一 覧 ";
  SetTitle(Sjis(title));
}

// The chosen lines keep the order in which they were selected; a line
// deselected leaves the list.
void CSurfaceListDlg::OnSelectionChanged(int id) {
  if (id != lc::kList) return;
  const std::vector<int> rows = GetSelectedRows(lc::kList);
  // A single selected row, as from a plain click, replaces the whole order.
  if (rows.size() == 1) {
    order_ = rows;
    return;
  }
  // Several rows are selected. Rows no longer selected leave the order, and newly selected rows
  // are appended in row order. Example: order {5,2} with rows {1,2,5,7} becomes {5,2,1,7}. Rows
  // past the 255 limit stay highlighted but are not chosen.
  std::erase_if(order_, [&](int line) { return std::find(rows.begin(), rows.end(), line) == rows.end(); });
  for (int row : rows) {
    if (std::find(order_.begin(), order_.end(), row) != order_.end()) continue;
    if (order_.size() >= kMaxChosen) {
      SignalBeep();
      break;
    }
    order_.push_back(row);
  }
}

void CSurfaceListDlg::Choose() {
  // There is no check for an empty order: an empty selection still ends with kStore and an empty
  // g_chosenSurfaces.
  g_chosenSurfaces = IndicesOf(order_, lineIndices_);
  Close(surface_end::kStore);
}

void CSurfaceListDlg::Close(int code) {
  // Every way out of this dialog, including OK through Choose, ALL and cancel, passes here. The
  // next opening therefore shows the plain title unless SurfaceListMode is set again.
  SurfaceListMode = 0;
  EndDialog(code);
}

void CSurfaceListDlg::OnDoubleClick(int id) {
  if (id == lc::kList) Choose();
}

void CSurfaceListDlg::OnClick(int id) {
  // The "選択" button has the id kIdOk, so it reaches Choose through OnOk rather than through this
  // switch.
  switch (id) {
    case lc::kAll:
      return Close(kSurfaceListAll);
    case lc::kOverwrite:
      return ToggleGraphicOverwrite(*this);
    default:
      break;
  }
}

void CSurfaceListDlg::OnCancel() {
  g_chosenSurfaces.clear();
  Close(surface_end::kCancel);
}

// --- CSurfaceReferenceDlg (IDD 180) ---------------------------------------------------

namespace {

namespace rc = surface_reference_ctl;
// A `which` value of 10 turns the dialog into the GOR entry: the label, the button and the lookup
// change.
constexpr int kGorValue = 10;

}  // namespace

// The title is left empty here; OnInit sets it from `which`.
CSurfaceReferenceDlg::CSurfaceReferenceDlg(int which)
    : platform::Dialog(kSurfaceReferenceDialogId, "",
                       {ControlSpec(ControlKind::StaticText, rc::kLabel, Sjis(" Ｚ値 = ")),
                        ControlSpec(ControlKind::Edit, rc::kValue, "", 0, 220, 0, 0, 32),
                        ControlSpec(ControlKind::PushButton, rc::kReference, Sjis("曲面参照")),
                        ControlSpec(ControlKind::PushButton, rc::kOk, Sjis("ＯＫ"), 0, 0, 0,
                                    platform::control_style::kDefaultButton)}),
      which_(which) {}

bool CSurfaceReferenceDlg::OnInit() {
  const SurfaceDefinition& s = g_curSurface;
  const char* title = which_ == 2         ? "  ベースライン[2]のＺ値を入力して下さい"
                      : which_ == kGorValue ? "  ＧＯＲの値を入力して下さい"
                                            : "  ベースライン[1]のＺ値を入力して下さい";
  SetTitle(Sjis(title));
  const std::int32_t source = which_ == 2 ? s.zSurface2 : s.zSurface1;
  const double value = which_ == 2 ? s.z2 : s.z1;
  if (which_ == kGorValue) {
    SetText(rc::kLabel, Sjis(" ＧＯＲ = "));
    SetText(rc::kReference, Sjis("図形参照"));
  }
  // A nonzero link is shown as a bracketed name: a curve name for GOR, otherwise a surface name.
  // An unknown key shows blanks inside the brackets.
  if (source != 0) {
    const std::optional<std::string> name =
        which_ == kGorValue ? CurveNameOfKey(source) : SurfaceNameOfKey(source);
    shown_ = "[ " + name.value_or(which_ == 2 ? "   " : "  ") + " ]";
  } else {
    // FormatNumber4 writes its result into g_textBuffer, which is copied right after.
    FormatNumber4(value);
    shown_ = g_textBuffer;
  }
  SetText(rc::kValue, shown_);
  return true;
}

// The typed value; a field left as it was shown changes nothing (its text
// may be the name of the Z surface, which is no number).
void CSurfaceReferenceDlg::TakeTyped() {
  const std::string text = GetText(rc::kValue);
  // Comparing with shown_ keeps a bracketed name from being parsed as a number.
  if (text == shown_) return;
  const double value = ParseNumber(text.c_str());
  // Text that does not parse to a finite number is ignored, so the old value stays.
  if (!std::isfinite(value)) return;
  SurfaceDefinition& s = g_curSurface;
  if (which_ == 2) {
    s.z2 = value;
    // A typed number replaces the surface link. Example: the field shows "[ A ]" and the user
    // types 12.5 with `which` 1; then z1 becomes 12.5 and zSurface1 becomes 0.
    s.zSurface2 = 0;
  } else {
    s.z1 = value;
    // For GOR the value goes to z1, but zSurface1, which holds a curve key here, is kept.
    if (which_ != kGorValue) s.zSurface1 = 0;
  }
}

void CSurfaceReferenceDlg::ChooseSurface() {
  int code = surface_end::kCancel;
  const SurfaceChoice chosen = SelectSurfaces(&code);
  // Cancelling the surface list leaves this dialog open with nothing changed.
  if (code == surface_end::kCancel) return;
  SurfaceDefinition& s = g_curSurface;
  std::int32_t& source = which_ == 2 ? s.zSurface2 : s.zSurface1;
  const int first = chosen[0];
  // Choosing ALL in the surface list changes nothing here.
  if (first == kEverySurfaceChosen) return;
  if (first >= 0 && first < g_surfaceIndexTable.count) {
    const std::int32_t key = g_surfaceIndexTable.records[static_cast<std::size_t>(first)].key;
    // The surface in progress is no Z source of its own, nor one made of it.
    if (WouldDependOnItself(s.key, key)) {
      SignalBeep();
      return;
    }
    source = key;
  } else {
    source = 0;
  }
  // Ends without TakeTyped, so text typed in the field is not taken on this path.
  EndDialog(platform::kIdOk);
}

void CSurfaceReferenceDlg::OnClick(int id) {
  if (id == rc::kOk) return OnOk();
  if (id != rc::kReference) return;
  if (which_ == kGorValue) {
    // Ends with kZValueFigurePick and leaves the figure pick to the caller; typed text is not
    // taken.
    EndDialog(kZValueFigurePick);
    return;
  }
  ChooseSurface();
}

void CSurfaceReferenceDlg::OnOk() {
  // The typed value is taken before the dialog ends.
  TakeTyped();
  EndDialog(platform::kIdOk);
}

// Esc changes nothing.
void CSurfaceReferenceDlg::OnCancel() { EndDialog(platform::kIdCancel); }

}  // namespace dorn
