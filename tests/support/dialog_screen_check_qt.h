#pragma once
// Every dialog of a program, once, on the desktop backend at the smallest
// screen the programs are made for: what keeps a dialog from being used whole
// on that screen, and which dialog classes the sources hold, so that a test
// can tell when a new class is missing from its table.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"

class QWidget;

namespace testsupport {

// The smallest screen the programs are made for.
inline constexpr int kSmallScreenWidth = 1366;
inline constexpr int kSmallScreenHeight = 768;

// Installs the desktop backend on an off-screen screen of that size. The
// screen is fixed when the process first makes its application, so call this
// before anything else of the process installs the desktop backend.
void InstallSmallScreenQtBackend(const char* program);

// Opens `dialog` modeless, looks at it and closes it. Each fault is one line:
// - two controls of one id, or the dialog refused or ended on opening;
// - a text (title, caption, item, column heading, menu) holding U+FFFD or
//   not surviving the round trip through code page 932;
// - the window reaching past the screen's available area;
// - a button that ends the dialog (OK, Cancel, 登録, ｷｬﾝｾﾙ, 終了 ...) out of
//   sight without scrolling;
// - a control, on any tab page, squashed below the size its content needs
//   or reaching outside its page or frame;
// - a message box or another dialog shown while it opened (closed again).
// The picture of the dialog as it opened is saved as artefacts/<picture>.
std::vector<std::string> DialogScreenFaults(platform::Dialog& dialog, const std::string& picture);

// Whether `w` shows whole in the dialog window without scrolling: inside the
// window and inside every scrolling viewport it lies in.
bool WidgetInSight(QWidget* window, QWidget* w);

// The class of a dialog object, without its namespaces ("CToolSelectDlg").
std::string DialogClassName(const platform::Dialog& dialog);

// The classes under `folder` (headers and sources) that derive from
// platform::Dialog, directly or through other such classes, each with the
// file that declares it; and the bases among them (classes others derive from).
struct DialogClassScan {
  std::map<std::string, std::filesystem::path> classes;
  std::map<std::string, std::vector<std::string>> derived;  // base -> classes that derive from it
};
DialogClassScan ScanDialogClasses(const std::filesystem::path& folder);

// One entry of a program's table of dialogs: a name for the picture and the
// dialog made as the program makes it.
struct DialogEntry {
  std::string name;
  std::function<std::unique_ptr<platform::Dialog>()> make;
  // Buttons the click pass leaves alone: those that wait for a machine by
  // design (a reception waits for the tape's end).
  std::set<int> notClicked = {};
};

// Whether a text the system shows (a box, a title) is English of its own or
// names something internal (a routine, a C++ identifier, "NOT BUILT"): the
// reason, or empty when the text is the interface's Japanese. File names,
// codes and numbers within a Japanese text are not English.
std::string ForeignText(const std::string& utf8);

// Clicks each push button of the dialog `entry` makes once through its
// widget, those that close it (OK, Cancel, 登録, ｷｬﾝｾﾙ, 終了 ...) last; a
// button that ended the dialog is followed by a fresh dialog for the next.
// Boxes, choosers and dialogs a click opens are closed as Esc would close
// them. Each fault is one line: a window other than the dialog's own (the
// stand-in main window `mainWindow`) closed or hidden by a click, a box text
// that ForeignText finds fault with. A crash ends the test under the
// sanitizers.
// `afterClick`, when given, runs after each click (a test ends there what a
// click started outside the process, such as the companion program).
std::vector<std::string> ButtonClickFaults(const DialogEntry& entry, QWidget& mainWindow,
                                           const std::function<void()>& afterClick = {});

// ButtonClickFaults for the entries of the table whose index is `shard`
// modulo `shards` (the table split over several test cases run in parallel).
void ClickEveryButton(const std::vector<DialogEntry>& table, int shard, int shards,
                      const std::function<void()>& afterClick = {});

// Runs every entry through DialogScreenFaults (as a test failure per fault)
// and fails for each dialog class of `sourceFolder` that no entry makes, nor
// any class that derives from it.
void CheckEveryDialog(const std::vector<DialogEntry>& table, const std::filesystem::path& sourceFolder);

}  // namespace testsupport
