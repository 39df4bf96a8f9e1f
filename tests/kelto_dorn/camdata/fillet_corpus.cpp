/*
 * Builds and runs fillet machining jobs for a corpus and checks the resulting tool moves against
 * the fillet's true shape. FilletGuidePieces turns a job's guide choice into curve pieces.
 * FootOnGuide finds a point's foot on those pieces and its signed side offset, and
 * TrueFilletSurface uses it to give the expected height. RunFilletJob draws a floor, an optional
 * wall and the fillet surface, stores a 0xF400 definition, builds, runs it in the companion and
 * sorts the findings into verdicts. GeneratedFilletJobs draws jobs from numbered seeds, and
 * FilletJobFixture prints one job back as an initializer.
 */
#include "tests/kelto_dorn/camdata/fillet_corpus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {

namespace {

constexpr double kPi = std::numbers::pi;
// Surface keys of the floor, the optional wall and the fillet; the next line gives the curve keys
// their definitions point at.
constexpr std::int32_t kFloorKey = 901, kWallKey = 902, kFilletKey = 903;
constexpr std::int32_t kFloorBase = 601, kFloorSection = 602, kGuideKey = 604, kWallSection = 605;
// The wall's top, and the approach distance.
constexpr double kWallTop = 10.0;
constexpr double kApproach = 5.0;
// The floor reaches this far beyond the guide all round.
constexpr double kFloorMargin = 20.0;

// The returned text is the enumerator's own spelling, so FilletJobFixture's output reads as
// source; "?" covers any value outside the five cases.
const char* GuideName(FilletGuide g) {
  switch (g) {
    case FilletGuide::kLine:
      return "kLine";
    case FilletGuide::kArcThenLine:
      return "kArcThenLine";
    case FilletGuide::kHalfInside:
      return "kHalfInside";
    case FilletGuide::kHalfOutside:
      return "kHalfOutside";
    case FilletGuide::kCircle:
      return "kCircle";
  }
  return "?";
}

}  // namespace

// All five guides start from (x0, y0) at size s. The quarter arc about (x0, y0+s) from 180 to 270
// degrees ends at (x0, y0), where the line starts. The half guides run the same ends in opposite
// senses, and kCircle is one whole turn.
std::vector<Piece> FilletGuidePieces(const FilletCorpusJob& j) {
  const double s = j.size, x = j.x0, y = j.y0;
  switch (j.guide) {
    case FilletGuide::kLine:
      return {Line(x, y, x + 2.0 * s, y)};
    case FilletGuide::kArcThenLine:
      return {ArcAbout(x, y + s, s, 180.0, 270.0), Line(x, y, x + 2.0 * s, y)};
    case FilletGuide::kHalfInside:
      return {ArcAbout(x, y, s, 180.0, 360.0)};
    case FilletGuide::kHalfOutside:
      return {ArcAbout(x, y, s, 180.0, 0.0)};
    case FilletGuide::kCircle:
      return {ArcAbout(x, y, s, 0.0, 360.0)};
  }
  return {};
}

