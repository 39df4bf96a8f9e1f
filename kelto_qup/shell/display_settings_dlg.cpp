/*
 * Two settings dialogs that edit view state held elsewhere. CDisplaySettingsDlg reaches five
 * numeric fields through pointers into the panes' cgm and graphic settings, plus the axis mode and
 * the colour slider; a field is stored when it loses the focus or on OK, and Refresh then rewrites
 * every edit from the stored values. CView3DSettingsDlg shows three View3DSettings values on
 * sliders and writes them back only in OnOk, while its Defaults button writes the defaults
 * straight into the settings.
 */
#include "kelto_qup/shell/display_settings_dlg.h"

#include <algorithm>
#include <cmath>

#include "kelto_qup/shell/number_text.h"
#include "platform/application.h"
#include "platform/text.h"

namespace qup::shell {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
namespace style = platform::control_style;

constexpr int kFieldBytes = 16;
// Top of the colour slider's range, so colorOffset taken from it stays within 0..31.
constexpr int kMaxColorOffset = 31;
// Id of the axis group box and the group given to the radio buttons and to the interval and plane
// rows.
constexpr int kBoxGroup = 1100;

// Built-in values of "標準設定".
constexpr double kDefaultPanStep = 25.0, kDefaultRotationStep = 10.0, kDefaultZoomStep = 20.0;
constexpr double kDefaultInterval = 50.0, kDefaultPlane = 0.0;

// An edit paired with its label button; kFields[i] is field i + 1.
struct Field {
  int edit;
  int label;
};
// The order must match ValueOf's cases: 1 pan, 2 rotation, 3 zoom, 4 interval, 5 plane.
constexpr Field kFields[] = {
    {CDisplaySettingsDlg::kPanStepEdit, CDisplaySettingsDlg::kPanStepLabel},
    {CDisplaySettingsDlg::kRotationStepEdit, CDisplaySettingsDlg::kRotationStepLabel},
    {CDisplaySettingsDlg::kZoomStepEdit, CDisplaySettingsDlg::kZoomStepLabel},
    {CDisplaySettingsDlg::kIntervalEdit, CDisplaySettingsDlg::kIntervalLabel},
    {CDisplaySettingsDlg::kPlaneEdit, CDisplaySettingsDlg::kPlaneLabel},
};

// The field number (1 to 5) of an edit or a label, 0 for other controls.
int FieldOf(int id, bool label) {
  // For example, kZoomStepEdit with label false is found at i = 2 and gives field 3.
  for (int i = 0; i < 5; ++i) {
    if ((label ? kFields[i].label : kFields[i].edit) == id) return i + 1;
  }
  return 0;
}

// Labels are check-look push buttons; a label is checked while its field has the focus, and
// clicking it moves to the next control.
std::vector<ControlSpec> DisplayControls() {
  const auto J = [](const char* text) { return platform::Sjis(text); };
  const auto row = [&](std::vector<ControlSpec>& c, int label, int edit, const char* caption, int group = 0) {
    c.push_back({ControlKind::PushButton, label, J(caption), group, 0, 0, style::kCheckLook});
    c.push_back({ControlKind::Edit, edit, {}, group, 0, 0, 0, kFieldBytes});
  };
  std::vector<ControlSpec> c;
  row(c, CDisplaySettingsDlg::kPanStepLabel, CDisplaySettingsDlg::kPanStepEdit, "移動量");
  row(c, CDisplaySettingsDlg::kRotationStepLabel, CDisplaySettingsDlg::kRotationStepEdit, "回転量");
  row(c, CDisplaySettingsDlg::kZoomStepLabel, CDisplaySettingsDlg::kZoomStepEdit, "収縮率");
  c.push_back({ControlKind::GroupBox, kBoxGroup, J("座標軸")});
  c.push_back({ControlKind::RadioButton, CDisplaySettingsDlg::kAxisOff, "[OFF]", kBoxGroup});
  c.push_back({ControlKind::RadioButton, CDisplaySettingsDlg::kAxisXyz, J("軸[XYZ]"), kBoxGroup});
  c.push_back({ControlKind::RadioButton, CDisplaySettingsDlg::kAxisBox, J("軸[BOX]"), kBoxGroup});
  row(c, CDisplaySettingsDlg::kIntervalLabel, CDisplaySettingsDlg::kIntervalEdit, "座標軸間隔", kBoxGroup);
  row(c, CDisplaySettingsDlg::kPlaneLabel, CDisplaySettingsDlg::kPlaneEdit, "平面[Z]", kBoxGroup);
  c.push_back({ControlKind::StaticText, -1, "COLOR"});
  c.push_back({ControlKind::Slider, CDisplaySettingsDlg::kColourSlider, {}, 0, 0, 0, style::kTicks});
  c.push_back({ControlKind::PushButton, CDisplaySettingsDlg::kDefaults, J("標準設定")});
  c.push_back({ControlKind::PushButton, CDisplaySettingsDlg::kRegister, J("登  録")});
  return c;
}

}  // namespace

