// The tool placed by its shape over facets, and the facets sampled from a
// surface: against slopes whose answer is known in closed form, against a
// brute-force search over densely sampled triangles, and against a sphere.
#include "kelto_qup/engine/tool_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "kelto_qup/engine/surface_machining.h"

namespace qup {
namespace {

// A plane z = k x over a square of side 200 about the origin, in two triangles.
SurfaceFacets Slope(double k) {
  SurfaceFacets f;
  const Point3 a{-100, -100, -100 * k}, b{100, -100, 100 * k}, c{100, 100, 100 * k}, d{-100, 100, -100 * k};
  f.AddTriangle(a, b, c, 1);
  f.AddTriangle(a, c, d, 1);
  f.Finish();
  return f;
}

TEST(ToolPlacementTest, OnASlopeTheTipStandsWhereTheShapeTouchesThePlane) {
  // A plane rising at angle t: a ball's centre lies R off it, so its tip
  // lies R (1 / cos t - 1) above the plane under the axis; a flat end mill
  // touches with its uphill rim, R tan t above; a bull-nosed tool (R, rc)
  // with its corner, (R - rc) tan t + rc (1 / cos t - 1).
  struct Case {
    const char* name;
    ToolShape tool;
    double degrees;
  };
  const Case cases[] = {
      {"ball R5 on 37 degrees", ToolShape::Ball(5.0), 37.0},  {"ball R1 on 10 degrees", ToolShape::Ball(1.0), 10.0},
      {"ball R10 on 60 degrees", ToolShape::Ball(10.0), 60.0}, {"flat R5 on 20 degrees", ToolShape::Flat(5.0), 20.0},
      {"bull R5 r1 on 30 degrees", ToolShape::WithCorner(5.0, 1.0), 30.0},
      {"bull R4 r2 on 45 degrees", ToolShape::WithCorner(4.0, 2.0), 45.0},
      {"ball R5 on level", ToolShape::Ball(5.0), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = c.degrees * std::numbers::pi / 180.0;
    const SurfaceFacets f = Slope(std::tan(t));
    for (const double x : {-20.0, 0.0, 13.7}) {
      const double rc = c.tool.corner, flat = c.tool.radius - rc;
      const double expected = x * std::tan(t) + flat * std::tan(t) + rc * (1.0 / std::cos(t) - 1.0);
      const ToolContact contact = f.DropTool(c.tool, x, 4.0);
      ASSERT_TRUE(contact.found);
      EXPECT_NEAR(contact.tipZ, expected, 1e-9) << "at x " << x;
    }
  }
}

// The guard's depth is measured square to the surface: a ball lowered h
// below where it touches a plane tilted t enters it h cos t deep. A move
// 0.03 below the touching height stops the run on the level (0.03 deep)
// and at 60 degrees (0.015), not at 75 (0.0078); 0.05 below at 75 (0.013)
// does. A flat end mill's rim cuts a wedge of legs h (up its side) and
// h / tan t (under its bottom) out of the plane; the point of the wedge's
// face farthest inside the tool lies h / (1 + tan t) from both: on the
// level the whole h, at 75 degrees 0.03 low 0.0063 (through), 0.08 low
// 0.017 (stops).
TEST(ToolPlacementTest, TheGuardMeasuresTheDepthSquareToTheSurface) {
  struct Case {
    const char* name;
    ToolShape tool;
    double degrees, below;
    bool stops;
  };
  const Case cases[] = {
      {"ball R4 level, 0.03 low", ToolShape::Ball(4.0), 0.0, 0.03, true},
      {"ball R4 on 60 degrees, 0.03 low", ToolShape::Ball(4.0), 60.0, 0.03, true},
      {"ball R4 on 75 degrees, 0.03 low", ToolShape::Ball(4.0), 75.0, 0.03, false},
      {"ball R4 on 75 degrees, 0.05 low", ToolShape::Ball(4.0), 75.0, 0.05, true},
      {"bull R4 r1 on 75 degrees, 0.03 low", ToolShape::WithCorner(4.0, 1.0), 75.0, 0.03, false},
      {"flat R4 level, 0.03 low", ToolShape::Flat(4.0), 0.0, 0.03, true},
      {"flat R4 on 45 degrees, 0.03 low", ToolShape::Flat(4.0), 45.0, 0.03, true},
      {"flat R4 on 75 degrees, 0.03 low", ToolShape::Flat(4.0), 75.0, 0.03, false},
      {"flat R4 on 75 degrees, 0.08 low", ToolShape::Flat(4.0), 75.0, 0.08, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = c.degrees * std::numbers::pi / 180.0;
    const SurfaceFacets f = Slope(std::tan(t));
    // A move along the slope's level line, its tip `below` under where the
    // tool touches the plane.
    const ToolContact touch = f.DropTool(c.tool, 3.0, -5.0);
    ASSERT_TRUE(touch.found);
    const Point3 from{3.0, -5.0, touch.tipZ - c.below}, to{3.0, 5.0, touch.tipZ - c.below};
    const MoveIntrusion hit = DeepestIntrusion(f, c.tool, from, to, kSurfaceAllowance);
    EXPECT_EQ(hit.found, c.stops);
    if (hit.found) {
      const double square = c.tool.corner > 0.0 ? c.below * std::cos(t) : c.below / (1.0 + std::tan(t));
      EXPECT_NEAR(hit.depth, square, 2e-4);
    }
  }
}

// A vertical wall in the plane x = 0, y -10 to 10, from z 0 down to -10,
// in rows 2 apart.
SurfaceFacets VerticalWall() {
  SurfaceFacets f;
  std::vector<Point3> upper, lower;
  for (int row = 0; row < 5; ++row) {
    upper.clear();
    lower.clear();
    for (int i = 0; i <= 10; ++i) {
      upper.push_back({0.0, -10.0 + 2.0 * i, -2.0 * row});
      lower.push_back({0.0, -10.0 + 2.0 * i, -2.0 * (row + 1)});
    }
    f.AddStrip(upper.data(), lower.data(), static_cast<int>(upper.size()), 1);
  }
  f.Finish();
  return f;
}

TEST(ToolPlacementTest, AToolBesideAVerticalWallIsHeldByNothing) {
  // The tool's axis its radius from the wall, level with one of its
  // corners: the tool touches the wall along its side and enters it at no
  // height, so nothing holds it up (the wall's top corner, as far from the
  // axis, would hold a ball placed against the wall's middle at the top),
  // and a move down beside the wall enters nothing. A hair nearer, the top
  // holds it.
  for (const ToolShape tool : {ToolShape::Ball(5.0), ToolShape::WithCorner(5.0, 2.0), ToolShape::Flat(5.0)}) {
    SCOPED_TRACE(::testing::Message() << "R" << tool.radius << " r" << tool.corner);
    const SurfaceFacets wall = VerticalWall();
    EXPECT_FALSE(wall.DropTool(tool, tool.radius, 0.0).found);
    EXPECT_FALSE(wall.DropTool(tool, tool.radius, 1.0).found);
    const Point3 from{tool.radius, 0.0, 5.0}, to{tool.radius, 0.0, -12.0};
    EXPECT_FALSE(DeepestIntrusion(wall, tool, from, to, kSurfaceAllowance).found);
    const double nearer = tool.radius - 0.01;
    const ToolContact held = wall.DropTool(tool, nearer, 0.0);
    ASSERT_TRUE(held.found);
    EXPECT_NEAR(held.tipZ, -tool.FaceHeight(nearer), 1e-9);
  }
}

// A tool standing a little inside the wall (its axis nearer than its
// radius), its tip 6 below the wall's top, moved along it: the wall's top
// edge holds it up 1 to 2 mm, its corner touching the edge almost on its
// side (a flat end mill's rim: the whole 6). Such a drop is no depth: the tool enters the wall by
// what it stands inside it, square to the wall. A hair (a facet's rounding)
// and 0.008 go through; 0.05 stops, measured 0.05.
TEST(ToolPlacementTest, AToolGrazingASteepFaceIsMeasuredSquareToItNotByItsTopEdge) {
  struct Case {
    ToolShape tool;
    double inside;
    bool stops;
  };
  const Case cases[] = {
      {ToolShape::Ball(5.0), 1e-6, false},           {ToolShape::Ball(5.0), 0.008, false},
      {ToolShape::Ball(5.0), 0.05, true},            {ToolShape::WithCorner(5.0, 2.0), 1e-6, false},
      {ToolShape::WithCorner(5.0, 2.0), 0.05, true}, {ToolShape::Ball(1.0), 0.02, true},
      {ToolShape::Flat(5.0), 1e-6, false},           {ToolShape::Flat(5.0), 0.008, false},
      {ToolShape::Flat(5.0), 0.05, true},            {ToolShape::Flat(1.0), 0.02, true},
  };
  const SurfaceFacets wall = VerticalWall();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "R" << c.tool.radius << " r" << c.tool.corner << ", " << c.inside
                                      << " inside");
    const double x = c.tool.radius - c.inside;
    const Point3 from{x, -5.0, -6.0}, to{x, 5.0, -6.0};
    const MoveIntrusion hit = DeepestIntrusion(wall, c.tool, from, to, kSurfaceAllowance);
    EXPECT_EQ(hit.found, c.stops) << "depth " << hit.depth;
    if (hit.found) {
      EXPECT_NEAR(hit.depth, c.inside, 2e-4);
    }
  }
}

TEST(ToolPlacementTest, StockIsTheToolGrownByASphere) {
  // A ball R3 leaving 0.5 is a ball R3.5 whose tip stands 0.5 below the
  // tool's: over a 30 degree slope the tool's tip rises by 0.5 / cos 30.
  const double t = 30.0 * std::numbers::pi / 180.0;
  const SurfaceFacets f = Slope(std::tan(t));
  const ToolShape ball = ToolShape::Ball(3.0);
  const ToolContact bare = f.DropTool(ball, 0.0, 0.0);
  const ToolContact grown = f.DropTool(ball.Inflated(0.5), 0.0, 0.0);
  EXPECT_NEAR(grown.tipZ + 0.5 - bare.tipZ, 0.5 / std::cos(t), 1e-9);
  // A flat end mill grown by 0.5 is a bull-nosed tool R+0.5, r0.5.
  const ToolShape flat = ToolShape::Flat(3.0).Inflated(0.5);
  EXPECT_DOUBLE_EQ(flat.radius, 3.5);
  EXPECT_DOUBLE_EQ(flat.corner, 0.5);
}

// The highest tip over points sampled densely on the triangle: a lower
// bound of the true answer, close to it.
double BruteTip(const Point3 (&p)[3], const ToolShape& tool, double x, double y) {
  double best = -std::numeric_limits<double>::infinity();
  constexpr int n = 150;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; i + j <= n; ++j) {
      const double a = static_cast<double>(i) / n, b = static_cast<double>(j) / n, c = 1.0 - a - b;
      const double px = a * p[0][0] + b * p[1][0] + c * p[2][0];
      const double py = a * p[0][1] + b * p[1][1] + c * p[2][1];
      const double pz = a * p[0][2] + b * p[1][2] + c * p[2][2];
      const double d = std::hypot(px - x, py - y);
      if (d <= tool.radius) best = std::max(best, pz - tool.FaceHeight(d));
    }
  }
  for (int k = 0; k < 3; ++k) {
    const Point3& A = p[k];
    const Point3& B = p[(k + 1) % 3];
    for (int i = 0; i <= 4000; ++i) {
      const double t = i / 4000.0;
      const double px = A[0] + t * (B[0] - A[0]), py = A[1] + t * (B[1] - A[1]), pz = A[2] + t * (B[2] - A[2]);
      const double d = std::hypot(px - x, py - y);
      if (d <= tool.radius) best = std::max(best, pz - tool.FaceHeight(d));
    }
  }
  return best;
}

