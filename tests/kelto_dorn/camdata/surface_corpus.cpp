/*
 * Turns a SurfaceJob (a dome, cone, plane, ramp, cylinder, saddle or fillet) into a drawing, a
 * machining definition, a companion run and an rs274 check against the shape's own formula.
 * RunSurfaceJob drives the path: PrepareSurfaceJob clears the last job's global tables,
 * DrawSurface writes the curves and the one surface into slot 0, and the definition is stored and
 * built; the companion then writes the NC, ReadRun gathers error boxes, list lines and rs274's
 * moves, and the moves are checked against TrueSurface and the range RangeAcross works out.
 * Profile and Guide are the one source of the drawn shape, so drawing, truth and range agree. The
 * generators draw reproducible jobs from seeds, and SurfaceJobFixture prints one back as source.
 */
#include "tests/kelto_dorn/camdata/surface_corpus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/camdata_state.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {

namespace fs = std::filesystem;
using testsupport::FormulaSurface;

// A straight piece; the code below treats a zero radius as a line.
Piece Line(double x0, double y0, double x1, double y1) { return {x0, y0, x1, y1}; }
// The radius's sign carries the turn: positive anticlockwise (toDeg >= fromDeg), negative
// clockwise, e.g. ArcAbout(0, 0, 1, 90, 0) runs from (0, 1) to (1, 0) with radius -1.
Piece ArcAbout(double cx, double cy, double r, double fromDeg, double toDeg) {
  constexpr double kPi = std::numbers::pi;
  const double a0 = fromDeg * kPi / 180.0, a1 = toDeg * kPi / 180.0;
  const double signedR = toDeg >= fromDeg ? r : -r;
  return {cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), signedR, cx, cy};
}

// The same path walked the other way: the pieces in reverse order, each with its ends swapped and
// its radius negated, so an arc keeps its circle and centre but turns the other way.
std::vector<Piece> Reversed(const std::vector<Piece>& pieces) {
  std::vector<Piece> out;
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    Piece p = *it;
    std::swap(p.x0, p.x1);
    std::swap(p.y0, p.y1);
    p.radius = -p.radius;
    out.push_back(p);
  }
  return out;
}

// The unit direction of travel at a piece's start or end. A line gives its normalised chord; an
// arc gives its radius vector turned a quarter, to the left for a positive radius: centre (0, 0),
// point (1, 0), radius positive gives (0, 1).
std::pair<double, double> PieceTangent(const Piece& p, bool atStart) {
  if (p.radius == 0.0) {
    const double l = std::hypot(p.x1 - p.x0, p.y1 - p.y0);
    return {(p.x1 - p.x0) / l, (p.y1 - p.y0) / l};
  }
  const double x = atStart ? p.x0 : p.x1, y = atStart ? p.y0 : p.y1;
  const double rx = x - p.cx, ry = y - p.cy, r = std::hypot(rx, ry);
  const double s = p.radius > 0.0 ? 1.0 : -1.0;
  return {-s * ry / r, s * rx / r};
}

// Appends the pieces as figures of the curve table and records a curve over exactly those figures;
// with endPoints, a point figure carrying the tangent stands before the first piece and after the
// last.
void AddCurve(std::int32_t key, const std::vector<Piece>& pieces, bool endPoints) {
  CurveRecord c;
  c.key = key;
  // Counted before the appends and again after them, so first .. end spans only the figures added
  // here.
  c.first = GetFigureCount(kTableCurves);
  // The curve table is selected while appending and set back to 0 at the end.
  g_figureTableSelector = kTableCurves;
  auto point = [](double x, double y, std::pair<double, double> t) {
    ClearCurrentFigure();
    g_curFigure.kind = kKindPoint;
    g_curFigure.start = g_curFigure.end = {x, y};
    g_curFigure.dir = {t.first, t.second};
    EXPECT_TRUE(AppendFigure(0));
  };
  if (endPoints) point(pieces.front().x0, pieces.front().y0, PieceTangent(pieces.front(), true));
  for (const Piece& p : pieces) {
    ClearCurrentFigure();
    g_curFigure.start = {p.x0, p.y0};
    g_curFigure.end = {p.x1, p.y1};
    // Every figure carries its tangent at its start, arcs included.
    const auto t = PieceTangent(p, true);
    g_curFigure.dir = {t.first, t.second};
    if (p.radius == 0.0) {
      g_curFigure.kind = kKindLine;
    } else {
      g_curFigure.kind = kKindArc;
      g_curFigure.centre = {p.cx, p.cy};
      g_curFigure.radius = p.radius;
    }
    EXPECT_TRUE(AppendFigure(0));
  }
  if (endPoints) point(pieces.back().x1, pieces.back().y1, PieceTangent(pieces.back(), false));
  c.end = GetFigureCount(kTableCurves);
  platform::SetFieldText(c.name, "CURVE");
  g_curveTable[static_cast<std::size_t>(g_curveCount++)] = c;
  g_figureTableSelector = 0;
}

