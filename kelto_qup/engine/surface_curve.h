#pragma once
// SurfaceCurve: a range of lines and arcs of the element table taken as one
// curve exactly as drawn, for the surface passes: its length, and the point
// and unit tangent at a distance along it.
//
// The surface passes do not use the range walks of range_walks.cpp for
// this: those lengthen the last line of a range to 50 mm (200 for a lone
// line) and end the last arc at its circle's rightmost point whatever was
// drawn, so stations and line positions would lie beyond the surface the
// user drew and the tool would cut past its edges; and they walk the range
// from its start for every point, which makes a pass over a long profile
// quadratic. The curve is built once per pass; points asked for in order
// (as every pass asks for them) are found by a cursor that moves only as
// far as the distance moved.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "kelto_qup/engine/element_table.h"

namespace qup {

class SurfaceCurve {
 public:
  struct Point {
    double x = 0.0, y = 0.0;    // the point
    double tx = 1.0, ty = 0.0;  // the unit tangent in the direction of travel
  };

  // Builds the curve of elements first .. last (a leading point element
  // gives the start; a point element after the first element ends the
  // curve). False when the range holds no line or arc, when an element
  // is neither, or when the curve has no length (then nothing is kept).
  bool Build(const ElementTable& table, int first, int last);

  double Length() const { return total_; }
  // The first coordinate of the curve's start and of its end.
  double StartX() const { return startX_; }
  double EndX() const { return endX_; }

  // The least and the greatest first coordinate of the curve (an arc's
  // extreme points included).
  void ExtentX(double& lo, double& hi) const;
  // The point at distance s along the curve, s clamped to 0 .. Length().
  Point At(double s) const;
  // The first point (the nearest the curve's start) where the curve meets
  // the line of constant first coordinate x; false when it never does.
  bool AtX(double x, Point& out) const;
  // The length along the curve from its start to the point of the curve
  // nearest (x, y) (the first such point on a tie).
  double NearestLength(double x, double y) const;
  // The nearest crossing ahead of (px, py) along the unit direction
  // (dx, dy): its distance in `ahead`; false when the curve lies nowhere
  // ahead on that line.
  bool RayCrossing(double px, double py, double dx, double dy, double& ahead) const;
  // Every crossing of the whole line through (px, py) along the unit
  // direction (dx, dy) with the curve (or with its piece `piece` alone):
  // `take` gets the signed distance along the line from (px, py), in the
  // order of the pieces.
  template <class Take>
  void LineCrossings(double px, double py, double dx, double dy, Take take) const {
    for (const Piece& p : pieces_) CrossPiece(p, px, py, dx, dy, take);
  }
  template <class Take>
  void PieceCrossings(std::size_t piece, double px, double py, double dx, double dy, Take take) const {
    if (piece < pieces_.size()) CrossPiece(pieces_[piece], px, py, dx, dy, take);
  }

  // One line or arc of the curve as drawn.
  struct Piece {
    bool arc = false;
    double sx = 0.0, sy = 0.0;  // start point
    double ux = 1.0, uy = 0.0;  // a line's unit direction
    double cx = 0.0, cy = 0.0;  // an arc's centre
    double radius = 0.0;        // an arc's radius (> 0)
    double startAngle = 0.0;    // radians
    double sweep = 0.0;         // signed radians, positive counter-clockwise
    double at = 0.0;            // running length at the piece's start
    double length = 0.0;
  };
  const std::vector<Piece>& Pieces() const { return pieces_; }
  // The crossings of the line with one piece, as LineCrossings gives them.
  template <class Take>
  static void CrossPiece(const Piece& p, double px, double py, double dx, double dy, Take take);

 private:
  std::vector<Piece> pieces_;
  double total_ = 0.0;
  double startX_ = 0.0, endX_ = 0.0;
  mutable std::size_t cursor_ = 0;
};

template <class Take>
void SurfaceCurve::CrossPiece(const Piece& p, double px, double py, double dx, double dy, Take take) {
  // A crossing this close outside a piece's ends still counts (mm).
  constexpr double kOnEnd = 1e-9;
  constexpr double kTurn = 6.283185307179586;
  if (!p.arc) {
    // p + lambda d = s + t u
    const double det = dx * (-p.uy) - dy * (-p.ux);
    if (std::fabs(det) < 1e-12) return;
    const double rx = p.sx - px, ry = p.sy - py;
    const double lambda = (rx * (-p.uy) - ry * (-p.ux)) / det;
    const double t = (dx * ry - dy * rx) / det;
    if (t >= -kOnEnd && t <= p.length + kOnEnd) take(lambda);
    return;
  }
  // |p + lambda d - c| = r
  const double fx = px - p.cx, fy = py - p.cy;
  const double b = fx * dx + fy * dy;
  const double c = fx * fx + fy * fy - p.radius * p.radius;
  const double disc = b * b - c;
  if (disc < 0.0) return;
  const double root = std::sqrt(disc);
  const double sense = p.sweep >= 0.0 ? 1.0 : -1.0;
  for (const double lambda : {-b - root, -b + root}) {
    const double a = std::atan2(fy + lambda * dy, fx + lambda * dx);
    double turned = std::fmod(sense * (a - p.startAngle), kTurn);
    if (turned < 0.0) turned += kTurn;
    if (turned > kTurn - kOnEnd / p.radius) turned = 0.0;
    if (turned * p.radius <= p.length + kOnEnd) take(lambda);
  }
}

// The section of a section pass: one drawn curve, whose point at a line
// position (percent) lies at that share of its length; or several section
// curves placed at positions along the guide, between which the point is
// blended (the run's BlendSectionPoint): on each curve the point lies on the
// line of constant first coordinate at the line position's share of the way
// from the curve's start X to its end X, and the two curves around the
// station are interpolated linearly by where the station lies between their
// positions.
class SurfaceSection {
 public:
  struct Placed {
    double position;
    SurfaceCurve curve;
    int first, last;  // the curve's range of the element table
  };
  void SetSingle(SurfaceCurve curve);
  // One more section curve (the range first .. last) at `position` along
  // the guide.
  void AddPlaced(double position, SurfaceCurve curve, int first, int last);
  bool Blended() const { return !placed_.empty(); }
  const SurfaceCurve& Single() const { return single_; }
  // The length the line pitch is a share of: the single curve's, or the
  // longest placed curve's.
  double Length() const;
  // The placed curves around the station whose guide point's first
  // coordinate is g1: the first placed at or beyond it and the one before
  // it; before the first or beyond the last the end curve twice.
  std::pair<const Placed*, const Placed*> Around(double g1) const;

 private:
  SurfaceCurve single_;
  std::vector<Placed> placed_;  // ordered by position
};

}  // namespace qup
