#pragma once
// The start modes whose subsystems are not built yet: the 3-D machining
// model. Each entry stops with a box
// naming the operation, so a start mode that cannot run says so and is never
// taken for one that ran.
#include "kelto_qup/engine/run_context.h"

namespace qup::shell {

int BuildMachiningModel(RunContext& run);

}  // namespace qup::shell
