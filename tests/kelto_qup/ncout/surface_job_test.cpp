// Surface jobs from the hand-over to the NC program, read back by rs274: a
// half cylinder machined as an XZ section surface (0x3300) line by line
// along its axis and across it, and a cylinder wall as a surface of
// revolution (0x3500). Every point the tool cuts at is checked against the
// analytic surface (its distance from the cylinder's axis), computed here
// from the drawn radius alone, never from the engine.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <utility>

#include "platform/text.h"
#include "shared/handover/display_record.h"
#include "tests/kelto_qup/ncout/nc_run_fixture.h"

namespace ncrun {
namespace {

using testsupport::CanonMove;
using testsupport::RangeRef;

// Points of the NC program are written to 0.001; the surface holds them to that.
constexpr double kOnSurface = 0.001;
// The radius of the tool every job here machines with (10 mm across).
constexpr double kToolRadius = 5.0;

// The process every job here machines with: a ball end mill of R5 (10 mm
// across, its tool record's corner radius the whole radius), the tool
// placed by its shape over the surface, its tip the NC point.
void BallProcess(HandoverBuilder& job) {
  job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 2.0 * kToolRadius);
  job.toolMap.back().cornerRadius = static_cast<float>(kToolRadius);
  for (handover::NcElement& e : job.elements)
    if (e.number == 400 && (e.code == 0xBB00 || e.code == 0x6110)) e.d1 = kToolRadius;
}

// One surface command as the CAM data builder writes a model step: the
// cut-in through (toX, toY), the station step (0x6400 d4; flag 0x40 the
// tool-radius offset), the approach down, the surface command over the
// surface group numbered `surfaceKey`, its line-end element and the exit
// move between lines.
struct SurfaceStep {
  int code = 0x8000;     // 0x8000 lines along the guide, 0x8040 across the section
  int sideBits = 0;      // 0x50000 the opposite side
  double pitch = 2.0;    // d3: distance between lines (mm)
  double step = 3.0;     // station step (0x6400 d4)
  bool offset = false;   // the tool-radius offset along the surface normal
  int lineEnd = 0x7400;  // 0x7410: lines linked, running back and forth
  int exitCode = 0x7570; // the exit move between lines, on along the line (0: none)
  double exitDistance = 5.0;
  double down = 40.0;    // the approach comes down this far onto the first point
  double toX = 0.0, toY = 0.0;
  double feed = 500.0;
  // The part of the section machined (d1 .. d6, percent; both 0 all of it)
  // and the unit it and, when given, the pitch are measured in (int2).
  double from = 0.0, to = 0.0;
  int unit = 0;
};

void AddSurfaceStep(HandoverBuilder& job, int number, int surfaceKey, const SurfaceStep& s) {
  constexpr int kPointGiven = 0x60;
  constexpr int kValue5Present = 0x100;
  constexpr int kFeedGiven = 0x9000;
  handover::NcElement& cutIn = job.Add(number, 0x7300);
  cutIn.flags = kPointGiven | kValue5Present;
  cutIn.d2 = s.toX;
  cutIn.d3 = s.toY;
  handover::NcElement& parameters = job.Add(number, 0x6400);
  parameters.d4 = s.step;
  if (s.offset) parameters.flags = 0x40;
  handover::NcElement& down = job.Add(number, 0x6200);
  down.d4 = s.down;
  handover::NcElement& command = job.Add(number, s.code);
  command.flags = kFeedGiven | s.sideBits;
  command.int1 = 3;
  command.d3 = s.pitch;
  command.d1 = s.from;
  command.d6 = s.to;
  command.int2 = s.unit;
  command.d4 = RangeRef(surfaceKey, surfaceKey);
  command.d7 = s.feed;
  handover::NcElement& lineEnd = job.Add(number, s.lineEnd);
  lineEnd.flags = kPointGiven;
  lineEnd.d2 = s.toX;
  lineEnd.d3 = s.toY;
  if (s.exitCode != 0) {
    handover::NcElement& exit = job.Add(number, s.exitCode);
    exit.d4 = s.exitDistance;
  }
}

// The half cylinder of R30 about the X axis, X 0 to 60: the guide a line
// along X in the XZ plane (numbered 200), the section an arc of R30 in the
// YZ plane from Y -30 over the top (Z 30) to Y 30 (numbered 300), the XZ
// surface group 1000 over them.
void HalfCylinder(HandoverBuilder& job) {
  job.Line(200, 0.0, 0.0, 60.0, 0.0);
  job.Arc(300, -30.0, -30.0, 0.0, 30.0, 0.0, 0.0, 0.0);
  handover::NcElement& group = job.Add(1000, 0x3300);
  group.flags = 2;
  group.d4 = RangeRef(200, 200);
  group.d1 = RangeRef(300, 300);
}

// The cylinder wall of R20 about (50, 50) from Z 0 down to -10: the profile
// a line from (20, 0) to (20, -10) (distance from the axis, Z), numbered
// 300, the ROLL group 1000 about the axis point.
void CylinderWall(HandoverBuilder& job) {
  job.Line(300, 20.0, 0.0, 20.0, -10.0);
  handover::NcElement& group = job.Add(1000, 0x3500);
  group.d1 = RangeRef(300, 300);
  group.d4 = 50.0;
  group.d5 = 50.0;
}

// A saddle between two sections placed along the guide X 0 to 60: at X 0
// the flat line Z 0 from Y -20 to 20, at X 60 the line rising from Z -10
// to 10; between them the sections blend into the ruled surface
// Z = X Y / 120.
void SaddleBetweenSections(HandoverBuilder& job) {
  job.Line(200, 0.0, 0.0, 60.0, 0.0);
  job.Line(301, -20.0, 0.0, 20.0, 0.0);
  job.Line(302, -20.0, -10.0, 20.0, 10.0);
  handover::NcElement& group = job.Add(1000, 0x3300);
  group.flags = 2;
  group.d4 = RangeRef(200, 200);
  group.d1 = RangeRef(1001, 1001);
  handover::NcElement& atStart = job.Add(1001, 0x5500);
  atStart.d5 = 0.0;
  atStart.d1 = RangeRef(301, 301);
  handover::NcElement& atEnd = job.Add(1001, 0x5500);
  atEnd.d5 = 60.0;
  atEnd.d1 = RangeRef(302, 302);
}
double SaddleZ(double x, double y) { return x * y / 120.0; }

// A developed half cylinder: the guide drawn developed (length 0 to 60 at
// height 0) along the plane line from (10, 10) at 30 degrees, the section
// the R30 half circle: a half cylinder of R30 about that line.
void DevelopedHalfCylinder(HandoverBuilder& job) {
  const double c = std::sqrt(0.75), s = 0.5;
  job.Line(200, 0.0, 0.0, 60.0, 0.0);
  job.Line(250, 10.0, 10.0, 10.0 + 80.0 * c, 10.0 + 80.0 * s);
  job.Arc(300, -30.0, -30.0, 0.0, 30.0, 0.0, 0.0, 0.0);
  handover::NcElement& group = job.Add(1000, 0x3300);
  group.flags = 0x12;
  group.d4 = RangeRef(200, 200);
  group.d2 = RangeRef(250, 250);
  group.d1 = RangeRef(300, 300);
}
// Distance from the developed cylinder's axis, and the length along it.
double FromInclinedAxis(double x, double y, double z, double* along = nullptr) {
  const double c = std::sqrt(0.75), s = 0.5;
  const double dx = x - 10.0, dy = y - 10.0;
  if (along != nullptr) *along = dx * c + dy * s;
  return std::hypot(-dx * s + dy * c, z);
}

// XY surfaces over the base line Y 0, X 0 to 60, at Z -3: the section's
// first coordinate the distance out from the base line (to its left, +Y),
// its second the height. A flat section of 20 gives the plane Z -3 from Y 0
// to 20; a quarter circle of R20 from (0, 0) up to (20, 20) the quarter
// cylinder of R20 about the line Y 20, Z -3.
void XyFlat(HandoverBuilder& job) {
  job.Line(200, 0.0, 0.0, 60.0, 0.0);
  job.Line(300, 0.0, 0.0, 20.0, 0.0);
  handover::NcElement& group = job.Add(1000, 0x3100);
  group.flags = 0x100 | 1;
  group.d4 = RangeRef(200, 200);
  group.d1 = RangeRef(300, 300);
  group.d5 = -3.0;
}
void XyQuarterCylinder(HandoverBuilder& job) {
  job.Line(200, 0.0, 0.0, 60.0, 0.0);
  job.Arc(300, -20.0, 0.0, 0.0, 20.0, 20.0, 20.0, 0.0);
  handover::NcElement& group = job.Add(1000, 0x3100);
  group.flags = 0x100 | 1;
  group.d4 = RangeRef(200, 200);
  group.d1 = RangeRef(300, 300);
  group.d5 = -3.0;
}
double FromQuarterAxis(double y, double z) { return std::hypot(y - 20.0, z + 3.0); }

// A surface between two base lines: the first along X 0 to 60 at Z 0, the
// second from (0, 20) to (60, 40) at Z -10, a straight section: the ruled
// surface whose point over (x, y) lies at Z = -10 y / (20 + x / 3).
void TwoBaseLines(HandoverBuilder& job, double secondFromX) {
  job.Line(201, 0.0, 0.0, 60.0, 0.0);
  job.Line(202, secondFromX, 20.0, secondFromX + 60.0, 40.0);
  job.Line(300, 0.0, 0.0, 10.0, 0.0);
  handover::NcElement& group = job.Add(1000, 0x3100);
  group.flags = 1;
  group.d4 = RangeRef(1001, 1001);
  group.d1 = RangeRef(300, 300);
  handover::NcElement& first = job.Add(1001, 0x5700);
  first.flags = 0x100;
  first.d4 = RangeRef(201, 201);
  first.d5 = 0.0;
  handover::NcElement& second = job.Add(1001, 0x5700);
  second.flags = 0x100;
  second.d4 = RangeRef(202, 202);
  second.d5 = -10.0;
}
void RuledBetweenBaseLines(HandoverBuilder& job) { TwoBaseLines(job, 0.0); }
void SecondBaseLineAside(HandoverBuilder& job) { TwoBaseLines(job, 100.0); }
double RuledZ(double x, double y) { return -10.0 * y / (20.0 + x / 3.0); }

// A SPACE surface over the base line X 0 to 60 (Z 0): a flat section of 20
// placed at X 10, one falling 1 in 2 at X 50 (their points a little off
// the base line), each standing square to it, out to +Y: between them the
// section turns from one to the other, Z = -(x - 10) y / 80.
//
// Both surfaces below: the base line 200 (X 0 to 60), the flat section 300
// and the falling one 301, the group 1000 of `pattern` at the typed Z
// `z` listing its sections under 1001.
handover::NcElement& TwoSectionsGroup(HandoverBuilder& job, int pattern, double z) {
  job.Line(200, 0.0, 0.0, 60.0, 0.0);
  job.Line(300, 0.0, 0.0, 20.0, 0.0);
  job.Line(301, 0.0, 0.0, 20.0, -10.0);
  handover::NcElement& group = job.Add(1000, 0x3100);
  group.flags = 0x100 | pattern;
  group.d4 = RangeRef(200, 200);
  group.d1 = RangeRef(1001, 1001);
  group.d5 = z;
  return group;
}
void SpaceTwoSections(HandoverBuilder& job) {
  TwoSectionsGroup(job, 4, 0.0);
  job.Add(1001, 0x8800);
  for (const auto& [x, y, curve] : {std::tuple{10.0, 0.5, 300}, std::tuple{50.0, -0.5, 301}}) {
    handover::NcElement& at = job.Add(1001, 0x1100);
    at.flags = 0x8000;
    at.d4 = at.d6 = x;
    at.d5 = at.d7 = y;
    at.d1 = RangeRef(curve, curve);
  }
}
double SpaceZ(double x, double y) { return -std::clamp(x - 10.0, 0.0, 40.0) * y / 80.0; }
bool OverSpace(double x, double y) { return x >= 0.0 && x <= 60.0 && y >= 0.0 && y <= 20.0; }

// A SCALE surface: the base line X 0 to 60 at Z -3, the centre (30, -20);
// at each base point the section runs out along the ray from the centre. A
// flat section of 20 stands at the turn 0 (the ray through the base line's
// start), one falling 1 in 2 at the turn to the base line's end (the base
// line turns clockwise about the centre, and turns are counted its way):
// between them the share of that turn blends the two.
const double kScaleTurn = (std::atan2(20.0, -30.0) - std::atan2(20.0, 30.0)) * 180.0 / std::acos(-1.0);
void ScaleTwoSections(HandoverBuilder& job) {
  handover::NcElement& group = TwoSectionsGroup(job, 3, -3.0);
  group.d2 = 30.0;
  group.d3 = -20.0;
  for (const auto& [turn, curve] : {std::pair{0.0, 300}, std::pair{kScaleTurn, 301}}) {
    handover::NcElement& section = job.Add(1001, 0x5400);
    section.d5 = turn;
    section.d1 = RangeRef(curve, curve);
  }
}
// The base point under (x, y) on the ray from the centre, the distance out
// from it and the share of the turn.
bool ScaleFrame(double x, double y, double& out, double& share) {
  if (y < 0.0) return false;
  const double bx = 30.0 + (x - 30.0) * 20.0 / (y + 20.0);
  if (bx < 0.0 || bx > 60.0) return false;
  out = std::hypot(x - bx, y);
  const double degrees = (std::atan2(20.0, -30.0) - std::atan2(20.0, bx - 30.0)) * 180.0 / std::acos(-1.0);
  share = degrees / kScaleTurn;
  return out <= 20.0;
}
double ScaleZ(double x, double y) {
  double out = 0.0, share = 0.0;
  ScaleFrame(x, y, out, share);
  return -3.0 - share * out / 2.0;
}
bool OverScale(double x, double y) {
  double out = 0.0, share = 0.0;
  return ScaleFrame(x, y, out, share);
}

// The point of the surface Z = height(x, y) over its footprint nearest to
// p, found by a pattern search from the point below p (the surfaces here
// bend far less than the tool's radius, so the search finds the one
// nearest point): its distance from p and its plan place.
struct SurfaceFoot {
  double distance = 1e9;
  double x = 0.0, y = 0.0;
};
template <class Height, class Over>
SurfaceFoot NearestOnHeightSurface(double px, double py, double pz, Height height, Over over) {
  auto distance = [&](double x, double y) {
    if (!over(x, y)) return 1e9;
    return std::sqrt((px - x) * (px - x) + (py - y) * (py - y) + (pz - height(x, y)) * (pz - height(x, y)));
  };
  // The search starts from the best of a coarse grid about p.
  double x = px, y = py, best = distance(x, y);
  for (int i = -8; i <= 8; ++i) {
    for (int j = -8; j <= 8; ++j) {
      const double d = distance(px + 2.5 * i, py + 2.5 * j);
      if (d < best) {
        best = d;
        x = px + 2.5 * i;
        y = py + 2.5 * j;
      }
    }
  }
  for (double h = 2.0; h > 1e-7;) {
    bool moved = false;
    for (const auto& [dx, dy] : {std::pair{h, 0.0}, std::pair{-h, 0.0}, std::pair{0.0, h}, std::pair{0.0, -h},
                                 std::pair{h, h}, std::pair{-h, -h}, std::pair{h, -h}, std::pair{-h, h}}) {
      const double d = distance(x + dx, y + dy);
      if (d < best) {
        best = d;
        x += dx;
        y += dy;
        moved = true;
        break;
      }
    }
    if (!moved) h *= 0.5;
  }
  return {best, x, y};
}
template <class Height, class Over>
double DistanceToHeightSurface(double px, double py, double pz, Height height, Over over) {
  return NearestOnHeightSurface(px, py, pz, height, over).distance;
}

// The ball's centre over a point of the program: the tip the program
// gives, the tool's radius higher.
double CentreZ(double tipZ) { return tipZ + kToolRadius; }

// Feed moves of the ball over a surface given as its height Z = height(x,
// y): the ball may touch the surface and may nowhere enter it (its centre
// never nearer to it than the tool's radius); how many moves run with the
// ball touching it at both ends, and the X (0.01 mm) of the points it touches
// there.
struct OnHeightSurface {
  int moves = 0;
  std::set<long> stations;
};
// Where the surface folds (along a crease, into a hollow the ball cannot
// reach or over a ridge), the ball is held by the part of the surface
// beyond the fold: it is placed on the surface's facets there, which lie
// within 0.0015 of the surface along their sides and 0.003 in a cell's
// middle (`nearFold` tells such places), and the program rounds that.
constexpr double kOnFacets = 0.003 + kOnSurface;
template <class Height, class Over>
OnHeightSurface CheckHeightSurface(const std::vector<CanonMove>& feeds, Height height, Over over,
                                   const std::function<bool(double, double)>& nearFold = nullptr) {
  OnHeightSurface on;
  for (const CanonMove& m : feeds) {
    const SurfaceFoot to = NearestOnHeightSurface(m.x, m.y, CentreZ(m.z), height, over);
    if (to.distance > 2.0 * kToolRadius) continue;
    const double tolerance = nearFold && nearFold(to.x, to.y) ? kOnFacets : kOnSurface;
    EXPECT_GE(to.distance, kToolRadius - tolerance) << "line " << m.line << ": the ball enters the surface";
    const SurfaceFoot from = NearestOnHeightSurface(m.fromX, m.fromY, CentreZ(m.fromZ), height, over);
    if (std::fabs(to.distance - kToolRadius) > kOnSurface || std::fabs(from.distance - kToolRadius) > kOnSurface)
      continue;
    ++on.moves;
    on.stations.insert(std::lround(from.x * 100.0));
    on.stations.insert(std::lround(to.x * 100.0));
  }
  return on;
}

class SurfaceJobTest : public NcRunTest {
 protected:
  static HandoverBuilder Job(void (*surface)(HandoverBuilder&), const SurfaceStep& step) {
    HandoverBuilder job;
    job.Begin();
    surface(job);
    BallProcess(job);
    AddSurfaceStep(job, 401, 1000, step);
    job.ProcessEnd(500);
    job.End();
    return job;
  }

