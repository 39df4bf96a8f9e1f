// The pocket corpus through the real road, judged by the independent pocket
// check: the named jobs, and the fixed set of seeded generated ones
// (GeneratePocketJob). A job passes when nothing is found, or exactly what
// the known-failures table (tests/fixtures/pocket_known_failures.txt) says
// it shows today: a new failure fails, and so does a listed job that shows
// something else or nothing (its line must change or go).
//
// The jobs are split over shards, each its own test case, so that CTest
// runs them side by side. With KELTO_POCKET_JOB=<name> only that job runs,
// and its fixture, what was seen and its NC program are printed.
//
// The soak (PocketSoak, which CTest leaves out; scripts/pocket-soak runs
// it) runs the generator's jobs of any seeds and writes every one that
// fails as a fixture to keep.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelto_dorn/camdata/pocket_corpus.h"
#include "tests/support/test_support.h"

namespace dorn::test {
namespace {

constexpr int kNamedShards = 4;
constexpr int kGeneratedShards = 24;
constexpr int kAxis25Shards = 8;

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text.empty() ? "nothing" : text;
}

std::string Commented(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) out += "#   " + line + "\n";
  return out;
}

class PocketShardTest : public PocketCorpusTest {
 protected:
  void RunAgainstTable(const std::vector<PocketJob>& jobs) {
    std::vector<std::string> problems;
    const auto known = ReadKnownFailures(PocketKnownFailuresTable(), problems);
    const char* only = std::getenv("KELTO_POCKET_JOB");
    for (const PocketJob& job : jobs) {
      if (only != nullptr && job.name != only) continue;
      const PocketOutcome outcome = RunPocketJob(job);
      if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
      if (only != nullptr) std::cout << PocketJobFixture(job) << Join(outcome.verdicts) << "\n" << outcome.details << "\n" << Program();
      const auto entry = known.find(job.name);
      const std::vector<std::string> listed = entry == known.end() ? std::vector<std::string>{} : entry->second;
      if (outcome.verdicts == listed) continue;
      const std::string seen = "\n" + outcome.details + PocketJobFixture(job);
      if (listed.empty()) {
        ADD_FAILURE() << job.name << ": " << Join(outcome.verdicts) << seen;
      } else if (outcome.verdicts.empty()) {
        ADD_FAILURE() << job.name << " passes now: take its line out of the known failures";
      } else {
        ADD_FAILURE() << job.name << " shows " << Join(outcome.verdicts) << " where the known failures say "
                      << Join(listed) << ": change its line" << seen;
      }
    }
  }
};

class PocketCorpusShard : public PocketShardTest, public ::testing::WithParamInterface<int> {};

TEST_P(PocketCorpusShard, EachJobIsClearedWithinItsWallsOrFailsAsTheTableSays) {
  const std::vector<PocketJob>& corpus = PocketCorpus();
  std::vector<PocketJob> jobs;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < corpus.size(); i += kNamedShards) jobs.push_back(corpus[i]);
  RunAgainstTable(jobs);
}

INSTANTIATE_TEST_SUITE_P(Shard, PocketCorpusShard, ::testing::Range(0, kNamedShards));

class GeneratedPocketShard : public PocketShardTest, public ::testing::WithParamInterface<int> {};

TEST_P(GeneratedPocketShard, EachGeneratedJobIsClearedWithinItsWallsOrFailsAsTheTableSays) {
  RunAgainstTable(GeneratedPocketJobs(GetParam(), kGeneratedShards));
}

INSTANTIATE_TEST_SUITE_P(Shard, GeneratedPocketShard, ::testing::Range(0, kGeneratedShards));

// 2.5-axis traverses round pockets, single and compound.
class GeneratedAxis25Shard : public PocketShardTest, public ::testing::WithParamInterface<int> {};

TEST_P(GeneratedAxis25Shard, EachGeneratedJobIsCutWithinItsWallsOrFailsAsTheTableSays) {
  RunAgainstTable(GeneratedAxis25Jobs(GetParam(), kAxis25Shards));
}

INSTANTIATE_TEST_SUITE_P(Shard, GeneratedAxis25Shard, ::testing::Range(0, kAxis25Shards));

