// Base-line ranges, call entries and section helpers. A surface-pattern
// command runs along a base line: a range of elements that begins and ends
// with a point element. This family checks such ranges, appends framed
// copies of base lines for nested calls (PushCallEntry: a start point far
// back, the elements, an end point beyond them), measures range lengths for
// positions given as percentages, and holds the small geometric helpers of
// the section drivers (mirror about a table line, the nearest crossing, the
// sense of a section, the angles at the joints of a reference range).
#include <cmath>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

constexpr int kErrorXyBaseLine = 38;
constexpr int kErrorSpaceBaseLine = 28;
constexpr int kErrorRibSection = 29;
constexpr int kErrorRibRange = 30;
// A framed copy starts this far back along a line base, and a one-line
// range ends this far ahead of it; a longer range's last line is lengthened
// by the second (mm).
constexpr double kFrameLeadBack = 3000.0;
constexpr double kFrameLastLine = 1000.0;
// The table grows by this many records at a time for a framed copy, and
// keeps this many free beyond it.
constexpr int kGrowStep = 100;
constexpr int kFreeBeyondCopy = 10;
// Two end points this close (mm) close the measured range into a circle.
constexpr double kClosedEnds = 0.001;
constexpr int kRuleManyElements = 13999;
constexpr int kRuleClosedCircle = 13834;
constexpr int kMoveModeRay = 0xFFF0;
constexpr int kMotionLengthBits = 0x8001;
// Joint directions closer than this (degrees) are parallel; a direction
// above 359.95 degrees counts as 0.
constexpr double kParallelJoint = 0.08;
constexpr double kFullTurnDirection = 359.95;
constexpr std::uint32_t kSmoothJoint = 0xFFFF;

double DirectionDegrees(const NcElement& e) {
  double a = std::atan2(e.d3, e.d2) * kDegreesPerRadian;
  if (a < 0.0) a += 360.0;
  if (a > kFullTurnDirection) a = 0.0;
  return a;
}

}  // namespace

int RunContext::PushCallEntry(int mode, int commandIndex) {
  if (AbortFlag != 0) return kStopRun;
  if (!CheckedIndex(commandIndex)) return kStopRun;
  // 1. At most 35 nested entries: the 36th is refused before anything of it
  // is stored.
  if (static_cast<int>(job.SavedWordList.size()) >= BaseLineWords::kMaxCallEntries)
    return StopWithError(kErrorXyBaseLine);
  const FixedPointPair range = SplitFixedPoint(elements[commandIndex].d4);
  const int first = static_cast<int>(range.whole), last = static_cast<int>(range.millionths);
  if (!CheckedIndex(first) || !CheckedIndex(last)) return kStopRun;
  if (last < first) return StopWithError(kErrorBadElement);
  // 2. Room for the copy: the table grows 100 records at a time; a growth
  // refused at the table's limit ends the run (its box is shown).
  const int needed = elements.ElementCount + (last - first) + 4;
  while (elements.Capacity() < needed + kFreeBeyondCopy) {
    if (AllocElementTable(elements.Capacity(), elements.Capacity() + kGrowStep) != 0 || AbortFlag != 0)
      return kStopRun;
  }
  job.SavedWordList.push_back({commandIndex, elements[commandIndex].d4});

  // 3. The first element; a line is taken through its foot from the origin.
  if (PushRegs() == kStopRun) return kStopRun;
  R2 = elements[first];
  R2.code &= 0xFF00;
  const bool line = R2.code == kCodeLine;
  if (!line && R2.code != 0x1300) {
    PopRegs();
    return StopWithError(kErrorXyBaseLine);
  }
  if (line) LineFootFromOrigin();
  // 4. The start point.
  R1 = NcElement{};
  R1.code = kCodePoint;
  if (line) {
    R1.d2 = R2.d2;
    R1.d3 = R2.d3;
    R1.d4 = R1.d6 = R2.d4 - kFrameLeadBack * R2.d2;
    R1.d5 = R1.d7 = R2.d5 - kFrameLeadBack * R2.d3;
  } else {
    R1.d4 = R1.d6 = R2.d6;
    R1.d5 = R1.d7 = R2.d7 + std::fabs(R2.d1);
    R1.d2 = R2.d1 > 0.0 ? -1.0 : 1.0;
  }
  // 5.
  const int n = elements.ElementCount;
  elements[n] = R1;
  int end = 0;
  if (first == last) {
    // 6. One element: the start point, the element, the far point.
    R0 = R1;
    if (line) {
      const double qx = R2.d4 + kFrameLeadBack * R2.d2, qy = R2.d5 + kFrameLeadBack * R2.d3;
      R0.d4 = R0.d6 = qx;
      R0.d5 = R0.d7 = qy;
      R2.d4 = qx;
      R2.d5 = qy;
    } else {
      R2.d4 = R1.d4;
      R2.d5 = R1.d5;
    }
    elements[n + 1] = R2;
    elements[n + 2] = R0;
    end = n + 2;
  } else {
    // 7. The elements copied, the last one led on to the end point.
    for (int i = first; i <= last; ++i) elements[n + 1 + (i - first)] = elements[i];
    const int lastCopy = n + 1 + (last - first);
    R2 = elements[lastCopy];
    R1 = NcElement{};
    R1.code = kCodePoint;
    if ((R2.code & 0xFF00) == 0x1300) {
      R1.d4 = R1.d6 = R2.d6;
      R1.d5 = R1.d7 = R2.d7 + std::fabs(R2.d1);
      R1.d2 = R2.d1 > 0.0 ? -1.0 : 1.0;
    } else {
      R1.d2 = R2.d2;
      R1.d3 = R2.d3;
      R1.d4 = R1.d6 = R2.d4 + kFrameLastLine * R2.d2;
      R1.d5 = R1.d7 = R2.d5 + kFrameLastLine * R2.d3;
    }
    elements[lastCopy].d4 = R1.d4;
    elements[lastCopy].d5 = R1.d5;
    elements[lastCopy + 1] = R1;
    end = lastCopy + 1;
  }
  if (PopRegs() == kStopRun) return kStopRun;
  elements.ElementCount = end + 1;
  // 8. The command names the copy from now on.
  const double packed = JoinFixedPoint(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(end));
  elements[commandIndex].d4 = packed;
  if (mode == 1) {
    RangeStart = n;
    RangeEnd = end;
    R2.d4 = packed;
  }
  return 0;
}

