// The area cut's sub-pass (command 0x7180): the area of the contour is
// machined by straight pass lines parallel to the contour's direction at the
// tool's start, one step-over apart, linked by pieces of the contour itself.
//
// Two walks of the contour alternate: one from the zone's first element
// forwards, one from its last element backwards. Each keeps its own
// registers (the local block) and range words (the zone range set), and
// SwapZoneRange / ExchangeAllRegs hand over from one to the other whenever a
// walk reaches the next pass line. Each pass line is scanned twice for its
// crossings with the contour (ZoneLinePass); the crossings ahead of the tool
// are paired with their partners on the far side and cut, the contour
// between them linking the pieces.
#include <algorithm>
#include <array>
#include <cmath>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

constexpr int kZoneCommand = 0x7180;
constexpr int kErrorZoneStart = 9;
constexpr int kErrorZoneCrossings = 31;
// Codes above this are no contour geometry for the walk.
constexpr int kLastWalkCode = 0x2200;
// A pass piece shorter than this is not cut (unless it is a line).
constexpr double kShortestPiece = 0.001312;
// Crossings nearer than this to the one before or to the tool are the same.
constexpr double kSameCrossing = 0.0009;
constexpr double kFarAway = 99999990.0;
// The crossing table's rows that hold crossings (row 0 holds the start).
constexpr int kCrossingRows = ZoneSubPassWords::kCrossingRows;
constexpr int kDisplayLinkMarker = 0xE12E;
// The piece that runs along a pass line to its next crossing.
constexpr int kPassLineMove = 400;
// The code of the marker a join puts where it rounds a corner.
constexpr int kCornerMarkerCode = 0x1001;

// The corner of the offset path behind the cut-in, when the zone is entered
// part-way along a straight side that runs on behind the tool in the pass
// direction (the side's line, `behind`, is drawn towards the tool; `before`
// is the element drawn before it). Neither walk passes that stretch: the
// walk back round the contour begins where the first pass line meets it,
// and the forward walk ends at the last pass line, so a strip as wide as
// the step-over would stay along the side. The corner is where the side's
// offset line meets the offset line of the element before it, the tool's
// distance from the side to the same side of each; none when either is not
// a line, they run parallel, or the corner is not behind the tool.
bool CornerBehindCutIn(const NcElement& behind, const NcElement& before, std::array<double, 2> tool,
                       std::array<double, 2> pass, std::array<double, 2>& corner) {
  constexpr int kCodeLine = 0x1200;
  if ((behind.code & 0xFF00) != kCodeLine || (before.code & 0xFF00) != kCodeLine) return false;
  if (behind.d2 * pass[0] + behind.d3 * pass[1] < 1.0 - 1e-9) return false;
  // The tool's distance from the side, positive to the left of its travel.
  const double offset = behind.d2 * (tool[1] - behind.d7) - behind.d3 * (tool[0] - behind.d6);
  if (std::fabs(offset) < 0.001) return false;
  // The tool stands beside the side, not beside its line elsewhere.
  const double along = behind.d2 * (tool[0] - behind.d6) + behind.d3 * (tool[1] - behind.d7);
  const double span = std::hypot(behind.d4 - behind.d6, behind.d5 - behind.d7);
  if (along < -0.001 || along > span + 0.001) return false;
  const double turn = behind.d2 * before.d3 - behind.d3 * before.d2;
  if (std::fabs(turn) < 1e-9) return false;
  // A point of the element before on its offset line.
  const double qx = before.d6 - offset * before.d3, qy = before.d7 + offset * before.d2;
  const double t = ((qx - tool[0]) * before.d3 - (qy - tool[1]) * before.d2) / turn;
  if (!(t < -0.001)) return false;
  corner = {tool[0] + t * behind.d2, tool[1] + t * behind.d3};
  return std::isfinite(corner[0]) && std::isfinite(corner[1]);
}

struct KeptRange {
  int start, end, step, fraction;
  std::uint32_t value6;
};

double Dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// The angle from a to b about the centre c in the sense of the radius's
// sign (positive counter-clockwise), 0 .. 2 pi.
double ArcAngle(double cx, double cy, double radius, double ax, double ay, double bx, double by) {
  const double ux = ax - cx, uy = ay - cy, vx = bx - cx, vy = by - cy;
  double angle = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  if (radius < 0.0) angle = -angle;
  if (angle < 0.0) angle += 2.0 * 3.14159265358979323846;
  return angle;
}

// Where the pass line (through p along u) first crosses the arc about c
// after the tool point, no farther round than the arc's end: false when it
// does not.
bool ArcCrossingAhead(std::array<double, 2> c, double radius, std::array<double, 2> p, std::array<double, 2> u,
                      std::array<double, 2> tool, std::array<double, 2> end, std::array<double, 2>& at) {
  const double ul = std::hypot(u[0], u[1]);
  if (ul == 0.0 || radius == 0.0) return false;
  const double ux = u[0] / ul, uy = u[1] / ul;
  const double along = (c[0] - p[0]) * ux + (c[1] - p[1]) * uy;
  const double fx = p[0] + along * ux, fy = p[1] + along * uy;
  const double d = std::hypot(fx - c[0], fy - c[1]);
  if (d >= std::fabs(radius)) return false;
  const double half = std::sqrt(radius * radius - d * d);
  double reach = ArcAngle(c[0], c[1], radius, tool[0], tool[1], end[0], end[1]);
  if (reach < 1e-12) reach = 2.0 * 3.14159265358979323846;
  bool found = false;
  double best = reach + 1e-9;
  for (const double sign : {-1.0, 1.0}) {
    const double x = fx + sign * half * ux, y = fy + sign * half * uy;
    const double angle = ArcAngle(c[0], c[1], radius, tool[0], tool[1], x, y);
    if (angle * std::fabs(radius) <= kSameCrossing || angle > best) continue;
    best = angle;
    at = {x, y};
    found = true;
  }
  return found;
}

}  // namespace

