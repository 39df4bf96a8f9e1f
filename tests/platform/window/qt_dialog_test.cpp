// One dialog table built by the desktop backend, clicked and typed into
// through its real widgets, gives the same results as the headless backend.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/choosers.h"
#include "platform/dialog.h"
#include "platform/print_job.h"
#include "platform/dialog_layout.h"
#include "platform/headless/headless_backend.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/text.h"
#include "qt_test_support.h"
#include "tests/support/test_support.h"

namespace {

using platform::ControlKind;
using platform::Dialog;
using platform::Sjis;
namespace cs = platform::control_style;

// A settings dialog with a group, a label and field per row, a list, a
// combo, a slider and its buttons; Enter commits a field and moves on.
class SettingsDialog : public Dialog {
 public:
  // The fourth value of a row places it in a group: rows with 100 or 200 there match the ids of
  // the two group boxes above them. Labels all share id -1, so they are never addressed by id.
  // Later values are size hints and style flags, such as the list's height of 80 and cs::kDropList
  // on the combo.
  SettingsDialog()
      : Dialog(232, Sjis(" 各 種 設 定"),
               {{ControlKind::GroupBox, 100, Sjis("ワーク")},
                {ControlKind::StaticText, -1, Sjis("横幅(X)"), 100},
                {ControlKind::Edit, 1066, "", 100},
                {ControlKind::StaticText, -1, Sjis("縦幅(Y)"), 100},
                {ControlKind::Edit, 1067, "", 100},
                {ControlKind::GroupBox, 200, Sjis("IP表示有無")},
                {ControlKind::RadioButton, 1148, Sjis("表示有"), 200},
                {ControlKind::RadioButton, 1149, Sjis("表示無"), 200},
                {ControlKind::CheckBox, 1466, Sjis("破線")},
                {ControlKind::StaticText, -1, Sjis("機械名")},
                {ControlKind::ListBox, 1300, "", 0, 0, 80},
                {ControlKind::StaticText, -1, Sjis("ポスト")},
                {ControlKind::ComboBox, 1400, "", 0, 0, 0, cs::kDropList},
                {ControlKind::StaticText, -1, Sjis("寸法[文字]")},
                {ControlKind::Slider, 1471, "", 0, 0, 0, cs::kTicks},
                {ControlKind::PushButton, 1020, Sjis("登 録")},
                {ControlKind::PushButton, 2, Sjis("キャンセル")}}) {}

  // width and depth change only in Commit, so they hold the last value a field gave up, read by
  // Read once the run is over.
  double width = 0, depth = 0;
  int focusLosses = 0;

 protected:
  // Runs before the user acts: the lists get their items, the combo shows row 0, the slider gets
  // the range 1 to 19 at position 5, and radio 1148 starts checked. The scenario then clicks 1149,
  // so the expected outcome has 0 for 1148 and 1 for 1149.
  bool OnInit() override {
    for (const char* m : {"MC-1", "MC-2", "MC-3"}) AddItem(1300, m);
    AddItem(1400, Sjis("標準"));
    AddItem(1400, Sjis("特殊"));
    SetCurSel(1400, 0);
    SetRange(1471, 1, 19);
    SetTick(1471, 19);
    SetPos(1471, 5);
    SetCheck(1148, 1);
    return true;
  }
  // Entering any control first commits the field being left, then remembers the new control only
  // if it is one of the two edits. Entering 1067 after Enter finds field_ already 0, because OnOk
  // committed it, so the width is not parsed twice.
  void OnFocusGained(int id) override {
    Commit();
    field_ = (id == 1066 || id == 1067) ? id : 0;
  }
  void OnFocusLost(int) override { ++focusLosses; }
  // Only button 1020 ends the dialog, with platform::kIdOk. Its Commit catches a field still
  // pending when no other focus change reached OnFocusGained, such as the 60 typed into 1067.
  // Clicks on the radios and the check box are left to the framework, which keeps their state.
  void OnClick(int id) override {
    if (id == 1020) {
      Commit();
      EndDialog(platform::kIdOk);
    }
  }
  // Enter arrives here instead of ending the dialog: it stores the field in hand and moves the
  // focus on. In the scenario this turns the 100 typed into 1066 into width and puts the focus on
  // 1067.
  void OnOk() override {
    Commit();
    NextControl();
  }

 private:
  // field_ of 0 means no edit is pending, so the call is a no-op. An empty field leaves the stored
  // value as it was. std::stod throws on text that starts with no number. Resetting field_ means a
  // second call parses nothing.
  void Commit() {
    if (field_ == 0) return;
    const std::string t = GetText(field_);
    if (!t.empty()) (field_ == 1066 ? width : depth) = std::stod(t);
    field_ = 0;
  }
  int field_ = 0;
};

// What a user does, written once for both backends.
struct UserActions {
  // Each action takes the control id first; select takes a row and slide a position. Each backend
  // fills all five, so the scenario runs unchanged on both.
  std::function<void(int, const char*)> type;
  std::function<void(int)> click;
  std::function<void()> enter;
  std::function<void(int, int)> select;
  std::function<void(int, int)> slide;
};

// The order matters: the text of 1066 is only committed by the Enter that follows it, and the
// final click on 1020 commits 1067 and ends the run. The scenario therefore yields width 100,
// depth 60, radio 1149, the check box set, list row 2, combo row 1 and slider 7.
void RunScenario(const UserActions& u) {
  u.type(1066, "100");
  u.enter();  // commits and moves to 1067
  u.type(1067, "60");
  u.click(1149);
  u.click(1466);
  u.select(1300, 2);
  u.select(1400, 1);
  u.slide(1471, 7);
  u.click(1020);
}

// The defaulted == compares every member, postText included, so both runs must agree on the
// combo's caption as well as its row.
struct Outcome {
  int code;
  double width, depth;
  int ip0, ip1, dashed, machine, post, slider;
  std::string postText;
  bool operator==(const Outcome&) const = default;
};

// googletest finds this overload by name in the same namespace and uses it to print an Outcome
// when an expectation fails.
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "code " << o.code << " width " << o.width << " depth " << o.depth << " ip " << o.ip0 << "/" << o.ip1
      << " dashed " << o.dashed << " machine " << o.machine << " post " << o.post << " slider " << o.slider;
}

