// Fillet row contact and row points. In the cross-section plane w = 0 of the
// fillet's local frame (fillet_local_frame.cpp) a row is the circle of radius
// |FilletRadius| that touches both surfaces: StepFilletRow moves the first
// contact C1 along the first surface's section until the circle about
// P = C1 + r (-T1.y, T1.x) touches the second surface at its foot point H.
// EmitFilletRowPoint then gives the points of the arc from C1 to H about P.
//
// Records of the search (u, v are the plane's coordinates):
//   FilletFrameB  d4/d5 C1, d0..d2 the normal at C1 (local (w, u, v) once moved)
//   slot 225      d0/d1 the tangent T1 at C1, d4/d5 the centre P
//   slot 227      d2/d3 the tangent T2 at H, d4/d5 H; after a success
//                 d0..d2 the normal at H (local) and d3 H's v
//   slot 224      the frame itself; d6 the u the section finder works at
//   slot 472      the step controller's record of the contact test
#include <cmath>
#include <utility>

#include "kelto_qup/engine/fillet_runs.h"
#include "kelto_qup/engine/fillet_step_control.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

constexpr int kAttempts = 2;
constexpr int kRowIterations = 128;
// Below this size the two sections run parallel: no step along the first
// surface changes the distance to the second, and the row has no circle.
constexpr double kParallelSections = 1e-9;
// The row step that replaces a vanishing one (|r| times this, kept exactly).
constexpr double kRestartFactor = 0.707106782373095;
constexpr double kTinyRowStep = 1e-7;
// A direction shorter than this is none: (1, 0) is taken.
constexpr double kNoDirection = 1e-7;
constexpr int kDampEighth = 80;
constexpr int kDampSixteenth = 88;
constexpr int kDampThirtySecond = 89;
constexpr double kRoomyHeight = 1e10;

struct Plane2 {
  double x = 0.0, y = 0.0;
};

Plane2 UnitOrX(double x, double y) {
  const double length = std::hypot(x, y);
  if (length < kNoDirection) return {1.0, 0.0};
  return {x / length, y / length};
}

// The damping of the row step by its iteration: a full step first, then a
// half, a third and a quarter in runs of eight, a full step again from the
// 32nd to the 40th and a fifth from the 41st on.
double RowStepFactor(int iteration) {
  if (iteration <= 8) return 1.0;
  if (iteration <= 15) return 1.0 / 2.0;
  if (iteration <= 23) return 1.0 / 3.0;
  if (iteration <= 31) return 1.0 / 4.0;
  if (iteration <= 40) return 1.0;
  return 1.0 / 5.0;
}

// The factor of the section finder's height step by its countdown k.
double SectionStepFactor(int k) {
  if (k >= 0) return 1.0;
  if (k > -16) return 1.0 / 2.0;
  if (k > -64) return 1.0 / 3.0;
  if (k > -108) return 1.0 / 4.0;
  return 1.0 / 5.0;
}

}  // namespace

int RunContext::AdjustFilletStep() {
  fillet.FilletStepValue = qup::AdjustFilletStep(fillet.FilletStepValue, R1);
  return 0;
}

void RunContext::SetFilletSearchDirection() {
  R0.d4 = R0.d5;
  R0.d5 = engine.contour.StoredHeight;
  const Plane2 t = UnitOrX(core.ToolNormal[2], -core.ToolNormal[1]);
  R2.d2 = t.x;
  R2.d3 = t.y;
}

void RunContext::DampFilletStep() {
  const NcElement& rowB = Slot(SaveSlot::Slot225);
  const double dx = rowB.d4 - R0.d4;
  const double dy = rowB.d5 - R0.d5;
  const double along = dx * R2.d2 + dy * R2.d3;
  const double across = R2.d2 * dy - R2.d3 * dx;
  WorkLength = std::hypot(dx, dy);
  double damped = along;
  switch (fillet.FilletDamping) {
    case kDampEighth:
      damped = along / 8.0;
      break;
    case kDampSixteenth:
      damped = along / 16.0;
      break;
    case kDampThirtySecond:
      damped = along / 32.0;
      break;
    default:
      break;
  }
  R3.d2 = damped;
  R3.d3 = across;
  fillet.FilletStepValue = along;
  fillet.FilletAcross = across;
  fillet.FilletCentreDistance = WorkLength;
}

