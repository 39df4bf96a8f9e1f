/*
 * Checks the program's dialogs on a small off-screen screen. InstallSmallScreenQtBackend must run
 * first, so that the Qt backend starts with a screen of kSmallScreenWidth by kSmallScreenHeight.
 * DialogScreenFaults opens one dialog while a timer closes any box it shows, then checks its
 * texts, saves a picture, and checks that the window and its closing buttons fit and that controls
 * on every tab page get their needed size. ButtonClickFaults clicks every button, reopening the
 * dialog whenever it closes. CheckEveryDialog runs the screen check for each table entry and
 * compares the classes made against the Dialog subclasses found by scanning the sources. Each
 * check collects its findings in a Faults list.
 */
#include "tests/support/dialog_screen_check_qt.h"

#include <cxxabi.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <typeinfo>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/qt/qt_dialog_host.h"
#include "platform/text.h"
#include "tests/support/dialog_picture_qt.h"
#include "tests/support/test_support.h"

namespace testsupport {

namespace {

using platform::ControlKind;
using platform::ControlState;

// The off-screen platform's screens come from a file of its own.
fs::path WriteScreenFile() {
  // The file lies in the build folder. Its one screen is kSmallScreenWidth by kSmallScreenHeight
  // at 96 dpi with a device pixel ratio of 1.
  const fs::path file = BinaryFolder() / "small_screen.json";
  std::ostringstream json;
  json << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": )" << kSmallScreenWidth
       << R"(, "height": )" << kSmallScreenHeight << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  // Several test processes may write it at once: each renames a whole file.
  const fs::path part = file.string() + "." + std::to_string(::getpid());
  std::ofstream(part) << json.str();
  fs::rename(part, file);
  return file;
}

// Only these kinds are pressed by the click test or checked for sight; other controls are skipped.
bool IsButton(ControlKind k) {
  return k == ControlKind::PushButton || k == ControlKind::OwnerDrawButton || k == ControlKind::BitmapButton;
}

// Whether a button ends the dialog: OK, Cancel, or one captioned as the
// dialogs caption their closing buttons.
bool EndsTheDialog(const ControlState& c) {
  if (c.decl.id == platform::kIdOk || c.decl.id == platform::kIdCancel) return true;
  std::string caption = platform::Cp932ToUtf8(c.text);
  // Both ASCII and full-width spaces are removed, so a caption spaced out for looks still matches
  // the set as a whole word.
  for (const std::string blank : {" ", "　"}) {
    for (std::size_t at; (at = caption.find(blank)) != std::string::npos;) caption.erase(at, blank.size());
  }
  static const std::set<std::string> kClosing = {"登録", "ｷｬﾝｾﾙ", "キャンセル", "取消", "終了", "閉じる",
                                                 "OK",   "Ok",     "CANCEL",     "Cancel"};
  return kClosing.count(caption) != 0;
}

// Whether `w` shows whole without scrolling: inside the window and inside
// every scrolling viewport it lies in.
bool InSight(QWidget* window, QWidget* w) {
  if (!w->isVisible()) return false;
  // Walks from the widget's parent up to the window. At each ancestor that is a scroll area's
  // viewport, the widget's rectangle, mapped into that viewport, must lie wholly inside it. A
  // button scrolled out of view therefore counts as out of sight even when it lies inside the
  // window.
  for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(a->parentWidget());
    if (area && area->viewport() == a && !a->rect().contains(QRect(w->mapTo(a, QPoint(0, 0)), w->size())))
      return false;
  }
  // Last, the whole rectangle must lie inside the window's client rectangle.
  return window->rect().contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
}

// Collects the fault lines of one dialog, each prefixed with its name and template id. A text met
// again, for example on every tab page or after every click, is kept only once, in the order first
// seen.
class Faults {
 public:
  explicit Faults(std::string who) : who_(std::move(who)) {}
  void Add(const std::string& text) {
    if (seen_.insert(text).second) lines_.push_back(who_ + ": " + text);
  }
  void Text(const std::string& cp932, const std::string& where) {
    const std::string utf8 = platform::Cp932ToUtf8(cp932);
    // U+FFFD marks bytes that the code page could not map. A text without it must still convert
    // back to the same CP932 bytes; only the first of the two faults is reported.
    if (utf8.find("\xEF\xBF\xBD") != std::string::npos)
      Add(where + " holds U+FFFD: \"" + utf8 + "\"");
    else if (platform::Utf8ToCp932(utf8) != cp932)
      Add(where + " does not survive the round trip through code page 932: \"" + utf8 + "\"");
  }
  std::vector<std::string> Lines() const { return lines_; }

