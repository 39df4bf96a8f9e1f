// The independent check of a surface program: see surface_check.h.
#include "tests/kelto_qup/support/surface_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numbers>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

namespace testsupport {

namespace {

using P3 = std::array<double, 3>;
constexpr double kNone = -std::numeric_limits<double>::infinity();
constexpr double kGougeAllowance = 0.01;
// The rings searched about the tool's axis, and the points of ring i.
constexpr int kRings = 6;
constexpr int kPointsPerRing = 6;

SurfaceTool Grown(const SurfaceTool& t, double stock) {
  SurfaceTool g{t.radius + stock, t.corner + stock};
  g.radius = std::max(g.radius, 0.0);
  g.corner = std::clamp(g.corner, 0.0, g.radius);
  return g;
}

// The deepest point of `s` inside the tool at tip T: rings about the axis,
// then the best points refined by a shrinking pattern search. kNone where
// the surface has no point under the tool.
double DeepestUnder(const FormulaSurface& s, const SurfaceTool& tool, const P3& tip, P3& where,
                    double refineFrom = -0.1) {
  const double R = tool.radius;
  if (tip[0] + R < s.xmin || tip[0] - R > s.xmax || tip[1] + R < s.ymin || tip[1] - R > s.ymax) return kNone;
  // The tool's rim is where its side meets a wall: a point a rounding
  // beyond it still counts, and the search below slides along the rim
  // rather than stopping at it (a steep surface touching the rim lies in a
  // narrow band of angles that the rings may straddle).
  const double rim = R * (1.0 + 1e-9);
  auto depthAt = [&](double x, double y, double& z) {
    if (std::hypot(x - tip[0], y - tip[1]) > rim) return kNone;
    if (!s.height(x, y, z)) return kNone;
    return DepthInTool(tool, tip, {x, y, z});
  };
  auto onRim = [&](double& x, double& y) {
    const double r = std::hypot(x - tip[0], y - tip[1]);
    if (r <= R || r == 0.0) return;
    x = tip[0] + (x - tip[0]) * R / r;
    y = tip[1] + (y - tip[1]) * R / r;
  };
  struct Candidate {
    double depth = kNone;
    double x = 0.0, y = 0.0;
  };
  Candidate best[2];
  auto consider = [&](double x, double y) {
    double z = 0.0;
    const double d = depthAt(x, y, z);
    if (d > best[0].depth) {
      best[1] = best[0];
      best[0] = {d, x, y};
    } else if (d > best[1].depth) {
      best[1] = {d, x, y};
    }
  };
  consider(tip[0], tip[1]);
  for (int ring = 1; ring <= kRings; ++ring) {
    const double r = R * ring / kRings;
    const int n = kPointsPerRing * ring;
    const double turn = ring % 2 == 0 ? 0.5 : 0.0;
    for (int k = 0; k < n; ++k) {
      const double a = 2.0 * std::numbers::pi * (k + turn) / n;
      consider(tip[0] + r * std::cos(a), tip[1] + r * std::sin(a));
    }
  }
  double deepest = kNone;
  for (const Candidate& c : best) {
    if (c.depth == kNone) continue;
    double x = c.x, y = c.y, d = c.depth, step = R / (2.0 * kRings);
    // Far from touching, the rings tell enough.
    if (d < refineFrom) step = 0.0;
    while (step > 1e-4) {
      bool moved = false;
      for (const auto& [ux, uy] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}, {0.7071, 0.7071},
                                   {-0.7071, 0.7071}, {0.7071, -0.7071}, {-0.7071, -0.7071}}) {
        double z = 0.0, px = x + step * ux, py = y + step * uy;
        onRim(px, py);
        const double e = depthAt(px, py, z);
        if (e > d) {
          d = e;
          x = px;
          y = py;
          moved = true;
          break;
        }
      }
      if (!moved) step *= 0.5;
    }
    if (d > deepest) {
      deepest = d;
      double z = 0.0;
      s.height(x, y, z);
      where = {x, y, z};
    }
  }
  return deepest;
}

