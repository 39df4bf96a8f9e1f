// Surface state and its resets: see surface_state.h.
#include "kelto_dorn/surfaces/surface_state.h"

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/record_resets.h"

namespace dorn {

SurfaceDefinition g_curSurface;
std::array<SurfaceDefinition, kSurfaceSlotCount> g_surfaceSlots{};

int g_surfaceSection = 0;
int g_surfaceListPosition = 0;
int g_surfaceRepick = 0;
int g_surfaceEditFlag = 0;
int g_surfaceCommandActive = 0;

int SurfaceListFilter = 0;
// A reference to SurfaceListFilter: writing either name changes both.
int& SurfaceListMode = SurfaceListFilter;
std::vector<int> g_chosenSurfaces;
int GraphicOverwrite = 0;

handover::QupSettings g_qupSettings;

SurfaceDefinition ResetSurfaceDefinition() {
  SurfaceDefinition s;
  // Marks every A and B curve key as kNoCurveKey; other fields keep their default values.
  for (std::int32_t& k : s.curvesA) k = kNoCurveKey;
  for (std::int32_t& k : s.curvesB) k = kNoCurveKey;
  return s;
}

void ResetSurfaceState() {
  // Uses a value-initialised record, not ResetSurfaceDefinition, so curve keys are not set to
  // kNoCurveKey here.
  g_curSurface = SurfaceDefinition{};
  g_surfaceSlots.fill(SurfaceDefinition{});
  g_surfaceSection = 0;
  g_surfaceListPosition = 0;
  g_surfaceRepick = 0;
  g_surfaceEditFlag = 0;
  g_surfaceCommandActive = 0;
  SurfaceListFilter = 0;
  g_chosenSurfaces.clear();
  GraphicOverwrite = 0;
  g_qupSettings = handover::QupSettings{};
}

void ResetSurfaceRecord() { g_curSurface = ResetSurfaceDefinition(); }

void ClearSurfaceTable() {
  ResetSurfaceRecord();
  ClearDefinitionIndexTable(g_surfaceIndexTable);
  // Runs after ResetSurfaceRecord, so every slot receives a copy of the reset record.
  g_surfaceSlots.fill(g_curSurface);
}

}  // namespace dorn
