// The tool database editor: see tool_database_dialog.h.
#include "kelto_dorn/tooldb/dialogs/tool_database_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "kelto_dorn/tooldb/dialogs/tool_info_convert_dialog.h"
#include "kelto_dorn/tooldb/dialogs/tool_setup_dialog.h"
#include "kelto_dorn/tooldb/field_texts.h"
#include "kelto_dorn/tooldb/folder_names.h"
#include "kelto_dorn/tooldb/tool_csv.h"
#include "kelto_dorn/tooldb/tool_record_edit.h"
#include "kelto_dorn/tooldb/tool_table.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace dorn {
namespace {

using platform::ControlKind;
using platform::Sjis;
namespace id = tool_db;
// A dialog for editing a tool database: two combo boxes choose a base and a tool folder, that
// folder's tool records load into the shared table, and the user types, edits, deletes, sorts,
// converts, prints and exports records field by field. Platform callbacks such as OnClick,
// OnDoubleClick, OnFocusGained, OnTextChanged, OnOk and OnSelectionChanged lead into small steps
// that change g_curToolIndex, state_ and the two mode flags, then redraw the record list and the
// fields. Steps that switch, create, rename or delete folders save the current one first, and
// RefreshLists rebuilds everything from the global selection g_dbSelection. Enter commits the
// focused field and moves through kFields in order; committing the last field completes a record.
constexpr unsigned kToggle = platform::control_style::kCheckLook;

// Names typed into the two lists keep at most 48 bytes.
constexpr int kNameLimit = 48;
// The record list shows this many lines at a time.
constexpr int kVisibleLines = 15;
// Typing in stops before the input slot would pass this index (the load
// limit of 765 records less the input and scratch slots).
constexpr int kLastTypedIndex = 764;
// Passed as the first argument to SetupPrinterDC in Print.
constexpr int kPrintTools = 800;
// Modes of the name dialog.
constexpr int kRenameNewBaseMode = 0x100;
constexpr int kRenameBaseMode = 0x110;
constexpr int kRenameNewToolMode = 0x200;
constexpr int kRenameToolMode = 0x220;

// The record fields in tab order, with their labels.
struct FieldLabel {
  // A tool_field value; its edit control's id is id::kFieldBase plus this value (see
  // FieldControl).
  int field;
  // UTF-8 caption, converted with Sjis when ControlTable builds the labels.
  const char* labelUtf8;
};
// The order here is the Enter order: NextField steps through this array. MoveOn completes the
// record only when the committed field is tool_field::kLast, and for any other field it focuses
// whatever NextField returns.
constexpr FieldLabel kFields[] = {
    {tool_field::kSecName, "SEC名"},     {tool_field::kDiameter, "工具φ"},     {tool_field::kCornerRadius, "Ｒ径"},
    {tool_field::kFlatRadius, "Ｆ径"},   {tool_field::kTipAngle, "先端角"},    {tool_field::kTipLength, "先端長"},
    {tool_field::kSpindleSpeed, "回転[S]"}, {tool_field::kFeed, "送り[F]"},    {tool_field::kFixedCycle, "固定[G]"},
    {tool_field::kQValue, "切込[Q]"},    {tool_field::kPValue, "P_CODE"},      {tool_field::kMCode, "M_CODE"},
    {tool_field::kFluteLength, "刃長"},  {tool_field::kG84Twice, "G842回"},    {tool_field::kTNumber, "Tｺｰﾄﾞ"},
    {tool_field::kHCode, "H_CODE"},      {tool_field::kDCode, "D_CODE"},       {tool_field::kCoolant, "切削油"},
};

int FieldControl(int field) { return id::kFieldBase + field; }
// The inverse of FieldControl. It returns 0 for any control that is not a field edit, so 0 means
// "no field" throughout. For example, kFieldBase+3 gives 3 when 3 ≤ kLast, and kSecName is
// accepted even if it lies outside 1..kLast.
int FieldOfControl(int control) {
  const int field = control - id::kFieldBase;
  return (field >= 1 && field <= tool_field::kLast) || field == tool_field::kSecName ? field : 0;
}

// Returns the field after the given one in kFields. It returns 0 for the last entry and for a
// field that is not listed.
int NextField(int field) {
  for (std::size_t i = 0; i + 1 < std::size(kFields); ++i) {
    if (kFields[i].field == field) return kFields[i + 1].field;
  }
  return 0;
}

// Builds the control layout in creation order. Every field label and edit, plus the coolant
// legend, names group 2999 as its parent, and each field edit accepts at most 32 characters.
std::vector<platform::ControlSpec> ControlTable() {
  std::vector<platform::ControlSpec> c = {
      {ControlKind::StaticText, -1, Sjis("基本ベース名")},
      {ControlKind::ComboBox, id::kBaseCombo, "", 0, 220, 0, 0, kNameLimit},
      {ControlKind::PushButton, id::kNewBase, Sjis("新規作成")},
      {ControlKind::PushButton, id::kRenameBase, Sjis("名前の変更")},
      {ControlKind::PushButton, id::kDeleteBase, Sjis("削  除")},
      {ControlKind::StaticText, -1, Sjis("工具名")},
      {ControlKind::ComboBox, id::kToolCombo, "", 0, 220, 0, 0, kNameLimit},
      {ControlKind::PushButton, id::kNewTool, Sjis("新規作成")},
      {ControlKind::PushButton, id::kRenameTool, Sjis("名前の変更")},
      {ControlKind::PushButton, id::kDeleteTool, Sjis("削  除")},
      {ControlKind::PushButton, id::kInput, Sjis("データ入力"), 0, 0, 0, kToggle},
      {ControlKind::PushButton, id::kEdit, Sjis("データ編集"), 0, 0, 0, kToggle},
      {ControlKind::PushButton, id::kDelete, Sjis("データ削除"), 0, 0, 0, kToggle},
      // Over the columns of the record lines (ListLine), each title ending
      // where its column ends.
      {ControlKind::StaticText, -1,
       ColumnHeading({{"SEC名", 12}, {"工具φ", 20}, {"Ｒ径", 29}, {"Ｆ径", 37}, {"先端角", 45}, {"先端長", 53},
                      {"回転[S]", 61}, {"送り[F]", 69}, {"固定[G]", 77}, {"切込[Q]", 85}, {"P_CODE", 93},
                      {"M_CODE", 101}, {"刃長", 109}, {"G842回", 115}, {"Tｺｰﾄﾞ", 121}, {"H_CODE", 129},
                      {"D_CODE", 137}, {"切削油", 145}})},
      {ControlKind::ListBox, id::kList, "", 0, 1000, 260, platform::control_style::kFixedPitch},
  };
  // The group id 2999 is repeated as the parent of each control pushed below, until the button
  // loop.
  c.push_back({ControlKind::GroupBox, 2999, Sjis("工具データ")});
  for (const FieldLabel& f : kFields) {
    c.push_back({ControlKind::StaticText, -1, Sjis(f.labelUtf8), 2999});
    c.push_back({ControlKind::Edit, FieldControl(f.field), "", 2999, 90, 0, 0, 32});
  }
  c.push_back({ControlKind::StaticText, -1, Sjis("1:油 2:エア"), 2999});
  c.push_back({ControlKind::StaticText, -1, Sjis("3:Ｓ油 4:Ｓエア"), 2999});
  // The command buttons are added last, in this order; OnClick dispatches on their ids.
  for (auto [control, caption] : {std::pair{id::kSort, "工具φ順に並び替え"}, {id::kConvert, "データ変換"},
                                  {id::kSetup, "工具セットＵＰ"}, {id::kPrint, "プリント"},
                                  {id::kExport, "エクスポート"}, {id::kImport, "インポート"},
                                  {id::kRegister, "登  録"}, {id::kCancel, "キャンセル"}}) {
    c.push_back({ControlKind::PushButton, control, Sjis(caption)});
  }
  return c;
}

// Formats one record into fixed-width columns that line up under ColumnHeading in ControlTable.
// For example, %12s right-aligns the SEC name into 12 characters, so its column ends at 12. A
// space and %7s end the next column at 20, two spaces and %7s end the next at 29, and one more
// space and %7s end the next at 37, matching the heading ends. snprintf cuts the line at 511
// bytes.
std::string ListLine(ToolFieldTexts t) {
  char line[512];
  std::snprintf(line, sizeof line,
                "%12s %7s  %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s %5s %5s %7s %7s %7s", t.secName.c_str(),
                t.diameter.c_str(), t.cornerRadius.c_str(), t.flatRadius.c_str(), t.tipAngle.c_str(),
                t.tipLength.c_str(), t.spindleSpeed.c_str(), t.feed.c_str(), t.fixedCycle.c_str(), t.qValue.c_str(),
                t.pValue.c_str(), t.mCode.c_str(), t.fluteLength.c_str(), t.g84Twice.c_str(), t.tNumber.c_str(),
                t.hCode.c_str(), t.dCode.c_str(), t.coolant.c_str());
  return line;
}

// Both names are read from the global selection record each time, so they reflect any SetBaseName
// or SetToolName call at once.
std::string CurrentBase() { return platform::FieldText(g_dbSelection.baseName); }
std::string CurrentTool() { return platform::FieldText(g_dbSelection.toolName); }

// Runs the name dialog; false when cancelled or not installed.
bool AskName(int mode, std::string& name) {
  // With no rename dialog installed, every name prompt behaves as if cancelled.
  return g_commandEngines.renameDialog && g_commandEngines.renameDialog(mode, name);
}

}  // namespace

