#include "kelto_dorn/machining/dialogs/screw_define_dialog.h"

#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/machining_range_dialog.h"
#include "kelto_dorn/camdata/screw_lead_dialog.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/dialogs/definition_dialog_parts.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/screw_surfaces.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace ctl = screw_ctl;

namespace {

using namespace control_table;

constexpr unsigned kReadOnly = platform::control_style::kReadOnly;
constexpr int kGroupScrew = 1270, kGroupForm = 1271;
constexpr int kScrewColours = 8;
// The least tool diameter: a tool of no size still has one.
constexpr float kLeastDiameter = 0.0000001f;

std::vector<ControlSpec> ScrewControls() {
  return {
      ControlSpec(ControlKind::GroupBox, kGroupScrew, "", 0),
      Label("ポスト", kGroupScrew),
      ControlSpec(ControlKind::ComboBox, ctl::kPost, "", kGroupScrew, 200, 0, platform::control_style::kDropList),
      Label("スクリュー[φ]", kGroupScrew), Edit(ctl::kScrewDiameter, kGroupScrew),
      Label("ベースＹＺ曲面", kGroupScrew), Edit(ctl::kBaseSurface, kGroupScrew, kReadOnly, 200),
      Label("ポケットＸＺ曲面", kGroupScrew), Edit(ctl::kPocketSurface, kGroupScrew, kReadOnly, 200),
      Label("ATC原点[X]", kGroupScrew), Edit(ctl::kAtcX, kGroupScrew),
      Label("[Y]", kGroupScrew), Edit(ctl::kAtcY, kGroupScrew),
      Label("[Z]", kGroupScrew), Edit(ctl::kAtcZ, kGroupScrew),
      Label("工具移動[Z]", kGroupScrew), Edit(ctl::kMoveZ, kGroupScrew),
      ControlSpec(ControlKind::GroupBox, kGroupForm, "", 0),
      Toggle(ctl::kFanuc, "FANUC", kGroupForm), Toggle(ctl::kYamazaki, "YAMAZAKI", kGroupForm),
      Label("回転方向", kGroupForm),
      Toggle(ctl::kLeftHand, "左回り", kGroupForm), Toggle(ctl::kRightHand, "右回り", kGroupForm),
      Button(ctl::kLeads, "リード登録", kGroupForm), Button(ctl::kRange, "加工範囲登録", kGroupForm),
      Button(ctl::kStepAllow, "STEP/ALLOW", kGroupForm),
  };
}

MachiningDefinition& D() { return g_curMachiningDef; }

// The name of the surface whose key is stored; an unknown key, none.
bool SurfaceName(std::int32_t key, std::string& name) {
  const int i = FindSurfaceByKey(key);
  if (i < 0 || i >= g_surfaceIndexTable.count) return false;
  name = platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(i)].name);
  return true;
}

}  // namespace

CScrewDefineDlg::CScrewDefineDlg(DocAtcTable& atc)
    : CDefinitionFrameDlg(DefinitionRunner::Screw, atc, ScrewControls(), {}) {
  NumericFieldSet& f = Fields();
  AddAtcOriginFields(f, ctl::kAtcX, ctl::kAtcY, ctl::kAtcZ, ctl::kMoveZ);
  f.Add({ctl::kScrewDiameter, [](double v) { CurrentStep().chamferSize = v; },
         [] { return NumberText(CurrentStep().chamferSize); }});
}

platform::DialogColors CScrewDefineDlg::Colors() {
  SetDialogColors(kScrewColours);
  return platform::Dialog::Colors();
}

bool CScrewDefineDlg::OnInit() {
  g_curStepIndex = 0;
  g_definitionPickCount = 0;
  FocusedEditIndex = 0;
  AtcRecord& tool = D().stepTools[0];
  tool.inUse = 1;
  if (tool.diameter == 0.0f) tool.diameter = 0.000001f;
  CDefinitionFrameDlg::OnInit();
  // The screw has no contour stock, reference Z, area cut, chamfer, repeat,
  // corner feed, bottom, centre, overrun or compensation of its own; its
  // move Z is the kind's field.
  for (int id : {frame_ctl::kContourStock, frame_ctl::kReferenceZ, frame_ctl::kMoveZ, frame_ctl::kAreaCut,
                 frame_ctl::kChamfer, frame_ctl::kRepeat, frame_ctl::kReset, frame_ctl::kCornerFeed,
                 frame_ctl::kBottom, frame_ctl::kCentre, frame_ctl::kOverrun, frame_ctl::kCompensation}) {
    Show(id, false);
  }
  FillPostCombo(*this, ctl::kPost, D());
  RefreshPage();
  return true;
}

