// The element table's copy of a range into a working table.
#include <gtest/gtest.h>

#include "kelto_qup/engine/element_table.h"

namespace qup {
namespace {

ElementTable Numbered(int count) {
  ElementTable table;
  table.Grow(count);
  table.ElementCount = count;
  for (int i = 0; i < count; ++i) {
    table[i].number = i;
    table[i].d8 = 0.5 * i;
  }
  return table;
}

// A working table reused for a shorter range holds that range alone: no
// record of the longer one is left behind its count or its capacity.
TEST(ElementTableTest, ARangeCopyHoldsThatRangeAloneWhateverTheTableHeldBefore) {
  const ElementTable source = Numbered(50);
  ElementTable scratch;
  scratch.CopyRangeOf(source, 0, 50);
  ASSERT_EQ(scratch.Capacity(), 50);
  scratch.CopyRangeOf(source, 30, 7);
  EXPECT_EQ(scratch.Capacity(), 7);
  EXPECT_EQ(scratch.ElementCount, 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(scratch[i].number, 30 + i);
    EXPECT_EQ(scratch[i].d8, 0.5 * (30 + i));
  }
  scratch.CopyRangeOf(source, 50, 0);
  EXPECT_EQ(scratch.Capacity(), 0) << "an empty range at the end is still a range";
}

TEST(ElementTableTest, ARangeCopyOutsideTheSourceIsAnInvariantFault) {
  const ElementTable source = Numbered(20);
  struct Case {
    int first, count;
  } cases[] = {{-1, 5}, {16, 5}, {21, 0}, {3, -1}};
  for (const Case& k : cases) {
    ElementTable scratch = Numbered(4);
    EXPECT_THROW(scratch.CopyRangeOf(source, k.first, k.count), EngineInvariantError) << k.first << " " << k.count;
    EXPECT_EQ(scratch.Capacity(), 4) << "the table is left as it was";
  }
}

}  // namespace
}  // namespace qup
