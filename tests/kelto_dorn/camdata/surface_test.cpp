// The surface records: one group per surface, its main record numbered with
// the surface's key and its further records with key + 1 (+ 2), curves named
// by their key values.
#include <gtest/gtest.h>

#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/geometry.h"
#include "platform/text.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace dorn::test {
namespace {

// One row of the table below: the kind and mode set on slot 0, and the records expected with
// numbers from kKey to kKey + 2, as (code, offset) pairs in the order the builder writes them. The
// name becomes the test's suffix through the generator at the end of the instantiation.
struct SurfaceCase {
  const char* name;
  SurfaceKind kind;
  std::int32_t mode;
  std::vector<std::pair<std::int32_t, std::int32_t>> records;  // (code, number - key)
};

// The test reads only numbers 900 to 902. kOtherKey lies outside that window, so the records of
// the second surface never enter the compared list.
constexpr std::int32_t kKey = 900;
constexpr std::int32_t kOtherKey = 1100;

// A second surface (an XY on curve 601) in slot 1; its key.
std::int32_t AddOtherSurface() {
  // Slot 1 and index record 1 pair with the value 2 written to count. Callers set count to 1 first
  // and call this afterwards; a later count = 1 would hide slot 1 again.
  SurfaceDefinition& other = g_surfaceSlots[1];
  other = ResetSurfaceDefinition();
  other.key = kOtherKey;
  other.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
  other.mode = 1;
  other.baseLine1 = 601;
  g_surfaceIndexTable.records[1] = DefinitionIndexRecord{kIndexRecordSurface, kOtherKey, 1, other.kind, "OTHER"};
  g_surfaceIndexTable.count = 2;
  return kOtherKey;
}

class SurfaceKindTest : public CamDataTest, public ::testing::WithParamInterface<SurfaceCase> {};
// The number a record uses to name a key: 601 gives 601.000601 and 901 gives 901.000901.
// Truncating the result gives back the key, which the curve check below relies on.
double KeyValue(std::int32_t key) { return key + key * 0.000001; }

TEST_P(SurfaceKindTest, WritesItsGroup) {
  const SurfaceCase& c = GetParam();
  // Keys 601 to 604 fall inside the 600–700 window that the main-record check scans for curve
  // names.
  AddLineCurve(601, {{0, 0}, {40, 0}});
  AddLineCurve(602, {{0, 10}, {40, 10}});
  AddLineCurve(603, {{0, 20}, {40, 20}});
  AddLineCurve(604, {{0, 30}, {40, 30}});
  SurfaceDefinition& s = g_surfaceSlots[0];
  s = ResetSurfaceDefinition();
  s.key = kKey;
  s.kind = static_cast<std::int32_t>(c.kind);
  s.mode = c.mode;
  s.baseLine1 = 601;
  s.baseLine2 = 602;
  s.curvesA[0] = 603;
  s.curvesA[1] = 604;
  s.curvesB[0] = 602;
  // Z values are negative, so they can never pass for a curve key in that window.
  s.z1 = -3.0;
  s.z2 = -4.0;
  s.x[0] = 30.0;
  s.x[1] = 20.0;
  s.y[1] = 10.0;
  g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kKey, 0, s.kind, "S"};
  g_surfaceIndexTable.count = 1;
  // AddOtherSurface raises count to 2, so the other surface is built too. Its records carry 1100
  // and fall outside the compared window.
  if (c.kind == SurfaceKind::Ref) {
    // A REF reforms a surface of the drawing.
    s.curvesB[0] = AddOtherSurface();
  }
  ASSERT_TRUE(Build().written);
  std::vector<std::pair<std::int32_t, std::int32_t>> got;
  const auto& e = builder_->Elements();
  for (const handover::NcElement& r : e) {
    // Keeps builder order and records the offset from kKey, so both sequence and numbering are
    // compared.
    if (r.number >= kKey && r.number <= kKey + 2) got.emplace_back(r.code, r.number - kKey);
  }
  EXPECT_EQ(got, c.records);
  // The main record comes first and names curves by key value.
  for (const handover::NcElement& r : e) {
    if (r.number != kKey) continue;
    for (double v : r.DoubleValues()) {
      // Any value in the 600–700 range is taken as a curve name. For example, 603.000603 truncates
      // to 603, and KeyValue(603) must give it back exactly.
      if (v > 600.0 && v < 700.0) {
        EXPECT_DOUBLE_EQ(v, KeyValue(static_cast<std::int32_t>(v)));
      }
    }
  }
}

