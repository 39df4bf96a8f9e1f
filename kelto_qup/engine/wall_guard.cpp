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
#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/text.h"

namespace qup {

using geom::kTwoPi;

namespace {

// A straight move stepping round a circle dips inside it by its chord's
// sagitta; the engine writes arcs in chords no deeper than this (mm).
constexpr double kChordTolerance = 0.01;
// A contour command's plain cut and its cut-in (0x7300, 0x7301).
constexpr int kContourCut = 0x7100;
constexpr int kCutIn = 0x7300;
// A bucket slot that holds no cell.
constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};

using P = geom::Vec2;
using geom::Cross;
using geom::Dot;
using geom::Length;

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

// Whether PointPieceDistance(d, x, y) is surely at least `bound`, told
// without its roots and angles: a line's squared distance, an arc's circle
// (no point of an arc lies nearer than |distance to centre - r|). Only a
// clear answer says yes, far beyond the rounding of either; near the bound
// it says no and the caller measures. The queries along a contour meet
// mostly walls well outside the radius, which this passes over cheaply.
// (A distance that is not a number counts as not nearer with both users.)
bool SurelyNotNearer(const DrawnPiece& d, double x, double y, double bound) {
  if (!(bound > 0.0)) return true;  // no distance is below 0
  if (!(bound < 1e100) || bound < 1e-100) return false;  // squares would overflow or vanish
  constexpr double kMargin = 1e-9;
  if (!d.arc) {
    const double vx = d.ex - d.sx, vy = d.ey - d.sy, l2 = vx * vx + vy * vy;
    const double t = l2 > 0.0 ? std::clamp(((x - d.sx) * vx + (y - d.sy) * vy) / l2, 0.0, 1.0) : 0.0;
    const double gx = d.sx + t * vx - x, gy = d.sy + t * vy - y;
    return gx * gx + gy * gy >= bound * bound * (1.0 + kMargin);
  }
  const double ux = x - d.cx, uy = y - d.cy, rho2 = ux * ux + uy * uy;
  // The arc's ends come from angles: allow for their rounding too, in
  // proportion to the coordinates.
  const double slack = kMargin * (std::fabs(d.cx) + std::fabs(d.cy) + std::fabs(x) + std::fabs(y) + d.r + bound);
  const double outer = d.r + bound + slack, inner = d.r - bound - slack;
  if (!(outer < 1e100)) return false;
  return rho2 >= outer * outer || (inner > 0.0 && rho2 <= inner * inner);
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
  // An arc's ends, counter-clockwise, as Build keeps them.
  k.a = {d.sx, d.sy};
  k.b = {d.ex, d.ey};
  return k;
}

// Whether q lies within the arc's angles, by which side of the radii to
// its ends it lies on (no angle is computed): inside both for an arc of at
// most half a circle, else not inside the rest of the circle.
bool InSpan(const Curve& k, P q) {
  const P u = k.a - k.c, v = k.b - k.c, w = q - k.c;
  if (k.sweep <= kTwoPi * 0.5) return Cross(u, w) >= 0.0 && Cross(w, v) >= 0.0;
  return !(Cross(v, w) > 0.0 && Cross(w, u) > 0.0);
}

// The box of a curve: its ends, and for an arc the quadrant points it
// passes (low x, low y, high x, high y).
std::array<double, 4> BoxOf(const Curve& k) {
  std::array<double, 4> box = {std::min(k.a.x, k.b.x), std::min(k.a.y, k.b.y), std::max(k.a.x, k.b.x),
                               std::max(k.a.y, k.b.y)};
  if (k.arc) {
    for (int q = 0; q < 4; ++q) {
      const P at = k.c + k.r * P{q == 0 ? 1.0 : q == 2 ? -1.0 : 0.0, q == 1 ? 1.0 : q == 3 ? -1.0 : 0.0};
      if (!InSpan(k, at)) continue;
      box = {std::min(box[0], at.x), std::min(box[1], at.y), std::max(box[2], at.x), std::max(box[3], at.y)};
    }
  }
  return box;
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
  const double n = Length(u);
  if (n > 0.0 && InSpan(k, q)) return k.c + (k.r / n) * u;
  if (n == 0.0 && k.sweep >= kTwoPi - 1e-12) return k.a;
  end = Length(q - k.a) <= Length(q - k.b) ? 0 : 1;
  return end == 0 ? k.a : k.b;
}

// The least distance between segments ab and cd: 0 where they cross or
// touch (collinear ones too, however far apart: a lower bound is all
// its user needs), else the least of each end's distance to the other.
double SegmentsApart(P a, P b, P c, P d) {
  const P v = b - a, w = d - c;
  const double oc = Cross(v, c - a), od = Cross(v, d - a), oa = Cross(w, a - c), ob = Cross(w, b - c);
  if (((oc <= 0.0 && od >= 0.0) || (oc >= 0.0 && od <= 0.0)) && ((oa <= 0.0 && ob >= 0.0) || (oa >= 0.0 && ob <= 0.0))) {
    return 0.0;
  }
  auto toSegment = [](P q, P s, P u) {
    const double l2 = Dot(u, u);
    const double t = l2 > 0.0 ? std::clamp(Dot(q - s, u) / l2, 0.0, 1.0) : 0.0;
    const P gap = s + t * u - q;
    return Dot(gap, gap);
  };
  return std::sqrt(std::min({toSegment(a, c, w), toSegment(b, c, w), toSegment(c, a, v), toSegment(d, a, v)}));
}

// How far an arc of radius r whose chord is 2h long (at most half a circle)
// strays from that chord: its sagitta, every point of such an arc lying
// above the chord within it.
double Sagitta(double r, double h) { return h * h / (r + std::sqrt(std::max(0.0, r * r - h * h))); }

// Arcs up to this sweep are bounded by their chord and sagitta; a larger
// one is measured exactly (no arc over half a circle lies above its chord).
constexpr double kChordBoundSweep = 0.9 * kTwoPi * 0.5;

// One candidate pair: p on the move, q on the wall, where q lies on the
// wall (an end of it or inside).
struct Pair {
  double d = 1e300;
  P p, q;
  int wallEnd = -1;
};

void Consider(Pair& best, P p, P q, int wallEnd) {
  const double d = Length(p - q);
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
        const double un = Length(u);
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
  const double dist = Length(dc);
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

void WallGuard::Build(const ElementTable& elements, int seed, double reach) {
  pieces_.clear();
  seed_ = seed;
  first_ = last_ = -1;
  command_ = -1;
  strokes_ = false;
  sideKnown_ = false;
  reached_ = false;
  nx_ = ny_ = 0;
  slots_.clear();
  recent_.fill(RecentCell{});
  lastClear_.fill(ClearMove{});
  nextClear_ = 0;
  treeBuilt_ = false;
  unboxed_.clear();
  lastCellsValid_ = false;
  lastCellPieces_.clear();
  entries_.clear();
  large_.clear();
  boxes_.clear();
  wallSlack_.clear();
  source_.clear();
  readValid_ = false;
  reach_ = reach;
  ReadPieces(elements, seed);
  if (first_ < 0) return;
  IndexCells(reach);
  MeasureWallSlack();
  seen_.assign(pieces_.size(), 0);
  query_ = 0;
  // What was read is the block as the table holds it now.
  const ElementTable::Stamp stamp = elements.CurrentStamp();
  readValid_ = true;
  readTable_ = stamp.table, readChange_ = stamp.change;
}

// The pieces of the seed's curve in the block of geometry about it.
void WallGuard::ReadPieces(const ElementTable& elements, int seed) {
  // Entry 0 counts like any other: a contour's range marked on a copy of
  // its own begins there.
  auto isGeometry = [&](int i) {
    if (i < 0 || i >= elements.ElementCount) return false;
    const int kind = elements[i].code & 0xFF00;
    return kind == kCodeLine || kind == kCodeArc;
  };
  if (!isGeometry(seed)) return;
  int first = seed, last = seed;
  while (isGeometry(first - 1)) --first;
  while (isGeometry(last + 1)) ++last;
  first_ = first, last_ = last;
  // A character's strokes: a point where one stroke ends and another
  // stroke's lines right behind it (either way).
  auto isPoint = [&](int i) { return i >= 0 && i < elements.ElementCount && (elements[i].code & 0xFF00) == kCodePoint; };
  strokes_ = (isPoint(last + 1) && isGeometry(last + 2)) || (isPoint(first - 1) && isGeometry(first - 2));
  // The walls are those of the seed's own curve: the CAM data writes every
  // drawn curve's elements one after another, each curve's under its own
  // number, and the block about the seed may hold other curves too (the
  // section and base lines of a surface, the next contour). Those are no
  // walls of this cut, for the guard nor for the leads.
  curve_ = elements[seed].number;
  pieces_.reserve(static_cast<std::size_t>(last - first + 1));
  source_.reserve(static_cast<std::size_t>(last - first + 1));
  for (int i = first; i <= last; ++i) {
    // A table line runs from d6/d7 to d4/d5; an arc from d2/d3 to d4/d5
    // about d6/d7, counter-clockwise for a positive radius.
    const NcElement& e = elements[i];
    source_.push_back(SourceOf(e));
    if (e.number != curve_) continue;
    // Filled where it stays: a piece built aside and copied in was read back
    // in wider pieces than its fields were written, which stalled each copy.
    const int ordinal = !pieces_.empty() && pieces_.back().element == i - 1 ? pieces_.back().ordinal + 1 : 1;
    DrawnPiece& d = pieces_.emplace_back();
    d.element = i;
    d.number = e.number;
    d.ordinal = ordinal;
    d.arc = (e.code & 0xFF00) == kCodeArc && e.d1 != 0.0;
    d.clockwise = d.arc && e.d1 < 0.0;
    if (!d.arc) {
      d.sx = e.d6, d.sy = e.d7, d.ex = e.d4, d.ey = e.d5;
    } else {
      d.cx = e.d6, d.cy = e.d7, d.r = std::fabs(e.d1);
      double a = std::atan2(e.d3 - d.cy, e.d2 - d.cx), b = std::atan2(e.d5 - d.cy, e.d4 - d.cx);
      if (e.d1 < 0.0) std::swap(a, b);
      double sweep = b - a;
      while (sweep <= 1e-12) sweep += kTwoPi;
      d.from = a, d.sweep = sweep;
      // Its ends in its counter-clockwise sense, for the move distances
      // (the point distance of the leads reads only the angles).
      d.sx = d.cx + d.r * std::cos(a), d.sy = d.cy + d.r * std::sin(a);
      d.ex = d.cx + d.r * std::cos(a + sweep), d.ey = d.cy + d.r * std::sin(a + sweep);
    }
  }
}

void WallGuard::IndexCells(double reach) {
  // The buckets: cells as large as the pieces are on average, so that a
  // piece meets a few and a query near the walls reads a few, however the
  // pieces lie (along a curve they fill few cells of the block's box).
  std::vector<std::array<double, 4>>& boxes = boxes_;
  boxes.assign(pieces_.size(), {});
  double lox = 1e300, loy = 1e300, hix = -1e300, hiy = -1e300, extent = 0.0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const std::array<double, 4> box = BoxOf(CurveOf(pieces_[i]));
    boxes[i] = box;
    if (!(std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) && std::isfinite(box[3]))) continue;
    lox = std::min(lox, box[0]), loy = std::min(loy, box[1]);
    hix = std::max(hix, box[2]), hiy = std::max(hiy, box[3]);
    extent += std::max(box[2] - box[0], box[3] - box[1]);
  }
  if (!(hix >= lox && hiy >= loy)) lox = loy = hix = hiy = 0.0;  // nothing finite
  const double width = hix - lox, height = hiy - loy;
  // No smaller than the tool (twice the reach a move's box grows by), so
  // that a query about a short move reads two cells by two, at most a
  // million cells a side, so that cell numbers stay small.
  const double tool = std::isfinite(reach) ? 2.0 * std::fabs(reach) : 0.0;
  cell_ = std::max({extent / static_cast<double>(pieces_.size()), tool, std::max(width, height) * 1e-6, 1e-6});
  x0_ = lox, y0_ = loy;
  nx_ = static_cast<std::int64_t>(width / cell_) + 1;
  ny_ = static_cast<std::int64_t>(height / cell_) + 1;
  // A piece over more cells than this is a large piece.
  constexpr std::int64_t kLargeCells = 64;
  // Each piece's cells, or the large list; then the cells counted in the
  // slot table, their entries placed by the counts (in piece order within
  // a cell), without sorting.
  std::vector<std::array<std::int64_t, 4>> spans(pieces_.size());
  std::size_t pairs = 0;
  // How many cells the table must hold at most: each piece's cells that the
  // piece before it (in table order) does not cover. A cell first met at a
  // piece lies outside the cells of the one before it, so every distinct
  // cell is counted at least once; along a contour most of a piece's cells
  // are its neighbour's, and the table is a fraction of the pairs' size,
  // small enough to stay in the cache the queries read it from.
  std::size_t cellsBound = 0;
  std::array<std::int64_t, 4> before = {0, 0, -1, -1};
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const std::array<double, 4>& box = boxes[i];
    const bool finite = std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) && std::isfinite(box[3]);
    spans[i] = {finite ? Column(box[0]) : 0, finite ? Row(box[1]) : 0, finite ? Column(box[2]) : 0,
                finite ? Row(box[3]) : 0};
    const std::int64_t cells = (spans[i][2] - spans[i][0] + 1) * (spans[i][3] - spans[i][1] + 1);
    if (!finite || cells > kLargeCells) {
      large_.push_back(static_cast<std::int32_t>(i));
      spans[i] = {0, 0, -1, -1};  // no cells
      continue;
    }
    pairs += static_cast<std::size_t>(cells);
    const std::int64_t sharedX = std::min(spans[i][2], before[2]) - std::max(spans[i][0], before[0]) + 1;
    const std::int64_t sharedY = std::min(spans[i][3], before[3]) - std::max(spans[i][1], before[1]) + 1;
    const std::int64_t shared = sharedX > 0 && sharedY > 0 ? sharedX * sharedY : 0;
    cellsBound += static_cast<std::size_t>(cells - shared);
    before = spans[i];
  }
  // At most half full, so that a probe meets an empty slot.
  std::size_t size = 16;
  while (size < 2 * cellsBound + 1) size *= 2;
  slots_.assign(size, Slot{});
  auto slotOf = [&](std::uint64_t key) -> Slot& {
    std::size_t at = Hash(key) & (size - 1);
    while (slots_[at].key != key && slots_[at].key != kEmptyKey) at = (at + 1) & (size - 1);
    slots_[at].key = key;
    return slots_[at];
  };
  // Each pair's slot, found once: the counting pass notes it for the
  // placing pass.
  std::vector<std::uint32_t> pairSlots;
  pairSlots.reserve(pairs);
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    for (std::int64_t j = spans[i][1]; j <= spans[i][3]; ++j) {
      for (std::int64_t ii = spans[i][0]; ii <= spans[i][2]; ++ii) {
        Slot& slot = slotOf(Key(ii, j));
        ++slot.end;
        pairSlots.push_back(static_cast<std::uint32_t>(&slot - slots_.data()));
      }
    }
  }
  // Each cell's entries are placed where the walk of the pieces first meets
  // the cell, so that cells met one after another along the contour keep
  // their entries side by side: a query beside the contour, and the next
  // one a move further on, read them from a few cache lines instead of one
  // line a cell scattered over the table.
  for (Slot& slot : slots_) {
    if (slot.key != kEmptyKey) slot.begin = -1;  // not placed yet
  }
  std::int32_t running = 0;
  for (const std::uint32_t at : pairSlots) {
    Slot& slot = slots_[at];
    if (slot.begin >= 0) continue;
    const std::int32_t count = slot.end;
    slot.begin = slot.end = running;
    running += count;
  }
  entries_.resize(pairs);
  std::size_t pair = 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const std::int64_t cells = (spans[i][2] - spans[i][0] + 1) * (spans[i][3] - spans[i][1] + 1);
    for (std::int64_t k = 0; k < cells; ++k) {
      Slot& slot = slots_[pairSlots[pair++]];
      entries_[static_cast<std::size_t>(slot.end++)] = static_cast<std::int32_t>(i);
    }
  }
}

