#pragma once
// The path of an area cut at one depth, planned on the region where the
// tool's centre may stand there (the pocket's inside offset by the tool's
// keep, less every island standing at that depth grown by its keep): the
// region's loops of lines and arcs, each with the region on its left.
//
// Pass lines run along the contour's direction where the tool starts, one
// step-over apart counted from that point, on both sides of it; each line is
// cut where it lies inside the region (its crossings with the loops paired
// as the line enters and leaves, a line lying along a straight side taken as
// lying a hair to the side the step-over points away from). The pieces are
// linked along the loops, which lie in the region; every piece of every
// loop of the room the tool starts in is walked at the end, so the floor is
// cleared up to the walls and round the islands. Nothing of the plan leaves
// the region: a move is a line or arc along a pass line or a loop.
//
// A room of the region the tool cannot get to from where it starts without
// leaving the region (behind a neck narrower than the tool, or an island
// nearer the wall than the tool is wide) is not cut: it is told, with its
// area and a point inside it, for the run to name.
//
// The plan is linear in the number of loop pieces and crossings, but for
// the sort of each line's crossings and the searches for the next piece
// (each over the part of the graph nearer than that piece).
#include <vector>

#include "kelto_qup/engine/engine_geometry.h"

namespace qup::area {

// A piece of a loop: a line from a to b, or an arc about c from a to b,
// counter-clockwise when `ccw`, turning by `sweep` (radians, > 0). An arc
// whose maker does not give its turn (sweep 0) turns as its ends say: a
// whole circle when they meet. The turn a region's maker gives is the one
// to trust where the ends lie a rounding apart: an arc of next to no turn
// whose ends came out in the other order is no whole circle.
struct LoopPiece {
  bool arc = false;
  geom::Vec2 a, b, c;
  bool ccw = true;
  double sweep = 0.0;
};

// A closed loop of the region, the region on its left.
struct Loop {
  std::vector<LoopPiece> pieces;
};

// One connected part of the region: its outer loop (counter-clockwise) and
// the loops of its holes (clockwise).
struct Room {
  Loop outer;
  std::vector<Loop> holes;
};

struct PlanInput {
  std::vector<Room> rooms;
  geom::Vec2 start;      // where the tool stands at the depth
  geom::Vec2 direction;  // of the pass lines (unit)
  geom::Vec2 advance;    // unit, square to `direction`: the side the step-over points to
  double step = 1.0;     // the step-over, > 0
};

// A move of the plan, from where the move before it ended: straight, or an
// arc about `centre` turning by `sweep` (its ends alone do not tell a whole
// circle from none). `pass` marks the pieces of pass lines.
struct PlanMove {
  bool arc = false;
  geom::Vec2 to, centre;
  bool ccw = true;
  bool pass = false;
  double sweep = 0.0;  // an arc's turn (radians, > 0) in its sense: a whole circle is 2 pi
};

// A room that is not cut: its area (mm²) and a point inside it.
struct UnenteredRoom {
  double area = 0.0;
  geom::Vec2 inside;
};

struct Plan {
  // False when the start stands in no room (off the region by more than
  // the tolerance): nothing is planned.
  bool started = false;
  std::vector<PlanMove> moves;
  std::vector<UnenteredRoom> unentered;
};

// Points this near a loop stand on it (mm).
inline constexpr double kOnLoop = 0.01;

Plan PlanAreaClearing(const PlanInput& input);

// The room p stands in or on (within kOnLoop of one of its loops), or -1.
int RoomAt(const std::vector<Room>& rooms, geom::Vec2 p);

// The signed area a loop encloses (positive counter-clockwise), arcs
// included.
double LoopArea(const Loop& loop);

}  // namespace qup::area
