// Element transforms, work directions and the tool normal. A path command can
// carry a plane transform (rotation about an origin, optionally mirrored in
// Y) that applies to the elements it walks: RotateTangents brings R1 into the
// transformed frame and RotateR1Element back. The work direction of the
// current element depends on the command's axis mode; the axis step moves the
// current point along it. The tool normal (I, J, K) follows the path's turns.
#include <cmath>
#include <utility>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

// Maps a register code to its slot in core.StoredValuePairs, in the order StoreRegisterByCode
// reads them; any other code gives -1. Example: code 24 gives 3, the slot WorkDirectionByMode
// reads as values24.
int PairPosition(int code) {
  switch (code) {
    case 11:
      return 0;
    case 15:
      return 1;
    case 21:
      return 2;
    case 24:
      return 3;
    case 25:
      return 4;
    case 56:
      return 5;
    default:
      return -1;
  }
}
}  // namespace

// Splits the register word a code names into a fixed-point pair and stores it in that code's
// StoredValuePairs slot and in registers.UnpackedPair. An unknown code returns before the store,
// so PairPosition's -1 never becomes an index.
void RunContext::StoreRegisterByCode(int code) {
  double value = 0.0;
  switch (code) {
    case 11:
      value = R0.d1;
      break;
    case 15:
      value = R0.d5;
      break;
    case 21:
      value = R1.d1;
      break;
    case 24:
      value = R1.d4;
      break;
    case 25:
      value = R1.d5;
      break;
    case 56:
      value = R3.d1;
      break;
    default:
      return;
  }
  const FixedPointPair pair = SplitFixedPoint(value);
  core.StoredValuePairs[static_cast<std::size_t>(PairPosition(code))] = pair;
  registers.UnpackedPair = pair;
}

// Copies the plane transform out of one of two save slots into core's transform words; the slot
// depends on TransformRunning being 0xFFFF. With TransformKey 0 it returns 0 and leaves them
// alone, and both rotations then leave R1 unchanged.
int RunContext::LoadTransform() {
  if (core.TransformKey == 0) return 0;
  const NcElement& record = Slot(core.TransformRunning == 0xFFFF ? SaveSlot::Slot421 : SaveSlot::Slot420);
  core.TransformCos = record.d2;
  core.TransformSin = record.d3;
  core.TransformX0 = record.d4;
  core.TransformY0 = record.d5;
  core.TransformFlags = record.flags;
  return 1;
}

// Flag 0x400 negates d1, d3 and d5: the Y of the direction and of the point, and the sign of d1.
void RunContext::MirrorIfFlagged() {
  if ((core.TransformFlags & 0x400) == 0) return;
  R1.d1 = -R1.d1;
  R1.d3 = -R1.d3;
  R1.d5 = -R1.d5;
}

// Mirrors first, then rotates the direction (d2, d3) and the point (d4, d5) and shifts the point
// by the origin. Example: c 0, s 1, origin (10, 10): direction (1, 0) becomes (0, 1), point (2, 0)
// becomes (10, 12).
void RunContext::RotateTangents() {
  if (LoadTransform() == 0) return;
  MirrorIfFlagged();
  const double c = core.TransformCos;
  const double s = core.TransformSin;
  const double dx = R1.d2;
  const double dy = R1.d3;
  R1.d2 = c * dx - s * dy;
  R1.d3 = s * dx + c * dy;
  const double px = R1.d4;
  const double py = R1.d5;
  R1.d4 = core.TransformX0 + c * px - s * py;
  R1.d5 = core.TransformY0 + s * px + c * py;
}

// Undoes RotateTangents step by step in reverse order: removes the origin, rotates by the opposite
// angle, mirrors last. With the same numbers, (10, 12) goes back to (2, 0).
void RunContext::RotateR1Element() {
  if (LoadTransform() == 0) return;
  const double c = core.TransformCos;
  const double s = core.TransformSin;
  const double px = R1.d4 - core.TransformX0;
  const double py = R1.d5 - core.TransformY0;
  R1.d4 = c * px + s * py;
  R1.d5 = c * py - s * px;
  const double dx = R1.d2;
  const double dy = R1.d3;
  R1.d2 = c * dx + s * dy;
  R1.d3 = c * dy - s * dx;
  MirrorIfFlagged();
}

// Exchanges R1 with the first record of state pair 1 to 4; any other number does nothing. The two
// field swaps after the whole-record swap put d6 and d7 back, so they stay with their owners. A
// second call with the same pair undoes the first.
void RunContext::SwapR1WithStatePair(int pair) {
  NcElement* record = nullptr;
  switch (pair) {
    case 1:
      record = &core.PreviousFrames[0];
      break;
    case 2:
      record = &core.StoredStatePairs[0][0];
      break;
    case 3:
      record = &core.StoredStatePairs[1][0];
      break;
    case 4:
      record = &core.MotionPair[0];
      break;
    default:
      return;
  }
  std::swap(R1, *record);
  std::swap(R1.d6, record->d6);
  std::swap(R1.d7, record->d7);
}

