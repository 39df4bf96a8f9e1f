// The model's surfaces as curves and strips: the resolution values and
// pitches, the drawn curves of sections and guides, the rotation surface,
// the section swept along a guide, and the reform surface's modifiers.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kelto_qup/engine/fillet_runs.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/surface_curve.h"
#include "kelto_qup/shell/model_builder.h"

namespace qup::shell {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Lengths below this (mm) are none: a vertical line, a mirror axis.
constexpr double kZeroLength = 1e-7;
// A walk's last step ends here when it comes this close to the end.
constexpr double kWalkEnd = 1e-9;

// Section sweep flags: the section stands tilted; the section follows a
// guide curve (its position is a length along the guide).
constexpr std::int32_t kTiltedSection = 0x1;
constexpr std::int32_t kGuideCurve = 0x10;
// Fillet surfaces whose guide the engine's fillet-guide walk walks, and the
// least advance factor of that walk.
constexpr std::int32_t kWalkedGuide = 0x8000;
// A fillet whose radius stands in its own record (d0), not in R points.
constexpr std::int32_t kConstantRadius = 0x80;
// The fillet contour word of a pencil run.
constexpr int kPencilContour = 99;
constexpr double kLeastWalkAdvance = 0.1;
// Sections of a surface with several sections (XZ and YZ forms).
constexpr int kXzSections = 0x5500;
constexpr int kYzSections = 0x5600;

// Reform modifiers (flags & 0xF00).
constexpr int kModifierMove = 0x000;
constexpr int kModifierZShift = 0x100;
constexpr int kModifierFrame = 0x200;
constexpr int kModifierOffset = 0x300;
constexpr int kModifierMirror = 0x400;
constexpr int kModifierFrameX = 0x600;
constexpr int kModifierFrameY = 0x700;
// The engine's frame modes of those modifiers: the point turned in plan
// (0x220), Y and the height turned in the side plane (0x620).
constexpr int kFrameOrigin = 0;
constexpr int kFrameSidePlane = 16;

constexpr std::array<ModelResolution, 7> kResolutions = {{
    {2, 4, 20.0, 50.0, 12.0},
    {5, 8, 10.0, 20.0, 8.0},
    {10, 12, 10.0, 10.0, 5.0},
    {20, 20, 5.0, 5.0, 3.0},
    {40, 40, 3.0, 3.0, 2.0},
    {80, 80, 2.0, 1.0, 1.0},
    {120, 120, 1.0, 0.5, 0.5},
}};

CurveSample ArcSampleAt(const CurvePiece& p, double degrees) {
  const double a = p.startAngle + degrees / kDegreesPerRadian;
  const double c = std::cos(a), s = std::sin(a);
  const double sense = p.sweep >= 0.0 ? 1.0 : -1.0;
  return {p.cx + p.radius * c, p.cy + p.radius * s, -sense * s, sense * c};
}

}  // namespace

const ModelResolution* ModelResolutionValues(int resolution) {
  if (resolution < 1 || resolution > 7) return nullptr;
  return &kResolutions[static_cast<std::size_t>(resolution - 1)];
}

int LineStepCount(double length, int divisions) {
  const int n = std::max(divisions, 1);
  return length / n >= 10.0 ? 2 * n : n;
}

double ArcPitch(double length, double sweep, const ModelResolution& r) {
  if (length * 0.2 > 10.0 || std::fabs(sweep) > 40.0) return sweep / r.arcDivisions;
  if (length > r.chordValue) return sweep * r.chordValue / length;
  return sweep;
}

std::vector<double> AngleWalk(double sweep, double step) {
  std::vector<double> out;
  if (step == 0.0 || sweep == 0.0) return {sweep};
  step = std::copysign(std::fabs(step), sweep);
  for (double a = step;; a += step) {
    if (std::fabs(a) >= std::fabs(sweep) - kWalkEnd) {
      out.push_back(sweep);
      return out;
    }
    out.push_back(a);
  }
}

double ContourArcPitch(double length, double sweep, double radius, const ModelResolution& r) {
  if (length * 0.2 > 10.0 || std::fabs(sweep) > 40.0) {
    // Large circles take half as many steps again; a half circle or more
    // twice as many.
    double n = r.arcDivisions;
    if (std::fabs(radius) * 0.3333333333333333 > r.arcDivisions) n = 1.5 * r.arcDivisions;
    return std::fabs(sweep) >= 180.0 ? sweep / (2.0 * n) : sweep / n;
  }
  if (length > r.chordValue) return sweep * r.chordValue / length;
  return sweep;
}

