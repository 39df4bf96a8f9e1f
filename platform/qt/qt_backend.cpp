/*
 * Implements the platform layer's backend on Qt: the event loop, posted tasks, cursors, message
 * boxes, the file, folder, colour, font and printer choosers, and dialogs hosted in Qt windows.
 * Cursors registered by id live in a process-wide table that CursorFor reads. Each modeless dialog
 * is recorded with its owning frame, so CloseDialogsOwnedBy can find it; its host removes the
 * entry when it goes. InstallQtBackend creates the application object when needed, loads Japanese
 * texts for Qt's own dialogs, then installs the backend, OpenGL windows, printing and the
 * clipboard.
 */
#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QBitmap>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <map>
#include <string>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/qt/clipboard_qt.h"
#include "platform/qt/gl_window_qt.h"
#include "platform/qt/print_qt.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_frame.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_context.h"

namespace platform::qt {

namespace {

// A function-local static is built on first use, so cursors can be registered whatever the order
// of static initialisation.
std::map<int, QCursor>& Cursors() {
  static std::map<int, QCursor> cursors;
  return cursors;
}

// Modeless dialogs and the frames that own them.
std::map<Dialog*, const Frame*>& ModelessOwners() {
  static std::map<Dialog*, const Frame*> owners;
  return owners;
}

// Any value outside the listed shapes falls back to the arrow.
Qt::CursorShape ToShape(StandardCursor s) {
  switch (s) {
    case StandardCursor::Arrow:
      return Qt::ArrowCursor;
    case StandardCursor::Cross:
      return Qt::CrossCursor;
    case StandardCursor::Wait:
      return Qt::WaitCursor;
    case StandardCursor::IBeam:
      return Qt::IBeamCursor;
    case StandardCursor::Hand:
      return Qt::PointingHandCursor;
    case StandardCursor::SizeAll:
      return Qt::SizeAllCursor;
  }
  return Qt::ArrowCursor;
}

QWidget* ActiveParent() {
  // An open modal dialog is preferred over the active window, so boxes and choosers stack above
  // it. With neither, the parent is null and the chooser is a top-level window.
  return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

// The modeless host forgets its dialog in the owner table when it goes.
class ModelessHost final : public QtDialogHost {
 public:
  ModelessHost(Dialog& d, QWidget* parent) : QtDialogHost(d, parent), dialog_(d) {}
  // The entry is erased by dialog address, so CloseDialogsOwnedBy never reaches a dialog whose
  // host has gone.
  ~ModelessHost() override { ModelessOwners().erase(&dialog_); }

 private:
  Dialog& dialog_;
};

// Each filter becomes its name followed by its patterns in parentheses, separated by spaces, and
// the filters are joined by ";;". For example, a filter Text with *.txt and *.log gives "Text
// (*.txt *.log)".
QString FilterString(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const FileFilter& f : filters) {
    QStringList pats;
    for (const std::string& p : f.patterns) pats << ToQString(p);
    parts << QStringLiteral("%1 (%2)").arg(ToQString(f.name), pats.join(' '));
  }
  return parts.join(QStringLiteral(";;"));
}

class QtBackend final : public Backend {
 public:
  // Handles the events already pending and returns; it does not wait for more.
  void PumpMessages() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
  int RunEventLoop() override { return QApplication::exec(); }
  void QuitEventLoop(int code) override { QCoreApplication::exit(code); }
  void PostTask(std::function<void()> task) override {
    // A zero-delay single shot on the application object runs the task from the event loop, after
    // the events already queued.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(task));
  }
  Rect DesktopRect() const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return Backend::DesktopRect();
    const QRect g = screen->availableVirtualGeometry();
    // Qt's width and height become an exclusive right and bottom: a 1920 by 1040 area at 0,0 gives
    // 0, 0, 1920, 1040.
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
  void ShowWaitCursor(bool on) override {
    // Qt stacks override cursors, so each call with on must be matched by one with off.
    if (on)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
  void RegisterCursor(int id, StandardCursor shape) override { Cursors()[id] = QCursor(ToShape(shape)); }
  void RegisterCursor(int id, const Bitmap& image, Point hot, Color transparent) override {
    QPixmap pixmap = QPixmap::fromImage(ToQImage(image));
    pixmap.setMask(
        QBitmap::fromImage(ToQImage(image).createMaskFromColor(ToQColor(transparent).rgb(), Qt::MaskInColor)));
    // The hot spot is given in the image's pixels.
    Cursors()[id] = QCursor(pixmap, hot.x, hot.y);
  }
  bool Beep() override {
    QApplication::beep();
    return true;
  }

  std::unique_ptr<Frame> CreateFrame() override { return std::make_unique<QtFrame>(); }

  int RunModal(Dialog& dialog) override {
    // Attach hands ownership of the host to the dialog; h keeps a plain pointer so the host can be
    // recognised after Open.
    auto host = std::make_unique<QtDialogHost>(dialog, ActiveParent());
    QtDialogHost* h = host.get();
    dialog.Attach(std::move(host));
    dialog.Open();
    // (OnInit may have ended the dialog, or destroyed its window and host.)
    if (!dialog.HasEnded() && dialog.Host() == h) h->RunModal();
    // The end code is read from the dialog, whether OnInit or the modal loop ended it.
    return dialog.EndCode();
  }

  bool CreateModeless(Dialog& dialog, Frame* owner) override {
    QWidget* parent = nullptr;
    // Only a Qt frame supplies a parent window. Any other owner, or none, leaves the dialog
    // top-level, but it is still recorded under that owner.
    if (auto* f = dynamic_cast<QtFrame*>(owner)) parent = f->Window();
    auto host = std::make_unique<ModelessHost>(dialog, parent);
    QtDialogHost* h = host.get();
    dialog.Attach(std::move(host));
    // The dialog is recorded before Open, so the entry already exists while OnInit runs.
    ModelessOwners()[&dialog] = owner;
    dialog.Open();
    if (!dialog.HasEnded() && dialog.Host() == h) h->ShowModeless();
    return true;
  }

  int ShowMessageBox(const MessageBoxRequest& r) override {
    QMessageBox box(ActiveParent());
    box.setText(ToQString(r.text));
    // An empty caption falls back to the application's title.
    box.setWindowTitle(ToQString(r.caption.empty() ? ApplicationTitle() : r.caption));
    switch (r.icon) {
      case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
      case MessageIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
      case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
      case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
      case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    std::map<QAbstractButton*, int> answers;
    // Each added button is mapped to the answer id the caller expects, so the clicked button
    // translates straight back.
    auto add = [&](QMessageBox::StandardButton b, int answer) { answers[box.addButton(b)] = answer; };
    switch (r.buttons) {
      case MessageButtons::Ok:
        add(QMessageBox::Ok, kIdOk);
        break;
      case MessageButtons::OkCancel:
        // The comma operator adds the buttons in order, left to right.
        add(QMessageBox::Ok, kIdOk), add(QMessageBox::Cancel, kIdCancel);
        break;
      case MessageButtons::YesNo:
        add(QMessageBox::Yes, kIdYes), add(QMessageBox::No, kIdNo);
        break;
      case MessageButtons::YesNoCancel:
        add(QMessageBox::Yes, kIdYes), add(QMessageBox::No, kIdNo), add(QMessageBox::Cancel, kIdCancel);
        break;
    }
    box.exec();
    // A box closed without a button has no clicked button, which matches no entry and falls
    // through to the defaults below.
    auto it = answers.find(box.clickedButton());
    if (it != answers.end()) return it->second;
    // Closed without a button (Esc on a box without Cancel): OK for an OK
    // box, No for Yes/No, Cancel where there is one.
    switch (r.buttons) {
      case MessageButtons::Ok:
        return kIdOk;
      case MessageButtons::YesNo:
        return kIdNo;
      default:
        return kIdCancel;
    }
  }

  std::optional<std::string> ChooseFile(const FileChooserRequest& r) override {
    QString start = ToQString(r.folder);
    // The folder and file name are joined with a slash; with no folder, the file name alone is the
    // start.
    if (!r.fileName.empty()) start = start.isEmpty() ? ToQString(r.fileName) : start + '/' + ToQString(r.fileName);
    QFileDialog dlg(ActiveParent(), ToQString(r.title), start, FilterString(r.filters));
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.defaultExtension.empty()) dlg.setDefaultSuffix(ToQString(r.defaultExtension));
    // Cancelling, or accepting with nothing selected, gives no file; otherwise only the first
    // selected file is returned.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return FromQString(dlg.selectedFiles().front());
  }

  std::vector<std::string> ChooseFiles(const FileChooserRequest& r) override {
    QFileDialog dlg(ActiveParent(), ToQString(r.title), ToQString(r.folder), FilterString(r.filters));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    std::vector<std::string> chosen;
    // Cancelling returns an empty list.
    if (dlg.exec() != QDialog::Accepted) return chosen;
    for (const QString& file : dlg.selectedFiles()) chosen.push_back(FromQString(file));
    return chosen;
  }

  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initial) override {
    const QString dir = QFileDialog::getExistingDirectory(ActiveParent(), ToQString(title), ToQString(initial));
    // An empty path means the chooser was cancelled.
    if (dir.isEmpty()) return std::nullopt;
    return FromQString(dir);
  }

