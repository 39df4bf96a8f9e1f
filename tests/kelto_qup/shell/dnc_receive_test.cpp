// Reception over a pseudo-terminal: the machine punches a program out, the
// file holds it less carriage returns and empty lines, ended as the chosen
// end mode says; a far side that hangs up keeps the old file.
#include "kelto_qup/shell/dnc_receive.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include <gtest/gtest.h>

#include "kelto_qup/engine/recording_host.h"
#include "platform/text.h"
#include "shared/handover/com_settings.h"
#include "tests/kelto_qup/shell/shell_fixture.h"
#include "tests/kelto_qup/support/pty_far_side.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qup::shell::ReceiveEnd;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DncReceiveTest : public testsupport::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    testsupport::MapComPort("Kelto_qup", 3, far.path());
    run.job.Header.portByte = 2;  // COM3
    run.job.Header.startMode = 24;
    run.transfer.Com.SliceMs = 20;
    ASSERT_TRUE(handover::WriteComSettings(home() / "$COM_DCB.@@@", handover::DefaultComSettings()).ok());
  }
  qup::shell::ReceiveOutcome Receive(ReceiveEnd end, const std::string& punched, bool hangUp = false) {
    auto receiving = std::async(std::launch::async, [&] {
      return qup::shell::ReceiveNcProgram(run, Target(), end, [this](const std::string& s) { statuses.push_back(s); });
    });
    std::this_thread::sleep_for(150ms);  // the port opens
    far.Send(punched);
    if (hangUp) {
      std::this_thread::sleep_for(150ms);
      far.CloseSlave();
      far.HangUp();
    }
    EXPECT_EQ(receiving.wait_for(5s), std::future_status::ready);
    return receiving.get();
  }
  fs::path Target() const { return home() / "T1.RXD"; }

  testsupport::PtyFarSide far;
  qup::RecordingHost host;
  qup::RunContext run{host};
  std::vector<std::string> statuses;
};

TEST_F(DncReceiveTest, TheFileIsTheSentTextLessCarriageReturnsAndEmptyLines) {
  // Five header lines may hold "%" (a tape leader); "%" ends only from the sixth.
  const std::string head = "%\r\n%\r\n\r\nO0001\r\n(T1)\r\n";
  struct Case {
    ReceiveEnd end;
    std::string punched, expected;
  } cases[] = {
      // "%" ends the line at once: nothing after it is waited for.
      {ReceiveEnd::kPercent, head + "G00X1.\r\n%", "%\n%\nO0001\n(T1)\nG00X1.\n%\n"},
      {ReceiveEnd::kPercentLf, head + "G00X1.\r\n%\r\n", "%\n%\nO0001\n(T1)\nG00X1.\n%\n"},
      {ReceiveEnd::kEndOfFile, head + "G00X1.\r\n%\r\nM30\r\n\x1A", "%\n%\nO0001\n(T1)\nG00X1.\n%\nM30\n\x1A"},
  };
  for (const Case& c : cases) {
    const qup::shell::ReceiveOutcome outcome = Receive(c.end, c.punched);
    EXPECT_TRUE(outcome.complete) << static_cast<int>(c.end);
    EXPECT_EQ(ReadFile(Target()), c.expected) << static_cast<int>(c.end);
    EXPECT_FALSE(run.transfer.Com.Port);
  }
  EXPECT_TRUE(host.errorBoxes.empty());
  EXPECT_EQ(run.job.Header.startMode, 24) << "the start mode is the run's again";
}

// The end of the tape is a line that holds only "%" (blanks aside); a "%" in
// a comment or a word is data. A line is stored whole with its line end
// however long it is, also where the reader's 1020-character pieces end
// exactly at its end or a "%" begins a piece.
TEST_F(DncReceiveTest, OnlyALineOfItsOwnPercentEndsTheTapeAndLongLinesStayWhole) {
  const std::string head = "%\r\n%\r\n\r\nO0001\r\n(T1)\r\n";
  const std::string stored = "%\n%\nO0001\n(T1)\n";
  const std::string x1020(1020, 'X'), y2040(2040, 'Y'), z1020(1020, 'Z');
  struct Case {
    const char* what;
    ReceiveEnd end;
    std::string punched, expected;
  } cases[] = {
      {"comment", ReceiveEnd::kPercent, head + "(FEED 80% OF NORMAL)\r\nG01X1.F80%\r\n%",
       stored + "(FEED 80% OF NORMAL)\nG01X1.F80%\n%\n"},
      {"comment, [%LF]", ReceiveEnd::kPercentLf, head + "(FEED 80% OF NORMAL)\r\n  %  \r\n",
       stored + "(FEED 80% OF NORMAL)\n  %  \n"},
      {"header line", ReceiveEnd::kPercent, "%ABC\r\n" + head + "G00\r\n%", "%ABC\n" + stored + "G00\n%\n"},
      {"1020 and 2040", ReceiveEnd::kPercent, head + x1020 + "\r\n" + y2040 + "\nG00\n%",
       stored + x1020 + "\n" + y2040 + "\nG00\n%\n"},
      {"% after 1020", ReceiveEnd::kPercentLf, head + z1020 + "%Z\n%\n", stored + z1020 + "%Z\n%\n"},
  };
  for (const Case& c : cases) {
    const qup::shell::ReceiveOutcome outcome = Receive(c.end, c.punched);
    EXPECT_TRUE(outcome.complete) << c.what;
    EXPECT_EQ(ReadFile(Target()), c.expected) << c.what;
  }
  EXPECT_TRUE(host.errorBoxes.empty());
}

