// The raster device context and the desktop view: pixels as drawn.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <functional>
#include <optional>
#include <vector>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

#include "platform/frame.h"
#include "platform/key_codes.h"
#include "platform/qt/qt_frame.h"
#include "platform/qt/qt_backend.h"
#include "platform/text.h"
#include "qt_test_support.h"


namespace {

using platform::Bitmap;
using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::RasterOp;

// Size of every off-screen image in these tests, 200 x 150.
constexpr platform::Size kImage{200, 150};

// Copies the whole device area; the rectangle is left, top, right, bottom.
Bitmap Pixels(const DeviceContext& dc) { return dc.CopyBitmap({0, 0, dc.DeviceSize().cx, dc.DeviceSize().cy}); }

// A background that is not uniform, so XOR cannot cancel by chance.
void PaintBackground(DeviceContext& dc) {
  // Bands 10 rows high, each coloured from its y: y = 0 gives Rgb(0, 255, 0), y = 140 gives
  // Rgb(140, 115, 980 & 0xFF = 212). A figure crossing bands is therefore XORed against different
  // colours.
  for (int y = 0; y < kImage.cy; y += 10)
    dc.FillRect({0, y, kImage.cx, y + 10}, platform::Brush{platform::Rgb(y, 255 - y, (y * 7) & 0xFF)});
}

using QtRasterTest = windowtest::QtTest;

// Each figure is drawn once with XOR and must change the image, then drawn again and must restore
// it exactly. Any pixel the two passes treat differently, as dotted patterns, wide pens, a closed
// polyline's repeated corner, ellipse fill or focus-frame dots could, shows up as a difference.
TEST_F(QtRasterTest, XorFiguresDrawnTwiceLeaveTheImageUnchanged) {
  struct Case {
    const char* name;
    Pen pen;
    void (*draw)(DeviceContext&);
  };
  const Case cases[] = {
      {"solid line",
       {0xFFFFFF, 1, PenStyle::Solid},
       [](DeviceContext& dc) {
         dc.MoveTo({3, 4});
         dc.LineTo({190, 140});
       }},
      {"dotted line",
       {0x00FF00, 1, PenStyle::Dot},
       [](DeviceContext& dc) {
         dc.MoveTo({0, 75});
         dc.LineTo({199, 75});
       }},
      {"dash-dot-dot",
       {0x123456, 1, PenStyle::DashDotDot},
       [](DeviceContext& dc) {
         dc.MoveTo({10, 140});
         dc.LineTo({150, 5});
       }},
      {"wide line",
       {0xFF00FF, 3, PenStyle::Solid},
       [](DeviceContext& dc) {
         dc.MoveTo({20, 20});
         dc.LineTo({180, 30});
       }},
      {"rubber band",
       {0xFFFFFF, 1, PenStyle::Solid},
       [](DeviceContext& dc) {
         dc.Polyline({{10, 10}, {120, 10}, {120, 90}, {10, 90}, {10, 10}});
       }},
      {"hollow ellipse",
       {0x0000FF, 1, PenStyle::Solid},
       [](DeviceContext& dc) {
         // With the Null brush the ellipse's inside is not filled, so only the outline is XORed.
         dc.SelectBrush({0, platform::BrushStyle::Null});
         dc.Ellipse({30, 30, 170, 120});
       }},
      {"focus frame",
       {0, 1, PenStyle::Solid},
       [](DeviceContext& dc) {
         dc.DrawFocusRect({5, 5, 100, 60});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh context, so the pen, raster op and pixels of one case cannot carry
    // into the next.
    auto dc = platform::qt::CreateRasterContext(kImage);
    PaintBackground(*dc);
    const Bitmap before = Pixels(*dc);
    dc->SelectPen(c.pen);
    dc->SetRasterOp(RasterOp::Xor);
    c.draw(*dc);
    const Bitmap once = Pixels(*dc);
    // Without this check, a draw that left no mark would pass the restore check trivially.
    EXPECT_NE(once, before) << "the figure must show";
    c.draw(*dc);
    EXPECT_EQ(Pixels(*dc), before);
  }
}

// Whether the upper halves of the vector registers are in use, as the
// processor reports it (XGETBV with ECX = 1: the AVX and AVX-512 upper
// state); nothing where it cannot tell.
std::optional<bool> WideRegistersInUse() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  unsigned a = 0, b = 0, c = 0, d = 0;
  // CPUID leaf 1 must report OSXSAVE and AVX; otherwise there is no XGETBV or no wide register
  // state to ask about.
  if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) return std::nullopt;
  // Leaf 0xD subleaf 1, EAX bit 2 reports whether XGETBV accepts ECX = 1, which returns the in-use
  // bitmap rather than the enabled one.
  if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d) || (a & (1u << 2)) == 0) return std::nullopt;
  unsigned low = 0, high = 0;
  // XGETBV returns the bitmap in EDX:EAX; the two bits needed lie in EAX.
  asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
  constexpr unsigned kUpperHalves = (1u << 2) | (1u << 6);  // YMM_Hi128, ZMM_Hi256
  return (low & kUpperHalves) != 0;
