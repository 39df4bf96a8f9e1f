// A cut-in point beyond the inside corner where a closed pocket is
// entered is moved onto the corner of the offset path, past what the
// offset consumes at the joint.
#include <gtest/gtest.h>

#include <cmath>

#include "kelto_qup/engine/engine_core_words.h"
#include "kelto_qup/engine/inside_corners.h"

namespace qup {
namespace {

void SetLine(NcElement& e, double x0, double y0, double x1, double y1) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  e = NcElement{};
  e.code = kCodeLine;
  e.d2 = (x1 - x0) / length;
  e.d3 = (y1 - y0) / length;
  e.d4 = x1;
  e.d5 = y1;
  e.d6 = x0;
  e.d7 = y0;
}

// A square pocket of 100, counter-clockwise, its corner at the origin cut
// off by a chamfer of `chamfer` along each side; the first side starts at
// the chamfer's end, the chamfer is the last element.
void ChamferedPocket(ElementTable& table, double chamfer) {
  table.Grow(5);
  table.ElementCount = 5;
  SetLine(table[0], chamfer, 0.0, 100.0, 0.0);
  SetLine(table[1], 100.0, 0.0, 100.0, 100.0);
  SetLine(table[2], 100.0, 100.0, 0.0, 100.0);
  SetLine(table[3], 0.0, 100.0, 0.0, chamfer);
  SetLine(table[4], 0.0, chamfer, chamfer, 0.0);
}

// With a tool of radius 10 inside, a chamfer of 4 is consumed (its path
// would run backwards) and the corner is where the sides' paths meet,
// (10, 10); a chamfer of 8 is kept and the corner is where its path meets
// the first side's, (8 + 10√2 − 10, 10). The same table asked again after
// its chamfer changed must not answer from the marks of the first ask.
TEST(InsideCornerLeadTest, TheCornerFollowsTheTableAsItIsAtEachAsk) {
  constexpr double kOffset = 10.0;
  const double keptCorner = 8.0 + kOffset * std::sqrt(2.0) - kOffset;
  ElementTable table;
  ChamferedPocket(table, 4.0);
  double x = 5.0, y = 20.0;
  KeepLeadOffInsideCorner(table, 0, 4, 0, false, kOffset, x, y);
  EXPECT_NEAR(x, 10.0, 1e-9);
  EXPECT_NEAR(y, 10.0, 1e-9);

  ChamferedPocket(table, 8.0);
  x = 9.0, y = 20.0;
  KeepLeadOffInsideCorner(table, 0, 4, 0, false, kOffset, x, y);
  EXPECT_NEAR(x, keptCorner, 1e-9);
  EXPECT_NEAR(y, 10.0, 1e-9);

  ChamferedPocket(table, 4.0);
  x = 5.0, y = 20.0;
  KeepLeadOffInsideCorner(table, 0, 4, 0, false, kOffset, x, y);
  EXPECT_NEAR(x, 10.0, 1e-9);
  EXPECT_NEAR(y, 10.0, 1e-9);
}

}  // namespace
}  // namespace qup
