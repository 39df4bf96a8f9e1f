#pragma once
// The two-choice menu (225): ends with 0xE200 for the first choice, 0xE300
// for the second and 2 for "ｷｬﾝｾﾙ". The layer split opens it with the
// working definition's kind set to 0xA000, which makes it read "BOX",
// "COLOR" and "ｷｬﾝｾﾙ" under the caption "\t 画面分割  ".
#include "platform/dialog.h"

namespace dorn {

inline constexpr int kThreeAxisMenuDialogId = 225;
inline constexpr int kMenuFirstChoice = 0xE200;
inline constexpr int kMenuSecondChoice = 0xE300;
inline constexpr int kMenuCancelled = 2;
// The working kind under which the menu is the layer split's choice.
inline constexpr int kLayerSplitMenuKind = 0xA000;

namespace three_axis_menu_ctl {
inline constexpr int kFirst = 1000;
inline constexpr int kSecond = 1001;
}  // namespace three_axis_menu_ctl

class CThreeAxisMenuDlg : public platform::Dialog {
 public:
  CThreeAxisMenuDlg();

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
};

}  // namespace dorn
