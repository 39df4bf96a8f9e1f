#pragma once
// Every dialog of a program, once, on the desktop backend at the smallest
// screen the programs are made for: what keeps a dialog from being used whole
// on that screen, and which dialog classes the sources hold, so that a test
// can tell when a new class is missing from its table.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"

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
};

// Runs every entry through DialogScreenFaults (as a test failure per fault)
// and fails for each dialog class of `sourceFolder` that no entry makes, nor
// any class that derives from it.
void CheckEveryDialog(const std::vector<DialogEntry>& table, const std::filesystem::path& sourceFolder);

}  // namespace testsupport
