// The surface pass's helpers: the line pitch, the placing of a section
// point over its guide (checked against the surface's own tangents), the
// 0x3600 transformations, the linking distance, and the drawn curve walk.
#include <cmath>

#include "kelto_qup/engine/surface_curve.h"
#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

class SurfacePassTest : public EngineCoreTest {
 protected:
  SurfacePassWords& s() { return run.engine.surface; }
};

TEST_F(SurfacePassTest, LinePitchIsAPercentageOfTheFeedLength) {
  struct Case {
    double pitch;
    bool asDistance;
    double step;  // percent
  };
  for (const Case c : {Case{2.0, false, 4.0}, Case{-2.0, false, 4.0}, Case{2.5, true, 2.5}}) {
    SCOPED_TRACE(c.pitch);
    s().Pitch = c.pitch;
    ASSERT_EQ(run.SetLinePitch(50.0, c.asDistance), 0);
    EXPECT_DOUBLE_EQ(s().LineStep, c.step);
    // The first line position is one step before the start.
    EXPECT_DOUBLE_EQ(s().LinePosition, -c.step);
    EXPECT_EQ(s().LineState, 0);
  }
  // A pitch of 0 keeps the step of the pass before.
  s().Pitch = 0.0;
  ASSERT_EQ(run.SetLinePitch(80.0, false), 0);
  EXPECT_DOUBLE_EQ(s().LineStep, 2.5);
  EXPECT_TRUE(host.errorBoxes.empty());
}

TEST_F(SurfacePassTest, PitchOfZeroWithNoPassBeforeStops) {
  s().Pitch = 0.0;
  EXPECT_EQ(run.SetLinePitch(50.0, false), kStopRun);
  EXPECT_TRUE(ErrorShown(kErrorSurfacePitch));
}

// The surface point of a guide point g with tangent t and a section point s
// with tangent (d, sd2), as each form of the section defines it.
struct SurfaceForm {
  int flags;
  int kind;
};
std::array<double, 3> SurfacePoint(const SurfaceForm& form, double g1, double g2, double t1, double t2, double s1,
                                   double s2) {
  double x = g1, y = s1, z = g2 + s2;
  if ((form.flags & 0x01) != 0) {
    x = g1 - s2 * t2;
    z = g2 + s2 * t1;
  }
  if (form.kind == 0x3200) std::swap(x, y);
  return {x, y, z};
}

TEST_F(SurfacePassTest, SectionPointNormalStandsSquareToBothTangents) {
  // A guide arc of R40 (point and tangent at angle a) and a section arc of
  // R15 (at angle b): the normal must be square to the surface's tangents
  // along the guide and along the section, found by small steps here.
  for (const SurfaceForm form : {SurfaceForm{0x00, 0x3300}, SurfaceForm{0x01, 0x3300}, SurfaceForm{0x00, 0x3200},
                                 SurfaceForm{0x01, 0x3200}}) {
    for (const double a : {0.3, 1.1, 2.0}) {
      for (const double b : {0.2, 0.9, 1.4}) {
        SCOPED_TRACE(::testing::Message() << form.flags << " " << form.kind << " " << a << " " << b);
        const auto guide = [](double u) { return std::array<double, 4>{40 * std::cos(u), 40 * std::sin(u), -std::sin(u), std::cos(u)}; };
        const auto section = [](double v) { return std::array<double, 4>{15 * std::cos(v), 15 * std::sin(v), -std::sin(v), std::cos(v)}; };
        const auto g = guide(a);
        const auto sec = section(b);
        run.SectionPointOutput(g[0], g[1], g[2], g[3], sec[0], sec[1], sec[2], sec[3], form.flags, form.kind);
        const std::array<double, 3> p = SurfacePoint(form, g[0], g[1], g[2], g[3], sec[0], sec[1]);
        EXPECT_NEAR(run.R0.d4, p[0], 1e-12);
        EXPECT_NEAR(run.R0.d5, p[1], 1e-12);
        EXPECT_NEAR(run.R1.d7, p[2], 1e-12);
        const double h = 1e-6;
        const auto ga = guide(a + h);
        const auto sb = section(b + h);
        const auto pa = SurfacePoint(form, ga[0], ga[1], ga[2], ga[3], sec[0], sec[1]);
        const auto pb = SurfacePoint(form, g[0], g[1], g[2], g[3], sb[0], sb[1]);
        const auto& n = run.engine.surface.SurfaceNormal;
        EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1.0, 1e-12);
        for (const auto& q : {pa, pb}) {
          const double dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
          const double length = std::hypot(dx, dy, dz);
          EXPECT_NEAR((n[0] * dx + n[1] * dy + n[2] * dz) / length, 0.0, 1e-5);
        }
        EXPECT_DOUBLE_EQ(run.R0.d2, form.kind == 0x3200 ? 0.0 : 1.0);
      }
    }
  }
}

