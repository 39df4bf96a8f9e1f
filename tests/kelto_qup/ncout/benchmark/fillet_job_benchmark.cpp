// A fillet between a floor and a 45 degree slope, R5, along guides of 100
// and 1000 mm with a STEP of 2: 51 and 501 rows from the hand-over to the NC
// file, every row found and held (the calculation pass), then cut along the
// guide at five places across. The time per row must not grow with the
// guide: a row is found where the last one was, not by walking the guide
// from its start, and the held rows are not searched. The baseline in the
// same binary is rs274 reading the program the run wrote (a child process).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tests/kelto_qup/ncout/benchmark/job_files_run.h"

namespace {

namespace fs = std::filesystem;

constexpr double kStep = 2.0;

// The job over a guide of `length` mm; its program folder.
fs::path PrepareJob(int length) {
  const fs::path home = testsupport::FreshProgramFolder("kelto_fillet_benchmark_" + std::to_string(length));
  testsupport::HandoverBuilder job;
  job.Begin();
  job.Line(601, -10.0, 0.0, length + 10.0, 0.0);  // the surfaces' guide
  job.Line(602, -40.0, 0.0, 40.0, 0.0);           // the floor's section
  job.Line(603, -40.0, -40.0, 40.0, 40.0);        // the slope's section
  job.Line(604, 0.0, 0.0, length, 0.0);           // the fillet's guide
  job.SweptSurface(901, 0x3300, 2, 602, 601);
  job.SweptSurface(902, 0x3300, 2, 603, 601);
  job.AddFilletSurface({});
  testsupport::HandoverBuilder::FilletStep step;
  step.percentStep = 25.0;
  step.step = kStep;
  job.AddFilletJob(10300, 903, step);
  job.End();
  job.Write(home);
  return home;
}

void BM_FilletJob(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const fs::path home = PrepareJob(length);
  for (auto _ : state) {
    if (testsupport::RunJobFiles(home).empty()) {
      state.SkipWithError("the fillet run stopped");
      return;
    }
  }
  const double rows = length / kStep + 1.0;
  state.counters["rows"] = rows;
  state.counters["per_row"] =
      benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FilletJob)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// rs274 reading the program the fillet run wrote.
void BM_Rs274ReadsTheProgram(benchmark::State& state) {
  const fs::path home = PrepareJob(static_cast<int>(state.range(0)));
  testsupport::TimeRs274Reading(state, testsupport::RunJobFiles(home), "T3 P3 D6 ;", home);
}
BENCHMARK(BM_Rs274ReadsTheProgram)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
