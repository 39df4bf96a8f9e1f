// Replaying 200 000 display records into four panes at 1920 x 1080 (the
// projection, clipping and polyline buffers of the panes included), against
// drawing the same polylines straight through the raster device context.
// The replay may cost at most 1.2 times the straight drawing; both sides
// also run at ten times the records to show the time per record holds.
// On a shared machine compare them pair by pair: ReplayBesideStraight takes
// turns with the straight drawing inside one loop, times each with the
// thread's processor clock and reports replay_over_straight (run with
// --benchmark_repetitions and quote the median). ReplayAlone replays into a
// context that draws nothing: the panes' own share, to profile.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "kelto_qup/shell/display_window.h"
#include "kelto_qup/shell/path_panes.h"
#include "platform/qt/qt_backend.h"
#include "platform/recording_context.h"

namespace {

using namespace qup::shell;

constexpr platform::Size kScreen{1920, 1080};

void EnsureApplication() {
  static bool done = false;
  if (done) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "qup_pane_replay_benchmark";
  static char* argv[] = {name, nullptr};
  platform::qt::InstallQtBackend(argc, argv);
  done = true;
}

// A pocketing path: passes of short cutting moves across a 120 x 80 mm
// stock at falling depths, a rapid and a tool change every 5000 records.
std::vector<handover::CDisplayRecord> Records(int count) {
  std::vector<handover::CDisplayRecord> r(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int pass = i / 400, step = i % 400;
    handover::CDisplayRecord& rec = r[static_cast<std::size_t>(i)];
    rec.kind = (i % 5000 == 0) ? -1 : 1;
    rec.colorWord = static_cast<std::uint16_t>(1 + (i / 5000) % 20);
    const double t = step / 400.0;
    rec.x = static_cast<float>(-60.0 + 120.0 * ((pass % 2) ? 1.0 - t : t));
    rec.y = static_cast<float>(-40.0 + 80.0 * (pass % 100) / 100.0 + 0.3 * std::sin(step * 0.2));
    rec.z = static_cast<float>(-0.05 * (pass / 100));
  }
  return r;
}

struct Scene {
  Scene() : colors(handover::DefaultColorTable(kBuiltInPalette)), pens(MakePenTable(colors)), panes(colors, pens) {
    panes.lib = DefaultDrawingState();
    panes.Graphic().paneWord = 1;
    for (double& z : panes.Graphic().scale) z = 400.0;
  }
  explicit Scene(int count) : Scene() { records = Records(count); }
  void Replay(platform::DeviceContext& dc) {
    panes.Setup(kScreen, 0);
    for (std::size_t i = 0; i < records.size(); ++i) panes.Replay(dc, records[i], i == 0);
    panes.Flush(dc);
  }
  handover::ColorTable colors;
  PenTable pens;
  PathPanes panes;
  std::vector<handover::CDisplayRecord> records;
};

void ReplayIntoFourPanes(benchmark::State& state) {
  EnsureApplication();
  Scene scene(static_cast<int>(state.range(0)));
  auto dc = platform::qt::CreateRasterContext(kScreen, 0x080808);
  for (auto _ : state) scene.Replay(*dc);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReplayIntoFourPanes)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

// A context that draws nothing: what a replay costs beside the drawing
// (projection, clipping and the polyline buffers).
class DiscardingContext : public platform::RecordingContext {
 public:
  DiscardingContext() : RecordingContext(kScreen) {}
  void LineTo(platform::Point p) override { MoveTo(p); }
  void Polyline(const std::vector<platform::Point>& points) override { benchmark::DoNotOptimize(points.data()); }
};

void ReplayAlone(benchmark::State& state) {
  EnsureApplication();
  Scene scene(static_cast<int>(state.range(0)));
  DiscardingContext dc;
  for (auto _ : state) scene.Replay(dc);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReplayAlone)->Arg(200000)->Unit(benchmark::kMillisecond);

// The polylines a replay draws, captured once.
std::shared_ptr<std::vector<platform::Primitive>> Captured(Scene& scene) {
  auto log = std::make_shared<std::vector<platform::Primitive>>();
  platform::RecordingContext recorder(kScreen, log);
  scene.Replay(recorder);
  return log;
}

void DrawStraight(platform::DeviceContext& dc, const std::vector<platform::Primitive>& log) {
  for (const platform::Primitive& p : log) {
    dc.SelectPen(p.pen);
    if (p.kind == platform::PrimitiveKind::Polyline) {
      dc.Polyline(p.points);
    } else if (p.kind == platform::PrimitiveKind::Line) {
      dc.MoveTo(p.points[0]);
      dc.LineTo(p.points[1]);
    }
  }
}

void SamePolylinesStraightThroughTheContext(benchmark::State& state) {
  EnsureApplication();
  Scene scene(static_cast<int>(state.range(0)));
  const auto log = Captured(scene);
  auto dc = platform::qt::CreateRasterContext(kScreen, 0x080808);
  for (auto _ : state) DrawStraight(*dc, *log);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SamePolylinesStraightThroughTheContext)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

// The processor time of this thread so far, in seconds.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A replay and the straight drawing of its polylines in turn, into the same
// image, each timed on its own.
void ReplayBesideStraight(benchmark::State& state) {
  EnsureApplication();
  Scene scene(static_cast<int>(state.range(0)));
  const auto log = Captured(scene);
  auto dc = platform::qt::CreateRasterContext(kScreen, 0x080808);
  double replay = 0, straight = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    scene.Replay(*dc);
    const double t1 = ThreadSeconds();
    DrawStraight(*dc, *log);
    straight += ThreadSeconds() - t1;
    replay += t1 - t0;
  }
  state.counters["replay_over_straight"] = straight > 0 ? replay / straight : 0;
  // Each side's processor time per pass, in milliseconds.
  const double passes = static_cast<double>(state.iterations());
  state.counters["replay_ms"] = replay * 1e3 / passes;
  state.counters["straight_ms"] = straight * 1e3 / passes;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReplayBesideStraight)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
