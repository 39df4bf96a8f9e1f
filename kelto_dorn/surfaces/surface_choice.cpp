// Choosing surfaces and Z values: see surface_choice.h.
#include "kelto_dorn/surfaces/surface_choice.h"

#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/surfaces/surface_flow.h"

namespace dorn {

// The answer is terminated by kNoSurfaceChosen. If no list is installed, the result counts as a
// cancel and comes back with only that terminator.
SurfaceChoice SelectSurfaces(int* endCode) {
  SurfaceChoice chosen;
  chosen.fill(kNoSurfaceChosen);
  g_chosenSurfaces.clear();
  int code = surface_end::kCancel;
  if (g_surfaceFlow.surfaceList) code = g_surfaceFlow.surfaceList();
  SurfaceListFilter = 0;
  if (endCode != nullptr) *endCode = code;
  constexpr int kAll = 9999;
  // A list that ends with "ALL" and still returns indices overwrites this 0x9999, because the loop
  // below starts writing at entry 0.
  if (code == kAll) chosen[0] = kEverySurfaceChosen;
  if (code == surface_end::kCancel) return chosen;
  std::size_t n = 0;
  const int count = g_surfaceIndexTable.count;
  for (int index : g_chosenSurfaces) {
    // The loop stops one entry short of the end, so the last entry always stays 0xFFFF. Indices
    // outside the index table are dropped.
    if (n >= chosen.size() - 1) break;
    if (index >= 0 && index < count) chosen[n++] = index;
  }
  return chosen;
}

int PromptZValue(int which) {
  if (!g_surfaceFlow.zValueDialog) return 0;
  const int code = g_surfaceFlow.zValueDialog(which);
  return code == kZValueFigurePick ? kZValueFigurePick : 0;
}

// Works on copies, so x and y are left unchanged when the input is cancelled, missing or gives a
// non-finite number.
bool PromptScaleCenter(double& x, double& y) {
  if (!g_surfaceFlow.pointInput) return false;
  double cx = x, cy = y;
  if (!g_surfaceFlow.pointInput("SCALE 中心 CX = ", "SCALE 中心 CY = ", cx, cy)) return false;
  if (!std::isfinite(cx) || !std::isfinite(cy)) return false;
  x = cx, y = cy;
  return true;
}

}  // namespace dorn
