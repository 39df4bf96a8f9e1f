// The element table's copy of a range into a working table, and its stamp.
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

// The stamp tells a reader whether the records may have changed since it
// read them: every way of reaching a record to write it, or of replacing
// records, gives a new one; reading leaves it; and no other table, a copy
// included, ever shows a stamp this one had.
TEST(ElementTableTest, EveryWayOfChangingTheRecordsGivesANewStamp) {
  const ElementTable source = Numbered(6);
  struct Case {
    const char* what;
    void (*change)(ElementTable&, const ElementTable&);
  } cases[] = {
      {"a record reached to be written", [](ElementTable& t, const ElementTable&) { t[2].d1 = 7.0; }},
      {"growth", [](ElementTable& t, const ElementTable&) { t.Grow(t.Capacity() + 1); }},
      {"a range copied in", [](ElementTable& t, const ElementTable& from) { t.CopyRangeOf(from, 1, 3); }},
      {"clearing", [](ElementTable& t, const ElementTable&) { t.Clear(); }},
      {"assignment", [](ElementTable& t, const ElementTable& from) { t = from; }},
      {"a table moved in", [](ElementTable& t, const ElementTable& from) { t = ElementTable(from); }},
  };
  for (const Case& k : cases) {
    ElementTable table = Numbered(4);
    const ElementTable::Stamp before = table.CurrentStamp();
    const ElementTable& reader = table;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) sum += reader[i].d8;
    (void)reader.InUse();
    EXPECT_EQ(table.CurrentStamp(), before) << k.what << ": reading changed the stamp (" << sum << ")";
    k.change(table, source);
    EXPECT_NE(table.CurrentStamp(), before) << k.what;
  }
  ElementTable original = Numbered(4);
  const ElementTable copy(original);
  ElementTable moved(std::move(original));
  EXPECT_NE(copy.CurrentStamp(), original.CurrentStamp());
  EXPECT_NE(moved.CurrentStamp(), original.CurrentStamp());
  EXPECT_NE(moved.CurrentStamp(), copy.CurrentStamp());
  EXPECT_NE(copy.CurrentStamp(), source.CurrentStamp());
}

}  // namespace
}  // namespace qup
