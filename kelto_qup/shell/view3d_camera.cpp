// The 3-D camera's arithmetic: directions, distances, moves, the animation's
// step and the trackball, all on View3DSettings and without OpenGL.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kelto_qup/shell/path_panes.h"
#include "kelto_qup/shell/view3d_settings.h"

namespace qup::shell {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// The fitting angle of the DEFAULT view: 4/7 of the view angle.
constexpr double kFitAngleRatio = 0.5714286;
constexpr double kTrackballRadius = 10.0;
constexpr double kTrackballGain = 40.0 * 180.0;
// The fitted view leaves a tenth of the sphere's radius free at its edge.
constexpr double kFitMargin = 1.1;

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Scale(const Vec3& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }
Vec3 Unit(const Vec3& a) {
  const double l = Length(a);
  return l > 0.0 ? Scale(a, 1.0 / l) : a;
}

// Rodrigues: v turned by `angle` radians about the unit axis.
Vec3 Turn(const Vec3& v, const Vec3& axis, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return Add(Add(Scale(v, c), Scale(Cross(axis, v), s)), Scale(axis, Dot(axis, v) * (1.0 - c)));
}

// The point of the near plane under a client pixel (the unprojection at
// depth 0 of the look-at camera and its perspective).
Vec3 NearPlanePoint(const View3DSettings& s, platform::Size client, platform::Point p) {
  const Vec3 forward = Unit(Sub(s.centre, s.eye));
  const Vec3 right = Unit(Cross(forward, s.up));
  const Vec3 up = Cross(right, forward);
  const double aspect = client.cy > 0 ? static_cast<double>(client.cx) / client.cy : s.aspect;
  const double halfHeight = s.nearClip * std::tan(s.viewAngle * kDegree / 2.0);
  const double nx = 2.0 * p.x / std::max(1, client.cx) - 1.0;
  const double ny = 1.0 - 2.0 * p.y / std::max(1, client.cy);
  return Add(Add(Add(s.eye, Scale(forward, s.nearClip)), Scale(right, nx * halfHeight * aspect)),
             Scale(up, ny * halfHeight));
}

// Where the ray from `from` along `direction` first meets the trackball.
bool HitSphere(const Vec3& from, const Vec3& direction, Vec3& hit) {
  const double b = Dot(from, direction);
  const double c = Dot(from, from) - kTrackballRadius * kTrackballRadius;
  const double disc = b * b - c;
  if (disc < 0.0) return false;
  const double t = -b - std::sqrt(disc);
  hit = Add(from, Scale(direction, t));
  return true;
}

}  // namespace

void ApplyCameraRecord(View3DSettings& s, const handover::CameraRecord& r) {
  s.brightnessDivisor = std::max(1, static_cast<int>(std::lround(r.brightnessDivisor)));
  s.lightIntensity = r.lightLevel;
  s.viewAngle = r.viewAngle;
  s.lightDirection = r.lightDirection;
}

handover::CameraRecord CameraRecordOf(const View3DSettings& s) {
  handover::CameraRecord r;
  r.brightnessDivisor = static_cast<float>(s.brightnessDivisor);
  r.lightLevel = static_cast<float>(s.lightIntensity);
  r.viewAngle = static_cast<float>(s.viewAngle);
  r.lightDirection = s.lightDirection;
  return r;
}

// A distance the eye may stand at: not inside the near clip plane, and
// within what the floats OpenGL is given can hold (a NaN is neither).
namespace {
bool UsableDistance(double distance) { return distance >= kMinDistance && distance <= kMaxDistance; }
}  // namespace

Vec3 ViewDirectionFromCamera(View3DSettings& s) {
  const Vec3 d = Sub(s.eye, s.centre);
  const double l = Length(d);
  if (!(l > 0.0) || !std::isfinite(l)) return {0.0, 0.0, 1.0};
  s.distance = std::min(l, kMaxDistance);
  return Scale(d, 1.0 / l);
}

