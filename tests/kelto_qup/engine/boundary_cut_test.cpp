// The straight pass across boundary contours: the crossings of one pass
// collected into segments (pieces paired nearest first, pieces that meet
// joined into none, rows without an end dropped, no row beyond the table),
// the pen a segment is drawn with, and passes that cross nothing.
#include <algorithm>
#include <cmath>

#include "kelto_qup/engine/boundary_cut.h"
#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

TEST(BoundaryPenTest, TheCycleNeverLandsOnTheBackgroundOrZero) {
  struct Case {
    int base, tool, background, pen;
  };
  const Case cases[] = {
      {3, 21, 0, 22},  // (3 + 21) mod 24 = 0
      {0, 5, 0, 5},
      {2, 4, 6, 5},    // on the background's pen
      {1, 23, 7, 24},  // wraps to 0
      {0, 30, 0, 30},  // 6 after the wrap
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoundaryPen(c.base, c.tool, c.background), c.pen) << c.base << " + T" << c.tool;
  }
}

TEST(CrossingRowsTest, RowsWithoutAnEndAreDroppedAndTheRestMoveUp) {
  std::array<CrossingRow, BoundaryCutWords::kRows> rows{};
  for (int i = 0; i < 5; ++i) {
    rows[static_cast<std::size_t>(i)].owner = 10 + i;
    rows[static_cast<std::size_t>(i)].endX = i;
  }
  rows[1].endX = CrossingRow::kUnsetEnd;
  rows[3].endX = CrossingRow::kUnsetEnd;
  ASSERT_EQ(RemoveUnsetRows(rows, 5), 3);
  EXPECT_EQ(rows[0].owner, 10);
  EXPECT_EQ(rows[1].owner, 12);
  EXPECT_EQ(rows[2].owner, 14);
  EXPECT_EQ(rows[3].owner, 0);
  EXPECT_EQ(rows[4].owner, 0);
}

class BoundaryCutTest : public EngineCoreTest {
 protected:
  // Scratch pieces of boundary `owner` from (sx, sy) to (ex, ey) behind a
  // table of `count` records.
  void Pieces(const std::vector<std::array<double, 4>>& pieces, int owner = 7) {
    table.Point(0, 0);
    LoadTable();
    BoundaryCutWords& b = run.core.boundary;
    b.ScratchBase = run.elements.ElementCount + 10;
    b.ScratchReady = 0;
    ASSERT_EQ(run.ReadyScratchPieces(static_cast<int>(pieces.size())), 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      NcElement& p = run.elements[b.ScratchBase + static_cast<int>(i)];
      p.code = owner;
      p.flags = 3;
      p.d4 = pieces[i][0];
      p.d5 = pieces[i][1];
      p.d6 = pieces[i][2];
      p.d7 = pieces[i][3];
    }
  }
  // Pairs the pieces into rows as the collection does.
  int Pair(int count) {
    BoundaryCutWords& b = run.core.boundary;
    int rows = 0;
    for (;;) {
      run.FindNearestPieces(b.ScratchBase, b.ScratchBase + count);
      if (run.ElementIndex == 0 || b.SecondIndex == 0) return rows;
      rows = run.AddCrossingSegment(rows);
      if (rows == kStopRun) return rows;
    }
  }
};

// A pass across two boundaries from the reference point (0, 0): the rows
// run from each entry to the exit nearest, nearest first; a crossing that
// touches (entry and exit within 0.00005) makes no row.
TEST_F(BoundaryCutTest, PiecesPairIntoSegmentsNearestFirst) {
  Pieces({{30, 0, 40, 0}, {10, 0, 20, 0}, {50, 0, 50.00001, 0}});
  ASSERT_EQ(Pair(3), 2);
  const auto& rows = run.core.boundary.CrossingTable;
  EXPECT_EQ(rows[0].startX, 10.0);
  EXPECT_EQ(rows[0].endX, 20.0);
  EXPECT_EQ(rows[0].owner, 7);
  EXPECT_EQ(rows[0].rangeElement, 3);
  EXPECT_EQ(rows[1].startX, 30.0);
  EXPECT_EQ(rows[1].endX, 40.0);
  EXPECT_EQ(rows[2].owner, 0);
}

