#pragma once
// The start of a fillet run's row search, for the fillet runs and the 3-D
// model that places fillet points through FilletRowAtPosition.
#include <cmath>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

// The start of a fillet guide's arc element as the drawing's hand-over
// records it (d2/d3), or its end when none is recorded there (d2/d3 lie more
// than 0.001 off its circle: the arc is then taken as a whole circle). A
// guide drawn without a point figure at its start has no other record of
// where a first arc begins.
inline geom::Vec2 RecordedArcStart(const NcElement& arc) {
  const double radius = std::fabs(arc.d1);
  const double off = std::fabs(std::hypot(arc.d2 - arc.d6, arc.d3 - arc.d7) - radius);
  if (radius > 0.0 && off <= 0.001) return {arc.d2, arc.d3};
  return {arc.d4, arc.d5};
}

// Takes the two filleted surfaces from the guide record at GuideCommandIndex
// (d5: first surface's index . second surface's index, as the job load left
// the pair) into FilletFirstSurface/FilletSecondSurface, not swapped. A pair
// that names no surface stops the run with error 34; false then.
bool StartFilletSurfaces(RunContext& run);

}  // namespace qup

namespace qup {

// After a row was found (StepFilletRow, FilletRowAtPosition): the tool
// point at `percent` across the fillet (0 on the first surface's contact,
// 100 on the second's) into R0's point and R1's height, its unit normal
// towards the fillet's axis into the working normal.
void PlaceFilletRowPoint(RunContext& run, double percent);

}  // namespace qup

namespace qup {

// The step along the fillet that ChooseFilletStep takes: by the lateral
// position `percent` (folded about 50: finer towards the middle; exactly 50
// keeps `previous`), or, when the screw pass measured a gap, by the gap.
double FilletStepFor(double percent, double previous, bool gapMeasured, double gap);

}  // namespace qup

namespace qup {

// One step of a walk round the fillet arc: FilletAngle moves by
// FilletAngleStep and stops on FilletAngleStart, where FilletStage becomes
// 2. A step of 0 would give the same point for ever: the run stops with
// error 33 and the result is kStopRun; otherwise 0.
int AdvanceFilletAngle(RunContext& run);

}  // namespace qup

namespace qup {

// Holds the row just found (StepFilletRow) in the element table at
// FilletRowBase: four records, the two row buffers (the local frame, and
// the arc's centre with its two ends) and the frame pair; FilletRowBase
// moves on by four. The caller makes the room.
void HoldFilletRow(RunContext& run);

}  // namespace qup
