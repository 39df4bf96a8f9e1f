#pragma once
// The curve of tool centres beside a drawn chain of lines and arcs, exact,
// arcs kept as arcs. One construction for every shape:
//   1. the raw offset: every element moved sideways by the offset (a line
//      to a parallel line, an arc to a concentric arc), and between two
//      elements that do not continue each other an arc about the drawn
//      corner from one moved end to the other;
//   2. the raw curve cut wherever it may come nearer the drawing than the
//      offset: at its crossings with the boundary of the band of width r
//      round each element it comes near (found through the box index of the
//      drawing), which include all of its self-crossings;
//   3. a slice kept only where no drawn element lies nearer than r - eps;
//   4. the kept slices stitched end to start into closed loops and open
//      chains.
// Every kept piece names the drawn element it follows and where on it it
// starts and ends, so a caller can write the element's own blocks, feeds
// and corner words for it.
//
//   offset_core::Chain pocket{{MakeLine(...), MakeArc(...), ...}, true};
//   const OffsetResult centres = OffsetChain(pocket, 5.0);  // 5 to the left
//   const RegionResult room = ToolCentreRegion(pocket, islands, 5.0, 0.2);
#include <string>
#include <vector>

#include "kelto_qup/offset_core/chain_index.h"
#include "kelto_qup/offset_core/geometry.h"

namespace offset_core {

enum class PieceKind {
  kSide,    // beside a drawn element, at the offset from it
  kCorner,  // about the end of a drawn element, where it turns into the next
  kBridge,  // across a gap between two elements that meet within the gap tolerance only
};

struct Piece {
  Element path;  // the tool centre's line or arc
  PieceKind kind = PieceKind::kSide;
  int chain = 0;    // the drawn chain (the pocket 0, its islands 1..)
  int element = 0;  // the drawn element it follows; a corner turns about its end
  // Where the piece starts and ends along that element (its parameter 0..1;
  // a corner: 1, 1; a bridge: 0, 0 of the element after the gap).
  double from = 0.0, to = 0.0;
};

struct OffsetLoop {
  std::vector<Piece> pieces;  // each starting where the one before it ends
  bool closed = false;        // the last piece ends where the first starts
  double area = 0.0;          // signed area of a closed loop (counter-clockwise positive)
};

struct OffsetOptions {
  // A slice is kept where no drawn element lies nearer than the offset less
  // this (mm); 0 takes 1e-10 of the drawing's scale (its largest
  // coordinate). Never less than four times the drawing's own slack: how
  // far its joints lie apart and its arcs' ends off their circles.
  double tolerance = 0.0;
  // Elements whose ends lie this near count as meeting; 0 takes 1e-7 of the
  // drawing's scale.
  double gapTolerance = 0.0;
};

struct OffsetResult {
  std::vector<OffsetLoop> loops;
  std::string error;  // why the chain could not be offset (nothing else then)
  bool Ok() const { return error.empty(); }
};

// The tool centres at `offset` to the left of the chain's travel (to the
// right for a negative offset): on a counter-clockwise closed chain a
// positive offset is inside. Closed loops run the chain's way; a loop that
// runs the other way is a hole of the room the curve bounds. An open chain
// gives open chains (and closed loops where its offset closes on itself).
OffsetResult OffsetChain(const Chain& chain, double offset, const OffsetOptions& options = {});

// Where a tool of radius `toolRadius` leaving `stock` on every wall may
// stand inside `pocket` and outside every island (closed chains, either
// way round). Outer loops run counter-clockwise round room for the tool's
// centre, holes clockwise round room it may not enter. Pieces name the
// chain (0 the pocket, k the island k - 1) and element as the caller gave
// them; a chain the core walked the other way has `from` > `to`.
struct RegionResult {
  std::vector<OffsetLoop> outer;
  std::vector<OffsetLoop> holes;
  std::string error;
  bool Ok() const { return error.empty(); }
};
RegionResult ToolCentreRegion(const Chain& pocket, const std::vector<Chain>& islands, double toolRadius,
                              double stock = 0.0, const OffsetOptions& options = {});

// The element beside the drawn element: moved `offset` to the left of its
// travel. False when an arc shrinks to its centre (nothing is left).
bool OffsetElement(const Element& e, double offset, Element& moved);

// A loop's pieces as a chain of their own (to offset it again, or to ask
// distances of it).
Chain ChainOf(const OffsetLoop& loop);

}  // namespace offset_core
