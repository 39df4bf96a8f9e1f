// The overrun of command kind 0x74: after a contour has been cut the tool
// runs on past its end along the last element by the overrun length, and
// the cycle words of the contour are repeated there. The end lead of the
// contour before it (Set_TO with end 1) or the command's own range is walked
// back to the contour, the contour element run is made there, then once more
// at the extended position.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/inside_corners.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/wall_guard.h"
#include "platform/text.h"

namespace qup {

using geom::kTwoPi;

namespace {

constexpr int kContourCommand = 0x7100;
constexpr int kAreaCutCommand = 0x7180;
constexpr int kSecondPassOverrun = 0x7410;
constexpr int kContourElementKind = 6;  // the pending command kind of a contour element run
constexpr int kFlagOffsetNext = 0x200;
constexpr int kErrorNoOverrun = 14;
constexpr double kNoRunOn = 0.001;  // an overrun shorter than this (mm) runs on nowhere
constexpr int kCycleMarkBlock = 33419;
constexpr int kCycleForwardBlock = 33435;
constexpr int kCycleBackwardBlock = 33451;

}  // namespace

int RunContext::SetSideFromCommand() {
  ContourLoopWords& w = core.loop;
  const FixedPointPair pair = SplitFixedPoint(R2.d6);
  engine.stepping.GroupFlags = static_cast<int>(pair.millionths);
  core.OutputFlags = (core.OutputFlags & ~7) | static_cast<int>(pair.millionths & 7);
  w.CommandSave = R2;
  w.CommandSave.d5 = 0.0;
  return 0;
}

// Moves the point (x, y) by the overrun length along the last element: round
// the centre of an arc (counter-clockwise for a positive radius), straight
// on along a line. The direction (dx, dy) turns with an arc.
static void ExtendAlongElement(RunContext& run, const NcElement& last, double length, double& x, double& y, double& dx,
                               double& dy) {
  if (last.d1 == 0.0) {
    x += length * last.d2;
    y += length * last.d3;
    return;
  }
  const double angle = length * 360.0 / std::fabs(kTwoPi * last.d1);
  const auto [cs, sn] = DegToCosSin(last.d1 > 0.0 ? angle : -angle);
  const double vx = x - last.d6, vy = y - last.d7;
  x = last.d6 + cs * vx - sn * vy;
  y = last.d7 + sn * vx + cs * vy;
  const double tx = cs * dx - sn * dy, ty = sn * dx + cs * dy;
  dx = tx;
  dy = ty;
  run.TraceMessage(platform::Sjis("オーバーラン位置"), 0, 0);
}

// How far the tool at (x, y) on the arc `arc` (centre d6/d7, radius d1,
// counter-clockwise when positive) may run on round it to `end`: the arc
// length in its turning sense.
static double ArcRoomTo(const NcElement& arc, double x, double y, const std::array<double, 2>& end) {
  const double ax = x - arc.d6, ay = y - arc.d7;
  const double bx = end[0] - arc.d6, by = end[1] - arc.d7;
  double turn = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  if (arc.d1 < 0.0) turn = -turn;
  if (turn < -1e-6) turn += kTwoPi;  // at the end itself: no room
  return std::max(turn, 0.0) * std::fabs(arc.d1);
}

// The lead line out of a closed contour that was walked back onto its first
// element: the lead built for the range's last element is turned to stand
// on the first, with the same reversed sense, through the TO point kept off
// the first element's inside corners (not the one kept off the last's: that
// stands at the first element's start, and the walk back would end there
// with the first element uncut) or, with `atStart`, through the first
// element's start.
static void AimLeadAtElement(RunContext& run, int leadIndex, int builtOn, int closedOn, bool atStart) {
  auto normal = [&](const NcElement& e, double& dx, double& dy) {
    if (e.d1 != 0.0) {
      const double vx = e.d1 < 0.0 ? run.R1.d6 - e.d6 : e.d6 - run.R1.d6;
      const double vy = e.d1 < 0.0 ? run.R1.d7 - e.d7 : e.d7 - run.R1.d7;
      const double len = std::hypot(vx, vy);
      dx = len > 1e-12 ? vx / len : 1.0;
      dy = len > 1e-12 ? vy / len : 0.0;
    } else {
      dx = -e.d3;
      dy = e.d2;
    }
  };
  double bx = 0.0, by = 0.0, cx = 0.0, cy = 0.0;
  normal(run.elements[builtOn], bx, by);
  const std::array<double, 2> to = atStart ? run.core.loop.ClosedStartPoint : run.engine.contour.ExitOnFirstElement;
  run.R1.d6 = to[0];
  run.R1.d7 = to[1];
  normal(run.elements[closedOn], cx, cy);
  double sense = bx * run.R1.d2 + by * run.R1.d3 < 0.0 ? -1.0 : 1.0;
  // Closed onto the arc that was entered through its centre from across it,
  // the lead out leaves where the cut began, on the far side of the centre
  // from its TO point, as the lead in was turned (aimed at the TO point's
  // side, the closing cut went on round the R7.7 hollow's path past where its
  // cut began, into the wall of the side after it, error 2069).
  const ContourWords& c = run.engine.contour;
  if (!atStart && c.EntryAcrossCentre && c.EntryElement >= 0 && c.EntryElement < run.elements.ElementCount) {
    // The arc closed onto is the entered one, or its copy in a range the
    // walk rebuilt behind the table.
    const NcElement &on = run.elements[closedOn], &entered = run.elements[c.EntryElement];
    if (on.d1 != 0.0 && std::fabs(on.d1 - entered.d1) < 1e-6 && std::hypot(on.d6 - entered.d6, on.d7 - entered.d7) < 1e-6) {
      sense = -sense;
    }
  }
  run.R1.d2 = sense * cx;
  run.R1.d3 = sense * cy;
  run.elements[leadIndex] = run.R1;
  run.engine.contour.LeadElementIndex = closedOn;
}

// A lead out that runs along the path of the element the walk ended on (a
// radial lead on a corner arc the offset shrinks to a point, square to the
// side before it) never crosses that path: the join would end the side where
// the lead's TO point lies on it, short of the corner. The lead then meets
// the path where the side's path ends, square to the joint with the lead's
// element (`startOfLead`, that element's start in walking order), and leads
// from there back out to the TO point, the way an escape leaves. True when
// the lead was moved: the tool then stands in the corner, with no room to
// run on along the side.
static bool MeetPathAlongLead(RunContext& run, const std::array<double, 2>& startOfLead) {
  NcElement& r0 = run.R0;
  NcElement& lead = run.R1;
  if (r0.d1 != 0.0 || lead.d1 != 0.0) return false;
  const double ux = r0.d2, uy = r0.d3;
  if (std::fabs(ux * lead.d3 - uy * lead.d2) > 1e-9) return false;
  // The TO point on the path's own line.
  if (std::fabs((lead.d6 - r0.d4) * uy - (lead.d7 - r0.d5) * ux) > 0.001) return false;
  const double along = (startOfLead[0] - r0.d4) * ux + (startOfLead[1] - r0.d5) * uy;
  const double fx = r0.d4 + along * ux, fy = r0.d5 + along * uy;
  // Only onward: a TO point beyond the path's end stays where it is.
  if ((fx - lead.d6) * ux + (fy - lead.d7) * uy <= 0.001) return false;
  lead.d2 = -ux;
  lead.d3 = -uy;
  lead.d4 = lead.d6 = fx;
  lead.d5 = lead.d7 = fy;
  return true;
}

static bool OnPath(const NcElement& path, std::array<double, 2> p);

// The first element of a closed walk that ended where its cut began, on
// that element's start, with no closing joint: R0 becomes that element as
// it was cut and R1 a lead square to it through the cut's start (through
// the centre of an arc, towards it for a counter-clockwise one, as a lead
// out is aimed), so that the run on past the end goes along it, over what
// was cut first. False when the tool does not stand there.
static bool StandOnFirstElement(RunContext& run) {
  const ContourLoopWords& w = run.core.loop;
  const std::array<double, 2> at = w.CutStartPoint;
  const std::array<double, 2> tool = run.engine.contour.LastCommandPoint;
  if (std::hypot(tool[0] - at[0], tool[1] - at[1]) > 0.001) {
    // The walk can end short of where its cut began, on the first line's
    // path: where the offset consumed the first element, the cut-in's lead
    // met the next one's path past its start, and the last element's path
    // crosses it at that start (an arc consumed between the last side and the
    // first, the cut begun 0.23 along the first side's path). The run from
    // there along that path cuts what was left and runs on over what was cut
    // first; the last side's own way on past the crossing runs into the first
    // side's wall.
    // The walk can also end a hair past it there, before where the first
    // cut left that path (ClosedElementEnd), over what that cut went along:
    // the lead out square to the last side met its path there, where the
    // last side and the first meet at an outside corner of a fraction of a
    // degree (0.03 past, at a turn of 0.34 degrees; the last side's own way
    // on, 5 past the joint, went on past the first side's end into the next
    // wall, error 2069).
    const NcElement& first = w.FirstPathElement;
    if (first.d1 != 0.0 || !OnPath(first, tool) || !OnPath(first, at)) return false;
    const geom::Vec2 u = geom::UnitOr(geom::DirectionD2(first), {1.0, 0.0});
    const geom::Vec2 left{w.ClosedElementEnd[0] - tool[0], w.ClosedElementEnd[1] - tool[1]};
    const bool overFirstCut = OnPath(first, w.ClosedElementEnd) && geom::Dot(left, u) > 0.001 &&
                              geom::Dot(geom::Vec2{w.ClosedElementEnd[0] - at[0], w.ClosedElementEnd[1] - at[1]}, u) > 0.001;
    if (geom::Dot(geom::Vec2{at[0] - tool[0], at[1] - tool[1]}, u) <= 0.001 && !overFirstCut) return false;
  }
  run.R0 = w.FirstPathElement;
  const NcElement& first = run.R0;
  double dx = -first.d3, dy = first.d2;
  if (first.d1 != 0.0) {
    const double vx = first.d6 - at[0], vy = first.d7 - at[1], length = std::hypot(vx, vy);
    if (length < 1e-9) return false;
    const double sense = first.d1 > 0.0 ? 1.0 : -1.0;
    dx = sense * vx / length;
    dy = sense * vy / length;
  }
  run.R1 = NcElement{};
  run.R1.code = kCodeLine;
  run.R1.d2 = dx;
  run.R1.d3 = dy;
  run.R1.d4 = run.R1.d6 = at[0];
  run.R1.d5 = run.R1.d7 = at[1];
  return true;
}

// How far the tool at `at` on the path `last` (as the walk's registers hold
// it: an arc round its centre d6/d7, a line along d2/d3 through `at`) may
// run on before that path meets the path `first` (the first element as it
// was cut: an arc round d6/d7, a line along d2/d3 through d4/d5): past the
// crossing it runs within the first element's wall. Infinite when the paths
// meet nowhere ahead.
static double RoomBeforePath(const NcElement& last, std::array<double, 2> at, const NcElement& first) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const geom::Vec2 p{at[0], at[1]};
  const geom::Vec2 u = geom::UnitOr(geom::DirectionD2(last), {1.0, 0.0});
  if (last.d1 == 0.0 && first.d1 == 0.0) {
    const geom::Vec2 v = geom::UnitOr(geom::DirectionD2(first), {1.0, 0.0});
    const double across = geom::Cross(u, v);
    if (std::fabs(across) < geom::kParallelCross) return kNone;
    const double t = geom::Cross(geom::PointD4(first) - p, v) / across;
    return t > 1e-9 ? t : kNone;
  }
  // The crossings of `last`'s whole line or circle with `first`'s.
  geom::Vec2 crossings[2];
  int count = 0;
  if (last.d1 == 0.0) {
    count = geom::LineCircle(p, u, geom::PointD6(first), first.d1, crossings);
  } else if (first.d1 == 0.0) {
    count = geom::LineCircle(geom::PointD4(first), geom::UnitOr(geom::DirectionD2(first), {1.0, 0.0}),
                             geom::PointD6(last), last.d1, crossings);
  } else {
    count = geom::CircleCircle(geom::PointD6(last), last.d1, geom::PointD6(first), first.d1, crossings);
  }
  double best = kNone;
  for (int i = 0; i < count; ++i) {
    const double room = last.d1 == 0.0 ? geom::Dot(crossings[i] - p, u)
                                       : ArcRoomTo(last, at[0], at[1], {crossings[i].x, crossings[i].y});
    if (room > 1e-9) best = std::min(best, room);
  }
  return best;
}

// Where the lead line crosses the line path; none when they run parallel.
static std::optional<geom::Vec2> LeadCrossesLinePath(const NcElement& path, const NcElement& lead) {
  const geom::Vec2 v = geom::DirectionD2(lead), q = geom::PointD6(lead);
  const geom::Vec2 u = geom::DirectionD2(path), p = geom::PointD6(path);
  const double across = geom::Cross(u, v);
  if (std::fabs(across) < geom::kParallelCross) return std::nullopt;
  return p + (geom::Cross(q - p, v) / across) * u;
}

// The lead line's two crossings with the arc path's circle, as distances
// along the lead from its point (`v` its unit direction, `q` its point):
// `middle` less and plus `half`; none when it misses the circle.
struct LeadChord {
  geom::Vec2 v{}, q{};
  double middle = 0.0, half = 0.0;
};
static std::optional<LeadChord> LeadChordOfArcPath(const NcElement& path, const NcElement& lead) {
  LeadChord chord;
  chord.v = geom::UnitOr(geom::DirectionD2(lead), {1.0, 0.0});
  chord.q = geom::PointD6(lead);
  const geom::Vec2 centre = geom::PointD6(path);
  const double r = std::fabs(path.d1);
  const double off = std::fabs(geom::Cross(chord.v, centre - chord.q));
  if (off > r + 0.001) return std::nullopt;
  chord.middle = geom::Dot(centre - chord.q, chord.v);
  chord.half = std::sqrt(std::max(r * r - off * off, 0.0));
  return chord;
}

