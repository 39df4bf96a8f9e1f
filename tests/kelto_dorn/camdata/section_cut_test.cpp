// A taper from the drawing to the NC program, cut along its contour or by
// sections. The section cut (断面方向切削): the taper's step goes through
// CreateCamData (the "CALL_ON" over the division range, the set-up contour
// with its contour pitch, the overrun command with the pitch feed), the
// companion runs it, and rs274 reads the program back. The moves are judged
// against the drawn contour by the independent check's geometry.
#include <algorithm>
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

// A taper section cut as defined.
struct Taper {
  double pitch = kPitch;
  // The cut-in point below the first side and the exit point beside the
  // last, both inside the rectangle, the tool's radius and more off them.
  std::array<double, 2> cutIn{50.0, 20.0}, exit{20.0, 30.0};
  std::int32_t compensation = 0;  // the machine offsets the tool (工具補正)
  std::int32_t centreOnContour = 0;
  double stock = 0.0;
  std::int32_t stepMode = kSectionCutMode;
  // The contour (the rectangle when none is given).
  DrawnContour contour;
};

class SectionCutTest : public ContourJobTest {
 protected:
  // The rectangle 0..100 x 0..60 drawn counter-clockwise from (0, 0), a
  // taper over it whose only step is cut by sections: 0 to 100 % by 25,
  // the contour pitch 5 at the pitch feed, a tool of diameter 10.
  CheckResult RunTaper(const Taper& t = {}) {
    AddDrawnCurve(611, t.contour.empty() ? Rectangle() : t.contour);
    MachiningDefinition d = PlaneContour(611);
    d.kind = kTaper;
    StepCondition& c = d.steps[0];
    c.stepMode = t.stepMode;
    c.areaCutValue = t.pitch;
    c.value216 = kPitchFeed;
    if (t.stepMode == kSectionCutMode) {
      c.repeat[0].inUse = kSectionCutRepeatKind;
      c.repeat[0].kind = kSectionUnitUni;
      c.repeat[0].first = 0.0;
      c.repeat[0].second = 25.0;
      c.repeat[0].third = 100.0;
    }
    c.zone1X = t.cutIn[0];
    c.zone1Y = t.cutIn[1];
    c.zone2X = t.exit[0];
    c.zone2Y = t.exit[1];
    c.compensationOn = t.compensation;
    c.contourCentreFlag = t.centreOnContour;
    c.contourStock = t.stock;
    return RunJob(d, "テーパー_1");
  }
  static DrawnContour Rectangle() { return Polyline({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}}); }
  // The independent contour check of the tool of radius 5 left of the
  // rectangle as drawn (inside it), at the level the sections are cut at:
  // the taper hands over no depth, so they run at the part's top (Z 0);
  // its walls stand there all the same, so the check is told the top lies
  // above that level (the rapids are the motion check's, against Z 0).
  static testsupport::ContourCheckResult Judge(const CheckResult& r) {
    testsupport::ContourCut cut;
    for (const DrawnPiece& p : Rectangle()) {
      cut.contour.push_back({p.from[0], p.from[1], p.to[0], p.to[1], p.radius, p.centre[0], p.centre[1]});
    }
    cut.toolRadius = 5.0;
    cut.side = testsupport::CutSide::kLeft;
    cut.partTop = 10.0;
    cut.depths = {0.0};
    return testsupport::CheckContourCut(cut, r.check.moves);
  }
};

// The writer's records: the taper's step hands its division range over as
// a stepping call of kind 0x110, the set-up contour with the contour pitch,
// the tool's offset and no d5 (the pass turns back after each overrun), the
// overrun command at the exit point with the pitch feed.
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
  EXPECT_EQ((std::array{byCode[0x7400].d2, byCode[0x7400].d3}), (std::array{20.0, 30.0}));
}