// More crossings than the table has rows: the run stops with its error
// instead of dropping one.
TEST_F(BoundaryCutTest, APastTheLastRowStopsTheRun) {
  std::vector<std::array<double, 4>> pieces;
  for (int i = 0; i < BoundaryCutWords::kRows + 1; ++i) {
    pieces.push_back({2.0 * i, 0.0, 2.0 * i + 1.0, 0.0});
  }
  Pieces(pieces);
  EXPECT_EQ(Pair(static_cast<int>(pieces.size())), kStopRun);
  EXPECT_TRUE(ErrorShown(kErrorBoundaryCrossings));
  EXPECT_EQ(run.core.boundary.CrossingTable.back().startX, 2.0 * (BoundaryCutWords::kRows - 1));
}

// The table grows before every batch of pieces: the pieces of later
// boundaries never land past its end.
TEST_F(BoundaryCutTest, TheScratchGrowsBeforeEachBatch) {
  Pieces({});
  BoundaryCutWords& b = run.core.boundary;
  for (const int needed : {1, 16, 17, 40, 100}) {
    ASSERT_EQ(run.ReadyScratchPieces(needed), 0);
    EXPECT_GE(run.elements.Capacity(), b.ScratchBase + needed);
    EXPECT_TRUE(run.elements[b.ScratchBase + needed - 1].d4 == BoundaryCutWords::kUnsetPoint);
  }
}

TEST_F(BoundaryCutTest, ACrossingBehindThePassIsNotTaken) {
  struct Case {
    double x, y;
    int result;
  };
  // The pass from (0, 0) to (10, 0).
  const Case cases[] = {{5, 0, 0}, {0, 0, 0}, {10, 0, 0}, {-1, 0, 300}, {11, 0, 300}};
  for (const Case& c : cases) {
    run.R0.d4 = c.x;
    run.R0.d5 = c.y;
    EXPECT_EQ(run.CheckAhead(0, 0, 10, 0), c.result) << c.x;
  }
}

// No boundary, an arc, or a pass too short to cross anything: nothing is
// cut and the registers stay as they were.
TEST_F(BoundaryCutTest, APassThatCrossesNothingWritesNothing) {
  table.Point(0, 0);
  const int line = table.Line(0, 0, 50, 0);
  LoadTable();
  struct Case {
    const char* what;
    double radius, x;
  };
  for (const Case& c : {Case{"empty list", 0.0, 50.0}, Case{"arc", 10.0, 50.0}, Case{"short", 0.0, 0.001}}) {
    SCOPED_TRACE(c.what);
    run.job.MarkList.fill(0);
    run.core.ReferencePoint = {0.0, 0.0};
    run.R0 = run.elements[line];
    run.R0.d1 = c.radius;
    run.R0.d4 = c.x;
    const NcElement kept = run.R0;
    EXPECT_EQ(run.CalcContourPath(), 0);
    EXPECT_EQ(run.R0.d4, kept.d4);
    EXPECT_EQ(run.registers.RegisterStackDepth, 0);
    EXPECT_TRUE(host.errorBoxes.empty());
  }
}

