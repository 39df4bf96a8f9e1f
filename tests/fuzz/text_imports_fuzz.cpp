// The plain text readers, fuzzed: the first byte picks the reader (DRN,
// point list, NC program by its value modulo 3) and the import options, the
// rest is the file (see import_fuzz_check.h).
#include "kelto_dorn/files/text_imports.h"
#include "tests/fuzz/import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr fuzz::ImportReader kReaders[] = {dorn::ReadDrnFile, dorn::ReadPointListFile,
                                                    dorn::ReadNcProgramFile};
  return fuzz::CheckImportRead(kReaders[data[0] % 3], "FUZZ.TXT", data, size);
}
