// The section cut: the set-up contour (0x7140) does not machine by itself.
// It walks from its first element to where the cut-in's SET TO line meets
// the contour (the start section) and keeps the registers there; the
// overrun command (0x7400) that follows finds where the exit's line meets
// it, then machines it in steps (the call command's range, from its start
// to its end by its step), runs on along the contour by the overrun length
// (the set-up contour's d3) and either turns back and steps the range the
// other way, or, with an approach element after the overrun command, runs
// that element, until the walk along the contour passes the range's end.
// Both walks are line scans of the offset contour, and the run on goes
// along that contour between their crossings.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "kelto_qup/engine/centre_curve_spans.h"
#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/recess_line.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/span_paths.h"

namespace qup {

namespace {

constexpr int kErrorCallRange = 6;
constexpr int kErrorNoSetCrossing = 16;
constexpr int kErrorBadValue = 62;
constexpr int kElementUsedUp = 15674;
constexpr int kOverrunEndsHere = 15737;
constexpr int kSetupHeld = 0xFFFF;
constexpr int kFeatureRotation = 0x0800;
constexpr int kApproachKind = 0x7500;
constexpr int kCallKind = 0x7800;
constexpr int kReturnPen = 3;
constexpr double kDegrees = 57.29577951308232;
constexpr double kWalkMoved = 0.001;
constexpr double kOnSetLine = 0.001;
constexpr double kTinyVector = 1e-6;
constexpr double kFullTurnBelow = 0.00001;

// The line or arc `e` turned round: its signed values negated.
void Reverse(NcElement& e) {
  e.d1 = -e.d1;
  e.d2 = -e.d2;
  e.d3 = -e.d3;
}

// Whether (x, y) lies on the line through (line[0], line[1]) along
// (line[2], line[3]).
bool OnLine(const std::array<double, 4>& line, double x, double y) {
  const double length = std::hypot(line[2], line[3]);
  if (!(length > 0.0)) return false;
  const double across = ((x - line[0]) * line[3] - (y - line[1]) * line[2]) / length;
  return std::fabs(across) <= kOnSetLine;
}

bool Finite(const NcElement& e) {
  return std::isfinite(e.d1) && std::isfinite(e.d2) && std::isfinite(e.d3) && std::isfinite(e.d4) &&
         std::isfinite(e.d5);
}

using geom::Vec2;

// A crossing this near a loop of the curve of tool centres lies on it.
constexpr double kOnWalkedLoop = 0.001;

// Whether the walk along `path` (pieces numbered by the element they
// follow) passes the mouth of `walls`: goes from the element on one side
// of it to the one on the other, the pieces about the walls' own corners
// left out.
bool PassesMouth(const std::vector<NcElement>& path, const UnreachedWalls& walls) {
  int last = -1;
  bool across = false;  // a piece of the walls' own came since `last`
  for (std::size_t i = 1; i < path.size(); ++i) {
    const int k = path[i].number;
    if (std::find(walls.inside.begin(), walls.inside.end(), k) != walls.inside.end()) {
      across = true;
      continue;
    }
    const bool sides = (last == walls.before && k == walls.after) || (last == walls.after && k == walls.before);
    if (sides && (walls.before != walls.after || across)) return true;
    last = k;
    across = false;
  }
  return false;
}

}  // namespace

int RunContext::SectionStepCall() {
  const CallWords& c = engine.call;
  // The call record names the call of the group being walked only while
  // that group runs: after it, or for a call of one pass (which keeps no
  // record), it names an older call or none, and its range is no section's.
  const int index = static_cast<int>(SplitFixedPoint(CallRecord().d4).whole);
  if (job.CallDepth <= c.RecordedDepth || index != c.CallIndex) return -1;
  if (index <= 0 || index >= elements.ElementCount) return -1;
  if ((elements[index].code & 0xFF00) != kCallKind) return -1;
  return index;
}

int RunContext::HabGooSetup() {
  SetupPassWords& s = core.setup;
  TraceStep(217, 1);
  // The sections are the steps of the call the contour runs in. Without
  // one there is no range to step (the first element of the job would be
  // read as one): refused before the tool moves.
  if (SectionStepCall() < 0) return StopWithError(kErrorCallRange);
  // The command as the contour loop made it; the failed set-up's marking
  // works through the registers and must not leave it changed.
  const NcElement command = R2;
  const int setup = SetupCommand();
  if (setup == kStopRun || AbortFlag != 0) return kStopRun;
  if (setup == 0) {
    if (MarkElementFlags(0) == kStopRun) return kStopRun;
    R2 = command;
  }
  engine.call.ContourPassWord = kSetupHeld;
  engine.call.ContourPassStepWord = 0;
  s.SetupHeld = 1;
  s.SetupFlag = 0;
  s.KeptSetupCommand = R2;
  s.SetupIndex = CommandIndex();
  if (!CheckedIndex(s.SetupIndex)) return kStopRun;
  if (elements[s.SetupIndex].d5 != 0.0) {
    s.SetupValue5 = elements[s.SetupIndex].d5;
    s.SetupFlag = 0xFFFF;
  }
  s.OverrunCommand = R2;
  // The steps run at the set-up contour's depth: over a figure group the
  // group's, which the loop has made the command's only now (the motion's
  // section command was taken before, with none).
  if (engine.stepping.SectionCommand.d5 == 0.0 && R2.d5 != 0.0 && !InDepthCall()) {
    engine.stepping.SectionCommand.d5 = R2.d5;
    engine.contour.SectionCommand.d5 = R2.d5;
  }
  engine.RangeStepFraction = 0xFFF0;
  s.SetupOffsetMode = core.OffsetMode;
  core.CurrentFrame = FrameRef::SetupLineFrame;
  s.NoSaveWord = 0;
  s.ReturnFlag = 0;
  // The room of the curve of tool centres the cut-in's crossing lies on is
  // the one the sections walk: the way out is looked for on it alone.
  LineScanWords& scan = core.lineScan;
  scan.keepLoopSet = false;
  scan.keepLoop = -1;
  if (WalkToSetElement(0) == kStopRun) return kStopRun;
  scan.keepLoopSet = true;
  scan.keepLoopAt = {s.WalkStartRecord.d4, s.WalkStartRecord.d5};
  if (scan.fromCore) scan.keepLoop = LoopThrough(scan.spans, {s.WalkStartRecord.d4, s.WalkStartRecord.d5}, kOnWalkedLoop);
  return 0;
}

int RunContext::WalkToSetElement(int mode) {
  SetupPassWords& s = core.setup;
  // The walk's line is the SET TO figure: the set-up finds it in R0 as the
  // cut-in left it (its figure, or the lead it built through the cut-in
  // point square to the contour's first element); the overrun pass has put
  // the exit's there. (Taken from the command's own first element instead,
  // the line was a side of the contour, which its offset crosses nowhere.)
  // First cycle: the command's first element.
  UnpackCommandValue(4);
  const int setup = SetupCommand();
  if (setup == kStopRun || AbortFlag != 0) return kStopRun;
  Reverse(R0);
  R0.d4 = R0.d6;
  R0.d5 = R0.d7;
  R0.d6 = R1.d6;
  R0.d7 = R1.d7;
  s.WalkStart = {R1.d6, R1.d7};
  const std::array<double, 4> line = {R0.d4, R0.d5, R0.d2, R0.d3};
  if (!std::isfinite(line[0]) || !std::isfinite(line[1]) || !(std::hypot(line[2], line[3]) > 0.0)) {
    return StopWithError(kErrorNoSetCrossing);
  }
  CurrentFrameRecord() = R0;
  // The line is met from the command's first element on: the lead was
  // built square to that element, and its crossing lies on it. Walked from
  // the element after it, the walk found the line only where it met the
  // contour again, or nowhere.
  const int first = RangeStart;
  RangeStart = first - RangeStep;
  core.JoinPending = 0;
  // In the overrun pass a crossing where the walk began is passed over; on
  // a closed contour it is also where the contour ends.
  bool passedAtStart = false;
  NcElement atStart{};
  int atStartRange = 0;
  for (;;) {
    const int walked = TraverseElements(0);
    if (walked == kStopRun || AbortFlag != 0) return kStopRun;
    if (walked == 1) continue;
    if (walked == 0) {
      if (!passedAtStart) return StopWithError(kErrorNoSetCrossing);
      R0 = atStart;
      RangeStart = atStartRange;
      break;
    }
    // The crossing must lie on the SET TO line.
    if (!OnLine(line, R0.d4, R0.d5)) return StopWithError(kErrorNoSetCrossing);
    if (mode == 0) break;
    // The overrun pass's walk ends only once it has left its start, or at
    // the range's end.
    if (std::hypot(R0.d4 - s.WalkStart[0], R0.d5 - s.WalkStart[1]) >= kWalkMoved ||
        RangeStart - RangeStep == RangeEnd) {
      break;
    }
    passedAtStart = true;
    atStart = R0;
    atStartRange = RangeEnd + RangeStep;
  }
  // The element the crossing lies on: the walk stands one step past it
  // (one back by the step, not by 1: walking backwards, that named the
  // element two before it).
  RangeStart -= RangeStep;
  // Its start point, or an arc's centre, as the walk's joint leaves it.
  R3.d4 = R0.d6;
  R3.d5 = R0.d7;
  if (s.NoSaveWord != 0) return 0;
  s.StartIndex = RangeStart;
  s.WalkStartRecord = R0;
  SwapR0R1();
  R0 = s.LineFrame;
  Reverse(R0);
  R0.d6 = R0.d4;
  R0.d7 = R0.d5;
  R1.d4 = R3.d4;
  R1.d5 = R3.d5;
  SaveAllRegs(s.SetupBlock.data());
  s.KeptValue1Pair = registers.CommandValue1Pair;
  s.KeptRangeStart = RangeStart;
  s.KeptRangeEnd = RangeEnd;
  s.KeptRangeStep = RangeStep;
  s.KeptRangeStepFraction = engine.RangeStepFraction;
  s.KeptValue6Pair = registers.CommandValue6Pair;
  return 0;
}

void RunContext::RestoreSetupBlock() {
  const SetupPassWords& s = core.setup;
  RestoreAllRegs(s.SetupBlock.data());
  registers.CommandValue1Pair = s.KeptValue1Pair;
  RangeStart = s.KeptRangeStart;
  RangeEnd = s.KeptRangeEnd;
  RangeStep = s.KeptRangeStep;
  engine.RangeStepFraction = s.KeptRangeStepFraction;
  registers.CommandValue6Pair = s.KeptValue6Pair;
}

namespace {

constexpr int kNextStep = 500;
constexpr int kWriteStep = 650;
constexpr int kWalkOverrun = 700;
constexpr int kEscape = 790;
constexpr int kPassEnds = -1;  // the pass returns `result`

// The states of the overrun pass's steps (OverrunPass), a member each, in
// the order they run: kNextStep the next step (OverrunStep), kWriteStep the
// step written at the walk's point, kWalkOverrun the walk along the contour
// by the overrun length, kOverrunEndsHere the overrun's end and the turn
// back or the approach there, kEscape the queued escape where the tool
// stands. Each returns the next state; kPassEnds ends the pass with `result`.
struct OverrunPassStates {
  RunContext& run;
  SetupPassWords& s;
  ContourLoopWords& w;
  NcElement &R0, &R1, &R2, &R3;
  // The points the turn back passes on its way along the contour, each
  // written as the overrun's end is: in the return's colour, at the
  // overrun's feed.
  std::vector<Vec2> runOn{};
  int result = 0;