bool FitCameraToExtents(View3DSettings& s, const PathExtents3& e, double aspect) {
  if (!e.Exist() || !(e.maxX >= e.minX) || !(e.maxY >= e.minY) || !(e.maxZ >= e.minZ)) return false;
  const Vec3 towardEye = ViewDirectionFromCamera(s);
  s.centre = {(e.minX + e.maxX) / 2.0, (e.minY + e.maxY) / 2.0, (e.minZ + e.maxZ) / 2.0};
  // The sphere round the box: whatever way the camera turns about the
  // centre, all of it stays in the narrower of the two angles of view.
  const double radius = 0.5 * Length({e.maxX - e.minX, e.maxY - e.minY, e.maxZ - e.minZ});
  const double halfHeight = std::tan(s.viewAngle * kDegree / 2.0);
  const double halfWidth = halfHeight * (aspect > 0.0 && std::isfinite(aspect) ? aspect : s.aspect);
  const double narrower = std::atan(std::min(halfHeight, halfWidth));
  double distance = radius * kFitMargin / std::sin(narrower);
  // The near clip plane stays in front of the sphere.
  distance = std::max(distance, radius + 2.0 * s.nearClip);
  if (!UsableDistance(distance)) distance = kDefaultDistance;
  s.distance = distance;
  s.eye = Add(s.centre, Scale(towardEye, distance));
  return true;
}

void Set3DViewDirection(View3DSettings& s, int direction, const PathExtents3& e) {
  s.directionSet = true;
  s.viewDirection = direction;
  double distance = s.distance;
  if (direction == 0) {
    distance = kDefaultDistance;
    s.centre = {0.0, 0.0, 0.0};
    if (e.Exist()) {
      s.centre = {(e.minX + e.maxX) / 2.0, (e.minY + e.maxY) / 2.0, (e.minZ + e.maxZ) / 2.0};
      if (e.maxX >= e.minX) {
        const double a = s.viewAngle * kFitAngleRatio * kDegree;
        distance = std::max(e.maxX - e.minX, e.maxY - e.minY) * 0.5 * std::cos(a) / std::sin(a);
      }
    }
    // A single point (one drilled hole) has no size to fit: the eye would
    // sit on the centre and every later direction divide by zero.
    if (!UsableDistance(distance)) distance = kDefaultDistance;
  } else {
    ViewDirectionFromCamera(s);
    distance = s.distance;
  }
  s.distance = distance;
  const Vec3& c = s.centre;
  s.up = {0.0, 0.0, 1.0};
  switch (direction) {
    case 1:
      s.eye = {c[0], c[1], c[2] + distance};
      s.up = {0.0, 1.0, 0.0};
      break;
    case 2:
      s.eye = {c[0], c[1] - distance, c[2]};
      break;
    case 3:
      s.eye = {c[0] + distance, c[1], c[2]};
      break;
    default:
      s.eye = {c[0], c[1] - distance, c[2] + distance};
      break;
  }
}

bool MoveEyeAlongView(View3DSettings& s, double step) {
  const Vec3 d = ViewDirectionFromCamera(s);
  const double distance = s.distance + step;
  if (!UsableDistance(distance)) return false;
  s.distance = distance;
  s.eye = Add(s.centre, Scale(d, distance));
  return true;
}

void MoveCamera(View3DSettings& s, int dx, int dy, double step) {
  const Vec3 forward = Scale(ViewDirectionFromCamera(s), -1.0);
  const Vec3 right = Unit(Cross(forward, s.up));
  const Vec3 move = Add(Scale(right, dx * step), Scale(forward, dy * step));
  s.eye = Add(s.eye, move);
  s.centre = Add(s.centre, move);
}

void CentreCameraOnOrigin(View3DSettings& s) {
  const Vec3 d = ViewDirectionFromCamera(s);
  s.centre = {0.0, 0.0, 0.0};
  s.eye = Scale(d, s.distance);
}

void RescaleForViewAngle(View3DSettings& s, double oldAngle) {
  if (!(s.viewAngle > 0.0) || !(oldAngle > 0.0)) return;
  const Vec3 d = ViewDirectionFromCamera(s);
  s.distance = std::max(kMinDistance, s.distance * oldAngle / s.viewAngle);
  s.eye = Add(s.centre, Scale(d, s.distance));
}