 private:
  std::string who_;
  std::set<std::string> seen_;
  std::vector<std::string> lines_;
};

void MenuTexts(const std::vector<platform::MenuItem>& items, Faults& faults) {
  for (const platform::MenuItem& m : items) {
    faults.Text(m.caption, "menu item " + std::to_string(m.commandId));
    // Submenus are checked to any depth.
    MenuTexts(m.items, faults);
  }
}

void ControlTexts(const platform::Dialog& dialog, Faults& faults) {
  faults.Text(dialog.Title(), "the title");
  MenuTexts(dialog.MenuBar(), faults);
  for (const ControlState& c : dialog.Controls()) {
    const std::string where = "control " + std::to_string(c.decl.id);
    faults.Text(c.decl.caption, where + "'s caption");
    faults.Text(c.text, where + "'s text");
    for (const std::string& item : c.items) faults.Text(item, where + "'s item");
    for (const platform::ListColumn& column : c.columns) faults.Text(column.caption, where + "'s column heading");
    for (const auto& row : c.rows)
      for (const std::string& cell : row) faults.Text(cell, where + "'s cell");
  }
}

// A hidden field leaves no label standing beside nothing.
void LabelBesideHiddenField(const ControlState& c, QDialog* window, Faults& faults) {
  QWidget* w = ControlWidget(window, c.decl.id);
  // Only a control laid out in column 1 of a QGridLayout is checked. The item in column 0 of the
  // same row is the candidate label, and a control in any other place is left alone.
  auto* grid = w && w->parentWidget() ? qobject_cast<QGridLayout*>(w->parentWidget()->layout()) : nullptr;
  const int index = grid ? grid->indexOf(w) : -1;
  if (index < 0) return;
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  QLayoutItem* beside = column == 1 ? grid->itemAtPosition(row, 0) : nullptr;
  auto* label = beside ? qobject_cast<QLabel*>(beside->widget()) : nullptr;
  if (label && label->isVisibleTo(window))
    faults.Add("the label \"" + label->text().toStdString() + "\" stands beside the hidden control " +
               std::to_string(c.decl.id));
}

// The controls on the tab pages shown now: each gets the size its content
// needs and lies within its page or frame.
void ControlPlaces(const platform::Dialog& dialog, QDialog* window, Faults& faults) {
  for (const ControlState& c : dialog.Controls()) {
    // A hidden control is checked only for a label left standing beside it and is skipped after
    // that.
    if (c.decl.id != -1 && !c.visible) LabelBesideHiddenField(c, window, faults);
    if (c.decl.id == -1 || !c.visible) continue;
    QWidget* w = ControlWidget(window, c.decl.id);
    if (!w) {
      faults.Add("control " + std::to_string(c.decl.id) + " has no widget");
      continue;
    }
    // isVisibleTo is false for a control on a tab page not shown now; DialogScreenFaults shows
    // each page in turn.
    if (!w->isVisibleTo(window)) continue;  // on a page not shown now
    const QSize needs = w->minimumSizeHint();
    const std::string what = "control " + std::to_string(c.decl.id) + " \"" + platform::Cp932ToUtf8(c.text) + "\"";
    // A hint of zero or less in one direction sets no need in that direction.
    if ((needs.width() > 0 && w->width() < needs.width()) || (needs.height() > 0 && w->height() < needs.height()))
      faults.Add(what + " is squashed to " + std::to_string(w->width()) + " x " + std::to_string(w->height()) +
                 " (needs " + std::to_string(needs.width()) + " x " + std::to_string(needs.height()) + ")");
    // The geometry is in parent coordinates, so it is compared with the parent's own rectangle.
    if (w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry()))
      faults.Add(what + " reaches outside its page or frame");
  }
}

