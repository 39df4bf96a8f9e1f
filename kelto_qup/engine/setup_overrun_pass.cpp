// The section cut: the set-up contour (0x7140) does not machine by itself.
// It walks from its first element to the end of the contour's start section
// and keeps the registers there; the overrun command (0x7400) that follows
// then machines it in steps (the call command's range, from its start to
// its end by its step), runs on along the contour by the overrun length
// (the set-up contour's d3) and either turns back and steps the range the
// other way, or, with an approach element after the overrun command, runs
// that element, until the walk along the contour passes the range's end.
#include <array>
#include <cmath>
#include <utility>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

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
  engine.RangeStepFraction = 0xFFF0;
  core.CurrentFrame = FrameRef::SetupLineFrame;
  s.NoSaveWord = 0;
  s.ReturnFlag = 0;
  return WalkToSetElement(0) == kStopRun ? kStopRun : 0;
}

int RunContext::WalkToSetElement(int mode) {
  SetupPassWords& s = core.setup;
  // First cycle: the walk's line is the command's first element turned
  // round, from where the next element begins.
  UnpackCommandValue(4);
  const int setup = SetupCommand();
  if (setup == kStopRun || AbortFlag != 0) return kStopRun;
  // The set-up fetches the command's first element, the SET TO figure,
  // into R1; the set-up walk's line is that figure (the overrun pass has
  // put it into R0 already, turned round).
  if (mode == 0) R0 = R1;
  const std::array<double, 4> setTo = {R0.d6, R0.d7, R0.d2, R0.d3};
  Reverse(R0);
  R0.d4 = R0.d6;
  R0.d5 = R0.d7;
  R0.d6 = R1.d6;
  R0.d7 = R1.d7;
  s.WalkStart = {R1.d6, R1.d7};
  CurrentFrameRecord() = R0;
  RangeStart += RangeStep;
  if (!CheckedLoad(R1, RangeStart)) return kStopRun;
  core.JoinPending = 0;
  for (;;) {
    if (R1.Kind() == kCodePoint) break;
    const int walked = TraverseElements(0);
    if (walked == kStopRun || AbortFlag != 0) return kStopRun;
    if (walked == 1) continue;
    if (walked == 0) return StopWithError(kErrorNoSetCrossing);
    // The crossing must lie on the SET TO figure: a joint the walk made
    // elsewhere (between two contour elements) is no start section, and
    // stepping from it would write a path off the contour.
    if (!OnLine(setTo, R0.d4, R0.d5)) return StopWithError(kErrorNoSetCrossing);
    if (mode == 0) break;
    // The overrun pass's walk ends only once it has left its start, or at
    // the range's end.
    if (std::hypot(R0.d4 - s.WalkStart[0], R0.d5 - s.WalkStart[1]) >= kWalkMoved || RangeStart == RangeEnd) break;
  }
  RangeStart -= 1;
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
  if (WalkToSetElement(1) == kStopRun) return kStopRun;
  s.EndIndex = RangeStart;
  s.EndFrame = R0;
  s.EndPoint = {R3.d4, R3.d5};
  // b.
  RestoreSetupBlock();
  // c. A negative overrun length walks the contour the other way: its ends
  // change roles.
  if (w.CommandValue3 < 0.0) {
    std::swap(s.StartIndex, s.EndIndex);
    R1 = s.EndFrame;
    s.EndFrame = s.WalkStartRecord;
    s.WalkStartRecord = R1;
    R0 = s.LineFrame;
    Reverse(R0);
    R1.d4 = s.EndPoint[0];
    R1.d5 = s.EndPoint[1];
    R0.d4 = R0.d6 = s.WalkStartRecord.d4;
    R0.d5 = R0.d7 = s.WalkStartRecord.d5;
  }
  // d. The contour up to the start section.
  s.KeptQueueCount = job.QueueCount;
  job.FeatureBits |= kFeatureRotation;
  s.FeatureCopy = job.FeatureBits;
  RotateTangents();
  if (RunContourCommand() == kStopRun || AbortFlag != 0) return kStopRun;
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

  int state = 500;
  for (;;) {
    switch (state) {
      case 500:
        state = OverrunStep();
        break;
      case 650: {
        // The step written at the walk's point.
        R0 = s.WalkStartRecord;
        if (EmitElementMotion(0) == kStopRun || AbortFlag != 0) return kStopRun;
        if (RunContourPasses() == kStopRun || AbortFlag != 0) return kStopRun;
        if (s.KeptFirstDouble != 0.0) s.SavedFirstDouble = s.KeptFirstDouble;
        if (s.SkipFirst != 0) {
          if (FlushPendingMove(0) == kStopRun) return kStopRun;
          engine.MoveWord = 0;
          s.FirstPathWord = 0;
          s.SkipFirst = 1;
        } else {
          if (s.FirstPathWord == 0 && ComputeElementStart() == kStopRun) return kStopRun;
          if (AbortFlag != 0) return kStopRun;
          s.FirstMoveWord = EmitOverrunPath(s.FirstMoveWord);
          if (AbortFlag != 0) return kStopRun;
          s.FirstPathWord = 0xFFFF;
        }
        state = 500;
        break;
      }
      case 700: {
        // The walk along the contour by the overrun length.
        if (s.OverrunDone != 0) {
          state = 790;
          break;
        }
        // An overrun length of 0 would end every walk where it began and
        // turn the pass back and forth on the spot for ever: the pass ends.
        if (w.CommandValue3 == 0.0 || !std::isfinite(w.CommandValue3)) {
          state = 790;
          break;
        }
        SetR1KeepTail(s.WalkStartRecord);
        R2.d3 = w.CommandValue3;
        engine.contourFillet.State.S0 = R1.d4;
        engine.contourFillet.State.S1 = R1.d5;
        RangeEnd = s.EndIndex;
        const int direction = w.CommandValue3 >= 0.0 ? 1 : -1;
        RangeStart = s.StartIndex - direction;
        state = 0;
        for (;;) {
          RangeStart += direction;
          const bool passed = direction > 0 ? RangeStart > RangeEnd : RangeStart < RangeEnd;
          if (passed) break;
          if (!CheckedLoad(R0, RangeStart)) return kStopRun;
          if (R0.Kind() != kCodeLine && R0.Kind() != kCodeArc) continue;
          if (!Finite(R0)) return StopWithError(kErrorBadValue);
          if (ConsumeOverrunLength() == kOverrunEndsHere) {
            state = kOverrunEndsHere;
            break;
          }
        }
        if (state == 0) {
          // The range ended first: the overrun ends at its end.
          R2.d3 = WorkLength;
          s.OverrunDone = 0xFFFF;
          state = kOverrunEndsHere;
        }
        break;
      }
      case kOverrunEndsHere: {
        PlaceOverrunEnd();
        R0.flags = 0;
        R0.code = 0;
        R0.d1 = 0.0;
        if (FlushPendingMove(66) == kStopRun || AbortFlag != 0) return kStopRun;
        if (s.SetupFlag != 0) {
          // The approach element runs where the overrun ended.
          if (s.PendingApproach != 0) {
            const int keptExit = engine.surface.ExitIndex;
            engine.surface.ExitIndex = s.PendingApproach;
            const int approached = ApproachByType();
            engine.surface.ExitIndex = keptExit;
            if (approached == kStopRun || AbortFlag != 0) return kStopRun;
          }
          if (RestoreStartPoint() == kStopRun) return kStopRun;
          job.QueueCount = s.KeptQueueCount;
          s.FirstMoveWord = 15;
          engine.MoveFlag = 0;
          engine.MoveWord = 0;
          s.KeptFirstDouble = s.SavedFirstDouble;
          s.SavedFirstDouble = 0.0;
        } else {
          // The pass turns back: the steps run from the target to the start.
          s.StepRecord.d2 = -s.StepRecord.d2;
          std::swap(s.StepRecord.d1, s.StepRecord.d3);
          s.StepClamped = 0;
          s.ReturnFlag = 1;
        }
        SetR1KeepTail(s.StepFrame);
        engine.call.ContourPassStepWord = 0;
        state = 650;
        break;
      }
      case 790:
      default: {
        R0.flags = 0;
        R0.code = 0;
        R0.d1 = 0.0;
        if (FlushPendingMove(66) == kStopRun || AbortFlag != 0) return kStopRun;
        s.StepPair = {};
        s.LineFrame = s.WalkStartRecord;
        s.LineFrame.d4 = 0.0;
        R0 = s.WalkStartRecord;
        // The queued escape runs from where the tool stands.
        const auto& at = engine.contour.LastCommandPoint;
        R1.d4 = at[0];
        R1.d5 = at[1];
        R0.d4 = R2.d6 = at[0];
        R0.d5 = R2.d7 = at[1];
        R0.d1 = 0.0;
        ElementIndex = 0;
        if (ProcessQueuedCommands() == kStopRun || AbortFlag != 0) return kStopRun;
        R1 = R0;
        s.ContourStateWord = s.KeptContourStateWord;
        return 0;
      }
    }
  }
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
  // 1. After an approach element the tool comes to the contour again.
  if (s.SetupFlag != 0 && first != 0) {
    engine.MoveWord = 0;
    job.QueueCount = s.KeptQueueCount;
    ElementIndex = 1;
    if (ProcessQueuedCommands() == kStopRun) return first;
    if (EmitToolChange() == kStopRun) return first;
    output.StepKind = 2;
    if (EmitElement() == kStopRun) return first;
    ElementIndex = 0;
    if (ProcessQueuedCommands() == kStopRun) return first;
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
    for (int i = RangeStart - 1; i > 0; --i) {
      const int kind = elements[i].Kind();
      if (kind != kCodeLine && kind != kCodeArc && kind != kCodePoint) continue;
      ex = elements[i].d4;
      ey = elements[i].d5;
      break;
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
    // The end on the walk point: the whole circle.
    if (std::fabs(angle) < kFullTurnBelow) angle = 360.0;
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
