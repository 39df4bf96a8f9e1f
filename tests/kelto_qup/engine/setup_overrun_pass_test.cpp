// The overrun pass's walk along the contour and its steps: how much of the
// overrun length a line or an arc uses from the walk point, where the
// overrun ends on the element it runs out on, and the steps from the base to
// the target, whose last step is clamped to the target and ends them.
#include <cmath>

#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

constexpr int kUsedUp = 15674;
constexpr int kEndsHere = 15737;

class OverrunWalkTest : public EngineCoreTest {
 protected:
  // The walk on element `index` from (sx, sy) with `rest` of the overrun
  // length left; the overrun length's sign is `length`'s.
  int Consume(int index, double sx, double sy, double rest, double length) {
    // The walk's path: the table's elements as they stand.
    run.core.setup.WalkPath.clear();
    for (int i = 0; i < run.elements.ElementCount; ++i) run.core.setup.WalkPath.push_back(run.elements[i]);
    run.core.loop.CommandValue3 = length;
    run.engine.contourFillet.State.S0 = sx;
    run.engine.contourFillet.State.S1 = sy;
    run.RangeStart = index;
    run.RangeEnd = index + 100;
    run.R0 = run.elements[index];
    run.R2 = NcElement{};
    run.R2.d3 = rest;
    return run.ConsumeOverrunLength();
  }
};

TEST_F(OverrunWalkTest, TheOverrunEndsOnTheElementItRunsOutOn) {
  table.Point(0, 0);
  const int quarter = table.Arc(10.0, 0.0, 10.0, 0.0, 0.0);  // R10 from (10, 0) round to (0, 10)
  const int line = table.Line(0.0, 0.0, 10.0, 0.0);
  const int clockwise = table.Arc(-10.0, 0.0, -10.0, 0.0, 0.0);  // R10 from (10, 0) down to (0, -10)
  LoadTable();
  struct Case {
    const char* what;
    int element;
    double sx, sy, rest;
    double x, y;    // where the overrun ends
    double dx, dy;  // the direction there
  };
  const double a = 5.0 / 10.0;  // 28.6479 degrees of R10
  const Case cases[] = {
      {"5 round R10 counter-clockwise", quarter, 10.0, 0.0, 5.0, 10.0 * std::cos(a), 10.0 * std::sin(a), -std::sin(a),
       std::cos(a)},
      {"5 round R10 clockwise", clockwise, 10.0, 0.0, 5.0, 10.0 * std::cos(a), -10.0 * std::sin(a), -std::sin(a),
       -std::cos(a)},
      {"4 along a line", line, 0.0, 0.0, 4.0, 4.0, 0.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Consume(c.element, c.sx, c.sy, c.rest, c.rest), kEndsHere);
    EXPECT_DOUBLE_EQ(run.R2.d3, c.rest);  // the length left to place
    run.PlaceOverrunEnd();
    EXPECT_NEAR(run.R0.d4, c.x, 1e-9);
    EXPECT_NEAR(run.R0.d5, c.y, 1e-9);
    EXPECT_NEAR(run.R0.d2, c.dx, 1e-9);
    EXPECT_NEAR(run.R0.d3, c.dy, 1e-9);
    EXPECT_EQ(run.core.setup.StartIndex, c.element);
    EXPECT_EQ(run.core.setup.WalkStartRecord.d4, run.R0.d4);
  }
  EXPECT_NEAR(a * 57.29577951308232, 28.6479, 1e-4);
}

TEST_F(OverrunWalkTest, AnElementShorterThanWhatIsLeftIsUsedUp) {
  table.Point(0, 0);
  const int quarter = table.Arc(10.0, 0.0, 10.0, 0.0, 0.0);
  const int line = table.Line(0.0, 0.0, 10.0, 0.0);
  LoadTable();
  // A line of 10 from the walk point with 12 left: 2 left, the walk point
  // at its end.
  ASSERT_EQ(Consume(line, 0.0, 0.0, 12.0, 12.0), kUsedUp);
  EXPECT_NEAR(run.R2.d3, 2.0, 1e-12);
  EXPECT_EQ(run.engine.contourFillet.State.S0, 10.0);
  EXPECT_EQ(run.engine.contourFillet.State.S1, 0.0);
  // An arc ending on the walk point is a whole circle.
  const double circle = 2.0 * kPi * 10.0;
  ASSERT_EQ(Consume(quarter, 0.0, 10.0, circle + 1.0, circle + 1.0), kUsedUp);
  EXPECT_NEAR(run.R2.d3, 1.0, 1e-9);
  ASSERT_EQ(Consume(quarter, 0.0, 10.0, circle - 1.0, circle - 1.0), kEndsHere);
}

