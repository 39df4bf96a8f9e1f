// The 3-D model build of start mode 40 on a fuzzed step list "$QUP.@@@"
// and its hand-over "$DORN_DAT.@@@" (one input, joined by the part
// separator): the job load, then the build, as the companion runs them. A
// build may stop with a message; it must never crash, run without end or
// leave a model file that holds what its reader stops at (a point that is
// no finite number, a strip cut short): every record it wrote is read back.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>
#include <vector>

#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/shell/model_builder.h"
#include "shared/handover/model_point_record.h"
#include "shared/handover/model_steps.h"
#include "shared/handover/nc_element.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& home = fuzz::ProgramFolder();
  const auto parts = fuzz::SplitParts(data, size, 2);
  fuzz::WritePart(home / handover::kModelStepFileName, parts[0]);
  fuzz::WritePart(home / handover::kElementFileName, parts[1]);
  const auto model = home / handover::kModelFileName;
  std::error_code ec;
  std::filesystem::remove(model, ec);

  qup::RecordingHost host;
  auto run = std::make_unique<qup::RunContext>(host);
  run->job.Header.startMode = 40;
  run->job.Modes.StartMode = 40;
  run->LoadJob();
  run->AbortFlag = 0;  // as the start-mode dispatch begins every run
  qup::shell::BuildMachiningModel(*run);

  // Every record of the file is read back: none ends the model early.
  if (!std::filesystem::exists(model, ec)) return 0;
  static std::vector<handover::ModelPointRecord> buffer(handover::kModelStripBuffer);
  handover::ModelStripReader reader(model);
  std::uintmax_t records = 0;
  while (const int count = reader.Next(std::span<handover::ModelPointRecord, handover::kModelStripBuffer>(buffer))) {
    records += static_cast<std::uintmax_t>(count);
  }
  if (records * sizeof(handover::ModelPointRecord) != std::filesystem::file_size(model, ec)) __builtin_trap();
  return 0;
}
