/*
 * Keeps one temporary program folder per process, made on first use by a function-local static,
 * and turns fuzz input into files there. A selector byte or a separator split decides, file by
 * file, whether bytes are written or the file is removed.
 */
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/paths.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "kelto-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable buffer.
    if (char* made = mkdtemp(pattern.data()))
      path = made;
    else
      std::abort();  // nowhere to put the files: nothing can be fuzzed
    // The environment is set before the program folder and data root are reset, so a reset that
    // reads these variables sees the new folder.
    setenv("KELTO_HOME", path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path / ".config").c_str(), 1);
    platform::ResetProgramFolder();
    platform::ResetDataRoot();
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

const fs::path& ProgramFolder() {
  static Folder folder;
  return folder.path;
}

void WriteInput(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  // What stands in the file's place (a folder a run before made) goes first.
  if (fs::is_directory(path, ec)) fs::remove_all(path, ec);
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void RemoveInput(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

bool SelectInput(const std::uint8_t* data, std::size_t size, SelectedInput& out) {
  if (size == 0) return false;
  // A selector of 0x85 gives choice 5 with the file missing, and 0x05 gives choice 5 with the
  // remaining bytes written.
  out.choice = data[0] & 0x7Fu;
  out.missing = (data[0] & 0x80u) != 0;
  out.file = std::span(data + 1, size - 1);
  return true;
}

void WriteSelected(const fs::path& path, const SelectedInput& input) {
  if (input.missing) RemoveInput(path);
  else WriteInput(path, input.file);
}

void WritePart(const fs::path& path, const InputPart& part) {
  if (part.present) WriteInput(path, part.bytes);
  else RemoveInput(path);
}

HeadlessGuard::HeadlessGuard() { platform::InstallBackend(std::make_unique<platform::headless::HeadlessBackend>()); }

HeadlessGuard::~HeadlessGuard() { platform::UninstallBackend(); }

std::vector<InputPart> SplitParts(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::vector<InputPart> parts;
  const auto* sep = reinterpret_cast<const std::uint8_t*>(kPartSeparator.data());
  const std::uint8_t* begin = data;
  const std::uint8_t* end = data + size;
  // The last wanted part takes the rest, separators included: with count 2,
  // "A#KELTO-FILE#B#KELTO-FILE#C" gives "A" and "B#KELTO-FILE#C".
  while (parts.size() + 1 < count) {
    const std::uint8_t* hit = std::search(begin, end, sep, sep + kPartSeparator.size());
    if (hit == end) break;
    parts.push_back({std::span(begin, hit), true});
    begin = hit + kPartSeparator.size();
  }
  parts.push_back({std::span(begin, end), true});
  // Resizing pads with parts whose present is false, so with count 2 an input without a separator
  // leaves part 1 missing.
  parts.resize(count);
  return parts;
}

}  // namespace fuzz
