// The dialogs of the surfaces made of curves and Z values only: XY (IDD 183),
// XZ and YZ (IDD 184), BL (IDD 186) and ROLL (IDD 187).
#include <cmath>

#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialog_parts.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

namespace {

using namespace surface_parts;
namespace sc = surface_ctl;

constexpr int kFrame2 = 2002;
constexpr int kModeFrame = 2010, kSeveralFrame = 2011;
// These pick codes are handed to StoreAndEnd and PickOnFocus to say which curve is to be picked.
// The ROLL dialog reuses kFeedPick for its centre.
constexpr int kBaseLinePick = 100, kFeedPick = 200, kFeed2Pick = 220, kBase2Pick = 120, kPsPick = 300;

// The low 12 bits of the mode word hold the variant, and the XZ dialog reads bit 12 (0x1000) as
// its several flag. Example: mode 0x1002 gives variant 2.
int Variant(int mode) { return mode & 0xFFF; }

// The controls are built in dialog order: the name, three button-and-field rows, the two mode
// radios in one frame, then the store buttons.
std::vector<ControlSpec> XyControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, xy_ctl::kBaseLineButton, "ベースライン", xy_ctl::kBaseLine);
  AddButtonField(c, 0, xy_ctl::kFeedLineButton, "フィードライン", xy_ctl::kFeedLine);
  AddButtonField(c, 0, xy_ctl::kZButton, "Ｚ値・曲面投影", xy_ctl::kZ);
  AddRadios(c, kModeFrame, "", {{xy_ctl::kOffset, "OFFSET方向"}, {xy_ctl::kSlope, "SLOPE::一定"}});
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}

std::vector<ControlSpec> XzControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, xz_ctl::kBaseLineButton, "ベースライン", xz_ctl::kBaseLine);
  AddButtonField(c, 0, xz_ctl::kFeedButton, "フィードライン", xz_ctl::kFeed1);
  AddButtonField(c, 0, xz_ctl::kFeed2Button, "フィード ．２", xz_ctl::kFeed2);
  AddRadios(c, kModeFrame, "", {{xz_ctl::kOff, "OFF"}, {xz_ctl::kSlope, "SLOPE"}});
  // The several check box sits in its own frame, apart from the mode radios.
  c.emplace_back(ControlKind::GroupBox, kSeveralFrame, "");
  c.emplace_back(ControlKind::CheckBox, xz_ctl::kSeveral, Sjis("複数"), kSeveralFrame);
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}

std::vector<ControlSpec> BlControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, bl_ctl::kBase1Button, "ベース [1]", bl_ctl::kBase1);
  AddButtonField(c, 0, bl_ctl::kZ1Button, "Ｚ 値  [1]", bl_ctl::kZ1);
  AddButtonField(c, 0, bl_ctl::kBase2Button, "ベース [2]", bl_ctl::kBase2);
  AddButtonField(c, 0, bl_ctl::kZ2Button, "Ｚ 値  [2]", bl_ctl::kZ2);
  AddButtonField(c, 0, bl_ctl::kFeedButton, "フィードライン", bl_ctl::kFeed);
  AddButtonField(c, 0, bl_ctl::kPsButton, "ＰＳ－ライン", bl_ctl::kPs);
  AddRadios(c, kModeFrame, "",
            {{bl_ctl::kOff, "OFF"}, {bl_ctl::kSlope, "SLOPE"}, {bl_ctl::kScale, "SCALE"}, {bl_ctl::kRibP, "RIBP"}});
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}

std::vector<ControlSpec> RollControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, roll_ctl::kBaseLineButton, "ベースライン", roll_ctl::kBaseLine);
  c.emplace_back(ControlKind::GroupBox, kFrame2, "");
  // The centre button and the read-only CX and CY fields share kFrame2. The fields are filled only
  // by Refresh.
  c.emplace_back(ControlKind::PushButton, roll_ctl::kCentreButton, Sjis("回転中心"), kFrame2, 140);
  c.emplace_back(ControlKind::StaticText, -1, "CX", kFrame2);
  c.emplace_back(ControlKind::Edit, roll_ctl::kCentreX, "", kFrame2, 160, 0, platform::control_style::kReadOnly, 19);
  c.emplace_back(ControlKind::StaticText, -1, "CY", kFrame2);
  c.emplace_back(ControlKind::Edit, roll_ctl::kCentreY, "", kFrame2, 160, 0, platform::control_style::kReadOnly, 19);
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}

// FormatNumber4 writes into the shared g_textBuffer. The returned string is a copy, so later calls
// do not change it.
std::string Number(double v) {
  FormatNumber4(v);
  return g_textBuffer;
}

}  // namespace

// --- XY ------------------------------------------------------------------------------

