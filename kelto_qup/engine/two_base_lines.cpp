// The base-line drivers of the element stepper: the height and the upward
// normal of a sweep surface (a 0x3100 group) under the tool point in R0, for
// contour machining that follows such a surface.
//
// A sweep surface carries its section out from a base line: the section's
// first coordinate is the distance out from the base line, its second the
// height over the base line's Z. Which base-line point carries the section
// through a given tool point is found by a scan (FindNearestBaseLinePoint):
// square to the base line (pattern 1), along the group's fixed direction
// (pattern 2) or along the ray from the group's centre point (pattern 3).
// With two base lines (a BL surface; the group's range names their Z
// records) the section spans from the first base line to where its line
// meets the second: the tool point's share of that span, in percent
// (BaseLineCrossingPercent), places it on the section and blends the two
// base lines' heights (BlendSectionByPercent).
//
// The stepper reaches the drivers with the base line framed (PushCallEntry:
// a point far back, the elements, a point beyond them), so a tool point
// beside the drawn ends still finds its base point on the lengthened line.
//
// The scan: the routine given for it walks the base line with the contour
// traversal in mode 0 (TraverseElements (0)) against the line frame. In
// that mode the traversal takes the frame in as the walk's first element
// and then joins each element of the range to the one before it: it
// reports the scan line's crossing with the first element and, after it,
// the base line's own corners, never where the scan line crosses the second
// or a later element (a tool point beside the second line of a base line of
// two lines finds the corner between them, not its base point). The
// traversal's line scan answers only the area cut's pass-line walk (mode
// 0x1234 against its own line frame). So the scan here crosses the scan
// line with each element of the framed base line as drawn.
//
// The second base line's own stepping and the motion machine runs of the
// two-base-line station are not used either: the element stepper has no
// step kind for a base-line Z record (0x5700), so the station's height is
// the section's, placed by the percentage, as the surface pass machines it.
//
// A base line's height is a value or another surface (a Z curve: the
// group's flags 0x110 with one base line, a 0x5800 record with two): then
// it is that surface's height under the base point, stepped there as the
// surface pass takes it (BaseHeightAt), after everything this station's
// scan left in the engine's words has been read.
#include <cmath>
#include <deque>
#include <tuple>
#include <utility>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/placed_sections.h"
#include "kelto_qup/engine/rib_sections.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/surface_curve.h"
#include "kelto_qup/engine/sweep_station.h"

namespace qup {

namespace {

constexpr int kErrorXyBaseLine = 38;
constexpr int kErrorSecondBaseLine = 39;
constexpr int kErrorProjection = 5;
constexpr int kErrorCheck = 25;
constexpr int kBaseZValue = 0x5700;
constexpr int kBaseZCurve = 0x5800;
constexpr int kZSourceMask = 0x110;
constexpr int kZCurve = 0x110;
// Section ranges whose first element is a command are lists of sections or
// ribs, which these drivers do not blend.
constexpr int kFirstListCode = 0x2000;
// The section list of a rib surface: each section paired with its rib.
constexpr int kRibRecord = 0x5900;
// The section list of a SCALE surface: each section at a turn about the
// group's centre (d5, degrees), its curve in d1.
constexpr int kScaleSection = 0x5400;
constexpr int kFromCentre = 3;
// The first code the command set-up refuses as a range's first element.
constexpr int kFirstCommandCode = 0x2FFF;
// Vectors shorter than this (mm) have no direction.
constexpr double kShortVector = 1e-7;
// Base heights taken from a surface whose base height is taken from
// another, and so on: deeper than this the chain turns back on itself.
constexpr int kDeepestHeightSource = 8;
// The surface's slope is taken over this distance either side (mm).
constexpr double kSlopeStep = 1e-3;

// The curve of the range first .. last for the scans: the running
// station's base line when it is that range, else built afresh into the one
// scratch curve (a caller outside a station). nullptr where the range holds
// no curve.
const SurfaceCurve* CurveOfRange(RunContext& run, int first, int last) {
  BaseLineWords& b = run.engine.baseLine;
  const std::pair<int, int> range{first, last};
  if (b.ActiveStation >= 0 && b.ActiveStation < static_cast<int>(b.KeptStations.size())) {
    const SweepStation& st = b.KeptStations[static_cast<std::size_t>(b.ActiveStation)];
    if (st.key.elementCount == run.elements.ElementCount) {
      if (st.key.first == range) return st.firstBaseBuilt ? &st.firstBase : nullptr;
      if (st.twoBases && st.key.second == range) return st.secondBaseBuilt ? &st.secondBase : nullptr;
    }
  }
  return b.ScratchCurve.Build(run.elements, first, last) ? &b.ScratchCurve : nullptr;
}

// The running station for the scans while a driver steps; afterwards the
// one before it (a base height stepped on another surface runs a station of
// its own inside this one's).
class ActiveStation {
 public:
  ActiveStation(RunContext& run, int index) : words_(run.engine.baseLine), kept_(words_.ActiveStation) {
    words_.ActiveStation = index;
  }
  ~ActiveStation() { words_.ActiveStation = kept_; }
  ActiveStation(const ActiveStation&) = delete;
  ActiveStation& operator=(const ActiveStation&) = delete;

