// Contours cut deeper than the tool's down amount (10 above the cut), in
// one pass and in two: no rapid ends below the part's top over material not
// yet cut, and every plunge into the part, the first and those to the later
// passes, is fed at the down feed the definition asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/kelto_dorn/camdata/contour_corpus.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

using testsupport::DrawnArc;
using testsupport::DrawnLine;

// The down feed of a new definition (MachiningDefaults, DOWN_送り).
constexpr double kDownFeed = 80.0;

// The F word in force at each line of the program (0 before the first).
std::map<int, double> FeedAtLines(const std::filesystem::path& nc) {
  std::map<int, double> feeds;
  std::ifstream in(nc);
  double feed = 0.0;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::size_t f = line.find('F');
    if (f != std::string::npos && line.find('(') == std::string::npos) feed = std::atof(line.c_str() + f + 1);
    feeds[number] = feed;
  }
  return feeds;
}

class DeepContourTest : public ContourCorpusTest {
 protected:
  // Runs the job; returns what the check found and, in `plunges`, the
  // feed of every straight plunge below the part's top.
  std::vector<std::string> Run(const CorpusJob& job, std::vector<double>& plunges) {
    const CorpusOutcome outcome = RunCorpusJob(job);
    if (!outcome.ran) return {"rs274 is not installed"};
    const std::filesystem::path nc = home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC";
    const testsupport::MotionCheck motion = testsupport::CheckNcMotion(nc, home());
    const std::map<int, double> feeds = FeedAtLines(nc);
    for (const testsupport::CanonMove& m : motion.moves) {
      const bool plunge = m.kind == testsupport::CanonMove::Kind::kFeed && std::fabs(m.x - m.fromX) < 1e-6 &&
                          std::fabs(m.y - m.fromY) < 1e-6 && m.z < m.fromZ - 0.001 && m.z < 0.0;
      if (plunge) plunges.push_back(feeds.at(m.line));
    }
    std::vector<std::string> seen = outcome.verdicts;
    if (!seen.empty()) seen.push_back(outcome.details);
    return seen;
  }
};

// A 60 x 40 pocket with rounded corners, and a boss of the same outline.
Contour RoundedRectangle() {
  return {DrawnLine(5, 0, 55, 0),       DrawnArc(55, 0, 60, 5, 55, 5, 5),
          DrawnLine(60, 5, 60, 35),     DrawnArc(60, 35, 55, 40, 55, 35, 5),
          DrawnLine(55, 40, 5, 40),     DrawnArc(5, 40, 0, 35, 5, 35, 5),
          DrawnLine(0, 35, 0, 5),       DrawnArc(0, 5, 5, 0, 5, 5, 5)};
}

TEST_F(DeepContourTest, RapidsStayAboveThePartAndPlungesTakeTheDownFeed) {
  struct Case {
    const char* option;
    bool reversed;
    double depth;
  };
  for (const Case& c : {Case{"plain", false, -15.0}, Case{"z-repeat", false, -15.0}, Case{"joint0", true, -15.0},
                        Case{"joint1", false, -24.0}, Case{"plain", true, -10.95}}) {
    JobRecipe recipe;
    recipe.shape = "deep-rounded-rectangle";
    recipe.contour = RoundedRectangle();
    recipe.reversed = c.reversed;
    recipe.option = c.option;
    recipe.depth = c.depth;
    const CorpusJob job = MakeJob(recipe);
    std::vector<double> plunges;
    const std::vector<std::string> seen = Run(job, plunges);
    if (!seen.empty() && seen.front() == "rs274 is not installed") GTEST_SKIP() << seen.front();
    EXPECT_TRUE(seen.empty()) << job.name << ": " << ::testing::PrintToString(seen);
    EXPECT_FALSE(plunges.empty()) << job.name;
    for (double feed : plunges) EXPECT_EQ(feed, kDownFeed) << job.name;
  }
}

}  // namespace
}  // namespace dorn::test
