// Paths along a line scan's offset contour: see span_paths.h.
#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/span_paths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qup {

using geom::kTwoPi;

using geom::Vec2;
using handover::NcElement;

namespace {

constexpr double kDegrees = 57.29577951308232;
// A point this near a span lies on it; a contour whose ends lie this near
// each other is closed.
constexpr double kOnSpan = 0.001;

Vec2 Pt(const std::array<double, 2>& a) { return {a[0], a[1]}; }

double SpanLength(const ScanSpan& span) {
  return span.arc ? std::fabs(span.radius) * span.sweep : geom::Distance(Pt(span.start), Pt(span.end));
}

// How far along the span (from its start) the point lies, or -1 when it
// lies off it.
double LengthOnSpan(const ScanSpan& span, Vec2 p) {
  const Vec2 a = Pt(span.start);
  if (!span.arc) {
    const Vec2 d = Pt(span.end) - a;
    const double l = geom::Length(d);
    if (l < 1e-12) return geom::Distance(p, a) <= kOnSpan ? 0.0 : -1.0;
    const double t = geom::Dot(p - a, d) / l;
    if (t < -kOnSpan || t > l + kOnSpan) return -1.0;
    const double along = std::clamp(t, 0.0, l);
    if (geom::Distance(p, a + (along / l) * d) > kOnSpan) return -1.0;
    return along;
  }
  const Vec2 c = Pt(span.centre);
  const double r = std::fabs(span.radius);
  if (std::fabs(geom::Distance(p, c) - r) > kOnSpan) return -1.0;
  const double angle = geom::SweepAbout(c, span.radius, a, p);
  if (angle <= span.sweep) return angle * r;
  // Just before the start counts as the start.
  if ((kTwoPi - angle) * r <= kOnSpan) return 0.0;
  if ((angle - span.sweep) * r <= kOnSpan) return span.sweep * r;
  return -1.0;
}

Vec2 PointOnSpan(const ScanSpan& span, double length) {
  const Vec2 a = Pt(span.start);
  if (!span.arc) {
    const Vec2 d = Pt(span.end) - a;
    const double l = geom::Length(d);
    return l < 1e-12 ? a : a + (length / l) * d;
  }
  const Vec2 c = Pt(span.centre);
  const double angle = (span.radius >= 0.0 ? 1.0 : -1.0) * length / std::fabs(span.radius);
  const Vec2 v = a - c;
  const double cs = std::cos(angle), sn = std::sin(angle);
  return c + Vec2{v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}

// The piece of a span from length `from` to length `to` along it, in the
// element layout the overrun walk reads: a line (d2/d3 its direction, d4/d5
// its end, d6/d7 its start) or an arc (d1 its signed radius, d4/d5 its end,
// d6/d7 its centre, d2/d3 its start, d0 its sweep in degrees).
void AddPiece(std::vector<NcElement>& path, const ScanSpan& span, double from, double to, int index) {
  if (to - from <= 1e-9) return;
  const Vec2 a = PointOnSpan(span, from), b = PointOnSpan(span, to);
  NcElement piece{};
  piece.number = index;
  piece.d4 = b.x;
  piece.d5 = b.y;
  if (span.arc) {
    piece.code = kCodeArc;
    piece.d1 = span.radius;
    piece.d0 = (to - from) / std::fabs(span.radius) * kDegrees;
    piece.d2 = a.x;
    piece.d3 = a.y;
    piece.d6 = span.centre[0];
    piece.d7 = span.centre[1];
  } else {
    piece.code = kCodeLine;
    const Vec2 u = geom::UnitOr(b - a, {1.0, 0.0});
    piece.d2 = u.x;
    piece.d3 = u.y;
    piece.d6 = a.x;
    piece.d7 = a.y;
  }
  path.push_back(piece);
}

}  // namespace

std::vector<NcElement> PathAlongSpans(const std::vector<ScanSpan>& all, Vec2 from, Vec2 to) {
  std::vector<NcElement> path;
  NcElement start{};
  start.code = kCodePoint;
  start.d4 = start.d6 = from.x;
  start.d5 = start.d7 = from.y;
  path.push_back(start);
  if (all.empty()) return path;
  int loop = -1;
  for (std::size_t k = 0; k < all.size() && loop < 0; ++k) {
    if (LengthOnSpan(all[k], from) >= 0.0) loop = all[k].loop;
  }
  if (loop < 0) return path;
  // The loop `from` lies on, alone: the stretch never leaves it for another.
  std::vector<ScanSpan> spans;
  for (const ScanSpan& span : all) {
    if (span.loop == loop) spans.push_back(span);
  }
  const std::size_t n = spans.size();
  std::size_t ks = n;
  double ls = 0.0;
  for (std::size_t k = 0; k < n && ks == n; ++k) {
    const double l = LengthOnSpan(spans[k], from);
    if (l >= 0.0) ks = k, ls = l;
  }
  if (ks == n) return path;
  const bool closed = geom::Distance(Pt(spans[n - 1].end), Pt(spans[0].start)) < kOnSpan;
  const bool round = closed && geom::Distance(from, to) < kOnSpan;
  for (std::size_t i = 0; i <= n; ++i) {
    if (!closed && ks + i >= n) break;
    const std::size_t k = (ks + i) % n;
    const ScanSpan& span = spans[k];
    const double begin = i == 0 ? ls : 0.0;
    const double l = LengthOnSpan(span, to);
    // Round once: the end is met on the way back at the span it began on.
    const bool ends = l >= 0.0 && (round ? i == n : i > 0 || l >= begin - 1e-9);
    if (ends) {
      AddPiece(path, span, begin, std::max(l, begin), span.index);
      return path;
    }
    if (i == n) break;
    AddPiece(path, span, begin, SpanLength(span), span.index);
  }
  return path;
}

void ChordPoints(std::vector<Vec2>& out, Vec2 c, double radius, Vec2 a, double sweep, double tolerance) {
  const double r = std::fabs(radius);
  if (r <= 0.0 || sweep <= 0.0) return;
  const double most = 2.0 * std::acos(std::max(-1.0, 1.0 - std::min(tolerance, r) / r));
  const int n = std::max(1, static_cast<int>(std::ceil(sweep / std::max(most, 1e-6))));
  const Vec2 v = a - c;
  const double sense = radius >= 0.0 ? 1.0 : -1.0;
  for (int i = 1; i < n; ++i) {
    const double angle = sense * sweep * i / n;
    const double cs = std::cos(angle), sn = std::sin(angle);
    out.push_back(c + Vec2{v.x * cs - v.y * sn, v.x * sn + v.y * cs});
  }
}

}  // namespace qup
