// The angular move and the three helpers of a 0x8800 motion set-up, which
// the motion machine (motion_machine.cpp) and the fillet's contact search
// (fillet_frames.cpp) call and no routine of this system makes: nothing
// says how they turn a section or what they leave in the motion words.
//
// No job the CAM data builder writes reaches them: the motion machine runs
// only under a section motion mode (SnapshotFlags & 7), which no command of
// this run sets (the motion's option word stays 0), and the fillet guide of
// form 4 that the contact search would turn by the angular move is refused
// by name when the job is loaded (RefuseWhatTheRunCannotCut). Should a run
// reach one after all, it stops with its numbered error, the program left
// unfinished, rather than write a move of a section turned by nothing.
#include "kelto_qup/engine/run_context.h"

namespace qup {

int RunContext::MotionHelper8800A() { return StopWithError(kErrorAngularSection); }
int RunContext::MotionHelper8800B() { return StopWithError(kErrorAngularSection); }
int RunContext::MotionHelper8800C() { return StopWithError(kErrorAngularSection); }
int RunContext::AngularMove(double) { return StopWithError(kErrorAngularSection); }

}  // namespace qup
