// The surface guard in the run: while a surface command runs, a move the
// block output is about to write that would bring the tool into the
// surface's facets by more than 0.01 (measured square to the surface)
// stops the run with its numbered error, the list naming the surface, how
// deep and where; a move that keeps to the surface, or passes above it, is
// let through, and so is every move once the command has ended.
#include <string>

#include "kelto_qup/engine/surface_machining.h"
#include "platform/text.h"
#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

class SurfaceGuardTest : public EngineCoreTest {
 protected:
  // A level square at Z 0, 100 on a side about the origin, machined by a
  // ball R5 as surface No.901.
  void MachineLevelSquare() {
    SurfaceMachining& m = run.Machining();
    m.facets.Clear();
    const Point3 a{-50, -50, 0}, b{50, -50, 0}, c{50, 50, 0}, d{-50, 50, 0};
    m.facets.AddTriangle(a, b, c, 901);
    m.facets.AddTriangle(a, c, d, 901);
    m.facets.Finish();
    m.tool = m.grown = ToolShape::Ball(5.0);
    m.surface = 901;
    m.active = true;
  }
  int Guard(const Point3& from, const Point3& to) {
    run.output.PrevX = from[0];
    run.output.PrevY = from[1];
    run.output.PrevZ = from[2];
    run.output.TargetX = to[0];
    run.output.TargetY = to[1];
    run.output.TargetZ = to[2];
    return run.HoldMoveOffSurfaces();
  }
};

TEST_F(SurfaceGuardTest, AMoveIntoTheSurfaceStopsTheRunNamingSurfaceDepthAndPoint) {
  struct Case {
    const char* what;
    Point3 from, to;
    const char* named;  // what the list line says; nullptr: the move passes
  };
  const Case cases[] = {
      {"along the surface, the tip on it", {-20, 0, 0}, {20, 0, 0}, nullptr},
      {"along it 0.008 low: within the allowance", {-20, 0, -0.008}, {20, 0, -0.008}, nullptr},
      {"a rapid above it", {-20, 0, 30}, {20, 5, 30}, nullptr},
      {"down onto it from above", {10, 10, 30}, {10, 10, 0}, nullptr},
      {"fed 0.3 into it at its end",
       {-20, 0, 0},
       {20, 0, -0.3},
       "No.901 に 0.300 食い込みます (X20.000 Y0.000 Z-0.300)"},
      {"across it 0.05 low", {0, -30, -0.05}, {0, 30, -0.05}, "No.901 に 0.050 食い込みます"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MachineLevelSquare();
    run.AbortFlag = 0;
    host.errorBoxes.clear();
    host.listLines.clear();
    const int status = Guard(c.from, c.to);
    if (c.named == nullptr) {
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(host.errorBoxes.empty());
      continue;
    }
    EXPECT_EQ(status, kStopRun);
    EXPECT_EQ(run.AbortFlag, kStopRun);
    EXPECT_TRUE(ErrorShown(kErrorIntoSurface));
    ASSERT_FALSE(host.listLines.empty());
    const std::string line = platform::Cp932ToUtf8(host.listLines.back());
    EXPECT_NE(line.find(c.named), std::string::npos) << line;
    // Once the command has ended its surface guards no other move.
    run.AbortFlag = 0;
    host.errorBoxes.clear();
    run.Machining().active = false;
    EXPECT_EQ(Guard(c.from, c.to), 0);
    EXPECT_TRUE(host.errorBoxes.empty());
  }
}

}  // namespace
}  // namespace qup::testing
