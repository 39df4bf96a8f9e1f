// The surface definition list command: see surface_list_command.h.
#include "kelto_dorn/surfaces/surface_list_command.h"

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"

namespace dorn {

namespace {

constexpr int kAllCode = 9999;

// Unlike the flow's own command end, this does not redraw the view; only a delete of every surface
// redraws.
void EndListCommand(int command) {
  g_surfaceCommandActive = 0;
  g_pickState = 0;
  EndPick(command);
}

bool LoadSurfaceOfIndex(int index) {
  if (index < 0 || index >= g_surfaceIndexTable.count) return false;
  return GetSurface(g_surfaceIndexTable.records[static_cast<std::size_t>(index)].slot);
}

// Edits surface `index`; stored or cancelled at once, the list comes back
// (a pick asked for goes on in the pick sequence, which brings it back).
void EditFromList(int index, int command) {
  LoadSurfaceOfIndex(index);
  EditSurface(index);
  // The list command is queued rather than called, so the list reopens only after the current
  // entry has returned.
  if (g_surfaceEditFlag != kEditBackToList) return;
  EndListCommand(command);
  g_surfaceEditFlag = 0;
  QueueSurfaceCommand(surface_cmd::kEditList);
}

}  // namespace

int RunSurfaceListCommand(int mode, int command) {
  if (mode == 0) return 0;
  // The kind word of g_curSurface holds the list mode only while the definition list is open, and
  // is cleared once it closes.
  g_curSurface.kind = mode;
  g_chosenSurfaces.clear();
  int finalMode = mode;
  // The list can hand back a different mode in finalMode, and the switch below goes by that mode,
  // not by the one it opened in. With no list installed the result counts as a cancel.
  const int code = g_surfaceFlow.definitionList ? g_surfaceFlow.definitionList(finalMode) : surface_end::kCancel;
  std::vector<int> chosen;
  // An "ALL" end puts kAllSurfacesChosen first. Edit and copy then end without acting, while
  // delete passes it on to DeleteSurfaces.
  if (code == kAllCode) chosen.push_back(kAllSurfacesChosen);
  if (code != surface_end::kCancel) {
    for (int index : g_chosenSurfaces) {
      if (index >= 0 && index < g_surfaceIndexTable.count) chosen.push_back(index);
    }
  }
  g_curSurface.kind = 0;
  switch (finalMode) {
    case surface_list::kEdit: {
      if (chosen.empty() || chosen.front() == kAllSurfacesChosen) {
        g_surfaceEditFlag = 0;
        EndListCommand(command);
        return finalMode;
      }
      const int index = chosen.front();
      EditFromList(index, command);
      return finalMode;
    }
    case surface_list::kCopy: {
      ResetSurfaceRecord();
      g_surfaceEditFlag = 0;
      if (chosen.empty() || chosen.front() == kAllSurfacesChosen) {
        EndListCommand(command);
        return surface_list::kCopy;
      }
      if (!CanAddSurface()) {
        ShowErrorCode(kErrorSurfacesFull);
        EndListCommand(command);
        return surface_list::kCopy;
      }
      LoadSurfaceOfIndex(chosen.front());
      // The copy takes the next free index. With its key cleared, it gets a fresh key and name
      // from MakeSurfaceName before it is stored and opened for editing.
      const int index = g_surfaceIndexTable.count;
      g_surfaceIndexTable.currentSlot = g_surfaceIndexTable.indexInProgress = index;
      g_curSurface.key = 0;
      MakeSurfaceName();
      if (!RegisterSurface(surface_result::kStore)) {
        EndListCommand(command);
        return surface_list::kCopy;
      }
      EditFromList(index, command);
      return surface_list::kCopy;
    }
    case surface_list::kDelete: {
      int result = finalMode;
      if (!chosen.empty()) {
        // kAllSurfaces is appended after the chosen entries before the list goes to
        // DeleteSurfaces.
        chosen.push_back(kAllSurfaces);
        if (DeleteSurfaces(chosen)) {
          result = surface_list::kDelete;
          if (chosen.front() == kAllSurfacesChosen) RedrawView();
        }
      }
      EndListCommand(command);
      return result;
    }
    default:
      EndListCommand(command);
      return finalMode;
  }
}

}  // namespace dorn
