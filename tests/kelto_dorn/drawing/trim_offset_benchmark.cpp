// The offset with a trim radius ("10R2") of one curve against the plain
// offset of the same curve ("10"): a staircase of lines and quarter arcs of
// 5000 and 50000 figures, offset and joined again. The trim should cost at
// most 1.3 x the plain offset, and the time per figure at 50000 stay within
// 1.5 x that at 5000. (The command around it takes the same undo snapshot
// and stores the same figures either way; they are left out here.)
#include <vector>

#include <benchmark/benchmark.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/drawing/curve_transforms.h"

namespace {

using dorn::FigureRecord;
using dorn::Vec2;

FigureRecord Line(Vec2 a, Vec2 b) {
  FigureRecord f;
  f.kind = dorn::kKindLine;
  f.start = a;
  f.end = b;
  f.dir = {b.x - a.x, b.y - a.y};
  return f;
}

// Steps up and to the right: a line across, a quarter arc up, a line up, a
// quarter arc across, each tangent to the next.
std::vector<FigureRecord> Staircase(int figures) {
  std::vector<FigureRecord> out;
  out.reserve(static_cast<std::size_t>(figures));
  double x = 0.0, y = 0.0;
  constexpr double kRun = 4.0, kRadius = 1.0;
  while (static_cast<int>(out.size()) < figures) {
    out.push_back(Line({x, y}, {x + kRun, y}));
    x += kRun;
    FigureRecord up;
    up.kind = dorn::kKindArc;
    up.centre = {x, y + kRadius};
    up.radius = kRadius;  // counter-clockwise
    up.start = {x, y};
    up.end = {x + kRadius, y + kRadius};
    out.push_back(up);
    x += kRadius;
    y += kRadius;
    out.push_back(Line({x, y}, {x, y + kRun}));
    y += kRun;
    FigureRecord across;
    across.kind = dorn::kKindArc;
    across.centre = {x + kRadius, y};
    across.radius = -kRadius;  // clockwise
    across.start = {x, y};
    across.end = {x + kRadius, y + kRadius};
    out.push_back(across);
    x += kRadius;
    y += kRadius;
  }
  out.resize(static_cast<std::size_t>(figures));
  return out;
}

void BM_PlainOffset(benchmark::State& state) {
  const std::vector<FigureRecord> curve = Staircase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(dorn::OffsetChain(curve, 0.2));
  state.counters["per_figure"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainOffset)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_TrimRadiusOffset(benchmark::State& state) {
  const std::vector<FigureRecord> curve = Staircase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(dorn::OffsetChain(curve, 0.2, 0.1));
  state.counters["per_figure"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrimRadiusOffset)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
