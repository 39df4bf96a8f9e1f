// One straight pass cut against the boundary contours of the OMIT list: each
// boundary is offset by its stock and the tool offset and walked twice; the
// points where it crosses the pass line (entries on the first walk, exits on
// the second) are paired into crossing segments. The segments are then cut
// nearest first: the tool runs along the pass to a segment, goes round its
// boundary once, crosses the segment at the boundary's height and comes
// down again at its far end.
//
// The walks are line scans of the offset boundary. The moves are straight
// feed moves from where the tool stands (a boundary's arcs in chords within
// the chord tolerance): run through the contour's element join and the
// element stepper from within an area cut's piece, they joined the pass
// with whatever element the piece held and went nowhere near the segment.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "kelto_qup/engine/boundary_cut.h"
#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/span_paths.h"

namespace qup {

namespace {

constexpr double kShortestPass = 0.002;
constexpr double kSamePiece = 0.0009;
constexpr double kDistinctEnds = 0.00005;
constexpr double kFar = 9999999.999999;
constexpr int kCrossingBehind = 300;
constexpr int kNoneLeft = 1;
constexpr int kStraightCommandKind = 0x7400;
constexpr int kWorkFlags = 0xED00;
constexpr int kBoundaryFlag = 0x40;
constexpr int kBoundaryFollowed = 0x400;
constexpr int kReversedWalk = 0x50000;
constexpr int kPenCycle = 24;
constexpr int kLastGeometry = 0x2999;
constexpr int kErrorOmitInterference = 50;

bool Unset(double v) { return v == BoundaryCutWords::kUnsetPoint; }

}  // namespace

// Twice the area the boundary's drawn elements first..last enclose, positive
// when they run counter-clockwise: each element's chord from where the
// element before it ends (the last one's end for the first: the boundary
// is closed) and each arc's segment beyond its chord, a whole circle where
// its ends meet. The sense of a boundary of arcs alone (a circle drawn as
// one or two arcs) is its own as well: measured from the chords of its line
// ends alone, it had none.
double BoundaryTwiceArea(const ElementTable& elements, int first, int last) {
  int lastGeometry = -1;
  for (int i = last; i >= first && lastGeometry < 0; --i) {
    const int kind = elements[i].code & 0xFF00;
    if (kind == kCodeLine || kind == kCodeArc) lastGeometry = i;
  }
  if (lastGeometry < 0) return 0.0;
  geom::Vec2 from{elements[lastGeometry].d4, elements[lastGeometry].d5};
  double twice = 0.0;
  for (int i = first; i <= last; ++i) {
    const NcElement& e = elements[i];
    const int kind = e.code & 0xFF00;
    if (kind != kCodeLine && kind != kCodeArc) continue;
    const geom::Vec2 to{e.d4, e.d5};
    twice += geom::Cross(from, to);
    if (kind == kCodeArc && e.d1 != 0.0) {
      double sweep = geom::SweepAbout({e.d6, e.d7}, e.d1, from, to);
      if (sweep < 1e-12) sweep = geom::kTwoPi;
      const double turn = e.d1 > 0.0 ? sweep : -sweep;
      twice += e.d1 * e.d1 * (turn - std::sin(turn));
    }
    from = to;
  }
  return twice;
}

namespace {

double Distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// How far the tool's centre keeps off a boundary besides its stock: the
// tool's corner and flat radius, which the process start carries and which
// together are its radius. A tool whose record gives neither (one entered
// by its diameter alone, a tapered one) would run its centre on the
// boundary: its radius is taken.
double ToolOffset(double corner, double flat, double radius) {
  const double given = corner + flat;
  return given > 0.0 ? given : radius;
}

}  // namespace

int BoundaryPen(int penBase, int tool, int backgroundPen) {
  const int pen = (penBase + tool) % kPenCycle;
  return pen == 0 || pen == backgroundPen ? tool + 1 : tool;
}

void RunContext::ClearScratchPiece(int index) {
  NcElement& piece = elements[index];
  piece = NcElement{};
  piece.d4 = piece.d5 = piece.d6 = piece.d7 = BoundaryCutWords::kUnsetPoint;
}

int RunContext::ReadyScratchPieces(int needed) {
  BoundaryCutWords& b = core.boundary;
  // The table grows before each batch of pieces is written: the pieces of
  // a second boundary would otherwise run past its end.
  while (b.ScratchReady < needed) {
    const int last = b.ScratchBase + b.ScratchReady + BoundaryCutWords::kBatch;
    if (last > elements.Capacity() && AllocElementTable(elements.Capacity(), last + 100) != 0) return kStopRun;
    for (int i = 0; i < BoundaryCutWords::kBatch; ++i) ClearScratchPiece(b.ScratchBase + b.ScratchReady + i);
    b.ScratchReady += BoundaryCutWords::kBatch;
  }
  return 0;
}

int RunContext::CheckAhead(double a, double b, double c, double d) {
  // R0's point lies between (a, b) and (c, d) when the ways to it and on
  // from it point the same way along the pass.
  const double px = R0.d4, py = R0.d5;
  const double l1 = Distance(px, py, a, b), l2 = Distance(c, d, px, py);
  if (l1 == 0.0 || l2 == 0.0) return 0;
  const double dot = ((px - a) / l1) * ((c - px) / l2) + ((py - b) / l1) * ((d - py) / l2);
  return dot >= 0.0 ? 0 : kCrossingBehind;
}

void RunContext::FindNearestPieces(int first, int last) {
  BoundaryCutWords& b = core.boundary;
  const auto& ref = core.ReferencePoint;
  double bestStart = kFar, bestEnd = kFar;
  ElementIndex = 0;
  b.SecondIndex = 0;
  for (int i = first; i < last; ++i) {
    const NcElement& piece = elements[i];
    if (piece.code == 0) continue;
    if (!Unset(piece.d4)) {
      const double dist = Distance(piece.d4, piece.d5, ref[0], ref[1]);
      if (dist < bestStart) {
        bestStart = dist;
        ElementIndex = i;
      }
    }
    if (!Unset(piece.d6)) {
      const double dist = Distance(piece.d6, piece.d7, ref[0], ref[1]);
      if (dist < bestEnd) {
        bestEnd = dist;
        b.SecondIndex = i;
      }
    }
  }
}

int RunContext::AddCrossingSegment(int row) {
  BoundaryCutWords& b = core.boundary;
  const int startPiece = ElementIndex, endPiece = b.SecondIndex;
  NcElement& start = elements[startPiece];
  NcElement& end = elements[endPiece];
  int next = row;
  if (Distance(start.d4, start.d5, end.d6, end.d7) > kDistinctEnds) {
    // Past the table's last row no crossing is dropped: the run stops.
    if (row >= BoundaryCutWords::kRows) return StopWithError(kErrorBoundaryCrossings);
    CrossingRow& r = b.CrossingTable[static_cast<std::size_t>(row)];
    r.owner = start.code;
    r.rangeElement = start.flags & 0xFFFF;
    r.startX = start.d4;
    r.startY = start.d5;
    r.endX = end.d6;
    r.endY = end.d7;
    next = row + 1;
  }
  // Both pieces are paired now.
  start.d4 = start.d5 = BoundaryCutWords::kUnsetPoint;
  end.d6 = end.d7 = BoundaryCutWords::kUnsetPoint;
  if (Unset(start.d6)) start.code = 0;
  if (Unset(end.d4)) end.code = 0;
  return next;
}

int RemoveUnsetRows(std::array<CrossingRow, BoundaryCutWords::kRows>& rows, int count) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (rows[static_cast<std::size_t>(i)].endX == CrossingRow::kUnsetEnd) continue;
    rows[static_cast<std::size_t>(kept++)] = rows[static_cast<std::size_t>(i)];
  }
  for (int i = kept; i < count; ++i) rows[static_cast<std::size_t>(i)] = CrossingRow{};
  return kept;
}

