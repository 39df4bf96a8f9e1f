// The 3-D display's camera, files and commands without OpenGL: the view
// directions against their table, the faults of a camera that would sit on
// its centre, the camera file, the model file's strips, the rotation
// animation, the copy to the clipboard, the path model's rows, and the
// TRACE radius prompt.
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_qup/shell/display_settings_dlg.h"
#include "kelto_qup/shell/gl_display.h"
#include "kelto_qup/shell/trace_radius_dlg.h"
#include "platform/clipboard.h"
#include "platform/headless/clipboard_headless.h"
#include "platform/key_codes.h"
#include "platform/text.h"
#include "shared/handover/camera_record.h"
#include "shared/handover/model_point_record.h"
#include "tests/kelto_qup/shell/shell_fixture.h"
#include "tests/kelto_qup/support/handover_builder.h"

namespace qup::shell::test {
namespace {

using handover::CDisplayRecord;
using Driver = platform::headless::DialogDriver;

constexpr int kZoomIn = 32786;
constexpr int kRotateZ = 32854;
constexpr int kModel3D = 32838;
constexpr int kTrace = 32862;
constexpr int kLightBackLeft = 32853;

void ExpectVec(const Vec3& got, const Vec3& want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)], 1e-9) << what << " " << i;
}

TEST(View3DCamera, TheFourDirectionsFollowTheirTable) {
  PathExtents3 e;
  e.Add(0.0, -50.0, -10.0);
  e.Add(100.0, 50.0, 0.0);
  View3DSettings s;
  Set3DViewDirection(s, 0, e);
  const double a = 25.0 * 0.5714286 * std::numbers::pi / 180.0;
  const double d = 100.0 * 0.5 * std::cos(a) / std::sin(a);
  const Vec3 c{50.0, 0.0, -5.0};
  ExpectVec(s.centre, c, "centre");
  ExpectVec(s.eye, {50.0, -d, -5.0 + d}, "DEFAULT eye");
  ExpectVec(s.up, {0, 0, 1}, "DEFAULT up");
  // The others keep the eye-to-centre distance the camera has.
  const double kept = d * std::sqrt(2.0);
  struct Case {
    int direction;
    Vec3 eye, up;
  } cases[] = {
      {1, {50.0, 0.0, -5.0 + kept}, {0, 1, 0}},
      {2, {50.0, -kept, -5.0}, {0, 0, 1}},
      {3, {50.0 + kept, 0.0, -5.0}, {0, 0, 1}},
  };
  for (const Case& k : cases) {
    View3DSettings t = s;
    Set3DViewDirection(t, k.direction, e);
    ExpectVec(t.eye, k.eye, "eye");
    ExpectVec(t.up, k.up, "up");
    ExpectVec(t.centre, c, "centre kept");
    EXPECT_EQ(t.viewDirection, k.direction);
  }
}

