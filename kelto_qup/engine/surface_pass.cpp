// The surface pass: command 0x8000 (and its variant 0x8040) machines a 3-D
// surface of the drawing line by line. The command names the surface's
// element group; the group's first element chooses the pass:
//   0x3200 / 0x3300  section pass: a guide curve (the group's d4 range) in
//                    the XZ plane swept by a section curve (d1) in YZ;
//                    0x3200 exchanges X and Y at the output;
//   0x3500           rotation pass: a profile (d1; distance from the axis,
//                    Z) turned about the vertical axis through (d4, d5);
//   0x3600           a list of transformations (d1) applied to the points
//                    of the surface that its d4 names.
// With 0x8000 each line runs along the guide (or a full turn about the
// axis) at one position across the section, the lines stepped across it
// by the pitch (d3, mm); with 0x8040 each line runs across the section at
// one station, the stations stepped along the guide by the step value of
// the last 0x6400 command. Line positions are percentages of the section
// (profile) length. Every position steps to its end value, the last step
// clamped to it and run once more.
//
// The command is followed by a 0x74xx line-end element: 0x7400 ends each
// line with the exit move of the 0x75xx element after it (if any) and
// starts the next line with an approach; 0x7410 links each line to the
// next, which runs the other way. Every point goes through EmitSurfaceMove:
// the tool-radius offset along the surface normal when the offset switch
// is on (flag 0x40 of the process's 0x6400), the MOVE chain, then the
// contour element path (an approach for a line's first point, else a feed
// move, collinear moves merged).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <utility>

#include "kelto_qup/engine/kept_range.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/placed_sections.h"
#include "kelto_qup/engine/rib_sections.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/surface_curve.h"
#include "kelto_qup/engine/surface_machining.h"
#include "kelto_qup/engine/tool_placement.h"
#include "kelto_qup/engine/wall_guard.h"
#include "platform/text.h"
#include "shared/handover/display_record.h"
#include "shared/handover/tool_map_record.h"

