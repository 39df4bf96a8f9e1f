/*
 * Starts the whole program headless with the fixture drawing, adds eight curves, and records every
 * prompt code the program shows. Clicks go through the current view transform, from drawing
 * millimetres to screen pixels. Each answer helper registers a handler with the backend's
 * WhenDialogOpens. It has to be registered before the command or click that opens that dialog.
 * Results are read back through the index table: position, slot, stored record.
 */
#include "tests/kelto_dorn/surfaces/dialogs/surface_flow_fixture.h"

#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/drawing_hooks.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/view_transform.h"
#include "kelto_dorn/dialogs/prompts.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace dorn::test {

using platform::headless::DialogDriver;

namespace {

// Control ids of the value-input and point-pick dialogs that the answer helpers press and type
// into.
constexpr int kValueOk = 1;
constexpr int kValueEdit = 1008;
constexpr int kPointX = 1015, kPointY = 1016, kPointOk = 1178, kPointMouse = 1002;

// Turns each consecutive pair of points into one line figure in the curves table. first and end
// are the figure counts before and after, so [first, end) covers exactly this curve's figures.
void AddCurve(const FixtureCurve& curve) {
  CurveRecord c;
  c.key = curve.key;
  c.colour = 4;
  c.first = GetFigureCount(kTableCurves);
  // Appending goes to the curves table only while the selector is set; it is put back to 0
  // afterwards.
  g_figureTableSelector = kTableCurves;
  for (std::size_t i = 1; i < curve.points.size(); ++i) {
    ClearCurrentFigure();
    g_curFigure.kind = kKindLine;
    g_curFigure.start = curve.points[i - 1];
    g_curFigure.end = curve.points[i];
    const double dx = curve.points[i].x - curve.points[i - 1].x, dy = curve.points[i].y - curve.points[i - 1].y;
    const double length = std::hypot(dx, dy);
    // Unit direction of the segment; for 601, (0,-20) to (60,-20) gives dx 60, length 60, dir
    // (1,0).
    g_curFigure.dir = {dx / length, dy / length};
    AppendFigure(0);
  }
  c.end = GetFigureCount(kTableCurves);
  // Key 601 gets the name "C601".
  platform::SetFieldText(c.name, "C" + std::to_string(curve.key));
  g_curveTable[static_cast<std::size_t>(g_curveCount++)] = c;
  g_figureTableSelector = 0;
}

}  // namespace

// Built once on first call; each curve has two points, so it is a single line figure.
const std::vector<FixtureCurve>& FixtureCurves() {
  static const std::vector<FixtureCurve> curves = {
      {601, {{0, -20}, {60, -20}}},  {602, {{-10, -30}, {-10, -60}}}, {603, {{0, -70}, {60, -70}}},
      {604, {{70, -30}, {70, -60}}}, {605, {{20, -40}, {40, -40}}},   {606, {{20, -50}, {40, -50}}},
      {607, {{80, -20}, {80, -70}}}, {608, {{-20, -80}, {60, -80}}},
  };
  return curves;
}

void SurfaceFlowTest::SetUp() {
  WindowTest::SetUp();
  // A surface command that starts the companion starts the one in the test's
  // program folder (a stand-in where a test installs one, else none), never
  // the real one built beside the test binary.
  platform::SetExecutableFolder(home());
  StartWithFixtureDrawing();
  for (const FixtureCurve& c : FixtureCurves()) AddCurve(c);
  // Collects each prompt code in order, so tests can check prompts.back().
  g_drawingHooks.showPrompt = [this](int code) { prompts.push_back(code); };
  surface().Paint();
}

void SurfaceFlowTest::TearDown() {
  platform::SetExecutableFolder({});
  WindowTest::TearDown();
}

void SurfaceFlowTest::Command(int id) { ASSERT_TRUE(frame().Invoke(id)) << id; }

// Updates the view transform first, so the pixel matches the current view. Returns the drawing
// point the view maps that pixel back to; rounding to pixels can move it off `point`, which is why
// tests compare against the returned value.
Vec2 SurfaceFlowTest::ClickAt(Vec2 point) {
  UpdateViewTransform();
  const platform::Point p = WorldToScreenRaw(point.x, point.y);
  Click(p.x, p.y);
  return view().ScreenToDrawing(p.x, p.y);
}

void SurfaceFlowTest::ClickCurve(std::int32_t key) {
  for (const FixtureCurve& c : FixtureCurves()) {
    if (c.key != key) continue;
    // Clicks the midpoint of the first segment; for 601 that is (30,-20).
    ClickAt({(c.points[0].x + c.points[1].x) / 2, (c.points[0].y + c.points[1].y) / 2});
    return;
  }
  FAIL() << "no fixture curve " << key;
}

// (-45,25) is above every fixture curve, since all their points have y at most -20.
void SurfaceFlowTest::ClickNothing() { ClickAt({-45, 25}); }

void SurfaceFlowTest::RightClickNothing() {
  UpdateViewTransform();
  const platform::Point p = WorldToScreenRaw(-45, 25);
  RightClick(p.x, p.y);
}