TEST(View3DCamera, TheEyeNeverSitsOnTheCentre) {
  // No paths: 200 behind and above the origin.
  View3DSettings s;
  Set3DViewDirection(s, 0, PathExtents3{});
  ExpectVec(s.eye, {0.0, -200.0, 200.0}, "no extents");
  // One drilled hole: the extents are a point, nothing to fit.
  PathExtents3 hole;
  hole.Add(10.0, 20.0, -5.0);
  Set3DViewDirection(s, 0, hole);
  ExpectVec(s.eye, {10.0, -180.0, 195.0}, "one point");
  Set3DViewDirection(s, 1, hole);
  const Vec3 d = ViewDirectionFromCamera(s);
  for (double v : d) EXPECT_TRUE(std::isfinite(v));
  EXPECT_NEAR(s.distance, 200.0 * std::sqrt(2.0), 1e-9);
  // Paths from a damaged path file spanning more than a float holds: the eye
  // stands where OpenGL's floats can still place it and the light.
  PathExtents3 huge;
  huge.Add(-1e38, 0.0, 0.0);
  huge.Add(1e38, 1.0, 1.0);
  for (int direction : {0, 1}) {
    View3DSettings v;
    Set3DViewDirection(v, direction, huge);
    for (float f : LightPosition(v)) EXPECT_TRUE(std::isfinite(f)) << "direction " << direction;
    EXPECT_TRUE(std::isfinite(static_cast<float>(v.distance))) << "direction " << direction;
  }
  // Zooming in stops short of the near plane.
  View3DSettings z;
  z.centre = {0, 0, 0};
  z.eye = {0, 0, 25};
  int moved = 0;
  while (MoveEyeAlongView(z, -10.0)) ++moved;
  EXPECT_EQ(moved, 2);
  EXPECT_NEAR(z.distance, 5.0, 1e-9);
  EXPECT_FALSE(MoveEyeAlongView(z, -10.0));
  EXPECT_NEAR(z.eye[2], 5.0, 1e-9);
  EXPECT_FALSE(MouseZoom(z, 0, 1000, 100)) << "a drag past the centre is refused too";
}

TEST(View3DCamera, ColoursWrapAndTakeTheDivisor) {
  handover::ColorTable colors;
  for (int i = 0; i < 32; ++i) colors.palette[i] = static_cast<std::uint32_t>(i);
  colors.palette[1] = 0x3060FF;
  View3DSettings s;
  EXPECT_EQ(GetToolColor3f(colors, s, 25), GetToolColor3f(colors, s, 1));
  const auto c = GetToolColor3f(colors, s, 1);
  EXPECT_FLOAT_EQ(c[0], 1.0f);
  EXPECT_FLOAT_EQ(c[1], 0x60 / 255.0f);
  EXPECT_FLOAT_EQ(c[2], 0x30 / 255.0f);
  s.brightnessDivisor = 510;
  EXPECT_FLOAT_EQ(GetToolColor3f(colors, s, 1)[0], 0.5f);
  EXPECT_EQ(PathColourNumber(28), 1);
  EXPECT_EQ(PathColourNumber(0), 1);
  EXPECT_EQ(PathColourNumber(27), 27);
  EXPECT_EQ(PathColourNumber(55), 1);
}

TEST(View3DCamera, ARotationOfThreeTurnsBringsTheEyeBack) {
  View3DSettings s;
  s.centre = {5, 6, 7};
  s.eye = {35, -40, 90};
  s.up = {0, 0.6, 0.8};
  const View3DSettings start = s;
  const double a = 3.0 * std::numbers::pi / 180.0;
  for (int axis = 0; axis < 3; ++axis) {
    for (int i = 0; i < 360; ++i) RotateCameraStep(s, axis, std::cos(a), std::sin(a));
    ExpectVec(s.eye, start.eye, "eye");
    ExpectVec(s.up, start.up, "up");
  }
  // One step about Z turns (x, y) about the centre and keeps z.
  RotateCameraStep(s, 2, std::cos(a), std::sin(a));
  EXPECT_NEAR(s.eye[2], 90.0, 1e-9);
  EXPECT_NEAR(std::hypot(s.eye[0] - 5, s.eye[1] - 6), std::hypot(30.0, 46.0), 1e-9);
}

TEST(View3DCamera, TheTrackballTurnsOnlyWhenBothPointsHitIt) {
  View3DSettings s;
  s.centre = {0, 0, 0};
  s.eye = {0, 0, 100};
  s.up = {0, 1, 0};
  const platform::Size client{800, 600};
  // The points are taken on the near plane and sent along the view onto the
  // sphere about the view's centre: a drag that leaves the picture's middle
  // far behind meets it no more.
  View3DSettings miss = s;
  miss.nearClip = 100.0;
  EXPECT_FALSE(TrackballRotate(miss, client, {400, 300}, {790, 300}));
  ExpectVec(miss.eye, {0, 0, 100}, "a miss changes nothing");
  View3DSettings hit = s;
  ASSERT_TRUE(TrackballRotate(hit, client, {400, 300}, {405, 300}));
  // A turn about the view's vertical axis: the eye stays at its distance and
  // leaves the Z axis sideways.
  EXPECT_NEAR(std::hypot(hit.eye[0], hit.eye[1], hit.eye[2]), 100.0, 1e-9);
  EXPECT_NE(hit.eye[0], 0.0);
  EXPECT_NEAR(hit.eye[1], 0.0, 1e-9);
}

