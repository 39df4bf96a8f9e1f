// The thread a screw program cuts, judged against the thread's own shape:
// a V, a square and a round groove cut by a 2 mm flat-ended tool in lateral
// passes across the whole section, for both hands, one way and to and fro,
// from the definition through the builder, the companion's run and rs274's
// reading of the program (X, the radius Z and A).
//
// The check shares nothing with the engine: the groove is a helix of
// constant pitch whose walls at each radius are formulas of the section,
// and the tool is a cylinder whose axis points at the screw's axis. Along
// every move rs274 made (sampled, as the machine interpolates the three
// axes), the tool's end and its side at several heights are turned into the
// work's frame (the tool stands at the work's angle A, the NC convention),
// and each point's clearance from the groove is measured across the helix
// in the developed plane at its own radius. The program must never enter
// the thread (every move, rapids included), must touch the groove at the
// end of every cutting move (it cuts something), and must follow the lead
// exactly: in a right-hand thread A turns forward as X advances, in a
// left-hand one backward, 360 degrees per pitch.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kelto_dorn/camdata/screw_lead_table.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"
#include "shared/handover/screw_lead_record.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

constexpr double kWorkRadius = 20.0;
constexpr double kPitch = 10.0;
constexpr double kToolRadius = 1.0;
// Every section lies about X 4 from the lead, narrower than the pitch.
constexpr double kSectionMiddle = 4.0;
// How far the program may come into the thread (mm): the output's rounding
// (X and the radius to 0.001, A to 0.001 degrees) and the footprint's
// sampling.
constexpr double kIntoWall = 0.003;
// How near the groove the tool's end must come where it cuts (mm).
constexpr double kTouching = 0.004;

// A section of the groove in the plane of the axial position X (from the
// lead) and the radius: its drawing, and the same shape as formulas.
struct Section {
  const char* name;
  // As drawn (never used by the check): the points of its lines, or for a
  // round section none and one arc from (0.5, 20) under its centre (4, 20)
  // to (7.5, 20).
  std::vector<Point> drawn;
  // The open part of the groove at radius rho (rho below the work's
  // radius): the X from the lead between its two walls; false below the
  // groove's bottom.
  std::function<bool(double rho, double& left, double& right)> open;
  // The radius of the groove's bottom (or of the work beside it) at X.
  std::function<double(double x)> bottom;
};

// One move of rs274's trace: where it ends and how it gets there.
struct Move {
  bool feed = true;
  double x = 0.0, z = 0.0, a = 0.0;
};

std::vector<Move> Moves(const testsupport::MotionCheck& check) {
  std::vector<Move> moves;
  const std::regex move(R"(STRAIGHT_(FEED|TRAVERSE)\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+), ([-0-9.]+),)");
  std::istringstream in(check.trace);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_search(line, m, move)) moves.push_back({m[1] == "FEED", std::stod(m[2]), std::stod(m[4]), std::stod(m[5])});
  }
  return moves;
}

// The clearance of a point of the tool at axial position x, radius rho and
// angle phi (degrees) of the work from the thread of `hand` (+1 right, -1
// left): across the helix to either wall in the developed plane of its
// radius, or down to the bottom; negative inside the thread.
double Clearance(const Section& s, double hand, double x, double rho, double phi) {
  if (rho >= kWorkRadius) return rho - kWorkRadius;
  // The lead of a right-hand thread advances with the angle; the thread
  // comes round again one pitch on, so A is known to the turn only.
  double along = x - kPitch * hand * phi / 360.0;
  along -= kPitch * std::round((along - kSectionMiddle) / kPitch);
  double clearance = rho - s.bottom(along);
  double left = 0.0, right = 0.0;
  if (s.open(rho, left, right)) {
    const double across = 1.0 / std::hypot(1.0, kPitch / (2.0 * std::numbers::pi * rho));
    clearance = std::min({clearance, (along - left) * across, (right - along) * across});
  }
  return clearance;
}

// The least clearance of the tool standing with its end at radius z, at x
// and at the work's angle a: its end (centre and rim) and its rim at
// heights above it up to the work's surface.
double ToolClearance(const Section& s, double hand, double x, double z, double a) {
  constexpr int kRim = 48;
  if (z >= kWorkRadius) return z - kWorkRadius;
  double least = std::numeric_limits<double>::infinity();
  least = std::min(least, Clearance(s, hand, x, z, a));
  for (const double rise : {0.0, 0.05, 0.2, 0.5, 1.0, 2.0, 3.0, 4.0}) {
    const double t = z + rise;
    if (t > kWorkRadius + 0.01) break;
    for (int k = 0; k < kRim; ++k) {
      const double psi = 2.0 * std::numbers::pi * k / kRim;
      const double along = kToolRadius * std::cos(psi), side = kToolRadius * std::sin(psi);
      const double rho = std::hypot(t, side);
      const double phi = a + std::atan2(side, t) * 180.0 / std::numbers::pi;
      least = std::min(least, Clearance(s, hand, x + along, rho, phi));
    }
  }
  return least;
}

