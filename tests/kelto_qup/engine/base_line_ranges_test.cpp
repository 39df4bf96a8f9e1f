// Base-line ranges and call entries: the framed copies PushCallEntry
// appends, the range test, the closed-range rules of the length
// measurement, the position along a measured range, the mirror about a
// table line and the joint angles of a reference range.
#include <cmath>
#include <vector>

#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

class BaseLineRangesTest : public EngineCoreTest {
 protected:
  const NcElement& At(int i) { return run.elements[i]; }
};

TEST_F(BaseLineRangesTest, OneLineRangeBecomesThreeRecordsThreeThousandEitherSide) {
  const int line = table.Line(10, 5, 40, 5);
  const int command = table.Command(0x3100, line, line);
  LoadTable();
  const int n = run.elements.ElementCount;
  ASSERT_EQ(run.PushCallEntry(1, command), 0);
  EXPECT_EQ(run.elements.ElementCount, n + 3);
  // The line taken through its foot from the origin, (0, 5).
  EXPECT_EQ(At(n).code, 0x1100);
  EXPECT_DOUBLE_EQ(At(n).d4, -3000.0);
  EXPECT_DOUBLE_EQ(At(n).d5, 5.0);
  EXPECT_EQ(At(n + 1).code, 0x1200);
  EXPECT_DOUBLE_EQ(At(n + 1).d4, 3000.0);
  EXPECT_DOUBLE_EQ(At(n + 1).d6, 0.0);
  EXPECT_DOUBLE_EQ(At(n + 1).d7, 5.0);
  EXPECT_EQ(At(n + 2).code, 0x1100);
  EXPECT_DOUBLE_EQ(At(n + 2).d4, 3000.0);
  EXPECT_DOUBLE_EQ(At(n + 2).d5, 5.0);
  const FixedPointPair range = SplitFixedPoint(At(command).d4);
  EXPECT_EQ(range.whole, static_cast<std::uint32_t>(n));
  EXPECT_EQ(range.millionths, static_cast<std::uint32_t>(n + 2));
  EXPECT_EQ(run.RangeStart, n);
  EXPECT_EQ(run.RangeEnd, n + 2);
  // The value 4 the command had is kept to be put back.
  ASSERT_EQ(run.job.SavedWordList.size(), 1u);
  EXPECT_EQ(run.job.SavedWordList[0].first, command);
  EXPECT_EQ(run.registers.RegisterStackDepth, 0);
}

TEST_F(BaseLineRangesTest, PutBackCommandFramesItsBaseLineAgainAsTheFirstTime) {
  // The copy serves the process that made it; the process end puts the
  // command's value 4 back and drops the copy, so the next process over the
  // same command frames the same base line again at the same place.
  const int first = table.Line(10, 5, 40, 5);
  const int last = table.Line(40, 5, 40, 25);
  const int command = table.Command(0x3100, first, last);
  LoadTable();
  const int n = run.elements.ElementCount;
  run.job.JobElementCount = n;
  const NcElement asLoaded = At(command);
  ASSERT_EQ(run.PushCallEntry(1, command), 0);
  const double framed = At(command).d4;
  std::vector<NcElement> copy(&run.elements[n], &run.elements[n] + (run.elements.ElementCount - n));
  run.RestoreQueuedWords();
  EXPECT_EQ(run.elements.ElementCount, n);
  EXPECT_DOUBLE_EQ(At(command).d4, asLoaded.d4);
  EXPECT_TRUE(run.job.SavedWordList.empty());
  ASSERT_EQ(run.PushCallEntry(1, command), 0);
  EXPECT_DOUBLE_EQ(At(command).d4, framed);
  ASSERT_EQ(run.elements.ElementCount - n, static_cast<int>(copy.size()));
  for (std::size_t i = 0; i < copy.size(); ++i) {
    const NcElement& again = At(n + static_cast<int>(i));
    EXPECT_EQ(again.code, copy[i].code) << i;
    for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(again.DoubleAt(k), copy[i].DoubleAt(k)) << i << " d" << k;
  }
}

