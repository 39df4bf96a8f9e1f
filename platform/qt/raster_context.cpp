/*
 * Implements the raster device context, which draws with QPainter in device pixels. Drawing calls
 * first run Prepare to bring the painter's pen, brush, composition and clip in line with the
 * context's state, draw, and release the wide vector registers on the way out. A context either
 * owns its painter, begun on its own image or on a paint device, or borrows a view's shared
 * painter; it then reclaims the painter and re-applies its state whenever another context drew
 * last. Calls that change painter settings directly save and restore them and mark the state
 * dirty. Clipping is a device-pixel region with a saved stack that follows the base's save depth.
 */
#include "platform/qt/raster_context.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace platform::qt {

namespace {

Qt::PenStyle ToQtStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Solid:
      return Qt::SolidLine;
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    case PenStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case PenStyle::Null:
      return Qt::NoPen;
  }
  // Reached only by values outside the enumeration.
  return Qt::SolidLine;
}

// Xor and Not use Qt's raster operations, so drawing the same shape twice puts the pixels back.
QPainter::CompositionMode ToComposition(RasterOp op) {
  switch (op) {
    case RasterOp::Copy:
      return QPainter::CompositionMode_SourceOver;
    case RasterOp::Xor:
      return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::Not:
      return QPainter::RasterOp_NotDestination;
  }
  return QPainter::CompositionMode_SourceOver;
}

// The degrees (counter-clockwise, 0 at three o'clock) of the ray from the
// centre of `r` towards p, on a device whose y grows downwards.
double RayAngle(const QRectF& r, QPoint p) {
  const double dx = p.x() - r.center().x();
  // Negated because device y grows downwards: a point straight above the centre gives +90 degrees.
  const double dy = r.center().y() - p.y();
  return std::atan2(dy, dx) * 57.29577951308232;  // degrees per radian
}

// A device rectangle whose outline, drawn with a one-pixel pen, covers the
// pixels from left/top to right - 1/bottom - 1, as the system's shapes do.
QRect OutlineRect(const Rect& d) {
  // Example: device 0,0 to 10,10 becomes QRect(0,0,9,9), whose one-pixel outline runs over pixels
  // 0 to 9; an empty or inverted rectangle clamps to zero size.
  return QRect(d.left, d.top, std::max(0, d.Width() - 1), std::max(0, d.Height() - 1));
}

}  // namespace

void ReleaseWideVectorRegisters() {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__AVX__) && (defined(__GNUC__) || defined(__clang__))
  // The processor check runs once, on the first call; builds for other processors, or built with
  // AVX themselves, compile the body away.
  static const bool wide = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  // vzeroupper is itself an AVX instruction, so it is issued only where the processor reported AVX
  // support.
  if (wide) asm volatile("vzeroupper");
#endif
}

namespace {

// Declared first in every drawing call: the wide registers are released on
// the way out, whichever way it returns.
struct ReleasedAfterDrawing {
  ReleasedAfterDrawing() = default;
  // Not copyable, so each guard releases the registers exactly once.
  ReleasedAfterDrawing(const ReleasedAfterDrawing&) = delete;
  ReleasedAfterDrawing& operator=(const ReleasedAfterDrawing&) = delete;
  // Runs after every painter call of the enclosing function, early returns included.
  ~ReleasedAfterDrawing() { ReleaseWideVectorRegisters(); }
};

}  // namespace

// std::max keeps the image at least 1x1 for zero or negative sizes, while size_ keeps the size as
// asked.
RasterContext::RasterContext(Size size, Color fill)
    : ownedImage_(std::make_unique<QImage>(std::max(1, size.cx), std::max(1, size.cy), QImage::Format_RGB32)),
      image_(ownedImage_.get()),
      size_(size) {
  image_->fill(ToQColor(fill));
  Begin(image_);
}

RasterContext::RasterContext(QImage* image) : image_(image), size_{image->width(), image->height()} { Begin(image_); }

