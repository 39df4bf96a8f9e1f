// The fillet row search against GSL's hybrid root finder (finite-difference
// Jacobian) on the same rows: a fillet of R5 between the floor and a
// 45 degree slope along guides of 100 and 1000 mm, a row every 2 mm. Each
// row is set up by the engine (untimed) and then solved by one of the two
// from the same first contact, to the same tolerance, every surface height
// stepped by the same element stepper; only the solve is timed (manual
// time), so the time per row is the solver's. The row search should take
// at most three times GSL's time, and a row on the long guide at most 1.2
// times one on the short.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "tests/kelto_qup/engine/solver_comparison/fillet_row_solvers.h"

namespace {

using qup::testing::FilletRowJob;
using qup::testing::RowContacts;

constexpr double kStep = 2.0;

template <bool kGsl>
void BM_FilletRows(benchmark::State& state) {
  const auto job = std::make_unique<FilletRowJob>(static_cast<double>(state.range(0)), kStep);
  const int rows = job->Rows();
  for (auto _ : state) {
    std::chrono::duration<double> solving{0.0};
    for (int row = 0; row < rows; ++row) {
      if (!job->PrepareRow(row)) {
        state.SkipWithError("a row could not be set up");
        return;
      }
      job->StartRow();
      RowContacts contacts;
      const auto start = std::chrono::steady_clock::now();
      const bool found = kGsl ? job->GslRow(contacts) : job->EngineRow(contacts);
      solving += std::chrono::steady_clock::now() - start;
      if (!found) {
        state.SkipWithError("a row was not found");
        return;
      }
      benchmark::DoNotOptimize(contacts);
    }
    state.SetIterationTime(solving.count());
  }
  state.counters["rows"] = rows;
  state.counters["per_row"] =
      benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FilletRows<false>)->Name("RowSearch")->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilletRows<true>)->Name("GslHybrids")->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