TEST_F(BaseLineRangesTest, CircleBaseStartsAtTheTopOfItsCircle) {
  struct Case {
    double radius;
    double directionX;  // counter-clockwise at the top runs towards -X
  };
  for (const Case c : {Case{20.0, -1.0}, Case{-20.0, 1.0}}) {
    SCOPED_TRACE(c.radius);
    table = ElementBuilder{};
    run.elements.ElementCount = 0;
    run.job.SavedWordList.clear();
    const int arc = table.Arc(c.radius, 70, 50, 50, 50);
    const int command = table.Command(0x3100, arc, arc);
    LoadTable();
    const int n = run.elements.ElementCount;
    ASSERT_EQ(run.PushCallEntry(0, command), 0);
    ASSERT_EQ(run.elements.ElementCount, n + 3);
    for (const int i : {n, n + 2}) {
      EXPECT_EQ(At(i).code, 0x1100);
      EXPECT_DOUBLE_EQ(At(i).d4, 50.0);
      EXPECT_DOUBLE_EQ(At(i).d5, 70.0);
    }
    EXPECT_DOUBLE_EQ(At(n).d2, c.directionX);
    // The arc now ends where the copy starts: a whole circle from the top.
    EXPECT_DOUBLE_EQ(At(n + 1).d4, 50.0);
    EXPECT_DOUBLE_EQ(At(n + 1).d5, 70.0);
  }
}

TEST_F(BaseLineRangesTest, LongerRangeLengthensItsLastLineByAThousand) {
  const int a = table.Line(0, 0, 10, 0);
  const int b = table.Line(10, 0, 10, 10);
  const int command = table.Command(0x3100, a, b);
  LoadTable();
  const int n = run.elements.ElementCount;
  ASSERT_EQ(run.PushCallEntry(0, command), 0);
  ASSERT_EQ(run.elements.ElementCount, n + 4);
  EXPECT_DOUBLE_EQ(At(n).d4, -3000.0);  // back along the first line from its foot (0, 0)
  EXPECT_DOUBLE_EQ(At(n + 2).d4, 10.0);
  EXPECT_DOUBLE_EQ(At(n + 2).d5, 1010.0);
  EXPECT_EQ(At(n + 3).code, 0x1100);
  EXPECT_DOUBLE_EQ(At(n + 3).d5, 1010.0);
  const FixedPointPair range = SplitFixedPoint(At(command).d4);
  EXPECT_EQ(range.millionths, static_cast<std::uint32_t>(n + 3));
  // Not asked to: the range words stay.
  EXPECT_NE(run.RangeStart, n);
}

TEST_F(BaseLineRangesTest, ThirtySixthEntryStopsWithErrorThirtyEightAndStoresNothing) {
  const int line = table.Line(0, 0, 10, 0);
  const int command = table.Command(0x3100, line, line);
  LoadTable();
  for (int i = 0; i < 35; ++i) {
    run.elements[command].d4 = JoinFixedPoint(static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(line));
    ASSERT_EQ(run.PushCallEntry(0, command), 0) << i;
  }
  const int count = run.elements.ElementCount;
  const double d4 = run.elements[command].d4;
  EXPECT_EQ(run.PushCallEntry(0, command), kStopRun);
  EXPECT_TRUE(ErrorShown(38));
  EXPECT_EQ(run.job.SavedWordList.size(), 35u);
  EXPECT_EQ(run.elements.ElementCount, count);
  EXPECT_EQ(run.elements[command].d4, d4);
}

