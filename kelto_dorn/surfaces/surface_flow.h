#pragma once
// The surface commands: a menu command chooses the kind, the view prompts for
// the curves, Z values, points and surfaces the kind is made of, then the
// kind's dialog opens on g_curSurface. Whenever the dialog needs one more item
// from the drawing it ends with a pick code; its runner turns the code into a
// prompt and a pick step, the pick comes back into DefineSurface and the
// dialog reopens. A store code registers the surface (surface_store.h).
//
// The flow is a re-entrant state machine on g_commandStep (the pick step),
// which the view's pick machine raises by one on every pick: a curve click in
// pick state 50 (or a click on no curve, or the right button) arrives through
// SurfaceCurvePick, a value or point pick through the figure engine, which
// hands the surface ids back to DefineSurface. Each kind's steps are one table
// (surface_steps.cpp); the runners map the dialogs' end codes
// (surface_runners.cpp). Its words are in surface_state.h.
//
// The dialogs, the prompts, the CAM data, saving and the companion start live
// above this folder; they are reached through g_surfaceFlow, which the
// program installs (InstallSurfaceCommands).
#include <array>
#include <functional>
#include <span>
#include <string>

#include "kelto_dorn/app/figure_record.h"

namespace dorn {

// The surface commands of the view.
namespace surface_cmd {
inline constexpr int kXy = 32941;
inline constexpr int kXz = 32943;
inline constexpr int kYz = 32944;
inline constexpr int kGl = 32945;
inline constexpr int kBl = 32947;
inline constexpr int kRoll = 32948;
inline constexpr int kSpace = 32949;
inline constexpr int kXyRib = 32950;
inline constexpr int kBlRib = 32951;
inline constexpr int kRef = 32952;
inline constexpr int kFillet = 32953;
inline constexpr int kScale = 33070;
inline constexpr int kPlusFillet = 33073;
inline constexpr int kEditList = 32954;
inline constexpr int kDeleteList = 32955;
inline constexpr int kModelTable = 32956;
}  // namespace surface_cmd

// True for the ids of the surface commands (32941-32956, 33070, 33073).
bool IsSurfaceCommand(int id);
// True for the ids whose pick sequence DefineSurface runs.
bool IsSurfaceDefinitionCommand(int id);

// End codes of the surface dialogs.
namespace surface_end {
inline constexpr int kStore = 1;
inline constexpr int kCancel = 2;
inline constexpr int kStoreAndModel = 800;
}  // namespace surface_end

// Register codes of the runners.
namespace surface_result {
inline constexpr int kStore = 1;
inline constexpr int kStoreAndModel = 2;
inline constexpr int kCancelled = -1;
inline constexpr int kPickAsked = 0;
inline constexpr int kOneMorePoint = 90;
inline constexpr int kPointPickPending = 99;
}  // namespace surface_result

// The eleven dialog runners.
enum class SurfaceRunner { Xy, Xz, Gl, BaseLine, Rotation, Space, XyRib, TwoBaseRib, Ref, Fillet, Scale };
inline constexpr int kSurfaceRunnerCount = 11;

// The runner of a kind (XZ and YZ share one, so do the fillet kinds); -1 for
// a kind without a dialog (WIRE).
int RunnerOfSurfaceKind(std::int32_t kind);
// The command that defines a kind, or 0.
int CommandOfSurfaceKind(std::int32_t kind);

// What a runner hands to its dialog and takes back: the title (CP932) and
// the name of the surface (CP932, at most 19 characters typed).
struct SurfaceDialogTexts {
  std::string title;
  std::string name;
};

// A value or point prompt as the flow asks it: the title and labels (UTF-8),
// the preset texts (CP932; empty shows an empty field).
struct SurfacePrompt {
  const char* title = "";
  const char* labelX = "";
  const char* labelY = "";
  std::string presetX;
  std::string presetY;
};

// Results of the prompts.
inline constexpr int kPromptAnswered = 0;
inline constexpr int kPromptCancel = -2;
// A positive result: the value or point is to be picked in the drawing; the
// pick state is set and the pick comes back into DefineSurface.

// What the flow needs from the subsystems above it. An empty entry is not in
// the program yet.
struct SurfaceFlowServices {
  // Each kind's dialog, run modally on g_curSurface: its end code.
  std::array<std::function<int(SurfaceDialogTexts&)>, kSurfaceRunnerCount> kindDialogs;
  // The surface list (IDD 182) filtered by SurfaceListMode: its end code; the
  // chosen surfaces are left in g_chosenSurfaces.
  std::function<int()> surfaceList;
  // The Z value dialog (IDD 180) for base line 1 or 2, or the GOR value (10):
  // its end code (333: a figure is to be picked).
  std::function<int(int which)> zValueDialog;
  // The surface definition list (IDD 327) opened in `mode` (0xF100 edit,
  // 0xF300 delete): its end code, the mode it ended in back in `mode`, the
  // chosen surfaces in g_chosenSurfaces.
  std::function<int(int& mode)> definitionList;
  // The model drawing table (IDD 194) on g_qupSettings: its end code.
  std::function<int()> modelTable;
  // The value and point prompts: kPromptAnswered with the value or point,
  // kPromptCancel, or a pick in the drawing (positive).
  std::function<int(const SurfacePrompt&, double& value)> promptValue;
  std::function<int(const SurfacePrompt&, Vec2& point)> promptPoint;
  // The value or point a pick in the drawing delivered.
  std::function<double()> pickedValue;
  std::function<Vec2()> pickedPoint;
  // The X/Y point input (IDD 177) with two labels (UTF-8): false when
  // cancelled, else the typed pair.
  std::function<bool(const char* xLabel, const char* yLabel, double& x, double& y)> pointInput;
  // The lengths along curve `curve` (a curve table index) from its start to
  // each point, as CurveLengthToPoint measures point i with mode 16 + i, in
  // one walk of the curve.
  std::function<void(int curve, std::span<const Vec2> points, std::span<double> lengths)> curveLengths;
  // The CAM data of the drawing written, the drawing saved and the companion
  // started in start mode 40, sub-mode 0; false (with the reason shown) when
  // it did not start.
  std::function<bool()> buildAndStartModel;
};
extern SurfaceFlowServices g_surfaceFlow;

// Starts a surface command (menu ids 32941-32956, 33070, 33073).
int RunSurfaceCommand(int command);

// Starts `command` once the entry running now has returned (a command never
// starts inside another's call).
void QueueSurfaceCommand(int command);

// One step of the pick sequence of a surface definition command; the view
// re-enters it after every value or point pick. 0 while waiting.
int DefineSurface(int command);

// The pick handler of the surface commands in pick state 50: a curve was hit
// (g_curCurveIndex names it), or the click hit none, or the right button
// ended the picks. Either way the pick step goes on.
void SurfaceCurvePick(bool picked);

// The dialog runners: each runs its dialog on g_curSurface and returns the
// register code (surface_result).
int RunXySurfaceDlg();
int RunXzSurfaceDlg();
int RunGlSurfaceDlg();
int RunBaseLineSurfaceDlg();
int RunRotationSurfaceDlg();
int RunSpaceSurfaceDlg();
int RunXyRibSurfaceDlg();
int RunTwoBaseRibSurfaceDlg();
int RunRefSurfaceDlg();
int RunFilletSurfaceDlg();
int RunScaleSurfaceDlg();
// The runner of `runner`.
int RunSurfaceRunner(SurfaceRunner runner);

// The R values and R points of the fillet kinds (pick steps 2 to 4): 1 when
// the collection is complete, 0 while it goes on (a pick may be pending).
int InputFilletRPoints();
// The length along the guide line up to each R point (y[16 + i]) and the
// closed-guide bit 0x400; nothing for a pencil fillet.
void ComputeFilletRPoints();

// The flow's words back to the state before any command.
void ResetSurfaceFlow();

}  // namespace dorn
