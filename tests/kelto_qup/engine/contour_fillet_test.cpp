// The contour fillet calculation: what it ends with before any stepping
// (equal junction numbers with entry kind 336, an empty command chain, a
// stop already set), the divisors its budget chooses, the correction's
// answers, and the giving up when every round of corrections is used.
#include <cmath>

#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

class ContourFilletTest : public EngineCoreTest {
 protected:
  ContourFilletWords& f() { return run.engine.contourFillet; }

  // The words the calculation must give back as they were.
  struct Words {
    int offsetMode, rangeStart, rangeEnd, rangeStep, fraction;
    FixedPointPair value1;
    std::uint32_t value6;
    bool operator==(const Words&) const = default;
  };
  Words Now() {
    return {run.core.OffsetMode,          run.RangeStart, run.RangeEnd, run.RangeStep, run.engine.RangeStepFraction,
            run.registers.CommandValue1Pair, run.registers.CommandValue6Pair.whole};
  }
  void SetWords() {
    run.core.OffsetMode = 2;
    run.RangeStart = 4;
    run.RangeEnd = 9;
    run.RangeStep = -1;
    run.engine.RangeStepFraction = 0xFFF0;
    run.registers.CommandValue1Pair = {3, 7};
    run.registers.CommandValue6Pair.whole = 6;
  }
};

