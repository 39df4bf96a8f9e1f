// The row tables of a surface record: see surface_rows.h.
#include "kelto_dorn/surfaces/surface_rows.h"

#include "kelto_dorn/surfaces/surface_state.h"

namespace dorn {

namespace {

// SCALE tables hold 28 rows, R-point tables 16; the other tables use kSurfaceCurveKeys rows (see
// RowCount).
constexpr int kScaleRows = 28;
constexpr int kRPointRows = 16;
// An R-point row i keeps its point in x[i], y[i] and its radius and length in x[16 + i], y[16 +
// i], so the 16 rows fit in the same arrays without overlapping.
constexpr int kRadiusBase = 16;

SurfaceDefinition& S() { return g_curSurface; }

// A curve slot counts as empty for both kNoCurveKey and 0.
bool NoCurve(std::int32_t key) { return key == kNoCurveKey || key == 0; }

// Row `to` takes row `from` whole.
void CopyRow(SurfaceRows table, int to, int from) {
  SurfaceDefinition& s = S();
  switch (table) {
    case SurfaceRows::Sections:
      s.curvesA[to] = s.curvesA[from];
      s.x[to] = s.x[from];
      s.y[to] = s.y[from];
      break;
    case SurfaceRows::ScaleSections:
      s.curvesA[to] = s.curvesA[from];
      s.x[to] = s.x[from];
      break;
    case SurfaceRows::Ribs:
      s.curvesA[to] = s.curvesA[from];
      s.curvesB[to] = s.curvesB[from];
      break;
    case SurfaceRows::RPoints:
      s.x[to] = s.x[from];
      s.y[to] = s.y[from];
      // An R-point row is moved with its radius and length, not just its point.
      s.x[kRadiusBase + to] = s.x[kRadiusBase + from];
      s.y[kRadiusBase + to] = s.y[kRadiusBase + from];
      break;
  }
}

void EmptyRow(SurfaceRows table, int row) {
  SurfaceDefinition& s = S();
  switch (table) {
    case SurfaceRows::Sections:
      s.curvesA[row] = kNoCurveKey;
      s.x[row] = s.y[row] = 0.0;
      break;
    case SurfaceRows::ScaleSections:
      s.curvesA[row] = kNoCurveKey;
      s.x[row] = 0.0;
      break;
    case SurfaceRows::Ribs:
      s.curvesA[row] = s.curvesB[row] = kNoCurveKey;
      break;
    case SurfaceRows::RPoints:
      s.x[row] = s.y[row] = 0.0;
      s.x[kRadiusBase + row] = s.y[kRadiusBase + row] = 0.0;
      break;
  }
}

}  // namespace

int RowCount(SurfaceRows table) {
  switch (table) {
    case SurfaceRows::ScaleSections:
      return kScaleRows;
    case SurfaceRows::RPoints:
      return kRPointRows;
    default:
      return kSurfaceCurveKeys;
  }
}

bool RowIsEmpty(SurfaceRows table, int row) {
  const SurfaceDefinition& s = S();
  switch (table) {
    case SurfaceRows::Sections:
    case SurfaceRows::ScaleSections:
      return NoCurve(s.curvesA[row]);
    case SurfaceRows::Ribs:
      return NoCurve(s.curvesA[row]) && NoCurve(s.curvesB[row]);
    case SurfaceRows::RPoints:
      // An R-point row is empty when its radius is 0, even when its point is set.
      return s.x[kRadiusBase + row] == 0.0;
  }
  // Reached only for a value outside the enum.
  return true;
}

void InsertSurfaceRow(SurfaceRows table, int row) {
  const int rows = RowCount(table);
  if (row < 0 || row >= rows) return;
  // Copies run from the bottom up, so each row is read before it is overwritten. For example, with
  // 16 rows and row 3, rows 15..4 take rows 14..3 and row 3 is emptied.
  for (int r = rows - 1; r > row; --r) CopyRow(table, r, r - 1);
  EmptyRow(table, row);
}

void DeleteSurfaceRow(SurfaceRows table, int row) {
  const int rows = RowCount(table);
  if (row < 0 || row >= rows) return;
  // Copies run from the top down, the mirror of insert, and the freed last row is emptied after
  // the loop.
  for (int r = row; r < rows - 1; ++r) CopyRow(table, r, r + 1);
  EmptyRow(table, rows - 1);
}

void CloseSurfaceRowGaps(SurfaceRows table) {
  const int rows = RowCount(table);
  int to = 0;
  for (int from = 0; from < rows; ++from) {
    if (RowIsEmpty(table, from)) continue;
    // `to` never passes `from`, so a copy never overwrites an unread row. For example, rows A,
    // empty, B become A, B, and row 2 is emptied.
    if (to != from) CopyRow(table, to, from);
    ++to;
  }
  for (int r = to; r < rows; ++r) EmptyRow(table, r);
}

}  // namespace dorn
