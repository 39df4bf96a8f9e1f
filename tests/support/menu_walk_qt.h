#pragma once
// Every item of a program's menus chosen once, as a user would, on the
// desktop backend: whatever a choice opens is closed again (a box or a
// chooser as Esc closes it, a dialog with Cancel, a dialog left open by its
// close box), and what the program said is looked at.
#include <functional>
#include <set>
#include <string>
#include <vector>

class QMainWindow;

namespace testsupport {

struct MenuWalk {
  // Command ids left out (those that end the program by design).
  std::set<int> skip;
  // Runs after each choice has been closed again (a test ends there what
  // the choice started outside the process, or takes the view back to idle).
  std::function<void()> afterEach;
  // After each choice, Esc in the view ends a command left waiting for
  // picks (for a program whose Esc does not close its window when idle).
  bool escapeInView = false;
  // When set, receives how many items were chosen.
  int* chosen = nullptr;
  // A choice still running after this long stops the test program, naming it.
  int hangMs = 120000;
};

// Chooses every enabled item of the window's menu bar once, in menu order
// (the menus are brought up to date before each choice, as opening them
// does). Each fault is one line naming the item: the main window closed or
// hidden, a box text or the window title in English or naming something
// internal (ForeignText). A crash ends the test under the sanitizers.
std::vector<std::string> WalkEveryMenuItem(QMainWindow* window, const MenuWalk& walk);

}  // namespace testsupport
