// The NC data check dialog: see nc_check_dialog.h.
#include "kelto_dorn/camdata/nc_check_dialog.h"

#include <cstring>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/nc_requests.h"
#include "kelto_dorn/camdata/run_settings.h"
#include "platform/choosers.h"
#include "platform/dravelo.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/record_file.h"
#include "platform/text.h"

namespace dorn {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
namespace id = nc_check;

// The radio buttons in the table name their group box by these ids.
constexpr int kRunGroup = 9101, kDeviceGroup = 9102, kScreenGroup = 9103, kFileGroup = 9104;
// The mode passed to BuildAndStart: one value for the drawing's own NC file and one for a chosen
// shared file.
constexpr int kCheckOwnMode = 11, kCheckSharedMode = 12;

// The plotter choice lives in the drawing header. The creation dialog's PlotterFlag refers to the
// same word, so both dialogs see one setting.
std::int32_t& PlotterFlag() { return g_drawingHeader.ncSetting332; }

std::vector<ControlSpec> ControlTable() {
  using platform::Sjis;
  return {
      {ControlKind::GroupBox, kRunGroup, Sjis("実行モード")},
      {ControlKind::RadioButton, id::kNormal, "NORMAL", kRunGroup},
      {ControlKind::RadioButton, id::kPause, "PAUSE", kRunGroup},
      {ControlKind::RadioButton, id::kSlow, "SLOW", kRunGroup},
      {ControlKind::GroupBox, kDeviceGroup, Sjis("出力先")},
      {ControlKind::RadioButton, id::kGraphic, "GRAPHIC", kDeviceGroup},
      {ControlKind::RadioButton, id::kPlotter, "PLOTER", kDeviceGroup},
      {ControlKind::GroupBox, kScreenGroup, Sjis("画面")},
      {ControlKind::RadioButton, id::kScreenNew, Sjis("新 規"), kScreenGroup},
      {ControlKind::RadioButton, id::kScreenOverwrite, Sjis("上書き"), kScreenGroup},
      {ControlKind::GroupBox, kFileGroup, Sjis("ＮＣファイル")},
      {ControlKind::RadioButton, id::kOwnFile, Sjis("Keltoファイル"), kFileGroup},
      {ControlKind::RadioButton, id::kSharedFile, Sjis("共有ファイル"), kFileGroup},
      {ControlKind::Edit, id::kFileField, "", kFileGroup, 360, 0, platform::control_style::kReadOnly},
      {ControlKind::PushButton, id::kDrawingState, Sjis("作画状態")},
      {ControlKind::PushButton, id::kOutput, Sjis("出 力")},
      {ControlKind::PushButton, id::kCancel, Sjis("ｷｬﾝｾﾙ")},
  };
}

// The drawing's own NC file as the field shows it.
std::string OwnFileText() {
  // The parts are first joined with backslashes, then NativePath and SystemName turn the result
  // into the form the field shows.
  const handover::DrawingHeader& h = g_drawingHeader;
  // The path as this system spells it ('/' between its parts).
  return platform::SystemName(platform::NativePath(platform::FieldText(h.unitName) + "\\" +
                                                   platform::FieldText(h.secondName) + "\\" +
                                                   platform::FieldText(h.drawingName) + "." +
                                                   platform::FieldText(h.dataExtension)));
}

}  // namespace

bool WriteCheckFileName(const std::string& pathCp932, std::string* message) {
  // The record is zero-filled and has a fixed size, so the path must leave room for at least one
  // zero byte after it. The longest path accepted is kCheckFileBytes - 1 bytes.
  if (pathCp932.size() >= kCheckFileBytes) {
    *message = platform::Sjis("共有ファイルのパスが長すぎます (255 バイトまで)");
    return false;
  }
  char record[kCheckFileBytes] = {};
  std::memcpy(record, pathCp932.data(), pathCp932.size());
  const platform::FileResult r =
      platform::WriteFileAtomic(platform::ProgramFolder() / kCheckFileName, record, sizeof record);
  // On failure, the platform's UTF-8 message is converted to CP932 for the caller's message box,
  // and false is returned.
  if (!r.ok()) {
    *message = platform::Utf8ToCp932(r.message);
    return false;
  }
  return true;
}

CNcDataCheckDlg::CNcDataCheckDlg(const CamServices& services)
    : platform::Dialog(kNcCheckDialogId, platform::Sjis("  ＮＣデータチェック"), ControlTable()), services_(services) {}

