// The geometry of the screw pass: cross-section points, the developed lead
// path and its crossings (see screw_pass.h).
//
// The path is searched with its own cursor rather than the engine's
// element-pair intersection over the path's range: every angular step asks
// for the next crossing along the same path, and that intersection walks
// the range from its first element on each call, so a 20-turn path (some
// 170 elements) would cost each step ten times what a 2-turn one does.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "kelto_qup/engine/screw_pass.h"
#include "kelto_qup/engine/surface_curve.h"

namespace qup::screw {

namespace {

constexpr int kPoint = 0x1100;
constexpr int kLine = 0x1200;
constexpr int kArc = 0x1300;
constexpr int kChainPoint = 0x1700;
constexpr int kTangentKept = 128;
constexpr double kDegrees = 180.0 / std::numbers::pi;
// A sweep below this (degrees) is a whole circle, as the drawing stores one.
constexpr double kWholeCircleSweep = 0.001;
// Within this of 50 a lateral position is exactly the middle (percent).
constexpr double kMiddleTolerance = 0.05;
// A line this close to +X (degrees) is the groove's flat bottom; a point
// whose direction is this close to level lies on it (degrees).
constexpr double kFlatLine = 0.001;
constexpr double kOnFlat = 1.8;
constexpr double kLevelWithoutFlat = 0.1;
// Three points this close to a line (twice the triangle's area over the
// longest chord, mm) are joined by lines.
constexpr double kCollinear = 1e-9;

void SetLine(NcElement& e, double sx, double sy, double ex, double ey) {
  e = NcElement{};
  e.code = kLine;
  const double length = std::hypot(ex - sx, ey - sy);
  e.d2 = length > 0.0 ? (ex - sx) / length : 1.0;
  e.d3 = length > 0.0 ? (ey - sy) / length : 0.0;
  e.d4 = ex;
  e.d5 = ey;
  e.d6 = sx;
  e.d7 = sy;
}

}  // namespace

double PolarAngleOf(double x, double y, double* length) {
  const double l = std::sqrt(x * x + y * y);
  if (length != nullptr) *length = l;
  if (l <= 1e-7) return 0.0;
  return std::atan2(y, x) * kDegrees;
}

double ArcElementLength(double radius, double sx, double sy, double ex, double ey, double cx, double cy) {
  double sweep = PolarAngleOf(ex - cx, ey - cy) - PolarAngleOf(sx - cx, sy - cy);
  if (radius > 0.0) {
    while (sweep < 0.0) sweep += 360.0;
  } else {
    while (sweep > 0.0) sweep -= 360.0;
  }
  sweep = std::fabs(sweep);
  if (sweep < kWholeCircleSweep || sweep >= 360.0) sweep = 360.0;
  return std::fabs(radius) * sweep / kDegrees;
}

bool CircleThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                              double& cy, double& radius) {
  // The centre is where the perpendicular bisectors of the two chords meet.
  const double ax = x2 - x1, ay = y2 - y1, bx = x3 - x2, by = y3 - y2;
  const double cross = ax * by - ay * bx;
  const double longest = std::max({std::hypot(ax, ay), std::hypot(bx, by), std::hypot(x3 - x1, y3 - y1)});
  if (!(longest > 0.0) || std::fabs(cross) / longest <= kCollinear * std::max(1.0, longest)) return false;
  const double a2 = x1 * x1 + y1 * y1, b2 = x2 * x2 + y2 * y2, c2 = x3 * x3 + y3 * y3;
  const double d = 2.0 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
  cx = (a2 * (y2 - y3) + b2 * (y3 - y1) + c2 * (y1 - y2)) / d;
  cy = (a2 * (x3 - x2) + b2 * (x1 - x3) + c2 * (x2 - x1)) / d;
  radius = std::hypot(x1 - cx, y1 - cy);
  return std::isfinite(cx) && std::isfinite(cy) && std::isfinite(radius);
}

