// The wall guard: its least distances of moves to drawn walls against a
// dense sampling of its own, its point distance against a scan of every
// wall, the cases a contour path must pass (on the radius, round an arc of
// the same centre, a fillet tangent to two walls) and those it must not,
// and the stop before a contour feed move that would cut into the part.
#include "kelto_qup/engine/wall_guard.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "platform/text.h"
#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

// The test's own geometry, sharing nothing with the guard: a point's
// distance to a segment, and to an arc from a to b about c (sense given).
struct Pt {
  double x, y;
};
double SegmentDistance(Pt p, Pt a, Pt b) {
  const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / l2 : 0.0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(a.x + t * vx - p.x, a.y + t * vy - p.y);
}
// Points of an arc, `n` + 1 of them evenly along it.
std::vector<Pt> ArcPoints(Pt a, Pt b, Pt c, bool ccw, int n) {
  const double r = std::hypot(a.x - c.x, a.y - c.y);
  const double s = std::atan2(a.y - c.y, a.x - c.x);
  double e = std::atan2(b.y - c.y, b.x - c.x);
  double sweep = ccw ? e - s : s - e;
  while (sweep <= 1e-12) sweep += 2 * kPi;
  std::vector<Pt> out;
  for (int i = 0; i <= n; ++i) {
    const double ang = s + (ccw ? 1 : -1) * sweep * i / n;
    out.push_back({c.x + r * std::cos(ang), c.y + r * std::sin(ang)});
  }
  return out;
}

// A drawn wall as the test knows it.
struct Wall {
  bool arc;
  Pt a, b, c;
  bool ccw;
};
std::vector<Pt> Points(const Wall& w, int n) {
  if (w.arc) return ArcPoints(w.a, w.b, w.c, w.ccw, n);
  std::vector<Pt> out;
  for (int i = 0; i <= n; ++i) out.push_back({w.a.x + (w.b.x - w.a.x) * i / n, w.a.y + (w.b.y - w.a.y) * i / n});
  return out;
}
// The least distance of p to a wall: for an arc, to its circle where p
// lies within its angles, else to the nearer end.
double WallDistance(Pt p, const Wall& w) {
  if (!w.arc) return SegmentDistance(p, w.a, w.b);
  const double s = std::atan2(w.a.y - w.c.y, w.a.x - w.c.x), e = std::atan2(w.b.y - w.c.y, w.b.x - w.c.x);
  const double at = std::atan2(p.y - w.c.y, p.x - w.c.x);
  auto ccwFrom = [](double from, double to) {
    double d = to - from;
    while (d < 0) d += 2 * kPi;
    while (d >= 2 * kPi) d -= 2 * kPi;
    return d;
  };
  const bool within = w.ccw ? ccwFrom(s, at) <= ccwFrom(s, e) : ccwFrom(e, at) <= ccwFrom(e, s);
  if (within) return std::fabs(std::hypot(p.x - w.c.x, p.y - w.c.y) - std::hypot(w.a.x - w.c.x, w.a.y - w.c.y));
  return std::min(std::hypot(p.x - w.a.x, p.y - w.a.y), std::hypot(p.x - w.b.x, p.y - w.b.y));
}

class WallGuardTest : public EngineCoreTest {
 protected:
  static constexpr int kCurve = 610;
  // Enters the walls into the table as lines and arcs (an arc with its
  // start in d2/d3), with a command after them; returns the first wall's index.
  // `others` follow as another curve's (a surface's section line).
  int EnterWalls(const std::vector<Wall>& walls, const std::vector<Wall>& others = {}) {
    table.Command(0x6100, 0, 0);  // something that is no wall before them
    int first = -1;
    std::vector<Wall> all = walls;
    all.insert(all.end(), others.begin(), others.end());
    for (std::size_t k = 0; k < all.size(); ++k) {
      const Wall& w = all[k];
      const int at = w.arc ? table.Arc((w.ccw ? 1 : -1) * std::hypot(w.a.x - w.c.x, w.a.y - w.c.y), w.b.x, w.b.y,
                                       w.c.x, w.c.y)
                           : table.Line(w.a.x, w.a.y, w.b.x, w.b.y);
      if (w.arc) {
        table.records[static_cast<std::size_t>(at)].d2 = w.a.x;
        table.records[static_cast<std::size_t>(at)].d3 = w.a.y;
      }
      // The CAM data numbers every element of a curve with the curve's key.
      table.records[static_cast<std::size_t>(at)].number = k < walls.size() ? kCurve : kCurve - 9;
      if (first < 0) first = at;
    }
    command = table.Command(0x7100, first, first + static_cast<int>(walls.size()) - 1, 5.0);
    LoadTable();
    return first;
  }
  // The least distance the guard finds between a move and the walls.
  double GuardDistance(const WallGuard& guard, const GuardedMove& m) {
    constexpr double kFar = 1e4;
    return kFar - guard.Intrusion(m, kFar, 0.0, 0.0).into;
  }
  // A pocket of 100 × 100, counter-clockwise, its corner at (100, 0)
  // rounded by R10: the drawn walls a tool of radius 5 cuts inside.
  static std::vector<Wall> RoundedPocket() {
    return {{false, {0, 0}, {90, 0}, {}, true},
            {true, {90, 0}, {100, 10}, {90, 10}, true},
            {false, {100, 10}, {100, 100}, {}, true},
            {false, {100, 100}, {0, 100}, {}, true},
            {false, {0, 100}, {0, 0}, {}, true}};
  }
  // A contour cut with a tool of radius 5 on the left, its command running,
  // the moves drawn (so that what is written can be read back).
  void StartContourCut(int first) {
    run.engine.contour.SectionCommand = NcElement{};
    run.engine.contour.SectionCommand.code = 0x7100;
    run.engine.contour.SectionCommand.flags = 1;
    run.engine.contour.SectionCommand.d1 = 5.0;
    run.engine.contour.LeadElementIndex = first;
    run.job.CallStack[run.job.CallDepth].Current = static_cast<std::uint32_t>(command);
    run.output.OutputSuppress = 64;
    run.output.Feed = 100.0;
    run.job.CurrentPoint = {20.0, 5.0, -5.0};
  }
  // The walls walked the other way.
  static std::vector<Wall> Reversed(std::vector<Wall> walls) {
    std::reverse(walls.begin(), walls.end());
    for (Wall& w : walls) {
      std::swap(w.a, w.b);
      w.ccw = !w.ccw;
    }
    return walls;
  }
  int command = 0;
  // A move the guard must stop: the run stops with the wall's error, writes
  // nothing of it, and the list's last line names `named`.
  void ExpectStoppedNaming(int status, const char* named) {
    EXPECT_EQ(status, kStopRun);
    EXPECT_TRUE(ErrorShown(kErrorIntoWall));
    EXPECT_TRUE(host.pathSteps.empty()) << "nothing of the move is written";
    ASSERT_FALSE(host.listLines.empty());
    const std::string line = platform::Cp932ToUtf8(host.listLines.back());
    EXPECT_NE(line.find(named), std::string::npos) << line;
  }
};

