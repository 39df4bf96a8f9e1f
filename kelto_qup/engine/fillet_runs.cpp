// Fillet runs: the matching loop that finds where the two surfaces meet
// across the guide, and the start of a run's row search.
#include "kelto_qup/engine/fillet_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/number_helpers.h"
#include "platform/text.h"

namespace qup {

namespace {

constexpr int kErrorNoReferenceSurface = 34;
constexpr int kMatchStart = 64;
constexpr int kMatchLast = -480;  // 544 rounds in all
constexpr int kFineRounds = 63;

// Results of a fillet row (CalcFilletFrom).
constexpr int kRowConverged = 5;
constexpr int kRowGuideEnded = 8;
constexpr int kRowStopped = 9;
constexpr int kRowMissed = 56;
constexpr int kCorrectionRounds = 256;
// The point chain: its element code, the flags of its two ends, the room
// kept free behind it and the growth of the table when it runs short.
constexpr int kChainPoint = 0x1700;
constexpr int kChainEnd = 128;
constexpr int kChainRoom = 301;
constexpr int kChainGrowth = 1000;
// The walk along the fillet does not advance.
constexpr int kErrorFilletWalk = 33;
constexpr double kSmallestSearchStep = 0.002;
// FilletAdvance's factor after a miss: the first surface step missed, or
// the correction ran out.
constexpr double kFirstStepMissed = 0.0125;
constexpr double kLoopEnded = 0.01;

bool IsSurfaceCommand(const NcElement& e) {
  switch (e.Kind()) {
    case 0x3100:
    case 0x3200:
    case 0x3300:
    case 0x3500:
    case 0x3600:
      return true;
    default:
      return false;
  }
}

// A point lies on a drawn curve within this (mm).
constexpr double kOnCurve = 0.001;
// A sweep group's pattern bits and its projected-surface bits.
constexpr int kSweepGroup = 0x3100;
constexpr int kSweepPattern = 0xF;
constexpr int kSquareToBaseLine = 1;
constexpr int kProjectedBits = 0x3000;

// The lines and arcs of a packed element range (first.last), point
// elements left out; empty when the range names no such element.
std::vector<NcElement> CurveElements(const RunContext& run, double packed) {
  std::vector<NcElement> curve;
  const FixedPointPair range = SplitFixedPoint(packed);
  const int first = static_cast<int>(range.whole), last = static_cast<int>(range.millionths);
  if (packed <= 0.0 || first <= 0 || last < first || last >= run.elements.ElementCount) return {};
  for (int index = first; index <= last; ++index) {
    const NcElement& e = run.elements[index];
    if (e.Kind() == kCodePoint) continue;
    if (e.Kind() != kCodeLine && e.Kind() != kCodeArc) return {};
    curve.push_back(e);
  }
  return curve;
}

// How far the plan point p lies from a line element (a segment from d6/d7
// to d4/d5) or from an arc element's circle.
double PlanDistance(const NcElement& e, geom::Vec2 p) {
  if (e.Kind() == kCodeArc) return std::fabs(std::hypot(p.x - e.d6, p.y - e.d7) - std::fabs(e.d1));
  const geom::Vec2 a{e.d6, e.d7}, b{e.d4, e.d5};
  const geom::Vec2 ab = b - a;
  const double squared = geom::Dot(ab, ab);
  const double t = squared > 0.0 ? std::clamp(geom::Dot(p - a, ab) / squared, 0.0, 1.0) : 0.0;
  const geom::Vec2 foot = a + t * ab;
  return std::hypot(p.x - foot.x, p.y - foot.y);
}

// Whether the sweep group at `index` is a wall standing straight up: a
// section carried square to its base line whose every element is a line
// straight up at the section's start (no offset from the base line). Such
// a wall has no height off its base line anywhere to step.
bool StandsStraightUp(const RunContext& run, int index) {
  const NcElement& group = run.elements[index];
  if (group.Kind() != kSweepGroup || (group.flags & kProjectedBits) != 0 ||
      (group.flags & kSweepPattern) != kSquareToBaseLine) {
    return false;
  }
  const std::vector<NcElement> section = CurveElements(run, group.d1);
  if (section.empty()) return false;
  const double foot = section.front().d6;
  for (const NcElement& e : section) {
    if (e.Kind() != kCodeLine || std::fabs(e.d6 - foot) > kOnCurve || std::fabs(e.d4 - foot) > kOnCurve) return false;
  }
  return true;
}

// Whether every element of the fillet's guide (the packed range `guide`;
// its ends and its middle) lies on the base line of the sweep group at
// `wall`: the wall stands on the guide.
bool StandsOnGuide(const RunContext& run, int wall, double guide) {
  const NcElement& group = run.elements[wall];
  const std::vector<NcElement> base = CurveElements(run, group.d4);
  const std::vector<NcElement> path = CurveElements(run, guide);
  if (base.empty() || path.empty()) return false;
  auto onBase = [&](geom::Vec2 p) {
    for (const NcElement& e : base) {
      if (PlanDistance(e, p) <= kOnCurve) return true;
    }
    return false;
  };
  for (const NcElement& e : path) {
    const geom::Vec2 end{e.d4, e.d5};
    geom::Vec2 start{e.d6, e.d7}, middle = 0.5 * (start + end);
    if (e.Kind() == kCodeArc) {
      // The middle of the arc's circle nearest the chord's middle (the
      // circle is all the check of an arc asks).
      start = RecordedArcStart(e);
      const geom::Vec2 centre{e.d6, e.d7};
      const geom::Vec2 out = 0.5 * (start + end) - centre;
      const double length = std::hypot(out.x, out.y);
      middle = length > 0.0 ? centre + (std::fabs(e.d1) / length) * out : start;
    }
    if (!onBase(start) || !onBase(middle) || !onBase(end)) return false;
  }
  return true;
}

}  // namespace

bool StartFilletSurfaces(RunContext& run) {
  auto& f = run.fillet;
  f.FilletSurfacesSwapped = 0;
  if (!run.CheckedIndex(run.core.GuideCommandIndex)) return false;
  const double pair = run.elements[run.core.GuideCommandIndex].d5;
  const FixedPointPair split = SplitFixedPoint(pair);
  const int first = static_cast<int>(split.whole);
  const int second = static_cast<int>(split.millionths);
  const int count = run.elements.ElementCount;
  if (pair <= 0.0 || first <= 0 || second <= 0 || first >= count || second >= count ||
      !IsSurfaceCommand(run.elements[first]) || !IsSurfaceCommand(run.elements[second])) {
    run.StopWithError(kErrorNoReferenceSurface);
    return false;
  }
  f.FilletFirstSurface = first;
  f.FilletSecondSurface = second;
  // A wall drawn as a surface standing straight up on the guide is the
  // guide's wall: the fillet between it and the other surface is the wall
  // fillet (on the guide's left for a positive radius), as when the guide
  // itself is named the wall.
  // A wall standing anywhere else has no height for the rows to find: the
  // run stops before any row, naming it.
  if (first == second) return true;
  const double guide = run.elements[run.core.GuideCommandIndex].d2;
  for (const int wall : {second, first}) {
    if (!StandsStraightUp(run, wall)) continue;
    if (StandsOnGuide(run, wall, guide)) {
      f.FilletFirstSurface = f.FilletSecondSurface = wall == second ? first : second;
      return true;
    }
    char line[200];
    std::snprintf(line, sizeof line, "＊＊＊ 曲面 No.%d は垂直に立つ壁で、フィレットの誘導線の上に立っていません ＊＊＊",
                  run.elements[wall].number);
    run.host.AddListLine(platform::Utf8ToCp932(line));
    run.StopWithError(kErrorNoReferenceSurface);
    return false;
  }
  return true;
}

// One row of a fillet calculation at FilletPosition along the guide: the
// first contact on the first surface, then (mode 2) one contact search
// towards the second surface, or the correction against the guide as a
// wall until the tool centre keeps the radius from it. 5 converged on the
// guide, 8 the guide walk ended, 9 stopped or no radius, 56 no contact, or
// the contact search's result.
int RunContext::CalcFilletFrom(int mode) {
  auto& f = fillet;
  R3.d0 = 0.0;
  if (!CheckedLoad(R2, core.GuideCommandIndex)) return kRowStopped;
  R2.d4 = R2.d2;
  UnpackCommandValue(4);
  R2.d3 = f.FilletPosition;
  if (FilletWalkElements() != 1) return kRowGuideEnded;
  const int guideStart = RangeStart;
  const int guideEnd = RangeEnd;
  const double pointX = R0.d4, pointY = R0.d5;
  const double dirX = R0.d2, dirY = R0.d3;
  f.FilletValue1 = dirX;
  f.FilletValue2 = dirY;
  R0.d2 = -dirY;
  R0.d3 = dirX;
  StoreR0ToSlot(SaveSlot::Slot224);
  if (ArcCirclePass(0) != 1) {
    CopyFilletRegs();
    return kRowStopped;
  }
  RangeStart = guideStart;
  RangeEnd = guideEnd;
  R0.d4 = pointX;
  R0.d5 = pointY;
  R0.d2 = -dirY;
  R0.d3 = dirX;
  R0.d1 = 0.0;
  FilletAdvance = 0.5;
  double factor = kFirstStepMissed;
  ElementIndex = f.FilletFirstSurface;
  if (StepFilletSurface() == 1) {
    FilletAdvance = R2.d3;
    f.FilletStepValue = 0.0;
    if (mode == 2) {
      const int result = FindFilletContact();
      if (FilletAdvance < f.NormalB[2]) FilletAdvance = f.NormalB[2];
      return result;
    }
    factor = kLoopEnded;
    // Rounds are capped: a correction that never settles ends as a miss.
    for (int round = 0; round < kCorrectionRounds; ++round) {
      if (PollAbort() == kStopRun) return kRowStopped;
      RangeStart = guideStart;
      RangeEnd = guideEnd;
      const int frame = ComputeFilletFrame();
      if (frame == 1) return kRowConverged;
      if (frame == -1) break;
      StepMode = 0;
      ElementIndex = f.FilletFirstSurface;
      if (StepElement(0) == 1) {
        engine.contour.StoredHeight = R1.d7;
        FilletAdvance = core.ToolNormal[2];
        continue;
      }
      if (AbortFlag != 0) return kRowStopped;
      if (std::fabs(f.FilletStepValue) <= kSmallestSearchStep) break;
      f.FilletStepValue *= 0.5;
      R0.d4 = f.ContactB[0] + f.FilletStepValue * f.NormalA[0];
      R0.d5 = f.ContactB[1] + f.FilletStepValue * f.NormalA[1];
    }
  }
  f.FilletFound = 0;
  FilletAdvance *= factor;
  CopyFilletRegs();
  return kRowMissed;
}

double FilletStepFor(double percent, double previous, bool gapMeasured, double gap) {
  if (gapMeasured) {
    if (gap < 1.5) return 0.02;
    if (gap < 2.0) return 0.1;
    if (gap < 5.0) return 0.2;
    return 0.5;
  }
  const double t = percent > 50.0 ? 100.0 - percent : percent;
  if (t < 10.0) return 1.0;
  if (t < 20.0) return 0.8;
  if (t < 30.0) return 0.6;
  if (t < 40.0) return 0.5;
  if (t < 49.0) return 0.4;
  if (t < 49.5) return 0.2;
  if (t < 50.0) return 0.1;
  return previous;
}

// The screw pass's point chain: FilletStep by the lateral position (or the
// measured gap), then one point element (0x1700) per matched row along the
// guide of the fillet that R1's d5 names, appended behind the table's
// elements; the first and the last carry flags 128 with their directions,
// and a cleared record (not counted) follows the last. FilletStep comes
// back as it was.
int RunContext::ChooseFilletStep() {
  auto& f = fillet;
  const double entryStep = FilletStep;
  FilletStep = FilletStepFor(f.FilletPercent, FilletStep, f.FilletGapFlag != 0, f.FilletGap);
  R3.d0 = 0.0;
  core.OffsetMode = 0;
  f.FilletRunWord = 1;
  f.FilletSurfacesSwapped = 0;
  auto finish = [&](int status) {
    FilletStep = entryStep;
    f.FilletRunWord = 0;
    return status;
  };
  const FixedPointPair range = SplitFixedPoint(R1.d5);
  core.GuideCommandIndex = static_cast<int>(range.whole);
  if (!CheckedIndex(core.GuideCommandIndex)) return finish(kStopRun);
  f.FilletCommandFrame = elements[core.GuideCommandIndex];
  if (!StartFilletSurfaces(*this)) return finish(kStopRun);
  FilletRadius = 0.0;
  f.FilletAngleStep = 10.0;
  f.FilletPosition = 0.0;
  f.FilletWalkEnded = 0;
  const double advanceStep = FilletStep;
  int first = -1;
  int last = -1;
  for (;;) {
    if (AbortFlag != 0) return finish(kStopRun);
    R2 = f.FilletCommandFrame;
    R2.d4 = R2.d2;
    UnpackCommandValue(4);
    R2.d3 = f.FilletPosition;
    if (FilletWalkElements() != 1) break;
    if (FilletStepLoop() == 1) {
      const int count = elements.ElementCount;
      if (elements.Capacity() < count + kChainRoom && AllocElementTable(count, elements.Capacity() + kChainGrowth) != 0) {
        return finish(kStopRun);
      }
      NcElement point{};
      point.code = kChainPoint;
      point.d4 = R0.d4;
      point.d5 = R0.d5;
      point.d7 = R1.d7;
      if (first < 0) {
        point.flags = kChainEnd;
        point.d2 = 0.0;
        point.d3 = 1.0;
        first = count;
      }
      elements[count] = point;
      elements.ElementCount = count + 1;
      last = count;
    }
    if (AbortFlag != 0) return finish(kStopRun);
    // A step that does not move along the guide (a vertical row axis, a step
    // of 0) would place the same row for ever.
    const double advance = FilletAdvance * advanceStep;
    if (!(std::fabs(advance) > 0.0)) {
      StopWithError(kErrorFilletWalk);
      return finish(kStopRun);
    }
    f.FilletPosition += advance;
  }
  if (last >= 0) {
    elements[last].flags = kChainEnd;
    elements[last].d2 = 1.0;
    elements[last].d3 = 0.0;
    if (elements.Capacity() > last + 1) elements[last + 1] = NcElement{};
  }
  return finish(0);
}

void RunContext::CopyFilletRegs() {
  // This engine keeps no tangent registers of its own beside R0's
  // direction: the fillet's direction pair goes back into it.
  R0.d2 = fillet.FilletValue1;
  R0.d3 = fillet.FilletValue2;
}

// Moves the point across the guide until the two surfaces agree in height:
// 1 matched (the row's local frame set up, R0 on its origin), 0 failed or
// stopped.
int RunContext::FilletStepLoop() {
  auto& f = fillet;
  f.FilletValue1 = R0.d2;
  f.FilletValue2 = R0.d3;
  const double dx = R0.d2, dy = R0.d3;
  R0.d2 = -dy;
  R0.d3 = dx;
  StoreR0ToSlot(SaveSlot::Slot224);
  R0.d1 = 0.0;
  const int first = f.FilletFirstSurface;
  const int second = f.FilletSecondSurface;
  bool matched = false;
  for (int counter = kMatchStart; counter >= kMatchLast; --counter) {
    if (PollAbort() == kStopRun) return 0;
    const int round = kMatchStart - counter;
    f.FilletMatchRounds = round + 1;
    const double tolerance = round < kFineRounds ? 0.0005 : 0.0009;
    ElementIndex = first;
    if (StepFilletSurface() != 1) break;
    core.FilletFrameB.d0 = core.ToolNormal[0];
    core.FilletFrameB.d1 = core.ToolNormal[1];
    core.FilletFrameB.d2 = core.ToolNormal[2];
    core.FilletFrameB.d3 = R2.d5;
    core.FilletFrameB.d4 = R0.d4;
    core.FilletFrameB.d5 = R0.d5;
    StoreR2ToSlot(SaveSlot::Slot225);
    ElementIndex = second;
    if (StepFilletSurface() != 1) break;
    StoreR2ToSlot(SaveSlot::Slot227);
    const NcElement& a = Slot(SaveSlot::Slot225);
    const NcElement& b = Slot(SaveSlot::Slot227);
    const double diff = a.d5 - b.d5;
    if (std::fabs(diff) <= tolerance) {
      matched = true;
      break;
    }
    // Where the two sections (lines in (across, height)) cross.
    const double cross = a.d2 * b.d3 - a.d3 * b.d2;
    if (cross == 0.0) break;
    const double t = ((b.d4 - a.d4) * b.d3 - (b.d5 - a.d5) * b.d2) / cross;
    const double across = a.d4 + t * a.d2;
    if (std::fabs(across) <= tolerance) {
      matched = true;
      break;
    }
    FilletOriginX += across * FilletAdvance;
    FilletOriginY += across * FilletAdvance2;
    LoadR0FromSlot(SaveSlot::Slot224);
  }
  if (!matched) {
    FilletAdvance = core.DirectionUnit;
    return 0;
  }
  ComputeFilletRowValues();
  const NcElement& frame = Slot(SaveSlot::Slot224);
  R0 = frame;
  R1.d7 = frame.d7;
  return 1;
}

}  // namespace qup

namespace qup {

void PlaceFilletRowPoint(RunContext& run, double percent) {
  auto& f = run.fillet;
  run.ComputeFilletAngle();
  run.RegToPolar();
  f.FilletSweep = run.R0.d5;
  f.FilletPercent = percent;
  const double rotation = f.FilletSweep - percent * f.FilletSweep * 0.01;
  run.registers.WorkAngle = rotation;
  run.UpdateRotationCosSin();
  f.FilletWalkPosition = rotation;
  run.PlaceFilletArcPoint();
  run.PlaceFilletPoint(-1);
}

}  // namespace qup