TEST(PocketCorpusTableTest, EveryJobHasItsOwnNameAndEveryKnownFailureIsAJob) {
  std::vector<PocketJob> jobs = PocketCorpus();
  for (const std::vector<PocketJob>& generated : {GeneratedPocketJobs(0, 1), GeneratedAxis25Jobs(0, 1)}) {
    jobs.insert(jobs.end(), generated.begin(), generated.end());
  }
  std::set<std::string> names;
  for (const PocketJob& job : jobs) {
    EXPECT_TRUE(names.insert(job.name).second) << "two jobs named " << job.name;
    EXPECT_EQ(job.name.find_first_of(" \t"), std::string::npos) << job.name;
  }
  std::vector<std::string> problems;
  const auto known = ReadKnownFailures(PocketKnownFailuresTable(), problems);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  static const std::set<std::string> kVerdicts = {"BUILD", "GOUGE", "LEFT", "LOAD", "MOTION", "RAPID-LOW",
                                                  "REFUSED-NOT", "UNFINISHED", "WRONG-SIDE"};
  for (const auto& [name, verdicts] : known) {
    EXPECT_TRUE(names.count(name)) << name << " is no job of the corpus";
    for (const std::string& v : verdicts) EXPECT_TRUE(kVerdicts.count(v) || v.starts_with("ERROR-")) << name << ": " << v;
  }
}

class PocketSoak : public PocketCorpusTest {};

// KELTO_POCKET_SOAK="FIRST COUNT" runs the generated jobs of the seeds FIRST
// to FIRST + COUNT - 1 (the 2.5-axis generator's with
// KELTO_POCKET_SOAK_KIND=axis25) and writes every one that fails, with what was seen
// and its fixture ready to paste into the named corpus, to
// KELTO_POCKET_SOAK_REPORT (standard output without it). While a job runs
// its fixture stands in <report>.running, so a job that crashes the run is
// named there. With KELTO_POCKET_SOAK_NC=DIR the NC program of every
// failing job is kept as DIR/<name>.nc.
TEST_F(PocketSoak, WritesEveryFailingJobOfItsSeeds) {
  const char* soak = std::getenv("KELTO_POCKET_SOAK");
  if (soak == nullptr) GTEST_SKIP() << "KELTO_POCKET_SOAK=\"FIRST COUNT\" names the seeds";
  std::istringstream words(soak);
  std::uint64_t first = 0, count = 0;
  ASSERT_TRUE(words >> first >> count) << "KELTO_POCKET_SOAK=\"" << soak << "\" is no \"FIRST COUNT\"";
  const char* reportPath = std::getenv("KELTO_POCKET_SOAK_REPORT");
  std::ofstream file;
  if (reportPath != nullptr) file.open(reportPath);
  std::ostream& report = reportPath != nullptr ? static_cast<std::ostream&>(file) : std::cout;
  const std::string running = reportPath != nullptr ? std::string(reportPath) + ".running" : std::string();
  const char* ncDir = std::getenv("KELTO_POCKET_SOAK_NC");
  std::vector<std::string> problems;
  const auto known = ReadKnownFailures(PocketKnownFailuresTable(), problems);
  const char* kind = std::getenv("KELTO_POCKET_SOAK_KIND");
  const bool axis25 = kind != nullptr && std::string(kind) == "axis25";
  ASSERT_TRUE(kind == nullptr || axis25 || std::string(kind) == "area") << "KELTO_POCKET_SOAK_KIND=" << kind;
  for (std::uint64_t seed = first; seed < first + count; ++seed) {
    const PocketJob job = axis25 ? GenerateAxis25PocketJob(seed) : GeneratePocketJob(seed);
    if (!running.empty()) std::ofstream(running) << PocketJobFixture(job);
    const PocketOutcome outcome = RunPocketJob(job);
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    report << "RAN " << job.name << "\n";
    if (outcome.verdicts.empty()) continue;
    const auto entry = known.find(job.name);
    const bool listed = entry != known.end() && entry->second == outcome.verdicts;
    report << "FAILED " << job.name << " " << Join(outcome.verdicts) << (listed ? " (listed)" : "") << "\n"
           << Commented(outcome.details) << PocketJobFixture(job) << std::flush;
    if (ncDir != nullptr) {
      std::filesystem::create_directories(ncDir);
      std::ofstream(std::filesystem::path(ncDir) / (job.name + ".nc"), std::ios::binary) << Program();
    }
  }
  if (!running.empty()) std::filesystem::remove(running);
}

}  // namespace
}  // namespace dorn::test
