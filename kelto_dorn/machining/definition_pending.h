#pragma once
// What the definition flow asks of neighbours that are not in the program
// yet: the screw's surface choices. Each answers "nothing chosen", so the
// screw command ends without starting a definition.

namespace dorn {

// The screw's base and pocket surfaces; false when not chosen.
bool PickScrewBaseSurface();
bool PickScrewPocketSurface();

}  // namespace dorn
