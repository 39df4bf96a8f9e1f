#pragma once
// The taper definition dialog (template 321, kind 0xDA00) on the shared
// frame: the picked contours (変更, 複数輪郭, 削除), the machining range
// (a GOR value, or the GOR figure picked in the view), the ATC origin, the
// tool move Z, the section allowance, the post and work coordinate combos,
// and the condition buttons: repeat, section cutting, MOVE, multi-piece,
// shrink and check surfaces. Each refresh makes the selected contour's TOP
// Z the step's reference Z and clears the reference surface and the contour
// stock. After a pick the 400 ms timer reopens the sub-dialog that asked.
#include <vector>

#include "kelto_dorn/machining/dialogs/definition_frame_dialog.h"

namespace dorn {

namespace taper_ctl {
inline constexpr int kNameButton = 1171;
inline constexpr int kPost = 1433;
inline constexpr int kWorkOffset = 1018;
inline constexpr int kContours = 1019;
inline constexpr int kRepick = 1115;
inline constexpr int kMore = 1211;
inline constexpr int kRemove = 1116;
inline constexpr int kGorFigure = 1179;
inline constexpr int kRange = 1117;  // 加工範囲: the GOR value or the GOR figure's name
inline constexpr int kTopZ = 1009;
inline constexpr int kEndZ = 1010;
inline constexpr int kZSummary = 1526;
inline constexpr int kAtcX = 1086;
inline constexpr int kAtcY = 1087;
inline constexpr int kAtcZ = 1092;
inline constexpr int kMoveZ = 1124;
inline constexpr int kSectionStock = 1093;
inline constexpr int kSectionCut = 1003;
inline constexpr int kMove = 1153;
inline constexpr int kMultiPiece = 1159;
inline constexpr int kShrink = 1154;
inline constexpr int kCheckSurface = 1515;
// Menu.
inline constexpr int kMenuStore = 1001;
inline constexpr int kMenuCancel = 1002;
inline constexpr int kMenuNext = 33123;
inline constexpr int kMenuPrevious = 33124;
inline constexpr int kMenuStepAllow = 1151;
inline constexpr int kMenuDraw = 33087;
}  // namespace taper_ctl

// The taper's pick of its GOR figure.
inline constexpr int kPickGorFigure = 333;

class CTaperDefineDlg : public CDefinitionFrameDlg {
 public:
  explicit CTaperDefineDlg(DocAtcTable& atc);

 protected:
  bool OnInit() override;
  void OnShow() override;
  void OnClick(int id) override;
  void OnCommand(int commandId) override;
  void OnSelectionChanged(int id) override;
  platform::DialogColors Colors() override;
  void ResumeSubDialog(int resumeCode) override;
  void RefreshPage() override;

 private:
  void EndForPick(int code);

  std::vector<int> contourRows_;
};

// Runs the taper dialog modally; returns its end code.
int RunTaperDefineDialog(DocAtcTable& atc);

}  // namespace dorn
