#pragma once
// What the step tables (surface_steps.cpp), the runners (surface_runners.cpp)
// and the R points (fillet_points.cpp) of the surface flow share: the pick
// step, the input that came with this entry, the prompts and the table of
// each kind. Internal to kelto_dorn/surfaces.
#include <cstdint>

#include "kelto_dorn/app/figure_record.h"
#include "kelto_dorn/surfaces/surface_flow.h"

namespace dorn::surface_flow {

// The pick step: the low 10 bits of g_commandStep count the picks; the bits
// above mark a pending value or point pick.
int Step();
void SetStep(int step);

// What arrived with this entry of the flow.
struct PickInput {
  enum Kind { None, Curve, Value, Point } kind = None;
  bool picked = false;  // a curve was hit (Curve), a value or point delivered
  std::int32_t key = 0;  // the picked curve's key
  double value = 0.0;
  Vec2 point;
  // Put in by a step for the next one (a typed answer): the driver keeps it.
  bool forNextStep = false;
};
PickInput& Input();
// True when the input is a picked curve; its key.
bool TookCurve();
std::int32_t TakenKey();
bool TookValue();
bool TookPoint();
// A typed answer handed to the next step in the same call.
void HandOnValue(double value);
void HandOnPoint(Vec2 point);

// The re-pick word asks for one item and back to the dialog (not while a
// new surface or a repeating collection is being collected).
bool Repicking();

// Shows prompt `code` and waits for a curve (pick state 50).
void AskCurve(int code);
void Prompt(int code);
// Shows the prompt of the pick mode a value or point prompt chose.
void PromptOfPickMode();

// The value and point prompts; the flow's own results.
int AskValue(const SurfacePrompt& prompt, double& value);
int AskPoint(const SurfacePrompt& prompt, Vec2& point);

// What a step asks the driver to do next.
enum class Next {
  Continue,  // the step changed the pick step: run it now
  Wait,      // a pick is pending
  Dialog,    // the collection is complete: the kind's dialog
  End,       // the command ends without a surface
};
using StepFunction = Next (*)();
inline constexpr int kStepsPerKind = 8;

// One kind's command, record kind and dialog, and its steps by pick step.
struct KindFlow {
  int command;
  std::int32_t kind;
  SurfaceRunner runner;
  bool needsSurfaces;  // REF and the fillets end at once without surfaces
  StepFunction steps[kStepsPerKind];
};
const KindFlow* FlowOfCommand(int command);

// The index record of the surface in progress gets its key and name once.
void EnsureSurfaceName();
// The mode's bit 0x1000 follows the sections held: set with more than one.
void SyncSectionBit();

// The point the last "one more point" result of a runner entered.
Vec2& EnteredPoint();

// Runs the kind's dialog until it stores, cancels or waits for a pick: "one
// more point" results are taken in and the dialog reopens; the fillets take
// their R values and points between openings. The register code, or 0 (99)
// while a pick is pending.
int RunDialogLoop(SurfaceRunner runner);

}  // namespace dorn::surface_flow
