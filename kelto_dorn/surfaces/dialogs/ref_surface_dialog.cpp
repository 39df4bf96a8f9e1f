// The REF dialog (IDD 191, "REF_SURFACE"): the surface to reform and how: a
// move, a rotation about Z, X or Y, a mirror about an axis curve, an offset
// or a move in Z. Each reform button asks its values at once; a value or
// point to be picked in the drawing ends the dialog with its pick code.
#include <cmath>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialog_parts.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "platform/text.h"

namespace dorn {

namespace {

using namespace surface_parts;
namespace sc = surface_ctl;
namespace rc = ref_ctl;

constexpr int kFrame1 = 2001, kReformFrame = 2010, kLinesFrame = 2011;
constexpr int kMovePick = 100, kAnglePick = 200, kCentrePick = 220, kAxisPick = 300, kOffsetPick = 400,
              kZPick = 500;

std::vector<ControlSpec> RefControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, rc::kNameLimit);
  c.emplace_back(ControlKind::GroupBox, kFrame1, "");
  c.emplace_back(ControlKind::PushButton, rc::kReferenceButton, Sjis("参照曲面"), kFrame1, 140);
  c.emplace_back(ControlKind::Edit, rc::kReferenced, "", kFrame1, 220, 0, platform::control_style::kReadOnly,
                 rc::kReferencedLimit);
  c.emplace_back(ControlKind::GroupBox, kReformFrame, "");
  for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
           {rc::kMove, "平行移動"}, {rc::kOffset, "OFFSET"}, {rc::kMirror, "対称移動"}, {rc::kZMove, "Ｚ軸移動"},
           {rc::kZRotation, "Ｚ軸回転"}, {rc::kXRotation, "Ｘ軸回転"}, {rc::kYRotation, "Ｙ軸回転"}}) {
    c.emplace_back(ControlKind::PushButton, id, Sjis(text), kReformFrame, 0, 0, platform::control_style::kCheckLook);
  }
  c.emplace_back(ControlKind::GroupBox, kLinesFrame, "");
  c.emplace_back(ControlKind::StaticText, rc::kLine1, "", kLinesFrame, 320);
  c.emplace_back(ControlKind::StaticText, rc::kLine2, "", kLinesFrame, 320);
  c.emplace_back(ControlKind::StaticText, rc::kLine3, "", kLinesFrame, 320);
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}

constexpr int kReformButtons[] = {0, rc::kMove, rc::kZRotation, rc::kMirror, rc::kOffset, rc::kZMove,
                                  rc::kXRotation, rc::kYRotation};

std::string Number(double v) {
  FormatNumber4(v);
  return g_textBuffer;
}

std::string Line(const char* utf8Format, const std::string& value) {
  const std::string& format = Sjis(utf8Format);
  char text[160];
  std::snprintf(text, sizeof text, format.c_str(), value.c_str());
  return text;
}

// The value or point prompt of the drawing commands (via the flow), which
// may ask for a pick in the drawing: its result (0 typed, -2 cancelled,
// positive a pick).
int AskValue(const char* title, const char* label, double& value) {
  if (!g_surfaceFlow.promptValue) return kPromptCancel;
  g_pickState = 0;
  double typed = value;
  const int r = g_surfaceFlow.promptValue({title, label, "", {}, {}}, typed);
  if (r == kPromptAnswered && std::isfinite(typed)) value = typed;
  return r;
}

int AskPoint(const char* title, const char* labelX, const char* labelY, double& x, double& y) {
  if (!g_surfaceFlow.promptPoint) return kPromptCancel;
  g_pickState = 0;
  Vec2 p{x, y};
  SurfacePrompt prompt{title, labelX, labelY, Number(x), Number(y)};
  const int r = g_surfaceFlow.promptPoint(prompt, p);
  if (r == kPromptAnswered && std::isfinite(p.x) && std::isfinite(p.y)) x = p.x, y = p.y;
  return r;
}

}  // namespace

CRefSurfaceDlg::CRefSurfaceDlg(SurfaceDialogTexts& texts)
    : CSurfaceDlg(kRefSurfaceDialogId, texts, RefControls(), kCurveDialogColours, sc::kRegister, rc::kNameLimit) {}

