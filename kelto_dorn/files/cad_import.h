#pragma once
// The CAD readers by import kind: 1 BMI, 2 DXF, 3 IGES, 4 DRN, 5 NC program,
// 6 point list. Each reads an open file into the selected figure table.
#include <filesystem>

#include "kelto_dorn/files/import_reading.h"

namespace dorn {

// Opens the file, runs the reader of the kind and closes it. Not ok when it
// could not be opened or read (the reader has said why, and a failed read
// has taken back what it added).
ImportOutcome ReadCadFile(int kind, const std::filesystem::path& file);

}  // namespace dorn
