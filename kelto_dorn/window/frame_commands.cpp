// The main frame's commands: bar menus, layers, the layer tiles, the exit
// commands, the display switches, the dimension pick modes, the settings it
// opens and the files it hands to the desktop. See main_frame.h.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/drawing_hooks.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/app/view_state.h"
#include "kelto_dorn/dialogs/login_dialog.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/file_fault.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/window/command_ids.h"
#include "kelto_dorn/window/main_frame.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"

namespace dorn {

namespace {

// The value the angle reference switch is set to when turned on; the toggle below tests only for
// zero, so any non-zero value reads as on.
constexpr int kSwitchOn = 0xFFFF;
// Prompt numbers shown for the cross and the line pick modes of the dimensions.
constexpr int kPromptDimensionCross = 13;
constexpr int kPromptDimensionLine = 14;

// Ids 33197 to 33200 inclusive form one group: Handles claims them and OnCommand passes them to
// the figure engine's beginFigureCommand.
bool IsSameDiameterCommand(int id) { return id >= 33197 && id <= 33200; }
// True only while the active command lies in 33145..33151; only then does a pick mode change run
// the dimension command again.
bool IsActiveDimensionCommand() { return g_curCommand >= 33145 && g_curCommand <= 33151; }

// Restarts the layer tile overview at layer 0 with every mark cleared, then redraws. With
// markForDeletion the deletion marking flag is set as well; it is only ever set here, so a plain
// overview leaves it as it was.
void ShowLayerTiles(bool markForDeletion) {
  g_layerOverview = kOverviewPending;
  g_overviewFirstLayer = 0;
  g_overviewMarks.fill(0);
  if (markForDeletion) g_layerDeleteMarking = 1;
  RedrawView();
}

}  // namespace

// Switches dimension picking between the cross mode (dimPickMode 0) and the line mode (1). For the
// cross id while the active command is 33146, 33147 or 33161, only the mode word changes.
// Otherwise the pick state, the prompt and possibly the active dimension command follow the
// choice.
void CMainFrame::OnDimensionPickMode(int id) {
  // A reference, so the writes below go straight into the shared dimension style.
  int& mode = g_dimensionStyle.dimPickMode;
  if (id == cmd::kDimensionCrossMode && (g_curCommand == 33146 || g_curCommand == 33147 || g_curCommand == 33161)) {
    // The diameter, radius and distance dimensions only change their mode.
    mode = 1;
    return;
  }
  const bool cross = id == cmd::kDimensionCrossMode;
  mode = cross ? 0 : 1;
  // The command id itself becomes the pick state, so the next left click is dispatched on that id.
  g_pickState = id;
  ShowPromptHook(cross ? kPromptDimensionCross : kPromptDimensionLine);
  // Runs again only when the engine entry is installed; without it only the mode, the pick state
  // and the prompt change.
  if (IsActiveDimensionCommand() && g_commandEngines.runDimensionCommand)
    g_commandEngines.runDimensionCommand(g_curCommand);
}

namespace {

// Hands a file to the desktop's program for its kind; a file that is not
// there, or no program for it, is said so with where the file is.
void OpenFileWithDesktop(const std::filesystem::path& file) {
  // A failure to start is reported with the platform's message; a started program needs nothing
  // more.
  const platform::ProcessResult opened = platform::OpenWithDesktop(file);
  if (!opened.started) ReportFileFault(opened.message);
}

}  // namespace

void CMainFrame::OpenProgramFile(const char* name) {
  // The name is resolved against the program folder, e.g. "FANUC.txt" for kCoordFileB.
  OpenFileWithDesktop(platform::ResolvePath(g_programFolder, name));
}

// Builds the path unit\second\DAT\<drawing name><fixed suffix> under the data folder from the
// current drawing header; the three header fields go through FieldText and the suffix through
// platform::Sjis before joining.
void CMainFrame::OpenToolReport() {
  const handover::DrawingHeader& h = g_drawingHeader;
  const std::string relative = platform::FieldText(h.unitName) + "\\" + platform::FieldText(h.secondName) + "\\DAT\\" +
                               platform::FieldText(h.drawingName) + platform::Sjis("加工詳細工具情報.CSV");
  OpenFileWithDesktop(platform::ResolvePath(g_dataFolder, relative));
}

// Claims an id when it is a bar menu command, a layer command or in 33197..33200, and otherwise
// when it appears in the fixed list.
bool CMainFrame::Handles(int id) const {
  static constexpr int kFrameIds[] = {
      cmd::kPreviousBarMenu,    cmd::kBarMenuAll,        cmd::kLayerOverview,    cmd::kLayerDelete,
      cmd::kExitSaveSize,       cmd::kExitStandardSize,  cmd::kExitMaximized,    cmd::kAngle90Reference,
      cmd::kDimensionValues,    cmd::kCadDisplay,        cmd::kCoordinateAxes,   cmd::kThickLine,
      cmd::kDimensionCrossMode, cmd::kDimensionLineMode, cmd::kDefinitionGroups, cmd::kFileServer,
      cmd::kCoordFileA,         cmd::kCoordFileB,        cmd::kToolReportA,      cmd::kToolReportB,
      cmd::kUnitName,           cmd::kSecondName,        cmd::kFileName,         cmd::kMachineName};
  if (BarMenuOfCommand(id) || LayerOfCommand(id) >= 0 || IsSameDiameterCommand(id)) return true;
  // A linear search over the 24 fixed ids.
  return std::find(std::begin(kFrameIds), std::end(kFrameIds), id) != std::end(kFrameIds);
}

// Tries the bar menu, the layer and the 33197..33200 range in that order, then the switch; returns
// true for each id it acts on and false for any id none of these takes.
bool CMainFrame::OnCommand(int id) {
  if (const BarMenu* menu = BarMenuOfCommand(id)) {
    ShowBarMenu(*menu);
    return true;
  }
  // LayerOfCommand gives a negative value for an id that is not a layer command.
  if (const int layer = LayerOfCommand(id); layer >= 0) {
    SelectLayer(layer);
    return true;
  }
  if (IsSameDiameterCommand(id)) {
    if (g_commandEngines.beginFigureCommand) g_commandEngines.beginFigureCommand(id);
    return true;
  }
  switch (id) {
    case cmd::kPreviousBarMenu:
      ShowPreviousBarMenu();
      return true;
    case cmd::kBarMenuAll:
      ToggleSimultaneousBarMenus();
      return true;
    case cmd::kLayerOverview:
      ShowLayerTiles(false);
      return true;
    case cmd::kLayerDelete:
      ShowLayerTiles(true);
      return true;
    case cmd::kExitSaveSize:
    case cmd::kExitStandardSize:
    case cmd::kExitMaximized:
      SaveRectAndClose(id);
      return true;
    case cmd::kAngle90Reference:
      // Toggles between 0 and kSwitchOn.
      g_view.m_angleReference90 = g_view.m_angleReference90 ? 0 : kSwitchOn;
      return true;
    case cmd::kDimensionValues:
      // Any value other than 1 becomes 1, so 1 toggles to 0 and 0 to 1.
      g_showDimensions = g_showDimensions == 1 ? 0 : 1;
      g_view.m_rubberBandCount = 0;
      RedrawView();
      return true;
    case cmd::kCadDisplay:
      // 0 -> 1 (dimension values on) -> 2 (dimension values off) -> 0.
      g_view.m_cadDisplayMode = (g_view.m_cadDisplayMode + 1) % 3;
      // Mode 0 leaves g_showDimensions as it was: from mode 2 (values off) the next press gives
      // mode 0 with the values still off.
      if (g_view.m_cadDisplayMode == 1) g_showDimensions = 1;
      if (g_view.m_cadDisplayMode == 2) g_showDimensions = 0;
      RedrawView();
      return true;
    case cmd::kCoordinateAxes:
      g_showAxes = g_showAxes ? 0 : 1;
      RedrawView();
      return true;
    case cmd::kThickLine:
      // XOR flips only the kAttrThick bit and keeps the other attribute bits.
      g_figureAttribute ^= kAttrThick;
      return true;
    case cmd::kDimensionCrossMode:
    case cmd::kDimensionLineMode:
      OnDimensionPickMode(id);
      return true;
    case cmd::kDefinitionGroups:
      if (g_commandEngines.definitionGroupDialog) {
        // ModalDepth is raised for the dialog and lowered afterwards only while positive, so this
        // path never takes it below zero.
        ++ModalDepth;
        g_commandEngines.definitionGroupDialog();
        if (ModalDepth > 0) --ModalDepth;
      }
      return true;
    case cmd::kFileServer: {
      CLoginDlg login;
      // The file server dialog opens only after the login returns kIdOk and only when its engine
      // entry is installed; ModalDepth is then set to 0, whatever depth it had before.
      ++ModalDepth;
      if (login.DoModal() == platform::kIdOk && g_commandEngines.fileServerDialog) g_commandEngines.fileServerDialog();
      ModalDepth = 0;
      return true;
    }
    case cmd::kCoordFileA:
      OpenProgramFile("TOSNUC.txt");
      return true;
    case cmd::kCoordFileB:
      OpenProgramFile("FANUC.txt");
      return true;
    // Both tool report ids open the same file.
    case cmd::kToolReportA:
    case cmd::kToolReportB:
      OpenToolReport();
      return true;
    default:
      return false;
  }
}

}  // namespace dorn
