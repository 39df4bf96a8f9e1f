/*
 * Runs three condition dialogs on the current step and its tool: tool compensation, G01 corner
 * feed deceleration and chamfer. The compensation and chamfer dialogs bind their edits through
 * fields_; each entry pairs a control id with a setter that stores a typed number and a getter
 * that formats the stored one. Handlers commit the focused field before acting, and ShowAll
 * rewrites every field. The corner dialog instead reads its two edits directly when it closes. The
 * chamfer dialog derives the contour and bottom Z stocks from its inputs on every Refresh and
 * draws them in an owner-drawn picture.
 */
#include "kelto_dorn/machining/dialogs/condition_dialogs.h"

#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;

namespace {

using namespace control_table;

// Colour set numbers passed to SetDialogColors; the corner feed and chamfer dialogs share set 2.
constexpr int kCompensationColours = 1;
constexpr int kCornerAndChamferColours = 2;
// The stepMode value of an area cut, in which G41 and G42 are refused.
constexpr int kAreaCutMode = 1;

// Every call reaches the step and tool current at that moment through the returned references.
StepCondition& S() { return CurrentStep(); }
AtcRecord& T() { return CurrentStepTool(); }

}  // namespace

// --- tool compensation ---------------------------------------------------------------------

CToolCompensationDlg::CToolCompensationDlg()
    : platform::Dialog(kToolCompensationDialogId, Sjis("  工具補正登録"),
                       {ControlSpec(ControlKind::GroupBox, 1400, Sjis("工具径補正")),
                        Toggle(compensation_ctl::kOff, "[ off ]"),
                        Toggle(compensation_ctl::kG41, "G41"),
                        Toggle(compensation_ctl::kG42, "G42"),
                        Toggle(compensation_ctl::kDMark, "D_CODE"), Edit(compensation_ctl::kD, 0, 0, 110),
                        ControlSpec(ControlKind::GroupBox, 1410, Sjis("工具長補正[G43]")),
                        Toggle(compensation_ctl::kHMark, "H_CODE"), Edit(compensation_ctl::kH, 0, 0, 110),
                        Button(compensation_ctl::kRegister, "登録"), Button(compensation_ctl::kCancel, "ｷｬﾝｾﾙ")}) {
  // A typed D number goes to both the step and the tool's dCode, truncated to a whole number and
  // then narrowed to 16 bits; the field shows the step's value.
  fields_.Add({compensation_ctl::kD,
               [](double v) {
                 S().compensationD = static_cast<std::int32_t>(v);
                 T().dCode = static_cast<std::int16_t>(static_cast<std::int32_t>(v));
               },
               [] { return IntText(S().compensationD); }});
  // The H number lives only on the tool.
  fields_.Add({compensation_ctl::kH, [](double v) { T().hCode = static_cast<std::int16_t>(static_cast<std::int32_t>(v)); },
               [] { return IntText(T().hCode); }});
}

// Colour set 1 is selected before the base class returns the colours.
platform::DialogColors CToolCompensationDlg::Colors() {
  SetDialogColors(kCompensationColours);
  return platform::Dialog::Colors();
}

bool CToolCompensationDlg::OnInit() {
  // Saved so Cancel can put the side back.
  sideOnEntry_ = S().compensationOn;
  // With a nonzero compensationCode default, the D_CODE label reads H_CODE instead.
  if (g_machiningDefaults.compensationCode != 0) SetText(compensation_ctl::kDMark, "H_CODE");
  // The step's D number wins; a step without one takes the tool's.
  if (S().compensationD != 0) {
    T().dCode = static_cast<std::int16_t>(S().compensationD);
  } else {
    S().compensationD = T().dCode;
  }
  Refresh();
  return true;
}

void CToolCompensationDlg::Refresh() {
  // compensationOn values 0, 1 and 2 check off, G41 and G42; any other value leaves all three
  // unchecked.
  const int side = S().compensationOn;
  SetCheck(compensation_ctl::kOff, side == 0);
  SetCheck(compensation_ctl::kG41, side == 1);
  SetCheck(compensation_ctl::kG42, side == 2);
  fields_.ShowAll(*this);
}