void WallGuard::MeasureWallSlack() {
  // How far each wall strays from its chord, for the moves' cheap lower
  // bound (Intrusion): 0 for a line, an arc's sagitta, or no bound (1e300)
  // for an arc too large to lie above its chord. Found once here rather
  // than at every move that meets the wall (two roots and a division).
  wallSlack_.resize(pieces_.size());
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const DrawnPiece& piece = pieces_[i];
    double wallSlack = 0.0;
    if (piece.arc) {
      const double half = 0.5 * Length(P{piece.ex - piece.sx, piece.ey - piece.sy});
      wallSlack = piece.sweep <= kChordBoundSweep && half < piece.r ? Sagitta(piece.r, half) : 1e300;
    }
    wallSlack_[i] = wallSlack;
  }
}

WallGuard::Source WallGuard::SourceOf(const handover::NcElement& e) {
  return {e.number, e.code,
          {std::bit_cast<std::uint64_t>(e.d1), std::bit_cast<std::uint64_t>(e.d2), std::bit_cast<std::uint64_t>(e.d3),
           std::bit_cast<std::uint64_t>(e.d4), std::bit_cast<std::uint64_t>(e.d5), std::bit_cast<std::uint64_t>(e.d6),
           std::bit_cast<std::uint64_t>(e.d7)}};
}

bool WallGuard::Holds(const ElementTable& elements, int seed, double reach) const {
  // Entry 0 counts like any other: a contour's range marked on a copy of
  // its own begins there.
  auto isGeometry = [&](int i) {
    if (i < 0 || i >= elements.ElementCount) return false;
    const int kind = elements[i].code & 0xFF00;
    return kind == kCodeLine || kind == kCodeArc;
  };
  // Built from a block, and the seed lies in it and in the same curve.
  if (first_ < 0 || seed < first_ || seed > last_ || last_ >= elements.ElementCount) return false;
  if (std::bit_cast<std::uint64_t>(reach) != std::bit_cast<std::uint64_t>(reach_)) return false;
  if (!isGeometry(seed) || elements[seed].number != curve_) return false;
  // The block ends where it ended, its strokes read the same ...
  if (isGeometry(first_ - 1) || isGeometry(last_ + 1)) return false;
  auto isPoint = [&](int i) { return i >= 0 && i < elements.ElementCount && (elements[i].code & 0xFF00) == kCodePoint; };
  const bool strokes = (isPoint(last_ + 1) && isGeometry(last_ + 2)) || (isPoint(first_ - 1) && isGeometry(first_ - 2));
  if (strokes != strokes_) return false;
  // ... and every element of it is the one indexed (known without reading
  // them while the table stands as it was when they were last read).
  if (source_.size() != static_cast<std::size_t>(last_ - first_ + 1)) return false;
  const ElementTable::Stamp stamp = elements.CurrentStamp();
  if (readValid_ && stamp.table == readTable_ && stamp.change == readChange_) return true;
  for (int i = first_; i <= last_; ++i) {
    if (!(SourceOf(elements[i]) == source_[static_cast<std::size_t>(i - first_)])) return false;
  }
  readValid_ = true;
  readTable_ = stamp.table, readChange_ = stamp.change;
  return true;
}

