// The pick sequence of each surface kind as one table of steps: step n runs
// when the pick step is n (the view raised it with the pick). A step stores
// what was picked, asks for the next item, or hands the collection to the
// kind's dialog. A step that needs a curve and got a click on none waits for
// it again; while the user picks one item for the dialog (a re-pick), such a
// click goes back to the dialog with nothing changed.
#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_flow_steps.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"

namespace dorn::surface_flow {

namespace {

constexpr int kNoKey = kNoCurveKey;
// Prompts of the pick sequences.
constexpr int kPromptBaseLine = 920;
constexpr int kPromptFeedLine = 921;
constexpr int kPromptPlaneCurve = 922;
constexpr int kPromptRibLine = 923;
constexpr int kPromptGuideLine = 924;
constexpr int kPromptBaseLine2 = 930;
constexpr int kPromptNextRib = 931;
constexpr int kPromptProjectedSurface = 3950;
constexpr int kPromptFilletSurface1 = 3954;
constexpr int kPromptFilletSurface2 = 3955;
// The tables' capacities: 32 section and rib rows, 30 P+FLT ribs, 28 SCALE
// sections (the angle table; entries 30 hold the centre).
constexpr int kTableRows = kSurfaceCurveKeys;
constexpr int kPlusFilletRibs = 30;
constexpr int kScaleSections = 28;

SurfaceDefinition& S() { return g_curSurface; }
int& N() { return g_surfaceSection; }

// A step that needs a curve got a click on none.
Next WithoutCurve(int waitingStep) {
  if (Repicking()) return Next::Dialog;
  SetStep(waitingStep);
  g_pickState = 50;
  return Next::Wait;
}

// The surface list for a surface this one is made of; the chosen indices,
// the first 0xFFFF when none.
SurfaceChoice ChooseReferences() {
  SurfaceListFilter = surface_list::kReferences;
  return SelectSurfaces();
}

// The key of a chosen list entry this surface may be made of; 0 when none
// was chosen, or it is the surface itself or made of it (refused, beep).
std::int32_t AcceptableKey(int entry) {
  if (entry < 0 || entry >= g_surfaceIndexTable.count) return 0;
  const std::int32_t key = g_surfaceIndexTable.records[static_cast<std::size_t>(entry)].key;
  if (WouldDependOnItself(S().key, key)) {
    SignalBeep();
    return 0;
  }
  return key;
}

// --- XY ----------------------------------------------------------------------

Next XyStart() {
  S().kind = static_cast<std::int32_t>(SurfaceKind::Xy);
  S().mode = 1;
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next XyBaseLine() {
  if (!TookCurve()) return WithoutCurve(0);
  S().baseLine1 = TakenKey();
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptFeedLine);
  return Next::Wait;
}

Next XyFeedLine() {
  if (!TookCurve()) return WithoutCurve(1);
  S().curvesA[0] = TakenKey();
  if (!Repicking()) {
    S().z1 = 0.0;
    PromptZValue(1);
    EnsureSurfaceName();
    ++g_surfaceRepick;
  }
  return Next::Dialog;
}

// --- XZ and YZ -----------------------------------------------------------------

Next XzStart() {
  S().kind = static_cast<std::int32_t>(g_curCommand == surface_cmd::kYz ? SurfaceKind::Yz : SurfaceKind::Xz);
  S().mode = 1;
  S().curvesA[0] = S().curvesA[1] = kNoKey;
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next XzBaseLine() {
  if (!TookCurve()) return WithoutCurve(0);
  S().baseLine1 = TakenKey();
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptFeedLine);
  g_surfaceRepick = kRepickCollecting;
  return Next::Wait;
}

// FEED.1: a click on no curve makes a surface without feed lines.
Next XzFeed1() {
  if (TookCurve()) {
    S().curvesA[0] = TakenKey();
  } else {
    S().mode &= 0xFFF;
    S().curvesA[0] = S().curvesA[1] = kNoKey;
  }
  return Next::Dialog;
}

// FEED.2, asked by the dialog.
Next XzFeed2() {
  if (TookCurve()) {
    S().mode |= 0x1000;
    S().curvesA[1] = TakenKey();
  } else {
    S().mode &= 0xFFF;
    S().curvesA[1] = kNoKey;
  }
  g_surfaceRepick = 1;
  return Next::Dialog;
}

// --- GL ------------------------------------------------------------------------

Next GlStart() {
  S().kind = static_cast<std::int32_t>(SurfaceKind::Gl);
  S().mode = 1;
  S().curvesA[0] = S().curvesA[1] = kNoKey;
  AskCurve(kPromptPlaneCurve);
  return Next::Wait;
}

Next GlPlaneCurve() {
  if (!TookCurve()) return WithoutCurve(0);
  S().baseLine2 = TakenKey();
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next GlBaseLine() {
  if (!TookCurve()) return WithoutCurve(1);
  S().baseLine1 = TakenKey();
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptFeedLine);
  g_surfaceRepick = kRepickCollecting;
  return Next::Wait;
}

// A section of the table, asked by the dialog; a click on no curve empties
// the row.
Next GlSection() {
  const int n = N();
  if (n >= 0 && n < kTableRows) S().curvesA[n] = TookCurve() ? TakenKey() : kNoKey;
  SyncSectionBit();
  g_surfaceRepick = 1;
  return Next::Dialog;
}

// The point of a section, picked for the dialog.
Next GlSectionPoint() {
  const int n = N();
  if (TookPoint() && n >= 0 && n < kSurfaceValues) {
    S().x[n] = Input().point.x;
    S().y[n] = Input().point.y;
  }
  SyncSectionBit();
  g_surfaceRepick = 1;
  return Next::Dialog;
}

// --- BL and BLRIB: two base lines with their Z ----------------------------

Next BlStart() {
  S().kind = static_cast<std::int32_t>(SurfaceKind::Bl);
  S().mode = 1;
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next BlBaseLine1() {
  if (!TookCurve()) return WithoutCurve(0);
  S().baseLine1 = TakenKey();
  if (Repicking()) return Next::Dialog;
  SetStep(2);
  return Next::Continue;
}

Next BlZ1() {
  S().z1 = 0.0;
  PromptZValue(1);
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptBaseLine2);
  return Next::Wait;
}

Next BlBaseLine2() {
  if (!TookCurve()) return WithoutCurve(2);
  S().baseLine2 = TakenKey();
  if (Repicking()) return Next::Dialog;
  SetStep(4);
  return Next::Continue;
}

Next BlZ2() {
  S().z2 = 0.0;
  PromptZValue(2);
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptFeedLine);
  return Next::Wait;
}

Next BlFeedLine() {
  if (!TookCurve()) return WithoutCurve(4);
  S().curvesA[0] = TakenKey();
  g_surfaceRepick = 1;
  return Next::Dialog;
}

// The PS line, asked by the dialog: a click on no curve removes it.
Next BlPsLine() {
  S().curvesB[0] = TookCurve() ? TakenKey() : kNoKey;
  g_surfaceRepick = 1;
  return Next::Dialog;
}

Next BlRibStart() {
  S().kind = static_cast<std::int32_t>(SurfaceKind::BlRib);
  S().mode = 5;
  S().curvesA[0] = S().curvesA[1] = S().curvesB[0] = S().curvesB[1] = kNoKey;
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next BlRibZ2() {
  S().z2 = 0.0;
  PromptZValue(2);
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptRibLine);
  g_surfaceRepick = kRepickCollecting;
  return Next::Wait;
}

// --- Ribs and sections of XYRIB and BLRIB: row n gets its rib, then its
// section; a click on no curve ends the collection. ---------------------------

Next RibOfRow() {
  const int n = N();
  if (!TookCurve()) {
    if (Repicking()) return Next::Dialog;
    if (n >= 0 && n < kTableRows) S().curvesA[n] = kNoKey;
    return Next::Dialog;
  }
  if (n < 0 || n >= kTableRows) return Next::Dialog;
  S().curvesB[n] = TakenKey();
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptFeedLine);
  return Next::Wait;
}

