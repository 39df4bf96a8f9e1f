// The companion's message list as the user sees it after an NC run, built by
// the desktop backend on the off-screen platform: the strip under the panes
// shows its last lines whole, the NC file the run wrote among them. (A strip
// of 30 pixels held half a line above its scroll bar: the file's name could
// not be read.) The window's picture stays in the build folder.
#include <chrono>
#include <string>

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <set>

#include <gtest/gtest.h>

#include "kelto_qup/shell/companion.h"
#include "platform/backend.h"
#include "platform/qt/qt_frame.h"
#include "platform/text.h"
#include "tests/end_to_end/four_hole_job.h"
#include "tests/support/dialog_picture_qt.h"
#include "tests/support/test_support.h"

namespace qup::shell {
namespace {

class MessageListQtTest : public testsupport::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    testsupport::InstallOffscreenQtBackend("qup_message_list_qt_tests");
  }
  void TearDown() override {
    platform::UninstallBackend();
    ProgramFolderTest::TearDown();
  }
};

// Runs the companion on the job in the program folder at this window size
// until its list ends with 【実行終了】, closing the boxes the run shows.
QListWidget* RunToTheEnd(Companion& companion, int width, int height) {
  auto& frame = static_cast<platform::qt::QtFrame&>(*companion.window);
  frame.SetWindowRect({0, 0, width, height});
  QTimer boxes;
  QObject::connect(&boxes, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
  });
  boxes.start(50);
  companion.Show();
  QListWidget* list = static_cast<platform::qt::QtViewListBox&>(frame.View().ListBox()).Widget();
  const std::string end = platform::Sjis("【実行終了】");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < until &&
         (list->count() == 0 || platform::Utf8ToCp932(list->item(list->count() - 1)->text().toStdString()) != end)) {
    QApplication::processEvents();
  }
  testsupport::SettleQt();
  return list;
}

// The row's full height stands in the list's viewport (its width may run on
// to the right, under the horizontal scroll bar's care).
bool RowShownWhole(QListWidget* list, int row) {
  const QRect r = list->visualItemRect(list->item(row));
  const QRect shown = list->viewport()->rect();
  return r.isValid() && r.top() >= shown.top() && r.bottom() <= shown.bottom();
}

TEST_F(MessageListQtTest, AfterARunTheStripShowsTheFileNameAndTheEndWhole) {
  // A screen of 1280 x 800 and one of 1024 x 768.
  for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    e2e::FourHoleJob().Write(home());
    Companion companion;
    auto& frame = static_cast<platform::qt::QtFrame&>(*companion.window);
    QListWidget* list = RunToTheEnd(companion, width, height);
    ASSERT_GE(list->count(), 6) << "the run listed nothing";
    testsupport::SavePicture(frame.Window()->grab(), "qup_message_list_" + std::to_string(width) + ".png");
    const int last = list->count() - 1;
    EXPECT_EQ(list->item(last)->text().toStdString(), "【実行終了】");
    EXPECT_NE(list->item(last - 1)->text().toStdString().find(".NC"), std::string::npos)
        << "the line above the end names the NC file: " << list->item(last - 1)->text().toStdString();
    // Both lines stand whole above the scroll bar, as the list shows them.
    EXPECT_TRUE(RowShownWhole(list, last)) << "the run's end is cut";
    EXPECT_TRUE(RowShownWhole(list, last - 1)) << "the NC file's line is cut";
    // Several lines, in a font whose line is the list font's height.
    for (int row = last - 5; row <= last; ++row) EXPECT_TRUE(RowShownWhole(list, row)) << "row " << row << " of " << last;
    EXPECT_LE(list->visualItemRect(list->item(last)).height(), 26);
    // The panes keep the rest of the window.
    EXPECT_LT(list->height(), height / 4);
  }
}

// A contour whose sides do not meet stops the run with a box; the line that
// gives its reason ("＊＊＊ ...") stands in sight after the run, with the
// NC file's name and the run's end, not among the NC blocks above them.
TEST_F(MessageListQtTest, TheReasonForARunsBoxStandsInSightAtItsEnd) {
  testsupport::HandoverBuilder job;
  job.header.startMode = 4;
  job.header.subMode = 6;
  job.Begin();
  job.Line(100, 50, 0, 100, 0);
  job.Line(100, 100, 0, 100, 45);  // ends 5 short of the next side
  job.Line(100, 100, 50, 0, 50);
  job.Line(100, 0, 50, 0, 0);
  job.Line(100, 0, 0, 50, 0);
  job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 10.0);
  testsupport::ContourOptions options;
  options.offset = 5.0;
  options.toX = 50.0;
  options.toY = -20.0;
  testsupport::AddContour(job, 401, options);
  job.ProcessEnd(500);
  job.End();
  job.Write(home());
  Companion companion;
  QListWidget* list = RunToTheEnd(companion, 1280, 800);
  std::set<QString> reasons, shown;
  for (int row = 0; row < list->count(); ++row) {
    const QString text = list->item(row)->text();
    if (text.startsWith(QStringLiteral("＊＊＊"))) {
      reasons.insert(text);
      if (RowShownWhole(list, row)) shown.insert(text);
    }
  }
  ASSERT_FALSE(reasons.empty()) << "the run gave no reason";
  EXPECT_EQ(shown, reasons) << "a reason is out of sight";
  EXPECT_TRUE(RowShownWhole(list, list->count() - 1));
  auto& frame = static_cast<platform::qt::QtFrame&>(*companion.window);
  testsupport::SavePicture(frame.Window()->grab(), "qup_message_list_reason.png");
}

}  // namespace
}  // namespace qup::shell
