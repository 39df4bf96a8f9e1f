// The records that the 2.5-axis, compound, model and fillet definitions
// write into the element stream: the 2.5-axis figure groups, every member of
// a compound list, the surface passes with their pitches and the fillet
// command. The companion's base-line and fillet passes read these fields.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace dorn::test {
namespace {

using handover::NcElement;

double KeyValue(std::int32_t key) { return key + key * 0.000001; }

class SurfaceMachiningWriterTest : public CamDataTest {
 protected:
  // A definition of `kind` with one 10 mm tool at 500 mm/min, cut-in and
  // overrun at points.
  MachiningDefinition Definition(std::int32_t kind) const {
    MachiningDefinition d = MakePlaneContour(601);
    d.kind = kind;
    d.steps[0].zone1X = -10.0;
    d.steps[0].zone2X = 110.0;
    return d;
  }

  // An XY surface `key` over base line 601 in slot `slot`.
  void AddSurface(int slot, std::int32_t key, std::int32_t kind = 0x4000) {
    SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(slot)];
    s = ResetSurfaceDefinition();
    s.key = key;
    s.kind = kind;
    s.mode = 1;
    s.baseLine1 = 601;
    s.curvesA[0] = 602;
    g_surfaceIndexTable.records[static_cast<std::size_t>(slot)] =
        DefinitionIndexRecord{kIndexRecordSurface, key, slot, kind, "S"};
    g_surfaceIndexTable.count = std::max(g_surfaceIndexTable.count, slot + 1);
  }

  std::vector<NcElement> BuildOne(const MachiningDefinition& d, const char* name = "定義_1") {
    StoreDefinition(d, name);
    OrderAllItems();
    const CamBuildResult r = Build();
    EXPECT_TRUE(r.written) << platform::Cp932ToUtf8(r.failure);
    skipped_ = r.skipped;
    return builder_->Elements();
  }

  // The record of `code` that follows the first record of `after`.
  static const NcElement* Following(const std::vector<NcElement>& e, std::int32_t after) {
    for (std::size_t i = 0; i + 1 < e.size(); ++i) {
      if (e[i].code == after) return &e[i + 1];
    }
    return nullptr;
  }

  // The drawing emptied for another build in the same test.
  void ResetForAnotherBuild() {
    TearDown();
    SetUp();
  }

  std::vector<std::string> skipped_;
};

// The figure group of a 2.5-axis item names the traverse (d4) and the
// section (d1: 0, a vertical section; a definition whose traverse has a
// section figure is left out of the NC build, named, as no pass follows
// it); its flags are the section direction flag + 1 with the
// source of the reference Z; the line record below it is turned by the
// section angle only when the flag says an angle is given. The GOR value
// and the role reach no record.
TEST_F(SurfaceMachiningWriterTest, TwoAndHalfAxisGroupsNameTraverseAndSection) {
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  AddLineCurve(603, {{0, 20}, {50, 20}});
  MachiningDefinition d = Definition(0xD000);
  d.curves[0] = CurveListItem{1, 601, 602, 1, 0, 0, 0, 7.5f, 30.0f, 0.0f, 0.0f};
  d.curves[1] = CurveListItem{1, 603, 0, 0, 0, 0, 0, 0.0f, 45.0f, 0.0f, 0.0f};
  d.steps[0].endDepth = -4.0;
  EXPECT_TRUE(WithCode(BuildOne(d), 0x3100).empty());
  ASSERT_EQ(skipped_.size(), 1u);
  EXPECT_NE(platform::Cp932ToUtf8(skipped_[0]).find("断面図形"), std::string::npos);
  ResetForAnotherBuild();
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  AddLineCurve(603, {{0, 20}, {50, 20}});
  d.curves[0].sectionKey = 0;
  const std::vector<NcElement> e = BuildOne(d);
  const std::vector<NcElement> groups = WithCode(e, 0x3100);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].flags, 0x102);
  EXPECT_DOUBLE_EQ(groups[0].d4, KeyValue(601));
  EXPECT_DOUBLE_EQ(groups[0].d1, 0.0);
  EXPECT_DOUBLE_EQ(groups[0].d5, -4.0);
  EXPECT_EQ(groups[1].flags, 0x101);  // "OFFSET": the angle is not used
  EXPECT_DOUBLE_EQ(groups[1].d4, KeyValue(603));
  EXPECT_DOUBLE_EQ(groups[1].d1, 0.0);  // a vertical section
  for (const NcElement& g : groups) EXPECT_NE(g.d0, 7.5);
  // Each line record sits one number below its group.
  std::vector<NcElement> lines;
  for (const NcElement& r : e) {
    if (r.code == 0x1200 && (r.number + 1 == groups[0].number || r.number + 1 == groups[1].number)) lines.push_back(r);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].d2, std::cos(30.0 * M_PI / 180.0), 1e-12);
  EXPECT_NEAR(lines[0].d3, std::sin(30.0 * M_PI / 180.0), 1e-12);
  EXPECT_NEAR(std::hypot(lines[0].d4 - lines[0].d6, lines[0].d5 - lines[0].d7), 50.0, 1e-9);
  EXPECT_DOUBLE_EQ(lines[1].d2, 1.0);
  EXPECT_DOUBLE_EQ(lines[1].d3, 0.0);
  // The reference Z from a surface: its key value, flags 0x110.
  ResetForAnotherBuild();
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  AddSurface(0, 901);
  d.curves[1] = CurveListItem{};
  d.steps[0].surfaceKey = 901;
  std::vector<NcElement> g;
  for (const NcElement& r : WithCode(BuildOne(d), 0x3100)) {
    if (r.number != 901) g.push_back(r);  // not the surface's own group
  }
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].flags, 0x112);
  EXPECT_DOUBLE_EQ(g[0].d5, KeyValue(901));
}

