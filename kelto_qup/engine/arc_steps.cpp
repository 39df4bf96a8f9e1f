// Arcs of a contour written as chords: the arc in R0 (signed radius d1,
// positive counter-clockwise, centre in the work block's d4/d5) runs from
// the previous command point (R2's d6/d7) to R0's point. The chord angle is
// sqrt(2 t / R) for the chord tolerance t; a tolerance of a quarter of the
// radius or more is taken as an eighth of it. An arc whose start and end
// coincide is a full circle. The pending linking move is written when the
// element ends.
#include <array>
#include <cmath>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/wall_guard.h"

namespace qup {

using geom::kTwoPi;

namespace {

constexpr double kFullCircleSnap = 0.00001;  // degrees
constexpr int kMergeFlags = 0xED00;
constexpr int kHeldArcFlags = 0xF0;  // HeldMoveFlags: a held arc move

// Whether the first arc of an open walk, cut from the foot of the cut-in's
// lead, ends within the joints' tolerance behind that foot: the lead met the
// arc's path where that path crosses the next element's, the arc's end, so
// the arc has nothing of its path to run. Run from the foot to that end in
// its own sense it would go a whole circle round, through the part.
// (Own construction: the sweep runs from the start to the end whatever
// their distance; an R2.2 first arc whose R6.2 path meets the next R13.4
// arc's path 0.0003 behind the foot, the tool ran on round and stopped
// 0.011 in that arc's wall with error 2069.)
bool EntryFootAtOpenArcEnd(const RunContext& run, double sweep) {
  constexpr double kJointTolerance = 0.001;
  const ContourWords& c = run.engine.contour;
  if (c.EntryFootOpenPending == 0 || !(sweep > 180.0) || run.R2.d6 != c.EntryFoot[0] || run.R2.d7 != c.EntryFoot[1]) {
    return false;
  }
  const double r = std::hypot(run.R0.d4 - run.R3.d4, run.R0.d5 - run.R3.d5);
  return (360.0 - sweep) * run.core.RadiansPerDegree * r <= kJointTolerance;
}

// Whether the tool, standing at `from` on a path of radius `r` about
// `centre`, can run round that path for `length`, with the arc's sense
// (`sense` positive: counter-clockwise) or against it, keeping the tool's
// radius from every wall held for the cut. Without held walls nothing is
// looked at.
bool RoundPathKeepsClear(const RunContext& run, std::array<double, 2> centre, std::array<double, 2> from, double r,
                         double sense, bool against, double length) {
  constexpr double kTolerance = 0.001;  // as the guard's own runs allow
  constexpr double kMinStep = 0.001;
  const WallGuard* walls = HeldWalls(run);
  if (walls == nullptr || !(r > 1e-9)) return true;
  const double radius = std::fabs(run.engine.contour.SectionCommand.d1);
  const double a0 = std::atan2(from[1] - centre[1], from[0] - centre[0]);
  const double turn = (sense > 0.0) != against ? 1.0 : -1.0;
  for (double along = 0.0;;) {
    const double a = a0 + turn * along / r;
    const double room =
        walls->DistanceFrom(centre[0] + r * std::cos(a), centre[1] + r * std::sin(a)) - (radius - kTolerance);
    if (room < 0.0) return false;
    if (along >= length) return true;
    along = std::min(length, along + std::max(room, kMinStep));
  }
}

// Whether the first arc of an open walk, cut from the foot of the cut-in's
// lead, ends behind that foot by more than the joints' tolerance: the lead
// met the arc's path past where that path crosses the next element's at
// the inside corner of their joint (the arc's end), and all of the path
// ahead of the foot lies in the next element's wall. The tool runs back
// round the path from the foot to that end, against the arc's sense: no
// farther than the tool's radius, only where the way back keeps clear and
// the way on round the path from the foot does not (where it keeps clear,
// that long way round is the arc's cut: an R5.7 arc under a radius of 3
// walked backwards).
// (Own construction: the sweep runs from the start to the end in the arc's
// sense; an R10 first arc of 1.7 turning 12.6 degrees into an R95 arc
// under a radius of 3, whose paths cross 0.003 behind the foot; the arc
// was run from the foot the long way round its path and stopped 0.007 in
// the next arc's wall with error 2069.)
bool EntryFootPastOpenArcEnd(const RunContext& run, double sweep) {
  constexpr double kJointTolerance = 0.001;
  const ContourWords& c = run.engine.contour;
  if (c.EntryFootOpenPending == 0 || !(sweep > 180.0) || run.R2.d6 != c.EntryFoot[0] || run.R2.d7 != c.EntryFoot[1]) {
    return false;
  }
  const std::array<double, 2> centre{run.R3.d4, run.R3.d5};
  const double r = std::hypot(run.R0.d4 - centre[0], run.R0.d5 - centre[1]);
  const double back = (360.0 - sweep) * run.core.RadiansPerDegree * r;
  const double radius = std::fabs(c.SectionCommand.d1);
  if (!(back > kJointTolerance) || !(back <= radius)) return false;
  const double on = sweep * run.core.RadiansPerDegree * r;
  return RoundPathKeepsClear(run, centre, c.EntryFoot, r, run.R0.d1, true, back) &&
         !RoundPathKeepsClear(run, centre, c.EntryFoot, r, run.R0.d1, false, on);
}

// Whether the first arc of a closed walk, cut from the foot of the cut-in's
// lead, has its path's end at that foot: the lead brought the tool to where
// that path meets the round about its joint with the next element kept, so
// the arc has nothing of its path to run before that round. Its start and
// end then coincide, which would otherwise read as a whole circle. Not for
// an arc drawn as a whole circle.
// (Own construction: the way back of a there-and-back cut began on the
// R35.6 arc's path where it meets the round about its joint with a consumed
// R3.6 fillet, the tool's point; the arc was run as a whole circle from
// there, through the part, and stopped 0.048 in the next side's wall with
// error 2069.)
// The foot need not be that end to the last bit: the lead's foot and the
// path's end come from two crossings of the same two paths, and where the
// arc's path touches the next element's (a fillet whose path only grazes
// the next side's), they part by a hair that still reads as a whole circle.
// (Own construction: a pocket's R5.9 fillet beside a notch narrower than
// the tool, its R10.9 path touching the next side's path; the foot lay
// 0.0000005 before that path's end and the arc was run as a whole circle
// from there, 0.003 into the next side's wall, error 2069.)
bool EntryFootAtClosedArcEnd(const RunContext& run, double sweep) {
  constexpr double kSamePoint = 1e-9;
  constexpr double kFootAtEnd = 1e-4;  // well inside the words' 0.001
  const ContourWords& c = run.engine.contour;
  if (c.EntryFootPending == 0 || !run.SnapFullCircle(sweep) || run.R2.d6 != c.EntryFoot[0] ||
      run.R2.d7 != c.EntryFoot[1]) {
    return false;
  }
  if (std::hypot(run.R0.d4 - run.R2.d6, run.R0.d5 - run.R2.d7) > kFootAtEnd) return false;
  const int index = c.EntryFootElement;
  if (index <= 0 || index >= run.elements.ElementCount) return false;
  const NcElement& e = run.elements[index];
  if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0) return false;
  return std::hypot(e.d4 - e.d2, e.d5 - e.d3) > kSamePoint;
}

}  // namespace