namespace {

// The two walks of boundary `boundary` (its crossings into it, then out of
// it) against the pass from `ref` to (px, py): each crossing ahead on the
// pass fills a scratch piece from `batch` on. The count of pieces filled,
// or kStopRun.
int WalkBoundaryCrossings(RunContext& run, int boundary, int batch, std::array<double, 2> ref, double px, double py) {
  BoundaryCutWords& b = run.core.boundary;
  int found = 0;
  for (int walk = 0; walk < 2; ++walk) {
    // 7. The boundary at its offset: its stock and the tool's.
    if (!run.CheckedLoad(run.R2, boundary)) return kStopRun;
    run.UnpackCommandValue(4);
    if (!run.CheckedIndex(run.RangeStart) || !run.CheckedIndex(run.RangeEnd)) return kStopRun;
    // The offset lies outside the boundary whichever way it is drawn: an
    // offset goes to the left of travel, inside one drawn
    // counter-clockwise, where added as given it took the tool into the
    // figure it is to keep out of. The walks take the crossings into the
    // boundary first and those out of it second, whichever way it runs.
    const bool counterClockwise = BoundaryTwiceArea(run.elements, run.RangeStart, run.RangeEnd) > 0.0;
    const double offset = run.R2.d1 + ToolOffset(run.engine.contour.ProcessOffset1, run.engine.contour.ProcessOffset2,
                                                 run.job.ToolRadius);
    run.R2.d1 = counterClockwise ? -offset : offset;
    // 6. State 200: the pass line, whose side bits choose the crossings
    // the walk takes.
    b.PassFrame.flags = (walk == 0) != counterClockwise ? kReversedWalk : 0;
    run.R0 = b.PassFrame;
    run.RangeStep = 1;
    run.core.OffsetMode = 1;
    if (!run.CheckedLoad(run.R1, run.RangeStart)) return kStopRun;
    if (run.FetchNextElement(0) == kStopRun || run.AbortFlag != 0) return kStopRun;
    run.engine.RangeStepFraction = 0xFFF0;
    run.RangeOptions = 0;
    // The walk meets the pass line from the boundary's first element on.
    run.RangeStart -= run.RangeStep;
    run.core.JoinPending = 0;
    // 8. State 300: the walk; each crossing ahead on the pass fills a piece.
    int piece = batch;
    for (;;) {
      const int walked = run.TraverseElements(kWalkKeepReference);
      if (walked == kStopRun || run.AbortFlag != 0) return kStopRun;
      if (walked == 0) break;
      if (walked != 2) continue;
      if (run.CheckAhead(ref[0], ref[1], px, py) != 0) continue;
      const int index = b.ScratchBase + piece;
      if (run.ReadyScratchPieces(piece + 1) == kStopRun) return kStopRun;
      NcElement& p = run.elements[index];
      const bool same = piece > batch && [&] {
        const NcElement& before = run.elements[index - 1];
        return walk == 0 ? Distance(before.d4, before.d5, run.R0.d4, run.R0.d5) < kSamePiece
                         : Distance(before.d6, before.d7, run.R0.d4, run.R0.d5) < kSamePiece;
      }();
      if (same) continue;
      p.code = boundary;
      if (walk == 0) {
        p.d4 = run.R0.d4;
        p.d5 = run.R0.d5;
        p.flags = (run.RangeStart - 1) & 0xFFFF;
      } else {
        p.d6 = run.R0.d4;
        p.d7 = run.R0.d5;
        p.flags |= ((run.RangeStart + 0xFFFF) & 0xFFFF) << 16;
      }
      ++piece;
    }
    found = std::max(found, piece - batch);
    // 9. Nothing crossed: no second walk.
    if (found == 0) break;
  }
  return found;
}

}  // namespace

