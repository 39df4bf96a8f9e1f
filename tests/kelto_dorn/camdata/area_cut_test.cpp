// The area cut (区域切削) from the drawing to the NC program: a plane contour
// definition with its step-over goes through CreateCamData, the companion
// clears the pocket in pass lines linked along the contour, and rs274 reads
// the program back. What the program does is judged with geometry that
// shares nothing with the engine: the independent contour check (the clipping
// library's offset of the drawn contour) for the walls, and a sampling of the
// moves for the cleared area and the pass lines.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kelto_dorn/machining/repeat_rules.h"
#include "tests/kelto_dorn/camdata/contour_job_fixture.h"

namespace dorn::test {
namespace {

using testsupport::CanonMove;
using P = std::array<double, 2>;

constexpr double kTool = 5.0;  // the tool's radius (Ø10)
constexpr double kPi = 3.14159265358979323846;

// The points of a move every `step` mm, its ends included (arcs along
// their arc).
std::vector<P> Samples(const CanonMove& m, double step) {
  std::vector<P> out;
  if (m.kind != CanonMove::Kind::kArc) {
    const double length = std::hypot(m.x - m.fromX, m.y - m.fromY);
    const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      out.push_back({m.fromX + t * (m.x - m.fromX), m.fromY + t * (m.y - m.fromY)});
    }
    return out;
  }
  const double cx = m.centreFirst, cy = m.centreSecond;
  const double r = std::hypot(m.fromX - cx, m.fromY - cy);
  const double a0 = std::atan2(m.fromY - cy, m.fromX - cx);
  double sweep = std::atan2(m.y - cy, m.x - cx) - a0;
  const double sense = m.turn >= 0 ? 1.0 : -1.0;
  sweep *= sense;
  while (sweep <= 1e-12) sweep += 2.0 * kPi;
  sweep += 2.0 * kPi * (std::abs(m.turn) > 1 ? std::abs(m.turn) - 1 : 0);
  const int n = std::max(1, static_cast<int>(std::ceil(r * sweep / step)));
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + sense * sweep * i / n;
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return out;
}

// The feed of each feed move's NC line, as rs274 set it.
std::map<int, double> FeedsByLine(const testsupport::MotionCheck& check) {
  std::map<int, double> feeds;
  double feed = 0.0;
  for (const testsupport::CanonCall& c : check.calls) {
    if (c.name == "SET_FEED_RATE") feed = std::stod(c.args.substr(c.args.find_first_of("0123456789.-")));
    if (c.name == "STRAIGHT_FEED" || c.name == "ARC_FEED") feeds[c.line] = feed;
  }
  return feeds;
}

// A bucket grid of points for nearest-distance questions.
class PointGrid {
 public:
  explicit PointGrid(double cell) : cell_(cell) {}
  void Add(P p) { cells_[Key(p)].push_back(p); }
  // Whether a point lies within `reach` (at most the cell size) of `p`.
  bool Near(P p, double reach) const {
    const auto [i, j] = Key(p);
    for (long di = -1; di <= 1; ++di) {
      for (long dj = -1; dj <= 1; ++dj) {
        const auto it = cells_.find({i + di, j + dj});
        if (it == cells_.end()) continue;
        for (const P& q : it->second) {
          if (std::hypot(q[0] - p[0], q[1] - p[1]) <= reach) return true;
        }
      }
    }
    return false;
  }

 private:
  std::pair<long, long> Key(P p) const {
    return {static_cast<long>(std::floor(p[0] / cell_)), static_cast<long>(std::floor(p[1] / cell_))};
  }
  double cell_;
  std::map<std::pair<long, long>, std::vector<P>> cells_;
};

struct AreaJob {
  DrawnContour drawn;  // counter-clockwise for a positive pitch
  double pitch = 4.0;
  double passFeed = 300.0;  // 送り[Ｆ]
  P to{};                   // the cut-in point
  std::vector<double> depths = {-5.0};
  // OMIT figures inside the pocket, each left out down to omitZ; the tool
  // keeps the OMIT contour stock off them besides its radius.
  std::vector<DrawnContour> islands;
  double omitZ = 0.0;
  double omitStock = 0.0;
};

class AreaCutTest : public ContourJobTest {
 protected:
  static constexpr double kContourFeed = 500.0;

  // The step cut in a repeat in Z, from -2 by 2 to -6.
  static void RepeatInZ(StepCondition& step) {
    step.endDepth = 0.0;
    step.repeat[0].inUse = 1;
    step.repeat[0].kind = repeat_style::kZ;
    step.repeat[0].first = -2.0;
    step.repeat[0].second = 2.0;
    step.repeat[0].third = -6.0;
  }