TEST_F(SurfacePassTest, TransformationsMoveThePointAndAnUnknownKindStops) {
  auto transform = [&](int flags, double d1, double d4, double d5) {
    NcElement e{};
    e.code = 0x3700;
    e.flags = flags;
    e.d1 = d1;
    e.d4 = d4;
    e.d5 = d5;
    return table.Add(e);
  };
  const int move = transform(0x020, 0, 5, -2);
  [[maybe_unused]] const int lift = transform(0x100, 3, 0, 0);  // between the two: in the range
  const int along = transform(0x300, 2, 0, 0);
  const int unknown = transform(0x500, 0, 0, 0);
  LoadTable();
  s().TransformRanges[0] = {move, along};
  s().TransformCount = 1;
  s().SurfaceNormal = {0.6, 0.0, 0.8};
  run.R0.d4 = 10.0;
  run.R0.d5 = 20.0;
  run.R1.d7 = -1.0;
  ASSERT_EQ(run.ApplyRangeTransforms(), 0);
  EXPECT_DOUBLE_EQ(run.R0.d4, 10.0 + 5.0 + 1.2);
  EXPECT_DOUBLE_EQ(run.R0.d5, 18.0);
  EXPECT_DOUBLE_EQ(run.R1.d7, -1.0 + 3.0 + 1.6);
  s().TransformRanges[0] = {unknown, unknown};
  EXPECT_EQ(run.ApplyRangeTransforms(), kStopRun);
  EXPECT_TRUE(ErrorShown(kErrorSurfaceRemove));
}

TEST_F(SurfacePassTest, TwentyFourthTransformationRangeStops) {
  const int detail = table.Add(NcElement{0, 0x3700});
  NcElement reform{};
  reform.code = 0x3600;
  reform.d1 = JoinFixedPoint(static_cast<std::uint32_t>(detail), static_cast<std::uint32_t>(detail));
  reform.d4 = JoinFixedPoint(static_cast<std::uint32_t>(detail), static_cast<std::uint32_t>(detail));
  const int index = table.Add(reform);
  LoadTable();
  s().TransformCount = SurfacePassWords::kMaxTransformRanges;
  EXPECT_EQ(run.RunSurfaceKind(index), kStopRun);
  EXPECT_TRUE(ErrorShown(kErrorSurfaceRemove));
  EXPECT_EQ(s().TransformCount, SurfacePassWords::kMaxTransformRanges);
}

TEST_F(SurfacePassTest, LinesLinkWithinTwoAndAHalfStationSteps) {
  run.job.Value6400 = 2.0;
  run.engine.contour.LastCommandPoint = {10.0, 10.0};
  run.R3.d1 = 0.0;
  struct Case {
    double distance;
    bool links;
  };
  for (const Case c : {Case{4.999, true}, Case{5.0, true}, Case{5.001, false}}) {
    SCOPED_TRACE(c.distance);
    // Along a slant in 3-D: 0.6 across in X, 0.8 in Z.
    run.R0.d4 = 10.0 + 0.6 * c.distance;
    run.R0.d5 = 10.0;
    run.R1.d7 = 0.8 * c.distance;
    EXPECT_EQ(run.IsWithinRadiusRange(), c.links);
  }
}