namespace qup {

namespace {

constexpr int kSectionYz = 0x3200;
constexpr int kSectionXz = 0x3300;
constexpr int kSweep = 0x3100;
constexpr int kRotation = 0x3500;
constexpr int kTransformList = 0x3600;
constexpr int kNothing = 0x3900;
// Section elements that blend a point between two section curves.
constexpr int kBlendXz = 0x5500;
constexpr int kBlendYz = 0x5600;
// Group flags: the section's second coordinate along the guide's normal;
// the guide developed along a second curve (the group's d2 range).
constexpr int kAlongGuideNormal = 0x01;
constexpr int kDevelopedGuide = 0x10;
// The command's variant that runs the lines across the section, its side
// bits and mode bit.
constexpr int kAcrossSection = 0x40;
constexpr int kOppositeSide = 0x50000;
constexpr int kSideBits = 0xF0000;
constexpr int kFullApproach = 0x100;
// The pending command word of a surface pass; with the offset pass.
constexpr int kSurfaceWord = 2048;
constexpr int kSurfaceOffsetWord = 10240;
constexpr int kOffsetPassBit = 0x2000;
// SnapshotFlags: the contour fillet after each point.
constexpr int kContourFilletSwitch = 0x2000;
// The 0x6400 flag that switches the tool-radius offset on.
constexpr int kOffsetSwitchFlag = 0x40;
constexpr int kLineRunning = 0xFFFF;
constexpr int kActiveSurface = 0x8000;
// The least station step (mm): a smaller one never gets along the guide.
constexpr double kLeastStep = 0.001;
// A position within this of its end value (percent, mm, degrees) has
// reached it: the rounding of many added steps must not run a sliver line.
constexpr double kReachedEnd = 1e-9;
// The display mark of a line's first move in mode 1.
constexpr std::uint32_t kLineStartMark = handover::display_marker::kCalledPassEndWord;

// A position walked from its start to its end by a step: the first value
// is the start; the first time a step reaches or passes the end the value
// is the end and one more position runs; the second time the walk ends.
struct ClampedWalk {
  double value;
  double step;
  double end;
  bool started = false;
  int reached = 0;
  ClampedWalk(double start, double stepBy, double endAt) : value(start), step(stepBy), end(endAt) {}
  bool Next() {
    if (!started) {
      started = true;
    } else {
      value += step;
    }
    const bool atEnd = step >= 0.0 ? value >= end - kReachedEnd : value <= end + kReachedEnd;
    if (atEnd) {
      if (reached++ != 0) return false;
      value = end;
    }
    return true;
  }
};

// How finely a section is sampled to measure it by a range unit other than
// its length.
constexpr int kRangeSamples = 400;

// The line positions (percent of the section's length) from the range's
// start to its end (from its end back to its start when `back`), `step`
// apart as the range's unit measures: by length the percentages
// themselves; seen from above, or by the height it climbs and falls, the
// share of the section's whole measure turned into the share of its
// length where the section has come that far. `at` gives the section's
// point at a percentage of its length (false where it has none). A section
// the unit does not measure at all (a level one by height) is measured by
// its length: all of it lies within any share of nothing.
std::vector<double> RangePositions(int unit, double start, double step, double end, bool back,
                                   const std::function<bool(double, Point3&)>& at) {
  std::vector<double> positions;
  ClampedWalk walk = back ? ClampedWalk(end, -step, start) : ClampedWalk(start, step, end);
  const bool measured = unit == handover::element_code::kSurfaceRangeByPlan ||
                        unit == handover::element_code::kSurfaceRangeByHeight;
  std::vector<double> share;  // the measure come at each sample, as a share of the whole
  if (measured) {
    share.assign(kRangeSamples + 1, 0.0);
    bool have = false;
    Point3 last{};
    double total = 0.0;
    for (int i = 0; i <= kRangeSamples; ++i) {
      Point3 p{};
      if (at(100.0 * i / kRangeSamples, p)) {
        if (have) {
          total += unit == handover::element_code::kSurfaceRangeByHeight
                       ? std::fabs(p[2] - last[2])
                       : std::hypot(p[0] - last[0], p[1] - last[1]);
        }
        last = p;
        have = true;
      }
      share[static_cast<std::size_t>(i)] = total;
    }
    if (total > 1e-9) {
      for (double& v : share) v = 100.0 * v / total;
    } else {
      share.clear();
    }
  }
  while (walk.Next()) {
    double position = walk.value;
    if (!share.empty()) {
      // The first sample that has come as far, and the share of the length
      // between it and the one before.
      const auto it = std::lower_bound(share.begin(), share.end(), walk.value);
      const std::size_t i = static_cast<std::size_t>(std::min<std::ptrdiff_t>(it - share.begin(), kRangeSamples));
      if (i == 0) {
        position = 0.0;
      } else {
        const double a = share[i - 1], b = share[i];
        const double f = b > a ? std::clamp((walk.value - a) / (b - a), 0.0, 1.0) : 1.0;
        position = 100.0 * (static_cast<double>(i - 1) + f) / kRangeSamples;
      }
    }
    if (positions.empty() || std::fabs(positions.back() - position) > kReachedEnd) positions.push_back(position);
  }
  return positions;
}

// The lines along the guide (or round the axis): their positions across
// the section's range by the line step, from its end when it was given so.
ClampedWalk RangeLines(const SurfacePassWords& s) {
  return s.RangeFromEnd ? ClampedWalk(s.RangeEnd, -s.LineStep, s.RangeStart)
                        : ClampedWalk(s.RangeStart, s.LineStep, s.RangeEnd);
}

// The angle (degrees) that turns a point `radius` from the axis on by
// `pitch` mm round it. A line whose whole round is shorter than four
// pitches is still walked in quarter turns; one on the axis itself (no
// round at all) is the one point, turned once.
double TurnStepDegrees(double pitch, double radius) {
  constexpr double kOnAxis = 1e-6;
  constexpr double kQuarterTurn = 90.0;
  if (!(radius > kOnAxis)) return 360.0;
  return std::min(pitch / radius * 180.0 / 3.141592653589793, kQuarterTurn);
}

}  // namespace

int RunContext::HandleCommand8000() {
  SurfacePassWords& s = engine.surface;
  // 1. The path section begins.
  AddDisplayMarker(handover::display_marker::kSectionStartWord);
  // 2. The command's words.
  output.SegmentPen = R2.int1;
  s.Variant = R2.code & 0xF0;
  s.SideBits = R2.flags & kSideBits;
  s.ModeBit = R2.flags & kFullApproach;
  s.Pitch = R2.d3;
  // The part of the section machined: all of it when both ends are 0; no
  // part outside 0 to 100. A range given from a higher to a lower value
  // is the same range, its first line at its end.
  s.RangeUnit = R2.int2;
  s.RangeStart = std::isfinite(R2.d1) ? std::clamp(R2.d1, 0.0, 100.0) : 0.0;
  s.RangeEnd = std::isfinite(R2.d6) ? std::clamp(R2.d6, 0.0, 100.0) : 100.0;
  if (R2.d1 == 0.0 && R2.d6 == 0.0) s.RangeEnd = 100.0;
  s.RangeFromEnd = s.RangeEnd < s.RangeStart;
  if (s.RangeFromEnd) std::swap(s.RangeStart, s.RangeEnd);
  s.AcrossBack = s.RangeFromEnd;
  const bool offsetOn = (job.Flags6400 & kOffsetSwitchFlag) != 0;
  output.PendingCommandWord = offsetOn ? kSurfaceOffsetWord : kSurfaceWord;
  s.ActiveCommand = kActiveSurface;
  s.TransformCount = 0;
  s.TransformZ = 0.0;
  if (SnapshotElements() == kStopRun) return kStopRun;
  const int commandIndex = CommandIndex();
  const int groupIndex = RangeStart;
  const NcElement command = R2;
  // The tool placed by its shape, grown by the stock the cut-in gave (its
  // d0, the command offset), on the surface of the group; its number names
  // it.
  SurfaceMachining& m = Machining();
  m.Reset();
  m.tool = ProcessToolShape();
  m.stock = std::isfinite(engine.contour.CommandOffset) ? engine.contour.CommandOffset : 0.0;
  m.grown = m.tool.Inflated(m.stock);
  m.surface = groupIndex > 0 && groupIndex < elements.ElementCount ? elements[groupIndex].number : 0;
  m.sampledSurface = m.surface;
  m.joinDistance = std::max({1.0, 2.0 * std::fabs(s.Pitch), 2.0 * std::fabs(job.Value6400), m.tool.radius});

  // 3. The line-end element after the command; without one only the mark.
  RangeFrame& frame = job.CallStack[job.CallDepth];
  const int lineEnd = static_cast<int>(frame.Current) + 1;
  if (lineEnd >= elements.ElementCount || (elements[lineEnd].code & 0xFF00) != 0x7400) {
    s.ActiveCommand = 0;
    return 0;
  }
  frame.Current = static_cast<std::uint32_t>(lineEnd);
  R2 = elements[lineEnd];
  QueueCommandIndex();
  s.LineEndIndex = lineEnd;
  s.LineEndVariant = R2.code & 0xF0;
  s.ExitIndex = 0;
  if (lineEnd + 1 < elements.ElementCount && (elements[lineEnd + 1].code & 0xFF00) == 0x7500) s.ExitIndex = lineEnd + 1;
  R2 = command;
  output.FeedElementIndex = commandIndex;
  engine.contour.SectionCommand = command;
  if (!CheckedIndex(groupIndex)) return kStopRun;
  s.SurfaceElement = groupIndex;
  ResetLineState();
  const int status = FinishSurfaceCommand(RunSurfaceKind(groupIndex));

  // 4. The line-end element, and the exit move, are this command's.
  if (s.LineEndVariant != 0 || s.ExitIndex != 0) frame.Current = static_cast<std::uint32_t>(lineEnd);
  if (s.ExitIndex != 0) frame.Current = static_cast<std::uint32_t>(s.ExitIndex);
  // 5. The run goes on from the last point.
  s.SurfaceElement = 0;
  s.ActiveCommand = 0;
  output.PendingCommandWord = 6;
  return status == kStopRun || AbortFlag != 0 ? kStopRun : 0;
}

int RunContext::RunSurfaceKind(int index) {
  SurfacePassWords& s = engine.surface;
  NcElement group{};
  if (!CheckedLoad(group, index)) return kStopRun;
  const int kind = group.code & 0xFF00;
  s.SurfaceKind = (kind >> 8) & 0xF;
  switch (kind) {
    case kSectionYz:
    case kSectionXz:
      return RunSectionPass(index);
    case kRotation:
      return RunRotationPass(index);
    case kTransformList: {
      // One more range of transformations, then the surface it applies to.
      s.SurfaceKind = group.number;
      if (s.TransformCount >= SurfacePassWords::kMaxTransformRanges) return StopWithError(kErrorSurfaceRemove);
      const FixedPointPair details = SplitFixedPoint(group.d1);
      const FixedPointPair target = SplitFixedPoint(group.d4);
      if (!CheckedIndex(static_cast<int>(details.whole)) || !CheckedIndex(static_cast<int>(details.millionths)) ||
          !CheckedIndex(static_cast<int>(target.whole)))
        return kStopRun;
      s.TransformRanges[static_cast<std::size_t>(s.TransformCount++)] = {static_cast<int>(details.whole),
                                                                         static_cast<int>(details.millionths)};
      return RunSurfaceKind(static_cast<int>(target.whole));
    }
    case kSweep:
      return RunSweepPass(index);
    case kNothing:
      return 0;
    default:
      // Not a surface group: the hand-over names something else.
      return StopWithError(11);
  }
}

namespace {

// The codes that tell the sweep surfaces apart: the base Z records of a
// surface with two base lines (a Z value or a Z curve each), the Z curve
// flags of a one-base-line surface, and its pattern modes (flags & 0xF):
// 1 the section stands square to the base line, 2 in one fixed direction.
constexpr int kBaseZValue = 0x5700;
constexpr int kBaseZCurve = 0x5800;
constexpr int kZSourceMask = 0x110;
constexpr int kZCurve = 0x110;
constexpr int kSquareToBase = 1;
constexpr int kFixedDirection = 2;
// Pattern 3: the section carried out along the ray from the group's centre
// point (d2, d3) through the base point.
constexpr int kFromCentre = 3;
// Patterns 5 to 7: the section placed on ribs (the group's d1 range holds
// the 0x5900 records pairing each section with its rib).
constexpr int kRibPatterns = 5;
constexpr int kRibRecord = 0x5900;
// Pattern 4 (SPACE): the section square to the base line, one section or
// several placed along it (their list opens with 0x8800 for the RIB choice
// of the SPACE dialog or 0x8810 for RIB-S, a point record per section
// follows: d4/d5 where it stands, d1 its curve; both lists place and blend
// their sections alike, as the rib patterns 5 to 7 do). SCALE
// (pattern 3) lists its sections in 0x5400 records (d5 the turn about the
// centre in degrees, d1 the curve).
constexpr int kSpacePattern = 4;
constexpr int kSpaceSections = 0x8800;
constexpr int kSectionPoint = 0x8000;
constexpr int kScaleSection = 0x5400;
constexpr int kErrorSpaceBaseLine = 28;
constexpr int kErrorProjected = 5;
constexpr int kErrorSecondBaseFigure = 21;
constexpr int kErrorSecondBaseMissed = 22;
constexpr int kErrorTwoBaseSection = 23;
constexpr int kErrorGlFigure = 26;
constexpr int kErrorRibRange = 30;

struct SweepPoint {
  double x = 0.0, y = 0.0, z = 0.0;
};

// The curve of the range packed in `named` (first.last): kStopRun after a
// bad index, or after error `error` when the range holds no curve.
int BuildNamedCurve(RunContext& run, double named, SurfaceCurve& curve, int error) {
  // A field of 0 names no range (a wire surface's record names no section).
  if (named == 0.0) return run.StopWithError(error);
  const FixedPointPair range = SplitFixedPoint(named);
  const int first = static_cast<int>(range.whole), last = static_cast<int>(range.millionths);
  if (!run.CheckedIndex(first) || !run.CheckedIndex(last)) return kStopRun;
  if (!curve.Build(run.elements, first, last)) return run.StopWithError(error);
  return 0;
}

// The unit normal of a surface given as a function of (station, percent)
// at (s, u), from the surface's own tangents along both (central
// differences, one-sided at the ends), turned to the side above the
// surface. False when the surface has no point there.
template <class Surface>
bool SurfaceNormalAt(const Surface& at, double s, double u, double length, SweepPoint& n) {
  constexpr double hs = 1e-3, hu = 1e-3;
  auto tangent = [&](double a0, double a1, bool alongStation, SweepPoint& t) {
    SweepPoint p0, p1;
    if (alongStation ? !at(a0, u, p0) || !at(a1, u, p1) : !at(s, a0, p0) || !at(s, a1, p1)) return false;
    t = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    return true;
  };
  SweepPoint ts, tu;
  if (!tangent(std::max(0.0, s - hs), std::min(length, s + hs), true, ts)) return false;
  if (!tangent(std::max(0.0, u - hu), std::min(100.0, u + hu), false, tu)) return false;
  n = {ts.y * tu.z - ts.z * tu.y, ts.z * tu.x - ts.x * tu.z, ts.x * tu.y - ts.y * tu.x};
  const double size = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (size < 1e-15) return false;
  const double sign = n.z < 0.0 ? -1.0 : 1.0;
  n = {sign * n.x / size, sign * n.y / size, sign * n.z / size};
  return true;
}

// The line walk of a sweep surface given as a function of (station along
// the base line, percent): each point with the surface's normal there into
// R0's point, R1's d7 and the surface normal, the base line's direction
// into R0's; `placed` counts the points the surface has.
template <class Surface>
int RunSweepLines(RunContext& run, const SurfaceCurve& base, const Surface& surfaceAt, long& placed) {
  const double baseLength = base.Length();
  return run.RunSurfaceLines(baseLength, [&](double station, double percent) {
    SweepPoint p, n{0.0, 0.0, 1.0};
    if (!surfaceAt(station, percent, p)) return false;
    if (!run.engine.surface.SamplingOnly && !SurfaceNormalAt(surfaceAt, station, percent, baseLength, n))
      n = {0.0, 0.0, 1.0};
    const SurfaceCurve::Point g = base.At(station);
    run.R0.d4 = p.x;
    run.R0.d5 = p.y;
    run.R0.d2 = g.tx;
    run.R0.d3 = g.ty;
    run.R1.d7 = p.z;
    run.engine.surface.SurfaceNormal = {n.x, n.y, n.z};
    ++placed;
    return true;
  });
}

}  // namespace

// The sweep pass (0x3100): the section is carried along a base line, its
// first coordinate measured from its start out from the base line and its
// second the height over the base line's Z. With one base line the section
// stands square to it (pattern 1), in the group's fixed direction (d2,
// d3; pattern 2) or on the ray from the group's centre point (d2, d3)
// through the base point (pattern 3). With two base lines (the group's d4 names their Z
// records) the section spans from the first base line to where its line
// meets the second: its start on the first at that one's Z, its end on the
// second at that one's Z, its drawn bulge above its chord added to the
// straight ruling between them.
int RunContext::RunSweepPass(int groupIndex) {
  const NcElement group = elements[groupIndex];
  const int pattern = group.flags & 0xF;
  const FixedPointPair baseRange = SplitFixedPoint(group.d4);
  const FixedPointPair sectionRange = SplitFixedPoint(group.d1);
  for (const std::uint32_t i : {baseRange.whole, baseRange.millionths, sectionRange.whole, sectionRange.millionths}) {
    if (!CheckedIndex(static_cast<int>(i))) return kStopRun;
  }
  if (pattern == 0 || pattern > 7) return StopWithError(kErrorProjected);
  // Sections placed on ribs (0x5900) turn with the ribs; a SCALE surface's
  // sections (0x5400) stand at turns about its centre, a SPACE surface's
  // (0x8800, then a point per section) at places along its base line.
  const int sectionCode = elements[static_cast<int>(sectionRange.whole)].code;
  const int sectionKind = sectionCode & 0xFF00;
  const bool onRibs = sectionKind == kRibRecord;
  const bool byTurn = sectionKind == kScaleSection;
  const bool alongBase = sectionKind == kSpaceSections;
  if (sectionKind >= 0x2000 && !onRibs && !byTurn && !alongBase) return StopWithError(kErrorBadElement);
  const bool patternFits = onRibs      ? pattern >= kRibPatterns
                           : byTurn    ? pattern == kFromCentre
                           : alongBase ? pattern == kSpacePattern
                                       : pattern <= kSpacePattern;
  // The job load refuses a list that does not fit the pattern (as the
  // CAM data never writes one); a table changed since stops here.
  if (!patternFits) return StopWithError(kErrorBadElement);

  SurfaceCurve base, secondBase, section;
  BaseHeight z1, z2;
  bool twoBases = false;
  // A base height from another surface names that surface's group.
  auto heightFrom = [&](const NcElement& record, BaseHeight& h) {
    const int surface = SplitElementRange(record.d5).first;
    if (!CheckedIndex(surface)) return false;
    if (surface == groupIndex) {
      StopWithError(kErrorProjected);
      return false;
    }
    h.surface = surface;
    return true;
  };
  const NcElement& baseHead = elements[static_cast<int>(baseRange.whole)];
  if ((baseHead.code & 0xFF00) == kBaseZValue || (baseHead.code & 0xFF00) == kBaseZCurve) {
    // Two base lines, each named with its Z by a record of the range.
    std::array<BaseHeight*, 2> z{&z1, &z2};
    std::array<SurfaceCurve*, 2> curves{&base, &secondBase};
    int found = 0;
    for (int i = static_cast<int>(baseRange.whole); i <= static_cast<int>(baseRange.millionths) && found < 2; ++i) {
      const int kind = elements[i].code & 0xFF00;
      if (kind != kBaseZValue && kind != kBaseZCurve) continue;
      if (BuildNamedCurve(*this, elements[i].d4, *curves[static_cast<std::size_t>(found)],
                          found == 0 ? kErrorSurfaceFigure : kErrorSecondBaseFigure) == kStopRun)
        return kStopRun;
      BaseHeight& h = *z[static_cast<std::size_t>(found++)];
      if (kind == kBaseZValue) {
        h.z = elements[i].d5;
      } else if (!heightFrom(elements[i], h)) {
        return kStopRun;
      }
    }
    if (found < 2) return StopWithError(kErrorSecondBaseFigure);
    twoBases = true;
  } else {
    if (BuildNamedCurve(*this, group.d4, base, kErrorSurfaceFigure) == kStopRun) return kStopRun;
    if ((group.flags & kZSourceMask) != kZCurve) {
      z1.z = group.d5;
    } else if (!heightFrom(group, z1)) {
      return kStopRun;
    }
  }
  RibSections ribs;
  if (onRibs) {
    if (ribs.Load(*this, static_cast<int>(sectionRange.whole), static_cast<int>(sectionRange.millionths)) == kStopRun)
      return kStopRun;
    if (BaseAndRibsPass(base, twoBases ? &secondBase : nullptr, ribs, z1, z2) == kStopRun) return kStopRun;
    return 0;
  }
  if (byTurn || alongBase) {
    if (twoBases) return StopWithError(kErrorBadElement);
    return PlacedSectionsPass(group, base, z1, byTurn);
  }
  if (BuildNamedCurve(*this, group.d1, section, kErrorSurfaceFigure) == kStopRun) return kStopRun;
  const SurfaceCurve::Point start = section.At(0.0), end = section.At(section.Length());
  const double spanX = end.x - start.x;
  if (twoBases && std::fabs(spanX) < kLeastStep) return StopWithError(kErrorTwoBaseSection);
  double fx = group.d2, fy = group.d3;
  if (pattern == kFixedDirection) {
    const double size = std::hypot(fx, fy);
    if (!(size > 1e-9)) return StopWithError(kErrorProjected);
    fx /= size;
    fy /= size;
  }
  const double sectionLength = section.Length();

  // The surface point of a station and a line position; false where the
  // section's line never meets the second base line.
  auto surfaceAt = [&](double station, double percent, SweepPoint& p) {
    const SurfaceCurve::Point g = base.At(station);
    double dx = pattern == kFixedDirection ? fx : -g.ty;
    double dy = pattern == kFixedDirection ? fy : g.tx;
    if (pattern == kFromCentre) {
      // A base point on the centre has no ray: nothing is carried there.
      const double rx = g.x - fx, ry = g.y - fy, r = std::hypot(rx, ry);
      if (r < 1e-7) return false;
      dx = rx / r;
      dy = ry / r;
    }
    const SurfaceCurve::Point q = section.At(percent * sectionLength * 0.01);
    double h1 = 0.0, h2 = 0.0;
    if (!BaseHeightAt(z1, g.x, g.y, h1)) return false;
    if (!twoBases) {
      const double out = q.x - start.x;
      p = {g.x + out * dx, g.y + out * dy, h1 + q.y - start.y};
      return true;
    }
    double across = 0.0;
    if (!secondBase.RayCrossing(g.x, g.y, dx, dy, across)) return false;
    if (!BaseHeightAt(z2, g.x + across * dx, g.y + across * dy, h2)) return false;
    const double f = (q.x - start.x) / spanX;
    const double bulge = (q.y - start.y) - f * (end.y - start.y);
    p = {g.x + f * across * dx, g.y + f * across * dy, h1 + f * (h2 - h1) + bulge};
    return true;
  };
  if (SetLinePitch(sectionLength, false) == kStopRun) return kStopRun;
  long placed = 0;
  const int status = RunSweepLines(*this, base, surfaceAt, placed);
  if (status == kStopRun) return kStopRun;
  // A second base line the section never meets, or a surface giving the
  // base height that lies under no base point, leaves nothing machined:
  // that is an error, not a finished surface.
  if (engine.surface.FacetsOnly) return 0;
  if (twoBases && placed == 0) return StopWithError(kErrorSecondBaseMissed);
  if (placed == 0 && !engine.surface.FacetsOnly) return StopWithError(kErrorProjected);
  return 0;
}

bool RunContext::BaseHeightAt(const BaseHeight& height, double x, double y, double& z) {
  if (height.surface < 0) {
    z = height.z;
    return true;
  }
  // Only where that surface stands: a base point beside it has no height
  // (the stepper would answer on the extension of its curves there).
  return SurfaceCovers(height.surface, x, y) && StepSurfaceHeight(height.surface, x, y, z);
}

// The sweep pass of a SCALE or SPACE surface with its list of sections.
// SCALE: each section stands at a turn about the centre (d2, d3), in
// degrees from the ray through the base line's start, counted the way the
// base line turns about the centre; at each base point the section runs
// out along the ray from the centre through it. SPACE: each section stands
// where the base line passes nearest its point record; the section runs out
// square to the base line. Between two neighbouring sections the section is
// blended by where the station lies between them; before the first and
// beyond the last the end section holds alone.
int RunContext::PlacedSectionsPass(const NcElement& group, const SurfaceCurve& base, const BaseHeight& z1,
                                   bool byTurn) {
  const FixedPointPair list = SplitFixedPoint(group.d1);
  PlacedSections sections;
  for (int i = static_cast<int>(list.whole); i <= static_cast<int>(list.millionths); ++i) {
    const NcElement& record = elements[i];
    const bool placedSection = byTurn ? (record.code & 0xFF00) == kScaleSection
                                      : record.Kind() == kCodePoint && (record.flags & kSectionPoint) != 0;
    if (!placedSection) continue;
    const auto [first, last] = SplitElementRange(record.d1);
    if (!CheckedIndex(first) || !CheckedIndex(last)) return kStopRun;
    SectionProfile profile;
    if (!profile.Build(elements, first, last)) return StopWithError(kErrorSurfaceFigure);
    sections.Add(byTurn ? record.d5 : base.NearestLength(record.d4, record.d5), std::move(profile));
  }
  if (sections.Empty()) return StopWithError(kErrorSurfaceFigure);
  // Two SPACE sections at one place along the base line leave no way to
  // tell how far along the base line lies between them.
  if (!byTurn && sections.Count() > 1 && sections.LeastGap() < kLeastStep) return StopWithError(kErrorSpaceBaseLine);
  const TurnAboutCentre turns(base, group.d2, group.d3);
  auto surfaceAt = [&](double station, double percent, SweepPoint& p) {
    const SurfaceCurve::Point g = base.At(station);
    double dx = -g.ty, dy = g.tx, position = station;
    if (byTurn) {
      // A base point on the centre has no ray: nothing is carried there.
      const double rx = g.x - group.d2, ry = g.y - group.d3, r = std::hypot(rx, ry);
      if (r < 1e-7) return false;
      dx = rx / r;
      dy = ry / r;
      position = turns.At(station, g.x, g.y);
    }
    double out = 0.0, height = 0.0, h1 = 0.0;
    if (!sections.At(position, percent * 0.01, out, height) || !BaseHeightAt(z1, g.x, g.y, h1)) return false;
    p = {g.x + out * dx, g.y + out * dy, h1 + height};
    return true;
  };
  if (SetLinePitch(sections.Length(), false) == kStopRun) return kStopRun;
  long placed = 0;
  if (RunSweepLines(*this, base, surfaceAt, placed) == kStopRun) return kStopRun;
  // Nothing machined (no base point under the surface giving the base
  // height, or no section reaching its line) is no finished surface.
  if (placed == 0 && !engine.surface.FacetsOnly) return StopWithError(kErrorProjected);
  return 0;
}

// The sweep pass over sections placed on ribs: at each station the
// section's direction and its blend come from where the base point stands
// between two ribs; stations between no two ribs are not on the surface.
// The line position is the share of the blended section's extent across
// (with two base lines, of the way to the second).
int RunContext::BaseAndRibsPass(const SurfaceCurve& base, const SurfaceCurve* secondBase, const RibSections& ribs,
                                const BaseHeight& z1, const BaseHeight& z2) {
  auto surfaceAt = [&](double station, double percent, SweepPoint& p) {
    const SurfaceCurve::Point g = base.At(station);
    RibSections::Share share;
    if (!ribs.ShareAt(g.x, g.y, share)) return false;
    const double f = percent * 0.01;
    double height = 0.0, bulge = 0.0;
    double h1 = 0.0, h2 = 0.0;
    if (!ribs.HeightAt(share, f, height, bulge) || !BaseHeightAt(z1, g.x, g.y, h1)) return false;
    if (secondBase == nullptr) {
      const double out = f * ribs.Span(share);
      p = {g.x + out * share.ux, g.y + out * share.uy, h1 + height};
      return true;
    }
    double across = 0.0;
    if (!secondBase->RayCrossing(g.x, g.y, share.ux, share.uy, across)) return false;
    if (!BaseHeightAt(z2, g.x + across * share.ux, g.y + across * share.uy, h2)) return false;
    p = {g.x + f * across * share.ux, g.y + f * across * share.uy, h1 + f * (h2 - h1) + bulge};
    return true;
  };
  if (SetLinePitch(ribs.Length(), false) == kStopRun) return kStopRun;
  long placed = 0;
  const int status = RunSweepLines(*this, base, surfaceAt, placed);
  if (status == kStopRun) return kStopRun;
  // No station between two ribs (or no second base line met): nothing was
  // machined, which is not a finished surface.
  if (placed == 0 && !engine.surface.FacetsOnly)
    return StopWithError(secondBase != nullptr ? kErrorSecondBaseMissed : kErrorRibRange);
  return 0;
}

int RunContext::SetLinePitch(double feedLength, bool givenAsDistance) {
  SurfacePassWords& s = engine.surface;
  // A surface sampled only for its facets walks no lines.
  if (s.FacetsOnly) {
    s.SectionLength = feedLength;
    return 0;
  }
  if (s.Pitch != 0.0) {
    // A pitch in a range unit is a percentage already.
    const bool percent = givenAsDistance || (s.RangeUnit != 0 && s.Variant == kAcrossSection);
    s.LineStep = percent ? std::fabs(s.Pitch) : std::fabs(s.Pitch) * 100.0 / feedLength;
    s.StepSet = true;
  } else if (!s.StepSet) {
    // A pitch of 0 keeps the step of the pass before; with none before the
    // lines would never get across.
    return StopWithError(kErrorSurfacePitch);
  }
  ResetLineState();
  s.SectionLength = feedLength;
  // The line range runs from 0 to 100: the step is positive.
  s.LineStep = std::fabs(s.LineStep);
  s.LinePosition = -s.LineStep;
  return 0;
}

void RunContext::ResetLineState() {
  SurfacePassWords& s = engine.surface;
  s.LineState = 0;
  s.LinePosition = 0.0;
}

void RunContext::SectionPointOutput(double g1, double g2, double t1, double t2, double s1, double s2, double d,
                                    double sd2, int groupFlags, int groupKind, const SurfaceCurve* developed) {
  SurfacePassWords& s = engine.surface;
  double x = 0.0, z = 0.0;
  double nx = 0.0, ny = 0.0, nz = 0.0;
  if ((groupFlags & kAlongGuideNormal) != 0) {
    // The section stands square to the guide.
    x = g1 - s2 * t2;
    z = g2 + s2 * t1;
    nx = -t2 * d;
    ny = -sd2;
    nz = t1 * d;
  } else {
    // The section stands upright over the guide.
    x = g1;
    z = g2 + s2;
    nx = -t2 * d;
    ny = -t1 * sd2;
    nz = t1 * d;
  }
  double y = s1;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (length > 1e-12) {
    nx /= length;
    ny /= length;
    nz /= length;
  } else {
    nx = 0.0;
    ny = 0.0;
    nz = 1.0;
  }
  double dirX = 1.0, dirY = 0.0;
  if (developed != nullptr && (groupFlags & kDevelopedGuide) != 0) {
    // On a developed guide: the point's offset from the section plane,
    // (X - g1, Y), turned by the plane curve's direction at the length g1
    // and moved to its point; the normal and the direction likewise.
    const SurfaceCurve::Point c = developed->At(g1);
    const double u = x - g1, v = y;
    x = c.x + c.tx * u - c.ty * v;
    y = c.y + c.ty * u + c.tx * v;
    const double mx = nx, my = ny;
    nx = c.tx * mx - c.ty * my;
    ny = c.ty * mx + c.tx * my;
    dirX = c.tx;
    dirY = c.ty;
  }
  if (groupKind == kSectionYz) {
    std::swap(x, y);
    std::swap(nx, ny);
    dirX = 0.0;
    dirY = 1.0;
  }
  R0.d4 = x;
  R0.d5 = y;
  R0.d2 = dirX;
  R0.d3 = dirY;
  R1.d7 = z;
  s.SurfaceNormal = {nx, ny, nz};
}

void RunContext::RotateAboutAxis(double degrees, double ax, double ay) {
  SurfacePassWords& s = engine.surface;
  const auto [c, sn] = DegToCosSin(degrees);
  const double x = R0.d4, y = R0.d5;
  R0.d4 = x * c - y * sn + ax;
  R0.d5 = x * sn + y * c + ay;
  const double dx = R0.d2, dy = R0.d3;
  R0.d2 = dx * c - dy * sn;
  R0.d3 = dx * sn + dy * c;
  const double nx = s.SurfaceNormal[0], ny = s.SurfaceNormal[1];
  s.SurfaceNormal[0] = nx * c - ny * sn;
  s.SurfaceNormal[1] = nx * sn + ny * c;
}

// The section of a section pass: the group's d1 range is either the
// section curve itself or a list of 0x5500 / 0x5600 records, each placing a
// section curve (its d1 range) at a position along the guide (d5).
int RunContext::LoadSurfaceSection(const FixedPointPair& range, SurfaceSection& section) {
  const int first = static_cast<int>(range.whole), last = static_cast<int>(range.millionths);
  const int kind = elements[first].code & 0xFF00;
  if (kind != kBlendXz && kind != kBlendYz) {
    SurfaceCurve curve;
    if (!curve.Build(elements, first, last)) return StopWithError(kErrorSurfaceFigure);
    section.SetSingle(std::move(curve));
    return 0;
  }
  for (int i = first; i <= last; ++i) {
    const NcElement& placed = elements[i];
    if ((placed.code & 0xFF00) != kBlendXz && (placed.code & 0xFF00) != kBlendYz) continue;
    SurfaceCurve curve;
    if (BuildNamedCurve(*this, placed.d1, curve, kErrorSurfaceFigure) == kStopRun) return kStopRun;
    const auto [curveFirst, curveLast] = SplitElementRange(placed.d1);
    section.AddPlaced(placed.d5, std::move(curve), curveFirst, curveLast);
  }
  return 0;
}

bool RunContext::BlendSectionPoint(const SurfaceSection& section, double percent, double g1, SurfaceCurve::Point& out) {
  const auto [first, second] = section.Around(g1);
  if (first == nullptr) return false;
  // Each curve is cut with the line of constant X at the line position's
  // share of the way from its start X to its end X.
  auto cut = [&](const SurfaceSection::Placed& placed, SurfaceCurve::Point& p) {
    const double x = placed.curve.StartX() + percent * (placed.curve.EndX() - placed.curve.StartX()) * 0.01;
    return SectionCurveAtX(placed.first, placed.last, x, p);
  };
  SurfaceCurve::Point a, b;
  if (!cut(*first, a)) return false;
  if (first == second || second->position - first->position < 1e-9) {
    out = a;
    return true;
  }
  if (!cut(*second, b)) return false;
  const double k = (g1 - first->position) / (second->position - first->position);
  out.x = a.x + k * (b.x - a.x);
  out.y = a.y + k * (b.y - a.y);
  const double tx = a.tx + k * (b.tx - a.tx), ty = a.ty + k * (b.ty - a.ty);
  const double length = std::hypot(tx, ty);
  out.tx = length > 1e-12 ? tx / length : a.tx;
  out.ty = length > 1e-12 ? ty / length : a.ty;
  return true;
}

// The ray search of the engine cuts the curve: a ray up the height axis
// from (x, 0), the first element of the range met on itself. The ray is
// aimed along the height axis, not along the range's first element as the
// search aims it otherwise: a section's first element is as often as not
// horizontal, and a ray along it meets no line of constant X. The search
// works on the registers, the range words and the engine's move words; all
// of them are given back, so the surface pass's own state is untouched.
bool RunContext::SectionCurveAtX(int first, int last, double x, SurfaceCurve::Point& out) {
  NcElement saved[4];
  SaveAllRegs(saved);
  const KeptRangeWords range(*this);
  const EngineCoreWords keptCore = core;
  R2 = NcElement{};
  R2.code = kSectionXz;
  R2.d4 = JoinFixedPoint(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
  R0 = NcElement{};
  R0.code = kCodePoint;
  R0.d4 = x;
  core.OffsetMode = 0;
  RangeOptions = 0;
  UnpackCommandValue(4);
  const int found = IntersectAndJoin(6, RayAim::kHeight);
  const bool met = found == 1 && AbortFlag == 0;
  if (met) {
    out.x = x;
    out.y = R0.d5;
    const double size = std::hypot(R0.d2, R0.d3);
    out.tx = size > 1e-12 ? R0.d2 / size : 1.0;
    out.ty = size > 1e-12 ? R0.d3 / size : 0.0;
  }
  core = keptCore;
  range.Restore();
  RestoreAllRegs(saved);
  return met;
}

int RunContext::RunSectionPass(int groupIndex) {
  const NcElement group = elements[groupIndex];
  const int groupKind = group.code & 0xFF00;
  const FixedPointPair sectionRange = SplitFixedPoint(group.d1);
  if (!CheckedIndex(static_cast<int>(sectionRange.whole)) || !CheckedIndex(static_cast<int>(sectionRange.millionths)))
    return kStopRun;
  SurfaceCurve guide, developed;
  SurfaceSection section;
  if (BuildNamedCurve(*this, group.d4, guide, kErrorSurfaceFigure) == kStopRun) return kStopRun;
  if (LoadSurfaceSection(sectionRange, section) == kStopRun) return kStopRun;
  if ((group.flags & kDevelopedGuide) != 0) {
    // The guide is drawn developed (its first coordinate the length along
    // a plane curve, the group's d2 range); that curve carries it.
    if (BuildNamedCurve(*this, group.d2, developed, kErrorGlFigure) == kStopRun) return kStopRun;
  }
  const SurfaceCurve* carrier = (group.flags & kDevelopedGuide) != 0 ? &developed : nullptr;
  if (SetLinePitch(section.Length(), false) == kStopRun) return kStopRun;
  const double guideLength = guide.Length();
  // The point of a blended section at a station and line position (false
  // where its curves do not reach the cut).
  auto blendedPoint = [&](double station, double percent, SweepPoint& at) {
    const SurfaceCurve::Point g = guide.At(station);
    SurfaceCurve::Point p;
    if (!BlendSectionPoint(section, percent, g.x, p)) return false;
    SectionPointOutput(g.x, g.y, g.tx, g.ty, p.x, p.y, p.tx, p.ty, group.flags, groupKind, carrier);
    at = {R0.d4, R0.d5, R1.d7};
    return true;
  };
  return RunSurfaceLines(guideLength, [&](double station, double percent) {
    const SurfaceCurve::Point g = guide.At(station);
    SurfaceCurve::Point p;
    // A blended section whose curve does not reach the cut: no point here.
    if (!section.Blended()) {
      p = section.Single().At(percent * section.Length() * 0.01);
    } else if (!BlendSectionPoint(section, percent, g.x, p)) {
      return false;
    }
    // Between two sections of different shape the surface also turns
    // along the guide, which the section's own tangent and the guide's do
    // not show: its normal there from its own tangents along both.
    SweepPoint n{};
    const bool blendedNormal = section.Blended() && !engine.surface.SamplingOnly &&
                               SurfaceNormalAt(blendedPoint, station, percent, guideLength, n);
    SectionPointOutput(g.x, g.y, g.tx, g.ty, p.x, p.y, p.tx, p.ty, group.flags, groupKind, carrier);
    if (blendedNormal) {
      auto& kept = engine.surface.SurfaceNormal;
      const double side = n.x * kept[0] + n.y * kept[1] + n.z * kept[2] < 0.0 ? -1.0 : 1.0;
      kept = {side * n.x, side * n.y, side * n.z};
    }
    return true;
  });
}

int RunContext::RunSurfaceLines(double guideLength, const SurfacePlacer& place) {
  SurfacePassWords& s = engine.surface;
  if (s.FacetsOnly) return BuildSurfaceFacets(place, guideLength, guideLength, s.SectionLength);
  const double step = std::fabs(job.Value6400);
  if (step < kLeastStep) return StopWithError(kErrorSurfacePitch);
  auto stationWalk = [&](int sideBits) {
    const bool fromFarEnd = (sideBits & kSideBits) == kOppositeSide;
    return fromFarEnd ? ClampedWalk(guideLength, -step, 0.0) : ClampedWalk(0.0, step, guideLength);
  };
  SurfaceMachining& machining = Machining();
  auto outputAt = [&](double station, double percent, int mode) {
    s.SectionX = station;
    if (!place(station, percent)) return 0;
    if (ApplyRangeTransforms() == kStopRun) return kStopRun;
    machining.u = station;
    machining.v = percent;
    return EmitSurfaceMove(mode);
  };
  if (BuildSurfaceFacets(place, guideLength, guideLength, s.SectionLength) == kStopRun) return kStopRun;
  machining.turning = false;
  machining.placeAt = [&](double station, double percent) {
    s.SectionX = station;
    return place(station, percent) && ApplyRangeTransforms() != kStopRun;
  };
  struct Forget {
    SurfaceMachining& m;
    ~Forget() { m.placeAt = nullptr; }
  } forget{machining};

  if (s.Variant != kAcrossSection) {
    // Lines along the guide, stepped across the section's range by the
    // pitch.
    ClampedWalk lines = RangeLines(s);
    while (AbortFlag == 0 && lines.Next()) {
      s.LinePosition = lines.value;
      ClampedWalk stations = stationWalk(s.SideBits);
      while (AbortFlag == 0 && stations.Next()) {
        if (outputAt(stations.value, s.LinePosition, s.ModeBit != 0 ? 0 : 1) == kStopRun) return kStopRun;
      }
      if (EndSurfaceLine() == kStopRun) return kStopRun;
    }
    return AbortFlag != 0 ? kStopRun : 0;
  }
  // Lines across the section, one at each station along the guide, from
  // one end of the section to the other the way the line state says (a
  // linked line runs back the way the one before it came).
  ClampedWalk stations = stationWalk(s.SideBits);
  while (AbortFlag == 0 && stations.Next()) {
    const bool back = s.AcrossBack;
    const double station = stations.value;
    const std::vector<double> positions =
        RangePositions(s.RangeUnit, s.RangeStart, s.LineStep, s.RangeEnd, back, [&](double percent, Point3& p) {
          return SectionPointAt(place, station, percent, p);
        });
    for (const double position : positions) {
      if (AbortFlag != 0) break;
      if (outputAt(station, position, 1) == kStopRun) return kStopRun;
    }
    if (!positions.empty()) s.LinePosition = positions.back();
    s.AcrossBack = !back;
    if (EndSurfaceLine() == kStopRun) return kStopRun;
  }
  return AbortFlag != 0 ? kStopRun : 0;
}

bool RunContext::SectionPointAt(const SurfacePlacer& place, double station, double percent, std::array<double, 3>& p) {
  SurfacePassWords& s = engine.surface;
  NcElement saved[4];
  SaveAllRegs(saved);
  const std::array<double, 3> keptNormal = s.SurfaceNormal;
  const double keptStation = s.SectionX;
  const bool keptSampling = s.SamplingOnly;
  s.SamplingOnly = true;
  s.SectionX = station;
  const bool found = place(station, percent) && ApplyRangeTransforms() != kStopRun;
  if (found) p = {R0.d4, R0.d5, R1.d7};
  s.SamplingOnly = keptSampling;
  s.SurfaceNormal = keptNormal;
  s.SectionX = keptStation;
  RestoreAllRegs(saved);
  return found;
}

int RunContext::EndSurfaceLine() {
  SurfacePassWords& s = engine.surface;
  if (FlushPendingMove(0) == kStopRun || AbortFlag != 0) return kStopRun;
  const bool cut = s.LinePoints > 0;
  s.LinePoints = 0;
  if (!cut) {
    // Nothing was cut on this line (its section never reached the surface
    // there): no exit move, and the next line is approached afresh rather
    // than fed across the gap.
    if (s.Variant == kAcrossSection && s.LineEndVariant == 0) {
      s.LinePosition = 0.0;
      s.AcrossBack = s.RangeFromEnd;
    }
    s.LineState = 0;
    return 0;
  }
  if (s.LineEndVariant != 0) {
    // Linked lines: the next one runs the other way from where this ended.
    if (s.Variant != kAcrossSection) s.SideBits ^= kOppositeSide;
    s.LineState = kLineRunning;
    return 0;
  }
  // One-way lines: the exit move, and the next line starts afresh. A line
  // across the section starts at the section's start again.
  if (s.Variant == kAcrossSection) {
    s.LinePosition = 0.0;
    s.AcrossBack = s.RangeFromEnd;
  }
  s.LineState = 0;
  if (s.ExitIndex == 0) return 0;
  // The exit move takes the tool off the last point.
  Machining().haveLast = false;
  return ApproachByType();
}

int RunContext::RunRotationPass(int groupIndex) {
  SurfacePassWords& s = engine.surface;
  const NcElement group = elements[groupIndex];
  SurfaceCurve profile;
  if (BuildNamedCurve(*this, group.d1, profile, kErrorSurfaceFigure) == kStopRun) return kStopRun;
  const double ax = group.d4, ay = group.d5;
  if (SetLinePitch(profile.Length(), false) == kStopRun) return kStopRun;
  // The station step is a distance along the surface (mm): round the axis
  // it is turned into an angle at the radius the tool is cutting at.
  const double pitch = std::fabs(job.Value6400);
  if (pitch < kLeastStep && !s.FacetsOnly) return StopWithError(kErrorSurfacePitch);
  // The turn starts at the polar angle of the working direction the
  // command found.
  const double startAngle = geom::PolarDegrees(R0.d2, R0.d3);
  const double length = profile.Length();
  // The material lies under the profile whichever way it was drawn: its
  // left normal points away from it when the profile runs out from the
  // axis, its right normal when it runs in towards the axis.
  const double away = profile.At(length).x < profile.At(0.0).x ? -1.0 : 1.0;

  // The point of the profile at a line position, turned to `angle`.
  auto outputAt = [&](double position, double angle, int mode) {
    const SurfaceCurve::Point p = profile.At(position * length * 0.01);
    // The profile's first coordinate is the distance from the axis, its
    // second the height; its left normal points to the tool's side.
    R0.d4 = p.x;
    R0.d5 = 0.0;
    const bool opposite = (s.SideBits & kSideBits) == kOppositeSide;
    R0.d2 = 0.0;
    R0.d3 = opposite ? -1.0 : 1.0;
    R1.d7 = p.y;
    s.SurfaceNormal = {-away * p.ty, 0.0, away * p.tx};
    RotateAboutAxis(angle, ax, ay);
    if (ApplyRangeTransforms() == kStopRun) return kStopRun;
    Machining().u = angle;
    Machining().v = position;
    return EmitSurfaceMove(mode);
  };
  // The facets: the profile turned a whole turn from the start angle
  // (station = degrees past it, percent along the profile).
  double reach = 0.0;
  for (int i = 0; i <= kRangeSamples; ++i)
    reach = std::max(reach, std::fabs(profile.At(length * i / kRangeSamples).x));
  const SurfacePlacer turned = [&](double degrees, double position) {
    const SurfaceCurve::Point p = profile.At(position * length * 0.01);
    R0.d4 = p.x;
    R0.d5 = 0.0;
    R0.d2 = 0.0;
    R0.d3 = 1.0;
    R1.d7 = p.y;
    s.SurfaceNormal = {-away * p.ty, 0.0, away * p.tx};
    RotateAboutAxis(startAngle + degrees, ax, ay);
    return true;
  };
  if (BuildSurfaceFacets(turned, 360.0, 2.0 * 3.141592653589793 * reach, length) == kStopRun) return kStopRun;
  if (s.FacetsOnly) return 0;
  SurfaceMachining& machining = Machining();
  machining.turning = true;
  machining.placeAt = [&](double angle, double position) {
    if (!turned(angle - startAngle, position)) return false;
    return ApplyRangeTransforms() != kStopRun;
  };
  struct Forget {
    SurfaceMachining& m;
    ~Forget() { m.placeAt = nullptr; }
  } forget{machining};
  // A full turn walked in steps of `pitch` mm round a circle of `radius`.
  auto turnWalk = [&](double from, double radius) {
    const bool opposite = (s.SideBits & kSideBits) == kOppositeSide;
    const double step = TurnStepDegrees(pitch, radius);
    return opposite ? ClampedWalk(from, -step, from - 360.0) : ClampedWalk(from, step, from + 360.0);
  };

  if (s.Variant != kAcrossSection) {
    // A full turn at each line position of the range, stepped at the
    // radius of that line.
    ClampedWalk lines = RangeLines(s);
    while (AbortFlag == 0 && lines.Next()) {
      s.LinePosition = lines.value;
      ClampedWalk turn = turnWalk(startAngle, std::fabs(profile.At(lines.value * length * 0.01).x));
      while (AbortFlag == 0 && turn.Next()) {
        if (outputAt(lines.value, turn.value, 1) == kStopRun) return kStopRun;
      }
      if (EndSurfaceLine() == kStopRun) return kStopRun;
    }
    return AbortFlag != 0 ? kStopRun : 0;
  }
  // Along the profile's range at each angle, the angle stepped through a
  // full turn so that the lines stand the pitch apart where the profile
  // reaches farthest from the axis (nearer it they stand closer).
  double rangeReach = 0.0;
  for (int i = 0; i <= kRangeSamples; ++i) {
    const double position = s.RangeStart + (s.RangeEnd - s.RangeStart) * i / kRangeSamples;
    rangeReach = std::max(rangeReach, std::fabs(profile.At(position * length * 0.01).x));
  }
  ClampedWalk turn = turnWalk(startAngle, rangeReach);
  bool back = s.RangeFromEnd;
  // The profile's point, as turned at the start angle, for a range unit.
  auto profilePoint = [&](double percent, Point3& p) {
    const SurfaceCurve::Point q = profile.At(percent * length * 0.01);
    p = {q.x, 0.0, q.y};
    return true;
  };
  const std::vector<double> forward =
      RangePositions(s.RangeUnit, s.RangeStart, s.LineStep, s.RangeEnd, false, profilePoint);
  const std::vector<double> backward =
      RangePositions(s.RangeUnit, s.RangeStart, s.LineStep, s.RangeEnd, true, profilePoint);
  while (AbortFlag == 0 && turn.Next()) {
    for (const double position : back ? backward : forward) {
      if (AbortFlag != 0) break;
      if (outputAt(position, turn.value, 1) == kStopRun) return kStopRun;
    }
    if (s.LineEndVariant != 0) back = !back;
    if (EndSurfaceLine() == kStopRun) return kStopRun;
  }
  return AbortFlag != 0 ? kStopRun : 0;
}

int RunContext::ApplyRangeTransforms() {
  SurfacePassWords& s = engine.surface;
  for (int r = s.TransformCount - 1; r >= 0; --r) {
    const auto [first, last] = s.TransformRanges[static_cast<std::size_t>(r)];
    for (int i = first; i <= last; ++i) {
      NcElement e{};
      if (!CheckedLoad(e, i)) return kStopRun;
      switch (e.flags & 0xF00) {
        case 0x000:
          R0.d4 += e.d4;
          R0.d5 += e.d5;
          break;
        case 0x100:
          R1.d7 += e.d1;
          break;
        case 0x200: {
          const double dx = R0.d2, dy = R0.d3;
          R0.d2 = dx * e.d2 - dy * e.d3;
          R0.d3 = dx * e.d3 + dy * e.d2;
          break;
        }
        case 0x300: {
          const auto& n = s.SurfaceNormal;
          R0.d4 += e.d1 * n[0];
          R0.d5 += e.d1 * n[1];
          R1.d7 += e.d1 * n[2];
          break;
        }
        case 0x400: {
          const NcElement keptR3 = R3;
          if (!LoadMirrorAxis()) return kStopRun;
          MirrorDirection();
          R3 = keptR3;
          break;
        }
        case 0x600:
        case 0x700:
          if (SetupPassFrame() == kStopRun) return kStopRun;
          break;
        default:
          return StopWithError(kErrorSurfaceRemove);
      }
    }
  }
  return 0;
}

int RunContext::EmitSurfaceMove(int mode) {
  if (AbortFlag != 0) return kStopRun;
  PlaceSurfacePoint();
  return EmitPlacedSurfacePoint(mode);
}

ToolShape RunContext::ProcessToolShape() const {
  // A ball, unless the tool record gives a smaller corner radius (a flat
  // end mill 0, a bull-nosed tool between).
  const double radius = job.ToolRadius > 0.0 && std::isfinite(job.ToolRadius) ? job.ToolRadius : 0.0;
  const handover::ToolMapRecord* tool = ProcessToolRecord();
  if (tool == nullptr || !std::isfinite(tool->cornerRadius)) return ToolShape::Ball(radius);
  return ToolShape::WithCorner(radius, tool->cornerRadius);
}

SurfaceMachining& RunContext::Machining() {
  if (surfaceMachining == nullptr) surfaceMachining = std::make_unique<SurfaceMachining>();
  return *surfaceMachining;
}

int RunContext::BuildSurfaceFacets(const SurfacePlacer& place, double uEnd, double uLength, double vLength) {
  SurfacePassWords& s = engine.surface;
  SurfaceMachining& m = Machining();
  NcElement saved[4];
  SaveAllRegs(saved);
  const std::array<double, 3> keptNormal = s.SurfaceNormal;
  const double keptStation = s.SectionX;
  bool stopped = false;
  s.SamplingOnly = true;
  SampleSurfaceFacets(
      [&](double u, double v, Point3& p) {
        if (stopped || AbortFlag != 0) return false;
        s.SectionX = u;
        if (!place(u, v)) return false;
        if (ApplyRangeTransforms() == kStopRun) {
          stopped = true;
          return false;
        }
        p = {R0.d4, R0.d5, R1.d7};
        return true;
      },
      uEnd, std::max(uLength, 1e-3), 100.0, std::max(vLength, 1e-3), m.sampledSurface, m.facets);
  s.SamplingOnly = false;
  s.SurfaceNormal = keptNormal;
  s.SectionX = keptStation;
  RestoreAllRegs(saved);
  if (stopped || AbortFlag != 0) return kStopRun;
  if (s.FacetsOnly) return 0;
  // The surface machined, with the check surfaces the process names: the
  // tool is placed on them all and the guard holds the command to them.
  const int machined = m.sampledSurface;
  for (const int check : job.CheckSurfaceList) {
    if (check <= 0 || check == s.SurfaceElement || !CheckedIndex(check)) continue;
    if (SampleSurfaceGroup(check) == kStopRun) return kStopRun;
  }
  m.sampledSurface = machined;
  m.facets.Finish();
  m.active = true;
  return 0;
}

int RunContext::SampleSurfaceGroup(int index) {
  SurfaceMachining& m = Machining();
  const SurfacePassWords kept = engine.surface;
  NcElement saved[4];
  SaveAllRegs(saved);
  const KeptRangeWords range(*this);
  engine.surface.FacetsOnly = true;
  engine.surface.TransformCount = 0;
  engine.surface.SurfaceElement = index;
  m.sampledSurface = elements[index].number;
  const int status = RunSurfaceKind(index);
  engine.surface = kept;
  range.Restore();
  RestoreAllRegs(saved);
  return status == kStopRun || AbortFlag != 0 ? kStopRun : 0;
}

namespace {

// Whether a contact lies under another part of the facets: a needle
// dropped a hair off it on its open side (along the normal's plan part,
// downhill, where its own surface falls away) stops on facets standing
// above it by more than the facets' own chord. Such a contact is no face
// of the part (two surfaces that cross, as the sides of a drafted pocket
// do at its corners, each run on under the other; or a check surface over
// it); the tool standing on what covers it leaves nothing uncut there.
bool ContactCovered(const SurfaceFacets& facets, const Point3& contact, const std::array<double, 3>& n) {
  constexpr double kNeedle = 1e-4;
  constexpr double kOffContact = 0.005;
  const ToolContact above = facets.DropTool(ToolShape::Ball(kNeedle), contact[0] + kOffContact * n[0],
                                            contact[1] + kOffContact * n[1], contact[2] + 2.0 * kFacetChord);
  return above.found;
}

}  // namespace

void RunContext::PlaceSurfacePoint() {
  SurfaceMachining& m = Machining();
  const SurfacePassWords& s = engine.surface;
  const Point3 contact{R0.d4, R0.d5, R1.d7};
  // The normal on the side the tool stands: above the surface.
  std::array<double, 3> n = s.SurfaceNormal;
  if (n[2] < 0.0) n = {-n[0], -n[1], -n[2]};
  const ToolShape& g = m.grown;
  // The grown tool touching the contact: its corner's centre `corner`
  // along the normal, its axis a further R - rc out in the normal's plan
  // direction (gently, where the normal stands nearly level, so that the
  // axis does not leap across its flat part from one point to the next).
  constexpr double kLevelNormal = 1e-3;
  const double flat = g.radius - g.corner;
  const double plan = std::hypot(n[0], n[1]);
  double x = contact[0] + g.corner * n[0], y = contact[1] + g.corner * n[1];
  if (flat > 0.0 && plan > 0.0) {
    x += flat * n[0] / std::max(plan, kLevelNormal);
    y += flat * n[1] / std::max(plan, kLevelNormal);
  }
  const double touching = contact[2] + g.corner * n[2] - g.corner;
  double tip = touching;
  // Dropped onto the facets: the tool rises where another part of the
  // surface meets it first. The facets, chords of the surface, may stand
  // above a hollow by twice their chord: a contact no higher than that
  // above the touching height is theirs, not the surface's.
  const ToolContact dropped = m.facets.DropTool(g, x, y, touching + 2.0 * kFacetChord);
  if (dropped.found) {
    tip = dropped.tipZ;
    if ((tip - touching) * n[2] > kUncutGap && !ContactCovered(m.facets, contact, n)) m.NoteUncut(contact);
  }
  R0.d4 = x;
  R0.d5 = y;
  R1.d7 = tip + m.stock;
  ++m.placed;
}

int RunContext::EmitPlacedSurfacePoint(int mode) {
  SurfaceMachining& m = Machining();
  const SurfacePassWords& s = engine.surface;
  const Point3 to{R0.d4, R0.d5, R1.d7};
  // A feed move comes from the last point: along a line, or as the link
  // onto the next line that begins within reach of where the last ended.
  const bool linked = s.LineState == kLineRunning || (output.PathHold == 0 && IsWithinRadiusRange());
  // The link from the last line's end onto this line's first point runs
  // at the pick feed the line-end element gives (the model's pick feed, the
  // 3-axis section traverse's pitch feed); the line at the tool's.
  const bool ontoNextLine = m.haveLast && linked && s.LinePoints == 0;
  engine.contour.MoveFeed = ontoNextLine ? LinkFeed() : 0.0;
  if (m.haveLast && linked) {
    const NcElement keptR0 = R0, keptR1 = R1;
    const std::array<double, 3> keptNormal = engine.surface.SurfaceNormal;
    const double u = m.u, v = m.v;
    if (EmitSurfaceChord(m.last, to, mode, 0) == kStopRun) return kStopRun;
    R0 = keptR0;
    R1 = keptR1;
    engine.surface.SurfaceNormal = keptNormal;
    m.u = u;
    m.v = v;
  }
  const int status = WriteSurfacePoint(mode);
  engine.contour.MoveFeed = 0.0;
  return status;
}

double RunContext::LinkFeed() const {
  constexpr int kFeedGiven = 0x9000;
  const int index = engine.surface.LineEndIndex;
  if (index <= 0 || index >= elements.ElementCount) return 0.0;
  const NcElement& e = elements[index];
  return (e.flags & kFeedGiven) == kFeedGiven && std::isfinite(e.d7) && e.d7 > 0.0 ? e.d7 : 0.0;
}

int RunContext::EmitSurfaceChord(const std::array<double, 3>& from, const std::array<double, 3>& to, int mode,
                                 int depth) {
  // The tool along the straight move, dropped onto the facets at points no
  // farther apart than a quarter of its radius (the middle alone on a short
  // move): where they hold it higher than the move would (the move would
  // dip into a crest), or let it down lower by more than kMoveAir (the move
  // would leave a hollow uncut), a point is written there first: the
  // surface's own point as far between the two contacts, the tool placed on
  // it (the tool dropped on the facets there where the surface has none,
  // or where that tool would not stand near the move), and the two parts
  // tried in turn. (m.lastU/V and m.u/v are the two ends' places.)
  constexpr int kDeepestSplit = 10;
  SurfaceMachining& m = Machining();
  const double plan = std::hypot(to[0] - from[0], to[1] - from[1]);
  if (depth >= kDeepestSplit || plan < 0.002) return 0;
  const int pieces = std::max(2, 2 * static_cast<int>(std::ceil(plan / GuardSpacing(m.grown))));
  double worst = 0.0, at = 0.0;
  Point3 dropped{};
  for (int k = 1; k < pieces; ++k) {
    // The middle as 0.5 (from + to), as the guard asks about it.
    const double t = static_cast<double>(k) / pieces;
    const Point3 p = 2 * k == pieces ? Point3{0.5 * (from[0] + to[0]), 0.5 * (from[1] + to[1]), 0.5 * (from[2] + to[2])}
                                     : Point3{from[0] + t * (to[0] - from[0]), from[1] + t * (to[1] - from[1]),
                                              from[2] + t * (to[2] - from[2])};
    const double straight = p[2] - m.stock;  // the grown tool's tip on the move
    ToolContact c = m.facets.DropTool(m.grown, p[0], p[1], straight - kMoveAir);
    if (c.found && c.tipZ <= straight + kMoveChord) continue;
    // Not held within the allowances by height: where the facets hold the
    // tool (none under it: the move passes beside the surface), and how far
    // that stands off the move square to the surface (on a steep wall a
    // height far off is a depth close by).
    if (!c.found) c = m.facets.DropTool(m.grown, p[0], p[1]);
    if (!c.found) continue;
    const double square = DepthAtContact(m.grown, c, std::fabs(c.tipZ - straight));
    if (square <= (c.tipZ > straight ? kMoveChord : kMoveAir)) continue;
    const double off = square;
    if (off > worst) {
      worst = off;
      at = t;
      dropped = {p[0], p[1], c.tipZ + m.stock};
    }
  }
  if (worst == 0.0) return 0;
  const double fromU = m.lastU, fromV = m.lastV, toU = m.u, toV = m.v;
  double du = toU - fromU;
  if (m.turning && std::fabs(du) > 180.0) du -= std::copysign(360.0, du);
  const double midU = fromU + at * du, midV = fromV + at * (toV - fromV);
  Point3 placed = dropped;
  if (m.placeAt) {
    NcElement saved[4];
    SaveAllRegs(saved);
    const std::array<double, 3> keptNormal = engine.surface.SurfaceNormal;
    const long keptPlaced = m.placed;
    if (m.placeAt(midU, midV) && AbortFlag == 0) {
      PlaceSurfacePoint();
      // Kept where the tool stands near the move: a tool with a flat part
      // may stand far off its contact, and where the surface's normal turns
      // quickly its axis swings far from the move.
      const double off = std::hypot(R0.d4 - dropped[0], R0.d5 - dropped[1]);
      if (off <= 0.25 * plan * std::min(at, 1.0 - at) * 2.0) placed = {R0.d4, R0.d5, R1.d7};
    }
    m.placed = keptPlaced;
    engine.surface.SurfaceNormal = keptNormal;
    RestoreAllRegs(saved);
    if (AbortFlag != 0) return kStopRun;
  }
  m.u = midU;
  m.v = midV;
  if (EmitSurfaceChord(from, placed, mode, depth + 1) == kStopRun) return kStopRun;
  R0.d4 = placed[0];
  R0.d5 = placed[1];
  R1.d7 = placed[2];
  m.u = midU;
  m.v = midV;
  if (WriteSurfacePoint(mode) == kStopRun) return kStopRun;
  m.u = toU;
  m.v = toV;
  return EmitSurfaceChord(placed, to, mode, depth + 1);
}

int RunContext::WriteSurfacePoint(int mode) {
  SurfacePassWords& s = engine.surface;
  ContourWords& c = engine.contour;
  SurfaceMachining& m = Machining();
  if (AbortFlag != 0) return kStopRun;
  const Point3 placed{R0.d4, R0.d5, R1.d7};
  // Where the written moves stand away from the facets (a MOVE frame, a
  // turn, a mirror, pass frames, scaling), the guard holds them here, as
  // placed, before those frames move them.
  if (s.LineState == kLineRunning && m.haveLast && m.guardMoves && MovesStandAwayFromDrawing(*this)) {
    const MoveIntrusion hit =
        DeepestIntrusion(m.facets, m.tool, m.last, placed, kSurfaceAllowance + std::max(0.0, -m.stock));
    if (hit.found) {
      char line[240];
      std::snprintf(line, sizeof line,
                    "＊＊＊ 工具が曲面 No.%d に %.3f 食い込みます (X%.3f Y%.3f Z%.3f)：ここで止めます ＊＊＊",
                    m.surface, hit.depth, hit.tip[0], hit.tip[1], hit.tip[2]);
      host.AddListLine(platform::Utf8ToCp932(line));
      return StopWithError(kErrorIntoSurface);
    }
  }
  m.last = placed;
  m.lastU = m.u;
  m.lastV = m.v;
  m.haveLast = true;
  // The offset pass, when the process switches it on.
  const bool offsetOn = (job.Flags6400 & kOffsetSwitchFlag) != 0;
  output.PendingCommandWord = offsetOn ? kSurfaceOffsetWord : kSurfaceWord;
  if ((output.PendingCommandWord & kOffsetPassBit) != 0 && c.JoinBusy == 0 && RunOffsetPass() == kStopRun)
    return kStopRun;
  core.ToolNormal = s.SurfaceNormal;
  // The contour fillet at the point, when the run asks for it and a
  // command chain names what to fillet against (without one the
  // calculation would only hand back its end value as the height).
  const std::vector<int>& chain = engine.contourFillet.CommandChainList;
  if ((core.SnapshotFlags & kContourFilletSwitch) != 0 && c.JoinBusy == 0 && AbortFlag == 0 && !chain.empty() &&
      chain.front() != 0) {
    core.FilletOffset = R3.d0;
    CalcContourFillet(0);
  }
  for (const double v : {R0.d4, R0.d5, R1.d7}) {
    if (!std::isfinite(v)) return StopWithError(kErrorNotFiniteValue);
  }
  if (RunContourPasses() == kStopRun || AbortFlag != 0) return kStopRun;
  const double z = R1.d7;
  if (s.LineState == kLineRunning) {
    const double dx = R0.d4 - s.LastOutput[0], dy = R0.d5 - s.LastOutput[1];
    const double moved = std::hypot(dx, dy);
    if (moved > 1e-9) s.Travel = {dx / moved, dy / moved};
  }
  s.LastOutput = {R0.d4, R0.d5};
  ++s.LinePoints;
  R0.d1 = 0.0;
  R0.code = kCodeLine;
  int status = 0;
  if (s.LineState == kLineRunning) {
    status = ComputeElementPath(0);
  } else {
    if (mode == 1) AddDisplayMarker(kLineStartMark);
    // The first point of a line: the approach to it (or, where the line
    // begins beside where the last one ended, a linking move). A line
    // entered afresh comes down as the first line did: rapid to the
    // approach distance above its point, then fed down that distance.
    if (!(output.PathHold == 0 && IsWithinRadiusRange())) {
      if (!m.approachKept) {
        m.approach = QueuedApproachCommands(*this);
        m.approachKept = true;
      } else {
        RequeueApproachCommands(*this, m.approach);
      }
      // The tool leaves the last line's end straight up, at the rapid rate.
      output.MotionMode = 0;
    }
    status = ComputeElementStart();
    if (status != kStopRun && status != 1) status = ComputeElementPath(0);
  }
  RestoreChainedRegisters();
  if (status == kStopRun || AbortFlag != 0) return kStopRun;
  R3.d1 = z;
  if (s.LineState != kLineRunning) {
    s.LineState = kLineRunning;
    core.NextFeed = ContourFeed();
    AddMachiningTime(0);
  }
  return 0;
}

int RunContext::HoldMoveOffSurfaces() {
  SurfaceMachining* m = surfaceMachining.get();
  if (m == nullptr || !m->active || !m->guardMoves || m->facets.Empty() || MovesStandAwayFromDrawing(*this))
    return 0;
  const OutputState& o = output;
  const Point3 from{o.PrevX, o.PrevY, o.PrevZ}, to{o.TargetX, o.TargetY, o.TargetZ};
  for (const double v : {from[0], from[1], from[2], to[0], to[1], to[2]}) {
    if (!std::isfinite(v)) return 0;
  }
  const MoveIntrusion hit =
      DeepestIntrusion(m->facets, m->tool, from, to, kSurfaceAllowance + std::max(0.0, -m->stock));
  if (!hit.found) return 0;
  char line[240];
  std::snprintf(line, sizeof line,
                "＊＊＊ 工具が曲面 No.%d に %.3f 食い込みます (X%.3f Y%.3f Z%.3f)：ここで止めます ＊＊＊", m->surface,
                hit.depth, hit.tip[0], hit.tip[1], hit.tip[2]);
  host.AddListLine(platform::Utf8ToCp932(line));
  return StopWithError(kErrorIntoSurface);
}

int RunContext::FinishSurfaceCommand(int status) {
  SurfaceMachining& m = Machining();
  m.haveLast = false;
  engine.contour.MoveFeed = 0.0;
  if (status == kStopRun || AbortFlag != 0) {
    m.active = false;
    return kStopRun;
  }
  for (const UncutRegion& region : m.uncut) host.AddListLine(platform::Utf8ToCp932(UncutRegionLine(m.surface, region)));
  if (!m.uncut.empty()) job.RunIncomplete = 1;
  if (m.placed == 0) {
    char line[160];
    std::snprintf(line, sizeof line, "＊＊＊ 曲面 No.%d：加工する点がありません ＊＊＊", m.surface);
    host.AddListLine(platform::Utf8ToCp932(line));
    m.active = false;
    return StopWithError(kErrorNothingMachined);
  }
  return status;
}

int RunContext::ApproachByType() {
  SurfacePassWords& s = engine.surface;
  if (s.ExitIndex == 0) return 0;
  NcElement exit{};
  if (!CheckedLoad(exit, s.ExitIndex)) return kStopRun;
  const double z = R1.d7;
  const NcElement command = R2;
  R1 = R0;
  R1.d7 = z;
  R2 = exit;
  RangeFrame& frame = job.CallStack[job.CallDepth];
  const std::uint32_t kept = frame.Current;
  frame.Current = static_cast<std::uint32_t>(s.ExitIndex);
  int status = 0;
  switch (exit.code & 0xF0) {
    case 0x20: {
      // A normal exit leaves the surface square to it, up along the normal
      // at the line's last point. The contour's normal move would go
      // sideways at the line's height, across the section, and a surface
      // that rises that way would be cut into.
      BeginCommandGroup();
      output.BlockMark = 0;
      MarkFirstMove();
      const double away = std::fabs(R2.d4);
      // Away from the material: the normal on the side above the surface.
      const double up = s.SurfaceNormal[2] < 0.0 ? -1.0 : 1.0;
      const std::array<double, 3> n{up * s.SurfaceNormal[0], up * s.SurfaceNormal[1], up * s.SurfaceNormal[2]};
      status = FinishQueuedMove(n[0] * away, n[1] * away, n[2] * away, 0.0, 0.0, 0.0);
      break;
    }
    case 0x70: {
      // On along the line: the way the line was travelling, which leads
      // off the surface's edge where the line ended (not the guide's
      // direction, which a line across the section does not follow), and
      // rising as the surface rises that way at the line's last point
      // (the travel laid into the surface's tangent plane there). The
      // tool touches the surface below and behind its axis: run level off
      // a surface that rises towards its edge, it would cut through the
      // edge. Where the surface falls that way the move stays level: on
      // along the fall the tool would go down beside the surface's edge,
      // where it knows nothing of the part.
      BeginCommandGroup();
      output.BlockMark = 0;
      R0.d2 = s.Travel[0];
      R0.d3 = s.Travel[1];
      const std::array<double, 3> t{s.Travel[0], s.Travel[1], 0.0};
      const double across = t[0] * s.SurfaceNormal[0] + t[1] * s.SurfaceNormal[1];
      std::array<double, 3> way{t[0] - across * s.SurfaceNormal[0], t[1] - across * s.SurfaceNormal[1],
                                -across * s.SurfaceNormal[2]};
      const double size = std::sqrt(way[0] * way[0] + way[1] * way[1] + way[2] * way[2]);
      if (!(size > 1e-9) || way[2] <= 0.0 || std::hypot(way[0], way[1]) < 1e-9) {
        way = t;
      } else {
        way = {way[0] / size, way[1] / size, way[2] / size};
      }
      const double along = R2.d4;
      status = FinishQueuedMove(way[0] * along, way[1] * along, std::fabs(along) * way[2], 0.0, 0.0, 0.0);
      break;
    }
    case 0x90:
      BeginCommandGroup();
      if (engine.stepping.ReverseSideSetting != 0) R2.d4 = -R2.d4;
      status = RunRoutMove();
      break;
    case 0xB0:
      BeginCommandGroup();
      status = RunMoveKind75B0();
      break;
    case 0xD0:
      BeginCommandGroup();
      status = RunMoveKind75D0();
      break;
    default:
      break;
  }
  frame.Current = kept;
  R2 = command;
  return status == kStopRun || AbortFlag != 0 ? kStopRun : 0;
}

// The contour's start computation opens a linking move instead of a new
// approach when the tool stands within 2.5 station steps (the last
// 0x6400's value) of where the last line ended.
bool RunContext::IsWithinRadiusRange() const {
  const ContourWords& c = engine.contour;
  const double dx = R0.d4 - c.LastCommandPoint[0];
  const double dy = R0.d5 - c.LastCommandPoint[1];
  const double dz = R1.d7 - R3.d1;
  return 2.5 * job.Value6400 >= std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace qup
