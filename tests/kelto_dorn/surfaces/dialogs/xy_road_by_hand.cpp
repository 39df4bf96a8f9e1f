// By hand: an XY surface defined in the real Kelto_Dorn on the desktop
// backend, as a user would: the command, a click on the base line and on the
// feed line in the view, a Z typed in the Z dialog, "登録" in the XY dialog.
// The screen is grabbed at each stage (screen_grab beside this program).
//   xvfb-run -a -s "-screen 0 1600x1000x24" xy_road_by_hand <folder for the pictures>
// Not a test of the suite: it needs a display.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/app/view_transform.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/window/app_instance.h"
#include "kelto_dorn/window/kel_view.h"
#include "kelto_dorn/window/program.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using namespace dorn;

namespace {

fs::path g_pictures;
fs::path g_grabber;
int g_shot = 0;

// Lets the window draw, then grabs the screen.
void Grab(const char* what) {
  for (int i = 0; i < 40; ++i) {
    platform::PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  const fs::path file = g_pictures / ("xy_road_" + std::to_string(++g_shot) + "_" + what + ".png");
  const std::string command = "'" + g_grabber.string() + "' '" + file.string() + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "no picture %s\n", file.c_str());
  std::printf("%s\n", file.c_str());
  std::fflush(stdout);
}

void AddLineCurve(std::int32_t key, Vec2 a, Vec2 b) {
  CurveRecord c;
  c.key = key;
  c.colour = 4;
  c.first = GetFigureCount(kTableCurves);
  g_figureTableSelector = kTableCurves;
  ClearCurrentFigure();
  g_curFigure.kind = kKindLine;
  g_curFigure.start = a;
  g_curFigure.end = b;
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  g_curFigure.dir = {(b.x - a.x) / length, (b.y - a.y) / length};
  AppendFigure(0);
  c.end = GetFigureCount(kTableCurves);
  platform::SetFieldText(c.name, "C" + std::to_string(key));
  g_curveTable[static_cast<std::size_t>(g_curveCount++)] = c;
  g_figureTableSelector = 0;
}

void ClickAt(CKelApp& app, Vec2 point) {
  UpdateViewTransform();
  platform::MouseEvent e;
  e.position = WorldToScreenRaw(point.x, point.y);
  e.action = platform::MouseAction::LeftDown;
  app.View().OnMouse(e);
  e.action = platform::MouseAction::LeftUp;
  app.View().OnMouse(e);
}

void Road(CKelApp& app) {
  AddLineCurve(601, {0, 0}, {60, 0});
  AddLineCurve(602, {-10, -10}, {-10, -50});
  RedrawView();
  Grab("drawing");
  app.Route(32941);
  Grab("command");
  ClickAt(app, {30, 0});
  Grab("base_line");
  // The feed line opens the Z dialog and then the XY dialog, each modal:
  // what answers them waits in the queue.
  platform::PostTask([] {
    platform::Dialog* z = platform::ActiveModalDialog();
    if (z == nullptr) return;
    z->UserType(1008, "12.5");
    Grab("z_dialog");
    // The XY dialog opens once the Z dialog has closed.
    platform::PostTask([] {
      platform::Dialog* xy = platform::ActiveModalDialog();
      if (xy == nullptr) return;
      Grab("xy_dialog");
      xy->UserClick(1047);
    });
    z->UserClick(1043);
  });
  ClickAt(app, {-10, -30});
  Grab("stored");
  std::printf("surfaces %d, key %d, z1 %.3f\n", g_surfaceIndexTable.count, g_surfaceSlots[0].key, g_surfaceSlots[0].z1);
  std::fflush(stdout);
  platform::QuitEventLoop(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder for the pictures>\n", argv[0]);
    return 2;
  }
  g_pictures = fs::absolute(argv[1]);
  fs::create_directories(g_pictures);
  g_grabber = fs::path(argv[0]).parent_path() / "screen_grab";
  const fs::path home = fs::temp_directory_path() / "xy_road_home";
  fs::remove_all(home);
  fs::create_directories(home);
  setenv("KELTO_HOME", home.c_str(), 1);
  ProgramHooks hooks;
  hooks.onShown = [](CKelApp& app) { platform::PostTask([&app] { Road(app); }); };
  int n = 1;
  return RunKeltoDorn(n, argv, hooks);
}