namespace {

// The section's lines and arcs (after an optional leading point, up to a
// point that ends them) copied into a table of their own: the section is
// read to the table's capacity, and an element of another kind (or an arc
// of no radius) is passed over rather than ending the walk. False when the
// range holds no line or arc.
bool CopySection(const ElementTable& table, int first, int last, ElementTable& section) {
  if (first < 0 || last < first || last >= table.Capacity()) return false;
  section.Grow(last - first + 1);
  int n = 0;
  bool pieces = false;
  for (int i = first; i <= last; ++i) {
    const NcElement& e = table[i];
    const int kind = e.code & 0xFF00;
    if (kind == kPoint && pieces) break;
    if (kind != kPoint && kind != kLine && !(kind == kArc && e.d1 != 0.0)) continue;
    pieces = pieces || kind != kPoint;
    section[n++] = e;
  }
  section.ElementCount = n;
  return pieces;
}

}  // namespace

GroovePoint LocateGroovePoint(const ElementTable& table, int first, int last, double percent) {
  GroovePoint g;
  ElementTable section;
  if (!CopySection(table, first, last, section)) return g;
  const int n = section.ElementCount;
  SurfaceCurve curve;
  if (!curve.Build(section, 0, n - 1) || !(curve.Length() > 0.0)) return g;
  // The section's ends as drawn: the leading point or the first element's
  // start, and the last element's end.
  const NcElement& head = section[0];
  const int headKind = head.code & 0xFF00;
  const double startX = headKind == kPoint ? head.d4 : headKind == kLine ? head.d6 : head.d2;
  const double startY = headKind == kPoint ? head.d5 : headKind == kLine ? head.d7 : head.d3;
  const double endX = section[n - 1].d4, endY = section[n - 1].d5;
  bool flat = false;
  for (const SurfaceCurve::Piece& p : curve.Pieces()) {
    if (!p.arc && std::fabs(PolarAngleOf(p.ux, p.uy)) < kFlatLine) flat = true;
  }
  if (std::fabs(percent - 50.0) < kMiddleTolerance) percent = 50.0;
  const SurfaceCurve::Point at = curve.At(std::clamp(percent, 0.0, 100.0) * curve.Length() * 0.01);
  g.x = at.x;
  g.y = at.y;
  g.phi = PolarAngleOf(at.tx, at.ty);
  g.startX = startX;
  g.endX = endX;
  g.length = curve.Length();
  if (flat && std::fabs(g.phi) < kOnFlat) {
    g.bottom = true;
    g.height = g.phi >= 0.0 ? startY - g.y : g.y - endY;
  } else if (!flat && std::fabs(g.phi) < kLevelWithoutFlat) {
    g.bottom = true;
    g.height = 0.0;
  }
  g.found = true;
  return g;
}

