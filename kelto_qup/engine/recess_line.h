#pragma once
// The message-list line that names a recess the tool cannot come into.
#include <string>

#include "kelto_qup/engine/run_context.h"

namespace qup {

// The elements first to last (table indices, as the walk meets them round
// the range lo..hi) by their places in the drawn curve, 1 the first, as the
// wall guard counts them. The bridges the two-axis check put into its copy
// of the range are none of the drawing's elements: they are not counted,
// and a recess that begins or ends on one is named by the drawn elements
// inside it.
std::string RecessNotCutLine(const RunContext& run, int first, int last, int lo, int hi);

}  // namespace qup