// A part far from the origin (a dome about (60, 40), the camera framed on
// it): a drag across the picture turns the view about the part, the eye at
// its distance from the centre it looks at. (The sphere about the origin
// was never met there, and the drag did nothing.)
TEST(View3DCamera, TheTrackballTurnsAViewOfAPartFarFromTheOrigin) {
  View3DSettings s;
  s.centre = {60, 40, 7};
  s.eye = {60, -60, 107};
  s.up = {0, 0.7071067811865476, 0.7071067811865476};
  const platform::Size client{800, 600};
  ASSERT_TRUE(TrackballRotate(s, client, {400, 300}, {430, 280}));
  ExpectVec(s.centre, {60, 40, 7}, "the centre looked at");
  EXPECT_NEAR(std::hypot(s.eye[0] - 60, s.eye[1] - 40, s.eye[2] - 7), std::hypot(100.0, 100.0), 1e-9);
  EXPECT_GT(std::fabs(s.eye[0] - 60), 1.0) << "the eye did not move sideways";
}

TEST(CameraFile, MissingDamagedAndOutOfRangeValuesTakeTheirDefaults) {
  testsupport::TempFolder dir;
  const auto path = dir.path() / handover::kCameraFileName;
  const handover::CameraRecord defaults;
  auto same = [&](const handover::CameraRecord& r) {
    return r.brightnessDivisor == defaults.brightnessDivisor && r.lightLevel == defaults.lightLevel &&
           r.viewAngle == defaults.viewAngle && r.lightDirection == defaults.lightDirection;
  };
  EXPECT_TRUE(same(handover::ReadCameraRecord(path))) << "missing";
  WriteFile(path, std::string(12, '\x01'));
  EXPECT_TRUE(same(handover::ReadCameraRecord(path))) << "another size";
  struct Case {
    handover::CameraRecord written;
    handover::CameraRecord read;
  } cases[] = {
      {{0.0f, 0.5f, 25.0f, 0}, {255.0f, 0.5f, 25.0f, 0}},
      {{300.0f, 0.7f, 40.0f, 7}, {300.0f, 0.7f, 40.0f, 0}},
      {{300.0f, 0.7f, 0.0f, -1}, {300.0f, 0.7f, 25.0f, 0}},
      {{300.0f, 0.7f, 180.0f, 4}, {300.0f, 0.7f, 25.0f, 4}},
      {{std::nanf(""), std::nanf(""), std::nanf(""), 3}, {255.0f, 0.5f, 25.0f, 3}},
      {{std::numeric_limits<float>::infinity(), 5.0f, 5.0f, 2}, {255.0f, 0.5f, 5.0f, 2}},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(handover::WriteCameraRecord(path, k.written).ok());
    const handover::CameraRecord r = handover::ReadCameraRecord(path);
    EXPECT_EQ(r.brightnessDivisor, k.read.brightnessDivisor);
    EXPECT_EQ(r.lightLevel, k.read.lightLevel);
    EXPECT_EQ(r.viewAngle, k.read.viewAngle);
    EXPECT_EQ(r.lightDirection, k.read.lightDirection);
  }
}

handover::ModelPointRecord ModelPoint(int count, float x = 0.0f) {
  handover::ModelPointRecord r;
  r.count = count;
  for (auto& s : r.slot) s.x = x;
  return r;
}

