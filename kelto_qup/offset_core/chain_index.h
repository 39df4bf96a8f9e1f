#pragma once
// Drawn chains of lines and arcs, indexed by their boxes, and the distance
// questions the offset and its users ask of them: how near a point, a line
// or an arc comes to the drawing and to which element, whether anything
// lies nearer than a given distance, and how often the closed chains wind
// round a point.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "kelto_qup/offset_core/box_index.h"
#include "kelto_qup/offset_core/geometry.h"

namespace offset_core {

// Elements in drawn order, each starting where the one before it ends. A
// closed chain's last element ends where its first starts.
struct Chain {
  std::vector<Element> elements;
  bool closed = false;
};

// The chain walked the other way.
Chain ReversedChain(const Chain& chain);
// The signed area a closed chain encloses (positive: counter-clockwise).
inline double SignedArea(const Chain& chain) { return SignedArea(chain.elements); }
// The largest coordinate size of the chains, at least 1: the scale the
// tolerances of the core are taken against.
double ScaleOf(const std::vector<Chain>& chains);
// Why the chain cannot be offset, or empty: an arc whose ends lie off its
// circle by more than `tolerance`, elements that do not meet within it, a
// closed chain whose ends do not meet, an element of no length.
std::string CheckChain(const Chain& chain, double tolerance);

// The drawn element nearest to something, and where on it.
struct NearestElement {
  int chain = -1, element = -1;
  double t = 0.0;  // the parameter on that element
  double distance = std::numeric_limits<double>::infinity();
  Point point;  // that element's nearest point
  bool Found() const { return chain >= 0; }
};

class ChainIndex {
 public:
  ChainIndex() = default;
  explicit ChainIndex(std::vector<Chain> chains) { Build(std::move(chains)); }
  void Build(std::vector<Chain> chains);

  const std::vector<Chain>& Chains() const { return chains_; }
  const Element& At(int chain, int element) const {
    return chains_[static_cast<std::size_t>(chain)].elements[static_cast<std::size_t>(element)];
  }
  double Scale() const { return scale_; }

  // The element nearest to a point, to a line or an arc (the least distance
  // between the two), looked for within `limit`.
  NearestElement NearestToPoint(Point p, double limit = std::numeric_limits<double>::infinity()) const;
  NearestElement NearestToElement(const Element& e, double limit = std::numeric_limits<double>::infinity()) const;
  // Whether some drawn element lies nearer than `distance` to p (to e).
  bool AnyNearer(Point p, double distance) const;
  bool AnyNearer(const Element& e, double distance) const;
  // How many times the closed chains wind counter-clockwise round p (a
  // counter-clockwise loop round p counts 1, a clockwise one -1).
  int Winding(Point p) const;

  // Calls visit(chain, element) for every element whose box meets `box`;
  // visit returns false to stop.
  template <class Visit>
  void ForEachNear(const Box& box, Visit&& visit) const {
    index_.Search(box, [&](int item) {
      const Ref& ref = refs_[static_cast<std::size_t>(item)];
      return visit(ref.chain, ref.element);
    });
  }
  // As ForEachNear over `box` grown by `distance`, passing over every
  // element whose box keeps at least `distance` (and a margin far above the
  // rounding, 1e-9 of the scale) from `box` itself: no point of it comes
  // nearer than `distance` to anything in `box`. Beside a long run of
  // short elements the grown box holds every one within `distance` of the
  // box's corners; the distance holds only those near its foot.
  template <class Visit>
  void ForEachWithin(const Box& box, double distance, Visit&& visit) const {
    const Box grown = box.Grown(distance);
    const double reach = distance + 1e-9 * scale_;
    const double reach2 = reach * reach;
    index_.Descend(
        [&](const Box& b) {
          if (!b.Meets(grown)) return false;
          const double dx = std::max(std::max(box.x0 - b.x1, b.x0 - box.x1), 0.0);
          const double dy = std::max(std::max(box.y0 - b.y1, b.y0 - box.y1), 0.0);
          return dx * dx + dy * dy < reach2;
        },
        [&](int item) {
          const Ref& ref = refs_[static_cast<std::size_t>(item)];
          return visit(ref.chain, ref.element);
        });
  }

  // ForEachWithin for a batch of boxes at once: `boxes` indexes them, and
  // visit(box, chain, element) is called for every box and every element
  // ForEachWithin(that box, distance) would visit, in no set order.
  template <class Visit>
  void ForEachPairWithin(const BoxIndex& boxes, double distance, Visit&& visit) const {
    const double reach = distance + 1e-9 * scale_;
    const double reach2 = reach * reach;
    BoxIndex::DescendPairs(
        boxes, index_,
        [&](const Box& box, const Box& b) {
          // As ForEachWithin's test, without a branch (most pairs pass or fail on a coin's toss).
          const Box grown = box.Grown(distance);
          const bool meets = (grown.x0 <= b.x1) & (b.x0 <= grown.x1) & (grown.y0 <= b.y1) & (b.y0 <= grown.y1);
          const double dx = std::max(std::max(box.x0 - b.x1, b.x0 - box.x1), 0.0);
          const double dy = std::max(std::max(box.y0 - b.y1, b.y0 - box.y1), 0.0);
          return meets & (dx * dx + dy * dy < reach2);
        },
        [&](int box, int item) {
          const Ref& ref = refs_[static_cast<std::size_t>(item)];
          visit(box, ref.chain, ref.element);
        });
  }

 private:
  struct Ref {
    int chain, element;
  };
  std::vector<Chain> chains_;
  std::vector<Ref> refs_;
  BoxIndex index_;
  double scale_ = 1.0;
};

}  // namespace offset_core