TEST_F(SurfacePassTest, DrawnCurveKeepsItsDrawnEndsAndFindsPointsInEitherOrder) {
  // A line of 60 then a quarter arc of R10 turning left, no leads added.
  const int line = table.Line(0, 0, 60, 0);
  NcElement arc{};
  arc.code = 0x1300;
  arc.d1 = 10.0;
  arc.d4 = 70.0;
  arc.d5 = 10.0;
  arc.d6 = 60.0;
  arc.d7 = 10.0;
  const int last = table.Add(arc);
  LoadTable();
  SurfaceCurve curve;
  ASSERT_TRUE(curve.Build(run.elements, line, last));
  const double quarter = 10.0 * kPi / 2.0;
  EXPECT_NEAR(curve.Length(), 60.0 + quarter, 1e-12);
  struct Case {
    double s, x, y, tx, ty;
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {{60.0 + quarter, 70, 10, 0, 1}, {30, 30, 0, 1, 0}, {60.0 + quarter / 2, 60 + 10 * r, 10 - 10 * r, r, r},
                        {0, 0, 0, 1, 0}, {200, 70, 10, 0, 1}, {-5, 0, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    const SurfaceCurve::Point p = curve.At(c.s);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
    EXPECT_NEAR(p.tx, c.tx, 1e-9);
    EXPECT_NEAR(p.ty, c.ty, 1e-9);
  }
  // A range holding something other than lines and arcs is no curve.
  table.Command(0x7100, 0, 0);
  LoadTable();
  EXPECT_FALSE(curve.Build(run.elements, line, last + 1));
}

TEST_F(SurfacePassTest, PlacedSectionsBlendByTheStationsPlaceBetweenThem) {
  // Three sections placed along the guide at 0, 100 and 140: a flat line at
  // height 0, a line rising from -10 to 10, and a half circle of R20 over
  // the top, each from X -20 to 20.
  const int flat = table.Line(-20, 0, 20, 0);
  const int rising = table.Line(-20, -10, 20, 10);
  NcElement arc{};
  arc.code = 0x1300;
  arc.d1 = -20.0;
  arc.d2 = -20.0;
  arc.d3 = 0.0;
  arc.d4 = 20.0;
  arc.d5 = 0.0;
  const int half = table.Add(arc);
  LoadTable();
  auto curve = [&](int index) {
    SurfaceCurve c;
    EXPECT_TRUE(c.Build(run.elements, index, index));
    return c;
  };
  SurfaceSection section;
  // Placed out of order: the section keeps them by position.
  section.AddPlaced(140.0, curve(half), half, half);
  section.AddPlaced(0.0, curve(flat), flat, flat);
  section.AddPlaced(100.0, curve(rising), rising, rising);
  EXPECT_NEAR(section.Length(), 20.0 * kPi, 1e-9);
  struct Case {
    double percent, g1;
    double y, z;  // the blended section point
  };
  const double r = 20.0 * std::sqrt(0.75);
  const Case cases[] = {
      {50, 50, 0.0, 0.0},           // the middle of both lines
      {75, 50, 10.0, 2.5},          // halfway between height 0 and 5
      {25, 100, -10.0, -5.0},       // on the rising line itself
      {75, 120, 10.0, 0.5 * 5.0 + 0.5 * r},  // between the line and the circle
      {0, -30, -20.0, 0.0},         // before the first: the first alone
      {100, 500, 20.0, 0.0},        // beyond the last: the last alone
      {50, 140, 0.0, 20.0},         // the top of the circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.percent << " at " << c.g1);
    SurfaceCurve::Point p;
    ASSERT_TRUE(run.BlendSectionPoint(section, c.percent, c.g1, p));
    EXPECT_NEAR(p.x, c.y, 1e-9);
    EXPECT_NEAR(p.y, c.z, 1e-9);
    EXPECT_NEAR(std::hypot(p.tx, p.ty), 1.0, 1e-12);
  }
}

TEST_F(SurfacePassTest, CurveMeetsALineOfConstantXFirstFromItsStart) {
  // A line from (0, 0) to (10, 0), then a half circle of R5 round (10, 5)
  // back to (10, 10), then a line back to (0, 10): X 5 is met first on the
  // first line; X 14 on the arc at its quarter points; X 16 never.
  const int first = table.Line(0, 0, 10, 0);
  NcElement arc{};
  arc.code = 0x1300;
  arc.d1 = 5.0;
  arc.d2 = 10.0;
  arc.d3 = 0.0;
  arc.d4 = 10.0;
  arc.d5 = 10.0;
  arc.d6 = 10.0;
  arc.d7 = 5.0;
  table.Add(arc);
  const int last = table.Line(10, 10, 0, 10);
  LoadTable();
  SurfaceCurve c;
  ASSERT_TRUE(c.Build(run.elements, first, last));
  struct Case {
    double x;
    bool met;
    double y, tx, ty;
  };
  const double h = std::sqrt(25.0 - 16.0);
  const Case cases[] = {{5, true, 0, 1, 0}, {0, true, 0, 1, 0}, {14, true, 5 - h, h / 5, 4.0 / 5}, {15, true, 5, 0, 1},
                        {16, false, 0, 0, 0}, {-1, false, 0, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    SurfaceCurve::Point p;
    ASSERT_EQ(c.AtX(k.x, p), k.met);
    if (!k.met) continue;
    EXPECT_NEAR(p.x, k.x, 1e-12);
    EXPECT_NEAR(p.y, k.y, 1e-9);
    EXPECT_NEAR(p.tx, k.tx, 1e-9);
    EXPECT_NEAR(p.ty, k.ty, 1e-9);
  }
}

TEST_F(SurfacePassTest, DevelopedGuideCarriesTheSectionAlongItsPlaneCurve) {
  // The plane curve a line from (10, 10) at 30 degrees; a guide point 40
  // along it, the section point 6 across and 3 up: the point stands 6 to
  // the curve's left of the point 40 along it, the normal turned likewise.
  const double c = std::cos(kPi / 6), sn = std::sin(kPi / 6);
  const int plane = table.Line(10, 10, 10 + 100 * c, 10 + 100 * sn);
  LoadTable();
  SurfaceCurve developed;
  ASSERT_TRUE(developed.Build(run.elements, plane, plane));
  // A flat guide (tangent along X) and a section line rising at 45 degrees.
  const double q = std::sqrt(0.5);
  run.SectionPointOutput(40.0, 0.0, 1.0, 0.0, 6.0, 3.0, q, q, 0x12, 0x3300, &developed);
  EXPECT_NEAR(run.R0.d4, 10 + 40 * c - 6 * sn, 1e-9);
  EXPECT_NEAR(run.R0.d5, 10 + 40 * sn + 6 * c, 1e-9);
  EXPECT_NEAR(run.R1.d7, 3.0, 1e-12);
  // The surface rises across the curve to its left: the normal leans to
  // its right and up.
  const auto& n = run.engine.surface.SurfaceNormal;
  EXPECT_NEAR(n[0], q * sn, 1e-9);
  EXPECT_NEAR(n[1], -q * c, 1e-9);
  EXPECT_NEAR(n[2], q, 1e-9);
}

}  // namespace
}  // namespace qup::testing
