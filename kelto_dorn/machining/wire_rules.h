#pragma once
// The wire kinds' values as the wire dialog edits them, without a window:
// the numbered fields and where each value lives (the definition, its step 0
// and step 1, tool 0, and the working surface for the four-axis kind's Z
// values, scale and centre), the compensation word's buttons, machining
// twice, and the copies a refresh makes. Step 0 carries the machining
// values; step 1 only the second condition and offset numbers; tool 1 is in
// use exactly while the wire is machined twice.
#include <cstdint>
#include <optional>

#include "kelto_dorn/machining/machining_definition.h"
#include "kelto_dorn/surfaces/surface_definition.h"

namespace dorn {

// The numbers of the wire dialog's fields (the field under edit).
namespace wire_field {
inline constexpr int kNone = 0;
inline constexpr int kName = 1;
inline constexpr int kZ1 = 8;
inline constexpr int kZ2 = 10;  // the taper angle A of a two-axis wire
inline constexpr int kCuttingFeed = 11;
inline constexpr int kPlungeFeed = 12;
inline constexpr int kScale = 13;
inline constexpr int kApproachDivision = 14;
inline constexpr int kM00Allowance = 15;
inline constexpr int kFirstCondition = 16;
inline constexpr int kSecondCondition = 17;
inline constexpr int kFirstOffset = 20;
inline constexpr int kSecondOffset = 21;
}  // namespace wire_field

// The compensation word of step 0 (offset 248): the side in bits 0-3 (0 none,
// 1 G41, 2 G42), bit 15 set for an offset given as a D code.
namespace wire_compensation {
inline constexpr std::int32_t kSideMask = 0xF;
inline constexpr std::int32_t kKeptBySide = 0xF000;
inline constexpr std::int32_t kDCode = 0x8000;
inline constexpr std::int32_t kHCodeKeeps = 0xFF;
}  // namespace wire_compensation

// 無し / < G41 > / < G42 >: the side replaced, bits 12-15 kept.
std::int32_t WithCompensationSide(std::int32_t word, int side);
// D_CODE sets bit 15; H_CODE keeps only the low 8 bits.
std::int32_t WithDCode(std::int32_t word);
std::int32_t WithHCode(std::int32_t word);
inline int CompensationSide(std::int32_t word) { return word & wire_compensation::kSideMask; }

// The surface mode word's shapes: オフセット, スロープ, スケール, ＲＩＢ図形, ＲＩＢＰ.
namespace wire_shape {
inline constexpr int kOffset = 1;
inline constexpr int kSlope = 2;
inline constexpr int kScale = 3;
inline constexpr int kRibFigures = 5;
inline constexpr int kRibPoints = 8;
}  // namespace wire_shape

// The surface entries the wire keeps: the slope angle X[0], the scale centre
// typed through the scale prompt X[1]/Y[1], the scale X[20] and the centre
// point X[21]/Y[21] copied from step 0 when the dialog opens.
inline constexpr int kWireSlopeEntry = 0;
inline constexpr int kWireScaleCentreEntry = 1;
inline constexpr int kWireScaleEntry = 20;
inline constexpr int kWireCentreEntry = 21;
// The step whose +64/+72 pair the scale centre prompt edits, so that step
// 0's centre point stays as it is.
inline constexpr int kWireScaleCentreStep = 9;
// ２回加工する: step 0's word at 8.
inline constexpr std::int32_t kWireTwiceOn = 9;
// RIB lines a wire surface holds at most.
inline constexpr int kWireRibLines = 30;

// The two records a wire dialog edits.
struct WireRecords {
  MachiningDefinition& d;
  SurfaceDefinition& s;
};

bool IsTwoAxisWire(const MachiningDefinition& d);

// Stores a parsed value into a numbered field (not the name); integer fields
// take it truncated toward zero, the feed narrowed to float. The scale is
// four-axis only. False for a field without a value, or a value that is no
// finite number (nothing changes then).
bool StoreWireField(WireRecords r, int field, double value);
// The value a numbered field shows, or nothing for the name and unknown numbers.
std::optional<double> WireFieldValue(const WireRecords& r, int field);
// Whether a field holds an integer (shown " %d").
bool WireFieldIsInteger(int field);

// Every refresh: the two-axis wire's height also becomes step 0's contour
// reference Z.
void ApplyWireRefresh(WireRecords r);
// Before the dialog opens: the surface takes step 0's scale and centre point.
void PrepareWireSurface(WireRecords r);

// ２回加工する: step 0's word at 8 becomes 9 or 0 and tool 1 is in use with it.
void ToggleMachineTwice(MachiningDefinition& d);
inline bool MachinesTwice(const MachiningDefinition& d) { return d.steps[0].switch8 != 0; }

// The scale and the centre are shown only while the scale is above 0.
inline bool WireScaleShown(double scale) { return scale > 0.0; }

// RIB lines held by the surface (its RIB key list up to the first 0xFFFF).
int WireRibLineCount(const SurfaceDefinition& s);

}  // namespace dorn