const Section kSections[] = {
    {"a V of 90 degrees, 8 wide and 4 deep",
     {{0, 20}, {4, 16}, {8, 20}},
     [](double rho, double& l, double& r) {
       if (rho < 16.0) return false;
       l = 4.0 - (rho - 16.0), r = 4.0 + (rho - 16.0);
       return true;
     },
     [](double x) { return x <= 0.0 || x >= 8.0 ? kWorkRadius : 16.0 + std::fabs(x - 4.0); }},
    {"a square, 6 wide and 3 deep",
     {{1, 20}, {1, 17}, {7, 17}, {7, 20}},
     [](double rho, double& l, double& r) {
       if (rho < 17.0) return false;
       l = 1.0, r = 7.0;
       return true;
     },
     [](double x) { return x <= 1.0 || x >= 7.0 ? kWorkRadius : 17.0; }},
    {"a half round of radius 3.5",
     {},
     [](double rho, double& l, double& r) {
       if (rho < 16.5) return false;
       const double half = std::sqrt(std::max(0.0, 3.5 * 3.5 - (20.0 - rho) * (20.0 - rho)));
       l = 4.0 - half, r = 4.0 + half;
       return true;
     },
     [](double x) {
       return std::fabs(x - 4.0) >= 3.5 ? kWorkRadius : 20.0 - std::sqrt(3.5 * 3.5 - (x - 4.0) * (x - 4.0));
     }},
};

// Every move, sampled as the machine interpolates it: never into the thread.
void ExpectClearOfTheThread(const Section& section, double hand, const std::vector<Move>& moves) {
  double worst = std::numeric_limits<double>::infinity();
  std::size_t worstMove = 0;
  for (std::size_t i = 1; i < moves.size(); ++i) {
    const Move& from = moves[i - 1];
    const Move& to = moves[i];
    if (from.z >= kWorkRadius && to.z >= kWorkRadius) continue;
    // Samples no more than 0.02 apart along X and the radius, 0.2 degrees
    // round A.
    const int samples = static_cast<int>(std::clamp(
        std::ceil(std::max({std::fabs(to.x - from.x) / 0.02, std::fabs(to.z - from.z) / 0.02, std::fabs(to.a - from.a) / 0.2})),
        4.0, 20000.0));
    for (int k = 1; k <= samples; ++k) {
      const double u = static_cast<double>(k) / samples;
      const double c = ToolClearance(section, hand, from.x + u * (to.x - from.x), from.z + u * (to.z - from.z),
                                     from.a + u * (to.a - from.a));
      if (c < worst) worst = c, worstMove = i;
    }
  }
  EXPECT_GE(worst, -kIntoWall) << "into the thread by " << -worst << " on the move to X" << moves[worstMove].x << " Z"
                               << moves[worstMove].z << " A" << moves[worstMove].a << " from X"
                               << moves[worstMove - 1].x << " Z" << moves[worstMove - 1].z << " A"
                               << moves[worstMove - 1].a;
}

