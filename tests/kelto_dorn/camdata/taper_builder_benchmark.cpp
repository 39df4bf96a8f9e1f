// CreateCamData for taper definitions (four contours of 50 lines each, one
// step) against plane contour definitions on the same curves, with 50 and
// with 500 definitions: a taper's build should cost about what a plane
// contour's does (at most 1.2 times), and the time per definition should
// not grow with their number (at 500 within 1.5 times of that at 50).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace {

using namespace dorn;
using namespace dorn::test;

constexpr int kContours = 4;
constexpr int kLinesPerContour = 50;

struct Drawing : CamDataTest {
  void TestBody() override {}
  Drawing(std::int32_t kind, int definitions) {
    SetUp();
    for (int c = 0; c < kContours; ++c) {
      std::vector<Point> points;
      for (int i = 0; i <= kLinesPerContour; ++i) points.push_back({i * 2.0 + c * 150.0, (i % 2) * 3.0});
      AddLineCurve(1000 + c, points);
    }
    for (int n = 0; n < definitions; ++n) {
      MachiningDefinition d = MakePlaneContour(1000);
      d.kind = kind;
      d.number = 10000 + 100 * n;
      for (int c = 1; c < kContours; ++c) {
        d.curves[c] = d.curves[0];
        d.curves[c].key = 1000 + c;
      }
      StoreDefinition(d, "TAPER");
    }
    OrderAllItems();
  }
  ~Drawing() override { TearDown(); }
  using CamDataTest::Build;
};

// One drawing at a time: the fixture owns the program's global state. It
// is torn down before main returns, while the backend it installed is there.
std::unique_ptr<Drawing> g_drawing;
std::pair<std::int32_t, int> g_made{0, 0};

Drawing& DrawingOf(std::int32_t kind, int definitions) {
  if (!g_drawing || g_made != std::pair{kind, definitions}) {
    g_drawing.reset();
    g_drawing = std::make_unique<Drawing>(kind, definitions);
    g_made = {kind, definitions};
  }
  return *g_drawing;
}

void Run(benchmark::State& state, std::int32_t kind) {
  const int definitions = static_cast<int>(state.range(0));
  Drawing& d = DrawingOf(kind, definitions);
  for (auto _ : state) {
    const CamBuildResult r = d.Build();
    if (!r.written || !r.skipped.empty()) state.SkipWithError("the build failed or left definitions out");
    benchmark::DoNotOptimize(r.elements);
  }
  state.counters["per_definition"] =
      benchmark::Counter(static_cast<double>(definitions), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void BM_TaperDefinitions(benchmark::State& state) { Run(state, static_cast<std::int32_t>(MachiningKind::Taper)); }
void BM_PlaneContourDefinitions(benchmark::State& state) {
  Run(state, static_cast<std::int32_t>(MachiningKind::PlaneContour));
}
BENCHMARK(BM_TaperDefinitions)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaneContourDefinitions)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_drawing.reset();
  benchmark::Shutdown();
  return 0;
}
