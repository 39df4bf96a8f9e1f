// Start-up in an empty program folder (the first run), a second start that
// reads what the first wrote, the file-server data root, the exit question
// and the application's small boxes.
#include <cstring>
#include <fstream>
#include <set>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/document/message_dialog.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/document/system_record.h"
#include "kelto_dorn/document/system_state.h"
#include "platform/application.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shared/handover/drawing_header.h"
#include "shared/handover/post_definition.h"
#include "tests/kelto_dorn/document/document_fixture.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;

// Collects every file and folder under root as a path relative to it with forward slashes, so two
// trees compare as plain sets whatever order the iterator visits them in. An entry whose relative
// path starts with .config is skipped, which drops the test's settings store and everything below
// it.
std::set<std::string> TreeOf(const fs::path& root) {
  std::set<std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string rel = fs::relative(e.path(), root).generic_string();
    if (rel.rfind(".config", 0) == 0) continue;  // the test's settings store
    entries.insert(rel);
  }
  return entries;
}

// Writes the bytes in binary mode, so a raw record or a deliberately short or damaged file lands
// on disk byte for byte. The stream closes when f leaves scope, so the file is complete before the
// next start-up reads it.
void WriteBytes(const fs::path& path, const void* data, std::size_t size) {
  std::ofstream f(path, std::ios::binary);
  f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

class StartupTest : public DocumentTest {};

TEST_F(StartupTest, FirstRunMakesExactlyTheFoldersAndTheFirstRunRecord) {
  // A clean first start reports 1. Every later check reads the state this single call left behind.
  ASSERT_EQ(StartupSystem(), 1);
  // The set lists the whole tree, nested folders included. Any extra file or folder the first run
  // wrote would fail the comparison, not only a missing one.
  const std::set<std::string> expected = {"$Kelto20.@@@",   "$MCODE.@@@", "$POST.@@@", "SAMPLE", "SAMPLE/PGM",
                                          "SAMPLE/PGM/DAT", "SAMPLE/PGM/SEG", "_ANA",   "_ATC",   "_BAK",
                                          "_CPS",           "_DBS",       "_gid",      "各機械Ｍコード.csv"};
  EXPECT_EQ(TreeOf(home()), expected);
  // The data root is the program folder without a file-server record.
  EXPECT_EQ(g_dataFolder, g_programFolder);
  EXPECT_EQ(platform::DataRoot(), platform::ProgramFolder());
  EXPECT_EQ(platform::FieldText(g_drawingHeader.drawingName), "TEST");
  EXPECT_EQ(g_drawingHeader.showAxes, 1);
  EXPECT_EQ(g_drawingHeader.slowFeed, 75);
  EXPECT_EQ(g_versionText, "Kelto_Dorn  Ver 8.52/B ");
  EXPECT_EQ(g_colorTable.axisColor, 23);
  EXPECT_EQ(g_colorTable.curveColor, 6);
  EXPECT_EQ(GetFigureCount(0), 0);
  // Both tables are still empty, yet the first start has already reserved room: at least 1000
  // slots in table 0 and 2000 in the curve table.
  EXPECT_GE(g_figureStore.Table(0)->capacity(), 1000);
  EXPECT_GE(g_figureStore.Table(kTableCurves)->capacity(), 2000);
  // A first run in an empty folder shows no box at all.
  EXPECT_TRUE(ShownTexts().empty());
  // The first-run record holds what memory holds.
  handover::DrawingHeader written;
  // The first-run record is read back from disk as a DrawingHeader, so the names in it are the
  // ones written, not merely the ones held in memory.
  ASSERT_TRUE(platform::ReadRecord(home() / "$Kelto20.@@@", written).ok());
  EXPECT_EQ(platform::FieldText(written.unitName), "SAMPLE");
  EXPECT_EQ(platform::FieldText(written.secondName), "PGM");
  // The post a fresh installation works with is written at once, the one
  // the companion reads: post 1 changes tools and ends the program.
  handover::PostTable posts;
  // posts[0] carries the counts: two posts, with post 1 current. posts[1] is the post whose ATC
  // and end blocks are checked.
  ASSERT_TRUE(handover::ReadPostTable(home() / handover::kPostFileName, posts).ok());
  EXPECT_EQ(posts[0].postCount, 2);
  EXPECT_EQ(posts[0].currentPost, 1);
  EXPECT_EQ(posts[1].Block(handover::BlockKind::Atc).Text(), "G91G28Z0.;T?M06;G90G00");
  EXPECT_EQ(posts[1].Block(handover::BlockKind::End).Text(), "M30");
  // The coolant codes come from the machine M-code table, one row for
  // every machine, switched on: each tool writes its own coolant's codes.
  std::ifstream table(home() / "各機械Ｍコード.csv", std::ios::binary);
  std::string header, row;
  // The header row is skipped. The first data row is compared with its trailing \r, which the
  // binary read keeps from a CRLF line end.
  std::getline(table, header);
  std::getline(table, row);
  EXPECT_EQ(row, "*,M08,M09,M07,M09,M08,M09,M07,M09\r");
}

TEST_F(StartupTest, APostFileThatIsThereIsNeverWrittenOver) {
  // The user's own post is kept as it is; a damaged file is reported and
  // left for the user to mend, never replaced by the fresh installation's.
  handover::PostTable mine;
  // Built from the defaults, so the user's post differs from a fresh installation's only in its
  // end block.
  handover::SetDefaultPostTable(mine);
  mine[1].Block(handover::BlockKind::End).SetText("M02");
  ASSERT_TRUE(handover::WritePostTable(home() / handover::kPostFileName, mine).ok());
  StartupSystem();
  EXPECT_TRUE(ShownTexts().empty());
  handover::PostTable read;
  ASSERT_TRUE(handover::ReadPostTable(home() / handover::kPostFileName, read).ok());
  EXPECT_EQ(read[1].Block(handover::BlockKind::End).Text(), "M02");

  // Resets memory between the two starts, so the second one runs as a new program over the same
  // folder.
  ResetProgramState();
  // One hundred zero bytes: a post file that is present but cannot be read as a post table.
  const char damaged[100] = {};
  WriteBytes(home() / handover::kPostFileName, damaged, sizeof damaged);
  StartupSystem();
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("$POST.@@@"), std::string::npos) << ShownTexts()[0];
  // An unchanged size shows the damaged file was left in place and not rewritten.
  EXPECT_EQ(fs::file_size(home() / handover::kPostFileName), sizeof damaged);
}

