// The area cut (区域切削, command 0x7180) at one depth, on the region where
// the tool's centre may stand there: the pocket's inside offset by the cut's
// offset (the tool's radius and the stock), less every OMIT figure standing
// at that depth (its OMIT Z above it) grown by the tool's radius and the
// OMIT contour stock. The region comes from the offset core; the path is
// planned on it (area_clearing.h): pass lines along the contour's direction
// where the tool comes onto it, one step-over apart, clipped by where they
// enter and leave the region, linked along the region's loops, every loop
// walked at the end. Nothing of the path leaves the region.
//
// The tool comes down at the cut-in point where that lies in the region,
// else where the region comes nearest it (the list says so where the point
// lay in the pocket, not on its wall). A part of the region the tool cannot
// reach from there without leaving it (behind a neck narrower than the tool,
// beyond an OMIT figure nearer the wall than the tool is wide) is not cut:
// the list names it with its floor's area and a point in it, and the
// program is marked unfinished. A pocket the tool fits nowhere in at the
// depth is named and not cut, and so marked, before the tool comes down; a
// step-over whose sign sends the lines out of the pocket stops the run
// (error 31) before it comes down.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kelto_qup/engine/area_clearing.h"
#include "kelto_qup/engine/boundary_cut.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/offset_core/offset.h"
#include "platform/text.h"

