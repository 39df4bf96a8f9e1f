// One straight pass cut against the boundary contours of the OMIT list: each
// boundary is offset by its stock and the tool offset and walked twice; the
// points where it crosses the pass line (entries on the first walk, exits on
// the second) are paired into crossing segments. The segments are then cut
// nearest first: the tool runs along the pass to a segment, goes round its
// boundary once, crosses the segment at the boundary's height and comes
// down again at its far end.
#include <algorithm>
#include <cmath>

#include "kelto_qup/engine/boundary_cut.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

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

double Distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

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

int RunContext::CalcContourPath() {
  BoundaryCutWords& b = core.boundary;
  const auto ref = core.ReferencePoint;
  // 1. The pass from the reference point to R0's point; an arc or a pass
  // too short to cross anything is left alone.
  const double px = R0.d4, py = R0.d5;
  const double length = Distance(px, py, ref[0], ref[1]);
  if (length < kShortestPass || R0.d1 != 0.0) return 0;
  const double ux = (px - ref[0]) / length, uy = (py - ref[1]) / length;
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
    int found = 0;
    for (int walk = 0; walk < 2; ++walk) {
      // 6. State 200.
      R0 = b.PassFrame;
      R0.flags = walk == 0 ? kReversedWalk : 0;
      // 7. The boundary at its offset: its stock and the tool's.
      if (!CheckedLoad(R2, boundary)) {
        restore();
        return kStopRun;
      }
      UnpackCommandValue(4);
      if (!CheckedIndex(RangeStart) || !CheckedIndex(RangeEnd)) {
        restore();
        return kStopRun;
      }
      R2.d1 += engine.contour.ProcessOffset2 + engine.contour.ProcessOffset1;
      RangeStep = 1;
      core.OffsetMode = 1;
      if (!CheckedLoad(R1, RangeStart)) {
        restore();
        return kStopRun;
      }
      if (FetchNextElement(0) == kStopRun || AbortFlag != 0) {
        restore();
        return kStopRun;
      }
      engine.RangeStepFraction = 0xFFF0;
      RangeOptions = 0;
      // 8. State 300: the walk; each crossing ahead on the pass fills a piece.
      int piece = batch;
      for (;;) {
        const int walked = TraverseElements(kWalkKeepReference);
        if (walked == kStopRun || AbortFlag != 0) {
          restore();
          return kStopRun;
        }
        if (walked == 0) break;
        if (walked != 2) continue;
        if (CheckAhead(ref[0], ref[1], px, py) != 0) continue;
        const int index = b.ScratchBase + piece;
        if (ReadyScratchPieces(piece + 1) == kStopRun) {
          restore();
          return kStopRun;
        }
        NcElement& p = elements[index];
        const bool same = piece > batch && [&] {
          const NcElement& before = elements[index - 1];
          return walk == 0 ? Distance(before.d4, before.d5, R0.d4, R0.d5) < kSamePiece
                           : Distance(before.d6, before.d7, R0.d4, R0.d5) < kSamePiece;
        }();
        if (same) continue;
        p.code = boundary;
        if (walk == 0) {
          p.d4 = R0.d4;
          p.d5 = R0.d5;
          p.flags = (RangeStart - 1) & 0xFFFF;
        } else {
          p.d6 = R0.d4;
          p.d7 = R0.d5;
          p.flags |= ((RangeStart + 0xFFFF) & 0xFFFF) << 16;
        }
        ++piece;
      }
      found = std::max(found, piece - batch);
      // 9. Nothing crossed: no second walk.
      if (found == 0) break;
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
  bool first = true;
  b.LastHeight = R3.d1;
  for (;;) {
    // 2. The uncut row whose start is nearest.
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
    if (row < 0) {
      R3.d1 = b.LastHeight;
      c.ProcessOffset2 = b.SavedCorrection;
      return PopRegs() == kStopRun ? kStopRun : 0;
    }
    // The chosen row is cut now: it is never chosen again.
    CrossingRow current = b.CrossingTable[static_cast<std::size_t>(row)];
    b.CrossingTable[static_cast<std::size_t>(row)].owner = 0;
    // 3.
    if (first || best > b.LastDistance) {
      R0.d4 = current.startX;
      R0.d5 = current.startY;
    }
    R0.d6 = current.endX;
    R0.d7 = current.endY;
    b.LastDistance = best;
    first = false;
    if ((R2.code & 0xFF00) == kStraightCommandKind && (core.SnapshotFlags & kWorkFlags) == 0) {
      R3.d0 = 0.0;
      c.ProcessOffset2 = 0.0;
    }
    // 4. To the segment, round its boundary, and off it.
    if (RunLinkedMotion(1, 0xFFFF) == kStopRun) return kStopRun;
    if (RunSegmentBoundary(current, current) == kStopRun) return kStopRun;
    int left = LeaveSegment(current, current);
    if (left == kStopRun) return kStopRun;
    // 5. Segments that chain on from this one's end.
    for (;;) {
      const int chained = ChainNextSegment(count, current, 1);
      if (chained == kStopRun || AbortFlag != 0) return kStopRun;
      if (chained == kNoneLeft) break;
    }
    // 6, 7. Down again at the segment's end.
    if (EnterSegment(current, 1, R1.d7) == kStopRun) return kStopRun;
    b.AuxDirection = {};
    if (EmitElementMotion(0) == kStopRun || RunContourPasses() == kStopRun) return kStopRun;
    NcElement owner{};
    if (!CheckedLoad(owner, current.owner)) return kStopRun;
    const double height = R1.d7 >= R3.d1 ? owner.d3 : owner.d2;
    if (left != -1) output.SegmentPen = BoundaryPen(b.PenBase, output.CurrentTool, b.BackgroundPen);
    // 8.
    if (FlushPendingMove(0) == kStopRun) return kStopRun;
    b.LastHeight = RoundTo3Decimals(height);
    if (AbortFlag != 0) {
      PopRegs();
      return kStopRun;
    }
    x = current.endX;
    y = current.endY;
  }
}

int RunContext::ChainNextSegment(int count, CrossingRow& current, int mode) {
  BoundaryCutWords& b = core.boundary;
  // 1.
  const double reference = RoundTo3Decimals(Distance(current.startX, current.startY, current.endX, current.endY));
  // 2. The nearest uncut start from this segment's end.
  int next = -1;
  int nearer = 0;
  double best = kFar;
  for (int i = 0; i < count; ++i) {
    const CrossingRow& r = b.CrossingTable[static_cast<std::size_t>(i)];
    if (r.owner == 0) continue;
    const double dist = Distance(r.startX, r.startY, current.endX, current.endY);
    if (dist >= reference) continue;
    ++nearer;
    if (dist < best) {
      best = dist;
      next = i;
    }
  }
  // 3.
  if (next < 0) return kNoneLeft;
  NcElement owner{};
  if (!CheckedLoad(owner, current.owner)) return kStopRun;
  if (nearer == 0 && (owner.flags & kBoundaryFlag) != 0) return StopWithError(kErrorOmitInterference);
  // 4. Into this one, round the candidate's boundary, and back.
  if (EnterSegment(current, mode, R1.d7) == kStopRun) return kStopRun;
  CrossingRow candidate = b.CrossingTable[static_cast<std::size_t>(next)];
  b.CrossingTable[static_cast<std::size_t>(next)].owner = 0;
  if (RunSegmentBoundary(candidate, current) == kStopRun) return kStopRun;
  if (LeaveSegment(candidate, current) == kStopRun) return kStopRun;
  if (EnterSegment(candidate, mode, R1.d7) == kStopRun) return kStopRun;
  if (LeaveSegment(current, candidate) == kStopRun) return kStopRun;
  current = candidate;
  return AbortFlag != 0 ? kNoneLeft : 0;
}

int RunContext::EnterSegment(const CrossingRow& row, int mode, double height) {
  BoundaryCutWords& b = core.boundary;
  NcElement owner{};
  if (!CheckedLoad(owner, row.owner)) return kStopRun;
  R0.d4 = row.endX;
  R0.d5 = row.endY;
  if (WalkToPoint(row.owner, mode, height) == kStopRun) return kStopRun;
  output.SegmentPen = BoundaryPen(b.PenBase, output.CurrentTool, b.BackgroundPen);
  return RunContourPasses() == kStopRun ? kStopRun : 0;
}

int RunContext::LeaveSegment(const CrossingRow& row, const CrossingRow& /*from*/) {
  BoundaryCutWords& b = core.boundary;
  NcElement owner{};
  if (!CheckedLoad(owner, row.owner)) return kStopRun;
  // Over the boundary at its height.
  const double height = R1.d7 >= R3.d1 ? owner.d3 : owner.d2;
  const bool above = height > R1.d7;
  if (!(above && b.HeightGuard != 0)) R1.d7 = height;
  if (RunContourPasses() == kStopRun) return kStopRun;
  return above && b.HeightGuard != 0 ? -1 : 0;
}

int RunContext::WalkToPoint(int element, int mode, double height) {
  BoundaryCutWords& b = core.boundary;
  if (mode == 0) {
    R0.d4 = b.StoredPoint[0];
    R0.d5 = b.StoredPoint[1];
    return RunElementAtHeight(element);
  }
  // 1. From the stored point towards R0's point, a step at a time.
  const double tx = R0.d4, ty = R0.d5;
  double dx = tx - b.StoredPoint[0], dy = ty - b.StoredPoint[1];
  double rest = std::hypot(dx, dy);
  if (rest > 0.0) {
    dx /= rest;
    dy /= rest;
  }
  const double step = std::max(StepUnit, 0.001);
  // 2.
  while (step < rest) {
    b.StoredPoint[0] += step * dx;
    b.StoredPoint[1] += step * dy;
    R0.d4 = b.StoredPoint[0];
    R0.d5 = b.StoredPoint[1];
    const double kept = R1.d7;
    if (RunElementAtHeight(element) == kStopRun) return kStopRun;
    if (b.HeightGuard != 0 && R1.d7 < height) R1.d7 = kept;
    if (RunContourPasses() == kStopRun || ComputeElementPath(0) == kStopRun) return kStopRun;
    if (AbortFlag != 0) return kStopRun;
    rest = std::hypot(tx - b.StoredPoint[0], ty - b.StoredPoint[1]);
  }
  // 3.
  if (FlushPendingMove(66) == kStopRun) return kStopRun;
  R0.d4 = tx;
  R0.d5 = ty;
  b.StoredPoint = {tx, ty};
  return RunElementAtHeight(element);
}

int RunContext::RunElementAtHeight(int element) {
  const double height = R1.d7;
  const double keptOffset = R3.d0;
  const int keptStart = RangeStart, keptEnd = RangeEnd;
  R3.d0 = engine.contour.ProcessOffset1;
  if (engine.stepping.ScaleSwitch != 0 && engine.stepping.ScaleFactorZ != 0.0) {
    R3.d0 *= core.ScaleBase / engine.stepping.ScaleFactorZ;
  }
  RangeStart = RangeEnd = element;
  ElementIndex = element;
  const int stepped = StepElement(0);
  RangeStart = keptStart;
  RangeEnd = keptEnd;
  R3.d0 = keptOffset;
  R1.d7 = height;
  return stepped == kStopRun || AbortFlag != 0 ? kStopRun : 0;
}

int RunContext::RunSegmentBoundary(const CrossingRow& row, const CrossingRow& other) {
  if (!CheckedIndex(row.owner)) return kStopRun;
  NcElement& boundary = elements[row.owner];
  // Each boundary is gone round once per pass group.
  if ((boundary.flags & kBoundaryFlag) == 0 || (boundary.flags & kBoundaryFollowed) != 0) return 0;
  boundary.flags |= kBoundaryFollowed;
  const NcElement keptR0 = R0, keptR1 = R1, keptR2 = R2;
  R2 = boundary;
  UnpackCommandValue(4);
  const double offset = R2.d1 + engine.contour.ProcessOffset2 + engine.contour.ProcessOffset1;
  const int followed = FollowBoundary(offset, row, other);
  R0 = keptR0;
  R1 = keptR1;
  R2 = keptR2;
  return followed;
}

int RunContext::FollowBoundary(double offset, const CrossingRow& row, const CrossingRow& /*other*/) {
  const int first = RangeStart, last = RangeEnd;
  const int from = row.rangeElement;
  if (!CheckedIndex(first) || !CheckedIndex(last) || from < first || from > last) return kStopRun;
  R2.d1 = offset;
  core.OffsetMode = 1;
  RangeStep = 1;
  auto run = [&](int index) {
    if (!CheckedLoad(R1, index)) return kStopRun;
    if (R1.code > kLastGeometry || R1.Kind() == kCodePoint) return 0;
    RangeStart = RangeEnd = index;
    const int fetched = FetchNextElement(0);
    if (fetched == kStopRun || AbortFlag != 0) return kStopRun;
    if (fetched != 1) return 0;
    return RunLinkedMotion(2, 0xFFFF);
  };
  for (int i = from; i <= last; ++i) {
    if (run(i) == kStopRun) return kStopRun;
  }
  for (int i = first + 1; i < from; ++i) {
    if (run(i) == kStopRun) return kStopRun;
  }
  core.OffsetMode = 1;
  return run(from);
}

int RunContext::RunLinkedMotion(int type, int /*row*/) {
  BoundaryCutWords& b = core.boundary;
  const int result = RunJoinedContour();
  if (result == kStopRun || AbortFlag != 0) return kStopRun;
  if (type == 1) b.StoredPoint = {R0.d4, R0.d5};
  if (type == 2) output.SegmentPen += 1;
  return 0;
}

}  // namespace qup