std::vector<int> StripCounts(const std::filesystem::path& path, const std::vector<handover::ModelPointRecord>& records,
                             std::size_t tail = 0) {
  std::string bytes(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(records[0]));
  bytes += std::string(tail, '\0');
  WriteFile(path, bytes);
  handover::ModelStripReader reader(path);
  std::vector<handover::ModelPointRecord> buffer(handover::kModelStripBuffer);
  std::vector<int> counts;
  while (int n = reader.Next(std::span<handover::ModelPointRecord, handover::kModelStripBuffer>(buffer))) {
    counts.push_back(n);
  }
  return counts;
}

TEST(ModelFile, StripsEndWhereTheFileStopsMakingSense) {
  testsupport::TempFolder dir;
  const auto path = dir.path() / handover::kModelFileName;
  using R = std::vector<handover::ModelPointRecord>;
  EXPECT_TRUE(StripCounts(dir.path() / "none", {}).empty()) << "missing";
  EXPECT_EQ(StripCounts(path, R{ModelPoint(2), ModelPoint(2), ModelPoint(1)}), (std::vector<int>{2, 1}));
  EXPECT_EQ(StripCounts(path, R{ModelPoint(1)}, 50), (std::vector<int>{1})) << "a short tail is ignored";
  EXPECT_EQ(StripCounts(path, R{ModelPoint(1), ModelPoint(0), ModelPoint(1)}), (std::vector<int>{1}))
      << "a count of 0 would never advance";
  EXPECT_EQ(StripCounts(path, R{ModelPoint(1), ModelPoint(1281)}), (std::vector<int>{1}))
      << "a count above 1280 would overfill the buffer";
  EXPECT_EQ(StripCounts(path, R{ModelPoint(1), ModelPoint(3), ModelPoint(3)}), (std::vector<int>{1}))
      << "a strip shorter than its count";
  EXPECT_EQ(StripCounts(path, R{ModelPoint(2), ModelPoint(3)}), (std::vector<int>{})) << "counts that disagree";
  EXPECT_EQ(StripCounts(path, R{ModelPoint(1), ModelPoint(1, std::nanf(""))}), (std::vector<int>{1}));
  R full(1280, ModelPoint(1280));
  EXPECT_EQ(StripCounts(path, full), (std::vector<int>{1280}));
}

CDisplayRecord Drawn(int kind, float x, float y, int colour = 2) {
  CDisplayRecord r;
  r.kind = static_cast<std::int16_t>(kind);
  r.colorWord = static_cast<std::uint16_t>(colour);
  r.x = x, r.y = y;
  r.dir[2] = 1.0f;
  return r;
}

CDisplayRecord MarkerOf(std::uint32_t word) {
  CDisplayRecord r;
  std::memcpy(static_cast<void*>(&r), &word, sizeof word);  // the record's first word, as the reader takes it
  return r;
}