RasterContext::RasterContext(std::shared_ptr<SharedPainter> shared)
    : image_(shared->Image()), shared_(std::move(shared)), size_{image_->width(), image_->height()} {
  // No Begin here: SharedPainter begins the painter lazily, and dirty_ starts true so the first
  // Prepare applies this context's state.
  painter_ = &shared_->Painter();
}

RasterContext::RasterContext(QPaintDevice* device, Size deviceSize, bool isPrinter)
    : size_(deviceSize), printer_(isPrinter) {
  // image_ stays null, so SetPixel goes through the painter and CopyBitmap, or BitBlt reading from
  // this context, yields nothing.
  Begin(device);
}

RasterContext::~RasterContext() {
  // A shared painter is not ended here, since other contexts of the view may still use it; this
  // context only gives up its claim so the next user re-applies its own state.
  if (shared_) {
    if (shared_->owner_ == this) shared_->owner_ = nullptr;
  } else if (ownPainter_.isActive()) {
    ownPainter_.end();
  }
  // Runs last, after an own painter has ended, so whoever is notified sees the finished pixels.
  if (onFinished_) onFinished_();
}

void RasterContext::Begin(QPaintDevice* device) {
  ownPainter_.begin(device);
  // The system's drawings are exact pixel art (XOR feedback must cancel):
  // no antialiasing anywhere.
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  // Forces the next Prepare to apply pen, brush and mode to the freshly begun painter.
  dirty_ = true;
}

void RasterContext::ApplyState() {
  dirty_ = false;
  const Pen& pen = state_.pen;
  const int width = DevicePenWidth();
  QPen qpen(ToQColor(pen.color));
  qpen.setStyle(ToQtStyle(pen.style));
  qpen.setWidth(width);
  // One-pixel lines leave their last pixel out, so joined XOR segments do
  // not cancel at the joints; wide pens are round as the system draws them.
  qpen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
  qpen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  // Cosmetic: the width stays in device pixels whatever transform the painter has.
  qpen.setCosmetic(true);
  painter_->setPen(qpen);
  // A null brush leaves shapes unfilled; any other style fills with the brush's solid colour.
  if (state_.brush.style == BrushStyle::Null)
    painter_->setBrush(Qt::NoBrush);
  else
    painter_->setBrush(ToQColor(state_.brush.color));
  painter_->setCompositionMode(ToComposition(state_.rasterOp));
}

void RasterContext::LineTo(Point p) {
  const ReleasedAfterDrawing released;
  Prepare();
  painter_->drawLine(Dev(state_.position), Dev(p));
  // The current position moves to p, so consecutive LineTo calls chain into one path.
  state_.position = p;
}

void RasterContext::Polyline(const std::vector<Point>& points) {
  const ReleasedAfterDrawing released;
  // Fewer than two points draw nothing and leave the painter untouched.
  if (points.size() < 2) return;
  Prepare();
  QPolygon poly(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) poly[static_cast<int>(i)] = Dev(points[i]);
  painter_->drawPolyline(poly);
}

void RasterContext::Polygon(const std::vector<Point>& points) {
  const ReleasedAfterDrawing released;
  if (points.size() < 2) return;
  Prepare();
  QPolygon poly(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) poly[static_cast<int>(i)] = Dev(points[i]);
  // OddEvenFill leaves parts covered an even number of times unfilled.
  painter_->drawPolygon(poly, Qt::OddEvenFill);
}

void RasterContext::Rectangle(const Rect& r) {
  const ReleasedAfterDrawing released;
  Prepare();
  painter_->drawRect(OutlineRect(DeviceContextBase::LogicalToDevice(r)));
}

void RasterContext::Ellipse(const Rect& r) {
  const ReleasedAfterDrawing released;
  Prepare();
  painter_->drawEllipse(OutlineRect(DeviceContextBase::LogicalToDevice(r)));
}