// Works on the state pair swapped into R1 and swaps it back at the end. The axis mode is the low
// four bits of the whole part of code 25 (R1.d5).
void RunContext::WorkDirectionByMode(int pair) {
  SwapR1WithStatePair(pair);
  StoreRegisterByCode(24);
  StoreRegisterByCode(25);
  const FixedPointPair& values24 = core.StoredValuePairs[3];
  const FixedPointPair& values25 = core.StoredValuePairs[4];
  core.AxisMode = static_cast<int>(values25.whole & 0xF);
  const bool backward = (RangeOptions & kRangeBackward) != 0;
  switch (core.AxisMode) {
    case 0:
    case 1:
    case 4: {
      // The left normal of the element (the right one on a backward walk).
      double wx = -R0.d3;
      double wy = R0.d2;
      if (backward) {
        wx = -wx;
        wy = -wy;
      }
      WorkVectorX() = wx;
      WorkVectorY() = wy;
      core.DirectionScratchPoint = {wx, wy};
      break;
    }
    case 3: {
      // Towards or away from the axis point kept with the previous state.
      const double ax = core.PreviousFrames[2].d2;
      const double ay = core.PreviousFrames[2].d3;
      // With AxisPointSwitch set, the vector runs from the axis point to the element's point and
      // is flipped so its turn against R0's direction matches the walk's direction; otherwise it
      // runs to the axis point unoriented.
      if (core.AxisPointSwitch != 0) {
        WorkVectorX() = R0.d4 - ax;
        WorkVectorY() = R0.d5 - ay;
        NormalizeWorkVector();
        const double cross = WorkVectorY() * R0.d2 - WorkVectorX() * R0.d3;
        if ((!backward && cross < 0.0) || (backward && cross > 0.0)) {
          WorkVectorX() = -WorkVectorX();
          WorkVectorY() = -WorkVectorY();
        }
      } else {
        WorkVectorX() = ax - R0.d4;
        WorkVectorY() = ay - R0.d5;
        NormalizeWorkVector();
      }
      // These writes land in the state pair's record once the closing swap runs.
      R1.d2 = WorkVectorX();
      R1.d3 = WorkVectorY();
      break;
    }
    default:
      // Any other mode takes R1's direction as it is, not normalised.
      WorkVectorX() = R1.d2;
      WorkVectorY() = R1.d3;
      break;
  }
  core.ToolPointZ = R1.d4;
  core.KeptRangeValuePair = {values24.whole, values24.millionths};
  SwapR1WithStatePair(pair);
}

void RunContext::RotateDirection(int pair) {
  WorkDirectionByMode(pair);
  const double wx = WorkVectorX();
  const double wy = WorkVectorY();
  core.DirectionScratchPoint = {wx, wy};
  core.DirectionScratchDot = R0.d2 * wx + R0.d3 * wy;
  core.DirectionScratchCross = wy * R0.d2 - R0.d3 * wx;
}

int RunContext::IsStraightOrMarked() const {
  return (R0.d1 == 0.0 || R0.code == 0x1001 || R0.flags == 0x11300) ? 1 : 0;
}

// Always reads state pair 1. Mode 3 relies on the dot and cross left in the scratch words by an
// earlier RotateDirection or RotateByTangent, since this path does not set them. Example for other
// modes: step 2, work vector (0, 1) moves the point (5, 5) to (5, 7).
int RunContext::RotateForAxis() {
  WorkDirectionByMode(1);
  core.ToolNormalScratch = {core.AxisStep, core.AxisFactor};
  const int mode = core.AxisMode;
  if (mode == 3) return AxisModeThreeStep();
  const double dx = core.AxisStep * WorkVectorX();
  const double dy = core.AxisStep * WorkVectorY();
  R0.d4 += dx;
  R0.d5 += dy;
  if (mode < 2 || mode == 4) {
    // Stepping across an arc keeps it concentric: its radius changes.
    if (IsStraightOrMarked() == 0) {
      // Forward, step 2 shrinks radius 10 to 8; a backward walk grows it to 12.
      const double step = (RangeOptions & kRangeBackward) != 0 ? -core.AxisStep : core.AxisStep;
      R0.d1 -= step;
    }
  } else if (R0.d1 != 0.0) {
    // In the other modes an arc keeps its radius and its centre in R3 moves with the point.
    R3.d4 += dx;
    R3.d5 += dy;
  }
  return 1;
}

