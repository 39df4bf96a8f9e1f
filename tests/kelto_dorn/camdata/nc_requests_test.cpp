// The NC requests: the Execute menu, the NC data creation and NC data check
// dialogs, driven without a display; a fake companion start records the
// pair it was asked for.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/camdata/camdata_state.h"
#include "kelto_dorn/camdata/nc_check_dialog.h"
#include "kelto_dorn/camdata/nc_create_dialog.h"
#include "kelto_dorn/camdata/nc_requests.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/machining/machining_state.h"
#include "platform/headless/dialog_driver.h"
#include "platform/record_file.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;
using platform::headless::DialogDriver;

// Fixture for the NC request tests: every test starts with point curve 501, and Recording() swaps
// three of the fixture's services for hooks that count or log their calls into the fields below.
class NcRequestTest : public CamDataTest {
 protected:
  void SetUp() override {
    CamDataTest::SetUp();
    AddPointCurve(501, {{10.0, 10.0}, {20.0, 10.0}});
  }

  // Services whose saving and companion start are recorded.
  CamServices Recording() {
    // Only saving, companion start and definition storing are replaced; every other service stays
    // as the fixture supplies it.
    CamServices s = Services();
    s.saveDrawing = [this] {
      ++saves;
      return true;
    };
    // Returns 0 for every start, and logs each (mode, subMode) pair in call order so a test can
    // compare the whole sequence at once.
    s.startCompanion = [this](int mode, int subMode) {
      started.push_back({mode, subMode});
      return 0;
    };
    s.storeDefinition = [this](int) {
      ++stores;
      g_curMachiningDef = MachiningDefinition{};  // the store resets the working record
      return true;
    };
    return s;
  }

  // The hooks capture this, so these fields hold the counts, and the services Recording() returns
  // must not outlive the fixture.
  std::vector<StartPair> started;
  int saves = 0;
  int stores = 0;
};

// Maps (kind, map, plotter) to the companion's start pair. For example, kind 3 gives {1,6} with no
// map, {7,6} with map 1, and {2,0} with map 2 and the plotter on; kind 4 gives {11,0}, or {11,2}
// with the plotter.
TEST(StartPairTest, EachOutputStartsTheCompanionInItsMode) {
  struct Case {
    int kind, map, plotter;
    StartPair pair;
  };
  const Case cases[] = {{1, 0, 0, {4, 6}}, {2, 0, 0, {4, 0}}, {3, 0, 0, {1, 6}},  {3, 1, 0, {7, 6}},
                        {3, 2, 1, {2, 0}}, {3, 3, 0, {0, 0}}, {4, 0, 0, {11, 0}}, {4, 0, 1, {11, 2}}};
  for (const Case& c : cases) EXPECT_EQ(StartPairOf(c.kind, c.map, c.plotter), c.pair) << c.kind << " " << c.map;
}

// Five outputs in a row, each with a different kind chosen first, while the modeless dialog stays
// open throughout.
TEST_F(NcRequestTest, CreationDialogOutputsWithItsKindAndStaysOpen) {
  AddHoleDefinition(HoleDefinition{});
  OrderAllItems();
  CNcDataCreateDlg dialog(Recording());
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  namespace id = nc_create;
  EXPECT_TRUE(d.Click(id::kOutput));
  EXPECT_TRUE(d.Click(id::kGraphic));
  EXPECT_TRUE(d.Click(id::kOutput));
  EXPECT_TRUE(d.Click(id::kDataMap));
  EXPECT_TRUE(d.Click(id::kPointCloud));
  EXPECT_TRUE(d.Click(id::kCloudYz));
  EXPECT_TRUE(d.Click(id::kOutput));
  EXPECT_TRUE(d.Click(id::kPlotter));
  EXPECT_FALSE(dialog.IsEnabled(id::kScreenNew));  // the plotter draws: no screen choice
  EXPECT_TRUE(d.Click(id::kOutput));
  EXPECT_TRUE(d.Click(id::kNcCheck));
  EXPECT_TRUE(d.Click(id::kOutput));
  EXPECT_FALSE(dialog.HasEnded());
  // The pairs follow the StartPairOf table: kind 1 gives {4,6}, graphic gives {4,0}, data map with
  // point cloud gives {7,6}, plotter gives {2,0} and the NC check gives {11,0}. Each output saves
  // the drawing once, so there are 5 saves.
  const std::vector<StartPair> expected = {{4, 6}, {4, 0}, {7, 6}, {2, 0}, {11, 0}};
  EXPECT_EQ(started, expected);
  EXPECT_EQ(saves, 5);
  EXPECT_EQ(g_drawingHeader.ncSetting328, 2);  // YZ
  EXPECT_TRUE(fs::exists(home() / "$DORN_DAT.@@@"));
  EXPECT_EQ(dialog.GetCheck(id::kOutput), 0);  // released after the output
  dialog.DestroyWindow();
}

