// The TRACE geometry: compensated moves shifted and trimmed at their corner,
// tool circles along them, and the circle steps.
#include <gtest/gtest.h>

#include <cmath>

#include "kelto_qup/shell/trace_drawing.h"

namespace qup::shell {
namespace {

// The test sink keeps each circle's centre x, y and its radius. The third coordinate and the last
// argument are dropped.
struct Recorded : TraceSink {
  struct C {
    double x, y, r;
  };
  void Circle(double cx, double cy, double, double radius, int) override { circles.push_back({cx, cy, radius}); }
  std::vector<C> circles;
};

// Builds a cutting move (kind 1). The side bits are ORed over colour 3 in the colour word; with
// 0x8000 the trace offsets to the left of travel.
handover::CDisplayRecord Move(float x, float y, float radius, std::uint16_t side) {
  handover::CDisplayRecord r;
  r.kind = 1;
  r.x = x, r.y = y;
  r.radius = radius;
  r.colorWord = static_cast<std::uint16_t>(side | 3);
  return r;
}

TEST(TraceDrawingTest, PerpendicularCompensatedMovesMeetWhereTheirOffsetLinesCross) {
  Recorded sink;
  TraceDrawing trace(sink, 0);
  const auto a = Move(0, 0, 2, 0x8000), b = Move(10, 0, 2, 0x8000), c = Move(10, 10, 2, 0x8000);
  trace.Segment(a, b, 0.0);
  // One segment draws nothing yet, because its end depends on the corner with the move that
  // follows. EndChain draws what is held.
  EXPECT_TRUE(sink.circles.empty());
  trace.Segment(b, c, 0.0);
  trace.EndChain();
  ASSERT_FALSE(sink.circles.empty());
  // Left of travel by 2: y = 2 along the first move, x = 8 along the second.
  for (const auto& k : sink.circles) {
    EXPECT_EQ(k.r, 2.0);
    EXPECT_TRUE(std::fabs(k.y - 2.0) < 1e-9 || std::fabs(k.x - 8.0) < 1e-9) << k.x << " " << k.y;
  }
  bool corner = false;
  for (const auto& k : sink.circles) corner |= std::fabs(k.x - 8.0) < 1e-9 && std::fabs(k.y - 2.0) < 1e-9;
  EXPECT_TRUE(corner);
}

TEST(TraceDrawingTest, OneRecordThenAMoveDrawsNothingAndNoDiameterTakesTheTraceRadius) {
  Recorded sink;
  TraceDrawing trace(sink, 0);
  // EndChain with nothing held draws nothing.
  trace.EndChain();
  EXPECT_TRUE(sink.circles.empty());
  // A radius of 0.001 counts as no diameter, so the trace radius 0.5 is used. 0.5 / 7 is about
  // 0.071, so the 0.2 floor sets the spacing.
  trace.Segment(Move(0, 0, 0.001f, 0), Move(1, 0, 0.001f, 0), 0.5);
  ASSERT_FALSE(sink.circles.empty());
  EXPECT_EQ(sink.circles.front().r, 0.5);
  // Spacing max(r / 7, 0.2): 0.2 here.
  EXPECT_NEAR(sink.circles[1].x - sink.circles[0].x, 0.2, 1e-9);
}

TEST(TraceDrawingTest, CircleStepsStayWithinTheirLimits) {
  // Radius 0.02 takes the 9 limit, and 1e9 takes the 0.05 limit. At radius 40 the step is
  // sqrt(0.002) radians, which is about 2.56 degrees.
  EXPECT_DOUBLE_EQ(TraceCircleStep(0.02), 9.0);
  EXPECT_NEAR(TraceCircleStep(40.0), std::sqrt(0.002) * 57.29577951308232, 1e-12);
  EXPECT_DOUBLE_EQ(TraceCircleStep(1e9), 0.05);
}

}  // namespace
}  // namespace qup::shell
