/*
 * Reads and writes the system record and the colour table in the program folder, and starts the
 * companion program that reads them. ReadSystemSettings loads the header, with defaults and
 * first-run folders when it is missing, and then the colours, which replace PaletteColors and
 * rebuild the pens. WriteSystemSettings copies the drawing palette back into the colour table
 * before writing it. StartCompanionProgram first checks the busy flag file and then writes the
 * start modes into the record; only then does it start the companion.
 */
#include "kelto_dorn/document/system_record.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/document/file_fault.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/app/palette.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "shared/handover/color_table.h"
#include "shared/handover/drawing_header.h"

namespace dorn {

namespace {

namespace fs = std::filesystem;

fs::path InProgramFolder(const char* name) { return platform::ProgramFolder() / name; }

// The unit, its second name and their "SEG" and "DAT" folders of a first run.
void CreateFirstRunFolders() {
  const std::string unit = platform::FieldText(g_drawingHeader.unitName);
  const std::string second = platform::FieldText(g_drawingHeader.secondName);
  const std::string data = platform::FieldText(g_drawingHeader.dataExtension);
  std::error_code ec;
  const fs::path drawingFolder = platform::DataRoot() / platform::DiskName(unit) / platform::DiskName(second);
  fs::create_directories(drawingFolder / "SEG", ec);
  fs::create_directories(drawingFolder / platform::DiskName(data), ec);
}

void ReadColorSettings() {
  SetDefaultPalette(0);
  // The default palette is copied out first because the fallback colour table is built from it.
  std::uint32_t palette[32];
  for (int i = 0; i < kPaletteSize; ++i) palette[i] = PaletteColors[static_cast<std::size_t>(i)];
  const platform::FileResult r = handover::ReadColorTable(InProgramFolder(handover::kColorFileName), g_colorTable);
  if (!r.ok()) {
    if (!r.missing()) ReportFileFault(r);
    g_colorTable = handover::DefaultColorTable(palette);
  }
  // Whether the colour table was read or defaulted, its palette becomes the drawing palette, and
  // the pens are rebuilt from it.
  for (int i = 0; i < kPaletteSize; ++i) PaletteColors[static_cast<std::size_t>(i)] = g_colorTable.palette[i];
  RebuildPenTable();
}

}  // namespace

void ReadSystemSettings() {
  const fs::path path = InProgramFolder(handover::kSystemRecordFileName);
  const platform::FileResult r = handover::ReadDrawingHeader(path, g_drawingHeader);
  // A missing record is saved under the first-run file name, not the system record name. Any other
  // failure is reported and gets the defaults without a write.
  if (r.missing()) {
    g_drawingHeader = handover::DefaultDrawingHeader();
    CreateFirstRunFolders();
    const platform::FileResult w =
        handover::WriteDrawingHeader(InProgramFolder(kFirstRunRecordFileName), g_drawingHeader);
    if (!w.ok()) ReportFileFault(w);
  } else if (!r.ok()) {
    ReportFileFault(r);
    g_drawingHeader = handover::DefaultDrawingHeader();
  }
  g_drawingHeader.showAxes = 1;
  ReadColorSettings();
}

// Both files are written even when the first write fails, and the first failure is returned. The
// palette is copied in first, so colour changes made during the session are saved.
platform::FileResult WriteSystemSettings() {
  g_drawingHeader.fileListKind = 0;
  platform::FileResult r =
      handover::WriteDrawingHeader(InProgramFolder(handover::kSystemRecordFileName), g_drawingHeader);
  for (int i = 0; i < kPaletteSize; ++i) g_colorTable.palette[i] = PaletteColors[static_cast<std::size_t>(i)];
  const platform::FileResult c = handover::WriteColorTable(InProgramFolder(handover::kColorFileName), g_colorTable);
  return r.ok() ? c : r;
}

// A missing file gives 0. An unreadable file, or one shorter than four bytes, gives 0xFFFF.
// Otherwise the first word is returned in native byte order, so four zero bytes mean not busy.
std::int32_t ReadNcExeFlag() {
  std::vector<std::uint8_t> bytes;
  const platform::FileResult r = platform::ReadWholeFile(InProgramFolder(kNcExeFileName), bytes);
  if (r.missing()) return 0;
  constexpr std::int32_t kBusy = 0xFFFF;
  if (!r.ok() || bytes.size() < sizeof(std::int32_t)) return kBusy;
  std::int32_t word = 0;
  std::memcpy(&word, bytes.data(), sizeof word);
  return word;
}

// The program-folder path is returned without checking it; if nothing is there, StartDetached
// fails.
fs::path CompanionProgramPath() {
  std::error_code ec;
  const fs::path beside = platform::ExecutableFolder() / kCompanionProgramName;
  if (fs::is_regular_file(beside, ec)) return beside;
  return platform::ProgramFolder() / kCompanionProgramName;
}

int StartCompanionProgram(int mode, int subMode) {
  if (ReadNcExeFlag() != 0) {
    platform::ShowMessageBox(platform::Sjis("QUP_Win::只今実行出来ません"), std::string_view(), 0);
    return kCompanionBusy;
  }
  g_drawingHeader.version = handover::DrawingHeader::kVersionWord;
  g_drawingHeader.startMode = mode;
  g_drawingHeader.subMode = subMode;
  const platform::FileResult w = WriteSystemSettings();
  if (!w.ok()) {
    // The companion would run the start mode of an older record.
    ReportFileFault(w);
    return kCompanionNotWritten;
  }
  std::error_code ec;
  // If the absolute form cannot be made, the program folder is passed as it stands.
  fs::path folder = fs::absolute(platform::ProgramFolder(), ec);
  if (ec) folder = platform::ProgramFolder();
  const platform::ProcessResult p =
      platform::StartDetached(CompanionProgramPath(), {}, folder, {"KELTO_HOME=" + folder.string()});
  if (!p.started) {
    ReportFileFault(p.message);
    return kCompanionStartFailed;
  }
  // The process id is kept only when the start succeeded.
  g_companionProcessId = p.processId;
  // Give the companion a moment to take the record over before the next write.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return kCompanionStarted;
}

}  // namespace dorn