// Gives the nearest foot over all pieces. distance is the signed left offset when the foot is
// square to a piece, and the plain distance to a piece end otherwise; along is the length walked
// from the guide's start. Example: line (0,0)-(10,0) and point (4,3) give t 4, left 3, along 4,
// square. The point (-2,3) clamps to the start: distance 3.606, not square.
GuideFoot FootOnGuide(const std::vector<Piece>& guide, double x, double y) {
  GuideFoot best;
  // walked holds the length of the pieces already passed, so along runs over the whole guide.
  double walked = 0.0, nearest = 1e300;
  auto consider = [&](double footX, double footY, double left, double along, bool square) {
    const double d = std::hypot(x - footX, y - footY);
    // A square foot wins over an end at the same distance.
    if (d < nearest - 1e-12 || (square && !best.square && d <= nearest + 1e-12)) {
      nearest = d;
      // An end foot keeps only the unsigned distance, since a side has no meaning past an end.
      best = {square ? left : d, along, square};
    }
  };
  for (const Piece& p : guide) {
    if (p.radius == 0.0) {
      const double length = std::hypot(p.x1 - p.x0, p.y1 - p.y0);
      const double ux = (p.x1 - p.x0) / length, uy = (p.y1 - p.y0) / length;
      const double t = (x - p.x0) * ux + (y - p.y0) * uy;
      const double c = std::clamp(t, 0.0, length);
      // The cross product of the unit direction with the offset from the start is positive on the
      // left of travel.
      consider(p.x0 + c * ux, p.y0 + c * uy, ux * (y - p.y0) - uy * (x - p.x0), walked + c,
               t >= -1e-9 && t <= length + 1e-9);
      walked += length;
      continue;
    }
    // A positive radius means the arc runs counter-clockwise and a negative one clockwise; r is
    // its size.
    const double r = std::fabs(p.radius), sense = p.radius > 0.0 ? 1.0 : -1.0;
    const double a0 = std::atan2(p.y0 - p.cy, p.x0 - p.cx), a1 = std::atan2(p.y1 - p.cy, p.x1 - p.cx);
    auto sweepTo = [&](double a) {
      // Gives the angle travelled from the start in the arc's own sense, wrapped into [0, 2π).
      double d = sense * (a - a0);
      while (d < 0.0) d += 2.0 * kPi;
      while (d >= 2.0 * kPi) d -= 2.0 * kPi;
      return d;
    };
    double whole = sweepTo(a1);
    // Equal start and end angles mean a whole circle.
    if (whole < 1e-9) whole = 2.0 * kPi;
    const double rho = std::hypot(x - p.cx, y - p.cy);
    const double at = std::atan2(y - p.cy, x - p.cx);
    double swept = sweepTo(at);
    // Just short of the start of a whole circle is its end.
    if (whole == 2.0 * kPi && swept < 1e-9 && walked > 0.0) swept = whole;
    // The left of a counter-clockwise arc is its inside.
    const double left = p.radius > 0.0 ? r - rho : rho - r;
    // The radial foot counts only when the point's angle lies within the sweep. Example: a
    // counter-clockwise arc of r 10 about the origin and the point (0,5) give left 10 − 5 = 5,
    // inside.
    if (swept <= whole + 1e-9) consider(p.cx + r * std::cos(at), p.cy + r * std::sin(at), left, walked + r * swept, true);
    // Both ends are also offered as non-square candidates, so a point beyond an arc's ends takes
    // the nearer end.
    consider(p.x0, p.y0, left, walked, false);
    consider(p.x1, p.y1, left, walked + r * whole, false);
    walked += r * whole;
  }
  return best;
}

// Sums line lengths and |radius| × sweep for arcs. A sweep of zero or less is lifted by 2π, so
// equal ends count as a full circle: radius 10 gives 20π ≈ 62.83.
double GuideLength(const std::vector<Piece>& guide) {
  double length = 0.0;
  for (const Piece& p : guide) {
    if (p.radius == 0.0) {
      length += std::hypot(p.x1 - p.x0, p.y1 - p.y0);
      continue;
    }
    const double a0 = std::atan2(p.y0 - p.cy, p.x0 - p.cx), a1 = std::atan2(p.y1 - p.cy, p.x1 - p.cx);
    double sweep = (p.radius > 0.0 ? 1.0 : -1.0) * (a1 - a0);
    while (sweep <= 1e-9) sweep += 2.0 * kPi;
    length += std::fabs(p.radius) * sweep;
  }
  return length;
}

namespace {

// The plan box of the floor.
struct Box {
  double xmin, xmax, ymin, ymax;
};
// Spans the extent of every guide form (x0−s to x0+2s, y0−s to y0+s) plus the margin. Example: s
// 20 at the origin gives x −40..60 and y −40..40.
Box FloorBox(const FilletCorpusJob& j) {
  const double s = j.size;
  return {j.x0 - s - kFloorMargin, j.x0 + 2.0 * s + kFloorMargin, j.y0 - s - kFloorMargin,
          j.y0 + s + kFloorMargin};
}

}  // namespace

