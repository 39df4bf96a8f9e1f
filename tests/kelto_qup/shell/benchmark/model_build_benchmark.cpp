// The model build of start mode 40 against a plain loop over the same
// points: a cone and two planes at resolution 4, the builder (sampling,
// combining, pane calls, strips written) against a loop that makes the same
// height questions and writes the same records a strip at a time. The
// build may cost at most twice the loop. The growth cases compare the time
// per point of a rotation surface of 10 and 100 section lines and of a
// guide-curve sweep on guides of 100 and 1000 elements: the larger may cost
// at most 1.2 times the smaller per point. A contour-driven surface of two
// base lines, its heights from the element stepper at every point and asked
// again by a plane over it, is built at two resolutions, a hundred times
// more points at the finer: a build allocates its buffers and a few more as
// its rows and strips grow, never per point (the stepper keeps what it
// builds of a surface), so its allocations stay about the same.
//
// Every iteration is a whole build, with its strip buffers and curves made
// afresh, as the companion makes them once per start. The C library would
// hand their memory back to the system after each build and fault it in
// again at the next, a cost of the repeated build (large on a virtual
// machine) and not of one: the process keeps its memory here.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/shell/model_builder.h"
#include "tests/support/allocation_count.h"

namespace {

namespace fs = std::filesystem;
using handover::ModelPointRecord;
using qup::shell::ModelBuilder;

// A host that draws nothing and never stops the build.
class QuietHost final : public qup::RunHost {
 public:
  void ShowErrorBox(std::string_view) override {}
  int AddListLine(std::string_view) override { return 0; }
  void SelectListLine(int) override {}
  void DeleteListLine(int) override {}
  void PumpMessages() override {}
};

double Range(int a, int b) { return qup::JoinFixedPoint(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)); }

struct Job {
  std::vector<handover::NcElement> elements;
  handover::QupSettings steps;
  int Add(int number, int code) {
    handover::NcElement e{};
    e.number = number;
    e.code = code;
    elements.push_back(e);
    return static_cast<int>(elements.size()) - 1;
  }
  int Line(double x0, double y0, double x1, double y1) {
    const int i = Add(static_cast<int>(elements.size()) + 1, 0x1200);
    handover::NcElement& e = elements[static_cast<std::size_t>(i)];
    const double l = std::hypot(x1 - x0, y1 - y0);
    e.d2 = (x1 - x0) / l, e.d3 = (y1 - y0) / l, e.d4 = x1, e.d5 = y1, e.d6 = x0, e.d7 = y0;
    return i;
  }
  Job() {
    for (auto& row : steps.rows) row = {0, 0, 0, 2, 0};
    Line(0, 0, 1, 0);
  }
  void Load(qup::RunContext& run) const {
    run.elements.Grow(static_cast<int>(elements.size()) + 8);
    for (std::size_t i = 0; i < elements.size(); ++i) run.elements[static_cast<int>(i)] = elements[i];
    run.elements.ElementCount = static_cast<int>(elements.size());
  }
};

// A cone of `lines` section lines of 4 (z rises 2 per line) about the origin.
int Cone(Job& job, int key, int lines) {
  const int first = static_cast<int>(job.elements.size());
  for (int i = 0; i < lines; ++i) job.Line(10 + 4.0 * i, 2.0 * i, 14 + 4.0 * i, 2.0 * i + 2.0);
  const int s = job.Add(key, qup::shell::kRotationSurface);
  job.elements[static_cast<std::size_t>(s)].d1 = Range(first, first + lines - 1);
  return s;
}

// A plane z = a x + b over -60 .. 60 in X and Y (the YZ form: its guide
// drawn along Y, level).
void Plane(Job& job, int key, double a, double b) {
  const int guide = job.Line(-60, 0, 60, 0);
  const int section = job.Line(-60, -60 * a + b, 60, 60 * a + b);
  const int s = job.Add(key, qup::shell::kSweepYz);
  job.elements[static_cast<std::size_t>(s)].d4 = Range(guide, guide);
  job.elements[static_cast<std::size_t>(s)].d1 = Range(section, section);
}

// A plan curve of `pieces` lines of 1 turning a little each, the level
// guide developed along it, and a section of 20.
void GuideSweep(Job& job, int key, int pieces) {
  const int first = static_cast<int>(job.elements.size());
  double x = 0, y = 0, a = 0;
  for (int i = 0; i < pieces; ++i) {
    const double nx = x + std::cos(a), ny = y + std::sin(a);
    job.Line(x, y, nx, ny);
    x = nx, y = ny, a += 0.001;
  }
  const int guide = job.Line(0, 0, pieces, 0);
  const int section = job.Line(-10, 1, 10, 1);
  const int s = job.Add(key, qup::shell::kSweepXz);
  auto& e = job.elements[static_cast<std::size_t>(s)];
  e.d4 = Range(guide, guide);
  e.d2 = Range(first, first + pieces - 1);
  e.d1 = Range(section, section);
  e.flags = 0x10;
}

// A surface of two base lines over X 0 .. 60: the base line Y 0 at Z 0 and
// the line (0, 20)-(60, 40) at Z -10, a straight section between them.
void TwoBaseLines(Job& job, int key) {
  const int first = job.Line(0, 0, 60, 0);
  const int second = job.Line(0, 20, 60, 40);
  const int section = job.Line(0, 0, 10, 0);
  auto baseZ = [&](int line, double z) {
    const int i = job.Add(static_cast<int>(job.elements.size()) + 1, 0x5700);
    auto& e = job.elements[static_cast<std::size_t>(i)];
    e.flags = 0x100, e.d4 = Range(line, line), e.d5 = z;
    return i;
  };
  const int z = baseZ(first, 0.0);
  baseZ(second, -10.0);
  const int s = job.Add(key, qup::shell::kContourSurface);
  auto& e = job.elements[static_cast<std::size_t>(s)];
  e.flags = 1, e.d4 = Range(z, z + 1), e.d1 = Range(section, section);
}