CXySurfaceDlg::CXySurfaceDlg(SurfaceDialogTexts& texts)
    : CSurfaceDlg(kXySurfaceDialogId, texts, XyControls(), kCurveDialogColours, sc::kRegister) {
  // Focusing a curve field starts its pick. The Z field is bound to Z value 1.
  PickOnFocus(xy_ctl::kBaseLine, kBaseLinePick);
  PickOnFocus(xy_ctl::kFeedLine, kFeedPick);
  ZOnFocus(xy_ctl::kZ, 1);
}

void CXySurfaceDlg::Refresh() {
  ShowCurve(xy_ctl::kBaseLine, S().baseLine1);
  ShowCurve(xy_ctl::kFeedLine, S().curvesA[0]);
  ShowZ(xy_ctl::kZ, 1);
  // Any variant other than 2 shows as OFFSET, including 0.
  CheckOnly({xy_ctl::kOffset, xy_ctl::kSlope}, Variant(S().mode) == 2 ? xy_ctl::kSlope : xy_ctl::kOffset);
}

void CXySurfaceDlg::OnClick(int id) {
  switch (id) {
    case xy_ctl::kBaseLineButton:
      return StoreAndEnd(kBaseLinePick);
    case xy_ctl::kFeedLineButton:
      return StoreAndEnd(kFeedPick);
    case xy_ctl::kZButton:
      return AskZ(xy_ctl::kZ, 1);
    case xy_ctl::kOffset:
      SetVariant(S().mode, 1);
      return Refresh();
    case xy_ctl::kSlope:
      SetVariant(S().mode, 2);
      // SLOPE asks for the slope angle into X[0] before the radios are redrawn.
      AskSlopeAngle(S().x[0]);
      return Refresh();
    default:
      // Ids this dialog does not handle go to the shared handler.
      CommonClick(id);
      break;
  }
}

// --- XZ and YZ ---------------------------------------------------------------------

CXzSurfaceDlg::CXzSurfaceDlg(SurfaceDialogTexts& texts)
    : CSurfaceDlg(kXzSurfaceDialogId, texts, XzControls(), kCurveDialogColours, sc::kRegister) {
  // FEED.2 gets no focus pick here because OnFocusGained handles it, and only once FEED.1 exists.
  PickOnFocus(xz_ctl::kBaseLine, kBaseLinePick);
  PickOnFocus(xz_ctl::kFeed1, kFeedPick);
}

void CXzSurfaceDlg::Refresh() {
  ShowCurve(xz_ctl::kBaseLine, S().baseLine1);
  ShowCurve(xz_ctl::kFeed1, S().curvesA[0]);
  ShowCurve(xz_ctl::kFeed2, S().curvesA[1]);
  const int variant = Variant(S().mode);
  // Unlike XY, these radios test variant bits. Variant 3 checks both radios and variant 0 checks
  // neither.
  SetCheck(xz_ctl::kOff, (variant & 1) != 0 ? 1 : 0);
  SetCheck(xz_ctl::kSlope, (variant & 2) != 0 ? 1 : 0);
  const bool feed2 = S().curvesA[1] != kNoCurveKey;
  // The several box shows checked only while bit 12 is set and a FEED.2 curve exists.
  SetCheck(xz_ctl::kSeveral, (S().mode & 0x1000) != 0 && feed2 ? 1 : 0);
  // The FEED.2 button is enabled only after FEED.1 is picked.
  Enable(xz_ctl::kFeed2Button, S().curvesA[0] != kNoCurveKey);
}

void CXzSurfaceDlg::OnFocusGained(int id) {
  // FEED.2 follows FEED.1: without it the field does nothing.
  if (id == xz_ctl::kFeed2) {
    if (S().curvesA[0] != kNoCurveKey) StoreAndEnd(kFeed2Pick);
    return;
  }
  CSurfaceDlg::OnFocusGained(id);
}

void CXzSurfaceDlg::OnClick(int id) {
  switch (id) {
    case xz_ctl::kBaseLineButton:
      return StoreAndEnd(kBaseLinePick);
    case xz_ctl::kFeedButton:
      return StoreAndEnd(kFeedPick);
    case xz_ctl::kFeed2Button:
      if (S().curvesA[0] != kNoCurveKey) StoreAndEnd(kFeed2Pick);
      return;
    case xz_ctl::kOff:
      SetVariant(S().mode, 1);
      return Refresh();
    case xz_ctl::kSlope:
      SetVariant(S().mode, 2);
      return Refresh();
    case xz_ctl::kSeveral: {
      // Without FEED.2, the redraw unchecks the box again, because Refresh sets it from the mode
      // word and the FEED.2 curve.
      if (S().curvesA[1] == kNoCurveKey) return Refresh();
      const bool yz = S().kind == static_cast<std::int32_t>(SurfaceKind::Yz);
      // The prompt labels name Y for a YZ surface and X otherwise. The two values go to X[0] and
      // X[1].
      AskPair(yz ? "FEED.1 [SY] = " : "FEED.1 [SX] = ", yz ? "FEED.2 [EY] = " : "FEED.2 [EX] = ", S().x[0], S().x[1]);
      SetCheck(xz_ctl::kSeveral, 1);
      return;
    }
    default:
      CommonClick(id);
      break;
  }
}

