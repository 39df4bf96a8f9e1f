// The 3-D display: camera file, GL window, lights and the frame (work box,
// axis cross, path strips, path model, machining model).
#include "kelto_qup/shell/gl_display.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kelto_qup/shell/path_panes.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shared/handover/model_point_record.h"

namespace qup::shell {

namespace {

constexpr unsigned kStopIcon = 0x10;
// The bit of the header's display flags that turns on the axis cross in DrawAxisCross.
constexpr int kReadOutBit = 0x8000;
constexpr float kBoxGrey = 0.99f;
constexpr float kAxisGrey = 0.65f;
// Each axis line reaches 200 units either side of the view centre, so the cross is 400 long
// whatever the size of the scene.
constexpr double kAxisHalfLength = 200.0;
constexpr GLfloat kDiffuse[4] = {0.35f, 0.35f, 0.35f, 1.0f};
constexpr GLfloat kSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kShininess = 100.0f;
// The nearest-partner search of the path model looks this far either side
// of the point's relative place in the other row (rows of more than 9).
constexpr int kPartnerWindow = 16;
// The partner window is used only when both rows hold more than 9 points; with 9 or fewer either
// side, the whole longer row is searched.
constexpr std::size_t kSmallRow = 9;

// A record with a NaN or infinite coordinate or direction is left out of the strips, the path
// model and nothing else is drawn for it.
bool FinitePoint(const handover::CDisplayRecord& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.dir[0]) &&
         std::isfinite(r.dir[1]) && std::isfinite(r.dir[2]);
}

// The squared distance is enough for comparing nearness, so no square root is taken.
float Distance2(const PathModelPoint& a, const PathModelPoint& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The nearest point of `other` with the colour of p, near `expected`; -1
// when there is none.
int Partner(const PathModelPoint& p, const std::vector<PathModelPoint>& other, std::size_t expected, bool windowed) {
  // For example, with expected 5 the window is 0 up to min(size, 22); with expected 40 it is 24 up
  // to min(size, 57).
  std::size_t first = 0, last = other.size();
  if (windowed) {
    first = expected > kPartnerWindow ? expected - kPartnerWindow : 0;
    last = std::min(other.size(), expected + kPartnerWindow + 1);
  }
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t j = first; j < last; ++j) {
    // Only a point of the same colour can be a partner, so when no point of that colour lies in
    // range the result stays -1.
    if (other[j].colour != p.colour) continue;
    const float d = Distance2(p, other[j]);
    // The strict comparison keeps the first of two equally near points.
    if (d < bestDistance) bestDistance = d, best = static_cast<int>(j);
  }
  return best;
}

void Vertex(const PathModelPoint& p) {
  glNormal3f(p.nx, p.ny, p.nz);
  glVertex3f(p.x, p.y, p.z);
}

void Vertex(const handover::ModelSlot& s) {
  glNormal3f(s.nx, s.ny, s.nz);
  glVertex3f(s.x, s.y, s.z);
}

}  // namespace