  int Run() {
    int state = kNextStep;
    for (;;) {
      switch (state) {
        case kPassEnds:
          return result;
        case kNextStep:
          state = run.OverrunStep();
          break;
        case kWriteStep:
          state = WriteStep();
          break;
        case kWalkOverrun:
          state = WalkOverrun();
          break;
        case kOverrunEndsHere:
          state = EndOverrun();
          break;
        case kEscape:
        default:
          state = Escape();
          break;
      }
    }
  }

  int End(int with) {
    result = with;
    return kPassEnds;
  }
  int EmitRunOn(Vec2 p) {
    R0 = s.WalkStartRecord;
    R0.d4 = p.x;
    R0.d5 = p.y;
    if (run.EmitElementMotion(0) == kStopRun || run.AbortFlag != 0) return kStopRun;
    if (run.RunContourPasses() == kStopRun || run.AbortFlag != 0) return kStopRun;
    R0.flags = 0;
    R0.code = 0;
    R0.d1 = 0.0;
    w.ColourWords[0] += kReturnPen;
    if (w.ColourWords[1] != 0) w.ColourWords[1] += kReturnPen;
    run.output.FeedElementIndex = s.OverrunIndex;
    const int path = run.ComputeElementPath(0);
    w.ColourWords[0] -= kReturnPen;
    if (w.ColourWords[1] != 0) w.ColourWords[1] -= kReturnPen;
    return path == kStopRun || run.AbortFlag != 0 ? kStopRun : 0;
  }

