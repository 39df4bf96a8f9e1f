// The curve commands through their engine: registration by automatic
// connection, the curve bookkeeping (store, delete, select by name), the
// transforms and figure edits, and the start-up limit.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/view_state.h"
#include "kelto_dorn/document/document.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/document/undo.h"
#include "kelto_dorn/dialogs/prompt_state.h"
#include "kelto_dorn/dialogs/prompts.h"
#include "kelto_dorn/drawing/candidate_choice.h"
#include "kelto_dorn/drawing/curve_deletion.h"
#include "kelto_dorn/drawing/curve_engine.h"
#include "kelto_dorn/drawing/curve_engines.h"
#include "kelto_dorn/drawing/curve_figure_edits.h"
#include "kelto_dorn/drawing/curve_figure_range.h"
#include "kelto_dorn/drawing/curve_list_dialog.h"
#include "kelto_dorn/drawing/curve_register_dialog.h"
#include "kelto_dorn/drawing/curve_registration.h"
#include "kelto_dorn/drawing/curve_selection.h"
#include "kelto_dorn/drawing/curve_transforms.h"
#include "kelto_dorn/drawing/curve_work_list.h"
#include "kelto_dorn/drawing/drawing_state.h"
#include "platform/headless/headless_backend.h"
#include "platform/text.h"
#include "tests/kelto_dorn/drawing/drawing_fixture.h"

namespace dorn {
namespace {

using platform::headless::DialogDriver;
using namespace curve_cmd;

// Control ids of the edits in the value and point prompts, used by the dialog drivers below.
constexpr int kValueEdit = 1008;
constexpr int kXEdit = 1015;
constexpr int kYEdit = 1016;

class CurveCommandsTest : public test::DrawingTest {
 protected:
  // The engines are installed so that Begin, Dispatch and Execute reach the curve commands. Error
  // boxes are recorded rather than shown and answer 0.
  void SetUp() override {
    DrawingTest::SetUp();
    InstallCurveEngines();
    g_commandEngines.showErrorBox = [this](int code) {
      errorBoxes.push_back(code);
      return 0;
    };
    g_joinTolerance = 0.01;
  }

  // A counter-clockwise square of four lines from (x, y), side s.
  static std::vector<FigureRecord> Square(double x, double y, double s) {
    // Sides in order bottom, right, top, left. Each side starts where the one before ends, and the
    // last returns to (x, y).
    return {Line({x, y}, {x + s, y}), Line({x + s, y}, {x + s, y + s}), Line({x + s, y + s}, {x, y + s}),
            Line({x, y + s}, {x, y})};
  }
  // The square framed by its start and end points, as registered curves are.
  static std::vector<FigureRecord> FramedSquare(double x, double y, double s) {
    // Six figures: a start point with direction (1, 0), the way the first side runs, then the four
    // sides, then an end point with (0, -1), the way the last side runs. Index 1 is therefore the
    // first side, which the tests below read.
    std::vector<FigureRecord> f = Square(x, y, s);
    FigureRecord start = Point({x, y});
    start.dir = {1, 0};
    FigureRecord end = Point({x, y});
    end.dir = {0, -1};
    f.insert(f.begin(), start);
    f.push_back(end);
    return f;
  }

  void AnswerRegister() {
    // Presses the register button on the next register dialog, so registration goes on without a
    // user.
    backend().WhenDialogOpens(kCurveRegisterDialogId, [](DialogDriver& d) { d.Click(kCurveRegisterButton); });
  }
  void AnswerValue(const char* text) {
    backend().WhenDialogOpens(kValueInputDialogId, [text](DialogDriver& d) {
      d.Type(kValueEdit, text);
      d.Click(platform::kIdOk);
    });
  }
  void AnswerPoint(const char* x, const char* y) {
    // Types X and presses Enter, then types Y and presses Enter. The point prompt takes each
    // coordinate by Enter, not by OK.
    backend().WhenDialogOpens(kPointPickDialogId, [x, y](DialogDriver& d) {
      d.Type(kXEdit, x);
      d.PressEnter();
      d.Type(kYEdit, y);
      d.PressEnter();
    });
  }

  // Clears the whole selection to kNone so no earlier pick lingers, fills it in the given order
  // and makes the first curve current. The list must not be empty, since its first element is
  // read.
  static void Select(std::initializer_list<int> curves) {
    g_selectionList.fill(kNone);
    int i = 0;
    for (int c : curves) g_selectionList[static_cast<std::size_t>(i++)] = c;
    g_curCurveIndex = *curves.begin();
  }

  // Copies the slots [first, end) of the curve from the curve table. A curve whose range cannot be
  // found gives an empty list.
  static std::vector<FigureRecord> FiguresOf(int curve) {
    CurveFigureRange range;
    std::vector<FigureRecord> out;
    if (!GetCurveFigureRange(curve, range)) return out;
    for (int i = range.first; i < range.end; ++i) out.push_back(g_figureStore.Table(kTableCurves)->slot(i));
    return out;
  }

  // Only lines count, so arcs and points add nothing. A framed square of side s gives 4 s.
  static double Perimeter(const std::vector<FigureRecord>& figures) {
    double sum = 0.0;
    for (const FigureRecord& f : figures)
      if (f.kind == kKindLine) sum += std::hypot(f.end.x - f.start.x, f.end.y - f.start.y);
    return sum;
  }

  // Every curve's range starts where the previous one ends, and table 90
  // holds exactly their figures.
  static void ExpectContiguous() {
    // Walks the curves in order: each range must begin where the previous one ended, and the last
    // end must equal the table's figure count.
    int expected = 0;
    for (int c = 0; c < g_curveCount; ++c) {
      EXPECT_EQ(g_curveTable[static_cast<std::size_t>(c)].first, expected) << "curve " << c;
      expected = g_curveTable[static_cast<std::size_t>(c)].end;
    }
    EXPECT_EQ(GetFigureCount(kTableCurves), expected);
  }

