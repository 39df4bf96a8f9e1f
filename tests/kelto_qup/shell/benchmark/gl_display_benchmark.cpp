// The 3-D display's frame on an off-screen 1280 x 1024 context.
//  - Kind 1 (tool paths) over 200 000 records of 24 colours in strips of 50,
//    against a plain loop drawing the same points as line strips with the
//    same lights, normals and colours: the display may cost at most 1.5
//    times the plain loop.
//  - Per record, 200 000 records may cost at most 1.5 times 20 000.
//  - The first zig-zag path-model frame (rows built and joined) per point,
//    at 147 452 points at most twice that at 14 745.
// Run by hand with --benchmark_min_time=3 (single frames are noisy on a
// shared machine); compare the times the report prints.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "kelto_qup/shell/companion_colors.h"
#include "kelto_qup/shell/gl_display.h"
#include "kelto_qup/shell/path_panes.h"
#include "platform/gl/offscreen_gl_context.h"
#include "platform/headless/headless_backend.h"
#include "shared/handover/drawing_header.h"

namespace {

using namespace qup::shell;

constexpr platform::Size kScreen{1280, 1024};

// Passes across a 120 x 80 stock, 50 points a strip, a new strip (a move)
// after each, colours 1 to 24 in turn.
std::vector<handover::CDisplayRecord> Records(int count) {
  std::vector<handover::CDisplayRecord> r(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int strip = i / 50, step = i % 50;
    handover::CDisplayRecord& rec = r[static_cast<std::size_t>(i)];
    rec.kind = step == 0 ? 0 : 1;
    rec.colorWord = static_cast<std::uint16_t>(1 + strip % 24);
    rec.x = static_cast<float>(-60.0 + 120.0 * step / 49.0);
    rec.y = static_cast<float>(-40.0 + 80.0 * (strip % 400) / 400.0);
    rec.z = static_cast<float>(-0.02 * (strip / 400) + 0.5 * std::sin(step * 0.3));
    rec.dir[2] = 1.0f;
  }
  return r;
}

struct Scene {
  explicit Scene(int count, int kind = kKindPaths) : records(Records(count)) {
    static bool backend = false;
    if (!backend) platform::headless::InstallHeadlessBackend(), backend = true;
    context = platform::CreateOffscreenGlContext(kScreen).context;
    settings.displayKind = kind;
    PathExtents3 e;
    e.Add(-60, -40, -1);
    e.Add(60, 40, 0.5);
    Set3DViewDirection(settings, 0, e);
    context->MakeCurrent();
    display.InitializeGl(*context);
    display.ResizeGL(kScreen.cx, kScreen.cy);
  }
  ~Scene() { context->DoneCurrent(); }

  handover::ColorTable colors = handover::DefaultColorTable(kBuiltInPalette);
  handover::DrawingHeader header{};
  int shift = 0;
  View3DSettings settings;
  std::vector<handover::CDisplayRecord> records;
  std::unique_ptr<platform::OffscreenGlContext> context;
  GlDisplay display{settings, colors, records, header, shift};
};

void Kind1Frame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  scene.display.SetActive(true);
  for (auto _ : state) scene.display.RenderGL(*scene.context);
  state.counters["ns/record"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(Kind1Frame)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The same points, colours and normals as plain line strips under the same
// camera and lights.
void PlainLineStrips(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const View3DSettings& s = scene.settings;
  for (auto _ : state) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(s.viewAngle, static_cast<double>(kScreen.cx) / kScreen.cy, s.nearClip, s.farClip);
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    scene.display.ApplyLights();
    gluLookAt(s.eye[0], s.eye[1], s.eye[2], s.centre[0], s.centre[1], s.centre[2], s.up[0], s.up[1], s.up[2]);
    int colour = -1;
    bool open = false;
    for (const handover::CDisplayRecord& r : scene.records) {
      if (r.kind <= 0) {
        if (open) glEnd();
        open = false;
      }
      if (r.colorWord != colour) {
        colour = r.colorWord;
        const std::array<float, 3> c = ColourOf(scene.colors, colour, 255);
        glColor3f(c[0], c[1], c[2]);
      }
      if (!open) glBegin(GL_LINE_STRIP), open = true;
      glNormal3f(r.dir[0], r.dir[1], r.dir[2]);
      glVertex3f(r.x, r.y, r.z);
    }
    if (open) glEnd();
    glFlush();
    glFinish();
  }
}
BENCHMARK(PlainLineStrips)->Arg(200000)->Unit(benchmark::kMillisecond);

void FirstZigZagPathModelFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), kKindPathModelZigZag);
  scene.display.SetActive(true);
  for (auto _ : state) {
    scene.display.DropPathModel();
    scene.display.RenderGL(*scene.context);
  }
  state.counters["ns/point"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(FirstZigZagPathModelFrame)->Arg(14745)->Arg(147452)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
