// An area cut clearing the inside of a rippled circle of R100 (no radius of
// curvature below 20) of 1 000 and 10 000 short lines, with a tool of 10 and
// a step-over of 2 (about 95 pass lines), from the hand-over files to the NC
// file through the interpreter. The baseline in the same binary is the
// polygon clipping library offsetting the same outline by 5 inside and
// clipping the same pass lines, as open paths, against the offset.
// Targets: at most 5 times the baseline at 10 000 elements, and the time per
// element at 10 000 at most 1.5 times that at 1 000 (no pass line offsets
// the elements again). BM_AreaCutWithIslands does the same with 20 islands
// (OMIT figures) in the pocket, pairing in one loop the run, the same run
// without holding its moves to the walls (at most 1.3 times faster) and
// the library's pass, in processor time.
#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <time.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

#include "tests/kelto_qup/ncout/benchmark/contour_benchmark_job.h"

namespace {

using contourbench::XY;
namespace fs = std::filesystem;

constexpr double kRadius = 100.0;
constexpr double kRipple = 2.0;         // amplitude
constexpr double kRippleWaves = 10.0;   // radius of curvature at least R²/(a k²) = 50
constexpr double kStepOver = 2.0;

// The outline counter-clockwise from angle 0, closed: points 0 and n coincide.
std::vector<XY> Outline(int n) { return contourbench::RippledOutline(n, kRadius, kRipple, kRippleWaves); }

contourbench::Entry AddOutline(testsupport::HandoverBuilder& job, int n) {
  return contourbench::AddPolylineOutline(job, Outline(n));
}

void BM_AreaCutJob(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto home = contourbench::WriteAreaCutJob("kelto_area_cut_benchmark_" + std::to_string(n),
                                                  [n](testsupport::HandoverBuilder& job) { return AddOutline(job, n); },
                                                  kStepOver);
  contourbench::RunContourJob(state, home, n);
}
BENCHMARK(BM_AreaCutJob)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The library: the outline offset 5 inside (round joins, arc tolerance
// 0.001), and the pass lines across the whole outline, one step-over apart
// from the first side, clipped against it as open paths.
void BM_ClipperAreaLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr double kScale = 1e4;
  std::vector<XY> points = Outline(n);
  points.pop_back();
  ClipperLib::Path path;
  for (const XY& p : points) {
    path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                      static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
  }
  ClipperLib::Paths lines;
  for (double x = points[0].x - contourbench::kOffset - kStepOver; x > -kRadius; x -= kStepOver) {
    const auto cx = static_cast<ClipperLib::cInt>(std::llround(x * kScale));
    const auto reach = static_cast<ClipperLib::cInt>(std::llround(2.0 * kRadius * kScale));
    lines.push_back({{cx, -reach}, {cx, reach}});
  }
  for (auto _ : state) {
    ClipperLib::ClipperOffset offset(2.0, 0.001 * kScale);
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths inside;
    offset.Execute(inside, -contourbench::kOffset * kScale);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(lines, ClipperLib::ptSubject, false);
    clipper.AddPaths(inside, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree);
    ClipperLib::Paths cut;
    ClipperLib::OpenPathsFromPolyTree(tree, cut);
    benchmark::DoNotOptimize(cut);
  }
  state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pass_lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ClipperAreaLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same pocket with 20 islands standing in it at the cut's depth (OMIT
// figures): circles of R4 drawn as two half arcs, every other one
// clockwise, eight on a ring of R40 and twelve on a ring of R75, each 10
// or more from the wall and from the others, so that the tool (Ø10) passes
// between them.
constexpr double kIslandRadius = 4.0;
constexpr int kIslandKey = 201;

struct Island {
  XY centre;
  bool clockwise;
};

std::vector<Island> Islands() {
  std::vector<Island> islands;
  auto ring = [&](double radius, int count, double turn) {
    for (int i = 0; i < count; ++i) {
      const double a = turn + 2.0 * std::numbers::pi * i / count;
      islands.push_back({{radius * std::cos(a), radius * std::sin(a)}, islands.size() % 2 == 1});
    }
  };
  ring(40.0, 8, 0.2);
  ring(75.0, 12, 0.1);
  return islands;
}

contourbench::Entry AddOutlineAndIslands(testsupport::HandoverBuilder& job, int n) {
  const contourbench::Entry entry = AddOutline(job, n);
  int key = kIslandKey;
  for (const Island& island : Islands()) {
    const double x = island.centre.x, y = island.centre.y, r = kIslandRadius;
    const double sense = island.clockwise ? -1.0 : 1.0;
    job.Arc(key, sense * r, x + r, y, x - r, y, x, y);
    job.Arc(key, sense * r, x - r, y, x + r, y, x, y);
    ++key;
  }
  return entry;
}

std::vector<testsupport::OmitRow> IslandRows() {
  std::vector<testsupport::OmitRow> rows;
  for (int key = kIslandKey; key < kIslandKey + static_cast<int>(Islands().size()); ++key) {
    rows.push_back({testsupport::RangeRef(key, key), 0.0});
  }
  return rows;
}

// The library's run of the same pass: the outline offset kOffset inside and
// the islands (polygonised within 0.001) kOffset outside in one offset, the
// islands as holes, and the pass lines clipped against that room as open
// paths.
class LibraryPass {
 public:
  explicit LibraryPass(int n) {
    std::vector<XY> points = Outline(n);
    points.pop_back();
    ClipperLib::Path path;
    for (const XY& p : points) path.push_back(Scaled(p));
    paths_.push_back(path);
    const int sides = static_cast<int>(
        std::ceil(std::numbers::pi / std::acos(1.0 - 0.001 / kIslandRadius)));
    for (const Island& island : Islands()) {
      ClipperLib::Path hole;
      for (int k = 0; k < sides; ++k) {
        // Clockwise: a hole of the counter-clockwise outline.
        const double a = -2.0 * std::numbers::pi * k / sides;
        hole.push_back(Scaled({island.centre.x + kIslandRadius * std::cos(a),
                               island.centre.y + kIslandRadius * std::sin(a)}));
      }
      paths_.push_back(hole);
    }
    for (double x = points[0].x - contourbench::kOffset - kStepOver; x > -kRadius; x -= kStepOver) {
      const auto cx = static_cast<ClipperLib::cInt>(std::llround(x * kScale));
      const auto reach = static_cast<ClipperLib::cInt>(std::llround(2.0 * kRadius * kScale));
      lines_.push_back({{cx, -reach}, {cx, reach}});
    }
  }
  // One pass; the number of pieces of pass line it leaves.
  std::size_t Run() const {
    ClipperLib::ClipperOffset offset(2.0, 0.001 * kScale);
    offset.AddPaths(paths_, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths room;
    offset.Execute(room, -contourbench::kOffset * kScale);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(lines_, ClipperLib::ptSubject, false);
    clipper.AddPaths(room, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree);
    ClipperLib::Paths cut;
    ClipperLib::OpenPathsFromPolyTree(tree, cut);
    benchmark::DoNotOptimize(cut);
    return cut.size();
  }

 private:
  static constexpr double kScale = 1e4;
  static ClipperLib::IntPoint Scaled(XY p) {
    return {static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
            static_cast<ClipperLib::cInt>(std::llround(p.y * kScale))};
  }
  ClipperLib::Paths paths_, lines_;
};

// The processor time of `work` (s): the machine the benchmarks run on is
// shared, and wall time counts the others' work too.
template <class Work>
double ProcessorSeconds(Work&& work) {
  timespec a{}, b{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
  work();
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
  return static_cast<double>(b.tv_sec - a.tv_sec) + 1e-9 * static_cast<double>(b.tv_nsec - a.tv_nsec);
}

// The pocket of n lines with its islands, three ways paired in one loop
// (their order turned each time round): the area cut as it runs, the same
// run without holding its moves to the walls, and the library's pass.
// Counters (processor time per round): job_ms, unguarded_ms, library_ms;
// x_library = job / library (target at most 5 at 10 000 elements),
// x_guard = job / unguarded (target at most 1.3), ns_per_element of the job
// (at 10 000 at most 1.5 times that at 1 000: linear in the elements).
void BM_AreaCutWithIslands(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto home = contourbench::WriteAreaCutJob(
      "kelto_area_cut_islands_benchmark_" + std::to_string(n),
      [n](testsupport::HandoverBuilder& job) { return AddOutlineAndIslands(job, n); }, kStepOver, IslandRows());
  const LibraryPass library(n);
  // Once each before the clock: the first run takes its buffers as fresh
  // pages, which the rounds timed after it find kept.
  contourbench::RunContourJobOnce(home, true);
  contourbench::RunContourJobOnce(home, false);
  double job = 0.0, unguarded = 0.0, clipped = 0.0;
  std::size_t pieces = 0;
  int round = 0;
  for (auto _ : state) {
    std::string stopped;
    auto guarded = [&] { stopped = contourbench::RunContourJobOnce(home, true); };
    auto bare = [&] {
      const std::string why = contourbench::RunContourJobOnce(home, false);
      if (stopped.empty()) stopped = why;
    };
    auto clip = [&] { pieces = library.Run(); };
    if (round++ % 2 == 0) {
      job += ProcessorSeconds(guarded);
      unguarded += ProcessorSeconds(bare);
      clipped += ProcessorSeconds(clip);
    } else {
      clipped += ProcessorSeconds(clip);
      unguarded += ProcessorSeconds(bare);
      job += ProcessorSeconds(guarded);
    }
    if (!stopped.empty()) {
      state.SkipWithError(stopped.c_str());
      return;
    }
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["job_ms"] = 1e3 * job / rounds;
  state.counters["unguarded_ms"] = 1e3 * unguarded / rounds;
  state.counters["library_ms"] = 1e3 * clipped / rounds;
  state.counters["x_library"] = job / clipped;
  state.counters["x_guard"] = job / unguarded;
  state.counters["ns_per_element"] = 1e9 * job / rounds / n;
  state.counters["pass_pieces"] = static_cast<double>(pieces);
  std::error_code ignored;
  state.counters["nc_bytes"] = static_cast<double>(fs::file_size(testsupport::DatFolder(home) / "HOLE.NC", ignored));
}
// At least four rounds at each size: the pairs' order turns each round.
BENCHMARK(BM_AreaCutWithIslands)->Arg(1000)->Arg(10000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return contourbench::RunContourBenchmarks(argc, argv); }