  // The same feeds, in the same order, at every depth of the last run.
  void ExpectSameFeedsAtEveryDepth(const std::vector<double>& depths) {
    const std::map<int, double> feeds = FeedsByLine(result_.check);
    std::vector<std::vector<double>> perDepth;
    for (const double z : depths) {
      std::vector<double> f;
      for (const CanonMove& m : CuttingMoves(result_.check, z)) {
        if (feeds.count(m.line) != 0) f.push_back(feeds.at(m.line));
      }
      perDepth.push_back(f);
    }
    for (std::size_t i = 1; i < perDepth.size(); ++i) EXPECT_EQ(perDepth[i], perDepth[0]) << "Z " << depths[i];
  }

  // Builds and runs the area cut; false when rs274 is not installed.
  bool Run(const AreaJob& job, MachiningDefinition* changed = nullptr) {
    AddDrawnCurve(611, job.drawn);
    MachiningDefinition d = changed != nullptr ? *changed : PlaneContour(611);
    d.curves[0].key = 611;
    for (std::size_t i = 0; i < job.islands.size(); ++i) {
      const std::int32_t key = 612 + static_cast<std::int32_t>(i);
      AddDrawnCurve(key, job.islands[i]);
      MachiningFigureEntry& row = d.figures[i];
      row.word0 = 1;  // registered
      row.figureKey = key;
      row.value = job.omitZ;
    }
    d.figures[kDrawSwitchEntry].value = job.omitStock;
    StepCondition& c = d.steps[0];
    c.stepMode = 1;
    c.areaCutValue = job.pitch;
    c.value216 = job.passFeed;
    c.zone1X = c.zone2X = job.to[0];
    c.zone1Y = c.zone2Y = job.to[1];
    result_ = RunJob(d, "区域切削_1");
    return ExpectRanClean(result_);
  }

  static std::vector<testsupport::DrawnElement> Walls(const DrawnContour& drawn) {
    std::vector<testsupport::DrawnElement> walls;
    for (const DrawnPiece& p : drawn) {
      walls.push_back({p.from[0], p.from[1], p.to[0], p.to[1], p.radius, p.centre[0], p.centre[1]});
    }
    return walls;
  }
  static std::vector<testsupport::DrawnElement> Walls(const AreaJob& job) { return Walls(job.drawn); }