// A call entry lives as long as the command that framed its base line: a
// contour command's entries are given back by RestoreQueuedWords at the
// next contour, overrun or process end. A step taken on its own (a height
// asked of a surface) and a model step end no such command, and their
// entries would pile up, two for each surface of two base lines, until the
// 36th stopped a model of some eighteen such surfaces with error 38: they
// give back here what they pushed.
void RunContext::GiveBackCallEntries(std::size_t kept, int elementCount) {
  auto& list = job.SavedWordList;
  while (list.size() > kept) {
    const auto [index, d4] = list.back();
    if (index >= 0 && index < elements.ElementCount) elements[index].d4 = d4;
    list.pop_back();
  }
  if (elementCount >= 0 && elementCount < elements.ElementCount) elements.ElementCount = elementCount;
}

void RunContext::LineFootFromOrigin() {
  R0 = R2;
  R0.d4 = R2.d6;
  R0.d5 = R2.d7;
  R1 = NcElement{};
  R1.code = kCodeLine;
  R1.d2 = -R0.d3;
  R1.d3 = R0.d2;
  IntersectWithNext();
  R2.d4 = R2.d6 = R0.d4;
  R2.d5 = R2.d7 = R0.d5;
}

int RunContext::CheckBaseLineRange(int code) {
  NcElement first{}, last{};
  if (!CheckedLoad(first, RangeStart) || !CheckedLoad(last, RangeEnd)) return kStopRun;
  if (first.code != kCodePoint || last.code != kCodePoint || RangeStart + 1 >= RangeEnd) return StopWithError(code);
  return AbortFlag != 0 ? kStopRun : 0;
}