bool WallGuard::HoldsShifted(const ElementTable& elements, int seed, double reach, int shift) const {
  if (first_ < 0) return false;
  if (source_.size() != static_cast<std::size_t>(last_ - first_ + 1)) return false;
  // The copy's block lies within the indexed one ...
  const std::pair<int, int> block = BlockAbout(elements, seed);
  if (block.first < 0 || block.first + shift < first_ || block.second + shift > last_) return false;
  if (std::bit_cast<std::uint64_t>(reach) != std::bit_cast<std::uint64_t>(reach_)) return false;
  if (elements[seed].number != curve_) return false;
  // ... which holds no wall beside it (elements of other curves only) ...
  for (int i = first_; i <= last_; ++i) {
    if (i >= block.first + shift && i <= block.second + shift) continue;
    if (source_[static_cast<std::size_t>(i - first_)].number == curve_) return false;
  }
  // ... and every element of the copy's block is the one indexed.
  for (int i = block.first; i <= block.second; ++i) {
    if (!(SourceOf(elements[i]) == source_[static_cast<std::size_t>(i + shift - first_)])) return false;
  }
  return true;
}

std::pair<int, int> WallGuard::BlockAbout(const ElementTable& elements, int seed) {
  auto isGeometry = [&](int i) {
    if (i < 0 || i >= elements.ElementCount) return false;
    const int kind = elements[i].code & 0xFF00;
    return kind == kCodeLine || kind == kCodeArc;
  };
  if (!isGeometry(seed)) return {-1, -1};
  int first = seed, last = seed;
  while (isGeometry(first - 1)) --first;
  while (isGeometry(last + 1)) ++last;
  return {first, last};
}

void WallGuard::Reuse(int seed, int command) {
  seed_ = seed;
  command_ = command;
  reached_ = false;
}

bool WallGuard::BuiltFor(int seed, int command, const ElementTable& elements) const {
  if (seed != seed_ || command != command_) return false;
  // Entry 0 counts like any other: a contour's range marked on a copy of
  // its own begins there.
  auto isGeometry = [&](int i) {
    if (i < 0 || i >= elements.ElementCount) return false;
    const int kind = elements[i].code & 0xFF00;
    return kind == kCodeLine || kind == kCodeArc;
  };
  if (first_ < 0) return !isGeometry(seed);  // the seed named no wall, and names none now
  // The block is the run of lines and arcs about the seed: it stands as
  // built while no line or arc has come in right before or after it.
  return !isGeometry(first_ - 1) && !isGeometry(last_ + 1) && last_ < elements.ElementCount;
}

// std::floor of a cell coordinate without the library's general sequence:
// below 2^62 in magnitude through the integer part, exactly as std::floor
// (the cell number is an integer, so the sign of a zero does not matter);
// anything larger, and NaN, through std::floor itself.
[[gnu::always_inline]] static inline double CellFloor(double v) {
  if (std::fabs(v) < 4.6e18) {
    const double whole = static_cast<double>(static_cast<std::int64_t>(v));
    return whole > v ? whole - 1.0 : whole;
  }
  return std::floor(v);
}

// The cell look-ups below are inlined into the queries' loops over their
// cells: a call per cell cost about as much as the look-up itself.
[[gnu::always_inline]] inline std::int64_t WallGuard::Column(double x) const {
  const double c = CellFloor((x - x0_) / cell_);
  return static_cast<std::int64_t>(std::clamp(std::isfinite(c) ? c : 0.0, -1e15, 1e15));
}

[[gnu::always_inline]] inline std::int64_t WallGuard::Row(double y) const {
  const double c = CellFloor((y - y0_) / cell_);
  return static_cast<std::int64_t>(std::clamp(std::isfinite(c) ? c : 0.0, -1e15, 1e15));
}

[[gnu::always_inline]] inline std::uint64_t WallGuard::Key(std::int64_t i, std::int64_t j) const {
  return static_cast<std::uint64_t>(j) * static_cast<std::uint64_t>(nx_) + static_cast<std::uint64_t>(i);
}

// Eight cells side by side in a row share a run of slots, so that a query,
// which reads its box row by row, meets few cache lines of a large table.
[[gnu::always_inline]] inline std::size_t WallGuard::Hash(std::uint64_t key) {
  const std::uint64_t group = key >> 3;
  return static_cast<std::size_t>((((group * 0x9E3779B97F4A7C15ull) >> 17) << 3) | (key & 7));
}

[[gnu::always_inline]] inline std::pair<std::int32_t, std::int32_t> WallGuard::Bucket(std::int64_t i,
                                                                                      std::int64_t j) const {
  if (i < 0 || j < 0 || i >= nx_ || j >= ny_ || slots_.empty()) return {0, 0};
  const std::uint64_t key = Key(i, j);
  RecentCell& recent = recent_[static_cast<std::size_t>((i & 3) | ((j & 3) << 2))];
  if (recent.key == key) return {recent.begin, recent.end};
  const std::size_t mask = slots_.size() - 1;
  // The table is at most half full: a probe meets an empty slot.
  for (std::size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
    if (slots_[at].key == key) {
      recent = {key, slots_[at].begin, slots_[at].end};
      return {slots_[at].begin, slots_[at].end};
    }
    if (slots_[at].key == kEmptyKey) {
      recent = {key, 0, 0};
      return {0, 0};
    }
  }
}

void WallGuard::StartQuery() const {
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
}

template <class Visit>
void WallGuard::ForPiecesNear(double x0, double y0, double x1, double y1, Visit&& visit) const {
  // A visit that passes over pieces by a test of the piece alone (its box)
  // asks it first: a piece it passes over is passed over wherever it is met
  // again, and the pieces visited, and their order, are those of a visit
  // that tests them itself.
  auto visitIfPasses = [&](std::size_t p) {
    if constexpr (requires { visit.Passes(p); }) {
      if (!visit.Passes(p)) return;
    }
    visit(p);
  };
  auto once = [&](std::int32_t piece) {
    const std::size_t p = static_cast<std::size_t>(piece);
    if (seen_[p] == query_) return;
    seen_[p] = query_;
    visitIfPasses(p);
  };
  for (const std::int32_t piece : large_) once(piece);
  const std::int64_t i0 = std::max<std::int64_t>(Column(x0), 0), i1 = std::min<std::int64_t>(Column(x1), nx_ - 1);
  const std::int64_t j0 = std::max<std::int64_t>(Row(y0), 0), j1 = std::min<std::int64_t>(Row(y1), ny_ - 1);
  if (i0 > i1 || j0 > j1) return;
  const double cells = static_cast<double>(i1 - i0 + 1) * static_cast<double>(j1 - j0 + 1);
  if (cells > static_cast<double>(entries_.size()) + 16.0) {
    // A box over more cells than there are entries: reading every piece
    // costs less.
    for (std::size_t p = 0; p < pieces_.size(); ++p) once(static_cast<std::int32_t>(p));
    return;
  }
  // The moves along a contour are short beside the cells: the next one
  // mostly asks for the very cells the one before it read. Their pieces,
  // each once in the order the cells first give them, are kept from the
  // last read, and the same cells give the same pieces in the same order
  // without a look into a bucket. (No large piece is in a cell, so none is
  // in the list twice.)
  const std::array<std::int64_t, 4> rect = {i0, j0, i1, j1};
  if (lastCellsValid_ && rect == lastCells_) {
    for (const std::int32_t piece : lastCellPieces_) visitIfPasses(static_cast<std::size_t>(piece));
    return;
  }
  lastCellsValid_ = false;
  lastCellPieces_.clear();
  for (std::int64_t j = j0; j <= j1; ++j) {
    for (std::int64_t i = i0; i <= i1; ++i) {
      const auto [begin, end] = Bucket(i, j);
      for (std::int32_t at = begin; at < end; ++at) {
        const std::int32_t piece = entries_[static_cast<std::size_t>(at)];
        const std::size_t p = static_cast<std::size_t>(piece);
        if (seen_[p] == query_) continue;
        seen_[p] = query_;
        lastCellPieces_.push_back(piece);
        visitIfPasses(p);
      }
    }
  }
  lastCells_ = rect;
  lastCellsValid_ = true;
}

