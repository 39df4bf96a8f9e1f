// The independent pocket check on moves made by hand: a pocket cleared in
// pass lines linked along its walls passes, and each fault a program can
// have (into the keep-out of a wall or an island, across a wall or into an
// island, floor left, a rapid into material) is found where it is, and only
// there.
#include "tests/kelto_qup/support/pocket_check.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDepth = -5.0;

// Moves in the order a program makes them, from where the last one ended.
class Path {
 public:
  Path& Rapid(double x, double y, double z) { return Add(CanonMove::Kind::kTraverse, x, y, z); }
  Path& Feed(double x, double y, double z) { return Add(CanonMove::Kind::kFeed, x, y, z); }
  Path& Feed(double x, double y) { return Feed(x, y, z_); }
  // An arc about (cx, cy) to (x, y); turn > 0 counter-clockwise.
  Path& Arc(double x, double y, double cx, double cy, int turn) {
    Add(CanonMove::Kind::kArc, x, y, z_);
    moves.back().centreFirst = cx;
    moves.back().centreSecond = cy;
    moves.back().turn = turn;
    return *this;
  }
  // Down at (x, y) from above at a feed.
  Path& Down(double x, double y, double z) { return Rapid(x, y, 50).Rapid(x, y, 2).Feed(x, y, z); }
  Path& Up() { return Rapid(x_, y_, 50); }
  std::vector<CanonMove> moves;

 private:
  Path& Add(CanonMove::Kind kind, double x, double y, double z) {
    CanonMove m;
    m.line = static_cast<int>(moves.size()) + 1;
    m.kind = kind;
    m.fromX = x_, m.fromY = y_, m.fromZ = z_;
    m.x = x, m.y = y, m.z = z;
    moves.push_back(m);
    x_ = x, y_ = y, z_ = z;
    return *this;
  }
  double x_ = 0.0, y_ = 0.0, z_ = 50.0;
};

std::vector<DrawnElement> Rectangle(double x0, double y0, double x1, double y1) {
  return {DrawnLine(x0, y0, x1, y0), DrawnLine(x1, y0, x1, y1), DrawnLine(x1, y1, x0, y1), DrawnLine(x0, y1, x0, y0)};
}
std::vector<DrawnElement> Reversed(const std::vector<DrawnElement>& c) {
  std::vector<DrawnElement> out;
  for (auto it = c.rbegin(); it != c.rend(); ++it) {
    out.push_back({it->x1, it->y1, it->x0, it->y0, -it->radius, it->cx, it->cy});
  }
  return out;
}
// A circle of two arcs about (cx, cy), counter-clockwise from its point on +X.
std::vector<DrawnElement> Circle(double cx, double cy, double r) {
  return {DrawnArc(cx + r, cy, cx - r, cy, cx, cy, r), DrawnArc(cx - r, cy, cx + r, cy, cx, cy, r)};
}

// Pass lines along X across the centres' rectangle [x0, x1] x [y0, y1],
// `step` apart from y0 (the last at y1), linked along its ends: every
// place of it within half the step of the path, its edge walked. The tool
// goes up at the end.
Path Zigzag(double x0, double y0, double x1, double y1, double step, double z = kDepth);
// The same, the tool staying down at the end of the last line.
Path ZigzagStayingDown(double x0, double y0, double x1, double y1, double step, double z = kDepth) {
  Path p;
  p.Down(x0, y0, z);
  bool right = true;
  for (double y = y0;; y = std::min(y + step, y1)) {
    if (y > y0) p.Feed(right ? x0 : x1, y);
    p.Feed(right ? x1 : x0, y);
    right = !right;
    if (y >= y1) break;
  }
  return p;
}
Path Zigzag(double x0, double y0, double x1, double y1, double step, double z) {
  return ZigzagStayingDown(x0, y0, x1, y1, step, z).Up();
}

PocketCut SquarePocket() {
  PocketCut cut;
  cut.pocket = Rectangle(0, 0, 100, 60);
  cut.toolRadius = 5.0;
  cut.stepOver = 4.0;
  cut.depths = {kDepth};
  return cut;
}

std::vector<std::string> Names(const PocketCheckResult& r) {
  std::vector<std::string> names;
  for (PocketVerdict v : r.Verdicts()) names.emplace_back(PocketVerdictName(v));
  return names;
}

const PocketFinding* First(const PocketCheckResult& r, PocketVerdict v) {
  for (const PocketFinding& f : r.findings) {
    if (f.verdict == v) return &f;
  }
  return nullptr;
}