TEST_F(StartupTest, SecondStartReadsTheRecordsBackAndReplacesAZeroSlowFeed) {
  ASSERT_EQ(StartupSystem(), 1);
  platform::SetFieldText(g_drawingHeader.drawingName, "PART7");
  // A zero slow feed is written out and comes back as 75 on the next start. A nonzero value such
  // as 40 survives unchanged.
  g_drawingHeader.slowFeed = 0;
  g_drawingHeader.programNumber = 1234;
  // A palette entry is set here as well, so the check also covers the colour file that
  // WriteSystemSettings writes.
  PaletteColors[5] = 0x123456;
  ASSERT_TRUE(WriteSystemSettings().ok());
  ResetProgramState();
  ASSERT_EQ(StartupSystem(), 1);
  EXPECT_EQ(platform::FieldText(g_drawingHeader.drawingName), "PART7");
  EXPECT_EQ(g_drawingHeader.programNumber, 1234);
  EXPECT_EQ(g_drawingHeader.slowFeed, 75);
  EXPECT_EQ(PaletteColors[5], 0x123456u);
  // Another slow feed is kept.
  g_drawingHeader.slowFeed = 40;
  ASSERT_TRUE(WriteSystemSettings().ok());
  ResetProgramState();
  StartupSystem();
  EXPECT_EQ(g_drawingHeader.slowFeed, 40);
}

TEST_F(StartupTest, StaleBusyWordIsDeletedAtStart) {
  // A leftover $NC_EXE.@@@ holding a nonzero word. Start-up deletes the file, and ReadNcExeFlag
  // then answers 0.
  const std::int32_t busy = 0xFFFF;
  WriteBytes(home() / "$NC_EXE.@@@", &busy, sizeof busy);
  StartupSystem();
  EXPECT_FALSE(fs::exists(home() / "$NC_EXE.@@@"));
  EXPECT_EQ(ReadNcExeFlag(), 0);
}

