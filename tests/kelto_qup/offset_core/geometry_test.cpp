// The distance questions of the offset core against brute force: the
// nearest element to a point, the least distance between two elements, the
// crossings of two elements, how often closed chains wind round a point.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>
#include <set>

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

// 2 000 elements round a circle of R60 rippled by 3: lines, and arcs
// bulging 0.05 out and in by turns.
Chain RippledCircle() {
  constexpr int kElements = 2000;
  std::vector<Point> points;
  for (int k = 0; k < kElements; ++k) {
    const double t = 2.0 * std::acos(-1.0) * k / kElements;
    const double r = 60.0 + 3.0 * std::sin(20.0 * t);
    points.push_back({r * std::cos(t), r * std::sin(t)});
  }
  Chain chain;
  chain.closed = true;
  for (int k = 0; k < kElements; ++k) {
    const Point a = points[static_cast<std::size_t>(k)], b = points[static_cast<std::size_t>((k + 1) % kElements)];
    if (k % 2 == 0) {
      chain.elements.push_back(offset_core::MakeLine(a, b));
      continue;
    }
    const double chord = std::hypot(b.x - a.x, b.y - a.y), bulge = k % 4 == 1 ? 0.05 : -0.05;
    const double radius = (chord * chord / 4.0 + bulge * bulge) / (2.0 * std::fabs(bulge));
    const Point mid{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)}, left{-(b.y - a.y) / chord, (b.x - a.x) / chord};
    const double side = bulge > 0.0 ? 1.0 : -1.0, toCentre = radius - std::fabs(bulge);
    const Point c{mid.x + side * toCentre * left.x, mid.y + side * toCentre * left.y};
    chain.elements.push_back(offset_core::MakeArc(a, b, c, bulge > 0.0 ? radius : -radius));
  }
  return chain;
}

// The elements within a distance of a box, over a long chain of short
// lines and arcs (many levels of the index): every element that comes
// nearer than the distance to some point of the box is met, and none whose
// box lies farther off than the grown box. A box beside the chain, a box
// across it, and boxes of no extent (points).
TEST(ChainIndex, ElementsWithinADistanceOfABoxAreAllMet) {
  std::mt19937 random(57);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const Chain chain = RippledCircle();
  const offset_core::ChainIndex index({chain});
  for (int k = 0; k < 300; ++k) {
    offset_core::Box box;
    const Point a{140.0 * unit(random) - 70.0, 140.0 * unit(random) - 70.0};
    box.Add(a);
    if (k % 3 != 0) box.Add(Point{a.x + 8.0 * unit(random) - 4.0, a.y + 8.0 * unit(random) - 4.0});
    const double distance = k % 2 == 0 ? 5.0 : 0.5 + 3.0 * unit(random);
    std::vector<char> met(chain.elements.size(), 0);
    index.ForEachWithin(box, distance, [&](int c, int e) {
      EXPECT_EQ(c, 0);
      EXPECT_FALSE(met[static_cast<std::size_t>(e)]) << "element " << e << " met twice";
      met[static_cast<std::size_t>(e)] = 1;
      return true;
    });
    // The box as an element (its diagonal, or its point) is within the box,
    // so an element nearer than the distance to the diagonal must be met.
    const Element diagonal = box.x1 > box.x0 || box.y1 > box.y0
                                 ? offset_core::MakeLine({box.x0, box.y0}, {box.x1, box.y1})
                                 : offset_core::MakeLine({box.x0, box.y0}, {box.x0 + 1e-9, box.y0});
    for (std::size_t e = 0; e < chain.elements.size(); ++e) {
      const Element& drawn = chain.elements[e];
      const offset_core::Box bounds = offset_core::BoundsOf(drawn);
      if (offset_core::GapBetween(diagonal, drawn, 1e-12).distance < distance - 1e-6) {
        EXPECT_TRUE(met[e]) << "shape " << k << ": element " << e << " lies within the distance";
      }
      if (met[e]) {
        EXPECT_TRUE(bounds.Meets(box.Grown(distance))) << "shape " << k << ": element " << e << " met from afar";
      }
    }
  }
}

// Asked for a whole batch of boxes at once (the pieces of an offset), the
// walk down both trees meets for every box exactly the elements a walk
// for that box alone meets, whatever order the batch comes in.
TEST(ChainIndex, APairWalkMeetsWhatEachBoxsOwnWalkMeets) {
  std::mt19937 random(91);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const offset_core::ChainIndex index({RippledCircle()});
  std::vector<offset_core::Box> boxes;
  for (int k = 0; k < 700; ++k) {
    offset_core::Box box;
    const Point a{140.0 * unit(random) - 70.0, 140.0 * unit(random) - 70.0};
    box.Add(a);
    if (k % 3 != 0) box.Add(Point{a.x + 8.0 * unit(random) - 4.0, a.y + 8.0 * unit(random) - 4.0});
    boxes.push_back(box);
  }
  for (const auto packing :
       {offset_core::BoxIndex::Packing::kAsGiven, offset_core::BoxIndex::Packing::kAlongHilbertCurve}) {
    offset_core::BoxIndex batch;
    batch.Build(boxes, packing);
    for (const double distance : {0.3, 2.5, 5.0}) {
      std::vector<std::set<int>> paired(boxes.size());
      index.ForEachPairWithin(batch, distance, [&](int box, int c, int e) {
        EXPECT_EQ(c, 0);
        EXPECT_TRUE(paired[static_cast<std::size_t>(box)].insert(e).second)
            << "box " << box << " met element " << e << " twice";
      });
      for (std::size_t k = 0; k < boxes.size(); ++k) {
        std::set<int> alone;
        index.ForEachWithin(boxes[k], distance, [&](int, int e) {
          alone.insert(e);
          return true;
        });
        EXPECT_EQ(paired[k], alone) << "box " << k << " at distance " << distance;
      }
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
