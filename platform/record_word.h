#pragma once
// A small word kept in a file of its own and rewritten often (a busy flag
// another program polls), and small settings files stored again and again
// with the same bytes.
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

// The largest file WriteFileUnlessSame compares before writing.
inline constexpr std::size_t kCompareLimit = 64 * 1024;

// For a small file stored again and again, mostly with the same bytes
// (settings written at every drawing save): when `path` is a regular file
// that already holds exactly these bytes, nothing is written and the result
// is Ok; otherwise, or for more than kCompareLimit bytes, as
// WriteFileAtomic. Reading and comparing costs far less than a new file and
// its rename, after which the file system writes the data out at once. A
// write that was needed and failed is reported as ever.
FileResult WriteFileUnlessSame(const std::filesystem::path& path, const void* data, std::size_t size);
template <FileRecord T>
FileResult WriteRecordUnlessSame(const std::filesystem::path& path, const T& record) {
  return WriteFileUnlessSame(path, &record, sizeof(T));
}

}  // namespace platform
