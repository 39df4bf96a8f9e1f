// The definition conditions as the builder writes them: a plane contour
// whose conditions were set by their rules (repeat, MOVE, multi-piece,
// rotation) gives the records the companion reads; a condition that no
// record or nothing of the companion's run carries leaves its definition
// out, named.
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/machining/check_surface_rules.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/omit_rules.h"
#include "kelto_dorn/machining/repeat_rules.h"
#include "kelto_dorn/machining/transform_rules.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace dorn::test {
namespace {

using handover::NcElement;
using ConditionBlocksTest = CamDataTest;

TEST_F(ConditionBlocksTest, ContourConditionsBecomeTheirRecords) {
  AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}});
  AddLineCurve(602, {{5, 5}, {8, 5}});
  HoleDefinition h;
  MachiningDefinition d = MakeHoleDefinition(h);
  d.kind = 0xA000;
  d.curves[0].type = 1;
  d.curves[0].key = 601;
  StepCondition& s = d.steps[0];
  // Z repeat 0 / 1.5 / -6 to and fro, as the repeat dialog leaves it.
  s.repeat[0] = RepeatBlock{0, 0, 0, repeat_style::kZ, 0.0, 1.5, -6.0};
  SetDirection(s, CutDirection::ToAndFro);
  MarkRangesForClose(s, true);
  s.toolMoveZ = 0.0;
  // MOVE by (10, -5); four pieces turned about (50, 25) and an entry
  // without pieces; a Z rotation by 30.
  d.moveEntries[0].word4 = kTransformTranslate;
  d.moveEntries[0].value[0] = 10.0;
  d.moveEntries[0].value[1] = -5.0;
  RegisterMoveEntries(d);
  d.multiPieceEntries[0].word[1] = kTransformRotate;
  d.multiPieceEntries[0].word[3] = 4;
  d.multiPieceEntries[0].value[0] = 50.0;
  d.multiPieceEntries[0].value[1] = 25.0;
  d.multiPieceEntries[0].value[2] = 90.0;
  d.multiPieceEntries[1].word[1] = kTransformTranslate;
  RegisterMultiPieceEntries(d);
  d.rotations[0].axis = 1;
  d.rotations[0].angle = 30.0;
  RegisterRotations(d);
  StoreDefinition(d, "輪郭加工_10000");
  OrderAllItems();
  ASSERT_TRUE(Build(1).written);
  const auto& e = builder_->Elements();

  // The cut per pass steps toward the end.
  const std::vector<NcElement> joints = WithCode(e, 0x7800);
  ASSERT_FALSE(joints.empty());
  EXPECT_EQ(joints[0].flags, 2);
  EXPECT_EQ(joints[0].d1, 0.0);
  EXPECT_EQ(joints[0].d2, -1.5);
  EXPECT_EQ(joints[0].d3, -6.0);

  // The definition's MOVE as a shift; the pieces' frame, a turn about
  // (50, 25), closes the item with the repeat that makes the copies.
  const std::vector<NcElement> moves = WithCode(e, 0x7600);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].flags, 0);
  EXPECT_EQ(moves[0].d4, 10.0);
  EXPECT_EQ(moves[0].d5, -5.0);
  EXPECT_EQ(moves[1].flags, 0x200);
  EXPECT_NEAR(moves[1].d2, 0.0, 1e-15);
  EXPECT_EQ(moves[1].d3, 1.0);
  EXPECT_EQ(moves[1].d4, 50.0);
  EXPECT_EQ(moves[1].d5, 25.0);

  const std::vector<NcElement> rotations = WithCode(e, 0x8600);
  ASSERT_EQ(rotations.size(), 1u);
  EXPECT_EQ(rotations[0].d1, 30.0);
  EXPECT_TRUE(WithCode(e, 0x8610).empty());


  // The item ends with the one active multi-piece entry: four copies of
  // the item from its cut-in.
  const std::vector<NcElement> pieces = WithCode(e, 0x7700);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].flags, 1);
  EXPECT_EQ(pieces[0].d2, 4.0);
  const std::vector<NcElement> cutIns = WithCode(e, 0x7300);
  ASSERT_EQ(cutIns.size(), 1u);
  EXPECT_EQ(pieces[0].d4, cutIns[0].number + cutIns[0].number * 0.000001);
  EXPECT_TRUE(WithCode(e, 0x9800).empty());
}