double RunContext::ChordStepDegrees(double radius) {
  ContourWords& c = engine.contour;
  const double r = std::fabs(radius);
  if (r == 0.0) return 0.0;
  double tolerance = c.ArcTolerance;
  if (tolerance >= r / 4.0) {
    const double eighth = RoundTo3Decimals(r / 8.0);
    if (eighth == 0.0) return 0.0;
    tolerance = eighth;
  }
  return std::sqrt(2.0 * tolerance / r) * core.DegreesPerRadian;
}

int RunContext::StepArc() {
  // The sweep from the start to the end in the arc's sense, a full circle
  // when they coincide.
  ContourWords& c = engine.contour;
  const double cx = R3.d4, cy = R3.d5;
  const double a0 = Atan2Degrees360(R2.d6 - cx, R2.d7 - cy);
  const double a1 = Atan2Degrees360(R0.d4 - cx, R0.d5 - cy);
  double sweep = R0.d1 > 0.0 ? a1 - a0 : a0 - a1;
  if (sweep < 0.0) sweep += 360.0;
  double sense = R0.d1;
  if (EntryFootPastFirstArcEnd(sweep)) {
    sweep = 360.0 - sweep;
    sense = -R0.d1;
    c.EntryRunBack = 1;
  } else if (EntryFootPastOpenArcEnd(*this, sweep)) {
    sweep = 360.0 - sweep;
    sense = -R0.d1;
  } else if (EntryFootAtOpenArcEnd(*this, sweep) || EntryFootAtClosedArcEnd(*this, sweep)) {
    sweep = 0.0;
  } else if (SnapFullCircle(sweep)) {
    sweep = 360.0;
  }
  c.ArcSaveWords = {cx, cy, a0, sweep, R0.d4, R0.d5, sense};
  const double step = ChordStepDegrees(R0.d1);
  // From here each step is a straight move (the arc's radius is kept in
  // the save words), so the element path writes it as one.
  R0.d1 = 0.0;
  if (step == 0.0) {
    // Not stepped: the arc is written as its chord.
    AddArcSequenceWord();
    CornerKind = 1;
    return 1;
  }
  c.ArcStepCount = static_cast<int>(std::ceil(sweep / step - 1e-9));
  if (c.ArcStepCount < 1) c.ArcStepCount = 1;
  c.ArcEvenSteps = c.ArcStepCount;
  c.ArcFirstSplit = c.ArcLastSplit = 1;
  c.ArcStepIndex = 0;
  SplitArcEndChords();
  CornerKind = 2;
  return AdvanceArcAngle();
}

