// A DXF file, fuzzed: the first byte picks the import options ("複合図形",
// "カラー別表示", "レイヤー別表示"), the rest is the file (see
// import_fuzz_check.h).
#include "kelto_dorn/files/dxf_reader.h"
#include "tests/fuzz/import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::CheckImportRead(dorn::ReadDxfFile, "FUZZ.DXF", data, size);
}