testsupport::FormulaSurface TrueFilletSurface(const FilletCorpusJob& j) {
  testsupport::FormulaSurface s;
  s.name = "wall-fillet";
  const std::vector<Piece> guide = FilletGuidePieces(j);
  const Box box = FloorBox(j);
  const double r = j.radius;
  // The guide is copied into the lambda, so the surface outlives this call. Outside the box there
  // is no height. Non-square points, and points r or more to the left, are floor at 0. Points on
  // or right of the guide are wall top. Between, the height follows the quarter circle: r 4 at
  // distance 1 gives d 3 and z = 4 − √7 ≈ 1.354, which falls to 0 at distance r.
  s.height = [guide, box, r](double x, double y, double& z) {
    if (x < box.xmin || x > box.xmax || y < box.ymin || y > box.ymax) return false;
    const GuideFoot foot = FootOnGuide(guide, x, y);
    z = 0.0;
    if (!foot.square || foot.distance >= r) return true;
    if (foot.distance <= 0.0) {
      z = kWallTop;
      return true;
    }
    const double d = r - foot.distance;
    z = r - std::sqrt(std::max(0.0, r * r - d * d));
    return true;
  };
  s.xmin = box.xmin;
  s.xmax = box.xmax;
  s.ymin = box.ymin;
  s.ymax = box.ymax;
  s.top = kWallTop;
  return s;
}