TEST(PathModelRows, MarkersSteerTheRowsAndZigZagReversesEverySecond) {
  namespace m = handover::display_marker;
  const std::vector<CDisplayRecord> records = {
      Drawn(0, 0, 0),  Drawn(1, 1, 0), Drawn(1, 2, 0),         // row 1
      Drawn(-1, 0, 1), Drawn(1, 1, 1), Drawn(1, 2, 1),         // row 2, after a rapid
      MarkerOf(m::kCalledPassEndWord), Drawn(1, 3, 1),         // row 3: the pass end only ends a row
      MarkerOf(m::kCallEndWord), Drawn(1, 4, 1),               // row 4
      MarkerOf(m::kSectionStartWord), Drawn(1, 5, 5),          // row 5, kept apart
      Drawn(m::kFigureOpen, 0, 0), Drawn(1, 9, 9), Drawn(0, 9, 8), Drawn(1, 9, 7), Drawn(m::kFigureClose, 0, 0),
      Drawn(1, 6, 5, 30),                                       // still row 5; colour 30 wraps to 3
  };
  const auto rows = BuildPathModelRows(records, false, 0);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].points.size(), 2u);
  EXPECT_EQ(rows[1].points.size(), 2u);
  EXPECT_TRUE(rows[3].joined);
  EXPECT_FALSE(rows[4].joined) << "a section start";
  ASSERT_EQ(rows[4].points.size(), 2u) << "the figure's moves are left out";
  EXPECT_EQ(rows[4].points[1].colour, 3);
  const auto zig = BuildPathModelRows(records, true, 0);
  EXPECT_EQ(zig[0].points[0].x, 1.0f);
  EXPECT_EQ(zig[1].points[0].x, 2.0f) << "the second row reversed";
  EXPECT_EQ(BuildPathModelRows(records, false, 1)[0].points[0].colour, 3) << "the colour shift";

  std::vector<CDisplayRecord> many(kPathModelPoints + 100, Drawn(1, 1, 1));
  std::size_t total = 0;
  for (const auto& row : BuildPathModelRows(many, false, 0)) total += row.points.size();
  EXPECT_EQ(total, kPathModelPoints);
}

class View3DCommandTest : public ShellTest {
 protected:
  Companion& StartIdle() {
    handover::DrawingHeader h = handover::DefaultDrawingHeader();
    h.startMode = 99;
    WriteHeader(h);
    Companion& c = Start();
    Dispatch();
    return c;
  }
};

TEST_F(View3DCommandTest, WithoutOpenGLThe3DDisplayIsNotOfferedAndSaysNothing) {
  Companion& c = StartIdle();
  EXPECT_FALSE(c.view->Gl().Available());
  c.view->OnCommand(kModel3D);
  EXPECT_EQ(c.view->GLMode, 0);
  EXPECT_TRUE(Boxes().empty());
  platform::CommandUpdate update(kModel3D, {});
  c.frame->OnUpdate(update);
  EXPECT_FALSE(update.State().enabled);
}

TEST_F(View3DCommandTest, AFailingOpenGLWindowSaysWhy) {
  platform::SetGlWindowFactory([](platform::ViewSurface&, platform::GlRenderer&, const platform::GlFormat&) {
    return platform::GlWindowResult{nullptr, "no GLX on this display"};
  });
  Companion& c = StartIdle();
  EXPECT_TRUE(Boxes().empty()) << "nothing is said before the 3-D display is asked for";
  c.view->OnCommand(kModel3D);
  EXPECT_EQ(c.view->GLMode, 0);
  platform::SetGlWindowFactory({});
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().front(), "３Ｄ表示を開けません（no GLX on this display）。");
}

TEST_F(View3DCommandTest, ZoomingInStopsAtTheNearPlaneWithABeep) {
  Companion& c = StartIdle();
  c.view->GLMode = 1;  // the camera commands need no window
  View3DSettings& s = c.app.view3D;
  Set3DViewDirection(s, 1, PathExtents3{});  // straight above: distance 200 x sqrt 2
  const int beeps = backend().BeepCount();
  for (int i = 0; i < 40; ++i) c.view->OnCommand(kZoomIn);
  EXPECT_GE(s.distance, 1.0);
  EXPECT_GT(backend().BeepCount(), beeps);
  for (double v : ViewDirectionFromCamera(s)) EXPECT_TRUE(std::isfinite(v));
  c.view->GLMode = 0;
}

