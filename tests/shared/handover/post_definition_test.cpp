/*
 * Checks the reading and writing of the handover post table, a file of 1352-byte records that
 * ReadPostTable loads into a PostTable and WritePostTable saves. Each test lays out record images
 * by hand with PostImage, writes them with WriteBytes and compares what the table holds against
 * the bytes. Record 0 also carries two header integers, the current post and the post count. Read
 * tests start from a fresh table or one filled by SetDefaultPostTable, so values the read applied
 * can be told apart from values it kept. Write tests check the file size or compare the bytes.
 */
#include "shared/handover/post_definition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/text.h"
#include "tests/shared/handover/byte_buffer.h"
#include "tests/support/test_support.h"

namespace {

using handover::BlockKind;
using handover::PostDefinition;
using handover::PostTable;
using handover_test::ByteBuffer;
using handover_test::ReadBytes;
using handover_test::WriteBytes;

// Bytes in one post record: the 39 four-byte options start at 1196 and end exactly here (1196 + 39
// * 4 = 1352), and every well-formed file is a whole number of records.
constexpr std::size_t kRecord = 1352;
// Start of each block template, 190 bytes apart, in BlockKind order Init, Atc, Set, Back00,
// Back99, End; the last ends at 1148, where the 48-byte name begins (1148 + 48 = 1196).
constexpr std::size_t kBlockOffsets[6] = {8, 198, 388, 578, 768, 958};

// Reads an option by its file offset straight from the record in memory. This relies on
// PostDefinition keeping the file layout byte for byte; memcpy avoids an unaligned read through a
// cast pointer.
std::int32_t IntAt(const PostDefinition& post, std::size_t offset) {
  std::int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&post) + offset, 4);
  return v;
}

// A post whose header, six blocks, name and 39 options each hold a value
// that tells them apart; option k (offset 1196 + 4k) holds 1000 + k.
ByteBuffer PostImage(std::int32_t current, std::int32_t count, const char* tag) {
  ByteBuffer b(kRecord);
  b.I32(0, current).I32(4, count);
  // Each block text carries the record's tag and the block's index: tag "B", block 3 gives
  // "B-BLOCK3;G90?". A block read from the wrong offset or the wrong record therefore shows.
  for (int i = 0; i < 6; ++i) b.Text(kBlockOffsets[i], std::string(tag) + "-BLOCK" + std::to_string(i) + ";G90?");
  b.Text(1148, std::string(tag) + "-NAME");
  // Option k holds 1000 + k, so a named field's value gives its offset: reserved1212 reads 1004,
  // which is option 4 at 1196 + 16 = 1212.
  for (int k = 0; k < 39; ++k) b.I32(1196 + 4 * k, 1000 + k);
  return b;
}

// The table holds up to 31 records of 1352 bytes, about 42 KB, so each test places it on the heap.
std::unique_ptr<PostTable> NewTable() { return std::make_unique<PostTable>(); }

TEST(PostDefinitionTest, BlocksNameAndOptionsSitAtTheirOffsets) {
  testsupport::TempFolder dir;
  const auto in = dir.path() / "in.@@@";
  // The header record H says post 2 is current and 3 records exist; A and B follow it, so slot 2
  // is B.
  ByteBuffer file = PostImage(2, 3, "H");
  file.Append(PostImage(0, 0, "A")).Append(PostImage(0, 0, "B"));
  WriteBytes(in, file.bytes());

  auto table = NewTable();
  ASSERT_TRUE(handover::ReadPostTable(in, *table).ok());
  EXPECT_EQ((*table)[0].currentPost, 2);
  EXPECT_EQ((*table)[0].postCount, 3);
  const PostDefinition& b = (*table)[2];
  EXPECT_EQ(b.Block(BlockKind::Init).Text(), "B-BLOCK0;G90?");
  EXPECT_EQ(b.Block(BlockKind::Atc).Text(), "B-BLOCK1;G90?");
  EXPECT_EQ(b.Block(BlockKind::Set).Text(), "B-BLOCK2;G90?");
  EXPECT_EQ(b.Block(BlockKind::Back00).Text(), "B-BLOCK3;G90?");
  EXPECT_EQ(b.Block(BlockKind::Back99).Text(), "B-BLOCK4;G90?");
  EXPECT_EQ(b.Block(BlockKind::End).Text(), "B-BLOCK5;G90?");
  EXPECT_EQ(b.Name(), "B-NAME");
  EXPECT_EQ(b.decimalPointOutput, 1000);
  EXPECT_EQ(b.reserved1212, 1004);
  EXPECT_EQ(b.lastTCode, 1018);
  EXPECT_EQ(b.spindleCode, 1027);
  EXPECT_EQ(b.originCode, 1030);
  EXPECT_EQ(b.toolLengthG43, 1034);
  EXPECT_EQ(b.renumberPrograms, 1036);
  EXPECT_EQ(b.reserved1348, 1038);

  const auto out = dir.path() / "out.@@@";
  // A table read from a three-record file with count 3 writes back exactly the same bytes,
  // including the reserved options.
  ASSERT_TRUE(handover::WritePostTable(out, *table).ok());
  EXPECT_EQ(ReadBytes(out), ReadBytes(in));
}