int RunContext::CalcContourPath() {
  BoundaryCutWords& b = core.boundary;
  const auto ref = core.ReferencePoint;
  // 1. The pass from the reference point to R0's point; an arc or a pass
  // too short to cross anything is left alone.
  const double px = R0.d4, py = R0.d5;
  const double length = Distance(px, py, ref[0], ref[1]);
  if (length < kShortestPass || R0.d1 != 0.0) return 0;
  const double ux = (px - ref[0]) / length, uy = (py - ref[1]) / length;
  // The working height: the height the tool cuts the pass at.
  b.LastHeight = job.CurrentPoint[2];
  // 2, 3.
  if (PushRegs() == kStopRun) return kStopRun;
  b.CrossingTable.fill(CrossingRow{});
  const int keptStart = RangeStart, keptEnd = RangeEnd, keptStep = RangeStep;
  const int keptFraction = engine.RangeStepFraction, keptOffsetMode = core.OffsetMode;
  const int keptOptions = RangeOptions;
  const FrameRef keptFrame = core.CurrentFrame;
  auto restore = [&]() {
    RangeStart = keptStart;
    RangeEnd = keptEnd;
    RangeStep = keptStep;
    engine.RangeStepFraction = keptFraction;
    core.OffsetMode = keptOffsetMode;
    RangeOptions = keptOptions;
    core.CurrentFrame = keptFrame;
  };
  // 4. The pass line.
  R0.d2 = ux;
  R0.d3 = uy;
  if ((R2.code & 0xFF00) == kStraightCommandKind && (core.SnapshotFlags & kWorkFlags) == 0) {
    b.AuxDirection = (RangeOptions & 0xA) != 0 ? std::array<double, 2>{uy, -ux} : std::array<double, 2>{-uy, ux};
    if (RunOffsetPass() == kStopRun || AbortFlag != 0) {
      restore();
      return kStopRun;
    }
  }
  TraceStep(819, 100);
  R0.flags = kReversedWalk;
  b.PassFrame = R0;
  core.CurrentFrame = FrameRef::BoundaryPassFrame;
  b.ScratchBase = elements.ElementCount + 10;
  b.ScratchReady = 0;

  int rows = 0;
  int pieces = 0;  // scratch pieces in use
  for (const int boundary : job.MarkList) {
    if (boundary == 0) break;
    const int batch = pieces;
    // A boundary whose height is at or below the working height is not in
    // the way at this depth: the pass cuts across its region.
    NcElement owner{};
    if (!CheckedLoad(owner, boundary)) {
      restore();
      return kStopRun;
    }
    if (!(owner.d3 > b.LastHeight)) continue;
    const int found = WalkBoundaryCrossings(*this, boundary, batch, ref, px, py);
    if (found == kStopRun) {
      restore();
      return kStopRun;
    }
    if (found == 0) continue;
    // The pieces of this boundary paired into rows.
    for (;;) {
      FindNearestPieces(b.ScratchBase + batch, b.ScratchBase + batch + found);
      if (ElementIndex == 0 || b.SecondIndex == 0) break;
      rows = AddCrossingSegment(rows);
      if (rows == kStopRun || AbortFlag != 0) {
        restore();
        return kStopRun;
      }
    }
    // A crossing left without its partner: the pass begins or ends inside
    // the boundary's offset, where the tool already stands in the region
    // it is to keep out of (a figure nearer the contour than the tool's
    // width). Left unpaired, the pass cut straight through it.
    for (int i = b.ScratchBase + batch; i < b.ScratchBase + batch + found; ++i) {
      const NcElement& piece = elements[i];
      if (piece.code != 0 && (!Unset(piece.d4) || !Unset(piece.d6))) {
        restore();
        PopRegs();
        return StopWithError(kErrorOmitInterference);
      }
    }
    pieces = batch + found;
  }
  // 6. The list is done.
  if (PopRegs() == kStopRun) {
    restore();
    return kStopRun;
  }
  restore();
  rows = RemoveUnsetRows(b.CrossingTable, rows);
  if (rows == 0) return 0;
  return CutCrossingSegments(rows, ref[0], ref[1]);
}

