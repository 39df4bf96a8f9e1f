#pragma once
// The T-code comment dialog (348, "Ｔコード　コメントの作成"): two comment
// lines for each tool of the machining order, kept per drawing in the
// ".tcm" file of its DAT folder, which Kelto_qup reads at start-up and
// writes beside each tool call.
//
// On opening, the file's records and the order's tools are merged: each
// item's output tool finds its record, or takes the first empty one; the
// tools found this way are listed in the order of the file ("T_%d"). An
// item of tool 0 (a wire) takes no record. "登 録" writes the listed
// records whole; a tool that left the order is dropped from the file.
#include <filesystem>
#include <string>
#include <vector>

#include "kelto_dorn/camdata/order_items.h"
#include "platform/dialog.h"
#include "shared/handover/tool_comment_file.h"

namespace dorn {

inline constexpr int kToolCommentDialogId = 348;

namespace tcode_ctl {
inline constexpr int kTool = 1000;      // the "T_%d" combo
inline constexpr int kComment1 = 1001;  // the two comment lines
inline constexpr int kComment2 = 1002;
inline constexpr int kRegister = 1178;  // "登 録"
inline constexpr int kCommentLimit = 80;
}  // namespace tcode_ctl

// The drawing's ".tcm" file (g_drawingHeader's drawing).
std::filesystem::path ToolCommentPath();

// The records of the tools that items [0, count) use, in the order of the
// file's records `file`, new tools in the order of the items after them; at
// most 256.
std::vector<handover::ToolCommentRecord> MergeToolComments(const std::vector<handover::ToolCommentRecord>& file,
                                                           const OrderItem* items, int count);

class CTCodeCommentDlg : public platform::Dialog {
 public:
  CTCodeCommentDlg();

  const std::vector<handover::ToolCommentRecord>& Records() const { return records_; }

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
  void OnSelectionChanged(int id) override;
  void OnOk() override;

 private:
  void KeepShown();
  void Show(int index);
  void Register();

  std::vector<handover::ToolCommentRecord> records_;
  int shown_ = -1;
};

// Runs the dialog modally (the machining order's コメント).
int RunToolCommentDialog();

}  // namespace dorn