// The set-up contour's offset: the tool's radius and the stock, unless the
// contour is the centre's path (then the stock alone). Handed over with
// none, the tool's centre ran along the drawn wall and the tool cut its
// radius into the part. A step that asks the machine to offset the tool is
// not built (the program would carry no G41/G42): nothing is handed over.
TEST_F(SectionCutTest, TheSetupContourKeepsTheToolsRadiusOffTheWall) {
  struct Case {
    const char* what;
    Taper taper;
    double offset;
    std::int32_t offsetFlags;
    bool built = true;
  };
  for (const Case& c : {Case{"plain", {}, 5.0, 3}, Case{"with stock", {.stock = 0.5}, 5.5, 3},
                        Case{"compensated by the machine", {.compensation = 1}, 0.0, 0, false},
                        Case{"on the centre's path", {.centreOnContour = 1}, 0.0, 0},
                        Case{"compensated, with stock", {.compensation = 1, .stock = 0.5}, 0.5, 3, false}}) {
    SCOPED_TRACE(c.what);
    ResetForAnotherJob();
    RunTaper(c.taper);
    const handover::NcElement* setup = nullptr;
    for (const handover::NcElement& e : builder_->Elements()) {
      if (e.code == 0x7140) setup = &e;
    }
    if (!c.built) {
      EXPECT_EQ(setup, nullptr);
      continue;
    }
    ASSERT_NE(setup, nullptr);
    EXPECT_DOUBLE_EQ(setup->d1, c.offset);
    EXPECT_EQ(setup->flags & 3, c.offsetFlags);
  }
}

// The companion runs it: down at the cut-in point, along its lead to where
// it meets the offset contour (5 inside the rectangle), then section after
// section along that contour, a pitch on each time at the pitch feed, to
// where the exit's lead meets it. The taper hands over no depth: the
// sections run at the level the approach leaves (the part's top). A
// negative pitch walks the same way back, from the exit's crossing to the
// cut-in's. A cut-in point outside the rectangle (in the part) only gives
// the line the tool comes in along: it comes down above where that line
// meets the offset contour, never at the point. The independent check finds
// no move nearer the walls than the tool's radius, and none outside the
// rectangle.
TEST_F(SectionCutTest, TheSectionsRunAlongTheOffsetContourFromTheCutInToTheExit) {
  struct Case {
    double pitch;
    std::array<double, 2> cutIn, first, last;
  };
  const std::vector<std::array<double, 2>> offsetContour = {{5, 5}, {95, 5}, {95, 55}, {5, 55}, {5, 5}};
  for (const Case& c : {Case{kPitch, {50, 20}, {50, 5}, {5, 30}}, Case{-kPitch, {50, 20}, {5, 30}, {50, 5}},
                        Case{kPitch, {50, -20}, {50, 5}, {5, 30}}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " cut-in " << c.cutIn[0] << " " << c.cutIn[1]);
    ResetForAnotherJob();
    const CheckResult r = RunTaper({.pitch = c.pitch, .cutIn = c.cutIn});
    if (!ExpectRanClean(r)) return;
    const testsupport::ContourCheckResult verdicts = Judge(r);
    for (const testsupport::Verdict v : {testsupport::Verdict::kGouge, testsupport::Verdict::kWrongSide}) {
      EXPECT_FALSE(verdicts.Has(v)) << verdicts.Describe() << r.nc;
    }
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
    std::vector<testsupport::DrawnElement> path;
    for (std::size_t i = 0; i + 1 < offsetContour.size(); ++i) {
      path.push_back(testsupport::DrawnLine(offsetContour[i][0], offsetContour[i][1], offsetContour[i + 1][0],
                                            offsetContour[i + 1][1]));
    }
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
        EXPECT_LT(testsupport::DistanceFromContour(path, x, y), 1e-6) << "line " << m.line;
      }
    }
    EXPECT_NEAR(along, 210.0, 1e-6) << r.nc;
  }
}

