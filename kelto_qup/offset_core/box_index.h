#pragma once
// A static index of boxes: the boxes are sorted along a Hilbert curve
// through their centres (or taken in the order given, when that order keeps
// neighbours together) and packed 8 to a node, level above level, so a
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
    // At most kNodeSize children wait per level.
    std::uint32_t stack[kNodeSize * kMaxLevels];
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

  // Calls visit(a, b) for every item a of `first` and item b of `second`
  // whose boxes `enter(boxA, boxB)` lets in, and every pair of nodes above
  // them: one walk down both trees at once. Each query of a batch that
  // lies along the second index (the pieces beside a drawn chain) then
  // shares the upper levels with its neighbours instead of starting from
  // the root. `enter` must let in a pair of nodes wherever it lets in a
  // pair of boxes within them.
  template <class Enter, class Visit>
  static void DescendPairs(const BoxIndex& first, const BoxIndex& second, Enter&& enter, Visit&& visit) {
    if (first.count_ == 0 || second.count_ == 0) return;
    struct Pair {
      std::uint32_t a, b;
      std::uint32_t levelA, levelB;  // 0: an item's own box
    };
    std::vector<Pair> stack;
    const auto rootA = static_cast<std::uint32_t>(first.boxes_.size() - 1);
    const auto rootB = static_cast<std::uint32_t>(second.boxes_.size() - 1);
    if (!enter(first.boxes_[rootA], second.boxes_[rootB])) return;
    stack.push_back({rootA, rootB, static_cast<std::uint32_t>(first.levelEnds_.size() - 1),
                     static_cast<std::uint32_t>(second.levelEnds_.size() - 1)});
    while (!stack.empty()) {
      const Pair p = stack.back();
      stack.pop_back();
      if (p.levelA == 0 && p.levelB == 0) {
        visit(static_cast<int>(first.items_[p.a]), static_cast<int>(second.items_[p.b]));
        continue;
      }
      if (p.levelA <= 1 && p.levelB <= 1) {
        // The items of the two lowest nodes against each other.
        const std::size_t a0 = p.levelA == 0 ? p.a : first.items_[p.a];
        const std::size_t a1 = p.levelA == 0 ? p.a + 1 : first.ChildrenEndAt(p.a, 1);
        const std::size_t b0 = p.levelB == 0 ? p.b : second.items_[p.b];
        const std::size_t b1 = p.levelB == 0 ? p.b + 1 : second.ChildrenEndAt(p.b, 1);
        for (std::size_t a = a0; a < a1; ++a) {
          const Box& boxA = first.boxes_[a];
          if (p.levelB == 1 && !enter(boxA, second.boxes_[p.b])) continue;
          for (std::size_t b = b0; b < b1; ++b) {
            if (enter(boxA, second.boxes_[b])) {
              visit(static_cast<int>(first.items_[a]), static_cast<int>(second.items_[b]));
            }
          }
        }
        continue;
      }
      // Open the node standing higher (the first's on a tie).
      if (p.levelA >= p.levelB) {
        const Box& other = second.boxes_[p.b];
        const std::size_t end = first.ChildrenEndAt(p.a, p.levelA);
        for (std::size_t child = first.items_[p.a]; child < end; ++child) {
          if (enter(first.boxes_[child], other)) {
            stack.push_back({static_cast<std::uint32_t>(child), p.b, p.levelA - 1, p.levelB});
          }
        }
      } else {
        const Box& other = first.boxes_[p.a];
        const std::size_t end = second.ChildrenEndAt(p.b, p.levelB);
        for (std::size_t child = second.items_[p.b]; child < end; ++child) {
          if (enter(other, second.boxes_[child])) {
            stack.push_back({p.a, static_cast<std::uint32_t>(child), p.levelA, p.levelB - 1});
          }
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
  // The same for a node of a known level (1: the nodes just above the items).
  std::size_t ChildrenEndAt(std::size_t node, std::size_t level) const {
    const std::size_t end = static_cast<std::size_t>(items_[node]) + kNodeSize;
    return end < levelEnds_[level - 1] ? end : levelEnds_[level - 1];
  }

  // Eight to a node: a query's cost is mostly the boxes tried beside what
  // it finds, at the lowest level; eight tries fewer there than sixteen and
  // adds a level that costs little.
  static constexpr std::size_t kNodeSize = 8;
  // Items are counted in 32 bits: with eight to a node no tree is deeper.
  static constexpr std::size_t kMaxLevels = 12;
  std::size_t count_ = 0;
  std::vector<Box> boxes_;           // leaves (sorted items) then each level of nodes
  std::vector<std::uint32_t> items_; // leaf: its item; node: the place of its first child
  std::vector<std::size_t> levelEnds_;
};

}  // namespace offset_core
