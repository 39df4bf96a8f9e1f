// The tool placed by its shape over facets: see tool_placement.h.
//
// The tool's lower face at plan distance d from the axis stands h(d) above
// its tip: 0 over the flat part (d <= a, a = R - rc), and on the corner
// rc - sqrt(rc^2 - (d - a)^2). Touching a point P at plan distance d puts
// the tip at P.z - h(d). Over a triangle the highest such tip is found at a
// vertex, on an edge or inside the facet:
// - an edge, seen in plan as a line at distance d0 from the axis, rising m
//   per mm along it: the tip height along it, z(s) - h(d(s)), is concave
//   (h rises and is convex in d, d is convex along the line), so its top is
//   where its slope is 0: h'(d) s / d = m, solved for d (closed form for a
//   ball, by halving for a bull-nosed tool) or, for a flat end mill, where
//   the edge leaves the tool's circle uphill;
// - a facet of upward normal n: the tool touches its plane where its corner
//   faces -n, at the plan point (x, y) + a w - rc (nx, ny) (w the plan unit
//   vector against n's plan part); the contact counts when it lies inside
//   the triangle.
// Every tip found is at most the triangle's highest point, and at most that
// point's height less h of its least plan distance from the axis: facets
// whose bound lies below the best contact so far are passed over, and each
// grid cell lists its facets highest first, so a search stops early.
#include "kelto_qup/engine/tool_placement.h"

#include <algorithm>
#include <cmath>

