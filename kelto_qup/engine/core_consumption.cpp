// Which elements of a contour range the tool can follow, from the offset
// core: the range's lines and arcs as a drawn chain, the curve of tool
// centres beside it, and an element kept where a piece of that curve runs
// beside it. A pocket the curve parts into rooms (a neck narrower than the
// tool) is cut in the room where the tool comes down, or, where that point
// lies in no room (on the drawn contour), in the room where the walk begins. A run
// of walls the
// tool does not follow is named as a recess the tool cannot come into when
// the material it leaves behind the mouth (where the tool last touches the
// wall before the run and first touches it after) is more than an inside
// corner leaves: more than the square of the tool's radius.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kelto_qup/engine/core_recesses.h"
#include "kelto_qup/engine/inside_corners.h"
#include "kelto_qup/offset_core/offset.h"

namespace qup {

namespace {

constexpr int kCodeLine = 0x1200;
constexpr int kCodeArc = 0x1300;
constexpr std::int32_t kConsumedMark = 0xFFFF;
// Elements of the table meet within the 0.001 the engine rounds joints to.
constexpr double kJointGap = 0.002;
// A kept piece shorter than this (mm) leaves nothing of its element to cut.
constexpr double kShortestKept = 1e-6;

// A bridge of the two-axis check: an arc of (almost) no radius at a corner.
bool IsBridgeArc(const NcElement& e) { return (e.code & 0xFF00) == kCodeArc && std::fabs(e.d1) <= 0.001; }

offset_core::Element AsDrawn(const NcElement& e) {
  if ((e.code & 0xFF00) == kCodeLine) return offset_core::MakeLine({e.d6, e.d7}, {e.d4, e.d5});
  // An arc from d2/d3 to d4/d5 about d6/d7; ends that meet make a whole circle.
  return offset_core::MakeArc({e.d2, e.d3}, {e.d4, e.d5}, {e.d6, e.d7}, e.d1, 1e-9);
}

// The loop of `chain`'s offset that contains p (by its winding), or else
// the one p lies on, or -1. A tool that comes down on the path itself (a
// cut-in on a drawn corner, entered where the path nearest it keeps clear)
// stands on its room's loop, where the winding may take it for outside
// every loop: told no room, the walk went round every room, into a neck
// narrower than the tool, and stopped with error 2009.
int LoopAround(const offset_core::OffsetResult& curve, offset_core::Point p) {
  constexpr double kOnLoop = 1e-3;  // as near as the cut-in's own check allows
  int on = -1;
  for (std::size_t l = 0; l < curve.loops.size(); ++l) {
    if (!curve.loops[l].closed) continue;
    const offset_core::ChainIndex loop({offset_core::ChainOf(curve.loops[l])});
    if (loop.Winding(p) != 0) return static_cast<int>(l);
    if (on < 0 && loop.AnyNearer(p, kOnLoop)) on = static_cast<int>(l);
  }
  return on;
}

// The loop of `walls` (each a room running the chain's way round) holding
// the first piece of the curve the walk comes to: on the element it begins
// on (`start`, its place among the drawn elements), or, where nothing of
// that element is kept, on the next one in the walk's direction that keeps
// something. On an element the forward walk comes to the piece nearest the
// element's start first, the backward walk the one nearest its end. -1
// where no room keeps anything.
int LoopWhereWalkBegins(const offset_core::OffsetResult& curve, const std::vector<bool>& walls, int start,
                        bool backwards, int count) {
  for (int step = 0; step < count; ++step) {
    const int k = ((backwards ? start - step : start + step) % count + count) % count;
    int best = -1;
    double bestAt = 0.0;
    for (std::size_t l = 0; l < curve.loops.size(); ++l) {
      if (!walls[l]) continue;
      for (const offset_core::Piece& p : curve.loops[l].pieces) {
        if (p.kind != offset_core::PieceKind::kSide || p.chain != 0 || p.element != k ||
            offset_core::Length(p.path) <= kShortestKept) {
          continue;
        }
        const double at = backwards ? std::max(p.from, p.to) : std::min(p.from, p.to);
        if (best < 0 || (backwards ? at > bestAt : at < bestAt)) {
          best = static_cast<int>(l);
          bestAt = at;
        }
      }
    }
    if (best >= 0) return best;
  }
  return -1;
}

// Names every run of walls of a closed chain the walked loops do not
// follow whose recess holds more material than an inside corner leaves.
// The mouth of a run: where the walked curve last touches the wall before
// it and first touches the wall after it; the recess: the walls from the
// one touch to the other and the straight line back across the mouth.
void NameRecesses(const offset_core::Chain& chain, const offset_core::OffsetResult& curve,
                     const std::vector<bool>& walked, double offset, const std::vector<int>& index,
                     OffsetConsumption& result) {
  const std::size_t n = chain.elements.size();
  // Where the walked curve first and last runs beside each element (-1: nowhere).
  std::vector<double> firstTouch(n, -1.0), lastTouch(n, -1.0);
  for (std::size_t l = 0; l < curve.loops.size(); ++l) {
    if (!walked[l]) continue;
    for (const offset_core::Piece& p : curve.loops[l].pieces) {
      if (p.kind != offset_core::PieceKind::kSide || offset_core::Length(p.path) <= kShortestKept) continue;
      const auto k = static_cast<std::size_t>(p.element);
      const double lo = std::min(p.from, p.to), hi = std::max(p.from, p.to);
      firstTouch[k] = firstTouch[k] < 0.0 ? lo : std::min(firstTouch[k], lo);
      lastTouch[k] = std::max(lastTouch[k], hi);
    }
  }
  // Start at a followed wall, so that no run wraps round the start unseen.
  std::size_t start = 0;
  while (start < n && firstTouch[start] < 0.0) ++start;
  if (start == n) return;
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t before = (start + step - 1) % n;
    if (firstTouch[(start + step) % n] >= 0.0 || firstTouch[before] < 0.0) continue;
    // A run begins after `before`; it ends before `after`.
    std::size_t after = (start + step) % n, count = 0;
    while (firstTouch[after] < 0.0) {
      after = (after + 1) % n;
      ++count;
    }
    std::vector<offset_core::Element> recess;
    const offset_core::Element& from = chain.elements[before];
    const offset_core::Element& to = chain.elements[after];
    if (lastTouch[before] < 1.0) recess.push_back(offset_core::Part(from, lastTouch[before], 1.0));
    for (std::size_t r = 0; r < count; ++r) recess.push_back(chain.elements[(before + 1 + r) % n]);
    if (firstTouch[after] > 0.0) recess.push_back(offset_core::Part(to, 0.0, firstTouch[after]));
    recess.push_back(offset_core::MakeLine(recess.back().b, recess.front().a));
    if (std::fabs(offset_core::SignedArea(recess)) > offset * offset) {
      result.recesses.push_back({index[(before + 1) % n], index[(before + count) % n]});
    }
    step += count;
  }
}

// The joins of one walked loop: each side piece (of some length) and the
// next side piece of another element, with whether a corner piece stands
// between them. A closed loop joins its last piece to its first.
void CollectJoins(const offset_core::OffsetLoop& loop, const std::vector<int>& strokeStart,
                  const std::vector<int>& index, std::vector<OffsetConsumption::Join>& joins) {
  const auto tableIndex = [&](const offset_core::Piece& p) {
    return index[static_cast<std::size_t>(strokeStart[static_cast<std::size_t>(p.chain)] + p.element)];
  };
  const std::vector<offset_core::Piece>& pieces = loop.pieces;
  int last = -1;  // the last side piece seen
  const offset_core::Piece* round = nullptr;  // a corner piece after it
  // Closed: once round, and on to the first side piece again.
  const std::size_t count = pieces.size(), turns = loop.closed ? 2 * count : count;
  std::size_t first = count;
  for (std::size_t s = 0; s < turns; ++s) {
    const std::size_t i = s % count;
    const offset_core::Piece& p = pieces[i];
    if (p.kind != offset_core::PieceKind::kSide) {
      if (p.kind == offset_core::PieceKind::kCorner && round == nullptr) round = &p;
      continue;
    }
    if (offset_core::Length(p.path) <= kShortestKept) continue;
    if (s >= count && i > first) break;
    if (last >= 0) {
      const offset_core::Piece& q = pieces[static_cast<std::size_t>(last)];
      if (tableIndex(q) != tableIndex(p)) {
        OffsetConsumption::Join join;
        join.from = tableIndex(q);
        join.to = tableIndex(p);
        join.leaves = {q.path.b.x, q.path.b.y};
        join.reaches = {p.path.a.x, p.path.a.y};
        if (round != nullptr && round->path.IsArc()) {
          join.round = true;
          join.about = {round->path.c.x, round->path.c.y};
          join.sense = round->path.radius > 0.0 ? 1.0 : -1.0;
        }
        const offset_core::Point along0 = offset_core::TangentAt(q.path, 1.0), along1 = offset_core::TangentAt(p.path, 0.0);
        join.leavesAlong = {along0.x, along0.y};
        join.reachesAlong = {along1.x, along1.y};
        joins.push_back(join);
      }
    }
    if (first == count) first = i;
    if (s >= count && i == first) break;
    last = static_cast<int>(i);
    round = nullptr;
  }
}

}  // namespace

