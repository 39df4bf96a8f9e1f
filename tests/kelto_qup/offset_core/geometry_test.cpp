// The distance questions of the offset core against brute force: the
// nearest element to a point, the least distance between two elements, the
// crossings of two elements, how often closed chains wind round a point.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>

#include "kelto_qup/offset_core/chain_index.h"
#include "tests/kelto_qup/offset_core/offset_oracle.h"

namespace {

using offset_core::Chain;
using offset_core::Element;
using offset_core::Point;

Element RandomElement(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const Point a{100.0 * unit(random), 100.0 * unit(random)};
  if (unit(random) < 0.4) return offset_core::MakeLine(a, {100.0 * unit(random), 100.0 * unit(random)});
  const Point c{100.0 * unit(random), 100.0 * unit(random)};
  const double r = std::hypot(a.x - c.x, a.y - c.y);
  const double sweep = (unit(random) < 0.5 ? -1.0 : 1.0) * (0.01 + 6.2 * unit(random));
  return offset_core::MakeArcByAngles(c, r, std::atan2(a.y - c.y, a.x - c.x), sweep);
}

// The least distance between two elements sampled at `n` points each.
double SampledGap(const Element& a, const Element& b, int n) {
  double least = 1e300;
  for (int i = 0; i <= n; ++i) {
    const Point p = offsettest::Sample(a, static_cast<double>(i) / n);
    least = std::min(least, offsettest::BruteDistance({Chain{{b}, false}}, p));
  }
  for (int j = 0; j <= n; ++j) {
    const Point q = offsettest::Sample(b, static_cast<double>(j) / n);
    least = std::min(least, offsettest::BruteDistance({Chain{{a}, false}}, q));
  }
  return least;
}

TEST(ElementGeometry, LeastDistanceBetweenElementsMatchesDenseSampling) {
  std::mt19937 random(9);
  for (int k = 0; k < 400; ++k) {
    const Element a = RandomElement(random), b = RandomElement(random);
    const double gap = offset_core::GapBetween(a, b, 1e-12).distance;
    const double sampled = SampledGap(a, b, 2000);
    // Sampling finds the least distance from above, within the step's reach.
    EXPECT_LE(gap, sampled + 1e-9) << k;
    EXPECT_GE(gap, sampled - 0.35) << k;
    offset_core::Crossing found[2];
    const int count = offset_core::CrossingsOf(a, b, 1e-9, found);
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(offsettest::BruteDistance({Chain{{a}, false}}, found[i].point), 0.0, 1e-9) << k;
      EXPECT_NEAR(offsettest::BruteDistance({Chain{{b}, false}}, found[i].point), 0.0, 1e-9) << k;
    }
    if (count > 0) {
      EXPECT_EQ(gap, 0.0) << k;
    }
  }
}

TEST(ChainIndex, NearestElementAndWindingMatchBruteForce) {
  std::mt19937 random(31);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int shape = 0; shape < 20; ++shape) {
    const Chain outer = offsettest::RandomChain(random, 5 + shape, 100.0, {0.0, 0.0});
    const Chain inner = offset_core::ReversedChain(offsettest::RandomChain(random, 4, 10.0, {0.0, 0.0}));
    const offset_core::ChainIndex index({outer, inner});
    // The library's point-in-polygon on the chains cut into fine chords.
    auto path = [](const Chain& c) {
      ClipperLib::Path p;
      for (Point q : offsettest::Polygonised(c, 1e-6)) p.push_back({std::llround(q.x * 1e6), std::llround(q.y * 1e6)});
      return p;
    };
    const ClipperLib::Path outerPath = path(outer), innerPath = path(inner);
    for (int k = 0; k < 300; ++k) {
      const Point p{120.0 * unit(random) - 60.0, 120.0 * unit(random) - 60.0};
      const double brute = offsettest::BruteDistance({outer, inner}, p);
      const offset_core::NearestElement nearest = index.NearestToPoint(p);
      ASSERT_TRUE(nearest.Found());
      EXPECT_NEAR(nearest.distance, brute, 1e-9);
      EXPECT_NEAR(std::hypot(nearest.point.x - p.x, nearest.point.y - p.y), brute, 1e-9);
      EXPECT_EQ(index.AnyNearer(p, brute + 1e-6), true);
      EXPECT_EQ(index.AnyNearer(p, brute - 1e-6), false);
      if (brute < 1e-3) continue;
      const ClipperLib::IntPoint q{std::llround(p.x * 1e6), std::llround(p.y * 1e6)};
      const int expected = (ClipperLib::PointInPolygon(q, outerPath) != 0 ? 1 : 0) -
                           (ClipperLib::PointInPolygon(q, innerPath) != 0 ? 1 : 0);
      EXPECT_EQ(index.Winding(p), expected) << p.x << " " << p.y;
    }
    // The least distance of a line to the chains, against sampling it.
    for (int k = 0; k < 30; ++k) {
      const Element line = offset_core::MakeLine({120.0 * unit(random) - 60.0, 120.0 * unit(random) - 60.0},
                                                 {120.0 * unit(random) - 60.0, 120.0 * unit(random) - 60.0});
      double sampled = 1e300;
      for (const Chain* c : {&outer, &inner}) {
        for (const Element& e : c->elements) sampled = std::min(sampled, SampledGap(line, e, 400));
      }
      const offset_core::NearestElement nearest = index.NearestToElement(line);
      EXPECT_LE(nearest.distance, sampled + 1e-9);
      EXPECT_GE(nearest.distance, sampled - 0.5);
    }
  }
}

}  // namespace
