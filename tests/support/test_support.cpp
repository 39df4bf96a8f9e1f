/*
 * Shared test helpers. Source and build paths are fixed at compile time through KELTO_SOURCE_DIR
 * and KELTO_BIN_DIR. The file also provides whole-file byte reads and writes, optional copies of
 * produced programs, a self-removing temporary folder, and a fixture that points the program's
 * home at such a folder. The fixture sets its environment variables before calling the platform
 * reset functions, so the resets run with the new values in place.
 */
#include "tests/support/test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "platform/paths.h"

namespace testsupport {

fs::path FixturePath(const std::string& relative) {
  return fs::path(KELTO_SOURCE_DIR) / "tests" / "fixtures" / relative;
}

fs::path SourceRoot() { return fs::path(KELTO_SOURCE_DIR); }

fs::path BinaryFolder() { return fs::path(KELTO_BIN_DIR); }

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Does nothing unless the variable names a non-empty folder. The count lives in a static map for
// the whole process, keyed by test and job, so the second call for job "a" in Suite.Test keeps
// DIR/Suite.Test/a.2.nc. A failed copy is absorbed by the error_code.
void KeepProgramFor(const char* variable, const std::string& jobName, const fs::path& nc) {
  const char* dir = std::getenv(variable);
  if (dir == nullptr || *dir == '\0') return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string testName =
      test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : std::string("outside-a-test");
  static std::map<std::string, int> seen;
  const int n = ++seen[testName + "/" + jobName];
  const fs::path kept = fs::path(dir) / testName / (jobName + "." + std::to_string(n) + ".nc");
  fs::create_directories(kept.parent_path());
  std::error_code missing;
  fs::copy_file(nc, kept, fs::copy_options::overwrite_existing, missing);
}

// Tries up to 100 random names under the system temp folder. create_directory returns false when
// the name already exists, so a clash simply tries again, and only a hundred failures throw.
TempFolder::TempFolder() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("kelto-test-" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

// Errors go into `ec`, so removal never throws from the destructor.
TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ProgramFolderTest::SetUp() {
  home_ = std::make_unique<TempFolder>();
  setenv("KELTO_HOME", home_->path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_->path() / ".config").c_str(), 1);
  platform::ResetProgramFolder();
  platform::ResetDataRoot();
}

// The temporary folder is removed last, after the platform resets.
void ProgramFolderTest::TearDown() {
  unsetenv("KELTO_HOME");
  platform::ResetProgramFolder();
  platform::ResetDataRoot();
  home_.reset();
}

}  // namespace testsupport
