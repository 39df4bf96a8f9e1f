#pragma once
// Writing the drawing's T-code comment file (tool_comment_record.h has the
// record and its reader); only Kelto_Dorn's T-code comment dialog writes it.
#include <filesystem>
#include <vector>

#include "shared/handover/tool_comment_record.h"

namespace handover {

// Writes the records, at most 256, whole: to a temporary name renamed over
// the old file, so a failed write leaves the previous comments.
platform::FileResult WriteToolComments(const std::filesystem::path& path, const std::vector<ToolCommentRecord>& records);

}  // namespace handover
