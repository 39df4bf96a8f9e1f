// The 3-D model steps: see model_steps.h.
#include "kelto_dorn/surfaces/model_steps.h"

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace dorn {

namespace {

// The step file always lies in the program folder.
std::filesystem::path StepFile() { return platform::ProgramFolder() / handover::kModelStepFileName; }

void Report(const platform::FileResult& r) {
  // The message is converted to CP932 before it is shown, with a stop icon and an OK button.
  platform::ShowMessageBox({platform::Utf8ToCp932(r.message), {}, platform::MessageButtons::Ok,
                            platform::MessageIcon::Stop});
}

}  // namespace

std::int32_t DefaultModelStepColour(int row) {
  if (row == 0) return 2;
  int c = row;
  // Rows from 16 fold back by 15, and fold again if still above 15. Example: row 31 becomes 16 and
  // then 1, giving colour 1; row 30 becomes 15, giving colour 6.
  if (c >= 16) c -= 15;
  if (c > 15) c -= 15;
  switch (c) {
    case 4:
      return 12;
    case 9:
      return 11;
    case 11:
      return 1;
    case 12:
      return 2;
    case 13:
      return 4;
    case 14:
      return 13;
    case 15:
      return 6;
    default:
      return c;
  }
}

void DefaultQupSettings(int keep) {
  // Starts from a fresh record, so any field not copied from the old rows takes its default.
  handover::QupSettings fresh;
  for (int i = 0; i < handover::kModelStepRows; ++i) {
    handover::ModelStepRecord& row = fresh.rows[i];
    const handover::ModelStepRecord& old = g_qupSettings.rows[i];
    row.colour = keep != 0 ? old.colour : DefaultModelStepColour(i);
    if (keep != 0) row.resolution = old.resolution;
  }
  fresh.rows[0].colour = 2;
  g_qupSettings = fresh;
}

platform::FileResult ReadQupSettings() {
  const handover::QupSettings held = g_qupSettings;
  // Loads the defaults first, so a short file fills only the fields it holds. If the file is
  // missing, the defaults stay in memory.
  DefaultQupSettings(0);
  handover::QupSettings read = g_qupSettings;
  const platform::FileResult r = handover::ReadModelSteps(StepFile(), read);
  if (r.ok()) {
    g_qupSettings = read;
  } else if (!r.missing()) {
    // Any other failure restores what memory held before the read.
    g_qupSettings = held;
  }
  return r;
}

platform::FileResult WriteQupSettings() {
  // The flags are cleared in the working copy itself, not only in the file that is written.
  for (handover::ModelStepRecord& row : g_qupSettings.rows) row.flag = 0;
  return handover::WriteModelSteps(StepFile(), g_qupSettings);
}

bool StartModelOfSurface(std::int32_t key) {
  // A damaged file keeps what memory held; the reset below drops its window
  // anyway, and the write replaces it.
  ReadQupSettings();
  DefaultQupSettings(1);
  handover::ModelStepRecord& row = g_qupSettings.rows[0];
  row.surfaceKey = key;
  // The colour comes from the key's low four bits, and 0 is replaced by 1. Example: key 0x23 gives
  // colour 3, and key 0x20 gives 1.
  if (GraphicOverwrite != 0) row.colour = (key & 15) != 0 ? (key & 15) : 1;
  const platform::FileResult written = WriteQupSettings();
  if (!written.ok()) {
    Report(written);
    return false;
  }
  // Also returns false when no build hook is set.
  return g_surfaceFlow.buildAndStartModel && g_surfaceFlow.buildAndStartModel();
}

void InsertModelRow(int row) {
  // Row 31 itself is refused. Copying from the bottom up moves each row before it is overwritten.
  // Row r keeps every field except its key, which matches the copy now at r + 1.
  if (row < kFirstTableRow || row >= kLastTableRow) return;
  for (int r = kLastTableRow; r > row; --r) g_qupSettings.rows[r] = g_qupSettings.rows[r - 1];
  g_qupSettings.rows[row].surfaceKey = 0;
}

void DeleteModelRow(int row) {
  if (row < kFirstTableRow || row >= kLastTableRow) return;
  // Copying top-down; row 31 keeps its other fields and only its key is cleared.
  for (int r = row; r < kLastTableRow; ++r) g_qupSettings.rows[r] = g_qupSettings.rows[r + 1];
  g_qupSettings.rows[kLastTableRow].surfaceKey = 0;
}

int PutSurfacesInRows(int row, const std::vector<int>& surfaceIndices) {
  int filled = 0;
  for (int index : surfaceIndices) {
    if (row < kFirstTableRow || row > kLastTableRow) break;
    // Invalid indices are skipped without using up a row. Example: starting at row 30 with three
    // valid indices fills rows 30 and 31 and returns 2.
    if (index < 0 || index >= g_surfaceIndexTable.count) continue;
    g_qupSettings.rows[row++].surfaceKey = g_surfaceIndexTable.records[static_cast<std::size_t>(index)].key;
    ++filled;
  }
  return filled;
}

bool RunModelDrawingTable(int command) {
  ReadQupSettings();
  // Without a table hook the run counts as a cancel.
  const int code = g_surfaceFlow.modelTable ? g_surfaceFlow.modelTable() : surface_end::kCancel;
  // Row 0 is reset after the table has run, whatever code it ended with.
  g_qupSettings.rows[0] = handover::ModelStepRecord{0, 4, 1, 2, 0};
  const platform::FileResult written = WriteQupSettings();
  bool started = false;
  bool anyRow = false;
  for (int r = kFirstTableRow; r <= kLastTableRow; ++r) anyRow = anyRow || g_qupSettings.rows[r].surfaceKey != 0;
  if (!written.ok()) {
    Report(written);
  } else if (code == surface_end::kStore && anyRow) {
    SignalBeep();
    started = g_surfaceFlow.buildAndStartModel && g_surfaceFlow.buildAndStartModel();
  }
  // The command input is reset and the command ended even when the write failed.
  if (g_commandEngines.resetCommandInput) g_commandEngines.resetCommandInput();
  if (g_commandEngines.setActiveCommand) g_commandEngines.setActiveCommand(command, 0);
  return started;
}

}  // namespace dorn
