// Fillet machining from the drawing to the NC program: a floor (z = 0) and
// a 45 degree slope (z = y) drawn as XZ surfaces, the FLT surface between
// them along the guide y = 0 from x 0 to 100 with its R points, and a
// fillet definition (0xF400) over it (or the wall fillet between the floor
// and the wall standing on the guide, P+FLT from a guide on the floor, the
// pencil fillet; with a ball or a flat tool); the CAM data builder writes the
// hand-over, the companion machines it, rs274 reads the program back. The
// checks use only the drawn planes and radii: every ball centre of the
// fillet (its radius above the tip the program places) stands the radius
// less the ball's from the fillet's axis, between
// the two contact normals, and never closer than the ball's radius to
// either plane.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_qup/engine/surface_machining.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"
#include "tests/kelto_dorn/camdata/fillet_corpus.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

using testsupport::CanonMove;

constexpr std::int32_t kFloorKey = 901, kSlopeKey = 902, kFilletKey = 903;
constexpr double kBall = 3.0;  // the ball's radius (6 mm across)
// Points of the NC program are written to 0.001.
constexpr double kOnPath = 0.002;
const double kRoot2 = std::sqrt(2.0);

// The drawn radius at x: R points (x, r), linear between them.
struct RPoints {
  std::vector<std::pair<double, double>> points;
  double At(double x) const {
    if (points.size() == 1 || x <= points.front().first) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const auto [x0, r0] = points[i - 1];
      const auto [x1, r1] = points[i];
      if (x <= x1) return r0 + (r1 - r0) * (x - x0) / (x1 - x0);
    }
    return points.back().second;
  }
};

// Where a ball centre stands against the drawn fillet at its x.
struct Place {
  double fromAxis;  // distance from the fillet's axis in the plane x
  double angle;     // round the axis from the floor's contact towards the other, degrees
  double overFloor, overOther;
};

// The fillet between the floor and the slope z = y (45 degrees), or the
// wall fillet between the floor and the wall standing on the guide (the
// open side y > 0, 90 degrees).
struct Shape {
  bool wall = false;
  double Sweep() const { return wall ? 90.0 : 45.0; }
  Place PlaceOf(const CanonMove& m, double r) const {
    // The circle of radius r touching both from the open side; from its
    // centre the floor's contact lies straight down.
    const double cy = wall ? r : r * (1.0 - kRoot2), cz = r;
    const double dy = m.y - cy, dz = m.z - cz;
    const double angle = std::atan2(wall ? -dy : dy, -dz) * 180.0 / M_PI;
    return {std::hypot(dy, dz), angle, m.z, wall ? m.y : (m.z - m.y) / kRoot2};
  }
};

// How near the ball comes to touching the floor and the other side.
struct Touches {
  double floor = 1e9, other = 1e9;
  void Expect() const {
    EXPECT_LT(floor, kOnPath);
    EXPECT_LT(other, kOnPath);
  }
};

// A ball centre on the fillet of radius r (at or above the ball's): the
// radius less the ball's from the fillet's axis, between the contacts'
// normals (a fillet of the ball's own radius has its centre on the axis).
void ExpectBallOnFillet(const Place& p, double r, const Shape& shape, int line, Touches& touches) {
  EXPECT_NEAR(p.fromAxis, r - kBall, kOnPath) << "line " << line;
  if (r > kBall) {
    EXPECT_GE(p.angle, -0.05) << "line " << line;
    EXPECT_LE(p.angle, shape.Sweep() + 0.05) << "line " << line;
  }
  touches.floor = std::min(touches.floor, std::fabs(p.overFloor - kBall));
  touches.other = std::min(touches.other, std::fabs(p.overOther - kBall));
}

struct FilletJob {
  int stepMode = 7;  // 7 base traverse, 8 R traverse; 0x10 the reversed contour
  double percentStep = 10.0;
  double angleStep = 15.0;
  double step = 2.0;  // along the guide (the base STEP)
  RPoints radius{{{0.0, 5.0}}};
  Shape shape{};
  bool flat = false;  // a flat tool of the ball's diameter instead of the ball
  bool pencil = false;  // a pencil fillet: no R points, the ball's own radius
  bool plus = false;    // P+FLT: the guide on the floor, the arc tangent to the slope
  // The fillet's guide as drawn (none: the line from (0, 0) to (100, 0)),
  // with its end points or without.
  std::vector<Piece> guide{};
  bool guideEnds = false;
  // R points narrower than the tool follows: the run names the material it
  // leaves and marks the program unfinished.
  bool narrower = false;
  // The wall drawn as an XY surface standing on the guide (its section a
  // line straight up), the fillet between it and the floor; its base line
  // the guide's curve (604), a longer line through it (601), the same with
  // end points (607) or drawn the other way (608).
  bool xyWall = false;
  std::int32_t xyWallBase = 604;
  bool Base() const { return (stepMode & 0xF) == 7; }
  // Rows along the 100 mm guide, and points of a row across the fillet
  // (places across it in a base traverse, angle steps round it in an R
  // traverse, the last one shorter).
  int Rows() const { return static_cast<int>(std::lround(100.0 / step)) + 1; }
  int Across() const {
    return Base() ? static_cast<int>(std::lround(100.0 / percentStep)) + 1
                  : static_cast<int>(std::ceil(shape.Sweep() / angleStep - 1e-9)) + 1;
  }
};