double WallGuard::DistanceFrom(double x, double y) const {
  if (pieces_.empty()) return 1e300;
  StartQuery();
  double best = 1e300;
  auto measure = [&](std::int32_t piece) {
    const std::size_t p = static_cast<std::size_t>(piece);
    if (seen_[p] == query_) return;
    seen_[p] = query_;
    if (SurelyNotNearer(pieces_[p], x, y, best)) return;
    best = std::min(best, PointPieceDistance(pieces_[p], x, y));
  };
  for (const std::int32_t piece : large_) measure(piece);
  // Rings of cells about the point's cell, nearest first, from the first
  // that reaches the cells of the block: past a ring, every piece not yet
  // met lies at least as far as the ring's outer edge (on the sides where
  // cells remain), so the search ends when the best found is no farther.
  // The least distance is the same as a scan over every piece. When the
  // rings have read more cells than there are entries, the rest is read
  // piece by piece.
  const std::int64_t ci = Column(x), cj = Row(y);
  const std::int64_t first = std::max({std::int64_t{0}, -ci, ci - (nx_ - 1), -cj, cj - (ny_ - 1)});
  const double budget = static_cast<double>(entries_.size()) + 64.0;
  double read = 0.0;
  for (std::int64_t k = first;; ++k) {
    const std::int64_t i0 = ci - k, i1 = ci + k, j0 = cj - k, j1 = cj + k;
    for (std::int64_t j = std::max<std::int64_t>(j0, 0); j <= std::min<std::int64_t>(j1, ny_ - 1); ++j) {
      const bool edgeRow = j == j0 || j == j1;
      auto readCell = [&](std::int64_t i) {
        const auto [begin, end] = Bucket(i, j);
        for (std::int32_t at = begin; at < end; ++at) measure(entries_[static_cast<std::size_t>(at)]);
        read += 1.0;
      };
      if (edgeRow) {
        for (std::int64_t i = std::max<std::int64_t>(i0, 0); i <= std::min<std::int64_t>(i1, nx_ - 1); ++i) readCell(i);
      } else {
        // Between the ring's first and last row only its two sides.
        if (i0 >= 0 && i0 < nx_) readCell(i0);
        if (i1 != i0 && i1 >= 0 && i1 < nx_) readCell(i1);
      }
    }
    double bound = 1e300;
    if (i0 > 0) bound = std::min(bound, x - (x0_ + static_cast<double>(i0) * cell_));
    if (i1 < nx_ - 1) bound = std::min(bound, x0_ + static_cast<double>(i1 + 1) * cell_ - x);
    if (j0 > 0) bound = std::min(bound, y - (y0_ + static_cast<double>(j0) * cell_));
    if (j1 < ny_ - 1) bound = std::min(bound, y0_ + static_cast<double>(j1 + 1) * cell_ - y);
    if (bound >= 1e300 || best <= bound) return best;
    if (read > budget) {
      for (std::size_t p = 0; p < pieces_.size(); ++p) measure(static_cast<std::int32_t>(p));
      return best;
    }
  }
}

bool WallGuard::NearerThan(double x, double y, double limit) const {
  if (pieces_.empty() || !(limit > 0.0)) return false;
  // A wall nearer than the limit has a point inside the square of the limit
  // about (x, y), so its box meets that square: only those walls are asked,
  // and each with the distance DistanceFrom takes the least of.
  StartQuery();
  struct Near {
    const WallGuard& guard;
    double x, y, limit;
    bool found = false;
    bool Passes(std::size_t p) const {
      if (found) return false;
      const std::array<double, 4>& box = guard.boxes_[p];
      const double gx = std::max(std::max(box[0] - x, x - box[2]), 0.0);
      const double gy = std::max(std::max(box[1] - y, y - box[3]), 0.0);
      return gx * gx + gy * gy < limit * limit * (1.0 + 1e-9) + 1e-18;
    }
    void operator()(std::size_t p) {
      const DrawnPiece& piece = guard.pieces_[p];
      if (!SurelyNotNearer(piece, x, y, limit) && PointPieceDistance(piece, x, y) < limit) found = true;
    }
  } near{*this, x, y, limit};
  ForPiecesNear(x - limit, y - limit, x + limit, y + limit, near);
  return near.found;
}

WallIntrusion WallGuard::Intrusion(const GuardedMove& move, double radius, double allowance,
                                   double chordTolerance) const {
  WallIntrusion worst;
  if (pieces_.empty()) return worst;
  // A straight move a little off one found clear a moment ago (the corner's
  // check of the move before the guard holds the move as its words write
  // it, rounded): every wall keeps from it at least what it kept from that
  // one less how far its ends moved, and where that still clears the
  // radius less the allowance, every wall is clear of it here too (nothing
  // is forgiven below the allowance while the chord tolerance is not
  // negative), as measuring them would find.
  if (!move.arc && allowance >= 0.0 && chordTolerance >= 0.0) {
    for (const ClearMove& clear : lastClear_) {
      if (!clear.valid) continue;
      const double ax = move.x0 - clear.x0, ay = move.y0 - clear.y0, bx = move.x1 - clear.x1, by = move.y1 - clear.y1;
      const double moved = std::sqrt(std::max(ax * ax + ay * ay, bx * bx + by * by));
      if (clear.least - moved >= radius - allowance + kClearSafety) {
        worst.clearance = clear.least - moved;
        return worst;
      }
    }
  }
  StartQuery();
  Curve m;
  const P from{move.x0, move.y0}, to{move.x1, move.y1};
  double lox = std::min(from.x, to.x), loy = std::min(from.y, to.y);
  double hix = std::max(from.x, to.x), hiy = std::max(from.y, to.y);
  if (!move.arc) {
    m.a = from, m.b = to;
  } else {
    m.arc = true;
    m.c = {move.cx, move.cy};
    m.r = Length(from - m.c);
    double a = std::atan2(from.y - m.c.y, from.x - m.c.x), b = std::atan2(to.y - m.c.y, to.x - m.c.x);
    if (!move.ccw) std::swap(a, b);
    double sweep = b - a;
    while (sweep <= 1e-12) sweep += kTwoPi;
    m.from = a, m.sweep = sweep;
    // Its ends as written, in its counter-clockwise sense (the end may lie
    // a rounding off the start's circle).
    if (move.ccw) {
      m.a = from, m.b = to;
    } else {
      m.a = to, m.b = from;
    }
    // Its box over the quadrant points it passes, grown by how far the
    // written end lies off the start's circle (the arc measured runs on
    // that circle to the end's angle).
    const std::array<double, 4> box = BoxOf(m);
    const double off = std::fabs(Length(to - m.c) - m.r);
    lox = box[0] - off, loy = box[1] - off, hix = box[2] + off, hiy = box[3] + off;
  }
  const double reach = radius + allowance;
  const double length = Length(to - from);
  // A wall nearer than this may be one the move comes into: with the
  // allowance and at least the chord rule's forgiveness (nothing, unless a
  // caller gives a negative tolerance) it is clear from here out.
  const double clearAt = radius - allowance - std::min(0.0, chordTolerance);
  // The move as a segment and how far from it the move may stray: a line
  // is its segment; an arc of at most 0.9 of a half circle lies within its
  // sagitta of its chord, grown by how far the written end lies off the
  // start's circle; a larger arc has no such bound (moveSlack infinite).
  double moveSlack = 0.0;
  if (m.arc) {
    const double off = std::fabs(Length(to - m.c) - m.r);
    const double half = 0.5 * Length(m.b - m.a) + off;
    moveSlack = m.sweep <= kChordBoundSweep && half < m.r ? Sagitta(m.r, half) + off : 1e300;
  }
  const P chord = m.b - m.a;
  const double chordLength = Length(chord);
  // Rounding in the bound is far below this (mm): a wall the bound finds
  // within it of clearAt is measured exactly.
  constexpr double kBoundMargin = 1e-6;
  // The least distance of any wall from the move, or a lower bound of it:
  // the radius for the walls the boxes keep off (and those not met, farther
  // than radius and allowance), the bounds below for those they pass over,
  // the measure for the rest. Kept for a straight move found clear.
  double least = radius;
  bool measurable = !m.arc;
  bool allMeasured = true;  // no distance came out as no number
  // Most walls a query meets lie clear by their boxes alone: that test
  // stays in the loop over the cells, and only the walls it leaves are
  // measured, out of line (a call per wall with the whole measuring's
  // frame cost as much as the box test itself).
  auto measure = [&](std::size_t p) __attribute__((noinline)) {
    const DrawnPiece& piece = pieces_[p];
    // A cheap lower bound of the least distance (the two as segments, less
    // how far each strays from its segment): a wall it keeps clear of the
    // radius needs no exact distance. Only walls near the radius, and
    // large arcs, are measured in closed form.
    if (moveSlack < 1e300) {
      const double wallSlack = wallSlack_[p];
      if (wallSlack < 1e300) {
        const double keep = clearAt + kBoundMargin + moveSlack + wallSlack;
        const P c{piece.sx, piece.sy}, d{piece.ex, piece.ey};
        // First the wall's chord against the line the move's chord runs
        // on: both its ends that far to one side is enough. Compared in
        // units of the chord's length (no division: the rounding this
        // moves lies far inside the margin).
        if (chordLength > 0.0) {
          const double far = keep * chordLength;
          const double oc = Cross(chord, c - m.a), od = Cross(chord, d - m.a);
          if ((oc >= far && od >= far) || (-oc >= far && -od >= far)) {
            least = std::min(least, std::min(std::fabs(oc), std::fabs(od)) / chordLength - moveSlack - wallSlack);
            return;
          }
        }
        const double apart = SegmentsApart(m.a, m.b, c, d);
        if (apart >= keep) {
          least = std::min(least, apart - moveSlack - wallSlack);
          return;
        }
      }
    }
    const Curve w = CurveOf(piece);
    const Pair near = LeastDistance(m, w);
    if (!(near.d >= 0.0)) measurable = allMeasured = false;
    least = std::min(least, near.d);
    double forgiven = allowance;
    if (!m.arc && length > 0.0) {
      // A straight move stepping round a circle: the wall's arc (met
      // inside it) or a drawn joint (met at an end of the wall) as the
      // circle's centre, the dip of the chord at the move's point.
      const double t = Dot(near.p - from, to - from) / (length * length);
      if (t > 0.0 && t < 1.0 && (near.wallEnd >= 0 || piece.arc)) {
        const P centre = near.wallEnd >= 0 ? near.q : P{piece.cx, piece.cy};
        const double rho = 0.5 * (Length(from - centre) + Length(to - centre));
        const double dip = rho - std::sqrt(std::max(0.0, rho * rho - t * (1.0 - t) * length * length));
        forgiven += std::min(dip, chordTolerance);
      }
    }
    const double into = radius - near.d - forgiven;
    if (into > worst.into) worst = {into, near.d, &piece, near.p.x, near.p.y};
  };
  // A wall whose box keeps the radius from the move's box is clear: the
  // test ForPiecesNear asks before it marks a wall as met.
  struct ByBox {
    const std::vector<std::array<double, 4>>& boxes;
    double lox, loy, hix, hiy, radius2;
    decltype(measure)& measureWall;
    bool Passes(std::size_t p) const {
      const std::array<double, 4>& box = boxes[p];
      // Two-way maxima, as std::max over the three takes them (the first
      // of equals), without the list's loop.
      const double gx = std::max(std::max(box[0] - hix, lox - box[2]), 0.0);
      const double gy = std::max(std::max(box[1] - hiy, loy - box[3]), 0.0);
      return gx * gx + gy * gy < radius2;
    }
    void operator()(std::size_t p) const { measureWall(p); }
  };
  const ByBox byBox{boxes_, lox, loy, hix, hiy, radius * radius, measure};
  // A long contour: down the tree of the pieces' boxes. A node whose box
  // keeps the radius from the move's box holds no piece the buckets'
  // test lets through; one that keeps `clearAt` (and a margin over the
  // rounding) holds none the move comes into, and its box's distance
  // bounds theirs for `least`. The rest are measured as the buckets'
  // pieces are, so a clear move is found clear as they find it. A move
  // that comes into a wall is measured again over the buckets, so that
  // the wall it names, of several as near, is the one they name.
  constexpr std::size_t kTreeFrom = 64;
  const double prune = clearAt + 2.0 * kBoundMargin;
  const bool finiteBox = std::isfinite(lox) && std::isfinite(loy) && std::isfinite(hix) && std::isfinite(hiy);
  bool searched = false;
  if (pieces_.size() >= kTreeFrom && allowance >= 0.0 && clearAt > 0.0 && finiteBox) {
    IndexBoxes();
    const double radius2 = radius * radius, prune2 = prune * prune;
    tree_.Descend(
        [&](const offset_core::Box& b) {
          const double gx = std::max(std::max(b.x0 - hix, lox - b.x1), 0.0);
          const double gy = std::max(std::max(b.y0 - hiy, loy - b.y1), 0.0);
          const double g2 = gx * gx + gy * gy;
          if (!(g2 < radius2)) return false;
          if (g2 >= prune2) {
            least = std::min(least, std::sqrt(g2) - kBoundMargin);
            return false;
          }
          return true;
        },
        [&](int item) {
          measure(static_cast<std::size_t>(treeItems_[static_cast<std::size_t>(item)]));
          return true;
        });
    for (const std::int32_t piece : unboxed_) {
      if (byBox.Passes(static_cast<std::size_t>(piece))) measure(static_cast<std::size_t>(piece));
    }
    searched = true;
    if (worst.wall != nullptr) {
      worst = WallIntrusion{};
      least = radius;
      measurable = !m.arc;
      allMeasured = true;
      searched = false;
    }
  }
  if (!searched) ForPiecesNear(lox - reach, loy - reach, hix + reach, hiy + reach, byBox);
  if (measurable && worst.wall == nullptr && allowance >= 0.0 && std::isfinite(least)) {
    lastClear_[nextClear_] = {true, move.x0, move.y0, move.x1, move.y1, least};
    nextClear_ = (nextClear_ + 1) % lastClear_.size();
  }
  if (worst.wall == nullptr && allMeasured && std::isfinite(least)) worst.clearance = std::max(least, 0.0);
  return worst;
}