// The section of row n; the next rib is asked with the pick step `ribWait`.
Next SectionOfRow(int ribWait) {
  const int n = N();
  if (!TookCurve() || n < 0 || n >= kTableRows) return Next::Dialog;
  S().curvesA[n] = TakenKey();
  if (Repicking()) return Next::Dialog;
  if (n + 1 >= kTableRows) return Next::Dialog;
  N() = n + 1;
  AskCurve(kPromptRibLine);
  SetStep(ribWait);
  return Next::Wait;
}

Next XyRibStart() {
  S().kind = static_cast<std::int32_t>(SurfaceKind::XyRib);
  S().mode = 5;
  S().curvesA[0] = S().curvesA[1] = S().curvesB[0] = S().curvesB[1] = kNoKey;
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next XyRibZ() {
  S().z1 = 0.0;
  PromptZValue(1);
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptRibLine);
  g_surfaceRepick = kRepickCollecting;
  return Next::Wait;
}

Next XyRibSection() { return SectionOfRow(2); }
Next BlRibSection() { return SectionOfRow(4); }

// --- ROLL ----------------------------------------------------------------------

Next RollStart() {
  S().mode = 0;
  S().kind = static_cast<std::int32_t>(SurfaceKind::Roll);
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next RollCentrePrompt() {
  Vec2 centre{S().x[0], S().y[0]};
  const int r = AskPoint({"\t [ ＲＯＬＬ曲面 ] : 回転中心を入力して下さい ", "［Cx］＝ ", "［Cy］＝ ", "0", "0"}, centre);
  if (r > 0) return Next::Wait;
  if (r == kPromptAnswered) HandOnPoint(centre);
  // Cancelled: the dialog opens with the centre as it stands.
  SetStep(3);
  return Next::Continue;
}

Next RollCentre() {
  if (TookPoint()) {
    S().x[0] = Input().point.x;
    S().y[0] = Input().point.y;
  }
  g_surfaceRepick = 1;
  return Next::Dialog;
}

// --- SPACE ---------------------------------------------------------------------

Next SpaceStart() {
  S().kind = static_cast<std::int32_t>(SurfaceKind::Space);
  S().mode = 4;
  S().option = 1;
  S().curvesA[0] = S().curvesA[1] = kNoKey;
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next SpaceZ() {
  S().z1 = 0.0;
  PromptZValue(1);
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptFeedLine);
  g_surfaceRepick = kRepickCollecting;
  return Next::Wait;
}

Next SpaceSection() {
  const int n = N();
  if (!TookCurve() || n < 0 || n >= kTableRows) {
    if (!Repicking()) SyncSectionBit();
    return Next::Dialog;
  }
  S().curvesA[n] = TakenKey();
  SyncSectionBit();
  if (Repicking()) return Next::Dialog;
  Vec2 position{S().x[n], S().y[n]};
  const int r = AskPoint({"  [ ＳＰＡＣＥ曲面 ] : 断面位置を入力して下さい ", "［Px］＝ ", "［Py］＝ ", "", ""}, position);
  if (r > 0) return Next::Wait;
  if (r != kPromptAnswered) return Next::Dialog;
  HandOnPoint(position);
  SetStep(4);
  return Next::Continue;
}

Next SpacePosition() {
  const int n = N();
  if (TookPoint() && n >= 0 && n < kTableRows) {
    S().x[n] = Input().point.x;
    S().y[n] = Input().point.y;
  }
  SyncSectionBit();
  if (Repicking() || n + 1 >= kTableRows) return Next::Dialog;
  N() = n + 1;
  AskCurve(kPromptFeedLine);
  g_surfaceRepick = kRepickCollecting;
  SetStep(2);
  return Next::Wait;
}

// --- SCALE ---------------------------------------------------------------------

Next ScaleStart() {
  S().kind = static_cast<std::int32_t>(SurfaceKind::Scale);
  S().mode = 3;
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next ScaleBaseLine() {
  if (!TookCurve()) return WithoutCurve(0);
  S().baseLine1 = TakenKey();
  if (Repicking()) return Next::Dialog;
  S().z1 = 0.0;
  PromptZValue(1);
  AskCurve(kPromptFeedLine);
  return Next::Wait;
}

Next ScaleSection() {
  const int n = N();
  if (!TookCurve()) return WithoutCurve(1);
  if (n < 0 || n >= kScaleSections) return Next::Dialog;
  S().curvesA[n] = TakenKey();
  SyncSectionBit();
  if (Repicking()) {
    // The dialog asked for sections: they follow one after another.
    if (n + 1 >= kScaleSections) return Next::Dialog;
    N() = n + 1;
    AskCurve(kPromptFeedLine);
    SetStep(1);
    return Next::Wait;
  }
  Vec2 centre{S().x[30], S().y[30]};
  const int r = AskPoint({"\t[ SCALE曲面 ] : 中心を入力して下さい ", "［Cx］＝ ", "［Cy］＝ ", "0", "0"}, centre);
  if (r > 0) return Next::Wait;
  if (r == kPromptAnswered) HandOnPoint(centre);
  SetStep(3);
  return Next::Continue;
}

Next ScaleCentre() {
  if (TookPoint()) {
    S().x[30] = Input().point.x;
    S().y[30] = Input().point.y;
  }
  if (!Repicking()) S().x[0] = 0.0;
  return Next::Dialog;
}

// --- REF -----------------------------------------------------------------------

Next RefStart() {
  S().mode = 0;
  S().kind = static_cast<std::int32_t>(SurfaceKind::Ref);
  EnsureSurfaceName();
  const SurfaceChoice chosen = ChooseReferences();
  const std::int32_t key = chosen[0] == kEverySurfaceChosen ? 0 : AcceptableKey(chosen[0]);
  if (key == 0) return Repicking() ? Next::Dialog : Next::End;
  S().curvesB[0] = key;
  return Next::Dialog;
}

Next RefMove() {
  if (TookPoint()) {
    S().x[0] = Input().point.x;
    S().y[0] = Input().point.y;
  }
  return Next::Dialog;
}

Next RefAngle() {
  if (!TookValue()) return Next::Dialog;
  S().z2 = Input().value;
  Vec2 centre{S().x[1], S().y[1]};
  const int r = AskPoint({"\t[ ＲＥＦ曲面 ] : 回転中心を入力して下さい ......", "［CＸ］＝ ", "［CＹ］＝ ", "", ""}, centre);
  if (r > 0) return Next::Wait;
  if (r == kPromptAnswered) {
    S().x[1] = centre.x;
    S().y[1] = centre.y;
  }
  return Next::Dialog;
}

Next RefCentre() {
  if (TookPoint()) {
    S().x[1] = Input().point.x;
    S().y[1] = Input().point.y;
  }
  return Next::Dialog;
}

Next RefAxis() {
  if (TookCurve()) S().curvesA[0] = TakenKey();
  return Next::Dialog;
}

Next RefOffset() {
  if (TookValue()) S().x[2] = Input().value;
  return Next::Dialog;
}

Next RefZMove() {
  if (TookValue()) S().z1 = Input().value;
  return Next::Dialog;
}

// --- FLT and P+FLT -----------------------------------------------------------------

// The second entry of the first surface list, for the step after it.
int g_secondChoice = kNoSurfaceChosen;

Next FilletStart() {
  S().option = 0;
  S().kind = static_cast<std::int32_t>(SurfaceKind::Fillet);
  S().mode = 1;
  EnsureSurfaceName();
  Prompt(kPromptFilletSurface1);
  const SurfaceChoice chosen = ChooseReferences();
  const std::int32_t key = chosen[0] == kEverySurfaceChosen ? 0 : AcceptableKey(chosen[0]);
  if (key == 0) return Repicking() ? Next::Dialog : Next::End;
  S().zSurface1 = key;
  g_secondChoice = chosen[1];
  SetStep(1);
  return Next::Continue;
}

// The second surface: the first list's second entry, or a list of its own.
std::int32_t SecondSurface(int prompt) {
  int entry = g_secondChoice;
  g_secondChoice = kNoSurfaceChosen;
  if (entry == kNoSurfaceChosen) {
    Prompt(prompt);
    const SurfaceChoice chosen = ChooseReferences();
    entry = chosen[0] == kEverySurfaceChosen ? kNoSurfaceChosen : chosen[0];
  }
  return entry == kNoSurfaceChosen ? 0 : AcceptableKey(entry);
}

Next FilletSecondSurface() {
  const std::int32_t key = SecondSurface(kPromptFilletSurface2);
  if (key == 0) {
    // Against a vertical wall.
    S().zSurface2 = kNoKey;
    S().kind = static_cast<std::int32_t>(SurfaceKind::FilletWall);
    S().option = 1;
  } else {
    S().zSurface2 = key;
  }
  if (Repicking()) return Next::Dialog;
  AskCurve(kPromptGuideLine);
  return Next::Wait;
}

Next FilletRPoints() {
  if (InputFilletRPoints() != 0) return Next::Dialog;
  return g_pickState != 0 ? Next::Wait : Next::Dialog;
}

Next FilletRLine() {
  if (TookCurve()) S().baseLine2 = TakenKey();
  return Next::Dialog;
}

Next PlusFilletStart() {
  S().kind = static_cast<std::int32_t>(SurfaceKind::PlusFillet);
  S().mode = 1;
  S().option = 1;
  AskCurve(kPromptBaseLine);
  return Next::Wait;
}

Next PlusFilletBase() {
  if (!TookCurve()) return WithoutCurve(0);
  S().baseLine1 = S().baseLine2 = TakenKey();
  EnsureSurfaceName();
  Prompt(kPromptProjectedSurface);
  const SurfaceChoice chosen = ChooseReferences();
  const std::int32_t key = chosen[0] == kEverySurfaceChosen ? 0 : AcceptableKey(chosen[0]);
  if (key == 0) return Repicking() ? Next::Dialog : Next::End;
  S().zSurface1 = key;
  g_secondChoice = chosen[1];
  const std::int32_t second = SecondSurface(kPromptFilletSurface1);
  if (second == 0) return Repicking() ? Next::Dialog : Next::End;
  S().zSurface2 = second;
  SetStep(2);
  return Next::Continue;
}

Next PlusFilletRib() {
  const int n = N();
  if (!TookCurve() || n < 0 || n >= kPlusFilletRibs) return Next::Dialog;
  S().curvesB[n] = TakenKey();
  N() = n + 1;
  if (n + 1 >= kPlusFilletRibs) return Next::Dialog;
  SetStep(5);
  AskCurve(kPromptNextRib);
  return Next::Wait;
}

constexpr KindFlow kFlows[] = {
    {surface_cmd::kXy, 0x4000, SurfaceRunner::Xy, false, {XyStart, XyBaseLine, XyFeedLine}},
    {surface_cmd::kXz, 0x2000, SurfaceRunner::Xz, false, {XzStart, XzBaseLine, XzFeed1, XzFeed2}},
    {surface_cmd::kYz, 0x3000, SurfaceRunner::Xz, false, {XzStart, XzBaseLine, XzFeed1, XzFeed2}},
    {surface_cmd::kGl, 0x2200, SurfaceRunner::Gl, false,
     {GlStart, GlPlaneCurve, GlBaseLine, XzFeed1, GlSection, GlSectionPoint}},
    {surface_cmd::kBl, 0x5000, SurfaceRunner::BaseLine, false,
     {BlStart, BlBaseLine1, BlZ1, BlBaseLine2, BlZ2, BlFeedLine, BlPsLine}},
    {surface_cmd::kRoll, 0x1000, SurfaceRunner::Rotation, false, {RollStart, BlBaseLine1, RollCentrePrompt, RollCentre}},
    {surface_cmd::kSpace, 0x4800, SurfaceRunner::Space, false,
     {SpaceStart, BlBaseLine1, SpaceZ, SpaceSection, SpacePosition}},
    {surface_cmd::kXyRib, 0x4400, SurfaceRunner::XyRib, false,
     {XyRibStart, BlBaseLine1, XyRibZ, RibOfRow, XyRibSection}},
    {surface_cmd::kBlRib, 0x5500, SurfaceRunner::TwoBaseRib, false,
     {BlRibStart, BlBaseLine1, BlZ1, BlBaseLine2, BlRibZ2, RibOfRow, BlRibSection}},
    {surface_cmd::kRef, 0x6000, SurfaceRunner::Ref, true,
     {RefStart, RefMove, RefAngle, RefCentre, RefAxis, RefOffset, RefZMove}},
    {surface_cmd::kFillet, 0x7000, SurfaceRunner::Fillet, true,
     {FilletStart, FilletSecondSurface, FilletRPoints, FilletRPoints, FilletRPoints, nullptr, nullptr, FilletRLine}},
    {surface_cmd::kPlusFillet, 0x7400, SurfaceRunner::Fillet, true,
     {PlusFilletStart, PlusFilletBase, FilletRPoints, FilletRPoints, FilletRPoints, nullptr, PlusFilletRib,
      FilletRLine}},
    {surface_cmd::kScale, 0x4A00, SurfaceRunner::Scale, false,
     {ScaleStart, ScaleBaseLine, ScaleSection, ScaleCentre}},
};

}  // namespace

const KindFlow* FlowOfCommand(int command) {
  for (const KindFlow& flow : kFlows) {
    if (flow.command == command) return &flow;
  }
  return nullptr;
}

}  // namespace dorn::surface_flow
