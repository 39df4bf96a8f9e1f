// A BMI file, fuzzed: the first byte picks the import options (colours,
// layers, which line types are read), the rest is the file (see
// import_fuzz_check.h).
#include "kelto_dorn/files/bmi_reader.h"
#include "tests/fuzz/import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::CheckImportRead(dorn::ReadBmiFile, "FUZZ.BMI", data, size);
}
