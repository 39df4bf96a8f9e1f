/*
 * Runs the modal drawing-file list. The unit and second combo boxes list the user folders under
 * the data root and under the current unit. The file combo lists either every file of the data
 * folder or the *.MZF drawings of the segment folder, chosen by FileListKind. Edits go straight
 * into the shared g_drawingHeader, on focus loss, on Enter, or all at once through CommitAll
 * before any action; Fill then rebuilds every list from that header. Copy and delete pass their
 * mode to the nested CFileListDlg through global flags, and backup and upload pass their direction
 * through FocusedEditIndex.
 */
#include "kelto_dorn/files/dialogs/drawing_file_list_dialog.h"

#include <system_error>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/document/system_record.h"
#include "kelto_dorn/files/dialogs/backup_dialog.h"
#include "kelto_dorn/files/dialogs/file_list_dialog.h"
#include "kelto_dorn/files/drawing_folders.h"
#include "kelto_dorn/files/drawing_names.h"
#include "kelto_dorn/files/file_listing.h"
#include "kelto_dorn/files/files_messages.h"
#include "kelto_dorn/files/files_state.h"
#include "kelto_dorn/files/folder_lists.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace dorn {

namespace fs = std::filesystem;

namespace {
using platform::ControlKind;
namespace id = drawing_list;
// Limits for the header fields: unit, second and drawing names are cut by FilterDrawingName, and
// the designer by Cp932PrefixLength, so that cut is measured on the CP932 text rather than taken
// at a raw byte count.
constexpr std::size_t kDrawingNameLimit = 62, kUnitLimit = 52, kSecondLimit = 48, kDesignerLimit = 30;
// Width that CutListName gives drawing names in the file combo; names in the data view are listed
// in full.
constexpr std::size_t kListNameLimit = 48;

// Fill pads the extension and designer with one leading blank, and this strips it again before
// Commit stores the text. An all-blank string becomes empty, because find_first_not_of returns
// npos and erase(0, npos) removes everything.
std::string WithoutLeadingBlanks(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}
}  // namespace

CDrawingFileListDlg::CDrawingFileListDlg()
    : platform::Dialog(kDrawingFileListDialogId, platform::Sjis("図面ファイル一覧"),
                       {{ControlKind::StaticText, -1, platform::Sjis("ユニット名")},
                        {ControlKind::ComboBox, id::kUnit, "", 0, 220, 0, 0, 62},
                        {ControlKind::StaticText, -1, platform::Sjis("セカンド名")},
                        {ControlKind::ComboBox, id::kSecond, "", 0, 220, 0, 0, 62},
                        {ControlKind::StaticText, -1, platform::Sjis("図面名")},
                        {ControlKind::ComboBox, id::kFile, "", 0, 420, 0, 0, 128},
                        {ControlKind::StaticText, -1, platform::Sjis("データ拡張子")},
                        {ControlKind::Edit, id::kExtension, "", 0, 60, 0, 0, 6},
                        {ControlKind::StaticText, -1, platform::Sjis("設計者")},
                        {ControlKind::Edit, id::kDesigner, "", 0, 200, 0, 0, 31},
                        {ControlKind::PushButton, id::kDrawings, platform::Sjis("図 面"), 0, 0, 0, platform::control_style::kCheckLook},
                        {ControlKind::PushButton, id::kData, platform::Sjis("データ"), 0, 0, 0, platform::control_style::kCheckLook},
                        {ControlKind::PushButton, id::kCopy, platform::Sjis("ファイルのコピー")},
                        {ControlKind::PushButton, id::kDelete, platform::Sjis("ファイルの削除")},
                        {ControlKind::PushButton, id::kDeleteUnit, platform::Sjis("ユニット名の削除")},
                        {ControlKind::PushButton, id::kDeleteSecond, platform::Sjis("セカンド名の削除")},
                        {ControlKind::PushButton, id::kBackup, platform::Sjis("ユニットのBACKUP")},
                        {ControlKind::PushButton, id::kUpload, platform::Sjis("ユニットのUPLOAD")},
                        {ControlKind::PushButton, id::kFinish, platform::Sjis("終  了")},
                        {ControlKind::PushButton, platform::kIdCancel, platform::Sjis("ｷｬﾝｾﾙ")}}) {}