// Where the lead line crosses the arc path on its TO point's side (of its
// two crossings the one nearer the TO point); none when it misses the
// circle. Outside a wrapped walk the run to the lead is measured to this
// crossing: the join ends an open contour's last arc there where the way
// round keeps clear (the exit side's crossing); where the join takes the
// other one (JoinedCrossingOfArcPath) the checks measured to either gave
// the same program in every job tried, but for a move of 0.0007 at a
// closing arc (Ø16). Measured to the other on every walk, an open contour's
// last arc was left short (Ø16).
static std::optional<geom::Vec2> LeadCrossesArcPath(const NcElement& path, const NcElement& lead) {
  const std::optional<LeadChord> c = LeadChordOfArcPath(path, lead);
  if (!c) return std::nullopt;
  const double before = c->middle - c->half, after = c->middle + c->half;
  const double t = std::fabs(before) < std::fabs(after) ? before : after;
  return c->q + t * c->v;
}

// Where the contour run joining the arc path `path` (in R0) to the lead out
// `lead` (in R1) ends the path: of the lead line's two crossings with the
// circle, the one the join takes, ahead along the lead's direction or
// behind by the radius's sense and the lead's side (on the other side of
// R0 when the walk goes backwards); none when the lead misses the circle.
static std::optional<geom::Vec2> JoinedCrossingOfArcPath(const RunContext& run, const NcElement& path,
                                                         const NcElement& lead) {
  const std::optional<LeadChord> c = LeadChordOfArcPath(path, lead);
  if (!c) return std::nullopt;
  int flags = lead.flags;
  if (run.RangeStep != 1) flags = (path.flags & kReversedSide) == 0 ? (flags | kReversedSide) : (flags & ~kReversedSide);
  const bool reversed = (flags & 0xF0000) == kReversedSide;
  const bool ahead = reversed ? path.d1 > 0.0 : path.d1 < 0.0;
  return c->q + (ahead ? c->middle + c->half : c->middle - c->half) * c->v;
}

// Whether the lead out `lead` meets the path of the element the walk ended
// on (`path`, as the walk's registers hold it) ahead of `at`, where the tool
// stands on it: a line's crossing with the lead lies on or past `at` in its
// direction, and a circle is crossed at all; an arc's path with its end
// (`end`, the element's drawn end in walking order; none for an element
// drawn as a whole circle) is met ahead only up to that end: the lead
// through an exit point beside an earlier arc of the same circle meets the
// circle far round, past the end (the run to it went round the whole circle
// through the part). Of the lead's two crossings the one on the TO point's
// side counts. Where the element begins ahead of the tool (`begin`, its drawn
// start in walking order: the tool stands on an earlier arc of the same
// circle, a circle drawn in pieces) the crossing must lie on the element
// itself, past that beginning: one before it lies beside an earlier piece,
// and the run to it would end the walk there with the rest of the circle's
// wall uncut (19.1 of an R15 circle's last two pieces).
static bool LeadMeetsPathAhead(const NcElement& path, const NcElement& lead, std::array<double, 2> at,
                               std::optional<std::array<double, 2>> end = std::nullopt,
                               std::optional<std::array<double, 2>> begin = std::nullopt) {
  if (path.d1 != 0.0) {
    const std::optional<geom::Vec2> crossing = LeadCrossesArcPath(path, lead);
    if (!crossing || !end) return crossing.has_value();
    const double toCrossing = ArcRoomTo(path, at[0], at[1], {crossing->x, crossing->y});
    const double toEnd = ArcRoomTo(path, at[0], at[1], *end);
    if (toCrossing > toEnd + 0.001) return false;
    if (begin) {
      const double toBegin = ArcRoomTo(path, at[0], at[1], *begin);
      if (toBegin < toEnd && toCrossing < toBegin - 0.001) return false;
    }
    return true;
  }
  const std::optional<geom::Vec2> foot = LeadCrossesLinePath(path, lead);
  return foot && geom::Dot(*foot - geom::Vec2{at[0], at[1]}, geom::DirectionD2(path)) >= -0.001;
}

// Whether the tool at `at` stands on an arc's path (`path`, as the walk's
// registers hold it) already past its drawn end (`end`, `begin` its drawn
// end and start in walking order), by more than 0.001 but no more than the
// tool's `radius` round the path, and nearer that end than the arc's
// start: the path of the element before met this one's beyond its end, and
// nothing of it is left to cut. Any crossing of the exit lead with the path
// lies behind the tool, and the run to it would go round the whole circle
// through the part (the exit point on the radial through the end, 0.14 behind
// the tool round an R10.1 path). The tool's place is measured round from the
// arc's start, so that one standing within the arc's sweep never counts as
// past its end: on a path circle shorter than the radius plus the sweep, the
// way on from the end round to the tool is no longer than the radius wherever
// the tool stands (the tool at the start of an R0.93 path, a hair past it,
// 1.5 before its end; the arc, 9 of wall, was left uncut in a program that
// looked finished). A tool within 0.001 behind the start stands at the start.
static bool StandsPastArcEnd(const NcElement& path, std::array<double, 2> at, std::array<double, 2> end,
                             std::array<double, 2> begin, double radius) {
  if (path.d1 == 0.0 || !(radius > 0.0)) return false;
  const double round = kTwoPi * std::fabs(path.d1);
  const double sweep = ArcRoomTo(path, begin[0], begin[1], end);
  double along = ArcRoomTo(path, begin[0], begin[1], at);
  if (along > round - 0.001) along = 0.0;
  const double past = along - sweep;
  return past > 0.001 && past <= radius && past < round - along;
}

// Whether the path `e` (an arc as the walk's registers hold it) goes round
// a corner the two-axis check bridged: its radius is the bridging round's
// grown by the tool's `radius` (the copy of the range that held the round
// went with the walk).
static bool OnTwoAxisBridge(const RunContext& run, const NcElement& e, double radius) {
  constexpr double kSameRadius = 1e-7;
  return e.d1 != 0.0 && std::fabs(std::fabs(e.d1) - radius - run.TwoAxisBridgeRadius()) < kSameRadius;
}

// Whether the place `at` on the path of the arc at table element `closing`
// lies within the drawn sweep of an arc of the same circle next to it in
// the table, one the offset kept, that shares one of its ends: the walk
// went on round that arc's path from where the closing element's path
// ended, over `at`.
static bool OnKeptPieceOfSameCircle(const RunContext& run, int closing, std::array<double, 2> at) {
  constexpr double kSame = 0.001;
  const ElementTable& elements = run.elements;
  auto startOf = [&](int k, geom::Vec2& start) {
    const NcElement& e = elements[k];
    start = {e.d2, e.d3};
    if (e.d2 != 0.0 || e.d3 != 0.0) return true;
    if (k < 1) return false;
    start = geom::PointD4(elements[k - 1]);
    return true;
  };
  if (closing < 0 || closing >= elements.ElementCount) return false;
  const NcElement& own = elements[closing];
  geom::Vec2 ownStart;
  if ((own.code & 0xFF00) != kCodeArc || own.d1 == 0.0 || !startOf(closing, ownStart)) return false;
  const geom::Vec2 centre = geom::PointD6(own), p{at[0], at[1]};
  for (const int k : {closing - 1, closing + 1}) {
    if (k < 0 || k >= elements.ElementCount) continue;
    const NcElement& e = elements[k];
    geom::Vec2 start;
    if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0 || (e.flags & 0xFFFF) == kConsumedMark || !startOf(k, start)) {
      continue;
    }
    if (geom::Distance(geom::PointD6(e), centre) > kSame || std::fabs(std::fabs(e.d1) - std::fabs(own.d1)) > kSame) {
      continue;
    }
    const geom::Vec2 end = geom::PointD4(e), ownEnd = geom::PointD4(own);
    const bool joined = geom::Distance(start, ownEnd) < kSame || geom::Distance(end, ownStart) < kSame;
    if (joined && geom::SweepAbout(centre, e.d1, start, p) <= geom::SweepAbout(centre, e.d1, start, end)) return true;
  }
  return false;
}

// Whether `p` lies on the path of R0 (as the walk's registers hold it): on
// an arc's circle or a line's line, within 0.001.
static bool OnPath(const NcElement& path, std::array<double, 2> p) {
  const geom::Vec2 at{p[0], p[1]};
  if (path.d1 != 0.0) return std::fabs(geom::Distance(at, geom::PointD6(path)) - std::fabs(path.d1)) <= 0.001;
  const geom::Vec2 u = geom::UnitOr(geom::DirectionD2(path), {1.0, 0.0});
  return std::fabs(geom::Cross(u, at - geom::PointD4(path))) <= 0.001;
}

// R1 := a lead line through `at`, square to the path element R0 (as the
// walk's registers hold it): along a line's normal, through an arc's centre
// (towards it for a counter-clockwise arc, as a lead out is aimed).
static void SquareLeadOnto(RunContext& run, std::array<double, 2> at) {
  const NcElement& path = run.R0;
  geom::Vec2 d{-path.d3, path.d2};
  if (path.d1 != 0.0) {
    const geom::Vec2 towards = geom::PointD6(path) - geom::Vec2{at[0], at[1]};
    d = (path.d1 > 0.0 ? 1.0 : -1.0) * geom::UnitOr(towards, {1.0, 0.0});
  }
  run.R1 = NcElement{};
  run.R1.code = kCodeLine;
  geom::SetD2(run.R1, d);
  run.R1.d4 = run.R1.d6 = at[0];
  run.R1.d5 = run.R1.d7 = at[1];
}

// True when the move from `at` along the path R0 to where the exit lead R1
// crosses it runs ahead of the tool and keeps the tool's radius from every
// drawn element of the contour. (Round an arc the way to the crossing
// follows the arc's own path and is not checked here.)
static bool AreaCutExitKeepsClear(const RunContext& run, std::array<double, 2> at) {
  if (!LeadMeetsPathAhead(run.R0, run.R1, at)) return false;
  if (run.R0.d1 != 0.0) return true;
  const geom::Vec2 crossing = *LeadCrossesLinePath(run.R0, run.R1);  // not parallel: it meets ahead
  const NcElement& command = run.engine.contour.SectionCommand;
  const double radius = (command.flags & 3) != 0 ? std::fabs(command.d1) : 0.0;
  return run.LeadKeepsClear(at, {crossing.x, crossing.y}, radius);
}

// The overrun before the return pass of a there-and-back cut leaves the tool
// at the foot of its lead (it runs on no further): the return pass enters
// by that lead (R1 as Set_TO built it and the closing joint turned it), on
// the element it stands on.
// Where the line a walk ended on ends as drawn, as a length along its path
// from `at` (the direction `u` of the path, its start `start` at the offset
// of the line's drawn start): the line is found beside the element the exit
// lead was built on, as the line of the table parallel to the path whose
// drawn start the path's start stands square to at `radius`. -1 when none
// is found among the nearest elements. `lineIndex` and `drawnEnd`, where
// given, take the line's table entry and its drawn end.
static double DrawnEndAlong(const RunContext& run, int builtOn, std::array<double, 2> start, std::array<double, 2> u,
                            std::array<double, 2> at, double radius, int* lineIndex = nullptr,
                            std::array<double, 2>* drawnEnd = nullptr) {
  constexpr int kReach = 64;
  constexpr double kSquare = 0.001;
  for (int k = 0; k <= kReach; ++k) {
    for (const int i : {builtOn - k, builtOn + k}) {
      if (i <= 0 || i >= run.elements.ElementCount) continue;
      const NcElement& e = run.elements[i];
      if ((e.code & 0xFF00) != kCodeLine) continue;
      const double vx = e.d4 - e.d6, vy = e.d5 - e.d7, l = std::hypot(vx, vy);
      if (!(l > 0.0) || std::fabs((vx * u[1] - vy * u[0]) / l) > 1e-6) continue;
      for (const std::array<double, 2> from : {std::array<double, 2>{e.d6, e.d7}, std::array<double, 2>{e.d4, e.d5}}) {
        const double wx = start[0] - from[0], wy = start[1] - from[1];
        const double alongStart = wx * u[0] + wy * u[1];
        const double across = std::fabs(wx * u[1] - wy * u[0]);
        if (std::fabs(alongStart) > kSquare || std::fabs(across - radius) > kSquare) continue;
        const std::array<double, 2> to = from[0] == e.d6 && from[1] == e.d7 ? std::array<double, 2>{e.d4, e.d5}
                                                                             : std::array<double, 2>{e.d6, e.d7};
        if (lineIndex != nullptr) *lineIndex = i;
        if (drawnEnd != nullptr) *drawnEnd = to;
        return (to[0] - at[0]) * u[0] + (to[1] - at[1]) * u[1];
      }
    }
  }
  return -1.0;
}

