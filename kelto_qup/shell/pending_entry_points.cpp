/*
 * Hands the machining-model start to the run's missing-operation stop under its name.
 */
#include "kelto_qup/shell/pending_entry_points.h"

namespace qup::shell {

int BuildMachiningModel(RunContext& run) { return run.StopMissingOperation("BuildMachiningModel"); }

}  // namespace qup::shell