 private:
  BaseLineWords& words_;
  int kept_;
};

// The base height at a base point: the value, or the named surface's
// height under the point (false where it has none there).
bool BaseHeightUnder(RunContext& run, double value, int surface, double x, double y, double& z) {
  if (surface < 0) {
    z = value;
    return true;
  }
  BaseLineWords& b = run.engine.baseLine;
  // The step on the other surface is one of its own: the words this
  // station's step and the run around it go on with come back as they were.
  const auto keptWords = std::make_tuple(b.MeasureRange, b.LengthCache, b.LengthCached, b.LengthPassDone,
                                         b.SectionElements, b.BaseRecord, b.NearestRecord, b.NearestBase,
                                         b.NearestCount, b.PatternMode, b.BaseStepFlags, b.SectionActive,
                                         b.JointPassDone, b.JointPassMode, b.StoredCross, b.BaseLineFrame,
                                         b.CrossingCount, b.CrossingDistance, b.CrossingPercent, b.MotionFlags);
  const auto keptReference = run.core.ReferencePoint;
  const auto keptNormal = run.core.ToolNormal;
  const double keptToolZ = run.core.ToolPointZ;
  const int keptTarget = run.engine.stepping.StepTargetIndex;
  ++b.HeightSourceDepth;
  RunContext::BaseHeight height;
  height.surface = surface;
  const bool found = b.HeightSourceDepth <= kDeepestHeightSource && run.BaseHeightAt(height, x, y, z);
  --b.HeightSourceDepth;
  std::tie(b.MeasureRange, b.LengthCache, b.LengthCached, b.LengthPassDone, b.SectionElements, b.BaseRecord,
           b.NearestRecord, b.NearestBase, b.NearestCount, b.PatternMode, b.BaseStepFlags, b.SectionActive,
           b.JointPassDone, b.JointPassMode, b.StoredCross, b.BaseLineFrame, b.CrossingCount, b.CrossingDistance,
           b.CrossingPercent, b.MotionFlags) = keptWords;
  run.core.ReferencePoint = keptReference;
  run.core.ToolNormal = keptNormal;
  run.core.ToolPointZ = keptToolZ;
  run.engine.stepping.StepTargetIndex = keptTarget;
  return found;
}

// The height of the surface over (x, y): false where the scan finds no base
// point, the section line never meets the second base line, or the section
// does not reach that far out. The registers and range words are the
// caller's again afterwards.
bool SweepHeightAt(RunContext& run, const SweepStation& st, double x, double y, double& z) {
  const auto keptRegisters = run.registers.R;
  const int keptStart = run.RangeStart, keptEnd = run.RangeEnd;
  const double keptLength = run.WorkLength, keptAngle = run.registers.WorkAngle;
  run.R0.d4 = x;
  run.R0.d5 = y;
  run.RangeStart = st.key.first.first;
  run.RangeEnd = st.key.first.second;
  // Between two ribs the section runs in their blended direction: the scan
  // of the rib patterns follows the command's direction, which is that.
  // From the first base line's point along the section to the second
  // base line: the tool point's share of the way.
  auto towardsSecond = [&] {
    NcElement& frame = run.engine.baseLine.BaseLineFrame;
    frame = run.R1;
    frame.d0 = run.R0.d4;
    frame.d1 = run.R0.d5;
    run.RangeStart = st.key.second.first;
    run.RangeEnd = st.key.second.second;
    return run.BaseLineCrossingPercent() == 1;
  };
  // The base points whose heights the surface rides on; the heights are
  // taken after the scan (a base height from another surface steps it).
  double firstX = 0.0, firstY = 0.0, secondX = 0.0, secondY = 0.0, share2 = 0.0;
  auto basePoints = [&] {
    firstX = run.R0.d4;
    firstY = run.R0.d5;
  };
  auto secondPoint = [&] {
    const BaseLineWords& w = run.engine.baseLine;
    secondX = w.BaseLineFrame.d0 + w.CrossingDistance * w.BaseLineFrame.d2;
    secondY = w.BaseLineFrame.d1 + w.CrossingDistance * w.BaseLineFrame.d3;
    share2 = w.CrossingPercent * 0.01;
  };
  RibSections::Share share;
  bool found = !st.onRibs || st.ribs.ShareAt(x, y, share);
  if (found && st.onRibs) {
    run.R2.d2 = share.ux;
    run.R2.d3 = share.uy;
  }
  found = found && run.FindNearestBaseLinePoint(st.pattern, st.twoBases ? 2 : 1) == 1;
  // The height over the base lines' heights taken as 0.
  if (found) {
    basePoints();
    if (st.onRibs) {
      const double span = st.ribs.Span(share);
      double height = 0.0, bulge = 0.0;
      if (!st.twoBases) {
        found = std::fabs(span) >= kShortVector && st.ribs.HeightAt(share, run.R1.d4 / span, height, bulge);
        if (found) z = height;
      } else {
        found = towardsSecond() && st.ribs.HeightAt(share, run.engine.baseLine.CrossingPercent * 0.01, height, bulge);
        if (found) {
          secondPoint();
          z = bulge;
        }
      }
    } else if (st.byTurn) {
      // The section blended by the base point's turn about the centre, at
      // the tool point's distance out along the ray through it.
      const double station = st.drawnBase.NearestLength(run.R0.d4, run.R0.d5);
      double height = 0.0;
      found = st.turned.HeightOut(st.turns.At(station, run.R0.d4, run.R0.d5), run.R1.d4, height);
      if (found) z = height;
    } else if (!st.twoBases) {
      // One base line: the section at the signed distance out from it.
      SurfaceCurve::Point q;
      found = st.section.AtX(st.start.x + run.R1.d4, q);
      if (found) z = q.y - st.start.y;
    } else {
      found = towardsSecond() && run.BlendSectionByPercent(st.section, 0.0, 0.0) == 1;
      if (found) {
        secondPoint();
        z = run.core.ToolPointZ;
      }
    }
  }
  // The base lines' heights: with two base lines blended by the share of
  // the way from the first to the second.
  double h1 = 0.0, h2 = 0.0;
  if (found) found = BaseHeightUnder(run, st.z1, st.z1Surface, firstX, firstY, h1);
  if (found && st.twoBases) found = BaseHeightUnder(run, st.z2, st.z2Surface, secondX, secondY, h2);
  if (found) z += st.twoBases ? h1 + share2 * (h2 - h1) : h1;
  run.registers.R = keptRegisters;
  run.RangeStart = keptStart;
  run.RangeEnd = keptEnd;
  run.WorkLength = keptLength;
  run.registers.WorkAngle = keptAngle;
  return found && std::isfinite(z);
}

// The station under R0: the height into ToolPointZ, the upward unit normal
// (from the surface's slope either side of the point) into ToolNormal.
// False where the surface has no point there.
bool StationUnderTool(RunContext& run, const SweepStation& st) {
  const double x = run.R0.d4, y = run.R0.d5;
  double z = 0.0;
  if (!SweepHeightAt(run, st, x, y, z)) return false;
  // The slope along X and Y, one-sided where the surface ends beside the
  // point, level where it ends on both sides.
  auto slope = [&](double dx, double dy) {
    double zp = 0.0, zm = 0.0;
    const bool ahead = SweepHeightAt(run, st, x + dx, y + dy, zp);
    const bool behind = SweepHeightAt(run, st, x - dx, y - dy, zm);
    if (ahead && behind) return (zp - zm) / (2.0 * kSlopeStep);
    if (ahead) return (zp - z) / kSlopeStep;
    if (behind) return (z - zm) / kSlopeStep;
    return 0.0;
  };
  const double sx = slope(kSlopeStep, 0.0), sy = slope(0.0, kSlopeStep);
  const double size = std::sqrt(sx * sx + sy * sy + 1.0);
  run.core.ToolPointZ = z;
  run.core.ToolNormal = {-sx / size, -sy / size, 1.0 / size};
  return true;
}

// The sections of a SCALE surface, each at its turn about the centre, and
// the base line as drawn (the group's value 4 before the stepper framed it:
// the turns count from the drawn base line's start).
int LoadTurnedSections(RunContext& run, const NcElement& group, int first, int last, SweepStation& st) {
  for (int i = first; i <= last; ++i) {
    const NcElement& record = run.elements[i];
    if ((record.code & 0xFF00) != kScaleSection) continue;
    const auto [curveFirst, curveLast] = SplitElementRange(record.d1);
    if (!run.CheckedIndex(curveFirst) || !run.CheckedIndex(curveLast)) return kStopRun;
    SectionProfile profile;
    if (!profile.Build(run.elements, curveFirst, curveLast)) return run.StopWithError(kErrorSurfaceFigure);
    st.turned.Add(record.d5, std::move(profile));
  }
  if (st.turned.Empty()) return run.StopWithError(kErrorSurfaceFigure);
  double drawn = group.d4;
  const int groupIndex = st.key.group;
  for (auto it = run.job.SavedWordList.rbegin(); it != run.job.SavedWordList.rend(); ++it) {
    if (it->first == groupIndex) {
      drawn = it->second;
      break;
    }
  }
  const auto [baseFirst, baseLast] = SplitElementRange(drawn);
  if (!run.CheckedIndex(baseFirst) || !run.CheckedIndex(baseLast)) return kStopRun;
  if (!st.drawnBase.Build(run.elements, baseFirst, baseLast)) return run.StopWithError(kErrorSurfaceFigure);
  st.turns.Build(st.drawnBase, group.d2, group.d3);
  st.byTurn = true;
  return 0;
}

// The station's section, or its sections placed on ribs (with their joint
// pass: errors 29 and 30) or at turns about a centre.
int LoadStationSections(RunContext& run, const NcElement& group, SweepStation& st) {
  const auto [first, last] = SplitElementRange(group.d1);
  if (!run.CheckedIndex(first) || !run.CheckedIndex(last)) return kStopRun;
  if ((run.elements[first].code & 0xFF00) == kRibRecord) {
    st.onRibs = true;
    return st.ribs.Load(run, first, last);
  }
  if ((run.elements[first].code & 0xFF00) == kScaleSection && st.pattern == kFromCentre && !st.twoBases)
    return LoadTurnedSections(run, group, first, last, st);
  if (run.LoadSweepSection(group, st.section) == kStopRun) return kStopRun;
  st.start = st.section.At(0.0);
  st.end = st.section.At(st.section.Length());
  return 0;
}

}  // namespace

namespace {

// The kept build whose key is `key`: its index in the kept stations, or -1
// after a stop (a build that stopped is not kept). A build is made when
// none is kept, in place of a stale one of the same group.
int KeptStation(RunContext& run, const SweepStationKey& key, const NcElement& group) {
  std::deque<SweepStation>& kept = run.engine.baseLine.KeptStations;
  int slot = -1;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].key == key) return static_cast<int>(i);
    if (kept[i].key.group == key.group || (slot < 0 && kept[i].key.group < 0)) slot = static_cast<int>(i);
  }
  if (slot < 0) {
    slot = static_cast<int>(kept.size());
    kept.emplace_back();
  }
  SweepStation& st = kept[static_cast<std::size_t>(slot)];
  st = SweepStation{};
  st.key = key;
  st.pattern = run.engine.baseLine.PatternMode;
  st.twoBases = key.firstZ.code != 0;
  st.z1 = st.twoBases ? key.firstZ.d5 : group.d5;
  st.z2 = key.secondZ.d5;
  // A base height from another surface names that surface's group; the
  // surface's own would be a height found from itself.
  auto source = [&](double named, int& surface) {
    surface = SplitElementRange(named).first;
    if (!run.CheckedIndex(surface)) return false;
    if (surface == key.group) {
      run.StopWithError(kErrorProjection);
      return false;
    }
    return true;
  };
  bool sourced = true;
  if (!st.twoBases && (group.flags & kZSourceMask) == kZCurve) sourced = source(group.d5, st.z1Surface);
  if (st.twoBases && (key.firstZ.code & 0xFF00) == kBaseZCurve) sourced = source(key.firstZ.d5, st.z1Surface);
  if (sourced && st.twoBases && (key.secondZ.code & 0xFF00) == kBaseZCurve)
    sourced = source(key.secondZ.d5, st.z2Surface);
  if (!sourced) {
    st = SweepStation{};
    return -1;
  }
  st.firstBaseBuilt = st.firstBase.Build(run.elements, key.first.first, key.first.second);
  if (st.twoBases) st.secondBaseBuilt = st.secondBase.Build(run.elements, key.second.first, key.second.second);
  int status = LoadStationSections(run, group, st);
  // A section with no extent across cannot span the two base lines.
  if (status != kStopRun && st.twoBases && !st.onRibs && std::fabs(st.end.x - st.start.x) < kShortVector)
    status = run.StopWithError(kErrorSurfaceFigure);
  if (status == kStopRun || run.AbortFlag != 0) {
    st = SweepStation{};
    return -1;
  }
  return slot;
}

}  // namespace