  std::optional<Color> ChooseColor(Color initial) override {
    const QColor c = QColorDialog::getColor(ToQColor(initial), ActiveParent());
    // An invalid colour means the chooser was cancelled.
    if (!c.isValid()) return std::nullopt;
    return FromQColor(c);
  }

  std::optional<Font> ChooseFont(const Font& initial) override {
    // The height's magnitude is used, so a negative height gives the same size as a positive one.
    const QFont start = ToQFont(initial, std::abs(initial.height));
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, start, ActiveParent());
    if (!ok) return std::nullopt;
    // Fields the dialog does not return keep their initial values.
    Font out = initial;
    out.face = FromQString(f.family());
    out.height =
        f.pixelSize() > 0 ? f.pixelSize() : static_cast<int>(f.pointSizeF() * 96.0 / 72.0 + 0.5);  // 96 dpi screen
    // Qt's weight value is stored as it is.
    out.weight = static_cast<int>(f.weight());
    out.italic = f.italic();
    out.underline = f.underline();
    return out;
  }

  std::optional<PrinterSetup> ChoosePrinter(const PrinterSetup& initial) override {
    QPrinter printer;
    if (!initial.printerName.empty()) printer.setPrinterName(ToQString(initial.printerName));
    printer.setPageOrientation(initial.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The dialog opens on the initial printer, orientation and copy count, with the count at least
    // 1.
    printer.setCopyCount(std::max(1, initial.copies));
    QPrintDialog dlg(&printer, ActiveParent());
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    // Only the printer's name, orientation and copies come back; every other field keeps its
    // default.
    PrinterSetup out;
    out.printerName = FromQString(printer.printerName());
    out.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    out.copies = printer.copyCount();
    return out;
  }

  std::unique_ptr<DeviceContext> CreateMemoryContext(Size size) override {
    return std::make_unique<RasterContext>(size, 0xFFFFFF);
  }
};

}  // namespace

QCursor CursorFor(int cursorId) {
  auto it = Cursors().find(cursorId);
  // An id that was never registered gets the arrow cursor.
  return it == Cursors().end() ? QCursor(Qt::ArrowCursor) : it->second;
}

void CloseDialogsOwnedBy(const Frame* owner) {
  // Matching dialogs are gathered before any is destroyed, so an erasure from the table during
  // DestroyWindow cannot disturb the walk.
  std::vector<Dialog*> owned;
  for (const auto& [dialog, o] : ModelessOwners())
    if (o == owner) owned.push_back(dialog);
  for (Dialog* d : owned) d->DestroyWindow();
}

namespace {

// The few texts of Qt's print dialog that its Japanese translations leave
// in English (the duplex choices and the page range), by their source text.
class RemainingJapanese final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // Reports itself as holding translations even though it loads no file.
  bool isEmpty() const override { return false; }
  // The context and plural count are ignored, so a listed source text is translated wherever it
  // appears.
  QString translate(const char*, const char* source, const char*, int) const override {
    static const std::map<std::string, const char*> kTexts = {
        {"Off", "なし"},
        {"Long side binding", "長辺とじ"},
        {"Short side binding", "短辺とじ"},
        {"Pages", "ページ指定"},
        {"Pages from", "ページ指定"},
    };
    const auto it = source ? kTexts.find(source) : kTexts.end();
    // An empty result lets Qt fall back to the other installed translators.
    return it == kTexts.end() ? QString() : QString::fromUtf8(it->second);
  }
};

}  // namespace