  // The step written at the walk's point.
  int WriteStep() {
    R0 = s.WalkStartRecord;
    if (run.EmitElementMotion(0) == kStopRun || run.AbortFlag != 0) return End(kStopRun);
    if (run.RunContourPasses() == kStopRun || run.AbortFlag != 0) return End(kStopRun);
    if (s.KeptFirstDouble != 0.0) s.SavedFirstDouble = s.KeptFirstDouble;
    if (s.SkipFirst != 0) {
      if (run.FlushPendingMove(0) == kStopRun) return End(kStopRun);
      run.engine.MoveWord = 0;
      s.FirstPathWord = 0;
      s.SkipFirst = 1;
    } else {
      if (s.FirstPathWord == 0 && run.ComputeElementStart() == kStopRun) return End(kStopRun);
      if (run.AbortFlag != 0) return End(kStopRun);
      s.FirstMoveWord = run.EmitOverrunPath(s.FirstMoveWord);
      if (run.AbortFlag != 0) return End(kStopRun);
      s.FirstPathWord = 0xFFFF;
    }
    return kNextStep;
  }

  // The walk along the contour by the overrun length.
  int WalkOverrun() {
    if (s.OverrunDone != 0) return kEscape;
    // An overrun length of 0 would end every walk where it began and
    // turn the pass back and forth on the spot for ever: the pass ends.
    if (w.CommandValue3 == 0.0 || !std::isfinite(w.CommandValue3)) return kEscape;
    auto& fillet = run.engine.contourFillet.State;
    run.SetR1KeepTail(s.WalkStartRecord);
    R2.d3 = w.CommandValue3;
    fillet.S0 = R1.d4;
    fillet.S1 = R1.d5;
    run.RangeEnd = s.EndIndex;
    const int direction = w.CommandValue3 >= 0.0 ? 1 : -1;
    run.RangeStart = s.StartIndex - direction;
    run.WorkLength = 0.0;
    runOn.clear();
    const int pieces = static_cast<int>(s.WalkPath.size());
    for (;;) {
      run.RangeStart += direction;
      const bool passed = direction > 0 ? run.RangeStart > run.RangeEnd : run.RangeStart < run.RangeEnd;
      if (passed || run.RangeStart < 0 || run.RangeStart >= pieces) break;
      R0 = s.WalkPath[static_cast<std::size_t>(run.RangeStart)];
      if (R0.Kind() != kCodeLine && R0.Kind() != kCodeArc) continue;
      if (!Finite(R0)) return End(run.StopWithError(kErrorBadValue));
      const double radius = direction > 0 ? R0.d1 : -R0.d1;
      const Vec2 from{fillet.S0, fillet.S1};
      if (run.ConsumeOverrunLength() == kOverrunEndsHere) return kOverrunEndsHere;
      // The run-on passes this piece's end, and round an arc piece.
      const Vec2 end{fillet.S0, fillet.S1};
      if (radius != 0.0) {
        const Vec2 c{R3.d4, R3.d5};
        ChordPoints(runOn, c, radius, from, geom::SweepAbout(c, radius, from, end), run.engine.contour.ArcTolerance);
      }
      runOn.push_back(end);
    }
    // The range ended first: the overrun ends at its end, the last
    // element's length on from where the walk took it up. Walking
    // back, that length is taken back: taken on, it put the end past
    // the range's start (a pitch of -5 ended 10 beyond it).
    R2.d3 = direction > 0 ? run.WorkLength : -std::fabs(run.WorkLength);
    s.OverrunDone = 0xFFFF;
    return kOverrunEndsHere;
  }

