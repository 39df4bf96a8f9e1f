// Shared parts of the surface dialogs: see surface_dialog_parts.h.
#include "kelto_dorn/surfaces/dialogs/surface_dialog_parts.h"

#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/dialogs/choice_dialogs.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/dialogs/prompt_state.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialog_base.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn::surface_parts {

using platform::Sjis;

// The label has id -1. The edit is 200 wide and takes at most `limit` characters.
void AddNameRow(std::vector<ControlSpec>& c, int limit) {
  c.emplace_back(ControlKind::StaticText, -1, Sjis("名前"));
  c.emplace_back(ControlKind::Edit, surface_ctl::kName, "", 0, 200, 0, 0, limit);
}

// The button is 140 wide. Its field is read-only, holds at most kCurveNameLimit characters, and
// shows only what the dialog sets in it.
void AddButtonField(std::vector<ControlSpec>& c, int group, int button, const char* caption, int field, int width) {
  c.emplace_back(ControlKind::PushButton, button, Sjis(caption), group, 140);
  c.emplace_back(ControlKind::Edit, field, "", group, width, 0, platform::control_style::kReadOnly,
                 surface_ctl::kCurveNameLimit);
}

void AddRadios(std::vector<ControlSpec>& c, int frame, const char* caption,
               std::initializer_list<std::pair<int, const char*>> radios) {
  // Buttons that show their check mark sit side by side in one row.
  c.emplace_back(ControlKind::GroupBox, frame, Sjis(caption));
  for (const auto& [id, text] : radios)
    c.emplace_back(ControlKind::PushButton, id, Sjis(text), frame, 0, 0, platform::control_style::kCheckLook);
}

// "登録" carries the default-button style; "モデル" has a fixed caption.
void AddStoreButtons(std::vector<ControlSpec>& c, int registerId, int modelId, int cancelId,
                     const char* registerCaption, const char* cancelCaption) {
  c.emplace_back(ControlKind::PushButton, registerId, Sjis(registerCaption), 0, 0, 0,
                 platform::control_style::kDefaultButton);
  c.emplace_back(ControlKind::PushButton, modelId, Sjis("モデル"));
  c.emplace_back(ControlKind::PushButton, cancelId, Sjis(cancelCaption));
}

// Only the low 12 bits change: word 0x3005 with variant 2 gives 0x3002. `variant` must fit in 12
// bits, or it changes the bits above.
void SetVariant(int& word, int variant) { word = (word & ~0xFFF) | variant; }

void AskSlopeAngle(double& angle) {
  // The slope dialog shows and edits x[0] of the working surface.
  // A value that is not a number keeps the old one.
  double& shown = g_curSurface.x[0];
  // The record's x[0] is saved and put back after the dialog, so only `angle` carries the result.
  const double kept = shown;
  const double before = angle;
  shown = angle;
  CSlopeAngleDlg dialog;
  RunModalDialog(dialog);
  // A non-finite result from the dialog keeps the angle given on entry.
  const double result = std::isfinite(shown) ? shown : before;
  shown = kept;
  angle = result;
}

// The fields are prefilled with the pair formatted by FormatNumber4. Anything but OK, or a
// non-finite coordinate, returns false and leaves `x` and `y` unchanged.
bool AskPair(const char* xLabel, const char* yLabel, double& x, double& y) {
  CPointInputDlg dialog;
  dialog.xLabel = Sjis(xLabel);
  dialog.yLabel = Sjis(yLabel);
  FormatNumber4(x);
  dialog.xText = g_textBuffer;
  FormatNumber4(y);
  dialog.yText = g_textBuffer;
  if (RunModalDialog(dialog) != platform::kIdOk) return false;
  if (!std::isfinite(PointInputValue.x) || !std::isfinite(PointInputValue.y)) return false;
  x = PointInputValue.x;
  y = PointInputValue.y;
  return true;
}

}  // namespace dorn::surface_parts
