// Joining consecutive contour elements: the current element (R0) must end
// where the next one (R1) begins, both offset by the tool offset. A point
// hands its position over; elements that meet are cut at their crossing;
// elements that do not meet are joined by a corner.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>
#include <string>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/wall_guard.h"
#include "platform/text.h"

namespace qup {

using geom::kTwoPi;

namespace {


// Offsets one element register to the left of its travel, as the fetch of
// the next element offsets it: a line moves both its points along its left
// normal; an arc moves its end point along the radius (from the centre in
// d6/d7) and its radius shrinks by the offset.
void OffsetElement(NcElement& e, double offset) {
  if ((e.code & 0xFF00) == kCodeArc || e.d1 != 0.0) {
    double ux = e.d6 - e.d4, uy = e.d7 - e.d5;
    const double length = std::hypot(ux, uy);
    if (length == 0.0) return;
    ux /= length;
    uy /= length;
    if (e.d1 < 0.0) {
      ux = -ux;
      uy = -uy;
    }
    e.d4 += offset * ux;
    e.d5 += offset * uy;
    e.d1 -= offset;
    return;
  }
  if ((e.code & 0xFF00) != kCodeLine) return;  // points and markers stay
  const double dx = -offset * e.d3, dy = offset * e.d2;
  e.d4 += dx;
  e.d5 += dy;
  e.d6 += dx;
  e.d7 += dy;
}

}  // namespace

void RunContext::ApplyOffsetToRegs() {
  const double offset = R3.d0;
  if (offset == 0.0) return;
  OffsetElement(R0, offset);
  OffsetElement(R1, offset);
}

}  // namespace qup

namespace qup {

namespace {

constexpr int kErrorNoCrossing = 16;
constexpr int kErrorCornerFit = 13;
constexpr int kErrorContourFigure = 9;
// Points closer than this (mm) coincide on the contour.
constexpr double kOnContour = 0.001;
constexpr int kFirstNonGeometry = 0x1A;
constexpr int kCornerCode = 0x1001;
constexpr int kCornerFlags = 0x11300;
// Directions whose cross product is below this in size go straight on: no corner.
constexpr double kStraightOn = 0.00001;
// A corner offset of exactly 0 would read as "no corner": it is kept this small instead.
constexpr double kZeroCornerOffset = 1e-14;
// The corner offset moves this far from 0 before its side is given.
constexpr double kNudge = 1e-15;
// A corner offset smaller than this makes a corner of no size.
constexpr double kNoSize = 1e-12;

// A join refused because no way onto the next element keeps the tool's
// radius from the walls (across elements the offset consumed, or back over
// an element it swallowed) stops with error 2009, whose own text calls the
// figure invalid; the elements do meet, so the message list says what the
// tool cannot do, and where (a boss walked backwards, its near-tangent
// outside corner beside a consumed 2.0 step; the way round it came 0.02
// into the step's wall, and the user read only that the figure was
// invalid).
int StopNoClearWay(RunContext& run, geom::Vec2 at) {
  const int curve = run.R1.number != 0 ? run.R1.number : run.R0.number;
  char line[260];
  std::snprintf(line, sizeof line,
                "＊＊＊ 輪郭 No.%d の (X%.3f Y%.3f) 付近で、工具が壁に食い込まずに次の要素へ進む道が見つかりません：ここで止めます ＊＊＊",
                curve, at.x, at.y);
  run.host.AddListLine(platform::Utf8ToCp932(line));
  return run.StopWithError(kErrorContourFigure);
}

bool IsCornerMarker(const NcElement& e) { return e.code == kCornerCode || e.flags == kCornerFlags; }

geom::Vec2 LeftNormal(geom::Vec2 u) { return {-u.y, u.x}; }

// A backward walk turns the next line (R1) over but leaves its points: its
// d4/d5 lie at its far end in walking order. It comes onto the line where
// the line ends as drawn, which the table keeps in d4/d5 (a line runs from
// d6/d7 to d4/d5). None in a forward walk, or when the table's element
// under the range is not that line.
std::optional<geom::Vec2> DrawnEndOfNextLine(const RunContext& run) {
  if (run.RangeStep >= 0 || run.R1.d1 != 0.0 || run.RangeStart < 0 || run.RangeStart >= run.elements.ElementCount) {
    return std::nullopt;
  }
  const NcElement& drawn = run.elements[run.RangeStart];
  if ((drawn.code & 0xFF00) != kCodeLine) return std::nullopt;
  if (std::fabs(geom::Cross({run.R1.d2, run.R1.d3}, {drawn.d2, drawn.d3})) >= kStraightOn) return std::nullopt;
  return geom::Vec2{drawn.d4, drawn.d5};
}

// The unit tangent of an element at a point on it, in its direction of
// travel: a line's own direction; for a circle (centre, signed radius) the
// radius vector turned a quarter in the turning sense.
geom::Vec2 TangentAt(const NcElement& e, geom::Vec2 centre, geom::Vec2 at) {
  if (e.d1 == 0.0) return {e.d2, e.d3};
  geom::Vec2 r = at - centre;
  const double length = std::hypot(r.x, r.y);
  if (length == 0.0) return {e.d2, e.d3};
  r = (1.0 / length) * r;
  return e.d1 > 0.0 ? geom::Vec2{-r.y, r.x} : geom::Vec2{r.y, -r.x};
}

// Where the line through p with unit direction u meets the circle (c,
// radius r), the crossing nearest to `near`; false when they do not meet.
bool LineCircleNear(geom::Vec2 p, geom::Vec2 u, geom::Vec2 c, double r, geom::Vec2 near, geom::Vec2& out) {
  const geom::Vec2 foot = p + ((c.x - p.x) * u.x + (c.y - p.y) * u.y) * u;
  const double d2 = (foot.x - c.x) * (foot.x - c.x) + (foot.y - c.y) * (foot.y - c.y);
  const double h2 = r * r - d2;
  if (h2 < -1e-6) return false;
  const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const geom::Vec2 a = foot + h * u, b = foot - h * u;
  const auto dist = [near](geom::Vec2 q) { return std::hypot(q.x - near.x, q.y - near.y); };
  out = dist(a) <= dist(b) ? a : b;
  return true;
}

// Where the line through p with unit direction u meets the circle (c,
// radius r) first ahead of `from` (beyond the joint tolerance); the crossing
// nearest to `from` when none lies ahead. False when they do not meet.
bool LineCircleAhead(geom::Vec2 p, geom::Vec2 u, geom::Vec2 c, double r, geom::Vec2 from, geom::Vec2& out) {
  geom::Vec2 nearest{};
  if (!LineCircleNear(p, u, c, r, from, nearest)) return false;
  const geom::Vec2 foot = p + ((c.x - p.x) * u.x + (c.y - p.y) * u.y) * u;
  const double h2 = r * r - ((foot.x - c.x) * (foot.x - c.x) + (foot.y - c.y) * (foot.y - c.y));
  const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const double start = (from.x - foot.x) * u.x + (from.y - foot.y) * u.y;
  // The two crossings lie at -h and +h along the line from the foot.
  if (-h - start > kOnContour) {
    out = foot - h * u;
  } else if (h - start > kOnContour) {
    out = foot + h * u;
  } else {
    out = nearest;
  }
  return true;
}

// Where the circles (c0, r0) and (c1, r1) cross, the crossing nearest to
// `near`; circles that only just miss (by less than a micron) touch. False
// when they do not meet or share their centre.
bool CircleCircleNear(geom::Vec2 c0, double r0, geom::Vec2 c1, double r1, geom::Vec2 near, geom::Vec2& out) {
  const geom::Vec2 d = c1 - c0;
  const double h = geom::Length(d);
  if (h < 1e-9) return false;
  const geom::Vec2 u = (1.0 / h) * d;
  const double along = (r0 * r0 - r1 * r1 + h * h) / (2.0 * h);
  const double across2 = r0 * r0 - along * along;
  if (across2 < 0.0 && (h > r0 + r1 + 1e-6 || h < std::fabs(r0 - r1) - 1e-6)) return false;
  const double across = across2 > 0.0 ? std::sqrt(across2) : 0.0;
  const geom::Vec2 foot = c0 + along * u;
  const geom::Vec2 a = foot + across * LeftNormal(u), b = foot - across * LeftNormal(u);
  out = geom::Distance(a, near) <= geom::Distance(b, near) ? a : b;
  return true;
}

// A drawn element as the joint search sees it: a line through p along the
// unit u, or a full circle about c of radius r.
struct DrawnElement {
  bool circle = false;
  geom::Vec2 p{}, u{}, c{};
  double r = 0.0;

  // The point of the element nearest to q.
  geom::Vec2 Nearest(geom::Vec2 q) const {
    if (!circle) return p + ((q.x - p.x) * u.x + (q.y - p.y) * u.y) * u;
    const geom::Vec2 d = q - c;
    const double length = geom::Length(d);
    if (length < 1e-12) return c + geom::Vec2{r, 0.0};
    return c + (r / length) * d;
  }
};

// The fit stops after this many corrections.
constexpr int kFitLimit = 1024;
constexpr double kNoCorrectionYet = 7777777.0;

// The correction the fit accepts after i corrections: slow cases are let
// go with a wider tolerance.
double FitTolerance(int i) {
  if (i < 33) return 0.00002;
  if (i < 129) return 0.0001;
  if (i < 257) return 0.0002;
  if (i < 513) return 0.0003;
  return 0.00045;
}

// How far a point moves by its correction: the steps shorten as the count
// grows, so that a fit swinging about the joint settles.
double FitRelaxation(int i, bool damped) {
  if (i < 31) return damped ? 0.5 : 1.0;
  if (i < 127) return 0.4;
  if (i < 255) return 0.2857142857142857;
  return 0.23529411764705882;
}

struct JointFit {
  bool converged = false;
  geom::Vec2 joint{};
  double smallest = kNoCorrectionYet;  // the smallest correction seen
  int corrections = 0;
};

// Where two drawn elements meet when no closed construction gives it (they
// touch, or miss by less than the fit accepts): a point on each is moved
// towards the other's and put back on its element, until the two lie
// within the tolerance of the count. `rounded`: the correction is compared
// rounded to 0.001, as the contour walk writes its points.
JointFit FitJoint(const DrawnElement& e0, const DrawnElement& e1, geom::Vec2 a, geom::Vec2 b, bool rounded, bool damped) {
  JointFit fit;
  a = e0.Nearest(a);
  b = e1.Nearest(b);
  for (int i = 0;;) {
    const geom::Vec2 d = a - b;
    const double exact = geom::Length(d);
    const double correction = rounded ? RoundTo3Decimals(exact) : exact;
    fit.smallest = std::min(fit.smallest, exact);
    if (correction <= FitTolerance(i)) {
      fit.converged = true;
      fit.joint = 0.5 * (a + b);
      fit.corrections = i;
      return fit;
    }
    if (++i > kFitLimit) {
      fit.corrections = i;
      return fit;
    }
    const double relax = FitRelaxation(i, damped);
    a = e0.Nearest(a - relax * d);
    b = e1.Nearest(b + relax * (a - b));
  }
}

// Whether the register holds the table entry, offset as the walk offsets
// it: a line keeps its direction and moves across it only; an arc keeps its
// centre and its turning sense. A backward walk turns the element over
// (`turned`): its direction and radius change sign. Anything else (a lead
// line, a corner) is no element of the table.
bool IsOffsetOf(const NcElement& reg, const NcElement& entry, bool turned) {
  constexpr double kSame = 1e-6;
  const double sign = turned ? -1.0 : 1.0;
  if (reg.d1 == 0.0) {
    if (entry.d1 != 0.0 || std::fabs(reg.d2 - sign * entry.d2) > kSame || std::fabs(reg.d3 - sign * entry.d3) > kSame) {
      return false;
    }
    const double along = (reg.d6 - entry.d6) * entry.d2 + (reg.d7 - entry.d7) * entry.d3;
    return std::fabs(along) < kSame;
  }
  return sign * reg.d1 * entry.d1 > 0.0 && std::fabs(reg.d6 - entry.d6) < kSame && std::fabs(reg.d7 - entry.d7) < kSame;
}

// Where the next element (R1, the table entry at RangeStart while the walk
// joins two contour elements) begins as drawn: walking forwards its start (a
// line's d6/d7, an arc's d2/d3, or, when the writer left the arc's start
// out, the end of the entry before it); walking backwards its end (d4/d5),
// where the walk comes onto it (the way back of a there-and-back cut took
// the far crossing of a line with an arc, 5 mm into the wall).
bool JointAsDrawn(const RunContext& run, geom::Vec2& joint) {
  const int kind = run.R1.code & 0xFF00;
  if ((run.RangeStep != 1 && run.RangeStep != -1) || (kind != kCodeLine && kind != kCodeArc)) return false;
  if (run.RangeStart < 1 || run.RangeStart >= run.elements.ElementCount) return false;
  const NcElement& entry = run.elements[run.RangeStart];
  const bool turned = run.RangeStep < 0;
  if ((entry.code & 0xFF00) != kind || !IsOffsetOf(run.R1, entry, turned)) return false;
  if (turned) {
    joint = {entry.d4, entry.d5};
  } else if (kind == kCodeLine) {
    joint = {entry.d6, entry.d7};
  } else if (entry.d2 != 0.0 || entry.d3 != 0.0) {
    joint = {entry.d2, entry.d3};
  } else {
    const NcElement& before = run.elements[run.RangeStart - 1];
    if ((before.code & 0xFF00) != kCodeLine && (before.code & 0xFF00) != kCodeArc) return false;
    joint = {before.d4, before.d5};
  }
  return true;
}

// ---- the clearance of a join across elements the offset consumed

// A piece of the tool path or of the drawing: a segment from a to b, or an
// arc about c of radius r from a to b, counter-clockwise when `ccw`.
struct PathPiece {
  bool arc = false;
  geom::Vec2 a{}, b{}, c{};
  double r = 0.0;
  bool ccw = true;
};

double SweepOf(const PathPiece& p) {
  const double from = std::atan2(p.a.y - p.c.y, p.a.x - p.c.x), to = std::atan2(p.b.y - p.c.y, p.b.x - p.c.x);
  double sweep = p.ccw ? to - from : from - to;
  while (sweep < 0.0) sweep += kTwoPi;
  while (sweep >= kTwoPi) sweep -= kTwoPi;
  return sweep;
}

// Whether the arc path in R0 (about its centre in d6/d7, to its new end in
// d4/d5) is the walk's first arc cut from the cut-in's foot `from`, which
// lies past its drawn end: the stepping runs it back from there to that end
// (EntryFootRunsBack) instead of on round its circle the long way.
bool RunsBackFromFoot(const RunContext& run, geom::Vec2 from) {
  if (run.R0.d1 == 0.0 || IsCornerMarker(run.R0)) return false;
  const geom::Vec2 centre = geom::PointD6(run.R0), end{run.R0.d4, run.R0.d5};
  const PathPiece walked{true, from, end, centre, std::fabs(run.R0.d1), run.R0.d1 > 0.0};
  return run.EntryFootRunsBack({centre.x, centre.y}, {from.x, from.y}, {end.x, end.y}, run.R0.d1,
                               SweepOf(walked) * 180.0 / std::numbers::pi);
}

// How far round the circle about c, in its sense, the point q lies from the
// point a: 0 up to a whole turn.
double TurnRound(geom::Vec2 c, geom::Vec2 a, geom::Vec2 q, bool ccw) { return geom::SweepAbout(c, ccw ? 1.0 : -1.0, a, q); }

// Where TurnRound(c, a, q, ccw) surely lies at least pi, told without the
// angle (geom::SweepSurelyPastHalf).
bool TurnsPastHalf(geom::Vec2 c, geom::Vec2 a, geom::Vec2 q, bool ccw) {
  return geom::SweepSurelyPastHalf(c, ccw ? 1.0 : -1.0, a, q);
}

// A drawn arc's two ends in the order its path, walked in the sense `ccw`,
// comes to them. The path runs round the centre the way the drawn arc does
// where their senses agree (the arc walked as drawn), and against it where
// they differ (walked backwards): then it starts at the drawn end.
struct DrawnEnds {
  geom::Vec2 start, end;
};
DrawnEnds DrawnEndsWalked(const PathPiece& drawn, bool ccw) {
  return drawn.ccw == ccw ? DrawnEnds{drawn.a, drawn.b} : DrawnEnds{drawn.b, drawn.a};
}

// Where the line through p along the unit direction u crosses the circle
// about c of radius r, in the order the line meets them; false where it
// misses the circle or only touches it.
bool LineCrossesCircle(geom::Vec2 p, geom::Vec2 u, geom::Vec2 c, double r, geom::Vec2& first, geom::Vec2& second) {
  const geom::Vec2 w = p - c;
  const double b = geom::Dot(w, u), disc = b * b - (geom::Dot(w, w) - r * r);
  if (!(disc > 0.0)) return false;
  const double root = std::sqrt(disc);
  first = p + (-b - root) * u;
  second = p + (-b + root) * u;
  return true;
}

double PieceLength(const PathPiece& p) { return p.arc ? p.r * SweepOf(p) : geom::Distance(p.a, p.b); }

geom::Vec2 PointOfPiece(const PathPiece& p, double t) {
  if (!p.arc) return p.a + t * (p.b - p.a);
  const double from = std::atan2(p.a.y - p.c.y, p.a.x - p.c.x);
  const double angle = from + (p.ccw ? 1.0 : -1.0) * t * SweepOf(p);
  return p.c + p.r * geom::Vec2{std::cos(angle), std::sin(angle)};
}

double DistanceToPiece(geom::Vec2 q, const PathPiece& p) {
  if (!p.arc) {
    const geom::Vec2 d = p.b - p.a;
    const double len2 = geom::Dot(d, d);
    const double t = len2 > 0.0 ? std::clamp(geom::Dot(q - p.a, d) / len2, 0.0, 1.0) : 0.0;
    return geom::Distance(q, p.a + t * d);
  }
  const double ends = std::min(geom::Distance(q, p.a), geom::Distance(q, p.b));
  const geom::Vec2 v = q - p.c;
  if (geom::Length(v) < 1e-12) return p.r;
  // Within the sweep the nearest point lies on the radius through q.
  PathPiece toQ = p;
  toQ.b = p.c + v;
  if (SweepOf(toQ) <= SweepOf(p)) return std::min(ends, std::fabs(geom::Length(v) - p.r));
  return ends;
}

// The element before the next one in walking order. At the joint that
// closes a contour (the walk joins its last element to the first again, the
// range standing on that first one) it is the range's last element, not the
// one before the range: what the offset consumed at the end of the range
// lies between the two, and the join across it is checked as any other (a
// side of 0.006 and of 0.16 consumed at the end of the range; the closing
// join cut into them unchecked).
bool DrawnPieceOf(const ElementTable& elements, int index, PathPiece& piece);
int WalkedBeforeElement(const RunContext& run, int index, int next);
int WalkedBefore(const RunContext& run);

// The element walked before `index` on the way to the join onto `next` (the next
// element the walk takes up, the range standing on it). Walking towards a closing
// joint (`next` the closing element) that is the one before it in the table.
// Before the closing element itself it is the range's last element, unless the
// walk began past elements the offset consumed at the head of the contour (it
// begins on the first element the offset keeps): those lie between the range's
// last element and the closing one, and the closing join runs across them (a 0.016
// side consumed before the first arc kept; the closing join took the kept arcs'
// crossing as if they met and left 0.8 of the arc before it uncut).
int WalkedBeforeClosing(const RunContext& run, int index, int before);
// (Inlined: the joins ask for the element before the next one many times
// over; the rare way towards the closing joint stays out of line.)
[[gnu::always_inline]] inline int WalkedBeforeElement(const RunContext& run, int index, int next) {
  int before = index - run.RangeStep;
  // A walk that goes round a closed range from part-way along it (the
  // return pass of a there-and-back cut) comes to one end of the range from
  // the other (walked backwards, the element past the range was taken as
  // the one before the range's last, and the join across what the offset
  // consumed there was measured against it; the wall guard stopped the
  // run). Round such a walk the element before is always the one beside it
  // in the range, before the closing element too: that joint lies inside
  // the range, and the range's last element is not the one walked before an
  // element the offset consumed ahead of it (a run of two consumed sides
  // before the element the walk began on was taken back and forth between
  // the two, and the closing join across it stopped with error 2009).
  const ContourLoopWords& w = run.core.loop;
  if (w.WrapLo >= 0 && w.WrapLo < w.WrapHi && index >= w.WrapLo && index <= w.WrapHi) {
    if (before > w.WrapHi) before = w.WrapLo;
    if (before < w.WrapLo) before = w.WrapHi;
    return before;
  }
  const int lo = std::min(next, run.RangeEnd), hi = std::max(next, run.RangeEnd);
  const bool closing = run.core.loop.ClosedOnElement == next && lo < hi;
  if (!closing || (before >= lo && before <= hi)) return before;
  return WalkedBeforeClosing(run, index, before);
}

// WalkedBeforeElement towards the closing joint where the element before
// `index` lies outside the range: that element where it is a consumed
// element of this contour that ends where `index` begins, else the range's
// last element.
int WalkedBeforeClosing(const RunContext& run, int index, int before) {
  if (before >= 0 && before < run.elements.ElementCount && index >= 0 && index < run.elements.ElementCount &&
      (run.elements[before].flags & 0xFFFF) == kConsumedMark) {
    // Only an element of this contour: drawn, it ends where `index` begins
    // in walking order.
    PathPiece gone, on;
    if (DrawnPieceOf(run.elements, before, gone) && DrawnPieceOf(run.elements, index, on)) {
      const bool forwards = run.RangeStep > 0;
      if (geom::Distance(forwards ? gone.b : gone.a, forwards ? on.a : on.b) < kOnContour) return before;
    }
  }
  return index == run.RangeEnd ? before : run.RangeEnd;
}

[[gnu::always_inline]] inline int WalkedBefore(const RunContext& run) {
  return WalkedBeforeElement(run, run.RangeStart, run.RangeStart);
}

// Kept elements of the contour either side of a consumed run that a way
// round it is held to as well (table entries): `behind` the run and the
// next element itself, `ahead` those walked after the next element.
struct KeptBeside {
  std::vector<int> behind, ahead;
};

bool ClearOfConsumed(const RunContext& run, int nextIndex, int before, geom::Vec2 from,
                     const KeptBeside* also = nullptr);

// Whether a tool path (its pieces sampled every 0.02) keeps the tool's
// radius from every drawn wall given, within the 0.002 the check of a cut
// allows.
bool PathKeepsRadius(const std::vector<PathPiece>& path, const std::vector<PathPiece>& walls, double radius) {
  constexpr double kGouge = 0.002;
  for (const PathPiece& piece : path) {
    const int samples = std::clamp(static_cast<int>(PieceLength(piece) / 0.02), 8, 5000);
    for (int k = 0; k <= samples; ++k) {
      const geom::Vec2 q = PointOfPiece(piece, static_cast<double>(k) / samples);
      for (const PathPiece& wall : walls) {
        if (DistanceToPiece(q, wall) < radius - kGouge) return false;
      }
    }
  }
  return true;
}

// The table element as drawn (a line from d6/d7 to d4/d5; an arc about
// d6/d7 from d2/d3, or from the end of the element before it when the
// writer left its start out, to d4/d5).
bool DrawnPieceOf(const ElementTable& elements, int index, PathPiece& piece) {
  const NcElement& e = elements[index];
  const int kind = e.code & 0xFF00;
  if (kind == kCodeLine) {
    piece = {false, geom::PointD6(e), geom::PointD4(e), {}, 0.0, true};
    return true;
  }
  if (kind != kCodeArc || e.d1 == 0.0) return false;
  geom::Vec2 start{e.d2, e.d3};
  if (e.d2 == 0.0 && e.d3 == 0.0) {
    if (index < 1) return false;
    start = geom::PointD4(elements[index - 1]);
  }
  piece = {true, start, geom::PointD4(e), geom::PointD6(e), std::fabs(e.d1), e.d1 > 0.0};
  return true;
}

// Whether the path a join across consumed elements leaves (the current
// element from where the tool stands to its new end, the corner built, and
// the next element over its length) keeps the tool's radius from every
// element it left out. The join meets the neighbours of what the offset
// consumed by their crossing, or goes round their joint as if they met;
// where what was consumed between them reaches nearer, that path would cut
// it away (a 1 mm step between two sides that are nearly parallel, crossed
// 11 mm beyond it, 1.0 into its corner; the same beside a notch, 0.011).
// Such a join stops the run before the move is written.
bool ClearOfConsumed(const RunContext& run, int nextIndex, int before, geom::Vec2 from, const KeptBeside* also) {
  constexpr int kLookBack = 1000;
  const double radius = std::fabs(run.ElementOffset());
  if (radius == 0.0) return true;
  std::vector<PathPiece> consumed;
  for (int i = before, k = 0; k < kLookBack && i >= 0 && i < run.elements.ElementCount;
       i = WalkedBeforeElement(run, i, nextIndex), ++k) {
    if ((run.elements[i].flags & 0xFFFF) != kConsumedMark) break;
    PathPiece piece;
    if (DrawnPieceOf(run.elements, i, piece)) consumed.push_back(piece);
  }
  if (consumed.empty()) return true;
  // Elements kept beside them that a path built round their corner is held
  // to as well; those past the next element are not walls of its own path:
  // where it meets one at an inside corner the next join cuts it short
  // (the next arc's path, run on to its drawn end, came within the radius
  // of the side after it, and the way round an outside corner beside a
  // consumed round was refused: error 13; with it generated contours no
  // longer stop with error 9). The next element's own
  // path is held to the consumed elements alone: those kept beside them
  // end where it begins or where the join after it begins (335 were
  // refused beside an inside corner).
  const std::size_t gone = consumed.size();
  std::vector<PathPiece> ahead;
  if (also != nullptr) {
    for (const int i : also->behind) {
      PathPiece piece;
      if (DrawnPieceOf(run.elements, i, piece)) consumed.push_back(piece);
    }
    for (const int i : also->ahead) {
      PathPiece piece;
      if (DrawnPieceOf(run.elements, i, piece)) ahead.push_back(piece);
    }
  }
  std::vector<PathPiece> path;
  const geom::Vec2 end{run.R0.d4, run.R0.d5};
  if (run.R0.d1 == 0.0) {
    path.push_back({false, from, end, {}, 0.0, true});
  } else {
    // Our own construction: an arc the walk began on past its drawn end is
    // run back to its new end (RunsBackFromFoot), and that way, not the way
    // on round its whole circle, is held to what was consumed (a pocket
    // entered at the sharp corner between an R29.4 arc and an R2.83 fillet
    // the Ø10 tool cannot enter; the lead met the arc's path 9 degrees past
    // its end, the way round the corner was measured from there on round
    // the circle, refused, and the run stopped with error 2009 before
    // anything was cut).
    const bool ccw = (run.R0.d1 > 0.0) != RunsBackFromFoot(run, from);
    path.push_back({true, from, end, geom::PointD6(run.R0), std::fabs(run.R0.d1), ccw});
  }
  geom::Vec2 next = end;
  if (IsCornerMarker(run.R1) && std::fabs(run.R1.d1) >= kOnContour) {
    next = geom::PointD4(run.R1);
    path.push_back({true, end, next, geom::PointD6(run.R1), std::fabs(run.R1.d1), run.R1.d0 > 0.0});
  }
  // The next element, offset as the walk offsets it, from where it begins to its end.
  const std::size_t beforeNext = path.size();
  PathPiece drawn;
  if (DrawnPieceOf(run.elements, nextIndex, drawn)) {
    const bool backwards = run.RangeStep < 0;
    if (backwards) {
      std::swap(drawn.a, drawn.b);
      drawn.ccw = !drawn.ccw;
    }
    // The walk's offset is to the left of its travel (turned with it).
    const double offset = run.ElementOffset();
    if (!drawn.arc) {
      const geom::Vec2 u = geom::UnitOr(drawn.b - drawn.a, {1.0, 0.0});
      const geom::Vec2 moved = drawn.b + offset * LeftNormal(u);
      if (geom::Dot(moved - next, u) > 0.0) path.push_back({false, next, moved, {}, 0.0, true});
    } else {
      const double r = drawn.r + (drawn.ccw ? -offset : offset);
      if (r > 0.0) {
        const geom::Vec2 moved = drawn.c + r * geom::UnitOr(drawn.b - drawn.c, {1.0, 0.0});
        path.push_back({true, next, moved, drawn.c, r, drawn.ccw});
      }
    }
  }
  const std::vector<PathPiece> nextPath(path.begin() + static_cast<std::ptrdiff_t>(beforeNext), path.end());
  path.resize(beforeNext);
  if (!PathKeepsRadius(path, consumed, radius) || !PathKeepsRadius(path, ahead, radius)) return false;
  consumed.resize(gone);
  return PathKeepsRadius(nextPath, consumed, radius);
}

// The tangent of a drawn piece at its point `at`, in its direction as drawn.
geom::Vec2 DrawnTangent(const PathPiece& piece, geom::Vec2 at) {
  if (!piece.arc) return geom::UnitOr(piece.b - piece.a, {1.0, 0.0});
  return geom::QuarterTurn(geom::UnitOr(at - piece.c, {1.0, 0.0}), piece.ccw ? 1.0 : -1.0);
}

// Whether the point lies on the path of the offset element in the register
// (the current one, R0: a line through d6/d7, an arc about d6/d7; the next
// one, R1: a line through d4/d5, an arc about d4/d5).
bool OnPathOf(const NcElement& e, geom::Vec2 at, bool current) {
  constexpr double kOnPath = 1e-6;
  const geom::Vec2 anchor = current ? geom::PointD6(e) : geom::PointD4(e);
  if (e.d1 == 0.0) return std::fabs(geom::Cross({e.d2, e.d3}, at - anchor)) < kOnPath;
  return std::fabs(geom::Distance(at, anchor) - std::fabs(e.d1)) < kOnPath;
}

// Where the tool stands square to the drawn point v of the element whose
// offset the register holds (`current` as in OnPathOf), found as `square`
// (v moved by the offset along the drawn element's normal); false where the
// register holds no path through it (a lead, a corner built before). An
// arc's drawn points carry the drawing's six decimals and may lie a few
// millionths off its circle: there the point is taken onto the path along
// its radius (an arc's end 1.2e-6 off its R14.2 circle, and the way round
// that end was refused with error 2009).
bool SquareOnPath(const NcElement& e, geom::Vec2 v, geom::Vec2 square, bool current, geom::Vec2& out) {
  constexpr double kDrawnPrecision = 1e-5;
  out = square;
  if (e.d1 == 0.0) return OnPathOf(e, square, current);
  const geom::Vec2 anchor = current ? geom::PointD6(e) : geom::PointD4(e);
  const geom::Vec2 onPath = anchor + std::fabs(e.d1) * geom::UnitOr(v - anchor, {1.0, 0.0});
  if (geom::Distance(onPath, square) >= kDrawnPrecision) return false;
  out = onPath;
  return true;
}

// ---- the path beside what the walk leaves out

// A run of consumed elements the walk joins across, in walking order: the
// kept element before it (`current`), the run's first and last elements,
// and the next kept element, each as drawn and turned to the walk's
// direction (a backward walk goes over an element from its end to its
// start).
struct ConsumedRun {
  int kept = -1, first = -1, last = -1;  // table entries
  PathPiece current, gone0, gone1, next;
};

PathPiece Turned(PathPiece piece) {
  std::swap(piece.a, piece.b);
  piece.ccw = !piece.ccw;
  return piece;
}

bool ConsumedRunOf(const RunContext& run, ConsumedRun& out) {
  constexpr int kLongestRun = 1000;
  const int step = run.RangeStep;
  if (step != 1 && step != -1) return false;
  const auto consumed = [&run](int i) {
    return i >= 0 && i < run.elements.ElementCount && (run.elements[i].flags & 0xFFFF) == kConsumedMark &&
           ((run.elements[i].code & 0xFF00) == kCodeLine || (run.elements[i].code & 0xFF00) == kCodeArc);
  };
  out.last = WalkedBefore(run);
  if (!consumed(out.last)) return false;
  out.first = out.last;
  for (int k = 0; k < kLongestRun && consumed(WalkedBeforeElement(run, out.first, run.RangeStart)); ++k) {
    out.first = WalkedBeforeElement(run, out.first, run.RangeStart);
  }
  out.kept = WalkedBeforeElement(run, out.first, run.RangeStart);
  if (out.kept < 0 || out.kept >= run.elements.ElementCount || !DrawnPieceOf(run.elements, out.kept, out.current) ||
      !DrawnPieceOf(run.elements, out.first, out.gone0) || !DrawnPieceOf(run.elements, out.last, out.gone1) ||
      !DrawnPieceOf(run.elements, run.RangeStart, out.next)) {
    return false;
  }
  if (step < 0) {
    out.current = Turned(out.current);
    out.gone0 = Turned(out.gone0);
    out.gone1 = Turned(out.gone1);
    out.next = Turned(out.next);
  }
  return true;
}

// Whether the drawn element `after` follows `before` in walking order on
// this contour: walked forwards the one ends where the other begins,
// backwards the one begins where the other ends.
bool FollowsOnContour(const RunContext& run, int before, int after) {
  if (before < 0 || before >= run.elements.ElementCount || after < 0 || after >= run.elements.ElementCount) {
    return false;
  }
  PathPiece a, b;
  if (!DrawnPieceOf(run.elements, before, a) || !DrawnPieceOf(run.elements, after, b)) return false;
  return run.RangeStep > 0 ? geom::Distance(a.b, b.a) < kOnContour : geom::Distance(a.a, b.b) < kOnContour;
}

// The kept elements a way round the consumed run is held to besides the
// run itself: four walked before it, the next element and four walked after
// that, each taken only while it joins the one before it as drawn. Counted
// by table index they crossed the wrap of a closed contour (a run at the
// range's end or head, crossed by the closing joint) into elements of
// other contours, and left out this contour's own.
KeptBeside KeptBesideRun(const RunContext& run, const ConsumedRun& gone, int nextIndex) {
  constexpr int kEachSide = 4;
  KeptBeside kept;
  for (int i = gone.first, k = 0; k < kEachSide; ++k) {
    const int before = WalkedBeforeElement(run, i, nextIndex);
    if (!FollowsOnContour(run, before, i)) break;
    kept.behind.push_back(before);
    i = before;
  }
  kept.behind.push_back(nextIndex);
  for (int i = nextIndex, k = 0; k < kEachSide; ++k) {
    const int after = i + run.RangeStep;
    if (!FollowsOnContour(run, i, after)) break;
    kept.ahead.push_back(after);
    i = after;
  }
  return kept;
}

// Whether b lies ahead of a along the path of the element in the register
// (an arc about `centre`).
bool AheadOn(const NcElement& e, geom::Vec2 centre, geom::Vec2 a, geom::Vec2 b) {
  if (e.d1 == 0.0) return geom::Dot(b - a, geom::Vec2{e.d2, e.d3}) > kOnContour;
  return (e.d1 > 0.0 ? 1.0 : -1.0) * geom::Cross(a - centre, b - centre) > 0.0;
}

// Where the path of the element in the register (a line through `anchor`
// along d2/d3, or a circle about `anchor` of radius |d1|, turning as d1's
// sign) goes into the circle of radius r about v (`into`) or comes out of
// it; false where it misses that circle. Of the two crossings the one
// reached first going along the path near v goes in.
bool PathMeetsCircle(const NcElement& e, geom::Vec2 anchor, geom::Vec2 v, double r, bool into, geom::Vec2& out) {
  const double toward = into ? -2.0 * r : 2.0 * r;
  if (e.d1 == 0.0) {
    const geom::Vec2 u{e.d2, e.d3};
    return LineCircleNear(anchor, u, v, r, v + toward * u, out);
  }
  // The two crossings lie either side of the path's point nearest v, along
  // the path's tangent there.
  const geom::Vec2 t = geom::QuarterTurn(geom::UnitOr(v - anchor, {1.0, 0.0}), e.d1);
  return CircleCircleNear(anchor, std::fabs(e.d1), v, r, v + toward * t, out);
}

// A corner marker whose corner leads on to another one (int3).
constexpr int kCornerLeadsOn = 0x2C2C;

// Where the circles of the tool's radius about two drawn points cross on
// the tool's side (left of the way from v0 to v1 for a positive offset).
geom::Vec2 WhereCornersMeet(geom::Vec2 v0, geom::Vec2 v1, double offset) {
  const double apart = geom::Distance(v0, v1), r = std::fabs(offset);
  const double h = std::sqrt(std::max(0.0, r * r - 0.25 * apart * apart));
  const geom::Vec2 d = geom::UnitOr(v1 - v0, {1.0, 0.0});
  return 0.5 * (v0 + v1) + (offset > 0.0 ? h : -h) * LeftNormal(d);
}

// Our own construction for a join across a consumed run that no single
// corner serves: the tool goes round the drawn points of the run that stand
// out towards it, one after the other, each at the radius: from where its
// path leaves the current element's path (square to the current element's
// drawn end where that is such a point, else where the path comes into the
// first point's circle), from each point's circle onto the next one's where
// the two cross on the tool's side, onto the next element's path (square to
// its drawn start where that is such a point, else where its path leaves
// the last point's circle). The points are the joints of the run (its two
// ends included) where the contour turns away from the tool: an outside
// corner. The Parts' corner fit has no joint to go round there. Three joins
// come to it:
// - the kept neighbours' paths meet nowhere: a fillet or a short stretch
//   between two outside corners that the tool is too wide to enter, a dip
//   in a wall the tool passes over (an R4.97 round between two corners of
//   a finger, Ø10; an R5.2 round between two
//   arcs, Ø16; both stopped with error 13); three rounds smaller than the
//   tool side by side, two outside corners between them, their ends 18
//   apart (Ø16: error 13);
// - neither the current element's end nor the next element's start alone
//   joins one path to the other (a fillet smaller than the
//   tool consumed between a side and an arc; their paths crossed beyond the
//   side's end and 0.5 of the arc's wall after the fillet stayed uncut).
// The way exists where the run has two such points or more (or one within
// the run, neither of its ends), each less than
// the tool's diameter from the one before, P lies on the current element's
// path no nearer its start than where the tool stands, Q on the next
// element's path, and each corner goes less than half round its point in
// the sense of an outside corner (CornersAcrossConsumed); it is taken only
// where it keeps clear (CornersKeepClear).
struct ConsumedCorners {
  std::vector<geom::Vec2> points;  // the drawn points gone round, in walking order
  geom::Vec2 p{}, q{};             // where the tool leaves the current path, comes onto the next
  double sense = 0.0;              // the sense the tool goes round every point
  bool bothOutside = false;        // both ends of the consumed run are outside corners gone round
};

// CornersAcrossConsumed's search, a member per phase in the order they run:
// the run's drawn pieces, its outside corners and Q, the points the tool
// never touches left out, P, the feet along consumed sides, and the last
// check that every corner turns the right way.
struct ConsumedCornerSearch {
  static constexpr int kLongestRun = 1000;
  const RunContext& run;
  const NcElement* current;
  const NcElement& next;
  ConsumedCorners& out;
  double offset = 0.0;
  double r = 0.0;
  ConsumedRun gone{};
  std::vector<PathPiece> pieces{};  // the run's elements as drawn, in walking order
  std::size_t n = 0;
  bool firstOutside = false, lastOutside = false;
  geom::Vec2 e0{}, e1{};  // the current element's drawn end, the next one's drawn start
  geom::Vec2 c1{};        // the next element's centre