#else
  return std::nullopt;
#endif
}

// Puts something into the upper half of a vector register, as the raster
// engine's own code may leave it.
void UseWideRegisters() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // Comparing ymm0 with itself sets all 256 bits, which marks the upper half as in use; the
  // clobber keeps the compiler from relying on that register across the statement.
  asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
#endif
}

// Each drawing call releases the wide registers on its way out: code built
// for the base instruction set that runs after it (the companion's replay
// between its polylines) would pay on every vector instruction otherwise.
TEST_F(QtRasterTest, DrawingCallsLeaveTheWideVectorRegistersReleased) {
  // The precondition is proven first: if the processor does not report the state as in use right
  // after UseWideRegisters, a later `false` would prove nothing, so the test is skipped.
  UseWideRegisters();
  const std::optional<bool> dirty = WideRegistersInUse();
  if (!dirty.has_value() || !*dirty) GTEST_SKIP() << "the processor does not report its wide registers in use";
  // The second argument is the starting fill colour, as the XOR test below bears out with
  // 0x204060.
  auto dc = platform::qt::CreateRasterContext(kImage, 0x204060);
  auto other = platform::qt::CreateRasterContext({20, 20}, 0x00FF00);
  dc->SelectPen({0x0F0F0F, 1, PenStyle::Solid});
  const std::vector<platform::Point> points = {{5, 5}, {150, 20}, {30, 120}, {190, 140}};
  struct Case {
    const char* name;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"line", [&] { dc->LineTo({190, 140}); }},
      {"polyline", [&] { dc->Polyline(points); }},
      {"polygon", [&] { dc->Polygon(points); }},
      {"rectangle", [&] { dc->Rectangle({10, 10, 90, 60}); }},
      {"ellipse", [&] { dc->Ellipse({10, 10, 90, 60}); }},
      {"arc", [&] { dc->Arc({10, 10, 90, 60}, {90, 35}, {10, 35}); }},
      {"filled rectangle", [&] { dc->FillRect({0, 0, 200, 150}, platform::Brush{0x336699}); }},
      {"edge", [&] { dc->DrawEdge({20, 20, 80, 50}, platform::EdgeKind::Raised, platform::edge_side::kRect); }},
      {"focus rectangle", [&] { dc->DrawFocusRect({20, 20, 80, 50}); }},
      {"pixel", [&] { dc->SetPixel({7, 7}, 0xFF0000); }},
      {"text", [&] { dc->TextOut({10, 10}, "Kelto"); }},
      {"bitmap", [&] { dc->DrawBitmap({40, 40}, Pixels(*other)); }},
      {"copy", [&] { dc->BitBlt({60, 60}, {20, 20}, *other, {0, 0}, RasterOp::Copy); }},
  };
  for (const Case& c : cases) {
    // The registers are dirtied again before every case, so each drawing call is judged on its
    // own.
    UseWideRegisters();
    c.draw();
    // The result is compared with `false`, so both `true` and nullopt fail.
    EXPECT_EQ(WideRegistersInUse(), false) << c.name << " left the wide vector registers in use";
  }
}