// The points of a move no farther apart than `spacing`, ends included: a
// line, or an arc in the XY plane about its centre.
std::vector<P3> Samples(const CanonMove& m, double spacing) {
  std::vector<P3> out;
  if (m.kind == CanonMove::Kind::kArc) {
    const double r0 = std::hypot(m.fromX - m.centreFirst, m.fromY - m.centreSecond);
    double a0 = std::atan2(m.fromY - m.centreSecond, m.fromX - m.centreFirst);
    double a1 = std::atan2(m.y - m.centreSecond, m.x - m.centreFirst);
    double sweep = a1 - a0;
    if (m.turn > 0) {
      while (sweep <= 1e-12) sweep += 2.0 * std::numbers::pi;
      sweep += 2.0 * std::numbers::pi * (m.turn - 1);
    } else {
      while (sweep >= -1e-12) sweep -= 2.0 * std::numbers::pi;
      sweep -= 2.0 * std::numbers::pi * (-m.turn - 1);
    }
    const double length = std::hypot(std::fabs(sweep) * r0, m.z - m.fromZ);
    const int n = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      const double a = a0 + sweep * t;
      out.push_back({m.centreFirst + r0 * std::cos(a), m.centreSecond + r0 * std::sin(a), m.fromZ + t * (m.z - m.fromZ)});
    }
    return out;
  }
  const double dx = m.x - m.fromX, dy = m.y - m.fromY, dz = m.z - m.fromZ;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  const int n = std::max(1, static_cast<int>(std::ceil(length / spacing)));
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    out.push_back({m.fromX + t * dx, m.fromY + t * dy, m.fromZ + t * dz});
  }
  return out;
}

bool InNamed(const std::vector<NamedRegion>& named, double x, double y) {
  for (const NamedRegion& r : named) {
    if (x >= r.xmin && x <= r.xmax && y >= r.ymin && y <= r.ymax) return true;
  }
  return false;
}

// The scallop a tool leaves between lines `pitch` apart on a surface
// leaning `slope` (radians) and bent convex about a radius `rho` (infinite
// where it is flat or hollow): the corner's arcs between their contacts,
// whose centres stand on the circle of rho grown by the corner, and a flat
// part's height over a slope.
double Scallop(const SurfaceTool& t, double pitch, double slope, double rho) {
  const double r = t.corner;
  double arc = 0.0;
  if (rho < pitch) {
    // A crest sharper than the pitch: the tool pivots about it.
    arc = 0.5 * pitch;
  } else if (!(rho < 1e6)) {
    const double half = 0.5 * pitch;
    arc = r > half ? r - std::sqrt(r * r - half * half) : r + half;
  } else {
    const double big = rho + r, turn = pitch / rho;
    const double across = big * std::sin(0.5 * turn);
    arc = across < r ? big * std::cos(0.5 * turn) - std::sqrt(r * r - across * across) - rho : r + 0.5 * pitch;
  }
  // A flat part stands level over a slope: the surface falls away below it
  // by the slope's rise over the way between two contacts.
  const double flat = t.radius - t.corner > 1e-9 ? pitch * std::sin(slope) : 0.0;
  return std::max(arc, flat);
}

// The lean of a surface at (x, y) (radians), and the least radius it bends
// convex about in any direction there (infinite where none).
void ShapeAt(const FormulaSurface& s, double x, double y, double& slope, double& rho) {
  constexpr double h = 0.05;
  slope = 0.0;
  rho = std::numeric_limits<double>::infinity();
  double z0 = 0.0;
  if (!s.height(x, y, z0)) return;
  double steepest = 0.0, bend = 0.0;
  for (const auto& [ux, uy] : {std::pair{1.0, 0.0}, {0.0, 1.0}, {0.7071, 0.7071}, {0.7071, -0.7071}}) {
    double za = 0.0, zb = 0.0;
    const bool a = s.height(x + h * ux, y + h * uy, za), b = s.height(x - h * ux, y - h * uy, zb);
    if (a && b) {
      const double d1 = (za - zb) / (2.0 * h), d2 = (za - 2.0 * z0 + zb) / (h * h);
      steepest = std::max(steepest, std::fabs(d1));
      bend = std::max(bend, -d2 / std::pow(1.0 + d1 * d1, 1.5));
    } else if (a || b) {
      steepest = std::max(steepest, std::fabs(((a ? za : zb) - z0) / h));
    }
  }
  slope = std::atan(steepest);
  if (bend > 1e-9) rho = 1.0 / bend;
}

void Keep(std::vector<SurfaceFinding>& found, const SurfaceFinding& f, std::map<std::string, int>& counts) {
  if (counts[f.verdict]++ < 6) found.push_back(f);
}

}  // namespace

