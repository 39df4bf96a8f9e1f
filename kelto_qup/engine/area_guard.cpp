#include "kelto_qup/engine/area_guard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "kelto_qup/engine/boundary_cut.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/wall_guard.h"
#include "kelto_qup/offset_core/box_index.h"
#include "platform/text.h"

namespace qup {

namespace {

constexpr int kAreaCut = 0x7180;
constexpr int kSetupContour = 0x7140;
// The engine writes arcs of the walls' paths as chords within this (mm).
constexpr double kChordTolerance = 0.01;
// A figure stands at a move whose lowest point lies this much below its OMIT Z.
constexpr double kLevelTolerance = 0.0005;
// A move that keeps farther than this from every wall of a figure crosses
// none of them (its joints meet within 0.001): its end lies on the side of
// the figure its start does, and need not be found again.
constexpr double kCrossingSlack = 0.01;

// The indexed walls of one drawn figure (the pocket, or an OMIT figure),
// with the side its inside lies on as the figure is drawn.
struct GuardedFigure {
  int seed = -1;      // its first element
  int key = -1;       // what asked for it (the command, the OMIT record)
  double reach = 0.0;
  int insideSide = 0;  // WallGuard::SideOf of its inside (0: it does not close)
  std::unique_ptr<WallGuard> walls;
  // A box about every wall of the figure (low x, low y, high x, high y):
  // a move whose own box stays farther than the reach from it neither
  // comes near the figure nor has an end inside it.
  std::array<double, 4> box{};
  // The last end of a move found on the figure's inside side: the next
  // move begins there, and its start need not be found again.
  bool insideKnown = false;
  double insideX = 0.0, insideY = 0.0;
};

// An OMIT figure of the mark list as last read: its record, the range of
// its walls and the box about them grown by its keep (and 1).
struct OmitFigure {
  int mark = 0;
  std::size_t slot = 0;  // its place in the figure cache
  int first = 0, last = 0;
  double keep = 0.0;
  std::array<double, 4> reach{};
};

// The figures indexed for the run: the pocket first, then the OMIT figures
// in the order of the mark list.
struct AreaGuardCache {
  const RunContext* run = nullptr;
  std::uint64_t table = 0;  // the element table's own number: a run's table is never another's
  std::vector<GuardedFigure> figures;
  // The mark list's OMIT figures, read once while the list, the table's
  // length and the tool stay as they were, and their boxes indexed, so
  // that a move meets only the figures whose keep its box comes into.
  bool omitsKnown = false;
  std::vector<int> marks;
  int elementCount = 0;
  double toolRadius = 0.0;
  std::vector<OmitFigure> omits;
  offset_core::BoxIndex omitIndex;
  std::vector<std::size_t> met;  // the figures a move meets, in list order
};

AreaGuardCache& Cache() {
  thread_local AreaGuardCache cache;
  return cache;
}

// The box about a figure's walls: an arc's whole circle, a line's ends.
std::array<double, 4> BoxAbout(const WallGuard& walls) {
  std::array<double, 4> box = {1e300, 1e300, -1e300, -1e300};
  for (const DrawnPiece& p : walls.Pieces()) {
    const std::array<double, 4> b = p.arc ? std::array<double, 4>{p.cx - p.r, p.cy - p.r, p.cx + p.r, p.cy + p.r}
                                          : std::array<double, 4>{std::min(p.sx, p.ex), std::min(p.sy, p.ey),
                                                                  std::max(p.sx, p.ex), std::max(p.sy, p.ey)};
    box = {std::min(box[0], b[0]), std::min(box[1], b[1]), std::max(box[2], b[2]), std::max(box[3], b[3])};
  }
  return box;
}

// The box about a move: its ends, and an arc's whole circle.
std::array<double, 4> BoxAbout(const GuardedMove& m) {
  if (m.arc) {
    const double r = std::hypot(m.x0 - m.cx, m.y0 - m.cy);
    return {m.cx - r, m.cy - r, m.cx + r, m.cy + r};
  }
  return {std::min(m.x0, m.x1), std::min(m.y0, m.y1), std::max(m.x0, m.x1), std::max(m.y0, m.y1)};
}

// Whether two boxes come nearer each other than `reach` along X or Y (or
// are not finite: then they are taken to meet).
bool BoxesMeet(const std::array<double, 4>& a, const std::array<double, 4>& b, double reach) {
  const bool apart = a[0] > b[2] + reach || b[0] > a[2] + reach || a[1] > b[3] + reach || b[1] > a[3] + reach;
  return !apart;
}

// The cache, emptied for a new run or table.
AreaGuardCache& CacheFor(const RunContext& run) {
  AreaGuardCache& cache = Cache();
  if (cache.run != &run || cache.table != run.elements.CurrentStamp().table) {
    cache.run = &run;
    cache.table = run.elements.CurrentStamp().table;
    cache.figures.clear();
    cache.omitsKnown = false;
  }
  return cache;
}

GuardedFigure& Figure(const RunContext& run, std::size_t slot, int seed, int key, double reach, int first, int last) {
  AreaGuardCache& cache = CacheFor(run);
  if (cache.figures.size() <= slot) cache.figures.resize(slot + 1);
  GuardedFigure& f = cache.figures[slot];
  if (!f.walls) f.walls = std::make_unique<WallGuard>();
  const bool same = f.seed == seed && f.key == key && f.reach == reach;
  if (!(same && f.walls->BuiltFor(seed, key, run.elements))) {
    if (f.walls->Holds(run.elements, seed, reach)) {
      f.walls->Reuse(seed, key);
    } else {
      f.walls->Build(run.elements, seed, reach);
      f.walls->SetKey(key);
    }
    f.seed = seed;
    f.key = key;
    f.reach = reach;
    const double area = BoundaryTwiceArea(run.elements, first, last);
    f.insideSide = area > 0.0 ? 1 : area < 0.0 ? -1 : 0;
    f.box = BoxAbout(*f.walls);
    f.insideKnown = false;
  }
  return f;
}

// Reads the mark list's OMIT figures into the cache, unless the list, the
// table's length and the tool's radius are those read last: each figure's
// range, keep and walls (its figure cache slot numbered as the list counts
// them, from 1), and an index of their boxes grown by the keep and 1 (and
// a hair).
void KnowOmits(const RunContext& run, AreaGuardCache& cache) {
  const double radius = run.job.ToolRadius;
  if (cache.omitsKnown && cache.elementCount == run.elements.ElementCount &&
      std::bit_cast<std::uint64_t>(cache.toolRadius) == std::bit_cast<std::uint64_t>(radius)) {
    std::size_t k = 0;
    bool same = true;
    for (const int mark : run.job.MarkList) {
      if (mark == 0) break;
      if (k >= cache.marks.size() || cache.marks[k] != mark) {
        same = false;
        break;
      }
      ++k;
    }
    if (same && k == cache.marks.size()) return;
  }
  cache.omitsKnown = true;
  cache.elementCount = run.elements.ElementCount;
  cache.toolRadius = radius;
  cache.marks.clear();
  cache.omits.clear();
  std::vector<offset_core::Box> boxes;
  std::size_t slot = 1;
  for (const int mark : run.job.MarkList) {
    if (mark == 0) break;
    cache.marks.push_back(mark);
    if (mark <= 0 || mark >= run.elements.ElementCount) continue;
    const NcElement& owner = run.elements[mark];
    const std::size_t figureSlot = slot++;
    const FixedPointPair range = SplitFixedPoint(owner.d4);
    const int a = static_cast<int>(range.whole), b = static_cast<int>(range.millionths);
    if (a <= 0 || a >= run.elements.ElementCount || b < a || b >= run.elements.ElementCount) continue;
    const double keep = radius + owner.d1;
    const GuardedFigure& island = Figure(run, figureSlot, a, mark, keep, a, b);
    if (island.walls->Empty()) continue;
    // A little wider than BoxesMeet's reach, so that the index finds every
    // figure it lets through, whatever the rounding of the sums.
    const double grow = keep + 1.0 + 1e-6;
    const std::array<double, 4> reach = {island.box[0] - grow, island.box[1] - grow, island.box[2] + grow,
                                         island.box[3] + grow};
    cache.omits.push_back({mark, figureSlot, a, b, keep, reach});
    boxes.push_back({reach[0], reach[1], reach[2], reach[3]});
  }
  cache.omitIndex.Build(boxes);
}

// The area cut command whose moves run now, or none: the running cut's,
// or, while its cut-in brings the tool down and leads it in, the cut the
// cut-in begins (the contour command after it in the item).
const NcElement* RunningAreaCut(const RunContext& run) {
  const int command = run.CommandIndex();
  if (command <= 0 || command >= run.elements.ElementCount) return nullptr;
  const int kind = run.elements[command].code & 0xFF00;
  if (kind != 0x7100 && kind != 0x7300 && kind != 0x7400 && kind != 0x7500) return nullptr;
  const ContourWords& words = run.engine.contour;
  if ((words.SectionCommand.code & 0xFFF0) == kAreaCut && kind != 0x7300) return &words.SectionCommand;
  if (kind != 0x7300) return nullptr;
  // The cut-in's own contour command: the first after it before the item ends.
  constexpr int kLookAhead = 64;
  for (int i = command + 1; i < run.elements.ElementCount && i <= command + kLookAhead; ++i) {
    const int code = run.elements[i].code;
    if ((code & 0xFF00) == 0x7100) return (code & 0xFFF0) == kAreaCut ? &run.elements[i] : nullptr;
    if ((code & 0xFF00) == 0x7200 || (code & 0xFF00) == 0x7300) return nullptr;
  }
  return nullptr;
}

int Stop(RunContext& run, const char* text) {
  run.host.AddListLine(platform::Utf8ToCp932(text));
  return run.StopWithError(kErrorIntoWall);
}

// The slot of the figure cache the section cut's contour is kept in (the
// area cut's pocket and OMIT figures take the first ones; a run cuts one
// at a time, and a slot is indexed again when it is asked for other walls).
constexpr std::size_t kSectionSlot = 0;

}  // namespace

int HoldSectionCutMoveOffWalls(RunContext& run, double x, double y, double arcRadius, double ci, double cj) {
  const NcElement& cut = run.engine.contour.SectionCommand;
  if ((cut.code & 0xFFF0) != kSetupContour) return 0;
  const double keep = std::fabs(cut.d1);
  if (!(keep > 0.0) || !std::isfinite(keep)) return 0;
  // Placed by a MOVE frame, a copy, a turn or a mirror: held to the walls
  // as placed, the move taken back into the drawing.
  const MovePlacement placed = PlacementOfMoves(run);
  if (!placed.measured) return 0;
  const int command = run.CommandIndex();
  if (command <= 0 || command >= run.elements.ElementCount) return 0;
  const int kind = run.elements[command].code & 0xFF00;
  if (kind != 0x7100 && kind != 0x7300 && kind != 0x7400 && kind != 0x7500) return 0;
  const int seed = run.engine.contour.LeadElementIndex;
  if (seed <= 0 || seed >= run.elements.ElementCount) return 0;
  const GuardedFigure& contour = Figure(run, kSectionSlot, seed, kSetupContour, keep, seed, seed);
  const WallGuard& walls = *contour.walls;
  if (walls.Empty() || walls.Strokes()) return 0;
  const GuardedMove move = placed.ToDrawing(WrittenGuardedMove(run, x, y, arcRadius, ci, cj));
  char line[260];
  const WallIntrusion hit = walls.Intrusion(move, keep, kWallAllowance, kChordTolerance);
  if (hit.into > 0.0 && hit.wall != nullptr) {
    const std::array<double, 2> where = placed.ToWritten(hit.x, hit.y);
    std::snprintf(line, sizeof line,
                  "＊＊＊ 工具経路が輪郭 No.%d の %d 番目の要素に %.3f 食い込みます (X%.3f Y%.3f)：ここで止めます ＊＊＊",
                  hit.wall->number, hit.wall->ordinal, keep - hit.distance, where[0], where[1]);
    return Stop(run, line);
  }
  // The offset's side: left of the contour as drawn for a positive offset.
  // Both ends of every move lie there (a closed contour; an open one has
  // no sides, and its walls alone hold the moves).
  const int side = cut.d1 > 0.0 ? 1 : -1;
  for (const auto& [px, py] : {std::pair{move.x0, move.y0}, std::pair{move.x1, move.y1}}) {
    const int at = walls.SideOf(px, py);
    if (at != 0 && at != side) {
      const std::array<double, 2> where = placed.ToWritten(px, py);
      std::snprintf(line, sizeof line,
                    "＊＊＊ 工具の中心 (X%.3f Y%.3f) が輪郭 No.%d の削る側にありません：ここで止めます ＊＊＊", where[0],
                    where[1], walls.CurveNumber());
      return Stop(run, line);
    }
  }
  return 0;
}

int HoldAreaCutMoveOffWalls(RunContext& run, double x, double y, double z, double arcRadius, double ci, double cj) {
  const NcElement* running = RunningAreaCut(run);
  if (running == nullptr) return 0;
  const NcElement cut = *running;
  // Placed by a MOVE frame, a copy, a turn or a mirror: held to the walls
  // as placed, the move taken back into the drawing.
  const MovePlacement placed = PlacementOfMoves(run);
  if (!placed.measured) return 0;
  const GuardedMove move = placed.ToDrawing(WrittenGuardedMove(run, x, y, arcRadius, ci, cj));
  const double lowest = std::min(run.job.CurrentPoint[2], z);
  char line[260];
  // The pocket: its walls by the cut's offset, and both ends inside it.
  const FixedPointPair range = SplitFixedPoint(cut.d4);
  const int first = static_cast<int>(range.whole), last = static_cast<int>(range.millionths);
  const double keep = std::fabs(cut.d1);
  if (first > 0 && first < run.elements.ElementCount && last >= first && last < run.elements.ElementCount) {
    GuardedFigure& pocket = Figure(run, 0, first, first, keep, first, last);
    const WallGuard& walls = *pocket.walls;
    if (!walls.Empty()) {
      const WallIntrusion hit = walls.Intrusion(move, keep, kWallAllowance, kChordTolerance);
      if (hit.into > 0.0 && hit.wall != nullptr) {
        const std::array<double, 2> where = placed.ToWritten(hit.x, hit.y);
        std::snprintf(line, sizeof line,
                      "＊＊＊ 区域切削の工具経路が輪郭 No.%d の %d 番目の要素に %.3f 食い込みます (X%.3f Y%.3f)：ここで止めます ＊＊＊",
                      hit.wall->number, hit.wall->ordinal, keep - hit.distance, where[0], where[1]);
        return Stop(run, line);
      }
      // A move clear of every wall from a start inside ends inside.
      bool startInside = false;
      for (const auto& [px, py] : {std::pair{move.x0, move.y0}, std::pair{move.x1, move.y1}}) {
        if (pocket.insideSide == 0) break;
        const bool atStart = !startInside;
        startInside = true;
        if (pocket.insideKnown && px == pocket.insideX && py == pocket.insideY) continue;
        if (!atStart && hit.clearance > kCrossingSlack) {
          pocket.insideX = px, pocket.insideY = py;
          continue;
        }
        if (walls.SideOf(px, py) != pocket.insideSide) {
          const std::array<double, 2> where = placed.ToWritten(px, py);
          std::snprintf(line, sizeof line,
                        "＊＊＊ 区域切削の工具の中心 (X%.3f Y%.3f) が輪郭 No.%d の外にあります：ここで止めます ＊＊＊",
                        where[0], where[1], walls.CurveNumber());
          return Stop(run, line);
        }
        pocket.insideKnown = true;
        pocket.insideX = px, pocket.insideY = py;
      }
    }
  }
  // Each OMIT figure standing at the move: its walls by the tool's radius
  // and its stock, both ends outside it. Only the figures whose box, grown
  // by their keep, the move's box meets are looked at, in the list's order.
  AreaGuardCache& cache = CacheFor(run);
  KnowOmits(run, cache);
  const std::array<double, 4> moveBox = BoxAbout(move);
  cache.met.clear();
  const bool finiteMove = std::isfinite(moveBox[0]) && std::isfinite(moveBox[1]) && std::isfinite(moveBox[2]) &&
                          std::isfinite(moveBox[3]);
  if (finiteMove) {
    cache.omitIndex.Search({moveBox[0], moveBox[1], moveBox[2], moveBox[3]}, [&](int k) {
      cache.met.push_back(static_cast<std::size_t>(k));
      return true;
    });
    std::sort(cache.met.begin(), cache.met.end());
  } else {
    for (std::size_t k = 0; k < cache.omits.size(); ++k) cache.met.push_back(k);
  }
  for (const std::size_t k : cache.met) {
    const OmitFigure omit = cache.omits[k];
    const NcElement& owner = run.elements[omit.mark];
    if (!(lowest < owner.d3 - kLevelTolerance)) continue;
    const double islandKeep = omit.keep;
    const GuardedFigure& island = Figure(run, omit.slot, omit.first, omit.mark, islandKeep, omit.first, omit.last);
    const WallGuard& walls = *island.walls;
    if (walls.Empty()) continue;
    // Far from the island: no wall of it within its keep, no end inside it.
    if (!BoxesMeet(moveBox, island.box, islandKeep + 1.0)) continue;
    const WallIntrusion hit = walls.Intrusion(move, islandKeep, kWallAllowance, kChordTolerance);
    if (hit.into > 0.0 && hit.wall != nullptr) {
      const std::array<double, 2> where = placed.ToWritten(hit.x, hit.y);
      std::snprintf(line, sizeof line,
                    "＊＊＊ 区域切削の工具経路がＯＭＩＴ図形 No.%d の %d 番目の要素に %.3f 食い込みます (X%.3f Y%.3f)：ここで止めます ＊＊＊",
                    hit.wall->number, hit.wall->ordinal, islandKeep - hit.distance, where[0], where[1]);
      return Stop(run, line);
    }
    if (island.insideSide == 0) continue;
    // A move clear of the island's walls from a start outside ends outside.
    bool startOutside = false;
    for (const auto& [px, py] : {std::pair{move.x0, move.y0}, std::pair{move.x1, move.y1}}) {
      if (startOutside && hit.clearance > kCrossingSlack) break;
      if (walls.SideOf(px, py) == island.insideSide) {
        const std::array<double, 2> where = placed.ToWritten(px, py);
        std::snprintf(line, sizeof line,
                      "＊＊＊ 区域切削の工具の中心 (X%.3f Y%.3f) がＯＭＩＴ図形 No.%d の中にあります：ここで止めます ＊＊＊",
                      where[0], where[1], walls.CurveNumber());
        return Stop(run, line);
      }
      startOutside = true;
    }
  }
  return 0;
}

}  // namespace qup
