#pragma once
// The job of the contour benchmarks: one process cutting one closed outline
// 5 outside, written into a fresh program folder, and the timed run of that
// job from the hand-over files to the NC file as Kelto_qup runs it. Each
// benchmark brings only its outline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/kelto_qup/support/handover_builder.h"

namespace contourbench {

constexpr double kOffset = 5.0;  // the tool offset, outside the outline

struct XY {
  double x, y;
};

// Where the contour is entered: its start and the outward unit normal there.
// The tool comes in square to the outline, from 30 outside the start.
struct Entry {
  XY start{};
  XY outward{};
};

// A circle of `radius` rippled by `ripple` with `waves` waves round it, as n
// points counter-clockwise from angle 0 and closed: points 0 and n coincide.
std::vector<XY> RippledOutline(int n, double radius, double ripple, double waves);

// Adds the closed polyline `points` as lines (number 100) and returns its
// entry: square to the first line at its start.
Entry AddPolylineOutline(testsupport::HandoverBuilder& job, const std::vector<XY>& points);

// Writes the job into "<temp>/<folderName>" (emptied first), which becomes
// the program folder and the data root. `addOutline` adds the outline's
// figures (number 100, counter-clockwise, closed) and returns its entry.
std::filesystem::path WriteOutsideContourJob(const std::string& folderName,
                                             const std::function<Entry(testsupport::HandoverBuilder&)>& addOutline);

// The same process clearing the inside of the outline instead: an area cut
// (0x7180) with the tool offset kOffset inside and pass lines `stepOver`
// apart, entered on the offset path at the outline's start. `islands` is
// the step's OMIT list (its figures added by `addOutline`), written as the
// CAM data writer writes it.
std::filesystem::path WriteAreaCutJob(const std::string& folderName,
                                      const std::function<Entry(testsupport::HandoverBuilder&)>& addOutline,
                                      double stepOver, const std::vector<testsupport::OmitRow>& islands = {});

// One run of the job in `home`, as RunContourJob times it: empty when the
// NC program was written complete, else why not (the run's error box).
// With `holdMovesOffWalls` false the run writes its moves without holding
// them to the drawn walls (RunContext::HoldMovesOffWalls), so that a
// benchmark can time what the holding costs.
std::string RunContourJobOnce(const std::filesystem::path& home, bool holdMovesOffWalls = true);

// Times the run of the job in `home` over `elements` figures: the system
// record read, the job loaded, the NC program written. A run that stops
// ends the benchmark with its error box. Reports the time per element and
// the NC program's size.
void RunContourJob(benchmark::State& state, const std::filesystem::path& home, int elements);

// The yardstick run beside a contour job: the polygon clipping library
// offsetting the outline polygonised into `polygon` (closed, its last point
// not repeated) by kOffset with round joins, arc tolerance 0.001. Reports
// the time per element of the drawn outline (`elements`), so the figures
// compare with RunContourJob's.
void RunClipperOffset(benchmark::State& state, const std::vector<XY>& polygon, int elements);

// The main of the contour benchmarks: the allocator set as the companion
// sets it at its start (KeepFreedMemoryForReuse), so that a size timed after
// another runs as it would in the program, then the benchmarks the command
// line names. Without it the larger job of a pair took its buffers as fresh
// pages on some runs and not others (11 000 short lines: 17 or 67 ms).
int RunContourBenchmarks(int argc, char** argv);

}  // namespace contourbench
