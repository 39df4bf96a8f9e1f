// A left click dispatched on g_pickState into the pick machines: see
// pick_dispatch.h. Each group of states is one function; a state not listed
// does nothing.
#include "kelto_dorn/window/pick_dispatch.h"

#include <algorithm>
#include <cmath>

#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/drawing_hooks.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/figure_painter.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/app/view_state.h"
#include "kelto_dorn/drawing/construction_figures.h"
#include "kelto_dorn/drawing/drawing_state.h"
#include "kelto_dorn/drawing/selection_box.h"
#include "kelto_dorn/dialogs/prompt_state.h"
#include "kelto_dorn/window/command_ids.h"
#include "kelto_dorn/window/command_routes.h"
#include "kelto_dorn/window/kel_view.h"

namespace dorn {

namespace {

// Prompt numbers passed to ShowPromptHook after the respective picks.
constexpr int kPromptFigurePicked = 1016;
constexpr int kPromptAnalyse = 2;
constexpr int kPromptCurveSelected = 2000;
constexpr int kPromptJoin = 300;
constexpr int kPromptOriginChosen = 138;
constexpr int kPromptAddPoint = 137;
// The command whose join picks are each connected at once in JoinClick.
constexpr int kClipConnectCommand = 32826;
// A registerCurve result that also becomes the next pick state, which DispatchLeftClick routes to
// CurveFigureClick.
constexpr int kRegisterAsksTaper = 222;
// Search flags for findFigureAtPick: text records for the dimension text edit, any curve for
// PickCurve.
constexpr int kTextRecordSearch = 0x8000;
constexpr int kAnyCurve = 0xFFFF;

// Linear membership test over a brace list; In(5, {3, 5}) is true.
bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// False when pickFigureOrCurve is not installed, so every handler treats an absent engine as a
// click on empty space.
bool Pick(int mode = 0) { return g_commandEngines.pickFigureOrCurve && g_commandEngines.pickFigureOrCurve(mode); }

// The point a snap left in g_curFigure (its start, relative to its origin),
// absolute.
Vec2 SnappedPoint() { return {g_curFigure.origin.x + g_curFigure.start.x, g_curFigure.origin.y + g_curFigure.start.y}; }

// The figure just picked goes to work slot 0, highlighted.
void KeepPickInSlot0(ClickContext& c) {
  // Stored first, then drawn in the highlight colour; the analysis runs only when its entry is
  // installed.
  StoreSegment(0);
  DrawFigure(kHighlightColour, c.dc);
  if (g_commandEngines.showFigureAnalysis) g_commandEngines.showFigureAnalysis(c.dc);
}

// --- the zoom box and the boxes of the commands --------------------------

void ZoomBoxClick(ClickContext& c, platform::Point p) {
  ViewState& v = g_view;
  // Two clicks make the zoom box: the first sets both corners to p and opens stage 1; the second
  // calls DrawRubberBandBox, records the far corner, returns to m_zoomBoxReturnState and fits the
  // view to the box.
  if (v.m_boxStage == 0) {
    v.m_boxStart = v.m_boxEnd = p;
    v.m_boxStage = 1;
    return;
  }
  c.view.DrawRubberBandBox(c.dc, 0);
  v.m_boxEnd = p;
  v.m_boxStage = 0;
  g_pickState = v.m_zoomBoxReturnState;
  c.view.FitViewToSelection();
  c.view.RedrawView();
}

// The same two-click box for the commands, with stage 4 while it is open. On the second click both
// corners are converted to drawing coordinates relative to the current layer origin, and the pick
// state chooses the engine call.
void BoxClick(ClickContext& c, platform::Point p) {
  ViewState& v = g_view;
  if (v.m_boxStage == 0) {
    v.m_boxStart = v.m_boxEnd = p;
    v.m_boxStage = 4;
    return;
  }
  c.view.DrawRubberBandBox(c.dc, v.m_boxStage);
  v.m_boxEnd = p;
  v.m_boxStage = 0;
  const Vec2 origin = CurrentLayerOrigin();
  const Vec2 a = c.view.ScreenToDrawing(v.m_boxStart.x, v.m_boxStart.y);
  const Vec2 b = c.view.ScreenToDrawing(v.m_boxEnd.x, v.m_boxEnd.y);
  // E.g. a corner at drawing (120, 80) with the layer origin at (100, 50) is kept as (20, 30).
  v.m_boxFirst = {a.x - origin.x, a.y - origin.y};
  v.m_boxSecond = {b.x - origin.x, b.y - origin.y};
  UpdateRubberBoxCorners();
  const int state = g_pickState;
  switch (state) {
    // With no command the box only resets the input; the point-group curve enters at step 10; any
    // other command steps its own machine.
    case 2:
      if (g_curCommand == 0) {
        ResetViewCommandInput();
      } else if (g_curCommand == cmd::kPointGroupCurve) {
        g_commandStep = 10;
        EnterMachineWith(c, g_curCommand);
      } else {
        EnterMachine(c);
      }
      return;
    case 10:
    case 11:
    case 12:
    case 13: {
      // States 10..13 index this table: state 12 runs command 32879 with the step raised by one.
      static constexpr int kBoxCommands[] = {32877, 32878, 32879, 33012};
      ++g_commandStep;
      EnterMachineWith(c, kBoxCommands[state - 10]);
      return;
    }
    case 17:
      // The box goes to the curve engine as the point-group curve, with the step left as it is.
      if (g_commandEngines.dispatchCurveCommand) g_commandEngines.dispatchCurveCommand(cmd::kPointGroupCurve);
      return;
    case 33204:
      ++g_commandStep;
      if (g_commandEngines.dispatchCurveCommand) g_commandEngines.dispatchCurveCommand(33204);
      return;
    case 40:
      // The move is m_boxSecond - m_boxFirst; the rectangle keeps its outline.
      if (g_curCommand == cmd::kRectangleContour) c.view.DrawRubberBandBox(c.dc, 0);
      // Set outright to 2, not incremented.
      g_commandStep = 2;
      EnterMachineWith(c, g_curCommand);
      return;
    default:
      // Any other box state is itself a command id, e.g. 33101 or 33173: the step is raised and
      // the machine entered with that id.
      ++g_commandStep;
      EnterMachineWith(c, state);
      return;
  }
}

// --- figure picks -----------------------------------------------------------

// The angle of the picked line for the commands that take an angle from it.
void TakePickedAngle() {
  const int command = g_curCommand;
  // Only these seven commands take an angle; for any other ValueInputValue keeps its value.
  if (!In(command, {32835, 32839, 32855, 32861, 32874, 32877, 32922})) return;
  LoadSegment(0);
  // atan2 gives -180..180 degrees from the direction of the figure in slot 0; a direction (0, 1)
  // gives 90.
  double angle = std::atan2(g_curFigure.dir.y, g_curFigure.dir.x) * kDegreesPerRadian;
  // With the 90-degree reference on, three commands negate the angle and the rest add 90: 30
  // becomes -30 or 120.
  if (g_view.m_angleReference90 != 0) angle = In(command, {32874, 32877, 32922}) ? -angle : angle + 90.0;
  ValueInputValue = angle;
}

// Picks one figure at a time: each new pick replaces the highlighted one in slot 0, and a click on
// empty space after a pick confirms it and steps the machine.
void FigurePickClick(ClickContext& c) {
  const int state = g_pickState;
  // With auto intersection on, the first end point click snaps to the figures near the cursor and
  // becomes a point on figure input instead of a pick; with no figure near, nothing happens.
  if (g_autoIntersection == 1 && state == kPickStateEndPoint && g_pickIndex == 0) {
    if (!g_commandEngines.pickFiguresNearCursor || g_commandEngines.pickFiguresNearCursor(2) <= 0) return;
    const Vec2 snapped = SnappedPoint();
    PointInputValue = FromCurrentOrigin(snapped);
    // Keeps only the input count in the low ten bits and clears marks such as kStepEndPointSnap:
    // 0x4003 becomes 3.
    g_commandStep &= kStepCountMask;
    g_pickState = kPickStatePointOnFigure;
    if (g_view.m_twoPointMove) {
      c.view.ResumePickCommand();
    } else {
      g_pickPoint = snapped;
      EnterMachine(c);
    }
    return;
  }
  if (Pick()) {
    // Saved here and put back after the previous pick is handled, so slot 0 receives the new pick.
    const FigureRecord picked = g_curFigure;
    if (g_pickIndex > 0) {
      // In state 16 the previous pick is copied from slot 0 to slot 1; in the other states it is
      // redrawn in its own colour, losing its highlight.
      if (state == 16) {
        CopySegment(0, 1);
      } else {
        DrawBlock(c.dc, 0);
      }
    }
    g_curFigure = picked;
    KeepPickInSlot0(c);
    g_pickIndex = 1;
    ShowPromptHook(kPromptFigurePicked);
    return;
  }
  // A click on empty space before any pick does nothing.
  if (g_pickIndex == 0) return;
  // A click on empty space confirms the pick.
  TakePickedAngle();
  g_pickIndex = 0;
  // States 42 and 141 jump to step 2; the others advance one step.
  if (state == 42 || state == 141) {
    g_commandStep = 2;
  } else {
    ++g_commandStep;
  }
  // State 14 first returns to g_returnPickState; state 16 sets step 11 of the point-group curve
  // and goes to the curve engine.
  if (state == 14) {
    g_pickState = g_returnPickState;
    EnterMachineWith(c, g_curCommand);
  } else if (state == 16) {
    g_commandStep = 11;
    if (g_commandEngines.dispatchCurveCommand) g_commandEngines.dispatchCurveCommand(cmd::kPointGroupCurve);
  } else {
    EnterMachineWith(c, g_curCommand);
  }
}

// --- points on figures --------------------------------------------------------

void PointOnFiguresClick(ClickContext& c) {
  const int state = g_pickState;
  // While one of two intersections is offered, any click goes to addPointOnFigure with 1 and the
  // prompt is shown again.
  if (g_pickIndex == kChoosingIntersection) {
    if (g_commandEngines.addPointOnFigure) g_commandEngines.addPointOnFigure(c.dc, 1);
    ShowPointPickPrompt();
    return;
  }
  // Auto intersection snaps directly in every state but the hole circle, which always needs its
  // circle picked.
  if (g_autoIntersection == 1 && state != kPickStateHoleCircle) {
    if (g_commandEngines.pickFiguresNearCursor && g_commandEngines.pickFiguresNearCursor(1) > 0) {
      const Vec2 snapped = SnappedPoint();
      PointInputValue = FromCurrentOrigin(snapped);
      DrawPointAt(c.dc, snapped, kHighlightColour);
      if (g_commandEngines.showFigureAnalysis) g_commandEngines.showFigureAnalysis(c.dc);
      c.view.ResumePickCommand();
    }
    return;
  }
  if (Pick()) {
    if (g_pickIndex >= 2) return;  // two figures are already picked
    // g_pickIndex is the slot: the first pick goes to slot 0, the second to slot 1, and
    // PickSecondFigurePoint intersects the two.
    StoreSegment(g_pickIndex);
    DrawFigure(kHighlightColour, c.dc);
    if (state == kPickStateHoleCircle) {
      // The hole circle is taken at once: its centre is the point.
      PointInputValue = FromCurrentOrigin(AbsoluteFigure(g_curFigure).centre);
      g_pickIndex = 1;
      c.view.ResumePickCommand();
      return;
    }
    ++g_pickIndex;
    g_view.m_pointProposed = false;
    if (g_pickIndex == 2) PickSecondFigurePoint(c);
    if (g_curCommand != 0) ShowPointPickPrompt();
    return;
  }
  // One figure, then empty space: a point figure gives its start at once, an arc offers its centre
  // and moves on to index 2; other kinds do nothing.
  if (g_pickIndex == 1) {
    LoadSegment(0);
    const FigureRecord f = AbsoluteFigure(g_curFigure);
    if (IsPointKindOf(f.kind)) {
      PointInputValue = FromCurrentOrigin(f.start);
      c.view.ResumePickCommand();
    } else if (f.kind == kKindArc) {
      // The centre is offered; the next click on empty space takes it.
      g_view.m_proposedPoint = f.centre;
      g_view.m_pointProposed = true;
      DrawPointAt(c.dc, f.centre, kHighlightColour);
      g_pickIndex = 2;
      ShowPointPickPrompt();
    }
    return;
  }
  if (g_pickIndex == 2) {
    // Takes the offered centre when one is pending, otherwise the click point itself.
    PointInputValue = FromCurrentOrigin(g_view.m_pointProposed ? g_view.m_proposedPoint : g_pickPoint);
    g_view.m_pointProposed = false;
    c.view.ResumePickCommand();
  }
}

// --- work figures, collections and curves ----------------------------------------

void WorkFigureClick(ClickContext& c) {
  // A missed work pick only draws the pick highlights.
  const bool taken = g_commandEngines.pickWorkFigure && g_commandEngines.pickWorkFigure(0) != 0;
  if (!taken) {
    if (g_commandEngines.drawPickHighlights) g_commandEngines.drawPickHighlights(c.dc);
    return;
  }
  const int command = g_curCommand;
  const int mode = g_commandEngines.workPickMode ? g_commandEngines.workPickMode() : 0;
  // In this mode the pick ends the command at once and, in continuous mode, starts the same curve
  // command again.
  if (mode == kWorkPickCurveResult) {
    c.view.EndPick(command);
    if (g_continuousMode != 0 && g_commandEngines.beginCurveCommand) g_commandEngines.beginCurveCommand(command);
    return;
  }
  if (g_commandEngines.storeAndDrawFigure) g_commandEngines.storeAndDrawFigure(0);
  // The mid line needs one more free point: the state becomes kPickStateFreePoint at step 3 with
  // prompt 160, and the pick stays open.
  if (command == cmd::kMidLine) {
    g_pickState = kPickStateFreePoint;
    ShowPromptHook(160);
    g_commandStep = 3;
    return;
  }
  c.view.EndPick(command);
  // In continuous mode the same figure command starts again after EndPick.
  if (g_continuousMode != 0 && g_commandEngines.beginFigureCommand) g_commandEngines.beginFigureCommand(command);
  c.view.RedrawView();
}

// Collects up to kPolylineBoxPoints corners relative to the current layer origin, ignoring clicks
// past the limit. From the second corner on, the edge from the previous one is drawn as a
// temporary line built in g_curFigure, which is restored afterwards.
void PolylineBoxClick(ClickContext& c) {
  ViewState& v = g_view;
  if (v.m_polylineCount >= kPolylineBoxPoints) return;
  const Vec2 origin = CurrentLayerOrigin();
  const Vec2 point{g_pickPoint.x - origin.x, g_pickPoint.y - origin.y};
  v.m_polylineBox[static_cast<std::size_t>(v.m_polylineCount)] = point;
  if (v.m_polylineCount > 0) {
    const Vec2 prev = v.m_polylineBox[static_cast<std::size_t>(v.m_polylineCount - 1)];
    const FigureRecord saved = g_curFigure;
    g_curFigure = FigureRecord{};
    g_curFigure.kind = kKindLine;
    g_curFigure.origin = origin;
    g_curFigure.start = prev;
    g_curFigure.end = point;
    DrawFigure(kHighlightColour, c.dc);
    g_curFigure = saved;
  }
  ++v.m_polylineCount;
}

// Each pick goes into the work list at g_workCount and also into slots 0 and 1; after any pick, a
// click on empty space hands the collection on by state.
void CollectClick(ClickContext& c) {
  const int state = g_pickState;
  if (Pick()) {
    // With the list full, further picks are ignored without being drawn.
    if (g_workCount >= kSegmentBlockCount) return;
    StoreSegment(g_workCount++);
    StoreSegment(0);
    StoreSegment(1);
    DrawFigure(kHighlightColour, c.dc);
    ++g_pickIndex;
    // The chain and join commands ask to confirm the figure, which a click
    // on empty space does (1010 would ask whether to delete it).
    ShowPromptHook(state == 33 || state == 34 ? 1111 : state == 35 ? 441 : kPromptFigurePicked);
    SignalBeep();
    // The repeating figure commands act on each pick at once.
    if (state == 33 || state == 34 || state == 35) EnterMachineWith(c, state);
    return;
  }
  if (g_pickIndex == 0) return;
  // State 35 and the curve join go to the join state with its prompt; 32905 goes to the curve
  // engine; the rest enter the curve machine.
  if (state == 35 || state == cmd::kCurveJoin) {
    g_pickState = kPickStateJoin;
    ShowPromptHook(kPromptJoin);
  } else if (state == 32905) {
    if (g_commandEngines.dispatchCurveCommand) g_commandEngines.dispatchCurveCommand(32905);
  } else {
    EnterCurveMachine();
  }
}

// Each pick is highlighted and analysed; the state is left as it is, so picks can follow one
// another.
void AnalyseClick(ClickContext& c) {
  if (!Pick()) return;
  DrawFigure(kHighlightColour, c.dc);
  if (g_commandEngines.showFigureAnalysis) g_commandEngines.showFigureAnalysis(c.dc);
  ShowPromptHook(kPromptAnalyse);
}

// Selects the origin nearest the click; the origin change command continues in the curve machine,
// and any other command ends its pick with a redraw.
void OriginChoiceClick(ClickContext& c) {
  if (!g_commandEngines.selectOriginNearPoint) return;
  g_commandEngines.selectOriginNearPoint(g_pickPoint.x, g_pickPoint.y);
  if (g_curCommand == cmd::kOriginChange) {
    EnterCurveMachine();
  } else {
    c.view.EndPick(g_curCommand);
    c.view.RedrawView();
  }
}

// False when findFigureAtPick is not installed or finds no curve.
bool PickCurve() { return g_commandEngines.findFigureAtPick && g_commandEngines.findFigureAtPick(kAnyCurve) != 0; }

// A curve pick sets step 1 and enters a machine at once: the figure machine for figure family
// commands, the curve machine for the others.
void CurvePickClick(ClickContext& c) {
  if (!PickCurve()) return;
  HighlightCurvesHook(c.dc, kHighlightColour);
  g_commandStep = 1;
  // The text colour command of the figure family picks its character so.
  if (FamilyOf(g_curCommand) == RouteFamily::kFigure) return EnterMachineWith(c, g_curCommand);
  EnterCurveMachine();
}

// In state 50 the definition and surface commands hand each pick to their own flow; otherwise
// curves are counted in g_pickIndex until a click on empty space.
void CurveSelectClick(ClickContext& c) {
  const int state = g_pickState;
  if (state == 50 && TakesDefinitionPicks(g_curCommand)) {
    // A definition takes each curve as it is picked.
    if (!PickCurve()) return;
    HighlightCurvesHook(c.dc, kHighlightColour);
    // Called without a check, since TakesDefinitionPicks returns false when this entry is not
    // installed.
    g_commandEngines.definitionCurvePick(true);
    return;
  }
  if (state == 50 && TakesSurfacePicks(g_curCommand)) {
    // A surface takes each curve as it is picked; a click on none goes on
    // to the next step too (a surface without feed lines, the end of the
    // sections).
    const bool picked = PickCurve();
    if (picked) HighlightCurvesHook(c.dc, kHighlightColour);
    // Called without a check for the same reason, and told whether a curve was hit.
    g_commandEngines.surfaceCurvePick(picked);
    return;
  }
  if (PickCurve()) {
    HighlightCurvesHook(c.dc, kHighlightColour);
    ++g_pickIndex;
    ShowPromptHook(kPromptCurveSelected);
    return;
  }
  if (g_pickIndex == 0) return;
  // State 6144 registers the selected curves; the result 222 switches to the taper curve command
  // with pick state 222.
  if (state == 6144) {
    const int result = g_commandEngines.registerCurve ? g_commandEngines.registerCurve() : 0;
    if (result == kRegisterAsksTaper) {
      g_pickState = kRegisterAsksTaper;
      g_curCommand = cmd::kTaperCurve;
    }
    return;
  }
  EnterCurveMachine();
}

// Counts highlighted picks; after one, a click on empty space raises the step and enters the curve
// machine.
void CurveFigureClick(ClickContext& c) {
  if (Pick()) {
    DrawFigure(kHighlightColour, c.dc);
    ++g_pickIndex;
    ShowPromptHook(g_pickState == 32917 ? 1010 : kPromptFigurePicked);
    return;
  }
  if (g_pickIndex == 0) return;
  ++g_commandStep;
  EnterCurveMachine();
}

// Clip-connect (32826) connects each pick at once from slot 0; any other join runs JoinNextFigure
// while g_workCount stays below kSegmentBlockCount - 58.
void JoinClick(ClickContext& c) {
  if (g_curCommand == kClipConnectCommand) {
    // The figure clip-connect: each figure picked is connected at once.
    if (Pick()) {
      StoreSegment(0);
      EnterMachineWith(c, kPickStateJoin);
    }
    return;
  }
  if (g_workCount >= kSegmentBlockCount - 58) {
    // The work list is full: the join ends as the right button ends it.
    DispatchRightClick(c);
    return;
  }
  JoinNextFigure(c);
}

// The polyline work block picked goes into g_pickIndex and the machine runs with the pick state as
// the command; a negative block means nothing was hit.
void WorkPointClick(ClickContext& c) {
  if (!g_commandEngines.pickPolylineWorkFigure) return;
  const int block = g_commandEngines.pickPolylineWorkFigure();
  if (block < 0) return;
  g_pickIndex = block;
  EnterMachineWith(c, g_pickState);
  if (g_pickState == 660) SignalBeep();
}

// Each picked figure's index goes into the first kNone slot of g_selectionList, once, and only
// when it was found in the current layer; every pick is highlighted and beeps whether it is added
// or not.
void RestyleClick(ClickContext& c) {
  if (!Pick()) return;
  DrawFigure(kHighlightColour, c.dc);
  const auto free = std::find(g_selectionList.begin(), g_selectionList.end(), kNone);
  // A figure picked twice is changed once.
  const bool listed = std::find(g_selectionList.begin(), free, g_pickFoundIndex) != free;
  if (free != g_selectionList.end() && !listed && g_pickFoundTable == g_curLayer) {
    *free = g_pickFoundIndex;
    // The work block lets a right click redraw the last pick as it was.
    if (g_workCount < kSegmentBlockCount) StoreSegment(g_workCount);
    ++g_workCount;
    ++g_pickIndex;
  }
  SignalBeep();
}

// Two clicks: the first (or any click outside the origin move command or at step 0) selects the
// origin nearest the click and makes origin move the active command at step 1; the second calls
// reassignFigureOrigin with its point and cancels the pick.
void OriginMoveClick(ClickContext& c) {
  if (!g_commandEngines.selectOriginNearPoint) return;
  if (g_curCommand != cmd::kOriginMove || g_commandStep == 0) {
    g_commandEngines.selectOriginNearPoint(g_pickPoint.x, g_pickPoint.y);
    g_curCommand = cmd::kOriginMove;
    g_commandStep = 1;
    SignalBeep();
    ShowPromptHook(kPromptOriginChosen);
    return;
  }
  if (g_commandEngines.reassignFigureOrigin) g_commandEngines.reassignFigureOrigin(g_pickPoint.x, g_pickPoint.y);
  OnCancelPick(c.view);
}

// A text record found at the click sets step 1 and opens the dimension input for the text edit
// command.
void DimensionTextClick(ClickContext& c) {
  if (!g_commandEngines.findFigureAtPick || g_commandEngines.findFigureAtPick(kTextRecordSearch) == 0) return;
  g_commandStep = 1;
  if (g_commandEngines.inputDimension) g_commandEngines.inputDimension(c.dc, cmd::kDimensionTextEdit);
}

}  // namespace

// Five kinds count as points; an arc is not among them, so PointOnFiguresClick handles it
// separately.
bool IsPointKindOf(int kind) {
  return kind == kKindPoint || kind == kKindPointMark || kind == kKindCurvePoint || kind == kKindCurvePointTangent ||
         kind == kKindCurvePointAngle;
}

// False whenever definitionCurvePick is not installed, which lets CurveSelectClick call that entry
// directly.
bool TakesDefinitionPicks(int command) {
  if (!g_commandEngines.definitionCurvePick) return false;
  return (command >= 32959 && command <= 32966) || command == 32968 || (command >= 33188 && command <= 33190) ||
         command == 33203;
}

bool TakesSurfacePicks(int command) {
  // The same guard as TakesDefinitionPicks, here for surfaceCurvePick.
  if (!g_commandEngines.surfaceCurvePick) return false;
  return command == 32941 || (command >= 32943 && command <= 32945) || (command >= 32947 && command <= 32953) ||
         command == 33070 || command == 33073;
}

// The first group that holds the state handles the click; a state in no group falls through and
// the click is ignored.
void DispatchLeftClick(ClickContext& c, platform::Point p) {
  const int state = g_pickState;
  if (state == kPickStateZoomBox) return ZoomBoxClick(c, p);
  if (In(state, {2, 10, 11, 12, 13, 17, 40, 33101, 33103, 33173, 33197, 33198, 33199, 33200, 33204}))
    return BoxClick(c, p);
  if (In(state, {3, 5, 14, 16, 42, 51, kPickStateEndPoint, 141, kPickStateDimLine})) return FigurePickClick(c);
  if (In(state, {kPickStateIntersection, kPickStateHoleCircle, kPickStateMoveTarget, kPickStateDimCross}))
    return PointOnFiguresClick(c);
  if (state == kPickStateWorkFigure) return WorkFigureClick(c);
  if (state == kPickStatePointOnFigure) {
    if (g_commandEngines.addPointOnFigure) g_commandEngines.addPointOnFigure(c.dc, kPromptAddPoint);
    return;
  }
  // State 9 steps the machine on every click, with no pick.
  if (state == 9) return EnterMachine(c);
  if (state == kPickStatePolylineBox) return PolylineBoxClick(c);
  if (In(state, {33, 34, 35, 32905, cmd::kCurveJoin})) return CollectClick(c);
  if (state == 36) return AnalyseClick(c);
  if (state == 38) return OriginChoiceClick(c);
  if (state == 49) return CurvePickClick(c);
  if (In(state, {50, 55, 6144})) return CurveSelectClick(c);
  if (state == 222) return CurveFigureClick(c);
  // The figure picks inside a curve: the curve engine searches the curve.
  if (In(state, {32917, 33075, 32911, 32912, 32921, 32922, 32923, 32924, 32925, 32930, 33202, 32914, 32926, 32929, 33089})) {
    // The step is raised before the curve engine searches the curve.
    ++g_commandStep;
    return EnterCurveMachine();
  }
  if (state == kPickStateJoin) return JoinClick(c);
  if (state == 630) {
    // State 630 gives each click to pointGroupInput with the device context.
    if (g_commandEngines.pointGroupInput) g_commandEngines.pointGroupInput(c.dc);
    return;
  }
  if (state == 650 || state == 660) return WorkPointClick(c);
  // These states take the click position itself as the point.
  if (In(state, {kPickStateFreePoint, 15, 37, 46, kPickStateDimensionPreview, 32908, 32913, 32915}))
    return TakeFreePoint(c);
  if (In(state, {cmd::kRestyleLineType, cmd::kRestyleColour, cmd::kRestyleWidth})) return RestyleClick(c);
  if (state == cmd::kOriginMove) return OriginMoveClick(c);
  if (state == cmd::kDimensionTextEdit) return DimensionTextClick(c);
}

}  // namespace dorn
