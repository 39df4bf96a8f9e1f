#pragma once
// A small word kept in a file of its own and rewritten often (a busy flag
// another program polls).
#include <cstddef>
#include <filesystem>

#include "platform/record_file.h"

namespace platform {

// The most a word written in place may hold: one disk sector, which the
// disk stores whole or not at all.
inline constexpr std::size_t kInPlaceLimit = 512;

// When `path` is there as a lone regular file (no second name) of exactly
// `size` bytes, the new bytes overwrite it in place with one write at its
// start, so the file is never shorter, longer or mixed; otherwise (or for a
// word larger than kInPlaceLimit) as WriteFileAtomic. A failure is reported.
FileResult WriteWordInPlace(const std::filesystem::path& path, const void* data, std::size_t size);

}  // namespace platform