  // Runs the job and reads its program back under the motion check (no
  // rapid move ending below `partTop`); the feed moves rs274 made. The run
  // ends whole, or, with `uncutNamed`, marked unfinished with the regions
  // the tool could not reach named in the message list.
  // (Without a word on it, either: unfinished exactly when a region is named.)
  std::vector<CanonMove> FeedMoves(HandoverBuilder& job, double partTop, std::optional<bool> uncutNamed = false) {
    const int status = Run(job);
    EXPECT_EQ(status, 0) << Messages();
    const bool named = !UncutRegions().empty();
    EXPECT_EQ(run->job.RunIncomplete, named ? 1 : 0) << Messages();
    if (uncutNamed.has_value()) {
      EXPECT_EQ(named, *uncutNamed) << Messages();
    }
    MotionLimits limits;
    limits.partTop = partTop;
    testsupport::MotionCheck check;
    ReadBack(limits, &check);
    std::vector<CanonMove> feeds;
    for (const CanonMove& m : check.moves)
      if (m.kind == CanonMove::Kind::kFeed) feeds.push_back(m);
    ran = check.ran;
    return feeds;
  }
  // The regions the message list names as left uncut: their plan boxes.
  struct Uncut {
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
  };
  std::vector<Uncut> UncutRegions() const {
    std::vector<Uncut> regions;
    for (const std::string& line : host.listLines) {
      const std::string utf8 = platform::Cp932ToUtf8(line);
      const std::size_t at = utf8.find("工具が届かず削り残ります X");
      if (at == std::string::npos) continue;
      // X a～b Y c～d (the dash between the bounds as the list shows it).
      std::string rest = utf8.substr(at + std::string("工具が届かず削り残ります X").size());
      for (const std::string dash : {"～", "〜"}) {
        for (std::size_t p = rest.find(dash); p != std::string::npos; p = rest.find(dash)) rest.replace(p, dash.size(), " ");
      }
      Uncut u;
      if (std::sscanf(rest.c_str(), "%lf %lf Y%lf %lf", &u.x0, &u.x1, &u.y0, &u.y1) != 4) {
        ADD_FAILURE() << "unreadable uncut region: " << utf8;
        continue;
      }
      regions.push_back(u);
    }
    return regions;
  }
  // Whether a plan point lies within `margin` of one of the regions.
  static bool NearUncut(const std::vector<Uncut>& regions, double x, double y, double margin) {
    for (const Uncut& u : regions)
      if (x >= u.x0 - margin && x <= u.x1 + margin && y >= u.y0 - margin && y <= u.y1 + margin) return true;
    return false;
  }
  // The run's error box and the message list's marked lines.
  std::string Messages() const {
    std::string text = host.errorBoxes.empty() ? "" : platform::Cp932ToUtf8(host.errorBoxes.back()) + "\n";
    for (const std::string& line : host.listLines) {
      const std::string utf8 = platform::Cp932ToUtf8(line);
      if (utf8.find("＊＊＊") != std::string::npos) text += utf8 + "\n";
    }
    return text;
  }
  // The half cylinder across its axis at stations 7 apart, the lines
  // linked by 0x7410 with no exit move: its feed moves.
  std::vector<CanonMove> LinkedAcrossHalfCylinder(int sideBits) {
    SurfaceStep step;
    step.code = 0x8040;
    step.sideBits = sideBits;
    step.step = 7.0;
    step.lineEnd = 0x7410;
    step.exitCode = 0;
    HandoverBuilder job = Job(HalfCylinder, step);
    return FeedMoves(job, 30.0);
  }
  bool ran = false;
};

// How far the ball's centre stands from the X axis (the half cylinder's
// axis) at the end of a move, and at its start: the ball touches the
// cylinder of R30 from outside where this is 30 + R, and enters it where it
// is less.
constexpr double kOnHalfCylinder = 30.0 + kToolRadius;
double FromXAxis(const CanonMove& m) { return std::hypot(m.y, CentreZ(m.z)); }
double FromXAxisAtStart(const CanonMove& m) { return std::hypot(m.fromY, CentreZ(m.fromZ)); }

TEST_F(SurfaceJobTest, HalfCylinderAlongItsAxisLiesOnTheCylinderLineByLine) {
  // Lines along the guide, one way, each left by the exit move and the next
  // approached again. The ball's centre runs on the cylinder of R 30 + 5
  // (its tip 5 below). The offset switch changes nothing: the tool placed by
  // its shape already stands its radius off the surface, and a second
  // offset would run it in the air.
  for (const bool offset : {false, true}) {
    SCOPED_TRACE(offset ? "offset switch on" : "offset switch off");
    Reset();
    SurfaceStep step;
    step.offset = offset;
    HandoverBuilder job = Job(HalfCylinder, step);
    const std::vector<CanonMove> feeds = FeedMoves(job, 30.0);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    // Every feed move either cuts on the cylinder or stays outside it (the
    // approach down beside it, the exit move away from it): none ends
    // inside the material.
    // Line position (um along the section) -> the stations its moves end at.
    std::map<long, std::set<long>> lines;
    for (const CanonMove& m : feeds) {
      const double d = FromXAxis(m);
      EXPECT_GE(d, kOnHalfCylinder - kOnSurface) << "line " << m.line << " enters the cylinder";
      const bool along = std::fabs(m.x - m.fromX) > 1e-6 && std::fabs(m.y - m.fromY) < 1e-9 &&
                         std::fabs(m.z - m.fromZ) < 1e-9 && m.x <= 60.0 + kOnSurface;
      if (!along) continue;
      EXPECT_LE(std::fabs(d - kOnHalfCylinder), kOnSurface) << "line " << m.line;
      // One way: every line runs towards +X.
      EXPECT_GT(m.x, m.fromX) << "line " << m.line;
      // The ball touches the cylinder on the radius through its centre.
      const double angle = std::atan2(m.y, CentreZ(m.z));  // 0 at the top, -pi/2 at Y -30
      std::set<long>& stations = lines[std::lround((angle + std::acos(0.0)) * 30.0 * 1000.0)];
      stations.insert(std::lround(m.fromX * 1000.0));
      stations.insert(std::lround(m.x * 1000.0));
    }
    // Every line from X 0 to 60 through the stations 3 apart.
    for (const auto& [at, stations] : lines) {
      ASSERT_EQ(stations.size(), 21u) << "line at " << at / 1000.0;
      long x = 0;
      for (const long station : stations) {
        EXPECT_EQ(station, x);
        x += 3000;
      }
    }
    // Lines 2 mm apart along the drawn section (94.248 mm), the last one
    // at its end: 0, 2, ... 94, 94.248.
    const double sectionLength = 30.0 * std::acos(-1.0);
    ASSERT_EQ(lines.size(), 49u) << NcText();
    long previous = -1;
    for (const auto& [at, stations] : lines) {
      if (previous >= 0 && at != lines.rbegin()->first) {
        EXPECT_NEAR((at - previous) / 1000.0, 2.0, 0.002);
      }
      previous = at;
    }
    EXPECT_NEAR(lines.begin()->first / 1000.0, 0.0, 0.002);
    EXPECT_NEAR(lines.rbegin()->first / 1000.0, sectionLength, 0.002);
  }
}

TEST_F(SurfaceJobTest, HalfCylinderAcrossItsAxisRunsBackAndForthAtEachStation) {
  // Lines across the section at stations 7 apart along X (the last at 60),
  // linked by 0x7410: each runs the other way from where the one before
  // ended, and no line is approached again. The ball's centre runs on the
  // cylinder of R 30 + 5 over the top from one edge to the other.
  const std::vector<CanonMove> feeds = LinkedAcrossHalfCylinder(0);
  if (!ran) GTEST_SKIP() << "rs274 is not installed";
  std::vector<double> stations;
  std::vector<int> directions;
  for (const CanonMove& m : feeds) {
    EXPECT_GE(FromXAxis(m), kOnHalfCylinder - kOnSurface) << "line " << m.line << " enters the cylinder";
    // Not the links between stations, nor the approach straight down.
    const bool down = m.fromZ > m.z + 1.0 && std::fabs(m.x - m.fromX) < 1e-9 && std::fabs(m.y - m.fromY) < 1e-9;
    if (std::fabs(m.x - m.fromX) > 1e-9 || down) continue;
    EXPECT_LE(std::fabs(FromXAxis(m) - kOnHalfCylinder), kOnSurface) << "line " << m.line;
    if (stations.empty() || std::fabs(stations.back() - m.x) > 1e-9) {
      stations.push_back(m.x);
      directions.push_back(0);
    }
    if (directions.back() == 0 && std::fabs(m.y - m.fromY) > 1e-6) directions.back() = m.y > m.fromY ? 1 : -1;
  }
  const std::vector<double> expected = {0, 7, 14, 21, 28, 35, 42, 49, 56, 60};
  ASSERT_EQ(stations.size(), expected.size()) << NcText();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(stations[i], expected[i], kOnSurface);
    EXPECT_EQ(directions[i], i % 2 == 0 ? 1 : -1) << "station " << stations[i];
  }
  // Each line reaches both edges of the half cylinder: the ball's centre
  // level with the axis, R 30 + 5 out to either side.
  int edges = 0;
  for (const CanonMove& m : feeds)
    if (std::fabs(CentreZ(m.z)) < kOnSurface && std::fabs(std::fabs(m.y) - kOnHalfCylinder) < kOnSurface) ++edges;
  EXPECT_GE(edges, 2 * static_cast<int>(expected.size()));
  // Linked lines: the tool goes down onto the surface once.
  int descents = 0;
  for (const CanonMove& m : feeds)
    if (m.fromZ > m.z + 1.0 && std::fabs(m.x - m.fromX) < 1e-9 && std::fabs(m.y - m.fromY) < 1e-9) ++descents;
  EXPECT_EQ(descents, 1) << NcText();
}

