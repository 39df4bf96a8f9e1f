#pragma once
// What every test shares: a temporary program folder and the fixture folder.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testsupport {

namespace fs = std::filesystem;

// tests/fixtures/<relative> in the source tree.
fs::path FixturePath(const std::string& relative);

// The root of the source tree.
fs::path SourceRoot();

// The folder holding the built executables (Kelto_Dorn, Kelto_qup).
fs::path BinaryFolder();

// The whole content of a file as bytes (empty when it cannot be read).
std::string ReadFileBytes(const fs::path& path);
// Writes `bytes` as the whole file, its folder made first.
void WriteFileBytes(const fs::path& path, std::string_view bytes);

// With the environment variable `variable` naming a folder DIR, keeps a copy
// of the program `nc` as DIR/<test>/<job>.<n>.nc (n counting the jobs of
// that name in the running test), so that the programs of two builds can be
// compared byte for byte: a change meant only to make the engine faster
// must leave every one as it was. A run that wrote no program keeps nothing.
void KeepProgramFor(const char* variable, const std::string& jobName, const fs::path& nc);

// The bytes of records make(0) .. make(count - 1) one after another, as a
// record file stores them.
template <class Make>
std::string RecordBytes(int count, Make make) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    const auto record = make(i);
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return bytes;
}

// A fresh temporary folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A test whose program folder (KELTO_HOME) and data root are a fresh
// temporary folder, and whose settings store lives there too.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  const fs::path& home() const { return home_->path(); }

 private:
  std::unique_ptr<TempFolder> home_;
};

}  // namespace testsupport