namespace qup {

namespace {

constexpr int kErrorZoneCrossings = 31;
// An OMIT figure stands at a depth this much below its OMIT Z.
constexpr double kLevelTolerance = 0.0005;
// A cut-in point farther than this beyond the offset inside the pocket
// stood where the tool could not come down (mm).
constexpr double kCutInSlack = 0.01;
// Arcs are written in pieces of at most a quarter turn; pieces shorter
// than this (mm) as straight moves, and moves shorter than it not at all.
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kShortestMove = 0.0005;
// Drawn ends this near meet, and arc ends this near their circle lie on it
// (mm): far below what an NC program can tell apart (0.001), far above the
// rounding of a drawing's stored coordinates.
constexpr double kDrawingSlack = 1e-5;

using offset_core::Chain;
using offset_core::Element;
using offset_core::Point;

// The drawn elements first..last (lines and arcs; a closed figure) as a
// chain of the core: each element from where the one before it ends.
Chain FigureChain(const ElementTable& elements, int first, int last) {
  Chain chain;
  chain.closed = true;
  int lastGeometry = -1;
  for (int i = last; i >= first && lastGeometry < 0; --i) {
    const int kind = elements[i].code & 0xFF00;
    if (kind == 0x1200 || kind == 0x1300) lastGeometry = i;
  }
  if (lastGeometry < 0) return chain;
  Point from{elements[lastGeometry].d4, elements[lastGeometry].d5};
  for (int i = first; i <= last; ++i) {
    const NcElement& e = elements[i];
    const int kind = e.code & 0xFF00;
    if (kind != 0x1200 && kind != 0x1300) continue;
    const Point to{e.d4, e.d5};
    if (kind == 0x1300 && e.d1 != 0.0) {
      chain.elements.push_back(offset_core::MakeArc(from, to, {e.d6, e.d7}, e.d1, 1e-9));
    } else if (offset_core::Distance(from, to) > 0.0) {
      chain.elements.push_back(offset_core::MakeLine(from, to));
    }
    from = to;
  }
  return chain;
}

// A closed chain drawn counter-clockwise.
Chain CounterClockwise(Chain c) { return offset_core::SignedArea(c) < 0.0 ? offset_core::ReversedChain(c) : c; }

area::Loop LoopOf(const offset_core::OffsetLoop& loop) {
  area::Loop out;
  for (const offset_core::Piece& p : loop.pieces) {
    const Element& e = p.path;
    out.pieces.push_back({e.IsArc(), {e.a.x, e.a.y}, {e.b.x, e.b.y}, {e.c.x, e.c.y}, e.radius > 0.0, std::fabs(e.sweep)});
  }
  return out;
}

// The region of tool centres as rooms: `keep` off the pocket's walls,
// islandKeeps[k] off island k. Where the keeps differ the smaller is taken
// for the core and the pocket shrunk, or an island grown, by the
// difference first (offsets by discs add up).
struct Region {
  std::vector<area::Room> rooms;
  std::string error;
};

Region CentreRegion(const Chain& pocket, const std::vector<Chain>& islands, double keep,
                    const std::vector<double>& islandKeeps) {
  Region region;
  double least = keep;
  for (const double k : islandKeeps) least = std::min(least, k);
  // Joints and arc ends the drawing holds to its stored precision meet:
  // one slack for the pocket, its islands and what is offset from them
  // (a small island's own scale would make a micrometre's rounding a fault).
  std::vector<Chain> drawing{pocket};
  drawing.insert(drawing.end(), islands.begin(), islands.end());
  offset_core::OffsetOptions options;
  options.gapTolerance = std::max(kDrawingSlack, 1e-7 * std::max(offset_core::ScaleOf(drawing), keep));
  std::vector<Chain> pockets;
  if (keep > least) {
    const offset_core::OffsetResult shrunk = offset_core::OffsetChain(CounterClockwise(pocket), keep - least, options);
    if (!shrunk.Ok()) {
      region.error = shrunk.error;
      return region;
    }
    for (const offset_core::OffsetLoop& loop : shrunk.loops) {
      // A closed figure's offset is closed loops: an open one is no room.
      if (!loop.closed) {
        region.error = "the pocket's offset does not close";
        return region;
      }
      if (loop.area > 0.0) pockets.push_back(offset_core::ChainOf(loop));
    }
  } else {
    pockets.push_back(pocket);
  }
  std::vector<Chain> grown;
  for (std::size_t k = 0; k < islands.size(); ++k) {
    if (islandKeeps[k] <= least) {
      grown.push_back(islands[k]);
      continue;
    }
    // Outwards: to the right of a counter-clockwise island.
    const offset_core::OffsetResult out =
        offset_core::OffsetChain(CounterClockwise(islands[k]), -(islandKeeps[k] - least), options);
    if (!out.Ok()) {
      region.error = out.error;
      return region;
    }
    for (const offset_core::OffsetLoop& loop : out.loops) {
      if (!loop.closed) {
        region.error = "an island's offset does not close";
        return region;
      }
      if (loop.area > 0.0) grown.push_back(offset_core::ChainOf(loop));
    }
  }
  std::vector<offset_core::OffsetLoop> outers, holes;
  for (const Chain& p : pockets) {
    const offset_core::RegionResult r = offset_core::ToolCentreRegion(p, grown, least, 0.0, options);
    if (!r.Ok()) {
      region.error = r.error;
      return region;
    }
    outers.insert(outers.end(), r.outer.begin(), r.outer.end());
    holes.insert(holes.end(), r.holes.begin(), r.holes.end());
  }
  // Each hole to the smallest outer loop round it.
  for (const offset_core::OffsetLoop& o : outers) region.rooms.push_back({LoopOf(o), {}});
  for (const offset_core::OffsetLoop& h : holes) {
    const Point at = h.pieces.front().path.a;
    int best = -1;
    double smallest = 0.0;
    for (std::size_t r = 0; r < outers.size(); ++r) {
      const offset_core::ChainIndex index(std::vector<Chain>{offset_core::ChainOf(outers[r])});
      if (index.Winding(at) == 0) continue;
      if (best < 0 || outers[r].area < smallest) best = static_cast<int>(r), smallest = outers[r].area;
    }
    if (best >= 0) region.rooms[static_cast<std::size_t>(best)].holes.push_back(LoopOf(h));
  }
  return region;
}

// Whether some place inside the pocket and outside every island keeps
// `keep` from the pocket's walls and islandKeeps[k] from island k: the
// points of a grid over the pocket's box, at most 80 a side, are tried.
// (A region the core finds empty where such a place exists is no region.)
bool SomePlaceHasRoom(const Chain& pocket, const std::vector<Chain>& islands, double keep,
                      const std::vector<double>& islandKeeps) {
  offset_core::Box box;
  for (const Element& e : pocket.elements) box.Add(offset_core::BoundsOf(e));
  const offset_core::ChainIndex walls(std::vector<Chain>{pocket});
  std::vector<offset_core::ChainIndex> islandWalls;
  for (const Chain& island : islands) islandWalls.emplace_back(std::vector<Chain>{island});
  constexpr int kSide = 80;
  const double step = std::max({(box.x1 - box.x0) / kSide, (box.y1 - box.y0) / kSide, 1e-6});
  for (double y = box.y0 + 0.5 * step; y < box.y1; y += step) {
    for (double x = box.x0 + 0.5 * step; x < box.x1; x += step) {
      if (walls.Winding({x, y}) == 0 || walls.AnyNearer(Point{x, y}, keep)) continue;
      bool clear = true;
      for (std::size_t k = 0; k < islandWalls.size() && clear; ++k) {
        clear = islandWalls[k].Winding({x, y}) == 0 && !islandWalls[k].AnyNearer(Point{x, y}, islandKeeps[k]);
      }
      if (clear) return true;
    }
  }
  return false;
}

// The nearest point of the region's loops to p, and the room it lies on.
struct OnRegion {
  int room = -1;
  geom::Vec2 point;
  double distance = 1e300;
};
OnRegion NearestOnRegion(const std::vector<area::Room>& rooms, geom::Vec2 p) {
  OnRegion best;
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    std::vector<const area::Loop*> loops{&rooms[r].outer};
    for (const area::Loop& h : rooms[r].holes) loops.push_back(&h);
    for (const area::Loop* loop : loops) {
      for (const area::LoopPiece& piece : loop->pieces) {
        // An arc turns as the region's maker gave it (its ends alone may
        // read an arc of next to no turn as nearly a whole circle).
        const double sense = piece.ccw ? 1.0 : -1.0;
        const double radius = geom::Distance(piece.a, piece.c);
        const Element e =
            !piece.arc ? offset_core::MakeLine({piece.a.x, piece.a.y}, {piece.b.x, piece.b.y})
            : piece.sweep > 0.0
                ? offset_core::MakeArcByAngles({piece.c.x, piece.c.y}, sense * radius,
                                               std::atan2(piece.a.y - piece.c.y, piece.a.x - piece.c.x), sense * piece.sweep)
                : offset_core::MakeArc({piece.a.x, piece.a.y}, {piece.b.x, piece.b.y}, {piece.c.x, piece.c.y}, sense * radius, 1e-9);
        const offset_core::Nearest n = offset_core::NearestOn(e, {p.x, p.y});
        if (n.distance < best.distance) best = {static_cast<int>(r), {n.point.x, n.point.y}, n.distance};
      }
    }
  }
  return best;
}

}  // namespace

