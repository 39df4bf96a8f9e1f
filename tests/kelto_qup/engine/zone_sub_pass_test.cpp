// The area cut's sub-pass: its crossing table, the pairing of crossings,
// the feeds of its pieces and its refusals.
#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

class ZoneSubPassTest : public EngineCoreTest {
 protected:
  ZoneSubPassWords& zone() { return run.core.zone; }
  void SetRow(int row, std::array<double, 2> a, std::array<double, 2> b, int indexA = 5, int indexB = 6) {
    ZoneCrossing& r = zone().CrossingTable[static_cast<std::size_t>(row)];
    r.IndexA = indexA;
    r.PointA = a;
    r.IndexB = indexB;
    r.PointB = b;
  }
};

// The partner of a crossing is the nearest B crossing; of two at the same
// distance the one stored first; "none" when every B side is used, also
// when the table holds more rows than the count passed.
TEST_F(ZoneSubPassTest, ThePartnerIsTheNearestBCrossingAndNoneIsSaidAsSuch) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> b;  // B points of rows 1..n
    std::vector<int> usedB;                // rows whose B side is used
    int expected;
  };
  const std::vector<Case> cases = {
      {"nearest", {{10, 0}, {4, 3}, {7, 0}}, {}, 2},
      {"tie keeps the earlier", {{10, 0}, {0, 5}, {5, 0}}, {}, 2},
      {"used sides are passed over", {{10, 0}, {4, 3}, {7, 0}}, {2}, 3},
      {"every side used", {{10, 0}, {4, 3}}, {1, 2}, kZoneNoEntry},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (ZoneCrossing& r : zone().CrossingTable) r = ZoneCrossing{};
    SetRow(1, {0, 0}, {0, 0});
    for (std::size_t i = 0; i < k.b.size(); ++i) {
      zone().CrossingTable[i + 1].IndexB = 6;
      zone().CrossingTable[i + 1].PointB = k.b[i];
    }
    zone().CrossingTable[1].IndexA = 5;
    zone().CrossingTable[1].PointA = {0, 0};
    for (const int used : k.usedB) zone().CrossingTable[static_cast<std::size_t>(used)].IndexB = kZoneNoEntry;
    EXPECT_EQ(run.NearestCrossingTo(1, static_cast<int>(k.b.size()) + 1), k.expected);
  }
  // A row past the count passed is searched too: the count of B rows may be
  // smaller than the row that pairs.
  for (ZoneCrossing& r : zone().CrossingTable) r = ZoneCrossing{};
  SetRow(1, {0, 0}, {50, 0});
  SetRow(30, {99, 0}, {1, 0});
  EXPECT_EQ(run.NearestCrossingTo(1, 2), 30);
}