int RunContext::BaseLineDriver() {
  const NcElement group = R2;
  // A range that begins with a command (the element the command set-up
  // refuses) names two base lines.
  NcElement head{};
  if (!CheckedLoad(head, RangeStart)) return LeaveElementStep();
  if (head.code >= kFirstCommandCode) return TwoBaseLineDriver();
  if (CheckBaseLineRange(kErrorXyBaseLine) == kStopRun) return LeaveElementStep();
  SweepStationKey key;
  key.group = engine.stepping.StepTargetIndex;
  if (!CheckedLoad(key.record, key.group)) return LeaveElementStep();
  key.first = {RangeStart, RangeEnd};
  key.elementCount = elements.ElementCount;
  const int station = KeptStation(*this, key, group);
  if (station < 0) return LeaveElementStep();
  const ActiveStation active(*this, station);
  if (!StationUnderTool(*this, engine.baseLine.KeptStations[static_cast<std::size_t>(station)]))
    return LeaveElementStep();
  return AbortFlag != 0 ? LeaveElementStep() : CheckKind6Element();
}

int RunContext::TwoBaseLineDriver() {
  const NcElement group = R2;
  const int firstIndex = RangeStart, secondIndex = RangeStart + 1;
  NcElement first{}, second{};
  if (!CheckedLoad(first, firstIndex) || !CheckedLoad(second, secondIndex)) return LeaveElementStep();
  for (const NcElement* e : {&first, &second}) {
    const int kind = e->code & 0xFF00;
    if (kind != kBaseZValue && kind != kBaseZCurve) {
      StopWithError(kErrorBadElement);
      return LeaveElementStep();
    }
  }
  // The first base line was framed by the stepper. The second is framed
  // here too when it does not begin with a point of its own: the CAM data
  // writes a base curve as its figures, and an unframed one would never
  // pass the range test of its driver.
  SweepStationKey key;
  key.first = SplitElementRange(first.d4);
  std::pair<int, int> secondRange = SplitElementRange(second.d4);
  if (!CheckedIndex(secondRange.first)) return LeaveElementStep();
  if (elements[secondRange.first].Kind() != kCodePoint) {
    if (PushCallEntry(2, secondIndex) == kStopRun || AbortFlag != 0) return LeaveElementStep();
    secondRange = SplitElementRange(elements[secondIndex].d4);
  }
  key.second = secondRange;
  R2 = group;
  RangeStart = key.first.first;
  RangeEnd = key.first.second;
  if (PrepareFirstBaseLine() == kStopRun) return LeaveElementStep();
  RangeStart = key.second.first;
  RangeEnd = key.second.second;
  if (PrepareSecondBaseLine() == kStopRun) return LeaveElementStep();
  key.group = engine.stepping.StepTargetIndex;
  if (!CheckedLoad(key.record, key.group) || !CheckedLoad(key.firstZ, firstIndex) ||
      !CheckedLoad(key.secondZ, secondIndex))
    return LeaveElementStep();
  key.elementCount = elements.ElementCount;
  const int station = KeptStation(*this, key, group);
  if (station < 0) return LeaveElementStep();
  const ActiveStation active(*this, station);
  // A second base line the section line never meets: nothing here.
  if (!StationUnderTool(*this, engine.baseLine.KeptStations[static_cast<std::size_t>(station)]))
    return LeaveElementStep();
  return AbortFlag != 0 ? LeaveElementStep() : CheckKind6Element();
}

