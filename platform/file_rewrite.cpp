/*
 * Removes a lone regular file before it is rewritten, so that the writing makes a new file.
 */
#include "platform/file_rewrite.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void RemoveBeforeRewrite(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) ::unlink(path.c_str());
}

}  // namespace platform
