/*
 * Lays an OpenGL widget over a view's desktop widget. The widget follows the host's size through
 * an event filter and lets input pass through to the view underneath. It hands initialisation,
 * resizing and painting to a GlRenderer. GlWindowHandle reaches the widget through a QPointer, so
 * calls made after the host has deleted the widget report the window as gone instead of touching
 * freed memory. CreateGlWindowOver first probes for a usable context, and InstallQtGlWindows
 * registers it as the factory that view surfaces use.
 */
#include "platform/qt/gl_window_qt.h"

#include <QEvent>
#include <QImage>
#include <QOpenGLContext>
#include <QPointer>

#include "platform/qt/qt_frame.h"
#include "platform/view_surface.h"

namespace platform::qt {

QSurfaceFormat DisplaySurfaceFormat(const GlFormat& format) {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  // The display uses the fixed pipeline of OpenGL 1.1 (lights, matrices, GLU):
  // a core profile would not have it.
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  // Integer division: 24 bits give 8 per channel, and 16 bits give 5.
  const int perChannel = format.colorBits / 3;  // 24 colour bits: 8 each
  f.setRedBufferSize(perChannel);
  f.setGreenBufferSize(perChannel);
  f.setBlueBufferSize(perChannel);
  f.setAlphaBufferSize(0);
  f.setDepthBufferSize(format.depthBits);
  f.setStencilBufferSize(0);
  f.setSwapBehavior(format.doubleBuffer ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
  return f;
}

GlWindowWidget::GlWindowWidget(QWidget* host, GlRenderer& renderer, const GlFormat& format)
    : QOpenGLWidget(host), renderer_(renderer) {
  // Qt reads the format only before the widget is first shown, which is when it creates the
  // context, so it must be set here.
  setFormat(DisplaySurfaceFormat(format));
  // Input stays with the view underneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  if (host) {
    setGeometry(host->rect());
    // Each resize of the host is caught in eventFilter to keep the overlay covering the host's
    // whole area.
    host->installEventFilter(this);
  }
}

GlWindowWidget::~GlWindowWidget() {
  // The filter is removed only while a parent remains; after the host is gone there is nothing to
  // detach from.
  if (parentWidget()) parentWidget()->removeEventFilter(this);
}

bool GlWindowWidget::MakeCurrent() {
  makeCurrent();
  // Before the first show there is no context yet, so the failure is reported through LastError
  // instead of drawing into nothing.
  if (!context() || !context()->isValid()) {
    error_ = "OpenGL の描画先がまだありません（窓が最初に表示されたときに作られます）";
    return false;
  }
  return true;
}

void GlWindowWidget::SwapBuffers() {
  // QOpenGLWidget presents the frame itself after paintGL, so a swap requested inside the paint
  // does nothing, and one requested outside it schedules a repaint.
  if (!painting_) update();
}

GlFormat GlWindowWidget::ActualFormat() const {
  // Without a context this falls back to the requested format. The colour depth is the sum of the
  // channels, so 8+8+8 gives 24, and any swap behaviour other than single-buffered counts as
  // double.
  QSurfaceFormat f = context() ? context()->format() : format();
  return {f.redBufferSize() + f.greenBufferSize() + f.blueBufferSize(), f.depthBufferSize(),
          f.swapBehavior() != QSurfaceFormat::SingleBuffer};
}

void GlWindowWidget::initializeGL() {
  if (!context() || !context()->isValid()) {
    error_ = "OpenGL の描画先を作れません";
    return;
  }
  renderer_.InitializeGl(*this);
}

void GlWindowWidget::resizeGL(int width, int height) { renderer_.ResizeGl(*this, width, height); }

void GlWindowWidget::paintGL() {
  // Marks the paint so SwapBuffers called by the renderer does not queue a further update.
  painting_ = true;
  renderer_.PaintGl(*this);
  painting_ = false;
}

bool GlWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // The base call decides the result, so the host still receives its own resize.
  return QOpenGLWidget::eventFilter(watched, event);
}

namespace {

class GlWindowHandle final : public GlWindow {
 public:
  explicit GlWindowHandle(GlWindowWidget* widget) : widget_(widget) {}
  // If the host has already deleted the widget, the QPointer is null and the delete does nothing.
  ~GlWindowHandle() override { delete widget_.data(); }

  void SetVisible(bool visible) override {
    if (widget_) widget_->setVisible(visible);
  }
  bool IsVisible() const override { return widget_ && widget_->isVisible(); }
  void Update() override {
    if (widget_) widget_->update();
  }
  Bitmap ReadFrame() override {
    if (!widget_) return {};
    const QImage image = widget_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    Bitmap out(image.width(), image.height());
    std::vector<Color>& pixels = out.Pixels();
    for (int y = 0; y < image.height(); ++y) {
      // The RGB32 conversion guarantees one QRgb per pixel. Pixels are stored row by row, so (3,
      // 2) in an 800-wide frame lands at 2*800 + 3 = 1603.
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + static_cast<std::size_t>(x)] =
            Rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
      }
    }
    return out;
  }
  // Once the widget is gone, MakeCurrent records why and fails.
  bool MakeCurrent() override { return widget_ ? widget_->MakeCurrent() : Gone(); }
  void DoneCurrent() override {
    if (widget_) widget_->DoneCurrent();
  }
  void SwapBuffers() override {
    if (widget_) widget_->SwapBuffers();
  }
  Size SurfaceSize() const override { return widget_ ? widget_->SurfaceSize() : Size{}; }
  GlFormat ActualFormat() const override { return widget_ ? widget_->ActualFormat() : GlFormat{0, 0, false}; }
  const std::string& LastError() const override { return widget_ ? widget_->LastError() : goneError_; }

 private:
  bool Gone() {
    goneError_ = "OpenGL の窓はビューとともに閉じられました";
    return false;
  }
  QPointer<GlWindowWidget> widget_;
  std::string goneError_;
};

}  // namespace

GlWindowResult CreateGlWindowOver(QWidget* host, GlRenderer& renderer, const GlFormat& format) {
  if (!host) return {nullptr, "OpenGL の窓を重ねる窓がありません"};
  // A display without OpenGL (the off-screen platform, a remote session
  // without GLX) cannot host the widget at all: Qt would fail when it first
  // composes the window. Try a context first and report instead.
  QOpenGLContext probe;
  // The probe asks for the same format as the widget, so it fails exactly where the widget's own
  // context would.
  probe.setFormat(DisplaySurfaceFormat(format));
  if (!probe.create()) return {nullptr, "この画面では OpenGL が使えません：３Ｄ表示はできません"};
  // The handle also deletes the widget, and whichever of the host and the handle goes first leaves
  // nothing for the other.
  auto* widget = new GlWindowWidget(host, renderer, format);  // owned by the host
  widget->show();
  return {std::make_unique<GlWindowHandle>(widget), {}};
}

void InstallQtGlWindows() {
  SetGlWindowFactory([](ViewSurface& surface, GlRenderer& renderer, const GlFormat& format) -> GlWindowResult {
    // The desktop's view surface keeps its widget apart; a surface that is a
    // widget itself serves too.
    QWidget* host = dynamic_cast<QWidget*>(&surface);
    // A QtView's separate widget takes precedence over a surface that is itself a widget.
    if (auto* view = dynamic_cast<QtView*>(&surface)) host = view->Widget();
    if (!host) return {nullptr, "ビューがデスクトップの窓でないため OpenGL の窓を重ねられません"};
    return CreateGlWindowOver(host, renderer, format);
  });
}

}  // namespace platform::qt