  std::vector<int> errorBoxes;
};

// --- bookkeeping ------------------------------------------------------------------

TEST_F(CurveCommandsTest, StoringAWorkListGrowsAndShrinksACurveAndPacksTheOthers) {
  // Three squares of four figures each, with ranges [0,4), [4,8) and [8,12).
  AddCurve(Square(0, 0, 10));
  AddCurve(Square(100, 0, 10));
  AddCurve(Square(200, 0, 10));
  g_curCurveIndex = 1;
  // Curve 1 is collected into the work list, and two copied segments bring it to six. Storing it
  // grows curve 1 by two and pushes curve 2 to [10,14).
  CollectCurveFigures(0);
  ASSERT_EQ(g_workCount, 4);
  CopySegment(3, 4);
  CopySegment(3, 5);
  g_workCount = 6;
  ASSERT_TRUE(StoreCurveFigures(0, 0));
  EXPECT_EQ(g_curveTable[1].end - g_curveTable[1].first, 6);
  ExpectContiguous();
  EXPECT_EQ(FiguresOf(2)[0].start.x, 200.0) << "the curve behind was packed, not overwritten";
  g_curCurveIndex = 1;
  // Shrinking curve 1 to two figures packs the table again. Curve 2's left side still ends at x
  // 200.
  g_workCount = 2;
  ASSERT_TRUE(StoreCurveFigures(0, 1));
  EXPECT_EQ(g_curCurveIndex, kNone) << "a re-pack leaves no curve current";
  ExpectContiguous();
  EXPECT_EQ(FiguresOf(2)[3].end.x, 200.0);
}

TEST_F(CurveCommandsTest, DeletingTheMiddleCurveMovesTheWholeRecordDown) {
  AddCurve(Square(0, 0, 10));
  AddCurve(Square(100, 0, 10));
  AddCurve(Square(200, 0, 10));
  // A name longer than 20 bytes whose cut would split a double-byte character.
  const std::string name = platform::Sjis("長い曲線の名前ですね_ABCDEFGH");
  platform::SetFieldText(g_curveTable[2].name, name);
  g_curveTable[2].ipX = 205;
  Select({1});
  EXPECT_EQ(DeleteCurves(nullptr), 1);
  ASSERT_EQ(g_curveCount, 2);
  EXPECT_EQ(std::string(g_curveTable[1].name), name);
  EXPECT_EQ(g_curveTable[1].ipX, 205);
  // The old third curve brings its key, 30, with it, so the whole record moved down and not only
  // its figures.
  EXPECT_EQ(g_curveTable[1].key, 30);
  // The freed last slot is marked empty through its layer field.
  EXPECT_EQ(g_curveTable[2].layer, kCurveEntryEmpty);
  ExpectContiguous();
  EXPECT_EQ(FiguresOf(1)[0].start.x, 200.0);
}

TEST_F(CurveCommandsTest, AnEmptySelectionDeletesNothingAndOnlyTheAllMarkerDeletesEverything) {
  AddCurve(Square(0, 0, 10));
  AddCurve(Square(100, 0, 10));
  AddCurve(Square(200, 0, 10));
  // A box that caught no curve leaves the selection empty and no curve current.
  g_selectionList.fill(kNone);
  g_curCurveIndex = kNone;
  EXPECT_EQ(DeleteCurves(nullptr), 0);
  EXPECT_EQ(g_curveCount, 3);
  // Two of three, in any order, in one pass.
  Select({2, 0});
  EXPECT_EQ(DeleteCurves(nullptr), 2);
  ASSERT_EQ(g_curveCount, 1);
  EXPECT_EQ(FiguresOf(0)[0].start.x, 100.0);
  ExpectContiguous();
  // The curve list's ALL choice.
  g_curveNameBuffers[0][1] = kAllCurvesMarker;
  EXPECT_EQ(SelectCurvesByName(), 1);
  EXPECT_EQ(DeleteCurves(nullptr), 1);
  EXPECT_EQ(g_curveCount, 0);
  EXPECT_EQ(GetFigureCount(kTableCurves), 0);
}

TEST_F(CurveCommandsTest, SelectionByNameFindsTheFirstOfTwoEqualNamesAndTakesItsLayer) {
  AddCurve(Square(0, 0, 10), 0);
  AddCurve(Square(100, 0, 10), 3);
  AddCurve(Square(200, 0, 10), 4);
  platform::SetFieldText(g_curveTable[0].name, "A");
  platform::SetFieldText(g_curveTable[1].name, "B");
  platform::SetFieldText(g_curveTable[2].name, "B");
  platform::SetFieldText(g_curveNameBuffers[0].data(), 64, "B");
  platform::SetFieldText(g_curveNameBuffers[1].data(), 64, "A");
  // The buffer B finds curve 1, the first of the two curves named B. The selection follows the
  // order of the buffers, and the current layer becomes curve 1's layer, 3.
  EXPECT_EQ(SelectCurvesByName(), 2);
  EXPECT_EQ(g_selectionList[0], 1);
  EXPECT_EQ(g_selectionList[1], 0);
  EXPECT_EQ(g_curCurveIndex, 1);
  EXPECT_EQ(g_curLayer, 3);
  EXPECT_EQ(g_curveTable[1].layer, 3) << "the record stays";
  EXPECT_EQ(g_curveNameBuffers[0][0], '\0');
}

TEST_F(CurveCommandsTest, TheCurveListHandsTheChosenNamesToTheRunningCommand) {
  AddCurve(Square(0, 0, 10), 0);
  AddCurve(Square(100, 0, 10), 0);
  AddCurve(Square(200, 0, 10), 2);
  platform::SetFieldText(g_curveTable[0].name, "N_0010");
  platform::SetFieldText(g_curveTable[1].name, "N_0020");
  platform::SetFieldText(g_curveTable[2].name, "N_0030");
  // A running delete command is what the list hands the chosen names to.
  g_curCommand = kDelete;
  const int depth = ModalDepth;
  OnCurveList();
  CCurveListDlg* list = OpenCurveList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ModalDepth, depth + 1) << "the open list counts once";
  EXPECT_EQ(g_curveListOpen, kCurveListOpen);
  EXPECT_TRUE(list->IsEnabled(kCurveListAll));
  // Three items: the header of the current layer and its two curves.
  EXPECT_EQ(list->GetCount(kCurveListBox), 3) << "one header and the current layer's curves";
  DialogDriver d(*list);
  d.Click(kCurveListAllLayers);
  // All layers give five items: layer 0's header and two curves, then layer 2's header, shown as
  // レイヤー 3, and N_0030.
  ASSERT_EQ(list->GetCount(kCurveListBox), 5) << "no header for the empty layers";
  EXPECT_EQ(list->GetItemText(kCurveListBox, 3), platform::Sjis("【 レイヤー 3 】"));
  // Items 4 and then 1 are toggled, and the name buffers take them in that order: N_0030, then
  // N_0010.
  d.ToggleSelection(kCurveListBox, 4);
  d.ToggleSelection(kCurveListBox, 1);
  d.DoubleClick(kCurveListBox);
  EXPECT_EQ(std::string(g_curveNameBuffers[0].data()), "N_0030");
  EXPECT_EQ(std::string(g_curveNameBuffers[1].data()), "N_0010");
  EXPECT_EQ(g_curveListOpen, 0);
  // The double-click closes the list, so ModalDepth is back where it was and OpenCurveList no
  // longer returns a dialog.
  EXPECT_EQ(ModalDepth, depth);
  EXPECT_EQ(g_view.m_curveNameMode, 50);
  EXPECT_EQ(OpenCurveList(), nullptr);
  EXPECT_EQ(SelectCurvesByName(), 2);
  EXPECT_EQ(g_selectionList[0], 2);
}

TEST_F(CurveCommandsTest, AFullCurveTableRefusesWithErrorBox4AndWritesNothing) {
  // A table already at its size: registration is refused with box 4, and no figure reaches the
  // curve table.
  g_curveCount = kCurveTableSize;
  SetBlock(0, Line({0, 0}, {1, 0}));
  g_workCount = 1;
  EXPECT_EQ(RegisterCurveEntry(kRegisterPlain, 1, nullptr), kCurveRegistrationRefused);
  EXPECT_EQ(errorBoxes, std::vector<int>{4});
  EXPECT_EQ(GetFigureCount(kTableCurves), 0);
}

// --- the engine -------------------------------------------------------------------------

TEST_F(CurveCommandsTest, AutoConnectRegistersAClosedSquareAndAsksForItsEndPoints) {
  for (const FigureRecord& f : Square(0, 0, 100)) AddFigure(f);
  // A line of another origin touches the square's corner: never chained.
  FigureRecord foreign = Line({100, 0}, {150, 0});
  // The line shares the corner (100, 0) but differs in origin by 0.0001. The perimeter of 400
  // shows it was left out of the chain.
  foreign.origin = {0, 0.0001};
  AddFigure(foreign);
  std::string name;
  backend().WhenDialogOpens(kCurveRegisterDialogId, [&](DialogDriver& d) {
    name = d.dialog().GetText(kCurveNameEdit);
    d.Click(kCurveRegisterButton);
  });
  BeginCurveCommand(kAutoConnect);
  EXPECT_EQ(g_pickState, kAutoConnect);
  // The view's pick of the first figure: block 0 and the found index.
  g_figureTableSelector = 0;
  // Figure 1 is the right side, from (100, 0) to (100, 100). One figure stands in the work list
  // when the command runs.
  GetFigure(0, 1);
  StoreSegment(0);
  g_pickFoundIndex = 1;
  g_workCount = 1;
  DispatchCurveCommand(kAutoConnect);
  ASSERT_EQ(g_curveCount, 1);
  // The register dialog proposes N_0010 for the first curve.
  EXPECT_EQ(name, "N_0010");
  const std::vector<FigureRecord> figures = FiguresOf(0);
  ASSERT_EQ(figures.size(), 6u) << "four sides framed by a start and an end point";
  EXPECT_EQ(figures.front().kind, kKindPoint);
  EXPECT_EQ(figures.back().kind, kKindPoint);
  EXPECT_EQ(figures[1].start.x, 100.0) << "the chain starts at the picked side";
  EXPECT_DOUBLE_EQ(Perimeter(figures), 400.0);
  const CurveRecord& c = g_curveTable[0];
  EXPECT_EQ(c.kind, 0);
  EXPECT_NE(c.flags & 0x80, 0) << "four figures get an IP point";
  // The chain runs down the picked side, clockwise: it is cut outside, and
  // its cut-in point stands outside, 10 mm off the side's middle.
  EXPECT_EQ(figures[1].end.y, 0.0) << "the chain runs down the picked side";
  EXPECT_NEAR(c.ipX, 110.0, 1e-9);
  EXPECT_NEAR(c.ipY, 50.0, 1e-9);
  // The command goes on with the start and end points of the new curve.
  EXPECT_EQ(g_curCommand, kEndPoints);
  EXPECT_EQ(g_pickState, 6);
  EXPECT_EQ(g_curCurveIndex, 0);
}

// The cut-in point a contour gets by default lies on the side its tool cuts,
// the left of its direction: inside a contour run counter-clockwise,
// outside one run clockwise, and never in the part.
TEST_F(CurveCommandsTest, TheDefaultCutInPointLiesOnTheSideTheToolCuts) {
  using Outline = std::vector<Vec2>;
  struct Case {
    const char* name;
    Outline outline;  // closed, in the direction the chain runs from its first side
    bool inside;      // the side cut: inside the outline (a pocket) or outside it
  };
  const std::vector<Case> cases = {
      {"a square run counter-clockwise: inside", {{100, 0}, {100, 100}, {0, 100}, {0, 0}}, true},
      {"the rectangle run clockwise: outside", {{120, 0}, {0, 0}, {0, 80}, {120, 80}}, false},
      // The left normal of the first side crosses the other arm twice: the
      // middle of the farthest crossing lies in the part between the arms.
      {"a U-shaped pocket entered from an arm's outer side: inside its arm",
       {{0, 100}, {0, 0}, {100, 0}, {100, 100}, {80, 100}, {80, 20}, {20, 20}, {20, 100}},
       true},
      {"an L-shaped boss run clockwise: outside", {{0, 0}, {0, 100}, {30, 100}, {30, 30}, {100, 30}, {100, 0}},
       false},
  };
  // Inside the outline by crossings of a ray to +X.
  auto inside = [](const Outline& o, Vec2 p) {
    // Even-odd crossing test. j trails i, so every edge, the closing one included, is tested once.
    // The division only runs when the two y values differ.
    bool in = false;
    for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
      if ((o[i].y > p.y) != (o[j].y > p.y) &&
          p.x < (o[j].x - o[i].x) * (p.y - o[i].y) / (o[j].y - o[i].y) + o[i].x)
        in = !in;
    }
    return in;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables and the curve state are cleared for each case, so the one registered curve is
    // always curve 0.
    ClearFigureTable(0);
    ClearFigureTable(kTableCurves);
    g_curveCount = 0;
    g_curCurveIndex = kNone;
    for (std::size_t i = 0; i < c.outline.size(); ++i) AddFigure(Line(c.outline[i], c.outline[(i + 1) % c.outline.size()]));
    AnswerRegister();
    BeginCurveCommand(kAutoConnect);
    g_figureTableSelector = 0;
    // Picking figure 0, the first side, makes the chain run in outline order.
    GetFigure(0, 0);
    StoreSegment(0);
    g_pickFoundIndex = 0;
    g_workCount = 1;
    DispatchCurveCommand(kAutoConnect);
    ASSERT_EQ(g_curveCount, 1);
    const CurveRecord& curve = g_curveTable[0];
    ASSERT_NE(curve.flags & 0x80, 0);
    const Vec2 ip{curve.ipX, curve.ipY};
    EXPECT_EQ(inside(c.outline, ip), c.inside) << "(" << ip.x << ", " << ip.y << ")";
    // Off the outline, on the left of the first side.
    const Vec2 a = c.outline[0], b = c.outline[1];
    // Cross product of the first side's direction with ip minus a. It is positive to the left: for
    // the first case, a (100,0) and b (100,100), that is toward smaller x, into the square.
    const double left = (b.x - a.x) * (ip.y - a.y) - (b.y - a.y) * (ip.x - a.x);
    EXPECT_GT(left, 0.0) << "(" << ip.x << ", " << ip.y << ")";
  }
}

