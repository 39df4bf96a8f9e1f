// The seeded contour generator: what it takes for a drawing, how it tells a
// contour the tool can follow from one it must refuse, and what the fixed
// CI set covers.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelto_dorn/camdata/contour_generator.h"

namespace dorn::test {
namespace {

using testsupport::DrawnArc;
using testsupport::DrawnLine;

Contour Polygon(const std::vector<std::array<double, 2>>& points) {
  Contour c;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& a = points[i];
    const auto& b = points[(i + 1) % points.size()];
    c.push_back(DrawnLine(a[0], a[1], b[0], b[1]));
  }
  return c;
}

TEST(ContourGeneratorTest, TakesOnlyContoursThatNeitherCrossNorTouchThemselves) {
  struct Case {
    const char* name;
    Contour contour;
    const char* fault;  // a word of the fault, or nullptr for a drawing
  };
  const Case cases[] = {
      {"square", Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), nullptr},
      {"bow tie", Polygon({{0, 0}, {100, 100}, {100, 0}, {0, 100}}), "cross"},
      {"chamfer of 0.01", Polygon({{0, 0}, {99.99, 0}, {100, 0.01}, {100, 100}, {0, 100}}), nullptr},
      {"step of 0.01", Polygon({{0, 0}, {50, 0}, {50, 0.01}, {100, 0.01}, {100, 100}, {0, 100}}), nullptr},
      {"element of 0.001", Polygon({{0, 0}, {99.999, 0}, {100, 0}, {100, 100}, {0, 100}}), "short"},
      // A side folding back on the one before it.
      {"spike", Polygon({{0, 0}, {100, 0}, {0, 0.5}, {0, 100}}), "turn back"},
      // A notch whose bottom comes within 0.1 of the far side.
      {"notch near the far side", Polygon({{0, 0}, {100, 0}, {100, 50}, {51, 50}, {51, 0.1}, {49, 0.1}, {49, 50}, {0, 50}}),
       "near"},
      {"notch 1 from the far side", Polygon({{0, 0}, {100, 0}, {100, 50}, {51, 50}, {51, 1}, {49, 1}, {49, 50}, {0, 50}}),
       nullptr},
      {"circle as one arc", {DrawnArc(20, 0, 20, 0, 0, 0, 20)}, nullptr},
      {"circle as two arcs", {DrawnArc(20, 0, -20, 0, 0, 0, 20), DrawnArc(-20, 0, 20, 0, 0, 0, 20)}, nullptr},
      // The second arc runs back over the first.
      {"arcs of one circle overlapping",
       {DrawnArc(20, 0, -20, 0, 0, 0, 20), DrawnArc(-20, 0, 0, 20, 0, 0, -20), DrawnLine(0, 20, 20, 0)},
       "turn back"},
      // A line that meets an arc near-tangent (0.06 degrees) at (0, 20).
      {"near-tangent joint",
       {DrawnLine(-40, 20.04, 0, 20), DrawnArc(0, 20, 0, -20, 0, 0, -20), DrawnLine(0, -20, -40, -20),
        DrawnLine(-40, -20, -40, 20.04)},
       nullptr},
      // An arc of the bottom side bulging up through the top side.
      {"arc through the far side",
       {DrawnLine(0, 0, 20, 0), DrawnArc(20, 0, 40, 0, 30, 0, -10), DrawnLine(40, 0, 50, 0), DrawnLine(50, 0, 50, 5),
        DrawnLine(50, 5, 0, 5), DrawnLine(0, 5, 0, 0)},
       "cross"},
      {"arc off its circle", {DrawnArc(20, 0, -20, 0.1, 0, 0, 20), DrawnLine(-20, 0.1, 20, 0)}, "circle"},
      {"gap", {DrawnLine(0, 0, 10, 0), DrawnLine(10, 0.1, 0, 10), DrawnLine(0, 10, 0, 0)}, "meet"},
  };
  for (const Case& c : cases) {
    const std::string fault = DrawingFault(c.contour);
    if (c.fault == nullptr) {
      EXPECT_EQ(fault, "") << c.name;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": \"" << fault << "\"";
    }
  }
}