  // A corner goes less than half round its point, in the sense of an
  // outside corner.
  bool TurnsRightWay(geom::Vec2 v, geom::Vec2 a, geom::Vec2 b) const {
    const double c = geom::Cross(a - v, b - v) * out.sense, d = geom::Dot(a - v, b - v);
    return c > -kStraightOn * r * r && (c > 0.0 || d > 0.0);
  }
  geom::Vec2 Meet(std::size_t k) const { return WhereCornersMeet(out.points[k], out.points[k + 1], offset); }

  // The run's elements as drawn, in walking order, each meeting the one before.
  bool GatherPieces() {
    for (int i = gone.last, k = 0;; i = WalkedBeforeElement(run, i, run.RangeStart)) {
      PathPiece piece;
      if (++k > kLongestRun || i < 0 || i >= run.elements.ElementCount || !DrawnPieceOf(run.elements, i, piece)) {
        return false;
      }
      pieces.push_back(run.RangeStep < 0 ? Turned(piece) : piece);
      if (i == gone.first) break;
    }
    std::reverse(pieces.begin(), pieces.end());
    n = pieces.size();
    return true;
  }

  // The outside corners of the run, ends included, each less than the
  // tool's diameter from the one before, and Q on the next element's path.
  bool FindOutsideCornersAndQ() {
    const auto outside = [this](geom::Vec2 a, geom::Vec2 b) { return geom::Cross(a, b) * offset < -kStraightOn; };
    for (std::size_t j = 0; j <= n; ++j) {
      const PathPiece& in = j == 0 ? gone.current : pieces[j - 1];
      const PathPiece& on = j == n ? gone.next : pieces[j];
      if (geom::Distance(in.b, on.a) >= kOnContour) return false;
      if (!outside(DrawnTangent(in, in.b), DrawnTangent(on, on.a))) continue;
      if (!out.points.empty() && geom::Distance(out.points.back(), on.a) < kOnContour) return false;
      out.points.push_back(on.a);
      firstOutside = firstOutside || j == 0;
      lastOutside = j == n;
    }
    e0 = gone.current.b;
    e1 = gone.next.a;
    out.bothOutside = firstOutside && lastOutside;
    if (out.points.empty()) return false;
    for (std::size_t k = 1; k < out.points.size(); ++k) {
      if (geom::Distance(out.points[k - 1], out.points[k]) >= 2.0 * r) return false;
    }
    out.sense = offset > 0.0 ? -1.0 : 1.0;
    c1 = geom::PointD4(next);
    if (lastOutside) {
      if (!SquareOnPath(next, e1, e1 + offset * LeftNormal(DrawnTangent(gone.next, e1)), false, out.q)) return false;
    } else if (!PathMeetsCircle(next, c1, out.points.back(), r, false, out.q)) {
      return false;
    }
    for (const double v : {out.q.x, out.q.y}) {
      if (!std::isfinite(v)) return false;
    }
    return true;
  }

  // A point within the run the tool never touches where the corner would
  // have to go the wrong way round it: the circles of the points either
  // side of it cross on the tool's side no nearer it than the radius, and
  // the tool goes from the one straight onto the other (two 0.06 steps
  // before a consumed R3.4 round on a boss; the second step's corner,
  // 0.057 from the first's, lies behind where the first's circle meets the
  // round's far end's, and the run stopped with error 2013). One pass,
  // each point weighed against the last one kept; the way is held to every
  // drawn wall when it is built (CornersKeepClear).
  void LeaveOutPointsWithin() {
    if (out.points.size() < 3) return;
    std::vector<geom::Vec2> kept;
    kept.reserve(out.points.size());
    for (const geom::Vec2 v : out.points) {
      while (kept.size() >= 2) {
        const geom::Vec2 a = kept[kept.size() - 2], m = kept.back();
        if (geom::Distance(a, v) >= 2.0 * r) break;
        const geom::Vec2 across = WhereCornersMeet(a, v, offset);
        if (TurnsRightWay(m, WhereCornersMeet(a, m, offset), WhereCornersMeet(m, v, offset)) ||
            geom::Distance(across, m) < r - kOnContour) {
          break;
        }
        kept.pop_back();
      }
      kept.push_back(v);
    }
    out.points = std::move(kept);
  }

  // The last point the tool never touches where the corner before it would
  // have to go the wrong way round it: the next element's path comes out of
  // the circle of the point before it past the crossing of the two circles
  // (the first point's case in PlaceP, walked the other way: the way back
  // of a there-and-back cut over a 0.01 jog).
  void LeaveOutLastPoints() {
    while (out.points.size() >= 2 && !TurnsRightWay(out.points.back(), Meet(out.points.size() - 2), out.q)) {
      geom::Vec2 q{};
      if (!PathMeetsCircle(next, c1, out.points[out.points.size() - 2], r, false, q)) break;
      out.q = q;
      out.points.pop_back();
      lastOutside = false;
    }
  }