using R = std::vector<std::pair<std::int32_t, std::int32_t>>;
// The section modes (0x1001, 0x1002) expect two records at key + 1, matching the two curvesA
// entries 603 and 604. The plain modes expect only the main record.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SurfaceKindTest,
    ::testing::Values(
        SurfaceCase{"Roll", SurfaceKind::Roll, 1, R{{0x3500, 0}}},
        SurfaceCase{"Xz", SurfaceKind::Xz, 1, R{{0x3300, 0}}},
        SurfaceCase{"XzSections", SurfaceKind::Xz, 0x1001, R{{0x3300, 0}, {0x5500, 1}, {0x5500, 1}}},
        SurfaceCase{"YzSections", SurfaceKind::Yz, 0x1002, R{{0x3200, 0}, {0x5600, 1}, {0x5600, 1}}},
        SurfaceCase{"GlSections", SurfaceKind::Gl, 0x1001, R{{0x3300, 0}, {0x5500, 1}, {0x5500, 1}}},
        SurfaceCase{"Xy", SurfaceKind::Xy, 2, R{{0x3100, 0}}},
        SurfaceCase{"XyRib", SurfaceKind::XyRib, 1, R{{0x3100, 0}, {0x5900, 1}}},
        SurfaceCase{"SpaceSections", SurfaceKind::Space, 0x1001, R{{0x3100, 0}, {0x8810, 1}, {0x1100, 1}, {0x1100, 1}}},
        SurfaceCase{"ScaleSections", SurfaceKind::Scale, 0x1001, R{{0x3100, 0}, {0x5400, 1}, {0x5400, 1}}},
        SurfaceCase{"Bl", SurfaceKind::Bl, 3, R{{0x3100, 0}, {0x5700, 1}, {0x5700, 1}, {0x5900, 1}}},
        SurfaceCase{"BlRib", SurfaceKind::BlRib, 1, R{{0x3100, 0}, {0x5700, 1}, {0x5700, 1}, {0x5900, 2}}},
        SurfaceCase{"Ref", SurfaceKind::Ref, 1, R{{0x3600, 0}, {0x3700, 1}}},
        SurfaceCase{"Fillet", SurfaceKind::Fillet, 1, R{{0x3900, 0}}},
        SurfaceCase{"FilletWall", SurfaceKind::FilletWall, 1, R{{0x3900, 0}}},
        SurfaceCase{"PlusFillet", SurfaceKind::PlusFillet, 1, R{{0x3900, 0}, {0x5900, 1}}},
        SurfaceCase{"Wire", SurfaceKind::Wire4, 1, R{{0x3100, 0}, {0x5700, 1}, {0x5700, 1}, {0x5900, 1}}},
        SurfaceCase{"Wire2", SurfaceKind::Wire2, 1, R{{0x3100, 0}, {0x5700, 1}, {0x5700, 1}, {0x5900, 1}}}),
    [](const ::testing::TestParamInfo<SurfaceCase>& info) { return std::string(info.param.name); });

using SurfaceTest = CamDataTest;

// curvesA[0] keeps its reset value, so the section list is empty from its first entry.
TEST_F(SurfaceTest, ASectionListThatEndsAtOnceWritesTheMainRecordOnly) {
  AddLineCurve(601, {{0, 0}, {40, 0}});
  SurfaceDefinition& s = g_surfaceSlots[0];
  s = ResetSurfaceDefinition();
  s.key = kKey;
  s.kind = static_cast<std::int32_t>(SurfaceKind::Scale);
  s.mode = 0x1001;
  s.baseLine1 = 601;
  g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kKey, 0, s.kind, "S"};
  g_surfaceIndexTable.count = 1;
  ASSERT_TRUE(Build().written);
  EXPECT_EQ(WithCode(builder_->Elements(), 0x5400).size(), 0u);
  const std::vector<handover::NcElement> main = WithCode(builder_->Elements(), 0x3100);
  ASSERT_EQ(main.size(), 1u);
  EXPECT_EQ(main[0].flags, 0x103);  // SCALE with a Z value
  EXPECT_EQ(main[0].d5, 0.0);
  EXPECT_DOUBLE_EQ(main[0].d4, KeyValue(601));
}