TEST_F(NcRequestTest, CreationDialogEditsCommitAsTheyLoseTheFocus) {
  AddHoleDefinition(HoleDefinition{});
  CNcDataCreateDlg dialog(Recording());
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  namespace id = nc_create;
  // The extension keeps only "NCD": the leading blanks are dropped and the text is cut to three
  // characters. The number field evaluates the expression 1000+23 to 1023.
  EXPECT_TRUE(d.Type(id::kExtension, "   NCDX"));
  EXPECT_TRUE(d.Type(id::kONumber, "1000+23"));
  EXPECT_TRUE(d.PressEnter());  // commits; the dialog stays
  EXPECT_EQ(platform::FieldText(g_drawingHeader.dataExtension), "NCD");
  EXPECT_EQ(g_drawingHeader.programNumber, 1023);
  EXPECT_FALSE(dialog.HasEnded());
  // Choosing list index 2 stores 3 in the header, one more than the index.
  EXPECT_TRUE(d.Select(id::kChannel, 2));
  EXPECT_EQ(g_drawingHeader.machiningTimeRecord, 3);
  EXPECT_TRUE(d.Click(id::kCancel));
  EXPECT_EQ(dialog.EndCode(), platform::kIdCancel);
  dialog.DestroyWindow();
}

// With no definitions, output is enabled only once the NC check is picked, because that choice
// needs no definitions.
TEST_F(NcRequestTest, CreationDialogWithoutDefinitionsOffersOnlyTheNcCheck) {
  CNcDataCreateDlg dialog(Recording());
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  EXPECT_FALSE(dialog.IsEnabled(nc_create::kOutput));
  // Dialogs of other subsystems not yet in the program stay disabled.
  EXPECT_FALSE(dialog.IsEnabled(nc_create::kDrawingState));
  EXPECT_FALSE(dialog.IsEnabled(nc_create::kCentring));
  EXPECT_TRUE(d.Click(nc_create::kNcCheck));
  EXPECT_TRUE(dialog.IsEnabled(nc_create::kOutput));
  dialog.DestroyWindow();
}

// A count of 12000 is read as a single definition key: it moves into list slot 0, and the count
// becomes the marker that the list is in force.
TEST_F(NcRequestTest, ASingleDefinitionKeyBecomesTheOrder) {
  g_machiningOrderCount = 12000;
  PrepareMachiningOrder();
  EXPECT_EQ(g_machiningOrderCount, kOrderListInForce);
  EXPECT_EQ(g_machiningOrderList[0], 12000);
  EXPECT_EQ(OrderListLength(), 1);
}

// A non-empty folder at the stream's path makes the build fail before anything else happens, so
// there is no save and no start, and the last shown message reports it.
TEST_F(NcRequestTest, AFailedBuildStartsNothing) {
  AddHoleDefinition(HoleDefinition{});
  OrderAllItems();
  fs::create_directories(home() / "$DORN_DAT.@@@" / "inside");  // the stream cannot be replaced
  EXPECT_FALSE(BuildAndStart(Recording(), 1, 4, 6));
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(saves, 0);
  ASSERT_FALSE(ShownTexts().empty());
  EXPECT_NE(ShownTexts().back().find("作成されませんでした"), std::string::npos);
}

// A wire definition (kind 0xC100) with three step tools. Only its first step is built, so the
// stream holds one 0xEC54 and one 0x6110 element.
TEST_F(NcRequestTest, ExecuteMenuBuildsOnlyTheFirstStepOfAWire) {
  AddLineCurve(601, {{0, 0}, {10, 0}});
  HoleDefinition h;
  MachiningDefinition d = MakeHoleDefinition(h);
  d.kind = 0xC100;
  d.curves[0].key = 601;
  d.stepTools[1] = d.stepTools[0];
  d.stepTools[2] = d.stepTools[0];
  const int slot = StoreDefinition(d, "WIRE");
  g_curMachiningDef = d;
  g_curDefinitionSlot = slot;
  // Set to 2 beforehand so the test can show that the Execute run clears the data-map output.
  g_drawingHeader.machiningSetting444 = 2;
  const CamServices services = Recording();
  // The factory hands out a copy of the services, and those hooks still write into this fixture's
  // fields.
  InstallCamDataCommands([services] { return services; });
  ASSERT_TRUE(g_commandEngines.camDataRun);
  g_commandEngines.camDataRun(kCmdExecuteDataCreation);
  EXPECT_EQ(stores, 1);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (StartPair{4, 6}));
  EXPECT_EQ(g_drawingHeader.machiningSetting444, 0);  // the data-map output cleared
  std::vector<handover::NcElement> stream;
  ASSERT_TRUE(handover::ReadElementFile(home() / "$DORN_DAT.@@@", stream).ok());
  EXPECT_EQ(WithCode(stream, 0xEC54).size(), 1u);
  EXPECT_EQ(WithCode(stream, 0x6110).size(), 1u);
  // The working definition and its slot are as before; the order is cleared.
  EXPECT_EQ(g_curMachiningDef.kind, 0xC100);
  EXPECT_EQ(g_curDefinitionSlot, slot);
  EXPECT_EQ(OrderListLength(), 0);
  EXPECT_EQ(g_machiningOrderCount, 0);
}