void ContourLineWalk(double length, double chord, std::vector<double>& out) {
  out.clear();
  double at = 0.0;
  if (chord > 0.0) {
    while (length - at > chord + kWalkEnd) {
      at += chord;
      out.push_back(at);
    }
  }
  out.push_back(length);
}

double ContourAcrossStep(int resolution, double width, double acrossStep) {
  const double pitch = width * acrossStep * 0.01;
  // The widest pitch each resolution allows, and the pitch it then takes
  // (resolution 6 takes 2, not 1).
  double limit = 0.0, taken = 0.0;
  switch (resolution) {
    case 3:
      limit = taken = 8.0;
      break;
    case 4:
      limit = taken = 4.0;
      break;
    case 5:
      limit = taken = 2.0;
      break;
    case 6:
      limit = 1.0;
      taken = 2.0;
      break;
    default:
      return acrossStep;
  }
  return pitch > limit ? taken * 100.0 / width : acrossStep;
}

bool ModelCurve::Build(const ElementTable& table, int first, int last) {
  pieces_.clear();
  starts_.clear();
  length_ = 0.0;
  cursor_ = 0;
  SurfaceCurve drawn;
  if (!drawn.Build(table, first, last)) return false;
  for (const SurfaceCurve::Piece& d : drawn.Pieces()) {
    CurvePiece p;
    p.arc = d.arc;
    p.sx = d.sx, p.sy = d.sy, p.ux = d.ux, p.uy = d.uy;
    p.cx = d.cx, p.cy = d.cy, p.radius = d.radius;
    p.startAngle = d.startAngle;
    p.sweep = d.sweep * kDegreesPerRadian;
    p.length = d.length;
    if (d.arc) {
      p.ex = d.cx + d.radius * std::cos(d.startAngle + d.sweep);
      p.ey = d.cy + d.radius * std::sin(d.startAngle + d.sweep);
    } else {
      p.ex = d.sx + d.ux * d.length;
      p.ey = d.sy + d.uy * d.length;
    }
    starts_.push_back(d.at);
    pieces_.push_back(p);
  }
  length_ = drawn.Length();
  return true;
}

void ModelCurve::Sample(const ModelResolution& r, bool rotationSection, std::vector<CurveSample>& out) const {
  out.clear();
  for (std::size_t k = 0; k < pieces_.size(); ++k) {
    const CurvePiece& p = pieces_[k];
    if (!p.arc) {
      if (k == 0) out.push_back({p.sx, p.sy, p.ux, p.uy, starts_[k]});
      const int n = LineStepCount(p.length, r.lineDivisions);
      for (int i = 1; i <= n; ++i) {
        const double t = i == n ? p.length : p.length * i / n;
        out.push_back({p.sx + p.ux * t, p.sy + p.uy * t, p.ux, p.uy, starts_[k] + t});
      }
      continue;
    }
    auto arcSample = [&](double a) {
      CurveSample q = ArcSampleAt(p, a);
      q.at = starts_[k] + p.length * std::fabs(a / p.sweep);
      return q;
    };
    if (k == 0) out.push_back(arcSample(0.0));
    const double step = rotationSection ? p.sweep / r.arcDivisions : ArcPitch(p.length, p.sweep, r);
    for (const double a : AngleWalk(p.sweep, step)) out.push_back(arcSample(a));
  }
}

CurveSample ModelCurve::PointAtGuideDistance(double s) const {
  if (pieces_.empty()) return {};
  while (cursor_ + 1 < pieces_.size() && s > starts_[cursor_] + pieces_[cursor_].length) ++cursor_;
  while (cursor_ > 0 && s < starts_[cursor_]) --cursor_;
  const CurvePiece& p = pieces_[cursor_];
  // Before the start the first piece, after the end the last, extended.
  const double d = s - starts_[cursor_];
  if (!p.arc) return {p.sx + p.ux * d, p.sy + p.uy * d, p.ux, p.uy};
  const double degrees = std::copysign(d * 360.0 / (2.0 * std::numbers::pi * p.radius), p.sweep);
  return ArcSampleAt(p, degrees);
}

bool ModelCurve::HeightAt(double u, bool highest, double& v) const { return OffsetHeightAt(0.0, u, highest, v); }

