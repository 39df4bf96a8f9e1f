#pragma once
// The sections of a rib surface (XYRIB, BLRIB): each section curve placed
// on a rib, a line of the drawing that crosses the base line and gives the
// section's direction there. Between two neighbouring ribs the section's
// direction turns from one rib's to the other's about the point where the
// ribs meet (or, for parallel ribs, stays theirs while the place moves
// across), and the section is blended between the two ribs' sections by the
// share of the way from the first to the second.
//
// A section's first coordinate is measured from its start, out along its
// rib; its second is the height over its start; two sections blend as
// placed_sections.h says.
#include <cstddef>
#include <vector>

#include "kelto_qup/engine/placed_sections.h"

namespace qup {

class RunContext;

class RibSections {
 public:
  // Reads the rib records first .. last (0x5900: d4 the section's range,
  // d5 the rib line's) and the joints between neighbouring ribs (the joint
  // pass of the base-line helpers): 0, or kStopRun after error 30 (fewer
  // than two ribs), error 29 (a rib that is no line, or a joint whose foot
  // cannot be found) or the figure error of a section that is no curve.
  int Load(RunContext& run, int first, int last);

  // Where a point stands between two ribs: the first of the two, the share
  // t (0 on the first rib, 1 on the second) and the section's unit
  // direction there.
  struct Share {
    std::size_t rib = 0;
    double t = 0.0;
    double ux = 1.0, uy = 0.0;
  };
  // False when (x, y) lies between no two neighbouring ribs.
  bool ShareAt(double x, double y, Share& share) const;

  // The blended section's extent across at the share (mm).
  double Span(const Share& share) const;
  // The blended section at `fraction` of its extent across: its height over
  // its start, and (for a section spanning two base lines) its rise above
  // the chord from its start to its end. False where a section curve does
  // not reach that line.
  bool HeightAt(const Share& share, double fraction, double& height, double& bulge) const;
  // The longest section's length (the line pitch is a share of it).
  double Length() const;

 private:
  struct Rib {
    double ax = 0.0, ay = 0.0;  // a point of the rib line
    double ux = 1.0, uy = 0.0;  // its unit direction
    SectionProfile section;
  };
  struct Joint {
    bool corner = false;
    double cx = 0.0, cy = 0.0;  // where the ribs meet (corner)
    double turn = 0.0;          // signed radians from the first rib's direction to the second's
    double width = 0.0;         // signed distance across (parallel ribs)
  };
  std::vector<Rib> ribs_;
  std::vector<Joint> joints_;
};

}  // namespace qup
