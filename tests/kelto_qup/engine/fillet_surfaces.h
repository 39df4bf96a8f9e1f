#pragma once
// Height surfaces for the fillet tests in the element stepper's swept form
// (0x33: the guide at X, the section at Y; 0x32 the other way round): the
// guide's height adds to the section's. Each range starts with a vertical
// lead line, whose direction the stepper's height search keeps.
#include <cstdint>

#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {

inline double RangeOf(int first, int last) {
  return JoinFixedPoint(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
}

// The swept command over the guide z = g t (t the guide's coordinate) with
// the section range that starts at `sectionLead` (the lead and one section
// element).
inline int SweptOverGuide(ElementBuilder& table, int sectionLead, int code, double g = 0.0) {
  const int guideLead = table.Line(-1000.0, -500.0, -1000.0, 500.0);
  table.Line(-1000.0, -1000.0 * g, 1000.0, 1000.0 * g);
  const int sweep = table.Command(code, guideLead, guideLead + 1);
  table.records[static_cast<std::size_t>(sweep)].flags = 2;
  table.records[static_cast<std::size_t>(sweep)].d1 = RangeOf(sectionLead, sectionLead + 1);
  return sweep;
}

// The plane z = z0 + k s + g t, s the section's coordinate, t the guide's.
inline int SweptPlane(ElementBuilder& table, double k, double z0, int code = 0x3300, double g = 0.0) {
  const int sectionLead = table.Line(-1000.0, -500.0, -1000.0, 500.0);
  table.Line(-1000.0, z0 - 1000.0 * k, 1000.0, z0 + 1000.0 * k);
  return SweptOverGuide(table, sectionLead, code, g);
}

// A cylinder of radius R about the line y = 0, z = zc along X: the section
// an arc over the top from (-R, zc) to (R, zc).
inline int SweptCylinder(ElementBuilder& table, double radius, double zc) {
  const int sectionLead = table.Line(-radius, -1000.0, -radius, zc);
  table.Arc(-radius, radius, zc, 0.0, zc);
  return SweptOverGuide(table, sectionLead, 0x3300);
}

}  // namespace qup::testing
