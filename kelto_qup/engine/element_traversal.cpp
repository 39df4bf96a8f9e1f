// Element traversal: the walk over a run of elements between RangeStart and
// RangeEnd (direction RangeStep) that intersects the line held in R0 with
// each next element, and the test whether a joint lies ahead of the point
// before it or has already been passed (a loop to be cut off).
//
// One call is one step: R0 takes the previous R1, the next usable element is
// loaded and offset, the joint is made and tested, and R1 is exchanged with
// the frame that CurrentFrame names (AdvanceCommandRecord) for the next call.
//
// A walk against a line frame (the area cut's pass lines, the section cut's
// SET TO lines, the pass across the OMIT boundaries) is a scan instead: the
// line held in the frame (its point d4/d5, its direction d2/d3) is crossed
// with every element of the range, offset and trimmed to its joints with
// its neighbours, and each call reports the next crossing in walk order. Element-to-element joining with the frame taken in as the
// walk's first element reported the contour's own corners, never where the
// line crosses it.
#include <algorithm>
#include <cmath>

#include "kelto_qup/engine/centre_curve_spans.h"
#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

using geom::kTwoPi;

using geom::CircleCircle;
using geom::LineCircle;
using geom::Vec2;

namespace {
// Codes above this are not geometry and are stepped over by the walk.
constexpr int kLastGeometryCode = 10649;  // 0x2999

// An element offset to the reversed side carries either bit of 0x50000, as
// the successor resolution reads them. The high bits (a contour loop's
// marks on the range it holds, 0x10000000 and the saved side 0x5000000) say
// nothing about the side: an element of a held range is joined exactly as
// the same element outside one.
bool OnReversedSide(const NcElement& e) { return (e.flags & kReversedSide) != 0; }

}  // namespace

void RunContext::ShiftNextElementBack() {
  // Moves R1 back along the ray by the work block's offset R3's d0.
  const double dx = R3.d0 * core.ArcPassFrame.d2;
  const double dy = R3.d0 * core.ArcPassFrame.d3;
  R1.d4 -= dx;
  R1.d5 -= dy;
  R1.d6 -= dx;
  R1.d7 -= dy;
}

