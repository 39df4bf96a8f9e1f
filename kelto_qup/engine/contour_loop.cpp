// The contour walk of command kind 0x71: hab_goo fixes the side, direction
// and offset of the walk over the range the command (or the figure group it
// names) gives, marks the range as in use, and HabGooLoop runs the contour
// element run for every usable element of it. The run boundaries of a
// one-shot command and the entry element of a subprogram call are built here
// too.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/inside_corners.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/recess_line.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/wall_guard.h"
#include "platform/text.h"

namespace qup {

using geom::kTwoPi;

namespace {

constexpr int kContourCommand = 0x7100;
constexpr int kSetupVariant = 0x7140;
constexpr int kSideTestVariant = 0x7180;
constexpr int kOverrunCommand = 0x7400;
constexpr int kSecondPassOverrun = 0x7410;  // the overrun before the return pass
constexpr int kFilletGroup = 0x39;
constexpr int kFirstGroupCode = 0x3001;
constexpr int kLastGroupCode = 0x3FFF;
constexpr int kLastDirectCode = 0x1900;  // codes up to it are walked directly
constexpr int kLastGeometryCode = 0x1FFF;
constexpr int kRangeInUse = 0x10000000;
constexpr int kSavedReversed = 0x5000000;
constexpr int kMarkedReversed = 0x15050000;
constexpr int kEmptyElement = 0x1001;
constexpr int kErrorCallEntry = 7;
constexpr int kErrorRejoin = 9;
constexpr int kErrorBoundaryCommand = 10;
constexpr int kErrorNoOverrun = 14;
constexpr int kErrorNoCrossing = 16;
constexpr int kErrorContourFigure = 9;  // the contour's elements do not make one
constexpr int kErrorZoneContour = 31;   // an area cut over a contour that does not close
// The call state in which the call gives the contour its offset.
constexpr int kCallGivesOffset = 17;
// The call mode of a repeat in XY (joint kind 1).
constexpr int kOffsetCallMode = 2;

int KindOf(const NcElement& e) { return (e.code >> 8) & 0xFF; }
bool IsPoint(const NcElement& e) { return (e.code & 0xFF00) == kCodePoint; }
bool IsCircle(const NcElement& e) { return (e.code & 0xFF00) == kCodeArc; }

// Loads element `index` into R1 with the range's options and fetches it as
// the walk's own advance does: 0 when the walk goes on from it, otherwise
// what stops the run (a next element it cannot join is error 16).
int LoadAsNextElement(RunContext& run, int index) {
  if (!run.CheckedLoad(run.R1, index)) return kStopRun;
  run.R1.code |= run.RangeOptions & 3;
  const int fetched = run.FetchNextElement(0);
  if (fetched == kStopRun || run.AbortFlag != 0) return kStopRun;
  if (fetched != 1) return run.StopWithError(kErrorNoCrossing);
  return 0;
}

}  // namespace

// The first line or circle of the range in walking order: the element at
// RangeStart, or the one after it (by `step`) when that is a point.
static int FirstLineOrCircle(const RunContext& run, int start, int step) {
  if (start < 0 || start >= run.elements.ElementCount) return -1;
  if (!IsPoint(run.elements[start])) return start;
  const int next = start + (step < 0 ? -1 : 1);
  return next >= 0 && next < run.elements.ElementCount ? next : -1;
}

// The walk begins on `element`, past the head of the range that the marking
// left out, where the cut-in's lead was aimed at the range's first element:
// so where the tool comes down in a room whose way into the rest of a pocket
// is narrower than the tool, and the rest, round the contour's start, is a
// recess it cannot come into. The set-up aimed the lead at the first
// element the offset alone keeps, which lies in that recess. Where the lead
// so aimed meets the path of the element the walk begins on nowhere (square
// to a side of the far room, it ran parallel to the side of the near room
// the walk begins on, and the run stopped with error 2016), the lead from
// the same point is aimed at that element as the set-up aims one (across a
// circle's centre, square to a line), and so is its copy that later depth
// passes enter by. A lead that meets that path stays as the set-up fitted it.
static void AimEntryLeadAt(RunContext& run, int element, double offset) {
  NcElement& R0 = run.R0;
  if (!run.IsEntryLead(R0) || element < 0 || element >= run.elements.ElementCount) return;
  const NcElement& e = run.elements[element];
  const geom::Vec2 along = geom::UnitOr({R0.d2, R0.d3}, {1.0, 0.0});
  constexpr double kParallel = 0.00001;  // the engine's tolerance for parallel lines
  if (e.d1 == 0.0) {
    if (std::fabs(geom::Cross(along, {e.d2, e.d3})) > kParallel) return;
  } else {
    // Nearer the centre than the larger of the circle's two paths.
    const geom::Vec2 from{R0.d6, R0.d7}, centre{e.d6, e.d7};
    if (std::fabs(geom::Cross(along, centre - from)) <= std::fabs(e.d1) + std::fabs(offset)) return;
  }
  const geom::Vec2 d = geom::LeadDirection(e, {R0.d6, R0.d7}, 0, run.RangeStep < 0);
  NcElement& lead = run.elements[run.job.JobElementCount + 1];
  NcElement& kept = run.engine.contour.ReferenceSlot;
  if (run.IsEntryLead(kept) && kept.d6 == R0.d6 && kept.d7 == R0.d7) geom::SetD2(kept, d);
  geom::SetD2(lead, d);
  geom::SetD2(R0, d);
}

// A call whose passes each cut the whole contour again: the joint kind 0
// steps its first value, which is the pass's height itself; the Z repeat
// (kind 2) steps its second, a height under the contour's own; the XY
// repeat (kind 1, call mode 2) steps its first, the stock its pass leaves
// beside the contour, at the contour's own height.
bool RunContext::InDepthCall() const {
  const CallWords& call = engine.call;
  const bool steps = call.CallMode != 0 || (call.SecondValueSwitch != 0 && call.IntersectionKind == 0);
  return job.CallOnActive != 0 && job.CallDepth > call.RecordedDepth && steps;
}

bool RunContext::InOffsetCall() const { return InDepthCall() && engine.call.CallMode == kOffsetCallMode; }

double RunContext::DepthCallHeight() const {
  const CallWords& call = engine.call;
  if (call.CallMode != 0) return call.CallValue;
  // The Z repeat's values go from the contour's reference height (d5) down
  // (or up) by the call's steps; the pass at the call's final value cuts at
  // the depth the contour command gives for it (d8, the final value with the
  // bottom stock) when the command carries one (flag 1).
  const NcElement& command = engine.stepping.SectionCommand;
  const bool finalPass = call.CallIndex > 0 && call.CallIndex < elements.ElementCount &&
                         std::fabs(call.CallValue - elements[call.CallIndex].d3) < 1e-6;
  if (finalPass && (command.flags & 0x1) != 0) return command.d8;
  return command.d5 + call.CallValue;
}

// The message-list line of a contour the walk leaves uncut because the
// tool fits nowhere along it.
static std::string NotCutLine(int number) {
  return platform::Sjis("＊＊＊ 工具が輪郭に入りません：輪郭 No." + std::to_string(number) +
                        " は加工されません ＊＊＊");
}

namespace {

// 1.-5. hab_goo's command: a return pass enters by its overrun's lead, the
// section command, the explicit offset and the variants' values. A value
// ends hab_goo with it.
std::optional<int> TakeContourCommand(RunContext& run) {
  ContourWords& c = run.engine.contour;
  ContourLoopWords& w = run.core.loop;
  NcElement& R2 = run.R2;
  run.TraceStep(143, 1);
  c.ContourRunMark = 0;
  if (run.AbortFlag != 0) return kStopRun;
  // The return pass of a there-and-back cut (the contour right after an
  // overrun 0x7410) has no cut-in of its own: it enters by the lead that
  // overrun kept (EnterReturnPass). Without one (the overrun left by a
  // figure or a range of its own) where the tool stands is not known, and
  // a walk joined to anything else would cut across the contour: stop with
  // the error of a cut that cannot be chained on from the one before.
  const bool returnPass = R2.code == kContourCommand && run.CommandIndex() > 0 &&
                          run.CommandIndex() < run.elements.ElementCount &&
                          run.elements[run.CommandIndex() - 1].code == kSecondPassOverrun;
  if (returnPass && w.ReturnLeadCommand != run.CommandIndex() - 1) return run.StopWithError(kErrorNoOverrun);
  // The first pass over the same contour with the same offset cut nothing:
  // neither does the way back, nor the overrun after it.
  if (returnPass && w.ReturnNothingCut != 0) {
    w.ReturnLeadCommand = -1;
    run.engine.call.ContourPassWord = kNothingCut;
    return 0;
  }
  w.ReturnPassPending = returnPass ? 1 : 0;

  // 2. The group's approach and flags are this command's own: nothing of
  // the previous contour carries over.
  w.ColourWords = {R2.int3, R2.int3};
  w.ApproachValue = 0.0;
  w.ApproachPoint = {};
  w.ApproachMode = 0;
  w.OneShotApproach = 0;
  run.engine.stepping.GroupFlags = 0;
  // Its first element starts the contour (an approach or a linking move).
  c.StartWord = 0;
  // The contour command describes the cut: its depth (d5) is the height of
  // the per-element motion, its d7 the feed.
  run.engine.stepping.SectionCommand = R2;
  c.SectionCommand = R2;
  if (c.SectionCommand.d5 == 0.0) c.SectionCommand.d5 = c.CarriedValue5;
  if (run.InDepthCall() && !run.InOffsetCall()) run.engine.stepping.SectionCommand.d5 = run.DepthCallHeight();
  // A pass of a repeat in XY cuts the contour at its offset widened by the
  // pass's stock, on the side the offset stands (left of travel for a
  // positive one); a contour cut on its line takes the stock on the left.
  if (run.InOffsetCall() && R2.code == kContourCommand) {
    const double stock = run.OffsetCallStock();
    R2.d1 += R2.d1 < 0.0 ? -stock : stock;
    if (R2.d1 != 0.0) R2.flags |= 3;
  }

  // 3. An explicit offset (flags 0x300 with d1).
  run.core.OffsetMode = 0;
  run.core.StoredOffset = 0.0;
  run.core.FlagWord = R2.flags & 0x300;
  if ((R2.flags & 0x300) == 0x300 && R2.d1 != 0.0) {
    run.core.StoredOffset = R2.d1;
    run.core.FlagWord = R2.flags & 3;
    if ((R2.flags & 2) == 0) run.core.OffsetMode = 1;
  }

  // 4.
  run.engine.call.ContourPassWord = 0;
  w.ContourPassBits &= ~0xF0;
  c.CompensationRequest = (c.OutputOptionWord & 0x800) == 0 ? 0x8000 : 0;

  // 5. The variants keep their values aside; 0x7181 asks for the side test.
  run.core.SideCheckFlags = 0;
  c.StyleResult = 0;
  const int variantCode = R2.code;
  if (variantCode != kContourCommand) {
    run.core.StoredOffset = R2.d1;
    w.CommandValue3 = R2.d3;
    // An area cut without a usable step-over is refused before the tool
    // comes down.
    if ((variantCode & 0xFFF0) == kSideTestVariant && !run.ZonePitchUsable(R2.d3))
      return run.StopWithError(kErrorZonePitch);
    R2.d2 = 0.0;
    R2.code &= ~0xF;
    if (variantCode == kSideTestVariant + 1) {
      c.StyleResult = run.Style_Check();
      if (run.AbortFlag != 0) return kStopRun;
      run.core.SideCheckFlags = 17;
    }
  }
  return std::nullopt;
}

// 6.-9. The walk's direction, range options and side, and its first element
// in R1. A value ends hab_goo with it.
std::optional<int> FixWalkSideAndDirection(RunContext& run) {
  ContourLoopWords& w = run.core.loop;
  NcElement &R1 = run.R1, &R2 = run.R2;
  // 6.
  w.WalkBackwards = (R2.flags & 0xF0000) == 0x70000 ? 1 : 0;
  if (w.WalkBackwards != 0) R2.flags &= ~0x20000;

  // 7.
  run.RangeOptions = (R2.flags >> 15) & 0xA;
  run.core.FlagWord = run.RangeOptions;
  w.RangeOptionsCopy = run.RangeOptions;
  if (!run.CheckedIndex(run.RangeStart) || !run.CheckedIndex(run.RangeEnd)) return kStopRun;
  if (w.ConsumedGuard != 0xFFFF) {
    const int first = FirstLineOrCircle(run, run.RangeStart, 1);
    if (first >= 0) run.elements[first].flags &= 0xFFFF;
  }

  // 8. Side and direction.
  w.MarkReversed = 0;
  const int sideBits = R2.flags & 0xFF0000;
  if (sideBits == kReversedSide) {
    std::swap(run.RangeStart, run.RangeEnd);
  } else if (sideBits != 0) {
    run.RangeStep = 1;
    if (w.WalkBackwards != 0) {
      std::swap(run.RangeStart, run.RangeEnd);
      run.RangeStep = -1;
    } else {
      run.RangeOptions = 0;
    }
    const int first = FirstLineOrCircle(run, run.RangeStart, run.RangeStep);
    if (first >= 0) run.elements[first].flags |= kReversedSide;
    w.MarkReversed = 1;
  }

  // 9.
  if (!run.CheckedLoad(R1, run.RangeStart)) return kStopRun;
  w.FirstElementIndex = run.RangeStart;
  R1.code |= run.RangeOptions & 3;
  return std::nullopt;
}

// 10. A range of geometry: walked directly.
int WalkGeometryRange(RunContext& run) {
  ContourLoopWords& w = run.core.loop;
  NcElement &R2 = run.R2, &R3 = run.R3;
  w.FirstElementIndex = 0;
  w.RangeOptionsCopy &= ~0x08;
  run.engine.stepping.GroupFlags = R2.flags;
  const bool negatedForCall = (run.RangeOptions & 8) != 0 && (run.engine.call.CallState & 1) != 0;
  if (negatedForCall) R2.d1 = -R2.d1;
  run.SelectOffsetSide();
  // Inside a call whose passes give the offset, the command's own offset
  // gives way to it; a depth call keeps it (each pass cuts the same path).
  if (run.job.CallOnActive != 0 && run.engine.call.CallState == kCallGivesOffset && !run.InOffsetCall()) {
    R2.d1 = 0.0;
    run.core.OffsetMode = 0;
  }
  if ((R2.code & 0xFFF0) == kSideTestVariant) {
    if (((run.core.OutputFlags >> 8) & 0xED) != 0) {
      run.engine.stepping.ExtraOffset = 0.0;
      run.core.OffsetMode = 1;
    }
  } else if (R3.d0 != 0.0 || run.engine.stepping.ExtraOffset != 0.0) {
    R3.d0 = 0.0;
    run.engine.stepping.ExtraOffset = 0.0;
    run.core.OffsetMode = 1;
    w.OffsetsTaken = 1;
  }
  // The command's tool offset (side bits with d1, as the CAM data writes
  // it) is the offset the walk cuts at.
  if (run.core.OffsetMode == 0 && R2.d1 != 0.0 && (R2.flags & 3) != 0) run.core.OffsetMode = 1;
  run.RangeStep = (run.RangeOptions & kRangeBackward) != 0 ? -1 : 1;
  // The offset is to the left of travel, and a backward walk turns every
  // element over: the command's offset (written for the contour as drawn)
  // changes sign, or the second pass of a there-and-back cut would run on
  // the other side of the wall, a tool diameter into it.
  if (run.RangeStep < 0 && run.core.OffsetMode == 1 && !negatedForCall) R2.d1 = -R2.d1;
  // A set-up contour over a range of its own is prepared for its overrun
  // pass as one over a figure group is: its element loop would cut one
  // element and leave the program looking finished.
  if (R2.code == kSetupVariant) {
    w.ContourPassBits |= 0x30;
    return run.HabGooSetup();
  }
  run.TraceStep(143, 10);
  w.NamedRangeLo = std::min(run.RangeStart, run.RangeEnd);
  w.NamedRangeHi = std::max(run.RangeStart, run.RangeEnd);
  const int fetched = run.FetchNextElement(0);
  if (fetched == kStopRun || run.AbortFlag != 0) return kStopRun;
  if (fetched == 1) return run.HabGooLoop();
  // Every element of a contour command's range was skipped, each turned
  // inside out by the offset (a hole smaller than the tool, drawn as one
  // arc or several; an open contour of one arc tighter than the tool):
  // the tool fits nowhere along it. The list names it and the program
  // must not look finished, as where the marking finds nothing left;
  // a pass whose offset the call steps may fit nowhere by design.
  // (an open R3 arc under a Ø10 tool ended in a program of its head
  // alone, with no word.)
  const bool callSteps = run.job.CallOnActive != 0 && run.engine.call.CallState == kCallGivesOffset;
  if (R2.code == kContourCommand && !callSteps) {
    run.host.AddListLine(NotCutLine(run.elements[run.RangeStart].number));
    run.job.RunIncomplete = 1;
  }
  run.engine.call.ContourPassWord = kNothingCut;
  return 0;
}

// 11.-16. A figure group: its approach, the fillet run of a fillet group,
// or its values taken as the command's and its range walked.
int WalkFigureGroup(RunContext& run) {
  ContourWords& c = run.engine.contour;
  ContourLoopWords& w = run.core.loop;
  NcElement &R1 = run.R1, &R2 = run.R2, &R3 = run.R3;
  // 11.
  if (R1.code > kLastGroupCode || R1.code < kFirstGroupCode) {
    char text[160];
    std::snprintf(text, sizeof text, "%s md=%x%s%d", platform::Sjis("GO図形のエラーhab_goo").c_str(),
                  static_cast<unsigned>(R1.code), platform::Sjis("　No.").c_str(), R1.number);
    run.host.ShowErrorBox(text);
    return run.StopWithError(kErrorBadElement);
  }

  // 12. A figure group.
  run.GroupIndex = run.RangeStart;
  w.ApproachMode = 0;
  w.ApproachFlag = R1.flags & 0x1000;
  if ((R1.flags & 0x2000) != 0) {
    w.ApproachValue = R1.d0;
    w.ApproachPoint = {R1.d6, R1.d7};
    w.ApproachMode = w.RangeOptionsCopy != 0 ? 0xFFFF : 1;
    c.CommandOffset = 0.0;
    R1.d0 = R1.d6 = R1.d7 = 0.0;
    R2.d0 = 0.0;
  }

  // 13. Fillet groups are the fillet run's.
  if (KindOf(R1) == kFilletGroup) {
    run.RangeOptions = 0;
    w.RangeOptionsCopy = 0;
    run.RangeStep = 1;
    w.ContourPassBits |= 0x10;
    const double keptOffset = R3.d0;
    const int result = run.RunFilletMachining();
    R3.d0 = keptOffset;
    return result == kStopRun || run.AbortFlag != 0 ? kStopRun : 0;
  }

  // 14. The group's values become the command's.
  R2.d1 = R1.d1;
  R2.d2 = R1.d2;
  R2.d3 = R1.d3;
  R2.d4 = R1.d4;
  R2.d5 = R1.d5;
  R2.d6 = R1.d6;
  R2.d7 = R1.d7;
  run.UnpackCommandValue(1);
  run.UnpackCommandValue(4);
  run.UnpackCommandValue(5);
  run.engine.stepping.GroupFlags = R1.flags;
  if ((R1.flags & 0xF) == 3) {
    run.Slot(SaveSlot::Slot52).d2 = R1.d2;
    run.Slot(SaveSlot::Slot52).d3 = R1.d3;
    run.Slot(SaveSlot::Slot53).d2 = R1.d2;
    run.Slot(SaveSlot::Slot53).d3 = R1.d3;
  }
  if (!run.CheckedIndex(run.RangeStart) || !run.CheckedIndex(run.RangeEnd)) return kStopRun;
  if (w.ConsumedGuard != 0xFFFF) run.elements[run.RangeStart].flags &= 0xFFFF;
  if (w.MarkReversed != 0) run.elements[run.RangeStart].flags |= kReversedSide;
  run.RangeOptions = w.RangeOptionsCopy;
  w.RangeOptionsCopy &= ~0x08;
  run.SelectOffsetSide();

  // 15.
  if (R2.code == kSetupVariant) {
    w.ContourPassBits |= 0x30;
    return run.HabGooSetup();
  }

  // 16.
  w.NamedRangeLo = std::min(run.RangeStart, run.RangeEnd);
  w.NamedRangeHi = std::max(run.RangeStart, run.RangeEnd);
  const int setup = run.SetupCommand();
  if (setup == kStopRun || run.AbortFlag != 0) return kStopRun;
  if (setup == 0) {
    if (run.MarkElementFlags(w.MarkReversed) == kStopRun) return kStopRun;
  } else if (run.RangeStep != 1) {
    std::swap(run.RangeStart, run.RangeEnd);
    run.RangeStep = 0;
    const int again = run.SetupCommand();
    if (again == kStopRun || run.AbortFlag != 0) return kStopRun;
  }
  return run.HabGooLoop();
}

}  // namespace

int RunContext::hab_goo() {
  if (std::optional<int> done = TakeContourCommand(*this)) return *done;
  if (std::optional<int> done = FixWalkSideAndDirection(*this)) return *done;
  if (R1.code <= kLastDirectCode) return WalkGeometryRange(*this);
  return WalkFigureGroup(*this);
}

// Marks the range as in use by this loop (the reversed side kept in the
// saved bit) or, with `unmark`, gives every element of it back its side.
static void MarkRange(ElementTable& elements, int lo, int hi, bool setMarks) {
  for (int i = lo; i <= hi; ++i) {
    std::int32_t& flags = elements[i].flags;
    flags = (flags & kSavedReversed) != 0 ? kReversedSide : 0;
    if (setMarks) flags = (flags & kReversedSide) != 0 ? kMarkedReversed : kRangeInUse;
  }
}

// Whether e is a line or an arc.
static bool IsLineOrArc(const NcElement& e) { return (e.code & 0xFF00) == kCodeLine || IsCircle(e); }

// Where a line or arc of the table begins and ends as drawn: a line runs
// from d6/d7 to d4/d5, an arc from d2/d3 to d4/d5.
static std::array<double, 2> DrawnStart(const NcElement& e) {
  return IsCircle(e) ? std::array{e.d2, e.d3} : std::array{e.d6, e.d7};
}
static std::array<double, 2> DrawnEnd(const NcElement& e) { return {e.d4, e.d5}; }

// More than one line or arc in elements lo..hi, the last ending where the
// first begins, with no stroke end (a point) between them.
static bool IsClosedChain(const ElementTable& elements, int lo, int hi) {
  int first = -1, last = -1, count = 0;
  bool pointBetween = false;
  for (int i = lo; i <= hi; ++i) {
    const NcElement& e = elements[i];
    if (IsPoint(e) && first >= 0) pointBetween = true;
    if (!IsLineOrArc(e)) continue;
    if (pointBetween) return false;
    if (first < 0) first = i;
    last = i;
    ++count;
  }
  if (count < 2) return false;
  const NcElement& a = elements[first];
  const NcElement& b = elements[last];
  const double startX = IsCircle(a) ? a.d2 : a.d6, startY = IsCircle(a) ? a.d3 : a.d7;
  return std::fabs(b.d4 - startX) < 0.001 && std::fabs(b.d5 - startY) < 0.001;
}

// The first line or arc of lo..hi that does not begin where the one before
// it ends, with nothing but commands between them, or -1 when every one
// does. A point between two elements marks where one stroke of a character
// ends and the next begins elsewhere: those need not meet.
static int FirstElementApart(const ElementTable& elements, int lo, int hi) {
  int before = -1;
  for (int i = lo; i <= hi; ++i) {
    const NcElement& e = elements[i];
    if (IsPoint(e)) {
      before = -1;
      continue;
    }
    if (!IsLineOrArc(e)) continue;
    if (before >= 0) {
      const std::array<double, 2> a = DrawnEnd(elements[before]), b = DrawnStart(e);
      if (std::hypot(a[0] - b[0], a[1] - b[1]) > 0.001) return i;
    }
    before = i;
  }
  return -1;
}

// Whether lo..hi encloses an area: a closed chain, or a circle drawn whole.
static bool EnclosesArea(const ElementTable& elements, int lo, int hi) {
  if (IsClosedChain(elements, lo, hi)) return true;
  int count = 0, only = -1;
  for (int i = lo; i <= hi; ++i) {
    if (IsLineOrArc(elements[i])) ++count, only = i;
  }
  if (count != 1 || !IsCircle(elements[only])) return false;
  const std::array<double, 2> a = DrawnStart(elements[only]), b = DrawnEnd(elements[only]);
  return std::hypot(a[0] - b[0], a[1] - b[1]) < 0.001;
}

// The hand-over's own element that the element at `index` is: itself, or,
// when the walk ran over a range rebuilt behind the job's elements (the
// two-axis check's bridging arcs), the element of lo..hi it was copied from.
// The overrun after the walk needs it: the copy goes when the walk ends.
// -1 when none matches.
static int HandOverElementOf(const ElementTable& elements, int jobCount, int index, int lo, int hi) {
  if (index < 0 || index >= elements.ElementCount) return -1;
  if (index < jobCount) return index;
  const NcElement& copy = elements[index];
  for (int i = lo; i <= hi && i < jobCount; ++i) {
    const NcElement& e = elements[i];
    if (e.code == copy.code && e.d1 == copy.d1 && e.d2 == copy.d2 && e.d3 == copy.d3 && e.d4 == copy.d4 &&
        e.d5 == copy.d5 && e.d6 == copy.d6 && e.d7 == copy.d7) {
      return i;
    }
  }
  return -1;
}

// How far along the element `e` (as the table holds it, walked forwards or,
// with `backwards`, from its end) the lead line through (px, py) along
// (dx, dy) meets it: a length for a line, an arc length for an arc, whose
// lead runs through its centre. Negative: before the element's start.
static double LeadFootAlong(const NcElement& e, bool backwards, double px, double py, double dx, double dy) {
  if (IsCircle(e)) {
    const double cx = e.d6, cy = e.d7, r = std::fabs(e.d1);
    if (r < 1e-9 || std::hypot(px - cx, py - cy) < 1e-9) return 0.0;
    const double sx = backwards ? e.d4 : e.d2, sy = backwards ? e.d5 : e.d3;
    const double sense = (e.d1 > 0.0) != backwards ? 1.0 : -1.0;
    double turn = sense * (std::atan2(py - cy, px - cx) - std::atan2(sy - cy, sx - cx));
    turn = std::fmod(turn, kTwoPi);
    if (turn < 0.0) turn += kTwoPi;
    if (turn > kTwoPi - 1e-9) turn = 0.0;
    return turn * r;
  }
  const double sx = backwards ? e.d4 : e.d6, sy = backwards ? e.d5 : e.d7;
  const double ex = backwards ? e.d6 : e.d4, ey = backwards ? e.d7 : e.d5;
  const double len = std::hypot(ex - sx, ey - sy);
  const double across = (ex - sx) * dy - (ey - sy) * dx;
  if (len < 1e-9 || std::fabs(across) < 1e-9 * len) return 0.0;
  const double t = ((px - sx) * dy - (py - sy) * dx) / across;
  return t * len;
}

// The length of the element `e` as the table holds it; a circle whose end
// is its start is whole.
static double TableElementLength(const NcElement& e) {
  if (!IsCircle(e)) return std::hypot(e.d4 - e.d6, e.d5 - e.d7);
  const double r = std::fabs(e.d1);
  const double along = LeadFootAlong(e, false, e.d4, e.d5, 0.0, 0.0);
  return along > 0.0 ? along : kTwoPi * r;
}

// Whether two elements are arcs of one circle.
static bool ArcsOfOneCircle(const NcElement& a, const NcElement& b) {
  return IsCircle(a) && IsCircle(b) && std::fabs(std::fabs(a.d1) - std::fabs(b.d1)) < 0.001 &&
         std::hypot(a.d6 - b.d6, a.d7 - b.d7) < 0.001;
}

// Whether (px, py) lies within the sweep of the arc `e`.
static bool WithinArc(const NcElement& e, bool backwards, double px, double py) {
  return LeadFootAlong(e, backwards, px, py, 0.0, 0.0) <= TableElementLength(e) + 0.001;
}

// As LeadFootAlong on the first element, but where the last element is an
// arc of the first arc's circle and the foot lies on that last arc, the foot
// is before the first element's start (negative), as a line's is: measured
// round from the first arc's start it would read as nearly a whole turn.
static double FootAlongFirst(const NcElement& first, const NcElement& last, bool backwards, double px, double py,
                             double dx, double dy) {
  const double along = LeadFootAlong(first, backwards, px, py, dx, dy);
  const double length = TableElementLength(first);
  if (!IsCircle(first) || along <= length + 0.001) return along;
  const double whole = kTwoPi * std::fabs(first.d1);
  if (ArcsOfOneCircle(first, last) && WithinArc(last, backwards, px, py)) return along - whole;
  // Off the arc's sweep, a little way before its start (nearer it than the
  // end, and less than a quarter turn), the foot lies before the arc, beside
  // an outside corner at its start, as a line's foot can (the way back of a
  // there-and-back cut entered there, and the closing cut ran round the
  // whole circle through the part). A lead from across the contour meets the
  // arc's circle anywhere and is left as it is.
  // Our own construction: so too further round, where the foot lies in the
  // third of the circle's undrawn part next to the start (a lead met the
  // circle of a pocket's R9.3 first arc 94 degrees before its start, past
  // its corner with the last arc; taken as begun past the arc's end, the
  // closing cut ran on round the circle past that end, 0.106 into the next
  // arc's wall, error 2069). A foot nearer the middle of the undrawn part
  // stays as it was (hollow-left-at-once's way back ends on a small circle
  // there).
  const double before = whole - along;
  if (before < along - length && (before < 0.25 * whole || 2.0 * before < along - length)) return -before;
  return along;
}

// How far round the circle of the arc at `from` the arcs of that circle
// drawn from it on reach, stepping by `step` (the walk's sense, or against
// it) round the closed range lo..hi, and no further than `stop`: the arc's
// own length when the element beside it is no arc of its circle. Over a
// range rebuilt behind the table (the two-axis check's copy) the steps stay
// within from..stop.
static double CircleDrawnFrom(const ElementTable& elements, int lo, int hi, int from, int stop, int step) {
  const NcElement& arc = elements[from];
  const bool inJobRange = from >= lo && from <= hi && stop >= lo && stop <= hi;
  const int low = inJobRange ? lo : std::min(from, stop), high = inJobRange ? hi : std::max(from, stop);
  double reach = TableElementLength(arc);
  int k = from;
  for (int n = high - low; n > 0; --n) {
    k += step;
    if (k > high || k < low) {
      if (!inJobRange) break;
      k = k > high ? low : high;
    }
    if (k == from || k == stop) break;
    const NcElement& e = elements[k];
    if (!IsLineOrArc(e)) continue;
    if (!ArcsOfOneCircle(arc, e)) break;
    reach += TableElementLength(e);
  }
  return reach;
}

// Whether (px, py), a place on the circle of the walk's first arc `first`,
// lies where no arc of that circle is drawn: past the arcs drawn from the
// first on in walking order, and before those that end with the walk's
// last element `last`, itself an arc of that circle.
static bool OffEveryArcOfFirstCircle(const ElementTable& elements, int lo, int hi, int first, int last, int step,
                                     double px, double py) {
  constexpr double kOff = 0.001;
  const NcElement& arc = elements[first];
  if (first == last || !IsCircle(arc) || !ArcsOfOneCircle(arc, elements[last])) return false;
  const double along = LeadFootAlong(arc, step < 0, px, py, 0.0, 0.0);
  const double whole = kTwoPi * std::fabs(arc.d1);
  return along > CircleDrawnFrom(elements, lo, hi, first, last, step) + kOff &&
         whole - along > CircleDrawnFrom(elements, lo, hi, last, first, -step) + kOff;
}

// The TO point of the overrun command that leaves this contour (the first
// 0x74 command after it, when it names no range of its own).
static bool ExitPointOfContour(const ElementTable& elements, int commandIndex, double& x, double& y) {
  for (int i = commandIndex + 1; i > 0 && i < elements.ElementCount; ++i) {
    const NcElement& e = elements[i];
    const int kind = e.code & 0xFF00;
    if (kind == kContourCommand || kind == 0x7300) return false;
    if (kind != kOverrunCommand) continue;
    const int subtype = e.flags & 0xF0;
    if (e.d4 != 0.0 || (subtype != 0x00 && subtype != 0x60)) return false;
    x = e.d2;
    y = e.d3;
    return true;
  }
  return false;
}

// Farther than any wall of a drawn contour along a path: a run measured
// this far stops at the first wall it meets.
constexpr double kFarAlongPath = 1.0e5;

// Whether the lead out of a closed walk, measured `left` along its last
// element `last` (a line) from where the walk enters it, meets that line's
// path past its end where the tool cannot run on to it: the path beyond the
// end keeps clear of every wall for a while and then runs into one. The
// walk then closes onto its first element instead. Our own construction (a
// boss walked backwards, entered by a lead beside a 0.1 piece of an R9
// round, which came down just before the first arc's start; the lead out
// square to the last side met its path 35 past the side's end, and the run
// there crossed the notch beside the round, 6.6 into its wall, error 2069).
// Only past an end whose path runs on clear at first (an outside corner of
// the path): at an inside corner the path ends in the next wall at once and
// the overrun cuts the side to its end.
static bool ExitRunPastLastLineBlocked(const RunContext& run, const NcElement& last, bool backwards, double left,
                                       double offset) {
  if ((last.code & 0xFF00) != kCodeLine || !(std::fabs(offset) > 0.0)) return false;
  const double length = TableElementLength(last);
  const double past = left - length;
  if (!(past > 0.001) || !std::isfinite(past) || length < 1e-9) return false;
  const WallGuard* walls = HeldWalls(run);
  if (walls == nullptr) return false;
  // The line runs from d6/d7 to d4/d5 as drawn; a positive offset puts the
  // path left of it as drawn, whichever way the walk goes.
  const double dx = (last.d4 - last.d6) / length, dy = (last.d5 - last.d7) / length;
  const double radius = std::fabs(offset), side = offset > 0.0 ? 1.0 : -1.0;
  const double endX = backwards ? last.d6 : last.d4, endY = backwards ? last.d7 : last.d5;
  const std::array<double, 2> from = {endX - side * radius * dy, endY + side * radius * dx};
  const double walk = backwards ? -1.0 : 1.0;
  const double clear = ClearRunAlong(*walls, from, {walk * dx, walk * dy}, past, radius);
  return clear > 0.001 && clear < past - 0.001;
}

// As ExitRunPastLastLineBlocked, for a walk that went round past the
// range's end and ends on an arc, `last`: the exit's foot lies `left` round
// the arc's circle from where the walk enters it, past the arc's end, and
// the arc's path run on from its end round the rest of its circle keeps
// clear of every wall at first and then runs into one. The walk then closes
// onto its first element instead. The overrun's lead is built on the
// range's last element, not on this one: it knows no end of this arc to
// stop at, and would run on round the circle to wherever the lead crosses
// it, anywhere on that rest. Our own construction (a boss entered at the
// corner after a 0.01 piece of an R1.55 round, the walk round past the
// range's end ending on that piece; the way out ran on round the piece's
// path 340 degrees, 0.118 into the next side's wall, error 2069).
static bool ExitRunPastLastArcBlocked(const RunContext& run, const NcElement& last, bool backwards, double left,
                                      double offset) {
  if (!IsCircle(last) || !(std::fabs(offset) > 0.0)) return false;
  const double length = TableElementLength(last);
  const double drawnRadius = std::fabs(last.d1);
  const double past = left - length;
  if (!(past > 0.001) || !std::isfinite(past) || drawnRadius < 1e-9) return false;
  const WallGuard* walls = HeldWalls(run);
  if (walls == nullptr) return false;
  // A positive offset puts the path left of the arc as drawn: inside a
  // counter-clockwise arc (positive d1), outside a clockwise one.
  const double pathRadius = drawnRadius - (last.d1 > 0.0 ? offset : -offset);
  if (!(pathRadius > 0.001)) return false;
  const double endX = backwards ? last.d2 : last.d4, endY = backwards ? last.d3 : last.d5;
  const double toEnd = std::hypot(endX - last.d6, endY - last.d7);
  if (toEnd < 1e-9) return false;
  const std::array<double, 2> from = {last.d6 + pathRadius * (endX - last.d6) / toEnd,
                                      last.d7 + pathRadius * (endY - last.d7) / toEnd};
  const bool ccw = (last.d1 > 0.0) != backwards;
  const double rest = (kTwoPi * drawnRadius - length) * pathRadius / drawnRadius;
  const double clear = ClearRunRound(*walls, from, {last.d6, last.d7}, ccw, rest, std::fabs(offset));
  return clear > 0.001 && clear < rest - 0.001;
}

namespace {

// ClosingElementOfWalk's questions, a member each: how far along the first
// element the cut began (Entered), and whether the exit falls short of the
// last element's end, so that the walk must close onto the first element
// (ExitFallsShort). The lead into the contour is in R0.
struct WalkClosing {
  RunContext& run;
  const NcElement& first;
  const NcElement& last;
  const bool backwards;
  const double keptPathSide;
  bool acrossCentre = false;  // entered across the first arc's centre
  double offset = 0.0;        // the command's
  bool atCorner = false;      // entered on the inside corner of the offset path
  bool hasExit = false;
  double ex = 0.0, ey = 0.0;  // the contour's exit point