std::vector<std::array<int, 2>> RecessesBesideWalkedLoops(const offset_core::Chain& chain,
                                                          const offset_core::OffsetResult& curve,
                                                          const std::vector<bool>& walked, double offset,
                                                          const std::vector<int>& index) {
  OffsetConsumption result;
  NameRecesses(chain, curve, walked, offset, index, result);
  return result.recesses;
}

OffsetConsumption MarkConsumedByCore(ElementTable& elements, int first, int last, double offset, bool closed,
                                     const std::array<double, 2>* comeDown, const WalkStart* walkStart) {
  OffsetConsumption result;
  // The drawn walls: lines and arcs of the range, the two-axis check's
  // bridges left out (they are no walls; the curve goes round the corner
  // they stand at by itself).
  // A character's strokes (elements that do not meet start a stroke of
  // their own) are offset together, each against all of them.
  std::vector<int> index;
  std::vector<offset_core::Chain> strokes;
  std::vector<int> strokeStart;  // the place in `index` of each stroke's first element
  bool pointBetween = false;
  for (int i = first; i <= last; ++i) {
    const NcElement& e = elements[i];
    const int kind = e.code & 0xFF00;
    if (kind != kCodeLine && kind != kCodeArc) {
      pointBetween = !strokes.empty();
      continue;
    }
    if (IsBridgeArc(e)) continue;
    const offset_core::Element drawn = AsDrawn(e);
    if (strokes.empty() || pointBetween || offset_core::Distance(strokes.back().elements.back().b, drawn.a) > kJointGap) {
      strokes.emplace_back();
      strokeStart.push_back(static_cast<int>(index.size()));
    }
    pointBetween = false;
    index.push_back(i);
    strokes.back().elements.push_back(drawn);
  }
  const int n = static_cast<int>(index.size());
  if (offset == 0.0 || n == 0) {
    result.left = n;
    return result;
  }
  if (strokes.size() == 1) strokes.front().closed = closed;
  closed = strokes.size() == 1 && closed;
  offset_core::OffsetOptions options;
  options.gapTolerance = kJointGap;
  const offset_core::OffsetResult curve = offset_core::OffsetChains(strokes, offset, options);
  // The loops the walk may follow: an open chain's every piece; of a closed
  // chain, the loops running its way round (a pocket's rooms, a boss's
  // outline): the room where the tool comes down; told no point in any, the
  // room where the walk begins (a tool that comes down on the curve, from
  // the drawn contour); told neither, all of them. A loop running the other way
  // bounds room the tool cannot get to from outside a boss (a recess
  // behind a mouth narrower than the tool).
  const double turn = closed ? offset_core::SignedArea(strokes.front()) : 0.0;
  const std::size_t loops = curve.loops.size();
  std::vector<bool> walked(loops, !closed);
  if (closed) {
    std::vector<bool> sameWay(loops, false);
    for (std::size_t l = 0; l < loops; ++l) {
      sameWay[l] = curve.loops[l].area * turn > 0.0;
      if (sameWay[l]) ++result.rooms;
    }
    int around = comeDown != nullptr ? LoopAround(curve, {(*comeDown)[0], (*comeDown)[1]}) : -1;
    if (around >= 0 && !sameWay[static_cast<std::size_t>(around)]) around = -1;
    if (around < 0 && walkStart != nullptr && result.rooms > 1) {
      // The drawn element the walk begins on, or the first line or arc
      // after it in the walk's direction (a bridge is no drawn wall).
      const auto place = [&](int table) {
        const auto at = std::lower_bound(index.begin(), index.end(), table);
        return at != index.end() && *at == table ? static_cast<int>(at - index.begin()) : -1;
      };
      const int span = last - first + 1;
      int start = -1;
      for (int s = 0; s < span && start < 0; ++s) {
        const int table = walkStart->backwards ? walkStart->element - s : walkStart->element + s;
        start = place(first + ((table - first) % span + span) % span);
      }
      if (start >= 0) around = LoopWhereWalkBegins(curve, sameWay, start, walkStart->backwards, n);
    }
    for (std::size_t l = 0; l < loops; ++l) walked[l] = around >= 0 ? static_cast<int>(l) == around : sameWay[l];
  }
  std::vector<double> keptHere(static_cast<std::size_t>(n), 0.0);
  std::vector<bool> cornerHere(static_cast<std::size_t>(n), false);
  for (std::size_t l = 0; l < loops; ++l) {
    const bool here = walked[l];
    for (const offset_core::Piece& p : curve.loops[l].pieces) {
      const std::size_t k = static_cast<std::size_t>(strokeStart[static_cast<std::size_t>(p.chain)] + p.element);
      if (p.kind == offset_core::PieceKind::kSide && here) {
        keptHere[k] += offset_core::Length(p.path);
      } else if (p.kind == offset_core::PieceKind::kCorner && here) {
        cornerHere[k] = true;
      }
    }
  }
  // Where the walked curve passes from one kept element's path to the
  // next one's: the joins the walk builds between them.
  for (std::size_t l = 0; l < loops; ++l) {
    if (walked[l]) CollectJoins(curve.loops[l], strokeStart, index, result.joins);
  }
  for (int k = 0; k < n; ++k) {
    NcElement& e = elements[index[static_cast<std::size_t>(k)]];
    if (keptHere[static_cast<std::size_t>(k)] > kShortestKept) {
      ++result.left;
      continue;
    }
    if ((e.flags & 0xFFFF) != kConsumedMark) {
      e.flags = (e.flags & static_cast<std::int32_t>(0xFFFF0000u)) | kConsumedMark;
      ++result.consumed;
    }
  }
  if (closed && result.left > 0) NameRecesses(strokes.front(), curve, walked, offset, index, result);
  if (!result.recesses.empty()) {
    result.recessFirst = result.recesses.front()[0];
    result.recessLast = result.recesses.front()[1];
  }
  // A bridge the two-axis check put at a corner stays where the curve goes
  // round that corner, and goes with the corner where it does not.
  int k = -1;
  for (int i = first; i <= last; ++i) {
    NcElement& e = elements[i];
    const int kind = e.code & 0xFF00;
    if (kind != kCodeLine && kind != kCodeArc) continue;
    if (!IsBridgeArc(e)) {
      ++k;
      continue;
    }
    const bool round = k >= 0 ? cornerHere[static_cast<std::size_t>(k)] : closed && cornerHere.back();
    if (!round && (e.flags & 0xFFFF) != kConsumedMark) {
      e.flags = (e.flags & static_cast<std::int32_t>(0xFFFF0000u)) | kConsumedMark;
    }
  }
  (void)elements[first];  // written through references: the table takes a new stamp
  return result;
}

}  // namespace qup
