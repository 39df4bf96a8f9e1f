// The state of a run machining a 3-D surface and the sampling of its
// facets: see surface_machining.h.
#include "kelto_qup/engine/surface_machining.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qup {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The grid's first spacing (mm) before it is refined, and the least
// spacing refining goes down to where the surface ends or bends.
constexpr double kFirstSpacing = 2.0;
constexpr double kLeastSpacing = 0.02;
// Lines of the other parameter along which a spacing is tried.
constexpr int kProbeLines = 9;
// Bounds on the grid: values along one parameter, and points in all.
constexpr std::size_t kMostValues = 6000;
constexpr std::size_t kMostPoints = 1'500'000;

struct Sampled {
  bool ok = false;
  Point3 p{};
};

// The values of one parameter over 0 .. end (a span of `length` mm),
// refined along each probe line of the other parameter until every
// interval's midpoint lies within kFacetChord of its chord; where the
// surface ends within an interval it is halved down to kLeastSpacing.
std::vector<double> RefineValues(double end, double length, const std::vector<double>& probes,
                                 const std::function<Sampled(double value, double probe)>& eval) {
  const int first = std::clamp(static_cast<int>(std::ceil(length / kFirstSpacing)), 4, 1024);
  std::vector<double> values(static_cast<std::size_t>(first) + 1);
  for (int i = 0; i <= first; ++i) values[static_cast<std::size_t>(i)] = end * i / first;
  if (!(end > 0.0)) return {0.0};
  const double least = end * kLeastSpacing / std::max(length, kLeastSpacing);
  for (const double probe : probes) {
    std::vector<double> refined;
    refined.reserve(values.size() * 2);
    Sampled previous = eval(values[0], probe);
    refined.push_back(values[0]);
    // Halves [a, b] where it must be, appending its inner values and b.
    std::function<void(double, const Sampled&, double, const Sampled&, int)> split =
        [&](double a, const Sampled& pa, double b, const Sampled& pb, int depth) {
          const double m = 0.5 * (a + b);
          bool halve = false;
          Sampled pm;
          if (b - a > least && depth < 24 && refined.size() + values.size() < kMostValues) {
            pm = eval(m, probe);
            if (pa.ok && pb.ok && pm.ok) {
              const double dx = pm.p[0] - 0.5 * (pa.p[0] + pb.p[0]);
              const double dy = pm.p[1] - 0.5 * (pa.p[1] + pb.p[1]);
              const double dz = pm.p[2] - 0.5 * (pa.p[2] + pb.p[2]);
              halve = dx * dx + dy * dy + dz * dz > kFacetChord * kFacetChord;
            } else {
              halve = pa.ok || pb.ok || pm.ok;
            }
          }
          if (halve) {
            split(a, pa, m, pm, depth + 1);
            split(m, pm, b, pb, depth + 1);
          } else {
            refined.push_back(b);
          }
        };
    for (std::size_t i = 1; i < values.size(); ++i) {
      const Sampled next = eval(values[i], probe);
      split(values[i - 1], previous, values[i], next, 0);
      previous = next;
    }
    values.swap(refined);
  }
  return values;
}

std::vector<double> Probes(const std::vector<double>& values) {
  std::vector<double> probes;
  const std::size_t n = values.size();
  for (int k = 0; k < kProbeLines; ++k) {
    const std::size_t i = n <= 1 ? 0 : (n - 1) * static_cast<std::size_t>(k) / (kProbeLines - 1);
    if (probes.empty() || probes.back() != values[i]) probes.push_back(values[i]);
  }
  return probes;
}

}  // namespace

void SurfaceMachining::Reset() {
  facets.Clear();
  approachKept = false;
  approach.clear();
  placeAt = nullptr;
  turning = false;
  active = false;
  surface = 0;
  haveLast = false;
  placed = 0;
  uncut.clear();
  bendLeft = bendRight = 0.0;
  narrowerRow = false;
}

void SurfaceMachining::NoteUncut(const Point3& c) {
  UncutRegion* nearest = nullptr;
  double best = joinDistance;
  for (UncutRegion& r : uncut) {
    const double dx = c[0] < r.xmin ? r.xmin - c[0] : c[0] > r.xmax ? c[0] - r.xmax : 0.0;
    const double dy = c[1] < r.ymin ? r.ymin - c[1] : c[1] > r.ymax ? c[1] - r.ymax : 0.0;
    const double d = std::hypot(dx, dy);
    if (d <= best) {
      best = d;
      nearest = &r;
    }
  }
  if (nearest == nullptr) {
    uncut.push_back({c[0], c[0], c[1], c[1], c[2], c[2], 1});
    return;
  }
  UncutRegion& r = *nearest;
  r.xmin = std::min(r.xmin, c[0]);
  r.xmax = std::max(r.xmax, c[0]);
  r.ymin = std::min(r.ymin, c[1]);
  r.ymax = std::max(r.ymax, c[1]);
  r.zmin = std::min(r.zmin, c[2]);
  r.zmax = std::max(r.zmax, c[2]);
  ++r.points;
}