NcElement& RunContext::PassFrame() { return Slot(SaveSlot::Slot424); }

bool RunContext::ZonePitchUsable(double pitch) { return std::isfinite(pitch) && std::fabs(pitch) >= 0.001; }

double& RunContext::FeedElementD7() {
  const int index = output.FeedElementIndex;
  if (index > 0 && index < elements.ElementCount) return elements[index].d7;
  return engine.contour.SectionCommand.d7;
}

void RunContext::FindElementCode() {
  // Only the traversal's state matters after an accepted crossing: the next
  // step begins a walk of its own.
  core.JoinPending = 0;
}

void RunContext::SwapZoneRange() {
  ZoneRangeWords& set = core.zone.RangeSet;
  std::swap(RangeStart, set.Start);
  std::swap(RangeEnd, set.End);
  std::swap(RangeStep, set.Step);
  std::swap(engine.RangeStepFraction, set.StepFraction);
  std::swap(registers.CommandValue6Pair.whole, set.Value6);
}

int RunContext::ContourSubPass() {
  ZoneSubPassWords& z = core.zone;
  ContourLoopWords& w = core.loop;
  ContourWords& c = engine.contour;

  // 1. The feed element's feed is given back on every way out: the pieces
  // rewrite it, and the next pass of a repeat must start from the same.
  const int feedIndex = output.FeedElementIndex;
  const double feedKept = FeedElementD7();
  struct FeedRestore {
    RunContext& run;
    int index;
    double feed;
    ~FeedRestore() {
      if (run.output.FeedElementIndex == index) run.FeedElementD7() = feed;
    }
  } feedRestore{*this, feedIndex, feedKept};

  w.TwoAxisStep = 0.0;
  core.SideCheckFlags = 0;
  c.StyleResult = 1;
  z.EngineFlag = 1;
  z.PieceCounter = 0;
  z.WalksAtRangeEnd = 0;
  z.PassPiecesCut = 0;
  z.ContourFeed = feedKept;
  z.PassFeed = feedKept;
  if (R2.d0 != 0.0) {
    z.PassFeed = R2.d0;
    R2.d0 = 0.0;
  }
  // R2's i4 (the integer at offset 16), an unsigned percentage.
  z.FeedReduction = static_cast<int>(static_cast<std::uint16_t>(R2.int2));
  TraceStep(216, 1);

  // 2. The set-up.
  SetupCommandQ();
  if (R2.code != kZoneCommand) return 0;
  const double v = w.CommandValue3;
  if (!ZonePitchUsable(v)) return StopWithError(kErrorZonePitch);
  z.PitchVector = {-R0.d3 * v, R0.d2 * v};
  z.SideWord = v < 0.0 ? -1 : 1;
  R2.d6 = c.LastCommandPoint[0];
  R2.d7 = c.LastCommandPoint[1];
  z.ZoneStartPoint = c.LastCommandPoint;
  R0.d1 = 0.0;
  R0.d4 = c.LastCommandPoint[0] + z.PitchVector[0];
  R0.d5 = c.LastCommandPoint[1] + z.PitchVector[1];
  core.MoveFlags = v < 0.0 ? 0x8003 : 0x8002;
  ElementIndex = core.MoveFlags;
  SetMoveMode();
  PassFrame() = R0;
  PassFrame().d6 = R0.d4;
  PassFrame().d7 = R0.d5;
  core.CurrentFrame = FrameRef::ZonePassFrame;
  engine.RangeStepFraction = 0x4240;
  z.ZoneWord = 15;
  SaveAllRegs(z.LocalBlock.data());

  // 3. A range of two elements runs on three copies behind the table's
  // elements: the start, the end and the start again (with the end's flags).
  if (RangeEnd - RangeStart == 1) {
    const int count = elements.ElementCount;
    if (count + 6 >= elements.Capacity() && AllocElementTable(count, count + 7) != 0) return kStopRun;
    if (!CheckedIndex(RangeStart) || !CheckedIndex(RangeEnd)) return kStopRun;
    const NcElement first = elements[RangeStart];
    const NcElement last = elements[RangeEnd];
    elements[count + 3] = first;
    elements[count + 4] = last;
    elements[count + 5] = first;
    elements[count + 5].flags = last.flags;
    elements.ElementCount = count + 6;
    RangeStart = count + 3;
    RangeEnd = count + 5;
  }

  // 4. The two walks: the zone range set walks forwards from S, the active
  // words from E backwards.
  const int S = RangeStart, E = RangeEnd;
  z.ZoneStart = S;
  z.ZoneEnd = E;
  z.RangeSet = {S, E, 1, 0x4240, registers.CommandValue6Pair.whole};
  R2.d1 = -R2.d1;
  RangeStart = E;
  RangeEnd = S;
  RangeStep = -1;
  if (!CheckedLoad(R1, E)) return kStopRun;
  const int fetched = FetchNextElement(0);
  if (fetched == kStopRun || AbortFlag != 0) return kStopRun;
  if (fetched != 1) return StopWithError(kErrorZoneStart);
  R1.d4 = R1.d6;
  R1.d5 = R1.d7;
  ExchangeAllRegs(z.LocalBlock.data());
  SwapZoneRange();

  // The stretch of the first side behind the cut-in, cut there and back
  // along the side's offset before the first pass line (the element behind
  // the tool: the first itself when the tool stands past its start, else
  // the last, the contour being closed).
  if (S < E) {
    const std::array<double, 2> tool = c.LastCommandPoint;
    const NcElement& first = elements[S];
    const bool onFirst = (first.code & 0xFF00) == 0x1200 &&
                         (tool[0] - first.d6) * first.d2 + (tool[1] - first.d7) * first.d3 > 0.001;
    const int behind = onFirst ? S : E;
    const int before = onFirst ? E : E - 1;
    std::array<double, 2> corner{};
    bool back = before >= S &&
                CornerBehindCutIn(elements[behind], elements[before], tool, {PassFrame().d2, PassFrame().d3}, corner);
    if (back && !LeadKeepsClear(tool, corner, std::fabs(R2.d1))) {
      // The corner is not clear of the walls (an element before the side
      // that the offset consumes, a short chamfer): as far back as is.
      double clear = 0.0, blocked = 1.0;
      for (int i = 0; i < 30; ++i) {
        const double mid = 0.5 * (clear + blocked);
        const std::array<double, 2> at{tool[0] + mid * (corner[0] - tool[0]), tool[1] + mid * (corner[1] - tool[1])};
        (LeadKeepsClear(tool, at, std::fabs(R2.d1)) ? clear : blocked) = mid;
      }
      // The check leaves the last hundredth of a move unsampled: the tool
      // stops 0.05 short of the last place found clear.
      const double length = Dist(tool[0], tool[1], corner[0], corner[1]);
      const double reach = std::max(0.0, clear * length - 0.05) / length;
      corner = {tool[0] + reach * (corner[0] - tool[0]), tool[1] + reach * (corner[1] - tool[1])};
      back = reach * length > 0.01;
    }
    if (back) {
      const NcElement k0 = R0, k1 = R1, k2 = R2, k3 = R3;
      for (const std::array<double, 2> to : {corner, tool}) {
        const std::array<double, 2> from = c.LastCommandPoint;
        const double length = Dist(from[0], from[1], to[0], to[1]);
        R0 = PassFrame();
        R0.flags = 0;
        R0.d0 = 0.0;
        R0.d1 = 0.0;
        R0.d2 = (to[0] - from[0]) / length;
        R0.d3 = (to[1] - from[1]) / length;
        R0.d4 = R0.d6 = to[0];
        R0.d5 = R0.d7 = to[1];
        R1.d4 = to[0];
        R1.d5 = to[1];
        if (RunZoneContourPiece(100) == kStopRun || AbortFlag != 0) return kStopRun;
      }
      R0 = k0;
      R1 = k1;
      R2 = k2;
      R3 = k3;
    }
  }

  // 5. The states.
  enum class State { Link, Walk, Piece, Pass, End };
  State state = State::Link;
  for (;;) {
    switch (state) {
      case State::Link:
        if (AbortFlag != 0) return kStopRun;
        AddDisplayMarker(kDisplayLinkMarker);
        state = State::Walk;
        break;
      case State::Walk: {
        const int walked = WalkZoneContour();
        if (walked == kStopRun || AbortFlag != 0) return kStopRun;
        if (walked == 0) {
          state = State::End;
          break;
        }
        if (walked == 1) {
          state = State::Piece;
          break;
        }
        RangeStart = z.WalkStartIndex;
        job.DisplayStepCounter += 13;
        const int piece = RunZoneContourPiece(111);
        job.DisplayStepCounter -= 13;
        if (piece == kStopRun || AbortFlag != 0) return kStopRun;
        // The range pair rebuilt for the other walk.
        const FixedPointPair ab = registers.UnpackedPair;
        const FixedPointPair ce = SplitFixedPoint(z.CommandValue4);
        registers.UnpackedPair = ce;
        z.LinkPairValue = JoinFixedPoint(ab.whole, ab.millionths ^ 8u);
        z.CommandValue4 = JoinFixedPoint(ab.millionths ^ 8u, ce.millionths);
        // Where the tool stands goes over to the other walk.
        const double r0x = R0.d6, r0y = R0.d7, r2x = R2.d6, r2y = R2.d7, z1 = R3.d1;
        ExchangeAllRegs(z.LocalBlock.data());
        SwapZoneRange();
        R0.d6 = r0x;
        R0.d7 = r0y;
        R2.d6 = r2x;
        R2.d7 = r2y;
        R3.d1 = z1;
        state = State::Pass;
        break;
      }
      case State::Piece: {
        WorkVectorX() = RoundTo3Decimals(R0.d4) - c.LastCommandPoint[0];
        WorkVectorY() = RoundTo3Decimals(R0.d5) - c.LastCommandPoint[1];
        NormalizeWorkVector();
        if (R0.d1 == 0.0 || WorkLength >= kShortestPiece) {
          job.DisplayStepCounter += 13;
          const int piece = RunZoneContourPiece(100);
          job.DisplayStepCounter -= 13;
          if (piece == kStopRun || AbortFlag != 0) return kStopRun;
        }
        state = State::Walk;
        break;
      }
      case State::Pass: {
        if (FlushPendingMove(0) == kStopRun || AbortFlag != 0) return kStopRun;
        const int line = ZoneLinePass();
        if (line == kStopRun || AbortFlag != 0) return kStopRun;
        if (line == 0) {
          state = State::End;
          break;
        }
        SwapR1WithSlot(SaveSlot::Slot424);
        R1.d4 += z.PitchVector[0];
        R1.d5 += z.PitchVector[1];
        R0.d4 = c.LastCommandPoint[0];
        R0.d5 = c.LastCommandPoint[1];
        R1.d6 = R0.d6;
        R1.d7 = R0.d7;
        PassFrame().d6 = R1.d4;
        PassFrame().d7 = R1.d5;
        R1.d1 = 0.0;
        SwapR1WithSlot(SaveSlot::Slot424);
        R1.d4 = R1.d6;
        R1.d5 = R1.d7;
        state = State::Link;
        break;
      }
      case State::End:
        z.EngineFlag = 0;
        // A zone that ends before any pass line was cut between its
        // crossings has not been cleared: that is an error, never a
        // finished program.
        if (z.PassPiecesCut == 0) return StopWithError(kErrorZoneCrossings);
        return 0;
    }
  }
}

