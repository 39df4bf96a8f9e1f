#pragma once
// What a run that machines a 3-D surface keeps while it does: the facets of
// the surfaces it machines, the tool's shape, the stock to leave, where the
// tool could not reach the surface, and the guard that holds every move it
// writes off those facets.
//
// Every pass programs the tool's tip (the point its length offset measures
// to), placed by its shape (ToolShape: ball, flat or bull-nosed) so that it
// touches the surface and enters it nowhere (SurfaceFacets::DropTool). The
// surface pass places each surface point's tool from its contact there: the
// axis set off the contact along the surface's normal as the tool's shape
// touches it, then dropped onto the facets. Where the tool cannot reach the
// contact (the surface is more concave than the tool, or another part of it
// stands in the way) it stays above, and the place is kept as uncut; the
// run names every such region in the message list and its program is left
// marked unfinished.
//
// The guard: while a surface command runs, every move the block output
// writes (feed and rapid) is held to the facets; one that enters them by
// more than kSurfaceAllowance stops the run before it is written (error
// kErrorIntoSurface), the list naming the surface and the point. Under a
// MOVE frame, turn, mirror, pass frame or scaling the written moves stand
// away from the facets; the moves are then held where they are placed,
// before those frames.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "kelto_qup/engine/tool_placement.h"

namespace qup {

// How far a move may enter a surface before the guard stops the run (mm).
inline constexpr double kSurfaceAllowance = 0.01;
// How far a surface's facets may lie off the surface along their sides (mm);
// in the middle of a cell of two facets, twice that: the facets are sampled
// so finely.
inline constexpr double kFacetChord = 0.0015;
// A straight move between two placed points may leave the placed tool this
// far below the facets, or this far above them, before a point is put
// between them (mm).
inline constexpr double kMoveChord = 0.002;
inline constexpr double kMoveAir = 0.01;
// Where the tool stands more than this above a contact, measured square to
// the surface, that contact is uncut (mm).
inline constexpr double kUncutGap = 0.01;

// An uncut region: the plan box and height range of the contacts the tool
// did not reach.
struct UncutRegion {
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0, zmin = 0.0, zmax = 0.0;
  long points = 0;
};

struct SurfaceMachining {
  // The facets of the surface (and the check surfaces) of the running
  // command, the tool and the stock; `active` while its moves are guarded.
  SurfaceFacets facets;
  ToolShape tool;      // the process's tool
  ToolShape grown;     // the tool grown by the stock: what the surface sees
  double stock = 0.0;  // left on the surface (mm)
  bool active = false;
  // The surface number named in messages (the surface group's number),
  // and that of the surface being sampled into the facets.
  int surface = 0;
  int sampledSurface = 0;
  // The placed tip point last output on the line, in the surface's frame,
  // and where on the surface its contact was (u along the guide or round
  // the axis, v across); the point being output's.
  bool haveLast = false;
  Point3 last{};
  double lastU = 0.0, lastV = 0.0;
  double u = 0.0, v = 0.0;
  // The running pass's surface at (u, v): the contact point and normal put
  // where the pass puts them (R0's point, R1's d7, the surface normal),
  // false where the surface has none; u a turn in degrees when `turning`.
  // Set while the pass walks its lines.
  std::function<bool(double u, double v)> placeAt;
  bool turning = false;
  // The points placed by the command, and those where the tool stood off.
  long placed = 0;
  std::vector<UncutRegion> uncut;
  // How far apart two uncut contacts may lie and still be one region.
  double joinDistance = 1.0;
  // The approach commands of the command's first line, run again before
  // each line that is entered afresh.
  bool approachKept = false;
  std::vector<int> approach;
  // A fillet run: the radii of the tightest guide arcs turning left
  // (counter-clockwise) and right within a STEP on from the row its guide
  // walk placed last (0 where there is none); a straight move to the next
  // row cuts across them.
  double bendLeft = 0.0, bendRight = 0.0;
  // A fillet run: the row being machined is narrower than the tool (grown by
  // the stock) can follow; its points are kept as uncut.
  bool narrowerRow = false;
  // Whether the guard holds the written moves: off only where a benchmark
  // times the run without it against the run with it.
  bool guardMoves = true;

  void Reset();
  // Keeps an uncut contact: joins the nearest region within joinDistance,
  // else opens one.
  void NoteUncut(const Point3& contact);
};

class RunContext;

// The approach commands (0x62xx) in the run's command queue, and those
// commands queued again, each to be run anew (queued_moves.cpp): a surface pass
// enters every line that does not go on from the last by the approach its
// first line had, from the approach distance above the line's first point.
std::vector<int> QueuedApproachCommands(const RunContext& run);
void RequeueApproachCommands(RunContext& run, const std::vector<int>& commands);

// A surface as the facets are sampled from it: the point at (u, v), false
// where the surface has none.
using SurfaceSampler = std::function<bool(double u, double v, Point3& p)>;

// The facets of a surface sampled over u in 0 .. uEnd, v in 0 .. vEnd
// (uLength and vLength the lengths in mm those spans stand for): a grid
// whose rows and columns are placed so that no facet lies farther than
// kFacetChord off the surface between its corners. Returns the number of
// grid points sampled.
long SampleSurfaceFacets(const SurfaceSampler& at, double uEnd, double uLength, double vEnd, double vLength,
                         int surface, SurfaceFacets& facets);

// The message line of an uncut region.
std::string UncutRegionLine(int surface, const UncutRegion& region);

}  // namespace qup
