// The sections of a rib surface placed on their ribs (see rib_sections.h).
#include "kelto_qup/engine/rib_sections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

constexpr int kRibRecord = 0x5900;
constexpr int kErrorRibLine = 29;
constexpr int kErrorRibRange = 30;
// A point this close to the ribs' meeting point has no direction (mm); a
// share this little outside 0 .. 1 is still between the ribs.
constexpr double kShortVector = 1e-7;
constexpr double kOnRib = 1e-9;
// The joint pass marks a joint of parallel ribs with this flag in d1.
constexpr double kSmoothJointValue = 65535.065535;

double Wrap(double a) {
  constexpr double kPi = std::numbers::pi;
  while (a > kPi) a -= 2.0 * kPi;
  while (a <= -kPi) a += 2.0 * kPi;
  return a;
}

}  // namespace

int RibSections::Load(RunContext& run, int first, int last) {
  ribs_.clear();
  joints_.clear();
  if (!run.CheckedIndex(first) || !run.CheckedIndex(last)) return kStopRun;
  int count = 0;
  for (int i = first; i <= last; ++i) {
    const NcElement& record = run.elements[i];
    if ((record.code & 0xFF00) != kRibRecord) return run.StopWithError(kErrorBadElement);
    const auto [sectionFirst, sectionLast] = SplitElementRange(record.d4);
    const auto [line, lineLast] = SplitElementRange(record.d5);
    if (!run.CheckedIndex(sectionFirst) || !run.CheckedIndex(sectionLast) || !run.CheckedIndex(line) ||
        !run.CheckedIndex(lineLast))
      return kStopRun;
    const NcElement& rib = run.elements[line];
    if (rib.Kind() != kCodeLine) return run.StopWithError(kErrorRibLine);
    Rib r;
    r.ax = rib.d6;
    r.ay = rib.d7;
    const double size = std::hypot(rib.d2, rib.d3);
    if (size < kShortVector) return run.StopWithError(kErrorRibLine);
    r.ux = rib.d2 / size;
    r.uy = rib.d3 / size;
    if (!r.section.Build(run.elements, sectionFirst, sectionLast)) return run.StopWithError(kErrorSurfaceFigure);
    ribs_.push_back(std::move(r));
    ++count;
  }
  if (count < 2) return run.StopWithError(kErrorRibRange);

  // The joints: the joint pass of the base-line helpers marks each record
  // with whether its rib meets the next one (and where) or runs beside it.
  auto& words = run.registers;
  const FixedPointPair keptRange = words.CommandValue1Pair;
  words.CommandValue1Pair = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)};
  run.engine.baseLine.JointPassDone = 0;
  const auto keptRegisters = run.registers.R;
  const int status = run.AnnotateJointAngles();
  run.registers.R = keptRegisters;
  words.CommandValue1Pair = keptRange;
  if (status == kStopRun || run.AbortFlag != 0) return kStopRun;
  for (std::size_t k = 0; k + 1 < ribs_.size(); ++k) {
    const NcElement& record = run.elements[first + static_cast<int>(k)];
    const Rib& a = ribs_[k];
    const Rib& b = ribs_[k + 1];
    Joint j;
    j.corner = record.d1 != kSmoothJointValue;
    if (j.corner) {
      j.cx = record.d6;
      j.cy = record.d7;
      j.turn = std::atan2(a.ux * b.uy - a.uy * b.ux, a.ux * b.ux + a.uy * b.uy);
    } else {
      j.width = (b.ax - a.ax) * -a.uy + (b.ay - a.ay) * a.ux;
      if (std::fabs(j.width) < kShortVector) return run.StopWithError(kErrorRibLine);
    }
    joints_.push_back(j);
  }
  return 0;
}

bool RibSections::ShareAt(double x, double y, Share& share) const {
  for (std::size_t k = 0; k < joints_.size(); ++k) {
    const Joint& j = joints_[k];
    const Rib& a = ribs_[k];
    if (!j.corner) {
      const double t = ((x - a.ax) * -a.uy + (y - a.ay) * a.ux) / j.width;
      if (t < -kOnRib || t > 1.0 + kOnRib) continue;
      share = {k, std::clamp(t, 0.0, 1.0), a.ux, a.uy};
      return true;
    }
    // About the ribs' meeting point: the line through it and the point,
    // either way along, at the angle that lies within the turn.
    const double ex = x - j.cx, ey = y - j.cy;
    if (std::hypot(ex, ey) < kShortVector || std::fabs(j.turn) < kShortVector) continue;
    const double phi = std::atan2(a.uy, a.ux);
    for (const double theta : {std::atan2(ey, ex), std::atan2(-ey, -ex)}) {
      const double t = Wrap(theta - phi) / j.turn;
      if (t < -kOnRib || t > 1.0 + kOnRib) continue;
      const double turned = phi + std::clamp(t, 0.0, 1.0) * j.turn;
      share = {k, std::clamp(t, 0.0, 1.0), std::cos(turned), std::sin(turned)};
      return true;
    }
  }
  return false;
}

double RibSections::Span(const Share& share) const {
  return BlendedSpan(ribs_[share.rib].section, ribs_[share.rib + 1].section, share.t);
}

bool RibSections::HeightAt(const Share& share, double fraction, double& height, double& bulge) const {
  return BlendedHeight(ribs_[share.rib].section, ribs_[share.rib + 1].section, share.t, fraction, height, bulge);
}

double RibSections::Length() const {
  double longest = 0.0;
  for (const Rib& r : ribs_) longest = std::max(longest, r.section.curve.Length());
  return longest;
}

}  // namespace qup