namespace {

// The drawn surface always takes this key and its curves the keys from kFirstCurveKey on; one job
// is drawn at a time.
constexpr double kPi = std::numbers::pi;
constexpr std::int32_t kSurfaceKey = 901;
constexpr std::int32_t kFirstCurveKey = 601;
// The approach comes down this far onto each line's first point; the
// program starts this high.
constexpr double kApproach = 5.0;

// A fillet's profile: a floor from `floorFrom` to `floorTo` at height 0, a
// hollow of radius rf and a wall rising at `wallDeg` to `height`.
std::vector<Piece> FilletProfile(double floorFrom, double floorTo, double rf, double wallDeg, double height) {
  // The hollow is centred at (floorTo, rf) and turns from straight below it through wallDeg, so it
  // leaves the floor and meets the wall tangentially; with rf 4 and a wall of 45 degrees the wall
  // starts 2.83 on and 1.17 up.
  const double a = wallDeg * kPi / 180.0;
  std::vector<Piece> p;
  p.push_back(Line(floorFrom, 0.0, floorTo, 0.0));
  p.push_back(ArcAbout(floorTo, rf, rf, -90.0, -90.0 + wallDeg));
  // The wall's foot is the hollow's end.
  const double wx = floorTo + rf * std::sin(a), wz = rf - rf * std::cos(a);
  p.push_back(Line(wx, wz, wx + (height - wz) / std::tan(a), height));
  return p;
}

// The fillet profile's height at u (from floorFrom on).
bool FilletHeight(double u, double floorFrom, double floorTo, double rf, double wallDeg, double height, double& z) {
  // Piecewise height along the profile: false outside floorFrom .. the wall's top (a tolerance of
  // 1e-9 either side), 0 on the floor, the circle in the hollow and the straight wall after it.
  const double a = wallDeg * kPi / 180.0;
  const double wx = floorTo + rf * std::sin(a), wz = rf - rf * std::cos(a);
  const double end = wx + (height - wz) / std::tan(a);
  if (u < floorFrom - 1e-9 || u > end + 1e-9) return false;
  if (u <= floorTo) {
    z = 0.0;
  } else if (u <= wx) {
    const double d = u - floorTo;
    // With rf 4 and 2 past floorTo: 4 - sqrt(16 - 4) = 0.536.
    z = rf - std::sqrt(std::max(0.0, rf * rf - d * d));
  } else {
    z = wz + (u - wx) * std::tan(a);
  }
  return true;
}

// The name FormulaSurface carries in reports.
const char* ShapeName(SurfaceShape s) {
  switch (s) {
    case SurfaceShape::kDome:
      return "dome";
    case SurfaceShape::kCone:
      return "cone";
    case SurfaceShape::kPlane:
      return "plane";
    case SurfaceShape::kRamp:
      return "ramp";
    case SurfaceShape::kCylinder:
      return "cylinder";
    case SurfaceShape::kSaddle:
      return "saddle";
    case SurfaceShape::kFillet:
      return "fillet";
  }
  return "?";
}

// Domes and cones are always turned about (x0, y0); a fillet only when asked. Turned shapes are
// drawn as a ROLL profile, the others as a section.
bool Turned(const SurfaceJob& j) {
  return j.shape == SurfaceShape::kDome || j.shape == SurfaceShape::kCone ||
         (j.shape == SurfaceShape::kFillet && j.turned);
}

// The profile (ROLL: distance from the axis, height) or the section (XZ:
// Y, height) as drawn forwards, and the guide (XZ: X, height).
std::vector<Piece> Profile(const SurfaceJob& j) {
  // Each shape's drawn profile or section, in its forward direction; Reversed flips it for
  // drawnBackwards.
  switch (j.shape) {
    case SurfaceShape::kDome: {
      // From the top on the axis down to the rim, about the sphere's centre.
      const double rr = std::sqrt(j.size * j.size - (j.size - j.height) * (j.size - j.height));
      // An arc of the sphere of radius size, centred on the axis at height - size, from its top
      // down to the rim at Z 0: size 20, height 5 puts the centre at -15 and the rim at sqrt(400 -
      // 225) = 13.23, reached at 48.6 degrees, a clockwise arc.
      return {ArcAbout(0.0, j.height - j.size, j.size, 90.0, std::atan2(j.size - j.height, rr) * 180.0 / kPi)};
    }
    case SurfaceShape::kCone:
      return {Line(0.0, j.height, j.size, 0.0)};
    case SurfaceShape::kPlane:
      // Level at height `second`, `height` wide from y0.
      return {Line(j.y0, j.second, j.y0 + j.height, j.second)};
    case SurfaceShape::kRamp:
      // Rising `second` per millimetre across.
      return {Line(j.y0, 0.0, j.y0 + j.height, j.height * j.second)};
    case SurfaceShape::kCylinder:
      // A half circle of radius `height` from y0 over the top to y0 + 2 x height, clockwise.
      return {ArcAbout(j.y0 + j.height, 0.0, j.height, 180.0, 0.0)};
    case SurfaceShape::kSaddle: {
      // The hill across: an arc of radius `third` over the width, its top
      // at height 0.
      const double half = 0.5 * j.height, r = j.third;
      // The half angle of the arc over the width: height 10, radius 10 gives 30 degrees, the ends
      // 1.34 below the top.
      const double a = std::asin(half / r) * 180.0 / kPi;
      return {ArcAbout(j.y0 + half, -r, r, 90.0 + a, 90.0 - a)};
    }
    case SurfaceShape::kFillet:
      if (j.turned) return FilletProfile(0.0, j.size, j.second, j.third, j.height);
      // Not turned, the floor runs a fixed 10 from y0; TrueSurface assumes the same 10.
      return FilletProfile(j.y0, j.y0 + 10.0, j.second, j.third, j.height);
  }
  return {};
}

// The guide along X: a straight line at height 0, or for the saddle the valley arc centred r
// above, drawn anticlockwise.
std::vector<Piece> Guide(const SurfaceJob& j) {
  if (j.shape == SurfaceShape::kSaddle) {
    // The valley along: an arc of radius `second` over the length, its
    // bottom at height 0.
    const double half = 0.5 * j.size, r = j.second;
    const double a = std::asin(half / r) * 180.0 / kPi;
    return {ArcAbout(j.x0 + half, r, r, -90.0 - a, -90.0 + a)};
  }
  return {Line(j.x0, 0.0, j.x0 + j.size, 0.0)};
}

// Where the range's part of the section lies across the surface: from and
// to as the distance from the axis (turned shapes) or from the base line
// or Y y0 (the others). The section as drawn is sampled finely and
// measured by the range unit from its drawn start: by its length, its
// length seen from above (the first coordinate), or the height it climbs
// and falls (one the unit does not measure, a level one by height, by its
// length); the shapes all run one way across, so the part is one span.
std::pair<double, double> RangeAcross(const SurfaceJob& j) {
  // Sampled as drawn, so the range's percentages count from the drawn start.
  std::vector<Piece> pieces = Profile(j);
  if (j.drawnBackwards) pieces = Reversed(pieces);
  std::vector<std::pair<double, double>> points;  // (across, height) as drawn
  for (const Piece& p : pieces) {
    constexpr int kSamples = 2000;
    // After the first piece, sample 0 is the previous piece's end and is skipped.
    for (int i = points.empty() ? 0 : 1; i <= kSamples; ++i) {
      const double f = static_cast<double>(i) / kSamples;
      if (p.radius == 0.0) {
        points.emplace_back(p.x0 + f * (p.x1 - p.x0), p.y0 + f * (p.y1 - p.y0));
      } else {
        const double a0 = std::atan2(p.y0 - p.cy, p.x0 - p.cx);
        double sweep = std::atan2(p.y1 - p.cy, p.x1 - p.cx) - a0;
        // The raw angle difference is brought to the side the radius's sign turns.
        if (p.radius > 0.0 && sweep < 0.0) sweep += 2.0 * kPi;
        if (p.radius < 0.0 && sweep > 0.0) sweep -= 2.0 * kPi;
        const double r = std::fabs(p.radius);
        points.emplace_back(p.cx + r * std::cos(a0 + f * sweep), p.cy + r * std::sin(a0 + f * sweep));
      }
    }
  }
  auto measureBy = [&](int unit) {
    std::vector<double> m(points.size(), 0.0);
    for (std::size_t i = 1; i < points.size(); ++i) {
      const double du = points[i].first - points[i - 1].first, dv = points[i].second - points[i - 1].second;
      // Unit 8 sums the first coordinate's travel, 9 the height's, any other the length along the
      // path.
      m[i] = m[i - 1] + (unit == 8 ? std::fabs(du) : unit == 9 ? std::fabs(dv) : std::hypot(du, dv));
    }
    return m;
  };
  std::vector<double> m = measureBy(j.rangeUnit);
  // A section the unit cannot measure (a level plane by height) totals 0 and is measured by its
  // length instead.
  if (m.back() < 1e-9) m = measureBy(10);
  auto acrossAt = [&](double percent) {
    const double target = percent / 100.0 * m.back();
    // The first sample whose measure reaches the target, kept within the samples.
    const auto it = std::lower_bound(m.begin(), m.end(), target);
    const std::size_t i = static_cast<std::size_t>(std::min<std::ptrdiff_t>(it - m.begin(), m.size() - 1));
    return points[i].first;
  };
  // From and to may come either way round and are kept to 0 .. 100 percent.
  const double first = std::clamp(std::min(j.from, j.to), 0.0, 100.0);
  const double last = std::clamp(std::max(j.from, j.to), 0.0, 100.0);
  const double a = acrossAt(first), b = acrossAt(last);
  // The sections are drawn across from Y y0, the profiles out from the axis.
  const double from = Turned(j) ? 0.0 : j.y0;
  // A plane 20 wide, by length, from 25 to 75 gives 5 .. 15; drawn backwards the two ends swap and
  // the same span results.
  return {std::min(a, b) - from, std::max(a, b) - from};
}

}  // namespace