  // Every check of a cleared pocket at each depth: the walls (no point of a
  // feed move nearer a wall than the tool's radius, none outside, every
  // wall the tool can reach cut), the floor (every point where the tool's
  // centre can stand lies within half the step-over of a move at that
  // depth), the pass lines (straight, parallel to the first side, one
  // step-over apart) and the feeds.
  void ExpectCleared(const AreaJob& job, P startDirection, double reach = 0.0) {
    const std::vector<testsupport::DrawnElement> walls = Walls(job);
    testsupport::ContourCut cut;
    cut.contour = walls;
    cut.toolRadius = kTool;
    cut.side = testsupport::CutSide::kInside;
    cut.depths = job.depths;
    // The walls between the ends of the pass lines keep the tool's cusps
    // (a finishing contour is a pass of its own): an area cut is held to
    // never going into or past a wall, and to coming down where it cut.
    const testsupport::ContourCheckResult verdicts = testsupport::CheckContourCut(cut, result_.check.moves);
    for (const testsupport::Verdict v :
         {testsupport::Verdict::kGouge, testsupport::Verdict::kWrongSide, testsupport::Verdict::kRapidLow}) {
      EXPECT_FALSE(verdicts.Has(v)) << verdicts.Describe() << result_.nc;
    }
    // Each OMIT figure is a boss the tool keeps its radius and the stock
    // off at every depth, and goes round once at each.
    std::vector<std::vector<testsupport::DrawnElement>> islands;
    for (const DrawnContour& island : job.islands) {
      islands.push_back(Walls(island));
      testsupport::ContourCut boss;
      boss.contour = islands.back();
      boss.toolRadius = kTool + job.omitStock;
      boss.side = testsupport::CutSide::kOutside;
      boss.depths = job.depths;
      const testsupport::ContourCheckResult round = testsupport::CheckContourCut(boss, result_.check.moves);
      EXPECT_TRUE(round.findings.empty()) << round.Describe() << result_.nc;
    }
    const auto nearIsland = [&](double x, double y, double reach) {
      for (const auto& island : islands) {
        if (testsupport::InsideContour(island, x, y) || testsupport::DistanceFromContour(island, x, y) < reach) {
          return true;
        }
      }
      return false;
    };

    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const auto& w : walls) {
      for (const double s : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const testsupport::DrawnPoint q = testsupport::PointAlong(w, s);
        minX = std::min(minX, q.x - std::fabs(w.radius));
        maxX = std::max(maxX, q.x + std::fabs(w.radius));
        minY = std::min(minY, q.y - std::fabs(w.radius));
        maxY = std::max(maxY, q.y + std::fabs(w.radius));
      }
    }
    const std::map<int, double> feeds = FeedsByLine(result_.check);
    // Pass lines one step-over apart leave no place farther than half of it
    // from a move; where lines end on a curve or in an inner corner, the
    // places between their ends are still within the tool's radius.
    const double half = reach > 0.0 ? reach : std::fabs(job.pitch) / 2.0;
    const P normal = {-startDirection[1], startDirection[0]};
    for (const double z : job.depths) {
      SCOPED_TRACE(::testing::Message() << "Z " << z);
      const std::vector<CanonMove> atDepth = CuttingMoves(result_.check, z);
      ASSERT_FALSE(atDepth.empty()) << result_.nc;
      PointGrid grid(half + 0.01);
      std::set<long> parallel;     // every straight move along the pass direction, in thousandths across it
      std::set<long> passOffsets;  // those of them that keep off the walls
      for (const CanonMove& m : atDepth) {
        EXPECT_NE(m.kind, CanonMove::Kind::kTraverse) << "a rapid at depth, line " << m.line;
        for (const P& p : Samples(m, 0.05)) grid.Add(p);
        const double length = std::hypot(m.x - m.fromX, m.y - m.fromY);
        if (m.kind == CanonMove::Kind::kArc || length < 0.01) continue;
        const double along = ((m.x - m.fromX) * startDirection[0] + (m.y - m.fromY) * startDirection[1]) / length;
        if (std::fabs(std::fabs(along) - 1.0) > 1e-9) continue;
        const double midX = 0.5 * (m.x + m.fromX), midY = 0.5 * (m.y + m.fromY);
        const long offset = std::lround((midX * normal[0] + midY * normal[1]) * 1000.0);
        parallel.insert(offset);
        if (testsupport::DistanceFromContour(walls, midX, midY) < kTool + 0.01) continue;
        if (nearIsland(midX, midY, kTool + job.omitStock + 0.01)) continue;
        passOffsets.insert(offset);
        // The pass lines run at the tool's feed (no reduction asked).
        const auto feed = feeds.find(m.line);
        if (feed != feeds.end()) {
          EXPECT_NEAR(feed->second, kContourFeed, 1e-6) << "line " << m.line;
        }
      }
      // The pieces along the contour (the pick from one line to the next)
      // run at the area cut's own feed; nothing at depth runs at another.
      for (const CanonMove& m : atDepth) {
        const auto feed = feeds.find(m.line);
        if (feed == feeds.end()) continue;
        EXPECT_TRUE(std::fabs(feed->second - job.passFeed) < 1e-6 || std::fabs(feed->second - kContourFeed) < 1e-6)
            << "line " << m.line << " at F" << feed->second;
      }
      // A line every step-over from the first, none left out, and none
      // between them.
      ASSERT_GE(passOffsets.size(), 2u) << result_.nc;
      const double step = std::fabs(job.pitch) * 1000.0;
      const long first = *parallel.begin(), last = *parallel.rbegin();
      const auto present = [&](double offset) {
        const auto it = parallel.lower_bound(std::lround(offset) - 2);
        return it != parallel.end() && *it <= std::lround(offset) + 2;
      };
      for (double offset = first; offset <= last + 1.0; offset += step) {
        EXPECT_TRUE(present(offset)) << "no pass line at " << offset / 1000.0 << "\n" << result_.nc;
      }
      for (const long offset : passOffsets) {
        const double k = std::round((offset - first) / step);
        EXPECT_NEAR(static_cast<double>(offset), first + k * step, 2.0) << result_.nc;
      }
      // The floor: every place the tool's centre can stand is near a move.
      int uncleared = 0;
      for (double x = minX; x <= maxX; x += 0.5) {
        for (double y = minY; y <= maxY; y += 0.5) {
          if (!testsupport::InsideContour(walls, x, y)) continue;
          if (testsupport::DistanceFromContour(walls, x, y) < kTool) continue;
          if (nearIsland(x, y, kTool + job.omitStock)) continue;
          if (!grid.Near({x, y}, half + 0.01)) {
            if (++uncleared <= 5) ADD_FAILURE() << "not cleared near " << x << " " << y;
          }
        }
      }
      EXPECT_EQ(uncleared, 0) << result_.nc;
    }
  }

