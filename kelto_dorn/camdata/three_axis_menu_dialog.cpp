/*
 * Shows a three-button modal menu and ends it with a code naming the button pressed. Only the
 * layer split's kind gets labels in OnInit.
 */
#include "kelto_dorn/camdata/three_axis_menu_dialog.h"

#include "kelto_dorn/machining/machining_state.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::Sjis;
namespace ctl = three_axis_menu_ctl;

CThreeAxisMenuDlg::CThreeAxisMenuDlg()
    : platform::Dialog(kThreeAxisMenuDialogId, "",
                       {{ControlKind::PushButton, ctl::kFirst, "", 0, 120},
                        {ControlKind::PushButton, ctl::kSecond, "", 0, 120},
                        {ControlKind::PushButton, platform::kIdCancel, Sjis("ｷｬﾝｾﾙ"), 0, 120}}) {}

bool CThreeAxisMenuDlg::OnInit() {
  // Under any other kind, the caption and both choice buttons keep the empty text set in the
  // constructor.
  if (g_curMachiningDef.kind == kLayerSplitMenuKind) {
    SetTitle(Sjis("\t 画面分割  "));
    SetText(ctl::kFirst, "BOX");
    SetText(ctl::kSecond, "COLOR");
    SetText(platform::kIdCancel, Sjis("ｷｬﾝｾﾙ"));
  }
  return true;
}

// Any other id leaves the dialog open.
void CThreeAxisMenuDlg::OnClick(int id) {
  if (id == ctl::kFirst) EndDialog(kMenuFirstChoice);
  if (id == ctl::kSecond) EndDialog(kMenuSecondChoice);
  if (id == platform::kIdCancel) EndDialog(kMenuCancelled);
}

}  // namespace dorn