// Every opening starts on the drawings view with both copy and delete flags cleared, so the nested
// list later runs only in the mode that RunFileList sets.
bool CDrawingFileListDlg::OnInit() {
  FileListKind = kFileListDrawings;
  g_deleteMode = g_fileCopyMode = 0;
  Fill();
  return true;
}

void CDrawingFileListDlg::OnShow() { SetTitle(platform::Sjis("  「ケルトドーン」図面ファイル一覧")); }

// Rebuilds all three combos from g_drawingHeader. Units are the folders of the data root and
// seconds are the folders of the current unit. Files are either every non-folder entry of
// DatFolder or the *.MZF files of SegFolder, with their names cut to kListNameLimit. The header's
// current values are then written back as the text of the combos and edits.
void CDrawingFileListDlg::Fill() {
  const std::string unit = platform::FieldText(g_drawingHeader.unitName);
  const std::string second = platform::FieldText(g_drawingHeader.secondName);
  ResetContent(id::kUnit);
  ResetContent(id::kSecond);
  ResetContent(id::kFile);
  for (const std::string& name : ListUserFolders(platform::DataRoot())) AddItem(id::kUnit, name);
  for (const std::string& name : ListUserFolders(platform::ResolvePath(platform::DataRoot(), unit))) AddItem(id::kSecond, name);
  // Only the low four bits choose the view, so other bits set in FileListKind do not change which
  // folder is listed.
  const bool data = (FileListKind & 0xF) == kFileListData;
  for (const ListedFile& file : ListFolder(data ? DatFolder() : SegFolder(), data ? "*.*" : "*.MZF")) {
    if (file.folder) continue;
    const std::string name = data ? file.name : CutListName(file.name, kListNameLimit);
    // "%-20s   %7d %04d-%02d-%02d": the name, size and date without the time.
    const std::string line = FileListLine(name, file, false);
    // Cuts at the last blank, dropping whatever follows it. A line with no blank gives npos, and
    // substr then keeps the whole line. NameOfListLine later takes the name back out of such a
    // line.
    AddItem(id::kFile, line.substr(0, line.rfind(' ')));
  }
  SetCheck(id::kDrawings, data ? 0 : 1);
  SetCheck(id::kData, data ? 1 : 0);
  SetText(id::kUnit, unit);
  SetText(id::kSecond, second);
  SetText(id::kFile, platform::FieldText(g_drawingHeader.drawingName));
  // The leading blank added here for display is removed again by WithoutLeadingBlanks when Commit
  // reads the field back.
  SetText(id::kExtension, std::string(" ").append(platform::FieldText(g_drawingHeader.dataExtension)));
  SetText(id::kDesigner, std::string(" ").append(platform::FieldText(g_drawingHeader.designerName)));
}

// Stores one control's text in the header. The extension keeps its first three characters. Unit
// and second names are filtered to their limits and, only when they differ from the header, stored
// and followed by a Fill. A changed drawing name is stored and the header is re-read from that
// file. Any other control id does nothing.
void CDrawingFileListDlg::Commit(int controlId) {
  const std::string text = WithoutLeadingBlanks(GetText(controlId));
  switch (controlId) {
    case id::kExtension:
      platform::SetFieldText(g_drawingHeader.dataExtension, text.substr(0, 3));
      return;
    case id::kDesigner:
      platform::SetFieldText(g_drawingHeader.designerName, text.substr(0, platform::Cp932PrefixLength(text, kDesignerLimit)));
      return;
    case id::kUnit:
    case id::kSecond: {
      // A reference into g_drawingHeader, so the store below changes the shared header in place.
      auto& field = controlId == id::kUnit ? g_drawingHeader.unitName : g_drawingHeader.secondName;
      const std::string name = FilterDrawingName(text, controlId == id::kUnit ? kUnitLimit : kSecondLimit);
      // An unchanged name returns early, which spares a full rebuild of every list each time the
      // field loses focus.
      if (name == platform::FieldText(field)) return;
      platform::SetFieldText(field, name);
      return Fill();
    }
    case id::kFile: {
      const std::string name = FilterDrawingName(text, kDrawingNameLimit);
      if (name == platform::FieldText(g_drawingHeader.drawingName)) return;
      platform::SetFieldText(g_drawingHeader.drawingName, name);
      // The lists are rebuilt only when the header read succeeds; after a failed read the new name
      // stays in the header, but the combos are not rebuilt.
      if (ReadDrawingHeaderOfFile()) Fill();
      return;
    }
    default:
      return;
  }
}

