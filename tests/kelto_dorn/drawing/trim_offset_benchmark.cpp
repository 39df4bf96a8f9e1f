// The offset with a trim radius ("10R2") of one curve against the plain
// offset of the same curve ("10"): a staircase of lines and quarter arcs of
// 5000 and 50000 figures. The whole command (`OffsetCurves`: its undo
// snapshot, the offset and re-join, the figures stored back into the curve)
// with a trim radius should cost at most 1.3 x the same command with the
// amount alone, and its time per figure at 50000 stay within 1.5 x that at
// 5000. The chain alone (`OffsetChain`, without snapshot and store) is timed
// beside it, to show what the trim itself adds.
//
// A curve of more than 9998 figures is offset on one side in place (a
// negative amount), the way the command takes it on a drawing this size.
#include <malloc.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/drawing/curve_transforms.h"
#include "kelto_dorn/document/undo.h"
#include "kelto_dorn/drawing/drawing_state.h"
#include "platform/headless/headless_backend.h"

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

// The staircase as curve 0 of an empty drawing, selected.
void BuildCurve(const std::vector<FigureRecord>& figures) {
  dorn::ResetAppState();
  dorn::ResetDrawingState();
  dorn::g_figureStore.Start();
  dorn::g_curLayer = 0;
  dorn::g_copyMode = 0;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    dorn::g_curFigure = figures[i];
    dorn::PutFigure(dorn::kTableCurvesAlias, static_cast<int>(i));
  }
  dorn::CurveRecord& r = dorn::g_curveTable[0];
  r = dorn::CurveRecord{};
  r.key = 10;
  r.first = 0;
  r.end = static_cast<int>(figures.size());
  std::snprintf(r.name, sizeof r.name, "C_0001");
  dorn::g_selectionList.fill(dorn::kNone);
  dorn::g_selectionList[0] = 0;
  dorn::g_curveCount = 1;
  dorn::g_curCurveIndex = 0;
}

// Processor time of this process, in seconds.
double ProcessorTime() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The command as the prompt calls it, on a fresh copy of the drawing each
// time. Only the command's own processor time is counted (manual timing):
// building the drawing again costs several times the command itself.
void RunOffsetCommand(benchmark::State& state, double trim) {
  const std::vector<FigureRecord> curve = Staircase(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BuildCurve(curve);
    const auto start = ProcessorTime();
    if (!dorn::OffsetCurves(-0.2, nullptr, trim)) state.SkipWithError("offset refused");
    state.SetIterationTime(ProcessorTime() - start);
  }
  // What the last run stored: every figure back in the curve, moved.
  const dorn::CurveRecord& r = dorn::g_curveTable[0];
  state.counters["stored"] = static_cast<double>(r.end - r.first);
  state.counters["per_figure"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_PlainOffsetCommand(benchmark::State& state) { RunOffsetCommand(state, 0.0); }
BENCHMARK(BM_PlainOffsetCommand)->Arg(5000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TrimRadiusOffsetCommand(benchmark::State& state) { RunOffsetCommand(state, -0.1); }
BENCHMARK(BM_TrimRadiusOffsetCommand)->Arg(5000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The undo snapshot the command takes before it edits, timed apart: it is
// the same for both forms, and on a big curve it is a file of many
// megabytes whose write dominates the command.
void BM_UndoSnapshotOfCurve(benchmark::State& state) {
  const std::vector<FigureRecord> curve = Staircase(static_cast<int>(state.range(0)));
  BuildCurve(curve);
  for (auto _ : state) dorn::SnapshotForUndo(dorn::kUndoTypeCurves);
}
BENCHMARK(BM_UndoSnapshotOfCurve)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The allocator keeps freed memory: every run then measures the command,
  // not the kernel handing the drawing's tables back as fresh pages (which
  // depends on what ran before in the process, and made the first sizes
  // timed look many times slower than the same run later).
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // The command's undo snapshots go to a folder of their own.
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "kelto_trim_offset_benchmark";
  std::filesystem::create_directories(home / "_BAK");
  setenv("KELTO_HOME", home.c_str(), 1);
  platform::InstallBackend(std::make_unique<platform::headless::HeadlessBackend>());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::UninstallBackend();
  std::filesystem::remove_all(home);
  return 0;
}
