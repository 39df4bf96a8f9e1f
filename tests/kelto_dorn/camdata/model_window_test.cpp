// The 3-D model's window in the figure data: its box as the outline record
// 3 (corners ordered), its arc as record 4; a window of no area or radius,
// or none at all, leaves the work box as record 3 and writes no record 4.
#include <gtest/gtest.h>

#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace dorn::test {
namespace {

class ModelWindowTest : public CamDataTest {
 protected:
  std::vector<handover::NcElement> Numbered(std::int32_t number) {
    CCamDataBuilder builder(*slots_, *atc_, g_surfaceSlots, finishPass_);
    builder.SetModelWindow(&g_qupSettings);
    EXPECT_TRUE(builder.CreateCamData(0).written);
    std::vector<handover::NcElement> out;
    for (const handover::NcElement& e : builder.Elements())
      if (e.number == number) out.push_back(e);
    return out;
  }
  void Window(std::int32_t kind, std::array<double, 7> values) {
    g_qupSettings.windowKind = kind;
    for (int i = 0; i < 7; ++i) g_qupSettings.SetValue(i, values[static_cast<std::size_t>(i)]);
  }
};

TEST_F(ModelWindowTest, BoxAndArcWindowsBecomeRecordsThreeAndFour) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::array<double, 7> values;
    std::array<double, 4> box;  // record 3: lower left, upper right
    bool arc;
  } cases[] = {
      {"no window", handover::kModelWindowOff, {10, 10, -10, -10, 20, 1, 2}, {0, 0, 100, 80}, false},
      {"box given the wrong way round", handover::kModelWindowBox, {10, 10, -10, -10, 20, 1, 2}, {-10, -10, 10, 10}, false},
      {"box of no area", handover::kModelWindowBox, {10, 10, 10, -10, 20, 1, 2}, {}, false},
      {"arc", handover::kModelWindowArc, {10, 10, -10, -10, 20, 1, 2}, {0, 0, 100, 80}, true},
      {"arc of radius 0", handover::kModelWindowArc, {10, 10, -10, -10, 0, 1, 2}, {0, 0, 100, 80}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window(c.kind, c.values);
    const std::vector<handover::NcElement> outline = Numbered(3);
    if (c.box == std::array<double, 4>{}) {
      EXPECT_TRUE(outline.empty());
    } else {
      ASSERT_EQ(outline.size(), 2u);
      EXPECT_EQ(outline[0].code, 0x1100);
      EXPECT_DOUBLE_EQ(outline[0].d4, c.box[0]);
      EXPECT_DOUBLE_EQ(outline[0].d5, c.box[1]);
      EXPECT_DOUBLE_EQ(outline[1].d4, c.box[2]);
      EXPECT_DOUBLE_EQ(outline[1].d5, c.box[3]);
    }
    const std::vector<handover::NcElement> arc = Numbered(4);
    ASSERT_EQ(arc.size(), c.arc ? 1u : 0u);
    if (c.arc) {
      EXPECT_EQ(arc[0].code, 0x1300);
      EXPECT_DOUBLE_EQ(arc[0].d1, 20.0);
      EXPECT_DOUBLE_EQ(arc[0].d6, 1.0);
      EXPECT_DOUBLE_EQ(arc[0].d7, 2.0);
    }
  }
}

}  // namespace
}  // namespace dorn::test