  // Where the overrun ends: the approach element there, or the turn back.
  int EndOverrun() {
    // Where the range ended first the run on has reached its end already.
    // The arc the overrun ends on, in the sense it is walked: the length
    // consumed left it so (walking back, turned round). Turned round
    // once more here, the run on went round the arc the other way from
    // the walk point, past the corner into the wall.
    const double endRadius = R0.d1 != 0.0 && s.OverrunDone == 0 ? R0.d1 : 0.0;
    run.PlaceOverrunEnd();
    if (endRadius != 0.0) {
      const Vec2 c{R3.d4, R3.d5}, from{s.KeptWalkPoint[0], s.KeptWalkPoint[1]};
      ChordPoints(runOn, c, endRadius, from, geom::SweepAbout(c, endRadius, from, {R0.d4, R0.d5}),
                  run.engine.contour.ArcTolerance);
    }
    R0.flags = 0;
    R0.code = 0;
    R0.d1 = 0.0;
    if (run.FlushPendingMove(66) == kStopRun || run.AbortFlag != 0) return End(kStopRun);
    if (s.SetupFlag != 0) {
      // The approach element runs where the overrun ended.
      if (s.PendingApproach != 0) {
        const int keptExit = run.engine.surface.ExitIndex;
        run.engine.surface.ExitIndex = s.PendingApproach;
        const int approached = run.ApproachByType();
        run.engine.surface.ExitIndex = keptExit;
        if (approached == kStopRun || run.AbortFlag != 0) return End(kStopRun);
      }
      if (run.RestoreStartPoint() == kStopRun) return End(kStopRun);
      run.job.QueueCount = s.KeptQueueCount;
      s.FirstMoveWord = 15;
      run.engine.MoveFlag = 0;
      run.engine.MoveWord = 0;
      s.KeptFirstDouble = s.SavedFirstDouble;
      s.SavedFirstDouble = 0.0;
    } else {
      // The pass turns back: the steps run from the target to the start.
      s.StepRecord.d2 = -s.StepRecord.d2;
      std::swap(s.StepRecord.d1, s.StepRecord.d3);
      s.StepClamped = 0;
      s.ReturnFlag = 1;
    }
    run.SetR1KeepTail(s.StepFrame);
    run.engine.call.ContourPassStepWord = 0;
    // The turn back runs on along the contour: to each corner it passes
    // and round each arc, before the overrun's end. Written as one
    // straight move from step to step, it cut the chord of the rounded
    // corners of the offset contour, inside it (0.6 mm into the wall at
    // an R5 corner with a pitch of 5).
    if (s.SetupFlag == 0) {
      for (const Vec2& p : runOn) {
        if (EmitRunOn(p) == kStopRun) return End(kStopRun);
      }
    }
    runOn.clear();
    return kWriteStep;
  }