TEST_F(SurfaceTest, ScaleSurfaceOfOneSectionNamesItsSectionList) {
  // Without its list a SCALE surface's main record reads as an XY surface
  // of style 3 (pattern 3, a point in d2/d3).
  AddLineCurve(601, {{0, 0}, {40, 0}});
  // A slanted line used as the single section curve.
  AddLineCurve(602, {{0, 0}, {10, 5}});
  SurfaceDefinition& s = g_surfaceSlots[0];
  s = ResetSurfaceDefinition();
  s.key = kKey;
  s.kind = static_cast<std::int32_t>(SurfaceKind::Scale);
  s.mode = 3;
  s.baseLine1 = 601;
  s.curvesA[0] = 602;
  s.x[0] = 12.5;
  g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kKey, 0, s.kind, "S"};
  g_surfaceIndexTable.count = 1;
  ASSERT_TRUE(Build().written);
  const std::vector<handover::NcElement> main = WithCode(builder_->Elements(), 0x3100);
  ASSERT_EQ(main.size(), 1u);
  // The main record names its list at kKey + 1, which is 901.000901.
  EXPECT_DOUBLE_EQ(main[0].d1, KeyValue(kKey + 1));
  const std::vector<handover::NcElement> list = WithCode(builder_->Elements(), 0x5400);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].number, kKey + 1);
  EXPECT_DOUBLE_EQ(list[0].d1, KeyValue(602));
  EXPECT_DOUBLE_EQ(list[0].d5, 12.5);
}

TEST_F(SurfaceTest, XySurfaceTakesItsZFromACurveOrAValue) {
  AddLineCurve(601, {{0, 0}, {40, 0}});
  SurfaceDefinition& s = g_surfaceSlots[0];
  s = ResetSurfaceDefinition();
  s.key = kKey;
  s.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
  s.mode = 1;
  s.baseLine1 = 601;
  g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kKey, 0, s.kind, "S"};
  g_surfaceIndexTable.count = 1;
  // The Z surface is the second surface, added after count is set to 1 so that count ends at 2.
  s.zSurface1 = AddOtherSurface();
  ASSERT_TRUE(Build().written);
  handover::NcElement main = WithCode(builder_->Elements(), 0x3100).at(0);
  EXPECT_EQ(main.flags, 0x111);
  EXPECT_DOUBLE_EQ(main.d5, KeyValue(kOtherKey));
  // The second build reads the slot as edited in place. It also shows that a zero zSurface1 makes
  // z1 the source: the flags change from 0x111 to 0x101 and d5 carries -7.5.
  s.zSurface1 = 0;
  s.z1 = -7.5;
  ASSERT_TRUE(Build().written);
  main = WithCode(builder_->Elements(), 0x3100).at(0);
  EXPECT_EQ(main.flags, 0x101);
  EXPECT_EQ(main.d5, -7.5);
}


// REF: one modifier by the reform, in the fields the companion reads by
// flags & 0xF00.
TEST_F(SurfaceTest, EachReformWritesItsModifier) {
  AddLineCurve(601, {{0, 0}, {40, 0}});
  AddLineCurve(603, {{0, 20}, {40, 20}});
  // The expected detail record for one reform mode: its flags and its five values.
  struct Case {
    int mode;
    std::int32_t flags;
    double d1, d2, d3, d4, d5;
  };
  // Modes 2, 6 and 7 expect the cosine and sine of 30 degrees, the value placed in z2 below.
  const double c30 = std::cos(30.0 * kRadiansPerDegree), s30 = std::sin(30.0 * kRadiansPerDegree);
  const Case cases[] = {
      {1, 0x020, 0, 0, 0, 3.0, 4.0},           {2, 0x220, 0, c30, s30, 10.0, 20.0},
      {3, 0x400, KeyValue(603), 0, 0, 0, 0},   {4, 0x300, 1.5, 0, 0, 0, 0},
      {5, 0x100, -2.0, 0, 0, 0, 0},            {6, 0x620, 0, c30, s30, 10.0, 20.0},
      {7, 0x720, 0, c30, s30, 10.0, 20.0},     {0, 0x020, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SurfaceDefinition& s = g_surfaceSlots[0];
    s = ResetSurfaceDefinition();
    s.key = kKey;
    s.kind = static_cast<std::int32_t>(SurfaceKind::Ref);
    s.mode = c.mode;
    // Each source holds a distinct value so its field can be traced. Mode 1 gives 3 and 4 from
    // x[0] and y[0]; modes 2, 6 and 7 give 10 and 20 from x[1] and y[1]; mode 4 gives 1.5 from
    // x[2]; mode 5 gives -2 from z1; mode 3 gives the key value of curvesA[0]; mode 0 gives zeros.
    s.x[0] = 3.0, s.y[0] = 4.0, s.x[1] = 10.0, s.y[1] = 20.0, s.x[2] = 1.5;
    s.z1 = -2.0, s.z2 = 30.0;
    s.curvesA[0] = 603;
    g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kKey, 0, s.kind, "S"};
    g_surfaceIndexTable.count = 1;
    // Re-adds the reformed surface each round, because the count was just reset to 1.
    s.curvesB[0] = AddOtherSurface();
    ASSERT_TRUE(Build().written);
    const handover::NcElement main = WithCode(builder_->Elements(), 0x3600).at(0);
    // The main record names the reformed surface in d4 and its detail record, kKey + 1, in d1.
    EXPECT_DOUBLE_EQ(main.d4, KeyValue(kOtherKey));
    EXPECT_DOUBLE_EQ(main.d1, KeyValue(kKey + 1));
    const handover::NcElement detail = WithCode(builder_->Elements(), 0x3700).at(0);
    EXPECT_EQ(detail.number, kKey + 1);
    EXPECT_EQ(detail.flags, c.flags);
    EXPECT_DOUBLE_EQ(detail.d1, c.d1);
    EXPECT_DOUBLE_EQ(detail.d2, c.d2);
    EXPECT_DOUBLE_EQ(detail.d3, c.d3);
    EXPECT_DOUBLE_EQ(detail.d4, c.d4);
    EXPECT_DOUBLE_EQ(detail.d5, c.d5);
  }
}

