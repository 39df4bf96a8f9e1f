/*
 * Builds the flat tree that BoxIndex searches. The item boxes, sorted along a Hilbert curve
 * through their centres or kept as given, become the leaves. Each level above holds one box per
 * run of kNodeSize boxes of the level below, until a level has a single node, the root. items_
 * gives each node the place of its first child, and levelEnds_ gives the end of each level, so
 * ChildrenEnd finds a node's children without pointers.
 */
#include "kelto_qup/offset_core/box_index.h"

#include <algorithm>
#include <numeric>

namespace offset_core {

namespace {

// The place of (x, y) (each 0..65535) along a Hilbert curve over the square.
std::uint64_t HilbertPlace(std::uint32_t x, std::uint32_t y) {
  constexpr std::uint32_t n = 1u << 16;
  std::uint64_t d = 0;
  for (std::uint32_t s = n / 2; s > 0; s /= 2) {
    const std::uint32_t rx = (x & s) > 0 ? 1u : 0u;
    const std::uint32_t ry = (y & s) > 0 ? 1u : 0u;
    // (3*rx)^ry gives 0, 1, 2 and 3 for the lower left, upper left, upper right and lower right
    // quadrants, and each quadrant passed adds its s*s places.
    d += static_cast<std::uint64_t>(s) * s * ((3u * rx) ^ ry);
    // The lower quadrants are reflected and transposed so that the curve inside them runs the same
    // way as it does at the top level.
    if (ry == 0) {
      if (rx == 1) {
        x = n - 1 - x;
        y = n - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return d;
}

void SortAlongHilbertCurve(const std::vector<Box>& boxes, std::vector<std::uint32_t>& order) {
  Box all;
  for (const Box& b : boxes) all.Add(b);
  // The floor keeps the division finite when every centre shares one x or one y.
  const double w = std::max(all.x1 - all.x0, 1e-300), h = std::max(all.y1 - all.y0, 1e-300);
  std::vector<std::uint64_t> place(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    const double cx = 0.5 * (b.x0 + b.x1), cy = 0.5 * (b.y0 + b.y1);
    const auto gx = static_cast<std::uint32_t>(std::clamp((cx - all.x0) / w, 0.0, 1.0) * 65535.0);
    const auto gy = static_cast<std::uint32_t>(std::clamp((cy - all.y0) / h, 0.0, 1.0) * 65535.0);
    place[i] = HilbertPlace(gx, gy);
  }
  // Equal places are ordered by item number, so the result does not depend on how std::sort orders
  // ties.
  std::sort(order.begin(), order.end(), [&](std::uint32_t p, std::uint32_t q) {
    return place[p] != place[q] ? place[p] < place[q] : p < q;
  });
}

}  // namespace

void BoxIndex::Build(const std::vector<Box>& boxes, Packing packing) {
  count_ = boxes.size();
  boxes_.clear();
  items_.clear();
  levelEnds_.clear();
  if (count_ == 0) return;
  std::vector<std::uint32_t> order(count_);
  std::iota(order.begin(), order.end(), 0u);
  if (packing == Packing::kAlongHilbertCurve) SortAlongHilbertCurve(boxes, order);
  boxes_.reserve(count_ + count_ / (kNodeSize - 1) + 2);
  items_.reserve(boxes_.capacity());
  for (std::uint32_t item : order) {
    boxes_.push_back(boxes[item]);
    items_.push_back(item);
  }
  levelEnds_.push_back(count_);
  // Each level's nodes hold 16 of the level below; the last level is the root.
  std::size_t begin = 0, end = count_;
  // Take 20 boxes as an example: nodes 20, 21 and 22 start their children at 0, 8 and 16, node 23
  // is the root, and levelEnds_ becomes 20, 23, 24. The loop always runs at least once, so even a
  // single box gets a root node above it.
  do {
    for (std::size_t first = begin; first < end; first += kNodeSize) {
      Box b;
      for (std::size_t k = first; k < std::min(first + kNodeSize, end); ++k) b.Add(boxes_[k]);
      boxes_.push_back(b);
      items_.push_back(static_cast<std::uint32_t>(first));
    }
    begin = end;
    end = boxes_.size();
    levelEnds_.push_back(end);
  } while (end - begin > 1);
}

std::size_t BoxIndex::ChildrenEnd(std::size_t node) const {
  // The level of the node; its children lie in the level below.
  std::size_t level = 0;
  while (levelEnds_[level] <= node) ++level;
  // For node 22 in that example, the end is 16 + 8, clipped to 20, where the leaf level ends.
  return std::min(static_cast<std::size_t>(items_[node]) + kNodeSize, levelEnds_[level - 1]);
}

}  // namespace offset_core
