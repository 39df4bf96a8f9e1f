// An IGES file, fuzzed: the first byte picks the import options, the rest is
// the file (see import_fuzz_check.h).
#include "kelto_dorn/files/iges_reader.h"
#include "tests/fuzz/import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::CheckImportRead(dorn::ReadIgesFile, "FUZZ.IGS", data, size);
}