int JoinLeadPointGroup(ElementTable& table, int first) {
  if (first < 0 || first >= table.Capacity() || (table[first].code & 0xFF00) != kChainPoint) return -1;
  int n = 0;
  while (first + n < table.Capacity() && (table[first + n].code & 0xFF00) == kChainPoint) ++n;
  std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] = table[first + i].d4;
    y[static_cast<std::size_t>(i)] = table[first + i].d5;
  }
  // Each point's tangent: the normalised sum of the unit chords into it and
  // out of it (a zero sum gives a zero tangent).
  for (int i = 0; i < n; ++i) {
    double tx = 0.0, ty = 0.0;
    auto add = [&](int a, int b) {
      const double l = std::hypot(x[b] - x[a], y[b] - y[a]);
      if (l > 0.0) {
        tx += (x[b] - x[a]) / l;
        ty += (y[b] - y[a]) / l;
      }
    };
    if (i > 0) add(i - 1, i);
    if (i + 1 < n) add(i, i + 1);
    const double l = std::hypot(tx, ty);
    NcElement& e = table[first + i];
    e.flags = kTangentKept;
    e.d2 = l > 0.0 ? tx / l : 0.0;
    e.d3 = l > 0.0 ? ty / l : 0.0;
  }
  // The join of point i to point i + 1: the arc of the circle through it,
  // its neighbour and the next (the three points nearest the join), or a
  // line where those lie on a line or coincide.
  for (int i = 0; i + 1 < n; ++i) {
    const auto a = static_cast<std::size_t>(i), b = a + 1;
    const std::size_t c0 = i > 0 ? a - 1 : a;
    const std::size_t c2 = i > 0 ? b : std::min<std::size_t>(b + 1, static_cast<std::size_t>(n - 1));
    const std::size_t mid = i > 0 ? a : b;
    double cx = 0.0, cy = 0.0, r = 0.0;
    NcElement& e = table[first + i];
    if (c0 != mid && mid != c2 && CircleThroughThreePoints(x[c0], y[c0], x[mid], y[mid], x[c2], y[c2], cx, cy, r)) {
      // The arc turns the way the three points turn.
      const double turn = (x[mid] - x[c0]) * (y[c2] - y[mid]) - (y[mid] - y[c0]) * (x[c2] - x[mid]);
      e = NcElement{};
      e.code = kArc;
      e.d1 = turn > 0.0 ? r : -r;
      e.d2 = x[a];
      e.d3 = y[a];
      e.d4 = x[b];
      e.d5 = y[b];
      e.d6 = cx;
      e.d7 = cy;
    } else {
      SetLine(e, x[a], y[a], x[b], y[b]);
    }
  }
  // The last point stays: it ends the group where the exit line begins.
  return n;
}

int BuildLeadPath(ElementTable& table, int at, const handover::ScrewLeadTable& leads, double r) {
  using handover::screw_part::kAcceleration;
  using handover::screw_part::kEntry;
  using handover::screw_part::kExit;
  const std::size_t count = handover::ScrewLeadCount(leads);
  if (count == 0) return -1;
  const double perDegree = 2.0 * std::numbers::pi * r / 360.0;
  auto X = [&](std::size_t k) { return leads[k].lead; };
  auto Y = [&](std::size_t k) { return leads[k].angle * perDegree; };
  int next = at;
  auto put = [&](const NcElement& e) { table[next++] = e; };
  auto point = [&](int code, std::size_t k) {
    NcElement e{};
    e.code = code;
    e.d4 = X(k);
    e.d5 = Y(k);
    put(e);
  };
  // The runs of the three parts.
  std::size_t k = 0;
  const std::size_t entryBegin = k;
  while (k < count && leads[k].part == kEntry) ++k;
  const std::size_t entryEnd = k;  // one past
  while (k < count && leads[k].part == kAcceleration) ++k;
  const std::size_t accelerationEnd = k;
  while (k < count && leads[k].part == kExit) ++k;
  const std::size_t exitEnd = k;
  // Records after the exit part (a part out of order) are not followed.
  point(kPoint, 0);
  int chainStart = -1;
  auto chainPoint = [&](std::size_t i) {
    if (chainStart < 0) chainStart = next;
    point(kChainPoint, i);
  };
  if (entryEnd - entryBegin >= 2) {
    NcElement line;
    SetLine(line, X(entryBegin), Y(entryBegin), X(entryEnd - 1), Y(entryEnd - 1));
    put(line);
  }
  if (entryEnd > entryBegin) chainPoint(entryEnd - 1);
  for (std::size_t i = entryEnd; i < accelerationEnd; ++i) chainPoint(i);
  if (exitEnd > accelerationEnd) chainPoint(accelerationEnd);
  if (chainStart >= 0) {
    JoinLeadPointGroup(table, chainStart);
    // The group's last point stays as the start of what follows.
  }
  if (exitEnd - accelerationEnd >= 2) {
    NcElement line;
    SetLine(line, X(accelerationEnd), Y(accelerationEnd), X(exitEnd - 1), Y(exitEnd - 1));
    put(line);
  }
  point(kPoint, count - 1);
  return next - 1;
}

