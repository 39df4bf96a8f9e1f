// The desktop main window: menus and tool bars from tables, routing, update
// handlers and the close request, on the off-screen platform.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

#include "platform/choosers.h"
#include "platform/paths.h"
#include "platform/message_box.h"
#include "platform/qt/qt_frame.h"
#include "platform/text.h"
#include "qt_test_support.h"
#include "tests/support/test_support.h"

namespace {

using platform::MenuItem;
using platform::Sjis;

// Gathers every QAction under the window whose text equals the UTF-8 caption; the tests check how
// many come back, because a command that is both a menu entry and a bar button yields two actions
// once both carry the same caption.
QList<QAction*> ActionsNamed(QMainWindow* w, const char* utf8) {
  QList<QAction*> found;
  for (QAction* a : w->findChildren<QAction*>())
    if (a->text() == QString::fromUtf8(utf8)) found << a;
  return found;
}

using QtFrameTest = windowtest::QtTest;

TEST_F(QtFrameTest, MenusAndBarsRouteCommandsAndShowTheirState) {
  auto owned = platform::CreateFrame();
  // The downcast reaches the Qt-only members the test drives (Window, SetCommandEnabled,
  // ReloadToolBar, ShowToolBar); the ASSERT stops the test at once if the frame is not the Qt one.
  auto* frame = dynamic_cast<platform::qt::QtFrame*>(owned.get());
  ASSERT_NE(frame, nullptr);
  frame->SetMenu({{0, Sjis("表示(&V)"), {{33085, Sjis("寸法値[ON/OFF]")}, {33019, Sjis("レイヤー（&1）")}}}});
  // Command 33085 is both a menu entry and a button on this bar, so one piece of state has to
  // drive two actions.
  frame->AddToolBar({128, {{32801, Sjis("拡大")}, {0, ""}, {33085, Sjis("寸法")}}, platform::DockSide::Right, 30});
  std::vector<int> routed;
  bool shown = false;
  // The router records each routed id and flips `shown` only for 33085; the update handler below
  // reports `shown` back as the check state, so the two form a toggle.
  frame->SetCommandRouter([&](int id) {
    routed.push_back(id);
    if (id == 33085) shown = !shown;
  });
  frame->SetUpdateHandler([&](platform::CommandUpdate& u) {
    if (u.Id() == 33085) u.SetCheck(shown);
  });
  frame->Show();

  // The menu caption differs from the bar caption, so exactly one action should match here.
  const auto menuItems = ActionsNamed(frame->Window(), "寸法値[ON/OFF]");
  ASSERT_EQ(menuItems.size(), 1);
  // Triggering the menu entry routes 33085, and `shown` becomes true; the checks that follow
  // expect the frame to have queried the update handler again for both the bar button and the menu
  // entry.
  menuItems.front()->trigger();
  EXPECT_EQ(routed, std::vector<int>{33085});
  const auto barButtons = ActionsNamed(frame->Window(), "寸法");
  ASSERT_EQ(barButtons.size(), 1);
  EXPECT_TRUE(barButtons.front()->isChecked()) << "bars are refreshed after each command";
  EXPECT_TRUE(menuItems.front()->isChecked());

  // With 32801 disabled, triggering its button must leave `routed` at the single 33085 recorded
  // above.
  frame->SetCommandEnabled(32801, false);
  ActionsNamed(frame->Window(), "拡大").front()->trigger();
  EXPECT_EQ(routed.size(), 1u) << "a disabled command is not routed";

  frame->SetCommandCaption(33085, Sjis("寸法値[OFF]"));
  // The caption change applies to the command id, so the menu entry and the bar button both take
  // it: two actions.
  EXPECT_EQ(ActionsNamed(frame->Window(), "寸法値[OFF]").size(), 2);

  // ReloadToolBar answers true for the existing bar 128, and afterwards exactly one action carries
  // the new button's caption.
  EXPECT_TRUE(frame->ReloadToolBar(128, {{32802, Sjis("縮小")}}));
  EXPECT_EQ(ActionsNamed(frame->Window(), "縮小").size(), 1);
  frame->ShowToolBar(128, false);
  EXPECT_FALSE(frame->IsToolBarShown(128));
}

// A right click in the view ends the command its tool button stands for;
// no command goes through the frame, yet the button comes up.
TEST_F(QtFrameTest, AButtonComesUpWhenAClickInTheViewEndsItsCommand) {
  auto owned = platform::CreateFrame();
  auto* frame = dynamic_cast<platform::qt::QtFrame*>(owned.get());
  ASSERT_NE(frame, nullptr);
  // A one-button bar; the router below only records the running command, and the update handler
  // checks the button while that command is 33141.
  frame->AddToolBar({128, {{33141, "IP"}}, platform::DockSide::Top, 30});
  int running = 0;
  frame->SetCommandRouter([&](int id) { running = id; });
  frame->SetUpdateHandler([&](platform::CommandUpdate& u) {
    if (u.Id() == 33141) u.SetCheck(running == 33141);
  });
  // The view handler ends the command by clearing `running` on a right press, without routing
  // anything through the frame.
  struct EndOnRightButton : platform::ViewHandler {
    int& running;
    explicit EndOnRightButton(int& r) : running(r) {}
    void OnPaint(platform::DeviceContext&) override {}
    void OnMouse(const platform::MouseEvent& e) override {
      // Only RightDown ends the command; every other mouse action leaves `running` as it is.
      if (e.action == platform::MouseAction::RightDown) running = 0;
    }
  } handler(running);
  // `handler` lives on the stack, which is why it is detached again at the end of the test, before
  // it goes out of scope.
  frame->View().SetHandler(&handler);
  frame->Show();
  QAction* button = ActionsNamed(frame->Window(), "IP").front();
  // Triggering routes 33141, so `running` becomes 33141 and the update handler checks the button.
  button->trigger();
  EXPECT_TRUE(button->isChecked());
  QWidget* view = frame->Window()->centralWidget();
  // The central widget is taken as the view; the click lands at its centre and reaches the handler
  // as RightDown.
  QTest::mouseClick(view, Qt::RightButton, {}, view->rect().center());
  // Processing events lets anything the click queued run before the check state is read; the
  // expectation below needs the frame to refresh button states after view input, not only after
  // routed commands.
  QApplication::processEvents();
  EXPECT_EQ(running, 0);
  EXPECT_FALSE(button->isChecked()) << "the button stays pressed after its command ended";
  frame->View().SetHandler(nullptr);
}

TEST_F(QtFrameTest, TheCloseRequestAsksTheProgram) {
  auto frame = platform::CreateFrame();
  bool allow = false;
  // The close handler decides: while it returns false, RequestClose must leave the frame open;
  // once it returns true, the next request closes it.
  frame->SetCloseHandler([&] { return allow; });
  frame->SetTitle(Sjis("Kelto_Win 図面"));
  frame->Show();
  frame->RequestClose();
  EXPECT_FALSE(frame->IsClosed());
  allow = true;
  frame->RequestClose();
  EXPECT_TRUE(frame->IsClosed());
  // The title set before showing is still returned after the frame has closed.
  EXPECT_EQ(frame->Title(), Sjis("Kelto_Win 図面"));
}

// A main window's rectangle is the whole window, frame included; one the
// screen cannot hold (the default 1280 x 1024 on a small screen) opens
// maximised within the available area, its title bar and bottom in sight.
TEST_F(QtFrameTest, AWindowTheScreenCannotHoldOpensMaximisedWithinIt) {
  // availableGeometry is the screen area minus what the desktop reserves, so a maximised window
  // has to fit inside it.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  {
    auto frame = platform::CreateFrame();
    // The rectangle is left, top, right, bottom: it asks for 200 pixels more than the area's width
    // and 256 more than its height, which cannot fit. For a 1920 x 1040 area that is 2120 x 1296.
    frame->SetWindowRect({area.left(), area.top(), area.left() + area.width() + 200, area.top() + area.height() + 256});
    frame->Show();
    // The geometry is settled before it is read back, so the checks see the size the window
    // actually took.
    testsupport::SettleQt();
    EXPECT_TRUE(frame->IsMaximized());
    const platform::Rect r = frame->WindowRect();
    // Maximising must keep the whole window, frame included, within the area; the message prints
    // the rectangle that was read back.
    EXPECT_TRUE(area.contains(QRect(r.left, r.top, r.Width(), r.Height())))
        << r.left << "," << r.top << " " << r.Width() << " x " << r.Height();
  }
  {
    auto frame = platform::CreateFrame();
    // A 400 x 300 rectangle offset by (20, 30) fits the area, so it must open unmaximised with its
    // outer top-left exactly where it was asked.
    const platform::Rect small{area.left() + 20, area.top() + 30, area.left() + 420, area.top() + 330};
    frame->SetWindowRect(small);
    frame->Show();
    testsupport::SettleQt();
    EXPECT_FALSE(frame->IsMaximized());
    const platform::Rect r = frame->WindowRect();
    EXPECT_EQ(r.left, small.left);
    EXPECT_EQ(r.top, small.top) << "the title bar stands where the rectangle begins";
  }
}

