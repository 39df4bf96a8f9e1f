// The surface commands and the driver of their pick sequences: see
// surface_flow.h. The kinds' steps are in surface_steps.cpp, the dialog
// runners in surface_runners.cpp.
#include "kelto_dorn/surfaces/surface_flow.h"

#include <algorithm>
#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/drawing_hooks.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/surfaces/model_steps.h"
#include "kelto_dorn/surfaces/surface_flow_steps.h"
#include "kelto_dorn/surfaces/surface_list_command.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"

namespace dorn {

SurfaceFlowServices g_surfaceFlow;

namespace surface_flow {

namespace {

constexpr int kStepMask = 0x3FF;
constexpr int kCurvePickState = 50;
// The pick states in which a value (3) or a point is picked for a prompt.
constexpr int kValuePickState = 3;
bool IsPointPickState(int state) { return state == 4 || state == 6 || state == 8 || state == 80 || state == 616; }
// The prompts of the pick modes a value or point prompt can choose.
constexpr int kPromptValuePick = 1527;
constexpr int kPromptMousePoint = 137;
constexpr int kPromptIntersection = 13;

PickInput g_input;

}  // namespace

int Step() { return g_commandStep & kStepMask; }
void SetStep(int step) { g_commandStep = step; }

PickInput& Input() { return g_input; }
bool TookCurve() { return g_input.kind == PickInput::Curve && g_input.picked; }
std::int32_t TakenKey() { return g_input.key; }
bool TookValue() { return g_input.kind == PickInput::Value && g_input.picked; }
bool TookPoint() { return g_input.kind == PickInput::Point && g_input.picked; }

void HandOnValue(double value) {
  g_input = PickInput{};
  g_input.kind = PickInput::Value;
  g_input.picked = true;
  g_input.value = value;
  g_input.forNextStep = true;
}

void HandOnPoint(Vec2 point) {
  g_input = PickInput{};
  g_input.kind = PickInput::Point;
  g_input.picked = true;
  g_input.point = point;
  g_input.forNextStep = true;
}

bool Repicking() { return g_surfaceRepick != 0 && g_surfaceRepick != kRepickCollecting; }

void Prompt(int code) { ShowPromptHook(code); }

void AskCurve(int code) {
  Prompt(code);
  g_pickState = kCurvePickState;
}

void PromptOfPickMode() {
  if (g_pickState == 4) {
    Prompt(kPromptMousePoint);
  } else if (g_pickState == 6) {
    Prompt(kPromptIntersection);
  } else {
    Prompt(kPromptValuePick);
  }
}

int AskValue(const SurfacePrompt& prompt, double& value) {
  if (!g_surfaceFlow.promptValue) return kPromptCancel;
  g_pickState = 0;
  double v = value;
  const int r = g_surfaceFlow.promptValue(prompt, v);
  if (r == kPromptAnswered) {
    // A value that is not a number keeps the old one.
    if (std::isfinite(v)) value = v;
    return r;
  }
  if (r > 0) PromptOfPickMode();
  return r < 0 ? kPromptCancel : r;
}

int AskPoint(const SurfacePrompt& prompt, Vec2& point) {
  if (!g_surfaceFlow.promptPoint) return kPromptCancel;
  g_pickState = 0;
  Vec2 p = point;
  const int r = g_surfaceFlow.promptPoint(prompt, p);
  if (r == kPromptAnswered) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) point = p;
    return r;
  }
  if (r > 0) PromptOfPickMode();
  return r < 0 ? kPromptCancel : r;
}

void EnsureSurfaceName() {
  if (g_curSurface.key == 0) MakeSurfaceName();
}

void SyncSectionBit() {
  int sections = 0;
  while (sections < kSurfaceCurveKeys && g_curSurface.curvesA[sections] != kNoCurveKey &&
         g_curSurface.curvesA[sections] != 0)
    ++sections;
  g_curSurface.mode = (g_curSurface.mode & 0xFFF) | (sections > 1 ? 0x1000 : 0);
}

}  // namespace surface_flow

using namespace surface_flow;

