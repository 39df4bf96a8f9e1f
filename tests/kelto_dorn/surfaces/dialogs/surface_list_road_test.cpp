// The surface lists as the user uses them: choosing in the order of
// selection, the definition list's edit, copy and delete, names that are cut
// or equal, the model drawing table with its start of the companion, and the
// surfaces kept in the drawing file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "platform/record_file.h"
#include "platform/text.h"
#include "shared/handover/drawing_header.h"
#include "shared/handover/model_steps.h"
#include "tests/kelto_dorn/surfaces/dialogs/surface_flow_fixture.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;
using platform::headless::DialogDriver;
namespace cmd = surface_cmd;
namespace lc = surface_list_ctl;
namespace tc = surface_table_ctl;

class SurfaceListRoadTest : public SurfaceFlowTest {
 protected:
  // Stores XY surfaces on the fixture's curves directly, named as given.
  void AddXy(const std::vector<const char*>& names) {
    for (const char* name : names) {
      ResetSurfaceRecord();
      g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
      g_curSurface.mode = 1;
      g_curSurface.baseLine1 = 601;
      g_curSurface.curvesA[0] = 602;
      g_curSurface.z1 = static_cast<double>(g_surfaceIndexTable.count);
      g_surfaceIndexTable.currentSlot = g_surfaceIndexTable.count;
      MakeSurfaceName();
      platform::SetFieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(g_surfaceIndexTable.count)].name,
                             name);
      ASSERT_TRUE(RegisterSurface(1));
    }
  }
  void InList(std::function<void(DialogDriver&)> act) { backend().WhenDialogOpens(kPitInSurfaceListDialogId, act); }
  void CancelList() {
    InList([](DialogDriver& d) { ASSERT_TRUE(d.Click(platform::kIdCancel)); });
  }
  // A stand-in companion that keeps the system record it was started with.
  void InstallFakeCompanion() {
    const fs::path p = home() / "Kelto_qup";
    std::ofstream(p) << "#!/bin/sh\ncp '$@@@.@@@' seen.tmp && mv seen.tmp seen.@@@\n";
    fs::permissions(p, fs::perms::owner_all);
  }
  bool WaitForSeenRecord(handover::DrawingHeader& seen) {
    for (int i = 0; i < 1000; ++i) {
      if (platform::ReadRecord(home() / "seen.@@@", seen).ok()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

// Lines chosen 3, 1, 2 with line 1 deselected again choose 3 and 2 in that
// order; "選択" takes the selection; "ALL" only while deleting.
TEST_F(SurfaceListRoadTest, TheSurfaceListChoosesInTheOrderOfSelection) {
  AddXy({"A", "B", "C", "D"});
  backend().WhenDialogOpens(kSurfaceListDialogId, [](DialogDriver& d) {
    EXPECT_FALSE(d.dialog().IsEnabled(lc::kAll));
    for (int row : {2, 0, 1, 0}) ASSERT_TRUE(d.ToggleSelection(lc::kList, row));
    ASSERT_TRUE(d.Click(platform::kIdOk));
  });
  SurfaceChoice chosen = SelectSurfaces();
  EXPECT_EQ(chosen[0], 2);
  EXPECT_EQ(chosen[1], 1);
  EXPECT_EQ(chosen[2], kNoSurfaceChosen);

  CancelSurfaceList();
  EXPECT_EQ(SelectSurfaces()[0], kNoSurfaceChosen);

  // A list mode of the fillets offers none of these.
  backend().WhenDialogOpens(kSurfaceListDialogId, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetCount(lc::kList), 0);
    ASSERT_TRUE(d.Click(platform::kIdOk));
  });
  SurfaceListFilter = surface_list::kFillets;
  EXPECT_EQ(SelectSurfaces()[0], kNoSurfaceChosen);
  EXPECT_EQ(SurfaceListFilter, 0);
}

// A name of 19 characters is cut in the list and two surfaces share a name:
// each line still edits, copies and deletes its own surface.
TEST_F(SurfaceListRoadTest, EditCopyAndDeleteChooseByLineNotByName) {
  AddXy({"TWIN", "ABCDEFGHIJKLMNOPQRS", "TWIN"});
  // Edit the second "TWIN": its dialog shows its name and stores into it.
  InList([](DialogDriver& d) {
    ASSERT_EQ(d.dialog().GetCount(lc::kList), 4);
    EXPECT_EQ(d.dialog().GetItemText(lc::kList, 3), "[EOF]");
    ASSERT_TRUE(d.Select(lc::kList, 2));
    ASSERT_TRUE(d.Click(lc::kChoose));
  });
  InDialog(kXySurfaceDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Type(surface_ctl::kName, "TWIN B")); });
  CancelList();
  Command(cmd::kEditList);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  EXPECT_EQ(NameOf(2), "TWIN_B") << "blanks become underscores";
  EXPECT_EQ(NameOf(0), "TWIN");
  EXPECT_EQ(Stored(2).z1, 2.0);

  // Copy the 19-character one: a new key, its default name, its dialog.
  InList([](DialogDriver& d) {
    ASSERT_TRUE(d.Click(lc::kCopy));
    ASSERT_TRUE(d.Select(lc::kList, 1));
    ASSERT_TRUE(d.Click(lc::kChoose));
  });
  InDialog(kXySurfaceDialogId);
  CancelList();
  Command(cmd::kEditList);
  ASSERT_EQ(g_surfaceIndexTable.count, 4);
  EXPECT_EQ(KeyOf(3), 4300);
  EXPECT_EQ(NameOf(3), "XY_4300");
  EXPECT_EQ(Stored(3).z1, 1.0);
  EXPECT_EQ(Stored(3).key, 4300);

  // Delete the first "TWIN" and the copy.
  InList([](DialogDriver& d) {
    ASSERT_TRUE(d.dialog().IsEnabled(lc::kAll));
    ASSERT_TRUE(d.ToggleSelection(lc::kList, 3));
    ASSERT_TRUE(d.ToggleSelection(lc::kList, 0));
    ASSERT_TRUE(d.Click(lc::kChoose));
  });
  backend().AnswerMessageBox(platform::kIdYes);
  Command(cmd::kDeleteList);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  ASSERT_EQ(g_surfaceIndexTable.count, 2);
  EXPECT_EQ(NameOf(0), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(NameOf(1), "TWIN_B");
  EXPECT_EQ(g_curCommand, 0);
}

