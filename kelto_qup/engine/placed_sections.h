#pragma once
// Section curves of a sweep surface placed along one measure: on ribs
// (rib_sections.h), at turns about a centre (SCALE) or at lengths along the
// base line (SPACE). A section's first coordinate is measured from its
// start, out across the surface; its second is the height over its start.
// Two neighbouring sections blend by the share of the way from one to the
// other: each curve is taken at the same share of its extent across, so two
// sections of different widths blend into one whose width moves between
// theirs.
#include <array>
#include <cstddef>
#include <vector>

#include "kelto_qup/engine/surface_curve.h"

namespace qup {

struct SectionProfile {
  SurfaceCurve curve;
  SurfaceCurve::Point start, end;
  // False when the range holds no curve.
  bool Build(const ElementTable& table, int first, int last);
  double Span() const { return end.x - start.x; }
};

// The extent across of the section blended at share t (0: a, 1: b).
double BlendedSpan(const SectionProfile& a, const SectionProfile& b, double t);
// The blended section at `fraction` of its extent across: its height over
// its start and its rise above the chord from its start to its end. False
// where a curve does not reach that line.
bool BlendedHeight(const SectionProfile& a, const SectionProfile& b, double t, double fraction, double& height,
                   double& bulge);

class PlacedSections {
 public:
  void Add(double position, SectionProfile profile);
  bool Empty() const { return placed_.empty(); }
  std::size_t Count() const { return placed_.size(); }
  // The least gap between two neighbouring positions (0 for fewer than
  // two sections).
  double LeastGap() const;
  // The section at `position` (between the two around it; before the first
  // or beyond the last the end one alone) at `fraction` of its extent
  // across: how far out across and how high over its start.
  bool At(double position, double fraction, double& out, double& height) const;
  // The same section at `out` across from its start (how far out, as At
  // gives it): its height over its start. False where the blended section
  // does not reach that far, or has no extent across.
  bool HeightOut(double position, double out, double& height) const;
  // The longest section's length (the line pitch is a share of it).
  double Length() const;

 private:
  struct Placed {
    double position;
    SectionProfile profile;
  };
  // The two sections around a position and the share of the way from the
  // first to the second (at least one section is placed).
  struct Around {
    const SectionProfile* first;
    const SectionProfile* second;
    double t;
  };
  Around Bracket(double position) const;
  std::vector<Placed> placed_;  // ordered by position
};

// The turn of a base line about a centre up to each station (degrees, 0 at
// the base line's start, counted the way the base line turns about the
// centre), unwrapped over whole turns: the base line is sampled once and a
// station's turn is the sample's before it plus the angle from there. A
// point beside the base line (on its ray from the centre) turns as its base
// point does; beyond the base line's ends the turn goes on from the end.
class TurnAboutCentre {
 public:
  TurnAboutCentre() = default;
  TurnAboutCentre(const SurfaceCurve& base, double cx, double cy) { Build(base, cx, cy); }
  // Samples `base` afresh about the centre (cx, cy).
  void Build(const SurfaceCurve& base, double cx, double cy);
  // The turn of the point (x, y) whose base point lies `station` along the
  // base line.
  double At(double station, double x, double y) const;

 private:
  // The signed angle (radians) from the ray through a to the ray through b.
  double Angle(double ax, double ay, double bx, double by) const;
  double cx_ = 0.0, cy_ = 0.0;
  double step_ = 0.0;
  double sense_ = 1.0;
  std::vector<std::array<double, 2>> points_;
  std::vector<double> turns_;
};

}  // namespace qup