class FilletJobTest : public CompanionAgreementTest {
 protected:
  // The two planes, the FLT surface and the fillet definition, stored and ordered.
  void Draw(const FilletJob& job) {
    AddLineCurve(601, {{-10, 0}, {110, 0}}, 0, "GUIDE");
    AddLineCurve(602, {{-40, 0}, {40, 0}}, 0, "FLOOR");
    AddLineCurve(603, {{-40, -40}, {40, 40}}, 0, "SLOPE");
    if (job.guide.empty()) {
      AddLineCurve(604, {{0, 0}, {100, 0}}, 0, "FGUIDE");
    } else {
      AddCurve(604, job.guide, job.guideEnds);
    }
    auto surface = [](int slot, std::int32_t key, SurfaceKind kind, const char* name) -> SurfaceDefinition& {
      SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(slot)];
      s = ResetSurfaceDefinition();
      s.key = key;
      s.kind = static_cast<std::int32_t>(kind);
      DefinitionIndexRecord& index = g_surfaceIndexTable.records[static_cast<std::size_t>(slot)];
      index = DefinitionIndexRecord{kIndexRecordSurface, key, slot, s.kind, {}};
      std::snprintf(index.name, sizeof index.name, "%s", name);
      g_surfaceIndexTable.count = std::max(g_surfaceIndexTable.count, slot + 1);
      return s;
    };
    SurfaceDefinition& floor = surface(0, kFloorKey, SurfaceKind::Xz, "FLOOR");
    floor.mode = 2;
    floor.baseLine1 = 601;
    floor.curvesA[0] = 602;
    if (job.xyWall) {
      AddLineCurve(606, {{0, 0}, {0, 40}}, 0, "UP");
      AddCurve(607, {Line(-10, 0, 110, 0)}, true);
      AddLineCurve(608, {{110, 0}, {-10, 0}}, 0, "BACK");
      SurfaceDefinition& wall = surface(1, kSlopeKey, SurfaceKind::Xy, "WALL");
      wall.mode = 1;
      wall.baseLine1 = job.xyWallBase;
      wall.curvesA[0] = 606;
      wall.zSurface1 = kNoCurveKey;
      wall.z1 = 0.0;
    } else {
      SurfaceDefinition& slope = surface(1, kSlopeKey, SurfaceKind::Xz, "SLOPE");
      slope.mode = 2;
      slope.baseLine1 = 601;
      slope.curvesA[0] = 603;
    }
    // P+FLT's guide: where the floor's contact of the constant radius lies.
    const double plusGuideY = job.radius.points.front().second * (1.0 - kRoot2);
    AddLineCurve(605, {{0, plusGuideY}, {100, plusGuideY}}, 0, "PGUIDE");
    SurfaceDefinition& fillet = surface(2, kFilletKey,
                                        job.plus                         ? SurfaceKind::PlusFillet
                                        : job.shape.wall && !job.xyWall ? SurfaceKind::FilletWall
                                                                         : SurfaceKind::Fillet,
                                        "FLT");
    fillet.mode = 2;
    fillet.baseLine1 = 604;
    if (job.plus) {
      // The contact on the slope is searched square to the guide (CURVE).
      fillet.mode = 1;
      fillet.option = 1;
      fillet.baseLine1 = fillet.baseLine2 = 605;
    }
    fillet.zSurface1 = kFloorKey;
    fillet.zSurface2 = job.shape.wall && !job.xyWall ? kNoCurveKey : kSlopeKey;
    if (job.pencil) fillet.option |= 0x1000;
    for (std::size_t i = 0; i < job.radius.points.size() && !job.pencil; ++i) {
      fillet.x[i] = job.radius.points[i].first;
      if (job.plus) fillet.y[i] = plusGuideY;
      if (!job.guide.empty()) {
        // One R point, at the drawn guide's start.
        fillet.x[i] = job.guide.front().x0;
        fillet.y[i] = job.guide.front().y0;
      }
      fillet.x[16 + i] = job.radius.points[i].second;
      fillet.y[16 + i] = job.radius.points[i].first;  // the length along the guide
    }
    MachiningDefinition d = MakePlaneContour(604);
    d.kind = 0xF400;
    d.curves[0].key = kFilletKey;
    StepCondition& c = d.steps[0];
    c.stepMode = job.stepMode;
    c.chamferSize = job.percentStep;
    c.chamferToolPosition = job.angleStep;
    c.chamferTipDiameter = job.step;
    c.zone1X = c.zone2X = 50.0;
    c.zone1Y = c.zone2Y = -30.0;
    c.toolDownAmount = 20.0;
    AtcRecord& t = d.stepTools[0];
    t.diameter = 2.0f * static_cast<float>(kBall);
    t.cornerRadius = job.flat ? 0.0f : static_cast<float>(kBall);
    StoreDefinition(d, "フィレット加工");
    OrderAllItems();
  }

  // A fresh drawing for the next case of a table, machined: the feed moves.
  std::vector<CanonMove> MachineAfresh(const FilletJob& job,
                                       const std::function<void(qup::RunContext&)>& change = nullptr) {
    TearDown();
    SetUp();
    host = qup::RecordingHost{};
    return Machine(job, change);
  }

  // Builds, runs the companion and reads the program back: the feed moves.
  std::vector<CanonMove> Machine(const FilletJob& job,
                                 const std::function<void(qup::RunContext&)>& change = nullptr) {
    Draw(job);
    const CamBuildResult built = Build();
    EXPECT_TRUE(built.written) << platform::Cp932ToUtf8(built.failure);
    EXPECT_TRUE(built.skipped.empty()) << platform::Cp932ToUtf8(built.skipped.front());
    auto run = LoadInCompanion();
    if (change) change(*run);
    const std::vector<handover::NcElement> loaded(run->elements.InUse().begin(), run->elements.InUse().end());
    run->InitNcJob();
    const int status = run->StartNcCreation();
    errors = host.errorBoxes;
    if (!change) {
      EXPECT_EQ(status, 0) << (host.errorBoxes.empty() ? "" : host.errorBoxes.front());
      EXPECT_TRUE(host.errorBoxes.empty()) << platform::Cp932ToUtf8(host.errorBoxes.front());
      EXPECT_EQ(run->job.RunIncomplete, job.narrower ? 1 : 0);
      const bool named = std::any_of(host.listLines.begin(), host.listLines.end(), [](const std::string& line) {
        return platform::Cp932ToUtf8(line).find("削り残ります") != std::string::npos;
      });
      EXPECT_EQ(named, job.narrower);
    }
    // The rows the run held in the table are given back; every record of
    // the job keeps its values.
    EXPECT_EQ(run->elements.ElementCount, static_cast<int>(loaded.size()));
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      const handover::NcElement& e = run->elements[static_cast<int>(i)];
      for (int n = 0; n < 8; ++n) EXPECT_EQ(e.DoubleAt(n), loaded[i].DoubleAt(n)) << "record " << i << " d" << n;
    }
    const testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), {});
    ran = check.ran;
    if (!check.ran) return {};
    if (!change) {
      EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations) << NcText();
    }
    // The program places the tool's tip: a ball's centre stands its radius
    // above it (a flat tool's tip is where the checks place it).
    const double centre = job.flat ? 0.0 : kBall;
    std::vector<CanonMove> feeds;
    for (CanonMove m : check.moves) {
      if (m.kind != CanonMove::Kind::kFeed) continue;
      m.z += centre;
      m.fromZ += centre;
      feeds.push_back(m);
    }
    return feeds;
  }

  // The feed moves that end on the fillet (inside the guide's span, within
  // reach of the axis); every feed move keeps the ball off both planes.
  std::vector<CanonMove> OnFillet(const std::vector<CanonMove>& feeds, const FilletJob& job) {
    const RPoints& radius = job.radius;
    std::vector<CanonMove> on;
    for (const CanonMove& m : feeds) {
      const Place p = job.shape.PlaceOf(m, radius.At(std::clamp(m.x, 0.0, 100.0)));
      EXPECT_GE(p.overFloor, kBall - kOnPath) << "line " << m.line << " cuts into the floor";
      EXPECT_GE(p.overOther, kBall - kOnPath) << "line " << m.line << " cuts into the other side";
      if (m.x < -kOnPath || m.x > 100.0 + kOnPath) continue;
      if (std::fabs(p.fromAxis - (radius.At(m.x) - kBall)) > 0.5) continue;
      on.push_back(m);
    }
    return on;
  }

  bool ran = false;
  std::vector<std::string> errors;  // the error boxes of the last run
};

