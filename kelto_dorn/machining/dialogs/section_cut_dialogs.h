#pragma once
// Section cutting on the current step (g_curStepIndex) of the working
// definition, in two layouts of one controller: the 3-axis surface's
// CRepeatSectionCutDlg (224: range unit, two ZONE figures picked in the
// view) and the taper's CTaperSectionCutDlg (366: the range is a percentage
// 0-100). 登 録 ends with 1, Cancel with 2 and the step as it was on entry;
// a ZONE figure ends 224 with 125 or 135 for its pick.
#include <optional>

#include "kelto_dorn/machining/dialogs/numeric_fields.h"
#include "kelto_dorn/machining/section_cut_rules.h"
#include "platform/dialog.h"

namespace dorn {

inline constexpr int kRepeatSectionCutDialogId = 224;
inline constexpr int kTaperSectionCutDialogId = 366;
// The ZONE figure picks of dialog 224.
inline constexpr int kPickZone1 = 125;
inline constexpr int kPickZone2 = 135;

namespace section_ctl {
inline constexpr int kStore = 1001;
inline constexpr int kStart = 1008;
inline constexpr int kPitch = 1029;
inline constexpr int kEnd = 1030;
inline constexpr int kReset = 1131;
inline constexpr int kOneWay = 1056;
inline constexpr int kBothWays = 1057;
inline constexpr int kCancel = 2;
// Dialog 224.
inline constexpr int kContourPitch224 = 1068;
inline constexpr int kPitchFeed224 = 1067;
inline constexpr int kUnitZ = 1047;
inline constexpr int kUnitXY = 1048;
inline constexpr int kUnitUni = 1049;
inline constexpr int kZone1 = 1031;
inline constexpr int kZone2 = 1065;
inline constexpr int kFlip1 = 1445;
inline constexpr int kFlip2 = 1446;
// Dialog 366.
inline constexpr int kContourPitch366 = 1031;
inline constexpr int kPitchFeed366 = 1065;
}  // namespace section_ctl

class CSectionCutDlg : public platform::Dialog {
 protected:
  explicit CSectionCutDlg(SectionCutDialog which);

  bool OnInit() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  // Enter commits the field under edit and moves on.
  void OnOk() override;
  void OnCancel() override;

 private:
  bool Taper() const { return which_ == SectionCutDialog::Taper; }
  void Refresh();
  void Commit(bool fromEnter);

  SectionCutDialog which_;
  NumericFieldSet fields_;
  std::optional<StepCondition> kept_;
};

class CRepeatSectionCutDlg : public CSectionCutDlg {
 public:
  CRepeatSectionCutDlg() : CSectionCutDlg(SectionCutDialog::Surface3Axis) {}
};

class CTaperSectionCutDlg : public CSectionCutDlg {
 public:
  CTaperSectionCutDlg() : CSectionCutDlg(SectionCutDialog::Taper) {}
};

}  // namespace dorn