double DepthInTool(const SurfaceTool& tool, const std::array<double, 3>& tip, const std::array<double, 3>& p) {
  const double rc = tool.corner, a = tool.radius - rc;
  const double d = std::hypot(p[0] - tip[0], p[1] - tip[1]);
  // The tool is its core (a vertical cylinder of radius a standing rc above
  // the tip, and its shank above) grown by a ball of radius rc.
  const double across = d - a, below = tip[2] + rc - p[2];
  double outside = 0.0;
  if (across <= 0.0 && below <= 0.0) {
    outside = std::max(across, below);
  } else {
    outside = std::hypot(std::max(across, 0.0), std::max(below, 0.0));
  }
  return rc - outside;
}

FormulaSurface Moved(const FormulaSurface& s, double cx, double cy, double degrees, double dx, double dy,
                     double dz) {
  const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), sn = std::sin(a);
  FormulaSurface m = s;
  m.height = [s, cx, cy, c, sn, dx, dy, dz](double x, double y, double& z) {
    // Back to where the surface stood: undo the move, then the turn.
    const double ux = x - dx - cx, uy = y - dy - cy;
    const double ox = cx + c * ux + sn * uy, oy = cy - sn * ux + c * uy;
    if (!s.height(ox, oy, z)) return false;
    z += dz;
    return true;
  };
  // The box of the turned corners.
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const double x : {s.xmin, s.xmax}) {
    for (const double y : {s.ymin, s.ymax}) {
      const double ux = x - cx, uy = y - cy;
      const double px = cx + c * ux - sn * uy + dx, py = cy + sn * ux + c * uy + dy;
      xmin = std::min(xmin, px);
      xmax = std::max(xmax, px);
      ymin = std::min(ymin, py);
      ymax = std::max(ymax, py);
    }
  }
  m.xmin = xmin;
  m.xmax = xmax;
  m.ymin = ymin;
  m.ymax = ymax;
  m.top = s.top + dz;
  return m;
}

SurfaceCheckResult CheckSurfaceMoves(const std::vector<CanonMove>& moves, const SurfaceJobCheck& job) {
  SurfaceCheckResult result;
  std::map<std::string, int> counts;
  const SurfaceTool grown = Grown(job.tool, job.stock);
  const double spacing = std::clamp(job.tool.radius / 8.0, 0.02, 0.2);
  double top = kNone;
  for (const FormulaSurface& s : job.surfaces) top = std::max(top, s.top);
  const double airLimit =
      std::max(1.0, 4.0 * Scallop(grown, job.pitch, 0.0, std::numeric_limits<double>::infinity())) + kGougeAllowance;

  // The feed moves' sampled tips, for LEFT: a plan grid of buckets.
  const double bucket = std::max(1.0, grown.radius);
  std::map<std::pair<int, int>, std::vector<P3>> cut;
  auto key = [&](double x, double y) {
    return std::pair{static_cast<int>(std::floor(x / bucket)), static_cast<int>(std::floor(y / bucket))};
  };

  for (const CanonMove& m : moves) {
    if (m.reference) continue;
    // The program's first move starts where rs274 puts the machine (the
    // origin), not where the program had the tool.
    if (&m == &moves.front() && m.fromX == 0.0 && m.fromY == 0.0 && m.fromZ == 0.0) continue;
    const bool rapid = m.kind == CanonMove::Kind::kTraverse;
    const double plan = std::hypot(m.x - m.fromX, m.y - m.fromY);
    const bool along = plan > 2.0 * std::fabs(m.z - m.fromZ);
    for (const P3& t : Samples(m, spacing)) {
      if (!rapid) cut[key(t[0], t[1])].push_back(t);
      if (t[2] - job.stock > top + kGougeAllowance && !(!rapid && along && job.asked)) continue;
      // The grown tool's tip lies the stock below the tool's.
      const P3 grownTip{t[0], t[1], t[2] - job.stock};
      double deepest = kNone;
      P3 where{};
      auto search = [&](double refineFrom) {
        deepest = kNone;
        for (const FormulaSurface& s : job.surfaces) {
          P3 w{};
          const double d = DeepestUnder(s, rapid ? job.tool : grown, rapid ? t : grownTip, w, refineFrom);
          if (d > deepest) {
            deepest = d;
            where = w;
          }
        }
      };
      search(-0.1);
      // A sample that looks far above the surface is searched closely first.
      if (deepest != kNone && -deepest > airLimit) search(-1e300);
      if (deepest == kNone) continue;
      if (deepest > kGougeAllowance) {
        result.deepest = std::max(result.deepest, deepest);
        Keep(result.findings, {rapid ? "RAPID" : "GOUGE", m.line, where[0], where[1], where[2], deepest}, counts);
        continue;
      }
      // Along over the asked region, far above the surface.
      if (!rapid && along && job.asked && job.asked(t[0], t[1]) && -deepest > airLimit &&
          !InNamed(job.named, t[0], t[1])) {
        Keep(result.findings, {"AIR", m.line, t[0], t[1], t[2], -deepest}, counts);
      }
    }
  }

  // LEFT: the asked region's points, each against the feed moves' tips near it.
  if (job.asked) {
    for (const FormulaSurface& s : job.surfaces) {
      const double step = std::clamp(0.5 * job.pitch, 0.1, 1.0);
      for (double x = s.xmin; x <= s.xmax + 1e-9; x += step) {
        for (double y = s.ymin; y <= s.ymax + 1e-9; y += step) {
          double z = 0.0;
          if (!s.height(x, y, z) || !job.asked(x, y)) continue;
          // Away from the asked region's edge.
          const double m = job.askedMargin;
          if (!job.asked(x + m, y) || !job.asked(x - m, y) || !job.asked(x, y + m) || !job.asked(x, y - m)) continue;
          if (InNamed(job.named, x, y)) continue;
          double slope = 0.0, rho = 0.0;
          ShapeAt(s, x, y, slope, rho);
          // The scallop, and the pass's allowance for a straight move over a
          // hollow (0.01) and the reading of the NC words.
          const double allowed = 1.25 * Scallop(grown, job.pitch, slope, rho) + 2.0 * kGougeAllowance;
          double nearest = 1e300;
          const auto [bx, by] = key(x, y);
          auto nearestIn = [&](int i, int j) {
            const auto found = cut.find({bx + i, by + j});
            if (found == cut.end()) return;
            for (const P3& t : found->second) {
              const P3 grownTip{t[0], t[1], t[2] - job.stock};
              nearest = std::min(nearest, -DepthInTool(grown, grownTip, {x, y, z}));
              if (nearest <= allowed) return;
            }
          };
          // The point's own bucket first: most points are reached there.
          // Then every bucket a tip could reach it from: a tool standing
          // beside a steep wall reaches it from its radius and the scallop
          // away in plan, farther than the next bucket.
          nearestIn(0, 0);
          const int span = static_cast<int>(std::ceil((grown.radius + allowed) / bucket));
          for (int i = -span; i <= span && nearest > allowed; ++i) {
            for (int j = -span; j <= span && nearest > allowed; ++j) {
              if (i != 0 || j != 0) nearestIn(i, j);
            }
          }
          if (nearest > allowed) {
            ++result.leftPoints;
            Keep(result.findings, {"LEFT", 0, x, y, z, nearest}, counts);
          }
        }
      }
    }
  }
  std::set<std::string> verdicts;
  for (const auto& [verdict, n] : counts) verdicts.insert(verdict);
  result.verdicts.assign(verdicts.begin(), verdicts.end());
  return result;
}