// The index of the first loaded record of `code` numbered `number` (any
// number for 0).
int Find(const qup::RunContext& run, int code, int number = 0) {
  for (int i = 0; i < run.elements.ElementCount; ++i) {
    const handover::NcElement& e = run.elements[i];
    if ((e.code & 0xFF00) == code && (number == 0 || e.number == number)) return i;
  }
  return -1;
}

// Every ball centre on the fillet: the radius less the ball's from the
// axis, between the two contacts' normals, touching the floor at one end
// of a row and the slope (or the wall) at the other. The constant R5 and R
// points 5 at x 0 and 10 at x 100 (7.5 at x 50), both traverses, either
// way along the guide, and the wall fillet.
TEST_F(FilletJobTest, BallCentresKeepTheRadiusAndTouchBothPlanes) {
  const struct Case {
    const char* what;
    FilletJob job;
  } cases[] = {
      {"base traverse R5", {7, 10.0, 15.0, 2.0, RPoints{{{0.0, 5.0}}}}},
      {"R traverse R5", {8, 10.0, 15.0, 2.0, RPoints{{{0.0, 5.0}}}}},
      {"base traverse R5 to R10", {7, 20.0, 15.0, 5.0, RPoints{{{0.0, 5.0}, {100.0, 10.0}}}}},
      {"R traverse R5 to R10", {8, 10.0, 9.0, 5.0, RPoints{{{0.0, 5.0}, {100.0, 10.0}}}}},
      {"base traverse reversed", {0x17, 25.0, 15.0, 4.0, RPoints{{{0.0, 5.0}}}}},
      {"R traverse reversed", {0x18, 10.0, 15.0, 4.0, RPoints{{{0.0, 5.0}}}}},
      {"wall fillet base traverse", {7, 25.0, 15.0, 5.0, RPoints{{{0.0, 5.0}}}, Shape{true}}},
      {"wall fillet R traverse", {8, 10.0, 15.0, 5.0, RPoints{{{0.0, 5.0}}}, Shape{true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<CanonMove> feeds = MachineAfresh(c.job);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    const std::vector<CanonMove> on = OnFillet(feeds, c.job);
    // The display list ends every row (every pass along the guide), so that
    // the path model joins none to the next; a calculation pass ends its
    // status text and beeps.
    const auto rowEnds = std::count_if(host.displayRecords.begin(), host.displayRecords.end(),
                                       [](const std::array<std::uint32_t, 8>& r) { return r[0] == 0xE12E; });
    if (c.job.Base()) {
      EXPECT_EQ(host.titleText, "QUP_Win ");
      EXPECT_EQ(host.beepCount, 1);
    }
    const bool base = c.job.Base();
    const bool reversed = (c.job.stepMode & 0x10) != 0;
    const int rows = c.job.Rows();
    const int across = c.job.Across();
    ASSERT_GE(on.size(), static_cast<std::size_t>(rows * across - 1)) << NcText();
    Touches touches;
    std::map<long, int> rowsAt;  // x (um) -> points there
    for (const CanonMove& m : on) {
      const double r = c.job.radius.At(m.x);
      ExpectBallOnFillet(c.job.shape.PlaceOf(m, r), r, c.job.shape, m.line, touches);
      rowsAt[std::lround(m.x * 1000.0)] += 1;
    }
    touches.Expect();
    // Rows a STEP apart along the guide, from one end to the other.
    ASSERT_EQ(rowsAt.size(), static_cast<std::size_t>(rows)) << NcText();
    long x = 0;
    for (const auto& [at, count] : rowsAt) {
      EXPECT_EQ(at, x);
      x += std::lround(c.job.step * 1000.0);
    }
    // The reversed contour starts at the guide's end.
    EXPECT_NEAR(on.front().x, reversed ? 100.0 : 0.0, kOnPath);
    EXPECT_GE(rowEnds, base ? across : rows - 1);
    if (base) {
      // Passes along the guide, each at one place across the fillet, every
      // other one back.
      int passes = 0;
      double lastDirection = 0.0;
      for (const CanonMove& m : on) {
        const double dx = m.x - m.fromX;
        if (std::fabs(dx) < 1e-6) continue;
        if (dx * lastDirection < 0.0 || lastDirection == 0.0) ++passes;
        lastDirection = dx;
      }
      EXPECT_EQ(passes, across);
    } else {
      // Rows round the fillet, every other one from the slope back to the floor.
      int turns = 0;
      double lastSense = 0.0;
      for (const CanonMove& m : on) {
        if (std::fabs(m.x - m.fromX) > 1e-9) continue;
        const double r = c.job.radius.At(m.x);
        const Place from = c.job.shape.PlaceOf({.x = m.fromX, .y = m.fromY, .z = m.fromZ}, r);
        if (std::fabs(from.fromAxis - (r - kBall)) > kOnPath) continue;  // the approach down
        const double sense = c.job.shape.PlaceOf(m, r).angle - from.angle;
        if (std::fabs(sense) < 1e-6) continue;
        if (sense * lastSense < 0.0) ++turns;
        lastSense = sense;
      }
      EXPECT_EQ(turns, rows - 1) << NcText();
    }
  }
}

// The same wall fillet with its wall drawn as an XY surface standing on the
// guide (a section straight up from it) instead of the guide itself: it is
// the same wall, and the same fillet is machined, whether the wall's base
// line is the guide's curve or a longer line through it, with end points or
// without, drawn either way. (Such a wall has no height off its base line
// for the rows to find.)
TEST_F(FilletJobTest, AFilletAgainstAnXyWallIsMachinedAsAgainstTheGuideAsWall) {
  const struct Case {
    const char* what;
    std::int32_t base;
  } bases[] = {
      {"on the guide's curve", 604},
      {"on a longer line", 601},
      {"on a longer line with end points", 607},
      {"on a longer line drawn the other way", 608},
  };
  for (const Case& c : bases) {
    for (const int stepMode : {7, 8}) {
      SCOPED_TRACE(::testing::Message() << c.what << (stepMode == 7 ? ", base traverse" : ", R traverse"));
      FilletJob job;
      job.stepMode = stepMode;
      job.percentStep = 25.0;
      job.step = 5.0;
      job.shape.wall = true;
      job.xyWall = true;
      job.xyWallBase = c.base;
      const std::vector<CanonMove> feeds = MachineAfresh(job);
      if (!ran) GTEST_SKIP() << "rs274 is not installed";
      const std::vector<CanonMove> on = OnFillet(feeds, job);
      ASSERT_GE(on.size(), static_cast<std::size_t>(job.Rows() * job.Across() - 1)) << NcText();
      Touches touches;
      for (const CanonMove& m : on) ExpectBallOnFillet(job.shape.PlaceOf(m, 5.0), 5.0, job.shape, m.line, touches);
      touches.Expect();
    }
  }
}

// A flat tool (6 mm across, corner radius 0) in the section across the
// guide at the move's x: the rectangle [y - 3, y + 3] x [z, up), z its tip.
// Checked against the drawn shape alone: no part of the tool lies in the
// part (below the floor, behind the wall or the slope, or in the fillet's
// material between its two contacts outside its circle), and each point on
// the fillet has a bottom corner on the fillet's circle.
struct FlatToolCheck {
  Shape shape;
  double r;  // the fillet's radius at the move's x
  double cy() const { return shape.wall ? r : r * (1.0 - kRoot2); }
  // How deep the section point (y, z) lies in the part; <= 0 outside it.
  double Depth(double y, double z) const {
    const double belowFloor = -z;
    const double behindOther = shape.wall ? -y : (y - z) / kRoot2;
    double depth = std::max(belowFloor, behindOther);
    // The fillet's material: within the sector between the contacts' normals
    // seen from the circle's centre, beyond the circle.
    const double dy = y - cy(), dz = z - r;
    const double angle = std::atan2(shape.wall ? -dy : dy, -dz) * 180.0 / M_PI;
    if (angle >= 0.0 && angle <= shape.Sweep()) depth = std::max(depth, std::hypot(dy, dz) - r);
    return depth;
  }
  // The deepest point of the tool's outline in the part.
  double Deepest(const CanonMove& m) const {
    double deepest = -1e9;
    constexpr int kSamples = 60;
    for (int i = 0; i <= kSamples; ++i) {
      const double t = static_cast<double>(i) / kSamples;
      deepest = std::max(deepest, Depth(m.y - kBall + 2.0 * kBall * t, m.z));       // the bottom
      deepest = std::max(deepest, Depth(m.y - kBall, m.z + 2.0 * r * t));          // the sides
      deepest = std::max(deepest, Depth(m.y + kBall, m.z + 2.0 * r * t));
    }
    return deepest;
  }
  // The nearer of the two bottom corners to the fillet's arc (inside its
  // sector), or a large value when neither lies in the sector.
  double CornerOffArc(const CanonMove& m) const {
    double best = 1e9;
    for (const double y : {m.y - kBall, m.y + kBall}) {
      const double dy = y - cy(), dz = m.z - r;
      const double angle = std::atan2(shape.wall ? -dy : dy, -dz) * 180.0 / M_PI;
      if (angle < -0.05 || angle > shape.Sweep() + 0.05) continue;
      best = std::min(best, std::fabs(std::hypot(dy, dz) - r));
    }
    return best;
  }
};

// A flat tool machines the fillet with its corner: its tip stands off the
// fillet point by its radius in the normal's plan direction, so its bottom
// keeps clear of the rising fillet and of both sides while its corner
// touches the fillet at every point, on the floor and on the other side at
// the rows' ends. Both traverses, the wall fillet and the slope.
TEST_F(FilletJobTest, AFlatToolTouchesWithItsCornerAndStaysOutOfThePart) {
  const struct Case {
    const char* what;
    FilletJob job;
  } cases[] = {
      {"slope base traverse", {7, 25.0, 15.0, 5.0, RPoints{{{0.0, 5.0}}}, Shape{}, true}},
      {"slope R traverse", {8, 10.0, 15.0, 5.0, RPoints{{{0.0, 5.0}}}, Shape{}, true}},
      {"wall base traverse", {7, 25.0, 15.0, 5.0, RPoints{{{0.0, 5.0}}}, Shape{true}, true}},
      {"wall R traverse R5 to R10", {8, 10.0, 15.0, 5.0, RPoints{{{0.0, 5.0}, {100.0, 10.0}}}, Shape{true}, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<CanonMove> feeds = MachineAfresh(c.job);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    int onFillet = 0;
    Touches touches;
    for (const CanonMove& m : feeds) {
      const FlatToolCheck check{c.job.shape, c.job.radius.At(std::clamp(m.x, 0.0, 100.0))};
      EXPECT_LE(check.Deepest(m), kOnPath)
          << "line " << m.line << " cuts into the part (x " << m.x << ", y " << m.y << ", z " << m.z << ")";
      if (m.x < -kOnPath || m.x > 100.0 + kOnPath) continue;
      if (check.CornerOffArc(m) > kOnPath) continue;
      ++onFillet;
      touches.floor = std::min(touches.floor, std::fabs(m.z));
      const double other = c.job.shape.wall ? std::min(std::fabs(m.y - kBall), std::fabs(m.y + kBall))
                                            : std::fabs(m.z - (m.y + kBall));
      touches.other = std::min(touches.other, other);
    }
    EXPECT_GE(onFillet, c.job.Rows() * c.job.Across() - 1) << NcText();
    touches.Expect();
  }
}

// The other fillet kinds through the same road, judged by the drawn planes
// alone: P+FLT (its guide on the floor where the R5 fillet touches it, the
// arc searched from there to touch the slope), the pencil fillet (no R
// points: the ball rolled in the corner, touching both planes, one pass),
// and R points narrower than the ball (the ball makes the narrowest fillet
// it can, its own radius, and the run names the material it leaves). Every ball centre keeps the ball off both
// planes; those on the fillet stand the radius less the ball's from its
// axis, between the contacts' normals; the rows run from the guide's start
// to its end evenly, no farther apart than the STEP.
TEST_F(FilletJobTest, PlusPencilAndNarrowFilletsKeepTheBallOnTheFillet) {
  FilletJob plusR, plusBase, pencilR, pencilBase, narrow;
  plusR.plus = plusBase.plus = true;
  pencilR.pencil = pencilBase.pencil = true;
  plusR.stepMode = pencilR.stepMode = narrow.stepMode = 8;
  plusBase.stepMode = pencilBase.stepMode = 7;
  plusBase.percentStep = 25.0;
  pencilR.step = pencilBase.step = 10.0;
  narrow.radius = RPoints{{{0.0, 2.0}}};
  narrow.narrower = true;
  const struct Case {
    const char* what;
    FilletJob job;
    double radius;  // the fillet the ball makes
  } cases[] = {
      {"R points narrower than the ball", narrow, kBall},
      {"P+FLT R traverse", plusR, 5.0},          {"P+FLT base traverse", plusBase, 5.0},
      {"pencil R traverse", pencilR, kBall},     {"pencil base traverse", pencilBase, kBall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<CanonMove> feeds = MachineAfresh(c.job);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    Touches touches;
    std::map<long, int> rowsAt;  // x (um) -> points there
    for (const CanonMove& m : feeds) {
      const Place p = c.job.shape.PlaceOf(m, c.radius);
      EXPECT_GE(p.overFloor, kBall - kOnPath) << "line " << m.line << " cuts into the floor";
      EXPECT_GE(p.overOther, kBall - kOnPath) << "line " << m.line << " cuts into the slope";
      if (m.x < -kOnPath || m.x > 100.0 + kOnPath || std::fabs(p.fromAxis - (c.radius - kBall)) > 0.5) continue;
      ExpectBallOnFillet(p, c.radius, c.job.shape, m.line, touches);
      rowsAt[std::lround(m.x * 1000.0)] += 1;
    }
    touches.Expect();
    ASSERT_GE(rowsAt.size(), static_cast<std::size_t>(c.job.Rows())) << NcText();
    EXPECT_EQ(rowsAt.begin()->first, 0);
    EXPECT_EQ(rowsAt.rbegin()->first, 100000);
    // Evenly apart but the last row, which ends on the guide's end.
    std::vector<long> at;
    for (const auto& [x, count] : rowsAt) at.push_back(x);
    const long pitch = at[1] - at[0];
    EXPECT_LE(pitch, std::lround(c.job.step * 1000.0) + 2);
    for (std::size_t i = 1; i + 1 < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], pitch, 2) << "row " << i;
  }
}

// A wall fillet (the wall standing on the guide, the floor at z = 0, R5)
// along guides drawn with their end points and without: a line, an arc
// into a line, half a circle (inside it and round its outside) and a whole
// circle, both traverses, STEP 2 (no guide but the line is a multiple of
// it long). Judged by the drawn guide alone, every feed move sampled along
// its length: the ball keeps off the floor, the wall and the fillet; the
// points on the fillet stand square to the guide (none beyond an open
// guide's ends, none past its end round a circle) and their rows run from
// the guide's start to its end no more than a STEP apart; the ball touches
// the floor and the wall.
TEST_F(FilletJobTest, WallFilletsFollowEveryGuideWithOrWithoutEndPoints) {
  constexpr double kR = 5.0;
  // A straight move between two points stands no more than this inside.
  constexpr double kAlongMove = 0.01;
  const struct Guide {
    const char* what;
    std::vector<Piece> pieces;
  } guides[] = {
      {"line", {Line(0, 0, 100, 0)}},
      {"arc then line", {ArcAbout(20, 20, 20, 180, 270), Line(20, 0, 100, 0)}},
      {"half circle inside", {ArcAbout(50, 0, 25, 180, 360)}},
      {"half circle round the outside", {ArcAbout(50, 0, 20, 180, 0)}},
      {"whole circle", {ArcAbout(50, 0, 25, 0, 360)}},
  };
  for (const Guide& g : guides) {
    for (const bool ends : {true, false}) {
      for (const int stepMode : {7, 8}) {
        SCOPED_TRACE(std::string(g.what) + (ends ? " with end points" : " without end points") +
                     (stepMode == 7 ? ", base traverse" : ", R traverse"));
        FilletJob job;
        job.stepMode = stepMode;
        job.percentStep = 25.0;
        job.shape.wall = true;
        job.guide = g.pieces;
        job.guideEnds = ends;
        const std::vector<CanonMove> feeds = MachineAfresh(job);
        if (!ran) GTEST_SKIP() << "rs274 is not installed";
        const double length = GuideLength(g.pieces);
        std::vector<double> rows;
        Touches touches;
        int deepest = 0;
        double worst = 0.0;
        auto depth = [&](double x, double y, double z) {
          // How far the ball at centre (x, y, z) stands inside the part.
          const GuideFoot foot = FootOnGuide(g.pieces, x, y);
          double inside = kBall - z;
          if (foot.square) {
            inside = std::max(inside, kBall - foot.distance);
            if (foot.distance < kR && z < kR) {
              inside = std::max(inside, std::hypot(foot.distance - kR, z - kR) - (kR - kBall));
            }
          }
          return inside;
        };
        for (const CanonMove& m : feeds) {
          const double span = std::hypot(std::hypot(m.x - m.fromX, m.y - m.fromY), m.z - m.fromZ);
          const int samples = std::max(1, static_cast<int>(std::ceil(span / 0.1)));
          for (int i = 0; i <= samples; ++i) {
            const double t = static_cast<double>(i) / samples;
            const double d = depth(m.fromX + t * (m.x - m.fromX), m.fromY + t * (m.y - m.fromY),
                                   m.fromZ + t * (m.z - m.fromZ));
            if (d > worst) worst = d, deepest = m.line;
          }
          EXPECT_LE(depth(m.x, m.y, m.z), kOnPath) << "line " << m.line << " ends inside the part";
          const GuideFoot foot = FootOnGuide(g.pieces, m.x, m.y);
          const double off = std::hypot(foot.distance - kR, m.z - kR) - (kR - kBall);
          if (std::fabs(off) > kOnPath || foot.distance > kR + kOnPath || m.z > kR + kOnPath) continue;
          EXPECT_TRUE(foot.square) << "line " << m.line << " machines the fillet beyond the guide's end (" << m.x
                                   << ", " << m.y << ")";
          rows.push_back(foot.along);
          touches.floor = std::min(touches.floor, std::fabs(m.z - kBall));
          touches.other = std::min(touches.other, std::fabs(foot.distance - kBall));
        }
        EXPECT_LE(worst, kAlongMove) << "line " << deepest << " runs " << worst << " into the part";
        touches.Expect();
        if (rows.empty()) {
          ADD_FAILURE() << "nothing machined on the fillet\n" << NcText();
          continue;
        }
        std::sort(rows.begin(), rows.end());
        double gap = 0.0;
        for (std::size_t i = 1; i < rows.size(); ++i) gap = std::max(gap, rows[i] - rows[i - 1]);
        const Piece &first = g.pieces.front(), &last = g.pieces.back();
        if (std::hypot(first.x0 - last.x1, first.y0 - last.y1) < 1e-9) {
          // Round a closed guide the last row comes back to the first.
          gap = std::max(gap, rows.front() + length - rows.back());
        } else {
          EXPECT_LE(rows.front(), kOnPath);
          EXPECT_GE(rows.back(), length - kOnPath) << "the guide is " << length << " long";
        }
        EXPECT_LE(gap, job.step + kOnPath) << NcText();
      }
    }
  }
}

// The guard of a wall fillet's run holds moves off its wall as off its
// floor: the wall stands on the guide, from the floor up to the fillet's top
// (R5), its faces along an arc no farther off it than the floor's facets lie
// off the floor. After the run has built its guard from the drawing, moves
// are handed to it: one whose ball (R3, its tip given) enters the wall by
// more than 0.01 (across the wall, or over its top edge the lesser of that
// and the rise that clears the edge) stops the run with its error, the list
// naming the surface, how deep and where; one that touches the wall, stays within 0.01 of it or
// passes above its top goes through.
TEST_F(FilletJobTest, TheGuardHoldsAWallFilletsMovesOffItsWall) {
  const struct Guide {
    const char* what;
    std::vector<Piece> pieces;
    // A point of the guide, the unit plan direction across it there.
    double x, y, ux, uy;
    // The guide's (open) end, and the unit plan direction on out of it.
    double ex, ey, ox, oy;
  } guides[] = {
      {"line", {Line(0, 0, 100, 0)}, 50, 0, 0, 1, 100, 0, 1, 0},
      {"half circle inside", {ArcAbout(50, 0, 25, 180, 360)}, 50, -25, 0, 1, 75, 0, 0, 1},
  };
  // Moves across the line of the wall beyond the guide's end (from its
  // open side to its wall side), at a height below the fillet's top: the
  // wall ends with the guide, so a tool clear of the end passes, one whose
  // side reaches back past the end enters the wall's end.
  const struct PastTheEnd {
    const char* what;
    double past;   // the tip's plan distance on beyond the end
    double depth;  // the depth named; 0: the move goes through
  } pastTheEnd[] = {
      {"beyond the wall's end, clear of it", 3.5, 0.0},
      {"beyond the wall's end, touching it", 3.0, 0.0},
      {"1 back over the wall's end", 2.0, 1.0},
  };
  const struct Move {
    const char* what;
    double from, to;  // tip plan distances across the guide at the move's ends
    double z;         // tip height (the floor at 0, the wall's top at 5)
    double depth;     // the depth named; 0: the move goes through
  } moves[] = {
      {"along the fillet's foot, the ball touching the floor", 3.5, 3.5, 0.0, 0.0},
      {"down the wall, the ball touching it", 3.0, 3.0, 0.0, 0.0},
      {"0.008 into the wall: within the allowance", 2.992, 2.992, 1.0, 0.0},
      {"over the wall's top", 10.0, -10.0, 5.5, 0.0},
      {"0.05 into the wall", 3.0, 2.95, 1.0, 0.05},
      // The ball reaches 2.828 across at the wall's top, 1 above its centre.
      {"over the wall's top edge, 0.128 across it", 3.0, 2.7, 3.0, 0.128},
      {"through the wall", 10.0, -10.0, 1.0, 3.0},
  };
  for (const Guide& g : guides) {
    SCOPED_TRACE(g.what);
    TearDown();
    SetUp();
    host = qup::RecordingHost{};
    FilletJob job;
    job.shape.wall = true;
    job.guide = g.pieces;
    job.guideEnds = true;
    Draw(job);
    ASSERT_TRUE(Build().written);
    auto run = LoadInCompanion();
    run->InitNcJob();
    ASSERT_EQ(run->StartNcCreation(), 0) << (host.errorBoxes.empty() ? "" : host.errorBoxes.front());
    qup::SurfaceMachining& m = run->Machining();
    const int surface = m.surface;
    // The guard handed one move (tip points): through when `depth` is 0,
    // else stopped with 2072 naming the surface, the depth and the point.
    auto holds = [&](double fx, double fy, double fz, double tx, double ty, double tz, double depth) {
      m.active = true;
      m.surface = surface;
      run->AbortFlag = 0;
      host.errorBoxes.clear();
      host.listLines.clear();
      run->output.PrevX = fx;
      run->output.PrevY = fy;
      run->output.PrevZ = fz;
      run->output.TargetX = tx;
      run->output.TargetY = ty;
      run->output.TargetZ = tz;
      const int status = run->HoldMoveOffSurfaces();
      if (depth == 0.0) {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(host.errorBoxes.empty()) << platform::Cp932ToUtf8(host.listLines.back());
        return;
      }
      EXPECT_EQ(status, qup::kStopRun);
      ASSERT_EQ(host.errorBoxes.size(), 1u);
      EXPECT_NE(host.errorBoxes.front().find("2072"), std::string::npos) << host.errorBoxes.front();
      ASSERT_FALSE(host.listLines.empty());
      const std::string line = platform::Cp932ToUtf8(host.listLines.back());
      const std::string named = "曲面 No." + std::to_string(surface) + " に ";
      const std::size_t at = line.find(named);
      ASSERT_NE(at, std::string::npos) << line;
      EXPECT_NEAR(std::stod(line.substr(at + named.size())), depth, 0.002) << line;
      EXPECT_NE(line.find("(X"), std::string::npos) << line;
    };
    for (const Move& move : moves) {
      SCOPED_TRACE(move.what);
      // Along the guide (the line) or round it (the arc) for a move at one
      // distance; across it otherwise.
      const double along = move.from == move.to ? 5.0 : 0.0;
      const double tx = -g.uy, ty = g.ux;
      double fromX = g.x + move.from * g.ux - along * tx, fromY = g.y + move.from * g.uy - along * ty;
      double toX = g.x + move.to * g.ux + along * tx, toY = g.y + move.to * g.uy + along * ty;
      if (move.from == move.to && g.pieces.front().radius != 0.0) {
        // Round the arc at that distance from it: both ends and the middle
        // (where the guard looks) keep the distance.
        const double r = 25.0 - move.from, a0 = 1.5 * std::acos(-1.0) - 0.2, a1 = a0 + 0.4;
        fromX = 50.0 + r * std::cos(a0);
        fromY = r * std::sin(a0);
        toX = 50.0 + r * std::cos(a1);
        toY = r * std::sin(a1);
      }
      holds(fromX, fromY, move.z, toX, toY, move.z, move.depth);
    }
    for (const PastTheEnd& move : pastTheEnd) {
      SCOPED_TRACE(move.what);
      const double x = g.ex + move.past * g.ox, y = g.ey + move.past * g.oy;
      // Across: the plan direction square to the way out, from the open
      // side (the fillet's) to the wall's.
      const double ax = -g.oy, ay = g.ox;
      holds(x + 10.0 * ax, y + 10.0 * ay, 1.0, x - 10.0 * ax, y - 10.0 * ay, 1.0, move.depth);
    }
  }
}

// The test jobs of the companion's fillet engine are built record by record
// (HandoverBuilder::AddFilletJob and its surface helpers): for the drawn job
// (b) with R points 5 and 10 they write what the CAM data builder writes,
// record for record: the surfaces, the fillet group with its R points, and
// the step from the cut-in to the process end.
TEST_F(FilletJobTest, TheTestJobBuilderWritesWhatTheCamDataBuilderWrites) {
  for (const int stepMode : {7, 0x18}) {
    SCOPED_TRACE(stepMode);
    TearDown();
    SetUp();
    FilletJob job;
    job.stepMode = stepMode;
    job.radius = RPoints{{{0.0, 5.0}, {100.0, 10.0}}};
    Draw(job);
    ASSERT_TRUE(Build().written);
    std::ifstream in(home() / handover::kElementFileName, std::ios::binary);
    std::vector<handover::NcElement> written;
    for (handover::NcElement e{}; in.read(reinterpret_cast<char*>(&e), sizeof e);) written.push_back(e);

    testsupport::HandoverBuilder b;
    b.SweptSurface(kFloorKey, 0x3300, 2, 602, 601);
    b.SweptSurface(kSlopeKey, 0x3300, 2, 603, 601);
    testsupport::HandoverBuilder::FilletSurface fillet;
    fillet.key = kFilletKey;
    fillet.guideCurve = 604;
    fillet.rPoints = {{0.0, 0.0, 5.0, 0.0}, {100.0, 0.0, 10.0, 100.0}};
    b.AddFilletSurface(fillet);
    testsupport::HandoverBuilder::FilletStep step;
    step.baseTraverse = (stepMode & 0xF) == 7;
    step.reversed = (stepMode & 0x10) != 0;
    step.percentStep = job.percentStep;
    step.angleStep = job.angleStep;
    step.step = job.step;
    step.toolDiameter = 2.0 * kBall;
    step.cornerRadius = kBall;
    b.AddFilletJob(10300, kFilletKey, step);

    // The builder's surface records and the step's, from the cut-in on.
    auto pick = [](const std::vector<handover::NcElement>& records) {
      std::vector<handover::NcElement> picked;
      bool inStep = false;
      for (const handover::NcElement& e : records) {
        inStep = inStep || (e.code & 0xFF00) == 0x7300;
        const bool surface = e.number >= kFloorKey && e.number <= kFilletKey + 2;
        if (surface || (inStep && e.number >= 10300 && e.number < 990000)) picked.push_back(e);
      }
      return picked;
    };
    const std::vector<handover::NcElement> expected = pick(written), made = pick(b.elements);
    ASSERT_EQ(expected.size(), 12u);  // five surface records, seven of the step
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(made[i].number, expected[i].number);
      EXPECT_EQ(made[i].code, expected[i].code);
      EXPECT_EQ(made[i].flags, expected[i].flags);
      for (int n = 0; n < 9; ++n) EXPECT_NEAR(made[i].DoubleAt(n), expected[i].DoubleAt(n), 1e-12) << "d" << n;
    }
  }
}

// A hand-over no writer of this system makes, fed to the companion: each
// fault stops the run with its message before any feed move; two planes
// that never meet give no row and no feed move.
TEST_F(FilletJobTest, FaultsStopBeforeAnyMove) {
  const struct Case {
    const char* what;
    int stepMode;
    std::function<void(qup::RunContext&)> change;
    const char* message;  // the error's text (UTF-8); nullptr: no error
    RPoints radius{{{0.0, 5.0}}};
    bool xyWall = false;  // the slope replaced by the XY wall on the guide
    const char* listed = nullptr;  // a message list line holds this (UTF-8)
  } cases[] = {
      {"percent step 0", 7, [](qup::RunContext& run) { run.elements[Find(run, 0x7400, 10301)].d2 = 0.0; },
       "フィレット曲面の誘導線が不正です"},
      {"angle step 0", 8,
       [](qup::RunContext& run) {
         handover::NcElement& command = run.elements[Find(run, 0x7400, 10301)];
         command.d2 = command.d3 = 0.0;
       },
       "フィレット曲面の誘導線が不正です"},
      {"STEP 0", 7,
       [](qup::RunContext& run) {
         // The item's 0x6400, the one just before the approach.
         run.elements[Find(run, 0x6200, 10301) - 1].d4 = 0.0;
       },
       "フィレット曲面の誘導線が不正です"},
      {"radius 0", 8, [](qup::RunContext& run) { run.elements[Find(run, 0x1100, kFilletKey + 2)].d1 = 0.0; },
       "フィレット曲面のＣＲ指定が不正です"},
      {"pair naming a line", 7,
       [](qup::RunContext& run) {
         const int line = Find(run, 0x1200, 602);
         run.elements[Find(run, 0x3900)].d5 = line + line * 0.000001;
       },
       "フィレット曲面の参照曲面計算が出来ません"},
      {"R points out of order", 8, [](qup::RunContext&) {}, "フィレット曲面のＣＲ指定が不正です",
       RPoints{{{0.0, 5.0}, {100.0, 10.0}, {50.0, 7.0}}}},
      // No fillet lies between parallel planes: the step machines nothing,
      // which is no finished step.
      {"parallel planes", 7,
       [](qup::RunContext& run) {
         // The slope's section laid flat 5 above the floor.
         handover::NcElement& section = run.elements[Find(run, 0x1200, 603)];
         section.d5 = section.d7 = 5.0;
         section.d2 = 1.0;
         section.d3 = 0.0;
       },
       "曲面加工で加工される点がありません"},
      // A wall standing straight up off the guide (its base line moved to
      // the parallel line 2.07 away) has no height anywhere for the rows to
      // find: refused before any row, the wall named.
      {"XY wall off the guide", 7,
       [](qup::RunContext& run) {
         const int line = Find(run, 0x1200, 605);
         run.elements[Find(run, 0x3100, kSlopeKey)].d4 = line + line * 0.000001;
       },
       "フィレット曲面の参照曲面計算が出来ません", RPoints{{{0.0, 5.0}}}, true, "曲面 No.902 は垂直に立つ壁"},
      // The XY wall leaning back at 45 degrees is an XY surface the rows
      // step (its base line framed for the step); a radius of 1000 finds no
      // row on the 80 mm floor. The run stops, and the wall names its own
      // base line again (the record check of Machine).
      {"XY slope, no row", 8,
       [](qup::RunContext& run) {
         handover::NcElement& section = run.elements[Find(run, 0x1200, 606)];
         section.d4 = 40.0;
         section.d2 = section.d3 = std::sqrt(0.5);
       },
       "曲面加工で加工される点がありません", RPoints{{{0.0, 1000.0}}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilletJob job;
    job.stepMode = c.stepMode;
    job.radius = c.radius;
    job.xyWall = c.xyWall;
    job.shape.wall = c.xyWall;
    const std::vector<CanonMove> feeds = MachineAfresh(job, c.change);
    if (c.listed != nullptr) {
      EXPECT_TRUE(std::any_of(host.listLines.begin(), host.listLines.end(), [&](const std::string& line) {
        return platform::Cp932ToUtf8(line).find(c.listed) != std::string::npos;
      }));
    }
    if (c.message == nullptr) {
      EXPECT_TRUE(errors.empty()) << platform::Cp932ToUtf8(errors.front());
    } else {
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(platform::Cp932ToUtf8(errors.front()).find(c.message), std::string::npos)
          << platform::Cp932ToUtf8(errors.front());
    }
    if (!ran) continue;
    EXPECT_TRUE(feeds.empty()) << NcText();
  }
}

}  // namespace
}  // namespace dorn::test
