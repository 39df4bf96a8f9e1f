#pragma once
// The offset contour of a closed range as the offset core finds it: the
// curve of tool centres beside the drawn walls, in spans a line scan can
// cross and a walk can follow. Where the range's element-by-element offset
// runs through places the tool cannot stand (the sides of a neck narrower
// than the tool, and the room behind it, offset inside out), this curve
// parts into rooms, each a loop of its own; the section cut walks the room
// its cut-in crosses.
#include <array>
#include <vector>

#include "kelto_qup/engine/engine_core_words.h"
#include "kelto_qup/engine/engine_geometry.h"

namespace qup {

// One drawn element of the range, in the walk's order: a line from start
// to end, or an arc about centre of signed radius (positive
// counter-clockwise) from start to end. `index` is its place in the table.
struct DrawnRangeElement {
  int index = 0;
  bool arc = false;
  geom::Vec2 start{}, end{}, centre{};
  double radius = 0.0;
};

struct CentreCurveSpans {
  bool ok = false;  // the core answered; otherwise nothing below holds
  // Whether the curve parts into several rooms or leaves some wall without
  // a piece beside it in the room of the first element: then the
  // element-by-element offset would run where the tool cannot stand.
  // Otherwise it follows the same walls (with its own sharp corners
  // outside a boss's corners, where this curve goes round them).
  bool partsOrLeavesOut = false;
  // The rooms (loops running the range's way round), the loop holding the
  // first element's wall first; each loop begins at the span of the
  // earliest element it follows. Every span carries its loop's number.
  std::vector<ScanSpan> spans;
  // For each loop, the runs of walls a tool walking that loop never comes
  // to and that hold more than an inside corner leaves: behind a neck or a
  // mouth narrower than the tool.
  std::vector<std::vector<UnreachedWalls>> unreached;
  int lo = 0, hi = 0;  // the least and greatest table index of the range
};

// The curve `offset` to the left of the closed chain `drawn` (consecutive
// elements meeting within `gap`).
CentreCurveSpans CentreCurveSpansOf(const std::vector<DrawnRangeElement>& drawn, double offset, double gap);

// Of the spans, the loop the point lies on (within `near`), or -1.
int LoopThrough(const std::vector<ScanSpan>& spans, geom::Vec2 p, double near);

}  // namespace qup
