// The 3-D display rendered off-screen through the view's own commands: each
// frame is read back pixel by pixel and compared with where the perspective
// maths (worked out here, apart from the display's code) puts the drawn
// paths and model strips. The frames are saved as PNG pictures in the build
// folder's artefacts.
#include <GL/gl.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_qup/shell/gl_display.h"
#include "platform/gl/offscreen_gl_context.h"
#include "platform/clipboard.h"
#include "platform/headless/clipboard_headless.h"
#include "platform/key_codes.h"
#include "platform/text.h"
#include "shared/handover/model_point_record.h"
#include "tests/end_to_end/model_job.h"
#include "tests/kelto_qup/shell/shell_fixture.h"
#include "tests/support/png_writer.h"

namespace qup::shell::test {
namespace {

using handover::CDisplayRecord;
using handover::ModelPointRecord;
using platform::Bitmap;

constexpr int kModel3D = 32838;
constexpr int kKindPathsCmd = 32840;
constexpr int kKindSurfaceCmd = 32841;
constexpr int kKindOneWayCmd = 32842;
constexpr int kViewDefaultCmd = 32846;
constexpr int kViewXYCmd = 32847;
constexpr int kLightBackRightCmd = 32852;

CDisplayRecord Rec(int kind, double x, double y, int colour = 3) {
  CDisplayRecord r;
  r.kind = static_cast<std::int16_t>(kind);
  r.colorWord = static_cast<std::uint16_t>(colour);
  r.x = static_cast<float>(x), r.y = static_cast<float>(y), r.z = 0.0f;
  r.dir[2] = 1.0f;
  return r;
}

CDisplayRecord Marker(int kind) {
  CDisplayRecord r;
  r.kind = static_cast<std::int16_t>(kind);
  return r;
}

ModelPointRecord Point(double x, double y, int count, int colour = 3, int flags = 0) {
  ModelPointRecord r;
  r.count = count;
  r.colour = colour;
  r.flags = flags;
  for (auto& s : r.slot) {
    s.x = static_cast<float>(x), s.y = static_cast<float>(y), s.z = 0.0f;
    s.nz = 1.0f;
  }
  return r;
}

class Display3DTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    platform::InstallOffscreenGlWindows();
    platform::headless::InstallHeadlessClipboard();
    handover::DrawingHeader h = handover::DefaultDrawingHeader();
    h.startMode = 99;
    WriteHeader(h);
  }
  void TearDown() override {
    platform::UninstallClipboard();
    ShellTest::TearDown();
    platform::SetGlWindowFactory({});
  }

  // The companion, idle after its dispatch, with the paths fitted to +-40
  // in X and Y and seen from above ([XY]) in the 3-D display.
  Companion& StartIn3D() {
    Companion& c = Start();
    Dispatch();
    c.app.panes.extents.Add(-40.0, -40.0, 0.0);
    c.app.panes.extents.Add(40.0, 40.0, 0.0);
    c.view->OnCommand(kModel3D);
    EXPECT_EQ(c.view->GLMode, 1);
    c.view->OnCommand(kViewDefaultCmd);
    c.view->OnCommand(kViewXYCmd);
    return c;
  }

  Bitmap Frame(const std::string& picture = {}) {
    companion().view->Gl().Paint();
    Bitmap frame = companion().view->Gl().ReadFrame();
    if (!picture.empty()) testsupport::WritePng(frame, testsupport::BinaryFolder() / "artefacts" / (picture + ".png"));
    return frame;
  }

