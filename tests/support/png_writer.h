#pragma once
// Writes a bitmap as a PNG file (8-bit RGB) for a test's picture, without a
// window system: the off-screen 3-D frames are looked at this way.
#include <filesystem>

#include "platform/bitmap.h"

namespace testsupport {

// False when the file could not be written.
bool WritePng(const platform::Bitmap& bitmap, const std::filesystem::path& file);

}  // namespace testsupport
