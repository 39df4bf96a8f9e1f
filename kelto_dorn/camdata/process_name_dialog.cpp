/*
 * Edits a hole-process or capsule name made of three parts joined by underscores, then hands it
 * back in g_listTextBuffer. OnInit takes the mode the caller left in FocusedEditIndex and splits
 * the buffer's current text into the three edits. Register trims leading blanks, limits the length
 * and rejects names unfit for a folder. It asks before overwriting an existing folder under the
 * data root, then writes the buffer and ends with 1. Cancel ends with 2 and leaves the buffer as
 * it was.
 */
#include "kelto_dorn/camdata/process_name_dialog.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/camdata_state.h"
#include "kelto_dorn/tooldb/folder_names.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace c = process_name_ctl;

namespace {

// Limit on the summed parts, each counted with one separator.
constexpr std::size_t kLongestName = 60;

// Only leading spaces are removed; an all-blank text gives an empty string.
std::string WithoutLeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

// "A_B_C" gives A, B, C, and "A_B_C_D" keeps "C_D" as the remark. "A_B" gives first A, remark B,
// and the remembered second part. "AB" keeps both remembered parts, with the whole name as the
// remark.
ProcessNameSplit SplitProcessName(const std::string& name) {
  ProcessNameSplit parts{g_lastProcessFirstName, g_lastProcessSecondName, name};
  const std::size_t a = name.find('_');
  if (a == std::string::npos) return parts;
  parts.first = name.substr(0, a);
  const std::size_t b = name.find('_', a + 1);
  if (b == std::string::npos) {
    parts.remark = name.substr(a + 1);
    return parts;
  }
  parts.second = name.substr(a + 1, b - a - 1);
  parts.remark = name.substr(b + 1);
  return parts;
}

CProcessNameDlg::CProcessNameDlg()
    : platform::Dialog(kProcessNameDialogId, Sjis("  工程名の登録"),
                       {ControlSpec(ControlKind::Edit, c::kFirst, "", 0, 160, 0, 0, 24),
                        ControlSpec(ControlKind::StaticText, -1, "_"),
                        ControlSpec(ControlKind::Edit, c::kSecond, "", 0, 140, 0, 0, 20),
                        ControlSpec(ControlKind::StaticText, -1, "_"),
                        ControlSpec(ControlKind::Edit, c::kThird, "", 0, 200, 0, 0, 32),
                        ControlSpec(ControlKind::PushButton, c::kOk, "OK"),
                        ControlSpec(ControlKind::PushButton, c::kCancel, Sjis("ｷｬﾝｾﾙ"))}) {}

bool CProcessNameDlg::OnInit() {
  // The mode is read once and FocusedEditIndex is reset to 0, so later dialogs do not inherit it.
  mode_ = FocusedEditIndex;
  FocusedEditIndex = 0;
  SetTitle(Sjis(mode_ == kCapsuleFolderMode ? "  加工カプセル名の登録" : "  穴工程名の登録"));
  const ProcessNameSplit parts = SplitProcessName(platform::FieldText(g_listTextBuffer));
  SetText(c::kFirst, parts.first);
  SetText(c::kSecond, parts.second);
  SetText(c::kThird, parts.remark);
  return true;
}

void CProcessNameDlg::OnClick(int id) {
  if (id == c::kOk) Register();
  // Cancel writes neither the buffer nor the remembered parts.
  if (id == c::kCancel) {
    FocusedEditIndex = 0;
    EndDialog(2);
  }
}

// The dialog's default OK action registers just as the OK button does.
void CProcessNameDlg::OnOk() { Register(); }

void CProcessNameDlg::Register() {
  const std::string first = WithoutLeadingBlanks(GetText(c::kFirst));
  const std::string second = WithoutLeadingBlanks(GetText(c::kSecond));
  const std::string remark = WithoutLeadingBlanks(GetText(c::kThird));
  // Each part that is there counts with one separator; the name names a
  // folder, so capsules are held to the same length as hole processes.
  std::size_t length = 0;
  // Blank parts add nothing: "AB", "", "C" count 3 + 0 + 2 = 5.
  for (const std::string* part : {&first, &second, &remark}) {
    if (!part->empty()) length += part->size() + 1;
  }
  // Both separators are always present, even around empty parts: "AB", "", "C" becomes "AB__C".
  const std::string name = first + "_" + second + "_" + remark;
  if (length > kLongestName) {
    platform::ShowMessageBox(Sjis("※ 穴工程名登録名が長すぎます ！?"), "", 0x10);
    return;
  }
  if (!IsSafeFolderName(name)) {
    // The name becomes a folder: it may not leave its database folder.
    platform::ShowMessageBox(Sjis("※ フォルダ名に使えない工程名です ！?"), "", 0x10);
    return;
  }
  // The parts are remembered before the overwrite question, so a "No" still keeps them.
  g_lastProcessFirstName = first;
  g_lastProcessSecondName = second;
  // Process-folder mode checks _ANA; every other mode checks _CPS.
  const char* root = mode_ == kProcessFolderMode ? "_ANA\\" : "_CPS\\";
  std::error_code ec;
  // If exists fails, it reports false through ec, so no overwrite question is asked.
  if (std::filesystem::exists(platform::ResolvePath(platform::DataRoot(), root + name), ec)) {
    const std::string question = Sjis("★ 上書きしても良いですか ??    \n  ") + name;
    // Any answer but Yes leaves the dialog open with the buffer unchanged.
    if (platform::ShowMessageBox(question, "", 0x24) != platform::kIdYes) return;
  }
  // A name longer than the buffer is cut to kTextBufferSize - 1 bytes and terminated.
  std::snprintf(g_listTextBuffer, kTextBufferSize, "%s", name.c_str());
  EndDialog(1);
}

}  // namespace dorn