// A white background is not used, so the XOR result is distinct: 0x204060 ^ 0x0F0F0F = 0x2F4F6F on
// row 10.
TEST_F(QtRasterTest, XorCombinesThePenWithEachPixel) {
  auto dc = platform::qt::CreateRasterContext(kImage, 0x204060);
  dc->SelectPen({0x0F0F0F, 1, PenStyle::Solid});
  dc->SetRasterOp(RasterOp::Xor);
  dc->MoveTo({0, 10});
  dc->LineTo({100, 10});
  const Bitmap b = Pixels(*dc);
  EXPECT_EQ(b.Pixel(50, 10), 0x204060u ^ 0x0F0F0Fu);
  EXPECT_EQ(b.Pixel(50, 11), 0x204060u);
  // The line spans x = 0 to 100, yet pixel 100 keeps the background colour, so the end point is
  // excluded.
  EXPECT_EQ(b.Pixel(100, 10), 0x204060u) << "a line leaves its end point out";
}

// Isotropic mapping: window 100 x 100 onto viewport 200 x 150 gives scales 2 and 1.5, and both
// axes take 1.5. So the rectangle 10..20 lands on pixels 15..29 (30 excluded), with the default
// white around it.
TEST_F(QtRasterTest, IsotropicMappingAndClippingPlacePixels) {
  auto dc = platform::qt::CreateRasterContext(kImage);
  dc->SetMapMode(platform::MapMode::Isotropic);
  dc->SetWindowExtent({100, 100});
  dc->SetViewportExtent({200, 150});  // the smaller scale, 1.5, holds for both axes
  dc->FillRect({10, 10, 20, 20}, platform::Brush{0x0000FF});
  const Bitmap b = Pixels(*dc);
  EXPECT_EQ(b.Pixel(15, 15), 0x0000FFu);
  EXPECT_EQ(b.Pixel(29, 29), 0x0000FFu);
  EXPECT_EQ(b.Pixel(30, 30), 0xFFFFFFu);
  EXPECT_EQ(b.Pixel(14, 14), 0xFFFFFFu);

  auto clip = platform::qt::CreateRasterContext(kImage);
  clip->Save();
  // The strip x = 50..100 is excluded from the clip, so the green fill covers everything else.
  // Restore drops the exclusion, so the red pixel at (60, 0) inside the strip is drawn.
  clip->ExcludeClipRect({50, 0, 100, 150});
  clip->FillRect({0, 0, 200, 150}, platform::Brush{0x00FF00});
  clip->Restore();
  clip->FillRect({60, 0, 61, 1}, platform::Brush{0xFF0000});  // after the restore, no clip
  const Bitmap c = Pixels(*clip);
  EXPECT_EQ(c.Pixel(10, 10), 0x00FF00u);
  EXPECT_EQ(c.Pixel(70, 10), 0xFFFFFFu) << "the excluded strip stays";
  EXPECT_EQ(c.Pixel(60, 0), 0xFF0000u);
}