  // Where a model point of z 0 lands in the frame, by the camera the
  // display stands at (a vertical field of the view angle, the view's
  // aspect).
  platform::Point Projected(double x, double y) {
    const View3DSettings& s = companion().app.view3D;
    const auto sub = [](const Vec3& a, const Vec3& b) { return Vec3{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    const auto dot = [](const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    const auto cross = [](const Vec3& a, const Vec3& b) {
      return Vec3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    const auto unit = [&](const Vec3& a) {
      const double l = std::sqrt(dot(a, a));
      return Vec3{a[0] / l, a[1] / l, a[2] / l};
    };
    const Vec3 forward = unit(sub(s.centre, s.eye));
    const Vec3 right = unit(cross(forward, s.up));
    const Vec3 up = cross(right, forward);
    const Vec3 q = sub(Vec3{x, y, 0.0}, s.eye);
    const double depth = dot(q, forward);
    const platform::Size size = view().ClientSize();
    const double t = std::tan(s.viewAngle * std::numbers::pi / 360.0);
    const double nx = dot(q, right) / (depth * t * size.cx / size.cy);
    const double ny = dot(q, up) / (depth * t);
    return {static_cast<int>(std::lround((nx + 1.0) / 2.0 * size.cx)),
            static_cast<int>(std::lround((1.0 - ny) / 2.0 * size.cy))};
  }

  platform::Color Background(const Bitmap& frame) { return frame.Pixel(2, 2); }

  // True when a pixel within one of the projected point is drawn.
  bool LitNear(const Bitmap& frame, double x, double y) {
    const platform::Point p = Projected(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (frame.Pixel(p.x + dx, p.y + dy) != Background(frame)) return true;
      }
    }
    return false;
  }
  bool Blank(const Bitmap& frame, double x, double y) {
    const platform::Point p = Projected(x, y);
    return frame.Pixel(p.x, p.y) == Background(frame);
  }

  void Square(int colour) {
    CQupDoc& doc = companion().doc;
    doc.RemoveAllDisplayRecords();
    doc.AddDisplayRecord(Rec(0, -20, -20, colour));
    for (auto [x, y] : {std::pair{20, -20}, {20, 20}, {-20, 20}, {-20, -20}}) doc.AddDisplayRecord(Rec(1, x, y, colour));
  }

  void WriteModel(const std::vector<ModelPointRecord>& records) {
    WriteFile(home() / handover::kModelFileName,
              std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(ModelPointRecord)));
  }

  static int Brightness(const Bitmap& frame, platform::Point p) {
    const platform::Color c = frame.Pixel(p.x, p.y);
    return static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF));
  }
};

TEST_F(Display3DTest, ASquarePathSeenFromAboveLightsItsProjectedEdgesAndLeavesItsInsideEmpty) {
  Companion& c = StartIn3D();
  Square(3);
  const Bitmap frame = Frame("display3d_square_paths");
  ASSERT_FALSE(frame.IsEmpty());
  EXPECT_EQ(frame.Width(), view().ClientSize().cx);
  for (double t : {-15.0, 0.0, 15.0}) {
    EXPECT_TRUE(LitNear(frame, 20, t)) << "right edge at y " << t;
    EXPECT_TRUE(LitNear(frame, -20, t)) << "left edge at y " << t;
    EXPECT_TRUE(LitNear(frame, t, 20)) << "top edge at x " << t;
    EXPECT_TRUE(LitNear(frame, t, -20)) << "bottom edge at x " << t;
  }
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 10.0}, {-10.0, 5.0}, {30.0, 0.0}, {0.0, -30.0}}) {
    EXPECT_TRUE(Blank(frame, x, y)) << x << ", " << y;
  }
  // A lit yellow: red and green well up, blue dark.
  const platform::Point edge = Projected(20, 0);
  platform::Color lit = 0;
  for (int dx = -1; dx <= 1 && lit == 0; ++dx) {
    if (frame.Pixel(edge.x + dx, edge.y) != Background(frame)) lit = frame.Pixel(edge.x + dx, edge.y);
  }
  EXPECT_GT(lit & 0xFF, 0x80u);
  EXPECT_GT((lit >> 8) & 0xFF, 0x80u);
  EXPECT_LT((lit >> 16) & 0xFF, 0x40u);
  (void)c;
}

TEST_F(Display3DTest, ColourNumbersWrapToTheTableAndTheDivisorDarkens) {
  Companion& c = StartIn3D();
  Square(1);
  const Bitmap one = Frame();
  Square(28);
  EXPECT_TRUE(Frame() == one) << "28 draws as 1";
  Square(0);
  EXPECT_TRUE(Frame() == one) << "0 draws as 1";

  Square(3);
  const Bitmap normal = Frame();
  c.app.view3D.brightnessDivisor = 510;
  const Bitmap dark = Frame("display3d_divisor_510");
  int brighter = 0, compared = 0;
  for (double t : {-10.0, 0.0, 10.0}) {
    const platform::Point p = Projected(20, t);
    for (int dx = -1; dx <= 1; ++dx) {
      const platform::Point q{p.x + dx, p.y};
      if (normal.Pixel(q.x, q.y) == Background(normal)) continue;
      ++compared;
      if (Brightness(dark, q) < Brightness(normal, q)) ++brighter;
    }
  }
  EXPECT_GT(compared, 0);
  EXPECT_EQ(brighter, compared) << "every lit pixel is darker at divisor 510";
}