bool ModelCurve::OffsetHeightAt(double offset, double u, bool highest, double& v) const {
  bool found = false;
  auto take = [&](double h) {
    if (!found || (highest ? h > v : h < v)) v = h;
    found = true;
  };
  for (const CurvePiece& p : pieces_) {
    if (!p.arc) {
      // The line moved by the offset to its left.
      const double sx = p.sx - offset * p.uy, sy = p.sy + offset * p.ux;
      const double ex = p.ex - offset * p.uy, ey = p.ey + offset * p.ux;
      const double lo = std::min(sx, ex), hi = std::max(sx, ex);
      if (u < lo || u > hi) continue;
      if (hi - lo < kZeroLength) {
        take(sy);
        take(ey);
      } else {
        take(sy + (ey - sy) * (u - sx) / (ex - sx));
      }
      continue;
    }
    // An arc's left lies towards its centre when it turns counter-clockwise.
    const double radius = p.radius - (p.sweep >= 0.0 ? offset : -offset);
    if (!(radius > kZeroLength)) continue;
    const double c = (u - p.cx) / radius;
    if (c < -1.0 || c > 1.0) continue;
    const double base = std::acos(c);
    for (const double a : {base, -base}) {
      // The angle from the arc's start in the arc's sense, 0 .. 360.
      double rel = (a - p.startAngle) * kDegreesPerRadian;
      if (p.sweep < 0.0) rel = -rel;
      rel = std::fmod(rel, 360.0);
      if (rel < 0.0) rel += 360.0;
      if (rel <= std::fabs(p.sweep) + 1e-9 || rel >= 360.0 - 1e-9) take(p.cy + radius * std::sin(a));
    }
  }
  return found;
}

int ModelBuilder::EmitSurfacePoint(int mode, ModelSample p) {
  if (run_.AbortFlag != 0) return kStopRun;
  if (!reforms_.empty() && !ApplyReformModifiers(p)) return kStopRun;
  for (const double v : {p.x, p.y, p.z, p.nx, p.ny, p.nz}) {
    // A sample that is not a number never reaches the model: the surface
    // stops, naming its key.
    if (!std::isfinite(v)) return run_.StopWithError(kModelErrorSurface);
  }
  return EmitModelPoint(mode, p);
}

int ModelBuilder::SampleRotationSurface(int index) {
  const NcElement surface = run_.elements[index];
  const FixedPointPair range = SplitFixedPoint(surface.d1);
  ModelCurve section;
  if (!section.Build(run_.elements, static_cast<int>(range.whole), static_cast<int>(range.millionths)))
    return run_.StopWithError(kModelErrorSurface);
  section.Sample(resolution_, true, samples_);
  const double cx = surface.d4, cy = surface.d5;
  const double step = resolution_.rotationStep;
  // The material lies under the profile whichever way it was drawn: its
  // left normal points away from it when it runs out from the axis, its
  // right normal when it runs in towards the axis.
  const double away = !samples_.empty() && samples_.back().u < samples_.front().u ? -1.0 : 1.0;
  for (int turn = 0; step > 0.0 ? turn * step <= 360.0 + kWalkEnd : turn == 0; ++turn) {
    const double a = turn * step / kDegreesPerRadian;
    const double c = std::cos(a), s = std::sin(a);
    int mode = 1;
    for (const CurveSample& q : samples_) {
      // The section's x is the distance from the axis, its y the height;
      // its normal in that plane is turned with it.
      const double r = q.u, nr = -away * q.tv;
      ModelSample p{cx + c * r, cy + s * r, q.v, c * nr, s * nr, away * q.tu};
      if (EmitSurfacePoint(mode, p) == kStopRun) return kStopRun;
      mode = 3;
    }
  }
  return 0;
}

