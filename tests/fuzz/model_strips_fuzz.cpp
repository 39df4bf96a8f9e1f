// The 3-D display's reader of the machining model on a file of fuzzed bytes.
// Every strip it hands out must be whole and finite, with one count in all
// its records, and the reader must stop at whatever it cannot use.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "shared/handover/model_point_record.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = fuzz::ProgramFolder() / handover::kModelFileName;
  fuzz::WriteInput(path, std::span(data, size));
  static std::vector<handover::ModelPointRecord> buffer(handover::kModelStripBuffer);
  handover::ModelStripReader reader(path);
  std::size_t records = 0;
  while (const int count = reader.Next(std::span<handover::ModelPointRecord, handover::kModelStripBuffer>(buffer))) {
    if (count < 1 || count > handover::kModelStripBuffer) __builtin_trap();
    for (int i = 0; i < count; ++i) {
      const handover::ModelPointRecord& r = buffer[static_cast<std::size_t>(i)];
      if (r.count != count) __builtin_trap();
      for (const handover::ModelSlot& s : r.slot) {
        if (!std::isfinite(s.x) || !std::isfinite(s.nz)) __builtin_trap();
      }
    }
    records += static_cast<std::size_t>(count);
    if (records * sizeof(handover::ModelPointRecord) > size) __builtin_trap();
  }
  return 0;
}
