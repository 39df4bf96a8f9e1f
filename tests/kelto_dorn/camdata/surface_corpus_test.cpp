// Model and 3-axis machining of surfaces whose true shape is a formula, through the
// real road and judged by the independent surface check: the kept jobs
// (each a shape that once went wrong), and a fixed set of seeded generated
// ones split over shards that CTest runs side by side. A job passes when
// the check finds nothing and the run stopped with no error.
//
// With KELTO_SURFACE_JOB=<name> only that job runs, and what was seen and
// its NC program are printed.
//
// The soak (SurfaceSoak, which CTest leaves out; scripts/surface-soak runs
// it) runs the generators' jobs of any seeds (a model job and a 3-axis one
// per seed) and prints every one that fails as a fixture to keep.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelto_dorn/camdata/surface_corpus.h"

namespace dorn::test {
namespace {

constexpr int kGeneratedShards = 12;
constexpr int kJobsPerShard = 25;
constexpr int kThreeAxisShards = 4;
// The generated set's seeds: fixed, so CI judges the same jobs each time.
constexpr std::uint32_t kFirstSeed = 1;

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text.empty() ? "nothing" : text;
}

// Shapes that went wrong once, kept as fixtures.
const std::vector<SurfaceJob>& KeptJobs() {
  static const std::vector<SurfaceJob> jobs = {
      // A ball R5 on a cone of 37 degrees: programmed at the contact, its
      // tip on the cone, it stood 1 mm inside.
      {.name = "ball-R5-cone-37deg", .shape = SurfaceShape::kCone, .size = 20, .height = 15.07,
       .toolRadius = 5, .corner = 5, .pitch = 2, .step = 2},
      // A flat end mill D10 on the same cone: its rim stood 5 mm inside.
      {.name = "flat-D10-cone-37deg", .shape = SurfaceShape::kCone, .size = 20, .height = 15.07,
       .toolRadius = 5, .corner = 0, .pitch = 1, .step = 2},
      // A ball R3 on a plane falling 1 in 2 across, both ways linked.
      {.name = "ball-R3-ramp-1in2", .shape = SurfaceShape::kRamp, .size = 20, .height = 16, .second = -0.5,
       .toolRadius = 3, .corner = 3, .thereAndBack = true, .pitch = 1, .step = 1},
      // A ball R3 over a dome of R30, 12 high: at its rim the contact point
      // put the ball 2.86 inside.
      {.name = "ball-R3-dome-rim", .shape = SurfaceShape::kDome, .size = 30, .height = 12, .x0 = 10, .y0 = -5,
       .toolRadius = 3, .corner = 3, .pitch = 1.5, .step = 1.5},
      // Stock 1 on the dome: the tool stands 1 off it (it was cut to size).
      {.name = "ball-R4-dome-stock-1", .shape = SurfaceShape::kDome, .size = 25, .height = 10, .toolRadius = 4,
       .corner = 4, .pitch = 1.5, .step = 1.5, .stock = 1},
      // A dome's profile drawn from its rim to its axis: its normals pointed
      // into the material.
      {.name = "dome-drawn-rim-to-axis", .shape = SurfaceShape::kDome, .size = 20, .height = 8,
       .drawnBackwards = true, .toolRadius = 2, .corner = 2, .pitch = 1, .step = 1},
      // A hollow of R2 between a floor and a wall at 60 degrees, a ball R5:
      // the tool cannot follow the hollow and stands above it, saying so.
      {.name = "ball-R5-fillet-R2-hollow", .shape = SurfaceShape::kFillet, .size = 20, .height = 8, .second = 2,
       .third = 60, .toolRadius = 5, .corner = 5, .pitch = 1, .step = 2},
      // A bull-nosed tool R4 r1 in a turned hollow of R5 (a torus between a
      // floor and a cone).
      {.name = "bull-R4r1-torus-hollow", .shape = SurfaceShape::kFillet, .size = 12, .height = 8, .second = 5,
       .third = 45, .turned = true, .toolRadius = 4, .corner = 1, .pitch = 1, .step = 2},
      // A saddle across a valley, lines across the section, back and forth.
      {.name = "ball-R2-saddle-across", .shape = SurfaceShape::kSaddle, .size = 20, .height = 14, .second = 25,
       .third = 12, .toolRadius = 2, .corner = 2, .acrossSection = true, .thereAndBack = true, .pitch = 1,
       .step = 1},
      // Half a cylinder under a flat end mill R3 with stock 0.3.
      {.name = "flat-R3-cylinder-stock", .shape = SurfaceShape::kCylinder, .size = 15, .height = 8,
       .toolRadius = 3, .corner = 0, .pitch = 1, .step = 1, .stock = 0.3},
      // A ball R6 round a dome of R30 standing 29 high, nearly half a
      // sphere: on its steep rim each small height gap between a move and
      // the surface was taken for a depth, and the moves were split into a
      // program of 228 000 lines that rs274 could not read to its end.
      {.name = "ball-R6-deep-dome-rim", .shape = SurfaceShape::kDome, .size = 30, .height = 29, .x0 = 35,
       .y0 = 12, .toolRadius = 6, .corner = 6, .pitch = 1, .step = 1.5},
      // A ball R9 across half a cylinder of R5 (lines across the section,
      // no end points drawn): on the cylinder's steep sides the guard took
      // the height the facets held the tool above a move for its depth and
      // stopped the run at 0.012.
      {.name = "ball-R9-across-cylinder-R5", .shape = SurfaceShape::kCylinder, .size = 28, .height = 5,
       .endPoints = false, .x0 = 26, .y0 = -4, .toolRadius = 9, .corner = 9, .acrossSection = true, .pitch = 0.5,
       .step = 1},
      // The model style's section range 25 to 75 % of a dome's profile: the
      // whole profile was machined.
      {.name = "ball-R3-dome-range-25-75", .shape = SurfaceShape::kDome, .size = 25, .height = 12, .toolRadius = 3,
       .corner = 3, .pitch = 1, .step = 1.5, .from = 25, .to = 75},
      // A 3-axis definition's section traverse over half a cylinder, 20 to
      // 90 % of its height travel: refused by the builder, it machined
      // nothing.
      {.name = "ball-R4-3axis-cylinder-z-range", .shape = SurfaceShape::kCylinder, .size = 20, .height = 10,
       .toolRadius = 4, .corner = 4, .step = 1, .from = 20, .to = 90, .rangeUnit = 9, .threeAxis = true,
       .division = 2.5},
      // The same over a fillet between a floor and a wall, by its plan
      // width, back and forth, with a bull-nosed tool and stock.
      {.name = "bull-R5r2-3axis-fillet-xy", .shape = SurfaceShape::kFillet, .size = 18, .height = 8, .second = 4,
       .third = 50, .toolRadius = 5, .corner = 2, .thereAndBack = true, .step = 1.5, .stock = 0.3, .rangeUnit = 8,
       .threeAxis = true, .division = 2},
      // A flat end mill R6 with stock 1 across a saddle (lines across the
      // section, 2 apart): near the saddle's end its rim ran along the
      // surface's edge, and a move between two points checked only at its
      // middle dipped 0.0105 into the edge a quarter of the way along.
      {.name = "flat-R6-rim-along-saddle-edge", .shape = SurfaceShape::kSaddle, .size = 10, .height = 14,
       .second = 18, .third = 15, .endPoints = false, .x0 = -27, .y0 = 21, .toolRadius = 6, .corner = 0,
       .acrossSection = true, .pitch = 2, .step = 2, .stock = 1},
  };
  return jobs;
}

class SurfaceCorpus : public SurfaceCorpusTest {
 protected:
  void RunJobs(const std::vector<SurfaceJob>& jobs) {
    const char* only = std::getenv("KELTO_SURFACE_JOB");
    for (const SurfaceJob& job : jobs) {
      if (only != nullptr && job.name != only) continue;
      const SurfaceOutcome outcome = RunSurfaceJob(job);
      if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
      if (only != nullptr) {
        std::cout << SurfaceJobFixture(job) << Join(outcome.verdicts) << "\n" << outcome.details << "\n" << outcome.nc;
      }
      if (!outcome.verdicts.empty()) {
        ADD_FAILURE() << job.name << ": " << Join(outcome.verdicts) << "\n"
                      << outcome.details << SurfaceJobFixture(job);
      }
    }
  }
};

TEST_F(SurfaceCorpus, EveryKeptJobIsCutOnItsSurfaceAndNowhereInside) { RunJobs(KeptJobs()); }

class GeneratedSurfaceShard : public SurfaceCorpus, public ::testing::WithParamInterface<int> {};

TEST_P(GeneratedSurfaceShard, EachGeneratedJobIsCutOnItsSurfaceAndNowhereInside) {
  RunJobs(GeneratedSurfaceJobs(kFirstSeed + static_cast<std::uint32_t>(GetParam() * kJobsPerShard), kJobsPerShard));
}

INSTANTIATE_TEST_SUITE_P(Shard, GeneratedSurfaceShard, ::testing::Range(0, kGeneratedShards));

// The 3-axis section traverse over XY surfaces, in shards of their own.
class GeneratedThreeAxisShard : public SurfaceCorpus, public ::testing::WithParamInterface<int> {};

TEST_P(GeneratedThreeAxisShard, EachGeneratedJobIsCutOnItsSurfaceAndNowhereInside) {
  RunJobs(GeneratedThreeAxisJobs(kFirstSeed + static_cast<std::uint32_t>(GetParam() * kJobsPerShard), kJobsPerShard));
}

INSTANTIATE_TEST_SUITE_P(Shard, GeneratedThreeAxisShard, ::testing::Range(0, kThreeAxisShards));

// The soak: KELTO_SURFACE_SOAK="FIRST COUNT" runs those seeds' jobs and
// writes "RAN <name>" for each and "FAILED <name> <verdicts>" with the
// fixture for each failure to KELTO_SURFACE_SOAK_REPORT (stdout without).
class SurfaceSoak : public SurfaceCorpus {};

TEST_F(SurfaceSoak, RunsTheSeedsAsked) {
  const char* range = std::getenv("KELTO_SURFACE_SOAK");
  if (range == nullptr) GTEST_SKIP() << "KELTO_SURFACE_SOAK is not set";
  std::uint32_t first = 0;
  int count = 0;
  std::istringstream(range) >> first >> count;
  const char* reportPath = std::getenv("KELTO_SURFACE_SOAK_REPORT");
  std::ofstream file;
  if (reportPath != nullptr) file.open(reportPath);
  std::ostream& report = reportPath != nullptr ? static_cast<std::ostream&>(file) : std::cout;
  // Each seed gives a model job and a 3-axis one.
  std::vector<SurfaceJob> jobs = GeneratedSurfaceJobs(first, count);
  for (const SurfaceJob& job : GeneratedThreeAxisJobs(first, count)) jobs.push_back(job);
  for (const SurfaceJob& job : jobs) {
    if (reportPath != nullptr) std::ofstream(std::string(reportPath) + ".running") << SurfaceJobFixture(job);
    const SurfaceOutcome outcome = RunSurfaceJob(job);
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    report << "RAN " << job.name << "\n";
    if (!outcome.verdicts.empty()) {
      report << "FAILED " << job.name << " " << Join(outcome.verdicts) << "\n" << outcome.details
             << SurfaceJobFixture(job);
      // KELTO_SURFACE_SOAK_NC=<folder> keeps each failing job's program.
      if (const char* folder = std::getenv("KELTO_SURFACE_SOAK_NC")) {
        std::ofstream(std::string(folder) + "/" + job.name + ".nc") << outcome.nc;
      }
    }
    report.flush();
  }
}

}  // namespace
}  // namespace dorn::test