int RunContext::SetupRangeMeasure(int checkClosed) {
  BaseLineWords& b = engine.baseLine;
  auto& r = registers;
  // 1.
  R0 = NcElement{};
  R0.code = kCodeLine;
  core.StoredValuePairs[0] = FixedPointPair{};
  b.BaseRecord = R0;
  r.CommandValue6Pair.whole = 0;
  r.CommandValue1Pair = FixedPointPair{};
  R2.d6 = 0.0;
  R2.d1 = 0.0;
  // 2. How the arcs of the range are measured.
  RangeEndCode = 0;
  if (RangeStart + 2 < RangeEnd) {
    RangeEndCode = kRuleManyElements;
  } else if (checkClosed != 0 && RangeStart + 2 == RangeEnd) {
    NcElement a{}, z{};
    if (!CheckedLoad(a, RangeStart) || !CheckedLoad(z, RangeEnd)) return kStopRun;
    if (std::hypot(a.d4 - z.d4, a.d5 - z.d5) < kClosedEnds) RangeEndCode = kRuleClosedCircle;
  }
  // 3.
  const int setup = SetupCommand();
  if (setup == kStopRun) return kStopRun;
  if (setup != 1) return StopWithError(kErrorSpaceBaseLine);
  // 4.
  R0 = R1;
  RangeStart += RangeStep;
  if (!CheckedLoad(R1, RangeStart)) return kStopRun;
  b.BaseRecord.d6 = R0.d4;
  b.BaseRecord.d7 = R0.d5;
  R2.d3 = 0.0;
  engine.RangeStepFraction = kMoveModeRay;
  return WalkRangeLengths();
}

int RunContext::WalkRangeLengths() {
  BaseLineWords& b = engine.baseLine;
  // From the start point on, each element's length is added to R2's d3;
  // the element's start is the end of the one before it.
  core.GuidePrevPoint = {b.BaseRecord.d6, b.BaseRecord.d7};
  const int keptCode = R2.code;
  for (int i = RangeStart; i <= RangeEnd && AbortFlag == 0; ++i) {
    if (!CheckedLoad(R0, i)) return kStopRun;
    if ((R0.code & 0xFF00) == kCodePoint) break;
    R2.code = i;  // the step counter
    if (R0.d1 != 0.0) {
      R3.d4 = R0.d6;  // the table keeps an arc's centre where the walk puts the start
      R3.d5 = R0.d7;
    }
    const double endX = R0.d4, endY = R0.d5;
    AddElementLength(0);
    core.GuidePrevPoint = {endX, endY};
  }
  R2.code = keptCode;
  return AbortFlag != 0 ? kStopRun : 0;
}

void RunContext::EnsureElementLengths() {
  BaseLineWords& b = engine.baseLine;
  b.MotionFlags |= kMotionLengthBits;
  if (b.LengthPassDone != 0) return;
  // The length pass: each record of the measured range gets the running
  // length up to its end in d7. It runs over a framed copy of the base line
  // (PushCallEntry), never over the hand-over's own elements.
  const int first = b.MeasureRange[0], last = b.MeasureRange[1];
  if (!CheckedIndex(first) || !CheckedIndex(last)) return;
  const NcElement keptR0 = R0, keptR2 = R2, keptR3 = R3;
  core.GuidePrevPoint = {elements[first].d4, elements[first].d5};
  R2.d3 = 0.0;
  for (int i = first + 1; i <= last; ++i) {
    R0 = elements[i];
    if ((R0.code & 0xFF00) == kCodePoint) {
      elements[i].d7 = R2.d3;
      continue;
    }
    if (R0.d1 != 0.0) {
      R3.d4 = R0.d6;
      R3.d5 = R0.d7;
    }
    const double endX = R0.d4, endY = R0.d5;
    AddElementLength(0);
    core.GuidePrevPoint = {endX, endY};
    elements[i].d7 = R2.d3;
  }
  R0 = keptR0;
  R2 = keptR2;
  R3 = keptR3;
  b.LengthPassDone = 1;
}

int RunContext::BaseRangeLength() {
  BaseLineWords& b = engine.baseLine;
  b.MotionFlags |= kMotionLengthBits;
  if (engine.call.ContourPassWord != 0 && b.LengthCached != 0) {
    WorkLength = b.LengthCache;
    return 0;
  }
  if (PushRegs() == kStopRun) return kStopRun;
  RangeStart = b.MeasureRange[0];
  RangeEnd = b.MeasureRange[1];
  const int status = SetupRangeMeasure(360);
  WorkLength = R2.d3;
  b.LengthCache = WorkLength;
  b.LengthCached = 1;
  PopRegs();
  return status == kStopRun || AbortFlag != 0 ? kStopRun : 0;
}