// The surfaces survive saving and opening the drawing, byte for byte.
TEST_F(SurfaceListRoadTest, SurfacesAreReloadedFromTheDrawingFileUnchanged) {
  AddXy({"A", "B"});
  g_surfaceSlots[1].curvesB[0] = 605;
  g_surfaceSlots[1].x[31] = -0.125;
  ASSERT_TRUE(SaveDrawing(app().Document()));
  const auto slots = g_surfaceSlots;
  const auto index = g_surfaceIndexTable;
  ClearSurfaceTable();
  ASSERT_TRUE(LoadDrawing(app().Document()).faults.empty());
  EXPECT_EQ(std::memcmp(&slots, &g_surfaceSlots, sizeof slots), 0);
  ASSERT_EQ(g_surfaceIndexTable.count, 2);
  for (int i = 0; i < 2; ++i) {
    const DefinitionIndexRecord& a = index.records[static_cast<std::size_t>(i)];
    const DefinitionIndexRecord& b = g_surfaceIndexTable.records[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.slot, b.slot);
    EXPECT_EQ(a.kindCode, b.kindCode);
    EXPECT_STREQ(a.name, b.name);
  }
}

// The model drawing table: three surfaces chosen in the last line of the
// last page fill rows 30 and 31; "実行" writes the table and starts the
// companion in start mode 40; DEL moves rows up; a cancelled table is still
// written; an empty table starts nothing.
TEST_F(SurfaceListRoadTest, TheModelTableWritesItsRowsAndStartsTheModel) {
  AddXy({"A", "B", "C"});
  InstallFakeCompanion();
  const bool windInstalled = static_cast<bool>(g_commandEngines.modelBoxDialog);
  backend().WhenDialogOpens(kSurfaceTableDialogId, [windInstalled](DialogDriver& d) {
    EXPECT_EQ(d.dialog().IsEnabled(tc::kWindOn), windInstalled) << "Wind ON is there only with a model window dialog";
    ASSERT_TRUE(d.Scroll(tc::kScroll, 24));
    EXPECT_EQ(d.dialog().GetText(tc::kLineLabel[6]), "30");
    ASSERT_TRUE(d.Focus(tc::kName[6]));
    EXPECT_EQ(d.dialog().GetText(tc::kName[6]), "[ A ]");
    ASSERT_TRUE(d.Click(tc::kSide[6]));
    ASSERT_TRUE(d.Click(platform::kIdOk));
  });
  ChooseSurfaces({0, 1, 2});
  Command(cmd::kModelTable);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  handover::QupSettings steps;
  ASSERT_TRUE(platform::ReadRecord(home() / "$QUP.@@@", steps).ok());
  EXPECT_EQ(steps.rows[30].surfaceKey, 4000);
  EXPECT_EQ(steps.rows[30].side, 2);
  EXPECT_EQ(steps.rows[31].surfaceKey, 4100);
  EXPECT_EQ(steps.rows[0].surfaceKey, 0);
  EXPECT_EQ(steps.rows[0].colour, 2);
  handover::DrawingHeader seen;
  ASSERT_TRUE(WaitForSeenRecord(seen));
  EXPECT_EQ(seen.startMode, 40);
  EXPECT_EQ(seen.subMode, 0);
  EXPECT_TRUE(fs::exists(home() / "$DORN_DAT.@@@")) << "the hand-over was written";
  fs::remove(home() / "seen.@@@");

  // DEL on row 5 (line 5 of the first page), then cancel: still written.
  for (int r = 1; r <= 31; ++r) g_qupSettings.rows[r].surfaceKey = 0;
  ASSERT_TRUE(platform::WriteFileAtomic(home() / "$QUP.@@@", &g_qupSettings, sizeof g_qupSettings).ok());
  backend().WhenDialogOpens(kSurfaceTableDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Focus(tc::kName[3]));  // row 4: A
    ASSERT_TRUE(d.Focus(tc::kName[4]));  // row 5: B
    ASSERT_TRUE(d.Focus(tc::kName[5]));  // row 6: C
    ASSERT_TRUE(d.Click(tc::kDelete));
    ASSERT_TRUE(d.Focus(tc::kName[4]));
    ASSERT_TRUE(d.Click(platform::kIdCancel));
  });
  ChooseSurfaces({0});
  ChooseSurfaces({1});
  ChooseSurfaces({2});
  Command(cmd::kModelTable);
  ASSERT_TRUE(platform::ReadRecord(home() / "$QUP.@@@", steps).ok());
  EXPECT_EQ(steps.rows[4].surfaceKey, 4000);
  EXPECT_EQ(steps.rows[5].surfaceKey, 4200);
  EXPECT_EQ(steps.rows[6].surfaceKey, 0);

  // "実行" with every row empty starts nothing.
  backend().WhenDialogOpens(kSurfaceTableDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Click(tc::kReset));
    ASSERT_TRUE(d.Click(platform::kIdOk));
  });
  Command(cmd::kModelTable);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(home() / "seen.@@@"));
}

}  // namespace
}  // namespace dorn::test
