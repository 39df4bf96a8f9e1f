// The fillet's guide walk and row set-up: the walk along the guide to a
// length, the surface step that gives the section of a surface across the
// guide, the row values that set up the local frame where the two surfaces
// meet, and the row at a guide position that the 3-D model asks for.
#include <cmath>

#include "kelto_qup/engine/fillet_runs.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/surface_machining.h"

namespace qup {

namespace {

constexpr double kNoDirection = 1e-7;
constexpr double kNoSection = 1e-10;
// Within this of its end a walk has reached the guide's end (mm).
constexpr double kAtEnd = 1e-9;

struct Guide2 {
  double x = 0.0, y = 0.0;
};

// The length of an arc element from `from` to its end, by the sense of its
// radius (counter-clockwise for a positive radius).
double ArcLength(const NcElement& arc, Guide2 from) {
  const double a0 = std::atan2(from.y - arc.d7, from.x - arc.d6);
  const double a1 = std::atan2(arc.d5 - arc.d7, arc.d4 - arc.d6);
  double sweep = arc.d1 > 0.0 ? a1 - a0 : a0 - a1;
  const double twoPi = 2.0 * 3.14159265358979323846;
  while (sweep <= 0.0) sweep += twoPi;
  while (sweep > twoPi) sweep -= twoPi;
  return std::fabs(arc.d1) * sweep;
}

// The length of the guide element at `index` from `from` (an arc's by the
// sense of its radius).
double ElementLength(const NcElement& e, Guide2 from) {
  if (e.Kind() == kCodeArc) return ArcLength(e, from);
  return std::hypot(e.d4 - from.x, e.d5 - from.y);
}

// The tightest arcs of the guide a STEP on from the row just placed on the
// element at `index`, `left` of it still to walk that way: the element's own
// and those after it in the walking direction that begin within the step.
void NoteGuideBends(RunContext& run, int index, double left) {
  SurfaceMachining& m = run.Machining();
  m.bendLeft = m.bendRight = 0.0;
  auto note = [&](const NcElement& e) {
    if (e.Kind() != kCodeArc || e.d1 == 0.0) return;
    double& bend = e.d1 > 0.0 ? m.bendLeft : m.bendRight;
    if (bend == 0.0 || std::fabs(e.d1) < bend) bend = std::fabs(e.d1);
  };
  note(run.elements[index]);
  const int way = run.FilletStep < 0.0 ? -1 : 1;
  const double step = std::fabs(run.FilletStep);
  for (int next = index + way; left < step && next >= run.RangeStart && next <= run.RangeEnd; next += way) {
    if (!run.CheckedIndex(next)) return;
    const NcElement& e = run.elements[next];
    if (e.Kind() != kCodeLine && e.Kind() != kCodeArc) return;
    note(e);
    // Its start: the end of the element before it, else a line's own start
    // or an opening arc's recorded start.
    Guide2 from{e.d6, e.d7};
    const int before = next - 1;
    if (e.Kind() == kCodeArc) {
      const geom::Vec2 start = RecordedArcStart(e);
      from = {start.x, start.y};
    }
    if (before >= run.RangeStart && run.CheckedIndex(before)) {
      const int kind = run.elements[before].Kind();
      if (kind == kCodeLine || kind == kCodeArc || kind == kCodePoint) {
        from = {run.elements[before].d4, run.elements[before].d5};
      }
    }
    left += ElementLength(e, from);
  }
}

}  // namespace

// Sets up the walk over one guide element: its start (the previous end, or
// a line's own start) into R3's d6/d7 and its length into WorkLength; an
// arc's centre into R3's d4/d5. `flag` set: no point element opened the
// guide and this is its first element, so it takes its own start (an arc
// the one its record gives).
void RunContext::MeasureFilletElement(int flag) {
  if (flag != 0 && R0.Kind() == kCodeArc) {
    const geom::Vec2 start = RecordedArcStart(R0);
    R3.d6 = start.x;
    R3.d7 = start.y;
  }
  const Guide2 previous{R3.d6, R3.d7};
  if (R0.Kind() == kCodeArc) {
    R3.d4 = R0.d6;
    R3.d5 = R0.d7;
    WorkLength = ArcLength(R0, previous);
    return;
  }
  if (flag != 0 || R0.Kind() == kCodeLine) {
    R3.d6 = R0.d6;
    R3.d7 = R0.d7;
  }
  WorkLength = std::hypot(R0.d4 - R3.d6, R0.d5 - R3.d7);
}

// Places R0's point R2's d3 along the element measured last (arcs by angle,
// lines by distance), with its direction the tangent there.
void RunContext::PlaceOnFilletElement() {
  const double along = R2.d3;
  if (R0.Kind() == kCodeArc && R0.d1 != 0.0) {
    const double angle = along / R0.d1;  // radians; the radius's sign turns it
    const double sx = R3.d6 - R3.d4, sy = R3.d7 - R3.d5;
    const double c = std::cos(angle), s = std::sin(angle);
    const double px = sx * c - sy * s, py = sx * s + sy * c;
    R0.d4 = R3.d4 + px;
    R0.d5 = R3.d5 + py;
    const double length = std::hypot(px, py);
    const double turn = R0.d1 > 0.0 ? 1.0 : -1.0;
    R0.d2 = length > 0.0 ? -py / length * turn : 1.0;
    R0.d3 = length > 0.0 ? px / length * turn : 0.0;
    R0.d1 = 0.0;
    return;
  }
  const double dx = R0.d4 - R3.d6, dy = R0.d5 - R3.d7;
  const double length = std::hypot(dx, dy);
  const double ux = length > 0.0 ? dx / length : R0.d2;
  const double uy = length > 0.0 ? dy / length : R0.d3;
  R0.d4 = R3.d6 + along * ux;
  R0.d5 = R3.d7 + along * uy;
  R0.d2 = ux;
  R0.d3 = uy;
}

// Walks the guide (RangeStart .. RangeEnd) to the length R2's d3 and places
// R0 there: 1 placed, 0 none (stopped, the walk ended, past the end).
// Reaching the guide's end (or a point element closing it) places the tool
// there and counts the end of the walk, so the next call gives 0 and no row
// is written twice.
int RunContext::FilletWalkElements() {
  auto& f = fillet;
  core.OffsetMode = 0;
  if (f.FilletWalkEnded != 0) return 0;
  if (FilletStep < 0.0 && R2.d3 < 0.0) {
    R2.d3 = 0.0;
    f.FilletWalkEnded += 1;
  } else if (FilletStep < 0.0 && R2.d3 <= kAtEnd) {
    // Walking back, the row at the guide's start is the last one.
    f.FilletWalkEnded += 1;
  }
  if (R2.d3 < 0.0) return 0;
  Machining().bendLeft = Machining().bendRight = 0.0;
  bool started = false;
  for (int index = RangeStart; index <= RangeEnd; index += 1) {
    if (AbortFlag != 0) return 0;
    NcElement element{};
    if (!CheckedLoad(element, index)) return 0;
    if (element.Kind() == kCodePoint) {
      if (!started) {
        // The guide's start point.
        R3.d6 = element.d4;
        R3.d7 = element.d5;
        started = true;
        continue;
      }
      // A point element closes the guide: the tool stands on it.
      if (FilletStep > 0.0) f.FilletWalkEnded += 1;
      R0.d4 = element.d4;
      R0.d5 = element.d5;
      return 1;
    }
    if (element.Kind() != kCodeLine && element.Kind() != kCodeArc) return 0;
    R0 = element;
    MeasureFilletElement(started ? 0 : 1);
    started = true;
    const double length = WorkLength;
    const bool last = index == RangeEnd;
    if (R2.d3 <= length + (last ? kAtEnd : 0.0)) {
      if (last && R2.d3 >= length - kAtEnd && FilletStep > 0.0) f.FilletWalkEnded += 1;
      NoteGuideBends(*this, index, FilletStep < 0.0 ? R2.d3 : length - R2.d3);
      PlaceOnFilletElement();
      return 1;
    }
    R2.d3 -= length;
    R3.d6 = element.d4;
    R3.d7 = element.d5;
    if (last) {
      // Past the end: the row at the guide's end, once.
      if (FilletStep > 0.0) {
        f.FilletWalkEnded += 1;
        R2.d3 = length;
        PlaceOnFilletElement();
        R0.d4 = element.d4;
        R0.d5 = element.d5;
        return 1;
      }
      return 0;
    }
  }
  return 0;
}

// Steps the surface in ElementIndex at R0's point and gives its section
// across the guide as a line in R2: direction d2/d3 in (across, height),
// the height in d5. 1 hit, 0 miss.
int RunContext::StepFilletSurface() {
  StepMode = 0;
  const int surface = ElementIndex;
  if (StepElement(0) != 1) return 0;
  ElementIndex = surface;
  const auto& n = core.ToolNormal;
  engine.contour.StoredHeight = R1.d7;
  if (n[2] != 0.0) {
    const double dx = n[2];
    const double dy = -(FilletAdvance * n[0]) - (FilletAdvance2 * n[1]);
    const double length = std::hypot(dx, dy);
    R2.d2 = length < kNoSection ? 1.0 : dx / length;
    R2.d3 = length < kNoSection ? 0.0 : dy / length;
  } else {
    R2.d2 = core.DirectionUnit;
    R2.d3 = 0.0;
  }
  R2.d5 = engine.contour.StoredHeight;
  R2.d4 = 0.0;
  R2.d1 = 0.0;
  R2.d0 = 0.0;
  return 1;
}

// The local frame of the row where the two surfaces meet: the row axis is
// the cross product of the two normals (the first surface's kept in
// FilletFrameB, the second's the working normal), the origin the matched
// point; the first contact and its tangent go into the row records.
void RunContext::ComputeFilletRowValues() {
  NcElement& frameB = core.FilletFrameB;
  const Vec3 n1{frameB.d0, frameB.d1, frameB.d2};
  const Vec3 n2 = core.ToolNormal;
  Vec3 d{n2[2] * n1[1] - n2[1] * n1[2], n1[2] * n2[0] - n2[2] * n1[0], n2[1] * n1[0] - n1[1] * n2[0]};
  if (fillet.FilletSurfacesSwapped == 1) d = {-d[0], -d[1], -d[2]};
  const double plan = std::hypot(d[0], d[1]);
  FilletPlanCos = plan < kNoDirection ? 1.0 : d[0] / plan;
  FilletPlanSin = plan < kNoDirection ? 0.0 : d[1] / plan;
  const double tilt = std::hypot(plan, d[2]);
  FilletAdvance = tilt < kNoDirection ? 1.0 : plan / tilt;
  FilletAdvance2 = tilt < kNoDirection ? 0.0 : d[2] / tilt;
  FilletOriginZ = engine.contour.StoredHeight;
  // The first contact into the cross-section plane, as (u, v).
  const NcElement keptR0 = R0;
  const double keptHeight = engine.contour.StoredHeight;
  R0.d4 = frameB.d4;
  R0.d5 = frameB.d5;
  engine.contour.StoredHeight = frameB.d3;
  PointToLocal();
  frameB.d4 = R0.d5;
  frameB.d5 = engine.contour.StoredHeight;
  frameB.d3 = frameB.d5;
  R0 = keptR0;
  engine.contour.StoredHeight = keptHeight;
  core.ToolNormal = n1;
  NormalToLocal();
  NcElement& rowB = Slot(SaveSlot::Slot225);
  const double tx = core.ToolNormal[2], ty = -core.ToolNormal[1];
  const double length = std::hypot(tx, ty);
  rowB.d0 = length < kNoDirection ? 1.0 : tx / length;
  rowB.d1 = length < kNoDirection ? 0.0 : ty / length;
  rowB.d3 = frameB.d3;
  rowB.d4 = frameB.d4;
  rowB.d5 = frameB.d5;
  core.ToolNormal = n2;
}

int RunContext::MatchFilletRowAt(double position) {
  if (!CheckedLoad(R2, core.GuideCommandIndex)) return -1;
  R2.d4 = R2.d2;
  UnpackCommandValue(4);
  R2.d3 = position;
  fillet.FilletWalkEnded = 0;
  if (FilletWalkElements() != 1) return -1;
  if (ArcCirclePass(0) != 1) return 0;
  if (AbortFlag != 0) return 0;
  return FilletStepLoop() == 1 ? 1 : 0;
}

int RunContext::FilletRowAtPosition(double position) {
  const int matched = MatchFilletRowAt(position);
  if (matched != 1) return matched;
  return StepFilletRow() == 1 ? 1 : 0;
}

}  // namespace qup
