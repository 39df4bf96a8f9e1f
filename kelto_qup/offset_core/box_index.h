#pragma once
// A static index of boxes: the boxes are sorted along a Hilbert curve
// through their centres (or taken in the order given, when that order keeps
// neighbours together) and packed 16 to a node, level above level, so a
// search for the boxes meeting a box, or for the item nearest a point,
// visits about log n nodes plus what it finds. Built once in n log n.
#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

#include "kelto_qup/offset_core/geometry.h"

namespace offset_core {

class BoxIndex {
 public:
  // Indexes `boxes`; an item is known by its place in the vector. Boxes
  // that already come in an order where neighbours lie near each other (the
  // elements of chains in drawn order) may be packed as they come, which
  // saves the sort.
  enum class Packing { kAlongHilbertCurve, kAsGiven };
  void Build(const std::vector<Box>& boxes, Packing packing = Packing::kAlongHilbertCurve);
  std::size_t Size() const { return count_; }

  // Calls visit(item) for every item whose box meets `query`; visit returns
  // false to stop the search.
  template <class Visit>
  void Search(const Box& query, Visit&& visit) const {
    Descend([&](const Box& box) { return box.Meets(query); }, visit);
  }

  // Walks down from the root into every node whose box `enter(box)` lets
  // in, and calls visit(item) for every item whose own box it lets in (and
  // every box above it); visit returns false to stop the walk. A caller
  // that passes over a whole node learns its box once instead of every
  // item's in it.
  template <class Enter, class Visit>
  void Descend(Enter&& enter, Visit&& visit) const {
    if (count_ == 0) return;
    // At most 16 children wait per level, and there are at most 8 levels.
    std::uint32_t stack[kNodeSize * 16];
    std::size_t depth = 0;
    const std::uint32_t root = static_cast<std::uint32_t>(boxes_.size() - 1);
    if (!enter(boxes_[root])) return;
    if (root < count_) {
      visit(static_cast<int>(items_[root]));
      return;
    }
    stack[depth++] = root;
    while (depth > 0) {
      const std::uint32_t node = stack[--depth];
      const std::size_t end = ChildrenEnd(node);
      for (std::size_t child = items_[node]; child < end; ++child) {
        if (!enter(boxes_[child])) continue;
        if (child < count_) {
          if (!visit(static_cast<int>(items_[child]))) return;
        } else {
          stack[depth++] = static_cast<std::uint32_t>(child);
        }
      }
    }
  }

  // The item nearest to something by `itemDistance(item)` (its exact
  // distance), searched best first over `boxDistance(box)` (a distance no
  // larger than that of anything in the box); -1 when nothing lies within
  // `limit`. `found` receives the distance of the item found.
  template <class BoxDistance, class ItemDistance>
  int NearestItem(double limit, BoxDistance&& boxDistance, ItemDistance&& itemDistance, double& found) const {
    found = limit;
    if (count_ == 0) return -1;
    struct Entry {
      double d;
      std::uint32_t node;
      bool operator<(const Entry& o) const { return d > o.d; }
    };
    std::priority_queue<Entry> queue;
    queue.push({0.0, static_cast<std::uint32_t>(boxes_.size() - 1)});
    int best = -1;
    while (!queue.empty()) {
      const Entry top = queue.top();
      queue.pop();
      if (top.d > found) break;
      if (top.node < count_) {
        const int item = static_cast<int>(items_[top.node]);
        const double d = itemDistance(item);
        if (d < found || (best < 0 && d <= found)) {
          found = d;
          best = item;
        }
        continue;
      }
      const std::size_t end = ChildrenEnd(top.node);
      for (std::size_t child = items_[top.node]; child < end; ++child) {
        const double d = boxDistance(boxes_[child]);
        if (d <= found) queue.push({d, static_cast<std::uint32_t>(child)});
      }
    }
    return best;
  }

 private:
  std::size_t ChildrenEnd(std::size_t node) const;

  static constexpr std::size_t kNodeSize = 16;
  std::size_t count_ = 0;
  std::vector<Box> boxes_;           // leaves (sorted items) then each level of nodes
  std::vector<std::uint32_t> items_; // leaf: its item; node: the place of its first child
  std::vector<std::size_t> levelEnds_;
};

}  // namespace offset_core
