/*
 * Implements the print service on Qt: each Begin call returns a job that draws pages through a
 * raster context and is finished by EndDoc or Abort. Printer and PDF jobs share PagedJob, which
 * opens the painter with the first page and asks the device for each later one. The preview job
 * instead paints every page into an image of its own and shows the images in a preview dialog when
 * the document ends. Callers run StartPage, Page and EndPage for each page, then EndDoc once;
 * Abort, or the destructor, ends a job that was never finished.
 */
#include "platform/qt/print_qt.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <system_error>

#include "platform/qt/qt_text.h"
#include "platform/qt/raster_context.h"
#include "platform/recording_context.h"

namespace platform::qt {
namespace fs = std::filesystem;
namespace {

// Page capabilities come from the layout's paintable area, both in pixels at the given resolution
// and in millimetres, and the one dpi fills both dpiX and dpiY. For example, an A4 portrait layout
// with no margins at 150 dpi gives about 1240 by 1754 pixels and 210 by 297 mm.
PrinterCaps CapsOf(const QPageLayout& layout, int dpi, int copies) {
  PrinterCaps caps;
  caps.dpiX = caps.dpiY = dpi;
  QRect pixels = layout.paintRectPixels(dpi);
  caps.pagePixels = {pixels.width(), pixels.height()};
  QRectF mm = layout.paintRect(QPageLayout::Millimeter);
  caps.pageWidthMm = mm.width();
  caps.pageHeightMm = mm.height();
  caps.copies = copies;
  return caps;
}

// One document on a paged device (a printer or a PDF writer). The raster
// context, and with it the painter, opens with the first page: a painter
// that begins on a printer starts the document.
class PagedJob : public PrintJob {
 public:
  PagedJob(QPagedPaintDevice* device, PrinterCaps caps) : device_(device), caps_(caps) {}

  const PrinterCaps& Caps() const override { return caps_; }

  // Fails once the job has ended or while a page is open. The first page creates the context,
  // whose painter begins the document on the device. Each later page asks the device for a new
  // page; a refusal is recorded as the failure that EndDoc reports.
  bool StartPage() override {
    if (ended_ || pageOpen_) return false;
    if (!context_) {
      context_ = std::make_unique<RasterContext>(device_, caps_.pagePixels, /*isPrinter=*/true);
    } else if (!device_->newPage()) {
      failure_ = "プリンターが次のページを受け付けません";
      return false;
    }
    pageOpen_ = true;
    return true;
  }
  // Before the first page and after the end, drawing goes to a recording context of the page's
  // size. Between EndPage and the next StartPage the context remains, so drawing still lands on
  // the last page.
  DeviceContext& Page() override { return context_ ? static_cast<DeviceContext&>(*context_) : offPage_; }
  // Only counts the page. The device gets its next page in the following StartPage, so no blank
  // page trails the document.
  bool EndPage() override {
    if (!pageOpen_) return false;
    pageOpen_ = false;
    ++pages_;
    return true;
  }
  int PagesDone() const override { return pages_; }

 protected:
  // Ends the painter, which finishes the document on the device.
  void FinishPainting() {
    if (pageOpen_) EndPage();
    ended_ = true;
    // Destroying the context ends its painter and completes the document; subclasses release their
    // device only after this.
    context_.reset();
  }
  bool Ended() const { return ended_; }
  bool Painted() const { return pages_ > 0; }
  const std::string& Failure() const { return failure_; }

 private:
  QPagedPaintDevice* device_;
  PrinterCaps caps_;
  std::unique_ptr<RasterContext> context_;
  // Built from caps_, which is declared above it and so is already set when this runs.
  RecordingContext offPage_{caps_.pagePixels};  // drawing before the first page goes nowhere
  bool pageOpen_ = false;
  bool ended_ = false;
  int pages_ = 0;
  std::string failure_;
};

class PrinterJob final : public PagedJob {
 public:
  PrinterJob(std::unique_ptr<QPrinter> printer, PrinterCaps caps)
      : PagedJob(printer.get(), caps), printer_(std::move(printer)) {}
  // Abort does nothing once EndDoc has run, so destroying a finished job leaves its output alone.
  ~PrinterJob() override { Abort(); }

  PrintOutcome EndDoc() override {
    if (Ended()) return {PrintStatus::kFailed, "この印刷は終わっています"};
    bool painted = Painted();
    FinishPainting();
    // A failure recorded by StartPage wins over every other outcome. A document with no pages is a
    // success with a note; otherwise the printer's state decides.
    if (!Failure().empty()) return {PrintStatus::kFailed, Failure()};
    if (!painted) return {PrintStatus::kOk, "ページがないため印刷しませんでした"};
    if (printer_->printerState() == QPrinter::Error)
      return {PrintStatus::kFailed, "プリンター「" + printer_->printerName().toStdString() + "」がエラーを返しました"};
    return {};
  }
  void Abort() override {
    if (Ended()) return;
    // The print run is aborted before FinishPainting ends the painter.
    printer_->abort();
    FinishPainting();
  }

