#pragma once
// The 3-D machining model of start mode 40: the model steps of "$QUP.@@@"
// are run in order, each step's surface sampled into strips of points with
// normals, every point kept only where its step owns it (by height and
// side, against the other steps' surfaces) and inside the model window, the
// strips drawn into the 2-D panes as they are made and written to
// "$DEC_QUPE.@@@", which the 3-D display shows shaded.
//
// The builder is split by family: steps, the point sink and the strip
// buffers (model_builder.cpp); the surfaces' curves and samplers
// (model_sweeps.cpp); the model window, the other steps' heights and the
// crossing where two steps meet (model_combining.cpp).
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/placed_sections.h"
#include "kelto_qup/engine/rib_sections.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/surface_curve.h"
#include "shared/handover/model_point_record.h"
#include "shared/handover/model_steps.h"

namespace qup::shell {

// Surface classes of a surface element (code & 0xFF00).
inline constexpr int kContourSurface = 0x3100;
inline constexpr int kSweepYz = 0x3200;
inline constexpr int kSweepXz = 0x3300;
inline constexpr int kRotationSurface = 0x3500;
inline constexpr int kReformSurface = 0x3600;
inline constexpr int kFilletSurface = 0x3900;

// Error codes of the model build (texts in kelto_qup/engine/run_errors.cpp).
inline constexpr int kModelErrorContour = 9;
inline constexpr int kModelErrorReform = 24;
inline constexpr int kModelErrorFillet = 33;
inline constexpr int kModelErrorStripFull = 37;
inline constexpr int kModelErrorSurface = 42;
inline constexpr int kModelErrorWindow = 43;
// A point whose position or normal a model record cannot hold (past the
// range of its 4-byte numbers, or no number at all).
inline constexpr int kModelErrorPointRange = 71;

// A strip holds at most this many points; the next one stops the build.
inline constexpr int kModelStripPoints = 1277;
// Nested reform surfaces beyond this many stop the surface.
inline constexpr int kReformLevels = 23;
// The crossing search where two steps meet: heights within this agree.
inline constexpr double kCrossingTolerance = 0.01;
// The crossing search gives up after this many moves without agreement.
inline constexpr int kCrossingMoves = 200;

// The five sampling values of a step's resolution.
struct ModelResolution {
  int lineDivisions = 20;
  int arcDivisions = 20;
  double rotationStep = 5.0;  // degrees
  double acrossStep = 5.0;    // percent
  double chordValue = 3.0;    // mm
};
// The values of resolution 1 to 7; nullptr for any other.
const ModelResolution* ModelResolutionValues(int resolution);

// A line of length L: the number of equal steps (the line divisions, doubled
// when a step would be 10 or longer).
int LineStepCount(double length, int divisions);
// The angle step (degrees, with the sign of the sweep) of an arc of length
// `length` and sweep `sweep` degrees in a sweep's section or an across row.
double ArcPitch(double length, double sweep, const ModelResolution& r);
// The angle step (degrees, with the sign of the sweep) of an arc of radius
// `radius` in a row of a contour-driven surface.
double ContourArcPitch(double length, double sweep, double radius, const ModelResolution& r);
// The lengths along a line of a contour-driven row where its samples lie:
// pieces of the chord value, the last one the remainder.
void ContourLineWalk(double length, double chord, std::vector<double>& out);
// The across step (percent) of a contour-driven surface of across width
// `width`: the resolution's, or a smaller one where its pitch would exceed
// the resolution's limit.
double ContourAcrossStep(int resolution, double width, double acrossStep);
// The percentages 0, step, 2 step ... of an across walk, the last exactly
// 100 (a step of 0 or less walks 0 and 100); `row` runs for each, and a
// result other than 0 ends the walk with it.
template <class F>
int AcrossWalk(double step, F&& row) {
  constexpr double kEnd = 1e-9;
  if (!(step > 0.0)) step = 100.0;
  for (int i = 0;; ++i) {
    double p = step * i;
    const bool last = p >= 100.0 - kEnd;
    if (last) p = 100.0;
    if (const int status = row(p); status != 0) return status;
    if (last) return 0;
  }
}
// The angles of a walk from 0 to `sweep` in steps of `step`: every step
// whole, the last one cut to end exactly at the sweep.
std::vector<double> AngleWalk(double sweep, double step);

// One piece of a drawn curve: a line, or an arc about (cx, cy).
struct CurvePiece {
  bool arc = false;
  double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  double ux = 1.0, uy = 0.0;  // a line's unit direction
  double cx = 0.0, cy = 0.0, radius = 0.0;
  double startAngle = 0.0;  // radians
  double sweep = 0.0;       // degrees, positive counter-clockwise
  double length = 0.0;
};

// A sample of a curve: the point (u, v) and the unit tangent (tu, tv).
struct CurveSample {
  double u = 0.0, v = 0.0, tu = 1.0, tv = 0.0;
  double at = 0.0;  // the length along the curve (samples only)
};

// The elements of a guide, a section or a window figure taken in index
// order: a leading point element gives the start, a point element after the
// first piece ends the curve.
class ModelCurve {
 public:
  // False when the range is outside the table, holds no line or arc, or
  // holds an element that is neither.
  bool Build(const ElementTable& table, int first, int last);
  const std::vector<CurvePiece>& Pieces() const { return pieces_; }
  double Length() const { return length_; }
  // The curve's samples in order, the first at the start of the first
  // piece: a line in LineStepCount steps; an arc in ArcPitch steps, or
  // (rotation sections) always in arc-divisions steps.
  void Sample(const ModelResolution& r, bool rotationSection, std::vector<CurveSample>& out) const;
  // The point and unit direction at arc length s from the start; beyond
  // the end the last piece is extended (a line straight on, an arc round
  // its circle). Points asked for in increasing order are found from where
  // the last one was.
  CurveSample PointAtGuideDistance(double s) const;
  // The heights v of the curve at u: the highest (or lowest) of them;
  // false where the curve does not reach u.
  bool HeightAt(double u, bool highest, double& v) const;
  // The same of the curve moved by `offset` to its left (square to each
  // piece; an arc keeps its centre).
  bool OffsetHeightAt(double offset, double u, bool highest, double& v) const;