// table_ is a reference to a table owned elsewhere. This dialog only allocates and releases its
// storage.
CToolDatabaseDlg::CToolDatabaseDlg(DocToolTable& table)
    : platform::Dialog(kToolDatabaseDialogId, Sjis("工具データベースの登録"), ControlTable()), table_(table) {}

CToolDatabaseDlg::~CToolDatabaseDlg() { table_.Release(); }

// Resets the session state, including the conversion factors that Convert carries between runs. If
// Allocate fails, the message is shown and the dialog still continues; the record steps check
// IsAllocated.
bool CToolDatabaseDlg::OnInit() {
  state_ = ToolFolderState{};
  g_curToolIndex = 0;
  editMode_ = kEditInput;
  deleteMode_ = false;
  feedFactor_ = spindleFactor_ = 1.0;
  if (!table_.Allocate()) ShowMessage(94);
  // A nonzero result from ReadDbSelection is taken as having no saved selection. The user is asked
  // to name a first base and tool folder, and each of those steps calls RefreshLists itself.
  if (ReadDbSelection() != 0) {
    // A first opening: the user names a first base and tool folder.
    NewBase();
    NewToolFolder();
  }
  RefreshLists();
  return false;
}

// Copies the text of every entry in a combo box, in list order.
std::vector<std::string> CToolDatabaseDlg::Items(int combo) const {
  std::vector<std::string> items;
  for (int i = 0; i < GetCount(combo); ++i) items.push_back(GetItemText(combo, i));
  return items;
}

