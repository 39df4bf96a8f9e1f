// A dome (a sphere of R50, 20 high, under a ball R5) machined by model
// machining, its rings 0.5 apart along the profile, at about 20 000,
// 100 000 and (the paired cases) 1 000 000 surface points, from the job
// files to the NC file:
// - with the guard that holds every move off the surface (as it runs),
//   against the same run without it: the guard should cost at most 1.3
//   times the run it guards;
// - against writing the same blocks from a list through the block output
//   in a plain loop: the surface pass (placement by the tool's shape, the
//   split of moves that would dip into the surface, the guard) should cost
//   at most 1.5 times that writing;
// and the time per point should not grow with the number of points.
// The *Paired cases time both sides in turns within one loop by processor
// time, so that their ratio holds on a loaded machine.
#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kelto_qup/engine/surface_machining.h"
#include "tests/kelto_dorn/camdata/surface_corpus.h"

namespace {

using namespace dorn;
using namespace dorn::test;

struct DomeJob : SurfaceCorpusTest {
  void TestBody() override {}
  explicit DomeJob(double step) {
    SetUp();
    SurfaceJob j;
    j.name = "dome";
    j.shape = SurfaceShape::kDome;
    j.size = 50.0;
    j.height = 20.0;
    j.toolRadius = 5.0;
    j.corner = 5.0;
    j.pitch = 0.5;
    j.step = step;
    std::string failure;
    prepared = PrepareSurfaceJob(j, failure);
  }
  ~DomeJob() override { TearDown(); }
  void ForgetRecordings() {
    host.pathSteps.clear();
    host.displayRecords.clear();
    host.ClearList();
    host.checkMoves.clear();
    host.figureMoves.clear();
  }
  // The run, with or without the guard; the first error box, or empty.
  std::string RunJob(bool guarded) {
    auto run = LoadInCompanion();
    run->Machining().guardMoves = guarded;
    run->InitNcJob();
    run->StartNcCreation();
    return host.errorBoxes.empty() ? std::string() : host.errorBoxes.front();
  }
  // The moves of the program the run wrote: G00 or G01, X Y Z.
  struct Move {
    bool feed = true;
    std::array<double, 3> at{};
  };
  std::vector<Move> WrittenMoves() const {
    std::vector<Move> moves;
    std::istringstream lines(NcText());
    Move m;
    bool seen = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("G00") != std::string::npos) m.feed = false;
      if (line.find("G01") != std::string::npos) m.feed = true;
      bool axis = false;
      for (int a = 0; a < 3; ++a) {
        const std::size_t at = line.find("XYZ"[a]);
        if (at == std::string::npos) continue;
        m.at[static_cast<std::size_t>(a)] = std::stod(line.substr(at + 1));
        axis = true;
      }
      if (axis && (seen || m.feed)) {
        moves.push_back(m);
        seen = true;
      }
    }
    return moves;
  }
  void WriteList(const std::vector<Move>& moves) {
    qup::RunContext run(host);
    run.OpenNcOutput((home() / "LIST.NC").string());
    for (const Move& m : moves) {
      run.output.MotionMode = m.feed ? 1 : 0;
      run.output.TargetX = m.at[0];
      run.output.TargetY = m.at[1];
      run.output.TargetZ = m.at[2];
      run.EmitMove(0);
    }
    run.CloseNcOutput();
  }
  bool prepared = false;
};

// The step along a ring (mm: the base pitch is a distance along the
// surface) for about 20 000, 100 000 and 1 000 000 points. Short enough
// that no move between two points is split on the dome (its sag on R50
// stays under the split's allowance), so the count goes with the step.
double StepFor(int points) { return points >= 1000000 ? 0.0128 : points >= 100000 ? 0.128 : 1.28; }

}  // namespace

std::unique_ptr<DomeJob> g_job;