fs::path ModelPath() {
  static const fs::path p = fs::temp_directory_path() / ("kelto_model_benchmark_" + std::to_string(::getpid()));
  return p;
}

// The job loaded into a run context, as the companion's job load leaves it
// before the build (loading is not the build's time).
struct LoadedJob {
  explicit LoadedJob(const Job& job) : run(host) { job.Load(run); }
  QuietHost host;
  qup::RunContext run;
};

// Builds the job once; the number of points written.
long Build(qup::RunContext& run, const Job& job) {
  handover::ModelStripWriter writer(ModelPath());
  ModelBuilder builder(run, &writer);
  builder.RunModelSteps(job.steps);
  writer.Finish();
  return static_cast<long>(fs::file_size(ModelPath()) / sizeof(ModelPointRecord));
}

Job ThreeSteps() {
  Job job;
  Cone(job, 900, 10);
  Plane(job, 901, 0.0, 8.0);
  Plane(job, 902, 0.1, 4.0);
  job.steps.rows[0] = {900, 4, 1, 3, 0};
  job.steps.rows[1] = {901, 4, 1, 4, 0};
  job.steps.rows[2] = {902, 4, 1, 5, 0};
  return job;
}

void ModelBuildThreeSteps(benchmark::State& state) {
  const Job job = ThreeSteps();
  LoadedJob loaded(job);
  long points = 0;
  for (auto _ : state) points = Build(loaded.run, job);
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(ModelBuildThreeSteps)->Unit(benchmark::kMillisecond);

// The same points as the build wrote them, each asked the other two rows'
// heights, made into records and written a strip at a time.
void PlainLoopOverTheSamePoints(benchmark::State& state) {
  const Job job = ThreeSteps();
  {
    LoadedJob loaded(job);
    Build(loaded.run, job);
  }
  std::vector<std::vector<ModelPointRecord>> strips;
  {
    handover::ModelStripReader reader(ModelPath());
    std::vector<ModelPointRecord> buffer(handover::kModelStripBuffer);
    while (const int n = reader.Next(std::span<ModelPointRecord, handover::kModelStripBuffer>(buffer)))
      strips.emplace_back(buffer.begin(), buffer.begin() + n);
  }
  QuietHost host;
  qup::RunContext run(host);
  job.Load(run);
  ModelBuilder builder(run, nullptr);
  builder.RunModelSteps(job.steps);
  std::vector<ModelPointRecord> out(handover::kModelStripBuffer);
  long points = 0;
  for (auto _ : state) {
    std::FILE* f = std::fopen(ModelPath().c_str(), "wb");
    points = 0;
    for (std::size_t s = 0; s < strips.size(); ++s) {
      const int own = strips[s][0].colour - 3;
      std::size_t n = 0;
      for (const ModelPointRecord& r : strips[s]) {
        double z = r.slot[0].z;
        for (int row = 0; row < 3; ++row) {
          double h = 0.0;
          if (row != own && builder.SurfaceHeightAt(r.slot[0].x, r.slot[0].y, row, h) && h > z) z = h;
        }
        out[n] = handover::MakeModelPoint(r.slot[0].x, r.slot[0].y, z, r.slot[0].nx, r.slot[0].ny, r.slot[0].nz);
        out[n].count = static_cast<int>(strips[s].size());
        ++n;
      }
      std::fwrite(out.data(), sizeof(ModelPointRecord), n, f);
      points += static_cast<long>(n);
    }
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(PlainLoopOverTheSamePoints)->Unit(benchmark::kMillisecond);

void RotationSectionOfLines(benchmark::State& state) {
  Job job;
  Cone(job, 900, static_cast<int>(state.range(0)));
  job.steps.rows[0] = {900, 2, 1, 3, 0};
  LoadedJob loaded(job);
  long points = 0;
  for (auto _ : state) points = Build(loaded.run, job);
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(RotationSectionOfLines)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void GuideCurveSweepOfElements(benchmark::State& state) {
  Job job;
  GuideSweep(job, 900, static_cast<int>(state.range(0)));
  job.steps.rows[0] = {900, 7, 1, 3, 0};
  LoadedJob loaded(job);
  long points = 0;
  for (auto _ : state) points = Build(loaded.run, job);
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(GuideCurveSweepOfElements)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The surface of two base lines and a plane at Z -2 over it (which asks its
// height at every one of its points), at the resolution given: the
// allocations of one build and per point. Each build is the first in a run
// context loaded afresh (outside the time and the count), as the companion
// builds once per start: what the stepper keeps of a surface is made anew.
void ContourRowsOfTwoBaseLines(benchmark::State& state) {
  Job job;
  TwoBaseLines(job, 900);
  Plane(job, 901, 0.0, -2.0);
  const int resolution = static_cast<int>(state.range(0));
  job.steps.rows[0] = {900, resolution, 1, 3, 0};
  job.steps.rows[1] = {901, resolution, 1, 4, 0};
  long points = 0, allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto loaded = std::make_unique<LoadedJob>(job);
    const long before = testsupport::AllocationCount();
    state.ResumeTiming();
    points = Build(loaded->run, job);
    state.PauseTiming();
    allocations += testsupport::AllocationCount() - before;
    loaded.reset();
    state.ResumeTiming();
  }
  const double perBuild = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["points"] = static_cast<double>(points);
  state.counters["allocations_per_build"] = perBuild;
  state.counters["allocations_per_point"] = perBuild / static_cast<double>(points);
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(ContourRowsOfTwoBaseLines)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