// The crossing ahead nearest to the tool is taken (of two at one distance
// the one stored first); a used row or one behind the tool is not; walking
// the other way, "ahead" turns round. The tool is sent to it along the line.
TEST_F(ZoneSubPassTest, TheNearestUnusedCrossingAheadIsTakenFirstStoredOnATie) {
  struct Case {
    const char* name;
    int step;
    std::vector<int> used;
    int expected;
  };
  const std::vector<Case> cases = {
      {"tie keeps the earlier", 1, {}, 2},
      {"used rows are passed over", 1, {2, 3}, 5},
      {"walking back", -1, {}, 1},
      {"nothing ahead", -1, {1}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    run.engine.contour.LastCommandPoint = {0.0, 0.0};
    run.PassFrame() = NcElement{};
    run.PassFrame().d2 = 1.0;
    for (ZoneCrossing& r : zone().CrossingTable) r = ZoneCrossing{};
    SetRow(1, {-5, 0}, {0, 0});
    SetRow(2, {10, 0}, {0, 0});
    SetRow(3, {0, 10}, {0, 0});   // square to the line: not ahead
    SetRow(4, {6, 8}, {0, 0});    // as far as row 2, stored later
    SetRow(5, {20, 1}, {0, 0});
    for (const int used : k.used) zone().CrossingTable[static_cast<std::size_t>(used)].IndexA = kZoneNoEntry;
    if (k.step == 1 && k.used.size() == 2) zone().CrossingTable[4].IndexA = kZoneNoEntry;
    run.AbortFlag = 0;
    EXPECT_EQ(run.NearestCrossingAhead(k.step, 6), k.expected);
    if (k.expected != 0) {
      const auto& a = zone().CrossingTable[static_cast<std::size_t>(k.expected)].PointA;
      EXPECT_EQ(run.R1.d4, a[0]);
      EXPECT_EQ(run.R1.d5, a[1]);
    }
  }
}

// The moves along a pass line run at the contour feed, every second one
// at the command's percentage of it; a percentage of 0 reduces nothing
// (read as written it cut every second piece at feed 0). The contour
// pieces run at the pass feed.
TEST_F(ZoneSubPassTest, EverySecondMoveAlongAPassLineRunsAtThePercentageAndZeroMeansNone) {
  struct Case {
    int percent;
    std::vector<int> kinds;
    std::vector<double> feeds;
  };
  const std::vector<Case> cases = {
      {70, {400, 400, 400, 400}, {500, 350, 500, 350}},
      {0, {400, 400, 400}, {500, 500, 500}},
      {70, {400, 101, 400, 122}, {500, 300, 350, 300}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.percent);
    run.engine.contour.SectionCommand.d7 = 500.0;
    zone().ContourFeed = 500.0;
    zone().PassFeed = 300.0;
    zone().FeedReduction = k.percent;
    zone().PieceCounter = 0;
    for (std::size_t i = 0; i < k.kinds.size(); ++i) {
      run.AbortFlag = 0;
      run.R0 = NcElement{};
      run.R0.code = 0x1200;
      run.R0.d2 = 1.0;
      run.R0.d4 = run.R0.d6 = run.engine.contour.LastCommandPoint[0] + 1.0;
      run.RunZoneContourPiece(k.kinds[i]);
      EXPECT_DOUBLE_EQ(run.FeedElementD7(), k.feeds[i]) << i;
    }
  }
}

// A step-over the pass lines cannot advance by is refused.
TEST_F(ZoneSubPassTest, AStepOverBelowAThousandthIsNotUsable) {
  EXPECT_FALSE(RunContext::ZonePitchUsable(0.0));
  EXPECT_FALSE(RunContext::ZonePitchUsable(0.0009));
  EXPECT_FALSE(RunContext::ZonePitchUsable(-0.0009));
  EXPECT_FALSE(RunContext::ZonePitchUsable(std::nan("")));
  EXPECT_TRUE(RunContext::ZonePitchUsable(0.001));
  EXPECT_TRUE(RunContext::ZonePitchUsable(-4.0));
}

// A zone range of two elements is run on three copies behind the table's
// elements: the start, the end, and the start again with the end's flags,
// at the count + 3 .. 5, the count raised by 6. A table too full to take
// them grows first; where it cannot grow the run stops with the memory box
// before anything is written, never skipping the copies or writing past
// the slots. (The range here, a line and a point, encloses nothing: the run
// stops with the zone's error after the copies, and the test looks at them.)
TEST_F(ZoneSubPassTest, ATwoElementRangeRunsOnCopiesWrittenBehindTheTableOnlyAfterItGrows) {
  struct Case {
    const char* name;
    int count;     // elements in use when the sub-pass starts
    int capacity;  // slots the table holds
    bool grows;    // the copies are written
  };
  const Case cases[] = {
      {"room", 20, 40, true},
      {"full: grows", 20, 24, true},
      {"at the limit: refused", ElementTable::kMaxCapacity - 7, ElementTable::kMaxCapacity - 4, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    host.errorBoxes.clear();
    run.AbortFlag = 0;
    run.elements.Clear();
    ASSERT_TRUE(run.elements.Grow(k.capacity));
    const int first = k.count - 2, last = k.count - 1;
    run.elements[first].code = 0x1200;
    run.elements[first].d2 = 1.0;
    run.elements[first].d4 = 100.0;
    run.elements[first].flags = 0x10;
    run.elements[last].code = 0x1100;
    run.elements[last].d4 = run.elements[last].d6 = 100.0;
    run.elements[last].flags = 0x20;
    run.elements.ElementCount = k.count;
    SetRange(first, last, 5.0);
    run.R2.code = 0x7180;
    run.R1 = run.elements[first];
    run.core.loop.CommandValue3 = 4.0;
    run.ContourSubPass();
    EXPECT_NE(run.AbortFlag, 0);
    if (!k.grows) {
      EXPECT_EQ(run.elements.ElementCount, k.count);
      EXPECT_EQ(run.elements.Capacity(), k.capacity);
      ASSERT_FALSE(host.errorBoxes.empty());
      EXPECT_NE(host.errorBoxes.front().find("MEMORY_Over"), std::string::npos) << host.errorBoxes.front();
      continue;
    }
    ASSERT_EQ(run.elements.ElementCount, k.count + 6);
    ASSERT_GE(run.elements.Capacity(), k.count + 6);
    EXPECT_EQ(run.elements[k.count + 3].code, 0x1200);
    EXPECT_EQ(run.elements[k.count + 3].flags & 0xFF, 0x10);
    EXPECT_EQ(run.elements[k.count + 4].code, 0x1100);
    EXPECT_EQ(run.elements[k.count + 5].code, 0x1200);
    EXPECT_EQ(run.elements[k.count + 5].flags & 0xFF, 0x20);
    EXPECT_TRUE(ErrorShown(31)) << (host.errorBoxes.empty() ? "no box" : host.errorBoxes.front());
  }
}

}  // namespace
}  // namespace qup::testing
