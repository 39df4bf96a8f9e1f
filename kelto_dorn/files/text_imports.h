#pragma once
// The readers of plain text figure files: the program's own DRN figure list,
// point lists (one "x, y" point a line, joined by lines) and NC programs
// (their feed moves as lines and arcs, traverses not drawn). Each reads an
// open file into the selected figure table; a file that is not text or holds
// nothing of its kind is reported (file and line) and everything the read
// added is taken back. `name` is the file name for messages (CP932).
#include <cstdio>
#include <string>

#include "kelto_dorn/files/import_reading.h"

namespace dorn {

ImportOutcome ReadDrnFile(std::FILE* file, const std::string& name, bool quiet = false);
ImportOutcome ReadPointListFile(std::FILE* file, const std::string& name, bool quiet = false);
ImportOutcome ReadNcProgramFile(std::FILE* file, const std::string& name, bool quiet = false);

}  // namespace dorn
