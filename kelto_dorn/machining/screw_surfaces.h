#pragma once
// The two surfaces of an A-axis screw definition, chosen from the surface
// list: the base surface (a YZ surface: the screw's circle) and the pocket
// surface (an XZ surface: the groove's cross-section). The choice lands in
// the working definition's first curve-list item: the base key at byte 4,
// the pocket key at byte 8.

namespace dorn {

// Run the surface list for the YZ or XZ kind. True when a surface of that
// kind was chosen and stored; a cancelled list, "ALL" (0x9999) or an index
// outside the table chooses nothing; a surface of another kind is refused
// with a message. The stored key stays as it was whenever nothing is chosen.
bool PickScrewBaseSurface();
bool PickScrewPocketSurface();

}  // namespace dorn