void CScrewDefineDlg::RefreshPage() {
  // The diameter is twice the two radii, whatever the tip length.
  AtcRecord& tool = CurrentStepTool();
  tool.diameter = 2.0f * (tool.cornerRadius + tool.flatRadius);
  if (tool.diameter == 0.0f) tool.diameter = kLeastDiameter;
  CDefinitionFrameDlg::RefreshPage();
  const CurveListItem& item = D().curves[0];
  std::string name;
  if (SurfaceName(item.key, name)) SetText(ctl::kBaseSurface, name);
  if (SurfaceName(item.sectionKey, name)) SetText(ctl::kPocketSurface, name);
  ShowFormAndDirection();
}

void CScrewDefineDlg::ShowFormAndDirection() {
  const bool second = D().curves[0].directionFlag != 0;
  SetCheck(ctl::kFanuc, second ? 0 : 1);
  SetCheck(ctl::kYamazaki, second ? 1 : 0);
  const bool right = D().steps[0].stepMode != 0;
  SetCheck(ctl::kLeftHand, right ? 0 : 1);
  SetCheck(ctl::kRightHand, right ? 1 : 0);
}

void CScrewDefineDlg::ChooseSurface(bool base) {
  CommitFocusedField(true);
  if (base) {
    PickScrewBaseSurface();
  } else {
    PickScrewPocketSurface();
  }
  RefreshPage();
  // The focus leaves the edit, so that entering it again asks again.
  SetFocus(ctl::kScrewDiameter);
}

void CScrewDefineDlg::OnFocusGained(int id) {
  if (id == ctl::kBaseSurface || id == ctl::kPocketSurface) return ChooseSurface(id == ctl::kBaseSurface);
  const bool committing = Fields().Focused() != 0 && Fields().Focused() != id && Fields().Find(id) != nullptr;
  CDefinitionFrameDlg::OnFocusGained(id);
  // A radius committed by the move of the focus changes the diameter.
  if (committing) RefreshPage();
}

void CScrewDefineDlg::OnSelectionChanged(int id) {
  if (id == ctl::kPost) {
    StorePostChoice(*this, id, D());
    return RefreshPage();
  }
  CDefinitionFrameDlg::OnSelectionChanged(id);
}

void CScrewDefineDlg::OnClick(int id) {
  MachiningDefinition& d = D();
  switch (id) {
    // The form and the direction act at once; the field under edit stays
    // as typed (a refresh of the page would show the stored value over it).
    case ctl::kFanuc:
    case ctl::kYamazaki:
      d.curves[0].directionFlag = id == ctl::kYamazaki ? 1 : 0;
      return ShowFormAndDirection();
    case ctl::kLeftHand:
    case ctl::kRightHand:
      d.steps[0].stepMode = id == ctl::kRightHand ? 1 : 0;
      return ShowFormAndDirection();
    // The lead table, the range and STEP/ALLOW open without a commit.
    case ctl::kLeads:
      RunScrewLeadDialog();
      return RefreshPage();
    case ctl::kRange:
      RunMachiningRangeDialog();
      return RefreshPage();
    case ctl::kStepAllow:
      if (g_conditionOpeners.figureResolution) g_conditionOpeners.figureResolution();
      return RefreshPage();
    case frame_ctl::kCancel:
      return EndDialog(define_end::kCancel);
    default:
      break;
  }
  CDefinitionFrameDlg::OnClick(id);
}

int RunScrewDefineDialog(DocAtcTable& atc) {
  CScrewDefineDlg dialog(atc);
  return RunModalDialog(dialog);
}

}  // namespace dorn