TEST_F(ContourFilletTest, EndsBeforeSteppingWithEveryWordGivenBack) {
  // A chain of one command whose value-5 range is elements 1 .. 2.
  table.Line(0, 0, 10, 0);
  table.Line(10, 0, 20, 0);
  NcElement command{};
  command.code = 0x7100;
  command.d5 = JoinFixedPoint(1, 2);
  const int index = table.Add(command);
  LoadTable();
  struct Case {
    const char* name;
    std::vector<int> chain;
    std::array<int, 2> junction;
    int entryKind;
  };
  const Case cases[] = {{"equal junction numbers with 336", {index, 0}, {5, 5}, 336},
                        {"empty chain", {}, {5, 6}, 0},
                        {"chain of only its end", {0}, {5, 5}, 0},
                        {"second junction number has the command", {index, 0}, {5, 2}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWords();
    f().CommandChainList = c.chain;
    f().JunctionElementNumbers = c.junction;
    f().State.S3 = 12.5;
    run.R0.d2 = 0.6;
    run.R0.d3 = 0.8;
    run.R0.d4 = 3.0;
    const Words before = Now();
    const NcElement r0 = run.R0;
    EXPECT_EQ(run.CalcContourFillet(c.entryKind), 0);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(f().ContourFilletActive, 0);
    EXPECT_EQ(run.R1.d7, 12.5);
    EXPECT_EQ(run.R0.d4, r0.d4);
    EXPECT_EQ(run.registers.RegisterStackDepth, 0);
    EXPECT_EQ(run.AbortFlag, 0);
    EXPECT_TRUE(host.errorBoxes.empty());
  }
}

TEST_F(ContourFilletTest, StopAlreadySetChangesNothing) {
  SetWords();
  const Words before = Now();
  run.AbortFlag = kStopRun;
  f().CommandChainList = {1, 0};
  run.R1.d7 = 4.0;
  EXPECT_EQ(run.CalcContourFillet(0), -1);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(run.R1.d7, 4.0);
  EXPECT_EQ(f().ContourFilletActive, 0);
  EXPECT_EQ(run.ContourFilletStep(), 0);
}

TEST_F(ContourFilletTest, BudgetDividesBySixteenThreesThirtyTwoFoursThenFives) {
  f().FilletRetryBudget = 16;
  std::vector<int> divisors;
  for (int i = 0; i < 60; ++i) divisors.push_back(run.ChooseFilletDivisor());
  for (int i = 0; i < 60; ++i) EXPECT_EQ(divisors[static_cast<std::size_t>(i)], i < 16 ? 3 : i < 48 ? 4 : 5) << i;
}

TEST_F(ContourFilletTest, CorrectionAnswersByTheDistanceLeft) {
  // The neighbour's direction (0, -1) from the fallback; the next point
  // straight along +X at distance d; a fillet radius of 5.
  struct Case {
    double d;
    int divisor;
    int answer;
  };
  for (const Case c : {Case{5.0, 3, 1}, Case{5.004, 3, 1}, Case{8.0, 3, 2}, Case{2.0, 3, 3}}) {
    SCOPED_TRACE(c.d);
    run.FilletRadius = 5.0;
    f().State = {};
    f().FallbackDirection = {0.0, -1.0};
    run.R0 = NcElement{};
    run.R1 = NcElement{};
    run.R1.d0 = 1.0;  // the next element's side direction
    run.R1.d4 = c.d;
    EXPECT_EQ(run.ContourFilletCorrection(80, c.divisor), c.answer);
    EXPECT_EQ(run.R0.d4, 0.0);
  }
}

TEST_F(ContourFilletTest, CorrectionStepsAlongUntilEveryRoundIsUsedThenGivesUp) {
  // The neighbour runs along the line to the next point: every correction
  // is a step along it, never a convergence.
  run.FilletRadius = 5.0;
  f().State = {};
  f().FallbackDirection = {1.0, 0.0};
  run.R0 = NcElement{};
  run.R1 = NcElement{};
  run.R1.d0 = 1.0;
  run.R1.d4 = 10.0;
  f().InnerCounter = 64;
  f().OuterCounter = 16;
  EXPECT_EQ(run.ContourFilletCorrection(80, 3), 0);
  EXPECT_DOUBLE_EQ(run.R0.d4, 10.0);
  // With both counters used up the correction gives up without moving.
  run.R0.d4 = 0.0;
  f().InnerCounter = 0;
  f().OuterCounter = 0;
  EXPECT_EQ(run.ContourFilletCorrection(80, 3), 2);
  EXPECT_EQ(run.R0.d4, 0.0);
  // From fresh counters: 64 steps, then one more per outer round, then it
  // gives up.
  f().InnerCounter = 64;
  f().OuterCounter = 16;
  int steps = 0;
  while (run.ContourFilletCorrection(80, 3) == 0) {
    run.R0.d4 = 0.0;
    ASSERT_LT(++steps, 2000);
  }
  EXPECT_EQ(steps, 64 + 16);
}

TEST_F(ContourFilletTest, StopAskedForWhileSteppingEndsAtThePollWithEveryWordGivenBack) {
  // The junction is a level swept surface the stepper steps at the tool
  // point; the chain's command ends at it. The user's stop arrives at the
  // first poll of the side search.
  table.Point(0.0, 0.0);
  const int guide = table.Line(-100.0, 2.0, 100.0, 2.0);
  const int section = table.Line(-100.0, 1.0, 100.0, 1.0);
  const int surface = table.Command(0x3300, guide, guide);
  table.records[surface].flags = 2;
  table.records[surface].d1 = JoinFixedPoint(static_cast<std::uint32_t>(section), static_cast<std::uint32_t>(section));
  NcElement command{};
  command.code = 0x7100;
  command.d5 = JoinFixedPoint(1, static_cast<std::uint32_t>(surface));
  const int index = table.Add(command);
  LoadTable();
  SetWords();
  f().CommandChainList = {index, 0};
  f().JunctionElementNumbers = {surface, surface + 1};
  f().State.S3 = 12.5;
  run.StepMode = 0;
  run.R0.d2 = 1.0;
  run.R0.d4 = 3.0;
  run.R0.d5 = 4.0;
  run.output.PumpCountdown = 0;
  int polls = 0;
  host.onPump = [&] {
    ++polls;
    run.AbortFlag = kStopRun;
  };
  const Words before = Now();
  EXPECT_EQ(run.CalcContourFillet(0), 0);
  EXPECT_EQ(polls, 1);
  EXPECT_NE(run.AbortFlag, 0);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(f().ContourFilletActive, 0);
  EXPECT_EQ(run.R1.d7, 12.5);
  EXPECT_EQ(run.registers.RegisterStackDepth, 0);
}

TEST_F(ContourFilletTest, RestoredPointKeepsThePointAndHeightFoundOnTheStack) {
  run.R0.d4 = 1.0;
  ASSERT_EQ(run.PushRegs(), 0);
  run.R2.d4 = 7.0;
  run.R2.d5 = 8.0;
  run.R1.d7 = -3.0;
  run.RestoreFilletPoint();
  EXPECT_EQ(run.registers.RegisterStackDepth, 0);
  EXPECT_EQ(run.R0.d4, 7.0);
  EXPECT_EQ(run.R0.d5, 8.0);
  EXPECT_EQ(run.R1.d7, -3.0);
  EXPECT_EQ(f().State.S3, -3.0);
}

}  // namespace
}  // namespace qup::testing