// Whether the first arc of a closed walk, cut from the foot of the cut-in's
// lead, runs back from there to where its path ends: the lead met the arc's
// circle past the drawn arc's end (nearer that end than its start, within
// the tool's radius of the path's end along the circle, as the entry's own
// check of the foot lets it), and the arc's sense from the foot to that end
// is more than half a turn, the long way round the circle through the part.
// Not where the next element is an arc of the same circle (but see below):
// the foot then lies on that arc, and the walk goes on round the circle
// from it. The
// closing joint cuts the first arc from its start. (Own construction: the
// walk cuts the first element from the lead's crossing on; a first arc entered
// past its end went the long way round and stopped with error 2069.)
bool RunContext::EntryFootPastFirstArcEnd(double sweep) const {
  return EntryFootRunsBack({R3.d4, R3.d5}, {R2.d6, R2.d7}, {R0.d4, R0.d5}, R0.d1, sweep);
}

bool RunContext::EntryFootRunsBack(std::array<double, 2> centre, std::array<double, 2> from,
                                   std::array<double, 2> end, double radius1, double sweep) const {
  constexpr double kOnCircle = 0.001;
  const ContourWords& c = engine.contour;
  if (c.EntryFootPending == 0 || !(sweep > 180.0) || from[0] != c.EntryFoot[0] || from[1] != c.EntryFoot[1]) {
    return false;
  }
  const int index = c.EntryFootElement;
  if (index <= 0 || index >= elements.ElementCount || RangeStep == 0) return false;
  const NcElement& e = elements[index];
  if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0) return false;
  // A table arc runs from d2/d3 to d4/d5 about d6/d7: the path's circle
  // must be its own.
  if (std::hypot(e.d6 - centre[0], e.d7 - centre[1]) > kOnCircle) return false;
  const bool backwards = RangeStep < 0;
  const int step = backwards ? -1 : 1;
  const double radius = std::fabs(c.SectionCommand.d1);
  // Our own construction: the foot need not lie on the arcs of the circle
  // drawn after the first one. Past the last of them too, where the offset
  // consumed what follows it, there is no arc to go on round with from the
  // foot: the first arc stood as a point there and the last was stepped
  // from it the long way round the circle to where the way round the
  // consumed run begins, through the part (a pocket's R11.75 arc drawn in
  // two pieces before a 0.1 step out under a radius of 5; the cut-in's
  // lead met the R6.75 path 14 degrees past the second piece's end, and
  // that piece was stepped from there round the circle, 0.152 into the
  // wall of the pocket's far side, error 2069). The first arc then runs
  // back from the foot as a single arc does, the drawn end being the last
  // arc's. Only on a path at least the radius: round a smaller one the
  // path's end need not lie behind the drawn end's square place, and the
  // walk goes on round from the foot as before.
  int lastOnCircle = index;
  for (int n = 0; n < elements.ElementCount && NextArcOnSameCircle(elements, lastOnCircle, step, kOnCircle); ++n) {
    if ((elements[lastOnCircle + step].d1 > 0.0) != (e.d1 > 0.0)) return false;
    lastOnCircle += step;
  }
  // Our own construction: where every arc of the circle after the first one
  // is consumed, the first arc's path runs straight on to the kept element
  // after them, as a lone arc's does: there is no arc of the circle to go
  // on round with from a foot over the consumed ones, and the path's end,
  // where the kept element's path crosses it, can lie behind the foot (a
  // boss's R17.2 arc drawn in two pieces, the second 0.01 long and consumed
  // under a radius of 4 before a side turning 1 degree off it; the cut-in's
  // lead met the R21.2 path over that piece, 0.03 past the crossing with
  // the side's path, and the first piece was stepped from there the long
  // way round its circle, 0.004 into the side's wall, error 2069).
  bool restConsumed = lastOnCircle != index;
  for (int k = index + step; restConsumed && k != lastOnCircle + step; k += step) {
    restConsumed = (elements[k].flags & 0xFFFF) == kConsumedMark;
  }
  if (restConsumed) lastOnCircle = index;
  if (lastOnCircle != index) {
    const int after = lastOnCircle + step;
    const double pathRadius = std::hypot(end[0] - centre[0], end[1] - centre[1]);
    if (after <= 0 || after >= elements.ElementCount || (elements[after].flags & 0xFFFF) != kConsumedMark ||
        pathRadius < radius) {
      return false;
    }
  }
  const NcElement& tail = elements[lastOnCircle];
  const bool ccw = (e.d1 > 0.0) != backwards;
  const double sx = backwards ? e.d4 : e.d2, sy = backwards ? e.d5 : e.d3;
  const double ex = backwards ? tail.d2 : tail.d4, ey = backwards ? tail.d3 : tail.d5;
  const std::array<double, 2> drawnCentre{e.d6, e.d7}, start{sx, sy};
  const double drawn = TurnFrom(drawnCentre, start, {ex, ey}, ccw);
  const double foot = TurnFrom(drawnCentre, start, c.EntryFoot, ccw);
  const double pathEnd = TurnFrom(drawnCentre, start, end, ccw);
  // Past the drawn end, nearer it than the start; or, on a lone arc of its
  // circle, over the arc but past where its path ends, the next element's
  // path crossing it at an inside corner between the arc's start and the
  // foot. (Our own: a boss entered beside a 0.1 piece of an R34.2 circle
  // drawn as its first and last elements, under a radius of 5; the next
  // R125.7 arc's path crossed the piece's 0.026 before the foot, and the
  // piece was run from the foot the long way round its circle, 0.003 into
  // that arc's wall, error 2069.)
  const bool pastDrawnEnd = foot > drawn && foot - drawn < kTwoPi - foot;
  const bool pastPathEnd = lastOnCircle == index && foot <= drawn && pathEnd < foot;
  if (!(drawn > 0.0) || !(pastDrawnEnd || pastPathEnd)) return false;
  const double r = std::hypot(end[0] - centre[0], end[1] - centre[1]);
  const double back = (360.0 - sweep) * core.RadiansPerDegree * r;
  if (!(back <= radius + kOnCircle)) return false;
  // Nor where the way back round the circle passes through a wall: the
  // path's end is where it meets the next element's path at an inside
  // corner, and running back the tool would come to the other crossing of
  // the two first, past which it stands in the next element's wall. The
  // walk then goes on round from the foot the long way. (Own construction;
  // a pocket entered 4.0 off the centre of an R6.98 arc drawn in two
  // pieces, the foot on the R0.98 path 178° back from where it meets the
  // next side's; the run back came 0.036 into that side's wall and the run
  // stopped with error 2069.)
  if (const WallGuard* walls = HeldWalls(*this); walls != nullptr && r > 1e-9) {
    constexpr double kTolerance = 0.001;  // as the guard's own runs allow
    constexpr double kMinStep = 0.001;
    const double a0 = std::atan2(c.EntryFoot[1] - centre[1], c.EntryFoot[0] - centre[0]);
    const double turn = radius1 > 0.0 ? -1.0 : 1.0;  // back against the arc's sense
    for (double along = 0.0;;) {
      const double a = a0 + turn * along / r;
      const double room =
          walls->DistanceFrom(centre[0] + r * std::cos(a), centre[1] + r * std::sin(a)) - (radius - kTolerance);
      if (room < 0.0) return false;
      if (along >= back) break;
      along = std::min(back, along + std::max(room, kMinStep));
    }
  }
  return true;
}