int RunContext::CutCrossingSegments(int count, double x, double y) {
  BoundaryCutWords& b = core.boundary;
  ContourWords& c = engine.contour;
  if (PushRegs() == kStopRun) return kStopRun;
  b.SavedCorrection = c.ProcessOffset2;
  // A linking move still waiting is written before the pass goes on.
  if (FlushPendingMove(66) == kStopRun) return kStopRun;
  // 2. The uncut row whose start is nearest (x, y).
  int row = -1;
  double best = kFar;
  for (int i = 0; i < count; ++i) {
    const CrossingRow& r = b.CrossingTable[static_cast<std::size_t>(i)];
    if (r.owner == 0) continue;
    const double dist = Distance(r.startX, r.startY, x, y);
    if (dist < best) {
      best = dist;
      row = i;
    }
  }
  if (row >= 0) {
    CrossingRow current = b.CrossingTable[static_cast<std::size_t>(row)];
    // The chosen row is cut now: it is never chosen again.
    b.CrossingTable[static_cast<std::size_t>(row)].owner = 0;
    b.LastDistance = best;
    for (;;) {
      // 3, 4. Along the pass to the segment, round its boundary, up off it.
      R0.d4 = current.startX;
      R0.d5 = current.startY;
      if (RunLinkedMotion(1, row) == kStopRun) return kStopRun;
      if (RunSegmentBoundary(current, current) == kStopRun) return kStopRun;
      const int over = LeaveSegment(current, current);
      if (over == kStopRun) return kStopRun;
      // 6, 7. Across it, and down again at its end.
      if (EnterSegment(current, over, b.LastHeight) == kStopRun) return kStopRun;
      if (AbortFlag != 0) return kStopRun;
      // 5. The next segment along the pass.
      const int chained = ChainNextSegment(count, current, 1);
      if (chained == kStopRun || AbortFlag != 0) return kStopRun;
      if (chained == kNoneLeft) break;
    }
  }
  c.ProcessOffset2 = b.SavedCorrection;
  // The registers as the pass left them, where the tool now stands.
  const std::array<double, 2> at = c.LastCommandPoint;
  if (PopRegs() == kStopRun) return kStopRun;
  R2.d6 = at[0];
  R2.d7 = at[1];
  return AbortFlag != 0 ? kStopRun : 0;
}

