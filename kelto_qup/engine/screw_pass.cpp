// The screw pass: command 0x7F00 cuts the groove of a screw on a cylinder
// turned by the rotary A axis. The groove's cross-section (a contour in the
// plane of the axial position X and the radius) is cut in lateral passes,
// each at one position across it (percent of its length, from the CALL_ON
// that begins the step: first, step, last). In every pass the tool follows
// the helix of the drawing's screw lead table (".SCW": the axial lead X as
// a function of the rotation angle), one move per angular step (the d4 of
// the last 0x6400), from the start angle (the preceding 0x7300's d4) to the
// end angle (the closing 0x7400/0x7410's d4), with 90 degrees of overrun on
// both sides of which only one step beyond each end is cut. 0x7410 makes
// consecutive passes run in opposite directions. The command's int2 gives
// the hand: A turns with the lead for a right-hand thread, against it for
// a left-hand one.
//
// The tool is a flat-ended cutter whose axis points at the screw's axis.
// In each pass it stands where it cuts the pass's section point without
// entering the section anywhere else (GrooveProfile::StandAt): on a flank
// its radius off the wall across the helix, over a level bottom on the
// point, and where the point lies in a corner or hollow narrower than the
// tool (a V's middle, a round bottom) as low as it goes between the walls.
// It enters and leaves the groove along the radius, above the work while
// the part turns.
//
// The helix is developed: lead point k is (lead, angle × 2πr/360) at the
// radius r of the tool's end; the path through those points
// (screw_geometry.cpp) is built above the work base of the element table
// for the pass and dropped afterwards. Each move's target is
// (X, r cos A, r sin A), which the block output writes as X, the radius Z
// and the angle A.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/screw_pass.h"
#include "platform/text.h"
#include "shared/handover/display_record.h"
#include "shared/handover/screw_lead_record.h"