namespace qup {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A facet whose normal leans less than this from level has no plan area to
// touch it in (its edges and corners are touched instead).
constexpr double kUprightFacet = 1e-6;
// A line shorter than this in plan is no edge to slide along.
constexpr double kShortEdge = 1e-12;
// Facets per grid cell the index aims at, and its bounds on cells.
constexpr double kCellsPerReach = 1.0;
constexpr long kMostCells = 4'000'000;

bool Finite(const Point3& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// The tip height touching a point at plan distance d (none beyond R).
inline double TipForPoint(const ToolShape& t, double pz, double d) {
  if (d > t.radius) return -kInfinity;
  return pz - t.FaceHeight(d);
}

}  // namespace

ToolShape ToolShape::WithCorner(double r, double corner) {
  const double radius = std::max(0.0, r);
  return {radius, std::clamp(std::isfinite(corner) ? corner : radius, 0.0, radius)};
}

ToolShape ToolShape::Inflated(double stock) const {
  if (!(std::isfinite(stock)) || stock == 0.0) return *this;
  ToolShape grown{radius + stock, corner + stock};
  if (grown.radius < 0.0) grown.radius = 0.0;
  grown.corner = std::clamp(grown.corner, 0.0, grown.radius);
  return grown;
}

double ToolShape::FaceHeight(double d) const {
  const double flat = radius - corner;
  if (d <= flat) return 0.0;
  const double across = d - flat;
  const double inside = corner * corner - across * across;
  return corner - std::sqrt(inside > 0.0 ? inside : 0.0);
}

void SurfaceFacets::Clear() {
  facets_.clear();
  cellStart_.clear();
  cellFacets_.clear();
  seen_.clear();
  columns_ = rows_ = 0;
  bottom_ = top_ = 0.0;
}

void SurfaceFacets::AddTriangle(const Point3& p0, const Point3& p1, const Point3& p2, int surface) {
  if (!Finite(p0) || !Finite(p1) || !Finite(p2)) return;
  Facet f;
  f.p[0] = p0;
  f.p[1] = p1;
  f.p[2] = p2;
  const double ux = p1[0] - p0[0], uy = p1[1] - p0[1], uz = p1[2] - p0[2];
  const double vx = p2[0] - p0[0], vy = p2[1] - p0[1], vz = p2[2] - p0[2];
  double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double size = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (size > 0.0) {
    const double sign = nz < 0.0 ? -1.0 : 1.0;
    nx *= sign / size;
    ny *= sign / size;
    nz *= sign / size;
  }
  f.nx = nx;
  f.ny = ny;
  f.nz = nz;
  f.offset = nx * p0[0] + ny * p0[1] + nz * p0[2];
  f.xmin = std::min({p0[0], p1[0], p2[0]});
  f.xmax = std::max({p0[0], p1[0], p2[0]});
  f.ymin = std::min({p0[1], p1[1], p2[1]});
  f.ymax = std::max({p0[1], p1[1], p2[1]});
  f.zmax = std::max({p0[2], p1[2], p2[2]});
  f.surface = surface;
  facets_.push_back(f);
}

void SurfaceFacets::AddStrip(const Point3* a, const Point3* b, int count, int surface) {
  for (int i = 0; i + 1 < count; ++i) {
    AddTriangle(a[i], a[i + 1], b[i + 1], surface);
    AddTriangle(a[i], b[i + 1], b[i], surface);
  }
}

void SurfaceFacets::Finish(double reach) {
  cellStart_.clear();
  cellFacets_.clear();
  seen_.assign(facets_.size(), 0);
  question_ = 0;
  if (facets_.empty()) {
    columns_ = rows_ = 0;
    return;
  }
  xmin_ = ymin_ = kInfinity;
  xmax_ = ymax_ = -kInfinity;
  bottom_ = kInfinity;
  top_ = -kInfinity;
  double edges = 0.0;
  for (const Facet& f : facets_) {
    xmin_ = std::min(xmin_, f.xmin);
    xmax_ = std::max(xmax_, f.xmax);
    ymin_ = std::min(ymin_, f.ymin);
    ymax_ = std::max(ymax_, f.ymax);
    top_ = std::max(top_, f.zmax);
    bottom_ = std::min({bottom_, f.p[0][2], f.p[1][2], f.p[2][2]});
    edges += std::max(f.xmax - f.xmin, f.ymax - f.ymin);
  }
  // Cells about the tool's radius, but not smaller than a few facets
  // across, and not more of them than the bound.
  const double meanSize = edges / static_cast<double>(facets_.size());
  cell_ = std::max({reach * kCellsPerReach, 2.0 * meanSize, 1e-3});
  const double width = xmax_ - xmin_, height = ymax_ - ymin_;
  while ((std::floor(width / cell_) + 1.0) * (std::floor(height / cell_) + 1.0) > static_cast<double>(kMostCells)) {
    cell_ *= 2.0;
  }
  x0_ = xmin_;
  y0_ = ymin_;
  columns_ = static_cast<int>(std::floor(width / cell_)) + 1;
  rows_ = static_cast<int>(std::floor(height / cell_)) + 1;
  const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  auto cellRange = [&](const Facet& f, int& c0, int& c1, int& r0, int& r1) {
    c0 = std::clamp(static_cast<int>(std::floor((f.xmin - x0_) / cell_)), 0, columns_ - 1);
    c1 = std::clamp(static_cast<int>(std::floor((f.xmax - x0_) / cell_)), 0, columns_ - 1);
    r0 = std::clamp(static_cast<int>(std::floor((f.ymin - y0_) / cell_)), 0, rows_ - 1);
    r1 = std::clamp(static_cast<int>(std::floor((f.ymax - y0_) / cell_)), 0, rows_ - 1);
  };
  std::vector<int> counts(cells + 1, 0);
  for (const Facet& f : facets_) {
    int c0, c1, r0, r1;
    cellRange(f, c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) ++counts[static_cast<std::size_t>(r) * columns_ + c];
  }
  cellStart_.assign(cells + 1, 0);
  for (std::size_t i = 0; i < cells; ++i) cellStart_[i + 1] = cellStart_[i] + counts[i];
  cellFacets_.assign(static_cast<std::size_t>(cellStart_[cells]), 0);
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  // Facets in order of falling top height, so every cell lists them so.
  std::vector<int> order(facets_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return facets_[static_cast<std::size_t>(a)].zmax > facets_[static_cast<std::size_t>(b)].zmax;
  });
  for (const int i : order) {
    int c0, c1, r0, r1;
    cellRange(facets_[static_cast<std::size_t>(i)], c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) cellFacets_[static_cast<std::size_t>(fill[static_cast<std::size_t>(r) * columns_ + c]++)] = i;
  }
}

bool SurfaceFacets::Near(double x, double y, double margin) const {
  if (facets_.empty()) return false;
  return x >= xmin_ - margin && x <= xmax_ + margin && y >= ymin_ - margin && y <= ymax_ + margin;
}