// --- BL ------------------------------------------------------------------------------

CBaseLineSurfaceDlg::CBaseLineSurfaceDlg(SurfaceDialogTexts& texts)
    : CSurfaceDlg(kBaseLineSurfaceDialogId, texts, BlControls(), kCurveDialogColours, sc::kRegister) {
  PickOnFocus(bl_ctl::kBase1, kBaseLinePick);
  PickOnFocus(bl_ctl::kBase2, kBase2Pick);
  PickOnFocus(bl_ctl::kFeed, kFeedPick);
  PickOnFocus(bl_ctl::kPs, kPsPick);
  ZOnFocus(bl_ctl::kZ1, 1);
  // BL binds its two Z fields to Z values 1 and 2, matching the AskZ calls in OnClick.
  ZOnFocus(bl_ctl::kZ2, 2);
}

void CBaseLineSurfaceDlg::Refresh() {
  ShowCurve(bl_ctl::kBase1, S().baseLine1);
  ShowCurve(bl_ctl::kBase2, S().baseLine2);
  ShowCurve(bl_ctl::kFeed, S().curvesA[0]);
  ShowCurve(bl_ctl::kPs, S().curvesB[0]);
  ShowZ(bl_ctl::kZ1, 1);
  ShowZ(bl_ctl::kZ2, 2);
  int on = 0;
  // Variants 1, 2, 3 and 8 map to OFF, SLOPE, SCALE and RIBP. Any other value passes 0, which
  // matches none of the four.
  switch (Variant(S().mode)) {
    case 1:
      on = bl_ctl::kOff;
      break;
    case 2:
      on = bl_ctl::kSlope;
      break;
    case 3:
      on = bl_ctl::kScale;
      break;
    case 8:
      on = bl_ctl::kRibP;
      break;
    default:
      break;
  }
  CheckOnly({bl_ctl::kOff, bl_ctl::kSlope, bl_ctl::kScale, bl_ctl::kRibP}, on);
}

void CBaseLineSurfaceDlg::OnClick(int id) {
  switch (id) {
    case bl_ctl::kBase1Button:
      return StoreAndEnd(kBaseLinePick);
    case bl_ctl::kBase2Button:
      return StoreAndEnd(kBase2Pick);
    case bl_ctl::kFeedButton:
      return StoreAndEnd(kFeedPick);
    case bl_ctl::kPsButton:
      return StoreAndEnd(kPsPick);
    case bl_ctl::kZ1Button:
      return AskZ(bl_ctl::kZ1, 1);
    case bl_ctl::kZ2Button:
      return AskZ(bl_ctl::kZ2, 2);
    case bl_ctl::kOff:
      SetVariant(S().mode, 1);
      return Refresh();
    case bl_ctl::kSlope:
      SetVariant(S().mode, 2);
      AskSlopeAngle(S().x[0]);
      return Refresh();
    case bl_ctl::kScale:
      SetVariant(S().mode, 3);
      // SCALE asks for its centre into X[1] and Y[1], leaving X[0] for the slope angle.
      AskPair("SCALE 中心 CX = ", "SCALE 中心 CY = ", S().x[1], S().y[1]);
      return Refresh();
    case bl_ctl::kRibP:
      SetVariant(S().mode, 8);
      return Refresh();
    default:
      CommonClick(id);
      break;
  }
}

// --- ROLL ----------------------------------------------------------------------------

CRotationSurfaceDlg::CRotationSurfaceDlg(SurfaceDialogTexts& texts)
    : CSurfaceDlg(kRotationSurfaceDialogId, texts, RollControls(), kCurveDialogColours, sc::kRegister) {
  PickOnFocus(roll_ctl::kBaseLine, kBaseLinePick);
  // Focusing either centre field starts the same pick as the centre button.
  PickOnFocus(roll_ctl::kCentreX, kFeedPick);
  PickOnFocus(roll_ctl::kCentreY, kFeedPick);
}

void CRotationSurfaceDlg::Refresh() {
  ShowCurve(roll_ctl::kBaseLine, S().baseLine1);
  // The rotation centre is kept in X[0] and Y[0].
  SetText(roll_ctl::kCentreX, Number(S().x[0]));
  SetText(roll_ctl::kCentreY, Number(S().y[0]));
}

void CRotationSurfaceDlg::OnClick(int id) {
  switch (id) {
    case roll_ctl::kBaseLineButton:
      return StoreAndEnd(kBaseLinePick);
    case roll_ctl::kCentreButton:
      return StoreAndEnd(kFeedPick);
    default:
      CommonClick(id);
      break;
  }
}

}  // namespace dorn