void RasterContext::Arc(const Rect& bounds, Point start, Point end) {
  const ReleasedAfterDrawing released;
  Prepare();
  const QRect box = OutlineRect(DeviceContextBase::LogicalToDevice(bounds));
  const QRectF boxF(box);
  const double a0 = RayAngle(boxF, Dev(start));
  // Counter-clockwise as the screen shows it; equal rays draw the whole ellipse.
  double span = RayAngle(boxF, Dev(end)) - a0;
  while (span <= 0) span += 360.0;
  while (span > 360.0) span -= 360.0;
  // Qt takes angles in sixteenths of a degree. Example: start straight up (90) and end at three
  // o'clock (0) give span -90, wrapped to 270, passed as 1440 and 4320.
  painter_->drawArc(box, static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
}

void RasterContext::FillRect(const Rect& r, const Brush& brush) {
  const ReleasedAfterDrawing released;
  // A null brush paints nothing and skips Prepare.
  if (brush.style == BrushStyle::Null) return;
  Prepare();
  const Rect d = DeviceContextBase::LogicalToDevice(r);
  // Unlike OutlineRect the width is not reduced: device 0..10 becomes QRect(0,0,10,10), filling
  // pixels 0 to 9, the same span Rectangle outlines.
  painter_->fillRect(QRect(d.left, d.top, d.Width(), d.Height()), ToQColor(brush.color));
}

// The two-pixel frames of raised and sunken controls: light and dark greys
// on the outer and inner ring.
void RasterContext::DrawEdge(const Rect& r, EdgeKind kind, unsigned sides) {
  const ReleasedAfterDrawing released;
  Prepare();
  const Rect d = DeviceContextBase::LogicalToDevice(r);
  const QColor white(255, 255, 255), light(227, 227, 227), shadow(160, 160, 160), dark(105, 105, 105);
  // These are the raised colours; the other kinds swap which grey goes on which ring and side.
  QColor outerTl = light, outerBr = dark, innerTl = white, innerBr = shadow;
  switch (kind) {
    case EdgeKind::Raised:
      break;
    case EdgeKind::Sunken:
      outerTl = shadow, outerBr = white, innerTl = dark, innerBr = light;
      break;
    case EdgeKind::Etched:
      outerTl = shadow, outerBr = white, innerTl = white, innerBr = shadow;
      break;
    case EdgeKind::Bump:
      outerTl = light, outerBr = dark, innerTl = dark, innerBr = light;
      break;
  }
  painter_->save();
  // Inside save/restore and with plain source-over, so the state's raster operation never applies
  // to edges.
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  auto ring = [&](int inset, const QColor& tl, const QColor& br) {
    // Example: left 0 and right 10 give an outer ring on columns 0 and 9 and an inner ring on 1
    // and 8; top and left take tl, bottom and right take br.
    const int l = d.left + inset, t = d.top + inset, rr = d.right - 1 - inset, b = d.bottom - 1 - inset;
    if (sides & edge_side::kTop) painter_->fillRect(QRect(l, t, rr - l + 1, 1), tl);
    if (sides & edge_side::kLeft) painter_->fillRect(QRect(l, t, 1, b - t + 1), tl);
    if (sides & edge_side::kBottom) painter_->fillRect(QRect(l, b, rr - l + 1, 1), br);
    if (sides & edge_side::kRight) painter_->fillRect(QRect(rr, t, 1, b - t + 1), br);
  };
  ring(0, outerTl, outerBr);
  ring(1, innerTl, innerBr);
  painter_->restore();
  // Forces the next Prepare to re-apply this context's state to the painter.
  dirty_ = true;
}

void RasterContext::DrawFocusRect(const Rect& r) {
  const ReleasedAfterDrawing released;
  Prepare();
  const Rect d = DeviceContextBase::LogicalToDevice(r);
  painter_->save();
  QPen dotted(QColor(255, 255, 255));
  dotted.setStyle(Qt::DotLine);
  dotted.setCosmetic(true);
  dotted.setWidth(1);
  painter_->setPen(dotted);
  painter_->setBrush(Qt::NoBrush);
  // White XOR: drawing the same focus rectangle twice restores the pixels.
  painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter_->drawRect(OutlineRect(d));
  painter_->restore();
  dirty_ = true;
}

void RasterContext::SetPixel(Point p, Color c) {
  const ReleasedAfterDrawing released;
  Prepare();
  const QPoint d = Dev(p);
  // Fast path: with no clip and plain copy the pixel is written straight into the image, and
  // points outside it are dropped; the painter's state is untouched, so dirty_ stays as it was.
  if (image_ && !hasClip_ && state_.rasterOp == RasterOp::Copy) {
    if (d.x() >= 0 && d.y() >= 0 && d.x() < image_->width() && d.y() < image_->height())
      image_->setPixel(d, ToQColor(c).rgb());
    return;
  }
  // Otherwise through the painter, so the clip and raster operation apply.
  painter_->save();
  painter_->setPen(ToQColor(c));
  painter_->drawPoint(d);
  painter_->restore();
  dirty_ = true;
}

QFont RasterContext::MakeFont() const { return ToQFont(state_.font, DeviceFontHeight()); }

QFont ToQFont(const Font& f, int pixelSize) {
  QFont font;
  const QString face = ToQString(f.face);
  const QString fallback = face.contains(QString::fromUtf8("明朝")) ? QStringLiteral("Noto Serif CJK JP")
                                                                    : QStringLiteral("Noto Sans CJK JP");
  // An empty face yields only the fallback; otherwise Qt tries the named face before the fallback.
  font.setFamilies(face.isEmpty() ? QStringList{fallback} : QStringList{face, fallback});
  font.setPixelSize(std::max(1, pixelSize));
  // Non-positive weights take 400; others are clamped, so 1200 becomes 1000.
  const int weight = f.weight <= 0 ? 400 : std::clamp(f.weight, 1, 1000);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

void RasterContext::DrawTextRun(QPoint p, const QString& text) {
  const ReleasedAfterDrawing released;
  Prepare();
  const QFont font = MakeFont();
  painter_->save();
  painter_->setFont(font);
  painter_->setCompositionMode(ToComposition(state_.rasterOp));
  const QFontMetrics fm(font);
  const int width = fm.horizontalAdvance(text);
  int dx = 0;
  // The masked bits are compared with the horizontal alignment constants, and left alignment keeps
  // dx at 0. Example: text 60 pixels wide and centred gives dx -30.
  const unsigned h = state_.textAlign & 0x06;
  if (h == text_align::kCenter)
    dx = -width / 2;
  else if (h == text_align::kRight)
    dx = -width;
  int baseline = fm.ascent();  // top alignment: the point is the top of the cell
  // Example: top alignment with ascent 12 puts the baseline 12 pixels below p; bottom alignment
  // puts it descent pixels above p.
  const unsigned v = state_.textAlign & 0x18;
  if (v == text_align::kBaseline)
    baseline = 0;
  else if (v == text_align::kBottom)
    baseline = -fm.descent();
  // Translating before rotating makes the rotation turn about p, with dx and baseline measured
  // along the text.
  painter_->translate(p);
  // Escapement turns the text counter-clockwise about its reference point.
  if (state_.font.escapement != 0) painter_->rotate(-state_.font.escapement / 10.0);
  if (state_.backgroundMode == BackgroundMode::Opaque)
    painter_->fillRect(QRect(dx, baseline - fm.ascent(), width, fm.height()), ToQColor(state_.backgroundColor));
  painter_->setPen(ToQColor(state_.textColor));
  painter_->drawText(QPoint(dx, baseline), text);
  painter_->restore();
  dirty_ = true;
}

void RasterContext::TextOut(Point p, std::string_view cp932) {
  // Empty text draws nothing and does not touch the painter.
  if (cp932.empty()) return;
  DrawTextRun(Dev(p), ToQString(cp932));
}

int RasterContext::DrawText(std::string_view cp932, Rect& r, unsigned format) {
  const ReleasedAfterDrawing released;
  const QFont font = MakeFont();
  const QString text = ToQString(cp932);
  const Rect d = DeviceContextBase::LogicalToDevice(r);
  int flags = 0;
  // Centre wins over right, and neither gives left; vertical alignment likewise prefers VCenter
  // over bottom, then top.
  flags |= (format & draw_text::kCenter)  ? Qt::AlignHCenter
           : (format & draw_text::kRight) ? Qt::AlignRight
                                          : Qt::AlignLeft;
  flags |= (format & draw_text::kVCenter)  ? Qt::AlignVCenter
           : (format & draw_text::kBottom) ? Qt::AlignBottom
                                           : Qt::AlignTop;
  if (format & draw_text::kSingleLine) flags |= Qt::TextSingleLine;
  if (format & draw_text::kWordBreak) flags |= Qt::TextWordWrap;
  const QFontMetrics fm(font);
  const QRect box(d.left, d.top, d.Width(), d.Height());
  // Measure only: nothing is drawn and Prepare is skipped.
  if (format & draw_text::kCalcRect) {
    const QRect need =
        fm.boundingRect(QRect(d.left, d.top, (format & draw_text::kWordBreak) ? d.Width() : 100000, 100000),
                        flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), text);
    // Only r's right and bottom change, converted back to logical units; the returned height stays
    // in device pixels.
    const Point far = DeviceToLogical({d.left + need.width(), d.top + need.height()});
    r.right = far.x;
    r.bottom = far.y;
    return need.height();
  }
  Prepare();
  painter_->save();
  painter_->setFont(font);
  painter_->setCompositionMode(ToComposition(state_.rasterOp));
  // Clipping to the box is intersected with any clip the context already has, and restore() drops
  // it again.
  if (!(format & draw_text::kNoClip)) painter_->setClipRect(box, hasClip_ ? Qt::IntersectClip : Qt::ReplaceClip);
  QRect used = fm.boundingRect(box, flags, text);
  // The opaque background covers only the text's bounding box, not the whole rectangle.
  if (state_.backgroundMode == BackgroundMode::Opaque) painter_->fillRect(used, ToQColor(state_.backgroundColor));
  painter_->setPen(ToQColor(state_.textColor));
  painter_->drawText(box, flags, text);
  painter_->restore();
  dirty_ = true;
  return used.height();
}

Size RasterContext::GetTextExtent(std::string_view cp932) const {
  const QFontMetrics fm(MakeFont());
  const int w = fm.horizontalAdvance(ToQString(cp932));
  const int h = fm.height();
  // Back to logical units.
  return {static_cast<int>(std::lround(w / std::fabs(ScaleX()))),
          static_cast<int>(std::lround(h / std::fabs(ScaleY())))};
}

TextMetrics RasterContext::GetTextMetrics() const {
  const QFontMetrics fm(MakeFont());
  const double sy = std::fabs(ScaleY()), sx = std::fabs(ScaleX());
  TextMetrics m;
  m.height = static_cast<int>(std::lround(fm.height() / sy));
  m.ascent = static_cast<int>(std::lround(fm.ascent() / sy));
  m.descent = static_cast<int>(std::lround(fm.descent() / sy));
  m.externalLeading = static_cast<int>(std::lround(fm.leading() / sy));
  m.averageCharWidth = static_cast<int>(std::lround(fm.averageCharWidth() / sx));
  m.maxCharWidth = static_cast<int>(std::lround(fm.maxWidth() / sx));
  return m;
}

void RasterContext::ApplyClip() {
  // With no clip, clipping is switched off rather than set to an empty region, which would hide
  // everything.
  if (hasClip_)
    painter_->setClipRegion(clip_);
  else
    painter_->setClipping(false);
}

void RasterContext::IntersectClipRect(const Rect& r) {
  Prepare();
  const Rect d = DeviceContextBase::LogicalToDevice(r);
  const QRegion add(d.left, d.top, d.Width(), d.Height());
  // The first clip replaces "no clip" with the rectangle itself.
  clip_ = hasClip_ ? clip_.intersected(add) : add;
  hasClip_ = true;
  ApplyClip();
}

void RasterContext::ExcludeClipRect(const Rect& r) {
  Prepare();
  const Rect d = DeviceContextBase::LogicalToDevice(r);
  // Without a clip, exclusion starts from the whole device, for example 100x50 less a 10x10
  // corner.
  if (!hasClip_) clip_ = QRegion(0, 0, size_.cx, size_.cy);
  clip_ = clip_.subtracted(QRegion(d.left, d.top, d.Width(), d.Height()));
  hasClip_ = true;
  ApplyClip();
}

void RasterContext::ResetClip() {
  Prepare();
  hasClip_ = false;
  clip_ = QRegion();
  ApplyClip();
}

void RasterContext::OnRestoreExtra(int keptDepth) {
  Prepare();
  // The entry at index keptDepth is restored, and it and every later entry are dropped: three
  // saves restored to depth 1 take entry 1 and leave entry 0.
  if (keptDepth < static_cast<int>(savedClips_.size())) {
    clip_ = savedClips_[static_cast<std::size_t>(keptDepth)].clip;
    hasClip_ = savedClips_[static_cast<std::size_t>(keptDepth)].hasClip;
    savedClips_.resize(static_cast<std::size_t>(keptDepth));
  }
  // Applied even with no saved entry, so the painter matches clip_.
  ApplyClip();
}

void RasterContext::DrawBitmap(Point topLeft, const Bitmap& bitmap) {
  const ReleasedAfterDrawing released;
  // An empty bitmap is skipped before Prepare.
  if (bitmap.IsEmpty()) return;
  Prepare();
  painter_->drawImage(Dev(topLeft), ToQImage(bitmap));
}

Bitmap RasterContext::CopyBitmap(const Rect& deviceArea) const {
  // Contexts on a paint device have no image and return an empty bitmap.
  if (!image_) return {};
  // Normalised, so an inverted device rectangle copies the same pixels.
  const Rect r = deviceArea.Normalized();
  return ToBitmap(image_->copy(r.left, r.top, r.Width(), r.Height()));
}

void RasterContext::BitBlt(Point dest, Size size, const DeviceContext& source, Point from, RasterOp op) {
  const ReleasedAfterDrawing released;
  Prepare();
  // Only raster contexts can be read; any other source, or a non-positive size, copies nothing.
  const auto* src = dynamic_cast<const RasterContext*>(&source);
  if (!src || !src->image_ || size.cx <= 0 || size.cy <= 0) return;
  // A copy first: the source may be this very image.
  const QImage part = src->image_->copy(from.x, from.y, size.cx, size.cy);
  painter_->save();
  // Copy uses Source mode, so pixels are replaced outright instead of blended.
  painter_->setCompositionMode(op == RasterOp::Copy ? QPainter::CompositionMode_Source : ToComposition(op));
  // dest and from are used as device pixels, without the logical mapping.
  painter_->drawImage(QPoint(dest.x, dest.y), part);
  painter_->restore();
  dirty_ = true;
}

std::unique_ptr<DeviceContext> RasterContext::CreateCompatible(Size size) const {
  // A new context owning its own image; it shares no painter, clip or state with this one.
  return std::make_unique<RasterContext>(size, 0xFFFFFF);
}

Bitmap ToBitmap(const QImage& image) {
  // Converted only when needed, so an RGB32 image is read in place.
  const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  Bitmap b(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // Only red, green and blue are carried over; the top byte of each pixel is ignored.
    for (int x = 0; x < rgb.width(); ++x) b.SetPixel(x, y, Rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
  }
  return b;
}

QImage ToQImage(const Bitmap& bitmap) {
  // Fully opaque RGB32, filled channel by channel as ToBitmap reads it.
  QImage img(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  for (int y = 0; y < bitmap.Height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < bitmap.Width(); ++x) {
      const Color c = bitmap.Pixel(x, y);
      line[x] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    }
  }
  return img;
}

}  // namespace platform::qt
