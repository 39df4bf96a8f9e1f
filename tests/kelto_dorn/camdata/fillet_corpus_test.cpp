// Wall fillets along guides of lines and arcs, through the real road and
// judged by the independent surface check against the true floor, fillet
// and wall: the kept jobs, and a fixed set of seeded generated ones split
// over shards that CTest runs side by side. A job passes when the check
// finds nothing and the run stopped with no error.
//
// With KELTO_FILLET_JOB=<name> only that job runs, and what was seen and
// its NC program are printed. The soak (FilletSoak, which CTest leaves out)
// runs the generator's jobs of the seeds in KELTO_FILLET_SOAK="FIRST COUNT"
// and prints every one that fails as a fixture to keep.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelto_dorn/camdata/fillet_corpus.h"

namespace dorn::test {
namespace {

constexpr int kGeneratedShards = 4;
constexpr int kJobsPerShard = 20;
// The generated set's seeds: fixed, so CI judges the same jobs each time.
constexpr std::uint32_t kFirstSeed = 1;

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text.empty() ? "nothing" : text;
}

// Guides that went wrong once, kept as fixtures.
const std::vector<FilletCorpusJob>& KeptJobs() {
  static const std::vector<FilletCorpusJob> jobs = {
      // An arc into a line drawn without end points: the arc was walked from
      // wherever the last walk had left off, the ball ran into the wall and
      // most of the fillet was left.
      {.name = "arc-then-line-no-ends", .guide = FilletGuide::kArcThenLine, .endPoints = false, .size = 20,
       .radius = 5, .toolRadius = 3, .corner = 3, .baseTraverse = true, .percentStep = 25, .step = 2},
      // Half a circle without end points was run a whole turn.
      {.name = "half-circle-no-ends", .guide = FilletGuide::kHalfInside, .endPoints = false, .size = 25,
       .radius = 5, .toolRadius = 3, .corner = 3, .baseTraverse = false, .angleStep = 15, .step = 2},
      // A whole circle without end points was run half a turn.
      {.name = "circle-no-ends", .guide = FilletGuide::kCircle, .endPoints = false, .size = 25, .radius = 5,
       .toolRadius = 3, .corner = 3, .baseTraverse = true, .percentStep = 25, .step = 2},
      // Round the outside of half a circle drawn with its end points: the
      // pass along the wall ran straight from row to row, into the wall
      // between them; its length, no multiple of the STEP, lost the last row.
      {.name = "half-circle-outside-wall-pass", .guide = FilletGuide::kHalfOutside, .endPoints = true,
       .size = 20, .radius = 5, .toolRadius = 3, .corner = 3, .baseTraverse = true, .percentStep = 25,
       .step = 2},
      // A bull-nosed tool R3 r0.5 with stock, rows round a fillet of R7 at
      // the foot of a wall round the inside of half a circle: at each row's
      // wall end the tool's side stands on the wall at the fillet's top.
      // The check's rings lost their points on the tool's rim to rounding
      // and took the tool for one standing 1.2 in the air.
      {.name = "bull-side-on-wall-at-fillet-top", .guide = FilletGuide::kHalfInside, .endPoints = true, .x0 = 26,
       .y0 = -30, .size = 30, .radius = 7, .toolRadius = 3, .corner = 0.5, .baseTraverse = false,
       .percentStep = 25, .angleStep = 5, .step = 0.7, .stock = 0.2},
      // The wall drawn as an XY surface standing on the guide: the rows
      // asked it for a height it has nowhere, and nothing was machined.
      {.name = "xy-wall-arc-then-line", .guide = FilletGuide::kArcThenLine, .endPoints = false, .size = 20,
       .radius = 5, .toolRadius = 3, .corner = 3, .baseTraverse = false, .angleStep = 15, .step = 2,
       .xyWall = true},
      {.name = "xy-wall-half-circle-outside", .guide = FilletGuide::kHalfOutside, .endPoints = true, .size = 20,
       .radius = 5, .toolRadius = 3, .corner = 0, .baseTraverse = true, .percentStep = 25, .step = 2,
       .stock = 0.2, .xyWall = true},
  };
  return jobs;
}

class FilletCorpus : public FilletCorpusTest {
 protected:
  void RunJobs(const std::vector<FilletCorpusJob>& jobs) {
    const char* only = std::getenv("KELTO_FILLET_JOB");
    for (const FilletCorpusJob& job : jobs) {
      if (only != nullptr && job.name != only) continue;
      const SurfaceOutcome outcome = RunFilletJob(job);
      if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
      if (only != nullptr) {
        std::cout << FilletJobFixture(job) << Join(outcome.verdicts) << "\n" << outcome.details << "\n" << outcome.nc;
      }
      if (!outcome.verdicts.empty()) {
        ADD_FAILURE() << job.name << ": " << Join(outcome.verdicts) << "\n"
                      << outcome.details << FilletJobFixture(job);
      }
    }
  }
};

TEST_F(FilletCorpus, EveryKeptJobIsCutOnItsFilletAndNowhereInside) { RunJobs(KeptJobs()); }

class GeneratedFilletShard : public FilletCorpus, public ::testing::WithParamInterface<int> {};

TEST_P(GeneratedFilletShard, EachGeneratedJobIsCutOnItsFilletAndNowhereInside) {
  RunJobs(GeneratedFilletJobs(kFirstSeed + static_cast<std::uint32_t>(GetParam() * kJobsPerShard), kJobsPerShard));
}

INSTANTIATE_TEST_SUITE_P(Shard, GeneratedFilletShard, ::testing::Range(0, kGeneratedShards));

class FilletSoak : public FilletCorpus {};

TEST_F(FilletSoak, RunsTheSeedsAsked) {
  const char* range = std::getenv("KELTO_FILLET_SOAK");
  if (range == nullptr) GTEST_SKIP() << "KELTO_FILLET_SOAK is not set";
  std::uint32_t first = 0;
  int count = 0;
  std::istringstream(range) >> first >> count;
  for (const FilletCorpusJob& job : GeneratedFilletJobs(first, count)) {
    const SurfaceOutcome outcome = RunFilletJob(job);
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    std::cout << "RAN " << job.name << "\n";
    if (!outcome.verdicts.empty()) {
      std::cout << "FAILED " << job.name << " " << Join(outcome.verdicts) << "\n"
                << outcome.details << FilletJobFixture(job);
    }
    std::cout.flush();
  }
}

}  // namespace
}  // namespace dorn::test