// --- lists and records ---

void CToolDatabaseDlg::RefreshLists() {
  // Drops all edit state and the loaded records, then rebuilds both combos and the record list
  // from disk for the current selection. Unsaved edits are lost, so callers save first.
  editMode_ = kEditInput;
  deleteMode_ = false;
  focusedField_ = 0;
  ResetContent(id::kBaseCombo);
  ResetContent(id::kToolCombo);
  ClearToolTable(table_);
  g_curToolIndex = 0;
  state_.count = 0;
  state_.modified = false;
  state_.readFailed = false;
  const std::vector<std::string> bases = ListBases();
  for (const std::string& b : bases) AddItem(id::kBaseCombo, b);
  // With no bases on disk, the selection is cleared and the record list stays empty, and input
  // mode is not entered.
  if (bases.empty()) {
    SetBaseName("");
    SetText(id::kBaseCombo, "");
    SetText(id::kToolCombo, "");
    g_dbSelection.chosenFlags = 0;
    FillRecordList();
    SetFocus(id::kBaseCombo);
    return;
  }
  // ChooseListedName picks between the listed names and the current one, so the selection always
  // matches an entry in the refreshed combo.
  SetBaseName(ChooseListedName(bases, CurrentBase()));
  const std::vector<std::string> tools = ListToolFolders(CurrentBase());
  for (const std::string& t : tools) AddItem(id::kToolCombo, t);
  SetToolName(ChooseListedName(tools, CurrentTool()));
  SetText(id::kBaseCombo, CurrentBase());
  SetText(id::kToolCombo, CurrentTool());
  // Records are loaded only when both a base and a tool folder are chosen; otherwise the count
  // stays 0.
  g_dbSelection.chosenFlags = (CurrentBase().empty() ? 0 : kBaseChosen) | (CurrentTool().empty() ? 0 : kToolFolderChosen);
  if (g_dbSelection.chosenFlags == (kBaseChosen | kToolFolderChosen)) {
    platform::FileResult read;
    state_.count = LoadToolRecords(table_, &read);
    // A missing file is treated as an empty folder. Any other read error sets readFailed instead.
    if (!read.ok() && !read.missing()) {
      // The file is there but unreadable: show it, and never write over it.
      state_.readFailed = true;
      const auto path = ToolFilePath(CurrentBase(), CurrentTool());
      if (path) PutPathInTextBuffer(*path);
      ShowMessage(50);
    }
  }
  FillRecordList();
  EnterInputMode();
}

