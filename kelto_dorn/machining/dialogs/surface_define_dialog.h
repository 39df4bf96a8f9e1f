#pragma once
// The 2.5-axis definition dialog (template 322, kind 0xD000) and its twin,
// the 3-axis surface, model and fillet dialog (312; kinds 0xE300, 0xF300,
// 0xF400), on the shared frame. Beside the step page they carry the post
// and work coordinate combos, the traverse list (curves for 2.5-axis,
// surfaces for the twin) with 変更, 複数, 複合 and 削除, the GOR value or
// figure, the ATC origin and tool move Z, and the condition buttons. The
// 2.5-axis dialog adds the section figure, the contour reference Z or
// surface, the range text and the overrun; the twin adds X-axis development
// and, for model and fillet, the base and section (R) traverse styles.
// After a pick the 400 ms timer reopens the sub-dialog that asked for it.
#include <vector>

#include "kelto_dorn/machining/dialogs/definition_frame_dialog.h"

namespace dorn {

namespace surface_ctl {
inline constexpr int kNameButton = 1171;
inline constexpr int kPost = 1433;
inline constexpr int kWorkOffset = 1018;
inline constexpr int kTraverse = 1019;
inline constexpr int kChange = 1115;
inline constexpr int kRemove = 1116;
inline constexpr int kMore = 1211;
inline constexpr int kCompound = 1518;
inline constexpr int kGorFigure = 1179;
inline constexpr int kGorLabel = 1539;
inline constexpr int kGor = 1117;
inline constexpr int kAtcX = 1086;
inline constexpr int kAtcY = 1087;
inline constexpr int kAtcZ = 1092;
inline constexpr int kStock = 1093;
inline constexpr int kMoveZ = 1124;
inline constexpr int kReferenceZ = 1094;
inline constexpr int kSection = 1118;
inline constexpr int kRange = 1119;
inline constexpr int kSurfaceReference = 1231;
inline constexpr int kRepeat = 1162;          // 繰り返し / ベース走行
inline constexpr int kSectionTraverse = 1003;  // 断面走行 / Ｒ＿走行 (no caption on 322)
inline constexpr int kAxisConversion = 1156;
inline constexpr int kMove = 1153;
inline constexpr int kMultiPiece = 1159;
inline constexpr int kRotation = 1155;
inline constexpr int kShrink = 1154;
inline constexpr int kCheckSurface = 1515;
inline constexpr int kXDevelop = 1220;
inline constexpr int kThreeState = 1521;
// Menu 259.
inline constexpr int kMenuStore = 1001;
inline constexpr int kMenuCancel = 2;
inline constexpr int kMenuNext = 33123;
inline constexpr int kMenuPrevious = 33124;
inline constexpr int kMenuDraw = 33087;
inline constexpr int kMenuStepAllow = 1151;
}  // namespace surface_ctl

// The end codes of the compound list's picks: its row's contour, section,
// GOR figure, the start and the end point.
inline bool IsCompoundPickCode(int code) {
  return code == 101 || code == 201 || code == 301 || code == 401 || code == 501;
}

class CAxis25DefineDlg : public CDefinitionFrameDlg {
 public:
  explicit CAxis25DefineDlg(DocAtcTable& atc);

 protected:
  // The twin of 312: runner Surface3Axis or Model; the kind of the working
  // definition chooses 3-axis, model or fillet.
  CAxis25DefineDlg(DefinitionRunner runner, DocAtcTable& atc);

  bool OnInit() override;
  void OnShow() override;
  void OnClick(int id) override;
  void OnCommand(int commandId) override;
  void OnFocusGained(int id) override;
  void OnSelectionChanged(int id) override;
  platform::DialogColors Colors() override;
  void ResumeSubDialog(int resumeCode) override;
  void RefreshPage() override;

 private:
  bool Surfaces() const { return Runner() != DefinitionRunner::Axis25; }
  std::int32_t Kind() const;
  bool ThreeAxis() const;  // 0xE300
  bool Model() const;      // 0xF300
  bool Fillet() const;     // 0xF400
  void AddFields();
  void FillTraverseCombo();
  void RefreshSurfaceDialog();
  void ChangeTraverseSurface();
  void AddTraverseSurfaces();
  void RemoveTraverse();
  void RunCompound();
  void ChooseReferenceSurface();
  void ResetStep();
  void RunRepeatButton();
  void RunSectionButton();
  void RunStyle(std::int32_t mode);

  std::vector<int> traverseRows_;
};

class CSurface3AxisDefineDlg : public CAxis25DefineDlg {
 public:
  CSurface3AxisDefineDlg(DefinitionRunner runner, DocAtcTable& atc) : CAxis25DefineDlg(runner, atc) {}
};

// Run the dialogs modally; they return their end code.
int RunAxis25DefineDialog(DocAtcTable& atc);
int RunSurface3AxisDefineDialog(DocAtcTable& atc);
int RunModelDefineDialog(DocAtcTable& atc);

}  // namespace dorn