bool CNcDataCheckDlg::OnInit() {
  // If no drawing-state service was supplied, the button is disabled.
  Enable(id::kDrawingState, static_cast<bool>(services_.drawingStateDialog));
  Display();
  return true;
}

void CNcDataCheckDlg::OnClick(int control) {
  // Run-mode and screen choices are handled by the shared ClickRunSetting. When it takes the
  // click, nothing else here runs.
  if (ClickRunSetting(control)) {
    Display();
    return;
  }
  switch (control) {
    case id::kGraphic:
    case id::kPlotter:
      PlotterFlag() = control == id::kPlotter ? 1 : 0;
      break;
    case id::kDrawingState:
      if (services_.drawingStateDialog) services_.drawingStateDialog(PlotterFlag());
      break;
    case id::kOwnFile:
      // Choosing the own file simply forgets the shared path.
      sharedPath_.clear();
      break;
    case id::kSharedFile:
      ChooseSharedFile();
      break;
    case id::kOutput:
      Output();
      break;
    case id::kCancel:
      EndDialog(platform::kIdCancel);
      return;
    default:
      break;
  }
  Display();
}

void CNcDataCheckDlg::ChooseSharedFile() {
  std::string path;
  // The external chooser is tried first. The plain file chooser, with a filter for all files,
  // opens only when the external chooser is absent.
  const platform::DraveloAnswer answer = platform::RunDravelo(platform::DraveloCaller::kMainProgram);
  switch (answer.outcome) {
    case platform::DraveloOutcome::kChosen:
      path = answer.path;
      break;
    case platform::DraveloOutcome::kAbsent: {
      platform::FileChooserRequest request;
      request.filters = platform::ParseFileFilters(platform::Sjis("すべてのファイル (*.*)|*.*||"));
      const std::optional<std::string> chosen = platform::ChooseFile(request);
      if (chosen) path = *chosen;
      break;
    }
    // A failed chooser shows its message and leaves path empty, so the earlier choice stays.
    case platform::DraveloOutcome::kFailed:
      platform::ShowMessageBox({platform::Utf8ToCp932(answer.message), std::string(), platform::MessageButtons::Ok,
                                platform::MessageIcon::Exclamation});
      break;
    case platform::DraveloOutcome::kNothingChosen:
      break;
  }
  if (path.empty()) return;  // the choice stays as it was
  // This is the same limit as in WriteCheckFileName. It is checked here as well, so a path that is
  // too long is refused when it is chosen rather than at output.
  if (path.size() >= kCheckFileBytes) {
    platform::ShowMessageBox({platform::Sjis("共有ファイルのパスが長すぎます (255 バイトまで)"), std::string(),
                              platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
    return;
  }
  sharedPath_ = path;
}

void CNcDataCheckDlg::Output() {
  const bool shared = UsesSharedFile();
  // A plotter flag of 1 gives sub-mode 2, and anything else gives 0. This matches StartPairOf's NC
  // check case in the creation dialog.
  const int subMode = PlotterFlag() == 1 ? 2 : 0;
  // The callback writes the check file only for a shared file. For the own file it returns true at
  // once. It reads sharedPath_ through this at the time it is called.
  BuildAndStart(services_, 0, shared ? kCheckSharedMode : kCheckOwnMode, subMode, [this, shared] {
    if (!shared) return true;
    std::string message;
    if (WriteCheckFileName(sharedPath_, &message)) return true;
    // The companion would check another file than the one chosen.
    platform::ShowMessageBox({message, std::string(), platform::MessageButtons::Ok, platform::MessageIcon::Stop});
    return false;
  });
}

void CNcDataCheckDlg::Display() {
  ShowRunSettings(*this);
  SetCheck(id::kGraphic, PlotterFlag() == 1 ? 0 : 1);
  SetCheck(id::kPlotter, PlotterFlag() == 1 ? 1 : 0);
  SetCheck(id::kOwnFile, UsesSharedFile() ? 0 : 1);
  SetCheck(id::kSharedFile, UsesSharedFile() ? 1 : 0);
  // Display works out every control from the header word and sharedPath_ alone, which is why each
  // handled click ends by calling it.
  SetText(id::kFileField, UsesSharedFile() ? sharedPath_ : OwnFileText());
}

}  // namespace dorn