int RunContext::RunZoneContourPiece(int kind) {
  ZoneSubPassWords& z = core.zone;
  ContourWords& c = engine.contour;
  double& feed = FeedElementD7();
  if (kind >= 200) {
    z.PieceCounter += 1;
    if (feed != z.ContourFeed) {
      feed = z.ContourFeed;
      output.LastFeed = 0.0;
    }
    if (z.PieceCounter == 2) {
      // A percentage of 0 leaves the feed as it is: read as written it would
      // cut every second piece at feed 0.
      if (z.FeedReduction != 0) {
        feed = z.FeedReduction * 0.01 * feed;
        output.LastFeed = 0.0;
      }
      z.PieceCounter = 0;
    }
  } else if (feed != z.PassFeed) {
    feed = z.PassFeed;
    output.LastFeed = 0.0;
  }

  TraceStep(216, 2);
  // With OMIT boundaries marked, a move along the pass line first has the
  // boundaries it crosses cut round; the piece then goes on from where
  // that left the tool.
  if (kind == kPassLineMove && job.MarkFlag != 0 && R0.d1 == 0.0) {
    const std::array<double, 2> keptReference = core.ReferencePoint;
    core.ReferencePoint = c.LastCommandPoint;
    const int crossed = CalcContourPath();
    core.ReferencePoint = keptReference;
    if (crossed == kStopRun || AbortFlag != 0) return kStopRun;
  }
  FindElementCode();
  NcElement block[4];
  SaveAllRegs(block);
  const KeptRange range{RangeStart, RangeEnd, RangeStep, engine.RangeStepFraction, registers.CommandValue6Pair.whole};
  c.ContourRefPoint1 = {R1.d6, R1.d7};
  c.ContourRefPoint2 = {R2.d6, R2.d7};
  if (R0.d1 != 0.0) c.ArcCentre = {R3.d4, R3.d5};
  const int result = ProcessContour();
  const double r2x = c.LastCommandPoint[0], r2y = c.LastCommandPoint[1], z1 = R3.d1, r0x = R0.d6, r0y = R0.d7;
  RestoreAllRegs(block);
  R2.d6 = r2x;
  R2.d7 = r2y;
  R3.d1 = z1;
  R0.d6 = r0x;
  R0.d7 = r0y;
  RangeStart = range.start;
  RangeEnd = range.end;
  RangeStep = range.step;
  engine.RangeStepFraction = range.fraction;
  registers.CommandValue6Pair.whole = range.value6;
  if (result == kStopRun || AbortFlag != 0) return kStopRun;
  return 0;
}

