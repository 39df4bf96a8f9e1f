#include "platform/record_file.h"
#include "platform/record_word.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
  std::int32_t a;
  double b;
};

class RecordFile : public ::testing::Test {
 protected:
  testsupport::TempFolder dir;
  fs::path file() const { return dir.path() / "$SAMPLE.@@@"; }
};

TEST_F(RecordFile, MissingFileLeavesDefaults) {
  Sample s{7, 1.5};
  auto r = platform::ReadRecord(file(), s);
  EXPECT_TRUE(r.missing());
  EXPECT_EQ(s.a, 7);
}

TEST_F(RecordFile, RoundTripAndWrongSizesAreRefusedWithoutApplying) {
  Sample out[2] = {{1, 2.0}, {3, 4.0}};
  ASSERT_TRUE(platform::WriteRecords(file(), out, 2));
  EXPECT_EQ(fs::file_size(file()), sizeof out);

  Sample in[2] = {};
  ASSERT_TRUE(platform::ReadRecords(file(), in, 2));
  EXPECT_EQ(in[1].a, 3);
  EXPECT_EQ(in[1].b, 4.0);

  Sample one{9, 9.0};
  auto r = platform::ReadRecord(file(), one);  // a file of two records is not one record
  EXPECT_EQ(r.status, platform::FileStatus::WrongSize);
  EXPECT_NE(r.message.find("$SAMPLE.@@@"), std::string::npos);
  EXPECT_EQ(one.a, 9);

  fs::resize_file(file(), sizeof(Sample) + 3);  // truncated in the middle of a record
  Sample many[4] = {};
  std::size_t count = 99;
  EXPECT_EQ(platform::ReadRecordsUpTo(file(), many, 4, &count).status, platform::FileStatus::WrongSize);
  EXPECT_EQ(count, 0u);
}

TEST_F(RecordFile, ReadsUpToTheLimitOnly) {
  Sample out[3] = {{1, 0}, {2, 0}, {3, 0}};
  ASSERT_TRUE(platform::WriteRecords(file(), out, 3));
  Sample in[3] = {};
  std::size_t count = 0;
  ASSERT_TRUE(platform::ReadRecordsUpTo(file(), in, 3, &count));
  EXPECT_EQ(count, 3u);
  EXPECT_FALSE(platform::ReadRecordsUpTo(file(), in, 2, &count));  // more than the table holds
}

TEST_F(RecordFile, FailedWriteKeepsThePreviousFile) {
  Sample first{1, 1.0};
  ASSERT_TRUE(platform::WriteRecord(file(), first));
  if (geteuid() == 0) {
    // root ignores folder permissions: make the target unwritable another way,
    // by putting a folder where the temporary file's rename must land.
    fs::path blocked = dir.path() / "blocked.@@@";
    fs::create_directories(blocked / "inside");
    Sample s{2, 2.0};
    auto r = platform::WriteRecord(blocked, s);
    EXPECT_EQ(r.status, platform::FileStatus::WriteError);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  } else {
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    Sample s{2, 2.0};
    EXPECT_EQ(platform::WriteRecord(file(), s).status, platform::FileStatus::WriteError);
    fs::permissions(dir.path(), fs::perms::owner_all);
  }
  Sample back{};
  ASSERT_TRUE(platform::ReadRecord(file(), back));
  EXPECT_EQ(back.a, 1);
  // No temporary files are left behind.
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir.path()))
    entries += e.path().filename().string().find(".tmp") != std::string::npos;
  EXPECT_EQ(entries, 0);
}

