// A model definition over an XZ surface, made as the dialogs make it, from
// the CAM data builder to the companion's NC program: the surface command
// carries the step's section pitch and the model's 0x6400 its base pitch,
// and every point the tool cuts at lies on the drawn roof.
#include <cmath>
#include <map>
#include <set>

#include "kelto_dorn/surfaces/surface_state.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

constexpr std::int32_t kSurfaceKey = 901;
constexpr double kOnSurface = 0.001;

// The roof over the guide X 0 .. 60: its section in (Y, Z) rises from
// (-30, 0) to the ridge (0, 20) and falls to (30, 0).
double RoofZ(double y) { return 20.0 - std::fabs(y) * 20.0 / 30.0; }

class ModelSurfaceTest : public CompanionAgreementTest {
 protected:
  // The XZ surface of the roof and a model step over it (base traverse,
  // one way), stored and ordered.
  void AddRoofModel(double sectionPitch, double basePitch) {
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "GUIDE");
    AddLineCurve(602, {{-30, 0}, {0, 20}, {30, 0}}, 0, "ROOF");
    SurfaceDefinition& s = g_surfaceSlots[0];
    s = ResetSurfaceDefinition();
    s.key = kSurfaceKey;
    s.kind = static_cast<std::int32_t>(SurfaceKind::Xz);
    s.mode = 2;
    s.baseLine1 = 601;
    s.curvesA[0] = 602;
    g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kSurfaceKey, 0, s.kind, "XZ"};
    g_surfaceIndexTable.count = 1;
    MachiningDefinition d = MakePlaneContour(601);
    d.kind = 0xF300;
    d.curves[0].key = kSurfaceKey;
    StepCondition& c = d.steps[0];
    c.stepMode = 4;
    c.areaCutValue = sectionPitch;
    c.chamferTipDiameter = basePitch;
    // The approach comes down 30 onto the first point (beside the roof).
    c.toolDownAmount = 30.0;
    StoreDefinition(d, "モデル加工");
    OrderAllItems();
  }
};

TEST_F(ModelSurfaceTest, SurfaceCommandCarriesThePitchesTheCompanionCutsOnTheRoof) {
  AddRoofModel(2.5, 3.0);
  ASSERT_TRUE(Build().written);
  const std::vector<handover::NcElement>& stream = builder_->Elements();
  int command = -1;
  for (std::size_t i = 0; i < stream.size(); ++i)
    if (stream[i].code == 0x8000) command = static_cast<int>(i);
  ASSERT_GE(command, 0);
  EXPECT_DOUBLE_EQ(stream[static_cast<std::size_t>(command)].d3, 2.5);
  int parameters = -1;
  for (int i = command; i >= 0 && parameters < 0; --i)
    if (stream[static_cast<std::size_t>(i)].code == 0x6400) parameters = i;
  ASSERT_GE(parameters, 0);
  EXPECT_DOUBLE_EQ(stream[static_cast<std::size_t>(parameters)].d4, 3.0);

  auto run = LoadInCompanion();
  run->InitNcJob();
  ASSERT_EQ(run->StartNcCreation(), 0);
  EXPECT_TRUE(host.errorBoxes.empty()) << (host.errorBoxes.empty() ? "" : host.errorBoxes.front());
  const testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), {.partTop = 20.0});
  if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
  EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations) << NcText();
  // Each line along X at one point of the section; no feed move ends
  // under the roof.
  std::map<long, std::set<long>> lines;  // Y (um) -> the stations its moves end at
  for (const testsupport::CanonMove& m : check.moves) {
    if (m.kind != testsupport::CanonMove::Kind::kFeed) continue;
    const bool over = std::fabs(m.y) > 30.0 + kOnSurface || m.x < -kOnSurface || m.x > 60.0 + kOnSurface;
    if (!over) EXPECT_GE(m.z, RoofZ(m.y) - kOnSurface) << "line " << m.line << " ends under the roof\n" << NcText();
    const bool along = std::fabs(m.x - m.fromX) > 1e-6 && std::fabs(m.y - m.fromY) < 1e-9 &&
                       std::fabs(m.z - m.fromZ) < 1e-9 && !over;
    if (!along) continue;
    EXPECT_NEAR(m.z, RoofZ(m.y), kOnSurface) << "line " << m.line;
    lines[std::lround(m.y * 1000.0)].insert({std::lround(m.fromX * 1000.0), std::lround(m.x * 1000.0)});
  }
  // The section is 2 x 36.056 long: lines 2.5 apart along it, the last
  // at its end; stations 3 apart from 0 to 60.
  const double sectionLength = 2.0 * std::hypot(30.0, 20.0);
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(std::ceil(sectionLength / 2.5) + 1)) << NcText();
  for (const auto& [y, stations] : lines) {
    ASSERT_EQ(stations.size(), 21u) << "line at Y " << y / 1000.0;
    EXPECT_EQ(*stations.begin(), 0);
    EXPECT_EQ(*stations.rbegin(), 60000);
  }
}

TEST_F(ModelSurfaceTest, StepWithoutSectionPitchGetsTwoMillimetres) {
  AddRoofModel(0.0, 3.0);
  ASSERT_TRUE(Build().written);
  for (const handover::NcElement& e : builder_->Elements())
    if ((e.code & 0xFF00) == 0x8000) EXPECT_DOUBLE_EQ(e.d3, 2.0);
}

}  // namespace
}  // namespace dorn::test
