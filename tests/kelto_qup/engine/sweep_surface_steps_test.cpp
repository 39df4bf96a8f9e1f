// The element stepper on sweep surfaces (0x3100 groups): the height and the
// upward normal under many tool points, checked against the analytic
// surface each group describes, computed here from the drawn numbers alone:
// planes, a cylinder, a cone, and the ruled surface between two base lines.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

constexpr double kOnSurface = 1e-6;
// The normal comes from the surface's slope over a small step.
constexpr double kNormalTolerance = 1e-4;

double Range(int first, int last) {
  return JoinFixedPoint(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
}

struct Expected {
  double z;
  std::array<double, 3> normal;  // upward unit normal
};

class SweepSurfaceStepsTest : public EngineCoreTest {
 protected:
  void SetUp() override { table.Point(0.0, 0.0); }  // index 0: the stream's first record

  // A one-base-line group: base range, section range, pattern, Z value.
  int Group(int baseFirst, int baseLast, int sectionFirst, int sectionLast, int pattern, double z) {
    NcElement g{};
    g.code = 0x3100;
    g.flags = 0x100 | pattern;
    g.d4 = Range(baseFirst, baseLast);
    g.d1 = Range(sectionFirst, sectionLast);
    g.d5 = z;
    return table.Add(g);
  }
  // A rib record (0x5900): a section placed on its rib line.
  int Rib(int section, int line) {
    NcElement e{};
    e.code = 0x5900;
    e.d4 = Range(section, section);
    e.d5 = Range(line, line);
    return table.Add(e);
  }
  // A base line's Z record (0x5700).
  int BaseZ(int first, int last, double z) {
    NcElement e{};
    e.code = 0x5700;
    e.flags = 0x100;
    e.d4 = Range(first, last);
    e.d5 = z;
    return table.Add(e);
  }

  // Steps the group at (x, y); 1 when the surface has a point there.
  int Step(int group, double x, double y) {
    run.R0.d4 = x;
    run.R0.d5 = y;
    run.ElementIndex = group;
    run.StepMode = 0;
    return run.StepElement(0);
  }

  // Steps `count` random points of the box and checks each against the
  // analytic surface.
  void ExpectOnSurface(int group, std::array<double, 4> box, const std::function<Expected(double, double)>& surface,
                       int count = 200) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> ux(box[0], box[1]), uy(box[2], box[3]);
    for (int i = 0; i < count; ++i) {
      const double x = ux(random), y = uy(random);
      SCOPED_TRACE(::testing::Message() << "at (" << x << ", " << y << ")");
      ASSERT_EQ(Step(group, x, y), 1) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back());
      const Expected e = surface(x, y);
      EXPECT_NEAR(run.core.ToolPointZ, e.z, kOnSurface);
      EXPECT_NEAR(run.R1.d7, e.z, kOnSurface);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(run.core.ToolNormal[k], e.normal[k], kNormalTolerance) << "component " << k;
      EXPECT_DOUBLE_EQ(run.R0.d4, x);
      EXPECT_DOUBLE_EQ(run.R0.d5, y);
      EXPECT_EQ(run.registers.RegisterStackDepth, 0);
    }
    EXPECT_EQ(run.AbortFlag, 0);
  }
};

std::array<double, 3> Unit(double x, double y, double z) {
  const double s = std::sqrt(x * x + y * y + z * z);
  return {x / s, y / s, z / s};
}

