// Engine operations that the run context declares and whose families are not
// written yet (contour runs, passes and fillets), and the few operations that
// the built families call but no family specifies. Each stops the run with a box naming the
// missing operation, so a job that reaches one ends with a clear error
// instead of wrong output. Whoever writes the real operation deletes its
// placeholder here.
#include "kelto_qup/engine/run_context.h"

namespace qup {

#define KELTO_PENDING_0(name) \
  int RunContext::name() { return StopMissingOperation(#name); }
#define KELTO_PENDING_1(name) \
  int RunContext::name(int) { return StopMissingOperation(#name); }

// Called by the motion machine: the angular move and the three helpers of
// a 0x8800 motion set-up.
KELTO_PENDING_0(MotionHelper8800A)
KELTO_PENDING_0(MotionHelper8800B)
KELTO_PENDING_0(MotionHelper8800C)
int RunContext::AngularMove(double) { return StopMissingOperation("AngularMove"); }

#undef KELTO_PENDING_0
#undef KELTO_PENDING_1

}  // namespace qup