// How long a call entry lives. A contour over a surface of two base lines
// frames both (two entries, the table grown by their copies) at its first
// step and keeps them for the rest of its command, until RestoreQueuedWords;
// a height asked of a surface on its own (StepSurfaceHeight: the model, a
// base height of the surface pass) gives back what it framed, newest first,
// so that twenty such surfaces asked in turn never reach the 36th entry.
TEST_F(BaseLineRangesTest, AHeightAskedOfASurfaceGivesBackTheBaseLinesItFramed) {
  constexpr int kSurfaces = 20;
  std::vector<int> groups;
  std::vector<double> drawn;
  for (int i = 0; i < kSurfaces; ++i) {
    const double x0 = 70.0 * i;
    const int first = table.Line(x0, 0, x0 + 60, 0);
    const int second = table.Line(x0, 20, x0 + 60, 40);
    const int section = table.Line(0, 0, 10, 0);
    NcElement z{};
    z.code = 0x5700;
    z.flags = 0x100;
    z.d4 = JoinFixedPoint(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first));
    const int zRecords = table.Add(z);
    z.d4 = JoinFixedPoint(static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(second));
    z.d5 = -10.0;
    table.Add(z);
    const int group = table.Command(0x3100, zRecords, zRecords + 1);
    table.records[group].flags = 1;
    table.records[group].d1 = JoinFixedPoint(static_cast<std::uint32_t>(section), static_cast<std::uint32_t>(section));
    groups.push_back(group);
    drawn.push_back(table.records[zRecords].d4);
    drawn.push_back(table.records[zRecords + 1].d4);
  }
  LoadTable();
  const int n = run.elements.ElementCount;
  run.job.JobElementCount = n;
  auto drawnAsLoaded = [&] {
    for (int i = 0; i < kSurfaces; ++i) {
      const int zRecords = groups[static_cast<std::size_t>(i)] - 2;
      EXPECT_EQ(At(zRecords).d4, drawn[static_cast<std::size_t>(2 * i)]) << i;
      EXPECT_EQ(At(zRecords + 1).d4, drawn[static_cast<std::size_t>(2 * i + 1)]) << i;
    }
  };
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kSurfaces; ++i) {
      double z = 0.0;
      const double x = 70.0 * i + 30.0, y = 10.0;
      ASSERT_TRUE(run.StepSurfaceHeight(groups[static_cast<std::size_t>(i)], x, y, z))
          << i << (host.errorBoxes.empty() ? "" : ": " + host.errorBoxes.back());
      EXPECT_NEAR(z, -10.0 * y / 30.0, 1e-9) << i;
      EXPECT_TRUE(run.job.SavedWordList.empty()) << i;
      EXPECT_EQ(run.elements.ElementCount, n) << i;
    }
  }
  drawnAsLoaded();
  EXPECT_EQ(run.AbortFlag, 0);
  // The contour's own step keeps its entries: both base lines framed once,
  // however often it steps, given back with the command.
  for (int k = 0; k < 3; ++k) {
    run.R0.d4 = 30.0;
    run.R0.d5 = 10.0;
    run.ElementIndex = groups[0];
    run.StepMode = 0;
    ASSERT_EQ(run.StepElement(0), 1);
    EXPECT_EQ(run.job.SavedWordList.size(), 2u);
    EXPECT_GT(run.elements.ElementCount, n);
  }
  run.RestoreQueuedWords();
  EXPECT_EQ(run.elements.ElementCount, n);
  drawnAsLoaded();
}

TEST_F(BaseLineRangesTest, GrowthRefusedAtTheTablesLimitEndsTheRun) {
  const int line = table.Line(0, 0, 10, 0);
  const int command = table.Command(0x3100, line, line);
  LoadTable();
  ASSERT_TRUE(run.elements.Grow(ElementTable::kMaxCapacity));
  run.elements.ElementCount = ElementTable::kMaxCapacity - 8;
  EXPECT_EQ(run.PushCallEntry(0, command), kStopRun);
  EXPECT_EQ(run.AbortFlag, kStopRun);
  EXPECT_EQ(run.elements.ElementCount, ElementTable::kMaxCapacity - 8);
  EXPECT_TRUE(run.job.SavedWordList.empty());
}

TEST_F(BaseLineRangesTest, BaseLineRangeNeedsPointsAtBothEndsAndAnElementBetween) {
  const int p0 = table.Point(0, 0);
  const int line = table.Line(0, 0, 10, 0);
  const int p1 = table.Point(10, 0);
  const int line2 = table.Line(10, 0, 20, 0);
  LoadTable();
  struct Case {
    int first, last;
    bool passes;
  };
  for (const Case c : {Case{p0, p1, true}, Case{p0, line2, false}, Case{line, p1, false}, Case{p1, p1 + 0, false},
                       Case{p0, line, false}}) {
    SCOPED_TRACE(::testing::Message() << c.first << ".." << c.last);
    run.AbortFlag = 0;
    host.errorBoxes.clear();
    run.RangeStart = c.first;
    run.RangeEnd = c.last;
    EXPECT_EQ(run.CheckBaseLineRange(39), c.passes ? 0 : kStopRun);
    EXPECT_EQ(ErrorShown(39), !c.passes);
  }
}

