/*
 * Three modal dialogs edit the approach, escape and helical-approach settings of the current step,
 * reached through S(), which returns CurrentStep(). Each dialog registers its edit boxes with
 * fields_, pairing a control id with a setter and a text getter on the step. Clicks and Enter
 * first commit typed text through fields_, then change the step directly, and the approach and
 * escape dialogs call Refresh to redraw their toggles from the step. The approach dialog can copy
 * its settings into the escape ones and opens the helical dialog when helical is chosen.
 * StampEscape sets or clears the escape stamp on both repeat blocks.
 */
#include "kelto_dorn/machining/dialogs/approach_dialogs.h"

#include "kelto_dorn/dialogs/choice_dialogs.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/dialogs/prompt_state.h"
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

constexpr int kApproachColours = 3;
constexpr int kHelicalColours = 5;
constexpr int kPointModeCentre = 29205;
// approachKind and escapeKind share these codes; 41 is the arc taken with the IP点 option.
constexpr int kWayOff = 0, kWayNormal = 2, kWayTangent = 3, kWayArc = 4, kWayArcIp = 41, kWayCentre = 5,
              kWayVector = 6, kWayHelical = 7;

StepCondition& S() { return CurrentStep(); }

}  // namespace

void StampEscape(bool on) {
  // The stamp is the definition number plus 2 when on and 0 when off, so definition 10000 stamps
  // 10002. It goes into both repeat blocks so they always agree.
  const std::int32_t stamp = on ? g_curMachiningDef.number + 2 : 0;
  S().repeat[0].escapeStamp = stamp;
  S().repeat[1].escapeStamp = stamp;
}

bool AskConditionPoint(const char* xLabelUtf8, const char* yLabelUtf8, double& x, double& y, int mode,
                       const char* titleUtf8) {
  CPointInputDlg dialog;
  // A null title keeps the dialog's own title.
  if (titleUtf8 != nullptr) dialog.SetTitle(Sjis(titleUtf8));
  dialog.xLabel = Sjis(xLabelUtf8);
  dialog.yLabel = Sjis(yLabelUtf8);
  dialog.xText = NumberText(x);
  dialog.yText = NumberText(y);
  (void)mode;  // 29205 keeps the dialog's extra control; the centre kind asks with it
  // On anything but OK, x and y stay as passed in. On OK they are taken from PointInputValue, not
  // from the dialog's text fields.
  if (RunModalDialog(dialog) != platform::kIdOk) return false;
  x = PointInputValue.x;
  y = PointInputValue.y;
  return true;
}

// --- approach ------------------------------------------------------------------------

CApproachDlg::CApproachDlg()
    : platform::Dialog(kApproachDialogId, Sjis("  アプローチ登録"),
                       {ControlSpec(ControlKind::GroupBox, 1100, Sjis("アプローチ･タイプ")),
                        Toggle(approach_ctl::kOff, "[off]"), Toggle(approach_ctl::kArc, "円弧"),
                        Toggle(approach_ctl::kTangent, "接線"), Toggle(approach_ctl::kNormal, "法線"),
                        Toggle(approach_ctl::kCentre, "中心"), Toggle(approach_ctl::kVector, "VECT"),
                        ControlSpec(ControlKind::StaticText, -1, Sjis("オプション：：ヘリカルアプローチ")),
                        Toggle(approach_ctl::kHelical, "ヘリカル"),
                        ControlSpec(ControlKind::RadioButton, approach_ctl::kStandard, Sjis("標準"), 1100),
                        ControlSpec(ControlKind::RadioButton, approach_ctl::kIpPoint, Sjis("IP点"), 1100),
                        Toggle(approach_ctl::kAmountMark, "アプローチ量"), Edit(approach_ctl::kAmount, 0, 0, 110),
                        Toggle(approach_ctl::kFeedMark, "F_CODE"), Edit(approach_ctl::kFeed, 0, 0, 110),
                        ControlSpec(ControlKind::GroupBox, 1118, Sjis("エスケープ")),
                        Toggle(approach_ctl::kEscapeOn, "ＯＮ"), Toggle(approach_ctl::kEscapeOff, "ＯＦＦ"),
                        Button(approach_ctl::kRegister, "登録"), Button(approach_ctl::kCancel, "ｷｬﾝｾﾙ")}) {
  // Committed text lands straight in the current step's value264 or feedCode through these
  // setters.
  fields_.Add({approach_ctl::kAmount, [](double v) { S().value264 = v; }, [] { return NumberText(S().value264); }});
  fields_.Add({approach_ctl::kFeed, [](double v) { S().feedCode = v; }, [] { return NumberText(S().feedCode); }});
}