namespace {
int g_points = 0;

DomeJob& JobOf(int points) {
  if (!g_job || g_points != points) {
    g_job.reset();
    g_job = std::make_unique<DomeJob>(StepFor(points));
    g_points = points;
  }
  return *g_job;
}

void PerPoint(benchmark::State& state, std::size_t points) {
  state.counters["points"] = static_cast<double>(points);
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(points),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void TimeRun(benchmark::State& state, bool guarded) {
  DomeJob& d = JobOf(static_cast<int>(state.range(0)));
  if (!d.prepared) {
    state.SkipWithError("the hand-over was not written");
    return;
  }
  for (auto _ : state) {
    const std::string error = d.RunJob(guarded);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.PauseTiming();
    d.ForgetRecordings();
    state.ResumeTiming();
  }
  PerPoint(state, d.WrittenMoves().size());
}

void BM_DomeGuarded(benchmark::State& state) { TimeRun(state, true); }
BENCHMARK(BM_DomeGuarded)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DomeUnguarded(benchmark::State& state) { TimeRun(state, false); }
BENCHMARK(BM_DomeUnguarded)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SameBlocksFromAList(benchmark::State& state) {
  DomeJob& d = JobOf(static_cast<int>(state.range(0)));
  if (!d.prepared || !d.RunJob(true).empty()) {
    state.SkipWithError("the run did not write its program");
    return;
  }
  const std::vector<DomeJob::Move> moves = d.WrittenMoves();
  for (auto _ : state) {
    d.WriteList(moves);
    state.PauseTiming();
    d.ForgetRecordings();
    state.ResumeTiming();
  }
  PerPoint(state, moves.size());
}
BENCHMARK(BM_SameBlocksFromAList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The processor time of this process so far (s): on a loaded machine the
// wall clock counts the other processes' turns too.
double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Two ways of doing the same work, timed in turns within one loop by the
// processor time each takes: their ratio (first / second) stays steady
// however the machine's load changes between them. The iteration's time is
// the first's.
template <typename First, typename Second>
void Paired(benchmark::State& state, std::size_t points, First first, Second second) {
  double firstSeconds = 0.0, secondSeconds = 0.0;
  for (auto _ : state) {
    const double t0 = ProcessorSeconds();
    if (!first()) {
      state.SkipWithError("the first run stopped");
      return;
    }
    const double t1 = ProcessorSeconds();
    if (!second()) {
      state.SkipWithError("the second run stopped");
      return;
    }
    const double t2 = ProcessorSeconds();
    firstSeconds += t1 - t0;
    secondSeconds += t2 - t1;
    state.SetIterationTime(t1 - t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["points"] = static_cast<double>(points);
  state.counters["ratio"] = secondSeconds > 0.0 ? firstSeconds / secondSeconds : 0.0;
  state.counters["first_us_per_point"] = 1e6 * firstSeconds / n / static_cast<double>(points);
  state.counters["second_us_per_point"] = 1e6 * secondSeconds / n / static_cast<double>(points);
}

// The guarded run against the same run unguarded: ratio at most 1.3.
void BM_GuardedAgainstUnguardedPaired(benchmark::State& state) {
  DomeJob& d = JobOf(static_cast<int>(state.range(0)));
  if (!d.prepared || !d.RunJob(true).empty()) {
    state.SkipWithError("the run did not write its program");
    return;
  }
  const std::size_t points = d.WrittenMoves().size();
  auto run = [&d](bool guarded) {
    const bool clean = d.RunJob(guarded).empty();
    d.ForgetRecordings();
    return clean;
  };
  Paired(state, points, [&] { return run(true); }, [&] { return run(false); });
}
BENCHMARK(BM_GuardedAgainstUnguardedPaired)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The guarded run against writing the blocks it wrote from a list: ratio
// at most 1.5.
void BM_RunAgainstTheSameBlocksPaired(benchmark::State& state) {
  DomeJob& d = JobOf(static_cast<int>(state.range(0)));
  if (!d.prepared || !d.RunJob(true).empty()) {
    state.SkipWithError("the run did not write its program");
    return;
  }
  const std::vector<DomeJob::Move> moves = d.WrittenMoves();
  d.ForgetRecordings();
  Paired(
      state, moves.size(),
      [&] {
        const bool clean = d.RunJob(true).empty();
        d.ForgetRecordings();
        return clean;
      },
      [&] {
        d.WriteList(moves);
        d.ForgetRecordings();
        return true;
      });
}
BENCHMARK(BM_RunAgainstTheSameBlocksPaired)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The drawing goes before the program's own state does.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  g_job.reset();
  benchmark::Shutdown();
  return 0;
}