  // P on the current element's path, no nearer its start than where the
  // tool stands. The registers hold the offsets of the drawn neighbours
  // (not a lead or a corner built for the run), and the tool has not yet
  // passed P.
  bool PlaceP() {
    const geom::Vec2 c0 = geom::PointD6(*current);
    if (firstOutside) {
      if (!SquareOnPath(*current, e0, e0 + offset * LeftNormal(DrawnTangent(gone.current, e0)), true, out.p)) {
        return false;
      }
    } else if (!PathMeetsCircle(*current, c0, out.points.front(), r, true, out.p)) {
      return false;
    }
    // So too the first point, where the current element's path comes into
    // the circle of the point after it before it would reach the first's
    // (a 0.01 jog before a consumed R4.8 round, its first end 0.01 back
    // from its second; going round the first the tool would turn back
    // round the whole of its circle, and the walk stopped with error 2009;
    // a notch's near mouth corner, back from its far one).
    while (out.points.size() >= 2 && !TurnsRightWay(out.points.front(), out.p, Meet(0))) {
      geom::Vec2 p{};
      if (!PathMeetsCircle(*current, c0, out.points[1], r, true, p)) break;
      out.p = p;
      out.points.erase(out.points.begin());
      firstOutside = false;
    }
    // Where an end of the run was left out above the tool goes round fewer
    // points than both ends: the join may go round the one end alone
    // (GoRoundBesideConsumed; a pocket's R2.75 round split in two, consumed
    // between two arcs, the arc after it leaving the circle of the round's
    // first end before reaching its second; an R1.56 round between two arcs,
    // likewise. Both stopped with error 2013).
    out.bothOutside = firstOutside && lastOutside;
    for (const double v : {out.p.x, out.p.y}) {
      if (!std::isfinite(v)) return false;
    }
    const geom::Vec2 at{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
    // A line whose end is the first point gone round ends there as drawn:
    // where the tool stands on its path past that end (the cut-in's lead
    // came down beyond a short line's end), it goes back along the path to P
    // first, the move held to every wall with the rest of the way (a 0.2
    // side between two rounds smaller than the tool, entered 1.0 past its
    // end; going round neither point, the kept paths' crossing left 0.15 of
    // the next side's wall uncut in a complete-looking program).
    const bool backToEnd = firstOutside && current->d1 == 0.0;
    return backToEnd || AheadOn(*current, c0, at, out.p) || !(geom::Distance(at, out.p) >= kOnContour) ||
           PAheadRoundArc(c0, at);
  }

  // An arc's path can lie more than half a turn ahead of the tool (a
  // cut-in at a corner comes down on the first arc's path before the arc
  // begins): there P is ahead where it lies no farther round than the
  // path's end (our own, an R6.9 arc's path of R1.9 entered 234 degrees
  // before its end; the way round the two outside corners of a consumed
  // R2.46 notch after it was refused as behind the tool, and going round
  // the crossing of the kept arcs' circles instead left 0.045 of the
  // notch's wall uncut in a complete-looking program).
  // Walked backwards the fetch left the unit radius at the arc's far end,
  // where the walk began on it: the path's end in walking order is then
  // square to the run's first drawn point, the arc's drawn start (the way
  // back of a there-and-back cut on an R0.43 path, 238 degrees before the
  // corners of a consumed R0.2 round and a 0.3 side; taken from the far
  // end the corners were refused as behind the tool, and going round the
  // crossing of the kept arcs' circles instead went 0.074 into the R6.43
  // arc's wall, error 2069).
  bool PAheadRoundArc(geom::Vec2 c0, geom::Vec2 at) const {
    if (current->d1 == 0.0) return false;
    const bool ccw = current->d1 > 0.0;
    const geom::Vec2 end = run.RangeStep < 0 ? c0 + std::fabs(current->d1) * geom::UnitOr(e0 - c0, {1.0, 0.0})
                                             : c0 - current->d1 * geom::Vec2{current->d2, current->d3};
    const double toEnd = TurnRound(c0, at, end, ccw);
    return toEnd > std::numbers::pi && TurnRound(c0, at, out.p, ccw) <= toEnd + kOnContour / std::fabs(current->d1);
  }

  bool EveryCornerTurnsRightWay() const {
    for (std::size_t k = 0; k < out.points.size(); ++k) {
      const geom::Vec2 from = k == 0 ? out.p : WhereCornersMeet(out.points[k - 1], out.points[k], offset);
      const geom::Vec2 to = k + 1 == out.points.size() ? out.q : Meet(k);
      if (!TurnsRightWay(out.points[k], from, to)) return false;
    }
    return true;
  }
};

// `current` (none: only the points and Q are wanted) and `next` are R0 and
// R1 as they were before the offsets were intersected (an arc's centre in
// d6/d7 of the current, in d4/d5 of the next).
bool CornersAcrossConsumed(const RunContext& run, const NcElement* current, const NcElement& next, ConsumedCorners& out,
                           std::size_t fewest = 2) {
  ConsumedCornerSearch search{run, current, next, out, run.ElementOffset()};
  search.r = std::fabs(search.offset);
  if (search.offset == 0.0 || run.core.TransformMode != 4 || !ConsumedRunOf(run, search.gone)) return false;
  if (!search.GatherPieces() || !search.FindOutsideCornersAndQ()) return false;
  search.LeaveOutPointsWithin();
  search.LeaveOutLastPoints();
  if (current != nullptr && !search.PlaceP()) return false;
  if (out.points.size() < fewest) return false;
  // Only the points and Q asked for the corners after the first: the way
  // was held to all this when its first corner was built, past the points
  // its path leaves out then.
  if (current == nullptr) return true;
  return search.EveryCornerTurnsRightWay();
}

// The drawn walls the guard holds the run to, indexed from the lead's
// element or, before a lead was aimed, from the range's start; none where
// neither is an element of the table or the contour has no walls indexed.
const WallGuard* WallsOfLeadOrRange(const RunContext& run) {
  int seed = run.engine.contour.LeadElementIndex;
  if (seed <= 0 || seed >= run.elements.ElementCount) seed = run.RangeStart;
  if (seed <= 0 || seed >= run.elements.ElementCount) return nullptr;
  const WallGuard& walls = DrawnWalls(run, seed);
  return walls.Empty() ? nullptr : &walls;
}

// The drawn walls indexed from the lead's element, and the cut's tool
// radius in `radius`; none where the cut has no tool offset, the lead's
// element is no element of the table or the contour has no walls indexed.
static const WallGuard* WallsOfLead(const RunContext& run, double& radius) {
  const NcElement& cut = run.engine.contour.SectionCommand;
  radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  const int seed = run.engine.contour.LeadElementIndex;
  if (!(radius > 0.0) || seed <= 0 || seed >= run.elements.ElementCount) return nullptr;
  const WallGuard& walls = DrawnWalls(run, seed);
  return walls.Empty() ? nullptr : &walls;
}

// The move round `centre` from `p` to `q` (counter-clockwise when `ccw`).
GuardedMove RoundAbout(geom::Vec2 p, geom::Vec2 q, geom::Vec2 centre, bool ccw) {
  return GuardedMove{.x0 = p.x, .y0 = p.y, .x1 = q.x, .y1 = q.y, .arc = true, .cx = centre.x, .cy = centre.y, .ccw = ccw};
}

// Whether the way round the points keeps the tool's radius, less the wall
// guard's tolerance: from where the tool stands along the current path to P
// and round every point to Q, against every drawn wall of the contour (the
// guard's index of them); and the next path from Q to its drawn end against
// what was consumed. Walls past the next element are no walls of the next
// path: one that it meets at an inside corner cuts it short at the next
// join (a side met at an inside corner after the next arc); the kept walls
// behind it are held by the guard when its moves are written.
bool CornersKeepClear(const RunContext& run, const NcElement& current, const NcElement& next,
                      const ConsumedCorners& way) {
  constexpr int kLongestRun = 1000;
  ConsumedRun gone;
  if (!ConsumedRunOf(run, gone)) return false;
  const double offset = run.ElementOffset(), r = std::fabs(offset);
  const WallGuard* guard = WallsOfLeadOrRange(run);
  if (guard == nullptr) return false;
  const WallGuard& walls = *guard;
  const geom::Vec2 from{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
  std::vector<GuardedMove> moves;
  GuardedMove along{from.x, from.y, way.p.x, way.p.y};
  if (current.d1 != 0.0) {
    along.arc = true;
    along.cx = current.d6;
    along.cy = current.d7;
    along.ccw = current.d1 > 0.0;
  }
  if (geom::Distance(from, way.p) >= kOnContour) moves.push_back(along);
  geom::Vec2 a = way.p;
  for (std::size_t k = 0; k < way.points.size(); ++k) {
    const geom::Vec2 b = k + 1 == way.points.size() ? way.q : WhereCornersMeet(way.points[k], way.points[k + 1], offset);
    moves.push_back(RoundAbout(a, b, way.points[k], way.sense > 0.0));
    a = b;
  }
  for (const GuardedMove& move : moves) {
    if (walls.Intrusion(move, r, kWallAllowance, 0.0).into > 0.0) return false;
  }
  std::vector<PathPiece> consumed;
  for (int i = gone.last, k = 0; k < kLongestRun; i = WalkedBeforeElement(run, i, run.RangeStart), ++k) {
    PathPiece piece;
    if (DrawnPieceOf(run.elements, i, piece)) consumed.push_back(piece);
    if (i == gone.first) break;
  }
  std::vector<PathPiece> nextPath;
  const geom::Vec2 nextEnd = gone.next.b + offset * LeftNormal(DrawnTangent(gone.next, gone.next.b));
  if (next.d1 == 0.0) {
    nextPath.push_back({false, way.q, nextEnd, {}, 0.0, true});
  } else {
    nextPath.push_back({true, way.q, nextEnd, geom::PointD4(next), std::fabs(next.d1), next.d1 > 0.0});
  }
  return PathKeepsRadius(nextPath, consumed, r);
}

// Whether the tool going round `joint` at the offset's distance from `p` to
// `q` (counter-clockwise when `ccw`) comes nearer a drawn wall of the
// contour than the radius itself, the guard's allowance left out. `offJoint`
// is how far `joint` lies from the drawn elements' own joint: going round it
// the tool comes that much nearer their ends, and no nearer.
bool RoundDipsIntoWall(const RunContext& run, geom::Vec2 p, geom::Vec2 q, geom::Vec2 joint, bool ccw,
                       double offJoint = 0.0) {
  constexpr double kFullRadius = 1e-6;
  if (geom::Distance(p, q) < kOnContour) return false;
  const WallGuard* guard = WallsOfLeadOrRange(run);
  if (guard == nullptr) return false;
  const WallGuard& walls = *guard;
  return walls.Intrusion(RoundAbout(p, q, joint, ccw), std::fabs(run.ElementOffset()), 0.0, 0.0).into >
         kFullRadius + offJoint;
}

// The tangent in the sense the tool goes round v at the offset, at q.
geom::Vec2 RoundingDirection(geom::Vec2 v, geom::Vec2 q, double offset) {
  const geom::Vec2 outward = (1.0 / offset) * (q - v);
  return {outward.y, -outward.x};
}

// Round the points of the consumed run where that way exists and keeps
// clear: the first corner is built here, its marker left in R1 marked as
// leading on to the next (NextCornerBesideConsumed builds each after it).
// Else nothing changes and false is returned. `way` receives what was
// found of the run's ends. With `fewest` 1 a way round one point alone is
// taken too: a joint inside the run that neither the current element's end
// nor the next one's start stands for (a 1.0 step before a consumed 0.5
// piece of an R17.2 arc, its outer corner gone round from the side's path
// onto the arc's; the outer end of a 0.01 jog).
bool GoRoundConsumedCorners(RunContext& run, const NcElement& current, const NcElement& next, ConsumedCorners& way,
                            std::size_t fewest = 2) {
  if (!CornersAcrossConsumed(run, &current, next, way, fewest) || !CornersKeepClear(run, current, next, way)) {
    return false;
  }
  const double offset = run.ElementOffset();
  const bool alone = way.points.size() == 1;
  const geom::Vec2 v = way.points[0], x = alone ? way.q : WhereCornersMeet(way.points[0], way.points[1], offset);
  run.R0 = current;
  run.R3.d4 = current.d4;
  run.R3.d5 = current.d5;
  run.GoRoundJoint(way.p, x, v, way.sense, offset, RoundingDirection(v, x, offset));
  if (!alone) run.R1.int3 = kCornerLeadsOn;
  return true;
}

// The tool, standing at `tool`, goes straight on to p and round the drawn
// point `centre` at the tool's radius from p to q on the next element's
// path: R0 becomes `path` cut to no length at the tool, heading along
// `along`, and the round is built as the corner. Only where neither move
// comes into a wall; false, with the registers as they came, otherwise.
static bool StraightOnThenRound(RunContext& run, NcElement path, geom::Vec2 along, geom::Vec2 tool, geom::Vec2 p,
                                geom::Vec2 q, geom::Vec2 centre, const WallGuard& walls) {
  const double offset = run.ElementOffset(), r = std::fabs(offset);
  const double sense = offset > 0.0 ? -1.0 : 1.0;
  const GuardedMove on{tool.x, tool.y, p.x, p.y};
  const GuardedMove round = RoundAbout(p, q, centre, sense > 0.0);
  if (walls.Intrusion(on, r, kWallAllowance, 0.0).into > 0.0 || walls.Intrusion(round, r, kWallAllowance, 0.0).into > 0.0) {
    return false;
  }
  geom::SetD2(path, along);
  geom::SetD4(path, tool);
  geom::SetD6(path, tool);
  run.R0 = path;
  run.R3.d4 = tool.x;
  run.R3.d5 = tool.y;
  run.GoRoundJoint(p, q, centre, sense, offset, RoundingDirection(centre, q, offset));
  return true;
}

// Our own construction: a walk that begins on the path of an element the
// offset consumed (the cut-in's lead was aimed at it) can come down where
// that path crosses the path of the kept side before the consumed run, past
// the current element's end; going round the joint as drawn would take the
// tool back. Where that kept side runs in the next side's direction, the
// tool goes on along the kept side's path from where it stands and round
// the next side's drawn start onto its path, where that keeps clear of
// every wall, as two sides in one line go round a step between them (a
// boss's side and the next after a 0.06 + 0.056 step 0.1 high, the lead's
// foot 1.7 before the step on the first side's path; the run stopped with
// error 2009 before anything was cut, and going on to the crossing of the
// step's path with the next side's left 0.5 of the first side's wall
// uncut). True where the first corner was built; else R0 is as it came.
// `current` and `next` are the two elements as they were intersected.
bool GoRoundFromKeptPathBeforeRun(RunContext& run, const NcElement& current, const NcElement& next) {
  const double offset = run.ElementOffset(), r = std::fabs(offset);
  if (offset == 0.0 || current.d1 != 0.0 || next.d1 != 0.0) return false;
  const auto consumed = [&run](int i) {
    return i >= 0 && i < run.elements.ElementCount && (run.elements[i].flags & 0xFFFF) == kConsumedMark;
  };
  // The consumed run walked before the next side, and the kept side before
  // it: round the closed range's end where the walk began on the run.
  int first = WalkedBefore(run);
  if (!consumed(first)) return false;
  for (int k = 0; k < 1000 && consumed(WalkedBeforeElement(run, first, run.RangeStart)); ++k) {
    first = WalkedBeforeElement(run, first, run.RangeStart);
  }
  int kept = WalkedBeforeElement(run, first, run.RangeStart);
  if (!FollowsOnContour(run, kept, first)) kept = run.RangeEnd;
  PathPiece side, gone;
  if (consumed(kept) || !FollowsOnContour(run, kept, first) || !DrawnPieceOf(run.elements, kept, side) ||
      !DrawnPieceOf(run.elements, first, gone) || side.arc) {
    return false;
  }
  if (run.RangeStep < 0) {
    side = Turned(side);
    gone = Turned(gone);
  }
  const geom::Vec2 u{next.d2, next.d3};
  if (std::fabs(geom::Cross(geom::UnitOr(side.b - side.a, {1.0, 0.0}), u)) >= kStraightOn ||
      geom::Dot(side.b - side.a, u) <= 0.0) {
    return false;
  }
  // The tool stands on the kept side's path.
  const geom::Vec2 tool{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
  if (std::fabs(geom::Cross(u, tool - (gone.a + offset * LeftNormal(u)))) > kOnContour) return false;
  // On along that path to where it comes into the circle of the next side's
  // drawn start, and round that point onto the next side's path.
  geom::Vec2 joint{};
  if (!JointAsDrawn(run, joint)) return false;
  const geom::Vec2 w = joint - tool;
  const double along = geom::Dot(w, u), across = geom::Cross(u, w);
  if (std::fabs(across) >= r) return false;
  const double into = along - std::sqrt(r * r - across * across);
  if (into < -kOnContour) return false;
  const geom::Vec2 p = tool + std::max(into, 0.0) * u, q = joint + offset * LeftNormal(u);
  const WallGuard* guard = WallsOfLeadOrRange(run);
  if (guard == nullptr) return false;
  return StraightOnThenRound(run, current, u, tool, p, q, joint, *guard);
}

// Our own construction: where the straight way from where the tool stands
// to the point `onto` of the next element's path (where that path leaves
// the circle about the drawn point `v` of the consumed run) passes into a
// wall, the tool goes straight to where that circle's tangent from it
// touches the circle, and round `v` at the radius onto the path: the way
// round the run's last point that the walk takes across any consumed run (a
// pocket entered at the corner before three sides of 0.02-0.06 that the
// offset consumes, an R17.3 arc before them and a 9.5 side after them under
// a radius of 8; the lead's foot on the first short side's path stood 7.6
// square to the 9.5 side's line, the straight way to that side's path start
// came 0.054 into its wall, and the run stopped with error 2009 before
// anything was cut). Only where the tool stands outside that circle, the
// way turns round `v` in the sense the offset goes round an outside corner,
// by less than half a turn, and both moves and the path after keep clear;
// true where R0 and the corner were built, else R0 and R1 stand as they
// came.
static bool StraightRoundPointOntoPath(RunContext& run, int nextIndex, int last, geom::Vec2 tool, geom::Vec2 v,
                                       geom::Vec2 onto, const WallGuard& guard) {
  const double offset = run.ElementOffset(), r = std::fabs(offset);
  const geom::Vec2 w = tool - v;
  const double d = geom::Distance(tool, v);
  if (!(r > 0.0) || d <= r + kOnContour) return false;
  // The two points where a tangent from the tool touches the circle: the
  // one the tool, going on round `v` in the offset's sense, leaves along
  // the tangent it came in on.
  const double base = std::atan2(w.y, w.x), half = std::acos(r / d);
  std::optional<geom::Vec2> touch;
  for (const double angle : {base + half, base - half}) {
    const geom::Vec2 p{v.x + r * std::cos(angle), v.y + r * std::sin(angle)};
    if (geom::Dot(geom::UnitOr(p - tool, {1.0, 0.0}), RoundingDirection(v, p, offset)) > 0.0) touch = p;
  }
  if (!touch) return false;
  const geom::Vec2 p = *touch;
  const double sense = offset > 0.0 ? -1.0 : 1.0;
  const double turn = std::atan2(geom::Cross(p - v, onto - v), geom::Dot(p - v, onto - v)) * sense;
  if (turn < 0.0) return false;
  const NcElement keptR0 = run.R0, keptR1 = run.R1, keptR3 = run.R3;
  const int keptStart = run.RangeStart;
  NcElement path = run.R0;
  path.code = kCodeLine;
  path.d1 = 0.0;
  if (!StraightOnThenRound(run, path, geom::UnitOr(p - tool, {1.0, 0.0}), tool, p, onto, v, guard)) return false;
  if (!ClearOfConsumed(run, nextIndex, last, tool)) {
    run.R0 = keptR0;
    run.R1 = keptR1;
    run.R3 = keptR3;
    run.RangeStart = keptStart;
    return false;
  }
  return true;
}

// Our own construction: a walk that begins on the path of an element the
// offset consumed (the cut-in's lead met that path clear of the walls) can
// meet the next kept element's path only past that element's end, where the
// join would take the tool round its whole path back to its start (a pocket
// entered at the corner before a 0.0056 and a 0.006 side the offset
// consumes, then a 0.5 piece of a split R51 arc; the paths met round the
// arc's circle past the piece's end, and the run stopped with error 2009
// before anything was cut). No path nearer the run's drawn points than the
// radius is cut: the tool goes straight from where it stands to where the
// next element's path leaves the last of those points' circles it passes
// through, and on along that path (there the circle of the run's first
// point, its joint with the side before it: where the path leaves the circle
// of the run's last outside corner it stands 0.0028 inside that one). Only
// where that point lies on the next element's path within its drawn length,
// the straight way keeps clear of every wall and the path after it of what
// was consumed; true where R0 was built as that straight way, else R0 stands
// as it came.
// `next` is R1 as it was before the offsets were intersected (an arc's
// centre in d4/d5).
static bool StraightOntoPathPastConsumedHead(RunContext& run, const NcElement& next, geom::Vec2 tool) {
  constexpr int kLongestRun = 1000;
  const double offset = run.ElementOffset(), r = std::fabs(offset);
  if (offset == 0.0 || (run.RangeStep != 1 && run.RangeStep != -1)) return false;
  const int nextIndex = run.RangeStart;
  const auto consumed = [&run](int i) {
    return i >= 0 && i < run.elements.ElementCount && (run.elements[i].flags & 0xFFFF) == kConsumedMark;
  };
  const auto walked = [&run](PathPiece piece) { return run.RangeStep < 0 ? Turned(piece) : piece; };
  // The consumed run before the next element, in walking order, each piece
  // joined to the one after it as drawn.
  PathPiece following;
  if (!DrawnPieceOf(run.elements, nextIndex, following)) return false;
  following = walked(following);
  std::vector<PathPiece> gone;
  const int last = WalkedBefore(run);
  for (int i = last, k = 0; k < kLongestRun && consumed(i); i = WalkedBeforeElement(run, i, nextIndex), ++k) {
    PathPiece piece;
    if (!DrawnPieceOf(run.elements, i, piece)) break;
    piece = walked(piece);
    if (geom::Distance(piece.b, gone.empty() ? following.a : gone.back().a) >= kOnContour) break;
    gone.push_back(piece);
  }
  if (gone.empty()) return false;
  std::reverse(gone.begin(), gone.end());
  // The tool stands on the path of one of them: the walk began there.
  const auto onPathOf = [&](const PathPiece& piece) {
    if (!piece.arc) {
      const geom::Vec2 u = geom::UnitOr(piece.b - piece.a, {1.0, 0.0});
      return std::fabs(geom::Cross(u, tool - piece.a) - offset) <= kOnContour;
    }
    const double pathRadius = piece.r - (piece.ccw ? offset : -offset);
    return pathRadius > 0.0 && std::fabs(geom::Distance(tool, piece.c) - pathRadius) <= kOnContour;
  };
  if (std::none_of(gone.begin(), gone.end(), onPathOf)) return false;
  // How far along the next element's path, from where its drawn start
  // stands square to it, a point of that path lies.
  const auto along = [&](geom::Vec2 q) {
    if (following.arc) return TurnRound(following.c, following.a, q, following.ccw) * following.r;
    return geom::Dot(q - following.a, geom::UnitOr(following.b - following.a, {1.0, 0.0}));
  };
  const double length =
      following.arc ? SweepOf(following) * following.r : geom::Distance(following.a, following.b);
  // Where the next element's path leaves the last of the circles about the
  // run's drawn points that it passes through, the run's first point (its
  // joint with the kept element before it) among them.
  const geom::Vec2 anchor{next.d4, next.d5};
  std::optional<geom::Vec2> onto;
  geom::Vec2 ontoCircle{};  // the drawn point whose circle the path leaves there
  for (std::size_t k = 0; k <= gone.size(); ++k) {
    const geom::Vec2 v = k < gone.size() ? gone[k].a : gone.back().b;
    geom::Vec2 q{};
    if (!PathMeetsCircle(next, anchor, v, r, false, q)) continue;
    const double at = along(q);
    if (at < length && (!onto || at > along(*onto))) {
      onto = q;
      ontoCircle = v;
    }
  }
  if (!onto) return false;
  const WallGuard* guard = WallsOfLeadOrRange(run);
  if (guard == nullptr) return false;
  const GuardedMove straight{tool.x, tool.y, onto->x, onto->y};
  if (guard->Intrusion(straight, r, kWallAllowance, 0.0).into > 0.0) {
    return StraightRoundPointOntoPath(run, nextIndex, last, tool, ontoCircle, *onto, *guard);
  }
  const NcElement keptR0 = run.R0;
  run.R0.code = kCodeLine;
  run.R0.d1 = 0.0;
  geom::SetD2(run.R0, geom::UnitOr(*onto - tool, {1.0, 0.0}));
  geom::SetD4(run.R0, *onto);
  geom::SetD6(run.R0, tool);
  if (!ClearOfConsumed(run, nextIndex, last, tool)) {
    run.R0 = keptR0;
    return false;
  }
  return true;
}

// Why the walk goes round a drawn point beside what it leaves out.
enum class Beside {
  kCrossingOffWall,  // the kept paths cross where neither element's wall stands beside them
  kCrossingTooNear,  // their crossing passes nearer what was consumed than the tool's radius
};

// Our own construction: the current arc's path meets the circle of the
// radius about `v` at its new end, and the tool stands on that path a hair
// past it, inside the circle by no more than the wall allowance (the way
// back of a there-and-back cut begins where the first pass's lead met the
// path, just inside the round the first pass closed by). Nothing of the arc
// is left to cut: from the tool round to that end it would run nearly its
// whole circle through the walls (a pocket's R1.66 corner drawn as three
// arcs, consumed under a radius of 8, the tool 0.0025 past where the R40.7
// arc's path meets the round about the corner; the way round was refused
// and the run stopped with error 2009). The arc stands as a straight
// element of no length where the tool is, and the way round the corner
// begins there.
void EndArcAtTool(RunContext& run, geom::Vec2 tool);

static void EndArcPastRoundStart(RunContext& run, geom::Vec2 v, double r, geom::Vec2 tool) {
  constexpr double kHair = 0.01;
  if (run.R0.d1 == 0.0 || IsCornerMarker(run.R0)) return;
  const geom::Vec2 centre = geom::PointD6(run.R0), end{run.R0.d4, run.R0.d5};
  const double pathRadius = std::fabs(run.R0.d1);
  const double inside = r - geom::Distance(tool, v);
  if (std::fabs(geom::Distance(tool, centre) - pathRadius) > kOnContour || inside <= 0.0 || inside > kWallAllowance) {
    return;
  }
  if (TurnRound(centre, end, tool, run.R0.d1 > 0.0) * pathRadius >= kHair) return;
  EndArcAtTool(run, tool);
}

// GoRoundBesideConsumed's ways past the consumed run, a member each: round
// the next element's start, round the current element's end, round both
// ends or the corners between them, straight onto the next path. A way that
// does not keep clear leaves the registers as they were (Refuse).
// `before` and `next` are R0 and R1 as they were before the offsets were
// intersected; `crossing` is R0's end as the way is sought.
struct BesideConsumedWay {
  RunContext& run;
  const NcElement& before;
  const NcElement& next;
  const bool tooNear;
  const double offset, r;
  const ConsumedRun& gone;
  const geom::Vec2 c0, c1, crossing, at;
  const NcElement keptR0, keptR1, keptR3;
  const ContourWords keptWords;
  const int nextIndex;
  const int walkedBefore;
  KeptBeside also;

  BesideConsumedWay(RunContext& context, const NcElement& current, const NcElement& following, Beside why,
                    double offsetOfRun, const ConsumedRun& consumed)
      : run(context),
        before(current),
        next(following),
        tooNear(why == Beside::kCrossingTooNear),
        offset(offsetOfRun),
        r(std::fabs(offsetOfRun)),
        gone(consumed),
        c0{current.d6, current.d7},
        c1{following.d4, following.d5},
        crossing{context.R0.d4, context.R0.d5},
        at{context.engine.contour.LastCommandPoint[0], context.engine.contour.LastCommandPoint[1]},
        keptR0(context.R0),
        keptR1(context.R1),
        keptR3(context.R3),
        keptWords(context.engine.contour),
        nextIndex(context.RangeStart),
        walkedBefore(consumed.last),
        also(KeptBesideRun(context, consumed, context.RangeStart)) {}

  // A way that does not keep clear leaves the registers as they were.
  bool Refuse() {
    run.R0 = keptR0;
    run.R1 = keptR1;
    run.R3 = keptR3;
    run.engine.contour = keptWords;
    run.RangeStart = nextIndex;
    return false;
  }

  // Whether the round about v from p to q brings the tool nearer a drawn
  // wall of the contour than its radius, the guard's allowance left out.
  bool RoundComesIntoWall(geom::Vec2 v, geom::Vec2 p, geom::Vec2 q) const {
    const WallGuard* guard = WallsOfLeadOrRange(run);
    return guard != nullptr && geom::Distance(p, q) >= kOnContour &&
           guard->Intrusion(RoundAbout(p, q, v, offset < 0.0), r, kWallAllowance, 0.0).into > 0.0;
  }

  // Round v from p to q, kept where that keeps clear of what was consumed and of
  // every drawn wall: a round that comes into a wall is no way, the guard would
  // stop the run on it (our own: the way back of a cut there and back entered on
  // an R12.3 bump's path before a piece of it 0.33 long, three pieces of an R3.5
  // round consumed after that piece; the way round the piece's far end came onto
  // its path where the R9.7 bump drawn before the piece already stood nearer
  // than the radius, 0.034 into that bump's wall, error 2069).
  bool GoRound(geom::Vec2 v, geom::Vec2 p, geom::Vec2 q) {
    for (const double x : {p.x, p.y, q.x, q.y}) {
      if (!std::isfinite(x)) return false;
    }
    if (RoundComesIntoWall(v, p, q)) return false;
    run.R0 = before;
    run.R3.d4 = before.d4;
    run.R3.d5 = before.d5;
    // The corner marker finds its centre square off the direction it is
    // left in at Q: the tangent of the corner's circle there.
    run.GoRoundJoint(p, q, v, offset > 0.0 ? -1.0 : 1.0, offset, RoundingDirection(v, q, offset));
    EndArcPastRoundStart(run, v, r, at);
    if (tooNear ? ClearOfConsumed(run, nextIndex, walkedBefore, at, &also)
                : ClearOfConsumed(run, nextIndex, walkedBefore, at)) {
      return true;
    }
    return Refuse();
  }

  bool Outside(geom::Vec2 t0, geom::Vec2 t1) const { return geom::Cross(t0, t1) * offset < -kStraightOn; }

  // Our own construction: the tool already stands on the current path past
  // the place square over its drawn end, short of the crossing (the cut-in's
  // lead met that path there), so it cannot go round the end from that
  // place. It goes straight from where it stands to q, where the next path
  // leaves the end's circle, or, where that straight way comes into a wall,
  // along the tangent onto that circle and round the end to q; the walk's
  // closing cut passes the square place on its way to the lead's foot.
  // Going on to the crossing instead, the tool touched the current path's
  // circle past the drawn end, where no wall stands, and stopped short of
  // the next element's wall (a pocket entered over an R3.04 round smaller
  // than the Ø8 tool between an R36.2 and an R33.4 arc; the lead met the
  // R36.2's path 2.3 degrees past its end, and 0.449 of the R33.4's wall
  // beside the round was left uncut in a program that looked finished). Held
  // to every wall and to what was consumed; else the registers stand as they
  // were.
  bool StraightOnto(geom::Vec2 v, geom::Vec2 q) {
    const WallGuard* guard = WallsOfLeadOrRange(run);
    if (guard == nullptr || geom::Distance(at, v) < r - kWallAllowance) return false;
    run.R0 = before;
    run.R1 = next;
    run.RangeStart = nextIndex;
    const GuardedMove straight{at.x, at.y, q.x, q.y};
    if (guard->Intrusion(straight, r, kWallAllowance, 0.0).into > 0.0) {
      return StraightRoundPointOntoPath(run, nextIndex, walkedBefore, at, v, q, *guard) || Refuse();
    }
    run.R0.code = kCodeLine;
    run.R0.d1 = 0.0;
    geom::SetD2(run.R0, geom::UnitOr(q - at, {1.0, 0.0}));
    geom::SetD4(run.R0, q);
    geom::SetD6(run.R0, at);
    return ClearOfConsumed(run, nextIndex, walkedBefore, at) || Refuse();
  }

  // Round the run's outside corners where neither end alone serves: both
  // ends, or one corner or more between them.
  bool RoundBoth() {
    ConsumedCorners way;
    return GoRoundConsumedCorners(run, before, next, way, 1);
  }

  // Round the current element's end: the tool leaves its path square to
  // that end.
  bool RoundEnd() {
    const geom::Vec2 v = gone.current.b;
    if (tooNear && !(geom::Distance(v, gone.gone0.a) < kOnContour &&
                     Outside(DrawnTangent(gone.current, v), DrawnTangent(gone.gone0, gone.gone0.a)))) {
      return false;
    }
    geom::Vec2 p{}, q{};
    if (!SquareOnPath(before, v, v + offset * LeftNormal(DrawnTangent(gone.current, v)), true, p) ||
        !PathMeetsCircle(next, c1, v, r, false, q)) {
      return false;
    }
    if (!tooNear && AheadOn(before, c0, p, crossing) && AheadOn(next, c1, q, crossing) && AheadOn(before, c0, p, at) &&
        AheadOn(before, c0, at, crossing)) {
      return StraightOnto(v, q);
    }
    if (!tooNear && !(AheadOn(before, c0, p, crossing) && AheadOn(before, c0, at, p) && AheadOn(next, c1, q, crossing))) {
      return false;
    }
    // Our own construction, RoundStart's case seen from the
    // other end: where the next element's start is an outside corner onto
    // the run too and the next path leaves the end's circle short of the
    // square place over that start, the tool comes onto the next path
    // behind the start, beside the start's tangent, while the run's wall
    // near the start falls away from it, and that wall stays beyond its
    // reach; the way round both ends reaches it where that keeps clear (an
    // R7.99 round consumed under a radius of 8 between two outside corners
    // of 30 and 3.5 degrees; round the first end alone the tool came onto
    // the next side's path 0.49 before its start and passed up to 0.014
    // farther than the radius from 2.1 of the round's wall, left uncut in a
    // program that looked finished; an R4.98 scallop under a radius of 5 in
    // a boss's side, between two outside corners of 30 degrees, the side
    // running on tangent into the R12.7 arc after it; the way round the
    // scallop's first end came onto the arc's path 10.7 degrees short of
    // its start, and 2.4 of the scallop's wall was left uncut in a program
    // that named only another recess).
    {
      const geom::Vec2 v1 = gone.next.a;
      if (geom::Distance(gone.gone1.b, v1) < kOnContour &&
          Outside(DrawnTangent(gone.gone1, v1), DrawnTangent(gone.next, v1))) {
        geom::Vec2 square{};
        if (SquareOnPath(next, v1, v1 + offset * LeftNormal(DrawnTangent(gone.next, v1)), false, square) &&
            geom::Distance(q, square) >= kOnContour && AheadOn(next, c1, q, square) && RoundBoth()) {
          return true;
        }
      }
    }
    return GoRound(v, p, q);
  }

  // Round the next element's start: the tool comes onto its path square to
  // that start.
  bool RoundStart() {
    const geom::Vec2 v = gone.next.a;
    if (tooNear && !(geom::Distance(gone.gone1.b, v) < kOnContour &&
                     Outside(DrawnTangent(gone.gone1, gone.gone1.b), DrawnTangent(gone.next, v)))) {
      return false;
    }
    const geom::Vec2 u1 = DrawnTangent(gone.next, v);
    geom::Vec2 p{}, q{};
    if (!SquareOnPath(next, v, v + offset * LeftNormal(u1), false, q) || !PathMeetsCircle(before, c0, v, r, true, p)) {
      return false;
    }
    if (!tooNear && !(geom::Dot(crossing - q, u1) <= -kOnContour && AheadOn(before, c0, at, p) &&
                      AheadOn(before, c0, crossing, p))) {
      return false;
    }
    // A consumed side ending at that start keeps wall the tool can reach
    // where it comes into the start's circle short of the square place over
    // the side's end: the way round the run's corners reaches it where that
    // keeps clear (0.15 of a channel side's wall left uncut).
    if (!gone.gone1.arc && geom::Distance(gone.gone1.b, v) < kOnContour) {
      const geom::Vec2 square = v + offset * LeftNormal(DrawnTangent(gone.gone1, v));
      const double sense = offset > 0.0 ? -1.0 : 1.0;
      if (geom::Distance(p, square) >= kOnContour && geom::Cross(p - v, square - v) * sense > 0.0 && RoundBoth()) {
        return true;
      }
    }
    // Our own construction: where the current element's end is an outside
    // corner onto the run too and the current path comes into the start's
    // circle past the square place over that end, the tool runs on beside
    // the end's tangent while the run's wall falls away from it there, and
    // that wall stays beyond its reach; the way round both ends reaches it
    // where that keeps clear (an R5.989 round under a radius of 6 between
    // two outside corners of 18 and 42 degrees; the first side's path went
    // on into the second corner's circle and 2.8 of the round's wall was
    // left uncut in a program that looked finished).
    {
      const geom::Vec2 v0 = gone.current.b;
      if (geom::Distance(v0, gone.gone0.a) < kOnContour &&
          Outside(DrawnTangent(gone.current, v0), DrawnTangent(gone.gone0, gone.gone0.a))) {
        geom::Vec2 square{};
        if (SquareOnPath(before, v0, v0 + offset * LeftNormal(DrawnTangent(gone.current, v0)), true, square) &&
            geom::Distance(p, square) >= kOnContour && AheadOn(before, c0, square, p) && RoundBoth()) {
          return true;
        }
      }
    }
    return GoRound(v, p, q);
  }
};

// Our own construction for the path beside a run of elements the offset
// consumed: the plain join has no way of its own past what the walk leaves out.
// The tool keeps its radius from the consumed elements' drawn walls
// between the kept neighbours' offset paths by going round one drawn point
// at the offset, from where the current element's path comes into that
// point's circle to where the next element's path leaves it. The point is
// the current element's end as drawn or the next element's start:
// - where the kept paths cross past the current element's end, its end
//   (an arc before an R1.9 round the tool cannot enter; the
//   crossing left 0.75 of the side after it uncut); where they cross
//   before the next element begins, its start (1.1 of a
//   side and 2.2 of an arc left uncut), also where the tool already stands
//   past their crossing and the current path reaches the start's circle
//   ahead of it (a side kept between a side and a consumed
//   step; its path crosses the next side's before the tool comes onto it).
//   The start is tried first;
// - where their crossing passes nearer the consumed elements than the
//   radius, whichever end of the consumed run is an outside corner (the
//   contour turns away from the tool there), the current element's end
//   first (short sides consumed beside an
//   outside corner; the crossing passed 0.002-0.02 nearer them and the run
//   stopped with error 2009). The path is then held to the four elements
//   either side of the consumed run as well.
// Walking either way. A way is kept only where it holds the tool's radius
// from what was consumed (ClearOfConsumed; the side of a notch narrower
// than the tool, entered below it, would take the tool into the notch);
// else the registers stand as they were and false is returned.
// `before` and `next` are R0 and R1 as they were before the offsets were
// intersected (an arc's centre in d6/d7 of the current, in d4/d5 of the
// next); for kCrossingOffWall R0's end holds their crossing.
bool GoRoundBesideConsumed(RunContext& run, const NcElement& before, const NcElement& next, Beside why) {
  const double offset = run.ElementOffset();
  ConsumedRun gone;
  if (offset == 0.0 || !ConsumedRunOf(run, gone)) return false;
  BesideConsumedWay way(run, before, next, why, offset, gone);
  return way.tooNear ? way.RoundEnd() || way.RoundStart() || way.RoundBoth()
                     : way.RoundStart() || way.RoundEnd() || way.RoundBoth();
}

// Our own construction (a pocket entered at the corner between two of four
// rounds smaller than the Ø16 tool, side by side; the lead came down on the
// path of the R36 arc before them 16 degrees past its end, clear of every
// wall. The way round all four tips began square to the R36's end, behind
// the tool, and went there the long way round its path through the walls;
// the walk stopped with error 2009 before anything was cut). Where the tool
// already stands past where the way round the consumed run's outside
// corners would leave the current path, the way begins at the first of
// those corners whose circle the current path comes into ahead of the tool
// (within half a turn of an arc's path), and goes round it and the corners
// after it onto the next element's path; the corners left behind are gone
// round where the walk closes. Held to every wall as any way round them;
// else the registers stand as they were and false is returned.
bool GoRoundConsumedCornersAheadOfTool(RunContext& run, const NcElement& current, const NcElement& next) {
  const double offset = run.ElementOffset(), r = std::fabs(offset);
  // Only where the run lies across the range's wrap (the kept element
  // before it is the walk's last) and the walk has not closed yet: the tool
  // came down there by the cut-in's lead, and the closing join goes round
  // the corners behind it.
  ConsumedRun gone;
  if (!(r > 0.0) || run.core.loop.ClosedOnElement >= 0 || !ConsumedRunOf(run, gone) ||
      (gone.kept - run.RangeStart) * run.RangeStep <= 0) {
    return false;
  }
  ConsumedCorners way;
  if (!CornersAcrossConsumed(run, &current, next, way, 1)) return false;
  const geom::Vec2 at{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
  const geom::Vec2 c0 = geom::PointD6(current);
  if (AheadOn(current, c0, at, way.p) || geom::Distance(at, way.p) < kOnContour) return false;
  const auto turnsRightWay = [&](geom::Vec2 v, geom::Vec2 a, geom::Vec2 b) {
    const double c = geom::Cross(a - v, b - v) * way.sense, d = geom::Dot(a - v, b - v);
    return c > -kStraightOn * r * r && (c > 0.0 || d > 0.0);
  };
  std::size_t k = 1;
  geom::Vec2 p{};
  for (; k < way.points.size(); ++k) {
    if (PathMeetsCircle(current, c0, way.points[k], r, true, p) && AheadOn(current, c0, at, p)) break;
  }
  if (k >= way.points.size()) return false;
  way.points.erase(way.points.begin(), way.points.begin() + static_cast<std::ptrdiff_t>(k));
  way.p = p;
  way.bothOutside = false;
  const geom::Vec2 v = way.points[0];
  const bool alone = way.points.size() == 1;
  const geom::Vec2 x = alone ? way.q : WhereCornersMeet(way.points[0], way.points[1], offset);
  if (!turnsRightWay(v, way.p, x) || !CornersKeepClear(run, current, next, way)) return false;
  run.R0 = current;
  run.R3.d4 = current.d4;
  run.R3.d5 = current.d5;
  run.GoRoundJoint(way.p, x, v, way.sense, offset, RoundingDirection(v, x, offset));
  if (!alone) run.R1.int3 = kCornerLeadsOn;
  return true;
}

// The corner after one that leads on round the consumed run's points: the
// marker before it (now the current element) ends where its point's circle
// meets the next point's; this one goes on round that next point, to where
// its circle meets the one after it (leading on again) or onto the next
// element's path. The range stands on the next element again, as when the
// first was built. Where the way cannot be found again the marker stands
// as the last corner.
int NextCornerBesideConsumed(RunContext& run) {
  ConsumedCorners way;
  const double offset = run.ElementOffset();
  if (offset == 0.0 || !CornersAcrossConsumed(run, nullptr, run.R1, way)) return 1;
  // The marker ends where its point's circle meets the next point's.
  const geom::Vec2 m{run.R0.d4, run.R0.d5};
  std::size_t k = 0;
  while (k + 1 < way.points.size() &&
         geom::Distance(WhereCornersMeet(way.points[k], way.points[k + 1], offset), m) >= kOnContour) {
    ++k;
  }
  if (k + 1 >= way.points.size()) return 1;
  const geom::Vec2 v = way.points[k + 1];
  const bool last = k + 2 == way.points.size();
  const geom::Vec2 to = last ? way.q : WhereCornersMeet(v, way.points[k + 2], offset);
  const NcElement marker = run.R0;
  run.GoRoundJoint(m, to, v, way.sense, offset, RoundingDirection(v, to, offset));
  if (!last) run.R1.int3 = kCornerLeadsOn;
  // The corner before stands as it was built: only its end is read.
  run.R0 = marker;
  return 1;
}

// Whether the tool, standing on the circle of the arc path `walked` (from
// walked.a) before the arc's start `start` as walked, goes round that
// circle onto the start keeping its radius from every drawn wall.
bool RoundOntoArcStartKeepsClear(const RunContext& run, geom::Vec2 start, const PathPiece& walked) {
  constexpr double kFullRadius = 1e-6;
  const double radius = std::fabs(run.ElementOffset());
  const WallGuard* guard = WallsOfLeadOrRange(run);
  if (guard == nullptr || !(radius > 0.0)) return false;
  const geom::Vec2 onPath = walked.c + walked.r * geom::UnitOr(start - walked.c, {1.0, 0.0});
  return guard->Intrusion(RoundAbout(walked.a, onPath, walked.c, walked.ccw), radius, 0.0, 0.0).into <= kFullRadius;
}

// Our own construction (a pocket's R8.5 arc, split in two at its end,
// after a side; the side's path crossed the R2.5 path 64 degrees before
// the arc's drawn start, at the inside corner between them, and the first
// piece was taken for one the tool had passed: it became a point where the
// tool stood, and as the second piece closed the walk nothing went on
// round from the tool: the arc's whole wall was left uncut in a program
// that looked finished). Off the drawn arc the tool stands either before
// its start or past its end. Where the next piece of the circle is the
// last of the walk's range, the tool stands before the start where it lies
// nearer that start, going on round, than past the end, and the way round
// from it to the start keeps the tool's radius from every drawn wall: the
// walk then goes on round from it over the whole arc.
// Where more follows the next piece, the piece stays a point where the tool
// stands and the next one is cut from there, over this one's wall too:
// walked whole, this one would bring the tool past where the next one's
// path meets the element after it, and the next one would go on round the
// circle into that element (a first piece met 3.8 and 1.3 degrees before
// its start, a 0.01 piece after it; error 2069).
bool ToolStandsBeforeArcStart(const RunContext& run, const PathPiece& drawn, const PathPiece& walked) {
  if (run.RangeStart != run.RangeEnd) return false;
  const auto [start, end] = DrawnEndsWalked(drawn, walked.ccw);
  const geom::Vec2 centre = walked.c, tool = walked.a;
  if (TurnRound(centre, end, tool, walked.ccw) <= TurnRound(centre, tool, start, walked.ccw)) return false;
  return RoundOntoArcStartKeepsClear(run, start, walked);
}

// Whether the tool stands on the round about the outside corner at the
// start of the arc (as walked), where the path of the element before turns
// onto the arc's path: it touches the corner itself (its radius from the
// drawn start), lies nearer that start going on round than past the arc's
// end, and goes round onto the start clear of the walls. The whole arc is
// then ahead of it. A circle drawn in pieces and closed by a short chord,
// cut round outside and entered at the chord's corner: the lead's foot lies
// on that round a hair before the first piece's path, on its circle, and
// read as past the piece's end every piece became a point where the tool
// stood, the walk cut nothing of the circle and left its wall uncut in a
// program that looked finished. An inside corner's crossing lies further
// than the radius from the corner and is not taken.
bool ToolOnCornerBeforeArcStart(const RunContext& run, const PathPiece& drawn, const PathPiece& walked) {
  const auto [start, end] = DrawnEndsWalked(drawn, walked.ccw);
  const double radius = std::fabs(run.ElementOffset());
  if (!(radius > 0.0) || std::fabs(geom::Distance(walked.a, start) - radius) > kOnContour) return false;
  if (TurnRound(walked.c, end, walked.a, walked.ccw) <= TurnRound(walked.c, walked.a, start, walked.ccw)) {
    return false;
  }
  return RoundOntoArcStartKeepsClear(run, start, walked);
}

// Two arcs of one circle are joined where the first ends. When the tool came
// onto the circle past that point (a lead met a very short first arc beyond
// its end: a pocket entered by a normal approach at a 0.01 arc), going on to
// it would take the tool the long way round the circle through the part: the
// first arc then ends where the tool stands, and the next goes on from
// there. So too walking backwards (the way back of a there-and-back cut
// round a boss came along a side onto the R22.2 path of a 0.01 piece of an
// R14.2 round 0.023 past the piece's joint with the longer piece; the piece
// was stepped round its whole path into the wall, error 2069).
void StayOnCircleAheadOfTool(RunContext& run) {
  const int index = run.RangeStart - run.RangeStep;
  if ((run.RangeStep != 1 && run.RangeStep != -1) || index < 0 || index >= run.elements.ElementCount) return;
  PathPiece drawn;
  if (!DrawnPieceOf(run.elements, index, drawn) || !drawn.arc) return;
  const geom::Vec2 centre{run.R0.d6, run.R0.d7};
  const double r = std::fabs(run.R0.d1);
  const geom::Vec2 tool{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
  if (geom::Distance(drawn.c, centre) > kOnContour || std::fabs(geom::Distance(tool, centre) - r) > kOnContour) return;
  const PathPiece walked{true, tool, {run.R0.d4, run.R0.d5}, centre, r, run.R0.d1 > 0.0};
  constexpr double kAngle = 1e-9;
  if (SweepOf(walked) <= SweepOf(drawn) + kAngle) return;
  if (ToolStandsBeforeArcStart(run, drawn, walked) || ToolOnCornerBeforeArcStart(run, drawn, walked)) return;
  // Our own construction: where the tool came down past the ends of the
  // circle's arcs after this one too, there is none to go on round with;
  // this one, the walk's first, is run back from the foot to its end where
  // the stepping takes it so (RunsBackFromFoot).
  if (RunsBackFromFoot(run, tool)) return;
  // An arc that ends where it begins is a whole circle: nothing of it is
  // cut, so it stands as a straight element of no length.
  const geom::Vec2 along = geom::QuarterTurn(geom::UnitOr(tool - centre, {1.0, 0.0}), run.R0.d1);
  run.R0.code = kCodeLine;
  run.R0.d1 = 0.0;
  geom::SetD2(run.R0, along);
  geom::SetD4(run.R0, tool);
  geom::SetD6(run.R0, tool);
}

// The arc in R0 becomes a straight element of no length at `tool`, on its
// path.
void EndArcAtTool(RunContext& run, geom::Vec2 tool) {
  const geom::Vec2 along = geom::QuarterTurn(geom::UnitOr(tool - geom::PointD6(run.R0), {1.0, 0.0}), run.R0.d1);
  run.R0.code = kCodeLine;
  run.R0.d1 = 0.0;
  geom::SetD2(run.R0, along);
  geom::SetD4(run.R0, tool);
  geom::SetD6(run.R0, tool);
}

// An arc of the current element whose end the join put on the point `tool`
// (where the tool stands) becomes a straight element of no length there.
void EndArcWhereToolStands(RunContext& run, geom::Vec2 tool) {
  constexpr double kSamePoint = 1e-9;
  if (run.R0.d1 == 0.0 || IsCornerMarker(run.R0) || geom::Distance(tool, {run.R0.d4, run.R0.d5}) >= kSamePoint) return;
  EndArcAtTool(run, tool);
}

// Our own construction: an arc the tool came down on a little past its new
// end (a cut-in's lead met a short first arc's path beyond where that path
// crosses the next side's, at a nearly straight inside corner) has nothing
// left to cut either: from the tool round to that end it would be stepped
// as nearly a whole circle, into the next side's wall (a normal lead met
// the R20.7 path of a 0.1 piece of an R23.7 arc 0.004 past its crossing
// with the next side's path, 1.9 degrees apart; the stepping went on round
// the circle and stopped with error 2069 before anything was cut). It
// stands as a straight element of no length where the tool is, where the
// tool lies behind that end by less than the tool's radius, farther round
// from it than the drawn arc's own sweep, and on the next side's path (R1,
// a line). `index` is the table element whose offset the register holds.
// The arc path R0 (of the drawn arc at table element `index`) with the
// tool on it past its end, behind that end by less than the tool's radius
// and farther round from it than the drawn arc's own sweep: its centre, end
// and radius, or nothing.
struct ArcPassed {
  geom::Vec2 centre, end;
  double r = 0.0;
  bool ccw = true;
};
std::optional<ArcPassed> ToolPastArcEnd(const RunContext& run, int index, geom::Vec2 tool) {
  const double radius = std::fabs(run.ElementOffset());
  if (run.R0.d1 == 0.0 || IsCornerMarker(run.R0) || !(radius > 0.0)) return std::nullopt;
  PathPiece drawn;
  if (index < 0 || index >= run.elements.ElementCount || !DrawnPieceOf(run.elements, index, drawn) || !drawn.arc) {
    return std::nullopt;
  }
  const ArcPassed a{.centre = geom::PointD6(run.R0), .end = {run.R0.d4, run.R0.d5}, .r = std::fabs(run.R0.d1),
                    .ccw = run.R0.d1 > 0.0};
  if (geom::Distance(drawn.c, a.centre) > kOnContour || std::fabs(geom::Distance(tool, a.centre) - a.r) > kOnContour) {
    return std::nullopt;
  }
  if (geom::Distance(tool, a.end) < kOnContour) return std::nullopt;
  // Behind the end by at least half the circle is at least as far as the
  // radius on a path at least that large (no angle needed).
  if (TurnsPastHalf(a.centre, a.end, tool, a.ccw) && std::numbers::pi * a.r >= radius) return std::nullopt;
  const double behind = TurnRound(a.centre, a.end, tool, a.ccw) * a.r;
  // Most tools stand where the arc begins, its end a whole sweep ahead and
  // so nearly a whole turn behind: they leave here before the drawn sweep,
  // two angles of the arc's ends, is measured.
  if (behind >= radius) return std::nullopt;
  const double sweep = SweepOf(drawn);
  if (TurnRound(a.centre, tool, a.end, a.ccw) <= sweep + kOnContour / a.r) return std::nullopt;
  // Our own construction: at an outside corner the arc's path runs on past
  // its drawn end to the crossing with the next element's path. Where the
  // tool stands on the path from the arc's start up to that end and the end
  // lies past the drawn end by less than half the rest of the circle, the
  // end is ahead of the tool, however near round the circle's back it lies:
  // on a path much smaller than the tool every point of it is within the
  // radius (the R0.97 path of the second piece of an R8.97 arc under a
  // radius of 8, the tool at the piece's start, the crossing with the next
  // side's path 34 degrees past the drawn end; the piece stood as a point
  // where the tool was, the side was cut from there across the small circle,
  // and 9.07 of the arc's wall stayed uncut in a program that looked
  // finished).
  const DrawnEnds drawnEnds = DrawnEndsWalked(drawn, a.ccw);
  const double toTool = TurnRound(a.centre, drawnEnds.start, tool, a.ccw);
  const double toEnd = TurnRound(a.centre, drawnEnds.start, a.end, a.ccw);
  const double runOn = TurnRound(a.centre, drawnEnds.end, a.end, a.ccw);
  const double atStart = kOnContour / a.r;
  // So too where the tool stands on the path's run before the drawn start
  // (an outside corner before the arc: the element before it met the path
  // short of the start), nearer the start than the drawn end. On an arc of
  // nearly a whole turn closed by a short chord, cut outside, the chord's
  // path meets the arc's just short of its start and just past its end:
  // the tool there is behind that end by the chord's length only, yet the
  // whole arc lies ahead of it, and ended at the tool the arc was left
  // uncut in a program that looked finished.
  const double runIn = TurnRound(a.centre, tool, drawnEnds.start, a.ccw);
  const bool beforeStart = runIn < 0.5 * (kTwoPi - sweep);
  const bool fromStart = toTool <= toEnd || toTool >= kTwoPi - atStart || beforeStart;
  if (fromStart && runOn < 0.5 * (kTwoPi - sweep)) return std::nullopt;
  // Our own construction: round a path smaller than the radius the tool
  // must stand past the drawn arc's end, not short of its start. There a
  // tool short of the start also lies "behind the end by less than the
  // radius", and the whole drawn wall lies ahead of it (a boss walked
  // backwards, an R5.26 hollow with sharp outside corners at both ends
  // under a radius of 4; the walk came onto its R1.26 path under the
  // hollow, 95 degrees short of its start, where it crosses the round's
  // path before it, and the crossing with the side's path after it lay 10
  // degrees behind the tool: the arc was ended at the tool, and all 12.7 of
  // the hollow's wall was left uncut in a program that looked finished).
  // Round a larger path a tool behind the end by less than the radius has
  // passed it, however near the start it stands: going on round to that end
  // would take it round the whole circle through the part (a boss walked
  // backwards, a 0.01 piece of an R14.2 round after a longer one, under a
  // radius of 8; the walk came to the piece's R22.2 path at its start, where
  // the previous piece ended, the crossing with the next side's path lay
  // 0.023 behind that, and the piece was stepped round the whole circle into
  // the wall: error 2069, the program left unfinished).
  if (a.r < radius &&
      TurnRound(a.centre, tool, drawnEnds.start, a.ccw) < TurnRound(a.centre, drawnEnds.end, tool, a.ccw)) {
    return std::nullopt;
  }
  return a;
}

void EndArcPassedByTool(RunContext& run, int index, geom::Vec2 tool) {
  if (!ToolPastArcEnd(run, index, tool)) return;
  // The tool stands on the next side's path too: it is at their crossing.
  const geom::Vec2 u{run.R1.d2, run.R1.d3};
  if (std::fabs(geom::Cross(u, tool - geom::Vec2{run.R1.d4, run.R1.d5})) >= kOnContour) return;
  EndArcAtTool(run, tool);
}

// Our own construction: the same for an arc followed by a round about its
// end's joint (R1 the corner marker). The tool came down on its path past
// that end, and from there round to the end it would be stepped as nearly a
// whole circle, into the next arc's wall (a vector lead met the R63.8 path
// of a 0.1 piece of an R69.8 arc 3 degrees past its end, before an outside
// corner onto an R35.75 arc; the stepping went on round the circle and
// stopped with error 2069 before anything was cut). The round starts where
// the arc's path ends: the tool goes back to that end straight, where that
// way keeps the tool's radius from every drawn wall, and the round and the
// next arc follow from there as they would have.
// Only for an arc after the one the walk began on: the closing cut comes
// round the walk's first element onto where the cut began, over the arc's
// path and its wall (the lead met the circle shared by the first arc and
// the 0.1 piece after it). Where the arc passed is the walk's first element
// itself, the closing cut, ended on it, no longer ran round it, and 1.6 of
// its wall stayed uncut in a program that looked finished: that arc is left
// as it was.
void EndArcPassedByToolBeforeCorner(RunContext& run, int index, geom::Vec2 tool) {
  constexpr double kFullRadius = 1e-6;
  if (!IsCornerMarker(run.R1) || index == run.engine.contour.EntryFootElement) return;
  const std::optional<ArcPassed> passed = ToolPastArcEnd(run, index, tool);
  if (!passed) return;
  const double radius = std::fabs(run.ElementOffset());
  const geom::Vec2 centre = passed->centre, end = passed->end;
  const double r = passed->r;
  const bool ccw = passed->ccw;
  const WallGuard* guard = WallsOfLeadOrRange(run);
  if (guard == nullptr) return;
  // Where going on round from the tool to that end keeps clear, it stands
  // (going back left an arc's wall uncut). So does a path smaller than the
  // tool's radius: round it the tool turns nearly in place (the R1.1 path
  // of an R9.1 arc under a radius of 8, the tool 0.75 past its end; going
  // back left the arc's wall uncut).
  if (r < radius) return;
  if (guard->Intrusion(RoundAbout(tool, end, centre, ccw), radius, 0.0, 0.0).into <= kFullRadius) return;
  const GuardedMove back{.x0 = tool.x, .y0 = tool.y, .x1 = end.x, .y1 = end.y};
  if (guard->Intrusion(back, radius, 0.0, 0.0).into > kFullRadius) return;
  run.R0.code = kCodeLine;
  run.R0.d1 = 0.0;
  geom::SetD2(run.R0, geom::UnitOr(end - tool, {1.0, 0.0}));
  geom::SetD6(run.R0, tool);
}

// Whether the table element at `index` is an arc drawn as less than a
// whole circle (its two ends apart).
bool DrawnAsPartOfCircle(const ElementTable& elements, int index) {
  if (index < 0 || index >= elements.ElementCount) return false;
  PathPiece drawn;
  return DrawnPieceOf(elements, index, drawn) && drawn.arc && geom::Distance(drawn.a, drawn.b) >= kOnContour;
}

}  // namespace

// An arc joined to a line across what the offset consumed between them
// meets the line's path twice, and the side marking, made for elements that
// meet as drawn, does not tell which crossing the walk reaches: the tool,
// going on round the arc from where it stands, meets the first one, and
// past it stands nearer the line's wall than the radius, or runs round the
// circle while the line's wall waits uncut (the tool went on round an R18
// path to the far crossing and left 22.6 of the line's wall uncut). R0 ends
// at that first crossing, and true is returned when that is not the
// crossing the marking chose. `arc` and `line` are the two elements as they
// were intersected (the arc's centre in d4/d5).
static bool EndArcAtFirstCrossing(RunContext& run, const NcElement& arc, const NcElement& line) {
  const geom::Vec2 centre{arc.d4, arc.d5}, p{line.d4, line.d5}, u{line.d2, line.d3};
  const geom::Vec2 tool{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
  const double r = std::fabs(arc.d1);
  if (std::fabs(geom::Distance(tool, centre) - r) > kOnContour) return false;
  geom::Vec2 first, second;
  if (!LineCrossesCircle(p, u, centre, r, first, second)) return false;
  // How far round the arc's sense from the tool a point of its circle lies.
  const auto sweep = [&](geom::Vec2 q) { return TurnRound(centre, tool, q, arc.d1 >= 0.0); };
  const geom::Vec2 chosen{run.R0.d4, run.R0.d5};
  const geom::Vec2 other = geom::Distance(chosen, first) <= geom::Distance(chosen, second) ? second : first;
  constexpr double kAhead = 1e-9;
  if (!(sweep(other) > kAhead && sweep(other) + kAhead < sweep(chosen))) return false;
  // Nor where the arc's wall runs on past the first crossing: its drawn end
  // (squared onto the path) lies between the two crossings, and the line's
  // path, a chord of the arc's path inside a hollow, comes nowhere near the
  // wall beyond the first one (27.7, 21.1 and 6.0 of a hollow arc's wall
  // left uncut in programs that looked complete). The marking's crossing
  // stands, past the arc's end.
  ConsumedRun gone;
  if (ConsumedRunOf(run, gone) && gone.current.arc && geom::Distance(gone.current.c, centre) < kOnContour) {
    const geom::Vec2 drawnEnd = centre + r * geom::UnitOr(gone.current.b - centre, {1.0, 0.0});
    const double endSweep = sweep(drawnEnd);
    if (endSweep * r > sweep(other) * r + kOnContour && endSweep <= sweep(chosen) + kAhead) {
      return false;
    }
    // Nor where that end lies past both crossings: the line's path only
    // touches the arc's path short of the arc's end (a near-tangent side
    // beyond a consumed step), and from either crossing it runs on beside
    // the arc's path, away from the arc's last stretch of wall (an R34.6
    // arc, a 1 mm step consumed after it; the line's path touched the
    // arc's 10 degrees before its end and 4.4 of its wall stayed uncut in
    // a program that looked complete). The walk goes on round the arc,
    // round the line's drawn start (GoRoundBesideConsumed), or takes the
    // marking's crossing.
    if (endSweep > sweep(chosen) + kAhead) return false;
  }
  // The line's path must go on from the first crossing: one past the line's
  // end as drawn is where the circle meets its path's extension, not the
  // line (1.9 round an R37 path, 25 beyond the line's end, and the next
  // join found the line swallowed, error 2009).
  PathPiece drawn;
  if (!DrawnPieceOf(run.elements, run.RangeStart, drawn) || drawn.arc) return false;
  const geom::Vec2 end = run.RangeStep < 0 ? drawn.a : drawn.b;
  if (!(geom::Dot(end - other, u) > kOnContour)) return false;
  // Only where the way through it keeps clear: round the arc from the tool
  // to the first crossing, and on along the line's path to the other one.
  // Where it does not, the marking's crossing stands (the first crossing
  // lay in a consumed corner's wall).
  double radius = 0.0;
  const WallGuard* lead = WallsOfLead(run, radius);
  if (lead == nullptr) return false;
  const WallGuard& walls = *lead;
  constexpr double kAllowance = 0.002;
  GuardedMove round{tool.x, tool.y, other.x, other.y};
  round.arc = true;
  round.cx = centre.x;
  round.cy = centre.y;
  round.ccw = arc.d1 > 0.0;
  const GuardedMove on{other.x, other.y, chosen.x, chosen.y};
  if (walls.Intrusion(round, radius, kAllowance, 0.0).into > 0.0 ||
      walls.Intrusion(on, radius, kAllowance, 0.0).into > 0.0) {
    return false;
  }
  // Nor where the line's path on from it would cut into what was consumed
  // (the join's own check; a run stopped there with error 2009
  // where the marking's crossing cut all but 0.35 of its walls).
  run.R0.d4 = other.x;
  run.R0.d5 = other.y;
  if (!ClearOfConsumed(run, run.RangeStart, WalkedBefore(run), tool)) {
    run.R0.d4 = chosen.x;
    run.R0.d5 = chosen.y;
    return false;
  }
  return true;
}

// Our own construction: two arcs joined across what the offset consumed
// between them meet twice, and neither the side marking (made from the turn
// at a joint as drawn, which they do not share) nor the way round the run's
// drawn joint need reach the crossing the walk comes to first (a pocket's
// R7.7 bulge and an R1.08 round at the tip of a 2.0 step, an R5.6 hollow
// and a side consumed between them under a radius of 6; the marking took
// the crossing of their R13.7 and R7.1 paths 41 degrees past the first, in
// the hollow's wall, and the run stopped with error 2009). The current arc
// (R0, its centre in d6/d7) ends at the first crossing its path reaches
// from where the tool stands, `tool`, round its own sense, and the next arc
// (R1, its centre in d4/d5) goes on from there; only where the way round to
// it and on along the next arc's path to its drawn end keeps the radius
// from every drawn wall, and the join keeps clear of what was consumed.
// Else the registers stand and false is returned.
static bool EndArcAtFirstCircleCrossing(RunContext& run, geom::Vec2 tool, int nextIndex, int walkedBefore) {
  const NcElement& arc = run.R0;
  const NcElement& next = run.R1;
  if (arc.d1 == 0.0 || next.d1 == 0.0 || IsCornerMarker(arc) || IsCornerMarker(next)) return false;
  const geom::Vec2 c0 = geom::PointD6(arc), c1 = geom::PointD4(next);
  const double r0 = std::fabs(arc.d1), r1 = std::fabs(next.d1);
  if (std::fabs(geom::Distance(tool, c0) - r0) > kOnContour) return false;
  geom::Vec2 met[2];
  if (geom::CircleCircle(c0, r0, c1, r1, met) != 2) return false;
  const auto sweep = [&](geom::Vec2 q) { return TurnRound(c0, tool, q, arc.d1 > 0.0); };
  const geom::Vec2 first = sweep(met[0]) <= sweep(met[1]) ? met[0] : met[1];
  constexpr double kAhead = 1e-9;
  if (!(sweep(first) > kAhead)) return false;
  PathPiece drawn;
  if (!DrawnPieceOf(run.elements, nextIndex, drawn) || !drawn.arc || geom::Distance(drawn.c, c1) >= kOnContour) {
    return false;
  }
  const geom::Vec2 drawnEnd = run.RangeStep < 0 ? drawn.a : drawn.b;
  const geom::Vec2 end = c1 + r1 * geom::UnitOr(drawnEnd - c1, {1.0, 0.0});
  const WallGuard* walls = WallsOfLeadOrRange(run);
  const double radius = std::fabs(run.ElementOffset());
  if (walls == nullptr || !(radius > 0.0)) return false;
  if (walls->Intrusion(RoundAbout(tool, first, c0, arc.d1 > 0.0), radius, kWallAllowance, 0.0).into > 0.0 ||
      walls->Intrusion(RoundAbout(first, end, c1, next.d1 > 0.0), radius, kWallAllowance, 0.0).into > 0.0) {
    return false;
  }
  const geom::Vec2 kept{run.R0.d4, run.R0.d5};
  run.R0.d4 = first.x;
  run.R0.d5 = first.y;
  if (!ClearOfConsumed(run, nextIndex, walkedBefore, tool)) {
    run.R0.d4 = kept.x;
    run.R0.d5 = kept.y;
    return false;
  }
  return true;
}

// The lead out of an open contour, joined to the arc the walk ended on,
// meets the arc's path twice. The way out leaves from the crossing on the TO
// point's side, the one the lead reaches first coming from there (the
// overrun's own checks count that one: LeadMeetsPathAhead); the side marking
// can pick the other, nearer the tool round the arc, and then the rest of
// the arc stays uncut while the lead crosses its path (67.9 of an R30 arc's
// wall). R0 ends at the TO point's crossing where it lies ahead of the tool
// within the sweep of an arc drawn about the same centre, and the way round
// to it keeps the radius from the walls.
static bool EndArcAtExitSideCrossing(RunContext& run, const NcElement& arc, const NcElement& lead) {
  const int slot = run.job.JobElementCount + 2;
  if (slot <= 0 || slot >= run.elements.ElementCount) return false;
  const NcElement& exit = run.elements[slot];
  if ((exit.code & 0xFF00) != kCodeLine || std::fabs(exit.d2 - lead.d2) > 1e-9 || std::fabs(exit.d3 - lead.d3) > 1e-9) {
    return false;
  }
  const geom::Vec2 centre{arc.d4, arc.d5}, p{lead.d4, lead.d5}, u{lead.d2, lead.d3}, to{exit.d6, exit.d7};
  const geom::Vec2 tool{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
  const double r = std::fabs(arc.d1);
  if (std::fabs(geom::Distance(tool, centre) - r) > kOnContour) return false;
  geom::Vec2 first, second;
  if (!LineCrossesCircle(p, u, centre, r, first, second)) return false;
  const geom::Vec2 chosen{run.R0.d4, run.R0.d5};
  const geom::Vec2 toSide = geom::Distance(to, first) <= geom::Distance(to, second) ? first : second;
  if (geom::Distance(toSide, chosen) <= kOnContour) return false;
  // Within the sweep of a drawn arc about this centre near the lead's
  // element (the arc the walk ended on, or a piece of its circle), or past
  // its end by no more than the tool's radius round the path (the lead
  // aimed at a consumed last arc meets the path 0.3 degrees past the arc's
  // end).
  const NcElement& cut = run.engine.contour.SectionCommand;
  const double radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  const int near = run.engine.contour.LeadElementIndex;
  constexpr int kReach = 64;
  bool within = false;
  for (int i = std::max(1, near - kReach); i <= near + kReach && i < run.elements.ElementCount && !within; ++i) {
    PathPiece drawn;
    if (!DrawnPieceOf(run.elements, i, drawn) || !drawn.arc || geom::Distance(drawn.c, centre) > kOnContour) continue;
    const double at = TurnRound(centre, drawn.a, toSide, drawn.ccw);
    const double past = at - SweepOf(drawn);
    // And ahead of the tool, which stands on that arc's path, on or past
    // its start or before it (an inside corner's crossing), never past the
    // crossing: round from it no further than half the rest of the circle
    // beyond how far round from the arc's start the crossing lies.
    const double ahead = TurnRound(centre, tool, toSide, drawn.ccw);
    within = ahead <= at + 0.5 * (kTwoPi - at) && (past <= 1e-9 || (past * r <= radius && past < 0.5 * (kTwoPi - SweepOf(drawn))));
  }
  // Our own construction: so too on the round at the tool's radius about a
  // drawn joint (an outside corner before elements the offset consumes at
  // the contour's end), where the tool comes round to the TO point's
  // crossing first. The other crossing lies further round, past where the
  // round comes into the consumed elements' walls (an open contour walked
  // backwards, a 2.4 side and an R1.6 hook after a sharp outside corner
  // under a radius of 6; the lead aimed at the hook was met 210 degrees
  // round the corner's round, which ran on 0.006 into the hook's end,
  // error 2069).
  const bool ccw = arc.d1 > 0.0;
  if (!within && std::fabs(r - radius) <= kOnContour &&
      TurnRound(centre, tool, toSide, ccw) < TurnRound(centre, tool, chosen, ccw)) {
    for (int i = std::max(1, near - kReach); i <= near + kReach && i < run.elements.ElementCount && !within; ++i) {
      PathPiece drawn;
      if (!DrawnPieceOf(run.elements, i, drawn)) continue;
      within = geom::Distance(drawn.a, centre) <= kOnContour || geom::Distance(drawn.b, centre) <= kOnContour;
    }
  }
  if (!within) return false;
  // The join's own crossing stands where the tool comes to it after the TO
  // point's one, both within the rest of the drawn arc the tool stands on:
  // the lead crosses that arc's path twice ahead of the tool (an arc of
  // nearly a whole turn, the TO point inside its circle across the centre
  // from its end), and ended at the TO point's crossing the walk would
  // leave the rest of the arc uncut.
  const bool walkedCcw = arc.d1 > 0.0;
  if (TurnRound(centre, tool, chosen, walkedCcw) > TurnRound(centre, tool, toSide, walkedCcw)) {
    for (int i = std::max(1, near - kReach); i <= near + kReach && i < run.elements.ElementCount; ++i) {
      PathPiece drawn;
      if (!DrawnPieceOf(run.elements, i, drawn) || !drawn.arc || geom::Distance(drawn.c, centre) > kOnContour) continue;
      if (drawn.ccw != walkedCcw) {  // the arc as the walk goes round it
        std::swap(drawn.a, drawn.b);
        drawn.ccw = walkedCcw;
      }
      const double sweep = SweepOf(drawn) + 1e-9, toTool = TurnRound(centre, drawn.a, tool, drawn.ccw);
      if (toTool <= sweep && TurnRound(centre, drawn.a, chosen, drawn.ccw) <= sweep &&
          TurnRound(centre, drawn.a, toSide, drawn.ccw) > toTool) {
        return false;
      }
    }
  }
  // An open contour only, with its walls indexed: the way round to the
  // crossing is held to them.
  const int seed = run.engine.contour.LeadElementIndex;
  if (!(radius > 0.0) || seed <= 0 || seed >= run.elements.ElementCount) return false;
  const WallGuard& walls = DrawnWalls(run, seed);
  if (walls.Empty() || walls.Strokes() || walls.SideOf(tool.x, tool.y) != 0) return false;
  GuardedMove round{tool.x, tool.y, toSide.x, toSide.y};
  round.arc = true;
  round.cx = centre.x;
  round.cy = centre.y;
  round.ccw = arc.d1 > 0.0;
  constexpr double kAllowance = 0.002;
  if (walls.Intrusion(round, radius, kAllowance, 0.0).into > 0.0) return false;
  run.R0.d4 = toSide.x;
  run.R0.d5 = toSide.y;
  return true;
}

// The centre of the arc register `arc` as the join left it: d4/d5 or d6/d7,
// whichever lies on its path circle through `on`.
static geom::Vec2 CentreThrough(const NcElement& arc, geom::Vec2 on) {
  const geom::Vec2 a{arc.d4, arc.d5}, b{arc.d6, arc.d7};
  const double r = std::fabs(arc.d1);
  return std::fabs(geom::Distance(on, a) - r) <= std::fabs(geom::Distance(on, b) - r) ? a : b;
}

// What the rules for a line-arc crossing the tool already stands beside
// measure: the cut's tool radius, the element whose walls the guard indexes,
// where the tool stands, the crossing the join chose (R0's end) and the
// circle of the arc's path through it. False where the cut has no radius, no
// lead element indexes the walls, or the crossing is off that circle.
struct ToolAndCrossing {
  double radius = 0.0, r = 0.0;
  int seed = 0;
  geom::Vec2 tool, chosen, centre;
};

static bool ToolAndCrossingOf(const RunContext& run, const NcElement& arc, ToolAndCrossing& at) {
  const NcElement& cut = run.engine.contour.SectionCommand;
  at.radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  at.seed = run.engine.contour.LeadElementIndex;
  if (!(at.radius > 0.0) || at.seed <= 0 || at.seed >= run.elements.ElementCount) return false;
  at.tool = {run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
  at.chosen = {run.R0.d4, run.R0.d5};
  at.r = std::fabs(arc.d1);
  at.centre = CentreThrough(arc, at.chosen);
  return std::fabs(geom::Distance(at.chosen, at.centre) - at.r) <= kOnContour;
}

// Our own construction: where the tool already stands on a line's path past
// the crossing the join chose with the next arc's path (a lead aimed at a
// consumed short element met its path's extension inside the arc's path
// circle), that crossing is behind it. The tool goes back along the line to
// it; where that way back does not keep clear it goes on along the line to
// the crossing ahead instead (the way back ran the line's path 0.013 into
// the wall of a corner standing just inside the arc's circle, error 2069).
// Where the way back keeps clear it stands: the arc's wall from there on is
// cut round its path (a pocket entered at the corner before an R10.7 arc,
// the tool came down 0.85 past the crossing; going on to the crossing ahead
// left 9 of the arc's wall uncut). Only where the way ahead keeps clear of
// every wall; true when R0 was changed. `line` and `arc` are the two
// elements as they were intersected.
static bool OnFromCrossingBehindTool(RunContext& run, const NcElement& line, const NcElement& arc) {
  ToolAndCrossing at;
  if (!ToolAndCrossingOf(run, arc, at)) return false;
  const double radius = at.radius, r = at.r;
  const int seed = at.seed;
  const geom::Vec2 tool = at.tool, chosen = at.chosen, centre = at.centre;
  const geom::Vec2 u{line.d2, line.d3};
  if (std::fabs(geom::Cross(u, tool - chosen)) > kOnContour || !(geom::Dot(chosen - tool, u) < -kOnContour)) {
    return false;
  }
  geom::Vec2 first, second;
  if (!LineCrossesCircle(chosen, u, centre, r, first, second)) return false;
  const geom::Vec2 ahead = geom::Distance(first, chosen) > geom::Distance(second, chosen) ? first : second;
  if (!(geom::Dot(ahead - tool, u) > kOnContour)) return false;
  const WallGuard& walls = DrawnWalls(run, seed);
  const GuardedMove back{tool.x, tool.y, chosen.x, chosen.y}, on{tool.x, tool.y, ahead.x, ahead.y};
  if (walls.Empty() || walls.Intrusion(on, radius, kWallAllowance, 0.0).into > 0.0 ||
      !(walls.Intrusion(back, radius, kWallAllowance, 0.0).into > 0.0)) {
    return false;
  }
  // The crossing ahead can lie off the drawn arc, before its start as the
  // arc is walked: from there the tool goes round the path to that start,
  // and that way must keep clear too (a pocket's top side joined across an
  // R4.2 cove to an R28.3 arc bulging out above the neck, under a radius of
  // 6; the side's path crossed the arc's 36 degrees before its start, beyond
  // the neck, and the way round came 0.245 into the neck's far corner, error
  // 2069).
  PathPiece drawn;
  if (DrawnPieceOf(run.elements, run.RangeStart, drawn) && drawn.arc && geom::Distance(drawn.c, centre) <= kOnContour) {
    const bool ccw = arc.d1 > 0.0;
    const DrawnEnds ends = DrawnEndsWalked(drawn, ccw);
    if (TurnRound(centre, ends.start, ahead, ccw) > SweepOf(drawn) + kOnContour / r) {
      const geom::Vec2 start = centre + r * geom::UnitOr(ends.start - centre, {1.0, 0.0});
      GuardedMove round{ahead.x, ahead.y, start.x, start.y};
      round.arc = true;
      round.cx = centre.x;
      round.cy = centre.y;
      round.ccw = ccw;
      if (walls.Intrusion(round, radius, kWallAllowance, 0.0).into > 0.0) return false;
    }
  }
  run.R0.d4 = ahead.x;
  run.R0.d5 = ahead.y;
  return true;
}

// Our own construction: a line's path joined across consumed elements to an arc's
// path that it crosses twice ahead of the tool, the first crossing before the
// drawn arc's start and the one the join chose past its end. From the chosen one
// the tool would go round the long way, over the rest of the circle, before it
// came to the arc's wall; from the first it comes onto the arc's path just before
// the arc begins (a pocket walked from a 0.014 side's path at the bottom of a V
// consumed under a radius of 5; the side's path ran on 34 across the pocket and
// round 264 degrees of an R18.45 path; the way back of the cut there and back,
// begun there, ran round that path into the pocket's bottom side, error 2069).
// Only where the tool stands on the line's path short of both crossings, and the
// way along the line to the first crossing and on round the path to the arc's
// start keeps clear of every wall; true when R0 was changed. `line` and `arc` are
// the two elements as they were intersected.
static bool OntoArcPathBeforeItsStart(RunContext& run, const NcElement& line, const NcElement& arc) {
  ToolAndCrossing at;
  if (!ToolAndCrossingOf(run, arc, at)) return false;
  const geom::Vec2 tool = at.tool, chosen = at.chosen, centre = at.centre;
  const geom::Vec2 u{line.d2, line.d3};
  if (std::fabs(geom::Cross(u, tool - chosen)) > kOnContour || !(geom::Dot(chosen - tool, u) > kOnContour)) {
    return false;
  }
  geom::Vec2 first, second;
  if (!LineCrossesCircle(chosen, u, centre, at.r, first, second)) return false;
  const geom::Vec2 other = geom::Distance(first, chosen) > geom::Distance(second, chosen) ? first : second;
  if (!(geom::Dot(other - tool, u) > -kOnContour) || !(geom::Dot(chosen - other, u) > kOnContour)) return false;
  PathPiece drawn;
  if (!DrawnPieceOf(run.elements, run.RangeStart, drawn) || !drawn.arc || geom::Distance(drawn.c, centre) > kOnContour) {
    return false;
  }
  const bool ccw = arc.d1 > 0.0;
  const DrawnEnds ends = DrawnEndsWalked(drawn, ccw);
  const double sweep = SweepOf(drawn);
  // Round from the first crossing: the drawn arc's start, then its end, then
  // the chosen crossing.
  const double toStart = TurnRound(centre, other, ends.start, ccw);
  if (!(toStart + sweep < TurnRound(centre, other, chosen, ccw))) return false;
  const geom::Vec2 start = centre + at.r * geom::UnitOr(ends.start - centre, {1.0, 0.0});
  const WallGuard& walls = DrawnWalls(run, at.seed);
  GuardedMove along{tool.x, tool.y, other.x, other.y};
  GuardedMove round{other.x, other.y, start.x, start.y};
  round.arc = true;
  round.cx = centre.x;
  round.cy = centre.y;
  round.ccw = ccw;
  if (walls.Empty() || walls.Intrusion(along, at.radius, kWallAllowance, 0.0).into > 0.0 ||
      (toStart > 0.0 && walls.Intrusion(round, at.radius, kWallAllowance, 0.0).into > 0.0)) {
    return false;
  }
  run.R0.d4 = other.x;
  run.R0.d5 = other.y;
  return true;
}

// Our own construction, the arc companion of OnFromCrossingBehindTool: an
// arc whose whole path lies past the crossing the join chose with the next
// element's path (the last piece of a split arc before the element the cut
// began on, its path crossing that element's behind the arc's start) has
// nothing left to cut. The tool, standing at the arc's start on its path as
// the element before left it, goes straight back over the path just cut to
// the crossing, within the tool's radius, where the arc would otherwise be
// run round its whole circle (the tool ran on round an R53 path into a
// corner 0.0023 out from the arc's circle, error 2069). Only where the tool
// stands at the arc's start: one that came down elsewhere on the circle has
// the arc's wall still ahead of it round the long way (a pocket's R4.2
// hollow drawn in pieces, entered at the corner, the tool came down across
// the centre from the piece's start; going straight back left 1.8 of the
// hollow's wall uncut in a program that looked finished). Only where that
// way back keeps clear of every wall; true when R0 was changed. `arc` is the
// arc as it was intersected.
static bool BackFromArcPastCrossing(RunContext& run, const NcElement& arc) {
  ToolAndCrossing at;
  if (!ToolAndCrossingOf(run, arc, at) || std::fabs(geom::Distance(at.tool, at.centre) - at.r) > kOnContour) return false;
  const double radius = at.radius, r = at.r;
  const int seed = at.seed;
  const geom::Vec2 tool = at.tool, chosen = at.chosen, centre = at.centre;
  PathPiece drawn;
  if (!DrawnPieceOf(run.elements, WalkedBefore(run), drawn) || !drawn.arc ||
      geom::Distance(drawn.c, centre) > kOnContour) {
    return false;
  }
  // The crossing lies behind the tool: round from it in the walk's sense
  // more than half a turn past the arc's whole sweep.
  const double round = TurnRound(centre, tool, chosen, arc.d1 > 0.0);
  if (!(round > SweepOf(drawn) + std::numbers::pi) || geom::Distance(tool, chosen) > radius) return false;
  const double fromStart = TurnRound(centre, drawn.a, tool, drawn.ccw);
  const double atStart = kOnContour / r;
  if (fromStart > atStart && fromStart < kTwoPi - atStart) return false;
  const WallGuard& walls = DrawnWalls(run, seed);
  const GuardedMove back{tool.x, tool.y, chosen.x, chosen.y};
  if (walls.Empty() || walls.Intrusion(back, radius, kWallAllowance, 0.0).into > 0.0) return false;
  run.R0.code = kCodeLine;
  run.R0.d1 = 0.0;
  geom::SetD2(run.R0, geom::UnitOr(chosen - tool, {1.0, 0.0}));
  geom::SetD4(run.R0, chosen);
  geom::SetD6(run.R0, tool);
  return true;
}

// Whether the sharp corner where a side's path and an arc's path (or two
// sides' paths) cross at an outside corner keeps the tool's radius from the
// walls: the current element from where the tool stands on to the
// crossing, and the next from the crossing on to where it begins as drawn
// (squared onto its path).
// Their paths run on past the joint before they meet, and a circle's path
// can meet a side's far from it, beside other walls. True where nothing
// is known to say otherwise. `current` and `next` are the two elements as
// they were intersected (a circle's centre in d6/d7 and d4/d5).
static bool SharpCornerKeepsClear(RunContext& run, const NcElement& current, const NcElement& next) {
  double radius = 0.0;
  const WallGuard* lead = WallsOfLead(run, radius);
  if (lead == nullptr) return true;
  const WallGuard& walls = *lead;
  geom::Vec2 joint{};
  if (!JointAsDrawn(run, joint)) return true;
  const geom::Vec2 tool{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
  const geom::Vec2 crossing{run.R0.d4, run.R0.d5};
  GuardedMove to{tool.x, tool.y, crossing.x, crossing.y};
  if (current.d1 != 0.0) {
    const geom::Vec2 c{current.d6, current.d7};
    if (std::fabs(geom::Distance(tool, c) - std::fabs(current.d1)) > kOnContour) return true;
    to.arc = true;
    to.cx = c.x;
    to.cy = c.y;
    to.ccw = current.d1 > 0.0;
  } else if (geom::Dot(crossing - tool, {current.d2, current.d3}) < 0.0) {
    return true;
  }
  GuardedMove on{crossing.x, crossing.y, crossing.x, crossing.y};
  if (next.d1 != 0.0) {
    const geom::Vec2 c{next.d4, next.d5};
    const double r = std::fabs(next.d1);
    const geom::Vec2 start = c + r * geom::UnitOr(joint - c, {1.0, 0.0});
    on = {crossing.x, crossing.y, start.x, start.y, true, c.x, c.y, next.d1 > 0.0};
    // A crossing past where the arc begins is no corner run on before it.
    if (TurnRound(c, crossing, start, next.d1 > 0.0) > std::numbers::pi) {
      on = {crossing.x, crossing.y, crossing.x, crossing.y};
    }
  } else {
    const geom::Vec2 p{next.d4, next.d5}, u{next.d2, next.d3};
    const geom::Vec2 start = p + geom::Dot(joint - p, u) * u;
    if (geom::Dot(start - crossing, u) > 0.0) on = {crossing.x, crossing.y, start.x, start.y};
  }
  return walls.Intrusion(to, radius, kWallAllowance, 0.0).into <= 0.0 &&
         walls.Intrusion(on, radius, kWallAllowance, 0.0).into <= 0.0;
}

// Our own construction (a pocket entered at the corner after an R21 arc,
// where a 0.05 and an R4.2 round and an R4.8 round in two pieces, all
// smaller than the tool of radius 6, turn onto the bottom side with outside
// corners between them; the lead came down on the arc's R15 path 15.7
// degrees past its end, clear of every wall. The way round the rounds'
// corners begins square to the arc's end, behind the tool; held to the
// walls along the path in the arc's own sense, the long way round, it was
// refused, and the walk stopped with error 2009 before anything was cut).
// Where the tool stands on the current arc's path past its drawn end,
// nearer that end than its start and no farther on than the tool's radius,
// and the way round the consumed run's outside corners begins at that end,
// the first run of the arc goes back from the foot to that end against the
// arc's sense (as StepArc runs a first arc entered past its end) and the
// way goes round the corners from there: it is held to the walls so. Else
// the registers stand as they were and false is returned. `current` and
// `next` are R0 and R1 as they were before the offsets were intersected.
static bool BackToCornersBehindTool(RunContext& run, const NcElement& current, const NcElement& next,
                                    geom::Vec2 tool) {
  const double offset = run.ElementOffset(), r = std::fabs(offset);
  if (!(r > 0.0) || current.d1 == 0.0) return false;
  ConsumedRun gone;
  if (!ConsumedRunOf(run, gone) || !gone.current.arc) return false;
  const geom::Vec2 c0 = geom::PointD6(current), e0 = gone.current.b;
  const double pathRadius = std::fabs(current.d1);
  if (std::fabs(geom::Distance(tool, c0) - pathRadius) > kOnContour) return false;
  const geom::Vec2 p = c0 + pathRadius * geom::UnitOr(e0 - c0, {1.0, 0.0});
  const bool ccw = current.d1 > 0.0;
  const double past = TurnRound(c0, p, tool, ccw), left = kTwoPi - SweepOf(gone.current);
  if (geom::Distance(tool, p) < kOnContour || !(past < 0.5 * left) || past * pathRadius > r + kOnContour) return false;
  ConsumedCorners way;
  if (!CornersAcrossConsumed(run, nullptr, next, way) || geom::Distance(way.points.front(), e0) >= kOnContour) {
    return false;
  }
  way.p = p;
  const geom::Vec2 v = way.points[0];
  const bool alone = way.points.size() == 1;
  const geom::Vec2 x = alone ? way.q : WhereCornersMeet(way.points[0], way.points[1], offset);
  const auto turnsRightWay = [&](geom::Vec2 at, geom::Vec2 a, geom::Vec2 b) {
    const double c = geom::Cross(a - at, b - at) * way.sense, d = geom::Dot(a - at, b - at);
    return c > -kStraightOn * r * r && (c > 0.0 || d > 0.0);
  };
  if (!turnsRightWay(v, p, x)) return false;
  // Checked as the arc's first run goes: back against its sense.
  NcElement back = current;
  back.d1 = -current.d1;
  if (!CornersKeepClear(run, back, next, way)) return false;
  run.R0 = current;
  run.R3.d4 = current.d4;
  run.R3.d5 = current.d5;
  run.GoRoundJoint(p, x, v, way.sense, offset, RoundingDirection(v, x, offset));
  if (!alone) run.R1.int3 = kCornerLeadsOn;
  return true;
}

int RunContext::cal303() {
  ContourWords& c = engine.contour;
  if (IsCornerMarker(R0)) {
    if (R0.int3 == kCornerLeadsOn && core.TransformMode == 4) return NextCornerBesideConsumed(*this);
    return 1;
  }
  R3.d4 = R0.d4;
  R3.d5 = R0.d5;
  if (R0.code == 0) return 0;
  const int kind0 = (R0.code >> 8) & 0xFF, kind1 = (R1.code >> 8) & 0xFF;
  JoinKind = kind1 == 0x11 ? 2 : kind0 == 0x11 ? 1 : 0;
  if (kind0 >= kFirstNonGeometry || kind1 >= kFirstNonGeometry) {
    const bool first = kind0 >= kFirstNonGeometry;
    const std::string text = platform::Sjis(first ? "GO図形のエラーcal303　aNo.%d" : "GO図形のエラーcal303　bNo.%d");
    const std::size_t at = text.find("%d");
    host.ShowErrorBox(text.substr(0, at) + std::to_string(first ? R0.number : R1.number));
    StopWithError(kErrorBadElement);
    return 0;
  }
  if (JoinKind == 2) return JoinToPoint();
  if (JoinKind == 1) return JoinFromPoint();
  // A join across elements the offset left out of the walk must keep clear of them.
  const int walkedBefore = WalkedBefore(*this);
  const bool across = core.TransformMode == 4 && walkedBefore >= 0 && walkedBefore < elements.ElementCount &&
                      (elements[walkedBefore].flags & 0xFFFF) == kConsumedMark;
  const int nextIndex = RangeStart;
  const geom::Vec2 from{c.LastCommandPoint[0], c.LastCommandPoint[1]};
  const NcElement keptR0 = R0, keptR1 = R1;
  const int keptStart = RangeStart;
  const int joined = JoinLineCircle();
  // Joined across what was consumed, an arc whose new end is where the tool
  // already stands has nothing left to cut: from that point round to itself
  // it would be stepped as a whole circle through the walls (the way back
  // of a there-and-back cut came onto the R5.2 path round an R0.2 corner
  // where the path after the consumed run meets it, 1.8e-14 from that end;
  // the clearance test measured the whole circle and stopped with error
  // 2009, and the arc's stepping ran round it). It stands as a straight
  // element of no length there.
  if (joined == 1 && across) EndArcWhereToolStands(*this, from);
  // Our own construction: the same for an arc the tool came down on where
  // its path ends, with nothing consumed before the next element (the
  // cut-in's lead met an R2.1 round's path at its end, on the pocket's top
  // side; the round, a quarter as drawn, was stepped from there round its
  // whole R6.1 path into that side's wall, error 2069).
  // An arc drawn as a whole circle is cut round as drawn.
  if (joined == 1 && !across && core.TransformMode == 4 && DrawnAsPartOfCircle(elements, walkedBefore)) {
    EndArcWhereToolStands(*this, from);
    if (R1.d1 == 0.0) EndArcPassedByTool(*this, walkedBefore, from);
    EndArcPassedByToolBeforeCorner(*this, walkedBefore, from);
  }
  // Two corners round what was consumed were held to their clearance when built.
  if (joined == 1 && across && R1.int3 != kCornerLeadsOn && !ClearOfConsumed(*this, nextIndex, walkedBefore, from)) {
    // The join passed nearer what was consumed than the tool's radius. Where
    // the consumed elements begin or end at an outside corner, the tool's
    // path goes round that corner at the radius instead.
    const geom::Vec2 refused{R0.d4, R0.d5};
    R0 = keptR0;
    R1 = keptR1;
    RangeStart = keptStart;
    if (GoRoundBesideConsumed(*this, keptR0, keptR1, Beside::kCrossingTooNear)) return FinishJoin();
    if (StraightOntoPathPastConsumedHead(*this, keptR1, from)) return FinishJoin();
    // Two arcs: the crossing of their paths the tool comes to first
    // (EndArcAtFirstCircleCrossing).
    if (keptR0.d1 != 0.0 && keptR1.d1 != 0.0) {
      const int flags = R1.flags;
      MarkSideFromTurn();
      const int met = IntersectWithNext();
      R1.flags = flags;
      if (met == 1 && EndArcAtFirstCircleCrossing(*this, from, nextIndex, walkedBefore)) return FinishJoin();
      R0 = keptR0;
      R1 = keptR1;
      RangeStart = keptStart;
    }
    if (GoRoundConsumedCornersAheadOfTool(*this, keptR0, keptR1)) return FinishJoin();
    if (BackToCornersBehindTool(*this, keptR0, keptR1, from)) return FinishJoin();
    StopNoClearWay(*this, refused);
    return 0;
  }
  return joined;
}

// Our own construction: a walk begun on the path of a consumed element whose
// path runs backwards (the cut-in's lead met it past where the kept
// element's path before it crosses it) meets the next kept element's path
// nowhere, and the join builds a round at the radius between them; that
// round can begin on the consumed element's path behind the tool, past the
// crossing with the kept path before it, in that element's wall (a pocket
// entered at the corner before two sides of 0.06 and two rounds of R2.9 and
// R5.4 that the offset consumes, under a radius of 8; the round's tangent
// point lay 1.7 behind the lead's foot and 0.0042 past the crossing with the
// last side's path, the way back to it came 0.003 into that side's wall, and
// the run stopped with error 2069 before anything was cut). The tool goes
// straight from where it stands to where the tangent from it touches the
// round, and round from there, where both keep clear of every wall; true
// where R0 was so built, else nothing changes.
bool RunContext::TangentOntoCornerBehindTool() {
  const double offset = ElementOffset(), r = std::fabs(offset);
  if (!(r > 0.0) || core.loop.StartsOnConsumed < 0) return false;
  // The current element is the one the walk began on: only consumed
  // elements lie between it and the next.
  {
    const auto consumed = [this](int i) {
      return i >= 0 && i < elements.ElementCount && (elements[i].flags & 0xFFFF) == kConsumedMark;
    };
    int i = WalkedBefore(*this);
    for (int k = 0; k < 1000 && i != core.loop.StartsOnConsumed && consumed(i); ++k) {
      i = WalkedBeforeElement(*this, i, RangeStart);
    }
    if (i != core.loop.StartsOnConsumed) return false;
  }
  if (!IsCornerMarker(R1) || (R0.code & 0xFF00) != kCodeLine || R0.d1 != 0.0) return false;
  const geom::Vec2 tool{engine.contour.LastCommandPoint[0], engine.contour.LastCommandPoint[1]};
  const geom::Vec2 start{R0.d4, R0.d5}, centre{R1.d6, R1.d7}, end{R1.d4, R1.d5};
  const geom::Vec2 u = geom::UnitOr({R0.d2, R0.d3}, {1.0, 0.0});
  if (std::fabs(geom::Distance(start, centre) - r) > kOnContour || std::fabs(geom::Distance(end, centre) - r) > kOnContour) {
    return false;
  }
  // The tool on the element's path, the round's start behind it.
  if (std::fabs(geom::Cross(u, tool - start)) > kOnContour || geom::Dot(start - tool, u) >= -kOnContour) return false;
  // The sense the round turns in, as the path comes onto it.
  const geom::Vec2 radial = start - centre;
  const bool ccw = geom::Cross(radial, u) > 0.0;
  const double sense = ccw ? 1.0 : -1.0;
  const double d = geom::Distance(tool, centre);
  if (d <= r + kOnContour) return false;
  const geom::Vec2 w = tool - centre;
  const double base = std::atan2(w.y, w.x), half = std::acos(r / d);
  std::optional<geom::Vec2> touch;
  for (const double angle : {base + half, base - half}) {
    const geom::Vec2 p{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
    const geom::Vec2 along = sense * LeftNormal(geom::UnitOr(p - centre, {1.0, 0.0}));
    if (geom::Dot(geom::UnitOr(p - tool, {1.0, 0.0}), along) > 0.0) touch = p;
  }
  if (!touch) return false;
  const geom::Vec2 p = *touch;
  // On the round between its start and its end.
  const auto turned = [&](geom::Vec2 from, geom::Vec2 to) {
    double a = std::atan2(geom::Cross(from - centre, to - centre), geom::Dot(from - centre, to - centre)) * sense;
    if (a < 0.0) a += 2.0 * std::numbers::pi;
    return a;
  };
  if (!(turned(start, p) < turned(start, end))) return false;
  const WallGuard* guard = WallsOfLeadOrRange(*this);
  if (guard == nullptr) return false;
  const GuardedMove on{tool.x, tool.y, p.x, p.y};
  const GuardedMove round = RoundAbout(p, end, centre, ccw);
  if (guard->Intrusion(on, r, kWallAllowance, 0.0).into > 0.0 || guard->Intrusion(round, r, kWallAllowance, 0.0).into > 0.0) {
    return false;
  }
  geom::SetD2(R0, geom::UnitOr(p - tool, {1.0, 0.0}));
  geom::SetD4(R0, p);
  geom::SetD6(R0, tool);
  return true;
}

int RunContext::FinishJoin() {
  SetEndDirection();
  engine.contour.NoCrossingMark = 0;
  return 1;
}

int RunContext::JoinToPoint() {
  // The next element is a point: the current one ends there.
  R0.d4 = R1.d4;
  R0.d5 = R1.d5;
  return FinishJoin();
}

int RunContext::JoinFromPoint() {
  // The current element is a point: it hands its position over, facing
  // from its second point to its first, and the corner to the next
  // element is built there.
  WorkVectorX() = R0.d4 - R0.d6;
  WorkVectorY() = R0.d5 - R0.d7;
  NormalizeTangent(0);
  if (registers.WorkLength >= 1e-6) {
    R0.d2 = WorkVectorX() / registers.WorkLength;
    R0.d3 = WorkVectorY() / registers.WorkLength;
  } else {
    R0.d2 = 1.0;
    R0.d3 = 0.0;
  }
  R0.d1 = 0.0;
  return CornerStep();
}

namespace {

// The lead from the cut-in point is aimed at the first element: along the
// line through its centre when it is an arc, its sense taken from that
// arc's turn, and of its two crossings with the path joined the one that
// sense picks is the one the lead reaches first. Where the offset consumed
// that arc and the lead is joined to the path of a kept arc turning the
// other way, the same sense picks the far crossing, across that arc's
// circle from the cut-in point and on the other side of its wall.
bool LeadCrossingTheOtherWay(RunContext& run, const NcElement& lead, const NcElement& next) {
  const ContourWords& words = run.engine.contour;
  // On a later depth pass LeadElementIndex names the lead out's element.
  const int aimed = words.EntryLeadElementIndex > 0 ? words.EntryLeadElementIndex : words.LeadElementIndex;
  if (aimed <= 0 || aimed >= run.elements.ElementCount) return false;
  const NcElement& e = run.elements[aimed];
  if ((e.code & 0xFF00) != 0x1300 || e.d1 == 0.0 || (e.d1 > 0.0) == (next.d1 > 0.0)) return false;
  const geom::Vec2 p{lead.d4, lead.d5}, u{lead.d2, lead.d3}, c{next.d4, next.d5};
  const geom::Vec2 foot = p + geom::Dot(c - p, u) * u;
  const geom::Vec2 at{run.R0.d4, run.R0.d5};
  geom::Vec2 other = 2.0 * foot - at;
  // Only where the cut-in point stands outside that arc's path circle (both
  // crossings on one side of it along the lead) and the one picked is the
  // farther. From inside the circle the other crossing lies on the far side
  // of the cut-in point from the contour's start: the tool would come down
  // there and go round the far side of the circle at depth (arc
  // leads: wrong-side moves round an R12.7 arc where the cut-in is
  // refused, its lead meeting the path in the wall).
  const double reachedAt = geom::Dot(at - p, u), reachedOther = geom::Dot(other - p, u);
  if (reachedAt * reachedOther <= 0.0 || std::fabs(reachedOther) >= std::fabs(reachedAt)) return false;
  // That crossing can lie in the wall of the consumed arc, which the tool
  // cannot enter: the walk then comes onto the kept path where, going on
  // round it in its own sense from that crossing, the tool first stands
  // clear of every wall.
  const WallGuard& walls = DrawnWalls(run, aimed);
  const double radius = std::fabs(run.engine.contour.SectionCommand.d1);
  constexpr double kClear = 0.001;
  const auto clear = [&](geom::Vec2 q) { return !walls.NearerThan(q.x, q.y, radius - kClear); };
  if (!walls.Empty() && radius > 0.0 && !clear(other)) {
    const double r = std::fabs(next.d1), sense = next.d1 > 0.0 ? 1.0 : -1.0;
    const double a0 = std::atan2(other.y - c.y, other.x - c.x);
    const auto on = [&](double t) { return geom::Vec2{c.x + r * std::cos(a0 + sense * t), c.y + r * std::sin(a0 + sense * t)}; };
    constexpr double kStep = 0.01;
    double lo = 0.0, hi = -1.0;
    for (double t = kStep; t < std::numbers::pi; t += kStep) {
      if (clear(on(t))) {
        hi = t;
        break;
      }
      lo = t;
    }
    if (hi < 0.0) return false;
    for (int i = 0; i < 40; ++i) {
      const double mid = 0.5 * (lo + hi);
      (clear(on(mid)) ? hi : lo) = mid;
    }
    other = on(hi);
    run.engine.contour.LeadFootMovedOnto = run.RangeStart;
  }
  run.R0.d4 = other.x;
  run.R0.d5 = other.y;
  return true;
}

}  // namespace

const OffsetConsumption::Join* RunContext::WalkJoinBetween(int from, int to) const {
  const auto find = [this](int a, int b) -> const OffsetConsumption::Join* {
    const auto at = std::lower_bound(WalkJoins.begin(), WalkJoins.end(), std::pair{a, b},
                                     [](const OffsetConsumption::Join& j, std::pair<int, int> key) {
                                       return j.from != key.first ? j.from < key.first : j.to < key.second;
                                     });
    return at != WalkJoins.end() && at->from == a && at->to == b ? &*at : nullptr;
  };
  const OffsetConsumption::Join* join = find(from, to);
  return join != nullptr ? join : find(to, from);
}

namespace {

// Whether p lies on the path of an offset element as the join reads it
// from a register: a line through d4/d5 along d2/d3, a circle of radius
// |d1| about d4/d5.
bool OnRegisterPath(const NcElement& e, geom::Vec2 p) {
  constexpr double kOnPath = 1e-6;
  const geom::Vec2 at{e.d4, e.d5};
  if (e.d1 == 0.0) return std::fabs(geom::Cross(geom::UnitOr({e.d2, e.d3}, {1.0, 0.0}), p - at)) < kOnPath;
  return std::fabs(geom::Distance(p, at) - std::fabs(e.d1)) < kOnPath;
}

}  // namespace

// Where the two paths only touch within the engine's rounding (a line's
// path nearly tangent to a circle's), they meet where the offset core's
// curve of tool centres passes from the one to the other, which keeps the
// radius from every wall: at the crossing the curve takes rather than at
// the foot between the two crossings, or, where the curve goes round the
// drawn joint between them (their paths miss each other by less than the
// rounding: an arc closed by a short chord cut outside), round that joint.
// True when the join is so built; nothing changes where the core names no
// such join, or where the touch the registers gave is already the curve's
// point.
bool RunContext::JoinAtCoreCrossing(const NcElement& current, const NcElement& next, int met, bool touched) {
  if (WalkJoins.empty() || core.TransformMode != 4) return false;
  const int here = WalkedBefore(*this);
  const OffsetConsumption::Join* join = WalkJoinBetween(here, RangeStart);
  if (join == nullptr) return false;
  // Walked against the drawn order, the curve is walked backwards.
  const bool forwards = join->from == here;
  const geom::Vec2 leaves{join->leaves[0], join->leaves[1]}, reaches{join->reaches[0], join->reaches[1]};
  const geom::Vec2 p = forwards ? leaves : reaches, q = forwards ? reaches : leaves;
  if (!OnRegisterPath(current, p) || !OnRegisterPath(next, q)) return false;
  // Only where the engine took a touch of the two paths for their join
  // and put it elsewhere.
  constexpr double kSamePoint = 1e-6;
  const geom::Vec2 built{R0.d4, R0.d5};
  if (met != 1 || !touched || geom::Distance(built, p) < kSamePoint) return false;
  if (join->round) {
    const geom::Vec2 about{join->about[0], join->about[1]};
    const geom::Vec2 along = forwards ? geom::Vec2{join->reachesAlong[0], join->reachesAlong[1]}
                                      : -1.0 * geom::Vec2{join->leavesAlong[0], join->leavesAlong[1]};
    const double sense = forwards ? join->sense : -join->sense;
    R0 = current;
    R1 = next;
    R3.d4 = current.d4;
    R3.d5 = current.d5;
    GoRoundJoint(p, q, about, sense, -geom::Dot(about - q, LeftNormal(along)), along);
    return true;
  }
  R0 = current;
  R1 = next;
  R0.d4 = p.x;
  R0.d5 = p.y;
  registers.WorkLength = 1.0;
  return true;
}

// The join of two elements whose offsets meet nowhere (with the crossing
// of parallel lines across consumed elements dropped): a side and an arc,
// two arcs of one circle, or parallel sides; returns as JoinLineCircle.
static int JoinWhereOffsetsMeetNowhere(RunContext& run, const NcElement& before, const NcElement& next) {
  if (run.core.TransformMode != 4) {
    run.StopWithError(kErrorNoCrossing);
    return 0;
  }
  run.engine.contour.NoCrossingMark = 0xFFFF;
  if (run.SameKindAndApart() == 1) {
    // A side and an arc whose paths meet nowhere once the elements between
    // them were consumed: the tool goes round the consumed run's outside
    // corners where that keeps clear, as two sides do across a recess
    // narrower than the tool (below); the corner fit has no drawn joint
    // between them to go round (an R5.8 round and a side either side of an
    // R4.65 arc turned inside out under a radius of 5; the fit went round
    // the run's far corner from a point 4.6 off the round's path, and the
    // guard stopped the run, error 2069).
    if (run.core.TransformMode == 4 && run.JoinedAcrossConsumed()) {
      ConsumedCorners way;
      const NcElement following = run.R1;
      if (GoRoundConsumedCorners(run, before, following, way)) return run.FinishJoin();
      run.R1 = following;
    }
    run.R0 = before;
    return run.CornerWhenAllowed();
  }
  if (run.R0.d1 != 0.0 && run.R1.d1 != 0.0) {
    // Two arcs of one circle (a circle drawn in pieces, the closing joint
    // of a lens or an oval): they meet where the first ends and no corner
    // stands between them. The fetch left the first's end as its unit
    // radius (d2/d3, towards the centre for a counter-clockwise arc);
    // while they are intersected d4/d5 hold the centre, which must never
    // become the joint. Concentric arcs of other radii never meet.
    if (std::fabs(std::fabs(run.R0.d1) - std::fabs(run.R1.d1)) >= kOnContour) {
      run.StopWithError(kErrorNoCrossing);
      return 0;
    }
    // Walking backwards the fetch left the unit radius at the arc's far
    // end: the joint as drawn gives the radius it ends on.
    geom::Vec2 joint{};
    if (run.RangeStep < 0 && JointAsDrawn(run, joint)) {
      const geom::Vec2 centre{run.R0.d4, run.R0.d5};
      const geom::Vec2 out = geom::UnitOr(joint - centre, {1.0, 0.0});
      run.R0.d4 = centre.x + std::fabs(run.R0.d1) * out.x;
      run.R0.d5 = centre.y + std::fabs(run.R0.d1) * out.y;
      StayOnCircleAheadOfTool(run);
      return run.FinishJoin();
    }
    run.R0.d4 -= run.R0.d1 * run.R0.d2;
    run.R0.d5 -= run.R0.d1 * run.R0.d3;
    StayOnCircleAheadOfTool(run);
    return run.FinishJoin();
  }
  // Two sides in one line either side of a recess narrower than the tool
  // (its mouth shorter than the tool is wide): going straight on across
  // the mouth leaves the wall just inside its corners uncut where the
  // contour turns away from the tool there; the tool goes round those
  // corners, one after the other, where that keeps clear, as at the mouth
  // of a recess between crossing elements (a notch of an R13.1 arc and
  // two sides, its mouth 9.7 wide under a radius of 6; 0.1 of the arc's
  // wall past the mouth's corner was left uncut in a program that looked
  // finished). So too for parallel sides at different offsets: the step
  // round the outer side's corner alone (StepRoundConsumedElement) comes
  // onto that corner's circle along the inner side's path, past the
  // recess's other mouth corner, and misses the recess wall just inside
  // the corner, which the tool reaches only from between the two corners
  // (a boss's notch 14 wide, its mouth 15, under a radius of 8, the side
  // after it 5.4 farther out; 0.05 of the notch's side was left uncut in
  // a program that looked finished). A step, one outside corner only, is
  // stepped round below.
  if (run.core.TransformMode == 4 && run.JoinedAcrossConsumed()) {
    ConsumedCorners way;
    if (GoRoundConsumedCorners(run, before, next, way)) return run.FinishJoin();
    run.R0 = before;
    run.R1 = next;
  }
  if (run.StepRoundConsumedElement()) return run.FinishJoin();
  // Parallel lines go on where the next begins: walked backwards, at the
  // next line's drawn end, square onto its path (the way back of a
  // there-and-back cut ran on along a side split in two to the far end of
  // its first piece, 6.7 into the wall).
  run.R0.d4 = run.R1.d4;
  run.R0.d5 = run.R1.d5;
  if (const std::optional<geom::Vec2> end = DrawnEndOfNextLine(run)) {
    const geom::Vec2 u1{run.R1.d2, run.R1.d3}, p1{run.R1.d4, run.R1.d5};
    const geom::Vec2 start = p1 + geom::Dot(*end - p1, u1) * u1;
    run.R0.d4 = start.x;
    run.R0.d5 = start.y;
  }
  return run.FinishJoin();
}

// The join across consumed elements at an outside corner of `before`: round
// the consumed run's own outside corners, else round the drawn joint;
// returns as JoinLineCircle.
static int JoinRoundOutsideCornerAcrossConsumed(RunContext& run, const NcElement& before, const NcElement& next) {
  // Where the consumed run turns away from the tool at its drawn points (a
  // recess the tool cannot enter, its mouth narrower than the tool), the
  // neighbours' joint as drawn lies inside the recess, and going round it
  // keeps the tool off the recess's own outside corners: the tool goes
  // round those points, one after the other, where that keeps clear (arcs
  // kept either side of an R4.4 recess and an R1.9 round; going round
  // their circles' crossing left 0.028 of the wall at the recess's mouth
  // uncut in a program that looked complete). Else round the drawn joint
  // as before.
  {
    ConsumedCorners way;
    if (GoRoundConsumedCorners(run, before, next, way)) return run.FinishJoin();
  }
  const NcElement crossedR0 = run.R0, crossedR1 = run.R1, crossedR3 = run.R3;
  const int crossedStart = run.RangeStart;
  run.R0 = before;
  run.R3.d4 = before.d4;
  run.R3.d5 = before.d5;
  if (run.GoRoundDrawnJoint(run.ElementOffset()) != 1) return 0;
  if (run.SwallowedByOffset()) {
    const geom::Vec2 refused{run.R0.d4, run.R0.d5};
    run.R1 = crossedR1;
    run.R3 = crossedR3;
    run.RangeStart = crossedStart;
    if (GoRoundFromKeptPathBeforeRun(run, before, next)) return run.FinishJoin();
    // Our own construction: where the next element's path comes out of
    // the circle of the run's first outside corner itself, that corner
    // alone is gone round, held to every wall as the way round both is
    // (an R2.67 hollow consumed between two nearly parallel sides, 3.36
    // apart, under a radius of 4; the sides' paths crossed at X616, and
    // the far side's path leaves the circle of the near side's end 0.57
    // past its own start, error 2009).
    const NcElement roundR0 = run.R0;
    run.R0 = crossedR0;
    {
      ConsumedCorners way;
      if (GoRoundConsumedCorners(run, before, next, way, 1)) return run.FinishJoin();
    }
    // Our own construction: where the walk began on the path of the first
    // of the consumed run and the tool already stands past where that
    // path crosses the next element's, it goes straight from where it
    // stands onto the next element's path where that leaves the circles
    // of the run's drawn points, as at a join past the run's head that
    // passes too near it (a pocket entered at the corner before a 0.57
    // and a 0.6 side, a tab 1.0 high under a radius of 4; the lead met
    // the first side's path 0.37 past its crossing with the path of the
    // side after the tab, going back was refused and the run stopped with
    // error 2009 before anything was cut).
    {
      const NcElement keptRound = run.R0;
      run.R0 = before;
      run.R1 = next;
      const geom::Vec2 tool{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
      if (StraightOntoPathPastConsumedHead(run, next, tool)) return run.FinishJoin();
      run.R0 = keptRound;
      run.R1 = crossedR1;
    }
    run.R0 = roundR0;
    StopNoClearWay(run, refused);
    return 0;
  }
  return run.FinishJoin();
}

// Our own construction: at an outside corner between a side and an arc the
// corner step keeps the crossing of their paths, which lies where both run
// on past the joint; a circle's path can meet the side's far off, beside
// other walls (a pocket's top side and an R15.7 arc bulging into a recess,
// their paths crossing 10.9 past the joint beside the recess's far corner;
// the tool ran on along the side's path into that corner's wall, error
// 2069). Where the way through the crossing does not keep the radius from
// the walls, the tool goes round the joint as drawn at the radius instead,
// and only where going round it keeps the radius from every drawn wall
// itself (there the way round came 0.008 into a neighbouring side's wall,
// where the crossing kept clear within the guard's allowance); else the
// crossing stands. The joint is the drawn elements' own (JointAsDrawn),
// taken exactly where the drawn side crosses the drawn circle: the first
// crossing ahead of the side's start, as GoRoundDrawnJoint takes it, is
// the far one where the walk comes back along the side (the way back of a
// there-and-back cut went on along the side's path across the pocket).
// So too between two sides: the crossing of their paths lies the radius
// over the turn's half angle out from the corner, and can stand in the
// wall of another element beside it (a pocket round a wing standing in
// from its top wall, the wing's corner 14.2 from an R37.5 arc; the
// crossing of the paths of the wing's two sides lay 0.24 in that arc's
// wall under a radius of 6, and the guard stopped the run with error 2069;
// a square outside corner 10.56 from an R21.4 arc across a pocket's arm,
// under a radius of 5, the crossing 7.07 past the corner and 3.97 from the
// arc, where the way round keeps 5.56). And between two arcs: their paths
// may cross far round past the joint (an R0.72 bump before an R3.26 hollow
// under a radius of 3, the bump's path run on 48 degrees past its end to
// the hollow's, there 0.007 in the next side's wall, error 2069; round the
// joint the tool comes onto the hollow's path where it still reaches the
// hollow's wall).
// True where the tool goes round the joint so (R0 and R1 built).
static bool RoundOutsideCornerWhereCrossingIsNotClear(RunContext& run, const NcElement& before, const NcElement& next) {
  geom::Vec2 drawnJoint{};
  if (!run.IsOutsideCorner(before) || SharpCornerKeepsClear(run, before, next) || !JointAsDrawn(run, drawnJoint)) {
    return false;
  }
  const double offset = run.ElementOffset();
  const geom::Vec2 asDrawn = drawnJoint;
  if ((before.d1 == 0.0) != (next.d1 == 0.0)) {
    // The offset side moved back onto the drawn line, the circle's radius
    // given back its offset.
    const bool sideFirst = before.d1 == 0.0;
    const NcElement& side = sideFirst ? before : next;
    const NcElement& arc = sideFirst ? next : before;
    const geom::Vec2 u{side.d2, side.d3};
    const geom::Vec2 onSide =
        (sideFirst ? geom::Vec2{side.d6, side.d7} : geom::Vec2{side.d4, side.d5}) - offset * LeftNormal(u);
    const geom::Vec2 centre = sideFirst ? geom::Vec2{arc.d4, arc.d5} : geom::Vec2{arc.d6, arc.d7};
    geom::Vec2 crossing{};
    if (LineCircleNear(onSide, u, centre, std::fabs(arc.d1 + offset), drawnJoint, crossing) &&
        geom::Distance(crossing, drawnJoint) < kOnContour) {
      drawnJoint = crossing;
    }
  }
  const geom::Vec2 u0 = TangentAt(before, {before.d6, before.d7}, drawnJoint);
  const geom::Vec2 u1 = TangentAt(next, {next.d4, next.d5}, drawnJoint);
  const geom::Vec2 p = drawnJoint + offset * LeftNormal(u0);
  const geom::Vec2 q = drawnJoint + offset * LeftNormal(u1);
  const double turn = geom::Cross(u0, u1);
  bool finite = true;
  for (const double v : {p.x, p.y, q.x, q.y}) finite = finite && std::isfinite(v);
  // Gone round the crossing of the drawn side with the drawn circle, the
  // tool comes nearer the side's drawn end by as much as that crossing
  // lies off it (an R23.1 arc and a side down from its end, the crossing
  // 1.05e-6 off the side's drawn start; the round came 1.05e-6 nearer
  // that start than the radius and was refused, and the tool ran on
  // along the arc's path 7.3 up past the joint into the pocket's top
  // side, error 2069).
  if (finite && !RoundDipsIntoWall(run, p, q, drawnJoint, turn > 0.0, geom::Distance(asDrawn, drawnJoint))) {
    run.R0 = before;
    run.R1 = next;
    run.R3.d4 = before.d4;
    run.R3.d5 = before.d5;
    run.GoRoundJoint(p, q, drawnJoint, turn > 0.0 ? 1.0 : -1.0, offset, u1);
    return true;
  }
  return false;
}

int RunContext::JoinLineCircle() {
  ContourWords& c = engine.contour;
  c.CornerFactors = {0.0, 0.0};
  TraceStep(141, 1);
  const NcElement before = R0;
  // An arc meets the other element twice; R1's side bits pick the crossing.
  // Between two contour elements, mark them from the turn at the joint as
  // drawn, for this intersection only, so that a mirrored contour takes the
  // mirrored crossing whether or not an earlier side check marked the table.
  const int flags = R1.flags;
  const NcElement next = R1;
  if (core.TransformMode == 4 && (R0.d1 != 0.0 || R1.d1 != 0.0)) MarkSideFromTurn();
  int met = IntersectWithNext();
  const bool touched = met == 1 && registers.WorkLength == 0.0;
  R1.flags = flags;
  if (JoinAtCoreCrossing(before, next, met, touched)) return FinishJoin();
  // The cut-in's lead joined across consumed arcs at the start onto a kept
  // arc turning the other way.
  if (core.TransformMode != 4) c.LeadFootMovedOnto = 0;
  if (met == 1 && !touched && core.TransformMode != 4 && before.d1 == 0.0 && next.d1 != 0.0 && IsEntryLead(before) &&
      JoinedAcrossConsumed()) {
    LeadCrossingTheOtherWay(*this, before, next);
  }
  // The corner step would intersect the two again by the marking's side
  // and take the far crossing: the arc ends at the first one, the line
  // goes on from there, a sharp corner on the path.
  if (met == 1 && core.TransformMode == 4 && before.d1 != 0.0 && next.d1 == 0.0 && JoinedAcrossConsumed() &&
      EndArcAtFirstCrossing(*this, before, next)) {
    return FinishJoin();
  }
  if (met == 1 && before.d1 != 0.0 && next.d1 == 0.0 && EndArcAtExitSideCrossing(*this, before, next)) {
    return FinishJoin();
  }
  if (met == 1 && !touched && core.TransformMode == 4 && before.d1 == 0.0 && next.d1 != 0.0 &&
      OnFromCrossingBehindTool(*this, before, next)) {
    return FinishJoin();
  }
  if (met == 1 && !touched && core.TransformMode == 4 && before.d1 == 0.0 && next.d1 != 0.0 && JoinedAcrossConsumed() &&
      OntoArcPathBeforeItsStart(*this, before, next)) {
    return FinishJoin();
  }
  if (met == 1 && !touched && core.TransformMode == 4 && before.d1 != 0.0 && next.d1 == 0.0 &&
      BackFromArcPastCrossing(*this, before)) {
    return FinishJoin();
  }
  // Lines running parallel (as the marking of what the offset consumes
  // takes them) that meet only across consumed elements cross, if at all,
  // far off (a jog between sides 1e-8 rad apart sent the tool to X-506):
  // they are joined as parallel lines are.
  if (met != 0 && core.TransformMode == 4 && before.d1 == 0.0 && next.d1 == 0.0 &&
      std::fabs(before.d2 * next.d2 + before.d3 * next.d3) > 0.999999 && JoinedAcrossConsumed()) {
    R0 = before;
    R1 = next;
    met = 0;
  }
  if (met == 0) return JoinWhereOffsetsMeetNowhere(*this, before, next);
  // Whether the join runs across consumed elements. Asked again below only
  // where it is so: while it is not, nothing below changes what it reads
  // (the range, the walk's loop words, the table's marks) before the join
  // is built or the question is asked again.
  const bool across = JoinedAcrossConsumed();
  // The offset elements cross: the current one ends at the crossing and the
  // next goes on from there, through a corner of the tool's corner radius
  // (of no size for a flat end mill: a sharp corner on the path, inside a
  // contour's corner as outside it).
  // Elements joined across what the offset consumed between them need not
  // cross anywhere near it: nearly parallel sides either side of a step
  // the tool cannot follow cross far off (at X-1930 Y5728).
  // There the tool goes round their joint as drawn when the contour turns
  // away from it.
  if (core.TransformMode == 4 && across && IsOutsideCorner(before)) {
    return JoinRoundOutsideCornerAcrossConsumed(*this, before, next);
  }
  if (core.TransformMode == 4 && across && JoinedAcrossConsumed() &&
      GoRoundBesideConsumed(*this, before, next, Beside::kCrossingOffWall)) {
    // The way round the points of the run was held to every wall from where
    // the tool stands, also back along its path to the current element's end.
    if (R1.int3 != kCornerLeadsOn && SwallowedByOffset()) {
      StopNoClearWay(*this, {R0.d4, R0.d5});
      return 0;
    }
    return FinishJoin();
  }
  // Where nothing was left out between them the join stands as it is built,
  // whether the tool stands before the current element's new end
  // or on past it: a cut-in whose lead met the element's path beyond its
  // drawn end (an entry on a short element) goes back along that path to
  // the crossing, beside its own wall at the offset. What the offset
  // swallows was consumed before the walk and is never fetched; the wall
  // guard holds every move written. Across consumed elements a line whose
  // end comes out behind the tool still means the tool would go back
  // through the walls beside them.
  if (across && JoinedAcrossConsumed() && SwallowedByOffset()) {
    // Our own construction: a walk begun on the path of a consumed element
    // whose tool stands clear past both crossings with the next element's path
    // goes straight onto that path where it leaves the circles of the run's
    // drawn points, as beside an outside corner (a boss walked reversed,
    // entered on a 0.2 jog the offset consumes between two 0.57 sides, an R15.2
    // arc after them under a radius of 5; the jog's path crosses the arc's 4.2
    // and 14.8 behind where the lead met it, the way back to either came into
    // the walls, and the run stopped with error 2009 before anything was cut).
    {
      const geom::Vec2 refused{R0.d4, R0.d5};
      const NcElement crossedR0 = R0, crossedR1 = R1;
      R0 = before;
      R1 = next;
      const geom::Vec2 tool{c.LastCommandPoint[0], c.LastCommandPoint[1]};
      if (StraightOntoPathPastConsumedHead(*this, next, tool)) return FinishJoin();
      R0 = crossedR0;
      R1 = crossedR1;
      StopNoClearWay(*this, refused);
      return 0;
    }
  }
  // At an outside corner whose crossing keeps no clearance the tool goes
  // round the joint as drawn (RoundOutsideCornerWhereCrossingIsNotClear).
  if (core.TransformMode == 4 && !(across && JoinedAcrossConsumed()) &&
      RoundOutsideCornerWhereCrossingIsNotClear(*this, before, next)) {
    return FinishJoin();
  }
  if (registers.WorkLength == 0.0 && (R2.flags & 0x0F) == 0 && core.TransformMode == 4) return FinishJoin();
  c.CornerFactors = {1.0, 1.0};
  // Our own construction for the set-up pass of a section cut (0x7140):
  // there the corner step empties the current element and starts the next
  // one from the current one's first point, which the section cut's set-up
  // walk does not expect (SectionCutJobTest: its sections came down 0.45
  // into the wall). The current element ends at the crossing instead.
  if ((R2.code & 0xFFF0) == 0x7140) return FinishJoin();
  return CornerStep();
}

int RunContext::CornerWhenAllowed() {
  ContourWords& c = engine.contour;
  if (c.SecondRangeWord == 0 && ((core.OutputFlags | core.SnapshotFlags) & 0xC004) == 0) return CornerStep();
  output.CornerRequest = 0;
  // Our own construction where the offset corner is held back: the offset
  // side of every contour of a figure group sets bit 0x4000 of the output
  // flags (SelectOffsetSide), so elements whose offsets do not meet would
  // get no join at all and the contour would stop there (s-top, a tangent
  // S-curve cut outside, and generated contours with such joints stopped
  // with no corner). The tool goes round their joint
  // as drawn at the offset instead, as far as the contour set-up and the
  // corner guard allow a corner at all.
  if ((R2.code & 0xFFF0) == 0x7140) {
    R0.code = kCornerCode;
    R1.d4 = R0.d4;
    R1.d5 = R0.d5;
    return FinishJoin();
  }
  if (c.CornerGuard != 0) return FinishJoin();
  c.CornerGuard = 0xFFFF;
  c.CornerOffset = ElementOffset();
  if (c.CornerOffset == 0.0) c.CornerOffset = kZeroCornerOffset;
  const int result = GoRoundDrawnJoint(c.CornerOffset);
  c.CornerGuard = 0;
  if (result != 1 || AbortFlag != 0) {
    c.NoCrossingMark = 0;
    return 0;
  }
  return FinishJoin();
}

void RunContext::MarkSideFromTurn() {
  geom::Vec2 joint{};
  if (!JointAsDrawn(*this, joint)) return;
  // Across elements the offset consumed the current element ends as drawn
  // where the first of them begins, not where the next begins: each element
  // is judged at its own drawn end (a side joined to an arc across a
  // consumed 0.019 line, the side's path 0.006 off the arc's start; with no
  // turn to go by the far crossing of the side's path with the arc's circle
  // was taken, 10 mm before the arc begins, and 10.4 of the side stayed
  // uncut in a program that looked complete).
  geom::Vec2 end = joint;
  const bool across = JoinedAcrossConsumed();
  if (across) {
    ConsumedRun gone;
    if (!ConsumedRunOf(*this, gone)) return;
    end = gone.current.b;
  }
  // Both offset elements stand the offset away from the joint as drawn;
  // elements built for the run (a line through a circle's centre, a lead)
  // do not, and keep the side bits they have.
  const double offset = std::fabs(ElementOffset());
  const auto away = [](const NcElement& e, geom::Vec2 at) {
    if (e.d1 == 0.0) return std::fabs(geom::Cross(geom::DirectionD2(e), at - geom::PointD4(e)));
    return std::fabs(geom::Distance(at, geom::PointD4(e)) - std::fabs(e.d1));
  };
  constexpr double kOnOffset = 0.001;
  if (std::fabs(away(R0, end) - offset) > kOnOffset || std::fabs(away(R1, joint) - offset) > kOnOffset) return;
  // The direction of travel of each element at its joint; an offset keeps
  // it, so the drawn joint tells the turn of the offset elements too. An
  // arc's centre is in d4/d5 while the elements are intersected.
  const auto along = [](const NcElement& e, geom::Vec2 at) {
    if (e.d1 == 0.0) return geom::DirectionD2(e);
    return geom::QuarterTurn(geom::UnitOr(at - geom::PointD4(e), {1.0, 0.0}), e.d1);
  };
  // Across what was consumed a turn of a quarter or more says nothing of the
  // crossing: elements that turn back on each other either side of a slot
  // narrower than the tool keep the side bits they have.
  if (across && geom::Dot(along(R1, joint), along(R0, end)) <= 0.0) return;
  const double right = RoundTo3Decimals(geom::Cross(along(R1, joint), along(R0, end)));
  if (right > 0.0) {
    R1.flags = (R1.flags & static_cast<int>(0xFF000000u)) | kReversedSide;
  } else {
    R1.flags &= static_cast<int>(0xFF000000u);
  }
}

bool RunContext::SwallowedByOffset() const {
  // Across elements the offset consumed, a straight element whose end
  // comes out behind where the tool stands has been swallowed by the
  // offset (a notch narrower than the tool): cutting it would take the
  // tool back through the walls beside it (the point behind lies 1.0
  // from a kept side with a radius of 3). Asked only there.
  // Before the first element of the run is cut the tool is not on this
  // contour yet: where it stands (the end of an earlier depth pass or of
  // its overrun) says nothing about the element.
  const ContourWords& c = engine.contour;
  if (core.TransformMode != 4 || R0.d1 != 0.0 || ElementOffset() == 0.0 || c.PendingMove != 0) return false;
  if (c.StartWord == 0) return false;
  const double along = (R0.d4 - c.LastCommandPoint[0]) * R0.d2 + (R0.d5 - c.LastCommandPoint[1]) * R0.d3;
  if (along >= -kOnContour) return false;
  // A tool that came onto the path a little past the new end (a cut-in's
  // lead met it beyond the crossing, beside a short element the offset
  // consumed) goes back along the path to it: that is no swallowed element
  // where the way back keeps the radius from every wall (the lead met the
  // first side's path 0.004 past where it crosses the path of the arc after
  // a consumed 0.01 piece of the same circle, and the run stopped with
  // error 2009 before anything was cut).
  int seed = c.LeadElementIndex;
  if (seed <= 0 || seed >= elements.ElementCount) seed = RangeStart;
  if (seed <= 0 || seed >= elements.ElementCount) return true;
  const WallGuard& walls = DrawnWalls(*this, seed);
  if (walls.Empty()) return true;
  const GuardedMove back{c.LastCommandPoint[0], c.LastCommandPoint[1], R0.d4, R0.d5};
  return walls.Intrusion(back, std::fabs(ElementOffset()), kWallAllowance, 0.0).into > 0.0;
}

bool RunContext::JoinedAcrossConsumed() const {
  // The element before the next one in walking order was left out of the
  // walk: the two elements joined do not meet as drawn.
  // At the joint that closes the contour that is the range's last element.
  const int before = WalkedBefore(*this);
  if (before < 0 || before >= elements.ElementCount || RangeStep == 0) return false;
  // The walk began on that consumed element's path: the tool is on it.
  if (before == core.loop.StartsOnConsumed) return false;
  return (elements[before].flags & 0xFFFF) == kConsumedMark;
}

int RunContext::SameKindAndApart() const {
  const bool line0 = R0.d1 == 0.0, line1 = R1.d1 == 0.0;
  if (line0 != line1) return 1;
  if (line0) return 0;
  return std::hypot(R0.d4 - R1.d4, R0.d5 - R1.d5) >= 0.001 ? 1 : 0;
}

double RunContext::ElementOffset() const {
  // The offset the walk gave the elements: the command's own in offset mode 1.
  return (core.OffsetMode & 0xF) == 1 ? R2.d1 : 0.0;
}

bool RunContext::IsOutsideCorner(const NcElement& current) {
  // The offset elements cross beyond the joint when the contour turns away
  // from the offset side: the tool must go round the joint there.
  const double offset = ElementOffset();
  if (offset == 0.0) return false;
  const geom::Vec2 crossing{R0.d4, R0.d5};
  const geom::Vec2 u0 = TangentAt(current, {current.d6, current.d7}, crossing);
  const geom::Vec2 u1 = TangentAt(R1, {R1.d4, R1.d5}, crossing);
  const double turn = u0.x * u1.y - u0.y * u1.x;
  return std::fabs(turn) >= kStraightOn && offset * turn < 0.0;
}

int RunContext::CornerStep() {
  ContourWords& c = engine.contour;
  // 1. The process and allowance offsets belong to the elements, not to the
  // corner: they are set aside while it is built.
  const NcElement keptFrame = CurrentMotionFrame();
  const double keptD0 = R3.d0, keptExtra = engine.stepping.ExtraOffset;
  const bool clear = ((core.SnapshotFlags & 0xFD07) != 0 || c.AllowanceMode != 0) && engine.call.CallState != 17;
  if (clear) {
    R3.d0 = 0.0;
    engine.stepping.ExtraOffset = 0.0;
  }
  // 2.
  const int result = PrepareCornerOffset();
  R3.d0 = keptD0;
  engine.stepping.ExtraOffset = keptExtra;
  // 3.
  CurrentMotionFrame() = keptFrame;
  if (result != 1 || AbortFlag != 0) {
    c.NoCrossingMark = 0;
    return 0;
  }
  return FinishJoin();
}

int RunContext::PrepareCornerOffset() {
  ContourWords& c = engine.contour;
  // 1. The corner's own size: the tool's corner radius and the command's
  // extra offset (0 for a flat end mill).
  const double total =
      c.CommandOffset + R3.d0 + (job.ToolOffsetNumber == 0 ? engine.stepping.ExtraOffset : 0.0);
  // 2.
  if ((R2.code & 0xFFF0) == 0x7140) {
    // The contour set-up pass joins nothing: the next element starts here.
    R0.code = kCornerCode;
    R1.d4 = R0.d4;
    R1.d5 = R0.d5;
    return 1;
  }
  // 3.
  if (c.SecondRangeWord != 0 && (R2.code & 0xF0) == 0) return 1;
  if (c.CornerGuard != 0) return 1;
  c.CornerGuard = 0xFFFF;
  c.CornerOffset = 0.0;
  // 4. A corner element named by the command (sub-kind 0x100) would give
  // the corner's offset; no hand-over record names one.
  // 5. The computed offset.
  if (core.TransformMode == 4 && (R2.code & 0xFF0) < 0x110) {
    c.CornerOffset = engine.stepping.ScaleSwitch != 0 ? core.ScaleBase * total / engine.stepping.ScaleFactorX : total;
  }
  // 6. Never exactly 0: the sign carries the side.
  c.CornerOffset += c.CornerOffset < 0.0 ? -kNudge : kNudge;
  // 7.
  if (c.NoCrossingMark != 0) return FitCorner();
  bool reversed = (R1.flags & kReversedSide) != 0;
  if (R0.d1 == 0.0 && R1.d1 == 0.0) reversed = R0.d3 * R1.d2 - R1.d3 * R0.d2 >= 0.0;
  if (!reversed) {
    c.CornerOffset = std::fabs(c.CornerOffset);
    if (total < 0.0) c.CornerOffset = kNudge;
  } else {
    c.CornerOffset = -std::fabs(c.CornerOffset);
    if (total >= 0.0) c.CornerOffset = -kNudge;
  }
  return FitCorner();
}

namespace {

// An element register as the corner fit moves a point along it: a line
// through `a` along the unit `u`, or a circle about `c` of signed radius r
// (counter-clockwise for a positive one).
struct FitElement {
  bool circle = false;
  geom::Vec2 a{}, u{}, c{};
  double r = 0.0;

  geom::Vec2 Tangent(geom::Vec2 p) const {
    if (!circle) return u;
    return geom::QuarterTurn(geom::UnitOr(p - c, {1.0, 0.0}), r);
  }
  // The point of the element nearest to p.
  geom::Vec2 OnIt(geom::Vec2 p) const {
    if (!circle) return a + geom::Dot(p - a, u) * u;
    return c + std::fabs(r) * geom::UnitOr(p - c, {1.0, 0.0});
  }
};

// An element while it is joined: a line through d4/d5 along d2/d3, or a
// circle about `centre`: the current element's centre is d6/d7, the next
// element's the point its d4/d5 hold as the join reads it.
FitElement ForFit(const NcElement& e, geom::Vec2 centre) {
  FitElement f;
  f.circle = e.d1 != 0.0;
  if (f.circle) {
    f.c = centre;
    f.r = e.d1;
  } else {
    f.a = geom::PointD4(e);
    f.u = geom::UnitOr(geom::DirectionD2(e), {1.0, 0.0});
  }
  return f;
}
FitElement CurrentForFit(const NcElement& e) { return ForFit(e, geom::PointD6(e)); }
FitElement NextForFit(const NcElement& e) { return ForFit(e, geom::PointD4(e)); }

}  // namespace

geom::Vec2 RunContext::CornerPointThis(geom::Vec2 at) const {
  // P: the current element's point moved by the corner offset to the left
  // of its travel (for an arc, its radius shrinks by it).
  const FitElement e = CurrentForFit(R0);
  return at + engine.contour.CornerOffset * LeftNormal(e.Tangent(at));
}

geom::Vec2 RunContext::CornerPointNext(geom::Vec2 at) const {
  // Q: the same on the next element.
  const FitElement e = NextForFit(R1);
  return at + engine.contour.CornerOffset * LeftNormal(e.Tangent(at));
}

int RunContext::OffsetAndIntersect() {
  ContourWords& c = engine.contour;
  if (((core.OutputFlags | core.SnapshotFlags) & 0xC004) != 0 || c.CornerOffset == 0.0) return 0;
  // 1. Both elements offset by the corner offset.
  NcElement kept[4];
  SaveAllRegs(kept);
  const double o = c.CornerOffset;
  for (NcElement* e : {&R0, &R1}) {
    if (e->d1 != 0.0) {
      e->d1 -= o;
    } else {
      const geom::Vec2 n = LeftNormal({e->d2, e->d3});
      e->d4 += o * n.x;
      e->d5 += o * n.y;
      e->d6 += o * n.x;
      e->d7 += o * n.y;
    }
  }
  R1.flags = (R1.flags & ~kReversedSide) | (o < 0.0 ? kReversedSide : 0);
  // 2.
  if (IntersectWithNext() == 0) {
    RestoreAllRegs(kept);
    return 0;
  }
  // 3. The crossing is the corner's centre; moved back by the corner
  // offset onto each element it gives the corner's ends.
  const geom::Vec2 centre{R0.d4, R0.d5};
  RestoreAllRegs(kept);
  const FitElement e0 = CurrentForFit(R0), e1 = NextForFit(R1);
  const geom::Vec2 p = e0.OnIt(centre), q = e1.OnIt(centre);
  R0.d4 = p.x;
  R0.d5 = p.y;
  c.KeptR1Point = {q.x, q.y};
  TraceStep(141, 3);
  return 1;
}

int RunContext::FitCorner() {
  ContourWords& c = engine.contour;
  // 1. A side offset already given to the elements is not given again.
  const geom::Vec2 keptR3{R3.d4, R3.d5};
  if (engine.call.CallState == 17 || (core.SnapshotFlags & 7) == 0) {
    const double stored = (RangeOptions & kRangeBackward) != 0 ? -c.StoredSideOffset : c.StoredSideOffset;
    if (stored != 0.0 && (stored > 0.0) == (c.CornerOffset > 0.0)) {
      c.CornerOffset = std::fabs(stored) >= std::fabs(c.CornerOffset)
                           ? 0.0
                           : (RangeStep < 0 ? c.CornerOffset + stored : c.CornerOffset - stored);
    }
  }
  // 2. The allowance modes (command flags 0x400 and 0x800) are not written
  // by the CAM data for contours; their corner allowance is not built.
  // 3. Where the fit begins.
  const FitElement e0 = CurrentForFit(R0);
  geom::Vec2 p0{R0.d4, R0.d5}, p1{};
  if (c.NoCrossingMark != 0) {
    if (OffsetAndIntersect() == 0) {
      // The elements do not meet even offset by the corner's size (an outside
      // corner of an arc whose offset misses the next element's, where the
      // two-axis check built no bridge: a range of fewer than four elements,
      // a closed contour's joint of its last and first elements): the tool
      // goes round their joint as drawn (quarter-pie, segment-120).
      c.CornerGuard = 0;
      return GoRoundDrawnJoint(ElementOffset());
    }
    p0 = {R0.d4, R0.d5};
    p1 = {c.KeptR1Point[0], c.KeptR1Point[1]};
  } else {
    SetEndDirection();
    p1 = p0;
  }
  // Both begin on their elements. Elements that only touch (their crossing
  // found within the crossing's tolerance of 0.001) are taken as meeting
  // where the crossing is: moved onto each element, the two points would
  // stand that gap apart, and no move along the elements closes it (a side
  // tangent to an outside arc, stopped with error 13).
  // A point hands its position over as it stands: the next element begins
  // there, whatever lies between (moved onto a line beside it, the fit
  // stopped with error 13 on the point of an area cut's range).
  const FitElement e1 = NextForFit(R1);
  if (JoinKind != 1 && geom::Distance(e0.OnIt(p0), p0) > kOnContour) p0 = e0.OnIt(p0);
  if (JoinKind != 1 && geom::Distance(e1.OnIt(p1), p1) > kOnContour) p1 = e1.OnIt(p1);
  // 4.-7. P and Q are the two ends' points moved by the corner offset; they
  // are brought together by moving each end along its element (the part of
  // the correction along the element's direction there), the steps
  // shortening as the count grows, until they lie within the count's
  // tolerance. Both ends stay on their elements: a gap between elements
  // that do not meet is never closed.
  const bool rounded = core.TransformMode == 4 && c.FineFitWord == 0;
  double smallest = kNoCorrectionYet;
  geom::Vec2 p{}, q{};
  for (int i = 0;;) {
    p = CornerPointThis(p0);
    q = CornerPointNext(p1);
    const geom::Vec2 d = p - q;
    const double exact = geom::Length(d);
    const double correction = rounded ? RoundTo3Decimals(exact) : exact;
    smallest = std::min(smallest, exact);
    if (correction <= FitTolerance(i)) break;
    if (++i > kFitLimit || !std::isfinite(exact)) {
      c.CornerFitCorrection = smallest;
      ErrorWorkingValue = smallest;
      c.CornerGuard = 0;
      return StopWithError(kErrorCornerFit);
    }
    const double relax = FitRelaxation(i, c.DampingSwitch != 0);
    const geom::Vec2 t0 = e0.Tangent(p0);
    p0 = e0.OnIt(p0 - (relax * geom::Dot(d, t0)) * t0);
    const geom::Vec2 d1 = CornerPointThis(p0) - q;
    const geom::Vec2 t1 = e1.Tangent(p1);
    p1 = e1.OnIt(p1 + (relax * geom::Dot(d1, t1)) * t1);
  }
  // 8. The current element ends at P's end, the next begins at Q's; the
  // corner between them is the arc of the corner offset about P (= Q),
  // left as the corner marker. The next element is fetched again after it.
  c.CornerFitCorrection = smallest;
  R3.d4 = keptR3.x;
  R3.d5 = keptR3.y;
  if (std::fabs(c.CornerOffset) < kNoSize) {
    // A corner of no size (a flat end mill's) has nothing to cut: the
    // current element ends at the crossing and the next goes on from there,
    // with no marker between them. Walked as a corner of its own, the
    // marker of every joint changed where the walk ended and how the
    // overrun and the depth passes went on from it (rect-r5/outside/mid/
    // overrun cut 5 into the wall; s-top/outside stopped without a word).
    R0.d4 = p0.x;
    R0.d5 = p0.y;
    c.CornerGuard = 0;
    return 1;
  }
  const geom::Vec2 centre = 0.5 * (p + q);
  if (c.CornerOffset == 0.0) c.CornerOffset = kZeroCornerOffset;
  const geom::Vec2 t1 = e1.Tangent(p1);
  const double turn = geom::Cross(e0.Tangent(p0), t1);
  // The marker's d1 is the corner's centre to the left of t1 from Q.
  GoRoundJoint(p0, p1, centre, turn >= 0.0 ? 1.0 : -1.0, -c.CornerOffset, t1);
  c.CornerGuard = 0;
  return 1;
}

// Whether the tool cannot stand on the next element's path square to where
// that element begins as drawn (the far end of the consumed run joined
// across): the place lies nearer than the radius to another drawn wall of
// the contour, so nothing of the wall at that end is reached from the next
// path. `next` is R1 as the join holds it (an arc's centre in d4/d5).
static bool NextStartOutOfReach(const RunContext& run, const NcElement& next) {
  const double offset = run.ElementOffset();
  ConsumedRun gone;
  const WallGuard* guard = WallsOfLeadOrRange(run);
  if (offset == 0.0 || guard == nullptr || !ConsumedRunOf(run, gone)) return false;
  const geom::Vec2 v = gone.next.a;
  geom::Vec2 square{};
  if (!SquareOnPath(next, v, v + offset * LeftNormal(DrawnTangent(gone.next, v)), false, square)) return false;
  const GuardedMove standing{square.x, square.y, square.x, square.y};
  return guard->Intrusion(standing, std::fabs(offset), kWallAllowance, 0.0).into > 0.0;
}

// Where the current arc (R0) ends as drawn in a backward walk: at its drawn
// start, which the table keeps in d2/d3. The fetch leaves the arc's points
// as they are, and the unit radius in d2/d3 still points at its drawn end,
// where the backward walk came onto it. None in a forward walk, or where
// the element walked before the next one is not this arc (a join across
// what the offset consumed), or the table leaves the start out.
static std::optional<geom::Vec2> DrawnStartOfCurrentArc(const RunContext& run) {
  if (run.RangeStep >= 0 || run.R0.d1 == 0.0) return std::nullopt;
  const int index = WalkedBefore(run);
  if (index < 0 || index >= run.elements.ElementCount) return std::nullopt;
  const NcElement& entry = run.elements[index];
  if ((entry.code & 0xFF00) != kCodeArc || !IsOffsetOf(run.R0, entry, true)) return std::nullopt;
  if (entry.d2 == 0.0 && entry.d3 == 0.0) return std::nullopt;
  return geom::Vec2{entry.d2, entry.d3};
}

// The joint of the current element and the next line as drawn (before the
// offset), for GoRoundDrawnJoint.
static geom::Vec2 DrawnJointWithNextLine(RunContext& run, double offset) {
  geom::Vec2 joint{};
  // The drawn line of the next element. A forward walk leaves its start
  // in d4/d5, so the joint is there; a backward walk turns the element
  // over but leaves its points, d4/d5 then lies at its far end: the joint
  // is where the drawn lines of both elements cross.
  const geom::Vec2 u1{run.R1.d2, run.R1.d3};
  joint = geom::Vec2{run.R1.d4, run.R1.d5} - offset * LeftNormal(u1);
  if (run.R0.d1 == 0.0) {
    const geom::Vec2 u0{run.R0.d2, run.R0.d3};
    const geom::Vec2 p0 = geom::Vec2{run.R0.d6, run.R0.d7} - offset * LeftNormal(u0);
    const double across = geom::Cross(u1, u0);
    if (std::fabs(across) >= kStraightOn) joint = joint + (geom::Cross(p0 - joint, u0) / across) * u1;
  } else if (const std::optional<geom::Vec2> end = DrawnEndOfNextLine(run)) {
    // After an arc a backward walk comes onto the line at its drawn end
    // (the way back of a there-and-back cut went round the line's other
    // end, through the part).
    joint = *end;
  }
  return joint;
}

// The joint of the current element and the next arc as drawn (before the
// offset), for GoRoundDrawnJoint; or, where the tool goes another way
// round (or the run stops), what GoRoundDrawnJoint returns.
static std::optional<int> DrawnJointWithNextArc(RunContext& run, double offset, geom::Vec2& joint) {
  // The drawn elements: the offset ones moved back by the offset. The
  // fetch left an arc's end unit radius in d2/d3 (towards the centre for
  // a counter-clockwise arc); its drawn radius is the offset one plus
  // the offset.
  DrawnElement e0, e1;
  geom::Vec2 near{run.R0.d4, run.R0.d5};
  if (run.R0.d1 == 0.0) {
    e0.u = {run.R0.d2, run.R0.d3};
    e0.p = geom::Vec2{run.R0.d6, run.R0.d7} - offset * LeftNormal(e0.u);
  } else {
    e0.circle = true;
    e0.c = {run.R0.d6, run.R0.d7};
    e0.r = std::fabs(run.R0.d1 + offset);
    near = e0.c - (run.R0.d1 + offset) * geom::Vec2{run.R0.d2, run.R0.d3};
    // Walked backwards, that is where the arc began: its circle's crossing
    // nearest there is its joint with the element before it, at the wrong
    // end (the way back of a pocket's R10.3 arc of 161 degrees onto the
    // R22.5 arc before it, whose paths do not meet; the tool went round
    // their circles' far crossing, by the R10.3 arc's other end, and
    // stopped 0.03 into its wall with error 2069).
    if (const std::optional<geom::Vec2> end = DrawnStartOfCurrentArc(run)) near = *end;
  }
  e1.circle = true;
  e1.c = {run.R1.d4, run.R1.d5};
  e1.r = std::fabs(run.R1.d1 + offset);
  // The joint is where they cross, the crossing at the current
  // element's drawn end.
  // A line ends at the first crossing ahead of where it begins: a line
  // that begins on the circle (a chord closing onto its own arc) meets it
  // again at its far end, and the joint is there, not behind the tool.
  // Across elements the offset consumed the line's own drawn end is the
  // joint's side: its drawn crossing with the circle nearest that end
  // (a side joined to an arc across a consumed 0.019 line; the first
  // crossing ahead of the side's start lay 10 mm before the arc begins,
  // and the tool went round it, leaving 10.4 of the side uncut).
  ConsumedRun gone;
  const bool byEnd =
      !e0.circle && run.core.TransformMode == 4 && run.JoinedAcrossConsumed() && ConsumedRunOf(run, gone);
  // A backward walk turns the line over but leaves its points: the point
  // it keeps can be its drawn end in walking order, the joint itself, and
  // "ahead" of that is the circle's far crossing. The line then begins
  // where the tool stands on its path (the way back of a there-and-back
  // cut came down a side onto an R10.1 arc whose circle the side's line
  // crosses at the joint and 12.4 further on; it went on to the far
  // crossing, 2.9 into the wall of the side below).
  if (!e0.circle && !byEnd && run.RangeStep < 0) {
    const geom::Vec2 tool{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
    if (geom::Dot(near - tool, e0.u) > kOnContour) near = tool;
  }
  const bool met = e0.circle ? CircleCircleNear(e0.c, e0.r, e1.c, e1.r, near, joint)
                   : byEnd   ? LineCircleNear(e0.p, e0.u, e1.c, e1.r, gone.current.b, joint)
                             : LineCircleAhead(e0.p, e0.u, e1.c, e1.r, near, joint);
  // Across what the offset consumed the drawn elements' crossing may lie
  // far from the run (an R4.74 round between two arcs whose paths do not
  // meet; their circles crossed 6.0 from the round, and going round that
  // crossing left 0.099 of the round's wall uncut in a program that
  // looked complete): the tool goes round the run's own outside corners
  // first, where that keeps clear.
  if (met && run.core.TransformMode == 4 && run.JoinedAcrossConsumed()) {
    ConsumedCorners way;
    const NcElement current = run.R0, following = run.R1;
    if (GoRoundConsumedCorners(run, current, following, way)) return 1;
  }
  geom::Vec2 start{};
  if (!met && run.core.TransformMode == 4 && run.JoinedAcrossConsumed() && JointAsDrawn(run, start)) {
    // A side or an arc and the arc after it with what the offset consumed
    // between them (a step shorter than the tool is wide, a fillet
    // smaller than its radius) meet nowhere as drawn, and the fit below
    // never closes that gap (two arcs either side of an R3.7
    // fillet, error 13). The tool goes round where the arc begins as
    // drawn instead: from where the current element's path first comes
    // the offset near it (an arc's path, about its centre, where it comes
    // nearest its end), round it at the offset, onto the arc's path (the
    // check of the join across what was consumed then holds the path to
    // the tool's radius from it).
    // Our own construction: the corner fit has no joint to go round here.
    geom::Vec2 p{};
    const geom::Vec2 sideStart{run.R0.d6, run.R0.d7};
    const geom::Vec2 pathEnd = sideStart - run.R0.d1 * geom::Vec2{run.R0.d2, run.R0.d3};
    const bool comesNear =
        run.R0.d1 == 0.0 ? LineCircleAhead(sideStart, {run.R0.d2, run.R0.d3}, start, std::fabs(offset), sideStart, p)
                         : CircleCircleNear(sideStart, std::fabs(run.R0.d1), start, std::fabs(offset), pathEnd, p);
    if (comesNear) {
      const geom::Vec2 u1 = TangentAt(run.R1, {run.R1.d4, run.R1.d5}, start);
      const geom::Vec2 q = start + offset * LeftNormal(u1);
      bool finite = true;
      for (const double v : {p.x, p.y, q.x, q.y}) finite = finite && std::isfinite(v);
      if (finite) {
        run.GoRoundJoint(p, q, start, offset > 0.0 ? -1.0 : 1.0, offset, u1);
        return 1;
      }
    }
  }
  // Nor where the next path ends near it: the tool goes round both ends
  // of the consumed run where both are outside corners.
  ConsumedCorners way;
  if (!met && run.core.TransformMode == 4 && run.JoinedAcrossConsumed()) {
    const NcElement current = run.R0, following = run.R1;
    if (GoRoundConsumedCorners(run, current, following, way)) return 1;
  }
  // Else, where only one end of it is an outside corner, round that end onto
  // the other element's path, where that keeps clear (an R4.0 round after an
  // outside corner and before an inside one; two short sides; both stopped with
  // error 13). Where both are, going round one alone leaves the other's wall
  // uncut, unless the tool cannot stand on the next path square to the far one:
  // then no way reaches that end's wall from the next path, and the way round
  // the near end alone is taken (our own: the way back of a cut there and back
  // came along an R0.3 path to an R3.5 round consumed before a 0.33 piece of an
  // R12.3 bump; the place square to the piece's end lies 0.33 inside the wall
  // of the R9.7 bump drawn before it, the way round both ends was refused and
  // the corner fit stopped with error 13).
  if (!met && run.core.TransformMode == 4 && (!way.bothOutside || NextStartOutOfReach(run, run.R1)) &&
      run.JoinedAcrossConsumed() && GoRoundBesideConsumed(run, run.R0, run.R1, Beside::kCrossingTooNear)) {
    return 1;
  }
  if (!met) {
    // Elements that only touch, or miss by a drawing's rounding, are
    // met by the fit; a gap it cannot close stops the run.
    const bool rounded = run.core.TransformMode == 4 && run.engine.contour.FineFitWord == 0;
    const JointFit fit = FitJoint(e0, e1, near, near, rounded, run.engine.contour.DampingSwitch != 0);
    run.engine.contour.CornerFitCorrection = fit.smallest;
    run.ErrorWorkingValue = fit.smallest;
    // Our own construction: an arc's path joined across what the offset
    // consumed to the path of an arc that its circle misses as drawn, far
    // off, so that the fit has no joint to close on (a pocket's notch
    // behind a mouth 11.5 wide under a radius of 8; the round the range
    // was rebuilt with at the mouth's near corner was joined across the
    // notch's R12.5 arc and top side to the R15.5 arc ending at its far
    // corner; the fit stopped with error 13). Where their paths cross,
    // the tool goes round the current arc's path to the crossing it comes
    // to first and on along the next arc's path, held to every wall and
    // clear of what was consumed.
    if (!fit.converged && e0.circle && run.core.TransformMode == 4 && run.JoinedAcrossConsumed()) {
      const geom::Vec2 tool{run.engine.contour.LastCommandPoint[0], run.engine.contour.LastCommandPoint[1]};
      if (EndArcAtFirstCircleCrossing(run, tool, run.RangeStart, WalkedBefore(run))) return 1;
    }
    if (!fit.converged) return run.StopWithError(kErrorCornerFit);
    joint = fit.joint;
  }
  return std::nullopt;
}

// Where the current arc's path ends beside the joint gone round across
// consumed elements: `p`, or where that path first meets the circle of the
// radius about the joint.
static geom::Vec2 ArcPathEndNearJoint(const RunContext& run, geom::Vec2 joint, geom::Vec2 p, geom::Vec2 u0,
                                      double offset) {
  const geom::Vec2 centre{run.R0.d6, run.R0.d7};
  const double pathRadius = std::fabs(run.R0.d1), reach = std::fabs(offset);
  const double apart = geom::Distance(joint, centre);
  if (apart > 1e-9 && std::fabs(apart - pathRadius) < reach - 1e-7 && apart + pathRadius > reach) {
    geom::Vec2 met[2];
    const int count = geom::CircleCircle(centre, pathRadius, joint, reach, met);
    if (count == 1) p = met[0];
    if (count == 2) p = geom::Dot(met[0] - p, u0) < geom::Dot(met[1] - p, u0) ? met[0] : met[1];
  } else if (apart > 1e-9 && apart + pathRadius > reach && std::fabs(apart - pathRadius) > reach + 1e-7 &&
             std::fabs(apart - pathRadius) - reach < kWallAllowance) {
    // Our own construction: the joint can stand a hair beyond the reach
    // of the arc's path, on the far side of the arc's circle; on the
    // joint's radial at the offset from it the tool then stands that hair
    // nearer the arc's own end than the radius. It leaves the path where
    // that comes nearest the joint, on the same radial (a pocket's R44.4
    // arc before a consumed 0.012 fillet at an outside corner of 8
    // degrees, the side after it starting 0.0016 outside the arc's
    // circle; the arc's path ended 0.002 into the arc's end, error 2069).
    p = centre + pathRadius * geom::UnitOr(joint - centre, {1.0, 0.0});
  }
  return p;
}

int RunContext::GoRoundDrawnJoint(double offset) {
  // The joint of the elements as drawn (before the offset), and the two
  // tool positions beside it: P at the end of the current element, Q at the
  // start of the next. The tool goes round the joint from P to Q at the
  // offset distance.
  geom::Vec2 joint{};
  if (R1.d1 == 0.0) {
    joint = DrawnJointWithNextLine(*this, offset);
  } else if (const std::optional<int> done = DrawnJointWithNextArc(*this, offset, joint)) {
    return *done;
  }
  const geom::Vec2 u0 = TangentAt(R0, {R0.d6, R0.d7}, joint);
  const geom::Vec2 u1 = TangentAt(R1, {R1.d4, R1.d5}, joint);
  geom::Vec2 p = joint + offset * LeftNormal(u0);
  const geom::Vec2 q = joint + offset * LeftNormal(u1);
  for (const double v : {p.x, p.y, q.x, q.y}) {
    if (!std::isfinite(v)) return StopWithError(kErrorCornerFit);
  }
  const double turn = u0.x * u1.y - u0.y * u1.x;
  // Our own construction: across what the offset consumed the joint gone
  // round can stand a little off the current arc's circle, towards its
  // path; the path then comes nearer the joint than the radius either side
  // of the joint's radial, and the arc ends where its path first meets the
  // circle of the radius about the joint, before that radial (a boss's
  // R13.4 arc before a consumed 0.019 side that turns 6 degrees out from
  // it, the side's far end 0.0026 outside the arc's circle; ended on the
  // radial, the arc's path ran 0.002 into that side's wall, error 2069).
  if (R0.d1 != 0.0 && core.TransformMode == 4 && JoinedAcrossConsumed()) {
    p = ArcPathEndNearJoint(*this, joint, p, u0, offset);
  }
  // Across what the offset consumed the drawn elements' crossing is no
  // drawn point of the wall: where going round it would bring the tool
  // nearer a wall than the radius (a drawn corner of the consumed run a
  // hair off the crossing), the tool goes round the run's one outside
  // corner instead, where that keeps clear. (Own construction; a side and
  // an arc either side of a consumed 0.014 chamfer, their drawn crossing
  // 0.003 short of the side's end; round it the tool came 0.004 into the
  // circle of the side's end, and a later move stopped the run with error
  // 2069.)
  if (R1.d1 != 0.0 && core.TransformMode == 4 && JoinedAcrossConsumed() &&
      RoundDipsIntoWall(*this, p, q, joint, turn > 0.0)) {
    ConsumedCorners way;
    const NcElement current = R0, following = R1;
    if (GoRoundConsumedCorners(*this, current, following, way, 1)) return 1;
  }
  GoRoundJoint(p, q, joint, turn > 0.0 ? 1.0 : -1.0, offset, u1);
  return 1;
}

void RunContext::GoRoundJoint(geom::Vec2 p, geom::Vec2 q, geom::Vec2 joint, double sense, double offset,
                              geom::Vec2 nextDirection) {
  ContourWords& c = engine.contour;
  c.CornerP = {p.x, p.y};
  c.CornerQ = {q.x, q.y};
  c.CornerJoint = {joint.x, joint.y};
  c.CornerSense = sense;
  R0.d4 = p.x;
  R0.d5 = p.y;
  NcElement marker{};
  marker.number = R1.number;
  marker.code = kCornerCode;
  marker.flags = kCornerFlags;
  marker.d0 = sense;  // the sense the tool goes round the joint
  // The corner's centre (the joint) lies d1 to the left of the direction
  // the next element leaves in, from Q.
  marker.d1 = -offset;
  marker.d2 = nextDirection.x;
  marker.d3 = nextDirection.y;
  marker.d4 = q.x;
  marker.d5 = q.y;
  marker.d6 = joint.x;
  marker.d7 = joint.y;
  R1 = marker;
  // The real next element is fetched again after the corner.
  RangeStart -= RangeStep;
}

bool RunContext::StepRoundConsumedElement() {
  // Two lines running the same way at different offsets meet only where
  // the short elements between them (a step the tool is too wide to
  // follow) were left out of the walk. Going straight across from one to
  // the other would cut the step's outer corner away; the tool goes round
  // that corner instead, at the offset, from the line nearer the part to
  // the one farther out. Joining the two lines by their start points alone
  // (what a pair of lines without a crossing otherwise gets, the plain join
  // of the elements either side of what the walk skips) fails this case,
  // so the corner is built here: without it step-1 (a 1 mm step, cut
  // inside and outside) and short sides beside such steps leave
  // the step's neighbouring wall uncut in programs that look complete.
  const double offset = ElementOffset();
  if (core.TransformMode != 4 || offset == 0.0 || R0.d1 != 0.0 || R1.d1 != 0.0 || RangeStep != 1) return false;
  const geom::Vec2 u{R0.d2, R0.d3};
  if (u.x * R1.d2 + u.y * R1.d3 < 0.999999) return false;
  // The consumed elements stand in the table just before the next one, or,
  // at the joint that closes the contour, at the end of the range (a 0.1
  // jog at the range's end between two parallel sides; the closing join ran
  // straight from the one side's start to the other's, leaving up to 0.1 of
  // the side's wall uncut).
  // The run is read in walking order: at the closing joint it may begin at
  // the range's end and go on at its head, and the step's foot is then the
  // start of the range's last element, not of the element before the head.
  ConsumedRun gone;
  if (!ConsumedRunOf(*this, gone)) return false;
  const geom::Vec2 stepFoot = gone.gone0.a;
  const geom::Vec2 stepTop = gone.gone1.b;
  const geom::Vec2 n = LeftNormal(u);
  const double r = std::fabs(offset), side = offset > 0.0 ? 1.0 : -1.0;
  const geom::Vec2 startA{R0.d4, R0.d5};  // the current line, offset
  const geom::Vec2 startB{R1.d4, R1.d5};  // where the next begins, offset
  // How far the next line's offset lies beyond the current one's, towards the tool.
  const double beyond = ((startB.x - startA.x) * n.x + (startB.y - startA.y) * n.y) * side;
  if (std::fabs(beyond) < kOnContour || std::fabs(beyond) > 2.0 * r) return false;
  // The step's outer corner is its end on the line farther out; the tool
  // meets that corner's circle coming along the current line (the next
  // lies farther out) or leaves it along the next (the current does).
  const bool nextFartherOut = beyond > 0.0;
  const geom::Vec2 joint = nextFartherOut ? stepTop : stepFoot;
  const geom::Vec2 from = nextFartherOut ? startA : startB;
  // The point on the circle lies on the path of the line it is met along, in
  // that line's own direction: the two sides are parallel only to within a
  // millionth, and along the current line's direction the point of the next
  // came 0.0015 off its path, into its wall over 2.8.
  const geom::Vec2 along = nextFartherOut ? u : geom::Vec2{R1.d2, R1.d3};
  const geom::Vec2 w = from - joint;
  const double wu = w.x * along.x + w.y * along.y;
  const double disc = wu * wu - (w.x * w.x + w.y * w.y - r * r);
  if (disc < 0.0) return false;
  const double t = nextFartherOut ? -wu - std::sqrt(disc) : -wu + std::sqrt(disc);
  const geom::Vec2 onCircle = from + t * along;
  // Where the current line ends beside the joint when the next lies nearer the part.
  const geom::Vec2 square = joint + offset * n;
  const geom::Vec2 p = nextFartherOut ? onCircle : square;
  const geom::Vec2 q = nextFartherOut ? startB : onCircle;
  // Round the outside of the step, against the turning sense of the offset
  // side. The corner finds its centre square off the direction it is left
  // in at Q: the tangent of its circle there.
  GoRoundJoint(p, q, joint, -side, offset, RoundingDirection(joint, q, offset));
  return true;
}

}  // namespace qup
