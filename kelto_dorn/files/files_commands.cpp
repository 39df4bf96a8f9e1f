/*
 * Fills the shared command engine table with the files-menu actions: file list dialogs, CAD and
 * DXF reading, DXF export, plotter output and printing dialogs. Callers reach these only through
 * the g_commandEngines slots set by InstallFileCommands. Each installed lambda narrows a richer
 * result to what its slot returns, for example a read's outcome to its ok flag.
 */
#include "kelto_dorn/files/files_commands.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/files/cad_import.h"
#include "kelto_dorn/files/dialogs/cad_file_list_dialog.h"
#include "kelto_dorn/files/dialogs/data_edit_dialog.h"
#include "kelto_dorn/files/dialogs/drawing_file_list_dialog.h"
#include "kelto_dorn/files/dialogs/file_list_dialog.h"
#include "kelto_dorn/files/dialogs/file_server_dialog.h"
#include "kelto_dorn/files/dialogs/import_select_dialog.h"
#include "kelto_dorn/files/dialogs/print_dialogs.h"
#include "kelto_dorn/files/dxf_export.h"
#include "kelto_dorn/files/dxf_reader.h"
#include "kelto_dorn/files/files_state.h"
#include "kelto_dorn/files/plotter_output.h"
#include "kelto_dorn/files/rename_dialog.h"
#include "kelto_dorn/files/user_paths.h"
#include "platform/paths.h"

namespace dorn {

namespace {

int RunCadFileList(CadFileChoice& choice) {
  CCadFileListDlg list;
  const int result = list.DoModal();
  if (result != platform::kIdOk) return result;
  // strnlen bounds the length by the buffer, so an unterminated g_pathBuffer is not read past its
  // end. A path that does not resolve is treated as a cancel.
  const auto file = ResolveUserPath(std::string_view(g_pathBuffer, strnlen(g_pathBuffer, sizeof g_pathBuffer)));
  if (!file) return platform::kIdCancel;
  choice.file = *file;
  // Only the low four bits of the kind are kept: 0x23 gives 3.
  choice.kind = ImportFileKind & 0xF;
  return result;
}

// One character file of the stroke font, read quietly: the text command
// names what it could not read.
bool ReadStrokeFontFile(const std::filesystem::path& path) {
  // When the file cannot be opened, false is returned with no message. After a read, the file is
  // closed whatever the outcome.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  const bool ok = ReadDxfFile(file, platform::SystemName(path.filename()), true).ok;
  std::fclose(file);
  return ok;
}

// The file list in copy (1) or delete (2) mode; its result is not used.
void RunFileListInMode(int mode) {
  (mode == 2 ? g_deleteMode : g_fileCopyMode) = 1;
  // Both flags are cleared once the dialog closes, including the one that was not set.
  CFileListDlg list;
  list.DoModal();
  g_deleteMode = g_fileCopyMode = 0;
}

}  // namespace

// Calling this again overwrites every slot. The readCadFile and stroke-font slots keep only the
// outcome's ok flag, and the export slots ignore their int.
void InstallFileCommands() {
  CommandEngines& e = g_commandEngines;
  e.cadFileListDialog = RunCadFileList;
  e.readCadFile = [](int kind, const std::filesystem::path& file) { return ReadCadFile(kind, file).ok; };
  e.dxfExport = [](int) { OnDxfExport(); };
  e.dxfExportOrPlot = [](int) { OnPlotterOutput(); };
  e.readDxfFile = ReadStrokeFontFile;
  e.dataEditDialog = RunDataEditDialog;
  e.drawingFileListDialog = [] { return CDrawingFileListDlg().DoModal(); };
  e.fileServerDialog = [] { return CFileServerDlg().DoModal(); };
  e.fileListDialog = RunFileListInMode;
  e.importSelectDialog = [] { return CImportSelectDlg().DoModal(); };
  e.printOutputDialog = [](int& printMode) { return CPrintOutputDlg(printMode).DoModal(); };
  e.printListDialog = [](int printMode, int& scope) { return CPrintListDlg(printMode, scope).DoModal(); };
  InstallRenameDialog();
}

}  // namespace dorn