// An empty working definition makes RunCamJob return false before storing or starting anything,
// and the single hole definition is still the only one.
TEST_F(NcRequestTest, ExecuteMenuWithoutAWorkingDefinitionDoesNothing) {
  AddHoleDefinition(HoleDefinition{});
  g_curMachiningDef = MachiningDefinition{};
  EXPECT_FALSE(RunCamJob(Recording(), 4, 0));
  EXPECT_EQ(stores, 0);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(g_machiningCount, 1);
}

// Without a shared file, the dialog checks the drawing's own program. The plotter gives {11,2},
// and no check-file name is written.
TEST_F(NcRequestTest, CheckDialogChecksTheDrawingsOwnFile) {
  AddHoleDefinition(HoleDefinition{});
  CNcDataCheckDlg dialog(Recording());
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  EXPECT_EQ(dialog.GetText(nc_check::kFileField), "UNIT/PGM/HOLE.NC");
  EXPECT_TRUE(d.Click(nc_check::kPlotter));
  EXPECT_TRUE(d.Click(nc_check::kOutput));
  EXPECT_EQ(started, (std::vector<StartPair>{{11, 2}}));
  EXPECT_FALSE(fs::exists(home() / kCheckFileName));
  dialog.DestroyWindow();
}

// The shared file goes through the chooser. A cancelled chooser leaves it unchanged, and a path
// over 255 bytes is refused with a message. An accepted path starts {12,0} and is written as a
// fixed 256-byte block, NUL-terminated at byte 255.
TEST_F(NcRequestTest, CheckDialogHandsASharedFileOver) {
  AddHoleDefinition(HoleDefinition{});
  CNcDataCheckDlg dialog(Recording());
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  // A cancelled chooser changes nothing.
  backend().AnswerFileChooser(std::nullopt);
  EXPECT_TRUE(d.Click(nc_check::kSharedFile));
  EXPECT_FALSE(dialog.UsesSharedFile());
  // A path over 255 bytes is refused.
  backend().AnswerFileChooser("/net/" + std::string(300, 'a'));
  EXPECT_TRUE(d.Click(nc_check::kSharedFile));
  EXPECT_FALSE(dialog.UsesSharedFile());
  EXPECT_NE(ShownTexts().back().find("長すぎます"), std::string::npos);
  backend().AnswerFileChooser("/net/share/A.NC");
  EXPECT_TRUE(d.Click(nc_check::kSharedFile));
  ASSERT_TRUE(dialog.UsesSharedFile());
  EXPECT_EQ(dialog.GetText(nc_check::kFileField), "/net/share/A.NC");
  EXPECT_TRUE(d.Click(nc_check::kOutput));
  EXPECT_EQ(started, (std::vector<StartPair>{{12, 0}}));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(platform::ReadWholeFile(home() / kCheckFileName, bytes).ok());
  ASSERT_EQ(bytes.size(), 256u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "/net/share/A.NC");
  EXPECT_EQ(bytes[255], 0);
  dialog.DestroyWindow();
}

// A folder at the check file's name makes the write fail. Nothing starts, the dialog stays open,
// and exactly one new message names the file.
TEST_F(NcRequestTest, ACheckFileNameThatCannotBeWrittenStartsNothing) {
  AddHoleDefinition(HoleDefinition{});
  fs::create_directories(home() / kCheckFileName);  // a folder stands in the way
  CNcDataCheckDlg dialog(Recording());
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  backend().AnswerFileChooser("/net/share/A.NC");
  EXPECT_TRUE(d.Click(nc_check::kSharedFile));
  const std::size_t boxes = ShownTexts().size();
  EXPECT_TRUE(d.Click(nc_check::kOutput));
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(dialog.HasEnded());
  // The user is told why nothing started, with the file that was not written.
  ASSERT_EQ(ShownTexts().size(), boxes + 1);
  EXPECT_NE(ShownTexts().back().find(kCheckFileName), std::string::npos) << ShownTexts().back();
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace dorn::test
