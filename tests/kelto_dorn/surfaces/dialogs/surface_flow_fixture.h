#pragma once
// The whole program without a display, as a user defines surfaces in it:
// the fixture drawing with registered curves added, clicks on the curves and
// on empty space through the real view, and scripted answers of the dialogs
// and prompts the surface commands open.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kelto_dorn/app/figure_record.h"
#include "kelto_dorn/surfaces/surface_definition.h"
#include "platform/headless/dialog_driver.h"
#include "tests/kelto_dorn/window/window_fixture.h"

namespace dorn::test {

// The curves of the fixture: key, and the points of its lines (mm).
struct FixtureCurve {
  std::int32_t key;
  std::vector<Vec2> points;
};
// Keys 601 .. 608; 601 and 603 run along X (a base line, a guide), 602 and
// 604 along Y.
const std::vector<FixtureCurve>& FixtureCurves();

class SurfaceFlowTest : public WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // A menu command as the user chooses it.
  void Command(int id);
  // A click on the middle of the first line of the fixture curve `key`.
  void ClickCurve(std::int32_t key);
  // A click where no curve is.
  void ClickNothing();
  // A click at a drawing point (mm); the point the view takes.
  Vec2 ClickAt(Vec2 point);
  void RightClickNothing();

  // Answers of the prompts and dialogs, in the order they open.
  void TypeValue(const char* value);
  void CancelValue();
  void TypePoint(const char* x, const char* y);
  void PickPointWithMouse();
  void CancelPoint();
  void TypeZ(const char* z);
  void KeepZ();
  // The surface list: the rows clicked one after another, then "選択".
  void ChooseSurfaces(std::vector<int> rows);
  void CancelSurfaceList();
  // The kind dialog `templateId`: `act` drives it, then "登録" unless it ended.
  void InDialog(int templateId, std::function<void(platform::headless::DialogDriver&)> act = {},
                int endButton = 1047);

  // Stored surface `index` and its index record.
  const SurfaceDefinition& Stored(int index) const;
  std::int32_t KeyOf(int index) const;
  std::string NameOf(int index) const;
  // A reset record to fill with what is expected.
  static SurfaceDefinition Expected();
  // Every field of `actual` against `expected`.
  static void ExpectSurface(const SurfaceDefinition& actual, const SurfaceDefinition& expected);

  std::vector<int> prompts;
};

}  // namespace dorn::test
