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

// The time of the program's moves: feed moves at the F word in force,
// rapids at the rapid rate; the F words read from the program's lines.
double TimeOfMoves(const SurfaceOutcome& out) {
  std::vector<std::string> lines;
  std::istringstream text(out.nc);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  double feed = 0.0, seconds = 0.0;
  int lastLine = 0;
  for (const CanonMove& m : out.moves) {
    for (int l = lastLine + 1; l <= m.line && l <= static_cast<int>(lines.size()); ++l) {
      const std::size_t at = lines[static_cast<std::size_t>(l - 1)].find('F');
      if (at != std::string::npos) feed = std::stod(lines[static_cast<std::size_t>(l - 1)].substr(at + 1));
    }
    lastLine = m.line;
    const double length = std::sqrt((m.x - m.fromX) * (m.x - m.fromX) + (m.y - m.fromY) * (m.y - m.fromY) +
                                    (m.z - m.fromZ) * (m.z - m.fromZ));
    seconds += length * 60.0 / (m.kind == CanonMove::Kind::kTraverse ? out.rapidRate : feed);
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

}  // namespace
}  // namespace dorn::test
