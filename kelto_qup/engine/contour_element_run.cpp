// The run of one contour element: it is joined to the one before it, then
// stepped (ComputeCornerPath) until nothing is left to do; each step's
// position goes through the per-element motion and the passes, and the
// element path writes it. The first element of a run brings the tool to the
// contour first.
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/wall_guard.h"

namespace qup {

namespace {

bool IsCornerMarker(const NcElement& e) { return e.code == 0x1001 || e.flags == 0x11300; }

// "ＳＥＴ・ＴＯ図形との交点が見つかりません": the element and the next have no joint.
constexpr int kErrorJoinFailed = 16;

}  // namespace

int RunContext::RunJoinedContour() {
  ContourWords& c = engine.contour;
  c.ContourRefPoint1 = {R1.d6, R1.d7};
  c.ContourRefPoint2 = {R2.d6, R2.d7};
  c.JoinBusy = 0xFFFF;
  c.JoinedFrom = {R0.d4, R0.d5};
  TraceStep(142, 1);
  const int joined = JoinElementsForced();
  c.JoinBusy = 0;
  if (AbortFlag != 0) return kStopRun;
  // A join that found no way from this element to the next (no crossing and
  // no corner it may build) ends the contour here. It must never end it
  // without a word: the run would go on to the program's end as if the
  // contour were cut whole. It stops as the contour element run stops on a
  // failed join, with its numbered error, and the program is marked
  // unfinished.
  if (joined != 1) return StopWithError(kErrorJoinFailed);
  TangentOntoCornerBehindTool();
  if (R0.code == 0x1001 && c.MarkerPending == 1) {
    R0.code = kCodeLine;
    R0.d1 = 0.0;
    c.MarkerPending = 0;
  }
  // An arc's centre, kept apart from the work block that the motion uses.
  if (R0.d1 != 0.0) c.ArcCentre = {R3.d4, R3.d5};
  if (CutOpenEntryArcFromItsWall() == kStopRun || AbortFlag != 0) return kStopRun;
  if (CutSecondElementFromItsWall() == kStopRun || AbortFlag != 0) return kStopRun;
  int result = ProcessContour();
  if (result != kStopRun && AbortFlag == 0 && c.HairArcPending != 0) {
    // The tool goes from the joint to the hollow arc left out before this
    // element, where it touches the arc's wall, and comes back.
    c.HairArcPending = 0;
    const std::array<double, 3> at = job.CurrentPoint;
    // Only where the way there keeps the tool's radius from every wall, as
    // the guard will hold it: where the joint stands elsewhere than beside
    // the arc the touch is not made, rather than stopping a cut that is
    // sound without it (the way to the touch point crossed element 24's wall
    // by 0.128 and the run stopped with error 69).
    const WallGuard* walls = HeldWalls(*this);
    const double tool = std::fabs(engine.contour.SectionCommand.d1);
    const GuardedMove out{.x0 = at[0], .y0 = at[1], .x1 = c.HairArcTouch[0], .y1 = c.HairArcTouch[1]};
    if (walls != nullptr && walls->Intrusion(out, tool, kWallAllowance, 0.0).into <= 0.0 &&
        (EmitContourPoint(c.HairArcTouch[0], c.HairArcTouch[1], at[2], ContourFeed()) == kStopRun ||
         EmitContourPoint(at[0], at[1], at[2], ContourFeed()) == kStopRun)) {
      return kStopRun;
    }
  }
  if (result != kStopRun && (core.ContourFlags & 0x10000) != 0) {
    // An arc swallowed by the offset was skipped: the path goes on from its centre.
    R0.d4 = core.SkippedArcCentre[0];
    R0.d5 = core.SkippedArcCentre[1];
    result = ProcessContour();
    c.ContourRefPoint1 = {R1.d6, R1.d7};
    c.ContourRefPoint2 = {R2.d6, R2.d7};
    c.MarkerPending = 1;
  }
  return result;
}

int RunContext::JoinElementsForced() {
  if (RangeStep == 1) return cal303();
  // Walking backwards, the next element is joined on R0's other side.
  const int flags = R1.flags;
  R1.flags = (R0.flags & kReversedSide) == 0 ? (R1.flags | kReversedSide) : (R1.flags & ~kReversedSide);
  core.FlagWord = R1.flags;
  const int result = cal303();
  // A corner built between them has put its marker in R1 (the element is
  // fetched again after it): the marker keeps its own flags, or the corner
  // is taken for an element and never cut.
  if (!IsCornerMarker(R1)) R1.flags = flags;
  return result;
}

int RunContext::ProcessContour() {
  ContourWords& c = engine.contour;
  c.ContourStopWord = 0;
  CornerKind = 0;
  c.PendingMove = 0;
  c.LineSkip = R0.d1 == 0.0 ? -1 : 0;
  TraceStep(142, 2);
  while (AbortFlag == 0) {
    R1.d6 = c.ContourRefPoint1[0];
    R1.d7 = c.ContourRefPoint1[1];
    R2.d6 = c.ContourRefPoint2[0];
    R2.d7 = c.ContourRefPoint2[1];
    const int step = ComputeCornerPath();
    if (step == kStopRun) return kStopRun;
    if (step == 0) {
      FlushPendingMove(0);
      return AbortFlag != 0 ? kStopRun : 0;
    }
    if (step == 1 && EmitElementMotion(0) == kStopRun) return kStopRun;
    if (RunContourPasses() == kStopRun || AbortFlag != 0) break;
    if (c.ReentryWord != 0) {
      FlushPendingMove(0);
      RestoreChainedRegisters();
      c.StartWord = 0;
      c.ReentryWord = 1;
      continue;
    }
    int e = 1;
    if (c.StartWord != 0) {
      e = ComputeElementPath(0);
    } else if (c.StartPointRestored == 0) {
      if (ComputeElementStart() == kStopRun) return kStopRun;
      e = ComputeElementPath(0);
    } else {
      e = ComputeElementPath(0);
    }
    RestoreChainedRegisters();
    if (e == kStopRun || AbortFlag != 0) break;
    c.StartWord = 0xFFFF;
    if (e != 1) {
      ShiftElementRegisters();
      return 0;
    }
  }
  return kStopRun;
}

int RunContext::ComputeCornerPath() {
  ContourWords& c = engine.contour;
  switch (CornerKind & 0xF) {
    case 0:
      if (IsCornerMarker(R0)) return CornerFrames();
      return StartElementSteps();
    case 1:
      return 0;
    case 2:
      return AdvanceArcAngle();
    case 3:
      return StepArc();
    case 4:
      return NextLeadLineStep();
    case 6:
      CornerKind = c.CornerNextState;
      ElementIndex = CornerKind;
      AddPendingSequence();
      return 1;
    default:
      return 0;
  }
}

int RunContext::StartElementSteps() {
  ContourWords& c = engine.contour;
  const int flags = core.SnapshotFlags;
  const auto oneStep = [&] {
    CornerKind = c.CornerNextState;
    AddPendingSequence();
    return 1;
  };
  if (R0.d1 == 0.0) {
    // A line is one step, unless the snapshot asks for it to be stepped.
    const int line = flags & 0xF900;
    if (line == 0) return oneStep();
    if ((line & 0x1000) == 0) return StepLeadLine();
  }
  // An arc (or a line the snapshot treats as one) is stepped when the
  // snapshot asks for it, or when the step options ask for it and the
  // element is offset.
  const int arc = flags & 0xFD06;
  if ((arc & 0xFD00) != 0) return StepArcFromTool();
  if (arc == 0 && (c.CornerStepOptions & 6) == 0) return oneStep();
  if (c.CommandOffset + R3.d0 != 0.0) return StepArcFromTool();
  return oneStep();
}

int RunContext::StepArcFromTool() {
  ContourWords& c = engine.contour;
  // The arc starts where the tool stands. At a contour's first element the
  // approach is written after this step, so the tool is not there yet: the
  // element path steps that arc itself once the tool has come down.
  if (c.StartWord == 0) {
    CornerKind = c.CornerNextState;
    AddPendingSequence();
    return 1;
  }
  R2.d6 = c.LastCommandPoint[0];
  R2.d7 = c.LastCommandPoint[1];
  R3.d4 = c.ArcCentre[0];
  R3.d5 = c.ArcCentre[1];
  return StepArc();
}

}  // namespace qup