// The shape as a height function for the check: true with the height inside the shape, false
// outside it, with the box it lies in and its highest point.
FormulaSurface TrueSurface(const SurfaceJob& j) {
  FormulaSurface s;
  s.name = ShapeName(j.shape);
  // A copy taken by value into the lambdas, so the returned functions do not refer to the caller's
  // job.
  const SurfaceJob job = j;
  if (Turned(j)) {
    double reach = j.size;
    std::function<bool(double, double&)> at;
    switch (j.shape) {
      case SurfaceShape::kDome: {
        // A dome reaches the rim radius, not the sphere's radius.
        reach = std::sqrt(j.size * j.size - (j.size - j.height) * (j.size - j.height));
        at = [job, reach](double r, double& z) {
          if (r > reach + 1e-9) return false;
          z = job.height - job.size + std::sqrt(std::max(0.0, job.size * job.size - r * r));
          return true;
        };
        s.top = j.height;
        break;
      }
      case SurfaceShape::kCone:
        at = [job](double r, double& z) {
          if (r > job.size + 1e-9) return false;
          z = job.height * (1.0 - r / job.size);
          return true;
        };
        s.top = j.height;
        break;
      default: {
        const double a = j.third * kPi / 180.0;
        const double wx = j.size + j.second * std::sin(a), wz = j.second - j.second * std::cos(a);
        // A turned fillet reaches out to where its wall meets `height`.
        reach = wx + (j.height - wz) / std::tan(a);
        at = [job](double r, double& z) {
          return FilletHeight(r, 0.0, job.size, job.second, job.third, job.height, z);
        };
        s.top = j.height;
        break;
      }
    }
    // Turned shapes take the distance from the axis at (x0, y0); their box is the square about it.
    s.height = [at, job](double x, double y, double& z) { return at(std::hypot(x - job.x0, y - job.y0), z); };
    s.xmin = j.x0 - reach;
    s.xmax = j.x0 + reach;
    s.ymin = j.y0 - reach;
    s.ymax = j.y0 + reach;
    return s;
  }
  // Along X from x0 over `size`; across Y from y0.
  std::function<bool(double, double&)> across;
  // Only the saddle rises along X; every other shape is the same at each X.
  std::function<double(double)> along = [](double) { return 0.0; };
  double width = j.height;
  switch (j.shape) {
    case SurfaceShape::kPlane:
      across = [job](double v, double& z) {
        z = job.second;
        return v >= -1e-9 && v <= job.height + 1e-9;
      };
      s.top = j.second;
      break;
    case SurfaceShape::kRamp:
      across = [job](double v, double& z) {
        z = v * job.second;
        return v >= -1e-9 && v <= job.height + 1e-9;
      };
      s.top = j.height * j.second;
      break;
    case SurfaceShape::kCylinder:
      // The half circle spans a whole diameter across.
      width = 2.0 * j.height;
      across = [job](double v, double& z) {
        const double d = v - job.height;
        if (std::fabs(d) > job.height + 1e-9) return false;
        z = std::sqrt(std::max(0.0, job.height * job.height - d * d));
        return true;
      };
      s.top = j.height;
      break;
    case SurfaceShape::kSaddle:
      across = [job](double v, double& z) {
        const double d = v - 0.5 * job.height;
        if (std::fabs(d) > 0.5 * job.height + 1e-9) return false;
        z = std::sqrt(std::max(0.0, job.third * job.third - d * d)) - job.third;
        return true;
      };
      along = [job](double u) {
        const double d = u - 0.5 * job.size;
        return job.second - std::sqrt(std::max(0.0, job.second * job.second - d * d));
      };
      {
        const double half = 0.5 * j.size;
        // The saddle is highest at its two ends along X, where the valley has risen and the hill's
        // top is 0: second 20, size 24 gives 20 - 16 = 4.
        s.top = j.second - std::sqrt(j.second * j.second - half * half);
      }
      break;
    default: {
      const double a = j.third * kPi / 180.0;
      const double wx = 10.0 + j.second * std::sin(a), wz = j.second - j.second * std::cos(a);
      width = wx + (j.height - wz) / std::tan(a);
      across = [job](double v, double& z) {
        return FilletHeight(v, 0.0, 10.0, job.second, job.third, job.height, z);
      };
      s.top = j.height;
      break;
    }
  }
  // u along X from x0 within size, v across from y0; the height is the section's height plus the
  // guide's rise.
  s.height = [across, along, job](double x, double y, double& z) {
    const double u = x - job.x0, v = y - job.y0;
    if (u < -1e-9 || u > job.size + 1e-9) return false;
    double h = 0.0;
    if (!across(v, h)) return false;
    z = h + along(u);
    return true;
  };
  s.xmin = j.x0;
  s.xmax = j.x0 + j.size;
  s.ymin = j.y0;
  s.ymax = j.y0 + width;
  return s;
}

