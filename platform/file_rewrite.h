#pragma once
// Files written anew in place, as an NC program is while it is made (opened
// for writing and emptied, written line by line, removed again should the
// disk not take it whole).
#include <filesystem>

namespace platform {

// Before such a file is opened: a regular file of one link there is
// removed, so that the writing makes a new file. Emptying a file that holds
// data makes ext4 write the new data out at its close (its guard for
// programs that rewrite files without syncing), a millisecond or more on a
// busy disk. A link, or anything else there, is left for the open to write
// through as it would.
void RemoveBeforeRewrite(const std::filesystem::path& path);

}  // namespace platform
