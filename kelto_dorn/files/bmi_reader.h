#pragma once
// The BMI reader: a drawing-exchange text file of 4-character record keys
// with numbers in fixed columns, or (from a key standing alone on its line)
// in the keyword form of indented sub-records. Lines, arcs, curves,
// ellipses, blocks and their insertions, dimension pictures and texts go to
// the selected figure table and the text table. The caller opens and closes
// the file.
//
// Options: g_cadByColor ("カラー別表示"), g_cadByLayer ("レイヤー別表示",
// BEGV moves to the next layer), g_showDashed, g_showChain1, g_showChain2
// (which line types are read).
#include <cstdio>
#include <string>

#include "kelto_dorn/files/import_reading.h"

namespace dorn {

// Reads the open file. A file that is not text, holds no BMI record or ends
// inside a record (a curve short of its points, an ellipse or insertion
// without its next line) is reported (file and line) and leaves the drawing
// as it was. `name` is the file name for messages (CP932).
ImportOutcome ReadBmiFile(std::FILE* file, const std::string& name, bool quiet = false);

}  // namespace dorn