template <class Visit>
void SurfaceFacets::ForFacetsNear(double x, double y, double reach, Visit&& visit) const {
  if (columns_ == 0 || !Near(x, y, reach)) return;
  if (++question_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    question_ = 1;
  }
  const int c0 = std::clamp(static_cast<int>(std::floor((x - reach - x0_) / cell_)), 0, columns_ - 1);
  const int c1 = std::clamp(static_cast<int>(std::floor((x + reach - x0_) / cell_)), 0, columns_ - 1);
  const int r0 = std::clamp(static_cast<int>(std::floor((y - reach - y0_) / cell_)), 0, rows_ - 1);
  const int r1 = std::clamp(static_cast<int>(std::floor((y + reach - y0_) / cell_)), 0, rows_ - 1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const int i = cellFacets_[static_cast<std::size_t>(k)];
        std::uint32_t& mark = seen_[static_cast<std::size_t>(i)];
        if (mark == question_) continue;
        mark = question_;
        // false: nothing lower in this cell can matter.
        if (!visit(facets_[static_cast<std::size_t>(i)])) break;
      }
    }
  }
}

bool SurfaceFacets::Touch(const Facet& f, const ToolShape& tool, double x, double y, double& best,
                          Point3& at) const {
  const double R = tool.radius, rc = tool.corner, a = R - rc;
  bool raised = false;
  auto offer = [&](double tip, double px, double py, double pz) {
    if (tip > best) {
      best = tip;
      at = {px, py, pz};
      raised = true;
    }
  };
  // The corners.
  for (const Point3& p : f.p) {
    const double d = std::hypot(p[0] - x, p[1] - y);
    offer(TipForPoint(tool, p[2], d), p[0], p[1], p[2]);
  }
  // The edges.
  for (int k = 0; k < 3; ++k) {
    const Point3& A = f.p[k];
    const Point3& B = f.p[(k + 1) % 3];
    const double ex = B[0] - A[0], ey = B[1] - A[1];
    const double length = std::hypot(ex, ey);
    if (length < kShortEdge) continue;
    const double ux = ex / length, uy = ey / length;
    const double m = (B[2] - A[2]) / length;
    // Along-line coordinates from the foot of the axis on the line.
    const double sA = (A[0] - x) * ux + (A[1] - y) * uy;
    const double sB = sA + length;
    const double d0 = std::fabs((A[0] - x) * uy - (A[1] - y) * ux);
    if (d0 > R) continue;
    const double zFoot = A[2] - m * sA;
    // The edge's point s along it from the foot, touched at face height h,
    // when it lies on the edge and under the tool.
    auto at_s = [&](double s, double h) {
      if (s < sA || s > sB || d0 * d0 + s * s > R * R * (1.0 + 1e-12)) return;
      offer(zFoot + m * s - h, A[0] + ux * (s - sA), A[1] + uy * (s - sA), zFoot + m * s);
    };
    if (rc <= 0.0) {
      // A flat end mill: highest where the edge leaves its circle uphill
      // (on a level edge, anywhere under it).
      const double half = std::sqrt(std::max(0.0, R * R - d0 * d0));
      if (m > 0.0) {
        at_s(half, 0.0);
      } else if (m < 0.0) {
        at_s(-half, 0.0);
      } else {
        // Level: as high anywhere under the tool; the corners are touched
        // where they lie under it, else where the edge enters it.
        at_s(std::clamp(0.0, sA, sB), 0.0);
        at_s(std::clamp(half, sA, sB), 0.0);
        at_s(std::clamp(-half, sA, sB), 0.0);
      }
      continue;
    }
    if (m == 0.0) {
      at_s(0.0, tool.FaceHeight(d0));
      continue;
    }
    const double slope = std::fabs(m);
    double d = 0.0;
    if (a <= 0.0) {
      // A ball: tan(phi) s / d = m with d = R sin(phi) gives d in closed form.
      d = std::sqrt((d0 * d0 + slope * slope * R * R) / (1.0 + slope * slope));
    } else {
      // The corner's slope h'(d) = (d - a) / sqrt(rc^2 - (d - a)^2) times
      // s / d rises from 0 to infinity over (max(a, d0), R): halve.
      double lo = std::max(a, d0), hi = R;
      for (int i = 0; i < 60 && hi - lo > 1e-12 * std::max(1.0, R); ++i) {
        const double mid = 0.5 * (lo + hi);
        const double across = mid - a;
        const double inside = rc * rc - across * across;
        const double g = inside > 0.0 ? across * std::sqrt(std::max(0.0, mid * mid - d0 * d0)) / (mid * std::sqrt(inside))
                                      : kInfinity;
        if (g < slope) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      d = 0.5 * (lo + hi);
    }
    const double s = std::sqrt(std::max(0.0, d * d - d0 * d0)) * (m > 0.0 ? 1.0 : -1.0);
    at_s(s, tool.FaceHeight(d));
  }
  // The facet's own plane.
  if (f.nz > kUprightFacet) {
    const double plan = std::hypot(f.nx, f.ny);
    double cx = x - rc * f.nx, cy = y - rc * f.ny;
    if (a > 0.0 && plan > 0.0) {
      cx -= a * f.nx / plan;
      cy -= a * f.ny / plan;
    }
    // Inside the triangle in plan.
    const Point3 &p0 = f.p[0], &p1 = f.p[1], &p2 = f.p[2];
    const double d1 = (p1[0] - p0[0]) * (cy - p0[1]) - (p1[1] - p0[1]) * (cx - p0[0]);
    const double d2 = (p2[0] - p1[0]) * (cy - p1[1]) - (p2[1] - p1[1]) * (cx - p1[0]);
    const double d3 = (p0[0] - p2[0]) * (cy - p2[1]) - (p0[1] - p2[1]) * (cx - p2[0]);
    const bool inside = (d1 >= 0.0 && d2 >= 0.0 && d3 >= 0.0) || (d1 <= 0.0 && d2 <= 0.0 && d3 <= 0.0);
    if (inside) {
      const double zc = (f.offset - f.nx * cx - f.ny * cy) / f.nz;
      offer(zc + rc * f.nz - rc, cx, cy, zc);
    }
  }
  return raised;
}

ToolContact SurfaceFacets::DropTool(const ToolShape& tool, double x, double y, double floor) const {
  ToolContact contact;
  double best = floor;
  const double R = tool.radius;
  ForFacetsNear(x, y, R, [&](const Facet& f) {
    // Listed highest first: no facet after this one can rise above best.
    if (f.zmax <= best) return false;
    const double dx = x < f.xmin ? f.xmin - x : x > f.xmax ? x - f.xmax : 0.0;
    const double dy = y < f.ymin ? f.ymin - y : y > f.ymax ? y - f.ymax : 0.0;
    const double nearest = std::hypot(dx, dy);
    if (nearest > R) return true;
    if (f.zmax - tool.FaceHeight(nearest) <= best) return true;
    Point3 at{};
    if (Touch(f, tool, x, y, best, at)) {
      contact.found = true;
      contact.tipZ = best;
      contact.surface = f.surface;
      contact.at = at;
    }
    return true;
  });
  return contact;
}

ToolContact SurfaceFacets::Enters(const ToolShape& tool, double x, double y, double tipZ, double allowance) const {
  const ToolContact c = DropTool(tool, x, y, tipZ + allowance);
  return c;
}

double GuardSpacing(double radius) { return std::clamp(0.25 * radius, 0.05, 1.0); }

MoveIntrusion DeepestIntrusion(const SurfaceFacets& facets, const ToolShape& tool, const Point3& from,
                               const Point3& to, double allowance) {
  MoveIntrusion deepest;
  if (facets.Empty()) return deepest;
  // A move wholly above the facets' top, or beside them, meets nothing.
  if (std::min(from[2], to[2]) > facets.Top()) return deepest;
  const double dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / GuardSpacing(tool.radius))));
  for (int i = 0; i <= pieces; ++i) {
    const double t = static_cast<double>(i) / pieces;
    const Point3 tip{from[0] + t * dx, from[1] + t * dy, from[2] + t * dz};
    if (tip[2] > facets.Top()) continue;
    const ToolContact c = facets.DropTool(tool, tip[0], tip[1], tip[2] + allowance + deepest.depth);
    if (c.found) {
      deepest.found = true;
      deepest.depth = c.tipZ - tip[2];
      deepest.surface = c.surface;
      deepest.tip = tip;
    }
  }
  return deepest;
}

}  // namespace qup