// Writes the one surface into slot 0 under kSurfaceKey, its curves at kFirstCurveKey on, and
// leaves the index table holding just it.
void SurfaceCorpusTest::DrawSurface(const SurfaceJob& j) {
  std::vector<Piece> profile = Profile(j);
  if (j.drawnBackwards) profile = Reversed(profile);
  SurfaceDefinition& s = g_surfaceSlots[0];
  s = ResetSurfaceDefinition();
  s.key = kSurfaceKey;
  if (Turned(j)) {
    // A ROLL surface: the profile turned about (x[0], y[0]).
    AddCurve(kFirstCurveKey, profile, j.endPoints);
    s.kind = static_cast<std::int32_t>(SurfaceKind::Roll);
    s.mode = 1;
    s.baseLine1 = kFirstCurveKey;
    s.x[0] = j.x0;
    s.y[0] = j.y0;
  } else if (j.threeAxis) {
    // The base line along X at Y y0 in plan, at the height of the
    // section's start; the section carried out from it to the left (+Y).
    AddCurve(kFirstCurveKey, {Line(j.x0, j.y0, j.x0 + j.size, j.y0)}, j.endPoints);
    AddCurve(kFirstCurveKey + 1, profile, j.endPoints);
    s.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
    s.mode = 1;
    s.baseLine1 = kFirstCurveKey;
    s.curvesA[0] = kFirstCurveKey + 1;
    s.z1 = profile.front().y0;
  } else {
    // An XZ surface: the guide along X and the section across.
    AddCurve(kFirstCurveKey, Guide(j), j.endPoints);
    AddCurve(kFirstCurveKey + 1, profile, j.endPoints);
    s.kind = static_cast<std::int32_t>(SurfaceKind::Xz);
    s.mode = 2;
    s.baseLine1 = kFirstCurveKey;
    s.curvesA[0] = kFirstCurveKey + 1;
  }
  g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kSurfaceKey, 0, s.kind, "S"};
  g_surfaceIndexTable.count = 1;
}

