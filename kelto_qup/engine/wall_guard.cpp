// The wall guard: the drawn block of the running contour command in a grid
// of buckets, the least distance of a point or a move to it, and the check
// every feed move of an offset contour cut passes before it is written.
//
// Distances are closed-form: the least distance between a line or arc move
// and a drawn line or arc is the least of the distances at the candidate
// pairs where it can lie (a crossing; an end of either against the other;
// the foot of a circle's centre on a line; the two circles' points on the
// line of their centres), each candidate a real pair of points on the two.
#include "kelto_qup/engine/wall_guard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "kelto_qup/engine/run_context.h"
#include "platform/text.h"

namespace qup {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// The guard's tolerance (mm): a move may come this much nearer a wall than
// the tool's radius, as the independent contour check allows at a move's
// ends (NC words carry 0.001).
constexpr double kWallAllowance = 0.002;
// A straight move stepping round a circle dips inside it by its chord's
// sagitta; the engine writes arcs in chords no deeper than this (mm).
constexpr double kChordTolerance = 0.01;
// A contour command's plain cut and its cut-in (0x7300, 0x7301).
constexpr int kContourCut = 0x7100;
constexpr int kCutIn = 0x7300;

struct P {
  double x = 0.0, y = 0.0;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator*(double k, P a) { return {k * a.x, k * a.y}; }
double Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double Cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double Norm(P a) { return std::hypot(a.x, a.y); }

// The lead fitting's own point distance, kept exactly as it always measured.
double PointPieceDistance(const DrawnPiece& d, double x, double y) {
  if (!d.arc) {
    const double vx = d.ex - d.sx, vy = d.ey - d.sy, l2 = vx * vx + vy * vy;
    const double t = l2 > 0.0 ? std::clamp(((x - d.sx) * vx + (y - d.sy) * vy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(d.sx + t * vx - x, d.sy + t * vy - y);
  }
  double a = std::atan2(y - d.cy, x - d.cx) - d.from;
  while (a < 0.0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  if (a <= d.sweep) return std::fabs(std::hypot(x - d.cx, y - d.cy) - d.r);
  double best = 1e300;
  for (const double end : {d.from, d.from + d.sweep}) {
    best = std::min(best, std::hypot(d.cx + d.r * std::cos(end) - x, d.cy + d.r * std::sin(end) - y));
  }
  return best;
}

// A line or an arc (counter-clockwise from `from` by `sweep`) with its ends.
struct Curve {
  bool arc = false;
  P a, b;  // ends, in the curve's counter-clockwise sense for an arc
  P c;
  double r = 0.0, from = 0.0, sweep = 0.0;
};

Curve CurveOf(const DrawnPiece& d) {
  Curve k;
  k.arc = d.arc;
  if (!d.arc) {
    k.a = {d.sx, d.sy};
    k.b = {d.ex, d.ey};
    return k;
  }
  k.c = {d.cx, d.cy};
  k.r = d.r;
  k.from = d.from;
  k.sweep = d.sweep;
  k.a = {d.cx + d.r * std::cos(d.from), d.cy + d.r * std::sin(d.from)};
  k.b = {d.cx + d.r * std::cos(d.from + d.sweep), d.cy + d.r * std::sin(d.from + d.sweep)};
  return k;
}

bool InSpan(const Curve& k, P q) {
  double a = std::atan2(q.y - k.c.y, q.x - k.c.x) - k.from;
  while (a < 0.0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a <= k.sweep;
}

// The point of `k` nearest q, and whether it is an end of k (0 start, 1
// end, -1 inside).
P NearestOn(const Curve& k, P q, int& end) {
  end = -1;
  if (!k.arc) {
    const P v = k.b - k.a;
    const double l2 = Dot(v, v);
    const double t = l2 > 0.0 ? std::clamp(Dot(q - k.a, v) / l2, 0.0, 1.0) : 0.0;
    if (t <= 0.0) end = 0;
    if (t >= 1.0) end = 1;
    return k.a + t * v;
  }
  const P u = q - k.c;
  const double n = Norm(u);
  if (n > 0.0 && InSpan(k, q)) return k.c + (k.r / n) * u;
  if (n == 0.0 && k.sweep >= kTwoPi - 1e-12) return k.a;
  end = Norm(q - k.a) <= Norm(q - k.b) ? 0 : 1;
  return end == 0 ? k.a : k.b;
}

// One candidate pair: p on the move, q on the wall, where q lies on the
// wall (an end of it or inside).
struct Pair {
  double d = 1e300;
  P p, q;
  int wallEnd = -1;
};

void Consider(Pair& best, P p, P q, int wallEnd) {
  const double d = Norm(p - q);
  if (d < best.d) best = {d, p, q, wallEnd};
}

// Where a line and a circle meet: up to two parameters along the line.
int LineCircle(P a, P b, P c, double r, double t[2]) {
  const P v = b - a, w = a - c;
  const double A = Dot(v, v), B = 2.0 * Dot(v, w), C = Dot(w, w) - r * r;
  if (A <= 0.0) return 0;
  const double disc = B * B - 4.0 * A * C;
  if (disc < 0.0) return 0;
  const double s = std::sqrt(disc);
  t[0] = (-B - s) / (2.0 * A);
  t[1] = (-B + s) / (2.0 * A);
  return 2;
}

// The least distance between two curves, with the pair where it lies.
// `m` is the move, `w` the wall.
Pair LeastDistance(const Curve& m, const Curve& w) {
  Pair best;
  int end = -1;
  // An end of either against the other.
  for (const P e : {m.a, m.b}) {
    const P q = NearestOn(w, e, end);
    Consider(best, e, q, end);
  }
  for (int i = 0; i < 2; ++i) {
    const P e = i == 0 ? w.a : w.b;
    const P p = NearestOn(m, e, end);
    Consider(best, p, e, i);
  }
  if (!m.arc && !w.arc) {
    // Two segments that cross are 0 apart.
    const P r = m.b - m.a, s = w.b - w.a;
    const double denom = Cross(r, s);
    if (denom != 0.0) {
      const double t = Cross(w.a - m.a, s) / denom, u = Cross(w.a - m.a, r) / denom;
      if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0) {
        const P x = m.a + t * r;
        Consider(best, x, x, -1);
      }
    }
    return best;
  }
  if (m.arc != w.arc) {
    // A line against a circle: where they cross, and the foot of the
    // centre on the line with the circle's points beside it.
    const Curve& line = m.arc ? w : m;
    const Curve& circle = m.arc ? m : w;
    double t[2];
    const int n = LineCircle(line.a, line.b, circle.c, circle.r, t);
    for (int i = 0; i < n; ++i) {
      if (t[i] < 0.0 || t[i] > 1.0) continue;
      const P x = line.a + t[i] * (line.b - line.a);
      if (InSpan(circle, x)) Consider(best, x, x, -1);
    }
    const P v = line.b - line.a;
    const double l2 = Dot(v, v);
    if (l2 > 0.0) {
      const double tf = Dot(circle.c - line.a, v) / l2;
      if (tf > 0.0 && tf < 1.0) {
        const P f = line.a + tf * v;
        const P u = f - circle.c;
        const double un = Norm(u);
        if (un > 0.0) {
          for (const double sign : {1.0, -1.0}) {
            const P q = circle.c + (sign * circle.r / un) * u;
            if (!InSpan(circle, q)) continue;
            if (m.arc) {
              Consider(best, q, f, -1);
            } else {
              Consider(best, f, q, -1);
            }
          }
        }
      }
    }
    return best;
  }
  // Two arcs: where the circles cross, and their points on the line of
  // their centres. About one centre the circles are |r1 - r2| apart
  // wherever their spans share an angle (an end of one inside the other's
  // span, measured above with the ends).
  const P dc = w.c - m.c;
  const double dist = Norm(dc);
  if (dist > 0.0) {
    const P u = (1.0 / dist) * dc;
    if (dist <= m.r + w.r && dist >= std::fabs(m.r - w.r)) {
      const double along = (dist * dist + m.r * m.r - w.r * w.r) / (2.0 * dist);
      const double h = std::sqrt(std::max(0.0, m.r * m.r - along * along));
      const P base = m.c + along * u, n{-u.y, u.x};
      for (const double sign : {1.0, -1.0}) {
        const P x = base + (sign * h) * n;
        if (InSpan(m, x) && InSpan(w, x)) Consider(best, x, x, -1);
      }
    }
    for (const double s1 : {1.0, -1.0}) {
      const P p = m.c + (s1 * m.r) * u;
      if (!InSpan(m, p)) continue;
      for (const double s2 : {1.0, -1.0}) {
        const P q = w.c + (s2 * w.r) * u;
        if (InSpan(w, q)) Consider(best, p, q, -1);
      }
    }
  }
  return best;
}

}  // namespace

void WallGuard::Build(const ElementTable& elements, int seed) {
  pieces_.clear();
  seed_ = seed;
  count_ = elements.ElementCount;
  command_ = -1;
  touchesEnd_ = false;
  strokes_ = false;
  nx_ = ny_ = 0;
  cellStart_.clear();
  cellPieces_.clear();
  auto isGeometry = [&](int i) {
    if (i <= 0 || i >= elements.ElementCount) return false;
    const int kind = elements[i].code & 0xFF00;
    return kind == kCodeLine || kind == kCodeArc;
  };
  if (!isGeometry(seed)) return;
  int first = seed, last = seed;
  while (isGeometry(first - 1)) --first;
  while (isGeometry(last + 1)) ++last;
  touchesEnd_ = last + 1 >= elements.ElementCount;
  // A character's strokes: a point where one stroke ends and another
  // stroke's lines right behind it (either way).
  auto isPoint = [&](int i) { return i > 0 && i < elements.ElementCount && (elements[i].code & 0xFF00) == kCodePoint; };
  strokes_ = (isPoint(last + 1) && isGeometry(last + 2)) || (isPoint(first - 1) && isGeometry(first - 2));
  pieces_.reserve(static_cast<std::size_t>(last - first + 1));
  for (int i = first; i <= last; ++i) {
    // A table line runs from d6/d7 to d4/d5; an arc from d2/d3 to d4/d5
    // about d6/d7, counter-clockwise for a positive radius.
    const NcElement& e = elements[i];
    DrawnPiece d;
    d.element = i;
    d.arc = (e.code & 0xFF00) == kCodeArc && e.d1 != 0.0;
    if (!d.arc) {
      d.sx = e.d6, d.sy = e.d7, d.ex = e.d4, d.ey = e.d5;
    } else {
      d.cx = e.d6, d.cy = e.d7, d.r = std::fabs(e.d1);
      double a = std::atan2(e.d3 - d.cy, e.d2 - d.cx), b = std::atan2(e.d5 - d.cy, e.d4 - d.cx);
      if (e.d1 < 0.0) std::swap(a, b);
      double sweep = b - a;
      while (sweep <= 1e-12) sweep += kTwoPi;
      d.from = a, d.sweep = sweep;
    }
    pieces_.push_back(d);
  }

  // The grid: about two pieces a cell over the block's box. A piece is
  // entered in every cell its box meets (an arc by its whole circle's box
  // cut to its ends' and the quadrant points it passes).
  std::vector<std::array<double, 4>> boxes(pieces_.size());
  double lox = 1e300, loy = 1e300, hix = -1e300, hiy = -1e300;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Curve k = CurveOf(pieces_[i]);
    std::array<double, 4> box = {std::min(k.a.x, k.b.x), std::min(k.a.y, k.b.y), std::max(k.a.x, k.b.x),
                                 std::max(k.a.y, k.b.y)};
    if (k.arc) {
      for (int q = 0; q < 4; ++q) {
        const P at = k.c + k.r * P{q == 0 ? 1.0 : q == 2 ? -1.0 : 0.0, q == 1 ? 1.0 : q == 3 ? -1.0 : 0.0};
        if (!InSpan(k, at)) continue;
        box = {std::min(box[0], at.x), std::min(box[1], at.y), std::max(box[2], at.x), std::max(box[3], at.y)};
      }
    }
    boxes[i] = box;
    lox = std::min(lox, box[0]), loy = std::min(loy, box[1]);
    hix = std::max(hix, box[2]), hiy = std::max(hiy, box[3]);
  }
  if (!(hix >= lox && hiy >= loy) || !std::isfinite(hix - lox) || !std::isfinite(hiy - loy)) {
    // Values that are no numbers: one cell holds everything.
    lox = loy = 0.0;
    hix = hiy = 1.0;
  }
  const double width = std::max(hix - lox, 1e-6), height = std::max(hiy - loy, 1e-6);
  const double cells = std::max(1.0, 0.5 * static_cast<double>(pieces_.size()));
  cell_ = std::max(std::sqrt(width * height / cells), std::max(width, height) / 4096.0);
  nx_ = std::clamp(static_cast<int>(width / cell_) + 1, 1, 4096);
  ny_ = std::clamp(static_cast<int>(height / cell_) + 1, 1, 4096);
  x0_ = lox, y0_ = loy;
  const std::size_t cellCount = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_);
  cellStart_.assign(cellCount + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::int32_t> fill;
    if (pass == 1) {
      for (std::size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
      cellPieces_.assign(static_cast<std::size_t>(cellStart_[cellCount]), 0);
      fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
      CellRange(boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3], i0, j0, i1, j1);
      for (int j = j0; j <= j1; ++j) {
        for (int ii = i0; ii <= i1; ++ii) {
          const std::size_t c = static_cast<std::size_t>(j) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(ii);
          if (pass == 0) {
            ++cellStart_[c + 1];
          } else {
            cellPieces_[static_cast<std::size_t>(fill[c]++)] = static_cast<std::int32_t>(i);
          }
        }
      }
    }
  }
  seen_.assign(pieces_.size(), 0);
  query_ = 0;
}

bool WallGuard::BuiltFor(int seed, int command, int count) const {
  return seed == seed_ && command == command_ && (!touchesEnd_ || count == count_);
}

void WallGuard::CellRange(double x0, double y0, double x1, double y1, int& i0, int& j0, int& i1, int& j1) const {
  auto column = [&](double x) {
    const double c = std::floor((x - x0_) / cell_);
    return static_cast<int>(std::clamp(std::isfinite(c) ? c : 0.0, 0.0, static_cast<double>(nx_ - 1)));
  };
  auto row = [&](double y) {
    const double c = std::floor((y - y0_) / cell_);
    return static_cast<int>(std::clamp(std::isfinite(c) ? c : 0.0, 0.0, static_cast<double>(ny_ - 1)));
  };
  i0 = column(x0), i1 = column(x1);
  j0 = row(y0), j1 = row(y1);
}

double WallGuard::DistanceFrom(double x, double y) const {
  if (pieces_.empty()) return 1e300;
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  int ci = 0, cj = 0, unused0 = 0, unused1 = 0;
  CellRange(x, y, x, y, ci, cj, unused0, unused1);
  double best = 1e300;
  // Rings of cells about the point's cell, nearest first: past a ring, every
  // piece not yet met lies at least as far as the ring's outer edge (on the
  // sides where cells remain), so the search ends when the best found is no
  // farther. The least distance is the same as a scan over every piece.
  for (int k = 0;; ++k) {
    const int i0 = ci - k, i1 = ci + k, j0 = cj - k, j1 = cj + k;
    for (int j = std::max(j0, 0); j <= std::min(j1, ny_ - 1); ++j) {
      const bool edgeRow = j == j0 || j == j1;
      for (int i = std::max(i0, 0); i <= std::min(i1, nx_ - 1); ++i) {
        if (!edgeRow && i != i0 && i != i1) continue;
        const std::size_t c = static_cast<std::size_t>(j) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(i);
        for (std::int32_t at = cellStart_[c]; at < cellStart_[c + 1]; ++at) {
          const std::size_t p = static_cast<std::size_t>(cellPieces_[static_cast<std::size_t>(at)]);
          if (seen_[p] == query_) continue;
          seen_[p] = query_;
          best = std::min(best, PointPieceDistance(pieces_[p], x, y));
        }
      }
    }
    double bound = 1e300;
    if (i0 > 0) bound = std::min(bound, x - (x0_ + i0 * cell_));
    if (i1 < nx_ - 1) bound = std::min(bound, x0_ + (i1 + 1) * cell_ - x);
    if (j0 > 0) bound = std::min(bound, y - (y0_ + j0 * cell_));
    if (j1 < ny_ - 1) bound = std::min(bound, y0_ + (j1 + 1) * cell_ - y);
    if (bound >= 1e300 || best <= bound) return best;
  }
}

WallIntrusion WallGuard::Intrusion(const GuardedMove& move, double radius, double allowance,
                                   double chordTolerance) const {
  WallIntrusion worst;
  if (pieces_.empty()) return worst;
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  Curve m;
  const P from{move.x0, move.y0}, to{move.x1, move.y1};
  double lox = std::min(from.x, to.x), loy = std::min(from.y, to.y);
  double hix = std::max(from.x, to.x), hiy = std::max(from.y, to.y);
  if (!move.arc) {
    m.a = from, m.b = to;
  } else {
    m.arc = true;
    m.c = {move.cx, move.cy};
    m.r = Norm(from - m.c);
    double a = std::atan2(from.y - m.c.y, from.x - m.c.x), b = std::atan2(to.y - m.c.y, to.x - m.c.x);
    if (!move.ccw) std::swap(a, b);
    double sweep = b - a;
    while (sweep <= 1e-12) sweep += kTwoPi;
    m.from = a, m.sweep = sweep;
    m.a = {m.c.x + m.r * std::cos(a), m.c.y + m.r * std::sin(a)};
    m.b = {m.c.x + m.r * std::cos(a + sweep), m.c.y + m.r * std::sin(a + sweep)};
    // The move's own ends stand as written (the end may lie a rounding off
    // the start's circle).
    if (move.ccw) {
      m.a = from, m.b = to;
    } else {
      m.a = to, m.b = from;
    }
    lox = std::min(lox, m.c.x - m.r), loy = std::min(loy, m.c.y - m.r);
    hix = std::max(hix, m.c.x + m.r), hiy = std::max(hiy, m.c.y + m.r);
  }
  const double reach = radius + allowance;
  int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
  CellRange(lox - reach, loy - reach, hix + reach, hiy + reach, i0, j0, i1, j1);
  const double length = Norm(to - from);
  for (int j = j0; j <= j1; ++j) {
    for (int i = i0; i <= i1; ++i) {
      const std::size_t c = static_cast<std::size_t>(j) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(i);
      for (std::int32_t at = cellStart_[c]; at < cellStart_[c + 1]; ++at) {
        const std::size_t p = static_cast<std::size_t>(cellPieces_[static_cast<std::size_t>(at)]);
        if (seen_[p] == query_) continue;
        seen_[p] = query_;
        const DrawnPiece& piece = pieces_[p];
        const Curve w = CurveOf(piece);
        const Pair near = LeastDistance(m, w);
        double forgiven = allowance;
        if (!m.arc && length > 0.0) {
          // A straight move stepping round a circle: the wall's arc (met
          // inside it) or a drawn joint (met at an end of the wall) as the
          // circle's centre, the dip of the chord at the move's point.
          const double t = Dot(near.p - from, to - from) / (length * length);
          if (t > 0.0 && t < 1.0 && (near.wallEnd >= 0 || piece.arc)) {
            const P centre = near.wallEnd >= 0 ? near.q : P{piece.cx, piece.cy};
            const double rho = 0.5 * (Norm(from - centre) + Norm(to - centre));
            const double dip = rho - std::sqrt(std::max(0.0, rho * rho - t * (1.0 - t) * length * length));
            forgiven += std::min(dip, chordTolerance);
          }
        }
        const double into = radius - near.d - forgiven;
        if (into > worst.into) worst = {into, near.d, piece.element, near.p.x, near.p.y};
      }
    }
  }
  return worst;
}

const WallGuard& DrawnWalls(const RunContext& run, int seed) {
  if (!run.wallGuard) run.wallGuard = std::make_unique<WallGuard>();
  WallGuard& walls = *run.wallGuard;
  const int command = run.CommandIndex();
  if (!walls.BuiltFor(seed, command, run.elements.ElementCount)) {
    walls.Build(run.elements, seed);
    walls.SetKey(command);
  }
  return walls;
}

double ClearRunAlong(const WallGuard& walls, std::array<double, 2> from, std::array<double, 2> u, double length,
                     double radius) {
  constexpr double kTolerance = 0.001;
  constexpr double kMinStep = 0.001;
  double along = 0.0;
  for (;;) {
    const double room = walls.DistanceFrom(from[0] + along * u[0], from[1] + along * u[1]) - (radius - kTolerance);
    if (room < 0.0) return std::max(along - kMinStep, 0.0);
    if (along >= length) return length;
    along = std::min(length, along + std::max(room, kMinStep));
  }
}

int HoldFeedMoveOffWall(RunContext& run, double x, double y, double arcRadius, double ci, double cj) {
  // Only a contour cut with a tool offset, while one of its own commands
  // runs (its cut-in, the contour, its overrun, its approach and escape
  // moves): not a cut on the line, an area or section cut, a hole or any
  // other pass that happens to follow a contour.
  const NcElement& cut = run.engine.contour.SectionCommand;
  const double tool = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  if (!(tool > 0.0) || !std::isfinite(tool)) return 0;
  if (cut.code != kContourCut && cut.code != kCutIn) return 0;
  // Under a MOVE frame, a rotation, a mirror, a transform chain, pass frames
  // or scaling the moves are written away from the drawing as it stands in
  // the table.
  const ContourWords& words = run.engine.contour;
  if (run.job.TransformActive != 0 || !run.job.MoveStack.empty() || run.core.TransformKey != 0 ||
      run.job.RotationList[0] != 0 || run.job.MirrorSwitch != 0 || words.PassList[0] != 0 ||
      (run.TransformSwitch != 0 && words.TransformCount != 0) ||
      (run.engine.stepping.ScaleSwitch != 0 && run.core.ScaleBase != 0.0)) {
    return 0;
  }
  const int command = run.CommandIndex();
  if (command <= 0 || command >= run.elements.ElementCount) return 0;
  const int kind = run.elements[command].code & 0xFF00;
  if (kind != 0x7100 && kind != 0x7300 && kind != 0x7400 && kind != 0x7500) return 0;
  const WallGuard& walls = DrawnWalls(run, run.engine.contour.LeadElementIndex);
  // A character's strokes are cut each on its own, away from the others'
  // walls: not held here.
  if (walls.Empty() || walls.Strokes()) return 0;

  const std::array<double, 3>& at = run.job.CurrentPoint;
  GuardedMove move{at[0], at[1], x, y};
  if (arcRadius != 0.0) {
    move.arc = true;
    move.cx = at[0] + ci;
    move.cy = at[1] + cj;
    // Counter-clockwise for a positive radius; a reversed plane turns the
    // sense as the block output does.
    move.ccw = (arcRadius >= 0.0) != ((run.output.PlaneBase & 0x1) != 0);
  }
  const WallIntrusion hit = walls.Intrusion(move, tool, kWallAllowance, kChordTolerance);
  if (hit.into <= 0.0) return 0;
  const int number = hit.element > 0 && hit.element < run.elements.ElementCount ? run.elements[hit.element].number : 0;
  char line[160];
  std::snprintf(line, sizeof line, "＊＊＊ 工具経路が輪郭 No.%d に %.3f 食い込みます (X%.3f Y%.3f)：ここで止めます ＊＊＊",
                number, tool - hit.distance, hit.x, hit.y);
  run.host.AddListLine(platform::Utf8ToCp932(line));
  return run.StopWithError(kErrorIntoWall);
}

}  // namespace qup
