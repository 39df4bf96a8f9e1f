// The BOX edits on one layer of figures all inside the box: the move (op
// 15), the move copy (op 45) and the delete with its compaction (op 16), the
// layer move of the same figures and the delete of the first half of the
// table as one range, against a plain copy of as many figure records
// (record_copy_baseline.cpp). Each should stay within five times its baseline
// and grow linearly (compare the 50000 and 200000 figure runs). The move,
// the delete and the range delete rewrite records in place and compare with
// the copy into memory in use; the move copy and the layer move write their
// records into room of the table no one has written yet, and pay the first
// touch of each of its pages as the copy into fresh memory does. The undo
// snapshot the commands take first is timed on its own. On a shared machine
// quote the *BesideCopy pairs: the in-place edits and their copy take turns
// inside one loop.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/document/undo.h"
#include "kelto_dorn/drawing/drawing_state.h"
#include "kelto_dorn/drawing/figure_operations.h"
#include "kelto_dorn/drawing/layer_split.h"
#include "platform/headless/headless_backend.h"

namespace {

using dorn::FigureRecord;

const dorn::SelectionRegion kBox{{{-1, -1}, {1e6, -1}, {1e6, 1e6}, {-1, 1e6}}};

// `n` short lines on layer 0, all inside kBox.
void BuildLayer(int n) {
  dorn::ResetAppState();
  dorn::ResetDrawingState();
  dorn::g_figureStore.Start();
  dorn::g_curLayer = 0;
  dorn::g_figureTableSelector = 0;
  dorn::g_originCount.fill(1);
  FigureRecord f;
  f.kind = dorn::kKindLine;
  f.dir = {1.0, 0.0};
  for (int i = 0; i < n; ++i) {
    f.start = {static_cast<double>(i % 1000), static_cast<double>(i / 1000)};
    f.end = {f.start.x + 0.5, f.start.y};
    dorn::g_curFigure = f;
    dorn::AppendFigure(0);
  }
  // Tables never shrink: a drawing that once held the figures keeps their
  // records. The first touch of fresh memory (which the baseline's vector
  // does not pay either) stays out of the timed edits.
  const int room = std::min(2 * n + 1000, dorn::kFigureSlotLimit);
  dorn::FigureStoreGrow(0, dorn::g_figureStore.Table(0)->capacity(), room);
  dorn::FigureStoreGrow(1, dorn::g_figureStore.Table(1)->capacity(), room);
}

void BoxEdit(benchmark::State& state, int op) {
  for (auto _ : state) {
    state.PauseTiming();
    BuildLayer(static_cast<int>(state.range(0)));
    dorn::g_figureOperation.moveVector = {0.25, 0.0};
    state.ResumeTiming();
    benchmark::DoNotOptimize(dorn::ApplyBoxEdit(op, kBox));
  }
  state.counters["figures"] = static_cast<double>(state.range(0));
}

void BM_BoxMove(benchmark::State& state) { BoxEdit(state, dorn::box_op::kMove); }
BENCHMARK(BM_BoxMove)->Arg(50000)->Arg(200000)->Iterations(5)->Unit(benchmark::kMillisecond);

// A table holds 239990 figures: the copies of 100000 fill it to 200000.
void BM_BoxMoveCopy(benchmark::State& state) { BoxEdit(state, dorn::box_op::kMoveCopy); }
BENCHMARK(BM_BoxMoveCopy)->Arg(25000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BoxDelete(benchmark::State& state) { BoxEdit(state, dorn::box_op::kDelete); }
BENCHMARK(BM_BoxDelete)->Arg(50000)->Arg(200000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MoveFiguresToLayer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BuildLayer(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(dorn::MoveFiguresToLayer(0, 1, 0.0, kBox));
  }
}
BENCHMARK(BM_MoveFiguresToLayer)->Arg(50000)->Arg(200000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_DeleteFirstHalf(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BuildLayer(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    dorn::DeleteFigureRange(0, static_cast<int>(state.range(0) / 2));
  }
}
BENCHMARK(BM_DeleteFirstHalf)->Arg(50000)->Arg(200000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The processor time of this thread so far, in seconds.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// An edit that rewrites records in place beside a plain copy of as many
// records into memory in use, taking turns inside one loop, each timed with
// the thread's processor clock: on a shared machine compare these pairs
// (run with --benchmark_repetitions and quote the median of
// edit_over_copy).
void EditBesideCopy(benchmark::State& state, const std::function<void(int)>& edit) {
  const int n = static_cast<int>(state.range(0));
  std::vector<FigureRecord> from(static_cast<std::size_t>(n)), to(static_cast<std::size_t>(n));
  double edits = 0, copies = 0;
  for (auto _ : state) {
    BuildLayer(n);
    dorn::g_figureOperation.moveVector = {0.25, 0.0};
    const double t0 = ThreadSeconds();
    edit(n);
    const double t1 = ThreadSeconds();
    for (std::size_t i = 0; i < from.size(); ++i) to[i] = from[i];
    benchmark::DoNotOptimize(to.data());
    copies += ThreadSeconds() - t1;
    edits += t1 - t0;
  }
  state.counters["edit_over_copy"] = copies > 0 ? edits / copies : 0;
}

void BM_BoxMoveBesideCopy(benchmark::State& state) {
  EditBesideCopy(state, [](int) { benchmark::DoNotOptimize(dorn::ApplyBoxEdit(dorn::box_op::kMove, kBox)); });
}
BENCHMARK(BM_BoxMoveBesideCopy)->Arg(50000)->Arg(200000)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_BoxDeleteBesideCopy(benchmark::State& state) {
  EditBesideCopy(state, [](int) { benchmark::DoNotOptimize(dorn::ApplyBoxEdit(dorn::box_op::kDelete, kBox)); });
}
BENCHMARK(BM_BoxDeleteBesideCopy)->Arg(50000)->Arg(200000)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_DeleteFirstHalfBesideCopy(benchmark::State& state) {
  EditBesideCopy(state, [](int n) { dorn::DeleteFigureRange(0, n / 2); });
}
BENCHMARK(BM_DeleteFirstHalfBesideCopy)->Arg(50000)->Arg(200000)->Iterations(10)->Unit(benchmark::kMillisecond);

// The snapshot an edit takes before it starts (written to the program folder).
void BM_UndoSnapshot(benchmark::State& state) {
  BuildLayer(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(dorn::SnapshotForUndo(0));
}
BENCHMARK(BM_UndoSnapshot)->Arg(50000)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Undo snapshots go to a folder of their own.
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "kelto_operations_benchmark";
  std::filesystem::create_directories(home);
  setenv("KELTO_HOME", home.c_str(), 1);
  platform::InstallBackend(std::make_unique<platform::headless::HeadlessBackend>());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