TEST_F(CurveCommandsTest, StartAndEndPointsAreAddedOnTheCurveAndRemovedAgain) {
  AddCurve(Square(0, 0, 100));
  g_curCurveIndex = 0;
  g_curCommand = kEndPoints;
  g_commandStep = 0;
  ExecuteCurveCommand(kEndPoints, nullptr);
  ASSERT_EQ(g_pickState, 6);
  // (30, -4) lands on the bottom side at (30, 0) and takes that side's direction, (1, 0).
  PointInputValue = {30, -4};  // projected onto the first side
  g_pickState = 4;
  g_commandStep = 1;
  ExecuteCurveCommand(kEndPoints, nullptr);
  EXPECT_EQ(g_pickState, kEndPoints);
  // (0, 20) lies on the left side, which runs downward, so the end point gets the direction (0,
  // -1).
  PointInputValue = {0, 20};
  g_commandStep = 2;
  ExecuteCurveCommand(kEndPoints, nullptr);
  std::vector<FigureRecord> figures = FiguresOf(0);
  ASSERT_EQ(figures.size(), 6u);
  EXPECT_EQ(figures[0].kind, kKindPoint);
  EXPECT_DOUBLE_EQ(figures[0].start.x, 30.0);
  EXPECT_DOUBLE_EQ(figures[0].start.y, 0.0);
  EXPECT_DOUBLE_EQ(figures[0].dir.x, 1.0);
  EXPECT_DOUBLE_EQ(figures[5].start.y, 20.0);
  EXPECT_DOUBLE_EQ(figures[5].dir.y, -1.0);
  // Removing them again: the command collects the bare figures.
  g_curCurveIndex = 0;
  g_curCommand = kEndPoints;
  g_commandStep = 0;
  ExecuteCurveCommand(kEndPoints, nullptr);
  // Step 3 takes the two points out again, leaving the four bare lines.
  g_commandStep = 3;
  ExecuteCurveCommand(kEndPoints, nullptr);
  figures = FiguresOf(0);
  ASSERT_EQ(figures.size(), 4u);
  EXPECT_EQ(figures[0].kind, kKindLine);
}

