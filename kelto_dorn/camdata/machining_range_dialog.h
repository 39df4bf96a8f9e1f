#pragma once
// The machining range dialog (271, "  加工範囲登録") of an A-axis screw
// step: on the current step (g_curStepIndex) of the working definition, the
// range START/PICK/END in percent, TOP and BOTTOM, the F code and the tool
// move height; STEP is one value of the whole definition. The axis mode
// (リード位置 4, 回転位置 0) names the captions [mX] or [qA]; the direction
// is 一定方向 or 往復方向. Every display marks the step's range in use with
// a count of 10. 登 録 commits the field under edit and ends with 1; Cancel
// ends with 2, keeping what was committed.
#include "platform/dialog.h"

namespace dorn {

inline constexpr int kMachiningRangeDialogId = 271;

namespace range_ctl {
inline constexpr int kStore = 1001;
inline constexpr int kCancel = 2;
inline constexpr int kStart = 1008, kPick = 1029, kEnd = 1030, kTop = 1031, kStep = 1065, kBottom = 1066,
                     kFeed = 1067, kMoveHeight = 1068;
// The caption buttons of the edits, shown pressed while their edit is under edit.
inline constexpr int kStartCaption = 1108, kPickCaption = 1129, kEndCaption = 1130, kTopCaption = 1131,
                     kStepCaption = 1165, kBottomCaption = 1166, kFeedCaption = 1167, kMoveHeightCaption = 1168;
inline constexpr int kLead = 1405, kRotation = 1406, kOneWay = 1407, kBothWays = 1408;
}  // namespace range_ctl

// The axis mode of a lead position (the other, 0, is a rotation position).
inline constexpr int kRangeLeadMode = 4;

class CMachiningRangeDlg : public platform::Dialog {
 public:
  CMachiningRangeDlg();

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  // Enter commits and moves the focus on.
  void OnOk() override;

 private:
  void Display();
  void Commit(bool fromEnter);

  int pending_ = 0;  // the edit under edit, 0 none
};

// Runs the dialog on the current step; its end code.
int RunMachiningRangeDialog();

}  // namespace dorn