int RunContext::LocateRangePosition() {
  BaseLineWords& b = engine.baseLine;
  const int first = b.MeasureRange[0], last = b.MeasureRange[1];
  if (!CheckedIndex(first) || !CheckedIndex(last)) return kStopRun;
  double previous = 0.0, overshoot = 0.0;
  bool reached = false;
  int i = first + 1;
  for (; i <= last; ++i) {
    R1 = elements[i];
    overshoot = R1.d7 - WorkLength;
    if (RoundTo3Decimals(overshoot) < 0.0) {
      previous = R1.d7;
      continue;
    }
    reached = true;
    break;
  }
  if (!reached) i = last;
  const int j = i - 1 == first ? i : i - 1;
  b.SectionElements = {i, j};
  const double length = reached ? elements[i].d7 - previous : previous;
  elements[j].d3 = length;
  elements[j].d2 = reached ? length - overshoot : WorkLength;
  return 0;
}

void RunContext::MirrorAboutLine() {
  const int index = static_cast<int>(core.StoredValuePairs[2].whole);
  if (!CheckedLoad(R1, index)) return;
  const double c = R1.d2, s = R1.d3;
  const double a = c * c - s * s, t = 2.0 * c * s;
  const double px = R1.d6, py = R1.d7;
  R1.d2 = a;
  R1.d3 = t;
  R1.d4 = px - (a * px + t * py);
  R1.d5 = py - (t * px - a * py);
  const double x = R3.d4, y = R3.d5;
  R3.d4 = a * x + t * y + R1.d4;
  R3.d5 = t * x - a * y + R1.d5;
  WorkVectorX() = R3.d4;
  WorkVectorY() = R3.d5;
}

void RunContext::ShiftR1ByStep() {
  const BaseLineWords& b = engine.baseLine;
  if ((b.BaseStepFlags & 0x1) == 0) return;
  const double dx = R3.d0 * b.BaseRecord.d2, dy = R3.d0 * b.BaseRecord.d3;
  R1.d4 -= dx;
  R1.d5 -= dy;
  R1.d6 -= dx;
  R1.d7 -= dy;
}

void RunContext::TrackNearestPoint() {
  BaseLineWords& b = engine.baseLine;
  WorkLength = std::hypot(R0.d4 - b.BaseRecord.d4, R0.d5 - b.BaseRecord.d5);
  // Ties keep the first point found.
  if (b.NearestCount > 0 && WorkLength >= R3.d1) return;
  b.NearestRecord = R0;
  b.NearestBase = b.BaseRecord;
  b.NearestCount += 1;
  R3.d1 = WorkLength;
}

int RunContext::CheckSectionDirection() {
  BaseLineWords& b = engine.baseLine;
  if (b.SectionActive == 0) return 1;
  if ((registers.CommandValue6Pair.whole & 0x8) != 0) {
    R0.d2 = -R0.d2;
    R0.d3 = -R0.d3;
  }
  const double cross = R2.d3 * R0.d2 - R0.d3 * R2.d2;
  if (cross >= -1e-10) {
    b.StoredCross = RoundTo3Decimals(cross * 5.0);
    return 1;
  }
  R2.d2 = R0.d0;
  R2.d3 = R0.d1;
  return 0;
}

