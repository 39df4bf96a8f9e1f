// The contour corpus through the real road, judged by the independent
// contour check: the named jobs, and the fixed set of seeded generated ones
// (contour_generator.h). A job passes when nothing is found, or exactly
// what the known-failures table says it shows today: a new failure fails,
// and so does a listed job that shows something else or nothing (its line
// must change or go), so the table only shrinks as the engine is mended.
//
// The jobs are split over shards, each its own test case, so that CTest
// runs them side by side. With KELTO_CONTOUR_REPORT=<path> every shard also
// writes each failing job's table line and what was seen to <path>.<shard>
// (<path>.gen<shard> for the generated ones); with KELTO_CONTOUR_JOB=<name>
// only that job runs, and its fixture, what was seen and its NC program are
// printed.
//
// The soak (ContourSoak, which CTest leaves out; scripts/contour-soak runs
// it) runs the generator's jobs of any seeds and writes every one that
// fails as a recipe to keep.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelto_dorn/camdata/contour_corpus.h"
#include "tests/kelto_dorn/camdata/contour_generator.h"
#include "tests/support/test_support.h"

namespace dorn::test {
namespace {

constexpr int kShards = 40;
// The generated set's shards: a dozen jobs each, a few seconds.
constexpr int kGeneratedShards = 40;
// The grown families' set: ten jobs a shard.
constexpr int kGrownShards = 20;

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text.empty() ? "nothing" : text;
}

// Each line of `text` behind "#   ".
std::string Commented(const std::string& text) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    out += "#   " + text.substr(from, end == std::string::npos ? std::string::npos : end - from) + "\n";
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return out;
}