TEST_F(SweepSurfaceStepsTest, SectionSquareToAStraightBaseLine) {
  // Base line Y 0 from X 0 to 60 at Z -3. A flat section of 20 gives the
  // plane Z -3; a quarter circle of R20 from (0, 0) up to (20, 20) the
  // cylinder of R20 about the line Y 0, Z 17.
  const int base = table.Line(0.0, 0.0, 60.0, 0.0);
  const int flat = table.Line(0.0, 0.0, 20.0, 0.0);
  const int quarterStart = table.Point(0.0, 0.0);
  table.Arc(20.0, 20.0, 20.0, 0.0, 20.0);
  const int plane = Group(base, base, flat, flat, 1, -3.0);
  const int cylinder = Group(base, base, quarterStart, quarterStart + 1, 1, -3.0);
  LoadTable();
  ExpectOnSurface(plane, {0.0, 60.0, 0.0, 20.0}, [](double, double) { return Expected{-3.0, {0.0, 0.0, 1.0}}; });
  // Beside the drawn base line the surface goes on (the base line is
  // framed); beyond the section's end it has no point.
  ExpectOnSurface(plane, {-50.0, 110.0, 0.0, 20.0}, [](double, double) { return Expected{-3.0, {0.0, 0.0, 1.0}}; }, 20);
  EXPECT_EQ(Step(plane, 30.0, 25.0), 0);
  EXPECT_EQ(Step(plane, 30.0, -1.0), 0);
  EXPECT_EQ(run.AbortFlag, 0);
  ExpectOnSurface(cylinder, {0.0, 60.0, 0.0, 19.9}, [](double, double y) {
    const double z = 17.0 - std::sqrt(400.0 - y * y);
    return Expected{z, Unit(0.0, -y, 17.0 - z)};
  });
}