 private:
  std::vector<CurvePiece> pieces_;
  std::vector<double> starts_;  // running length at each piece's start
  double length_ = 0.0;
  mutable std::size_t cursor_ = 0;
};

// A point as the samplers make it, and what combining decided.
struct ModelSample {
  double x = 0.0, y = 0.0, z = 0.0;
  double nx = 0.0, ny = 0.0, nz = 1.0;
};

// A contour-driven surface (class 0x3100) as its records were written,
// before the element stepper frames its base lines: the first base line
// carries the section out across the surface, square to it, in a fixed
// direction, along the ray from a centre, or along ribs; with a second base
// line the section spans from the first to where its line meets the second.
// The heights of the base lines are values, or another surface's height
// under them.
class ContourSurface {
 public:
  // Reads the group at `index` (its base range from `drawnD4`, the table's
  // d4 values as written). 0, or kStopRun after an error box.
  int Load(RunContext& run, int index, const std::vector<double>& drawnD4);

  // The surface at `station` (mm along the first base line) and `percent`
  // of the way across: the point, with the builder's own height. False
  // where the surface has none.
  bool At(RunContext& run, double station, double percent, ModelSample& p) const;
  // The unit normal there, from the surface's own tangents along both
  // (turned to the side above it); false where it has none.
  bool NormalAt(RunContext& run, double station, double percent, ModelSample& p) const;
  // Whether the engine's element stepper has a driver for the surface (it
  // has none for sections placed along the base line or about a centre,
  // nor for base heights taken from another surface).
  bool Stepped() const { return stepped_; }
  // Whether (x, y) lies where the surface stands in plan: on a line the
  // section runs out on from a point of the base line as drawn (and, with
  // two base lines, between the two as drawn). The stepper steps a framed
  // copy of the base lines, lengthened far beyond their drawn ends.
  bool Stands(double x, double y) const;
  const SurfaceCurve& Base() const { return base_; }
  // The stations of the first base line where ribs cross it: the surface
  // lies between the least and the greatest (none: no ribs).
  const std::vector<double>& RibStations() const { return ribStations_; }

