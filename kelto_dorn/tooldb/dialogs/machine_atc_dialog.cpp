// The machine ATC editor: see machine_atc_dialog.h.
#include "kelto_dorn/tooldb/dialogs/machine_atc_dialog.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/files/folder_lists.h"
#include "kelto_dorn/tooldb/atc_csv.h"
#include "kelto_dorn/tooldb/atc_rows.h"
#include "kelto_dorn/tooldb/atc_table.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "kelto_dorn/tooldb/field_texts.h"
#include "kelto_dorn/tooldb/folder_names.h"
#include "kelto_dorn/tooldb/tool_folders.h"
#include "kelto_dorn/tooldb/tool_table.h"
#include "platform/dialog_layout.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace dorn {
namespace {

using platform::ControlKind;
using platform::Sjis;
namespace id = machine_atc;
// This is the check-button look used by the row buttons and the three mode buttons.
constexpr unsigned kToggle = platform::control_style::kCheckLook;

// The limit on names typed into the machine, base and tool combos.
constexpr int kNameLimit = 48;
constexpr int kHeadingGroup = 1499;  // the line of column titles over the rows
// The print code handed to SetupPrinterDC.
constexpr int kPrintAtc = 820;
// The modes passed to the rename dialog hook, one for a new machine and one for renaming.
constexpr int kRenameNewMachineMode = 0x400;
constexpr int kRenameMachineMode = 0x420;
// Scroll steps of the row view: one row, or twelve of the fifteen.
constexpr int kLineStep = 1;
constexpr int kPageStep = 12;
// A double click without a chosen record line: the error box without a text.
constexpr int kErrorNoRecordLine = -80;
constexpr unsigned kStopIcon = 0x10;
// The message shown by a double click on a tool when no ATC row is selected.
constexpr char kNoRowChosenText[] =
    "※ 工具を入れるＡＴＣ行の選択がありません ??\n\n"
    "先に左の ATC_ ボタン（または行）で行を選び、工具をダブルクリックして下さい。";

std::vector<platform::ControlSpec> ControlTable() {
  std::vector<platform::ControlSpec> c = {
      {ControlKind::StaticText, -1, Sjis("機 械 名")},
      {ControlKind::ComboBox, id::kMachineCombo, "", 0, 260, 0, 0, kNameLimit},
      {ControlKind::PushButton, id::kNewMachine, Sjis("新規")},
      {ControlKind::PushButton, id::kRenameMachine, Sjis("変更")},
      {ControlKind::PushButton, id::kDeleteMachine, Sjis("削除")},
      // The column titles over the rows, in one line.
      {ControlKind::GroupBox, kHeadingGroup, "", 0, 0, 0, platform::control_style::kOneRow},
      {ControlKind::StaticText, -1, Sjis("工具名"), kHeadingGroup},
      {ControlKind::StaticText, -1, Sjis("SEC名"), kHeadingGroup},
      {ControlKind::StaticText, -1, Sjis("工具φ"), kHeadingGroup},
      {ControlKind::PushButton, id::kColumnToggle, Sjis("回転Ｓ"), kHeadingGroup},
      {ControlKind::StaticText, -1, Sjis("送り[F]"), kHeadingGroup},
      {ControlKind::StaticText, -1, Sjis("切削油"), kHeadingGroup},
      {ControlKind::GroupBox, 1448, ""},
  };
  // Row r has button kRowButtonBase + r and read-only field kRowFieldBase + r, for r from 1 to
  // kRows. The handlers recover the row by subtracting the base. ShowAtcRows replaces these
  // captions with the records' ATC numbers.
  for (int r = 1; r <= id::kRows; ++r) {
    char caption[16];
    std::snprintf(caption, sizeof caption, "ATC_%04d", r);
    c.push_back({ControlKind::PushButton, id::kRowButtonBase + r, caption, 1448, 0, 0, kToggle});
    c.push_back({ControlKind::Edit, id::kRowFieldBase + r, "", 1448, 560, 0, platform::control_style::kReadOnly});
  }
  c.push_back({ControlKind::ScrollBar, id::kScroll, "", 0, 0, 300, platform::control_style::kVertical});
  // The three mode buttons look like toggles. ToggleMode keeps their check states.
  for (auto [control, caption] : {std::pair{id::kInsert, "行追加"}, {id::kDeleteRows, "行削除"}, {id::kClear, "クリヤー"}}) {
    c.push_back({ControlKind::PushButton, control, Sjis(caption), 0, 0, 0, kToggle});
  }
  for (auto [control, caption] : {std::pair{id::kCopyConvert, "コピー変換"}, {id::kPrint, "プリント"},
                                  {id::kExport, "エクスポート"}, {id::kImport, "インポート"}}) {
    c.push_back({ControlKind::PushButton, control, Sjis(caption)});
  }
  // The tools to place stand beside the rows they go into.
  c.push_back({ControlKind::StaticText, -1, Sjis("基本ベース名"), 0, 0, 0, platform::control_style::kColumnBreak});
  c.push_back({ControlKind::ComboBox, id::kBaseCombo, "", 0, 220, 0, 0, kNameLimit});
  c.push_back({ControlKind::GroupBox, 1449, Sjis("工具の選択")});
  c.push_back({ControlKind::ComboBox, id::kToolCombo, "", 1449, 220, 0, 0, kNameLimit});
  // Over the columns of the record lines ("%12s %7s %7s").
  c.push_back({ControlKind::StaticText, -1, ColumnHeading({{"SEC名", 12}, {"工具φ", 20}, {"Ｒ径", 28}}), 1449});
  c.push_back({ControlKind::ListBox, id::kRecordList, "", 1449, 260, 400, platform::control_style::kFixedPitch});
  c.push_back({ControlKind::PushButton, id::kClose, Sjis("終了")});
  return c;
}

std::string CurrentMachine() { return platform::FieldText(g_dbSelection.machineName); }

// Returns false when no rename dialog hook is set. `name` goes in as the suggestion and comes back
// as the answer.
bool AskName(int mode, std::string& name) {
  return g_commandEngines.renameDialog && g_commandEngines.renameDialog(mode, name);
}

}  // namespace

