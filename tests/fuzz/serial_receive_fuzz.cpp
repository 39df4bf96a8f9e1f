// The reception of an NC program from a machine (start mode 24) on a fuzzed
// tape: a pseudo-terminal pair plays the machine, which punches out the
// input's bytes after its selector (whose value modulo 3 picks the end mode
// [％], [％LF] or [ＥＯＦ]) and then sends nothing more; once every byte
// was read and the line stayed quiet, the user stops the reception. The
// reception must end, keep the old program unless the tape's end arrived,
// and store only what was sent: the received text, line ends aside, is the
// start of the tape less its carriage returns, NUL bytes and line ends.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/shell/dnc_receive.h"
#include "shared/handover/com_settings.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/kelto_qup/support/pty_far_side.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kPort = 3;  // COM3
constexpr std::string_view kOldProgram = "OLD\n";

// One machine for the whole process: its line stays open between inputs.
testsupport::PtyFarSide& Machine() {
  static testsupport::PtyFarSide* far = [] {
    fuzz::ProgramFolder();  // the settings store lies in its folder
    auto* made = new testsupport::PtyFarSide;
    made->MakeRaw();
    testsupport::MapComPort("Kelto_qup", kPort, made->path());
    // No flow control: every byte the machine sends is data.
    handover::ComSettings settings = handover::DefaultComSettings();
    for (std::int32_t& flow : settings.flow) flow = 0;
    if (!handover::WriteComSettings(fuzz::ProgramFolder() / handover::kComSettingsFileName, settings).ok()) {
      __builtin_trap();
    }
    return made;
  }();
  return *far;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of the text less line ends, carriage returns and NUL bytes.
std::string Payload(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != '\r' && c != '\n' && c != '\0') out.push_back(c);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SelectedInput input;
  if (!fuzz::SelectInput(data, size, input)) return 0;
  testsupport::PtyFarSide& machine = Machine();
  machine.Flush();
  const std::string tape(reinterpret_cast<const char*>(input.file.data()), input.file.size());
  const fs::path target = fuzz::ProgramFolder() / "RECEIVED.NC";
  std::error_code ec;
  for (const char* tail : {"", ".part", ".receiving"}) fs::remove(fs::path(target.string() + tail), ec);
  fuzz::WriteInput(target, {reinterpret_cast<const std::uint8_t*>(kOldProgram.data()), kOldProgram.size()});

  qup::RecordingHost host;
  auto run = std::make_unique<qup::RunContext>(host);
  run->job.Header.portByte = kPort - 1;
  run->job.Header.startMode = 24;
  run->transfer.Com.SliceMs = 1;

  std::atomic<bool> sent{false};
  std::thread punch([&] {
    machine.SendAll(tape, 2s);
    sent = true;
  });
  // The user stops the reception once the machine has sent everything and
  // the program has taken it all in (a few quiet looks in a row).
  int quiet = 0;
  host.onPump = [&] {
    const qup::ComPortState& com = run->transfer.Com;
    if (sent && machine.Unread() == 0 && com.ReceivedAt == com.ReceivedEnd) {
      if (++quiet >= 3) run->AbortFlag = qup::kStopRun;
    } else {
      quiet = 0;
    }
  };
  const auto end = static_cast<qup::shell::ReceiveEnd>(input.choice % 3);
  const qup::shell::ReceiveOutcome outcome = qup::shell::ReceiveNcProgram(*run, target, end, [](const std::string&) {});
  // What the machine still sends after the end of the tape goes nowhere.
  while (!sent) {
    machine.Flush();
    std::this_thread::sleep_for(1ms);
  }
  punch.join();
  host.onPump = nullptr;

  const std::string onDisk = ReadFile(target);
  if (!outcome.complete) {
    if (onDisk != kOldProgram) __builtin_trap();  // the old program stays
    if (outcome.kept.empty()) return 0;
  }
  const std::string received = outcome.complete ? onDisk : ReadFile(outcome.kept);
  if (received.find('\r') != std::string::npos || received.find('\0') != std::string::npos) __builtin_trap();
  const std::string got = Payload(received), sentPayload = Payload(tape);
  if (sentPayload.compare(0, got.size(), got) != 0 || got.size() > sentPayload.size()) __builtin_trap();
  if (fs::exists(fs::path(target.string() + ".receiving"), ec)) __builtin_trap();
  return 0;
}
