// Element stepping: one step of a path command at the current point. The
// step finds the height (ToolPointZ) and the tool normal of the surface that
// the command describes at R0's point, and leaves them for the motion.
//
// Phases of StepElement:
//  1. the move is taken from the current frame or a table entry, or a new
//     command starts at ElementIndex;
//  2. a new command saves the registers and the range words, then walks the
//     sub-elements of each reform command (0x36) backwards, applying their
//     modifiers to the point (shift, Z shift, offset sum, mirror, pass frame);
//  3. the command kind is dispatched (0x31 call entries, 0x32/0x33 section
//     sweeps, 0x35 motion through the state machine);
//  4. CheckKind6Element applies the reform modifiers forwards to the result
//     and gives the registers and the range words back.
// Every exit, also a failed one, gives the registers and SavedStepWords back.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/surface_curve.h"

namespace qup {

using geom::Vec2;

namespace {

constexpr int kTakeFrameMove = 0xFFFF;  // StepMode: the move comes from CurrentFrame
constexpr int kFrameIndexMark = 0x110;  // frame flags & 0xFF0: the frame names a command
constexpr int kReformCommand = 0x3600;
constexpr int kOffsetSumRunning = 0x01;  // StepFlags
constexpr int kOffsetSumStarted = 0x80;
constexpr int kErrorProjectedSurface = 5;  // a command kind the step cannot take
constexpr int kErrorRemoveSurface = 24;    // a modifier outside the table, or nesting too deep
constexpr int kErrorCheckSurface = 25;     // a command kind outside the table during an offset sum
constexpr int kRayModeSearching = 32769;
// Reform commands nest at most this deep (the model builder's limit too).
constexpr int kMaxReformLevels = 23;
// Rotation components below this size are exactly 0.
constexpr double kZeroComponent = 1e-9;

double ZeroTiny(double v) { return std::fabs(v) < kZeroComponent ? 0.0 : v; }

}  // namespace

void RunContext::SaveStepWords() {
  auto& s = engine.stepping;
  s.Saved = {RangeStart,  s.SubRangeFirst, s.SubRangeLast, RangeEnd,       RangeStep,
             s.RangeSpan, RangeOptions,    s.GroupFlags,   core.OffsetMode};
}

void RunContext::RestoreStepWords() {
  auto& s = engine.stepping;
  RangeStart = s.Saved.RangeStart;
  s.SubRangeFirst = s.Saved.SubRangeFirst;
  s.SubRangeLast = s.Saved.SubRangeLast;
  RangeEnd = s.Saved.RangeEnd;
  RangeStep = s.Saved.RangeStep;
  s.RangeSpan = s.Saved.RangeSpan;
  RangeOptions = s.Saved.RangeOptions;
  s.GroupFlags = s.Saved.GroupFlags;
  core.OffsetMode = s.Saved.OffsetMode;
}

int RunContext::StepElement(int arg) {
  auto& s = engine.stepping;
  if (AbortFlag != 0) return 0;
  s.FlipSwitch = 0;
  if (arg != 9) s.StepStackDepth = registers.RegisterStackDepth;
  s.LastStepPoint = {R0.d4, R0.d5};
  s.StepTargetIndex = ElementIndex;
  if (StepMode != 0) {
    const int taken = StepFromFrame();
    if (taken != 0) return taken == 1 ? 1 : 0;
  }
  return StepNewCommand();
}

// Steps 3 to 5: the move of the frame (or of a table entry) at the current
// point. 1 the move is done, 0 a new command starts at StepTargetIndex, -1
// failed (nothing was changed).
int RunContext::StepFromFrame() {
  auto& s = engine.stepping;
  if (StepMode == kTakeFrameMove) {
    const NcElement& frame = CurrentFrameRecord();
    s.ScratchPair = {frame.d6, frame.d7};
    s.ScratchX = frame.d4;
    WorkLength = frame.d5;
    StoreRegisterByCode(56);
    s.DepthWord = static_cast<int>(registers.CommandValue1Pair.whole);
    s.StepFrameFlags = frame.flags;
  } else {
    const NcElement kept = R1;
    if (!CheckedLoad(R1, s.StepTargetIndex)) return -1;
    s.StepFrame = kept;
    StepperHelperA();
    s.StepFrameFlags = core.StepKeptFlags;
  }
  if ((s.StepFrameFlags & 0xFF0) == kFrameIndexMark) {
    // The frame names the command to step: the integer part of its value.
    const int index = static_cast<int>(SplitFixedPoint(WorkLength).whole);
    s.StepTargetIndex = s.DepthWord = ElementIndex = index;
    return 0;
  }
  const double oldZ = R1.d7;
  core.ToolNormal[0] = oldZ;
  core.ToolNormal[1] = R2.d0;
  double z = WorkLength;
  if ((s.StepFlags & kOffsetSumRunning) != 0) {
    z += R3.d0;
    s.ScratchFactor = R2.d0;
  }
  s.ScratchPair[0] = oldZ;
  R1.d7 = z;
  core.ToolPointZ = z;
  StepperHelperB();
  return 1;
}

// Steps 6 to 9: a new command, with the sub-element walk of every reform
// command on the way to the command that describes the surface.
int RunContext::StepNewCommand() {
  auto& s = engine.stepping;
  s.Kind6Pending = 0;
  s.Kind6Index = ElementIndex;
  if (PushRegs() == kStopRun) return 0;
  SaveStepWords();
  s.GroupFlags = 0;
  RangeOptions = 0;
  core.ToolPointZ = R1.d7;
  s.StepLengthSum = 0.0;
  for (int level = 0;; ++level) {
    if (level > kMaxReformLevels) {
      StopWithError(kErrorRemoveSurface);
      return LeaveElementStep();
    }
    if (!CheckedLoad(R2, s.StepTargetIndex)) return LeaveElementStep();
    core.OffsetMode = 0;
    ClearStepFlags();
    s.SubRangeFirst = static_cast<int>(registers.CommandValue1Pair.whole);
    s.SubRangeLast = static_cast<int>(registers.CommandValue1Pair.millionths);
    R2.code &= 0xFF00;
    if (R2.code != kReformCommand) break;
    s.Kind6Pending = 0xFFFF;
    // The modifiers from the last to the first (at least one is applied).
    do {
      if (!CheckedLoad(R1, s.SubRangeLast)) return LeaveElementStep();
      StoreRegisterByCode(21);
      if (!ApplyStepModifier()) return LeaveElementStep();
      s.SubRangeLast -= 1;
    } while (s.SubRangeLast >= s.SubRangeFirst);
    // The point as the modifiers left it is the step's point from here on.
    s.LastStepPoint = {R0.d4, R0.d5};
    R0.d6 = R0.d4;
    R0.d7 = R0.d5;
    s.StepTargetIndex = RangeStart;
  }
  return StepCommandKind();
}

// One modifier (in R1) on the point in R0; false after an error stop.
bool RunContext::ApplyStepModifier() {
  auto& s = engine.stepping;
  const int modifier = R1.flags & 0xF00;
  SubtypeWord = modifier;
  switch (modifier) {
    case 0x000:  // shift
      R0.d4 -= R1.d4;
      R0.d5 -= R1.d5;
      return true;
    case 0x100:  // Z shift
      s.StepLengthSum += R1.d1;
      return true;
    case 0x600:
    case 0x700:
      s.FlipSwitch = 1;
      [[fallthrough]];
    case 0x200:  // the point in the modifier's frame
      R1.d3 = -R1.d3;
      SetupPassFrame();
      return AbortFlag == 0;
    case 0x300: {  // offset along the normal, summed in R3's d0
      s.SavedOffsetSum = R3.d0;
      const bool running = (s.StepFlags & kOffsetSumRunning) != 0;
      s.StepFlags |= kOffsetSumStarted | kOffsetSumRunning;
      R3.d0 = running ? R3.d0 + R1.d1 : R1.d1;
      return true;
    }
    case 0x400:  // mirror about the modifier's axis
      if (!LoadMirrorAxis()) return false;
      MirrorDirection();
      return true;
    default:
      StopWithError(kErrorRemoveSurface);
      return false;
  }
}

bool RunContext::LoadMirrorAxis() {
  // A mirror modifier names its axis in d1 (a line: start d6/d7, end d4/d5);
  // without one the axis is the one already in R3.
  if (R1.d1 == 0.0) return true;
  NcElement axis{};
  if (!CheckedLoad(axis, static_cast<int>(SplitFixedPoint(R1.d1).whole))) return false;
  if (axis.Kind() == kCodeLine) {
    R3.d4 = axis.d6;
    R3.d5 = axis.d7;
    R3.d6 = axis.d4;
    R3.d7 = axis.d5;
  } else {
    // A point (or the centre of an arc) mirrors through itself.
    R3.d4 = R3.d6 = axis.Kind() == kCodeArc ? axis.d6 : axis.d4;
    R3.d5 = R3.d7 = axis.Kind() == kCodeArc ? axis.d7 : axis.d5;
  }
  return true;
}

void RunContext::MirrorDirection() {
  const Vec2 origin{R3.d4, R3.d5};
  const Vec2 along = Vec2{R3.d6, R3.d7} - origin;
  const Vec2 p = geom::PointD4(R0) - origin;
  const Vec2 d = geom::DirectionD2(R0);
  if (geom::Length(along) < geom::kZeroLength) {
    geom::SetD4(R0, origin - p);
    geom::SetD2(R0, -1.0 * d);
    return;
  }
  // Reflection about the axis: v' = 2 (v . a) a - v.
  const Vec2 a = geom::UnitOr(along, {1.0, 0.0});
  auto reflect = [&a](Vec2 v) { return 2.0 * geom::Dot(v, a) * a - v; };
  geom::SetD4(R0, origin + reflect(p));
  geom::SetD2(R0, reflect(d));
}

int RunContext::StepCommandKind() {
  auto& s = engine.stepping;
  core.ReferencePoint = {R0.d4, R0.d5};
  R2.code &= 0xFF00;
  switch (R2.code) {
    case 0x3100: {
      if ((R2.flags & 0x3000) != 0) {
        StopWithError(kErrorProjectedSurface);
        break;
      }
      NcElement entry{};
      if (!CheckedLoad(entry, RangeStart)) break;
      if (entry.code > 8191) {
        const int named = static_cast<int>(SplitFixedPoint(entry.d4).whole);
        NcElement target{};
        if (!CheckedLoad(target, named)) break;
        if (target.Kind() != kCodePoint && target.code < 0x3000) PushCallEntry(2, RangeStart);
      } else if (entry.Kind() != kCodePoint) {
        PushCallEntry(1, s.StepTargetIndex);
      }
      if (AbortFlag != 0) break;
      const int driven = StepDriver();
      if (AbortFlag != 0) break;
      return driven;
    }
    case 0x3200:
    case 0x3300:
      return StepLineCommand();
    case 0x3500: {
      // The rotation surface: the point's distance from the axis and the
      // unit vector out from the axis through it (I, J).
      StepperHelperC();
      // Our own step here, not the motion machine's: a rotation group
      // carries no motion kind (its flags are 0), and the machine's kind 0
      // only hands back the distance it was given with a zero height, so a
      // surface of revolution would stand at Z 0 everywhere. The profile
      // (the group's d1 range, drawn as distance from the axis and height)
      // is cut at the point's distance by the same height search as a
      // section, and its normal in that plane is turned out along the
      // radial direction.
      if (StepProfileAtDistance() != 1) break;
      return CheckKind6Element();
    }
    default:
      StopWithError((s.StepFlags & kOffsetSumRunning) != 0 ? kErrorCheckSurface : kErrorProjectedSurface);
      break;
  }
  LeaveElementStep();
  core.RayMode &= 0xF;
  return 0;
}

int RunContext::LeaveElementStep() {
  auto& s = engine.stepping;
  if ((s.StepFlags & kOffsetSumStarted) != 0) s.StepFlags &= ~(kOffsetSumStarted | kOffsetSumRunning);
  // Back to the registers pushed when the outermost step began.
  const int level = s.StepStackDepth + 1;
  if (level >= 1 && level <= RegisterState::kStackLevels) {
    registers.RegisterStackDepth = level;
    PopRegs();
  }
  RestoreStepWords();
  return 0;
}

int RunContext::ResumeElementStep() {
  auto& s = engine.stepping;
  const SavedStepWords saved = s.Saved;
  const int offsetMode = core.OffsetMode;
  const auto lastPoint = s.LastStepPoint;
  const int groupFlags = s.GroupFlags;
  const double lengthSum = s.StepLengthSum;
  const int rayMode = core.RayMode;
  const std::uint32_t thirdRangeValue = s.RangeValueWords[2];
  core.RayMode = 0;
  s.NestingWord = 1;
  const int result = StepElement(9);
  s.Saved = saved;
  core.OffsetMode = offsetMode;
  s.LastStepPoint = lastPoint;
  s.GroupFlags = groupFlags;
  s.StepLengthSum = lengthSum;
  core.RayMode = rayMode;
  s.RangeValueWords[2] = thirdRangeValue;
  s.NestingWord = 0;
  return result;
}

// Kinds 0x32 and 0x33: a section swept along a guide. The section gives the
// height at the point's across coordinate, the guide the height (or the
// offset) at its along coordinate.
int RunContext::StepLineCommand() {
  auto& s = engine.stepping;
  auto& n = core.ToolNormal;
  // 1. A single section element that is a command gives its own section.
  if (s.SubRangeFirst == s.SubRangeLast && CheckedIndex(s.SubRangeFirst)) {
    const NcElement& only = elements[s.SubRangeFirst];
    if (only.code > 8192) {
      R2.d1 = only.d1;
      UnpackCommandValue(1);
    }
  }
  if (AbortFlag != 0) return LeaveElementStep();
  // 2.-3. The along coordinate into R2's d2, the across one into R0's X.
  const int style = R2.flags & 0xF0;
  core.FlagWord = style;
  if (style == 0 && (R2.code & 0xF00) == 0x200) {
    R2.d2 = R0.d5;
  } else {
    if (style != 0 && StepperArcSetup() != 1) return LeaveElementStep();
    R2.d2 = R0.d4;
    R0.d4 = R0.d5;
  }
  // 4. The section at the across coordinate.
  R2.d3 = R2.d4;
  R2.d4 = R2.d1;
  R2.d1 = 0.0;
  UnpackCommandValue(4);
  s.StepTargetIndex = RangeStart;
  if (!CheckedLoad(R1, RangeStart)) return LeaveElementStep();
  bool singleSection = false;
  std::array<double, 2> sectionNormal{};
  if (R1.code < 0x1801) {
    if (StepIntersectJoin(0) != 1) return LeaveElementStep();
    // The join leaves the section's normal at the hit as the work pair:
    // its across and height parts are the normal's J and K, which the
    // guide's normal turns into the surface normal below.
    singleSection = true;
    sectionNormal = {WorkVectorX(), WorkVectorY()};
  } else if (StepSectionWalk() != 1) {
    return 0;
  }
  // 5. The guide at the along coordinate.
  n[0] = s.ScratchPair[0];
  n[1] = s.ScratchPair[1];
  if (singleSection) {
    n[1] = sectionNormal[0];
    n[2] = sectionNormal[1];
  }
  const double sectionZ = R0.d5;
  core.ToolPointZ = sectionZ;
  R2.d4 = R2.d3;
  R0.d4 = R2.d2;
  R0.d5 = R2.d3;
  if ((R2.flags & 1) != 0) {
    // The section's height offsets the guide instead of adding to it.
    core.ToolPointZ = 0.0;
    core.OffsetMode |= 1;
    R2.d1 += sectionZ;
  }
  if ((s.StepFlags & kOffsetSumRunning) != 0) core.OffsetMode |= 1;
  UnpackCommandValue(4);
  if (core.RayMode == 1) core.RayMode = kRayModeSearching;
  if (IntersectAndJoin(6, RayAim::kHeight) != 1) return LeaveElementStep();
  // 6. The normal.
  if ((R2.flags & 1) != 0) {
    if ((R2.code & 0xF00) == 0x300) {
      n[0] = n[2] * s.ScratchX;
    } else {
      n[0] = n[1];
      n[1] = n[2] * s.ScratchX;
    }
    n[2] *= s.ScratchPair[1];
  } else {
    StepperHelperD();
    // A height surface's normal points up, whichever way its section and
    // guide were drawn.
    if (singleSection && n[2] < 0.0) n = {-n[0], -n[1], -n[2]};
  }
  // 7. The height, and the normal turned into the step frame.
  core.ToolPointZ += R0.d5;
  if ((R2.flags & 0xFF) > 15) {
    SetR1KeepTail(s.StepFrame);
    R1.d2 = -R1.d2;
    WorkVectorX() = R1.d3;
    WorkVectorY() = -R1.d2;
    const double i = n[0];
    const double j = n[1];
    n[0] = ZeroTiny(i * R1.d2 - j * R1.d3);
    n[1] = ZeroTiny(i * R1.d3 + j * R1.d2);
  }
  return CheckKind6Element();
}

// The rotation surface in R2 (its profile in d1, its axis through d4/d5)
// at R0's point, after StepperHelperC: the height into ToolPointZ, the
// upward normal into ToolNormal, R0's point as it was. 1, or 0 where the
// profile has no point at that distance (or after a stop).
int RunContext::StepProfileAtDistance() {
  auto& s = engine.stepping;
  auto& n = core.ToolNormal;
  const double radialX = n[0], radialY = n[1];
  const double distance = core.StepRecord.d0;
  const double x = R0.d4, y = R0.d5;
  R2.d4 = R2.d1;
  R0.d4 = distance;
  const int found = StepIntersectJoin(0);
  core.RayMode &= 0xF;
  if (found != 1 || AbortFlag != 0) return 0;
  // The profile's normal in its plane (out from the axis, up), from the
  // search's work pair; it points up whichever way the profile was drawn.
  double out = WorkVectorX(), up = WorkVectorY();
  if (up < 0.0) {
    out = -out;
    up = -up;
  }
  s.ScratchX = out;
  n = {ZeroTiny(radialX * out), ZeroTiny(radialY * out), up};
  core.ToolPointZ = R0.d5;
  R0.d4 = x;
  R0.d5 = y;
  return 1;
}

// Several sections along the guide: the two sections around the along
// coordinate (R2's d2) are placed and the point and direction interpolated
// between them.
int RunContext::StepSectionWalk() {
  auto& s = engine.stepping;
  auto& n = core.ToolNormal;
  UnpackCommandValue(4);
  n[0] = R1.d1;
  n[1] = R1.d5;
  RangeStep = 1;
  s.RangeSpan = 0;
  if (!CheckedLoad(R1, RangeStart)) return LeaveElementStep();
  if (R1.d5 <= R2.d2) {
    for (;;) {
      n[0] = R1.d1;
      n[1] = R1.d5;
      if (RangeStart >= RangeEnd) break;
      RangeStart += 1;
      if (!CheckedLoad(R1, RangeStart)) return LeaveElementStep();
      if (R1.d5 >= R2.d2) break;
    }
  }
  n[2] = R1.d5;
  const FixedPointPair before = SplitFixedPoint(n[0]);
  const FixedPointPair after = SplitFixedPoint(R1.d1);
  const NcElement keptR0 = R0;
  const NcElement keptR1 = R1;
  StepPlaceEndpoints(static_cast<int>(before.whole), static_cast<int>(before.millionths));
  s.SectionPointA = {n[1], R0.d4, R1.d6};
  StepPlaceEndpoints(static_cast<int>(after.whole), static_cast<int>(after.millionths));
  s.SectionPointB = {n[2], R0.d4, R1.d6};
  if (AbortFlag != 0) return LeaveElementStep();
  StepSectionInterpolate(R2.d2);
  R0 = keptR0;
  R1 = keptR1;
  R2.d4 = R1.d1;
  R0.d4 = s.SectionPointB[1];
  if (StepIntersectJoin(1) != 1) return LeaveElementStep();
  const NcElement onSecond = R0;
  R0.d4 = s.SectionPointA[1];
  R2.d4 = n[0];
  if (StepIntersectJoin(2) != 1) return LeaveElementStep();
  SetR1KeepTail(R0);
  R0 = onSecond;
  StepperHelperE();
  return 1;
}

void RunContext::StepPlaceEndpoints(int a, int b) {
  auto& s = engine.stepping;
  core.OffsetMode = 0;
  if ((s.StepFlags & kOffsetSumRunning) != 0) {
    core.OffsetMode = 1;
    R2.d1 = R3.d0;
  }
  if (!CheckedLoad(R0, a)) return;
  s.RangeSpan = b - a;
  engine.RangeElementCount = s.RangeSpan;
  if (R0.Kind() != kCodePoint) {
    SetupLinearMove(1);
    R0.d4 = R1.d6;
    R0.d5 = R1.d7;
  }
  R1.d6 = R0.d4;
  R1.d7 = R0.d5;
  if (!CheckedLoad(R0, b)) return;
  if (R0.Kind() != kCodePoint) {
    R3.d4 = R0.d6;
    R3.d5 = R0.d7;
    ExtendLeadPoint(1);
  }
}

int RunContext::StepSectionInterpolate(double value) {
  auto& s = engine.stepping;
  const auto& a = s.SectionPointA;
  const auto& b = s.SectionPointB;
  auto crossing = [&](Vec2 through, Vec2 direction) {
    R0 = NcElement{};
    R1 = NcElement{};
    R0.code = R1.code = kCodeLine;
    R0.d4 = value;
    R0.d3 = 1.0;
    geom::SetD4(R1, through);
    geom::SetD2(R1, geom::UnitOr(direction, {1.0, 0.0}));
    return IntersectWithNext();
  };
  if (crossing({a[0], a[2]}, {b[0] - a[0], b[2] - a[2]}) == 0) return 0;
  const double first = R0.d5;
  const int result = crossing({a[0], a[1]}, {b[0] - a[0], b[1] - a[1]});
  const double second = R0.d5;
  const double gap = second - first;
  const double percent = gap != 0.0 ? (value - first) * 100.0 / gap : 0.0;
  WorkLength = percent;
  const double t = percent * 0.01;
  s.SectionPointA[2] += t * (b[2] - a[2]);
  s.SectionPointB[2] += t * (b[2] - a[2]);
  return result;
}

int RunContext::StepIntersectJoin(int /*pass*/) {
  auto& s = engine.stepping;
  const bool offsetSum = (s.StepFlags & kOffsetSumRunning) != 0;
  core.OffsetMode = 0;
  if (offsetSum) {
    core.OffsetMode = 1;
    R2.d1 = R3.d0;
  }
  R2.code &= ~0xF;
  UnpackCommandValue(4);
  if (core.RayMode == 1) core.RayMode = kRayModeSearching;
  if (IntersectAndJoin(6, RayAim::kHeight) != 1) return 0;
  if (offsetSum) {
    R2.d1 = R3.d0;
    R0.d5 -= R3.d0;
    core.ToolPointZ = R0.d5;
  }
  return 1;
}

// The reform modifiers applied forwards to the result, then the registers
// and range words given back. Returns 1, or 0 after a stop.
int RunContext::CheckKind6Element() {
  auto& s = engine.stepping;
  auto& n = core.ToolNormal;
  if (s.Kind6Pending != 0) {
    NcElement reform{};
    if (!CheckedLoad(reform, s.Kind6Index)) return LeaveElementStep();
    if (reform.Kind() == kReformCommand) {
      R2 = reform;
      UnpackCommandValue(4);
      R0.d4 = R2.d1;
      R0.d5 = R2.d2;
      core.ToolPointZ += s.StepLengthSum;
      s.Kind6Pending = 0;
    }
  }
  for (int level = 0;; ++level) {
    if (level > kMaxReformLevels) {
      StopWithError(kErrorRemoveSurface);
      return LeaveElementStep();
    }
    if (!CheckedLoad(R2, s.Kind6Index)) return LeaveElementStep();
    UnpackCommandValue(1);
    UnpackCommandValue(4);
    if (R2.Kind() != kReformCommand) break;
    s.SubRangeFirst = static_cast<int>(registers.CommandValue1Pair.whole);
    s.SubRangeLast = static_cast<int>(registers.CommandValue1Pair.millionths);
    bool stop = false;
    for (; s.SubRangeFirst <= s.SubRangeLast && !stop; s.SubRangeFirst += 1) {
      if (!CheckedLoad(R1, s.SubRangeFirst)) return LeaveElementStep();
      const int modifier = R1.flags & 0xF00;
      bool passFrame = false;
      switch (modifier) {
        case 0x000:
        case 0x100:
          break;
        case 0x200:
        case 0x600:
          passFrame = true;
          break;
        case 0x300:
          R3.d0 = s.SavedOffsetSum;
          break;
        case 0x400: {
          // The normal mirrored about the same axis as the point was.
          if (!LoadMirrorAxis()) return LeaveElementStep();
          const NcElement kept = R0;
          R0.d4 = R3.d4;
          R0.d5 = R3.d5;
          R0.d2 = n[0];
          R0.d3 = n[1];
          MirrorDirection();
          n[0] = R0.d2;
          n[1] = R0.d3;
          R0 = kept;
          break;
        }
        default:
          if (modifier == 0x700) {
            passFrame = true;
          } else {
            stop = true;
          }
          break;
      }
      if (passFrame) {
        R0.d4 = s.PassPoint[0];
        R0.d5 = s.PassPoint[1];
        SetupPassFrame();
        if (AbortFlag != 0) return LeaveElementStep();
        if (core.StepPassWord == 0) s.Kind6Pending = 0;
      }
    }
    if (stop) break;
    s.Kind6Index = RangeStart;
  }
  // 6. The result kept, the registers and range words given back.
  s.PassPoint = {R0.d4, R0.d5, core.ToolPointZ};
  PopRegs();
  RestoreStepWords();
  s.ScratchPair[0] = R1.d7;
  R1.d7 = core.ToolPointZ;
  return 1;
}

// Where a surface stands as drawn. The height search of the stepper takes a
// range's first and last elements on beyond their ends, so it answers
// beside a surface too; this tells the places it has drawn curves for. The
// extents are measured once per surface and kept (SurfaceExtent), as the
// surface pass asks at every base point.
namespace {

// Within this of a drawn extent (mm) a point is on it.
constexpr double kOnExtent = 0.001;
constexpr int kPlacedXz = 0x5500;
constexpr int kPlacedYz = 0x5600;

// The least and greatest first coordinate of the curve that `packed` names
// (first.last), measured on `curve`; false when it names no curve.
bool CurveExtentX(const RunContext& run, double packed, SurfaceCurve& curve, double& lo, double& hi) {
  const auto [first, last] = SplitElementRange(packed);
  if (first < 0 || last < first || last >= run.elements.ElementCount) return false;
  if (!curve.Build(run.elements, first, last)) return false;
  curve.ExtentX(lo, hi);
  return true;
}

bool Within(double v, double lo, double hi) { return v >= lo - kOnExtent && v <= hi + kOnExtent; }

// Measures the extents of the section or rotation surface `e.surface`
// (its record in e.record) into `e`; e.drawn false when a curve it is told
// by is missing.
void MeasureExtent(const RunContext& run, SurfaceExtent& e) {
  const NcElement& group = e.record;
  SurfaceCurve curve;
  e.placed.clear();
  e.drawn = false;
  if ((group.code & 0xFF00) == 0x3500) {
    // The profile's first coordinate is the distance from the axis.
    e.drawn = CurveExtentX(run, group.d1, curve, e.alongLo, e.alongHi);
    return;
  }
  if (!CurveExtentX(run, group.d4, curve, e.alongLo, e.alongHi)) return;
  const auto [first, last] = SplitElementRange(group.d1);
  if (first < 0 || last < first || last >= run.elements.ElementCount) return;
  const int listKind = run.elements[first].code & 0xFF00;
  if (listKind != kPlacedXz && listKind != kPlacedYz) {
    e.drawn = CurveExtentX(run, group.d1, curve, e.acrossLo, e.acrossHi);
    return;
  }
  for (int i = first; i <= last; ++i) {
    const NcElement& record = run.elements[i];
    if ((record.code & 0xFF00) != listKind) continue;
    SurfaceExtent::Placed p{record.d5, 0.0, 0.0};
    if (!CurveExtentX(run, record.d1, curve, p.lo, p.hi)) {
      e.placed.clear();
      return;
    }
    e.placed.push_back(p);
  }
  if (e.placed.empty()) return;
  std::stable_sort(e.placed.begin(), e.placed.end(),
                   [](const SurfaceExtent::Placed& a, const SurfaceExtent::Placed& b) { return a.position < b.position; });
  e.drawn = true;
}

// The kept extents of `surface`, measured when none are kept for its record
// and the table's count.
const SurfaceExtent& KeptExtent(RunContext& run, int surface) {
  std::vector<SurfaceExtent>& kept = run.engine.stepping.KeptExtents;
  const NcElement& record = run.elements[surface];
  SurfaceExtent* slot = nullptr;
  for (SurfaceExtent& e : kept) {
    if (e.surface != surface) continue;
    if (e.elementCount == run.elements.ElementCount && std::memcmp(&e.record, &record, sizeof record) == 0) return e;
    slot = &e;
    break;
  }
  if (slot == nullptr) slot = &kept.emplace_back();
  slot->surface = surface;
  slot->record = record;
  slot->elementCount = run.elements.ElementCount;
  MeasureExtent(run, *slot);
  return *slot;
}

}  // namespace

bool RunContext::SurfaceCovers(int surface, double x, double y) {
  constexpr int kMoveModifier = 0x000;
  constexpr int kLiftModifier = 0x100;
  constexpr int kDevelopedGuide = 0x10;
  // Reform surfaces that only move or lift: the point moved back onto
  // their surface.
  for (int level = 0; level <= kMaxReformLevels; ++level) {
    if (surface < 0 || surface >= elements.ElementCount) return false;
    const NcElement& e = elements[surface];
    if ((e.code & 0xFF00) != kReformCommand) break;
    const auto [first, last] = SplitElementRange(e.d1);
    if (first < 0 || last >= elements.ElementCount) return false;
    for (int i = first; i <= last; ++i) {
      const NcElement& m = elements[i];
      const int modifier = m.flags & 0xF00;
      if (modifier == kMoveModifier) {
        x -= m.d4;
        y -= m.d5;
      } else if (modifier != kLiftModifier) {
        return true;
      }
    }
    surface = SplitElementRange(e.d4).first;
  }
  if (surface < 0 || surface >= elements.ElementCount) return false;
  const NcElement& group = elements[surface];
  switch (group.code & 0xFF00) {
    case 0x3200:
    case 0x3300: {
      if ((group.flags & kDevelopedGuide) != 0) return true;
      const SurfaceExtent& e = KeptExtent(*this, surface);
      if (!e.drawn) return false;
      const bool yz = (group.code & 0xFF00) == 0x3200;
      const double along = yz ? y : x, across = yz ? x : y;
      if (!Within(along, e.alongLo, e.alongHi)) return false;
      if (e.placed.empty()) return Within(across, e.acrossLo, e.acrossHi);
      // Sections placed along the guide: the extent across moves between
      // the two around the point as the section does; before the first and
      // beyond the last the end one holds.
      const auto& placed = e.placed;
      std::size_t b = 0;
      while (b < placed.size() && placed[b].position < along) ++b;
      const SurfaceExtent::Placed& after = placed[std::min(b, placed.size() - 1)];
      const SurfaceExtent::Placed& before = b == 0 || b == placed.size() ? after : placed[b - 1];
      const double gap = after.position - before.position;
      const double t = gap > 1e-12 ? (along - before.position) / gap : 0.0;
      return Within(across, before.lo + t * (after.lo - before.lo), before.hi + t * (after.hi - before.hi));
    }
    case 0x3500: {
      const SurfaceExtent& e = KeptExtent(*this, surface);
      return e.drawn && Within(std::hypot(x - group.d4, y - group.d5), e.alongLo, e.alongHi);
    }
    default:
      return true;
  }
}

}  // namespace qup
