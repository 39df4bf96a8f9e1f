// The surfaces of a drawing as Kelto_qup's job load takes them: one surface
// of every kind (REF in all seven reforms, a fillet with three R points)
// written by the real CAM data builder and loaded by the companion's own
// LoadJob. The load reports no error, every key value a record names
// resolves to the group it names, and each reform moves a known point as
// worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/ncout/element_prepass.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace dorn::test {
namespace {

class SurfaceHandoverTest : public CamDataTest {
 protected:
  // Stores `s` as the next surface with key 4000 + 100 x its position.
  std::int32_t Add(SurfaceDefinition s) {
    const int index = g_surfaceIndexTable.count;
    s.key = 4000 + 100 * index;
    g_surfaceSlots[static_cast<std::size_t>(index)] = s;
    DefinitionIndexRecord& r = g_surfaceIndexTable.records[static_cast<std::size_t>(index)];
    r = DefinitionIndexRecord{kIndexRecordSurface, s.key, index, s.kind, {}};
    platform::SetFieldText(r.name, "S" + std::to_string(s.key));
    g_surfaceIndexTable.count = index + 1;
    return s.key;
  }
  static SurfaceDefinition Of(SurfaceKind kind, int mode) {
    SurfaceDefinition s = ResetSurfaceDefinition();
    s.kind = static_cast<std::int32_t>(kind);
    s.mode = mode;
    return s;
  }
};

struct Point3 {
  double x, y, z;
};

// A modifier of a REF group applied to a point as its fields say (the
// companion's model builder and surface pass read them so): a move, a turn
// about the Z, X or Y axis through its centre, a mirror about its axis line,
// an offset along the normal (here +Z), a Z move.
Point3 Apply(const handover::NcElement& m, Point3 p, const qup::RunContext& run) {
  auto turn = [&](double& u, double& v, double cu, double cv) {
    const double du = u - cu, dv = v - cv;
    u = cu + m.d2 * du - m.d3 * dv;
    v = cv + m.d3 * du + m.d2 * dv;
  };
  switch (m.flags & 0xF00) {
    case 0x000:
      return {p.x + m.d4, p.y + m.d5, p.z};
    case 0x100:
    case 0x300:
      return {p.x, p.y, p.z + m.d1};
    case 0x200:
      turn(p.x, p.y, m.d4, m.d5);
      return p;
    case 0x600:
      turn(p.y, p.z, m.d4, m.d5);
      return p;
    case 0x700:
      turn(p.x, p.z, m.d4, m.d5);
      return p;
    case 0x400: {
      const handover::NcElement& axis = run.elements[static_cast<int>(qup::SplitFixedPoint(m.d1).whole)];
      const double ux = axis.d2, uy = axis.d3;  // the line's unit direction
      const double dx = p.x - axis.d6, dy = p.y - axis.d7;
      const double along = dx * ux + dy * uy;
      return {axis.d6 + 2 * along * ux - dx, axis.d7 + 2 * along * uy - dy, p.z};
    }
    default:
      ADD_FAILURE() << "a modifier of kind " << std::hex << (m.flags & 0xF00);
      return p;
  }
}

TEST_F(SurfaceHandoverTest, EverySurfaceKindLoadsWithEveryReferenceResolved) {
  AddLineCurve(601, {{0, 0}, {40, 0}});
  AddLineCurve(602, {{0, 10}, {40, 10}});
  AddLineCurve(603, {{0, 20}, {40, 20}});
  AddLineCurve(604, {{0, 30}, {40, 30}});
  AddLineCurve(605, {{-10, 0}, {-10, 40}});
  SurfaceDefinition s = Of(SurfaceKind::Xy, 1);
  s.baseLine1 = 601, s.curvesA[0] = 602, s.z1 = -1.0;
  const std::int32_t base = Add(s);
  s = Of(SurfaceKind::Xy, 2);
  s.baseLine1 = 603, s.curvesA[0] = 604, s.zSurface1 = base, s.x[0] = 15.0;
  const std::int32_t second = Add(s);
  s = Of(SurfaceKind::Xz, 0x1001);
  s.baseLine1 = 601, s.curvesA[0] = 602, s.curvesA[1] = 603, s.x[1] = 40.0;
  Add(s);
  s = Of(SurfaceKind::Yz, 2);
  s.baseLine1 = 601, s.curvesA[0] = 602;
  Add(s);
  s = Of(SurfaceKind::Gl, 0x1001);
  s.baseLine2 = 601, s.baseLine1 = 602, s.curvesA[0] = 603, s.curvesA[1] = 604, s.x[1] = 20.0;
  Add(s);
  s = Of(SurfaceKind::Bl, 1);
  s.baseLine1 = 601, s.baseLine2 = 603, s.curvesA[0] = 602, s.curvesB[0] = 604, s.zSurface2 = base;
  Add(s);
  s = Of(SurfaceKind::Roll, 0);
  s.baseLine1 = 605, s.x[0] = 5.0;
  Add(s);
  s = Of(SurfaceKind::Space, 0x1004);
  s.option = 1, s.baseLine1 = 601, s.curvesA[0] = 602, s.curvesA[1] = 603, s.x[1] = 30.0;
  Add(s);
  s = Of(SurfaceKind::XyRib, 5);
  s.baseLine1 = 601, s.curvesA[0] = 602, s.curvesB[0] = 605, s.curvesA[1] = 603, s.curvesB[1] = 604;
  Add(s);
  s = Of(SurfaceKind::BlRib, 5);
  s.baseLine1 = 601, s.baseLine2 = 604, s.curvesA[0] = 602, s.curvesB[0] = 605;
  Add(s);
  s = Of(SurfaceKind::Scale, 0x1003);
  s.baseLine1 = 601, s.curvesA[0] = 602, s.curvesA[1] = 603, s.x[1] = 45.0, s.x[30] = 20.0, s.y[30] = 5.0;
  Add(s);
  // REF in each reform, all of the base surface.
  std::map<std::int32_t, int> refModes;
  for (int mode = 1; mode <= 7; ++mode) {
    s = Of(SurfaceKind::Ref, mode);
    s.curvesB[0] = base;
    s.x[0] = 3.0, s.y[0] = 4.0, s.x[1] = 10.0, s.y[1] = 20.0, s.x[2] = 1.5;
    s.z1 = -2.0, s.z2 = 30.0;
    s.curvesA[0] = 605;
    refModes[Add(s)] = mode;
  }
  s = Of(SurfaceKind::Fillet, 3);
  s.zSurface1 = base, s.zSurface2 = second, s.baseLine1 = 601, s.baseLine2 = 602;
  for (int i = 0; i < 3; ++i) s.x[i] = 20.0 * i, s.x[16 + i] = 2.0 + i, s.y[16 + i] = 20.0 * i;
  const std::int32_t fillet = Add(s);
  s = Of(SurfaceKind::FilletWall, 1);
  s.option = 1, s.zSurface1 = base, s.zSurface2 = kNoCurveKey, s.baseLine1 = 601, s.x[16] = 5.0;
  Add(s);
  s = Of(SurfaceKind::PlusFillet, 2);
  s.option = 4, s.baseLine1 = s.baseLine2 = 601, s.zSurface1 = base, s.zSurface2 = second, s.x[16] = 4.0;
  s.curvesB[0] = 604;
  Add(s);

  const CamBuildResult built = Build();
  ASSERT_TRUE(built.written) << built.failure;
  EXPECT_TRUE(built.skipped.empty());
  const std::vector<handover::NcElement> written = builder_->Elements();

  qup::RecordingHost host;
  qup::RunContext run(host);
  run.job.Header = g_drawingHeader;
  run.job.Modes.StartMode = 4;
  ASSERT_EQ(run.LoadJob(), 0);
  EXPECT_TRUE(host.errorBoxes.empty()) << platform::Cp932ToUtf8(host.errorBoxes.front());
  ASSERT_GE(run.elements.ElementCount, static_cast<int>(written.size()));

  // Every key value names the group of that number.
  int references = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const handover::NcElement& before = written[i];
    const handover::NcElement& after = run.elements[static_cast<int>(i)];
    const std::uint32_t mask = qup::RangeFieldMask(before);
    for (int n = 0; n < 9; ++n) {
      if ((mask & (1u << n)) == 0 || before.DoubleAt(n) == 0.0) continue;
      SCOPED_TRACE(testing::Message() << "record " << i << " code " << std::hex << before.code << " d" << n);
      const qup::FixedPointPair named = qup::SplitFixedPoint(before.DoubleAt(n));
      const qup::FixedPointPair range = qup::SplitFixedPoint(after.DoubleAt(n));
      ASSERT_NE(after.DoubleAt(n), 0.0) << "unresolved";
      ASSERT_LT(range.millionths, static_cast<std::uint32_t>(run.elements.ElementCount));
      EXPECT_EQ(run.elements[static_cast<int>(range.whole)].number, static_cast<std::int32_t>(named.whole));
      EXPECT_EQ(run.elements[static_cast<int>(range.millionths)].number, static_cast<std::int32_t>(named.millionths));
      ++references;
    }
  }
  EXPECT_GT(references, 60);

