/*
 * Installs the machining menu commands and their dialogs into the shared hook tables
 * g_definitionFlow, g_commandEngines and g_drawingHooks as lambdas. BindDocument points the
 * definition flow at the current document's definitions and ATC table before commands run. The
 * lambdas read those pointers at call time, and most return define_end::kCancel when no table is
 * bound. InstallMachiningCommands has to run before any of these hooks is used; it installs the
 * flow services, condition openers and settings dialogs, then the command entries.
 */
#include "kelto_dorn/machining/dialogs/machining_commands.h"

#include <memory>

#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/drawing_hooks.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/camdata/program_number_dialog.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/document.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/dialogs/approach_dialogs.h"
#include "kelto_dorn/machining/dialogs/capsule_commands.h"
#include "kelto_dorn/machining/dialogs/capsule_machining_dialog.h"
#include "kelto_dorn/machining/dialogs/capsule_name_dialogs.h"
#include "kelto_dorn/machining/dialogs/define_group_dialog.h"
#include "kelto_dorn/machining/dialogs/definition_list_dialog.h"
#include "kelto_dorn/machining/dialogs/machine_change.h"
#include "kelto_dorn/machining/dialogs/time_estimate_dialog.h"
#include "kelto_dorn/machining/dialogs/condition_openers_install.h"
#include "kelto_dorn/machining/dialogs/defaults_dialog.h"
#include "kelto_dorn/machining/dialogs/definition_frame_dialog.h"
#include "kelto_dorn/machining/dialogs/contour_define_dialog.h"
#include "kelto_dorn/machining/dialogs/hole_aux_dialogs.h"
#include "kelto_dorn/machining/dialogs/hole_define_dialog.h"
#include "kelto_dorn/machining/dialogs/hole_process_dialog.h"
#include "kelto_dorn/machining/dialogs/single_step_hole_dialogs.h"
#include "kelto_dorn/machining/dialogs/surface_define_dialog.h"
#include "kelto_dorn/machining/dialogs/surface_style_dialogs.h"
#include "kelto_dorn/machining/dialogs/screw_define_dialog.h"
#include "kelto_dorn/machining/dialogs/taper_define_dialog.h"
#include "kelto_dorn/machining/dialogs/wire_define_dialog.h"
#include "kelto_dorn/machining/hole_shapes.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/tooldb/hole_processes.h"

