#pragma once
// Paths along the offset contour a line scan builds (LineScanWords::spans,
// in walk order): the stretch between two points on it, as pieces in the
// element layout, and the points of an arc within a chord tolerance. The
// section cut's overrun walk runs along such a stretch; the pass across the
// OMIT boundaries goes round a boundary along one.
#include <vector>

#include "kelto_qup/engine/engine_core_words.h"
#include "kelto_qup/engine/engine_geometry.h"

namespace qup {

// The spans from the point `from` to the point `to` (both on them): a point
// record at `from`, then the pieces, each a line (d2/d3 its direction, d4/d5
// its end, d6/d7 its start) or an arc (d1 its signed radius, d4/d5 its end,
// d6/d7 its centre, d2/d3 its start, d0 its sweep in degrees), numbered with
// the element their span belongs to. On a closed contour the stretch may run
// on past the last span to the first, and with `to` at `from` it goes round
// once; on an open one a `to` behind `from` is never reached and the stretch
// ends with the contour. Only the point when `from` lies on no span. Of
// spans on several loops (ScanSpan::loop) the stretch keeps to the loop
// `from` lies on.
std::vector<handover::NcElement> PathAlongSpans(const std::vector<ScanSpan>& spans, geom::Vec2 from, geom::Vec2 to);

// Points along the arc about c from a by `sweep` radians in the sense of the
// signed radius, no chord between them deviating from the arc by more than
// `tolerance`; a itself and the arc's end are left out.
void ChordPoints(std::vector<geom::Vec2>& out, geom::Vec2 c, double radius, geom::Vec2 a, double sweep,
                 double tolerance);

}  // namespace qup