  // Each REF moves the point (5, 7, 1) as worked out by hand.
  const std::map<int, Point3> expected = {
      {1, {8.0, 11.0, 1.0}},                  // moved by (3, 4)
      {2, {12.169872981, 6.241669877, 1.0}},  // 30 degrees about Z through (10, 20)
      {3, {-25.0, 7.0, 1.0}},                 // mirrored about x = -10
      {4, {5.0, 7.0, 2.5}},                   // offset 1.5 along the normal
      {5, {5.0, 7.0, -1.0}},                  // moved by -2 in Z
      {6, {5.0, 16.901923789, 2.045517328}},  // 30 degrees about X through (Y 10, Z 20)
      {7, {15.169872981, 7.0, 1.045517328}},  // 30 degrees about Y through (X 10, Z 20)
  };
  int reforms = 0;
  for (int i = 0; i < run.elements.ElementCount; ++i) {
    const handover::NcElement& e = run.elements[i];
    if ((e.code & 0xFF00) != 0x3700) continue;
    const int mode = refModes.at(e.number - 1);
    SCOPED_TRACE(mode);
    const Point3 p = Apply(e, {5.0, 7.0, 1.0}, run);
    const Point3 q = expected.at(mode);
    EXPECT_NEAR(p.x, q.x, 1e-6);
    EXPECT_NEAR(p.y, q.y, 1e-6);
    EXPECT_NEAR(p.z, q.z, 1e-6);
    ++reforms;
  }
  EXPECT_EQ(reforms, 7);

  // The fillet names both surfaces and its three R points.
  for (int i = 0; i < run.elements.ElementCount; ++i) {
    const handover::NcElement& e = run.elements[i];
    if (e.number != fillet || e.code != 0x3900) continue;
    const qup::FixedPointPair surfaces = qup::SplitFixedPoint(e.d5);
    EXPECT_EQ(run.elements[static_cast<int>(surfaces.whole)].number, base);
    EXPECT_EQ(run.elements[static_cast<int>(surfaces.millionths)].number, second);
    const qup::FixedPointPair points = qup::SplitFixedPoint(e.d1);
    ASSERT_EQ(points.millionths - points.whole, 2u);
    for (std::uint32_t k = points.whole; k <= points.millionths; ++k) {
      const handover::NcElement& p = run.elements[static_cast<int>(k)];
      EXPECT_EQ(p.code, 0x1100);
      EXPECT_EQ(p.d1, 2.0 + (k - points.whole)) << "its radius";
    }
  }
}

}  // namespace
}  // namespace dorn::test
