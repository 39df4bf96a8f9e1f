/*
 * Edits a screw lead table together with the current step's entry pitch, exit pitch and exit
 * position. OnInit reads the drawing's table file into table_ and keeps the three step values;
 * table_ is written back only by 登 録, while the step values are changed in place and put back by
 * OnCancel. Every handler first runs Commit, which parses the pending edit into the step or into
 * table_, then Display redraws everything except the edit still being typed. Choosing an exit
 * position rebuilds the whole table from the pitches; セット入口部 and セット出口部 arm the list box so that a
 * double click on it edits the entry or exit part. InstallScrewLeadPrint prints the file
 * independently of the dialog.
 */
#include "kelto_dorn/camdata/screw_lead_dialog.h"

#include <cmath>
#include <string>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/camdata/screw_lead_table.h"
#include "kelto_dorn/machining/machining_definition.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "platform/dialog_layout.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace ctl = lead_ctl;
namespace part = handover::screw_part;

namespace {

// These return references into the current step, so every assignment through them changes the step
// at once.
double& EntryPitch() { return CurrentStep().value64; }
double& ExitPitch() { return CurrentStep().value72; }
double& ExitPosition() { return CurrentStep().chamferToolPosition; }

// FormatNumber4 leaves its text in the shared g_textBuffer; it is copied out here before the next
// call overwrites it.
std::string Number4(double value) {
  FormatNumber4(value);
  return g_textBuffer;
}

std::vector<ControlSpec> LeadControls() {
  std::vector<ControlSpec> c;
  c.emplace_back(ControlKind::StaticText, -1, Sjis("入口ピッチ"));
  c.emplace_back(ControlKind::Edit, ctl::kEntryPitch, "", 0, 100, 0, 0, 24);
  c.emplace_back(ControlKind::StaticText, -1, Sjis("出口ピッチ"));
  c.emplace_back(ControlKind::Edit, ctl::kExitPitch, "", 0, 100, 0, 0, 24);
  c.emplace_back(ControlKind::StaticText, -1, Sjis("出口位置[qA]"));
  c.emplace_back(ControlKind::ComboBox, ctl::kExitPosition, "", 0, 180, 0);
  c.emplace_back(ControlKind::PushButton, ctl::kSetEntry, Sjis("セット入口部"));
  c.emplace_back(ControlKind::PushButton, ctl::kSetExit, Sjis("セット出口部"));
  c.emplace_back(ControlKind::ListBox, ctl::kList, "", 0, 180, 160);
  // Each table row is one line of cells: angle, turns, lead, part.
  for (int r = 0; r < ctl::kRows; ++r) {
    // One frame per row, ids 1540 .. 1548.
    const int group = ctl::kRowGroup + r;
    c.emplace_back(ControlKind::GroupBox, group, "", 0, 0, 0, platform::control_style::kOneRow);
    c.emplace_back(ControlKind::StaticText, ctl::kRowAngle + r, "", group, 70);
    c.emplace_back(ControlKind::StaticText, ctl::kRowTurns + r, "", group, 70);
    c.emplace_back(ControlKind::Edit, ctl::kRowLead + r, "", group, 100, 0, 0, 24);
    c.emplace_back(ControlKind::StaticText, ctl::kRowPart + r, "", group, 60);
  }
  // Upright, beside the rows it scrolls.
  c.emplace_back(ControlKind::ScrollBar, ctl::kScroll, "", 0, 0, 0, platform::control_style::kVertical);
  c.emplace_back(ControlKind::PushButton, ctl::kStore, Sjis("登 録"));
  c.emplace_back(ControlKind::PushButton, ctl::kReset, "RESET");
  c.emplace_back(ControlKind::PushButton, ctl::kCancel, Sjis("キャンセル"));
  return c;
}

// Row lead edits are ids 1520 .. 1528.
bool IsRowLead(int id) { return id >= ctl::kRowLead && id < ctl::kRowLead + ctl::kRows; }
bool IsEdit(int id) { return id == ctl::kEntryPitch || id == ctl::kExitPitch || IsRowLead(id); }

}  // namespace

CScrewLeadDlg::CScrewLeadDlg()
    : platform::Dialog(kScrewLeadDialogId, Sjis("スクリュー::リード登録"), LeadControls()) {}