int RunContext::TraverseElements(int mode) {
  if (IsLineScanFrame(core.CurrentFrame)) return ScanLineStep();
  bool firstPass = true;
  for (;;) {
    // 1. End of the range.
    if (RangeStart == RangeEnd) {
      core.LastIndexWord = -RangeStart;
      core.JoinPending = 0;
      SwapR0R1();
      return 0;
    }
    // 2. The line of the walk becomes R0; the next element is loaded.
    if (firstPass) {
      R0 = R1;
      firstPass = false;
    }
    RangeStart += RangeStep;
    if (!CheckedLoad(R1, RangeStart)) return kStopRun;
    // 3. Commands, consumed elements (in mode 0x1234) and elements that the
    // offset swallows are stepped over.
    if (R1.code > kLastGeometryCode) continue;
    if (mode == kWalkKeepReference && (R1.flags & 0xFFFF) == kConsumedMark) continue;
    const int fetched = FetchNextElement(0);
    if (fetched == kStopRun) return kStopRun;
    if (fetched != 1) continue;

    bool joined = true;
    // 4. A reversed element, or any in mode 0x1234: a trial joint first.
    if ((OnReversedSide(R1) || mode == kWalkKeepReference) && R1.Kind() != kCodePoint) {
      R1.code &= 0xFF00;
      R0.d4 = R0.d6;
      R0.d5 = R0.d7;
      const double keptX = R1.d4;
      const double keptY = R1.d5;
      R1.d4 = R1.d6;
      R1.d5 = R1.d7;
      joined = IntersectWithNext() != 0;
      R1.d4 = keptX;
      R1.d5 = keptY;
    }
    int result = 1;
    if (joined) {
      // 5. Shift the next element back along the ray when the output asks.
      if ((core.OutputFlags & 0x01) != 0 && (core.OutputFlags & 0x20) != 0) ShiftNextElementBack();
      // 6. The very first element of the table.
      if (RangeStart == 0 && R1.Kind() != kCodePoint) {
        AdvanceCommandRecord();
        if (IntersectWithNext() == 0) return 0;
        core.JoinPending = 0;
        SetEndDirection();
        AdvanceCommandRecord();
        return 1;
      }
      // 7. The first joint of a walk: the element becomes the line.
      if (core.JoinPending == 0) {
        R3.d2 = R0.d6;
        R3.d3 = R0.d7;
        SwapR0R1();
        if (RangeStart == RangeEnd) {
          core.LastIndexWord = -RangeStart;
          SwapR0R1();
          return 0;
        }
        RangeStart += RangeStep;
        if (!CheckedLoad(R1, RangeStart)) return kStopRun;
        AdvanceCommandRecord();
        R1.d6 = R3.d2;
        R1.d7 = R3.d3;
        core.JoinPending = 0xFFFF;
      }
      // 8. The point before the joint goes to d6/d7; the kept start point or
      // centre waits in R3's d4/d5.
      R3.d4 = R0.d6;
      R3.d5 = R0.d7;
      if (mode == kWalkKeepReference) {
        const NcElement& frame = CurrentFrameRecord();
        R0.d6 = frame.d4;
        R0.d7 = frame.d5;
      } else {
        R0.d6 = R0.d4;
        R0.d7 = R0.d5;
      }
      R0.d4 = R3.d4;
      R0.d5 = R3.d5;
      // 9. The joint, tested for lying ahead.
      joined = false;
      if (IntersectWithNext() != 0) {
        SetEndDirection();
        const double dx = RoundTo3Decimals(R0.d6 - R1.d6);
        const double dy = RoundTo3Decimals(R0.d7 - R1.d7);
        if (dx != 0.0 || dy != 0.0) {
          joined = TraverseElementsAt(0) != 0;
        } else {
          joined = R0.d1 != 0.0;
        }
      }
      if (joined) {
        // 11. Accepted joint.
        core.JoinPending = 0;
        result = 2;
        if (mode == kCodeLineWalk) {
          const double ex = RoundTo3Decimals(R0.d4 - R1.d6);
          const double ey = RoundTo3Decimals(R0.d5 - R1.d7);
          if (ex == 0.0 && ey == 0.0) {
            R0.d4 = R0.d6;
            R0.d5 = R0.d7;
            result = 1;
          }
        }
        R1.d6 = R0.d6;
        R1.d7 = R0.d7;
        AdvanceCommandRecord();
        return result;
      }
    }
    // 10. No joint, or one that lies behind: the elements stand as they are.
    R0.d4 = R0.d6;
    R0.d5 = R0.d7;
    R1.d6 = R0.d6;
    R1.d7 = R0.d7;
    AdvanceCommandRecord();
    return 1;
  }
}

int RunContext::TraverseElementsAt(int final) {
  const bool fine = core.ExtendedTolerance == kWalkKeepReference;
  const Vec2 joint = geom::PointD4(R0);
  const Vec2 before = geom::PointD6(R0);
  const Vec2 nextStart = geom::PointD6(R1);
  if (R0.d1 != 0.0) {
    // Arc in R0 (centre in R3's d4/d5). Both points are measured in the frame
    // of the arc's end (the next element's start), with angles counted in
    // the arc's turning sense: T >= 0 lies beyond the end, T < 0 before it.
    const Vec2 centre{R3.d4, R3.d5};
    const Vec2 toEnd = geom::UnitOr(nextStart - centre, {1.0, 0.0});
    const Vec2 toBefore = geom::UnitOr(before - centre, {0.0, 1.0});
    if (toEnd.x != toBefore.x || toEnd.y != toBefore.y) {
      const double sense = R0.d1 > 0.0 ? 1.0 : -1.0;
      const Vec2 vb = before - centre;
      const Vec2 vj = joint - centre;
      const double t1 = sense * RoundTo3Decimals(geom::Cross(toEnd, vb));
      double t2 = sense * RoundTo3Decimals(geom::Cross(toEnd, vj));
      // A joint on the end radius itself is the end, not beyond it.
      if (t2 == 0.0 && geom::Dot(toEnd, vj) > 0.0) t2 = -1.0;
      double m = geom::Dot(toEnd, vj) - geom::Dot(toEnd, vb);
      if (fine) {
        if (std::fabs(m) < 0.00003) m = 0.0;
      } else {
        m = RoundTo3Decimals(m);
      }
      const bool beyond = (t1 >= 0.0 && t2 >= 0.0 && m > 0.0) || (t1 < 0.0 && (t2 >= 0.0 || m < 0.0));
      if (beyond) return 0;
    }
  } else {
    // Line in R0: the joint must lie ahead of the next element's start along
    // the line, and no farther from it than the point before.
    const double l = RoundTo3Decimals(geom::Distance(nextStart, joint));
    if (l != 0.0) {
      const Vec2 v = (1.0 / l) * (joint - nextStart);
      if (geom::Dot(v, geom::DirectionD2(R0)) < 0.0) return 0;
      const double m = geom::Distance(nextStart, before);
      if (fine) {
        if (std::fabs(m - l) >= 0.0001 && m < l) return 0;
      } else if (RoundTo3Decimals(m - l) < 0.0) {
        return 0;
      }
    }
  }
  if (final != 0) return 1;
  if (R1.d1 != 0.0) return 1;
  // A line in R1 must turn to the side its side bits say.
  const double c = R1.d3 * R0.d2 - R1.d2 * R0.d3;
  const bool reversed = OnReversedSide(R1);
  return ((c >= 0.0 && !reversed) || (c < 0.0 && reversed)) ? 1 : 0;
}