TEST(ToolPlacementTest, TheHighestContactOverAnyTriangleMatchesADenseSearch) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> coordinate(-6.0, 6.0), height(-4.0, 4.0), unit(0.0, 1.0);
  const ToolShape shapes[] = {ToolShape::Ball(1.0), ToolShape::Ball(5.0), ToolShape::Flat(3.0),
                              ToolShape::WithCorner(5.0, 1.0), ToolShape::WithCorner(4.0, 3.0)};
  int compared = 0;
  for (int trial = 0; trial < 400; ++trial) {
    Point3 p[3];
    for (Point3& q : p) q = {coordinate(random), coordinate(random), height(random)};
    // Level edges and level triangles too, as surfaces of revolution and
    // planes are sampled.
    if (trial % 3 == 1) p[1][2] = p[0][2];
    if (trial % 7 == 2) p[2][2] = p[1][2] = p[0][2];
    SurfaceFacets f;
    f.AddTriangle(p[0], p[1], p[2], 7);
    f.Finish();
    const ToolShape& tool = shapes[trial % 5];
    const double x = coordinate(random), y = coordinate(random);
    const ToolContact c = f.DropTool(tool, x, y);
    const double brute = BruteTip(p, tool, x, y);
    if (!std::isfinite(brute)) {
      EXPECT_FALSE(c.found) << "trial " << trial;
      continue;
    }
    ASSERT_TRUE(c.found) << "trial " << trial;
    ++compared;
    // Never below what the dense search found, and not far above it.
    EXPECT_GE(c.tipZ, brute - 1e-9) << "trial " << trial;
    EXPECT_LE(c.tipZ, brute + 0.02) << "trial " << trial;
    // The point touched lies under the tool's face at the tip found.
    const double d = std::hypot(c.at[0] - x, c.at[1] - y);
    EXPECT_LE(d, tool.radius + 1e-9);
    EXPECT_NEAR(c.tipZ, c.at[2] - tool.FaceHeight(std::min(d, tool.radius)), 1e-6) << "trial " << trial;
    EXPECT_EQ(c.surface, 7);
  }
  EXPECT_GT(compared, 200);
}

