// The fillet searches' step controller: each case a proposal against a
// record's last step and restart count, with the step it gives and the
// record it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "kelto_qup/engine/fillet_step_control.h"

namespace qup::testing {
namespace {

struct Case {
  const char* what;
  double last, restarts, proposed;
  double step, newLast, newRestarts;
};

TEST(FilletStepControlTest, StepsAndRecordsByCase) {
  const Case cases[] = {
      {"no previous step: the proposal", 0.0, 0.0, 0.3, 0.3, 0.3, 0.0},
      {"no previous step, negative", 0.0, 0.0, -0.4, -0.4, -0.4, 0.0},
      {"forward beyond the last: half the last", 0.2, 0.0, 0.3, 0.1, 0.1, 0.0},
      {"forward within the last: half the proposal", 0.2, 0.0, 0.1, 0.05, 0.05, 0.0},
      {"forward within, proposal too small: fallback", 0.2, 0.0, 0.000005, 0.15, 0.15, 0.0},
      {"forward beyond a tiny last: fallback", 0.000005, 0.0, 0.3, 0.05, 0.05, 0.0},
      {"turned back within the last: half the proposal", 0.2, 0.0, -0.1, -0.05, -0.05, 0.0},
      {"turned back beyond the last: back by half of it", 0.2, 0.0, -0.3, -0.1, 0.1, 0.0},
      {"backward beyond a backward last", -0.2, 0.0, -0.3, -0.05, -0.05, 0.0},
      {"backward within a backward last", -0.2, 0.0, -0.1, -0.05, -0.05, 0.0},
      {"backward, tiny proposal within", -0.2, 0.0, -0.000004, -0.000002, -0.000002, 0.0},
      {"turned within, tiny negative proposal", 0.2, 0.0, -0.000005, -0.025, -0.025, 0.0},
      {"beyond a tiny last: first restart", 0.000005, 0.0, -0.3, -0.025, 0.025, 1.0},
      {"beyond a tiny last: second restart", -0.000005, 1.0, 0.3, 0.025, -0.025, 2.0},
      {"beyond a tiny last: third restart follows the proposal", 0.000005, 2.0, -0.3, 0.15, -0.15, 3.0},
  };
  for (const Case& c : cases) {
    handover::NcElement record{};
    record.d2 = c.last;
    record.d3 = c.restarts;
    record.d4 = 7.0;  // other fields are left alone
    const double step = AdjustFilletStep(c.proposed, record);
    EXPECT_NEAR(step, c.step, 1e-12) << c.what;
    EXPECT_NEAR(record.d2, c.newLast, 1e-12) << c.what;
    EXPECT_EQ(record.d3, c.newRestarts) << c.what;
    EXPECT_EQ(record.d4, 7.0) << c.what;
  }
}

TEST(FilletStepControlTest, AVanishingStepTakesTheProposalWithTheLastStepAndClearsIt) {
  // Half of a proposal at the no-step limit is no step: the proposal plus
  // the last step is taken, and the record starts afresh.
  handover::NcElement record{};
  record.d2 = -0.2;
  const double step = AdjustFilletStep(-1.5e-7, record);
  EXPECT_NEAR(step, -0.2 - 1.5e-7, 1e-15);
  EXPECT_EQ(record.d2, 0.0);
  // With no last step a proposal at the limit is taken as it is.
  record.d2 = 0.0;
  EXPECT_EQ(AdjustFilletStep(5e-8, record), 5e-8);
  EXPECT_EQ(record.d2, 0.0);
}

TEST(FilletStepControlTest, ASignFlippingSearchConvergesOnARoot) {
  // A root at 0.37: each proposal overshoots the signed distance to it from
  // where the search stands; the controlled steps still reach it without
  // running away.
  handover::NcElement record{};
  double x = 0.0;
  for (int i = 0; i < 200; ++i) {
    const double proposed = 1.7 * (0.37 - x);
    if (std::fabs(proposed) < 1e-4) break;
    x += AdjustFilletStep(proposed, record);
    ASSERT_LT(std::fabs(x), 10.0);
  }
  EXPECT_NEAR(x, 0.37, 1e-4);
}

}  // namespace
}  // namespace qup::testing
