#include "kelto_dorn/camdata/tcode_comment_dialog.h"

#include <algorithm>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shared/handover/dat_folder.h"

namespace dorn {

using handover::ToolCommentRecord;
using platform::ControlKind;
using platform::Sjis;
namespace ctl = tcode_ctl;

namespace {

constexpr unsigned kStopIcon = 0x10;

void ShowFileProblem(const std::string& messageUtf8) {
  platform::ShowMessageBox(platform::Utf8ToCp932(messageUtf8), Sjis("Ｔコード　コメントの作成"), kStopIcon);
}

}  // namespace

std::filesystem::path ToolCommentPath() {
  const std::string name = platform::FieldText(g_drawingHeader.drawingName) + handover::kToolCommentExtension;
  return platform::ResolvePath(platform::DataRoot(), handover::DatFileRelative(g_drawingHeader, name));
}

std::vector<ToolCommentRecord> MergeToolComments(const std::vector<ToolCommentRecord>& file, const OrderItem* items,
                                                 int count) {
  // The work table: the file's records, then room for new tools up to 256.
  std::vector<ToolCommentRecord> work(file.begin(), file.begin() + std::min(file.size(), handover::kMaxToolComments));
  for (ToolCommentRecord& r : work) r.used = 0;
  for (int i = 0; i < count; ++i) {
    const std::int32_t tool = items[i].outputTool;
    // A step without a tool (a wire's) has no tool call to comment.
    if (tool == 0) continue;
    // The tool's own record wherever it lies: an empty record between
    // others ends no search, so no tool loses its comments to it.
    auto it = std::find_if(work.begin(), work.end(), [tool](const ToolCommentRecord& r) { return r.toolNumber == tool; });
    if (it == work.end()) {
      it = std::find_if(work.begin(), work.end(), [](const ToolCommentRecord& r) { return r.toolNumber == 0; });
      if (it == work.end()) {
        if (work.size() >= handover::kMaxToolComments) continue;  // the tools beyond 256 get none
        it = work.insert(work.end(), ToolCommentRecord{});
      }
      *it = ToolCommentRecord{};
      it->toolNumber = tool;
    }
    it->used = 1;
  }
  std::vector<ToolCommentRecord> used;
  for (const ToolCommentRecord& r : work) {
    if (r.used != 0) used.push_back(r);
  }
  return used;
}

CTCodeCommentDlg::CTCodeCommentDlg()
    : platform::Dialog(kToolCommentDialogId, Sjis("Ｔコード　コメントの作成"),
                       {{ControlKind::ComboBox, ctl::kTool, "", 0, 120, 0, platform::control_style::kDropList},
                        {ControlKind::StaticText, -1, Sjis("コメント１")},
                        {ControlKind::Edit, ctl::kComment1, "", 0, 480, 0, 0, ctl::kCommentLimit},
                        {ControlKind::StaticText, -1, Sjis("コメント２")},
                        {ControlKind::Edit, ctl::kComment2, "", 0, 480, 0, 0, ctl::kCommentLimit},
                        {ControlKind::PushButton, ctl::kRegister, Sjis("登 録")},
                        {ControlKind::PushButton, platform::kIdCancel, Sjis("ｷｬﾝｾﾙ")}}) {}

bool CTCodeCommentDlg::OnInit() {
  std::vector<ToolCommentRecord> file;
  const std::filesystem::path path = ToolCommentPath();
  const platform::FileResult read = handover::ReadToolComments(path, file);
  if (!read.ok() && !read.missing()) {
    // Shown with empty comments; the file stays as it is unless 登 録 replaces it.
    ShowFileProblem(read.message);
    file.clear();
  }
  records_ = MergeToolComments(file, g_orderItems.data(), OrderItemCount());
  ResetContent(ctl::kTool);
  for (const ToolCommentRecord& r : records_) {
    char text[24];
    std::snprintf(text, sizeof text, "T_%d", r.toolNumber);
    AddItem(ctl::kTool, text);
  }
  shown_ = -1;
  Show(records_.empty() ? -1 : 0);
  return true;
}

// The edits' texts go into the record shown.
void CTCodeCommentDlg::KeepShown() {
  if (shown_ < 0 || shown_ >= static_cast<int>(records_.size())) return;
  ToolCommentRecord& r = records_[static_cast<std::size_t>(shown_)];
  platform::SetFieldText(r.comment1, GetText(ctl::kComment1));
  platform::SetFieldText(r.comment2, GetText(ctl::kComment2));
}

void CTCodeCommentDlg::Show(int index) {
  shown_ = index;
  SetCurSel(ctl::kTool, index);
  const bool any = index >= 0 && index < static_cast<int>(records_.size());
  SetText(ctl::kComment1, any ? platform::FieldText(records_[static_cast<std::size_t>(index)].comment1) : "");
  SetText(ctl::kComment2, any ? platform::FieldText(records_[static_cast<std::size_t>(index)].comment2) : "");
  Enable(ctl::kComment1, any);
  Enable(ctl::kComment2, any);
}

void CTCodeCommentDlg::OnSelectionChanged(int id) {
  if (id != ctl::kTool) return;
  KeepShown();
  Show(GetCurSel(ctl::kTool));
  SetFocus(ctl::kComment1);
}

void CTCodeCommentDlg::Register() {
  KeepShown();
  const std::filesystem::path path = ToolCommentPath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const platform::FileResult written = handover::WriteToolComments(path, records_);
  if (!written.ok()) {
    ShowFileProblem(written.message);  // the dialog stays open with what was typed
    return;
  }
  EndDialog(platform::kIdOk);
}

void CTCodeCommentDlg::OnClick(int id) {
  if (id == ctl::kRegister) Register();
}

// Enter moves on; it never closes the dialog.
void CTCodeCommentDlg::OnOk() { NextControl(); }

int RunToolCommentDialog() {
  CTCodeCommentDlg dialog;
  return dialog.DoModal();
}

}  // namespace dorn