// A Z repeat sends the cut-in to the escape level when the tool move Z is
// positive; the repeat itself must still be written, or the contour would be
// cut once, up there.
TEST_F(ConditionBlocksTest, AZRepeatAboveAPositiveToolMoveZKeepsItsJoint) {
  AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}});
  // The first definition repeats in Z; the second goes to the escape level
  // for its escape alone and has no joint.
  for (const bool zRepeat : {true, false}) {
    HoleDefinition h;
    MachiningDefinition d = MakeHoleDefinition(h);
    d.kind = 0xA000;
    d.number = zRepeat ? 10000 : 11000;
    d.curves[0].type = 1;
    d.curves[0].key = 601;
    StepCondition& s = d.steps[0];
    s.toolMoveZ = 100.0;
    s.escapeOn = zRepeat ? 0 : 1;
    s.escapeKind = 1;
    if (zRepeat) s.repeat[0] = RepeatBlock{1, 0, 0, repeat_style::kZ, 0.0, 1.5, -6.0};
    StoreDefinition(d, zRepeat ? "輪郭加工_10000" : "輪郭加工_11000");
  }
  OrderAllItems();
  ASSERT_TRUE(Build(1).written);
  const auto& e = builder_->Elements();
  const std::vector<NcElement> cutIns = WithCode(e, 0x7300);
  ASSERT_EQ(cutIns.size(), 2u);
  EXPECT_EQ(cutIns[0].d5, -99999.0);
  EXPECT_EQ(cutIns[1].d5, -99999.0);
  const std::vector<NcElement> joints = WithCode(e, 0x7800);
  ASSERT_EQ(joints.size(), 1u);
  EXPECT_EQ(joints[0].number, cutIns[0].number);
  EXPECT_EQ(joints[0].flags, 2);
  EXPECT_EQ(joints[0].d1, 0.0);
  EXPECT_EQ(joints[0].d2, -1.5);
  EXPECT_EQ(joints[0].d3, -6.0);
}