TEST_F(QtRasterTest, MemoryBitmapsCopyBetweenContexts) {
  auto source = platform::qt::CreateRasterContext({20, 20}, 0x00FF00);
  source->FillRect({0, 0, 10, 10}, platform::Brush{0x0000FF});
  // The compatible context starts white, as the check at (30, 30) expects.
  auto dest = source->CreateCompatible({50, 50});
  // The 20 x 20 source goes to (5, 5): destination (6, 6) reads source (1, 1), which is blue; (20,
  // 20) reads source (15, 15), which is green; (30, 30) lies beyond 5..25 and stays white.
  dest->BitBlt({5, 5}, {20, 20}, *source, {0, 0});
  const Bitmap d = Pixels(*dest);
  EXPECT_EQ(d.Pixel(6, 6), 0x0000FFu);
  EXPECT_EQ(d.Pixel(20, 20), 0x00FF00u);
  EXPECT_EQ(d.Pixel(30, 30), 0xFFFFFFu);

  Bitmap swatch(8, 8, 0x0000FF);
  // The all-blue swatch has every pixel replaced with 0x123456 before drawing; (44, 44) lies
  // inside 40..48.
  dest->DrawBitmap({40, 40}, swatch.WithColorReplaced(0x0000FF, 0x123456));
  EXPECT_EQ(Pixels(*dest).Pixel(44, 44), 0x123456u);
}

TEST_F(QtRasterTest, JapaneseTextIsMeasuredAndDrawn) {
  auto dc = platform::qt::CreateRasterContext(kImage);
  // The font name is given in the program's encoding through Sjis, like the text itself.
  dc->SelectFont({platform::Sjis("ＭＳ 明朝"), 20, 400});
  const platform::Size extent = dc->GetTextExtent(platform::Sjis("原点設定"));
  EXPECT_GT(extent.cx, 40) << "four CJK glyphs";
  EXPECT_GE(extent.cy, 18);
  // With a transparent background only glyph pixels change, so counting non-white pixels inside
  // the measured box counts ink.
  dc->SetBackgroundMode(platform::BackgroundMode::Transparent);
  dc->SetTextColor(0x000000);
  dc->TextOut({10, 10}, platform::Sjis("原点設定"));
  const Bitmap b = Pixels(*dc);
  int inked = 0;
  for (int y = 10; y < 10 + extent.cy; ++y)
    for (int x = 10; x < 10 + extent.cx; ++x) inked += b.Pixel(x, y) != 0xFFFFFFu;
  EXPECT_GT(inked, 40);
  int outside = 0;
  // Row 100 lies well below the text, so it must stay entirely white.
  for (int x = 0; x < kImage.cx; ++x) outside += b.Pixel(x, 100) != 0xFFFFFFu;
  EXPECT_EQ(outside, 0);
}

// The view: XOR feedback drawn outside painting and erased by drawing it
// again leaves the backing image as painted.
TEST_F(QtRasterTest, ViewFeedbackOutsidePaintingIsErasedByDrawingItAgain) {
  struct Painter : platform::ViewHandler {
    int paints = 0;
    void OnPaint(DeviceContext& dc) override {
      ++paints;
      dc.FillRect({0, 0, 80, 60}, platform::Brush{0x406575});
    }
  } handler;
  auto frame = platform::CreateFrame();
  platform::ViewSurface& view = frame->View();
  view.SetHandler(&handler);
  view.SetBackgroundColor(0x000000);
  frame->Show();
  // Invalidate, UpdateNow and a pump together must produce at least one OnPaint before the area is
  // read.
  view.Invalidate();
  view.UpdateNow();
  platform::PumpMessages();
  ASSERT_GE(handler.paints, 1);
  const platform::Size size = view.ClientSize();
  const Bitmap painted = view.CopyClientArea({0, 0, size.cx, size.cy});
  // The painter's colour at (10, 10) confirms the paint reached the image the view area is copied
  // from.
  EXPECT_EQ(painted.Pixel(10, 10), 0x406575u);

  // Each call takes a fresh context outside OnPaint and XORs a white rectangle outline: the first
  // call must change the view area, the second must restore it exactly as painted.
  auto rubber = [&] {
    auto dc = view.GetDC();
    dc->SelectPen({0xFFFFFF, 1, PenStyle::Solid});
    dc->SetRasterOp(RasterOp::Xor);
    dc->Polyline({{5, 5}, {70, 5}, {70, 50}, {5, 50}, {5, 5}});
  };
  rubber();
  platform::PumpMessages();
  EXPECT_NE(view.CopyClientArea({0, 0, size.cx, size.cy}), painted);
  rubber();
  platform::PumpMessages();
  EXPECT_EQ(view.CopyClientArea({0, 0, size.cx, size.cy}), painted);
  view.SetHandler(nullptr);
}