TEST_F(SweepSurfaceStepsTest, SectionAlongAFixedDirectionAndFromACentrePoint) {
  // Pattern 2: the section rising 1 in 2 along 60 degrees from the base
  // line Y 0: the plane Z = 1 + y / (2 sin 60).
  const double c = 0.5, s = std::sqrt(0.75);
  const int base = table.Line(0.0, 0.0, 60.0, 0.0);
  const int slope = table.Line(0.0, 0.0, 20.0, 10.0);
  const int fixed = Group(base, base, slope, slope, 2, 1.0);
  table.records[fixed].d2 = c;
  table.records[fixed].d3 = s;
  // Pattern 3: the same section carried out along the rays from (50, 50)
  // from the half circle of R10 about it: the cone Z = 1 + (r - 10) / 2.
  const int ringStart = table.Point(60.0, 50.0);
  table.Arc(10.0, 40.0, 50.0, 50.0, 50.0);
  table.Point(40.0, 50.0);
  const int radial = Group(ringStart, ringStart + 2, slope, slope, 3, 1.0);
  table.records[radial].d2 = 50.0;
  table.records[radial].d3 = 50.0;
  LoadTable();
  ExpectOnSurface(fixed, {10.0, 50.0, 0.0, 15.0}, [s](double, double y) {
    return Expected{1.0 + y / (2.0 * s), Unit(0.0, -1.0 / (2.0 * s), 1.0)};
  });
  // Points of the upper half ring between R11 and R29.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> ur(11.0, 29.0), ua(0.1, kPi - 0.1);
  for (int i = 0; i < 100; ++i) {
    const double r = ur(random), a = ua(random);
    const double x = 50.0 + r * std::cos(a), y = 50.0 + r * std::sin(a);
    SCOPED_TRACE(::testing::Message() << "r " << r << " angle " << a);
    ASSERT_EQ(Step(radial, x, y), 1);
    EXPECT_NEAR(run.core.ToolPointZ, 1.0 + (r - 10.0) / 2.0, kOnSurface);
    const auto n = Unit(-0.5 * std::cos(a), -0.5 * std::sin(a), 1.0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(run.core.ToolNormal[k], n[k], kNormalTolerance);
  }
}

TEST_F(SweepSurfaceStepsTest, SectionSquareToAnArcTakesItsLeftSide) {
  // A half circle of R30 about the origin, counter-clockwise: its left is
  // towards the centre, so the section rising 1 in 2 gives the cone
  // Z = (30 - r) / 2 inside it.
  const int arcStart = table.Point(30.0, 0.0);
  table.Arc(30.0, -30.0, 0.0, 0.0, 0.0);
  table.Point(-30.0, 0.0);
  const int slope = table.Line(0.0, 0.0, 20.0, 10.0);
  const int cone = Group(arcStart, arcStart + 2, slope, slope, 1, 0.0);
  LoadTable();
  std::mt19937 random(11);
  std::uniform_real_distribution<double> ur(11.0, 29.0), ua(0.1, kPi - 0.1);
  for (int i = 0; i < 100; ++i) {
    const double r = ur(random), a = ua(random);
    SCOPED_TRACE(::testing::Message() << "r " << r << " angle " << a);
    ASSERT_EQ(Step(cone, r * std::cos(a), r * std::sin(a)), 1);
    EXPECT_NEAR(run.core.ToolPointZ, (30.0 - r) / 2.0, kOnSurface);
    const auto n = Unit(0.5 * std::cos(a), 0.5 * std::sin(a), 1.0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(run.core.ToolNormal[k], n[k], kNormalTolerance);
  }
}

TEST_F(SweepSurfaceStepsTest, ScaleSectionsBlendByTheTurnAboutTheCentre) {
  // A SCALE surface at Z 1: the base line a quarter circle of R20 about the
  // origin from (20, 0) to (0, 20), a flat section placed at the turn 0
  // and one falling 1 in 2 at the turn 90, each carried out along the ray
  // from the centre through its base point. At distance r and angle a
  // between them: Z = 1 - (a / 90 degrees) (r - 20) / 2; beyond the
  // quarter the falling section holds alone, before it the flat one.
  // The base curve as the CAM data writes one: the arc alone (its start in
  // d2/d3), which the stepper frames into its whole circle.
  const int base = table.Arc(20.0, 0.0, 20.0, 0.0, 0.0);
  table.records[base].d2 = 20.0;
  table.records[base].d3 = 0.0;
  const int flat = table.Line(0.0, 0.0, 20.0, 0.0);
  const int falling = table.Line(0.0, 0.0, 20.0, -10.0);
  NcElement placed{};
  placed.code = 0x5400;
  placed.d1 = Range(flat, flat);
  placed.d5 = 0.0;
  const int list = table.Add(placed);
  placed.d1 = Range(falling, falling);
  placed.d5 = 90.0;
  table.Add(placed);
  const int scale = Group(base, base, list, list + 1, 3, 1.0);
  LoadTable();
  std::mt19937 random(21);
  std::uniform_real_distribution<double> ur(21.0, 39.0), ua(-0.5, kPi - 0.1);
  for (int i = 0; i < 150; ++i) {
    const double r = ur(random), a = ua(random);
    SCOPED_TRACE(::testing::Message() << "r " << r << " angle " << a);
    ASSERT_EQ(Step(scale, r * std::cos(a), r * std::sin(a)), 1) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back());
    const double t = std::clamp(a / (kPi / 2.0), 0.0, 1.0);
    EXPECT_NEAR(run.core.ToolPointZ, 1.0 - t * (r - 20.0) / 2.0, kOnSurface);
    // The slope out along the ray and round the axis.
    const double dr = -t / 2.0;
    const double da = a > 0.0 && a < kPi / 2.0 ? -(r - 20.0) / kPi / r : 0.0;
    const auto n = Unit(-(dr * std::cos(a) - da * std::sin(a)), -(dr * std::sin(a) + da * std::cos(a)), 1.0);
    if (std::fabs(a) > 0.01 && std::fabs(a - kPi / 2.0) > 0.01) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(run.core.ToolNormal[k], n[k], kNormalTolerance) << "component " << k;
    }
    EXPECT_EQ(run.registers.RegisterStackDepth, 0);
  }
  // Inside the base line (towards the centre) the sections have no point.
  EXPECT_EQ(Step(scale, 10.0, 10.0), 0);
  EXPECT_EQ(run.AbortFlag, 0);
}

