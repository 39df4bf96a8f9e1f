#pragma once
// The step controller of the fillet contact searches: a proposed step goes
// in, the step to take comes out, and a small record remembers the last step
// taken and how often the search had to restart across a sign change. The
// fillet row search keeps its record in save slot 472; the contour fillet of
// the base-line passes keeps one of its own. A pure function of its inputs,
// so both find it here and neither owns the other's state.
#include "shared/handover/nc_element.h"

namespace qup {

// The controller's record: d2 the last step taken (0 before the first),
// d3 the restart count (a double counted in whole units). Other fields are
// left alone.
//
// Returns the step to take for the proposal `proposed` and updates the
// record. A search that overshoots (the sign of the proposal turns against
// the last step) halves back; one that keeps going the same way is held to
// half of the smaller of the two steps.
double AdjustFilletStep(double proposed, handover::NcElement& controller);

}  // namespace qup
