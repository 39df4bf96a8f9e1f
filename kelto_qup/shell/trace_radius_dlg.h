#pragma once
// CTraceRadiusDlg: the small prompt of the TRACE command for the tool radius
// when the run's moves were drawn without one. OK takes the typed number
// (text that is no number gives 0); a negative or non-finite radius is
// refused with a beep and the prompt stays. Cancel leaves the radius as it
// was.
#include "platform/dialog.h"

namespace qup::shell {

class CTraceRadiusDlg : public platform::Dialog {
 public:
  static constexpr int kTemplateId = 149;
  static constexpr int kRadiusEdit = 1003;
  explicit CTraceRadiusDlg(double& radius);

 protected:
  void OnOk() override;

 private:
  double& radius_;
};

}  // namespace qup::shell