void SurfaceCorpusTest::ClearLastJob() {
  // The first job comes after a fresh SetUp and has nothing to clear.
  if (firstJob_) {
    firstJob_ = false;
    return;
  }
  // Every table a job writes is reset, the posts go back to the decimal point posts, the builder
  // is dropped and the last run's NC files are removed from both places they may be written.
  ClearFigureTable(kTableCurves);
  ResetCurveTable();
  ResetMachiningState();
  ClearDefinitionIndexTable(g_machiningIndexTable);
  ResetCamDataState();
  ClearSurfaceTable();
  g_postTable = testsupport::HandoverBuilder::DecimalPointPosts();
  builder_.reset();
  for (const char* name : {"HOLE.NC", "HOLE.NC.numbered", "rs274.txt"}) {
    fs::remove(NcPath().parent_path() / name);
    fs::remove(home() / name);
  }
}

// Draws the job, stores its one definition and builds the hand-over; returns whether it was
// written, with the build's failure text.
bool SurfaceCorpusTest::PrepareSurfaceJob(const SurfaceJob& j, std::string& failure) {
  ClearLastJob();
  host = qup::RecordingHost{};
  DrawSurface(j);
  const FormulaSurface truth = TrueSurface(j);
  MachiningDefinition d = MakePlaneContour(kFirstCurveKey);
  // The three-axis and the model definitions differ in kind.
  d.kind = j.threeAxis ? 0xE300 : 0xF300;
  d.curves[0].key = kSurfaceKey;
  StepCondition& c = d.steps[0];
  if (j.threeAxis) {
    // The section traverse as its dialog stores it: the range in the
    // first repeat block, the contour pitch at 56.
    c.stepMode = 2;
    c.repeat[0] = RepeatBlock{2, 0, 0, j.rangeUnit, j.from, j.division, j.to};
    c.areaCutValue = j.step;
    c.switch8 = j.thereAndBack ? 0 : 1;
  } else {
    // The model pass: across the section (5) or along the base (4), pitch and step in the two
    // value fields, the range's percentages in the first repeat block.
    c.stepMode = j.acrossSection ? 5 : 4;
    c.areaCutValue = j.pitch;
    c.chamferTipDiameter = j.step;
    c.repeat[0].first = j.from;
    c.repeat[0].third = j.to;
  }
  c.toolDownAmount = kApproach;
  c.bottomZStock = j.stock;
  c.word208 = j.thereAndBack ? 1 : 0;
  c.value216 = j.pickFeed;
  // Travel Z 20 above the surface's top, so no traverse crosses it.
  c.toolMoveZ = truth.top + 20.0;
  AtcRecord& t = d.stepTools[0];
  // A ball has its corner equal to its radius, a flat end mill a corner of 0.
  t.diameter = static_cast<float>(2.0 * j.toolRadius);
  t.cornerRadius = static_cast<float>(j.corner);
  t.feed = 800.0f;
  StoreDefinition(d, j.threeAxis ? "曲面_３軸加工" : "モデル加工");
  OrderAllItems();
  const CamBuildResult built = Build();
  failure = built.failure;
  return built.written;
}

