/*
 * Brings the program up and shuts it down, with a few small dialog and report helpers.
 * StartupSystem runs in a fixed order: it finds the folders first, because the data root it sets
 * is used by the work folders and by the files read later. It then clears the start state and
 * reads the settings files. A settings file that exists but cannot be read is reported and
 * start-up goes on. ExitSystem asks the user, saves the drawing, releases the pens and the figure
 * store, and writes the system settings last.
 */
#include "kelto_dorn/document/startup.h"

#include <cmath>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/document/document.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/document/file_fault.h"
#include "kelto_dorn/document/message_dialog.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/document/system_record.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/app/drawing_hooks.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/palette.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/machining/definition_defaults.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace dorn {

namespace {

namespace fs = std::filesystem;

// Applied in StartupSystem only after ReadSystemSettings, which replaces the whole header, so a
// record holding 0 ends up with 75.
constexpr std::int32_t kDefaultSlowFeed = 75;  // mm/s, when the record holds 0

// Steps 1-3: the program folder, the file-server record and the data root.
void FindFolders() {
  const fs::path& program = platform::ProgramFolder();
  FileServerSettings read;
  const platform::FileResult r = platform::ReadRecord(program / kFileServerFileName, read);
  // The text fields read from the file are terminated before FieldText reads them below.
  if (r.ok()) {
    platform::TerminateField(read.folder);
    platform::TerminateField(read.serverPath);
    g_fileServerSettings = read;
  } else {
    // A missing record is not reported; any other failure is, and both cases go on with a
    // default-constructed record.
    if (!r.missing()) ReportFileFault(r);
    g_fileServerSettings = FileServerSettings{};
  }
  // The stored program folder is never used: the running program decides.
  platform::SetFieldText(g_fileServerSettings.programFolder, platform::SystemName(program));
  // With the server off, serverPath is overwritten with the program folder, so the record written
  // later names it.
  if (g_fileServerSettings.enabled == 0) {
    platform::SetFieldText(g_fileServerSettings.serverPath, platform::SystemName(program));
  }
  g_programFolder = program;
  const std::string server = platform::FieldText(g_fileServerSettings.serverPath);
  // The server path is used only when it is enabled and non-empty; an enabled record with an empty
  // path falls back to the program folder.
  g_dataFolder = g_fileServerSettings.enabled != 0 && !server.empty() ? platform::NativePath(server) : program;
  platform::SetDataRoot(g_dataFolder);
}

// Step 5: folder errors are ignored; a missing folder shows up when a file
// in it is written.
void CreateWorkFolders() {
  std::error_code ec;
  // The data folders go under the data root, and the backup and "_gid" folders under the program
  // folder; ec is overwritten on each call and never read.
  for (const char* name : {"_DBS", "_ATC", "_ANA", "_CPS"}) fs::create_directories(g_dataFolder / name, ec);
  for (const char* name : {kBackupFolderName, "_gid"}) fs::create_directories(g_programFolder / name, ec);
}

void ResetStartState() {
  InitLayerTables();
  g_figureAttribute = 0;
  g_curLayer = 0;
  g_figureTableSelector = 0;
  g_surfaceIndexTable.count = 0;
  g_machiningIndexTable.count = 0;
  g_curveCount = 0;
  g_exitConfirmed = 0;
  g_curCommand = 0;
  g_pickState = 0;
}

}  // namespace

// Removing the NC-exe flag file here makes ReadNcExeFlag return 0, so a flag left by an earlier
// run cannot block a companion start. Always returns 1.
int StartupSystem() {
  FindFolders();
  std::error_code ec;
  fs::remove(g_programFolder / kNcExeFileName, ec);
  CreateWorkFolders();
  ResetStartState();
  SetDefaultPalette(0);
  ReadSystemSettings();
  // This runs after ReadSystemSettings because that call may replace g_drawingHeader wholesale
  // with the file's or the default values.
  if (g_drawingHeader.slowFeed == 0) g_drawingHeader.slowFeed = kDefaultSlowFeed;
  g_versionText = kVersionText;
  TruncateMachiningOrder(0);
  // Segment blocks and figure tables; a memory failure is reported inside and
  // start-up goes on with what was made.
  g_figureStore.Start();
  RebuildPenTable();
  ReadBoxHoleSettings();
  // Unlike the machining defaults and the finish-pass record, a missing post table is reported
  // too.
  const platform::FileResult posts = ReadPostTableAtStartup();
  if (!posts.ok()) ReportFileFault(posts);
  const platform::FileResult d = ReadMachiningDefaults();
  if (!d.ok() && !d.missing()) ReportFileFault(d);
  g_appValueInt = 0;
  g_appValueDouble = 0.0;
  ReadFinishPassSettings();
  return 1;
}

void ReleaseSystemResources() {
  for (platform::Pen& pen : PenTable) pen = platform::Pen{};
  g_figureStore.Release();
}

