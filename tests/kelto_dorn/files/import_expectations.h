#pragma once
// What a CAD import must have put into the drawing, written as lines of
// text by the fixture makers (make_iges_fixtures.py, make_bmi_fixtures.py)
// or by a test from another program's reading of the same file:
//   line x1 y1 x2 y2 [layer]    a line, either direction
//   dashed x1 y1 x2 y2 [layer]  a line read only when dashed lines are shown
//   arc cx cy r sx sy ex ey     an arc counter-clockwise from s to e (s = e:
//                               a full circle)
//   curve x y [x y ...]         one curve from the first point to the last
//                               (either way), through the points between
//   ellipse cx cy a b rot       the last curve keeps within 0.01 of it
//   text x y angle TEXT         a text (UTF-8 here)
//   named TEXT                  the read's message names TEXT (UTF-8 here)
// Nothing else may be there: no other line, arc, curve or text.
#include <istream>
#include <string>
#include <vector>

#include "kelto_dorn/files/import_reading.h"

namespace dorn::test {

struct Expect {
  std::string kind;
  std::vector<double> v;
  std::string text;  // CP932
};

std::vector<Expect> ParseExpected(std::istream& in);

// Checks the drawing tables of the layers and the text list against the
// expectations; `dashedShown` says whether dashed lines were read.
void CheckImport(const std::vector<Expect>& expected, const ImportOutcome& outcome, const std::string& what,
                 bool dashedShown = true);

}  // namespace dorn::test