// Cuts the records into rows: points of kind 1 or more join the current row, and a move, a rapid
// or a called-pass-end marker closes it. A section-start marker also closes the row and makes the
// next row unjoined, so no quads bridge two sections. Everything from a figure-open marker up to
// and including the next figure-close is skipped.
std::vector<PathModelRow> BuildPathModelRows(const std::vector<handover::CDisplayRecord>& records, bool zigZag,
                                             int colourShift) {
  namespace marker = handover::display_marker;
  std::vector<PathModelRow> rows;
  PathModelRow row;
  bool gap = false, skipping = false;
  std::size_t points = 0;
  const auto endRow = [&] {
    if (row.points.empty()) return;
    // In zig-zag mode every row at an odd index is reversed before it is stored, so the expected
    // partner index, which assumes both rows run the same way, also holds for a path cut back and
    // forth.
    if (zigZag && rows.size() % 2 == 1) std::reverse(row.points.begin(), row.points.end());
    rows.push_back(std::move(row));
    row = PathModelRow{};
  };
  for (const handover::CDisplayRecord& r : records) {
    if (skipping) {
      // The figure-close record itself is consumed here too, since the continue follows in every
      // case.
      skipping = r.kind != marker::kFigureClose;
      continue;
    }
    if (r.kind >= 1) {
      // The point limit counts points over all rows, not per row; a dropped point neither starts a
      // row nor clears the gap flag.
      if (points >= kPathModelPoints || !FinitePoint(r)) continue;
      // Only a row's first point sets its joined flag: false right after a section start, true
      // otherwise; the gap flag is then cleared for later rows.
      if (row.points.empty()) row.joined = !gap, gap = false;
      row.points.push_back({r.x, r.y, r.z, r.dir[0], r.dir[1], r.dir[2],
                            PathColourNumber((r.colorWord & handover::CDisplayRecord::kColorMask) + colourShift)});
      ++points;
    } else if (r.kind == 0 || r.kind == -1 || r.kind == marker::kCalledPassEnd) {
      endRow();
    } else if (r.kind == marker::kSectionStart) {
      endRow();
      gap = true;
    } else if (r.kind == marker::kFigureOpen) {
      skipping = true;
    }
  }
  // The last row is closed after the loop, since the records need not end with a move.
  endRow();
  return rows;
}

namespace {

// The quads between neighbouring joined rows, four points each.
std::vector<PathModelPoint> PathModelQuads(const std::vector<PathModelRow>& rows) {
  std::vector<PathModelPoint> quads;
  std::vector<int> partner;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    // A row with joined false gets no quads to the row before it.
    if (!rows[k].joined) continue;
    // On equal sizes the earlier row counts as the short one.
    const bool firstShorter = rows[k - 1].points.size() <= rows[k].points.size();
    const auto& shortRow = firstShorter ? rows[k - 1].points : rows[k].points;
    const auto& longRow = firstShorter ? rows[k].points : rows[k - 1].points;
    const bool windowed = shortRow.size() > kSmallRow && longRow.size() > kSmallRow;
    partner.resize(shortRow.size());
    for (std::size_t i = 0; i < shortRow.size(); ++i) {
      // Scales the short row's index onto the long row. For example, with 5 short and 13 long
      // points, i = 2 gives 2 × 12 / 4 = 6 and i = 4 gives 12, first to first and last to last.
      const std::size_t expected =
          shortRow.size() > 1 ? i * (longRow.size() - 1) / (shortRow.size() - 1) : 0;
      partner[i] = Partner(shortRow[i], longRow, expected, windowed);
    }
    for (std::size_t i = 0; i + 1 < shortRow.size(); ++i) {
      // A pair is dropped when either of its points found no partner of its colour.
      if (partner[i] < 0 || partner[i + 1] < 0) continue;
      const PathModelPoint& a = shortRow[i];
      const PathModelPoint& b = shortRow[i + 1];
      PathModelPoint c = longRow[static_cast<std::size_t>(partner[i + 1])];
      PathModelPoint d = longRow[static_cast<std::size_t>(partner[i])];
      // c and d take a's colour, so every quad has one colour and DrawPathModel reads it from the
      // first of each four points.
      c.colour = d.colour = a.colour;
      // The order a, b, c, d goes round the quad: along the short row, across to b's partner, back
      // along the long row to a's partner.
      quads.insert(quads.end(), {a, b, c, d});
    }
  }
  return quads;
}

}  // namespace

// The settings, colour table, records, header and colour shift are held by reference and must
// outlive the display; the shift is read each time a frame is drawn.
GlDisplay::GlDisplay(View3DSettings& settings, const handover::ColorTable& colors,
                     const std::vector<handover::CDisplayRecord>& records, const handover::DrawingHeader& header,
                     const int& colourShift)
    : s_(settings), colors_(colors), records_(records), header_(header), colourShift_(colourShift) {}

GlDisplay::~GlDisplay() = default;