void CRefSurfaceDlg::Refresh() {
  SetText(rc::kReferenced, SurfaceNameOfKey(S().curvesB[0]).value_or(std::string()));
  const int mode = S().mode & 0xFFF;
  for (int m = 1; m <= 7; ++m) SetCheck(kReformButtons[m], m == mode ? 1 : 0);
  std::string l1, l2, l3;
  switch (mode) {
    case 1:
      l1 = Line(" 平行移動[X] = %s", Number(S().x[0]));
      l2 = Line(" 平行移動[Y] = %s", Number(S().y[0]));
      break;
    case 2:
    case 6:
    case 7:
      l1 = Line(" 回転角度[qA] = %s", Number(S().z2));
      l2 = Line(mode == 6 ? " 回転中心[cY] = %s" : " 回転中心[cX] = %s", Number(S().x[1]));
      l3 = Line(mode == 2 ? " 回転中心[cY] = %s" : " 回転中心[cZ] = %s", Number(S().y[1]));
      break;
    case 3:
      l1 = Line(" 対称移動 Axis = [ %s ]", CurveNameOfKey(S().curvesA[0]).value_or(std::string()));
      break;
    case 4:
      l1 = Line(" OFFSET移動 OFF = %s", Number(S().x[2]));
      break;
    case 5:
      l1 = Line(" Ｚ移動  iZ = %s", Number(S().z1));
      break;
    default:
      break;
  }
  SetText(rc::kLine1, l1);
  SetText(rc::kLine2, l2);
  SetText(rc::kLine3, l3);
}

void CRefSurfaceDlg::OnFocusGained(int id) {
  if (id == rc::kReferenced) {
    SetFocus(sc::kName);
    ChooseReference();
    return;
  }
  CSurfaceDlg::OnFocusGained(id);
}

// Enter moves the focus to the name.
void CRefSurfaceDlg::OnOk() { SetFocus(sc::kName); }

void CRefSurfaceDlg::ChooseReference() {
  if (const std::int32_t key = ChooseSurfaceForThis(); key != 0) S().curvesB[0] = key;
  Refresh();
}

void CRefSurfaceDlg::Reform(int mode) {
  SetVariant(S().mode, mode);
  Refresh();
  int pick = 0;
  switch (mode) {
    case 1:
      if (AskPoint("  [ ＲＥＦ曲面 ] : 平行移動量を入力して下さい ......", "［IＸ］＝ ", "［IＹ］＝ ", S().x[0],
                   S().y[0]) > 0)
        pick = kMovePick;
      break;
    case 4:
      if (AskValue("  [ ＲＥＦ曲面 ] : オフセット量を入力して下さい ......", "［OFF］＝ ", S().x[2]) > 0)
        pick = kOffsetPick;
      break;
    case 5:
      if (AskValue("  [ ＲＥＦ曲面 ] : Ｚ移動量を入力して下さい ......", "［ Z ］＝ ", S().z1) > 0) pick = kZPick;
      break;
    case 3:
      pick = kAxisPick;
      break;
    default: {
      // A rotation: the angle, then the centre, both always asked. A centre
      // to be picked wins; an angle to be picked is asked for otherwise.
      const bool anglePicked = AskValue(" [ ＲＥＦ曲面 ] : 回転角度を入力して下さい ......", "［ｑＡ］＝ ", S().z2) > 0;
      const int anglePickState = g_pickState;
      const int angleStepFlags = g_commandStep & ~0x3FF;
      const char* x = mode == 6 ? "［CＹ］＝ " : "［CＸ］＝ ";
      const char* y = mode == 2 ? "［CＹ］＝ " : "［CＺ］＝ ";
      SetTitle(texts_.title);
      if (AskPoint(" [ ＲＥＦ曲面 ] : 回転中心を入力して下さい ......", x, y, S().x[1], S().y[1]) > 0) {
        pick = kCentrePick;
      } else if (anglePicked) {
        g_pickState = anglePickState;
        g_commandStep = (g_commandStep & 0x3FF) | angleStepFlags;
        pick = kAnglePick;
      }
      break;
    }
  }
  // The prompts took the program's dialog colours and title.
  SetTitle(texts_.title);
  Refresh();
  if (pick != 0) StoreAndEnd(pick);
}

void CRefSurfaceDlg::OnClick(int id) {
  for (int mode = 1; mode <= 7; ++mode) {
    if (kReformButtons[mode] == id) return Reform(mode);
  }
  switch (id) {
    case rc::kReferenceButton:
      return ChooseReference();
    default:
      CommonClick(id);
      break;
  }
}

}  // namespace dorn