TEST_F(SurfaceJobTest, OppositeSideStartsAtTheGuidesFarEnd) {
  const std::vector<CanonMove> feeds = LinkedAcrossHalfCylinder(0x50000);
  if (!ran) GTEST_SKIP() << "rs274 is not installed";
  std::vector<double> stations;
  for (const CanonMove& m : feeds) {
    if (std::fabs(FromXAxis(m) - kOnHalfCylinder) > kOnSurface) continue;
    if (stations.empty() || std::fabs(stations.back() - m.x) > 1e-9) stations.push_back(m.x);
  }
  const std::vector<double> expected = {60, 53, 46, 39, 32, 25, 18, 11, 4, 0};
  ASSERT_EQ(stations.size(), expected.size()) << NcText();
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(stations[i], expected[i], kOnSurface);
}

TEST_F(SurfaceJobTest, CylinderWallTurnsOnceRoundTheAxisPerLine) {
  // Lines 2 apart down the 10 mm profile, each a full turn about (50, 50)
  // in steps of 3.49 mm along the wall of R 20 (10 degrees), or of 10 mm
  // (28.6 degrees: the chords between stations cut well inside the
  // circle): the ball's centre runs round the wall at R 25, level with the
  // point it touches (its tip 5 lower), the offset switch on or off.
  struct Case {
    bool offset;
    double step;
  };
  const double tenDegrees = 20.0 * 10.0 * std::acos(-1.0) / 180.0;
  for (const Case c : {Case{false, tenDegrees}, Case{true, tenDegrees}, Case{false, 10.0}, Case{true, 10.0}}) {
    const bool offset = c.offset;
    SCOPED_TRACE(::testing::Message() << (offset ? "offset switch on" : "offset switch off") << ", step " << c.step);
    Reset();
    SurfaceStep step;
    step.step = c.step;
    step.offset = offset;
    step.down = 10.0;
    step.toX = 50.0 + 20.0;
    step.toY = 50.0;
    HandoverBuilder job = Job(CylinderWall, step);
    const std::vector<CanonMove> feeds = FeedMoves(job, 0.0);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    const double radius = 20.0 + kToolRadius;
    // How far the ball's centre stands from the wall (R 20, Z 0 to -10):
    // less than the tool's radius is inside it.
    auto fromWall = [](double x, double y, double z) {
      const double r = std::hypot(x - 50.0, y - 50.0), h = CentreZ(z);
      return std::hypot(r - 20.0, h - std::clamp(h, -10.0, 0.0)) * (r < 20.0 ? -1.0 : 1.0);
    };
    std::map<long, double> turned;  // Z (um) -> degrees turned about the axis at it
    for (const CanonMove& m : feeds) {
      EXPECT_GE(fromWall(m.x, m.y, m.z), kToolRadius - kOnSurface) << "line " << m.line << " enters the wall";
      // The moves round the wall: level, from a point on it to a point on it.
      const double d = std::hypot(m.x - 50.0, m.y - 50.0);
      const double from = std::hypot(m.fromX - 50.0, m.fromY - 50.0);
      if (std::fabs(m.z - m.fromZ) > 1e-9 || std::fabs(from - radius) > kOnSurface ||
          std::fabs(d - radius) > kOnSurface)
        continue;
      double a = std::atan2(m.y - 50.0, m.x - 50.0) - std::atan2(m.fromY - 50.0, m.fromX - 50.0);
      while (a < 0.0) a += 2.0 * std::acos(-1.0);
      turned[std::lround(m.z * 1000.0)] += a * 180.0 / std::acos(-1.0);
    }
    // Six lines: the ball touching the wall at Z 0, -2, ... -10.
    ASSERT_EQ(turned.size(), 6u) << NcText();
    long level = -5000;
    for (auto it = turned.rbegin(); it != turned.rend(); ++it, level -= 2000) {
      EXPECT_EQ(it->first, level);
      EXPECT_NEAR(it->second, 360.0, 1e-6) << "at Z " << it->first / 1000.0;
    }
  }
}