TEST(PostDefinitionTest, ResetGivesTheDefaultsAndKeepsTheHeaderIntegers) {
  PostDefinition post;
  // The whole record is first filled with 0x5A, so any byte that the reset leaves alone stays
  // non-zero and fails a check below. The header integers are set afterwards, to show that the
  // reset keeps them.
  std::memset(static_cast<void*>(&post), 0x5A, sizeof post);
  post.currentPost = 7;
  post.postCount = 9;
  handover::ResetPostRecord(post);

  EXPECT_EQ(post.currentPost, 7);
  EXPECT_EQ(post.postCount, 9);
  for (int i = 0; i < handover::kBlockTemplateCount; ++i) {
    EXPECT_EQ(post.blocks[i].Text(), handover::kBlockTemplateDefaults[i]);
    // The rest of the field is cleared, not left with old bytes.
    EXPECT_EQ(post.blocks[i].text[handover::BlockTemplate::kSize - 1], 0);
  }
  EXPECT_EQ(post.Name(), platform::Sjis("標準ポスト"));
  // The 48th byte of the name is a terminator, so the default name leaves the rest of the field
  // cleared.
  EXPECT_EQ(post.name[47], 0);
  // Offsets whose default is 1; every other option is 0.
  const std::size_t ones[] = {1204, 1208, 1224, 1240, 1244, 1248, 1260, 1272, 1284, 1292, 1296, 1328};
  // Walks all 39 options in 4-byte steps from 1196 to the end of the record.
  for (std::size_t offset = 1196; offset < kRecord; offset += 4) {
    const bool one = std::find(std::begin(ones), std::end(ones), offset) != std::end(ones);
    EXPECT_EQ(IntAt(post, offset), one ? 1 : 0) << "option at " << offset;
  }
}

TEST(PostDefinitionTest, MissingFileGivesRecordZeroAndOneDefaultPost) {
  testsupport::TempFolder dir;
  auto table = NewTable();
  const auto result = handover::ReadPostTable(dir.path() / handover::kPostFileName, *table);
  EXPECT_TRUE(result.missing());
  // With no file, record 0 gets current post 1 and count 2, meaning the header plus one post.
  EXPECT_EQ((*table)[0].currentPost, 1);
  EXPECT_EQ((*table)[0].postCount, 2);
  // Post 1 is the machining-centre post: a program it writes changes tools
  // and ends; record 0 keeps the record's default form.
  EXPECT_EQ((*table)[1].Block(BlockKind::Atc).Text(), "G91G28Z0.;T?M06;G90G00");
  EXPECT_EQ((*table)[1].Block(BlockKind::End).Text(), "M30");
  EXPECT_EQ((*table)[1].dataMode, 1);
  EXPECT_EQ((*table)[0].Block(BlockKind::End).Text(), "(END_POST)");
}

// The table shows the rules the reader applies to the header. Below 31 records, the count is the
// number of records read (3 read with 9 claimed gives 3). With a full table, a count of 1 to 31 is
// kept, and any other count becomes 31. A current post of 0, or one at or past the count, becomes
// 1; when only the header exists, it becomes 0. Records after the 31st are dropped.
TEST(PostDefinitionTest, CountAndCurrentPostAreBroughtIntoTheTable) {
  testsupport::TempFolder dir;
  struct Case {
    const char* name;
    std::size_t records;
    std::int32_t fileCurrent, fileCount;
    std::int32_t count, current;
  } cases[] = {
      {"fewer records than the header says", 3, 2, 9, 3, 2},
      {"header count below what was read", 5, 1, 2, 5, 1},
      {"full table takes the header count", 31, 4, 20, 20, 4},
      {"full table with a count beyond it", 31, 4, 500, 31, 4},
      {"full table with a negative count", 31, 4, -3, 31, 4},
      {"records after the 31st are ignored", 35, 30, 31, 31, 30},
      {"current post beyond the count", 4, 12, 4, 4, 1},
      {"current post is the header", 4, 0, 4, 4, 1},
      {"header alone has no post to choose", 1, 3, 1, 1, 0},
  };
  for (const Case& c : cases) {
    // Record 0 is written with the case's header values, followed by records - 1 plain posts.
    ByteBuffer file = PostImage(c.fileCurrent, c.fileCount, "H");
    for (std::size_t i = 1; i < c.records; ++i) file.Append(PostImage(0, 0, "P"));
    const auto path = dir.path() / "p.@@@";
    WriteBytes(path, file.bytes());
    auto table = NewTable();
    ASSERT_TRUE(handover::ReadPostTable(path, *table).ok()) << c.name;
    EXPECT_EQ((*table)[0].postCount, c.count) << c.name;
    EXPECT_EQ((*table)[0].currentPost, c.current) << c.name;
  }
}

