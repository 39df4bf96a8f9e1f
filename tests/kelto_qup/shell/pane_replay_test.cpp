// The replay of a display list into the panes draws exactly what it drew
// when these digests were taken: every polyline, point mark and dotted rapid
// with its points and pen, in every pane layout and drawing state. A change
// made for speed must leave each digest as it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kelto_qup/shell/display_window.h"
#include "kelto_qup/shell/path_panes.h"
#include "platform/recording_context.h"

namespace qup::shell::test {
namespace {

// A display list that visits what the panes must handle: passes of short
// cuts that run out of the panes and back, tool changes, rapids, a drill
// straight down (a point in the X-Y pane), a cut that starts and ends on the
// same pixel, markers without a move, and points no screen can hold.
std::vector<handover::CDisplayRecord> MixedDisplayList() {
  std::vector<handover::CDisplayRecord> list;
  auto add = [&](int kind, int colour, double x, double y, double z) {
    handover::CDisplayRecord r;
    r.kind = static_cast<std::int16_t>(kind);
    r.colorWord = static_cast<std::uint16_t>(colour);
    r.x = static_cast<float>(x), r.y = static_cast<float>(y), r.z = static_cast<float>(z);
    list.push_back(r);
  };
  add(0, 1, -10, -10, 5);
  for (int i = 0; i < 3000; ++i) {
    const int pass = i / 150, step = i % 150;
    const double t = step / 150.0;
    const int colour = 1 + (i / 700) % 30 + ((i / 350) % 2 ? 0x8000 : 0);
    const int kind = (i % 700 == 0) ? -1 : (i % 997 == 0 ? 0 : 1);
    add(kind, colour, -160.0 + 320.0 * ((pass % 2) ? 1.0 - t : t), -90.0 + 9.0 * pass + 2.0 * std::sin(step * 0.3),
        -0.5 * (pass / 4));
    if (i % 450 == 0) add(0xD8F1 - 0x10000, 0, 0, 0, 0);  // a marker: no move
  }
  // A drilled hole: down and up on one X-Y point.
  add(-1, 3, 20, 20, 5);
  add(1, 3, 20, 20, -12);
  add(1, 3, 20, 20, 5);
  // Two ends a hundredth of a pixel apart.
  add(1, 4, 20.001, 20, 5);
  // A run of cuts far outside every pane, then back in.
  add(1, 5, 5000, 5000, 0);
  add(1, 5, 5001, -5000, 0);
  add(1, 5, 0, 0, 0);
  // Points no screen can hold.
  const float inf = std::numeric_limits<float>::infinity();
  add(1, 6, inf, 0, 0);
  add(1, 6, 10, 10, 0);
  add(1, 6, std::numeric_limits<float>::quiet_NaN(), 10, 0);
  add(1, 6, 3e38, -3e38, 3e38);
  add(1, 6, 12, 12, 0);
  add(1, 6, 14, 12, 1);
  return list;
}

std::uint64_t Digest(const std::vector<platform::Primitive>& log) {
  std::uint64_t h = 1469598103934665603ull;
  for (const platform::Primitive& p : log) {
    for (const char c : platform::Describe(p) + "\n") {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
  }
  return h;
}

TEST(PaneReplayTest, EveryLayoutDrawsWhatItDrewBefore) {
  const handover::ColorTable colors = handover::DefaultColorTable(kBuiltInPalette);
  const PenTable pens = MakePenTable(colors);
  const std::vector<handover::CDisplayRecord> list = MixedDisplayList();
  struct Case {
    const char* name;
    bool fourPanes;
    int plane;
    double zoom;
    bool rapidsHidden;
    bool running;
    int executionMode;
    int dragPane;
    bool tracePaneOnly;
    int colorOffset;
    std::uint64_t digest;
  } cases[] = {
      {"four panes", true, 3, 50, false, false, 0, -1, false, 0, 0x41A944DC404B5C60ull},
      {"four panes zoomed in past the path", true, 3, 400, false, false, 0, -1, false, 0, 0x9020D3A5648D76EBull},
      {"four panes, rapids hidden, colour offset", true, 3, 120, true, false, 0, -1, false, 7, 0x1E9A6A5AFF1F9422ull},
      {"four panes during a run", true, 3, 120, false, true, 0, -1, false, 0, 0x30366ACEB9206429ull},
      {"four panes, step by step", true, 3, 120, false, true, 2, -1, false, 0, 0x591DACB06956E501ull},
      {"four panes, dragging in pane 3", true, 3, 120, false, false, 0, 3, false, 0, 0xBE9A390CDD6DD7F6ull},
      {"four panes, trace pane only", true, 3, 120, false, false, 0, -1, true, 0, 0x75AB851EEE734A1Cull},
      {"one pane X-Y", false, 0, 150, false, false, 0, -1, false, 0, 0x328A0F8DF9AD5FB0ull},
      {"one pane X-Z", false, 1, 150, false, false, 0, -1, false, 0, 0xE55BC0DE12A4AD2Full},
      {"one pane Y-Z", false, 2, 150, false, false, 0, -1, false, 0, 0xCEFA0EFF70EFBD20ull},
      {"one pane arrow view", false, 3, 150, false, false, 0, -1, false, 0, 0xBD389BE455143E8Aull},
  };
  std::string digests;
  for (const Case& k : cases) {
    PathPanes panes(colors, pens);
    panes.lib = DefaultDrawingState();
    panes.Graphic().paneWord = k.fourPanes ? 1 : 0;
    panes.Graphic().viewingPlane = k.plane;
    panes.Graphic().rapidDisplay = k.rapidsHidden ? 1 : 0;
    for (double& z : panes.Graphic().scale) z = k.zoom;
    panes.Graphic().centreX[2] = 7.0;
    panes.Graphic().centreY[4] = -5.0;
    panes.running = k.running;
    panes.executionMode = k.executionMode;
    panes.dragPane = k.dragPane;
    panes.tracePaneOnly = k.tracePaneOnly;
    panes.colorOffset = k.colorOffset;
    auto log = std::make_shared<std::vector<platform::Primitive>>();
    platform::RecordingContext dc({1024, 700}, log);
    panes.Setup({1024, 700}, 40);
    for (std::size_t i = 0; i < list.size(); ++i) panes.Replay(dc, list[i], i == 0);
    panes.Flush(dc);
    const std::uint64_t digest = Digest(*log);
    EXPECT_EQ(digest, k.digest) << k.name << ": " << log->size() << " primitives";
    char line[160];
    std::snprintf(line, sizeof line, "      %s: 0x%016llXull\n", k.name, static_cast<unsigned long long>(digest));
    digests += line;
  }
  if (HasFailure()) std::printf("%s", digests.c_str());
}

}  // namespace
}  // namespace qup::shell::test