// The way of a tool at `at`, `radius` from the drawn corner `end` after
// the element `lineIndex` (the offset consumed the rest of an open contour),
// round that corner in the sense `ccw` towards `stop` (square to the
// element after it) as far as it keeps the radius from every wall: the
// chord points of the way, empty where it is not worth running. Where a
// further corner of the consumed elements, or the contour's drawn end,
// holds the tool back short of `stop`, it goes on round that one in the
// same sense towards where it stands square to the element after it (at
// the contour's end, to the last element's end), and so on: the walls of
// consumed elements that lie between two such corners are reached only
// from round them. (An open contour walked backwards that ends on an R6 arc
// piece of 0.17 after two arcs of one R5.52 circle, all three turned inside
// out under a radius of 8; round the corner before them the tool was held
// back by the R5.52 arcs' far joint, and 0.124 of the R6 piece's wall was
// left uncut at both depths in a program that looked finished.) `side` is the
// tool's side of the way on, as for the line.
static std::vector<std::array<double, 2>> WayRoundOpenEndCorners(RunContext& run, int lineIndex,
                                                                 std::array<double, 2> end, std::array<double, 2> at,
                                                                 std::array<double, 2> stop, double side, bool ccw,
                                                                 double radius) {
  constexpr double kOnEnd = 0.001;
  constexpr double kWorthRunning = 0.005;
  constexpr double kHeldBy = 0.003;
  constexpr int kCornersAhead = 64;
  const ElementTable& elements = run.elements;
  // The drawn corners after `end` in walking order, each with the tool's
  // place square to the way on from it (the contour's end: square to the
  // last element's end).
  struct Corner {
    std::array<double, 2> at, square;
  };
  std::vector<Corner> corners;
  const auto tangent = [](const NcElement& e, std::array<double, 2> p, bool forwards) {
    if ((e.code & 0xFF00) == kCodeArc) {
      const double rx = p[0] - e.d6, ry = p[1] - e.d7, r = std::hypot(rx, ry);
      const double sense = ((e.d1 > 0.0) == forwards) ? 1.0 : -1.0;
      return std::array<double, 2>{-sense * ry / r, sense * rx / r};
    }
    const double vx = e.d4 - e.d6, vy = e.d5 - e.d7, l = std::hypot(vx, vy);
    const double sense = forwards ? 1.0 : -1.0;
    return std::array<double, 2>{sense * vx / l, sense * vy / l};
  };
  const auto square = [&](std::array<double, 2> p, std::array<double, 2> t) {
    return std::array<double, 2>{p[0] - side * t[1] * radius, p[1] + side * t[0] * radius};
  };
  std::array<double, 2> joint = end;
  for (const int step : {-1, 1}) {
    if (!corners.empty()) break;
    for (int i = lineIndex + step, k = 0; k < kCornersAhead && i > 0 && i < elements.ElementCount; i += step, ++k) {
      const NcElement& e = elements[i];
      const int kind = e.code & 0xFF00;
      if (kind != kCodeLine && kind != kCodeArc) break;
      if (kind == kCodeArc ? e.d1 == 0.0 : !(std::hypot(e.d4 - e.d6, e.d5 - e.d7) > 0.0)) break;
      const std::array<double, 2> s = WalkedStartOf(e, false), f = WalkedEndOf(e, false);
      const bool forwards = std::hypot(s[0] - joint[0], s[1] - joint[1]) < kOnEnd;
      if (!forwards && !(std::hypot(f[0] - joint[0], f[1] - joint[1]) < kOnEnd)) break;
      // The corner before this element is turned to where the tool stands
      // square to it; the one after it waits for the next element's way on.
      if (!corners.empty()) corners.back().square = square(corners.back().at, tangent(e, corners.back().at, forwards));
      joint = forwards ? f : s;
      corners.push_back({joint, square(joint, tangent(e, joint, forwards))});
    }
  }
  std::vector<std::array<double, 2>> way;
  std::array<double, 2> pivot = end, towards = stop, p = at;
  std::size_t next = 0;
  for (;;) {
    const double r = std::hypot(p[0] - pivot[0], p[1] - pivot[1]);
    const double sweep = TurnFrom(pivot, p, towards, ccw);
    if (!(r > 1e-9) || !(sweep * r > 0.001) || sweep >= 0.5 * kTwoPi) break;
    const double turn = OpenEndRunRound(run, run.engine.contour.LeadElementIndex, p, pivot, ccw, sweep);
    // The first corner's way as the line's end has always been gone round.
    if (way.empty() && next == 0 && !(turn * r > kWorthRunning)) return way;
    if (turn * r > kWorthRunning) {
      const double stepAngle = run.ChordStepDegrees(r) * run.core.RadiansPerDegree;
      const int n = stepAngle > 0.0 ? std::max(1, static_cast<int>(std::ceil(turn / stepAngle - 1e-9))) : 1;
      const double a = std::atan2(p[1] - pivot[1], p[0] - pivot[0]), sense = ccw ? 1.0 : -1.0;
      for (int k = 1; k <= n; ++k) {
        const double t = a + sense * turn * k / n;
        way.push_back({pivot[0] + r * std::cos(t), pivot[1] + r * std::sin(t)});
      }
      p = way.back();
    }
    if (turn >= sweep - 1e-9) break;
    // Held back: by which corner ahead, if by one.
    std::size_t held = corners.size();
    for (std::size_t k = next; k < corners.size(); ++k) {
      if (std::fabs(std::hypot(p[0] - corners[k].at[0], p[1] - corners[k].at[1]) - radius) <= kHeldBy) held = k;
    }
    if (held == corners.size()) break;
    pivot = corners[held].at;
    towards = corners[held].square;
    next = held + 1;
  }
  return way;
}