// Every member of a compound list reaches the stream as an item of the
// step, in list order, with its own feed and side; the compound's start
// point is the first member's entry and its end point the last member's
// exit, the members between enter and leave at their own ends. A member
// whose curve is gone is left out with its reason, the rest are written.
TEST_F(SurfaceMachiningWriterTest, CompoundWritesEveryMember) {
  AddLineCurve(601, {{0, 0}, {30, 0}});
  AddLineCurve(602, {{30, 0}, {30, 30}});
  AddLineCurve(603, {{30, 30}, {60, 30}});
  {
    MachiningDefinition d = Definition(0xD000);
    d.steps[0].stepMode = 1;  // one way: the side chooses 0x7181
    d.curves[0] = CurveListItem{2, 601, 0, 0, 0, 0, 0, 0.0f, 0.0f, 300.0f, 0.0f};
    d.curves[1] = CurveListItem{2, 602, 0, 0, 0, 15, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    d.curves[2] = CurveListItem{2, 603, 0, 0, 0, 0, 0, 0.0f, 0.0f, 200.0f, 0.0f};
    d.steps[0].zone1X = -10.0, d.steps[0].zone1Y = 0.0;
    d.steps[0].zone2X = 70.0, d.steps[0].zone2Y = 30.0;
    const std::vector<NcElement> e = BuildOne(d);
    std::vector<NcElement> contours;
    for (const NcElement& r : e) {
      if ((r.code & 0xFF00) == 0x7100) contours.push_back(r);
    }
    ASSERT_EQ(contours.size(), 3u);
    EXPECT_DOUBLE_EQ(contours[0].d4, KeyValue(601));
    EXPECT_DOUBLE_EQ(contours[1].d4, KeyValue(602));
    EXPECT_DOUBLE_EQ(contours[2].d4, KeyValue(603));
    EXPECT_EQ(contours[0].code, 0x7180);
    EXPECT_EQ(contours[1].code, 0x7181);
    EXPECT_DOUBLE_EQ(contours[0].d7, 300.0);
    EXPECT_DOUBLE_EQ(contours[1].d7, 500.0);  // no feed of its own: the tool's
    EXPECT_DOUBLE_EQ(contours[2].d7, 200.0);
    const std::vector<NcElement> in = WithCode(e, 0x7300), out = WithCode(e, 0x7400);
    ASSERT_EQ(in.size(), 3u);
    ASSERT_EQ(out.size(), 3u);
    const double entries[3][2] = {{-10, 0}, {30, 0}, {30, 30}};
    const double exits[3][2] = {{30, 0}, {30, 30}, {70, 30}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(in[i].flags & 0x60, 0x60) << i;
      EXPECT_DOUBLE_EQ(in[i].d2, entries[i][0]) << i;
      EXPECT_DOUBLE_EQ(in[i].d3, entries[i][1]) << i;
      EXPECT_DOUBLE_EQ(out[i].d2, exits[i][0]) << i;
      EXPECT_DOUBLE_EQ(out[i].d3, exits[i][1]) << i;
    }
    EXPECT_TRUE(skipped_.empty());
    ResetForAnotherBuild();
    AddLineCurve(601, {{0, 0}, {30, 0}});
    AddLineCurve(603, {{30, 30}, {60, 30}});
    StoreDefinition(d, "複合_2");
    OrderAllItems();
    const CamBuildResult r = Build();
    ASSERT_TRUE(r.written);
    ASSERT_EQ(r.skipped.size(), 1u);
    EXPECT_NE(r.skipped[0].find("602"), std::string::npos);
    int written = 0;
    for (const NcElement& x : builder_->Elements()) written += (x.code & 0xFF00) == 0x7100 ? 1 : 0;
    EXPECT_EQ(written, 2);
  }
}

// A 3-axis surface compound: every member surface is an item of the step in
// list order, each machined by the section traverse with its own feed; the
// compound's start point is the first member's entry, its end point the
// last member's exit; a member whose surface is gone is left out with its
// reason.
TEST_F(SurfaceMachiningWriterTest, SurfaceCompoundWritesEveryMemberSurface) {
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  AddSurface(0, 901);
  AddSurface(1, 902);
  AddSurface(2, 903);
  MachiningDefinition d = Definition(0xE300);
  d.curves[0] = CurveListItem{2, 901, 0, 0, 0, 0, 0, 0.0f, 0.0f, 300.0f, 0.0f};
  d.curves[1] = CurveListItem{2, 902, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
  d.curves[2] = CurveListItem{2, 903, 0, 0, 0, 0, 0, 0.0f, 0.0f, 200.0f, 0.0f};
  d.curves[3] = CurveListItem{2, 904, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};  // no such surface
  d.steps[0].zone1X = -10.0, d.steps[0].zone1Y = 0.0;
  d.steps[0].zone2X = 70.0, d.steps[0].zone2Y = 30.0;
  d.steps[0].stepMode = 2;
  d.steps[0].areaCutValue = 1.0;
  d.steps[0].repeat[0] = RepeatBlock{2, 0, 0, 10, 0.0, 1.0, 100.0};
  const std::vector<NcElement> e = BuildOne(d);
  const std::vector<NcElement> contours = WithCode(e, 0x8040);
  EXPECT_TRUE(WithCode(e, 0x7100).empty());
  ASSERT_EQ(contours.size(), 3u);
  const double feeds[3] = {300.0, 500.0, 200.0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(contours[static_cast<std::size_t>(i)].d4, KeyValue(901 + i)) << i;
    EXPECT_DOUBLE_EQ(contours[static_cast<std::size_t>(i)].d7, feeds[i]) << i;
  }
  const std::vector<NcElement> in = WithCode(e, 0x7300), out = WithCode(e, 0x7400);
  ASSERT_EQ(in.size(), 3u);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_DOUBLE_EQ(in.front().d2, -10.0);
  EXPECT_DOUBLE_EQ(out.back().d2, 70.0);
  EXPECT_DOUBLE_EQ(out.back().d3, 30.0);
  ASSERT_EQ(skipped_.size(), 1u);
  EXPECT_NE(skipped_[0].find("904"), std::string::npos);
}

// The 3-axis section traverse (断面走行) in each range unit is built, not
// refused: the surface pass across the section (0x8040), its range from
// and to in d1 and d6 as typed, its unit in int2, the division pitch in d3
// (its size), the contour pitch the station step of the item's own 0x6400
// (1 when none); back and forth links the lines (0x7410), one way ends them
// with the overrun; no joint repeats the pass.
TEST_F(SurfaceMachiningWriterTest, ThreeAxisSectionTraverseIsTheSurfacePassAcrossTheSection) {
  struct Case {
    std::int32_t unit;
    double start, pitch, end, contourPitch;
    std::int32_t forth;
    double step;
    std::int32_t lineEnd;
  };
  const Case cases[] = {
      {8, 0.0, 5.0, 100.0, 2.0, 0, 2.0, 0x7400},   // XY%
      {9, 25.0, 2.5, 75.0, 0.5, 1, 0.5, 0x7410},   // Z%
      {10, 90.0, -10.0, 10.0, 0.0, 1, 1.0, 0x7410},  // UNI%, from its end
  };
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    AddSurface(0, 901);
    MachiningDefinition d = Definition(0xE300);
    d.curves[0] = CurveListItem{1, 901, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    StepCondition& s = d.steps[0];
    s.stepMode = 2;
    s.areaCutValue = c.contourPitch;
    s.repeat[0] = RepeatBlock{2, 0, 0, c.unit, c.start, c.pitch, c.end};
    s.switch8 = c.forth ? 0 : 1;
    s.word208 = c.forth;
    const std::vector<NcElement> e = BuildOne(d);
    ASSERT_TRUE(skipped_.empty()) << platform::Cp932ToUtf8(skipped_.front());
    const std::vector<NcElement> passes = WithCode(e, 0x8040);
    ASSERT_EQ(passes.size(), 1u);
    const NcElement& p = passes[0];
    EXPECT_EQ(p.int2, c.unit);
    EXPECT_DOUBLE_EQ(p.d1, c.start);
    EXPECT_DOUBLE_EQ(p.d6, c.end);
    EXPECT_DOUBLE_EQ(p.d3, std::fabs(c.pitch));
    EXPECT_DOUBLE_EQ(p.d4, KeyValue(901));
    EXPECT_TRUE(WithCode(e, 0x7140).empty());
    EXPECT_TRUE(WithCode(e, 0x7800).empty());
    const NcElement* item = Following(e, 0x7300);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->code, 0x6400);
    EXPECT_DOUBLE_EQ(item->d4, c.step);
    const NcElement* lineEnd = Following(e, 0x8040);
    ASSERT_NE(lineEnd, nullptr);
    EXPECT_EQ(lineEnd->code, c.lineEnd);
    ResetForAnotherBuild();
    AddLineCurve(601, {{0, 0}, {50, 0}});
    AddLineCurve(602, {{0, 0}, {0, -5}});
  }
}

// A 3-axis surface step that is not the section traverse has nothing to
// machine its surface with (the surface's records run as a contour are one
// move beside it), nor has a section traverse without a division pitch:
// the definition is left out, the step named.
TEST_F(SurfaceMachiningWriterTest, ThreeAxisStepWithoutTheSectionTraverseIsLeftOutNamed) {
  struct Case {
    std::int32_t mode;
    RepeatBlock range;
    const char* named;
  };
  const Case cases[] = {
      {0, RepeatBlock{0, 0, 0, 9, 0.0, 0.0, 0.0}, "断面走行のない工程"},
      {0, RepeatBlock{1, 0, 0, 2, 0.0, 1.0, -5.0}, "断面走行のない工程"},
      {2, RepeatBlock{2, 0, 0, 10, 0.0, 0.0, 100.0}, "断面走行 (分割ピッチ 0)"},
  };
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    AddSurface(0, 901);
    MachiningDefinition d = Definition(0xE300);
    d.curves[0] = CurveListItem{1, 901, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    d.steps[0].stepMode = c.mode;
    d.steps[0].repeat[0] = c.range;
    StoreDefinition(d, "曲面_1");
    OrderAllItems();
    const CamBuildResult r = Build();
    std::string names;
    for (const std::string& line : r.skipped) names += platform::Cp932ToUtf8(line) + "\n";
    EXPECT_NE(names.find(c.named), std::string::npos) << names;
    if (r.written) {
      EXPECT_TRUE(WithCode(builder_->Elements(), 0x7100).empty());
      EXPECT_TRUE(WithCode(builder_->Elements(), 0x8040).empty());
    }
    ResetForAnotherBuild();
    AddLineCurve(601, {{0, 0}, {50, 0}});
    AddLineCurve(602, {{0, 0}, {0, -5}});
  }
}

// ZONE figures of a 3-axis section traverse would bound its lines, but the
// surface pass has nothing that reads them (its lines run over the range
// across the section, at stations along the whole base line): a step that
// names one is left out, named, not cut over the whole surface. A ZONE
// given as a point (0xFFFF, the cut-in and exit points) or none (0) is
// built.
TEST_F(SurfaceMachiningWriterTest, ThreeAxisSectionTraverseBoundedByZoneFiguresIsLeftOutNamed) {
  struct Case {
    const char* what;
    std::int32_t zone1, zone2;
    bool leftOut;
  };
  const Case cases[] = {
      {"ZONE 1 a figure", 603, 0xFFFF, true},
      {"ZONE 2 a figure", 0xFFFF, 603, true},
      {"both figures", 603, 604, true},
      {"points", 0xFFFF, 0xFFFF, false},
      {"none", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddLineCurve(601, {{0, 0}, {50, 0}});
    AddLineCurve(602, {{0, 0}, {0, -5}});
    AddLineCurve(603, {{10, -10}, {10, 10}});
    AddLineCurve(604, {{40, -10}, {40, 10}});
    AddSurface(0, 901);
    MachiningDefinition d = Definition(0xE300);
    d.curves[0] = CurveListItem{1, 901, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    StepCondition& s = d.steps[0];
    s.stepMode = 2;
    s.areaCutValue = 2.0;
    s.repeat[0] = RepeatBlock{2, 0, 0, 10, 0.0, 5.0, 100.0};
    s.zone1Key = c.zone1;
    s.zone2Key = c.zone2;
    StoreDefinition(d, "曲面_1");
    OrderAllItems();
    const CamBuildResult r = Build();
    std::string names;
    for (const std::string& line : r.skipped) names += platform::Cp932ToUtf8(line) + "\n";
    EXPECT_EQ(names.find("ZONE図形") != std::string::npos, c.leftOut) << names;
    EXPECT_EQ(r.written && !WithCode(builder_->Elements(), 0x8040).empty(), !c.leftOut) << names;
    ResetForAnotherBuild();
  }
}

// The model's surface passes: base traverse 0x8000, section traverse
// 0x8040, the reversed contour (bit 0x10) in flags 0x50000, the section
// pitch in d3 (2 when none), the base pitch in the item's 0x6400; the pass
// is ended by 0x7410 for back and forth (its lines linked), else by the
// overrun 0x7400, and runs once either way.
TEST_F(SurfaceMachiningWriterTest, ModelPassesCarryTheirPitches) {
  struct Case {
    std::int32_t mode, forth;
    double sectionPitch, basePitch;
    std::int32_t code, flags;
    double d3, d4;
    std::int32_t lineEnd;
  };
  const Case cases[] = {
      {4, 0, 1.5, 3.0, 0x8000, 0, 1.5, 3.0, 0x7400},
      {0x15, 0, 0.0, 0.0, 0x8040, 0x50000, 2.0, 2.0, 0x7400},
      {0x14, 1, 2.5, 1.0, 0x8000, 0x50000, 2.5, 1.0, 0x7410},
  };
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    AddSurface(0, 901);
    MachiningDefinition d = Definition(0xF300);
    d.curves[0] = CurveListItem{1, 901, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    StepCondition& s = d.steps[0];
    s.stepMode = c.mode;
    s.switch8 = c.forth ? 0 : 1;
    s.word208 = c.forth;
    s.areaCutValue = c.sectionPitch;
    s.chamferTipDiameter = c.basePitch;
    const std::vector<NcElement> e = BuildOne(d);
    const std::vector<NcElement> passes = WithCode(e, c.code);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(WithCode(e, 0x7300).size(), 1u);
    for (const NcElement& p : passes) {
      EXPECT_EQ(p.flags & 0x50000, c.flags);
      EXPECT_DOUBLE_EQ(p.d3, c.d3);
      EXPECT_DOUBLE_EQ(p.d4, KeyValue(901));
    }
    const NcElement* item = Following(e, 0x7300);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->code, 0x6400);
    EXPECT_DOUBLE_EQ(item->d4, c.d4);
    const NcElement* lineEnd = Following(e, c.code);
    ASSERT_NE(lineEnd, nullptr);
    EXPECT_EQ(lineEnd->code, c.lineEnd);
    EXPECT_EQ(WithCode(e, 0x7410).size() + WithCode(e, 0x7400).size(), 1u);
    ResetForAnotherBuild();
    AddLineCurve(601, {{0, 0}, {50, 0}});
    AddLineCurve(602, {{0, 0}, {0, -5}});
  }
}

// The model style's section range (断面加工範囲 START/END, percent of the
// section) goes with the surface pass as typed, in d1 and d6, measured by
// the section's length (no unit); both 0 asks for all of it.
TEST_F(SurfaceMachiningWriterTest, ModelSectionRangeGoesWithThePass) {
  struct Case {
    std::int32_t mode;
    double start, end;
  };
  const Case cases[] = {{4, 25.0, 75.0}, {0x15, 0.0, 40.0}, {5, 0.0, 0.0}};
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
    AddSurface(0, 901);
    MachiningDefinition d = Definition(0xF300);
    d.curves[0] = CurveListItem{1, 901, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    d.steps[0].stepMode = c.mode;
    d.steps[0].repeat[0].first = c.start;
    d.steps[0].repeat[0].third = c.end;
    const std::vector<NcElement> e = BuildOne(d);
    std::vector<NcElement> passes = WithCode(e, 0x8000);
    for (const NcElement& p : WithCode(e, 0x8040)) passes.push_back(p);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_DOUBLE_EQ(passes[0].d1, c.start);
    EXPECT_DOUBLE_EQ(passes[0].d6, c.end);
    EXPECT_EQ(passes[0].int2, 0);
    ResetForAnotherBuild();
    AddLineCurve(601, {{0, 0}, {50, 0}});
    AddLineCurve(602, {{0, 0}, {0, -5}});
  }
}

// The fillet: the contour command over the fillet surface and, after it,
// the fillet command: base traverse with the R division in percent, R
// traverse with the unit vector of its angle step; the reversed contour in
// flags 0x50000; no joint and no second pass.
TEST_F(SurfaceMachiningWriterTest, FilletCommandFollowsTheContour) {
  struct Case {
    std::int32_t mode;
    double baseDivision, rDivision, baseStep;
    double d1, d2, d3, d4;
    std::int32_t flags;
  };
  const double c30 = std::cos(30.0 * M_PI / 180.0), s30 = std::sin(30.0 * M_PI / 180.0);
  const double c5 = std::cos(5.0 * M_PI / 180.0), s5 = std::sin(5.0 * M_PI / 180.0);
  const Case cases[] = {
      {7, 12.0, 5.0, 3.0, 1.0, 12.0, 0.0, 3.0, 0},
      {0x17, 0.0, 0.0, 0.0, 1.0, 10.0, 0.0, 2.0, 0x50000},
      {8, 10.0, 30.0, 2.0, 0.0, c30, s30, 2.0, 0},
      {0x18, 10.0, 0.0, 2.0, 0.0, c5, s5, 2.0, 0x50000},
  };
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    AddSurface(0, 905, 0x7000);
    MachiningDefinition d = Definition(0xF400);
    d.curves[0] = CurveListItem{1, 905, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    StepCondition& s = d.steps[0];
    s.stepMode = c.mode;
    s.switch8 = 0;
    s.word208 = 1;  // back and forth: still one pass
    s.chamferSize = c.baseDivision;
    s.chamferToolPosition = c.rDivision;
    s.chamferTipDiameter = c.baseStep;
    const std::vector<NcElement> e = BuildOne(d);
    ASSERT_TRUE(skipped_.empty()) << platform::Cp932ToUtf8(skipped_.front());
    ASSERT_EQ(WithCode(e, 0x7100).size(), 1u);
    const NcElement* command = Following(e, 0x7100);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->code, 0x7400);
    EXPECT_EQ(command->flags, c.flags);
    EXPECT_DOUBLE_EQ(command->d1, c.d1);
    EXPECT_NEAR(command->d2, c.d2, 1e-12);
    EXPECT_NEAR(command->d3, c.d3, 1e-12);
    EXPECT_DOUBLE_EQ(command->d5, 0.0);
    EXPECT_TRUE(WithCode(e, 0x7800).empty());
    EXPECT_TRUE(WithCode(e, 0x7410).empty());
    EXPECT_EQ(WithCode(e, 0x7400).size(), 1u);
    const NcElement* item = Following(e, 0x7300);
    ASSERT_NE(item, nullptr);
    EXPECT_DOUBLE_EQ(item->d4, c.d4);
    ResetForAnotherBuild();
    AddLineCurve(601, {{0, 0}, {50, 0}});
    AddLineCurve(602, {{0, 0}, {0, -5}});
  }
}

}  // namespace
}  // namespace dorn::test