// A taper cut along its contour, not by sections: the contour command's
// offset is the tool's radius and the stock, as a plane contour's is, unless
// the contour is the tool's centre path (then the stock alone); a step that
// asks the machine to offset the tool is not built. Handed over with the stock alone, the tool's
// centre ran on the drawn rectangle and the tool cut its radius into the
// part all round. A run with an offset is judged by the independent check
// against the walls at that offset.
TEST_F(SectionCutTest, ACutAlongTheContourKeepsTheToolsRadiusOffTheWall) {
  constexpr std::int32_t kAlongTheContour = 0;
  struct Case {
    const char* what;
    Taper taper;
    double offset;  // of the contour command, left of the contour as drawn
    bool built = true;
  };
  for (const Case& c : {Case{"plain", {.stepMode = kAlongTheContour}, 5.0},
                        Case{"with stock", {.stock = 0.5, .stepMode = kAlongTheContour}, 5.5},
                        Case{"compensated by the machine", {.compensation = 1, .stepMode = kAlongTheContour}, 0.0, false},
                        Case{"on the centre's path", {.centreOnContour = 1, .stepMode = kAlongTheContour}, 0.0}}) {
    SCOPED_TRACE(c.what);
    ResetForAnotherJob();
    const CheckResult r = RunTaper(c.taper);
    const std::vector<handover::NcElement> contour = WithCode(builder_->Elements(), 0x7100);
    if (!c.built) {
      EXPECT_TRUE(contour.empty());
      continue;
    }
    ASSERT_EQ(contour.size(), 1u);
    EXPECT_DOUBLE_EQ(contour[0].d1, c.offset);
    EXPECT_EQ(contour[0].flags & 3, c.offset != 0.0 ? 3 : 0);
    if (!ExpectRanClean(r) || c.offset == 0.0) continue;
    testsupport::ContourCut cut;
    for (const DrawnPiece& p : Rectangle()) {
      cut.contour.push_back({p.from[0], p.from[1], p.to[0], p.to[1], p.radius, p.centre[0], p.centre[1]});
    }
    cut.toolRadius = c.offset;
    cut.side = testsupport::CutSide::kLeft;
    cut.partTop = 10.0;
    cut.depths = {0.0};
    const testsupport::ContourCheckResult verdicts = testsupport::CheckContourCut(cut, r.check.moves);
    for (const testsupport::Verdict v : {testsupport::Verdict::kGouge, testsupport::Verdict::kWrongSide}) {
      EXPECT_FALSE(verdicts.Has(v)) << verdicts.Describe() << r.nc;
    }
  }
}

// Walked back (a negative pitch), the pass begins where the exit's line
// meets the offset contour: the tool comes down there once, as it comes
// down where the cut-in's lead meets it walking forward. It came down at
// the exit's point first, fed back up, and came down again at the crossing;
// an exit point in the part (left of the rectangle) brought it down there,
// and the guard stopped the run.
TEST_F(SectionCutTest, WalkedBackTheToolComesDownOnceWhereTheExitsLineMeetsTheContour) {
  for (const std::array<double, 2> exit : {std::array{20.0, 30.0}, std::array{-20.0, 30.0}}) {
    SCOPED_TRACE(testing::Message() << "exit " << exit[0] << " " << exit[1]);
    ResetForAnotherJob();
    const CheckResult r = RunTaper({.pitch = -kPitch, .exit = exit});
    if (!ExpectRanClean(r)) return;
    std::vector<std::array<double, 2>> descents;
    for (const CanonMove& m : r.check.moves) {
      if (m.z < m.fromZ - 1e-9 && m.z < 1e-6) descents.push_back({m.x, m.y});
    }
    ASSERT_EQ(descents.size(), 1u) << r.nc;
    EXPECT_NEAR(descents[0][0], 5.0, 1e-6) << r.nc;
    EXPECT_NEAR(descents[0][1], 30.0, 1e-6) << r.nc;
    const testsupport::ContourCheckResult verdicts = Judge(r);
    for (const testsupport::Verdict v : {testsupport::Verdict::kGouge, testsupport::Verdict::kWrongSide}) {
      EXPECT_FALSE(verdicts.Has(v)) << verdicts.Describe() << r.nc;
    }
  }
}