namespace {

// Joints and end points nearer than this are the same point.
constexpr double kScanSamePoint = 1e-9;
// A drawn contour whose last end lies this near its first start is closed.
constexpr double kClosedContour = 0.001;
// The ends of an offset arc that were one point as drawn may come apart by
// the rounding of the offset: this near, they are still one point.
constexpr double kOffsetEndsMeet = 1e-6;
// Drawn elements whose ends lie this near meet (the 0.001 the engine
// rounds joints to, both ways).
constexpr double kCoreJointGap = 0.002;
// A crossing this near a loop of the core's curve lies on it.
constexpr double kOnWalkedLoop = 0.001;

struct Meeting {
  bool found = false;
  Vec2 at{};
};

Vec2 Pt(const std::array<double, 2>& a) { return {a[0], a[1]}; }
std::array<double, 2> Arr(Vec2 v) { return {v.x, v.y}; }

// One element of the range, as drawn and as offset.
struct ScanElement {
  int index = 0;
  bool arc = false;
  Vec2 drawnStart{}, drawnEnd{};
  Vec2 start{}, end{};  // offset
  Vec2 direction{};     // a line's
  Vec2 centre{};        // an arc's
  double radius = 0.0;  // an arc's offset radius, signed
};

// Where two consecutive offset elements meet: of two meetings the one
// nearer the first element's offset end.
Meeting Meet(const ScanElement& a, const ScanElement& b) {
  Vec2 hits[2];
  int n = 0;
  if (!a.arc && !b.arc) {
    const double h = geom::Cross(a.direction, b.direction);
    if (std::fabs(h) < 1e-9) {
      if (geom::Distance(a.end, b.start) < 1e-6) return {true, a.end};
      return {};
    }
    const double t = geom::Cross(b.start - a.start, b.direction) / h;
    const Vec2 at = a.start + t * a.direction;
    return {true, at};
  }
  if (!a.arc) {
    n = LineCircle(a.start, a.direction, b.centre, b.radius, hits);
  } else if (!b.arc) {
    n = LineCircle(b.start, b.direction, a.centre, a.radius, hits);
  } else {
    n = CircleCircle(a.centre, a.radius, b.centre, b.radius, hits);
  }
  if (n == 0) return {};
  if (n == 2 && geom::Distance(hits[1], a.end) < geom::Distance(hits[0], a.end)) hits[0] = hits[1];
  return {true, hits[0]};
}

ScanSpan ArcSpan(int index, Vec2 centre, double radius, Vec2 from, Vec2 to, double drawnSweep) {
  ScanSpan span;
  span.index = index;
  span.arc = true;
  span.centre = Arr(centre);
  span.radius = radius;
  span.start = Arr(from);
  span.end = Arr(to);
  span.sweep = geom::SweepAbout(centre, radius, from, to);
  // A trimmed arc whose ends meet is the whole circle when its drawn arc
  // went more than half round, else nothing. Meeting only within the
  // offset's rounding (a whole circle of one element, its offset end a
  // hair past its offset start), the sweep measured between them was a
  // hair instead of the circle: the SET TO line crossed it nowhere.
  if (geom::Distance(from, to) < kOffsetEndsMeet) span.sweep = drawnSweep > kTwoPi / 2.0 ? kTwoPi : 0.0;
  return span;
}

// The spans of the offset core's curve of tool centres beside the closed
// range `list` (each element as drawn and as the walk offsets it): the
// offset's size and side are read off the first element. False where the
// core gives no answer, or where its curve follows every wall in one room
// (the element-by-element spans then follow the same walls).
bool CoreSpans(const std::vector<ScanElement>& list, const ElementTable& elements, LineScanWords& s) {
  const ScanElement& e = list.front();
  double offset = 0.0;
  if (e.arc) {
    const double drawn = elements[e.index].d1;
    offset = drawn > 0.0 ? std::fabs(drawn) - std::fabs(e.radius) : std::fabs(e.radius) - std::fabs(drawn);
  } else {
    offset = geom::Cross(geom::UnitOr(e.drawnEnd - e.drawnStart, e.direction), e.start - e.drawnStart);
  }
  std::vector<DrawnRangeElement> drawn;
  drawn.reserve(list.size());
  for (const ScanElement& x : list) {
    DrawnRangeElement d;
    d.index = x.index;
    d.arc = x.arc;
    d.start = x.drawnStart;
    d.end = x.drawnEnd;
    d.centre = x.centre;
    d.radius = x.arc ? elements[x.index].d1 : 0.0;
    drawn.push_back(d);
  }
  CentreCurveSpans curve = CentreCurveSpansOf(drawn, offset, kCoreJointGap);
  if (!curve.ok || !curve.partsOrLeavesOut) return false;
  s.spans = std::move(curve.spans);
  s.unreached = std::move(curve.unreached);
  s.rangeLo = curve.lo;
  s.rangeHi = curve.hi;
  s.fromCore = true;
  s.keepLoop = s.keepLoopSet ? LoopThrough(s.spans, Pt(s.keepLoopAt), kOnWalkedLoop) : -1;
  return true;
}

// Which side of the scanned line a point lies on: the left (+1) or the
// right (-1); a point on the line counts as on the left, so that a line
// through a joint is crossed there once, by one of the two spans, or not at
// all where the contour only touches it.
int SideOf(Vec2 p, Vec2 u, Vec2 x) { return geom::Cross(u, x - p) >= 0.0 ? 1 : -1; }

// The elements of the range from `first` to `last` by `step`, each offset
// as the walk offsets it, with the point that opens the range; the
// registers and range words are given back as they were.
struct OffsetRange {
  std::vector<ScanElement> list;
  bool lead = false;  // a point opens the range
  Vec2 leadPoint{};   // where its first element begins
};

int OffsetElementsOfRange(RunContext& run, int first, int last, int step, OffsetRange& out) {
  NcElement kept[4];
  run.SaveAllRegs(kept);
  const int keptStart = run.RangeStart, keptEnd = run.RangeEnd, keptStep = run.RangeStep;
  const auto restore = [&] {
    run.RestoreAllRegs(kept);
    run.RangeStart = keptStart;
    run.RangeEnd = keptEnd;
    run.RangeStep = keptStep;
  };
  run.RangeStart = first;
  run.RangeEnd = last;
  run.RangeStep = step;
  while (run.RangeStart != run.RangeEnd) {
    run.RangeStart += run.RangeStep;
    // A scan reaching past the table's end (the element after a zone that
    // was copied behind the table's last one) ends there.
    if (run.RangeStart < 0 || run.RangeStart >= run.elements.ElementCount) break;
    if (!run.CheckedLoad(run.R1, run.RangeStart)) {
      restore();
      return kStopRun;
    }
    if (run.R1.code > kLastGeometryCode || (run.R1.flags & 0xFFFF) == kConsumedMark) continue;
    if (run.R1.Kind() == kCodePoint) {
      // A point opening the range is where its first element begins.
      if (out.list.empty()) {
        out.lead = true;
        out.leadPoint = geom::PointD4(run.R1);
      }
      continue;
    }
    if (run.R1.Kind() != kCodeLine && run.R1.Kind() != kCodeArc) continue;
    const int fetched = run.FetchNextElement(0);
    if (fetched == kStopRun || run.AbortFlag != 0) {
      restore();
      return kStopRun;
    }
    if (fetched != 1 || run.R1.Kind() == kCodePoint) continue;
    const NcElement& drawn = run.elements[run.RangeStart];
    ScanElement e;
    e.index = run.RangeStart;
    e.arc = run.R1.d1 != 0.0;
    e.drawnEnd = geom::PointD4(drawn);
    e.end = geom::PointD4(run.R1);
    if (e.arc) {
      e.centre = geom::PointD6(run.R1);
      e.radius = run.R1.d1;
    } else {
      e.drawnStart = geom::PointD6(drawn);
      e.start = geom::PointD6(run.R1);
      e.direction = geom::UnitOr(geom::DirectionD2(run.R1), {1.0, 0.0});
    }
    out.list.push_back(e);
  }
  restore();
  return 0;
}

// The spans between the joints. A line the joints turn round (its
// neighbours meet beyond it: a short element inside a tight corner) is
// dropped and its neighbours joined, as the walk cuts off such a loop.
// None where every pass turns a line round.
std::vector<ScanSpan> SpansBetweenJoints(const std::vector<ScanElement>& list, bool closed) {
  const std::size_t n = list.size();
  std::vector<char> dropped(n, 0);
  for (std::size_t pass = 0; pass <= n; ++pass) {
    std::vector<std::size_t> live;
    for (std::size_t k = 0; k < n; ++k) {
      if (!dropped[k]) live.push_back(k);
    }
    const std::size_t m = live.size();
    // joint[i]: where live element i meets the next one (found or not).
    std::vector<Meeting> joint(m);
    for (std::size_t i = 0; i < m; ++i) {
      if (i + 1 == m && !closed) break;
      joint[i] = Meet(list[live[i]], list[live[(i + 1) % m]]);
    }
    std::vector<ScanSpan> spans;
    spans.reserve(m + 4);
    std::size_t turned = n;
    for (std::size_t i = 0; i < m && turned == n; ++i) {
      const ScanElement& e = list[live[i]];
      const bool hasBefore = i > 0 || closed;
      const Meeting& before = joint[(i + m - 1) % m];
      const Vec2 from = hasBefore && before.found ? before.at : e.start;
      const Vec2 to = joint[i].found ? joint[i].at : e.end;
      if (e.arc) {
        // An arc that ends where it began is the whole circle.
        const double drawnSweep = geom::Distance(e.drawnStart, e.drawnEnd) < kClosedContour
                                      ? kTwoPi
                                      : geom::SweepAbout(e.centre, e.radius, e.drawnStart, e.drawnEnd);
        ScanSpan span = ArcSpan(e.index, e.centre, e.radius, from, to, drawnSweep);
        if (span.sweep - drawnSweep > kTwoPi / 2.0) turned = live[i];
        spans.push_back(span);
      } else {
        if (geom::Dot(to - from, e.direction) < -kScanSamePoint && m > 2) turned = live[i];
        ScanSpan span;
        span.index = e.index;
        span.start = Arr(from);
        span.end = Arr(to);
        spans.push_back(span);
      }
      // A corner the offset opens: round the drawn corner at the offset.
      const bool hasAfter = i + 1 < m || closed;
      if (hasAfter && !joint[i].found) {
        const ScanElement& next = list[live[(i + 1) % m]];
        const Vec2 corner = e.drawnEnd;
        const double r = geom::Distance(e.end, corner);
        if (r > kScanSamePoint && geom::Distance(e.end, next.start) > kScanSamePoint) {
          const double sense = geom::Cross(e.end - corner, next.start - corner) >= 0.0 ? 1.0 : -1.0;
          spans.push_back(ArcSpan(e.index, corner, sense * r, e.end, next.start, 0.0));
        } else if (geom::Distance(e.end, next.start) > kScanSamePoint) {
          ScanSpan span;
          span.index = e.index;
          span.start = Arr(e.end);
          span.end = Arr(next.start);
          spans.push_back(span);
        }
      }
    }
    if (turned == n) return spans;
    dropped[turned] = 1;
  }
  return {};
}

}  // namespace

