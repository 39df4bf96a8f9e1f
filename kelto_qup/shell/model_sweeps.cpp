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

constexpr std::array<ModelResolution, 7> kResolutions = {{
    {2, 4, 20.0, 50.0, 12.0},
    {5, 8, 10.0, 20.0, 8.0},
    {10, 12, 10.0, 10.0, 5.0},
    {20, 20, 5.0, 5.0, 3.0},
    {40, 40, 3.0, 3.0, 2.0},
    {80, 80, 2.0, 1.0, 1.0},
    {120, 120, 1.0, 0.5, 0.5},
}};

// The percentages 0, step, 2 step ... of an across walk, the last exactly 100.
template <class F>
int AcrossWalk(double step, F&& row) {
  if (!(step > 0.0)) step = 100.0;
  for (int i = 0;; ++i) {
    double p = step * i;
    const bool last = p >= 100.0 - kWalkEnd;
    if (last) p = 100.0;
    if (const int status = row(p); status != 0) return status;
    if (last) return 0;
  }
}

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
      if (k == 0) out.push_back({p.sx, p.sy, p.ux, p.uy});
      const int n = LineStepCount(p.length, r.lineDivisions);
      for (int i = 1; i <= n; ++i) {
        const double t = i == n ? p.length : p.length * i / n;
        out.push_back({p.sx + p.ux * t, p.sy + p.uy * t, p.ux, p.uy});
      }
      continue;
    }
    if (k == 0) out.push_back(ArcSampleAt(p, 0.0));
    const double step = rotationSection ? p.sweep / r.arcDivisions : ArcPitch(p.length, p.sweep, r);
    for (const double a : AngleWalk(p.sweep, step)) out.push_back(ArcSampleAt(p, a));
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

