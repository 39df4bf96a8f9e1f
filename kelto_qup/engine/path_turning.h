#pragma once
// How far the tool's direction of travel has turned along the feed moves
// written, in the XY plane: every arc adds its signed sweep (counter-
// clockwise positive) and every joint between two moves the signed angle
// from the one's end direction to the next one's start direction (within a
// half turn either way). A walk that has gone once round a closed contour
// has turned a whole turn, less the one corner where it closes; a walk cut
// short, or one that only went a little way and back, has turned far less.
#include <array>

namespace qup {

struct PathTurning {
  double total = 0.0;  // radians, counter-clockwise positive
  // The direction the last move ended in; none before the first move and
  // after Restart (the next joint is then not counted).
  std::array<double, 2> direction{};
  bool known = false;

  // A straight move by (dx, dy); a move with no XY part turns nothing.
  void AddLine(double dx, double dy);
  // An arc move by (dx, dy) about the centre at (i, j) from its start,
  // counter-clockwise or not. An arc that ends on its start is a whole
  // circle; with no centre given (i, j both 0) it keeps the direction the
  // move before it ended in.
  void AddArc(double dx, double dy, double i, double j, bool counterClockwise);
  // The next move begins a new stretch: the joint before it is not counted.
  void Restart() { known = false; }
};

}  // namespace qup
