// A closed outline of many short lines (a circle of R1000 with a gentle
// ripple, no radius of curvature below 20) cut with a tool offset of 5
// outside, from the hand-over files to the NC file through the
// interpreter's own contour command, at 1 100 and 11 000 elements (a
// contour command takes at most 12 000 elements: its walk works on a copy
// of its range). The baseline in the same binary offsets the same outline
// with the polygon clipping library (round joins, arc tolerance 0.001).
// Targets: at most the baseline's time, and the time per element at 11 000
// at most 1.2 times that at 1 100.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/kelto_qup/ncout/benchmark/contour_benchmark_job.h"

namespace {

using contourbench::XY;

constexpr double kRadius = 1000.0;
constexpr double kRipple = 5.0;     // amplitude
constexpr double kRippleWaves = 50.0;  // radius of curvature at least R²/(a k²) = 80

// The outline counter-clockwise from angle 0, closed: points 0 and n coincide.
std::vector<XY> Outline(int n) { return contourbench::RippledOutline(n, kRadius, kRipple, kRippleWaves); }

// The outline's lines; it is entered square to the first line at its start.
contourbench::Entry AddOutline(testsupport::HandoverBuilder& job, int n) {
  return contourbench::AddPolylineOutline(job, Outline(n));
}

void BM_ContourJob(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto home = contourbench::WriteOutsideContourJob("kelto_contour_benchmark_" + std::to_string(n),
                                                         [n](testsupport::HandoverBuilder& job) { return AddOutline(job, n); });
  contourbench::RunContourJob(state, home, n);
}
BENCHMARK(BM_ContourJob)->Arg(1100)->Arg(11000)->Unit(benchmark::kMillisecond);

void BM_ClipperOffset(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<XY> points = Outline(n);
  points.pop_back();  // the closing point repeats the first
  contourbench::RunClipperOffset(state, points, n);
}
BENCHMARK(BM_ClipperOffset)->Arg(1100)->Arg(11000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return contourbench::RunContourBenchmarks(argc, argv); }