void RunContext::AddArcSequenceWord() {
  // The last chord of an arc carries a sequence number. When the element's
  // own number is still waiting (an arc of one chord), that one serves: a
  // second would stay pending, and every later block would be run on into
  // the one before it.
  if (output.PendingSequenceWords == 0) AddPendingSequence();
}

bool RunContext::SnapFullCircle(double sweep) const { return std::fabs(sweep) < kFullCircleSnap || sweep > 360.0 - kFullCircleSnap; }

int RunContext::AdvanceArcAngle() {
  ContourWords& c = engine.contour;
  const auto& w = c.ArcSaveWords;
  c.ArcStepIndex += 1;
  if (c.ArcStepIndex >= c.ArcStepCount) {
    // The last step ends exactly on the element's end point.
    R0.d4 = w[4];
    R0.d5 = w[5];
    AddArcSequenceWord();
    CornerKind = 1;
  } else {
    const double sense = w[6] > 0.0 ? 1.0 : -1.0;
    const double angle = (w[2] + sense * w[3] * ArcStepFraction(c.ArcStepIndex)) * core.RadiansPerDegree;
    const double r = std::fabs(w[6]);
    R0.d4 = w[0] + r * std::cos(angle);
    R0.d5 = w[1] + r * std::sin(angle);
    // The tangent in the arc's sense.
    R0.d2 = -sense * std::sin(angle);
    R0.d3 = sense * std::cos(angle);
  }
  return 1;
}