// A level ring turned about (50, 50) at Z 0, its profile from R `inner`
// to R `outer` (drawn in from the rim when `fromRim`), stepped round at
// 2 mm along the surface: each full turn is made of moves 2 mm long
// whatever its radius (the last of a turn shorter), the ball's tip on the
// ring. A profile drawn from the rim to the axis is machined from above
// as one drawn outwards; a line on the axis itself is the one point.
TEST_F(SurfaceJobTest, RotationStepIsTheBasePitchAlongTheSurfaceAtEveryRadius) {
  struct Case {
    double inner, outer;
    bool fromRim;
  };
  const Case cases[] = {{10.0, 30.0, false}, {10.0, 30.0, true}, {0.0, 30.0, false}, {180.0, 200.0, true}};
  constexpr double kPitch = 2.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "R " << c.inner << " to " << c.outer << (c.fromRim ? " from the rim" : ""));
    Reset();
    HandoverBuilder job;
    job.Begin();
    if (c.fromRim) {
      job.Line(300, c.outer, 0.0, c.inner, 0.0);
    } else {
      job.Line(300, c.inner, 0.0, c.outer, 0.0);
    }
    handover::NcElement& group = job.Add(1000, 0x3500);
    group.d1 = RangeRef(300, 300);
    group.d4 = 50.0;
    group.d5 = 50.0;
    BallProcess(job);
    SurfaceStep step;
    step.pitch = 10.0;
    step.step = kPitch;
    step.down = 10.0;
    step.toX = 50.0 + c.outer;
    step.toY = 50.0;
    AddSurfaceStep(job, 401, 1000, step);
    job.ProcessEnd(500);
    job.End();
    const std::vector<CanonMove> feeds = FeedMoves(job, 0.0);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    // Radius (0.01 mm) -> the lengths of the level moves round it on the ring.
    std::map<long, std::vector<double>> turns;
    for (const CanonMove& m : feeds) {
      EXPECT_GE(m.z, -kOnSurface) << "line " << m.line << " enters the ring";
      if (std::fabs(m.z) > kOnSurface || std::fabs(m.fromZ) > kOnSurface) continue;
      // (Both ends written to 0.001: their radii agree to 0.0015.)
      const double r = std::hypot(m.x - 50.0, m.y - 50.0), from = std::hypot(m.fromX - 50.0, m.fromY - 50.0);
      if (std::fabs(r - from) > 0.01) continue;
      turns[std::lround(r)].push_back(std::hypot(m.x - m.fromX, m.y - m.fromY));
    }
    // A line every 10 mm across the ring, each (but one on the axis) a
    // whole turn of chords the pitch long: the pitch's share of the turn.
    std::size_t lines = 0;
    for (const auto& [rounded, lengths] : turns) {
      const double r = static_cast<double>(rounded);
      if (rounded == 0) continue;
      ++lines;
      const double chord = 2.0 * r * std::sin(kPitch / r / 2.0);
      double around = 0.0;
      for (std::size_t i = 0; i < lengths.size(); ++i) {
        around += 2.0 * std::asin(std::min(1.0, lengths[i] / (2.0 * r)));
        if (i + 1 < lengths.size()) {
          EXPECT_NEAR(lengths[i], chord, 0.003) << "at R " << r;
        }
      }
      EXPECT_NEAR(around, 2.0 * std::acos(-1.0), 2e-3) << "at R " << r;
      EXPECT_EQ(lengths.size(), static_cast<std::size_t>(std::ceil(2.0 * std::acos(-1.0) * r / kPitch - 1e-9)))
          << "at R " << r;
    }
    EXPECT_EQ(lines, 3u) << NcText();
  }
}

