// The surface commands' installation: see surface_commands.h.
#include "kelto_dorn/surfaces/dialogs/surface_commands.h"

#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/camdata/nc_requests.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/dialogs/prompt_state.h"
#include "kelto_dorn/dialogs/prompts.h"
#include "kelto_dorn/document/cam_requests.h"
#include "kelto_dorn/drawing/curve_measures.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialog_parts.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "platform/text.h"

namespace dorn {

namespace {

// The companion's start mode of the 3-D machining model.
constexpr int kModelStartMode = 40;

// Builds the kind's dialog on the runner's texts and returns the code it ended with. One
// instantiation per dialog class gives `kindDialogs` a plain function pointer for each runner.
template <class KindDialog>
int RunKindDialog(SurfaceDialogTexts& texts) {
  KindDialog dialog(texts);
  return RunModalDialog(dialog);
}

// A prompt's answer; a pick in the drawing keeps the step word the prompt
// marked, a typed or cancelled answer leaves the flow's step as it was.
int PromptResult(int result, int step) {
  // A typed answer becomes kPromptAnswered, so the caller copies the value from the shared input
  // global.
  if (result == kPromptTyped) return kPromptAnswered;
  // A negative result or a prompt closed without a point puts back the step saved before the
  // prompt and clears the pick state, so the flow resumes at the step it was on.
  if (result < 0 || result == kPromptClosedWithoutPoint) {
    g_commandStep = step;
    g_pickState = 0;
    return kPromptCancel;
  }
  // Any other result, such as a pick in the drawing, is passed through unchanged, and the caller's
  // value is not written.
  return result;
}

// Fills the globals PromptValue reads: the title, the label, and the current value as the default.
// The step is read before the prompt runs so that a cancel can restore it. `value` is written only
// on kPromptAnswered.
int AskValue(const SurfacePrompt& prompt, double& value) {
  g_inputTitle = platform::Sjis(prompt.title);
  g_valueLabel = platform::Sjis(prompt.labelX);
  ValueInputValue = value;
  g_pickState = 0;
  const int step = g_commandStep;
  const int result = PromptResult(PromptValue(), step);
  if (result == kPromptAnswered) value = ValueInputValue;
  return result;
}

// Works like AskValue for a point. The defaults come from the prompt's presets, not from `point`,
// and `point` is written only on kPromptAnswered.
int AskPoint(const SurfacePrompt& prompt, Vec2& point) {
  g_inputTitle = platform::Sjis(prompt.title);
  g_pointLabelX = platform::Sjis(prompt.labelX);
  g_pointLabelY = platform::Sjis(prompt.labelY);
  g_pointDefaultX = prompt.presetX;
  g_pointDefaultY = prompt.presetY;
  g_pickState = 0;
  const int step = g_commandStep;
  const int result = PromptResult(PromptPoint(), step);
  if (result == kPromptAnswered) point = PointInputValue;
  return result;
}

// Fills the dialog slots of the shared g_surfaceFlow.
void InstallDialogs() {
  SurfaceFlowServices& f = g_surfaceFlow;
  // The runner's enum value, cast to size_t, is the index into `kindDialogs`.
  auto set = [&](SurfaceRunner runner, int (*run)(SurfaceDialogTexts&)) {
    f.kindDialogs[static_cast<std::size_t>(runner)] = run;
  };
  set(SurfaceRunner::Xy, RunKindDialog<CXySurfaceDlg>);
  set(SurfaceRunner::Xz, RunKindDialog<CXzSurfaceDlg>);
  set(SurfaceRunner::Gl, RunKindDialog<CGlSurfaceDlg>);
  set(SurfaceRunner::BaseLine, RunKindDialog<CBaseLineSurfaceDlg>);
  set(SurfaceRunner::Rotation, RunKindDialog<CRotationSurfaceDlg>);
  set(SurfaceRunner::Space, RunKindDialog<CSpaceSurfaceDlg>);
  set(SurfaceRunner::XyRib, RunKindDialog<CXyRibSurfaceDlg>);
  set(SurfaceRunner::TwoBaseRib, RunKindDialog<CTwoBaseRibSurfaceDlg>);
  set(SurfaceRunner::Ref, RunKindDialog<CRefSurfaceDlg>);
  set(SurfaceRunner::Fillet, RunKindDialog<CFilletSurfaceDlg>);
  set(SurfaceRunner::Scale, RunKindDialog<CScaleSurfaceDlg>);
  f.surfaceList = [] {
    CSurfaceListDlg dialog;
    return RunModalDialog(dialog);
  };
  f.zValueDialog = [](int which) {
    CSurfaceReferenceDlg dialog(which);
    return RunModalDialog(dialog);
  };
  // `mode` is in and out: the dialog starts from it, and its Mode() is written back after the run
  // whatever code it ended with.
  f.definitionList = [](int& mode) {
    CPitInSurfaceListDlg dialog(mode);
    const int code = RunModalDialog(dialog);
    mode = dialog.Mode();
    return code;
  };
  f.modelTable = [] {
    CSurfaceTableDlg dialog;
    return RunModalDialog(dialog);
  };
}

}  // namespace

// Installs the dialogs first, then the prompts, inputs, curve lengths and model start. Last, it
// points the view's command engines at the surface flow's entry functions.
void InstallSurfaceCommands() {
  InstallDialogs();
  SurfaceFlowServices& f = g_surfaceFlow;
  f.promptValue = AskValue;
  f.promptPoint = AskPoint;
  // These read the same globals the prompts fill, so they return the last value or point entered
  // or picked.
  f.pickedValue = [] { return ValueInputValue; };
  f.pickedPoint = [] { return PointInputValue; };
  // AskPair returns false on cancel or on a non-finite coordinate, and `x` and `y` are then left
  // as they were.
  f.pointInput = [](const char* xLabel, const char* yLabel, double& x, double& y) {
    return surface_parts::AskPair(xLabel, yLabel, x, y);
  };
  f.curveLengths = [](int curve, std::span<const Vec2> points, std::span<double> lengths) {
    // Point i measures with mode 16 + i: the first stops where it is found
    // first, a later one at the start of a closed guide measures its length.
    CurveLengthsToPoints(curve, points, kStopAtFirst, lengths);
  };
  // Starts the model on the current document's CAM services in start mode kModelStartMode, and
  // returns BuildAndStart's result.
  f.buildAndStartModel = [] {
    return BuildAndStart(CurrentDocumentCamServices(), 0, kModelStartMode, 0);
  };
  // Each engine hook only forwards its id or pick flag to the surface flow.
  CommandEngines& e = g_commandEngines;
  e.surfaceCommand = [](int id) { RunSurfaceCommand(id); };
  e.defineSurface = [](int id) { DefineSurface(id); };
  e.surfaceCurvePick = [](bool picked) { SurfaceCurvePick(picked); };
}

}  // namespace dorn