// Files written together replace their old files only all at once: one
// that cannot be written (a folder stands where it would go) leaves every
// other file as it was, and no temporary or kept copy behind.
TEST_F(RecordFile, FilesWrittenTogetherReplaceAllOrNone) {
  const fs::path a = dir.path() / "A.@@@";
  const fs::path b = dir.path() / "B.@@@";
  const fs::path blocked = dir.path() / "C.@@@";
  ASSERT_TRUE(platform::WriteRecord(a, Sample{1, 1.0}));
  const Sample next[2] = {{2, 2.0}, {3, 3.0}};
  const platform::FileWrite both[] = {{a, &next[0], sizeof next[0], {}}, {b, &next[1], sizeof next[1], {}}};
  ASSERT_TRUE(platform::WriteFilesTogether(both));
  Sample back{};
  ASSERT_TRUE(platform::ReadRecord(a, back));
  EXPECT_EQ(back.a, 2);
  ASSERT_TRUE(platform::ReadRecord(b, back));  // made where there was none
  EXPECT_EQ(back.a, 3);

  fs::create_directories(blocked / "inside");
  const Sample last[2] = {{4, 4.0}, {5, 5.0}};
  const platform::FileWrite spoiled[] = {{a, &last[0], sizeof last[0], {}}, {blocked, &last[1], sizeof last[1], {}}};
  const platform::FileResult r = platform::WriteFilesTogether(spoiled);
  EXPECT_EQ(r.status, platform::FileStatus::WriteError);
  EXPECT_NE(r.message.find("C.@@@"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("no file was replaced"), std::string::npos) << r.message;
  ASSERT_TRUE(platform::ReadRecord(a, back));
  EXPECT_EQ(back.a, 2);
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.@@@", "B.@@@", "C.@@@"}));
}

// A file whose bytes come from a producer in pieces gets them all, in
// order; a producer that stops half way replaces nothing, and neither its
// part-written temporary nor a kept copy stays behind.
TEST_F(RecordFile, FileFromAProducerIsWholeOrNotWritten) {
  const fs::path a = dir.path() / "A.@@@";
  const fs::path b = dir.path() / "B.@@@";
  const std::string oldA = "old a", oldB = "old b";
  ASSERT_TRUE(platform::WriteFileAtomic(a, oldA.data(), oldA.size()));
  ASSERT_TRUE(platform::WriteFileAtomic(b, oldB.data(), oldB.size()));
  const auto readAll = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stops" : "completes");
    platform::FileWrite files[2];
    files[0].path = a;
    files[0].produce = [stop](const platform::FileBytesSink& put) {
      for (int i = 0; i < 3; ++i) {
        const std::string piece = "piece " + std::to_string(i) + ";";
        if (!put(piece.data(), piece.size())) return false;
        if (stop && i == 1) return false;
      }
      return true;
    };
    const std::string newB = "new b";
    files[1].path = b;
    files[1].data = newB.data();
    files[1].size = newB.size();
    const platform::FileResult r = platform::WriteFilesTogether(files);
    EXPECT_EQ(r.ok(), !stop) << r.message;
    EXPECT_EQ(readAll(a), stop ? oldA : "piece 0;piece 1;piece 2;");
    EXPECT_EQ(readAll(b), stop ? oldB : newB);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.@@@", "B.@@@"}));
  }
}

TEST_F(RecordFile, WriteIntoAMissingFolderIsReported) {
  Sample s{1, 1.0};
  auto r = platform::WriteRecord(dir.path() / "no" / "such" / "x.@@@", s);
  EXPECT_EQ(r.status, platform::FileStatus::WriteError);
  EXPECT_FALSE(r.message.empty());
}

// A temporary a crashed run of this process's id left behind never stops a
// write: the next name is taken, and the leftovers are not touched.
TEST_F(RecordFile, TemporariesLeftBehindDoNotStopAWrite) {
  const std::string pid = std::to_string(::getpid());
  std::vector<fs::path> leftovers;
  const fs::path other = dir.path() / "B.@@@";
  for (int n = 0; n < 4000; n += 2) {  // every second name this process could use
    for (const fs::path& target : {file(), other}) {
      for (const char* tag : {".tmp", ".old"}) {
        fs::path name = target;
        name += tag + pid + "." + std::to_string(n);
        std::ofstream(name) << "left";
        leftovers.push_back(name);
      }
    }
  }
  for (int i = 0; i < 8; ++i) {
    const Sample s{i, 1.0};
    ASSERT_TRUE(platform::WriteRecord(file(), s).ok()) << i;
    const std::string text = "new " + std::to_string(i);
    ASSERT_TRUE(platform::WriteFilesTogether(std::vector<platform::FileWrite>{
                                                 {other, text.data(), text.size(), {}}})
                    .ok())
        << i;
  }
  Sample back{};
  ASSERT_TRUE(platform::ReadRecord(file(), back));
  EXPECT_EQ(back.a, 7);
  for (const fs::path& name : leftovers) EXPECT_TRUE(fs::exists(name)) << name;
}