// Collects the run's messages into verdicts and details and runs rs274 on the NC.
testsupport::MotionCheck SurfaceCorpusTest::ReadRun(double toolRadius, SurfaceOutcome& out,
                                                    std::set<std::string>& verdicts) {
  for (const std::string& box : host.errorBoxes) {
    const std::size_t at = box.find("ERROR.");
    // A box naming "ERROR." gives "ERROR-" and the four characters after it; any other box gives
    // ERROR-FAULT.
    verdicts.insert(at != std::string::npos ? "ERROR-" + box.substr(at + 6, 4) : "ERROR-FAULT");
    out.details += platform::Cp932ToUtf8(box) + "\n";
  }
  for (const std::string& line : host.listLines) {
    out.listLines.push_back(platform::Cp932ToUtf8(line));
    // Only list lines marked "＊＊＊" go into the details; all of them are kept for
    // UncutRegionsNamed.
    if (out.listLines.back().find("＊＊＊") != std::string::npos) out.details += out.listLines.back() + "\n";
  }
  out.nc = NcText();
  testsupport::MotionLimits limits;
  limits.toolDiameter = 2.0 * toolRadius;
  const testsupport::MotionCheck motion = testsupport::CheckNcMotion(NcPath(), home(), limits);
  out.ran = motion.ran;
  out.moves = motion.moves;
  // Without rs274 there is nothing more to judge.
  if (!motion.ran) return motion;
  const bool stopped = !host.errorBoxes.empty();
  std::vector<testsupport::MotionViolation> violations;
  for (const testsupport::MotionViolation& v : motion.violations) {
    // A run stopped by an error box leaves the NC cut short, so these two complaints are expected
    // then and dropped; any other violation is a MOTION verdict.
    const bool cutShort = v.what.find("File ended with no percent sign") != std::string::npos ||
                          v.what.find("ends with the spindle running") != std::string::npos;
    if (!(stopped && cutShort)) violations.push_back(v);
  }
  if (!violations.empty()) {
    verdicts.insert("MOTION");
    out.details += testsupport::Describe(violations);
  }
  return motion;
}

// The verdicts come out sorted and without duplicates from the set; BUILD alone when the hand-over
// was not written.
SurfaceOutcome SurfaceCorpusTest::RunSurfaceJob(const SurfaceJob& j) {
  SurfaceOutcome out;
  std::set<std::string> verdicts;
  std::string failure;
  if (!PrepareSurfaceJob(j, failure)) {
    out.verdicts = {"BUILD"};
    out.details = "the hand-over was not written: " + failure;
    return out;
  }
  const FormulaSurface truth = TrueSurface(j);
  auto run = LoadInCompanion();
  run->InitNcJob();
  out.status = run->StartNcCreation();
  out.predictedSeconds = run->PredictedMachiningTime;
  out.rapidRate = run->output.RapidRate;
  out.toolChangeSeconds = run->job.ToolChangeTime;
  const testsupport::MotionCheck motion = ReadRun(j.toolRadius, out, verdicts);
  if (motion.ran) {
    testsupport::SurfaceJobCheck check;
    check.surfaces = {truth};
    check.tool = {j.toolRadius, j.corner};
    check.stock = j.stock;
    // The check's pitch is the spacing between passes: the step when the passes run across the
    // section or in three axes, the pitch otherwise.
    check.pitch = j.acrossSection || j.threeAxis ? j.step : j.pitch;
    // Asked: the surface over the part of the section within the range.
    const std::pair<double, double> across = RangeAcross(j);
    // A point is asked for when it lies on the surface and within the range's span across (by the
    // distance from the axis for turned shapes).
    check.asked = [truth, j, across](double x, double y) {
      double z = 0.0;
      if (!truth.height(x, y, z)) return false;
      const double v = Turned(j) ? std::hypot(x - j.x0, y - j.y0) : y - j.y0;
      return v >= across.first - 1e-6 && v <= across.second + 1e-6;
    };
    // Uncut regions the list names count within the tool's radius plus the pitch and step.
    check.named = testsupport::UncutRegionsNamed(out.listLines, j.toolRadius + check.pitch + j.step);
    const testsupport::SurfaceCheckResult r = testsupport::CheckSurfaceMoves(motion.moves, check);
    for (const std::string& v : r.verdicts) verdicts.insert(v);
    out.details += r.Describe();
    // OUTSIDE: a feed move ending with the tool down on the surface (its
    // tip no higher than the surface under its axis, stock added) more
    // than its radius and a millimetre beyond the part of the section
    // asked for: the tool touches the surface there, which the range
    // leaves alone.
    int outside = 0;
    for (const testsupport::CanonMove& m : motion.moves) {
      if (m.kind != testsupport::CanonMove::Kind::kFeed) continue;
      double h = 0.0;
      // Only feed moves ending within 0.1 of the surface, stock added, or below it count.
      if (!truth.height(m.x, m.y, h) || m.z > h + j.stock + 0.1) continue;
      const double v = Turned(j) ? std::hypot(m.x - j.x0, m.y - j.y0) : m.y - j.y0;
      const double margin = j.toolRadius + 1.0;
      if (v >= across.first - margin && v <= across.second + margin) continue;
      // Every such move counts; only the first is written out.
      if (outside++ == 0) {
        char line[160];
        std::snprintf(line, sizeof line, "OUTSIDE: line %d ends at (%.3f, %.3f, %.3f), %.3f across (asked %.3f..%.3f)\n",
                      m.line, m.x, m.y, m.z, v, across.first, across.second);
        out.details += line;
      }
    }
    if (outside > 0) verdicts.insert("OUTSIDE");
  }
  out.verdicts.assign(verdicts.begin(), verdicts.end());
  return out;
}

