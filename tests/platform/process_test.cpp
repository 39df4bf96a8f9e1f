/*
 * Checks how programs are started from the process module: RunAndWait runs a program to its end
 * and gives back its exit code, and StartDetached returns at once with a process id.
 * WaitForDetached and EndDetached then work on that id, and they refuse ids of processes this test
 * did not start. OpenWithDesktop hands a file to an xdg-open found on PATH, so the last test swaps
 * PATH around each call and puts it back. Failures come back as a ProcessResult whose message is
 * in Japanese and names the file or program.
 */
#include "platform/process.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A small program that writes its arguments, one a line, into a file: shows
// that arguments reach it as they are, with no shell in between.
fs::path WriteArgEcho(const fs::path& dir, const fs::path& out) {
  fs::path script = dir / "echo-args";
  // The child writes its arguments to out and exits with 3, so a caller can tell that the exit
  // code is passed through rather than always being 0.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
                        << "'\nexit 3\n";
  // Without the execute bit the start would fail and the test would only see started == false.
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

// When the file does not exist yet, this yields an empty string, and the polling loop below relies
// on that.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Process, RunAndWaitPassesArgumentsVerbatimAndReturnsTheExitCode) {
  testsupport::TempFolder dir;
  fs::path out = dir.path() / "args.txt";
  // Through a shell, "$(rm -rf x)" would be substituted and "a;b" would split into two commands;
  // the echoed lines show each argument arrived whole.
  auto r = platform::RunAndWait(WriteArgEcho(dir.path(), out), {"/TRUE", "two words", "$(rm -rf x)", "a;b"});
  ASSERT_TRUE(r.started) << r.message;
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(Slurp(out), "/TRUE\ntwo words\n$(rm -rf x)\na;b\n");
}

TEST(Process, StartDetachedReturnsAtOnce) {
  testsupport::TempFolder dir;
  fs::path out = dir.path() / "args.txt";
  auto r = platform::StartDetached(WriteArgEcho(dir.path(), out), {"x"});
  ASSERT_TRUE(r.started) << r.message;
  // The detached child writes in its own time, so the test polls for up to 200 × 10 ms = 2 s
  // before the final check.
  for (int i = 0; i < 200 && Slurp(out) != "x\n"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Slurp(out), "x\n");
}

TEST(Process, ADetachedChildCanBeWaitedForWithALimitAndEndedByItsId) {
  testsupport::TempFolder dir;
  const fs::path quick = dir.path() / "quick";
  std::ofstream(quick) << "#!/bin/sh\nexit 5\n";
  const fs::path slow = dir.path() / "slow";
  std::ofstream(slow) << "#!/bin/sh\nexec sleep 30\n";
  for (const fs::path& p : {quick, slow}) fs::permissions(p, fs::perms::owner_all);

  const platform::ProcessResult q = platform::StartDetached(quick, {});
  ASSERT_TRUE(q.started) << q.message;
  EXPECT_GT(q.processId, 0);
  // A child that ends by itself reports ended with its exit code and no signal.
  platform::ProcessEnd end = platform::WaitForDetached(q.processId, 10000);
  EXPECT_TRUE(end.ended);
  EXPECT_EQ(end.exitCode, 5);
  EXPECT_EQ(end.signal, 0);
  // Once it has been waited for, the id is no longer a live child, so EndDetached sends nothing
  // and returns false.
  EXPECT_FALSE(platform::EndDetached(q.processId)) << "an ended child is never signalled";

  const platform::ProcessResult s = platform::StartDetached(slow, {});
  ASSERT_TRUE(s.started) << s.message;
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::WaitForDetached(s.processId, 200).ended) << "the wait gives up at its limit";
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  // Because of exec, sleep is the child itself, so the SIGTERM that EndDetached sends ends it; the
  // wait below reports that signal.
  ASSERT_TRUE(platform::EndDetached(s.processId));
  end = platform::WaitForDetached(s.processId, 10000);
  EXPECT_TRUE(end.ended);
  EXPECT_EQ(end.signal, SIGTERM);

  // Process 1 is never a child of the test, so both calls refuse it.
  EXPECT_FALSE(platform::WaitForDetached(1, 0).ended) << "not a child started here";
  EXPECT_FALSE(platform::EndDetached(1));
}

TEST(Process, AMissingProgramIsReportedNotStarted) {
  testsupport::TempFolder dir;
  // Nothing named Dravelo is created in the empty folder, so the start must fail and the message
  // must name the program.
  auto r = platform::RunAndWait(dir.path() / "Dravelo", {"/TRUE"});
  EXPECT_FALSE(r.started);
  EXPECT_NE(r.message.find("Dravelo"), std::string::npos);
  EXPECT_NE(r.message.find("起動できません"), std::string::npos) << r.message;
  EXPECT_FALSE(platform::StartDetached(dir.path() / "Kelto_qup", {}).started);
}

// A document handed to the desktop's opener: where none is installed, where
// it finds no program for the file, or where the file is missing, the user
// is told so in Japanese with where the file is.
TEST(Process, ADocumentTheDesktopCannotOpenIsNamedWithItsPlace) {
  testsupport::TempFolder dir;
  const fs::path csv = dir.path() / "工具情報.CSV";
  std::ofstream(csv) << "T1,EM10\n";
  const fs::path bin = dir.path() / "bin";
  fs::create_directories(bin);
  const char* oldPath = std::getenv("PATH");
  // PATH is saved so that each case can put it back; when PATH was unset, it is restored as empty.
  const std::string savedPath = oldPath ? oldPath : "";
  struct Case {
    const char* name;
    const char* opener;  // the script standing for the opener, or null for none
    fs::path file;
    bool opens;
    const char* says;
  };
  const Case cases[] = {
      {"no opener installed", nullptr, csv, false, "開くプログラム"},
      {"the opener finds no program", "#!/bin/sh\nexit 3\n", csv, false, "開くプログラム"},
      {"the opener hands it on", "#!/bin/sh\nexit 0\n", csv, true, ""},
      {"the file is missing", "#!/bin/sh\nexit 0\n", dir.path() / "NONE.CSV", false, "ありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This clears the previous case's opener, so a case without one really finds none in bin.
    fs::remove(bin / "xdg-open");
    if (c.opener) {
      std::ofstream(bin / "xdg-open") << c.opener;
      fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    }
    setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    // Without an opener, PATH holds only bin, so no system xdg-open can be found either.
    if (!c.opener) setenv("PATH", bin.string().c_str(), 1);
    const platform::ProcessResult r = platform::OpenWithDesktop(c.file);
    // PATH is put back straight after the call, before any expectation can end the iteration.
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(r.started, c.opens) << r.message;
    if (c.opens) continue;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(c.file.string()), std::string::npos) << "the place is named: " << r.message;
    // None of these English fragments, and not the opener's name, may reach the user's message.
    for (const char* english : {"cannot", "does not", "exist", "xdg-open"})
      EXPECT_EQ(r.message.find(english), std::string::npos) << r.message;
  }
}

}  // namespace