TEST_F(BaseLineRangesTest, MeasuredRangeTellsAClosedCircleFromSeveralElements) {
  struct Case {
    const char* name;
    int rule;
  };
  const auto measure = [&](auto build, int checkClosed) {
    table = ElementBuilder{};
    run.elements.ElementCount = 0;
    run.AbortFlag = 0;
    const auto [first, last] = build(table);
    const int command = table.Command(0x3100, first, last);
    LoadTable();
    run.R2 = At(command);
    run.RangeStart = first;
    run.RangeEnd = last;
    run.RangeStep = 1;
    EXPECT_EQ(run.SetupRangeMeasure(checkClosed), 0) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back());
    return run.RangeEndCode;
  };
  const auto circle = [](ElementBuilder& t) {
    const int a = t.Point(70, 50);
    t.Arc(20.0, 70, 50, 50, 50);
    return std::pair{a, t.Point(70, 50)};
  };
  const auto two = [](ElementBuilder& t) {
    const int a = t.Point(0, 0);
    t.Line(0, 0, 10, 0);
    t.Line(10, 0, 10, 10);
    return std::pair{a, t.Point(10, 10)};
  };
  const auto one = [](ElementBuilder& t) {
    const int a = t.Point(0, 0);
    t.Line(0, 0, 10, 0);
    return std::pair{a, t.Point(10, 0)};
  };
  EXPECT_EQ(measure(circle, 360), 13834);
  EXPECT_EQ(measure(circle, 0), 0);
  EXPECT_EQ(measure(two, 360), 13999);
  EXPECT_EQ(measure(one, 360), 0);
  // The line's length reached R2's d3.
  EXPECT_NEAR(run.R2.d3, 10.0, 1e-9);
}

TEST_F(BaseLineRangesTest, RangePositionFindsTheElementWhereTheLengthIsReached) {
  const int p = table.Point(0, 0);
  for (int i = 0; i < 3; ++i) table.Line(0, 0, 1, 0);
  LoadTable();
  // Running lengths 10, 25, 40 as the length pass leaves them.
  run.elements[p + 1].d7 = 10.0;
  run.elements[p + 2].d7 = 25.0;
  run.elements[p + 3].d7 = 40.0;
  run.engine.baseLine.MeasureRange = {p, p + 3};
  struct Case {
    double target;
    int i, j;
    double length, toTarget;
  };
  for (const Case c : {Case{18.0, p + 2, p + 1, 15.0, 8.0}, Case{5.0, p + 1, p + 1, 10.0, 5.0},
                       Case{50.0, p + 3, p + 2, 40.0, 50.0}}) {
    SCOPED_TRACE(c.target);
    run.WorkLength = c.target;
    ASSERT_EQ(run.LocateRangePosition(), 0);
    EXPECT_EQ(run.engine.baseLine.SectionElements[0], c.i);
    EXPECT_EQ(run.engine.baseLine.SectionElements[1], c.j);
    EXPECT_DOUBLE_EQ(At(c.j).d3, c.length);
    EXPECT_DOUBLE_EQ(At(c.j).d2, c.toTarget);
  }
}

TEST_F(BaseLineRangesTest, MirrorAboutALineAtThirtyDegrees) {
  // The line through (0, 2) at 30 degrees; points mirrored about it keep
  // their distance to it and the line halves the segment between them.
  const double c = std::cos(kPi / 6.0), s = std::sin(kPi / 6.0);
  const int line = table.Line(0, 2, 10 * c, 2 + 10 * s);
  LoadTable();
  for (const auto& [x, y] : {std::pair{1.0, 0.0}, std::pair{-3.0, 7.0}, std::pair{0.0, 2.0}}) {
    SCOPED_TRACE(::testing::Message() << x << " " << y);
    run.core.StoredValuePairs[2] = FixedPointPair{static_cast<std::uint32_t>(line), 0};
    run.R3.d4 = x;
    run.R3.d5 = y;
    run.MirrorAboutLine();
    const double mx = run.R3.d4, my = run.R3.d5;
    const double midX = (x + mx) / 2.0, midY = (y + my) / 2.0;
    EXPECT_NEAR(-s * midX + c * (midY - 2.0), 0.0, 1e-12);      // the middle lies on the line
    EXPECT_NEAR(c * (mx - x) + s * (my - y), 0.0, 1e-12);       // the segment stands square to it
    EXPECT_DOUBLE_EQ(run.WorkVectorX(), mx);
    EXPECT_DOUBLE_EQ(run.WorkVectorY(), my);
  }
  // (1, 0) about the line through the origin at 30 degrees lands at 60 degrees.
  table = ElementBuilder{};
  const int throughOrigin = table.Line(0, 0, c, s);
  LoadTable();
  run.core.StoredValuePairs[2] = FixedPointPair{static_cast<std::uint32_t>(throughOrigin), 0};
  run.R3.d4 = 1.0;
  run.R3.d5 = 0.0;
  run.MirrorAboutLine();
  EXPECT_NEAR(run.R3.d4, 0.5, 1e-12);
  EXPECT_NEAR(run.R3.d5, std::sqrt(3.0) / 2.0, 1e-12);
}