// The tool standing at `at` square beside the drawn end `end` of the line
// (table entry `lineIndex`, walked along `u`) after which the offset
// consumed the rest of an open contour goes round that end, the outside
// corner of the line and the element after it, as far as it keeps the
// radius from every wall and no farther than where it stands square to
// that element, and back round to `at` (an R3.0 last arc turned inside out
// under a radius of 4 after a side; the tool ran on along the side's path to
// its end and back, and 0.2 of the arc's wall, which the tool reaches from
// round the corner, was left uncut in a program that looked finished).
// Where the tool stands farther on along the path (`from`: the walk cut it
// on past the drawn end to the exit lead's crossing), it goes back along
// the path to `at` first, once the way round is found, and returns to
// `from` after (the walk ran past the end of a 0.28 side whose next two sides
// the offset consumed, and 0.048 of the 0.29 side's wall, reached only from
// round the 0.28 side's end, was left uncut in a program that looked
// finished).
static int GoRoundOpenLineEnd(RunContext& run, int lineIndex, std::array<double, 2> end, std::array<double, 2> u,
                              std::array<double, 2> at, double radius,
                              std::optional<std::array<double, 2>> from = std::nullopt) {
  constexpr double kOnEnd = 0.001;
  constexpr double kNoTurn = 0.001;
  const double apart = std::hypot(at[0] - end[0], at[1] - end[1]);
  if (std::fabs(apart - radius) > 2.0 * kOnEnd || !(apart > 0.0)) return 0;
  const std::array<double, 2> n0 = {(at[0] - end[0]) / apart, (at[1] - end[1]) / apart};
  // The element after the line at its drawn end, and its direction leaving it.
  std::optional<std::array<double, 2>> leaving;
  for (const int i : {lineIndex - 1, lineIndex + 1}) {
    if (leaving || i <= 0 || i >= run.elements.ElementCount) continue;
    const NcElement& e = run.elements[i];
    const int kind = e.code & 0xFF00;
    if (kind == kCodeLine) {
      for (const bool fromStart : {true, false}) {
        const std::array<double, 2> p = fromStart ? std::array<double, 2>{e.d6, e.d7} : std::array<double, 2>{e.d4, e.d5};
        const std::array<double, 2> q = fromStart ? std::array<double, 2>{e.d4, e.d5} : std::array<double, 2>{e.d6, e.d7};
        const double l = std::hypot(q[0] - p[0], q[1] - p[1]);
        if (!leaving && std::hypot(p[0] - end[0], p[1] - end[1]) < kOnEnd && l > 0.0) {
          leaving = std::array<double, 2>{(q[0] - p[0]) / l, (q[1] - p[1]) / l};
        }
      }
    } else if (kind == kCodeArc && e.d1 != 0.0) {
      const double rx = end[0] - e.d6, ry = end[1] - e.d7, r = std::hypot(rx, ry);
      const bool atStart = std::hypot(e.d2 - end[0], e.d3 - end[1]) < kOnEnd;
      const bool atEnd = std::hypot(e.d4 - end[0], e.d5 - end[1]) < kOnEnd;
      if (!(r > 0.0) || atStart == atEnd) continue;
      const double sense = ((e.d1 > 0.0) == atStart) ? 1.0 : -1.0;
      leaving = std::array<double, 2>{-sense * ry / r, sense * rx / r};
    }
  }
  if (!leaving) return 0;
  // The tool's side of the line, and of the element after it.
  const double side = u[0] * n0[1] - u[1] * n0[0] > 0.0 ? 1.0 : -1.0;
  const std::array<double, 2> n1 = {-side * (*leaving)[1], side * (*leaving)[0]};
  // Round the end the way the tool goes on: counter-clockwise where that
  // first takes it along the line.
  const bool ccw = -n0[1] * u[0] + n0[0] * u[1] > 0.0;
  const std::array<double, 2> stop = {end[0] + radius * n1[0], end[1] + radius * n1[1]};
  const double sweep = TurnFrom(end, at, stop, ccw);
  if (!(sweep > kNoTurn) || sweep >= 0.5 * kTwoPi) return 0;
  const double z = run.job.CurrentPoint[2];
  if (from && run.EmitPathMove(1, at[0], at[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  // Out round the corners and back the same way to where the tool stood.
  const std::vector<std::array<double, 2>> way = WayRoundOpenEndCorners(run, lineIndex, end, at, stop, side, ccw, radius);
  for (const std::array<double, 2>& p : way) {
    if (run.EmitPathMove(1, p[0], p[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  }
  for (std::size_t k = way.size() > 1 ? way.size() - 1 : 0; k-- > 0;) {
    if (run.EmitPathMove(1, way[k][0], way[k][1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  }
  if (!way.empty() && run.EmitPathMove(1, at[0], at[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  if (from) return run.EmitPathMove(1, (*from)[0], (*from)[1], z, run.ContourFeed());
  return 0;
}

// The tool standing at `at` on the path of the line (table entry
// `lineIndex`, walked along `u`) `back` past the square place of its drawn
// end `end`, the offset having consumed what follows: it goes round that
// end from its square place (GoRoundOpenLineEnd), where the way back along
// the path keeps clear, and comes back to `at`.
static int GoRoundPassedLineEnd(RunContext& run, int lineIndex, std::array<double, 2> end, std::array<double, 2> u,
                                std::array<double, 2> at, double back, double radius) {
  constexpr double kOnPath = 0.001;
  if (!(back > 0.0) || !(radius > 0.0)) return 0;
  const double clear = OpenEndRunAlong(run, run.engine.contour.LeadElementIndex, at, {-u[0], -u[1]}, back);
  if (clear < back - kOnPath) return 0;
  const std::array<double, 2> square = {at[0] - back * u[0], at[1] - back * u[1]};
  return GoRoundOpenLineEnd(run, lineIndex, end, u, square, radius, at);
}

// An open contour's walk that ends on a line part-way along its path (the
// exit lead, aimed at a last element the offset consumes, meets the line's
// path before the line's wall ends) would leave the wall past the foot
// uncut in a program that looks finished. The tool runs on along the path as
// far as it keeps the radius from every wall, up to the line's drawn end, and
// back to the foot, from where the way out leaves as before. (Own
// construction: the contour run at the contour's end cuts the last element
// up to where the exit lead meets it, and left 0.25 of wall past it.)
// Where the line is not the contour's last (`consumedAfter`: the offset
// consumed what follows) and the tool reaches its drawn end, it goes round
// that end as well (GoRoundOpenLineEnd).
static int RunOnToOpenEnd(RunContext& run, const NcElement& line, bool consumedAfter) {
  constexpr double kWorthRunning = 0.005;
  if ((line.code & 0xFF00) != kCodeLine || line.d1 != 0.0) return 0;
  const ContourWords& c = run.engine.contour;
  const NcElement& cut = c.SectionCommand;
  const double radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  const std::array<double, 2> at = c.LastCommandPoint;
  std::array<double, 2> u = {line.d2, line.d3};
  int lineIndex = -1;
  std::array<double, 2> drawnEnd{};
  double bound = DrawnEndAlong(run, c.LeadElementIndex, {line.d4, line.d5}, u, at, radius, &lineIndex, &drawnEnd);
  // (-1: no drawn line of the path found beside the lead's element.)
  if (bound < -kWorthRunning && bound != -1.0) {
    // The tool stands past the last line's path, which the offset turned
    // over (a last line shorter than the corner before it asks): the wall
    // left is the line's before it, whose path passes through where the
    // tool stands, and the run goes on along that one up to its drawn end
    // (0.45 of the wall before a last line of 0.02 was left; the twin of the
    // first line's turned-over path at the start).
    constexpr double kOnPath = 0.001;
    const int lastIndex = c.LeadElementIndex;
    const bool lastIsLine = lastIndex > 0 && lastIndex < run.elements.ElementCount &&
                            (run.elements[lastIndex].code & 0xFF00) == kCodeLine;
    // Of the table's neighbours of the last line, the line that meets it (at
    // its end `b`) and whose path passes through the tool.
    bool found = false;
    std::array<double, 2> b{};
    for (const int i : {lastIndex - 1, lastIndex + 1}) {
      if (!lastIsLine || found || i <= 0 || i >= run.elements.ElementCount) continue;
      const NcElement& last = run.elements[lastIndex];
      const NcElement& e = run.elements[i];
      if ((e.code & 0xFF00) != kCodeLine) continue;
      for (const bool endFirst : {true, false}) {
        const std::array<double, 2> p =
            endFirst ? std::array<double, 2>{e.d4, e.d5} : std::array<double, 2>{e.d6, e.d7};
        const std::array<double, 2> q =
            endFirst ? std::array<double, 2>{e.d6, e.d7} : std::array<double, 2>{e.d4, e.d5};
        const bool meets = std::hypot(p[0] - last.d6, p[1] - last.d7) < kOnPath ||
                           std::hypot(p[0] - last.d4, p[1] - last.d5) < kOnPath;
        const double l = std::hypot(p[0] - q[0], p[1] - q[1]);
        if (found || !meets || !(l > 0.0)) continue;
        const std::array<double, 2> v = {(p[0] - q[0]) / l, (p[1] - q[1]) / l};
        const double across = (at[0] - q[0]) * v[1] - (at[1] - q[1]) * v[0];
        if (std::fabs(std::fabs(across) - radius) > kOnPath) continue;
        u = v;
        b = p;
        found = true;
      }
    }
    if (!found) {
      // No such line: the tool ran on past the line's own drawn end.
      return consumedAfter && lineIndex > 0 ? GoRoundPassedLineEnd(run, lineIndex, drawnEnd, u, at, -bound, radius) : 0;
    }
    bound = (b[0] - at[0]) * u[0] + (b[1] - at[1]) * u[1];
    lineIndex = -1;
  }
  if (!(bound > kWorthRunning)) {
    // The walk already cut the line up to its drawn end's square place (the
    // element the offset consumed after it gave the exit lead), or on past
    // it to the exit lead's crossing: the tool goes round that end from
    // there.
    constexpr double kAtEnd = 0.001;
    if (!consumedAfter || lineIndex <= 0) return 0;
    if (std::fabs(bound) <= kAtEnd) return GoRoundOpenLineEnd(run, lineIndex, drawnEnd, u, at, radius);
    if (bound < -kAtEnd) return GoRoundPassedLineEnd(run, lineIndex, drawnEnd, u, at, -bound, radius);
    return 0;
  }
  const double on = OpenEndRunAlong(run, c.LeadElementIndex, at, u, bound);
  if (!(on > kWorthRunning)) return 0;
  const double z = run.job.CurrentPoint[2];
  const std::array<double, 2> far = {at[0] + on * u[0], at[1] + on * u[1]};
  if (run.EmitPathMove(1, far[0], far[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  if (consumedAfter && lineIndex > 0 && on >= bound - 0.001 &&
      GoRoundOpenLineEnd(run, lineIndex, drawnEnd, u, far, radius) == kStopRun) {
    return kStopRun;
  }
  return run.EmitPathMove(1, at[0], at[1], z, run.ContourFeed());
}

// An open contour whose walk ended on an element before its last one (the
// offset consumed the last: a small arc on the tool's side, a short step)
// leaves the tool where the exit lead meets the path of the element kept,
// which can stand farther than the radius from the contour's drawn end: the
// wall of the consumed element, up to that end, would be left uncut in a
// program that looks finished. The tool runs from there straight towards
// the drawn end as far as it keeps the radius from every wall, and back,
// from where the way out leaves as before. (Own construction: the contour
// run at the contour's end stops at the exit lead's foot, and left 0.036 of a
// last arc of 0.07 after an R16.6 arc uncut.)
static int ReachTowardsOpenEnd(RunContext& run, std::array<double, 2> end) {
  constexpr double kWorthRunning = 0.005;
  const ContourWords& c = run.engine.contour;
  const std::array<double, 2> at = c.LastCommandPoint;
  const double l = std::hypot(end[0] - at[0], end[1] - at[1]);
  if (!(l > kWorthRunning) || !std::isfinite(l)) return 0;
  const std::array<double, 2> u = {(end[0] - at[0]) / l, (end[1] - at[1]) / l};
  const double on = OpenEndRunAlong(run, c.LeadElementIndex, at, u, l);
  if (!(on > kWorthRunning)) return 0;
  const double z = run.job.CurrentPoint[2];
  if (run.EmitPathMove(1, at[0] + on * u[0], at[1] + on * u[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
  return run.EmitPathMove(1, at[0], at[1], z, run.ContourFeed());
}

// An open contour's walk that began on an arc past its first element, the
// lead's foot past the arc's end on the way round its open end
// (OpenEntryPastFirstElement), and ended on that same arc with nothing cut:
// the tool still stands at the foot, and the way out leaves from there (the
// lead through the exit point meets the path behind the tool). Left so, the
// arc's wall, which the tool reaches only by running back round its path,
// stays uncut in a program that looks finished. The tool runs back round
// the arc's path towards its drawn start (and the start of pieces of its
// circle drawn before it) as far as it keeps the radius from every wall,
// and comes round again to the foot, as a walk that goes on past the arc
// does before cutting it (CutOpenEntryArcFromItsWall). (An R4.05 arc drawn
// after a 0.5 piece of an R14.4 arc, walked backwards under a radius of 6:
// the lead met the arc's path 1.3 degrees past its end, and 1.49 of its wall
// was left uncut.)
static int RunBackOverOpenEntryArc(RunContext& run) {
  constexpr double kOnCentre = 0.001;
  const ContourWords& c = run.engine.contour;
  const int index = c.OpenEntryElement;
  if (index <= 0 || index >= run.elements.ElementCount || index != c.LeadElementIndex || run.R0.d1 == 0.0) return 0;
  const NcElement& e = run.elements[index];
  if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0) return 0;
  if (std::hypot(run.R0.d6 - e.d6, run.R0.d7 - e.d7) > kOnCentre) return 0;
  // The walk's sense over the table: an exit lead is built walking back.
  const int step = -run.LeadStep;
  const bool backwards = step < 0;
  const std::array<double, 2> centre = {e.d6, e.d7};
  const std::array<double, 2> start = WalkedStartOf(e, backwards), end = WalkedEndOf(e, backwards);
  const std::array<double, 2> at = c.LastCommandPoint;
  const bool ccw = (e.d1 > 0.0) != backwards;
  if (std::fabs(std::hypot(at[0] - centre[0], at[1] - centre[1]) - std::fabs(run.R0.d1)) > kOnCentre) return 0;
  const double sweep = TurnFrom(centre, start, end, ccw), past = TurnFrom(centre, start, at, ccw);
  if (!(past > sweep + 1e-9) || past >= sweep + 0.5 * (kTwoPi - sweep)) return 0;
  std::array<double, 2> runTo = start;
  const int from = SameCircleArcsBefore(run.elements, 0, 1, run.elements.ElementCount - 1, index, step);
  for (int k = index - step; from != index; k -= step) {
    const std::array<double, 2> aStart = WalkedStartOf(run.elements[k], backwards);
    if (TurnFrom(centre, aStart, at, ccw) > 0.5 * kTwoPi) break;
    runTo = aStart;
    if (k == from) break;
  }
  std::array<double, 2> to{};
  const int ran = RunBackRoundOpenArc(run, index, at, centre, runTo, ccw, run.job.CurrentPoint[2], true, to);
  return ran == kStopRun ? kStopRun : 0;
}

// An open contour whose last element is an arc the tool stands past the
// end of (StandsPastArcEnd: the path of the element before met the arc's
// past its drawn end, at an inside corner) has nothing of that arc left to
// cut, and the tool leaves from where the two paths met. The wall of the
// element before goes on past that place, though, up to its drawn end, and
// beyond the arc's drawn end nothing of the arc's wall stands in the way:
// the tool runs on along the path of the element before as far as it keeps
// the radius from every wall, no farther than square to that element's
// drawn end, and back to where it stood, from where the way out leaves as
// before. (Own construction: the contour run at the contour's end cuts
// nothing of an arc the tool stands past the end of; an R56.3 arc before a
// last arc of 0.5 at an inside corner, whose paths meet 0.9 past the small
// arc's end, had 0.05 of its wall left uncut in a program that looked
// finished.)
static int RunOnBeforeLastArc(RunContext& run) {
  constexpr double kWorthRunning = 0.005;
  constexpr double kOnPath = 0.002;
  const ContourWords& c = run.engine.contour;
  const NcElement& cut = c.SectionCommand;
  const double radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  const int last = c.LeadElementIndex, before = last + run.LeadStep;
  if (!(radius > 0.0) || !run.CheckedIndex(last) || !run.CheckedIndex(before)) return 0;
  const std::array<double, 2> at = c.LastCommandPoint;
  if (!OpenEndHeld(run, last, at)) return 0;
  const NcElement& e = run.elements[before];
  const bool forwards = run.LeadStep < 0;
  const double z = run.job.CurrentPoint[2];
  if ((e.code & 0xFF00) == kCodeLine) {
    // A table line runs from d6/d7 to d4/d5 along d2/d3.
    const std::array<double, 2> u = forwards ? std::array<double, 2>{e.d2, e.d3} : std::array<double, 2>{-e.d2, -e.d3};
    const std::array<double, 2> end = forwards ? std::array<double, 2>{e.d4, e.d5} : std::array<double, 2>{e.d6, e.d7};
    const double across = (at[0] - end[0]) * u[1] - (at[1] - end[1]) * u[0];
    if (std::fabs(std::fabs(across) - radius) > kOnPath) return 0;
    const double bound = (end[0] - at[0]) * u[0] + (end[1] - at[1]) * u[1];
    if (!(bound > kWorthRunning)) return 0;
    const double on = OpenEndRunAlong(run, last, at, u, bound);
    if (!(on > kWorthRunning)) return 0;
    if (run.EmitPathMove(1, at[0] + on * u[0], at[1] + on * u[1], z, run.ContourFeed()) == kStopRun) return kStopRun;
    return run.EmitPathMove(1, at[0], at[1], z, run.ContourFeed());
  }
  if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0) return 0;
  // A table arc runs from d2/d3 to d4/d5 about d6/d7, counter-clockwise for
  // a positive d1.
  const std::array<double, 2> centre{e.d6, e.d7};
  if (std::fabs(std::fabs(std::hypot(at[0] - centre[0], at[1] - centre[1]) - std::fabs(e.d1)) - radius) > kOnPath) {
    return 0;
  }
  const bool ccw = (e.d1 > 0.0) == forwards;
  const std::array<double, 2> end = forwards ? std::array<double, 2>{e.d4, e.d5} : std::array<double, 2>{e.d2, e.d3};
  const double sweep = TurnFrom(centre, at, end, ccw);
  if (sweep >= 0.5 * kTwoPi) return 0;  // the drawn end lies behind the tool
  std::array<double, 2> to{};
  // Run "back" against the opposite sense: on in the walking sense to the
  // end's square place, and round again to where the tool stood.
  const int ran = RunBackRoundOpenArc(run, last, at, centre, end, !ccw, z, true, to);
  return ran == kStopRun ? kStopRun : 0;
}

// How far the tool at `at` on the path `path` (as the walk's registers hold
// it) can run on along it in its walking sense, up to `length`, keeping the
// radius from every wall of the open contour: along a line's line, round an
// arc's circle (OpenEndRunAlong, OpenEndRunRound). The whole `length` where
// the walls are not measured (a character's strokes, a transformed cut).
static double ClearRoomOnPath(const RunContext& run, const NcElement& path, std::array<double, 2> at, double length) {
  if (!(length > 0.0)) return 0.0;
  const int seed = run.engine.contour.LeadElementIndex;
  if (!OpenEndHeld(run, seed, at)) return length;
  if (path.d1 == 0.0) {
    const geom::Vec2 u = geom::UnitOr(geom::DirectionD2(path), {1.0, 0.0});
    return OpenEndRunAlong(run, seed, at, {u.x, u.y}, length);
  }
  const double r = std::fabs(path.d1);
  return OpenEndRunRound(run, seed, at, {path.d6, path.d7}, path.d1 > 0.0, length / r) * r;
}

// Whether `path` (the tool on it at `at`) is the path of the element `e`:
// an arc about its centre `radius` off it, a line along its direction
// `radius` off its line through the tool's place, within `tolerance`.
static bool IsPathOf(const NcElement& e, const NcElement& path, std::array<double, 2> at, double radius,
                     double tolerance) {
  const int kind = e.code & 0xFF00;
  if (path.d1 != 0.0) {
    return kind == kCodeArc && std::hypot(e.d6 - path.d6, e.d7 - path.d7) < tolerance &&
           std::fabs(std::fabs(std::fabs(e.d1) - std::fabs(path.d1)) - radius) < tolerance;
  }
  if (kind != kCodeLine) return false;
  const geom::Vec2 u = geom::UnitOr(geom::DirectionD2(path), {1.0, 0.0});
  const double across = (at[0] - e.d6) * e.d3 - (at[1] - e.d7) * e.d2;
  return std::fabs(e.d2 * u.y - e.d3 * u.x) < 1e-6 && std::fabs(std::fabs(across) - radius) < tolerance;
}

// The table entry of the element the walk ended on, whose path `path` is
// (the tool on it at `at`): the nearest before the lead's element `on` in
// walking order (`forwards`: in table order) `radius` off the path (an arc
// about its centre, a line along its direction through the tool's place); the
// consumed elements between carry no marks here, the walk's copy of the
// range being gone. -1 where none is found among the few before it.
// A walk that wrapped round ended on the element before the one it was
// entered beside (`wrapped`, the job's element), wherever that lies from
// the lead's element, which is built on the range's end: that element,
// where the path is its own (a pocket entered beside an R1.85 round, 24
// elements before the range's end; the look-back found no element of the
// R11.9 arc's path the walk ended on, and the tool left where the lead square
// to the range's last side crossed that path, 27 degrees short of the arc's
// end, 5.1 of its wall uncut at both depths in a program that looked
// finished).
static int EndedOnElement(const RunContext& run, const NcElement& path, int on, bool forwards, std::array<double, 2> at,
                          double radius, int wrapped = -1) {
  constexpr int kLookBack = 16;
  constexpr double kSame = 0.001;
  const ElementTable& elements = run.elements;
  if (wrapped >= 0 && wrapped < elements.ElementCount && IsPathOf(elements[wrapped], path, at, radius, kSame)) {
    return wrapped;
  }
  for (int s = 1, i = on + (forwards ? -1 : 1); s <= kLookBack && i >= 0 && i < elements.ElementCount;
       ++s, i += forwards ? -1 : 1) {
    if (IsPathOf(elements[i], path, at, radius, kSame)) return i;
  }
  return -1;
}

// How far along the path R0 from `at` (the tool on it), in its walking
// sense, the square place of the drawn end of the element the walk ended on
// (EndedOnElement) lies. 0 where none is found, or where that end lies
// behind the tool (round an arc, more than half a turn on). `wrapped` as
// for EndedOnElement.
static double RoomToEndedOnElementEnd(const RunContext& run, int on, bool forwards, std::array<double, 2> at,
                                      double radius, int wrapped) {
  const NcElement& path = run.R0;
  const int i = EndedOnElement(run, path, on, forwards, at, radius, wrapped);
  if (i < 0) return 0.0;
  const std::array<double, 2> end = WalkedEndOf(run.elements[i], !forwards);
  if (path.d1 == 0.0) {
    const geom::Vec2 u = geom::UnitOr(geom::DirectionD2(path), {1.0, 0.0});
    return std::max(geom::Dot(geom::Vec2{end[0] - at[0], end[1] - at[1]}, u), 0.0);
  }
  const double room = ArcRoomTo(path, at[0], at[1], end);
  return room <= std::numbers::pi * std::fabs(path.d1) ? room : 0.0;
}

// How far along the line path R0 from `at` (the tool on it) the tool can
// still touch the wall of an element after the one the walk ended on
// (EndedOnElement; the offset consumed those after it, up to the lead's
// element `on`): the square place of the ended-on element's drawn end, and
// on until the tool stands farther from that end than the radius beyond
// the farthest point of the consumed elements. Infinite where the
// ended-on element is not found.
static double OpenEndReach(const RunContext& run, int on, bool forwards, std::array<double, 2> at, double radius,
                           int wrapped) {
  const NcElement& path = run.R0;
  const int i = EndedOnElement(run, path, on, forwards, at, radius, wrapped);
  if (i < 0 || path.d1 != 0.0) return std::numeric_limits<double>::infinity();
  const std::array<double, 2> end = WalkedEndOf(run.elements[i], !forwards);
  const geom::Vec2 e{end[0], end[1]};
  double farthest = 0.0;
  for (int k = i + (forwards ? 1 : -1); k >= 0 && k < run.elements.ElementCount; k += forwards ? 1 : -1) {
    const NcElement& el = run.elements[k];
    const std::array<double, 2> a = WalkedStartOf(el, false), b = WalkedEndOf(el, false);
    farthest = std::max({farthest, geom::Distance(e, {a[0], a[1]}), geom::Distance(e, {b[0], b[1]})});
    if ((el.code & 0xFF00) == kCodeArc) {
      // Within the arc's sweep, the point of its circle across the centre
      // from that end lies farther than either of the arc's ends.
      const geom::Vec2 c{el.d6, el.d7};
      const double r = std::fabs(el.d1);
      const geom::Vec2 away = c + r * geom::UnitOr(c - e, {1.0, 0.0});
      const double sweep = geom::SweepAbout(c, el.d1, {a[0], a[1]}, {b[0], b[1]});
      if (sweep == 0.0 || geom::SweepAbout(c, el.d1, {a[0], a[1]}, away) <= sweep) {
        farthest = std::max(farthest, geom::Distance(e, c) + r);
      }
    }
    if (k == on) break;
  }
  const double beyond = std::sqrt((farthest + radius) * (farthest + radius) - radius * radius);
  return RoomToEndedOnElementEnd(run, on, forwards, at, radius, wrapped) + beyond;
}

// The tool standing on the path `path` of an arc after which the offset
// consumed the rest of an open contour (an arc turned inside out), at or a
// little past the square place of the arc's drawn end: that end is an
// outside corner, and the consumed element's wall, which the tool reaches
// only from round it, would be left uncut in a program that looks
// finished. As for a line's end (GoRoundPassedLineEnd): back round the
// path to the square place where that keeps clear, round the end
// (GoRoundOpenLineEnd), and on round the path again to where the tool
// stood. (An R2.8 last arc turned inside out under a radius of 3 after an
// R15.1 arc; the tool left from the R15.1 arc's path end and 0.5 of the small
// arc's wall was left uncut in a program that looked finished.)
static int GoRoundOpenArcEnd(RunContext& run, const NcElement& path) {
  constexpr double kAtEnd = 0.001;
  if (path.d1 == 0.0) return 0;
  const ContourWords& c = run.engine.contour;
  const NcElement& cut = c.SectionCommand;
  const double radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  const std::array<double, 2> at = c.LastCommandPoint;
  const bool forwards = run.LeadStep < 0;
  const int arcIndex = EndedOnElement(run, path, c.LeadElementIndex, forwards, at, radius);
  if (!(radius > 0.0) || arcIndex <= 0) return 0;
  const std::array<double, 2> centre = {path.d6, path.d7};
  const std::array<double, 2> end = WalkedEndOf(run.elements[arcIndex], !forwards);
  const double r = std::hypot(at[0] - centre[0], at[1] - centre[1]);
  const double toEnd = std::hypot(end[0] - centre[0], end[1] - centre[1]);
  if (!(r > 1e-9) || !(toEnd > 1e-9)) return 0;
  const std::array<double, 2> square = {centre[0] + r * (end[0] - centre[0]) / toEnd,
                                        centre[1] + r * (end[1] - centre[1]) / toEnd};
  // The arc's way on at its drawn end, in walking order.
  const bool ccw = path.d1 > 0.0;
  const double sense = ccw ? 1.0 : -1.0;
  const std::array<double, 2> u = {-sense * (end[1] - centre[1]) / toEnd, sense * (end[0] - centre[0]) / toEnd};
  const double past = TurnFrom(centre, square, at, ccw);
  if (past * r <= kAtEnd || (kTwoPi - past) * r <= kAtEnd) return GoRoundOpenLineEnd(run, arcIndex, end, u, square, radius);
  if (past >= 0.5 * kTwoPi) return 0;  // the end lies ahead: the walk did not reach it
  const int seed = c.LeadElementIndex;
  if (OpenEndRunRound(run, seed, at, centre, !ccw, past) < past - 1e-9) return 0;
  const double z = run.job.CurrentPoint[2];
  std::array<double, 2> to{};
  if (RunBackRoundOpenArc(run, seed, at, centre, square, ccw, z, false, to) == kStopRun) return kStopRun;
  if (GoRoundOpenLineEnd(run, arcIndex, end, u, to, radius) == kStopRun) return kStopRun;
  std::array<double, 2> back{};
  return RunBackRoundOpenArc(run, seed, to, centre, at, !ccw, z, false, back) == kStopRun ? kStopRun : 0;
}

// How far the tool at `at` on the path `path` (as the walk's registers hold
// it) can run on along it in its walking sense, up to `length`, keeping the
// tool's radius from every wall its feed moves are held to (HeldWalls): of a
// closed contour as much as of an open one. The whole `length` where the
// moves are not held.
static double HeldRoomOnPath(const RunContext& run, const NcElement& path, std::array<double, 2> at, double length) {
  const WallGuard* walls = HeldWalls(run);
  if (walls == nullptr || !(length > 0.0)) return length;
  const double radius = std::fabs(run.engine.contour.SectionCommand.d1);
  if (path.d1 == 0.0) {
    const geom::Vec2 u = geom::UnitOr(geom::DirectionD2(path), {1.0, 0.0});
    return ClearRunAlong(*walls, at, {u.x, u.y}, length, radius);
  }
  return ClearRunRound(*walls, at, {path.d6, path.d7}, path.d1 > 0.0, length, radius);
}

// The point `length` on from `at` along the path `path`, in its walking sense.
static std::array<double, 2> PointOnPath(const NcElement& path, std::array<double, 2> at, double length) {
  if (path.d1 == 0.0) {
    const geom::Vec2 u = geom::UnitOr(geom::DirectionD2(path), {1.0, 0.0});
    return {at[0] + length * u.x, at[1] + length * u.y};
  }
  const double turn = (path.d1 > 0.0 ? 1.0 : -1.0) * length / std::fabs(path.d1);
  const double vx = at[0] - path.d6, vy = at[1] - path.d7;
  const double cs = std::cos(turn), sn = std::sin(turn);
  return {path.d6 + cs * vx - sn * vy, path.d7 + sn * vx + cs * vy};
}

// How far the tool at `at` on the path `path` can run on along it in its
// walking sense, up to `length`, keeping to the side its offset cuts of the
// wall of an open contour nearest it (within three radii, as a lead arc is
// fitted): an open contour has no inside, and past the drawn end of its last
// element the path runs on beside no wall of its own, towards whatever
// element lies ahead. Coming up to that element from its part's side, far
// enough off not to touch its wall, it would still cut what that wall
// bounds. The whole `length` where the moves are not held, on a closed
// contour (held by its inside), and where the tool stands on no side of the
// wall nearest it already. (Own construction: the run on is held by the
// distance from the walls alone; an open contour walked backwards past its
// last line's end towards the sixth line across a neck, 5 on, ending 3.3 off
// that line's wall on the part's side.)
static double CuttingSideRoomOnPath(const RunContext& run, const NcElement& path, std::array<double, 2> at,
                                    double length) {
  constexpr double kStep = 0.005;      // between two samples of the side
  constexpr double kExact = 0.0001;    // where the side turns, found this near
  constexpr double kMargin = 0.01;     // held this much short of where it turns
  const WallGuard* walls = HeldWalls(run);
  if (walls == nullptr || !(length > 0.0) || !std::isfinite(length) || walls->SideOf(at[0], at[1]) != 0) {
    return length;
  }
  const NcElement& cut = run.engine.contour.SectionCommand;
  const double reach = 3.0 * std::fabs(cut.d1);
  const int cutting = cut.d1 > 0.0 ? 1 : -1;
  auto wrongSide = [&](double along) {
    const std::array<double, 2> p = PointOnPath(path, at, along);
    const int side = walls->SideOfNearest(p[0], p[1], reach);
    return side != 0 && side != cutting;
  };
  if (wrongSide(0.0)) return length;
  double good = 0.0;
  for (;;) {
    const double next = std::min(length, good + kStep);
    if (wrongSide(next)) {
      double bad = next;
      while (bad - good > kExact) {
        const double mid = 0.5 * (good + bad);
        (wrongSide(mid) ? bad : good) = mid;
      }
      return std::max(good - kMargin, 0.0);
    }
    good = next;
    if (good >= length) return length;
  }
}

void RunContext::KeepReturnLead(int overrunIndex, bool nothingCut) {
  ContourLoopWords& w = core.loop;
  w.ReturnLeadCommand = overrunIndex;
  w.ReturnNothingCut = nothingCut ? 1 : 0;
  w.ReturnLead = R1;
  w.ReturnLeadElement = engine.contour.LeadElementIndex;
  w.ReturnEndedOn = R0;
}

// A block of the cycle words moves the tool as the block output holds the
// move (from its last point to its output point), past EmitPathMove: it is
// held to the contour's walls first, as every contour feed move is.
static int EmitCycleWordBlock(RunContext& run) {
  if (run.HoldMovesOffWalls && HoldOutputMoveOffWall(run) == kStopRun) return kStopRun;
  return run.EmitElementAtMode(1);
}

namespace {

// One overrun command (ProcessOverrun), a member per phase in the order they
// run: what the walk before it left, the end lead or the command's own range
// walked back to the contour, where the tool leaves the contour, the contour
// run at the contour's end, the run on past it, the cycle words repeated
// there and the call group the overrun closes. A phase that ends the command
// returns the command's result; one that returns nothing lets the next run.
struct OverrunRun {
  RunContext& run;
  ContourWords& c;
  ContourLoopWords& w;
  OutputState& o;
  const ElementTable& elements;
  NcElement &R0, &R1, &R2, &R3;

  // How the walk closed. The walk's closing element is this overrun's
  // alone. One in a range the walk rebuilt behind the table (bridging arcs)
  // went with that copy.
  int closedOn = -1;
  bool closedAtStart = false;
  bool closedOnKept = false;
  bool runOnFirst = false;
  int wrappedEndOn = -1;

  // The command.
  double overrunAsked = 0.0;
  int keptOptions = 0;
  int commandIndex = 0;

  // The end lead, or the command's own range.
  int lead = 0;
  bool cycleBlocks = false;
  bool setupFailed = false;
  double keptR3x = 0.0, keptR3y = 0.0;

  // Where the tool leaves the contour.
  bool atPathEnd = false;
  bool pastEnd = false;
  // The tool stays where the walk left it: the element it ended on is cut
  // no further (its path runs into another wall right there).
  bool stayOnPath = false;
  // The walk closed on a bridging round where its cut began, the tool
  // already standing there (see LeadMissesPath).
  bool roundClosedAtTool = false;
  bool escapeNoted = false;
  int escapeNumber = 0;  // the contour the escape note names
  // The open contour's drawn end, where the walk ended on an element before
  // the one the exit lead was built on.
  std::optional<std::array<double, 2>> openEndBeyond;
  bool nothingLeft = false;
  NcElement frameR0{}, frameR1{};

  // What the walk ended on, against the lead's element of an open walk
  // (ChooseOpenExit).
  struct LeadElementEnd {
    const NcElement& on;
    bool arc;
    std::array<double, 2> start, at, drawnEnd;
    bool wholeCircle, otherEnd, endedOnIt;
    std::optional<std::array<double, 2>> pathEnd, pathBegin;
    double radius;
    bool plainWalk;
    bool closedOnRound = false;
  };

  explicit OverrunRun(RunContext& r)
      : run(r),
        c(r.engine.contour),
        w(r.core.loop),
        o(r.output),
        elements(r.elements),
        R0(r.R0),
        R1(r.R1),
        R2(r.R2),
        R3(r.R3) {
    // Every exit gives the transform mode back as it was on entry.
    w.SavedTransformMode = run.core.TransformMode;
    closedOn = w.ClosedOnElement < elements.ElementCount ? w.ClosedOnElement : -1;
    closedAtStart = w.ClosedAtStart != 0;
    closedOnKept = w.ClosedOnKept != 0 && closedOn >= 0;
    runOnFirst = w.RunOnFirstElement != 0 && closedOn < 0;
    wrappedEndOn = w.WrappedEndOn;
    w.WrappedEndOn = -1;
    w.ClosedOnElement = -1;
    w.ClosedOnKept = 0;
    w.ClosedAtStart = 0;
    w.RunOnFirstElement = 0;
  }

  int Leave(int result) {
    run.core.TransformMode = w.SavedTransformMode;
    return result;
  }
  // Leaving the called group early: the walks above the call's level end,
  // the call's frame moves past the group, and the next contour command runs
  // as a contour element again whatever move kind was pending here.
  int LeaveCall() {
    run.job.CallDepth = run.engine.call.RecordedDepth;
    run.output.PendingCommandWord = kContourElementKind;
    run.core.TransformMode = w.SavedTransformMode;
    w.GroupEndFlag = 0;
    w.ConsumedGuard = 0;
    run.ResumeCallLoop();
    return kStopRun;
  }
  bool IsContour() const { return c.SnapshotCommandCode == kContourCommand; }

  // 1.-3. Nothing to run on from, an area cut that leaves from inside, or a
  // set-up pass that machines the contour itself.
  std::optional<int> SkipWithoutRunOn() {
    // 1. Nothing was cut: nothing to run on from.
    if (c.CompensationWord != 0) c.CompensationWord |= 0x02;
    if (run.engine.call.ContourPassWord == kNothingCut || c.ReferenceFromCommand != 0) {
      if (R2.code == kSecondPassOverrun) run.KeepReturnLead(run.CommandIndex(), true);
      return Leave(0);
    }

    // An area cut's path ends inside the region of tool centres, where its
    // last loop walk ends: the tool leaves from there (the escape and the
    // process end take it up). A lead out at the depth to the exit point
    // would run across the floor into the wall.
    if (c.SnapshotCommandCode == kAreaCutCommand) return Leave(0);

    // 2.
    run.TraceStep(145, 2);
    overrunAsked = R2.d0;
    keptOptions = run.RangeOptions;
    run.core.OffsetMode = 0;
    commandIndex = run.CommandIndex();
    run.RangeStep = 0;
    run.RangeOptions = ((R2.flags >> 16) & 0xF) * 2;
    run.core.FlagWord = run.RangeOptions;

    // 3. A set-up pass holds the contour: the overrun pass machines it.
    if (((run.engine.call.ContourPassWord >> 8) & 0xFF) != 0) {
      if ((R2.flags & kFlagOffsetNext) != 0) run.core.OffsetMode = 1;
      run.OverrunPass();
      return Leave(run.AbortFlag != 0 ? kStopRun : 0);
    }
    return std::nullopt;
  }

  // 4.-5. The end lead of the contour, or the command's own range.
  std::optional<int> SetUpEndLead() {
    // 4.
    run.SetSideFromCommand();
    w.RangeOptionsCopy = run.RangeOptions & ~0x08;
    run.core.OffsetMode = (R2.flags & kFlagOffsetNext) != 0 ? 1 : 0;
    c.RangeCommandIndex = 0;

    // 5.
    keptR3x = R3.d4;
    keptR3y = R3.d5;
    lead = run.Set_TO(1);
    if (run.AbortFlag != 0) return Leave(kStopRun);
    if (lead == 1 && closedOn >= 0 && run.CheckedIndex(closedOn) && run.CheckedIndex(c.LeadElementIndex)) {
      AimLeadAtElement(run, run.RangeStart, c.LeadElementIndex, closedOn, closedAtStart);
    }
    if (lead == 1 && R2.code == kSecondPassOverrun) run.KeepReturnLead(commandIndex, false);
    if (lead == 1 && (R2.flags & kFlagOffsetNext) != 0) {
      R1.d4 = R1.d6;
      R1.d5 = R1.d7;
      cycleBlocks = true;
      if (run.FetchNextElement(0) == kStopRun || run.AbortFlag != 0) return Leave(kStopRun);
    } else if (lead != 1) {
      const int setup = run.SetupCommand();
      if (setup == kStopRun || run.AbortFlag != 0) return Leave(kStopRun);
      setupFailed = setup == 0;
    }
    return std::nullopt;
  }

  // 6.-7. The range walked forwards, back to the contour by traversal.
  std::optional<int> TraverseBackToContour() {
    // 6.
    if (!setupFailed && run.RangeStep != 1) {
      std::swap(run.RangeStart, run.RangeEnd);
      const int setup = run.SetupCommand();
      if (setup == kStopRun || run.AbortFlag != 0) return Leave(kStopRun);
      setupFailed = setup == 0;
    }
    if (setupFailed) return std::nullopt;
    R1.d4 = R1.d6;
    R1.d5 = R1.d7;
    // 7.
    if ((R2.flags & 0xF0) != 0) {
      run.RangeStep = 1;
    } else if (run.RangeStart != run.RangeEnd) {
      w.OverrunReverse = 0xFFFF;
      c.RangeCommandIndex = commandIndex;
      const int found = run.RunTraversalFromCurrent();
      if (run.AbortFlag != 0) return Leave(kStopRun);
      if (found == kStopRun) {
        // Outside a called group nothing found is a fault of the data, not
        // the end of it: the rest of the job must not be lost silently.
        if (run.job.CallOnActive == 0) return Leave(run.StopWithError(kErrorNoOverrun));
        return LeaveCall();
      }
      run.SwapR0R1();
      run.RangeStep = 1;
      R1.code = w.RangeOptionsCopy;
    } else {
      run.RangeStep = 1;
    }
    return std::nullopt;
  }

  // 8. Where the tool leaves an open walk: the lead's element against the
  // element the walk ended on.
  void ChooseOpenExit() {
    if (!(lead == 1 && closedOn < 0 && run.CheckedIndex(c.LeadElementIndex))) return;
    const NcElement& on = elements[c.LeadElementIndex];
    // Walked forwards, the lead's element begins at its drawn start (an arc
    // at d2/d3, a line at d6/d7); walked backwards, at its drawn end.
    const bool arc = (on.code & 0xFF00) == kCodeArc;
    const std::array<double, 2> start = run.LeadStep > 0 ? std::array<double, 2>{on.d4, on.d5}
                                        : arc            ? std::array<double, 2>{on.d2, on.d3}
                                                         : std::array<double, 2>{on.d6, on.d7};
    atPathEnd = MeetPathAlongLead(run, start);
    const std::array<double, 2> at = c.LastCommandPoint;
    const std::array<double, 2> drawnEnd = run.LeadStep < 0 ? std::array<double, 2>{on.d4, on.d5}
                                           : arc            ? std::array<double, 2>{on.d2, on.d3}
                                                            : std::array<double, 2>{on.d6, on.d7};
    // The drawn end counts only where the lead's element is the one the walk
    // ended on: a return pass can end on another element than the one its
    // lead was built on.
    const bool wholeCircle = arc && std::hypot(drawnEnd[0] - start[0], drawnEnd[1] - start[1]) < 0.001;
    // A walk that wrapped round ended on the element before where it began,
    // which may share the lead's element's path (arcs of one circle, sides
    // of one line) without being it (a circle drawn as six arcs, entered
    // where the second meets the third; the walk ended on the second arc,
    // taken for the sixth, and the tool left with the second arc's wall uncut
    // in a program that looked finished).
    const bool otherEnd = wrappedEndOn >= 0 && wrappedEndOn != c.LeadElementIndex;
    // Outside a wrapped walk the element ended on is told by its path: the
    // lead's element's own, its offset from the element as well as its
    // direction or centre. A side parallel to the lead's element, or an arc
    // about the same centre, is another element (own construction: a 50
    // side ending in a hook of 2 up and 2 back whose last side the offset
    // consumes, Ø10; that side was taken for the one the walk ended on, and
    // the tool left square under the hook's end, 2 into its wall, error 2069
    // with the whole side uncut).
    const NcElement& cutCommand = c.SectionCommand;
    const double pathOffset = (cutCommand.flags & 3) != 0 ? std::fabs(cutCommand.d1) : 0.0;
    constexpr double kSamePath = 0.01;
    const bool endedOnIt = !otherEnd && IsPathOf(on, R0, at, pathOffset, kSamePath);
    const std::optional<std::array<double, 2>> pathEnd =
        endedOnIt && !wholeCircle ? std::optional<std::array<double, 2>>(drawnEnd) : std::nullopt;
    const std::optional<std::array<double, 2>> pathBegin =
        endedOnIt && !wholeCircle ? std::optional<std::array<double, 2>>(start) : std::nullopt;
    if (!endedOnIt && !wholeCircle) openEndBeyond = drawnEnd;
    // (Only after a plain contour's walk: an area cut's sub-pass leaves the
    // tool and the registers elsewhere.)
    const NcElement& cut = c.SectionCommand;
    const double radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
    const bool plainWalk = !atPathEnd && IsContour() && (R2.flags & kFlagOffsetNext) == 0;
    LeadElementEnd end{on,       arc,       start,   at,        drawnEnd, wholeCircle,
                       otherEnd, endedOnIt, pathEnd, pathBegin, radius,   plainWalk};
    if (LeadMissesPath(end)) EscapeAtElementEnd(end);
    if (plainWalk && openEndBeyond && !pastEnd) RunToCrossingBeforeConsumedEnd(end);
    // An area cut's passes leave the tool where the last pass line met the
    // contour's path, R0 the side it met. Where the exit lead meets that
    // side's path behind the tool, or only past the side's end (a last pass
    // ending at the apex of two sloping sides, where the far side's path
    // meets the lead outside the pocket), following it would feed the tool
    // through the wall: it leaves from where the last pass left it, with no
    // run on.
    if (!atPathEnd && c.SnapshotCommandCode == kAreaCutCommand && !AreaCutExitKeepsClear(run, at)) {
      SquareLeadOnto(run, at);
      atPathEnd = true;
    }
  }

  // Whether the lead through the exit point misses the path of the element
  // the walk ended on ahead of the tool (or the tool stands past that
  // element's end already).
  bool LeadMissesPath(LeadElementEnd& e) {
    pastEnd = e.plainWalk && e.pathEnd && StandsPastArcEnd(R0, e.at, *e.pathEnd, *e.pathBegin, e.radius);
    // A closed walk whose closing element the job does not hold (a round
    // the two-axis check bridged a corner with, whose copy went with the
    // walk) ends where its cut began, on that round's path (see below).
    e.closedOnRound = closedOn < 0 && closedAtStart && R0.d1 != 0.0 && OnPath(R0, w.CutStartPoint);
    // Our own construction: where the tool already stands where the cut
    // began, on such a round, nothing of the round is left to cut: a run
    // from the tool to that point would take the round for a whole circle
    // through the part (the way back of a cut there and back began at the
    // start of the R8 round bridging an outside corner before the R0.86 path
    // of a 0.01 piece of an R8.86 arc, and came round onto that very point;
    // the round was run from there round its whole circle and stopped 0.004
    // in the R27 arc's wall, error 2069).
    roundClosedAtTool = e.plainWalk && e.closedOnRound && OnTwoAxisBridge(run, R0, e.radius) &&
                        std::hypot(e.at[0] - w.CutStartPoint[0], e.at[1] - w.CutStartPoint[1]) <= 0.001;
    // So too a walk that began on its first element's start, where such a
    // round before that element ends, and closed there with no closing
    // joint: the round's path only touches the first element's there, and
    // the walk ends where its cut began whatever the lead out crosses (a
    // pocket's side and an R5.56 arc at an outside corner under a radius of
    // 5; the lead out, square to the last side, was met on the round 0.26
    // past the cut's start, in the arc's wall, error 2069).
    const bool roundToCutStart = closedOn < 0 && !closedAtStart && runOnFirst && OnTwoAxisBridge(run, R0, e.radius) &&
                                 OnPath(R0, w.CutStartPoint);
    // The lead is met ahead on that round only up to where the cut began:
    // a crossing further round lies past it, and the run there would go on
    // round the round's circle through the part (a pocket entered at the
    // outside corner behind two consumed sides of 0.06; the lead out crossed
    // the R4 round's path 300 degrees on, and the wall guard stopped the run
    // 4 degrees past the cut's start, 0.011 in the first arc's wall, error
    // 2069).
    // So too where a closed walk came round onto the arc it began on, not
    // the lead's element (the cut began beside a consumed element, the lead
    // built on that one): the walk ends where its cut began, and a crossing
    // further round lies past it (the way back of a cut there and back came
    // onto an R23.1 arc whose cut had begun beside a consumed 0.01 side; the
    // lead square to that side met the R17.1 path 337 degrees on, and the run
    // there went round through the part and stopped 0.45 in a side's wall,
    // error 2069).
    const bool endsWhereCutBegan = runOnFirst && e.otherEnd && R0.d1 != 0.0 && OnPath(R0, w.CutStartPoint);
    const bool leadAhead = roundToCutStart ? false
                           : e.closedOnRound || endsWhereCutBegan
                               ? LeadMeetsPathAhead(R0, R1, e.at, w.CutStartPoint)
                               : LeadMeetsPathAhead(R0, R1, e.at, e.pathEnd, e.pathBegin);
    return e.plainWalk && (pastEnd || !leadAhead);
  }

  // The lead through the exit point meets the path of the element the
  // walk ended on nowhere ahead of the tool (the exit point stands
  // beside that element, or behind its start, as a point drawn on the
  // wall where the contour begins does, or in a corner the tool fills):
  // following it would cut back along the element into the wall, or
  // take the tool to the exit point at depth. The element is cut to its
  // end instead: where a closed walk began, or its drawn end in walking
  // order, reached by a lead square to it; and the list says so.
  void EscapeAtElementEnd(const LeadElementEnd& e) {
    // Where the cut began before the first element (beside an outside
    // corner at its start) that point is off this element's path: the
    // element is cut to its drawn end, the corner.
    const bool cutStartOn = !e.endedOnIt || OnPath(R0, w.CutStartPoint);
    // On a round bridged by the two-axis check (closedOnRound) the drawn
    // end is the round's own centre, through which a lead square to it
    // points anywhere: the walk ends where its cut began (a boss walked
    // backwards, the round about two consumed sides of 0.006; the lead
    // through the corner 0.01 off the round's centre was met 0.17 past
    // where the cut began, 0.003 in the wall of the arc after it, and the
    // wall guard stopped the run with error 2069).
    const std::array<double, 2> end = (runOnFirst && cutStartOn) || e.closedOnRound ? w.CutStartPoint : e.drawnEnd;
    SquareLeadOnto(run, end);
    // Where the cut began on this element's path a hair past its drawn
    // end (the first element's path touches it there, a tangent joint),
    // the lead through that point meets the path past the end too: the
    // element is cut to its drawn end's square place instead. The lead
    // through where the tool stands would make an arc whose path it has
    // not begun a whole circle, run on through the part (the cut began
    // 0.009 past the end of an R4.7 corner's path).
    if (!pastEnd && (end[0] != e.drawnEnd[0] || end[1] != e.drawnEnd[1]) &&
        !LeadMeetsPathAhead(R0, R1, e.at, e.pathEnd)) {
      SquareLeadOnto(run, e.drawnEnd);
    }
    if (pastEnd || !LeadMeetsPathAhead(R0, R1, e.at, e.pathEnd)) SquareLeadOnto(run, e.at);
    run.host.AddListLine(platform::Sjis("＊＊＊ 逃げ点への逃げ線が輪郭と交わりません：輪郭 No." +
                                        std::to_string(e.on.number) + " は終点で逃げます ＊＊＊"));
    escapeNoted = true;
    escapeNumber = e.on.number;
    // The way back of a cut there and back comes in where this pass
    // leaves, by the lead square to the path there: the lead through the
    // exit point, kept above, is the one just refused, and would bring
    // the tool down at that point, inside the part (a boss walked
    // backwards; the way back came down 2.6 inside it and the wall guard
    // stopped the run with error 2069).
    if (R2.code == kSecondPassOverrun) run.KeepReturnLead(commandIndex, false);
  }

  // Where the walk ended on an element before the one the exit lead was
  // built on (the offset consumed the contour's last elements), the lead
  // aimed at the consumed element meets the path of the element kept
  // wherever its line happens to cross it: run to there, the tool would
  // follow that path past where it runs into the consumed elements' walls.
  // The kept element is cut as far as its path keeps the radius from every
  // wall, up to that crossing, and the tool leaves from there (after the
  // reach towards the drawn end below). (Own construction: the contour
  // run at the contour's end cuts the element up to the lead: with a lead
  // aimed at an R0.2 last arc, which met the path of the side before it 1.2
  // past where that path runs into the arc's wall, and with a lead square
  // to the last side through the drawn end of a consumed R0.8 arc after it,
  // the runs stopped with error 2069.)
  void RunToCrossingBeforeConsumedEnd(const LeadElementEnd& e) {
    const std::array<double, 2>& at = e.at;
    double want = 0.0;
    if (R0.d1 == 0.0) {
      if (const std::optional<geom::Vec2> crossing = LeadCrossesLinePath(R0, R1)) {
        want = geom::Dot(*crossing - geom::Vec2{at[0], at[1]}, geom::UnitOr(geom::DirectionD2(R0), {1.0, 0.0}));
      }
    } else if (const std::optional<geom::Vec2> crossing =
                   e.otherEnd ? JoinedCrossingOfArcPath(run, R0, R1) : LeadCrossesArcPath(R0, R1)) {
      // After a wrapped walk, the crossing the contour run ends the path
      // at: where the lead crosses the circle twice ahead, the one nearer
      // the TO point can lie far round past the other (a pocket entered
      // beside an R1.85 round, with a tool of 12: the lead square to the
      // last side crossed the R11.9 arc's path 1.4 and 9.6 ahead of the
      // tool; measured to the far crossing, the path was clear and the lead
      // was left as it was, and the run ended the path at the near one, 18
      // degrees short of the arc's end, 3.2 of its wall uncut in a program
      // that looked finished). Only there: measured so on every walk, an
      // open contour's last arc was left short (Ø16).
      want = ArcRoomTo(R0, at[0], at[1], {crossing->x, crossing->y});
    }
    constexpr double kWorthRunning = 0.005;
    // Where that crossing comes before the kept element's drawn end, the
    // element's wall on from there is reached from its path as well: the
    // element is cut up to its drawn end's square place, as far as the
    // path keeps clear (the lead aimed at a consumed 0.8 side crossed the
    // path of the R1.6 corner before it 46 degrees short of the corner's
    // end; 1.0 of the corner's wall was left uncut in a program that looked
    // finished).
    const double toCrossing = want;
    if (want > kWorthRunning) {
      want = std::max(want,
                      RoomToEndedOnElementEnd(run, c.LeadElementIndex, run.LeadStep < 0, at, e.radius, wrappedEndOn));
    }
    // Straight on past a kept side's drawn end the tool only draws away
    // from it: beyond where it can still touch the consumed elements'
    // walls it cuts nothing. A lead nearly along the side's path crosses
    // it far off, and the run there would take the tool at depth far
    // beyond the contour and back (a lead 3 degrees off the path of the
    // side before a consumed R7.1 arc, crossed 140 past the side's end; the
    // tool went there and back at depth, 100 beyond the contour). The run
    // is held short there.
    if (R0.d1 == 0.0 && want > kWorthRunning) {
      want = std::min(want, OpenEndReach(run, c.LeadElementIndex, run.LeadStep < 0, at, e.radius, wrappedEndOn));
    }
    const double room = want > kWorthRunning ? ClearRoomOnPath(run, R0, at, want) : 0.0;
    if (room < toCrossing - 0.001 || (want > toCrossing && room > toCrossing + 0.001)) {
      stayOnPath = !(room > kWorthRunning);
      SquareLeadOnto(run, stayOnPath ? at : PointOnPath(R0, at, room));
      // The way back of a cut there and back comes in where this pass
      // leaves, by that lead, onto the element the wrapped walk ended on:
      // the lead kept above, aimed at the range's last element, met that
      // element's path past its end, in the walls beyond it (the same
      // pocket with a tool of 12: error 2069, 3.1 into the third element's
      // wall).
      if (R2.code == kSecondPassOverrun && e.otherEnd) {
        run.KeepReturnLead(commandIndex, false);
        w.ReturnLeadElement = wrappedEndOn;
      }
    }
  }

  // After the closing joint the first arc's path can begin where the cut
  // began: the last element kept met it at the inside corner the cut came
  // down in, the element between them consumed. Nothing of the arc is left to
  // cut, and a run to where the tool stands would take it for a whole circle
  // through the part. (Only after the closing joint, which leaves the first
  // element in R0 and the tool at its path's start; a walk that ended on the
  // corner where its cut began, marked by the first element's end standing
  // there, leaves the last element in R0, still to be cut.)
  void FindNothingLeftToCut() {
    nothingLeft = pastEnd || roundClosedAtTool;
    const bool endedOnCorner = closedAtStart && std::hypot(w.ClosedElementEnd[0] - w.ClosedStartPoint[0],
                                                           w.ClosedElementEnd[1] - w.ClosedStartPoint[1]) <= 0.001;
    // Our own construction: a walk that went round and ended on that corner
    // with the tool already standing there (its last element's path met
    // where the cut began, as the path before it crosses it) has nothing of
    // the last element left to cut: run to the lead aimed there, an arc
    // would be taken for a whole circle through the part (a pocket entered by a
    // normal lead at the foot where a slot's side path meets the R1.29 path of
    // the slot's bulb, drawn as two arcs; the walk came down the slot onto that
    // very foot, and the last arc was run from there round its whole circle,
    // 0.079 into the slot's side, error 2069). Not where the walk cut nothing
    // since its cut began: a circle drawn in pieces entered on its last one is
    // cut round whole by this run.
    if (lead == 1 && closedOn >= 0 && endedOnCorner && R0.d1 != 0.0 && IsContour() &&
        run.PathLength > w.CutStartLength + 0.001 &&
        std::hypot(c.LastCommandPoint[0] - w.ClosedStartPoint[0], c.LastCommandPoint[1] - w.ClosedStartPoint[1]) <=
            0.001) {
      nothingLeft = true;
    }
    const bool closingArc = closedOn >= 0 && !endedOnCorner && R0.d1 != 0.0 && run.CheckedIndex(closedOn) &&
                            (elements[closedOn].code & 0xFF00) == kCodeArc &&
                            std::hypot(elements[closedOn].d6 - R0.d6, elements[closedOn].d7 - R0.d7) < 0.001;
    if (lead == 1 && closingArc && IsContour()) nothingLeft = NothingLeftOfClosingArc();
    if (lead == 1 && !nothingLeft && closedOnKept && endedOnCorner && R0.d1 != 0.0 && run.CheckedIndex(closedOn) &&
        IsContour()) {
      nothingLeft = NothingLeftOfKeptArc();
    }
    atPathEnd = atPathEnd || nothingLeft;
  }

  // Whether the arc the walk closed on has nothing left to cut from where
  // the closing joint left the tool.
  bool NothingLeftOfClosingArc() const {
    const std::optional<geom::Vec2> foot = LeadCrossesArcPath(R0, R1);
    const geom::Vec2 at{c.LastCommandPoint[0], c.LastCommandPoint[1]};
    bool left = nothingLeft || (foot && geom::Distance(*foot, at) <= 0.001);
    // The tool can stand where the first cut already went: that cut began
    // on the arc's circle before the arc (its lead met the circle beside an
    // earlier arc of it, a circle drawn in pieces, or a hair past where the
    // closing joint now leaves the tool) and ran round, over the tool's
    // place, up to where the first element's path met the next one's
    // (ClosedElementEnd). Going on from the tool that place comes before
    // the lead's foot: the run to the foot would pass it into the next
    // element's wall. Nothing of the arc is left to cut. (Not where that
    // cut ran back from the foot to the arc's end, against the arc's sense:
    // the closing cut then goes on from the arc's start to the foot.)
    // (Own construction:
    // the contour run at the contour's end cuts the first element up to
    // the lead; where the lead met an R2.8 path 180 degrees round from where
    // the closing joint left the tool, or 0.01 behind the tool round an R9.5
    // path, the run went on past the corner and stopped with error 2069.)
    const std::array<double, 2> firstEnd = w.ClosedElementEnd, cut = w.CutStartPoint;
    if (!left && c.EntryRunBack == 0 && foot && OnPath(R0, firstEnd) && OnPath(R0, cut)) {
      const double toLeft = ArcRoomTo(R0, at.x, at.y, firstEnd);
      const double cutOver = ArcRoomTo(R0, cut[0], cut[1], {at.x, at.y});
      left = toLeft + 0.001 < ArcRoomTo(R0, at.x, at.y, {foot->x, foot->y}) &&
             cutOver <= ArcRoomTo(R0, cut[0], cut[1], firstEnd) + 0.001;
    }
    // Our own construction: the closing joint can leave the tool past that
    // end too, where the first element is a piece of an arc drawn in two or
    // more and the first cut went on round the next piece's path (the same
    // circle) over the tool's place. Nothing of the arc is left to cut: the
    // lead out leaves from the tool instead of its whole path (a boss entered
    // half-way along a 0.01 piece of an R79.9 arc under a radius of 4; the
    // last arc's path met the circle 0.055 past the foot, on the next piece's
    // path, and the closing piece was stepped round its whole R83.9 path into
    // the wall, error 2069). Only within the tool's radius of where the cut
    // began. A circle drawn as a piece and the rest, whose walk ends on the
    // rest without going back onto the piece it began on, closes on no
    // element and is cut round whole.
    const NcElement& cutCommand = c.SectionCommand;
    const double radius = (cutCommand.flags & 3) != 0 ? std::fabs(cutCommand.d1) : 0.0;
    if (!left && c.EntryRunBack == 0 && foot && radius > 0.0 && OnPath(R0, firstEnd) && OnPath(R0, cut)) {
      const double toLeft = ArcRoomTo(R0, cut[0], cut[1], firstEnd);
      const double toTool = ArcRoomTo(R0, cut[0], cut[1], {at.x, at.y});
      left = toTool > toLeft + 0.001 && toTool < radius && OnKeptPieceOfSameCircle(run, closedOn, {at.x, at.y});
    }
    return left;
  }

  // Our own construction: a walk closed onto the kept arc after a consumed
  // head it began on (`ClosedOnKept`) can come back onto that arc where its
  // first cut began, the tool standing at the lead's foot: nothing of the
  // arc is left to cut, though the first element's end stands where the cut
  // began as after a walk that ended on its corner (the walk came straight
  // from a consumed head onto a 0.5 piece of an R51 arc, the closing joint
  // came round the head onto that very point, and the piece was run from
  // there round its whole path into the next side's wall, error 2069). Only
  // for an arc drawn as less than a whole circle.
  bool NothingLeftOfKeptArc() const {
    const NcElement& drawn = elements[closedOn];
    const bool partOfCircle = (drawn.code & 0xFF00) == kCodeArc && (drawn.d2 != 0.0 || drawn.d3 != 0.0) &&
                              std::hypot(drawn.d2 - drawn.d4, drawn.d3 - drawn.d5) >= 0.001 &&
                              std::hypot(drawn.d6 - R0.d6, drawn.d7 - R0.d7) < 0.001;
    const std::optional<geom::Vec2> foot = partOfCircle ? LeadCrossesArcPath(R0, R1) : std::nullopt;
    const geom::Vec2 at{c.LastCommandPoint[0], c.LastCommandPoint[1]};
    bool left = foot && geom::Distance(*foot, at) <= 0.001;
    // Our own construction: the closing joint can also come round the head
    // onto the arc's path past the foot, over what the first cut went along
    // from there to the arc's end in walking order (the arc's drawn end
    // where the walk turns it as drawn, else its drawn start): the tool
    // stands between the foot and that end. Nothing of the arc is left to
    // cut; run on to the foot the tool would go round the whole path (a
    // pocket entered on a consumed 0.18 first side, whose path met the R18.3
    // arc's circle 6.7 degrees before the arc's start; the closing joint came
    // onto the arc's path at that start, and the run to the foot went round
    // the long way into a side's wall, error 2069).
    if (foot && !left) {
      const bool asDrawn = (R0.d1 > 0.0) == (drawn.d1 > 0.0);
      const geom::Vec2 end = geom::UnitOr(
          asDrawn ? geom::Vec2{drawn.d4 - R0.d6, drawn.d5 - R0.d7} : geom::Vec2{drawn.d2 - R0.d6, drawn.d3 - R0.d7},
          {1.0, 0.0});
      const double radius = std::fabs(R0.d1);
      const double past = ArcRoomTo(R0, foot->x, foot->y, {at.x, at.y});
      const double toEnd = ArcRoomTo(R0, foot->x, foot->y, {R0.d6 + radius * end.x, R0.d7 + radius * end.y});
      left = past > 0.001 && past < toEnd;
    }
    return left;
  }

  // 8. The contour run at the contour's end, and the runs that finish an
  // open contour's end from there.
  std::optional<int> RunAtContourEnd() {
    run.RangeOptions = keptOptions;
    frameR0 = R0;
    frameR1 = R1;
    w.StopRequest = 0xFFFF;
    c.FineFitWord = 1;
    run.TraceStep(145, 8);
    auto stopped = [&](int result) { return result == kStopRun || run.AbortFlag != 0; };
    auto stop = [&]() {
      c.FineFitWord = 0;
      return Leave(kStopRun);
    };
    if (!nothingLeft && !stayOnPath && stopped(run.RunContourCommand())) return stop();
    // (Read before each run: a run can change the command snapshotted.)
    auto openEnd = [&]() { return lead == 1 && closedOn < 0 && IsContour(); };
    if (openEnd() && pastEnd && stopped(RunBackOverOpenEntryArc(run))) return stop();
    if (openEnd() && pastEnd && stopped(RunOnBeforeLastArc(run))) return stop();
    // An open contour's last line is cut to where its wall ends.
    if (openEnd() && !nothingLeft && stopped(RunOnToOpenEnd(run, frameR0, openEndBeyond.has_value()))) return stop();
    if (openEnd() && openEndBeyond && !nothingLeft && !stayOnPath && stopped(GoRoundOpenArcEnd(run, frameR0))) {
      return stop();
    }
    if (lead == 1 && openEndBeyond && !nothingLeft && IsContour() &&
        stopped(ReachTowardsOpenEnd(run, *openEndBeyond))) {
      return stop();
    }
    return std::nullopt;
  }

  // The escape above ends the cut where the walk stands, whatever the walk
  // cut before it: a closed walk that stopped short of going round would
  // leave the rest of the wall uncut in a program that looked finished
  // (a boss, an R13.6 circle in seven arcs, begun on the first arc at a foot
  // 5.5 before its start, ran on only to the last arc's end, 75.9 of the 85.5
  // wall uncut). A closed walk that went round has turned a whole turn less
  // the one corner where it closes: more than half a turn either way. One
  // that turned less is named, and the program marked incomplete. (Of an open
  // walk the turning says too little: a walk entered past its first element's
  // end can cut that element's wall before its cut begins and nothing after,
  // soundly; it is measured by what it cut, below.)
  void NameUncutWall() {
    if (escapeNoted && w.WalkClosed != 0 && std::fabs(run.core.Turning.total - w.CutStartTurning) < std::numbers::pi) {
      run.host.AddListLine(platform::Sjis("＊＊＊ 輪郭 No." + std::to_string(escapeNumber) +
                                          " は一周せずに終点で逃げます：切込み点までの壁は加工されません ＊＊＊"));
      run.job.RunIncomplete = 1;
    }
    // An open walk is measured by what the tool cut at depth: beyond the
    // approach and the cut-in's lead, every run along the contour or out to
    // its walls, before the walk's cut began as after it. A walk that cut
    // nothing there left its whole range's wall uncut; it is named, and the
    // program marked incomplete (an R4.05 arc after a 0.5 piece of an R14.4
    // arc, walked backwards under a radius of 6; the lead met the arc's path
    // past its end, the tool came down and left at once, and 1.49 of the arc's
    // wall stayed uncut, until the run back round the arc's path above; a way
    // out that still cuts nothing is named here).
    constexpr double kNothingCut = 0.001;
    if (escapeNoted && w.WalkClosed == 0 && IsContour() && !(run.PathLength - c.LeadInPathLength > kNothingCut)) {
      run.host.AddListLine(platform::Sjis("＊＊＊ 輪郭 No." + std::to_string(escapeNumber) +
                                          " は切り込んだ所で逃げます：範囲の壁は加工されません ＊＊＊"));
      run.job.RunIncomplete = 1;
    }
  }

  // 9. The run on past the end.
  std::optional<int> RunOnPastEnd() {
    if (!(overrunAsked > 0.0)) return std::nullopt;
    R0 = frameR0;
    R1 = frameR1;
    std::optional<std::array<double, 2>> heldEnd;
    const double length = RunOnLength(heldEnd);
    // No room to run on: the tool stays where the cut ended. (Run to where
    // it stands, an arc would be taken for a whole circle.)
    if (!(length > kNoRunOn)) return std::nullopt;
    if (heldEnd) {
      SquareLeadOnto(run, *heldEnd);
    } else {
      ExtendAlongElement(run, R0, length, R1.d4, R1.d5, R1.d2, R1.d3);
      // The lead turned about an arc's centre crosses the path where its
      // two crossings turned to: the join ends the run on at the one it
      // takes by the lead's side, which lies the overrun length on from the
      // tool only where the cut ended at that same crossing. Where the cut
      // ended at the other (the join of the open contour's end took the
      // crossing on the TO point's side), the run on goes round from the
      // tool to the turned far crossing, through the part, while the room
      // above was measured along the path from the tool. It ends on a lead
      // square to the path the overrun length on from the tool instead, as
      // a run on held short does. (With a tool of 6 and 8: the cut ended at
      // the lead's crossing 0.8 past the last arc's end, and the run on
      // went from there round 100 degrees of the R27.4 path into the first
      // side's wall, error 2069.)
      if (R0.d1 != 0.0) {
        const std::array<double, 2> from{run.job.CurrentPoint[0], run.job.CurrentPoint[1]};
        const std::array<double, 2> to = PointOnPath(R0, from, length);
        NcElement turned = R1;
        turned.d6 = turned.d4;
        turned.d7 = turned.d5;
        const std::optional<geom::Vec2> joined = JoinedCrossingOfArcPath(run, R0, turned);
        if (OnPath(R0, from) && (!joined || geom::Distance(*joined, {to[0], to[1]}) > 0.001)) SquareLeadOnto(run, to);
      }
    }
    R1.d6 = R1.d4;
    R1.d7 = R1.d5;
    run.RangeOptions = keptOptions;
    w.StopRequest = 0xFFFF;
    c.FineFitWord = 1;
    run.TraceMessage(platform::Sjis("オーバーラン処理GOO"), 0, 0);
    if (run.RunContourCommand() == kStopRun || run.AbortFlag != 0) return Leave(kStopRun);
    return std::nullopt;
  }

  // How far the run on goes from where the cut ended: the overrun length,
  // held short where its path leaves the room; `heldEnd` receives where a
  // run held short ends.
  double RunOnLength(std::optional<std::array<double, 2>>& heldEnd) {
    double length = run.job.OverrunLength;
    // After the closing joint of a closed contour the overrun runs over
    // what was cut first: on a line it ends where the first cut left the
    // element, at the corner, rather than run on into the next wall.
    // A closed walk that ended where it began, on its first element's
    // start, runs on along that element likewise: the last element's own
    // way on past the joint leads into the wall wherever the contour turns
    // there (a tangent joint between arcs as much as a corner).
    const bool onFirst = runOnFirst && StandOnFirstElement(run);
    if (closedOn >= 0 || onFirst) {
      const double room = R0.d1 == 0.0
                              ? (w.ClosedElementEnd[0] - R1.d4) * R0.d2 + (w.ClosedElementEnd[1] - R1.d5) * R0.d3
                              : ArcRoomTo(R0, R1.d4, R1.d5, w.ClosedElementEnd);
      length = std::clamp(room, 0.0, length);
    } else if (runOnFirst) {
      // A closed walk that ended on its last element short of where its cut
      // began, on another path (the cut-in's lead met the first element's
      // path before the inside corner with the last one's), runs on along
      // the last element only up to where its path meets the first's:
      // beyond, it runs in the first element's wall. (Own construction: the
      // run on goes the overrun length along the last element, and ran an
      // R43.6 path 0.008 into the first arc's wall.)
      length = std::clamp(RoomBeforePath(R0, c.LastCommandPoint, w.FirstPathElement), 0.0, length);
    }
    if (atPathEnd || stayOnPath) length = 0.0;
    // Past an element before the consumed last ones the run on follows that
    // element's path into their walls: it goes no further than the path
    // keeps clear (5 along a side's path into the wall of an R3 arc after it,
    // error 2069). Held short, it ends on a lead square to the path where the
    // room ends: the exit lead turned round an arc's centre by the room (a
    // lead nearly along the path, its TO point a hair inside the circle) was
    // met further round (2.9 of room round an R46.9 path, and the run on went
    // 0.9 past into the wall of the consumed R1.8 arc at the contour's end,
    // error 2069).
    const std::array<double, 2> from{run.job.CurrentPoint[0], run.job.CurrentPoint[1]};
    if (openEndBeyond && IsContour() && length > kNoRunOn) {
      const double room = ClearRoomOnPath(run, R0, from, length);
      if (room < length) heldEnd = PointOnPath(R0, from, room);
      length = std::min(length, room);
    }
    // Whatever the contour, the run on goes no further than its path keeps
    // the radius from every wall: straight on past a closed contour's last
    // side it leaves the contour where the first element's path turns off,
    // and may run into the wall of an element beyond (5 along a side past an
    // outside corner, 0.9 into the wall of an R10.5 arc after the 2.3 first
    // side, error 2069). Held short, it ends on a lead square to the path
    // where the room ends, as above.
    if (!heldEnd && length > kNoRunOn) {
      const double room = HeldRoomOnPath(run, R0, from, length);
      if (room < length) {
        heldEnd = PointOnPath(R0, from, room);
        length = room;
      }
    }
    // Nor past where it would stand across an open contour's wall from the
    // side the offset cuts, held short as above.
    if (length > kNoRunOn) {
      const double room = CuttingSideRoomOnPath(run, R0, from, length);
      if (room < length) {
        heldEnd = PointOnPath(R0, from, room);
        length = room;
      }
    }
    return length;
  }

  // 10.-13. The cycle words of the contour repeated at the overrun position.
  std::optional<int> RepeatCycleWords() {
    if (!cycleBlocks) return std::nullopt;
    const OutputState::CycleSettings& cycle = o.Cycle;
    const bool allowed = run.BlockOutputOn();
    w.CycleBlockWord = 0xFFFF;
    if (cycle.Distance > 0.01) {
      if (allowed) run.ExpandBlockTemplate(3);
      const double keptX = R0.d4, keptY = R0.d5;
      const std::array<double, 2> keptPoint = cycle.Point;
      const double sign = (cycle.Options & 0x01) != 0 ? 1.0 : -1.0;
      double px = cycle.Variant == 0 ? R0.d4 : cycle.Point[0];
      double py = cycle.Variant == 0 ? R0.d5 : cycle.Point[1];
      px += sign * cycle.Distance * R1.d2;
      py += sign * cycle.Distance * R1.d3;
      R0.d4 = px;
      R0.d5 = py;
      o.Cycle.Point = {px, py};
      R2.d6 = c.LastCommandPoint[0];
      R2.d7 = c.LastCommandPoint[1];
      o.Cycle.BlockCode = kCycleMarkBlock;
      if (EmitCycleWordBlock(run) == kStopRun) return Leave(kStopRun);
      if (allowed && o.CycleSwitch != 0 && w.ApproachMode != 0) run.WriteBlock("G75");
      if (allowed) run.ExpandBlockTemplate(30);
      R0.d4 = keptX;
      R0.d5 = keptY;
      o.Cycle.Point = keptPoint;
      o.Cycle.BlockCode = (cycle.Options & 0x01) != 0 ? kCycleForwardBlock : kCycleBackwardBlock;
      if (EmitCycleWordBlock(run) == kStopRun) return Leave(kStopRun);
    }
    if (allowed && cycle.Value != 0.0 && w.ApproachMode == 0 &&
        ((cycle.Switches & 1) != 0 || (cycle.Switches & 2) == 0)) {
      run.PutBlockText((cycle.Options & 0x01) != 0 ? "G51" : "G52");
      run.PutWordValue(cycle.Letter != 0 ? cycle.Letter : 'P', cycle.Value);
      if (run.EndBlock() == kStopRun) return Leave(kStopRun);
      const double further = cycle.Count != 0 ? cycle.Value2 : cycle.Value3;
      if (further != 0.0) {
        run.PutModeLetter();
        run.PutValueOneDecimal(further);
        if (run.EndBlock() == kStopRun) return Leave(kStopRun);
      }
    }
    // 12. The contour run once more from the overrun position.
    R0 = frameR0;
    R1 = frameR1;
    R3.d4 = keptR3x;
    R3.d5 = keptR3y;
    run.RangeOptions = keptOptions;
    R2.d1 = 0.0;
    w.StopRequest = 0xFFFF;
    c.FineFitWord = 1;
    w.OneShotOutput = 1;
    if (run.RunContourCommand() == kStopRun || run.AbortFlag != 0) return Leave(kStopRun);
    if (allowed) run.ExpandBlockTemplate(3);
    return std::nullopt;
  }

  // 14.-16. The queued commands at the contour's last point, and the call
  // group closed.
  int Finish() {
    // 14.
    R0.d4 = c.LastCommandPoint[0];
    R0.d5 = c.LastCommandPoint[1];
    c.FineFitWord = 0;
    if (run.ProcessQueuedCommands() == kStopRun) return Leave(kStopRun);
    R1 = R0;
    R0 = frameR0;
    w.OverrunReverse = 0;

    // 15. The overrun before a second pass closes the call group it runs in.
    // The call record outlives its call: outside one (or after it ended) the
    // record names a call that is over, whose group must not be finished
    // again nor the walk moved past it.
    if (R2.code == kSecondPassOverrun) {
      w.GroupEndFlag = 0xFFFF;
      w.ConsumedGuard = 0xFFFF;
      const int callIndex = static_cast<int>(SplitFixedPoint(run.CallRecord().d4).whole);
      const bool inCall = run.job.CallOnActive != 0 && run.engine.call.CallRepeatCount > 0 &&
                          run.job.CallDepth > run.engine.call.RecordedDepth;
      if (callIndex != 0 && inCall) {
        if (!run.CheckedLoad(R2, callIndex)) return Leave(kStopRun);
        const int finished = run.FinishCallGroup();
        if (finished != 0) return LeaveCall();
      }
    }
    // 16.
    return Leave(0);
  }
};

}  // namespace

int RunContext::ProcessOverrun() {
  OverrunRun overrun(*this);
  if (std::optional<int> done = overrun.SkipWithoutRunOn()) return *done;
  if (std::optional<int> done = overrun.SetUpEndLead()) return *done;
  if (std::optional<int> done = overrun.TraverseBackToContour()) return *done;
  overrun.ChooseOpenExit();
  overrun.FindNothingLeftToCut();
  if (std::optional<int> done = overrun.RunAtContourEnd()) return *done;
  overrun.NameUncutWall();
  if (std::optional<int> done = overrun.RunOnPastEnd()) return *done;
  if (std::optional<int> done = overrun.RepeatCycleWords()) return *done;
  return overrun.Finish();
}

int RunContext::RunTraversalFromCurrent() {
  ContourLoopWords& w = core.loop;
  // 1.
  if (job.CallOnActive != 0) R0 = w.LeadSave;
  int side = 0;
  if (w.OverrunReverse != 0) {
    w.TraverseMarkB = RangeStart;
    side = kReversedSide;
  } else {
    w.TraverseMarkA = RangeStart;
  }
  core.FlagWord = side;
  R0.flags |= side;
  // 2.
  if ((R1.code & 0xFF00) == kCodePoint) {
    R0.d6 = R1.d6;
    R0.d7 = R1.d7;
    RangeStart += RangeStep;
    if (!CheckedLoad(R1, RangeStart)) return kStopRun;
    if (FetchNextElement(0) == kStopRun || AbortFlag != 0) return kStopRun;
  }
  // 3.
  engine.contour.SecondRangeWord = 0xFFF0;
  Slot(SaveSlot::Slot726) = R0;
  const int mode = RangeStep == 1 ? 0 : kWalkKeepReference;
  // 4.
  int result = 1;
  while (result == 1) {
    result = TraverseElements(mode);
    if (result == kStopRun || AbortFlag != 0) return kStopRun;
  }
  if (result == 0) {
    if (w.TraverseMarkA != w.TraverseMarkB) return StopWithError(kErrorNoOverrun);
    result = kStopRun;
  }
  // 5.
  R0.d4 = R3.d4;
  R0.d5 = R3.d5;
  R0.flags &= 0xFFFF;
  R1.flags &= 0xFFFF;
  SwapR1WithSlot(SaveSlot::Slot726);
  return result;
}

}  // namespace qup
