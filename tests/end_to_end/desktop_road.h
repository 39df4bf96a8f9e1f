#pragma once
// The desktop user of the road tests: Kelto_Dorn run on the desktop backend
// (the off-screen platform, real widgets) and driven only by the events a
// user sends them: menu items chosen by their captions, dialogs answered
// through their widgets, clicks on the view, a picture of each step in the
// build folder's artefacts; the companion it starts waited for.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/view_transform.h"
#include "kelto_dorn/camdata/machining_order_dialog.h"
#include "kelto_dorn/camdata/nc_create_dialog.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/machining/dialogs/hole_define_dialog.h"
#include "kelto_dorn/drawing/contour_dialogs.h"
#include "kelto_dorn/drawing/curve_register_dialog.h"
#include "kelto_dorn/files/rename_dialog.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/dialogs/definition_frame_dialog.h"
#include "kelto_dorn/machining/dialogs/tool_select_dialog.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/tooldb/dialogs/machine_atc_dialog.h"
#include "kelto_dorn/tooldb/dialogs/tool_database_dialog.h"
#include "kelto_dorn/tooldb/tool_record_edit.h"
#include "kelto_dorn/window/command_ids.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/window/app_instance.h"
#include "kelto_dorn/window/command_texts.h"
#include "kelto_dorn/window/main_frame.h"
#include "kelto_dorn/window/program.h"
#include "platform/backend.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/record_file.h"
#include "platform/dialog.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_frame.h"
#include "platform/text.h"
#include "tests/support/dialog_picture_qt.h"
#include "tests/support/test_support.h"

namespace dorn::test {

namespace fs = std::filesystem;

// The pictures of a test are numbered on over all its runs of the program,
// named "<prefix>_NN_<step>.png".
inline int pictureCount = 0;
inline std::string picturePrefix = "road";

inline QString Utf8(const std::string& cp932) { return QString::fromStdString(platform::Cp932ToUtf8(cp932)); }

// A user at the desktop: menu items chosen, dialogs answered through their
// widgets, clicks on the view, and a picture of each step.
class DesktopUser {
 public:
  explicit DesktopUser(CKelApp& app) : app_(app) {
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
  }

  using Act = std::function<void(platform::Dialog&)>;

  // The next dialog of template `id` is answered by `act`, which works its
  // widgets; it runs once the dialog is up, inside its modal loop.
  void OnDialog(int id, Act act) { waiting_.push_back({id, std::move(act)}); }
  // The next message box is answered with its first button; its text is kept.
  std::vector<std::string> messages;

  // Chooses the menu item of `command` as a user does: its caption in the
  // menu bar. False when no enabled item shows it.
  bool Choose(int command) {
    const QString caption = Utf8(CommandCaption(command));
    QMainWindow* window = MainWindow();
    for (QAction* top : window->menuBar()->actions()) {
      QMenu* menu = top->menu();
      if (menu == nullptr) continue;
      emit menu->aboutToShow();  // the program brings the items' states up to date
      if (QAction* a = Find(menu, caption)) {
        if (!a->isEnabled()) return false;
        a->trigger();
        Settle();
        return true;
      }
    }
    return false;
  }

  // Clicks with the left (or right) button at the drawing point (x, y).
  void ClickAt(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    const platform::Point p = WorldToScreenRaw(x, y);
    QWidget* view = View();
    QTest::mouseMove(view, QPoint(p.x, p.y));
    QTest::mouseClick(view, button, {}, QPoint(p.x, p.y));
    Settle();
  }

  // Moves the mouse over the view to the drawing point (x, y), no button.
  void MoveTo(double x, double y) {
    const platform::Point p = WorldToScreenRaw(x, y);
    QTest::mouseMove(View(), QPoint(p.x, p.y));
    Settle();
  }
  // What the view shows now.
  QImage ViewImage() {
    Settle();
    return View()->grab().toImage();
  }

