// The bounds of the sweep about a centre that the joins read without an
// angle: wherever they answer yes, the angle itself lies within the bound,
// also beside a quarter, a half and a whole turn, far from the origin and
// on radii from a hair to large.
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_qup/engine/engine_geometry.h"

namespace qup::testing {
namespace {

using geom::Vec2;

constexpr double kPi = std::numbers::pi;

TEST(SweepBoundsTest, AnswerYesOnlyWhereTheAngleLiesWithin) {
  struct Circle {
    Vec2 centre;
    double r;
  };
  const Circle circles[] = {{{0.0, 0.0}, 1.0},           {{1234.5678, -987.6543}, 25.0}, {{-1e4, 3e4}, 0.001},
                            {{5.0, 5.0}, 1e5},           {{0.1, 0.2}, 1e-120},           {{-4999.9, 12.5}, 5.0}};
  std::vector<double> angles;
  for (int k = 0; k < 720; ++k) angles.push_back(k * kPi / 360.0);
  for (const double at : {0.0, 0.5 * kPi, kPi, 1.5 * kPi, 2.0 * kPi}) {
    for (const double off : {1e-15, 1e-12, 1e-10, 1e-9, 1e-8, 1e-6}) {
      angles.push_back(at + off);
      angles.push_back(at - off);
    }
  }
  int past = 0, quarter = 0;
  for (const Circle& circle : circles) {
    for (const double from : {0.0, 0.7, 2.9, -1.3}) {
      for (const double angle : angles) {
        for (const double radius : {1.0, -1.0}) {
          const double to = from + radius * angle;
          const Vec2 a{circle.centre.x + circle.r * std::cos(from), circle.centre.y + circle.r * std::sin(from)};
          const Vec2 b{circle.centre.x + circle.r * std::cos(to), circle.centre.y + circle.r * std::sin(to)};
          const double sweep = geom::SweepAbout(circle.centre, radius, a, b);
          SCOPED_TRACE(::testing::Message() << "r " << circle.r << " from " << from << " angle " << angle
                                            << " radius " << radius << " sweep " << sweep);
          if (geom::SweepSurelyPastHalf(circle.centre, radius, a, b)) {
            ++past;
            EXPECT_GE(sweep, kPi);
          }
          if (geom::SweepSurelyWithinQuarter(circle.centre, radius, a, b)) {
            ++quarter;
            EXPECT_GT(sweep, 0.0);
            EXPECT_LE(sweep, 0.5 * kPi);
          }
        }
      }
    }
  }
  // Away from the bounds they do answer (else the joins gain nothing).
  EXPECT_GT(past, 0);
  EXPECT_GT(quarter, 0);
}

TEST(SweepBoundsTest, AnswerNoWithoutTwoRadii) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Vec2 c, a, b;
  };
  const Case cases[] = {
      {{3.0, 4.0}, {3.0, 4.0}, {3.0, 4.0}},  // both at the centre
      {{3.0, 4.0}, {4.0, 4.0}, {3.0, 4.0}},  // the second at the centre
      {{3.0, 4.0}, {4.0, 4.0}, {4.0, 4.0}},  // the same point: no turn at all
      {{3.0, 4.0}, {4.0, 4.0}, {nan, 4.0}},  // not a number
      {{0.0, 0.0}, {1e-200, 0.0}, {-1e-200, -1e-201}},  // radii too short for their products
  };
  for (const Case& k : cases) {
    for (const double radius : {1.0, -1.0}) {
      EXPECT_FALSE(geom::SweepSurelyPastHalf(k.c, radius, k.a, k.b));
      EXPECT_FALSE(geom::SweepSurelyWithinQuarter(k.c, radius, k.a, k.b));
    }
  }
}

}  // namespace
}  // namespace qup::testing
