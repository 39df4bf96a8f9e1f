#pragma once
// The companion's NC creation run over the hand-over that the CAM data
// builder of a test wrote into the program folder, as the companion starts
// it for the data creation of the NC dialog (start mode 4, sub-mode 6).
#include "kelto_qup/engine/run_context.h"
#include "shared/handover/drawing_header.h"

namespace testsupport {

// Loads the job into `run` for the drawing of `header` and runs it: the
// load's error when it failed, else the result of StartNcCreation.
int RunNcCreationOverHandover(qup::RunContext& run, const handover::DrawingHeader& header);

}  // namespace testsupport