namespace {

// Nested entries (a pick inside a dialog's prompt, the list reopening after
// an edit) never start a command again from inside: the outermost entry does
// it once the inner ones have returned.
int g_depth = 0;
int g_pendingCommand = 0;

// The command ends; the curves it highlighted are drawn as they are again.
void EndCommand(int command) {
  g_surfaceCommandActive = 0;
  g_pickState = 0;
  EndPick(command);
  RedrawView();
}

void SetActive(int command) {
  if (g_commandEngines.setActiveCommand) {
    g_commandEngines.setActiveCommand(command, 1);
  } else {
    g_curCommand = command;
  }
}

void ResetCommandInputs() {
  if (g_commandEngines.resetCommandInput) {
    g_commandEngines.resetCommandInput();
  } else {
    g_commandStep = 0;
    g_pickState = 0;
    g_pickIndex = 0;
  }
}

// The end of every entry: the command waits for its pick, ends, goes back to
// the list it was opened from, or starts again in continuous mode.
void AfterStep(int command) {
  g_curCurveIndex = kNone;
  if (g_surfaceEditFlag == kEditBackToList) {
    EndCommand(command);
    g_pendingCommand = surface_cmd::kEditList;
    return;
  }
  if (g_pickState != 0) return;
  EndCommand(command);
  if ((g_continuousMode & 1) != 0) g_pendingCommand = command;
}

int StartCommand(int command);

void RunPending() {
  while (g_pendingCommand != 0) {
    const int command = g_pendingCommand;
    g_pendingCommand = 0;
    StartCommand(command);
  }
}

// One pass of the kind's steps from the current pick step.
void RunSteps(const KindFlow& flow) {
  for (int guard = 0; guard < 64; ++guard) {
    const int step = Step();
    const StepFunction run = step < kStepsPerKind ? flow.steps[step] : nullptr;
    if (run == nullptr) {
      // A pick the kind does not wait for: keep waiting for the one it does.
      SetStep(std::max(step - 1, 0));
      g_pickState = kCurvePickState;
      return;
    }
    const Next next = run();
    if (g_input.forNextStep) {
      g_input.forNextStep = false;
    } else {
      g_input = PickInput{};
    }
    switch (next) {
      case Next::Continue:
        continue;
      case Next::Wait:
        return;
      case Next::End:
        g_pickState = 0;
        RegisterSurface(surface_result::kCancelled);
        return;
      case Next::Dialog: {
        EnsureSurfaceName();
        SetStep(0);
        g_surfaceRepick = 1;
        const int result = RunDialogLoop(flow.runner);
        if (result != surface_result::kPickAsked && result != surface_result::kPointPickPending) {
          g_pickState = 0;
          RegisterSurface(result);
          SetStep(0);
        }
        return;
      }
    }
  }
}

int DefineStep(int command) {
  const KindFlow* flow = FlowOfCommand(command);
  if (flow == nullptr) return 0;
  g_curCommand = command;
  // A value or point picked for a prompt comes back through the figure
  // engine: its pick state tells which.
  if (g_input.kind == PickInput::None) {
    if (g_pickState == kValuePickState) {
      g_input.kind = PickInput::Value;
      g_input.picked = true;
      g_input.value = g_surfaceFlow.pickedValue ? g_surfaceFlow.pickedValue() : 0.0;
    } else if (IsPointPickState(g_pickState)) {
      g_input.kind = PickInput::Point;
      g_input.picked = true;
      if (g_surfaceFlow.pickedPoint) g_input.point = g_surfaceFlow.pickedPoint();
    }
  }
  g_pickState = 0;
  RunSteps(*flow);
  g_input = PickInput{};
  AfterStep(command);
  return 0;
}

int StartCommand(int command) {
  g_surfaceSection = 0;
  g_surfaceListPosition = 0;
  g_pickIndex = 0;
  g_pickResult = 0;
  g_curCurveIndex = kNone;
  g_surfaceRepick = 0;
  g_surfaceEditFlag = 0;
  SurfaceListMode = 0;
  g_input = PickInput{};
  ResetCommandInputs();
  if (g_curveCount <= 0 && command != surface_cmd::kDeleteList) return 0;
  SetActive(command);
  g_surfaceCommandActive = 1;
  ClearCurrentFigure();
  ResetSurfaceRecord();
  g_surfaceIndexTable.currentSlot = g_surfaceIndexTable.indexInProgress = g_surfaceIndexTable.count;
  switch (command) {
    case surface_cmd::kEditList:
    case surface_cmd::kDeleteList: {
      const int mode = command == surface_cmd::kEditList ? surface_list::kEdit : surface_list::kDelete;
      SurfaceListMode = mode;
      if (g_surfaceIndexTable.count <= 0) {
        g_surfaceEditFlag = 0;
        EndCommand(command);
        return 0;
      }
      return RunSurfaceListCommand(mode, command);
    }
    case surface_cmd::kModelTable:
      RunModelDrawingTable(command);
      g_surfaceCommandActive = 0;
      return 0;
    default:
      break;
  }
  const KindFlow* flow = FlowOfCommand(command);
  if (flow == nullptr) return 0;
  // A new surface needs a slot and a key of its own before anything is picked.
  if (!CanAddSurface()) {
    ShowErrorCode(kErrorSurfacesFull);
    EndCommand(command);
    return 0;
  }
  if (flow->needsSurfaces && g_surfaceIndexTable.count <= 0) {
    EndCommand(command);
    return 0;
  }
  SetStep(0);
  return DefineStep(command);
}

struct Depth {
  Depth() { ++g_depth; }
  ~Depth() {
    if (--g_depth == 0) {
      ++g_depth;
      RunPending();
      --g_depth;
    }
  }
};

}  // namespace