// Rebuilds the list box with one formatted line for each counted record. The input slot at index
// count is not listed.
void CToolDatabaseDlg::FillRecordList() {
  ResetContent(id::kList);
  for (int i = 0; i < state_.count; ++i) AddItem(id::kList, ListLine(FormatToolRecord(table_, i)));
}

void CToolDatabaseDlg::ShowRecordFields() {
  if (!table_.IsAllocated()) return;
  // g_curToolIndex can be state_.count, which is the input slot, so the index is clamped only to
  // the table's slot range and not to count.
  const ToolRecord& r = table_.Record(std::clamp(g_curToolIndex, 0, DocToolTable::kSlotCount - 1));
  for (const FieldLabel& f : kFields) SetText(FieldControl(f.field), ToolFieldText(r, f.field));
}

// The three toggles work as one choice, and delete mode overrides the edit mode. In kEditOne with
// delete off, none of the three is checked.
void CToolDatabaseDlg::ShowToggles() {
  SetCheck(id::kInput, !deleteMode_ && editMode_ == kEditInput);
  SetCheck(id::kEdit, !deleteMode_ && editMode_ == kEditAll);
  SetCheck(id::kDelete, deleteMode_);
}

void CToolDatabaseDlg::WarnAboutCopyError() {
  // The action goes on; saving stays refused until the editor opens again.
  if (state_.copyError) ShowMessage(98);
}

// The input slot is index state_.count, just past the last record, so a new record is typed there
// without being listed. The SEC name text is selected so that typing replaces it.
void CToolDatabaseDlg::EnterInputMode() {
  WarnAboutCopyError();
  editMode_ = kEditInput;
  g_curToolIndex = state_.count;
  ShowToggles();
  SetCurSel(id::kList, -1);
  ShowRecordFields();
  FocusField(tool_field::kSecName);
  SetSelection(FieldControl(tool_field::kSecName), 0, -1);
}

void CToolDatabaseDlg::ShowRecordForEdit(int slot) {
  WarnAboutCopyError();
  // An out-of-range slot is ignored, but the copy-error warning above still shows.
  if (slot < 0 || slot >= state_.count) return;
  g_curToolIndex = slot;
  ShowRecordFields();
  SetCurSel(id::kList, slot);
  ShowToggles();
  FocusField(tool_field::kSecName);
}

// DeleteToolRecord returns the new count. The index then moves to the new input slot.
void CToolDatabaseDlg::DeleteRecord(int slot) {
  WarnAboutCopyError();
  if (state_.count == 0 || slot < 0 || slot >= state_.count) return;
  state_.count = DeleteToolRecord(table_, state_.count, slot);
  g_curToolIndex = state_.count;
  state_.modified = true;
  FillRecordList();
  SetCurSel(id::kList, -1);
  ShowRecordFields();
}

// --- fields ---

