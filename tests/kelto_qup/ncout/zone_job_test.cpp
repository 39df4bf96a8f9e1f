// The area cut (command 0x7180) run by the companion over a hand-made
// hand-over: a square pocket whose contour command asks for pass lines.
// A step-over it cannot use ends the run with its numbered error, never
// with a program that looks finished.
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "tests/kelto_qup/ncout/nc_run_fixture.h"
#include "tests/kelto_qup/support/contour_check.h"
#include "tests/kelto_qup/support/pocket_check.h"

namespace ncrun {
namespace {

constexpr double kDepth = -5.0;
// The zone's error: "ＺＯＮＥ_輪郭図形処理が出来ません".
constexpr int kZoneError = 31;

// The square 0..100 counter-clockwise, from (50, 0) round to (50, 0).
void Square(HandoverBuilder& job) {
  job.Line(100, 50, 0, 100, 0);
  job.Line(100, 100, 0, 100, 100);
  job.Line(100, 100, 100, 0, 100);
  job.Line(100, 0, 100, 0, 0);
  job.Line(100, 0, 0, 50, 0);
}

class ZoneJobTest : public NcRunTest {
 protected:
  // One process cutting the square inside with a Ø10 tool as an area cut
  // of step-over `pitch`, entered at (50, 20).
  // `omitRange`, when given, is the figure reference of an OMIT record
  // written before the contour.
  static HandoverBuilder Job(double pitch, double omitRange = 0.0) {
    HandoverBuilder job;
    job.Begin();
    Square(job);
    job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 10.0);
    if (omitRange != 0.0) testsupport::AddOmit(job, 401, {{omitRange, 0.0}});
    testsupport::ContourOptions options;
    options.offset = 5.0;
    options.toX = 50.0;
    options.toY = 20.0;
    options.z = kDepth;
    testsupport::AddContour(job, 401, options);
    for (handover::NcElement& e : job.elements) {
      if (e.code != 0x7100) continue;
      e.code = 0x7180;
      e.d3 = pitch;
      e.d0 = 200.0;
    }
    job.ProcessEnd(500);
    job.End();
    return job;
  }
  bool BoxShown(int code) const {
    const std::string number = "ERROR." + std::to_string(2000 + code);
    for (const std::string& box : host.errorBoxes) {
      if (box.find(number) != std::string::npos) return true;
    }
    return false;
  }
  // Feed moves that reach the cutting depth.
  int MovesAtDepth() {
    testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), MotionLimits{});
    int n = 0;
    for (const testsupport::CanonMove& m : check.moves) {
      if (m.kind != testsupport::CanonMove::Kind::kTraverse && std::fabs(m.z - kDepth) < 1e-6) ++n;
    }
    return n;
  }
};

// A step-over below 0.001 would put every pass line on the last: the run
// stops with its error before the tool comes down.
TEST_F(ZoneJobTest, AStepOverBelowAThousandthStopsTheRunBeforeTheToolComesDown) {
  for (const double pitch : {0.0, 0.0009, -0.0005}) {
    SCOPED_TRACE(pitch);
    Reset();
    HandoverBuilder job = Job(pitch);
    Run(job);
    EXPECT_TRUE(BoxShown(qup::kErrorZonePitch)) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back());
    EXPECT_EQ(MovesAtDepth(), 0) << NcText();
  }
}

// The square, entered where its first element begins, is cleared to its
// end: no box, and the pass lines (one a step-over from y 9 to y 93, each
// with its pick along a wall) cut at depth.
TEST_F(ZoneJobTest, ASquarePocketIsClearedToItsEnd) {
  HandoverBuilder job = Job(4.0);
  Run(job);
  EXPECT_TRUE(host.errorBoxes.empty()) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back()) << NcText();
  EXPECT_GE(MovesAtDepth(), 44) << NcText();
}