// panes_ is held by reference, so the panes must outlive the dialog.
CDisplaySettingsDlg::CDisplaySettingsDlg(PathPanes& panes)
    : platform::Dialog(kTemplateId, platform::Sjis("各種設定"), DisplayControls()), panes_(panes) {}

// A pointer into panes_, so reads and writes reach the live settings; callers pass only 1..5, and
// anything else gives nullptr.
double* CDisplaySettingsDlg::ValueOf(int field) {
  switch (field) {
    case 1:
      return &panes_.cgm.panStep;
    case 2:
      return &panes_.cgm.rotationStep;
    case 3:
      return &panes_.cgm.zoomStep;
    case 4:
      return &panes_.Graphic().axisInterval;
    case 5:
      return &panes_.Graphic().planeHeight;
    default:
      return nullptr;
  }
}

bool CDisplaySettingsDlg::OnInit() {
  // The slider is positioned before Refresh because Refresh copies its position back into
  // colorOffset.
  SetRange(kColourSlider, 0, kMaxColorOffset);
  SetPos(kColourSlider, panes_.colorOffset);
  fieldInFocus_ = 0;
  Refresh();
  return false;  // no field in focus
}

void CDisplaySettingsDlg::Refresh() {
  // Each edit shows its value in fixed three-decimal form.
  for (int f = 1; f <= 5; ++f) SetText(kFields[f - 1].edit, FormatFixed3(*ValueOf(f)));
  const int mode = panes_.AxisMode();
  SetCheck(kAxisOff, mode == 0);
  SetCheck(kAxisXyz, mode == 1);
  SetCheck(kAxisBox, mode == 2);
  // The interval and plane rows stay shown but are enabled only in box mode (2).
  for (int id : {kIntervalEdit, kIntervalLabel, kPlaneEdit, kPlaneLabel}) {
    Enable(id, mode == 2);
    Show(id, true);
  }
  panes_.colorOffset = GetPos(kColourSlider);
}

void CDisplaySettingsDlg::OnFocusGained(int id) {
  // Remembers the field so CommitField can store it, and checks its label.
  if (const int field = FieldOf(id, false); field != 0) {
    fieldInFocus_ = field;
    SetCheck(kFields[field - 1].label, 1);
  }
}

void CDisplaySettingsDlg::OnFocusLost(int id) {
  // A field is committed when it loses the focus, as on Enter.
  if (const int field = FieldOf(id, false); field != 0) {
    StoreField(field);
    SetCheck(kFields[field - 1].label, 0);
    // Rewriting the text shows the stored value, which is the old one when the text was rejected.
    SetText(id, FormatFixed3(*ValueOf(field)));
  }
}

void CDisplaySettingsDlg::StoreField(int field) {
  const std::string text = GetText(kFields[field - 1].edit);
  // An empty field leaves the value as it was, without a beep.
  if (text.empty()) return;
  // A text without a finite result keeps the value it would replace.
  if (const auto value = EvaluateExpression(text)) {
    *ValueOf(field) = *value;
  } else {
    platform::Beep();
  }
}

void CDisplaySettingsDlg::CommitField() {
  // Storing before Refresh lets Refresh show the new value instead of overwriting the text with
  // the old one.
  if (fieldInFocus_ != 0) StoreField(fieldInFocus_);
  Refresh();
  NextControl();
  panes_.colorOffset = GetPos(kColourSlider);
}

// OnOk stores and moves on without ending the dialog; kRegister is the button that calls
// EndDialog.
void CDisplaySettingsDlg::OnOk() { CommitField(); }

void CDisplaySettingsDlg::OnScroll(int id) {
  // A slider move reaches colorOffset at once, not only on Register.
  if (id == kColourSlider) panes_.colorOffset = GetPos(kColourSlider);
}

