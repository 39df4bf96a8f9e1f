/*
 * Builds and times the jobs of the contour benchmarks. WriteJob writes the hand-over files for one
 * process around an outline that a callback draws, and a second callback sets the contour
 * command's offset and approach point from that outline's entry; the two public writers differ
 * only in this placement. RunContourJobOnce reads the system record, loads the job and writes the
 * NC program, and RunContourJob repeats it under the timer. RunClipperOffset times the clipping
 * library on the same outline scaled to integers, and RunContourBenchmarks sets the allocator
 * before any benchmark runs.
 */
#include "tests/kelto_qup/ncout/benchmark/contour_benchmark_job.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>
#include <numbers>
#include <system_error>

#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/ncout/memory_policy.h"
#include "shared/handover/drawing_header.h"

namespace contourbench {

namespace fs = std::filesystem;

namespace {

// The job of one process over the outline, its contour command as `place`
// sets it from the entry.
fs::path WriteJob(const std::string& folderName, const std::function<Entry(testsupport::HandoverBuilder&)>& addOutline,
                  const std::function<void(const Entry&, testsupport::ContourOptions&)>& place,
                  const std::vector<testsupport::OmitRow>& islands = {}) {
  const fs::path home = testsupport::FreshProgramFolder(folderName);
  testsupport::HandoverBuilder job;
  job.Begin();
  const Entry entry = addOutline(job);
  job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 10.0);
  // The OMIT list is written only when there are islands, ahead of the contour; both rows carry
  // 401.
  if (!islands.empty()) testsupport::AddOmit(job, 401, islands);
  testsupport::ContourOptions options;
  // `place` runs after `addOutline`, so the entry it reads is the one the outline just returned.
  place(entry, options);
  testsupport::AddContour(job, 401, options);
  job.ProcessEnd(500);
  job.End();
  job.Write(home);
  return home;
}

}  // namespace

std::vector<XY> RippledOutline(int n, double radius, double ripple, double waves) {
  std::vector<XY> points;
  points.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    // Taking i % n gives point n the angle 0 exactly, so with n = 4 point 4 equals point 0 bit for
    // bit, and the outline closes without rounding.
    const double t = 2.0 * std::numbers::pi * (i % n) / n;
    const double r = radius + ripple * std::sin(waves * t);
    points.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return points;
}

Entry AddPolylineOutline(testsupport::HandoverBuilder& job, const std::vector<XY>& points) {
  // A closed list of n + 1 points gives n lines, the last one ending back on point 0.
  const std::size_t n = points.size() - 1;
  for (std::size_t i = 0; i < n; ++i) job.Line(100, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  const double ux = points[1].x - points[0].x, uy = points[1].y - points[0].y, length = std::hypot(ux, uy);
  // (uy, -ux) points right of travel, outside a counter-clockwise outline; a first line heading +y
  // (0, 1) gives (1, 0).
  return {points[0], {uy / length, -ux / length}};
}

fs::path WriteOutsideContourJob(const std::string& folderName,
                                const std::function<Entry(testsupport::HandoverBuilder&)>& addOutline) {
  return WriteJob(folderName, addOutline, [](const Entry& entry, testsupport::ContourOptions& options) {
    options.offset = -kOffset;  // right of travel: outside the counter-clockwise outline
    // The approach point lies 30 out along the normal, so the tool comes in square to the first
    // line.
    options.toX = entry.start.x + 30.0 * entry.outward.x;
    options.toY = entry.start.y + 30.0 * entry.outward.y;
  });
}

fs::path WriteAreaCutJob(const std::string& folderName,
                         const std::function<Entry(testsupport::HandoverBuilder&)>& addOutline, double stepOver,
                         const std::vector<testsupport::OmitRow>& islands) {
  return WriteJob(
      folderName, addOutline,
      [stepOver](const Entry& entry, testsupport::ContourOptions& options) {
        options.offset = kOffset;  // left of travel: inside the counter-clockwise outline
        // This enters on the inside offset path: start (1000, 0) with outward (1, 0) gives (995,
        // 0).
        options.toX = entry.start.x - kOffset * entry.outward.x;
        options.toY = entry.start.y - kOffset * entry.outward.y;
        options.areaStepOver = stepOver;
      },
      islands);
}

std::string RunContourJobOnce(const fs::path& home, bool holdMovesOffWalls) {
  qup::RecordingHost host;
  auto run = std::make_unique<qup::RunContext>(host);
  run->HoldMovesOffWalls = holdMovesOffWalls;
  handover::ReadDrawingHeader(home / handover::kSystemRecordFileName, run->job.Header);
  run->job.Modes.StartMode = run->job.Header.startMode;
  run->LoadJob();
  run->InitNcJob();
  // A nonzero status, any error box or an incomplete run each count as a stop.
  if (run->StartNcCreation() != 0 || !host.errorBoxes.empty() || run->job.RunIncomplete != 0) {
    // The last error box is preferred, because it says why the run stopped; the fixed text covers
    // a stop that showed none.
    return host.errorBoxes.empty() ? "the contour run stopped" : host.errorBoxes.back();
  }
  return {};
}

void RunContourJob(benchmark::State& state, const fs::path& home, int elements) {
  for (auto _ : state) {
    const std::string stopped = RunContourJobOnce(home);
    if (!stopped.empty()) {
      state.SkipWithError(stopped.c_str());
      return;
    }
  }
  // Elements times iterations as a rate, then inverted, gives the time per element.
  state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(elements) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // With an error code a missing NC file does not throw; file_size then returns (uintmax_t)-1.
  std::error_code ignored;
  state.counters["nc_bytes"] = static_cast<double>(fs::file_size(testsupport::DatFolder(home) / "HOLE.NC", ignored));
}

void RunClipperOffset(benchmark::State& state, const std::vector<XY>& polygon, int elements) {
  // llround puts each point on the nearest 0.0001 of a unit.
  constexpr double kScale = 1e4;  // 0.1 µm
  ClipperLib::Path path;
  path.reserve(polygon.size());
  for (const XY& p : polygon) {
    path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                      static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
  }
  for (auto _ : state) {
    // The offsetter is built inside the loop, so each iteration starts empty; the arc tolerance of
    // 0.001 becomes 10 integer units.
    ClipperLib::ClipperOffset offset(2.0, 0.001 * kScale);
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    // The delta is scaled like the points: kOffset 5 becomes 50 000.
    offset.Execute(out, kOffset * kScale);
    benchmark::DoNotOptimize(out);
  }
  state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(elements) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["polygon_points"] = static_cast<double>(polygon.size());
}

int RunContourBenchmarks(int argc, char** argv) {
  // This must come before the first benchmark, so that every size runs with the same allocator.
  qup::KeepFreedMemoryForReuse();
  benchmark::Initialize(&argc, argv);
  // Unknown flags end the run with status 1 before anything is timed.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace contourbench