void WallGuard::IndexBoxes() const {
  if (treeBuilt_) return;
  treeBuilt_ = true;
  unboxed_.clear();
  std::vector<offset_core::Box> boxes;
  boxes.reserve(pieces_.size());
  std::vector<std::int32_t> items;
  items.reserve(pieces_.size());
  for (std::size_t p = 0; p < pieces_.size(); ++p) {
    const std::array<double, 4>& b = boxes_[p];
    if (!(std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]) && std::isfinite(b[3]))) {
      unboxed_.push_back(static_cast<std::int32_t>(p));
      continue;
    }
    boxes.push_back({b[0], b[1], b[2], b[3]});
    items.push_back(static_cast<std::int32_t>(p));
  }
  tree_.Build(boxes, offset_core::BoxIndex::Packing::kAsGiven);
  treeItems_ = std::move(items);
}

void WallGuard::ElementsNearerThan(double x, double y, double limit, std::vector<int>& out) const {
  out.clear();
  if (pieces_.empty() || !(limit > 0.0)) return;
  StartQuery();
  ForPiecesNear(x - limit, y - limit, x + limit, y + limit, [&](std::size_t p) {
    if (!SurelyNotNearer(pieces_[p], x, y, limit) && PointPieceDistance(pieces_[p], x, y) < limit) {
      out.push_back(pieces_[p].element);
    }
  });
}

void WallGuard::WallsNearStretch(double x0, double y0, double x1, double y1, double stray, double limit,
                                 std::vector<std::int32_t>& among) const {
  among.clear();
  if (pieces_.empty() || !(limit > 0.0)) return;
  // A wall is left out only where its chord keeps from the stretch's
  // segment by the limit, the stray and its own sagitta, with room to
  // spare far beyond the rounding of the points measured later.
  const double margin = 1e-6 + 1e-9 * (std::fabs(x0) + std::fabs(y0) + std::fabs(x1) + std::fabs(y1) + limit + stray);
  const double grow = limit + stray + margin;
  if (!(grow < 1e100)) {
    for (std::size_t p = 0; p < pieces_.size(); ++p) among.push_back(static_cast<std::int32_t>(p));
    return;
  }
  const P a{x0, y0}, b{x1, y1};
  const P chord = b - a;
  const double chordLength = Length(chord);
  const double lox = std::min(x0, x1), loy = std::min(y0, y1), hix = std::max(x0, x1), hiy = std::max(y0, y1);
  StartQuery();
  ForPiecesNear(lox - grow, loy - grow, hix + grow, hiy + grow, [&](std::size_t p) {
    // First by the boxes (the wall's box holds the whole wall), then by the
    // chords. A box that far off along one axis alone lies that far off in
    // all: most walls met are passed over by the first of those tests.
    const std::array<double, 4>& box = boxes_[p];
    if (box[0] - hix >= grow || lox - box[2] >= grow || box[1] - hiy >= grow || loy - box[3] >= grow) return;
    const double gx = std::max(std::max(box[0] - hix, lox - box[2]), 0.0);
    const double gy = std::max(std::max(box[1] - hiy, loy - box[3]), 0.0);
    if (gx * gx + gy * gy >= grow * grow) return;
    const DrawnPiece& piece = pieces_[p];
    const double wallSlack = wallSlack_[p];
    if (wallSlack < 1e300) {
      const P c{piece.sx, piece.sy}, d{piece.ex, piece.ey};
      // First, as in Intrusion, the wall's chord against the line the
      // stretch runs on: both its ends that far to one side leave it out
      // (the rounding this moves lies far inside the margin).
      if (chordLength > 0.0) {
        const double far = (grow + wallSlack) * chordLength;
        const double oc = Cross(chord, c - a), od = Cross(chord, d - a);
        if ((oc >= far && od >= far) || (-oc >= far && -od >= far)) return;
      }
      if (SegmentsApart(a, b, c, d) >= grow + wallSlack) return;
    }
    among.push_back(static_cast<std::int32_t>(p));
  });
}

void WallGuard::ElementsNearerThan(double x, double y, double limit, const std::vector<std::int32_t>& among,
                                   std::vector<int>& out) const {
  out.clear();
  if (!(limit > 0.0)) return;
  for (const std::int32_t p : among) {
    const DrawnPiece& piece = pieces_[static_cast<std::size_t>(p)];
    if (!SurelyNotNearer(piece, x, y, limit) && PointPieceDistance(piece, x, y) < limit) out.push_back(piece.element);
  }
}

