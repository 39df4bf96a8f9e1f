/*
 * The TRACE radius prompt: one labelled edit box with OK and Cancel. OK parses the typed text and
 * writes the value through the reference given to the constructor, but only when it is finite and
 * not negative; otherwise it beeps and the dialog stays open.
 */
#include "kelto_qup/shell/trace_radius_dlg.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/application.h"
#include "platform/text.h"

namespace qup::shell {

namespace {

std::vector<platform::ControlSpec> TraceRadiusControls() {
  using platform::ControlKind;
  return {
      {ControlKind::StaticText, -1, platform::Sjis("ＴＲＡＣＥ工具[Ｒ]=")},
      {ControlKind::Edit, CTraceRadiusDlg::kRadiusEdit},
      {ControlKind::PushButton, platform::kIdOk, "OK", 0, 0, 0, platform::control_style::kDefaultButton},
      {ControlKind::PushButton, platform::kIdCancel, platform::Sjis("ｷｬﾝｾﾙ")},
  };
}

}  // namespace

CTraceRadiusDlg::CTraceRadiusDlg(double& radius)
    : platform::Dialog(kTemplateId, "TRACE", TraceRadiusControls()), radius_(radius) {}

void CTraceRadiusDlg::OnOk() {
  const std::string text = GetText(kRadiusEdit);
  // The C library's decimal conversion: text that is no number gives 0.
  const double value = std::strtod(text.c_str(), nullptr);
  // Because a refused value returns before the write, the caller's radius is left as it was.
  if (!std::isfinite(value) || value < 0.0) {
    platform::Beep();
    return;
  }
  radius_ = value;
  EndDialog(platform::kIdOk);
}

}  // namespace qup::shell
