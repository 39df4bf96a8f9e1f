#pragma once
// The working words of the 3-D fillet runs: the fillet frame (two contacts
// with their normals), the walk along the fillet arc, the row search of one
// cross-section and the rows stored in the element table. They live in
// EngineState (member `fillet`), so the job start resets them with the rest.
//
// Words that are another family's storage under a fillet name are reference
// aliases in RunContext: FilletRadius (CarriedOffset), FilletStep
// (StepUnit), FilletStage (CornerKind), and the local frame, which is the
// first row buffer (save slot 224): FilletPlanCos/Sin its d0/d1,
// FilletAdvance/FilletAdvance2 its d2/d3, FilletOriginX/Y/Z its d4/d5/d7.
#include <array>

#include "shared/handover/nc_element.h"

namespace qup {

using Vec3 = std::array<double, 3>;

struct FilletWords {
  // ---- the fillet frame
  Vec3 ContactA{};  // first contact (search start, or the foot on the guide)
  Vec3 NormalA{};   // unit normal at ContactA, along the line to the tool centre
  Vec3 ContactB{};  // surface contact (where the surface step hit)
  Vec3 NormalB{};   // unit surface normal at ContactB
  double FilletAngleStep = 0.0;   // degrees per step along the arc; < 0 walks back
  double FilletSweep = 0.0;       // angle between the two normals, 0..360
  double FilletAngle = 0.0;       // current angle of the walk
  double FilletAngleStart = 0.0;  // the angle the walk ends on
  double FilletWalkPosition = 0.0;  // the walk's angle as last placed
  double FilletPercent = 0.0;     // position across the fillet rows, 0..100
  int FilletRowBase = 0;          // ElementTable index of the next free frame pair
  // The rotation plane of the two normals (ComputeFilletAngle) and the tilt
  // and plan direction of NormalA, kept for PlaceFilletArcPoint.
  double RotationPlaneU = 1.0, RotationPlaneV = 0.0;
  double NormalATiltCos = 1.0, NormalATiltSin = 0.0;
  double NormalAPlanX = 1.0, NormalAPlanY = 0.0;
  // The two fillet values of a stored pair (the row's direction pair).
  double FilletValue1 = 0.0, FilletValue2 = 0.0;

  // ---- the runs
  double FilletPosition = 0.0;  // position of the current row along the guide
  double FilletGap = 0.0;       // gap measured by the screw pass (0x7F00)
  int FilletGapFlag = 0;
  int FilletFound = 0;      // 0 none yet, 1 first contact found, 0xFFFF first row emitted
  int FilletBackwards = 0;  // 1 when FilletAngleStep is negative
  // The stored default radius: the radius the guide's R points give at the row.
  double FilletDefaultRadius = 0.0;
  handover::NcElement FilletCommandFrame{};  // the fillet command as the run saved it
  double FilletMeasuredLength = 0.0;  // the guide's length (a reversed run starts there)
  double FilletRowFeedOffset = 0.0;   // R3's d0 as the run found it
  double FilletStepOnEntry = 0.0;     // FilletStep as the run found it, given back at its end
  int FilletModeWord = 0;             // 256: the radius came from the command
  int FilletRunWord = 0;              // 1 while a point chain is built
  int FilletEndStepIndex = -1;        // the 0x75 command after the fillet command, or -1
  int FilletRowDone = 0;              // the current row was machined
  int FilletRowsFirst = 0;            // index of the first stored row
  int FilletHeldCount = 0;            // ElementCount as the run found it (rows held above it)
  int FilletMatchRounds = 0;          // rounds of the last matching loop

  // ---- the rows
  int FilletRowStride = 1;
  int FilletLastRow = 0;
  int FilletRowEnd = 0;
  int FilletWalkEnded = 0;  // the guide walk's end-of-walk word

  // ---- the row search of one cross-section
  int FilletFirstSurface = 0;   // ElementTable index: C1 lies on it
  int FilletSecondSurface = 0;  // ElementTable index: H lies on it
  int FilletSurfacesSwapped = 0;
  int FilletContactTries = 0;
  int FilletTestCount = 0;
  int FilletForcedAccepts = 0;
  int FilletDamping = 0;  // 80 one eighth, 88 one sixteenth, 89 one thirty-second
  double FilletStepValue = 0.0;    // the step handed into and out of AdjustFilletStep
  double FilletAcross = 0.0;       // across distance of the last contact test
  double FilletPlaneOffset = 0.0;  // w of the last PointToLocal
  double FilletCentreDistance = 0.0;  // |P - H| of the last measurement
};

}  // namespace qup