// Closes what a dialog shows while it opens, and tells of it.
class OpeningWatch {
 public:
  // Every 20 ms of event processing, closes a message box or another modal platform dialog and
  // records it as a fault. The lambda holds references to the dialog and faults, so the watch must
  // be destroyed before they are.
  OpeningWatch(platform::Dialog& dialog, Faults& faults) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [&dialog, &faults] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        faults.Add("a message box was shown: \"" + box->text().toStdString() + "\"");
        box->done(0);
      } else if (platform::Dialog* other = platform::ActiveModalDialog(); other && other != &dialog) {
        faults.Add("dialog " + std::to_string(other->TemplateId()) + " was opened");
        other->EndDialog(platform::kIdCancel);
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

// The derivations "class Name [final] : public [ns::]Base" of a source text.
std::vector<std::pair<std::string, std::string>> Derivations(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> found;
  std::size_t at = 0;
  const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
  const auto skipBlanks = [&text](std::size_t i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
  };
  const auto word = [&](std::size_t& i) {
    i = skipBlanks(i);
    const std::size_t start = i;
    while (i < text.size() && isName(text[i])) ++i;
    return text.substr(start, i - start);
  };
  // Each "class " found starts a try, and `at` moves past it before any continue, so the loop
  // always advances. Forward declarations, qualified names and "enum class E : int" are passed
  // over, because no "public" follows the colon. Only the first public base counts, and a
  // qualified base keeps its last part: "platform::Dialog" gives "Dialog".
  while ((at = text.find("class ", at)) != std::string::npos) {
    std::size_t i = at + 6;
    at = i;
    std::string name = word(i);
    if (name.empty() || name.find(':') != std::string::npos) continue;
    std::size_t j = i;
    if (word(j) == "final") i = j;
    i = skipBlanks(i);
    if (i >= text.size() || text[i] != ':') continue;
    ++i;
    if (word(i) != "public") continue;
    std::string base = word(i);
    const std::size_t colon = base.rfind("::");
    if (colon != std::string::npos) base = base.substr(colon + 2);
    found.emplace_back(std::move(name), std::move(base));
  }
  return found;
}

}  // namespace

void InstallSmallScreenQtBackend(const char* program) {
  const std::string platformSpec = "offscreen:configfile=" + WriteScreenFile().string();
  // Overwriting here matters: InstallOffscreenQtBackend sets plain "offscreen" without
  // overwriting, so this spec with the screen file is the one that stays.
  setenv("QT_QPA_PLATFORM", platformSpec.c_str(), 1);
  InstallOffscreenQtBackend(program);
}

