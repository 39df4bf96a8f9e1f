#pragma once
// Small plane-geometry helpers of the engine core: polar angles in degrees,
// unit vectors with the engine's zero-length rule, and the direction of an
// element at a point. Pure functions; the registers are not touched.
#include <cmath>
#include <numbers>

#include "kelto_qup/engine/number_helpers.h"
#include "shared/handover/nc_element.h"

namespace qup::geom {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator*(double s, Vec2 a) { return {s * a.x, s * a.y}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// a.x b.y - a.y b.x: positive when b lies counter-clockwise of a.
inline double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline double Length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline double Distance(Vec2 a, Vec2 b) { return Length(a - b); }

// A whole turn (rad).
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Directions shorter than this (mm) have no defined direction.
inline constexpr double kZeroLength = 1e-7;

// Two unit directions whose cross product is below this in size are
// parallel: lines along them have no crossing.
inline constexpr double kParallelCross = 0.00001;

// The unit vector of v; a vector shorter than 1e-7 gives `fallback`.
inline Vec2 UnitOr(Vec2 v, Vec2 fallback) {
  const double len = Length(v);
  if (len < kZeroLength) return fallback;
  return {v.x / len, v.y / len};
}

// The polar angle of (x, y) in degrees, 0 up to below 360; a vector of length
// 1e-7 or less gives 0.
inline double PolarDegrees(double x, double y) {
  if (std::sqrt(x * x + y * y) <= kZeroLength) return 0.0;
  double a = std::atan2(y, x) * kDegreesPerRadian;
  if (a < 0.0) a += 360.0;
  // atan2 of a tiny negative y can round to exactly 360 after the addition.
  if (a >= 360.0) a -= 360.0;
  return a;
}

// The quarter turn of v: counter-clockwise for a non-negative radius sign,
// clockwise otherwise (the direction of travel on an arc from its radius).
inline Vec2 QuarterTurn(Vec2 v, double radiusSign) { return radiusSign >= 0.0 ? Vec2{-v.y, v.x} : Vec2{v.y, -v.x}; }

// The angle from a to b about c in the sense of the signed radius (positive
// counter-clockwise), 0 up to a whole turn; b at a's angle gives 0.
inline double SweepAbout(Vec2 c, double radius, Vec2 a, Vec2 b) {
  const Vec2 u = a - c, v = b - c;
  double angle = std::atan2(Cross(u, v), Dot(u, v));
  if (radius < 0.0) angle = -angle;
  if (angle < 0.0) angle += 2.0 * std::numbers::pi;
  return angle;
}

// Bounds of SweepAbout(c, radius, a, b) told from the signs of the cross
// and dot products of the radii to a and b, without the angle: yes only
// where the sign lies far beyond the rounding of either (or of the same
// products rounded otherwise); radii so short that the products lose their
// digits answer no. SweepSurelyPastHalf: at least pi (b lies clearly on the
// far side of the line through c and a). SweepSurelyWithinQuarter: more
// than 0 and at most a quarter turn.
inline bool SweepSurelyPastHalf(Vec2 c, double radius, Vec2 a, Vec2 b) {
  const Vec2 u = a - c, v = b - c;
  const double cross = Cross(u, v), size = std::fabs(cross) + std::fabs(Dot(u, v));
  if (!(size > 1e-250)) return false;
  return radius < 0.0 ? cross > 1e-9 * size : cross < -1e-9 * size;
}
inline bool SweepSurelyWithinQuarter(Vec2 c, double radius, Vec2 a, Vec2 b) {
  const Vec2 u = a - c, v = b - c;
  const double cross = Cross(u, v), dot = Dot(u, v), size = std::fabs(cross) + std::fabs(dot);
  if (!(size > 1e-250)) return false;
  return dot > 0.0 && (radius < 0.0 ? cross < -1e-9 * size : cross > 1e-9 * size);
}

inline Vec2 PointD4(const handover::NcElement& e) { return {e.d4, e.d5}; }
inline Vec2 PointD6(const handover::NcElement& e) { return {e.d6, e.d7}; }
inline Vec2 DirectionD2(const handover::NcElement& e) { return {e.d2, e.d3}; }
inline void SetD4(handover::NcElement& e, Vec2 p) {
  e.d4 = p.x;
  e.d5 = p.y;
}
inline void SetD6(handover::NcElement& e, Vec2 p) {
  e.d6 = p.x;
  e.d7 = p.y;
}
inline void SetD2(handover::NcElement& e, Vec2 p) {
  e.d2 = p.x;
  e.d3 = p.y;
}

// The direction of a lead line through the point `to` onto the element `e`
// as the element table holds it (a line from d6/d7 along d2/d3, a circle
// about d6/d7, counter-clockwise for a positive d1), entering it (end 0) or
// leaving it (end 1): along a line's normal, to its right entering and to
// its left leaving; through a circle's centre, away from it entering a
// counter-clockwise circle and towards it leaving one (the other way round
// for a clockwise circle). A contour walked `reversed` turns it over. A
// point at the centre gives the direction (1, 0) or its reverse.
inline Vec2 LeadDirection(const handover::NcElement& e, Vec2 to, int end, bool reversed) {
  Vec2 d{};
  if (e.d1 != 0.0) {
    const Vec2 towards = e.d1 < 0.0 ? to - PointD6(e) : PointD6(e) - to;
    const Vec2 unit = UnitOr(towards, {1.0, 0.0});
    d = end == 0 ? -1.0 * unit : unit;
  } else {
    d = end == 0 ? Vec2{e.d3, -e.d2} : Vec2{-e.d3, e.d2};
  }
  return reversed ? -1.0 * d : d;
}

// Points nearer than this (mm) are one: circles about one centre have no
// crossing, and a line or circle within it of touching a circle touches it.
inline constexpr double kSamePoint = 1e-9;

// The points where the line through p along the unit u meets the circle
// (centre c, radius r): none, one where it touches, or two.
inline int LineCircle(Vec2 p, Vec2 u, Vec2 c, double r, Vec2 out[2]) {
  const Vec2 foot = p + Dot(c - p, u) * u;
  const double d = Distance(foot, c);
  const double gap = d - std::fabs(r);
  if (gap > kSamePoint) return 0;
  if (gap > -kSamePoint) {
    out[0] = foot;
    return 1;
  }
  const double half = std::sqrt(r * r - d * d);
  out[0] = foot - half * u;
  out[1] = foot + half * u;
  return 2;
}

// The points where the circles (centre c0, radius r0; centre c1, radius r1;
// radii signed or not) meet: none, one where they touch, or two.
inline int CircleCircle(Vec2 c0, double r0, Vec2 c1, double r1, Vec2 out[2]) {
  const double d = Distance(c0, c1);
  r0 = std::fabs(r0);
  r1 = std::fabs(r1);
  if (d < kSamePoint) return 0;
  if (d > r0 + r1 + kSamePoint || d < std::fabs(r0 - r1) - kSamePoint) return 0;
  const double a = (r0 * r0 - r1 * r1 + d * d) / (2.0 * d);
  const Vec2 u = (1.0 / d) * (c1 - c0);
  const Vec2 mid = c0 + a * u;
  const double h2 = r0 * r0 - a * a;
  if (h2 <= 0.0) {
    out[0] = mid;
    return 1;
  }
  const double h = std::sqrt(h2);
  out[0] = mid + h * Vec2{-u.y, u.x};
  out[1] = mid - h * Vec2{-u.y, u.x};
  return 2;
}

}  // namespace qup::geom
