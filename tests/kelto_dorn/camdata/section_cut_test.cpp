// The section cut (断面方向切削) of a taper from the drawing to the NC
// program: the taper's step set up for section cutting goes through
// CreateCamData (the "CALL_ON" over the division range, the set-up contour
// with its contour pitch, the overrun command with the pitch feed), the
// companion runs it, and rs274 reads the program back. The moves are judged
// against the drawn contour by the independent check's geometry.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kelto_dorn/machining/section_cut_rules.h"
#include "tests/kelto_dorn/camdata/contour_job_fixture.h"

namespace dorn::test {
namespace {

constexpr std::int32_t kTaper = 0xDA00;
constexpr double kPitch = 5.0;
constexpr double kPitchFeed = 150.0;

class SectionCutTest : public ContourJobTest {
 protected:
  // The rectangle 0..100 x 0..60 drawn counter-clockwise from (0, 0), a
  // taper over it whose only step is cut by sections: 0 to 100 % by 25,
  // the contour pitch 5 at the pitch feed, entered from (50, -20) below
  // the first side and left at (-20, 30) beside the last.
  CheckResult RunTaper(double pitch = kPitch) {
    AddDrawnCurve(611, Polyline({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}}));
    MachiningDefinition d = PlaneContour(611);
    d.kind = kTaper;
    StepCondition& c = d.steps[0];
    c.stepMode = kSectionCutMode;
    c.areaCutValue = pitch;
    c.value216 = kPitchFeed;
    c.repeat[0].inUse = kSectionCutRepeatKind;
    c.repeat[0].kind = kSectionUnitUni;
    c.repeat[0].first = 0.0;
    c.repeat[0].second = 25.0;
    c.repeat[0].third = 100.0;
    c.zone1X = 50.0;
    c.zone1Y = -20.0;
    c.zone2X = -20.0;
    c.zone2Y = 30.0;
    return RunJob(d, "テーパー_1");
  }
  static std::vector<testsupport::DrawnElement> Walls() {
    using testsupport::DrawnLine;
    return {DrawnLine(0, 0, 100, 0), DrawnLine(100, 0, 100, 60), DrawnLine(100, 60, 0, 60), DrawnLine(0, 60, 0, 0)};
  }
};

// The writer's records: the taper's step hands its division range over as
// a stepping call of kind 0x110, the set-up contour with the contour pitch
// and no d5 (the pass turns back after each overrun), the overrun command
// at the exit point with the pitch feed.
TEST_F(SectionCutTest, TheTaperHandsItsSectionCutOver) {
  const CheckResult r = RunTaper();
  std::map<int, handover::NcElement> byCode;
  for (const handover::NcElement& e : builder_->Elements()) byCode.emplace(e.code, e);
  ASSERT_EQ(byCode.count(0x7800), 1u);
  EXPECT_EQ(byCode[0x7800].flags, 0x110);
  EXPECT_EQ((std::array{byCode[0x7800].d1, byCode[0x7800].d2, byCode[0x7800].d3}), (std::array{0.0, 25.0, 100.0}));
  ASSERT_EQ(byCode.count(0x7140), 1u);
  EXPECT_EQ(byCode[0x7140].d3, kPitch);
  EXPECT_EQ(byCode[0x7140].d5, 0.0);
  ASSERT_EQ(byCode.count(0x7400), 1u);
  EXPECT_EQ(byCode[0x7400].d7, kPitchFeed);
  EXPECT_EQ((std::array{byCode[0x7400].d2, byCode[0x7400].d3}), (std::array{-20.0, 30.0}));
}

// The companion runs it: down at the cut-in point, along its lead to where
// it meets the contour, then section after section along the contour, a
// pitch on each time at the pitch feed, to where the exit's lead meets it.
// The taper hands over no tool offset and no depth for its section cut:
// the path is the drawn contour, at the level handed over. A negative
// pitch walks the same way back, from the exit's crossing to the cut-in's.
TEST_F(SectionCutTest, TheSectionsRunAlongTheContourFromTheCutInToTheExit) {
  struct Case {
    double pitch;
    std::array<double, 2> first, last;
  };
  for (const Case& c : {Case{kPitch, {50, 0}, {0, 30}}, Case{-kPitch, {0, 30}, {50, 0}}}) {
    SCOPED_TRACE(c.pitch);
    ResetForAnotherJob();
    const CheckResult r = RunTaper(c.pitch);
    if (!ExpectRanClean(r)) return;
    // The feed of each feed move's line, as rs274 set it.
    std::map<int, double> feeds;
    double feed = 0.0;
    for (const testsupport::CanonCall& call : r.check.calls) {
      if (call.name == "SET_FEED_RATE") feed = std::stod(call.args.substr(call.args.find_first_of("0123456789.-")));
      if (call.name == "STRAIGHT_FEED") feeds[call.line] = feed;
    }
    // The run on: feed moves that go somewhere along the contour.
    std::vector<CanonMove> runOn;
    for (const CanonMove& m : r.check.moves) {
      if (m.kind == CanonMove::Kind::kTraverse || std::hypot(m.x - m.fromX, m.y - m.fromY) < 1e-9) continue;
      if (feeds.count(m.line) == 0 || feeds.at(m.line) != kPitchFeed) continue;
      runOn.push_back(m);
    }
    ASSERT_FALSE(runOn.empty()) << r.nc;
    EXPECT_NEAR(runOn.front().fromX, c.first[0], 1e-6) << r.nc;
    EXPECT_NEAR(runOn.front().fromY, c.first[1], 1e-6) << r.nc;
    EXPECT_NEAR(runOn.back().x, c.last[0], 1e-6) << r.nc;
    EXPECT_NEAR(runOn.back().y, c.last[1], 1e-6) << r.nc;
    double along = 0.0;
    for (std::size_t i = 0; i < runOn.size(); ++i) {
      const CanonMove& m = runOn[i];
      if (i > 0) {
        EXPECT_NEAR(m.fromX, runOn[i - 1].x, 1e-9) << "line " << m.line;
      }
      const double length = std::hypot(m.x - m.fromX, m.y - m.fromY);
      EXPECT_NEAR(length, kPitch, 1e-6) << "line " << m.line;
      along += length;
      EXPECT_NEAR(m.z, m.fromZ, 1e-9) << "line " << m.line;
      for (const double s : {0.0, 0.5, 1.0}) {
        const double x = m.fromX + s * (m.x - m.fromX), y = m.fromY + s * (m.y - m.fromY);
        EXPECT_LT(testsupport::DistanceFromContour(Walls(), x, y), 1e-6) << "line " << m.line;
      }
    }
    EXPECT_NEAR(along, 240.0, 1e-6) << r.nc;
  }
}

}  // namespace
}  // namespace dorn::test