TEST_F(View3DCommandTest, TheLightDirectionAndViewAngleSurviveARestart) {
  Companion& c = StartIdle();
  c.view->OnCommand(kLightBackLeft);
  EXPECT_EQ(c.app.view3D.lightDirection, 3);
  EXPECT_NE(c.app.view3D.lightState & kLightsChanged, 0);
  c.app.view3D.viewAngle = 40.0;
  c.app.view3D.brightnessDivisor = 357;
  Stop();
  Companion& again = StartIdle();
  EXPECT_EQ(again.app.view3D.lightDirection, 3);
  EXPECT_EQ(again.app.view3D.viewAngle, 40.0);
  EXPECT_EQ(again.app.view3D.brightnessDivisor, 357);
  Stop();
  fs::remove(home() / handover::kCameraFileName);
  Companion& fresh = StartIdle();
  EXPECT_EQ(fresh.app.view3D.lightDirection, 0);
  EXPECT_EQ(fresh.app.view3D.viewAngle, 25.0);
  EXPECT_EQ(fresh.app.view3D.brightnessDivisor, 255);
  EXPECT_EQ(fresh.app.view3D.lightIntensity, 0.5);
}

TEST_F(View3DCommandTest, TheSettingsDialogIn3DKeepsThePictureSizeAtTheNewAngle) {
  Companion& c = StartIdle();
  c.view->GLMode = 1;
  View3DSettings& s = c.app.view3D;
  ViewDirectionFromCamera(s);
  const double before = s.distance;
  backend().WhenDialogOpens(CView3DSettingsDlg::kTemplateId, [](Driver& d) {
    d.Scroll(CView3DSettingsDlg::kAngleSlider, 50);
    d.Click(platform::kIdOk);
  });
  c.frame->OnCommand(32792);
  EXPECT_EQ(s.viewAngle, 50.0);
  EXPECT_NEAR(s.distance, before * 25.0 / 50.0, 1e-9);
  EXPECT_NEAR(std::hypot(s.eye[0] - s.centre[0], s.eye[1] - s.centre[1], s.eye[2] - s.centre[2]), s.distance, 1e-9);
  EXPECT_NE(s.lightState & kLightsChanged, 0);
  c.view->GLMode = 0;
}

TEST_F(View3DCommandTest, TheRotationTurnsThreeTimesAndASecondPressOrACloseStopsIt) {
  Companion& c = StartIdle();
  c.view->GLMode = 1;
  View3DSettings& s = c.app.view3D;
  const Vec3 eye = s.eye;
  int waits = 0;
  c.view->animationWait = [&](int ms) {
    EXPECT_EQ(ms, 50);
    ++waits;
  };
  c.view->OnCommand(kRotateZ);
  EXPECT_EQ(waits, 360);
  ExpectVec(s.eye, eye, "three full turns");
  EXPECT_EQ(c.view->RotationState, kRotationIdle);

  // [Z] again, as the queue the animation drains would bring it, at step 5.
  waits = 0;
  c.view->animationWait = [&](int) {
    if (++waits == 5) c.view->OnCommand(kRotateZ);
  };
  c.view->OnCommand(kRotateZ);
  EXPECT_EQ(waits, 5);
  EXPECT_EQ(c.view->RotationState, kRotationIdle);

  // The close box during the animation ends it and keeps the window.
  waits = 0;
  bool closed = true;
  c.view->animationWait = [&](int) {
    if (++waits == 3) closed = c.frame->OnClose();
  };
  c.view->OnCommand(kRotateZ);
  EXPECT_FALSE(closed);
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(c.view->RotationState, kRotationIdle);
  c.view->GLMode = 0;
}

// The close box of the window while the 3-D display fills it closes the 3-D
// display, back to the panes; the window stays. Idle in 2-D it closes.
TEST_F(View3DCommandTest, TheCloseBoxIn3DLeavesThe3DDisplayAndKeepsTheWindow) {
  Companion& c = StartIdle();
  c.view->GLMode = 1;
  EXPECT_FALSE(c.frame->OnClose()) << "the window closed from the 3-D display";
  EXPECT_EQ(c.view->GLMode, 0);
  EXPECT_TRUE(c.frame->OnClose());
}