int RunContext::ChainNextSegment(int count, CrossingRow& current, int mode) {
  BoundaryCutWords& b = core.boundary;
  (void)mode;
  // 1, 2. The nearest uncut segment start from this segment's end.
  int next = -1;
  double best = kFar;
  for (int i = 0; i < count; ++i) {
    const CrossingRow& r = b.CrossingTable[static_cast<std::size_t>(i)];
    if (r.owner == 0) continue;
    const double dist = Distance(r.startX, r.startY, current.endX, current.endY);
    if (dist < best) {
      best = dist;
      next = i;
    }
  }
  // 3. None left.
  if (next < 0) return kNoneLeft;
  // A segment that begins before this one ends along the pass: the two
  // boundaries stand nearer each other than the tool's width, and the
  // tool would come down on one inside the other's.
  const CrossingRow& candidate = b.CrossingTable[static_cast<std::size_t>(next)];
  const auto& ref = core.ReferencePoint;
  if (Distance(candidate.startX, candidate.startY, ref[0], ref[1]) <
      Distance(current.endX, current.endY, ref[0], ref[1]) - kSamePiece) {
    return StopWithError(kErrorOmitInterference);
  }
  // 4. It becomes the current one, cut now.
  current = candidate;
  b.CrossingTable[static_cast<std::size_t>(next)].owner = 0;
  return AbortFlag != 0 ? kNoneLeft : 0;
}

int RunContext::EnterSegment(const CrossingRow& row, int mode, double height) {
  BoundaryCutWords& b = core.boundary;
  NcElement owner{};
  if (!CheckedLoad(owner, row.owner)) return kStopRun;
  output.SegmentPen = BoundaryPen(b.PenBase, output.CurrentTool, b.BackgroundPen);
  R0.d4 = row.endX;
  R0.d5 = row.endY;
  // Over the boundary at its height (mode 1), or on at the working height
  // where it lies at or below it (mode -1): then it is not in the way.
  const double over = mode == 1 ? owner.d3 : height;
  if (WalkToPoint(row.owner, 1, over) == kStopRun) return kStopRun;
  // Down again at the segment's end.
  if (over != height && EmitContourPoint(row.endX, row.endY, height, ContourFeed()) == kStopRun) return kStopRun;
  return 0;
}

int RunContext::LeaveSegment(const CrossingRow& row, const CrossingRow& /*from*/) {
  BoundaryCutWords& b = core.boundary;
  NcElement owner{};
  if (!CheckedLoad(owner, row.owner)) return kStopRun;
  // The region is left out down to the boundary's height: above the
  // working height the tool goes up to it; at or below it the boundary is
  // not in the way at this depth.
  const double height = owner.d3;
  if (!(height > b.LastHeight)) return -1;
  const auto& at = engine.contour.LastCommandPoint;
  if (EmitContourPoint(at[0], at[1], height, ContourFeed()) == kStopRun) return kStopRun;
  return 1;
}