CMachineAtcDbDlg::CMachineAtcDbDlg(DocAtcTable& atc, DocToolTable& tools)
    : platform::Dialog(kMachineAtcDialogId, Sjis("機械別ＡＴＣの登録"), ControlTable()), atc_(atc), tools_(tools) {}

// The destructor releases tools_ as Close does, which covers a dialog that ends without Close.
CMachineAtcDbDlg::~CMachineAtcDbDlg() { tools_.Release(); }

bool CMachineAtcDbDlg::OnInit() {
  FocusedEditIndex = 0;
  ResetRowState();
  scroll_ = 0;
  showCornerRadius_ = false;
  SetRange(id::kScroll, 0, id::kScrollMax);
  SetSteps(id::kScroll, kLineStep, kPageStep);
  std::error_code ec;
  // An error creating the root folder is held in `ec` and ignored here.
  std::filesystem::create_directories(AtcRootPath(), ec);
  // A failed allocation only shows message 94. PickToolIntoAtcRow later tests IsAllocated before
  // using the tool table.
  if (!tools_.Allocate()) ShowMessage(94);
  if (ReadDbSelection() != 0) {
    // Without a selection file the editor closes at once, leaving one for
    // the next opening.
    Close();
    return false;
  }
  // The tool lists are filled before the machine list, so the record list is ready when the ATC
  // rows first show.
  FillToolDbLists();
  FillMachineList();
  return true;
}

std::vector<std::string> CMachineAtcDbDlg::Items(int combo) const {
  std::vector<std::string> items;
  for (int i = 0; i < GetCount(combo); ++i) items.push_back(GetItemText(combo, i));
  return items;
}