 private:
  struct BaseHeight {
    double z = 0.0;
    int surface = -1;  // the group whose height it is, or -1 for the value
  };
  bool HeightOf(RunContext& run, const BaseHeight& h, double x, double y, double& z) const;

  int pattern_ = 1;
  SurfaceCurve base_, second_;
  bool twoBases_ = false;
  BaseHeight z1_, z2_;
  double fx_ = 1.0, fy_ = 0.0;  // fixed direction, or the centre
  enum class Sections { kOne, kRibs, kAlongBase, kByTurn } sections_ = Sections::kOne;
  SectionProfile section_;
  RibSections ribs_;
  PlacedSections placed_;
  // The turn of the base line about the centre up to each sampled station
  // (SCALE surfaces).
  std::vector<std::array<double, 3>> turns_;  // x, y, turn (radians)
  double turnStep_ = 0.0;
  double turnSense_ = 1.0;
  double TurnAt(double station, double x, double y) const;
  std::vector<double> ribStations_;
  bool stepped_ = false;
};

// One row of the model steps as the build keeps it: the file's fields, the
// index of its surface element (its link), its surface class and what
// answers the other steps' height questions about it.
struct ModelStep {
  handover::ModelStepRecord record;
  int link = 0;
  int kind = 0;          // the surface class, after any reform surfaces
  bool heights = false;  // whether the surface answers height questions
  // Whether the build answers them from the surface's own curves (below)
  // instead of asking the engine's element stepper.
  bool ownHeights = false;
  ModelCurve section;
  ContourSurface contour;               // contour-driven: where it stands
  ModelCurve guide;                     // sweep: along it and its height
  double cx = 0.0, cy = 0.0;            // rotation: the axis
  bool tilted = false;                  // sweep: the section stands square to the guide
  double dx = 0.0, dy = 0.0, dz = 0.0;  // reform moves and Z shifts
};

class ModelBuilder {
 public:
  ModelBuilder(RunContext& run, handover::ModelStripWriter* out);

  // Reads the steps from `settings` (rows the file did not hold cleared),
  // validates them and runs every step. 0, or -1 when validation failed.
  int RunModelSteps(const handover::QupSettings& settings);

  // The one sink of every sampler: mode 0 resets the pane drawing, 1 starts
  // a strip, 3 adds the next point, 7 redraws the panes. kStopRun once the
  // build is stopping.
  int EmitModelPoint(int mode, const ModelSample& p);

  // The surface height of row `row` at (x, y); false where it has none.
  bool SurfaceHeightAt(double x, double y, int row, double& z) const;
  // Whether (x, y) lies inside the model window (true when none is set).
  bool InsideWindow(double x, double y) const;

  // The crossing between p0 (owned by row owner0) and p1 (owner1): where
  // the two rows' heights agree within kCrossingTolerance, searched along
  // the segment; true when they agree, else c keeps p1's height.
  bool SearchStepCrossing(const ModelSample& p0, int owner0, const ModelSample& p1, int owner1, ModelSample& c);

  int StripsWritten() const { return stripsWritten_; }
  int PointsRemoved() const { return removed_; }
  int PointsOutside() const { return outside_; }
  std::array<double, 6> Extents() const { return extents_; }
  const std::array<ModelStep, handover::kModelStepRows>& Steps() const { return steps_; }

 private:
  // ---- steps (model_builder.cpp)
  int Validate(const handover::QupSettings& settings);
  int RunStep(int row);
  int RunSurface(int index);
  void ResetStripBuffers();
  int WriteStrip(std::span<handover::ModelPointRecord> strip);
  int FlushStrips();
  void DrawPoint(int mode, const ModelSample& p);