// Commits in a fixed order: extension and designer first, then unit and second (either of which
// may Fill), and the drawing name last, so its header read runs after the unit and second are
// stored.
void CDrawingFileListDlg::CommitAll() {
  for (int field : {id::kExtension, id::kDesigner, id::kUnit, id::kSecond, id::kFile}) Commit(field);
}

void CDrawingFileListDlg::OnFocusLost(int controlId) { Commit(controlId); }

void CDrawingFileListDlg::OnOk() {
  // Enter commits the field that has the focus; the list stays open.
  Commit(FocusedControl());
}

// A pick from a list writes the header directly rather than going through Commit. A unit pick
// clears the second and drawing names and returns to the drawings view, and a second pick clears
// only the drawing name. A file pick takes the name out of the list line and reads that file's
// header, with Fill following whatever the read returns. Changes on any other control return
// without a Fill.
void CDrawingFileListDlg::OnSelectionChanged(int controlId) {
  const std::string chosen = GetItemText(controlId, GetCurSel(controlId));
  if (controlId == id::kUnit) {
    FileListKind = kFileListDrawings;
    platform::SetFieldText(g_drawingHeader.unitName, FilterDrawingName(chosen, kUnitLimit));
    platform::SetFieldText(g_drawingHeader.secondName, "");
    platform::SetFieldText(g_drawingHeader.drawingName, "");
  } else if (controlId == id::kSecond) {
    FileListKind = kFileListDrawings;
    platform::SetFieldText(g_drawingHeader.secondName, FilterDrawingName(chosen, kSecondLimit));
    platform::SetFieldText(g_drawingHeader.drawingName, "");
  } else if (controlId == id::kFile) {
    platform::SetFieldText(g_drawingHeader.drawingName, FilterDrawingName(NameOfListLine(chosen), kDrawingNameLimit));
    ReadDrawingHeaderOfFile();
  } else {
    return;
  }
  Fill();
}

void CDrawingFileListDlg::OnClick(int controlId) {
  switch (controlId) {
    case id::kDrawings:
    case id::kData:
      // Pending edits are committed first, because Fill rewrites every field from the header and
      // would otherwise discard them.
      CommitAll();
      FileListKind = controlId == id::kData ? kFileListData : kFileListDrawings;
      return Fill();
    case id::kCopy: return RunFileList(false);
    case id::kDelete: return RunFileList(true);
    case id::kBackup: return RunBackup(0);
    case id::kUpload: return RunBackup(1);
    case id::kDeleteUnit: return DeleteUnit();
    case id::kDeleteSecond: return DeleteSecond();
    case id::kFinish: return Finish();
    default: return;
  }
}

// Copy and delete open the same CFileListDlg and differ here only in which mode flag is set to 1.
// Both flags are cleared afterwards, and Fill shows the folders as the nested dialog left them.
void CDrawingFileListDlg::RunFileList(bool deleting) {
  CommitAll();
  (deleting ? g_deleteMode : g_fileCopyMode) = 1;
  CFileListDlg list;
  list.DoModal();
  g_deleteMode = g_fileCopyMode = 0;
  Fill();
}

// The direction, 0 for backup and 1 for upload, reaches CBackupDlg through the shared
// FocusedEditIndex, which is reset to 0 afterwards. The lists are rebuilt only after an upload.
void CDrawingFileListDlg::RunBackup(int direction) {
  FocusedEditIndex = direction;
  CBackupDlg backup;
  backup.DoModal();
  FocusedEditIndex = 0;
  if (direction == 1) Fill();
}