void CToolCompensationDlg::OnClick(int id) {
  // The pending field is committed before any click is handled, so a typed number survives a
  // toggle, Register or Cancel.
  fields_.Commit(*this);
  switch (id) {
    case compensation_ctl::kOff:
      S().compensationOn = 0;
      break;
    case compensation_ctl::kG41:
    case compensation_ctl::kG42:
      // An area cut runs without compensation.
      if (S().stepMode != kAreaCutMode) S().compensationOn = id == compensation_ctl::kG41 ? 1 : 2;
      break;
    case compensation_ctl::kDMark:
    case compensation_ctl::kHMark:
      // The D_CODE and H_CODE marks only move focus on to the next control.
      NextControl();
      return;
    case compensation_ctl::kRegister:
      // Register ends with 1; Cancel goes through OnCancel and ends with 2.
      EndDialog(1);
      return;
    case compensation_ctl::kCancel:
      OnCancel();
      return;
    default:
      return;
  }
  // In an area cut, a G41 or G42 click leaves compensationOn alone, and this Refresh restores the
  // checks to the stored side.
  Refresh();
}

void CToolCompensationDlg::OnFocusGained(int id) {
  // When fields_ accepts the id as one of its edits, the matching mark stays checked while the
  // edit has focus; OnFocusLost clears it.
  if (fields_.FocusGained(*this, id)) {
    SetCheck(id == compensation_ctl::kD ? compensation_ctl::kDMark : compensation_ctl::kHMark, 1);
  }
}

void CToolCompensationDlg::OnFocusLost(int id) {
  if (id == compensation_ctl::kD) SetCheck(compensation_ctl::kDMark, 0);
  if (id == compensation_ctl::kH) SetCheck(compensation_ctl::kHMark, 0);
}

void CToolCompensationDlg::OnOk() {
  // Refreshes only when Commit returns true, then moves focus on with NextControl(true).
  if (fields_.Commit(*this)) Refresh();
  NextControl(true);
}

// Cancel puts the side back; D and H numbers typed meanwhile stay.
void CToolCompensationDlg::OnCancel() {
  S().compensationOn = sideOnEntry_;
  EndDialog(2);
}

// --- corner feed ---------------------------------------------------------------------------

CCornerFeedDlg::CCornerFeedDlg()
    : platform::Dialog(kCornerFeedDialogId, Sjis("　Ｇ０１コーナー部送りＦ減速指定"),
                       {ControlSpec(ControlKind::CheckBox, corner_ctl::kOn, Sjis("Ｇ０１コーナー部減速機能")),
                        Label("減速する距離(mm)"), Edit(corner_ctl::kDistance, 0, 0, 110), Label("減速率Ｆ(％)"),
                        Edit(corner_ctl::kRate, 0, 0, 110), Button(corner_ctl::kRegister, "登 録")}) {}

platform::DialogColors CCornerFeedDlg::Colors() {
  // Colour set 2, shared with the chamfer dialog.
  SetDialogColors(kCornerAndChamferColours);
  return platform::Dialog::Colors();
}

bool CCornerFeedDlg::OnInit() {
  MachiningDefinition& d = g_curMachiningDef;
  // A distance of 0 or 100 is taken as unset and replaced by 10, and a rate of 0 or 100 by 50.
  // Each replacement is also kept as the last-used value, so a stored distance of 100 opens as 10.
  if (d.cornerDistance == 0.0 || d.cornerDistance == 100.0) d.cornerDistance = g_lastCornerDistance = 10.0;
  if (d.cornerRate == 0.0 || d.cornerRate == 100.0) d.cornerRate = g_lastCornerRate = 50.0;
  // The check reflects only the kCornerDeceleration bit.
  SetCheck(corner_ctl::kOn, (d.cornerSwitch & kCornerDeceleration) != 0 ? 1 : 0);
  // FormatNumber4 writes into the shared g_textBuffer, so each number must be set into its edit
  // before the next one is formatted.
  FormatNumber4(d.cornerDistance);
  SetText(corner_ctl::kDistance, g_textBuffer);
  FormatNumber4(d.cornerRate);
  SetText(corner_ctl::kRate, g_textBuffer);
  return true;
}

void CCornerFeedDlg::OnClick(int id) {
  // Only 登 録 reacts; the other controls are plain inputs.
  if (id == corner_ctl::kRegister) Close();
}