// A piece of the overrun's path (its sweep in d0) whose end the walk point
// lies on, or a thousandth short of, is used up: taken for a whole circle it
// was run round once more. A piece that is a whole circle still is one.
TEST_F(OverrunWalkTest, AnArcPieceWhoseEndTheWalkStandsOnIsUsedUp) {
  table.Point(0, 0);
  const int quarter = table.Arc(10.0, 0.0, 10.0, 0.0, 0.0);  // R10 from (10, 0) round to (0, 10)
  LoadTable();
  run.elements[quarter].d0 = 90.0;
  const double a = 0.00004;  // radians short of the end: 0.0004 along R10
  ASSERT_EQ(Consume(quarter, 10.0 * std::sin(a), 10.0 * std::cos(a), 5.0, 5.0), kUsedUp);
  EXPECT_NEAR(run.R2.d3, 5.0, 1e-3);
  ASSERT_EQ(Consume(quarter, 0.0, 10.0, 5.0, 5.0), kUsedUp);
  EXPECT_NEAR(run.R2.d3, 5.0, 1e-12);
  run.elements[quarter].d0 = 360.0;
  const double circle = 2.0 * kPi * 10.0;
  ASSERT_EQ(Consume(quarter, 0.0, 10.0, circle - 1.0, circle - 1.0), kEndsHere);
}

// A negative overrun length walks the list backwards: the element's start
// is where the element before it ends, and the end goes back along it.
TEST_F(OverrunWalkTest, ANegativeLengthWalksBack) {
  table.Point(0, 0);
  table.Line(0.0, 0.0, 10.0, 0.0);
  const int second = table.Line(10.0, 0.0, 20.0, 0.0);
  LoadTable();
  ASSERT_EQ(Consume(second, 20.0, 0.0, -3.0, -3.0), kEndsHere);
  run.PlaceOverrunEnd();
  EXPECT_NEAR(run.R0.d4, 17.0, 1e-12);
  EXPECT_NEAR(run.R0.d5, 0.0, 1e-12);
  // More than the element: it is used up, the walk point at its start.
  ASSERT_EQ(Consume(second, 20.0, 0.0, -13.0, -13.0), kUsedUp);
  EXPECT_NEAR(run.R2.d3, -3.0, 1e-12);
  EXPECT_EQ(run.engine.contourFillet.State.S0, 10.0);
}

// The steps from the base to the target: each one on by the step, the last
// clamped to the target and then the end, whatever rounding leaves of the
// remainder; a step of 0 runs once.
TEST(OverrunStepTest, TheClampedStepIsTheLast) {
  struct Case {
    double base, step, target;
    int steps;
  };
  const Case cases[] = {
      {3.2, -1.0, -5.0, 9},   // (target - base) + base is not the target
      {0.0, 25.0, 100.0, 4},  // lands on the target
      {0.0, 30.0, 100.0, 4},  // clamped
      {0.0, 0.0, 100.0, 1},   // no step: once
      {5.0, 1.0, 5.0, 0},     // at the target already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.base << " to " << c.target << " by " << c.step);
    RecordingHost host;
    RunContext run(host);
    SetupPassWords& s = run.core.setup;
    s.StepRecord.d1 = c.base;
    s.StepRecord.d2 = c.step;
    s.StepRecord.d3 = c.target;
    s.StepBase = c.base;
    int steps = 0;
    double last = c.base;
    while (run.OverrunStep() == 650) {
      ++steps;
      last = s.StepFrame.d0 + s.StepBase;
      ASSERT_LT(steps, 1000) << "the steps never end";
    }
    EXPECT_EQ(steps, c.steps);
    if (c.step != 0.0) {
      EXPECT_NEAR(last, c.target, 1e-12);
    }
  }
}

}  // namespace
}  // namespace qup::testing