// A run holds its context on the view while events (repaints among them)
// are pumped; both keep drawing into the one image.
TEST_F(QtRasterTest, AContextHeldThroughARepaintKeepsDrawing) {
  struct Painter : platform::ViewHandler {
    int paints = 0;
    void OnPaint(DeviceContext& dc) override {
      ++paints;
      dc.SelectPen({0x00FF00, 1, PenStyle::Solid});
      dc.MoveTo({0, 2});
      dc.LineTo({50, 2});
    }
  } handler;
  auto frame = platform::CreateFrame();
  platform::ViewSurface& view = frame->View();
  view.SetHandler(&handler);
  view.SetBackgroundColor(0x000000);
  frame->Show();
  platform::PumpMessages();

  // The held context draws a blue line at y = 20 before the repaint; the repaint must clear it,
  // while the context itself stays usable.
  auto held = view.GetDC();
  held->SelectPen({0x0000FF, 1, PenStyle::Solid});
  held->MoveTo({0, 20});
  held->LineTo({50, 20});
  // The paint count is recorded so the check below proves a repaint actually happened in between.
  const int paintsBefore = handler.paints;
  view.Invalidate();
  view.UpdateNow();
  platform::PumpMessages();
  EXPECT_GT(handler.paints, paintsBefore);
  held->MoveTo({0, 30});
  held->LineTo({50, 30});  // the held context's own pen, after the paint used its own
  const Bitmap b = view.CopyClientArea({0, 0, 60, 40});
  EXPECT_EQ(b.Pixel(10, 2), 0x00FF00u) << "the repaint drew";
  EXPECT_EQ(b.Pixel(10, 20), 0x000000u) << "the repaint cleared the earlier feedback";
  // Blue at y = 30 shows the held context kept its own pen, even though OnPaint selected green on
  // its context in between.
  EXPECT_EQ(b.Pixel(10, 30), 0x0000FFu) << "the held context still draws, with its own pen";
  // The held context is released before the handler is detached, so both end while the frame still
  // exists.
  held.reset();
  view.SetHandler(nullptr);
}

// The view's list box: keys pressed in it are the view's keys.
TEST_F(QtRasterTest, KeysInTheViewListBoxReachTheView) {
  struct Keys : platform::ViewHandler {
    std::vector<int> keys;
    void OnKeyDown(int key, unsigned) override { keys.push_back(key); }
  } handler;
  auto frame = platform::CreateFrame();
  frame->View().SetHandler(&handler);
  frame->Show();
  platform::ViewListBox& list = frame->View().ListBox();
  list.SetRect({0, 100, 200, 150});
  list.Show(true);
  list.AddString("N0010 G00");
  list.SetCurSel(0);
  // The reference dynamic_cast throws std::bad_cast if the list box is not the Qt one, and yields
  // the widget that receives key events.
  auto* widget = dynamic_cast<platform::qt::QtViewListBox&>(list).Widget();
  // The events are sent straight to the list widget, so focus plays no part; both keys must reach
  // the view handler in order as kKeyF12 and kKeyDown.
  QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
  QApplication::sendEvent(widget, &f12);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(widget, &down);
  EXPECT_EQ(handler.keys, (std::vector<int>{platform::kKeyF12, platform::kKeyDown}));
  // The down key does not move the selection, since the key goes to the view rather than being
  // handled by the list.
  EXPECT_EQ(list.GetCurSel(), 0) << "the list itself does not act on them";
  EXPECT_EQ(list.GetString(0), "N0010 G00");
  frame->View().SetHandler(nullptr);
}

}  // namespace
