#pragma once
// What the job benchmarks share: one NC creation over the job files a
// benchmark wrote, and its baseline, rs274 reading the program the run wrote.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "tests/kelto_qup/support/handover_builder.h"
#include "tests/kelto_qup/support/rs274.h"

namespace testsupport {

// Runs the job files in `home` in the start mode of their system record;
// the NC program's path, or an empty path when the run stopped or showed an
// error. `ncBytes` (when given) grows by the bytes written.
inline std::filesystem::path RunJobFiles(const std::filesystem::path& home, std::int64_t* ncBytes = nullptr) {
  qup::RecordingHost host;
  auto run = std::make_unique<qup::RunContext>(host);
  run->output.MonitorFlags = 0x8000;
  handover::ReadDrawingHeader(home / handover::kSystemRecordFileName, run->job.Header);
  run->job.Modes.StartMode = run->job.Header.startMode;
  run->LoadJob();
  run->InitNcJob();
  const int status = run->StartNcCreation();
  if (ncBytes != nullptr) *ncBytes += run->output.NcByteCount;
  if (status != 0 || !host.errorBoxes.empty()) return {};
  return DatFolder(home) / "HOLE.NC";
}

// Times rs274 reading `program` with the tool table line `tool`.
inline void TimeRs274Reading(benchmark::State& state, const std::filesystem::path& program,
                             const std::string& tool, const std::filesystem::path& home) {
  const std::filesystem::path tools = home / "tools.tbl";
  std::ofstream(tools) << tool << "\n";
  for (auto _ : state) {
    const Rs274Run read = RunRs274(program, tools, home);
    if (!read.found) {
      state.SkipWithError("rs274 is not installed");
      return;
    }
  }
}

}  // namespace testsupport
