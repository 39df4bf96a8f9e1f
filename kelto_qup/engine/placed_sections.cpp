// Section curves placed along a measure and blended between neighbours
// (see placed_sections.h).
#include "kelto_qup/engine/placed_sections.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kelto_qup/engine/number_helpers.h"

namespace qup {

// The ends are taken only when the curve builds, so Span is the X distance from the curve's start
// to its end; on failure start and end keep whatever they held before.
bool SectionProfile::Build(const ElementTable& table, int first, int last) {
  if (!curve.Build(table, first, last)) return false;
  start = curve.At(0.0);
  end = curve.At(curve.Length());
  return true;
}

// A straight blend of the two spans: spans 10 and 20 at t = 0.25 give 0.75·10 + 0.25·20 = 12.5.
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
  // Each curve is read at the same fraction of its own span, then weighted. The bulge removes the
  // chord's rise at that fraction: fraction 0.5, rise 3 and an end 2 above the start give 3 −
  // 0.5·2 = 2.
  for (const auto& [p, weight] : sides) {
    SurfaceCurve::Point q;
    if (!p->curve.AtX(p->start.x + fraction * p->Span(), q)) return false;
    const double rise = q.y - p->start.y;
    height += weight * rise;
    bulge += weight * (rise - fraction * (p->end.y - p->start.y));
  }
  return true;
}

// upper_bound puts a new section after any already at the same position, so equal positions keep
// the order they were added in.
void PlacedSections::Add(double position, SectionProfile profile) {
  const auto at = std::upper_bound(placed_.begin(), placed_.end(), position,
                                   [](double p, const Placed& q) { return p < q.position; });
  placed_.insert(at, Placed{position, std::move(profile)});
}

double PlacedSections::LeastGap() const {
  double least = 0.0;
  for (std::size_t k = 1; k < placed_.size(); ++k) {
    const double gap = placed_[k].position - placed_[k - 1].position;
    // The first gap (k == 1) seeds the least; with fewer than two sections the loop never runs and
    // 0 is returned.
    if (k == 1 || gap < least) least = gap;
  }
  return least;
}

PlacedSections::Around PlacedSections::Bracket(double position) const {
  // The first section placed at or beyond the position, and the one
  // before it; before the first or beyond the last the end one alone.
  const auto next =
      std::find_if(placed_.begin(), placed_.end(), [position](const Placed& p) { return p.position >= position; });
  // With sections at 0 and 10, position 4 gives first 0, second 10 and t = 0.4. Beyond the last,
  // or at or before the first, both are the end section, the gap is 0 and t is 1.
  const Placed& second = next == placed_.end() ? placed_.back() : *next;
  const Placed& first = next == placed_.begin() || next == placed_.end() ? second : *(next - 1);
  const double gap = second.position - first.position;
  const double t = gap > 1e-12 ? std::clamp((position - first.position) / gap, 0.0, 1.0) : 1.0;
  return {&first.profile, &second.profile, t};
}

bool PlacedSections::At(double position, double fraction, double& out, double& height) const {
  if (placed_.empty()) return false;
  const Around a = Bracket(position);
  double bulge = 0.0;
  if (!BlendedHeight(*a.first, *a.second, a.t, fraction, height, bulge)) return false;
  out = fraction * BlendedSpan(*a.first, *a.second, a.t);
  return true;
}

bool PlacedSections::HeightOut(double position, double out, double& height) const {
  if (placed_.empty()) return false;
  const Around a = Bracket(position);
  const double span = BlendedSpan(*a.first, *a.second, a.t);
  // The fraction is out / span, so a blended section with no extent across is refused rather than
  // divided by.
  if (std::fabs(span) < 1e-9) return false;
  double bulge = 0.0;
  return BlendedHeight(*a.first, *a.second, a.t, out / span, height, bulge);
}

double PlacedSections::Length() const {
  double longest = 0.0;
  for (const Placed& p : placed_) longest = std::max(longest, p.profile.curve.Length());
  return longest;
}

void TurnAboutCentre::Build(const SurfaceCurve& base, double cx, double cy) {
  constexpr double kSample = 0.5;  // mm: far less than a half turn about any centre off the base line
  cx_ = cx;
  cy_ = cy;
  sense_ = 1.0;
  points_.clear();
  turns_.clear();
  const double length = base.Length();
  // At least one step, each no longer than kSample: a 1.2 mm base gives n = 3 and a step of 0.4.
  const int n = std::max(1, static_cast<int>(std::ceil(length / kSample)));
  step_ = length / n;
  double turn = 0.0;
  for (int k = 0; k <= n; ++k) {
    const SurfaceCurve::Point g = base.At(k * step_);
    // Summing small per-sample angles unwraps the turn past a half turn, where a single atan2
    // would wrap.
    if (k > 0) turn += Angle(points_.back()[0], points_.back()[1], g.x, g.y);
    points_.push_back({g.x, g.y});
    turns_.push_back(turn);
  }
  // A base line turning clockwise overall flips the sign, so its turn reads positive.
  if (turn < 0.0) sense_ = -1.0;
}

double TurnAboutCentre::At(double station, double x, double y) const {
  // A base of no length, or one never built, gives no turn.
  if (step_ <= 0.0) return 0.0;
  const auto k =
      static_cast<std::size_t>(std::clamp(std::floor(station / step_), 0.0, static_cast<double>(points_.size() - 1)));
  return sense_ * (turns_[k] + Angle(points_[k][0], points_[k][1], x, y)) * kDegreesPerRadian;
}

double TurnAboutCentre::Angle(double ax, double ay, double bx, double by) const {
  const double ux = ax - cx_, uy = ay - cy_, vx = bx - cx_, vy = by - cy_;
  // A point on the centre has no ray and counts as no turn.
  if (std::hypot(ux, uy) < 1e-7 || std::hypot(vx, vy) < 1e-7) return 0.0;
  return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

}  // namespace qup