// Slot 5 gets a stale name before the read. A two-record file leaves slot 5 beyond its end, and
// the read resets that slot to the default post, whose ATC block is "(ATC_POST)" and not the tool
// change of post 1.
TEST(PostDefinitionTest, SlotsBeyondTheFileHoldTheDefaultPost) {
  testsupport::TempFolder dir;
  const auto path = dir.path() / "p.@@@";
  WriteBytes(path, PostImage(1, 2, "H").Append(PostImage(0, 0, "A")).bytes());
  auto table = NewTable();
  (*table)[5].SetName("stale");
  ASSERT_TRUE(handover::ReadPostTable(path, *table).ok());
  EXPECT_EQ((*table)[5].Name(), platform::Sjis("標準ポスト"));
  EXPECT_EQ((*table)[5].Block(BlockKind::Atc).Text(), "(ATC_POST)");
}

// None of these sizes is a whole number of records: 0, 676 and 2 * 1352 + 100. Each is refused
// with WrongSize before anything is applied, so the name "mine" and the default count 2 survive.
// An empty post file counts as wrong in size.
TEST(PostDefinitionTest, DamagedFilesLeaveTheTableAsItWas) {
  testsupport::TempFolder dir;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty file", {}},
      {"half a record", std::vector<std::uint8_t>(kRecord / 2, 0)},
      {"two records and a torn third",
       [] {
         ByteBuffer b = PostImage(1, 3, "H");
         b.Append(PostImage(0, 0, "A")).Append(ByteBuffer(100));
         return b.bytes();
       }()},
  };
  for (const Case& c : cases) {
    const auto path = dir.path() / "p.@@@";
    WriteBytes(path, c.bytes);
    auto table = NewTable();
    handover::SetDefaultPostTable(*table);
    (*table)[1].SetName("mine");
    const auto result = handover::ReadPostTable(path, *table);
    EXPECT_EQ(result.status, platform::FileStatus::WrongSize) << c.name;
    EXPECT_EQ((*table)[1].Name(), "mine") << c.name;
    EXPECT_EQ((*table)[0].postCount, 2) << c.name;
  }
}

TEST(PostDefinitionTest, UnterminatedTextsAreCutInsideTheirFields) {
  testsupport::TempFolder dir;
  ByteBuffer b = PostImage(1, 1, "H");
  // 190 X's fill a block field with no terminator; the reader keeps 189 of them, and the 48 N's of
  // the name become 47.
  for (std::size_t offset : kBlockOffsets) b.Text(offset, std::string(190, 'X'));
  b.Text(1148, std::string(48, 'N'));
  const auto path = dir.path() / "p.@@@";
  WriteBytes(path, b.bytes());
  auto table = NewTable();
  ASSERT_TRUE(handover::ReadPostTable(path, *table).ok());
  for (const auto& block : (*table)[0].blocks) EXPECT_EQ(block.Text().size(), 189u);
  EXPECT_EQ((*table)[0].Name().size(), 47u);
}

TEST(PostDefinitionTest, WritesRecordsUpToTheCountOnly) {
  testsupport::TempFolder dir;
  const auto path = dir.path() / handover::kPostFileName;
  auto table = NewTable();
  // With the count set to 3, the write emits exactly three records, and the edited block of slot 2
  // reads back unchanged.
  handover::SetDefaultPostTable(*table);
  (*table)[0].postCount = 3;
  (*table)[2].Block(BlockKind::Set).SetText("G54;");
  ASSERT_TRUE(handover::WritePostTable(path, *table).ok());
  EXPECT_EQ(std::filesystem::file_size(path), 3 * kRecord);

  auto back = NewTable();
  ASSERT_TRUE(handover::ReadPostTable(path, *back).ok());
  EXPECT_EQ((*back)[2].Block(BlockKind::Set).Text(), "G54;");
  EXPECT_EQ((*back)[0].postCount, 3);
}

TEST(PostDefinitionTest, ACountOutsideTheTableIsNeverWritten) {
  testsupport::TempFolder dir;
  const auto path = dir.path() / handover::kPostFileName;
  auto table = NewTable();
  handover::SetDefaultPostTable(*table);
  ASSERT_TRUE(handover::WritePostTable(path, *table).ok());
  // A valid write first leaves a two-record file. Counts of 0, -1, 32 and 1000 are each refused
  // with WriteError, and the earlier file keeps its size.
  for (std::int32_t count : {0, -1, 32, 1000}) {
    (*table)[0].postCount = count;
    EXPECT_EQ(handover::WritePostTable(path, *table).status, platform::FileStatus::WriteError) << count;
  }
  EXPECT_EQ(std::filesystem::file_size(path), 2 * kRecord);  // the earlier file stands
}

TEST(PostDefinitionTest, ABlockTemplateKeepsItsTerminator) {
  handover::BlockTemplate block;
  // 300 characters are cut to 189, so byte 189 of the field stays the terminator.
  block.SetText(std::string(300, 'G'));
  EXPECT_EQ(block.Text().size(), 189u);
  EXPECT_EQ(block.text[189], 0);
}

}  // namespace
