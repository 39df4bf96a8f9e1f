// The 2-D panes: colour rules, the stock box, clipping, the grid, zoom and
// its undo, and the pane tables read from "$LIB.@@@".
#include <gtest/gtest.h>

#include "kelto_qup/shell/display_window.h"
#include "kelto_qup/shell/path_panes.h"
#include "platform/key_codes.h"
#include "platform/paths.h"
#include "platform/recording_context.h"
#include "platform/text.h"
#include "tests/kelto_qup/shell/shell_fixture.h"

namespace qup::shell::test {
namespace {

// The fields are declared in the order colors, pens, panes, so both tables exist before panes is
// built from them in the initializer list. Reordering the fields would hand the panes tables that
// are not yet constructed.
class PanesTest : public ::testing::Test {
 protected:
  PanesTest() : colors(handover::DefaultColorTable(kBuiltInPalette)), pens(MakePenTable(colors)), panes(colors, pens) {
    panes.lib = DefaultDrawingState();
    panes.Setup({800, 600}, 0);
  }
  // Counts drawn segments rather than primitives: a Line counts one, and a Polyline of n points
  // counts n - 1. For example, a 5-point polyline adds 4.
  int CountLines(std::vector<platform::Primitive>& log) {
    int n = 0;
    for (const auto& p : log) {
      if (p.kind == platform::PrimitiveKind::Line) ++n;
      if (p.kind == platform::PrimitiveKind::Polyline) n += static_cast<int>(p.points.size()) - 1;
    }
    return n;
  }
  handover::ColorTable colors;
  PenTable pens;
  PathPanes panes;
};

TEST_F(PanesTest, ColourRulesAtTheirEdges) {
  panes.Graphic().lineColour = 6;
  // 25 wraps by 24 to colour 1, and MovePen also stores it as the last colour.
  EXPECT_EQ(panes.MovePen(25), 1) << "tool 25 is colour 1";
  EXPECT_EQ(panes.Graphic().lineColour, 1);
  // The order of these calls matters: the last colour is 1 only because MovePen(25) just set it.
  EXPECT_EQ(panes.MovePen(24), 1) << "tool 24 (0 modulo 24) takes the last colour";
  panes.colorOffset = 5;
  // With an offset of 5, tool 3 gives 8. With an offset of 30, 3 + 30 = 33, which wraps by 24 to
  // 9.
  EXPECT_EQ(panes.LinePen(3, 0), 8);
  panes.colorOffset = 30;
  EXPECT_EQ(panes.LinePen(3, 0), 9) << "33 is drawn in colour 9";
  panes.colorOffset = 0;
  // The last colour is still 1 from the MovePen calls above.
  EXPECT_EQ(panes.LinePen(0, 7), 1) << "no tool: the last colour";
  // 20 + 7 = 27, which wraps by 24 to 3.
  EXPECT_EQ(panes.LinePen(20, 7), 3) << "the block's two tools add up";
  EXPECT_EQ(panes.ReplayPen(0x8000 | 24), 24) << "0 is read as 24; the side bits are no colour";
  panes.colorOffset = 3;
  // 22 plus the offset of 3 is 25, which wraps to 1.
  EXPECT_EQ(panes.ReplayPen(22), 1);
  EXPECT_EQ(PathPanes::RapidKind(2), -6);
  EXPECT_EQ(PathPanes::RapidKind(9), -7);
}

TEST_F(PanesTest, WorkBoxCornersFollowTheOriginPositionAndTheOffsets) {
  handover::DrawingHeader h;
  h.workSizeX = 100.0;
  h.workSizeY = 80.0;
  h.originOffsetX = 5.0;
  h.originOffsetY = -2.0;
  // Each box spans the work size with the offsets subtracted. Code 0 centres it: X -50..50 moved
  // by -5 gives -55..45, and Y -40..40 moved by +2 gives -38..42. Codes 1 to 4 place the whole box
  // on one side of X = -5 and of Y = 2; that point is where the mark starts.
  struct Case {
    int code;
    double xMin, xMax, yMin, yMax;
    std::array<double, 2> markCorner;
  } cases[] = {
      {0, -55, 45, -38, 42, {0, 0}}, {1, -105, -5, -78, 2, {-5, 2}}, {2, -5, 95, -78, 2, {-5, 2}},
      {3, -5, 95, 2, 82, {-5, 2}},   {4, -105, -5, 2, 82, {-5, 2}},
  };
  for (const Case& k : cases) {
    h.workOriginPosition = k.code;
    const WorkBoxCorners box = ComputeWorkBoxCorners(h);
    ASSERT_TRUE(box.valid) << k.code;
    // corner[0] is the maximum corner and corner[3] the minimum, whatever the origin position.
    EXPECT_EQ(box.corner[0], (std::array<double, 2>{k.xMax, k.yMax})) << k.code;
    EXPECT_EQ(box.corner[3], (std::array<double, 2>{k.xMin, k.yMin})) << k.code;
    EXPECT_EQ(box.hasMark, k.code != 0) << k.code;
    if (box.hasMark) {
      EXPECT_EQ(box.mark[0], k.markCorner) << k.code;
    }
  }
  h.workOriginPosition = 3;
  // Starting from (-5, 2), ten along X gives (5, 2).
  EXPECT_EQ(ComputeWorkBoxCorners(h).mark[1], (std::array<double, 2>{5.0, 2.0})) << "legs of 10 along the edges";
  // A position code outside the five cases above gives no box at all.
  h.workOriginPosition = 7;
  EXPECT_FALSE(ComputeWorkBoxCorners(h).valid);
}

TEST_F(PanesTest, SegmentsAreClippedToTheirPane) {
  const platform::Rect r{0, 0, 101, 101};
  // The rectangle is 101 wide, but kept points end at 100, so its right and bottom edges lie
  // outside it. The last three segments miss the square entirely; the last one only runs
  // diagonally past its corner.
  struct Case {
    double ax, ay, bx, by;
    bool kept;
    double cax, cay, cbx, cby;
  } cases[] = {
      {10, 10, 90, 90, true, 10, 10, 90, 90},   {-50, 50, 50, 50, true, 0, 50, 50, 50},
      {50, -50, 50, 150, true, 50, 0, 50, 100}, {-10, -10, -20, 50, false, 0, 0, 0, 0},
      {150, 10, 200, 90, false, 0, 0, 0, 0},    {-100, 0, 0, -100, false, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    // ClipSegment rewrites the four coordinates in place, so copies are passed and then compared.
    double ax = k.ax, ay = k.ay, bx = k.bx, by = k.by;
    EXPECT_EQ(ClipSegment(ax, ay, bx, by, r), k.kept) << k.ax << "," << k.ay;
    // The endpoints of a dropped segment are not compared.
    if (!k.kept) continue;
    EXPECT_NEAR(ax, k.cax, 1e-9);
    EXPECT_NEAR(ay, k.cay, 1e-9);
    EXPECT_NEAR(bx, k.cbx, 1e-9);
    EXPECT_NEAR(by, k.cby, 1e-9);
  }
}

// A work size no machine has, read from a damaged system record, projects
// past every number: the box is left out where it leaves the numbers, and
// whatever is drawn stays inside the panes.
TEST_F(PanesTest, AWorkBoxBeyondAnyNumberDrawsOnlyInsideThePanes) {
  auto log = std::make_shared<std::vector<platform::Primitive>>();
  platform::RecordingContext dc({800, 600}, log);
  panes.lib = DefaultDrawingState();
  panes.Setup({800, 600}, 0);
  // Sizes near the largest double, of both signs, an offset of -1e87 against a size of -1e270, and
  // a Z mode far from any other value used here.
  struct Case {
    double offsetY, sizeX, sizeY, sizeZ;
    int originPosition, globalZMode;
  } cases[] = {
      {-1e87, 0.0, -1e270, 0.0, 0, 9999},
      {0.0, 1e308, 1e308, 1e308, 3, 0},
      {0.0, 1e200, -1e200, 1e200, 1, 0},
  };
  for (const Case& k : cases) {
    handover::DrawingHeader h;
    h.originOffsetY = k.offsetY;
    h.workSizeX = k.sizeX, h.workSizeY = k.sizeY, h.workSizeZ = k.sizeZ;
    h.workOriginPosition = k.originPosition;
    h.globalZMode = k.globalZMode;
    // The log is cleared for each case so that only that case's drawing is checked.
    log->clear();
    panes.DrawWorkBox(dc, h);
    panes.Flush(dc);
    // Every point of every primitive must lie within 0..800 by 0..600, edges included. A case that
    // draws nothing also passes.
    for (const platform::Primitive& p : *log) {
      for (const platform::Point& q : p.points) {
        EXPECT_TRUE(q.x >= 0 && q.x <= 800 && q.y >= 0 && q.y <= 600) << platform::Describe(p);
      }
    }
  }
}

TEST_F(PanesTest, AGridSpacingBelowAPixelDrawsOnlyTheBorderAndTheAxes) {
  // Plane 0 is set so the grid lies in a single pane.
  panes.Graphic().axes = 2;
  panes.Graphic().viewingPlane = 0;
  auto log = std::make_shared<std::vector<platform::Primitive>>();
  platform::RecordingContext dc({800, 600}, log);
  // At a millionth of a millimetre, the grid lines would be far closer than a pixel.
  panes.Graphic().axisInterval = 0.000001;
  // The grid reaches 800 pixels either way from its centre at any zoom.
  panes.Setup({1700, 1700}, 0);
  panes.DrawAxes(dc);
  panes.Flush(dc);
  EXPECT_LE(CountLines(*log), 6);
  log->clear();
  // At zoom 50 (2 pixels per mm) a 10 mm grid is 20 pixels apart: 400 mm
  // either way, 40 lines each way plus border and axes.
  panes.Graphic().axisInterval = 10.0;
  panes.DrawAxes(dc);
  panes.Flush(dc);
  // 4 * 40 is forty lines in each of the four directions from the centre; the 6 are the four
  // border sides and the two axes.
  EXPECT_EQ(CountLines(*log), 4 * 40 + 6);
  panes.Graphic().axisInterval = 0.0;
  panes.DrawAxes(dc);
  EXPECT_EQ(panes.Graphic().axisInterval, 50.0) << "an interval of 0 becomes 50, and is kept";
}

TEST_F(PanesTest, ZoomIsRefusedBeyondItsLimitAndUndoneStepByStep) {
  panes.Graphic().viewingPlane = 0;
  panes.Setup({800, 600}, 0);
  const double zoom = panes.Graphic().scale[0];
  // A box with no width or height would need an unbounded zoom. It is refused, the scale is
  // unchanged, and nothing is pushed onto the undo stack.
  EXPECT_FALSE(panes.ZoomToBox(0, {100, 100, 100, 100})) << "a box without size zooms without limit";
  EXPECT_EQ(panes.Graphic().scale[0], zoom);
  EXPECT_TRUE(panes.zoomUndo.empty());

  ASSERT_TRUE(panes.ZoomToBox(0, {300, 200, 500, 350}));
  // 200 of 800 pixels across and 150 of 600 down both give a factor of 4.
  EXPECT_NEAR(panes.Graphic().scale[0], zoom * 4.0, 1e-9) << "a box 200 wide in 800 pixels";
  // The box's centre pixel, (400, 275), is 25 pixels above the pane's centre. At the starting 2
  // pixels per mm, that is 12.5 mm up.
  panes.Setup({800, 600}, 0);
  // The box centre, (0, 12.5) mm, is the pane's centre now.
  EXPECT_EQ(panes.ProjectPointToPane(0.0, 12.5, 0.0), (platform::Point{400, 300}));
  // With the zoom above, this makes 21 zooms in all. The stack stays at kZoomUndoDepth entries,
  // yet undoing every one still returns to the first scale.
  for (int i = 0; i < 20; ++i) {
    panes.Setup({800, 600}, 0);
    ASSERT_TRUE(panes.ZoomToBox(0, {50, 50, 750, 550}));
  }
  EXPECT_EQ(panes.zoomUndo.size(), PathPanes::kZoomUndoDepth);
  EXPECT_TRUE(panes.UndoZoom(0));
  EXPECT_EQ(panes.zoomUndo.size(), PathPanes::kZoomUndoDepth - 1);
  while (panes.UndoZoom(0)) {
  }
  EXPECT_NEAR(panes.Graphic().scale[0], zoom, 1e-9) << "back to where the first zoom started";
  EXPECT_FALSE(panes.UndoZoom(0));

  panes.Graphic().scale[0] = 10.0;
  // A refused step leaves the accumulator at 0; only an accepted step moves it.
  EXPECT_FALSE(panes.StepZoom(-1)) << "zoom out stops before pane 0 falls below 1";
  EXPECT_EQ(panes.zoomAccumulator, 0.0);
  EXPECT_TRUE(panes.StepZoom(1));
  EXPECT_EQ(panes.zoomAccumulator, 20.0);
}

TEST_F(ShellTest, TheViewRefusesAZoomBeyondItsLimitAndF2WithAnEmptyStackDoesNothing) {
  WriteHeader(handover::DefaultDrawingHeader());
  Companion& c = Start();
  Dispatch();
  const double zoom = c.app.panes.Graphic().scale[0];
  // F2 with nothing to undo leaves the scale as it was.
  view().Key(platform::FunctionKey(2));
  EXPECT_EQ(c.app.panes.Graphic().scale[0], zoom);
  view().Paint();
  view().Key(platform::kKeyF1);
  const platform::Point p{300, 200};
  // Two presses on the same point make a box of no size. It is refused with the message box below,
  // and the box mode ends.
  view().Mouse({platform::MouseAction::LeftDown, p, platform::mouse_buttons::kLeft});
  view().Mouse({platform::MouseAction::LeftDown, p, platform::mouse_buttons::kLeft});
  EXPECT_EQ(Boxes(), std::vector<std::string>{"これ以上のズームは出来ません...."});
  EXPECT_EQ(c.app.panes.Graphic().scale[0], zoom);
  EXPECT_EQ(c.view->BoxMode, 0);
}

TEST_F(ShellTest, AFigureShownDuringARunTakesItsOwnPenAndLeavesTheRunsPenAlone) {
  WriteHeader(handover::DefaultDrawingHeader());
  Companion& c = Start();
  Dispatch();
  PathPanes& panes = c.app.panes;
  const std::size_t before = c.doc.Records().size();
  // No tool takes the last colour plus 2 (3 + 2 = 5). 23 + 2 = 25, which wraps to 1. Tool 24 wraps
  // to 0 and keeps the last colour, 3.
  const struct {
    int tool, lastColour, pen;
  } cases[] = {
      {5, 3, 5},   // the tool's colour
      {0, 3, 5},   // no tool: the last colour + 2
      {24, 3, 3},  // a multiple of 24: the last colour
      {0, 23, 1},  // above 24 taken modulo 24
  };
  for (const auto& k : cases) {
    c.app.run.output.CurrentTool = k.tool;
    panes.Graphic().lineColour = k.lastColour;
    // The run's pen is set to 7 before each call, so the later check shows that the figure
    // restored it.
    panes.SetCurrentPen(7);
    // A figure's origin move: with the last argument false, nothing is added to the records.
    const int pen = c.view->DrawCommandSegment(0.0, 0.0, 0.0, 0, 0, false);
    EXPECT_EQ(pen, k.pen) << k.tool << " " << k.lastColour;
    EXPECT_EQ(panes.Graphic().lineColour, k.pen);
    EXPECT_EQ(panes.CurrentPen(), 7);
  }
  // The origin move is neither recorded nor part of the extents; the moves
  // of the figure are recorded in its pen with no trace radius.
  EXPECT_EQ(c.doc.Records().size(), before);
  // Both moves are drawn in pen 9 with the last argument true; only these two are added to the
  // records.
  c.view->DrawCommandSegment(10.0, 20.0, -3.0, 0, 9, true);
  c.view->DrawCommandSegment(30.0, 20.0, -3.0, 1, 9, true);
  ASSERT_EQ(c.doc.Records().size(), before + 2);
  const handover::CDisplayRecord& line = c.doc.Records().back();
  EXPECT_EQ(std::make_tuple(line.kind, line.colorWord, line.x, line.z, line.radius),
            std::make_tuple(std::int16_t{1}, std::uint16_t{9}, 30.0f, -3.0f, 0.0f));
  EXPECT_EQ(panes.Graphic().lineColour, 9);
  EXPECT_EQ(panes.extents.maxX, 30.0);
  EXPECT_EQ(panes.extents.minZ, -3.0);
}

TEST_F(ShellTest, PaneZoomsBelowOneInTheLibFileAreReadAsOne) {
  handover::PlotterSettings lib = DefaultDrawingState();
  // Each of these is a value the load must correct: scales of 0.5 and -4, four panes set on plane
  // 0, and colour 0.
  lib.graphic.scale[0] = 0.5;
  lib.graphic.scale[3] = -4.0;
  lib.graphic.paneWord = 1;
  lib.graphic.viewingPlane = 0;
  lib.graphic.lineColour = 0;
  ASSERT_TRUE(handover::WritePlotterSettings(home() / handover::kDrawingStateFileName, lib).ok());
  const handover::ColorTable colors = handover::DefaultColorTable(kBuiltInPalette);
  const PenTable pens = MakePenTable(colors);
  PathPanes panes(colors, pens);
  // Nothing is reported for this file.
  EXPECT_TRUE(LoadDisplayWindow(panes, false).empty());
  EXPECT_EQ(panes.Graphic().scale[0], 1.0);
  EXPECT_EQ(panes.Graphic().scale[3], 1.0);
  EXPECT_EQ(panes.Plane(), kPlaneArrow) << "the four-pane display shows the arrow view alone as plane 3";
  EXPECT_EQ(panes.Graphic().lineColour, 1);
}

}  // namespace
}  // namespace qup::shell::test