int RunContext::WalkZoneContour() {
  ZoneSubPassWords& z = core.zone;
  ContourWords& c = engine.contour;
  // The walk ends once it has run past the end of the zone it walks
  // towards. Measured against S in both directions, the walk forwards from S
  // (step 1) was over after its first element (a square pocket: one side
  // cut, nothing cleared); it is measured against E instead.
  const int S = RangeStep == 1 ? z.ZoneEnd : z.ZoneStart;
  const auto passed = [&](int index) { return RangeStep == 1 ? index > S : index < S; };
  const auto reached = [&](int index) { return RangeStep == 1 ? index >= S : index <= S; };

  // 1.
  if (RangeStart != RangeEnd && passed(RangeStart)) return 0;
  // A walk that stands at the end of its range has nothing left to walk
  // but its last element: once that is cut the walk is over. (A square's
  // last side, parallel to the pass lines, never meets them; the walk
  // returned 1 for ever, cutting to and fro along it.)
  if (RangeStart == RangeEnd && z.WalksAtRangeEnd++ > 0) return 0;
  z.WalkStartIndex = RangeStart;

  enum class Step { Take, Next, Join, Meet };
  Step step = Step::Take;
  // Whether state 7142 has just loaded the element R0 is to be joined with.
  bool nextLoaded = false;
  // 2. State 0.
  if ((engine.RangeStepFraction & 1) != 0) {
    z.KeptPoint = {R0.d4, R0.d5};
    R0.d4 = R3.d4;
    R0.d5 = R3.d5;
    step = Step::Join;
  }
  for (;;) {
    switch (step) {
      case Step::Take:  // 3. State 7137.
        z.GuardWord = 0;
        if (R1.code != 0) SwapR0R1();
        z.KeptPoint = {R0.d4, R0.d5};
        R3.d4 = R0.d6;
        R3.d5 = R0.d7;
        step = Step::Next;
        break;
      case Step::Next: {  // 4. State 7142.
        if (RangeStart == RangeEnd) {
          R3.d4 = R0.d4;
          R3.d5 = R0.d5;
          R2.d4 = 0.0;
          step = Step::Join;
          break;
        }
        RangeStart += RangeStep;
        if (!CheckedLoad(R1, RangeStart)) return kStopRun;
        if (R1.code > kLastWalkCode || (R1.flags & 0xFFFF) == kConsumedMark) break;
        const int fetched = FetchNextElement(0);
        if (fetched == kStopRun || AbortFlag != 0) return kStopRun;
        if (fetched != 1) break;
        R1.d4 = R1.d6;
        R1.d5 = R1.d7;
        if (engine.RangeStepFraction == 0) return 1;
        nextLoaded = true;
        step = Step::Join;
        break;
      }
      case Step::Join:  // 5. State 7170.
        // At the range's end there is nothing to join, unless the last
        // element has just been loaded: left unjoined, the element before
        // it was cut to its own drawn start (a square's top side run on to
        // X 100, into the wall).
        if (RangeStart == RangeEnd && !nextLoaded) {
          SwapR1WithSlot(SaveSlot::Slot424);
          step = Step::Meet;
          break;
        }
        z.GuardWord = 0xFFFF;
        if (JoinElementsForced() != 1) {
          if (AbortFlag != 0) return kStopRun;
          step = Step::Take;
          break;
        }
        z.GuardWord = 0;
        SwapR1WithSlot(SaveSlot::Slot424);
        z.ZoneStartPoint = c.LastCommandPoint;
        z.KeptPoint = {R0.d4, R0.d5};
        R0.d4 = R3.d4;
        R0.d5 = R3.d5;
        z.ZoneWord = 0;
        step = Step::Meet;
        break;
      case Step::Meet: {  // 6. State 25265.
        engine.RangeStepFraction &= ~1;
        // The pass line is reached: R0 ends where it crosses it.
        const auto crossed = [&] {
          z.WalksAtRangeEnd = 0;
          FindElementCode();
          SwapR1WithSlot(SaveSlot::Slot424);
          return 2;
        };
        // Not reached: R0 is cut to its end, unless the walk is over.
        const auto passedOn = [&](int index) {
          R0.d4 = z.KeptPoint[0];
          R0.d5 = z.KeptPoint[1];
          if (reached(index)) return 0;
          SwapR1WithSlot(SaveSlot::Slot424);
          return 1;
        };
        // A corner the join rounded (its marker, the round's centre in R0's
        // point) turns the short way from the tool to its end, whatever
        // the sign its radius carries.
        const bool corner = R0.code == kCornerMarkerCode && R0.d1 != 0.0;
        if ((R0.d1 != 0.0 && (R0.code & 0xFF00) == kCodeArc) || corner) {
          // An arc (its centre in R0's point): the acceptance test of the
          // traversal, measuring from the arc's end, refused every
          // crossing on it (a circle pocket walked round without a pass
          // line, a staircase pocket's inner corner passed by the next
          // line). The crossing taken is the first after the tool, no
          // farther round than the arc's end.
          double radius = R0.d1;
          if (corner) {
            const double turn = (c.LastCommandPoint[0] - R0.d4) * (z.KeptPoint[1] - R0.d5) -
                                (c.LastCommandPoint[1] - R0.d5) * (z.KeptPoint[0] - R0.d4);
            radius = turn >= 0.0 ? std::fabs(R0.d1) : -std::fabs(R0.d1);
          }
          std::array<double, 2> at{};
          if (ArcCrossingAhead({R0.d4, R0.d5}, radius, {R1.d4, R1.d5}, {R1.d2, R1.d3}, c.LastCommandPoint, z.KeptPoint,
                               at)) {
            R0.d4 = at[0];
            R0.d5 = at[1];
            return crossed();
          }
          return passedOn(z.WalkStartIndex);
        }
        if (IntersectWithNext() != 0) {
          const double r0x = R0.d6, r0y = R0.d7, r1x = R1.d6, r1y = R1.d7;
          R0.d6 = z.KeptPoint[0];
          R0.d7 = z.KeptPoint[1];
          R1.d6 = c.LastCommandPoint[0];
          R1.d7 = c.LastCommandPoint[1];
          const int crossing = TraverseElementsAt(0);
          R0.d6 = r0x;
          R0.d7 = r0y;
          R1.d6 = r1x;
          R1.d7 = r1y;
          if (crossing != 0) return crossed();
          return passedOn(RangeStart);
        }
        R0.d4 = z.KeptPoint[0];
        R0.d5 = z.KeptPoint[1];
        if (R0.d1 != 0.0 && reached(z.WalkStartIndex)) return 0;
        SwapR1WithSlot(SaveSlot::Slot424);
        return 1;
      }
    }
  }
}

