// The contour-driven surfaces of the model (class 0x3100): rows across the
// surface, each a strip along the first base line at one share of the way
// across. The builder places each row's points in plan as the surface's
// records give them (the way the surface pass machines the surface); the
// height at each point comes from the engine's element stepper, which steps
// the surface there as a machining pass does, through its base-line and
// two-base-line drivers and the sections on ribs.
//
// The stepper has no driver for sections placed along the base line
// (SPACE) or about a centre (SCALE), nor for base heights taken from
// another surface: for those the builder's own heights stand, the other
// surface's height under a base line coming from the stepper all the same.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/shell/model_builder.h"

namespace qup::shell {

namespace {

// Records of a contour-driven surface: the base lines' heights (a value or
// another surface, one record per base line), the sections on ribs, placed
// about a centre (SCALE) or along the base line (SPACE: 0x8800 and 0x8810,
// the RIB and RIB-S lists, placed alike), a SPACE section's point record.
constexpr int kBaseZValue = 0x5700;
constexpr int kBaseZCurve = 0x5800;
constexpr int kRibRecord = 0x5900;
constexpr int kScaleSection = 0x5400;
constexpr int kSpaceSections = 0x8800;
constexpr int kPointCode = 0x1100;
constexpr std::int32_t kSectionPoint = 0x8000;
// The first code of a record that is no curve element.
constexpr int kFirstListCode = 0x2000;
// A one-base-line surface whose base height is another surface's.
constexpr std::int32_t kZSourceMask = 0x110;
constexpr std::int32_t kZFromSurface = 0x110;
// Patterns (flags & 0xF): square to the base line, a fixed direction, the
// ray from a centre, SPACE (square to the base line), ribs.
constexpr int kSquareToBase = 1;
constexpr int kFixedDirection = 2;
constexpr int kFromCentre = 3;
constexpr int kSpacePattern = 4;
constexpr int kRibPatterns = 5;
constexpr int kLastPattern = 7;

// Lengths below this (mm) have no direction.
constexpr double kShortVector = 1e-7;
// A station or percentage this close to its end has reached it.
constexpr double kWalkEnd = 1e-9;
// The steps of the surface's own tangents (mm along the base line, percent
// across).
constexpr double kStationStep = 1e-3;
constexpr double kPercentStep = 1e-3;
// The base line is sampled this finely for its turn about a centre (mm):
// far less than half a turn about any centre off the base line.
constexpr double kTurnSample = 0.5;

}  // namespace

int ContourSurface::Load(RunContext& run, int index, const std::vector<double>& drawnD4) {
  const NcElement group = run.elements[index];
  // The element stepper rewrites a group's range to a framed copy of its
  // base line the first time it steps it: the range as written is kept.
  auto drawn = [&](int i) {
    return i < static_cast<int>(drawnD4.size()) ? drawnD4[static_cast<std::size_t>(i)] : run.elements[i].d4;
  };
  pattern_ = group.flags & 0xF;
  if (pattern_ == 0 || pattern_ > kLastPattern) return run.StopWithError(kModelErrorContour);
  const auto [baseFirst, baseLast] = SplitElementRange(drawn(index));
  const auto [sectionFirst, sectionLast] = SplitElementRange(group.d1);
  for (const int i : {baseFirst, baseLast, sectionFirst, sectionLast}) {
    if (!run.CheckedIndex(i)) return kStopRun;
  }
  // A base height from another surface names that surface's group.
  auto heightFrom = [&](double named, BaseHeight& h) {
    const int surface = SplitElementRange(named).first;
    if (!run.CheckedIndex(surface)) return false;
    if (surface == index) {
      run.StopWithError(kModelErrorContour);
      return false;
    }
    h.surface = surface;
    return true;
  };
  const int headKind = run.elements[baseFirst].code & 0xFF00;
  twoBases_ = headKind == kBaseZValue || headKind == kBaseZCurve;
  if (twoBases_) {
    // Two base lines, each named with its height by a record of the range.
    std::array<BaseHeight*, 2> z{&z1_, &z2_};
    std::array<SurfaceCurve*, 2> curves{&base_, &second_};
    int found = 0;
    for (int i = baseFirst; i <= baseLast && found < 2; ++i) {
      const NcElement record = run.elements[i];
      const int kind = record.code & 0xFF00;
      if (kind != kBaseZValue && kind != kBaseZCurve) continue;
      const auto [first, last] = SplitElementRange(drawn(i));
      if (!run.CheckedIndex(first) || !run.CheckedIndex(last)) return kStopRun;
      if (!curves[static_cast<std::size_t>(found)]->Build(run.elements, first, last))
        return run.StopWithError(kModelErrorContour);
      BaseHeight& h = *z[static_cast<std::size_t>(found++)];
      if (kind == kBaseZValue) {
        h.z = record.d5;
      } else if (!heightFrom(record.d5, h)) {
        return kStopRun;
      }
    }
    if (found < 2) return run.StopWithError(kModelErrorContour);
  } else {
    if (!base_.Build(run.elements, baseFirst, baseLast)) return run.StopWithError(kModelErrorContour);
    if ((group.flags & kZSourceMask) != kZFromSurface) {
      z1_.z = group.d5;
    } else if (!heightFrom(group.d5, z1_)) {
      return kStopRun;
    }
  }

  const int sectionCode = run.elements[sectionFirst].code;
  const int sectionKind = sectionCode & 0xFF00;
  if (sectionKind == kRibRecord) {
    sections_ = Sections::kRibs;
    if (ribs_.Load(run, sectionFirst, sectionLast) == kStopRun) return kStopRun;
    // Where the ribs cross the first base line.
    ribStations_.clear();
    for (int i = sectionFirst; i <= sectionLast; ++i) {
      const int line = SplitElementRange(run.elements[i].d5).first;
      const NcElement rib = run.elements[line];
      const double size = std::hypot(rib.d2, rib.d3);
      if (size < kShortVector) continue;
      base_.LineCrossings(rib.d6, rib.d7, rib.d2 / size, rib.d3 / size, [&](double lambda) {
        ribStations_.push_back(base_.NearestLength(rib.d6 + lambda * rib.d2 / size, rib.d7 + lambda * rib.d3 / size));
      });
    }
    std::sort(ribStations_.begin(), ribStations_.end());
  } else if (sectionKind == kScaleSection || sectionKind == kSpaceSections) {
    // Refused at the job load, as a list that does not fit the pattern.
    if (twoBases_) return run.StopWithError(kModelErrorContour);
    const bool byTurn = sectionKind == kScaleSection;
    sections_ = byTurn ? Sections::kByTurn : Sections::kAlongBase;
    for (int i = sectionFirst; i <= sectionLast; ++i) {
      const NcElement record = run.elements[i];
      const bool placed = byTurn ? (record.code & 0xFF00) == kScaleSection
                                 : (record.code & 0xFF00) == kPointCode && (record.flags & kSectionPoint) != 0;
      if (!placed) continue;
      const auto [first, last] = SplitElementRange(record.d1);
      if (!run.CheckedIndex(first) || !run.CheckedIndex(last)) return kStopRun;
      SectionProfile profile;
      if (!profile.Build(run.elements, first, last)) return run.StopWithError(kModelErrorContour);
      placed_.Add(byTurn ? record.d5 : base_.NearestLength(record.d4, record.d5), std::move(profile));
    }
    if (placed_.Empty()) return run.StopWithError(kModelErrorContour);
  } else if (sectionKind >= kFirstListCode) {
    return run.StopWithError(kModelErrorContour);
  } else if (!section_.Build(run.elements, sectionFirst, sectionLast)) {
    return run.StopWithError(kModelErrorContour);
  }
  // The pattern must fit the sections, as the surface pass has it.
  const bool fits = sections_ == Sections::kRibs        ? pattern_ >= kRibPatterns
                    : sections_ == Sections::kByTurn    ? pattern_ == kFromCentre
                    : sections_ == Sections::kAlongBase ? pattern_ == kSpacePattern
                                                        : pattern_ <= kSpacePattern;
  if (!fits) return run.StopWithError(kModelErrorContour);
  if (twoBases_ && sections_ == Sections::kOne && std::fabs(section_.Span()) < kShortVector)
    return run.StopWithError(kModelErrorContour);

  fx_ = group.d2;
  fy_ = group.d3;
  if (pattern_ == kFixedDirection) {
    const double size = std::hypot(fx_, fy_);
    if (!(size > kShortVector)) return run.StopWithError(kModelErrorContour);
    fx_ /= size;
    fy_ /= size;
  }
  if (sections_ == Sections::kByTurn) {
    // The base line's turn about the centre, counted from the ray through
    // its start the way it turns, sampled once.
    const double length = base_.Length();
    const int n = std::max(1, static_cast<int>(std::ceil(length / kTurnSample)));
    turnStep_ = length / n;
    turns_.clear();
    double turn = 0.0;
    for (int k = 0; k <= n; ++k) {
      const SurfaceCurve::Point g = base_.At(k * turnStep_);
      if (k > 0) {
        const auto& a = turns_.back();
        const double ux = a[0] - fx_, uy = a[1] - fy_, vx = g.x - fx_, vy = g.y - fy_;
        if (std::hypot(ux, uy) >= kShortVector && std::hypot(vx, vy) >= kShortVector)
          turn += std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
      }
      turns_.push_back({g.x, g.y, turn});
    }
    turnSense_ = turn < 0.0 ? -1.0 : 1.0;
  }
  // The element stepper has a driver for one section, sections on ribs and
  // sections at turns about a centre, over base lines at a height or at
  // another surface's; none for SPACE (pattern 4).
  stepped_ = sections_ != Sections::kAlongBase && pattern_ != kSpacePattern;
  return 0;
}

double ContourSurface::TurnAt(double station, double x, double y) const {
  if (turns_.empty() || turnStep_ <= 0.0) return 0.0;
  const auto k = static_cast<std::size_t>(
      std::clamp(std::floor(station / turnStep_), 0.0, static_cast<double>(turns_.size() - 1)));
  const auto& a = turns_[k];
  const double ux = a[0] - fx_, uy = a[1] - fy_, vx = x - fx_, vy = y - fy_;
  double turn = a[2];
  if (std::hypot(ux, uy) >= kShortVector && std::hypot(vx, vy) >= kShortVector)
    turn += std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  return turnSense_ * turn * kDegreesPerRadian;
}

bool ContourSurface::HeightOf(RunContext& run, const BaseHeight& h, double x, double y, double& z) const {
  if (h.surface < 0) {
    z = h.z;
    return true;
  }
  // The other surface's height under the base line, as the stepper gives it.
  return run.StepSurfaceHeight(h.surface, x, y, z);
}

bool ContourSurface::At(RunContext& run, double station, double percent, ModelSample& p) const {
  const SurfaceCurve::Point g = base_.At(station);
  // The direction the section runs out in from the base point.
  double dx = -g.ty, dy = g.tx;
  RibSections::Share share;
  if (sections_ == Sections::kRibs) {
    if (!ribs_.ShareAt(g.x, g.y, share)) return false;
    dx = share.ux;
    dy = share.uy;
  } else if (pattern_ == kFixedDirection) {
    dx = fx_;
    dy = fy_;
  } else if (pattern_ == kFromCentre) {
    // A base point on the centre has no ray: the surface has none there.
    const double rx = g.x - fx_, ry = g.y - fy_, r = std::hypot(rx, ry);
    if (r < kShortVector) return false;
    dx = rx / r;
    dy = ry / r;
  }
  double h1 = 0.0;
  if (!HeightOf(run, z1_, g.x, g.y, h1)) return false;
  const double f = percent * 0.01;
  double out = 0.0, rise = 0.0;
  if (!twoBases_) {
    switch (sections_) {
      case Sections::kOne: {
        const SurfaceCurve::Point q = section_.curve.At(f * section_.curve.Length());
        out = q.x - section_.start.x;
        rise = q.y - section_.start.y;
        break;
      }
      case Sections::kRibs: {
        double bulge = 0.0;
        out = f * ribs_.Span(share);
        if (!ribs_.HeightAt(share, f, rise, bulge)) return false;
        break;
      }
      case Sections::kAlongBase:
      case Sections::kByTurn: {
        const double position = sections_ == Sections::kByTurn ? TurnAt(station, g.x, g.y) : station;
        if (!placed_.At(position, f, out, rise)) return false;
        break;
      }
    }
    p = {g.x + out * dx, g.y + out * dy, h1 + rise, 0.0, 0.0, 1.0};
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  }
  // Two base lines: the section spans from the first to the nearest
  // crossing of its line with the second (a second base line behind the
  // section's start gives none), on the straight ruling between the two
  // heights with its own bulge above its chord added.
  bool met = false;
  double across = 0.0;
  second_.LineCrossings(g.x, g.y, dx, dy, [&](double lambda) {
    if (met && std::fabs(lambda) >= std::fabs(across)) return;
    across = lambda;
    met = true;
  });
  if (!met || across < kShortVector) return false;
  double h2 = 0.0;
  if (!HeightOf(run, z2_, g.x + across * dx, g.y + across * dy, h2)) return false;
  double share2 = f, bulge = 0.0;
  if (sections_ == Sections::kOne) {
    const SurfaceCurve::Point q = section_.curve.At(f * section_.curve.Length());
    share2 = (q.x - section_.start.x) / section_.Span();
    bulge = (q.y - section_.start.y) - share2 * (section_.end.y - section_.start.y);
  } else {
    double height = 0.0;
    if (!ribs_.HeightAt(share, f, height, bulge)) return false;
  }
  p = {g.x + share2 * across * dx, g.y + share2 * across * dy, h1 + share2 * (h2 - h1) + bulge, 0.0, 0.0, 1.0};
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool ContourSurface::NormalAt(RunContext& run, double station, double percent, ModelSample& p) const {
  // Central differences; one-sided where the surface ends on one side (at
  // its ends, its outer ribs, where a section stops).
  ModelSample centre;
  if (!At(run, station, percent, centre)) return false;
  const double length = base_.Length();
  auto tangent = [&](bool alongBase, std::array<double, 3>& t) {
    const double at = alongBase ? station : percent, step = alongBase ? kStationStep : kPercentStep;
    const double end = alongBase ? length : 100.0;
    ModelSample q0 = centre, q1 = centre;
    const double a0 = std::max(0.0, at - step), a1 = std::min(end, at + step);
    const bool behind = a0 < at && (alongBase ? At(run, a0, percent, q0) : At(run, station, a0, q0));
    const bool ahead = a1 > at && (alongBase ? At(run, a1, percent, q1) : At(run, station, a1, q1));
    if (!behind && !ahead) return false;
    t = {q1.x - q0.x, q1.y - q0.y, q1.z - q0.z};
    return true;
  };
  std::array<double, 3> ts{}, tu{};
  if (!tangent(true, ts) || !tangent(false, tu)) return false;
  double nx = ts[1] * tu[2] - ts[2] * tu[1], ny = ts[2] * tu[0] - ts[0] * tu[2], nz = ts[0] * tu[1] - ts[1] * tu[0];
  const double size = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(size > 1e-15)) return false;
  const double sense = nz < 0.0 ? -1.0 : 1.0;
  p.nx = sense * nx / size;
  p.ny = sense * ny / size;
  p.nz = sense * nz / size;
  return true;
}

bool ContourSurface::Stands(double x, double y) const {
  const std::vector<double>& ribs = ribStations_;
  // From the base point (gx, gy) at `station`, the section running out
  // along (dx, dy): the point lies on that line, between the outer ribs,
  // and with two base lines no farther out than the second.
  auto from = [&](double station, double gx, double gy, double dx, double dy) {
    if (!ribs.empty() && (station < ribs.front() - 1e-9 || station > ribs.back() + 1e-9)) return false;
    if (std::fabs((x - gx) * -dy + (y - gy) * dx) > 1e-6) return false;
    if (!twoBases_) return true;
    const double out = (x - gx) * dx + (y - gy) * dy;
    bool met = false;
    double across = 0.0;
    second_.LineCrossings(gx, gy, dx, dy, [&](double lambda) {
      if (met && std::fabs(lambda) >= std::fabs(across)) return;
      across = lambda;
      met = true;
    });
    return met && out >= -1e-6 && out <= across + 1e-6;
  };
  if (sections_ != Sections::kRibs && (pattern_ == kSquareToBase || pattern_ == kSpacePattern)) {
    // The point's feet on the base line's pieces as drawn, the section
    // running out square to the piece there.
    for (const SurfaceCurve::Piece& p : base_.Pieces()) {
      if (!p.arc) {
        const double t = (x - p.sx) * p.ux + (y - p.sy) * p.uy;
        if (t < -1e-9 || t > p.length + 1e-9) continue;
        if (from(p.at + t, p.sx + t * p.ux, p.sy + t * p.uy, -p.uy, p.ux)) return true;
        continue;
      }
      const double sense = p.sweep >= 0.0 ? 1.0 : -1.0;
      const double a = std::atan2(y - p.cy, x - p.cx);
      double turned = std::fmod(sense * (a - p.startAngle), 2.0 * std::numbers::pi);
      if (turned < 0.0) turned += 2.0 * std::numbers::pi;
      if (turned * p.radius > p.length + 1e-9) continue;
      const double c = std::cos(a), sn = std::sin(a);
      // The left of an arc turning counter-clockwise is towards its centre.
      if (from(p.at + turned * p.radius, p.cx + p.radius * c, p.cy + p.radius * sn, -sense * c, -sense * sn))
        return true;
    }
    return false;
  }
  // Along the section's direction through the point (a fixed direction, a
  // rib's, or the ray from the centre) back to the base line as drawn.
  double dx = fx_, dy = fy_;
  if (sections_ == Sections::kRibs) {
    RibSections::Share share;
    if (!ribs_.ShareAt(x, y, share)) return false;
    dx = share.ux;
    dy = share.uy;
  } else if (pattern_ == kFromCentre) {
    const double rx = x - fx_, ry = y - fy_, r = std::hypot(rx, ry);
    if (r < kShortVector) return false;
    dx = rx / r;
    dy = ry / r;
  }
  bool found = false;
  base_.LineCrossings(x, y, dx, dy, [&](double lambda) {
    const double gx = x + lambda * dx, gy = y + lambda * dy;
    if (!found) found = from(base_.NearestLength(gx, gy), gx, gy, dx, dy);
  });
  return found;
}

int ModelBuilder::SampleContourRows(int index) {
  ContourSurface surface;
  if (surface.Load(run_, index, drawnD4_) == kStopRun || run_.AbortFlag != 0) return kStopRun;
  const SurfaceCurve& base = surface.Base();

  // The stations of the rows' points along the first base line: lines in
  // pieces of the chord value, arcs by the contour pitch, from the base
  // line's start (without it every row would begin a piece in from the
  // surface's edge).
  stations_.clear();
  stations_.push_back(0.0);
  for (const SurfaceCurve::Piece& p : base.Pieces()) {
    if (!p.arc) {
      ContourLineWalk(p.length, resolution_.chordValue, walk_);
      for (const double t : walk_) stations_.push_back(p.at + t);
      continue;
    }
    const double sweep = p.sweep * kDegreesPerRadian;
    for (const double a : AngleWalk(sweep, ContourArcPitch(p.length, sweep, p.radius, resolution_)))
      stations_.push_back(p.at + p.length * std::fabs(a / sweep));
  }
  // A surface on ribs lies between its outer ribs: its rows begin and end
  // on them.
  const std::vector<double>& ribs = surface.RibStations();
  if (!ribs.empty()) {
    const double from = ribs.front(), to = ribs.back();
    std::erase_if(stations_, [&](double s) { return s <= from + kWalkEnd || s >= to - kWalkEnd; });
    stations_.insert(stations_.begin(), from);
    stations_.push_back(to);
  }

  // Rows at percentages of the way across, from 0 to exactly 100; the
  // pitch between them is capped by the resolution, measured on the
  // across width at the surface's first point.
  rowPercents_.clear();
  auto firstWidth = [&](double& width) {
    for (const double s : stations_) {
      ModelSample a, b;
      if (surface.At(run_, s, 0.0, a) && surface.At(run_, s, 100.0, b)) {
        width = std::hypot(b.x - a.x, b.y - a.y);
        return true;
      }
    }
    return false;
  };
  double width = 0.0;
  if (!firstWidth(width)) return run_.AbortFlag != 0 ? kStopRun : run_.StopWithError(kModelErrorContour);
  run_.R2.d2 = width * resolution_.acrossStep * 0.01;
  const double acrossStep =
      ContourAcrossStep(steps_[static_cast<std::size_t>(stepRow_)].record.resolution, width, resolution_.acrossStep);
  AcrossWalk(acrossStep, [&](double percent) {
    rowPercents_.push_back(percent);
    return 0;
  });
  // A station where the surface has no point in some row (a second base
  // line its section never meets, a section that does not reach so far)
  // is left out of every row, so that all rows have as many points and
  // the display joins them.
  keep_.assign(stations_.size(), 1);
  for (std::size_t k = 0; k < stations_.size(); ++k) {
    ModelSample p;
    for (const double percent : rowPercents_) {
      if (!surface.At(run_, stations_[k], percent, p)) {
        keep_[k] = 0;
        break;
      }
    }
    if (run_.AbortFlag != 0) return kStopRun;
  }
  if (std::count(keep_.begin(), keep_.end(), 1) == 0) return run_.StopWithError(kModelErrorContour);

  for (const double percent : rowPercents_) {
    int mode = 1;
    for (std::size_t k = 0; k < stations_.size(); ++k) {
      if (keep_[k] == 0) continue;
      const double s = stations_[k];
      ModelSample p;
      if (!surface.At(run_, s, percent, p))
        return run_.AbortFlag != 0 ? kStopRun : run_.StopWithError(kModelErrorContour);
      // The stepper steps the surface at the point as a machining pass
      // does; where it has no driver for the surface, or no answer at a
      // point on the surface's very edge, the builder's own height stands.
      double z = 0.0;
      const std::array<double, 3> keptNormal = run_.core.ToolNormal;
      if (surface.Stepped() && run_.StepSurfaceHeight(index, p.x, p.y, z)) p.z = z;
      run_.core.ToolNormal = keptNormal;
      if (run_.AbortFlag != 0) return kStopRun;
      // Kept as the build's own: the stepper's normal comes from the
      // surface's slope in X and Y on both sides of the point, and at a
      // corner of the surface (no point of it beside the corner in X, nor
      // in Y) it stands level whatever the surface's slope. The normal is
      // square to the surface's own tangents along the base line and across.
      if (!surface.NormalAt(run_, s, percent, p)) {
        p.nx = p.ny = 0.0;
        p.nz = 1.0;
      }
      if (run_.AbortFlag != 0) return kStopRun;
      if (EmitSurfacePoint(mode, p) == kStopRun) return kStopRun;
      mode = 3;
    }
  }
  return 0;
}

}  // namespace qup::shell