// A figure reference of the hand-over that names no figure of the stream
// (a key the drawing never wrote, or a range whose last figure is missing)
// reaches the run as no range at all: the area cut, or the OMIT figure its
// pass lines go round, stops the run with a numbered error before the tool
// comes down, never cutting what the job's first records happen to hold.
TEST_F(ZoneJobTest, AFigureReferenceThatNamesNoFigureStopsTheRunBeforeTheToolComesDown) {
  struct Case {
    const char* what;
    double zoneRange;  // 0: the square
    double omitRange;  // 0: no OMIT record
    int error;
  };
  // The area cut refuses a contour it cannot walk round (the zone's error);
  // the OMIT record is refused where it is read ("ＧＯ図形が不正です").
  const Case cases[] = {
      {"the area cut's figures", testsupport::RangeRef(999, 999), 0.0, kZoneError},
      {"the area cut's last figure", testsupport::RangeRef(100, 999), 0.0, kZoneError},
      {"the OMIT figure", 0.0, testsupport::RangeRef(999, 999), qup::kErrorBadElement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    HandoverBuilder job = Job(4.0, c.omitRange);
    for (handover::NcElement& e : job.elements) {
      if (e.code == 0x7180 && c.zoneRange != 0.0) e.d4 = c.zoneRange;
    }
    Run(job);
    EXPECT_TRUE(BoxShown(c.error)) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back()) << NcText();
    EXPECT_EQ(MovesAtDepth(), 0) << NcText();
  }
}

// The square 0..100 from its corner (0, 0), drawn counter-clockwise or
// clockwise.
std::vector<testsupport::DrawnElement> SquareFromCorner(bool clockwise) {
  using testsupport::DrawnLine;
  if (clockwise) {
    return {DrawnLine(0, 0, 0, 100), DrawnLine(0, 100, 100, 100), DrawnLine(100, 100, 100, 0), DrawnLine(100, 0, 0, 0)};
  }
  return {DrawnLine(0, 0, 100, 0), DrawnLine(100, 0, 100, 100), DrawnLine(100, 100, 0, 100), DrawnLine(0, 100, 0, 0)};
}

class ZoneClearingTest : public ZoneJobTest {
 protected:
  // Cuts the pocket `walls` (entered at its first corner, the origin) as an
  // area cut with a Ø10 tool at `offset` and step-over `pitch`, and judges
  // rs274's moves: no move at depth nearer a wall than the tool's radius
  // (the independent contour check), no rapid at depth, the pass lines
  // straight along the first side (X, or Y when `alongY`) and one
  // step-over apart (`lines` of them), and every place the tool's centre
  // can stand within 2.01 of a move at depth.
  void CutAndJudge(const std::vector<testsupport::DrawnElement>& walls, double offset, double pitch, bool alongY,
                   std::size_t lines, double cutInX = 0.0, double cutInY = 0.0) {
    HandoverBuilder job;
    job.Begin();
    for (const testsupport::DrawnElement& e : walls) job.Line(100, e.x0, e.y0, e.x1, e.y1);
    job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 10.0);
    testsupport::ContourOptions options;
    options.offset = offset;
    options.z = kDepth;
    options.areaStepOver = pitch;
    options.toX = cutInX;
    options.toY = cutInY;
    testsupport::AddContour(job, 401, options);
    for (handover::NcElement& e : job.elements) {
      if (e.code == 0x7180) e.d0 = 200.0;
    }
    job.ProcessEnd(500);
    job.End();
    Run(job);
    EXPECT_TRUE(host.errorBoxes.empty()) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back()) << NcText();
    testsupport::MotionCheck check;
    ReadBack({.partTop = 0.0, .rapidIntoCut = true}, &check);
    if (!check.ran) return;
    testsupport::ContourCut cut;
    cut.contour = walls;
    cut.toolRadius = 5.0;
    cut.side = testsupport::CutSide::kInside;
    cut.depths = {kDepth};
    const testsupport::ContourCheckResult verdicts = testsupport::CheckContourCut(cut, check.moves);
    for (const testsupport::Verdict v :
         {testsupport::Verdict::kGouge, testsupport::Verdict::kWrongSide, testsupport::Verdict::kRapidLow}) {
      EXPECT_FALSE(verdicts.Has(v)) << verdicts.Describe() << NcText();
    }
    const auto across = [&](double x, double y) { return alongY ? x : y; };
    // The points of the moves at depth every 0.05, by cells of 2.01.
    std::map<std::pair<long, long>, std::vector<std::array<double, 2>>> cells;
    const auto cellOf = [](double v) { return static_cast<long>(std::floor(v / 2.01)); };
    std::set<long> passLines;  // where the pass lines lie across the first side, in thousandths
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const testsupport::DrawnElement& w : walls) {
      minX = std::min({minX, w.x0, w.x1});
      maxX = std::max({maxX, w.x0, w.x1});
      minY = std::min({minY, w.y0, w.y1});
      maxY = std::max({maxY, w.y0, w.y1});
    }
    for (const testsupport::CanonMove& m : check.moves) {
      if (std::fabs(m.z - kDepth) > 1e-6 || std::fabs(m.fromZ - kDepth) > 1e-6) continue;
      ASSERT_NE(m.kind, testsupport::CanonMove::Kind::kTraverse) << "a rapid at depth, line " << m.line;
      const double length = std::hypot(m.x - m.fromX, m.y - m.fromY);
      for (int k = 0; k <= static_cast<int>(length / 0.05) + 1; ++k) {
        const double t = std::min(1.0, k * 0.05 / std::max(length, 1e-9));
        const double px = m.fromX + t * (m.x - m.fromX), py = m.fromY + t * (m.y - m.fromY);
        cells[{cellOf(px), cellOf(py)}].push_back({px, py});
      }
      const double midX = 0.5 * (m.x + m.fromX), midY = 0.5 * (m.y + m.fromY);
      if (length > 1.0 && std::fabs(across(m.x, m.y) - across(m.fromX, m.fromY)) < 1e-9 &&
          testsupport::DistanceFromContour(walls, midX, midY) > 5.01) {
        passLines.insert(std::lround(across(midX, midY) * 1000.0));
      }
    }
    EXPECT_EQ(passLines.size(), lines) << NcText();
    long previous = passLines.empty() ? 0 : *passLines.begin();
    for (const long y : passLines) {
      if (y != previous) {
        EXPECT_EQ(y - previous, 4000) << "pass lines at " << previous << " and " << y;
      }
      previous = y;
    }
    int uncleared = 0;
    for (double x = minX; x <= maxX; x += 1.0) {
      for (double y = minY; y <= maxY; y += 1.0) {
        if (!testsupport::InsideContour(walls, x, y) || testsupport::DistanceFromContour(walls, x, y) < 5.0) continue;
        bool near = false;
        for (long i = cellOf(x) - 1; i <= cellOf(x) + 1 && !near; ++i) {
          for (long j = cellOf(y) - 1; j <= cellOf(y) + 1 && !near; ++j) {
            const auto cell = cells.find({i, j});
            if (cell == cells.end()) continue;
            for (const auto& p : cell->second) near = near || std::hypot(p[0] - x, p[1] - y) <= 2.01;
          }
        }
        if (!near && ++uncleared <= 5) ADD_FAILURE() << "not cleared near " << x << " " << y;
      }
    }
    EXPECT_EQ(uncleared, 0) << NcText();
  }
};