  // Where a point is measured along the first element: mirrored through
  // an arc's centre where the entry came across it.
  std::array<double, 2> MeasuredAt(double x, double y) const {
    return acrossCentre ? std::array<double, 2>{2.0 * first.d6 - x, 2.0 * first.d7 - y} : std::array<double, 2>{x, y};
  }

  double Entered() {
    // Entered on an arc by a lead through its centre from a TO point across
    // it (EntryAcrossCentre), the cut began on the far side of the centre from
    // the TO point, and the exit leaves there too (AimLeadAtElement): both are
    // measured on the first arc at the TO point mirrored through its centre.
    // Our own construction: a pocket entered on an R7.07 arc from a TO point
    // 0.93 across its centre, under a radius of 3; measured at the TO point
    // itself, the cut took the entry for 215 degrees round the 72 degree arc,
    // past its end, and the closing cut stopped at the arc's start: 3.7 of its
    // wall before the entry stayed uncut in a program that looked finished.
    const ContourWords& words = run.engine.contour;
    acrossCentre = IsCircle(first) && words.EntryAcrossCentre && words.EntryElement >= 0 &&
                   words.EntryElement < run.elements.ElementCount && [&] {
                     const NcElement& e = run.elements[words.EntryElement];
                     return std::fabs(first.d1 - e.d1) < 1e-6 && std::hypot(first.d6 - e.d6, first.d7 - e.d7) < 1e-6;
                   }();
    const std::array<double, 2> toPoint = MeasuredAt(run.R0.d6, run.R0.d7);
    double entered = FootAlongFirst(first, last, backwards, toPoint[0], toPoint[1], run.R0.d2, run.R0.d3);
    // Our own construction: a walk begun on the first line kept past what
    // the offset consumed was entered by a lead aimed at the consumed
    // element, which can meet the kept line's path beyond the line's end
    // while the drawn line itself it meets before its start (an R1.6 round
    // consumed, the lead through its centre met the 2.4 side's path 0.9 past
    // its end; measured on the drawn side the cut began before it, the
    // closing cut ended where the side's path begins and 0.35 of the side's
    // wall stayed uncut in a complete-looking program). The cut then began
    // where the lead meets the path. Only past the path's end: met along it,
    // the cut can begin on an inside corner of the path that the drawn
    // measure knows (a cut begun on such a corner stopped with error 2069
    // measured on the path there); measured on the path on every walk, a
    // cut-in on a short element far from where the range begins failed.
    if (keptPathSide != 0.0 && (first.code & 0xFF00) == kCodeLine) {
      const double sx = backwards ? first.d4 : first.d6, sy = backwards ? first.d5 : first.d7;
      const double endX = backwards ? first.d6 : first.d4, endY = backwards ? first.d7 : first.d5;
      const double length = std::hypot(endX - sx, endY - sy);
      if (length > 1e-9) {
        // The lead moved back across by the path's offset meets the drawn
        // line where the lead meets the path.
        const double onPath = LeadFootAlong(first, backwards, run.R0.d6 + keptPathSide * (endY - sy) / length,
                                            run.R0.d7 - keptPathSide * (endX - sx) / length, run.R0.d2, run.R0.d3);
        if (onPath > length + 0.001) entered = onPath;
      }
    }
    return entered;
  }

