#pragma once
// The 3-D display's camera and light values (one record, program-wide) and
// the camera helpers that need no OpenGL: the four view directions, the
// view direction and distance, zoom and moves of the eye, the rotation
// animation's step, the trackball, the tool colours. The OpenGL display
// (gl_display.h) draws with these values; the view's commands change them.
#include <array>

#include "platform/geometry.h"
#include "shared/handover/camera_record.h"
#include "shared/handover/color_table.h"

namespace qup::shell {

struct PathExtents3;

using Vec3 = std::array<double, 3>;

// Display kinds: what the 3-D display draws.
inline constexpr int kKindSurfaceModel = 0;
inline constexpr int kKindPaths = 1;
inline constexpr int kKindPathsAndModel = 2;
inline constexpr int kKindPathModelOneWay = 0x8100;
inline constexpr int kKindPathModelZigZag = 0x8400;
// Bit of the light state word: the lights are applied again at the next paint.
inline constexpr int kLightsChanged = 0x8000;
// The eye never comes nearer the centre than the near clip plane.
inline constexpr double kMinDistance = 1.0;
// The farthest the eye stands from the centre: the light and the camera go
// to OpenGL as floats, and twice this still fits one (100 km, beyond any
// part; only a damaged path file asks for more).
inline constexpr double kMaxDistance = 1.0e8;
inline constexpr double kDefaultDistance = 200.0;

struct View3DSettings {
  // ---- the settings dialog's values (kept in "$FOV_QUPE.@@@" with the light)
  double viewAngle = 25.0;      // vertical field of view, degrees
  int brightnessDivisor = 255;  // colour components are divided by it, at least 1
  double lightIntensity = 0.5;  // ambient intensity of light 0
  double scaleFactor = 1.0;
  int lightDirection = 0;  // 0 Front_Right, 1 Front_Left, 2 Back_Right, 3 Back_Left, 4 Top_Down
  // ---- the camera
  Vec3 eye{0.0, -kDefaultDistance, kDefaultDistance};
  Vec3 centre{};
  Vec3 up{0.0, 0.0, 1.0};
  double distance = kDefaultDistance;
  double nearClip = 1.0, farClip = 99000.0;
  double aspect = 1.0;  // kept when the client area has no height
  int viewDirection = 0;
  bool directionSet = false;
  // ---- what is drawn
  double lineWidth = 1.0;
  int displayKind = kKindPaths;
  std::array<double, 16> rotation{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major
  int lightState = 0;  // kLightsChanged
};

// The dialog's values from and to the camera file.
void ApplyCameraRecord(View3DSettings& s, const handover::CameraRecord& r);
handover::CameraRecord CameraRecordOf(const View3DSettings& s);

// Unit vector from the centre to the eye; stores the distance. An eye on
// the centre gives (0, 0, 1) and leaves the distance as it was.
Vec3 ViewDirectionFromCamera(View3DSettings& s);
// Frames the box `extents` (the paths and the model): the centre on the
// box's centre, the eye along the camera's present direction at the distance
// where the sphere round the box fits the narrower angle of view (vertical,
// or horizontal by `aspect`, width / height) with a margin, so that it stays
// whole whichever way the camera turns about the centre. False (nothing
// changed) without extents.
bool FitCameraToExtents(View3DSettings& s, const PathExtents3& extents, double aspect);
// Direction 0 (DEFAULT) centres on the path extents and takes the distance
// that fits them (200 without extents, and never below kMinDistance); 1 XY,
// 2 XZ and 3 YZ keep the centre and the distance.
void Set3DViewDirection(View3DSettings& s, int direction, const PathExtents3& extents);
// Moves the eye along the view direction by `step` (negative: nearer).
// False (nothing changed) when the eye would come nearer than kMinDistance.
bool MoveEyeAlongView(View3DSettings& s, double step);
// The arrow keys: left/right move eye and centre sideways by `step`,
// up/down along the view (up towards the centre).
void MoveCamera(View3DSettings& s, int dx, int dy, double step);
// Centres the camera on the origin, keeping direction and distance.
void CentreCameraOnOrigin(View3DSettings& s);
// After the view angle changed from `oldAngle`: the eye distance scaled by
// the ratio of the angles.
void RescaleForViewAngle(View3DSettings& s, double oldAngle);
// One step of the rotation animation about axis 0 X, 1 Y, 2 Z: the eye about
// the centre and the up vector, by the angle of (cosine, sine).
void RotateCameraStep(View3DSettings& s, int axis, double cosine, double sine);
// The zoom drag: the eye at distance d + (x0 - x) x d / width.
bool MouseZoom(View3DSettings& s, int x0, int x, int clientWidth);
// The trackball: the drag from `from` to `to` (client pixels) turns the
// camera about the centre it looks at; false (nothing changed) when either
// point misses the sphere of radius 10 about that centre.
bool TrackballRotate(View3DSettings& s, platform::Size client, platform::Point from, platform::Point to);
// The directional position of light 0 (w = 0) for the light direction.
std::array<float, 4> LightPosition(const View3DSettings& s);

// The colour number of paths and model strips: above 27 wraps into 1..27,
// 0 becomes 1.
int PathColourNumber(int n);
// Red, green and blue of a colour number of the colour table, each / divisor.
std::array<float, 3> ColourOf(const handover::ColorTable& colors, int number, int divisor);
// The colour of a tool (wraps above 24).
std::array<float, 3> GetToolColor3f(const handover::ColorTable& colors, const View3DSettings& s, int tool);

}  // namespace qup::shell