TEST(ContourGeneratorTest, AJobMustBeRefusedWhereANeckNarrowerThanTheToolPartsTheSideItCuts) {
  // A rectangle 100 x 60 with a channel of `neck` from its top to a room of
  // 40 x 30 above it (a pocket's lobe) or below it (a boss's keyhole).
  auto necked = [](double neck, bool keyhole) {
    const double x = 50.0, s = keyhole ? -1.0 : 1.0, top = keyhole ? 100.0 : 60.0, end = top + s * 10.0;
    std::vector<std::array<double, 2>> points = {{0, 0}, {100, 0}, {100, top}, {x + neck / 2, top}, {x + neck / 2, end},
                                                 {x + 20, end}, {x + 20, end + s * 30}, {x - 20, end + s * 30},
                                                 {x - 20, end}, {x - neck / 2, end}, {x - neck / 2, top}, {0, top}};
    return Polygon(points);
  };
  auto clockwise = [](const Contour& c) {
    Contour r;
    for (auto it = c.rbegin(); it != c.rend(); ++it) r.push_back(DrawnLine(it->x1, it->y1, it->x0, it->y0));
    return r;
  };
  struct Case {
    const char* name;
    Contour drawn;  // cut left of its travel
    double tool;
    ToolFit fit;
  };
  const Case cases[] = {
      {"pocket's lobe behind a neck of 8", necked(8, false), 10, ToolFit::kParted},
      {"pocket's lobe behind a neck of 12", necked(12, false), 10, ToolFit::kFollows},
      {"pocket's lobe behind a neck of 10.1", necked(10.1, false), 10, ToolFit::kBorderline},
      {"boss with a lobe on a neck of 8", clockwise(necked(8, false)), 10, ToolFit::kFollows},
      {"boss's keyhole behind a neck of 8", clockwise(necked(8, true)), 10, ToolFit::kParted},
      {"pocket with a keyhole-shaped tab", necked(8, true), 10, ToolFit::kFollows},
      // A notch the tool cannot enter: it passes it by, all else is one path.
      {"pocket with a notch 6 wide", Polygon({{0, 0}, {100, 0}, {100, 60}, {53, 60}, {53, 80}, {47, 80}, {47, 60}, {0, 60}}),
       10, ToolFit::kFollows},
      {"slot 8 wide", Polygon({{0, 0}, {100, 0}, {100, 8}, {0, 8}}), 10, ToolFit::kParted},
      {"slot 8 wide cut outside", clockwise(Polygon({{0, 0}, {100, 0}, {100, 8}, {0, 8}})), 10, ToolFit::kFollows},
      // An open contour of one arc: the tool touches the ends of one tighter
      // than itself on its hollow side and follows nothing of it.
      {"open R4.06 arc cut on its hollow", {DrawnArc(4.057, 0, 3.995365, 0.704491, 0, 0, 4.057)}, 10, ToolFit::kParted},
      {"open R4.06 arc cut on its round side", {DrawnArc(3.995365, 0.704491, 4.057, 0, 0, 0, -4.057)}, 10, ToolFit::kFollows},
      {"open R5.05 arc cut on its hollow", {DrawnArc(5.05, 0, 4.973279, 0.876923, 0, 0, 5.05)}, 10, ToolFit::kBorderline},
      {"open R8 arc cut on its hollow", {DrawnArc(8, 0, 0, 8, 0, 0, 8)}, 10, ToolFit::kFollows},
      // Nearly a whole turn, its ends 0.59 apart under a tool of 1: the band
      // of the stroke closes round the hollow, but the tool comes down in it
      // and follows the whole arc, as it does round the outside.
      {"open R3.38 arc of 350 degrees cut on its hollow", {DrawnArc(-1.985025, 3.175969, -1.40046, 3.248252, -1.279645, -0.128693, 3.379105)},
       1, ToolFit::kFollows},
      {"open R3.38 arc of 350 degrees cut round its outside", {DrawnArc(-1.40046, 3.248252, -1.985025, 3.175969, -1.279645, -0.128693, -3.379105)},
       1, ToolFit::kFollows},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(DrawingFault(c.drawn), "") << c.name;
    EXPECT_EQ(ToolFitOf(c.drawn, c.tool), c.fit) << c.name;
  }
}

// The tool comes down at a generated job's cut-in and exit points as the NC
// program writes them, to the thousandth: there each stands on the side the
// tool cuts, clear of the walls, or the job is not made. Seeds whose first
// job put a point across a wall: gen-052222 (7.7 behind a side the stroke
// comes back down), gen-057276 (level with the open start, Y90.592688,
// written 0.0003 beyond the first side's far face).
TEST(ContourGeneratorTest, TheToolComesDownOnTheCutSideWhereTheProgramWritesTheToPoints) {
  const auto written = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  for (const std::uint64_t seed : {52222ull, 57276ull}) {
    const CorpusJob job = MakeJob(GenerateRecipe(seed));
    if (job.mustRefuse) continue;
    testsupport::ContourCut cut;
    cut.contour = job.contour;
    cut.toolRadius = job.toolDiameter / 2;
    cut.side = testsupport::CutSide::kLeft;
    for (const std::array<double, 2>& to : {job.cutIn, job.exit}) {
      const double x = written(to[0]), y = written(to[1]);
      EXPECT_FALSE(testsupport::AcrossFromCutSide(cut, x, y)) << job.name << " at " << x << ", " << y;
      EXPECT_GE(testsupport::DistanceFromContour(job.contour, x, y), job.toolDiameter / 2) << job.name;
    }
  }
}

