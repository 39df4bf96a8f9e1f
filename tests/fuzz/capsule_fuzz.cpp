// A capsule file, fuzzed: the selector picks the current form "$Capsule.@@2"
// or the older "$Capsule.@@@" (read when no current one exists), the rest is
// the file. It is loaded behind the drawing's definitions as capsule
// machining loads it, and the definition list is drawn up from the result.
// A damaged capsule must append nothing or whole definitions, each with
// its index record in the table's reach, and never crash.
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/machining/capsule_file.h"
#include "kelto_dorn/machining/definition_list_lines.h"
#include "kelto_dorn/machining/definition_slots.h"
#include "kelto_dorn/machining/machining_state.h"
#include "tests/fuzz/dorn_fuzz_setup.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SelectedInput input;
  if (!fuzz::SelectInput(data, size, input)) return 0;
  fuzz::HeadlessGuard backend;
  dorn::CKelDoc& document = fuzz::DornDocument();
  dorn::ResetDrawing(document);
  constexpr char kName[] = "FUZZ";
  const bool oldForm = (input.choice & 1) != 0;
  std::error_code ec;
  std::filesystem::remove_all(dorn::CapsuleFilePath(kName).parent_path(), ec);
  fuzz::WriteSelected(dorn::CapsuleFilePath(kName, oldForm), input);

  const int before = dorn::g_machiningCount;
  const dorn::CapsuleLoad load = dorn::LoadCapsuleFile(document.definitions, document.atc, kName);
  if (load.damaged && load.appended != 0) __builtin_trap();
  if (dorn::g_machiningCount != before + load.appended) __builtin_trap();
  if (dorn::g_machiningCount < 0 || dorn::g_machiningCount > dorn::DefinitionSlots::kSlotCount) __builtin_trap();
  for (int i = 0; i < dorn::g_machiningCount; ++i) {
    const int slot = dorn::g_machiningIndexTable.records[static_cast<std::size_t>(i)].slot;
    if (slot < 0 || slot >= dorn::DefinitionSlots::kSlotCount) __builtin_trap();
  }
  dorn::DefinitionListLines(document.definitions);
  return 0;
}