  // ---- samplers (model_sweeps.cpp)
  int SampleRotationSurface(int index);
  int SampleSectionSweep(int index);
  int RunReformSurface(int index);
  int SampleFilletSurface(int index);
  int SampleContourRows(int index);
  // The section point q on the guide point g (in guide-curve mode carried by
  // the plan curve), the section changing by (du, dv) per unit along the
  // sweep.
  int PlaceSectionPoint(int mode, const CurveSample& g, const CurveSample& q, const ModelCurve* plan, double du,
                        double dv);
  bool PlaceInModifierFrame(const NcElement& modifier, ModelSample& p);
  bool LoadSections(const FixedPointPair& range);
  int EmitSurfacePoint(int mode, ModelSample p);
  bool ApplyReformModifiers(ModelSample& p);

  void PrepareHeights(ModelStep& step) const;

  // ---- combining (model_combining.cpp)
  int CombineModelPoint(int mode, const ModelSample& p, handover::ModelPointRecord& record);
  int OwnerAt(double x, double y, double ownZ, double& z) const;
  bool RowTakes(int row, double h, double current) const;
  bool BuildWindow(int key);
  void MarkCrossing(handover::ModelPointRecord& removed, bool before, const ModelSample& c);
  void MarkCrossingToPreviousStrip(int index, int owner, const ModelSample& p, handover::ModelPointRecord& record);
  bool CutAtWindowEdge(const ModelSample& inside, const ModelSample& outside, ModelSample& c) const;

  RunContext& run_;
  handover::ModelStripWriter* out_;
  std::array<ModelStep, handover::kModelStepRows> steps_{};
  ModelResolution resolution_;
  int stepRow_ = -1;  // the running step's row
  int firstRow_ = 0;  // the first row the combining compares with
  int colour_ = 2;
  bool filletRunning_ = false;
  int sweepKind_ = 0;
  int sweepFlags_ = 0;

  // Strip buffers: the current strip and the one made before it.
  std::vector<handover::ModelPointRecord> current_;
  std::vector<handover::ModelPointRecord> previous_;
  // Each record's point as sampled and its owner row (-1 outside the
  // window), for the crossings between a strip and the one before it.
  std::vector<ModelSample> currentSamples_, previousSamples_;
  std::vector<int> currentOwners_, previousOwners_;
  int currentCount_ = 0;
  int previousCount_ = 0;
  int stripsWritten_ = 0;
  int removed_ = 0;
  int outside_ = 0;
  // The strip's previous point as sampled and its owner (-1 outside).
  ModelSample lastPoint_;
  int lastOwner_ = -2;
  bool penDown_ = false;
  std::array<double, 6> extents_{};  // min x, y, z, max x, y, z
  bool extentsSet_ = false;

  // The sections of the running sweep, by their position along the guide
  // (one section: position 0).
  struct PlacedSection {
    double position = 0.0;
    ModelCurve curve;
  };
  std::vector<PlacedSection> sections_;

  // Reform modifier ranges of the running surface, innermost last.
  std::vector<std::array<int, 2>> reforms_;
  std::vector<CurveSample> samples_;
  std::vector<double> walk_;
  // Contour-driven rows: the stations along the base line, which of them
  // every row has a point at, and the rows' percentages.
  std::vector<double> stations_;
  std::vector<char> keep_;
  std::vector<double> rowPercents_;
  // Every element's d4 as the hand-over gave it: the element stepper
  // rewrites a contour-driven surface's base-line range to a framed copy
  // the first time it steps it.
  std::vector<double> drawnD4_;

  // The model window: 0 none, 1 circle, 2 rectangle, 3 outline.
  int windowKind_ = 0;
  double windowR_ = 0.0, windowCx_ = 0.0, windowCy_ = 0.0;
  double windowX1_ = 0.0, windowY1_ = 0.0, windowX2_ = 0.0, windowY2_ = 0.0;
  std::vector<std::array<double, 2>> windowPolygon_;
};

// Start mode 40: the model of "$QUP.@@@" written to "$DEC_QUPE.@@@". The
// run's end (end line, beep, idle) is the dispatcher's; no NC file and no
// report of an NC run is written.
int BuildMachiningModel(RunContext& run);

}  // namespace qup::shell