// The pointer is captured, not the text, so `value` must outlive the dialog's opening.
void SurfaceFlowTest::TypeValue(const char* value) {
  backend().WhenDialogOpens(kValueInputDialogId, [value](DialogDriver& d) {
    ASSERT_TRUE(d.Type(kValueEdit, value));
    ASSERT_TRUE(d.Click(kValueOk));
  });
}

void SurfaceFlowTest::CancelValue() {
  backend().WhenDialogOpens(kValueInputDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.PressEscape()); });
}

void SurfaceFlowTest::TypePoint(const char* x, const char* y) {
  backend().WhenDialogOpens(kPointPickDialogId, [x, y](DialogDriver& d) {
    ASSERT_TRUE(d.Type(kPointX, x));
    ASSERT_TRUE(d.Type(kPointY, y));
    ASSERT_TRUE(d.Click(kPointOk));
  });
}

void SurfaceFlowTest::PickPointWithMouse() {
  backend().WhenDialogOpens(kPointPickDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Click(kPointMouse)); });
}

void SurfaceFlowTest::CancelPoint() {
  backend().WhenDialogOpens(kPointPickDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.PressEscape()); });
}

void SurfaceFlowTest::TypeZ(const char* z) {
  backend().WhenDialogOpens(kSurfaceReferenceDialogId, [z](DialogDriver& d) {
    ASSERT_TRUE(d.Type(surface_reference_ctl::kValue, z));
    ASSERT_TRUE(d.Click(surface_reference_ctl::kOk));
  });
}

void SurfaceFlowTest::KeepZ() {
  backend().WhenDialogOpens(kSurfaceReferenceDialogId,
                            [](DialogDriver& d) { ASSERT_TRUE(d.Click(surface_reference_ctl::kOk)); });
}

// Each row's selection is toggled in the order given, then OK is clicked.
void SurfaceFlowTest::ChooseSurfaces(std::vector<int> rows) {
  backend().WhenDialogOpens(kSurfaceListDialogId, [rows](DialogDriver& d) {
    for (int row : rows) ASSERT_TRUE(d.ToggleSelection(surface_list_ctl::kList, row));
    ASSERT_TRUE(d.Click(platform::kIdOk));
  });
}

void SurfaceFlowTest::CancelSurfaceList() {
  backend().WhenDialogOpens(kSurfaceListDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Click(platform::kIdCancel)); });
}

// `act` may be empty. `endButton` is clicked only if `act` left the dialog open, so an act that
// ends the dialog is never answered twice.
void SurfaceFlowTest::InDialog(int templateId, std::function<void(DialogDriver&)> act, int endButton) {
  backend().WhenDialogOpens(templateId, [act, endButton](DialogDriver& d) {
    if (act) act(d);
    if (!d.dialog().HasEnded()) {
      ASSERT_TRUE(d.Click(endButton));
    }
  });
}

// `index` is a position in the index table, not a key; the record is found through that entry's
// slot.
const SurfaceDefinition& SurfaceFlowTest::Stored(int index) const {
  return g_surfaceSlots[static_cast<std::size_t>(g_surfaceIndexTable.records[static_cast<std::size_t>(index)].slot)];
}

std::int32_t SurfaceFlowTest::KeyOf(int index) const {
  return g_surfaceIndexTable.records[static_cast<std::size_t>(index)].key;
}

// Converted from CP932 so it can be compared with UTF-8 literals.
std::string SurfaceFlowTest::NameOf(int index) const {
  return platform::Cp932ToUtf8(platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(index)].name));
}

// Tests set only the fields that differ from a reset record.
SurfaceDefinition SurfaceFlowTest::Expected() { return ResetSurfaceDefinition(); }

// Compares the doubles with EXPECT_DOUBLE_EQ and checks every curve key and value slot, so a stray
// write to any index fails.
void SurfaceFlowTest::ExpectSurface(const SurfaceDefinition& a, const SurfaceDefinition& e) {
  EXPECT_EQ(a.key, e.key);
  EXPECT_EQ(a.kind, e.kind);
  EXPECT_EQ(a.mode, e.mode);
  EXPECT_EQ(a.option, e.option);
  EXPECT_EQ(a.baseLine1, e.baseLine1);
  EXPECT_EQ(a.baseLine2, e.baseLine2);
  for (int i = 0; i < kSurfaceCurveKeys; ++i) {
    EXPECT_EQ(a.curvesA[i], e.curvesA[i]) << "A[" << i << "]";
    EXPECT_EQ(a.curvesB[i], e.curvesB[i]) << "B[" << i << "]";
  }
  EXPECT_EQ(a.zSurface1, e.zSurface1);
  EXPECT_EQ(a.zSurface2, e.zSurface2);
  EXPECT_DOUBLE_EQ(a.z1, e.z1);
  EXPECT_DOUBLE_EQ(a.z2, e.z2);
  for (int i = 0; i < kSurfaceValues; ++i) {
    EXPECT_DOUBLE_EQ(a.x[i], e.x[i]) << "x[" << i << "]";
    EXPECT_DOUBLE_EQ(a.y[i], e.y[i]) << "y[" << i << "]";
  }
}

}  // namespace dorn::test