// The point of the surface in ElementIndex that lies in the cross-section
// plane at u = R0's d4, searched from v = R0's d5. 1 found (R0's d4 = w,
// R0's d5 = u, stored height = v; the world contact in ContactB/NormalB for
// mode 0, ContactA/NormalA otherwise), 0 stopped or given up.
int RunContext::FindFilletSectionPoint(int mode) {
  const int surface = ElementIndex;
  NcElement& frame = Slot(SaveSlot::Slot224);
  const double u = R0.d4;
  frame.d6 = u;
  double v = R0.d5;
  Plane2 previous{FilletOriginX, FilletOriginY};
  Plane2 stepped = previous;
  int budget = 64;
  int stage = 0;
  int j = 0;
  int k = 6;
  for (;;) {
    if (PollAbort() == kStopRun) return 0;
    previous = stepped;
    Plane2 at{FilletOriginX - FilletPlanCos * FilletAdvance2 * v - FilletPlanSin * u,
              FilletOriginY - FilletPlanSin * FilletAdvance2 * v + FilletPlanCos * u};
    // Step the surface; a miss moves half way back to the previous point,
    // the eighth miss in a row takes the point as the steps left it.
    for (int misses = 0;; ++misses) {
      budget -= 1;
      if (std::fabs(at.x) > kRoomyHeight || std::fabs(at.y) > kRoomyHeight) at = {FilletOriginX, FilletOriginY};
      R0.d4 = at.x;
      R0.d5 = at.y;
      StepMode = 0;
      ElementIndex = surface;
      const int hit = StepElement(0);
      if (AbortFlag != 0) return 0;
      if (hit == 1 || misses + 1 >= 8) break;
      at = {(at.x + previous.x) / 2.0, (at.y + previous.y) / 2.0};
    }
    stepped = at;
    const Vec3 contact{at.x, at.y, R1.d7};
    if (mode == 0) {
      fillet.ContactB = contact;
      fillet.NormalB = core.ToolNormal;
    } else {
      fillet.ContactA = contact;
      fillet.NormalA = core.ToolNormal;
    }
    engine.contour.StoredHeight = R1.d7;
    NormalToLocal();
    PointToLocal();
    const double w = fillet.FilletPlaneOffset;
    const double damped = stage == 0 ? w : (stage == 1 ? w / 8.0 : w / 16.0);
    if (std::fabs(damped) < (budget > 0 ? 0.0005 : 0.0009)) return 1;
    if (budget < -180) {
      fillet.FilletForcedAccepts += 1;
      if (fillet.FilletForcedAccepts <= 4) return 1;
      fillet.FilletForcedAccepts = 0;
      return 0;
    }
    const Plane2 t = UnitOrX(core.ToolNormal[2], -core.ToolNormal[0]);
    // A surface standing vertical in the row's plane gives no height step
    // that brings the point into the plane: give up as at the fifth forced
    // acceptance.
    if (std::fabs(t.x) < kParallelSections) return 0;
    const double h = 0.5 * w / t.x;
    j += 1;
    if (j > 32) {
      if (std::fabs(damped) < 0.0009) return 1;
      stage += 1;
      j = 0;
    }
    k -= 1;
    double factor = SectionStepFactor(k);
    if (k <= -200) {
      k = 0;
      factor = 1.0;
    }
    v = engine.contour.StoredHeight + h * t.y * factor;
  }
}