// Reads the dialog object after DoModal has returned and the window is gone. The values therefore
// come from the dialog's own state, not from widgets.
Outcome Read(const SettingsDialog& d, int code) {
  return {code,
          d.width,
          d.depth,
          d.GetCheck(1148),
          d.GetCheck(1149),
          d.GetCheck(1466),
          d.GetCurSel(1300),
          d.GetCurSel(1400),
          d.GetPos(1471),
          d.GetText(1400)};
}

// The headless backend runs the scenario through a driver when dialog 232 opens, that is, inside
// DoModal. Problems() collects anything the backend objected to during the run. Uninstalling at
// the end leaves the caller free to install the desktop backend again.
Outcome RunHeadless() {
  auto& backend = platform::headless::InstallHeadlessBackend();
  SettingsDialog dlg;
  backend.WhenDialogOpens(232, [](platform::headless::DialogDriver& d) {
    RunScenario({[&](int id, const char* t) { d.Type(id, t); }, [&](int id) { d.Click(id); }, [&] { d.PressEnter(); },
                 [&](int id, int row) { d.Select(id, row); }, [&](int id, int v) { d.Scroll(id, v); }});
  });
  const int code = dlg.DoModal();
  Outcome o = Read(dlg, code);
  EXPECT_TRUE(backend.Problems().empty());
  platform::UninstallBackend();
  return o;
}

using testsupport::ControlWidget;
using testsupport::SettleQt;

// The window is looked up anew on every action, because it exists only while the dialog is open.
// DialogWindow gives nullptr once the window is gone. dlg is captured by reference and must
// outlive the returned actions.
UserActions QtActions(const Dialog& dlg) {
  auto window = [&dlg] { return platform::qt::DialogWindow(dlg); };
  UserActions u;
  // The mouse click gives the field the focus, so the dialog's OnFocusGained records which field
  // is being edited. selectAll makes the typed text replace what the field showed instead of
  // adding to it.
  u.type = [window](int id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(ControlWidget(window(), id));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);  // a click gives the field the focus
    SettleQt();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    SettleQt();
  };
  u.click = [window](int id) {
    auto* b = qobject_cast<QAbstractButton*>(ControlWidget(window(), id));
    ASSERT_NE(b, nullptr);
    // Check boxes and radio buttons take clicks on their mark and caption only.
    const bool marked = qobject_cast<QPushButton*>(b) == nullptr;
    // For a check box or radio button the click lands 8 pixels from the left at mid-height, on the
    // mark. A push button is clicked at its centre.
    QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(8, b->height() / 2) : b->rect().center());
    SettleQt();
  };
  // Enter goes to the widget that has the focus, as a key press would. The window itself takes it
  // only when nothing in the application is focused.
  u.enter = [window] {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    QTest::keyClick(target, Qt::Key_Return);
    SettleQt();
  };
  // A list row is clicked at the centre of its rectangle, in viewport coordinates because the
  // items are drawn there. A combo is set in code, and activated is emitted by hand because
  // setCurrentIndex alone does not emit it. A widget of any other kind is left untouched.
  u.select = [window](int id, int row) {
    QWidget* w = ControlWidget(window(), id);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
      const QRect r = list->visualItemRect(list->item(row));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      combo->setCurrentIndex(row);
      emit combo->activated(row);  // as choosing from the open list does
    }
    SettleQt();
  };
  // setValue emits valueChanged, which is the signal the dialog is expected to follow for a
  // dragged thumb.
  u.slide = [window](int id, int v) {
    auto* s = qobject_cast<QSlider*>(ControlWidget(window(), id));
    ASSERT_NE(s, nullptr);
    s->setValue(v);  // as dragging the thumb does
    SettleQt();
  };
  return u;
}

using QtDialogTest = windowtest::QtTest;

// The headless run uninstalls its backend, so SetUpTestSuite must restore the desktop one before
// the second dialog. DoModal blocks, so the scenario is queued with a zero-delay timer that fires
// inside the modal loop, once the window exists. The expected post caption is the second combo
// item, row 1.
TEST_F(QtDialogTest, TheSameTableGivesTheSameResultsOnBothBackends) {
  const Outcome headless = RunHeadless();
  SetUpTestSuite();  // the desktop backend again

  SettingsDialog dlg;
  QTimer::singleShot(0, [&] {
    QDialog* w = platform::qt::DialogWindow(dlg);
    ASSERT_NE(w, nullptr);
    RunScenario(QtActions(dlg));
  });
  const int code = dlg.DoModal();
  const Outcome desktop = Read(dlg, code);

  const Outcome expected{platform::kIdOk, 100, 60, 0, 1, 1, 2, 1, 7, Sjis("特殊")};
  EXPECT_EQ(headless, expected);
  EXPECT_EQ(desktop, expected);
  // The check is made on the same dialog object that still answered Read above.
  EXPECT_EQ(platform::qt::DialogWindow(dlg), nullptr) << "the window is gone after the modal run";
}

// The other kinds: rich edit, list control, tab bar, multiple selection,
// spin and an editable combo.
class EditorDialog : public Dialog {
 public:
  // The combo has no cs::kDropList style, so it is editable and the Qt run types into its line
  // edit. Button 1 has no OnClick here, yet the expected code is platform::kIdOk, so a click on id
  // 1 ends the run with kIdOk.
  EditorDialog()
      : Dialog(140, Sjis("NCデータ編集"),
               {{ControlKind::RichEdit, 4435, "", 0, 300, 120},
                {ControlKind::ListControl, 1500},
                {ControlKind::TabControl, 1600},
                {ControlKind::ListBox, 1301, "", 0, 0, 0, cs::kMultiSelect},
                {ControlKind::Spin, 1701},
                {ControlKind::ComboBox, 1401},
                {ControlKind::PushButton, 1, "OK"}}) {}
  // The expected outcome holds only {2}, so the SetCurSel(1600, 0) in OnInit does not show up
  // here; only the user's choice of tab 2 does.
  std::vector<int> tabChanges;