// The square, entered at its corner, is cleared either way round: drawn
// counter-clockwise (the tool left of the travel) with the step-over to the
// left of its first side, and drawn clockwise (the tool right of the travel,
// its offset negative) with a negative step-over, which turns round every
// "ahead" of the crossing scans. The pass lines lie at 9 to 93.
TEST_F(ZoneClearingTest, ASquarePocketIsClearedEitherWayRound) {
  SCOPED_TRACE("counter-clockwise, step-over 4");
  CutAndJudge(SquareFromCorner(false), 5.0, 4.0, false, 22);
  Reset();
  SCOPED_TRACE("clockwise, step-over -4");
  CutAndJudge(SquareFromCorner(true), -5.0, -4.0, true, 22);
}

// The square entered part-way along its bottom side, at (50, 0): drawn
// from there (its first element from the cut-in on, its last back to it),
// drawn from its corner, and clockwise with a negative step-over along its
// left side. The walk back round the contour begins where the first pass
// line meets it, and the forward walk ends at the last pass line: neither
// passed the stretch of the side behind the cut-in, and a strip as wide as
// the step-over stayed along it (from the corner to the cut-in, 4 mm).
// The stretch is now cut there and back along the side's offset before the
// first pass line.
TEST_F(ZoneClearingTest, APocketEnteredPartWayAlongItsFirstSideIsClearedBehindTheCutIn) {
  using testsupport::DrawnLine;
  SCOPED_TRACE("drawn from the cut-in");
  CutAndJudge({DrawnLine(50, 0, 100, 0), DrawnLine(100, 0, 100, 100), DrawnLine(100, 100, 0, 100),
               DrawnLine(0, 100, 0, 0), DrawnLine(0, 0, 50, 0)},
              5.0, 4.0, false, 22, 50.0, 0.0);
  Reset();
  SCOPED_TRACE("drawn from the corner, entered part-way along the first side");
  CutAndJudge(SquareFromCorner(false), 5.0, 4.0, false, 22, 50.0, 0.0);
  Reset();
  SCOPED_TRACE("clockwise, a negative step-over");
  CutAndJudge(SquareFromCorner(true), -5.0, -4.0, true, 22, 0.0, 50.0);
}