// Distance, clip planes, line width and display kind return to their defaults before the camera
// file is applied, then direction 0 is set from the extents.
void GlDisplay::InitGLSettings(const PathExtents3& extents) {
  const View3DSettings defaults;
  s_.distance = defaults.distance;
  s_.nearClip = defaults.nearClip;
  s_.farClip = defaults.farClip;
  s_.lineWidth = defaults.lineWidth;
  s_.displayKind = defaults.displayKind;
  ApplyCameraRecord(s_, handover::ReadCameraRecord(platform::ProgramFolder() / handover::kCameraFileName));
  Set3DViewDirection(s_, 0, extents);
}

bool GlDisplay::CreateGLContext(platform::ViewSurface& surface) {
  // Creation is tried once; a later call only reports whether the first one made a window, without
  // retrying or showing the message again.
  if (created_) return window_ != nullptr;
  created_ = true;
  surface_ = &surface;
  if (!platform::HasGlWindowFactory()) return false;
  platform::GlWindowResult made = platform::CreateGlWindow(surface, *this);
  if (!made.window) {
    platform::ShowMessageBox(platform::Sjis("３Ｄ表示を開けません（") + platform::Utf8ToCp932(made.message) + platform::Sjis("）。"), {},
                             kStopIcon);
    return false;
  }
  window_ = std::move(made.window);
  // The window stays hidden until SetActive(true).
  window_->SetVisible(false);
  return true;
}

void GlDisplay::DestroyGLContext() {
  window_.reset();
  // A camera file that cannot be written keeps last start's; nothing else is lost.
  (void)handover::WriteCameraRecord(platform::ProgramFolder() / handover::kCameraFileName, CameraRecordOf(s_));
}

void GlDisplay::SetActive(bool active) {
  active_ = active;
  // Activating marks the lights as changed, so the next RenderGL sets them again.
  if (active) s_.lightState |= kLightsChanged;
  if (window_) window_->SetVisible(active);
}

void GlDisplay::Paint() {
  if (window_ && active_) window_->Update();
}

platform::Bitmap GlDisplay::ReadFrame() { return window_ ? window_->ReadFrame() : platform::Bitmap(); }

PathExtents3 GlDisplay::SceneExtents(const PathExtents3& paths) const {
  using handover::ModelPointRecord;
  PathExtents3 box = paths;
  // Only the two kinds that draw the model read the model file; for other kinds the path box comes
  // back unchanged.
  if (s_.displayKind != kKindSurfaceModel && s_.displayKind != kKindPathsAndModel) return box;
  handover::ModelStripReader reader(platform::ProgramFolder() / handover::kModelFileName);
  if (!reader.IsOpen()) return box;
  std::vector<ModelPointRecord> strip(handover::kModelStripBuffer);
  std::span<ModelPointRecord, handover::kModelStripBuffer> buffer(strip);
  // The slots the model's polygons take their vertices from (DrawModel).
  constexpr std::int32_t kSlotBits[4] = {ModelPointRecord::kSlot1, ModelPointRecord::kSlot2, ModelPointRecord::kSlot3,
                                         ModelPointRecord::kSlot4};
  for (int count; (count = reader.Next(buffer)) > 0;) {
    for (int i = 0; i < count; ++i) {
      const ModelPointRecord& r = strip[static_cast<std::size_t>(i)];
      for (std::size_t k = 0; k < 4; ++k) {
        // A record with flags 0 uses slots 1, 2 and 4; otherwise each slot whose bit is set
        // counts. These are the same tests DrawModel applies, so the box covers exactly the
        // vertices drawn.
        const bool used = r.flags == 0 ? k != 2 : (r.flags & kSlotBits[k]) != 0;
        const handover::ModelSlot& v = r.slot[k];
        if (used && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) box.Add(v.x, v.y, v.z);
      }
    }
  }
  return box;
}

bool GlDisplay::TrackMouse3D(platform::Point last, platform::Point point, bool zoom) {
  // Before a surface is set, the size from the last ResizeGL is used.
  const platform::Size client = surface_ != nullptr ? surface_->ClientSize() : size_;
  if (zoom) return MouseZoom(s_, last.x, point.x, client.cx);
  return TrackballRotate(s_, client, last, point);
}