 private:
  std::unique_ptr<QPrinter> printer_;
};

// Writes to a temporary file beside the target and renames it over the
// target when the document is complete, so a failed or dropped job never
// leaves a broken file or destroys the previous one.
class PdfJob final : public PagedJob {
 public:
  PdfJob(std::unique_ptr<QPdfWriter> writer, PrinterCaps caps, fs::path temporary, fs::path target)
      : PagedJob(writer.get(), caps),
        writer_(std::move(writer)),
        temporary_(std::move(temporary)),
        target_(std::move(target)) {}
  ~PdfJob() override { Abort(); }

  PrintOutcome EndDoc() override {
    if (Ended()) return {PrintStatus::kFailed, "この印刷は終わっています"};
    bool painted = Painted();
    FinishPainting();
    writer_.reset();  // closes the file
    std::error_code ec;
    // A failed or empty document removes the temporary file and leaves any existing target
    // untouched.
    if (!Failure().empty() || !painted) {
      fs::remove(temporary_, ec);
      if (!Failure().empty()) return {PrintStatus::kFailed, target_.string() + ": " + Failure()};
      return {PrintStatus::kOk, "ページがないため印刷しませんでした"};
    }
    // With an error code, file_size reports a failure through ec and returns the all-ones value
    // rather than zero, hence the separate check. An empty file also counts as a failed write.
    if (fs::file_size(temporary_, ec) == 0 || ec) {
      fs::remove(temporary_, ec);
      return {PrintStatus::kFailed, target_.string() + "：PDF ファイルを書けません"};
    }
    // rename replaces an existing target in one step, so the previous file stays until the new one
    // is complete.
    fs::rename(temporary_, target_, ec);
    if (ec) {
      // A separate code keeps ec's message for the returned outcome.
      std::error_code ignored;
      fs::remove(temporary_, ignored);
      return {PrintStatus::kFailed, target_.string() + ": " + ec.message()};
    }
    return {};
  }
  // The order matters: the painter ends, then the writer closes the file, and only then is the
  // partial file removed.
  void Abort() override {
    if (Ended()) return;
    FinishPainting();
    writer_.reset();
    std::error_code ec;
    fs::remove(temporary_, ec);
  }

 private:
  std::unique_ptr<QPdfWriter> writer_;
  fs::path temporary_;
  fs::path target_;
};

// The preview: each page is an image; when the document ends, the preview
// dialog shows them on the printer's pages and may print them.
class PreviewJob final : public PrintJob {
 public:
  PreviewJob(PrinterCaps caps, std::string name) : caps_(caps), name_(std::move(name)) {}

  const PrinterCaps& Caps() const override { return caps_; }
  bool StartPage() override {
    // Only one page may be open at a time. Each page appends a white image at least 1 by 1 pixels,
    // so a zero page size still gives a valid image.
    if (ended_ || page_) return false;
    images_.emplace_back(std::max(1, caps_.pagePixels.cx), std::max(1, caps_.pagePixels.cy), QImage::Format_RGB32);
    images_.back().fill(Qt::white);
    // StartPage refuses while a page is open, so nothing is appended to images_ while this context
    // lives, and its pointer to the last image stays valid.
    page_ = std::make_unique<RasterContext>(&images_.back(), caps_.pagePixels, /*isPrinter=*/true);
    return true;
  }
  DeviceContext& Page() override { return page_ ? static_cast<DeviceContext&>(*page_) : offPage_; }
  bool EndPage() override {
    if (!page_) return false;
    page_.reset();
    return true;
  }
  // The open page's image is already in images_, so it is left out of the count: two finished
  // pages plus one open page gives 2.
  int PagesDone() const override { return static_cast<int>(images_.size()) - (page_ ? 1 : 0); }
  PrintOutcome EndDoc() override {
    if (ended_) return {PrintStatus::kFailed, "この印刷は終わっています"};
    // A page still open is closed and kept, so it appears in the preview.
    page_.reset();
    ended_ = true;
    if (images_.empty()) return {PrintStatus::kOk, "ページがないため印刷しませんでした"};
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ToQString(name_));
    QPrintPreviewDialog dialog(&printer);
    // The dialog calls this whenever it needs the pages, both for its preview and for printing.
    // Each image is stretched to the printer's viewport, and every page after the first asks for a
    // new page.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this](QPrinter* target) {
      QPainter painter(target);
      const QRect page = painter.viewport();
      for (std::size_t i = 0; i < images_.size(); ++i) {
        if (i > 0) target->newPage();
        painter.drawImage(page, images_[i]);
      }
    });
    dialog.exec();
    return {};
  }
  // Drops every image; a later EndDoc then reports the job as already finished.
  void Abort() override {
    page_.reset();
    images_.clear();
    ended_ = true;
  }

 private:
  PrinterCaps caps_;
  std::string name_;
  std::vector<QImage> images_;  // a vector of images: the open page's context points into the last
  std::unique_ptr<RasterContext> page_;
  RecordingContext offPage_{caps_.pagePixels};
  bool ended_ = false;
};

}  // namespace