 protected:
  bool OnInit() override {
    // The text ends with "\r\n", so typing at the very end starts a new line. StreamOut must give
    // back the same CRLF endings followed by "M30".
    StreamIn(4435, "G00 X0.\r\nG01 X1.\r\n");
    InsertColumn(1500, 0, Sjis("工具名"), 100);
    InsertColumn(1500, 1, Sjis("径"), 60);
    // -1 appends each row, giving rows T1, T2 and T3; the cell at row 1, column 1 then gets
    // "10.0".
    for (const char* t : {"T1", "T2", "T3"}) InsertRow(1500, -1, t);
    SetCellText(1500, 1, 1, "10.0");
    for (int i = 1; i <= 3; ++i) AddItem(1600, Sjis("工程[") + std::to_string(i) + "]");
    SetCurSel(1600, 0);
    for (const char* r : {"r0", "r1", "r2", "r3"}) AddItem(1301, r);
    SetRange(1701, 0, 9);
    for (const char* c : {"Alpha", "Beta"}) AddItem(1401, c);
    return true;
  }
  // This handler hears every control's selection change, the list control and the multi-select
  // list included, but records only the tab control's.
  void OnSelectionChanged(int id) override {
    if (id == 1600) tabChanges.push_back(GetCurSel(1600));
  }
};

struct EditorActions {
  std::function<void()> typeAtEnd;  // "M30" after the last line
  std::function<void(int)> selectRow;
  std::function<void(int)> selectTab;
  std::function<void(int)> toggleRow;
  std::function<void(int)> spin;
  std::function<void(const char*)> typeCombo;
  std::function<void()> ok;
};

// Row 2 is toggled before row 0, and the expected selected rows are {2, 0}, in that same order.
// The final OK must come last, because it ends the modal run.
void RunEditorScenario(const EditorActions& u) {
  u.typeAtEnd();
  u.selectRow(1);
  u.selectTab(2);
  u.toggleRow(2);
  u.toggleRow(0);
  u.spin(4);
  u.typeCombo("Gamma");
  u.ok();
}

struct EditorOutcome {
  int code;
  std::string text;
  bool modified;
  int row, tab;
  std::vector<int> rows, tabChanges;
  int spin;
  std::string combo;
  bool operator==(const EditorOutcome&) const = default;
};

void PrintTo(const EditorOutcome& o, std::ostream* os) {
  *os << "code " << o.code << " text [" << o.text << "] modified " << o.modified << " row " << o.row << " tab " << o.tab
      << " rows " << testing::PrintToString(o.rows) << " tabs " << testing::PrintToString(o.tabChanges) << " spin "
      << o.spin << " combo " << o.combo;
}

// The arguments are read in the order the EditorOutcome members are declared, from the rich edit
// down to the combo's text.
EditorOutcome ReadEditor(const EditorDialog& d, int code) {
  return {code,
          d.StreamOut(4435),
          d.IsModified(4435),
          d.GetCurSel(1500),
          d.GetCurSel(1600),
          d.GetSelectedRows(1301),
          d.tabChanges,
          d.GetPos(1701),
          d.GetText(1401)};
}

// The headless driver opens the dialog and replays the scenario inside DoModal. SelectText from
// the text length to -1 places the caret at the end before typing, which the Qt run does with
// moveCursor.
TEST_F(QtDialogTest, TheOtherControlKindsGiveTheSameResultsOnBothBackends) {
  auto& headlessBackend = platform::headless::InstallHeadlessBackend();
  EditorDialog headlessDlg;
  headlessBackend.WhenDialogOpens(140, [](platform::headless::DialogDriver& d) {
    RunEditorScenario({[&] {
                         d.SelectText(4435, d.dialog().GetTextLength(4435), -1);
                         d.Type(4435, "M30");
                       },
                       [&](int row) { d.Select(1500, row); }, [&](int tab) { d.Select(1600, tab); },
                       [&](int row) { d.ToggleSelection(1301, row); }, [&](int v) { d.Scroll(1701, v); },
                       [&](const char* t) { d.Type(1401, t); }, [&] { d.Click(1); }});
  });
  // DoModal runs to completion before ReadEditor reads anything, so every value is the one left
  // when the dialog closed.
  const EditorOutcome headless = ReadEditor(headlessDlg, headlessDlg.DoModal());
  // Uninstalling and calling SetUpTestSuite swaps back to the desktop backend for the second run
  // of the same scenario.
  platform::UninstallBackend();
  SetUpTestSuite();

  EditorDialog dlg;
  QTimer::singleShot(0, [&] {
    QDialog* w = platform::qt::DialogWindow(dlg);
    ASSERT_NE(w, nullptr);
    // The Qt backend is expected to build the rich edit as a QPlainTextEdit, the list control as a
    // QTreeWidget and the tab control as a QTabBar. The scenario finds them under those types.
    RunEditorScenario({[&] {
                         auto* e = qobject_cast<QPlainTextEdit*>(ControlWidget(w, 4435));
                         e->setFocus();
                         e->moveCursor(QTextCursor::End);
                         QTest::keyClicks(e, QStringLiteral("M30"));
                         SettleQt();
                       },
                       [&](int row) {
                         // Clicks go to the viewport at the row's visual rectangle, as for the
                         // list box in QtActions.
                         auto* t = qobject_cast<QTreeWidget*>(ControlWidget(w, 1500));
                         QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                                           t->visualItemRect(t->topLevelItem(row)).center());
                         SettleQt();
                       },
                       [&](int tab) {
                         auto* bar = qobject_cast<QTabBar*>(ControlWidget(w, 1600));
                         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
                         SettleQt();
                       },
                       [&](int row) {
                         // Plain clicks with no modifier are expected to add and remove rows here,
                         // because the list carries cs::kMultiSelect.
                         auto* l = qobject_cast<QListWidget*>(ControlWidget(w, 1301));
                         QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
                         SettleQt();
                       },
                       [&](int v) {
                         qobject_cast<QSpinBox*>(ControlWidget(w, 1701))->setValue(v);
                         SettleQt();
                       },
                       [&](const char* t) {
                         // Selecting the line edit's text first makes "Gamma" replace whatever the
                         // editable combo showed.
                         auto* c = qobject_cast<QComboBox*>(ControlWidget(w, 1401));
                         c->lineEdit()->selectAll();
                         QTest::keyClicks(c->lineEdit(), QString::fromUtf8(t));
                         SettleQt();
                       },
                       [&] {
                         QTest::mouseClick(qobject_cast<QPushButton*>(ControlWidget(w, 1)), Qt::LeftButton);
                         SettleQt();
                       }});
  });
  const EditorOutcome desktop = ReadEditor(dlg, dlg.DoModal());

  // Both runs must match the same values. They include modified being true after typing, the tab
  // list holding only the user's change, and the typed combo text rather than an item's caption.
  const EditorOutcome expected{platform::kIdOk, "G00 X0.\r\nG01 X1.\r\nM30", true, 1, 2, {2, 0}, {2}, 4, "Gamma"};
  EXPECT_EQ(headless, expected);
  EXPECT_EQ(desktop, expected);
}

