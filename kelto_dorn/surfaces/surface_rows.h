#pragma once
// The tables of a surface record that its dialogs show row by row: INS opens
// an empty row (the last row is lost), DEL removes one (the last row comes
// back empty), and on "登録" and "モデル" the empty rows that insertions left
// are closed up, order kept. The CAM data writers and the R-point lengths
// stop at the first empty entry, so a gap would drop every later row from the
// hand-over although the dialog shows it.
namespace dorn {

enum class SurfaceRows {
  Sections,       // GL, SPACE: A[i] with its point x[i], y[i]; 32 rows
  ScaleSections,  // SCALE: A[i] with its angle x[i]; 28 rows
  Ribs,           // XYRIB, BLRIB: rib B[i] and section A[i]; 32 rows
  RPoints,        // fillets: R point x[i], y[i] with radius x[16 + i] and length y[16 + i]; 16 rows
};

// The number of rows of a table.
int RowCount(SurfaceRows table);
// True when row `row` of g_curSurface holds nothing.
bool RowIsEmpty(SurfaceRows table, int row);
// INS and DEL at `row` of g_curSurface (nothing outside the table).
void InsertSurfaceRow(SurfaceRows table, int row);
void DeleteSurfaceRow(SurfaceRows table, int row);
// Moves the rows that hold something up over the empty ones, order kept.
void CloseSurfaceRowGaps(SurfaceRows table);

}  // namespace dorn
