// Fillet contact search and fillet frames. A fillet frame is the two
// contacts of the tool of signed radius FilletRadius with their unit
// normals: A (the search start or the foot on the guide) and B (where the
// surface step hit). The centre of the fillet circle is C = contact + r
// normal on either side. Between the two normals the fillet arc is walked
// by angle, and frames are stored as pairs of element records.
#include <cmath>

#include "kelto_qup/engine/fillet_runs.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

// The contact search's step shrink when it ran behind its start (20/97) and
// its fallbacks along the search direction (times the radius).
constexpr double kBehindShrink = 0.2061855670103093;
constexpr double kFirstFallback = 1.5;
constexpr double kLaterFallback = 2.24;
constexpr double kContactTolerance = 0.0001;
constexpr double kSmallestStep = 0.001;
constexpr double kSmallestCorrection = 1e-13;
constexpr double kMissShrink = 0.75;
// A contact search that neither converges nor runs out of step gives up
// after this many rounds (a miss, 56).
constexpr int kContactRounds = 256;

// The foot point search: no foot yet, the slack at an element's ends and
// the distance at which the centre keeps the radius from the guide (mm).
constexpr double kNoFootYet = 99999.0;
constexpr double kOnElement = 1e-6;
constexpr double kFootTolerance = 0.00001;

// A walk round the fillet that does not move.
constexpr int kErrorWalkStandsStill = 33;

constexpr int kContactFound = 2;
constexpr int kContactStopped = 9;
constexpr int kContactMissed = 56;

Vec3 Add(const Vec3& p, double k, const Vec3& q) { return {p[0] + k * q[0], p[1] + k * q[1], p[2] + k * q[2]}; }

}  // namespace

// The plan direction in which the contact of the fillet is searched, by the
// low four flag bits of the fillet's guide record.
void RunContext::FilletSearchDirection(double& e, double& f) {
  e = R0.d2;
  f = R0.d3;
  if (!CheckedIndex(core.GuideCommandIndex)) return;
  const NcElement& guide = elements[core.GuideCommandIndex];
  switch (guide.flags & 0xF) {
    case 2: {
      const auto [c, s] = DegToCosSin(guide.d6);
      e = c;
      f = s;
      break;
    }
    case 3: {
      const double dx = guide.d6 - R0.d4;
      const double dy = guide.d7 - R0.d5;
      const double length = std::hypot(dx, dy);
      if (length > 0.0) {
        e = dx / length;
        f = dy / length;
        if (e * R0.d2 + f * R0.d3 <= 0.0) {
          e = -e;
          f = -f;
        }
      }
      break;
    }
    case 4:
      // The angular move's direction: that move is not built, so the
      // search keeps R0's direction after its stop.
      AngularMove(guide.d3);
      break;
    default:
      break;
  }
}

// Searches the contact of the tool with the second surface from the tool
// point (R0's point, R1's height). 2 found, 9 stopped, 56 not found.
int RunContext::FindFilletContact() {
  auto& fw = fillet;
  const Vec3 start{R0.d4, R0.d5, R1.d7};
  fw.ContactA = start;
  R3.d2 = R0.d2;
  R3.d3 = R0.d3;
  const double reach = std::fabs(FilletRadius);
  double h = reach;
  double e = 0.0, f = 0.0;
  FilletSearchDirection(e, f);
  if (AbortFlag != 0) return kContactStopped;
  double x = start[0], y = start[1];
  bool fellBack = false;
  const int surface = fw.FilletSecondSurface;
  for (int round = 0; round < kContactRounds; ++round) {
    if (PollAbort() == kStopRun) return kContactStopped;
    const double keptX = x, keptY = y;
    x += h * e;
    y += h * f;
    // Behind the start: shrink the step and come back, or fall back to a
    // point beyond the radius along the search direction.
    while ((x - start[0]) * e + (y - start[1]) * f < 0.0) {
      if (PollAbort() == kStopRun) return kContactStopped;
      h *= kBehindShrink;
      if (std::fabs(h) >= kSmallestStep) {
        x -= h * e;
        y -= h * f;
      } else {
        const double k = fellBack ? kLaterFallback : kFirstFallback;
        fellBack = true;
        x = start[0] + e * reach * k;
        y = start[1] + f * reach * k;
      }
    }
    R0.d4 = x;
    R0.d5 = y;
    StepMode = 0;
    ElementIndex = surface;
    const int hit = StepElement(0);
    if (AbortFlag != 0) return kContactStopped;
    if (hit == 1) {
      const Vec3 n = core.ToolNormal;
      fw.ContactB = {x, y, R1.d7};
      fw.NormalB = n;
      const Vec3 centre = Add(fw.ContactB, FilletRadius, n);
      const Vec3 d{start[0] - centre[0], start[1] - centre[1], start[2] - centre[2]};
      const double distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      if (std::fabs(reach - distance) < kContactTolerance && distance > 0.0) {
        const double sign = FilletRadius > 0.0 ? -1.0 : 1.0;
        fw.NormalA = {sign * d[0] / distance, sign * d[1] / distance, sign * d[2] / distance};
        SelectFilletFrame();
        ElementIndex = kContactFound;
        return kContactFound;
      }
      h = (reach - distance) / (fellBack ? 30.284 : 12.142);
      if (std::fabs(h) < kSmallestCorrection) break;
    } else {
      x = keptX;
      y = keptY;
      h *= kMissShrink;
      if (std::fabs(h) < kSmallestStep) break;
    }
  }
  fw.FilletFound = 0;
  ElementIndex = kContactMissed;
  return kContactMissed;
}

