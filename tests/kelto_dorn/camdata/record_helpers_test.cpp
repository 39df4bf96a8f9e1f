// The geometry-record helpers the offset with a trim radius shares with the
// builder's figure data: the fill with its snapping of tiny values, and the
// trim of a record along its normal or radius.
#include <cmath>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "shared/handover/nc_element.h"

namespace dorn::test {
namespace {

using handover::NcElement;
using B = CCamDataBuilder;

FigureRecord LineFigure(Vec2 a, Vec2 b) {
  FigureRecord f;
  f.kind = kKindLine;
  f.start = a;
  f.end = b;
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  f.dir = {(b.x - a.x) / len, (b.y - a.y) / len};
  return f;
}

FigureRecord ArcFigure(Vec2 centre, double radius, Vec2 start, Vec2 end) {
  FigureRecord f;
  f.kind = kKindArc;
  f.centre = centre;
  f.radius = radius;
  f.start = start;
  f.end = end;
  return f;
}

NcElement Filled(const FigureRecord& f, int flag = B::kTrimBothEnds) {
  g_curFigure = f;
  NcElement r{};
  EXPECT_EQ(B::SetRecordFromElement(flag, r), 1);
  return r;
}

// Values below their threshold become 0 in the figure and the record: the
// start's x below 1e-11, the other coordinates below 1e-10, the radius
// below 1e-12; values at the threshold stay. The kind keeps its low byte.
TEST(RecordHelpers, TheFillSnapsTinyValuesAndKeepsTheRest) {
  FigureRecord f = ArcFigure({5e-11, 1e-10}, 2.0, {9e-12, 5e-11}, {1e-10, -5e-11});
  f.kind = 0x1200 | kKindArc;
  NcElement r = Filled(f);
  EXPECT_EQ(r.code, 0x1300);
  EXPECT_EQ(g_curFigure.kind, kKindArc);
  EXPECT_EQ(r.d2, 0.0) << "start x below 1e-11";
  EXPECT_EQ(r.d3, 0.0) << "start y below 1e-10";
  EXPECT_EQ(r.d4, 1e-10) << "at the threshold it stays";
  EXPECT_EQ(r.d5, 0.0);
  EXPECT_EQ(r.d6, 0.0);
  EXPECT_EQ(r.d7, 1e-10);
  f = ArcFigure({1, 1}, 5e-13, {1e-11, 0}, {1, 1});
  EXPECT_EQ(Filled(f).d1, 0.0);
  EXPECT_EQ(Filled(f).d2, 1e-11);
  // Without the start flag an arc's start is left out; a marked line is marked.
  EXPECT_EQ(Filled(ArcFigure({0, 0}, 3, {3, 0}, {0, 3}), 0).d2, 0.0);
  FigureRecord marked = LineFigure({0, 0}, {1, 0});
  marked.choice = 1;
  EXPECT_EQ(Filled(marked).flags, 0x50000);
  // A point figure fills nothing.
  g_curFigure = FigureRecord{};
  g_curFigure.kind = kKindPoint;
  NcElement none{};
  EXPECT_EQ(B::SetRecordFromElement(B::kTrimBothEnds, none), 0);
  EXPECT_EQ(none.code, 0);
}

// A line moves along its normal to the left of its direction, both ends
// with flag 3, one with flag 1 or 2; an arc's signed radius changes as an
// offset changes it, refused near zero and on a sign change; a full circle
// keeps its centre.
TEST(RecordHelpers, TheTrimMovesLinesAlongTheirNormalAndChangesArcRadii) {
  struct LineCase {
    int flag;
    double distance;
    Vec2 start, end;
  };
  const FigureRecord line = LineFigure({0, 0}, {10, 0});
  for (const LineCase& c : {LineCase{3, 2.0, {0, 2}, {10, 2}}, LineCase{3, -2.0, {0, -2}, {10, -2}},
                            LineCase{1, 2.0, {0, 0}, {10, 2}}, LineCase{2, 2.0, {0, 2}, {10, 0}}}) {
    SCOPED_TRACE(c.flag * 10 + c.distance);
    NcElement r = Filled(line);
    ASSERT_EQ(B::TrimRecordElement(c.flag, c.distance, r), 1);
    EXPECT_DOUBLE_EQ(r.d6, c.start.x);
    EXPECT_DOUBLE_EQ(r.d7, c.start.y);
    EXPECT_DOUBLE_EQ(r.d4, c.end.x);
    EXPECT_DOUBLE_EQ(r.d5, c.end.y);
  }
  // A diagonal line: the distance along the normal is exact.
  NcElement diagonal = Filled(LineFigure({1, 1}, {4, 5}));
  ASSERT_EQ(B::TrimRecordElement(3, 2.5, diagonal), 1);
  EXPECT_NEAR(((4 - 1) * (diagonal.d7 - 1) - (5 - 1) * (diagonal.d6 - 1)) / 5.0, 2.5, 1e-12);

  struct ArcCase {
    double radius, distance;
    int result;
    double after;
  };
  const ArcCase arcs[] = {{5, 2, 1, 3},           {-5, 2, 1, -7},       {5, -2, 1, 7},
                          {5, 5, 0, 5},           {5, 4.999995, 0, 5},  {5, 4.99998, 1, 0.00002},
                          {5, 6, 0, 5},           {-5, -6, 0, -5}};
  for (const ArcCase& c : arcs) {
    SCOPED_TRACE(c.radius * 100 + c.distance);
    NcElement r = Filled(ArcFigure({1, 2}, c.radius, {1 + std::fabs(c.radius), 2}, {1, 2 + std::fabs(c.radius)}));
    EXPECT_EQ(B::TrimRecordElement(3, c.distance, r), c.result);
    EXPECT_NEAR(r.d1, c.after, 1e-12);
    EXPECT_EQ(r.d6, 1.0) << "the centre stays";
    EXPECT_EQ(r.d7, 2.0);
  }
  NcElement circle = Filled(ArcFigure({7, 8}, 4, {11, 8}, {11, 8}));
  ASSERT_EQ(B::TrimRecordElement(3, 1, circle), 1);
  EXPECT_EQ(circle.d6, 7.0);
  EXPECT_EQ(circle.d1, 3.0);
}

}  // namespace
}  // namespace dorn::test
