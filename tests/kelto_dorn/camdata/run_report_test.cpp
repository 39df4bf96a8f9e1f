// The figures of the process list after a real run: a model step over an XY
// surface drawn round a rectangle, built by the CAM data builder, run by the
// companion, and the list's cutting distance and program extents held to
// the moves rs274 makes of the NC program written (summed here, sharing
// nothing with the report).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/contour_job_fixture.h"
#include "tests/kelto_qup/support/companion_run.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

constexpr std::int32_t kSurfaceKey = 901;
constexpr double kPi = 3.14159265358979323846;

// The length of one canonical move: straight for traverses and feeds, the
// helix of an arc (its turn about the centre in the plane, with the third
// axis's travel) for arcs. Arcs of this program are in the XY plane.
double MoveLength(const testsupport::CanonMove& m) {
  const double dx = m.x - m.fromX, dy = m.y - m.fromY, dz = m.z - m.fromZ;
  if (m.kind != testsupport::CanonMove::Kind::kArc) return std::sqrt(dx * dx + dy * dy + dz * dz);
  const double a0 = std::atan2(m.fromY - m.centreSecond, m.fromX - m.centreFirst);
  const double a1 = std::atan2(m.y - m.centreSecond, m.x - m.centreFirst);
  const double r = std::hypot(m.fromX - m.centreFirst, m.fromY - m.centreSecond);
  double sweep = m.turn > 0 ? a1 - a0 : a0 - a1;
  while (sweep <= 1e-12) sweep += 2.0 * kPi;
  sweep += 2.0 * kPi * (std::abs(m.turn) - 1);
  return std::hypot(sweep * r, dz);
}

struct ListFigures {
  double metres = -1.0;
  double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
  int found = 0;
};

ListFigures ReadListFigures(const std::string& text) {
  ListFigures f;
  const std::string distance = platform::Utf8ToCp932("切削距離");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find(distance);
    if (at != std::string::npos) {
      f.metres = std::stod(line.substr(at + distance.size()));
      ++f.found;
    }
    for (const char axis : {'X', 'Y', 'Z'}) {
      const std::string head = std::string("* [min_") + axis + " / max_" + axis + "]  [";
      if (line.rfind(head, 0) != 0) continue;
      double lo = 0, hi = 0;
      if (std::sscanf(line.c_str() + head.size(), "%lf / %lf", &lo, &hi) != 2) continue;
      (axis == 'X' ? f.minX : axis == 'Y' ? f.minY : f.minZ) = lo;
      (axis == 'X' ? f.maxX : axis == 'Y' ? f.maxY : f.maxZ) = hi;
      ++f.found;
    }
  }
  return f;
}

class RunReportTest : public ContourJobTest {
 protected:
  // Builds and runs the stored job, then holds the process list to the
  // moves rs274 makes of the program: the cutting distance is the length of
  // its feed and arc moves, the extents those of every move's end.
  void RunAndCheckTheList() {
    ASSERT_TRUE(Build().written);
    qup::RunContext run(host);
    ASSERT_EQ(testsupport::RunNcCreationOverHandover(run, g_drawingHeader), 0);
    ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();

    const testsupport::MotionCheck check =
        testsupport::CheckNcMotion(home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC", home());
    if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
    ASSERT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations);

    cut_ = 0.0;
    for (int a = 0; a < 3; ++a) {
      lo_[a] = 1e300;
      hi_[a] = -1e300;
    }
    for (int a = 0; a < 2; ++a) {
      feedLo_[a] = 1e300;
      feedHi_[a] = -1e300;
    }
    for (const testsupport::CanonMove& m : check.moves) {
      if (m.reference) continue;
      const double p[3] = {m.x, m.y, m.z};
      for (int a = 0; a < 3; ++a) {
        lo_[a] = std::min(lo_[a], p[a]);
        hi_[a] = std::max(hi_[a], p[a]);
      }
      if (m.kind == testsupport::CanonMove::Kind::kTraverse) continue;
      cut_ += MoveLength(m);
      for (int a = 0; a < 2; ++a) {
        feedLo_[a] = std::min(feedLo_[a], p[a]);
        feedHi_[a] = std::max(feedHi_[a], p[a]);
      }
    }

    std::ifstream in(platform::ProgramFolder() / "$PROCESS.LST", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const ListFigures f = ReadListFigures(text.str());
    ASSERT_EQ(f.found, 4) << text.str();
    // Metres to three decimals: within a millimetre and its rounding.
    EXPECT_NEAR(f.metres, cut_ * 0.001, 0.0011) << text.str();
    const double kExtent = 0.0011;
    EXPECT_NEAR(f.minX, lo_[0], kExtent) << text.str();
    EXPECT_NEAR(f.maxX, hi_[0], kExtent) << text.str();
    EXPECT_NEAR(f.minY, lo_[1], kExtent) << text.str();
    EXPECT_NEAR(f.maxY, hi_[1], kExtent) << text.str();
    EXPECT_NEAR(f.minZ, lo_[2], kExtent) << text.str();
    EXPECT_NEAR(f.maxZ, hi_[2], kExtent) << text.str();
  }

  double cut_ = 0.0;
  double lo_[3] = {}, hi_[3] = {};
  double feedLo_[2] = {}, feedHi_[2] = {};
};

TEST_F(RunReportTest, ASurfaceRoundARectangle) {
  // The rectangle (0, 0) .. (100, 60) as the base line at Z 0, a section
  // out 10 and down 5: a sloped band all round the rectangle, cut by a
  // model step (base traverse, pitches 2 and 3).
  AddLineCurve(601, {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}}, 0, "RECT");
  AddLineCurve(602, {{0, 0}, {10, -5}}, 0, "SECTION");
  SurfaceDefinition& s = g_surfaceSlots[0];
  s = ResetSurfaceDefinition();
  s.key = kSurfaceKey;
  s.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
  s.mode = 1;
  s.baseLine1 = 601;
  s.curvesA[0] = 602;
  s.z1 = 0.0;
  g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kSurfaceKey, 0, s.kind, "S"};
  g_surfaceIndexTable.count = 1;
  MachiningDefinition d = MakePlaneContour(601);
  d.kind = 0xF300;
  d.curves[0].key = kSurfaceKey;
  StepCondition& c = d.steps[0];
  c.stepMode = 4;
  c.areaCutValue = 2.0;
  c.chamferTipDiameter = 3.0;
  c.toolDownAmount = 30.0;
  StoreDefinition(d, "モデル加工");
  OrderAllItems();

  RunAndCheckTheList();
  if (HasFatalFailure() || IsSkipped()) return;
  // The band is cut all round the rectangle: the program gives the tool's
  // tip, and the tool (the fixture's end mill of D8.5) reaches within a
  // millimetre of each side's rim.
  constexpr double kToolRadius = 4.25;
  EXPECT_LT(feedLo_[0] - kToolRadius, 1.0);
  EXPECT_GT(feedHi_[0] + kToolRadius, 99.0);
  EXPECT_LT(feedLo_[1] - kToolRadius, 1.0);
  EXPECT_GT(feedHi_[1] + kToolRadius, 59.0);
}

TEST_F(RunReportTest, AContourAndDrilledHoles) {
  // A rectangle's contour cut outside, then four holes drilled by a canned
  // cycle: the holes' depths are cut, their rapids not.
  AddTwoToolJob();
  RunAndCheckTheList();
}

}  // namespace
}  // namespace dorn::test
