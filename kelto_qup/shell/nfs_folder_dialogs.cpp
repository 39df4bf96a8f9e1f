/*
 * Runs two dialogs that edit NfsSendSettings in place. CUserDirListDlg lists the send drive's root
 * plus its non-hidden subfolders, and stores the chosen folder name in settings_.folder.
 * CSendDriveDlg shows one drive combo and one label edit per slot, and writes both back only when
 * Register runs. Either dialog turns a kPickedFolder selection back into slot1 and clears the
 * folder.
 */
#include "kelto_qup/shell/nfs_folder_dialogs.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/application.h"
#include "platform/drives.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"
#include "platform/text.h"

namespace qup::shell {

namespace fs = std::filesystem;

namespace {

// Drive number n maps to letter kFirstDriveLetter + n, so valid numbers run from 0 to
// kDriveLetters - 1.
constexpr int kDriveLetters = platform::kLastMappedLetter - platform::kFirstDriveLetter + 1;
constexpr char kFolderMark[] = "[DIR]";

bool IsDriveNumber(int number) { return number >= 0 && number < kDriveLetters; }

char LetterOf(int number) { return static_cast<char>(platform::kFirstDriveLetter + number); }

// The folders at the root of a mapped drive, sorted, without hidden ones.
std::vector<std::string> FoldersAtRoot(const fs::path& root) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overloads end the scan at the first failure instead of throwing, so an
  // unreadable root yields a shorter or empty list.
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !it->is_directory(ec)) continue;
    // Names are converted to CP932 before sorting, so the list is ordered by the converted bytes.
    names.push_back(platform::Utf8ToCp932(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// ---- the folder list

CUserDirListDlg::CUserDirListDlg(NfsSendSettings& settings)
    : Dialog(kTemplateId, platform::Sjis("ユーザー名 [DIR] 一覧"),
             {{platform::ControlKind::ListBox, kList, "", 0, 300, 260},
              {platform::ControlKind::PushButton, platform::kIdOk, "OK", 0, 0, 0,
               platform::control_style::kDefaultButton},
              {platform::ControlKind::PushButton, platform::kIdCancel, platform::Sjis("ｷｬﾝｾﾙ")}}),
      settings_(settings) {}

bool CUserDirListDlg::OnInit() {
  // A kPickedFolder selection is not a drive number, so it falls back to slot1's drive and the old
  // folder is cleared.
  if (settings_.selection == kPickedFolder) {
    settings_.selection = settings_.slot1;
    settings_.folder[0] = 0;
  }
  if (!IsDriveNumber(settings_.selection)) {
    platform::ShowMessageBox(platform::Sjis("送信ドライブが正しくありません"), {}, 0x30);
    return true;
  }
  const char letter = LetterOf(settings_.selection);
  // The root entry is always row 0, and picking it stores an empty folder.
  const std::string rootEntry = std::string(1, letter) + ":\\";
  AddItem(kList, rootEntry);
  const platform::SettingsStore store("Kelto_qup");
  const fs::path root = platform::DriveFolder(store, letter);
  // With no folder configured for the letter, the list keeps only the root entry.
  if (root.empty()) {
    platform::ShowMessageBox(std::string(1, letter) + platform::Sjis(": はドライブとして設定されていません"), {}, 0x30);
    return true;
  }
  platform::BeginWaitCursor();
  for (const std::string& name : FoldersAtRoot(root)) AddItem(kList, kFolderMark + name);
  platform::EndWaitCursor();
  return true;
}

void CUserDirListDlg::TakeSelection() {
  const int row = GetCurSel(kList);
  const std::string entry = row < 0 ? std::string() : GetItemText(kList, row);
  // "[DIR]abc" passes, and substr(5) below yields "abc". A bare "[DIR]", the root entry or no
  // selection (row -1) all yield an empty folder.
  const bool folder = entry.rfind(kFolderMark, 0) == 0 && entry.size() > sizeof kFolderMark - 1;
  // The dialog still ends with OK when nothing was chosen, so settings_.folder is cleared in that
  // case.
  platform::SetFieldText(settings_.folder, folder ? entry.substr(sizeof kFolderMark - 1) : std::string());
  EndDialog(platform::kIdOk);
}

void CUserDirListDlg::OnOk() { TakeSelection(); }

void CUserDirListDlg::OnDoubleClick(int id) {
  if (id == kList) TakeSelection();
}

// ---- the drive slots

namespace {

constexpr int kSlotGroup = 1050;  // the slots' frames, 1050-1054

std::vector<platform::ControlSpec> DriveControls() {
  using platform::ControlKind;
  std::vector<platform::ControlSpec> controls;
  // Control ids are kFirstDrive + i and kFirstLabel + i, so the handlers recover the slot index by
  // subtraction.
  for (int i = 0; i < kNfsSlotCount; ++i) {
    const int group = kSlotGroup + i;  // a frame per slot: its drive and its label
    controls.push_back({ControlKind::GroupBox, group, "No." + std::to_string(i + 1)});
    controls.push_back({ControlKind::StaticText, -1, platform::Sjis("ドライブ"), group});
    controls.push_back({ControlKind::ComboBox, CSendDriveDlg::kFirstDrive + i, "", group, 70, 0,
                        platform::control_style::kDropList});
    controls.push_back({ControlKind::StaticText, -1, platform::Sjis("表示名"), group});
    controls.push_back(
        {ControlKind::Edit, CSendDriveDlg::kFirstLabel + i, "", group, 220, 0, 0, CSendDriveDlg::kLabelLimit});
  }
  controls.push_back({ControlKind::PushButton, CSendDriveDlg::kRegister, platform::Sjis("登録")});
  controls.push_back({ControlKind::PushButton, platform::kIdCancel, platform::Sjis("ｷｬﾝｾﾙ")});
  return controls;
}

}  // namespace

CSendDriveDlg::CSendDriveDlg(NfsSendSettings& settings)
    : Dialog(kTemplateId, platform::Sjis("送信ドライブの変更"), DriveControls()), settings_(settings) {}

bool CSendDriveDlg::OnInit() {
  for (int i = 0; i < kNfsSlotCount; ++i) {
    const NfsSlotRef slot = NfsSlot(settings_, i + 1);
    // chosen_ starts from the stored number, so an untouched slot saves its old drive.
    chosen_[i] = slot.number;
    // Combo row d is drive number d, so a selected row can be stored directly as the drive number.
    for (int d = 0; d < kDriveLetters; ++d) AddItem(kFirstDrive + i, std::string(1, '[').append(1, LetterOf(d)).append("]"));
    // A stored number out of range shows no selection, and chosen_ keeps that invalid value.
    SetCurSel(kFirstDrive + i, IsDriveNumber(slot.number) ? slot.number : -1);
    const std::string label = platform::FieldText(slot.label, kNfsLabelBytes);
    // The stored label is cut to the prefix length Cp932PrefixLength returns for kLabelLimit
    // bytes.
    SetText(kFirstLabel + i, label.substr(0, platform::Cp932PrefixLength(label, kLabelLimit)));
  }
  return true;
}

void CSendDriveDlg::OnSelectionChanged(int id) {
  const int i = id - kFirstDrive;
  if (i < 0 || i >= kNfsSlotCount) return;
  const int row = GetCurSel(id);
  // A row of -1 (nothing selected) leaves the slot's earlier choice in place.
  if (row >= 0) chosen_[i] = row;
}

void CSendDriveDlg::OnClick(int id) {
  if (id == kRegister) Register();
}

void CSendDriveDlg::Register() {
  for (int i = 0; i < kNfsSlotCount; ++i) {
    NfsSlotRef slot = NfsSlot(settings_, i + 1);
    // A slot whose drive was never valid keeps its old letter.
    if (IsDriveNumber(chosen_[i])) {
      slot.number = chosen_[i];
      // The letter field becomes a one-character string followed by a terminator.
      slot.letter[0] = LetterOf(chosen_[i]);
      slot.letter[1] = 0;
    }
    // Labels are saved for every slot, even one whose drive stays unchanged.
    platform::SetFieldText(slot.label, kNfsLabelBytes, GetText(kFirstLabel + i));
  }
  // A picked folder is dropped: the selection goes back to the first slot.
  if (settings_.selection == kPickedFolder) {
    settings_.folder[0] = 0;
    settings_.selection = settings_.slot1;
  }
  EndDialog(platform::kIdOk);
}

}  // namespace qup::shell
