#pragma once
// The surface corpus: model and 3-axis machining of surfaces whose true
// shape is a formula, through the real road (a drawing with its surface and
// a model or 3-axis definition, CreateCamData, the companion's NC run,
// rs274) and judged by the independent surface check
// (tests/kelto_qup/support/surface_check.h).
// A job is told by what it is made of (SurfaceJob); the generator makes
// them from seeds, and a failing one prints as a fixture to keep.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/kelto_dorn/camdata/companion_agreement.h"
#include "tests/kelto_qup/support/surface_check.h"

namespace dorn::test {

// One piece of a drawn curve in its own plane: a line, or an arc about c
// (radius > 0 counter-clockwise).
struct Piece {
  double x0, y0, x1, y1;
  double radius = 0.0;
  double cx = 0.0, cy = 0.0;
};
Piece Line(double x0, double y0, double x1, double y1);
// The arc about (cx, cy) from one angle to the other (degrees), counter-
// clockwise when the second is the greater (a whole circle: 360 apart).
Piece ArcAbout(double cx, double cy, double r, double fromDeg, double toDeg);
// The same pieces walked from the far end.
std::vector<Piece> Reversed(const std::vector<Piece>& pieces);
// The unit tangent of a piece at its start (atStart) or end.
std::pair<double, double> PieceTangent(const Piece& p, bool atStart);
// Draws the pieces as the curve `key`, with a point figure at each end
// when `endPoints`.
void AddCurve(std::int32_t key, const std::vector<Piece>& pieces, bool endPoints);

// The shapes, each with its true formula:
//   dome      a sphere cap turned about a vertical axis (ROLL): sphere
//             radius `size`, cap height `height` (no more than `size`);
//   cone      a cone turned about its axis (ROLL): base radius `size`,
//             height `height` (its slope atan(height / size));
//   plane     a level plane (XZ): `size` long along X, `height` wide, at
//             Z `second`;
//   ramp      a plane rising across (XZ): `size` long, `height` wide,
//             rising `second` mm per mm across;
//   cylinder  half a cylinder lying along X (XZ): `size` long, radius
//             `height`;
//   saddle    a valley along X under a hill across it (XZ): `size` long,
//             `height` wide, the guide's arc of radius `second`, the
//             section's of radius `third`;
//   fillet    a level floor, a hollow of radius `second` and a wall rising
//             at `third` degrees, carried along X (XZ: a fillet between two
//             planes) or turned about an axis (ROLL, with `turned`: a torus
//             between a plane and a cone); `size` the length (or the
//             floor's radius), `height` the wall's height.
enum class SurfaceShape { kDome, kCone, kPlane, kRamp, kCylinder, kSaddle, kFillet };

struct SurfaceJob {
  std::string name;  // unique; no spaces
  SurfaceShape shape = SurfaceShape::kDome;
  double size = 30.0, height = 10.0, second = 0.0, third = 0.0;
  bool turned = false;          // the fillet turned about an axis
  bool drawnBackwards = false;  // the profile or section drawn from its far end
  bool endPoints = true;        // its curves drawn with their end points
  double x0 = 0.0, y0 = 0.0;    // the axis, or the surface's corner in plan
  // The tool: radius and corner radius (a ball: equal; a flat end mill: 0).
  double toolRadius = 5.0, corner = 5.0;
  bool acrossSection = false;  // section traverse (lines across the section)
  bool thereAndBack = false;   // 往復: each line linked to the next
  double pitch = 1.0;          // between lines (mm)
  double step = 1.0;           // along a line (mm): the base pitch
  double stock = 0.0;          // 残し量
  // The part of the section machined, from and to in percent of the
  // section as drawn, measured by `rangeUnit` (8 its plan length, 9 the
  // height it climbs and falls, 10 its length); from 0 to 100 all of it.
  double from = 0.0, to = 100.0;
  int rangeUnit = 10;
  // A 3-axis surface definition (0xE300) cut by the section traverse
  // instead of a model definition: the shape (plane, ramp, cylinder or
  // fillet) drawn as an XY surface, its section carried out from a base
  // line along X; the lines across the section at stations `step` apart
  // (the contour pitch), the points along each `division` percent of the
  // range unit apart.
  bool threeAxis = false;
  double division = 5.0;
  // The feed of the move from one line onto the next (the model's ピック
  // 送りＦ, the 3-axis section traverse's ピッチ送りＦ); 0: the tool's feed.
  double pickFeed = 0.0;
};

struct SurfaceOutcome {
  // Sorted: the check's verdicts (GOUGE, LEFT, AIR, RAPID), ERROR-20nn for
  // an error box of the run, MOTION for a rule of the motion check broken.
  std::vector<std::string> verdicts;
  std::string details;
  bool ran = false;  // rs274 read the program
  int status = -1;
  std::string nc;
  std::vector<std::string> listLines;  // the run's message list, UTF-8
  // The run's predicted time (s), its rapid rate (mm/min) and the time it
  // gives a tool change (s).
  double predictedSeconds = 0.0, rapidRate = 0.0, toolChangeSeconds = 0.0;
  std::vector<testsupport::CanonMove> moves;  // what rs274 made of the program
};

// The jobs of the generator for seeds first .. first + count - 1.
std::vector<SurfaceJob> GeneratedSurfaceJobs(std::uint32_t first, int count);
// The 3-axis section traverse jobs of the generator for those seeds: shape
// x range unit x ball, flat or bull-nosed tool x stock x one way or back
// and forth x range.
std::vector<SurfaceJob> GeneratedThreeAxisJobs(std::uint32_t first, int count);
// The job as C++ to paste into a fixture table.
std::string SurfaceJobFixture(const SurfaceJob& job);
// The true shape of the job's surface.
testsupport::FormulaSurface TrueSurface(const SurfaceJob& job);

class SurfaceCorpusTest : public CompanionAgreementTest {
 protected:
  // Runs one job in a fresh drawing.
  SurfaceOutcome RunSurfaceJob(const SurfaceJob& job);
  // The job's drawing, definition and hand-over, in a fresh drawing; false
  // when the hand-over was not written (`failure` says why).
  bool PrepareSurfaceJob(const SurfaceJob& job, std::string& failure);

  // Clears the last job's drawing, definitions and files before the next
  // one (not before the first).
  void ClearLastJob();
  // What the run just made, into `out`: its error boxes (as ERROR-20nn
  // verdicts), its message list, its program and what rs274 made of it,
  // and MOTION for a rule of the motion check broken (the end of a program
  // a stopped run left unfinished is no fault). The motion check, for the
  // surface check of the moves.
  testsupport::MotionCheck ReadRun(double toolRadius, SurfaceOutcome& out, std::set<std::string>& verdicts);

 private:
  void DrawSurface(const SurfaceJob& job);
  bool firstJob_ = true;
};

}  // namespace dorn::test