// Random walls and random moves, lines and arcs: the guard's closed-form
// least distance lies within the sampling step of the least distance
// between the move's points (every 1/2000 of it) and the walls, and never
// above it; for a straight move, so does its distance beside arcs of
// another centre. Then points near and far: the point distance the leads are
// fitted with is the least over every wall, and whether a wall lies nearer
// than a limit is told as that distance tells it.
TEST_F(WallGuardTest, MoveAndPointDistancesAgreeWithTheTestsOwnGeometry) {
  std::mt19937 rng(40);
  std::uniform_real_distribution<double> coord(-20.0, 20.0), radius(1.0, 15.0), turn(0.2, 6.0);
  auto randomCurve = [&](bool arc) {
    Wall w{arc, {coord(rng), coord(rng)}, {}, {}, rng() % 2 == 0};
    if (!arc) {
      w.b = {coord(rng), coord(rng)};
      return w;
    }
    w.c = {coord(rng), coord(rng)};
    const double r = radius(rng), s = std::atan2(w.a.y, w.a.x), sweep = turn(rng);
    w.a = {w.c.x + r * std::cos(s), w.c.y + r * std::sin(s)};
    const double e = s + (w.ccw ? sweep : -sweep);
    w.b = {w.c.x + r * std::cos(e), w.c.y + r * std::sin(e)};
    return w;
  };
  // Long lines and arcs, a run of 150 short lines zig-zagging across the
  // middle, and one arc of nearly a whole circle round them: buckets of
  // many pieces, pieces over many buckets.
  std::vector<Wall> walls;
  for (int i = 0; i < 12; ++i) walls.push_back(randomCurve(i % 2 == 1));
  for (int i = 0; i < 150; ++i) walls.push_back({false, {-15.0 + 0.2 * i, i % 2 * 0.3}, {-14.8 + 0.2 * i, (i + 1) % 2 * 0.3}, {}, true});
  walls.push_back({true, {19, 0}, {19 * std::cos(6.0), 19 * std::sin(6.0)}, {0, 0}, true});
  const int first = EnterWalls(walls);
  WallGuard guard;
  guard.Build(run.elements, first, 5.0);
  ASSERT_EQ(guard.Pieces().size(), walls.size());
  constexpr int kSamples = 2000;
  for (int k = 0; k < 100; ++k) {
    const Wall mw = randomCurve(k % 2 == 1);
    GuardedMove m{mw.a.x, mw.a.y, mw.b.x, mw.b.y, mw.arc, mw.c.x, mw.c.y, mw.ccw};
    const std::vector<Pt> pts = Points(mw, kSamples);
    double sampled = 1e300, step = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      if (i > 0) step = std::max(step, std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y));
      for (const Wall& w : walls) sampled = std::min(sampled, WallDistance(pts[i], w));
    }
    const double found = GuardDistance(guard, m);
    EXPECT_LE(found, sampled + 1e-6) << "move " << k;
    EXPECT_GE(found, sampled - step - 1e-6) << "move " << k;
    if (!m.arc) {
      // The same of a straight move measured against every wall but the
      // arcs about a centre none of them has (a chord's distance beside
      // its own arc), exact below the `enough` given.
      bool metArc = true;
      const double besides = guard.DistanceBesidesArcsAbout(m.x0, m.y0, m.x1, m.y1, 1e6, 1e6, 1e4, 1e4, metArc);
      EXPECT_FALSE(metArc) << "move " << k;
      EXPECT_LE(besides, sampled + 1e-6) << "move " << k;
      EXPECT_GE(besides, sampled - step - 1e-6) << "move " << k;
    }
  }
  std::uniform_real_distribution<double> anywhere(-300.0, 400.0);
  for (int k = 0; k < 2000; ++k) {
    const Pt p = k % 2 == 0 ? Pt{coord(rng), coord(rng)} : Pt{anywhere(rng), anywhere(rng)};
    double best = 1e300;
    for (const Wall& w : walls) best = std::min(best, WallDistance(p, w));
    const double d = guard.DistanceFrom(p.x, p.y);
    EXPECT_NEAR(d, best, 1e-9) << p.x << " " << p.y;
    // The limit question answers as the least distance does, limits about
    // it and exactly at it included.
    for (const double limit : {d * 0.5, d * (1.0 - 1e-12), d, d * (1.0 + 1e-12), d + 1.0, 5.0}) {
      EXPECT_EQ(guard.NearerThan(p.x, p.y, limit), d < limit) << p.x << " " << p.y << " limit " << limit;
    }
  }
}

// A pocket of many short lines (a rippled circle, as a fine drawing or a
// spline cut into lines gives it): moves beside its wall, a little nearer
// and a little farther than the radius less the allowance, lines and arcs.
// A move that comes nearer is found coming in, and names a wall about as
// near as the test's own sampling finds; a clear move is found clear, and
// the clearance it reports is no more than the least distance sampled.
TEST_F(WallGuardTest, MovesBesideAFineContourAreHeldAsTheirDistanceTells) {
  constexpr int kLines = 800;
  constexpr double kRadius = 5.0, kAllowance = 0.002;
  std::vector<Pt> ring;
  for (int k = 0; k < kLines; ++k) {
    const double t = 2 * kPi * k / kLines;
    const double r = 100.0 + 2.0 * std::sin(10.0 * t);
    ring.push_back({r * std::cos(t), r * std::sin(t)});
  }
  std::vector<Wall> walls;
  for (int k = 0; k < kLines; ++k) walls.push_back({false, ring[static_cast<std::size_t>(k)], ring[static_cast<std::size_t>((k + 1) % kLines)], {}, true});
  const int first = EnterWalls(walls);
  WallGuard guard;
  guard.Build(run.elements, first, kRadius);
  std::mt19937 rng(43);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int into = 0, clear = 0;
  for (int k = 0; k < 200; ++k) {
    // A start 3 to 7 inside the wall, a move of up to 3 along or across it.
    const double t = 2 * kPi * unit(rng), inside = 3.0 + 4.0 * unit(rng);
    const double r = 100.0 + 2.0 * std::sin(10.0 * t) - inside;
    const Pt a{r * std::cos(t), r * std::sin(t)};
    const double heading = 2 * kPi * unit(rng), length = 0.05 + 2.95 * unit(rng);
    Wall mw{false, a, {a.x + length * std::cos(heading), a.y + length * std::sin(heading)}, {}, true};
    if (k % 4 == 3) {
      // An arc about a centre 20 off its start, turning by its length.
      const Pt c{a.x + 20.0 * std::cos(heading), a.y + 20.0 * std::sin(heading)};
      mw = {true, a, {}, c, k % 8 == 3};
      const double s = std::atan2(a.y - c.y, a.x - c.x), e = s + (mw.ccw ? 1 : -1) * length / 20.0;
      mw.b = {c.x + 20.0 * std::cos(e), c.y + 20.0 * std::sin(e)};
    }
    const GuardedMove m{mw.a.x, mw.a.y, mw.b.x, mw.b.y, mw.arc, mw.c.x, mw.c.y, mw.ccw};
    const std::vector<Pt> pts = Points(mw, 100);
    double sampled = 1e300, step = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      if (i > 0) step = std::max(step, std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y));
      for (const Wall& w : walls) sampled = std::min(sampled, WallDistance(pts[i], w));
    }
    const WallIntrusion hit = guard.Intrusion(m, kRadius, kAllowance, 0.0);
    if (sampled < kRadius - kAllowance - 1e-6) {
      ++into;
      EXPECT_GT(hit.into, 0.0) << "move " << k << " comes " << sampled << " near";
      ASSERT_NE(hit.wall, nullptr) << "move " << k;
      EXPECT_LE(hit.distance, sampled + 1e-6) << "move " << k;
    } else if (sampled - step > kRadius - kAllowance + 1e-6) {
      ++clear;
      EXPECT_EQ(hit.into, 0.0) << "move " << k << " keeps " << sampled;
      EXPECT_EQ(hit.wall, nullptr) << "move " << k;
      EXPECT_GT(hit.clearance, 0.0) << "move " << k;
      EXPECT_LE(hit.clearance, sampled + 1e-6) << "move " << k;
    }
  }
  // Both kinds were met.
  EXPECT_GT(into, 20);
  EXPECT_GT(clear, 20);
}

// The walls gathered once for a stretch of path (WallsNearStretch) answer
// every point of it as the buckets about each point do: the same elements
// nearer than the limit, on straight stretches and on arcs within their
// sagitta of the chord. First points exactly on the limit and a hair inside
// it, beside walls far from the origin (a square's side, its R10 corner),
// then random stretches among the random walls, the short zig-zag and the
// near-whole circle, their limits about the distances met.
TEST_F(WallGuardTest, WallsGatheredForAStretchAnswerItsPointsAsTheBucketsDo) {
  WallGuard guard;
  std::vector<std::int32_t> among;
  std::vector<int> viaStretch, viaBuckets;
  // The elements nearer than `limit` at each point, both ways, sorted.
  auto compare = [&](const std::vector<Pt>& points, double limit, const std::string& what) {
    for (const Pt& p : points) {
      guard.ElementsNearerThan(p.x, p.y, limit, among, viaStretch);
      guard.ElementsNearerThan(p.x, p.y, limit, viaBuckets);
      std::sort(viaStretch.begin(), viaStretch.end());
      std::sort(viaBuckets.begin(), viaBuckets.end());
      EXPECT_EQ(viaStretch, viaBuckets) << what << " at " << p.x << " " << p.y << " limit " << limit;
    }
  };
  auto straight = [](Pt a, Pt b, int n) { return Points({false, a, b, {}, true}, n); };

  constexpr double kFar = 5000.0;
  std::vector<Wall> far = RoundedPocket();
  for (Wall& w : far) {
    for (Pt* q : {&w.a, &w.b, &w.c}) q->x += kFar, q->y += kFar;
  }
  const int first = EnterWalls(far);
  guard.Build(run.elements, first, 5.0);
  struct Case {
    const char* what;
    Pt a, b;
    double limit;
    std::vector<int> bottomNearer;  // the bottom wall's index among the results, if any
  };
  const double hair = 1e-9;
  const Case cases[] = {
      {"on the radius above the bottom", {kFar + 10, kFar + 5}, {kFar + 80, kFar + 5}, 5.0, {}},
      {"a hair below the radius", {kFar + 10, kFar + 5 - hair}, {kFar + 80, kFar + 5 - hair}, 5.0, {first}},
      {"the limit a hair beyond", {kFar + 10, kFar + 5}, {kFar + 80, kFar + 5}, 5.0 + hair, {first}},
  };
  for (const Case& c : cases) {
    const std::vector<Pt> points = straight(c.a, c.b, 64);
    guard.WallsNearStretch(c.a.x, c.a.y, c.b.x, c.b.y, 0.0, c.limit, among);
    compare(points, c.limit, c.what);
    for (const Pt& p : points) {
      guard.ElementsNearerThan(p.x, p.y, c.limit, viaBuckets);
      EXPECT_EQ(viaBuckets, c.bottomNearer) << c.what << " at " << p.x;
    }
  }
  // The corner's path 5 inside its R10 arc, a quarter turn, the limit on
  // and about its distance.
  const Pt centre{kFar + 90, kFar + 10};
  std::vector<Pt> corner;
  for (int i = 0; i <= 16; ++i) {
    const double a = -0.5 * kPi + 0.5 * kPi * i / 16;
    corner.push_back({centre.x + 5 * std::cos(a), centre.y + 5 * std::sin(a)});
  }
  const double cornerStray = 5 * (1 - std::cos(0.25 * kPi));
  for (const double limit : {5.0 - hair, 5.0, 5.0 + hair, 6.0}) {
    guard.WallsNearStretch(corner.front().x, corner.front().y, corner.back().x, corner.back().y, cornerStray, limit,
                           among);
    compare(corner, limit, "round the corner");
  }

  std::mt19937 rng(41);
  std::uniform_real_distribution<double> coord(-20.0, 20.0), radius(1.0, 15.0), turn(0.05, 0.45 * 2 * kPi),
      unit(0.0, 1.0);
  std::vector<Wall> walls;
  for (int i = 0; i < 12; ++i) {
    Wall w{i % 2 == 1, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {}, rng() % 2 == 0};
    if (w.arc) {
      w.c = w.b;
      const double r = radius(rng), s = 2 * kPi * unit(rng), e = s + (w.ccw ? 1 : -1) * turn(rng) * 2;
      w.a = {w.c.x + r * std::cos(s), w.c.y + r * std::sin(s)};
      w.b = {w.c.x + r * std::cos(e), w.c.y + r * std::sin(e)};
    }
    walls.push_back(w);
  }
  for (int i = 0; i < 150; ++i) walls.push_back({false, {-15.0 + 0.2 * i, i % 2 * 0.3}, {-14.8 + 0.2 * i, (i + 1) % 2 * 0.3}, {}, true});
  walls.push_back({true, {19, 0}, {19 * std::cos(6.0), 19 * std::sin(6.0)}, {0, 0}, true});
  guard.Build(run.elements, EnterWalls(walls), 5.0);
  for (int k = 0; k < 300; ++k) {
    std::vector<Pt> points;
    double stray = 0.0;
    if (k % 2 == 0) {
      points = straight({coord(rng), coord(rng)}, {coord(rng), coord(rng)}, 64);
    } else {
      const Pt c{coord(rng), coord(rng)};
      const double r = radius(rng), s = 2 * kPi * unit(rng), t = turn(rng);
      for (int i = 0; i <= 64; ++i) {
        const double a = s + (k % 4 == 1 ? t : -t) * i / 64;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
      }
      stray = r * (1 - std::cos(0.5 * t));
    }
    // A limit about the least distance met along the stretch, so that some
    // points lie within it and some beyond.
    double least = 1e300;
    for (const Pt& p : points) least = std::min(least, guard.DistanceFrom(p.x, p.y));
    const double limit = least + (0.5 + unit(rng)) * 2.0;
    guard.WallsNearStretch(points.front().x, points.front().y, points.back().x, points.back().y, stray, limit, among);
    compare(points, limit, "stretch " + std::to_string(k));
  }
}