// The number as a fixture prints it (ten digits) reads back as the same
// number: the printed recipe is the generated job exactly.
bool PrintsExactly(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return std::strtod(text, nullptr) == v;
}

TEST(ContourGeneratorTest, TheCiSetCoversEveryFeatureAndOptionAndEachSeedIsOneJobForEver) {
  std::map<std::string, int> seen;
  for (std::uint64_t seed = kCiFirstSeed; seed < kCiFirstSeed + kCiSeedCount; ++seed) {
    const JobRecipe recipe = GenerateRecipe(seed);
    ASSERT_EQ(DrawingFault(recipe.contour), "") << recipe.shape;
    std::istringstream features(recipe.features);
    for (std::string f; features >> f;) ++seen[f];
    const bool closed = IsClosed(recipe.contour);
    ++seen["option " + recipe.option + (closed ? "" : " open")];
    ++seen[closed ? "entry " + recipe.entry : "open " + std::string(recipe.reversed ? "backwards" : "forwards")];
    ++seen["tool " + std::to_string(static_cast<int>(recipe.tool))];
    if (closed) ++seen[std::string(recipe.reversed ? "outside" : "inside") + (recipe.mustRefuse ? " must-refuse" : "")];
    for (const auto& e : recipe.contour) {
      for (const double v : {e.x0, e.y0, e.x1, e.y1, e.cx, e.cy, e.radius}) {
        ASSERT_TRUE(PrintsExactly(v)) << recipe.shape << ": " << v;
      }
    }
  }
  // Each feature, option, entry, tool and side in half a dozen jobs or more.
  std::vector<std::string> wanted = {"arc-side", "arcs", "chamfer", "circle", "collinear-split", "fillet",
                                     "fillet-below-tool", "lens", "near-tangent", "neck-narrow-inwards",
                                     "neck-narrow-outwards", "neck-wide-inwards", "neck-wide-outwards", "notch", "open",
                                     "segment", "short-element", "split-arc", "starts-mid-element", "step",
                                     "must-refuse", "inside", "outside", "inside must-refuse", "outside must-refuse",
                                     "open forwards", "open backwards", "entry mid", "entry corner", "entry short",
                                     "entry near-corner", "option plain", "option plain open"};
  for (const std::string& o : ClosedOptions()) wanted.push_back("option " + o);
  for (const std::string& o : OpenOptions()) wanted.push_back("option " + o + " open");
  for (const int tool : {6, 8, 10, 12, 16}) wanted.push_back("tool " + std::to_string(tool));
  for (const std::string& w : wanted) EXPECT_GE(seen[w], 6) << w;

  // A seed is the same job on every run (no clock, address or unordered
  // container in the making).
  for (const std::uint64_t seed : {1ull, 77ull, 500ull, 123456789ull}) {
    EXPECT_EQ(RecipeFixture(GenerateRecipe(seed)), RecipeFixture(GenerateRecipe(seed))) << seed;
  }
}

TEST(ContourGeneratorTest, TheGrownSetCoversEveryGrownFamilyAndPrintsExactly) {
  std::map<std::string, int> seen;
  for (std::uint64_t seed = kCiGrownFirstSeed; seed < kCiGrownFirstSeed + kCiGrownSeedCount; ++seed) {
    const JobRecipe recipe = GenerateRecipe(seed);
    ASSERT_EQ(DrawingFault(recipe.contour, 0.002), "") << recipe.shape;
    std::istringstream features(recipe.features);
    for (std::string f; features >> f;) ++seen[f];
    if (recipe.depth != 0.0) ++seen[recipe.option == "plain" ? "deep one pass" : "deep"];
    for (const auto& e : recipe.contour) {
      for (const double v : {e.x0, e.y0, e.x1, e.y1, e.cx, e.cy, e.radius}) {
        ASSERT_TRUE(PrintsExactly(v)) << recipe.shape << ": " << v;
      }
    }
  }
  for (const char* w : {"near-full-arc", "near-full-arc-in-pieces", "split-sides", "micro-step", "micro-chamfer",
                               "filleted-star", "zigzag", "cam", "small-part", "far-part", "deep", "deep one pass",
                               "must-refuse"}) {
    EXPECT_GE(seen[w], 3) << w;
  }
  EXPECT_GE(seen["keyhole-near-tool-inwards"] + seen["keyhole-near-tool-outwards"] + seen["slot-near-tool-inwards"] +
                seen["slot-near-tool-outwards"],
            6);
}

}  // namespace
}  // namespace dorn::test