std::vector<std::string> DialogScreenFaults(platform::Dialog& dialog, const std::string& picture) {
  Faults faults(DialogClassName(dialog) + " (" + std::to_string(dialog.TemplateId()) + ")");
  // A non-zero result is an id shared by two controls.
  if (const int id = dialog.DuplicateControlId()) faults.Add("two controls have the id " + std::to_string(id));
  {
    // The watch lives only while the dialog is created and settled; it closes nothing during the
    // later checks.
    OpeningWatch watch(dialog, faults);
    if (!dialog.CreateModeless()) {
      faults.Add("the dialog was refused");
      return faults.Lines();
    }
    SettleQt();
  }
  QDialog* window = platform::qt::DialogWindow(dialog);
  // If the dialog ended while opening or shows no window, nothing further can be checked, so its
  // window is destroyed and the faults found so far are returned.
  if (dialog.HasEnded() || !window || !window->isVisible()) {
    faults.Add("the dialog ended as it opened");
    dialog.DestroyWindow();
    return faults.Lines();
  }
  ControlTexts(dialog, faults);
  SavePicture(window->grab(), picture);

  // The available geometry leaves out reserved screen areas, and the frame geometry includes the
  // title bar, so the whole window must fit the usable screen.
  const QRect area = window->screen()->availableGeometry();
  const QRect outer = window->frameGeometry();
  if (!area.contains(outer))
    faults.Add("the window (" + std::to_string(outer.width()) + " x " + std::to_string(outer.height()) + " at " +
               std::to_string(outer.left()) + "," + std::to_string(outer.top()) + ") reaches past the screen");

  // Closing buttons inside a group box or tab control are not checked; only those placed directly
  // in the dialog must be in sight.
  std::set<int> containers;
  for (const ControlState& c : dialog.Controls())
    if (c.decl.kind == ControlKind::GroupBox || c.decl.kind == ControlKind::TabControl) containers.insert(c.decl.id);
  for (const ControlState& c : dialog.Controls()) {
    if (!IsButton(c.decl.kind) || !c.visible || containers.count(c.decl.group) || !EndsTheDialog(c)) continue;
    QWidget* w = ControlWidget(window, c.decl.id);
    if (!w || !InSight(window, w))
      faults.Add("the button \"" + platform::Cp932ToUtf8(c.text) + "\" (" + std::to_string(c.decl.id) +
                 ") is out of sight");
  }

  // Every page of every tab control, shown in turn without telling the dialog.
  ControlPlaces(dialog, window, faults);
  // The current page was checked just above, and each page is then checked in turn. The signal
  // blocker keeps currentChanged from reaching the dialog's own tab handling, and the page first
  // shown is restored the same way. A repeated fault is dropped by Faults.
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    const int shown = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(page);
      }
      SettleQt();
      ControlPlaces(dialog, window, faults);
    }
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(shown);
  }
  dialog.DestroyWindow();
  SettleQt();
  return faults.Lines();
}

std::string DialogClassName(const platform::Dialog& dialog) {
  const char* mangled = typeid(dialog).name();
  int status = 0;
  // The demangled name is freed here; when demangling fails, the mangled name stands. The
  // namespace is cut off, so "app::ToolDialog" gives "ToolDialog".
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

DialogClassScan ScanDialogClasses(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> bases;  // class, base
  std::map<std::string, fs::path> files;
  // Scans every .h and .cpp below the folder. A class's file is the first one it is seen in, given
  // relative to the folder's parent.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path& p = entry.path();
    if (p.extension() != ".h" && p.extension() != ".cpp") continue;
    for (auto& [name, base] : Derivations(ReadFileBytes(p))) {
      files.emplace(name, fs::relative(p, folder.parent_path()));
      bases.emplace_back(std::move(name), std::move(base));
    }
  }
  DialogClassScan scan;
  std::set<std::string> dialogs = {"Dialog"};
  // Repeats until a full pass adds no class, so a chain of derivations is found whatever order the
  // files come in. With B : A seen before A : Dialog, the first pass adds A and the second adds B.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, base] : bases) {
      if (!dialogs.count(base) || dialogs.count(name)) continue;
      dialogs.insert(name);
      scan.classes[name] = files[name];
      grew = true;
    }
  }
  // Derived lists link only scanned dialog classes; "Dialog" itself is never a key.
  for (const auto& [name, base] : bases)
    if (scan.classes.count(name) && scan.classes.count(base)) scan.derived[base].push_back(name);
  return scan;
}

bool WidgetInSight(QWidget* window, QWidget* w) { return window && w && InSight(window, w); }