TEST_F(DncReceiveTest, AFarSideThatHangsUpKeepsTheOldFileAndThePartialTextBesideIt) {
  std::ofstream(Target(), std::ios::binary) << "OLD\n";
  const qup::shell::ReceiveOutcome outcome = Receive(ReceiveEnd::kPercent, "%\r\nN1\r\nN2\r\n", true);
  EXPECT_FALSE(outcome.complete);
  EXPECT_EQ(ReadFile(Target()), "OLD\n");
  ASSERT_FALSE(outcome.kept.empty());
  EXPECT_EQ(ReadFile(outcome.kept), "%\nN1\nN2\n");
  ASSERT_EQ(host.errorBoxes.size(), 1u);
  EXPECT_NE(host.errorBoxes[0].find(platform::Sjis("データ受信::入力_ERROR")), std::string::npos);
}

TEST_F(DncReceiveTest, AStopWhileNothingArrivesEndsTheReceptionWithinASlice) {
  std::ofstream(Target(), std::ios::binary) << "OLD\n";
  int pumps = 0;
  host.onPump = [&] {
    if (++pumps == 10) run.AbortFlag = qup::kStopRun;
  };
  const qup::shell::ReceiveOutcome outcome = Receive(ReceiveEnd::kPercent, "");
  EXPECT_FALSE(outcome.complete);
  EXPECT_EQ(ReadFile(Target()), "OLD\n");
  EXPECT_TRUE(host.errorBoxes.empty()) << "the user's stop is no error";
}

// Start mode 24 as a machine punches out a long program: every line length
// from 1 to 4100, comments with "%" in them, "%" where the reader's pieces
// of a long line begin. The stored file is what was sent, byte for byte.
class DncReceiveStartModeTest : public qup::shell::test::ShellTest {};

TEST_F(DncReceiveStartModeTest, AProgramOfEveryLineLengthIsStoredAsSent) {
  std::string program = "%\nO0001(RECEIVED AS SENT)\n";
  const std::string comment = "(FEED 80% OF NORMAL)";
  for (std::size_t n = 1; n <= 4100; ++n) {
    std::string line;
    for (std::size_t i = 0; i < n; ++i) line += static_cast<char>('0' + (n + i) % 10);
    if (n > comment.size()) line.replace(n % 7, comment.size(), comment);
    for (std::size_t piece = 1020; piece < n; piece += 1020) {
      if (n % 1020 == 1) line[piece] = '%';
    }
    program += line + "\n";
  }
  program += "M30\n%\n";

  testsupport::PtyFarSide far;
  far.MakeRaw();
  testsupport::MapComPort("Kelto_qup", 3, far.path());
  ASSERT_TRUE(handover::WriteComSettings(home() / "$COM_DCB.@@@", handover::DefaultComSettings()).ok());
  handover::DrawingHeader header;
  header.version = handover::DrawingHeader::kVersionWord;
  platform::SetFieldText(header.drawingName, "LONG");
  platform::SetFieldText(header.unitName, "UNIT");
  platform::SetFieldText(header.secondName, "PGM");
  header.portByte = 2;  // COM3
  header.startMode = 24;
  WriteHeader(header);
  fs::create_directories(home() / "UNIT" / "PGM" / "DAT");

  std::string status;
  backend().WhenDialogOpens(qup::shell::CDncReceiveDlg::kTemplateId, [&](platform::headless::DialogDriver& d) {
    ASSERT_TRUE(d.Click(qup::shell::CDncReceiveDlg::kExecute));
    status = platform::Cp932ToUtf8(d.dialog().GetText(qup::shell::CDncReceiveDlg::kStatus));
    d.PressEscape();
  });
  // The machine punches while the program reads; it stops once nobody reads.
  auto sent = std::async(std::launch::async, [&] { return far.SendAll(program, 20s); });
  Start();
  Dispatch();
  EXPECT_TRUE(sent.get());
  EXPECT_EQ(status, "受信を終了しました......");
  const std::string received = ReadFile(home() / "UNIT" / "PGM" / "DAT" / "LONG.RXD");
  ASSERT_EQ(received.size(), program.size());
  EXPECT_TRUE(received == program) << "first difference at byte "
                                   << std::mismatch(received.begin(), received.end(), program.begin()).first -
                                          received.begin();
  EXPECT_TRUE(Boxes().empty());
}

TEST(ReceiveNameTest, TypedNamesAreFileNamesOnly) {
  struct Case {
    const char* typed;
    const char* name;
  } cases[] = {{"T1.RXD", "T1.RXD"}, {".", ""}, {"../T1", ""}, {"A\\B", ""}, {"A/B", ""}, {"..", ""}, {"", ""},
               {"C:X", ""}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}};
  for (const Case& c : cases) EXPECT_EQ(qup::shell::CheckedReceiveName(c.typed), c.name) << c.typed;
}

}  // namespace
