#pragma once
// What the base-line drivers of the element stepper (two_base_lines.cpp)
// build of one sweep surface (a 0x3100 group) to find its height under a
// tool point: its base lines and its section (or its sections on ribs, or
// at turns about a centre) as curves. The model's rows and a contour over
// the surface step it at every point; the build is kept while the group's
// records, its base lines' ranges and the table's count stay the same, so
// that a step allocates and builds only at the surface's first point.
#include <cstring>
#include <utility>

#include "kelto_qup/engine/placed_sections.h"
#include "kelto_qup/engine/rib_sections.h"
#include "kelto_qup/engine/surface_curve.h"
#include "shared/handover/nc_element.h"

namespace qup {

// What a build is made from: the group's index and record, the base line Z
// records of a surface of two base lines (cleared otherwise), the (framed)
// ranges of the base lines and the table's count then. Records are the same
// when every byte is.
struct SweepStationKey {
  int group = -1;
  handover::NcElement record{};
  handover::NcElement firstZ{}, secondZ{};
  std::pair<int, int> first{};   // the first base line
  std::pair<int, int> second{};  // the second base line (two base lines)
  int elementCount = 0;
  bool operator==(const SweepStationKey& o) const {
    auto same = [](const handover::NcElement& a, const handover::NcElement& b) {
      return std::memcmp(&a, &b, sizeof a) == 0;
    };
    return group == o.group && same(record, o.record) && same(firstZ, o.firstZ) && same(secondZ, o.secondZ) &&
           first == o.first && second == o.second && elementCount == o.elementCount;
  }
};

struct SweepStation {
  SweepStationKey key;
  int pattern = 1;
  bool twoBases = false;
  // The base lines' heights: a value each, or the group of another surface
  // whose height under each base point it is (-1: the value).
  double z1 = 0.0, z2 = 0.0;
  int z1Surface = -1, z2Surface = -1;
  // The base lines as curves; false where a range holds no curve (the scan
  // then finds nothing, as it would build nothing).
  SurfaceCurve firstBase, secondBase;
  bool firstBaseBuilt = false, secondBaseBuilt = false;
  // The one section, with its start and end.
  SurfaceCurve section;
  SurfaceCurve::Point start, end;
  // Sections placed on ribs instead of the one section.
  bool onRibs = false;
  RibSections ribs;
  // Sections placed at turns about the centre (SCALE) instead: the base
  // line as drawn, which the turns are measured along.
  bool byTurn = false;
  PlacedSections turned;
  SurfaceCurve drawnBase;
  TurnAboutCentre turns;
};

}  // namespace qup
