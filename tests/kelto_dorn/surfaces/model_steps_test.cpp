// The 3-D model steps "$QUP.@@@": defaults, reading and writing, the
// hand-over of a registered surface, and the model drawing table's rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/surfaces/model_steps.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "platform/headless/headless_backend.h"
#include "platform/record_file.h"
#include "tests/support/test_support.h"

namespace dorn {
namespace {

namespace fs = std::filesystem;

class ModelStepsTest : public testsupport::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    backend_ = &platform::headless::InstallHeadlessBackend();
    ResetAppState();
    ResetSurfaceState();
    ResetSurfaceFlow();
    g_surfaceFlow.buildAndStartModel = [this] {
      ++starts_;
      return true;
    };
  }
  void TearDown() override {
    ResetSurfaceFlow();
    ResetSurfaceState();
    ResetAppState();
    platform::UninstallBackend();
    ProgramFolderTest::TearDown();
  }
  fs::path StepFile() const { return home() / "$QUP.@@@"; }
  handover::QupSettings Written() const {
    handover::QupSettings read;
    EXPECT_TRUE(platform::ReadRecord(StepFile(), read).ok());
    return read;
  }
  void AddSurfaces(int n) {
    for (int i = 0; i < n; ++i) {
      g_surfaceIndexTable.currentSlot = g_surfaceIndexTable.count;
      g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
      MakeSurfaceName();
      ASSERT_TRUE(RegisterSurface(1));
    }
  }
  platform::headless::HeadlessBackend* backend_ = nullptr;
  int starts_ = 0;
};

TEST_F(ModelStepsTest, DefaultsKeepsAndShortFiles) {
  ASSERT_TRUE(ReadQupSettings().missing());
  const std::int32_t colours[] = {2, 1, 2, 3,  12, 5, 6, 7, 8,  11, 10, 1, 2, 4,  13, 6,
                                  1, 2, 3, 12, 5,  6, 7, 8, 11, 10, 1,  2, 4, 13, 6,  1};
  for (int i = 0; i < 32; ++i) EXPECT_EQ(g_qupSettings.rows[i].colour, colours[i]) << i;
  EXPECT_EQ(g_qupSettings.Value(0), -100.0);
  EXPECT_EQ(g_qupSettings.rows[3].resolution, 4);
  // Keep: resolution and colour stay, the rest is reset.
  g_qupSettings.rows[5].resolution = 7;
  g_qupSettings.rows[5].colour = 9;
  g_qupSettings.rows[5].surfaceKey = 33;
  DefaultQupSettings(1);
  EXPECT_EQ(g_qupSettings.rows[5].resolution, 7);
  EXPECT_EQ(g_qupSettings.rows[5].colour, 9);
  EXPECT_EQ(g_qupSettings.rows[5].surfaceKey, 0);
  // Writing clears the flags; a short file gives the defaults for what it
  // lacks, whatever memory held.
  g_qupSettings.rows[1].flag = 1;
  g_qupSettings.rows[9].surfaceKey = 99;
  ASSERT_TRUE(WriteQupSettings().ok());
  EXPECT_EQ(g_qupSettings.rows[1].flag, 0);
  fs::resize_file(StepFile(), 60 + 20 * 10 + 7);
  g_qupSettings.rows[20].surfaceKey = 88;
  g_qupSettings.rows[9].surfaceKey = 0;
  ASSERT_TRUE(ReadQupSettings().ok());
  EXPECT_EQ(g_qupSettings.rows[9].surfaceKey, 99);  // from the file
  EXPECT_EQ(g_qupSettings.rows[20].surfaceKey, 0);  // beyond its end
  EXPECT_EQ(g_qupSettings.rows[20].colour, colours[20]);
}