int WallGuard::SideOfNearest(double x, double y, double reach) const {
  if (pieces_.empty()) return 0;
  const P at{x, y};
  double best = reach;
  std::size_t nearest = pieces_.size();
  P foot;
  int end = -1;
  StartQuery();
  ForPiecesNear(x - reach, y - reach, x + reach, y + reach, [&](std::size_t p) {
    int e = -1;
    const P q = NearestOn(CurveOf(pieces_[p]), at, e);
    const double d = Length(at - q);
    if (d < best) best = d, nearest = p, foot = q, end = e;
  });
  if (nearest == pieces_.size()) return 0;
  // The drawn start and end of a piece and its drawn direction at a point.
  auto drawnEnd = [&](std::size_t p, bool last) {
    const DrawnPiece& d = pieces_[p];
    return last != d.clockwise ? P{d.ex, d.ey} : P{d.sx, d.sy};
  };
  auto tangent = [&](std::size_t p, P q) {
    const DrawnPiece& d = pieces_[p];
    if (!d.arc) {
      const P v{d.ex - d.sx, d.ey - d.sy};
      const double l = Length(v);
      return l > 0.0 ? (1.0 / l) * v : P{};
    }
    const P u = q - P{d.cx, d.cy};
    const double l = Length(u);
    const P ccw = l > 0.0 ? P{-u.y / l, u.x / l} : P{};
    return d.clockwise ? -1.0 * ccw : ccw;
  };
  constexpr double kJoin = 0.001;
  const P v = at - foot;
  // The piece's end as drawn: its curve's start or end (no side), or a
  // joint with the piece before or after it.
  const bool drawnLast = end >= 0 && ((end == 1) != pieces_[nearest].clockwise);
  if (end < 0) return Cross(tangent(nearest, foot), v) > 0.0 ? 1 : -1;
  // The pieces that meet there: `before` ends at the joint, `after` begins.
  std::size_t before = drawnLast ? nearest : nearest - 1;
  const bool chained = drawnLast ? nearest + 1 < pieces_.size() : nearest > 0;
  std::size_t after = before + 1;
  if (!chained || Length(drawnEnd(before, true) - drawnEnd(after, false)) > kJoin) {
    // An end of the whole curve: closed only when it meets the other end.
    const P other = drawnLast ? drawnEnd(0, false) : drawnEnd(pieces_.size() - 1, true);
    if (Length(other - foot) > kJoin || pieces_.size() < 2) return 0;
    before = drawnLast ? nearest : pieces_.size() - 1;
    after = drawnLast ? 0 : nearest;
  }
  const P tin = tangent(before, drawnEnd(before, true)), tout = tangent(after, drawnEnd(after, false));
  const bool leftOfIn = Cross(tin, v) > 0.0, leftOfOut = Cross(tout, v) > 0.0;
  return (Cross(tin, tout) > 0.0 ? leftOfIn && leftOfOut : leftOfIn || leftOfOut) ? 1 : -1;
}

double WallGuard::DistanceBesidesArcsAbout(double x0, double y0, double x1, double y1, double cx, double cy,
                                           double reach, double enough, bool& metArc) const {
  metArc = false;
  double best = reach;
  if (pieces_.empty()) return best;
  constexpr double kSameCentre = 1e-6;
  // As in Intrusion: rounding in the lower bounds below lies far inside
  // this (mm), so a wall they put past the best found is past it exactly.
  constexpr double kBoundMargin = 1e-6;
  StartQuery();
  Curve m;
  m.a = {x0, y0}, m.b = {x1, y1};
  const P chord = m.b - m.a;
  const double chordLength = Length(chord);
  const double lox = std::min(x0, x1), loy = std::min(y0, y1), hix = std::max(x0, x1), hiy = std::max(y0, y1);
  ForPiecesNear(lox - reach, loy - reach, hix + reach, hiy + reach, [&](std::size_t p) {
    const DrawnPiece& piece = pieces_[p];
    if (piece.arc && std::fabs(piece.cx - cx) <= kSameCentre && std::fabs(piece.cy - cy) <= kSameCentre) {
      metArc = true;
      return;
    }
    // A wall whose lower bound (the gap between the boxes, then the
    // chords' distance less the wall's sagitta) is no nearer than the best
    // so far, or than `enough`, cannot bring the distance below either,
    // and is not measured in closed form (most walls a chord's query
    // meets, the neighbours of the arc among them).
    const std::array<double, 4>& box = boxes_[p];
    const double gx = std::max(std::max(box[0] - hix, lox - box[2]), 0.0);
    const double gy = std::max(std::max(box[1] - hiy, loy - box[3]), 0.0);
    const double past = std::min(best, enough) + kBoundMargin;
    if (gx * gx + gy * gy >= past * past) return;
    const double wallSlack = wallSlack_[p];
    if (wallSlack < 1e300) {
      // First, as in Intrusion, the wall's chord against the line the move
      // runs on: both its ends that far to one side bound the segments'
      // distance as well (the walls beside a corner arc's chord, which
      // run on from its ends, are mostly passed over so).
      const P c{piece.sx, piece.sy}, d{piece.ex, piece.ey};
      if (chordLength > 0.0) {
        const double far = (past + wallSlack) * chordLength;
        const double oc = Cross(chord, c - m.a), od = Cross(chord, d - m.a);
        if ((oc >= far && od >= far) || (-oc >= far && -od >= far)) return;
      }
      if (SegmentsApart(m.a, m.b, c, d) - wallSlack >= past) return;
    }
    best = std::min(best, LeastDistance(m, CurveOf(piece)).d);
  });
  return best;
}

int WallGuard::SideOf(double x, double y) const {
  // Ends nearer than this meet, as the contour walk joins them.
  constexpr double kJoin = 0.001;
  if (!sideKnown_) {
    // Whether the curve's elements close, one after another as drawn, and
    // its area: the chords' and what each arc adds beyond its chord.
    sideKnown_ = true;
    sideStarts_.assign(pieces_.size(), {0.0, 0.0});
    bool any = false, chained = true;
    P first, last;
    std::size_t firstPiece = 0;
    double area = 0.0;
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
      const DrawnPiece& d = pieces_[p];
      const P a = d.clockwise ? P{d.ex, d.ey} : P{d.sx, d.sy}, b = d.clockwise ? P{d.sx, d.sy} : P{d.ex, d.ey};
      if (!any) {
        first = a;
        firstPiece = p;
        any = true;
      } else if (Length(a - last) > kJoin) {
        chained = false;
        break;
      } else {
        sideStarts_[p] = {last.x, last.y};
      }
      area += 0.5 * Cross(a, b);
      if (d.arc) {
        const double turn = d.clockwise ? -d.sweep : d.sweep;
        area += 0.5 * d.r * d.r * (turn - std::sin(turn));
      }
      last = b;
    }
    sideClosed_ = any && chained && Length(last - first) <= kJoin && std::isfinite(area) && area != 0.0;
    if (sideClosed_) sideStarts_[firstPiece] = {last.x, last.y};
    sideArea_ = area;
  }
  if (!sideClosed_) return 0;
  // The winding number about (x, y): where the curve crosses the ray from
  // it towards +X, +1 going up and -1 going down, each piece of it that
  // runs one way in Y taken from its lower end up to but not including its
  // upper end, so that a joint the ray passes through counts once.
  const P at{x, y};
  int winding = 0;
  auto crossing = [&](P a, P b, double cross) {
    if (a.y <= y ? !(b.y > y) : !(b.y <= y)) return;
    if (cross > at.x) winding += b.y > a.y ? 1 : -1;
  };
  StartQuery();
  ForPiecesNear(x, y - kJoin, 1e300, y + kJoin, [&](std::size_t p) {
    const DrawnPiece& d = pieces_[p];
    const P a{sideStarts_[p][0], sideStarts_[p][1]};
    const P b = d.clockwise ? P{d.sx, d.sy} : P{d.ex, d.ey};
    if (!d.arc) {
      // The line's X at the ray's height.
      if (a.y <= y ? !(b.y > y) : !(b.y <= y)) return;
      crossing(a, b, a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
      return;
    }
    // The arc as drawn, split at the top and the bottom of its circle: each
    // part lies on one half of it, where its X at a height is known.
    const double start = d.clockwise ? d.from + d.sweep : d.from, turn = d.clockwise ? -d.sweep : d.sweep;
    const double quarter = kTwoPi / 4.0, half = kTwoPi / 2.0;
    // The turns (from the start) at which the arc passes a top or a bottom.
    double k = std::floor((start - quarter) / half);
    double firstTurn = turn > 0.0 ? quarter + (k + 1.0) * half - start : quarter + k * half - start;
    if (turn > 0.0 && firstTurn <= 0.0) firstTurn += half;
    if (turn < 0.0 && firstTurn >= 0.0) firstTurn -= half;
    P from = a;
    double fromTurn = 0.0;
    for (int part = 0; part < 4; ++part) {
      const double t = firstTurn + (turn > 0.0 ? 1.0 : -1.0) * part * half;
      const bool last = turn > 0.0 ? t >= turn : t <= turn;
      const P to = last ? b : P{d.cx + d.r * std::cos(start + t), d.cy + d.r * std::sin(start + t)};
      const double mid = start + 0.5 * (fromTurn + (last ? turn : t));
      if (!(from.y <= y ? !(to.y > y) : !(to.y <= y))) {
        const double h = y - d.cy;
        const double w = std::sqrt(std::max(0.0, d.r * d.r - h * h));
        crossing(from, to, d.cx + (std::cos(mid) >= 0.0 ? w : -w));
      }
      if (last) break;
      from = to;
      fromTurn = t;
    }
  });
  const bool inside = winding != 0;
  return inside == (sideArea_ > 0.0) ? 1 : -1;
}

