/*
 * Both screw surface picks return false, so no surface is ever chosen.
 */
#include "kelto_dorn/machining/definition_pending.h"

namespace dorn {

bool PickScrewBaseSurface() { return false; }
bool PickScrewPocketSurface() { return false; }

}  // namespace dorn