// A modeless dialog returns from CreateModeless with its window open, so the model's setters can
// be checked against live widgets. A caption given through Sjis must appear as the same text in
// the Qt widget.
TEST_F(QtDialogTest, WidgetsFollowTheModelAndKeepTheirCaptions) {
  SettingsDialog dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  QDialog* w = platform::qt::DialogWindow(dlg);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8(" 各 種 設 定"));
  auto* reg = qobject_cast<QPushButton*>(ControlWidget(w, 1020));
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->text(), QString::fromUtf8("登 録"));

  dlg.SetText(1020, Sjis("変 更"));
  dlg.Enable(1466, false);
  dlg.SetText(1066, "12.5");
  dlg.AddItem(1300, "MC-4");
  SettleQt();  // item lists follow once per turn of the event loop
  EXPECT_EQ(reg->text(), QString::fromUtf8("変 更"));
  EXPECT_FALSE(ControlWidget(w, 1466)->isEnabled());
  EXPECT_EQ(qobject_cast<QLineEdit*>(ControlWidget(w, 1066))->text(), QStringLiteral("12.5"));
  EXPECT_EQ(qobject_cast<QListWidget*>(ControlWidget(w, 1300))->count(), 4);
  // The slider still shows the position 5 that OnInit set, although no slider call was made in
  // this test.
  EXPECT_EQ(qobject_cast<QSlider*>(ControlWidget(w, 1471))->value(), 5);

  dlg.DestroyWindow();
  EXPECT_EQ(platform::qt::DialogWindow(dlg), nullptr);
}

// The dialog colours are global. With both set to black, the window must still draw its captions
// in white, while Colors() keeps the values as given. The last line restores a setting so later
// dialogs are not black.
TEST_F(QtDialogTest, CaptionsStayReadableWhenTextAndBackgroundAreOneColour) {
  platform::SetDialogBkColor(0x000000, 0x000000);
  SettingsDialog dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  QDialog* w = platform::qt::DialogWindow(dlg);
  EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0, 0, 0));
  EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(dlg.Colors(), (platform::DialogColors{0, 0})) << "the setting itself is kept";
  dlg.DestroyWindow();
  platform::SetDialogBkColor(0xC0C0C0, 0x000000);
}

TEST_F(QtDialogTest, FillingALongListStaysQuick) {
  SettingsDialog dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  // The processor time of this process, not the wall clock: a busy machine
  // must not make the test fail, a refresh per item still does.
  const std::clock_t start = std::clock();
  // OnInit already added three machines, so the list ends with 5000 + 3 = 5003 rows.
  for (int i = 0; i < 5000; ++i) dlg.AddItem(1300, "MC-" + std::to_string(i));
  SettleQt();
  EXPECT_EQ(qobject_cast<QListWidget*>(ControlWidget(platform::qt::DialogWindow(dlg), 1300))->count(), 5003);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_LT(seconds, 5.0) << "one widget refresh per turn of the loop, not per item";
  dlg.DestroyWindow();
}