int RunContext::PrepareFirstBaseLine() { return CheckBaseLineRange(kErrorXyBaseLine); }

int RunContext::PrepareSecondBaseLine() {
  engine.baseLine.CrossingCount = 0;
  return CheckBaseLineRange(kErrorSecondBaseLine);
}

int RunContext::LoadSweepSection(const NcElement& group, SurfaceCurve& section) {
  const auto [first, last] = SplitElementRange(group.d1);
  if (!CheckedIndex(first) || !CheckedIndex(last)) return kStopRun;
  // A list the base-line drivers place no section from (the job load
  // refuses the lists that do not fit the pattern).
  if ((elements[first].code & 0xFF00) >= kFirstListCode) return StopWithError(kErrorBadElement);
  if (!section.Build(elements, first, last)) return StopWithError(kErrorSurfaceFigure);
  return 0;
}

int RunContext::FindNearestBaseLinePoint(int mode, int caller) {
  BaseLineWords& b = engine.baseLine;
  (void)caller;
  const int scan = mode & 0xF;
  const bool radial = scan == 3;
  const bool fixed = scan == 2 || scan == 5 || scan == 6 || scan == 7;
  if (scan != 1 && !radial && !fixed) {
    StopWithError((b.BaseStepFlags & 0x1) != 0 ? kErrorCheck : kErrorProjection);
    return 0;
  }
  const SurfaceCurve* curve = CurveOfRange(*this, RangeStart, RangeEnd);
  if (curve == nullptr) return 0;
  const SurfaceCurve& base = *curve;
  const double px = R0.d4, py = R0.d5;
  // The scan direction of the fixed and radial scans; a centre on the tool
  // point gives no ray, and the X direction stands in.
  double dx = R2.d2, dy = R2.d3;
  if (radial) {
    dx = px - R2.d2;
    dy = py - R2.d3;
  }
  const double size = std::hypot(dx, dy);
  if (size < kShortVector) {
    dx = 1.0;
    dy = 0.0;
  } else {
    dx /= size;
    dy /= size;
  }
  b.NearestCount = 0;
  b.BaseRecord = NcElement{};
  b.BaseRecord.d4 = px;
  b.BaseRecord.d5 = py;
  // Each crossing is measured against the tool point; the nearest is kept
  // (the first of equal ones) with the scan direction it was found on.
  auto cross = [&](double ux, double uy) {
    return [&, ux, uy](double lambda) {
      R0.d4 = px + lambda * ux;
      R0.d5 = py + lambda * uy;
      R0.d2 = ux;
      R0.d3 = uy;
      b.BaseRecord.d2 = ux;
      b.BaseRecord.d3 = uy;
      TrackNearestPoint();
    };
  };
  if (scan == 1) {
    // Square to each element: a line's normal, an arc's radius through the
    // tool point (pointing to the curve's left either way).
    const auto& pieces = base.Pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const SurfaceCurve::Piece& p = pieces[i];
      double ux = -p.uy, uy = p.ux;
      if (p.arc) {
        const double rx = p.cx - px, ry = p.cy - py;
        const double r = std::hypot(rx, ry);
        ux = r < kShortVector ? 1.0 : rx / r;
        uy = r < kShortVector ? 0.0 : ry / r;
        if (p.sweep < 0.0) {
          ux = -ux;
          uy = -uy;
        }
      }
      base.PieceCrossings(i, px, py, ux, uy, cross(ux, uy));
    }
  } else {
    base.LineCrossings(px, py, dx, dy, cross(dx, dy));
  }
  R0.d4 = px;
  R0.d5 = py;
  if (b.NearestCount == 0) return 0;
  // The nearest point, and the tool point's signed distance from it along
  // the scan direction.
  R0 = b.NearestRecord;
  R1 = b.NearestBase;
  const double vx = px - R0.d4, vy = py - R0.d5;
  const double dot = vx * R1.d2 + vy * R1.d3;
  double distance = std::hypot(vx, vy);
  if (dot < 0.0) distance = -distance;
  R1.d4 = distance;
  R1.d5 = dot;
  return 1;
}

