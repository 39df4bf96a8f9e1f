#pragma once
// Three small dialogs of the surface machining kinds: the fillet's traverse
// options (229) and the model's traverse style (228), which edit the
// current step of the working definition and give back what they saved
// when cancelled, and the model window (254), which edits the window of the
// 3-D machining model in the model-step settings and never the definition.
//
// Each edit field commits when another gains the focus, on Enter, and on
// "登  録" (the typed value is kept); the check box beside a field is
// checked while that field has the focus.
#include <cstdint>

#include "kelto_dorn/machining/dialogs/numeric_fields.h"
#include "kelto_dorn/machining/step_condition.h"
#include "platform/dialog.h"

namespace dorn {

inline constexpr int kSurfacePathOptionDialogId = 229;
inline constexpr int kModelStyleDialogId = 228;
inline constexpr int kModelBoxDialogId = 254;

namespace path_option_ctl {
inline constexpr int kStepMark = 1151;
inline constexpr int kStep = 1008;
inline constexpr int kDivisionMark = 1152;
inline constexpr int kDivision = 1029;
inline constexpr int kAround = 1262;
inline constexpr int kOneWay = 1261;
inline constexpr int kBackAndForth = 1057;
inline constexpr int kReversed = 1259;
inline constexpr int kRegister = 1178;
inline constexpr int kCancel = 2;
}  // namespace path_option_ctl

namespace model_style_ctl {
inline constexpr int kBasePitchMark = 1054;
inline constexpr int kBasePitch = 1008;
inline constexpr int kSectionPitchMark = 1055;
inline constexpr int kSectionPitch = 1029;
inline constexpr int kPickFeedMark = 1053;
inline constexpr int kPickFeed = 1066;
inline constexpr int kStartMark = 1050;
inline constexpr int kStart = 1030;
inline constexpr int kEndMark = 1047;
inline constexpr int kEnd = 1031;
inline constexpr int kOneWay = 1056;
inline constexpr int kBackAndForth = 1057;
inline constexpr int kAround = 1059;
inline constexpr int kReversed = 1259;
inline constexpr int kRegister = 1178;
inline constexpr int kCancel = 2;
}  // namespace model_style_ctl

namespace model_box_ctl {
inline constexpr int kBox = 1377;
inline constexpr int kArc = 1378;
inline constexpr int kX1 = 1008;
inline constexpr int kY1 = 1029;
inline constexpr int kX2 = 1030;
inline constexpr int kY2 = 1031;
inline constexpr int kRadius = 1087;
inline constexpr int kCentreX = 1092;
inline constexpr int kCentreY = 1093;
}  // namespace model_box_ctl

// The fillet's traverse: base traverse (step mode 7) divides the R by a
// percentage along the base figure, R traverse (8) by an angle step.
class CSurfacePathOptionDlg : public platform::Dialog {
 public:
  CSurfacePathOptionDlg();

 protected:
  bool OnInit() override;
  void OnShow() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnFocusLost(int id) override;
  void OnOk() override;
  void OnCancel() override;
  platform::DialogColors Colors() override;

 private:
  bool RTraverse() const;
  void Refresh();
  NumericFieldSet fields_;
  StepCondition saved_{};
};

// The model's traverse: base (step mode 4) or section (5) traverse, the
// pitches, the pick feed and the section range in percent.
class CModelStyleDlg : public platform::Dialog {
 public:
  CModelStyleDlg();

 protected:
  bool OnInit() override;
  void OnShow() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnFocusLost(int id) override;
  void OnOk() override;
  void OnCancel() override;
  platform::DialogColors Colors() override;

 private:
  bool SectionTraverse() const;
  void Refresh();
  NumericFieldSet fields_;
  StepCondition saved_{};
};

// The window of the 3-D machining model: a box (X1, Y1, X2, Y2) or an arc
// (R about its centre); a model without a window opens as a box. Escape
// commits the typed field and ends with 2, keeping what was committed.
class CModelBoxDlg : public platform::Dialog {
 public:
  CModelBoxDlg();

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnOk() override;
  void OnCancel() override;
  platform::DialogColors Colors() override;

 private:
  bool BoxField(int id) const;
  void Refresh();
  NumericFieldSet fields_;
};

// Runs the model window dialog; returns its end code.
int RunModelBoxDialog();

}  // namespace dorn