namespace {

// The tool of a generated job: a ball R1 .. R10 (half the time), a flat
// end mill R1 .. R6 or a bull-nosed tool R2 .. R7 with a corner from 0.5
// to its radius less 0.5, drawn from the seed's own sequence.
template <typename Pick, typename Between>
void PickTool(SurfaceJob& j, Pick& pick, Between& between) {
  // Half the time a ball R1 .. R10; a quarter a flat end mill R1 .. R6; a quarter a bull nose R2
  // .. R7.
  switch (pick(4)) {
    case 0:
    case 1:
      j.toolRadius = static_cast<double>(1 + pick(10));
      j.corner = j.toolRadius;
      break;
    case 2:
      j.toolRadius = static_cast<double>(1 + pick(6));
      j.corner = 0.0;
      break;
    default:
      j.toolRadius = static_cast<double>(2 + pick(6));
      // The corner rounded to half a millimetre: radius 4, drawn 2.2, becomes round(4.4) / 2 =
      // 2.0.
      j.corner = std::round(between(0.5, j.toolRadius - 0.5) * 2.0) / 2.0;
      break;
  }
}

}  // namespace

// Each seed has its own generator, so a job depends on its seed alone and can be made again by it;
// within a job the order of the draws fixes every value after it.
std::vector<SurfaceJob> GeneratedSurfaceJobs(std::uint32_t first, int count) {
  std::vector<SurfaceJob> jobs;
  for (int k = 0; k < count; ++k) {
    const std::uint32_t seed = first + static_cast<std::uint32_t>(k);
    // A multiplier and offset of its own keep these sequences apart from the three-axis jobs' for
    // the same seed.
    std::mt19937 random(seed * 2654435761u + 17u);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    // One of 10001 evenly spaced values from a to b, both included.
    auto between = [&](double a, double b) { return a + (b - a) * (random() % 10001) / 10000.0; };
    SurfaceJob j;
    char name[32];
    std::snprintf(name, sizeof name, "gen-%06u", seed);
    j.name = name;
    j.shape = static_cast<SurfaceShape>(pick(7));
    j.x0 = std::round(between(-40.0, 40.0));
    j.y0 = std::round(between(-40.0, 40.0));
    switch (j.shape) {
      case SurfaceShape::kDome:
        j.size = std::round(between(12.0, 40.0));
        j.height = std::round(between(3.0, j.size));
        break;
      case SurfaceShape::kCone:
        j.size = std::round(between(8.0, 25.0));
        // Height from a slope of 10 .. 60 degrees, to a tenth: size 10 at 45 degrees gives 10.0.
        j.height = std::round(j.size * std::tan(between(10.0, 60.0) * kPi / 180.0) * 10.0) / 10.0;
        break;
      case SurfaceShape::kPlane:
        j.size = std::round(between(10.0, 30.0));
        j.height = std::round(between(8.0, 20.0));
        j.second = std::round(between(-10.0, 10.0));
        break;
      case SurfaceShape::kRamp:
        j.size = std::round(between(10.0, 30.0));
        j.height = std::round(between(8.0, 20.0));
        j.second = std::round(between(-1.5, 1.5) * 10.0) / 10.0;
        break;
      case SurfaceShape::kCylinder:
        j.size = std::round(between(10.0, 30.0));
        j.height = std::round(between(4.0, 15.0));
        break;
      case SurfaceShape::kSaddle:
        j.size = std::round(between(10.0, 30.0));
        j.height = std::round(between(8.0, 20.0));
        // The radii are at least 0.6 of the span, more than its half, so asin(half / r) in Profile
        // and Guide stays defined.
        j.second = std::round(between(0.6 * j.size, 3.0 * j.size));
        j.third = std::round(between(0.6 * j.height, 3.0 * j.height));
        break;
      case SurfaceShape::kFillet:
        j.turned = pick(2) == 1;
        j.size = std::round(between(10.0, 25.0));
        j.height = std::round(between(5.0, 15.0));
        j.second = std::round(between(1.0, 10.0));
        j.third = std::round(between(30.0, 75.0));
        break;
    }
    // Drawn backwards a third of the time, end points two thirds of the time.
    j.drawnBackwards = pick(3) == 0;
    j.endPoints = pick(3) != 0;
    PickTool(j, pick, between);
    // The rotation pass's section traverse steps its angle by the step
    // value: only the base traverse is asked of turned surfaces here.
    j.acrossSection = !Turned(j) && pick(2) == 1;
    j.thereAndBack = pick(2) == 1;
    static constexpr double kPitches[] = {0.5, 1.0, 1.5, 2.0};
    j.pitch = kPitches[pick(4)];
    j.step = kPitches[pick(4)];
    static constexpr double kStocks[] = {0.0, 0.0, 0.3, 1.0};
    j.stock = kStocks[pick(4)];
    jobs.push_back(j);
  }
  return jobs;
}