  bool ExitFallsShort(double entered) {
    bool exitShort = false;
    hasExit = ExitPointOfContour(run.elements, run.CommandIndex(), ex, ey);
    if (hasExit) {
      const double sign = backwards ? -1.0 : 1.0;
      const double left = LeadFootAlong(last, backwards, ex, ey, -sign * last.d3, sign * last.d2);
      exitShort = left < TableElementLength(last) - 0.001;
      if (!exitShort && entered <= 0.001 && !atCorner) {
        exitShort = ExitRunPastLastLineBlocked(run, last, backwards, left, offset) ||
                    (run.core.loop.WrapTo >= 0 && ExitRunPastLastArcBlocked(run, last, backwards, left, offset));
      }
      // A walk that goes round past the range's end ends on the element
      // before the one it began on, but the overrun's lead is built on the
      // range's last element, not on this line: it runs the line's path on to
      // wherever that lead crosses it, not to the exit's foot square to the
      // line. Past an end whose path runs on clear and then into a wall, the
      // walk closes onto its first element instead, as past an arc's end
      // (ExitRunPastLastArcBlocked). Our own construction (a pocket entered
      // beside an R6.4 arc, the lead's foot turned round to the arc's start;
      // the walk ended on the 4.5 side before the arc, and the lead out,
      // square to the range's last side through the TO point kept off the
      // corner at the contour's drawn start, crossed that side's path 55 on,
      // across the pocket and 3 into the far side's wall, error 2069).
      if (!exitShort && entered <= 0.001 && !atCorner && run.core.loop.WrapTo >= 0 &&
          (last.code & 0xFF00) == kCodeLine) {
        exitShort = ExitRunPastLastLineBlocked(run, last, backwards, TableElementLength(last) + kFarAlongPath, offset);
      }
    }
    // Where the offset consumed the range's last elements the walk ends on the
    // last one it keeps, whose path ends where it meets the first element's
    // across them: not at any drawn end an exit could be measured against.
    // The walk closes onto the first element there; a lead out from the last
    // kept element would run its path on past that crossing, into the first
    // element's wall (a fillet consumed at the range's end, the exit
    // measured on it; the lead out ran the side before it 0.5 into the first
    // side).
    if (hasExit && !exitShort && (last.flags & 0xFFFF) == kConsumedMark) exitShort = true;
    // Entered before the start of a first side kept past a consumed step that
    // brings the wall towards the tool, the last side running the same way
    // beside it (EntryOnKeptElement): the cut began on that side's path
    // beside the step's outer corner, and the last side's path runs on past
    // it into the step's wall. The walk goes round that corner onto the first
    // side's path and ends there (ended on the last side, the wall guard
    // stopped it with error 2069 at the step).
    if (!exitShort && keptPathSide != 0.0 && entered < -0.001 && !atCorner && (first.code & 0xFF00) == kCodeLine &&
        (last.code & 0xFF00) == kCodeLine && first.d2 * last.d2 + first.d3 * last.d3 >= 0.999999) {
      exitShort = true;
    }
    // Begun on the first element kept after consumed ones, the last element
    // kept before them likewise ends where its path meets that element's,
    // across the consumed run: an exit measured at its drawn end lies past
    // that crossing, and the way out would cut the last element's path on into
    // the first kept element's wall. The walk closes onto the first kept
    // element instead (an R3.6 first round consumed under a radius of 5,
    // entered at the corner before it; the way out ran the last side's path
    // 0.39 into the R20.9 arc's wall after the round, error 2069).
    if (hasExit && !exitShort && keptPathSide != 0.0 && !atCorner) exitShort = true;
    return exitShort;
  }
};

}  // namespace

// A closed contour whose walk begins part-way along its first element, or
// whose exit lies part-way along its last, would leave the rest of that
// element uncut when the walk ended with the last element: the walk then
// joins the last element back to the first and cuts the first once more, up
// to where it began, or up to its start when the cut began before it.
// Returns the first element's index when that closing joint is needed, else
// -1. The lead into the contour is in R0.
int RunContext::ClosingElementOfWalk(int lo, int hi, double keptPathSide) {
  ContourLoopWords& w = core.loop;
  w.ClosedAtStart = 0;
  w.ClosedAtCorner = 0;
  w.ClosedAtCutStart = 0;
  if (R2.code != kContourCommand || !IsClosedChain(elements, lo, hi)) return -1;
  if ((R0.code & 0xFF00) != kCodeLine || std::hypot(R0.d2, R0.d3) < 1e-9) return -1;
  const NcElement& first = elements[RangeStart];
  const NcElement& last = elements[RangeEnd];
  for (const NcElement* e : {&first, &last}) {
    if (IsPoint(*e) || ((e->code & 0xFF00) != kCodeLine && !IsCircle(*e))) return -1;
  }
  WalkClosing closing{*this, first, last, RangeStep < 0, keptPathSide};
  const bool backwards = closing.backwards;
  const double entered = closing.Entered();
  // Entered on the inside corner of the offset path, the cut began where the
  // first element's offset begins: nothing of it is left before the entry.
  const NcElement& command = elements[CommandIndex()];
  closing.offset = (command.flags & 3) != 0 ? command.d1 : 0.0;
  // (Only between kept elements: the corner of two the offset consumes, as
  // the lead's TO point is kept off it, is no place the walk's path passes;
  // a 0.006 jog and a 0.0057 first side consumed at an outside corner, the
  // walk taken for begun there ended short of it, and the way out was aimed
  // at the jog.)
  const int drawnFirst = backwards ? hi : lo, drawnLast = backwards ? lo : hi;
  closing.atCorner = (elements[drawnFirst].flags & 0xFFFF) != kConsumedMark &&
                     (elements[drawnLast].flags & 0xFFFF) != kConsumedMark &&
                     OnInsideCornerAtStart(elements, lo, hi, backwards, closing.offset, R0.d6, R0.d7);
  const bool exitShort = closing.ExitFallsShort(entered);
  if (entered > 0.001 && !closing.atCorner) {
    // An exit whose foot on the first element lies before where the cut
    // began (before the first element, or where the entry was moved off an
    // inside corner) would leave that part uncut, or run back over it into
    // the wall: the closing cut ends where the cut began.
    if (closing.hasExit) {
      const double sign = backwards ? -1.0 : 1.0;
      const std::array<double, 2> exitAt = closing.MeasuredAt(closing.ex, closing.ey);
      const double exitOnFirst =
          FootAlongFirst(first, last, backwards, exitAt[0], exitAt[1], -sign * first.d3, sign * first.d2);
      // Across the centre, an exit where the cut began closes there too:
      // the cut to the first arc's end, built through the exit point, would
      // meet the arc on the exit point's side of the centre, not the foot's.
      if (exitOnFirst < entered - 0.001 || (closing.acrossCentre && exitOnFirst < entered + 0.001)) {
        w.ClosedAtStart = 1;
        w.ClosedStartPoint = {R0.d6, R0.d7};
      }
    }
    return RangeStart;
  }
  if (!exitShort) return -1;
  // The cut began before the first element: it ends where that element
  // begins in walking order (a line begins at d6/d7, an arc at d2/d3), or
  // where the lead met it and the cut began when that lies further on, which
  // the walk notes once the lead has been written (ClosedAtCutStart): where
  // the element before it vanished under the offset, the path begins at the
  // joint with the last element, and the drawn start's offset lies behind
  // that joint, in the wall.
  w.ClosedAtStart = 1;
  w.ClosedAtCorner = closing.atCorner ? 1 : 0;
  w.ClosedAtCutStart = closing.atCorner ? 0 : 1;
  w.ClosedStartPoint = closing.atCorner  ? std::array<double, 2>{R0.d6, R0.d7}
                       : backwards       ? std::array<double, 2>{first.d4, first.d5}
                       : IsCircle(first) ? std::array<double, 2>{first.d2, first.d3}
                                         : std::array<double, 2>{first.d6, first.d7};
  return RangeStart;
}

// Whether the foot `foot` where the way back of a there-and-back cut begins
// lies on the path of its first element `first` (a line) before that line's
// drawn start in walking order, within the band between the last element's
// wall and its path, that band reaching from the line's start to the foot:
// the path of the last element `last` (drawn right before the line in
// walking order) then crosses the line's path before the foot, as the paths
// of an outside corner joined by their crossing do, and the walk comes onto
// the line's path there, ahead of the foot. `offset` puts the paths left of
// the elements as drawn.
static bool FootOnFirstLinePastLastJoint(const ElementTable& elements, int first, int last, bool backwards,
                                         double offset, const std::array<double, 2>& foot) {
  constexpr double kOnPath = 0.001;
  const NcElement& f = elements[first];
  const NcElement& l = elements[last];
  if ((f.code & 0xFF00) != kCodeLine || !IsLineOrArc(l) || !(std::fabs(offset) > 0.0)) return false;
  const std::array<double, 2> joint = backwards ? DrawnEnd(f) : DrawnStart(f);
  const std::array<double, 2> lastEnd = backwards ? DrawnStart(l) : DrawnEnd(l);
  if (std::hypot(joint[0] - lastEnd[0], joint[1] - lastEnd[1]) > kOnPath) return false;
  const geom::Vec2 d = geom::UnitOr({f.d2, f.d3}, {1.0, 0.0});
  const geom::Vec2 u = backwards ? -1.0 * d : d;
  const geom::Vec2 start = geom::Vec2{joint[0], joint[1]} + offset * geom::Vec2{-d.y, d.x};
  const geom::Vec2 at{foot[0], foot[1]};
  if (std::fabs(geom::Cross(d, at - start)) > kOnPath) return false;
  const double footAlong = geom::Dot(at - start, u);
  if (!(footAlong < -kOnPath)) return false;
  // How far p stands from the last element's wall towards its path, as a
  // share of the offset: inside the band between 0 and 1.
  const auto acrossLast = [&](geom::Vec2 p) {
    if (IsCircle(l)) {
      const double r = std::fabs(l.d1), pathRadius = l.d1 - offset;
      if (pathRadius * l.d1 <= 0.0) return -1.0;
      return (geom::Distance(p, {l.d6, l.d7}) - r) / (std::fabs(pathRadius) - r);
    }
    const geom::Vec2 ld = geom::UnitOr({l.d2, l.d3}, {1.0, 0.0});
    return geom::Cross(ld, p - geom::Vec2{l.d6, l.d7}) / offset;
  };
  const double band = 1.0 - kOnPath / std::fabs(offset);
  for (const geom::Vec2 p : {start, at}) {
    const double share = acrossLast(p);
    if (!(share > 0.0 && share < band)) return false;
  }
  // Never out of the band and back between the line's start and the foot.
  if (IsCircle(l)) {
    geom::Vec2 crossings[2];
    const int n = geom::LineCircle(start, u, {l.d6, l.d7}, l.d1 - offset, crossings);
    for (int k = 0; k < n; ++k) {
      const double t = geom::Dot(crossings[k] - start, u);
      if (t > footAlong && t < 0.0) return false;
    }
  }
  return true;
}

// The advance that found the range's end has already moved the last element
// into R0; the closing element is joined to it as any next element. A
// corner built between them as an arc leaves its marker in R1 and steps the
// range back, and the element is fetched again after it, as the walk's own
// advance does.
int RunContext::WalkClosingElement(int index) {
  core.loop.ClosedOnElement = index;
  // A way round the points of a consumed run leaves one corner marker for
  // each point it goes round, each leading on to the next (two of them
  // before the first element at the closing joint; with room for one the
  // walk ended on the second, and 10.7 of the first element's wall stayed
  // uncut). A marker is never left for good: past the bound the run stops
  // with its error.
  constexpr int kMostCornerRounds = 256;
  for (int round = 0;; ++round) {
    if (round >= kMostCornerRounds) return StopWithError(kErrorNoCrossing);
    if (round > 0) SwapR0R1();
    if (const int stop = LoadAsNextElement(*this, index); stop != 0) return stop;
    R1.d4 = R1.d6;
    R1.d5 = R1.d7;
    // While the closing element is joined the range stands on it, as it
    // stands on every next element of the walk: the join reads the element
    // as drawn there to pick an arc's crossing by the turn at the joint.
    const int keptStart = RangeStart;
    RangeStart = index;
    TraceStep(143, 9);
    if (RunContourCommand() == kStopRun || AbortFlag != 0) return kStopRun;
    const bool cornerMarker = RangeStart != index;
    RangeStart = keptStart;
    if (!cornerMarker) break;
  }
  // As after the last advance of the walk, the element the contour ends on
  // is R0's for the overrun.
  core.ContourFlags &= 0xFFFF;
  SwapR0R1();
  return 0;
}

// The copy within from..to of the job's element `original` (the range the
// two-axis check rebuilds behind the table copies the job's elements whole
// between its bridging arcs), or -1.
static int CopyOfElementIn(const ElementTable& elements, int original, int from, int to) {
  const NcElement& e = elements[original];
  for (int i = std::max(from, 0); i <= to && i < elements.ElementCount; ++i) {
    const NcElement& copy = elements[i];
    if (copy.code == e.code && copy.d1 == e.d1 && copy.d2 == e.d2 && copy.d3 == e.d3 && copy.d4 == e.d4 &&
        copy.d5 == e.d5 && copy.d6 == e.d6 && copy.d7 == e.d7) {
      return i;
    }
  }
  return -1;
}

// The round the two-axis check bridged a corner with, within from..to, that
// `walked` (an element as the walk ran it, at `offset` from the drawn one)
// is the path of, or -1: the check rebuilds the same round for every walk
// of the range, about the same corner.
static int BridgeRoundIn(const RunContext& run, const NcElement& walked, double offset, int from, int to) {
  if ((walked.code & 0xFF00) != kCodeArc || walked.d1 == 0.0) return -1;
  constexpr double kSameCentre = 1e-7;
  constexpr double kSameRadius = 1e-6;
  for (int i = std::max(from, 0); i <= to && i < run.elements.ElementCount; ++i) {
    const NcElement& e = run.elements[i];
    if (run.IsTwoAxisBridge(i) && std::fabs(e.d6 - walked.d6) < kSameCentre && std::fabs(e.d7 - walked.d7) < kSameCentre &&
        std::fabs(std::fabs(std::fabs(walked.d1) - std::fabs(e.d1)) - offset) < kSameRadius) {
      return i;
    }
  }
  return -1;
}

// How far the tool at `tool` on `at`'s path has yet to go, in walking order
// (`backwards` against the element as drawn), to the point of that path
// nearest `p`: negative when it stands past that point already. On an arc
// the path runs round its centre; the way round is taken the short way, so
// a tool just past the point reads a small negative length.
static double AlongPathTo(const NcElement& at, bool backwards, const std::array<double, 2>& tool,
                          const std::array<double, 2>& p) {
  if (!IsCircle(at)) {
    const double sign = backwards ? -1.0 : 1.0;
    return sign * ((p[0] - tool[0]) * at.d2 + (p[1] - tool[1]) * at.d3);
  }
  const double tx = tool[0] - at.d6, ty = tool[1] - at.d7, px = p[0] - at.d6, py = p[1] - at.d7;
  const double r = std::hypot(tx, ty);
  if (r < 1e-9 || std::hypot(px, py) < 1e-9) return 0.0;
  // Counter-clockwise for a positive radius as drawn.
  const double turn = std::atan2(tx * py - ty * px, tx * px + ty * py);
  return ((at.d1 > 0.0) != backwards ? turn : -turn) * r;
}

// Whether the straight lead from the tool at `from` to `to` keeps the
// tool's radius from every wall its feed moves are held to (all of them
// when the moves are not held).
static bool LeadClearOfWalls(const RunContext& run, const std::array<double, 2>& from,
                             const std::array<double, 2>& to, double radius) {
  const WallGuard* walls = HeldWalls(run);
  const double length = std::hypot(to[0] - from[0], to[1] - from[1]);
  if (walls == nullptr || length < 1e-9) return true;
  const std::array<double, 2> u = {(to[0] - from[0]) / length, (to[1] - from[1]) / length};
  return ClearRunAlong(*walls, from, u, length, radius) >= length - 1e-6;
}

// Whether the path of the first element `first` of a walk (backwards when
// `backwards`), from `foot` on it before the element's drawn start `start`
// on to the place square to that start, would bring the tool nearer a
// drawn wall than its radius. False where the foot is not on that path.
static bool FootPathToStartIntoWall(const RunContext& run, const NcElement& first, bool backwards,
                                    const std::array<double, 2>& foot, const std::array<double, 2>& start) {
  constexpr double kOnPath = 0.001;
  const WallGuard* walls = HeldWalls(run);
  const NcElement& cut = run.engine.contour.SectionCommand;
  const double radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  if (walls == nullptr || !(radius > 0.0)) return false;
  GuardedMove move{foot[0], foot[1], foot[0], foot[1]};
  if (IsCircle(first)) {
    const double vx = foot[0] - first.d6, vy = foot[1] - first.d7, pathRadius = std::hypot(vx, vy);
    const double sx = start[0] - first.d6, sy = start[1] - first.d7, toStart = std::hypot(sx, sy);
    if (std::fabs(std::fabs(pathRadius - std::fabs(first.d1)) - radius) > kOnPath || toStart < 1e-9) return false;
    move.x1 = first.d6 + pathRadius * sx / toStart;
    move.y1 = first.d7 + pathRadius * sy / toStart;
    move.arc = true;
    move.cx = first.d6;
    move.cy = first.d7;
    move.ccw = (first.d1 > 0.0) != backwards;
  } else if ((first.code & 0xFF00) == kCodeLine) {
    const double sign = backwards ? -1.0 : 1.0, ux = sign * first.d2, uy = sign * first.d3;
    const double off = (foot[0] - first.d6) * uy - (foot[1] - first.d7) * ux;
    if (std::fabs(std::fabs(off) - radius) > kOnPath) return false;
    const double ahead = (start[0] - foot[0]) * ux + (start[1] - foot[1]) * uy;
    move.x1 = foot[0] + ahead * ux;
    move.y1 = foot[1] + ahead * uy;
  } else {
    return false;
  }
  if (std::hypot(move.x1 - foot[0], move.y1 - foot[1]) < kOnPath) return false;
  return walls->Intrusion(move, radius, kWallAllowance, 0.0).into > 0.0;
}

// The element the way back of a there-and-back cut goes on with, from the
// tool at `tool`, when the first pass closed onto `at` round its joint with
// the next element it keeps in walking order (`step`, round the walk lo..hi,
// across what the offset consumed) and left the tool where that round meets
// `at`'s path, or on past it: walked on from there, `at`'s path (an arc)
// would run into the round's corner, or back round its whole circle to
// where it meets the round behind the tool. -1 when the tool stands clear
// of that joint, before it on `at`'s path (the walk then comes to the joint
// as any walk does), and where the lead would touch a wall.
// The lead into the way back is then square to that element's path through
// the tool, its direction in `lead` pointing from the side the offset cuts
// towards that element's wall, as every lead into a contour runs. (Our own:
// a pocket's R13.6 arc after the R5.2 round the two-axis check bridged; the
// sense was taken from the lead out, built through a TO point a quarter
// turn away on the arc, and the way back came down 10 off the path on the
// wall's side, 0.7 into the round's wall, error 2069.)
static int ElementPastToolAtJoint(const RunContext& run, int at, int lo, int hi, int step, double radius,
                                  const std::array<double, 2>& tool, std::array<double, 2>& lead) {
  const ElementTable& elements = run.elements;
  if (radius <= 0.0 || step == 0 || at < lo || at > hi || !IsLineOrArc(elements[at])) return -1;
  const bool backwards = step < 0;
  // The drawn corners of the joint: where `at` begins in walking order, and
  // every corner of the consumed run between it and the next kept element.
  std::vector<std::array<double, 2>> corners;
  corners.push_back(backwards ? DrawnStart(elements[at]) : DrawnEnd(elements[at]));
  int next = at;
  for (int n = hi - lo + 1; n > 0; --n) {
    next += step;
    if (next > hi) next = lo;
    if (next < lo) next = hi;
    if (next == at) return -1;
    const NcElement& e = elements[next];
    if (IsLineOrArc(e) && (e.flags & 0xFFFF) != kConsumedMark) break;
    if (IsLineOrArc(e)) corners.push_back(backwards ? DrawnStart(e) : DrawnEnd(e));
  }
  const NcElement& e = elements[next];
  if (next == at || !IsLineOrArc(e) || (e.flags & 0xFFFF) == kConsumedMark) return -1;
  const auto square = [&]() {
    double nx = -e.d3, ny = e.d2;
    if (IsCircle(e)) {
      const double vx = tool[0] - e.d6, vy = tool[1] - e.d7, len = std::hypot(vx, vy);
      if (len < 1e-9) return false;
      nx = vx / len;
      ny = vy / len;
    }
    lead = {nx, ny};
    return true;
  };
  // A bridging round of the two-axis check about the joint, the tool on it where
  // it meets `at`'s path or past that point: the way back goes on round it from
  // the tool. A tool on the round still before that point comes to the joint
  // along `at`'s path (0.004 before it; the way back begun on the round went
  // 0.015 into the wall before, error 2069).
  if (run.IsTwoAxisBridge(next) && IsCircle(e) &&
      std::hypot(tool[0] - e.d6, tool[1] - e.d7) <= radius + std::fabs(e.d1) + 0.001) {
    if (AlongPathTo(elements[at], backwards, tool, {e.d6, e.d7}) > 0.001 || !square()) return -1;
    const double len = std::hypot(tool[0] - e.d6, tool[1] - e.d7);
    const std::array<double, 2> foot = {e.d6 + (radius + std::fabs(e.d1)) * (tool[0] - e.d6) / len,
                                        e.d7 + (radius + std::fabs(e.d1)) * (tool[1] - e.d7) / len};
    // The round's wall is the corner at its centre: the lead comes in
    // towards it.
    lead = {-lead[0], -lead[1]};
    return LeadClearOfWalls(run, tool, foot, radius) ? next : -1;
  }
  // A corner of a consumed run that `at`'s path, an arc, walked on a little
  // from the tool, comes nearer to than the radius: the tool stands where
  // that path leaves the corner's round. A line's path that ends at such a
  // round is the ordinary joint, which the walk comes to (the lead from
  // there grazed the corner and went 0.006 into the line's own wall, error
  // 2069).
  if (corners.size() < 2 || !IsCircle(elements[at])) return -1;
  constexpr double kStep = 0.002;
  const NcElement& a = elements[at];
  const double vx = tool[0] - a.d6, vy = tool[1] - a.d7, len = std::hypot(vx, vy);
  if (len < 1e-9) return -1;
  const double turn = ((a.d1 > 0.0) != backwards ? 1.0 : -1.0) * kStep / len;
  const std::array<double, 2> ahead = {a.d6 + std::cos(turn) * vx - std::sin(turn) * vy,
                                       a.d7 + std::sin(turn) * vx + std::cos(turn) * vy};
  bool intoCorner = false;
  for (std::size_t k = 1; k < corners.size(); ++k) {
    intoCorner = intoCorner || std::hypot(ahead[0] - corners[k][0], ahead[1] - corners[k][1]) < radius - 1e-6;
  }
  if (!intoCorner || !square()) return -1;
  // The lead runs from the tool to that element's path: only where it keeps
  // the radius off every corner of the joint all the way.
  std::array<double, 2> foot{};
  if (IsCircle(e)) {
    const double len = std::hypot(tool[0] - e.d6, tool[1] - e.d7), r = std::fabs(e.d1);
    const double onPath = std::fabs(len - (r - radius)) < std::fabs(len - (r + radius)) ? r - radius : r + radius;
    foot = {e.d6 + onPath * lead[0], e.d7 + onPath * lead[1]};
    if (onPath > r) lead = {-lead[0], -lead[1]};
  } else {
    const double off = (tool[0] - e.d6) * lead[0] + (tool[1] - e.d7) * lead[1];
    const double by = off - (off < 0.0 ? -radius : radius);
    foot = {tool[0] - by * lead[0], tool[1] - by * lead[1]};
    if (off > 0.0) lead = {-lead[0], -lead[1]};
  }
  const double fx = foot[0] - tool[0], fy = foot[1] - tool[1], length2 = fx * fx + fy * fy;
  for (const std::array<double, 2>& c : corners) {
    double t = length2 > 1e-18 ? ((c[0] - tool[0]) * fx + (c[1] - tool[1]) * fy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    if (std::hypot(tool[0] + t * fx - c[0], tool[1] + t * fy - c[1]) < radius - 0.0005) return -1;
  }
  return LeadClearOfWalls(run, tool, foot, radius) ? next : -1;
}

// The return pass of a there-and-back cut: the tool stands where the first
// pass left the contour, at the foot of the lead the overrun before this
// pass (0x7410) built on the element the first pass ended on. The pass
// enters by that lead, as a cut-in's lead is entered, and walks back from
// there: an open contour's first pass ends on the element this walk begins
// with; on a closed one the walk begins on the element the tool stands on
// and goes on round past the range's end, and the closing joint brings it
// back onto that element up to the foot.
int RunContext::EnterReturnPass(int lo, int hi) {
  ContourLoopWords& w = core.loop;
  const int on = w.ReturnLeadElement;
  // The lead out ran from the contour to its TO point; the way in runs from
  // the TO point to the contour, as a cut-in's lead does, which picks the
  // crossing of a circle on the TO point's side.
  R0 = w.ReturnLead;
  R0.d2 = -R0.d2;
  R0.d3 = -R0.d3;
  R0.d4 = R0.d6;
  R0.d5 = R0.d7;
  w.ReturnLeadCommand = -1;
  if (on < lo || on > hi) return StopWithError(kErrorNoOverrun);
  // The overrun names the element as the job holds it; a walk over the
  // range the two-axis check rebuilt behind the table (with its bridging
  // arcs) stands on its copy there (the walk was set to the job's
  // element, outside its range, and stopped with error 2011).
  int at = on;
  const int walkLo = std::min(RangeStart, RangeEnd), walkHi = std::max(RangeStart, RangeEnd);
  if (walkLo > hi || walkHi < lo) {
    // A first pass that ended on one of the check's bridging rounds left
    // the tool on that round's path: the way back begins on the round, as
    // the lead kept for it was built onto it. Begun on the range's end, as
    // the overrun names it, the lead met that element's path far off (45
    // away along the last side's path, outside the pocket; the wall guard
    // stopped the run with error 2069).
    const NcElement& cut = engine.contour.SectionCommand;
    const double offset = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
    at = BridgeRoundIn(*this, w.ReturnEndedOn, offset, walkLo, walkHi);
    if (at < 0) at = CopyOfElementIn(elements, on, walkLo, walkHi);
    if (at < 0) return StopWithError(kErrorNoOverrun);
  }
  // After a first pass entered beside another element than the first (and
  // closed back onto it), this pass closes onto that element too: its lead
  // out is built beside it as the first pass's was (Set_TO), not beside the
  // range's end, whose lead aimed at this element ran along its line far
  // past its start into the wall (stopped with error 2069).
  ContourWords& c = engine.contour;
  if (c.EntryCommand >= 0 && c.EntryElement == on) c.EntryCommand = CommandIndex();
  // Our own construction: the first pass closed onto this element at its
  // start, round the joint with the element before it, and left the tool on
  // that round where it meets this element's path, or on past it: walked on
  // from there, this element's path runs back round its whole circle, and a
  // lead aimed through its drawn start meets its path inside the round. The
  // pass goes on from where the tool stands, onto the element before it,
  // square to that element's path; the closing joint comes back round the
  // joint. (two short sides consumed at an R20.5 arc's start, the lead's foot
  // 0.003 into the side before them, error 2069; the way back ran the R35.8
  // path round the long way from less than 0.0001 past where the bridging
  // round's path touches it, error 2069.)
  if (IsClosedChain(elements, lo, hi)) {
    const NcElement& cut = engine.contour.SectionCommand;
    const double radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
    const std::array<double, 2> tool = c.LastCommandPoint;
    std::array<double, 2> lead{};
    const int beside = ElementPastToolAtJoint(*this, at, walkLo, walkHi, RangeStep, radius, tool, lead);
    if (beside >= 0) {
      R0.d2 = lead[0];
      R0.d3 = lead[1];
      R0.d4 = R0.d6 = tool[0];
      R0.d5 = R0.d7 = tool[1];
      at = beside;
    }
  }
  if (at == RangeStart) return 0;
  // The first pass ended off the start of this walk on a contour that does
  // not close: walking on from there would leave part of it uncut, and
  // joining the lead to this walk's first element would cut across it.
  if (!IsClosedChain(elements, lo, hi)) return StopWithError(kErrorNoOverrun);
  w.WrapFrom = RangeStart - RangeStep;
  w.WrapTo = at - RangeStep;
  // Our own construction: where the element the pass begins on is one of
  // several arcs of one circle and the lead meets that circle before its
  // start, on an arc of the circle further back than the one walked before
  // it, the pass began on that arc, and the cut from the foot ran over the
  // arcs between: the walk ends on the arc the foot lies on, where the
  // lead out meets it ahead of the tool (a boss's R2.5 round drawn as
  // three arcs, the way back entered on the first arc's circle within the
  // third; the walk ended on the second and its lead out ran round the
  // whole circle to the foot, 0.005 into the round's wall, error 2069).
  // The arcs are looked for round the range the walk goes over: over the
  // copy the two-axis check rebuilt behind the table, round that copy, not
  // round the job's own range (a pocket's R2.8 round drawn as three arcs,
  // the way back begun on the copy of the first; the arc before it was
  // taken from the job's range, the walk ended on that element outside the
  // copy, and the closing cut ran 0.015 into the wall of the side before
  // the round, error 2069).
  if (IsCircle(elements[at])) {
    const bool backwards = RangeStep < 0;
    const double px = R0.d6, py = R0.d7;
    const bool overCopy = walkLo > hi || walkHi < lo;
    const int roundLo = overCopy ? walkLo : lo, roundHi = overCopy ? walkHi : hi;
    int k = at;
    for (int n = roundHi - roundLo; n > 0 && !WithinArc(elements[k], backwards, px, py); --n) {
      int before = k - RangeStep;
      if (before > roundHi) before = roundLo;
      if (before < roundLo) before = roundHi;
      if (before == at || !ArcsOfOneCircle(elements[at], elements[before])) break;
      k = before;
    }
    if (k != at && WithinArc(elements[k], backwards, px, py)) w.WrapTo = k;
  }
  // The range it goes round holds what the first fetch passed over at its
  // head (elements the offset consumed at the named range's end, walked
  // backwards, or at its start): the element walked before either end is
  // the other end across them (three pieces of an R4.68 round consumed at
  // the range's end; the way back took the side before them as meeting the
  // R20 arc after them as drawn, went round the side's end and stopped
  // with error 2069, 1.3 into the round's wall).
  int wrapLo = walkLo, wrapHi = walkHi;
  if (walkLo >= lo && walkHi <= hi) {
    const auto consumed = [&](int i) { return (elements[i].flags & 0xFFFF) == kConsumedMark; };
    while (wrapLo - 1 >= lo && consumed(wrapLo - 1)) --wrapLo;
    while (wrapHi + 1 <= hi && consumed(wrapHi + 1)) ++wrapHi;
  }
  w.WrapLo = wrapLo;
  w.WrapHi = wrapHi;
  RangeStart = at;
  return LoadAsNextElement(*this, at);
}

// The overrun command that takes this contour's end: the first overrun
// after the contour command, before anything that begins another cut or
// ends the process; -1 for none.
int RunContext::OverrunAfter(int commandIndex) const {
  for (int i = commandIndex + 1; i > 0 && i < job.JobElementCount && i < elements.ElementCount; ++i) {
    switch (elements[i].code & 0xFF00) {
      case kOverrunCommand:
        return i;
      case kContourCommand:
      case 0x7300:  // the next cut-in
      case 0x6100:  // the next process
      case 0x7200:  // the process end
      case 0x6900:  // the end of machining
      case 0xFF00:  // the end of the data
        return -1;
      default:
        break;
    }
  }
  return -1;
}

// The index of the first line or arc of a character's next stroke when the
// element at `at` is the last of its stroke, else -1: the CAM data writes a
// point where each stroke ends, and the next stroke begins away from where
// this one ends. (Elements that do not meet with no point between them are
// refused before the walk; strokes that meet are cut as one.) Only the
// elements between `at` and `end`, the walk's range end, are looked at.
static int NextStrokeAfter(const ElementTable& elements, int at, int end, int step) {
  if (at == end || step == 0) return -1;
  const int lo = std::min(at, end), hi = std::max(at, end);
  int next = at + step;
  bool pointBetween = false;
  while (next >= lo && next <= hi && !IsLineOrArc(elements[next])) {
    pointBetween = pointBetween || IsPoint(elements[next]);
    next += step;
  }
  if (next < lo || next > hi || !pointBetween) return -1;
  const NcElement& here = elements[at];
  const NcElement& after = elements[next];
  if (!IsLineOrArc(here)) return -1;
  // A backward walk runs each element from its drawn end to its start.
  const std::array<double, 2> a = step > 0 ? DrawnEnd(here) : DrawnStart(here);
  const std::array<double, 2> b = step > 0 ? DrawnStart(after) : DrawnEnd(after);
  return std::hypot(a[0] - b[0], a[1] - b[1]) > 0.001 ? next : -1;
}

// The walk leaves its last element in R0, joined to nothing: the overrun
// cuts it up to its lead. With no overrun to come it would be lost (and an
// escape would start where the element before it ended), so it is cut
// here, up to a lead square to it through its end in walking order, or,
// after the closing joint, through the point where the cut began, or
// through `endPoint` when one is given.
int RunContext::CutLastElementToItsEnd(int closing, const std::array<double, 2>* endPoint) {
  const int index = closing >= 0 ? closing : RangeStart;
  if (!CheckedIndex(index)) return kStopRun;
  const NcElement last = elements[index];
  if (IsPoint(last)) return 0;
  const bool backwards = RangeStep < 0;
  double toX = last.d4, toY = last.d5;
  if (endPoint != nullptr) {
    toX = (*endPoint)[0];
    toY = (*endPoint)[1];
  } else if (closing >= 0) {
    toX = engine.contour.ReferenceSlot.d6;
    toY = engine.contour.ReferenceSlot.d7;
  } else if (backwards) {
    toX = IsCircle(last) ? last.d2 : last.d6;
    toY = IsCircle(last) ? last.d3 : last.d7;
  }
  const int keptStart = RangeStart, keptEnd = RangeEnd, keptStep = RangeStep;
  const NcElement keptR0 = R0;
  R1 = NcElement{};
  if (PlaceLeadElement(last, toX, toY, 1, backwards) != 1) return StopWithError(kErrorRejoin);
  R1.d4 = R1.d6;
  R1.d5 = R1.d7;
  // The lead is not part of the contour: it is not offset with it, so the
  // cut ends at the foot of the lead on the offset element.
  const int keptOffsetMode = core.OffsetMode;
  core.OffsetMode = 0;
  TraceStep(143, 9);
  const int result = RunContourCommand();
  core.OffsetMode = keptOffsetMode;
  RangeStart = keptStart;
  RangeEnd = keptEnd;
  RangeStep = keptStep;
  if (result == kStopRun || AbortFlag != 0) return kStopRun;
  R1 = R0;
  R0 = keptR0;
  return 0;
}

int RunContext::HabGooLoop() {
  ContourWords& c = engine.contour;
  ContourLoopWords& w = core.loop;
  // 1. A loop inside a loop leaves the outer loop's marks alone.
  if (!CheckedIndex(RangeStart) || !CheckedIndex(RangeEnd)) return kStopRun;
  int lo = std::min(RangeStart, RangeEnd), hi = std::max(RangeStart, RangeEnd);
  // An element the first fetch skipped at the start (it vanished under the
  // offset) is still the contour's: a closed contour is closed, and a return
  // pass wraps round, over the whole range.
  if (w.NamedRangeLo >= 0 && w.NamedRangeLo <= lo && w.NamedRangeHi >= hi &&
      CheckedIndex(w.NamedRangeLo) && CheckedIndex(w.NamedRangeHi)) {
    lo = w.NamedRangeLo;
    hi = w.NamedRangeHi;
  }
  w.NamedRangeLo = w.NamedRangeHi = -1;
  const bool markedHere = (elements[lo].flags & kRangeInUse) == 0;
  if (markedHere) MarkRange(elements, lo, hi, true);
  w.WalkClosed = IsClosedChain(elements, lo, hi) ? 1 : 0;

  // A contour the walk cannot cut stops here, before the tool comes down:
  // elements that do not meet (no stroke end between them), or an area cut
  // over a contour that encloses nothing. The list names the element.
  {
    const int apart = FirstElementApart(elements, lo, hi);
    const bool openArea = (R2.code & 0xFFF0) == kSideTestVariant && !EnclosesArea(elements, lo, hi);
    if (apart >= 0 || openArea) {
      if (markedHere) MarkRange(elements, lo, hi, false);
      const int number = elements[apart >= 0 ? apart : lo].number;
      host.AddListLine(platform::Sjis(apart >= 0 ? "＊＊＊ 輪郭 No." + std::to_string(number) + " の要素がつながっていません ＊＊＊"
                                                 : "＊＊＊ 輪郭 No." + std::to_string(number) + " は閉じていません：区域切削は出来ません ＊＊＊"));
      return StopWithError(apart >= 0 ? kErrorContourFigure : kErrorZoneContour);
    }
  }
  // An area cut clears the region of tool centres at its depth: a path of
  // its own, not a walk of the contour.
  if ((R2.code & 0xFFF0) == kSideTestVariant) {
    c.EntryFootPending = 0;
    c.EntryFootOpenPending = 0;
    w.ContourPassBits |= 0x50;
    const int cut = ContourSubPass(lo, hi);
    if (markedHere) MarkRange(elements, lo, hi, false);
    return cut == kStopRun || AbortFlag != 0 ? kStopRun : 0;
  }

  // 2. The two-axis check: a contour the offset leaves nothing of is not cut.
  const int checkedLo = std::min(RangeStart, RangeEnd), checkedHi = std::max(RangeStart, RangeEnd);
  int copyLo = -1, copyHi = -1;  // the copy of the whole range the check rebuilt, if it did
  if (core.SideCheckFlags != 0 || R2.code == kContourCommand) {
    if ((R2.code & 0xFFF0) == kSideTestVariant) w.TwoAxisStep = R2.d1;
    if (job.ToolOffsetNumber == 0) {
      // The check copies the whole named range when it rebuilds it, and
      // leaves the copy's extent in the same words.
      w.NamedRangeLo = lo;
      w.NamedRangeHi = hi;
      const int count = cal_2ax();
      copyLo = w.NamedRangeLo > hi ? w.NamedRangeLo : -1;
      copyHi = w.NamedRangeLo > hi ? w.NamedRangeHi : -1;
      w.NamedRangeLo = w.NamedRangeHi = -1;
      if (count == kStopRun || AbortFlag != 0) return kStopRun;
      if (count > 7) {
        // The offset leaves too little of the contour to cut: the list names
        // it, as the marking below names a contour the tool fits nowhere
        // along. Where the pass stands at the wall's own offset (every pass
        // of a depth call does) the wall stays uncut, and the program must
        // not look finished.
        host.AddListLine(NotCutLine(elements[lo].number));
        if (InDepthCall()) job.RunIncomplete = 1;
        engine.call.ContourPassWord = kNothingCut;
        return 0;
      }
    }
  }

  // What the offset consumes (a chamfer or step the tool cannot follow, a
  // notch narrower than it) is left out of the walk, as an element that
  // cannot be fetched is: cutting it would take the tool into the wall
  // beside it. A closed contour the tool fits nowhere along, or an open one
  // whose walls it reaches nowhere, is not cut at all: the message list
  // names it and the program is marked incomplete.
  // The way back of a there-and-back cut walks the range backwards with the
  // tool on the same side of the wall: what it consumes is the same (the
  // way back cut a 1 mm step 2.9 into the wall).
  // Our own marking, beside the two-axis check's: the marks of that check's
  // trial walk alone (arcs turned inside out, and what the successor
  // resolution refuses) leave a 0.01-2 mm chamfer in a pocket corner
  // unconsumed (chamfer-1/inside/mid/plain: the walk heads into the wall and
  // the guard stops it with error 2069), as they do for 141 jobs of the
  // contour corpus that pass with this marking.
  w.OffsetConsumed = 0;
  WalkJoins.clear();
  int consumedFrom = -1, consumedTo = -1;  // a closed range marked here
  double consumedOffset = 0.0;
  if (R2.code == kContourCommand && c.OneShotMark == 0 && std::abs(RangeStep) == 1 && core.OffsetMode == 1 &&
      CommandIndex() > 0 && CommandIndex() < elements.ElementCount) {
    const NcElement& command = elements[CommandIndex()];
    const double offset = (command.flags & 3) != 0 ? command.d1 : 0.0;
    // What the walk goes over: the range, or its copy with the two-axis
    // check's bridges behind the table (with what the first fetch skipped
    // at its head).
    const int walkLo = std::min(RangeStart, RangeEnd), walkHi = std::max(RangeStart, RangeEnd);
    const bool rebuilt = walkLo > hi;
    const bool wholeCopy = rebuilt && copyLo >= 0 && copyLo <= walkLo && copyHi >= walkHi;
    const int from = rebuilt ? (wholeCopy ? copyLo : walkLo) : lo;
    const int to = rebuilt ? (wholeCopy ? copyHi : walkHi) : hi;
    const bool closed = IsClosedChain(elements, from, to);
    // Where the tool comes down, the cut-in's TO point, tells which part of
    // a pocket parted by a mouth narrower than the tool it cannot get into
    // (every pass of a depth call comes down where the first did). Not
    // where a MOVE frame or a transform moves the contour but not the
    // cut-in point. The way back of a there-and-back cut runs where the
    // first pass ran, and is told where that pass came down: told nothing,
    // its marking kept the side of the narrow mouth beyond the first pass's
    // walk (a pocket whose bulb lies behind a slot 15.8 wide under a Ø16
    // tool; the way back joined the arc below the slot to the slot's near
    // side, which the first pass had left out, and went 0.036 into the far
    // side's wall, error 2069).
    std::optional<std::array<double, 2>> comeDown;
    const bool comeDownFree = closed && job.TransformActive == 0 && job.MoveStack.empty() && core.TransformKey == 0;
    if (comeDownFree && w.ReturnPassPending == 0) {
      if (IsEntryLead(R0)) {
        comeDown = std::array<double, 2>{R0.d6, R0.d7};
      } else if (InDepthCall() && IsEntryLead(c.ReferenceSlot)) {
        comeDown = std::array<double, 2>{c.ReferenceSlot.d6, c.ReferenceSlot.d7};
      }
    } else if (comeDownFree && w.FirstPassComeDownKept != 0) {
      comeDown = w.FirstPassComeDown;
    }
    // Where the walk begins tells the room where the tool comes down in no
    // room of the curve (a closed contour whose cut-in stands on its first
    // point, on the drawn corner, as a compound's members after the first
    // are entered): the other rooms are recesses it cannot come into, as
    // where the tool comes down inside a room (told every room, the walk
    // went down the neck from the room it began in and stopped with error
    // 2009). Not where a call walks the contour from a distance along it.
    // The way back of a there-and-back cut runs in the room the first pass
    // began in.
    std::optional<WalkStart> walkStart;
    if (closed && w.ReturnPassPending == 0) {
      if ((job.CallOnActive == 0 || InDepthCall()) && RangeStart >= from && RangeStart <= to) {
        walkStart = WalkStart{RangeStart, RangeStep < 0};
      }
    } else if (closed && w.FirstPassStartPlace >= 0 && from + w.FirstPassStartPlace <= to) {
      walkStart = WalkStart{from + w.FirstPassStartPlace, w.FirstPassStartBackwards != 0};
    }
    if (w.ReturnPassPending == 0) {
      w.FirstPassComeDownKept = comeDown ? 1 : 0;
      if (comeDown) w.FirstPassComeDown = *comeDown;
      w.FirstPassStartPlace = walkStart ? walkStart->element - from : -1;
      w.FirstPassStartBackwards = walkStart && walkStart->backwards ? 1 : 0;
    }
    const OffsetConsumption consumption = MarkOffsetConsumed(elements, from, to, offset, closed,
                                                             comeDown ? &*comeDown : nullptr,
                                                             walkStart ? &*walkStart : nullptr);
    w.OffsetConsumed = 1;
    WalkJoins = consumption.joins;
    std::sort(WalkJoins.begin(), WalkJoins.end(), [](const OffsetConsumption::Join& a, const OffsetConsumption::Join& b) {
      return a.from != b.from ? a.from < b.from : a.to < b.to;
    });
    // One arc left of a closed contour is cut round its whole path where
    // that keeps clear (a disc of R12.5 with an R6.8 bite cut outside with
    // a radius of 8; the bite's arc was consumed and the disc's 66 of wall
    // was left uncut in a program that looked finished).
    const bool loneArc = closed && consumption.left == 1 && LoneArcPathKeepsClear(elements, from, to, offset);
    if (consumption.consumed > 0 && consumption.left < (closed ? 2 : 1) && !loneArc) {
      if (markedHere) MarkRange(elements, lo, hi, false);
      host.AddListLine(NotCutLine(elements[lo].number));
      job.RunIncomplete = 1;
      engine.call.ContourPassWord = kNothingCut;
      return 0;
    }
    // A recess the tool cannot come into is named, and the program marked
    // unfinished: its walls stay uncut while the rest is cut.
    for (const std::array<int, 2>& recess : consumption.recesses) {
      host.AddListLine(RecessNotCutLine(*this, recess[0], recess[1], from, to));
      job.RunIncomplete = 1;
    }
    if (closed) {
      consumedFrom = from;
      consumedTo = to;
      consumedOffset = offset;
    }
  }

  // 3.
  if (c.OneShotMark != 0 && JoinRunBoundaries() == kStopRun) return kStopRun;

  // 4. A range that begins with a point begins at the element after it.
  if (IsPoint(R1)) {
    RangeStart += RangeStep;
    if (!CheckedLoad(R1, RangeStart)) return kStopRun;
    const int fetched = FetchNextElement(0);
    if (fetched == kStopRun || AbortFlag != 0) return kStopRun;
    if (fetched != 1) {
      engine.call.ContourPassWord = kNothingCut;
      return 0;
    }
  }

  // 5. A call that walks a contour from a distance along it enters the
  // contour there; every pass of a depth call enters it as the first pass
  // did, from the cut-in's lead kept in the reference slot.
  // The return pass of a there-and-back cut enters where the first pass
  // left the contour, in a call as outside one.
  w.WrapFrom = w.WrapTo = w.WrapLo = w.WrapHi = -1;
  const bool returnPass = w.ReturnPassPending != 0;
  // A later pass of a depth call enters by the cut-in's lead as the first
  // did, though the lead out after the pass before names the last element
  // now (an open contour whose 0.1 first arc the offset turns over; the
  // second depth took the last element for the first, cut the second side
  // from the crossing of the two paths and left 0.4 of its wall uncut in a
  // program that looked complete).
  c.WalkLeadElement = !returnPass && InDepthCall() && c.EntryLeadElementIndex > 0 ? c.EntryLeadElementIndex : -1;
  if (w.ReturnPassPending != 0) {
    w.ReturnPassPending = 0;
    if (EnterReturnPass(lo, hi) == kStopRun || AbortFlag != 0) return kStopRun;
    // Over the copy the two-axis check rebuilt behind the table the range
    // the pass goes round is widened over what the offset consumed at the
    // copy's ends, as it is over the job's own range (a pocket's R4.05
    // round drawn as three arcs, consumed under a radius of 6, at both
    // ends of the copy; the way back saw only the arc at its head, found
    // no way round the rest and stopped with error 2009).
    if (w.WrapTo >= 0 && consumedFrom > hi) {
      const auto consumed = [&](int i) { return (elements[i].flags & 0xFFFF) == kConsumedMark; };
      while (w.WrapLo - 1 >= consumedFrom && consumed(w.WrapLo - 1)) --w.WrapLo;
      while (w.WrapHi + 1 <= consumedTo && consumed(w.WrapHi + 1)) ++w.WrapHi;
    }
  } else if (InDepthCall()) {
    // Every pass enters as the first did: the lead is joined to the first
    // element as the set-up joins it (where they cross), never as a corner
    // between two contour elements, whose elements both stand at the offset.
    R0 = c.ReferenceSlot;
    core.TransformMode = 2;
  } else if (job.CallOnActive != 0 && BuildCallEntryElement() == kStopRun) {
    return kStopRun;
  }

  // A first element the offset consumes cannot be fetched, as no element
  // it consumes can: the walk begins at the first one it keeps, which the
  // cut-in's lead was aimed at (Set_TO, where its TO point stands over
  // that element). Cut first, the consumed element's path would run
  // backwards beside the walls round it, and the wall between the kept
  // elements' crossing and the lead's foot would stay uncut. The closing
  // joint then comes back onto the kept element.
  auto consumed = [&](int i) { return i >= consumedFrom && i <= consumedTo && (elements[i].flags & 0xFFFF) == kConsumedMark; };
  // Where the lead cannot be aimed at the first kept element (its TO point
  // stands before that element's start, beside the outside corner behind
  // the consumed one), the walk begins on the consumed element's path, from
  // the lead's foot to where it meets the kept element's path. The wall of
  // the kept element before that meeting is reached only from round the
  // corner behind the consumed element: the walk closes onto the kept
  // element across the consumed one, up to where its cut began (the last
  // side ran on to the lead's foot beside the corner and 0.35 of the first
  // arc's wall stayed uncut in a complete program).
  int closeOnKept = -1;
  int closeOnKeptUnclosed = -1;  // the same, only where no other closing joint is made
  bool closesAcrossRun = false;
  // Whether the element walked before `start`, round the closed range, is
  // consumed too.
  const auto closesAcrossConsumed = [&](int start) {
    const int span = consumedTo - consumedFrom + 1;
    int behind = start - RangeStep;
    if (behind < consumedFrom) behind += span;
    if (behind > consumedTo) behind -= span;
    return consumed(behind);
  };
  // A closed contour entered beside another element than its first (the
  // lead to the first could not be cut: Set_TO) begins on that element:
  // the element of the walked range it names, or -1. So also where the
  // offset consumes the first element: the lead is aimed at the element
  // beside, and the walk begun on the consumed element's path met no
  // crossing with it (error 2016: a 0.01 side first and
  // the cut-in beside the last side).
  const auto entryBeside = [&]() {
    if (returnPass || !(job.CallOnActive == 0 || InDepthCall()) || c.EntryElement < 0 ||
        c.EntryCommand != CommandIndex() || c.OneShotMark != 0 || !IsClosedChain(elements, lo, hi)) {
      return -1;
    }
    const int walkLo = std::min(RangeStart, RangeEnd), walkHi = std::max(RangeStart, RangeEnd);
    int at = c.EntryElement;
    if (at < walkLo || at > walkHi) at = CopyOfElementIn(elements, at, walkLo, walkHi);
    if (at < walkLo || at > walkHi || at == RangeStart || (elements[at].flags & 0xFFFF) == kConsumedMark) return -1;
    return at;
  };
  w.StartsOnConsumed = -1;
  if (consumedFrom >= 0 && !returnPass && (job.CallOnActive == 0 || InDepthCall()) && consumed(RangeStart) &&
      (R0.code & 0xFF00) == kCodeLine && entryBeside() < 0) {
    int kept = RangeStart;
    for (int k = 0; k <= consumedTo - consumedFrom && consumed(kept); ++k) kept += RangeStep;
    if (kept >= consumedFrom && kept <= consumedTo && kept != RangeEnd && !consumed(kept)) {
      if (EntryOnKeptElement(elements, consumedFrom, consumedTo, kept, RangeStep < 0, consumedOffset, R0.d6, R0.d7)) {
        RangeStart = kept;
        AimEntryLeadAt(*this, kept, consumedOffset);
        if (const int stop = LoadAsNextElement(*this, RangeStart); stop != 0) return stop;
      } else if (kept == RangeStart + RangeStep || closesAcrossConsumed(RangeStart) ||
                 // (below)
                 WallLeftBeforeConsumedStart(elements, consumedFrom, consumedTo, RangeStart, RangeStep < 0,
                                             consumedOffset) ||
                 // (below)
                 ConsumedJointInNextWall(elements, consumedFrom, consumedTo, RangeStart, RangeStep < 0,
                                         consumedOffset)) {
        // Also where more than one element is consumed before the first kept
        // one and the closing joint would come onto the consumed one across
        // consumed elements too: it comes back onto the kept element across
        // the whole run instead, never onto the consumed element it began
        // on, whose path the joint meets past the run (the two pieces of an
        // R76 arc and the bottom and far side of a slot narrower than the
        // tool consumed; closed onto the arc, the top side's path met the
        // arc's circle and the walk stopped with error 2009, the top side's
        // wall uncut). Where the element before it is kept the closing joint
        // onto it is one as drawn and stands.
        // So too where the kept element comes right after the one it began
        // on and the element before that is consumed as well: closed onto
        // the consumed element, the joint would come round the run behind
        // it onto its path where that path starts, in the kept element's
        // wall (a 1.25 side consumed between a consumed 0.33 side and the
        // side after it, its path 7.1 from that side's wall under a radius
        // of 8; the closing joint stopped with error 2009 and 19 of wall
        // stayed uncut).
        // So too where more than one element is consumed before the kept one
        // and the path of the kept element before them meets the first
        // consumed element's past that element's reach (our own construction;
        // three sides of 0.02-0.06 consumed after an R17.3 arc under a radius
        // of 8; closed onto the first short side's path, which the arc's path
        // meets 9 degrees before the arc's end, 0.95 of the arc's wall stayed
        // uncut).
        // So too where the element before it is kept but its path meets the
        // consumed element's past that element's reach, so that the joint as
        // drawn would leave the kept element's wall on from there uncut
        // (WallLeftBeforeConsumedStart; a 0.018 side consumed after an R11
        // arc, their paths meeting 4.08 from the side; a boss entered on a
        // 0.015 side under a radius of 3; a pocket's 2.0 step after its top
        // side under a radius of 6. Each was refused with error 2009):
        // closed across the consumed element onto the kept one, the kept
        // elements' paths join as they do wherever the offset consumes what
        // lies between them.
        // So too where the kept element's path meets the consumed element's
        // only in the wall of the element after it (ConsumedJointInNextWall;
        // a boss entered on a 0.0057 side, the 0.006 side after it consumed
        // before an R8.31 hollow; closed onto the consumed side, the first
        // side's path ran on to that crossing 0.68 into the hollow's wall,
        // error 2069). Also where more than one element is consumed before
        // the kept one and the crossing lies in the wall of any of them
        // after the first, or of the kept one (our own: a pocket's V whose
        // bottom, a 0.014 and a 0.98 side, is consumed under a radius of 5;
        // the walk began on the 0.014 side's path, and closed back onto it
        // the last side's path met it 4.51 from the V's far tip, error
        // 2069).
        // So too where the walk, begun on the consumed line's path past
        // where the kept paths before it meet that path, runs on to a
        // crossing with the kept element's path ahead of the lead's foot:
        // the closing joint onto the line, and the line's path from there to
        // that crossing, stay too far from the kept element's wall before
        // the crossing (WallLeftBehindConsumedHeadPath; our own: a pocket
        // entered on a 0.19 first side before an R24.6 arc under a radius of
        // 5; the side's path ran through the arc's path, the walk went on to
        // the far crossing, and 7.5 of the arc's wall stayed uncut in a
        // program that looked finished).
        closesAcrossRun = closesAcrossConsumed(RangeStart) ||
                          WallLeftBeforeConsumedStart(elements, consumedFrom, consumedTo, RangeStart, RangeStep < 0,
                                                      consumedOffset) ||
                          ConsumedJointInNextWall(elements, consumedFrom, consumedTo, RangeStart, RangeStep < 0,
                                                  consumedOffset) ||
                          WallLeftBehindConsumedHeadPath(elements, consumedFrom, consumedTo, RangeStart, RangeStep < 0,
                                                         consumedOffset, R0.d6, R0.d7);
        closeOnKept = kept;
        w.StartsOnConsumed = RangeStart;
      } else {
        // More than one element consumed before the first kept one, the
        // element before them kept: the walk ends on that element, and
        // unless the closing joint of ClosingElementOfWalk brings it back
        // onto the element it began on, the corner between it and the first
        // kept element is never gone round, and the kept element's wall
        // between that corner and where its cut began stays uncut. The walk
        // closes onto the kept element across the consumed ones then, as
        // the walk's own advance joins kept elements across a consumed run
        // (a boss entered on the first of two 0.06 steps; the last side's
        // path ended past its outside corner and 1.1 of the R13.1 arc's
        // wall after the steps stayed uncut, the program complete).
        closeOnKeptUnclosed = kept;
      }
    }
  }

  // An open contour whose cut-in's lead was aimed past its first element
  // (the first one's path lies in the next one's wall) begins there.
  c.OpenEntryElement = -1;
  // (The first fetch may have passed over an arc the offset turns inside
  // out already.)
  if (consumedFrom < 0 && !returnPass && (job.CallOnActive == 0 || InDepthCall()) && IsEntryLead(R0) &&
      R2.code == kContourCommand && c.OneShotMark == 0 && CommandIndex() > 0 && CommandIndex() < elements.ElementCount) {
    const NcElement& command = elements[CommandIndex()];
    const double offset = (command.flags & 3) != 0 ? command.d1 : 0.0;
    int entry = OpenEntryPastFirstElement(elements, lo, hi, RangeStep < 0, offset, R0.d6, R0.d7);
    // Where the two-axis check rebuilt the range behind the table (bridging
    // arcs), the walk goes over that copy: it begins on the entry element's
    // copy there (the walk began on the first element's path, which the
    // lead aimed at the element after it met in that element's wall; the
    // run stopped with error 2007).
    const int walkLo = std::min(RangeStart, RangeEnd), walkHi = std::max(RangeStart, RangeEnd);
    if (entry >= lo && entry <= hi && walkLo > hi) entry = CopyOfElementIn(elements, entry, walkLo, walkHi);
    const bool inWalk = walkLo > hi ? entry >= walkLo && entry <= walkHi : entry >= lo && entry <= hi;
    if (inWalk && (entry - RangeStart) * RangeStep > 0) {
      RangeStart = entry;
      if (const int stop = LoadAsNextElement(*this, RangeStart); stop != 0) return stop;
    }
    if (entry >= 0 && entry == RangeStart) c.OpenEntryElement = entry;
  }

  // A closed contour entered beside another element than its first (the
  // lead to the first could not be cut: Set_TO) begins on that element,
  // goes on round past the range's end and closes back onto it, as a return
  // pass does, with the range it goes round known to the joins (WrapLo,
  // WrapHi).
  if (closeOnKept < 0) {
    const int walkLo = std::min(RangeStart, RangeEnd), walkHi = std::max(RangeStart, RangeEnd);
    if (const int at = entryBeside(); at >= 0) {
      w.WrapFrom = RangeStart - RangeStep;
      w.WrapTo = at - RangeStep;
      // The range it goes round holds what the first fetch passed over at
      // its head (arcs the offset turns inside out): the element walked
      // before the one after them is the range's last, across them (an
      // R1.2 round first, the join round past the range's end took the
      // last side as meeting the R47.5 arc as drawn and stopped with
      // error 13).
      int wrapLo = walkLo, wrapHi = walkHi;
      while (wrapLo - 1 >= std::max(consumedFrom, 0) && consumed(wrapLo - 1)) --wrapLo;
      while (wrapHi + 1 <= consumedTo && consumed(wrapHi + 1)) ++wrapHi;
      w.WrapLo = wrapLo;
      w.WrapHi = wrapHi;
      RangeStart = at;
      if (const int stop = LoadAsNextElement(*this, at); stop != 0) return stop;
    }
  }

  // 6.
  w.LeadSave = R1;
  if (!CheckedIndex(RangeEnd)) return kStopRun;
  if (IsPoint(elements[RangeEnd]) && RangeEnd != RangeStart) RangeEnd -= RangeStep;
  R1 = w.LeadSave;
  R1.d4 = R1.d6;
  R1.d5 = R1.d7;
  c.SecondRangeWord = 0;
  if (core.TransformMode != 4) core.SnapshotFlags = 0;

  // A closed contour entered part-way along its first element is closed
  // after its last element (see ClosingElementOfWalk).
  // A walk that wraps round ends with the element before the one it began
  // on. A one-shot run cuts only the part between its boundaries, which is
  // never closed, whatever the whole range is.
  core.loop.ClosedOnElement = -1;
  core.loop.ClosedOnKept = 0;
  const int segmentEnd = RangeEnd;
  if (w.WrapTo >= 0) RangeEnd = w.WrapTo;
  // Begun on a kept element right after a consumed one (round the closed
  // range), the closing joint knows where that element's path lies.
  double keptPathSide = 0.0;
  if (consumedFrom >= 0 && consumedFrom < consumedTo && RangeStart >= consumedFrom && RangeStart <= consumedTo &&
      !consumed(RangeStart)) {
    int before = RangeStart - RangeStep;
    if (before < consumedFrom) before = consumedTo;
    if (before > consumedTo) before = consumedFrom;
    if (consumed(before)) keptPathSide = RangeStep < 0 ? -consumedOffset : consumedOffset;
  }
  int closing = c.OneShotMark != 0 ? -1 : ClosingElementOfWalk(lo, hi, keptPathSide);
  // Our own construction: the way back of a there-and-back cut begun at a
  // foot before its first line's drawn start, where the last element's path
  // crosses the line's path ahead of the foot, closes onto the line down to
  // the foot, as the first pass closed onto it. Ended on the last element,
  // the overrun ran that element's path on past the crossing to meet the
  // lead out, aimed at another element (a boss's R6.2 bump after a notch
  // side, entered at their corner, the lead out aimed at the R3.3 round the
  // offset consumes below the side; the way back ran the bump's R12.2 path
  // on round past the side towards the hollow beside it, error 2069).
  if (closing < 0 && returnPass && c.OneShotMark == 0 && R2.code == kContourCommand && w.WrapTo >= 0 &&
      IsClosedChain(elements, lo, hi) && CommandIndex() > 0 && CommandIndex() < elements.ElementCount) {
    const NcElement& command = elements[CommandIndex()];
    const double offset = (command.flags & 3) != 0 ? command.d1 : 0.0;
    if (FootOnFirstLinePastLastJoint(elements, RangeStart, w.WrapTo, RangeStep < 0, offset, c.LastCommandPoint)) {
      closing = RangeStart;
    }
  }
  RangeEnd = segmentEnd;
  if ((closing >= 0 && !(closesAcrossRun && closing == w.StartsOnConsumed)) || w.WrapTo >= 0 || c.OneShotMark != 0) {
    closeOnKept = -1;
  }
  if (closing < 0 && closeOnKept < 0 && closeOnKeptUnclosed >= 0 && w.WrapTo < 0 && c.OneShotMark == 0) {
    closeOnKept = closeOnKeptUnclosed;
    w.StartsOnConsumed = RangeStart;
  }
  if (closeOnKept >= 0) {
    closing = closeOnKept;
    w.ClosedAtStart = 1;
    w.ClosedOnKept = 1;
  }

  // Closed where the cut began on the first element (an exit before it):
  // that is the lead's foot, which the first element's run below writes;
  // the TO point's own place along the element is that foot only for a
  // lead square to it (a fitted lead met an R21.9 path 4 degrees on from
  // its TO point's radial, and the closing cut, ended on that radial,
  // left 0.55 of the first arc's wall uncut).
  const bool closesAtFoot = closing >= 0 && closeOnKept < 0 && !returnPass && w.ClosedAtStart != 0 &&
                            w.ClosedAtCorner == 0 && w.ClosedAtCutStart == 0;

  // 7. The first element.
  RotateTangents();
  TraceStep(143, 7);
  const bool enteredByLead = IsEntryLead(R0);
  c.LeadInPathLength = PathLength;
  if (RunContourCommand() == kStopRun || AbortFlag != 0) {
    // A first element that could not be joined to anything (no cut-in
    // before the contour) must not end the run without a word.
    return AbortFlag != 0 ? kStopRun : StopWithError(kErrorNoCrossing);
  }
  // The first element as it was cut, and where the cut began: the overrun
  // of a closed walk with no closing joint runs on along it.
  w.FirstPathElement = R1;
  // (Where the walk left the tool, as drawn: the written point may be moved
  // by a MOVE frame or a copy's turn.)
  w.CutStartPoint = c.LastCommandPoint;
  w.CutStartLength = PathLength;
  // The turning is counted from here along the walk: the turn from the
  // lead onto the path is none of the walk's.
  w.CutStartTurning = core.Turning.total;
  core.Turning.Restart();
  if (closesAtFoot) w.ClosedStartPoint = w.CutStartPoint;
  c.EntryFoot = c.LastCommandPoint;
  c.EntryFootElement = RangeStart;
  c.EntryFootPending = enteredByLead && c.OneShotMark == 0 && IsClosedChain(elements, lo, hi) ? 1 : 0;
  c.EntryFootOpenPending = enteredByLead && c.OneShotMark == 0 && c.EntryFootPending == 0 ? 1 : 0;
  c.EntryRunBack = 0;
  // The way back of a there-and-back cut comes back onto the element it
  // began on and ends where it began, at the foot of the lead the way out
  // left by: the lead out leaves from there again. An exit point measured
  // on the drawn element can lie past that element's path, in the wall of
  // the element after it (the way back began on an R5.2 path round an
  // R0.2 corner where the path after a consumed 0.3 side meets it; the
  // exit's foot on the drawn corner lay 22 degrees further round, and the
  // closing cut ran on to it 0.06 into that side's wall).
  if (returnPass && closing >= 0 && w.ClosedAtStart == 0 && w.ClosedAtCorner == 0 && w.ClosedAtCutStart == 0) {
    w.ClosedAtStart = 1;
    w.ClosedStartPoint = w.CutStartPoint;
  }
  // Our own construction: the cut began on the circle of a first arc drawn
  // with others of its circle, the walk's last element among them, where
  // no arc of it is drawn (a hollow entered from within its circle across
  // the part it leaves open). The first arc, followed by another of its
  // circle, is cut from there on round in its own sense, over the last
  // arcs' walls and the first arc's start, as the stepping of a first arc
  // goes on round a circle drawn in arcs. The last arc cut to its end then
  // closes the wall; a closing joint onto the first arc up to the foot, as
  // its place round from the first arc's start, ran round the circle again
  // past what the first cut ran (a pocket's R7.8 hollow drawn as four arcs
  // over 132 degrees, entered with the foot at 197 degrees; the closing
  // cut ran 0.1 into the side after the arcs, error 2069).
  // That holds only where the walk leaves the circle (its joint with the
  // element after the arcs) further round from the foot than the first
  // arc's start. Where it leaves the circle before reaching that start, the
  // run over the arcs cut nothing of their walls, and the closing joint
  // onto the first arc, up to the foot, is the only cut of them (a pocket's
  // R3.82 hollow drawn as three arcs at the start and one at the end, Ø6,
  // entered with the foot 1 degree before the side after the arcs meets the
  // hollow's path; the walk left the circle there at once, and without the
  // closing joint 4.06 of the hollow's wall stayed uncut in a program that
  // looked finished). So the choice waits until the walk leaves the circle
  // (hollowFirst).
  int hollowFirst = -1;
  if (closing == RangeStart && closeOnKept < 0 && !returnPass) {
    const int last = w.WrapTo >= 0 ? w.WrapTo : RangeEnd;
    if (NextArcOnSameCircle(elements, RangeStart, RangeStep < 0 ? -1 : 1, 0.001) &&
        OffEveryArcOfFirstCircle(elements, lo, hi, RangeStart, last, RangeStep < 0 ? -1 : 1, w.CutStartPoint[0],
                                 w.CutStartPoint[1])) {
      hollowFirst = closing;
    }
  }
  const auto dropClosing = [&] {
    closing = -1;
    hollowFirst = -1;
    w.ClosedAtStart = 0;
    w.ClosedAtCorner = 0;
    w.ClosedAtCutStart = 0;
  };
  w.RunOnFirstElement = 0;
  RotateR1Element();
  if (SnapshotElements() == kStopRun) return kStopRun;
  c.SnapshotCommandCode = R2.code;
  if (w.ClosedAtCutStart != 0) {
    w.ClosedAtCutStart = 0;
    // Only a cut that began further along the first element than its drawn
    // start: before it (beside an outside corner) the path along the
    // element begins at the drawn start's offset, and the closing cut ends
    // there.
    const NcElement& first = elements[closing];
    const std::array<double, 2> s0 = w.ClosedStartPoint, cut = {output.TargetX, output.TargetY};
    double along = 0.0;
    if (IsCircle(first)) {
      const double sense = (first.d1 > 0.0) == (RangeStep > 0) ? 1.0 : -1.0;
      along = sense * ((s0[0] - first.d6) * (cut[1] - first.d7) - (s0[1] - first.d7) * (cut[0] - first.d6));
      // Our own construction: half a turn round from the start the cross
      // product is 0 and tells neither way; that place is no start. Within
      // the arc's sweep the cut began on it, further round; past its end it
      // lies before the start, on the rest of the circle (a pocket's R10.11
      // circle drawn as arcs of 145 and 215 degrees, entered at their joint
      // under a radius of 8; the TO point lay past the circle's centre and
      // the lead met the R2.11 path half a turn from the first arc's start,
      // on the second arc. Taken for the start, the closing cut ended there,
      // and 29.9 of the wall stayed uncut in a program that looked
      // finished).
      const double facing = (s0[0] - first.d6) * (cut[0] - first.d6) + (s0[1] - first.d7) * (cut[1] - first.d7);
      if (std::fabs(along) <= 0.001 && facing < 0.0) {
        const double round = LeadFootAlong(first, RangeStep < 0, cut[0], cut[1], 0.0, 0.0);
        along = round <= TableElementLength(first) + 0.001 ? round : round - kTwoPi * std::fabs(first.d1);
      }
    } else {
      const double sign = RangeStep > 0 ? 1.0 : -1.0;
      along = sign * ((cut[0] - s0[0]) * first.d2 + (cut[1] - s0[1]) * first.d3);
    }
    if (along > 0.001) w.ClosedStartPoint = cut;
    // The way back of a cut there and back ends where it began. Its foot lies
    // on the first element's path before the drawn start, and where the path
    // from the foot on to the place square to that start would come into a
    // wall (the element walked after the first one meets its path between
    // them), nothing of the first element's wall is reached past the foot:
    // the closing cut ends at the foot, as the first pass's cut began there.
    // (Our own: a pocket's 0.33 piece of an R12.3 bump consumed in effect
    // between an R9.7 bump and an R3.5 round under a radius of 6; the closing
    // cut ran on past the foot towards the piece's start, 0.17 into the R9.7
    // bump's wall, error 2069.)
    if (returnPass && along < -0.001 && FootPathToStartIntoWall(*this, first, RangeStep < 0, cut, s0)) {
      w.ClosedStartPoint = cut;
    }
    // Before the start of a first arc whose circle the last element shares,
    // the cut began on that last element: the walk ends there, on the last
    // element, as at an inside corner. Joined again, the first arc would run
    // from its start round to the cut point, a whole circle through the part.
    const NcElement& last = elements[w.WrapTo >= 0 ? w.WrapTo : RangeEnd];
    if (along < -0.001 && ArcsOfOneCircle(first, last) && WithinArc(last, RangeStep < 0, cut[0], cut[1])) {
      w.ClosedAtCorner = 1;
      w.ClosedStartPoint = cut;
    }
  }

  // 8. What waits in the queue is written where the tool stands.
  if (RunQueuedAtLastOutput(false) == kStopRun) return kStopRun;
  core.TransformMode = 4;

  // 9. The rest of the range.
  if (R2.code == kContourCommand) {
    bool firstEndPending = true;
    const bool closedWalk = c.OneShotMark == 0 && IsClosedChain(elements, lo, hi);
    // Each time round the walk moves on by one element of its range (once
    // more round a wrap): more than that is a fault, never an endless walk.
    const int turns = 2 * (std::abs(RangeEnd - RangeStart) + std::abs(w.WrapTo - w.WrapFrom)) + 8;
    bool wrapped = false;
    w.WrappedEndOn = -1;
    for (int turn = 0;; ++turn) {
      if (turn > turns) return StopWithFault("contour walk past the end of its range");
      const int nextStroke = (closing < 0 || hollowFirst >= 0) && w.WrapTo < 0
                                 ? NextStrokeAfter(elements, RangeStart, RangeEnd, RangeStep)
                                 : -1;
      if (nextStroke >= 0) {
        // The next stroke of a character begins away from where this one
        // ends: a move at depth to it would run through the wall. This one
        // is cut to its end; the next is entered by a lead through its
        // start, square to it, as a cut-in's lead, and the tool goes there
        // above the part (the lift of ComputeElementStart).
        SwapR0R1();
        if (CutLastElementToItsEnd(-1) == kStopRun) return kStopRun;
        const NcElement& entered = elements[nextStroke];
        const std::array<double, 2> to = RangeStep > 0 ? DrawnStart(entered) : DrawnEnd(entered);
        R1 = NcElement{};
        R1.code = kCodeLine;
        geom::SetD2(R1, geom::LeadDirection(entered, {to[0], to[1]}, 0, RangeStep < 0));
        R1.d4 = R1.d6 = to[0];
        R1.d5 = R1.d7 = to[1];
        c.StrokeLiftPending = 1;
      }
      const int next = AdvanceToNextElement();
      if (next == kStopRun || AbortFlag != 0) return kStopRun;
      if (next == 0 && w.WrapTo >= 0) {
        // Round past the range's end: the advance moved the last element
        // into R0, and the next advance moves it there again.
        SwapR0R1();
        RangeStart = w.WrapFrom;
        RangeEnd = w.WrapTo;
        w.WrapFrom = w.WrapTo = -1;
        wrapped = true;
        continue;
      }
      if (next == 0 && wrapped) w.WrappedEndOn = HandOverElementOf(elements, job.JobElementCount, RangeStart, lo, hi);
      // The walk never left the first arc's circle: it ran over all of it.
      if (next == 0 && hollowFirst >= 0) dropClosing();
      if (next == 0) {
        if (closing >= 0 && w.ClosedAtCorner != 0) {
          // The cut began where the first element's offset begins: the last
          // element ends on that corner, and nothing of the first is left.
          // Joined again, the first element would run from that point back
          // to it, which an arc takes for a whole circle through the part.
          // An overrun leaves the last element there and runs no further.
          w.ClosedAtCorner = 0;
          w.ClosedOnKept = 0;
          w.ClosedOnElement = HandOverElementOf(elements, job.JobElementCount, RangeStart, lo, hi);
          w.ClosedElementEnd = w.ClosedStartPoint;
          if (!OverrunFollows(CommandIndex()) && CutLastElementToItsEnd(-1, &w.ClosedStartPoint) == kStopRun) {
            return kStopRun;
          }
          break;
        }
        if (closing >= 0 && WalkClosingElement(closing) == kStopRun) return kStopRun;
        if (!OverrunFollows(CommandIndex()) &&
            CutLastElementToItsEnd(closing, closeOnKept >= 0 ? &w.ClosedStartPoint : nullptr) == kStopRun) {
          return kStopRun;
        }
        w.ClosedOnElement = HandOverElementOf(elements, job.JobElementCount, w.ClosedOnElement, lo, hi);
        // Closed where the cut began, on the first element's start: an
        // overrun runs on along the first element, not the last.
        w.RunOnFirstElement = closing < 0 && closedWalk ? 1 : 0;
        break;
      }
      // The lead onto the next stroke is joined to it as the set-up joins a
      // cut-in's lead, never as a corner between two contour elements.
      const bool strokeStart = c.StrokeLiftPending != 0;
      if (strokeStart) {
        c.StartWord = 0;
        core.TransformMode = 2;
      }
      const bool leavesHollow = hollowFirst >= 0 && !ArcsOfOneCircle(elements[hollowFirst], elements[RangeStart]);
      const int result = RunContourCommand();
      if (strokeStart) core.TransformMode = 4;
      c.StrokeLiftPending = 0;
      if (result == kStopRun || AbortFlag != 0) return kStopRun;
      if (leavesHollow) {
        // The run joined the circle's last arc to the element after it and
        // wrote the arc up to that joint: where the tool left the circle.
        // Measured round from the first arc's start in walking order, the
        // run from the foot passed over that start when the joint comes
        // before the foot.
        const bool backwards = RangeStep < 0;
        const NcElement& first = elements[hollowFirst];
        const double foot = LeadFootAlong(first, backwards, w.CutStartPoint[0], w.CutStartPoint[1], 0.0, 0.0);
        const double left = LeadFootAlong(first, backwards, c.LastCommandPoint[0], c.LastCommandPoint[1], 0.0, 0.0);
        constexpr double kSamePlace = 0.001;
        if (left < foot - kSamePlace) {
          dropClosing();
        } else {
          hollowFirst = -1;
        }
      }
      c.EntryFootPending = 0;
      c.EntryFootOpenPending = 0;
      // The run of the second element wrote the first up to its far end:
      // an overrun along the first element stops there.
      if (firstEndPending) {
        w.StartsOnConsumed = -1;
        w.ClosedElementEnd = c.LastCommandPoint;
        firstEndPending = false;
        // The consumed first element's path ended where the kept one's
        // begins: the closing cut ends there.
        if (closeOnKept >= 0) w.ClosedStartPoint = c.LastCommandPoint;
      }
      if (result != 0) break;
    }
    if (hollowFirst >= 0) dropClosing();
  } else if (R2.code == kSetupVariant) {
    c.EntryFootPending = 0;
    c.EntryFootOpenPending = 0;
    return 0;
  }

  w.StartsOnConsumed = -1;

  // A walk over the range the two-axis check rebuilt behind the table
  // (with its bridging arcs) closed on the copy of its first element; the
  // overrun after it knows the range as the job holds it (the way out was
  // aimed at the last element instead, and the closing arc ran the long
  // way round its circle).
  const int rebuiltLo = std::min(RangeStart, RangeEnd);
  if (w.ClosedOnElement >= 0 && w.ClosedOnElement == closing && rebuiltLo > checkedHi && closing > checkedHi) {
    w.ClosedOnElement = RangeStep > 0 ? checkedLo : checkedHi;
  }

  // 10.
  if (markedHere) MarkRange(elements, lo, hi, false);
  return 0;
}

int RunContext::AdvanceToNextElement() {
  core.ContourFlags &= 0xFFFF;
  engine.contour.HairArcPending = 0;
  SwapR0R1();
  // A range that runs away from its end would walk into the next contour.
  if (RangeStep == 0 || (RangeStep > 0 && RangeStart > RangeEnd) || (RangeStep < 0 && RangeStart < RangeEnd)) {
    return StopWithError(kErrorBadElement);
  }
  for (;;) {
    if (RangeStart == RangeEnd) return 0;
    RangeStart += RangeStep;
    if (!CheckedLoad(R1, RangeStart)) return kStopRun;
    if (IsPoint(R1) || R1.code > kLastGeometryCode) continue;

    int request = 0;
    if (core.loop.OffsetConsumed != 0 && (R1.flags & 0xFFFF) == kConsumedMark) {
      // A hollow arc consumed only because its radius rounds to the tool's
      // has its path shrunk to about its centre, not gone: the paths of the
      // elements beside it may cross past that centre, and the tool, kept
      // there, leaves stock on the arc's wall (an R3.9997 round under a
      // radius of 4; the paths crossed 0.21 past its centre and 0.2 stood
      // on its wall in a program that looked finished). The centre itself
      // lies a hair inside the wall: the point taken is the nearest one
      // behind it, away from the arc's middle, that keeps the tool's radius
      // from the whole arc.
      if (IsCircle(R1) && R1.d1 * R2.d1 > 0.0 && RoundTo3Decimals(std::fabs(R1.d1) - std::fabs(R2.d1)) == 0.0) {
        const double r = std::fabs(R1.d1), tool = std::fabs(R2.d1);
        const double a0 = std::atan2(R1.d3 - R1.d7, R1.d2 - R1.d6);
        // An arc whose ends meet is a whole circle.
        double turn = geom::SweepAbout({R1.d6, R1.d7}, R1.d1, {R1.d2, R1.d3}, {R1.d4, R1.d5});
        if (turn <= 0.0) turn = 2.0 * std::numbers::pi;
        const double half = 0.5 * turn, middle = a0 + (R1.d1 > 0.0 ? half : -half);
        const double across = r * std::sin(half);
        const double back = -r * std::cos(half) + std::sqrt(std::max(0.0, tool * tool - across * across));
        // Only where the tool there reaches the arc's middle.
        constexpr double kTouchReach = 0.005;
        if (r + back - tool <= kTouchReach) {
          engine.contour.HairArcTouch = {R1.d6 - back * std::cos(middle), R1.d7 - back * std::sin(middle)};
          engine.contour.HairArcPending = 1;
        }
      }
      continue;
    }
    if (core.SideCheckFlags != 0 && R0.code != kEmptyElement) {
      if ((R1.flags & 0xFFFF) == kConsumedMark) {
        if ((core.ContourFlags & 0x8000) != 0 && IsCircle(R1)) {
          core.SkippedArcCentre = {R1.d6, R1.d7};
          core.ContourFlags |= 0x10000;
        }
        continue;
      }
      request = RangeStep == 1 && R2.d1 == 0.0 ? kResolveModeB : 0;
    }
    // Cut mode 1: an arc the tool cannot follow is left out.
    if (job.ToolOffsetNumber == 1 && core.OffsetMode == 1 && IsCircle(R1) && R1.d1 > 0.0 &&
        R1.d1 - R2.d1 < job.ToolRadius) {
      continue;
    }
    if (IsCircle(R1) && (core.ContourFlags & 0x8000) != 0) core.ContourFlags |= 0x40000;
    const int fetched = FetchNextElement(request);
    if (fetched == kStopRun || AbortFlag != 0) return kStopRun;
    if (fetched == 1) break;
    core.ContourFlags &= 0x1FFFF;
  }
  R1.d4 = R1.d6;
  R1.d5 = R1.d7;
  core.ContourFlags &= 0x1FFFF;
  return 1;
}

int RunContext::SelectOffsetSide() {
  ContourLoopWords& w = core.loop;
  const int groupFlags = engine.stepping.GroupFlags;
  // 1.
  const int s = groupFlags & 7;
  const int selector = s == 3 ? 4 : s == 4 ? 1 : s >= 5 ? 2 : s;
  core.OutputFlags = (core.OutputFlags & 0x3EF8) + selector;
  w.SideSelector = selector;
  // 2.
  if (selector != 0) {
    w.LeadSave = R1;
    if (GroupIndex >= 0 && GroupIndex < elements.ElementCount && elements[GroupIndex].code > 0x2000) {
      core.OutputFlags |= 0x4000;
    }
  } else if (engine.call.CallState == kCallGivesOffset) {
    // 3. The call's offset takes the command's place once.
    engine.call.CallState = 0;
  }
  // 4.
  const int style = groupFlags & 0xF;
  if ((groupFlags & 0x10) != 0) {
    core.OutputFlags |= 0x0900;
  } else if (style == 3 || style == 4) {
    core.OutputFlags |= 0x0100;
  } else {
    core.OutputFlags &= ~0x0100;
  }
  // 5. The command save slot: the command with the group's flags and its
  // side, for the routines that look at the group later.
  w.CommandSave = R2;
  w.CommandSave.d5 = R2.d5;
  w.CommandSave.flags = groupFlags;
  const std::uint32_t sideCode = static_cast<std::uint32_t>((R2.flags >> 16) & 0xF);
  w.CommandSave.d6 = JoinFixedPoint(sideCode, static_cast<std::uint32_t>(groupFlags & 0xFFFF));
  return 0;
}

int RunContext::MarkElementFlags(int reversed) {
  ContourLoopWords& w = core.loop;
  if (!CheckedIndex(RangeStart)) return kStopRun;
  // 1.
  StoreRegisterByCode(24);
  if (w.ConsumedGuard != 0xFFFF) elements[RangeStart].flags &= 0xFFFF;
  if (reversed != 0) elements[RangeStart].flags |= kReversedSide;
  // 2.
  if ((RangeOptions & kRangeBackward) != 0) {
    const FixedPointPair pair = SplitFixedPoint(R1.d4);
    R1.d4 = JoinFixedPoint(pair.millionths, pair.whole);
  }
  // 3. The group's side and flags go with the command.
  const int working = RangeStart + 1;
  if (!CheckedIndex(working)) return kStopRun;
  R2 = w.CommandSave;
  FixedPointPair side = SplitFixedPoint(R2.d6);
  side.millionths |= static_cast<std::uint32_t>(elements[RangeStart].flags & 0xFFFF);
  R2.d4 = R1.d4;
  R2.d5 = R1.d5;
  R2.d6 = JoinFixedPoint(side.whole, side.millionths);
  w.CommandSave = R2;
  R1 = elements[working];
  R1.d2 = R2.d2;
  R1.d3 = R2.d3;
  elements[working] = R1;
  UnpackCommandValue(4);
  R2.d1 = 0.0;
  // 4.
  const int setup = SetupCommand();
  if (setup == kStopRun || AbortFlag != 0) return kStopRun;
  if (setup == 0) return StopWithError(kErrorRejoin);
  core.OutputFlags |= 0x8000;
  return 0;
}

int RunContext::JoinRunBoundaries() {
  ContourWords& c = engine.contour;
  // 1. The boundaries are found walking forwards.
  const bool turned = RangeStep != 1;
  const int keptStep = RangeStep, keptOptions = RangeOptions;
  if (turned) {
    std::swap(RangeStart, RangeEnd);
    if (core.OffsetMode == 1) R2.d1 = -R2.d1;
    RangeStep = 1;
    RangeOptions = 0;
    if (!CheckedLoad(R1, RangeStart)) return kStopRun;
    const int fetched = FetchNextElement(0);
    if (fetched == kStopRun || AbortFlag != 0) return kStopRun;
    if (fetched != 1) return StopWithError(kErrorRejoin);
  }
  const int firstIndex = RangeStart;
  // 2.
  const NcElement keptR0 = R0;
  R0 = c.ReferenceSlot;
  if (LocateRunBoundary(1) == kStopRun) return kStopRun;
  const int startBoundary = RangeStart;
  // 3. The overrun command that ends this run. The CAM data writes it
  // after the contour command whichever way the contour is walked, so it
  // is looked for forwards, and only up to the next contour or cut-in: an
  // overrun before the command, or after the next one, ends another run.
  int index = CommandIndex();
  for (;;) {
    ++index;
    if (index <= 0 || index >= elements.ElementCount) return StopWithError(kErrorNoOverrun);
    const int kind = elements[index].code & 0xFF00;
    if (kind == kOverrunCommand) break;
    if (kind == kContourCommand || kind == 0x7300) return StopWithError(kErrorNoOverrun);
  }
  // 4. Its range.
  const NcElement command = R2;
  const int keptStart = RangeStart, keptEnd = RangeEnd, keptRangeStep = RangeStep;
  const int keptOffsetMode = core.OffsetMode;
  core.OffsetMode = 0;
  if (!CheckedLoad(R2, index)) return kStopRun;
  UnpackCommandValue(4);
  if ((R2.flags & 0x200) != 0) core.OffsetMode = 1;
  RangeOptions = (R2.flags >> 15) & 0xA;
  int setup = SetupCommand();
  if (setup != kStopRun && setup != 0 && RangeStep != 1) {
    std::swap(RangeStart, RangeEnd);
    setup = SetupCommand();
  }
  if (setup == kStopRun || AbortFlag != 0) return kStopRun;
  if (setup == 0) return StopWithError(kErrorBoundaryCommand);
  // 5.
  R0 = R1;
  R2 = command;
  RangeStart = keptStart;
  RangeEnd = keptEnd;
  RangeStep = keptRangeStep;
  core.OffsetMode = keptOffsetMode;
  RangeOptions = 0;
  if (!CheckedLoad(R1, RangeStart)) return kStopRun;
  int fetched = FetchNextElement(0);
  if (fetched == kStopRun || AbortFlag != 0) return kStopRun;
  if (fetched != 1) return StopWithError(kErrorRejoin);
  if (LocateRunBoundary(2) == kStopRun) return kStopRun;
  // 6. The range from the first element to the boundary found.
  RangeStart = std::max(firstIndex, startBoundary);
  RangeEnd = std::max(RangeStart, core.loop.TraverseMarkA);
  if (turned) {
    std::swap(RangeStart, RangeEnd);
    if (core.OffsetMode == 1) R2.d1 = -R2.d1;
    RangeStep = keptStep;
    RangeOptions = keptOptions;
  }
  if (!CheckedLoad(R1, RangeStart)) return kStopRun;
  fetched = FetchNextElement(0);
  if (fetched == kStopRun || AbortFlag != 0) return kStopRun;
  if (fetched != 1) return StopWithError(kErrorRejoin);
  R0 = keptR0;
  return 0;
}

// Where the line through `at` along `dir` crosses the element `e` as the
// table holds it (a line from d6/d7 to d4/d5, an arc about d6/d7 from
// d2/d3 to d4/d5): the crossings within the element, appended to `points`.
static void CrossingsWithElement(const NcElement& e, double ax, double ay, double dx, double dy,
                                 std::vector<std::array<double, 2>>& points) {
  if (IsCircle(e)) {
    const double cx = e.d6, cy = e.d7, r = std::fabs(e.d1);
    const double fx = ax - cx, fy = ay - cy;
    const double b = fx * dx + fy * dy, q = fx * fx + fy * fy - r * r;
    const double disc = b * b - q;
    if (disc < 0.0) return;
    for (const double t : {-b - std::sqrt(disc), -b + std::sqrt(disc)}) {
      const double px = ax + t * dx, py = ay + t * dy;
      // Within the arc's sweep: no farther round from its start than its end.
      const double along = LeadFootAlong(e, false, px, py, 0.0, 0.0);
      const double length = LeadFootAlong(e, false, e.d4, e.d5, 0.0, 0.0);
      if (length <= 0.0 || along <= length + 0.001 || along >= kTwoPi * r - 0.001) points.push_back({px, py});
    }
    return;
  }
  const double ex = e.d4 - e.d6, ey = e.d5 - e.d7;
  const double len = std::hypot(ex, ey);
  const double across = ex * dy - ey * dx;
  if (len < 1e-9 || std::fabs(across) < 1e-9 * len) return;
  const double s = ((ax - e.d6) * dy - (ay - e.d7) * dx) / across;
  if (s < -0.001 / len || s > 1.0 + 0.001 / len) return;
  points.push_back({e.d6 + s * ex, e.d7 + s * ey});
}

int RunContext::LocateRunBoundary(int which) {
  // The boundary figure (the cut-in's for `which` 1, the overrun's for 2)
  // is in R0: a line through its point d6/d7 along d2/d3. The boundary is
  // the element of the range that the figure's line crosses nearest that
  // point: a figure drawn across the contour marks one place on it, even
  // where its line would cross the contour again farther on.
  // An arc as the boundary figure has no such line: it is refused rather
  // than cut to a guessed place.
  const double ax = R0.d6, ay = R0.d7;
  const double dirLength = std::hypot(R0.d2, R0.d3);
  if (dirLength < 1e-9 || R0.d1 != 0.0 || IsCircle(R0)) return StopWithError(kErrorNoCrossing);
  const double dx = R0.d2 / dirLength, dy = R0.d3 / dirLength;
  const int first = RangeStart;
  const int last = RangeEnd;
  if (!CheckedIndex(first) || !CheckedIndex(last)) return kStopRun;
  int boundary = -1;
  double nearest = 0.0;
  std::array<double, 2> at{};
  std::vector<std::array<double, 2>> points;
  for (int i = std::min(first, last); i <= std::max(first, last); ++i) {
    const NcElement& e = elements[i];
    if ((e.code & 0xFF00) != kCodeLine && !IsCircle(e)) continue;
    points.clear();
    CrossingsWithElement(e, ax, ay, dx, dy, points);
    for (const auto& p : points) {
      const double d = std::hypot(p[0] - ax, p[1] - ay);
      if (boundary < 0 || d < nearest - 1e-9) {
        boundary = i;
        nearest = d;
        at = p;
      }
    }
  }
  if (boundary < 0) return StopWithError(kErrorNoCrossing);
  // The way from the figure's point to the crossing, as the caller keeps it.
  R1.d2 = ax - at[0];
  R1.d3 = ay - at[1];
  R1.d4 = std::hypot(R1.d2, R1.d3);
  if (which == 1) {
    RangeStart = boundary;
  } else {
    core.loop.TraverseMarkA = boundary;
  }
  return 0;
}

int RunContext::BuildCallEntryElement() {
  CallWords& call = engine.call;
  ContourLoopWords& w = core.loop;
  // 1.
  if (FetchNextElement(0) == kStopRun || AbortFlag != 0) return kStopRun;
  const NcElement entryElement = R1;
  const int keptStart = RangeStart, keptEnd = RangeEnd, keptStep = RangeStep;
  const int keptOptions = RangeOptions, keptGroupFlags = engine.stepping.GroupFlags;
  if (PushRegs() == kStopRun) return kStopRun;
  R1.code &= 0xFF00;
  if ((R1.code & 0xFF00) != kCodeLine) {
    R1.d1 = 0.0;
    R1.d2 = 1.0;
    R1.d3 = 0.0;
  }
  RangeOptions = 0;
  engine.stepping.GroupFlags = 0;
  R0 = R1;

  auto finish = [&]() {
    RangeStart = keptStart;
    RangeEnd = keptEnd;
    RangeStep = keptStep;
    RangeOptions = keptOptions;
    engine.stepping.GroupFlags = keptGroupFlags;
    R1 = entryElement;
    const int fetched = FetchNextElement(0);
    return fetched == kStopRun || AbortFlag != 0 ? kStopRun : 0;
  };

  if ((R2.flags & 0x20) != 0) {
    // 2. An explicit entry point, turned by the call's value.
    R0.code = kCodeLine;
    R0.flags = 0;
    R0.d1 = 0.0;
    R0.d4 = R0.d6 = R2.d2;
    R0.d5 = R0.d7 = R2.d3;
    registers.WorkAngle = call.CallValue;
    UpdateRotationCosSin();
    const double cs = WorkVectorX(), sn = WorkVectorY();
    const double x = R0.d2, y = R0.d3;
    R0.d2 = cs * x - sn * y;
    R0.d3 = sn * x + cs * y;
    w.LeadSave = R0;
    if (PopRegs() == kStopRun) return kStopRun;
    R2.d2 = R2.d3 = 0.0;
    R2.flags &= 0xFFFFF & ~0x20;
    return finish();
  }

  // 3. The entry at a distance along the call's range; the walk never
  // leaves it.
  const int callEnd = call.CallEnd;
  if (!CheckedIndex(call.CallStart) || !CheckedIndex(callEnd)) return kStopRun;
  RangeStart = call.CallStart;
  RangeEnd = callEnd;
  RangeStep = 1;
  if (!CheckedLoad(R1, RangeStart)) return kStopRun;
  R0.d4 = R0.d6;
  R0.d5 = R0.d7;
  R0.d6 = R1.d4;
  R0.d7 = R1.d5;
  R0.flags = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const int result = TraverseElements(0);
    if (result == kStopRun || AbortFlag != 0) return kStopRun;
    if (result == 0) return StopWithError(kErrorCallEntry);
    if (result != 1) break;
  }
  R1.d2 = R0.d4 - R0.d6;
  R1.d3 = R0.d5 - R0.d7;
  R1.d4 = std::hypot(R1.d2, R1.d3);
  if ((R1.d4 > 0.001 || IsPoint(elements[RangeStart])) && RangeStart > call.CallStart) RangeStart -= 1;

  // 4. Along the contour by the call's value, at most to the range's end:
  // a longer distance ends at its last element.
  double remaining = call.CallValue;
  R3.d1 = remaining;
  R2.d3 = 0.0;
  while (AbortFlag == 0) {
    if (!CheckedLoad(R1, RangeStart)) return kStopRun;
    R0.d6 = R0.d4;
    R0.d7 = R0.d5;
    R0.d4 = R1.d4;
    R0.d5 = R1.d5;
    R0.d1 = R1.d1;
    R3.d4 = R1.d6;
    R3.d5 = R1.d7;
    if (IsPoint(R1)) {
      remaining = 0.0;
      break;
    }
    AddElementLength(0x8000);
    const double rest = remaining - engine.ElementLength;
    if (rest <= 0.0 || RangeStart >= callEnd) break;
    remaining = rest;
    RangeStart += 1;
  }
  if (AbortFlag != 0) return kStopRun;
  remaining = std::min(remaining, engine.ElementLength);
  R3.d1 = remaining;

  // 5. The entry point at the remaining distance.
  double px = 0.0, py = 0.0, dx = 0.0, dy = 0.0;
  if (R0.d1 != 0.0) {
    const double vx = R0.d6 - R3.d4, vy = R0.d7 - R3.d5;
    registers.WorkAngle = remaining * 360.0 / (kTwoPi * std::fabs(R0.d1));
    UpdateRotationCosSin();
    const double cs = WorkVectorX(), sn = WorkVectorY();
    const bool ccw = R0.d1 > 0.0;
    const double tx = ccw ? cs * vx - sn * vy : cs * vx + sn * vy;
    const double ty = ccw ? sn * vx + cs * vy : cs * vy - sn * vx;
    px = R3.d4 + tx;
    py = R3.d5 + ty;
    WorkVectorX() = tx;
    WorkVectorY() = ty;
    NormalizeWorkVector();
    dx = ccw ? -WorkVectorX() : WorkVectorX();
    dy = ccw ? -WorkVectorY() : WorkVectorY();
  } else {
    px = R0.d6 + remaining * R1.d2;
    py = R0.d7 + remaining * R1.d3;
    dx = -R1.d3;
    dy = R1.d2;
  }
  // 6.
  R0 = NcElement{};
  R0.code = kCodeLine;
  R0.d2 = dx;
  R0.d3 = dy;
  R0.d4 = R0.d6 = px;
  R0.d5 = R0.d7 = py;
  w.LeadSave = R0;
  const NcElement entry = R0;
  if (PopRegs() == kStopRun) return kStopRun;
  R0 = entry;
  // 7.
  return finish();
}

}  // namespace qup
