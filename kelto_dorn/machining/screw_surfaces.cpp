/*
 * Picks the base or pocket surface of a screw definition from the surface list, with the list
 * narrowed to one kind, and stores the chosen surface's key in a field of the working definition's
 * first curve item. Both public functions share one helper. The helper sets the list filter, runs
 * the choice, checks the index and then the kind, and beeps and shows a message when the kind is
 * wrong.
 */
#include "kelto_dorn/machining/screw_surfaces.h"

#include <cstdint>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace dorn {

namespace {

bool PickScrewSurface(SurfaceKind kind, std::int32_t CurveListItem::*field, const char* refusalUtf8) {
  SurfaceListFilter = static_cast<int>(kind);
  const SurfaceChoice chosen = SelectSurfaces();
  const int index = chosen[0];
  // These checks guard the table read below. The two sentinels and any index outside the table
  // return false and leave the stored key unchanged.
  if (index == kNoSurfaceChosen || index == kEverySurfaceChosen || index < 0 || index >= g_surfaceIndexTable.count) {
    return false;
  }
  const DefinitionIndexRecord& record = g_surfaceIndexTable.records[static_cast<std::size_t>(index)];
  if (record.kindCode != static_cast<std::int32_t>(kind)) {
    SignalBeep();
    platform::ShowMessageBox(platform::Sjis(refusalUtf8), {}, 0x30);
    return false;
  }
  // The member pointer chooses the field: key for the base surface, sectionKey for the pocket
  // surface.
  g_curMachiningDef.curves[0].*field = record.key;
  return true;
}

}  // namespace

bool PickScrewBaseSurface() {
  return PickScrewSurface(SurfaceKind::Yz, &CurveListItem::key, "ベースＹＺ曲面にはＹＺ曲面を選んで下さい");
}

bool PickScrewPocketSurface() {
  return PickScrewSurface(SurfaceKind::Xz, &CurveListItem::sectionKey, "ポケットＸＺ曲面にはＸＺ曲面を選んで下さい");
}

}  // namespace dorn