namespace {

// The area cut's plan lies in the drawing's frame; the job's MOVE frames,
// its copies and its turns about Z place what is written (a mirroring frame
// turns the arcs the other way).
struct PlanPlacement {
  const RunContext& run;
  geom::Vec2 operator()(geom::Vec2 p) const {
    run.PlaceThroughTransformChain(p.x, p.y);
    return p;
  }
  bool Mirrored() const {
    const geom::Vec2 placedOrigin = (*this)({0.0, 0.0});
    const geom::Vec2 placedX = (*this)({1.0, 0.0}) - placedOrigin, placedY = (*this)({0.0, 1.0}) - placedOrigin;
    return placedX.x * placedY.y - placedX.y * placedY.x < 0.0;
  }
};

// The OMIT figures standing at `depth`, each with its keep (the tool's
// radius and the figure's own); false where the job's mark list names no
// figure of the table.
bool IslandsAtDepth(RunContext& run, double depth, double radius, std::vector<Chain>& islands,
                    std::vector<double>& islandKeeps) {
  for (const int mark : run.job.MarkList) {
    if (mark == 0) break;
    if (!run.CheckedIndex(mark)) return false;
    const NcElement& owner = run.elements[mark];
    if (!(depth < owner.d3 - kLevelTolerance)) continue;
    const FixedPointPair range = SplitFixedPoint(owner.d4);
    const int a = static_cast<int>(range.whole), b = static_cast<int>(range.millionths);
    if (!run.CheckedIndex(a) || !run.CheckedIndex(b) || b < a) return false;
    islands.push_back(FigureChain(run.elements, a, b));
    islandKeeps.push_back(radius + owner.d1);
  }
  return true;
}

// The direction the pass lines run where the tool comes down at `start`:
// the element the cut-in's lead is aimed at gives it (a depth call's later
// passes enter as the first did); without one, the drawn element nearest
// where the tool comes down.
geom::Vec2 PassDirection(const RunContext& run, int lo, int hi, bool entryLead, bool enteredBefore, geom::Vec2 start,
                         const offset_core::ChainIndex& drawn) {
  const ContourWords& c = run.engine.contour;
  const ElementTable& elements = run.elements;
  geom::Vec2 direction{1.0, 0.0};
  const int aimed = run.InDepthCall() && c.EntryLeadElementIndex > 0 ? c.EntryLeadElementIndex : c.LeadElementIndex;
  const bool aimedInRange = entryLead && aimed >= lo && aimed <= hi &&
                            ((elements[aimed].code & 0xFF00) == 0x1200 ||
                             ((elements[aimed].code & 0xFF00) == 0x1300 && elements[aimed].d1 != 0.0));
  if (aimedInRange && (elements[aimed].code & 0xFF00) == 0x1200) {
    direction = geom::UnitOr({elements[aimed].d2, elements[aimed].d3}, {1.0, 0.0});
  } else if (aimedInRange) {
    const NcElement& arc = elements[aimed];
    const geom::Vec2 radial = geom::UnitOr(start - geom::Vec2{arc.d6, arc.d7}, {1.0, 0.0});
    direction = geom::QuarterTurn(radial, arc.d1);
  } else if (enteredBefore) {
    direction = {c.AreaEntryDirection[0], c.AreaEntryDirection[1]};
  } else {
    const offset_core::NearestElement wall = drawn.NearestToPoint({start.x, start.y});
    const offset_core::Point tangent = offset_core::TangentAt(drawn.At(wall.chain, wall.element), wall.t);
    direction = {tangent.x, tangent.y};
  }
  return direction;
}

// Down at the start: the approach as a contour's (its queued moves, the
// tool change, the rapid moves above the start and the feed down); `feed`
// receives the contour's feed of the tool the approach leaves in the
// spindle.
int ComeDownAtStart(RunContext& run, geom::Vec2 placedStart, double depth, double& feed) {
  ContourWords& c = run.engine.contour;
  JobState& job = run.job;
  if (run.RestoreStartPoint() == kStopRun) return kStopRun;
  OutputState& o = run.output;
  job.CurrentPoint = {placedStart.x, placedStart.y, depth};
  run.ElementIndex = 1;
  o.ApproachPhase = 1;
  o.FittedLeadArc = -1.0;
  c.FittedApproachPart = -1.0;
  int status = run.ProcessQueuedCommands();
  if (status != kStopRun) status = run.EmitToolChangeToApproach(depth);
  if (status != kStopRun) {
    job.CurrentPoint = {o.TargetX, o.TargetY, o.TargetZ};
    run.ElementIndex = 0;
    o.ApproachPhase = 2;
    status = run.ProcessQueuedCommands();
  }
  o.ApproachPhase = 0;
  o.FittedLeadArc = -1.0;
  if (status == kStopRun || run.AbortFlag != 0) return kStopRun;
  feed = run.ContourFeed();
  if (std::fabs(job.CurrentPoint[0] - placedStart.x) > 1e-9 || std::fabs(job.CurrentPoint[1] - placedStart.y) > 1e-9 ||
      std::fabs(job.CurrentPoint[2] - depth) > 1e-9) {
    if (run.EmitPathMove(1, placedStart.x, placedStart.y, depth, feed) == kStopRun) return kStopRun;
  }
  c.LastCommandPoint = c.LastOutputPoint = {placedStart.x, placedStart.y};
  return 0;
}

// The plan's moves from `at`: pass lines at the tool's feed, the rest at
// the pick feed; `at` is left where they end (in the drawing's frame).
int EmitPlanMoves(RunContext& run, const area::Plan& plan, const PlanPlacement& place, bool mirrored, double depth,
                  double feed, double linkFeed, geom::Vec2& at) {
  ContourWords& c = run.engine.contour;
  for (const area::PlanMove& m : plan.moves) {
    if (run.AbortFlag != 0) return kStopRun;
    const double f = m.pass ? feed : linkFeed;
    if (!m.arc) {
      if (geom::Distance(at, m.to) < kShortestMove) continue;
      const geom::Vec2 to = place(m.to);
      if (run.EmitPathMove(1, to.x, to.y, depth, f) == kStopRun) return kStopRun;
      at = m.to;
      c.LastCommandPoint = c.LastOutputPoint = {to.x, to.y};
      continue;
    }
    // An arc in pieces of at most a quarter turn (a whole circle, too); one
    // that turns by less than the shortest move is none.
    const double r = geom::Distance(at, m.centre);
    const double sweep = m.sweep;
    if (sweep * r < kShortestMove) continue;
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / kQuarterTurn - 1e-9)));
    const double a0 = std::atan2(at.y - m.centre.y, at.x - m.centre.x);
    for (int k = 1; k <= pieces; ++k) {
      const double angle = a0 + (m.ccw ? 1.0 : -1.0) * sweep * k / pieces;
      const geom::Vec2 to =
          k == pieces ? m.to : geom::Vec2{m.centre.x + r * std::cos(angle), m.centre.y + r * std::sin(angle)};
      if (geom::Distance(at, to) < kShortestMove) continue;
      const double chordSag =
          r - std::sqrt(std::max(0.0, r * r - 0.25 * ((at.x - to.x) * (at.x - to.x) + (at.y - to.y) * (at.y - to.y))));
      const geom::Vec2 placedAt = place(at), placedTo = place(to), placedCentre = place(m.centre);
      const bool ccw = m.ccw != mirrored;
      const int moved = chordSag < kShortestMove
                            ? run.EmitPathMove(1, placedTo.x, placedTo.y, depth, f)
                            : run.EmitPathMove(1, placedTo.x, placedTo.y, depth, f, ccw ? r : -r,
                                               placedCentre.x - placedAt.x, placedCentre.y - placedAt.y);
      if (moved == kStopRun) return kStopRun;
      at = to;
      c.LastCommandPoint = c.LastOutputPoint = {placedTo.x, placedTo.y};
    }
  }
  return 0;
}