  // The widgets of an open dialog, worked as a user works them.
  static QWidget* Widget(platform::Dialog& d, int id) {
    QWidget* w = testsupport::ControlWidget(platform::qt::DialogWindow(d), id);
    EXPECT_NE(w, nullptr) << "dialog " << d.TemplateId() << " has no widget " << id;
    return w;
  }
  static void Type(platform::Dialog& d, int id, const std::string& text) {
    QWidget* w = Widget(d, id);
    if (w == nullptr) return;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();  // as a double click over the old text does
    QTest::keyClicks(w, QString::fromUtf8(text));
    Settle();
  }
  // Clicks into a field, as a user leaves the one before.
  static void Focus(platform::Dialog& d, int id) {
    QWidget* w = Widget(d, id);
    if (w == nullptr) return;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
    Settle();
  }
  static void Enter(platform::Dialog& d) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : platform::qt::DialogWindow(d);
    QTest::keyClick(target, Qt::Key_Return);
    Settle();
  }
  static void Click(platform::Dialog& d, int id) {
    auto* b = qobject_cast<QAbstractButton*>(Widget(d, id));
    ASSERT_NE(b, nullptr) << "dialog " << d.TemplateId() << " control " << id << " is no button";
    const bool marked = qobject_cast<QPushButton*>(b) == nullptr;
    QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(8, b->height() / 2) : b->rect().center());
    Settle();
  }
  static void Select(platform::Dialog& d, int id, int row, bool twice = false) {
    QWidget* w = Widget(d, id);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
      ASSERT_LT(row, list->count()) << "dialog " << d.TemplateId() << " list " << id;
      list->scrollToItem(list->item(row));
      const QPoint at = list->visualItemRect(list->item(row)).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      combo->setCurrentIndex(row);
      emit combo->activated(row);  // as choosing from the open list does
    } else {
      ADD_FAILURE() << "dialog " << d.TemplateId() << " control " << id << " is no list";
    }
    Settle();
  }

  // Chooses the item of the dialog's own menu bar that reads `caption`.
  static void MenuItem(platform::Dialog& d, const std::string& caption) {
    QDialog* window = platform::qt::DialogWindow(d);
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr) << "dialog " << d.TemplateId() << " has no menu";
    for (QAction* a : bar->actions()) {
      if (a->text() == QString::fromStdString(caption)) {
        a->trigger();
        Settle();
        return;
      }
    }
    ADD_FAILURE() << "dialog " << d.TemplateId() << " has no menu item " << caption;
  }

  // The colours the view shows within two pixels of the drawing point
  // (x, y).
  std::set<QRgb> ColoursAt(double x, double y) {
    app_.MainFrame().Frame().View().UpdateNow();
    Settle();
    const QImage image = View()->grab().toImage();
    const platform::Point p = WorldToScreenRaw(x, y);
    std::set<QRgb> colours;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        if (image.valid(p.x + dx, p.y + dy)) colours.insert(image.pixel(p.x + dx, p.y + dy) & 0xFFFFFF);
      }
    }
    return colours;
  }

  // The picture of the open dialog, or of the main window.
  void Picture(platform::Dialog& d, const std::string& step) {
    testsupport::SavePicture(platform::qt::DialogWindow(d)->grab(), Name(step));
  }
  void Picture(const std::string& step) {
    app_.MainFrame().Frame().View().UpdateNow();
    Settle();
    testsupport::SavePicture(MainWindow()->grab(), Name(step));
  }

  int NextWaiting() const { return waiting_.empty() ? 0 : waiting_.front().id; }
  void Forget() { waiting_.clear(); }
  const std::string& LastPicture() const { return lastPicture_; }

  std::string Title() { return platform::Cp932ToUtf8(app_.MainFrame().Frame().Title()); }

  // Dialogs that opened with nobody waiting for them (each was closed).
  std::vector<int> unexpected;
  bool Idle() const { return waiting_.empty(); }

  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }

 private:
  struct Waiting {
    int id;
    Act act;
  };

  static QAction* Find(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions()) {
      if (QMenu* sub = a->menu()) {
        emit sub->aboutToShow();
        if (QAction* found = Find(sub, caption)) return found;
      } else if (a->text() == caption) {
        return a;
      }
    }
    return nullptr;
  }

  QMainWindow* MainWindow() {
    return static_cast<platform::qt::QtFrame&>(app_.MainFrame().Frame()).Window();
  }
  QWidget* View() {
    return static_cast<platform::qt::QtView&>(app_.MainFrame().Frame().View()).Widget();
  }
  std::string Name(const std::string& step) {
    char name[96];
    std::snprintf(name, sizeof name, "%s_%02d_%s.png", picturePrefix.c_str(), ++pictureCount, step.c_str());
    lastPicture_ = name;
    return name;
  }

  // A window is answered once; a later one may come at the same address.
  bool FirstSight(QObject* window) {
    if (!handled_.insert(window).second) return false;
    QObject::connect(window, &QObject::destroyed, &poll_, [this, window] { handled_.erase(window); });
    return true;
  }

  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (!FirstSight(box)) return;
      messages.push_back(box->text().toStdString());
      QTimer::singleShot(0, box, [box] { box->buttons().front()->click(); });
      return;
    }
    platform::Dialog* d = platform::ActiveModalDialog();
    if (d == nullptr || platform::qt::DialogWindow(*d) != modal || !FirstSight(modal)) return;
    if (waiting_.empty() || waiting_.front().id != d->TemplateId()) {
      unexpected.push_back(d->TemplateId());
      QTest::keyClick(modal, Qt::Key_Escape);
      return;
    }
    // Answered from a timer of its own: an answer that opens the next
    // dialog waits in that dialog's loop while this poll goes on.
    auto act = std::make_shared<Act>(std::move(waiting_.front().act));
    waiting_.pop_front();
    QTimer::singleShot(0, modal, [act, d] {
      Settle();
      (*act)(*d);
    });
  }

  CKelApp& app_;
  QTimer poll_;
  std::deque<Waiting> waiting_;
  std::set<QObject*> handled_;
  std::string lastPicture_ = "(none yet)";
};