TEST_F(CurveCommandsTest, Above763CurvesOnlyTheDeleteCommandStarts) {
  // 764 one-line curves: auto-connect does not start, while delete starts in the all-curves list
  // mode.
  for (int i = 0; i < 764; ++i) AddCurve({Line({0, double(i)}, {1, double(i)})});
  BeginCurveCommand(kAutoConnect);
  EXPECT_EQ(g_pickState, 0);
  BeginCurveCommand(kDelete);
  EXPECT_EQ(g_pickState, kPickCurve);
  EXPECT_EQ(g_listMode, kListModeAll);
}

TEST_F(CurveCommandsTest, TheDeleteCommandDeletesThePickedCurveAfterTheConfirmingClick) {
  AddCurve(Square(0, 0, 10));
  AddCurve(Square(100, 0, 10));
  BeginCurveCommand(kDelete);
  g_selectionList[0] = 0;
  g_curCurveIndex = 0;
  // The first dispatch only takes the pick and waits. Raising the step stands in for the
  // confirming click that deletes.
  DispatchCurveCommand(kDelete);
  EXPECT_EQ(g_pickState, kDelete);
  EXPECT_EQ(g_curveCount, 2);
  ++g_commandStep;
  DispatchCurveCommand(kDelete);
  ASSERT_EQ(g_curveCount, 1);
  EXPECT_EQ(FiguresOf(0)[0].start.x, 100.0);
  EXPECT_EQ(endPicks, 1);
}