// The wheel reaches the dialog with the control under the cursor; a turn the
// dialog uses does not scroll that control, any other turn does.
TEST_F(QtDialogTest, TheWheelReachesTheDialogBeforeTheControlUnderTheCursor) {
  // The handler records each turn as a control id and a delta. Its return value says whether the
  // dialog used the turn, so the control under the cursor does not scroll.
  class WheelDialog : public Dialog {
   public:
    WheelDialog() : Dialog(950, "wheel", {{ControlKind::ListBox, 1300, "", 0, 120, 60}, {ControlKind::PushButton, 2, "x"}}) {}
    std::vector<std::pair<int, int>> turns;
    bool use = true;

   protected:
    bool OnMouseWheel(int id, int delta) override {
      turns.emplace_back(id, delta);
      return use;
    }
  };
  WheelDialog dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  for (int i = 0; i < 60; ++i) dlg.AddItem(1300, "ROW-" + std::to_string(i));
  SettleQt();
  QDialog* w = platform::qt::DialogWindow(dlg);
  auto* list = qobject_cast<QListWidget*>(ControlWidget(w, 1300));
  ASSERT_NE(list, nullptr);
  // Each event gets a new, rising timestamp, so no two turns share one.
  quint64 time = 1;
  auto turn = [&time](QWidget* target, int delta) {
    // The angle delta of (0, -120) is one notch of a wheel turned toward the user on the vertical
    // axis; the pixel delta is left empty.
    QWheelEvent e(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    e.setTimestamp(time++);
    QApplication::sendEvent(target, &e);
  };
  turn(list->viewport(), -120);
  EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "the dialog used the turn";
  dlg.use = false;
  turn(list->viewport(), -120);
  EXPECT_GT(list->verticalScrollBar()->value(), 0) << "a turn the dialog leaves scrolls the list";
  // A turn sent to the window itself reaches the handler with id 0, as the third recorded pair
  // shows.
  turn(w, 120);
  EXPECT_EQ(dlg.turns, (std::vector<std::pair<int, int>>{{1300, -120}, {1300, -120}, {0, 120}}));
  dlg.DestroyWindow();
}

// Each level opens the next from a timer; the inner one ends first.
class LevelDialog : public Dialog {
 public:
  // Each level has its own dialog id, 800 plus the level. Its one-shot timer opens the next level
  // from inside its handler, so each DoModal runs within the previous one's loop.
  LevelDialog(int level, std::vector<int>& ends)
      : Dialog(800 + level, "level", {{ControlKind::Edit, 10}}), level_(level), ends_(ends) {}

 protected:
  void OnShow() override { SetTimer(1, 1, platform::TimerKind::OneShot); }
  // Trace: level 4 ends with 4; level 3 records 804 and ends with 4 * 10 + 3 = 43; level 2 records
  // 803 and gives 432; level 1 records 802 and gives 4321. The inner modal loop must return before
  // its caller can record or end.
  void OnTimer(int) override {
    if (level_ < 4) {
      LevelDialog inner(level_ + 1, ends_);
      const int code = inner.DoModal();
      ends_.push_back(800 + level_ + 1);
      EndDialog(code * 10 + level_);
    } else {
      EndDialog(level_);
    }
  }

 private:
  int level_;
  // A reference to the caller's vector, which must outlive every level.
  std::vector<int>& ends_;
};

TEST_F(QtDialogTest, NestedModalLoopsEndInTheRightOrder) {
  std::vector<int> ends;
  LevelDialog outer(1, ends);
  EXPECT_EQ(outer.DoModal(), 4321);
  EXPECT_EQ(ends, (std::vector<int>{804, 803, 802}));
  // After the outermost loop returns, no modal loop may still be counted.
  EXPECT_EQ(platform::ModalDialogDepth(), 0);
}

TEST_F(QtDialogTest, AHandlerThatPumpsRunsThePendingEventInside) {
  class Pumping : public Dialog {
   public:
    Pumping() : Dialog(900, "pump", {{ControlKind::PushButton, 5, "go"}}) {}

   protected:
    // Timer 2 fires after about 1 millisecond and timer 3 after 30, so the stop falls due while
    // timer 2's handler is still looping.
    void OnShow() override {
      SetTimer(2, 1, platform::TimerKind::OneShot);   // starts the long work
      SetTimer(3, 30, platform::TimerKind::OneShot);  // the stop, pending while it runs
    }
    void OnTimer(int id) override {
      if (id == 3) {
        stop_ = 0xFFFF;
        return;
      }
      // A long computation polls: the stop arrives inside it.
      for (int i = 0; i < 5000 && stop_ == 0; ++i) {
        platform::PumpMessages();
        QThread::msleep(1);
      }
      EndDialog(stop_ == 0xFFFF ? 7 : 1);
    }

   private:
    int stop_ = 0;
  };
  Pumping dlg;
  EXPECT_EQ(dlg.DoModal(), 7);
}

// Ends from the focus-lost event of its first field.
class EndOnLeave : public Dialog {
 public:
  // The first field, 10, holds the focus on opening. Clicking field 11 takes the focus from it,
  // and its focus-lost handler ends the dialog with 401.
  EndOnLeave() : Dialog(161, "pick", {{ControlKind::Edit, 10}, {ControlKind::Edit, 11}}) {}
  std::vector<int> gained;

 protected:
  void OnFocusGained(int id) override { gained.push_back(id); }
  void OnFocusLost(int id) override {
    if (id == 10) EndDialog(401);
  }
};

TEST_F(QtDialogTest, ADialogEndsFromAFocusEvent) {
  EndOnLeave dlg;
  QTimer::singleShot(0, [&] {
    QDialog* w = platform::qt::DialogWindow(dlg);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(ControlWidget(w, 11), Qt::LeftButton);
    SettleQt();
  });
  EXPECT_EQ(dlg.DoModal(), 401);
  // Only field 10's gain is recorded, so no focus gain for field 11 reaches the dialog once it has
  // ended from the loss.
  EXPECT_EQ(dlg.gained, std::vector<int>{10});
}

// A modeless list beside the view that closes its own window from the
// handlers of its controls (its cancel button, another button, a double
// click on a row, a command of its menu): the widget whose signal reported
// the input outlives its host, and nothing touches the host after it.
class SelfClosingList : public Dialog {
 public:
  // The fourth constructor argument adds a menu with the single command 31. Each handler below
  // closes the window from inside the signal that delivered the input.
  SelfClosingList()
      : Dialog(951, "list",
               {{ControlKind::ListBox, 20},
                {ControlKind::PushButton, 21, "ALL"},
                {ControlKind::PushButton, platform::kIdCancel, Sjis("キャンセル")}},
               {{31, Sjis("閉じる")}}) {}

 protected:
  bool OnInit() override {
    AddItem(20, "C1");
    AddItem(20, "C2");
    return true;
  }
  void OnClick(int) override { DestroyWindow(); }
  void OnDoubleClick(int) override { DestroyWindow(); }
  void OnCommand(int) override { DestroyWindow(); }
  void OnCancel() override { DestroyWindow(); }
};

TEST_F(QtDialogTest, AModelessDialogThatClosesItselfFromAControlLeavesNothingBehind) {
  // Each entry drives the dialog through a different handler: OnCancel, OnClick, OnDoubleClick and
  // OnCommand. The double click is emitted directly for row 1, and the menu is triggered through
  // the menu bar's first action.
  const std::vector<std::pair<const char*, std::function<void(QDialog*)>>> ways = {
      {"cancel button", [](QDialog* w) { qobject_cast<QAbstractButton*>(ControlWidget(w, platform::kIdCancel))->click(); }},
      {"other button", [](QDialog* w) { qobject_cast<QAbstractButton*>(ControlWidget(w, 21))->click(); }},
      {"double click on a row",
       [](QDialog* w) {
         auto* list = qobject_cast<QListWidget*>(ControlWidget(w, 20));
         emit list->itemDoubleClicked(list->item(1));
       }},
      {"menu command", [](QDialog* w) { w->findChild<QMenuBar*>()->actions().at(0)->trigger(); }},
  };
  // A fresh dialog for each way, so the closure in one pass cannot affect the next.
  for (const auto& [name, act] : ways) {
    SCOPED_TRACE(name);
    SelfClosingList dlg;
    ASSERT_TRUE(dlg.CreateModeless());
    SettleQt();
    // The QPointer clears itself when the QDialog is deleted, which lets the test see the deletion
    // without touching a dangling pointer.
    QPointer<QDialog> window = platform::qt::DialogWindow(dlg);
    ASSERT_NE(window, nullptr);
    act(window);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_EQ(dlg.Host(), nullptr);
    // Settling and then sending deferred deletes runs any deleteLater that was queued, so the
    // window is gone by the check.
    SettleQt();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the window of the closed dialog is deleted";
  }
}

// Qt's own dialogs that the layer opens (the font and printer choosers, the
// print preview) speak the interface's Japanese, not Qt's English.
TEST_F(QtDialogTest, QtsOwnDialogsSpeakJapanese) {
  // Each opener blocks in a modal Qt dialog until it is closed; the print preview also needs a
  // started and ended page to open.
  const std::vector<std::pair<const char*, std::function<void()>>> openers = {
      {"font chooser", [] { platform::ChooseFont({}); }},
      {"printer chooser", [] { platform::ChoosePrinter({}); }},
      {"print preview",
       [] {
         platform::PrintJobResult r = platform::BeginPreview({});
         ASSERT_TRUE(r.job);
         ASSERT_TRUE(r.job->StartPage());
         r.job->EndPage();
         r.job->EndDoc();
       }},
  };
  const std::set<QString> english = {"Select Font", "Print", "Print Preview", "Cancel", "Font", "Size",
                                     "Printer", "Close", "Options", "Properties", "Off",
                                     "Long side binding", "Short side binding", "Pages"};
  for (const auto& [name, open] : openers) {
    SCOPED_TRACE(name);
    QStringList texts;
    // 200 milliseconds after opening, the timer reads the active modal window's title, button
    // texts and label texts, with '&' and ':' stripped. It then closes the window so open()
    // returns. If no modal window is active by then, texts stays empty and the assertion below
    // fails.
    QTimer::singleShot(200, [&texts] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      texts << box->windowTitle();
      for (auto* b : box->findChildren<QAbstractButton*>()) texts << b->text().remove('&');
      for (auto* l : box->findChildren<QLabel*>()) texts << l->text().remove('&').remove(':');
      if (auto* d = qobject_cast<QDialog*>(box)) d->reject();
      else box->close();
    });
    open();
    ASSERT_FALSE(texts.isEmpty()) << "the dialog did not open";
    // Each text is trimmed and must not be one of the English captions listed above.
    for (const QString& t : texts) EXPECT_FALSE(english.count(t.trimmed())) << t.toStdString();
  }
}