bool LeadPathCursor::Segment(int i, double& ax, double& ay, double& bx, double& by) const {
  const NcElement& e = table_[i];
  const int kind = e.code & 0xFF00;
  if (kind == kLine) {
    ax = e.d6, ay = e.d7, bx = e.d4, by = e.d5;
    return true;
  }
  if (kind == kArc && e.d1 != 0.0) {
    ax = e.d2, ay = e.d3, bx = e.d4, by = e.d5;
    return true;
  }
  return false;
}

bool LeadPathCursor::Cross(bool alongY, double value, double& other, double* tx, double* ty) {
  double ax = 0, ay = 0, bx = 0, by = 0;
  auto key = [alongY](double x, double y) { return alongY ? y : x; };
  if (cursor_ < 0) {
    cursor_ = first_;
    while (cursor_ <= last_ && !Segment(cursor_, ax, ay, bx, by)) ++cursor_;
    if (cursor_ > last_) {
      cursor_ = -1;
      return false;
    }
  }
  // Forward while the value lies beyond this segment's end, back while it
  // lies before its start.
  for (;;) {
    Segment(cursor_, ax, ay, bx, by);
    const double lo = std::min(key(ax, ay), key(bx, by)), hi = std::max(key(ax, ay), key(bx, by));
    int step = 0;
    if (value > hi) step = 1;
    if (value < lo) step = -1;
    if (step == 0) break;
    int i = cursor_ + step;
    double tx, ty, ux, uy;
    while (i >= first_ && i <= last_ && !Segment(i, tx, ty, ux, uy)) i += step;
    if (i < first_ || i > last_) break;  // beyond the path: this end's extension
    cursor_ = i;
  }
  Segment(cursor_, ax, ay, bx, by);
  const NcElement& e = table_[cursor_];
  const double ka = key(ax, ay), kb = key(bx, by);
  const double t = kb != ka ? (value - ka) / (kb - ka) : 0.0;
  const double chord = alongY ? ax + t * (bx - ax) : ay + t * (by - ay);
  auto direction = [&](double dx, double dy) {
    const double l = std::hypot(dx, dy);
    if (tx != nullptr) *tx = l > 0.0 ? dx / l : 1.0;
    if (ty != nullptr) *ty = l > 0.0 ? dy / l : 0.0;
  };
  if ((e.code & 0xFF00) == kArc && t >= 0.0 && t <= 1.0) {
    const double r = std::fabs(e.d1);
    const double along = value - (alongY ? e.d7 : e.d6);
    const double half = r * r - along * along;
    if (half >= 0.0) {
      const double centre = alongY ? e.d6 : e.d7;
      const double s = std::sqrt(half);
      // The root on the arc: the one nearer the chord.
      other = std::fabs(centre + s - chord) < std::fabs(centre - s - chord) ? centre + s : centre - s;
      // The tangent: the radius vector turned a quarter the way the arc runs.
      const double px = alongY ? other : value, py = alongY ? value : other;
      const double rx = px - e.d6, ry = py - e.d7;
      if (e.d1 > 0.0) {
        direction(-ry, rx);
      } else {
        direction(ry, -rx);
      }
      return true;
    }
  }
  other = chord;
  direction(bx - ax, by - ay);
  return true;
}

int AppendToolOutline(ElementTable& table, int at, double radius, int points) {
  NcElement start{};
  start.code = kPoint;
  start.d4 = radius;
  table[at++] = start;
  for (int i = 0; i <= points; ++i) {
    const double a = 2.0 * std::numbers::pi * (i % points) / points;
    NcElement e{};
    e.code = kChainPoint;
    e.d4 = radius * std::cos(a);
    e.d5 = radius * std::sin(a);
    table[at + i] = e;
  }
  table[at + points + 1] = NcElement{};
  return at + points;
}