void RunContext::SetupZoneLine(int scan) {
  ZoneSubPassWords& z = core.zone;
  // 1.
  R0 = PassFrame();
  R0.flags = 0;
  R0.d0 = 0.0;
  R0.d1 = 0.0;
  // 2. The scan direction.
  bool negate = false;
  if (RangeStep == 1) {
    negate = scan == 0;
  } else {
    R2.d1 = -R2.d1;
    negate = scan == 1;
  }
  if (z.SideWord < 0) negate = !negate;
  if (negate) {
    R0.d2 = -R0.d2;
    R0.d3 = -R0.d3;
  }
  // 3. The pass range: the zone's elements. To E + 1 it took the element
  // after the zone in: the next curve's first side where the drawing has
  // another curve after it (a figure inside the pocket crossed by every
  // pass line, and the zone ended before its first line was cut).
  RangeStart = z.ZoneStart - 1;
  RangeEnd = z.ZoneEnd;
  RangeStep = 1;
  engine.RangeStepFraction = 0xFFF0;
  registers.CommandValue6Pair.whole = 0;
  core.OffsetMode = 1;
  // 4. The first element the offset accepts.
  const NcElement line = R0;
  const auto accepted = [&](int index) {
    if (index < 0 || index >= elements.ElementCount) return false;
    R1 = elements[index];
    if (R1.code > kLastWalkCode || (R1.code & 0xFF00) == kCodePoint) return false;
    if ((R1.flags & 0xFFFF) == kConsumedMark) return false;
    ResolveNextElement(0, 0);
    return ElementIndex != 0;
  };
  int first = RangeStart;
  while (first < RangeEnd && !accepted(first)) ++first;
  const NcElement kept = R1;
  R0 = line;
  R0.d6 = kept.d4;
  R0.d7 = kept.d5;
  z.LineFrame = R0;
  // 5. Where the first element meets the next one accepted.
  int next = first + 1;
  while (next < RangeEnd && !accepted(next)) ++next;
  if (next != first + 1 || next >= RangeEnd) {
    R0 = kept;
    R0.d4 = kept.d6;
    R0.d5 = kept.d7;
    R1.d4 = R1.d6;
    R1.d5 = R1.d7;
    if (IntersectWithNext() != 0) {
      z.LineFrame.d6 = R0.d4;
      z.LineFrame.d7 = R0.d5;
    }
  }
  R0 = z.LineFrame;
}