TEST_F(QtDialogTest, OwnerDrawnButtonsArePaintedByTheDialog) {
  class Swatch : public Dialog {
   public:
    Swatch() : Dialog(196, Sjis("    カラーパレット"), {{ControlKind::OwnerDrawButton, 1000, Sjis("色"), 0, 60, 30}}) {}

   protected:
    // Fills the whole item rectangle, 0x0000FF when enabled and 0x808080 when disabled. The test
    // expects 0x0000FF to appear as QColor(255, 0, 0), so the low byte of the value is red.
    void OnDrawItem(int, platform::DeviceContext& dc, const platform::OwnerDrawItem& item) override {
      dc.FillRect(item.rect, platform::Brush{item.disabled ? 0x808080u : 0x0000FFu});
    }
  } dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  QWidget* button = ControlWidget(platform::qt::DialogWindow(dlg), 1000);
  ASSERT_NE(button, nullptr);
  SettleQt();
  QImage picture = button->grab().toImage();
  // The pixel sampled is 3 pixels down at the horizontal centre, inside the filled rectangle.
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, 3), QColor(255, 0, 0));
  dlg.Enable(1000, false);
  picture = button->grab().toImage();
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, 3), QColor(128, 128, 128));
  dlg.DestroyWindow();
}

TEST_F(QtDialogTest, ControlsOfATabControlSitOnTheirPages) {
  // The last value of a row picks the tab page: the label and field 1040 sit on page 0 and check
  // box 1041 on page 1. The parent value 1600 ties them to the tab control.
  Dialog dlg(312, Sjis("加工定義"),
             {{ControlKind::TabControl, 1600},
              {ControlKind::StaticText, -1, Sjis("深さ"), 1600, 0, 0, 0, 0, 0},
              {ControlKind::Edit, 1040, "", 1600, 0, 0, 0, 0, 0},
              {ControlKind::CheckBox, 1041, Sjis("底面"), 1600, 0, 0, 0, 0, 1},
              {ControlKind::PushButton, 1, "OK"}});
  ASSERT_TRUE(dlg.CreateModeless());
  dlg.AddItem(1600, Sjis("条件"));
  dlg.AddItem(1600, Sjis("工具"));
  dlg.SetCurSel(1600, 0);
  QDialog* w = platform::qt::DialogWindow(dlg);
  auto* tabs = qobject_cast<QTabWidget*>(ControlWidget(w, 1600));
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("工具"));
  EXPECT_TRUE(tabs->widget(0)->isAncestorOf(ControlWidget(w, 1040)));
  EXPECT_TRUE(tabs->widget(1)->isAncestorOf(ControlWidget(w, 1041)));
  // The link runs both ways: a page picked in the widget shows in GetCurSel, and SetCurSel moves
  // the widget.
  tabs->setCurrentIndex(1);  // the user picks the second page
  EXPECT_EQ(dlg.GetCurSel(1600), 1);
  dlg.SetCurSel(1600, 0);
  EXPECT_EQ(tabs->currentIndex(), 0);
  dlg.DestroyWindow();
}

// Two number fields in the system's manner: a field shows its value with
// decimals, entering a field commits the one left and shows every value
// again, and Enter commits and moves on.
class NumberFieldsDialog : public Dialog {
 public:
  // Unlike SettingsDialog, this dialog rewrites both fields after every commit and every focus
  // change. A field entered from the keyboard therefore shows a formatted number that typing must
  // replace.
  NumberFieldsDialog()
      : Dialog(293, Sjis("  ワーク設定"),
               {{ControlKind::StaticText, -1, Sjis("横幅(X)")},
                {ControlKind::Edit, 1066},
                {ControlKind::StaticText, -1, Sjis("厚み(Z)")},
                {ControlKind::Edit, 1067},
                {ControlKind::PushButton, 2, Sjis("ｷｬﾝｾﾙ")}}) {}
  double width = 0, thickness = 0;

 protected:
  bool OnInit() override {
    ShowValues();
    return true;
  }
  void OnFocusGained(int id) override {
    Commit();
    field_ = id == 1066 || id == 1067 ? id : 0;
    ShowValues();
  }
  void OnOk() override {
    Commit();
    NextControl();
  }