void CMachineAtcDbDlg::ResetRowState() {
  selectedRow_ = 0;
  insertMode_ = deleteMode_ = clearMode_ = false;
  for (int button : {id::kInsert, id::kDeleteRows, id::kClear}) SetCheck(button, 0);
}

// --- lists ---

void CMachineAtcDbDlg::FillToolDbLists() {
  ResetContent(id::kBaseCombo);
  ResetContent(id::kToolCombo);
  ResetContent(id::kRecordList);
  const std::vector<std::string> bases = ListBases();
  for (const std::string& b : bases) AddItem(id::kBaseCombo, b);
  // With no bases and no saved base name, the method only focuses the base combo. The tool list
  // and the record list stay empty.
  if (bases.empty() && platform::FieldText(g_dbSelection.baseName).empty()) {
    SetFocus(id::kBaseCombo);
    return;
  }
  // The name stored by SetBaseName is read back from g_dbSelection, so `base` is whatever that
  // call kept.
  SetBaseName(ChooseListedName(bases, platform::FieldText(g_dbSelection.baseName)));
  const std::string base = platform::FieldText(g_dbSelection.baseName);
  const std::vector<std::string> tools = ListToolFolders(base);
  for (const std::string& t : tools) AddItem(id::kToolCombo, t);
  SetToolName(ChooseListedName(tools, platform::FieldText(g_dbSelection.toolName)));
  const std::string tool = platform::FieldText(g_dbSelection.toolName);
  SetText(id::kBaseCombo, base);
  SetText(id::kToolCombo, tool);
  // The tool table is cleared before loading, so line i of the record list is always record i of
  // tools_. PickToolIntoAtcRow relies on this.
  ClearToolTable(tools_);
  g_dbSelection.chosenFlags = (base.empty() ? 0 : kBaseChosen) | (tool.empty() ? 0 : kToolFolderChosen);
  // Tool records are loaded only when both a base and a tool folder are chosen.
  if (g_dbSelection.chosenFlags != (kBaseChosen | kToolFolderChosen)) return;
  const int count = LoadToolRecords(tools_);
  for (int i = 0; i < count; ++i) {
    const ToolFieldTexts t = FormatToolRecord(tools_, i);
    char line[96];
    std::snprintf(line, sizeof line, "%12s %7s %7s", t.secName.c_str(), t.diameter.c_str(), t.cornerRadius.c_str());
    AddItem(id::kRecordList, line);
  }
}

void CMachineAtcDbDlg::FillMachineList() {
  ResetContent(id::kMachineCombo);
  std::vector<std::string> machines = ListUserFolders(AtcRootPath());
  for (const std::string& m : machines) AddItem(id::kMachineCombo, m);
  // With no machines and no name, the combo is focused and no ATC table is loaded.
  if (CurrentMachine().empty() && machines.empty()) {
    SetFocus(id::kMachineCombo);
    return;
  }
  if (!machines.empty()) SetMachineName(ChooseListedName(machines, CurrentMachine()));
  SetText(id::kMachineCombo, CurrentMachine());
  LoadAtcTable(atc_);
  // A table that could not be read is reported with its path in message 50. TableLocked then
  // refuses row changes to it.
  if (atc_.ReadFailed()) {
    const auto path = AtcFilePath(CurrentMachine());
    if (path) PutPathInTextBuffer(*path);
    ShowMessage(50);
  }
  // A new machine starts at the top, with no row selected and clear mode off. Insert and delete
  // modes are kept.
  selectedRow_ = 0;
  scroll_ = 0;
  SetPos(id::kScroll, 0);
  clearMode_ = false;
  SetCheck(id::kClear, 0);
  ShowAtcRows();
}