int RunContext::AnnotateJointAngles() {
  BaseLineWords& b = engine.baseLine;
  auto& r = registers;
  if (b.JointPassDone != 0) return 0;
  const std::uint32_t savedFirst = r.CommandValue1Pair.whole;
  const int first = static_cast<int>(r.CommandValue1Pair.whole);
  const int last = static_cast<int>(r.CommandValue1Pair.millionths);
  if (!CheckedLoad(R0, first) || !CheckedLoad(R1, last)) return kStopRun;
  StoreRegisterByCode(15);
  StoreRegisterByCode(25);
  const bool different = core.StoredValuePairs[1].whole != core.StoredValuePairs[4].whole;
  b.JointPassMode = static_cast<int>(r.CommandValue6Pair.millionths) | (different ? 0x8000 : 0);
  int current = first;
  if (R0.d3 == 0.0) {
    while (current != last && AbortFlag == 0) {
      if (!CheckedLoad(R0, current)) return kStopRun;
      ++current;
      if (!CheckedLoad(R1, current)) return kStopRun;
      StoreRegisterByCode(15);
      StoreRegisterByCode(25);
      // The geometry elements the two reference records name.
      if (!CheckedLoad(R0, static_cast<int>(core.StoredValuePairs[1].whole)) ||
          !CheckedLoad(R1, static_cast<int>(core.StoredValuePairs[4].whole)))
        return kStopRun;
      const double a0 = DirectionDegrees(R0), a1 = DirectionDegrees(R1);
      R0.d4 = R0.d6;
      R0.d5 = R0.d7;
      R1.d4 = R1.d6;
      R1.d5 = R1.d7;
      double value = 0.0, cx = 0.0, cy = 0.0;
      std::uint32_t flag = 0;
      const NcElement keptR1 = R1;
      if (std::fabs(a1 - a0) >= kParallelJoint && IntersectWithNext() == 1) {
        // A corner: its point and the angle the contour turns through.
        cx = R0.d4;
        cy = R0.d5;
        const double c = R1.d2 * R0.d2 + R1.d3 * R0.d3;
        const double s = R1.d3 * R0.d2 - R1.d2 * R0.d3;
        double angle = geom::PolarDegrees(c, s);
        if (s < -1e-10) angle = 360.0 - angle;
        value = angle;
      } else {
        // Parallel (or not meeting): the distance across to the next one.
        R1 = NcElement{};
        R1.code = kCodeLine;
        R1.d2 = R0.d3;
        R1.d3 = -R0.d2;
        R1.d4 = keptR1.d6;
        R1.d5 = keptR1.d7;
        if (IntersectWithNext() != 1) return StopWithError(kErrorRibSection);
        value = std::hypot(R0.d4 - keptR1.d6, R0.d5 - keptR1.d7);
        flag = kSmoothJoint;
      }
      b.MeasureRange[0] = static_cast<int>(flag);
      NcElement& record = elements[current - 1];
      record.d1 = JoinFixedPoint(flag, flag);
      record.d3 = value;
      record.d6 = cx;
      record.d7 = cy;
    }
  }
  r.CommandValue1Pair.whole = savedFirst;
  b.JointPassDone = 1;
  return AbortFlag != 0 ? kStopRun : 0;
}

// The section step of a rib surface: its section list must pair each
// section with its rib (0x5900 records), which the base-line driver then
// turns and blends with the ribs (rib_sections.cpp: errors 29 and 30 come
// from their joint pass). A rib pattern whose list pairs no section with a
// rib has too few ribs: error 30 (the job load refuses a single section
// curve under a rib pattern by name before this).
int RunContext::RibSectionStep() {
  constexpr int kRibRecord = 0x5900;
  NcElement head{};
  if (!CheckedLoad(head, static_cast<int>(SplitFixedPoint(R2.d1).whole))) return kStopRun;
  if ((head.code & 0xFF00) != kRibRecord) return StopWithError(kErrorRibRange);
  engine.baseLine.SectionActive = 0xFFFF;
  return 0;
}

// The surface-pattern step driver: the pattern mode (the command's flags &
// 0xF) chooses how the tool point is found on the surface. A stopped run
// leaves through the stepper's exit path. Patterns of 5 and more begin
// with the section step of a rib surface; those below 5 run the base-line
// driver (two_base_lines.cpp), which knows patterns 1 to 3 (a scan square
// to the base line, in the command's direction, or from the command's
// point): any other is a projection (error 5) or CHECK surface (error 25,
// with the tool offset applied) that cannot be stepped, refused before
// anything is set up.
int RunContext::StepDriver() {
  constexpr int kErrorProjection = 5;
  constexpr int kErrorCheck = 25;
  BaseLineWords& b = engine.baseLine;
  if (AbortFlag != 0) return LeaveElementStep();
  b.PatternMode = R2.flags & 0xF;
  if (b.PatternMode >= 5) {
    b.JointPassDone = 0;
    b.SectionActive = 0;
    b.SectionElements = {};
    if (b.PatternMode <= 7) {
      if (RibSectionStep() == kStopRun || AbortFlag != 0) return LeaveElementStep();
      return BaseLineDriver();
    }
  } else if (b.PatternMode >= 1 && b.PatternMode <= 3) {
    return BaseLineDriver();
  }
  return StopWithError((b.BaseStepFlags & 0x1) != 0 ? kErrorCheck : kErrorProjection);
}

}  // namespace qup