bool WallGuard::Continues(double x, double y) const {
  constexpr double kSamePoint = 1e-6;
  return reached_ && std::fabs(x - reachedX_) <= kSamePoint && std::fabs(y - reachedY_) <= kSamePoint;
}

// The index WallsAbout built last, until DrawnWalls takes it over.
static std::unique_ptr<WallGuard>& KeptWalls() {
  thread_local std::unique_ptr<WallGuard> kept;
  return kept;
}

void ForgetKeptWalls() { KeptWalls().reset(); }

const WallGuard& WallsAbout(const ElementTable& elements, int seed, double reach) {
  std::unique_ptr<WallGuard>& kept = KeptWalls();
  if (!kept) kept = std::make_unique<WallGuard>();
  if (!kept->Holds(elements, seed, reach)) kept->Build(elements, seed, reach);
  return *kept;
}

const WallGuard& DrawnWalls(const RunContext& run, int seed) {
  if (!run.wallGuard) run.wallGuard = std::make_unique<WallGuard>();
  const int command = run.CommandIndex();
  if (!run.wallGuard->BuiltFor(seed, command, run.elements)) {
    const NcElement& cut = run.engine.contour.SectionCommand;
    const double reach = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
    std::unique_ptr<WallGuard>& kept = KeptWalls();
    if (run.wallGuard->Holds(run.elements, seed, reach)) {
      run.wallGuard->Reuse(seed, command);
    } else if (kept && kept->Holds(run.elements, seed, reach)) {
      // The same walls, indexed a moment ago for the cut-in's lead: taken
      // as they stand (a fresh index of a long contour costs as much as
      // the rest of its set-up). Moved into the run's own guard, so that
      // a reference to it stays the run's guard.
      *run.wallGuard = std::move(*kept);
      kept.reset();
      run.wallGuard->Reuse(seed, command);
    } else {
      run.wallGuard->Build(run.elements, seed, reach);
      run.wallGuard->SetKey(command);
    }
  }
  return *run.wallGuard;
}

// How far along a path (its point at a length `s` from its start given by
// `at`) the tool's centre can go, up to `length`, keeping `radius` (less
// 0.001) from every wall. Marched in steps no longer than the room the tool
// has at each point: a point that moves no farther than the length walked
// cannot pass a wall between two samples.
template <typename PointAt>
static double ClearRunOn(const WallGuard& walls, double length, double radius, PointAt at) {
  constexpr double kTolerance = 0.001;
  constexpr double kMinStep = 0.001;
  double along = 0.0;
  for (;;) {
    const std::array<double, 2> p = at(along);
    const double room = walls.DistanceFrom(p[0], p[1]) - (radius - kTolerance);
    if (room < 0.0) return std::max(along - kMinStep, 0.0);
    if (along >= length) return length;
    along = std::min(length, along + std::max(room, kMinStep));
  }
}

double ClearRunAlong(const WallGuard& walls, std::array<double, 2> from, std::array<double, 2> u, double length,
                     double radius) {
  return ClearRunOn(walls, length, radius, [&](double s) {
    return std::array<double, 2>{from[0] + s * u[0], from[1] + s * u[1]};
  });
}

double ClearRunRound(const WallGuard& walls, std::array<double, 2> from, std::array<double, 2> centre, bool ccw,
                     double length, double radius) {
  const double r = std::hypot(from[0] - centre[0], from[1] - centre[1]);
  if (!(length > 0.0) || !std::isfinite(length) || !(r > 1e-9) || !std::isfinite(r)) return 0.0;
  const double a0 = std::atan2(from[1] - centre[1], from[0] - centre[0]), sense = ccw ? 1.0 : -1.0;
  return ClearRunOn(walls, length, radius, [&](double s) {
    const double a = a0 + sense * s / r;
    return std::array<double, 2>{centre[0] + r * std::cos(a), centre[1] + r * std::sin(a)};
  });
}

// The walls of the open curve of `seed` that an open end's run is held to,
// and the cut's tool radius; nullptr unless the running command is a plain
// contour cut with a tool offset over one open curve written where the
// drawing stands, and `from` lies off every closed curve's sides.
static const WallGuard* OpenEndWalls(const RunContext& run, int seed, std::array<double, 2> from, double& radius) {
  const NcElement& cut = run.engine.contour.SectionCommand;
  radius = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  if (cut.code != kContourCut || !(radius > 0.0) || !std::isfinite(radius)) return nullptr;
  if (run.job.TransformActive != 0 || !run.job.MoveStack.empty() || run.core.TransformKey != 0) return nullptr;
  if (seed <= 0 || seed >= run.elements.ElementCount) return nullptr;
  const WallGuard& walls = DrawnWalls(run, seed);
  // A closed curve has no end (the walk closes it after its last element);
  // a character's strokes end where the next one is lifted onto.
  if (walls.Empty() || walls.Strokes() || walls.SideOf(from[0], from[1]) != 0) return nullptr;
  return &walls;
}

bool OpenEndHeld(const RunContext& run, int seed, std::array<double, 2> from) {
  double radius = 0.0;
  return OpenEndWalls(run, seed, from, radius) != nullptr;
}

double OpenEndRunAlong(const RunContext& run, int seed, std::array<double, 2> from, std::array<double, 2> u,
                       double length) {
  if (!(length > 0.0) || !std::isfinite(length) || std::fabs(std::hypot(u[0], u[1]) - 1.0) > 1e-6) return 0.0;
  double radius = 0.0;
  const WallGuard* walls = OpenEndWalls(run, seed, from, radius);
  return walls == nullptr ? 0.0 : ClearRunAlong(*walls, from, u, length, radius);
}

double OpenEndRunRound(const RunContext& run, int seed, std::array<double, 2> from, std::array<double, 2> centre,
                       bool ccw, double sweep) {
  const double r = std::hypot(from[0] - centre[0], from[1] - centre[1]);
  if (!(sweep > 0.0) || !std::isfinite(sweep) || !(r > 1e-9) || !std::isfinite(r)) return 0.0;
  double radius = 0.0;
  const WallGuard* walls = OpenEndWalls(run, seed, from, radius);
  if (walls == nullptr) return 0.0;
  return ClearRunRound(*walls, from, centre, ccw, r * sweep, radius) / r;
}

GuardedMove WrittenGuardedMove(const RunContext& run, double x, double y, double arcRadius, double ci, double cj) {
  // Each coordinate rounded to the word's increment, an arc's centre where
  // its rounded I and J set it off the rounded start. A path that keeps the
  // radius to the allowance before rounding may not keep it after, by up to
  // the rounding itself.
  const std::array<double, 3>& at = run.job.CurrentPoint;
  const double x0 = run.WrittenWordValue(at[0]), y0 = run.WrittenWordValue(at[1]);
  GuardedMove move{x0, y0, run.WrittenWordValue(x), run.WrittenWordValue(y)};
  if (arcRadius != 0.0) {
    move.arc = true;
    move.cx = x0 + run.WrittenWordValue(ci);
    move.cy = y0 + run.WrittenWordValue(cj);
    // Counter-clockwise for a positive radius; a reversed plane turns the
    // sense as the block output does.
    move.ccw = (arcRadius >= 0.0) != ((run.output.PlaneBase & 0x1) != 0);
    // An arc shorter than the rounding, whose words meet, is no whole circle.
    if (move.x0 == move.x1 && move.y0 == move.y1 && (at[0] != x || at[1] != y)) {
      move = GuardedMove{at[0], at[1], x, y, true, at[0] + ci, at[1] + cj, move.ccw};
    }
  }
  return move;
}

bool MovesStandAwayFromDrawing(const RunContext& run) {
  // Under a MOVE frame, a rotation, a mirror, a transform chain, pass frames
  // or scaling the moves are written away from the drawing as it stands in
  // the table.
  const ContourWords& words = run.engine.contour;
  return run.job.TransformActive != 0 || !run.job.MoveStack.empty() || run.core.TransformKey != 0 ||
         run.job.RotationList[0] != 0 || run.job.MirrorSwitch != 0 || words.PassList[0] != 0 ||
         (run.TransformSwitch != 0 && words.TransformCount != 0) ||
         (run.engine.stepping.ScaleSwitch != 0 && run.core.ScaleBase != 0.0);
}

MovePlacement PlacementOfMoves(const RunContext& run) {
  MovePlacement p;
  const ContourWords& words = run.engine.contour;
  // Pass frames place each pass on its own, scaling stretches the path, and
  // a transformed walk turns each element by its own frame: none of them
  // is one rigid motion of the whole drawing.
  if (run.core.TransformKey != 0 || words.PassList[0] != 0 ||
      (run.engine.stepping.ScaleSwitch != 0 && run.core.ScaleBase != 0.0)) {
    p.measured = false;
    return p;
  }
  // The transform chain (MOVE frames, the copies' frames, the turns about
  // Z) places what is written; without it the moves stand where drawn.
  if (run.TransformSwitch == 0 || words.TransformCount == 0) return p;
  if (words.TransformCount < 0 || words.TransformCount > ContourWords::kTransformLimit) {
    p.measured = false;
    return p;
  }
  std::array<double, 2> o{0.0, 0.0}, ex{1.0, 0.0}, ey{0.0, 1.0};
  for (std::array<double, 2>* q : {&o, &ex, &ey}) run.PlaceThroughTransformChain((*q)[0], (*q)[1]);
  p.identity = false;
  p.bx = o[0], p.by = o[1];
  p.xx = ex[0] - o[0], p.yx = ex[1] - o[1];
  p.xy = ey[0] - o[0], p.yy = ey[1] - o[1];
  const double det = p.xx * p.yy - p.xy * p.yx;
  p.mirrors = det < 0.0;
  if (!(std::fabs(std::fabs(det) - 1.0) < 1e-9)) p.measured = false;
  return p;
}