long SampleSurfaceFacets(const SurfaceSampler& at, double uEnd, double uLength, double vEnd, double vLength,
                         int surface, SurfaceFacets& facets) {
  auto eval = [&](double u, double v) {
    Sampled s;
    s.ok = at(u, v, s.p) && std::isfinite(s.p[0]) && std::isfinite(s.p[1]) && std::isfinite(s.p[2]);
    return s;
  };
  std::vector<double> vFirst;
  {
    const int n = std::clamp(static_cast<int>(std::ceil(vLength / kFirstSpacing)), 4, 1024);
    for (int i = 0; i <= n; ++i) vFirst.push_back(vEnd * i / n);
  }
  // Rows and columns refined along probe lines of the other parameter.
  std::vector<double> us =
      RefineValues(uEnd, uLength, Probes(vFirst), [&](double u, double v) { return eval(u, v); });
  std::vector<double> vs =
      RefineValues(vEnd, vLength, Probes(us), [&](double v, double u) { return eval(u, v); });
  // Then every cell: a surface that twists (its rows and columns straight,
  // its cells not flat) bends away from the facets' shared diagonal in the
  // cell's middle; the rows and columns about such a cell are halved until
  // none does by more than twice the chord.
  const double leastU = uEnd * kLeastSpacing / std::max(uLength, kLeastSpacing);
  const double leastV = vEnd * kLeastSpacing / std::max(vLength, kLeastSpacing);
  std::vector<Sampled> grid;
  long sampled = 0;
  for (int pass = 0;; ++pass) {
    if (us.size() * vs.size() > kMostPoints) return 0;
    grid.assign(us.size() * vs.size(), Sampled{});
    for (std::size_t i = 0; i < us.size(); ++i)
      for (std::size_t j = 0; j < vs.size(); ++j) grid[i * vs.size() + j] = eval(us[i], vs[j]);
    sampled += static_cast<long>(grid.size());
    if (pass == 6) break;
    std::vector<char> splitU(us.size(), 0), splitV(vs.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i + 1 < us.size(); ++i) {
      for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
        const Sampled& a = grid[i * vs.size() + j];
        const Sampled& c = grid[(i + 1) * vs.size() + j + 1];
        if (!a.ok || !c.ok || !grid[(i + 1) * vs.size() + j].ok || !grid[i * vs.size() + j + 1].ok) continue;
        if (us[i + 1] - us[i] <= leastU && vs[j + 1] - vs[j] <= leastV) continue;
        const Sampled m = eval(0.5 * (us[i] + us[i + 1]), 0.5 * (vs[j] + vs[j + 1]));
        ++sampled;
        if (!m.ok) continue;
        // The cell's two facets meet along its diagonal from a to c (as
        // AddStrip lays them): its middle lies on that diagonal's middle.
        double off = 0.0;
        for (int k = 0; k < 3; ++k) {
          const double onFacets = 0.5 * (a.p[k] + c.p[k]);
          off += (m.p[k] - onFacets) * (m.p[k] - onFacets);
        }
        // Within twice the chord: a cell bent both ways at once, each within
        // the chord, is so much off in its middle.
        if (off <= 4.0 * kFacetChord * kFacetChord) continue;
        if (us[i + 1] - us[i] > leastU) splitU[i] = 1;
        if (vs[j + 1] - vs[j] > leastV) splitV[j] = 1;
        any = true;
      }
    }
    if (!any) break;
    auto halve = [](const std::vector<double>& values, const std::vector<char>& split) {
      std::vector<double> out;
      for (std::size_t i = 0; i < values.size(); ++i) {
        out.push_back(values[i]);
        if (i + 1 < values.size() && split[i]) out.push_back(0.5 * (values[i] + values[i + 1]));
      }
      return out;
    };
    us = halve(us, splitU);
    vs = halve(vs, splitV);
  }
  if (us.size() > 1 && vs.size() > 1) facets.Reserve(2 * (us.size() - 1) * (vs.size() - 1), us.size() * vs.size());
  std::vector<Point3> previous(vs.size()), row(vs.size());
  for (std::size_t i = 0; i < us.size(); ++i) {
    for (std::size_t j = 0; j < vs.size(); ++j) {
      const Sampled& g = grid[i * vs.size() + j];
      row[j] = g.ok ? g.p : Point3{kNaN, kNaN, kNaN};
    }
    if (i > 0) facets.AddStrip(previous.data(), row.data(), static_cast<int>(vs.size()), surface);
    previous.swap(row);
  }
  return sampled;
}

std::string UncutRegionLine(int surface, const UncutRegion& r) {
  char line[240];
  std::snprintf(line, sizeof line,
                "＊＊＊ 曲面 No.%d：工具が届かず削り残ります X%.3f〜%.3f Y%.3f〜%.3f Z%.3f〜%.3f ＊＊＊", surface,
                r.xmin, r.xmax, r.ymin, r.ymax, r.zmin, r.zmax);
  return line;
}

}  // namespace qup
