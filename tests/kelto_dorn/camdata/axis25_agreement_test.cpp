// 2.5-axis machining from the drawing to the NC program: a definition with a
// section direction of 30 degrees, and a compound of three lines, go through
// CreateCamData into the companion's job load; the compound's program, read
// by rs274, cuts along every one of its members; a vertical section is cut
// at its reference Z and offset.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelto_dorn/camdata/contour_job_fixture.h"

namespace dorn::test {
namespace {

class Axis25AgreementTest : public ContourJobTest {
 protected:
  MachiningDefinition Axis25() const {
    MachiningDefinition d = PlaneContour(601);
    d.kind = 0xD000;
    d.steps[0].contourCentreFlag = 1;
    return d;
  }
};

// The figure group loads as the builder wrote it: its traverse reference
// becomes a range of the loaded table (no damaged-file error), and its
// flags are the direction flag + 1 with the value source of the reference
// Z. (A section figure leaves the definition out of the NC build, named.)
TEST_F(Axis25AgreementTest, SectionDirectionAt30DegreesLoadsInTheCompanion) {
  AddLineCurve(601, {{0, 0}, {50, 0}});
  MachiningDefinition d = Axis25();
  d.curves[0] = CurveListItem{1, 601, 0, 1, 0, 0, 0, 0.0f, 30.0f, 0.0f, 0.0f};
  StoreDefinition(d, "２・５軸_10000");
  OrderAllItems();
  const CamBuildResult built = Build();
  ASSERT_TRUE(built.written);
  ASSERT_TRUE(built.skipped.empty());
  ASSERT_TRUE(WriteDornPostTable().ok());
  qup::RunContext run(host);
  run.job.Header = g_drawingHeader;
  run.job.Modes.StartMode = 4;
  ASSERT_EQ(run.LoadJob(), 0);
  EXPECT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
  int groups = 0;
  for (int i = 0; i < run.elements.ElementCount; ++i) {
    const handover::NcElement& e = run.elements[i];
    if (e.code != 0x3100) continue;
    ++groups;
    EXPECT_EQ(e.flags & 0xF, 2);
    // The traverse reference names its line in the table.
    const auto first = static_cast<int>(std::floor(e.d4));
    ASSERT_GE(first, 0);
    ASSERT_LT(first, run.elements.ElementCount);
    EXPECT_EQ(run.elements[first].code, 0x1200);
  }
  EXPECT_EQ(groups, 1);
}

// Every member of a compound is cut: along each line the program feeds at
// one height from its first to its last point.
TEST_F(Axis25AgreementTest, CompoundOfThreeLinesCutsEveryMember) {
  AddLineCurve(601, {{0, 0}, {30, 0}});
  AddLineCurve(602, {{30, 0}, {30, 30}});
  AddLineCurve(603, {{30, 30}, {60, 30}});
  MachiningDefinition d = Axis25();
  d.curves[0] = CurveListItem{2, 601, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
  d.curves[1] = CurveListItem{2, 602, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
  d.curves[2] = CurveListItem{2, 603, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
  d.steps[0].zone1X = -10.0, d.steps[0].zone1Y = 0.0;
  d.steps[0].zone2X = 70.0, d.steps[0].zone2Y = 30.0;
  const CheckResult r = RunJob(d, "２・５軸_10000");
  EXPECT_EQ(r.status, 0) << r.nc;
  for (const std::string& box : host.errorBoxes) ADD_FAILURE() << box;
  if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
  struct Member {
    double x0, y0, x1, y1;
  };
  const Member members[] = {{0, 0, 30, 0}, {30, 0, 30, 30}, {30, 30, 60, 30}};
  for (const Member& m : members) {
    // The feed moves that lie on the member's line, and how much of it they
    // cover.
    const double length = std::hypot(m.x1 - m.x0, m.y1 - m.y0);
    const double ux = (m.x1 - m.x0) / length, uy = (m.y1 - m.y0) / length;
    double covered = 0.0;
    for (const testsupport::CanonMove& move : r.check.moves) {
      if (move.kind != testsupport::CanonMove::Kind::kFeed || std::fabs(move.z - move.fromZ) > 1e-9) continue;
      auto across = [&](double x, double y) { return std::fabs((x - m.x0) * uy - (y - m.y0) * ux); };
      if (across(move.fromX, move.fromY) > 0.001 || across(move.x, move.y) > 0.001) continue;
      auto along = [&](double x, double y) { return std::clamp((x - m.x0) * ux + (y - m.y0) * uy, 0.0, length); };
      covered += std::fabs(along(move.x, move.y) - along(move.fromX, move.fromY));
    }
    EXPECT_NEAR(covered, length, 0.01) << m.x0 << "," << m.y0 << " -> " << m.x1 << "," << m.y1 << "\n" << r.nc;
  }
}

// How much of the rectangle (x0, y0)-(x1, y1) drawn `keep` inside its
// sides the feed moves at Z `z` run along: the length of the moves lying
// on one of those lines.
double RunAlongKeptRectangle(const testsupport::MotionCheck& check, double z, double x0, double y0, double x1,
                             double y1, double keep) {
  const double lx = x0 + keep, hx = x1 - keep, ly = y0 + keep, hy = y1 - keep;
  const auto near = [](double a, double b) { return std::fabs(a - b) < 0.002; };
  double along = 0.0;
  for (const CanonMove& m : testsupport::MovesAtHeight(check, z)) {
    if (m.kind != CanonMove::Kind::kFeed) continue;
    const bool onX = (near(m.fromX, lx) && near(m.x, lx)) || (near(m.fromX, hx) && near(m.x, hx));
    const bool onY = (near(m.fromY, ly) && near(m.y, ly)) || (near(m.fromY, hy) && near(m.y, hy));
    const bool inside = std::min(m.x, m.fromX) >= lx - 0.002 && std::max(m.x, m.fromX) <= hx + 0.002 &&
                        std::min(m.y, m.fromY) >= ly - 0.002 && std::max(m.y, m.fromY) <= hy + 0.002;
    if ((onX || onY) && inside) along += std::hypot(m.x - m.fromX, m.y - m.fromY);
  }
  return along;
}

// A traverse round a 100 x 60 rectangle with its vertical section is cut at
// the contour reference Z, its centre kept off the wall by the section stock
// and, with OFFSET断面, the tool's shape (R径 + Ｆ径), on the side the
// section stands (a RIGT row of a rectangle drawn clockwise: inside too);
// without OFFSET断面 the curve is the centre's path. The whole way round,
// entered from the middle. (The traverse was cut at Z 0 with the centre on
// the drawn wall, whatever was asked.)
TEST_F(Axis25AgreementTest, AVerticalSectionIsCutAtTheReferenceZKeptOffTheWallAsAsked) {
  struct Case {
    const char* name;
    bool offsetSection;
    double sectionStock;
    bool clockwiseRight;
    double keep;  // the centre's distance from the drawn wall
  };
  const Case cases[] = {
      {"OFFSET断面", true, 0.0, false, 5.0},
      {"OFFSET断面 with 0.5 left on the section", true, 0.5, false, 5.5},
      {"OFFSET断面, drawn clockwise, RIGT", true, 0.0, true, 5.0},
      {"the curve the centre's path", false, 0.0, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::vector<Point> corners = {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}};
    if (c.clockwiseRight) std::reverse(corners.begin(), corners.end());
    AddLineCurve(601, corners);
    MachiningDefinition d = Axis25();
    d.steps[0].contourCentreFlag = 0;
    d.general16[4] = c.offsetSection ? 1 : 0;
    d.steps[0].bottomZStock = c.sectionStock;
    d.curves[0].side = c.clockwiseRight ? 15 : 0;
    d.stepTools[0].diameter = 10.0f;
    d.stepTools[0].flatRadius = 5.0f;
    d.steps[0].zone1X = d.steps[0].zone2X = 50.0;
    d.steps[0].zone1Y = d.steps[0].zone2Y = 30.0;
    const CheckResult r = RunJob(d, "２・５軸_10000");
    EXPECT_EQ(r.status, 0) << r.nc;
    for (const std::string& box : host.errorBoxes) ADD_FAILURE() << box;
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    const double perimeter = 2.0 * ((100.0 - 2.0 * c.keep) + (60.0 - 2.0 * c.keep));
    EXPECT_NEAR(RunAlongKeptRectangle(r.check, -5.0, 0, 0, 100, 60, c.keep), perimeter, 0.01) << r.nc;
    for (const CanonMove& m : r.check.moves) {
      if (m.kind != CanonMove::Kind::kFeed || std::min(m.z, m.fromZ) >= 0.0) continue;
      EXPECT_NEAR(m.z, -5.0, 1e-6) << "line " << m.line << "\n" << r.nc;
    }
  }
}

}  // namespace
}  // namespace dorn::test