int RunContext::NearestCrossingAhead(int step, int count) {
  ZoneSubPassWords& z = core.zone;
  const auto& tool = engine.contour.LastCommandPoint;
  R1.d2 = PassFrame().d2;
  R1.d3 = PassFrame().d3;
  if (step != 1) {
    R1.d2 = -R1.d2;
    R1.d3 = -R1.d3;
  }
  double best = kFarAway;
  int found = 0;
  for (int i = 1; i < count && i < kCrossingRows; ++i) {
    const ZoneCrossing& row = z.CrossingTable[static_cast<std::size_t>(i)];
    if (row.IndexA == kZoneNoEntry) continue;
    const double dx = row.PointA[0] - tool[0], dy = row.PointA[1] - tool[1];
    const double length = std::hypot(dx, dy);
    if (length == 0.0) continue;
    const double dot = (dx * R1.d2 + dy * R1.d3) / length;
    if (dot > 0.0 && length < best) {
      best = length;
      found = i;
    }
  }
  if (found == 0) return 0;
  const ZoneCrossing& row = z.CrossingTable[static_cast<std::size_t>(found)];
  R0.d2 = R1.d2;
  R0.d3 = R1.d3;
  R0.d4 = R0.d6 = row.PointA[0];
  R0.d5 = R0.d7 = row.PointA[1];
  R1.d4 = row.PointA[0];
  R1.d5 = row.PointA[1];
  R0.d1 = 0.0;
  if (RunZoneContourPiece(kPassLineMove) == kStopRun) return kStopRun;
  return found;
}

int RunContext::NearestCrossingTo(int entry, int /*count*/) {
  // Every stored B row is searched, and "none" is said as such: answering
  // count + 1 made the caller read a row past the stored ones.
  const ZoneSubPassWords& z = core.zone;
  if (entry < 0 || entry >= kCrossingRows) return kZoneNoEntry;
  const auto& a = z.CrossingTable[static_cast<std::size_t>(entry)].PointA;
  double best = kFarAway;
  int found = kZoneNoEntry;
  for (int i = 1; i < kCrossingRows; ++i) {
    const ZoneCrossing& row = z.CrossingTable[static_cast<std::size_t>(i)];
    if (row.IndexB == kZoneNoEntry) continue;
    const double d = Dist(a[0], a[1], row.PointB[0], row.PointB[1]);
    if (d < best) {
      best = d;
      found = i;
    }
  }
  return found;
}