// The contact test: places P on C1's normal at the radius, walks the foot
// point H on the second surface under P and compares |P - H| with |r|.
// 0 stopped or out of passes, 1 too near or behind the second surface,
// 2 too far, 3 touching, 4 the second surface not found.
int RunContext::TestFilletRowContact() {
  auto& f = fillet;
  f.FilletContactTries -= 1;
  f.FilletForcedAccepts = 0;
  const int divisor = f.FilletTestCount > 0 ? 3 : (f.FilletTestCount >= -32 ? 4 : 5);
  NcElement& rowB = Slot(SaveSlot::Slot225);
  NcElement& atH = Slot(SaveSlot::Slot227);
  NcElement& controller = Slot(SaveSlot::Slot472);
  const double r = FilletRadius;
  rowB.d4 = core.FilletFrameB.d4 + r * -rowB.d1;
  rowB.d5 = core.FilletFrameB.d5 + r * rowB.d0;
  R0.d4 = rowB.d4;
  R0.d5 = rowB.d5;
  controller.d2 = 0.0;
  controller.d3 = 0.0;
  f.FilletDamping = kDampEighth;
  int passes = 32;
  int moves = 0;
  int k = 16;
  int result = 0;
  for (;;) {
    passes -= 1;
    if (passes <= -320) return 0;
    if (PollAbort() == kStopRun) return 0;
    ElementIndex = f.FilletSecondSurface;
    if (FindFilletSectionPoint(2) != 1) {
      if (AbortFlag != 0) return 0;
      return 4;
    }
    SetFilletSearchDirection();
    atH.d2 = R2.d2;
    atH.d3 = R2.d3;
    atH.d4 = R0.d4;
    atH.d5 = R0.d5;
    DampFilletStep();
    if ((r < 0.0 ? -f.FilletAcross : f.FilletAcross) < 0.0) {
      result = 1;
      break;
    }
    const double damped = R3.d2;
    if (std::fabs(damped) < (passes > 0 ? 0.0005 : 0.0009)) {
      result = -1;
      break;
    }
    moves += 1;
    double step = f.FilletStepValue;
    if (moves > 16) {
      k -= 1;
      if (k < 0) f.FilletDamping = kDampSixteenth;
      if (k < -32) f.FilletDamping = kDampThirtySecond;
      f.FilletStepValue = damped;
      SwapR1WithSlot(SaveSlot::Slot472);
      AdjustFilletStep();
      SwapR1WithSlot(SaveSlot::Slot472);
      step = f.FilletStepValue;
    }
    const double du = step * R2.d2;
    if (std::fabs(du) <= 1e-7) {
      result = -1;
      break;
    }
    R0.d4 += du;
  }
  if (result == -1) {
    const double err = (f.FilletCentreDistance - std::fabs(r)) / divisor;
    const double tolerance = (passes < 0 || f.FilletContactTries < 0) ? 0.0015 : 0.0005;
    if (std::fabs(err) < tolerance) {
      result = 3;
    } else {
      result = RoundTo3Decimals(err) > 0.0 ? 2 : 1;
    }
  }
  f.FilletTestCount -= 1;
  return result;
}

// The row search: the circle of radius |r| in the cross-section plane that
// touches both surfaces. 1 found (C1, H, P and the world contacts set),
// 0 not found or stopped.
int RunContext::StepFilletRow() {
  auto& f = fillet;
  NcElement& rowB = Slot(SaveSlot::Slot225);
  NcElement& atH = Slot(SaveSlot::Slot227);
  const NcElement keptR0 = R0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) {
      // The surfaces exchange roles for this attempt and the rows after it.
      f.FilletSurfacesSwapped ^= 1;
      std::swap(f.FilletFirstSurface, f.FilletSecondSurface);
      R0 = keptR0;
      if (FilletStepLoop() != 1) return 0;
    }
    f.FilletForcedAccepts = 0;
    f.FilletContactTries = 64;
    f.FilletTestCount = 16;
    int test = TestFilletRowContact();
    if (AbortFlag != 0) return 0;
    if (test == 0 || test == 4) continue;
    f.FilletTestCount = 16;
    bool found = false;
    for (int i = 1; i <= kRowIterations; ++i) {
      const double e = FilletRadius - f.FilletAcross;
      const double cross = R2.d2 * rowB.d1 - R2.d3 * rowB.d0;
      // Parallel sections (parallel surfaces, a tangent meeting): no circle
      // touches both, and no attempt with the surfaces exchanged finds one.
      if (std::fabs(cross) < kParallelSections) return 0;
      double t = e / cross * RowStepFactor(i);
      if (std::fabs(t) < kTinyRowStep) t = t < 0.0 ? -std::fabs(FilletRadius) * kRestartFactor : std::fabs(FilletRadius) * kRestartFactor;
      R0.d4 = core.FilletFrameB.d4 + t * rowB.d0;
      R0.d5 = core.FilletFrameB.d5 + t * rowB.d1;
      ElementIndex = f.FilletFirstSurface;
      if (FindFilletSectionPoint(0) != 1) break;
      core.FilletFrameB.d4 = R0.d5;
      core.FilletFrameB.d5 = engine.contour.StoredHeight;
      core.FilletFrameB.d0 = core.ToolNormal[0];
      core.FilletFrameB.d1 = core.ToolNormal[1];
      core.FilletFrameB.d2 = core.ToolNormal[2];
      const Plane2 t1 = UnitOrX(core.ToolNormal[2], -core.ToolNormal[1]);
      rowB.d0 = t1.x;
      rowB.d1 = t1.y;
      test = TestFilletRowContact();
      if (test == 0) return 0;
      if (test == 3) {
        found = true;
        break;
      }
      if (test == 4) break;
    }
    if (!found) {
      if (AbortFlag != 0) return 0;
      continue;
    }
    atH.d0 = core.ToolNormal[0];
    atH.d1 = core.ToolNormal[1];
    atH.d2 = core.ToolNormal[2];
    atH.d3 = engine.contour.StoredHeight;
    atH.d4 = R0.d4;
    atH.d5 = R0.d5;
    if (f.FilletSurfacesSwapped == 1) {
      std::swap(f.ContactA, f.ContactB);
      std::swap(f.NormalA, f.NormalB);
      std::swap(core.FilletFrameB, atH);
    }
    return 1;
  }
  return 0;
}

