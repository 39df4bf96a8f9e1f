// The offset core (kelto_qup/offset_core) against the polygon clipping
// library, in one process and without files, on two closed outlines of
// lines and arcs at 1 100, 11 000 and 110 000 elements:
//   - rounded: a regular polygon with every corner rounded by an R20 arc
//     (the outline of qup_contour_command_benchmark), offset 5 outside;
//   - rippled: lines and arcs between points of a circle rippled more deeply
//     than the offset, every arc bulging 0.3 in or out, offset 5 inside, so
//     that the offset crosses itself at every ripple and most of the raw
//     curve is cut away.
// The library offsets the same outline cut into chords that dip at most
// 0.001 from its arcs, with round joins of the same tolerance. Targets: the
// core within the library's time at 11 000 elements, and its time per
// element at 110 000 within about that at 11 000.
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <numbers>
#include <vector>

#include "kelto_qup/ncout/memory_policy.h"
#include "kelto_qup/offset_core/offset.h"

namespace {

using offset_core::Chain;
using offset_core::Element;
using offset_core::Point;

constexpr double kPi = std::numbers::pi;
constexpr double kOffset = 5.0;
constexpr double kChordDip = 0.001;

// n / 2 lines, each followed by the R20 corner arc it runs into, round a
// circle of 5000 at 11 000 elements (its radius grows with n, so that every
// size has the same sides and corners; counter-clockwise, closed).
Chain Rounded(int n) {
  const int corners = n / 2;
  const double half = kPi / corners, centreDistance = 5000.0 * n / 11000.0, radius = 20.0;
  auto centre = [&](int k) {
    const double a = 2.0 * half * (k % corners);
    return Point{centreDistance * std::cos(a), centreDistance * std::sin(a)};
  };
  auto touch = [&](int k, double a) {
    const Point c = centre(k);
    return Point{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
  };
  Chain chain;
  chain.closed = true;
  for (int k = 0; k < corners; ++k) {
    const double side = 2.0 * half * k + half;
    const Point from = k == 0 ? touch(0, side) : chain.elements.back().b;
    const Point to = touch(k + 1, side);
    chain.elements.push_back(offset_core::MakeLine(from, to));
    const Point end = k + 1 == corners ? chain.elements.front().a : touch(k + 1, side + 2.0 * half);
    chain.elements.push_back(offset_core::MakeArc(to, end, centre(k + 1), radius));
  }
  return chain;
}

// n elements between n points of a circle (2000 at 11 000 elements, its
// radius growing with n) rippled by 8 with a wave every 8 points: even ones
// lines, odd ones arcs bulging 0.3 out and in by turns.
Chain Rippled(int n) {
  std::vector<Point> points;
  for (int k = 0; k < n; ++k) {
    const double a = 2.0 * kPi * k / n;
    const double r = 2000.0 * n / 11000.0 + 8.0 * std::sin(2.0 * kPi * k / 8.0);
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  Chain chain;
  chain.closed = true;
  for (int k = 0; k < n; ++k) {
    const Point a = points[static_cast<std::size_t>(k)], b = points[static_cast<std::size_t>((k + 1) % n)];
    if (k % 2 == 0) {
      chain.elements.push_back(offset_core::MakeLine(a, b));
      continue;
    }
    const double chord = std::hypot(b.x - a.x, b.y - a.y), bulge = k % 4 == 1 ? 0.3 : -0.3;
    const double radius = (chord * chord / 4.0 + bulge * bulge) / (2.0 * std::fabs(bulge));
    const Point mid{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)}, left{-(b.y - a.y) / chord, (b.x - a.x) / chord};
    // Bulging out (to the right of a counter-clockwise outline) turns counter-clockwise.
    const double side = bulge > 0.0 ? 1.0 : -1.0;
    const Point c{mid.x + side * (radius - std::fabs(bulge)) * left.x, mid.y + side * (radius - std::fabs(bulge)) * left.y};
    chain.elements.push_back(offset_core::MakeArc(a, b, c, bulge > 0.0 ? radius : -radius));
  }
  return chain;
}

ClipperLib::Path Polygonised(const Chain& chain, double unit) {
  ClipperLib::Path path;
  auto add = [&](Point p) {
    path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.x * unit)),
                    static_cast<ClipperLib::cInt>(std::llround(p.y * unit))});
  };
  for (const Element& e : chain.elements) {
    add(e.a);
    if (!e.IsArc()) continue;
    const double step = 2.0 * std::acos(1.0 - kChordDip / e.R());
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(e.sweep) / step)));
    for (int i = 1; i < pieces; ++i) add(offset_core::PointAt(e, static_cast<double>(i) / pieces));
  }
  return path;
}

void Report(benchmark::State& state, int n, std::size_t pieces) {
  state.counters["ns_per_element"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pieces"] = static_cast<double>(pieces);
}

void CoreOffset(benchmark::State& state, const Chain& chain, double offset) {
  std::size_t pieces = 0;
  for (auto _ : state) {
    const offset_core::OffsetResult result = offset_core::OffsetChain(chain, offset);
    pieces = 0;
    for (const auto& loop : result.loops) pieces += loop.pieces.size();
    if (!result.Ok() || pieces == 0) state.SkipWithError("the core found no curve");
    benchmark::DoNotOptimize(pieces);
  }
  Report(state, static_cast<int>(chain.elements.size()), pieces);
}

void LibraryOffset(benchmark::State& state, const Chain& chain, double offset) {
  const double unit = 1e5;  // whole numbers of 0.01 micrometre
  const ClipperLib::Path path = Polygonised(chain, unit);
  std::size_t points = 0;
  for (auto _ : state) {
    ClipperLib::ClipperOffset grow(2.0, kChordDip * unit);
    grow.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths result;
    grow.Execute(result, offset * unit);
    points = 0;
    for (const auto& p : result) points += p.size();
    benchmark::DoNotOptimize(points);
  }
  Report(state, static_cast<int>(chain.elements.size()), points);
  state.counters["polygon_points"] = static_cast<double>(path.size());
}

void BM_CoreRoundedOutside(benchmark::State& state) {
  CoreOffset(state, Rounded(static_cast<int>(state.range(0))), -kOffset);
}
void BM_LibraryRoundedOutside(benchmark::State& state) {
  LibraryOffset(state, Rounded(static_cast<int>(state.range(0))), kOffset);
}
void BM_CoreRippledInside(benchmark::State& state) {
  CoreOffset(state, Rippled(static_cast<int>(state.range(0))), kOffset);
}
void BM_LibraryRippledInside(benchmark::State& state) {
  LibraryOffset(state, Rippled(static_cast<int>(state.range(0))), -kOffset);
}

BENCHMARK(BM_CoreRoundedOutside)->Arg(1100)->Arg(11000)->Arg(110000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryRoundedOutside)->Arg(1100)->Arg(11000)->Arg(110000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreRippledInside)->Arg(1104)->Arg(11000)->Arg(110000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryRippledInside)->Arg(1104)->Arg(11000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The allocator as the companion sets it at its start.
  qup::KeepFreedMemoryForReuse();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
