// The tool database editor and the machine ATC editor built by the desktop
// backend over a small database; each is saved as a PNG picture in the build
// folder (looked at, not compared).

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "kelto_dorn/files/rename_dialog.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "kelto_dorn/tooldb/dialogs/machine_atc_dialog.h"
#include "kelto_dorn/tooldb/dialogs/tool_database_dialog.h"
#include "kelto_dorn/tooldb/tool_record_edit.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/text.h"
#include "tests/kelto_dorn/tooldb/database_fixture.h"
#include "tests/support/dialog_picture_qt.h"

namespace dorn::test {
namespace {

class DatabasePictureTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    testsupport::InstallOffscreenQtBackend("dorn_tooldb_dialogs_picture_test");
    WriteToolFolder("BASE1", "END", {SampleTool("EM6", 6.0f, 1), SampleTool("ドリル5", 5.0f, 2)});
    SetBaseName("BASE1");
    SetToolName("END");
    AtcRecord row{};
    row.inUse = 1;
    ToolRecordToAtc(SampleTool("EM6", 6.0f, 1), "END", row);
    WriteMachine("MC1", {row});
    SetMachineName("MC1");
    ASSERT_TRUE(WriteDbSelection().ok());
  }

  void Picture(platform::Dialog& dialog, const char* file) { testsupport::SaveDialogPicture(dialog, file, 300, 200); }
};

TEST_F(DatabasePictureTest, ToolDatabaseEditor) {
  CToolDatabaseDlg dialog(tools_);
  Picture(dialog, "idd297_tool_database.png");
}

// The editor opens with the SEC name field ready, on a first opening too
// (after the name dialogs for the first base and tool folder): Enter takes
// what was typed there at once and moves on to the diameter, whose "0.000"
// typing replaces.
TEST_F(DatabasePictureTest, EnterWorksInTheFirstFieldAtOnce) {
  for (const bool first : {false, true}) {
    SCOPED_TRACE(first ? "first opening" : "with a selection");
    QTimer answer;  // the name dialogs of a first opening, answered as a user does
    int asked = 0;
    if (first) {
      fs::remove(home() / "$DBS_NAME.@@@");
      InstallRenameDialog();
      QObject::connect(&answer, &QTimer::timeout, [&asked] {
        platform::Dialog* d = platform::ActiveModalDialog();
        if (!d || d->TemplateId() != kRenameDialogId) return;
        d->UserType(rename_dialog::kName, asked++ == 0 ? "FIRST" : "END10");
        d->UserClick(rename_dialog::kOk);
      });
      answer.start(20);
    }
    CToolDatabaseDlg dialog(tools_);
    ASSERT_TRUE(dialog.CreateModeless());
    answer.stop();
    QDialog* window = platform::qt::DialogWindow(dialog);
    testsupport::SettleQt();
    const int secName = tool_db::kFieldBase + tool_field::kSecName;
    const int diameter = tool_db::kFieldBase + tool_field::kDiameter;
    ASSERT_EQ(QApplication::focusWidget(), testsupport::ControlWidget(window, secName));
    auto typeAndEnter = [](const char* text) {
      QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      testsupport::SettleQt();
    };
    typeAndEnter("EM12");
    EXPECT_EQ(QApplication::focusWidget(), testsupport::ControlWidget(window, diameter));
    typeAndEnter("12");
    EXPECT_EQ(platform::FieldText(tools_.Record(g_curToolIndex).secName), "EM12");
    EXPECT_FLOAT_EQ(tools_.Record(g_curToolIndex).diameter, 12.0f);
    dialog.DestroyWindow();
  }
}

// A new record starts as a copy of the one before. Typed in after a drill by
// Enter from field to field, as a user does, a record of another diameter
// whose tip angle field was only walked past holds what its fields show:
// the drill's angle with the point of this diameter, and no radius beside it.
// (The copy kept the drill's tip length of 8.5 and a flat radius of 5, which
// the list showed while the fields did not.)
TEST_F(DatabasePictureTest, AFieldWalkedPastWithEnterHoldsWhatItShows) {
  CToolDatabaseDlg dialog(tools_);
  ASSERT_TRUE(dialog.CreateModeless());
  QDialog* window = platform::qt::DialogWindow(dialog);
  testsupport::SettleQt();
  ASSERT_EQ(QApplication::focusWidget(), testsupport::ControlWidget(window, tool_db::kFieldBase + tool_field::kSecName));
  // Each entry is what is typed into one field before Enter; empty: Enter only.
  auto walk = [](std::initializer_list<const char*> fields) {
    for (const char* text : fields) {
      if (*text != 0) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      testsupport::SettleQt();
    }
  };
  const int first = dialog.RecordCount();
  // SEC name, diameter, corner and flat radius, tip angle and length, speed,
  // feed, cycle, Q, P, M, flute length, G84 twice, T, H, D, coolant.
  walk({"DR8.5", "8.5", "", "", "118", "", "1200", "100", "81", "", "", "", "", "", "", "", "", ""});
  walk({"TAP10", "10", "0", "", "", "", "200", "300", "84", "", "", "", "", "", "", "", "", ""});
  ASSERT_EQ(dialog.RecordCount(), first + 2);
  const ToolRecord& drill = tools_.Record(first);
  EXPECT_FLOAT_EQ(drill.tipLength, 2.554f);
  const ToolRecord& tap = tools_.Record(first + 1);
  EXPECT_FLOAT_EQ(tap.diameter, 10.0f);
  EXPECT_FLOAT_EQ(tap.tipAngle, 118.0f);
  EXPECT_FLOAT_EQ(tap.tipLength, 3.004f) << "the tip length of the drill's diameter stayed";
  EXPECT_FLOAT_EQ(tap.cornerRadius, 0.0f);
  EXPECT_FLOAT_EQ(tap.flatRadius, 0.0f);
  testsupport::SavePicture(window->grab(), "idd297_tool_database_walked.png");
  dialog.DestroyWindow();
}

TEST_F(DatabasePictureTest, MachineAtcEditor) {
  CMachineAtcDbDlg dialog(atc_, tools_);
  Picture(dialog, "idd143_machine_atc.png");
}

}  // namespace
}  // namespace dorn::test