int RunContext::BuildScanSpans(int first, int last, int step) {
  LineScanWords& s = core.lineScan;
  const int offsetMode = core.OffsetMode & 0xF;
  // A section cut walks the curve of tool centres the offset core finds:
  // the element-by-element offset runs through a neck narrower than the
  // tool, into the wall, and round the room behind it inside out.
  const bool fromCore = core.CurrentFrame == FrameRef::SetupLineFrame || core.CurrentFrame == FrameRef::SetupEndFrame;
  if (s.spansReady && s.first == first && s.last == last && s.step == step && s.offsetMode == offsetMode &&
      s.offset == R2.d1 && s.storedOffset == core.StoredOffset && s.elementCount == elements.ElementCount &&
      s.fromCore == fromCore) {
    return 0;
  }
  s.spansReady = false;
  s.spans.clear();
  s.fromCore = false;
  s.unreached.clear();
  s.keepLoop = -1;

  OffsetRange range;
  if (OffsetElementsOfRange(*this, first, last, step, range) == kStopRun) return kStopRun;
  std::vector<ScanElement>& list = range.list;
  const bool lead = range.lead;
  const Vec2 leadPoint = range.leadPoint;
  if (list.empty()) {
    s.spansReady = true;
    s.first = first, s.last = last, s.step = step, s.offsetMode = offsetMode;
    s.offset = R2.d1, s.storedOffset = core.StoredOffset, s.elementCount = elements.ElementCount;
    return 0;
  }
  // An arc begins where the element before it ended as drawn (the first
  // one where the range's opening point lies, or where the last element
  // ends on a closed contour); its offset start lies on its offset circle.
  const std::size_t n = list.size();
  for (std::size_t k = 0; k < n; ++k) {
    ScanElement& e = list[k];
    if (!e.arc) continue;
    if (k > 0) {
      e.drawnStart = list[k - 1].drawnEnd;
    } else {
      e.drawnStart = lead ? leadPoint : list[n - 1].drawnEnd;
    }
    e.start = e.centre + std::fabs(e.radius) * geom::UnitOr(e.drawnStart - e.centre, {1.0, 0.0});
  }
  const bool closed = !lead && n > 1 && geom::Distance(list[n - 1].drawnEnd, list[0].drawnStart) < kClosedContour;
  const bool wholeCircle = !lead && n == 1 && list[0].arc;
  if (fromCore && step == 1 && (closed || wholeCircle) && CoreSpans(list, elements, s)) {
    s.spansReady = true;
    s.first = first, s.last = last, s.step = step, s.offsetMode = offsetMode;
    s.offset = R2.d1, s.storedOffset = core.StoredOffset, s.elementCount = elements.ElementCount;
    return 0;
  }

  s.spans = SpansBetweenJoints(list, closed);
  if (step < 0) {
    // A walk backwards meets the spans the other way round.
    std::reverse(s.spans.begin(), s.spans.end());
    for (ScanSpan& span : s.spans) {
      std::swap(span.start, span.end);
      span.radius = -span.radius;
    }
  }
  s.spansReady = true;
  s.first = first, s.last = last, s.step = step, s.offsetMode = offsetMode;
  s.offset = R2.d1, s.storedOffset = core.StoredOffset, s.elementCount = elements.ElementCount;
  return 0;
}