namespace dorn {
namespace {

// The flow reaches the document that is open now.
bool BindDocument() {
  CKelDoc* doc = g_pDocument;
  // With no document, both pointers are cleared so no earlier document stays reachable; the result
  // gates every command that needs a document.
  g_definitionFlow.definitions = doc != nullptr ? &doc->definitions : nullptr;
  g_definitionFlow.atc = doc != nullptr ? &doc->atc : nullptr;
  return doc != nullptr;
}

void InstallFlowServices() {
  DefinitionFlowServices& f = g_definitionFlow;
  // Each lambda tests g_pDocument or the bound table when called, not when installed, so it
  // follows whichever document is open then.
  f.saveDrawing = [] {
    if (g_pDocument != nullptr) SaveDrawing(*g_pDocument);
  };
  f.resetFigureAndSurface = [] {
    ClearCurrentFigure();
    ResetSurfaceRecord();
  };
  f.openFrame = [](DefinitionRunner runner) {
    return g_definitionFlow.atc != nullptr ? OpenDefinitionFrame(runner, *g_definitionFlow.atc) : define_end::kCancel;
  };
  f.kindDialogs[static_cast<int>(DefinitionRunner::Hole)] = [] {
    return g_definitionFlow.atc != nullptr ? RunHoleDefineDialog(*g_definitionFlow.atc) : define_end::kCancel;
  };
  f.kindDialogs[static_cast<int>(DefinitionRunner::HelicalHole)] = [] {
    return g_definitionFlow.atc != nullptr ? RunHelicalHoleDialog(*g_definitionFlow.atc) : define_end::kCancel;
  };
  f.kindDialogs[static_cast<int>(DefinitionRunner::DeepHole)] = [] {
    return g_definitionFlow.atc != nullptr ? RunDeepHoleDialog(*g_definitionFlow.atc) : define_end::kCancel;
  };
  // The runner is captured by value so one contour dialog serves both contour kinds.
  for (DefinitionRunner runner : {DefinitionRunner::Contour, DefinitionRunner::CharContour}) {
    f.kindDialogs[static_cast<int>(runner)] = [runner] {
      return g_definitionFlow.atc != nullptr ? RunContourDefineDialog(runner, *g_definitionFlow.atc)
                                             : define_end::kCancel;
    };
  }
  f.kindDialogs[static_cast<int>(DefinitionRunner::Axis25)] = [] {
    return g_definitionFlow.atc != nullptr ? RunAxis25DefineDialog(*g_definitionFlow.atc) : define_end::kCancel;
  };
  f.kindDialogs[static_cast<int>(DefinitionRunner::Surface3Axis)] = [] {
    return g_definitionFlow.atc != nullptr ? RunSurface3AxisDefineDialog(*g_definitionFlow.atc) : define_end::kCancel;
  };
  f.kindDialogs[static_cast<int>(DefinitionRunner::Model)] = [] {
    return g_definitionFlow.atc != nullptr ? RunModelDefineDialog(*g_definitionFlow.atc) : define_end::kCancel;
  };
  // The wire dialog takes no ATC table, so it runs even when none is bound.
  f.kindDialogs[static_cast<int>(DefinitionRunner::Wire)] = [] { return RunWireDefineDialog(); };
  f.kindDialogs[static_cast<int>(DefinitionRunner::Screw)] = [] {
    return g_definitionFlow.atc != nullptr ? RunScrewDefineDialog(*g_definitionFlow.atc) : define_end::kCancel;
  };
  f.kindDialogs[static_cast<int>(DefinitionRunner::Taper)] = [] {
    return g_definitionFlow.atc != nullptr ? RunTaperDefineDialog(*g_definitionFlow.atc) : define_end::kCancel;
  };
  // Adapts the flow's argument order to AskConditionPoint, which takes the title last with a 0
  // before it.
  f.pointInput = [](const char* title, const char* xLabel, const char* yLabel, double& x, double& y) {
    return AskConditionPoint(xLabel, yLabel, x, y, 0, title);
  };
  f.definitionList = [](int& action) {
    // Returns 2 without showing the list when no document is bound.
    if (g_definitionFlow.definitions == nullptr || g_definitionFlow.atc == nullptr) return 2;
    return RunDefineListDialog(*g_definitionFlow.definitions, *g_definitionFlow.atc, action);
  };
  f.capsuleDialog = [] {
    CCapsuleMachiningDlg dialog;
    return RunModalDialog(dialog);
  };
}

// The settings dialogs of the definition menu.
void InstallSettingsDialogs() {
  CommandEngines& e = g_commandEngines;
  e.timeEstimateDialog = [] {
    CTimeEstimateDlg dialog;
    return RunModalDialog(dialog);
  };
  e.modelBoxDialog = RunModelBoxDialog;
  e.capsuleNameDialog = [] {
    CCapsuleNameSetDlg dialog;
    return RunModalDialog(dialog);
  };
  e.definitionGroupDialog = [] {
    // This dialog is created on the heap and run through its own DoModal instead of
    // RunModalDialog.
    auto dialog = std::make_unique<CDefineGroupDlg>();
    return dialog->DoModal();
  };
}

}  // namespace

// Only the ids listed here reach RunMachiningMenuCommand; any other id is dropped.
bool MachiningCommandAvailable(int id) {
  switch (id) {
    case define_cmd::kContour:
    case define_cmd::kCharContour:
    case define_cmd::kTaper:
    case define_cmd::kHole:
    case define_cmd::kHelicalHole:
    case define_cmd::kDeepHole:
    case define_cmd::kAxis25:
    case define_cmd::kSurface3Axis:
    case define_cmd::kModel:
    case define_cmd::kDefaults:
    case define_cmd::kDefinitionList:
    case define_cmd::kCapsule:
    case define_cmd::kChangeMachine:
    case define_cmd::kWire:
    case define_cmd::kProgramNumber:
    case define_cmd::kScrew:
      return true;
    default:
      return false;
  }
}

void RunMachiningMenuCommand(int id) {
  // Binding happens on every command, so the flow always works on the document open at that
  // moment.
  if (!MachiningCommandAvailable(id) || !BindDocument()) return;
  // Defaults, capsule, machine change and program number are handled here and never reach
  // RunMachiningCommand.
  if (id == define_cmd::kDefaults) {
    CDefineDefaultsDlg dialog;
    RunModalDialog(dialog);
    return;
  }
  if (id == define_cmd::kCapsule) {
    OnCapsuleMachining();
    return;
  }
  if (id == define_cmd::kChangeMachine) {
    ChangeMachine(g_pDocument->definitions, g_pDocument->atc);
    return;
  }
  if (id == define_cmd::kProgramNumber) {
    RunProgramNumberDialog();
    return;
  }
  // The definition list opens only when at least one machining definition exists.
  if (id == define_cmd::kDefinitionList && g_machiningCount <= 0) return;
  // Both contour commands reset g_pickMode2 to 0 before running.
  if (id == define_cmd::kContour || id == define_cmd::kCharContour) g_pickMode2 = 0;
  RunMachiningCommand(id);
}

void InstallMachiningCommands() {
  InstallFlowServices();
  InstallConditionOpeners();
  InstallSettingsDialogs();
  CommandEngines& e = g_commandEngines;
  e.machiningCommand = [](int id) { RunMachiningMenuCommand(id); };
  e.machiningCommandAvailable = [](int id) { return MachiningCommandAvailable(id); };
  // Without a document the command returns 0 and nothing is defined.
  e.defineMachining = [](int command) { return BindDocument() ? DefineMachining(command) : 0; };
  e.definitionCurvePick = [](bool picked) {
    if (BindDocument()) DefinitionCurvePick(picked);
  };

  // Without a document this returns 0, while the ATC rank hook below returns 2.
  e.holeProcessDialog = [] { return g_pDocument != nullptr ? RunHoleProcessDialog(g_pDocument->atc) : 0; };
  e.boxHoleStyleDialog = [] {
    CBoxHoleStyleDlg dialog;
    return RunModalDialog(dialog);
  };
  e.atcRankDialog = [] { return g_pDocument != nullptr ? RunAtcRankConfirmDialog(g_pDocument->definitions) : 2; };
  // The drawing paints the hole definitions on their hole figures.
  g_drawingHooks.forEachHoleDefinition = [](std::int32_t key, const HoleDefinitionVisit& visit) {
    if (g_pDocument != nullptr) ForEachHoleDefinition(g_pDocument->definitions, g_machiningCount, key, visit);
  };
  // The register print rebinds each hole process it prints.
  e.matchToolsToAtcTable = [](HoleProcessRecord& process) {
    if (g_pDocument != nullptr) MatchHoleProcessToAtcTable(process, g_pDocument->atc);
  };
}

}  // namespace dorn
