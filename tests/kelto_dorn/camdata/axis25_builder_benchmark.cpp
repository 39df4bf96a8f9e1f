// CreateCamData for 2 and for 20 2.5-axis definitions of 8 steps each, over
// 79 traverse lines or a compound of 32 members, against writing the same
// records with the shared record writers alone. Per definition, 20 should
// cost no more than 1.2 x what 2 cost: nothing in the build may grow with
// the number of definitions already written. (One such definition writes
// about 3 900 records, or 1 600 as a compound: 100 of them would pass the
// hand-over's 98 560 records, which the build refuses.)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "platform/record_file.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace {

using namespace dorn;
using namespace dorn::test;

constexpr int kSteps = 8;
constexpr int kTraverseItems = 79;
constexpr int kCompoundMembers = 32;

// A drawing of `definitions` 2.5-axis definitions over the same lines,
// plain (79 items) or as a compound (32 members).
struct Drawing : CamDataTest {
  void TestBody() override {}
  Drawing(int definitions, bool compound) {
    SetUp();
    // The drawing's curve table holds 1024 curves: the definitions share
    // their lines.
    const int items = compound ? kCompoundMembers : kTraverseItems;
    for (int i = 0; i < items; ++i) AddLineCurve(1000 + i, {{i * 2.0, 0.0}, {i * 2.0 + 1.5, 0.0}});
    for (int c = 0; c < definitions; ++c) {
      MachiningDefinition d = MakePlaneContour(0);
      d.kind = 0xD000;
      d.number = 10000 + 1000 * c;
      for (int i = 0; i < items; ++i) {
        d.curves[i] = CurveListItem{compound ? 2 : 1, 1000 + i, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
      }
      for (int s = 1; s < kSteps; ++s) {
        d.stepTools[s] = d.stepTools[0];
        d.steps[s] = d.steps[0];
      }
      StoreDefinition(d, "AXIS25");
    }
    OrderAllItems();
  }
  ~Drawing() override { TearDown(); }
  using CamDataTest::Build;
  using CamDataTest::builder_;
};

// One drawing alive at a time: each sets up its own program folder. The
// last one stays to the end (its backend is gone before static objects die).
Drawing& Shared(int definitions, bool compound) {
  static Drawing* drawing = nullptr;
  static std::pair<int, bool> made{-1, false};
  if (made != std::make_pair(definitions, compound)) {
    delete drawing;
    drawing = new Drawing(definitions, compound);
    made = {definitions, compound};
  }
  return *drawing;
}

void BM_CreateCamData(benchmark::State& state) {
  const int definitions = static_cast<int>(state.range(0));
  Drawing& d = Shared(definitions, state.range(1) != 0);
  for (auto _ : state) {
    const CamBuildResult r = d.Build();
    if (!r.written) state.SkipWithError(r.failure.c_str());
    benchmark::DoNotOptimize(r.elements);
  }
  state.counters["elements"] = static_cast<double>(d.builder_->Elements().size());
  state.counters["per_definition"] =
      benchmark::Counter(static_cast<double>(definitions), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateCamData)->ArgsProduct({{2, 20}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_WriteSameRecords(benchmark::State& state) {
  const int definitions = static_cast<int>(state.range(0));
  Drawing& d = Shared(definitions, state.range(1) != 0);
  d.Build();
  for (auto _ : state) WriteSameRecordsTogether(*d.builder_);
}
BENCHMARK(BM_WriteSameRecords)->ArgsProduct({{2, 20}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
