// The NC-program import end to end: the companion writes the program of a
// square contour through the real road, the import reads it back into the
// drawing, and the figures are rs274's feed moves of the same program, in
// order, joined end to end.
#include <cmath>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/files/text_imports.h"
#include "tests/kelto_dorn/camdata/contour_job_fixture.h"

namespace dorn::test {
namespace {

class NcImportRoundTripTest : public ContourJobTest {};

TEST_F(NcImportRoundTripTest, TheCompanionsSquareProgramImportsAsItsFeedMoves) {
  AddLineCurve(601, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  MachiningDefinition d = PlaneContour(601);
  d.steps[0].contourCentreFlag = 1;
  d.steps[0].zone1X = -10.0;
  d.steps[0].zone2X = -10.0;
  const CheckResult r = RunJob(d);
  if (!ExpectRanClean(r)) GTEST_SKIP() << "rs274 is not installed";

  const int table = 5;
  g_figureTableSelector = table;
  const int before = GetFigureCount(table);
  std::FILE* f = std::fopen((home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  const ImportOutcome outcome = ReadNcProgramFile(f, "HOLE.NC", true);
  std::fclose(f);
  ASSERT_TRUE(outcome.ok) << outcome.message;

  std::vector<CanonMove> feeds;
  for (const CanonMove& m : r.check.moves)
    if (m.kind != CanonMove::Kind::kTraverse && std::hypot(m.x - m.fromX, m.y - m.fromY) > 0.0005) feeds.push_back(m);
  ASSERT_EQ(GetFigureCount(table) - before, static_cast<int>(feeds.size())) << r.nc;
  const FigureTable* t = g_figureStore.Table(table);
  for (std::size_t i = 0; i < feeds.size(); ++i) {
    const FigureRecord& fig = t->slot(before + static_cast<int>(i));
    EXPECT_EQ(fig.kind, feeds[i].kind == CanonMove::Kind::kArc ? kKindArc : kKindLine) << i;
    EXPECT_NEAR(fig.start.x, feeds[i].fromX, 0.001) << i;
    EXPECT_NEAR(fig.start.y, feeds[i].fromY, 0.001) << i;
    EXPECT_NEAR(fig.end.x, feeds[i].x, 0.001) << i;
    EXPECT_NEAR(fig.end.y, feeds[i].y, 0.001) << i;
    if (i > 0) {
      const FigureRecord& previous = t->slot(before + static_cast<int>(i) - 1);
      EXPECT_NEAR(previous.end.x, fig.start.x, 1e-9) << i;
      EXPECT_NEAR(previous.end.y, fig.start.y, 1e-9) << i;
    }
  }
  // The square itself closes: the walk comes back to the corner it reached first.
  const std::vector<CanonMove> cut = CuttingMoves(r.check, -5.0);
  ASSERT_FALSE(cut.empty());
  EXPECT_NEAR(cut.back().x, 0.0, 0.001);
  EXPECT_NEAR(cut.back().y, 0.0, 0.001);
}

}  // namespace
}  // namespace dorn::test