void RotateCameraStep(View3DSettings& s, int axis, double c, double sn) {
  // The plane of the turn: (first, second) components.
  const int first = axis == 2 ? 0 : 2;
  const int second = axis == 0 ? 1 : axis == 1 ? 0 : 1;
  const auto turn = [&](Vec3& v) {
    const double a = v[first], b = v[second];
    v[first] = c * a - sn * b;
    v[second] = sn * a + c * b;
  };
  Vec3 rel = Sub(s.eye, s.centre);
  turn(rel);
  s.eye = Add(s.centre, rel);
  turn(s.up);
}

bool MouseZoom(View3DSettings& s, int x0, int x, int clientWidth) {
  if (clientWidth <= 0) return false;
  ViewDirectionFromCamera(s);
  const double d = s.distance;
  return MoveEyeAlongView(s, (x0 - x) * d / clientWidth);
}

bool TrackballRotate(View3DSettings& s, platform::Size client, platform::Point from, platform::Point to) {
  // The trackball is a sphere about the centre the camera looks at, so that
  // a part anywhere on the table turns under the mouse (one about the
  // origin is out of the rays' way once the view is framed on a part
  // placed elsewhere).
  const Vec3 direction = Unit(Sub(s.centre, s.eye));
  Vec3 a, b;
  if (!HitSphere(Sub(NearPlanePoint(s, client, from), s.centre), direction, a) ||
      !HitSphere(Sub(NearPlanePoint(s, client, to), s.centre), direction, b)) {
    return false;
  }
  const Vec3 ua = Unit(a), ub = Unit(b);
  const Vec3 axis = Cross(ua, ub);
  const double sine = Length(axis);
  if (!(sine > 0.0)) return false;
  double angle = std::asin(std::min(1.0, sine));
  if (Dot(a, b) < 0.0) angle += std::numbers::pi / 2.0;
  // The gain turns the small sphere's angle into a turn the eye can follow;
  // the product is taken as degrees.
  const double turn = angle * kTrackballGain / s.viewAngle * kDegree;
  const Vec3 unitAxis = Scale(axis, 1.0 / sine);
  s.eye = Add(s.centre, Turn(Sub(s.eye, s.centre), unitAxis, turn));
  s.up = Turn(s.up, unitAxis, turn);
  s.rotation = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ViewDirectionFromCamera(s);
  return true;
}

std::array<float, 4> LightPosition(const View3DSettings& s) {
  const auto d = static_cast<float>(s.distance);
  switch (s.lightDirection) {
    case 1:
      return {-d * 0.5f, 0.0f, 200.0f, 0.0f};
    case 2:
      return {2.0f * d, 2.0f * d, 100.0f, 0.0f};
    case 3:
      return {-2.0f * d, 2.0f * d, 100.0f, 0.0f};
    case 4:
      return {0.0f, d, 200.0f, 0.0f};
    default:
      return {d * 0.5f, 0.0f, 200.0f, 0.0f};
  }
}

int PathColourNumber(int n) {
  if (n > 27) return ((n - 1) % 27) + 1;
  return n <= 0 ? 1 : n;
}

std::array<float, 3> ColourOf(const handover::ColorTable& colors, int number, int divisor) {
  const int index = std::clamp(number, 0, handover::ColorTable::kColorCount - 1);
  const std::uint32_t c = colors.palette[index];
  const auto d = static_cast<float>(std::max(1, divisor));
  return {static_cast<float>(c & 0xFF) / d, static_cast<float>((c >> 8) & 0xFF) / d,
          static_cast<float>((c >> 16) & 0xFF) / d};
}

std::array<float, 3> GetToolColor3f(const handover::ColorTable& colors, const View3DSettings& s, int tool) {
  int n = tool;
  if (n > 24) n = ((n - 1) % 24) + 1;
  return ColourOf(colors, n, s.brightnessDivisor);
}

}  // namespace qup::shell
