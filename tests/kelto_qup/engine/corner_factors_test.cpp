// The corner block after a contour move: with corner factors tested (bit
// 0x200 of the output option word) a written element asks the block output
// for a corner block before the next move, unless the corner-output
// switches hold it back where the last join built no corner, or the fine
// fit of an overrun is running.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {
namespace {

class CornerFactorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OutputState& o = ctx.output;
    o.WordFormat = 0x2000 | 0x4000;  // decimal point, 0.001
    o.CodeFormat = 0x0040;           // absolute
    o.LastPlaneCode = 1;
    o.CurrentTool = 5;
    o.Feed = 100;
    // A line of the contour from (0, 0) to (10, 0) at Z-2.
    ctx.R0 = NcElement{};
    ctx.R0.code = 0x1200;
    ctx.R0.d2 = 1.0;
    ctx.R0.d4 = 10.0;
    ctx.R1.d7 = -2.0;
    ctx.engine.contour.LastCommandPoint = {0.0, 0.0};
  }
  RecordingHost host;
  RunContext ctx{host};
};

TEST_F(CornerFactorsTest, AWrittenElementAsksForACornerBlockAsTheSwitchesAndFactorsSay) {
  struct Case {
    const char* name;
    int option, switches[3];
    double factors;
    int fineFit;
    int request;
  };
  const Case cases[] = {
      {"corner factors not tested", 0, {0, 0, 0}, 1.0, 0, 0},
      {"tested, no switch: every move", 0x200, {0, 0, 0}, 0.0, 0, 1},
      {"switch on, a corner was built", 0x200, {1, 0, 0}, 1.0, 0, 1},
      {"switch on, no corner built", 0x200, {1, 0, 0}, 0.0, 0, 0},
      {"switch on, third on, second off: not held", 0x200, {1, 0, 1}, 0.0, 0, 1},
      {"switch on, second and third on: held", 0x200, {1, 1, 1}, 0.0, 0, 0},
      {"the overrun's fine fit", 0x200, {0, 0, 0}, 1.0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContourWords& w = ctx.engine.contour;
    w.OutputOptionWord = c.option;
    w.CornerOutputSwitch = c.switches[0];
    w.CornerOutputSecondSwitch = c.switches[1];
    w.CornerOutputThirdSwitch = c.switches[2];
    w.CornerFactors = {c.factors, c.factors};
    w.FineFitWord = c.fineFit;
    ctx.output.CornerRequest = 1;  // a request left over is withdrawn when the test holds it back
    if (c.option == 0) ctx.output.CornerRequest = 0;
    ASSERT_EQ(ctx.EmitCurrentElement(), 0);
    EXPECT_EQ(ctx.output.CornerRequest, c.request);
  }
}

TEST_F(CornerFactorsTest, TheNextMoveIsPrecededByTheCornerBlock) {
  ctx.engine.contour.OutputOptionWord = 0x200;
  ctx.engine.contour.CornerFactors = {1.0, 1.0};
  ASSERT_EQ(ctx.EmitCurrentElement(), 0);
  const std::size_t before = host.listLines.size();
  ctx.R0.d2 = 0.0;
  ctx.R0.d3 = 1.0;
  ctx.R0.d5 = 10.0;
  ASSERT_EQ(ctx.EmitCurrentElement(), 0);
  const std::vector<std::string> lines(host.listLines.begin() + static_cast<long>(before), host.listLines.end());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("G39J1000.", 0), 0u) << lines.front();
}

}  // namespace
}  // namespace qup