// Every job of a shard against the known failures.
class CorpusShardTest : public ContourCorpusTest {
 protected:
  void RunAgainstTable(const std::vector<CorpusJob>& jobs, const std::string& shard) {
    std::vector<std::string> problems;
    const auto known = ReadKnownFailures(KnownFailuresTable(), problems);
    const char* reportPath = std::getenv("KELTO_CONTOUR_REPORT");
    const char* only = std::getenv("KELTO_CONTOUR_JOB");
    std::ofstream report;
    if (reportPath != nullptr) report.open(std::string(reportPath) + "." + shard);
    for (const CorpusJob& job : jobs) {
      if (only != nullptr && job.name != only) continue;
      const CorpusOutcome outcome = RunCorpusJob(job);
      if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
      if (only != nullptr) {
        std::cout << JobFixture(job) << Join(outcome.verdicts) << "\n" << outcome.details << "\n"
                  << testsupport::ReadFileBytes(home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC");
      }
      const auto entry = known.find(job.name);
      const std::vector<std::string> listed = entry == known.end() ? std::vector<std::string>{} : entry->second;
      if (report.is_open() && !outcome.verdicts.empty()) {
        report << job.name << " " << Join(outcome.verdicts) << "\n" << Commented(outcome.details);
      }
      if (outcome.verdicts == listed) continue;
      const std::string seen = "\n" + outcome.details + JobFixture(job);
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

class ContourCorpusShard : public CorpusShardTest, public ::testing::WithParamInterface<int> {};

TEST_P(ContourCorpusShard, EachJobIsCutWithinItsWallsOrFailsAsTheTableSays) {
  const std::vector<CorpusJob>& corpus = ContourCorpus();
  std::vector<CorpusJob> jobs;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < corpus.size(); i += kShards) jobs.push_back(corpus[i]);
  RunAgainstTable(jobs, std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Shard, ContourCorpusShard, ::testing::Range(0, kShards));

class GeneratedContourShard : public CorpusShardTest, public ::testing::WithParamInterface<int> {};

TEST_P(GeneratedContourShard, EachGeneratedJobIsCutWithinItsWallsOrFailsAsTheTableSays) {
  RunAgainstTable(GeneratedJobs(GetParam(), kGeneratedShards), "gen" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Shard, GeneratedContourShard, ::testing::Range(0, kGeneratedShards));

// The fixed set of the grown families (near-full arcs closed by a chord,
// keyholes and slots round the tool's width, nearly collinear split sides,
// micro chamfers and steps, filleted stars, teeth, cams, parts far out and
// parts a few millimetres across, cuts deeper than the down amount): a
// refusal of a shape whose room the tool's centre fits is a failure too.
class GrownContourShard : public CorpusShardTest, public ::testing::WithParamInterface<int> {};

TEST_P(GrownContourShard, EachGrownJobIsCutWithinItsWallsOrFailsAsTheTableSays) {
  RunAgainstTable(GrownGeneratedJobs(GetParam(), kGrownShards), "grown" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Shard, GrownContourShard, ::testing::Range(0, kGrownShards));

TEST(ContourCorpusTableTest, EveryJobHasItsOwnNameAndEveryKnownFailureIsAJob) {
  std::vector<CorpusJob> jobs = ContourCorpus();
  const std::vector<CorpusJob> generated = GeneratedJobs(0, 1);
  jobs.insert(jobs.end(), generated.begin(), generated.end());
  const std::vector<CorpusJob> grown = GrownGeneratedJobs(0, 1);
  jobs.insert(jobs.end(), grown.begin(), grown.end());
  std::set<std::string> names;
  for (const CorpusJob& job : jobs) {
    EXPECT_TRUE(names.insert(job.name).second) << "two jobs named " << job.name;
    EXPECT_EQ(job.name.find_first_of(" \t"), std::string::npos) << job.name;
  }
  std::vector<std::string> problems;
  const auto known = ReadKnownFailures(KnownFailuresTable(), problems);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  static const std::set<std::string> kVerdicts = {"BUILD", "GOUGE", "LOAD", "MOTION", "RAPID-LOW", "REFUSED-NOT", "STRAY",
                                                  "UNCUT", "WRONG-SIDE"};
  for (const auto& [name, verdicts] : known) {
    EXPECT_TRUE(names.count(name)) << name << " is no job of the corpus";
    for (const std::string& v : verdicts) {
      EXPECT_TRUE(kVerdicts.count(v) || v.starts_with("ERROR-")) << name << ": " << v;
    }
  }
}

class OpenContourRoadTest : public ContourCorpusTest {};

// An open contour: a side, then two arcs of one R20 circle with the tool
// inside it, and a side on after them. The tool goes round the arcs' path
// one way only. The run back towards the second element's drawn start,
// where the walk comes onto its path over no part of the first element, is
// that element's alone; asked before the third element as well, where the
// tool stands at the joint over the second arc's end, it ran back over the
// whole second arc and cut it a second time.
TEST_F(OpenContourRoadTest, TheToolGoesRoundArcsOfOneCircleOneWayOnly) {
  constexpr double kPathRadius = 15.0;  // R20 less the tool's radius
  const double x60 = 20.0 * std::cos(std::numbers::pi / 3), y60 = 20.0 * std::sin(std::numbers::pi / 3);
  using testsupport::DrawnArc, testsupport::DrawnLine;
  const JobRecipe recipe{.shape = "two-arcs-of-one-circle",
                         .contour = {DrawnLine(20, -10, 20, 0), DrawnArc(20, 0, x60, y60, 0, 0, 20),
                                     DrawnArc(x60, y60, -x60, y60, 0, 0, 20),
                                     DrawnLine(-x60, y60, -x60 - y60 / 2, y60 - x60 / 2)},
                         .tool = 10};
  const CorpusOutcome outcome = RunCorpusJob(MakeJob(recipe));
  if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
  EXPECT_TRUE(outcome.verdicts.empty()) << outcome.details;
  const testsupport::MotionCheck motion =
      testsupport::CheckNcMotion(home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC", home());
  ASSERT_TRUE(motion.ran);
  auto onPath = [&](double x, double y) { return std::fabs(std::hypot(x, y) - kPathRadius) < 0.01; };
  int round = 0;
  std::vector<int> turningBack;  // NC lines
  for (const testsupport::CanonMove& m : motion.moves) {
    if (m.kind == testsupport::CanonMove::Kind::kTraverse || !onPath(m.fromX, m.fromY) || !onPath(m.x, m.y)) continue;
    ++round;
    const bool back = m.kind == testsupport::CanonMove::Kind::kArc
                          ? m.turn < 0
                          : std::atan2(m.y, m.x) < std::atan2(m.fromY, m.fromX) - 1e-6;
    if (back) turningBack.push_back(m.line);
  }
  EXPECT_TRUE(turningBack.empty()) << turningBack.size()
                                   << " moves turn back round the arcs' path, the first on NC line "
                                   << (turningBack.empty() ? 0 : turningBack.front());
  EXPECT_GT(round, 0) << "no move round the arcs' path";
}

// An open contour ending in a hook the offset consumes: its last element
// runs back beside the one before the hook, 2 or 3 from it, within the tool's
// radius (a side back along a 50 side; an R18 arc back inside an R20 arc
// about the same centre). The walk ends on the long element, whose path
// runs parallel to the last one's (or about the same centre): that is not
// the last element's path, and the tool leaves it where it keeps clear of
// the hook. Taken for it, the tool was sent square under the hook's end, 2
// or 3 into its wall (0.15 for the arcs), and the run stopped with error
// 2069, the long element left uncut.
TEST_F(OpenContourRoadTest, AWalkEndingBesideAConsumedHookLeavesClearOfIt) {
  using testsupport::DrawnArc, testsupport::DrawnLine;
  const JobRecipe recipes[] = {
      {.shape = "hook-2",
       .contour = {DrawnLine(0, 0, 50, 0), DrawnLine(50, 0, 50, 2), DrawnLine(50, 2, 48, 2)},
       .tool = 10,
       .option = "plain"},
      {.shape = "hook-2",
       .contour = {DrawnLine(0, 0, 50, 0), DrawnLine(50, 0, 50, 2), DrawnLine(50, 2, 48, 2)},
       .tool = 10,
       .option = "overrun"},
      {.shape = "hook-3",
       .contour = {DrawnLine(0, 0, 50, 0), DrawnLine(50, 0, 50, 3), DrawnLine(50, 3, 45, 3)},
       .tool = 10,
       .option = "plain"},
      {.shape = "arc-hook",
       .contour = {DrawnArc(20, 0, 0, 20, 0, 0, 20), DrawnLine(0, 20, 0, 18),
                   DrawnArc(0, 18, 1.881512, 17.901394, 0, 0, -18)},
       .tool = 10,
       .option = "plain"},
  };
  for (const JobRecipe& recipe : recipes) {
    SCOPED_TRACE(recipe.shape + "/" + recipe.option);
    const CorpusOutcome outcome = RunCorpusJob(MakeJob(recipe));
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(outcome.verdicts.empty()) << outcome.details;
  }
}

// An open L, the tool (Ø10) inside its square corner, one side 3 long:
// shorter than the tool's radius, its path lies within the radius of the
// long side's wall all along, and the tool, in the corner against the long
// side, touches it only at its free end. The short side is no element the
// walk follows: whether it is drawn first or last, and with every way in
// and out an open walk has, the long side is cut to the corner and the
// corner left as an inside corner, and no move comes into either wall.
TEST_F(OpenContourRoadTest, AnOpenLWhoseShortSideTheToolTouchesOnlyAtItsEndIsCutAlongTheLongSide) {
  using testsupport::DrawnLine;
  const Contour shortFirst = {DrawnLine(0, 3, 0, 0), DrawnLine(0, 0, 20, 0)};
  const Contour shortLast = {DrawnLine(0, 20, 0, 0), DrawnLine(0, 0, 3, 0)};
  for (const Contour* contour : {&shortFirst, &shortLast}) {
    for (const char* option : {"plain", "arc-leads", "overrun", "joint0"}) {
      const JobRecipe recipe{.shape = contour == &shortFirst ? "open-l-short-first" : "open-l-short-last",
                             .contour = *contour,
                             .tool = 10,
                             .option = option};
      SCOPED_TRACE(recipe.shape + "/" + recipe.option);
      const CorpusOutcome outcome = RunCorpusJob(MakeJob(recipe));
      if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
      EXPECT_TRUE(outcome.verdicts.empty()) << outcome.details;
      EXPECT_EQ(outcome.details.find("ＮＣデータは未完成です"), std::string::npos) << outcome.details;
    }
  }
}

// An open walk that leaves at the end with no path ahead ("逃げ点への逃げ線が
// 輪郭と交わりません") is named and marked incomplete only where the tool cut
// nothing at depth beyond its approach and lead in. What it cut before the
// walk's own cut began counts: gen-023860 is entered past its last side's
// end and cuts that side running back along its path and return, nothing
// after; gen-153379 runs back round its last arc's path on the way out.
// Each is cut whole and complete. An open contour the tool comes to
// nowhere at its radius is not cut and says so (a 0.59 side before an
// R0.4 arc turned inside out under Ø6, the side's path in the arc's wall
// along its whole length; the tool once went along the side's path to 0.5
// short of its end and back, touching no wall, and called the program
// complete).
TEST_F(OpenContourRoadTest, AnOpenWalkLeavingWithNoPathAheadIsCompleteWhereItCutTheWall) {
  for (const char* shape : {"gen-023860", "gen-153379"}) {
    SCOPED_TRACE(shape);
    const CorpusOutcome outcome = RunCorpusJob(MakeJob(KeptJob(shape)));
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(outcome.verdicts.empty()) << outcome.details;
    EXPECT_NE(outcome.details.find("逃げ点への逃げ線が輪郭と交わりません"), std::string::npos) << outcome.details;
    EXPECT_EQ(outcome.details.find("ＮＣデータは未完成です"), std::string::npos) << outcome.details;
  }
  const CorpusOutcome nowhere = RunCorpusJob(MakeJob(KeptJob("gen-033835")));
  if (!nowhere.ran) GTEST_SKIP() << "rs274 is not installed";
  EXPECT_TRUE(nowhere.verdicts.empty()) << nowhere.details;
  EXPECT_NE(nowhere.details.find("工具が輪郭に入りません：輪郭 No.601 は加工されません"), std::string::npos)
      << nowhere.details;
  EXPECT_NE(nowhere.details.find("ＮＣデータは未完成です"), std::string::npos) << nowhere.details;
}

// A cut-in whose lead meets the path of an element it is not aimed at, at a
// glancing angle far off the contour, never sends the tool there: the run
// cuts the contour or stops before the tool moves. a hook of two R1.6 arcs
// consumed by Ø12, the lead aimed at their centre met the nearly parallel
// path of the line after them 2518 past the contour; the tool went there at
// Z50, came down and was fed to depth before the run stopped.
TEST_F(OpenContourRoadTest, ALeadMeetingAPathFarOffTheContourSendsNoToolThere) {
  using testsupport::DrawnArc, testsupport::DrawnLine;
  const JobRecipe hook{
      .shape = "gen-083621",
      .contour = {DrawnArc(19.213446, 21.80386, 17.594262, 20.324884, 19.189691, 20.204036, 1.6),
                  DrawnArc(17.594262, 20.324884, 17.589829, 20.224998, 19.189691, 20.204036, 1.6),
                  DrawnLine(17.589829, 20.224998, 17.579348, 19.425067),
                  DrawnArc(17.579348, 19.425067, 17.219975, 18.435493, 15.979485, 19.446029, -1.6),
                  DrawnArc(17.219975, 18.435493, 16.561631, 17.955692, 15.979485, 19.446029, -1.6)},
      .tool = 12,
      .option = "overrun"};
  const CorpusOutcome outcome = RunCorpusJob(MakeJob(hook));
  if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
  for (const char* cut : {"GOUGE", "WRONG-SIDE", "RAPID-LOW", "STRAY"}) {
    EXPECT_EQ(std::count(outcome.verdicts.begin(), outcome.verdicts.end(), cut), 0) << outcome.details;
  }
  if (!outcome.verdicts.empty()) {
    EXPECT_NE(outcome.details.find("輪郭から遠く離れた所で輪郭に当たります"), std::string::npos) << outcome.details;
  }
}

class ClosedContourRoadTest : public ContourCorpusTest {};

// A 60 x 40 pocket with a notch 10 wide and 10 deep in its bottom side
// between x 20 and 30, its first element a 0.2 chamfer at (0, 0) that a
// tool of radius 3 consumes. A cut-in point over no element, beside the
// outside corners of the path at the notch's mouth: the lead aimed at the
// chamfer meets its path in the bottom wall. Entered on the side after the
// notch over its start (from 1.5 before it), on the notch's near side over
// its start (from 4 past the end of the side before the notch), or on the
// side before the notch past its end, the pocket is cut whole: the walk
// closes round the mouth's corner onto where it began.
TEST_F(ClosedContourRoadTest, APocketEnteredBesideANotchsMouthIsCutWhole) {
  using testsupport::DrawnLine;
  const Contour pocket = {DrawnLine(0, 0.2, 0.2, 0),     DrawnLine(0.2, 0, 20, 0),    DrawnLine(20, 0, 20, -10),
                          DrawnLine(20, -10, 30, -10),  DrawnLine(30, -10, 30, 0),   DrawnLine(30, 0, 60, 0),
                          DrawnLine(60, 0, 60, 40),     DrawnLine(60, 40, 0, 40),    DrawnLine(0, 40, 0, 0.2)};
  struct Case {
    const char* name;
    double x, y;
  };
  const Case cases[] = {
      {"1.5 before the start of the side after the notch", 28.5, 4.0},
      {"4 past the end of the side before the notch", 24.0, 4.0},
      {"1.5 past the end of the side before the notch", 21.5, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorpusJob job = MakeJob(JobRecipe{.shape = "notch", .contour = pocket, .tool = 6});
    job.cutIn = job.exit = {c.x, c.y};
    const CorpusOutcome outcome = RunCorpusJob(job);
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(outcome.verdicts.empty()) << outcome.details;
  }
}

// Where a join finds no way onto the next element that keeps the tool's
// radius from the walls, the run stops with error 2009, whose own text
// calls the figure invalid; the elements meet, so the message list must say
// what the tool cannot do and where. Each case either cuts its contour
// whole or stops so. a boss walked backwards, the way round a near-tangent
// outside corner beside a consumed 2.0 step coming 0.02 into the step's
// wall; a slot narrower than the tool into a recess.
TEST_F(ClosedContourRoadTest, AJoinWithNoClearWaySaysWhatTheToolCannotDo) {
  const JobRecipe cases[] = {KeptJob("gen-026336"), KeptJob("gen-033044")};
  for (const JobRecipe& recipe : cases) {
    SCOPED_TRACE(recipe.shape);
    const CorpusOutcome outcome = RunCorpusJob(MakeJob(recipe));
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    for (const char* cut : {"GOUGE", "WRONG-SIDE", "RAPID-LOW"}) {
      EXPECT_EQ(std::count(outcome.verdicts.begin(), outcome.verdicts.end(), cut), 0) << outcome.details;
    }
    if (std::count(outcome.verdicts.begin(), outcome.verdicts.end(), "ERROR-2009") == 0) {
      EXPECT_TRUE(outcome.verdicts.empty()) << outcome.details;
      continue;
    }
    EXPECT_NE(outcome.details.find("工具が壁に食い込まずに次の要素へ進む道が見つかりません"), std::string::npos)
        << outcome.details;
  }
}

// A recess the tool cannot come into is named by the contour the run cuts,
// as every other message of the run names it (the drawn curve's number,
// 601 in the corpus), and by its elements' places in that contour.
// gen-047299: a boss's notch 5.6 wide under Ø10, its three sides the
// contour's first three elements as the table holds them; the entry's
// choice of element marked a copy of the range first, and the message
// named "輪郭 No.0 の 1 番目".
TEST_F(ClosedContourRoadTest, ARecessTheToolCannotComeIntoIsNamedByItsContour) {
  const CorpusOutcome outcome = RunCorpusJob(MakeJob(KeptJob("gen-047299")));
  if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
  EXPECT_TRUE(outcome.verdicts.empty()) << outcome.details;
  EXPECT_NE(outcome.details.find("＊＊＊ 口が工具より狭い凹み：輪郭 No.601 の 1 番目から 3 番目の要素は加工されません ＊＊＊"),
            std::string::npos)
      << outcome.details;
}

// A job cut within its walls that names `recess` as a recess the tool
// cannot enter and is marked incomplete, or, with nullptr, names no recess
// and is complete.
void ExpectCutWithRecessNamed(const CorpusOutcome& outcome, const char* recess) {
  EXPECT_TRUE(outcome.verdicts.empty()) << outcome.details;
  const bool incomplete = outcome.details.find("ＮＣデータは未完成です") != std::string::npos;
  if (recess != nullptr) {
    EXPECT_NE(outcome.details.find(recess), std::string::npos) << outcome.details;
    EXPECT_TRUE(incomplete) << outcome.details;
  } else {
    EXPECT_EQ(outcome.details.find("口が工具より狭い凹み"), std::string::npos) << outcome.details;
    EXPECT_FALSE(incomplete) << outcome.details;
  }
}

// Every part of a pocket whose walls the tool cannot come to is named and
// the program marked incomplete, the rest cut: the part between an
// island's R4.07 round and its 6.0 neck, and a slot 9.83 wide beside the
// neck, a lobe narrower than the tool off a pocket's side (an R6.27 round
// and the side before it), the two chambers 15.5 high behind corridors
// 9.98 wide under Ø16, a side whose path lies past a neck 0.0025 narrower
// than the tool. Where the tool leaves no more than an inside corner
// leaves (less than the square of its radius behind the mouth), nothing is
// named and the program is complete: a 0.5 side consumed beside the
// two-axis check's bridge, an R5.26 round in three arcs, a side at a
// slot's foot reached between the slot's sides, a side reached only at its
// corner with the side before it.
TEST_F(ClosedContourRoadTest, APocketsPartTheToolCannotGetIntoFromWhereItComesDownIsNamed) {
  struct Case {
    const char* shape;
    const char* recess;  // the recess line, or nullptr: complete, nothing named
  };
  const Case cases[] = {
      {"gen-032916", "＊＊＊ 口が工具より狭い凹み：輪郭 No.601 の 11 番目から 12 番目の要素は加工されません ＊＊＊"},
      {"gen-002596", nullptr},
      {"gen-002709", "＊＊＊ 口が工具より狭い凹み：輪郭 No.601 の 6 番目から 7 番目の要素は加工されません ＊＊＊"},
      {"gen-010412", nullptr},
      {"gen-017063", "＊＊＊ 口が工具より狭い凹み：輪郭 No.601 の 3 番目から 7 番目の要素は加工されません ＊＊＊\n"
                     "＊＊＊ 口が工具より狭い凹み：輪郭 No.601 の 13 番目から 14 番目の要素は加工されません ＊＊＊"},
      {"gen-082965", nullptr},
      {"gen-078494", nullptr},
      {"gen-198631", "＊＊＊ 口が工具より狭い凹み：輪郭 No.601 の 6 番目の要素は加工されません ＊＊＊"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const CorpusOutcome outcome = RunCorpusJob(MakeJob(KeptJob(c.shape)));
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    ExpectCutWithRecessNamed(outcome, c.recess);
  }
}

// A boss's recess whose end is one side lying along the chord between its
// neighbours' ends closes no loop with that chord; the mouth the tool meets
// is where it stands against both walls. a slot under an R11.0 crown 9.99
// below the side over it, under Ø10, its end side the 13th element; taken
// for no recess, the walk went in on the arc's path into the side's wall,
// error 2069. A step of a boss at an inside corner is no recess, though the
// tool never touches its wall but at its outside end: the program is
// complete and names nothing.
TEST_F(ClosedContourRoadTest, ABossRecessEndedByOneSideIsNamedAndAStepIsNot) {
  using testsupport::DrawnLine;
  const auto step = [](double height) {
    return JobRecipe{.shape = "boss-step",
                     .contour = {DrawnLine(0, 0, 50, 0), DrawnLine(50, 0, 50, height),
                                 DrawnLine(50, height, 100, height), DrawnLine(100, height, 100, 100),
                                 DrawnLine(100, 100, 0, 100), DrawnLine(0, 100, 0, 0)},
                     .reversed = true,
                     .entry = "corner",
                     .tool = 10};
  };
  struct Case {
    const char* name;
    JobRecipe recipe;
    const char* recess;  // the recess line, or nullptr: complete, nothing named
  };
  const Case cases[] = {
      {"gen-157425", KeptJob("gen-157425"), "＊＊＊ 口が工具より狭い凹み：輪郭 No.601 の 13 番目の要素は加工されません ＊＊＊"},
      {"a 1.0 step", step(1.0), nullptr},
      {"a 4.0 step", step(4.0), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CorpusOutcome outcome = RunCorpusJob(MakeJob(c.recipe));
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    ExpectCutWithRecessNamed(outcome, c.recess);
  }
}

// A circle of R49.5 drawn as one arc of 359.97 degrees closed by a chord
// 0.0255 long at its bottom, cut inside and outside with a Ø10 or Ø40 tool
// from the middle of the arc or from the chord's corner: the tool fits
// everywhere along it, and the whole wall is to be cut, as it is when the
// circle is drawn as two half arcs. The chord's path misses the arc's path
// circle by less than the engine's rounding: inside it crosses that circle
// twice 0.024 apart, outside it passes 1.6e-6 inside it, and taken for a
// touch the join put the arc's end at the foot between, where the tool
// already stood, so that the walk ran the arc's path a few thousandths
// round, or half round, and six of the eight jobs left 150 to 310 of the
// wall uncut in programs that called themselves complete. The joins are
// the offset core's: the crossing its curve of tool centres takes, or the
// round about the drawn joint it goes.
TEST_F(ClosedContourRoadTest, ANearFullArcClosedByAShortChordIsCutAllRound) {
  using testsupport::DrawnArc, testsupport::DrawnLine;
  constexpr double kRadius = 49.5, kChord = 0.0255;
  const double halfGap = std::asin(kChord / 2 / kRadius);
  const double x = kRadius * std::sin(halfGap), y = -kRadius * std::cos(halfGap);
  const Contour nearFull = {DrawnArc(x, y, -x, y, 0, 0, kRadius), DrawnLine(-x, y, x, y)};
  for (const double tool : {10.0, 40.0}) {
    for (const bool outside : {false, true}) {
      for (const char* entry : {"mid", "corner"}) {
        const JobRecipe recipe{
            .shape = "near-full-arc", .contour = nearFull, .reversed = outside, .entry = entry, .tool = tool};
        SCOPED_TRACE(MakeJob(recipe).name);
        const CorpusOutcome outcome = RunCorpusJob(MakeJob(recipe));
        if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
        EXPECT_TRUE(outcome.verdicts.empty()) << outcome.details;
        EXPECT_EQ(outcome.details.find("ＮＣデータは未完成です"), std::string::npos) << outcome.details;
      }
    }
  }
}

class ContourSoak : public ContourCorpusTest {};

// KELTO_CONTOUR_SOAK="FIRST COUNT" runs the generated jobs of the seeds
// FIRST to FIRST + COUNT - 1 and writes every one that fails, with what was
// seen and its recipe ready to paste into KeptJobs, to
// KELTO_CONTOUR_SOAK_REPORT (standard output without it). While a job
// runs its recipe stands in <report>.running, so a job that crashes the
// run is named there. With KELTO_CONTOUR_SOAK_NC=DIR the NC program of
// every failing job is kept as DIR/<shape>.nc, to read beside the report.
TEST_F(ContourSoak, WritesEveryFailingJobOfItsSeeds) {
  const char* soak = std::getenv("KELTO_CONTOUR_SOAK");
  if (soak == nullptr) GTEST_SKIP() << "KELTO_CONTOUR_SOAK=\"FIRST COUNT\" names the seeds";
  std::istringstream words(soak);
  std::uint64_t first = 0, count = 0;
  ASSERT_TRUE(words >> first >> count) << "KELTO_CONTOUR_SOAK=\"" << soak << "\" is no \"FIRST COUNT\"";
  const char* reportPath = std::getenv("KELTO_CONTOUR_SOAK_REPORT");
  std::ofstream file;
  if (reportPath != nullptr) file.open(reportPath);
  std::ostream& report = reportPath != nullptr ? static_cast<std::ostream&>(file) : std::cout;
  const std::string running = reportPath != nullptr ? std::string(reportPath) + ".running" : std::string();
  const char* ncDir = std::getenv("KELTO_CONTOUR_SOAK_NC");
  std::vector<std::string> problems;
  const auto known = ReadKnownFailures(KnownFailuresTable(), problems);
  for (std::uint64_t seed = first; seed < first + count; ++seed) {
    const JobRecipe recipe = GenerateRecipe(seed);
    if (!running.empty()) std::ofstream(running) << RecipeFixture(recipe);
    const CorpusJob job = MakeJob(recipe);
    const CorpusOutcome outcome = RunCorpusJob(job);
    if (!outcome.ran) GTEST_SKIP() << "rs274 is not installed";
    report << "RAN " << job.name << "\n";
    if (outcome.verdicts.empty()) continue;
    const auto entry = known.find(job.name);
    const bool listed = entry != known.end() && entry->second == outcome.verdicts;
    report << "FAILED " << job.name << " " << Join(outcome.verdicts) << (listed ? " (listed)" : "") << "\n"
           << Commented(outcome.details) << RecipeFixture(recipe) << std::flush;
    if (ncDir != nullptr) {
      std::filesystem::create_directories(ncDir);
      std::ofstream(std::filesystem::path(ncDir) / (recipe.shape + ".nc"), std::ios::binary)
          << testsupport::ReadFileBytes(home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC");
    }
  }
  if (!running.empty()) std::filesystem::remove(running);
}

}  // namespace
}  // namespace dorn::test