TEST_F(StartupTest, EnabledFileServerRecordMovesTheDataRoot) {
  const fs::path server = home() / "server";
  fs::create_directories(server);
  FileServerSettings s;
  s.enabled = 1;
  platform::SetFieldText(s.serverPath, server.string());
  // The program folder named in the record is not used. After start-up it holds the real program
  // folder, as the check on g_fileServerSettings shows.
  platform::SetFieldText(s.programFolder, "/somewhere/else");  // never used
  WriteBytes(home() / "$FileServer.@@@", &s, sizeof s);
  StartupSystem();
  EXPECT_EQ(g_dataFolder, server);
  EXPECT_EQ(platform::DataRoot(), server);
  EXPECT_EQ(platform::FieldText(g_fileServerSettings.programFolder), home().string());
  // The shared data folders are made under the server. _BAK and _gid stay in the program folder,
  // and no _DBS is made there.
  for (const char* name : {"_DBS", "_ATC", "_ANA", "_CPS", "SAMPLE/PGM/SEG"})
    EXPECT_TRUE(fs::is_directory(server / name)) << name;
  for (const char* name : {"_BAK", "_gid"}) EXPECT_TRUE(fs::is_directory(home() / name)) << name;
  EXPECT_FALSE(fs::exists(home() / "_DBS"));
}

TEST_F(StartupTest, DamagedSettingsFilesAreReportedAndDefaultsUsed) {
  // Ten bytes is shorter than either record. Each damaged file gives one box, two in all, and its
  // defaults are used.
  const char shortFile[10] = {};
  WriteBytes(home() / "$@@@.@@@", shortFile, sizeof shortFile);
  WriteBytes(home() / "$COLOR.@@@", shortFile, sizeof shortFile);
  StartupSystem();
  EXPECT_EQ(platform::FieldText(g_drawingHeader.unitName), "SAMPLE");
  EXPECT_EQ(g_colorTable.axisColor, 23);
  EXPECT_EQ(ShownTexts().size(), 2u);
}

TEST_F(StartupTest, UnterminatedNamesInTheSystemRecordAreCutAtTheirField) {
  handover::DrawingHeader h = handover::DefaultDrawingHeader();
  // The name fields are filled with no terminator. They come back cut to 63 bytes instead of
  // running on into the next field.
  std::memset(h.drawingName, 'A', sizeof h.drawingName);
  std::memset(h.unitName, 'B', sizeof h.unitName);
  WriteBytes(home() / "$@@@.@@@", &h, sizeof h);
  StartupSystem();
  EXPECT_EQ(platform::FieldText(g_drawingHeader.drawingName).size(), 63u);
  EXPECT_EQ(platform::FieldText(g_drawingHeader.unitName).size(), 63u);
}

TEST_F(StartupTest, ColourFileWithABackgroundOutsideThePaletteIsRefused) {
  handover::ColorTable c;
  // The whole colour record is refused, not just the one field: the background falls back to 0 and
  // one box is shown.
  c.backgroundIndex = 40;
  WriteBytes(home() / "$COLOR.@@@", &c, sizeof c);
  StartupSystem();
  EXPECT_EQ(g_colorTable.backgroundIndex, 0);
  EXPECT_EQ(ShownTexts().size(), 1u);
}

// The document's ATC table of a machine whose file cannot be read: said so
// once, and kept from being written.
TEST_F(StartupTest, NewDocumentReportsAnUnreadableAtcTable) {
  fs::copy_file(testsupport::FixturePath("tooldb/DBS_NAME_sample.@@@"), home() / "$DBS_NAME.@@@");
  fs::create_directories(home() / "_ATC" / "MC1");
  const fs::path file = home() / "_ATC" / "MC1" / "$ATC_DBS.@@@";
  // A link that points to its own name: the path exists, but opening it cannot reach a file.
  fs::create_symlink(file.filename(), file);
  // Boxes are counted first, so only the one shown while the CKelDoc is being built is measured.
  const std::size_t boxes = ShownTexts().size();
  CKelDoc document;
  EXPECT_TRUE(document.atc.ReadFailed());
  ASSERT_EQ(ShownTexts().size(), boxes + 1);
  EXPECT_NE(ShownTexts().back().find("$ATC_DBS.@@@"), std::string::npos) << ShownTexts().back();
}

