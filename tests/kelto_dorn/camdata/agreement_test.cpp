// The hand-over as the companion reads it: a drawing made here goes through
// CreateCamData, the companion's job load takes the files, and each field it
// reads is compared with the drawing's; then the companion writes the NC
// program and rs274 reads it back: every block accepted, the tool at the
// drawing's holes and depths.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/paths.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"
#include "tests/kelto_qup/support/handover_builder.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;
using handover::NcElement;

class AgreementTest : public CompanionAgreementTest {
 protected:
  // The index of the first element of that code in the companion's table.
  static int IndexOf(qup::RunContext& run, std::int32_t code) {
    for (int i = 0; i < run.elements.ElementCount; ++i) {
      if (run.elements[i].code == code) return i;
    }
    return -1;
  }
};

const std::vector<Point> kHoles = {{10.0, 15.0}, {30.0, 15.0}, {50.0, 15.0}, {70.0, 25.0}};

HoleDefinition PeckDrilling() {
  HoleDefinition h;
  h.cycle = 83;
  h.peck = 2.5f;
  h.feed = 120.0f;
  h.rPoint = 2.0;
  h.bottom = -12.0;
  h.zOrigin = 50.0;
  h.atcOriginX = 5.0;
  h.atcOriginY = 6.0;
  h.atc = 7;
  h.spindle = 1500;
  return h;
}

TEST_F(AgreementTest, EveryHoleFieldReadsAsTheDrawingSaysIt) {
  AddPointCurve(501, kHoles);
  HoleDefinition h = PeckDrilling();
  h.dwell = 0.5f;
  h.repeat = 2;
  AddHoleDefinition(h);
  OrderAllItems();
  const CamBuildResult built = Build();
  ASSERT_TRUE(built.written) << built.failure;

  auto run = LoadInCompanion();
  run->InitNcJob();
  ASSERT_NE(run->ReadJobFiles(), qup::kStopRun);
  const int hole = IndexOf(*run, 0x6800);
  ASSERT_GE(hole, 0);
  // The hole range resolves to the four points of the curve, in order.
  const qup::FixedPointPair range = qup::SplitFixedPoint(run->elements[hole].d4);
  ASSERT_EQ(range.millionths - range.whole + 1, kHoles.size());
  for (std::size_t i = 0; i < kHoles.size(); ++i) {
    const NcElement& p = run->elements[static_cast<int>(range.whole + i)];
    EXPECT_EQ(p.code, 0x1100);
    EXPECT_EQ(p.d4, kHoles[i].x);
    EXPECT_EQ(p.d5, kHoles[i].y);
  }
  // The companion's own reading of the hole values.
  run->R2 = run->elements[hole];
  run->job.ToolMapSlot = 1;
  run->job.FeedOverride = 1.0;
  run->LoadHoleValues();
  const qup::HoleValues& v = run->job.Hole;
  EXPECT_EQ(v.Bottom, h.bottom);
  EXPECT_EQ(v.RLevel, h.rPoint);
  EXPECT_EQ(v.CycleCode, h.cycle);
  EXPECT_EQ(v.Feed, h.feed);
  EXPECT_EQ(v.PeckDepth, h.peck);
  EXPECT_EQ(v.Dwell, h.dwell);
  EXPECT_EQ(v.RepeatCount, h.repeat);
  EXPECT_EQ(v.Diameter, h.diameter);
  EXPECT_EQ(v.TipLength, h.tipLength);

  // The process start: the start point and the tool.
  const int start = IndexOf(*run, 0x6110);
  ASSERT_GE(start, 0);
  const NcElement& s = run->elements[start];
  EXPECT_EQ(s.d4, h.atcOriginX);
  EXPECT_EQ(s.d5, h.atcOriginY);
  EXPECT_EQ(s.d3, h.zOrigin);
  EXPECT_EQ(s.d6, h.spindle);
  EXPECT_EQ(s.d7, h.atc);
  // The tool map the companion loaded.
  ASSERT_EQ(run->output.ToolMap.size(), 1u);
  const handover::ToolMapRecord& tool = run->output.ToolMap[0];
  EXPECT_EQ(tool.atcNumber, h.atc);
  EXPECT_EQ(tool.diameter, h.diameter);
  EXPECT_EQ(tool.feed, h.feed);
  EXPECT_EQ(tool.machiningKind, 0xB400);
  EXPECT_EQ(tool.holeRPointZ, h.rPoint);
  EXPECT_EQ(tool.stepValue48, h.bottom);
}

