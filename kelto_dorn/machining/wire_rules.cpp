// The wire kinds' values: see wire_rules.h.
#include "kelto_dorn/machining/wire_rules.h"

#include <cmath>

namespace dorn {

namespace f = wire_field;
namespace comp = wire_compensation;

// Example: word 0x8012 with side 2 gives (0x8012 & 0xF000) | 2 = 0x8002. Bits 4-11 and the old
// side are dropped.
std::int32_t WithCompensationSide(std::int32_t word, int side) { return (word & comp::kKeptBySide) | (side & comp::kSideMask); }
std::int32_t WithDCode(std::int32_t word) { return word | comp::kDCode; }
// Example: 0x8102 becomes 0x0002, which also clears the D-code bit.
std::int32_t WithHCode(std::int32_t word) { return word & comp::kHCodeKeeps; }

bool IsTwoAxisWire(const MachiningDefinition& d) {
  return d.kind == static_cast<std::int32_t>(MachiningKind::TwoAxisWire);
}

bool WireFieldIsInteger(int field) {
  return field == f::kFirstCondition || field == f::kSecondCondition || field == f::kFirstOffset ||
         field == f::kSecondOffset;
}

bool StoreWireField(WireRecords r, int field, double value) {
  // NaN and infinities are refused before anything is written.
  if (!std::isfinite(value)) return false;
  MachiningDefinition& d = r.d;
  StepCondition& s0 = d.steps[0];
  const bool twoAxis = IsTwoAxisWire(d);
  // Integers are truncated toward zero and kept within the word.
  const auto whole = [value] {
    // Example: 3.9 gives 3, -3.9 gives -3, and 1e12 clamps to 2147483647. The lower clamp is
    // -2147483647, not the int32 minimum.
    return static_cast<std::int32_t>(std::fmax(-2147483647.0, std::fmin(2147483647.0, std::trunc(value))));
  };
  switch (field) {
    case f::kZ1:
      r.s.z1 = value;
      d.zOrigin = value;
      return true;
    case f::kZ2:
      r.s.z2 = value;
      if (twoAxis) s0.chamferTipDiameter = value;  // the taper angle A at 96
      return true;
    case f::kCuttingFeed:
      d.stepTools[0].feed = static_cast<float>(value);
      return true;
    case f::kPlungeFeed:
      // One plunge feed fills three step-0 values, but WireFieldValue reads back only feedCode.
      s0.feedCode = s0.secondFeedCode = s0.value176 = value;
      return true;
    case f::kScale:
      // A two-axis wire has no scale. Returning false leaves every value unchanged.
      if (twoAxis) return false;
      s0.chamferSize = value;
      // The scale is kept both in step 0 and in surface entry X[20]. PrepareWireSurface copies
      // step 0's value into that entry again on opening.
      r.s.x[kWireScaleEntry] = value;
      return true;
    case f::kApproachDivision:
      s0.value264 = value;
      return true;
    case f::kM00Allowance:
      s0.contourStock = value;
      return true;
    case f::kFirstCondition:
      s0.approachKind = whole();
      return true;
    case f::kSecondCondition:
      d.steps[1].approachKind = whole();
      return true;
    case f::kFirstOffset:
      s0.compensationD = whole();
      return true;
    case f::kSecondOffset:
      d.steps[1].compensationD = whole();
      return true;
    default:
      return false;
  }
}

std::optional<double> WireFieldValue(const WireRecords& r, int field) {
  const MachiningDefinition& d = r.d;
  const StepCondition& s0 = d.steps[0];
  switch (field) {
    case f::kZ1:
      return d.zOrigin;  // written with the surface's Z 1, and kept by a two-axis wire without one
    case f::kZ2:
      // This reads the same place that StoreWireField writes: step 0 for a two-axis wire, the
      // surface for a four-axis wire.
      return IsTwoAxisWire(d) ? s0.chamferTipDiameter : r.s.z2;
    case f::kCuttingFeed:
      return d.stepTools[0].feed;
    case f::kPlungeFeed:
      return s0.feedCode;
    case f::kScale:
      return s0.chamferSize;
    case f::kApproachDivision:
      return s0.value264;
    case f::kM00Allowance:
      return s0.contourStock;
    case f::kFirstCondition:
      return s0.approachKind;
    case f::kSecondCondition:
      return d.steps[1].approachKind;
    case f::kFirstOffset:
      return s0.compensationD;
    case f::kSecondOffset:
      return d.steps[1].compensationD;
    default:
      return std::nullopt;
  }
}

void ApplyWireRefresh(WireRecords r) {
  if (IsTwoAxisWire(r.d)) r.d.steps[0].endDepth = r.d.zOrigin;
}

void PrepareWireSurface(WireRecords r) {
  const StepCondition& s0 = r.d.steps[0];
  r.s.x[kWireScaleEntry] = s0.chamferSize;
  r.s.x[kWireCentreEntry] = s0.value64;
  r.s.y[kWireCentreEntry] = s0.value72;
  // A two-axis wire stores no surface: re-edited, its working surface
  // starts blank and takes the height and taper angle from the definition,
  // so that neither shows or stores as 0.
  if (IsTwoAxisWire(r.d)) {
    r.s.z1 = r.d.zOrigin;
    r.s.z2 = s0.chamferTipDiameter;
  }
}

void ToggleMachineTwice(MachiningDefinition& d) {
  const bool on = d.steps[0].switch8 == 0;
  // The toggle keys off whether switch8 is zero, so any nonzero value counts as on and is turned
  // off.
  d.steps[0].switch8 = on ? kWireTwiceOn : 0;
  d.stepTools[1].inUse = on ? 1 : 0;
}

int WireRibLineCount(const SurfaceDefinition& s) {
  int n = 0;
  while (n < kWireRibLines && s.curvesB[n] != kNoCurveKey) ++n;
  return n;
}

}  // namespace dorn