SurfaceOutcome FilletCorpusTest::RunFilletJob(const FilletCorpusJob& j) {
  SurfaceOutcome out;
  // The last job and the recording host are cleared first, so a corpus run starts each job fresh.
  ClearLastJob();
  host = qup::RecordingHost{};
  const std::vector<Piece> guide = FilletGuidePieces(j);
  const Box box = FloorBox(j);
  // The floor: a level XZ surface over the box; the wall fillet on the guide.
  AddCurve(kFloorBase, {Line(box.xmin, 0.0, box.xmax, 0.0)}, false);
  AddCurve(kFloorSection, {Line(box.ymin, 0.0, box.ymax, 0.0)}, false);
  AddCurve(kGuideKey, guide, j.endPoints);
  // Resets the slot and registers it in the index. The name is cut to the record's field size, and
  // count only grows to cover the slot.
  auto surface = [](int slot, std::int32_t key, SurfaceKind kind, const char* name) -> SurfaceDefinition& {
    SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(slot)];
    s = ResetSurfaceDefinition();
    s.key = key;
    s.kind = static_cast<std::int32_t>(kind);
    g_surfaceIndexTable.records[static_cast<std::size_t>(slot)] =
        DefinitionIndexRecord{kIndexRecordSurface, key, slot, s.kind, {}};
    std::snprintf(g_surfaceIndexTable.records[static_cast<std::size_t>(slot)].name,
                  sizeof g_surfaceIndexTable.records[0].name, "%s", name);
    g_surfaceIndexTable.count = std::max(g_surfaceIndexTable.count, slot + 1);
    return s;
  };
  SurfaceDefinition& floor = surface(0, kFloorKey, SurfaceKind::Xz, "FLOOR");
  floor.mode = 2;
  floor.baseLine1 = kFloorBase;
  floor.curvesA[0] = kFloorSection;
  // With a wall, an upright surface of height kWallTop stands on the guide and the fillet is of
  // kind Fillet between floor and wall. Without one it is FilletWall, with only the floor as its
  // second surface.
  if (j.xyWall) {
    AddCurve(kWallSection, {Line(0.0, 0.0, 0.0, kWallTop)}, false);
    SurfaceDefinition& wall = surface(1, kWallKey, SurfaceKind::Xy, "WALL");
    wall.mode = 1;
    wall.baseLine1 = kGuideKey;
    wall.curvesA[0] = kWallSection;
    wall.zSurface1 = kNoCurveKey;
    wall.z1 = 0.0;
  }
  SurfaceDefinition& fillet =
      surface(j.xyWall ? 2 : 1, kFilletKey, j.xyWall ? SurfaceKind::Fillet : SurfaceKind::FilletWall, "FLT");
  fillet.mode = 2;
  fillet.baseLine1 = kGuideKey;
  fillet.zSurface1 = kFloorKey;
  fillet.zSurface2 = j.xyWall ? kWallKey : kNoCurveKey;
  // One R point at the guide's start.
  fillet.x[0] = guide.front().x0;
  fillet.y[0] = guide.front().y0;
  fillet.x[16] = j.radius;
  fillet.y[16] = 0.0;

  MachiningDefinition d = MakePlaneContour(kGuideKey);
  d.kind = 0xF400;
  d.curves[0].key = kFilletKey;
  StepCondition& c = d.steps[0];
  // Mode 7 crosses the fillet by percent of its arc and mode 8 by angle. The chamfer fields carry
  // the percent, the angle and the step along the guide.
  c.stepMode = j.baseTraverse ? 7 : 8;
  c.chamferSize = j.percentStep;
  c.chamferToolPosition = j.angleStep;
  c.chamferTipDiameter = j.step;
  // The zone sits 5 inside the box's low corner, and the tool rises 20 above the wall top between
  // cuts.
  c.zone1X = c.zone2X = box.xmin + 5.0;
  c.zone1Y = c.zone2Y = box.ymin + 5.0;
  c.toolDownAmount = kApproach;
  c.bottomZStock = j.stock;
  c.toolMoveZ = kWallTop + 20.0;
  AtcRecord& t = d.stepTools[0];
  t.diameter = static_cast<float>(2.0 * j.toolRadius);
  t.cornerRadius = static_cast<float>(j.corner);
  t.feed = 800.0f;
  StoreDefinition(d, "フィレット加工");
  OrderAllItems();
  const CamBuildResult built = Build();
  // A failed build yields the single verdict BUILD, and nothing is run.
  if (!built.written) {
    out.verdicts = {"BUILD"};
    out.details = "the hand-over was not written: " + platform::Cp932ToUtf8(built.failure);
    return out;
  }

  std::set<std::string> verdicts;
  auto run = LoadInCompanion();
  run->InitNcJob();
  out.status = run->StartNcCreation();
  const testsupport::MotionCheck motion = ReadRun(j.toolRadius, out, verdicts);
  if (motion.ran) {
    testsupport::SurfaceJobCheck check;
    check.surfaces = {TrueFilletSurface(j)};
    check.tool = {j.toolRadius, j.corner};
    check.stock = j.stock;
    // The farthest apart two neighbouring cuts may lie on the fillet: the
    // rows STEP apart along the guide (fanning out round the outside of a
    // circle), the places across it a share of its quarter arc apart.
    const double fan = j.guide == FilletGuide::kHalfOutside ? (j.size + j.radius) / j.size : 1.0;
    const double across =
        j.baseTraverse ? 0.5 * kPi * j.radius * j.percentStep / 100.0 : j.radius * j.angleStep * kPi / 180.0;
    check.pitch = std::max(j.step * fan, across);
    // Asked: the fillet between its two contacts, square to the guide.
    const double r = j.radius;
    // The strict bounds leave both contact lines out of what must be cut.
    check.asked = [guide, r](double x, double y) {
      const GuideFoot foot = FootOnGuide(guide, x, y);
      return foot.square && foot.distance > 0.0 && foot.distance < r;
    };
    // Uncut regions named in the list count if they lie within the tool radius plus pitch plus
    // step.
    check.named = testsupport::UncutRegionsNamed(out.listLines, j.toolRadius + check.pitch + j.step);
    const testsupport::SurfaceCheckResult result = testsupport::CheckSurfaceMoves(motion.moves, check);
    for (const std::string& v : result.verdicts) verdicts.insert(v);
    out.details += result.Describe();
  }
  // The set leaves the verdicts sorted with no repeats.
  out.verdicts.assign(verdicts.begin(), verdicts.end());
  return out;
}