// A tool as typed into the tool database: fields by number and their text,
// the other fields left as they are.
using TypedTool = std::vector<std::pair<int, const char*>>;

// Types `tool` into the open tool database, going through every field with
// the Enter key as a user does.
inline void TypeTool(platform::Dialog& d, const TypedTool& tool) {
  using namespace tool_field;
  for (int field : {kSecName, kDiameter, kCornerRadius, kFlatRadius, kTipAngle, kTipLength, kSpindleSpeed, kFeed,
                    kFixedCycle, kQValue, kPValue, kMCode, kFluteLength, kG84Twice, kTNumber, kHCode, kDCode, kCoolant}) {
    const auto given = std::find_if(tool.begin(), tool.end(), [&](const auto& f) { return f.first == field; });
    if (given != tool.end()) DesktopUser::Type(d, tool_db::kFieldBase + field, given->second);
    DesktopUser::Enter(d);
  }
}

// The tool database from its menu item, `tools` typed and registered: at
// its first opening it asks for a base and a tool folder by name ("BASE1",
// "TOOLS"). The dialog's picture is taken under `picture` unless that is
// empty. False when the menu item is not offered.
inline bool RegisterTools(DesktopUser& user, const std::vector<TypedTool>& tools, const std::string& picture = {}) {
  for (const char* folder : {"BASE1", "TOOLS"}) {
    user.OnDialog(kRenameDialogId, [folder](platform::Dialog& d) {
      DesktopUser::Type(d, rename_dialog::kName, folder);
      DesktopUser::Click(d, rename_dialog::kOk);
    });
  }
  user.OnDialog(kToolDatabaseDialogId, [&user, tools, picture](platform::Dialog& d) {
    for (const TypedTool& tool : tools) TypeTool(d, tool);
    if (!picture.empty()) user.Picture(d, picture);
    DesktopUser::Click(d, tool_db::kRegister);
  });
  return user.Choose(cmd::kToolDatabase);
}

// The machine and ATC dialog from its menu item: a new machine "MC1", the
// first `tools` tools of the list placed in its rows by double clicks. The
// dialog's picture is taken under `picture` unless that is empty.
inline bool PlaceToolsOnNewMachine(DesktopUser& user, int tools, const std::string& picture = {}) {
  user.OnDialog(kMachineAtcDialogId, [&user, tools, picture](platform::Dialog& d) {
    user.OnDialog(kRenameDialogId, [](platform::Dialog& n) {
      DesktopUser::Type(n, rename_dialog::kName, "MC1");
      DesktopUser::Click(n, rename_dialog::kOk);
    });
    DesktopUser::Click(d, machine_atc::kNewMachine);
    for (int row = 0; row < tools; ++row) DesktopUser::Select(d, machine_atc::kRecordList, row, true);
    if (!picture.empty()) user.Picture(d, picture);
    DesktopUser::Click(d, machine_atc::kClose);
  });
  return user.Choose(cmd::kMachineAtc);
}

// Longer than the whole road takes on a loaded machine with the sanitizers.
constexpr int kRoadTimeoutMs = 240000;