TEST(PocketCheckTest, APocketClearedInLinkedPassLinesPasses) {
  const PocketCut cut = SquarePocket();
  const PocketCheckResult r = CheckPocketCut(cut, Zigzag(5, 5, 95, 55, 4).moves);
  EXPECT_TRUE(r.findings.empty()) << r.Describe();
  // Drawn either way round, the pocket is the same.
  PocketCut reversed = cut;
  reversed.pocket = Reversed(cut.pocket);
  EXPECT_TRUE(CheckPocketCut(reversed, Zigzag(5, 5, 95, 55, 4).moves).findings.empty());
}

// Each fault of a program is found, with its line and how much.
TEST(PocketCheckTest, EachFaultIsFoundWhereItIs) {
  struct Case {
    const char* name;
    Path path;
    PocketVerdict verdict;
    double amount;  // how much, to 0.01 (LEFT: mm² to 2 %)
    double x, y;    // where, to 0.1 (LEFT: a point inside the floor left)
  };
  // The last pass line run 2 nearer the top wall than the radius.
  Path gouge = Zigzag(5, 5, 95, 57, 4);
  // Down at X 104, 4 beyond the right wall.
  Path across = Zigzag(5, 5, 95, 55, 4);
  across.Down(104, 30, kDepth).Up();
  // Every pass line above Y 41 left out, the walls above it not walked:
  // the top strip of the floor, 100 x 19 less its cusps and corners.
  Path strip = Zigzag(5, 5, 95, 41, 4);
  // Down by a rapid to the depth beside where the tool cut.
  Path rapid = Zigzag(5, 5, 95, 55, 4);
  rapid.Rapid(50, 30, 50).Rapid(50, 30, kDepth).Up();
  const Case cases[] = {
      {"into the keep-out", gouge, PocketVerdict::kGouge, 2.0, 95, 57},
      {"across a wall", across, PocketVerdict::kWrongSide, 4.0, 104, 30},
      {"a strip of floor left", strip, PocketVerdict::kLeft, 100 * 14, 50, 53},
      {"a rapid into material", rapid, PocketVerdict::kRapidLow, 5.0, 50, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PocketCheckResult r = CheckPocketCut(SquarePocket(), c.path.moves);
    ASSERT_EQ(Names(r), std::vector<std::string>{PocketVerdictName(c.verdict)}) << r.Describe();
    const PocketFinding* f = First(r, c.verdict);
    if (c.verdict == PocketVerdict::kLeft) {
      // The strip above the last line's disc (Y 46 to 60), less the
      // corners the tool cannot reach.
      EXPECT_NEAR(f->amount, c.amount, 0.05 * c.amount);
      EXPECT_GT(f->y, 46.0);
      EXPECT_TRUE(f->roomEntered);
      continue;
    }
    EXPECT_NEAR(f->amount, c.amount, 0.01);
    EXPECT_NEAR(f->x, c.x, 0.1);
    EXPECT_NEAR(f->y, c.y, 0.1);
    EXPECT_GT(f->line, 0);
  }
}

// An island, a circle drawn either way round, is kept out of by the radius
// and its stock at every depth below its top, and not at all above it.
TEST(PocketCheckTest, AnIslandIsKeptOutOfBelowItsTopWhicheverWayItIsDrawn) {
  for (const bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    PocketCut cut = SquarePocket();
    const std::vector<DrawnElement> circle = Circle(50, 30, 10);
    cut.islands = {{clockwise ? Reversed(circle) : circle, 0.0}};
    cut.islandStock = 1.0;
    // Through the island along Y 30: into it.
    const PocketCheckResult through = CheckPocketCut(cut, Zigzag(5, 5, 95, 55, 4).moves);
    EXPECT_TRUE(through.Has(PocketVerdict::kWrongSide)) << through.Describe();
    // Round it at 15.5 (radius 5 and stock 1 off R10 less 0.5): 0.5 in.
    Path round;
    round.Down(65.5, 30, kDepth).Arc(65.5, 30, 50, 30, 1).Up();
    const PocketCheckResult near = CheckPocketCut(cut, round.moves);
    ASSERT_TRUE(near.Has(PocketVerdict::kGouge)) << near.Describe();
    EXPECT_NEAR(First(near, PocketVerdict::kGouge)->amount, 0.5, 0.01);
    EXPECT_FALSE(near.Has(PocketVerdict::kWrongSide)) << near.Describe();
    // Its top below the depth: not in the way.
    cut.islands[0].top = -8.0;
    const PocketCheckResult low = CheckPocketCut(cut, Zigzag(5, 5, 95, 55, 4).moves);
    EXPECT_TRUE(low.findings.empty()) << low.Describe();
  }
}

// Floor a tool of the radius cannot reach is not asked for (the corners of
// a pocket, the stock), nor the cusps that pass lines the asked step-over
// apart leave where they end on a wall. Where lines end on a wall that runs
// nearly along them, their ends lie far apart and the floor between is
// left unless the wall is walked.
TEST(PocketCheckTest, FloorTheToolCannotReachAndTheStepOversCuspsAreNoFloorLeft) {
  // Lines along X 4 apart, each cut on its own from X 5 to 95 in the
  // square pocket: its left and right walls never walked.
  Path lines;
  for (double y = 5.0; y <= 55.0; y = y < 53.0 ? y + 4.0 : y + 2.0) lines.Down(5, y, kDepth).Feed(95, y).Up();
  PocketCut square = SquarePocket();
  EXPECT_TRUE(CheckPocketCut(square, lines.moves).findings.empty()) << CheckPocketCut(square, lines.moves).Describe();
  // Asked for half that step-over, the cusps are higher than it leaves.
  square.stepOver = 2.0;
  EXPECT_TRUE(CheckPocketCut(square, lines.moves).Has(PocketVerdict::kLeft));

  // A circle R40 with 0.5 stock: lines along X 4 apart from Y -34 to 34
  // across the centres' circle of R34.5, each ending on it, linked straight
  // from end to end, and then the walk round that circle.
  PocketCut cut = SquarePocket();
  cut.pocket = Circle(0, 0, 40);
  cut.wallStock = 0.5;
  Path p;
  const double rc = 34.5;
  bool first = true, right = true;
  for (double y = -34.0; y <= 34.0 + 1e-9; y += 4.0) {
    const double half = std::sqrt(rc * rc - y * y);
    if (first) {
      p.Down(-half, y, kDepth);
      first = false;
    }
    p.Feed(right ? -half : half, y).Feed(right ? half : -half, y);
    right = !right;
  }
  Path walked = p;
  walked.Feed(rc, 0).Arc(rc, 0, 0, 0, 1).Up();
  const PocketCheckResult r = CheckPocketCut(cut, walked.moves);
  EXPECT_TRUE(r.findings.empty()) << r.Describe();
  // Without the walk: floor left at the wall near the top and the bottom,
  // where the lines' ends lie far apart.
  const PocketCheckResult unwalked = CheckPocketCut(cut, p.Up().moves);
  ASSERT_TRUE(unwalked.Has(PocketVerdict::kLeft)) << unwalked.Describe();
  EXPECT_GT(std::fabs(First(unwalked, PocketVerdict::kLeft)->y), 30.0);
}

// Two rooms joined by a neck narrower than the tool: the region of centres
// falls in two. The room the tool never comes down in is left whole and
// said to be so; the one it clears is not.
TEST(PocketCheckTest, ARoomBehindANeckNarrowerThanTheToolIsToldApart) {
  PocketCut cut = SquarePocket();
  // Two 40 x 40 rooms, their inner sides joined by a neck 8 wide.
  cut.pocket = {DrawnLine(0, 0, 40, 0),    DrawnLine(40, 0, 40, 16),   DrawnLine(40, 16, 60, 16),
                DrawnLine(60, 16, 60, 0),  DrawnLine(60, 0, 100, 0),   DrawnLine(100, 0, 100, 40),
                DrawnLine(100, 40, 60, 40), DrawnLine(60, 40, 60, 24), DrawnLine(60, 24, 40, 24),
                DrawnLine(40, 24, 40, 40), DrawnLine(40, 40, 0, 40),   DrawnLine(0, 40, 0, 0)};
  ASSERT_EQ(CentreRooms(cut, kDepth).size(), 2u);
  // The left room cleared, and the bulge of its region into the neck's
  // mouth (to X 37 between the mouth's corners).
  const PocketCheckResult r =
      CheckPocketCut(cut, ZigzagStayingDown(5, 5, 35, 35, 4).Feed(35, 20).Feed(37, 20).Feed(35, 20).Up().moves);
  ASSERT_EQ(Names(r), std::vector<std::string>{"LEFT"}) << r.Describe();
  ASSERT_EQ(r.findings.size(), 1u) << r.Describe();
  EXPECT_FALSE(r.findings[0].roomEntered);
  EXPECT_GT(r.findings[0].x, 60.0);
  // The room less its four corners, and the bulge of its region into the
  // mouth, less than 20 (one between circles of R5 about the mouth's corners).
  const double square = 40 * 40 - 4 * (25 - 25 * kPi / 4);
  EXPECT_GT(r.findings[0].amount, square);
  EXPECT_LT(r.findings[0].amount, square + 20.0);
}

TEST(PocketCheckTest, APocketThatIsNoClosedChainIsRefused) {
  PocketCut cut = SquarePocket();
  cut.pocket.pop_back();
  EXPECT_THROW(CheckPocketCut(cut, {}), std::invalid_argument);
  cut = SquarePocket();
  cut.islands = {{{DrawnArc(10, 0, 0, 10, 0, 0, 9)}, 0.0}};
  EXPECT_THROW(CheckPocketCut(cut, {}), std::invalid_argument);
}

}  // namespace
}  // namespace testsupport
