// The turning of the tool's direction along the feed moves written (see
// path_turning.h).
#include "kelto_qup/engine/path_turning.h"

#include <cmath>

#include "kelto_qup/engine/engine_geometry.h"

namespace qup {

namespace {

// Moves and radii below this (mm) have no direction of their own.
constexpr double kNoDirection = 1e-7;

// Turns `known` direction to `next` (unit vectors) by the signed angle
// between them, within a half turn either way.
double JointTurn(const std::array<double, 2>& from, const std::array<double, 2>& to) {
  return std::atan2(from[0] * to[1] - from[1] * to[0], from[0] * to[0] + from[1] * to[1]);
}

}  // namespace

void PathTurning::AddLine(double dx, double dy) {
  const double length = std::hypot(dx, dy);
  if (!(length > kNoDirection)) return;
  const std::array<double, 2> along{dx / length, dy / length};
  if (known) total += JointTurn(direction, along);
  direction = along;
  known = true;
}

void PathTurning::AddArc(double dx, double dy, double i, double j, bool counterClockwise) {
  const double sign = counterClockwise ? 1.0 : -1.0;
  const double radius = std::hypot(i, j);
  if (!(radius > kNoDirection)) {
    // A whole circle written with no centre: the tool comes back to where
    // and the way it started.
    if (!(std::hypot(dx, dy) > kNoDirection)) total += sign * geom::kTwoPi;
    return;
  }
  // From the centre to the start and to the end.
  const double sx = -i, sy = -j;
  const double ex = sx + dx, ey = sy + dy;
  double sweep = std::atan2(sx * ey - sy * ex, sx * ex + sy * ey) * sign;  // in the arc's own sense
  if (sweep <= 0.0) sweep += geom::kTwoPi;
  const std::array<double, 2> start{-sy / radius * sign, sx / radius * sign};
  if (known) total += JointTurn(direction, start);
  total += sign * sweep;
  const double endRadius = std::hypot(ex, ey);
  direction = endRadius > kNoDirection ? std::array<double, 2>{-ey / endRadius * sign, ex / endRadius * sign} : start;
  known = true;
}

}  // namespace qup