  CheckResult result_;
};

TEST_F(AreaCutTest, ASquarePocketIsClearedInPassLinesOneStepOverApart) {
  AreaJob job;
  job.drawn = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  job.to = {0, 0};
  if (!Run(job)) return;
  ExpectCleared(job, {1.0, 0.0});
}

TEST_F(AreaCutTest, PocketsOfOtherShapesAreClearedAsTheSquareIs) {
  struct Case {
    const char* name;
    DrawnContour drawn;
    P to;
    P direction;  // of the first side at the cut-in
    double reach;   // how near a move every place of the floor lies (0: half the step-over)
  };
  const std::vector<Case> cases = {
      {"L", Polyline({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}, {0, 0}}), {0, 0}, {1, 0}, kTool},
      {"U", Polyline({{0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 30}, {30, 30}, {30, 100}, {0, 100}, {0, 0}}),
       {0, 0}, {1, 0}, kTool},
      {"R5 corners",
       {Line(5, 0, 95, 0), Arc(95, 0, 100, 5, 95, 5, 5), Line(100, 5, 100, 95), Arc(100, 95, 95, 100, 95, 95, 5),
        Line(95, 100, 5, 100), Arc(5, 100, 0, 95, 5, 95, 5), Line(0, 95, 0, 5), Arc(0, 5, 5, 0, 5, 5, 5)},
       {5, 5}, {1, 0}, 0.0},
      {"circle R40", {Arc(40, 0, -40, 0, 0, 0, 40), Arc(-40, 0, 40, 0, 0, 0, 40)}, {40, 0}, {0, 1}, kTool},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetForAnotherJob();
    AreaJob job;
    job.drawn = c.drawn;
    job.to = c.to;
    if (!Run(job)) return;
    ExpectCleared(job, c.direction, c.reach);
  }
}


// A repeat in Z (from -2 by 2 to -6): every depth is cleared as the one
// depth is, and each at the same feeds.
TEST_F(AreaCutTest, EachDepthOfAZRepeatIsClearedAtTheSameFeeds) {
  AreaJob job;
  job.drawn = Polyline({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}});
  job.depths = {-2.0, -4.0, -6.0};
  MachiningDefinition d = PlaneContour(611);
  StepCondition& c = d.steps[0];
  RepeatInZ(c);
  if (!Run(job, &d)) return;
  ExpectCleared(job, {1.0, 0.0});
  ExpectSameFeedsAtEveryDepth(job.depths);
}

// The tool's offset lies left of the contour's travel, inside a pocket drawn
// counter-clockwise: a negative step-over sends the pass lines out of it.
// Nothing is cleared there, and the run says so instead of ending as if it
// had been: the zone's error, never a finished program.
TEST_F(AreaCutTest, AStepOverOutOfThePocketClearsNothingAndSaysSo) {
  AreaJob job;
  job.drawn = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  job.pitch = -4.0;
  AddDrawnCurve(611, job.drawn);
  MachiningDefinition d = PlaneContour(611);
  d.steps[0].stepMode = 1;
  d.steps[0].areaCutValue = job.pitch;
  result_ = RunJob(d, "区域切削_1");
  ASSERT_FALSE(host.errorBoxes.empty()) << result_.nc;
  EXPECT_NE(host.errorBoxes[0].find("ERROR.2031"), std::string::npos) << host.errorBoxes[0];
  // No move at depth went past the walls.
  if (!result_.check.ran) return;
  for (const CanonMove& m : CuttingMoves(result_.check, -5.0)) {
    for (const P& p : Samples(m, 0.5)) {
      EXPECT_GE(testsupport::DistanceFromContour(Walls(job), p[0], p[1]), kTool - 0.001) << m.line;
    }
  }
}