// Passes from x -20 across squares of side 40 (OMIT figures left out down
// to Z 0) at Z -5 with a tool of radius 5: each square's crossings pair into
// one segment from where the pass meets its offset to where it leaves it,
// whichever way the square is drawn; the tool goes round each square once at
// its offset, up to Z 0 at the segment's start, over it and down at its end.
// A pass along a square's top or bottom side meets the offset where a side's
// offset joins its corner's: the two elements' crossings there are one. Three
// squares grow the scratch behind a table that has no room for them (the
// sanitizer catches a piece written past it).
TEST_F(BoundaryCutTest, APassAcrossSquaresGoesRoundAndOverEachAtItsOffset) {
  struct Case {
    const char* what;
    std::vector<double> squares;  // the left sides' X
    bool clockwise;
    double y = 20.0;  // the pass's
  };
  const Case cases[] = {
      {"one counter-clockwise", {0.0}, false},
      {"one clockwise", {0.0}, true},
      {"three", {0.0, 60.0, 120.0}, false},
      {"along the top side", {0.0}, false, 40.0},
      {"along the bottom side, clockwise", {0.0}, true, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table = ElementBuilder{};
    host = RecordingHost{};
    table.Point(0, 0);
    std::vector<int> boundaries;
    for (const double x : c.squares) {
      std::vector<std::array<double, 2>> corners = {{x, 0}, {x + 40, 0}, {x + 40, 40}, {x, 40}, {x, 0}};
      if (c.clockwise) std::reverse(corners.begin(), corners.end());
      const int first = static_cast<int>(table.records.size());
      for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        table.Line(corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1]);
      }
      boundaries.push_back(first);
    }
    std::vector<int> marks;
    for (const int first : boundaries) {
      const int mark = table.Command(0x8700, first, first + 3);
      table.records[static_cast<std::size_t>(mark)].flags = 0x40;
      marks.push_back(mark);
    }
    LoadTable();
    run.job.MarkList.fill(0);
    for (std::size_t i = 0; i < marks.size(); ++i) run.job.MarkList[i] = marks[i];
    run.job.MarkFlag = 1;
    run.job.ToolRadius = 5.0;
    run.output.OutputSuppress = 64;  // the moves drawn, to be read back
    run.output.Feed = 100.0;
    run.job.CurrentPoint = {-20.0, c.y, -5.0};
    run.engine.contour.LastCommandPoint = {-20.0, c.y};
    run.core.ReferencePoint = {-20.0, c.y};
    run.R0 = NcElement{};
    run.R0.code = 0x1200;
    run.R0.d2 = 1.0;
    run.R0.d4 = c.squares.back() + 60.0;
    run.R0.d5 = c.y;
    host.pathSteps.clear();
    ASSERT_EQ(run.CalcContourPath(), 0) << (host.errorBoxes.empty() ? "" : host.errorBoxes[0]);
    EXPECT_EQ(run.registers.RegisterStackDepth, 0);
    for (std::size_t i = 0; i < c.squares.size(); ++i) {
      const CrossingRow& row = run.core.boundary.CrossingTable[i];
      EXPECT_NEAR(row.startX, c.squares[i] - 5.0, 1e-9) << i;
      EXPECT_NEAR(row.endX, c.squares[i] + 45.0, 1e-9) << i;
      EXPECT_NEAR(row.startY, c.y, 1e-9);
      EXPECT_NEAR(row.endY, c.y, 1e-9);
      EXPECT_NE(run.elements[marks[i]].flags & 0x400, 0) << "gone round";
    }
    // The moves: every point at Z -5 keeps 5 off every square, every point
    // inside one lies at Z 0.
    EXPECT_EQ(run.core.boundary.CrossingTable[c.squares.size()].endX, CrossingRow::kUnsetEnd) << "one segment a square";
    double x = -20.0, y = c.y;
    int down = 0;
    for (const auto& step : host.pathSteps) {
      const double tx = step.move.d4, ty = step.move.d5, z = step.move.d8;
      for (int k = 0; k <= 20; ++k) {
        const double px = x + (tx - x) * k / 20.0, py = y + (ty - y) * k / 20.0;
        for (const double left : c.squares) {
          const double dx = std::max({left - px, 0.0, px - left - 40.0}), dy = std::max({-py, 0.0, py - 40.0});
          const double off = std::hypot(dx, dy);
          if (z < -1.0) {
            EXPECT_GE(off, 5.0 - 1e-9) << px << " " << py;
          }
          if (off == 0.0) {
            EXPECT_NEAR(z, 0.0, 1e-9) << px << " " << py;
          }
        }
      }
      if (z < -1.0 && std::fabs(tx - x) < 1e-9 && std::fabs(ty - y) < 1e-9) ++down;
      x = tx;
      y = ty;
    }
    EXPECT_EQ(down, static_cast<int>(c.squares.size())) << "down again after each square";
    EXPECT_GT(host.pathSteps.size(), 6u * c.squares.size());
  }
}

}  // namespace
}  // namespace qup::testing
