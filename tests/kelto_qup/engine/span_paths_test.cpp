// Stretches of a line scan's offset contour between two points on it: where
// they begin and end, how far they run, and round a closed contour once.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_qup/engine/span_paths.h"

namespace qup::testing {
namespace {

ScanSpan Straight(double x0, double y0, double x1, double y1, int index) {
  ScanSpan s;
  s.index = index;
  s.start = {x0, y0};
  s.end = {x1, y1};
  return s;
}

// The closed square 0..10 counter-clockwise from (0, 0), one span a side.
std::vector<ScanSpan> Square() {
  return {Straight(0, 0, 10, 0, 1), Straight(10, 0, 10, 10, 2), Straight(10, 10, 0, 10, 3),
          Straight(0, 10, 0, 0, 4)};
}

// The length of a stretch, its arcs along their arc.
double LengthOf(const std::vector<handover::NcElement>& path) {
  double length = 0.0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const handover::NcElement& p = path[i];
    length += p.d1 != 0.0 ? std::fabs(p.d1) * p.d0 / 57.29577951308232
                          : std::hypot(p.d4 - path[i - 1].d4, p.d5 - path[i - 1].d5);
  }
  return length;
}

TEST(SpanPathsTest, AStretchRunsFromOnePointToTheOtherAlongTheSpans) {
  ScanSpan circle;  // a whole circle R10 about the origin from (10, 0)
  circle.index = 7;
  circle.arc = true;
  circle.start = circle.end = {10.0, 0.0};
  circle.radius = 10.0;
  circle.sweep = 2.0 * 3.14159265358979323846;
  const std::vector<ScanSpan> open = {Straight(0, 0, 10, 0, 1), Straight(10, 0, 10, 10, 2)};
  // Two rooms of one contour's offset (parted by a neck narrower than the
  // tool): the square, and the square 20..30 as a second loop.
  std::vector<ScanSpan> rooms = Square();
  for (ScanSpan s : {Straight(20, 20, 30, 20, 6), Straight(30, 20, 30, 30, 7), Straight(30, 30, 20, 30, 8),
                     Straight(20, 30, 20, 20, 9)}) {
    s.loop = 1;
    rooms.push_back(s);
  }
  struct Case {
    const char* what;
    std::vector<ScanSpan> spans;
    geom::Vec2 from, to;
    double length;
    std::size_t pieces;
  };
  const Case cases[] = {
      {"along one side", Square(), {2, 0}, {7, 0}, 5.0, 1},
      {"round two corners", Square(), {5, 0}, {5, 10}, 20.0, 3},
      {"past the last side to the first", Square(), {0, 5}, {5, 0}, 10.0, 2},
      {"round once from a side's middle", Square(), {5, 0}, {5, 0}, 40.0, 5},
      // Met at the end of one span and the start of the next: gone round
      // once, not ended where it began.
      {"round once from a corner", Square(), {10, 0}, {10, 0}, 40.0, 4},
      {"a whole circle round once", {circle}, {0, 10}, {0, 10}, 20.0 * 3.14159265358979323846, 2},
      {"an open contour's end behind", open, {10, 5}, {5, 0}, 5.0, 1},
      {"a point on no span", Square(), {5, 5}, {5, 0}, 0.0, 0},
      // A stretch keeps to the room it begins in: round the first room once,
      // never on into the second; and within the second, round its corner.
      {"round the first of two rooms once", rooms, {5, 0}, {5, 0}, 40.0, 5},
      {"in the second of two rooms", rooms, {25, 20}, {30, 25}, 10.0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<handover::NcElement> path = PathAlongSpans(c.spans, c.from, c.to);
    ASSERT_EQ(path.size(), c.pieces + 1);
    EXPECT_EQ(path[0].d4, c.from.x);
    EXPECT_EQ(path[0].d5, c.from.y);
    EXPECT_NEAR(LengthOf(path), c.length, 1e-9);
    if (c.pieces == 0 || c.what == std::string("an open contour's end behind")) continue;
    EXPECT_NEAR(path.back().d4, c.to.x, 1e-9);
    EXPECT_NEAR(path.back().d5, c.to.y, 1e-9);
  }
}

}  // namespace
}  // namespace qup::testing