bool QtPrintService::HasPrinter() const { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

PrintJobResult QtPrintService::BeginPreview(const PrintDialogOptions& options) {
  // Screen-like resolution keeps the page images small; the preview scales them.
  constexpr int kPreviewDpi = 150;
  // A default printer supplies the page layout; only its resolution is replaced by the preview's.
  QPrinter printer(QPrinter::HighResolution);
  PrinterCaps caps = CapsOf(printer.pageLayout(), kPreviewDpi, 1);
  return {std::make_unique<PreviewJob>(caps, options.documentName), {}};
}

PrintJobResult QtPrintService::BeginPrint(const PrintDialogOptions& options) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(ToQString(options.documentName));
  // A copy count below 1 is raised to 1.
  printer->setCopyCount(std::max(options.copies, 1));
  QPrintDialog dialog(printer.get());
  dialog.setOption(QAbstractPrintDialog::PrintSelection, options.allowSelection);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, options.allowPageNumbers);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, options.allowPrintToFile);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // Cancelling gives no job and a cancelled status with an empty message.
  if (dialog.exec() != QDialog::Accepted) return {nullptr, {PrintStatus::kCancelled, {}}};
  if (!printer->isValid()) return {nullptr, {PrintStatus::kFailed, "使えるプリンターがありません"}};
  // The caps are read after the dialog, so the chosen paper, resolution and copy count take
  // effect.
  PrinterCaps caps = CapsOf(printer->pageLayout(), printer->resolution(), printer->copyCount());
  return {std::make_unique<PrinterJob>(std::move(printer), caps), {}};
}

PrintJobResult QtPrintService::BeginPdf(const fs::path& file, const PdfPageSetup& setup) {
  // Zero, negative, NaN or infinite sizes and a non-positive resolution are rejected before
  // anything touches the disk.
  if (setup.widthMm <= 0 || setup.heightMm <= 0 || !std::isfinite(setup.widthMm) || !std::isfinite(setup.heightMm) ||
      setup.dpi <= 0)
    return {nullptr, {PrintStatus::kFailed, file.string() + "：用紙の大きさが使えません"}};
  std::error_code ec;
  // A bare file name is checked against the current folder.
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!fs::is_directory(folder, ec))
    return {nullptr, {PrintStatus::kFailed, file.string() + "：フォルダーがありません"}};
  // The suffix is appended to the whole name, so out.pdf is written as out.pdf.part beside it.
  fs::path temporary = file;
  temporary += ".part";
  // QPdfWriter does not say when it cannot create its file; try it first.
  {
    // Opening for writing creates or truncates the file. The QFile closes it at the end of the
    // block, before the writer opens the same path.
    QFile probe(QString::fromStdString(temporary.string()));
    if (!probe.open(QIODevice::WriteOnly))
      return {nullptr, {PrintStatus::kFailed, file.string() + "：ファイルを作れません（" + probe.errorString().toStdString() + "）"}};
  }
  auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(temporary.string()));
  writer->setResolution(setup.dpi);
  writer->setTitle(ToQString(setup.documentName));
  writer->setCreator(QStringLiteral("Kelto"));
  // The margins are zero, so the paint rectangle is the whole sheet. Landscape swaps the given
  // width and height.
  QPageLayout layout(QPageSize(QSizeF(setup.widthMm, setup.heightMm), QPageSize::Millimeter),
                     setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
  writer->setPageLayout(layout);
  // Read back from the writer, so the caps reflect the orientation applied to the layout.
  PrinterCaps caps = CapsOf(writer->pageLayout(), setup.dpi, 1);
  return {std::make_unique<PdfJob>(std::move(writer), caps, std::move(temporary), file), {}};
}

void InstallQtPrinting() { InstallPrintService(std::make_unique<QtPrintService>()); }

}  // namespace platform::qt
