#pragma once
// The wire definition dialog (template 316) for the four-axis (0xC000) and
// two-axis (0xC100) wire: no step tabs; it edits the working definition and
// the working surface (the wire's Z values, scale, shape and RIB lines) and
// ends with a pick code whenever the view has to pick a contour, a RIB line
// or have a point typed (Kelto_Dorn's definition flow does that and reopens
// it). The two-axis wire has one contour and a taper angle in place of the
// second height; its second-contour, centre and shape buttons are disabled.
#include <string>

#include "platform/dialog.h"

namespace dorn {

inline constexpr int kWireDialogId = 316;

namespace wire_ctl {
inline constexpr int kName = 1008;
inline constexpr int kNameMark = 1501;  // 加工名 (checked while the name is under edit)
inline constexpr int kZ1Mark = 1502;    // Ｚ 値 [1]
inline constexpr int kZ2Mark = 1503;    // Ｚ 値 [2] / テーパー[A]
inline constexpr int kPost = 1433;
inline constexpr int kStartX = 1030;
inline constexpr int kStartY = 1031;
inline constexpr int kEndX = 1065;
inline constexpr int kEndY = 1066;
inline constexpr int kEndPoint = 1525;
inline constexpr int kContour1 = 1002;
inline constexpr int kContour1Name = 1067;
inline constexpr int kContour2 = 1072;
inline constexpr int kContour2Name = 1069;
inline constexpr int kZ1 = 1068;
inline constexpr int kZ2 = 1086;
inline constexpr int kCuttingFeed = 1087;
inline constexpr int kPlungeFeed = 1092;
inline constexpr int kApproachDivision = 1115;
inline constexpr int kM00Allowance = 1116;
inline constexpr int kFirstCondition = 1117;
inline constexpr int kSecondCondition = 1118;
inline constexpr int kFirstOffset = 1121;
inline constexpr int kSecondOffset = 1122;
inline constexpr int kScale = 1093;
inline constexpr int kCentre = 1504;
inline constexpr int kCentreX = 1070;
inline constexpr int kCentreY = 1074;
inline constexpr int kNoCompensation = 1040;
inline constexpr int kG41 = 1192;
inline constexpr int kG42 = 1193;
inline constexpr int kDCode = 1197;
inline constexpr int kHCode = 1198;
inline constexpr int kTwice = 1222;
inline constexpr int kOneWay = 1223;
inline constexpr int kBothWays = 1224;
inline constexpr int kShapeOffset = 1216;
inline constexpr int kShapeSlope = 1217;
inline constexpr int kShapeScale = 1218;
inline constexpr int kShapeRib = 1219;
inline constexpr int kShapeRibPoints = 1220;
inline constexpr int kCancel = 2;
// Menu.
inline constexpr int kMenuStore = 1001;
inline constexpr int kMenuNext = 33123;
inline constexpr int kMenuPrevious = 33124;
inline constexpr int kMenuStepAllow = 1151;
inline constexpr int kMenuDraw = 33087;
}  // namespace wire_ctl

// The dialog's pick codes: contour 1, contour 2, the start point, the end
// point, RIB lines, the centre point.
namespace wire_end {
inline constexpr int kContour1 = 100;
inline constexpr int kContour2 = 200;
inline constexpr int kStartPoint = 300;
inline constexpr int kEndPoint = 400;
inline constexpr int kRibLines = 500;
inline constexpr int kCentre = 600;
}  // namespace wire_end

class CWireDefineDlg : public platform::Dialog {
 public:
  CWireDefineDlg();

  int FocusField() const { return m_focusField; }

 protected:
  bool OnInit() override;
  void OnShow() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnSelectionChanged(int id) override;
  void OnCommand(int commandId) override;
  // Enter commits the field under edit and moves on; it never closes.
  void OnOk() override;
  void OnCancel() override;
  platform::DialogColors Colors() override;

 private:
  // Commits the field whose text is under edit; the focus moves on only for Enter.
  void CommitFocusedField(bool fromEnter);
  void Refresh();
  void EndWith(int code);
  void ChooseRibLines();
  void TypeScaleCentre();
  void SetShape(int mode);

  int m_focusField = 0;
};

// Runs the dialog on the working definition and surface (which first take
// step 0's scale and centre point); its end code.
int RunWireDefineDialog();

}  // namespace dorn
