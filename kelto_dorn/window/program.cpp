// The start of Kelto_Dorn: see program.h.
#include "kelto_dorn/window/program.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/drawing_hooks.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/app/view_state.h"
#include "kelto_dorn/camdata/nc_requests.h"
#include "kelto_dorn/camdata/post_list_dialog.h"
#include "kelto_dorn/document/cam_requests.h"
#include "kelto_dorn/document/document.h"
#include "kelto_dorn/files/files_commands.h"
#include "kelto_dorn/files/files_state.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/dialogs/prompt_state.h"
#include "kelto_dorn/drawing/drawing_state.h"
#include "kelto_dorn/drawing/curve_engines.h"
#include "kelto_dorn/drawing/dimensions.h"
#include "kelto_dorn/drawing/figure_handlers.h"
#include "kelto_dorn/drawing/operation_engines.h"
#include "kelto_dorn/drawing/picking_engines.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/machining/dialogs/centring_dialog.h"
#include "kelto_dorn/machining/dialogs/finish_pass_dialog.h"
#include "kelto_dorn/machining/dialogs/machining_commands.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/dialogs/surface_commands.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/tooldb/atc_list.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "kelto_dorn/tooldb/dialogs/database_dialogs.h"
#include "kelto_dorn/tooldb/hole_processes.h"
#include "kelto_dorn/window/main_frame.h"
#include "kelto_dorn/window/app_instance.h"
#include "kelto_dorn/window/printing.h"
#include "platform/application.h"
#include "platform/text.h"
#include "platform/qt/qt_backend.h"

namespace dorn {

namespace {

// The key of the working definition's current curve-list item.
std::int32_t CurrentItemKey() {
  // The index is clamped to 0..kCurveItemCount-1 before use, so an out-of-range g_curContourItem
  // reads the nearest end item instead of past the array; for example, -1 reads item 0.
  return g_curMachiningDef.curves[static_cast<std::size_t>(std::clamp(g_curContourItem, 0, kCurveItemCount - 1))].key;
}

}  // namespace

// The message value sources are set first, then the engines and command tables are installed in
// turn. Installers given a lambda call it to build their services or tables when they need them.
void InstallCommandEngines() {
  // The numbered messages name files through the kernel's shared text buffer.
  MessageValueSources sources;
  // strnlen bounds the read by the buffer's size, so a buffer without a terminating zero still
  // yields at most sizeof g_textBuffer characters.
  sources.textBuffer = [] { return std::string(g_textBuffer, ::strnlen(g_textBuffer, sizeof g_textBuffer)); };
  sources.holeProcessName = [] { return platform::FieldText(g_holeProcess.name); };
  // The step and curve-list item the open definition dialog shows.
  sources.currentStepIndex = [] { return g_curStepIndex; };
  sources.curveNameOfCurrentItem = []() -> std::optional<std::string> {
    const int curve = FindCurveByKey(CurrentItemKey());
    // FindCurveByKey's result is checked against 0..g_curveCount-1 before it indexes the curve
    // table, so a missing key gives no name.
    if (curve < 0 || curve >= g_curveCount) return std::nullopt;
    return platform::FieldText(g_curveTable[static_cast<std::size_t>(curve)].name);
  };
  sources.surfaceNameOfCurrentItem = []() -> std::optional<std::string> {
    const std::int32_t key = CurrentItemKey();
    // The scan is bounded by both the table's count and its slot count, so a count above the slots
    // cannot read past the records.
    const int n = std::min(g_surfaceIndexTable.count, kSurfaceSlotCount);
    for (int i = 0; i < n; ++i) {
      // The first record whose key matches wins, and later duplicates are never looked at.
      if (g_surfaceIndexTable.records[static_cast<std::size_t>(i)].key == key)
        return platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(i)].name);
    }
    return std::nullopt;
  };
  SetMessageValueSources(std::move(sources));
  InstallPickingEngines();
  InstallCurveEngines();
  InstallFigureEngines();
  InstallDimensionEngines();
  InstallOperationEngines();
  // The NC dialogs open the finishing-pass and centring settings.
  InstallCamDataCommands([] {
    // This starts from the current document's CAM services and replaces only the two dialog
    // entries. Each call builds a fresh dialog and runs it modally.
    CamServices services = CurrentDocumentCamServices();
    services.finishPassDialog = [] {
      CFinishPassInitDlg dialog;
      RunModalDialog(dialog);
    };
    services.autoCentringDialog = [] {
      CAutoCenteringDlg dialog;
      RunModalDialog(dialog);
    };
    return services;
  });
  InstallFileCommands();
  InstallMachineChoiceDialog();
  InstallDatabaseDialogs([] {
    DatabaseTables tables;
    // Without a document the tables stay default-constructed. With one, they hold the addresses of
    // the document's tools and atc tables, read anew on each call.
    if (g_pDocument != nullptr) tables = {&g_pDocument->tools, &g_pDocument->atc};
    return tables;
  });
  InstallMachiningCommands();
  InstallSurfaceCommands();
  // The drawing commands, picking, curves, dimensions, surfaces, machining,
  // CAM data and file exchange install their entries here as each joins the
  // program; an entry not installed leaves its commands disabled.
}

// This returns the listed modules' shared state to its start values, then sets printing idle and
// both bar-menu words to 2.
void ResetProgramState() {
  ResetAppState();
  ResetViewState();
  ResetDrawingHooks();
  ResetCommandEngines();
  ResetViewAccess();
  ResetSurfaceState();
  ResetSurfaceFlow();
  ResetMachiningState();
  ResetAtcListState();
  ResetDbSelection();
  ResetPromptState();
  ResetDocumentState();
  ResetDrawingState();
  ResetMessageValueSources();
  ResetFilesState();
  g_printMode = kPrintIdle;
  g_curBarMenu = g_prevBarMenu = 2;
}

bool StartKeltoDorn(CKelApp& app) {
  // State is reset before StartupSystem and the engines are installed before InitInstance.
  // InitInstance's result is what StartKeltoDorn returns.
  ResetProgramState();
  StartupSystem();
  InstallCommandEngines();
  return app.InitInstance();
}

void FinishKeltoDorn() {
  // The exit released the store already; it is never released twice.
  if (g_figureStore.started()) ReleaseSystemResources();
}

int RunKeltoDorn(int& argc, char** argv, const ProgramHooks& hooks) {
  // The Qt backend is installed before the application object is built.
  platform::qt::InstallQtBackend(argc, argv);
  int code = 0;
  {
    // The application lives in an inner block, so it is destroyed before FinishKeltoDorn runs.
    CKelApp app;
    if (!StartKeltoDorn(app)) {
      // A failed start gives exit code 1 and skips the event loop.
      code = 1;
    } else {
      // onShown is posted as a task, so it runs from the event loop once that starts. The captured
      // references stay valid because app outlives the loop within this block.
      if (hooks.onShown) platform::PostTask([&app, &hooks] { hooks.onShown(app); });
      code = platform::RunEventLoop();
    }
  }
  // This runs whether the start failed or the loop ended.
  FinishKeltoDorn();
  return code;
}

}  // namespace dorn
