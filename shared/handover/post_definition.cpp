/*
 * Keeps the post table: it resets records to defaults, builds the default table with a
 * machining-centre post in slot 1, reads the file into the fixed table and writes back the records
 * in use. Record 0 is the header, and its currentPost and postCount govern the whole table, so
 * every reset keeps those two integers. Reading resets all slots, copies the raw bytes, terminates
 * the text fields and then clamps the header. Writing accepts record 0's count only in
 * 1..kPostTableSize.
 */
#include "shared/handover/post_definition.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/text.h"
#include "shared/handover/record_io.h"

namespace handover {

std::string BlockTemplate::Text() const { return platform::FieldText(text); }
void BlockTemplate::SetText(std::string_view cp932) { platform::SetFieldText(text, cp932); }

std::string PostDefinition::Name() const { return platform::FieldText(name); }
void PostDefinition::SetName(std::string_view cp932) { platform::SetFieldText(name, cp932); }

void ResetPostRecord(PostDefinition& post) {
  // Assigning a fresh record zeroes both header integers, so they are saved first and put back.
  const std::int32_t currentPost = post.currentPost;
  const std::int32_t postCount = post.postCount;
  post = PostDefinition{};  // the member initialisers hold the option defaults
  post.currentPost = currentPost;
  post.postCount = postCount;
  for (int i = 0; i < kBlockTemplateCount; ++i) post.blocks[i].SetText(kBlockTemplateDefaults[i]);
  post.SetName(platform::Sjis("標準ポスト"));
}

void ResetMachiningCentrePost(PostDefinition& post) {
  ResetPostRecord(post);
  post.Block(BlockKind::Init).SetText("G17G40G49G80G90");
  post.Block(BlockKind::Atc).SetText("G91G28Z0.;T?M06;G90G00");
  post.Block(BlockKind::Set).SetText("");
  post.Block(BlockKind::Back00).SetText("");
  post.Block(BlockKind::Back99).SetText("M05");
  post.Block(BlockKind::End).SetText("M30");
  post.SetName(platform::Sjis("マシニングセンタ"));
  post.originCode = 1;        // "G54": the definition's work coordinate system
  post.helicalMachining = 1;  // "N o": helical holes go as straight moves
}

void SetDefaultPostTable(PostTable& table) {
  for (PostDefinition& post : table) {
    // These are zeroed before the reset, because the reset keeps whatever header integers the slot
    // already held.
    post.currentPost = 0;
    post.postCount = 0;
    ResetPostRecord(post);
  }
  ResetMachiningCentrePost(table[1]);
  // A count of 2 covers record 0 and post 1.
  table[0].currentPost = 1;
  table[0].postCount = 2;
}

namespace {

// Brings record 0's header into the range of the records that were read, so
// that no later step indexes past the table or writes records that are not
// there.
void CheckPostHeader(PostDefinition& header, std::size_t recordsRead) {
  // If 5 records are read, the count is 5 whatever record 0 says. If 31 are read and record 0
  // stores 12, the count is 12, and a stored 0 or 40 gives 31.
  std::int32_t count = static_cast<std::int32_t>(recordsRead);
  if (recordsRead == kPostTableSize && header.postCount >= 1 &&
      header.postCount <= static_cast<std::int32_t>(kPostTableSize)) {
    count = header.postCount;
  }
  header.postCount = count;
  // A count of 5 with current post 7 becomes 1, and a count of 1, which means no post, gives 0.
  if (header.currentPost < 1 || header.currentPost >= count) header.currentPost = count >= 2 ? 1 : 0;
}

void TerminateTexts(PostDefinition& post) {
  for (BlockTemplate& block : post.blocks) platform::TerminateField(block.text);
  platform::TerminateField(post.name);
}

}  // namespace

platform::FileResult ReadPostTable(const std::filesystem::path& path, PostTable& table) {
  std::vector<std::uint8_t> bytes;
  platform::FileResult result = platform::ReadWholeFile(path, bytes);
  if (result.missing()) {
    SetDefaultPostTable(table);
    return result;
  }
  if (!result.ok()) return result;
  // This is rejected before any slot is reset, so the table keeps its previous contents.
  if (bytes.empty() || bytes.size() % sizeof(PostDefinition) != 0) {
    result.status = platform::FileStatus::WrongSize;
    result.message = path.string() + ": " + std::to_string(bytes.size()) +
                     " bytes is not a whole number of post records; nothing was taken from it";
    return result;
  }
  const std::size_t recordsRead = std::min(bytes.size() / sizeof(PostDefinition), kPostTableSize);
  // Slots past the records read get defaults instead of keeping their earlier contents.
  for (PostDefinition& post : table) ResetPostRecord(post);
  std::memcpy(table.data(), bytes.data(), recordsRead * sizeof(PostDefinition));
  // File bytes may lack a NUL inside a field, while the reset slots already have one.
  for (std::size_t i = 0; i < recordsRead; ++i) TerminateTexts(table[i]);
  CheckPostHeader(table[0], recordsRead);
  return result;
}

platform::FileResult WritePostTable(const std::filesystem::path& path, const PostTable& table) {
  const std::int32_t count = table[0].postCount;
  if (count < 1 || count > static_cast<std::int32_t>(kPostTableSize)) {
    return RefusedWrite(path,
                        "the post count " + std::to_string(count) + " is outside 1.." + std::to_string(kPostTableSize));
  }
  // Only the first count records are written, so slots past them are dropped from the file.
  return platform::WriteRecords(path, table.data(), static_cast<std::size_t>(count));
}

}  // namespace handover