bool ModelCurve::HeightAt(double u, bool highest, double& v) const {
  bool found = false;
  auto take = [&](double h) {
    if (!found || (highest ? h > v : h < v)) v = h;
    found = true;
  };
  for (const CurvePiece& p : pieces_) {
    if (!p.arc) {
      const double lo = std::min(p.sx, p.ex), hi = std::max(p.sx, p.ex);
      if (u < lo || u > hi) continue;
      if (hi - lo < kZeroLength) {
        take(p.sy);
        take(p.ey);
      } else {
        take(p.sy + (p.ey - p.sy) * (u - p.sx) / (p.ex - p.sx));
      }
      continue;
    }
    const double c = (u - p.cx) / p.radius;
    if (c < -1.0 || c > 1.0) continue;
    const double base = std::acos(c);
    for (const double a : {base, -base}) {
      // The angle from the arc's start in the arc's sense, 0 .. 360.
      double rel = (a - p.startAngle) * kDegreesPerRadian;
      if (p.sweep < 0.0) rel = -rel;
      rel = std::fmod(rel, 360.0);
      if (rel < 0.0) rel += 360.0;
      if (rel <= std::fabs(p.sweep) + 1e-9 || rel >= 360.0 - 1e-9) take(p.cy + p.radius * std::sin(a));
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
  for (int turn = 0; step > 0.0 ? turn * step <= 360.0 + kWalkEnd : turn == 0; ++turn) {
    const double a = turn * step / kDegreesPerRadian;
    const double c = std::cos(a), s = std::sin(a);
    int mode = 1;
    for (const CurveSample& q : samples_) {
      // The section's x is the distance from the axis, its y the height;
      // its left normal in that plane is turned with it.
      const double r = q.u, nr = -q.tv;
      ModelSample p{cx + c * r, cy + s * r, q.v, c * nr, s * nr, q.tu};
      if (EmitSurfacePoint(mode, p) == kStopRun) return kStopRun;
      mode = 3;
    }
  }
  return 0;
}

int ModelBuilder::PlaceSectionPoint(int mode, double x, const CurveSample& q, const CurveSample* guide) {
  const double cosine = sectionCos_, sine = sectionSin_;
  const bool tilted = (sweepFlags_ & kTiltedSection) != 0;
  ModelSample p;
  p.x = tilted ? x - sine * q.v : x;
  p.y = q.u;
  p.z = tilted ? cosine * q.v + sectionZ0_ : q.v + sectionZ0_;
  p.nx = -sine * q.tu;
  p.ny = -q.tv;
  p.nz = cosine * q.tu;
  if (guide != nullptr) {
    const double c = guide->tu, s = guide->tv;
    const double along = p.x - x, across = p.y;
    p.x = guide->u + c * along - s * across;
    p.y = guide->v + s * along + c * across;
    const double nx = p.nx, ny = p.ny;
    p.nx = c * nx - s * ny;
    p.ny = s * nx + c * ny;
  }
  if (sweepKind_ == kSweepYz) {
    std::swap(p.x, p.y);
    std::swap(p.nx, p.ny);
  }
  return EmitSurfacePoint(mode, p);
}

int ModelBuilder::SampleSectionSweep(int index) {
  const NcElement surface = run_.elements[index];
  const FixedPointPair guideRange = SplitFixedPoint(surface.d4);
  const FixedPointPair sectionRange = SplitFixedPoint(surface.d1);
  if (!run_.CheckedIndex(static_cast<int>(sectionRange.whole))) return kStopRun;
  const int sectionKind = run_.elements[static_cast<int>(sectionRange.whole)].code & 0xFF00;
  if (sectionKind == kXzSections || sectionKind == kYzSections) {
    // Several sections along the guide, interpolated between the two that
    // bracket a row: not built yet.
    return run_.StopMissingOperation("SampleSectionSweep (several sections)");
  }
  ModelCurve guide, section;
  if (!guide.Build(run_.elements, static_cast<int>(guideRange.whole), static_cast<int>(guideRange.millionths)) ||
      !section.Build(run_.elements, static_cast<int>(sectionRange.whole), static_cast<int>(sectionRange.millionths)))
    return run_.StopWithError(kModelErrorSurface);
  sweepKind_ = surface.code & 0xFF00;
  sweepFlags_ = surface.flags;
  section.Sample(resolution_, false, samples_);
  const bool alongGuide = (surface.flags & kGuideCurve) != 0;
  // Without a guide curve the section stands square to X (Y for the YZ
  // form, whose coordinates are exchanged at the end) and the rows run
  // from the guide's start to its end; along a guide curve the rows run
  // over the guide's length.
  const bool yz = sweepKind_ == kSweepYz;
  const CurvePiece& head = guide.Pieces().front();
  const CurvePiece& tail = guide.Pieces().back();
  const double from = alongGuide ? 0.0 : (yz ? head.sy : head.sx);
  const double to = alongGuide ? guide.Length() : (yz ? tail.ey : tail.ex);
  return AcrossWalk(resolution_.acrossStep, [&](double percent) {
    const double x = from + (to - from) * percent * 0.01;
    CurveSample g;
    if (alongGuide) g = guide.PointAtGuideDistance(x);
    int mode = 1;
    for (const CurveSample& q : samples_) {
      if (PlaceSectionPoint(mode, x, q, alongGuide ? &g : nullptr) == kStopRun) return kStopRun;
      mode = 3;
    }
    return 0;
  });
}

int ModelBuilder::SampleFilletSurface(int index) {
  const NcElement surface = run_.elements[index];
  const FixedPointPair guideRange = SplitFixedPoint(surface.d2);
  ModelCurve guide;
  if (!guide.Build(run_.elements, static_cast<int>(guideRange.whole), static_cast<int>(guideRange.millionths)))
    return run_.StopWithError(kModelErrorFillet);
  // Rows across the fillet, one a chord value along the guide, the last at
  // its end; each row eleven points from the first surface to the second.
  run_.core.GuideCommandIndex = index;
  run_.StepUnit = resolution_.chordValue;
  if (!StartFilletSurfaces(run_)) return kStopRun;
  filletRunning_ = true;
  const double length = guide.Length();
  int status = 0;
  for (int row = 0; status == 0; ++row) {
    double position = row * resolution_.chordValue;
    const bool last = position >= length - kWalkEnd;
    if (last) position = length;
    const int found = run_.FilletRowAtPosition(position);
    if (run_.AbortFlag != 0 || found < 0) {
      status = run_.AbortFlag != 0 ? kStopRun : run_.StopWithError(kModelErrorFillet);
      break;
    }
    // A position where no row can be set up gets none.
    for (int i = 0; found == 1 && i <= 10 && status == 0; ++i) {
      PlaceFilletRowPoint(run_, std::min(i * 10.0, 100.0));
      const std::array<double, 3> n = run_.core.ToolNormal;
      status = EmitSurfacePoint(i == 0 ? 1 : 3, {run_.R0.d4, run_.R0.d5, run_.R1.d7, n[0], n[1], n[2]});
    }
    if (last) break;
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
        !run_.CheckedIndex(static_cast<int>(modifiers.millionths)) || !run_.CheckedIndex(static_cast<int>(base.whole))) {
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
          run_.StopMissingOperation("ApplyReformModifiers (surface frame)");
          return false;
        default:
          run_.StopWithError(kModelErrorReform);
          return false;
      }
    }
  }
  return true;
}

}  // namespace qup::shell

namespace qup::shell {

void ModelBuilder::PrepareHeights(ModelStep& step) const {
  step.heights = false;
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
  if (!movesOnly) return;
  if (step.kind == kRotationSurface) {
    const FixedPointPair range = SplitFixedPoint(surface.d1);
    step.cx = surface.d4;
    step.cy = surface.d5;
    step.heights = step.section.Build(run_.elements, static_cast<int>(range.whole), static_cast<int>(range.millionths));
  } else if (step.kind == kSweepXz || step.kind == kSweepYz) {
    // Heights of a sweep whose sections stand square to X (or Y): along a
    // guide curve the surface answers none.
    if ((surface.flags & kGuideCurve) != 0) return;
    const FixedPointPair guideRange = SplitFixedPoint(surface.d4);
    const FixedPointPair sectionRange = SplitFixedPoint(surface.d1);
    ModelCurve guide;
    if (!guide.Build(run_.elements, static_cast<int>(guideRange.whole), static_cast<int>(guideRange.millionths)) ||
        !step.section.Build(run_.elements, static_cast<int>(sectionRange.whole),
                            static_cast<int>(sectionRange.millionths)))
      return;
    const bool yz = step.kind == kSweepYz;
    step.from = yz ? guide.Pieces().front().sy : guide.Pieces().front().sx;
    step.to = yz ? guide.Pieces().back().ey : guide.Pieces().back().ex;
    step.heights = true;
  }
}

}  // namespace qup::shell
