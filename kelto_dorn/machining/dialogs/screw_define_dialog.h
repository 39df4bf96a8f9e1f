#pragma once
// The A-axis screw definition dialog (template 314, kind 0xF700) on the
// shared frame: the screw diameter, the ATC origin and tool move Z, the base
// YZ and pocket XZ surfaces (entering either edit runs the surface list),
// the NC form of the screw data (FANUC / YAMAZAKI, byte 12 of the first
// curve-list item), the direction (左回り / 右回り, step 0's word at 4), the
// post, and the lead table, machining range and STEP/ALLOW dialogs. The tool
// diameter is always twice the sum of the two radii. The form, direction and
// colour act at once without committing the field under edit; 登録 and
// Cancel end without a commit of their own (the frame commits on 登録).
#include "kelto_dorn/machining/dialogs/definition_frame_dialog.h"

namespace dorn {

namespace screw_ctl {
inline constexpr int kScrewDiameter = 1115;
inline constexpr int kBaseSurface = 1116;
inline constexpr int kPocketSurface = 1117;
inline constexpr int kAtcX = 1086;
inline constexpr int kAtcY = 1087;
inline constexpr int kAtcZ = 1092;
inline constexpr int kMoveZ = 1124;
inline constexpr int kFanuc = 1405;
inline constexpr int kYamazaki = 1406;
inline constexpr int kLeftHand = 1407;
inline constexpr int kRightHand = 1408;
inline constexpr int kLeads = 1409;
inline constexpr int kRange = 1410;
inline constexpr int kStepAllow = 1151;
inline constexpr int kPost = 1433;
}  // namespace screw_ctl

class CScrewDefineDlg : public CDefinitionFrameDlg {
 public:
  explicit CScrewDefineDlg(DocAtcTable& atc);

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnSelectionChanged(int id) override;
  platform::DialogColors Colors() override;
  void RefreshPage() override;

 private:
  void ChooseSurface(bool base);
  void ShowFormAndDirection();
};

// Runs the screw dialog modally; returns its end code.
int RunScrewDefineDialog(DocAtcTable& atc);

}  // namespace dorn