 private:
  // The width is shown with one decimal and the thickness with three: 60 becomes "60.0" and 10
  // becomes "10.000".
  void ShowValues() {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", width);
    SetText(1066, text);
    std::snprintf(text, sizeof text, "%.3f", thickness);
    SetText(1067, text);
  }
  // The values are shown again after each commit, so both fields show the formatted numbers before
  // the next one is entered.
  void Commit() {
    if (field_ == 0) return;
    const std::string t = GetText(field_);
    if (!t.empty()) (field_ == 1066 ? width : thickness) = std::stod(t);
    field_ = 0;
    ShowValues();
  }
  int field_ = 0;
};

// Typing into a field entered from the keyboard (Tab, or Enter through the
// dialog's own move) replaces its text: 60 typed into "0.0" is 60, not 0.060.
TEST_F(QtDialogTest, AFieldEnteredByTabOrEnterHasItsWholeTextSelected) {
  // Trace: "60" replaces "0.0" and Enter commits width 60, moving to 1067. "10" replaces "0.000"
  // and Shift+Tab commits thickness 10 on entering 1066. "75" replaces "60.0" and Tab commits it.
  // "2.5" replaces "10.000" and Enter commits it.
  NumberFieldsDialog dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  QDialog* w = platform::qt::DialogWindow(dlg);
  SettleQt();
  // Keys go to whichever widget has the focus, and the event loop settles so the dialog's focus
  // handlers and their rewrites have run before the next step.
  auto typeAndPress = [](const char* text, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, QString::fromUtf8(text));
    QTest::keyClick(target, key, modifiers);
    SettleQt();
  };
  ASSERT_EQ(QApplication::focusWidget(), ControlWidget(w, 1066)) << "the first field has the focus on opening";
  typeAndPress("60", Qt::Key_Return);  // into "0.0", then Enter moves on
  EXPECT_DOUBLE_EQ(dlg.width, 60);
  EXPECT_EQ(QApplication::focusWidget(), ControlWidget(w, 1067));
  typeAndPress("10", Qt::Key_Backtab, Qt::ShiftModifier);  // into "0.000", then back
  EXPECT_DOUBLE_EQ(dlg.thickness, 10);
  typeAndPress("75", Qt::Key_Tab);  // into "60.0"
  EXPECT_DOUBLE_EQ(dlg.width, 75);
  typeAndPress("2.5", Qt::Key_Return);  // into "10.000"
  EXPECT_DOUBLE_EQ(dlg.thickness, 2.5);
  dlg.DestroyWindow();
}

// A dialog taller and wider than the screen: the window fits the screen's
// available area, the controls scroll within it and the buttons that end the
// table stay in sight below them; a run of buttons wider than the screen
// wraps; a list hinted wider than the screen scrolls sideways within itself.
TEST_F(QtDialogTest, ADialogLargerThanTheScreenFitsItWithItsButtonsInSight) {
  // The available geometry leaves out areas the desktop reserves. The 60 label and field rows, 40
  // buttons of "N0001" and a list hinted twice the screen's width all exceed it.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  std::vector<platform::ControlSpec> table;
  for (int i = 0; i < 60; ++i) {
    table.push_back({ControlKind::StaticText, -1, "X" + std::to_string(i)});
    table.push_back({ControlKind::Edit, 1000 + i});
  }
  table.push_back({ControlKind::ListBox, 1200, "", 0, area.width() * 2, 80});
  for (int i = 0; i < 40; ++i) table.push_back({ControlKind::PushButton, 1300 + i, "N0001"});
  table.push_back({ControlKind::PushButton, 1, Sjis("登 録")});
  table.push_back({ControlKind::PushButton, 2, Sjis("ｷｬﾝｾﾙ")});
  Dialog dlg(353, Sjis("  加工順の設定"), table);
  ASSERT_TRUE(dlg.CreateModeless());
  QDialog* w = platform::qt::DialogWindow(dlg);
  SettleQt();
  EXPECT_TRUE(area.contains(w->frameGeometry())) << "window " << w->frameGeometry().width() << " x "
                                                 << w->frameGeometry().height();
  // 1 and 2 end the table; 1300 and 1339 are the first and last of the run of buttons, which must
  // wrap to stay in the window.
  for (int id : {1, 2, 1300, 1339}) {
    QWidget* b = ControlWidget(w, id);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible()) << id;
    EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size()))) << "button " << id << " in sight";
  }
  QWidget* last = ControlWidget(w, 1059);
  auto* scroller = w->findChild<QScrollArea*>();
  ASSERT_NE(scroller, nullptr);
  ASSERT_TRUE(scroller->widget()->isAncestorOf(last)) << "the fields scroll";
  // ensureWidgetVisible scrolls the area until field 1059, the last field, lies within the
  // viewport.
  scroller->ensureWidgetVisible(last);
  SettleQt();
  EXPECT_TRUE(scroller->viewport()->rect().contains(QRect(last->mapTo(scroller->viewport(), QPoint(0, 0)),
                                                           last->size())))
      << "the last field is reached by scrolling";
  EXPECT_GE(last->height(), last->minimumSizeHint().height()) << "fields keep their height";
  auto* list = qobject_cast<QListWidget*>(ControlWidget(w, 1200));
  ASSERT_NE(list, nullptr);
  EXPECT_LE(list->width(), area.width());
  dlg.DestroyWindow();
}

// A dialog taller than the screen that moves the focus itself (Enter going
// on to the next field) brings that field into sight: the user never types
// into a field the window does not show.
TEST_F(QtDialogTest, TheFieldTheDialogFocusesIsScrolledIntoSight) {
  // The dialog has 60 label and field rows and no other controls besides its button, enough to
  // need scrolling.
  std::vector<platform::ControlSpec> table;
  for (int i = 0; i < 60; ++i) {
    table.push_back({ControlKind::StaticText, -1, "X" + std::to_string(i)});
    table.push_back({ControlKind::Edit, 1000 + i});
  }
  table.push_back({ControlKind::PushButton, 1, Sjis("登 録")});
  Dialog dlg(354, "focus", table);
  ASSERT_TRUE(dlg.CreateModeless());
  QDialog* w = platform::qt::DialogWindow(dlg);
  // Activating the window lets the focus set below land on a widget in it, so hasFocus can hold.
  w->activateWindow();
  SettleQt();
  auto* scroller = w->findChild<QScrollArea*>();
  ASSERT_NE(scroller, nullptr);
  const auto inSight = [scroller](QWidget* field) {
    return scroller->viewport()->rect().contains(
        QRect(field->mapTo(scroller->viewport(), QPoint(0, 0)), field->size()));
  };
  // The fields are visited bottom, middle, then top, so the area must scroll down and then back up
  // to bring each into sight.
  for (int id : {1059, 1030, 1000}) {
    SCOPED_TRACE(id);
    dlg.SetFocus(id);
    SettleQt();
    QWidget* field = ControlWidget(w, id);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(inSight(field));
  }
  dlg.DestroyWindow();
}

