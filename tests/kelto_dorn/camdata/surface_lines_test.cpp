// How a model pass enters and links its lines, read back from the program
// rs274 made of it: one-way lines each entered from the approach distance
// above their first point (not fed down from the clearance level), back and
// forth machined once, and the predicted time the time of the moves written.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kelto_dorn/camdata/surface_corpus.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

using testsupport::CanonMove;

// The approach comes down this far onto each line (the corpus's definition).
constexpr double kApproach = 5.0;

class SurfaceLinesTest : public SurfaceCorpusTest {};

// A level plane 20 x 16 at Z 0 under a ball R2, lines 4 apart (beyond the
// 2.5 steps of 1 within which a line is linked to the last).
SurfaceJob LevelPlane(bool thereAndBack) {
  SurfaceJob j;
  j.name = thereAndBack ? "level-plane-back-and-forth" : "level-plane-one-way";
  j.shape = SurfaceShape::kPlane;
  j.size = 20.0;
  j.height = 16.0;
  j.second = 0.0;
  j.toolRadius = 2.0;
  j.corner = 2.0;
  j.pitch = 4.0;
  j.step = 1.0;
  j.thereAndBack = thereAndBack;
  return j;
}

// The F word in force at each of the program's moves, read from its lines.
std::vector<double> FeedsOfMoves(const SurfaceOutcome& out) {
  std::vector<std::string> lines;
  std::istringstream text(out.nc);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  std::vector<double> feeds;
  double feed = 0.0;
  int lastLine = 0;
  for (const CanonMove& m : out.moves) {
    for (int l = lastLine + 1; l <= m.line && l <= static_cast<int>(lines.size()); ++l) {
      const std::size_t at = lines[static_cast<std::size_t>(l - 1)].find('F');
      if (at != std::string::npos) feed = std::stod(lines[static_cast<std::size_t>(l - 1)].substr(at + 1));
    }
    lastLine = m.line;
    feeds.push_back(feed);
  }
  return feeds;
}

// The time of the program's moves: feed moves at the F word in force,
// rapids at the rapid rate.
double TimeOfMoves(const SurfaceOutcome& out) {
  const std::vector<double> feeds = FeedsOfMoves(out);
  double seconds = 0.0;
  for (std::size_t i = 0; i < out.moves.size(); ++i) {
    const CanonMove& m = out.moves[i];
    const double length = std::sqrt((m.x - m.fromX) * (m.x - m.fromX) + (m.y - m.fromY) * (m.y - m.fromY) +
                                    (m.z - m.fromZ) * (m.z - m.fromZ));
    seconds += length * 60.0 / (m.kind == CanonMove::Kind::kTraverse ? out.rapidRate : feeds[i]);
  }
  return seconds;
}

TEST_F(SurfaceLinesTest, EachOneWayLineIsEnteredFromTheApproachDistanceAndTimedAsWritten) {
  const SurfaceOutcome out = RunSurfaceJob(LevelPlane(false));
  if (!out.ran) GTEST_SKIP() << "rs274 is not installed";
  ASSERT_TRUE(out.verdicts.empty()) << out.details;
  // Five lines (Y 0, 4, 8, 12, 16), each cut along X 0 .. 20 at Z 0 and
  // entered by a feed move down the approach distance, straight onto its
  // start; no feed move comes down farther, or goes up.
  int lines = 0;
  for (std::size_t i = 0; i < out.moves.size(); ++i) {
    const CanonMove& m = out.moves[i];
    if (m.kind != CanonMove::Kind::kFeed) continue;
    const bool vertical = std::hypot(m.x - m.fromX, m.y - m.fromY) < 1e-9;
    if (!vertical) continue;
    EXPECT_LT(m.z, m.fromZ) << "a feed move up at NC line " << m.line << "\n" << out.nc;
    EXPECT_NEAR(m.fromZ - m.z, kApproach, 1e-6) << "NC line " << m.line << "\n" << out.nc;
    ASSERT_GT(i, 0u);
    EXPECT_EQ(out.moves[i - 1].kind, CanonMove::Kind::kTraverse) << "NC line " << m.line;
    EXPECT_NEAR(m.z, 0.0, 1e-6);
    EXPECT_NEAR(m.y, 4.0 * lines, 1e-6);
    ++lines;
  }
  EXPECT_EQ(lines, 5) << out.nc;
  // The run's time is the time of its moves, and the tool change.
  EXPECT_NEAR(out.predictedSeconds, TimeOfMoves(out) + out.toolChangeSeconds, 0.01 * out.predictedSeconds) << out.nc;
}

