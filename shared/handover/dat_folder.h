#pragma once
// Where both programs keep a drawing's own files below the data root: its
// NC program, its process list ".LST" and its T-code comments ".tcm".
#include <string>
#include <string_view>

#include "shared/handover/drawing_header.h"

namespace handover {

// "<unit>\<second name>\DAT\<file>" (CP932) of the header's drawing.
std::string DatFileRelative(const DrawingHeader& header, std::string_view fileName);

}  // namespace handover
