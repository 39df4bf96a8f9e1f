// The surface records of 63 surfaces (32 GL surfaces of 16 sections measured
// along one plane curve, 31 SPACE surfaces of 32 sections) over a curve of
// 10 000 and of 100 000 figures, against the same build without surfaces
// plus a plain loop that sums the curve's figure lengths once per GL surface
// and writes the same surface records; and the R-point lengths of a fillet
// with 16 R points against one plain walk of the guide. Both should stay
// within twice their baseline (one walk per curve, not per section), and the
// time per figure at 100 000 within 1.2 times that at 10 000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/drawing/curve_measures.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/paths.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace {

using namespace dorn;
using namespace dorn::test;

constexpr std::int32_t kPlaneCurve = 601;
constexpr int kGlSurfaces = 32, kSpaceSurfaces = 31;
constexpr int kGlSections = 16, kSpaceSections = 32;

// A zigzag of `figures` lines along X, 1 mm apart.
std::vector<Point> Zigzag(int figures) {
  std::vector<Point> points;
  for (int i = 0; i <= figures; ++i) points.push_back({static_cast<double>(i), (i % 2) * 0.5});
  return points;
}

struct Drawing : CamDataTest {
  void TestBody() override {}
  explicit Drawing(int figures) : figures_(figures) {
    SetUp();
    AddLineCurve(kPlaneCurve, Zigzag(figures));
    for (int i = 0; i < kSpaceSections; ++i) AddLineCurve(700 + i, {{0, 10.0 + i}, {10, 10.0 + i}});
    for (int n = 0; n < kGlSurfaces + kSpaceSurfaces; ++n) {
      SurfaceDefinition s = ResetSurfaceDefinition();
      s.key = 4000 + 100 * n;
      const bool gl = n < kGlSurfaces;
      s.kind = static_cast<std::int32_t>(gl ? SurfaceKind::Gl : SurfaceKind::Space);
      s.mode = gl ? 0x1001 : 0x1004;
      s.option = 1;
      s.baseLine1 = gl ? 700 : kPlaneCurve;
      s.baseLine2 = kPlaneCurve;
      const int sections = gl ? kGlSections : kSpaceSections;
      for (int i = 0; i < sections; ++i) {
        s.curvesA[i] = 700 + i;
        // Section points spread along the plane curve, on its figures.
        const int at = figures * (i + 1) / (sections + 1);
        s.x[i] = at;
        s.y[i] = (at % 2) * 0.5;
      }
      g_surfaceSlots[static_cast<std::size_t>(n)] = s;
      g_surfaceIndexTable.records[static_cast<std::size_t>(n)] =
          DefinitionIndexRecord{kIndexRecordSurface, s.key, n, s.kind, "S"};
    }
    surfaceCount_ = kGlSurfaces + kSpaceSurfaces;
    g_surfaceIndexTable.count = surfaceCount_;
  }
  ~Drawing() override { TearDown(); }
  using CamDataTest::Build;
  using CamDataTest::builder_;
  int figures_;
  int surfaceCount_;
};

// One drawing at a time: the program state is one. It goes before the
// program's statics do (main below).
std::unique_ptr<Drawing> drawing;

Drawing& Shared(int figures) {
  if (!drawing || drawing->figures_ != figures) {
    drawing.reset();
    drawing = std::make_unique<Drawing>(figures);
  }
  return *drawing;
}

// The builder the records are written with.
CCamDataBuilder& Builder(Drawing& d) {
  if (!d.builder_) d.Build();
  return *d.builder_;
}

// The plain walk: every figure of the curve read and its length summed.
double SumOfLengths(std::int32_t key) {
  const CurveRecord& curve = g_curveTable[static_cast<std::size_t>(FindCurveByKey(key))];
  double sum = 0.0;
  for (int i = curve.first; i < curve.end; ++i) {
    GetFigure(kTableCurves, i);
    sum += std::hypot(g_curFigure.end.x - g_curFigure.start.x, g_curFigure.end.y - g_curFigure.start.y);
  }
  return sum;
}

void BM_SurfaceRecords(benchmark::State& state) {
  Drawing& d = Shared(static_cast<int>(state.range(0)));
  g_surfaceIndexTable.count = d.surfaceCount_;
  CCamDataBuilder& b = Builder(d);
  for (auto _ : state) {
    b.WriteSurfaceGroupsOnly();
    benchmark::DoNotOptimize(b.Elements().data());
  }
  state.counters["records"] = static_cast<double>(b.Elements().size());
  state.counters["per_figure_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * d.figures_,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SurfaceRecords)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlainLengthsAndSameRecords(benchmark::State& state) {
  Drawing& d = Shared(static_cast<int>(state.range(0)));
  g_surfaceIndexTable.count = d.surfaceCount_;
  CCamDataBuilder& b = Builder(d);
  b.WriteSurfaceGroupsOnly();
  const std::vector<handover::NcElement> surfaceRecords = b.Elements();
  std::vector<handover::NcElement> written;
  for (auto _ : state) {
    double sum = 0.0;
    for (int n = 0; n < kGlSurfaces; ++n) sum += SumOfLengths(kPlaneCurve);
    benchmark::DoNotOptimize(sum);
    written.clear();
    for (const handover::NcElement& e : surfaceRecords) written.push_back(e);
    benchmark::DoNotOptimize(written.data());
  }
  state.counters["per_figure_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * d.figures_,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLengthsAndSameRecords)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FilletRPoints(benchmark::State& state) {
  Drawing& d = Shared(static_cast<int>(state.range(0)));
  g_surfaceFlow.curveLengths = [](int curve, std::span<const Vec2> points, std::span<double> lengths) {
    CurveLengthsToPoints(curve, points, kStopAtFirst, lengths);
  };
  SurfaceDefinition fillet = ResetSurfaceDefinition();
  fillet.kind = static_cast<std::int32_t>(SurfaceKind::Fillet);
  fillet.baseLine1 = kPlaneCurve;
  for (int i = 0; i < 16; ++i) {
    const int at = d.figures_ * (i + 1) / 17;
    fillet.x[i] = at, fillet.y[i] = (at % 2) * 0.5, fillet.x[16 + i] = 2.0;
  }
  for (auto _ : state) {
    g_curSurface = fillet;
    ComputeFilletRPoints();
    benchmark::DoNotOptimize(g_curSurface.y[31]);
  }
  state.counters["per_figure_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * d.figures_,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FilletRPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlainGuideWalk(benchmark::State& state) {
  Drawing& d = Shared(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SumOfLengths(kPlaneCurve));
  state.counters["per_figure_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * d.figures_,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainGuideWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  drawing.reset();
  return 0;
}