std::string SurfaceCheckResult::Describe() const {
  std::ostringstream out;
  for (const SurfaceFinding& f : findings) {
    char line[200];
    std::snprintf(line, sizeof line, "%s line %d at X%.3f Y%.3f Z%.3f: %.4g\n", f.verdict.c_str(), f.line, f.x, f.y,
                  f.z, f.amount);
    out << line;
  }
  if (leftPoints > 0) out << "LEFT points: " << leftPoints << "\n";
  return out.str();
}

std::vector<NamedRegion> UncutRegionsNamed(const std::vector<std::string>& lines, double margin) {
  std::vector<NamedRegion> regions;
  // "... X<a>〜<b> Y<c>〜<d> Z..." : each range after its axis letter.
  auto range = [](const std::string& line, const char* axis, double& from, double& to) {
    const std::size_t at = line.find(axis);
    if (at == std::string::npos) return false;
    const char* p = line.c_str() + at + std::strlen(axis);
    char* end = nullptr;
    from = std::strtod(p, &end);
    if (end == p) return false;
    // The dash between them (a wave dash, or the full-width tilde the
    // list's code page turns it into).
    p = end;
    while (*p != '\0' && *p != '-' && (*p < '0' || *p > '9')) ++p;
    to = std::strtod(p, &end);
    return end != p;
  };
  for (const std::string& line : lines) {
    if (line.find("削り残") == std::string::npos) continue;
    NamedRegion r;
    if (!range(line, " X", r.xmin, r.xmax) || !range(line, " Y", r.ymin, r.ymax)) continue;
    regions.push_back({r.xmin - margin, r.xmax + margin, r.ymin - margin, r.ymax + margin});
  }
  return regions;
}

}  // namespace testsupport