// --- transforms --------------------------------------------------------------------------

TEST_F(CurveCommandsTest, TranslateMovesInPlaceOrRegistersACopy) {
  AddCurve(FramedSquare(0, 0, 100));
  // An IP point is set, so the check can show it moves with the curve: (50, 50) plus (10, 5) gives
  // an ipX of 60.
  g_curveTable[0].flags = 0x80;
  g_curveTable[0].ipX = 50;
  g_curveTable[0].ipY = 50;
  Select({0});
  TranslateCurves(10, 5, nullptr);
  EXPECT_EQ(FiguresOf(0)[1].start.x, 10.0);
  EXPECT_EQ(FiguresOf(0)[1].start.y, 5.0);
  EXPECT_EQ(g_curveTable[0].ipX, 60.0);
  // In copy mode the translate registers a new curve with its own key and leaves the source alone.
  // The copy's IP is 60 plus 200, 260.
  g_copyMode = 1;
  AnswerRegister();
  Select({0});
  TranslateCurves(200, 0, nullptr);
  ASSERT_EQ(g_curveCount, 2);
  EXPECT_EQ(FiguresOf(0)[1].start.x, 10.0) << "the source stays";
  EXPECT_EQ(FiguresOf(1)[1].start.x, 210.0);
  EXPECT_EQ(g_curveTable[1].ipX, 260.0);
  EXPECT_NE(g_curveTable[1].key, g_curveTable[0].key);
  ExpectContiguous();
}

TEST_F(CurveCommandsTest, ACopyTranslateOfSeveralCurvesIsOneUndoStepAndOneSave) {
  AddCurve(FramedSquare(0, 0, 100));
  AddCurve(FramedSquare(200, 0, 100));
  AddCurve(FramedSquare(400, 0, 100));
  const int figures = g_figureStore.Table(kTableCurves)->count();
  // The undo folder is made so the snapshot taken before the copies can be written.
  std::filesystem::create_directories(UndoFilePath(UndoSlot{}).parent_path());
  // The drawing has no name here, so every save says that it could not
  // save: the boxes count the saves.
  CKelDoc document;
  // The local document is installed for the command and removed right after, before it goes out of
  // scope.
  g_pDocument = &document;
  g_copyMode = 1;
  // Each of the three copies opens the register dialog, so the answer has to stay in place for all
  // of them.
  backend().WhenDialogOpensAlways(kCurveRegisterDialogId, [](DialogDriver& d) { d.Click(kCurveRegisterButton); });
  Select({0, 1, 2});
  const int serial = g_undo.serial;
  const std::size_t boxes = backend().MessageBoxes().size();
  g_commandStep = 1;
  AnswerPoint("0", "300");
  ExecuteCurveCommand(kTranslate, nullptr);
  g_pDocument = nullptr;
  ASSERT_EQ(g_curveCount, 6);
  // The third copy's first side, from the source at (400, 0), starts at y 300.
  EXPECT_EQ(FiguresOf(5)[1].start.y, 300.0);
  EXPECT_EQ(g_undo.serial, serial + 1) << "one snapshot before the three copies";
  EXPECT_EQ(backend().MessageBoxes().size(), boxes + 1) << "one save after them";
  // Undone, the three copies go together.
  OnEditUndo();
  EXPECT_EQ(g_curveCount, 3);
  EXPECT_EQ(g_figureStore.Table(kTableCurves)->count(), figures);
  ExpectContiguous();
}

TEST_F(CurveCommandsTest, ACopyBatchStopsWhenTheCurveTableIsFull) {
  AddCurve(Square(0, 0, 10));
  AddCurve(Square(100, 0, 10));
  // Slots 2 on are filled with empty ranges at 8, curve 1's end, and with distinct keys. The table
  // stays contiguous and has room for one copy only.
  g_curveCount = kCurveTableSize - 1;  // room for one copy
  for (int c = 2; c < g_curveCount; ++c) {
    g_curveTable[static_cast<std::size_t>(c)] = g_curveTable[1];
    g_curveTable[static_cast<std::size_t>(c)].first = g_curveTable[static_cast<std::size_t>(c)].end = 8;
    g_curveTable[static_cast<std::size_t>(c)].key = 100 + c;
  }
  g_copyMode = 1;
  AnswerRegister();
  Select({0, 1});
  TranslateCurves(0, 50, nullptr);
  EXPECT_EQ(g_curveCount, kCurveTableSize);
  EXPECT_EQ(errorBoxes, std::vector<int>{4});
  // The copy of curve 0 takes the last slot. The copy of curve 1 is refused with box 4.
  EXPECT_EQ(FiguresOf(kCurveTableSize - 1)[0].start.y, 50.0) << "the first copy stays registered";
}