TEST_F(Display3DTest, ALightFromBehindChangesALitPixel) {
  Companion& c = StartIn3D();
  c.app.view3D.brightnessDivisor = 510;  // below saturation, so the light shows
  Square(3);
  const Bitmap front = Frame("display3d_light_front_right");
  c.view->OnCommand(kLightBackRightCmd);
  EXPECT_EQ(c.app.view3D.lightDirection, 2);
  const Bitmap back = Frame("display3d_light_back_right");
  const platform::Point p = Projected(20, 0);
  int changed = 0;
  for (int dx = -1; dx <= 1; ++dx) {
    if (front.Pixel(p.x + dx, p.y) != Background(front) && front.Pixel(p.x + dx, p.y) != back.Pixel(p.x + dx, p.y)) {
      ++changed;
    }
  }
  EXPECT_GT(changed, 0);
}

TEST_F(Display3DTest, TheMachiningModelFillsTheQuadBetweenTwoStrips) {
  Companion& c = StartIn3D();
  c.view->OnCommand(kKindSurfaceCmd);
  EXPECT_EQ(c.app.view3D.displayKind, 0);
  // Two strips of two points: the quad from -20 to 20.
  WriteModel({Point(-20, -20, 2), Point(20, -20, 2), Point(-20, 20, 2), Point(20, 20, 2)});
  Bitmap frame = Frame("display3d_model_quad");
  for (auto [x, y] : {std::pair{0.0, 0.0}, {15.0, 15.0}, {-15.0, -15.0}, {15.0, -15.0}}) {
    EXPECT_FALSE(Blank(frame, x, y)) << "inside " << x << ", " << y;
  }
  EXPECT_TRUE(Blank(frame, 30, 0));
  EXPECT_TRUE(Blank(frame, 0, -30));

  // Strips of unequal counts are not joined.
  WriteModel({Point(-20, -20, 2), Point(20, -20, 2), Point(-20, 20, 3), Point(0, 20, 3), Point(20, 20, 3)});
  frame = Frame();
  EXPECT_TRUE(Blank(frame, 0, 0));

  // A point that gives no vertex (0x8000) leaves a triangle.
  WriteModel({Point(-20, -20, 2), Point(20, -20, 2, 3, ModelPointRecord::kNoVertex), Point(-20, 20, 2),
              Point(20, 20, 2)});
  frame = Frame("display3d_model_triangle");
  EXPECT_FALSE(Blank(frame, -10, 10)) << "above the diagonal";
  EXPECT_TRUE(Blank(frame, 10, -10)) << "the corner of the dropped vertex";

  // A damaged tail ends the model where it starts; what came before stays.
  WriteModel({Point(-20, -20, 2), Point(20, -20, 2), Point(-20, 20, 2), Point(20, 20, 2),
              Point(std::nan(""), 0, 1)});
  frame = Frame();
  EXPECT_FALSE(Blank(frame, 0, 0));
}

TEST_F(Display3DTest, TheBuiltModelOfAConeOnAPlaneShowsShadedWithTheRingUnderTheConeOpen) {
  // The companion builds the model in start mode 40, then shows it from
  // above: the plane's colour outside the cone, the cone's on its slope
  // above the plane (r 14 to 20), the cone's inside below the plane cut
  // away down to the plane.
  ASSERT_TRUE(e2e::WriteConeAndPlaneModel(home()));
  Companion& c = StartIn3D();
  c.view->OnCommand(kKindSurfaceCmd);
  const Bitmap top = Frame("display3d_built_cone_and_plane_top");
  const Bitmap& frame = top;
  const platform::Color plane = frame.Pixel(Projected(25, 25).x, Projected(25, 25).y);
  const platform::Color cone = frame.Pixel(Projected(17, 0).x, Projected(17, 0).y);
  EXPECT_FALSE(Blank(frame, 25, 25)) << "the plane";
  EXPECT_FALSE(Blank(frame, 17, 0)) << "the cone above the plane";
  EXPECT_FALSE(Blank(frame, 0, 0)) << "the plane inside the cone";
  EXPECT_NE(plane, cone);
  EXPECT_TRUE(Blank(frame, 35, 0)) << "beyond the plane";
  c.view->OnCommand(kViewDefaultCmd);
  Frame("display3d_built_cone_and_plane");
}

// After a model build the 3-D display opens on the paths and the machining
// model: the model is seen at once, not only the paths.
TEST_F(Display3DTest, TheFirstOpeningAfterAModelBuildShowsTheModel) {
  ASSERT_TRUE(e2e::WriteConeAndPlaneModel(home()));
  Companion& c = StartIn3D();
  EXPECT_EQ(c.app.view3D.displayKind, kKindPathsAndModel);
  const Bitmap frame = Frame("display3d_opened_on_the_model");
  EXPECT_FALSE(Blank(frame, 25, 25)) << "the plane of the model";
}