// The show-at-every-BOX-operation switch (+40) and its neighbours survive a
// start and the write after the style dialog; a missing file gives the
// defaults with the three words cleared.
TEST_F(StartupTest, BoxHoleSettingsSurviveAStartAndAWrite) {
  // Set before the start to show that start-up overwrites it. With no $Box_Ana.@@@ the defaults
  // come in: words[1] and words[4] are 1 and word40 is 0.
  g_boxHoleSettings.word40 = 5;
  StartupSystem();
  EXPECT_EQ(g_boxHoleSettings.words[1], 1);
  EXPECT_EQ(g_boxHoleSettings.words[4], 1);
  EXPECT_EQ(g_boxHoleSettings.word40, 0);
  g_boxHoleSettings.tolerance = 0.25;
  g_boxHoleSettings.word40 = 1;
  g_boxHoleSettings.word44 = 9;
  ASSERT_TRUE(WriteBoxHoleSettings().ok());
  // Memory is cleared, so the next start can only get these values from the file just written.
  g_boxHoleSettings = BoxHoleSettings{};
  StartupSystem();
  EXPECT_EQ(g_boxHoleSettings.tolerance, 0.25);
  EXPECT_EQ(g_boxHoleSettings.word40, 1);
  EXPECT_EQ(g_boxHoleSettings.word44, 9);
  // A second write after a start shows that the values read in go back out unchanged.
  ASSERT_TRUE(WriteBoxHoleSettings().ok());
  BoxHoleSettings onDisk;
  ASSERT_TRUE(platform::ReadRecord(home() / "$Box_Ana.@@@", onDisk).ok());
  EXPECT_EQ(onDisk.word40, 1);
}

TEST_F(StartupTest, DialogColourStyles) {
  struct Case {
    int style;
    platform::Color background;
    platform::Color text;
  };
  const Case cases[] = {
      {1, 0x406565, 0xFFFFFF}, {8, 0x809080, 0xFFFFFF}, {12, 0xB05080, 0xFFFFFF}, {0, 0, 0}, {13, 13, 13}};
  for (const Case& c : cases) {
    SetDialogColors(c.style);
    EXPECT_EQ(platform::CurrentDialogColors().background, c.background) << c.style;
    EXPECT_EQ(platform::CurrentDialogColors().text, c.text) << c.style;
  }
}

TEST_F(StartupTest, DrawingSizeBoxCountsTextsFiguresCurvesAndOrigins) {
  StartupSystem();
  Append(0, MakeLine(0, 0, 1, 1));
  Append(0, MakeLine(0, 0, 2, 1));
  // Layers in the text are one more than the table index: table 0 appears as レイヤー(1) and table 31
  // as レイヤー(32).
  Append(31, MakeArc(0, 0, 5));
  Append(kTableCurves, MakeLine(0, 0, 1, 0));
  PutText(0, 0, "A");
  PutText(1, 0, "B");
  const std::string text = platform::Cp932ToUtf8(DrawingSizeText());
  EXPECT_NE(text.find("寸法 = 2\n"), std::string::npos);
  EXPECT_NE(text.find("レイヤー(1) = 2\n"), std::string::npos);
  EXPECT_NE(text.find("レイヤー(32) = 1\n"), std::string::npos);
  EXPECT_NE(text.find("曲線図形 = 1\n原点数 = 1\n"), std::string::npos);
  // The same text is shown in exactly one box.
  OnShowDrawingSize();
  ASSERT_EQ(ShownTexts().size(), 1u);
}

TEST_F(StartupTest, AboutBoxShowsTheVersion) {
  StartupSystem();
  std::string shown;
  // The handler is registered before OnAppAbout opens the dialog. It reads the text and presses
  // OK, so the modal returns kIdOk and ModalDepth drops back to 0.
  backend().WhenDialogOpens(kAboutDialogId, [&](platform::headless::DialogDriver& d) {
    shown = d.dialog().GetText(kAboutTextId);
    d.Click(platform::kIdOk);
  });
  EXPECT_EQ(OnAppAbout(), platform::kIdOk);
  EXPECT_EQ(shown, "Kelto_Dorn  Ver 8.52/B ");
  EXPECT_EQ(ModalDepth, 0);
}