bool IsSurfaceCommand(int id) {
  return (id >= surface_cmd::kXy && id <= surface_cmd::kModelTable && id != 32942 && id != 32946) ||
         id == surface_cmd::kScale || id == surface_cmd::kPlusFillet;
}

bool IsSurfaceDefinitionCommand(int id) { return FlowOfCommand(id) != nullptr; }

int CommandOfSurfaceKind(std::int32_t kind) {
  if (kind == static_cast<std::int32_t>(SurfaceKind::FilletWall)) kind = static_cast<std::int32_t>(SurfaceKind::Fillet);
  for (int id : {surface_cmd::kXy, surface_cmd::kXz, surface_cmd::kYz, surface_cmd::kGl, surface_cmd::kBl,
                 surface_cmd::kRoll, surface_cmd::kSpace, surface_cmd::kXyRib, surface_cmd::kBlRib, surface_cmd::kRef,
                 surface_cmd::kFillet, surface_cmd::kScale, surface_cmd::kPlusFillet}) {
    const KindFlow* flow = FlowOfCommand(id);
    if (flow != nullptr && flow->kind == kind) return id;
  }
  return 0;
}

int RunnerOfSurfaceKind(std::int32_t kind) {
  const KindFlow* flow = FlowOfCommand(CommandOfSurfaceKind(kind));
  return flow == nullptr ? -1 : static_cast<int>(flow->runner);
}

int RunSurfaceCommand(int command) {
  Depth depth;
  return StartCommand(command);
}

int DefineSurface(int command) {
  Depth depth;
  return DefineStep(command);
}

void SurfaceCurvePick(bool picked) {
  Depth depth;
  g_input = PickInput{};
  g_input.kind = PickInput::Curve;
  g_input.picked = picked && g_curCurveIndex >= 0 && g_curCurveIndex < g_curveCount;
  if (g_input.picked) g_input.key = g_curveTable[static_cast<std::size_t>(g_curCurveIndex)].key;
  g_pickResult = g_input.picked ? 1 : 0;
  g_commandStep = Step() + 1;
  DefineStep(g_curCommand);
}

void QueueSurfaceCommand(int command) { g_pendingCommand = command; }

void ResetSurfaceFlow() {
  g_surfaceFlow = SurfaceFlowServices{};
  g_depth = 0;
  g_pendingCommand = 0;
  g_input = PickInput{};
}

}  // namespace dorn
