// The run context's construction; each family of routines lives in its own
// file (see the sections of run_context.h).
#include "kelto_qup/engine/run_context.h"

#include "kelto_qup/engine/inside_corners.h"
#include "kelto_qup/engine/surface_machining.h"
#include "kelto_qup/engine/wall_guard.h"

#include "platform/clock.h"

namespace qup {

// A run remembers no marking of what the offset consumes from the run
// before it, nor its walls.
RunContext::RunContext(RunHost& runHost) : host(runHost) {
  ForgetOffsetConsumption();
  ForgetKeptWalls();
}
RunContext::~RunContext() = default;

std::uint64_t RunHost::TickMs() { return platform::TickMs(); }

}  // namespace qup
