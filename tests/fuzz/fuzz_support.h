#pragma once
// What every fuzz target shares: one temporary program folder per process
// (KELTO_HOME, the settings store and the data root all point into it), a
// fresh headless backend per input so recorded boxes never pile up, and the
// split of one input into the several files a reader takes together.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace fuzz {

// The program folder of this process, made on the first call and removed at
// exit.
const std::filesystem::path& ProgramFolder();

// Writes the bytes as a whole file (folders made as needed); an empty span
// gives the empty file.
void WriteInput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// Removes the file, so that "missing" is one of the cases a fuzzer reaches.
void RemoveInput(const std::filesystem::path& path);

// An input of one file behind a selector byte: the selector's low seven
// bits pick what the target reads, its top bit leaves the file missing; the
// bytes after it are the file (none: the empty file). Seeds carry small
// selectors, so they keep their meaning.
struct SelectedInput {
  unsigned choice = 0;
  bool missing = false;
  std::span<const std::uint8_t> file;
};
// Empty input: none.
bool SelectInput(const std::uint8_t* data, std::size_t size, SelectedInput& out);
// The file of a selected input: written, or removed when it is missing.
void WriteSelected(const std::filesystem::path& path, const SelectedInput& input);

// Installs a fresh headless backend (every message box answered with its
// default) and removes it again when the guard goes.
class HeadlessGuard {
 public:
  HeadlessGuard();
  ~HeadlessGuard();
  HeadlessGuard(const HeadlessGuard&) = delete;
  HeadlessGuard& operator=(const HeadlessGuard&) = delete;
};

// Splits an input into `count` parts at each occurrence of the separator
// "#KELTO-FILE#". A part the input holds, empty or not, is its file; the
// parts after the last separator are missing files. Seeds are made by
// joining real files with the separator, so the fuzzer mutates each file in
// place.
inline constexpr std::string_view kPartSeparator = "#KELTO-FILE#";
struct InputPart {
  std::span<const std::uint8_t> bytes;
  bool present = false;
};
std::vector<InputPart> SplitParts(const std::uint8_t* data, std::size_t size, std::size_t count);
// A part as its file: written when present (empty: the empty file), removed
// when not.
void WritePart(const std::filesystem::path& path, const InputPart& part);

}  // namespace fuzz