class DesktopRoadTest : public testsupport::ProgramFolderTest {
 protected:
  void TearDown() override {
    EndCompanion();
    platform::SetExecutableFolder({});
    ResetProgramState();
    platform::UninstallBackend();
    ProgramFolderTest::TearDown();
  }

  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The programs are installed in the build folder, as scripts/run has
    // them; the program folder is empty.
    platform::SetExecutableFolder(testsupport::BinaryFolder());
  }

  // Waits for the companion's run to end; the NC program it wrote, or an
  // empty path.
  fs::path WaitForProgram() {
    fs::path found;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(programWaitSeconds);
    while (std::chrono::steady_clock::now() < until) {
      DesktopUser::Settle();
      std::int32_t busy = -1;
      const bool idle = platform::ReadRecord(home() / "$NC_EXE.@@@", busy).ok() && busy == 0;
      // The program goes to the DAT folder of the drawing's unit, named for
      // the drawing with the data extension.
      const std::string name = platform::FieldText(g_drawingHeader.drawingName) + "." +
                               platform::FieldText(g_drawingHeader.dataExtension);
      for (const auto& e : fs::recursive_directory_iterator(home())) {
        if (e.is_regular_file() && e.path().parent_path().filename() == "DAT" && e.path().filename() == name) {
          found = e.path();
        }
      }
      if (idle && !found.empty()) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

  // The machining order registered in table order, then the NC data
  // creation's output, which starts the companion installed beside
  // Kelto_Dorn (its process is kept to be ended); `atOutput` runs right
  // after the output is chosen. The two dialogs' pictures are taken under
  // the names given, unless empty. False when the menu item is not offered.
  bool CreateNcData(DesktopUser& user, const std::string& orderPicture = {}, const std::string& createPicture = {},
                    const std::function<void()>& atOutput = {}) {
    user.OnDialog(kMachiningOrderDialogId, [this, &user, orderPicture, createPicture, atOutput](platform::Dialog& order) {
      if (!orderPicture.empty()) user.Picture(order, orderPicture);
      user.OnDialog(kNcCreateDialogId, [this, createPicture, atOutput, &user](platform::Dialog& create) {
        if (!createPicture.empty()) user.Picture(create, createPicture);
        DesktopUser::Click(create, nc_create::kOutput);
        companion_ = g_companionProcessId;
        if (atOutput) atOutput();
        DesktopUser::Click(create, nc_create::kCancel);
      });
      DesktopUser::Click(order, machining_order::kRegister);
      DesktopUser::Click(order, machining_order::kCancel);
    });
    return user.Choose(define_cmd::kNcDataCreation);
  }

  // What the program folder holds, for the message of a failed wait.
  std::string Listing() const {
    std::string list;
    for (const auto& e : fs::recursive_directory_iterator(home())) {
      list += e.path().lexically_relative(home()).string() + " ";
    }
    return list;
  }

  void EndCompanion() {
    if (companion_ != 0 && platform::EndDetached(companion_)) platform::WaitForDetached(companion_, 10000);
    companion_ = 0;
  }

  static std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // How long the companion's run may take, and the whole road; a road whose
  // run is long (a surface model under the sanitizers on a loaded machine)
  // gives more.
  int programWaitSeconds = 120;
  int roadTimeoutMs = kRoadTimeoutMs;

  int companion_ = 0;
  fs::path nc_;
  std::vector<std::string> messages_;

  // Runs Kelto_Dorn with `road` as the user, until the window closes.
  void RunProgram(const std::function<void(CKelApp&, DesktopUser&)>& road) {
    ProgramHooks hooks;
    hooks.onShown = [&](CKelApp& app) {
      DesktopUser user(app);
      app.MainFrame().Frame().SetWindowRect({0, 0, 1280, 900});
      DesktopUser::Settle();
      // A road that hangs names its last step and ends the test program.
      QTimer watchdog;
      watchdog.setSingleShot(true);
      QObject::connect(&watchdog, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        platform::Dialog* d = platform::ActiveModalDialog();
        std::fprintf(stderr, "the road hangs after the picture %s; open: %s \"%s\" (dialog %d)\n",
                     user.LastPicture().c_str(), modal ? modal->metaObject()->className() : "nothing",
                     modal ? modal->windowTitle().toStdString().c_str() : "", d ? d->TemplateId() : 0);
        std::fflush(stderr);
        std::_Exit(3);
      });
      watchdog.start(roadTimeoutMs);
      road(app, user);
      messages_ = user.messages;
      for (int id : user.unexpected) ADD_FAILURE() << "dialog " << id << " came unasked";
      if (!user.Idle()) ADD_FAILURE() << "dialog " << user.NextWaiting() << " never came";
      user.Forget();
      // The exit question.
      user.OnDialog(193, [](platform::Dialog& d) { DesktopUser::Click(d, platform::kIdOk); });
      app.MainFrame().Frame().RequestClose();
    };
    static int argc = 1;
    static char name[] = "Kelto_Dorn";
    static char* argv[] = {name, nullptr};
    EXPECT_EQ(RunKeltoDorn(argc, argv, hooks), 0);
    ResetProgramState();
    platform::UninstallBackend();
  }
};

}  // namespace dorn::test
