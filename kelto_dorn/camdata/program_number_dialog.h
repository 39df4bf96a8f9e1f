#pragma once
// The program number and comment (231): the O number and the comment line
// that the next NC program begins with, and the form in which the CAM data
// builder writes them (0 "Oxxxx(ｺﾒﾝﾄ)", 1 "(ｺﾒﾝﾄ) ; Oxxxx", 2 "Oxxxx ;
// (ｺﾒﾝﾄ)"). They live in g_drawingHeader and are saved with the drawing.
//
// One field is pending at a time: it is committed when the other field
// takes the focus, on Enter, and before any button takes effect, "登  録"
// included. "ｷｬﾝｾﾙ" restores the number and the comment the dialog opened
// with; the form keeps what was chosen.
#include <cstdint>
#include <string>

#include "platform/dialog.h"

namespace dorn {

inline constexpr int kProgramNumberDialogId = 231;

namespace program_number_ctl {
inline constexpr int kNumberCaption = 1000;  // "Ｏ番号", pressed while its field is pending
inline constexpr int kNumber = 1001;
inline constexpr int kCommentCaption = 1002;  // "コメント"
inline constexpr int kComment = 1003;
inline constexpr int kForm[3] = {1004, 1005, 1006};
inline constexpr int kReset = 1007;
inline constexpr int kSplitYes = 1008;  // 加工分割: moved to the post; they do nothing
inline constexpr int kSplitNo = 1009;
inline constexpr int kRegister = 1010;
inline constexpr int kCommentLimit = 72;
}  // namespace program_number_ctl

class CProgramNumberDlg : public platform::Dialog {
 public:
  CProgramNumberDlg();

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnOk() override;
  void OnCancel() override;

 private:
  void Refresh();
  void Commit();

  int pending_ = 0;  // the pending field's id, 0 none
  std::int32_t savedNumber_ = 0;
  std::string savedComment_;
};

// 32965: runs the dialog; 1 registered, 2 cancelled.
int RunProgramNumberDialog();

}  // namespace dorn