int ModelBuilder::PlaceSectionPoint(int mode, const CurveSample& g, const CurveSample& q, const ModelCurve* plan,
                                    double du, double dv) {
  // The section frame of the row: the build's section-frame service stands
  // the section on the guide point, the guide drawn as seen from the side
  // of the sweep (along it, and its height): the position along, the
  // guide's direction as the section's tilt, its height as the offset. The
  // surface pass machines the same surface on the same guide point.
  SurfacePassWords& frame = run_.engine.surface;
  frame.SectionX = g.u;
  frame.SectionTiltCos = g.tu;
  frame.SectionTiltSin = g.tv;
  frame.SectionZ0 = g.v;
  const double x = frame.SectionX, cosine = frame.SectionTiltCos, sine = frame.SectionTiltSin, z0 = frame.SectionZ0;
  const bool tilted = (sweepFlags_ & kTiltedSection) != 0;
  ModelSample p;
  p.x = tilted ? x - sine * q.v : x;
  p.y = q.u;
  p.z = tilted ? cosine * q.v + z0 : q.v + z0;
  // The normal is square to the surface's tangents along the guide and
  // along the section. A section square to the guide (tilted) with no
  // change along it gives the normal (-sine tu, -tv, cosine tu). Kept as
  // the build's own otherwise: that normal is not square to the guide's
  // direction (cosine, 0, sine) where an upright section stands on a guide
  // that slopes, nor to the surface where the section changes along the
  // guide (du, dv along X: sections blended between two placed ones, whose
  // normals interpolated by the position would lean off the surface).
  const double ta[3] = {tilted ? cosine - sine * dv * cosine : cosine, du * cosine,
                        tilted ? cosine * dv * cosine + sine : dv * cosine + sine};
  const double tb[3] = {tilted ? -sine * q.tv : 0.0, q.tu, tilted ? cosine * q.tv : q.tv};
  const double mx = ta[1] * tb[2] - ta[2] * tb[1];
  const double my = ta[2] * tb[0] - ta[0] * tb[2];
  const double mz = ta[0] * tb[1] - ta[1] * tb[0];
  const double size = std::sqrt(mx * mx + my * my + mz * mz);
  p.nx = size > kZeroLength ? mx / size : 0.0;
  p.ny = size > kZeroLength ? my / size : -q.tv;
  p.nz = size > kZeroLength ? mz / size : q.tu;
  if (plan != nullptr) {
    // Guide-curve mode: the point's offset from the section plane, turned
    // by the plan curve's direction at the position and moved to its point
    // (past the plan curve's end, on its last element's extension).
    const CurveSample c = plan->PointAtGuideDistance(x);
    const double along = p.x - x, across = p.y;
    p.x = c.u + c.tu * along - c.tv * across;
    p.y = c.v + c.tv * along + c.tu * across;
    const double nx = p.nx, ny = p.ny;
    p.nx = c.tu * nx - c.tv * ny;
    p.ny = c.tv * nx + c.tu * ny;
  }
  if (sweepKind_ == kSweepYz) {
    std::swap(p.x, p.y);
    std::swap(p.nx, p.ny);
  }
  return EmitSurfacePoint(mode, p);
}

bool ModelBuilder::LoadSections(const FixedPointPair& range) {
  sections_.clear();
  const int first = static_cast<int>(range.whole), last = static_cast<int>(range.millionths);
  const int kind = run_.elements[first].code & 0xFF00;
  if (kind != kXzSections && kind != kYzSections) {
    sections_.emplace_back();
    return sections_.back().curve.Build(run_.elements, first, last);
  }
  // Several sections, each placed at a position along the guide; kept in
  // the order of their positions.
  for (int i = first; i <= last; ++i) {
    const NcElement& placed = run_.elements[i];
    const int placedKind = placed.code & 0xFF00;
    if (placedKind != kXzSections && placedKind != kYzSections) continue;
    const FixedPointPair curve = SplitFixedPoint(placed.d1);
    if (!run_.CheckedIndex(static_cast<int>(curve.whole)) || !run_.CheckedIndex(static_cast<int>(curve.millionths)))
      return false;
    PlacedSection section;
    section.position = placed.d5;
    if (!section.curve.Build(run_.elements, static_cast<int>(curve.whole), static_cast<int>(curve.millionths)))
      return false;
    sections_.push_back(std::move(section));
  }
  std::stable_sort(sections_.begin(), sections_.end(),
                   [](const PlacedSection& a, const PlacedSection& b) { return a.position < b.position; });
  return !sections_.empty();
}