platform::DialogColors CApproachDlg::Colors() {
  // The shared colour choice is set before the base class returns the colours.
  SetDialogColors(kApproachColours);
  return platform::Dialog::Colors();
}

bool CApproachDlg::OnInit() {
  // fields_ is reset with Forget before Refresh draws the controls from the step.
  fields_.Forget();
  Refresh();
  return true;
}

void CApproachDlg::OnShow() { SetTitle(Sjis("      アプローチ登録 .....  ")); }

// Picking 標準 or IP点 sets the arc kind and mirrors the choice in the two radio buttons. Through
// CopyToEscape, it also copies the approach into the escape when the approach is on.
void CApproachDlg::ApplyStandard(bool ipPoint) {
  S().approachKind = ipPoint ? kWayArcIp : kWayArc;
  SetCheck(approach_ctl::kStandard, ipPoint ? 0 : 1);
  SetCheck(approach_ctl::kIpPoint, ipPoint ? 1 : 0);
  CopyToEscape();
}

void CApproachDlg::CopyToEscape() {
  StepCondition& s = S();
  // Nothing is copied while the approach is off or helical; choosing helical also clears the
  // escape.
  if (s.approachOn == 0 || s.approachKind == kWayHelical) return;
  s.escapeOn = 1;
  s.escapeKind = s.approachKind;
  s.secondFeedCode = s.feedCode;
  // The escape takes the approach's feed, amount value264 and point value272/value280 into its own
  // second feed code and value304, value312 and value320.
  s.value304 = s.value264;
  s.value312 = s.value272;
  s.value320 = s.value280;
  StampEscape(true);
  SetCheck(approach_ctl::kEscapeOn, 1);
  SetCheck(approach_ctl::kEscapeOff, 0);
}

void CApproachDlg::Refresh() {
  StepCondition& s = S();
  // Every toggle is unchecked first, so only the one matching the step ends up checked.
  for (int id : {approach_ctl::kOff, approach_ctl::kArc, approach_ctl::kTangent, approach_ctl::kNormal,
                 approach_ctl::kCentre, approach_ctl::kVector, approach_ctl::kHelical, approach_ctl::kEscapeOn,
                 approach_ctl::kEscapeOff}) {
    SetCheck(id, 0);
  }
  // The 標準 and IP点 radio buttons appear only for an arc approach; IP点 is shown but never enabled
  // here.
  const bool arc = s.approachOn != 0 && (s.approachKind == kWayArc || s.approachKind == kWayArcIp);
  Show(approach_ctl::kStandard, arc);
  Enable(approach_ctl::kStandard, arc);
  Show(approach_ctl::kIpPoint, arc);
  Enable(approach_ctl::kIpPoint, false);  // disabled in the resource
  if (s.approachOn != 0) {
    switch (s.approachKind) {
      case kWayArc:
        SetCheck(approach_ctl::kArc, 1);
        // Because Refresh calls ApplyStandard for both arc kinds, redrawing an arc approach also
        // re-copies it into the escape and turns the escape on.
        ApplyStandard(false);
        break;
      case kWayArcIp:
        SetCheck(approach_ctl::kArc, 1);
        ApplyStandard(true);
        break;
      case kWayNormal:
        SetCheck(approach_ctl::kNormal, 1);
        break;
      case kWayTangent:
        SetCheck(approach_ctl::kTangent, 1);
        break;
      case kWayCentre:
        SetCheck(approach_ctl::kCentre, 1);
        break;
      case kWayVector:
        SetCheck(approach_ctl::kVector, 1);
        break;
      case kWayHelical:
        SetCheck(approach_ctl::kHelical, 1);
        break;
      default:
        break;
    }
  } else {
    SetCheck(approach_ctl::kOff, 1);
  }
  // For the centre kind the amount box is blanked and disabled; the centre uses the point in
  // value272 and value280.
  const bool centre = s.approachKind == kWayCentre;
  SetText(approach_ctl::kAmount, centre ? "" : NumberText(s.value264));
  Enable(approach_ctl::kAmount, !centre);
  SetText(approach_ctl::kFeed, NumberText(s.feedCode));
  // Exactly one of the two escape toggles is checked, chosen by escapeOn.
  SetCheck(s.escapeOn != 0 ? approach_ctl::kEscapeOn : approach_ctl::kEscapeOff, 1);
}