std::vector<FilletCorpusJob> GeneratedFilletJobs(std::uint32_t first, int count) {
  std::vector<FilletCorpusJob> jobs;
  for (int k = 0; k < count; ++k) {
    const std::uint32_t seed = first + static_cast<std::uint32_t>(k);
    // Each job has its own generator, seeded from its number with 32-bit wrap. Job k is then the
    // same whatever first and count are, and a seed always rebuilds the same job.
    std::mt19937 random(seed * 2246822519u + 101u);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    // Gives one of 10001 even points from a to b, both ends included.
    auto between = [&](double a, double b) { return a + (b - a) * (random() % 10001) / 10000.0; };
    FilletCorpusJob j;
    char name[32];
    // The seed is zero-padded to six digits, so 42 gives "fillet-000042".
    std::snprintf(name, sizeof name, "fillet-%06u", seed);
    j.name = name;
    j.guide = static_cast<FilletGuide>(pick(5));
    j.endPoints = pick(2) == 1;
    j.x0 = std::round(between(-40.0, 40.0));
    j.y0 = std::round(between(-40.0, 40.0));
    // The fillet radius is 2 to 8; the size is never under 12 or 2.5 radii, so r 8 gives 20 to 35.
    j.radius = static_cast<double>(2 + pick(7));
    // A circle the fillet stands inside leaves room in the middle.
    j.size = std::round(between(std::max(12.0, 2.5 * j.radius), 35.0));
    // The tool: a ball no larger than the fillet, a flat end mill or a
    // bull-nosed tool.
    switch (pick(4)) {
      case 0:
      case 1:
        // A ball's radius is 1 to the fillet radius, since pick(r) gives 0..r−1.
        j.toolRadius = static_cast<double>(1 + pick(static_cast<int>(j.radius)));
        j.corner = j.toolRadius;
        break;
      case 2:
        j.toolRadius = static_cast<double>(1 + pick(4));
        j.corner = 0.0;
        break;
      default:
        j.toolRadius = static_cast<double>(2 + pick(4));
        // A bull-nosed tool of radius 2 to 5 gets a corner in half steps from 0.5 to its radius
        // minus 0.5, capped at the fillet radius.
        j.corner = std::min(j.radius, std::round(between(0.5, j.toolRadius - 0.5) * 2.0) / 2.0);
        break;
    }
    j.baseTraverse = pick(2) == 1;
    static constexpr double kPercents[] = {10.0, 20.0, 25.0, 50.0};
    static constexpr double kAngles[] = {5.0, 10.0, 15.0, 30.0};
    static constexpr double kSteps[] = {0.7, 1.0, 1.5, 2.0, 3.0};
    // 0.0 appears twice, so half the draws leave no stock.
    static constexpr double kStocks[] = {0.0, 0.0, 0.2, 0.5};
    j.percentStep = kPercents[pick(4)];
    j.angleStep = kAngles[pick(4)];
    j.step = kSteps[pick(5)];
    j.stock = kStocks[pick(4)];
    // Drawn last, so that the jobs above keep what earlier seeds gave them.
    j.xyWall = pick(4) == 0;
    jobs.push_back(j);
  }
  return jobs;
}

// Prints the job as one designated initializer line for a fixed list; %g drops trailing zeros, and
// text longer than the buffer is cut.
std::string FilletJobFixture(const FilletCorpusJob& j) {
  char text[600];
  std::snprintf(text, sizeof text,
                "    {.name = \"%s\", .guide = FilletGuide::%s, .endPoints = %s, .x0 = %g, .y0 = %g, .size = %g,\n"
                "     .radius = %g, .toolRadius = %g, .corner = %g, .baseTraverse = %s, .percentStep = %g,\n"
                "     .angleStep = %g, .step = %g, .stock = %g, .xyWall = %s},\n",
                j.name.c_str(), GuideName(j.guide), j.endPoints ? "true" : "false", j.x0, j.y0, j.size, j.radius,
                j.toolRadius, j.corner, j.baseTraverse ? "true" : "false", j.percentStep, j.angleStep, j.step,
                j.stock, j.xyWall ? "true" : "false");
  return text;
}

}  // namespace dorn::test