// Enter moves to the next field and never closes the dialog.
void CCornerFeedDlg::OnOk() { NextControl(); }
void CCornerFeedDlg::OnCancel() { Close(); }

// 登 録 and Esc both store what the fields hold.
void CCornerFeedDlg::Close() {
  MachiningDefinition& d = g_curMachiningDef;
  // Both fields are parsed as they stand and stored in the definition and as the last-used values.
  d.cornerDistance = g_lastCornerDistance = ParseNumber(GetText(corner_ctl::kDistance).c_str());
  d.cornerRate = g_lastCornerRate = ParseNumber(GetText(corner_ctl::kRate).c_str());
  // Replaces the switch as a whole: kCornerDeceleration when checked, otherwise 0, dropping any
  // other bits.
  d.cornerSwitch = GetCheck(corner_ctl::kOn) != 0 ? kCornerDeceleration : 0;
  EndDialog(2);
}

// --- chamfer -------------------------------------------------------------------------------

ChamferStocks ComputeChamferStocks(double position, double size, double tipDiameter, int ballTip) {
  ChamferStocks r{};
  // Projects the tool position by cos 45°, so position 2 gives contourStock 1.414. The bottom
  // stock then starts at -(1.414 + size), which is -2.414 for size 1.
  r.contourStock = position * std::cos(M_PI / 4.0);
  r.bottomZStock = -(r.contourStock + size);
  // A ball tip of diameter 2 adds √2·1 − 1 = 0.414, giving -2.0; a flat tip of diameter 2 adds its
  // radius 1, giving -1.414.
  if (ballTip != 0) {
    r.bottomZStock += std::sqrt(2.0) * tipDiameter / 2.0 - tipDiameter / 2.0;
  } else {
    r.bottomZStock += tipDiameter / 2.0;
  }
  return r;
}

// Size, position and tip diameter are bound to the step. The tip Z and offset edits are read-only
// because Refresh derives them.
CChamferDlg::CChamferDlg()
    : platform::Dialog(kChamferDialogId, Sjis("  面取り加工"),
                       {Label("面取りＣ="), Edit(chamfer_ctl::kSize, 0, 0, 110), Label("工具位置"), Edit(chamfer_ctl::kPosition, 0, 0, 110),
                        Label("工具先端径φ"), Edit(chamfer_ctl::kTipDiameter, 0, 0, 110), Label("工具先端Ｚ値"),
                        Edit(chamfer_ctl::kTipZ, 0, platform::control_style::kReadOnly, 110), Label("輪郭OFFSET量"),
                        Edit(chamfer_ctl::kOffset, 0, platform::control_style::kReadOnly, 110),
                        ControlSpec(ControlKind::RadioButton, chamfer_ctl::kFlat, Sjis("フラット")),
                        ControlSpec(ControlKind::RadioButton, chamfer_ctl::kBall, Sjis("ボール")),
                        ControlSpec(ControlKind::OwnerDrawButton, chamfer_ctl::kPicture, "", 0, 210, 166)}) {
  fields_.Add({chamfer_ctl::kSize, [](double v) { S().chamferSize = v; }, [] { return NumberText(S().chamferSize); }});
  fields_.Add({chamfer_ctl::kPosition, [](double v) { S().chamferToolPosition = v; },
               [] { return NumberText(S().chamferToolPosition); }});
  fields_.Add({chamfer_ctl::kTipDiameter, [](double v) { S().chamferTipDiameter = v; },
               [] { return NumberText(S().chamferTipDiameter); }});
}

platform::DialogColors CChamferDlg::Colors() {
  SetDialogColors(kCornerAndChamferColours);
  return platform::Dialog::Colors();
}

bool CChamferDlg::OnInit() {
  Refresh();
  return true;
}

void CChamferDlg::Refresh() {
  StepCondition& s = S();
  // Recomputes the stocks on each Refresh and stores them into the step, so they always follow the
  // current inputs and tip shape.
  const ChamferStocks st =
      ComputeChamferStocks(s.chamferToolPosition, s.chamferSize, s.chamferTipDiameter, s.chamferTipShape);
  s.contourStock = st.contourStock;
  s.bottomZStock = st.bottomZStock;
  fields_.ShowAll(*this);
  // Tip Z is endDepth + bottomZStock, so -5 and -2.414 show -7.414.
  SetText(chamfer_ctl::kTipZ, NumberText(s.endDepth + s.bottomZStock));
  SetText(chamfer_ctl::kOffset, NumberText(s.contourStock));
  SetCheck(chamfer_ctl::kFlat, s.chamferTipShape == 0);
  SetCheck(chamfer_ctl::kBall, s.chamferTipShape != 0);
  // Redraws after the stocks are stored, since the picture reads them.
  RedrawItem(chamfer_ctl::kPicture);
}

