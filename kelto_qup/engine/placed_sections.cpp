// Section curves placed along a measure and blended between neighbours
// (see placed_sections.h).
#include "kelto_qup/engine/placed_sections.h"

#include <algorithm>
#include <utility>

namespace qup {

bool SectionProfile::Build(const ElementTable& table, int first, int last) {
  if (!curve.Build(table, first, last)) return false;
  start = curve.At(0.0);
  end = curve.At(curve.Length());
  return true;
}

double BlendedSpan(const SectionProfile& a, const SectionProfile& b, double t) {
  return (1.0 - t) * a.Span() + t * b.Span();
}

bool BlendedHeight(const SectionProfile& a, const SectionProfile& b, double t, double fraction, double& height,
                   double& bulge) {
  height = 0.0;
  bulge = 0.0;
  // The two may be one section (at and beyond the ends): each side is
  // weighed by its place in the pair, not by which section it is.
  const std::pair<const SectionProfile*, double> sides[] = {{&a, 1.0 - t}, {&b, t}};
  for (const auto& [p, weight] : sides) {
    SurfaceCurve::Point q;
    if (!p->curve.AtX(p->start.x + fraction * p->Span(), q)) return false;
    const double rise = q.y - p->start.y;
    height += weight * rise;
    bulge += weight * (rise - fraction * (p->end.y - p->start.y));
  }
  return true;
}

void PlacedSections::Add(double position, SectionProfile profile) {
  const auto at = std::upper_bound(placed_.begin(), placed_.end(), position,
                                   [](double p, const Placed& q) { return p < q.position; });
  placed_.insert(at, Placed{position, std::move(profile)});
}

double PlacedSections::LeastGap() const {
  double least = 0.0;
  for (std::size_t k = 1; k < placed_.size(); ++k) {
    const double gap = placed_[k].position - placed_[k - 1].position;
    if (k == 1 || gap < least) least = gap;
  }
  return least;
}

bool PlacedSections::At(double position, double fraction, double& out, double& height) const {
  if (placed_.empty()) return false;
  // The first section placed at or beyond the position, and the one
  // before it.
  const auto next =
      std::find_if(placed_.begin(), placed_.end(), [position](const Placed& p) { return p.position >= position; });
  const Placed& second = next == placed_.end() ? placed_.back() : *next;
  const Placed& first = next == placed_.begin() || next == placed_.end() ? second : *(next - 1);
  const double gap = second.position - first.position;
  const double t = gap > 1e-12 ? std::clamp((position - first.position) / gap, 0.0, 1.0) : 1.0;
  double bulge = 0.0;
  if (!BlendedHeight(first.profile, second.profile, t, fraction, height, bulge)) return false;
  out = fraction * BlendedSpan(first.profile, second.profile, t);
  return true;
}

double PlacedSections::Length() const {
  double longest = 0.0;
  for (const Placed& p : placed_) longest = std::max(longest, p.profile.curve.Length());
  return longest;
}

}  // namespace qup