// The half cylinder machined only over the part of its section asked for,
// from 25 to 75 percent of the section measured by its length (the pitch
// in mm, or in percent of the length with the unit), its plan width (Y
// from -15 to 15, the pitch 10 % of it) or the height it climbs and falls
// (up to Z 15 and down from it): every point the ball touches lies within
// that part, its ends touched. Lines across the section and along the guide.
TEST_F(SurfaceJobTest, HalfCylinderIsMachinedOverTheRangeAskedInItsUnit) {
  const double pi = std::acos(-1.0);
  struct Case {
    int code;
    int unit;
    double pitch;
    double from, to;
    double firstDeg, lastDeg;  // the contact's angle from the top, -90 at Y -30
  };
  const Case cases[] = {
      {0x8040, 0, 2.0, 25.0, 75.0, -45.0, 45.0},
      {0x8040, 10, 5.0, 25.0, 75.0, -45.0, 45.0},
      {0x8040, 8, 10.0, 25.0, 75.0, -30.0, 30.0},
      {0x8040, 9, 5.0, 25.0, 75.0, -60.0, 60.0},
      {0x8040, 0, 2.0, 75.0, 25.0, -45.0, 45.0},
      {0x8000, 0, 2.0, 25.0, 75.0, -45.0, 45.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.code << std::dec << " unit " << c.unit << " " << c.from
                                      << ".." << c.to);
    Reset();
    SurfaceStep step;
    step.code = c.code;
    step.unit = c.unit;
    step.pitch = c.pitch;
    step.step = 7.0;
    step.from = c.from;
    step.to = c.to;
    HandoverBuilder job = Job(HalfCylinder, step);
    const std::vector<CanonMove> feeds = FeedMoves(job, 30.0);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    double least = 1e9, most = -1e9;
    std::set<long> across;  // contact Y (0.001) of the points cut, at X 0
    for (const CanonMove& m : feeds) {
      EXPECT_GE(FromXAxis(m), kOnHalfCylinder - kOnSurface) << "line " << m.line << " enters the cylinder";
      if (std::fabs(FromXAxis(m) - kOnHalfCylinder) > kOnSurface ||
          std::fabs(FromXAxisAtStart(m) - kOnHalfCylinder) > kOnSurface || m.x > 60.0 + kOnSurface)
        continue;
      for (const auto& [y, z] : {std::pair{m.fromY, m.fromZ}, std::pair{m.y, m.z}}) {
        const double deg = std::atan2(y, CentreZ(z)) * 180.0 / pi;
        least = std::min(least, deg);
        most = std::max(most, deg);
      }
      if (std::fabs(m.x) < kOnSurface && std::fabs(m.fromX) < kOnSurface) {
        across.insert(std::lround(30.0 * m.fromY / kOnHalfCylinder * 1000.0));
        across.insert(std::lround(30.0 * m.y / kOnHalfCylinder * 1000.0));
      }
    }
    EXPECT_NEAR(least, c.firstDeg, 0.05) << NcText();
    EXPECT_NEAR(most, c.lastDeg, 0.05);
    if (c.unit == 8 && c.code == 0x8040) {
      // Y -15, -9, ... 15: points the pitch's share of the width (6 mm)
      // apart (the moves between them split where they would dip).
      for (long y = -15000; y <= 15000; y += 6000) {
        const auto near = across.lower_bound(y - 5);
        EXPECT_TRUE(near != across.end() && *near <= y + 5) << "no point at Y " << y / 1000.0;
      }
    }
  }
}