double RunContext::ArcStepFraction(int index) const {
  const ContourWords& c = engine.contour;
  const int n = c.ArcEvenSteps, first = c.ArcFirstSplit, last = c.ArcLastSplit;
  if (n <= 0) return 1.0;
  if (first == 1 && last == 1) return static_cast<double>(index) / n;
  if (n == 1) return static_cast<double>(index) / c.ArcStepCount;
  // The first even step in `first` parts, the last in `last` parts.
  if (index <= first) return static_cast<double>(index) / (static_cast<double>(first) * n);
  const int fromEnd = c.ArcStepCount - index;
  if (fromEnd <= last) return 1.0 - static_cast<double>(fromEnd) / (static_cast<double>(last) * n);
  return static_cast<double>(index - first + 1) / n;
}

std::array<double, 2> RunContext::ArcStepPoint(double fraction) const {
  const auto& w = engine.contour.ArcSaveWords;
  const double sense = w[6] > 0.0 ? 1.0 : -1.0;
  const double angle = (w[2] + sense * w[3] * fraction) * core.RadiansPerDegree;
  const double r = std::fabs(w[6]);
  return {w[0] + r * std::cos(angle), w[1] + r * std::sin(angle)};
}

void RunContext::SplitArcEndChords() {
  // A chord dips inside the path's circle by its sagitta: against the arc
  // it follows that is the chord tolerance, but where the path runs on
  // past the drawn arc's end (to where it meets the next element's path)
  // or begins before it (a touching neighbour's path met short of the
  // joint), the wall beside that stretch is another element's, and the
  // chord's dip comes that much nearer it than the tool's radius. Such an
  // end chord is split until it keeps the radius (less a margin that
  // leaves room for the rounding of the written words).
  ContourWords& c = engine.contour;
  const WallGuard* walls = HeldWalls(*this);
  if (walls == nullptr) return;
  const double tool = std::fabs(c.SectionCommand.d1);
  const auto& w = c.ArcSaveWords;
  const double cx = w[0], cy = w[1];
  constexpr double kMargin = 0.0005;
  constexpr int kMostSplit = 16;
  const int n = c.ArcEvenSteps;
  // Only the path of a drawn arc (one about this centre), not a corner
  // stepped round a joint, whose walls meet at its centre.
  auto clear = [&](std::array<double, 2> a, std::array<double, 2> b) {
    bool drawnArc = false;
    const double d = walls->DistanceBesidesArcsAbout(a[0], a[1], b[0], b[1], cx, cy, tool, tool - kMargin, drawnArc);
    return !drawnArc || d >= tool - kMargin;
  };
  const std::array<double, 2> start{R2.d6, R2.d7}, end{w[4], w[5]};
  int first = 1, last = 1;
  while (first < kMostSplit && !clear(start, ArcStepPoint(1.0 / (static_cast<double>(first) * n)))) first *= 2;
  if (n > 1) {
    while (last < kMostSplit && !clear(ArcStepPoint(1.0 - 1.0 / (static_cast<double>(last) * n)), end)) last *= 2;
  } else {
    last = first;
  }
  if (first == 1 && last == 1) return;
  c.ArcFirstSplit = first;
  c.ArcLastSplit = last;
  c.ArcStepCount = n == 1 ? first : n + (first - 1) + (last - 1);
}

