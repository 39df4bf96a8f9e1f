#pragma once
// The rules of the straight pass across boundary contours that need no run
// context (boundary_cut.cpp).
#include <array>

#include "kelto_qup/engine/engine_core_words.h"
#include "kelto_qup/engine/element_table.h"

namespace qup {

// The pen a segment is drawn with: the tool number, or the one after it
// where the pen cycle of 24 counted from the base lands on 0 or on the
// background's pen.
int BoundaryPen(int penBase, int tool, int backgroundPen);

// Twice the area the drawn elements first..last of a closed figure enclose,
// positive when they run counter-clockwise: each element's chord from where
// the element before it ends and each arc's segment beyond its chord (a
// whole circle where its ends meet), so that a figure of arcs alone has its
// own sense too.
double BoundaryTwiceArea(const ElementTable& elements, int first, int last);

// Drops the rows whose end was never found (the later rows move up); the
// rows left.
int RemoveUnsetRows(std::array<CrossingRow, BoundaryCutWords::kRows>& rows, int count);

}  // namespace qup
