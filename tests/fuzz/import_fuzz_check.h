#pragma once
// The check every CAD reader's fuzz target makes: the first byte picks the
// import options, the rest is the file. A damaged file must never crash or
// hang, and a read that reports failure must say why and leave the figure
// tables, the texts and the curve counter as they were.
#include <cstddef>
#include <cstdint>

#include "kelto_dorn/files/import_reading.h"

namespace fuzz {

using ImportReader = dorn::ImportOutcome (*)(std::FILE*, const std::string&, bool);

// Runs `reader` on the input; aborts on a failed read that left anything.
int CheckImportRead(ImportReader reader, const char* name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