// Each of these would cut something else than asked, without a word, were
// the definition built without it: the definition is left out, the message
// names it with the condition, the build goes on with the others, and the
// stored definition keeps the condition.
TEST_F(ConditionBlocksTest, AConditionTheNcCannotCarryLeavesItsDefinitionOutNamed) {
  struct Case {
    const char* name;  // as the message names it (UTF-8)
    std::function<void(MachiningDefinition&)> set;
  };
  const std::vector<Case> cases = {
      // A repeat in XY of an area cut: its pass lines have no offset for
      // the passes to widen.
      {"繰り返し (XY)",
       [](MachiningDefinition& d) {
         d.steps[0].stepMode = 1;
         d.steps[0].repeat[0] = RepeatBlock{1, 0, 0, repeat_style::kXY, 0.0, 2.0, 6.0};
       }},
      {"繰り返し (SLOPE)",
       [](MachiningDefinition& d) { d.steps[0].repeat[0] = RepeatBlock{1, 0, 0, repeat_style::kSlope, 0, 1, 3}; }},
      {"繰り返し (二つの範囲)",
       [](MachiningDefinition& d) {
         d.steps[0].repeat[0] = RepeatBlock{1, 0, 0, repeat_style::kZ, 0.0, 1.0, -2.0};
         d.steps[0].repeat[1] = RepeatBlock{1, 0, 0, repeat_style::kZ, 0.0, 1.0, -4.0};
       }},
      {"逆走行", [](MachiningDefinition& d) { d.steps[0].word32 = 1; }},
      // A Z repeat with escape-corner cutting: the call carries the option,
      // but no pass of the companion cuts the corners it asks for.
      {"繰り返し (逃がしコーナー切削)",
       [](MachiningDefinition& d) {
         d.steps[0].repeat[0] = RepeatBlock{1 | kEscapeCornerBit, 0, 0, repeat_style::kZ, 0.0, 1.0, -2.0};
       }},
      {"ROTATION (Ｘ_ＲＯＴ)",
       [](MachiningDefinition& d) {
         d.rotations[0].axis = 2;
         d.rotations[0].angle = 30.0;
         RegisterRotations(d);
       }},
      {"収縮",
       [](MachiningDefinition& d) {
         ShrinkSettings shrink = ShrinkStartValues(d);
         shrink.x = 50.0;
         shrink.active = kShrinkActive;
         WriteShrink(d, shrink);
       }},
      // Axis conversion is built for the plane contour only: a hole
      // program's cycles would stay in XY while its moves stood up.
      {"軸変換 (ＸＺ)",
       [](MachiningDefinition& d) {
         d.kind = 0xB400;
         d.curves[0].key = 603;
         AxisConversion(d) = 2;
       }},
      {"ＯＭＩＴ",
       [](MachiningDefinition& d) {
         d.figures[0].figureKey = 602;
         CompactOmitRows(d);
       }},
      {"CHECK曲面", [](MachiningDefinition& d) { d.checkSurfaces[0] = CheckSurfaceRow{kCheckType, 2, 901}; }},
      {"Ｘ軸展開", [](MachiningDefinition& d) { d.general16[2] = 602; }},
      // The machine's cutter compensation on a milling step: the contour
      // would go over as the path with no G41/G42 written for it.
      {"工具径補正 (G41/G42)", [](MachiningDefinition& d) { d.steps[0].compensationOn = 1; }},
      // A 2.5-axis traverse whose section is a figure: the pass would cut a
      // vertical wall at the reference Z where a slope is asked.
      {"断面図形",
       [](MachiningDefinition& d) {
         d.kind = 0xD000;
         d.curves[0].sectionKey = 602;
       }},
      {"ＭＯＶＥ (対称軸の直線がありません)",
       [](MachiningDefinition& d) {
         d.moveEntries[0].word4 = kTransformMirror;  // the mirror line never picked
         RegisterMoveEntries(d);
       }},
      // The hole positions written as a subprogram of their own: one
      // program per group, which every copy would write again.
      {"多数個取り (穴位置サブプログラム)",
       [](MachiningDefinition& d) {
         g_drawingHeader.holeSubprogram = 1;
         d.kind = 0xB400;
         d.curves[0].key = 603;
         d.multiPieceEntries[0].word[1] = kTransformTranslate;
         d.multiPieceEntries[0].word[3] = 2;
         d.multiPieceEntries[0].value[0] = 50.0;
         RegisterMultiPieceEntries(d);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}});
    AddLineCurve(602, {{5, 5}, {8, 5}});
    AddPointCurve(603, {{10, 10}});
    HoleDefinition h;
    MachiningDefinition d = MakeHoleDefinition(h);
    d.kind = 0xA000;
    d.curves[0].type = 1;
    d.curves[0].key = 601;
    MachiningDefinition asked = d;
    c.set(asked);
    const int slot = StoreDefinition(asked, "輪郭加工_10000");
    d.number = 11000;
    StoreDefinition(d, "輪郭加工_11000");
    OrderAllItems();
    const CamBuildResult built = Build(1);
    ASSERT_TRUE(built.written) << built.failure;
    ASSERT_EQ(built.skipped.size(), 1u);
    const std::string line = platform::Cp932ToUtf8(built.skipped[0]);
    EXPECT_NE(line.find("輪郭加工_10000"), std::string::npos) << line;
    EXPECT_NE(line.find(c.name), std::string::npos) << line;
    const std::vector<NcElement> starts = WithCode(builder_->Elements(), handover::element_code::kDefinitionStart);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].number, 11300);  // the other definition, built
    EXPECT_EQ(std::memcmp(&slots_->Slot(slot), &asked, sizeof asked), 0);
  }
}

}  // namespace
}  // namespace dorn::test