TEST_F(CurveCommandsTest, RotateAndScaleThroughTheirPrompts) {
  AddCurve(Square(0, 0, 100));
  Select({0});
  g_commandStep = 1;
  g_listMode = kListModeAll;
  // A 90-degree turn about the origin takes the bottom side's end, (100, 0), to (0, 100) and its
  // direction to (0, 1).
  AnswerValue("90");
  AnswerPoint("0", "0");
  ExecuteCurveCommand(kRotate, nullptr);
  const std::vector<FigureRecord> rotated = FiguresOf(0);
  EXPECT_NEAR(rotated[0].end.x, 0.0, 1e-9);
  EXPECT_NEAR(rotated[0].end.y, 100.0, 1e-9);
  EXPECT_NEAR(rotated[0].dir.y, 1.0, 1e-12);
  EXPECT_EQ(endPicks, 1);
  // A scale factor of 0 scales by 100 percent.
  Select({0});
  g_commandStep = 1;
  AnswerValue("0");
  AnswerPoint("0", "0");
  ExecuteCurveCommand(kScale, nullptr);
  EXPECT_NEAR(FiguresOf(0)[0].end.y, 100.0, 1e-9);
  Select({0});
  g_commandStep = 1;
  AnswerValue("50");
  AnswerPoint("0", "0");
  ExecuteCurveCommand(kScale, nullptr);
  EXPECT_NEAR(FiguresOf(0)[0].end.y, 50.0, 1e-9);
}

TEST_F(CurveCommandsTest, OffsetOfOneCurveOffersBothSidesAndOfTwoOffsetsEach) {
  AddCurve(FramedSquare(0, 0, 100));
  AddCurve(FramedSquare(200, 0, 100));
  Select({0});
  ASSERT_TRUE(OffsetCurves(5, nullptr));
  EXPECT_EQ(g_pickState, kPickStateChooseCandidate);
  EXPECT_EQ(g_drawingView.m_workPickMode, kWorkPickTwoLists);
  const int lengthA = WorkListLength(kWorkListA);
  // With one curve both sides are offered, in work lists A and B, six figures each. The perimeters
  // are 4 × 90 = 360 and 4 × 110 = 440.
  ASSERT_EQ(lengthA, 6);
  std::vector<FigureRecord> inner, outer;
  for (int i = 0; i < lengthA; ++i) inner.push_back(*g_figureStore.SegmentBlock(kWorkListA + i));
  for (int i = 0; i < WorkListLength(kWorkListB); ++i) outer.push_back(*g_figureStore.SegmentBlock(kWorkListB + i));
  EXPECT_NEAR(Perimeter(inner), 360.0, 1e-9);
  EXPECT_NEAR(Perimeter(outer), 440.0, 1e-9);
  EXPECT_NEAR(inner.front().start.x, 5.0, 1e-9) << "the start point follows its figure";
  EXPECT_EQ(FiguresOf(0)[1].start.x, 0.0) << "nothing changes before the choice";
  g_drawingView.m_workPickMode = 0;
  Select({0, 1});
  // With two curves, -5 is applied at once, with no choice: each square becomes 4 × 110 = 440.
  ASSERT_TRUE(OffsetCurves(-5, nullptr));
  EXPECT_NEAR(Perimeter(FiguresOf(0)), 440.0, 1e-9);
  EXPECT_NEAR(Perimeter(FiguresOf(1)), 440.0, 1e-9);
  ExpectContiguous();
}

TEST_F(CurveCommandsTest, ATwoSidedOffsetTooLongForTheCandidateListsChangesNothing) {
  std::vector<FigureRecord> many;
  // Ten thousand lines are too many for the candidate lists. The offset is refused with box 4, and
  // list B stays empty.
  for (int i = 0; i < 10000; ++i) many.push_back(Line({double(i), 0}, {double(i + 1), 0}));
  AddCurve(many);
  Select({0});
  EXPECT_FALSE(OffsetCurves(5, nullptr));
  EXPECT_EQ(errorBoxes, std::vector<int>{4});
  EXPECT_EQ(g_figureStore.SegmentBlock(kWorkListB)->kind, kKindEmpty);
}