// The foot of the tool centre on the guide contour (in plan): frame A is the
// nearest foot, at the centre's height, with the guide's normal on the
// tool's side (the left of the guide's travel for a positive radius). 1 the
// centre keeps the radius from the guide (frame B selected), 0 corrected
// (R0's point moved by half the difference, the search step set), -1 the
// guide gives no foot point.
int RunContext::ComputeFilletFrame() {
  auto& fw = fillet;
  fw.ContactB = {R0.d4, R0.d5, R1.d7};
  fw.NormalB = core.ToolNormal;
  const Vec3 centre = Add(fw.ContactB, FilletRadius, fw.NormalB);
  double best = kNoFootYet;
  bool found = false;
  double previousX = 0.0, previousY = 0.0;
  bool started = false;
  for (int index = RangeStart; index <= RangeEnd; ++index) {
    if (AbortFlag != 0) return -1;
    NcElement e{};
    if (!CheckedLoad(e, index)) return -1;
    if (e.Kind() == kCodePoint) {
      if (started) break;
      previousX = e.d4;
      previousY = e.d5;
      started = true;
      continue;
    }
    if (!started && e.Kind() == kCodeArc) {
      // No point element opened the guide: a first arc begins where its
      // record says.
      const geom::Vec2 start = RecordedArcStart(e);
      previousX = start.x;
      previousY = start.y;
    }
    double footX = 0.0, footY = 0.0, nx = 0.0, ny = 0.0;
    bool inside = false;
    if (e.Kind() == kCodeLine) {
      const double sx = e.d6, sy = e.d7;
      const double dx = e.d4 - sx, dy = e.d5 - sy;
      const double length = std::hypot(dx, dy);
      if (length > 0.0) {
        const double ux = dx / length, uy = dy / length;
        const double t = (centre[0] - sx) * ux + (centre[1] - sy) * uy;
        inside = t >= -kOnElement && t <= length + kOnElement;
        footX = sx + t * ux;
        footY = sy + t * uy;
        nx = -uy;
        ny = ux;
      }
    } else if (e.Kind() == kCodeArc && e.d1 != 0.0) {
      // The foot on an arc lies on the line from its centre through the
      // tool centre; the normal on the left of travel points inwards on a
      // counter-clockwise arc, outwards on a clockwise one.
      const double rx = centre[0] - e.d6, ry = centre[1] - e.d7;
      const double length = std::hypot(rx, ry);
      const double ux = length > 0.0 ? rx / length : 1.0;
      const double uy = length > 0.0 ? ry / length : 0.0;
      footX = e.d6 + std::fabs(e.d1) * ux;
      footY = e.d7 + std::fabs(e.d1) * uy;
      nx = e.d1 > 0.0 ? -ux : ux;
      ny = e.d1 > 0.0 ? -uy : uy;
      const double a0 = std::atan2(previousY - e.d7, previousX - e.d6);
      const double a1 = std::atan2(e.d5 - e.d7, e.d4 - e.d6);
      const double at = std::atan2(uy, ux);
      const double twoPi = 2.0 * 3.14159265358979323846;
      auto sweepTo = [&](double a) {
        double d = e.d1 > 0.0 ? a - a0 : a0 - a;
        while (d < 0.0) d += twoPi;
        while (d >= twoPi) d -= twoPi;
        return d;
      };
      const double whole = sweepTo(a1) == 0.0 ? twoPi : sweepTo(a1);
      inside = sweepTo(at) <= whole + kOnElement / std::fabs(e.d1);
    }
    previousX = e.d4;
    previousY = e.d5;
    started = true;
    if (!inside) continue;
    const double distance = std::hypot(centre[0] - footX, centre[1] - footY);
    if (distance < best) {
      best = distance;
      found = true;
      fw.ContactA = {footX, footY, centre[2]};
      fw.NormalA = {nx, ny, 0.0};
    }
  }
  if (!found) return -1;
  const double diff = std::fabs(FilletRadius) - best;
  if (std::fabs(diff) >= kFootTolerance) {
    const double k = FilletRadius < 0.0 ? diff * -0.5 : diff * 0.5;
    R0.d4 = fw.ContactB[0] + k * fw.NormalA[0];
    R0.d5 = fw.ContactB[1] + k * fw.NormalA[1];
    fw.FilletStepValue = k;
    return 0;
  }
  SelectFilletFrame();
  return 1;
}