// Returns 1 when the exit is called off (the dialog is not answered OK, or the save failed and the
// user did not answer Yes) and 0 when the program may close. ModalDepth is set to 0 rather than
// decremented.
int ExitSystem(CKelDoc& document) {
  g_messageCaption = platform::Sjis("「ケルトドーン」::システムの終了");
  CMessageDlg dialog(platform::Sjis(" 終了しても良いですか ??..."));
  ++ModalDepth;
  SignalBeep();
  const int answer = dialog.DoModal();
  if (answer != platform::kIdOk) {
    g_messageCaption.clear();
    ModalDepth = 0;
    return 1;
  }
  ModalDepth = 0;
  // These are cleared before the save and stay cleared in the system record written below.
  TruncateMachiningOrder(0);
  g_drawingHeader.displayListReload = 0;
  g_drawingHeader.machiningOrderCount = 0;
  if (!SaveDrawing(document)) {
    // The failure was shown; closing now would lose the drawing's changes.
    const int close = platform::ShowMessageBox(
        platform::Sjis("図面を保存できませんでした。保存せずに終了しますか ??..."), g_messageCaption,
        0x24);  // Yes/No, question icon
    if (close != platform::kIdYes) {
      g_messageCaption.clear();
      return 1;
    }
  }
  ReleaseSystemResources();
  // The start modes are cleared so the record written at shutdown carries none for the companion;
  // a failed write is reported, but the exit still goes ahead.
  g_drawingHeader.startMode = handover::DrawingHeader::kNoStartMode;
  g_drawingHeader.subMode = handover::DrawingHeader::kNoStartMode;
  const platform::FileResult w = WriteSystemSettings();
  if (!w.ok()) ReportFileFault(w);
  g_exitConfirmed = 1;
  return 0;
}

void PumpMessages() { platform::PumpMessages(); }

// Styles 1-12 pick a preset background with white text, so style 3 gives 0x404065. Any other value
// is used as one colour for both the background and the text.
void SetDialogColors(int style) {
  // Backgrounds as COLORREF (blue in the high byte); the text is white.
  static constexpr platform::Color kBackgrounds[12] = {0x406565, 0x854544, 0x404065, 0x406575, 0x656540, 0x654065,
                                                       0x408065, 0x809080, 0x806540, 0x906570, 0x808090, 0xB05080};
  if (style >= 1 && style <= 12) {
    platform::SetDialogBkColor(kBackgrounds[style - 1], 0xFFFFFF);
  } else {
    const auto c = static_cast<platform::Color>(style);
    platform::SetDialogBkColor(c, c);
  }
}

int OnAppAbout() {
  platform::SetDialogBkColor(0x656565, 0xFEFEFE);
  CAboutDlg about;
  ++ModalDepth;
  const int r = about.DoModal();
  --ModalDepth;
  return r;
}

std::string DrawingSizeText() {
  std::string out = platform::Sjis("寸法 = ") + std::to_string(TextRecordsInUse()) + "\n";
  for (int layer = 0; layer < kLayerCount; ++layer) {
    out +=
        platform::Sjis("レイヤー(") + std::to_string(layer + 1) + ") = " + std::to_string(GetFigureCount(layer)) + "\n";
  }
  out += platform::Sjis("曲線図形 = ") + std::to_string(GetFigureCount(kTableCurves)) + "\n";
  // A current layer outside 0..kLayerCount-1 falls back to layer 0 for the origin count, which
  // keeps the index inside g_originCount.
  const int layer = g_curLayer >= 0 && g_curLayer < kLayerCount ? g_curLayer : 0;
  out += platform::Sjis("原点数 = ") + std::to_string(g_originCount[static_cast<std::size_t>(layer)]) + "\n";
  return out;
}

int OnShowDrawingSize() { return platform::ShowMessageBox(DrawingSizeText(), std::string_view(), 0); }

void ReadBoxHoleSettings() {
  // The three words are cleared before the record is read, so what the file
  // holds (the show-at-every-BOX-operation switch at +40) is kept.
  g_boxHoleSettings.word40 = g_boxHoleSettings.word44 = g_boxHoleSettings.word48 = 0;
  BoxHoleSettings read;
  const platform::FileResult r = platform::ReadRecord(platform::ProgramFolder() / kBoxHoleFileName, read);
  // The record is taken only when it was read and its tolerance is finite. A readable record with
  // a non-finite tolerance gets its own message and the defaults.
  if (r.ok() && std::isfinite(read.tolerance)) {
    g_boxHoleSettings = read;
    return;
  }
  if (!r.missing()) ReportFileFault(r.ok() ? std::string("$Box_Ana.@@@: the tolerance is not a number") : r.message);
  g_boxHoleSettings = BoxHoleSettings{};
}

platform::FileResult WriteBoxHoleSettings() {
  return platform::WriteRecord(platform::ProgramFolder() / kBoxHoleFileName, g_boxHoleSettings);
}

// On failure g_finishPassRecord keeps whatever it held; no defaults are set here.
void ReadFinishPassSettings() {
  FinishPassRecord read;
  const platform::FileResult r = platform::ReadRecord(platform::ProgramFolder() / kFinishPassFileName, read);
  if (r.ok()) {
    g_finishPassRecord = read;
  } else if (!r.missing()) {
    ReportFileFault(r);
  }
}

}  // namespace dorn