int RunContext::ZoneLinePass() {
  ZoneSubPassWords& z = core.zone;
  ContourWords& c = engine.contour;
  const auto& tool = c.LastCommandPoint;
  // 1.
  const KeptRange kept{RangeStart, RangeEnd, RangeStep, engine.RangeStepFraction, registers.CommandValue6Pair.whole};
  const double keptOffset = R2.d1;
  // The offset of the walk under way is the one for its own direction: the
  // walk backwards from E runs with the tool offset negated. Every element
  // taken forwards here (the pieces between crossings and the next pass
  // line's element) takes the offset of the forward walk, and one taken
  // backwards its negation; with the backward walk's offset they lay on
  // the far side of the wall (a square's left side cut at X -5).
  const double forwardOffset = RangeStep == 1 ? keptOffset : -keptOffset;
  if (PushRegs() == kStopRun) return kStopRun;
  for (ZoneCrossing& row : z.CrossingTable) row = ZoneCrossing{};
  z.CrossingTable[0] = {z.ZoneStart, tool, kZoneNoEntry, tool};
  z.CountA = 1;
  z.CountB = 1;

  // One scan: the crossings of the line with the contour, A side (ahead
  // negative) or B side (ahead positive).
  const auto scan = [&](bool sideB) -> int {
    core.CurrentFrame = FrameRef::ZoneLineFrame;
    core.JoinPending = 0;
    for (;;) {
      const int r = TraverseElements(kWalkKeepReference);
      if (r == kStopRun || AbortFlag != 0) return kStopRun;
      if (r == 0) return 0;
      if (r != 2) continue;
      int& count = sideB ? z.CountB : z.CountA;
      const ZoneCrossing& previous = z.CrossingTable[static_cast<std::size_t>(count - 1)];
      const auto& from = sideB ? (count == 1 ? z.CrossingTable[0].PointB : previous.PointB) : previous.PointA;
      const double px = R0.d4, py = R0.d5;
      const double fromPrevious = Dist(from[0], from[1], px, py);
      const double fromTool = Dist(tool[0], tool[1], px, py);
      double dot = 0.0;
      if (fromTool > 0.0) dot = ((px - tool[0]) * z.LineFrame.d2 + (py - tool[1]) * z.LineFrame.d3) / fromTool;
      if (z.SideWord < 0) dot = -dot;
      const bool ahead = sideB ? dot > 0.0 : dot < 0.0;
      if (fromPrevious <= kSameCrossing || fromTool <= kSameCrossing || !ahead) continue;
      if (count >= kCrossingRows - 1) return StopWithError(kErrorZoneCrossings);
      int index = RangeStart - 1;
      while (index > 0 && (elements[index].flags & 0xFFFF) == kConsumedMark) --index;
      ZoneCrossing& row = z.CrossingTable[static_cast<std::size_t>(count)];
      if (sideB) {
        row.IndexB = index;
        row.PointB = {px, py};
      } else {
        row.IndexA = index;
        row.PointA = {px, py};
      }
      ++count;
      FindElementCode();
    }
  };

  // 2.
  SetupZoneLine(0);
  if (scan(false) == kStopRun) return kStopRun;
  // 3.
  if (z.CountA - 1 >= 2) {
    if (kept.step != 1) R2.d1 = -R2.d1;
    RangeStep = kept.step;
    SetupZoneLine(1);
    if (scan(true) == kStopRun) return kStopRun;
  }
  // 4. Pairing.
  R2.d1 = keptOffset;
  RangeStart = kept.start;
  int D = 0;
  if (z.CountA > 1) {
    for (;;) {
      RangeStep = 1;
      R2.d1 = forwardOffset;
      const int ahead = NearestCrossingAhead(kept.step, z.CountA);
      if (ahead == kStopRun) return kStopRun;
      if (ahead != 0) z.PassPiecesCut += 1;
      if (z.CountA - 1 == 1) {
        if (ahead != 0) D = ahead;
        break;
      }
      // None ahead: the row taken last time, already cut, stays in D.
      if (ahead == 0) break;
      D = ahead;
      const int Ei = NearestCrossingTo(D, z.CountB);
      if (Ei == kZoneNoEntry) break;
      ZoneCrossing& rowD = z.CrossingTable[static_cast<std::size_t>(D)];
      ZoneCrossing& rowE = z.CrossingTable[static_cast<std::size_t>(Ei)];
      const int G = rowD.IndexA, F = rowE.IndexB;
      if (!CheckedIndex(G) || !CheckedIndex(F)) return kStopRun;
      // The element at `k` offset into R1 (by the offset of the way it is
      // taken: fetched with the forward walk's offset and then negated, a
      // piece taken backwards lay on the far side of the wall).
      const auto prepare = [&](int k, double offset) -> int {
        core.OffsetMode = 1;
        R2.d1 = offset;
        if (!CheckedLoad(R1, k)) return kStopRun;
        const int f = FetchNextElement(0);
        if (f == kStopRun || AbortFlag != 0) return kStopRun;
        return 0;
      };
      const auto nextUsable = [&](int k, int dir) {
        int n = k + dir;
        while (n > 0 && n < elements.ElementCount && (elements[n].flags & 0xFFFF) == kConsumedMark) n += dir;
        return n;
      };
      int kind = 122;
      if (G != F) {
        const bool forward = G < F;
        const int dir = forward ? 1 : -1;
        if (!forward) {
          RangeStep = -1;
          R2.d1 = -forwardOffset;
        }
        for (int k = G; forward ? k < F : k > F;) {
          if (prepare(k, forward ? forwardOffset : -forwardOffset) == kStopRun) return kStopRun;
          R0 = R1;
          const int n = nextUsable(k, dir);
          if (!CheckedLoad(R1, n)) return kStopRun;
          if (!forward) R1.flags = (R0.flags & kReversedSide) == 0 ? kReversedSide : 0;
          const int f = FetchNextElement(0);
          if (f == kStopRun || AbortFlag != 0) return kStopRun;
          R3.d4 = R0.d4 = R0.d6;
          R3.d5 = R0.d5 = R0.d7;
          R1.d4 = R1.d6;
          R1.d5 = R1.d7;
          IntersectWithNext();
          FindElementCode();
          R0.d6 = R0.d4;
          R0.d7 = R0.d5;
          if (RunZoneContourPiece(forward ? 101 : 111) == kStopRun) return kStopRun;
          k = n;
        }
        kind = forward ? 102 : 112;
        if (prepare(F, forward ? forwardOffset : -forwardOffset) == kStopRun) return kStopRun;
      } else {
        if (prepare(F, forwardOffset) == kStopRun) return kStopRun;
        if (R1.d1 != 0.0) {
          // The arc's sense from the tool to the partner, measured from its end.
          const double cx = R1.d6, cy = R1.d7;
          double ux = R1.d4 - cx, uy = R1.d5 - cy;
          const double ul = std::hypot(ux, uy);
          if (ul > 0.0) {
            ux /= ul;
            uy /= ul;
          }
          const auto angle = [&](double x, double y) {
            const double tx = x - cx, ty = y - cy;
            return Atan2Degrees360(tx * ux + ty * uy, ty * ux - tx * uy);
          };
          double at = angle(tool[0], tool[1]);
          double ae = angle(rowE.PointB[0], rowE.PointB[1]);
          bool reverse = false;
          if (R1.d1 > 0.0) {
            if (at < 5.0) at = 360.0;
            if (ae < 5.0) ae = 360.0;
            reverse = ae < at;
          } else {
            if (at > 355.0) at = 0.0;
            if (ae > 355.0) ae = 0.0;
            reverse = ae > at;
          }
          if (reverse) {
            R2.d1 = -R2.d1;
            R1.d1 = -R1.d1;
            RangeStep = -1;
          }
        }
      }
      // The last piece ends at the partner crossing (left at the element's
      // start, it stopped short of it: a U's inner wall cut only to its
      // corner).
      R0 = R1;
      R3.d4 = R1.d6;
      R3.d5 = R1.d7;
      R0.d4 = rowE.PointB[0];
      R0.d5 = rowE.PointB[1];
      R1.d4 = rowE.PointB[0];
      R1.d5 = rowE.PointB[1];
      if (RunZoneContourPiece(kind) == kStopRun) return kStopRun;
      z.PassPiecesCut += 1;
      rowD.IndexA = kZoneNoEntry;
      rowE.IndexB = kZoneNoEntry;
    }
  }

  // 5. The next pass line.
  if (D != 0 && z.CrossingTable[static_cast<std::size_t>(D)].IndexA != kZoneNoEntry) {
    const ZoneCrossing& rowD = z.CrossingTable[static_cast<std::size_t>(D)];
    FilletState& s = engine.contourFillet.State;
    if (!CheckedLoad(R1, rowD.IndexA)) return kStopRun;
    R3.d4 = s.S0 = R1.d6;
    R3.d5 = s.S1 = R1.d7;
    RangeStep = 1;
    core.OffsetMode = 1;
    R2.d1 = forwardOffset;
    const int f = FetchNextElement(0);
    if (f == kStopRun || AbortFlag != 0) return kStopRun;
    R1.d4 = rowD.PointA[0];
    R1.d5 = rowD.PointA[1];
    R0 = R1;
    FindElementCode();
    z.LineFrame = R0;
    const double z1 = R3.d1;
    if (PopRegs() == kStopRun) return kStopRun;
    R3.d1 = z1;
    R0 = z.LineFrame;
    R3.d4 = s.S0;
    R3.d5 = s.S1;
    // The walk goes on from the element the tool now stands on: from where
    // it was before the line, it joined that element with the one behind
    // it and cut nothing (an L's upper arm, error 9).
    RangeStart = rowD.IndexA;
    RangeEnd = kept.end;
    RangeStep = kept.step;
    engine.RangeStepFraction = kept.fraction;
    registers.CommandValue6Pair.whole = kept.value6;
    if (kept.step != 1) {
      R0.d1 = -R0.d1;
      R0.d2 = -R0.d2;
      R0.d3 = -R0.d3;
    }
    R1 = R0;
    engine.RangeStepFraction &= 0xFFF0;
    return 2;
  }
  const double z1 = R3.d1;
  if (PopRegs() == kStopRun) return kStopRun;
  R3.d1 = z1;
  return 0;
}

}  // namespace qup