void InstallQtJapanese() {
  // The loaded translator is remembered, so later calls do nothing. Without an application object
  // nothing is installed, and a later call may try again.
  static QTranslator* installed = nullptr;
  if (installed || !QCoreApplication::instance()) return;
  // Parented to the application, which then owns it.
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Loads the Japanese qtbase file from Qt's translations folder. If no such file is found, the
  // translator is deleted and installed stays null.
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        folder)) {
    delete translator;
    return;
  }
  QCoreApplication::installTranslator(translator);
  // Installed after the loaded file, so Qt asks it first; texts it does not list fall through to
  // the qtbase translations.
  QCoreApplication::installTranslator(new RemainingJapanese(QCoreApplication::instance()));
  installed = translator;
}

void InstallQtBackend(int& argc, char** argv) {
  if (!QApplication::instance()) new QApplication(argc, argv);  // lives as long as the program
  // Depends on the application object created just above.
  InstallQtJapanese();
  InstallBackend(std::make_unique<QtBackend>());
  // The devices of the desktop: OpenGL windows, the system's printers and
  // PDF files, the system clipboard.
  InstallQtGlWindows();
  InstallQtPrinting();
  InstallQtClipboard();
}

std::unique_ptr<DeviceContext> CreateRasterContext(Size size, Color fill) {
  return std::make_unique<RasterContext>(size, fill);
}

bool SaveBitmapPng(const Bitmap& bitmap, const std::filesystem::path& file) {
  // An empty bitmap writes no file and gives false.
  if (bitmap.IsEmpty()) return false;
  return ToQImage(bitmap).save(QString::fromStdString(file.string()), "PNG");
}

}  // namespace platform::qt