// A contour of one or two elements: a whole circle drawn as one arc (from
// a point at 12 degrees, and from one on +X), and as two half circles. The
// SET TO crossings are found on its offset circle and the sections run
// along it, inside it. Drawn from the point at 12 degrees, the offset
// circle's end came out a hair past its start, the scan took the circle
// for an arc of no length, and the run stopped with error 16 before the
// tool moved.
TEST_F(SectionCutTest, AContourOfOneOrTwoArcsIsCutBySections) {
  struct Case {
    const char* what;
    DrawnContour circle;
    std::array<double, 2> cutIn, exit;
  };
  for (const Case& c :
       {Case{"one arc from 12 degrees",
             {Arc(40.667697, 8.882899, 40.667697, 8.882899, 0, 0, 41.626523613230603)},
             {-16.9436, -29.0458},
             {-25.5473, -21.865}},
        Case{"one arc from +X", {Arc(30, 0, 30, 0, 0, 0, 30)}, {0, -22}, {-22, 0}},
        Case{"two half circles", {Arc(30, 0, -30, 0, 0, 0, 30), Arc(-30, 0, 30, 0, 0, 0, 30)}, {0, -22}, {-22, 0}}}) {
    for (const double pitch : {kPitch, -kPitch}) {
      SCOPED_TRACE(testing::Message() << c.what << ", pitch " << pitch);
      ResetForAnotherJob();
      const CheckResult r = RunTaper({.pitch = pitch, .cutIn = c.cutIn, .exit = c.exit, .contour = c.circle});
      if (!ExpectRanClean(r)) return;
      testsupport::ContourCut cut;
      for (const DrawnPiece& p : c.circle) {
        cut.contour.push_back({p.from[0], p.from[1], p.to[0], p.to[1], p.radius, p.centre[0], p.centre[1]});
      }
      cut.toolRadius = 5.0;
      cut.side = testsupport::CutSide::kLeft;
      cut.partTop = 10.0;
      cut.depths = {0.0};
      const testsupport::ContourCheckResult verdicts = testsupport::CheckContourCut(cut, r.check.moves);
      for (const testsupport::Verdict v : {testsupport::Verdict::kGouge, testsupport::Verdict::kWrongSide}) {
        EXPECT_FALSE(verdicts.Has(v)) << verdicts.Describe() << r.nc;
      }
    }
  }
}

// Two square rooms side by side joined by a neck, cut by sections with a
// tool of Ø10 from the first room's floor side round to its left side. The
// sections walk the curve of tool centres: through a neck wider than the
// tool into the second room and back; before a neck narrower than the tool
// the curve parts into rooms, and the sections go round the mouth of the
// neck within the first room, the walls of the neck and the second room
// named as not cut and the program marked unfinished. The walk offset side
// by side ran along the neck's offset sides into the wall, and the guard
// stopped the run (error 2069).
TEST_F(SectionCutTest, RoomsJoinedByANeckAreCutAsFarAsTheToolPasses) {
  struct Case {
    double neck;
    bool passes;
  };
  for (const Case& c : {Case{8.0, false}, Case{14.0, true}}) {
    SCOPED_TRACE(testing::Message() << "neck " << c.neck);
    const double top = 20.0 + c.neck;
    const DrawnContour rooms = Polyline({{0, 0}, {50, 0}, {50, 20}, {60, 20}, {60, 0}, {100, 0}, {100, 50}, {60, 50},
                                         {60, top}, {50, top}, {50, 50}, {0, 50}, {0, 0}});
    for (const double pitch : {kPitch, -kPitch}) {
      SCOPED_TRACE(testing::Message() << "pitch " << pitch);
      ResetForAnotherJob();
      const CheckResult r = RunTaper({.pitch = pitch, .cutIn = {25, 15}, .exit = {15, 30}, .contour = rooms});
      if (!ExpectRanClean(r)) return;
      testsupport::ContourCut cut;
      for (const DrawnPiece& p : rooms) {
        cut.contour.push_back({p.from[0], p.from[1], p.to[0], p.to[1], p.radius, p.centre[0], p.centre[1]});
      }
      cut.toolRadius = 5.0;
      cut.side = testsupport::CutSide::kLeft;
      cut.partTop = 10.0;
      cut.depths = {0.0};
      const testsupport::ContourCheckResult verdicts = testsupport::CheckContourCut(cut, r.check.moves);
      for (const testsupport::Verdict v : {testsupport::Verdict::kGouge, testsupport::Verdict::kWrongSide}) {
        EXPECT_FALSE(verdicts.Has(v)) << verdicts.Describe() << r.nc;
      }
      // The second room is cut only through a neck the tool passes.
      double farthest = 0.0;
      for (const CanonMove& m : r.check.moves) farthest = std::max(farthest, m.x);
      EXPECT_EQ(farthest > 60.0, c.passes) << r.nc;
      const std::string named = "＊＊＊ 口が工具より狭い凹み：輪郭 No.611 の 3 番目から 9 番目の要素は加工されません ＊＊＊";
      bool listed = false;
      for (const std::string& line : host.listLines) listed = listed || platform::Cp932ToUtf8(line) == named;
      EXPECT_EQ(listed, !c.passes);
      EXPECT_EQ(!host.exclamationBoxes.empty(), !c.passes);
    }
  }
}

}  // namespace
}  // namespace dorn::test