namespace qup {

namespace {

constexpr int kSectionRecord = 0x3900;
constexpr int kContourCommand = 0x7300;
constexpr int kAlternatingEnd = 0x7410;
constexpr int kLinearMode = 0x30;
constexpr int kOppositeSide = 0x50000;
constexpr int kCodeLineElement = 0x1200;
// Generated elements begin this far past the job's elements.
constexpr int kWorkBaseGap = 10;
// Room made before the first generated element is written.
constexpr int kWorkRoom = 300;
constexpr double kAngularOverrun = 90.0;
constexpr double kMiddleTolerance = 0.05;
// The pending command word of a screw move.
constexpr int kScrewMoveWord = 0xED00;
// The least clearance over the work's radius between passes (mm).
constexpr double kLeastClearance = 2.0;
// The points round the tool's outline.
constexpr int kOutlinePoints = 72;
// A walked value within this of its bound has reached it.
constexpr double kReached = 1e-9;

// A value walked from its start by a step: the first time it reaches or
// passes the bound it is set to the bound and used once more; the second
// time the walk ends.
struct BoundedWalk {
  double value, step, bound;
  bool started = false;
  int reached = 0;
  bool Next() {
    if (started) value += step;
    started = true;
    const bool at = step >= 0.0 ? value >= bound - kReached : value <= bound + kReached;
    if (at) {
      if (reached++ != 0) return false;
      value = bound;
    }
    return true;
  }
};

// The point at axial position x, radius r and angle a (degrees) about the
// X axis, as the block output takes it: (x, r cos a, r sin a).
std::array<double, 3> OnCylinder(double x, double r, double a) {
  const double radians = a * std::numbers::pi / 180.0;
  return {x, r * std::cos(radians), r * std::sin(radians)};
}

}  // namespace

int RunContext::HandleCommand7F00() {
  AddDisplayMarker(handover::display_marker::kSectionStartWord);
  const int entryCount = elements.ElementCount;
  const int workBase = entryCount + kWorkBaseGap;
  // Whatever the pass generated is dropped on every way out.
  struct DropGenerated {
    ElementTable& table;
    int count;
    ~DropGenerated() { table.ElementCount = count; }
  } drop{elements, entryCount};
  NcElement command = R2;
  output.SegmentPen = command.int1;
  const double baseLevel = command.d0;
  command.d0 = 0.0;
  if ((command.flags & kOppositeSide) != 0) command.flags &= 0xFFFF;
  const int commandIndex = CommandIndex();

  // The contour command before this one: its sub-kind and the start angle.
  int contourIndex = -1, sectionIndex = -1;
  for (int i = commandIndex - 1; i >= 0 && (contourIndex < 0 || sectionIndex < 0); --i) {
    const int kind = elements[i].code & 0xFF00;
    if (kind == kContourCommand && contourIndex < 0) contourIndex = i;
    if (kind == kSectionRecord && sectionIndex < 0) sectionIndex = i;
  }
  RangeFrame& frame = job.CallStack[job.CallDepth];
  const int closingIndex = static_cast<int>(frame.Current) + 1;
  if (contourIndex < 0 || sectionIndex < 0 || closingIndex >= entryCount ||
      (elements[closingIndex].code & 0xFF00) != 0x7400) {
    return StopWithError(9);
  }
  const NcElement contour = elements[contourIndex];
  const NcElement closing = elements[closingIndex];
  frame.Current = static_cast<std::uint32_t>(closingIndex);
  const bool linear = (contour.flags & 0xF0) == kLinearMode;
  const bool alternating = (closing.code & 0xFFF0) == kAlternatingEnd;
  // The hand of the thread: a right-hand thread turns A forward as the lead
  // advances along X (A being the tool's turn about +X relative to the
  // work, as NC programs write it), a left-hand thread backward.
  const double hand = command.int2 == handover::element_code::kScrewRightHand ? 1.0 : -1.0;

  // The lateral range from the CALL_ON of the step; without one, the middle.
  double lateralFirst = 50.0, lateralStep = 0.0, lateralLast = 50.0;
  const int callIndex = engine.call.CallIndex;
  if (callIndex > 0 && callIndex < commandIndex && (elements[callIndex].code & 0xFF00) == 0x7800) {
    lateralFirst = elements[callIndex].d1;
    lateralStep = elements[callIndex].d2;
    lateralLast = elements[callIndex].d3;
  }

  // Steps and radii that would never reach their bounds, or divide by 0.
  const double angularStep = std::fabs(job.Value6400);
  const double workRadius = command.d6;
  if (!(angularStep > 0.0) || !std::isfinite(angularStep) || !(workRadius > 0.0) ||
      (lateralStep == 0.0 && lateralFirst != lateralLast) || !std::isfinite(lateralStep)) {
    return StopWithError(kErrorScrewSteps);
  }
  if (lateralFirst != lateralLast) lateralStep = std::copysign(lateralStep, lateralLast - lateralFirst);

  // The lead table of the drawing.
  handover::ScrewLeadTable leads;
  const std::filesystem::path leadPath = handover::ScrewLeadFilePath(job.Header);
  const platform::FileResult read = handover::ReadScrewLeadTable(leadPath, leads);
  if (!read.ok() || handover::ScrewLeadCount(leads) == 0) {
    // The list says what the box cannot: which record is wrong, and how.
    if (!read.ok()) host.AddListLine(platform::Utf8ToCp932(read.message));
    ErrorPath = leadPath.string();
    return StopWithError(kErrorScrewLeads);
  }

  // The section record names the base surface (first) and the pocket
  // surface (last); the pocket's d4 range is the groove's cross-section.
  const FixedPointPair surfaces = SplitFixedPoint(elements[sectionIndex].d5);
  const int baseSurface = static_cast<int>(surfaces.whole);
  const int pocketSurface = static_cast<int>(surfaces.millionths);
  if (!CheckedIndex(baseSurface) || !CheckedIndex(pocketSurface)) return StopWithError(19);
  const FixedPointPair crossSection = SplitFixedPoint(elements[pocketSurface].d4);
  const FixedPointPair circle = SplitFixedPoint(elements[baseSurface].d4);
  if (!CheckedIndex(static_cast<int>(crossSection.whole)) || !CheckedIndex(static_cast<int>(crossSection.millionths)))
    return StopWithError(19);

  // Room for everything the pass writes, before the first write.
  const int pathRoom = 2 * static_cast<int>(handover::ScrewLeadCount(leads)) + 8 + kOutlinePoints + 3;
  const int wanted = workBase + std::max(kWorkRoom, pathRoom);
  if (elements.Capacity() < wanted && AllocElementTable(entryCount, wanted + 1000) != 0) return kStopRun;

  const double overrun = linear ? workRadius : kAngularOverrun;
  // The radius the tool turns and travels at between passes: the step's
  // tool move height where it stands clear of the work, else a little
  // above the work.
  const double clearance = contour.d5 > workRadius ? contour.d5 : workRadius + kLeastClearance;
  double startAngle = contour.d4;
  double endAngle = closing.d4;

  // The groove as the tool meets it, for every pass.
  screw::GrooveProfile profile;
  if (!profile.Build(elements, static_cast<int>(crossSection.whole), static_cast<int>(crossSection.millionths),
                     workRadius)) {
    return StopWithError(19);
  }
  const double middleX = screw::LocateGroovePoint(elements, static_cast<int>(crossSection.whole),
                                                  static_cast<int>(crossSection.millionths), 50.0)
                             .x;

  BoundedWalk lateral{lateralFirst, lateralStep, lateralLast};
  bool firstMoveOfRun = true;
  // Where the last cut ended: its point, its angle and its place in the
  // section (the tool's axis across the groove, its height, half-width).
  std::array<double, 3> lastCut{};
  double lastCutAngle = 0.0;
  screw::GrooveProfile::Stand lastStand;
  double lastWidth = 0.0;
  bool cutAny = false;
  const auto rememberCut = [&](const std::array<double, 3>& cut, double angle, const screw::GrooveProfile::Stand& stand,
                               double width) {
    lastCut = cut;
    lastCutAngle = angle;
    lastStand = stand;
    lastWidth = width;
    cutAny = true;
    firstMoveOfRun = false;
  };
  int status = 0;
  // Out of the groove along the radius from the last cut, so that the part
  // turns only while the tool is clear of it. (The block output's
  // start-point restore is no way out here: it raises the third output
  // coordinate, which on the rotary axis is r sin A, so it would turn the
  // part and change the radius together while the tool is still in the
  // groove.)
  auto leaveGroove = [&]() {
    const std::array<double, 3> above = OnCylinder(lastCut[0], clearance, lastCutAngle);
    job.CurrentPoint = {output.PrevX, output.PrevY, output.PrevZ};
    return EmitPathMove(0, above[0], above[1], above[2], 0.0);
  };
  while (AbortFlag == 0 && lateral.Next()) {
    const double p = std::fabs(lateral.value - 50.0) < kMiddleTolerance ? 50.0 : lateral.value;
    const bool down = startAngle >= endAngle;
    const double step = down ? -angularStep : angularStep;

    // The cross-section point of this pass: its radius (with the base
    // level) is the height the tool cuts at where it reaches the point.
    const screw::GroovePoint g = screw::LocateGroovePoint(elements, static_cast<int>(crossSection.whole),
                                                          static_cast<int>(crossSection.millionths), p);
    if (!g.found) return StopWithError(19);
    const double target = g.y + baseLevel;
    if (!(target > 0.0)) return StopWithError(kErrorScrewSteps);
    // The inside of the groove from this point, along X: towards the
    // section's middle (taken from the section itself, not from which half
    // of it the position is in, so that a section drawn from its high-X end
    // keeps the tool inside); none on a level part.
    const bool level = std::fabs(std::sin(g.phi * std::numbers::pi / 180.0)) < 1e-12;
    const int side = level ? 0 : middleX >= g.x ? 1 : -1;

    // The tool's place in the section: where it cuts this point without
    // entering the section anywhere. Seen across the helix its end spans
    // its radius over |ty| along X, ty being the developed helix's slope
    // (lead direction (tx, ty) in the plane of X and the developed angle);
    // ty changes only where the lead does, so the place is found again
    // only then.
    auto standFor = [&](double ty, double& width) {
      width = job.ToolRadius > 0.0 ? job.ToolRadius / std::max(std::fabs(ty), 1e-9) : 0.0;
      return profile.StandAt(g.x, target, side, width);
    };

    // The developed path for the radius the tool's end stands at, with the
    // base circle set to it: the point's own height where the tool reaches
    // it, higher where the point lies in a hollow narrower than the tool.
    double r = target;
    int pathLast = -1;
    auto developPath = [&](double radius) {
      if (CheckedIndex(static_cast<int>(circle.whole))) {
        NcElement& c = elements[static_cast<int>(circle.whole)];
        if ((c.code & 0xFF00) == 0x1300) c.d1 = -radius;
      }
      NcElement mark{};
      mark.code = 0x1100;
      mark.d4 = 0.08 - radius;
      elements[workBase - 5] = mark;
      NcElement arc{};
      arc.code = 0x1300;
      arc.d1 = 0.08 - radius;
      arc.d4 = 0.0;
      arc.d5 = radius - 0.08;
      elements[workBase - 4] = arc;
      mark.d4 = 0.0;
      mark.d5 = radius - 0.08;
      elements[workBase - 3] = mark;
      elements[sectionIndex].d2 = JoinFixedPoint(static_cast<std::uint32_t>(workBase - 5),
                                                 static_cast<std::uint32_t>(workBase - 3));
      pathLast = screw::BuildLeadPath(elements, workBase, leads, radius);
    };
    developPath(r);
    if (pathLast < 0) {
      ErrorPath = leadPath.string();
      return StopWithError(kErrorScrewLeads);
    }
    {
      // The height at the start of the pass decides the radius developed.
      screw::LeadPathCursor probe(elements, workBase, pathLast);
      const double developedAtTarget = 2.0 * std::numbers::pi * r / 360.0;
      const double first = down ? startAngle + overrun : startAngle - overrun;
      double other = 0.0, tx = 1.0, ty = 0.0, width = 0.0;
      const bool crossed = linear ? probe.Cross(false, first, other, &tx, &ty)
                                  : probe.Cross(true, first * developedAtTarget, other, &tx, &ty);
      if (!crossed) return StopWithError(11);
      const screw::GrooveProfile::Stand s = standFor(ty, width);
      if (!s.found) return StopWithError(kErrorScrewToolWidth);
      if (std::fabs(s.r - r) > 1e-9) {
        r = s.r;
        developPath(r);
      }
    }
    // The tool's outline behind the path: the way from the wall to the
    // tool's axis across the helix is its point along the wall's normal.
    //
    // The outline is built here, not taken from the fillet engine's point
    // chain (ChooseFilletStep) between the base and the pocket surface:
    // on a YZ base circle and an XZ groove that chain comes back empty
    // (no row where the two surfaces agree in height), and a chain of
    // contact points would hold no tool radius either.
    int outlineFirst = -1, outlineLast = -1;
    if (job.ToolRadius > 0.0) {
      outlineFirst = pathLast + 1;
      outlineLast = screw::AppendToolOutline(elements, outlineFirst, job.ToolRadius, kOutlinePoints);
      if (screw::JoinLeadPointGroup(elements, outlineFirst + 1) < 0) return StopWithError(11);
    }
    // The path (and outline) are the table's last part while the pass
    // runs: what the move output sets up for itself goes after them.
    elements.ElementCount = (outlineLast >= 0 ? outlineLast : pathLast) + 1;
    screw::LeadPathCursor path(elements, workBase, pathLast);
    const double developed = 2.0 * std::numbers::pi * r / 360.0;

    // The angular steps, one move each within one step of the two ends.
    const double low = std::min(startAngle, endAngle) - angularStep;
    const double high = std::max(startAngle, endAngle) + angularStep;
    BoundedWalk angle{down ? startAngle + overrun : startAngle - overrun, step,
                      down ? endAngle - overrun : endAngle + overrun};
    bool firstOfPass = true;
    double standSlope = std::numeric_limits<double>::quiet_NaN();
    double width = 0.0;
    screw::GrooveProfile::Stand stand;
    while (AbortFlag == 0 && angle.Next()) {
      double a = angle.value, x = 0.0;
      double tx = 1.0, ty = 0.0;  // the lead's direction there
      if (linear) {
        // The position is an axial X: the angle where the lead reaches it.
        double y = 0.0;
        if (!path.Cross(false, a, y, &tx, &ty)) return StopWithError(11);
        x = a;
        a = y / developed;
      } else if (!path.Cross(true, a * developed, x, &tx, &ty)) {
        return StopWithError(11);
      }
      // The window is on the stepped position: an angle, or in linear mode
      // an axial X.
      if (angle.value < low - kReached || angle.value > high + kReached) continue;
      if (!(std::fabs(ty) == standSlope)) {
        stand = standFor(ty, width);
        if (!stand.found) return StopWithError(kErrorScrewToolWidth);
        standSlope = std::fabs(ty);
      }
      // Across the helix by the tool's distance from the point: along the
      // wall's normal in the developed plane (the tool's outline point that
      // way, taken to that distance).
      double offsetX = 0.0, offsetA = 0.0;
      const double across = (stand.x - g.x) * std::fabs(ty);
      if (outlineFirst >= 0 && across != 0.0) {
        double sx = ty, sy = -tx;
        if (sx * across < 0.0) sx = -sx, sy = -sy;
        double ox = 0.0, oy = 0.0;
        if (!screw::FindLeadCrossing(elements, outlineFirst, outlineLast, sx, sy, ox, oy)) return StopWithError(11);
        const double scale = std::fabs(across) / job.ToolRadius;
        offsetX = ox * scale;
        offsetA = oy * scale / developed;
      }
      a += offsetA;
      const std::array<double, 3> cut = OnCylinder(x + g.x + offsetX, stand.r, hand * a);
      for (const double v : cut) {
        if (!std::isfinite(v)) return StopWithError(kErrorNotFiniteValue);
      }
      if (firstOfPass) {
        // A one-way pass (and the first of a run) is entered from outside
        // the work: over the first point at the clearance radius, then fed
        // down along the radius, so that the part turns only while the tool
        // is clear of it. A linked pass of 往復 goes on from where the last
        // ended, straight across the groove where that keeps clear of the
        // section, else out along the radius, over and down again.
        bool fromAbove = !alternating || firstMoveOfRun;
        if (!fromAbove &&
            !profile.KeepsClear(lastStand.x, lastStand.r, stand.x, stand.r, std::max(lastWidth, width))) {
          if (leaveGroove() == kStopRun) return kStopRun;
          fromAbove = true;
        }
        if (fromAbove) {
          const std::array<double, 3> above = OnCylinder(cut[0], clearance, hand * a);
          if (firstMoveOfRun) {
            // The tool change and the way to the first point over the work.
            R0.d4 = above[0];
            R0.d5 = above[1];
            R1.d7 = above[2];
            if (RunContourPasses() == kStopRun || AbortFlag != 0) return kStopRun;
            R0.d1 = 0.0;
            R0.code = kCodeLineElement;
            status = ComputeElementStart();
            RestoreChainedRegisters();
            if (status == kStopRun || AbortFlag != 0) return kStopRun;
            job.CurrentPoint = above;
          } else {
            job.CurrentPoint = {output.PrevX, output.PrevY, output.PrevZ};
            if (EmitPathMove(0, above[0], above[1], above[2], 0.0) == kStopRun) return kStopRun;
          }
          if (EmitPathMove(1, cut[0], cut[1], cut[2], ContourFeed()) == kStopRun) return kStopRun;
          // The moves along the helix go on from the first point.
          ContourWords& c = engine.contour;
          c.LastCommandPoint = {cut[0], cut[1]};
          c.LastOutputPoint = {cut[0], cut[1]};
          c.Pending.MoveBaseHeight = cut[2];
          R3.d1 = cut[2];
          R1.d7 = cut[2];
          rememberCut(cut, hand * a, stand, width);
          firstOfPass = false;
          continue;
        }
      }
      R0.d4 = cut[0];
      R0.d5 = cut[1];
      R1.d7 = cut[2];
      R3.d0 = baseLevel;
      output.PendingCommandWord = kScrewMoveWord;
      if (RunContourPasses() == kStopRun || AbortFlag != 0) return kStopRun;
      R0.d1 = 0.0;
      R0.code = kCodeLineElement;
      status = ComputeElementPath(0);
      RestoreChainedRegisters();
      if (status == kStopRun || AbortFlag != 0) return kStopRun;
      R1.d7 = cut[2];
      R3.d0 = 0.0;
      if (firstOfPass) {
        core.NextFeed = ContourFeed();
        AddMachiningTime(0);
      }
      rememberCut(cut, hand * a, stand, width);
      firstOfPass = false;
    }
    if (FlushPendingMove(0) == kStopRun || AbortFlag != 0) return kStopRun;
    if (!alternating && !firstOfPass && leaveGroove() == kStopRun) return kStopRun;
    if (alternating) std::swap(startAngle, endAngle);
  }
  // The last pass of 往復 leaves the groove the same way before anything
  // turns the part.
  if (alternating && cutAny && AbortFlag == 0 && leaveGroove() == kStopRun) return kStopRun;
  R2 = command;
  return AbortFlag != 0 ? kStopRun : status == kStopRun ? kStopRun : 0;
}

}  // namespace qup