// The rooms the tool could not get to: named where they are cut (placed
// as the moves are), the program unfinished.
void NameUnenteredRooms(RunContext& run, const area::Plan& plan, const PlanPlacement& place, int number) {
  for (const area::UnenteredRoom& room : plan.unentered) {
    const double floor = room.area;
    const geom::Vec2 where = place(room.inside);
    char line[240];
    std::snprintf(line, sizeof line,
                  "＊＊＊ 区域切削：輪郭 No.%d の X%.3f Y%.3f 付近の床 (工具中心の領域 %.1f mm²) "
                  "は工具が入れないため削られていません ＊＊＊",
                  number, where.x, where.y, floor);
    run.host.AddListLine(platform::Utf8ToCp932(line));
    run.job.RunIncomplete = 1;
  }
}

}  // namespace

bool RunContext::ZonePitchUsable(double pitch) { return std::isfinite(pitch) && std::fabs(pitch) >= 0.001; }

int RunContext::ContourSubPass(int lo, int hi) {
  ContourWords& c = engine.contour;
  TraceStep(216, 1);
  // The command (its step-over, its offset, its pick feed) and where it cuts.
  const double pitch = core.loop.CommandValue3;
  if (!ZonePitchUsable(pitch)) return StopWithError(kErrorZonePitch);
  const double keep = std::fabs(R2.d1);
  const double pickFeed = R2.d0 != 0.0 ? R2.d0 : 0.0;
  R2.d0 = 0.0;
  // The cut's height: the command's depth, or the depth call's pass.
  const double depth = engine.stepping.SectionCommand.d5;
  c.SnapshotCommandCode = R2.code & 0xFFF0;
  const int number = elements[lo].number;
  // The pocket, and the OMIT figures standing at this depth with their keeps.
  const Chain pocket = FigureChain(elements, lo, hi);
  const double radius = (c.ProcessOffset1 + c.ProcessOffset2) > 0.0 ? c.ProcessOffset1 + c.ProcessOffset2 : job.ToolRadius;
  std::vector<Chain> islands;
  std::vector<double> islandKeeps;
  if (!IslandsAtDepth(*this, depth, radius, islands, islandKeeps)) return kStopRun;
  // The pass lines run along the contour's direction where the tool comes
  // onto it (the nearest drawn element's, as drawn); the step-over's sign
  // sends them to its left (positive) or right. A sign that sends them out
  // of the pocket clears nothing: the run stops before the tool comes down.
  const bool entryLead = IsEntryLead(R0) || (InDepthCall() && IsEntryLead(c.ReferenceSlot));
  const NcElement& lead = IsEntryLead(R0) ? R0 : c.ReferenceSlot;
  // A later pass of a depth call finds the lead gone from the table (the
  // command's scratch is dropped after each pass): it comes down where the
  // pass that came in by the lead did, not at the pocket's first element,
  // which may stand in another room behind a neck.
  const int own = CommandIndex();
  const bool enteredBefore = !entryLead && InDepthCall() && c.AreaEntryCommand == own;
  const geom::Vec2 cutIn = entryLead        ? geom::Vec2{lead.d6, lead.d7}
                           : enteredBefore ? geom::Vec2{c.AreaEntryPoint[0], c.AreaEntryPoint[1]}
                                           : geom::Vec2{pocket.elements.empty() ? 0.0 : pocket.elements.front().a.x,
                                                        pocket.elements.empty() ? 0.0 : pocket.elements.front().a.y};
  if (pocket.elements.empty()) return StopWithError(kErrorZoneCrossings);
  const offset_core::ChainIndex drawn(std::vector<Chain>{pocket});
  const Region region = CentreRegion(pocket, islands, keep, islandKeeps);
  if (!region.error.empty() || (region.rooms.empty() && SomePlaceHasRoom(pocket, islands, keep, islandKeeps))) {
    // The region of tool centres could not be worked out: nothing is cut
    // from a region that is not the pocket's.
    host.AddListLine(platform::Sjis("＊＊＊ 輪郭 No." + std::to_string(number) +
                                    " の区域切削で工具の入る領域が求まりません：ここで止めます ＊＊＊"));
    return StopWithError(kErrorZoneCrossings);
  }
  if (region.rooms.empty()) {
    host.AddListLine(platform::Sjis("＊＊＊ 工具が輪郭に入りません：輪郭 No." + std::to_string(number) +
                                    " の区域切削は加工されません ＊＊＊"));
    job.RunIncomplete = 1;
    engine.call.ContourPassWord = kNothingCut;
    return 0;
  }
  // Where the tool comes down: the cut-in point, or the region's nearest point.
  const OnRegion onRegion = NearestOnRegion(region.rooms, cutIn);
  geom::Vec2 start = cutIn;
  const bool inside = area::RoomAt(region.rooms, cutIn) >= 0;
  if (!inside) {
    start = onRegion.point;
    const double fromWall = drawn.NearestToPoint({cutIn.x, cutIn.y}).distance;
    const bool inPocket = drawn.Winding({cutIn.x, cutIn.y}) != 0;
    if (inPocket && fromWall > keep + kCutInSlack) {
      char line[220];
      std::snprintf(line, sizeof line,
                    "＊＊＊ 切込み点 (X%.3f Y%.3f) には工具が下りられません：輪郭 No.%d の区域切削は (X%.3f Y%.3f) から切込みます ＊＊＊",
                    cutIn.x, cutIn.y, number, start.x, start.y);
      host.AddListLine(platform::Utf8ToCp932(line));
    }
  }
  const geom::Vec2 direction = PassDirection(*this, lo, hi, entryLead, enteredBefore, start, drawn);
  if (entryLead) {
    c.AreaEntryCommand = own;
    c.AreaEntryPoint = {cutIn.x, cutIn.y};
    c.AreaEntryDirection = {direction.x, direction.y};
  }
  const geom::Vec2 left{-direction.y, direction.x};
  const bool counterClockwise = offset_core::SignedArea(pocket) > 0.0;
  if ((pitch > 0.0) != counterClockwise) return StopWithError(kErrorZoneCrossings);
  area::PlanInput in;
  in.rooms = region.rooms;
  in.start = start;
  in.direction = direction;
  in.advance = pitch > 0.0 ? left : geom::Vec2{-left.x, -left.y};
  in.step = std::fabs(pitch);
  const area::Plan plan = area::PlanAreaClearing(in);

  const PlanPlacement place{*this};
  const bool mirrored = place.Mirrored();
  const geom::Vec2 placedStart = place(start);
  double feed = 0.0;
  if (ComeDownAtStart(*this, placedStart, depth, feed) == kStopRun) return kStopRun;
  const double linkFeed = pickFeed > 0.0 ? pickFeed : feed;
  geom::Vec2 at = start;
  if (EmitPlanMoves(*this, plan, place, mirrored, depth, feed, linkFeed, at) == kStopRun) return kStopRun;
  const geom::Vec2 placedEnd = place(at);
  R2.d6 = placedEnd.x;
  R2.d7 = placedEnd.y;

  NameUnenteredRooms(*this, plan, place, number);
  return AbortFlag != 0 ? kStopRun : 0;
}

}  // namespace qup