// Where a point stands in the camera's picture: x and y from -1 to 1 when
// it is in sight (the perspective of the view angle and the aspect).
std::array<double, 2> InPicture(const View3DSettings& s, const Vec3& p, double aspect) {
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
  const Vec3 q = sub(p, s.eye);
  const double depth = dot(q, forward);
  const double t = std::tan(s.viewAngle * std::numbers::pi / 360.0);
  if (!(depth > s.nearClip)) return {9.0, 9.0};
  return {dot(q, right) / (depth * t * aspect), dot(q, up) / (depth * t)};
}

// A part much taller than it is wide (paths down a deep, narrow pocket):
// the 3-D display frames the whole of it when it opens, after each view
// direction and after a turn, also where the turn ends in a direction the
// opening never had.
TEST_F(View3DCommandTest, ThePartStandsWholeInTheViewAtOpeningAndAfterEachTurn) {
  Companion& c = StartIdle();
  PathExtents3& e = c.app.panes.extents;
  e.Add(0.0, 0.0, -150.0);
  e.Add(20.0, 20.0, 0.0);
  const platform::Size client = view().ClientSize();
  const double aspect = static_cast<double>(client.cx) / client.cy;
  View3DSettings& s = c.app.view3D;
  const auto allInSight = [&](const char* when) {
    for (double x : {e.minX, e.maxX})
      for (double y : {e.minY, e.maxY})
        for (double z : {e.minZ, e.maxZ}) {
          const auto at = InPicture(s, {x, y, z}, aspect);
          EXPECT_TRUE(std::fabs(at[0]) <= 1.0 && std::fabs(at[1]) <= 1.0)
              << when << ": the corner (" << x << ", " << y << ", " << z << ") stands at " << at[0] << ", " << at[1];
        }
  };
  c.view->GLMode = 1;
  c.view->OnCommand(32846);  // DEFAULT
  allInSight("the default view");
  for (int direction : {32847, 32848, 32849}) {
    c.view->OnCommand(direction);
    allInSight("a view direction");
  }
  int steps = 0;
  c.view->animationWait = [&](int) {
    if (++steps == 37) c.view->OnCommand(kRotateZ);  // stopped part way round
  };
  c.view->OnCommand(32855);  // the turn about X
  allInSight("after the turn");
  c.view->GLMode = 0;
}

TEST_F(View3DCommandTest, TheCopyLeavesTheListOutOrTakesTheBoxAndSaysSo) {
  platform::headless::InstallHeadlessClipboard();
  Companion& c = StartIdle();
  const platform::Size client = view().ClientSize();
  view().Key(platform::FunctionKey(12));
  auto copied = platform::ClipboardBitmap();
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->Width(), client.cx);
  EXPECT_EQ(copied->Height(), c.view->ListTop() - 5) << "the message list strip is left out";
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().back(), "★ クリップボードにコピーしました ！！");

  // A plain box drawn with F8: the inside of its lines.
  view().Key(platform::FunctionKey(8));
  view().Mouse({platform::MouseAction::LeftDown, {300, 200}});
  view().Mouse({platform::MouseAction::LeftDown, {100, 100}});
  view().Key(platform::FunctionKey(12));
  copied = platform::ClipboardBitmap();
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->Width(), 198);
  EXPECT_EQ(copied->Height(), 98);
  platform::UninstallClipboard();
}