// The fillet group: the guide record with both surfaces, the guide, the R
// line and its R points, each point with its radius and length; a pencil
// fillet has none; P+FLT marks itself and adds its rib lines.
TEST_F(SurfaceTest, TheFilletGroupCarriesItsSurfacesGuideAndEveryRPoint) {
  AddLineCurve(601, {{0, 0}, {40, 0}});
  AddLineCurve(602, {{0, 10}, {40, 10}});
  AddLineCurve(603, {{0, 20}, {40, 20}});
  // Builds a fillet with three R points. Positions are at x = 0, 20, 40 with radii 2, 3, 4 in
  // x[16..18] and 0, 20, 40 in y[16..18]. Each call resets slot 0 and rebuilds, so each block
  // below sees only its own output.
  auto fillet = [&](SurfaceKind kind, std::int32_t option) {
    SurfaceDefinition& s = g_surfaceSlots[0];
    s = ResetSurfaceDefinition();
    s.key = kKey;
    s.kind = static_cast<std::int32_t>(kind);
    s.mode = 3;
    s.option = option;
    s.baseLine1 = 601;
    s.baseLine2 = 602;
    s.zSurface2 = kNoCurveKey;
    for (int i = 0; i < 3; ++i) {
      s.x[i] = 20.0 * i;
      s.x[16 + i] = 2.0 + i;
      s.y[16 + i] = 20.0 * i;
    }
    s.curvesB[0] = 603;
    g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kKey, 0, s.kind, "S"};
    g_surfaceIndexTable.count = 1;
    s.zSurface1 = AddOtherSurface();
    EXPECT_TRUE(Build().written);
  };
  fillet(SurfaceKind::FilletWall, 1);
  const handover::NcElement main = WithCode(builder_->Elements(), 0x3900).at(0);
  EXPECT_EQ(main.number, kKey);
  EXPECT_EQ(main.flags, 3);
  // d1 names the R-point records at kKey + 2, and d2 and d3 name the two base lines.
  EXPECT_DOUBLE_EQ(main.d1, KeyValue(kKey + 2));
  EXPECT_DOUBLE_EQ(main.d2, KeyValue(601));
  EXPECT_DOUBLE_EQ(main.d3, KeyValue(602));
  EXPECT_DOUBLE_EQ(main.d5, KeyValue(kOtherKey)) << "a wall fillet names its surface twice";
  std::vector<handover::NcElement> points;
  for (const handover::NcElement& e : builder_->Elements()) {
    if (e.number == kKey + 2) points.push_back(e);
  }
  // One record per R point set, so the three filled entries give three records.
  ASSERT_EQ(points.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(points[i].code, 0x1100);
    EXPECT_EQ(points[i].flags, 0) << "no section point: its d1 is a radius";
    // Both d4 and d2 equal 20 * i, because the position and the value in y[16 + i] were set alike.
    EXPECT_EQ(points[i].d4, 20.0 * i);
    EXPECT_EQ(points[i].d1, 2.0 + i);
    EXPECT_EQ(points[i].d2, 20.0 * i);
  }

  // Setting 0x1000 in the option shows in the flags as 0x1003. With it, d1 is zero and no records
  // are numbered kKey + 2.
  fillet(SurfaceKind::FilletWall, 1 | 0x1000);
  EXPECT_EQ(WithCode(builder_->Elements(), 0x3900).at(0).flags, 0x1003);
  EXPECT_EQ(WithCode(builder_->Elements(), 0x3900).at(0).d1, 0.0);
  for (const handover::NcElement& e : builder_->Elements()) EXPECT_NE(e.number, kKey + 2) << "no R points";

  fillet(SurfaceKind::PlusFillet, 4);
  EXPECT_EQ(WithCode(builder_->Elements(), 0x3900).at(0).flags, 0x8003);
  const std::vector<handover::NcElement> ribs = WithCode(builder_->Elements(), 0x5900);
  ASSERT_EQ(ribs.size(), 1u);
  EXPECT_EQ(ribs[0].number, kKey + 1);
  EXPECT_DOUBLE_EQ(ribs[0].d4, KeyValue(601));
  EXPECT_DOUBLE_EQ(ribs[0].d5, KeyValue(603));
}

