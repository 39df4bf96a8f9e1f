// The element stepper allocates nothing per point: what a step builds of a
// surface (its curves, sections, ribs) is kept while the surface's ranges
// and the table stay the same, so that the model's rows and contour
// machining over a surface, which step it at every point, allocate only at
// the first. Every surface kind the stepper has a driver for is stepped at
// many points, the way the model and the surface pass ask (StepSurfaceHeight)
// and the way a contour over the surface does (StepElement); after one
// point of warming up no step may allocate. Kept builds give the same
// answers, bit for bit, as a first step in a fresh run.
#include <functional>
#include <random>
#include <string>

#include "tests/kelto_qup/engine/engine_core_fixture.h"
#include "tests/support/allocation_count.h"

namespace qup::testing {
namespace {

double Range(int first, int last) {
  return JoinFixedPoint(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
}

// The surfaces of one drawing, each with a box of points in its plan.
struct Surface {
  std::string what;
  int group;
  std::array<double, 4> box;  // x from, x to, y from, y to
};

// Builds every surface into `table`; the index 0 record is the stream's
// first.
std::vector<Surface> BuildSurfaces(ElementBuilder& table) {
  std::vector<Surface> out;
  table.Point(0.0, 0.0);
  auto group = [&](int code, int flags, double d4, double d1, double d5 = 0.0) {
    NcElement g{};
    g.code = code;
    g.flags = flags;
    g.d4 = d4;
    g.d1 = d1;
    g.d5 = d5;
    return table.Add(g);
  };
  auto baseZ = [&](int line, double z) {
    NcElement e{};
    e.code = 0x5700;
    e.flags = 0x100;
    e.d4 = Range(line, line);
    e.d5 = z;
    return table.Add(e);
  };
  auto rib = [&](int section, int line) {
    NcElement e{};
    e.code = 0x5900;
    e.d4 = Range(section, section);
    e.d5 = Range(line, line);
    return table.Add(e);
  };
  // A base line of two lines and an arc, a section rising 1 in 2 with a
  // bend.
  const int base = table.Line(0.0, 0.0, 30.0, 0.0);
  table.Arc(-20.0, 50.0, -20.0, 30.0, -20.0);
  table.Line(50.0, -20.0, 50.0, -60.0);
  const int section = table.Line(0.0, 0.0, 10.0, 5.0);
  table.Line(10.0, 5.0, 20.0, 6.0);
  out.push_back({"XY square to its base line", group(0x3100, 0x101, Range(base, base + 2), Range(section, section + 1), -3.0),
                 {5.0, 25.0, 1.0, 15.0}});
  const int fixed = group(0x3100, 0x102, Range(base, base), Range(section, section + 1), 1.0);
  table.records[fixed].d2 = 0.5;
  table.records[fixed].d3 = std::sqrt(0.75);
  out.push_back({"XY in a fixed direction", fixed, {10.0, 25.0, 1.0, 12.0}});
  const int ringStart = table.Point(60.0, 50.0);
  table.Arc(10.0, 40.0, 50.0, 50.0, 50.0);
  table.Point(40.0, 50.0);
  const int radial = group(0x3100, 0x103, Range(ringStart, ringStart + 2), Range(section, section + 1), 1.0);
  table.records[radial].d2 = 50.0;
  table.records[radial].d3 = 50.0;
  out.push_back({"XY from a centre", radial, {38.0, 62.0, 62.0, 70.0}});
  // Two base lines.
  const int first = table.Line(0.0, 0.0, 60.0, 0.0);
  const int second = table.Line(0.0, 20.0, 60.0, 40.0);
  const int straight = table.Line(0.0, 0.0, 10.0, 0.0);
  const int zRecords = baseZ(first, 0.0);
  baseZ(second, -10.0);
  out.push_back({"BL", group(0x3100, 1, Range(zRecords, zRecords + 1), Range(straight, straight)), {1.0, 59.0, 1.0, 19.0}});
  // Ribs, parallel, over one base line and between two.
  const int flat = table.Line(0.0, 0.0, 20.0, 0.0);
  const int falling = table.Line(0.0, 0.0, 20.0, -10.0);
  const int ribA = table.Line(10.0, -5.0, 10.0, 60.0);
  const int ribB = table.Line(50.0, -5.0, 50.0, 60.0);
  const int ribs = rib(flat, ribA);
  rib(falling, ribB);
  out.push_back({"XYRIB", group(0x3100, 0x105, Range(first, first), Range(ribs, ribs + 1)), {11.0, 49.0, 1.0, 19.0}});
  const int blZ = baseZ(first, 0.0);
  baseZ(second, -10.0);
  out.push_back({"BLRIB", group(0x3100, 5, Range(blZ, blZ + 1), Range(ribs, ribs + 1)), {11.0, 49.0, 1.0, 19.0}});
  // SCALE: the base a quarter circle about the origin, a flat section at
  // turn 0 and a falling one at turn 90.
  const int arcBase = table.Arc(20.0, 0.0, 20.0, 0.0, 0.0);
  table.records[arcBase].d2 = 20.0;
  NcElement placed{};
  placed.code = 0x5400;
  placed.d1 = Range(flat, flat);
  const int turns = table.Add(placed);
  placed.d1 = Range(falling, falling);
  placed.d5 = 90.0;
  table.Add(placed);
  out.push_back({"SCALE", group(0x3100, 0x103, Range(arcBase, arcBase), Range(turns, turns + 1), 1.0), {16.0, 24.0, 16.0, 24.0}});
  // Section sweeps, one of them between two placed sections; a rotation
  // surface; a reform surface that moves the XZ sweep.
  const int guide = table.Line(0.0, 2.0, 60.0, 5.0);
  const int roof = table.Line(-30.0, 0.0, 0.0, 20.0);
  table.Line(0.0, 20.0, 30.0, 0.0);
  const int xz = group(0x3300, 2, Range(guide, guide), Range(roof, roof + 1));
  out.push_back({"XZ", xz, {1.0, 59.0, -25.0, 25.0}});
  out.push_back({"YZ", group(0x3200, 2, Range(guide, guide), Range(roof, roof + 1)), {-25.0, 25.0, 1.0, 59.0}});
  const int low = table.Line(-10.0, 0.0, 10.0, 0.0);
  const int high = table.Line(-10.0, 8.0, 10.0, 8.0);
  placed = NcElement{};
  placed.code = 0x5500;
  placed.d1 = Range(low, low);
  placed.d5 = 20.0;
  const int placedFirst = table.Add(placed);
  placed.d1 = Range(high, high);
  placed.d5 = 50.0;
  table.Add(placed);
  out.push_back({"XZ of two sections", group(0x3300, 2, Range(guide, guide), Range(placedFirst, placedFirst + 1)),
                 {1.0, 59.0, -9.0, 9.0}});
  const int profile = table.Line(10.0, 0.0, 20.0, 10.0);
  const int roll = group(0x3500, 0, 0.0, Range(profile, profile));
  table.records[roll].d4 = 2.0;
  table.records[roll].d5 = 3.0;
  out.push_back({"ROLL", roll, {14.0, 20.0, 3.0, 8.0}});
  NcElement move{};
  move.code = 0x3700;
  move.d4 = 100.0;
  move.d5 = -50.0;
  const int moveIndex = table.Add(move);
  out.push_back({"REF moving the XZ sweep", group(0x3600, 0, Range(xz, xz), Range(moveIndex, moveIndex)),
                 {101.0, 159.0, -75.0, -25.0}});
  return out;
}

class StepperAllocationsTest : public EngineCoreTest {
 protected:
  void SetUp() override {
    surfaces = BuildSurfaces(table);
    LoadTable();
  }
  // Steps `s` at `count` points of its box; the allocations made.
  long StepPoints(const Surface& s, int count, const std::function<bool(double, double)>& step) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> ux(s.box[0], s.box[1]), uy(s.box[2], s.box[3]);
    int stepped = 0;
    const long before = testsupport::AllocationCount();
    for (int i = 0; i < count; ++i) stepped += step(ux(random), uy(random)) ? 1 : 0;
    const long made = testsupport::AllocationCount() - before;
    EXPECT_EQ(stepped, count) << s.what << (host.errorBoxes.empty() ? "" : ": " + host.errorBoxes.back());
    return made;
  }
  std::vector<Surface> surfaces;
};

TEST_F(StepperAllocationsTest, AHeightAskedOfASurfaceAllocatesOnlyAtItsFirstPoint) {
  for (const Surface& s : surfaces) {
    SCOPED_TRACE(s.what);
    double z = 0.0;
    auto height = [&](double x, double y) { return run.StepSurfaceHeight(s.group, x, y, z); };
    StepPoints(s, 1, height);
    EXPECT_EQ(StepPoints(s, 200, height), 0);
  }
  // Asked in turns, as the model's combining asks every row at each point.
  double z = 0.0;
  const long before = testsupport::AllocationCount();
  for (int i = 0; i < 50; ++i)
    for (const Surface& s : surfaces) run.StepSurfaceHeight(s.group, s.box[0] + 0.5, s.box[2] + 0.5, z);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0);
  EXPECT_EQ(run.AbortFlag, 0);
}

TEST_F(StepperAllocationsTest, AContourOverASurfaceAllocatesOnlyAtItsFirstPoint) {
  for (const Surface& s : surfaces) {
    SCOPED_TRACE(s.what);
    auto step = [&](double x, double y) {
      run.R0.d4 = x;
      run.R0.d5 = y;
      run.ElementIndex = s.group;
      run.StepMode = 0;
      return run.StepElement(0) == 1;
    };
    StepPoints(s, 1, step);
    EXPECT_EQ(StepPoints(s, 200, step), 0);
  }
}

TEST_F(StepperAllocationsTest, WhereASurfaceStandsIsToldWithoutAllocating) {
  for (const Surface& s : surfaces) {
    SCOPED_TRACE(s.what);
    run.SurfaceCovers(s.group, s.box[0], s.box[2]);
    const long before = testsupport::AllocationCount();
    for (int i = 0; i < 100; ++i) run.SurfaceCovers(s.group, s.box[0] + 0.1 * i, s.box[2]);
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
  }
}

// A kept build answers as a fresh one: each point stepped in a run that has
// stepped the same surface (and every other) many times gives, bit for bit,
// the height and normal of the same point stepped first in a fresh run.
TEST_F(StepperAllocationsTest, KeptBuildsAnswerAsAFirstStep) {
  for (const Surface& s : surfaces) {
    SCOPED_TRACE(s.what);
    std::mt19937 random(29);
    std::uniform_real_distribution<double> ux(s.box[0], s.box[1]), uy(s.box[2], s.box[3]);
    for (int i = 0; i < 20; ++i) {
      const double x = ux(random), y = uy(random);
      double warm = 0.0, cold = 0.0;
      for (const Surface& other : surfaces) run.StepSurfaceHeight(other.group, x, y, warm);
      ASSERT_TRUE(run.StepSurfaceHeight(s.group, x, y, warm));
      const auto warmNormal = run.core.ToolNormal;
      RecordingHost freshHost;
      RunContext fresh(freshHost);
      ASSERT_TRUE(fresh.elements.Grow(static_cast<int>(table.records.size()) + 8));
      for (std::size_t k = 0; k < table.records.size(); ++k) fresh.elements[static_cast<int>(k)] = table.records[k];
      fresh.elements.ElementCount = static_cast<int>(table.records.size());
      ASSERT_TRUE(fresh.StepSurfaceHeight(s.group, x, y, cold));
      EXPECT_EQ(warm, cold) << "at (" << x << ", " << y << ")";
      EXPECT_EQ(warmNormal, fresh.core.ToolNormal) << "at (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace qup::testing