// Whether a name still stands for the file it stood for when this was made
// (one replaced by rename does not). The file is held open, so that its
// inode number cannot be given to the file that replaces it.
class SameFile {
 public:
  explicit SameFile(const fs::path& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~SameFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Still() const {
    struct stat held {}, named {};
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 && held.st_ino == named.st_ino;
  }

 private:
  fs::path path_;
  int fd_;
};

// The busy word is written over the old word in place only where that file
// is a lone regular file of the word's size; any other is replaced whole,
// and a name that shares its file with another (a kept previous version)
// leaves the other untouched.
TEST_F(RecordFile, AWordIsWrittenInPlaceOnlyOverAWordOfItsOwn) {
  const std::int32_t busy = 0xFFFF, idle = 0;
  struct Case {
    const char* what;
    std::string before;  // the file's bytes first ("-": no file)
    bool linked;         // a second name shares the file
    bool inPlace;        // the same inode after the write
  };
  const Case cases[] = {
      {"word over word", std::string(4, '\0'), false, true},
      {"no file", "-", false, false},
      {"shorter file", "ab", false, false},
      {"longer file", "abcdefgh", false, false},
      {"shared file", std::string(4, '\0'), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path word = dir.path() / "$BUSY.@@@";
    const fs::path other = dir.path() / "$BUSY.old";
    fs::remove(word);
    fs::remove(other);
    if (c.before != "-") std::ofstream(word, std::ios::binary) << c.before;
    if (c.linked) fs::create_hard_link(word, other);
    const SameFile before(word);
    ASSERT_TRUE(platform::WriteWordInPlace(word, &busy, sizeof busy));
    EXPECT_EQ(before.Still(), c.inPlace);
    std::int32_t back = 0;
    ASSERT_TRUE(platform::ReadRecord(word, back));
    EXPECT_EQ(back, busy);
    ASSERT_TRUE(platform::WriteWordInPlace(word, &idle, sizeof idle));
    ASSERT_TRUE(platform::ReadRecord(word, back));
    EXPECT_EQ(back, idle);
    if (c.linked) {
      std::int32_t kept = 1;
      ASSERT_TRUE(platform::ReadRecord(other, kept));
      EXPECT_EQ(kept, 0);
    }
  }
}

// A settings file stored at every save is left alone when it already holds
// the new bytes, even on a disk that takes nothing more; any other file is
// replaced whole, and on that disk the failure is reported with the file
// as it was.
TEST_F(RecordFile, AFileThatHoldsTheBytesAlreadyIsNotWrittenAgain) {
  const std::string bytes = "FLAGS-0123456789";
  struct Case {
    const char* what;
    std::string before;  // the file's bytes first ("-": no file)
    bool untouched;      // the same bytes: no write at all
  };
  const Case cases[] = {
      {"the same bytes", bytes, true},
      {"other bytes of the same size", "FLAGS-9876543210", false},
      {"the bytes cut short", bytes.substr(0, 10), false},
      {"the bytes and more", bytes + "X", false},
      {"an empty file", "", false},
      {"no file", "-", false},
  };
  for (const Case& c : cases) {
    for (const bool fullDisk : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fullDisk ? ", full disk" : ""));
      fs::remove(file());
      if (c.before != "-") std::ofstream(file(), std::ios::binary) << c.before;
      const SameFile before(file());
      rlimit saved{};
      ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
      const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
      if (fullDisk) {
        rlimit none = saved;
        none.rlim_cur = 0;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
      }
      const platform::FileResult r = platform::WriteFileUnlessSame(file(), bytes.data(), bytes.size());
      setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, oldHandler);
      const bool written = !c.untouched && !fullDisk;
      EXPECT_EQ(r.ok(), c.untouched || !fullDisk) << r.message;
      if (!r.ok()) {
        EXPECT_NE(r.message.find("$SAMPLE.@@@"), std::string::npos) << r.message;
      }
      if (c.before != "-") {
        EXPECT_EQ(before.Still(), !written);
      }
      std::vector<std::uint8_t> held;
      const platform::FileResult read = platform::ReadWholeFile(file(), held);
      if (written || c.before != "-") {
        ASSERT_TRUE(read.ok()) << read.message;
        EXPECT_EQ(std::string(held.begin(), held.end()), written ? bytes : c.before);
      } else {
        EXPECT_TRUE(read.missing());
      }
      int temporaries = 0;
      for (const auto& e : fs::directory_iterator(dir.path()))
        temporaries += e.path().filename().string().find(".tmp") != std::string::npos;
      EXPECT_EQ(temporaries, 0);
    }
  }
  // A folder where the file should be is no file holding the bytes.
  fs::remove(file());
  fs::create_directories(file() / "inside");
  EXPECT_EQ(platform::WriteFileUnlessSame(file(), bytes.data(), bytes.size()).status,
            platform::FileStatus::WriteError);
  EXPECT_TRUE(fs::is_directory(file() / "inside"));
}

}  // namespace