// Returns an empty string when the text may be shown, or else the reason it may not. Whole texts
// in kGiven pass as they are. Tokens holding a slash or backslash, or ending in an extension of
// one to four characters such as "out.@@@", are dropped before the checks.
std::string ForeignText(const std::string& utf8) {
  // Texts of the system that the programs show as they were given.
  static const std::set<std::string> kGiven = {"QUP_Win::只今実行出来ません"};
  for (const std::string& given : kGiven)
    if (utf8.find(given) != std::string::npos) return {};
  // Paths and file names are the user's or the data's own words.
  QString text;
  for (const QString& token : QString::fromStdString(utf8).split(QRegularExpression(QStringLiteral(R"(\s+)")))) {
    static const QRegularExpression fileName(QStringLiteral(R"([/\\]|\.[A-Za-z0-9@]{1,4}$)"));
    if (!fileName.match(token).hasMatch()) text += token + ' ';
  }
  // Flags an internal name: "NOT BUILT", a scoped name like "Foo::b", a snake_case word, a word
  // with two or more capitalised parts such as "ToolTable", or a call like "name()".
  static const QRegularExpression internal(
      QStringLiteral(R"((NOT BUILT|[A-Za-z_]\w*::\w|\b[a-z]+_[a-z_]+\b|\b[A-Z][a-z]+[A-Z][a-z]+\w*\b|\b\w+\(\)))"));
  if (const auto m = internal.match(text); m.hasMatch())
    return "names something internal (\"" + m.captured(1).toStdString() + "\")";
  // English: two words of letters in a row, one of them a word that only a
  // sentence has (names, codes and units do not).
  static const std::set<QString> kSentenceWords = {
      "the",   "not",    "does",  "cannot", "is",   "was",  "are",   "of",     "to",     "no",   "has",
      "be",    "with",   "could", "failed", "exist", "error", "file", "folder", "found", "open", "write",
      "read",  "saved",  "drawing", "program", "unknown", "invalid", "missing", "and", "or", "for", "this"};
  static const QRegularExpression words(QStringLiteral(R"(\b([A-Za-z]{2,})\s+([A-Za-z]{2,})\b)"));
  // Matches do not overlap. "File not found" matches "File not" first, and "not" is a sentence
  // word, so it is English; "mm inch" has no such word and passes.
  for (auto it = words.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    if (kSentenceWords.count(m.captured(1).toLower()) || kSentenceWords.count(m.captured(2).toLower()))
      return "is English (\"" + m.captured(0).toStdString() + "\")";
  }
  return {};
}