bool CScrewLeadDlg::OnInit() {
  // Kept before anything can change the step, for OnCancel.
  kept_[0] = EntryPitch();
  kept_[1] = ExitPitch();
  kept_[2] = ExitPosition();
  const platform::FileResult read = handover::ReadScrewLeadTable(handover::ScrewLeadFilePath(g_drawingHeader), table_);
  // A missing file is silent; any other failure is shown with the file's message.
  if (!read.ok() && !read.missing()) {
    // A damaged table is named; the dialog starts from a reset one.
    platform::ShowMessageBox(platform::Utf8ToCp932(read.message), {}, 0x30);
  }
  // The combo and the list hold the same lines, so a line index is a record index and angle / 45.
  for (int k = 0; k < kScrewLeadListLines; ++k) {
    AddItem(ctl::kExitPosition, ScrewLeadListLine(k));
    AddItem(ctl::kList, ScrewLeadListLine(k));
  }
  // With nine rows shown, a top row of at most 180 makes record 188, the last list line, the
  // lowest row reachable.
  SetRange(ctl::kScroll, 0, ctl::kScrollLast);
  SetSteps(ctl::kScroll, 1, 4);
  top_ = 0;
  pending_ = 0;
  // The list stays hidden until a set button arms it.
  Disarm();
  Display();
  return true;
}

void CScrewLeadDlg::Disarm() {
  armed_ = 0;
  Show(ctl::kList, false);
}

void CScrewLeadDlg::Display() {
  const int line = static_cast<int>(ExitPosition() / 45.0);
  SetCurSel(ctl::kExitPosition, line >= 0 && line < kScrewLeadListLines ? line : -1);
  // The edit being typed in is not overwritten, so a redraw mid-edit keeps the user's text.
  if (pending_ != ctl::kEntryPitch) SetText(ctl::kEntryPitch, Number4(EntryPitch()));
  if (pending_ != ctl::kExitPitch) SetText(ctl::kExitPitch, Number4(ExitPitch()));
  SetPos(ctl::kScroll, top_);
  for (int r = 0; r < ctl::kRows; ++r) {
    // Row r shows record top_ + r.
    const int k = top_ + r;
    const handover::ScrewLeadRecord& rec = table_[static_cast<std::size_t>(k)];
    SetText(ctl::kRowAngle + r, Number4(rec.angle) + " ");
    SetText(ctl::kRowTurns + r, ScrewLeadTurns(k));
    if (pending_ != ctl::kRowLead + r) SetText(ctl::kRowLead + r, Number4(rec.lead));
    SetText(ctl::kRowPart + r, ScrewLeadPartName(rec.part));
  }
}

void CScrewLeadDlg::Commit() {
  const int id = pending_;
  pending_ = 0;
  // Only the pitch and row edits carry a number; any other id just ends the pending state.
  if (!IsEdit(id)) return;
  const std::string text = GetText(id);
  if (text.find_first_not_of(' ') == std::string::npos) return;  // empty: nothing changes
  const double value = ParseNumber(text.c_str());
  // An unreadable number beeps and keeps the old value.
  if (!std::isfinite(value)) {
    SignalBeep();
    return;
  }
  if (id == ctl::kEntryPitch) EntryPitch() = value;
  if (id == ctl::kExitPitch) ExitPitch() = value;
  // The row maps to the record shown when the text was committed, e.g. top_ 10 and row 2 give
  // record 12; OnScroll commits before moving top_ for this reason.
  if (IsRowLead(id)) table_[static_cast<std::size_t>(top_ + id - ctl::kRowLead)].lead = value;
}

void CScrewLeadDlg::OnFocusGained(int id) {
  // Focus on a non-edit control such as the combo keeps the current edit pending.
  if (!IsEdit(id) || id == pending_) return;
  if (pending_ != 0) Commit();
  pending_ = id;
  Display();
}

void CScrewLeadDlg::OnOk() {
  // Enter commits and moves on; it never closes the dialog.
  Commit();
  Display();
  NextControl();
}

void CScrewLeadDlg::OnCancel() {
  // table_ is dropped unwritten, so the file on disk keeps what it had.
  EntryPitch() = kept_[0];
  ExitPitch() = kept_[1];
  ExitPosition() = kept_[2];
  EndDialog(2);
}