void CMachineAtcDbDlg::ShowAtcRows() {
  for (int r = 1; r <= id::kRows; ++r) {
    // Row r shows slot scroll_ + r - 1. Example: with scroll_ 5, row 1 shows slot 5.
    const int slot = scroll_ + r - 1;
    const AtcFieldTexts t = FormatAtcRecord(atc_, slot);
    // The fourth column shows either corner radius or spindle speed, as chosen by the column
    // toggle.
    const std::string& fourth = showCornerRadius_ ? t.cornerRadius : t.spindleSpeed;
    char line[256];
    std::snprintf(line, sizeof line, "%24s%s%-12s %7s %7s %7s  %7s", t.toolName.c_str(), Sjis("＿").c_str(),
                  t.secName.c_str(), t.diameter.c_str(), fourth.c_str(), t.feed.c_str(), t.coolant.c_str());
    SetText(id::kRowFieldBase + r, line);
    char caption[16];
    std::snprintf(caption, sizeof caption, "ATC_%04d", atc_.Record(slot).atcNumber);
    SetText(id::kRowButtonBase + r, caption);
    // Only the selected row is checked. A selectedRow_ of 0 checks none.
    SetCheck(id::kRowButtonBase + r, r == selectedRow_);
  }
}

// --- rows ---

bool CMachineAtcDbDlg::TableLocked() {
  if (!atc_.ReadFailed()) return false;
  SignalBeep();  // the table's file could not be read: its rows are not to be changed
  return true;
}

void CMachineAtcDbDlg::SelectAtcRow(int row) {
  if (row < 1 || row > id::kRows) return;
  selectedRow_ = row;
  const int slot = scroll_ + row - 1;
  // The row is selected even when the table is locked. Only the mode actions are refused.
  if ((insertMode_ || deleteMode_ || clearMode_) && TableLocked()) {
    ShowAtcRows();
    return;
  }
  if (insertMode_) {
    if (!InsertAtcRow(atc_, slot)) SignalBeep();  // the last row holds a tool
  } else if (deleteMode_) {
    DeleteAtcRow(atc_, slot);
  }
  // Clear can be on along with insert or delete, and then it acts on the same slot after them.
  if (clearMode_) ClearAtcRecord(atc_, slot);
  ShowAtcRows();
}

void CMachineAtcDbDlg::PickToolIntoAtcRow(int recordLine) {
  if (selectedRow_ == 0) {
    // Nothing says which row the tool is for: the user is told how to choose
    // one rather than left with a double click that does nothing.
    platform::ShowMessageBox(Sjis(kNoRowChosenText), "", kStopIcon);
    return;
  }
  // GetCurSel gives a negative line when nothing is chosen. That case shows the error box with an
  // empty text.
  if (recordLine < 0 || recordLine >= GetCount(id::kRecordList)) {
    g_textBuffer[0] = '\0';
    ShowErrorCode(kErrorNoRecordLine);
    return;
  }
  if (TableLocked() || !tools_.IsAllocated()) return;
  const int slot = scroll_ + selectedRow_ - 1;
  PlaceToolInAtcRow(atc_, slot, tools_.Record(recordLine), platform::FieldText(g_dbSelection.toolName));
  // Moving on lets successive double clicks fill successive rows. At the bottom row the view
  // scrolls instead. Example: with scroll_ 0 and the last row selected, the next pick goes to slot
  // kRows. At kScrollMax the slot stays the same.
  if (selectedRow_ < id::kRows) {
    ++selectedRow_;
  } else {
    scroll_ = std::min(scroll_ + 1, id::kScrollMax);
    SetPos(id::kScroll, scroll_);
  }
  // Clear mode is turned off after a placement, so the next row click does not wipe the new tool.
  clearMode_ = false;
  SetCheck(id::kClear, 0);
  ShowAtcRows();
}