int RunContext::ArcElementPath() {
  // Every step is written as a straight move; the element ends with its
  // last step.
  ContourWords& c = engine.contour;
  OutputState& o = output;
  if (o.StepDelayMode == 2) DelayMs(o.StepDelay);
  if (o.HeldCommandWord != 0 && (o.HeldMoveFlags == 0 || (o.HeldMoveFlags & kHeldArcFlags) != 0)) {
    // The output holds a command for this arc: it is written whole, as one
    // arc block. It is not stepped as well, which would cut it twice.
    const double radius = R0.d1;
    const int status = EmitCurrentElement();
    R0.d1 = radius;
    if ((o.HeldMoveFlags & kHeldArcFlags) != 0) o.ResumedCornerMark = 1;
    return status == kStopRun ? kStopRun : 0;
  }
  const int savedDelayMode = o.StepDelayMode;
  o.StepDelayMode = 0;
  const double radius = R0.d1;
  const double endX = R0.d4, endY = R0.d5;
  R3.d4 = c.ArcCentre[0];
  R3.d5 = c.ArcCentre[1];
  if (StepArc() == kStopRun) return kStopRun;
  const double z = R1.d7;
  for (;;) {
    if (EmitContourPoint(R0.d4, R0.d5, z, ContourFeed()) == kStopRun) return kStopRun;
    if (CornerKind == 1) break;
    AdvanceArcAngle();
    if ((c.ArcStepIndex & 0x3F) == 0 && PollAbort() == kStopRun) return kStopRun;
  }
  R0.d4 = endX;
  R0.d5 = endY;
  R0.d1 = radius;
  o.StepDelayMode = o.StepDelayDefault != 0 ? o.StepDelayDefault : savedDelayMode;
  return 0;
}

int RunContext::FlushPendingMove(int kind) {
  ContourWords& c = engine.contour;
  const PendingMoveRecord& p = c.Pending;
  const bool isLine = R0.d1 == 0.0 && R0.code != 0x1001 && R0.flags != 0x11300;
  if (c.PendingMove != 0 && c.CompensationRequest != 0 && (core.SnapshotFlags & kMergeFlags) != 0 && isLine &&
      c.LineSkip == 0) {
    R2.d6 = c.LastCommandPoint[0];
    R2.d7 = c.LastCommandPoint[1];
    WorkVectorX() = R3.d4 - c.LastCommandPoint[0];
    WorkVectorY() = R3.d5 - c.LastCommandPoint[1];
    const double x = p.MoveEnd[0], y = p.MoveEnd[1];
    if (x != c.LastCommandPoint[0] || y != c.LastCommandPoint[1]) {
      const double feed = p.MoveFeed > 0.0 ? p.MoveFeed : ContourFeed();
      if (EmitContourPoint(x, y, p.MoveHeight, feed) == kStopRun) return kStopRun;
    }
    R0.d1 = 0.0;
  }
  if (kind != 66) ShiftElementRegisters();
  c.PendingMove = 0;
  return 0;
}

int RunContext::ShiftElementRegisters() {
  ContourWords& c = engine.contour;
  c.LastOutputPoint = {R1.d6, R1.d7};
  R1.d6 = c.ContourRefPoint1[0];
  R1.d7 = c.ContourRefPoint1[1];
  R2.d6 = c.ContourRefPoint2[0];
  R2.d7 = c.ContourRefPoint2[1];
  return 0;
}

double RunContext::ContourFeed() const {
  const int index = output.FeedElementIndex;
  if (index > 0 && index < elements.ElementCount && elements[index].d7 > 0.0) return elements[index].d7;
  const double own = engine.contour.SectionCommand.d7;
  return own > 0.0 ? own : output.Feed;
}

double RunContext::MoveFeedOrContour() const {
  const double own = engine.contour.MoveFeed;
  return own > 0.0 ? own : ContourFeed();
}

int RunContext::EmitContourPoint(double x, double y, double z, double feed) {
  for (double v : {x, y, z, feed}) {
    if (!std::isfinite(v)) return StopWithError(kErrorNotFiniteValue);
  }
  const double saved = R0.d1;
  const int status = EmitPathMove(1, x, y, z, feed);
  R0.d1 = saved;
  engine.contour.LastCommandPoint = {x, y};
  engine.contour.LastOutputPoint = {x, y};
  return status;
}

}  // namespace qup