std::array<double, 2> MovePlacement::ToDrawing(double x, double y) const {
  if (identity) return {x, y};
  // The inverse of a turn (or a turn and a mirror) is its transpose.
  const double dx = x - bx, dy = y - by;
  return {xx * dx + yx * dy, xy * dx + yy * dy};
}

std::array<double, 2> MovePlacement::ToWritten(double x, double y) const {
  if (identity) return {x, y};
  return {xx * x + xy * y + bx, yx * x + yy * y + by};
}

GuardedMove MovePlacement::ToDrawing(const GuardedMove& move) const {
  if (identity) return move;
  GuardedMove m = move;
  const std::array<double, 2> a = ToDrawing(move.x0, move.y0), b = ToDrawing(move.x1, move.y1);
  m.x0 = a[0], m.y0 = a[1], m.x1 = b[0], m.y1 = b[1];
  if (move.arc) {
    const std::array<double, 2> c = ToDrawing(move.cx, move.cy);
    m.cx = c[0], m.cy = c[1];
    if (mirrors) m.ccw = !move.ccw;
    // A whole circle stays one: its ends, equal as written, are taken back
    // to the same point.
    if (move.x0 == move.x1 && move.y0 == move.y1) m.x1 = m.x0, m.y1 = m.y0;
  }
  return m;
}

// The walls of the running contour cut, wherever its moves are placed:
// only a contour cut with a tool offset, while one of its own commands
// runs (its cut-in, the contour, its overrun, its approach and escape
// moves): not a cut on the line, an area or section cut, a hole or any
// other pass that happens to follow a contour.
static const WallGuard* ContourCutWalls(const RunContext& run) {
  const NcElement& cut = run.engine.contour.SectionCommand;
  const double tool = (cut.flags & 3) != 0 ? std::fabs(cut.d1) : 0.0;
  if (!(tool > 0.0) || !std::isfinite(tool)) return nullptr;
  if (cut.code != kContourCut && cut.code != kCutIn) return nullptr;
  const int command = run.CommandIndex();
  if (command <= 0 || command >= run.elements.ElementCount) return nullptr;
  const int kind = run.elements[command].code & 0xFF00;
  if (kind != 0x7100 && kind != 0x7300 && kind != 0x7400 && kind != 0x7500) return nullptr;
  // A character's strokes are cut each on its own, the tool lifted between
  // them, and strokes that cross are cut through by design: a move is held
  // to the walls of the stroke the walk is on (the element it last took up,
  // RangeStart), not to the stroke the cut came in on nor to the others.
  int current = run.RangeStart;
  // On a point after a stroke (the walk's range ends there) the walk is
  // still on the stroke before it, in walking order.
  const int back = run.RangeStep < 0 ? -1 : 1;
  for (int k = 0; k < 8 && current > 0 && current < run.elements.ElementCount &&
                  (run.elements[current].code & 0xFF00) == kCodePoint;
       ++k) {
    current -= back;
  }
  const WallGuard* kept = run.wallGuard.get();
  if (kept != nullptr && kept->Strokes() && kept->Covers(current) && kept->BuiltFor(kept->Seed(), command, run.elements)) {
    return kept;
  }
  const int lead = run.engine.contour.LeadElementIndex;
  const WallGuard& walls = DrawnWalls(run, lead);
  if (walls.Empty()) return nullptr;
  if (!walls.Strokes() || walls.Covers(current)) return &walls;
  if (current < 0 || current >= run.elements.ElementCount) return &walls;
  const int currentKind = run.elements[current].code & 0xFF00;
  if (currentKind != kCodeLine && currentKind != kCodeArc) return &walls;
  // Another stroke of the same character: lines, arcs and the points
  // between strokes all the way from the cut's seed. Before the walk takes
  // up its first element (the cut-in's moves) RangeStart may still name an
  // element of an earlier command, or none: the moves then stand at the
  // first stroke.
  for (int i = std::min(lead, current), end = std::max(lead, current); i <= end; ++i) {
    const int kind = run.elements[i].code & 0xFF00;
    if (kind != kCodeLine && kind != kCodeArc && kind != kCodePoint) return &walls;
  }
  const WallGuard& stroke = DrawnWalls(run, current);
  if (stroke.Empty() || !stroke.Strokes()) return nullptr;
  return &stroke;
}

// The walls a contour feed move is held to where the walk fits its moves
// against them, or none: the running contour cut's, while its moves stand
// where the drawing stands.
const WallGuard* HeldWalls(const RunContext& run) {
  if (MovesStandAwayFromDrawing(run)) return nullptr;
  const WallGuard* walls = ContourCutWalls(run);
  // The walk fits no leads or joins against a character's strokes: its
  // moves are held to them (HoldFeedMoveOffWall) as they are written.
  if (walls != nullptr && walls->Strokes()) return nullptr;
  return walls;
}

// Whether (x, y), a point of the drawing, lies on the far side of the
// walls' closed curve from the side the running cut's offset cuts.
static bool OffSideOf(const RunContext& run, const WallGuard& walls, double x, double y) {
  const NcElement& cut = run.engine.contour.SectionCommand;
  if ((cut.flags & 3) != 3) return false;
  const int side = walls.SideOf(x, y);
  return side != 0 && side != (cut.d1 > 0.0 ? 1 : -1);
}

bool OffCuttingSide(const RunContext& run, double x, double y) {
  const WallGuard* walls = HeldWalls(run);
  const NcElement& cut = run.engine.contour.SectionCommand;
  if (walls == nullptr || (cut.flags & 3) != 3) return false;
  const int side = walls->SideOf(x, y);
  return side != 0 && side != (cut.d1 > 0.0 ? 1 : -1);
}

int HoldFeedMoveOffWall(RunContext& run, double x, double y, double arcRadius, double ci, double cj) {
  // Moves placed away from the drawing by a MOVE frame, a copy, a turn or a
  // mirror are held to the walls as placed: taken back into the drawing.
  const MovePlacement placed = PlacementOfMoves(run);
  if (!placed.measured) return 0;
  const WallGuard* held = ContourCutWalls(run);
  if (held == nullptr) return 0;
  const WallGuard& walls = *held;
  const NcElement& cut = run.engine.contour.SectionCommand;
  const double tool = std::fabs(cut.d1);
  const std::array<double, 3>& at = run.job.CurrentPoint;
  const std::array<double, 2> from = placed.ToDrawing(at[0], at[1]), to = placed.ToDrawing(x, y);
  const GuardedMove move = placed.ToDrawing(WrittenGuardedMove(run, x, y, arcRadius, ci, cj));
  // The walls are those of the cut's own curve (WallGuard::Build).
  const int curve = walls.CurveNumber();
  const WallIntrusion hit = walls.Intrusion(move, tool, kWallAllowance, kChordTolerance);
  char line[240];
  if (hit.into <= 0.0 || hit.wall == nullptr) {
    // Clear of the walls all along: a move that goes on from the last one
    // held stays on the side that one kept. One that begins elsewhere (a
    // rapid brought the tool there, it comes down there) has its start
    // held to the side the offset cuts, left of the curve as drawn for a
    // positive offset: a tool at depth far across a wall meets none.
    WallGuard& held = *run.wallGuard;
    if (!held.Continues(from[0], from[1]) && OffSideOf(run, walls, from[0], from[1])) {
      std::snprintf(line, sizeof line,
                    "＊＊＊ 工具の中心 (X%.3f Y%.3f) が輪郭 No.%d の削る側にありません：ここで止めます ＊＊＊", at[0],
                    at[1], curve);
      run.host.AddListLine(platform::Utf8ToCp932(line));
      return run.StopWithError(kErrorIntoWall);
    }
    held.Reached(to[0], to[1]);
    return 0;
  }
  const std::array<double, 2> where = placed.ToWritten(hit.x, hit.y);
  std::snprintf(line, sizeof line,
                "＊＊＊ 工具経路が輪郭 No.%d の %d 番目の要素に %.3f 食い込みます (X%.3f Y%.3f)：ここで止めます ＊＊＊",
                hit.wall->number, hit.wall->ordinal, tool - hit.distance, where[0], where[1]);
  run.host.AddListLine(platform::Utf8ToCp932(line));
  return run.StopWithError(kErrorIntoWall);
}

int HoldOutputMoveOffWall(RunContext& run) {
  const OutputState& o = run.output;
  const std::array<double, 3> kept = run.job.CurrentPoint;
  run.job.CurrentPoint = {o.PrevX, o.PrevY, o.PrevZ};
  const int status = HoldFeedMoveOffWall(run, o.TargetX, o.TargetY, o.ArcRadius, o.CentreI, o.CentreJ);
  run.job.CurrentPoint = kept;
  return status;
}

}  // namespace qup