  // The queued escape runs from where the tool stands.
  int Escape() {
    R0.flags = 0;
    R0.code = 0;
    R0.d1 = 0.0;
    if (run.FlushPendingMove(66) == kStopRun || run.AbortFlag != 0) return End(kStopRun);
    s.StepPair = {};
    s.LineFrame = s.WalkStartRecord;
    s.LineFrame.d4 = 0.0;
    R0 = s.WalkStartRecord;
    const auto& at = run.engine.contour.LastCommandPoint;
    R1.d4 = at[0];
    R1.d5 = at[1];
    R0.d4 = R2.d6 = at[0];
    R0.d5 = R2.d7 = at[1];
    R0.d1 = 0.0;
    run.ElementIndex = 0;
    if (run.ProcessQueuedCommands() == kStopRun || run.AbortFlag != 0) return End(kStopRun);
    R1 = R0;
    s.ContourStateWord = s.KeptContourStateWord;
    return End(0);
  }
};

}  // namespace

int RunContext::OverrunPass() {
  SetupPassWords& s = core.setup;
  ContourLoopWords& w = core.loop;
  TraceStep(217, 2);
  // The set-up contour was machined by the overrun pass before this one (a
  // second overrun command with no set-up between): nothing is held to run
  // on from, and running the pass again would cut the sections twice from
  // the words the first pass left.
  if (s.SetupHeld == 0) return 0;
  s.SetupHeld = 0;
  // 1. The overrun command, and the approach element after it.
  s.OverrunIndex = CommandIndex();
  s.PendingApproach = 0;
  if (s.SetupFlag != 0 && CheckedIndex(s.OverrunIndex) && s.OverrunIndex + 1 < elements.ElementCount &&
      (elements[s.OverrunIndex + 1].code & 0xFF00) == kApproachKind) {
    s.PendingApproach = s.OverrunIndex + 1;
  }
  if (Set_TO(-1) == kStopRun || AbortFlag != 0) return kStopRun;

  // State 0. a: the overrun pass's own walk finds where the contour's start
  // section ends on the far side.
  engine.MoveFlag = 0;
  engine.MoveWord = 0;
  s.FirstMoveWord = 0;
  const int setup = SetupCommand();
  if (setup == kStopRun || AbortFlag != 0) return kStopRun;
  R0 = R1;
  Reverse(R0);
  registers.CommandValue6Pair = {};
  R2 = s.OverrunCommand;
  s.NoSaveWord = 0xFFFF;
  engine.RangeStepFraction = 0xFFF0;
  core.CurrentFrame = FrameRef::SetupEndFrame;
  // The exit line is met on the contour the set-up walked: at its offset.
  // At the overrun command's own (none without its flag 0x200) the end lay
  // on the drawn contour, a tool radius off the path the sections are cut
  // on.
  const int overrunOffsetMode = core.OffsetMode;
  core.OffsetMode = s.SetupOffsetMode;
  const int walked = WalkToSetElement(1);
  core.OffsetMode = overrunOffsetMode;
  if (walked == kStopRun) return kStopRun;
  s.EndIndex = RangeStart;
  const NcElement exitLine = s.EndFrame;
  s.EndFrame = R0;
  s.EndPoint = {R3.d4, R3.d5};
  // The overrun walk runs along the offset contour the two walks crossed,
  // from the set-up walk's crossing to this one. Walked over the drawn
  // elements of the table, it went from the offset crossing onto the drawn
  // contour (a section cut outside a rectangle run on along its sides, the
  // tool's offset into the wall) and across the gap at each corner.
  s.WalkPath = PathAlongSpans(core.lineScan.spans, {s.WalkStartRecord.d4, s.WalkStartRecord.d5}, {R0.d4, R0.d5});
  // Walls the walk passes by without coming to them (a room behind a neck
  // narrower than the tool, a recess behind such a mouth) stay uncut: each
  // is named and the program marked unfinished.
  const LineScanWords& scan = core.lineScan;
  if (scan.fromCore && scan.keepLoop >= 0 && scan.keepLoop < static_cast<int>(scan.unreached.size())) {
    for (const UnreachedWalls& walls : scan.unreached[static_cast<std::size_t>(scan.keepLoop)]) {
      if (!PassesMouth(s.WalkPath, walls)) continue;
      host.AddListLine(RecessNotCutLine(*this, walls.first, walls.last, scan.rangeLo, scan.rangeHi));
      job.RunIncomplete = 1;
    }
  }
  s.StartIndex = 1;
  s.EndIndex = static_cast<int>(s.WalkPath.size()) - 1;
  // b.
  RestoreSetupBlock();
  // c. A negative overrun length walks the contour the other way: its ends
  // change roles.
  if (w.CommandValue3 < 0.0) {
    std::swap(s.StartIndex, s.EndIndex);
    R1 = s.EndFrame;
    s.EndFrame = s.WalkStartRecord;
    s.WalkStartRecord = R1;
    // The pass begins at the exit: the registers stand on the exit's line
    // and at its crossing, as they stand on the cut-in's at the start.
    R0 = exitLine;
    R0.d6 = R0.d4;
    R0.d7 = R0.d5;
    R1.d4 = s.EndPoint[0];
    R1.d5 = s.EndPoint[1];
  }
  // d. The contour up to the start section.
  s.KeptQueueCount = job.QueueCount;
  job.FeatureBits |= kFeatureRotation;
  s.FeatureCopy = job.FeatureBits;
  RotateTangents();
  // Walking back, the pass has no way in to run here: the tool comes down
  // where the exit's line meets the offset contour, by the approach of the
  // first step, as it comes down onto any contour's start. Run along the
  // exit's line first, it came down at the exit's point (in the part, when
  // the point lies there), went up again and came down a second time at
  // the crossing.
  if (w.CommandValue3 >= 0.0 && (RunContourCommand() == kStopRun || AbortFlag != 0)) return kStopRun;
  if (ProcessQueuedAfterContour() == kStopRun) return kStopRun;
  // e. The steps: the call command named by the call record.
  s.KeptTails = {R1.d6, R1.d7, R2.d6, R2.d7};
  s.StepPair = SplitFixedPoint(CallRecord().d4);
  registers.UnpackedPair = s.StepPair;
  if (SectionStepCall() != static_cast<int>(s.StepPair.whole)) return StopWithError(kErrorCallRange);
  if (!CheckedLoad(s.StepRecord, static_cast<int>(s.StepPair.whole))) return kStopRun;
  if (!std::isfinite(s.StepRecord.d1) || !std::isfinite(s.StepRecord.d2) || !std::isfinite(s.StepRecord.d3)) {
    return StopWithError(kErrorBadValue);
  }
  // The steps count from the call's start value.
  s.StepBase = s.StepRecord.d1;
  s.StepFrame = NcElement{};
  s.OverrunDone = 0;
  s.StepClamped = 0;
  s.KeptFirstDouble = s.SavedFirstDouble;

  OverrunPassStates states{*this, s, w, R0, R1, R2, R3};
  return states.Run();
}

int RunContext::OverrunStep() {
  SetupPassWords& s = core.setup;
  engine.call.ContourPassStepWord = 0xFFFF;
  R0.d6 = s.StepBase;
  SetR1KeepTail(s.StepFrame);
  SetR0KeepTail(s.StepRecord);
  double g = R0.d3 - (R1.d0 + R0.d6);
  // The clamped step was the last: rounding may leave a remainder a hair
  // from 0 ((target - base) + base is not always the target), and waiting
  // for exactly 0 would repeat it for ever.
  if (g == 0.0 || s.StepClamped != 0) return 700;
  if (AbortFlag != 0) {
    s.OverrunDone = 0xFFFF;
    return 700;
  }
  R1.d1 = R1.d0 + R0.d2;
  g = R0.d2 >= 0.0 ? R0.d3 - (R1.d1 + R0.d6) : (R1.d1 - R0.d3) + R0.d6;
  // A step that would pass the target is clamped to it and is the last; a
  // step of 0 runs once.
  if (g < 0.0 || R0.d2 == 0.0) {
    if (g < 0.0) R1.d1 = R0.d3 - R0.d6;
    s.StepClamped = 1;
  }
  R1.d0 = R1.d1;
  s.StepFrame = R1;
  return 650;
}

int RunContext::EmitOverrunPath(int first) {
  SetupPassWords& s = core.setup;
  ContourLoopWords& w = core.loop;
  // 1. After an approach element the tool comes to the contour again, down
  // onto the overrun's end as onto a contour's start: the rapids at the
  // level it stands at to above that point, the queued approach down. By
  // the tool change and the element's first move alone it came from the
  // start point in one straight feed move down to the cutting depth.
  if (s.SetupFlag != 0 && first != 0) {
    engine.MoveWord = 0;
    job.QueueCount = s.KeptQueueCount;
    const std::array<double, 3> at = {R0.d4, R0.d5, R1.d7};
    job.CurrentPoint = at;
    ElementIndex = 1;
    output.ApproachPhase = 1;
    int status = ProcessQueuedCommands();
    if (status != kStopRun) status = EmitToolChangeToApproach(at[2]);
    if (status != kStopRun) {
      job.CurrentPoint = {output.TargetX, output.TargetY, output.TargetZ};
      ElementIndex = 0;
      output.ApproachPhase = 2;
      status = ProcessQueuedCommands();
    }
    output.ApproachPhase = 0;
    if (status == kStopRun || AbortFlag != 0) return first;
    if (job.CurrentPoint != at && EmitPathMove(1, at[0], at[1], at[2], ContourFeed()) == kStopRun) return first;
    engine.contour.LastCommandPoint = {at[0], at[1]};
    engine.contour.LastOutputPoint = {at[0], at[1]};
    first = 0;
  }
  // 2.
  R0.flags = 0;
  R0.code = 0;
  R0.d1 = 0.0;
  // 3. The way back is drawn in its own colour at the overrun's feed.
  if (s.ReturnFlag == 1) {
    w.ColourWords[0] += kReturnPen;
    if (w.ColourWords[1] != 0) w.ColourWords[1] += kReturnPen;
    output.FeedElementIndex = s.OverrunIndex;
  } else {
    output.FeedElementIndex = s.SetupIndex;
  }
  // 4.
  if (ComputeElementPath(0) == kStopRun) return first;
  // 5.
  if (s.ReturnFlag == 1) {
    s.ReturnFlag = 0xFFFF;
    FlushPendingMove(66);
    w.ColourWords[0] -= kReturnPen;
    if (w.ColourWords[1] != 0) w.ColourWords[1] -= kReturnPen;
    AddDisplayMarker(0);
  }
  return first;
}

int RunContext::ConsumeOverrunLength() {
  SetupPassWords& s = core.setup;
  FilletState& walk = engine.contourFillet.State;
  const bool backwards = core.loop.CommandValue3 < 0.0;
  // 1. The element's end: walking backwards, where the element before it ends.
  double ex = R0.d4, ey = R0.d5;
  if (backwards) {
    // The element before it is the piece before it on the overrun's path
    // (its first piece's start is the path's opening point).
    const int before = RangeStart - 1;
    if (before >= 0 && before < static_cast<int>(s.WalkPath.size())) {
      ex = s.WalkPath[static_cast<std::size_t>(before)].d4;
      ey = s.WalkPath[static_cast<std::size_t>(before)].d5;
    }
    R0.d1 = -R0.d1;
  }
  if (RangeStart == RangeEnd) {
    ex = s.EndFrame.d4;
    ey = s.EndFrame.d5;
  }
  // 2.
  const double sx = walk.S0, sy = walk.S1;
  s.KeptWalkPoint = {sx, sy};
  R3.d4 = R0.d6;
  R3.d5 = R0.d7;
  // 3. The length of the piece from the walk point to the end.
  double length = 0.0;
  if (R0.d1 != 0.0) {
    const double cx = R3.d4, cy = R3.d5;
    double ux = ex - cx, uy = ey - cy;
    const double ul = std::hypot(ux, uy);
    if (ul < kTinyVector) {
      ux = 1.0;
      uy = 0.0;
    } else {
      ux /= ul;
      uy /= ul;
    }
    const double vx = sx - cx, vy = sy - cy;
    R0.d4 = ux * vx + uy * vy;
    R0.d5 = RoundTo3Decimals(ux * vy - uy * vx);
    if (R0.d1 >= 0.0) R0.d5 = -R0.d5;
    RegToPolar();
    double angle = R0.d5;
    // The end on the walk point: the whole circle. A piece of the overrun's
    // path carries its sweep in d0: one shorter than a circle with the walk
    // point on its end (or a hair past it) is used up. Read as a whole
    // circle, an arc the last overrun stopped a thousandth short of its end
    // was run round once more.
    const double sweep = R0.d0;
    if (sweep > 0.0 && sweep < 360.0 - kFullTurnBelow) {
      if (std::fabs(angle) < kFullTurnBelow) {
        angle = 0.0;
      } else if (angle > sweep) {
        angle = 360.0 - angle < angle - sweep ? 0.0 : sweep;
      }
    } else if (std::fabs(angle) < kFullTurnBelow) {
      angle = 360.0;
    }
    if (R0.d1 < 0.0) angle = -angle;
    length = R0.d1 * angle / kDegrees;
    WorkLength = length;
  } else {
    WorkVectorX() = ex - sx;
    WorkVectorY() = ey - sy;
    NormalizeWorkVector();
    length = WorkLength;
  }
  R0.d4 = ex;
  R0.d5 = ey;
  // 4.
  double rest = 0.0;
  bool usedUp = false;
  if (!backwards) {
    rest = R2.d3 - length;
    usedUp = rest >= 0.0;
  } else {
    length = -length;
    rest = R2.d3 - length;
    usedUp = rest <= 0.0;
  }
  R1 = R0;
  if (usedUp) {
    R2.d3 = rest;
    walk.S0 = ex;
    walk.S1 = ey;
    return kElementUsedUp;
  }
  return kOverrunEndsHere;
}

int RunContext::PlaceOverrunEnd() {
  SetupPassWords& s = core.setup;
  // 1.
  if (core.loop.CommandValue3 < 0.0) R0.d1 = -R0.d1;
  const double sx = s.KeptWalkPoint[0], sy = s.KeptWalkPoint[1];
  if (R0.d1 != 0.0) {
    R0.d4 = R3.d4;
    R0.d5 = R3.d5;
  }
  R0.d6 = sx;
  R0.d7 = sy;
  if (R0.d1 != 0.0) {
    // 2. Round the centre by the length left.
    const double a = R0.d1;
    const double cx = R3.d4, cy = R3.d5;
    registers.WorkAngle = kDegrees * R2.d3 / a;
    UpdateRotationCosSin();
    const double cs = WorkVectorX(), sn = WorkVectorY();
    const double vx = sx - cx, vy = sy - cy;
    const double rx = vx * cs - vy * sn, ry = vx * sn + vy * cs;
    R0.d4 = cx + rx;
    R0.d5 = cy + ry;
    double nx = 1.0, ny = 0.0;
    const double nl = std::hypot(rx, ry);
    if (nl >= kTinyVector) {
      nx = rx / nl;
      ny = ry / nl;
    }
    R0.d2 = a < 0.0 ? ny : -ny;
    R0.d3 = a < 0.0 ? -nx : nx;
  } else {
    // 3. Straight on along the line.
    R0.d4 = sx + R2.d3 * R0.d2;
    R0.d5 = sy + R2.d3 * R0.d3;
  }
  // 4.
  s.StartIndex = RangeStart;
  s.WalkStartRecord = R0;
  return 0;
}

int RunContext::ProcessQueuedAfterContour() {
  SetupPassWords& s = core.setup;
  if (SnapshotElements() == kStopRun) return kStopRun;
  const std::array<double, 4> kept = {R1.d6, R1.d7, R2.d6, R2.d7};
  const auto& start = engine.contour.LastCommandPoint;
  R1.d6 = R2.d6 = start[0];
  R1.d7 = R2.d7 = start[1];
  ElementIndex = 0;
  const int status = ProcessQueuedCommands();
  R1.d6 = kept[0];
  R1.d7 = kept[1];
  R2.d6 = kept[2];
  R2.d7 = kept[3];
  ElementIndex = 4;
  s.ContourStateWord = 4;
  return status == kStopRun || AbortFlag != 0 ? kStopRun : 0;
}

}  // namespace qup