TEST_F(SweepSurfaceStepsTest, TwoBaseLinesRuleTheSurfaceBetweenThem) {
  // The first base line X 0 to 60 at Z 0, the second from (0, 20) to
  // (60, 40) at Z -10, a straight section: the ruled surface
  // Z = -10 y / (20 + x / 3). A second base line standing along the
  // section's own direction is never met: no height there, and no error.
  const int first = table.Line(0.0, 0.0, 60.0, 0.0);
  const int second = table.Line(0.0, 20.0, 60.0, 40.0);
  const int along = table.Line(100.0, 20.0, 100.0, 40.0);
  const int straight = table.Line(0.0, 0.0, 10.0, 0.0);
  const int zRecords = BaseZ(first, first, 0.0);
  BaseZ(second, second, -10.0);
  const int missedRecords = BaseZ(first, first, 0.0);
  BaseZ(along, along, -10.0);
  NcElement g{};
  g.code = 0x3100;
  g.flags = 1;
  g.d4 = Range(zRecords, zRecords + 1);
  g.d1 = Range(straight, straight);
  const int ruled = table.Add(g);
  g.d4 = Range(missedRecords, missedRecords + 1);
  const int missed = table.Add(g);
  LoadTable();
  ExpectOnSurface(ruled, {0.0, 60.0, 0.0, 19.9}, [](double x, double y) {
    const double w = 20.0 + x / 3.0;
    // Z = -10 y / w: its slopes along X and Y.
    const double zx = 10.0 * y / (3.0 * w * w), zy = -10.0 / w;
    return Expected{-10.0 * y / w, Unit(-zx, -zy, 1.0)};
  });
  EXPECT_EQ(Step(missed, 30.0, 5.0), 0);
  EXPECT_EQ(run.AbortFlag, 0);
  EXPECT_EQ(run.registers.RegisterStackDepth, 0);
}