class ScrewFlankTest : public CompanionAgreementTest, public ::testing::WithParamInterface<int> {
 protected:
  // A YZ base circle and the XZ groove, a lead of constant pitch over two
  // turns, and one screw step across the whole section in passes of 12.5
  // percent, 4 degrees a move.
  void AddScrew(const Section& section, bool rightHand, bool alternating, double first = 0.0, double pick = 12.5,
                double last = 100.0, double toolRadius = kToolRadius) {
    AddLineCurve(711, {{-20, 0}, {20, 0}}, 0, "BASE");
    if (!section.drawn.empty()) {
      AddLineCurve(712, section.drawn, 0, "GROOVE");
    } else {
      CurveRecord c;
      c.key = 712;
      c.first = GetFigureCount(kTableCurves);
      g_figureTableSelector = kTableCurves;
      ClearCurrentFigure();
      g_curFigure.kind = kKindArc;
      g_curFigure.start = {0.5, 20.0};
      g_curFigure.end = {7.5, 20.0};
      g_curFigure.centre = {4.0, 20.0};
      g_curFigure.radius = 3.5;  // counter-clockwise: under the centre
      ASSERT_TRUE(AppendFigure(0));
      c.end = GetFigureCount(kTableCurves);
      platform::SetFieldText(c.name, "GROOVE");
      g_curveTable[static_cast<std::size_t>(g_curveCount++)] = c;
      g_figureTableSelector = 0;
    }
    const std::int32_t keys[2] = {701, 702};
    const std::int32_t kinds[2] = {static_cast<std::int32_t>(SurfaceKind::Yz), static_cast<std::int32_t>(SurfaceKind::Xz)};
    for (int i = 0; i < 2; ++i) {
      SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(i)];
      s = ResetSurfaceDefinition();
      s.key = keys[i];
      s.kind = kinds[i];
      s.mode = 2;
      s.baseLine1 = 711 + i;
      s.curvesA[0] = 711 + i;
      g_surfaceIndexTable.records[static_cast<std::size_t>(i)] =
          DefinitionIndexRecord{kIndexRecordSurface, keys[i], i, s.kind, "S"};
    }
    g_surfaceIndexTable.count = 2;
    std::filesystem::create_directories(handover::ScrewLeadFilePath(g_drawingHeader).parent_path());
    ASSERT_TRUE(handover::WriteScrewLeadTable(handover::ScrewLeadFilePath(g_drawingHeader),
                                              ScrewLeadProfile(kPitch, kPitch, 720.0))
                    .ok());

    MachiningDefinition d = MakePlaneContour(711);
    d.kind = 0xF700;
    d.curves[0] = CurveListItem{1, keys[0], keys[1], 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    d.value[0] = 4.0;  // STEP: degrees per move
    StepCondition& c = d.steps[0];
    c.stepMode = rightHand ? 1 : 0;  // 回転方向
    c.chamferSize = 2.0 * kWorkRadius;
    c.zone1X = 0.0;    // TOP
    c.zone2X = 720.0;  // BOTTOM
    c.toolMoveZ = 30.0;
    c.word208 = alternating ? 1 : 0;
    c.repeat[0].first = first;
    c.repeat[0].second = pick;
    c.repeat[0].third = last;
    d.stepTools[0].diameter = static_cast<float>(2.0 * toolRadius);
    StoreDefinition(d, "スクリュー_1");
    OrderAllItems();
  }
};

TEST_P(ScrewFlankTest, TheToolFollowsTheThreadAndNeverEntersItsFlanks) {
  const Section& section = kSections[GetParam()];
  SCOPED_TRACE(section.name);
  for (const bool rightHand : {true, false}) {
    for (const bool alternating : {false, true}) {
      SCOPED_TRACE(std::string(rightHand ? "right-hand" : "left-hand") + (alternating ? ", to and fro" : ", one way"));
      const double hand = rightHand ? 1.0 : -1.0;
      AddScrew(section, rightHand, alternating);
      const CamBuildResult built = Build();
      ASSERT_TRUE(built.written);
      ASSERT_TRUE(built.skipped.empty()) << platform::Cp932ToUtf8(built.skipped.front());
      auto run = LoadInCompanion();
      run->InitNcJob();
      ASSERT_EQ(run->StartNcCreation(), 0);
      ASSERT_TRUE(host.errorBoxes.empty()) << platform::Cp932ToUtf8(host.errorBoxes.front());
      const std::string nc = NcText();
      const testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), {});
      if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
      const std::vector<Move> moves = Moves(check);
      ASSERT_GT(moves.size(), 100u) << nc.substr(0, 2000);

      ExpectClearOfTheThread(section, hand, moves);

      // The cuts: runs of feed moves ending inside the work. Each cutting
      // move ends with the tool touching the groove; within a run X
      // follows the lead of A exactly.
      int cuts = 0, passes = 0;
      std::size_t i = 0;
      while (i < moves.size()) {
        if (!(moves[i].feed && moves[i].z < kWorkRadius - 1e-6)) {
          ++i;
          continue;
        }
        std::vector<Move> cut;
        while (i < moves.size() && moves[i].feed && moves[i].z < kWorkRadius - 1e-6) cut.push_back(moves[i++]);
        ++cuts;
        for (const Move& m : cut) {
          EXPECT_LE(ToolClearance(section, hand, m.x, m.z, m.a), kTouching) << "cuts nothing at X" << m.x << " Z" << m.z
                                                                         << " A" << m.a;
        }
        // The moves along the helix: the runs at one radius while A turns
        // and X keeps to one place across the lead (a link between two
        // passes of 往復 moves across it).
        auto across = [&](const Move& m) { return m.x - kPitch * hand * m.a / 360.0; };
        std::size_t k = 1;
        while (k < cut.size()) {
          std::vector<Move> helix{cut[k - 1]};
          while (k < cut.size() && std::fabs(cut[k].z - cut[k - 1].z) < 1e-9 &&
                 std::fabs(cut[k].a - cut[k - 1].a) > 1e-9 && std::fabs(across(cut[k]) - across(cut[k - 1])) < 0.01)
            helix.push_back(cut[k++]);
          ++k;
          if (helix.size() < 20) continue;
          ++passes;
          const double offset = across(helix.front());
          for (const Move& m : helix) EXPECT_NEAR(across(m), offset, 0.0012) << "off the lead at X" << m.x << " A" << m.a;
          // Two turns and the steps on either side within one step: the
          // angles run from 90 degrees before TOP in steps of 4, so from -2
          // to 722.
          EXPECT_NEAR(std::fabs(helix.back().a - helix.front().a), 724.0, 0.01);
        }
      }
      // One pass for each lateral position inside the work (the two ends of
      // each section lie on the work's surface).
      EXPECT_EQ(passes, 7) << nc.substr(0, 3000);
      EXPECT_GE(cuts, 1);
      TearDown();
      SetUp();
    }
  }
}