TEST_F(SurfaceJobTest, PitchOfZeroStopsWithItsErrorBeforeAnyMove) {
  SurfaceStep step;
  step.pitch = 0.0;
  HandoverBuilder job = Job(HalfCylinder, step);
  Run(job);
  ASSERT_FALSE(host.errorBoxes.empty());
  EXPECT_NE(host.errorBoxes.back().find("ERROR.2046"), std::string::npos);
  for (const std::string& line : Lines(NcText())) EXPECT_EQ(line.find("G01"), std::string::npos) << line;
}

// Bad input to the half cylinder's job, each stopping the run with its
// numbered error before the tool feeds anywhere: a station step below
// 0.001, a guide or section of no length, a guide whose length overflows
// (the walk along it would never end), ranges that name records past
// the element table, a command naming a record that is no surface group,
// and a transformation list whose range lies past the table.
TEST_F(SurfaceJobTest, BadSurfaceInputStopsWithItsErrorBeforeAnyMove) {
  auto at = [](qup::RunContext& r, int number, int kind) {
    for (int i = 0; i < r.elements.ElementCount; ++i)
      if (r.elements[i].number == number && (r.elements[i].code & 0xFF00) == kind) return i;
    ADD_FAILURE() << "no element " << number;
    return 0;
  };
  auto pastTheTable = [](qup::RunContext& r) {
    const auto past = static_cast<std::uint32_t>(r.elements.ElementCount + 5);
    return qup::JoinFixedPoint(past, past);
  };
  struct Case {
    const char* what;
    double step;
    std::function<void(qup::RunContext&)> spoil;
    const char* error;
  };
  const Case cases[] = {
      {"station step below 0.001", 0.0005, nullptr, "ERROR.2046"},
      {"guide of no length", 3.0,
       [&](qup::RunContext& r) {
         qup::NcElement& guide = r.elements[at(r, 200, 0x1200)];
         guide.d4 = guide.d6;
         guide.d5 = guide.d7;
       },
       "ERROR.2019"},
      {"guide too long to measure", 3.0,
       [&](qup::RunContext& r) {
         qup::NcElement& guide = r.elements[at(r, 200, 0x1200)];
         guide.d6 = -1e308;
         guide.d4 = 1e308;
       },
       "ERROR.2019"},
      {"section of no length", 3.0,
       [&](qup::RunContext& r) {
         qup::NcElement& section = r.elements[at(r, 300, 0x1300)];
         section = qup::NcElement{section.number, 0x1200};
       },
       "ERROR.2019"},
      {"guide range past the table", 3.0,
       [&](qup::RunContext& r) { r.elements[at(r, 1000, 0x3300)].d4 = pastTheTable(r); }, "ERROR.2011"},
      {"section range past the table", 3.0,
       [&](qup::RunContext& r) { r.elements[at(r, 1000, 0x3300)].d1 = pastTheTable(r); }, "ERROR.2011"},
      {"command naming a line", 3.0,
       [&](qup::RunContext& r) {
         const auto line = static_cast<std::uint32_t>(at(r, 200, 0x1200));
         r.elements[at(r, 401, 0x8000)].d4 = qup::JoinFixedPoint(line, line);
       },
       "ERROR.2011"},
      {"transformation list past the table", 3.0,
       [&](qup::RunContext& r) {
         qup::NcElement& group = r.elements[at(r, 1000, 0x3300)];
         const auto self = static_cast<std::uint32_t>(at(r, 1000, 0x3300));
         group.code = 0x3600;
         group.d1 = pastTheTable(r);
         group.d4 = qup::JoinFixedPoint(self, self);
       },
       "ERROR.2011"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    SurfaceStep step;
    step.step = c.step;
    HandoverBuilder job = Job(HalfCylinder, step);
    afterLoad = c.spoil;
    EXPECT_NE(Run(job), 0);
    ASSERT_FALSE(host.errorBoxes.empty());
    EXPECT_NE(host.errorBoxes.front().find(c.error), std::string::npos) << host.errorBoxes.front();
    for (const std::string& line : Lines(NcText())) EXPECT_EQ(line.find("G01"), std::string::npos) << line;
  }
  afterLoad = nullptr;
}

TEST_F(SurfaceJobTest, CommandWithoutLineEndWritesOnlyTheMark) {
  // A surface command not followed by its line-end element machines
  // nothing: the display list gains the path section's mark and no move,
  // the program no feed move; and a run that cut nothing says so and is
  // not reported as a success.
  SurfaceStep step;
  step.lineEnd = 0x6300;  // an escape, not a line-end element
  step.exitCode = 0;
  HandoverBuilder job = Job(HalfCylinder, step);
  EXPECT_NE(Run(job), 0);
  EXPECT_EQ(run->job.RunIncomplete, 1);
  bool named = false;
  for (const std::string& line : host.listLines)
    named = named || platform::Cp932ToUtf8(line).find("加工する動きが一つもありません") != std::string::npos;
  EXPECT_TRUE(named);
  for (const std::string& line : Lines(NcText())) EXPECT_EQ(line.find("G01"), std::string::npos) << line;
  int marks = 0;
  for (const auto& words : host.displayRecords) {
    handover::CDisplayRecord r;
    std::memcpy(static_cast<void*>(&r), words.data(), sizeof r);
    EXPECT_NE(r.kind, 1) << "a cutting line in the display list";
    marks += r.kind == handover::display_marker::kSectionStart;
  }
  EXPECT_GE(marks, 1);
}

TEST_F(SurfaceJobTest, SaddleBetweenTwoPlacedSectionsLiesOnTheRuledSurface) {
  // Lines along the guide and lines across it: the ball touches the ruled
  // surface Z = X Y / 120 and nowhere enters it.
  for (const int code : {0x8000, 0x8040}) {
    SCOPED_TRACE(code);
    Reset();
    SurfaceStep step;
    step.code = code;
    step.step = 6.0;
    step.toX = 0.0;
    step.toY = -20.0;
    HandoverBuilder job = Job(SaddleBetweenSections, step);
    const std::vector<CanonMove> feeds = FeedMoves(job, 10.0);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    const OnHeightSurface on = CheckHeightSurface(
        feeds, SaddleZ, [](double x, double y) { return x >= 0.0 && x <= 60.0 && std::fabs(y) <= 20.0; });
    EXPECT_GT(on.moves, 100) << NcText();
    // Stations 6 apart reach both placed sections.
    EXPECT_TRUE(on.stations.contains(0) && on.stations.contains(6000)) << NcText();
    if (code == 0x8040) {
      EXPECT_EQ(on.stations.size(), 11u) << NcText();
    }
  }
}

TEST_F(SurfaceJobTest, DevelopedGuideMachinesTheCylinderAboutItsPlaneLine) {
  // The ball's centre on the cylinder of R 30 + 5 about the plane line,
  // the offset switch on or off.
  for (const bool offset : {false, true}) {
    SCOPED_TRACE(offset ? "offset switch on" : "offset switch off");
    Reset();
    SurfaceStep step;
    step.code = 0x8040;
    step.step = 5.0;
    step.offset = offset;
    step.toX = 10.0;
    step.toY = 10.0;
    step.lineEnd = 0x7410;
    step.exitCode = 0;
    HandoverBuilder job = Job(DevelopedHalfCylinder, step);
    const std::vector<CanonMove> feeds = FeedMoves(job, 30.0);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    const double radius = 30.0 + kToolRadius;
    int onSurface = 0;
    double lowest = 1e9, highest = -1e9;
    for (const CanonMove& m : feeds) {
      double along = 0.0;
      const double d = FromInclinedAxis(m.x, m.y, CentreZ(m.z), &along);
      EXPECT_GE(d, radius - kOnSurface) << "line " << m.line << " enters the cylinder";
      if (std::fabs(d - radius) > kOnSurface ||
          std::fabs(FromInclinedAxis(m.fromX, m.fromY, CentreZ(m.fromZ)) - radius) > kOnSurface)
        continue;
      ++onSurface;
      lowest = std::min(lowest, along);
      highest = std::max(highest, along);
    }
    EXPECT_GT(onSurface, 100) << NcText();
    // The stations run the developed length, 0 to 60 along the plane line.
    EXPECT_NEAR(lowest, 0.0, kOnSurface);
    EXPECT_NEAR(highest, 60.0, kOnSurface);
  }
}

TEST_F(SurfaceJobTest, NormalExitBetweenLinesLeavesTheSurfaceAlongItsNormal) {
  // Lines along the half cylinder's axis, each left by a normal exit move
  // of 5: the ball moves off the surface square to it (its centre out along
  // the radius from R 30 + 5 to R 30 + 10), and never runs across the
  // section into the cylinder.
  for (const bool offset : {false, true}) {
    SCOPED_TRACE(offset ? "offset switch on" : "offset switch off");
    Reset();
    SurfaceStep step;
    step.pitch = 10.0;
    step.offset = offset;
    step.exitCode = 0x7520;
    step.exitDistance = 5.0;
    HandoverBuilder job = Job(HalfCylinder, step);
    const std::vector<CanonMove> feeds = FeedMoves(job, 30.0);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    int exits = 0;
    for (const CanonMove& m : feeds) {
      const double d = FromXAxis(m);
      EXPECT_GE(d, kOnHalfCylinder - kOnSurface) << "line " << m.line << " enters the cylinder";
      const double from = FromXAxisAtStart(m);
      if (std::fabs(from - kOnHalfCylinder) > kOnSurface || std::fabs(d - kOnHalfCylinder) <= kOnSurface) continue;
      // Off the surface: out along the radius through the line's last point.
      ++exits;
      EXPECT_NEAR(m.x, m.fromX, kOnSurface) << "line " << m.line;
      EXPECT_NEAR(d, kOnHalfCylinder + 5.0, 2 * kOnSurface) << "line " << m.line;
      EXPECT_NEAR((m.y * CentreZ(m.fromZ) - CentreZ(m.z) * m.fromY) / (d * from), 0.0, 1e-4) << "line " << m.line;
    }
    // One exit after each of the 11 lines (every 10 mm of the section and its end).
    EXPECT_EQ(exits, 11) << NcText();
  }
}

TEST_F(SurfaceJobTest, XySurfaceCarriesItsSectionOutFromTheBaseLine) {
  // The flat section: the ball's tip at Z -3 within the surface's extent.
  // The quarter cylinder: the ball's centre on R 20 + 5 about its axis,
  // nowhere nearer, the offset switch on or off.
  struct Case {
    void (*surface)(HandoverBuilder&);
    bool offset;
    double top;
  };
  for (const Case c : {Case{XyFlat, false, -3.0}, Case{XyQuarterCylinder, false, 17.0},
                       Case{XyQuarterCylinder, true, 17.0}}) {
    SCOPED_TRACE(::testing::Message() << c.top << (c.offset ? " offset switch on" : ""));
    Reset();
    SurfaceStep step;
    step.offset = c.offset;
    step.toX = 0.0;
    step.toY = -10.0;
    HandoverBuilder job = Job(c.surface, step);
    const std::vector<CanonMove> feeds = FeedMoves(job, c.top);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    const bool flat = c.surface == XyFlat;
    const double radius = 20.0 + kToolRadius;
    int onSurface = 0;
    std::set<long> across;
    for (const CanonMove& m : feeds) {
      if (flat) {
        if (std::fabs(m.z + 3.0) > kOnSurface || std::fabs(m.fromZ + 3.0) > kOnSurface) continue;
        EXPECT_TRUE(m.y >= -kOnSurface && m.y <= 20.0 + kOnSurface) << "line " << m.line;
        if (m.x > 60.0 + kOnSurface) continue;  // the exit move on along the line
        EXPECT_GE(m.x, -kOnSurface) << "line " << m.line;
      } else {
        const double d = FromQuarterAxis(m.y, CentreZ(m.z));
        EXPECT_GE(d, radius - kOnSurface) << "line " << m.line << " enters the cylinder";
        if (std::fabs(d - radius) > kOnSurface || std::fabs(FromQuarterAxis(m.fromY, CentreZ(m.fromZ)) - radius) > kOnSurface ||
            m.x > 60.0 + kOnSurface)
          continue;
      }
      ++onSurface;
      across.insert(std::lround(m.y * 1000.0));
    }
    EXPECT_GT(onSurface, 50) << NcText();
    // Lines 2 apart along the section, its far end the last.
    const double sectionLength = flat ? 20.0 : 20.0 * std::acos(0.0);
    EXPECT_EQ(across.size(), static_cast<std::size_t>(std::ceil(sectionLength / 2.0) + 1)) << NcText();
  }
}

TEST_F(SurfaceJobTest, TwoBaseLinesRuleTheSurfaceBetweenThem) {
  // Lines along the first base line and lines across: the ball touches the
  // ruled surface between the two base lines and nowhere enters it.
  for (const int code : {0x8000, 0x8040}) {
    SCOPED_TRACE(code);
    Reset();
    SurfaceStep step;
    step.code = code;
    step.toX = 0.0;
    step.toY = -10.0;
    HandoverBuilder job = Job(RuledBetweenBaseLines, step);
    const std::vector<CanonMove> feeds = FeedMoves(job, 0.0);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    const int onSurface =
        CheckHeightSurface(feeds, RuledZ,
                           [](double x, double y) { return x >= 0.0 && x <= 60.0 && y >= 0.0 && y <= 20.0 + x / 3.0; })
            .moves;
    EXPECT_GT(onSurface, 100) << NcText();
  }
}

TEST_F(SurfaceJobTest, SecondBaseLineNeverMetStopsWithoutAMove) {
  SurfaceStep step;
  HandoverBuilder job = Job(SecondBaseLineAside, step);
  Run(job);
  ASSERT_FALSE(host.errorBoxes.empty());
  EXPECT_NE(host.errorBoxes.back().find("ERROR.2022"), std::string::npos) << host.errorBoxes.back();
  for (const std::string& line : Lines(NcText())) EXPECT_EQ(line.find("G01"), std::string::npos) << line;
}

TEST_F(SurfaceJobTest, PlacedSectionsBlendAlongTheBaseLineAndAboutTheCentre) {
  // SPACE sections placed along the base line and SCALE sections at turns
  // about the centre: the ball touches the blended surface and nowhere
  // enters it (its centre never nearer to it than the radius), the offset
  // switch on or off.
  struct Case {
    const char* name;
    void (*surface)(HandoverBuilder&);
    double (*height)(double, double);
    bool (*over)(double, double);
    double top;
    bool crease;
  };
  // Beyond the falling section (X 50) the SPACE surface runs on level: a
  // hollow crease along X 50 that the ball cannot reach into; the run names
  // it, and no other place.
  const Case cases[] = {{"SPACE", SpaceTwoSections, SpaceZ, OverSpace, 0.0, true},
                        {"SCALE", ScaleTwoSections, ScaleZ, OverScale, -3.0, false}};
  for (const Case& c : cases) {
    for (const bool offset : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << (offset ? " offset switch on" : ""));
      Reset();
      SurfaceStep step;
      step.offset = offset;
      step.toX = 0.0;
      step.toY = -10.0;
      HandoverBuilder job = Job(c.surface, step);
      const std::vector<CanonMove> feeds = FeedMoves(job, c.top, c.crease);
      for (const Uncut& u : UncutRegions()) {
        EXPECT_TRUE(u.x0 >= 50.0 - kToolRadius && u.x1 <= 50.0 + kToolRadius && u.y0 >= 0.0 && u.y1 <= 20.0)
            << Messages();
      }
      if (!ran) GTEST_SKIP() << "rs274 is not installed";
      const OnHeightSurface on = CheckHeightSurface(feeds, c.height, c.over);
      EXPECT_GT(on.moves, 100) << NcText();
      // The falling section is reached: the tip's heights spread over its fall.
      std::set<long> heights;
      for (const CanonMove& m : feeds)
        if (std::fabs(DistanceToHeightSurface(m.x, m.y, CentreZ(m.z), c.height, c.over) - kToolRadius) <= kOnSurface)
          heights.insert(std::lround(m.z * 10.0));
      EXPECT_GT(heights.size(), 60u) << NcText();
    }
  }
}