int ModelBuilder::SampleSectionSweep(int index) {
  const NcElement surface = run_.elements[index];
  const FixedPointPair guideRange = SplitFixedPoint(surface.d4);
  const FixedPointPair sectionRange = SplitFixedPoint(surface.d1);
  if (!run_.CheckedIndex(static_cast<int>(sectionRange.whole)) ||
      !run_.CheckedIndex(static_cast<int>(sectionRange.millionths)))
    return kStopRun;
  // The guide is drawn as the sweep is seen from its side: its first
  // coordinate runs along the sweep (X; Y in the YZ form, whose X and Y
  // are exchanged at the end), its second is the height. In guide-curve
  // mode its first coordinate is the length along the plan curve (the
  // surface's d2 range), which carries the sections in plan.
  ModelCurve guide, plan;
  const bool alongPlan = (surface.flags & kGuideCurve) != 0;
  if (alongPlan) {
    const FixedPointPair planRange = SplitFixedPoint(surface.d2);
    if (surface.d2 == 0.0 || !run_.CheckedIndex(static_cast<int>(planRange.whole)) ||
        !run_.CheckedIndex(static_cast<int>(planRange.millionths)))
      return surface.d2 == 0.0 ? run_.StopWithError(kModelErrorSurface) : kStopRun;
    if (!plan.Build(run_.elements, static_cast<int>(planRange.whole), static_cast<int>(planRange.millionths)))
      return run_.StopWithError(kModelErrorSurface);
  }
  if (!guide.Build(run_.elements, static_cast<int>(guideRange.whole), static_cast<int>(guideRange.millionths)) ||
      !LoadSections(sectionRange))
    return run_.StopWithError(kModelErrorSurface);
  sweepKind_ = surface.code & 0xFF00;
  sweepFlags_ = surface.flags;
  // Every row takes its points at the same shares of its section's length
  // as the first section's samples, so that all rows of the surface have
  // as many points and the display joins them.
  sections_.front().curve.Sample(resolution_, false, samples_);
  const double firstLength = sections_.front().curve.Length();
  // The rows stand at shares of the guide's length.
  const double length = guide.Length();
  return AcrossWalk(resolution_.acrossStep, [&](double percent) {
    const CurveSample g = guide.PointAtGuideDistance(length * percent * 0.01);
    // The two sections that bracket the row by its position along the
    // sweep, and where it stands between them (before the first or after
    // the last: on that one).
    const double x = g.u;
    std::size_t a = 0;
    while (a + 2 < sections_.size() && x > sections_[a + 1].position) ++a;
    const std::size_t b = std::min(a + 1, sections_.size() - 1);
    const double gap = sections_[b].position - sections_[a].position;
    const double t = gap > kZeroLength ? std::clamp((x - sections_[a].position) / gap, 0.0, 1.0) : 0.0;
    // Between two sections the section changes along the sweep; before
    // the first and beyond the last it holds.
    const bool between =
        gap > kZeroLength && x >= sections_[a].position - kZeroLength && x <= sections_[b].position + kZeroLength;
    int mode = 1;
    for (const CurveSample& first : samples_) {
      CurveSample q = first;
      double du = 0.0, dv = 0.0;
      if (sections_.size() > 1) {
        const double share = firstLength > 0.0 ? first.at / firstLength : 0.0;
        const CurveSample qa = sections_[a].curve.PointAtGuideDistance(share * sections_[a].curve.Length());
        const CurveSample qb = sections_[b].curve.PointAtGuideDistance(share * sections_[b].curve.Length());
        q.u = qa.u + (qb.u - qa.u) * t;
        q.v = qa.v + (qb.v - qa.v) * t;
        // The blended section's tangent: the change of the blended point
        // along the share, each section moving by its own length.
        const double la = sections_[a].curve.Length(), lb = sections_[b].curve.Length();
        const double tu = (1.0 - t) * la * qa.tu + t * lb * qb.tu, tv = (1.0 - t) * la * qa.tv + t * lb * qb.tv;
        const double size = std::hypot(tu, tv);
        q.tu = size > kZeroLength ? tu / size : qa.tu;
        q.tv = size > kZeroLength ? tv / size : qa.tv;
        if (between) {
          du = (qb.u - qa.u) / gap;
          dv = (qb.v - qa.v) / gap;
        }
      }
      if (PlaceSectionPoint(mode, g, q, alongPlan ? &plan : nullptr, du, dv) == kStopRun) return kStopRun;
      mode = 3;
    }
    return 0;
  });
}