// Only the four shapes with a straight guide along X are drawn for the three-axis pass, none of
// them turned.
std::vector<SurfaceJob> GeneratedThreeAxisJobs(std::uint32_t first, int count) {
  std::vector<SurfaceJob> jobs;
  for (int k = 0; k < count; ++k) {
    const std::uint32_t seed = first + static_cast<std::uint32_t>(k);
    std::mt19937 random(seed * 2246822519u + 101u);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    auto between = [&](double a, double b) { return a + (b - a) * (random() % 10001) / 10000.0; };
    SurfaceJob j;
    char name[32];
    std::snprintf(name, sizeof name, "xyz-%06u", seed);
    j.name = name;
    j.threeAxis = true;
    static constexpr SurfaceShape kShapes[] = {SurfaceShape::kPlane, SurfaceShape::kRamp, SurfaceShape::kCylinder,
                                               SurfaceShape::kFillet};
    j.shape = kShapes[pick(4)];
    j.x0 = std::round(between(-40.0, 40.0));
    j.y0 = std::round(between(-40.0, 40.0));
    j.size = std::round(between(10.0, 30.0));
    switch (j.shape) {
      case SurfaceShape::kPlane:
        j.height = std::round(between(8.0, 20.0));
        j.second = std::round(between(-10.0, 10.0));
        break;
      case SurfaceShape::kRamp:
        j.height = std::round(between(8.0, 20.0));
        j.second = std::round(between(-1.5, 1.5) * 10.0) / 10.0;
        break;
      case SurfaceShape::kCylinder:
        j.height = std::round(between(4.0, 15.0));
        break;
      default:
        j.height = std::round(between(5.0, 15.0));
        j.second = std::round(between(1.0, 10.0));
        j.third = std::round(between(30.0, 75.0));
        break;
    }
    j.endPoints = pick(3) != 0;
    PickTool(j, pick, between);
    // The range unit is 8, 9 or 10, as RangeAcross measures it.
    j.rangeUnit = 8 + pick(3);
    j.thereAndBack = pick(2) == 1;
    static constexpr double kPitches[] = {0.5, 1.0, 1.5, 2.0};
    j.step = kPitches[pick(4)];
    static constexpr double kDivisions[] = {1.0, 2.0, 2.5, 5.0};
    j.division = kDivisions[pick(4)];
    static constexpr double kStocks[] = {0.0, 0.0, 0.3, 1.0};
    j.stock = kStocks[pick(4)];
    // All of the section, or a part of it, given either way round.
    if (pick(2) == 1) {
      j.from = std::round(between(0.0, 45.0));
      j.to = std::round(between(55.0, 100.0));
      if (pick(3) == 0) std::swap(j.from, j.to);
    }
    jobs.push_back(j);
  }
  return jobs;
}

// The job as a designated initialiser row, to be pasted into a fixed list; %g writes each number
// at its shortest.
std::string SurfaceJobFixture(const SurfaceJob& j) {
  // Indexed by the shape's integer value, so this order has to follow SurfaceShape's.
  static const char* kShapes[] = {"kDome", "kCone", "kPlane", "kRamp", "kCylinder", "kSaddle", "kFillet"};
  char text[800];
  std::snprintf(text, sizeof text,
                "    {.name = \"%s\", .shape = SurfaceShape::%s, .size = %g, .height = %g, .second = %g, .third = %g,\n"
                "     .turned = %s, .drawnBackwards = %s, .endPoints = %s, .x0 = %g, .y0 = %g,\n"
                "     .toolRadius = %g, .corner = %g, .acrossSection = %s, .thereAndBack = %s, .pitch = %g,\n"
                "     .step = %g, .stock = %g, .from = %g, .to = %g, .rangeUnit = %d, .threeAxis = %s,\n"
                "     .division = %g},\n",
                j.name.c_str(), kShapes[static_cast<int>(j.shape)], j.size, j.height, j.second, j.third,
                j.turned ? "true" : "false", j.drawnBackwards ? "true" : "false", j.endPoints ? "true" : "false", j.x0,
                j.y0, j.toolRadius, j.corner, j.acrossSection ? "true" : "false", j.thereAndBack ? "true" : "false",
                j.pitch, j.step, j.stock, j.from, j.to, j.rangeUnit, j.threeAxis ? "true" : "false", j.division);
  return text;
}

}  // namespace dorn::test
