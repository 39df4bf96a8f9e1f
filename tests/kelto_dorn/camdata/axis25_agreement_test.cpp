// 2.5-axis machining from the drawing to the NC program: a definition with a
// section at 30 degrees, and a compound of three lines, go through
// CreateCamData into the companion's job load; the compound's program, read
// by rs274, cuts along every one of its members.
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

// The figure group loads as the builder wrote it: its traverse and section
// references become ranges of the loaded table (no damaged-file error), and
// its flags are the direction flag + 1 with the value source of the
// reference Z.
TEST_F(Axis25AgreementTest, SectionAt30DegreesLoadsInTheCompanion) {
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  MachiningDefinition d = Axis25();
  d.curves[0] = CurveListItem{1, 601, 602, 1, 0, 0, 0, 0.0f, 30.0f, 0.0f, 0.0f};
  StoreDefinition(d, "２・５軸_10000");
  OrderAllItems();
  const CamBuildResult built = Build();
  ASSERT_TRUE(built.written);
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
    // Both references name ranges of the table: the traverse's line, the
    // section's line.
    for (const double field : {e.d4, e.d1}) {
      const auto first = static_cast<int>(std::floor(field));
      ASSERT_GE(first, 0);
      ASSERT_LT(first, run.elements.ElementCount);
      EXPECT_EQ(run.elements[first].code, 0x1200);
    }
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

}  // namespace
}  // namespace dorn::test