void CApproachDlg::OnClick(int id) {
  StepCondition& s = S();
  // Typed text is committed before the click is handled, so a value still in an edit box is kept
  // when the step changes.
  fields_.Commit(*this);
  switch (id) {
    case approach_ctl::kOff:
      // Off zeroes approachOn and approachKind, turns the escape off and clears both escape
      // stamps.
      s.approachOn = s.approachKind = kWayOff;
      s.escapeOn = 0;
      StampEscape(false);
      break;
    case approach_ctl::kArc:
      s.approachOn = 1, s.approachKind = kWayArc;
      break;
    case approach_ctl::kNormal:
      s.approachOn = 1, s.approachKind = kWayNormal;
      break;
    case approach_ctl::kTangent:
      s.approachOn = 1, s.approachKind = kWayTangent;
      break;
    case approach_ctl::kCentre:
    case approach_ctl::kVector: {
      const bool centre = id == approach_ctl::kCentre;
      // The point dialog starts from the step's current point; its labels differ for centre and
      // vector.
      double x = s.value272, y = s.value280;
      // A cancelled point input changes nothing.
      if (!AskConditionPoint(centre ? "アプローチ pX = " : "Z軸の傾き qA = ",
                             centre ? "アプローチ pY = " : "平面回転角度 = ", x, y, centre ? kPointModeCentre : 0)) {
        break;
      }
      s.value272 = x, s.value280 = y;
      s.approachOn = 1, s.approachKind = centre ? kWayCentre : kWayVector;
      break;
    }
    case approach_ctl::kHelical: {
      // Helical zeroes escapeOn and escapeKind before the helical dialog runs. That dialog's
      // result is ignored, so the step keeps the helical kind either way.
      s.approachOn = 1, s.approachKind = kWayHelical;
      s.escapeOn = s.escapeKind = 0;
      CHelicalApproachDlg helical;
      RunModalDialog(helical);
      break;
    }
    case approach_ctl::kStandard:
      ApplyStandard(false);
      break;
    case approach_ctl::kIpPoint:
      ApplyStandard(true);
      break;
    case approach_ctl::kEscapeOn:
      CopyToEscape();
      break;
    case approach_ctl::kEscapeOff:
      s.escapeOn = 0;
      StampEscape(false);
      break;
    case approach_ctl::kAmountMark:
    case approach_ctl::kFeedMark:
      // The label toggles only move focus on and skip the redraw.
      NextControl();
      return;
    case approach_ctl::kRegister:
      // 登録 ends with 1 and cancel with 2. The step has already been changed click by click, so
      // cancelling does not undo those changes.
      EndDialog(1);
      return;
    case approach_ctl::kCancel:
      EndDialog(2);
      return;
    default:
      return;
  }
  Refresh();
}

void CApproachDlg::OnFocusGained(int id) {
  // Focus skips the amount box while the centre kind is chosen.
  if (id == approach_ctl::kAmount && S().approachKind == kWayCentre) {
    NextControl();
    return;
  }
  // The label toggle beside a box is checked while the box has focus, and OnFocusLost unchecks it.
  if (fields_.FocusGained(*this, id)) {
    SetCheck(id == approach_ctl::kAmount ? approach_ctl::kAmountMark : approach_ctl::kFeedMark, 1);
  }
}

void CApproachDlg::OnFocusLost(int id) {
  if (id == approach_ctl::kAmount) SetCheck(approach_ctl::kAmountMark, 0);
  if (id == approach_ctl::kFeed) SetCheck(approach_ctl::kFeedMark, 0);
}

// Enter: amount -> feed, feed -> the control before it.
void CApproachDlg::OnOk() {
  // Focus is read before committing, so the jump depends on the box in which Enter was pressed.
  const int focused = fields_.Focused();
  if (fields_.Commit(*this)) Refresh();
  if (focused == approach_ctl::kAmount) {
    SetFocus(approach_ctl::kFeed);
  } else {
    NextControl(true);
  }
}

// Esc ends the same way as cancel, with 2.
void CApproachDlg::OnCancel() { EndDialog(2); }

// --- escape --------------------------------------------------------------------------

