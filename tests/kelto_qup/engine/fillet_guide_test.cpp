// Fillet rows along a guide: the floor z = 0 and the 45 degree slope z = y
// meet on the line y = 0, which the fillet's guide follows from x 0 to 100.
// At a guide position the row is found where the two surfaces meet, and its
// points lie on the circle of the radius touching both planes; the radius
// is constant, or runs between the R points along the guide. The checks are
// the planes' own geometry.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "kelto_qup/engine/fillet_runs.h"
#include "tests/kelto_qup/engine/fillet_surfaces.h"

namespace qup::testing {
namespace {

class FilletGuideTest : public EngineCoreTest {
 protected:
  static double Range(int first, int last) { return RangeOf(first, last); }
  int Plane(double k) { return SweptPlane(table, k, 0.0); }

  // The wall fillet's guide record: the floor and the wall standing on the
  // guide y = 0 from x 0 to 100, a constant radius; the pair names the
  // floor twice.
  int WallFillet(double radius) {
    const int floor = Plane(0.0);
    const int start = table.Point(0.0, 0.0);
    table.Line(0.0, 0.0, 100.0, 0.0);
    NcElement record{};
    record.code = 0x3900;
    record.flags = 0x80 | 2;
    record.d0 = radius;
    record.d2 = Range(start, start + 1);
    record.d5 = Range(floor, floor);
    return table.Add(record);
  }

  // The fillet job's guide record: the guide line along X from (x0, 0) to
  // (x1, 0), the surface pair, and a constant radius or R points.
  int Fillet(double x0, double x1, double radius, const std::vector<std::pair<double, double>>& rPoints = {},
             double guideY = 0.0) {
    const int floor = Plane(0.0);
    const int slope = Plane(1.0);
    const int start = table.Point(x0, guideY);
    table.Line(x0, guideY, x1, guideY);
    int firstR = 0, lastR = 0;
    for (const auto& [x, r] : rPoints) {
      const int p = table.Point(x, 0.0);
      table.records[static_cast<std::size_t>(p)].d1 = r;
      if (firstR == 0) firstR = p;
      lastR = p;
    }
    NcElement guide{};
    guide.code = 0x3900;
    guide.flags = 2;
    guide.d2 = Range(start, start + 1);
    guide.d5 = Range(floor, slope);
    if (rPoints.empty()) {
      guide.flags |= 0x80;
      guide.d0 = radius;
    } else {
      guide.d1 = Range(firstR, lastR);
    }
    return table.Add(guide);
  }