TEST_F(Display3DTest, ThePathModelJoinsRowsButNotAcrossASectionStartNorAFigure) {
  Companion& c = StartIn3D();
  CQupDoc& doc = c.doc;
  const auto rows = [&](bool sectionBreak) {
    doc.RemoveAllDisplayRecords();
    doc.AddDisplayRecord(Rec(0, 0, -20));
    doc.AddDisplayRecord(Rec(1, 10, -20));
    doc.AddDisplayRecord(Rec(1, 20, -20));
    // A figure shown during the run, out at 30 .. 35: not part of the model.
    doc.AddDisplayRecord(Marker(handover::display_marker::kFigureOpen));
    doc.AddDisplayRecord(Rec(0, 30, -20));
    doc.AddDisplayRecord(Rec(1, 35, 20));
    doc.AddDisplayRecord(Marker(handover::display_marker::kFigureClose));
    if (sectionBreak) doc.AddDisplayRecord(Marker(handover::display_marker::kSectionStart));
    doc.AddDisplayRecord(Rec(-1, 0, 20));
    doc.AddDisplayRecord(Rec(1, 10, 20));
    doc.AddDisplayRecord(Rec(1, 20, 20));
  };
  rows(false);
  c.view->OnCommand(kKindOneWayCmd);
  Bitmap frame = Frame("display3d_path_model");
  EXPECT_FALSE(Blank(frame, 15, 0)) << "between the rows";
  EXPECT_TRUE(Blank(frame, -10, 0)) << "left of the rows";
  EXPECT_TRUE(Blank(frame, 32, 0)) << "the figure is left out";
  ASSERT_EQ(c.view->Gl().PathModel().size(), 2u);

  rows(true);
  frame = Frame();
  EXPECT_TRUE(Blank(frame, 15, 0)) << "a section start keeps the rows apart";

  c.view->OnCommand(kKindPathsCmd);
  frame = Frame();
  EXPECT_TRUE(LitNear(frame, 10, -20));
  EXPECT_TRUE(Blank(frame, 10, 0));
}

TEST_F(Display3DTest, ACopyIn3DPutsTheFramesPixelsOnTheClipboard) {
  Companion& c = StartIn3D();
  Square(3);
  const Bitmap frame = Frame();
  view().Key(platform::FunctionKey(12));
  const auto copied = platform::ClipboardBitmap();
  ASSERT_TRUE(copied.has_value());
  // The list strip at the bottom is left out; the rest is the frame.
  EXPECT_EQ(copied->Width(), frame.Width());
  ASSERT_TRUE(c.view->ListCreated());
  EXPECT_EQ(copied->Height(), c.view->ListTop() - 5);
  EXPECT_TRUE(*copied == frame.Copy({0, 0, copied->Width(), copied->Height()}));
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), "★ クリップボードにコピーしました ！！");
}

TEST_F(Display3DTest, AZeroHeightResizeKeepsTheAspect) {
  Companion& c = StartIn3D();
  Square(3);
  Frame();
  const double aspect = c.app.view3D.aspect;
  EXPECT_NEAR(aspect, 800.0 / 600.0, 1e-9);
  c.view->Gl().ResizeGL(300, 0);
  EXPECT_EQ(c.app.view3D.aspect, aspect);
  view().Resize(400, 0);
  Frame();
  EXPECT_EQ(c.app.view3D.aspect, aspect);
}

TEST_F(Display3DTest, AContextWithoutDepthBufferSaysSoInItsBox) {
  Companion& c = StartIn3D();
  platform::OffscreenGlResult made = platform::CreateOffscreenGlContext({64, 64}, {24, 0, false});
  ASSERT_TRUE(made.context) << made.message;
  ASSERT_TRUE(made.context->MakeCurrent());
  ASSERT_EQ(made.context->ActualFormat().depthBits, 0);
  EXPECT_EQ(c.view->Gl().SetupPixelFormat(*made.context), 0);
  made.context->DoneCurrent();
  ASSERT_FALSE(backend().MessageBoxes().empty());
  EXPECT_EQ(Boxes().back(), "３Ｄ表示に必要な深さバッファのある画素形式が得られません。");
  EXPECT_EQ(platform::Cp932ToUtf8(backend().MessageBoxes().back().request.caption), "３Ｄ表示のエラー");
}

}  // namespace
}  // namespace qup::shell::test