// The index over many facets passes over most of them: its answer must be
// the highest contact over every facet all the same. Surfaces bent both
// ways, a sharp ridge (facets facing apart under one tool) and a steep
// flank, each sampled as a grid of quads whose last column is joined back
// to its first (long facets across the whole surface, over the others,
// their corners met twice); the
// tool dropped anywhere over them, from no floor and from floors just
// under and just over the answer, against the same drop on each facet
// alone.
TEST(ToolPlacementTest, TheIndexOverManyFacetsAnswersAsEveryFacetAlone) {
  struct Case {
    const char* name;
    double (*z)(double x, double y);
  };
  const Case cases[] = {
      {"waves", [](double x, double y) { return 3.0 * std::sin(x / 4.0) * std::cos(y / 5.0); }},
      {"dome", [](double x, double y) { return std::sqrt(std::max(0.0, 900.0 - x * x - y * y)); }},
      {"ridge", [](double x, double y) { return 8.0 - 0.9 * std::fabs(x - 1.3) + 0.05 * y; }},
      {"steep flank", [](double x, double y) { return x > 4.0 ? 12.0 * (x - 4.0) + 0.1 * y : 0.02 * y * y; }},
  };
  const ToolShape shapes[] = {ToolShape::Ball(5.0), ToolShape::Ball(0.5), ToolShape::WithCorner(5.0, 1.0),
                              ToolShape::Flat(3.0)};
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-12.0, 12.0);
  for (const Case& c : cases) {
    // Rows 0.6 apart from -13 to 13, each ending at its first point again.
    constexpr int kCount = 44;
    std::vector<Point3> previous, row;
    SurfaceFacets all;
    std::vector<SurfaceFacets> alone;
    for (int i = 0; i < kCount; ++i) {
      row.clear();
      for (int j = 0; j < kCount; ++j) {
        const double x = -13.0 + 0.6 * i, y = -13.0 + 0.6 * j;
        row.push_back({x, y, c.z(x, y)});
      }
      row.push_back(row.front());
      if (i > 0) {
        all.AddStrip(previous.data(), row.data(), static_cast<int>(row.size()), 2);
        for (std::size_t j = 0; j + 1 < row.size(); ++j) {
          for (const auto& t : {std::array<Point3, 3>{previous[j], previous[j + 1], row[j + 1]},
                                std::array<Point3, 3>{previous[j], row[j + 1], row[j]}}) {
            alone.emplace_back();
            alone.back().AddTriangle(t[0], t[1], t[2], 2);
            alone.back().Finish();
          }
        }
      }
      previous = row;
    }
    all.Finish();
    for (int trial = 0; trial < 240; ++trial) {
      const ToolShape& tool = shapes[trial % 4];
      const double x = coordinate(random), y = coordinate(random);
      ToolContact expected;
      for (const SurfaceFacets& f : alone) {
        const ToolContact one = f.DropTool(tool, x, y);
        if (one.found && one.tipZ > expected.tipZ) expected = one;
      }
      // The highest floor first: a question is answered from the last ones
      // only where they looked no higher.
      if (expected.found) {
        // Just over the answer nothing is found; just under it, the answer.
        EXPECT_FALSE(all.DropTool(tool, x, y, expected.tipZ + 1e-6).found) << c.name << " trial " << trial;
        const ToolContact under = all.DropTool(tool, x, y, expected.tipZ - 0.004);
        EXPECT_TRUE(under.found && std::fabs(under.tipZ - expected.tipZ) < 1e-9) << c.name << " trial " << trial;
      }
      const ToolContact found = all.DropTool(tool, x, y);
      ASSERT_EQ(found.found, expected.found) << c.name << " trial " << trial;
      if (expected.found) {
        EXPECT_NEAR(found.tipZ, expected.tipZ, 1e-9) << c.name << " trial " << trial;
      }
    }
  }
}

