// The drawn curve of a surface pass: pieces built once, points found by a
// cursor (see surface_curve.h for why the range walks are not used here).
#include "kelto_qup/engine/surface_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qup {

namespace {

constexpr int kPoint = 0x1100;
constexpr int kLine = 0x1200;
constexpr int kArc = 0x1300;
// Pieces shorter than this (mm) have no length of their own.
constexpr double kZeroLength = 1e-7;
// An arc whose end lies this close to its start (radians of sweep) is a
// whole circle, as the drawing stores one.
constexpr double kWholeCircleSweep = 1e-9;

}  // namespace

bool SurfaceCurve::Build(const ElementTable& table, int first, int last) {
  pieces_.clear();
  total_ = 0.0;
  cursor_ = 0;
  if (first < 0 || last < first || last >= table.ElementCount) return false;
  bool havePrevious = false;
  double px = 0.0, py = 0.0;
  for (int i = first; i <= last; ++i) {
    const NcElement& e = table[i];
    const int kind = e.code & 0xFF00;
    if (kind == kPoint) {
      if (!pieces_.empty()) break;  // a point after the curve ends it
      px = e.d4;
      py = e.d5;
      havePrevious = true;
      continue;
    }
    Piece p;
    if (kind == kLine) {
      // A line runs from its start (d6/d7) to its end (d4/d5); after the
      // first piece it starts where the curve has got to.
      p.sx = havePrevious ? px : e.d6;
      p.sy = havePrevious ? py : e.d7;
      const double dx = e.d4 - p.sx, dy = e.d5 - p.sy;
      p.length = std::hypot(dx, dy);
      if (p.length < kZeroLength) {
        px = e.d4;
        py = e.d5;
        havePrevious = true;
        continue;
      }
      p.ux = dx / p.length;
      p.uy = dy / p.length;
    } else if (kind == kArc && e.d1 != 0.0) {
      // An arc runs from its start (d2/d3, or where the curve has got to)
      // to its end (d4/d5) about its centre (d6/d7), counter-clockwise for
      // a positive radius.
      p.arc = true;
      p.sx = havePrevious ? px : e.d2;
      p.sy = havePrevious ? py : e.d3;
      p.cx = e.d6;
      p.cy = e.d7;
      p.radius = std::hypot(p.sx - p.cx, p.sy - p.cy);
      if (p.radius < kZeroLength) return false;
      p.startAngle = std::atan2(p.sy - p.cy, p.sx - p.cx);
      const double endAngle = std::atan2(e.d5 - p.cy, e.d4 - p.cx);
      double sweep = endAngle - p.startAngle;
      const double turn = 2.0 * std::numbers::pi;
      if (e.d1 > 0.0) {
        while (sweep < 0.0) sweep += turn;
        if (sweep < kWholeCircleSweep) sweep = turn;
      } else {
        while (sweep > 0.0) sweep -= turn;
        if (sweep > -kWholeCircleSweep) sweep = -turn;
      }
      p.sweep = sweep;
      p.length = p.radius * std::fabs(sweep);
    } else {
      pieces_.clear();
      return false;
    }
    p.at = total_;
    total_ += p.length;
    pieces_.push_back(p);
    px = e.d4;
    py = e.d5;
    havePrevious = true;
  }
  if (pieces_.empty() || total_ < kZeroLength) {
    pieces_.clear();
    total_ = 0.0;
    return false;
  }
  startX_ = pieces_.front().sx;
  endX_ = At(total_).x;
  cursor_ = 0;
  return true;
}

SurfaceCurve::Point SurfaceCurve::At(double s) const {
  Point out;
  if (pieces_.empty()) return out;
  s = std::clamp(s, 0.0, total_);
  // Move the cursor to the piece that holds s: forward or back by as many
  // pieces as the distance asks for.
  while (cursor_ + 1 < pieces_.size() && s > pieces_[cursor_].at + pieces_[cursor_].length) ++cursor_;
  while (cursor_ > 0 && s < pieces_[cursor_].at) --cursor_;
  const Piece& p = pieces_[cursor_];
  const double t = std::clamp(s - p.at, 0.0, p.length);
  if (!p.arc) {
    out.x = p.sx + t * p.ux;
    out.y = p.sy + t * p.uy;
    out.tx = p.ux;
    out.ty = p.uy;
    return out;
  }
  const double sense = p.sweep >= 0.0 ? 1.0 : -1.0;
  const double a = p.startAngle + sense * t / p.radius;
  const double c = std::cos(a), sn = std::sin(a);
  out.x = p.cx + p.radius * c;
  out.y = p.cy + p.radius * sn;
  out.tx = -sense * sn;
  out.ty = sense * c;
  return out;
}

}  // namespace qup