void CToolDatabaseDlg::CommitField(int field, bool moveOn) {
  // Field 0 means no field is tracked as focused, for example right after FocusField, so nothing
  // is committed.
  if (field == 0 || !table_.IsAllocated()) return;
  const std::string text = GetText(FieldControl(field));
  // This may be the input slot at index count, which is not yet a counted record.
  ToolRecord& r = table_.Record(g_curToolIndex);
  const ToolRecord before = r;
  // Only text the user typed is taken: a field shows "  ----" for values it
  // does not hold, and reading that back would change the record. A field
  // left as it stood still holds its rules: a new record starts as a copy of
  // the one before, and a drill's tip angle walked past with Enter into an
  // end mill's record must clear the radii typed before it and take the tip
  // length of this diameter, as the fields then show it.
  bool changed = false;
  if (typed_) {
    changed = StoreToolField(r, field, text);
  } else {
    ApplyToolFieldRules(r, field);
    // The whole record is compared byte by byte, so any change made by the rules counts.
    changed = std::memcmp(&before, &r, sizeof r) != 0;
  }
  // Changes to the input slot do not mark the file modified here; CompleteRecord does that when
  // the record is counted.
  if (changed && g_curToolIndex < state_.count) state_.modified = true;  // an existing record changed
  // Cleared so that the next commit without typing applies only the field rules.
  typed_ = false;
  ShowRecordFields();
  if (moveOn) MoveOn(field);
}

void CToolDatabaseDlg::MoveOn(int field) {
  // Enter in the diameter field does not move on while the field is empty or the stored diameter
  // is 0. For example, typing "0" keeps the focus there.
  if (field == tool_field::kDiameter) {
    const std::string text = GetText(FieldControl(field));
    if (text.empty() || table_.Record(g_curToolIndex).diameter == 0.0f) return;
  }
  if (field != tool_field::kLast) {
    FocusField(NextField(field));
    return;
  }
  CompleteRecord();
}

// Marks the file modified in every mode, even when the record was walked through unchanged.
void CToolDatabaseDlg::CompleteRecord() {
  if (!table_.IsAllocated()) return;
  state_.modified = true;
  // In input mode the typed slot becomes counted. For example, with count 3 and index 3, the index
  // becomes 4, count becomes 4 and slot 4 starts as a copy of slot 3. Once the next index would
  // pass kLastTypedIndex, the index stays put and message 102 shows.
  if (editMode_ == kEditInput) {
    if (g_curToolIndex + 1 > kLastTypedIndex) {
      ShowMessage(102);
    } else {
      ++g_curToolIndex;
    }
    state_.count = g_curToolIndex;
    // The next record starts as a copy of this one.
    if (state_.count > 0) CopyToolRecord(table_.Record(state_.count), table_.Record(state_.count - 1));
    FillRecordList();
    EnterInputMode();
    return;
  }
  // In kEditAll, Enter on the last field opens the next record. In kEditOne, or after the last
  // record, the editor returns to input mode.
  const int next = g_curToolIndex + 1;
  g_curToolIndex = state_.count;
  FillRecordList();
  if (editMode_ == kEditAll && next < state_.count) {
    ShowRecordForEdit(next);
  } else {
    EnterInputMode();
  }
}

void CToolDatabaseDlg::FocusField(int field) {
  // Zeroed first so that the OnFocusGained triggered by SetFocus commits nothing. The caller has
  // already committed the field it is leaving.
  focusedField_ = 0;
  SetFocus(FieldControl(field));
  // A field that had the focus already gains none, and its focus handler
  // does not run: it is made the field Enter commits here. (A first opening
  // fills the lists twice, after the names of the first base and tool
  // folder, and left Enter dead in the SEC name field.)
  if (FocusedControl() == FieldControl(field) && focusedField_ != field) {
    focusedField_ = field;
    typed_ = false;
  }
}

// Moving within the same field does nothing. Moving to any other control commits the field left
// without moving on, then tracks the new control; a button gives field 0.
void CToolDatabaseDlg::OnFocusGained(int control) {
  const int field = FieldOfControl(control);
  if (field != 0 && field == focusedField_) return;
  CommitField(focusedField_, false);
  focusedField_ = field;
  typed_ = false;
}

