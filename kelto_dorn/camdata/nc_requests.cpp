// NC run requests and the view commands of the CAM data: see nc_requests.h.
#include "kelto_dorn/camdata/nc_requests.h"
#include "kelto_dorn/camdata/screw_lead_dialog.h"

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/data_transfer_dialog.h"
#include "kelto_dorn/camdata/machining_info_dialog.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/camdata/machining_order_dialog.h"
#include "kelto_dorn/camdata/nc_check_dialog.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/camdata/post_setting_dialog.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/frame.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace dorn {

namespace {

// Title shared by the build-failure box and the skipped-items notice.
const std::string& Caption() { return platform::Sjis("ＮＣデータ作成"); }

// An empty list shows nothing, so a complete build stays silent; otherwise every skipped entry
// goes on its own line under the heading, in one exclamation box.
void ShowSkipped(const std::vector<std::string>& skipped) {
  if (skipped.empty()) return;
  std::string text = platform::Sjis("次のものは除いてＮＣデータを作りました:");
  for (const std::string& line : skipped) text += "\n" + line;
  platform::ShowMessageBox({text, Caption(), platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
}

// RunCamJob uses this to cut a wire definition's order list down to its first step.
bool IsWireKind(std::int32_t kind) {
  return kind == static_cast<std::int32_t>(MachiningKind::FourAxisWire) ||
         kind == static_cast<std::int32_t>(MachiningKind::TwoAxisWire);
}

// Presses a view command's button while its dialog runs.
class PressedButton {
 public:
  // Pressing in the constructor and releasing in the destructor brings the button back up on every
  // way out of the caller's scope.
  explicit PressedButton(int id) : id_(id) { Set(true); }
  ~PressedButton() { Set(false); }
  PressedButton(const PressedButton&) = delete;
  PressedButton& operator=(const PressedButton&) = delete;

 private:
  // With no main frame, pressing and releasing both do nothing.
  void Set(bool on) {
    if (platform::Frame* frame = GetAppMainWnd()) frame->SetCommandPressed(id_, on);
  }
  int id_;
};

}  // namespace

// Returns false with no message when CanBuild refuses. Otherwise a fresh builder writes the CAM
// data; a failed write shows the builder's reason with a stop icon and returns false, and a
// successful one reports any skipped items and returns true.
bool BuildHandover(const CamServices& services, int pitInClassification) {
  if (!CanBuild(services)) return false;
  auto builder =
      std::make_unique<CCamDataBuilder>(*services.definitions, *services.atc, *services.surfaces, *services.finishPass);
  builder->SetModelWindow(services.modelSteps);
  const CamBuildResult result = builder->CreateCamData(pitInClassification);
  if (!result.written) {
    platform::ShowMessageBox({result.failure + "\n" + platform::Sjis("ＮＣデータは作成されませんでした"), Caption(),
                              platform::MessageButtons::Ok, platform::MessageIcon::Stop});
    return false;
  }
  ShowSkipped(result.skipped);
  return true;
}

// Each step runs only if the one before it succeeded: build, save the drawing, run the hook, start
// the companion. A missing saveDrawing is skipped, but a missing startCompanion gives false, and
// the companion must return 0.
bool BuildAndStart(const CamServices& services, int pitInClassification, int startMode, int subMode,
                   const std::function<bool()>& beforeStart) {
  if (!BuildHandover(services, pitInClassification)) return false;
  if (services.saveDrawing) services.saveDrawing();
  if (beforeStart && !beforeStart()) return false;
  return services.startCompanion && services.startCompanion(startMode, subMode) == 0;
}

// Beeps and refuses when there is no working definition (kind 0). Otherwise it stores the working
// definition, builds an order list of its steps alone, builds and starts, and then restores the
// working definition and slot.
bool RunCamJob(const CamServices& services, int startMode, int subMode) {
  if (!CanBuild(services) || g_curMachiningDef.kind == 0) {
    SignalBeep();  // no working definition to run
    return false;
  }
  MachiningDefinition saved = g_curMachiningDef;
  int slot = g_curDefinitionSlot;
  const int countBefore = g_machiningCount;
  if (services.storeDefinition) services.storeDefinition(1);
  // A working definition stored as a new one now stands behind the others
  // under the number its index record carries: the working record that
  // comes back is that stored definition, so a later run stores it there
  // again instead of appending another copy.
  if (g_machiningCount == countBefore + 1) {
    // The stored record is the new last one: with 5 definitions before, it is index 5, and its
    // index key becomes the number used below.
    slot = countBefore;
    saved.number = g_machiningIndexTable.records[static_cast<std::size_t>(slot)].key;
  }
  // The order list is emptied first, so it holds only this definition's entries.
  TruncateMachiningOrder(0);
  int n = 0;
  // Entries are the number plus the step. Number 40 with three steps in use gives 40, 41, 42. The
  // loop stops at the first unused step, and a wire kind stops after 40.
  for (int step = 0; step < kStepCount && saved.stepTools[step].inUse != 0; ++step) {
    g_machiningOrderList[static_cast<std::size_t>(n++)] = saved.number + step;
    if (IsWireKind(saved.kind)) break;
  }
  g_machiningOrderCount = kOrderListInForce;
  const bool started = BuildAndStart(services, 0, startMode, subMode, [] {
    g_drawingHeader.machiningSetting444 = 0;  // the data-map output
    return true;
  });
  // The restore runs whether or not the run started, so the working definition and slot are those
  // from before the store.
  g_curDefinitionSlot = slot;
  g_curMachiningDef = saved;
  // For a four-axis wire, the working surface is reloaded from the surface named by the first
  // curve's key. This is skipped when the key is not found or its slot is out of range.
  if (saved.kind == static_cast<std::int32_t>(MachiningKind::FourAxisWire)) {
    const int index = FindSurfaceByKey(saved.curves[0].key);
    if (index != kNone) {
      const int surfaceSlot = g_surfaceIndexTable.records[static_cast<std::size_t>(index)].slot;
      if (surfaceSlot >= 0 && surfaceSlot < kSurfaceSlotCount) {
        g_curSurface = (*services.surfaces)[static_cast<std::size_t>(surfaceSlot)];
        g_surfaceIndexTable.currentSlot = surfaceSlot;
      }
    }
  }
  // Emptied again so this one-definition order is not left for later builds.
  TruncateMachiningOrder(0);
  return started;
}

// The three execute commands differ only in the start and sub modes passed to the companion:
// graphic 4/0, data map 1/6, creation 4/6. Unknown ids are ignored, and RunCamJob's result is
// dropped.
void OnExecuteCommand(const CamServices& services, int commandId) {
  switch (commandId) {
    case kCmdExecuteGraphic:
      RunCamJob(services, 4, 0);
      break;
    case kCmdExecuteDataMap:
      RunCamJob(services, 1, 6);
      break;
    case kCmdExecuteDataCreation:
      RunCamJob(services, 4, 6);
      break;
    case kCmdMachiningOrder:
      OnMachiningOrder(services);
      break;
    case kCmdNcDataCheck:
      OnNcDataCheck(services);
      break;
    default:
      break;
  }
}

void OnMachiningOrder(const CamServices& services) {
  // With no curves there is nothing to order, so no dialog opens.
  if (g_curveCount <= 0) return;
  PressedButton pressed(kCmdMachiningOrder);
  FocusedEditIndex = 1;
  CMachiningOrderM00Dlg dialog(services);
  dialog.DoModal();
  FocusedEditIndex = 0;
}

void OnNcDataCheck(const CamServices& services) {
  CNcDataCheckDlg dialog(services);
  dialog.DoModal();
}

// Each handler calls services() when it runs, not at install, so commands see the services of that
// moment. The post settings and machining info dialogs take none.
void InstallCamDataCommands(std::function<CamServices()> services) {
  g_commandEngines.camDataRun = [services](int id) { OnExecuteCommand(services(), id); };
  g_commandEngines.machiningOrder = [services] { OnMachiningOrder(services()); };
  g_commandEngines.ncDataCheck = [services] { OnNcDataCheck(services()); };
  g_commandEngines.ncTransferDialog = [services](handover::DrawingHeader& header) {
    return RunDataTransferDialog(services(), header);
  };
  g_commandEngines.postSettingsDialog = [] {
    CPostSettingDlg dialog;
    return dialog.DoModal();
  };
  g_commandEngines.machiningInfoDialog = [] { return RunMachiningInfoDialog(); };
  InstallScrewLeadPrint();
}

}  // namespace dorn
