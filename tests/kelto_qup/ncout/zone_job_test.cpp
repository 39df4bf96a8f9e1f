// The area cut (command 0x7180) run by the companion over a hand-made
// hand-over: a square pocket whose contour command asks for pass lines.
// A step-over it cannot use ends the run with its numbered error, never
// with a program that looks finished.
#include <cmath>

#include "tests/kelto_qup/ncout/nc_run_fixture.h"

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
  static HandoverBuilder Job(double pitch) {
    HandoverBuilder job;
    job.Begin();
    Square(job);
    job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 10.0);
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

// A pocket whose top is a row of `teeth` teeth of the part (each 4 wide,
// reaching 10 down into it), cut with a tool of Ø1 in pass lines 4 apart:
// the lines through the teeth cross each twice and a side wall once, a
// crossing of each tooth and of one wall on each of the two scans of a
// line. The crossing table holds 30 a scan: 29 teeth are cleared, the 31st
// crossing of 30 stops the run with the zone's error before it is stored,
// never written past the table.
TEST_F(ZoneJobTest, AScanHoldsThirtyCrossingsAndAThirtyFirstStopsTheRun) {
  for (const int teeth : {29, 30}) {
    SCOPED_TRACE(teeth);
    Reset();
    const double width = 4.0 * teeth;
    HandoverBuilder job;
    job.Begin();
    job.Line(100, 0, 0, width, 0);
    job.Line(100, width, 0, width, 30);
    for (int i = 0; i < teeth; ++i) {
      const double x = width - 4.0 * i;
      job.Line(100, x, 30, x - 2.0, 20);
      job.Line(100, x - 2.0, 20, x - 4.0, 30);
    }
    job.Line(100, 0, 30, 0, 0);
    job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 1.0);
    testsupport::ContourOptions options;
    options.offset = 0.5;
    options.toX = 0.5;
    options.toY = 0.5;
    options.z = kDepth;
    options.areaStepOver = 4.0;
    testsupport::AddContour(job, 401, options);
    for (handover::NcElement& e : job.elements) {
      if (e.code == 0x7180) e.d0 = 200.0;
    }
    job.ProcessEnd(500);
    job.End();
    Run(job);
    if (teeth == 30) {
      EXPECT_TRUE(BoxShown(kZoneError)) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back());
      continue;
    }
    EXPECT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front() << NcText();
    EXPECT_GT(MovesAtDepth(), 2 * teeth) << NcText();
  }
}

}  // namespace
}  // namespace ncrun