int RunContext::AxisModeThreeStep() {
  const double dot = core.DirectionScratchDot;
  const double cross = core.DirectionScratchCross;
  // An element parallel to the work direction has no crossing with the
  // axis line: the step fails and the caller reports it, instead of a
  // division by zero sending a non-finite point on.
  if (std::fabs(cross) < geom::kParallelCross) return 0;
  // Example: dot 0.5, WorkLength 4, cross 1 move the point 2 along the work vector.
  const double c = dot * WorkLength / cross;
  R0.d4 += c * WorkVectorX();
  R0.d5 += c * WorkVectorY();
  // Only while SectionCount is 0 is the axis direction set; a zero-length result keeps the
  // previous one.
  if (core.SectionCount == 0 && WorkLength != 0.0) {
    const double ax = WorkVectorX();
    const double ay = core.AxisStep * WorkVectorY() / WorkLength;
    const double length = std::sqrt(ax * ax + ay * ay);
    if (length != 0.0) core.AxisDirection = {ax / length, ay / length};
  }
  // For an arc the centre moves along the line from AxisCentre; when it sits on AxisCentre the
  // vector is zero and r is 0, so the centre stays put.
  if (IsStraightOrMarked() == 0) {
    double vx = R3.d4 - core.AxisCentre[0];
    double vy = R3.d5 - core.AxisCentre[1];
    double length = std::sqrt(vx * vx + vy * vy);
    if (length != 0.0) {
      vx /= length;
      vy /= length;
    } else {
      length = 0.0;
    }
    const double r = -(length * dot) / cross;
    R3.d4 += r * vx;
    R3.d5 += r * vy;
    R0.d1 = (vy - dot) * R0.d1 / cross;
  }
  return 1;
}

// K of 0 resets the normal to (DirectionUnit, 0) and keeps K. Otherwise (K, minus the dot of I, J
// with R0's direction) is normalised into I, J. Example: I 1, J 0, K 1 with direction (1, 0) gives
// (0.707, -0.707). This overwrites the work vector.
void RunContext::UpdateToolNormal() {
  double& i = core.ToolNormal[0];
  double& j = core.ToolNormal[1];
  const double k = core.ToolNormal[2];
  if (k == 0.0) {
    i = core.DirectionUnit;
    j = 0.0;
    return;
  }
  WorkVectorX() = k;
  WorkVectorY() = -(i * R0.d2 + j * R0.d3);
  const double length = std::sqrt(WorkVectorX() * WorkVectorX() + WorkVectorY() * WorkVectorY());
  if (length != 0.0) {
    i = WorkVectorX() / length;
    j = WorkVectorY() / length;
  } else {
    i = 1.0;
    j = 0.0;
  }
}

// Leaves its dot and cross in the scratch words that AxisModeThreeStep reads, and overwrites the
// work vector.
void RunContext::RotateByTangent() {
  double& i = core.ToolNormal[0];
  double& j = core.ToolNormal[1];
  double& k = core.ToolNormal[2];
  const double dx = R0.d2;
  const double dy = R0.d3;
  const double wx = WorkVectorX();
  const double wy = WorkVectorY();
  const double dot = dx * wx + dy * wy;
  const double cross = wy * dx - dy * wx;
  core.DirectionScratchDot = dot;
  core.DirectionScratchCross = cross;
  const double f = R1.d2 * j;

  WorkVectorX() = -f * cross;
  WorkVectorY() = f * dot - R1.d3 * i;
  NormalizeWorkVector();
  double ux = WorkVectorX();
  double uy = WorkVectorY();
  double g = cross * uy + dot * ux;

  if (i - R1.d2 >= 0.0) {
    if (g < -1e-15) {
      ux = -ux;
      uy = -uy;
      g = -g;
    }
    WorkVectorX() = g * R1.d2;
    WorkVectorY() = R1.d3;
  } else {
    if (ux < 0.0) {
      ux = -ux;
      uy = -uy;
    }
    WorkVectorX() = i * ux;
    WorkVectorY() = j;
  }
  // An exactly zero Y sets the normal straight to (0, 0, 1) and skips the rotation below.
  if (WorkVectorY() == 0.0) {
    i = 0.0;
    j = 0.0;
    k = 1.0;
    return;
  }
  i = ux;
  j = uy;
  NormalizeWorkVector();
  const double s = -WorkVectorY();
  k = WorkVectorX();
  // u turned by R0's direction, then scaled by the sine taken from the normalised work vector,
  // whose X becomes K.
  const double cPrime = i * dx - j * dy;
  const double sPrime = i * dy + dx * j;
  i = cPrime * s;
  j = s * sPrime;
}

}  // namespace qup