// The next tool point of the row: the arc about P from C1 to H (from H to C1
// for a negative FilletAngleStep). R0's point and direction, R1's height and
// the working normal in part coordinates; 1 while a point was given, 0 at
// the end of the row.
int RunContext::EmitFilletRowPoint() {
  auto& f = fillet;
  if (core.FilletContour != 0) {
    // One point per row: the higher of the two contacts offset along their
    // normals.
    if (FilletStage != 0) return 0;
    const double offset = R3.d0;
    const Vec3 b{f.ContactB[0] + offset * f.NormalB[0], f.ContactB[1] + offset * f.NormalB[1],
                 f.ContactB[2] + offset * f.NormalB[2]};
    const double az = f.ContactA[2] + offset * f.NormalA[2];
    R0.d4 = b[0];
    R0.d5 = b[1];
    R1.d7 = std::fmax(b[2], az);
    engine.contour.StoredHeight = R1.d7;
    FilletStage = 2;
    return 1;
  }
  const NcElement& rowB = Slot(SaveSlot::Slot225);
  const NcElement& atH = Slot(SaveSlot::Slot227);
  const int entryStage = FilletStage;
  if (entryStage == 2) return 0;
  const double px = rowB.d4, py = rowB.d5;
  // The start vector a always runs from P to C1.
  const double ax = core.FilletFrameB.d4 - px;
  const double ay = core.FilletFrameB.d5 - py;
  const double turn = FilletRadius < 0.0 ? -1.0 : 1.0;
  if (entryStage == 0) {
    const Plane2 e = UnitOrX(atH.d4 - px, atH.d5 - py);
    const NcElement keptR0 = R0;
    R0.d4 = e.x * ax + e.y * ay;
    R0.d5 = ax * e.y - ay * e.x;
    RegToPolar();
    const double sweep = R0.d5;
    R0 = keptR0;
    f.FilletSweep = sweep;
    f.FilletAngleStart = sweep;
    f.FilletAngle = 0.0;
    if (f.FilletAngleStep < 0.0) {
      f.FilletAngle = sweep;
      f.FilletAngleStart = 0.0;
      SetCurrentFrameC();
    } else {
      SetCurrentFrameB();
    }
    const NcElement& frame = CurrentFrameRecord();
    R0.d4 = frame.d4;
    R0.d5 = frame.d5;
    const Plane2 radial = UnitOrX(R0.d4 - px, R0.d5 - py);
    R0.d2 = -radial.y * turn;
    R0.d3 = radial.x * turn;
    FilletStage = 1;
  } else {
    if (AdvanceFilletAngle(*this) == kStopRun) return 0;
    const auto [c, s] = DegToCosSin(f.FilletAngle);
    const double tx = c * ax - s * ay;
    const double ty = s * ax + c * ay;
    R0.d4 = px + tx;
    R0.d5 = py + ty;
    const Plane2 radial = UnitOrX(tx, ty);
    R0.d2 = -radial.y * turn;
    R0.d3 = radial.x * turn;
  }
  // Into part coordinates: the in-plane normal, then the point.
  core.ToolNormal[0] = -R0.d3;
  core.ToolNormal[1] = R0.d2;
  NormalToWorld();
  SetCurrentFrameR0();
  PointToWorld();
  R0.d1 = 0.0;
  R0.d0 = 0.0;
  R1.d7 = R0.d7;
  engine.contour.StoredHeight = R0.d7;
  f.FilletWalkPosition = f.FilletAngle;
  if (entryStage == 0) {
    SelectFilletFrame();
  } else {
    PlaceFilletPoint(0);
  }
  if (FilletStage == 2) {
    f.FilletAngleStep = -f.FilletAngleStep;
    SelectFilletFrame();
    f.FilletAngleStep = -f.FilletAngleStep;
  }
  return 1;
}

}  // namespace qup
