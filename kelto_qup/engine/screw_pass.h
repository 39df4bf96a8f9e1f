#pragma once
// The geometry of the screw pass (command 0x7F00): the groove's cross-section
// point of a lateral position, the developed lead path built from the
// drawing's screw lead table, and where a line of constant angle (or of
// constant axial position) crosses that path. Free functions over the
// element table so that they can be checked on their own.
#include <vector>

#include "kelto_qup/engine/element_table.h"
#include "kelto_qup/engine/surface_curve.h"
#include "shared/handover/screw_lead_record.h"

namespace qup::screw {

// The length of an arc of radius |radius| about (cx, cy) from the start
// point to the end point, turning counter-clockwise for a positive radius;
// a sweep below 0.001 degrees counts as a whole circle.
double ArcElementLength(double radius, double sx, double sy, double ex, double ey, double cx, double cy);

// atan2(y, x) in degrees; *length (when given) receives sqrt(x² + y²). A
// vector of length 1e-7 or less gives 0.
double PolarAngleOf(double x, double y, double* length = nullptr);

// The circle through three points; false (nothing set) when they lie on a
// line or two coincide.
bool CircleThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                              double& cy, double& radius);

struct GroovePoint {
  bool found = false;
  double x = 0.0, y = 0.0;  // axial position and radius of the point
  double phi = 0.0;         // polar angle of the contour's direction there (degrees)
  bool bottom = false;      // on the flat bottom (or level with the deepest point)
  double height = 0.0;      // for a bottom point: its depth below the contour's start or end
  double startX = 0.0, endX = 0.0;
  double length = 0.0;      // the whole cross-section's length
};

// The point `percent` of the way along the cross-section contour in the
// elements first .. last (lines and arcs after an optional leading point):
// within 0.05 of 50 it is exactly the middle.
GroovePoint LocateGroovePoint(const ElementTable& table, int first, int last, double percent);

// The groove as a flat-ended tool whose axis points at the screw's axis
// meets it: the cross-section's lines and arcs in the plane of the axial
// position X and the radius, with the work's surface (its radius) on both
// sides of the section. Seen across the helix, the tool's end is the span
// of X within its half-width of its axis; every part of the tool lies at or
// above its end.
class GrooveProfile {
 public:
  // The section in the elements first .. last (as LocateGroovePoint reads
  // it) beside a work of radius workRadius. False when it holds no line or
  // arc.
  bool Build(const ElementTable& table, int first, int last, double workRadius);
  double LowX() const { return lowX_; }
  double HighX() const { return highX_; }

  // The highest point of the section's walls and bottom, and of the work's
  // surface beside the section, over the X values strictly between lo and
  // hi: where the end of a tool spanning them stops when it is lowered.
  // -infinity for an empty span.
  double HighestOver(double lo, double hi) const;

  // Where a tool of half-width w (along X) stands to cut the section point
  // (px, r), whose inside lies towards `side` along X (-1, +1, or 0 on a
  // level part): at the height r, its end spanning px and clear of the
  // section everywhere, as near the point's own place (its axis w inside
  // the point, or over a level point) as that allows; where no place at
  // that height is clear (the point lies in a corner or a hollow narrower
  // than the tool), as low over the point as the tool goes. `found` is
  // false when the tool is wider than the groove.
  struct Stand {
    bool found = false;
    double x = 0.0, r = 0.0;
  };
  Stand StandAt(double px, double r, int side, double w) const;

  // True when the tool of half-width w, moved straight from (x0, r0) to
  // (x1, r1) in this plane, keeps clear of the section all the way.
  bool KeepsClear(double x0, double r0, double x1, double r1, double w) const;

 private:
  std::vector<SurfaceCurve::Piece> pieces_;
  double lowX_ = 0.0, highX_ = 0.0, workRadius_ = 0.0;
};

// Writes the developed lead path for cutting radius r from index `at` on:
// a start point, the entry part's line, the acceleration part's points
// joined by arcs through three points (collinear points by lines), the exit
// part's line and a final point. Lead point k is (lead, angle × 2πr/360).
// The table must hold room for 2 × the records in use + 8 elements from
// `at`. Returns the index of the final point, or -1 when the table has no
// record in use.
int BuildLeadPath(ElementTable& table, int at, const handover::ScrewLeadTable& leads, double r);

// Turns the chain of point elements (0x1700) from `first` on into the arcs
// and lines between consecutive points, each point's tangent (the bisector
// of its two chords) kept in d2/d3 with flags 128. Returns the number of
// points, or -1 when `first` is no point element.
int JoinLeadPointGroup(ElementTable& table, int first);

// The tool's outline at the cutting radius from `at`: a start point, then
// a closed group of point elements (`points` points round a circle of
// `radius` about the origin, the first repeated at the end) to be joined
// from at + 1, then a cleared record. Returns the index of the last point.
int AppendToolOutline(ElementTable& table, int at, double radius, int points);

// On the joined outline first .. last (arcs and lines after a leading
// point, up to the next point element), the point that stands farthest
// along the unit direction (sx, sy): on an arc the centre plus |radius|
// along it when that lies within the arc's sweep; on a line one whose
// normal runs along it. False when no element faces that way.
bool FindLeadCrossing(const ElementTable& table, int first, int last, double sx, double sy, double& x, double& y);

// A walk along the developed path that finds where the line of constant
// developed Y (alongY) or of constant X crosses it; beyond either end the
// first or last line's extension is taken. The cursor moves only as far as
// the value moves, so a pass over the whole path is linear.
class LeadPathCursor {
 public:
  LeadPathCursor(const ElementTable& table, int first, int last) : table_(table), first_(first), last_(last) {}
  // The other coordinate of the crossing, and (when asked) the path's unit
  // direction there; false when the path holds no line or arc.
  bool Cross(bool alongY, double value, double& other, double* tx = nullptr, double* ty = nullptr);

 private:
  bool Segment(int i, double& ax, double& ay, double& bx, double& by) const;
  const ElementTable& table_;
  int first_, last_;
  int cursor_ = -1;
};

}  // namespace qup::screw
