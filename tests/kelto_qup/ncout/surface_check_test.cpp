// The independent surface check on moves made by hand: a tool whose side
// stands on a wall is touching it, however the rings about its axis fall
// against the wall; a tool pushed into the wall is a gouge and one lifted
// off it is in the air.
#include "tests/kelto_qup/support/surface_check.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {
namespace {

// A wall round the inside of a circle of R30 about the origin, 10 high, a
// fillet of R7 at its foot and a floor at Z 0 inside: the height at a plan
// point from its distance d inside the wall.
constexpr double kWall = 30.0, kFillet = 7.0, kWallTop = 10.0;

FormulaSurface WallFillet() {
  FormulaSurface s;
  s.name = "wall-fillet";
  s.height = [](double x, double y, double& z) {
    const double d = kWall - std::hypot(x, y);
    if (d <= 0.0) {
      z = kWallTop;
    } else if (d >= kFillet) {
      z = 0.0;
    } else {
      const double e = kFillet - d;
      z = kFillet - std::sqrt(std::max(0.0, kFillet * kFillet - e * e));
    }
    return true;
  };
  s.xmin = s.ymin = -kWall - 5.0;
  s.xmax = s.ymax = kWall + 5.0;
  s.top = kWallTop;
  return s;
}

TEST(SurfaceCheckTest, ToolSideOnAWallAtTheFilletTopTouchesItWhereverTheRingsFall) {
  struct Case {
    const char* what;
    SurfaceTool tool;
    double stock;
    double into;  // how far the tool's side is pushed into the wall
    double rise;  // how far the tool is lifted off its touching height
    std::vector<std::string> verdicts;
  };
  const std::vector<Case> cases = {
      {"bull R3 r0.5, stock 0.2, touching", {3.0, 0.5}, 0.2, 0.0, 0.0, {}},
      {"bull R4 r1, touching", {4.0, 1.0}, 0.0, 0.0, 0.0, {}},
      {"flat R2, stock 0.3, touching", {2.0, 0.0}, 0.3, 0.0, 0.0, {}},
      {"bull R3 r0.5, stock 0.2, 0.05 into the wall", {3.0, 0.5}, 0.2, 0.05, 0.0, {"GOUGE"}},
      {"bull R3 r0.5, stock 0.2, 3 above", {3.0, 0.5}, 0.2, 0.0, 3.0, {"AIR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tool's side (grown by the stock) on the wall, its corner on the
    // fillet's top: the tip a corner radius below it; then once round the
    // wall, so that the rings fall against it at every angle.
    const double axis = kWall - (c.tool.radius + c.stock) + c.into;
    const double z = kFillet - c.tool.corner + c.rise;
    // A half turn from the last move's end (a whole turn would be no move
    // along for the AIR check).
    auto halfTurn = [&](int line, double fromX, double toX) {
      CanonMove arc;
      arc.kind = CanonMove::Kind::kArc;
      arc.line = line;
      arc.fromX = fromX;
      arc.fromZ = z;
      arc.x = toX;
      arc.z = z;
      arc.turn = 1;
      return arc;
    };
    CanonMove before;
    before.kind = CanonMove::Kind::kFeed;
    before.line = 1;
    before.fromX = before.x = axis;
    before.fromZ = z + 5.0;
    before.z = z;
    SurfaceJobCheck check;
    check.surfaces = {WallFillet()};
    check.tool = c.tool;
    check.stock = c.stock;
    check.pitch = 0.7;
    // Asked: the fillet under the arc, so that AIR is looked for there.
    check.asked = [](double x, double y) {
      const double d = kWall - std::hypot(x, y);
      return d > 0.0 && d < kFillet;
    };
    const SurfaceCheckResult result = CheckSurfaceMoves({before, halfTurn(2, axis, -axis), halfTurn(3, -axis, axis)}, check);
    std::vector<std::string> seen;
    for (const std::string& v : result.verdicts) {
      if (v != "LEFT") seen.push_back(v);  // only the arc's band is cut
    }
    EXPECT_EQ(seen, c.verdicts) << result.Describe();
    if (c.into > 0.0) {
      EXPECT_NEAR(result.deepest, c.into, 0.005);
    }
  }
}

}  // namespace
}  // namespace testsupport