void CToolDatabaseDlg::OnTextChanged(int control) {
  // Only edits in the field being tracked count as typing, so text changes in other controls leave
  // typed_ alone.
  if (FieldOfControl(control) != 0 && FieldOfControl(control) == focusedField_) typed_ = true;
}

void CToolDatabaseDlg::OnOk() {
  // Enter commits the field and moves on; it never closes the editor.
  if (focusedField_ != 0) CommitField(focusedField_, true);
}

// Closes without saving.
void CToolDatabaseDlg::OnCancel() { Close(); }

// --- bases and tool folders ---

bool CToolDatabaseDlg::Save() { return SaveToolFile(table_, state_) != SaveOutcome::Failed; }

// Each combo saves the current folder and switches on its own. The two ids are distinct, so at
// most one branch runs.
void CToolDatabaseDlg::OnSelectionChanged(int control) {
  if (control == id::kBaseCombo) ChooseBase();
  if (control == id::kToolCombo) ChooseToolFolder();
}

void CToolDatabaseDlg::ChooseBase() {
  const int line = GetCurSel(id::kBaseCombo);
  // Fires with no line selected as well, and that case is ignored.
  if (line < 0) return;
  Save();
  SetBaseName(GetItemText(id::kBaseCombo, line));
  // Keeps whatever tool folder name is in the tool combo's text. If that text is empty, the user
  // is sent to pick one before anything loads.
  SetToolName(GetText(id::kToolCombo));
  if (CurrentTool().empty()) {
    SetFocus(id::kToolCombo);
    return;
  }
  // The current tool folder name also exists in the newly chosen base.
  MakeToolFolder(CurrentBase(), CurrentTool());
  RefreshLists();
}

void CToolDatabaseDlg::ChooseToolFolder() {
  const int line = GetCurSel(id::kToolCombo);
  if (line < 0) return;
  Save();
  SetBaseName(GetText(id::kBaseCombo));
  SetToolName(GetItemText(id::kToolCombo, line));
  RefreshLists();
}

void CToolDatabaseDlg::NewBase() {
  Save();
  const std::string oldBase = CurrentBase();
  // Whether any bases existed decides, with the old name, whether the user is offered a copy of
  // the old base's tool folders.
  const bool hadBases = GetCount(id::kBaseCombo) > 0;
  std::string name = oldBase;
  if (!AskName(kRenameNewBaseMode, name)) return;
  // Kept so that a failed folder creation puts the selection back.
  const DbSelectionRecord before = g_dbSelection;
  if (SetBaseName(name) != 0) {
    SetFocus(id::kBaseCombo);  // an empty name: the user picks or types a base
    return;
  }
  if (!MakeBaseFolder(CurrentBase())) {
    g_dbSelection = before;
    ShowMessage(44);
    return;
  }
  // ShowMessage(6) is asked only when there was a previous base to copy from. With a yes, the old
  // base's tool folders are copied into the new base.
  if (hadBases && !oldBase.empty() && ShowMessage(6) == kAnswerYes) {
    CopyBaseToolFolders(oldBase, CurrentBase(), state_);
  }
  // Keeps the current tool folder name usable in the new base.
  if (!CurrentTool().empty()) MakeToolFolder(CurrentBase(), CurrentTool());
  RefreshLists();
}

void CToolDatabaseDlg::NewToolFolder() {
  Save();
  std::string name = CurrentTool();
  if (!AskName(kRenameNewToolMode, name)) return;
  const DbSelectionRecord before = g_dbSelection;
  if (SetToolName(name) != 0) {
    SetFocus(id::kToolCombo);
    return;
  }
  // A failed creation restores the previous selection, shows message 44 and leaves the lists as
  // they were.
  if (!MakeToolFolder(CurrentBase(), CurrentTool())) {
    g_dbSelection = before;
    ShowMessage(44);
    return;
  }
  RefreshLists();
}