// A run of 往復 passes down one flank of the V: the last pass ends in the
// groove against the flank, and the tool leaves along the radius before
// the part turns, whatever follows the step.
TEST_F(ScrewFlankTest, TheLastPassOfToAndFroLeavesTheGrooveBeforeThePartTurns) {
  for (const bool rightHand : {true, false}) {
    SCOPED_TRACE(rightHand ? "right-hand" : "left-hand");
    AddScrew(kSections[0], rightHand, true, 12.5, 6.25, 25.0);
    ASSERT_TRUE(Build().written);
    auto run = LoadInCompanion();
    run->InitNcJob();
    ASSERT_EQ(run->StartNcCreation(), 0);
    ASSERT_TRUE(host.errorBoxes.empty()) << platform::Cp932ToUtf8(host.errorBoxes.front());
    const testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), {});
    if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
    const std::vector<Move> moves = Moves(check);
    ExpectClearOfTheThread(kSections[0], rightHand ? 1.0 : -1.0, moves);
    // After the last cut, nothing turns the part until the tool is out.
    std::size_t last = moves.size();
    while (last > 0 && !(moves[last - 1].feed && moves[last - 1].z < kWorkRadius)) --last;
    ASSERT_GT(last, 0u);
    for (std::size_t i = last; i < moves.size(); ++i) {
      if (moves[i - 1].z < kWorkRadius) {
        EXPECT_EQ(moves[i].a, moves[i - 1].a) << "turns with the tool in the groove: to X" << moves[i].x << " Z"
                                              << moves[i].z << " A" << moves[i].a;
      }
    }
    TearDown();
    SetUp();
  }
}

// A tool wider than the groove's mouth cannot cut any point of it without
// cutting the flanks: the run stops, numbered, before the tool comes down
// into the work.
TEST_F(ScrewFlankTest, AToolWiderThanTheGrooveStopsTheRun) {
  struct Case {
    int section;
    double toolRadius;
  };
  for (const Case& c : {Case{0, 4.5}, Case{1, 3.2}, Case{2, 3.6}}) {
    SCOPED_TRACE(kSections[c.section].name);
    AddScrew(kSections[c.section], true, false, 0.0, 12.5, 100.0, c.toolRadius);
    ASSERT_TRUE(Build().written);
    auto run = LoadInCompanion();
    run->InitNcJob();
    EXPECT_NE(run->StartNcCreation(), 0);
    ASSERT_EQ(host.errorBoxes.size(), 1u);
    EXPECT_NE(platform::Cp932ToUtf8(host.errorBoxes[0]).find("ERROR.2073"), std::string::npos)
        << platform::Cp932ToUtf8(host.errorBoxes[0]);
    // Nothing fed into the work.
    const std::string nc = std::filesystem::exists(NcPath()) ? NcText() : std::string();
    EXPECT_EQ(nc.find("G01"), std::string::npos) << nc;
    TearDown();
    SetUp();
    host = qup::RecordingHost{};
  }
}

std::string SectionName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"Vee", "Square", "Round"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Sections, ScrewFlankTest, ::testing::Values(0, 1, 2), SectionName);

}  // namespace
}  // namespace dorn::test
