#pragma once
// The model job of the companion's 3-D model checks: a cone (section from
// (10, 0) to (20, 10) turned about the origin) and a plane at Z 4 over
// -30 .. 30 in X and Y, as surface groups of the hand-over, and the model
// steps that build them (rows 0 and 1, resolution 3, both kept above, in
// colours 5 and 12).
#include <filesystem>

#include "shared/handover/model_steps.h"

namespace e2e {

inline constexpr int kConeColour = 5;
inline constexpr int kPlaneColour = 12;

// Writes the hand-over (start mode 40) and "$QUP.@@@" with the window kind
// given; false when a file could not be written.
bool WriteConeAndPlaneModel(const std::filesystem::path& programFolder,
                            int windowKind = handover::kModelWindowOff);

}  // namespace e2e