void CScrewLeadDlg::OnSelectionChanged(int id) {
  if (id != ctl::kExitPosition) return;
  Commit();
  Disarm();
  const int line = GetCurSel(ctl::kExitPosition);
  if (line < 0) return;
  ExitPosition() = line * 45.0;
  table_ = ScrewLeadProfile(EntryPitch(), ExitPitch(), ExitPosition());
  Display();
}

void CScrewLeadDlg::OnDoubleClick(int id) {
  // A double click does something only while a set button is armed, and only once.
  if (id != ctl::kList || armed_ == 0) return;
  const int i = GetCurSel(ctl::kList);
  const int armed = armed_;
  Disarm();
  if (i <= 0) return Display();
  SignalBeep();
  if (armed == ctl::kSetEntry) {
    SetScrewLeadEntry(table_, i);
  } else {
    // With both pitches positive the whole profile is rebuilt from the new exit position;
    // otherwise only the exit part is spliced into the current table.
    ExitPosition() = i * 45.0;
    if (EntryPitch() > 0.0 && ExitPitch() > 0.0) {
      table_ = ScrewLeadProfile(EntryPitch(), ExitPitch(), ExitPosition());
    } else {
      SetScrewLeadExit(table_, i);
    }
  }
  Display();
}

void CScrewLeadDlg::OnScroll(int id) {
  if (id != ctl::kScroll) return;
  Commit();
  // Clamped so a scroll position outside the range cannot index past the rows that can be shown.
  top_ = std::clamp(GetPos(ctl::kScroll), 0, ctl::kScrollLast);
  Display();
}

void CScrewLeadDlg::OnClick(int id) {
  // Cancel is committed too, but OnCancel then restores the step values anyway.
  Commit();
  switch (id) {
    case ctl::kStore: {
      Disarm();
      // A table whose first record is unused is not written; the dialog stays open and is redrawn.
      if (table_[0].part == part::kUnused) break;  // nothing to register
      const std::filesystem::path path = handover::ScrewLeadFilePath(g_drawingHeader);
      const platform::FileResult written = handover::WriteScrewLeadTable(path, table_);
      if (!written.ok()) {
        // Named, and the dialog stays open with the table as it is.
        platform::ShowMessageBox(platform::Utf8ToCp932(written.message), {}, 0x10);
        break;
      }
      // The dialog ends with 1 only after the file was written.
      return EndDialog(1);
    }
    case ctl::kCancel:
      return OnCancel();
    case ctl::kSetEntry:
    case ctl::kSetExit:
      // Armed until the next double click, selection change or other button.
      armed_ = id;
      Show(ctl::kList, true);
      break;
    case ctl::kReset:
      Disarm();
      table_ = handover::ResetScrewLeadTable();
      // The step's three values are zeroed as well; Cancel still brings back the kept ones.
      EntryPitch() = ExitPitch() = ExitPosition() = 0.0;
      SignalBeep();
      break;
    default:
      Disarm();
      break;
  }
  Display();
}

int RunScrewLeadDialog() {
  CScrewLeadDlg dialog;
  return dialog.DoModal();
}

void InstallScrewLeadPrint() {
  // The file is read anew on every print; the pitches stay 0 unless the working definition is an
  // A-axis screw.
  g_commandEngines.printScrewLeadList = [](platform::DeviceContext& dc, int left, int top, int right, int bottom,
                                           double factor, int height) {
    (void)right;
    handover::ScrewLeadTable table;
    handover::ReadScrewLeadTable(handover::ScrewLeadFilePath(g_drawingHeader), table);
    double pitches[3] = {};
    if (g_curMachiningDef.kind == static_cast<std::int32_t>(MachiningKind::AAxisScrew)) {
      const StepCondition& s = CurrentStep();
      pitches[0] = s.value64;
      pitches[1] = s.value72;
      pitches[2] = s.chamferToolPosition;
    }
    // Line spacing is 1.5 character heights and at least 1: height 20 gives 30.
    const int step = std::max(1, static_cast<int>(height * 1.5));
    int y = top + static_cast<int>(height * factor);
    for (const std::string& line : ScrewLeadPrintLines(table, pitches[0], pitches[1], pitches[2])) {
      // Lines that would cross the bottom are dropped; the list is not continued on another page.
      if (y + step > bottom) break;
      dc.TextOut({left + height * 2, y}, line);
      y += step;
    }
  };
}

}  // namespace dorn
