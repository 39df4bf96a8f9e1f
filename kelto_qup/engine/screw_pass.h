#pragma once
// The geometry of the screw pass (command 0x7F00): the groove's cross-section
// point of a lateral position, the developed lead path built from the
// drawing's screw lead table, and where a line of constant angle (or of
// constant axial position) crosses that path. Free functions over the
// element table so that they can be checked on their own.
#include "kelto_qup/engine/element_table.h"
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
