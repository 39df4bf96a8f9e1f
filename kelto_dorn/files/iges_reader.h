#pragma once
// The IGES reader: the fixed 80-column ASCII form. Lines (110), circular
// arcs (100), conic arcs (104) and parametric spline curves (112) become
// figures of the selected table, in X and Y of the model, through the
// transformation matrices (124) they point to, wherever those stand in the
// file. Other entity types are named with their counts when the read ends.
// The caller opens and closes the file.
//
// Options: g_cadByColor ("カラー別表示").
#include <cstdio>
#include <string>

#include "kelto_dorn/files/import_reading.h"

namespace dorn {

// Reads the open file. A file that is not text, holds no directory or
// parameter lines, lacks its T line or ends inside an entity is reported
// (file and line) and leaves the drawing as it was. `name` is the file name
// for messages (CP932).
ImportOutcome ReadIgesFile(std::FILE* file, const std::string& name, bool quiet = false);

}  // namespace dorn