namespace {

// The point of a fillet of no radius (a pencil fillet: no R points and no
// radius of its own) at `position` along the guide: where the two surfaces
// meet across the guide, as the engine's matching loop finds it, with the
// normal half way between theirs (the normal of a fillet's middle as its
// radius shrinks to nothing). 1 placed, 0 none there, -1 the guide ended.
// As in the engine's pencil run, the fillet contour word keeps the radius
// search off the R points the fillet has none of.
int FilletMeetingPoint(RunContext& run, double position, ModelSample& p) {
  run.core.FilletContour = kPencilContour;
  const int matched = run.MatchFilletRowAt(position);
  run.core.FilletContour = 0;
  if (matched != 1) return matched;
  const NcElement& first = run.core.FilletFrameB;
  const std::array<double, 3>& second = run.core.ToolNormal;
  double nx = first.d0 + second[0], ny = first.d1 + second[1], nz = first.d2 + second[2];
  const double size = std::sqrt(nx * nx + ny * ny + nz * nz);
  // Normals that cancel meet at no fillet: the surfaces fold onto each other.
  if (!(size > kZeroLength)) return 0;
  p = {run.R0.d4, run.R0.d5, run.R1.d7, nx / size, ny / size, nz / size};
  return 1;
}

}  // namespace

int ModelBuilder::SampleFilletSurface(int index) {
  const NcElement surface = run_.elements[index];
  const FixedPointPair guideRange = SplitFixedPoint(surface.d2);
  // A guide of one record (or a surface that asks for it) is walked by the
  // engine's fillet-guide walk: it reports the guide's end itself, and its
  // advance factor is at least 0.1.
  const bool guideWalk = guideRange.whole == guideRange.millionths || (surface.flags & kWalkedGuide) != 0;
  // A fillet with neither R points nor a radius of its own is one strip
  // along the guide where the two surfaces meet. The engine's walk gives
  // its positions too: the writer's guide is one line.
  const bool oneStrip = surface.d1 == 0.0 && (surface.flags & kConstantRadius) == 0;
  ModelCurve guide;
  if (!guide.Build(run_.elements, static_cast<int>(guideRange.whole), static_cast<int>(guideRange.millionths)) &&
      !guideWalk)
    return run_.StopWithError(kModelErrorFillet);
  // Rows across the fillet, each eleven points from the first surface to
  // the second, the guide position moving on by the engine's advance
  // factor times the step (the chord value); over a drawn guide the last
  // row stands at its end.
  run_.core.GuideCommandIndex = index;
  run_.StepUnit = resolution_.chordValue;
  if (!StartFilletSurfaces(run_)) return kStopRun;
  filletRunning_ = true;
  const double length = guideWalk ? 0.0 : guide.Length();
  double position = 0.0;
  int status = 0;
  bool stripStarted = false;
  for (bool first = true; status == 0; first = false) {
    const bool last = !guideWalk && position >= length - kWalkEnd;
    if (last) position = length;
    ModelSample meeting{};
    const int found = oneStrip ? FilletMeetingPoint(run_, position, meeting) : run_.FilletRowAtPosition(position);
    if (run_.AbortFlag != 0) {
      status = kStopRun;
      break;
    }
    if (found < 0) {
      // The guide ended: at the first position it was never usable.
      if (first) status = run_.StopWithError(kModelErrorFillet);
      break;
    }
    // The engine's walk stood the row on the guide's end (a guide of one
    // element ends only so): it is the last, or the rows would stand there
    // for ever.
    const bool walkEnded = run_.fillet.FilletWalkEnded != 0;
    // A position where no row can be set up gets none.
    if (oneStrip && found == 1) {
      status = EmitSurfacePoint(stripStarted ? 3 : 1, meeting);
      stripStarted = true;
    }
    for (int i = 0; !oneStrip && found == 1 && i <= 10 && status == 0; ++i) {
      PlaceFilletRowPoint(run_, std::min(i * 10.0, 100.0));
      const std::array<double, 3> n = run_.core.ToolNormal;
      status = EmitSurfacePoint(i == 0 ? 1 : 3, {run_.R0.d4, run_.R0.d5, run_.R1.d7, n[0], n[1], n[2]});
    }
    if (last || walkEnded || status != 0) break;
    if (guideWalk && run_.FilletAdvance < kLeastWalkAdvance) run_.FilletAdvance = kLeastWalkAdvance;
    const double advance = run_.FilletAdvance * run_.StepUnit;
    // A step that does not move on would make the same row for ever.
    if (!(advance > 0.0) || !std::isfinite(advance)) {
      status = run_.StopWithError(kModelErrorFillet);
      break;
    }
    position += advance;
  }
  filletRunning_ = false;
  return status;
}

