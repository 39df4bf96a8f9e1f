// The plan of an area cut at one depth on regions of tool centres made by
// hand, judged by the independent pocket check against the drawn pocket and
// islands whose region they are: the plan keeps inside the region, clears
// the floor the tool can reach from where it starts, and tells the rooms it
// cannot get to.
#include "kelto_qup/engine/area_clearing.h"
#include "kelto_qup/engine/run_context.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelto_qup/support/pocket_check.h"

namespace qup::area {
namespace {

using geom::Vec2;
using testsupport::DrawnArc;
using testsupport::DrawnElement;
using testsupport::DrawnLine;

constexpr double kPi = std::numbers::pi;
constexpr double kDepth = -5.0;
constexpr double kTool = 5.0;  // the tool's radius

LoopPiece Line(double x0, double y0, double x1, double y1) { return {false, {x0, y0}, {x1, y1}, {}, true}; }
LoopPiece Arc(double x0, double y0, double x1, double y1, double cx, double cy, bool ccw) {
  return {true, {x0, y0}, {x1, y1}, {cx, cy}, ccw};
}
Loop Polygon(const std::vector<Vec2>& points) {
  Loop loop;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    loop.pieces.push_back(Line(a.x, a.y, b.x, b.y));
  }
  return loop;
}
// A circle about (cx, cy) in two arcs, counter-clockwise or clockwise.
Loop CircleLoop(double cx, double cy, double r, bool ccw) {
  return {{Arc(cx + r, cy, cx - r, cy, cx, cy, ccw), Arc(cx - r, cy, cx + r, cy, cx, cy, ccw)}};
}
std::vector<DrawnElement> DrawnPolygon(const std::vector<Vec2>& points) {
  std::vector<DrawnElement> c;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    c.push_back(DrawnLine(a.x, a.y, b.x, b.y));
  }
  return c;
}

// The plan as the moves rs274 would make of it: down at the start at a
// feed, the plan's moves at the depth, up.
std::vector<testsupport::CanonMove> Moves(const Plan& plan, Vec2 start) {
  std::vector<testsupport::CanonMove> moves;
  Vec2 at = start;
  double z = 50.0;
  const auto add = [&](testsupport::CanonMove::Kind kind, Vec2 to, double toZ) {
    testsupport::CanonMove m;
    m.line = static_cast<int>(moves.size()) + 1;
    m.kind = kind;
    m.fromX = at.x, m.fromY = at.y, m.fromZ = z;
    m.x = to.x, m.y = to.y, m.z = toZ;
    moves.push_back(m);
    at = to, z = toZ;
    return &moves.back();
  };
  add(testsupport::CanonMove::Kind::kTraverse, start, 2.0);
  add(testsupport::CanonMove::Kind::kFeed, start, kDepth);
  for (const PlanMove& m : plan.moves) {
    if (!m.arc) {
      add(testsupport::CanonMove::Kind::kFeed, m.to, kDepth);
      continue;
    }
    // An arc that turns by next to nothing is no move (its ends alone
    // would read as a whole circle).
    if (m.sweep * geom::Distance(m.to, m.centre) < 0.0005) continue;
    testsupport::CanonMove* arc = add(testsupport::CanonMove::Kind::kArc, m.to, kDepth);
    arc->centreFirst = m.centre.x;
    arc->centreSecond = m.centre.y;
    arc->turn = m.ccw ? 1 : -1;
  }
  add(testsupport::CanonMove::Kind::kTraverse, at, 50.0);
  return moves;
}

struct Case {
  const char* name;
  std::vector<Room> rooms;  // the region of centres of the drawn pocket and islands
  std::vector<DrawnElement> pocket;
  std::vector<std::vector<DrawnElement>> islands;
  Vec2 start, direction, advance;
  double step;
  std::size_t unentered;  // rooms the plan cannot get to
};

