// The baselines the figure command benchmarks are held against: as many
// figure records copied one by one, into memory already in use and into
// memory fresh from the system. Each benchmark program that links this file
// times them beside its own commands, in the same run.
//
// A command that writes its records into room not written before (the move
// copy's copies, the layer move's target) pays the system's first touch of
// each page, as the copy into fresh memory does; one that rewrites records
// in place compares with the copy into memory in use.
#include <sys/mman.h>

#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "kelto_dorn/app/figure_record.h"

namespace {

void BM_PlainRecordCopy(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  std::vector<dorn::FigureRecord> from(n), to(n);
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_PlainRecordCopy)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The same copy into pages the process has never touched: mapped before and
// given back after each timed copy, outside the timing.
void BM_PlainRecordCopyIntoFreshMemory(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const std::size_t bytes = n * sizeof(dorn::FigureRecord);
  std::vector<dorn::FigureRecord> from(n);
  for (auto _ : state) {
    state.PauseTiming();
    void* fresh = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (fresh == MAP_FAILED) {
      state.SkipWithError("no memory");
      break;
    }
    auto* to = static_cast<dorn::FigureRecord*>(fresh);
    state.ResumeTiming();
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    benchmark::DoNotOptimize(to);
    state.PauseTiming();
    munmap(fresh, bytes);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainRecordCopyIntoFreshMemory)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
