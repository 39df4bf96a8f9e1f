// An XZ section surface whose section is a profile of 100 lines, machined
// across the section (0x8040) at 99 and at 990 stations along its guide:
// about 10 000 and 100 000 surface points from the hand-over to the NC file.
// The baseline in the same binary is rs274 reading the program the run
// wrote (a child process). The per-point time must not grow with the
// number of points: the profile is not walked from its start for each one.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tests/kelto_qup/ncout/benchmark/job_files_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RangeRef;

constexpr int kProfileLines = 100;
constexpr double kGuideLength = 990.0;

// The job of `stations` lines across the zigzag profile; its program folder.
fs::path PrepareJob(int stations) {
  const fs::path home = testsupport::FreshProgramFolder("kelto_surface_benchmark_" + std::to_string(stations));
  testsupport::HandoverBuilder job;
  job.Begin();
  job.Line(200, 0.0, 0.0, kGuideLength, 0.0);
  // The profile in (Y, Z): 100 lines of 1 across and 2 up or down.
  for (int i = 0; i < kProfileLines; ++i) {
    const double z0 = i % 2 == 0 ? 0.0 : 2.0, z1 = i % 2 == 0 ? 2.0 : 0.0;
    job.Line(300, i, z0, i + 1.0, z1);
  }
  handover::NcElement& group = job.Add(1000, 0x3300);
  group.flags = 2;
  group.d4 = RangeRef(200, 200);
  group.d1 = RangeRef(300, 300);
  job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 10.0);
  handover::NcElement& cutIn = job.Add(401, 0x7300);
  cutIn.flags = 0x160;
  handover::NcElement& parameters = job.Add(401, 0x6400);
  parameters.d4 = kGuideLength / (stations - 1);
  handover::NcElement& down = job.Add(401, 0x6200);
  down.d4 = 10.0;
  handover::NcElement& command = job.Add(401, 0x8040);
  command.flags = 0x9000;
  command.d3 = std::sqrt(5.0);  // one profile line: a point at each joint
  command.d4 = RangeRef(1000, 1000);
  command.d7 = 500.0;
  job.Add(401, 0x7410).flags = 0x60;
  job.ProcessEnd(500);
  job.End();
  job.Write(home);
  return home;
}

void BM_SurfacePass(benchmark::State& state) {
  const int stations = static_cast<int>(state.range(0));
  const fs::path home = PrepareJob(stations);
  for (auto _ : state) benchmark::DoNotOptimize(testsupport::RunJobFiles(home));
  const double points = static_cast<double>(stations) * (kProfileLines + 1);
  state.counters["points"] = points;
  state.counters["ns_per_point"] =
      benchmark::Counter(points * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SurfacePass)->Arg(99)->Arg(990)->Unit(benchmark::kMillisecond);

// rs274 reading the program the surface pass wrote.
void BM_Rs274ReadsTheProgram(benchmark::State& state) {
  const fs::path home = PrepareJob(static_cast<int>(state.range(0)));
  testsupport::TimeRs274Reading(state, testsupport::RunJobFiles(home), "T1 P1 D10 ;", home);
}
BENCHMARK(BM_Rs274ReadsTheProgram)->Arg(99)->Arg(990)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
