#pragma once
// The About box of Kelto_qup (template 100): the program's name and OK.
#include "kelto_qup/shell/qup_app.h"
#include "platform/dialog.h"
#include "platform/text.h"

namespace qup::shell {

inline constexpr int kAboutDialogId = 100;

class CAboutDlg : public platform::Dialog {
 public:
  CAboutDlg()
      : platform::Dialog(kAboutDialogId, platform::Sjis("バージョン情報"),
                         {{platform::ControlKind::StaticText, -1, kTitleText},
                          {platform::ControlKind::PushButton, platform::kIdOk, "OK", 0, 0, 0,
                           platform::control_style::kDefaultButton}}) {}
};

}  // namespace qup::shell