// The rotation plane of the two normals and the cosine and sine of the
// angle between them (into R0's d4/d5).
void RunContext::ComputeFilletAngle() {
  auto& f = fillet;
  const Vec3& a = f.NormalA;
  const Vec3& b = f.NormalB;
  const double plan = std::hypot(a[0], a[1]);
  // A vertical NormalA has no plan direction: X is taken.
  f.NormalAPlanX = plan > 0.0 ? a[0] / plan : 1.0;
  f.NormalAPlanY = plan > 0.0 ? a[1] / plan : 0.0;
  f.NormalATiltCos = std::sqrt(std::fmax(0.0, 1.0 - a[2] * a[2]));
  f.NormalATiltSin = a[2];
  const double ax = f.NormalAPlanX, ay = f.NormalAPlanY, o = f.NormalATiltCos;
  const double side = ax * b[1] - ay * b[0];
  const double m = ay * b[1] + ax * b[0];
  const double forward = a[2] * b[2] + m * o;
  const double up = b[2] * o - m * a[2];
  const double across = std::hypot(side, up);
  f.RotationPlaneU = across > 0.0 ? side / across : 1.0;
  f.RotationPlaneV = across > 0.0 ? up / across : 0.0;
  const double length = std::hypot(forward, across);
  R0.d4 = length > 0.0 ? forward / length : 1.0;
  R0.d5 = length > 0.0 ? across / length : 0.0;
}

// The tool point on the fillet arc at the rotation whose cosine and sine
// are the work vector (R3's d2/d3): from CA by -r along the turned NormalA.
void RunContext::PlaceFilletArcPoint() {
  auto& f = fillet;
  const double c = WorkVectorX();
  const double s = WorkVectorY();
  const double a = -FilletRadius;
  // In NormalA's frame: forward along NormalA, side and up across it.
  const double forward = a * c;
  const double side = a * s * f.RotationPlaneU;
  const double up = a * s * f.RotationPlaneV;
  const double ax = f.NormalAPlanX, ay = f.NormalAPlanY, o = f.NormalATiltCos, z = f.NormalATiltSin;
  const Vec3 forwardAxis{o * ax, o * ay, z};
  const Vec3 sideAxis{-ay, ax, 0.0};
  const Vec3 upAxis{-z * ax, -z * ay, o};
  R0.d4 = forward * forwardAxis[0] + side * sideAxis[0] + up * upAxis[0];
  R0.d5 = forward * forwardAxis[1] + side * sideAxis[1] + up * upAxis[1];
  R1.d7 = forward * forwardAxis[2] + side * sideAxis[2] + up * upAxis[2];
  PlaceFilletPoint(1);
}

void RunContext::SelectFilletFrame() {
  auto& f = fillet;
  const bool frameB = f.FilletAngleStep > 0.0;
  const Vec3& contact = frameB ? f.ContactB : f.ContactA;
  core.ToolNormal = frameB ? f.NormalB : f.NormalA;
  R0.d4 = contact[0];
  R0.d5 = contact[1];
  R1.d7 = contact[2];
  engine.contour.StoredHeight = contact[2];
}