int RunContext::ScanLineStep() {
  LineScanWords& s = core.lineScan;
  const NcElement frame = CurrentFrameRecord();
  const Vec2 u = geom::UnitOr(geom::DirectionD2(frame), {1.0, 0.0});
  const Vec2 p = geom::PointD4(frame);
  const std::array<double, 4> line = {p.x, p.y, u.x, u.y};
  // Crossings from the line's left to its right are taken, or with the
  // frame's reversed-side bits those from its right to its left: the two
  // scans of one line meet the contour where it leaves and where it enters.
  const int sideFlags = (frame.flags & kReversedSide) != 0 ? 1 : 0;
  const bool goesOn = s.active && s.frame == core.CurrentFrame && s.line == line && s.flags == sideFlags &&
                      RangeStart == s.expectedRangeStart;
  if (!goesOn) {
    if (BuildScanSpans(RangeStart, RangeEnd, RangeStep) == kStopRun) return kStopRun;
    s.active = true;
    s.frame = core.CurrentFrame;
    s.line = line;
    s.flags = sideFlags;
    s.nextSpan = 0;
    s.pending.clear();
    s.nextPending = 0;
  }
  const int wantedSide = sideFlags != 0 ? -1 : 1;  // the side the crossing leaves
  while (s.nextPending >= s.pending.size()) {
    if (s.nextSpan >= s.spans.size()) {
      // The range is done.
      s.active = false;
      RangeStart = RangeEnd;
      core.LastIndexWord = -RangeStart;
      core.JoinPending = 0;
      return 0;
    }
    s.pending.clear();
    s.nextPending = 0;
    const std::size_t at = s.nextSpan++;
    const ScanSpan& span = s.spans[at];
    // A section cut crosses the room it walks only.
    if (s.fromCore && s.keepLoop >= 0 && span.loop != s.keepLoop) continue;
    const Vec2 a = Pt(span.start), b = Pt(span.end);
    const int sideA = SideOf(p, u, a), sideB = SideOf(p, u, b);
    if (!span.arc) {
      if (sideA == sideB || sideA != wantedSide) continue;
      const double da = geom::Cross(u, a - p), db = geom::Cross(u, b - p);
      const double t = da == db ? 0.0 : da / (da - db);
      const Vec2 x = a + t * (b - a);
      s.pending.push_back({at, Arr(x), Arr(geom::UnitOr(b - a, u))});
      continue;
    }
    // An arc: where its circle crosses the line inside its sweep, and at an
    // end on the line where the side of the end (on the line: the left)
    // differs from the side the arc runs on next to it. A circle that only
    // touches the line crosses it nowhere inside; at an end it may still
    // take the contour from one side to the other (a corner rounded off the
    // line's own side).
    const Vec2 c = Pt(span.centre);
    const double sense = span.radius >= 0.0 ? 1.0 : -1.0;
    const double r = std::fabs(span.radius);
    const auto tangentAt = [&](Vec2 x) { return geom::UnitOr(sense * Vec2{-(x - c).y, (x - c).x}, u); };
    const Vec2 ra = a - c;
    const auto pointAt = [&](double angle) {
      const double cs = std::cos(sense * angle), sn = std::sin(sense * angle);
      return c + Vec2{ra.x * cs - ra.y * sn, ra.x * sn + ra.y * cs};
    };
    // The sides just inside the ends: a thousandth of a millimetre along.
    const double near = std::min(span.sweep / 4.0, 0.001 / std::max(r, 0.001));
    if (span.sweep <= 0.0) continue;
    const int after = SideOf(p, u, pointAt(near));
    const int before = SideOf(p, u, pointAt(span.sweep - near));
    std::vector<std::pair<double, Vec2>> inside;
    Vec2 hits[2];
    if (LineCircle(p, u, c, span.radius, hits) == 2) {
      for (const Vec2& x : hits) {
        const double angle = geom::SweepAbout(c, span.radius, a, x);
        if (angle > near && angle < span.sweep - near) inside.push_back({angle, x});
      }
    }
    if (inside.size() == 2 && inside[1].first < inside[0].first) std::swap(inside[0], inside[1]);
    const auto take = [&](int from, Vec2 x) {
      if (from == wantedSide) s.pending.push_back({at, Arr(x), Arr(tangentAt(x))});
    };
    if (sideA != after) take(sideA, a);
    int side = after;
    for (const auto& [angle, x] : inside) {
      take(side, x);
      side = -side;
    }
    if (before != sideB) take(before, b);
  }
  // The next crossing: R0 the element it lies on, its point in d4/d5 and
  // the direction there in d2/d3; R1 the line; RangeStart one past the
  // element, as the walk leaves it after a joint.
  const ScanCrossing& crossing = s.pending[s.nextPending++];
  const ScanSpan& span = s.spans[crossing.span];
  R0 = elements[span.index];
  R0.d1 = span.arc ? span.radius : 0.0;
  R0.d2 = crossing.tangent[0];
  R0.d3 = crossing.tangent[1];
  R0.d4 = crossing.point[0];
  R0.d5 = crossing.point[1];
  R0.d6 = span.arc ? span.centre[0] : span.start[0];
  R0.d7 = span.arc ? span.centre[1] : span.start[1];
  R1 = frame;
  WorkLength = geom::Dot(Pt(crossing.point) - p, u);
  RangeStart = span.index + RangeStep;
  s.expectedRangeStart = RangeStart;
  core.JoinPending = 0;
  return 2;
}

}  // namespace qup