int GlDisplay::SetupPixelFormat(platform::GlContext& context) {
  // A depth buffer is needed; without one the message is shown and 0 returned, and InitializeGl
  // goes on with the other settings.
  if (context.ActualFormat().depthBits > 0) return 1;
  platform::ShowMessageBox(platform::Sjis(kPixelFormatFailed), platform::Sjis(kGlErrorCaption), kStopIcon);
  return 0;
}

void GlDisplay::Projection(int width, int height) {
  // A height of 0 keeps the previous aspect, so the division never sees zero.
  if (height > 0) s_.aspect = static_cast<double>(width) / height;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(s_.viewAngle, s_.aspect, s_.nearClip, s_.farClip);
  glMatrixMode(GL_MODELVIEW);
}

void GlDisplay::ApplyLights() {
  // The light intensity becomes the red, green and blue of the ambient light; diffuse and specular
  // stay fixed.
  const auto l = static_cast<GLfloat>(s_.lightIntensity);
  const GLfloat ambient[4] = {l, l, l, 1.0f};
  const std::array<float, 4> position = LightPosition(s_);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kDiffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, kSpecular);
  glLightfv(GL_LIGHT0, GL_POSITION, position.data());
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
}

void GlDisplay::InitializeGl(platform::GlContext& context) {
  SetupPixelFormat(context);
  // The background index is clamped into the table, and it takes a fixed 255 where path colours
  // take the brightness divisor.
  const int background = std::clamp(colors_.backgroundIndex, 0, handover::ColorTable::kColorCount - 1);
  const std::array<float, 3> bg = ColourOf(colors_, background, 255);
  glClearColor(bg[0], bg[1], bg[2], 0.0f);
  glClearDepth(1000.0);
  glEnable(GL_DEPTH_TEST);
  const platform::Size size = context.SurfaceSize();
  glViewport(0, 0, size.cx, size.cy);
  Projection(size.cx, size.cy);
  glLoadIdentity();
  gluLookAt(s_.eye[0], s_.eye[1], s_.eye[2], s_.centre[0], s_.centre[1], s_.centre[2], s_.up[0], s_.up[1],
            s_.up[2]);
  ApplyLights();
  glMaterialf(GL_FRONT, GL_SHININESS, kShininess);
  glLoadIdentity();
  // The rotation is reset to the identity in the column-major order glMultMatrixd reads.
  s_.rotation = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_POINT_SMOOTH);
  glDisable(GL_POLYGON_SMOOTH);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
  glHint(GL_POINT_SMOOTH_HINT, GL_FASTEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_FASTEST);
  glEnable(GL_DITHER);
}

void GlDisplay::ResizeGl(platform::GlContext& /*context*/, int width, int height) { ResizeGL(width, height); }

void GlDisplay::ResizeGL(int width, int height) {
  if (width <= 0 || height <= 0) return;  // the aspect stays
  glViewport(0, 0, width, height);
  Projection(width, height);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  // This size is what TrackMouse3D uses while no surface is set.
  size_ = {width, height};
}

void GlDisplay::PaintGl(platform::GlContext& context) {
  // An inactive display paints only the cleared background.
  if (!active_) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  RenderGL(context);
}

void GlDisplay::RenderGL(platform::GlContext& context) {
  const platform::Size size = context.SurfaceSize();
  // Projection and viewport are set again each frame, so a changed view angle or clip plane shows
  // without a resize.
  Projection(size.cx, size.cy);
  glViewport(0, 0, size.cx, size.cy);
  glShadeModel(GL_SMOOTH);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  if ((s_.lightState & kLightsChanged) != 0) {
    ApplyLights();
    // Keeping the low eight bits clears the changed flag, which therefore has to lie above them.
    s_.lightState &= 0xFF;
  }
  gluLookAt(s_.eye[0], s_.eye[1], s_.eye[2], s_.centre[0], s_.centre[1], s_.centre[2], s_.up[0], s_.up[1],
            s_.up[2]);
  glPushMatrix();
  // The trackball rotation is applied after gluLookAt inside a push and pop, so it turns the scene
  // without moving the camera and does not build up across frames.
  glMultMatrixd(s_.rotation.data());
  DrawScene();
  glPopMatrix();
  glFlush();
  glFinish();
}