TEST_F(AgreementTest, CompanionDrillsTheDrawingsHolesToTheirDepth) {
  AddPointCurve(501, kHoles);
  const HoleDefinition h = PeckDrilling();
  AddHoleDefinition(h);
  OrderAllItems();
  ASSERT_TRUE(Build().written);

  auto run = LoadInCompanion();
  run->InitNcJob();
  ASSERT_EQ(run->StartNcCreation(), 0);
  EXPECT_TRUE(host.errorBoxes.empty());
  const std::string nc = NcText();
  EXPECT_NE(nc.find("T07M06"), std::string::npos) << nc;
  EXPECT_NE(nc.find("G83"), std::string::npos) << nc;

  const testsupport::MotionCheck check = testsupport::CheckNcMotion(home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC", home(),
                                                                    {.rLevel = h.rPoint, .startLevel = h.zOrigin});
  if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
  EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations);
  // Where the tool goes: the deepest feed of each hole, in the drawing's order.
  std::vector<testsupport::CanonMove> bottoms;
  for (const testsupport::CanonMove& m : check.moves) {
    if (m.kind != testsupport::CanonMove::Kind::kFeed) continue;
    if (!bottoms.empty() && bottoms.back().x == m.x && bottoms.back().y == m.y) {
      if (m.z < bottoms.back().z) bottoms.back() = m;
    } else {
      bottoms.push_back(m);
    }
  }
  ASSERT_EQ(bottoms.size(), kHoles.size()) << check.trace;
  for (std::size_t i = 0; i < kHoles.size(); ++i) {
    EXPECT_DOUBLE_EQ(bottoms[i].x, kHoles[i].x);
    EXPECT_DOUBLE_EQ(bottoms[i].y, kHoles[i].y);
    EXPECT_DOUBLE_EQ(bottoms[i].z, h.bottom);
    EXPECT_TRUE(bottoms[i].cannedCycle);
  }
}

// Fields the writer fills by its own rule where the layout of the
// stream leaves it open, read back as the companion reads them:
// - a Z repeat writes no repeat end (0x7700) after its group: its call runs
//   every pass itself, and an end that jumped back to the cut-in would run
//   the call again inside itself (the multi-piece copies' counted ends are
//   followed to the copies' places in condition_nc_test.cpp);
// - the repeat call (0x7800) names no group (d4 0): the group follows it, up
//   to its overrun; its depths carry no corner radius of the tool (no
//   pending flag is ever set);
// - the process start's d8 (the feed factor in percent) is 0: the companion
//   takes 100 %, the tool's own feed;
// - the tool map's compensation side (+184) is 0 without compensation (the
//   tool record has no value of its own there; a milling step asking for
//   the machine's compensation is left out of the NC build, see the
//   condition table in condition_blocks_test.cpp).
TEST_F(AgreementTest, FieldsLeftOpenReadAsTheWriterMeansThem) {
  AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}});
  const std::int32_t compensation[] = {0, 0, 0};
  int number = 10000;
  for (std::int32_t bits : compensation) {
    MachiningDefinition d = MakePlaneContourDefinition(number, 601);
    number += 1000;
    d.stepTools[0].cornerRadius = 2.0f;
    d.stepTools[0].feed = 350.0f;
    d.steps[0].compensationOn = bits;
    d.steps[0].repeat[0] = RepeatBlock{1, 0, 0, 2, -2.0, -3.0, -5.0};
    StoreDefinition(d, "輪郭加工");
  }
  OrderAllItems();
  ASSERT_TRUE(Build().written);
  const std::vector<NcElement>& e = builder_->Elements();
  const std::vector<NcElement> calls = WithCode(e, 0x7800);
  const std::vector<NcElement> repeats = WithCode(e, 0x7700);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_TRUE(repeats.empty());
  for (const NcElement& call : calls) {
    EXPECT_EQ(call.d4, 0.0);
    EXPECT_EQ(call.d1, -2.0);
    EXPECT_EQ(call.d3, -5.0);
  }
  for (const NcElement& start : WithCode(e, 0x6110)) EXPECT_EQ(start.d8, 0.0);
  ASSERT_EQ(builder_->ToolMap().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(builder_->ToolMap()[i].compensationSide, compensation[i]);

  auto run = LoadInCompanion();
  // The feed of the process is the tool's.
  const int start = IndexOf(*run, 0x6110);
  ASSERT_GE(start, 0);
  run->R2 = run->elements[start];
  run->RunProcessStart();
  EXPECT_EQ(run->job.FeedOverride, 1.0);
}

}  // namespace
}  // namespace dorn::test
