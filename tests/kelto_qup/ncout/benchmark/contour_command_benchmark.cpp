// A closed outline of alternating lines and R20 arcs (a regular polygon
// with every corner rounded, lines and arcs meeting tangentially) cut with
// a tool offset of 5 outside, from the hand-over files to the NC file
// through the interpreter's own contour command (0x7100): the copy of the
// range, the two-axis check over every line and arc, the walk, the closing
// joint. The copy of a range holds at most 11 988 elements, so the sizes are
// 1 000 and 11 000 elements.
//
// In the same run, the yardstick: the polygon clipping library offsetting
// the same outline, polygonised (arcs in chords of at most 0.001 dip), by
// the tool's radius; and the time of the independent contour check
// (tests/kelto_qup/support/contour_check.h) judging the program rs274 reads.
// Targets: the contour job at most the yardstick's time, and its time per
// element at 11 000 at most 1.2 times that at 1 000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/kelto_qup/ncout/benchmark/contour_benchmark_job.h"
#include "tests/kelto_qup/support/contour_check.h"
#include "tests/kelto_qup/support/rs274.h"

namespace {

using contourbench::XY;
using testsupport::DrawnElement;

constexpr double kCentreDistance = 5000.0;  // from the origin to each corner arc's centre
constexpr double kCornerRadius = 20.0;
constexpr double kChordDip = 0.001;  // the polygonised arcs' chords dip at most this

// The outline of n elements (n even): n / 2 lines, each followed by the
// corner arc it runs into, counter-clockwise, closed.
std::vector<DrawnElement> Outline(int n) {
  const int corners = n / 2;
  const double half = std::numbers::pi / corners;
  auto centre = [&](int k) {
    const double a = 2.0 * half * (k % corners);
    return XY{kCentreDistance * std::cos(a), kCentreDistance * std::sin(a)};
  };
  // The point where corner k's arc meets the side at angle `a`.
  auto touch = [&](int k, double a) {
    const XY c = centre(k);
    return XY{c.x + kCornerRadius * std::cos(a), c.y + kCornerRadius * std::sin(a)};
  };
  std::vector<DrawnElement> outline;
  outline.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < corners; ++k) {
    const double side = 2.0 * half * k + half;  // the outward normal of the side after corner k
    const XY from = touch(k, side), to = touch(k + 1, side);
    outline.push_back(testsupport::DrawnLine(from.x, from.y, to.x, to.y));
    const XY c = centre(k + 1);
    const XY end = touch(k + 1, side + 2.0 * half);
    outline.push_back(testsupport::DrawnArc(to.x, to.y, end.x, end.y, c.x, c.y, kCornerRadius));
  }
  return outline;
}

// The outline's figures; it is entered on its first line's start, square to it.
contourbench::Entry AddOutline(testsupport::HandoverBuilder& job, const std::vector<DrawnElement>& outline) {
  for (const DrawnElement& e : outline) {
    if (e.radius == 0.0) {
      job.Line(100, e.x0, e.y0, e.x1, e.y1);
    } else {
      job.Arc(100, e.radius, e.x0, e.y0, e.x1, e.y1, e.cx, e.cy);
    }
  }
  const DrawnElement& first = outline.front();
  const double ux = first.x1 - first.x0, uy = first.y1 - first.y0, length = std::hypot(ux, uy);
  return {{first.x0, first.y0}, {uy / length, -ux / length}};
}

std::filesystem::path WriteJob(int n) {
  const std::vector<DrawnElement> outline = Outline(n);
  return contourbench::WriteOutsideContourJob("kelto_contour_command_benchmark_" + std::to_string(n),
                                              [&](testsupport::HandoverBuilder& job) { return AddOutline(job, outline); });
}

void BM_ContourCommand(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  contourbench::RunContourJob(state, WriteJob(n), n);
}
BENCHMARK(BM_ContourCommand)->Arg(1000)->Arg(11000)->Unit(benchmark::kMillisecond);

// Each element's start and, along an arc, the points between that keep
// every chord's dip within kChordDip.
std::vector<XY> Polygonised(const std::vector<DrawnElement>& outline) {
  std::vector<XY> points;
  for (const DrawnElement& e : outline) {
    points.push_back({e.x0, e.y0});
    if (e.radius == 0.0) continue;
    const double r = std::fabs(e.radius);
    const double from = std::atan2(e.y0 - e.cy, e.x0 - e.cx);
    double sweep = std::atan2(e.y1 - e.cy, e.x1 - e.cx) - from;
    if (e.radius > 0.0 && sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
    if (e.radius < 0.0 && sweep >= 0.0) sweep -= 2.0 * std::numbers::pi;
    const double step = 2.0 * std::acos(1.0 - kChordDip / r);
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
    for (int i = 1; i < pieces; ++i) {
      const double a = from + sweep * i / pieces;
      points.push_back({e.cx + r * std::cos(a), e.cy + r * std::sin(a)});
    }
  }
  return points;
}

void BM_ClipperOffset(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  contourbench::RunClipperOffset(state, Polygonised(Outline(n)), n);
}
BENCHMARK(BM_ClipperOffset)->Arg(1000)->Arg(11000)->Unit(benchmark::kMillisecond);

// The contour check alone: the program is written and read by rs274 once,
// then judged in each iteration. Reports what it found (nothing, for a
// program that cuts within its walls).
void BM_ContourCheck(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::filesystem::path home = WriteJob(n);
  const std::string stopped = contourbench::RunContourJobOnce(home);
  if (!stopped.empty()) {
    state.SkipWithError(stopped.c_str());
    return;
  }
  const std::filesystem::path work = home / "rs274";
  std::filesystem::create_directories(work);
  const testsupport::MotionCheck motion = testsupport::CheckNcMotion(testsupport::DatFolder(home) / "HOLE.NC", work);
  if (!motion.ran || motion.moves.empty()) {
    state.SkipWithError(motion.ran ? "rs274 made no moves of the program" : "rs274 is not installed");
    return;
  }
  testsupport::ContourCut cut;
  cut.contour = Outline(n);
  cut.toolRadius = contourbench::kOffset;
  cut.side = testsupport::CutSide::kOutside;
  cut.depths = {-5.0};
  std::size_t findings = 0;
  for (auto _ : state) {
    const testsupport::ContourCheckResult result = testsupport::CheckContourCut(cut, motion.moves);
    findings = result.findings.size();
    benchmark::DoNotOptimize(findings);
  }
  state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["moves"] = static_cast<double>(motion.moves.size());
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_ContourCheck)->Arg(1000)->Arg(11000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return contourbench::RunContourBenchmarks(argc, argv); }