TEST_F(SurfaceJobTest, GeneratedSpaceSurfacesLieOnTheirBlendedSections) {
  // Straight base lines at any angle and place, two or three straight
  // sections of any width and slope placed along them: every cut lies on
  // the surface that blends the sections by the place along the base line
  // and by the same share of their widths.
  std::mt19937 random(20261212);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  for (int shape = 0; shape < 12; ++shape) {
    const double x0 = uniform(-40.0, 40.0), y0 = uniform(-40.0, 40.0), angle = uniform(0.0, 2.0 * std::acos(-1.0));
    const double length = uniform(30.0, 80.0), z0 = uniform(-5.0, 5.0);
    const double ux = std::cos(angle), uy = std::sin(angle);
    struct Section {
      double at, width, rise;
    };
    std::vector<Section> sections;
    const int count = 2 + shape % 2;
    for (int i = 0; i < count; ++i)
      sections.push_back({length * (i + uniform(0.1, 0.9)) / count, uniform(8.0, 25.0), uniform(-10.0, 10.0)});
    SCOPED_TRACE(::testing::Message() << "shape " << shape);
    Reset();
    HandoverBuilder job;
    job.Begin();
    job.Line(200, x0, y0, x0 + length * ux, y0 + length * uy);
    for (int i = 0; i < count; ++i) job.Line(300 + i, 0.0, 0.0, sections[i].width, sections[i].rise);
    handover::NcElement& group = job.Add(1000, 0x3100);
    group.flags = 0x100 | 4;
    group.d4 = RangeRef(200, 200);
    group.d1 = RangeRef(1001, 1001);
    group.d5 = z0;
    job.Add(1001, 0x8800);
    for (int i = 0; i < count; ++i) {
      // The section's point a little off the base line, beside its place.
      const double off = uniform(-1.0, 1.0);
      handover::NcElement& at = job.Add(1001, 0x1100);
      at.flags = 0x8000;
      at.d4 = at.d6 = x0 + sections[i].at * ux - off * uy;
      at.d5 = at.d7 = y0 + sections[i].at * uy + off * ux;
      at.d1 = RangeRef(300 + i, 300 + i);
    }
    BallProcess(job);
    SurfaceStep step;
    step.toX = x0 - 10.0 * uy;
    step.toY = y0 + 10.0 * ux;
    AddSurfaceStep(job, 401, 1000, step);
    job.ProcessEnd(500);
    job.End();
    // Where two sections meet, and where the surface runs on level beyond
    // the first and the last, it may fold into a hollow the ball cannot
    // reach into: the run names such regions, along those places only.
    const std::vector<CanonMove> feeds = FeedMoves(job, z0 + 10.0, std::nullopt);
    const std::vector<Uncut> uncut = UncutRegions();
    for (const Uncut& u : uncut) {
      const double cx = 0.5 * (u.x0 + u.x1), cy = 0.5 * (u.y0 + u.y1);
      const double along = (cx - x0) * ux + (cy - y0) * uy;
      bool atSection = false;
      for (const Section& section : sections)
        atSection = atSection || std::fabs(along - section.at) <= kToolRadius + 0.5 * std::hypot(u.x1 - u.x0, u.y1 - u.y0);
      EXPECT_TRUE(atSection) << Messages();
    }
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    // The blend at a place along the base line: the two sections around it
    // (the end one alone beyond the ends) and the share between them.
    auto blend = [&](double along, double& width, double& rise) {
      std::size_t next = 0;
      while (next < sections.size() && sections[next].at < along) ++next;
      const Section& b = sections[std::min(next, sections.size() - 1)];
      const Section& a = next == 0 || next == sections.size() ? b : sections[next - 1];
      const double t = b.at > a.at ? (along - a.at) / (b.at - a.at) : 1.0;
      width = (1.0 - t) * a.width + t * b.width;
      rise = (1.0 - t) * a.rise + t * b.rise;
    };
    auto frame = [&](double x, double y, double& along, double& out) {
      along = (x - x0) * ux + (y - y0) * uy;
      out = -(x - x0) * uy + (y - y0) * ux;
    };
    // Over the surface's footprint, or within `margin` inside its edges.
    auto within = [&](double x, double y, double margin) {
      double along = 0.0, out = 0.0, width = 0.0, rise = 0.0;
      frame(x, y, along, out);
      blend(along, width, rise);
      return along >= margin && along <= length - margin && out >= margin && out <= width - margin;
    };
    auto over = [&](double x, double y) { return within(x, y, 0.0); };
    auto height = [&](double x, double y) {
      double along = 0.0, out = 0.0, width = 0.0, rise = 0.0;
      frame(x, y, along, out);
      blend(std::clamp(along, 0.0, length), width, rise);
      return z0 + rise * out / width;
    };
    // The surface folds where its sections stand.
    auto nearFold = [&](double x, double y) {
      double along = 0.0, out = 0.0;
      frame(x, y, along, out);
      for (const Section& section : sections)
        if (std::fabs(along - section.at) <= kToolRadius) return true;
      return false;
    };
    const OnHeightSurface on = CheckHeightSurface(feeds, height, over, nearFold);
    EXPECT_GT(on.moves, 50) << NcText();
    // Nor above it: every feed move whose ball stands over the surface's
    // inside (the point nearest its centre inside the edges) touches it
    // (the exit moves end beyond its edge).
    for (const CanonMove& m : feeds) {
      const SurfaceFoot foot = NearestOnHeightSurface(m.x, m.y, CentreZ(m.z), height, over);
      if (within(foot.x, foot.y, 0.01) && !NearUncut(uncut, foot.x, foot.y, kToolRadius)) {
        // Near a fold the ball, held by the part beyond it, may stand off
        // the surface by less than the scallop the line pitch leaves there
        // anyway (R - sqrt(R^2 - (pitch / 2)^2)), never into it.
        if (nearFold(foot.x, foot.y)) {
          const double scallop = kToolRadius - std::sqrt(kToolRadius * kToolRadius - 0.25 * step.pitch * step.pitch);
          EXPECT_GE(foot.distance, kToolRadius - kOnFacets) << "line " << m.line;
          EXPECT_LE(foot.distance, kToolRadius + scallop) << "line " << m.line;
        } else {
          EXPECT_NEAR(foot.distance, kToolRadius, kOnSurface) << "line " << m.line;
        }
      }
    }
  }
}

}  // namespace
}  // namespace ncrun