int RunContext::BaseLineCrossingPercent() {
  BaseLineWords& b = engine.baseLine;
  const NcElement& frame = b.BaseLineFrame;
  const SurfaceCurve* curve = CurveOfRange(*this, RangeStart, RangeEnd);
  if (curve == nullptr) return 0;
  const SurfaceCurve& second = *curve;
  // The crossings of the section's line (from the first base line's point
  // along the section) with the second base line: the nearest is kept, the
  // first of equal ones.
  const double sx = frame.d0, sy = frame.d1, ux = frame.d2, uy = frame.d3;
  b.CrossingCount = 0;
  double best = 0.0, along = 0.0;
  second.LineCrossings(sx, sy, ux, uy, [&](double lambda) {
    if (b.CrossingCount != 0 && std::fabs(lambda) >= best) return;
    best = std::fabs(lambda);
    along = lambda;
    ++b.CrossingCount;
  });
  if (b.CrossingCount == 0) return 0;
  // The tool point's distance from the first base line as a share of the
  // distance between the two along the section; a second base line behind
  // the section's start gives 0.
  const double span = along;
  const double percent = span >= kShortVector ? 100.0 * frame.d4 / span : 0.0;
  registers.WorkAngle = percent;
  b.CrossingPercent = percent;
  b.CrossingDistance = span;
  return 1;
}

int RunContext::BlendSectionByPercent(const SurfaceCurve& section, double z1, double z2) {
  // The section spans the two base lines: its start on the first at that
  // one's height, its end on the second at that one's; the point at the
  // percentage lies on the straight ruling between them with the section's
  // bulge above its chord added.
  const double f = engine.baseLine.CrossingPercent * 0.01;
  const SurfaceCurve::Point start = section.At(0.0), end = section.At(section.Length());
  SurfaceCurve::Point q;
  if (!section.AtX(start.x + f * (end.x - start.x), q)) return 0;
  const double bulge = (q.y - start.y) - f * (end.y - start.y);
  core.ToolPointZ = z1 + f * (z2 - z1) + bulge;
  return 1;
}

}  // namespace qup