namespace {

bool ClosesTheDialog(const ControlState& c) { return EndsTheDialog(c); }

// Closes what a click opened, as Esc would, and notes the texts of boxes.
class ClickWatch {
 public:
  // Polls every 15 ms. A message box has its text and title checked with ForeignText and is then
  // closed; another platform dialog gets Cancel; any other modal QDialog, such as a file chooser,
  // is rejected. It holds the caller's pointer by reference, so it follows the dialog after
  // ButtonClickFaults makes a new one.
  ClickWatch(platform::Dialog*& dialog, Faults& faults) {
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, [&dialog, &faults] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        for (const QString& t : {box->text(), box->windowTitle()}) {
          const std::string why = ForeignText(t.toStdString());
          if (!why.empty()) faults.Add("a box text " + why + ": \"" + t.toStdString() + "\"");
        }
        box->done(0);
      } else if (platform::Dialog* other = platform::ActiveModalDialog(); other && other != dialog) {
        other->EndDialog(platform::kIdCancel);
      } else if (auto* chooser = qobject_cast<QDialog*>(modal)) {
        chooser->reject();
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

}  // namespace

std::vector<std::string> ButtonClickFaults(const DialogEntry& entry, QWidget& mainWindow,
                                           const std::function<void()>& afterClick) {
  std::unique_ptr<platform::Dialog> owned = entry.make();
  platform::Dialog* dialog = owned.get();
  Faults faults(DialogClassName(*dialog) + " (" + std::to_string(dialog->TemplateId()) + ")");
  // The buttons in table order, those that close the dialog last.
  std::vector<int> order, closing;
  // Buttons without an id, and those the entry lists as not clicked, are left out.
  for (const ControlState& c : dialog->Controls()) {
    if (!IsButton(c.decl.kind) || c.decl.id == -1 || entry.notClicked.count(c.decl.id)) continue;
    (ClosesTheDialog(c) ? closing : order).push_back(c.decl.id);
  }
  // Closing buttons keep their table order except that Cancel moves last: Cancel, OK becomes OK,
  // Cancel.
  std::stable_partition(closing.begin(), closing.end(), [](int id) { return id != platform::kIdCancel; });
  order.insert(order.end(), closing.begin(), closing.end());

  ClickWatch watch(dialog, faults);
  bool open = false;
  for (int id : order) {
    // Before each click, a dialog that has ended or closed is destroyed and remade from the entry,
    // so each button is clicked on an open dialog. If creation fails, the faults found so far are
    // returned.
    if (!open || dialog->HasEnded() || !dialog->IsOpen()) {
      if (open) {
        dialog->DestroyWindow();
        SettleQt();
        owned = entry.make();
        dialog = owned.get();
      }
      if (!dialog->CreateModeless()) return faults.Lines();
      SettleQt();
      open = true;
    }
    QDialog* window = platform::qt::DialogWindow(*dialog);
    auto* button = window ? qobject_cast<QAbstractButton*>(ControlWidget(window, id)) : nullptr;
    // A button that is missing, disabled or hidden is skipped without a fault.
    if (!button || !button->isEnabled() || !button->isVisibleTo(window)) continue;
    button->click();
    SettleQt();
    if (afterClick) afterClick();
    if (!mainWindow.isVisible())
      faults.Add("the button " + std::to_string(id) + " \"" + button->text().toStdString() +
                 "\" closed the main window");
    // The main window is shown again, so a later click that closes it is caught too.
    mainWindow.show();
  }
  if (dialog->IsOpen()) dialog->DestroyWindow();
  SettleQt();
  return faults.Lines();
}

// Entry i goes to shard i % shards; with 4 shards, shard 1 checks entries 1, 5, 9 and so on.
// shards must be positive.
void ClickEveryButton(const std::vector<DialogEntry>& table, int shard, int shards,
                      const std::function<void()>& afterClick) {
  // Stands in as the main window that no click may close.
  QMainWindow main;
  main.setWindowTitle(QStringLiteral("main"));
  main.resize(400, 300);
  main.show();
  SettleQt();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<int>(i % static_cast<std::size_t>(shards)) != shard) continue;
    SCOPED_TRACE(table[i].name);
    for (const std::string& fault : ButtonClickFaults(table[i], main, afterClick)) ADD_FAILURE() << fault;
  }
}

void CheckEveryDialog(const std::vector<DialogEntry>& table, const fs::path& sourceFolder) {
  std::set<std::string> made;
  for (const DialogEntry& entry : table) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<platform::Dialog> dialog = entry.make();
    ASSERT_NE(dialog, nullptr);
    made.insert(DialogClassName(*dialog));
    for (const std::string& fault : DialogScreenFaults(*dialog, "every_dialog/" + entry.name + ".png"))
      ADD_FAILURE() << fault;
  }
  const DialogClassScan scan = ScanDialogClasses(sourceFolder);
  EXPECT_FALSE(scan.classes.empty()) << sourceFolder;
  // A base class is made when a class derived from it is.
  std::function<bool(const std::string&)> covered = [&](const std::string& name) {
    if (made.count(name)) return true;
    auto d = scan.derived.find(name);
    if (d == scan.derived.end()) return false;
    for (const std::string& child : d->second)
      if (covered(child)) return true;
    return false;
  };
  for (const auto& [name, file] : scan.classes)
    EXPECT_TRUE(covered(name)) << "the dialog class " << name << " (" << file.string()
                               << ") is made by no entry of this table: add it";
}

}  // namespace testsupport