int ModelBuilder::RunReformSurface(int index) {
  // Collect the reform surfaces down to the surface they modify.
  reforms_.clear();
  int at = index;
  while ((run_.elements[at].code & 0xFF00) == kReformSurface) {
    if (static_cast<int>(reforms_.size()) >= kReformLevels) {
      reforms_.clear();
      return run_.StopWithError(kModelErrorReform);
    }
    const NcElement& e = run_.elements[at];
    const FixedPointPair modifiers = SplitFixedPoint(e.d1);
    const FixedPointPair base = SplitFixedPoint(e.d4);
    if (!run_.CheckedIndex(static_cast<int>(modifiers.whole)) ||
        !run_.CheckedIndex(static_cast<int>(modifiers.millionths)) ||
        !run_.CheckedIndex(static_cast<int>(base.whole))) {
      reforms_.clear();
      return kStopRun;
    }
    reforms_.push_back({static_cast<int>(modifiers.whole), static_cast<int>(modifiers.millionths)});
    at = static_cast<int>(base.whole);
  }
  const int status = RunSurface(at);
  reforms_.clear();
  return status;
}

bool ModelBuilder::ApplyReformModifiers(ModelSample& p) {
  for (auto r = reforms_.rbegin(); r != reforms_.rend(); ++r) {
    for (int i = (*r)[0]; i <= (*r)[1]; ++i) {
      const NcElement& m = run_.elements[i];
      switch (m.flags & 0xF00) {
        case kModifierMove:
          p.x += m.d4;
          p.y += m.d5;
          break;
        case kModifierZShift:
          p.z += m.d1;
          break;
        case kModifierOffset:
          p.x += m.d1 * p.nx;
          p.y += m.d1 * p.ny;
          p.z += m.d1 * p.nz;
          break;
        case kModifierMirror: {
          const FixedPointPair axisRange = SplitFixedPoint(m.d1);
          if (!run_.CheckedIndex(static_cast<int>(axisRange.whole))) return false;
          const NcElement& axis = run_.elements[static_cast<int>(axisRange.whole)];
          double ax = axis.d6, ay = axis.d7, dx = axis.d4 - axis.d6, dy = axis.d5 - axis.d7;
          const double length = std::hypot(dx, dy);
          if (length < kZeroLength) {
            // A point mirrors through itself.
            p.x = 2.0 * axis.d4 - p.x;
            p.y = 2.0 * axis.d5 - p.y;
            p.nx = -p.nx;
            p.ny = -p.ny;
            break;
          }
          dx /= length, dy /= length;
          const double along = (p.x - ax) * dx + (p.y - ay) * dy;
          p.x = 2.0 * (ax + along * dx) - p.x;
          p.y = 2.0 * (ay + along * dy) - p.y;
          const double nAlong = p.nx * dx + p.ny * dy;
          p.nx = 2.0 * nAlong * dx - p.nx;
          p.ny = 2.0 * nAlong * dy - p.ny;
          break;
        }
        case kModifierFrame:
        case kModifierFrameX:
        case kModifierFrameY:
          if (!PlaceInModifierFrame(m, p)) return false;
          break;
        default:
          run_.StopWithError(kModelErrorReform);
          return false;
      }
    }
  }
  return true;
}

bool ModelBuilder::PlaceInModifierFrame(const NcElement& modifier, ModelSample& p) {
  // The engine places the point in the modifier's frame as a machining
  // pass does (its origin, direction and mode from the modifier), and the
  // point takes the height that comes back. What the placement touches is
  // given back, so the build's registers and the next run's frame are as
  // they were.
  ContourWords& c = run_.engine.contour;
  const std::array<NcElement, 4> keptRegisters = run_.registers.R;
  const std::array<double, 3> keptNormal = run_.core.ToolNormal;
  const int keptMode = c.PassFrameMode, keptSwitch = c.PlacementSwitch;
  const std::array<double, 2> keptDirection = c.PassDirection, keptPoint = c.LastFramePoint;
  const double keptHeight = c.LastFrameHeight, keptStored = c.StoredHeight;

  run_.R0.d4 = p.x;
  run_.R0.d5 = p.y;
  run_.R1 = modifier;
  c.StoredHeight = p.z;
  run_.core.ToolNormal = {p.nx, p.ny, p.nz};
  // The X-only placement reads the point from the second pair.
  c.PassDirection = {p.x, p.y};
  const bool placed = run_.SetupPassFrame() != kStopRun && run_.AbortFlag == 0;
  const int mode = c.PassFrameMode & 0xF0;
  const double x = run_.R0.d4, y = run_.R0.d5, z = run_.R1.d7;
  const double nx = run_.core.ToolNormal[0], ny = run_.core.ToolNormal[1];

  run_.registers.R = keptRegisters;
  run_.core.ToolNormal = keptNormal;
  c.PassFrameMode = keptMode;
  c.PlacementSwitch = keptSwitch;
  c.PassDirection = keptDirection;
  c.LastFramePoint = keptPoint;
  c.LastFrameHeight = keptHeight;
  c.StoredHeight = keptStored;
  if (!placed) return false;
  p.x = x;
  p.y = y;
  p.z = z;
  if (mode == kFrameSidePlane) {
    // The side-plane frame turns Y and the height; the engine turns the
    // normal's I and J, which shades a turned wall as if it stood upright.
    // The normal turns with the surface instead: its J and K.
    const double cosine = modifier.d2, sine = modifier.d3;
    const double ny0 = p.ny, nz0 = p.nz;
    p.ny = cosine * ny0 - sine * nz0;
    p.nz = sine * ny0 + cosine * nz0;
  } else if (mode == kFrameOrigin) {
    p.nx = nx;
    p.ny = ny;
  }
  return true;
}

}  // namespace qup::shell