// The offset with a trim radius ("10R2") over generated rectangles and
// slots, either way round and to either side: every figure lies at the
// amount plus the trim from its source (a line parallel at that distance to
// the left of its direction, an arc concentric with its radius less by it),
// neighbours meet within 0.001 and the chain stays closed; "10R0" is the
// plain offset 10. Judged by plain vector arithmetic, not by the offset's
// own routines.
TEST_F(CurveCommandsTest, ATrimRadiusOffsetsByTheAmountPlusTheRadius) {
  unsigned seed = 12345;
  // A linear congruential generator with a fixed seed, so the 200 shapes are the same on every
  // run. Sixteen bits of the state are mapped onto [lo, hi].
  const auto next = [&seed](double lo, double hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + (hi - lo) * ((seed >> 8) & 0xFFFF) / 65535.0;
  };
  // Reverses the chain: the figures in reverse order, with ends swapped, direction flipped and the
  // sign of the radius flipped, so the arcs change their sense.
  const auto reversed = [](std::vector<FigureRecord> figures) {
    std::vector<FigureRecord> out;
    for (auto it = figures.rbegin(); it != figures.rend(); ++it) {
      FigureRecord f = *it;
      std::swap(f.start, f.end);
      f.dir = {-f.dir.x, -f.dir.y};
      f.radius = -f.radius;
      out.push_back(f);
    }
    return out;
  };
  for (int shape = 0; shape < 200; ++shape) {
    SCOPED_TRACE(shape);
    const double x = next(-100, 100), y = next(-100, 100);
    std::vector<FigureRecord> figures;
    double room = 0.0;  // how far inside the shape an offset may go
    if (shape % 2 == 0) {
      const double w = next(20, 200), h = next(20, 200);
      figures = {Line({x, y}, {x + w, y}), Line({x + w, y}, {x + w, y + h}), Line({x + w, y + h}, {x, y + h}),
                 Line({x, y + h}, {x, y})};
      room = std::min(w, h) / 2;
    } else {
      const double length = next(20, 100), r = next(8, 30);
      figures = {Line({x, y}, {x + length, y}), Arc({x + length, y + r}, r, -90, 90),
                 Line({x + length, y + 2 * r}, {x, y + 2 * r}), Arc({x, y + r}, r, 90, 270)};
      room = r;
    }
    const bool clockwise = shape % 4 >= 2;
    if (clockwise) figures = reversed(figures);
    // Amount and trim share a sign, and each is at most a third of the room. |d| stays within two
    // thirds of it, so no offset crosses the shape.
    const double amount = next(0.5, room / 3) * (shape % 3 == 0 ? -1 : 1);
    const double trim = next(0.1, room / 3) * (amount < 0 ? -1 : 1);
    const double d = amount + trim;
    const std::vector<FigureRecord> out = OffsetChain(figures, amount, trim);
    ASSERT_EQ(out.size(), figures.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      const FigureRecord& src = figures[i];
      const FigureRecord& o = out[i];
      if (src.kind == kKindLine) {
        const Vec2 a = src.start, b = src.end;
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        for (Vec2 p : {o.start, o.end}) {
          // Signed distance of p from the source line, positive on the left of its direction.
          const double side = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
          EXPECT_NEAR(side, d, 1e-6) << "figure " << i;
        }
      } else {
        EXPECT_NEAR(o.centre.x, src.centre.x, 1e-9);
        EXPECT_NEAR(o.centre.y, src.centre.y, 1e-9);
        EXPECT_NEAR(o.radius, src.radius - d, 1e-9) << "figure " << i;
        for (Vec2 p : {o.start, o.end})
          EXPECT_NEAR(std::hypot(p.x - o.centre.x, p.y - o.centre.y), std::fabs(o.radius), 1e-6);
      }
      // The last figure's end is checked against the first figure's start, so the chain must close
      // as well.
      const FigureRecord& following = out[(i + 1) % out.size()];
      EXPECT_LT(std::hypot(o.end.x - following.start.x, o.end.y - following.start.y), 0.001) << "joint " << i;
    }
    // Leaving the trim out and passing 0 must give bit-identical figures.
    const std::vector<FigureRecord> plain = OffsetChain(figures, amount), zero = OffsetChain(figures, amount, 0.0);
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(std::memcmp(&plain[i], &zero[i], sizeof plain[i]), 0);
  }
}

// A trim that would end an arc's radius (or turn it inside out) leaves that
// figure at the amount's offset; a full circle stays concentric.
TEST_F(CurveCommandsTest, ATrimThatWouldEndAnArcKeepsTheAmountsOffset) {
  // A radius of 5 less 3 and 2 would be 0, so the trim is dropped and the radius becomes 5 − 3 =
  // 2.
  const std::vector<FigureRecord> refused = OffsetChain({Circle({10, 20}, 5)}, 3, 2);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NEAR(refused[0].radius, 2.0, 1e-12);
  // 5 − 1 − 2 = 2, and the start lies at centre x 10 plus 2, which is 12.
  const std::vector<FigureRecord> circle = OffsetChain({Circle({10, 20}, 5)}, 1, 2);
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_EQ(circle[0].centre.x, 10.0);
  EXPECT_EQ(circle[0].centre.y, 20.0);
  EXPECT_NEAR(circle[0].radius, 2.0, 1e-12);
  EXPECT_NEAR(circle[0].start.x, 12.0, 1e-12);
}

// A lone trimmed arc keeps its ends on the rays from its centre through the
// source's ends, at the radius less the amount and the trim, for either sense
// and side and for radii from a hair to a metre.
TEST_F(CurveCommandsTest, ATrimmedArcKeepsItsEndsOnTheirRays) {
  for (const double r : {0.01, 1.0, 37.5, 1000.0}) {
    for (const double sense : {1.0, -1.0}) {
      for (const double share : {-0.4, 0.3}) {
        FigureRecord arc = Arc({12.5, -7.25}, r, 20, 250);
        arc.radius *= sense;
        if (sense < 0) std::swap(arc.start, arc.end);
        // The trim is a third of the amount and has the same sign. The shares -0.4 and 0.3 move
        // the arc to either side.
        const double amount = share * r, trim = share * r / 3;
        const std::vector<FigureRecord> out = OffsetChain({arc}, amount, trim);
        ASSERT_EQ(out.size(), 1u);
        const FigureRecord& o = out[0];
        const double want = std::fabs(arc.radius - amount - trim);
        SCOPED_TRACE(testing::Message() << "r " << r << " sense " << sense << " share " << share);
        EXPECT_NEAR(std::fabs(o.radius), want, 1e-12 * std::max(1.0, r));
        for (const auto& [from, to] : {std::pair{arc.start, o.start}, std::pair{arc.end, o.end}}) {
          const Vec2 u{from.x - arc.centre.x, from.y - arc.centre.y};
          const Vec2 v{to.x - arc.centre.x, to.y - arc.centre.y};
          EXPECT_NEAR(std::hypot(v.x, v.y), want, 1e-9 * std::max(1.0, r));
          // The normalised cross product is 0 when the two rays line up, and the positive dot
          // product keeps the end on the same side of the centre.
          EXPECT_NEAR((u.x * v.y - u.y * v.x) / (std::hypot(u.x, u.y) * std::hypot(v.x, v.y)), 0.0, 1e-12) << "on the ray";
          EXPECT_GT(u.x * v.x + u.y * v.y, 0.0) << "the same side of the centre";
        }
      }
    }
  }
}