int RunContext::WalkToPoint(int /*element*/, int mode, double height) {
  BoundaryCutWords& b = core.boundary;
  // Mode 0 stays where the stored point is.
  const double x = mode == 0 ? b.StoredPoint[0] : R0.d4;
  const double y = mode == 0 ? b.StoredPoint[1] : R0.d5;
  if (EmitContourPoint(x, y, height, ContourFeed()) == kStopRun) return kStopRun;
  b.StoredPoint = {x, y};
  return 0;
}

int RunContext::RunSegmentBoundary(const CrossingRow& row, const CrossingRow& other) {
  if (!CheckedIndex(row.owner)) return kStopRun;
  NcElement& boundary = elements[row.owner];
  // Each boundary is gone round once per pass group.
  if ((boundary.flags & kBoundaryFlag) == 0 || (boundary.flags & kBoundaryFollowed) != 0) return 0;
  // Not in the way at this depth: nothing to go round.
  if (!(boundary.d3 > core.boundary.LastHeight)) return 0;
  boundary.flags |= kBoundaryFollowed;
  const NcElement keptR0 = R0, keptR1 = R1, keptR2 = R2;
  const int keptStart = RangeStart, keptEnd = RangeEnd, keptStep = RangeStep, keptMode = core.OffsetMode;
  R2 = boundary;
  UnpackCommandValue(4);
  const double offset =
      R2.d1 + ToolOffset(engine.contour.ProcessOffset1, engine.contour.ProcessOffset2, job.ToolRadius);
  const int followed = FollowBoundary(offset, row, other);
  R0 = keptR0;
  R1 = keptR1;
  R2 = keptR2;
  RangeStart = keptStart;
  RangeEnd = keptEnd;
  RangeStep = keptStep;
  core.OffsetMode = keptMode;
  return followed;
}

int RunContext::FollowBoundary(double offset, const CrossingRow& row, const CrossingRow& /*other*/) {
  BoundaryCutWords& b = core.boundary;
  const int first = RangeStart, last = RangeEnd;
  if (!CheckedIndex(first) || !CheckedIndex(last)) return kStopRun;
  // The boundary at its offset, outside it, as the walks crossed it.
  R2.d1 = BoundaryTwiceArea(elements, first, last) > 0.0 ? -offset : offset;
  core.OffsetMode = 1;
  if (BuildScanSpans(first - 1, last, 1) == kStopRun) return kStopRun;
  // Round once from where the pass met it, back to there.
  const std::vector<NcElement> path =
      PathAlongSpans(core.lineScan.spans, {row.startX, row.startY}, {row.startX, row.startY});
  for (std::size_t i = 1; i < path.size(); ++i) {
    R0 = path[i];
    if (RunLinkedMotion(2, 0xFFFF) == kStopRun) return kStopRun;
  }
  b.StoredPoint = {row.startX, row.startY};
  return AbortFlag != 0 ? kStopRun : 0;
}

int RunContext::RunLinkedMotion(int type, int /*row*/) {
  BoundaryCutWords& b = core.boundary;
  const double height = b.LastHeight;
  // A piece of a boundary (type 2) that is an arc goes round it in chords.
  if (type == 2 && R0.d1 != 0.0) {
    const geom::Vec2 c{R0.d6, R0.d7}, from{engine.contour.LastCommandPoint[0], engine.contour.LastCommandPoint[1]};
    std::vector<geom::Vec2> points;
    ChordPoints(points, c, R0.d1, from, geom::SweepAbout(c, R0.d1, from, {R0.d4, R0.d5}), engine.contour.ArcTolerance);
    for (const geom::Vec2& p : points) {
      if (EmitContourPoint(p.x, p.y, height, ContourFeed()) == kStopRun) return kStopRun;
    }
  }
  if (EmitContourPoint(R0.d4, R0.d5, height, ContourFeed()) == kStopRun) return kStopRun;
  if (type == 1) b.StoredPoint = {R0.d4, R0.d5};
  if (type == 2) output.SegmentPen += 1;
  return AbortFlag != 0 ? kStopRun : 0;
}

}  // namespace qup