void CToolDatabaseDlg::RenameBase() {
  Save();
  std::string name = CurrentBase();
  if (!AskName(kRenameBaseMode, name)) return;
  const DbSelectionRecord before = g_dbSelection;
  // SetBaseName is used to check and store the new name. The old selection is then restored so
  // that CurrentBase names the folder to rename, and the new name is kept only if the rename
  // succeeds. For example, renaming "A" to "B" leaves "A" selected when the rename fails.
  if (SetBaseName(name) == 0) {
    const std::string newName = CurrentBase();
    g_dbSelection = before;
    if (RenameDatabaseFolder(DbsFolderPath(), CurrentBase(), newName)) SetBaseName(newName);
  } else {
    g_dbSelection = before;
  }
  RefreshLists();
}

void CToolDatabaseDlg::RenameToolFolder() {
  Save();
  std::string name = CurrentTool();
  if (!AskName(kRenameToolMode, name)) return;
  const DbSelectionRecord before = g_dbSelection;
  const auto baseFolder = BaseFolderPath(CurrentBase());
  // The rename is attempted only when the name is accepted and the base folder path resolves. In
  // every other case the selection is restored unchanged.
  if (SetToolName(name) == 0 && baseFolder) {
    const std::string newName = CurrentTool();
    g_dbSelection = before;
    if (RenameDatabaseFolder(*baseFolder, CurrentTool(), newName)) SetToolName(newName);
  } else {
    g_dbSelection = before;
  }
  RefreshLists();
}

void CToolDatabaseDlg::DeleteBaseFolder() {
  Save();
  const std::string base = CurrentBase();
  if (base.empty()) return;
  // The tool folders listed in the combo are named in the question and passed to DeleteBase.
  const std::vector<std::string> tools = Items(id::kToolCombo);
  std::string question = Sjis(" [ 工具名 ]\n  ");
  for (const std::string& t : tools) question += t + "\n  ";
  question += Sjis("すべて削除されます...\n  宜しいですか ???");
  if (platform::ShowMessageBox(question, "", 0x24) != platform::kIdYes) return;
  SignalBeep();
  DeleteBase(base, tools);
  std::string next;
  // The next selection is the first other listed base, or empty when none is left, which
  // RefreshLists treats as having no selection.
  for (const std::string& b : Items(id::kBaseCombo)) {
    if (b != base) {
      next = b;
      break;
    }
  }
  SetBaseName(next);
  RefreshLists();
}

void CToolDatabaseDlg::DeleteCurrentToolFolder() {
  Save();
  const std::string tool = CurrentTool();
  if (tool.empty()) return;
  // Two separate confirmations are needed before the folder is deleted.
  if (ShowMessage(4) != kAnswerYes || ShowMessage(5) != kAnswerYes) return;
  DeleteToolFolder(CurrentBase(), tool);
  std::string next;
  // As with bases, the first remaining tool folder in list order becomes current.
  for (const std::string& t : Items(id::kToolCombo)) {
    if (t != tool) {
      next = t;
      break;
    }
  }
  SetToolName(next);
  RefreshLists();
}

// --- commands ---

void CToolDatabaseDlg::OnClick(int control) {
  switch (control) {
    case id::kNewBase: NewBase(); break;
    case id::kRenameBase: RenameBase(); break;
    case id::kDeleteBase: DeleteBaseFolder(); break;
    case id::kNewTool: NewToolFolder(); break;
    case id::kRenameTool: RenameToolFolder(); break;
    case id::kDeleteTool: DeleteCurrentToolFolder(); break;
    case id::kInput:
      deleteMode_ = false;
      EnterInputMode();
      break;
    case id::kEdit:
      deleteMode_ = false;
      editMode_ = kEditAll;
      // Edit-all mode starts at the first record; with no records it falls back to input mode.
      if (state_.count > 0) {
        ShowRecordForEdit(0);
      } else {
        EnterInputMode();
      }
      break;
    // Delete mode only changes the toggles. Records are deleted by double-clicking them in the
    // list.
    case id::kDelete:
      deleteMode_ = true;
      editMode_ = kEditInput;
      ShowToggles();
      break;
    case id::kSort: Sort(); break;
    case id::kConvert: Convert(); break;
    case id::kSetup: Setup(); break;
    case id::kPrint: Print(); break;
    case id::kExport: Export(); break;
    case id::kImport: Import(); break;
    case id::kRegister: Register(); break;
    case id::kCancel: Close(); break;
    default: break;
  }
}