  // The centre of the circle of radius r touching the floor and the slope
  // z = y from above, in the plane x.
  static std::array<double, 3> Centre(double x, double r) { return {x, r * (1.0 - std::sqrt(2.0)), r}; }
};

TEST_F(FilletGuideTest, RowsAlongTheGuideTouchBothPlanesAtTheirRadius) {
  const struct {
    const char* what;
    std::vector<std::pair<double, double>> rPoints;
    double constant;
  } cases[] = {
      {"constant R5", {}, 5.0},
      {"R points 5 at x 0 and 10 at x 100", {{0.0, 5.0}, {100.0, 10.0}}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    table = ElementBuilder{};
    table.Point(0.0, 0.0);
    const int guide = Fillet(0.0, 100.0, c.constant, c.rPoints);
    run.engine = EngineState{};
    run.registers = RegisterState{};
    LoadTable();
    run.core.GuideCommandIndex = guide;
    run.FilletStep = 1.0;
    ASSERT_TRUE(StartFilletSurfaces(run));
    for (double x : {0.0, 12.5, 50.0, 77.0, 100.0}) {
      SCOPED_TRACE(::testing::Message() << "x " << x);
      ASSERT_EQ(run.FilletRowAtPosition(x), 1) << run.AbortFlag;
      const double r = c.rPoints.empty() ? c.constant : 5.0 + 5.0 * x / 100.0;
      EXPECT_NEAR(std::fabs(run.FilletRadius), r, 1e-6);
      const auto centre = Centre(x, r);
      // Eleven points across the fillet, 0 to 100 %: on the circle, their
      // normals towards its centre, the ends on the two planes.
      for (int i = 0; i <= 10; ++i) {
        PlaceFilletRowPoint(run, i * 10.0);
        const double px = run.R0.d4, py = run.R0.d5, pz = run.R1.d7;
        const double dx = centre[0] - px, dy = centre[1] - py, dz = centre[2] - pz;
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        EXPECT_NEAR(d, r, 0.003) << i * 10 << " %";
        EXPECT_NEAR(run.core.ToolNormal[0], dx / d, 0.001) << i * 10 << " %";
        EXPECT_NEAR(run.core.ToolNormal[1], dy / d, 0.001) << i * 10 << " %";
        EXPECT_NEAR(run.core.ToolNormal[2], dz / d, 0.001) << i * 10 << " %";
        EXPECT_GE(pz, -0.001);
        EXPECT_GE(pz - py, -0.0015);
        if (i == 0) {
          EXPECT_NEAR(pz, 0.0, 0.001);
        }
        if (i == 10) {
          EXPECT_NEAR(pz, py, 0.0015);
        }
      }
    }
    // Beyond the guide's end there is no row.
    EXPECT_EQ(run.FilletRowAtPosition(100.5), 1);
    EXPECT_NEAR(run.FilletOriginX, 100.0, 1e-6);
    EXPECT_EQ(run.FilletRowAtPosition(-1.0), -1);
  }
}

TEST_F(FilletGuideTest, AWallFilletTouchesTheFloorAndTheWallAndTurnsAQuarter) {
  // The wall fillet: the floor z = 0 and the wall standing on the guide
  // y = 0 from x 0 to 100, the fillet on the guide's left (y > 0).
  const int guide = WallFillet(5.0);
  LoadTable();
  run.core.GuideCommandIndex = guide;
  run.FilletStep = 1.0;
  ASSERT_TRUE(StartFilletSurfaces(run));
  const double r = 5.0;
  const std::vector<NcElement> job(run.elements.InUse().begin(), run.elements.InUse().end());
  for (double x : {0.0, 30.0, 99.5}) {
    for (double angleStep : {10.0, -10.0}) {
      SCOPED_TRACE(::testing::Message() << "x " << x << ", angle step " << angleStep);
      run.fillet.FilletPosition = x;
      run.fillet.FilletWalkEnded = 0;
      run.fillet.FilletAngleStep = angleStep;
      ASSERT_EQ(run.CalcFilletFrom(0), 5);
      const auto& onFloor = run.fillet.ContactB;
      const auto& onWall = run.fillet.ContactA;
      EXPECT_NEAR(onFloor[2], 0.0, 0.001);
      EXPECT_NEAR(onWall[1], 0.0, 0.001);
      EXPECT_NEAR(onFloor[0], x, 1e-9);
      EXPECT_NEAR(onWall[0], x, 1e-9);
      const std::array<double, 3> centre{x, r, r};
      EXPECT_NEAR(onFloor[1], centre[1], 0.001);
      EXPECT_NEAR(onWall[2], centre[2], 0.001);
      // The walk round the fillet: a quarter turn in 10 degree steps, from
      // the floor to the wall (the wall to the floor walking backwards).
      run.FilletStage = 0;
      std::vector<std::array<double, 6>> points;
      while (run.StepFilletAlong() == 1 && points.size() < 100) {
        points.push_back({run.R0.d4, run.R0.d5, run.R1.d7, run.core.ToolNormal[0], run.core.ToolNormal[1],
                          run.core.ToolNormal[2]});
      }
      ASSERT_EQ(points.size(), 10u);
      EXPECT_NEAR(run.fillet.FilletSweep, 90.0, 0.01);
      const auto& first = angleStep > 0.0 ? onFloor : onWall;
      const auto& last = angleStep > 0.0 ? onWall : onFloor;
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(points.front()[static_cast<std::size_t>(k)], first[static_cast<std::size_t>(k)], 1e-9);
        EXPECT_NEAR(points.back()[static_cast<std::size_t>(k)], last[static_cast<std::size_t>(k)], 1e-9);
      }
      for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        const double dy = centre[1] - p[1], dz = centre[2] - p[2];
        const double d = std::hypot(dy, dz);
        EXPECT_NEAR(p[0], x, 1e-9) << "point " << i;
        EXPECT_NEAR(d, r, 0.002) << "point " << i;
        EXPECT_NEAR(p[4], dy / d, 0.001) << "point " << i;
        EXPECT_NEAR(p[5], dz / d, 0.001) << "point " << i;
        EXPECT_GE(p[2], -0.001) << "point " << i;
        EXPECT_GE(p[1], -0.001) << "point " << i;
        // 10 degrees round the fillet's axis from one point to the next.
        if (i > 0) {
          const auto& q = points[i - 1];
          const double cosine = (dy * (centre[1] - q[1]) + dz * (centre[2] - q[2])) /
                                (d * std::hypot(centre[1] - q[1], centre[2] - q[2]));
          EXPECT_NEAR(std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / kPi, 10.0, 0.01) << "point " << i;
        }
      }
    }
  }
  // Beyond the guide's end the row walk ends.
  run.fillet.FilletPosition = 101.0;
  run.fillet.FilletWalkEnded = 1;
  EXPECT_EQ(run.CalcFilletFrom(0), 8);
  // Every record of the job keeps what it held.
  ASSERT_EQ(run.elements.ElementCount, static_cast<int>(job.size()));
  for (std::size_t i = 0; i < job.size(); ++i) {
    EXPECT_EQ(std::memcmp(&run.elements[static_cast<int>(i)], &job[i], sizeof(NcElement)), 0) << "record " << i;
  }
}

TEST_F(FilletGuideTest, TheStepAlongTheFilletByPositionOrGap) {
  const struct {
    double percent;
    bool gapMeasured;
    double gap;
    double step;
  } cases[] = {
      {0.0, false, 0.0, 1.0},   {9.9, false, 0.0, 1.0},   {10.0, false, 0.0, 0.8}, {25.0, false, 0.0, 0.6},
      {35.0, false, 0.0, 0.5},  {45.0, false, 0.0, 0.4},  {49.2, false, 0.0, 0.2}, {49.7, false, 0.0, 0.1},
      {50.3, false, 0.0, 0.1},  {90.0, false, 0.0, 0.8},  {100.0, false, 0.0, 1.0},
      {50.0, false, 0.0, 0.37},  // exactly in the middle the step stays
      {10.0, true, 1.0, 0.02},  {10.0, true, 1.8, 0.1},   {10.0, true, 3.0, 0.2},  {10.0, true, 7.0, 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilletStepFor(c.percent, 0.37, c.gapMeasured, c.gap), c.step)
        << c.percent << " % " << (c.gapMeasured ? "gap " : "") << c.gap;
  }
}

TEST_F(FilletGuideTest, ThePointChainFollowsWhereTheSurfacesMeetAtTheChosenStep) {
  // The floor and the slope meet on y = 0: along a guide drawn 2 off it
  // from x 0 to 10 the chain's points lie on that line, 0.8 apart at 10 %.
  const int guide = Fillet(0.0, 10.0, 5.0, {}, 2.0);
  NcElement screw{};
  screw.code = 0x7F00;
  screw.d5 = Range(guide, guide);
  LoadTable();
  const int before = run.elements.ElementCount;
  run.R1 = screw;
  run.FilletStep = 0.25;
  run.fillet.FilletPercent = 10.0;
  ASSERT_EQ(run.ChooseFilletStep(), 0);
  EXPECT_EQ(run.FilletStep, 0.25);
  const int count = run.elements.ElementCount - before;
  ASSERT_EQ(count, 14);  // 0, 0.8, ..., 9.6 and the guide's end
  for (int i = 0; i < count; ++i) {
    const NcElement& p = run.elements[before + i];
    EXPECT_EQ(p.code, 0x1700);
    const double x = i + 1 < count ? 0.8 * i : 10.0;
    EXPECT_NEAR(p.d4, x, 1e-6) << i;
    EXPECT_NEAR(p.d5, 0.0, 0.001) << i;
    EXPECT_NEAR(p.d7, 0.0, 0.001) << i;
    EXPECT_EQ(p.flags, (i == 0 || i + 1 == count) ? 128 : 0) << i;
  }
  EXPECT_EQ(run.elements[before].d3, 1.0);
  EXPECT_EQ(run.elements[before + count - 1].d2, 1.0);
  EXPECT_EQ(run.elements[before + count].code, 0);
}

TEST_F(FilletGuideTest, TheContactSearchFindsTheCircleThroughTheStartThatTouchesTheSecondSurface) {
  // From a point on the floor the search runs along the guide's angle (flags
  // 2, 90 degrees: towards +Y) to where the circle of the radius about the
  // slope's offset passes through the start (the start lies within twice the
  // radius of the slope, so that such a circle exists).
  const int floor = Plane(0.0);
  const int slope = Plane(1.0);
  NcElement record{};
  record.code = 0x3900;
  record.flags = 2;
  record.d6 = 90.0;
  record.d5 = Range(floor, slope);
  const int guide = table.Add(record);
  LoadTable();
  run.core.GuideCommandIndex = guide;
  ASSERT_TRUE(StartFilletSurfaces(run));
  for (double r : {2.0, 5.0, 8.0}) {
    for (double y0 : {-0.4 * r, -1.0 * r, -1.8 * r}) {
      SCOPED_TRACE(::testing::Message() << "r " << r << " from y " << y0);
      run.FilletRadius = r;
      run.fillet.FilletAngleStep = 10.0;
      run.R0.d4 = 20.0;
      run.R0.d5 = y0;
      run.R0.d2 = 1.0;
      run.R0.d3 = 0.0;
      run.R1.d7 = 0.0;
      ASSERT_EQ(run.FindFilletContact(), 2);
      const auto& b = run.fillet.ContactB;
      const auto& n = run.fillet.NormalB;
      EXPECT_NEAR(b[2], b[1], 1e-6);  // on the slope
      EXPECT_NEAR(b[0], 20.0, 1e-9);  // straight across from the start
      const double s = std::sqrt(0.5);
      EXPECT_NEAR(n[1], -s, 1e-9);
      EXPECT_NEAR(n[2], s, 1e-9);
      // The circle about the slope's offset point passes through the start.
      const double cy = b[1] - s * r, cz = b[2] + s * r;
      EXPECT_NEAR(std::hypot(y0 - cy, 0.0 - cz), r, 0.0002);
      // The start's normal points at that centre; frame B is selected.
      EXPECT_NEAR(run.fillet.NormalA[1], (cy - y0) / r, 0.0002);
      EXPECT_NEAR(run.fillet.NormalA[2], cz / r, 0.0002);
      EXPECT_EQ(run.R0.d4, b[0]);
      EXPECT_EQ(run.R0.d5, b[1]);
    }
  }
}

TEST_F(FilletGuideTest, AWalkRoundTheFilletWithAStepOfNothingStopsBeforeItsSecondPoint) {
  const int guide = WallFillet(5.0);
  LoadTable();
  run.core.GuideCommandIndex = guide;
  ASSERT_TRUE(StartFilletSurfaces(run));
  run.FilletStep = 1.0;
  run.fillet.FilletPosition = 40.0;
  run.fillet.FilletAngleStep = 10.0;
  ASSERT_EQ(run.CalcFilletFrom(0), 5);
  run.fillet.FilletAngleStep = 0.0;
  run.FilletStage = 0;
  int points = 0;
  while (run.StepFilletAlong() == 1 && points < 10) ++points;
  EXPECT_EQ(points, 1);
  EXPECT_EQ(run.AbortFlag, kStopRun);
  ASSERT_FALSE(host.errorBoxes.empty());
  EXPECT_NE(host.errorBoxes.back().find("2033"), std::string::npos);
}

TEST_F(FilletGuideTest, RowsAcrossARisingMeetingLineLieInItsCrossSection) {
  // Both planes rise along X by g: the floor z = g x and the slope
  // z = y + g x meet on the rising line (x, 0, g x). Each row's circle lies
  // in the plane across that line and touches both planes at the radius.
  for (double g : {0.3, -0.5}) {
    SCOPED_TRACE(::testing::Message() << "rising by " << g);
    table = ElementBuilder{};
    table.Point(0.0, 0.0);
    const int floor = SweptPlane(table, 0.0, 0.0, 0x3300, g);
    const int slope = SweptPlane(table, 1.0, 0.0, 0x3300, g);
    const int start = table.Point(0.0, 0.0);
    table.Line(0.0, 0.0, 100.0, 0.0);
    NcElement record{};
    record.code = 0x3900;
    record.flags = 0x80 | 2;
    record.d0 = 4.0;
    record.d2 = Range(start, start + 1);
    record.d5 = Range(floor, slope);
    const int guide = table.Add(record);
    run.engine = EngineState{};
    run.registers = RegisterState{};
    LoadTable();
    run.core.GuideCommandIndex = guide;
    run.FilletStep = 1.0;
    ASSERT_TRUE(StartFilletSurfaces(run));
    const double r = 4.0;
    const double n1Length = std::sqrt(1.0 + g * g), n2Length = std::sqrt(2.0 + g * g);
    const std::array<double, 3> n1{-g / n1Length, 0.0, 1.0 / n1Length};
    const std::array<double, 3> n2{-g / n2Length, -1.0 / n2Length, 1.0 / n2Length};
    const double dLength = std::sqrt(1.0 + g * g);
    const std::array<double, 3> along{1.0 / dLength, 0.0, g / dLength};
    auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
      return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    for (double x : {10.0, 60.0}) {
      SCOPED_TRACE(::testing::Message() << "x " << x);
      ASSERT_EQ(run.FilletRowAtPosition(x), 1);
      const auto& b = run.fillet.ContactB;
      const auto& a = run.fillet.ContactA;
      EXPECT_NEAR(b[2] - g * b[0], 0.0, 0.001);
      EXPECT_NEAR(a[2] - a[1] - g * a[0], 0.0, 0.0015);
      const std::array<double, 3> centre{b[0] + r * n1[0], b[1] + r * n1[1], b[2] + r * n1[2]};
      // r from the slope's plane (through the origin) and in the row's plane
      // through the meeting point under the guide.
      EXPECT_NEAR(dot(centre, n2), r, 0.003);
      const std::array<double, 3> fromMeeting{centre[0] - x, centre[1], centre[2] - g * x};
      EXPECT_NEAR(dot(fromMeeting, along), 0.0, 0.003);
      const std::array<double, 3> toA{a[0] - centre[0], a[1] - centre[1], a[2] - centre[2]};
      EXPECT_NEAR(std::sqrt(dot(toA, toA)), r, 0.003);
      for (int i = 0; i <= 10; ++i) {
        PlaceFilletRowPoint(run, i * 10.0);
        const std::array<double, 3> p{run.R0.d4 - centre[0], run.R0.d5 - centre[1], run.R1.d7 - centre[2]};
        EXPECT_NEAR(std::sqrt(dot(p, p)), r, 0.003) << i * 10 << " %";
        EXPECT_NEAR(dot(p, along), 0.0, 0.003) << i * 10 << " %";
      }
    }
  }
}

TEST_F(FilletGuideTest, APairNamingNoSurfaceStopsWithItsMessage) {
  const int guide = Fillet(0.0, 100.0, 5.0);
  LoadTable();
  run.elements[guide].d5 = Range(guide, guide);  // the guide itself is no surface
  run.core.GuideCommandIndex = guide;
  EXPECT_FALSE(StartFilletSurfaces(run));
  ASSERT_FALSE(host.errorBoxes.empty());
  EXPECT_NE(host.errorBoxes.back().find("34"), std::string::npos);
}

// A held row gives its points two ways: turned from the first contact's
// normal towards the second's (StepFilletAcross, the passes along the
// guide) and turned along the row's own arc about its centre
// (CopyFilletFrame). Both lie on the circle touching the floor and the
// slope, at the same place for the same percentage; at 0 and 100 % they are
// the stored contacts themselves.
TEST_F(FilletGuideTest, AHeldRowGivesTheSamePointsByItsNormalsAndByItsArc) {
  const int guide = Fillet(0.0, 100.0, 5.0, {{0.0, 5.0}, {100.0, 10.0}});
  LoadTable();
  run.core.GuideCommandIndex = guide;
  run.FilletStep = 1.0;
  ASSERT_TRUE(StartFilletSurfaces(run));
  const int held = run.elements.ElementCount + 1;
  ASSERT_TRUE(run.elements.Grow(held + 8));
  run.elements.ElementCount = held + 4;
  for (double x : {10.0, 50.0, 90.0}) {
    SCOPED_TRACE(::testing::Message() << "x " << x);
    ASSERT_EQ(run.FilletRowAtPosition(x), 1);
    run.fillet.FilletRowBase = held;
    HoldFilletRow(run);
    const double r = 5.0 + 5.0 * x / 100.0;
    const auto centre = Centre(x, r);
    for (int i = 0; i <= 10; ++i) {
      const double percent = i * 10.0;
      run.fillet.FilletPercent = percent;
      run.fillet.FilletRowBase = held;
      run.fillet.FilletRowStride = 4;
      run.fillet.FilletLastRow = held;
      run.FilletStage = 0;
      ASSERT_EQ(run.StepFilletAcross(2), 1);
      const std::array<double, 3> byNormals{run.R0.d4, run.R0.d5, run.R1.d7};
      ASSERT_EQ(run.StepFilletAcross(2), 0) << "one row only";
      ASSERT_EQ(run.CopyFilletFrame(held, 1), 1);
      const std::array<double, 3> byArc{run.R0.d4, run.R0.d5, run.R1.d7};
      for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(byNormals[k], byArc[k], 1e-6) << percent << " %";
      const double d = std::hypot(byArc[0] - centre[0], byArc[1] - centre[1], byArc[2] - centre[2]);
      EXPECT_NEAR(d, r, 0.003) << percent << " %";
      // The working normal points from the point to the fillet's axis.
      for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(run.core.ToolNormal[k], (centre[k] - byArc[k]) / d, 0.001) << percent << " %";
      if (i == 0) {
        EXPECT_NEAR(byNormals[2], 0.0, 1e-9);
      }
      if (i == 10) {
        EXPECT_NEAR(byNormals[2], byNormals[1], 1e-6);
      }
    }
  }
}

}  // namespace
}  // namespace qup::testing