// Corners met again are one corner whatever the sign of a zero, also after
// thousands of others: a triangle two of whose corners meet is left out.
TEST(ToolPlacementTest, ATriangleWhoseCornersMeetIsLeftOut) {
  SurfaceFacets f;
  std::vector<Point3> line;
  for (int i = 0; i < 3000; ++i) line.push_back({0.5 * i, 0.25 * (i % 7), 0.0});
  for (int i = 0; i + 2 < 3000; i += 2) f.AddTriangle(line[i], line[i + 1], line[i + 2], 1);
  const int before = f.Count();
  EXPECT_EQ(before, 1499);
  f.AddTriangle(line[10], {5.0, 0.75, 0.0}, line[10], 1);
  f.AddTriangle({0.0, 0.0, 0.0}, {-0.0, 0.0, -0.0}, {3.0, 4.0, 0.0}, 1);
  f.AddTriangle({1.0, -0.0, 2.0}, {1.0, 0.0, 2.0}, line[2999], 1);
  EXPECT_EQ(f.Count(), before);
  f.AddTriangle(line[0], line[2999], {-1.0, 9.0, 0.0}, 1);
  EXPECT_EQ(f.Count(), before + 1);
}

TEST(ToolPlacementTest, ASampledSphereLiesWithinTheChordOfItsFacets) {
  // A dome of radius 30 as the rotation pass samples one: angle and the
  // length along its quarter-circle profile.
  constexpr double kR = 30.0;
  const SurfaceSampler dome = [](double degrees, double percent, Point3& p) {
    const double a = degrees * std::numbers::pi / 180.0, b = percent * 0.005 * std::numbers::pi;
    const double r = kR * std::sin(b);
    p = {r * std::cos(a), r * std::sin(a), kR * std::cos(b)};
    return true;
  };
  SurfaceFacets f;
  SampleSurfaceFacets(dome, 360.0, 2.0 * std::numbers::pi * kR, 100.0, 0.5 * std::numbers::pi * kR, 3, f);
  f.Finish();
  // A point-like tool reads the facets' height under it: never above the
  // sphere, and below it by no more than the chord allowed.
  const ToolShape point = ToolShape::Ball(1e-6);
  double worst = 0.0;
  for (int i = 0; i < 2000; ++i) {
    const double x = -25.0 + 50.0 * ((i * 37) % 2000) / 2000.0, y = -25.0 + 50.0 * ((i * 91) % 2000) / 2000.0;
    if (std::hypot(x, y) > 25.0) continue;
    const ToolContact c = f.DropTool(point, x, y);
    ASSERT_TRUE(c.found);
    const double sphere = std::sqrt(kR * kR - x * x - y * y);
    EXPECT_LE(c.tipZ, sphere + 1e-9);
    worst = std::max(worst, sphere - c.tipZ);
  }
  // A quad's diagonal bends twice as far as its sides.
  EXPECT_LE(worst, 2.2 * kFacetChord);
}

}  // namespace
}  // namespace qup