// "モデル": row 0 names the surface (in its own colour while the overwrite
// switch is on), the file is written and the companion started.
TEST_F(ModelStepsTest, ARegisteredSurfaceBecomesRowZeroAndStartsTheModel) {
  g_qupSettings.rows[4].resolution = 6;
  ASSERT_TRUE(WriteQupSettings().ok());
  GraphicOverwrite = 1;
  EXPECT_TRUE(StartModelOfSurface(4100));
  const handover::QupSettings written = Written();
  EXPECT_EQ(written.rows[0].surfaceKey, 4100);
  EXPECT_EQ(written.rows[0].colour, 4100 & 15);
  EXPECT_EQ(written.rows[4].resolution, 6) << "kept";
  EXPECT_EQ(starts_, 1);
  GraphicOverwrite = 0;
  EXPECT_TRUE(StartModelOfSurface(4112));
  EXPECT_EQ(Written().rows[0].colour, 2);
  GraphicOverwrite = 1;
  EXPECT_TRUE(StartModelOfSurface(4000));
  EXPECT_EQ(Written().rows[0].colour, 1) << "key & 15 is 0";
}

TEST_F(ModelStepsTest, AnUnwritableStepFileIsReportedAndNothingStarts) {
  fs::create_directory(StepFile());  // a folder where the file should be
  EXPECT_FALSE(StartModelOfSurface(4000));
  EXPECT_EQ(starts_, 0);
  EXPECT_EQ(backend_->MessageBoxes().size(), 1u);
}

// The table's rows: DEL on row 5, INS, and three surfaces chosen from row 30
// fill rows 30 and 31 and drop the third.
TEST_F(ModelStepsTest, TableRowsInsertDeleteAndFillUpToRow31) {
  for (int r = 1; r <= 31; ++r) g_qupSettings.rows[r].surfaceKey = 1000 + r;
  DeleteModelRow(5);
  EXPECT_EQ(g_qupSettings.rows[5].surfaceKey, 1006);
  EXPECT_EQ(g_qupSettings.rows[30].surfaceKey, 1031);
  EXPECT_EQ(g_qupSettings.rows[31].surfaceKey, 0);
  InsertModelRow(2);
  EXPECT_EQ(g_qupSettings.rows[2].surfaceKey, 0);
  EXPECT_EQ(g_qupSettings.rows[3].surfaceKey, 1002);
  EXPECT_EQ(g_qupSettings.rows[31].surfaceKey, 1031);
  InsertModelRow(31);  // needs a row below 31
  EXPECT_EQ(g_qupSettings.rows[31].surfaceKey, 1031);

  AddSurfaces(3);
  EXPECT_EQ(PutSurfacesInRows(30, {0, 1, 2}), 2);
  EXPECT_EQ(g_qupSettings.rows[30].surfaceKey, 4000);
  EXPECT_EQ(g_qupSettings.rows[31].surfaceKey, 4100);
}

// The table is written whatever it ended with, row 0 reset; "実行" starts
// the model only with a surface in rows 1 to 31.
TEST_F(ModelStepsTest, TheTableIsWrittenOnCancelAndStartsOnlyWithARow) {
  struct Case {
    int code;
    std::int32_t row7Key;
    int starts;
  };
  for (const Case c : {Case{2, 4000, 0}, Case{1, 0, 0}, Case{1, 4000, 1}}) {
    starts_ = 0;
    g_surfaceFlow.modelTable = [&] {
      g_qupSettings.rows[0] = {4100, 7, 2, 9, 1};
      g_qupSettings.rows[7].surfaceKey = c.row7Key;
      return c.code;
    };
    RunModelDrawingTable(surface_cmd::kModelTable);
    const handover::QupSettings written = Written();
    EXPECT_EQ(written.rows[0].surfaceKey, 0);
    EXPECT_EQ(written.rows[0].resolution, 4);
    EXPECT_EQ(written.rows[0].side, 1);
    EXPECT_EQ(written.rows[0].colour, 2);
    EXPECT_EQ(written.rows[7].surfaceKey, c.row7Key);
    EXPECT_EQ(starts_, c.starts) << c.code << " " << c.row7Key;
  }
}

}  // namespace
}  // namespace dorn