bool FindLeadCrossing(const ElementTable& table, int first, int last, double sx, double sy, double& x, double& y) {
  // The angle (degrees) within which a line's normal runs along the direction.
  constexpr double kAlong = 0.0001;
  // How far outside an arc's ends a point still lies on it (mm).
  constexpr double kOnArc = 0.001;
  for (int i = first + 1; i <= last; ++i) {
    const NcElement& e = table[i];
    const int kind = e.code & 0xFF00;
    if (kind == kPoint || kind == kChainPoint) break;
    if (kind == kArc && e.d1 != 0.0) {
      const double r = std::fabs(e.d1);
      const double px = e.d6 + r * sx, py = e.d7 + r * sy;
      // Within the sweep from the start to the end the way the arc runs.
      auto angle = [&](double ax, double ay) { return std::atan2(ay - e.d7, ax - e.d6); };
      const double sense = e.d1 > 0.0 ? 1.0 : -1.0;
      auto sweep = [&](double to) {
        double d = sense * (to - angle(e.d2, e.d3));
        while (d < 0.0) d += 2.0 * std::numbers::pi;
        while (d >= 2.0 * std::numbers::pi) d -= 2.0 * std::numbers::pi;
        return d;
      };
      const double whole = sweep(angle(e.d4, e.d5));
      const double at = sweep(angle(px, py));
      if (at <= whole + kOnArc / r || std::hypot(px - e.d2, py - e.d3) <= kOnArc) {
        x = px;
        y = py;
        return true;
      }
    } else if (kind == kLine) {
      // The line's outward normal (the outline runs counter-clockwise)
      // against the direction.
      const double nx = e.d3, ny = -e.d2;
      const double off = std::fabs(PolarAngleOf(nx * sx + ny * sy, nx * sy - ny * sx));
      if (off < kAlong) {
        x = e.d6;
        y = e.d7;
        return true;
      }
    }
  }
  return false;
}

bool GrooveProfile::Build(const ElementTable& table, int first, int last, double workRadius) {
  ElementTable section;
  SurfaceCurve curve;
  if (!CopySection(table, first, last, section) || !curve.Build(section, 0, section.ElementCount - 1)) return false;
  pieces_ = curve.Pieces();
  curve.ExtentX(lowX_, highX_);
  workRadius_ = workRadius;
  return !pieces_.empty();
}

double GrooveProfile::HighestOver(double lo, double hi) const {
  // A wall that stands exactly at the edge of the span is touched, not cut.
  constexpr double kOpen = 1e-7;
  constexpr double kTurn = 2.0 * std::numbers::pi;
  lo += kOpen;
  hi -= kOpen;
  double best = -std::numeric_limits<double>::infinity();
  if (lo > hi) return best;
  // Beside the section the work stands whole.
  if (lo < lowX_ || hi > highX_) best = workRadius_;
  auto take = [&](double x, double y) {
    if (x >= lo && x <= hi) best = std::max(best, y);
  };
  for (const SurfaceCurve::Piece& p : pieces_) {
    if (!p.arc) {
      const double ax = p.sx, ay = p.sy;
      const double bx = p.sx + p.ux * p.length, by = p.sy + p.uy * p.length;
      take(ax, ay);
      take(bx, by);
      // Where the line crosses the span's two edges.
      if (bx != ax) {
        for (const double x : {lo, hi}) {
          const double t = (x - ax) / (bx - ax);
          if (t > 0.0 && t < 1.0) take(x, ay + t * (by - ay));
        }
      }
      continue;
    }
    const double sense = p.sweep >= 0.0 ? 1.0 : -1.0;
    auto onArc = [&](double angle) {
      double turned = std::fmod(sense * (angle - p.startAngle), kTurn);
      if (turned < 0.0) turned += kTurn;
      return turned <= std::fabs(p.sweep) + 1e-12;
    };
    const double end = p.startAngle + p.sweep;
    take(p.cx + p.radius * std::cos(p.startAngle), p.cy + p.radius * std::sin(p.startAngle));
    take(p.cx + p.radius * std::cos(end), p.cy + p.radius * std::sin(end));
    // The circle's top, and where it crosses the span's edges.
    if (onArc(0.5 * std::numbers::pi)) take(p.cx, p.cy + p.radius);
    for (const double x : {lo, hi}) {
      const double dx = x - p.cx;
      if (std::fabs(dx) > p.radius) continue;
      const double dy = std::sqrt(p.radius * p.radius - dx * dx);
      for (const double y : {p.cy + dy, p.cy - dy}) {
        if (onArc(std::atan2(y - p.cy, dx))) take(x, y);
      }
    }
  }
  return best;
}

