/*
 * Opens the file at a path, probes its first byte to tell a read error from an empty file, and
 * hands the open stream to the reader chosen by `kind`. Open and read failures are shown with the
 * system path and return a failed outcome; the file is closed here once the reader returns.
 */
#include "kelto_dorn/files/cad_import.h"

#include <cstdio>
#include <system_error>

#include "kelto_dorn/files/bmi_reader.h"
#include "kelto_dorn/files/dxf_reader.h"
#include "kelto_dorn/files/files_messages.h"
#include "kelto_dorn/files/iges_reader.h"
#include "kelto_dorn/files/text_imports.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace dorn {

namespace {

// Builds a failed outcome whose message is the CP932 prefix and reason followed by the system
// path, and shows it before returning.
ImportOutcome Unreadable(const std::filesystem::path& path, const char* utf8Why) {
  ImportOutcome outcome;
  outcome.ok = false;
  outcome.message = platform::Sjis(" >>> CAD_FILE::") + platform::Sjis(utf8Why) + "\n" + platform::SystemName(path);
  ShowFilesMessage(outcome.message);
  return outcome;
}

}  // namespace

ImportOutcome ReadCadFile(int kind, const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Unreadable(path, "オープンエラー！？");
  // A folder opens as a file here but gives no byte: a read error, not a
  // file in which nothing was found. So does a file that cannot be read.
  const int first = std::fgetc(file);
  if (first == EOF && std::ferror(file) != 0) {
    std::fclose(file);
    std::error_code ec;
    return Unreadable(path, std::filesystem::is_directory(path, ec) ? "読めません（ファイルではなくフォルダです）"
                                                                     : "読めません（読み取りエラー）");
  }
  // Puts the probed byte back so the reader starts at the file's first byte; an empty file pushes
  // nothing back.
  if (first != EOF) std::ungetc(first, file);
  ImportOutcome outcome;
  const std::string name = platform::SystemName(path.filename());
  // Only the low four bits choose the reader, so kind 0x21 reads as BMI; values outside 1-6 fail
  // with no message.
  switch (kind & 0xF) {
    case 1: outcome = ReadBmiFile(file, name); break;
    case 2: outcome = ReadDxfFile(file, name); break;
    case 3: outcome = ReadIgesFile(file, name); break;
    case 4: outcome = ReadDrnFile(file, name); break;
    case 5: outcome = ReadNcProgramFile(file, name); break;
    case 6: outcome = ReadPointListFile(file, name); break;
    default: outcome.ok = false; break;
  }
  std::fclose(file);
  return outcome;
}

}  // namespace dorn