// The answer of the button pressed, and of a box closed with Esc.
TEST_F(QtFrameTest, MessageBoxesAnswerWithTheButtonPressed) {
  // Each case gives the style passed to ShowMessageBox, the button to click (or Esc), and the id
  // the call must return.
  struct Case {
    unsigned style;
    QMessageBox::StandardButton press;  // NoButton: Esc
    int answer;
  };
  // The two Esc cases expect different answers, kIdNo for one style and kIdOk for the other, so
  // what Esc answers follows from the style.
  const Case cases[] = {
      {0x24, QMessageBox::No, platform::kIdNo},         {0x24, QMessageBox::Yes, platform::kIdYes},
      {0x33, QMessageBox::Cancel, platform::kIdCancel}, {0x01, QMessageBox::Ok, platform::kIdOk},
      {0x24, QMessageBox::NoButton, platform::kIdNo},   {0x10, QMessageBox::NoButton, platform::kIdOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    QString shownText;
    // ShowMessageBox blocks in its own modal loop, so the answer is scheduled before the call: a
    // zero-delay timer fires once that loop runs, finds the box as the active modal widget,
    // records its text and presses the button.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shownText = box->text();
      if (c.press == QMessageBox::NoButton)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        box->button(c.press)->click();
    });
    // The text goes in through Sjis and must come out in the box as the same UTF-8 string, so the
    // call converts it for display.
    EXPECT_EQ(platform::ShowMessageBox(Sjis("強制終了しますか....???"), "", c.style), c.answer);
    EXPECT_EQ(shownText, QString::fromUtf8("強制終了しますか....???"));
  }
}