// A guard built again over other walls answers for those alone. Two
// squares of short lines with the same box and the same cells (the cell is
// the tool's width where the pieces are shorter): the second one's bottom
// is a zig-zag of twice as many lines reaching 6 into the square, so that
// its cells hold other pieces. Moves along the first square's bottom and
// side on the radius, then the same moves after a build over the second:
// the answers are those of a guard built only over the second, and the
// zig-zag is met (nothing of the cells looked up before is taken for it,
// nor the pieces the last query listed for the same cells).
TEST_F(WallGuardTest, AGuardBuiltAgainAnswersForTheNewWallsAlone) {
  auto square = [](bool zigzag) {
    std::vector<Wall> walls;
    const Pt corners[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};
    for (int side = 0; side < 4; ++side) {
      const Pt a = corners[side], b = corners[side + 1];
      const int n = zigzag && side == 0 ? 40 : 20;
      for (int k = 0; k < n; ++k) {
        Pt from{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
        Pt to{a.x + (b.x - a.x) * (k + 1) / n, a.y + (b.y - a.y) * (k + 1) / n};
        if (zigzag && side == 0) from.y = k % 2 == 0 ? 0.0 : 6.0, to.y = k % 2 == 0 ? 6.0 : 0.0;
        walls.push_back({false, from, to, {}, true});
      }
    }
    return walls;
  };
  const int plain = EnterWalls(square(false));
  const int zigzag = EnterWalls(square(true));
  std::vector<GuardedMove> moves;
  for (double x = 5.0; x < 35.0; x += 2.5) moves.push_back({x, 5.0, x + 2.5, 5.0});
  for (double y = 5.0; y < 35.0; y += 2.5) moves.push_back({35.0, y, 35.0, y + 2.5});
  WallGuard reused;
  reused.Build(run.elements, plain, 5.0);
  // Backwards, so that the last move asked before the build over the
  // zig-zag reads the very cells the first one after it reads.
  for (auto m = moves.rbegin(); m != moves.rend(); ++m) {
    EXPECT_LE(reused.Intrusion(*m, 5.0, kWallAllowance, 0.01).into, 0.0);
  }
  reused.Build(run.elements, zigzag, 5.0);
  WallGuard fresh;
  fresh.Build(run.elements, zigzag, 5.0);
  int into = 0;
  for (const GuardedMove& m : moves) {
    const WallIntrusion got = reused.Intrusion(m, 5.0, kWallAllowance, 0.01);
    const WallIntrusion want = fresh.Intrusion(m, 5.0, kWallAllowance, 0.01);
    EXPECT_EQ(got.into, want.into) << m.x0 << " " << m.y0;
    EXPECT_EQ(got.distance, want.distance) << m.x0 << " " << m.y0;
    EXPECT_EQ(reused.DistanceFrom(m.x1, m.y1), fresh.DistanceFrom(m.x1, m.y1)) << m.x1 << " " << m.y1;
    if (want.into > 0.0) ++into;
  }
  EXPECT_GT(into, 5);  // the moves along the bottom meet the zig-zag
}

// Another curve the CAM data wrote in the same block (a line across the
// pocket, under its own number) is no wall: not for the point distance the
// cut-in's foot and the leads are measured by, nor for the run along a lead.
TEST_F(WallGuardTest, AnotherCurveBesideTheContourIsNoWallOfItsCut) {
  const int first = EnterWalls(RoundedPocket(), {{false, {40, -10}, {40, 30}, {}, true}});
  WallGuard guard;
  guard.Build(run.elements, first, 5.0);
  EXPECT_EQ(guard.Pieces().size(), RoundedPocket().size());
  EXPECT_EQ(guard.CurveNumber(), kCurve);
  EXPECT_NEAR(guard.DistanceFrom(40.0, 20.0), 20.0, 1e-9);  // the pocket's bottom, not the line through the point
  EXPECT_NEAR(ClearRunAlong(guard, {20.0, 20.0}, {1.0, 0.0}, 40.0, 5.0), 40.0, 1e-9);
}

// A command that asks for the walls the one before it was held to (a
// contour's overrun after its cut) takes them as built, with nothing kept
// of the moves held before; any change of what they were built from (a
// value down to a zero's sign, a curve number, a kind, the block's ends,
// the seed's curve, the reach) builds them again: the walls it gets are
// always those a fresh build gives.
TEST_F(WallGuardTest, WallsAreTakenOverOnlyWhileTheirBlockStandsAsBuilt) {
  const int first = EnterWalls(RoundedPocket(), {{false, {40, -10}, {40, 30}, {}, true}});
  const int other = first + static_cast<int>(RoundedPocket().size());  // the other curve's line
  const int after = command;  // the command right after the block
  auto same = [](const WallGuard& a, const WallGuard& b) {
    if (a.Pieces().size() != b.Pieces().size() || a.CurveNumber() != b.CurveNumber()) return false;
    for (std::size_t i = 0; i < a.Pieces().size(); ++i) {
      const DrawnPiece &p = a.Pieces()[i], &q = b.Pieces()[i];
      if (p.element != q.element || p.arc != q.arc || p.sx != q.sx || p.sy != q.sy || p.ex != q.ex || p.ey != q.ey ||
          p.r != q.r || p.from != q.from || p.sweep != q.sweep || p.ordinal != q.ordinal) {
        return false;
      }
    }
    return true;
  };
  struct Case {
    const char* what;
    int at;
    void (*change)(NcElement&);
    int seed;
    double reach;
    bool kept;
  };
  const Case cases[] = {
      {"nothing changed", first, [](NcElement&) {}, first, 5.0, true},
      {"another seed of the same curve", first, [](NcElement&) {}, first + 2, 5.0, true},
      {"the seed on the other curve", first, [](NcElement&) {}, other, 5.0, false},
      {"another reach", first, [](NcElement&) {}, first, 6.0, false},
      {"a wall's end moved", first + 2, [](NcElement& e) { e.d5 += 1e-9; }, first, 5.0, false},
      {"a zero turned negative", first, [](NcElement& e) { e.d7 = -0.0; }, first, 5.0, false},
      {"an arc turned the other way", first + 1, [](NcElement& e) { e.d1 = -e.d1; }, first, 5.0, false},
      {"a wall given another curve's number", first + 3, [](NcElement& e) { e.number = kCurve - 9; }, first, 5.0,
       false},
      {"the other curve's line given the contour's number", other, [](NcElement& e) { e.number = kCurve; }, first,
       5.0, false},
      {"a wall made a point", first + 4, [](NcElement& e) { e.code = kCodePoint; }, first, 5.0, false},
      {"a line come in right after the block", after, [](NcElement& e) { e.code = kCodeLine; }, first, 5.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartContourCut(first);
    run.engine.contour.SectionCommand.d1 = 5.0;
    run.job.CallStack[run.job.CallDepth].Current = static_cast<std::uint32_t>(command);
    const WallGuard& held = DrawnWalls(run, first);
    run.wallGuard->Reached(20.0, 5.0);
    EXPECT_TRUE(held.Holds(run.elements, first, 5.0));
    const NcElement kept = run.elements[c.at];
    c.change(run.elements[c.at]);
    EXPECT_EQ(held.Holds(run.elements, c.seed, c.reach), c.kept);
    // The next command, its seed and reach.
    run.engine.contour.SectionCommand.d1 = c.reach;
    run.engine.contour.LeadElementIndex = c.seed;
    run.job.CallStack[run.job.CallDepth].Current = static_cast<std::uint32_t>(command + 1);
    const WallGuard& next = DrawnWalls(run, c.seed);
    WallGuard fresh;
    fresh.Build(run.elements, c.seed, c.reach);
    EXPECT_TRUE(same(next, fresh));
    EXPECT_FALSE(next.Continues(20.0, 5.0));
    run.elements[c.at] = kept;
  }
}

// The walls the cut-in's choice of its lead indexed (WallsAbout) are taken
// over by the run's guard when the cut asks for the same walls, but only
// while the block stands as it was indexed and for the same reach: after
// any change the run's guard is built again. Either way it answers as a
// fresh build, and it stays the object the run held before (a reference
// taken earlier in the run still reads the run's walls).
TEST_F(WallGuardTest, WallsIndexedForTheCutInAreTakenOverOnlyWhileTheyStandAsIndexed) {
  const int square = EnterWalls({{false, {200, 0}, {240, 0}, {}, true},
                                 {false, {240, 0}, {240, 40}, {}, true},
                                 {false, {240, 40}, {200, 40}, {}, true},
                                 {false, {200, 40}, {200, 0}, {}, true}});
  const int squareCommand = command;
  const int first = EnterWalls(RoundedPocket());
  auto sameAsFresh = [&](const WallGuard& got, int seed, double reach) {
    WallGuard fresh;
    fresh.Build(run.elements, seed, reach);
    if (got.Pieces().size() != fresh.Pieces().size() || got.CurveNumber() != fresh.CurveNumber()) return false;
    for (std::size_t i = 0; i < got.Pieces().size(); ++i) {
      const DrawnPiece &p = got.Pieces()[i], &q = fresh.Pieces()[i];
      if (p.element != q.element || p.arc != q.arc || p.sx != q.sx || p.sy != q.sy || p.ex != q.ex || p.ey != q.ey ||
          p.r != q.r || p.sweep != q.sweep) {
        return false;
      }
    }
    // The moves of the pocket's cut on the radius, and one into its corner.
    return got.Intrusion({20, 5, 85, 5}, reach, kWallAllowance, 0.01).into ==
               fresh.Intrusion({20, 5, 85, 5}, reach, kWallAllowance, 0.01).into &&
           got.Intrusion({50, 50, 99, 1}, reach, kWallAllowance, 0.01).into ==
               fresh.Intrusion({50, 50, 99, 1}, reach, kWallAllowance, 0.01).into &&
           got.SideOf(50, 50) == fresh.SideOf(50, 50);
  };
  struct Case {
    const char* what;
    int at;
    void (*change)(NcElement&);
    double reach;  // the cut's
  };
  const Case cases[] = {
      {"nothing changed", first, [](NcElement&) {}, 5.0},
      {"the cut's reach is another", first, [](NcElement&) {}, 6.0},
      {"a wall's end moved", first + 2, [](NcElement& e) { e.d5 += 1e-9; }, 5.0},
      {"an arc turned the other way", first + 1, [](NcElement& e) { e.d1 = -e.d1; }, 5.0},
      {"a wall made a point", first + 4, [](NcElement& e) { e.code = kCodePoint; }, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetKeptWalls();
    // The run's guard holds the square's walls from a cut before.
    StartContourCut(square);
    run.job.CallStack[run.job.CallDepth].Current = static_cast<std::uint32_t>(squareCommand);
    const WallGuard& held = DrawnWalls(run, square);
    // The cut-in of the pocket's cut indexes its walls; then the table
    // changes, and the cut asks for them.
    WallsAbout(run.elements, first + 2, 5.0);
    const NcElement kept = run.elements[c.at];
    c.change(run.elements[c.at]);
    StartContourCut(first);
    run.engine.contour.SectionCommand.d1 = c.reach;
    const WallGuard& cut = DrawnWalls(run, first);
    EXPECT_EQ(&cut, &held);
    EXPECT_TRUE(sameAsFresh(cut, first, c.reach));
    run.elements[c.at] = kept;
  }
}

// A straight move asked a moment after one the guard found clear (a
// corner's check of a move, then the hold of that move rounded to its
// words) is answered from what that one kept; the answer must be the one a
// guard that remembers nothing gives, whether the second move keeps clear
// or comes into a wall by a hair, whatever its radius and tolerances.
TEST_F(WallGuardTest, AMoveAskedAfterOneFoundClearIsAnsweredAsAFreshGuardAnswersIt) {
  const int first = EnterWalls(RoundedPocket());
  struct Case {
    const char* what;
    GuardedMove before;  // found clear first
    GuardedMove move;
    double radius, allowance, chordTolerance;
  };
  const Case cases[] = {
      {"the same move rounded", {20.0002, 5.0003, 84.9996, 5.0004}, {20, 5, 85, 5}, 5.0, kWallAllowance, 0.01},
      {"rounded 0.0004 towards the wall", {20, 5, 85, 5}, {20, 4.9996, 85, 4.9996}, 5.0, kWallAllowance, 0.01},
      {"0.003 towards the wall: in it", {20, 5, 85, 5}, {20, 4.997, 85, 4.997}, 5.0, kWallAllowance, 0.01},
      {"the move clear, its end moved into the corner", {20, 5, 85, 5}, {20, 5, 99, 1}, 5.0, kWallAllowance, 0.01},
      {"a larger tool on the same move", {20, 5, 85, 5}, {20, 5, 85, 5}, 5.001, kWallAllowance, 0.01},
      {"no allowance", {20, 5, 85, 5}, {20, 5.0001, 85, 5.0001}, 5.0, 0.0, 0.0},
      {"a negative chord tolerance", {20, 5, 85, 5}, {20, 5, 85, 5}, 5.0, kWallAllowance, -0.001},
      {"an arc after a clear line", {20, 5, 85, 5}, {90, 5, 95, 10, true, 90, 10, true}, 5.0, kWallAllowance, 0.01},
      {"a line after a clear arc", {90, 5, 95, 10, true, 90, 10, true}, {90, 5, 95, 10}, 5.0, kWallAllowance, 0.01},
      {"far from the clear move", {20, 5, 85, 5}, {50, 50, 50, 94.999}, 5.0, kWallAllowance, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallGuard asked, fresh;
    asked.Build(run.elements, first, 5.0);
    fresh.Build(run.elements, first, 5.0);
    ASSERT_EQ(asked.Intrusion(c.before, 5.0, kWallAllowance, 0.0).into, 0.0);
    const WallIntrusion got = asked.Intrusion(c.move, c.radius, c.allowance, c.chordTolerance);
    const WallIntrusion want = fresh.Intrusion(c.move, c.radius, c.allowance, c.chordTolerance);
    EXPECT_EQ(got.into, want.into);
    EXPECT_EQ(got.distance, want.distance);
    EXPECT_EQ(got.wall == nullptr, want.wall == nullptr);
    if (got.wall != nullptr && want.wall != nullptr) {
      EXPECT_EQ(got.wall->element, want.wall->element);
    }
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
  }
}

// The walls indexed for a table serve a copy of the contour's range placed
// lower in a table of its own (the marking of what the offset consumes
// works on such a copy) only where a build on the copy would index the very
// same walls: every wall as indexed, none of the curve's left outside the
// copy, the same reach.
TEST_F(WallGuardTest, WallsServeACopyOfTheRangeOnlyWhereTheCopyHoldsTheVeryWalls) {
  const int first = EnterWalls(RoundedPocket(), {{false, {40, -10}, {40, 30}, {}, true}});
  const int count = static_cast<int>(RoundedPocket().size());
  WallGuard guard;
  guard.Build(run.elements, first, 5.0);
  struct Case {
    const char* what;
    int from, elements;  // the copy: from where in the table, how many
    double reach;
    void (*change)(NcElement&);  // to the copy's first element
    bool serves;
  };
  const Case cases[] = {
      {"the range", first, count, 5.0, [](NcElement&) {}, true},
      {"the range with the other curve after it", first, count + 1, 5.0, [](NcElement&) {}, true},
      {"another reach", first, count, 6.0, [](NcElement&) {}, false},
      {"a wall's end moved", first, count, 5.0, [](NcElement& e) { e.d4 += 1e-9; }, false},
      {"a wall of another curve", first, count, 5.0, [](NcElement& e) { e.number += 1; }, false},
      {"the curve's last wall left out", first, count - 1, 5.0, [](NcElement&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ElementTable copy;
    copy.CopyRangeOf(run.elements, c.from, c.elements);
    c.change(copy[0]);
    const int seed = 1;  // the copy's second wall
    EXPECT_EQ(guard.HoldsShifted(copy, seed, c.reach, c.from), c.serves);
    if (!c.serves) continue;
    // Then every answer is the copy's own index's, its elements shifted.
    WallGuard own;
    own.Build(copy, seed, c.reach);
    std::vector<int> near, nearOwn;
    guard.ElementsNearerThan(95.0, 5.0, 6.0, near);
    own.ElementsNearerThan(95.0, 5.0, 6.0, nearOwn);
    for (int& e : near) e -= c.from;
    EXPECT_EQ(near, nearOwn);
    EXPECT_EQ(guard.DistanceFrom(50.0, 7.0), own.DistanceFrom(50.0, 7.0));
  }
}

// Moves of a tool of radius 5 in the rounded pocket: which keep clear (0)
// and which come into the wall, by how much (less the 0.002 allowed).
TEST_F(WallGuardTest, MovesOnTheRadiusPassAndMovesIntoTheWallDoNot) {
  const int first = EnterWalls(RoundedPocket());
  WallGuard guard;
  guard.Build(run.elements, first, 5.0);
  struct Case {
    const char* what;
    GuardedMove move;
    double into;  // expected intrusion beyond the allowance
  };
  auto Chord = [](double angle) {
    const double a0 = -kPi / 4, a1 = a0 + angle;
    return GuardedMove{90 + 15 * std::cos(a0), 10 + 15 * std::sin(a0), 90 + 15 * std::cos(a1), 10 + 15 * std::sin(a1)};
  };
  const Case cases[] = {
      {"along the bottom on the radius", {20, 5, 85, 5}, 0.0},
      {"0.001 nearer: within the allowance", {20, 4.999, 85, 4.999}, 0.0},
      {"0.01 nearer", {20, 4.99, 85, 4.99}, 0.008},
      {"across the bottom wall", {50, 5, 50, -5}, 5.0 - 0.002},
      {"round the R10 corner about its centre", {90, 5, 95, 10, true, 90, 10, true}, 0.0},
      {"the same arc the long way round", {90, 5, 95, 10, true, 90, 10, false}, 0.0},
      {"a fillet of R3 tangent to the top and the left wall", {5, 92, 8, 95, true, 8, 92, false}, 0.0},
      {"a fillet of R3 reaching 0.5 past the corner's offsets", {4.5, 92, 8, 95.5, true, 8, 92, false}, 0.498},
      // Outside the corner (a boss) the path of R15 written in chords: one
      // of 0.06 rad dips 0.0067 towards the wall, within the chord rule;
      // one of 0.12 rad dips 0.027, 0.015 beyond it.
      {"a short chord of the path round the corner outside", Chord(0.06), 0.0},
      {"a long chord of the path round the corner outside", Chord(0.12), 15.0 * (1.0 - std::cos(0.06)) - 0.012},
  };
  for (const Case& c : cases) {
    const WallIntrusion hit = guard.Intrusion(c.move, 5.0, 0.002, 0.01);
    EXPECT_NEAR(hit.into, c.into, 1e-9) << c.what;
  }
  // Outside the corner (a boss): the arc of R15 about the corner's centre
  // keeps exactly 5; the same ends turned clockwise run through the part.
  const GuardedMove outside{90, -5, 105, 10, true, 90, 10, true};
  EXPECT_NEAR(GuardDistance(guard, outside), 5.0, 1e-12);
  EXPECT_EQ(guard.Intrusion(outside, 5.0, 0.002, 0.01).into, 0.0);
  const GuardedMove through{90, -5, 105, 10, true, 90, 10, false};
  EXPECT_GT(guard.Intrusion(through, 5.0, 0.002, 0.01).into, 4.0);
}

// The guard measures exactly only walls that may come near the radius; the
// rest it passes by a cheap bound (move and wall as segments, less how far
// an arc strays from its chord). Moves whose chords keep clear but whose
// arcs do not, and moves a hair inside the allowance, must still be stopped
// by as much as the exact distance says.
TEST_F(WallGuardTest, MovesJustInsideTheRadiusAreStoppedWhereTheirChordsKeepClear) {
  struct Case {
    const char* what;
    Wall wall;
    GuardedMove move;
    double into;
  };
  const double half = 0.25;  // half the sweep of the arcs below (rad)
  const Case cases[] = {
      // A line wall along y = 0, the move 5e-7 inside the radius less the allowance.
      {"a line 5e-7 inside the allowance", {false, {-10, 0}, {10, 0}, {}, true}, {-5, 4.9979995, 5, 4.9979995}, 5e-7},
      {"a line on the allowance", {false, {-10, 0}, {10, 0}, {}, true}, {-5, 4.998, 5, 4.998}, 0.0},
      // An arc wall of R20 about the origin bulging towards the move (its top
      // at x 20, its chord at x 19.378): the move 4.9 from the top, 5.52
      // from the chord; the chord rule forgives 0.01.
      {"a line beside an arc wall's bulge",
       {true, {20 * std::cos(-half), 20 * std::sin(-half)}, {20 * std::cos(half), 20 * std::sin(half)}, {0, 0}, true},
       {24.9, -3, 24.9, 3},
       5.0 - 4.9 - 0.002 - 0.01},
      // An arc move of R20.01 about (25, 0) bulging towards a line wall along
      // x = 0: its top 4.99 from the wall, its chord 5.61.
      {"an arc move bulging towards a line",
       {false, {0, -10}, {0, 10}, {}, true},
       {25 - 20.01 * std::cos(half), 20.01 * std::sin(half), 25 - 20.01 * std::cos(half), -20.01 * std::sin(half), true,
        25, 0, true},
       5.0 - 4.99 - 0.002},
      // The same arc written with its end 1 off the start's circle, inwards:
      // the written chord keeps 5.61 and dips less, the arc measured on the
      // start's circle still comes to 4.99.
      {"an arc move whose end lies off its circle",
       {false, {0, -10}, {0, 10}, {}, true},
       {25 - 20.01 * std::cos(half), 20.01 * std::sin(half), 25 - 19.01 * std::cos(half), -19.01 * std::sin(half), true,
        25, 0, true},
       5.0 - 4.99 - 0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table = {};
    const int first = EnterWalls({c.wall});
    WallGuard guard;
    guard.Build(run.elements, first, 5.0);
    EXPECT_NEAR(guard.Intrusion(c.move, 5.0, 0.002, 0.01).into, c.into, 1e-9);
  }

  // Random walls and moves, the radius set for each move so that its
  // nearest wall lies a hair either side of it: the intrusion is what the
  // exact least distance gives (no chord rule here), to the rounding.
  std::mt19937 rng(4040);
  std::uniform_real_distribution<double> coord(-20.0, 20.0), size(0.2, 15.0), turn(0.05, 6.0), hair(-1e-3, 1e-3);
  auto randomCurve = [&](bool arc) {
    Wall w{arc, {coord(rng), coord(rng)}, {}, {}, rng() % 2 == 0};
    if (!arc) {
      const double a = turn(rng), l = size(rng);
      w.b = {w.a.x + l * std::cos(a), w.a.y + l * std::sin(a)};
      return w;
    }
    w.c = {coord(rng), coord(rng)};
    const double r = size(rng), s = turn(rng), sweep = turn(rng);
    w.a = {w.c.x + r * std::cos(s), w.c.y + r * std::sin(s)};
    const double e = s + (w.ccw ? sweep : -sweep);
    w.b = {w.c.x + r * std::cos(e), w.c.y + r * std::sin(e)};
    return w;
  };
  std::vector<Wall> walls;
  for (int i = 0; i < 60; ++i) walls.push_back(randomCurve(i % 2 == 1));
  table = {};
  const int first = EnterWalls(walls);
  WallGuard guard;
  guard.Build(run.elements, first, 5.0);
  for (int k = 0; k < 3000; ++k) {
    const Wall mw = randomCurve(k % 2 == 1);
    const GuardedMove m{mw.a.x, mw.a.y, mw.b.x, mw.b.y, mw.arc, mw.c.x, mw.c.y, mw.ccw};
    const double nearest = GuardDistance(guard, m);
    const double e = hair(rng), radius = nearest + 0.002 + e;
    if (!(radius > 0.01)) continue;
    EXPECT_NEAR(guard.Intrusion(m, radius, 0.002, 0.0).into, std::max(0.0, e), 1e-9) << "move " << k;
  }
}

// A contour feed move that would come into the wall stops the run with its
// numbered error before anything of it is written; the list names the
// element. Moves that keep the radius are written (also across another
// curve the CAM data wrote right behind the contour's, here a surface's
// section line under the path); a cut on the line and a command that is no
// contour's are not held.
TEST_F(WallGuardTest, AFeedMoveIntoTheWallStopsTheRunUnwritten) {
  const int first = EnterWalls(RoundedPocket(), {{false, {40, -10}, {40, 30}, {}, true}});
  StartContourCut(first);
  ASSERT_EQ(run.EmitPathMove(1, 90.0, 5.0, -5.0, 100.0), 0);
  ASSERT_EQ(run.EmitPathMove(1, 95.0, 10.0, -5.0, 100.0, 5.0, 0.0, 5.0), 0) << "round the corner";
  EXPECT_EQ(host.pathSteps.size(), 2u);
  EXPECT_TRUE(host.errorBoxes.empty());

  EXPECT_EQ(run.EmitPathMove(1, 96.0, 50.0, -5.0, 100.0), kStopRun);
  EXPECT_EQ(run.AbortFlag, kStopRun);
  EXPECT_TRUE(ErrorShown(kErrorIntoWall));
  EXPECT_EQ(host.pathSteps.size(), 2u) << "nothing of the move is written";
  EXPECT_EQ(run.job.CurrentPoint[0], 95.0);
  EXPECT_EQ(run.job.CurrentPoint[1], 10.0);
  ASSERT_FALSE(host.listLines.empty());
  const std::string line = platform::Cp932ToUtf8(host.listLines.back());
  EXPECT_NE(line.find("No.610 の 3 番目"), std::string::npos) << line;  // the right side

  // A rapid is no cut; a cut on the line and a hole's moves are not held.
  run.AbortFlag = 0;
  host.errorBoxes.clear();
  EXPECT_EQ(run.EmitPathMove(0, 96.0, 50.0, -5.0, 0.0), 0);
  run.engine.contour.SectionCommand.flags = 0;
  EXPECT_EQ(run.EmitPathMove(1, 50.0, 50.0, -5.0, 100.0), 0);
  run.engine.contour.SectionCommand.flags = 1;
  const int hole = table.Command(0x6800, 0, 0);
  LoadTable();
  run.job.CallStack[run.job.CallDepth].Current = static_cast<std::uint32_t>(hole);
  EXPECT_EQ(run.EmitPathMove(1, 50.0, -10.0, -5.0, 100.0), 0);
  EXPECT_TRUE(host.errorBoxes.empty());
}

// A block written past EmitPathMove (the overrun's cycle words) moves the
// tool as the block output holds the move, from its last point to its
// output point: held to the walls the same way, nothing written when it
// would cut into them.
TEST_F(WallGuardTest, ABlockWrittenPastThePathMoveIsHeldAsTheOutputHoldsIt) {
  const int first = EnterWalls(RoundedPocket());
  StartContourCut(first);
  ASSERT_EQ(run.EmitPathMove(1, 90.0, 5.0, -5.0, 100.0), 0);
  EXPECT_EQ(HoldOutputMoveOffWall(run), 0) << "standing where the last move left it";
  run.SetOutputPoint({92.0, 20.0, -5.0});
  EXPECT_EQ(HoldOutputMoveOffWall(run), 0) << "into the corner, clear of its arc";
  run.SetOutputPoint({96.0, 50.0, -5.0});
  const std::size_t written = host.pathSteps.size();
  EXPECT_EQ(HoldOutputMoveOffWall(run), kStopRun);
  EXPECT_TRUE(ErrorShown(kErrorIntoWall));
  EXPECT_EQ(host.pathSteps.size(), written);
  EXPECT_EQ(run.job.CurrentPoint[0], 90.0) << "where the tool stands is not moved";
  ASSERT_FALSE(host.listLines.empty());
  const std::string line = platform::Cp932ToUtf8(host.listLines.back());
  EXPECT_NE(line.find("No.610 の 3 番目"), std::string::npos) << line;
}

// The side of a closed curve a point lies on, drawn both ways: a pocket
// with a rounded corner, a D (a half circle on a rectangle: its chord is a
// line of the rectangle's, and a point on that line's extension lies
// between the arc and the chord), a circle drawn as two arcs. Points at a
// joint's height, on the arcs' top and bottom heights and beside the
// chords; an open curve has no side.
TEST_F(WallGuardTest, APointsSideOfAClosedCurveIsExactAtArcsEitherWayDrawn) {
  struct Probe {
    Pt at;
    bool inside;
  };
  struct Shape {
    const char* what;
    std::vector<Wall> walls;  // counter-clockwise
    std::vector<Probe> probes;
  };
  const std::vector<Shape> shapes = {
      {"rounded pocket",
       RoundedPocket(),
       {{{50, 50}, true}, {{99, 5}, false}, {{97, 5}, true}, {{99.5, 1}, false}, {{95, 10}, true}, {{50, 100}, false},
        {{-1, 10}, false}, {{101, 10}, false}, {{50, -1}, false}, {{150, 50}, false}, {{-50, 50}, false}}},
      {"D",
       {{false, {0, 0}, {30, 0}, {}, true},
        {true, {30, 0}, {30, 40}, {30, 20}, true},
        {false, {30, 40}, {0, 40}, {}, true},
        {false, {0, 40}, {0, 0}, {}, true}},
       {{{30, 5}, true}, {{30, 20}, true}, {{49.9, 20}, true}, {{50.1, 20}, false}, {{45, 39}, false},
        {{30, 39.9}, true}, {{30, 40.1}, false}, {{15, 0.1}, true}, {{15, -0.1}, false}, {{-5, 20}, false}, {{30, -5}, false}}},
      {"circle of two arcs",
       {{true, {10, 0}, {-10, 0}, {0, 0}, true}, {true, {-10, 0}, {10, 0}, {0, 0}, true}},
       {{{0, 0}, true}, {{9.9, 0}, true}, {{-9.9, 0}, true}, {{0, 9.9}, true}, {{0, -9.9}, true},
        {{10.1, 0}, false}, {{-10.1, 0}, false}, {{0, 10.1}, false}, {{7.2, 7.2}, false}, {{7, 7}, true}}},
  };
  for (const Shape& shape : shapes) {
    for (const bool reversed : {false, true}) {
      table = {};
      const int first = EnterWalls(reversed ? Reversed(shape.walls) : shape.walls);
      WallGuard guard;
      guard.Build(run.elements, first, 5.0);
      for (const Probe& probe : shape.probes) {
        // Counter-clockwise the inside is on the left; drawn the other way
        // on the right.
        const int expected = probe.inside != reversed ? 1 : -1;
        EXPECT_EQ(guard.SideOf(probe.at.x, probe.at.y), expected)
            << shape.what << (reversed ? " reversed" : "") << " at " << probe.at.x << " " << probe.at.y;
      }
    }
  }
  // Three sides of the pocket enclose nothing.
  std::vector<Wall> open = RoundedPocket();
  open.pop_back();
  table = {};
  const int first = EnterWalls(open);
  WallGuard guard;
  guard.Build(run.elements, first, 5.0);
  EXPECT_EQ(guard.SideOf(50, 50), 0);
  EXPECT_EQ(guard.SideOf(50, -50), 0);
}

// The tool brought by a rapid to a point across the wall, far from every
// wall, and fed down there or on at depth: the distance alone passes it,
// the side stops the run before anything of the move is written, in a
// pocket (cut inside) and round a boss (cut outside), whichever way the
// curve is drawn. On the side the offset cuts the same moves are written;
// an open curve has no side.
TEST_F(WallGuardTest, AToolBroughtAcrossTheWallIsStoppedWhereItComesDown) {
  struct Case {
    const char* what;
    bool reversed;   // the curve drawn clockwise
    double offset;   // the command's offset: positive on the left of the curve as drawn
    Pt at;           // where the rapid brings the tool
    bool plunge;     // fed down there, else fed on sideways at depth
    bool refused;
  };
  const Case cases[] = {
      {"pocket: plunge outside", false, 5.0, {-200, 50}, true, true},
      {"pocket: feed at depth outside", false, 5.0, {50, -300}, false, true},
      {"pocket: plunge inside", false, 5.0, {50, 50}, true, false},
      {"pocket drawn clockwise: plunge outside", true, -5.0, {-200, 50}, true, true},
      {"pocket drawn clockwise: plunge inside", true, -5.0, {50, 50}, true, false},
      {"boss: plunge inside it", false, -5.0, {50, 50}, true, true},
      {"boss: feed at depth inside it", false, -5.0, {40, 60}, false, true},
      {"boss: plunge outside", false, -5.0, {-200, 50}, true, false},
      {"boss drawn clockwise: plunge inside it", true, 5.0, {50, 50}, true, true},
      {"boss drawn clockwise: feed at depth outside", true, 5.0, {50, -300}, false, false},
  };
  for (const Case& c : cases) {
    table = {};
    host.pathSteps.clear();
    host.listLines.clear();
    host.errorBoxes.clear();
    run.AbortFlag = 0;
    run.wallGuard.reset();
    const int first = EnterWalls(c.reversed ? Reversed(RoundedPocket()) : RoundedPocket());
    StartContourCut(first);
    run.engine.contour.SectionCommand.flags = 3;
    run.engine.contour.SectionCommand.d1 = c.offset;
    run.job.CurrentPoint = {0.0, 0.0, 50.0};
    ASSERT_EQ(run.EmitPathMove(0, c.at.x, c.at.y, 50.0, 0.0), 0) << c.what;
    // Sideways at depth: the block that brought it down went round the guard.
    if (!c.plunge) run.job.CurrentPoint[2] = -5.0;
    const std::size_t written = host.pathSteps.size();
    const int status = run.EmitPathMove(1, c.at.x + (c.plunge ? 0.0 : 3.0), c.at.y, -5.0, 100.0);
    if (!c.refused) {
      EXPECT_EQ(status, 0) << c.what;
      EXPECT_EQ(host.pathSteps.size(), written + 1) << c.what;
      EXPECT_TRUE(host.errorBoxes.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(status, kStopRun) << c.what;
    EXPECT_TRUE(ErrorShown(kErrorIntoWall)) << c.what;
    EXPECT_EQ(host.pathSteps.size(), written) << c.what << ": nothing of the move is written";
    ASSERT_FALSE(host.listLines.empty()) << c.what;
    const std::string line = platform::Cp932ToUtf8(host.listLines.back());
    EXPECT_NE(line.find("No.610 の削る側にありません"), std::string::npos) << line;
  }

  // An open curve (three sides of the pocket) has no side to hold to.
  table = {};
  host.errorBoxes.clear();
  run.AbortFlag = 0;
  run.wallGuard.reset();
  std::vector<Wall> open = RoundedPocket();
  open.pop_back();
  const int first = EnterWalls(open);
  StartContourCut(first);
  run.engine.contour.SectionCommand.flags = 3;
  run.job.CurrentPoint = {0.0, 0.0, 50.0};
  ASSERT_EQ(run.EmitPathMove(0, -200.0, 50.0, 50.0, 0.0), 0);
  EXPECT_EQ(run.EmitPathMove(1, -200.0, 50.0, -5.0, 100.0), 0);
  EXPECT_TRUE(host.errorBoxes.empty());
}

// A contour placed away from the drawing (a MOVE frame's shift, a turn
// about Z, a mirror, as the transform chain writes them) is held to its
// walls as placed: the same moves as the drawing's, placed with the walls,
// pass or stop as they do unplaced (an arc's sense turned by the mirror),
// and a move written where the drawing stands, away from the placed
// pocket, is stopped as standing outside it.
TEST_F(WallGuardTest, AContourPlacedAwayFromTheDrawingIsHeldToItsWallsAsPlaced) {
  struct Frame {
    const char* what;
    int flags;          // 0x400 mirror in Y, 0x200 turn about (d6, d7)
    double c, s;        // the turn
    double dx, dy;      // the shift
    double ox, oy;      // the turn's centre
  };
  const Frame frames[] = {
      {"shift", 0, 1.0, 0.0, 200.0, 40.0, 0.0, 0.0},
      {"turn by 90 about (50, 50)", 0x200, 0.0, 1.0, 0.0, 0.0, 50.0, 50.0},
      {"turn by 30 and shift", 0, std::cos(kPi / 6.0), std::sin(kPi / 6.0), -30.0, 70.0, 0.0, 0.0},
      {"mirror in Y", 0x400, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0},
      {"mirror about a slanted axis", 0x400, std::cos(kPi / 3.0), std::sin(kPi / 3.0), 15.0, -5.0, 0.0, 0.0},
  };
  // The test's own placement of a point of the drawing.
  const auto place = [](const Frame& f, Pt p) {
    if ((f.flags & 0x400) != 0) p.y = -p.y;
    if ((f.flags & 0x200) != 0) p = {p.x - f.ox, p.y - f.oy};
    Pt q{f.c * p.x - f.s * p.y, f.s * p.x + f.c * p.y};
    if ((f.flags & 0x200) != 0) q = {q.x + f.ox, q.y + f.oy};
    return Pt{q.x + f.dx, q.y + f.dy};
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    table = {};
    host.pathSteps.clear();
    host.listLines.clear();
    host.errorBoxes.clear();
    run.AbortFlag = 0;
    run.wallGuard.reset();
    const int first = EnterWalls(RoundedPocket());
    StartContourCut(first);
    ContourWords& c = run.engine.contour;
    c.TransformTable[0] = NcElement{};
    c.TransformTable[0].code = 0x7600;
    c.TransformTable[0].flags = f.flags;
    c.TransformTable[0].d2 = f.c;
    c.TransformTable[0].d3 = f.s;
    c.TransformTable[0].d4 = f.dx;
    c.TransformTable[0].d5 = f.dy;
    c.TransformTable[0].d6 = f.ox;
    c.TransformTable[0].d7 = f.oy;
    c.TransformCount = 1;
    run.TransformSwitch = 1;
    const bool mirrored = (f.flags & 0x400) != 0;
    const Pt start = place(f, {20.0, 5.0}), side = place(f, {90.0, 5.0}), corner = place(f, {95.0, 10.0});
    const Pt centre = place(f, {90.0, 10.0});
    run.job.CurrentPoint = {start.x, start.y, -5.0};
    ASSERT_EQ(run.EmitPathMove(1, side.x, side.y, -5.0, 100.0), 0);
    // Round the corner: counter-clockwise as drawn, clockwise as a mirror writes it.
    ASSERT_EQ(run.EmitPathMove(1, corner.x, corner.y, -5.0, 100.0, mirrored ? -5.0 : 5.0, centre.x - side.x,
                               centre.y - side.y),
              0);
    EXPECT_TRUE(host.errorBoxes.empty());

    const Pt into = place(f, {96.0, 50.0});
    EXPECT_EQ(run.EmitPathMove(1, into.x, into.y, -5.0, 100.0), kStopRun);
    EXPECT_TRUE(ErrorShown(kErrorIntoWall));
    EXPECT_EQ(host.pathSteps.size(), 2u) << "nothing of the move is written";
    ASSERT_FALSE(host.listLines.empty());
    std::string line = platform::Cp932ToUtf8(host.listLines.back());
    EXPECT_NE(line.find("No.610 の 3 番目"), std::string::npos) << line;  // the right side as drawn

    // Where the drawing stands is no place of the placed pocket: a tool
    // brought down there (a pocket cut with its side marked) is stopped,
    // standing outside it or in its wall.
    run.AbortFlag = 0;
    host.errorBoxes.clear();
    run.engine.contour.SectionCommand.flags = 3;
    run.job.CurrentPoint = {50.0, 50.0, 50.0};
    const Pt inside = place(f, {50.0, 50.0});
    const bool drawingInsidePlaced = std::hypot(inside.x - 50.0, inside.y - 50.0) < 1.0;
    if (drawingInsidePlaced) continue;  // the turn about the pocket's middle lays it on itself
    EXPECT_EQ(run.EmitPathMove(1, 50.0, 50.0, -5.0, 100.0), kStopRun);
    line = platform::Cp932ToUtf8(host.listLines.back());
    EXPECT_TRUE(line.find("No.610 の削る側にありません") != std::string::npos ||
                line.find("No.610 の 1 番目") != std::string::npos)
        << line;
  }
  run.TransformSwitch = 0;
  run.engine.contour.TransformCount = 0;
}

// A character of several strokes (a point between them, each stroke cut on
// its own, the tool lifted between them) is held stroke by stroke: a move
// is held to the walls of the stroke the walk is on (the element it last
// took up), so a move into that stroke's wall stops the run wherever the
// cut came in, and a move that crosses another stroke's wall, as strokes
// that cross are cut, is written.
TEST_F(WallGuardTest, ACharacterOfSeveralStrokesIsHeldToTheStrokeBeingCut) {
  // Two squares of 20, counter-clockwise, the second overlapping the first's
  // corner (15..35): a tool of radius 5 cuts inside each.
  table = {};
  table.Command(0x6100, 0, 0);
  auto square = [&](double lo, double hi) {
    const int first = table.Line(lo, lo, hi, lo);
    table.Line(hi, lo, hi, hi);
    table.Line(hi, hi, lo, hi);
    table.Line(lo, hi, lo, lo);
    return first;
  };
  const int strokeA = square(0.0, 20.0);
  table.Point(0.0, 0.0);
  const int strokeB = square(15.0, 35.0);
  const int last = table.Point(15.0, 15.0);
  for (NcElement& e : table.records) {
    if ((e.code & 0xFF00) == 0x1200) e.number = kCurve;
  }
  command = table.Command(0x7100, strokeA, last, 5.0);
  LoadTable();

  struct Case {
    const char* what;
    int on;             // the element the walk last took up
    Pt from, to;
    const char* named;  // the wall the stop names, or none: written
  };
  const Case cases[] = {
      {"inside the first stroke", strokeA, {5, 5}, {15, 5}, nullptr},
      {"into the first stroke's right side", strokeA, {5, 10}, {17, 10}, "No.610 の 2 番目"},
      {"inside the second stroke", strokeB + 2, {20, 30}, {30, 30}, nullptr},
      {"into the second stroke's top", strokeB + 2, {20, 25}, {25, 33}, "No.610 の 3 番目"},
      {"into the second stroke's left side, the cut come in on the first", strokeB, {20, 25}, {16, 25},
       "No.610 の 4 番目"},
      {"across the first stroke's corner, cutting the second", strokeB + 1, {20, 20}, {30, 20}, nullptr},
      {"on the point after the last stroke, where the walk's range ends", last, {20, 25}, {16, 25},
       "No.610 の 4 番目"},
      {"the cut-in's, the walk on an earlier command's element", 0, {5, 10}, {17, 10}, "No.610 の 2 番目"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.pathSteps.clear();
    host.listLines.clear();
    host.errorBoxes.clear();
    run.AbortFlag = 0;
    run.wallGuard.reset();
    StartContourCut(strokeA);
    run.RangeStart = c.on;
    run.RangeStep = 1;
    run.job.CurrentPoint = {c.from.x, c.from.y, -5.0};
    const int status = run.EmitPathMove(1, c.to.x, c.to.y, -5.0, 100.0);
    if (c.named == nullptr) {
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(host.errorBoxes.empty());
      EXPECT_EQ(host.pathSteps.size(), 1u);
      continue;
    }
    ExpectStoppedNaming(status, c.named);
  }

  // The walk goes on from one stroke to the next and back within one
  // command: each move is held to its own stroke's walls.
  host.pathSteps.clear();
  host.errorBoxes.clear();
  run.AbortFlag = 0;
  run.wallGuard.reset();
  StartContourCut(strokeA);
  run.RangeStart = strokeA + 1;
  run.job.CurrentPoint = {5.0, 5.0, -5.0};
  ASSERT_EQ(run.EmitPathMove(1, 15.0, 5.0, -5.0, 100.0), 0);
  run.RangeStart = strokeB;
  run.job.CurrentPoint = {20.0, 20.0, -5.0};
  ASSERT_EQ(run.EmitPathMove(1, 30.0, 20.0, -5.0, 100.0), 0);
  run.RangeStart = strokeA + 2;
  EXPECT_EQ(run.EmitPathMove(1, 22.0, 10.0, -5.0, 100.0), kStopRun) << "back on the first stroke, into its side";
  EXPECT_TRUE(ErrorShown(kErrorIntoWall));
}

// An area cut's moves are held off the OMIT figures standing at their
// depth: a move that comes nearer an island than the tool's radius, or
// one lying wholly inside a large island far from its walls, stops the
// run; moves far from every island, or over an island standing below
// them, are written. (Islands far from a move are passed over by their
// boxes: none that a move comes near may be.)
TEST_F(WallGuardTest, AnAreaCutsMovesAreHeldOffTheIslandsStandingAtTheirDepth) {
  table = {};
  table.Command(0x6100, 0, 0);
  auto square = [&](double x0, double y0, double x1, double y1, int number) {
    const int first = table.Line(x0, y0, x1, y0);
    table.Line(x1, y0, x1, y1);
    table.Line(x1, y1, x0, y1);
    const int last = table.Line(x0, y1, x0, y0);
    for (int i = first; i <= last; ++i) table.records[static_cast<std::size_t>(i)].number = number;
    return std::pair{first, last};
  };
  const auto pocket = square(0, 0, 200, 200, 700);
  const auto big = square(40, 40, 120, 120, 701);      // counter-clockwise
  const auto small = square(150, 170, 160, 160, 702);  // clockwise
  auto omit = [&](std::pair<int, int> figure, double z) {
    const int at = table.Command(0x8700, figure.first, figure.second);
    table.records[static_cast<std::size_t>(at)].d2 = table.records[static_cast<std::size_t>(at)].d3 = z;
    return at;
  };
  const auto third = square(150, 40, 170, 60, 703);     // counter-clockwise
  const int bigMark = omit(big, 0.0);
  const int smallMark = omit(small, -10.0);  // stands below the depth of -5
  const int thirdMark = omit(third, 0.0);
  command = table.Command(0x7180, pocket.first, pocket.second, 5.0);
  LoadTable();

  // The cases run one after another in one run, the mark list and the tool
  // changing between them as between two area cuts: each move is held to
  // the figures the list names now, by the tool's radius now.
  struct Case {
    const char* what;
    Pt from, to;
    const char* named;  // a piece of the stop's line, or none: written
    std::vector<int> marks = {};  // none: the large and the small island
    double tool = 5.0;
  };
  const Case cases[] = {
      {"along the pocket's wall, far from the islands", {10, 5}, {190, 5}, nullptr},
      {"past the large island on the radius", {35, 10}, {35, 190}, nullptr},
      {"into the large island's side", {10, 80}, {38, 80}, "ＯＭＩＴ図形 No.701 の 4 番目"},
      {"wholly inside the large island, far from its walls", {70, 80}, {90, 80}, "ＯＭＩＴ図形 No.701 の中にあります"},
      {"across the small island, which stands below the depth", {140, 165}, {170, 165}, nullptr},
      {"across the third island, which the list does not name", {140, 50}, {180, 50}, nullptr},
      {"across the third island once the list names it", {140, 50}, {180, 50}, "ＯＭＩＴ図形 No.703", {bigMark, thirdMark}},
      {"into the large island, which the list no longer names", {10, 80}, {38, 80}, nullptr, {thirdMark}},
      {"beside the third island, 6 off, with the tool of radius 5", {176, 45}, {176, 55}, nullptr, {thirdMark}},
      {"the same with a tool of radius 8", {176, 45}, {176, 55}, "ＯＭＩＴ図形 No.703 の 2 番目", {thirdMark}, 8.0},
      {"past the large island on the radius again", {35, 10}, {35, 190}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.pathSteps.clear();
    host.listLines.clear();
    host.errorBoxes.clear();
    run.AbortFlag = 0;
    run.engine.contour.SectionCommand = run.elements[command];
    run.job.CallStack[run.job.CallDepth].Current = static_cast<std::uint32_t>(command);
    run.job.MarkList = {};
    const std::vector<int> marks = c.marks.empty() ? std::vector<int>{bigMark, smallMark} : c.marks;
    for (std::size_t k = 0; k < marks.size(); ++k) run.job.MarkList[k] = marks[k];
    run.job.ToolRadius = c.tool;
    run.output.OutputSuppress = 64;
    run.output.Feed = 100.0;
    run.job.CurrentPoint = {c.from.x, c.from.y, -5.0};
    const int status = run.EmitPathMove(1, c.to.x, c.to.y, -5.0, 100.0);
    if (c.named == nullptr) {
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(host.errorBoxes.empty());
      continue;
    }
    ExpectStoppedNaming(status, c.named);
  }
}

// The way back onto the element a cut-in's lead meets, from a foot past its
// end: past one arc of a circle drawn as several arcs the foot lies on a
// later one, and only past the last of them does the walk go back round the
// circle the long way, through the part.
TEST_F(WallGuardTest, AFootPastACircleDrawnAsSeveralArcsIsJudgedPastItsLastArc) {
  // A quarter pocket: an R40 arc about the origin drawn as three arcs of
  // 30 degrees, closed by two lines through the centre; a tool of radius 5
  // inside, its path the R35 circle.
  auto on = [](double r, double degrees) {
    const double a = degrees * kPi / 180.0;
    return Pt{r * std::cos(a), r * std::sin(a)};
  };
  const std::vector<Wall> threeArcs = {{true, on(40, 0), on(40, 30), {0, 0}, true},
                                       {true, on(40, 30), on(40, 60), {0, 0}, true},
                                       {true, on(40, 60), on(40, 90), {0, 0}, true},
                                       {false, on(40, 90), {0, 0}, {}, true},
                                       {false, {0, 0}, on(40, 0), {}, true}};
  const std::vector<Wall> single = {{true, on(40, 0), on(40, 90), {0, 0}, true},
                                    {false, on(40, 90), {0, 0}, {}, true},
                                    {false, {0, 0}, on(40, 0), {}, true}};
  struct Case {
    const char* what;
    bool asThreeArcs;
    bool reversed;   // walked back, clockwise from the last arc
    double degrees;  // where the foot lies on the R35 path
    bool way;        // a way back round the circle is looked at
    bool intoWall;   // and it runs through the part
  };
  const Case cases[] = {
      {"on the second arc", true, false, 45.0, false, false},
      {"on the last arc", true, false, 85.0, false, false},
      {"10 degrees past the last arc", true, false, 100.0, true, true},
      {"10 degrees past a single arc", false, false, 100.0, true, true},
      {"walked back: on the second arc", true, true, 45.0, false, false},
      {"walked back: 10 degrees past the last arc", true, true, -10.0, true, true},
  };
  for (const Case& c : cases) {
    table = {};
    run.wallGuard.reset();
    const std::vector<Wall>& walls = c.asThreeArcs ? threeArcs : single;
    const int first = EnterWalls(walls);
    // The arc the walk begins on: the first of the three, or walked back the last.
    const int arc = c.reversed ? first + 2 : first;
    const Pt foot = on(35.0, c.degrees);
    const WallGuard& guard = WallsAbout(run.elements, first, 5.0);
    double keep = 0.0;
    const auto way = WayOntoElement(run.elements, arc, c.reversed, {foot.x, foot.y}, 4.999, keep);
    EXPECT_EQ(way.has_value(), c.way) << c.what;
    EXPECT_EQ(WayOntoElementEntersWall(guard, run.elements, arc, c.reversed, {foot.x, foot.y}, 4.999), c.intoWall)
        << c.what;
  }
}

}  // namespace
}  // namespace qup::testing