// The working normal at the tool point (R0's point, R1's height): towards
// the centre interpolated between the two sides at the percentage b.
// mode < 0: b = FilletPercent; otherwise the walk position as a percentage
// of the sweep. mode > 0 first makes the point absolute by adding CA.
void RunContext::PlaceFilletPoint(int mode) {
  auto& f = fillet;
  const double b = mode < 0 ? f.FilletPercent
                            : (f.FilletSweep != 0.0 ? f.FilletWalkPosition * 100.0 / f.FilletSweep : 0.0);
  const Vec3 ca = Add(f.ContactA, FilletRadius, f.NormalA);
  const Vec3 cb = Add(f.ContactB, FilletRadius, f.NormalB);
  Vec3 centre{};
  if (mode <= 0) {
    for (int k = 0; k < 3; ++k) centre[k] = cb[k] + b * (ca[k] - cb[k]) * 0.01;
  } else {
    R0.d4 += ca[0];
    R0.d5 += ca[1];
    R1.d7 += ca[2];
    for (int k = 0; k < 3; ++k) centre[k] = ca[k] + b * (cb[k] - ca[k]) * 0.01;
  }
  Vec3 d{centre[0] - R0.d4, centre[1] - R0.d5, centre[2] - R1.d7};
  if (FilletRadius < 0.0) d = {-d[0], -d[1], -d[2]};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (length > 0.0) core.ToolNormal = {d[0] / length, d[1] / length, d[2] / length};
  engine.contour.StoredHeight = R1.d7;
}

// Walks the fillet arc from frame B to frame A (A to B for a negative
// step): 1 while a point was placed, 0 when the walk is over.
int RunContext::StepFilletAlong() {
  auto& f = fillet;
  if (FilletStage == 2) return 0;
  bool first = false;
  if (FilletStage == 0) {
    ComputeFilletAngle();
    RegToPolar();
    f.FilletSweep = R0.d5;
    f.FilletAngleStart = R0.d5;
    f.FilletAngle = 0.0;
    if (f.FilletAngleStep < 0.0) {
      f.FilletAngle = f.FilletSweep;
      f.FilletAngleStart = 0.0;
    }
    FilletStage = 1;
    first = true;
  } else {
    if (AdvanceFilletAngle(*this) == kStopRun) return 0;
  }
  if (first) {
    SelectFilletFrame();
  } else if (FilletStage == 2) {
    f.FilletAngleStep = -f.FilletAngleStep;
    SelectFilletFrame();
    f.FilletAngleStep = -f.FilletAngleStep;
  } else {
    const double rotation = f.FilletSweep - f.FilletAngle;
    registers.WorkAngle = rotation;
    UpdateRotationCosSin();
    f.FilletWalkPosition = rotation;
    PlaceFilletArcPoint();
  }
  return 1;
}

int AdvanceFilletAngle(RunContext& run) {
  auto& f = run.fillet;
  if (f.FilletAngleStep == 0.0) return run.StopWithError(kErrorWalkStandsStill);
  f.FilletAngle += f.FilletAngleStep;
  const double past = f.FilletAngleStep > 0.0 ? f.FilletAngle - f.FilletAngleStart : f.FilletAngleStart - f.FilletAngle;
  if (past >= 0.0) {
    f.FilletAngle = f.FilletAngleStart;
    run.FilletStage = 2;
  }
  return 0;
}

void RunContext::StoreFilletFrame(int i) {
  auto& f = fillet;
  const int first = f.FilletRowBase + i;
  if (!CheckedIndex(first) || !CheckedIndex(first + 1)) return;
  NcElement& b = elements[first];
  NcElement& a = elements[first + 1];
  b.d0 = f.NormalB[0];
  b.d1 = f.NormalB[1];
  b.d2 = f.NormalB[2];
  b.d4 = f.ContactB[0];
  b.d5 = f.ContactB[1];
  b.d7 = f.ContactB[2];
  b.d6 = FilletRadius;
  a.d0 = f.NormalA[0];
  a.d1 = f.NormalA[1];
  a.d2 = f.NormalA[2];
  a.d4 = f.ContactA[0];
  a.d5 = f.ContactA[1];
  a.d7 = f.ContactA[2];
  a.d6 = f.FilletValue2;
  a.d3 = f.FilletValue1;
  f.FilletRowBase += i + 2;
}

bool RunContext::LoadFilletFrame(int i, int j) {
  auto& f = fillet;
  const int first = f.FilletRowBase + i;
  const int second = f.FilletRowBase + j;
  if (!CheckedIndex(first) || !CheckedIndex(second)) return false;
  const NcElement& b = elements[first];
  const NcElement& a = elements[second];
  f.NormalB = {b.d0, b.d1, b.d2};
  f.ContactB = {b.d4, b.d5, b.d7};
  FilletRadius = b.d6;
  f.NormalA = {a.d0, a.d1, a.d2};
  f.ContactA = {a.d4, a.d5, a.d7};
  f.FilletValue2 = a.d6;
  f.FilletValue1 = a.d3;
  return true;
}

}  // namespace qup
