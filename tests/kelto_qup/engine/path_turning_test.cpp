// How far the direction of the feed moves has turned: a walk that went
// round a closed contour is told from one that turned back or stopped short.
#include "kelto_qup/engine/path_turning.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace qup::testing {
namespace {

constexpr double kPi = std::numbers::pi;

// One feed move: a line (arc false) by (dx, dy), or an arc by (dx, dy)
// about the centre at (i, j) from its start.
struct Move {
  double dx, dy;
  bool arc = false;
  double i = 0.0, j = 0.0;
  bool counterClockwise = true;
};

Move Line(double dx, double dy) { return {dx, dy}; }
Move Arc(double dx, double dy, double i, double j, bool counterClockwise) { return {dx, dy, true, i, j, counterClockwise}; }

double TurningOf(const std::vector<Move>& moves) {
  PathTurning turning;
  for (const Move& m : moves) {
    if (m.arc) {
      turning.AddArc(m.dx, m.dy, m.i, m.j, m.counterClockwise);
    } else {
      turning.AddLine(m.dx, m.dy);
    }
  }
  return turning.total;
}

TEST(PathTurningTest, WalksRoundAndShortOfAClosedContour) {
  struct Case {
    const char* what;
    std::vector<Move> moves;
    double turning;
  };
  const Case cases[] = {
      // Begun at a corner, the closing corner is no joint of the walk's.
      {"square counter-clockwise from a corner", {Line(10, 0), Line(0, 10), Line(-10, 0), Line(0, -10)}, 1.5 * kPi},
      {"square clockwise from a corner", {Line(0, 10), Line(10, 0), Line(0, -10), Line(-10, 0)}, -1.5 * kPi},
      // Begun and ended mid-side: the whole turn.
      {"square counter-clockwise from mid-side",
       {Line(5, 0), Line(0, 10), Line(-10, 0), Line(0, -10), Line(5, 0)},
       2.0 * kPi},
      // A square with rounded corners (R2), clockwise: the rounds turn it.
      {"rounded square clockwise",
       {Line(0, 6), Arc(2, 2, 2, 0, false), Line(6, 0), Arc(2, -2, 0, -2, false), Line(0, -6),
        Arc(-2, -2, -2, 0, false), Line(-6, 0), Arc(-2, 2, 0, 2, false)},
       -2.0 * kPi},
      // A whole circle in one move, with and without its centre written.
      {"whole circle", {Arc(0, 0, 5, 0, true)}, 2.0 * kPi},
      {"whole circle with no centre", {Line(1, 0), Arc(0, 0, 0, 0, false), Line(1, 0)}, -2.0 * kPi},
      // Out and back along a zigzag: what turned one way turned back.
      {"zigzag", {Line(5, 5), Line(5, -5), Line(5, 5)}, 0.0},
      {"a quarter round and back round", {Arc(-5, 5, -5, 0, true), Arc(-5, 5, 0, 5, false)}, 0.0},
      // A pocket walk stopped after two of its four sides.
      {"square stopped short", {Line(10, 0), Line(0, 10)}, 0.5 * kPi},
      // Nothing walked, or moves with no XY part.
      {"no move", {}, 0.0},
      {"plunge only", {Line(0, 0)}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(TurningOf(c.moves), c.turning, 1e-9);
  }
}

// The turn from the lead onto the walk is none of the walk's: after
// Restart the next joint is not counted, the arcs' sweeps still are.
TEST(PathTurningTest, RestartLeavesOutTheNextJoint) {
  PathTurning turning;
  turning.AddLine(0, 10);
  turning.Restart();
  turning.AddLine(10, 0);
  EXPECT_NEAR(turning.total, 0.0, 1e-12);
  turning.AddLine(0, 10);
  EXPECT_NEAR(turning.total, 0.5 * kPi, 1e-12);
  turning.Restart();
  turning.AddArc(-5, 5, -5, 0, true);
  EXPECT_NEAR(turning.total, kPi, 1e-12);
}

}  // namespace
}  // namespace qup::testing
