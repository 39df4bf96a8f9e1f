// The drawn curve of a surface pass: pieces built once, points found by a
// cursor (see surface_curve.h for why the range walks are not used here).
#include "kelto_qup/engine/surface_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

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
  // A curve with no length, or one so far out that its length overflows,
  // is no curve: walks over it would never get along it.
  if (pieces_.empty() || !(total_ >= kZeroLength) || !std::isfinite(total_)) {
    pieces_.clear();
    total_ = 0.0;
    return false;
  }
  startX_ = pieces_.front().sx;
  endX_ = At(total_).x;
  cursor_ = 0;
  return true;
}

void SurfaceCurve::ExtentX(double& lo, double& hi) const {
  lo = hi = startX_;
  auto take = [&](double x) {
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  };
  constexpr double kHalfTurn = std::numbers::pi;
  for (const Piece& p : pieces_) {
    take(p.sx);
    if (!p.arc) {
      take(p.sx + p.ux * p.length);
      continue;
    }
    take(p.cx + p.radius * std::cos(p.startAngle + p.sweep));
    // The arc's rightmost (angle 0) and leftmost (angle pi) points, where
    // its sweep passes them.
    for (const double extreme : {0.0, kHalfTurn}) {
      const double from = std::min(p.startAngle, p.startAngle + p.sweep);
      const double to = std::max(p.startAngle, p.startAngle + p.sweep);
      const double k = std::ceil((from - extreme) / (2.0 * kHalfTurn));
      if (extreme + k * 2.0 * kHalfTurn <= to) take(p.cx + (extreme == 0.0 ? p.radius : -p.radius));
    }
  }
}

namespace {

// The point at distance s along the curve taken on its piece p.
SurfaceCurve::Point PointOnPiece(const SurfaceCurve::Piece& p, double s) {
  SurfaceCurve::Point out;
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

}  // namespace

SurfaceCurve::Point SurfaceCurve::At(double s) const {
  if (pieces_.empty()) return Point{};
  s = std::clamp(s, 0.0, total_);
  // Move the cursor to the piece that holds s: forward or back by as many
  // pieces as the distance asks for.
  while (cursor_ + 1 < pieces_.size() && s > pieces_[cursor_].at + pieces_[cursor_].length) ++cursor_;
  while (cursor_ > 0 && s < pieces_[cursor_].at) --cursor_;
  return PointOnPiece(pieces_[cursor_], s);
}

bool SurfaceCurve::AtX(double x, Point& out) const {
  // A crossing this close outside a piece's ends still counts (mm): the
  // ends of a section lie exactly on the lines through its end points.
  constexpr double kOnEnd = 1e-9;
  for (const Piece& p : pieces_) {
    double best = -1.0;  // distance along the piece to its first crossing
    if (!p.arc) {
      if (std::fabs(p.ux) < 1e-12) {
        if (std::fabs(p.sx - x) <= kOnEnd) best = 0.0;
      } else {
        const double t = (x - p.sx) / p.ux;
        if (t >= -kOnEnd && t <= p.length + kOnEnd) best = std::clamp(t, 0.0, p.length);
      }
    } else {
      const double c = (x - p.cx) / p.radius;
      if (c < -1.0 - kOnEnd || c > 1.0 + kOnEnd) continue;
      const double base = std::acos(std::clamp(c, -1.0, 1.0));
      const double sense = p.sweep >= 0.0 ? 1.0 : -1.0;
      const double turn = 2.0 * std::numbers::pi;
      for (const double a : {base, -base}) {
        // The angle turned from the piece's start to reach a, in its sense.
        double turned = sense * (a - p.startAngle);
        turned = std::fmod(turned, turn);
        if (turned < 0.0) turned += turn;
        if (turned > turn - kOnEnd / p.radius) turned = 0.0;
        const double t = turned * p.radius;
        if (t <= p.length + kOnEnd && (best < 0.0 || t < best)) best = std::min(t, p.length);
      }
    }
    if (best < 0.0) continue;
    // The point on the piece that a walk from the curve's start reaches it
    // on (the first whose end reaches it), whatever the cursor: a point on
    // a joint is the same however the curve was asked before, as a curve
    // kept for many points (the element stepper's) must answer.
    const double at = std::clamp(p.at + best, 0.0, total_);
    std::size_t k = 0;
    while (k + 1 < pieces_.size() && at > pieces_[k].at + pieces_[k].length) ++k;
    out = PointOnPiece(pieces_[k], at);
    out.x = x;
    return true;
  }
  return false;
}

double SurfaceCurve::NearestLength(double x, double y) const {
  double best = -1.0, along = 0.0;
  auto consider = [&](double distance, double at) {
    if (best < 0.0 || distance < best) {
      best = distance;
      along = at;
    }
  };
  for (const Piece& p : pieces_) {
    if (!p.arc) {
      const double t = std::clamp((x - p.sx) * p.ux + (y - p.sy) * p.uy, 0.0, p.length);
      consider(std::hypot(p.sx + t * p.ux - x, p.sy + t * p.uy - y), p.at + t);
      continue;
    }
    // On the arc: where the ray from its centre through the point meets it,
    // when that lies within its sweep; else the nearer end.
    const double sense = p.sweep >= 0.0 ? 1.0 : -1.0;
    const double turn = 2.0 * std::numbers::pi;
    double turned = std::fmod(sense * (std::atan2(y - p.cy, x - p.cx) - p.startAngle), turn);
    if (turned < 0.0) turned += turn;
    for (const double t : {0.0, p.length, turned * p.radius}) {
      if (t > p.length) continue;
      const double a = p.startAngle + sense * t / p.radius;
      consider(std::hypot(p.cx + p.radius * std::cos(a) - x, p.cy + p.radius * std::sin(a) - y), p.at + t);
    }
  }
  return along;
}

bool SurfaceCurve::RayCrossing(double px, double py, double dx, double dy, double& ahead) const {
  constexpr double kOnEnd = 1e-9;
  bool found = false;
  LineCrossings(px, py, dx, dy, [&](double lambda) {
    if (lambda < kOnEnd) return;
    if (!found || lambda < ahead) ahead = lambda;
    found = true;
  });
  return found;
}

void SurfaceSection::SetSingle(SurfaceCurve curve) {
  single_ = std::move(curve);
  placed_.clear();
}

void SurfaceSection::AddPlaced(double position, SurfaceCurve curve, int first, int last) {
  const auto at = std::upper_bound(placed_.begin(), placed_.end(), position,
                                   [](double p, const Placed& q) { return p < q.position; });
  placed_.insert(at, Placed{position, std::move(curve), first, last});
}

double SurfaceSection::Length() const {
  if (placed_.empty()) return single_.Length();
  double longest = 0.0;
  for (const Placed& p : placed_) longest = std::max(longest, p.curve.Length());
  return longest;
}

std::pair<const SurfaceSection::Placed*, const SurfaceSection::Placed*> SurfaceSection::Around(double g1) const {
  if (placed_.empty()) return {nullptr, nullptr};
  const auto next = std::find_if(placed_.begin(), placed_.end(), [g1](const Placed& p) { return p.position >= g1; });
  const Placed* second = next == placed_.end() ? &placed_.back() : &*next;
  const Placed* first = next == placed_.begin() || next == placed_.end() ? second : &*(next - 1);
  return {first, second};
}

}  // namespace qup
