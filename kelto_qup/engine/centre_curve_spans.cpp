// The offset core's curve of tool centres as line-scan spans: see
// centre_curve_spans.h.
#include "kelto_qup/engine/centre_curve_spans.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kelto_qup/engine/core_recesses.h"
#include "kelto_qup/offset_core/offset.h"

namespace qup {

namespace {

// A bridge of the two-axis check: an arc of (almost) no radius at a corner.
// It is no wall; the curve goes round the corner it stands at by itself.
constexpr double kBridgeRadius = 0.001;
// A lone arc whose ends lie this near each other is the whole circle.
constexpr double kWholeCircleGap = 0.001;

offset_core::Point P(geom::Vec2 v) { return {v.x, v.y}; }

ScanSpan SpanOf(const offset_core::Piece& piece, int index, int loop) {
  ScanSpan span;
  span.index = index;
  span.loop = loop;
  const offset_core::Element& path = piece.path;
  span.start = {path.a.x, path.a.y};
  span.end = {path.b.x, path.b.y};
  if (path.IsArc()) {
    span.arc = true;
    span.centre = {path.c.x, path.c.y};
    span.radius = path.radius;
    span.sweep = std::fabs(path.sweep);
  }
  return span;
}

// The least distance from p to the span.
double DistanceToSpan(const ScanSpan& span, geom::Vec2 p) {
  const geom::Vec2 a{span.start[0], span.start[1]}, b{span.end[0], span.end[1]};
  if (!span.arc) {
    const geom::Vec2 d = b - a;
    const double l2 = geom::Dot(d, d);
    const double t = l2 > 0.0 ? std::clamp(geom::Dot(p - a, d) / l2, 0.0, 1.0) : 0.0;
    return geom::Distance(p, a + t * d);
  }
  const geom::Vec2 c{span.centre[0], span.centre[1]};
  const double r = std::fabs(span.radius);
  if (geom::SweepAbout(c, span.radius, a, p) <= span.sweep) return std::fabs(geom::Distance(p, c) - r);
  return std::min(geom::Distance(p, a), geom::Distance(p, b));
}

}  // namespace

CentreCurveSpans CentreCurveSpansOf(const std::vector<DrawnRangeElement>& drawn, double offset, double gap) {
  CentreCurveSpans out;
  offset_core::Chain chain;
  chain.closed = true;
  std::vector<int> index;
  for (const DrawnRangeElement& e : drawn) {
    if (e.arc && std::fabs(e.radius) <= kBridgeRadius) continue;
    chain.elements.push_back(e.arc ? offset_core::MakeArc(P(e.start), P(e.end), P(e.centre), e.radius,
                                                          drawn.size() == 1 ? kWholeCircleGap : 0.0)
                                   : offset_core::MakeLine(P(e.start), P(e.end)));
    index.push_back(e.index);
  }
  if (chain.elements.empty() || offset == 0.0 || !std::isfinite(offset)) return out;
  out.lo = *std::min_element(index.begin(), index.end());
  out.hi = *std::max_element(index.begin(), index.end());
  offset_core::OffsetOptions options;
  options.gapTolerance = gap;
  const offset_core::OffsetResult curve = offset_core::OffsetChain(chain, offset, options);
  if (!curve.Ok()) return out;
  out.ok = true;

  // The rooms: closed loops running the chain's way round. Each is ordered
  // by the earliest wall it follows (its side piece of the least element,
  // earliest along it), and begins there, as the range's walk does.
  const double turn = offset_core::SignedArea(chain.elements);
  struct Room {
    std::size_t loop = 0;
    std::size_t begin = 0;
    std::pair<int, double> earliest{};
  };
  std::vector<Room> rooms;
  for (std::size_t l = 0; l < curve.loops.size(); ++l) {
    const offset_core::OffsetLoop& loop = curve.loops[l];
    if (!loop.closed || loop.pieces.empty() || !(loop.area * turn > 0.0)) continue;
    Room room{l, 0, {static_cast<int>(index.size()), 2.0}};
    for (std::size_t k = 0; k < loop.pieces.size(); ++k) {
      const offset_core::Piece& p = loop.pieces[k];
      if (p.kind != offset_core::PieceKind::kSide) continue;
      const std::pair<int, double> at{p.element, std::min(p.from, p.to)};
      if (at < room.earliest) room.earliest = at, room.begin = k;
    }
    rooms.push_back(room);
  }
  std::sort(rooms.begin(), rooms.end(), [](const Room& a, const Room& b) { return a.earliest < b.earliest; });

  const std::size_t n = index.size();
  out.partsOrLeavesOut = rooms.size() != 1;
  if (rooms.size() == 1) {
    std::vector<bool> beside(n, false);
    for (const offset_core::Piece& p : curve.loops[rooms[0].loop].pieces) {
      if (p.kind == offset_core::PieceKind::kSide) beside[static_cast<std::size_t>(p.element)] = true;
    }
    out.partsOrLeavesOut = std::find(beside.begin(), beside.end(), false) != beside.end();
  }
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    const offset_core::OffsetLoop& loop = curve.loops[rooms[r].loop];
    const std::size_t count = loop.pieces.size();
    for (std::size_t k = 0; k < count; ++k) {
      const offset_core::Piece& p = loop.pieces[(rooms[r].begin + k) % count];
      out.spans.push_back(SpanOf(p, index[static_cast<std::size_t>(p.element)], static_cast<int>(r)));
    }
    // The walls a walk round this room alone never comes to.
    std::vector<bool> walked(curve.loops.size(), false);
    walked[rooms[r].loop] = true;
    std::vector<UnreachedWalls> unreached;
    for (const std::array<int, 2>& run : RecessesBesideWalkedLoops(chain, curve, walked, std::fabs(offset), index)) {
      UnreachedWalls walls;
      walls.first = run[0];
      walls.last = run[1];
      const auto at = [&](int table) {
        return static_cast<std::size_t>(std::find(index.begin(), index.end(), table) - index.begin());
      };
      const std::size_t a = at(run[0]), b = at(run[1]);
      for (std::size_t k = a;; k = (k + 1) % n) {
        walls.inside.push_back(index[k]);
        if (k == b || walls.inside.size() >= n) break;
      }
      walls.before = index[(a + n - 1) % n];
      walls.after = index[(b + 1) % n];
      unreached.push_back(std::move(walls));
    }
    out.unreached.push_back(std::move(unreached));
  }
  return out;
}

int LoopThrough(const std::vector<ScanSpan>& spans, geom::Vec2 p, double near) {
  int best = -1;
  double nearest = near;
  for (const ScanSpan& span : spans) {
    const double d = DistanceToSpan(span, p);
    if (d <= nearest) nearest = d, best = span.loop;
  }
  return best;
}

}  // namespace qup