TEST_F(QtFrameTest, FileChooserShowsTheFiltersAndAnswersASystemName) {
  testsupport::TempFolder folder;
  // The dialog is given the name without an extension; the expected result is that name with
  // ".MZF" appended by the default extension, compared in its on-disk form.
  const std::string name = Sjis("図面") + ".MZF";
  platform::FileChooserRequest request;
  request.save = true;
  request.folder = platform::SystemName(folder.path());
  // The filter string alternates description and pattern with "|" and ends with "||"; it holds two
  // pairs, so the dialog must list exactly two filters.
  request.filters = platform::ParseFileFilters(Sjis("図面 (*.MZF)|*.MZF|すべて (*.*)|*.*||"));
  request.defaultExtension = "MZF";
  QStringList filters;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    filters = dlg->nameFilters();
    dlg->selectFile(QString::fromUtf8("図面"));
    // Accept is invoked through the meta-object, so the dialog's own accept slot runs just as it
    // would for its button.
    QMetaObject::invokeMethod(dlg, "accept");
  });
  const auto chosen = platform::ChooseFile(request);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(platform::NativePath(*chosen).filename().string(), platform::DiskName(name))
      << "the default extension is added";
  ASSERT_EQ(filters.size(), 2);
  EXPECT_TRUE(filters[0].contains(QStringLiteral("*.MZF")));

  // A second run is cancelled, and ChooseFile must then answer nullopt rather than a path.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->reject();
  });
  EXPECT_EQ(platform::ChooseFile(request), std::nullopt) << "cancelled";
}

TEST_F(QtFrameTest, ColourChooserAnswersTheSystemsColourLayout) {
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    // The chosen colour is set on the dialog directly and accepted; ChooseColor(0) must hand it
    // back as platform::Rgb of the same three components, whatever order Rgb packs them in.
    dlg->setCurrentColor(QColor(0x10, 0x20, 0x30));
    dlg->accept();
  });
  EXPECT_EQ(platform::ChooseColor(0), std::optional<platform::Color>(platform::Rgb(0x10, 0x20, 0x30)));
}

TEST_F(QtFrameTest, APopupMenuHandsBackTheChosenCommandWithoutRoutingIt) {
  auto owned = platform::CreateFrame();
  auto* frame = dynamic_cast<platform::qt::QtFrame*>(owned.get());
  ASSERT_NE(frame, nullptr);
  std::vector<int> routed;
  // Nothing should reach the router: TrackPopupMenu hands the choice back to the caller instead.
  frame->SetCommandRouter([&](int id) { routed.push_back(id); });
  // The update handler is consulted for popup entries too; it disables 33051, the last entry.
  frame->SetUpdateHandler([](platform::CommandUpdate& u) {
    if (u.Id() == 33051) u.Enable(false);
  });
  frame->Show();
  const std::vector<MenuItem> items = {{33048, Sjis("点群の追加")}, {33049, Sjis("点群の置換")},
                                       {33050, Sjis("点群の削除")}, {33051, Sjis("カーブの削除")}};
  QPixmap picture;
  QStringList shown;
  bool lastEnabled = true;
  // Once the menu is up: its picture is kept and the second entry chosen.
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    picture = menu->grab();
    for (QAction* a : menu->actions()) shown << a->text();
    lastEnabled = menu->actions().back()->isEnabled();
    // Triggering the second action chooses 33049, which TrackPopupMenu must return.
    menu->actions().at(1)->trigger();
    menu->close();
  });
  EXPECT_EQ(frame->TrackPopupMenu(items, {40, 30}), 33049);
  EXPECT_TRUE(routed.empty()) << "the caller acts on the choice";
  EXPECT_EQ(shown, (QStringList{QString::fromUtf8("点群の追加"), QString::fromUtf8("点群の置換"),
                                QString::fromUtf8("点群の削除"), QString::fromUtf8("カーブの削除")}));
  EXPECT_FALSE(lastEnabled) << "the update handler disables an entry";
  ASSERT_FALSE(picture.isNull());
  // The grabbed picture of the open menu is saved under this file name.
  testsupport::SavePicture(picture, "curve_edit_popup.png");
  // Closed without a choice: 0.
  QTimer::singleShot(50, [] {
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  });
  EXPECT_EQ(frame->TrackPopupMenu(items, {40, 30}), 0);
}

}  // namespace