void CToolDatabaseDlg::OnDoubleClick(int control) {
  if (control != id::kList) return;
  const int line = GetCurSel(id::kList);
  if (line < 0) return;
  // In delete mode a double-click deletes the clicked record at once, with no confirmation.
  if (deleteMode_) {
    DeleteRecord(line);
    return;
  }
  // A double-click edits one record unless edit-all mode is already walking the list.
  if (editMode_ != kEditAll) editMode_ = kEditOne;
  ShowRecordForEdit(line);
}

void CToolDatabaseDlg::Sort() {
  // Sorts only the counted records; the input slot is left alone.
  SortToolRecords(table_, state_.count);
  editMode_ = kEditInput;
  state_.modified = true;
  g_curToolIndex = state_.count;
  FillRecordList();
  EnterInputMode();
}

void CToolDatabaseDlg::Convert() {
  // The current factors are passed by reference for the dialog to show and change. They are kept
  // and applied only when the dialog returns OK.
  double feed = feedFactor_, spindle = spindleFactor_;
  CToolInfoConvertDlg dialog(feed, spindle);
  if (dialog.DoModal() != platform::kIdOk) return;
  feedFactor_ = feed;
  spindleFactor_ = spindle;
  ConvertToolData(table_, state_.count, feedFactor_, spindleFactor_);
  state_.modified = true;
  FillRecordList();
  ShowRecordFields();
}

void CToolDatabaseDlg::Setup() {
  // The setup dialog works on the table directly and reports the new record count, which replaces
  // state_.count.
  CToolSetupDlg dialog(table_, state_.count);
  if (dialog.DoModal() != platform::kIdOk) return;
  state_.modified = true;
  state_.count = dialog.RecordCount();
  g_curToolIndex = state_.count;
  FillRecordList();
  EnterInputMode();
}

// Rereads the selection and the file just saved, so modified is cleared. The slot is clamped to
// [0, count], where count is the input slot. For example, slot 10 with 8 records on disk becomes
// 8.
void CToolDatabaseDlg::ReloadKeepingSlot() {
  const int slot = g_curToolIndex;
  ReadDbSelection();
  platform::FileResult read;
  state_.count = LoadToolRecords(table_, &read);
  state_.readFailed = !read.ok() && !read.missing();
  state_.modified = false;
  g_curToolIndex = std::clamp(slot, 0, state_.count);
  FillRecordList();
  ShowRecordFields();
}

void CToolDatabaseDlg::Print() {
  // The selection is written and the folder saved before printing. A failed save stops the step
  // before anything prints.
  WriteDbSelection();
  if (!Save()) return;
  RegisterPrintLists lists;
  lists.bases = Items(id::kBaseCombo);
  lists.toolFolders = Items(id::kToolCombo);
  SetupPrinterDC(kPrintTools, lists);
  ReloadKeepingSlot();
}

void CToolDatabaseDlg::Export() {
  WriteDbSelection();
  // Export runs only after a successful save, so it works from the stored file.
  if (!Save()) return;
  ExportToolDatabase(table_);
  ReloadKeepingSlot();
}

void CToolDatabaseDlg::Import() {
  const std::string question = Sjis("※「DBS_Export.csv」をＤＢに取り込みします。\n宜しいですか ？");
  if (platform::ShowMessageBox(question, "", 0x24) != platform::kIdYes) return;
  // Nothing is saved first. A successful import rebuilds the lists, which drops any unsaved edits.
  if (ImportToolDatabase(table_, state_)) RefreshLists();
}

void CToolDatabaseDlg::Register() {
  WriteDbSelection();
  // A tool file that could not be written keeps the editor open: closing
  // would lose the edits.
  if (!Save()) return;
  // Reached only after the selection is written and the save succeeds.
  Close();
}

// Releases the table and resets every piece of session state before ending the dialog. The
// destructor calls Release again.
void CToolDatabaseDlg::Close() {
  table_.Release();
  state_ = ToolFolderState{};
  g_curToolIndex = 0;
  editMode_ = kEditInput;
  deleteMode_ = false;
  EndDialog(1);
}

}  // namespace dorn