// At the corners of a surface as drawn the normal is taken on the side
// where the surface has points, square to it as anywhere else: the ruled
// surface between two base lines at the four corners of its plan, the plane
// falling 1 in 2 from its base line at the corners of its section's ends
// (the base line is framed, so along it the surface goes on either way).
TEST_F(SweepSurfaceStepsTest, AtItsDrawnCornersTheNormalIsSquareToTheSurface) {
  const int first = table.Line(0.0, 0.0, 60.0, 0.0);
  const int second = table.Line(0.0, 20.0, 60.0, 40.0);
  const int straight = table.Line(0.0, 0.0, 10.0, 0.0);
  const int zRecords = BaseZ(first, first, 0.0);
  BaseZ(second, second, -10.0);
  NcElement g{};
  g.code = 0x3100;
  g.flags = 1;
  g.d4 = Range(zRecords, zRecords + 1);
  g.d1 = Range(straight, straight);
  const int ruled = table.Add(g);
  const int falling = table.Line(0.0, 0.0, 20.0, -10.0);
  const int plane = Group(first, first, falling, falling, 1, 0.0);
  LoadTable();
  // Z = -10 y / (20 + x / 3); the plane Z = -y / 2.
  auto ruledNormal = [](double x, double y) {
    const double w = 20.0 + x / 3.0;
    return Unit(-10.0 * y / (3.0 * w * w), 10.0 / w, 1.0);
  };
  const struct {
    int group;
    double x, y;
    std::array<double, 3> normal;
  } corners[] = {
      {ruled, 0.0, 0.0, ruledNormal(0.0, 0.0)},     {ruled, 60.0, 0.0, ruledNormal(60.0, 0.0)},
      {ruled, 0.0, 20.0, ruledNormal(0.0, 20.0)},   {ruled, 60.0, 40.0, ruledNormal(60.0, 40.0)},
      {plane, 0.0, 0.0, Unit(0.0, 0.5, 1.0)},       {plane, 60.0, 20.0, Unit(0.0, 0.5, 1.0)},
  };
  for (const auto& c : corners) {
    SCOPED_TRACE(::testing::Message() << "corner (" << c.x << ", " << c.y << ")");
    ASSERT_EQ(Step(c.group, c.x, c.y), 1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(run.core.ToolNormal[k], c.normal[k], 1e-3) << "component " << k;
  }
}

TEST_F(SweepSurfaceStepsTest, SectionsOnRibsTurnAndBlendBetweenThem) {
  // XYRIB over the base line Y 0 (Z 0). Parallel ribs X 10 and X 50 with a
  // flat section on the first and one falling 1 in 2 on the second:
  // Z = -(x - 10) y / 80 between them. Ribs meeting at (30, -30) at 60 and
  // 120 degrees, both with the falling section: at P the section runs out
  // along the ray from (30, -30), D = |P - C| y / (y + 30), Z = -D / 2.
  const int base = table.Line(0.0, 0.0, 60.0, 0.0);
  const int flat = table.Line(0.0, 0.0, 20.0, 0.0);
  const int falling = table.Line(0.0, 0.0, 20.0, -10.0);
  const int ribA = table.Line(10.0, -5.0, 10.0, 40.0);
  const int ribB = table.Line(50.0, -5.0, 50.0, 40.0);
  const double c = 0.5, s = std::sqrt(0.75);
  const int fanA = table.Line(30.0, -30.0, 30.0 + 80.0 * c, -30.0 + 80.0 * s);
  const int fanB = table.Line(30.0, -30.0, 30.0 - 80.0 * c, -30.0 + 80.0 * s);
  const int parallelRibs = Rib(flat, ribA);
  Rib(falling, ribB);
  const int fanRibs = Rib(falling, fanA);
  Rib(falling, fanB);
  const int parallel = Group(base, base, parallelRibs, parallelRibs + 1, 5, 0.0);
  const int fan = Group(base, base, fanRibs, fanRibs + 1, 5, 0.0);
  LoadTable();
  ExpectOnSurface(parallel, {10.0, 50.0, 0.0, 20.0}, [](double x, double y) {
    return Expected{-(x - 10.0) * y / 80.0, Unit(y / 80.0, (x - 10.0) / 80.0, 1.0)};
  });
  // Outside the ribs the surface has no point.
  EXPECT_EQ(Step(parallel, 5.0, 5.0), 0);
  EXPECT_EQ(run.AbortFlag, 0);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> ua(62.0 * kPi / 180.0, 118.0 * kPi / 180.0), uy(0.5, 10.0);
  for (int i = 0; i < 100; ++i) {
    const double a = ua(random), y = uy(random);
    const double x = 30.0 + (y + 30.0) / std::tan(a);
    SCOPED_TRACE(::testing::Message() << "at (" << x << ", " << y << ")");
    ASSERT_EQ(Step(fan, x, y), 1);
    const double d = std::hypot(x - 30.0, y + 30.0) * y / (y + 30.0);
    EXPECT_NEAR(run.core.ToolPointZ, -d / 2.0, kOnSurface);
  }
}

TEST_F(SweepSurfaceStepsTest, RibSurfaceBetweenTwoBaseLinesBlendsTheSectionsBulge) {
  // BLRIB: base lines Y 0 (Z 0) and from (0, 20) to (60, 40) (Z -10),
  // parallel ribs X 10 and X 50, a straight section on the first and a
  // tent rising 2 in its middle on the second: at the share f across,
  // Z = -10 f + t tent(f), t = (x - 10) / 40.
  const int first = table.Line(0.0, 0.0, 60.0, 0.0);
  const int second = table.Line(0.0, 20.0, 60.0, 40.0);
  const int straight = table.Line(0.0, 0.0, 10.0, 0.0);
  const int tent = table.Line(0.0, 0.0, 5.0, 2.0);
  table.Line(5.0, 2.0, 10.0, 0.0);
  const int ribA = table.Line(10.0, -5.0, 10.0, 60.0);
  const int ribB = table.Line(50.0, -5.0, 50.0, 60.0);
  const int zRecords = BaseZ(first, first, 0.0);
  BaseZ(second, second, -10.0);
  NcElement e{};
  e.code = 0x5900;
  e.d4 = Range(straight, straight);
  e.d5 = Range(ribA, ribA);
  const int ribs = table.Add(e);
  e.d4 = Range(tent, tent + 1);
  e.d5 = Range(ribB, ribB);
  table.Add(e);
  NcElement g{};
  g.code = 0x3100;
  g.flags = 5;
  g.d4 = Range(zRecords, zRecords + 1);
  g.d1 = Range(ribs, ribs + 1);
  const int group = table.Add(g);
  LoadTable();
  std::mt19937 random(3);
  std::uniform_real_distribution<double> ux(10.0, 50.0), uf(0.0, 1.0);
  for (int i = 0; i < 200; ++i) {
    const double x = ux(random), f = uf(random);
    const double y = f * (20.0 + x / 3.0);
    SCOPED_TRACE(::testing::Message() << "at (" << x << ", " << y << ")");
    ASSERT_EQ(Step(group, x, y), 1);
    const double t = (x - 10.0) / 40.0;
    EXPECT_NEAR(run.core.ToolPointZ, -10.0 * f + t * 2.0 * (1.0 - std::fabs(2.0 * f - 1.0)), kOnSurface);
  }
}

TEST_F(SweepSurfaceStepsTest, RibListsStopWithTheirErrors) {
  // One rib is no range to blend over (30); a rib that is no line gives no
  // direction (29).
  const int base = table.Line(0.0, 0.0, 60.0, 0.0);
  const int flat = table.Line(0.0, 0.0, 20.0, 0.0);
  const int arcStart = table.Point(10.0, 0.0);
  table.Arc(5.0, 10.0, 10.0, 10.0, 5.0);
  const int ribLine = table.Line(10.0, -5.0, 10.0, 40.0);
  const int lone = Rib(flat, ribLine);
  const int onArc = Rib(flat, arcStart + 1);
  Rib(flat, ribLine);
  const int oneRib = Group(base, base, lone, lone, 5, 0.0);
  const int arcRib = Group(base, base, onArc, onArc + 1, 5, 0.0);
  LoadTable();
  struct Case {
    int group, error;
  };
  for (const Case c : {Case{oneRib, 30}, Case{arcRib, 29}}) {
    run.AbortFlag = 0;
    host.errorBoxes.clear();
    EXPECT_EQ(Step(c.group, 20.0, 5.0), 0);
    EXPECT_TRUE(ErrorShown(c.error)) << c.error;
    EXPECT_EQ(run.registers.RegisterStackDepth, 0);
  }
}

TEST_F(SweepSurfaceStepsTest, CrossingBehindTheSectionsStartGivesNoShare) {
  // The second base line behind the first along the section: 0 percent,
  // wherever the tool stands.
  const int second = table.Line(0.0, -20.0, 60.0, -20.0);
  LoadTable();
  run.RangeStart = second;
  run.RangeEnd = second;
  NcElement& frame = run.engine.baseLine.BaseLineFrame;
  frame.d0 = 30.0;
  frame.d1 = 0.0;
  frame.d2 = 0.0;
  frame.d3 = 1.0;
  frame.d4 = 5.0;
  ASSERT_EQ(run.BaseLineCrossingPercent(), 1);
  EXPECT_EQ(run.registers.WorkAngle, 0.0);
  // A quarter of the way to a second base line ahead.
  run.elements[second].d5 = run.elements[second].d7 = 20.0;
  ASSERT_EQ(run.BaseLineCrossingPercent(), 1);
  EXPECT_DOUBLE_EQ(run.registers.WorkAngle, 25.0);
}

TEST_F(SweepSurfaceStepsTest, BaseLinesWithoutEndPointsStopWithTheirErrors) {
  // A base line range that names a point at its start but none at its end.
  const int start = table.Point(0.0, 0.0);
  table.Line(0.0, 0.0, 60.0, 0.0);
  const int flat = table.Line(0.0, 0.0, 20.0, 0.0);
  const int group = Group(start, start + 1, flat, flat, 1, 0.0);
  LoadTable();
  EXPECT_EQ(Step(group, 10.0, 5.0), 0);
  EXPECT_TRUE(ErrorShown(38));
  EXPECT_EQ(run.registers.RegisterStackDepth, 0);
}

}  // namespace
}  // namespace qup::testing