// A pocket with a gable roof at 45 degrees whose offset apex lies on the
// last pass line (y 93): the line meets both roof sides at the apex, one
// crossing, not two; the pocket is cleared up to it (21 lines away from the
// walls, 9 to 89). The exit lead through the cut-in point meets the right
// roof's path only behind the tool, past that side's end: the overrun ran on
// from the apex along it through the right wall at depth to X138 Y5. The
// tool now leaves from the apex.
TEST_F(ZoneClearingTest, APassLineThroughTheOffsetApexMeetsItOnce) {
  using testsupport::DrawnLine;
  const double apex = 93.0 + 5.0 * std::sqrt(2.0);
  const std::vector<testsupport::DrawnElement> walls = {
      DrawnLine(0, 0, 100, 0), DrawnLine(100, 0, 100, apex - 50.0), DrawnLine(100, apex - 50.0, 50, apex),
      DrawnLine(50, apex, 0, apex - 50.0), DrawnLine(0, apex - 50.0, 0, 0)};
  CutAndJudge(walls, 5.0, 4.0, false, 21);
}

// A pocket whose top is a row of `teeth` teeth of the part (each 4 wide,
// reaching 10 down into it), cut with a tool of Ø1 in pass lines 0.8 apart:
// the lines through the teeth cross each twice and a side wall once. The
// cut is planned on the region of tool centres, which knows no table of
// crossings: a row of 30 or 45 teeth (a 31st crossing and more on a line
// stopped the run with the zone's error) is cleared as one of 29, within
// its walls and with no floor left, as the independent pocket check finds.
TEST_F(ZoneJobTest, ARowOfTeethCrossedManyTimesByEveryPassLineIsCleared) {
  for (const int teeth : {29, 30, 45}) {
    SCOPED_TRACE(teeth);
    Reset();
    const double width = 4.0 * teeth;
    HandoverBuilder job;
    job.Begin();
    std::vector<testsupport::DrawnElement> walls = {testsupport::DrawnLine(0, 0, width, 0),
                                                    testsupport::DrawnLine(width, 0, width, 30)};
    for (int i = 0; i < teeth; ++i) {
      const double x = width - 4.0 * i;
      walls.push_back(testsupport::DrawnLine(x, 30, x - 2.0, 20));
      walls.push_back(testsupport::DrawnLine(x - 2.0, 20, x - 4.0, 30));
    }
    walls.push_back(testsupport::DrawnLine(0, 30, 0, 0));
    for (const testsupport::DrawnElement& w : walls) job.Line(100, w.x0, w.y0, w.x1, w.y1);
    job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 1.0);
    testsupport::ContourOptions options;
    options.offset = 0.5;
    options.toX = 0.5;
    options.toY = 0.5;
    options.z = kDepth;
    options.areaStepOver = 0.8;
    testsupport::AddContour(job, 401, options);
    for (handover::NcElement& e : job.elements) {
      if (e.code == 0x7180) e.d0 = 200.0;
    }
    job.ProcessEnd(500);
    job.End();
    Run(job);
    EXPECT_TRUE(host.errorBoxes.empty()) << (host.errorBoxes.empty() ? "" : host.errorBoxes.front()) << NcText();
    testsupport::MotionCheck check;
    ReadBack({.partTop = 0.0, .rapidIntoCut = true}, &check);
    if (!check.ran) continue;
    testsupport::PocketCut cut;
    cut.pocket = walls;
    cut.toolRadius = 0.5;
    cut.stepOver = 0.8;
    cut.depths = {kDepth};
    const testsupport::PocketCheckResult verdicts = testsupport::CheckPocketCut(cut, check.moves);
    EXPECT_TRUE(verdicts.findings.empty()) << verdicts.Describe() << NcText();
  }
}

}  // namespace
}  // namespace ncrun