void CMachineAtcDbDlg::ToggleMode(int button) {
  // Any button other than insert or delete toggles clear mode.
  bool& mode = button == id::kInsert ? insertMode_ : button == id::kDeleteRows ? deleteMode_ : clearMode_;
  mode = !mode;
  // Insert and delete exclude each other. Clear is independent of both.
  if (mode && button == id::kInsert) deleteMode_ = false;
  if (mode && button == id::kDeleteRows) insertMode_ = false;
  SetCheck(id::kInsert, insertMode_);
  SetCheck(id::kDeleteRows, deleteMode_);
  SetCheck(id::kClear, clearMode_);
}

// --- events ---

void CMachineAtcDbDlg::OnFocusGained(int control) {
  const int row = control - id::kRowFieldBase;
  // Focusing a row's field selects the row just as its button does, and applies any active mode.
  if (row >= 1 && row <= id::kRows) SelectAtcRow(row);
}

void CMachineAtcDbDlg::OnClick(int control) {
  const int row = control - id::kRowButtonBase;
  if (row >= 1 && row <= id::kRows) {
    SelectAtcRow(row);
    return;
  }
  switch (control) {
    case id::kInsert:
    case id::kDeleteRows:
    case id::kClear: ToggleMode(control); break;
    case id::kColumnToggle:
      showCornerRadius_ = !showCornerRadius_;
      // The caption names what the fourth column now shows.
      SetText(id::kColumnToggle, Sjis(showCornerRadius_ ? "Ｒ径" : "回転Ｓ"));
      ShowAtcRows();
      break;
    case id::kNewMachine: NewMachine(); break;
    case id::kRenameMachine: RenameMachine(); break;
    case id::kDeleteMachine: DeleteMachine(); break;
    case id::kCopyConvert: CopyConvert(); break;
    case id::kPrint: Print(); break;
    case id::kExport: Export(); break;
    case id::kImport: Import(); break;
    case id::kClose: Close(); break;
    default: break;
  }
}

void CMachineAtcDbDlg::OnSelectionChanged(int control) {
  const int line = GetCurSel(control);
  if (line < 0) return;
  if (control == id::kBaseCombo) {
    SetBaseName(GetItemText(control, line));
    FillToolDbLists();
  } else if (control == id::kToolCombo) {
    SetToolName(GetItemText(control, line));
    FillToolDbLists();
  } else if (control == id::kMachineCombo) {
    // The old machine's table is written before the name changes, so its edits go to its own file.
    WriteCurrentTable();
    SetMachineName(GetItemText(control, line));
    FillMachineList();
  }
}

void CMachineAtcDbDlg::OnDoubleClick(int control) {
  if (control == id::kRecordList) PickToolIntoAtcRow(GetCurSel(id::kRecordList));
}

void CMachineAtcDbDlg::OnScroll(int control) {
  if (control != id::kScroll) return;
  scroll_ = std::clamp(GetPos(id::kScroll), 0, id::kScrollMax);
  ShowAtcRows();
}

// --- machines ---

void CMachineAtcDbDlg::WriteCurrentTable() { WriteAtcTable(atc_, CurrentMachine()); }

void CMachineAtcDbDlg::NewMachine() {
  WriteCurrentTable();
  std::string name = CurrentMachine();
  if (!AskName(kRenameNewMachineMode, name)) return;
  // This snapshot restores the selection if the machine's folder cannot be made.
  const DbSelectionRecord before = g_dbSelection;
  // A nonzero result means the name was refused. The combo is focused for another try.
  if (SetMachineName(name) != 0) {
    SetFocus(id::kMachineCombo);
    return;
  }
  const auto folder = MachineFolderPath(CurrentMachine());
  std::error_code ec;
  // The comma expression creates the folder and then tests that it exists. A missing path or a
  // missing folder restores the selection and shows message 44.
  if (!folder || !(std::filesystem::create_directories(*folder, ec), std::filesystem::is_directory(*folder, ec))) {
    g_dbSelection = before;
    ShowMessage(44);
    return;
  }
  FillMachineList();
  SelectAtcRow(1);
}