CEscapeDlg::CEscapeDlg()
    : platform::Dialog(kEscapeDialogId, Sjis("  エスケープ登録"),
                       {ControlSpec(ControlKind::GroupBox, 1200, Sjis("エスケープ･タイプ")),
                        Toggle(escape_ctl::kNone, "無効"), Toggle(escape_ctl::kArc, "円弧"),
                        Toggle(escape_ctl::kNormal, "法線"), Toggle(escape_ctl::kTangent, "接線"),
                        Toggle(escape_ctl::kCentre, "中心"), Toggle(escape_ctl::kVector, "VECT"),
                        Toggle(escape_ctl::kAmountMark, "エスケープ量"), Edit(escape_ctl::kAmount, 0, 0, 110),
                        Toggle(escape_ctl::kFeedMark, "F_CODE"), Edit(escape_ctl::kFeed, 0, 0, 110),
                        Button(escape_ctl::kRegister, "登録"), Button(escape_ctl::kCancel, "ｷｬﾝｾﾙ")}) {
  // The escape's amount and feed live in value304 and secondFeedCode, the same fields CopyToEscape
  // writes.
  fields_.Add({escape_ctl::kAmount, [](double v) { S().value304 = v; }, [] { return NumberText(S().value304); }});
  fields_.Add(
      {escape_ctl::kFeed, [](double v) { S().secondFeedCode = v; }, [] { return NumberText(S().secondFeedCode); }});
}

platform::DialogColors CEscapeDlg::Colors() {
  SetDialogColors(kApproachColours);
  return platform::Dialog::Colors();
}

bool CEscapeDlg::OnInit() {
  fields_.Forget();
  Refresh();
  return true;
}

void CEscapeDlg::Refresh() {
  const StepCondition& s = S();
  // Unlike the approach dialog, this one also unchecks the two label toggles.
  for (int id : {escape_ctl::kNone, escape_ctl::kArc, escape_ctl::kNormal, escape_ctl::kTangent, escape_ctl::kCentre,
                 escape_ctl::kVector, escape_ctl::kAmountMark, escape_ctl::kFeedMark}) {
    SetCheck(id, 0);
  }
  if (s.escapeOn == 0) {
    SetCheck(escape_ctl::kNone, 1);
  } else {
    switch (s.escapeKind) {
      case kWayNormal:
        SetCheck(escape_ctl::kNormal, 1);
        break;
      case kWayTangent:
        SetCheck(escape_ctl::kTangent, 1);
        break;
      case kWayArc:
        SetCheck(escape_ctl::kArc, 1);
        break;
      case kWayCentre:
        SetCheck(escape_ctl::kCentre, 1);
        break;
      case kWayVector:
        SetCheck(escape_ctl::kVector, 1);
        break;
      default:
        break;  // 7 and 41 have no button here
    }
  }
  // For the centre kind the amount box is blanked and disabled, as in the approach dialog.
  const bool centre = s.escapeKind == kWayCentre;
  SetText(escape_ctl::kAmount, centre ? "" : NumberText(s.value304));
  Enable(escape_ctl::kAmount, !centre);
  SetText(escape_ctl::kFeed, NumberText(s.secondFeedCode));
}

void CEscapeDlg::OnClick(int id) {
  StepCondition& s = S();
  // Typed text is committed before the click changes the step.
  fields_.Commit(*this);
  switch (id) {
    case escape_ctl::kNone:
      s.escapeOn = 0;
      StampEscape(false);
      break;
    case escape_ctl::kArc:
      s.escapeOn = 1, s.escapeKind = kWayArc;
      break;
    case escape_ctl::kNormal:
      s.escapeOn = 1, s.escapeKind = kWayNormal;
      break;
    case escape_ctl::kTangent:
      s.escapeOn = 1, s.escapeKind = kWayTangent;
      break;
    case escape_ctl::kCentre:
    case escape_ctl::kVector: {
      const bool centre = id == escape_ctl::kCentre;
      double x = s.value312, y = s.value320;
      if (!AskConditionPoint(centre ? "エスケープ pX = " : "Z軸の傾き qA = ",
                             centre ? "エスケープ pY = " : "平面回転角度 = ", x, y, centre ? kPointModeCentre : 0)) {
        break;
      }
      s.value312 = x, s.value320 = y;
      s.escapeOn = 1, s.escapeKind = centre ? kWayCentre : kWayVector;
      break;
    }
    // Here the label toggles move focus backward, where the approach dialog moves it forward.
    case escape_ctl::kAmountMark:
    case escape_ctl::kFeedMark:
      NextControl(true);
      return;
    case escape_ctl::kRegister:
      Register();
      return;
    case escape_ctl::kCancel:
      EndDialog(2);
      return;
    default:
      return;
  }
  Refresh();
}

