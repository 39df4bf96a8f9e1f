// An area cut clearing the inside of a rippled circle of R100 (no radius of
// curvature below 20) of 1 000 and 10 000 short lines, with a tool of 10 and
// a step-over of 2 (about 95 pass lines), from the hand-over files to the NC
// file through the interpreter. The baseline in the same binary is the
// polygon clipping library offsetting the same outline by 5 inside and
// clipping the same pass lines, as open paths, against the offset.
// Targets: at most 5 times the baseline at 10 000 elements, and the time per
// element at 10 000 at most 1.5 times that at 1 000 (no pass line offsets
// the elements again).
#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/kelto_qup/ncout/benchmark/contour_benchmark_job.h"

namespace {

using contourbench::XY;

constexpr double kRadius = 100.0;
constexpr double kRipple = 2.0;         // amplitude
constexpr double kRippleWaves = 10.0;   // radius of curvature at least R²/(a k²) = 50
constexpr double kStepOver = 2.0;

// The outline counter-clockwise from angle 0, closed: points 0 and n coincide.
std::vector<XY> Outline(int n) { return contourbench::RippledOutline(n, kRadius, kRipple, kRippleWaves); }

contourbench::Entry AddOutline(testsupport::HandoverBuilder& job, int n) {
  return contourbench::AddPolylineOutline(job, Outline(n));
}

void BM_AreaCutJob(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto home = contourbench::WriteAreaCutJob("kelto_area_cut_benchmark_" + std::to_string(n),
                                                  [n](testsupport::HandoverBuilder& job) { return AddOutline(job, n); },
                                                  kStepOver);
  contourbench::RunContourJob(state, home, n);
}
BENCHMARK(BM_AreaCutJob)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The library: the outline offset 5 inside (round joins, arc tolerance
// 0.001), and the pass lines across the whole outline, one step-over apart
// from the first side, clipped against it as open paths.
void BM_ClipperAreaLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr double kScale = 1e4;
  std::vector<XY> points = Outline(n);
  points.pop_back();
  ClipperLib::Path path;
  for (const XY& p : points) {
    path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                      static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
  }
  ClipperLib::Paths lines;
  for (double x = points[0].x - contourbench::kOffset - kStepOver; x > -kRadius; x -= kStepOver) {
    const auto cx = static_cast<ClipperLib::cInt>(std::llround(x * kScale));
    const auto reach = static_cast<ClipperLib::cInt>(std::llround(2.0 * kRadius * kScale));
    lines.push_back({{cx, -reach}, {cx, reach}});
  }
  for (auto _ : state) {
    ClipperLib::ClipperOffset offset(2.0, 0.001 * kScale);
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths inside;
    offset.Execute(inside, -contourbench::kOffset * kScale);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(lines, ClipperLib::ptSubject, false);
    clipper.AddPaths(inside, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree);
    ClipperLib::Paths cut;
    ClipperLib::OpenPathsFromPolyTree(tree, cut);
    benchmark::DoNotOptimize(cut);
  }
  state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pass_lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ClipperAreaLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return contourbench::RunContourBenchmarks(argc, argv); }
