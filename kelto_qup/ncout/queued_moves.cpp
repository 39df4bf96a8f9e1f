// Queued moves and the contour command kinds: approach, escape and lead
// moves are not computed when their command is met; the interpreter queues
// them and they run when the contour's first element is approached
// (ProcessQueuedCommands) or, for escapes, at once. RunContourCommand runs
// the motion of the pending command kind: a contour element, a move worker,
// the cycle words or the helical approach.
//
// A move worker forms the displacement of its move from the current
// element's direction. While the block mark is set (the approach is being
// traced back to where it starts) the current point moves back by the
// displacement and nothing is written; otherwise the move is written from
// the current point.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/surface_machining.h"
#include "kelto_qup/engine/wall_guard.h"
#include "platform/text.h"

namespace qup {

namespace {

constexpr int kDefaultPendingWord = 6;
constexpr int kFirstMoveMarker = 33419;
constexpr int kInContour = 1;
constexpr int kInLeadArc = 0x2000;
constexpr int kFeedGiven = 0x9000;
constexpr int kErrorBadMove = 5;  // as the helical holes refuse a helix they cannot make
constexpr int kErrorNotFinite = 62;
constexpr double kMinHelixStep = 0.02;  // degrees
constexpr double kMaxHelixStep = 8.0;
// Entries the approach has written are marked so that a later pass over the
// queue does not write them again; the contour set-up clears the mark.
constexpr int kQueuedDone = 0x0100;

// The step code a queued command runs with; 0 for commands that run none.
int StepCodeOf(int code) {
  switch (code) {
    case 0x6200:
    case 0x6300:
      return 12;
    case 0x7510:
    case 0x7520:
      return 8;
    case 0x7560:
    case 0x7570:
      return 10;
    case 0x7580:
    case 0x7581:
    case 0x7590:
    case 0x7591:
      return 16;
    case 0x75A0:
    case 0x75B0:
      return 18;
    case 0x75C0:
    case 0x75D0:
      return 20;
    case 0x75F0:
      return 22;
    default:
      return 0;
  }
}

}  // namespace

int RunContext::RunContourCommand() {
  OutputState& o = output;
  ElementIndex = o.PendingCommandWord;
  engine.contour.ContourStopWord = 0;
  const int kind = o.PendingCommandWord & 0x3E;
  const bool replay = o.ReplaySwitch != 0 && engine.call.ContourPassWord == 2;
  const bool moveKind = kind == 8 || kind == 10 || kind == 12 || kind == 16 || kind == 18 || kind == 20 || kind == 22;
  int result = 0;
  if (moveKind && replay) {
    result = 0;
  } else {
    switch (kind) {
      case 2:
        if (!replay) result = RunContourElement();
        break;
      case 4:
      case 6: {
        const int saved = o.InContourWord;
        o.InContourWord = kInContour;
        result = RunJoinedContour();
        o.InContourWord = saved;
        break;
      }
      case 8:
      case 10:
      case 12:
      case 20:
        result = RunStraightMoveWorker(kind);
        break;
      case 14:
        QueuedEntryStep();
        break;
      case 16:
        result = RunLeadArcWorker();
        break;
      case 18:
        result = PutCycleWords();
        break;
      case 22:
        result = RunHelixWorker();
        break;
      default:
        result = 0;
        break;
    }
  }
  if (AbortFlag != 0) result = kStopRun;
  ElementIndex = result;
  return result;
}

// ---- the contour element run (kind 2)

int RunContext::RunContourElement() {
  ContourWords& c = engine.contour;
  TraceStep(103, 2);
  R2.d4 = JoinFixedPoint(static_cast<std::uint32_t>(RangeStart), static_cast<std::uint32_t>(RangeEnd));
  R2.d5 = JoinFixedPoint(static_cast<std::uint32_t>(RangeStep), static_cast<std::uint32_t>(engine.RangeStepFraction));
  c.SectionCommand.code = R2.code;
  output.CommandStartPoint = job.CurrentPoint;
  output.CommandStartDirection = {R0.d2, R0.d3};
  ExpandBlockTemplate(21);
  if (AbortFlag != 0) return kStopRun;
  const int joined = cal303();
  if (joined == kStopRun || AbortFlag != 0) return kStopRun;
  if (joined == 0) return StopWithError(16);
  if (R1.code == 0x1001 || R1.flags == 0x11300) {
    const int next = AdvanceToNextElement();
    if (next == kStopRun || AbortFlag != 0) return kStopRun;
    if (next == 0) return StopWithError(9);
  }
  RotateTangents();
  if (ProcessQueuedCommands() == kStopRun) return kStopRun;
  ShiftElementRegisters();
  return AbortFlag != 0 ? kStopRun : 0;
}

// ---- the queue

int RunContext::ProcessQueuedCommands() {
  OutputState& o = output;
  // The queue runs only inside an approach: traced back (phase 1) to find
  // where the approach starts, then written (phase 2).
  if (o.ApproachPhase == 0) return 0;
  const int stepKindOnEntry = o.StepKind;
  const NcElement command = R2;
  const int savedMark = o.BlockMark;
  o.BlockMark = o.ApproachPhase == 1 ? 1 : 0;
  int status = 0;
  for (int i = 0; i < job.QueueCount && status != kStopRun; ++i) {
    const int index = job.CommandQueue[static_cast<std::size_t>(i)];
    if (!CheckedIndex(index)) {
      status = kStopRun;
      break;
    }
    const int step = StepCodeOf(elements[index].code);
    if (step == 0 || (elements[index].flags & kQueuedDone) != 0) continue;
    R2 = elements[index];
    o.PendingCommandWord = step;
    status = RunContourCommand();
    if (status != kStopRun && o.BlockMark == 0) elements[index].flags |= kQueuedDone;
  }
  o.BlockMark = savedMark;
  o.PendingCommandWord = kDefaultPendingWord;
  R2 = command;
  if (stepKindOnEntry == 0) job.QueueCount = 0;
  return status == kStopRun || AbortFlag != 0 ? kStopRun : 0;
}

std::vector<int> QueuedApproachCommands(const RunContext& run) {
  std::vector<int> commands;
  for (int i = 0; i < run.job.QueueCount; ++i) {
    const int index = run.job.CommandQueue[static_cast<std::size_t>(i)];
    if (index > 0 && index < run.elements.ElementCount && (run.elements[index].code & 0xFF00) == 0x6200)
      commands.push_back(index);
  }
  return commands;
}

void RequeueApproachCommands(RunContext& run, const std::vector<int>& commands) {
  for (const int index : commands) {
    if (index <= 0 || index >= run.elements.ElementCount) continue;
    run.elements[index].flags &= ~kQueuedDone;
    bool queued = false;
    for (int i = 0; i < run.job.QueueCount; ++i) queued |= run.job.CommandQueue[static_cast<std::size_t>(i)] == index;
    if (!queued && run.job.QueueCount < static_cast<int>(run.job.CommandQueue.size())) {
      run.job.CommandQueue[static_cast<std::size_t>(run.job.QueueCount++)] = index;
    }
  }
}

void RunContext::QueuedEntryStep() {
  job.GroupFlag = 1;
  job.GroupFlags = R2.flags & 0x9000;
  if (job.GroupFlags == 0x9000) {
    job.GroupStartZ = R2.d7;
    AddMachiningTime(0);
  }
  const int kind = R2.code & 0xFF00;
  if ((kind == 0x7300 || kind == 0x7500 || kind == 0x6200) && (R2.flags & 0xF) != 0) job.LastPendingEntryCode = R2.code;
}

// ---- the move-kind entries (escapes run at once)

int RunContext::RunMoveKind7520() {
  output.BlockMark = 0;
  R2.d4 = -R2.d4;
  MarkFirstMove();
  return RunStraightMoveWorker(8);
}

int RunContext::RunMoveKind7570() {
  output.BlockMark = 0;
  return RunStraightMoveWorker(10);
}

int RunContext::RunMoveKind75B0() {
  output.BlockMark = 0;
  MarkFirstMove();
  return PutCycleWords();
}

int RunContext::RunMoveKind75D0() {
  output.BlockMark = 0;
  MarkFirstMove();
  return RunStraightMoveWorker(20);
}

int RunContext::RunRoutMove() {
  TraceStep(103, 16);
  output.BlockMark = 0;
  const int saved = output.InContourWord;
  output.InContourWord = kInLeadArc;
  const double d4 = R2.d4;
  R2.d4 = -R2.d4;
  MarkFirstMove();
  const int status = RunLeadArcWorker();
  R2.d4 = d4;
  output.InContourWord = saved;
  return status;
}

void RunContext::MarkFirstMove() {
  if ((output.PostPlaneFlags & 0x40) == 0) return;
  if (BlockOutputOn()) output.EngineStartWord = kFirstMoveMarker;
  job.ToolChangeWords = {1, 1};
}

// ---- the workers

// A move without a feed of its own runs at the contour's feed.
double RunContext::QueuedMoveFeed() const {
  return (R2.flags & kFeedGiven) == kFeedGiven && R2.d7 > 0.0 ? R2.d7 : ContourFeed();
}

namespace {

// The point `length` along the circle about `centre` through `from`, in
// the sense of `travel` (negative: against it), reached by a straight chord.
std::array<double, 2> PointAlongCircle(std::array<double, 2> from, std::array<double, 2> centre,
                                       std::array<double, 2> travel, double length) {
  const double ux = from[0] - centre[0], uy = from[1] - centre[1];
  const double rho = std::hypot(ux, uy);
  if (rho < 1e-9) return {from[0] + travel[0] * length, from[1] + travel[1] * length};
  const double sense = (ux * travel[1] - uy * travel[0]) >= 0.0 ? 1.0 : -1.0;
  const double half = std::min(std::fabs(length) / (2.0 * rho), 1.0);
  const double angle = (length < 0.0 ? -1.0 : 1.0) * sense * 2.0 * std::asin(half);
  const double c = std::cos(angle), sn = std::sin(angle);
  return {centre[0] + c * ux - sn * uy, centre[1] + sn * ux + c * uy};
}

int SetMove(double& mx, double& my, double& mz, double x, double y, double z) {
  mx = x;
  my = y;
  mz = z;
  return 0;
}

}  // namespace

double RunContext::FitStraightLead(bool approach, double mx, double my) {
  // An approach ends where the tool stands while it is traced back (on the
  // contour or at the cut-in point), and is written from its start later:
  // it is fitted while traced back and the part kept for writing it. An
  // escape starts where the tool stands.
  ContourWords& c = engine.contour;
  OutputState& o = output;
  if (approach && o.BlockMark == 0) {
    const double kept = c.FittedApproachPart;
    c.FittedApproachPart = -1.0;
    return kept >= 0.0 ? kept : 1.0;
  }
  const double length = std::hypot(mx, my);
  const NcElement& contour = engine.contour.SectionCommand;
  const double tool = (contour.flags & 3) != 0 ? std::fabs(contour.d1) : 0.0;
  double part = 1.0;
  if (length > 0.001 && tool > 0.0) {
    const WallGuard& drawn = DrawnWalls(*this, engine.contour.LeadElementIndex);
    if (!drawn.Empty()) {
      const std::array<double, 3>& at = job.CurrentPoint;
      const double sense = approach ? -1.0 : 1.0;  // an approach is marched back from its end
      const double clear = ClearRunAlong(drawn, {at[0], at[1]}, {sense * mx / length, sense * my / length}, length, tool);
      part = clear >= length ? 1.0 : clear / length;
      if (clear < 0.001) part = 0.0;
    }
  }
  if (approach) c.FittedApproachPart = part;
  // A move with no room at all is left out: the tool comes down onto (or
  // leaves) the contour where it stands, and the list says so once.
  if (part == 0.0) {
    const int index = engine.contour.LeadElementIndex;
    const int number = index > 0 && index < elements.ElementCount ? elements[index].number : 0;
    host.AddListLine(platform::Sjis(std::string(approach ? "＊＊＊ 切込み移動の入る余地がありません：輪郭 No."
                                                         : "＊＊＊ 逃げ移動の入る余地がありません：輪郭 No.") +
                                    std::to_string(number) + (approach ? " は移動なしで切込みます ＊＊＊"
                                                                       : " は移動なしで逃げます ＊＊＊")));
  }
  return part;
}

int RunContext::RunStraightMoveWorker(int kind) {
  double mx = 0.0, my = 0.0, mz = 0.0;
  if (StraightMoveOf(kind, mx, my, mz) == kStopRun) return kStopRun;
  // A horizontal approach or escape stays the tool's radius off every wall
  // of its contour: near a corner it is made shorter (at an acute corner a
  // normal lead of full length comes down in the wall beside it).
  const int code = R2.code;
  const bool approach = code == 0x7510 || code == 0x7560 || code == 0x75C0;
  const bool escape = code == 0x7520 || code == 0x7570 || code == 0x75D0;
  if ((approach || escape) && std::hypot(mx, my) > 0.0) {
    const double part = FitStraightLead(approach, mx, my);
    mx *= part;
    my *= part;
    mz *= part;
  }
  return FinishQueuedMove(mx, my, mz, 0.0, 0.0, 0.0);
}

int RunContext::StraightMoveOf(int kind, double& mx, double& my, double& mz) {
  const double dx = R0.d2, dy = R0.d3;
  WorkVectorX() = dx;
  WorkVectorY() = dy;
  const double length = R2.d4;
  mx = my = mz = 0.0;
  // The side the tool runs on: left of travel for a positive offset.
  const NcElement& contour = engine.contour.SectionCommand;
  const double side = (contour.flags & 3) != 0 && contour.d1 < 0.0 ? -1.0 : 1.0;
  // Only an approach: an escape from a side that runs the way the lead in
  // did (the side before a corner the lead in stands square to) is no lead.
  const bool escape = R2.code == 0x7520 || R2.code == 0x7570;
  if ((kind == 8 || kind == 10) && !escape && IsEntryLead(R0)) {
    // An approach to the lead from the cut-in point: the lead runs along
    // the contour's normal, towards the wall, and ends where the contour
    // begins. A normal approach comes down farther out on the lead's line
    // and follows it; a tangent one comes along the contour's direction of
    // travel, beside the wall, not towards it. (Taken against the lead
    // itself the two would swap, and the normal one would run along the
    // wall into the next one at a corner.) Into a concave arc (a bore) a
    // straight tangent would leave the tool's circle towards the wall: the
    // approach comes along the chord of that circle instead.
    const double a = std::fabs(length);
    if (kind == 8) return SetMove(mx, my, mz, dx * a, dy * a, 0.0);
    const std::array<double, 2> travel = {-side * dy, side * dx};
    const int first = engine.contour.LeadElementIndex;
    if (CheckedIndex(first) && elements[first].d1 != 0.0) {
      const NcElement& e = elements[first];
      const std::array<double, 2> at = {R0.d4, R0.d5}, centre = {e.d6, e.d7};
      if ((centre[0] - at[0]) * dx + (centre[1] - at[1]) * dy < 0.0) {
        const std::array<double, 2> from = PointAlongCircle(at, centre, travel, -a);
        return SetMove(mx, my, mz, at[0] - from[0], at[1] - from[1], 0.0);
      }
    }
    return SetMove(mx, my, mz, travel[0] * a, travel[1] * a, 0.0);
  }
  if ((R2.code == 0x7520 || R2.code == 0x7570) && R0.d1 != 0.0 && (R0.code & 0xFF00) == 0x1300) {
    // An escape from an arc leaves from where the tool stands: its travel
    // there is the arc's tangent, not the direction the arc began with. A
    // normal escape moves off the wall; a tangent one from a concave arc
    // follows the chord of the tool's circle, as the approach does.
    const std::array<double, 3>& p = job.CurrentPoint;
    const std::array<double, 2> centre = {R0.d6, R0.d7};
    const double ux = p[0] - centre[0], uy = p[1] - centre[1], rho = std::hypot(ux, uy);
    if (rho > 1e-9) {
      const double sense = R0.d1 > 0.0 ? 1.0 : -1.0;
      const std::array<double, 2> travel = {-sense * uy / rho, sense * ux / rho};
      const std::array<double, 2> toWall = {side * travel[1], -side * travel[0]};
      const double a = std::fabs(length);
      if (R2.code == 0x7520) return SetMove(mx, my, mz, -toWall[0] * a, -toWall[1] * a, 0.0);
      if (-ux * toWall[0] - uy * toWall[1] < 0.0) {
        const std::array<double, 2> to = PointAlongCircle({p[0], p[1]}, centre, travel, a);
        return SetMove(mx, my, mz, to[0] - p[0], to[1] - p[1], 0.0);
      }
      return SetMove(mx, my, mz, travel[0] * length, travel[1] * length, 0.0);
    }
  }
  switch (kind) {
    case 8: {  // along the element's normal
      // A normal escape leaves the wall: it moves to the side of the
      // element the tool was cut on (the contour's offset side, left of
      // travel for a positive offset), whatever the sign it was given.
      const double offset = (contour.flags & 3) != 0 ? contour.d1 : 0.0;
      const double away = (R2.code == 0x7520 && offset != 0.0) ? (offset > 0.0 ? 1.0 : -1.0) * std::fabs(length) : length;
      mx = -dy * away;
      my = dx * away;
      break;
    }
    case 10:  // along its tangent
      mx = dx * length;
      my = dy * length;
      break;
    case 12:  // straight down onto the contour (0x6200) or up off it (0x6300)
      mz = (R2.code & 0xFF00) == 0x6200 ? -std::fabs(length) : std::fabs(length);
      break;
    default:  // along the command's own vector
      mx = R2.d2 * R2.d0 * length;
      my = R2.d2 * R2.d1 * length;
      mz = R2.d3 * length;
      break;
  }
  return 0;
}

int RunContext::FinishQueuedMove(double mx, double my, double mz, double radius, double ci, double cj) {
  OutputState& o = output;
  const std::array<double, 3> from = job.CurrentPoint;
  if (o.BlockMark != 0) {
    job.CurrentPoint = {from[0] - mx, from[1] - my, from[2] - mz};
    o.PendingCommandWord = kDefaultPendingWord;
    return 0;
  }
  for (double v : {mx, my, mz, radius, ci, cj}) {
    if (!std::isfinite(v)) return StopWithError(kErrorNotFinite);
  }
  AddPendingSequence();
  const int status = EmitPathMove(1, from[0] + mx, from[1] + my, from[2] + mz, QueuedMoveFeed(), radius, ci, cj);
  o.PendingCommandWord = kDefaultPendingWord;
  return status;
}

// The direction of travel where a lead arc meets the contour. Entering, R0
// is still the lead line into the contour when one was built; it runs along
// the contour's normal, and the travel is that normal turned a quarter
// counter-clockwise (for a line and for a circle either way round). Leaving
// an arc (R0 a circle about d6/d7, counter-clockwise for a positive radius),
// the travel is the arc's tangent at the point where the tool leaves; R0's
// own direction is the one the arc began with.
std::array<double, 2> RunContext::LeadArcTangent(bool leaving) const {
  if (!leaving && IsEntryLead(R0)) return {-R0.d3, R0.d2};
  const std::array<double, 3>& at = job.CurrentPoint;
  const double ux = at[0] - R0.d6, uy = at[1] - R0.d7, length = std::hypot(ux, uy);
  if (leaving && R0.d1 != 0.0 && length > 1e-9) {
    const double sense = R0.d1 > 0.0 ? 1.0 : -1.0;
    return {-sense * uy / length, sense * ux / length};
  }
  return {R0.d2, R0.d3};
}

bool RunContext::IsEntryLead(const NcElement& e) const {
  const int leadIndex = job.JobElementCount + 1;
  if ((e.code & 0xFF00) != 0x1200 || leadIndex <= 0 || leadIndex >= elements.ElementCount) return false;
  const NcElement& lead = elements[leadIndex];
  return (lead.code & 0xFF00) == 0x1200 && std::fabs(lead.d2 - e.d2) < 1e-9 && std::fabs(lead.d3 - e.d3) < 1e-9;
}

bool RunContext::LeadKeepsClear(std::array<double, 2> from, std::array<double, 2> to, double radius) const {
  const WallGuard& drawn = DrawnWalls(*this, engine.contour.LeadElementIndex);
  if (drawn.Empty()) return true;
  constexpr double kTolerance = 0.001;
  constexpr double kMinStep = 0.01;
  const double length = std::hypot(to[0] - from[0], to[1] - from[1]);
  // Marched from the cut-in point towards the contour, each step no longer
  // than the room the tool has there: the wall cannot come nearer than the
  // radius between two samples by more than the smallest step.
  double along = 0.0;
  while (along < length - kMinStep) {
    const double t = along / length;
    const double x = from[0] + t * (to[0] - from[0]), y = from[1] + t * (to[1] - from[1]);
    const double room = drawn.DistanceFrom(x, y) - (radius - kTolerance);
    if (room < 0.0) return false;
    along += std::max(room, kMinStep);
  }
  return true;
}

bool RunContext::HorizontalApproachQueued() const {
  for (int i = 0; i < job.QueueCount; ++i) {
    const int index = job.CommandQueue[static_cast<std::size_t>(i)];
    if (index == 0) break;
    if (index < 0 || index >= elements.ElementCount) continue;
    switch (elements[index].code) {
      case 0x7510:
      case 0x7560:
      case 0x7580:
      case 0x7581:
      case 0x75A0:
      case 0x75C0:
      case 0x75F0:
        return true;
      default:
        break;
    }
  }
  return false;
}

int RunContext::RunLeadArcWorker() {
  // A quarter arc of radius |d4| tangent to the contour where it is entered
  // ("RIN", ending at the current point) or left ("ROUT", starting there),
  // on the side that d4's sign names: positive is the left of the direction
  // of travel, the side the writer puts the tool offset on (a reversed
  // contour negates both), so that the arc runs in the free room beside the
  // cut and never into the wall.
  const bool leaving = (R2.code & 0xF0) == 0x90;
  const auto [dx, dy] = LeadArcTangent(leaving);
  // RunRoutMove hands the distance over negated, as the escapes take it.
  const double d4 = leaving && output.InContourWord == kInLeadArc ? -R2.d4 : R2.d4;
  double r = std::fabs(d4);
  if (r == 0.0) return FinishQueuedMove(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  const double side = d4 > 0.0 ? 1.0 : -1.0;
  const double nx = -side * dy, ny = side * dx;  // unit normal towards the arc's centre
  r = FitLeadArc(leaving, r, {dx, dy}, {nx, ny});
  if (r == 0.0) return FinishQueuedMove(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  // A centre on the left of travel turns counter-clockwise (positive radius).
  const double signedRadius = side * r;
  if (!leaving) {
    // Entering at P: the centre C = P + r n, the start S = C - r t; the
    // move is P - S = r (t - n) and the centre lies r t from the start.
    return FinishQueuedMove(r * (dx - nx), r * (dy - ny), 0.0, signedRadius, r * dx, r * dy);
  }
  // Leaving from E: C = E + r n, the end C + r t; the move is r (n + t)
  // and the centre lies r n from the start.
  return FinishQueuedMove(r * (nx + dx), r * (ny + dy), 0.0, signedRadius, r * nx, r * ny);
}

double RunContext::FitLeadArc(bool leaving, double r, std::array<double, 2> t, std::array<double, 2> n) {
  // The lead arc keeps clear of the whole contour, not only of the element
  // it touches: near a corner a full-sized arc would swing into the
  // neighbouring wall, so it is made smaller until it fits (none at all
  // right at an inside corner, where the tool then comes straight down).
  // Entering, the arc is fitted while its approach is traced back and the
  // radius kept for writing it, when the tool stands at its start.
  OutputState& o = output;
  if (!leaving && o.BlockMark == 0 && o.FittedLeadArc >= 0.0) {
    const double fitted = o.FittedLeadArc;
    o.FittedLeadArc = -1.0;
    return std::min(fitted, r);
  }
  const NcElement& contour = engine.contour.SectionCommand;
  const double tool = (contour.flags & 3) != 0 ? std::fabs(contour.d1) : 0.0;
  const WallGuard& drawn = DrawnWalls(*this, engine.contour.LeadElementIndex);
  double fitted = r;
  if (tool > 0.0 && !drawn.Empty()) {
    // P: where the arc touches the contour; the arc's points by a quarter
    // turn from there.
    const std::array<double, 3>& at = job.CurrentPoint;
    const std::array<double, 2> p = leaving || !IsEntryLead(R0) ? std::array<double, 2>{at[0], at[1]}
                                                                 : std::array<double, 2>{R0.d4, R0.d5};
    // An open contour has no inside: the arc keeps to the side the offset
    // cuts of whichever element it comes nearest (within three radii), so
    // that near where the contour begins or ends it does not swing round
    // behind another element's wall. A closed one is held by the distance
    // alone: the arc meets the contour on its cutting side.
    const bool open = drawn.SideOf(p[0], p[1]) == 0;
    const int cutting = contour.d1 > 0.0 ? 1 : -1;
    // The arc is sampled every 0.05 along it at most: between two samples
    // the tool's centre comes nearer a wall the radius off than either by
    // no more than about 0.0003, inside the guard's allowance with the
    // margin below. (Every quarter of a quarter turn, as before, an R3 lead
    // passed 0.0012 nearer a drawn joint between samples and the guard
    // stopped the exit.)
    auto fits = [&](double radius) {
      constexpr double kQuarter = 1.5707963267948966, kSpacing = 0.05;
      const int samples = static_cast<int>(std::clamp(std::ceil(kQuarter * radius / kSpacing), 24.0, 4096.0));
      const double cx = p[0] + radius * n[0], cy = p[1] + radius * n[1];
      for (int i = 0; i < samples; ++i) {
        const double phi = kQuarter * i / samples;  // from the arc's far end to P
        const double c = std::cos(phi), s = std::sin(phi);
        const double x = leaving ? cx - radius * (n[0] * s - t[0] * c) : cx - radius * (t[0] * c + n[0] * s);
        const double y = leaving ? cy - radius * (n[1] * s - t[1] * c) : cy - radius * (t[1] * c + n[1] * s);
        if (drawn.NearerThan(x, y, tool - 0.001)) return false;
        if (open) {
          const int side = drawn.SideOfNearest(x, y, 3.0 * tool);
          if (side != 0 && side != cutting) return false;
        }
      }
      return true;
    };
    constexpr int kTries = 16;
    int tries = 0;
    while (fitted > 0.0 && !fits(fitted)) fitted = ++tries < kTries ? fitted * 0.7 : 0.0;
  }
  if (!leaving && o.BlockMark != 0) o.FittedLeadArc = fitted;
  // An arc with no room at all is left out: the tool comes down onto (or
  // leaves) the contour straight, and the list says so (once: an entering
  // arc is fitted while its approach is traced back and written later).
  if (fitted == 0.0 && (leaving || o.BlockMark != 0)) {
    const int contour = engine.contour.LeadElementIndex;
    const int number = contour > 0 && contour < elements.ElementCount ? elements[contour].number : 0;
    host.AddListLine(platform::Sjis(std::string(leaving ? "＊＊＊ 逃げ円弧の入る余地がありません：輪郭 No."
                                                        : "＊＊＊ 切込み円弧の入る余地がありません：輪郭 No.") +
                                    std::to_string(number) + (leaving ? " は円弧なしで逃げます ＊＊＊"
                                                                      : " は円弧なしで切込みます ＊＊＊")));
  }
  return fitted;
}

int RunContext::PutCycleWords() {
  // 0x75A0 comes to the contour from its point (d4, d5), 0x75B0 leaves it
  // for that point. In a quoted program with the cycle switch on, the move
  // is written as a cycle block: scaling on ("G51"), the move with "G75".
  OutputState& o = output;
  const bool approach = (R2.code & 0xF0) == 0xA0;
  const double px = R2.d4, py = R2.d5;
  const std::array<double, 3> at = job.CurrentPoint;
  double mx = approach ? at[0] - px : px - at[0];
  double my = approach ? at[1] - py : py - at[1];
  // An approach is traced back from the contour's start: that pass knows
  // the move, the writing pass (which starts at the point) takes it over.
  if (approach && o.BlockMark != 0) {
    o.Cycle.Move = {mx, my};
  } else if (approach) {
    mx = o.Cycle.Move[0];
    my = o.Cycle.Move[1];
  }
  o.Cycle.Distance = std::hypot(mx, my);
  o.Cycle.Point = {px, py};
  o.Cycle.Letter = 'P';
  o.Cycle.BlockCode = 75;
  if (o.BlockMark == 0 && BlockOutputOn() && o.QuotedBlockMode != 0 && o.CycleSwitch != 0) {
    if (o.ScalingValue == 0.0) o.ScalingValue = 1.0;
    PutBlockText("G51");
    PutWordValue('P', o.ScalingValue);
    if (EndBlock() == kStopRun) return kStopRun;
    PutBlockText("G75");
  }
  return FinishQueuedMove(mx, my, 0.0, 0.0, 0.0, 0.0);
}

int RunContext::RunHelixWorker() {
  // The helical approach: the tool comes down round a circle of radius
  // d1 / 2 that passes through the point where the contour is entered, one
  // turn descending evenly by d3, in straight steps whose chord error is the
  // process tolerance (the 0x6500 value).
  const double r = R2.d1 * 0.5;
  const double t = job.Value6500;
  if (!(r > 0.0) || !(t > 0.0) || !std::isfinite(r) || !std::isfinite(t)) return StopWithError(kErrorBadMove);
  const double descent = std::max(R2.d3, 0.0);
  if (output.BlockMark != 0) {
    job.CurrentPoint[2] += descent;
    output.PendingCommandWord = kDefaultPendingWord;
    return 0;
  }
  double step = std::sqrt(2.0 * t / r) * core.DegreesPerRadian;
  step = std::clamp(step, kMinHelixStep, kMaxHelixStep);
  const int steps = static_cast<int>(std::ceil(360.0 / step - 1e-9));
  const std::array<double, 3> start = job.CurrentPoint;
  const double cx = start[0] - r, cy = start[1];
  const double feed = QueuedMoveFeed();
  AddPendingSequence();
  for (int k = 1; k <= steps; ++k) {
    const double a = 2.0 * 3.14159265358979323846 * k / steps;
    const double x = k == steps ? start[0] : cx + r * std::cos(a);
    const double y = k == steps ? start[1] : cy + r * std::sin(a);
    const double z = start[2] - descent * k / steps;
    if (EmitPathMove(1, x, y, z, feed) == kStopRun) return kStopRun;
    if ((k & 0x3F) == 0 && PollAbort() == kStopRun) return kStopRun;
  }
  output.PendingCommandWord = kDefaultPendingWord;
  return 0;
}

}  // namespace qup
