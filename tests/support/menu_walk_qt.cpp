/*
 * Drives every menu command of a Qt main window once and gathers what went wrong. Collect walks
 * the menu bar depth-first into a flat list of items that carry a command id, and
 * WalkEveryMenuItem then triggers each item in turn. While a choice runs, a repeating timer closes
 * whatever it opened, and a single-shot watchdog kills the process if the choice never returns.
 * The closer and the fault lambda share `current`, so every fault is prefixed with the item being
 * chosen when it appeared.
 */
#include "tests/support/menu_walk_qt.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define KELTO_HAS_SANITIZER_STACK 1
#endif

#include "platform/dialog.h"
#include "tests/support/dialog_picture_qt.h"
#include "tests/support/dialog_screen_check_qt.h"

namespace testsupport {

namespace {

// One choosable entry. `menu` is kept so its aboutToShow can be emitted again just before
// triggering, letting the program enable or disable the action as it would when the menu opens.
struct Item {
  QAction* action;
  QMenu* menu;  // the menu it stands in (opened before the choice)
  int id;
  std::string caption;  // "menu › item", UTF-8
};

// Emits aboutToShow before reading the actions, since a menu may fill or update them only then.
// Submenus recurse with the caption extended. Only actions carrying a keltoCommandId property
// become items, so actions without one are passed over.
void Collect(QMenu* menu, const std::string& path, std::vector<Item>& items) {
  emit menu->aboutToShow();
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    const std::string caption = path + " › " + a->text().remove('&').toStdString();
    if (QMenu* sub = a->menu()) {
      Collect(sub, caption, items);
    } else if (a->property("keltoCommandId").isValid()) {
      items.push_back({a, menu, a->property("keltoCommandId").toInt(), caption});
    }
  }
}

// Five rounds of event processing let posted events and deferred closes run before the next step
// looks at the windows.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

std::vector<std::string> WalkEveryMenuItem(QMainWindow* window, const MenuWalk& walk) {
  std::vector<std::string> faults;
  std::set<std::string> seen;
  std::string current;
  // Keeps one copy of each text per item, so a fault the closer sees on every tick is reported
  // once.
  const auto fault = [&](const std::string& text) {
    if (seen.insert(current + ": " + text).second) faults.push_back(current + ": " + text);
  };
  // What a choice opens modally is closed as the user's Esc would close it.
  QTimer closer;
  // Every 15 ms, even inside a command's own modal loop, the closer takes the innermost thing
  // first: a popup, else a message box (its texts checked before closing), else a platform dialog
  // by Cancel, else any other QDialog by reject.
  closer.setInterval(15);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();  // a popup menu a command opened, as Esc closes it
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      for (const QString& t : {box->text(), box->windowTitle()}) {
        const std::string why = ForeignText(t.toStdString());
        if (!why.empty()) fault("a box text " + why + ": \"" + t.toStdString() + "\"");
      }
      box->done(0);
    } else if (platform::Dialog* d = platform::ActiveModalDialog()) {
      d->EndDialog(platform::kIdCancel);
    } else if (auto* other = qobject_cast<QDialog*>(modal)) {
      other->reject();
    }
  });
  closer.start();
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // Fires only when a choice has not finished within hangMs. It prints the item, and the stack
  // when sanitizer headers exist, then exits with code 3 without unwinding, because a stuck modal
  // loop would never return control to the test.
  QObject::connect(&watchdog, &QTimer::timeout, [&current] {
    std::fprintf(stderr, "the menu walk hangs in \"%s\"; where it waits:\n", current.c_str());
#ifdef KELTO_HAS_SANITIZER_STACK
    __sanitizer_print_stack_trace();
#endif
    std::fflush(stderr);
    std::_Exit(3);
  });

  std::vector<Item> items;
  for (QAction* top : window->menuBar()->actions())
    if (QMenu* menu = top->menu()) Collect(menu, top->text().remove('&').toStdString(), items);
  if (items.empty()) faults.push_back("the menu bar has no items");
  if (walk.chosen) *walk.chosen = 0;
  std::vector<std::pair<double, std::string>> slowest;  // seconds, item
  for (const Item& item : items) {
    // Skipped and disabled items are neither counted in `chosen` nor timed.
    if (walk.skip.count(item.id)) continue;
    const auto started = std::chrono::steady_clock::now();
    emit item.menu->aboutToShow();
    if (!item.action->isEnabled()) continue;
    current = item.caption + " (" + std::to_string(item.id) + ")";
    watchdog.start(walk.hangMs);
    if (walk.chosen) ++*walk.chosen;
    static const bool trace = std::getenv("KELTO_MENU_WALK_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "menu walk: %s\n", current.c_str());
    item.action->trigger();
    Settle();
    // Dialogs left open beside the window (modeless lists) close by their
    // close box; a command waiting for picks in the view ends with Esc.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w) && w->isVisible()) w->close();
    Settle();
    // Esc goes to the central widget only when the walk asks for it, after dialogs are closed, so
    // a command still waiting for picks in the view ends.
    if (QWidget* view = window->centralWidget(); view && walk.escapeInView) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(view, &press);
    }
    Settle();
    if (walk.afterEach) walk.afterEach();
    watchdog.stop();
    // The window is shown again so the remaining items still run against a visible main window.
    if (!window->isVisible()) {
      fault("the main window closed");
      window->show();
    }
    slowest.emplace_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), current);
    const std::string why = ForeignText(window->windowTitle().toStdString());
    if (!why.empty()) fault("the window title " + why + ": \"" + window->windowTitle().toStdString() + "\"");
  }
  // The slowest items, for whoever keeps the walk within its time.
  std::sort(slowest.rbegin(), slowest.rend());
  // After the descending sort, the first five entries are the slowest choices.
  for (std::size_t i = 0; i < slowest.size() && i < 5; ++i)
    std::fprintf(stderr, "menu walk: %.1f s in %s\n", slowest[i].first, slowest[i].second.c_str());
  return faults;
}

}  // namespace testsupport