void CDisplaySettingsDlg::OnClick(int id) {
  if (FieldOf(id, true) != 0) {
    NextControl();
    return;
  }
  switch (id) {
    case kAxisOff:
    case kAxisXyz:
    case kAxisBox:
      // id - kAxisOff yields 0, 1 or 2, the modes Refresh checks, only when the three ids are
      // consecutive in this order.
      panes_.Graphic().axes = id - kAxisOff;
      Refresh();
      return;
    case kDefaults:
      panes_.cgm.panStep = kDefaultPanStep;
      panes_.cgm.rotationStep = kDefaultRotationStep;
      panes_.cgm.zoomStep = kDefaultZoomStep;
      panes_.Graphic().axes = 0;
      panes_.Graphic().axisInterval = kDefaultInterval;
      panes_.Graphic().planeHeight = kDefaultPlane;
      // Refresh then copies this 0 into colorOffset.
      SetPos(kColourSlider, 0);
      Refresh();
      return;
    case kRegister:
      panes_.colorOffset = GetPos(kColourSlider);
      EndDialog(platform::kIdOk);
      return;
    default:
      return;
  }
}

// ---- the 3-D settings

namespace {

std::vector<ControlSpec> View3DControls() {
  const auto J = [](const char* text) { return platform::Sjis(text); };
  return {
      {ControlKind::StaticText, -1, J("３Ｄ_視界角度")},
      {ControlKind::Slider, CView3DSettingsDlg::kAngleSlider},
      {ControlKind::StaticText, -1, J("色の明るさ")},
      {ControlKind::Slider, CView3DSettingsDlg::kBrightnessSlider},
      {ControlKind::StaticText, -1, J("照明の明るさ")},
      {ControlKind::Slider, CView3DSettingsDlg::kLightSlider},
      {ControlKind::PushButton, CView3DSettingsDlg::kDefaults, "Defalut"},
      {ControlKind::PushButton, platform::kIdOk, "OK", 0, 0, 0, style::kDefaultButton},
      {ControlKind::PushButton, platform::kIdCancel, J("ｷｬﾝｾﾙ")},
  };
}

}  // namespace

CView3DSettingsDlg::CView3DSettingsDlg(View3DSettings& settings)
    : platform::Dialog(kTemplateId, platform::Sjis("設定"), View3DControls()), settings_(settings) {}

// Position 1 gives 484 (from 484.5), position 10 gives 255, and position 20 gives 0, raised to 1.
int CView3DSettingsDlg::DivisorOfPosition(int position) {
  return std::max(1, static_cast<int>(510.0 - 25.5 * position));
}

int CView3DSettingsDlg::PositionOfDivisor(int divisor) {
  // The rounded inverse: divisor 255 gives 10, 484 gives 1, and 1 gives 20 (from 19.96).
  return static_cast<int>(std::lround((510.0 - divisor) / 25.5));
}

bool CView3DSettingsDlg::OnInit() {
  SetRange(kAngleSlider, 5, 50);
  SetRange(kBrightnessSlider, 1, 20);
  // A light position of 10..100 stands for an intensity of 0.10..1.00.
  SetRange(kLightSlider, 10, 100);
  Refresh();
  return true;
}

void CView3DSettingsDlg::Refresh() {
  SetPos(kAngleSlider, static_cast<int>(std::lround(settings_.viewAngle)));
  SetPos(kBrightnessSlider, PositionOfDivisor(settings_.brightnessDivisor));
  // An intensity of 0.35 shows as 35.
  SetPos(kLightSlider, static_cast<int>(std::lround(settings_.lightIntensity * 100.0)));
}

void CView3DSettingsDlg::OnClick(int id) {
  if (id != kDefaults) return;
  // The dialog's own values only: the camera stays where it is.
  const View3DSettings defaults;
  settings_.viewAngle = defaults.viewAngle;
  settings_.brightnessDivisor = defaults.brightnessDivisor;
  settings_.lightIntensity = defaults.lightIntensity;
  // scaleFactor is reset too, although no slider shows it.
  settings_.scaleFactor = defaults.scaleFactor;
  Refresh();
}

void CView3DSettingsDlg::OnOk() {
  // The angle comes back as a whole number, so a fractional angle is rounded by Refresh and then
  // stored as that integer.
  settings_.viewAngle = GetPos(kAngleSlider);
  settings_.brightnessDivisor = DivisorOfPosition(GetPos(kBrightnessSlider));
  settings_.lightIntensity = GetPos(kLightSlider) * 0.01;
  EndDialog(platform::kIdOk);
}

}  // namespace qup::shell