// A surface whose curve or surface is gone is left out with its reason; a
// GL section measures its point along the plane curve.
TEST_F(SurfaceTest, MissingPartsAreLeftOutAndGlSectionsMeasured) {
  AddLineCurve(601, {{0, 0}, {40, 0}});
  AddLineCurve(602, {{0, 10}, {40, 10}});
  SurfaceDefinition& s = g_surfaceSlots[0];
  s = ResetSurfaceDefinition();
  s.key = kKey;
  s.kind = static_cast<std::int32_t>(SurfaceKind::Gl);
  s.mode = 0x1001;
  s.baseLine1 = 601;
  s.baseLine2 = 602;
  // All three sections lie on the plane curve 601, a line from (0, 0) to (40, 0). Their lengths
  // are therefore the X of each nearest point.
  s.curvesA[0] = 601;
  s.curvesA[1] = 601;
  s.curvesA[2] = 601;
  s.x[1] = 25.0, s.y[1] = 10.0;
  // The nearest point is (30, 0), which gives the length 30 expected below.
  s.x[2] = 30.0, s.y[2] = 14.0;  // off the curve: its nearest point
  g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kKey, 0, s.kind, "GLS"};
  g_surfaceIndexTable.count = 1;
  CamBuildResult result = Build();
  ASSERT_TRUE(result.written);
  // The main record names the list, which holds every section, the first
  // (its point (0, 0) nearest the plane curve's start) too.
  const std::vector<handover::NcElement> main = WithCode(builder_->Elements(), 0x3300);
  ASSERT_EQ(main.size(), 1u);
  EXPECT_DOUBLE_EQ(main[0].d1, KeyValue(kKey + 1));
  const std::vector<handover::NcElement> sections = WithCode(builder_->Elements(), 0x5500);
  ASSERT_EQ(sections.size(), 3u);
  // Section 0 keeps the reset point, so its length is 0. Section 1 at (25, 10) projects to 25.
  EXPECT_DOUBLE_EQ(sections[0].d5, 0.0);
  EXPECT_DOUBLE_EQ(sections[1].d5, 25.0);
  EXPECT_DOUBLE_EQ(sections[2].d5, 30.0);
  for (const handover::NcElement& e : sections) {
    EXPECT_EQ(e.number, kKey + 1);
    EXPECT_DOUBLE_EQ(e.d1, KeyValue(601));
  }

  // No curve 777 is added, so that section's curve lookup fails and the whole surface is dropped.
  s.curvesA[1] = 777;
  // The build still succeeds. The missing curve only removes the surface and adds one skip reason.
  result = Build();
  ASSERT_TRUE(result.written);
  EXPECT_TRUE(WithCode(builder_->Elements(), 0x3300).empty());
  ASSERT_EQ(result.skipped.size(), 1u);
  // The reason is stored in CP932 and converted to UTF-8 before it is compared.
  EXPECT_EQ(platform::Cp932ToUtf8(result.skipped[0]), "曲面 GLS: 図面が見つかりません");
}

}  // namespace
}  // namespace dorn::test