TEST_F(BaseLineRangesTest, JointAnglesAtACornerAndBetweenParallels) {
  // Reference records name their geometry by the integer part of d5.
  const int l1 = table.Line(0, 0, 10, 0);
  const int l2 = table.Line(10, 0, 10, 10);
  const int l3 = table.Line(0, 5, 10, 5);
  auto reference = [&](int geometry) {
    NcElement e{};
    e.code = 0x5900;
    e.d5 = JoinFixedPoint(static_cast<std::uint32_t>(geometry), 0);
    return table.Add(e);
  };
  const int r1 = reference(l1);
  const int r2 = reference(l2);
  const int r3 = reference(l1);
  const int r4 = reference(l3);
  LoadTable();
  struct Case {
    int first, last;
    double value, cx, cy, d1;
  };
  for (const Case c : {Case{r1, r2, 90.0, 10.0, 0.0, 0.0}, Case{r3, r4, 5.0, 0.0, 0.0, 65535.065535}}) {
    SCOPED_TRACE(c.first);
    run.engine.baseLine.JointPassDone = 0;
    run.registers.CommandValue1Pair = {static_cast<std::uint32_t>(c.first), static_cast<std::uint32_t>(c.last)};
    ASSERT_EQ(run.AnnotateJointAngles(), 0);
    EXPECT_NEAR(At(c.first).d3, c.value, 1e-9);
    EXPECT_NEAR(At(c.first).d6, c.cx, 1e-9);
    EXPECT_NEAR(At(c.first).d7, c.cy, 1e-9);
    EXPECT_NEAR(At(c.first).d1, c.d1, 1e-9);
    EXPECT_EQ(run.registers.CommandValue1Pair.whole, static_cast<std::uint32_t>(c.first));
    // Once per range.
    At(c.first);
    run.elements[c.first].d3 = -1.0;
    EXPECT_EQ(run.AnnotateJointAngles(), 0);
    EXPECT_EQ(At(c.first).d3, -1.0);
  }
}

TEST_F(BaseLineRangesTest, NearestPointKeepsTheFirstOfEqualDistances) {
  run.engine.baseLine.BaseRecord.d4 = 0.0;
  run.engine.baseLine.BaseRecord.d5 = 0.0;
  const std::pair<double, double> points[] = {{3, 4}, {0, 5}, {1, 1}, {-1, 1}};
  for (const auto& [x, y] : points) {
    run.R0.d4 = x;
    run.R0.d5 = y;
    run.TrackNearestPoint();
  }
  EXPECT_EQ(run.engine.baseLine.NearestCount, 2);
  EXPECT_DOUBLE_EQ(run.engine.baseLine.NearestRecord.d4, 1.0);
  EXPECT_DOUBLE_EQ(run.R3.d1, std::sqrt(2.0));
}

TEST_F(BaseLineRangesTest, PatternsNoDriverStepsStopAsProjectionOrCheckSurface) {
  // Patterns 0, 4 and 8 to 15 cannot be stepped: error 5, or 25 when the
  // tool offset applies (a CHECK surface); a stopped run only leaves.
  struct Case {
    int pattern;
    int offsetFlag;
    int error;
  };
  for (const Case c : {Case{0, 0, 5}, Case{4, 0, 5}, Case{8, 0, 5}, Case{15, 0, 5}, Case{0, 1, 25}, Case{12, 1, 25}}) {
    SCOPED_TRACE(::testing::Message() << c.pattern << " " << c.offsetFlag);
    run.AbortFlag = 0;
    host.errorBoxes.clear();
    run.engine.baseLine.BaseStepFlags = c.offsetFlag;
    run.R2.flags = 0x100 | c.pattern;
    EXPECT_EQ(run.StepDriver(), kStopRun);
    EXPECT_TRUE(ErrorShown(c.error));
    EXPECT_EQ(run.engine.baseLine.PatternMode, c.pattern);
  }
  host.errorBoxes.clear();
  run.R2.flags = 0;
  EXPECT_EQ(run.StepDriver(), 0);
  EXPECT_TRUE(host.errorBoxes.empty());
}

}  // namespace
}  // namespace qup::testing
