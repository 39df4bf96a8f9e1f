// Every item of Kelto_qup's menus chosen once on the desktop backend, with
// no job and after the four-hole job's run: whatever opens is closed again;
// no crash, the main window stays, and no box or title speaks English or
// names something internal. The three exit items end the program by design
// and are left out.
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kelto_qup/shell/companion.h"
#include "platform/backend.h"
#include "platform/qt/qt_frame.h"
#include "platform/text.h"
#include "shared/handover/drawing_header.h"
#include "tests/end_to_end/four_hole_job.h"
#include "tests/support/dialog_picture_qt.h"
#include "tests/support/menu_walk_qt.h"
#include "tests/support/test_support.h"

namespace qup::shell {
namespace {

class QupMenuWalkTest : public testsupport::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    testsupport::InstallOffscreenQtBackend("qup_menu_walk_qt_tests");
  }
  void TearDown() override {
    platform::UninstallBackend();
    ProgramFolderTest::TearDown();
  }

  // Shows the companion on what the folder holds, lets its start mode run to
  // 【実行終了】, then walks its menus.
  std::vector<std::string> Walk() {
    Companion companion;
    auto& frame = static_cast<platform::qt::QtFrame&>(*companion.window);
    frame.SetWindowRect({0, 0, 1280, 740});
    companion.Show();
    QListWidget* list = static_cast<platform::qt::QtViewListBox&>(frame.View().ListBox()).Widget();
    const QString end = QString::fromUtf8("【実行終了】");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until && (list->count() == 0 || list->item(list->count() - 1)->text() != end))
      QApplication::processEvents();
    testsupport::SettleQt();
    testsupport::MenuWalk walk;
    walk.skip = {32773, 32772, 32865};  // 標準のサイズで保存, 現在のサイズを保存, 最大化で保存: exits
    int chosen = 0;
    walk.chosen = &chosen;
    std::vector<std::string> faults = testsupport::WalkEveryMenuItem(frame.Window(), walk);
    EXPECT_GT(chosen, 30) << "the walk chose few items";
    testsupport::SavePicture(frame.Window()->grab(), "qup_menu_walk_end.png");
    return faults;
  }
};

TEST_F(QupMenuWalkTest, EveryItemWithNoJobLeavesTheProgramWholeAndJapanese) {
  ASSERT_TRUE(handover::WriteDrawingHeader(home() / handover::kSystemRecordFileName, handover::DefaultDrawingHeader()).ok());
  for (const std::string& fault : Walk()) ADD_FAILURE() << fault;
}

TEST_F(QupMenuWalkTest, EveryItemAfterARunLeavesTheProgramWholeAndJapanese) {
  e2e::FourHoleJob().Write(home());
  for (const std::string& fault : Walk()) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace qup::shell
