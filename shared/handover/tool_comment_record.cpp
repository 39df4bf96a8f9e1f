/*
 * Reads and writes the drawing's T-code comment records as raw fixed-size records. The reader
 * checks that the file length is whole records, caps the count at kMaxToolComments, copies the
 * bytes and passes both comment fields through platform::TerminateField; the writer caps the count
 * the same way before handing the records to platform::WriteRecords.
 */
#include "shared/handover/tool_comment_record.h"
#include "shared/handover/tool_comment_file.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"
#include "shared/handover/record_io.h"

namespace handover {

platform::FileResult ReadToolComments(const std::filesystem::path& path, std::vector<ToolCommentRecord>& records) {
  std::vector<std::uint8_t> bytes;
  platform::FileResult result = platform::ReadWholeFile(path, bytes);
  if (!result.ok()) return result;
  if (bytes.size() % sizeof(ToolCommentRecord) != 0) {
    return DamagedFile(path, std::to_string(bytes.size()) + " bytes is not a whole number of 264-byte records");
  }
  // Records past kMaxToolComments are not read, so a longer file still loads its first
  // kMaxToolComments records.
  const std::size_t n = std::min(bytes.size() / sizeof(ToolCommentRecord), kMaxToolComments);
  std::vector<ToolCommentRecord> read(n);
  if (n != 0) std::memcpy(static_cast<void*>(read.data()), bytes.data(), n * sizeof(ToolCommentRecord));
  for (ToolCommentRecord& r : read) {
    platform::TerminateField(r.comment1);
    platform::TerminateField(r.comment2);
  }
  // The records are swapped in only here, so every failing return above leaves the caller's
  // records as they were.
  records.swap(read);
  return result;
}

platform::FileResult WriteToolComments(const std::filesystem::path& path, const std::vector<ToolCommentRecord>& records) {
  return platform::WriteRecords(path, records.data(), std::min(records.size(), kMaxToolComments));
}

}  // namespace handover