// Generated pockets: convex and concave polygons, some with arcs for corners,
// each cleared as the square is. The shapes keep their sides at least a tool
// apart and turn no sharper than a right angle, so a tool of 10 fits
// everywhere; the first side runs along +X from the origin.
TEST_F(AreaCutTest, GeneratedPocketsAreClearedWithinTheirWalls) {
  std::mt19937 random(4501);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE(::testing::Message() << "pocket " << n);
    ResetForAnotherJob();
    // A staircase pocket: along +X, up, then back in steps of random width
    // and height (concave corners between the steps), closed down the Y axis.
    const double width = 80.0 + 60.0 * unit(random);
    std::vector<std::array<double, 2>> points = {{0, 0}, {width, 0}};
    double x = width, y = 40.0 + 40.0 * unit(random);
    points.push_back({x, y});
    const int steps = static_cast<int>(unit(random) * 3.0);
    for (int i = 0; i < steps; ++i) {
      x -= 25.0 + 15.0 * unit(random);
      points.push_back({x, y});
      y += 20.0 + 20.0 * unit(random);
      points.push_back({x, y});
    }
    points.push_back({0, y});
    points.push_back({0, 0});
    DrawnContour drawn;
    const bool rounded = n % 2 == 1;
    const double r = 8.0;  // larger than the tool's radius: the offset keeps the arcs
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const P a = points[i], b = points[i + 1];
      if (!rounded) {
        drawn.push_back(Line(a[0], a[1], b[0], b[1]));
        continue;
      }
      // Each side shortened by r at both ends, the corners rounded by arcs
      // of radius r turning the way the corner turns.
      const double l = std::hypot(b[0] - a[0], b[1] - a[1]);
      const P u = {(b[0] - a[0]) / l, (b[1] - a[1]) / l};
      drawn.push_back(Line(a[0] + r * u[0], a[1] + r * u[1], b[0] - r * u[0], b[1] - r * u[1]));
      const P c = points[i + 2 < points.size() ? i + 2 : 1];
      const double lc = std::hypot(c[0] - b[0], c[1] - b[1]);
      const P v = {(c[0] - b[0]) / lc, (c[1] - b[1]) / lc};
      const double turn = u[0] * v[1] - u[1] * v[0];
      const P left = {-u[1], u[0]};
      const double side = turn > 0.0 ? 1.0 : -1.0;
      const P centre = {b[0] - r * u[0] + side * r * left[0], b[1] - r * u[1] + side * r * left[1]};
      drawn.push_back(Arc(b[0] - r * u[0], b[1] - r * u[1], b[0] + r * v[0], b[1] + r * v[1], centre[0], centre[1],
                          side * r));
    }
    AreaJob job;
    job.drawn = drawn;
    job.to = rounded ? P{r, kTool} : P{0, 0};
    job.pitch = 3.0 + 2.0 * unit(random);
    if (!Run(job)) return;
    ExpectCleared(job, {1.0, 0.0}, kTool);
  }
}

// An OMIT square inside a rectangle: the pocket is cleared to the
// step-over round it, the tool keeping its radius (and the OMIT contour
// stock) off the square as off the walls, going round the square once at
// each depth and over it at the OMIT Z between the pass lines, never down
// into it. The square drawn either way round, with and without stock, and
// under a Z repeat with its feeds the same at every depth.
TEST_F(AreaCutTest, APocketIsClearedRoundItsOmitFigure) {
  struct Case {
    const char* name;
    bool clockwise;
    double stock;
    std::vector<double> depths;
  };
  const Case cases[] = {
      {"square counter-clockwise", false, 0.0, {-5.0}},
      {"square clockwise, stock 1", true, 1.0, {-5.0}},
      {"Z repeat", false, 0.0, {-2.0, -4.0, -6.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetForAnotherJob();
    AreaJob job;
    job.drawn = Polyline({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}});
    const DrawnContour square = Polyline({{35, 15}, {65, 15}, {65, 45}, {35, 45}, {35, 15}});
    job.islands = {c.clockwise ? Reversed(square) : square};
    job.omitStock = c.stock;
    job.depths = c.depths;
    MachiningDefinition d = PlaneContour(611);
    if (c.depths.size() > 1) {
      StepCondition& step = d.steps[0];
      RepeatInZ(step);
    }
    if (!Run(job, &d)) return;
    ExpectCleared(job, {1.0, 0.0}, kTool);
    // Over the square only at the OMIT Z: no move at a depth has a point
    // inside it, and the moves above it are feed moves at the OMIT Z.
    for (const CanonMove& m : result_.check.moves) {
      for (const P& p : Samples(m, 0.5)) {
        if (!testsupport::InsideContour(Walls(square), p[0], p[1])) continue;
        EXPECT_NEAR(std::min(m.z, m.fromZ), job.omitZ, 1e-6) << "line " << m.line;
        EXPECT_NE(m.kind, CanonMove::Kind::kTraverse) << "line " << m.line;
      }
    }
    if (c.depths.size() > 1) ExpectSameFeedsAtEveryDepth(job.depths);
  }
}

}  // namespace
}  // namespace dorn::test
