// The screw pass's geometry: the cross-section point of a lateral position,
// the developed lead path of each kind of lead table and the crossings the
// pass asks for, checked against plain arithmetic on the same inputs.
#include <cmath>
#include <numbers>
#include <utility>

#include <gtest/gtest.h>

#include "kelto_qup/engine/screw_pass.h"

namespace qup {
namespace {

using handover::NcElement;
using handover::ScrewLeadTable;

NcElement Point(double x, double y) {
  NcElement e{};
  e.code = 0x1100;
  e.d4 = x;
  e.d5 = y;
  return e;
}
NcElement Line(double sx, double sy, double ex, double ey) {
  NcElement e{};
  e.code = 0x1200;
  e.d4 = ex, e.d5 = ey, e.d6 = sx, e.d7 = sy;
  return e;
}
NcElement Arc(double radius, double ex, double ey, double cx, double cy) {
  NcElement e{};
  e.code = 0x1300;
  e.d1 = radius;
  e.d4 = ex, e.d5 = ey, e.d6 = cx, e.d7 = cy;
  return e;
}

struct Table {
  ElementTable t;
  int n = 0;
  Table() { t.Grow(2000); }
  int Add(const NcElement& e) {
    t[n] = e;
    t.ElementCount = ++n;
    return n - 1;
  }
};

// The flat-bottomed groove (flanks 3.606 long, bottom 4) as a start point and
// three lines; `extra` is added after each line. Gives its first and last
// index.
template <class Extra>
std::pair<int, int> AddFlatGroove(Table& t, Extra extra) {
  const int first = t.Add(Point(0, 20));
  t.Add(Line(0, 20, 2, 17));
  extra(0);
  t.Add(Line(2, 17, 6, 17));
  extra(1);
  const int last = t.Add(Line(6, 17, 8, 20));
  return {first, last};
}
std::pair<int, int> AddFlatGroove(Table& t) {
  return AddFlatGroove(t, [](int) {});
}

// The flat-bottomed groove, a V-groove and a round groove (a half circle of radius 3 below radius 20).
TEST(ScrewGeometry, GroovePoints) {
  Table flat;
  const auto [f0, f1] = AddFlatGroove(flat);
  Table vee;
  const int v0 = vee.Add(Point(0, 20));
  vee.Add(Line(0, 20, 3, 16));
  const int v1 = vee.Add(Line(3, 16, 6, 20));
  Table round;
  const int r0 = round.Add(Point(0, 20));
  const int r1 = round.Add(Arc(3, 6, 20, 3, 20));  // counter-clockwise from (0, 20) under the centre
  const double flank = std::hypot(2.0, 3.0), total = 2 * flank + 4;
  struct Case {
    Table* table;
    int first, last;
    double p;
    double x, y;
    bool bottom;
  };
  const Case cases[] = {
      {&flat, f0, f1, 50.0, 4.0, 17.0, true},
      {&flat, f0, f1, 50.04, 4.0, 17.0, true},  // within 0.05 of the middle: the middle
      {&flat, f0, f1, 40.0, 2.0 + (0.4 * total - flank), 17.0, true},
      {&flat, f0, f1, 10.0, 0.1 * total * 2 / flank, 20.0 - 0.1 * total * 3 / flank, false},
      {&flat, f0, f1, 100.0, 8.0, 20.0, false},
      {&vee, v0, v1, 50.0, 3.0, 16.0, false},
      {&round, r0, r1, 50.0, 3.0, 17.0, true},
      {&round, r0, r1, 25.0, 3.0 - 3.0 * std::cos(std::numbers::pi / 4), 20.0 - 3.0 * std::sin(std::numbers::pi / 4), false},
  };
  for (const Case& c : cases) {
    const screw::GroovePoint g = screw::LocateGroovePoint(c.table->t, c.first, c.last, c.p);
    ASSERT_TRUE(g.found) << c.p;
    EXPECT_NEAR(g.x, c.x, 1e-9) << c.p;
    EXPECT_NEAR(g.y, c.y, 1e-9) << c.p;
    EXPECT_EQ(g.bottom, c.bottom) << c.p;
  }
  // The flat bottom's depth below the contour's start.
  EXPECT_NEAR(screw::LocateGroovePoint(flat.t, f0, f1, 40.0).height, 3.0, 1e-9);
}

// A section read where the job left it: past the records counted in use,
// with an element of another kind (a tool-path mark) and an arc of no
// radius among its pieces, which are passed over. The flat groove's points
// come out as they do from the clean section; a range with no line or arc
// finds nothing.
TEST(ScrewGeometry, AGrooveSectionSkipsForeignElementsAndReadsPastTheCount) {
  Table clean;
  const auto [c0, c1] = AddFlatGroove(clean);
  Table noisy;
  NcElement mark{};
  mark.code = 0x7100;
  mark.d4 = 99, mark.d5 = 99;
  const auto [n0, n1] = AddFlatGroove(noisy, [&](int after) { noisy.Add(after == 0 ? mark : Arc(0.0, 50, 50, 0, 0)); });
  noisy.Add(Point(30, 30));  // a point after the pieces ends the section
  noisy.t.ElementCount = 0;
  for (const double p : {0.0, 10.0, 40.0, 50.0, 75.0, 100.0}) {
    const screw::GroovePoint a = screw::LocateGroovePoint(clean.t, c0, c1, p);
    const screw::GroovePoint b = screw::LocateGroovePoint(noisy.t, n0, n1 + 1, p);
    ASSERT_TRUE(b.found) << p;
    EXPECT_NEAR(b.x, a.x, 1e-12) << p;
    EXPECT_NEAR(b.y, a.y, 1e-12) << p;
    EXPECT_NEAR(b.phi, a.phi, 1e-12) << p;
    EXPECT_EQ(b.bottom, a.bottom) << p;
    EXPECT_NEAR(b.height, a.height, 1e-12) << p;
    EXPECT_NEAR(b.length, a.length, 1e-12) << p;
    EXPECT_EQ(b.startX, 0.0);
    EXPECT_EQ(b.endX, 8.0);
  }
  EXPECT_FALSE(screw::LocateGroovePoint(noisy.t, 2, 2, 50.0).found);
  EXPECT_FALSE(screw::LocateGroovePoint(noisy.t, 0, clean.t.Capacity(), 50.0).found);
}

TEST(ScrewGeometry, ArcLengthsAndCircles) {
  EXPECT_NEAR(screw::ArcElementLength(2.0, 2, 0, 0, 2, 0, 0), std::numbers::pi, 1e-12);
  EXPECT_NEAR(screw::ArcElementLength(-2.0, 2, 0, 0, 2, 0, 0), 3 * std::numbers::pi, 1e-12);
  // A sweep below 0.001 degrees is a whole circle.
  EXPECT_NEAR(screw::ArcElementLength(2.0, 2, 0, 2, 1e-6, 0, 0), 4 * std::numbers::pi, 1e-9);
  double cx = 0, cy = 0, r = 0;
  ASSERT_TRUE(screw::CircleThroughThreePoints(1, 0, 0, 1, -1, 0, cx, cy, r));
  EXPECT_NEAR(cx, 0.0, 1e-12);
  EXPECT_NEAR(cy, 0.0, 1e-12);
  EXPECT_NEAR(r, 1.0, 1e-12);
  EXPECT_FALSE(screw::CircleThroughThreePoints(0, 0, 1, 1, 2, 2, cx, cy, r)) << "collinear";
  EXPECT_FALSE(screw::CircleThroughThreePoints(0, 0, 0, 0, 2, 2, cx, cy, r)) << "coincident";
  double length = 0;
  EXPECT_NEAR(screw::PolarAngleOf(-1, 1, &length), 135.0, 1e-12);
  EXPECT_NEAR(length, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(screw::PolarAngleOf(1e-8, 0), 0.0);
}

// A lead table from (P, F, exit): entry 1/8 of P per record over the first
// turn, an increment growing evenly to F/8 by the exit, then F/8.
ScrewLeadTable Leads(double p, double f, int e) {
  ScrewLeadTable t = handover::ResetScrewLeadTable();
  double g = p / 8;
  for (int k = 0; k <= e + 8; ++k) {
    if (k <= 8 && k < e) {
      t[k].lead = k * p / 8, t[k].part = 1;
    } else if (k < e) {
      g += (f / 8 - p / 8) / (e - 7);
      t[k].lead = t[k - 1].lead + g, t[k].part = 2;
    } else {
      t[k].lead = k == 0 ? 0.0 : t[k - 1].lead + (k == e ? g : f / 8), t[k].part = 3;
    }
  }
  return t;
}

// The lead by straight interpolation of the records, and beyond them along
// the first or last pair.
double LeadAt(const ScrewLeadTable& t, double a) {
  const std::size_t n = handover::ScrewLeadCount(t);
  std::size_t k = 0;
  while (k + 2 < n && a > t[k + 1].angle) ++k;
  return t[k].lead + (a - t[k].angle) / 45.0 * (t[k + 1].lead - t[k].lead);
}

// Every kind of table: the path crosses each angle at the lead the records
// give (exactly on the straight parts, within the arcs' bulge between the
// acceleration records), the same found walking forwards and backwards, and
// no value is NaN (equal pitches make every acceleration point collinear).
TEST(ScrewGeometry, LeadPathFollowsTheRecords) {
  struct Case {
    const char* name;
    ScrewLeadTable leads;
    double arcTolerance;
  };
  const Case cases[] = {
      {"accelerating", Leads(10, 20, 24), 0.05},
      {"equal pitches", Leads(8, 8, 24), 1e-9},
      {"short exit", Leads(8, 16, 4), 1e-9},
      {"entry only", [] {
         ScrewLeadTable t = handover::ResetScrewLeadTable();
         for (int k = 0; k <= 8; ++k) t[k].part = 1, t[k].lead = k * 1.25;
         return t;
       }(), 1e-9},
  };
  const double r = 17.0, perDegree = 2 * std::numbers::pi * r / 360;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable t;
    t.Grow(1000);
    const int last = screw::BuildLeadPath(t, 10, c.leads, r);
    ASSERT_GT(last, 10);
    const double end = c.leads[handover::ScrewLeadCount(c.leads) - 1].angle;
    for (const bool backwards : {false, true}) {
      screw::LeadPathCursor path(t, 10, last);
      for (int i = 0; i <= 400; ++i) {
        const double a = -10.0 + (end + 20.0) * (backwards ? 400 - i : i) / 400.0;
        double x = 0, tx = 0, ty = 0;
        ASSERT_TRUE(path.Cross(true, a * perDegree, x, &tx, &ty));
        ASSERT_TRUE(std::isfinite(x));
        const bool accelerating = a > 360.0 && a < end - 360.0;
        EXPECT_NEAR(x, LeadAt(c.leads, a), accelerating ? c.arcTolerance : 1e-9) << "A" << a;
        // The direction there against the path's own slope, away from the
        // joins between records.
        const double h = 0.01;
        if (std::fabs(std::remainder(a, 45.0)) > 0.1) {
          double before = 0, after = 0;
          ASSERT_TRUE(path.Cross(true, (a - h) * perDegree, before));
          ASSERT_TRUE(path.Cross(true, (a + h) * perDegree, after));
          const double dx = after - before, dy = 2 * h * perDegree, l = std::hypot(dx, dy);
          EXPECT_NEAR(tx, dx / l, 1e-4) << "A" << a;
          EXPECT_NEAR(ty, dy / l, 1e-4) << "A" << a;
        }
      }
    }
  }
  ElementTable empty;
  empty.Grow(100);
  EXPECT_EQ(screw::BuildLeadPath(empty, 10, handover::ResetScrewLeadTable(), r), -1);
}

// The tool's outline joined into arcs: in every direction the point that
// stands farthest that way is the radius along it, whatever the radius and
// however finely the outline was laid.
TEST(ScrewGeometry, OutlineCrossingLiesAlongTheDirection) {
  for (const double radius : {0.5, 1.0, 6.0}) {
    for (const int points : {8, 72}) {
      ElementTable t;
      t.Grow(200);
      const int last = screw::AppendToolOutline(t, 20, radius, points);
      ASSERT_EQ(screw::JoinLeadPointGroup(t, 21), points + 1);
      for (int k = 0; k < 720; ++k) {
        const double a = k * std::numbers::pi / 360.0 + 0.001;
        double x = 0, y = 0;
        ASSERT_TRUE(screw::FindLeadCrossing(t, 20, last, std::cos(a), std::sin(a), x, y)) << radius << " " << k;
        EXPECT_NEAR(x, radius * std::cos(a), 1e-9);
        EXPECT_NEAR(y, radius * std::sin(a), 1e-9);
      }
    }
  }
}

}  // namespace
}  // namespace qup