namespace qup::shell {

void ModelBuilder::PrepareHeights(ModelStep& step) const {
  step.heights = step.ownHeights = false;
  step.dx = step.dy = step.dz = 0.0;
  int at = step.link;
  bool movesOnly = true;
  for (int level = 0; (run_.elements[at].code & 0xFF00) == kReformSurface; ++level) {
    if (level >= kReformLevels) return;
    const NcElement& e = run_.elements[at];
    const FixedPointPair modifiers = SplitFixedPoint(e.d1);
    const FixedPointPair base = SplitFixedPoint(e.d4);
    const auto count = static_cast<std::uint32_t>(run_.elements.ElementCount);
    if (modifiers.whole >= count || modifiers.millionths >= count || base.whole >= count) return;
    for (auto i = modifiers.whole; i <= modifiers.millionths; ++i) {
      const NcElement& m = run_.elements[static_cast<int>(i)];
      if ((m.flags & 0xF00) == kModifierMove) {
        step.dx += m.d4;
        step.dy += m.d5;
      } else if ((m.flags & 0xF00) == kModifierZShift) {
        step.dz += m.d1;
      } else {
        movesOnly = false;
      }
    }
    at = static_cast<int>(base.whole);
  }
  const NcElement& surface = run_.elements[at];
  step.kind = surface.code & 0xFF00;
  // Fillet surfaces answer no heights to the other steps (the element
  // stepper has none for them).
  if (step.kind == kFilletSurface) return;
  if (step.kind == kContourSurface) {
    // Contour-driven surfaces answer through the stepper, where it has a
    // driver for them and only where they stand as drawn (the stepper
    // steps their base lines lengthened far beyond their ends); those it
    // has none for, and those turned or mirrored by a reform surface
    // (where they stand is not followed through it), answer none.
    step.heights = movesOnly && step.contour.Load(run_, at, drawnD4_) == 0 && step.contour.Stepped();
    return;
  }
  step.heights = true;
  // Everything else is asked of the engine's element stepper, except what
  // the build answers itself: rotation surfaces and sweeps of one section
  // along a guide seen from the side, moved or shifted by reform surfaces.
  // For those the stepper answers wrongly on the surfaces Kelto_Dorn
  // writes: a rotation surface height 0 everywhere; a sweep the right
  // heights, but past its guide's ends and its section's too, so that it
  // would take points where it does not stand.
  if (!movesOnly) return;
  if (step.kind == kRotationSurface) {
    const FixedPointPair range = SplitFixedPoint(surface.d1);
    step.cx = surface.d4;
    step.cy = surface.d5;
    step.ownHeights =
        step.section.Build(run_.elements, static_cast<int>(range.whole), static_cast<int>(range.millionths));
  } else if ((step.kind == kSweepXz || step.kind == kSweepYz) && (surface.flags & kGuideCurve) == 0) {
    const FixedPointPair guideRange = SplitFixedPoint(surface.d4);
    const FixedPointPair sectionRange = SplitFixedPoint(surface.d1);
    if (!step.guide.Build(run_.elements, static_cast<int>(guideRange.whole), static_cast<int>(guideRange.millionths)) ||
        !step.section.Build(run_.elements, static_cast<int>(sectionRange.whole),
                            static_cast<int>(sectionRange.millionths)))
      return;
    step.tilted = (surface.flags & kTiltedSection) != 0;
    step.ownHeights = true;
  }
}

}  // namespace qup::shell