void CMachineAtcDbDlg::RenameMachine() {
  WriteCurrentTable();
  std::string name = CurrentMachine();
  if (!AskName(kRenameMachineMode, name)) return;
  const DbSelectionRecord before = g_dbSelection;
  // SetMachineName is used here to check the new name, which is then read back. Restoring `before`
  // makes CurrentMachine the old name for the folder rename. The new name is set only if the
  // rename succeeds.
  if (SetMachineName(name) == 0) {
    const std::string newName = CurrentMachine();
    g_dbSelection = before;
    if (RenameDatabaseFolder(AtcRootPath(), CurrentMachine(), newName)) SetMachineName(newName);
  } else {
    g_dbSelection = before;
  }
  FillMachineList();
}

void CMachineAtcDbDlg::DeleteMachine() {
  WriteCurrentTable();
  const std::string machine = CurrentMachine();
  if (machine.empty()) return;
  // Deleting needs Yes to both messages 7 and 8.
  if (ShowMessage(7) != kAnswerYes || ShowMessage(8) != kAnswerYes) return;
  if (const auto file = AtcFilePath(machine)) RemoveDatabaseFile(*file);
  if (const auto folder = MachineFolderPath(machine)) RemoveDatabaseFolder(*folder);
  // Another listed machine becomes current before the list is refilled.
  for (const std::string& m : Items(id::kMachineCombo)) {
    if (m != machine) {
      SetMachineName(m);
      break;
    }
  }
  FillMachineList();
}

void CMachineAtcDbDlg::CopyConvert() {
  std::string source;
  FocusedEditIndex = 50;
  const bool chosen = g_commandEngines.chooseMachineDialog && g_commandEngines.chooseMachineDialog(source);
  if (chosen) {
    CopyConvertAtcTable(atc_, tools_, source);
    // The refresh read other tool folders into the tool table: list the
    // chosen folder again, so a double click takes the record it shows.
    FillToolDbLists();
  }
  selectedRow_ = 0;
  FocusedEditIndex = 0;
  scroll_ = 0;
  SetPos(id::kScroll, 0);
  ShowAtcRows();
}

void CMachineAtcDbDlg::Print() {
  // The selection and the table are written before printing. Afterwards both are read back, and
  // the row state is reset.
  WriteDbSelection();
  WriteCurrentTable();
  RegisterPrintLists lists;
  lists.bases = Items(id::kBaseCombo);
  lists.toolFolders = Items(id::kToolCombo);
  lists.machines = Items(id::kMachineCombo);
  SetupPrinterDC(kPrintAtc, lists);
  ReadDbSelection();
  FocusedEditIndex = 0;
  ResetRowState();
  LoadAtcTable(atc_);
  ShowAtcRows();
}

void CMachineAtcDbDlg::Export() {
  WriteDbSelection();
  WriteCurrentTable();
  // Every listed machine's table is exported after the current one is saved. The state is then
  // read back as after printing.
  ExportAtcTables(atc_, Items(id::kMachineCombo));
  ReadDbSelection();
  FocusedEditIndex = 0;
  ResetRowState();
  LoadAtcTable(atc_);
  ShowAtcRows();
}

void CMachineAtcDbDlg::Import() {
  const std::string question = Sjis("※「ATC_Export.csv」をＤＢに取り込みします。\n宜しいですか ？");
  if (platform::ShowMessageBox(question, "", 0x24) != platform::kIdYes) return;
  // A successful import refills the machine list, which reloads the current machine's table.
  if (ImportAtcTables(atc_)) FillMachineList();
}

void CMachineAtcDbDlg::Close() {
  // `closed_` makes Close act once, even when it is called again after OnInit failed.
  if (closed_) return;
  closed_ = true;
  WriteDbSelection();
  WriteCurrentTable();
  tools_.Release();
  EndDialog(1);
}

}  // namespace dorn