// Deletes the current unit after two confirmations: the first names the unit, the second lists all
// of its seconds. An empty unit does nothing and SAMPLE is refused. Each second goes through
// DeleteDrawingFolder before the unit folder itself is removed. The header then moves to
// SAMPLE/PGM even when that last removal fails.
void CDrawingFileListDlg::DeleteUnit() {
  const std::string unit = platform::FieldText(g_drawingHeader.unitName);
  if (unit.empty()) return;
  if (unit == "SAMPLE") {
    ShowFilesMessage(platform::Sjis("DORN::[SAMPLE] 削除出来ません ...."));
    return;
  }
  if (!AskFilesQuestion(platform::Sjis("ユニット名 : ") + unit + platform::Sjis("\n※削除しても宜しいですか ??\n"))) return;
  const fs::path unitFolder = platform::ResolvePath(platform::DataRoot(), unit);
  std::string seconds = platform::Sjis(" セカンド名::\n  ");
  for (const std::string& s : ListUserFolders(unitFolder)) seconds += s + "\n  ";
  if (!AskFilesQuestion(seconds + platform::Sjis("すべて削除されます...\n  宜しいですか ???"))) return;
  for (const std::string& s : ListUserFolders(unitFolder)) DeleteDrawingFolder(platform::ResolvePath(unitFolder, s));
  std::error_code ec;
  // fs::remove deletes only an empty folder, so anything left inside after the seconds are gone
  // makes it fail and brings up the message. The error_code overload reports this instead of
  // throwing.
  if (!fs::remove(unitFolder, ec)) ShowFilesMessage(platform::Sjis("削除出来ません.....\n\n") + platform::SystemName(unitFolder));
  platform::SetFieldText(g_drawingHeader.unitName, "SAMPLE");
  platform::SetFieldText(g_drawingHeader.secondName, "PGM");
  Fill();
}

// Deletes the folder that DrawingFolder() gives for the current unit and second, after two
// confirmations, then selects another second of the same unit. An empty second does nothing and
// SAMPLE/PGM is refused.
void CDrawingFileListDlg::DeleteSecond() {
  const std::string unit = platform::FieldText(g_drawingHeader.unitName);
  const std::string second = platform::FieldText(g_drawingHeader.secondName);
  if (second.empty()) return;
  if (unit == "SAMPLE" && second == "PGM") {
    ShowFilesMessage(platform::Sjis("SAMPLE::[PGM] 削除出来ません ...."));
    return;
  }
  if (!AskFilesQuestion(platform::Sjis("セカンド名 : ") + second + platform::Sjis("\n※削除しても宜しいですか ??\n")) ||
      !AskFilesQuestion(platform::Sjis("図面データ・ＮＣデータすべて削除されます...\n  宜しいですか ??")))
    return;
  DeleteDrawingFolder(DrawingFolder());
  std::string next;
  for (const std::string& s : ListUserFolders(platform::ResolvePath(platform::DataRoot(), unit)))
    if (s != second && next.empty()) next = s;
  platform::SetFieldText(g_drawingHeader.secondName, next);
  Fill();
}

// Commits everything, then keeps the dialog open while the drawing, unit or second name is empty
// or starts with a blank. A failed settings write only shows its message. The segment and data
// folders are then created with any error ignored, and the dialog ends with OK.
void CDrawingFileListDlg::Finish() {
  CommitAll();
  for (const char* field : {g_drawingHeader.drawingName, g_drawingHeader.unitName, g_drawingHeader.secondName})
    if (field[0] == '\0' || field[0] == ' ') return;
  const platform::FileResult written = WriteSystemSettings();
  if (!written.ok()) ShowFilesMessage(platform::Utf8ToCp932(written.message));
  std::error_code ec;
  fs::create_directories(SegFolder(), ec);
  fs::create_directories(DatFolder(), ec);
  EndDialog(platform::kIdOk);
}

}  // namespace dorn