TEST_F(SurfaceLinesTest, BackAndForthCutsEachLineOnce) {
  const SurfaceOutcome out = RunSurfaceJob(LevelPlane(true));
  if (!out.ran) GTEST_SKIP() << "rs274 is not installed";
  ASSERT_TRUE(out.verdicts.empty()) << out.details;
  // The feed moves at Z 0 along X: five lines, one pass each, the tool
  // coming down once.
  double along = 0.0;
  int descents = 0;
  for (const CanonMove& m : out.moves) {
    if (m.kind != CanonMove::Kind::kFeed) continue;
    if (std::fabs(m.z) < 1e-6 && std::fabs(m.fromZ) < 1e-6) along += std::fabs(m.x - m.fromX);
    if (m.z < m.fromZ - 1e-6) ++descents;
  }
  EXPECT_NEAR(along, 5 * 20.0, 1e-6) << out.nc;
  EXPECT_EQ(descents, 1) << out.nc;
}

// The pick feed (the model's ピック送りＦ, the 3-axis section traverse's
// ピッチ送りＦ) feeds the moves that take the tool along the surface from
// one line's end onto the next line's start; the lines keep the tool's feed
// (800), and without a pick feed the links do too. A model's lines run
// along X (the guide), linked across in Y; the 3-axis section traverse's run
// across the section (Y) at stations along X, linked along X.
TEST_F(SurfaceLinesTest, ThePickFeedFeedsTheMovesFromOneLineOntoTheNext) {
  struct Case {
    const char* what;
    SurfaceJob job;
    bool linesAlongX;
    double linkFeed;
    int links;
  };
  SurfaceJob model = LevelPlane(true);
  model.pickFeed = 150.0;
  SurfaceJob modelWithout = LevelPlane(true);
  SurfaceJob threeAxis = LevelPlane(true);
  threeAxis.name = "level-plane-three-axis-back-and-forth";
  threeAxis.threeAxis = true;
  threeAxis.step = 4.0;
  threeAxis.division = 10.0;
  threeAxis.pickFeed = 240.0;
  SurfaceJob threeAxisWithout = threeAxis;
  threeAxisWithout.pickFeed = 0.0;
  const Case cases[] = {
      {"model, pick feed 150", model, true, 150.0, 4},
      {"model, no pick feed", modelWithout, true, 800.0, 4},
      {"3-axis section traverse, pitch feed 240", threeAxis, false, 240.0, 5},
      {"3-axis section traverse, no pitch feed", threeAxisWithout, false, 800.0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SurfaceOutcome out = RunSurfaceJob(c.job);
    if (!out.ran) GTEST_SKIP() << "rs274 is not installed";
    ASSERT_TRUE(out.verdicts.empty()) << out.details;
    const std::vector<double> feeds = FeedsOfMoves(out);
    int lineMoves = 0, links = 0;
    for (std::size_t i = 0; i < out.moves.size(); ++i) {
      const CanonMove& m = out.moves[i];
      if (m.kind != CanonMove::Kind::kFeed || std::fabs(m.z) > 1e-6 || std::fabs(m.fromZ) > 1e-6) continue;
      const double dx = std::fabs(m.x - m.fromX), dy = std::fabs(m.y - m.fromY);
      if (dx < 1e-9 && dy < 1e-9) continue;
      const bool alongLine = c.linesAlongX ? dy < 1e-9 : dx < 1e-9;
      if (alongLine) {
        ++lineMoves;
        EXPECT_EQ(feeds[i], 800.0) << "a line's move at NC line " << m.line << "\n" << out.nc;
      } else {
        ++links;
        EXPECT_EQ(feeds[i], c.linkFeed) << "a link at NC line " << m.line << "\n" << out.nc;
      }
    }
    EXPECT_GT(lineMoves, 0) << out.nc;
    EXPECT_EQ(links, c.links) << out.nc;
    EXPECT_NEAR(out.predictedSeconds, TimeOfMoves(out) + out.toolChangeSeconds, 0.01 * out.predictedSeconds)
        << out.nc;
  }
}

}  // namespace
}  // namespace dorn::test
