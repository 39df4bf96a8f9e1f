// The machining model of start mode 40 built from hand-made surface
// elements and read back through the 3-D display's own reader. The points
// are checked against the surfaces' equations written out here, sharing
// nothing with the builder's curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/shell/model_builder.h"
#include "platform/text.h"
#include "tests/kelto_qup/engine/fillet_surfaces.h"

namespace qup::testing {
namespace {

namespace fs = std::filesystem;
using handover::ModelPointRecord;
using shell::ModelBuilder;

using Strip = std::vector<ModelPointRecord>;

// The point a record stands for: a slot that closes no crossing (the
// combining step puts crossings only into the slots it flags). A point
// between crossings on all four sides keeps none of its own: null.
const handover::ModelSlot* OwnPoint(const handover::ModelPointRecord& r) {
  constexpr int bits[4] = {handover::ModelPointRecord::kSlot1, handover::ModelPointRecord::kSlot2,
                           handover::ModelPointRecord::kSlot3, handover::ModelPointRecord::kSlot4};
  for (int i = 3; i >= 0; --i)
    if ((r.flags & bits[i]) == 0 || r.flags == handover::ModelPointRecord::kNoVertex) return &r.slot[i];
  return nullptr;
}

double Range(int first, int last) {
  return JoinFixedPoint(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
}

// The display's polygons between two written strips, in the order the
// display makes them (P the earlier strip, N the later one).
std::vector<std::vector<handover::ModelSlot>> DisplayPolygons(const Strip& p, const Strip& n) {
  std::vector<std::vector<handover::ModelSlot>> out;
  if (p.size() != n.size() || p.size() < 2 || p[0].colour != n[0].colour) return out;
  auto plainOr = [](const ModelPointRecord& r, int bit) { return r.flags == 0 || (r.flags & bit) != 0; };
  for (std::size_t i = 1; i < p.size(); ++i) {
    std::vector<handover::ModelSlot> poly;
    if (plainOr(p[i - 1], ModelPointRecord::kSlot4)) poly.push_back(p[i - 1].slot[3]);
    if (plainOr(n[i - 1], ModelPointRecord::kSlot2)) poly.push_back(n[i - 1].slot[1]);
    if (n[i - 1].flags & ModelPointRecord::kSlot3) poly.push_back(n[i - 1].slot[2]);
    if (plainOr(n[i], ModelPointRecord::kSlot1)) poly.push_back(n[i].slot[0]);
    if (n[i].flags & ModelPointRecord::kSlot2) poly.push_back(n[i].slot[1]);
    if (plainOr(p[i], ModelPointRecord::kSlot4)) poly.push_back(p[i].slot[3]);
    if (p[i].flags & ModelPointRecord::kSlot1) poly.push_back(p[i].slot[0]);
    if (p[i - 1].flags & ModelPointRecord::kSlot3) poly.push_back(p[i - 1].slot[2]);
    if (poly.size() >= 3) out.push_back(poly);
  }
  return out;
}

double PlanArea(const std::vector<handover::ModelSlot>& poly) {
  double a = 0.0;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    a += static_cast<double>(poly[j].x) * poly[i].y - static_cast<double>(poly[i].x) * poly[j].y;
  }
  return std::fabs(a) * 0.5;
}

class ModelBuilderTest : public EngineCoreTest {
 protected:
  ModelBuilderTest() {
    folder = fs::temp_directory_path() / ("kelto_model_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    table.Line(0.0, 0.0, 1.0, 0.0);  // the stream's first record
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
  }
  ~ModelBuilderTest() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // A surface element numbered `key`.
  int Surface(int key, int code, double d1, double d4, double d5 = 0.0, int flags = 0) {
    NcElement e{};
    e.number = key;
    e.code = code;
    e.flags = flags;
    e.d1 = d1;
    e.d4 = d4;
    e.d5 = d5;
    return table.Add(e);
  }
  // A figure record of the model window, numbered as the stream numbers it.
  void WindowRecord(int number, int code, double d1, double x, double y) {
    NcElement e{};
    e.number = number;
    e.code = code;
    e.d1 = d1;
    e.d4 = x;
    e.d5 = y;
    e.d6 = x;
    e.d7 = y;
    table.Add(e);
  }
  void Step(int row, int key, int resolution, int side, int colour) {
    steps.rows[row] = {key, resolution, side, colour, 0};
  }
  // A plane z = a x + b over x 0 .. 99 and y 0 .. 99: a section line along
  // X swept along Y (the YZ form: the guide drawn along Y at height 0).
  int Plane(int key, double a, double b, double x0 = 0.0, double x1 = 99.0) {
    const int guide = table.Line(0.0, 0.0, 99.0, 0.0);
    const int section = table.Line(x0, a * x0 + b, x1, a * x1 + b);
    return Surface(key, shell::kSweepYz, Range(section, section), Range(guide, guide));
  }
  // A cone: the section from (10, 0) to (20, 10) turned about (cx, cy).
  int Cone(int key, double cx, double cy) {
    const int section = table.Line(10.0, 0.0, 20.0, 10.0);
    return Surface(key, shell::kRotationSurface, Range(section, section), cx, cy);
  }

  // Runs the steps and reads the model back with the display's reader.
  std::vector<Strip> Build() {
    LoadTable();
    const fs::path path = folder / handover::kModelFileName;
    {
      handover::ModelStripWriter writer(path);
      EXPECT_TRUE(writer.IsOpen());
      ModelBuilder builder(run, &writer);
      result = builder.RunModelSteps(steps);
      extents = builder.Extents();
      EXPECT_TRUE(writer.Finish());
    }
    return ReadModel(path);
  }
  static std::vector<Strip> ReadModel(const fs::path& path) {
    std::vector<Strip> out;
    handover::ModelStripReader reader(path);
    std::vector<ModelPointRecord> buffer(handover::kModelStripBuffer);
    while (const int n = reader.Next(std::span<ModelPointRecord, handover::kModelStripBuffer>(buffer))) {
      out.emplace_back(buffer.begin(), buffer.begin() + n);
    }
    return out;
  }

  fs::path folder;
  handover::QupSettings steps;
  int result = 0;
  std::array<double, 6> extents{};
};

TEST(ModelPitchTest, LinesAndArcsAreCutAsTheResolutionSays) {
  const shell::ModelResolution& r1 = *shell::ModelResolutionValues(1);
  const shell::ModelResolution& r3 = *shell::ModelResolutionValues(3);
  // A line of 30 at resolution 1: 2 divisions give 15, which is 10 or more.
  EXPECT_EQ(shell::LineStepCount(30.0, r1.lineDivisions), 4);
  EXPECT_EQ(shell::LineStepCount(19.0, r1.lineDivisions), 2);
  struct Case {
    double length, sweep, step;
    std::size_t steps;
  } cases[] = {
      {60.0, 30.0, 2.5, 12},                                // L x 0.2 above 10
      {20.0, 30.0, 7.5, 4},                                 // above the chord value 5
      {60.0 * 30.0 / 57.29577951308232, 30.0, 4.775, 7},    // R60: six steps and a cut seventh
      {60.0 * 60.0 / 57.29577951308232, 60.0, 5.0, 12},     // sweep above 40
      {4.0, 10.0, 10.0, 1},                                 // within the chord value: one step
      {60.0 * 30.0 / 57.29577951308232, -30.0, -4.775, 7},  // clockwise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const double step = shell::ArcPitch(c.length, c.sweep, r3);
    EXPECT_NEAR(step, c.step, 0.001);
    const std::vector<double> walk = shell::AngleWalk(c.sweep, step);
    ASSERT_EQ(walk.size(), c.steps);
    EXPECT_DOUBLE_EQ(walk.back(), c.sweep);
    for (std::size_t i = 0; i + 1 < walk.size(); ++i) EXPECT_NEAR(walk[i], step * (i + 1), 1e-9);
  }
  EXPECT_EQ(shell::ModelResolutionValues(0), nullptr);
  EXPECT_EQ(shell::ModelResolutionValues(8), nullptr);
}

TEST_F(ModelBuilderTest, ConePointsLieOnTheConeWithUnitNormalsOneStripPerRotationStep) {
  const double cx = 5.0, cy = -3.0;
  Cone(900, cx, cy);
  Step(0, 900, 2, 1, 5);  // rotation step 10 degrees
  const std::vector<Strip> model = Build();
  ASSERT_EQ(result, 0);
  ASSERT_EQ(model.size(), 37u);  // 0, 10, ... 360
  for (std::size_t s = 0; s < model.size(); ++s) {
    const double a = static_cast<double>(s) * 10.0 * kPi / 180.0;
    const ModelPointRecord& first = model[s].front();
    EXPECT_NEAR(first.slot[0].x, cx + 10.0 * std::cos(a), 1e-4);
    EXPECT_NEAR(first.slot[0].y, cy + 10.0 * std::sin(a), 1e-4);
    for (const ModelPointRecord& r : model[s]) {
      EXPECT_EQ(r.state, 0);
      EXPECT_EQ(r.colour, 5);
      const handover::ModelSlot& p = r.slot[0];
      const double dx = p.x - cx, dy = p.y - cy, rad = std::hypot(dx, dy);
      EXPECT_NEAR(p.z, rad - 10.0, 1e-4);
      EXPECT_GE(rad, 10.0 - 1e-4);
      EXPECT_LE(rad, 20.0 + 1e-4);
      // The cone's normal: square to the radial slope (1 out, 1 up) and to
      // the turn direction.
      const double n = std::sqrt(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz);
      EXPECT_NEAR(n, 1.0, 1e-5);
      EXPECT_NEAR((p.nx * dx / rad + p.ny * dy / rad) + p.nz, 0.0, 1e-5);
      EXPECT_NEAR(-p.nx * dy / rad + p.ny * dx / rad, 0.0, 1e-5);
    }
  }
}

TEST_F(ModelBuilderTest, AResolutionOutsideOneToSevenKeepsTheValuesBefore) {
  // Cones far apart (nothing of one under the other), one strip per
  // rotation step from 0 to 360: resolution 1 turns by 20 degrees (19
  // strips), resolution 4 by 5 (73). A first step of resolution 0 takes
  // resolution 4's values; a later one of 9 those of the step before.
  struct Case {
    int first, second;
    std::size_t strips;
  } cases[] = {{0, 0, 73 + 73}, {1, 9, 19 + 19}, {1, 4, 19 + 73}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
    table.records.resize(1);
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    Cone(1800, 0.0, 0.0);
    Cone(1801, 100.0, 0.0);
    Step(0, 1800, c.first, 1, 3);
    Step(1, 1801, c.second, 1, 4);
    EXPECT_EQ(Build().size(), c.strips);
  }
}

TEST_F(ModelBuilderTest, SweptArcLiesOnItsCylinderAndTheYzFormSwapsXAndY) {
  // A half circle of R30 in (u, v) swept along a guide of 100: the XZ form
  // is the cylinder y^2 + z^2 = 900 over x 0 .. 100; the YZ form the same
  // with X and Y exchanged.
  auto model = [this](int code) {
    table.records.resize(1);
    // Both forms draw the guide as seen from the sweep's side: along, and
    // level at height 0.
    const int guide = table.Line(0.0, 0.0, 100.0, 0.0);
    // Drawn left to right over the top: its left normal points outwards.
    const int start = table.Point(-30.0, 0.0);
    table.Arc(-30.0, 30.0, 0.0, 0.0, 0.0);
    Surface(910, code, Range(start, start + 1), Range(guide, guide));
    Step(0, 910, 4, 1, 3);
    return Build();
  };
  const std::vector<Strip> xz = model(shell::kSweepXz);
  const std::vector<Strip> yz = model(shell::kSweepYz);
  ASSERT_EQ(xz.size(), 21u);  // across step 5 percent
  ASSERT_EQ(yz.size(), xz.size());
  for (std::size_t s = 0; s < xz.size(); ++s) {
    ASSERT_EQ(yz[s].size(), xz[s].size());
    for (std::size_t i = 0; i < xz[s].size(); ++i) {
      const handover::ModelSlot& p = xz[s][i].slot[0];
      EXPECT_NEAR(p.x, 5.0 * static_cast<double>(s), 1e-4);  // the row at its across percentage
      EXPECT_NEAR(p.y * p.y + p.z * p.z, 900.0, 0.01);
      EXPECT_GE(p.z, -1e-4);
      // The normal points away from the axis.
      EXPECT_NEAR(p.nx, 0.0, 1e-6);
      EXPECT_NEAR(p.ny, p.y / 30.0, 1e-5);
      EXPECT_NEAR(p.nz, p.z / 30.0, 1e-5);
      const handover::ModelSlot& q = yz[s][i].slot[0];
      EXPECT_FLOAT_EQ(q.x, p.y);
      EXPECT_FLOAT_EQ(q.y, p.x);
      EXPECT_FLOAT_EQ(q.z, p.z);
      EXPECT_FLOAT_EQ(q.nx, p.ny);
      EXPECT_FLOAT_EQ(q.ny, p.nx);
    }
  }
}

TEST_F(ModelBuilderTest, PlaneSweepStaysAtItsHeightWithRowsAtTheAcrossPercentages) {
  // A level section at Z 5 swept along X at resolution 1: rows at 0, 50, 100.
  const int guide = table.Line(20.0, 0.0, 60.0, 0.0);
  const int section = table.Line(-10.0, 5.0, 10.0, 5.0);
  Surface(920, shell::kSweepXz, Range(section, section), Range(guide, guide));
  Step(0, 920, 1, 1, 3);
  const std::vector<Strip> model = Build();
  ASSERT_EQ(model.size(), 3u);
  const double rows[] = {20.0, 40.0, 60.0};
  for (std::size_t s = 0; s < 3; ++s) {
    for (const ModelPointRecord& r : model[s]) {
      EXPECT_FLOAT_EQ(r.slot[0].z, 5.0f);
      EXPECT_FLOAT_EQ(r.slot[0].x, static_cast<float>(rows[s]));
    }
  }
}

TEST(ModelPitchTest, ContourDrivenRowsTakeTheirOwnPitches) {
  const shell::ModelResolution& r3 = *shell::ModelResolutionValues(3);
  struct Arc {
    double radius, sweep, step;
  } arcs[] = {
      {60.0, 90.0, 5.0},                                             // |R| / 3 = 20 above 12 divisions: 18 steps
      {60.0, 200.0, 200.0 / 36.0},                                   // a half circle or more: twice as many
      {60.0, -90.0, -5.0},                                           // clockwise
      {30.0, 90.0, 90.0 / 12.0},                                     // |R| / 3 = 10: the arc divisions
      {60.0, 30.0, 30.0 * 5.0 / (60.0 * 30.0 / 57.29577951308232)},  // by the chord value
      {5.0, 30.0, 30.0},                                             // within the chord value: one step
  };
  for (const Arc& a : arcs) {
    SCOPED_TRACE(a.sweep);
    const double length = std::fabs(a.radius) * std::fabs(a.sweep) / 57.29577951308232;
    EXPECT_NEAR(shell::ContourArcPitch(length, a.sweep, a.radius, r3), a.step, 1e-9);
  }
  struct Line {
    double length;
    std::vector<double> ends;
  } lines[] = {{12.0, {5.0, 10.0, 12.0}}, {10.0, {5.0, 10.0}}, {3.0, {3.0}}, {5.0, {5.0}}};
  std::vector<double> walk;
  for (const Line& l : lines) {
    shell::ContourLineWalk(l.length, r3.chordValue, walk);
    ASSERT_EQ(walk.size(), l.ends.size()) << l.length;
    for (std::size_t i = 0; i < walk.size(); ++i) EXPECT_NEAR(walk[i], l.ends[i], 1e-12);
  }
  struct Across {
    int resolution;
    double width, step;
  } across[] = {
      {6, 300.0, 200.0 / 300.0},  // pitch 3 above 1: the pitch becomes 2
      {6, 50.0, 1.0},             // pitch 0.5
      {3, 100.0, 8.0},            // pitch 10 above 8
      {3, 50.0, 10.0},            // pitch 5
      {4, 100.0, 4.0},            // pitch 5 above 4
      {5, 100.0, 2.0},            // pitch 3 above 2
      {1, 1000.0, 50.0},          // never capped
      {2, 1000.0, 20.0},
      {7, 1000.0, 0.5},
  };
  for (const Across& a : across) {
    SCOPED_TRACE(a.resolution);
    const double given = shell::ModelResolutionValues(a.resolution)->acrossStep;
    EXPECT_NEAR(shell::ContourAcrossStep(a.resolution, a.width, given), a.step, 1e-12);
  }
}

TEST_F(ModelBuilderTest, ContourDrivenSurfacesLieOnTheirSweptSurfaces) {
  // Each surface written out as its own equation: the height over (x, y),
  // the upward normal there, and where the surface lies in plan.
  struct Case {
    const char* name;
    std::function<int()> make;  // the surface element
    std::function<double(double, double)> z;
    std::function<std::array<double, 3>(double, double)> normal;
    std::function<bool(double, double)> inPlan;
    std::size_t rows, points;
  };
  const double n5 = std::sqrt(1.25);
  const Case cases[] = {
      {"square to a line at Z -3, sloping down",
       [this] {
         const int base = table.Line(0.0, 0.0, 50.0, 0.0);
         const int section = table.Line(0.0, 0.0, 20.0, -10.0);
         return Surface(1100, shell::kContourSurface, Range(section, section), Range(base, base), -3.0, 0x101);
       },
       [](double, double y) { return -3.0 - y / 2.0; },
       [n5](double, double) {
         return std::array<double, 3>{0.0, 0.5 / n5, 1.0 / n5};
       },
       [](double x, double y) { return x > -1e-4 && x < 50.0 + 1e-4 && y > -1e-4 && y < 20.0 + 1e-4; }, 11, 11},
      {"square to a quarter arc, rising inwards",
       [this] {
         // The arc as the hand-over writes a curve's arc: its start in d2/d3.
         const int arc = table.Arc(40.0, 0.0, 40.0, 0.0, 0.0);
         table.records[static_cast<std::size_t>(arc)].d2 = 40.0;
         const int section = table.Line(0.0, 0.0, 10.0, 5.0);
         return Surface(1101, shell::kContourSurface, Range(section, section), Range(arc, arc), 0.0, 0x101);
       },
       [](double x, double y) { return (40.0 - std::hypot(x, y)) / 2.0; },
       [n5](double x, double y) {
         const double r = std::hypot(x, y);
         return std::array<double, 3>{0.5 * x / r / n5, 0.5 * y / r / n5, 1.0 / n5};
       },
       [](double x, double y) {
         const double r = std::hypot(x, y);
         return x > -1e-4 && y > -1e-4 && r > 30.0 - 1e-4 && r < 40.0 + 1e-4;
       },
       // R40 over 90 degrees: 62.8 long, above 50, and 40 / 3 above the 12
       // divisions: 18 steps, 19 points.
       11, 19},
      {"in a fixed direction, level at Z 7",
       [this] {
         const int base = table.Line(0.0, 0.0, 0.0, 50.0);
         const int section = table.Line(0.0, 0.0, 20.0, 0.0);
         const int e = Surface(1102, shell::kContourSurface, Range(section, section), Range(base, base), 7.0, 0x102);
         table.records[static_cast<std::size_t>(e)].d2 = 1.0;
         table.records[static_cast<std::size_t>(e)].d3 = 1.0;
         return e;
       },
       [](double, double) { return 7.0; },
       [](double, double) {
         return std::array<double, 3>{0.0, 0.0, 1.0};
       },
       [](double x, double y) {
         return x > -1e-4 && x < 20.0 / std::sqrt(2.0) + 1e-4 && y - x > -1e-4 && y - x < 50.0 + 1e-4;
       },
       11, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table.records.resize(1);
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    const int key = table.records[static_cast<std::size_t>(c.make())].number;
    Step(0, key, 3, 1, 6);
    host.errorBoxes.clear();
    const std::vector<Strip> model = Build();
    ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    ASSERT_EQ(model.size(), c.rows);
    for (const Strip& strip : model) {
      ASSERT_EQ(strip.size(), c.points);
      for (const ModelPointRecord& r : strip) {
        const handover::ModelSlot& p = r.slot[0];
        EXPECT_EQ(r.state, 0);
        EXPECT_TRUE(c.inPlan(p.x, p.y)) << p.x << " " << p.y;
        EXPECT_NEAR(p.z, c.z(p.x, p.y), 1e-4) << p.x << " " << p.y;
        const std::array<double, 3> n = c.normal(p.x, p.y);
        EXPECT_NEAR(p.nx, n[0], 1e-5);
        EXPECT_NEAR(p.ny, n[1], 1e-5);
        EXPECT_NEAR(p.nz, n[2], 1e-5);
      }
    }
    // The first row runs along the base contour itself, from its start.
    EXPECT_NEAR(model.front().front().slot[0].z, c.z(model.front().front().slot[0].x, 0.0), 1e-4);
  }
}

TEST_F(ModelBuilderTest, SeveralSectionsAreBlendedByTheRowsPositionBetweenThem) {
  // Sections at X 20, 60 and 100 along a guide from X 0 to 100: level lines
  // across Y -10 .. 10 at Z 0, 8 and 4. Rows before the first section stand
  // on it; between two the height goes linearly from one to the other.
  const int guide = table.Line(0.0, 0.0, 100.0, 0.0);
  const double at[] = {20.0, 60.0, 100.0}, height[] = {0.0, 8.0, 4.0};
  std::array<int, 3> curves{};
  for (int i = 0; i < 3; ++i) curves[i] = table.Line(-10.0, height[i], 10.0, height[i]);
  int first = -1;
  for (int i = 0; i < 3; ++i) {
    NcElement placed{};
    placed.number = 1201;
    placed.code = 0x5500;
    placed.d1 = Range(curves[i], curves[i]);
    placed.d5 = at[i];
    const int index = table.Add(placed);
    if (first < 0) first = index;
  }
  Surface(1200, shell::kSweepXz, Range(first, first + 2), Range(guide, guide));
  Step(0, 1200, 2, 1, 3);  // rows every 20 percent
  auto expected = [&](double x) {
    if (x <= at[0]) return height[0];
    const int i = x <= at[1] ? 0 : 1;
    return height[i] + (height[i + 1] - height[i]) * (x - at[i]) / (at[i + 1] - at[i]);
  };
  const std::vector<Strip> model = Build();
  ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
  ASSERT_EQ(model.size(), 6u);
  for (std::size_t s = 0; s < model.size(); ++s) {
    EXPECT_EQ(model[s].size(), model[0].size());
    for (const ModelPointRecord& r : model[s]) {
      const handover::ModelSlot& p = r.slot[0];
      EXPECT_NEAR(p.x, 20.0 * static_cast<double>(s), 1e-4);
      EXPECT_NEAR(p.z, expected(p.x), 1e-4) << p.x;
      EXPECT_GE(p.y, -10.0 - 1e-4);
      EXPECT_LE(p.y, 10.0 + 1e-4);
    }
  }
}

TEST_F(ModelBuilderTest, SweepsStandOnTheirGuidesHeightAndTiltWithItsSlope) {
  // The guide is drawn as the sweep is seen from its side: along it, and
  // its height. A guide rising at 30 degrees from (0, 2), 40 long, and a
  // section rising at 45 degrees (u = v, 0 .. 10). Upright on the guide
  // (flags 0): the point stands over the guide point, v above it, and the
  // surface is Z = 2 + X tan 30 + Y. Square to the guide (flags 1): the
  // point stands v off the guide along its normal (-sin 30, cos 30), and
  // the section's plane is square to the guide. Both forms, the YZ form
  // with X and Y exchanged; the heights the build answers to the other
  // steps are those of the same surfaces.
  const double a = 30.0 * kPi / 180.0, c = std::cos(a), sn = std::sin(a);
  const double r2 = std::sqrt(0.5);
  for (const int code : {shell::kSweepXz, shell::kSweepYz}) {
    for (const int flags : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "code " << code << " flags " << flags);
      table.records.resize(1);
      for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
      const int guide = table.Line(0.0, 2.0, 40.0 * c, 2.0 + 40.0 * sn);
      const int section = table.Line(0.0, 0.0, 10.0, 10.0);
      Surface(1300, code, Range(section, section), Range(guide, guide), 0.0, flags);
      Step(0, 1300, 1, 1, 3);
      const std::vector<Strip> model = Build();
      ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
      ASSERT_EQ(model.size(), 3u);  // rows at 0, 20 and 40 along the guide
      const bool yz = code == shell::kSweepYz;
      for (std::size_t s = 0; s < model.size(); ++s) {
        const double station = 20.0 * static_cast<double>(s);
        for (const ModelPointRecord& r : model[s]) {
          const handover::ModelSlot& q = r.slot[0];
          // Back into the XZ form.
          const double x = yz ? q.y : q.x, y = yz ? q.x : q.y, z = q.z;
          const double nx = yz ? q.ny : q.nx, ny = yz ? q.nx : q.ny, nz = q.nz;
          EXPECT_GE(y, -1e-4);
          EXPECT_LE(y, 10.0 + 1e-4);
          EXPECT_NEAR(std::sqrt(nx * nx + ny * ny + nz * nz), 1.0, 1e-5);
          if (flags == 0) {
            EXPECT_NEAR(x, station * c, 1e-4);
            EXPECT_NEAR(z, 2.0 + x * sn / c + y, 1e-4);
            // Square to the guide's direction and to the section's.
            EXPECT_NEAR(nx * c + nz * sn, 0.0, 1e-5);
            EXPECT_NEAR(ny + nz, 0.0, 1e-5);
            EXPECT_GT(nz, 0.0);
          } else {
            // In the guide's own frame: the station along it and v off it.
            const double along = x * c + (z - 2.0) * sn, off = -x * sn + (z - 2.0) * c;
            EXPECT_NEAR(along, station, 1e-4);
            EXPECT_NEAR(off, y, 1e-4);
            // (-sin tu, -tv, cos tu) with the section's tangent (1, 1) / sqrt 2.
            EXPECT_NEAR(nx, -sn * r2, 1e-5);
            EXPECT_NEAR(ny, -r2, 1e-5);
            EXPECT_NEAR(nz, c * r2, 1e-5);
          }
        }
      }
      // The heights answered to the other steps: the same surface, and
      // none beyond the guide's ends or the section's.
      shell::ModelBuilder builder(run, nullptr);
      ASSERT_EQ(builder.RunModelSteps(steps), 0);
      for (double x = 0.5; x < 40.0 * c; x += 3.7) {
        for (double y = 0.25; y < 10.0; y += 1.9) {
          // Upright: over the guide point at x. Square to the guide: the
          // station where the guide's normal through the point leaves it.
          const double z = flags == 0 ? 2.0 + x * sn / c + y : 2.0 + (x + y * sn) * sn / c + y * c;
          const bool stands = flags == 0 || x + y * sn <= 40.0 * c + 1e-9;
          double h = 0.0;
          const bool found = builder.SurfaceHeightAt(yz ? y : x, yz ? x : y, 0, h);
          EXPECT_EQ(found, stands) << x << " " << y;
          if (found && stands) {
            EXPECT_NEAR(h, z, 1e-9) << x << " " << y;
          }
        }
      }
      double h = 0.0;
      // Before the guide (a section square to it leans back by at most 5).
      EXPECT_FALSE(builder.SurfaceHeightAt(yz ? 5.0 : -5.1, yz ? -5.1 : 5.0, 0, h)) << "before the guide";
      EXPECT_FALSE(builder.SurfaceHeightAt(yz ? 11.0 : 5.0, yz ? 5.0 : 11.0, 0, h)) << "beyond the section";
    }
  }
}

TEST_F(ModelBuilderTest, ReformTurnPlacesTheSurfaceInItsFrame) {
  // A plane rising along X (z = x / 4 over X 0 .. 40, Y 0 .. 20) turned by
  // 90 degrees about (10, 5): every point is the plain surface's point
  // turned so, at the same height.
  auto build = [this](bool turned) {
    table.records.resize(1);
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    const int guide = table.Line(0.0, 0.0, 20.0, 0.0);
    const int section = table.Line(0.0, 0.0, 40.0, 10.0);
    Surface(1400, shell::kSweepYz, Range(section, section), Range(guide, guide));
    NcElement turn{};
    turn.number = 1401;
    turn.code = 0x3700;
    turn.flags = 0x220;
    turn.d2 = 0.0;  // cos 90
    turn.d3 = 1.0;  // sin 90
    turn.d4 = 10.0;
    turn.d5 = 5.0;
    const int modifier = table.Add(turn);
    Surface(1402, shell::kReformSurface, Range(modifier, modifier), Range(modifier - 1, modifier - 1));
    Step(0, turned ? 1402 : 1400, 2, 1, 3);
    host.errorBoxes.clear();
    return Build();
  };
  const std::vector<Strip> plain = build(false);
  const std::vector<Strip> turned = build(true);
  ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
  ASSERT_EQ(turned.size(), plain.size());
  for (std::size_t s = 0; s < plain.size(); ++s) {
    ASSERT_EQ(turned[s].size(), plain[s].size());
    for (std::size_t i = 0; i < plain[s].size(); ++i) {
      const handover::ModelSlot& p = plain[s][i].slot[0];
      const handover::ModelSlot& q = turned[s][i].slot[0];
      EXPECT_NEAR(q.x, 10.0 - (p.y - 5.0), 1e-4);
      EXPECT_NEAR(q.y, 5.0 + (p.x - 10.0), 1e-4);
      EXPECT_NEAR(q.z, p.z, 1e-5);
      EXPECT_NEAR(q.nx, -p.ny, 1e-5);
      EXPECT_NEAR(q.ny, p.nx, 1e-5);
      EXPECT_NEAR(q.nz, p.nz, 1e-5);
    }
  }
}

TEST_F(ModelBuilderTest, GuideCurveSweepFollowsItsGuideAndBeyondItsEndTheExtension) {
  // A guide of a line along X and a quarter arc turning left: sections
  // stand square to it.
  table.Point(0.0, 0.0);
  const int line = table.Line(0.0, 0.0, 50.0, 0.0);
  table.Arc(20.0, 70.0, 20.0, 50.0, 20.0);
  LoadTable();
  shell::ModelCurve guide;
  ASSERT_TRUE(guide.Build(run.elements, line - 1, line + 1));
  const double quarter = 20.0 * kPi / 2.0;
  EXPECT_NEAR(guide.Length(), 50.0 + quarter, 1e-9);
  for (const double s : {0.0, 10.0, 49.0, 50.0 + quarter * 0.5, 50.0 + quarter}) {
    const shell::CurveSample g = guide.PointAtGuideDistance(s);
    if (s <= 50.0) {
      EXPECT_NEAR(g.u, s, 1e-9);
      EXPECT_NEAR(g.v, 0.0, 1e-9);
    } else {
      EXPECT_NEAR(std::hypot(g.u - 50.0, g.v - 20.0), 20.0, 1e-9);
    }
  }
  // Past the end the arc goes on round its circle.
  const shell::CurveSample beyond = guide.PointAtGuideDistance(50.0 + quarter + 10.0);
  EXPECT_NEAR(std::hypot(beyond.u - 50.0, beyond.v - 20.0), 20.0, 1e-9);
  EXPECT_LT(beyond.u, 70.0);
  // A line guide is extended straight on; points asked for out of order
  // are found too.
  table.records.resize(1);
  const int single = table.Line(0.0, 0.0, 30.0, 40.0);
  LoadTable();
  shell::ModelCurve straight;
  ASSERT_TRUE(straight.Build(run.elements, single, single));
  for (const double s : {60.0, 10.0, 80.0}) {
    const shell::CurveSample g = straight.PointAtGuideDistance(s);
    EXPECT_NEAR(g.u, 0.6 * s, 1e-9);
    EXPECT_NEAR(g.v, 0.8 * s, 1e-9);
  }
}

TEST_F(ModelBuilderTest, GuideCurveSweepPlacesSectionsSquareToThePlanCurve) {
  // A vertical line section (u 0 .. 10 at v = 2) on a guide developed along
  // the plan curve from (0, 0) to (30, 40): the guide (the length along the
  // plan curve, and the height) rises 1 in 10 over its 50. Every point
  // stands at its across distance to the left of the plan curve, at the
  // guide's height there plus 2.
  const int guide = table.Line(0.0, 0.0, 50.0, 5.0);
  const int plan = table.Line(0.0, 0.0, 30.0, 40.0);
  const int section = table.Line(0.0, 2.0, 10.0, 2.0);
  const int e = Surface(930, shell::kSweepXz, Range(section, section), Range(guide, guide), 0.0, 0x10);
  table.records[static_cast<std::size_t>(e)].d2 = Range(plan, plan);
  Step(0, 930, 1, 1, 3);
  const std::vector<Strip> model = Build();
  ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
  ASSERT_EQ(model.size(), 3u);
  const double guideLength = std::hypot(50.0, 5.0);
  for (std::size_t s = 0; s < 3; ++s) {
    const double along = 50.0 * (0.5 * guideLength * static_cast<double>(s)) / guideLength;
    for (const ModelPointRecord& r : model[s]) {
      const handover::ModelSlot& p = r.slot[0];
      const double onPlan = p.x * 0.6 + p.y * 0.8, left = -p.x * 0.8 + p.y * 0.6;
      EXPECT_NEAR(onPlan, along, 1e-4);
      EXPECT_GE(left, -1e-4);
      EXPECT_LE(left, 10.0 + 1e-4);
      EXPECT_NEAR(p.z, 2.0 + along / 10.0, 1e-4);
    }
  }
  // A guide-curve sweep without its plan curve names its surface.
  table.records[static_cast<std::size_t>(e)].d2 = 0.0;
  host.errorBoxes.clear();
  Build();
  ASSERT_EQ(host.errorBoxes.size(), 1u);
  EXPECT_NE(host.errorBoxes.front().find("930"), std::string::npos) << host.errorBoxes.front();
}

TEST_F(ModelBuilderTest, FilletRowsOfElevenPointsLieOnTheArcAChordValueApart) {
  // The floor z = 0 and the 45 degree slope z = y meet on y = 0; a fillet
  // between them along the guide from x 0 to 100: R5 in the surface record
  // over a guide that starts at a point, or R points 5 at x 0 and 10 at
  // x 100 over a guide of one line (as the writer gives it: the engine's
  // walk alone knows where it ends).
  const struct {
    const char* what;
    bool rPoints;
  } cases[] = {{"R points 5 to 10, one line", true}, {"constant R5, a point and a line", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    table.records.resize(1);
    const int floor = SweptPlane(table, 0.0, 0.0);
    const int slope = SweptPlane(table, 1.0, 0.0);
    const int start = c.rPoints ? -1 : table.Point(0.0, 0.0);
    const int line = table.Line(0.0, 0.0, 100.0, 0.0);
    NcElement fillet{};
    fillet.number = 1100;
    fillet.code = shell::kFilletSurface;
    fillet.flags = 2;
    fillet.d2 = c.rPoints ? Range(line, line) : Range(start, line);
    fillet.d5 = Range(floor, slope);
    if (c.rPoints) {
      NcElement rPoint{};
      rPoint.number = 1102;
      rPoint.code = 0x1100;
      rPoint.d1 = 5.0;
      const int firstR = table.Add(rPoint);
      rPoint.d4 = rPoint.d6 = rPoint.d2 = 100.0;
      rPoint.d1 = 10.0;
      table.Add(rPoint);
      fillet.d1 = Range(firstR, firstR + 1);
    } else {
      fillet.flags |= 0x80;
      fillet.d0 = 5.0;
    }
    table.Add(fillet);
    Step(0, 1100, 4, 1, 3);  // chord value 3
    const std::vector<Strip> model = Build();
    ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    ASSERT_EQ(model.size(), 35u);  // 0, 3, ... 99 and the end at 100
    for (std::size_t s = 0; s < model.size(); ++s) {
      ASSERT_EQ(model[s].size(), 11u);
      const double x = s + 1 == model.size() ? 100.0 : 3.0 * static_cast<double>(s);
      const double radius = c.rPoints ? 5.0 + 5.0 * x / 100.0 : 5.0;
      // The circle of the radius touching both planes from above.
      const double cy = radius * (1.0 - std::sqrt(2.0)), cz = radius;
      for (const ModelPointRecord& r : model[s]) {
        const handover::ModelSlot& p = r.slot[0];
        EXPECT_EQ(r.state, 0);
        EXPECT_NEAR(p.x, x, 1e-3);
        EXPECT_NEAR(std::hypot(p.y - cy, p.z - cz), radius, 0.003);
      }
      EXPECT_NEAR(model[s].front().slot[0].z, 0.0, 0.001);
      EXPECT_NEAR(model[s].back().slot[0].z, model[s].back().slot[0].y, 0.0015);
    }
  }
}

TEST_F(ModelBuilderTest, APencilFilletIsOneStripWhereTheTwoSurfacesMeet) {
  // A fillet with neither R points nor a radius of its own between the
  // floor z = 0 (or a plane z = 2) and a plane rising at k from y = 0; the
  // guide along X from 0 to 100 (one line as the writer gives it, or a
  // point and a line). The planes meet on y = z0 / k, z = z0.
  const struct {
    const char* what;
    double z0, k;
    bool oneLine;
  } cases[] = {
      {"floor and 45 degrees, one line", 0.0, 1.0, true},
      {"z 2 and a slope of 2, a point and a line", 2.0, 2.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    table.records.resize(1);
    const int floor = SweptPlane(table, 0.0, c.z0);
    const int slope = SweptPlane(table, c.k, 0.0);
    const int start = c.oneLine ? -1 : table.Point(0.0, 0.0);
    const int line = table.Line(0.0, 0.0, 100.0, 0.0);
    NcElement fillet{};
    fillet.number = 1200;
    fillet.code = shell::kFilletSurface;
    fillet.flags = 0x1000 | 2;
    fillet.d2 = c.oneLine ? Range(line, line) : Range(start, line);
    fillet.d5 = Range(floor, slope);
    table.Add(fillet);
    Step(0, 1200, 4, 1, 3);  // chord value 3
    const std::vector<Strip> model = Build();
    ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    ASSERT_EQ(model.size(), 1u);
    ASSERT_EQ(model[0].size(), 35u);  // 0, 3, ... 99 and the end at 100
    // Half way between the floor's normal (0, 0, 1) and the slope's
    // (0, -k, 1) / |.|.
    const double s = std::hypot(c.k, 1.0);
    const double ny = -c.k / s, nz = 1.0 + 1.0 / s, n = std::hypot(ny, nz);
    for (std::size_t i = 0; i < model[0].size(); ++i) {
      const handover::ModelSlot& p = model[0][i].slot[0];
      EXPECT_EQ(model[0][i].state, 0);
      EXPECT_NEAR(p.x, i + 1 == model[0].size() ? 100.0 : 3.0 * static_cast<double>(i), 1e-3);
      EXPECT_NEAR(p.y, c.z0 / c.k, 1e-3);
      EXPECT_NEAR(p.z, c.z0, 1e-3);
      EXPECT_NEAR(p.nx, 0.0, 1e-5);
      EXPECT_NEAR(p.ny, ny / n, 1e-5);
      EXPECT_NEAR(p.nz, nz / n, 1e-5);
    }
  }
}

TEST_F(ModelBuilderTest, ReformMovesTheModelAndNestsUpTo23Levels) {
  auto build = [this](int levels, double dx) {
    table.records.resize(1);
    Cone(940, 0.0, 0.0);
    int target = static_cast<int>(table.records.size()) - 1;
    for (int level = 0; level < levels; ++level) {
      NcElement move{};
      move.number = 950 + level;
      move.code = 0x3700;
      move.d4 = level == 0 ? dx : 0.0;
      const int modifier = table.Add(move);
      target = Surface(960 + level, shell::kReformSurface, Range(modifier, modifier), Range(target, target));
    }
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    Step(0, levels == 0 ? 940 : 960 + levels - 1, 1, 1, 3);
    host.errorBoxes.clear();
    run.AbortFlag = 0;
    return Build();
  };
  const std::vector<Strip> plain = build(0, 0.0);
  const std::vector<Strip> moved = build(1, 10.0);
  ASSERT_EQ(plain.size(), moved.size());
  for (std::size_t s = 0; s < plain.size(); ++s) {
    for (std::size_t i = 0; i < plain[s].size(); ++i) {
      EXPECT_NEAR(moved[s][i].slot[0].x, plain[s][i].slot[0].x + 10.0, 1e-4);
      EXPECT_FLOAT_EQ(moved[s][i].slot[0].y, plain[s][i].slot[0].y);
      EXPECT_FLOAT_EQ(moved[s][i].slot[0].z, plain[s][i].slot[0].z);
    }
  }
  EXPECT_EQ(build(23, 10.0).size(), plain.size());
  EXPECT_TRUE(host.errorBoxes.empty());
  EXPECT_TRUE(build(24, 10.0).empty());
  EXPECT_TRUE(ErrorShown(shell::kModelErrorReform));
}

TEST_F(ModelBuilderTest, TwoPlanesEachKeepWhereTheyAreHigherAndTheirPolygonsMeetAtTheCrossing) {
  Plane(970, 0.0, 0.0);    // z = 0
  Plane(971, 1.0, -50.0);  // z = x - 50
  Step(0, 970, 4, 1, 3);
  Step(1, 971, 4, 1, 3);
  const std::vector<Strip> model = Build();
  ASSERT_EQ(result, 0);
  ASSERT_EQ(model.size(), 42u);  // 21 rows each
  int crossings = 0;
  for (std::size_t s = 0; s < model.size(); ++s) {
    const bool flat = s < 21;
    for (const ModelPointRecord& r : model[s]) {
      if (OwnPoint(r) == nullptr) continue;
      const handover::ModelSlot& p = *OwnPoint(r);
      const bool higher = flat ? 0.0 >= p.x - 50.0 : p.x - 50.0 >= 0.0;
      EXPECT_EQ(r.state, higher ? 0 : -1) << s << " x " << p.x;
      if ((r.flags & (ModelPointRecord::kSlot1 | ModelPointRecord::kSlot2)) != 0) {
        ++crossings;
        const handover::ModelSlot& c = (r.flags & ModelPointRecord::kSlot1) ? r.slot[0] : r.slot[1];
        EXPECT_NEAR(c.x, 50.0, 0.01);
        EXPECT_NEAR(c.z, 0.0, 0.01);
      }
      if (r.state == -1 && (r.flags & 0x1111) == 0) {
        EXPECT_EQ(r.flags, ModelPointRecord::kNoVertex);
      }
    }
  }
  EXPECT_EQ(crossings, 42);
  // The display's polygons: those of the flat plane cover x 0 .. 50 at
  // Z 0, those of the slope x 50 .. 99 on it; together the whole square.
  double area[2] = {0.0, 0.0};
  for (std::size_t s = 1; s < model.size(); ++s) {
    if (s == 21) continue;  // the first strip of the second step
    const int plane = s < 21 ? 0 : 1;
    for (const auto& poly : DisplayPolygons(model[s - 1], model[s])) {
      area[plane] += PlanArea(poly);
      for (const handover::ModelSlot& v : poly) {
        if (plane == 0) {
          EXPECT_LE(v.x, 50.01);
          EXPECT_NEAR(v.z, 0.0, 0.01);
        } else {
          EXPECT_GE(v.x, 49.99);
          EXPECT_NEAR(v.z, v.x - 50.0, 0.01);
        }
      }
    }
  }
  EXPECT_NEAR(area[0], 50.0 * 99.0, 1.0);
  EXPECT_NEAR(area[1], 49.0 * 99.0, 1.0);
}

TEST_F(ModelBuilderTest, ASurfaceTakesNoPointBeyondWhereItStands) {
  // A level plane at Z 0 over 0 .. 99 in X and Y and one at Z 5 over
  // 0 .. 30 only, both kept above, as sections swept along a guide (both
  // forms). The high plane takes the low one's points over its own square
  // and nowhere else: the element stepper would extend it past its guide's
  // ends and its section's, which is why the build answers these heights
  // itself.
  for (const int code : {shell::kSweepXz, shell::kSweepYz}) {
    SCOPED_TRACE(code);
    table.records.resize(1);
    auto level = [&](int key, double z, double size) {
      const int guide = table.Line(0.0, 0.0, size, 0.0);
      const int section = table.Line(0.0, z, size, z);
      Surface(key, code, Range(section, section), Range(guide, guide));
    };
    level(1450, 0.0, 99.0);
    level(1451, 5.0, 30.0);
    Step(0, 1450, 4, 1, 3);
    Step(1, 1451, 4, 1, 4);
    const std::vector<Strip> model = Build();
    ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    int low = 0;
    for (const Strip& strip : model) {
      if (strip.front().colour != 3) continue;
      for (const ModelPointRecord& r : strip) {
        if (OwnPoint(r) == nullptr) continue;
        const handover::ModelSlot& p = *OwnPoint(r);
        const bool underHigh = p.x <= 30.0 && p.y <= 30.0;
        EXPECT_EQ(r.state, underHigh ? -1 : 0) << p.x << " " << p.y;
        ++low;
      }
    }
    EXPECT_GT(low, 0);
  }
}

TEST_F(ModelBuilderTest, ContourDrivenSurfacesTakePointsOnlyWhereTheyStandAsDrawn) {
  // Row 0: a level plane at Z 0 over X, Y 0 .. 99. Row 1: a surface between
  // two base lines, (20, 20)-(60, 20) and (20, 40)-(60, 40), both at Z 5.
  // Row 2: a surface of one base line (20, 60)-(60, 60) at Z 5, its level
  // section 10 out. Both answer their heights through the element stepper,
  // which steps their base lines lengthened far beyond their ends: the
  // plane gives up its points under them and nowhere else.
  Plane(1600, 0.0, 0.0);
  const int section = table.Line(0.0, 0.0, 10.0, 0.0);
  auto baseZ = [&](int line, double z) {
    NcElement e{};
    e.number = 1602;
    e.code = 0x5700;
    e.flags = 0x100;
    e.d4 = Range(line, line);
    e.d5 = z;
    return table.Add(e);
  };
  const int first = table.Line(20.0, 20.0, 60.0, 20.0);
  const int second = table.Line(20.0, 40.0, 60.0, 40.0);
  const int z1 = baseZ(first, 5.0);
  baseZ(second, 5.0);
  Surface(1601, shell::kContourSurface, Range(section, section), Range(z1, z1 + 1), 0.0, 0x1);
  const int single = table.Line(20.0, 60.0, 60.0, 60.0);
  Surface(1603, shell::kContourSurface, Range(section, section), Range(single, single), 5.0, 0x101);
  Step(0, 1600, 4, 1, 3);
  Step(1, 1601, 4, 1, 4);
  Step(2, 1603, 4, 1, 5);
  const std::vector<Strip> model = Build();
  ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
  int plane = 0, removed = 0;
  std::set<int> colours;
  for (const Strip& strip : model) {
    colours.insert(strip.front().colour);
    if (strip.front().colour != 3) continue;
    for (const ModelPointRecord& r : strip) {
      if (OwnPoint(r) == nullptr) continue;
      const handover::ModelSlot& p = *OwnPoint(r);
      const bool under = p.x >= 20.0 && p.x <= 60.0 && ((p.y >= 20.0 && p.y <= 40.0) || (p.y >= 60.0 && p.y <= 70.0));
      EXPECT_EQ(r.state, under ? -1 : 0) << p.x << " " << p.y;
      ++plane;
      removed += under ? 1 : 0;
    }
  }
  EXPECT_GT(plane, 400);
  EXPECT_GT(removed, 40);
  EXPECT_EQ(colours, (std::set<int>{3, 4, 5}));
}

TEST_F(ModelBuilderTest, SpaceSectionsOfEitherListLieOnTheirBlend) {
  // Over the base line (0, 0)-(50, 0) at Z 0: a level section of 20 placed
  // at (10, 0) and one falling 1 in 2 at (40, 0), both square to the base
  // line: Z = -t y / 2, t the share of the way from the first to the second
  // (0 before it, 1 beyond). The RIB list (0x8800) and the RIB-S list
  // (0x8810) place them alike.
  for (const int code : {0x8800, 0x8810}) {
    SCOPED_TRACE(code);
    table.records.resize(1);
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    run.AbortFlag = 0;
    const int base = table.Line(0.0, 0.0, 50.0, 0.0);
    const int level = table.Line(0.0, 0.0, 20.0, 0.0);
    const int falling = table.Line(0.0, 0.0, 20.0, -10.0);
    NcElement head{};
    head.number = 1801;
    head.code = code;
    const int list = table.Add(head);
    for (const auto& [x, curve] : {std::pair{10.0, level}, std::pair{40.0, falling}}) {
      NcElement point{};
      point.number = 1801;
      point.code = 0x1100;
      point.flags = 0x8000;
      point.d4 = point.d6 = x;
      point.d1 = Range(curve, curve);
      table.Add(point);
    }
    Surface(1800, shell::kContourSurface, Range(list, list + 2), Range(base, base), 0.0, 0x104);
    Step(0, 1800, 3, 1, 6);
    host.errorBoxes.clear();
    const std::vector<Strip> model = Build();
    ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    ASSERT_GT(model.size(), 5u);
    int points = 0;
    for (const Strip& strip : model) {
      for (const ModelPointRecord& r : strip) {
        const handover::ModelSlot& p = r.slot[0];
        const double t = std::clamp((p.x - 10.0) / 30.0, 0.0, 1.0);
        EXPECT_NEAR(p.z, -t * p.y / 2.0, 1e-4) << p.x << " " << p.y;
        EXPECT_TRUE(p.x > -1e-4 && p.x < 50.0 + 1e-4 && p.y > -1e-4 && p.y < 20.0 + 1e-4) << p.x << " " << p.y;
        ++points;
      }
    }
    EXPECT_GT(points, 50);
  }
}

TEST_F(ModelBuilderTest, ContourDrivenSurfacesTheRowsCannotBeSetUpOnStopNamingWhy) {
  // Each case: the surface element, and what the one box says. No strip
  // reaches the file.
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* box;
  };
  auto base = [this] { return table.Line(0.0, 0.0, 60.0, 0.0); };
  auto placedList = [this](int code) {
    const int curve = table.Line(0.0, 0.0, 20.0, 0.0);
    NcElement head{};
    head.number = 1701;
    head.code = code;
    const int first = table.Add(head);
    NcElement point{};
    point.number = 1701;
    point.code = 0x1100;
    point.flags = 0x8000;
    point.d4 = point.d6 = 10.0;
    point.d1 = Range(curve, curve);
    table.Add(point);
    return first;
  };
  const Case cases[] = {
      {"a pattern no row runs on",
       [&] {
         const int b = base(), s = table.Line(0.0, 0.0, 20.0, 0.0);
         Surface(1700, shell::kContourSurface, Range(s, s), Range(b, b), 0.0, 0x100);
       },
       "ERROR.2009"},
      {"SPACE sections over two base lines",
       [&] {
         const int b = base(), list = placedList(0x8810);
         NcElement z{};
         z.number = 1702;
         z.code = 0x5700;
         z.flags = 0x100;
         z.d4 = Range(b, b);
         const int first = table.Add(z);
         table.Add(z);
         Surface(1700, shell::kContourSurface, Range(list, list + 1), Range(first, first + 1), 0.0, 0x4);
       },
       "ERROR.2009"},
      {"ribs that never cross the base line",
       [&] {
         const int b = base();
         const int flat = table.Line(0.0, 0.0, 20.0, 0.0);
         const int rib1 = table.Line(100.0, -5.0, 100.0, 60.0), rib2 = table.Line(120.0, -5.0, 120.0, 60.0);
         int first = -1;
         for (const int rib : {rib1, rib2}) {
           NcElement e{};
           e.number = 1701;
           e.code = 0x5900;
           e.d4 = Range(flat, flat);
           e.d5 = Range(rib, rib);
           const int i = table.Add(e);
           if (first < 0) first = i;
         }
         Surface(1700, shell::kContourSurface, Range(first, first + 1), Range(b, b), 0.0, 0x105);
       },
       "ERROR.2009"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table.records.resize(1);
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    run.AbortFlag = 0;
    c.make();
    Step(0, 1700, 4, 1, 3);
    host.errorBoxes.clear();
    const std::vector<Strip> model = Build();
    EXPECT_TRUE(model.empty());
    ASSERT_EQ(host.errorBoxes.size(), 1u);
    EXPECT_NE(host.errorBoxes.front().find(c.box), std::string::npos) << host.errorBoxes.front();
  }
}

TEST_F(ModelBuilderTest, HeightsTheBuildHasNoneOfItsOwnComeFromTheElementStepper) {
  // Row 0: a level plane at Z 3 over X, Y 0 .. 99. Row 1: a level plane at
  // Z 5 in the element stepper's own form, turned about the origin by a
  // reform surface: the build answers no heights of its own for a turned
  // surface, the stepper answers 5 under the whole of row 0, which is
  // therefore removed everywhere.
  Plane(1500, 0.0, 3.0);
  const int high = SweptPlane(table, 0.0, 5.0);
  NcElement turn{};
  turn.number = 1501;
  turn.code = 0x3700;
  turn.flags = 0x220;
  turn.d3 = 1.0;  // 90 degrees
  const int modifier = table.Add(turn);
  Surface(1502, shell::kReformSurface, Range(modifier, modifier), Range(high, high));
  Step(0, 1500, 4, 1, 3);
  Step(1, 1502, 4, 1, 4);
  const std::vector<Strip> model = Build();
  ASSERT_GE(model.size(), 21u);
  for (std::size_t s = 0; s < 21; ++s) {
    EXPECT_EQ(model[s].front().colour, 3);
    for (const ModelPointRecord& r : model[s]) EXPECT_EQ(r.state, -1) << r.slot[0].x << " " << r.slot[0].y;
  }
}

TEST_F(ModelBuilderTest, CrossingSearchWhoseHeightsNeverAgreeEndsAtItsCap) {
  // Two planes ten apart: the difference never changes sign, so the search
  // walks on without turning; it ends and keeps the strip point's height.
  Plane(980, 0.0, 10.0);
  Plane(981, 0.0, 0.0);
  Step(0, 980, 4, 1, 3);
  Step(1, 981, 4, 1, 3);
  LoadTable();
  ModelBuilder builder(run, nullptr);
  ASSERT_EQ(builder.RunModelSteps(steps), 0);
  shell::ModelSample p0{10.0, 10.0, 10.0}, p1{20.0, 10.0, 0.0}, c;
  EXPECT_FALSE(builder.SearchStepCrossing(p0, 0, p1, 1, c));
  EXPECT_DOUBLE_EQ(c.z, 0.0);
  EXPECT_GE(c.x, 10.0);
  EXPECT_LE(c.x, 20.0);
}

TEST_F(ModelBuilderTest, ModelWindowKeepsOnlyWhatLiesInside) {
  struct Case {
    int kind;
    std::function<bool(double, double)> inside;
  };
  auto model = [this](int kind) {
    table.records.resize(1);
    if (kind == handover::kModelWindowBox) {
      WindowRecord(3, 0x1100, 0.0, -10.0, -10.0);
      WindowRecord(3, 0x1100, 0.0, 10.0, 10.0);
    } else {
      WindowRecord(4, 0x1300, 20.0, 0.0, 0.0);
    }
    const int guide = table.Line(-40.0, 0.0, 40.0, 0.0);
    const int section = table.Line(-40.0, 1.0, 40.0, 1.0);
    Surface(990, shell::kSweepXz, Range(section, section), Range(guide, guide));
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    Step(0, 990, 4, 1, 3);
    steps.windowKind = kind;
    return Build();
  };
  for (const int kind : {handover::kModelWindowBox, handover::kModelWindowArc}) {
    SCOPED_TRACE(kind);
    const std::vector<Strip> m = model(kind);
    ASSERT_FALSE(m.empty());
    int in = 0, out = 0;
    for (const Strip& s : m) {
      for (const ModelPointRecord& r : s) {
        if (OwnPoint(r) == nullptr) continue;
        const double x = OwnPoint(r)->x, y = OwnPoint(r)->y;
        const bool inside =
            kind == handover::kModelWindowBox ? std::fabs(x) <= 10.0 && std::fabs(y) <= 10.0 : std::hypot(x, y) <= 20.0;
        EXPECT_EQ(r.state, inside ? 0 : 1) << x << " " << y;
        (inside ? in : out)++;
        if (!inside && (r.flags & ModelPointRecord::kSlot1)) {
          // The cut at the window's edge.
          const double cx = r.slot[0].x, cy = r.slot[0].y;
          if (kind == handover::kModelWindowBox) {
            EXPECT_NEAR(std::max(std::fabs(cx), std::fabs(cy)), 10.0, 1e-3);
          } else {
            EXPECT_NEAR(std::hypot(cx, cy), 20.0, 1e-3);
          }
        }
      }
    }
    EXPECT_GT(in, 0);
    EXPECT_GT(out, 0);
    EXPECT_LE(extents[3], kind == handover::kModelWindowBox ? 10.0 : 20.0);
  }
}

TEST_F(ModelBuilderTest, OutlineWindowCountsEveryCrossing) {
  // An L of six lines and a star of forty, numbered 3 as the window.
  auto outline = [this](const std::vector<std::array<double, 2>>& corners) {
    table.records.resize(1);
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const auto& a = corners[i];
      const auto& b = corners[(i + 1) % corners.size()];
      table.records[static_cast<std::size_t>(table.Line(a[0], a[1], b[0], b[1]))].number = 3;
    }
    const int guide = table.Line(0.0, 0.0, 1.0, 0.0);
    const int section = table.Line(0.0, 0.0, 1.0, 0.0);
    Surface(995, shell::kSweepXz, Range(section, section), Range(guide, guide));
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    Step(0, 995, 4, 1, 3);
    steps.windowKind = handover::kModelWindowBox;
    LoadTable();
  };
  outline({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}});
  {
    ModelBuilder builder(run, nullptr);
    ASSERT_EQ(builder.RunModelSteps(steps), 0);
    for (const auto& p : std::vector<std::array<double, 2>>{{5, 5}, {35, 5}, {5, 35}, {9.9, 9.9}})
      EXPECT_TRUE(builder.InsideWindow(p[0], p[1])) << p[0] << " " << p[1];
    for (const auto& p : std::vector<std::array<double, 2>>{{20, 20}, {35, 35}, {-1, 5}, {41, 5}, {11, 11}})
      EXPECT_FALSE(builder.InsideWindow(p[0], p[1])) << p[0] << " " << p[1];
  }
  std::vector<std::array<double, 2>> star;
  for (int i = 0; i < 40; ++i) {
    const double r = i % 2 == 0 ? 50.0 : 20.0, a = i * kPi / 20.0;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  outline(star);
  ModelBuilder builder(run, nullptr);
  ASSERT_EQ(builder.RunModelSteps(steps), 0);
  for (int i = 0; i < 40; ++i) {
    const double a = i * kPi / 20.0;
    // Along a spike at 40 inside, between two spikes at 40 outside.
    const bool spike = i % 2 == 0;
    EXPECT_EQ(builder.InsideWindow(40.0 * std::cos(a), 40.0 * std::sin(a)), spike) << i;
    EXPECT_TRUE(builder.InsideWindow(15.0 * std::cos(a + 0.05), 15.0 * std::sin(a + 0.05))) << i;
    EXPECT_FALSE(builder.InsideWindow(55.0 * std::cos(a), 55.0 * std::sin(a))) << i;
  }
}

TEST_F(ModelBuilderTest, BadStepsAndWindowsStopBeforeAnyStrip) {
  Cone(1000, 0.0, 0.0);
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int code;
    int listLines;  // lines that name a wrong key
  } cases[] = {
      {"two wrong keys", [this] { Step(0, 1000, 4, 1, 3), Step(2, 77, 4, 1, 3), Step(5, 78, 4, 1, 3); }, 42, 2},
      {"a key naming a line", [this] { Step(0, 1, 4, 1, 3); }, 42, 1},
      {"window kind 7", [this] { Step(0, 1000, 4, 1, 3), steps.windowKind = 7; }, 43, 0},
      {"arc window without its record", [this] { Step(0, 1000, 4, 1, 3), steps.windowKind = 4; }, 43, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    steps.windowKind = 0;
    host.errorBoxes.clear();
    const std::size_t linesBefore = host.listLines.size();
    run.AbortFlag = 0;
    c.setUp();
    EXPECT_TRUE(Build().empty());
    EXPECT_EQ(result, -1);
    ASSERT_EQ(host.errorBoxes.size(), 1u);
    EXPECT_TRUE(ErrorShown(c.code));
    EXPECT_EQ(host.listLines.size() - linesBefore, static_cast<std::size_t>(c.listLines));
  }
  EXPECT_NE(host.errorBoxes[0].find(platform::Sjis("ＷＩＮＤ図形が不正です")), std::string::npos);
  // A table of one record builds nothing.
  table.records.resize(1);
  for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
  steps.windowKind = 0;
  host.errorBoxes.clear();
  run.AbortFlag = 0;
  EXPECT_TRUE(Build().empty());
  ASSERT_EQ(host.errorBoxes.size(), 1u);
  EXPECT_NE(host.errorBoxes[0].find(platform::Sjis("$DORN_DAT.@@@ : 要素がありません")), std::string::npos)
      << "the box names the hand-over, not a fault of the engine";
}

TEST_F(ModelBuilderTest, WrongKeyBoxNamesTheKey) {
  Cone(1000, 0.0, 0.0);
  Step(0, 1000, 4, 1, 3);
  Step(1, 4242, 4, 1, 3);
  EXPECT_TRUE(Build().empty());
  ASSERT_EQ(host.errorBoxes.size(), 1u);
  EXPECT_NE(host.errorBoxes[0].find(platform::Sjis("× 曲面番号[4242]が不正です！")), std::string::npos);
}

TEST_F(ModelBuilderTest, AStripHolds1277PointsAndThe1278thStopsWithTheFileKept) {
  // Resolution 1: a line under 20 long is two steps, a short arc one. A
  // section of 638 lines has 1277 points; one arc more makes 1278.
  auto build = [this](bool oneMore) {
    table.records.resize(1);
    Cone(1010, 0.0, 0.0);
    const int guide = table.Line(0.0, 0.0, 10.0, 0.0);
    const int first = table.Point(0.0, 0.0);
    for (int i = 0; i < 638; ++i) table.Line(i, 0.0, i + 1.0, 0.0);
    // An arc of 10 degrees on R10: one step.
    if (oneMore)
      table.Arc(10.0, 638.0 + 10.0 * std::cos(100.0 * kPi / 180.0), -10.0 + 10.0 * std::sin(100.0 * kPi / 180.0), 638.0,
                -10.0);
    const int last = static_cast<int>(table.records.size()) - 1;
    Surface(1011, shell::kSweepXz, Range(first, last), Range(guide, guide));
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    Step(0, 1010, 1, 1, 3);
    Step(2, 1011, 1, 1, 4);
    host.errorBoxes.clear();
    run.AbortFlag = 0;
    return Build();
  };
  const std::vector<Strip> whole = build(false);
  ASSERT_EQ(whole.size(), 19u + 3u);  // the cone's 19 strips, then 3 rows
  EXPECT_EQ(whole.back().size(), 1277u);
  EXPECT_TRUE(host.errorBoxes.empty());
  const std::vector<Strip> stopped = build(true);
  EXPECT_TRUE(ErrorShown(shell::kModelErrorStripFull));
  ASSERT_EQ(stopped.size(), 19u);  // the strips before it, whole
  for (const Strip& s : stopped) EXPECT_EQ(s.front().colour, 3);
}

TEST_F(ModelBuilderTest, AStopEndsTheBuildWithWholeStripsOnly) {
  Cone(1020, 0.0, 0.0);
  Step(0, 1020, 7, 1, 3);  // 361 strips
  int pumps = 0;
  host.onPump = [&] {
    if (++pumps == 4000) run.AbortFlag = kStopRun;
  };
  const std::vector<Strip> model = Build();
  ASSERT_FALSE(model.empty());
  EXPECT_LT(model.size(), 361u);
  for (const Strip& s : model) EXPECT_EQ(s.size(), model.front().size());
}

TEST_F(ModelBuilderTest, ASampleThatIsNoNumberStopsItsSurfaceNamingItsKey) {
  const int section = table.Line(10.0, 0.0, 20.0, 10.0);
  Surface(1030, shell::kRotationSurface, Range(section, section), std::nan(""), 0.0);
  Step(0, 1030, 4, 1, 3);
  EXPECT_TRUE(Build().empty());
  ASSERT_EQ(host.errorBoxes.size(), 1u);
  EXPECT_NE(host.errorBoxes[0].find("[1030]"), std::string::npos);
}

}  // namespace
}  // namespace qup::testing
