#include "shared/handover/model_steps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/shared/handover/byte_buffer.h"
#include "tests/support/test_support.h"

namespace {

using handover::QupSettings;
using handover_test::ByteBuffer;
using handover_test::ReadBytes;
using handover_test::WriteBytes;

// "$QUP.@@@" as the other program writes it: the window kind, the seven
// window values, 32 rows of five ints.
ByteBuffer StepsImage() {
  ByteBuffer b(700);
  b.I32(0, 3);
  const double window[7] = {-10.0, -20.0, 30.0, 40.0, 5.0, 1.5, -2.5};
  for (int i = 0; i < 7; ++i) b.F64(4 + 8 * i, window[i]);
  for (int row = 0; row < 32; ++row) {
    const int at = 60 + 20 * row;
    b.I32(at, 4000 + row).I32(at + 4, 1 + row % 7).I32(at + 8, 1 + row % 2).I32(at + 12, row).I32(at + 16, 0);
  }
  return b;
}

TEST(ModelStepsTest, FieldsSitAtTheirOffsetsAndTheFileRoundTrips) {
  testsupport::TempFolder dir;
  const auto in = dir.path() / handover::kModelStepFileName;
  WriteBytes(in, StepsImage().bytes());
  QupSettings s;
  ASSERT_TRUE(handover::ReadModelSteps(in, s).ok());
  EXPECT_EQ(s.windowKind, 3);
  EXPECT_EQ(s.Value(0), -10.0);
  EXPECT_EQ(s.Value(6), -2.5);
  EXPECT_EQ(s.rows[31].surfaceKey, 4031);
  EXPECT_EQ(s.rows[31].resolution, 1 + 31 % 7);
  EXPECT_EQ(s.rows[31].side, 2);
  EXPECT_EQ(s.rows[31].colour, 31);
  const auto out = dir.path() / "out.@@@";
  ASSERT_TRUE(handover::WriteModelSteps(out, s).ok());
  EXPECT_EQ(ReadBytes(out), ReadBytes(in));
}

TEST(ModelStepsTest, ATailIsIgnoredAShortFileFillsWholeFieldsAndANonNumberWindowNothing) {
  testsupport::TempFolder dir;
  const auto path = dir.path() / handover::kModelStepFileName;
  // A tail past the 700 bytes changes nothing.
  ByteBuffer longer = StepsImage();
  ByteBuffer tail(9);
  tail.I32(0, 777).I32(4, 888);
  longer.Append(tail);
  WriteBytes(path, longer.bytes());
  QupSettings s;
  ASSERT_TRUE(handover::ReadModelSteps(path, s).ok());
  EXPECT_EQ(s.rows[31].surfaceKey, 4031);

  // Cut in the middle of row 2: rows 0 and 1 are read, the rest kept.
  std::vector<std::uint8_t> bytes = StepsImage().bytes();
  bytes.resize(60 + 20 * 2 + 10);
  WriteBytes(path, bytes);
  QupSettings cut;
  for (auto& row : cut.rows) row = {0, 0, 0, 2, 0};
  ASSERT_TRUE(handover::ReadModelSteps(path, cut).ok());
  EXPECT_EQ(cut.rows[1].surfaceKey, 4001);
  EXPECT_EQ(cut.rows[2].surfaceKey, 0);
  EXPECT_EQ(cut.rows[2].colour, 2);

  // An empty file holds nothing to read: the settings stand, and the result
  // says the file is empty.
  WriteBytes(path, {});
  QupSettings untouched;
  untouched.rows[3].surfaceKey = 33;
  const platform::FileResult empty = handover::ReadModelSteps(path, untouched);
  EXPECT_TRUE(empty.ok());
  EXPECT_NE(empty.message.find("empty"), std::string::npos) << empty.message;
  EXPECT_EQ(untouched.rows[3].surfaceKey, 33);

  // A window value that is no number refuses the file: nothing is applied.
  ByteBuffer bad = StepsImage();
  bad.F64(4 + 8 * 4, std::nan(""));
  WriteBytes(path, bad.bytes());
  QupSettings kept;
  kept.rows[0].surfaceKey = 55;
  const platform::FileResult r = handover::ReadModelSteps(path, kept);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.missing());
  EXPECT_EQ(kept.rows[0].surfaceKey, 55);
  EXPECT_EQ(kept.windowKind, handover::kModelWindowOff);
}

}  // namespace
