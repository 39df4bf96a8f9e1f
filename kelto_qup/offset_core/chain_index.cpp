/*
 * Flattens drawn chains into one list of (chain, element) references and indexes their bounds in
 * drawn order. This order keeps neighbours together, so no sort is needed. Nearest-element queries
 * run a best-first BoxIndex::NearestItem, with a box distance as the lower bound and the exact
 * element distance for candidates, and then recompute the winner to get its parameter and point.
 * AnyNearer searches a grown box and stops at the first hit. Winding sums signed crossings of a
 * rightward ray. Tolerances are taken as 1e-12 of the largest coordinate size.
 */
#include "kelto_qup/offset_core/chain_index.h"

#include <algorithm>
#include <cstdio>

namespace offset_core {

// The order of the elements and each element's direction are both reversed, and the closed flag is
// kept.
Chain ReversedChain(const Chain& chain) {
  Chain r;
  r.closed = chain.closed;
  r.elements.reserve(chain.elements.size());
  for (auto it = chain.elements.rbegin(); it != chain.elements.rend(); ++it) r.elements.push_back(Reversed(*it));
  return r;
}

// With no chains, or only small coordinates, the scale stays at 1.
double ScaleOf(const std::vector<Chain>& chains) {
  double scale = 1.0;
  for (const Chain& chain : chains) {
    for (const Element& e : chain.elements) {
      const Box b = BoundsOf(e);
      scale = std::max({scale, std::fabs(b.x0), std::fabs(b.x1), std::fabs(b.y0), std::fabs(b.y1)});
    }
  }
  return scale;
}

// Each element is tested in turn, arc radius first, then length, then the gap to the next element.
// The first failure found is reported, and an empty string means the chain passed. snprintf cuts
// the text to the 160-byte buffer.
std::string CheckChain(const Chain& chain, double tolerance) {
  char text[160];
  const std::size_t n = chain.elements.size();
  if (n == 0) return "the chain has no element";
  for (std::size_t i = 0; i < n; ++i) {
    const Element& e = chain.elements[i];
    if (e.IsArc()) {
      const double offA = std::fabs(Distance(e.a, e.c) - e.R()), offB = std::fabs(Distance(e.b, e.c) - e.R());
      if (std::max(offA, offB) > tolerance) {
        std::snprintf(text, sizeof text, "element %zu: an arc whose ends lie %.6g off its circle", i,
                      std::max(offA, offB));
        return text;
      }
    }
    if (Length(e) <= 0.0) {
      std::snprintf(text, sizeof text, "element %zu has no length", i);
      return text;
    }
    // An open chain's last element has no next element. In a closed chain the modulo wraps it to
    // element 0, which checks that the ends meet.
    if (i + 1 < n || chain.closed) {
      const Element& next = chain.elements[(i + 1) % n];
      const double gap = Distance(e.b, next.a);
      if (gap > tolerance) {
        std::snprintf(text, sizeof text, "element %zu ends %.6g away from where the next starts", i, gap);
        return text;
      }
    }
  }
  return {};
}

void ChainIndex::Build(std::vector<Chain> chains) {
  chains_ = std::move(chains);
  refs_.clear();
  std::vector<Box> boxes;
  std::size_t count = 0;
  for (const Chain& chain : chains_) count += chain.elements.size();
  refs_.reserve(count);
  boxes.reserve(count);
  // The scale as ScaleOf gives it, from the same boxes.
  scale_ = 1.0;
  for (std::size_t c = 0; c < chains_.size(); ++c) {
    for (std::size_t e = 0; e < chains_[c].elements.size(); ++e) {
      // Each item's number in the box index is its place in refs_, because both are filled in the
      // same order.
      refs_.push_back({static_cast<int>(c), static_cast<int>(e)});
      const Box& b = boxes.emplace_back(BoundsOf(chains_[c].elements[e]));
      scale_ = std::max({scale_, std::fabs(b.x0), std::fabs(b.x1), std::fabs(b.y0), std::fabs(b.y1)});
    }
  }
  // The elements come chain by chain in drawn order, so neighbours are already near each other and
  // the Hilbert sort is skipped.
  index_.Build(boxes, BoxIndex::Packing::kAsGiven);
}

namespace {

// The per-axis separation is 0 when the boxes overlap on that axis. For example, with a spanning x
// 0..1 and b spanning x 3..4, dx = max(-4, 0, 2) = 2.
double BoxGap(const Box& a, const Box& b) {
  const double dx = std::max({a.x0 - b.x1, 0.0, b.x0 - a.x1});
  const double dy = std::max({a.y0 - b.y1, 0.0, b.y0 - a.y1});
  return std::hypot(dx, dy);
}

}  // namespace

NearestElement ChainIndex::NearestToPoint(Point p, double limit) const {
  NearestElement best;
  Nearest on;
  double found = 0.0;
  const int item = index_.NearestItem(
      limit, [&](const Box& b) { return b.DistanceTo(p); },
      [&](int i) {
        const Ref& ref = refs_[static_cast<std::size_t>(i)];
        return NearestOn(At(ref.chain, ref.element), p).distance;
      },
      found);
  // If nothing lies within limit, the default result is returned: chain -1 and infinite distance.
  if (item < 0) return best;
  const Ref& ref = refs_[static_cast<std::size_t>(item)];
  // NearestItem gives only the distance, so the winner is measured again to get its parameter and
  // point.
  on = NearestOn(At(ref.chain, ref.element), p);
  best.chain = ref.chain;
  best.element = ref.element;
  best.t = on.t;
  best.distance = on.distance;
  best.point = on.point;
  return best;
}

NearestElement ChainIndex::NearestToElement(const Element& e, double limit) const {
  NearestElement best;
  const Box box = BoundsOf(e);
  const double tolerance = 1e-12 * scale_;
  double found = 0.0;
  const int item = index_.NearestItem(
      limit, [&](const Box& b) { return BoxGap(b, box); },
      [&](int i) {
        const Ref& ref = refs_[static_cast<std::size_t>(i)];
        return GapBetween(e, At(ref.chain, ref.element), tolerance).distance;
      },
      found);
  if (item < 0) return best;
  const Ref& ref = refs_[static_cast<std::size_t>(item)];
  const Element& drawn = At(ref.chain, ref.element);
  const Gap gap = GapBetween(e, drawn, tolerance);
  best.chain = ref.chain;
  best.element = ref.element;
  // tb is the parameter on the drawn element, not on e.
  best.t = gap.tb;
  best.distance = gap.distance;
  best.point = PointAt(drawn, gap.tb);
  return best;
}

bool ChainIndex::AnyNearer(Point p, double distance) const {
  bool any = false;
  // A square of half side distance holds every point within distance of p. Returning !any stops
  // the search at the first element strictly nearer.
  const Box box{p.x - distance, p.y - distance, p.x + distance, p.y + distance};
  index_.Search(box, [&](int i) {
    const Ref& ref = refs_[static_cast<std::size_t>(i)];
    if (NearestOn(At(ref.chain, ref.element), p).distance < distance) any = true;
    return !any;
  });
  return any;
}

bool ChainIndex::AnyNearer(const Element& e, double distance) const {
  bool any = false;
  const double tolerance = 1e-12 * scale_;
  index_.Search(BoundsOf(e).Grown(distance), [&](int i) {
    const Ref& ref = refs_[static_cast<std::size_t>(i)];
    if (GapBetween(e, At(ref.chain, ref.element), tolerance).distance < distance) any = true;
    return !any;
  });
  return any;
}

namespace {

// The signed count of a piece of a curve that is monotone in y, from p0 to
// p1, crossing the ray from p to the right (+1 upwards). A point at the
// ray's height counts as above it, so a crossing through a joint counts once.
int RayCrossing(Point p, Point p0, Point p1, double xAtRay) {
  // The test is half-open: an end at the ray's height falls on the same side as points below it. A
  // joint at that height is therefore counted by exactly one of its two pieces.
  if ((p0.y <= p.y) == (p1.y <= p.y)) return 0;
  // Crossings at or left of p are not counted.
  if (xAtRay <= p.x) return 0;
  return p1.y > p0.y ? 1 : -1;
}

int ArcCrossings(Point p, const Element& arc) {
  // The arc cut at its top and bottom into pieces monotone in y.
  double cuts[4] = {0.0, 1.0, 1.0, 1.0};
  int n = 1;
  for (double angle : {0.5 * kPi, -0.5 * kPi}) {
    const double t = ArcParameter(arc, angle);
    // The cuts are the parameters where the arc passes the top and bottom of its circle. Only
    // those strictly inside the arc split it.
    if (t > 0.0 && t < 1.0) cuts[n++] = t;
  }
  cuts[n++] = 1.0;
  // At most two cuts between the ends, in order.
  if (n == 4 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
  int winding = 0;
  const double r = arc.R();
  for (int k = 0; k + 1 < n; ++k) {
    // Pieces of no length are skipped.
    if (cuts[k + 1] <= cuts[k]) continue;
    const Point p0 = PointAt(arc, cuts[k]), p1 = PointAt(arc, cuts[k + 1]);
    if ((p0.y <= p.y) == (p1.y <= p.y)) continue;
    const double mid = arc.startAngle + 0.5 * (cuts[k] + cuts[k + 1]) * arc.sweep;
    const double dy = p.y - arc.c.y;
    const double dx = std::sqrt(std::max(0.0, r * r - dy * dy));
    // On the circle at height p.y, the crossing is at c.x ± sqrt(r² − dy²), on the side where the
    // piece's mid angle lies. For example, with centre (0,0), r 5 and p (1,3), the right half
    // crosses at x 4 and counts, while the left half crosses at x −4 and does not. The max(0, …)
    // keeps rounding at the very top from giving a negative root.
    const double x = std::cos(mid) >= 0.0 ? arc.c.x + dx : arc.c.x - dx;
    winding += RayCrossing(p, p0, p1, x);
  }
  return winding;
}

}  // namespace

int ChainIndex::Winding(Point p) const {
  int winding = 0;
  const Box ray{p.x, p.y, std::numeric_limits<double>::infinity(), p.y};
  index_.Search(ray, [&](int i) {
    const Ref& ref = refs_[static_cast<std::size_t>(i)];
    // Open chains enclose nothing. Returning true skips them but keeps the search going.
    if (!chains_[static_cast<std::size_t>(ref.chain)].closed) return true;
    const Element& e = At(ref.chain, ref.element);
    if (e.IsArc()) {
      winding += ArcCrossings(p, e);
    } else if ((e.a.y <= p.y) != (e.b.y <= p.y)) {
      // The divisor is not zero, because the ends lie on opposite sides of p.y. For example, a
      // line from (2,0) to (2,4) with p at (0,1) gives x 2, which is right of p and going up, so
      // it adds +1.
      const double x = e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
      winding += RayCrossing(p, e.a, e.b, x);
    }
    return true;
  });
  return winding;
}

}  // namespace offset_core