GrooveProfile::Stand GrooveProfile::StandAt(double px, double r, int side, double w) const {
  // Heights this close count as the same (mm); the places tried across the
  // span before the nearest is refined.
  constexpr double kSame = 1e-7;
  constexpr int kSamples = 128;
  Stand s;
  if (!(w > 0.0)) return {true, px, r};
  // The tool's axis stays at least its half-width inside the section's
  // ends, and within its half-width of the point.
  const double lo = std::max(px - w, lowX_ + w), hi = std::min(px + w, highX_ - w);
  if (lowX_ + w > highX_ - w) return s;
  const double a = std::min(lo, hi), b = std::max(lo, hi);
  auto height = [&](double u) { return HighestOver(u - w, u + w); };
  auto clear = [&](double u) { return height(u) <= r + kSame; };
  const double wanted = std::clamp(px + side * w, a, b);
  if (clear(wanted)) return {true, wanted, r};
  const double step = (b - a) / kSamples;
  auto at = [&](int i) { return i == kSamples ? b : a + i * step; };
  // The clear place at height r nearest the wanted one, refined towards it.
  int nearest = -1;
  for (int i = 0; i <= kSamples; ++i) {
    if (clear(at(i)) && (nearest < 0 || std::fabs(at(i) - wanted) < std::fabs(at(nearest) - wanted))) nearest = i;
  }
  if (nearest >= 0 && step > 0.0) {
    double in = at(nearest), out = std::clamp(in + (wanted > in ? step : -step), a, b);
    for (int k = 0; k < 60 && std::fabs(out - in) > 1e-12; ++k) {
      const double mid = 0.5 * (in + out);
      (clear(mid) ? in : out) = mid;
    }
    return {true, in, r};
  }
  if (nearest >= 0) return {true, at(nearest), r};
  // Nowhere clear at that height: the lowest place over the point (the
  // nearest the wanted one among equals), refined by a golden-section
  // search about the best sample.
  int best = 0;
  for (int i = 1; i <= kSamples; ++i) {
    const double h = height(at(i)), hb = height(at(best));
    if (h < hb - kSame || (h <= hb + kSame && std::fabs(at(i) - wanted) < std::fabs(at(best) - wanted))) best = i;
  }
  double x0 = std::max(a, at(best) - step), x3 = std::min(b, at(best) + step);
  const double g = 0.5 * (std::sqrt(5.0) - 1.0);
  double x1 = x3 - g * (x3 - x0), x2 = x0 + g * (x3 - x0);
  double h1 = height(x1), h2 = height(x2);
  for (int k = 0; k < 80 && x3 - x0 > 1e-11; ++k) {
    if (h1 <= h2) {
      x3 = x2, x2 = x1, h2 = h1;
      x1 = x3 - g * (x3 - x0);
      h1 = height(x1);
    } else {
      x0 = x1, x1 = x2, h1 = h2;
      x2 = x0 + g * (x3 - x0);
      h2 = height(x2);
    }
  }
  double u = 0.5 * (x0 + x3);
  if (height(at(best)) < height(u)) u = at(best);
  return {true, u, std::max(r, height(u))};
}

bool GrooveProfile::KeepsClear(double x0, double r0, double x1, double r1, double w) const {
  constexpr double kSame = 1e-7;
  constexpr int kSamples = 64;
  for (int i = 0; i <= kSamples; ++i) {
    const double t = static_cast<double>(i) / kSamples;
    const double x = x0 + t * (x1 - x0), r = r0 + t * (r1 - r0);
    if (w > 0.0 && HighestOver(x - w, x + w) > r + kSame) return false;
    if (!(w > 0.0) && HighestOver(x - 1e-6, x + 1e-6) > r + kSame) return false;
  }
  return true;
}

}  // namespace qup::screw