// "10R2" typed into the offset's prompt offsets two squares by 12, where it
// had been refused; the R flag is cleared after.
TEST_F(CurveCommandsTest, TheOffsetPromptTakesAnAmountWithATrimRadius) {
  AddCurve(FramedSquare(0, 0, 100));
  AddCurve(FramedSquare(200, 0, 100));
  Select({0, 1});
  g_commandStep = 1;
  g_listMode = kListModeAll;
  AnswerValue("10R2");
  ExecuteCurveCommand(kOffset, nullptr);
  // 100 − 2 × 12 = 76 per side, 4 × 76 = 304.
  EXPECT_NEAR(Perimeter(FiguresOf(0)), 304.0, 1e-9);
  EXPECT_NEAR(Perimeter(FiguresOf(1)), 304.0, 1e-9);
  // The count of value pairs is back to 0, so the R flag does not carry over into the next prompt.
  EXPECT_EQ(g_valuePairCount, 0);
  EXPECT_TRUE(backend().Problems().empty());
}

// --- figure edits -----------------------------------------------------------------------------

TEST_F(CurveCommandsTest, AFilletIsInsertedTangentToBothSidesAndTheNextProposalIsItsRadius) {
  AddCurve(Square(0, 0, 100));
  g_curCurveIndex = 0;
  CollectCurveFigures(0);
  AnswerValue("5");
  // The radius typed, 5, is returned as the next proposal. The arc at the corner (100, 0) has its
  // centre at (95, 5), and the work list grows to five figures.
  EXPECT_EQ(InsertTangentCircle(100, 0, 10.0, nullptr), 5.0);
  ASSERT_EQ(g_workCount, 5);
  const FigureRecord* arc = g_figureStore.SegmentBlock(1);
  EXPECT_EQ(arc->kind, kKindArc);
  EXPECT_NEAR(arc->centre.x, 95.0, 1e-9);
  EXPECT_NEAR(arc->centre.y, 5.0, 1e-9);
  EXPECT_NEAR(g_figureStore.SegmentBlock(0)->end.x, 95.0, 1e-9);
  EXPECT_NEAR(g_figureStore.SegmentBlock(2)->start.y, 5.0, 1e-9);
  ASSERT_TRUE(WriteBackCurveFigures());
  EXPECT_EQ(FiguresOf(0).size(), 5u);
  // A larger fillet at the next corner; a cancel changes nothing.
  CollectCurveFigures(0);
  AnswerValue("10");
  // The fillet inserted first moves the corner's arc to index 3. Radius 10 at (100, 100) puts the
  // centre at (90, 90).
  EXPECT_EQ(InsertTangentCircle(100, 100, 5.0, nullptr), 10.0);
  EXPECT_NEAR(g_figureStore.SegmentBlock(3)->centre.x, 90.0, 1e-9);
  EXPECT_NEAR(g_figureStore.SegmentBlock(3)->centre.y, 90.0, 1e-9);
  backend().WhenDialogOpens(kValueInputDialogId, [](DialogDriver& d) { d.PressEscape(); });
  CollectCurveFigures(0);
  // Escape returns kTangentCancelled, and the five collected figures stay as they were.
  EXPECT_EQ(InsertTangentCircle(0, 100, 5.0, nullptr), kTangentCancelled);
  EXPECT_EQ(g_workCount, 5);
}

TEST_F(CurveCommandsTest, DeletingAFigureJoinsItsNeighboursAndTheLastFigureRemovesTheCurve) {
  AddCurve({Line({0, 0}, {10, 0}), Line({10, 0}, {10, 10}), Line({10, 10}, {20, 10})});
  AddCurve({Line({50, 0}, {60, 0})});
  g_curCurveIndex = 0;
  // The middle figure goes and its neighbours join, leaving two figures.
  ASSERT_TRUE(DeleteCurveFigure(1));
  std::vector<FigureRecord> figures = FiguresOf(0);
  ASSERT_EQ(figures.size(), 2u);
  ExpectContiguous();
  g_curCurveIndex = 1;
  // Deleting a curve's only figure answers false and removes the curve itself.
  EXPECT_FALSE(DeleteCurveFigure(0));
  EXPECT_EQ(g_curveCount, 1);
  ExpectContiguous();
}

TEST_F(CurveCommandsTest, TheHeadOfAClosedCurveMovesToTheSecondHalfOfThePickedFigure) {
  AddCurve(Square(0, 0, 100));
  g_curCurveIndex = 0;
  EXPECT_EQ(ChangeHeadFigure(99, 0), 0);
  // The top side runs from (100, 100) to (0, 100) and is split at (50, 100). Its second half
  // becomes the head and its first half the tail: five figures, with the perimeter unchanged.
  ASSERT_EQ(ChangeHeadFigure(0, 2), 0);
  const std::vector<FigureRecord> figures = FiguresOf(0);
  ASSERT_EQ(figures.size(), 5u);
  EXPECT_DOUBLE_EQ(figures.front().start.x, 50.0);
  EXPECT_DOUBLE_EQ(figures.front().start.y, 100.0);
  EXPECT_DOUBLE_EQ(figures.back().end.x, 50.0);
  EXPECT_NEAR(Perimeter(figures), 400.0, 1e-9);
  AddCurve({Line({0, 0}, {10, 0})});
  g_curCurveIndex = 1;
  // An open one-line curve is refused with error box 2.
  EXPECT_EQ(ChangeHeadFigure(99, 0), 1);
  EXPECT_EQ(errorBoxes, std::vector<int>{2});
}

}  // namespace
}  // namespace dorn