void CEscapeDlg::OnFocusGained(int id) {
  if (id == escape_ctl::kAmount && S().escapeKind == kWayCentre) {
    NextControl();
    return;
  }
  if (fields_.FocusGained(*this, id)) {
    SetCheck(id == escape_ctl::kAmount ? escape_ctl::kAmountMark : escape_ctl::kFeedMark, 1);
  }
}

// Enter commits, redraws when Commit reports true, and always moves on.
void CEscapeDlg::OnOk() {
  if (fields_.Commit(*this)) Refresh();
  NextControl();
}

// 登録 and Esc store: the typed field first, then the stamps.
void CEscapeDlg::Register() {
  fields_.Commit(*this);
  // With the escape off, the stamps are left as they are; 無効 has already cleared them.
  if (S().escapeOn != 0) StampEscape(true);
  EndDialog(1);
}

// Esc stores rather than cancels, ending with 1 like 登録.
void CEscapeDlg::OnCancel() { Register(); }

// --- helical approach -------------------------------------------------------------------

CHelicalApproachDlg::CHelicalApproachDlg()
    : platform::Dialog(kHelicalApproachDialogId, Sjis("  ヘリカル・アプローチ登録"),
                       {ControlSpec(ControlKind::StaticText, -1, Sjis("アプローチ中心点_Ｘ")), Edit(helical_ctl::kCentreX, 0, 0, 110),
                        ControlSpec(ControlKind::StaticText, -1, Sjis("アプローチ中心点_Ｙ")), Edit(helical_ctl::kCentreY, 0, 0, 110),
                        ControlSpec(ControlKind::StaticText, -1, Sjis("ヘリカル開始量")), Edit(helical_ctl::kStartAmount, 0, 0, 110),
                        ControlSpec(ControlKind::StaticText, -1, Sjis("ヘリカル傾斜角")), Edit(helical_ctl::kSlopeAngle, 0, 0, 110),
                        ControlSpec(ControlKind::StaticText, -1, Sjis("ヘリカルφ")), Edit(helical_ctl::kDiameter, 0, 0, 110),
                        ControlSpec(ControlKind::StaticText, -1, Sjis("ヘリカル送りＦ")), Edit(helical_ctl::kFeed, 0, 0, 110),
                        Button(helical_ctl::kRegister, "登録")}) {
  // One helper registers each box with a pointer to the StepCondition double it edits. The helical
  // values reuse value272/value280 for the centre, value264 for the start amount,
  // chamferTipDiameter for the slope and chamferSize for the diameter.
  auto field = [this](int id, double StepCondition::*member) {
    fields_.Add({id, [member](double v) { S().*member = v; }, [member] { return NumberText(S().*member); }});
  };
  field(helical_ctl::kCentreX, &StepCondition::value272);
  field(helical_ctl::kCentreY, &StepCondition::value280);
  field(helical_ctl::kStartAmount, &StepCondition::value264);
  field(helical_ctl::kSlopeAngle, &StepCondition::chamferTipDiameter);
  field(helical_ctl::kDiameter, &StepCondition::chamferSize);
  field(helical_ctl::kFeed, &StepCondition::feedCode);
}

platform::DialogColors CHelicalApproachDlg::Colors() {
  SetDialogColors(kHelicalColours);
  return platform::Dialog::Colors();
}

bool CHelicalApproachDlg::OnInit() {
  // ShowAll writes every field's current value into its box.
  fields_.ShowAll(*this);
  return true;
}

void CHelicalApproachDlg::OnFocusGained(int id) { fields_.FocusGained(*this, id); }

void CHelicalApproachDlg::OnOk() {
  // Enter commits the typed box, redraws all boxes when Commit reports true, and then moves on.
  if (fields_.Commit(*this)) fields_.ShowAll(*this);
  NextControl();
}

void CHelicalApproachDlg::OnClick(int id) {
  // Only 登録 acts. It commits the typed text and ends with 2, the same result as Esc, so the result
  // alone does not tell them apart.
  if (id != helical_ctl::kRegister) return;
  fields_.Commit(*this);
  EndDialog(2);
}

// Esc ends without a commit, so uncommitted text is dropped; values committed earlier stay in the
// step.
void CHelicalApproachDlg::OnCancel() { EndDialog(2); }

}  // namespace dorn