std::vector<Case> Cases() {
  const std::vector<DrawnElement> rectangle = DrawnPolygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
  const Loop inset = Polygon({{5, 5}, {95, 5}, {95, 55}, {5, 55}});
  std::vector<Case> cases;
  cases.push_back({"a rectangle from its corner", {{inset, {}}}, rectangle, {}, {5, 5}, {1, 0}, {0, 1}, 4.0, 0});
  cases.push_back({"a rectangle from the middle of a side", {{inset, {}}}, rectangle, {}, {95, 30}, {0, 1}, {-1, 0}, 4.0, 0});
  cases.push_back({"a rectangle from its middle", {{inset, {}}}, rectangle, {}, {50, 30}, {1, 0}, {0, 1}, 3.0, 0});
  // Lines 4 apart from Y 5: the one at Y 55 lies along the top side.
  cases.push_back({"a rectangle whose top side a line runs along", {{inset, {}}}, rectangle, {}, {5, 5}, {1, 0}, {0, 1}, 5.0, 0});
  // A circle island R10 in the middle: the region's hole a circle R15.
  cases.push_back({"round an island",
                   {{inset, {CircleLoop(50, 30, 15, false)}}},
                   rectangle,
                   {{DrawnArc(60, 30, 40, 30, 50, 30, 10), DrawnArc(40, 30, 60, 30, 50, 30, 10)}},
                   {5, 5}, {1, 0}, {0, 1}, 4.0, 0});
  // An L: the inner wall at Y 50 from X 50 to 100; lines 4 apart from Y 5
  // meet its path (Y 45) exactly.
  cases.push_back({"an L whose inner wall's path a line runs along",
                   {{Polygon({{5, 5}, {95, 5}, {95, 45}, {45, 45}, {45, 95}, {5, 95}}), {}}},
                   DrawnPolygon({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}),
                   {}, {5, 5}, {1, 0}, {0, 1}, 4.0, 0});
  // Two 40 x 40 rooms joined by a neck 8 wide: two rooms of centres, each
  // bulging into the neck's mouth between circles R5 about its corners.
  const Loop left = {{Line(5, 5, 35, 5), Line(35, 5, 35, 16), Arc(35, 16, 37, 20, 40, 16, false),
                      Arc(37, 20, 35, 24, 40, 24, false), Line(35, 24, 35, 35), Line(35, 35, 5, 35), Line(5, 35, 5, 5)}};
  const Loop right = {{Line(65, 5, 95, 5), Line(95, 5, 95, 35), Line(95, 35, 65, 35), Line(65, 35, 65, 24),
                       Arc(65, 24, 63, 20, 60, 24, false), Arc(63, 20, 65, 16, 60, 16, false), Line(65, 16, 65, 5)}};
  cases.push_back({"two rooms apart",
                   {{left, {}}, {right, {}}},
                   DrawnPolygon({{0, 0}, {40, 0}, {40, 16}, {60, 16}, {60, 0}, {100, 0}, {100, 40}, {60, 40}, {60, 24},
                                 {40, 24}, {40, 40}, {0, 40}}),
                   {}, {5, 5}, {1, 0}, {0, 1}, 4.0, 1});
  // A circle island R6 near the right wall, grown to R11, bites into the
  // right side of the region, along which (to a rounding, 1e-10 mm) the
  // pass line through the start runs: the line touches the bite's arc at
  // both its ends and is not cut between them, through the island.
  const double side = 95.0 + 1e-10, bite = std::sqrt(11.0 * 11.0 - (side - 88.0) * (side - 88.0));
  cases.push_back({"an island's bite into the side a line runs along",
                   {{{{Line(5, 5, side, 5), Line(side, 5, side, 30 - bite), Arc(side, 30 - bite, side, 30 + bite, 88, 30, false),
                       Line(side, 30 + bite, side, 55), Line(side, 55, 5, 55), Line(5, 55, 5, 5)}},
                     {}}},
                   rectangle,
                   {{DrawnArc(94, 30, 82, 30, 88, 30, 6), DrawnArc(82, 30, 94, 30, 88, 30, 6)}},
                   {95, 55}, {0, -1}, {-1, 0}, 4.0, 0});
  // At a joint a hair off tangent the region's maker joins the offsets by
  // an arc of next to no turn (3e-6 rad) whose ends came out a rounding in
  // the other order: it turns by what it is given, not round its circle.
  const double tilt = 1e-8;
  const Vec2 after{100.0 + std::sqrt(50.0) * std::cos(0.75 * kPi + tilt), std::sqrt(50.0) * std::sin(0.75 * kPi + tilt)};
  cases.push_back({"an arc of next to no turn whose ends lie the other way round",
                   {{{{Line(5, 5, 95, 5), {true, {95, 5}, after, {100, 0}, false, 3e-6}, Line(after.x, after.y, 95, 55),
                       Line(95, 55, 5, 55), Line(5, 55, 5, 5)}},
                     {}}},
                   rectangle, {}, {5, 5}, {1, 0}, {0, 1}, 4.0, 0});
  return cases;
}

TEST(AreaClearingTest, ThePlanKeepsInTheRegionAndClearsTheFloorOfItsRoom) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    PlanInput in;
    in.rooms = c.rooms;
    in.start = c.start;
    in.direction = c.direction;
    in.advance = c.advance;
    in.step = c.step;
    const Plan plan = PlanAreaClearing(in);
    ASSERT_TRUE(plan.started);
    EXPECT_EQ(plan.unentered.size(), c.unentered);
    testsupport::PocketCut cut;
    cut.pocket = c.pocket;
    for (const auto& island : c.islands) cut.islands.push_back({island, 0.0});
    cut.toolRadius = kTool;
    cut.stepOver = c.step;
    cut.depths = {kDepth};
    const testsupport::PocketCheckResult r = testsupport::CheckPocketCut(cut, Moves(plan, c.start));
    for (const testsupport::PocketFinding& f : r.findings) {
      // Only the room the plan tells it cannot get to is left.
      if (f.verdict == testsupport::PocketVerdict::kLeft && !f.roomEntered && c.unentered > 0) continue;
      ADD_FAILURE() << r.Describe();
      break;
    }
  }
}

TEST(AreaClearingTest, ALoopsAreaCountsItsArcs) {
  // A circle R10 in two arcs: pi 100 counter-clockwise, minus that clockwise.
  EXPECT_NEAR(LoopArea(CircleLoop(3, 4, 10, true)), kPi * 100, 1e-9);
  EXPECT_NEAR(LoopArea(CircleLoop(3, 4, 10, false)), -kPi * 100, 1e-9);
  // One arc, a whole circle.
  EXPECT_NEAR(LoopArea({{Arc(10, 0, 10, 0, 0, 0, true)}}), kPi * 100, 1e-9);
  // A D: a half circle and its diameter.
  EXPECT_NEAR(LoopArea({{Arc(10, 0, -10, 0, 0, 0, true), Line(-10, 0, 10, 0)}}), kPi * 50, 1e-9);
}

// A step-over the pass lines cannot advance by is refused.
TEST(AreaClearingTest, AStepOverBelowAThousandthIsNotUsable) {
  EXPECT_FALSE(RunContext::ZonePitchUsable(0.0));
  EXPECT_FALSE(RunContext::ZonePitchUsable(0.0009));
  EXPECT_FALSE(RunContext::ZonePitchUsable(-0.0009));
  EXPECT_FALSE(RunContext::ZonePitchUsable(std::nan("")));
  EXPECT_TRUE(RunContext::ZonePitchUsable(0.001));
  EXPECT_TRUE(RunContext::ZonePitchUsable(-4.0));
}

}  // namespace
}  // namespace qup::area
