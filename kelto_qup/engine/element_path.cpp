// The start and the path of one contour element. At a contour's first
// element the tool is brought to the contour (the queued approach moves
// traced back to where they start, the rapid moves there, then the approach
// written), unless the contour begins where the last one ended: then a
// linking move is opened instead. Straight moves that go on in one
// direction and one slope are collected in the pending linking move and
// written as one; a long move can get zones of reduced feed at its ends.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/inside_corners.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/wall_guard.h"
#include "platform/text.h"

namespace qup {

using geom::kTwoPi;

namespace {

constexpr int kOutputGateClosed = 0x8000;
constexpr int kMergeFlags = 0xED00;  // SnapshotFlags: moves are collected
constexpr int kTestCornerFactors = 0x200;  // OutputOptionWord: corner factors tested after a move
constexpr double kHeightJump = 780.0;
constexpr int kMaxMerges = 20;
constexpr double kCrossLimit = 0.00001;
constexpr double kSlopeLimit = 0.001;
constexpr double kTiny = 1e-7;
constexpr double kZoneFactor = 2.1;  // a move longer than this many zones is split
constexpr int kZonesOn = 0x1000;
constexpr int kZoneSplitSeen = 0x01;
constexpr int kNoZoneBeforeEnd = 0x02;
// Heights closer than this (mm) are one level: below the 0.001 the program writes.
constexpr double kLevelTolerance = 0.0005;
// The part's top is the work's Z zero, from which the CAM data measures
// every depth.
constexpr double kPartTop = 0.0;
constexpr int kErrorCutInCrossing = 7;  // the cut-in's lead meets the contour only in the wall
constexpr int kContourCommand = 0x7100;

bool IsCornerMarker(const NcElement& e) { return e.code == 0x1001 || e.flags == 0x11300; }

double SlopeDegrees(double rise, double run, double degreesPerRadian) {
  if (std::hypot(rise, run) <= kTiny) return 0.0;
  const double angle = std::atan2(rise, run) * degreesPerRadian;
  return std::fabs(angle) < kTiny ? 0.0 : angle;
}

// Onto the next stroke of a character: the tool goes up from where the last
// stroke ended to the level the contour's approach came down from, across
// at that level to above where the lead meets the next stroke (R0's end, as
// the join left it), and down onto it at the approach's descent feed; the
// walk goes on from there as after an approach. A rapid never runs below
// that level.
int LiftOntoNextStroke(RunContext& run) {
  ContourWords& c = run.engine.contour;
  c.StrokeLiftPending = 0;
  const std::array<double, 2> foot = {run.R0.d4, run.R0.d5};
  const std::array<double, 3> at = run.job.CurrentPoint;
  const double depth = run.R1.d7;
  const double level = std::max({c.StrokeLiftLevel, at[2], depth});
  const double feed = c.StrokeDescentFeed > 0.0 ? c.StrokeDescentFeed : run.ContourFeed();
  if (run.EmitPathMove(0, at[0], at[1], level, 0.0) == kStopRun ||
      run.EmitPathMove(0, foot[0], foot[1], level, 0.0) == kStopRun ||
      run.EmitPathMove(1, foot[0], foot[1], depth, feed) == kStopRun) {
    return kStopRun;
  }
  c.LastCommandPoint = foot;
  c.LastOutputPoint = foot;
  c.Pending.MoveBaseHeight = depth;
  run.ElementIndex = kReady;
  run.core.NextFeed = run.ContourFeed();
  return 1;
}

}  // namespace

// The way the walk takes from the foot of the cut-in's lead onto the
// element the lead meets (`e` as the table holds it, walked backwards when
// `backwards`), where that foot lies past the element's far end in walking
// order, on its line's or circle's run, by more than `clearance`: the walk
// then goes back along the line, or on round the circle the long way, to
// the element. The way is taken to the element's middle and must keep
// `clearance` from the walls (`keep`). A foot far before a line's start
// counts only where the way onto the line crosses a wall (`keep` is then
// 0.001); a foot over the element, before an arc's start, or just past its
// end (a short element whose path the offset ends early) has no way to
// look at.
std::optional<GuardedMove> WayOntoElement(const ElementTable& elements, int index, bool backwards,
                                          const std::array<double, 2>& foot, double clearance, double& keep,
                                          bool toPathStart) {
  constexpr double kOnElement = 0.001;
  keep = clearance;
  const NcElement& e = elements[index];
  const int kind = e.code & 0xFF00;
  GuardedMove way{foot[0], foot[1], foot[0], foot[1]};
  if (kind == kCodeLine) {
    // A table line runs from d6/d7 to d4/d5 along d2/d3.
    const double length = std::hypot(e.d4 - e.d6, e.d5 - e.d7);
    const double along = (foot[0] - e.d6) * e.d2 + (foot[1] - e.d7) * e.d3;
    const double walked = backwards ? length - along : along;
    way.x1 = foot[0] + (0.5 * length - along) * e.d2;
    way.y1 = foot[1] + (0.5 * length - along) * e.d3;
    // A foot far before the line's start, where the lead aimed at a
    // consumed first element meets the next one's path: the walk goes on
    // along that path to the line, and where that way crosses a wall it
    // runs through the part (a lead from beside a 0.14 side met the first
    // kept side's path 70 before its start, across the boss; the tool was
    // fed there and stopped with 2069). Near the start the path may well
    // pass within the radius of the wall before it (an inside corner it has
    // not yet reached): only a way that crosses a wall is refused.
    if (walked < -std::max(kOnElement, clearance)) {
      keep = kOnElement;
      if (toPathStart) {
        const double to = backwards ? length : 0.0;
        way.x1 = foot[0] + (to - along) * e.d2;
        way.y1 = foot[1] + (to - along) * e.d3;
      }
      return way;
    }
    if (walked <= length + std::max(kOnElement, clearance)) return std::nullopt;
  } else if (kind == kCodeArc) {
    // A table arc runs from d2/d3 to d4/d5 about d6/d7, counter-clockwise
    // for a positive radius d1.
    const double r = std::hypot(foot[0] - e.d6, foot[1] - e.d7);
    if (e.d1 == 0.0 || r < 1e-9) return std::nullopt;
    // Past the end of an arc that the next arc of its circle goes on from
    // (a circle drawn as several arcs), the foot lies on one of the arcs
    // after it, and the walk goes on from there along it
    // (StayOnCircleAheadOfTool): the arc's end is the last such arc's.
    // Past that one too, the walk has no arc to go on with and goes back
    // round the circle the long way, as from a single arc (a pocket's R37.4
    // arc drawn as three arcs, the lead through the first one's centre from
    // beside the R6.6 round after them met its path 6.6 degrees past the
    // third one's end; the walk went round the circle into the wall after
    // the round, error 2069).
    const int step = backwards ? -1 : 1;
    int lastOnCircle = index;
    for (int n = 0; n < elements.ElementCount && NextArcOnSameCircle(elements, lastOnCircle, step, kOnElement); ++n) {
      if ((elements[lastOnCircle + step].d1 > 0.0) != (e.d1 > 0.0)) return std::nullopt;
      lastOnCircle += step;
    }
    const NcElement& tail = elements[lastOnCircle];
    const bool ccw = (e.d1 > 0.0) != backwards;
    const double sx = backwards ? e.d4 : e.d2, sy = backwards ? e.d5 : e.d3;
    const double ex = backwards ? tail.d2 : tail.d4, ey = backwards ? tail.d3 : tail.d5;
    const double a0 = std::atan2(sy - e.d7, sx - e.d6);
    // Turns from the walked start in the walking sense, in [0, 2 pi).
    auto turn = [&](double x, double y) {
      const double t = (ccw ? 1.0 : -1.0) * (std::atan2(y - e.d7, x - e.d6) - a0);
      return std::fmod(std::fmod(t, kTwoPi) + kTwoPi, kTwoPi);
    };
    const double sweep = turn(ex, ey);
    if (sweep <= 0.0) return std::nullopt;  // a whole circle: every foot is on it
    const double at = turn(foot[0], foot[1]);
    const double slack = std::max(kOnElement, clearance) / std::max(r, 1.0);
    if (at <= sweep + slack || at >= kTwoPi - slack) return std::nullopt;
    // Nearer the start than the end, the foot lies before the arc; more
    // than a quarter turn past its end, across the circle from it (a
    // cut-in point near the centre), the lead says nothing of which way.
    if (kTwoPi - at < at - sweep || at - sweep > 0.25 * kTwoPi) return std::nullopt;
    const double own = lastOnCircle == index ? sweep : turn(backwards ? e.d2 : e.d4, backwards ? e.d3 : e.d5);
    const double middle = a0 + (ccw ? 0.5 : -0.5) * own;
    way.x1 = e.d6 + r * std::cos(middle);
    way.y1 = e.d7 + r * std::sin(middle);
    way.arc = true;
    way.cx = e.d6;
    way.cy = e.d7;
    way.ccw = ccw;
  } else {
    return std::nullopt;
  }
  return way;
}

bool WayOntoElementEntersWall(const WallGuard& walls, const ElementTable& elements, int index, bool backwards,
                              const std::array<double, 2>& foot, double clearance, bool toPathStart) {
  double keep = clearance;
  const std::optional<GuardedMove> way = WayOntoElement(elements, index, backwards, foot, clearance, keep, toPathStart);
  return way && walls.Intrusion(*way, keep, 0.0, 0.0).into > 0.0;
}

namespace {

// Where the tool goes back to after the cut-in's lead has brought it onto
// the path of an open contour's first line. The foot of the lead lies
// further along that path than where the line's wall begins when the offset
// consumes the element before it (a small arc or a short step at the
// contour's start) and the lead, aimed at that element, meets the line's
// path past it; or when the first element is that short step itself, its
// path turned over, and the walk goes on at once along the next line's path
// from where the two meet. The walk would cut the line from the foot on and
// leave the wall behind it uncut in a program that looks finished. So the
// tool runs back along the line's path from the foot towards the line's
// start, as far as it keeps the radius from every wall, and the line is cut
// from there. (Own construction: the set-up joins the lead to the first
// element where they cross and cuts on from that crossing, and short first
// sides left 0.8, 0.5 and 1.2 of wall behind it.) The foot itself when
// there is nothing to go back for.
std::array<double, 2> BackAlongOpenFirstLine(const RunContext& run, const NcElement& first,
                                            std::array<double, 2> foot) {
  constexpr double kWorthGoingBack = 0.005;
  constexpr double kOnPath = 0.001;
  if ((first.code & 0xFF00) != kCodeLine || !run.IsEntryLead(run.R0)) return foot;
  // The first line's path begins at d4/d5 and runs along d2/d3 in the
  // walk's direction.
  std::array<double, 2> u = {first.d2, first.d3};
  double along = (foot[0] - first.d4) * u[0] + (foot[1] - first.d5) * u[1];
  if (along < -kWorthGoingBack) {
    // The foot lies behind the first line's start: that line's path is
    // turned over, and the tool goes on along the next line's, which passes
    // through the foot at the tool's radius from the line as drawn (a line
    // of the table runs from d6/d7 to d4/d5, the other way walked backwards).
    const int next = run.RangeStart + run.RangeStep;
    if (run.RangeStep == 0 || next <= 0 || next >= run.elements.ElementCount) return foot;
    const NcElement& e = run.elements[next];
    if ((e.code & 0xFF00) != kCodeLine) return foot;
    const bool backwards = run.RangeStep < 0;
    const std::array<double, 2> a = backwards ? std::array<double, 2>{e.d4, e.d5} : std::array<double, 2>{e.d6, e.d7};
    const std::array<double, 2> b = backwards ? std::array<double, 2>{e.d6, e.d7} : std::array<double, 2>{e.d4, e.d5};
    const double l = std::hypot(b[0] - a[0], b[1] - a[1]);
    const NcElement& command = run.engine.contour.SectionCommand;
    const double radius = (command.flags & 3) != 0 ? std::fabs(command.d1) : 0.0;
    if (!(l > 0.0)) return foot;
    u = {(b[0] - a[0]) / l, (b[1] - a[1]) / l};
    const double across = (foot[0] - a[0]) * u[1] - (foot[1] - a[1]) * u[0];
    if (std::fabs(std::fabs(across) - radius) > kOnPath) return foot;
    along = (foot[0] - a[0]) * u[0] + (foot[1] - a[1]) * u[1];
  }
  if (!(along > kWorthGoingBack)) return foot;
  const double back = OpenEndRunAlong(run, run.engine.contour.LeadElementIndex, foot, {-u[0], -u[1]}, along);
  if (!(back > kWorthGoingBack)) return foot;
  return {foot[0] - back * u[0], foot[1] - back * u[1]};
}

// Whether the walk has taken up nothing after the element `index` but
// points and consumed elements: the range stands on the element taken up
// next (R1), so R0 then holds the path of `index`.
// Where the walk has come to its range's end, the exit lead built behind
// the job's elements stands next: then nothing may be taken up after
// `index` up to the contour's last element, the one that lead was built
// from (the walk entered past its first elements on the last arc, whose
// path the tool then ran the long way round through the part).
bool NothingTakenUpSince(const RunContext& run, int index) {
  int at = run.RangeStart;
  const int step = run.RangeStep;
  if (at <= 0 || at >= run.elements.ElementCount) return false;
  if (at == run.job.JobElementCount + 2) {
    const int last = run.engine.contour.LeadElementIndex;
    if (last <= 0 || last >= run.job.JobElementCount || (last - index) * step < 0) return false;
    at = last + step;
  }
  if ((at - index) * step <= 0) return false;
  for (int i = index + step; i != at; i += step) {
    const NcElement& between = run.elements[i];
    const int kind = between.code & 0xFF00;
    if ((kind == kCodeLine || kind == kCodeArc) && (between.flags & 0xFFFF) != kConsumedMark) return false;
  }
  return true;
}

}  // namespace

// How far round the circle about `centre` from `from` to `to`, in [0, 2pi),
// counter-clockwise when `ccw`.
double TurnFrom(std::array<double, 2> centre, std::array<double, 2> from, std::array<double, 2> to, bool ccw) {
  const double a0 = std::atan2(from[1] - centre[1], from[0] - centre[0]);
  const double t = std::fmod((ccw ? 1.0 : -1.0) * (std::atan2(to[1] - centre[1], to[0] - centre[0]) - a0), kTwoPi);
  return t < 0.0 ? t + kTwoPi : t;
}

bool NextArcOnSameCircle(const ElementTable& elements, int index, int step, double tolerance) {
  const NcElement& e = elements[index];
  const int after = index + step;
  if (after <= 0 || after >= elements.ElementCount) return false;
  const NcElement& n = elements[after];
  return (n.code & 0xFF00) == kCodeArc && std::fabs(std::fabs(n.d1) - std::fabs(e.d1)) < tolerance &&
         std::hypot(n.d6 - e.d6, n.d7 - e.d7) < tolerance;
}

// Runs the tool back round the path of an open contour's arc, on the
// circle about `centre` through `from`, where the walk goes round it
// counter-clockwise when `ccw`: from `from` towards the arc's drawn start
// `start`, as far as it keeps the radius from every wall of the open curve
// of `seed` (OpenEndRunRound), no further back than half a turn, in chords
// as the contour's arcs are written. With `comeBack` the tool then goes
// round again to `from`, where the arc is cut on from (a straight way back
// would cut across the arc's path into its wall). `to` is where the tool
// ends. 1 when it ran, 0 when there was nothing worth running back for,
// kStopRun when a move stopped the run.
int RunBackRoundOpenArc(RunContext& run, int seed, std::array<double, 2> from, std::array<double, 2> centre,
                        std::array<double, 2> start, bool ccw, double z, bool comeBack, std::array<double, 2>& to) {
  constexpr double kWorthGoingBack = 0.005;
  to = from;
  const double r = std::hypot(from[0] - centre[0], from[1] - centre[1]);
  if (!(r > 1e-9)) return 0;
  const double sense = ccw ? 1.0 : -1.0;
  const double a = std::atan2(from[1] - centre[1], from[0] - centre[0]);
  const double back = TurnFrom(centre, start, from, ccw);
  if (!(back * r > kWorthGoingBack) || back > 0.5 * kTwoPi) return 0;
  const double turn = OpenEndRunRound(run, seed, from, centre, !ccw, back);
  if (!(turn * r > kWorthGoingBack)) return 0;
  const double step = run.ChordStepDegrees(r) * run.core.RadiansPerDegree;
  const int n = step > 0.0 ? std::max(1, static_cast<int>(std::ceil(turn / step - 1e-9))) : 1;
  const int moves = comeBack ? 2 * n : n;
  for (int k = 1; k <= moves; ++k) {
    const double t = a - sense * turn * (k <= n ? k : 2 * n - k) / n;
    to = {centre[0] + r * std::cos(t), centre[1] + r * std::sin(t)};
    if (run.EmitPathMove(1, to[0], to[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  }
  return 1;
}

namespace {

// Where the walk of an open contour began on an arc past its first
// element (the lead was aimed at it, the first element's path lying in its
// wall: OpenEntryPastFirstElement), the tool, come down on the arc's path at the
// lead's foot, runs back round that path towards the arc's drawn start as
// far as it keeps the radius from every wall, and the arc is cut from
// there: the arc's wall before the foot would be left uncut in a program
// that looks finished. The tool comes back round to the foot; kStopRun
// when a move stopped the run. A foot past the arc's end is left to
// CutOpenEntryArcFromItsWall, before the arc is cut.
// (Own construction.)
int BackRoundOpenEntryArc(RunContext& run, std::array<double, 2> foot, double z) {
  const int index = run.engine.contour.OpenEntryElement;
  if (index <= 0 || index >= run.elements.ElementCount || !run.IsEntryLead(run.R0)) return 0;
  const NcElement& e = run.elements[index];
  if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0) return 0;
  const bool backwards = run.RangeStep < 0;
  // A table arc runs from d2/d3 to d4/d5 about d6/d7, counter-clockwise
  // for a positive radius.
  const std::array<double, 2> centre = {e.d6, e.d7};
  const std::array<double, 2> start = backwards ? std::array<double, 2>{e.d4, e.d5} : std::array<double, 2>{e.d2, e.d3};
  const std::array<double, 2> end = backwards ? std::array<double, 2>{e.d2, e.d3} : std::array<double, 2>{e.d4, e.d5};
  const bool ccw = (e.d1 > 0.0) != backwards;
  if (TurnFrom(centre, start, foot, ccw) > TurnFrom(centre, start, end, ccw) + 1e-9) return 0;
  std::array<double, 2> to{};
  // Where a line before the arc runs on into its path where the arc begins,
  // the tool, come round to there, goes on back along the line's path as far
  // as it keeps clear, and comes back along it and round to the foot: run
  // back round the arc only, the line's wall it reaches would be left uncut.
  // (Our own: a 1.1 side tangent to an R0.8 round entered within its sweep
  // past a short head.)
  constexpr double kOnPath = 0.001, kWorthGoingBack = 0.005;
  const int before = index - run.RangeStep;
  const double r = std::hypot(foot[0] - centre[0], foot[1] - centre[1]);
  const double a0 = std::atan2(start[1] - centre[1], start[0] - centre[0]);
  const std::array<double, 2> begins = {centre[0] + r * std::cos(a0), centre[1] + r * std::sin(a0)};
  if (before > 0 && before < run.elements.ElementCount && (run.elements[before].code & 0xFF00) == kCodeLine) {
    const NcElement& line = run.elements[before];
    // A table line runs from d6/d7 to d4/d5 along d2/d3.
    const std::array<double, 2> lineStart = backwards ? std::array<double, 2>{line.d4, line.d5}
                                                      : std::array<double, 2>{line.d6, line.d7};
    const std::array<double, 2> u = backwards ? std::array<double, 2>{-line.d2, -line.d3}
                                              : std::array<double, 2>{line.d2, line.d3};
    const double length = (start[0] - lineStart[0]) * u[0] + (start[1] - lineStart[1]) * u[1];
    // The line's path ends where the arc's begins: the line ends where the
    // arc begins, running on as the arc does there.
    const double rx = start[0] - centre[0], ry = start[1] - centre[1], rl = std::hypot(rx, ry);
    const std::array<double, 2> t = ccw ? std::array<double, 2>{-ry / rl, rx / rl} : std::array<double, 2>{ry / rl, -rx / rl};
    const double gap = std::hypot(lineStart[0] + length * u[0] - start[0], lineStart[1] + length * u[1] - start[1]);
    const double turn = TurnFrom(centre, begins, foot, ccw);
    if (rl > 1e-9 && length > kWorthGoingBack && gap < kOnPath && std::fabs(t[0] * u[1] - t[1] * u[0]) * r < kOnPath &&
        t[0] * u[0] + t[1] * u[1] > 0.0 && turn * r > kWorthGoingBack && turn <= 0.5 * kTwoPi) {
      const double round = OpenEndRunRound(run, index, foot, centre, !ccw, turn);
      const double along =
          std::fabs(round - turn) * r < kOnPath ? OpenEndRunAlong(run, index, begins, {-u[0], -u[1]}, length) : 0.0;
      if (along > kWorthGoingBack) {
        if (RunBackRoundOpenArc(run, index, foot, centre, begins, ccw, z, false, to) == kStopRun) return kStopRun;
        const std::array<double, 2> back = {begins[0] - along * u[0], begins[1] - along * u[1]};
        if (run.EmitPathMove(1, back[0], back[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
        if (run.EmitPathMove(1, begins[0], begins[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
        const int ran = RunBackRoundOpenArc(run, index, begins, centre, foot, !ccw, z, false, to);
        if (ran == kStopRun) return kStopRun;
        return ran == 1 || run.EmitPathMove(1, foot[0], foot[1], z, run.ContourFeed()) != kStopRun ? 0 : kStopRun;
      }
    }
  }
  // Pieces of the arc's own circle before it (a split arc) that run on into
  // it end to start: their path goes on from the arc's, and the tool runs
  // back round it past the arc's start towards theirs as far as it keeps
  // clear (OpenEntryPastFirstElement looked that this reaches all of their
  // wall it can). Run back to the arc's start only, the wall of those pieces
  // the tool reaches would be left uncut. (Our own: a 0.5 piece of an R60.4
  // arc before the rest of it, 0.2 of its wall uncut.)
  std::array<double, 2> runTo = start;
  const int from = SameCircleArcsBefore(run.elements, 0, 1, run.elements.ElementCount - 1, index, run.RangeStep);
  for (int k = index - run.RangeStep; from != index; k -= run.RangeStep) {
    const NcElement& a = run.elements[k];
    const std::array<double, 2> aStart = backwards ? std::array<double, 2>{a.d4, a.d5} : std::array<double, 2>{a.d2, a.d3};
    if (TurnFrom(centre, aStart, foot, ccw) > 0.5 * kTwoPi) break;
    runTo = aStart;
    if (k == from) break;
  }
  const int ran = RunBackRoundOpenArc(run, index, foot, centre, runTo, ccw, z, true, to);
  return ran == kStopRun ? kStopRun : 0;
}

// Where the walk of an open contour began on a line past its first
// elements, the lead's foot on the line's path before the line's drawn
// start (OpenEntryPastFirstElement), and the element before the line meets
// it at an outside corner: the tool runs along the path from the foot to
// where it begins beside the line's start, goes back round that start as
// far as it keeps the radius from every wall, and comes round again to
// where the line's path begins, from where the line is cut. Run straight
// on, the tool never turns round the corner, and the walls of the short
// elements before it, which it reaches from there, would be left uncut in
// a program that looks finished. `at` takes where the tool ends; 0 when
// nothing was run, 1 when it was, kStopRun when a move stopped the run.
// (Own construction.)
int RoundOpenEntryLineStart(RunContext& run, std::array<double, 2> foot, double z, std::array<double, 2>& at) {
  constexpr double kOnPath = 0.001;
  constexpr double kWorthRunning = 0.005;
  at = foot;
  const int index = run.engine.contour.OpenEntryElement;
  const int step = run.RangeStep;
  if (step == 0 || index <= 0 || index >= run.elements.ElementCount || !run.IsEntryLead(run.R0)) return 0;
  const int before = index - step;
  if (before <= 0 || before >= run.elements.ElementCount) return 0;
  const NcElement& e = run.elements[index];
  const NcElement& p = run.elements[before];
  if ((e.code & 0xFF00) != kCodeLine || ((p.code & 0xFF00) != kCodeLine && (p.code & 0xFF00) != kCodeArc)) return 0;
  const bool backwards = step < 0;
  // A table line runs from d6/d7 to d4/d5 along d2/d3; an arc from d2/d3 to
  // d4/d5 about d6/d7, counter-clockwise for a positive radius.
  const std::array<double, 2> start = backwards ? std::array<double, 2>{e.d4, e.d5} : std::array<double, 2>{e.d6, e.d7};
  const std::array<double, 2> u = backwards ? std::array<double, 2>{-e.d2, -e.d3} : std::array<double, 2>{e.d2, e.d3};
  const bool pArc = (p.code & 0xFF00) == kCodeArc;
  const std::array<double, 2> pEnd = backwards ? (pArc ? std::array<double, 2>{p.d2, p.d3} : std::array<double, 2>{p.d6, p.d7})
                                               : std::array<double, 2>{p.d4, p.d5};
  if (std::hypot(pEnd[0] - start[0], pEnd[1] - start[1]) > kOnPath) return 0;
  const NcElement& command = run.engine.contour.SectionCommand;
  const double radius = (command.flags & 3) != 0 ? std::fabs(command.d1) : 0.0;
  if (!(radius > 0.0)) return 0;
  // The foot on the line's path, before the line's start.
  const double along = (foot[0] - start[0]) * u[0] + (foot[1] - start[1]) * u[1];
  const double across = (foot[0] - start[0]) * -u[1] + (foot[1] - start[1]) * u[0];
  if (!(along < -kWorthRunning) || std::fabs(std::fabs(across) - radius) > kOnPath) return 0;
  const double side = across > 0.0 ? 1.0 : -1.0;  // the tool to the left of the walk when positive
  // The element before's direction of travel at the joint.
  std::array<double, 2> t{};
  if (pArc) {
    const bool ccw = (p.d1 > 0.0) != backwards;
    const double rx = start[0] - p.d6, ry = start[1] - p.d7, rl = std::hypot(rx, ry);
    if (!(rl > 1e-9)) return 0;
    t = ccw ? std::array<double, 2>{-ry / rl, rx / rl} : std::array<double, 2>{ry / rl, -rx / rl};
  } else {
    t = backwards ? std::array<double, 2>{-p.d2, -p.d3} : std::array<double, 2>{p.d2, p.d3};
  }
  // An outside corner turns away from the tool.
  const double turn = t[0] * u[1] - t[1] * u[0];
  if (!(turn * side < -1e-9)) return 0;
  const std::array<double, 2> begins = {start[0] - side * radius * u[1], start[1] + side * radius * u[0]};
  const std::array<double, 2> ended = {start[0] - side * radius * t[1], start[1] + side * radius * t[0]};
  if (run.EmitPathMove(1, begins[0], begins[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  at = begins;
  std::array<double, 2> to{};
  const int ran = RunBackRoundOpenArc(run, index, begins, start, ended, turn > 0.0, z, true, to);
  if (ran == kStopRun) return kStopRun;
  return 1;
}

// Where the walk of an open contour begins past its first elements (their
// paths lie in the walls: OpenEntryPastFirstElement) and the tool comes down
// at a cut-in point away from the foot, the walls of those first elements
// about the contour's drawn start, which the tool touches from beside that
// start only, would be left uncut in a program that looks finished. From the
// cut-in point the tool runs straight towards the drawn start as far as it
// keeps the radius from every wall, and back, where that brings it to touch
// the start; then on to the foot as before. 1 when it ran, 0 when not,
// kStopRun when a move stopped the run. (Own construction: the lead runs
// from the cut-in point to the foot on the entry element's path; a first arc
// of 0.01 and R1.6 before an R5.7 arc, both turned inside out under a radius
// of 6, the tool come down on the lead through the drawn start 11 from it
// and fed to the third element's path; the first arc's wall was left uncut
// at both depths.)
// Where the tool stands elsewhere (`at`: come down at a foot moved round
// the path, with arc leads), it goes to the cut-in point first
// where the straight way keeps clear, and comes back to `at` afterwards.
int ReachTowardsOpenStart(RunContext& run, std::array<double, 2> cutIn, double z,
                          std::optional<std::array<double, 2>> at = std::nullopt) {
  constexpr double kWorthRunning = 0.005;
  constexpr double kOnEnd = 0.001;
  constexpr double kTouch = 0.01;  // within this of the radius the tool touches the start
  // Also where the lead's foot was moved onto a kept arc's path across the
  // consumed arcs at the contour's start.
  const int index = run.engine.contour.OpenEntryElement > 0 ? run.engine.contour.OpenEntryElement
                                                            : run.engine.contour.LeadFootMovedOnto;
  const int step = run.RangeStep;
  if (step == 0 || index <= 0 || index >= run.elements.ElementCount || !run.IsEntryLead(run.R0)) return 0;
  const NcElement& command = run.engine.contour.SectionCommand;
  const double radius = (command.flags & 3) != 0 ? std::fabs(command.d1) : 0.0;
  if (!(radius > 0.0)) return 0;
  const bool backwards = step < 0;
  const auto isPiece = [](const NcElement& e) {
    return (e.code & 0xFF00) == kCodeLine || (e.code & 0xFF00) == kCodeArc;
  };
  // The drawn start: back from the entry element along the elements that
  // meet end to start.
  std::array<double, 2> drawnStart = WalkedStartOf(run.elements[index], backwards);
  bool before = false;
  for (int i = index - step; i > 0 && i < run.elements.ElementCount && isPiece(run.elements[i]); i -= step) {
    const std::array<double, 2> e = WalkedEndOf(run.elements[i], backwards);
    if (std::hypot(e[0] - drawnStart[0], e[1] - drawnStart[1]) > kOnEnd) break;
    drawnStart = WalkedStartOf(run.elements[i], backwards);
    before = true;
  }
  if (!before) return 0;
  const double l = std::hypot(drawnStart[0] - cutIn[0], drawnStart[1] - cutIn[1]);
  if (!(l > radius + kWorthRunning) || !std::isfinite(l)) return 0;
  const std::array<double, 2> u = {(drawnStart[0] - cutIn[0]) / l, (drawnStart[1] - cutIn[1]) / l};
  const double on = OpenEndRunAlong(run, run.engine.contour.LeadElementIndex, cutIn, u, l - radius);
  if (!(on > kWorthRunning) || on < l - radius - kTouch) return 0;
  if (at && !run.LeadKeepsClear(*at, cutIn, radius)) return 0;
  if (at && run.EmitPathMove(1, cutIn[0], cutIn[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  if (run.EmitPathMove(1, cutIn[0] + on * u[0], cutIn[1] + on * u[1], z, run.ContourFeed()) == kStopRun) {
    return kStopRun;
  }
  if (run.EmitPathMove(1, cutIn[0], cutIn[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  if (at && run.EmitPathMove(1, (*at)[0], (*at)[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  return 1;
}

// Where the walk of an open contour begins past its first element, an arc
// hollow on the tool's side that the offset turns inside out
// (OpenEntryPastFirstElement), and neither the reach towards the drawn
// start from the cut-in point nor the runs back from the lead's foot have
// brought the tool to touch that arc (an approach move of its own, such as
// a lead arc, brought it to the foot on the next element's path): the
// arc's wall, which no path of its own reaches, would be left uncut in a
// program that looks finished. Where the arc is short enough that a tool
// standing behind its centre, its radius from both drawn ends, also
// reaches the arc's middle, the tool goes straight from where it stands
// (`at`) to there and back, where that way keeps the radius from every
// wall. 1 when it went, 0 when not, kStopRun when a move stopped the run.
// (Own construction: a 0.096 first arc of R3.9 before an R14.3 hollow
// under a radius of 5, entered by a lead arc onto the hollow's path 44
// degrees before its start; the whole of the first arc's wall was left
// uncut.)
int TouchOpenHeadArc(RunContext& run, std::array<double, 2> foot, std::array<double, 2> at, double z) {
  constexpr double kOnEnd = 0.001;
  constexpr double kTouchReach = 0.005;  // the arc's middle within this of the tool
  constexpr double kWorthGoing = 0.005;
  const int index = run.engine.contour.OpenEntryElement;
  const int step = run.RangeStep;
  const int count = run.elements.ElementCount;
  if (step == 0 || index <= 0 || index >= count || !run.IsEntryLead(run.R0)) return 0;
  const int head = index - step;
  if (head <= 0 || head >= count) return 0;
  const NcElement& arc = run.elements[head];
  if ((arc.code & 0xFF00) != kCodeArc || arc.d1 == 0.0) return 0;
  const bool backwards = step < 0;
  const std::array<double, 2> start = WalkedStartOf(arc, backwards), end = WalkedEndOf(arc, backwards);
  const std::array<double, 2> entryStart = WalkedStartOf(run.elements[index], backwards);
  if (std::hypot(end[0] - entryStart[0], end[1] - entryStart[1]) > kOnEnd) return 0;
  // The arc is the contour's first: nothing before it runs on into it.
  const int before = head - step;
  if (before > 0 && before < count) {
    const NcElement& p = run.elements[before];
    const bool piece = (p.code & 0xFF00) == kCodeLine || (p.code & 0xFF00) == kCodeArc;
    const std::array<double, 2> pEnd = WalkedEndOf(p, backwards);
    if (piece && std::hypot(pEnd[0] - start[0], pEnd[1] - start[1]) <= kOnEnd) return 0;
  }
  const NcElement& command = run.engine.contour.SectionCommand;
  const double offset = (command.flags & 3) != 0 ? command.d1 : 0.0;
  const double radius = std::fabs(offset);
  // Turned inside out: its path's radius (the offset to the left of the
  // arc as drawn) is none; the tool stands on the centre's side.
  const double r = std::fabs(arc.d1);
  if (!(radius > 0.0) || r - (arc.d1 > 0.0 ? offset : -offset) > 0.0 || !(r < radius)) return 0;
  const std::array<double, 2> centre = {arc.d6, arc.d7};
  const bool ccw = (arc.d1 > 0.0) != backwards;
  const double sweep = TurnFrom(centre, start, end, ccw);
  if (!(sweep > 0.0) || !(sweep < 3.141592653589793)) return 0;
  const double half = 0.5 * sweep;
  const double middle = std::atan2(start[1] - centre[1], start[0] - centre[0]) + (ccw ? half : -half);
  const double across = r * std::sin(half);
  const double back = -r * std::cos(half) + std::sqrt(std::max(0.0, radius * radius - across * across));
  if (r + back - radius > kTouchReach) return 0;
  // Touched already where the whole arc lies within the tool's reach of
  // the foot or of where the runs back from it ended.
  const double a0 = std::atan2(start[1] - centre[1], start[0] - centre[0]);
  auto touches = [&](const std::array<double, 2>& p) {
    constexpr int kSamples = 8;
    for (int k = 0; k <= kSamples; ++k) {
      const double a = a0 + (ccw ? sweep : -sweep) * k / kSamples;
      if (std::hypot(centre[0] + r * std::cos(a) - p[0], centre[1] + r * std::sin(a) - p[1]) > radius + kTouchReach) {
        return false;
      }
    }
    return true;
  };
  if (touches(foot) || touches(at)) return 0;
  const std::array<double, 2> touch = {centre[0] - back * std::cos(middle), centre[1] - back * std::sin(middle)};
  const double l = std::hypot(touch[0] - at[0], touch[1] - at[1]);
  if (!(l > kWorthGoing) || !std::isfinite(l)) return 0;
  const std::array<double, 2> u = {(touch[0] - at[0]) / l, (touch[1] - at[1]) / l};
  const double on = OpenEndRunAlong(run, run.engine.contour.LeadElementIndex, at, u, l);
  if (on < l - kOnEnd) return 0;
  if (run.EmitPathMove(1, touch[0], touch[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  return run.EmitPathMove(1, at[0], at[1], z, run.ContourFeed()) == kStopRun ? kStopRun : 1;
}

// Where the walk of an open contour began on a line past its first elements
// (OpenEntryPastFirstElement) and arcs of one circle before it run on
// tangent into it, their path going on from the line's: once the tool has
// run back along the line's path to where it begins (`at`,
// BackAlongOpenFirstLine), it goes on back round the arcs' path towards
// their drawn start as far as it keeps the radius from every wall, and
// comes round again to `at`, from where the line is cut. Run from the line
// only, the arcs' walls the tool reaches would be left uncut. (Our own: two
// R12.02 pieces before a 9.46 side, 0.85 of their wall reached from the
// side's path only; kept back, the cut-in was refused with error 2007.)
// kStopRun when a move stopped the run.
int BackRoundArcsBeforeOpenEntryLine(RunContext& run, const NcElement& first, std::array<double, 2> at, double z) {
  constexpr double kOnPath = 0.001;
  constexpr int kPiecesBack = 64;
  const int index = run.engine.contour.OpenEntryElement;
  const int step = run.RangeStep;
  const int count = run.elements.ElementCount;
  if (step == 0 || index <= 0 || index >= count || !run.IsEntryLead(run.R0)) return 0;
  // The first line's path begins at d4/d5.
  if ((first.code & 0xFF00) != kCodeLine || std::hypot(at[0] - first.d4, at[1] - first.d5) > kOnPath) return 0;
  const NcElement& line = run.elements[index];
  const int before = index - step;
  if ((line.code & 0xFF00) != kCodeLine || before <= 0 || before >= count) return 0;
  const NcElement& arc = run.elements[before];
  if ((arc.code & 0xFF00) != kCodeArc || arc.d1 == 0.0) return 0;
  const bool backwards = step < 0;
  const std::array<double, 2> joint = WalkedStartOf(line, backwards), arcEnd = WalkedEndOf(arc, backwards);
  if (std::hypot(arcEnd[0] - joint[0], arcEnd[1] - joint[1]) > kOnPath) return 0;
  const NcElement& command = run.engine.contour.SectionCommand;
  const double radius = (command.flags & 3) != 0 ? std::fabs(command.d1) : 0.0;
  const std::array<double, 2> centre = {arc.d6, arc.d7};
  // The line's path begins on the arcs' path: they meet tangent.
  const double drawn = std::hypot(joint[0] - centre[0], joint[1] - centre[1]);
  if (!(radius > 0.0) || std::fabs(std::fabs(std::hypot(at[0] - centre[0], at[1] - centre[1]) - drawn) - radius) > kOnPath) {
    return 0;
  }
  int from = before;
  for (int k = 0; k < kPiecesBack && from - step > 0 && from - step < count &&
                  NextArcOnSameCircle(run.elements, from - step, step, kOnPath);
       ++k) {
    from -= step;
  }
  const std::array<double, 2> start = WalkedStartOf(run.elements[from], backwards);
  std::array<double, 2> to{};
  const int ran = RunBackRoundOpenArc(run, index, at, centre, start, (arc.d1 > 0.0) != backwards, z, true, to);
  return ran == kStopRun ? kStopRun : 0;
}

}  // namespace

// Before the arc an open contour's walk began on is cut, where the lead
// met the arc's path past the arc's end, on the way round the outside
// corner after it (OpenEntryPastFirstElement): cut from there the arc would
// run the long way round its circle, and its wall would be left uncut. The
// tool runs back round the arc's path towards its drawn start as far as it
// keeps the radius from every wall, and the arc is cut from there on.
// Where that run does not bring the tool back onto the arc's own path the
// run stops with error 7 (the cut-in meets the contour only in the wall).
// (Own construction.)
int RunContext::CutOpenEntryArcFromItsWall() {
  constexpr double kOnCentre = 0.001;
  ContourWords& c = engine.contour;
  if (c.StartWord == 0 || c.SnapshotCommandCode != kContourCommand || RangeStep == 0) return 0;
  const int index = c.OpenEntryElement;
  if (index <= 0 || index >= elements.ElementCount || R0.d1 == 0.0 || IsCornerMarker(R0)) return 0;
  const NcElement& e = elements[index];
  if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0) return 0;
  // R0 is this arc's path (its centre in the work block), and the walk has
  // taken up nothing after it yet but points and consumed elements.
  if (std::hypot(R3.d4 - e.d6, R3.d5 - e.d7) > kOnCentre) return 0;
  if (!NothingTakenUpSince(*this, index)) return 0;
  const bool backwards = RangeStep < 0;
  const std::array<double, 2> centre = {e.d6, e.d7};
  const std::array<double, 2> start = backwards ? std::array<double, 2>{e.d4, e.d5} : std::array<double, 2>{e.d2, e.d3};
  const std::array<double, 2> end = backwards ? std::array<double, 2>{e.d2, e.d3} : std::array<double, 2>{e.d4, e.d5};
  const std::array<double, 2> at = c.LastCommandPoint;
  const bool ccw = R0.d1 > 0.0;
  if (std::fabs(std::hypot(at[0] - centre[0], at[1] - centre[1]) - std::fabs(R0.d1)) > kOnCentre) return 0;
  const double sweep = TurnFrom(centre, start, end, ccw);
  if (!(TurnFrom(centre, start, at, ccw) > sweep + 1e-9)) return 0;
  // A foot nearer the arc's start than its end, going round the circle,
  // lies before the start: the walk runs on round the path onto the arc.
  if (TurnFrom(centre, start, at, ccw) >= sweep + 0.5 * (kTwoPi - sweep)) return 0;
  // Arcs of the arc's own circle before it (a split arc) that run on into
  // it end to start: their path goes on from the arc's, and the tool runs
  // back on round it towards their start, within half a turn of the foot,
  // as from a foot over the arc (BackRoundOpenEntryArc); the walk then cuts
  // the arc from where it stopped, over their sweep. Where their path at
  // the arc's start lies in a wall, the run stops short of it as before.
  // (Our own: under a radius of 3 or 4, the foot past the
  // end of the last of three arcs of an R5.67 hollow whose path keeps clear
  // all round; run back to the last arc's start only, the wall of the first
  // two would be left uncut.)
  std::array<double, 2> runTo = start;
  const int from = SameCircleArcsBefore(elements, 0, 1, elements.ElementCount - 1, index, RangeStep);
  for (int k = index - RangeStep; from != index; k -= RangeStep) {
    const std::array<double, 2> aStart = WalkedStartOf(elements[k], backwards);
    if (TurnFrom(centre, aStart, at, ccw) > 0.5 * kTwoPi) break;
    runTo = aStart;
    if (k == from) break;
  }
  const double runSweep = TurnFrom(centre, runTo, end, ccw);
  std::array<double, 2> to{};
  const int ran = RunBackRoundOpenArc(*this, index, at, centre, runTo, ccw, job.CurrentPoint[2], false, to);
  if (ran == kStopRun) return kStopRun;
  // (Run back all the way, the tool may stop a rounding's hair behind the
  // first arc's start: that is on their path.)
  const double reached = TurnFrom(centre, runTo, to, ccw);
  if (ran != 1 || (reached > runSweep + 1e-9 && reached < kTwoPi - 1e-9)) {
    return StopWithError(kErrorCutInCrossing);
  }
  c.LastCommandPoint = to;
  c.LastOutputPoint = to;
  return 0;
}

// Before the second element of an open contour is cut, where the path of the
// first one (an arc, or a line before an arc) turned over under the offset:
// the walk reached the second element's path where the two paths cross, a
// point that stands over no part of the first element, and the second
// element's wall between its drawn start and that crossing would be left
// uncut in a program that looks finished. The tool runs back along the
// second element's path (round its circle, or along its line) towards its
// drawn start as far as it keeps the radius from every wall, and the element
// is cut from there. (Own construction: the walk cuts the second element
// from the crossing on; a first arc of 0.1 on an R6.7 circle before an R5.6
// hollow, left 1.9 of the hollow's wall uncut. Two lines are gone back along
// when the tool comes down, BackAlongOpenFirstLine.)
int RunContext::CutSecondElementFromItsWall() {
  constexpr double kWorthGoingBack = 0.005;
  constexpr double kOnCentre = 0.001;
  ContourWords& c = engine.contour;
  if (c.StartWord == 0 || c.SnapshotCommandCode != kContourCommand || RangeStep == 0) return 0;
  if (IsCornerMarker(R0) || ((R0.code & 0xFF00) != kCodeLine && (R0.code & 0xFF00) != kCodeArc)) return 0;
  // Where the second element is the contour's last, the lead out is built
  // before it is cut (the element is joined to that lead, R1) and names the
  // last element: the first is the one the cut-in's lead was aimed at.
  // (Our own: a 0.01 first arc turned over before an R38 arc that ends the
  // contour; taken for the last, the second arc was cut from the crossing
  // of the two paths and 0.35 of its wall left uncut in a program that
  // looked finished.) Not where an overrun runs on past the element's end:
  // its run on is joined after the element was cut, and the tool would go
  // back over the wall it has just cut.
  const int exitLead = job.JobElementCount + 2;
  const bool exitLeadNext = RangeStart == exitLead && exitLead < elements.ElementCount &&
                            c.EntryLeadElementIndex > 0 && (R1.code & 0xFF00) == kCodeLine &&
                            R1.d6 == elements[exitLead].d6 && R1.d7 == elements[exitLead].d7 &&
                            R1.d2 == elements[exitLead].d2 && R1.d3 == elements[exitLead].d3;
  const int first = c.WalkLeadElement > 0 ? c.WalkLeadElement
                    : exitLeadNext        ? c.EntryLeadElementIndex
                                          : c.LeadElementIndex;
  const int second = first + RangeStep;
  if (first <= 0 || second <= 0 || first >= elements.ElementCount || second >= elements.ElementCount) return 0;
  const NcElement& f = elements[first];
  const NcElement& e = elements[second];
  const bool firstArc = (f.code & 0xFF00) == kCodeArc, arc = (e.code & 0xFF00) == kCodeArc;
  if ((!firstArc && (f.code & 0xFF00) != kCodeLine) || (!arc && (e.code & 0xFF00) != kCodeLine)) return 0;
  if (!firstArc && !arc) return 0;
  const bool backwards = RangeStep < 0;
  const std::array<double, 2> at = c.LastCommandPoint;
  const std::array<double, 2> start = WalkedStartOf(e, backwards);
  // R0 is the path of the element about to be cut: the second element's
  // own (its centre and radius, or its direction) before anything else is
  // asked. This is called before every element of the walk, and these few
  // comparisons turn nearly all of them away before the span tests below,
  // which measure angles round both elements.
  std::array<double, 2> centre{}, u{};
  double r = 0.0;
  if (arc) {
    // R0 is this arc's path: its centre in the work block, its signed path
    // radius counter-clockwise when positive.
    // A centre off by more than kOnCentre along either axis is off by more
    // than that in all (the distance is at least each axis's part): most
    // arcs of the walk are turned away without the root.
    if (R0.d1 == 0.0 || std::fabs(R3.d4 - e.d6) > kOnCentre || std::fabs(R3.d5 - e.d7) > kOnCentre ||
        std::hypot(R3.d4 - e.d6, R3.d5 - e.d7) > kOnCentre) {
      return 0;
    }
    centre = {e.d6, e.d7};
    r = std::hypot(at[0] - centre[0], at[1] - centre[1]);
    if (std::fabs(r - std::fabs(R0.d1)) > kOnCentre) return 0;
  } else {
    if (R0.d1 != 0.0) return 0;
    const std::array<double, 2> end = backwards ? std::array<double, 2>{e.d6, e.d7} : std::array<double, 2>{e.d4, e.d5};
    const double l = std::hypot(end[0] - start[0], end[1] - start[1]);
    if (!(l > 0.0)) return 0;
    u = {(end[0] - start[0]) / l, (end[1] - start[1]) / l};
    if (std::fabs(u[0] * R0.d3 - u[1] * R0.d2) > 1e-6) return 0;
  }
  // Only before the second element itself (R0 its path). Before a later
  // piece of the second arc's circle, or a later line along its line, the
  // tool can stand over the second element as well, and would run back over
  // the wall already cut there.
  if (!NothingTakenUpSince(*this, second)) return 0;
  // The tool stands on the second element's path, past where the first one
  // ends as drawn, and over the second element.
  if (StandsOverElement(f, backwards, at[0], at[1]) || !StandsOverElement(e, backwards, at[0], at[1])) return 0;
  const double z = job.CurrentPoint[2];
  std::array<double, 2> to = at;
  if (arc) {
    const int ran = RunBackRoundOpenArc(*this, first, at, centre, start, R0.d1 > 0.0, z, false, to);
    if (ran != 1) return ran == kStopRun ? kStopRun : 0;
  } else {
    const double back = (at[0] - start[0]) * u[0] + (at[1] - start[1]) * u[1];
    if (!(back > kWorthGoingBack)) return 0;
    const double run = OpenEndRunAlong(*this, first, at, {-u[0], -u[1]}, back);
    if (!(run > kWorthGoingBack)) return 0;
    to = {at[0] - run * u[0], at[1] - run * u[1]};
    if (EmitPathMove(1, to[0], to[1], z, ContourFeed()) == kStopRun) return kStopRun;
  }
  c.LastCommandPoint = to;
  c.LastOutputPoint = to;
  return 0;
}

// A wire is threaded through the part at its start point (the cut-in's
// point) and can only cut its way from there: where the approach would
// begin anywhere else (no lead from the start point onto its path, or one
// that crosses the part), the start point cannot be used. The run names it
// and stops before the wire moves.
int RunContext::RefuseUnusableWireStart(const std::array<double, 2>& cutIn) {
  if (!job.WireStart.given || !WireProcess()) return 0;
  const std::array<double, 2>& start = job.WireStart.point;
  if (std::hypot(cutIn[0] - start[0], cutIn[1] - start[1]) <= 0.001) return 0;
  const int contour = engine.contour.LeadElementIndex;
  const int number = contour > 0 && contour < elements.ElementCount ? elements[contour].number : 0;
  char at[64];
  std::snprintf(at, sizeof at, "(X%.3f Y%.3f)", start[0], start[1]);
  host.AddListLine(platform::Sjis("＊＊＊ ワイヤーの開始点" + std::string(at) + "から部品を横切らずに輪郭 No." +
                                  std::to_string(number) + " へ進めません：加工しません ＊＊＊"));
  job.RunIncomplete = 1;
  return StopWithError(kErrorCutInCrossing);
}

void RunContext::StartWireCompensation() {
  if (!job.Compensation.wanted) return;
  OutputState& o = output;
  o.CompensationCode = job.Compensation.side == 1 ? 2 : 3;
  o.OffsetWordLetter = job.Compensation.letter;
  o.OffsetNumber = job.Compensation.number;
  job.Compensation.wanted = false;
  job.Compensation.active = true;
}

int RunContext::ComputeElementStart() {
  ContourWords& c = engine.contour;
  OutputState& o = output;
  PendingMoveRecord& p = c.Pending;
  if (c.StrokeLiftPending != 0) return LiftOntoNextStroke(*this);
  if (o.PathHold == 0 && IsWithinRadiusRange()) {
    // The contour goes on where the last one ended: a linking move, no
    // approach. (A wire's lead from its start point is such a move: its
    // compensation starts on it.)
    StartWireCompensation();
    c.LineSkip = 0;
    c.PendingMove += 1;
    p.MoveSlope = RoundTo3Decimals(R1.d7 - R3.d1);
    p.MoveStart = c.LastCommandPoint;
    p.MoveEnd = c.LastCommandPoint;
    p.MovePen = o.SegmentPen;
    p.MoveHeight = R3.d1;
    p.MoveBaseHeight = R3.d1;  // the slope of the link is measured from where it begins
    p.MoveNormal = core.ToolNormal;
    p.MoveFeed = c.MoveFeed;
    c.EmissionOffset = 0.0;
    R0.d1 = 0.0;
    return ComputeElementPath(0);
  }

  // The approach: its queued moves traced back from the contour's start to
  // where they begin, the rapid moves there, then the moves written.
  const int feedIndex = o.FeedElementIndex;
  const int transformMode = core.TransformMode;
  const NcElement keptR1 = R1, keptR3 = R3;
  R2.d6 = c.LastCommandPoint[0];
  R2.d7 = c.LastCommandPoint[1];
  if (RestoreStartPoint() == kStopRun) return kStopRun;
  R1.d7 = keptR1.d7;
  // A contour entered by the lead from its cut-in point comes down there and
  // is fed along the lead to the contour, unless an approach move of its own
  // leads it on, or the lead would take the tool into the wall: then it
  // comes down where the lead meets the contour, and the list says why.
  // Where that meeting itself lies in the wall the run stops there.
  const std::array<double, 2> foot = {R0.d4, R0.d5};
  const std::array<double, 2> joinedFrom = c.JoinedFrom;
  const std::array<double, 2> cutIn = EntryLeadStart();
  if (AbortFlag != 0) return kStopRun;
  if (RefuseUnusableWireStart(cutIn) == kStopRun) return kStopRun;
  const std::array<double, 3> start = {cutIn[0], cutIn[1], keptR1.d7};
  // A character's next stroke is come down onto as this approach comes down.
  c.StrokeDescentFeed = ApproachDescentFeed();
  job.CurrentPoint = start;
  ElementIndex = 1;
  o.ApproachPhase = 1;
  o.FittedLeadArc = -1.0;
  c.FittedApproachPart = -1.0;
  int status = ProcessQueuedCommands();
  const std::array<double, 3> comesDownAt = job.CurrentPoint;
  if (status != kStopRun) status = EmitToolChangeToApproach(start[2]);
  if (status != kStopRun) {
    // The approach comes down to the contour's level there.
    RememberFedDown(comesDownAt[0], comesDownAt[1], start[2]);
    job.CurrentPoint = {o.TargetX, o.TargetY, o.TargetZ};
    ElementIndex = 0;
    o.ApproachPhase = 2;
    status = ProcessQueuedCommands();
  }
  o.ApproachPhase = 0;
  o.FittedLeadArc = -1.0;
  if (status == kStopRun || AbortFlag != 0) return kStopRun;
  // The approach ends at the contour's start whatever the queue held.
  if (std::fabs(job.CurrentPoint[0] - start[0]) > 1e-9 || std::fabs(job.CurrentPoint[1] - start[1]) > 1e-9 ||
      std::fabs(job.CurrentPoint[2] - start[2]) > 1e-9) {
    if (EmitPathMove(1, start[0], start[1], start[2], ContourFeed()) == kStopRun) return kStopRun;
  }
  // A wire's compensation starts on the move onto the contour (the lead, or
  // the contour's first move where the start point lies on its path).
  StartWireCompensation();
  // The approach (queued lead moves too) and the lead from the cut-in point
  // to the foot cut nothing of the contour; the reach before the lead does.
  c.LeadInPathLength = PathLength;
  int reached = 0;
  if (std::fabs(foot[0] - start[0]) > 1e-9 || std::fabs(foot[1] - start[1]) > 1e-9) {
    reached = ReachTowardsOpenStart(*this, cutIn, start[2]);
    if (reached == kStopRun) return kStopRun;
    const double beforeLead = PathLength;
    if (EmitPathMove(1, foot[0], foot[1], start[2], ContourFeed()) == kStopRun) return kStopRun;
    c.LeadInPathLength += PathLength - beforeLead;
  } else if (c.LeadFootMovedOnto != 0 && ReachTowardsOpenStart(*this, joinedFrom, start[2], foot) == kStopRun) {
    // Come down at the moved foot (an arc approach was queued): the walls of
    // the consumed arcs about the drawn start, out of the straight reach from
    // the foot, are reached from the cut-in point (with arc leads,
    // tools 10-16: 0.08 of the first hollow's wall left uncut in a program
    // that looked finished).
    return kStopRun;
  }
  // An open contour's first line is cut from where its wall begins, and so
  // is an arc the walk began on past the first element.
  std::array<double, 2> behind = BackAlongOpenFirstLine(*this, keptR1, foot);
  if (behind != foot && EmitPathMove(1, behind[0], behind[1], start[2], ContourFeed()) == kStopRun) return kStopRun;
  if (behind == foot && BackRoundOpenEntryArc(*this, foot, start[2]) == kStopRun) return kStopRun;
  if (behind == foot && RoundOpenEntryLineStart(*this, foot, start[2], behind) == kStopRun) return kStopRun;
  if (BackRoundArcsBeforeOpenEntryLine(*this, keptR1, behind, start[2]) == kStopRun) return kStopRun;
  if (reached == 0 && TouchOpenHeadArc(*this, foot, behind, start[2]) == kStopRun) return kStopRun;
  c.LastCommandPoint = behind;
  c.LastOutputPoint = behind;
  // Slopes of the contour's moves are measured from the height it starts at.
  p.MoveBaseHeight = start[2];

  R1 = keptR1;
  const double d1 = R3.d1;
  R3 = keptR3;
  R3.d1 = d1;
  o.FeedElementIndex = feedIndex;
  core.TransformMode = transformMode;
  ElementIndex = kReady;
  core.NextFeed = ContourFeed();
  AddMachiningTime(0);
  return 1;
}

namespace {

// Whether `foot` lies further from the walls than a lead from the cut-in
// point (JoinedFrom) can put it on the path of the element it is aimed at:
// the cut-in point's own distance from the walls, the tool's radius and the
// extent of the walls' box (every circle whole) together.
bool FootFarOffWalls(const WallGuard& walls, const std::array<double, 2>& from, const std::array<double, 2>& foot,
                     double radius) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const DrawnPiece& w : walls.Pieces()) {
    if (w.arc) {
      x0 = std::min(x0, w.cx - w.r), y0 = std::min(y0, w.cy - w.r);
      x1 = std::max(x1, w.cx + w.r), y1 = std::max(y1, w.cy + w.r);
    } else {
      x0 = std::min({x0, w.sx, w.ex}), y0 = std::min({y0, w.sy, w.ey});
      x1 = std::max({x1, w.sx, w.ex}), y1 = std::max({y1, w.sy, w.ey});
    }
  }
  if (!(x1 >= x0) || !(y1 >= y0)) return false;
  const double reach = walls.DistanceFrom(from[0], from[1]) + radius + std::hypot(x1 - x0, y1 - y0);
  return walls.DistanceFrom(foot[0], foot[1]) > reach;
}

}  // namespace

std::array<double, 2> RunContext::EntryLeadStart() {
  const std::array<double, 2> foot = {R0.d4, R0.d5};
  const int leadIndex = job.JobElementCount + 1;
  if (!IsEntryLead(R0) || leadIndex >= elements.ElementCount) return foot;
  // The lead is built from the drawing as it stands: a copy that a MOVE
  // frame places elsewhere, or a transformed walk, has its contour moved but
  // not the cut-in point, and comes down on the contour.
  if (job.TransformActive != 0 || !job.MoveStack.empty() || core.TransformKey != 0) return foot;
  const NcElement& command = engine.contour.SectionCommand;
  const double radius = (command.flags & 3) != 0 ? std::fabs(command.d1) : 0.0;
  const int contour = engine.contour.LeadElementIndex;
  const int number = contour > 0 && contour < elements.ElementCount ? elements[contour].number : 0;
  // The lead meets the first element's path where the tool would stand in
  // the wall (a cut-in point beside another element than the first: the
  // lead towards the first element's centre or along its normal crosses
  // the part, and its foot lies beside a wall it passed): coming down
  // there, or arriving there by an approach move, cuts into the part. The
  // contour is not cut; the run stops before the tool comes down.
  // (Measured as the lead's clearance measures, 0.001 allowed, against the
  // contour's own walls.)
  const WallGuard& walls = DrawnWalls(*this, contour);
  constexpr double kLeadClearance = 0.001;
  // So does a foot on the far side of a closed contour from the side the
  // offset cuts: a lead aimed at the first element from beside another one
  // runs out of a pocket (or into a boss) and meets the first element's
  // line beyond its end, clear of the walls (the tool was brought there
  // and stopped only where it came down, the message naming a move into
  // the wall).
  const bool inWall = !walls.Empty() && walls.NearerThan(foot[0], foot[1], radius - kLeadClearance);
  // And, on a closed contour, a foot clear of the walls but past the far
  // end of the element it meets, on that element's line or circle, from
  // where the walk's way back along it passes through the part (a cut-in
  // point beside another element than the first: the foot on the first
  // arc's circle 68 degrees past the arc's end, the arc then cut the long
  // way round; the foot 126 mm past the end of the first line, the tool
  // then fed back across the pocket). The wall guard stopped the tool
  // there, after it had come down and been fed in.
  // The element met is the one the walk stands on (the next element, R1),
  // which on a later depth pass is no longer the one `LeadElementIndex`
  // names: the lead out built between the passes names the last.
  // Only where the moves are held to the walls as drawn: a pass frame or a
  // turn places the foot away from them.
  // From a foot before a line's start the walk runs along the line's path
  // to where it begins and goes on from there as the walk resolves the
  // elements after: only that way is looked at, not one on to the line's
  // middle, which lies in a wall wherever the line's path runs into a slot
  // narrower than the tool that the walk leaves where the paths either side
  // of it cross. (Our own: a pocket entered at the tip of a spike before
  // such a slot under a radius of 3; the foot 7.8 before the first side's
  // path, the way to the side's middle crossed the slot's other wall, error
  // 2007, where the walk from the foot cuts the pocket soundly.)
  const bool runThroughPart =
      !inWall && HeldWalls(*this) == &walls && RangeStart > 0 && RangeStart < elements.ElementCount &&
      walls.SideOf(foot[0], foot[1]) != 0 &&
      WayOntoElementEntersWall(walls, elements, RangeStart, RangeStep < 0, foot, radius - kLeadClearance, true);
  // And a foot far off the whole contour: the lead, aimed at the first
  // element, met the path of another one (the first consumed by the offset)
  // at a glancing angle, far beyond that element's end (two R1.6 arcs
  // consumed by a tool of radius 6, the lead aimed at their centre met the
  // nearly parallel path of the line after them 2518 past the contour; the
  // tool was sent there, came down and was fed in). A lead that meets the
  // path of the element it is aimed at lands within the radius of that
  // element's line or circle, straight across from the cut-in point; no
  // foot of such a lead lies further from the walls than the cut-in point,
  // the radius and the contour's whole extent together.
  // Only with a tool offset: without one the path is the drawn element
  // itself, and a run such as a fillet's guide walk measures its lead
  // against walls that need not stand round the cut-in point. Nor under
  // the scaling switch, which scales the path but not the drawn walls.
  const bool farOff = !inWall && !runThroughPart && radius > 0.0 && engine.stepping.ScaleSwitch == 0 &&
                      !walls.Empty() &&
                      FootFarOffWalls(walls, engine.contour.JoinedFrom, foot, radius);
  if (inWall || runThroughPart || farOff || OffCuttingSide(*this, foot[0], foot[1])) {
    const std::string where = inWall           ? "壁の中"
                              : runThroughPart ? "輪郭の延長上"
                              : farOff         ? "輪郭から遠く離れた所"
                                               : "削る側の外";
    host.AddListLine(platform::Sjis("＊＊＊ 切込み点からの線が" + where + "で輪郭に当たります：輪郭 No." +
                                    std::to_string(number) + " は加工されません ＊＊＊"));
    job.RunIncomplete = 1;
    StopWithError(kErrorCutInCrossing);
    return foot;
  }
  if (HorizontalApproachQueued()) return foot;
  const std::array<double, 2> to = engine.contour.JoinedFrom;
  const std::array<double, 2> along = {R0.d2, R0.d3};
  const double vx = foot[0] - to[0], vy = foot[1] - to[1];
  if (std::hypot(vx, vy) <= 0.001) return foot;
  if (engine.contour.LeadFootMovedOnto != 0 && LeadKeepsClear(to, foot, radius)) return to;
  // A foot off the lead's line: the lead is not the one this walk stands
  // on, and the tool comes down on the contour.
  if (std::fabs(vx * along[1] - vy * along[0]) > 0.001) return foot;
  if (LeadKeepsClear(to, foot, radius)) return to;
  // A wire comes down nowhere: RefuseUnusableWireStart names it.
  if (WireProcess()) return foot;
  // The tool comes down on the contour's path instead, clear of the walls:
  // the whole contour is still cut as defined, so the moved cut-in is a
  // note in the list, not work left undone (a walk that then leaves wall
  // uncut is named and marked where it does).
  host.AddListLine(platform::Sjis("切込み点から輪郭までの間に壁があるため、輪郭 No." + std::to_string(number) +
                                  " は輪郭上の点から切込みました"));
  return foot;
}

int RunContext::EmitToolChangeToApproach(double contourZ) {
  OutputState& o = output;
  const std::array<double, 3> approach = job.CurrentPoint;
  // The level the tool change leaves the tool at before it goes sideways.
  const double level = o.StartZPending != 0 ? o.HeadZ : o.PrevZ;
  // An approach that comes down onto the contour begins above it: the rapid
  // moves go there. One that does not (none queued, or one of length 0)
  // begins at the cutting depth, where a rapid move would take the tool into
  // the part: the rapids end above that point at the level the tool stands
  // at (the process's start level), and it is fed down from there.
  const bool approachComesDown = approach[2] > contourZ + kLevelTolerance;
  // Between strokes the tool goes across above the part.
  engine.contour.StrokeLiftLevel =
      approachComesDown ? std::max(approach[2], std::min(level, kPartTop)) : std::max(level, approach[2]);
  // No rapid ends in material not yet cut: an approach that begins below
  // the part's top (a cut deeper than the tool's down amount) is come down
  // to by rapid only as far as the top, or as the material is already cut
  // away there, and fed down from there at the approach's feed.
  const double floor = std::min(level, CutAwayLevel(approach[0], approach[1]));
  if (approachComesDown && approach[2] < floor - kLevelTolerance) {
    SetOutputPoint({approach[0], approach[1], floor});
    if (EmitToolChange() == kStopRun) return kStopRun;
    job.CurrentPoint = {o.TargetX, o.TargetY, o.TargetZ};
    return EmitPathMove(1, approach[0], approach[1], approach[2], ApproachDescentFeed());
  }
  if (approachComesDown || level <= approach[2] + kLevelTolerance) {
    SetOutputPoint(approach);
    return EmitToolChange();
  }
  SetOutputPoint({approach[0], approach[1], level});
  if (EmitToolChange() == kStopRun) return kStopRun;
  job.CurrentPoint = {o.TargetX, o.TargetY, o.TargetZ};
  return EmitPathMove(1, approach[0], approach[1], approach[2], ApproachDescentFeed());
}

double RunContext::CutAwayLevel(double x, double y) const {
  // Within this (mm) of a point the run came down at, its column is cut.
  constexpr double kSamePoint = 0.001;
  double level = kPartTop;
  for (const std::array<double, 3>& p : engine.contour.FedDownAt) {
    if (std::hypot(p[0] - x, p[1] - y) <= kSamePoint) level = std::min(level, p[2]);
  }
  return level;
}

void RunContext::RememberFedDown(double x, double y, double z) {
  std::vector<std::array<double, 3>>& fed = engine.contour.FedDownAt;
  for (std::array<double, 3>& p : fed) {
    if (p[0] == x && p[1] == y) {
      p[2] = std::min(p[2], z);
      return;
    }
  }
  fed.push_back({x, y, z});
}

// The feed of an approach of length 0 where one is queued with a feed of
// its own, else the contour's.
double RunContext::ApproachDescentFeed() const {
  constexpr int kFeedGiven = 0x9000;
  for (int i = 0; i < job.QueueCount; ++i) {
    const int index = job.CommandQueue[static_cast<std::size_t>(i)];
    if (index < 0 || index >= elements.ElementCount) continue;
    const NcElement& e = elements[index];
    if (e.code == 0x6200 && (e.flags & kFeedGiven) == kFeedGiven && e.d7 > 0.0) return e.d7;
  }
  return ContourFeed();
}

int RunContext::ComputeElementPath(int flag) {
  ContourWords& c = engine.contour;
  OutputState& o = output;
  o.ResumedCornerMark = 0;
  if (flag == 0 && o.PathHold != 0) return 1;
  o.PathActiveWord = 1;

  R2.d6 = c.LastCommandPoint[0];
  R2.d7 = c.LastCommandPoint[1];
  ElementIndex = o.OutputGate;
  if ((o.OutputGate & kOutputGateClosed) != 0) return 1;
  // A corner marker's d1 is the offset it went round at: its steps were
  // written by the corner path already.
  if (R0.d1 != 0.0 && !IsCornerMarker(R0)) {
    R0.d1 = RoundTo3Decimals(R0.d1);
    if (R0.d1 != 0.0) return ArcElementPath();
    SetupCommandQ();
    return 0;
  }
  if (o.HeightWatch != 0 && o.JumpGuard == 0 && std::fabs(R1.d7 - o.LastHeight) > kHeightJump) {
    // A jump in height this large is a move between levels, not a cut.
    o.LastHeight = R1.d7;
    return 1;
  }
  if (IsCornerMarker(R0)) {
    SetupCommandQ();
    return 0;
  }
  if ((core.SnapshotFlags & kMergeFlags) == 0) {
    host.FlushPanes();
    return EmitStraightMove();
  }
  if (c.CompensationRequest == 0) return EmitStraightMove();
  if (c.PendingMove == 0) {
    OpenPendingMove();
    return ExtendPendingMove();
  }
  if (c.LineSkip != 0) return EmitStraightMove();
  if (!PendingMoveTakes()) {
    return EmitPendingBeforeMove();
  }
  return ExtendPendingMove();
}

void RunContext::OpenPendingMove() {
  ContourWords& c = engine.contour;
  PendingMoveRecord& p = c.Pending;
  R3.d3 = R1.d7 - p.MoveBaseHeight;
  p.MoveStart = {R0.d4, R0.d5};
  p.MoveHeight = R1.d7;
  p.MergedCount = 0;
  c.LineSkip = 0;
  c.PendingMove = 1;
  R3.d2 = StepUnit;
  p.MoveSlope = SlopeDegrees(R3.d3, StepUnit, core.DegreesPerRadian);
  p.MoveBaseHeight = R1.d7;
}

bool RunContext::PendingMoveTakes() {
  PendingMoveRecord& p = engine.contour.Pending;
  const double ux0 = R0.d4 - p.MoveStart[0], uy0 = R0.d5 - p.MoveStart[1];
  const double h = std::hypot(ux0, uy0);
  // A move ending where the pending move began turns back along it; one
  // at another feed is a move of its own.
  if (h == 0.0 || p.MoveFeed != engine.contour.MoveFeed) return false;
  const double ux = ux0 / h, uy = uy0 / h;
  const double ex = p.MoveEnd[0] - p.MoveStart[0], ey = p.MoveEnd[1] - p.MoveStart[1];
  if (std::fabs(ex * uy - ey * ux) >= kCrossLimit) return false;
  // On the same line, only a move that goes on past the pending end extends
  // it; one that turns back would lose the stretch out and back.
  if ((R0.d4 - p.MoveEnd[0]) * ex + (R0.d5 - p.MoveEnd[1]) * ey < 0.0) return false;
  const double slope = SlopeDegrees(R1.d7 - p.MoveBaseHeight, h, core.DegreesPerRadian);
  if (std::fabs(slope - p.MoveSlope) < kSlopeLimit) return true;
  p.MoveSlope = slope;
  return false;
}

int RunContext::ExtendPendingMove() {
  ContourWords& c = engine.contour;
  OutputState& o = output;
  PendingMoveRecord& p = c.Pending;
  p.MergedCount += 1;
  if (p.MergedCount > kMaxMerges && o.MergeMoveMode == 4 && o.MergeGuard == 0) {
    return EmitPendingBeforeMove();
  }
  p.MoveNormal = core.ToolNormal;
  p.MoveEnd = {R0.d4, R0.d5};
  p.MoveHeight = R1.d7;
  p.MovePen = o.SegmentPen;
  p.MoveFeed = c.MoveFeed;
  c.EmissionOffset = 0.0;
  R0.d1 = 0.0;
  return 1;
}

void RunContext::SwapWithPendingMove() {
  PendingMoveRecord& p = engine.contour.Pending;
  std::swap(R0.d4, p.MoveEnd[0]);
  std::swap(R0.d5, p.MoveEnd[1]);
  std::swap(R1.d7, p.MoveHeight);
  std::swap(core.ToolNormal, p.MoveNormal);
  std::swap(output.SegmentPen, p.MovePen);
  WorkVectorX() = R3.d4 - R2.d6;
  WorkVectorY() = R3.d5 - R2.d7;
}

int RunContext::EmitPendingBeforeMove() {
  // The pending move is written at its own feed; the move in R0 takes its
  // place, with its feed.
  ContourWords& c = engine.contour;
  const double feed = c.MoveFeed;
  SwapWithPendingMove();
  c.MoveFeed = c.Pending.MoveFeed;
  c.Pending.MoveFeed = feed;
  const int status = EmitStraightMove();
  c.MoveFeed = feed;
  return status;
}

int RunContext::EmitStraightMove() {
  ContourWords& c = engine.contour;
  OutputState& o = output;
  PendingMoveRecord& p = c.Pending;
  p.MergedCount = 1;
  if (o.StepDelayMode == 2) DelayMs(o.StepDelay);
  const double x = R0.d4, y = R0.d5, z = R1.d7;
  const double fromX = R2.d6, fromY = R2.d7;
  const double length = std::hypot(x - fromX, y - fromY);
  if ((core.SnapshotFlags & kMergeFlags) == 0) R0.d1 = 0.0;
  const bool split = (core.SnapshotFlags & kMergeFlags) == 0 && (o.EndZoneMode & kZonesOn) != 0 &&
                     o.EndZoneLength > 0.0 && length > kZoneFactor * o.EndZoneLength;
  if (split) {
    const double f = MoveFeedOrContour();
    const double slow = f * o.EndZoneFactor;
    const double ux = (x - fromX) / length, uy = (y - fromY) / length;
    const double zone = o.EndZoneLength;
    // After the first split move every long move also starts in a zone.
    if ((o.EndZoneMode & kZoneSplitSeen) != 0 &&
        EmitContourPoint(fromX + zone * ux, fromY + zone * uy, z, slow) == kStopRun)
      return kStopRun;
    o.EndZoneMode |= kZoneSplitSeen;
    double lastFeed = f;
    if ((o.EndZoneMode & kNoZoneBeforeEnd) == 0) {
      if (EmitContourPoint(x - zone * ux, y - zone * uy, z, f) == kStopRun) return kStopRun;
      lastFeed = slow;
    }
    if (EmitContourPoint(x, y, z, lastFeed) == kStopRun) return kStopRun;
    p.MoveStart = {x, y};
  } else {
    p.MoveStart = {x, y};
    p.MoveBaseHeight = z;
    if (EmitContourPoint(x, y, z, MoveFeedOrContour()) == kStopRun) return kStopRun;
  }
  c.EmissionOffset = 0.0;
  R0.d1 = 0.0;
  if ((core.SnapshotFlags & kMergeFlags) == 0 && (c.OutputOptionWord & kTestCornerFactors) != 0) CheckCornerFactors();
  return 1;
}

}  // namespace qup