void GlDisplay::DrawScene() {
  DrawWorkBox();
  DrawAxisCross();
  // The surface-model kind draws no paths; the two path-model kinds draw quads instead of strips;
  // every other kind draws strips, and paths-and-model adds the model.
  if (s_.displayKind != kKindSurfaceModel) {
    if (s_.displayKind == kKindPathModelOneWay || s_.displayKind == kKindPathModelZigZag) {
      DrawPathModel();
    } else {
      DrawPaths();
    }
  }
  if (s_.displayKind == kKindSurfaceModel || s_.displayKind == kKindPathsAndModel) DrawModel();
}

void GlDisplay::DrawWorkBox() {
  if (header_.showAxes == 0) return;
  const WorkBoxCorners box = ComputeWorkBoxCorners(header_);
  if (!box.valid) return;
  // For example, with a work size Z of 50 the box runs from 0 to 50 in bottom mode and from -50 to
  // 0 otherwise.
  const bool bottomAtZero = header_.globalZMode == handover::DrawingHeader::kGlobalZBottom;
  const double lower = bottomAtZero ? 0.0 : -header_.workSizeZ;
  const double upper = bottomAtZero ? header_.workSizeZ : 0.0;
  // Each face outline visits the corners in the order 0, 1, 3, 2.
  constexpr int ring[4] = {0, 1, 3, 2};
  glColor3f(kBoxGrey, kBoxGrey, kBoxGrey);
  for (double z : {lower, upper}) {
    glBegin(GL_LINE_LOOP);
    for (int i : ring) glVertex3d(box.corner[static_cast<std::size_t>(i)][0], box.corner[static_cast<std::size_t>(i)][1], z);
    glEnd();
  }
  glBegin(GL_LINES);
  for (const auto& c : box.corner) {
    glVertex3d(c[0], c[1], lower);
    glVertex3d(c[0], c[1], upper);
  }
  glEnd();
  if (box.hasMark) {
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_STRIP);
    // The mark is drawn in red on the upper face.
    for (const auto& m : box.mark) glVertex3d(m[0], m[1], upper);
    glEnd();
  }
}

void GlDisplay::DrawAxisCross() {
  if ((header_.ncDisplayFlags & kReadOutBit) == 0) return;
  glColor3f(kAxisGrey, kAxisGrey, kAxisGrey);
  glBegin(GL_LINES);
  for (int axis = 0; axis < 3; ++axis) {
    // The cross is centred on the view centre, not on the origin.
    Vec3 a = s_.centre, b = s_.centre;
    a[static_cast<std::size_t>(axis)] -= kAxisHalfLength;
    b[static_cast<std::size_t>(axis)] += kAxisHalfLength;
    glVertex3d(a[0], a[1], a[2]);
    glVertex3d(b[0], b[1], b[2]);
  }
  glEnd();
}

void GlDisplay::Colour(int number) const {
  const std::array<float, 3> c = ColourOf(colors_, PathColourNumber(number), s_.brightnessDivisor);
  glColor3f(c[0], c[1], c[2]);
}

void GlDisplay::DrawPaths() {
  glLineWidth(static_cast<GLfloat>(s_.lineWidth));
  int colour = -1;
  bool open = false;
  for (const handover::CDisplayRecord& r : records_) {
    // Any record of kind 0 or below ends the open strip.
    if (r.kind <= 0) {
      // A move or a rapid starts the next strip at its point; a marker
      // only ends the strip.
      if (open) glEnd();
      open = false;
      if (handover::display_marker::IsMarker(r)) continue;
    }
    if (!FinitePoint(r)) continue;
    const int number = (r.colorWord & handover::CDisplayRecord::kColorMask) + colourShift_;
    if (number != colour) {
      // glColor between glBegin and glEnd is allowed; the strip goes on.
      Colour(number);
      colour = number;
    }
    if (!open) {
      glBegin(GL_LINE_STRIP);
      open = true;
    }
    glNormal3f(r.dir[0], r.dir[1], r.dir[2]);
    glVertex3f(r.x, r.y, r.z);
  }
  if (open) glEnd();
}

