// Fillet rows on analytic surface pairs. The floor z = 0 and a plane rising
// from the line y = 0 at an angle (z = y tan a) are height surfaces stepped
// by the engine's own element stepper; the row search finds the circle of
// the fillet radius touching both, and the row points run along its arc.
// Every check below is plain analytic geometry of the two planes: nothing
// of the engine's frame or normals is used to judge it.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/kelto_qup/engine/fillet_surfaces.h"

namespace qup::testing {
namespace {

struct P3 {
  double x, y, z;
};
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator*(double k, P3 a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(P3 a) { return std::sqrt(Dot(a, a)); }

class FilletRowsTest : public EngineCoreTest {
 protected:
  int Plane(double k, double z0, int code = 0x3300) { return SweptPlane(table, k, z0, code); }
  int Cylinder(double radius, double zc) { return SweptCylinder(table, radius, zc); }

  // The row's frame across the guide along X at x0: u is Y (with the
  // frame's row axis along +X; along -X, u is -Y), v is Z. The matching of
  // the surfaces turns the row axis so that the second surface lies towards
  // +u.
  void SetRowFrame(double x0, double y0 = 0.0, double along = 1.0) {
    run.FilletPlanCos = along;
    run.FilletPlanSin = 0.0;
    run.FilletAdvance = 1.0;
    run.FilletAdvance2 = 0.0;
    run.FilletOriginX = x0;
    run.FilletOriginY = y0;
    run.FilletOriginZ = 0.0;
  }

  // Starts the row search with C1 at (u, 0) on the floor, tangent along u.
  int SearchRow(int first, int second, double radius, double u) {
    run.fillet.FilletFirstSurface = first;
    run.fillet.FilletSecondSurface = second;
    run.FilletRadius = radius;
    run.core.FilletFrameB = NcElement{};
    run.core.FilletFrameB.d4 = u;
    run.core.FilletFrameB.d5 = 0.0;
    NcElement& rowB = run.Slot(SaveSlot::Slot225);
    rowB.d0 = 1.0;
    rowB.d1 = 0.0;
    return run.StepFilletRow();
  }

  struct RowPoint {
    P3 p, n;
  };
  std::vector<RowPoint> EmitRow(double angleStep) {
    run.FilletStage = 0;
    run.fillet.FilletAngleStep = angleStep;
    std::vector<RowPoint> points;
    while (run.EmitFilletRowPoint() == 1) {
      points.push_back({{run.R0.d4, run.R0.d5, run.R1.d7},
                        {run.core.ToolNormal[0], run.core.ToolNormal[1], run.core.ToolNormal[2]}});
      if (points.size() > 1000) break;
    }
    return points;
  }

  static P3 ToP3(const Vec3& v) { return {v[0], v[1], v[2]}; }
};

TEST_F(FilletRowsTest, TheElementStepperGivesThePlanesHeightsAndNormals) {
  const int floor = Plane(0.0, 0.0);
  const int slope = Plane(1.0, 0.0);
  // The YZ form takes its section at X: z = 0.5 x - 2, its section drawn
  // from right to left.
  const int yz = Plane(0.5, -2.0, 0x3200);
  // Guides that rise too: z = 0.5 y + 0.25 x (XZ form) and z = 0.5 x + 0.25 y
  // (YZ form).
  const int risingXZ = SweptPlane(table, 0.5, 0.0, 0x3300, 0.25);
  const int risingYZ = SweptPlane(table, 0.5, 0.0, 0x3200, 0.25);
  LoadTable();
  {
    // Turn the YZ form's section line round: drawn from +1000 to -1000.
    NcElement& line = run.elements[yz - 3];
    std::swap(line.d4, line.d6);
    std::swap(line.d5, line.d7);
    line.d2 = -line.d2;
    line.d3 = -line.d3;
  }
  const double s5 = 1.0 / std::sqrt(1.25);
  const double s3 = 1.0 / std::sqrt(1.3125);
  const struct {
    int surface;
    double x, y, z;
    P3 normal;
  } cases[] = {
      {floor, 10.0, -3.0, 0.0, {0.0, 0.0, 1.0}},
      {floor, 90.0, 7.0, 0.0, {0.0, 0.0, 1.0}},
      {slope, 50.0, 2.0, 2.0, {0.0, -std::sqrt(0.5), std::sqrt(0.5)}},
      {slope, 5.0, -4.0, -4.0, {0.0, -std::sqrt(0.5), std::sqrt(0.5)}},
      {yz, 4.0, 30.0, 0.0, {-0.5 * s5, 0.0, s5}},
      {risingXZ, 8.0, 2.0, 3.0, {-0.25 * s3, -0.5 * s3, s3}},
      {risingYZ, 8.0, 2.0, 4.5, {-0.5 * s3, -0.25 * s3, s3}},
  };
  for (const auto& c : cases) {
    run.R0.d4 = c.x;
    run.R0.d5 = c.y;
    run.ElementIndex = c.surface;
    run.StepMode = 0;
    ASSERT_EQ(run.StepElement(0), 1);
    EXPECT_NEAR(run.R1.d7, c.z, 1e-9);
    const P3 n = ToP3(run.core.ToolNormal);
    EXPECT_NEAR(n.x, c.normal.x, 1e-9);
    EXPECT_NEAR(n.y, c.normal.y, 1e-9);
    EXPECT_NEAR(n.z, c.normal.z, 1e-9);
  }
}

TEST_F(FilletRowsTest, RowsBetweenTheFloorAndSlopesTouchBothAtTheRadius) {
  std::mt19937 random(4711);
  std::uniform_real_distribution<double> angleOf(15.0, 75.0), radiusOf(1.0, 12.0), xOf(0.0, 100.0), startOf(0.3, 2.0);
  int rows = 0;
  for (int shape = 0; shape < 40; ++shape) {
    table = ElementBuilder{};
    table.Point(0.0, 0.0);
    const double angle = angleOf(random);
    const double k = std::tan(angle * kPi / 180.0);
    const int floor = Plane(0.0, 0.0);
    const int slope = Plane(k, 0.0);
    run.engine = EngineState{};
    run.registers = RegisterState{};
    LoadTable();
    const double r = radiusOf(random);
    const double x0 = xOf(random);
    SetRowFrame(x0);
    const double start = -startOf(random) * r;
    SCOPED_TRACE(::testing::Message() << "slope " << angle << " deg, r " << r << ", x " << x0 << ", C1 from u " << start);
    ASSERT_EQ(SearchRow(floor, slope, r, start), 1);
    ++rows;
    // The contacts lie on their planes, in the row's plane.
    const P3 onFloor = ToP3(run.fillet.ContactB);
    const P3 onSlope = ToP3(run.fillet.ContactA);
    EXPECT_NEAR(onFloor.z, 0.0, 0.001);
    EXPECT_NEAR(onSlope.z, k * onSlope.y, 0.001 * std::sqrt(1.0 + k * k));
    EXPECT_NEAR(onFloor.x, x0, 1e-9);
    EXPECT_NEAR(onSlope.x, x0, 1e-9);
    // One centre at |r| from both along the planes' own normals.
    const P3 floorNormal{0.0, 0.0, 1.0};
    const P3 slopeNormal = (1.0 / std::sqrt(1.0 + k * k)) * P3{0.0, -k, 1.0};
    const P3 centre = onFloor + r * floorNormal;
    EXPECT_NEAR(Norm(onSlope + r * slopeNormal - centre), 0.0, 0.003);
    EXPECT_NEAR(Dot(centre, slopeNormal), r, 0.003);  // the slope passes through the origin
    // The engine's normals at the contacts are the planes'.
    EXPECT_NEAR(Norm(ToP3(run.fillet.NormalB) - floorNormal), 0.0, 1e-6);
    EXPECT_NEAR(Norm(ToP3(run.fillet.NormalA) - slopeNormal), 0.0, 1e-6);

    // The row's points: on the arc about the centre, from the floor's
    // contact to the slope's, 10 degrees apart but the last, their normals
    // towards the centre; the sweep is the angle between the planes.
    const std::vector<RowPoint> row = EmitRow(10.0);
    ASSERT_GE(row.size(), 2u);
    EXPECT_NEAR(Norm(row.front().p - onFloor), 0.0, 1e-9);
    EXPECT_NEAR(Norm(row.back().p - onSlope), 0.0, 1e-9);
    const int steps = static_cast<int>(std::ceil(angle / 10.0 - 1e-9));
    EXPECT_EQ(static_cast<int>(row.size()), steps + 1);
    for (std::size_t i = 0; i < row.size(); ++i) {
      const P3 toCentre = centre - row[i].p;
      EXPECT_NEAR(Norm(toCentre), r, 0.003) << "point " << i;
      EXPECT_NEAR(row[i].p.x, x0, 1e-9) << "point " << i;
      EXPECT_NEAR(Norm((1.0 / Norm(toCentre)) * toCentre - row[i].n), 0.0, 0.001) << "point " << i;
      // Inside the sector of the two contact normals: never below a plane.
      EXPECT_GE(row[i].p.z, -0.001) << "point " << i;
      EXPECT_GE(Dot(row[i].p, slopeNormal), -0.001) << "point " << i;
      if (i > 0) {
        const double turned = std::acos(std::clamp(Dot(row[i - 1].p - centre, row[i].p - centre) / (Norm(row[i - 1].p - centre) * Norm(row[i].p - centre)), -1.0, 1.0)) * 180.0 / kPi;
        if (i + 1 < row.size()) {
          EXPECT_NEAR(turned, 10.0, 0.05) << "point " << i;
        } else {
          EXPECT_LE(turned, 10.0 + 0.05) << "last point";
        }
      }
    }
    // A ball of radius 3 along the normals keeps r - 3 from the fillet's axis.
    if (r > 3.0) {
      for (const RowPoint& point : row) EXPECT_NEAR(Norm(point.p + 3.0 * point.n - centre), r - 3.0, 0.003);
    }
    // Walked backwards, the row starts on the slope and ends on the floor.
    const std::vector<RowPoint> back = EmitRow(-10.0);
    ASSERT_EQ(back.size(), row.size());
    EXPECT_NEAR(Norm(back.front().p - onSlope), 0.0, 1e-9);
    EXPECT_NEAR(Norm(back.back().p - onFloor), 0.0, 1e-9);
  }
  EXPECT_EQ(rows, 40);
}

TEST_F(FilletRowsTest, RowsBetweenTheFloorAndACylinderTouchBothAtTheRadius) {
  // The floor z = 0 and a cylinder of radius R whose axis lies at height
  // zc below it: they meet at y = sqrt(R^2 - zc^2), and the fillet sits in
  // the corner outside the cylinder.
  std::mt19937 random(99);
  std::uniform_real_distribution<double> cylinderOf(30.0, 80.0), depthOf(0.2, 0.8), radiusOf(1.0, 10.0);
  for (int shape = 0; shape < 30; ++shape) {
    table = ElementBuilder{};
    table.Point(0.0, 0.0);
    const double big = cylinderOf(random);
    const double zc = -depthOf(random) * big;
    const int floor = Plane(0.0, 0.0);
    const int cylinder = Cylinder(big, zc);
    run.engine = EngineState{};
    run.registers = RegisterState{};
    LoadTable();
    const double r = radiusOf(random);
    const double meet = std::sqrt(big * big - zc * zc);
    // The cylinder lies towards -Y: the row axis runs along -X.
    SetRowFrame(25.0, meet, -1.0);
    SCOPED_TRACE(::testing::Message() << "cylinder R " << big << " axis at z " << zc << ", r " << r);
    ASSERT_EQ(SearchRow(floor, cylinder, r, 0.5 * r), 1);
    const P3 axis{25.0, 0.0, zc};
    const P3 onFloor = ToP3(run.fillet.ContactB);
    const P3 onCylinder = ToP3(run.fillet.ContactA);
    EXPECT_NEAR(onFloor.z, 0.0, 0.001);
    EXPECT_NEAR(std::hypot(onCylinder.y - axis.y, onCylinder.z - axis.z), big, 0.001);
    const P3 centre = onFloor + r * P3{0.0, 0.0, 1.0};
    // The centre keeps r from the floor and R + r from the cylinder's axis,
    // and the cylinder's contact lies on the line from the axis to it.
    EXPECT_NEAR(std::hypot(centre.y - axis.y, centre.z - axis.z), big + r, 0.003);
    EXPECT_NEAR(Norm(onCylinder - centre), r, 0.003);
    EXPECT_NEAR(Norm(onCylinder - axis) + Norm(centre - onCylinder), Norm(centre - axis), 0.003);
    // The row turns the short way from the floor to the cylinder: through
    // the angle between their normals, 5 degrees a step.
    const P3 cylinderNormal = (1.0 / big) * (onCylinder - axis);
    const double between = std::acos(std::clamp(cylinderNormal.z, -1.0, 1.0)) * 180.0 / kPi;
    const std::vector<RowPoint> row = EmitRow(5.0);
    ASSERT_EQ(static_cast<int>(row.size()), static_cast<int>(std::ceil(between / 5.0 - 1e-9)) + 1);
    EXPECT_NEAR(Norm(row.front().p - onFloor), 0.0, 1e-9);
    EXPECT_NEAR(Norm(row.back().p - onCylinder), 0.0, 1e-9);
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_NEAR(Norm(centre - row[i].p), r, 0.003) << "point " << i;
      // Between the two contacts: on the cylinder's side of the centre and
      // under it.
      EXPECT_LE(row[i].p.y, centre.y + 1e-9) << "point " << i;
      EXPECT_LE(row[i].p.z, centre.z + 1e-9) << "point " << i;
      // Never inside the cylinder nor below the floor.
      EXPECT_GE(std::hypot(row[i].p.y - axis.y, row[i].p.z - axis.z), big - 0.001) << "point " << i;
      EXPECT_GE(row[i].p.z, -0.001) << "point " << i;
    }
  }
}

TEST_F(FilletRowsTest, ParallelPlanesGiveNoRowAndNothingNonFinite) {
  const int floor = Plane(0.0, 0.0);
  const int raised = Plane(0.0, 5.0);
  LoadTable();
  SetRowFrame(20.0);
  EXPECT_EQ(SearchRow(floor, raised, 4.0, -2.0), 0);
  EXPECT_TRUE(std::isfinite(run.R0.d4) && std::isfinite(run.R0.d5) && std::isfinite(run.R1.d7));
}

}  // namespace
}  // namespace qup::testing
