/*
 * Holds the CAM subsystem's program-wide output request and process names, resets them together
 * with the machining order, post table and ATC renumbering, and checks whether the services can
 * run a build.
 */
#include "kelto_dorn/camdata/camdata_state.h"

#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/camdata/cam_services.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/camdata/post_table.h"

namespace dorn {

int g_ncOutputRequest = 0;
std::string g_lastProcessFirstName;
std::string g_lastProcessSecondName;

void ResetCamDataState() {
  ResetOrderItems();
  TruncateMachiningOrder(0);
  ResetPostTableState();
  // A default AtcRenumbering turns the ranking off and zeroes every pair.
  g_atcRenumbering = AtcRenumbering{};
  g_ncOutputRequest = 0;
  g_lastProcessFirstName.clear();
  g_lastProcessSecondName.clear();
}

// Only the four tables are required; modelSteps and the callbacks may be left empty.
bool CanBuild(const CamServices& services) {
  return services.definitions != nullptr && services.atc != nullptr && services.surfaces != nullptr &&
         services.finishPass != nullptr;
}

}  // namespace dorn