void GlDisplay::DrawPathModel() {
  const bool zigZag = s_.displayKind == kKindPathModelZigZag;
  // The rows and quads are built on first use and again only when the record count changes;
  // otherwise the stored quads are drawn.
  if (!pathModelBuilt_ || pathModelRecords_ != records_.size()) {
    platform::WaitCursor wait;
    pathModel_ = BuildPathModelRows(records_, zigZag, colourShift_);
    pathQuads_ = PathModelQuads(pathModel_);
    pathModelBuilt_ = true;
    pathModelRecords_ = records_.size();
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBegin(GL_QUADS);
  int colour = -1;
  // The loop bound leaves out any last group of fewer than four points.
  for (std::size_t i = 0; i + 3 < pathQuads_.size(); i += 4) {
    if (pathQuads_[i].colour != colour) {
      colour = pathQuads_[i].colour;
      const std::array<float, 3> c = ColourOf(colors_, colour, s_.brightnessDivisor);
      glColor3f(c[0], c[1], c[2]);
    }
    for (std::size_t k = 0; k < 4; ++k) Vertex(pathQuads_[i + k]);
  }
  glEnd();
}

void GlDisplay::DrawModel() {
  using handover::ModelPointRecord;
  handover::ModelStripReader reader(platform::ProgramFolder() / handover::kModelFileName);
  if (!reader.IsOpen()) return;
  // The two strip buffers are sized once and reused for each frame.
  if (stripBuffers_[0].empty()) {
    for (auto& b : stripBuffers_) b.resize(handover::kModelStripBuffer);
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // Each strip is read into the current buffer and meets the one read before it in the previous
  // buffer.
  int previous = 1, current = 0;
  int previousCount = 0;
  for (;;) {
    std::span<ModelPointRecord, handover::kModelStripBuffer> n(stripBuffers_[static_cast<std::size_t>(current)]);
    const int count = reader.Next(n);
    if (count == 0) break;
    const auto& p = stripBuffers_[static_cast<std::size_t>(previous)];
    // Polygons are drawn only between two strips in a row of the same length (at least 2) whose
    // first records share a colour; the first strip of the file draws nothing on its own.
    if (previousCount == count && count >= 2 && p[0].colour == n[0].colour) {
      Colour(n[0].colour + colourShift_);
      for (int k = 1; k < count; ++k) {
        const ModelPointRecord& p0 = p[static_cast<std::size_t>(k - 1)];
        const ModelPointRecord& p1 = p[static_cast<std::size_t>(k)];
        const ModelPointRecord& n0 = n[static_cast<std::size_t>(k - 1)];
        const ModelPointRecord& n1 = n[static_cast<std::size_t>(k)];
        // Flags 0 stand for the plain slot set; otherwise a slot is used only when its bit is set.
        const auto plainOr = [](const ModelPointRecord& r, std::int32_t bit) { return r.flags == 0 || (r.flags & bit); };
        // Each polygon goes from p0 through n0 and n1 to p1, with up to four optional slots
        // between them, so it has from four to eight vertices.
        glBegin(GL_POLYGON);
        if (plainOr(p0, ModelPointRecord::kSlot4)) Vertex(p0.slot[3]);
        if (plainOr(n0, ModelPointRecord::kSlot2)) Vertex(n0.slot[1]);
        if (n0.flags & ModelPointRecord::kSlot3) Vertex(n0.slot[2]);
        if (plainOr(n1, ModelPointRecord::kSlot1)) Vertex(n1.slot[0]);
        if (n1.flags & ModelPointRecord::kSlot2) Vertex(n1.slot[1]);
        if (plainOr(p1, ModelPointRecord::kSlot4)) Vertex(p1.slot[3]);
        if (p1.flags & ModelPointRecord::kSlot1) Vertex(p1.slot[0]);
        if (p0.flags & ModelPointRecord::kSlot3) Vertex(p0.slot[2]);
        glEnd();
      }
    }
    previousCount = count;
    // After the swap the strip just read becomes the previous one, and the next read overwrites
    // the older buffer.
    std::swap(previous, current);
  }
}

}  // namespace qup::shell