TEST_F(View3DCommandTest, TraceAsksTheRadiusOnceBeforeItsReplay) {
  Companion& c = StartIdle();
  // Two moves drawn without a tool diameter (radius 0.001).
  CDisplayRecord a = Drawn(1, 0, 0), b = Drawn(1, 10, 0), d = Drawn(1, 10, 10);
  a.radius = b.radius = d.radius = 0.001f;
  c.doc.AddDisplayRecord(a);
  c.doc.AddDisplayRecord(b);
  c.doc.AddDisplayRecord(d);
  int asked = 0;
  backend().WhenDialogOpensAlways(CTraceRadiusDlg::kTemplateId, [&](Driver& drv) {
    ++asked;
    if (asked == 1) {
      drv.Click(platform::kIdCancel);
      return;
    }
    drv.Type(CTraceRadiusDlg::kRadiusEdit, "-2");
    drv.Click(platform::kIdOk);
    EXPECT_FALSE(drv.dialog().HasEnded()) << "a negative radius is refused";
    drv.Type(CTraceRadiusDlg::kRadiusEdit, "2.5");
    drv.Click(platform::kIdOk);
  });
  c.view->OnCommand(kTrace);
  EXPECT_EQ(asked, 1);
  view().Paint();
  EXPECT_EQ(asked, 1) << "the replay after a Cancel asks nothing";
  EXPECT_EQ(c.app.run.job.ToolRadius, 0.0);
  c.view->OnCommand(kTrace);  // off
  c.view->OnCommand(kTrace);  // on again: asked again
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(c.app.run.job.ToolRadius, 2.5);
  view().Paint();
  EXPECT_EQ(asked, 2);
}

TEST_F(View3DCommandTest, TheTraceRadiusTextIsReadAsADecimalNumber) {
  struct Case {
    const char* text;
    double radius;
  } cases[] = {{"3.25", 3.25}, {"abc", 0.0}, {"", 0.0}, {"4mm", 4.0}};
  for (const Case& k : cases) {
    double radius = -1.0;
    backend().WhenDialogOpens(CTraceRadiusDlg::kTemplateId, [&](Driver& d) {
      d.Type(CTraceRadiusDlg::kRadiusEdit, k.text);
      d.Click(platform::kIdOk);
    });
    CTraceRadiusDlg dialog(radius);
    EXPECT_EQ(dialog.DoModal(), platform::kIdOk) << k.text;
    EXPECT_EQ(radius, k.radius) << k.text;
  }
}

// The square contour of the contour tests, cut with a tool of diameter 10.
void WriteSquareContourJob(const fs::path& home) {
  testsupport::HandoverBuilder job;
  job.Begin();
  job.Line(100, 50, 0, 100, 0);
  job.Line(100, 100, 0, 100, 100);
  job.Line(100, 100, 100, 0, 100);
  job.Line(100, 0, 100, 0, 0);
  job.Line(100, 0, 0, 50, 0);
  job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 10.0);
  testsupport::ContourOptions options;
  options.offset = -5.0;
  options.toX = 50.0;
  options.toY = -20.0;
  testsupport::AddContour(job, 402, options);
  job.ProcessEnd(500);
  job.End();
  job.Write(home);
}

TEST_F(ShellTest, TraceOfAContourJobDrawsToolCirclesAndTheCameraFitsThePaths) {
  WriteSquareContourJob(home());
  Companion& c = Start();
  Dispatch();
  ASSERT_EQ(ListLines().back(), "【実行終了】");
  // The camera takes the paths' extents after the run.
  const PathExtents3& e = c.app.panes.extents;
  ASSERT_TRUE(e.Exist());
  EXPECT_NEAR(c.app.view3D.centre[0], (e.minX + e.maxX) / 2.0, 1e-9);
  EXPECT_NEAR(c.app.view3D.centre[1], (e.minY + e.maxY) / 2.0, 1e-9);

  int withRadius = 0;
  for (const CDisplayRecord& r : c.doc.Records()) withRadius += r.kind == 1 && r.radius == 5.0f;
  EXPECT_GT(withRadius, 4) << "the cutting moves carry the tool radius";
  const auto polylines = [&] {
    view().Paint();
    int n = 0;
    for (const auto& p : view().Primitives()) n += p.kind == platform::PrimitiveKind::Polyline;
    return n;
  };
  const int plain = polylines();
  c.view->OnCommand(kTrace);
  EXPECT_TRUE(Boxes().empty()) << "a radius was given: nothing is asked";
  const int traced = polylines();
  EXPECT_GT(traced, plain + 20) << "the tool circles along the square";
}

}  // namespace
}  // namespace qup::shell::test