// Group boxes of one-line rows (kOneRow) form a table: each row keeps to the
// height of its cells, and the upright scroll bar after them stands at their
// right, spanning them, instead of under them.
TEST_F(QtDialogTest, OneLineRowsStayLowAndTheirScrollBarStandsBesideThem) {
  // Edit 900 comes first, then six kOneRow groups. Each holds a label hinted 70 wide and an edit
  // hinted 100 wide, followed by the vertical scroll bar 1400.
  std::vector<platform::ControlSpec> table = {{ControlKind::Edit, 900}};
  for (int r = 0; r < 6; ++r) {
    const int group = 1100 + r;
    table.push_back({ControlKind::GroupBox, group, "", 0, 0, 0, platform::control_style::kOneRow});
    table.push_back({ControlKind::StaticText, 1200 + r, "270.0", group, 70});
    table.push_back({ControlKind::Edit, 1300 + r, "", group, 100});
  }
  table.push_back({ControlKind::ScrollBar, 1400, "", 0, 0, 0, cs::kVertical});
  table.push_back({ControlKind::PushButton, 1, Sjis("登 録")});
  Dialog dlg(355, "rows", table);
  ASSERT_TRUE(dlg.CreateModeless());
  QDialog* w = platform::qt::DialogWindow(dlg);
  SettleQt();
  QWidget* first = ControlWidget(w, 1300);
  QWidget* second = ControlWidget(w, 1301);
  QWidget* last = ControlWidget(w, 1305);
  QWidget* bar = ControlWidget(w, 1400);
  ASSERT_TRUE(first && second && last && bar);
  const QPoint a = first->mapTo(w, QPoint(0, 0)), b = second->mapTo(w, QPoint(0, 0));
  const QPoint z = last->mapTo(w, QPoint(0, 0)), s = bar->mapTo(w, QPoint(0, 0));
  // The check compares the distance between the tops of the first two edits with twice the height
  // of one edit.
  EXPECT_LT(b.y() - a.y(), 2 * first->height()) << "a row is less than two fields tall";
  EXPECT_GE(s.x(), a.x() + first->width()) << "the bar stands right of the rows";
  EXPECT_LE(s.y(), a.y()) << "from the first row";
  EXPECT_GE(s.y() + bar->height(), z.y() + last->height()) << "to the last";
  dlg.DestroyWindow();
}

// A size hint is the least a control gets, never less than its content: a
// tab control hinted smaller than its page shows the page whole. A label laid
// out beside a field comes and goes with the field.
TEST_F(QtDialogTest, AHintedTabShowsItsPageWholeAndALabelFollowsItsField) {
  // The tab control is hinted only 120 tall but holds 24 label and field pairs and a group of two
  // buttons. Its page must grow past the hint instead of squeezing them.
  std::vector<platform::ControlSpec> table = {{ControlKind::TabControl, 1802, "", 0, 640, 120}};
  for (int i = 0; i < 24; ++i) {
    table.push_back({ControlKind::StaticText, -1, Sjis("工具移動[Z]") + std::to_string(i), 1802});
    table.push_back({ControlKind::Edit, 1900 + i, "", 1802});
  }
  table.push_back({ControlKind::GroupBox, 1850, Sjis("加工スタイル"), 1802});
  table.push_back({ControlKind::PushButton, 1838, Sjis("区域切削"), 1850});
  table.push_back({ControlKind::PushButton, 1825, Sjis("リセット"), 1850});
  table.push_back({ControlKind::PushButton, 2, Sjis("ｷｬﾝｾﾙ")});
  Dialog dlg(299, Sjis("  平面_輪郭加工定義"), table);
  ASSERT_TRUE(dlg.CreateModeless());
  dlg.AddItem(1802, Sjis("工程[1]"));
  QDialog* w = platform::qt::DialogWindow(dlg);
  SettleQt();
  // The first and last fields, 1900 and 1923, and both buttons of the group are checked.
  for (int id : {1900, 1923, 1838, 1825}) {
    QWidget* c = ControlWidget(w, id);
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->height(), c->minimumSizeHint().height()) << id << " is not squashed";
    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << id << " lies within its page or frame";
  }
  auto labelNamed = [w](const char* utf8) {
    for (QLabel* l : w->findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(utf8)) return l;
    return static_cast<QLabel*>(nullptr);
  };
  // Labels have id -1, so the label is found by its caption. "工具移動[Z]3" belongs to the pair with
  // index 3, whose field is 1903.
  QLabel* label = labelNamed("工具移動[Z]3");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisibleTo(w));
  dlg.Show(1903, false);
  EXPECT_FALSE(label->isVisibleTo(w)) << "no label without its field";
  dlg.Show(1903, true);
  EXPECT_TRUE(label->isVisibleTo(w));
  dlg.DestroyWindow();
}

TEST_F(QtDialogTest, WritesAPictureOfASampleDialog) {
  SettingsDialog dlg;
  ASSERT_TRUE(dlg.CreateModeless());
  QDialog* w = platform::qt::DialogWindow(dlg);
  ASSERT_NE(w, nullptr);
  SettleQt();
  // grab renders the whole window into a pixmap, and its size must exceed 150 by 150 pixels.
  const QPixmap picture = w->grab();
  EXPECT_GT(picture.width(), 150);
  EXPECT_GT(picture.height(), 150);
  // SavePicture returns the path it wrote, which must then exist on disk.
  EXPECT_TRUE(std::filesystem::exists(testsupport::SavePicture(picture, "sample_dialog.png")));
  dlg.DestroyWindow();
}

}  // namespace