void CChamferDlg::OnClick(int id) {
  // Only the flat and ball buttons act; the field in hand is committed before the shape changes.
  if (id != chamfer_ctl::kFlat && id != chamfer_ctl::kBall) return;
  fields_.Commit(*this);
  S().chamferTipShape = id == chamfer_ctl::kBall ? 1 : 0;
  Refresh();
}

void CChamferDlg::OnFocusGained(int id) {
  // Recomputes the stocks through Refresh whenever fields_.FocusGained returns true.
  if (fields_.FocusGained(*this, id)) Refresh();
}

void CChamferDlg::OnOk() {
  // Enter commits, refreshes when Commit returns true, then moves on.
  if (fields_.Commit(*this)) Refresh();
  NextControl();
}

// Esc keeps what was typed: the field in hand is committed first.
void CChamferDlg::OnCancel() {
  fields_.Commit(*this);
  Refresh();
  EndDialog(2);
}

// The schematic at 3 pixels per millimetre: the stock, the part's corner and
// the tool placed by the derived stocks.
void CChamferDlg::OnDrawItem(int id, platform::DeviceContext& dc, const platform::OwnerDrawItem&) {
  if (id != chamfer_ctl::kPicture) return;
  const StepCondition& s = S();
  const AtcRecord& tool = T();
  constexpr double kScale = 3.0;
  // A dark background, then the part as a block whose top right corner at (100, 84) is the
  // chamfered corner.
  dc.FillRect({18, 18, 192, 148}, platform::Brush{0x202020});
  dc.FillRect({18, 84, 100, 148}, platform::Brush{0x809875});
  // The tip is placed from that corner at 3 px per mm, with screen y growing downwards. A
  // contourStock of 1.414 and a bottomZStock of -2.414 give tx 104 and ty 91.
  const int tx = static_cast<int>(100 + kScale * s.contourStock);
  const int ty = static_cast<int>(84 - kScale * s.bottomZStock);
  // Half the drawn shank width is 1.5 × diameter × 3 / 2, so a diameter of 10 gives 22 px.
  const int half = static_cast<int>(1.5 * tool.diameter * kScale / 2.0);
  dc.SelectPen(platform::Pen{platform::Rgb(255, 255, 0), 1});
  dc.SelectBrush(platform::Brush{0, platform::BrushStyle::Null});
  const int tip = static_cast<int>(s.chamferTipDiameter * kScale / 2.0);
  // The arc is drawn only for a ball tip of at least 0.001. A flat tip, or a ball that small, is
  // drawn as a straight line of the tip width at ty.
  if (s.chamferTipShape != 0 && s.chamferTipDiameter >= 0.001) {
    // A ball tip: the lower half circle of the tip diameter, from unit vectors.
    std::vector<platform::Point> arc;
    for (int a = 180; a <= 360; a += 10) {
      const Vec2 u = UnitVectorFromAngle(a);
      // The arc's centre sits one tip radius above ty; it is traced by 19 points from 180 to 360
      // degrees in steps of 10.
      arc.push_back({tx + static_cast<int>(u.x * tip), ty - tip - static_cast<int>(u.y * tip)});
    }
    dc.Polyline(arc);
  } else {
    dc.MoveTo({tx - tip, ty});
    dc.LineTo({tx + tip, ty});
  }
  // The 45-degree flanks up to the shank.
  dc.MoveTo({tx - tip, ty});
  // Each flank rises as far as it moves out, half − tip px each way, then the shank side runs
  // straight up to the picture's top edge at y 18.
  dc.LineTo({tx - half, ty - (half - tip)});
  dc.LineTo({tx - half, 18});
  dc.MoveTo({tx + tip, ty});
  dc.LineTo({tx + half, ty - (half - tip)});
  dc.LineTo({tx + half, 18});
}

}  // namespace dorn
