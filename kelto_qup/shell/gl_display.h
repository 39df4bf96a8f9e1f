#pragma once
// The 3-D display of the view: the tool paths of the display list, the
// path model made from them and the machining model of "$DEC_QUPE.@@@",
// drawn with OpenGL 1.1 under a lit perspective camera. The view owns one
// GL window for its whole life (the platform's; off-screen in tests) and
// shows it while the 3-D display is on; the window calls back here with its
// context current for the first frame, each resize and each frame.
#include <array>
#include <memory>
#include <vector>

#include "kelto_qup/shell/view3d_settings.h"
#include "platform/gl_context.h"
#include "platform/view_surface.h"
#include "shared/handover/color_table.h"
#include "shared/handover/display_record.h"
#include "shared/handover/drawing_header.h"
#include "shared/handover/model_point_record.h"

namespace qup::shell {

struct PathExtents3;

// The box of a failing pixel format (no depth buffer).
// (The box speaks the interface's Japanese; it names no routine of the program.)
inline constexpr char kPixelFormatFailed[] = "３Ｄ表示に必要な深さバッファのある画素形式が得られません。";
inline constexpr char kGlErrorCaption[] = "３Ｄ表示のエラー";
// At most this many points enter the path model.
inline constexpr std::size_t kPathModelPoints = 147452;

// One point of the path model: a drawn record's point, normal and colour.
struct PathModelPoint {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float nx = 0.0f, ny = 0.0f, nz = 0.0f;
  int colour = 0;
};
struct PathModelRow {
  std::vector<PathModelPoint> points;
  bool joined = true;  // false: a path section begins, not joined to the row before
};
// The rows of the path model of a display list: a drawn record adds a point
// to the current row; a move, a rapid and the call markers end the row; a
// section start ends it and keeps the next row apart; the moves of a figure
// reference are left out. With zigZag every second row is reversed.
std::vector<PathModelRow> BuildPathModelRows(const std::vector<handover::CDisplayRecord>& records, bool zigZag,
                                             int colourShift);

class GlDisplay final : public platform::GlRenderer {
 public:
  // The display reads the records, the header's work box and switches, and
  // the colour shift where they live; it keeps no copy.
  GlDisplay(View3DSettings& settings, const handover::ColorTable& colors,
            const std::vector<handover::CDisplayRecord>& records, const handover::DrawingHeader& header,
            const int& colourShift);
  ~GlDisplay() override;
  GlDisplay(const GlDisplay&) = delete;
  GlDisplay& operator=(const GlDisplay&) = delete;

  // "$FOV_QUPE.@@@" (missing or damaged values: defaults) and the DEFAULT
  // view of the extents.
  void InitGLSettings(const PathExtents3& extents);
  // The GL window over the view, made once. Without a window factory (a
  // headless run) there is no 3-D display and nothing is said; a factory
  // that fails shows its reason. False when no window exists.
  bool CreateGLContext(platform::ViewSurface& surface);
  // Writes the camera file and closes the window.
  void DestroyGLContext();
  bool Available() const { return window_ != nullptr; }
  bool Tried() const { return created_; }
  // Shows or hides the window; a shown window marks the lights for the next
  // frame.
  void SetActive(bool active);
  bool Active() const { return active_; }
  // Asks the window for a frame.
  void Paint();
  // The last frame's pixels (empty when none was drawn).
  platform::Bitmap ReadFrame();
  // The path model is built again at its next frame.
  void DropPathModel() { pathModel_.clear(), pathQuads_.clear(), pathModelBuilt_ = false; }
  // The box of what the display shows: the paths' extents and, where the
  // display kind draws it, every vertex of the machining model.
  PathExtents3 SceneExtents(const PathExtents3& paths) const;
  // The mouse drags: right drag zooms, left drag turns (trackball).
  bool TrackMouse3D(platform::Point last, platform::Point point, bool zoom);

  // ---- with the context current (the window's calls, and tests and the
  // benchmark that drive a context of their own)
  // 1 when the context has a depth buffer, else 0 after the box.
  int SetupPixelFormat(platform::GlContext& context);
  void ResizeGL(int width, int height);
  void RenderGL(platform::GlContext& context);
  void ApplyLights();

  void InitializeGl(platform::GlContext& context) override;
  void ResizeGl(platform::GlContext& context, int width, int height) override;
  void PaintGl(platform::GlContext& context) override;

  View3DSettings& Settings() { return s_; }
  const std::vector<PathModelRow>& PathModel() const { return pathModel_; }

 private:
  void Projection(int width, int height);
  void DrawScene();
  void DrawWorkBox();
  void DrawAxisCross();
  void DrawPaths();
  void DrawPathModel();
  void DrawModel();
  void Colour(int number) const;

  View3DSettings& s_;
  const handover::ColorTable& colors_;
  const std::vector<handover::CDisplayRecord>& records_;
  const handover::DrawingHeader& header_;
  const int& colourShift_;
  std::unique_ptr<platform::GlWindow> window_;
  platform::ViewSurface* surface_ = nullptr;
  bool active_ = false;
  bool created_ = false;
  platform::Size size_{};
  std::vector<PathModelRow> pathModel_;
  std::vector<PathModelPoint> pathQuads_;  // four points a quad
  std::array<std::vector<handover::ModelPointRecord>, 2> stripBuffers_;
  bool pathModelBuilt_ = false;
  std::size_t pathModelRecords_ = 0;
};

}  // namespace qup::shell