// Each exit test starts from a started system with one line in table 1, so the exit save has a
// figure to write.
class ExitTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    StartupSystem();
    Append(1, MakeLine(0, 0, 10, 0));
  }
  void Answer(int button) {
    // Queues the answer for the next message dialog. It also records the dialog's caption and
    // text, converted from CP932 to UTF-8, for the checks.
    backend().WhenDialogOpens(kMessageDialogId, [button, this](platform::headless::DialogDriver& d) {
      caption_ = platform::Cp932ToUtf8(d.dialog().Title());
      text_ = platform::Cp932ToUtf8(d.dialog().GetText(kMessageTextId));
      d.Click(button);
    });
  }
  std::string caption_;
  std::string text_;
};

TEST_F(ExitTest, DecliningLeavesEveryTableAndFileAlone) {
  const auto before = TreeOf(home());
  Answer(platform::kIdCancel);
  // Cancel keeps the program running: ExitSystem returns 1, no file is touched, and the message
  // caption is cleared again.
  EXPECT_EQ(ExitSystem(document()), 1);
  EXPECT_EQ(caption_, "「ケルトドーン」::システムの終了");
  EXPECT_EQ(text_, " 終了しても良いですか ??...");
  EXPECT_EQ(TreeOf(home()), before);
  EXPECT_EQ(GetFigureCount(1), 1);
  EXPECT_EQ(g_exitConfirmed, 0);
  EXPECT_EQ(ModalDepth, 0);
  EXPECT_TRUE(g_messageCaption.empty());
}

TEST_F(ExitTest, ConfirmingSavesReleasesAndWritesBothModeWords99) {
  // Nonzero values are set before the exit. The written header must show them reset: both mode
  // words 99 and the two counts 0.
  g_drawingHeader.startMode = 4;
  g_drawingHeader.machiningOrderCount = 12;
  g_drawingHeader.displayListReload = 1;
  Answer(platform::kIdOk);
  EXPECT_EQ(ExitSystem(document()), 0);
  EXPECT_EQ(g_exitConfirmed, 1);
  EXPECT_FALSE(g_figureStore.started());
  EXPECT_TRUE(fs::exists(home() / "SAMPLE/PGM/SEG/TEST.MZF"));
  EXPECT_TRUE(fs::exists(home() / "SAMPLE/PGM/SEG/TEST.KWD"));
  // The .MZF file holds exactly one FigureRecord, the line added in SetUp.
  EXPECT_EQ(fs::file_size(home() / "SAMPLE/PGM/SEG/TEST.MZF"), sizeof(FigureRecord));
  handover::DrawingHeader written;
  ASSERT_TRUE(platform::ReadRecord(home() / "$@@@.@@@", written).ok());
  EXPECT_EQ(written.startMode, 99);
  EXPECT_EQ(written.subMode, 99);
  EXPECT_EQ(written.machiningOrderCount, 0);
  EXPECT_EQ(written.displayListReload, 0);
  EXPECT_TRUE(fs::exists(home() / "$COLOR.@@@"));
}

TEST_F(ExitTest, AFailedSaveIsShownAndTheUserMayStay) {
  // The drawing's folder cannot be written into.
  fs::remove_all(home() / "SAMPLE");
  Answer(platform::kIdOk);
  // Queued answers are taken in the order the boxes appear: first the failure box, then the
  // question whether to close.
  backend().AnswerMessageBox(platform::kIdOk);  // the failure box
  backend().AnswerMessageBox(platform::kIdNo);  // stay
  EXPECT_EQ(ExitSystem(document()), 1);
  EXPECT_EQ(g_exitConfirmed, 0);
  EXPECT_TRUE(g_figureStore.started());
  EXPECT_EQ(GetFigureCount(1), 1);
  // Staying means the system header is never written and the figure store stays started.
  EXPECT_FALSE(fs::exists(home() / "$@@@.@@@"));
  ASSERT_EQ(ShownTexts().size(), 2u);
}

TEST_F(ExitTest, AFailedSaveMayStillCloseWhenTheUserSaysSo) {
  fs::remove_all(home() / "SAMPLE");
  Answer(platform::kIdOk);
  backend().AnswerMessageBox(platform::kIdOk);
  // Yes closes anyway: ExitSystem returns 0 and the system header is written, even though the
  // drawing save failed.
  backend().AnswerMessageBox(platform::kIdYes);
  EXPECT_EQ(ExitSystem(document()), 0);
  EXPECT_EQ(g_exitConfirmed, 1);
  EXPECT_TRUE(fs::exists(home() / "$@@@.@@@"));
}

}  // namespace
}  // namespace dorn::test
