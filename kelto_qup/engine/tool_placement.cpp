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
// whose bound lies below the best contact so far are passed over, and of
// two nodes of the tree the higher is searched first, so a search rises
// early. Where a node lies wholly below the core of the tool standing at
// the best contact so far, that lower part of the tool lies within R of
// the core's centre: a node whose disc stays farther off is passed over
// (on a curved surface the disc lies close to its facets, where the box of
// a sloping stretch holds a wedge of air that reaches into the tool).
#include "kelto_qup/engine/tool_placement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace qup {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A facet whose normal leans less than this from level has no plan area to
// touch it in (its edges and corners are touched instead).
constexpr double kUprightFacet = 1e-6;
// A line shorter than this in plan is no edge to slide along.
constexpr double kShortEdge = 1e-12;
// A corner or an edge that comes no nearer to the axis than the tool's
// radius less this share of it only grazes the tool's side: the tool
// touches it without entering it at any height, so it holds the tool up
// nowhere. (Beside a vertical wall the tool placed against a point of it
// stands exactly its radius from every corner above and below that point;
// taken as contacts, the corner at the wall's top would hold the tool at
// the top whatever point of the wall it was placed against.)
constexpr double kGrazing = 1e-9;

bool Finite(const Point3& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// The squared distance from p to the triangle abc (the closest point by the
// region of the triangle's plane p falls in).
double DistanceToTriangle2(const Point3& p, const Point3& a, const Point3& b, const Point3& c) {
  auto sub = [](const Point3& u, const Point3& v) { return Point3{u[0] - v[0], u[1] - v[1], u[2] - v[2]}; };
  auto dot = [](const Point3& u, const Point3& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
  auto at = [&](const Point3& q) {
    const Point3 d = sub(p, q);
    return dot(d, d);
  };
  const Point3 ab = sub(b, a), ac = sub(c, a), ap = sub(p, a);
  const double d1 = dot(ab, ap), d2 = dot(ac, ap);
  if (d1 <= 0.0 && d2 <= 0.0) return at(a);
  const Point3 bp = sub(p, b);
  const double d3 = dot(ab, bp), d4 = dot(ac, bp);
  if (d3 >= 0.0 && d4 <= d3) return at(b);
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) {
    const double v = d1 / (d1 - d3);
    return at({a[0] + v * ab[0], a[1] + v * ab[1], a[2] + v * ab[2]});
  }
  const Point3 cp = sub(p, c);
  const double d5 = dot(ab, cp), d6 = dot(ac, cp);
  if (d6 >= 0.0 && d5 <= d6) return at(c);
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) {
    const double w = d2 / (d2 - d6);
    return at({a[0] + w * ac[0], a[1] + w * ac[1], a[2] + w * ac[2]});
  }
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0) {
    const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return at({b[0] + w * (c[0] - b[0]), b[1] + w * (c[1] - b[1]), b[2] + w * (c[2] - b[2])});
  }
  const double denom = 1.0 / (va + vb + vc);
  const double v = vb * denom, w = vc * denom;
  return at({a[0] + ab[0] * v + ac[0] * w, a[1] + ab[1] * v + ac[1] * w, a[2] + ab[2] * v + ac[2] * w});
}

// A well mixed hash of 64 bits (the finaliser of splitmix64): the table's
// slot is its low bits.
inline std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x;
}

// A corner's coordinate as its key: -0 and +0 are one.
inline std::uint64_t CoordinateKey(double v) {
  const double kept = v == 0.0 ? 0.0 : v;
  std::uint64_t key = 0;
  std::memcpy(&key, &kept, sizeof key);
  return key;
}

inline std::uint64_t PointHash(const Point3& p) {
  return Mix(CoordinateKey(p[0]) * 0x9E3779B97F4A7C15ull ^ Mix(CoordinateKey(p[1]) + 0x632BE59BD9B4E019ull) ^
             Mix(CoordinateKey(p[2]) ^ 0xD6E8FEB86659FD93ull));
}

// The same corner: equal coordinates (-0 equals +0; corners are finite).
inline bool SamePoint(const Point3& a, const Point3& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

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

void SurfaceFacets::Clear() {
  vertices_.clear();
  edges_.clear();
  facets_.clear();
  boxes_.clear();
  vertexSlots_.clear();
  edgeSlots_.clear();
  keyedVertices_ = keyedEdges_ = 0;
  nodes_.clear();
  discs_.clear();
  order_.clear();
  root_ = -1;
  seenVertex_.clear();
  seenEdge_.clear();
  answers_ = {};
  bottom_ = top_ = 0.0;
  walls_.clear();
  wallTop_ = 0.0;
}

void SurfaceFacets::AddWall(double ax, double ay, double bx, double by, double bottom, double top, int surface) {
  for (const double v : {ax, ay, bx, by, bottom, top}) {
    if (!std::isfinite(v)) return;
  }
  if (!(top > bottom)) return;
  if (walls_.empty()) {
    wallXmin_ = wallYmin_ = kInfinity;
    wallXmax_ = wallYmax_ = wallTop_ = -kInfinity;
  }
  walls_.push_back({ax, ay, bx, by, bottom, top, surface});
  wallXmin_ = std::min({wallXmin_, ax, bx});
  wallXmax_ = std::max({wallXmax_, ax, bx});
  wallYmin_ = std::min({wallYmin_, ay, by});
  wallYmax_ = std::max({wallYmax_, ay, by});
  wallTop_ = std::max(wallTop_, top);
}

double SurfaceFacets::WallDepth(const ToolShape& tool, const Point3& tip, int& surface) const {
  double deepest = 0.0;
  if (walls_.empty() || tip[2] >= wallTop_) return deepest;
  const double R = tool.radius;
  if (tip[0] < wallXmin_ - R || tip[0] > wallXmax_ + R || tip[1] < wallYmin_ - R || tip[1] > wallYmax_ + R)
    return deepest;
  const double flat = R - tool.corner;
  for (const Wall& w : walls_) {
    if (tip[2] >= w.top) continue;
    // The plan distance from the axis to the wall.
    const double ux = w.bx - w.ax, uy = w.by - w.ay;
    const double length2 = ux * ux + uy * uy;
    double t = length2 > 0.0 ? ((tip[0] - w.ax) * ux + (tip[1] - w.ay) * uy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double d = std::hypot(tip[0] - (w.ax + t * ux), tip[1] - (w.ay + t * uy));
    if (d >= R) continue;
    // The tool's widest reach below the wall's top: its full radius above
    // the corner, the corner's circle lower down.
    const double up = w.top - tip[2];
    double reach = R;
    if (up < tool.corner) {
      const double below = tool.corner - up;
      reach = flat + std::sqrt(std::max(0.0, tool.corner * tool.corner - below * below));
    }
    const double across = reach - d;
    // Rising until the tool's face at plan distance d stands on the top.
    const double rise = up - tool.FaceHeight(std::min(d, R));
    const double depth = std::min(across, rise);
    if (depth > deepest) {
      deepest = depth;
      surface = w.surface;
    }
  }
  return deepest;
}

void SurfaceFacets::GrowVertexSlots(std::size_t least) {
  std::size_t size = vertexSlots_.empty() ? 1024 : vertexSlots_.size();
  while (size < 2 * least) size *= 2;
  if (size == vertexSlots_.size()) return;
  vertexSlots_.assign(size, -1);
  const std::size_t mask = size - 1;
  for (std::size_t i = keyedVertices_; i < vertices_.size(); ++i) {
    std::size_t slot = PointHash(vertices_[i]) & mask;
    while (vertexSlots_[slot] >= 0) slot = (slot + 1) & mask;
    vertexSlots_[slot] = static_cast<int>(i);
  }
}

void SurfaceFacets::GrowEdgeSlots(std::size_t least) {
  std::size_t size = edgeSlots_.empty() ? 2048 : edgeSlots_.size();
  while (size < 2 * least) size *= 2;
  if (size == edgeSlots_.size()) return;
  edgeSlots_.assign(size, EdgeSlot{});
  const std::size_t mask = size - 1;
  for (std::size_t i = keyedEdges_; i < edges_.size(); ++i) {
    const std::uint64_t key = (static_cast<std::uint64_t>(std::min(edges_[i].a, edges_[i].b)) << 32) |
                              static_cast<std::uint32_t>(std::max(edges_[i].a, edges_[i].b));
    std::size_t slot = Mix(key) & mask;
    while (edgeSlots_[slot].index >= 0) slot = (slot + 1) & mask;
    edgeSlots_[slot] = {key, static_cast<int>(i)};
  }
}

void SurfaceFacets::Reserve(std::size_t facets, std::size_t points) {
  facets_.reserve(facets_.size() + facets);
  boxes_.reserve(boxes_.size() + facets);
  vertices_.reserve(vertices_.size() + points);
  // About one and a half edges a facet on a grid of them.
  edges_.reserve(edges_.size() + facets + facets / 2 + points);
  GrowVertexSlots(vertices_.size() + points);
  GrowEdgeSlots(edges_.size() + facets + facets / 2 + points);
}

int SurfaceFacets::VertexOf(const Point3& p) {
  if (2 * (vertices_.size() + 1) > vertexSlots_.size()) GrowVertexSlots(vertices_.size() + 1);
  const std::size_t mask = vertexSlots_.size() - 1;
  std::size_t slot = PointHash(p) & mask;
  for (;; slot = (slot + 1) & mask) {
    const int index = vertexSlots_[slot];
    if (index < 0) break;
    if (SamePoint(vertices_[static_cast<std::size_t>(index)], p)) return index;
  }
  vertexSlots_[slot] = static_cast<int>(vertices_.size());
  vertices_.push_back(p);
  return vertexSlots_[slot];
}

int SurfaceFacets::EdgeOf(int a, int b) {
  const std::uint64_t key = (static_cast<std::uint64_t>(std::min(a, b)) << 32) | static_cast<std::uint32_t>(std::max(a, b));
  if (2 * (edges_.size() + 1) > edgeSlots_.size()) GrowEdgeSlots(edges_.size() + 1);
  const std::size_t mask = edgeSlots_.size() - 1;
  std::size_t slot = Mix(key) & mask;
  for (;; slot = (slot + 1) & mask) {
    const EdgeSlot& e = edgeSlots_[slot];
    if (e.index < 0) break;
    if (e.key == key) return e.index;
  }
  edgeSlots_[slot] = {key, static_cast<int>(edges_.size())};
  {
    Edge e;
    e.a = a;
    e.b = b;
    const Point3& A = vertices_[static_cast<std::size_t>(a)];
    const Point3& B = vertices_[static_cast<std::size_t>(b)];
    const double ex = B[0] - A[0], ey = B[1] - A[1];
    e.length = std::sqrt(ex * ex + ey * ey);
    if (e.length >= kShortEdge) {
      e.ux = ex / e.length;
      e.uy = ey / e.length;
      e.slope = (B[2] - A[2]) / e.length;
    }
    e.zmax = std::max(A[2], B[2]);
    edges_.push_back(e);
  }
  return edgeSlots_[slot].index;
}

void SurfaceFacets::AddTriangle(const Point3& p0, const Point3& p1, const Point3& p2, int surface) {
  if (!Finite(p0) || !Finite(p1) || !Finite(p2)) return;
  Facet f;
  f.v[0] = VertexOf(p0);
  f.v[1] = VertexOf(p1);
  f.v[2] = VertexOf(p2);
  // A triangle whose corners meet has no face, and its edges are others'.
  if (f.v[0] == f.v[1] || f.v[1] == f.v[2] || f.v[2] == f.v[0]) return;
  for (int k = 0; k < 3; ++k) f.e[k] = EdgeOf(f.v[k], f.v[(k + 1) % 3]);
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
  f.plan = std::sqrt(nx * nx + ny * ny);
  f.surface = surface;
  FacetBox box;
  box.xmin = std::min({p0[0], p1[0], p2[0]});
  box.xmax = std::max({p0[0], p1[0], p2[0]});
  box.ymin = std::min({p0[1], p1[1], p2[1]});
  box.ymax = std::max({p0[1], p1[1], p2[1]});
  box.zmin = std::min({p0[2], p1[2], p2[2]});
  box.zmax = std::max({p0[2], p1[2], p2[2]});
  facets_.push_back(f);
  boxes_.push_back(box);
}

void SurfaceFacets::AddStrip(const Point3* a, const Point3* b, int count, int surface) {
  for (int i = 0; i + 1 < count; ++i) {
    AddTriangle(a[i], a[i + 1], b[i + 1], surface);
    AddTriangle(a[i], b[i + 1], b[i], surface);
  }
}

void SurfaceFacets::Finish() {
  // Corners and edges added later are new ones.
  vertexSlots_ = {};
  edgeSlots_ = {};
  keyedVertices_ = vertices_.size();
  keyedEdges_ = edges_.size();
  nodes_.clear();
  discs_.clear();
  order_.clear();
  root_ = -1;
  seenVertex_.assign(vertices_.size(), 0);
  seenEdge_.assign(edges_.size(), 0);
  question_ = 0;
  answers_ = {};
  if (facets_.empty()) return;
  xmin_ = ymin_ = kInfinity;
  xmax_ = ymax_ = -kInfinity;
  bottom_ = kInfinity;
  top_ = -kInfinity;
  for (const FacetBox& b : boxes_) {
    xmin_ = std::min(xmin_, b.xmin);
    xmax_ = std::max(xmax_, b.xmax);
    ymin_ = std::min(ymin_, b.ymin);
    ymax_ = std::max(ymax_, b.ymax);
    top_ = std::max(top_, b.zmax);
    bottom_ = std::min(bottom_, b.zmin);
  }
  // The facets in the order of their plan centres along a Z-order curve.
  const double spanX = std::max(xmax_ - xmin_, 1e-9), spanY = std::max(ymax_ - ymin_, 1e-9);
  auto spread = [](std::uint32_t v) {
    std::uint64_t x = v;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
    x = (x | (x << 2)) & 0x3333333333333333ull;
    x = (x | (x << 1)) & 0x5555555555555555ull;
    return x;
  };
  std::vector<std::pair<std::uint64_t, int>> keyed(facets_.size());
  for (std::size_t i = 0; i < facets_.size(); ++i) {
    const FacetBox& b = boxes_[i];
    const double cx = 0.5 * (b.xmin + b.xmax), cy = 0.5 * (b.ymin + b.ymax);
    const auto qx = static_cast<std::uint32_t>(std::clamp((cx - xmin_) / spanX, 0.0, 1.0) * 65535.0);
    const auto qy = static_cast<std::uint32_t>(std::clamp((cy - ymin_) / spanY, 0.0, 1.0) * 65535.0);
    keyed[i] = {spread(qx) | (spread(qy) << 1), static_cast<int>(i)};
  }
  std::sort(keyed.begin(), keyed.end());
  order_.resize(facets_.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) order_[i] = keyed[i].second;
  // Leaves of a few facets, then each level pairs the one below.
  auto grow = [](Node& n, const auto& b) {
    n.xmin = std::min(n.xmin, b.xmin);
    n.xmax = std::max(n.xmax, b.xmax);
    n.ymin = std::min(n.ymin, b.ymin);
    n.ymax = std::max(n.ymax, b.ymax);
    n.zmin = std::min(n.zmin, b.zmin);
    n.zmax = std::max(n.zmax, b.zmax);
  };
  auto empty = [] {
    Node n;
    n.xmin = n.ymin = n.zmin = kInfinity;
    n.xmax = n.ymax = n.zmax = -kInfinity;
    return n;
  };
  // Each node's disc and the facets under it, order_[first .. first +
  // count): a node of few facets fits its disc to their corners, a larger
  // one bounds its children's discs.
  std::vector<std::pair<int, int>> spans;
  std::vector<int> level;
  for (std::size_t first = 0; first < order_.size(); first += kLeafFacets) {
    Node leaf = empty();
    leaf.first = static_cast<int>(first);
    leaf.count = static_cast<int>(std::min<std::size_t>(kLeafFacets, order_.size() - first));
    for (int k = 0; k < leaf.count; ++k) grow(leaf, boxes_[static_cast<std::size_t>(order_[first + static_cast<std::size_t>(k)])]);
    level.push_back(static_cast<int>(nodes_.size()));
    nodes_.push_back(leaf);
    discs_.push_back(DiscOf(leaf.first, leaf.count));
    spans.emplace_back(leaf.first, leaf.count);
  }
  while (level.size() > 1) {
    std::vector<int> up;
    for (std::size_t i = 0; i < level.size(); i += 2) {
      if (i + 1 == level.size()) {
        up.push_back(level[i]);
        continue;
      }
      // The two children stand side by side in the array.
      const int left = static_cast<int>(nodes_.size());
      nodes_.push_back(nodes_[static_cast<std::size_t>(level[i])]);
      nodes_.push_back(nodes_[static_cast<std::size_t>(level[i + 1])]);
      const auto ia = static_cast<std::size_t>(level[i]), ib = static_cast<std::size_t>(level[i + 1]);
      const Disc da = discs_[ia], db = discs_[ib];
      const std::pair<int, int> a = spans[ia], b = spans[ib];
      discs_.push_back(da);
      discs_.push_back(db);
      discs_.push_back(a.second + b.second <= kFittedDisc ? DiscOf(a.first, a.second + b.second)
                                                          : DiscAbout(da, a.second, db, b.second));
      spans.push_back(a);
      spans.push_back(b);
      spans.emplace_back(a.first, a.second + b.second);
      Node parent = empty();
      grow(parent, nodes_[static_cast<std::size_t>(left)]);
      grow(parent, nodes_[static_cast<std::size_t>(left + 1)]);
      parent.left = left;
      up.push_back(static_cast<int>(nodes_.size()));
      nodes_.push_back(parent);
    }
    level.swap(up);
  }
  root_ = level.front();
  stack_.reserve(64);
}

SurfaceFacets::Disc SurfaceFacets::DiscAbout(const Disc& a, int ca, const Disc& b, int cb) {
  Disc disc;
  if (!(a.radius < kInfinity) || !(b.radius < kInfinity)) return disc;
  const double wa = ca, wb = cb;
  const double nx = wa * a.nx + wb * b.nx, ny = wa * a.ny + wb * b.ny, nz = wa * a.nz + wb * b.nz;
  const double size = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(size > 0.5 * (wa + wb))) return disc;
  disc.nx = nx / size;
  disc.ny = ny / size;
  disc.nz = nz / size;
  disc.sx = (wa * a.sx + wb * b.sx) / (wa + wb);
  disc.sy = (wa * a.sy + wb * b.sy) / (wa + wb);
  disc.sz = (wa * a.sz + wb * b.sz) / (wa + wb);
  // A child's points are its centre, plus up to its radius across its
  // normal, plus up to its half thickness along it: measured along and
  // across the new normal (the child's turned by an angle t from it),
  // across its radius reaches r sin t along and r across, its thickness
  // h |cos t| along and h sin t across.
  double across = 0.0, half = 0.0;
  for (const Disc* c : {&a, &b}) {
    const double dx = c->sx - disc.sx, dy = c->sy - disc.sy, dz = c->sz - disc.sz;
    const double along = dx * disc.nx + dy * disc.ny + dz * disc.nz;
    const double off = std::sqrt(std::max(0.0, dx * dx + dy * dy + dz * dz - along * along));
    const double cosine = std::clamp(c->nx * disc.nx + c->ny * disc.ny + c->nz * disc.nz, -1.0, 1.0);
    const double sine = std::sqrt(std::max(0.0, 1.0 - cosine * cosine));
    across = std::max(across, off + c->radius + c->half * sine);
    half = std::max(half, std::fabs(along) + c->radius * sine + c->half * std::fabs(cosine));
  }
  disc.radius = across;
  disc.half = half;
  return disc;
}

SurfaceFacets::Disc SurfaceFacets::DiscOf(int first, int count) const {
  Disc disc;
  double sx = 0.0, sy = 0.0, sz = 0.0, nx = 0.0, ny = 0.0, nz = 0.0;
  for (int k = 0; k < count; ++k) {
    const Facet& f = facets_[static_cast<std::size_t>(order_[static_cast<std::size_t>(first + k)])];
    nx += f.nx;
    ny += f.ny;
    nz += f.nz;
    for (const int v : f.v) {
      const Point3& p = vertices_[static_cast<std::size_t>(v)];
      sx += p[0];
      sy += p[1];
      sz += p[2];
    }
  }
  const double size = std::sqrt(nx * nx + ny * ny + nz * nz);
  // Facets facing every way (or none) fit no plane: no disc.
  if (!(size > 0.5 * count)) return disc;
  disc.nx = nx / size;
  disc.ny = ny / size;
  disc.nz = nz / size;
  disc.sx = sx / (3 * count);
  disc.sy = sy / (3 * count);
  disc.sz = sz / (3 * count);
  double across2 = 0.0, half = 0.0;
  for (int k = 0; k < count; ++k) {
    const Facet& f = facets_[static_cast<std::size_t>(order_[static_cast<std::size_t>(first + k)])];
    for (const int v : f.v) {
      const Point3& p = vertices_[static_cast<std::size_t>(v)];
      const double dx = p[0] - disc.sx, dy = p[1] - disc.sy, dz = p[2] - disc.sz;
      const double along = dx * disc.nx + dy * disc.ny + dz * disc.nz;
      across2 = std::max(across2, dx * dx + dy * dy + dz * dz - along * along);
      half = std::max(half, std::fabs(along));
    }
  }
  disc.radius = std::sqrt(across2);
  disc.half = half;
  return disc;
}

bool SurfaceFacets::Near(double x, double y, double margin) const {
  if (facets_.empty()) return false;
  return x >= xmin_ - margin && x <= xmax_ + margin && y >= ymin_ - margin && y <= ymax_ + margin;
}

bool SurfaceFacets::Touch(int index, const ToolShape& tool, double x, double y, double& best, Point3& at) const {
  const Facet& f = facets_[static_cast<std::size_t>(index)];
  const double R = tool.radius, rc = tool.corner, a = R - rc;
  const double R2 = R * R;
  bool raised = false;
  auto offer = [&](double tip, double px, double py, double pz) {
    if (tip > best) {
      best = tip;
      at = {px, py, pz};
      raised = true;
    }
  };
  // The corners.
  for (const int v : f.v) {
    std::uint32_t& mark = seenVertex_[static_cast<std::size_t>(v)];
    if (mark == question_) continue;
    mark = question_;
    const Point3& p = vertices_[static_cast<std::size_t>(v)];
    if (p[2] <= best) continue;
    const double dx = p[0] - x, dy = p[1] - y, d2 = dx * dx + dy * dy;
    if (d2 >= R2 * (1.0 - kGrazing)) continue;
    offer(p[2] - tool.FaceHeight(std::sqrt(d2)), p[0], p[1], p[2]);
  }
  // The edges.
  for (const int index : f.e) {
    std::uint32_t& mark = seenEdge_[static_cast<std::size_t>(index)];
    if (mark == question_) continue;
    mark = question_;
    const Edge& e = edges_[static_cast<std::size_t>(index)];
    if (e.zmax <= best || e.length < kShortEdge) continue;
    const Point3& A = vertices_[static_cast<std::size_t>(e.a)];
    const double ux = e.ux, uy = e.uy, m = e.slope, length = e.length;
    // Along-line coordinates from the foot of the axis on the line.
    const double sA = (A[0] - x) * ux + (A[1] - y) * uy;
    const double sB = sA + length;
    const double d0 = std::fabs((A[0] - x) * uy - (A[1] - y) * ux);
    if (d0 >= R * (1.0 - kGrazing)) continue;
    // No point of the edge under the tool can rise above its top less the
    // face's height at the edge's least distance from the axis.
    const double nearest = sA > 0.0 ? std::sqrt(d0 * d0 + sA * sA) : sB < 0.0 ? std::sqrt(d0 * d0 + sB * sB) : d0;
    if (nearest > R || e.zmax - tool.FaceHeight(nearest) <= best) continue;
    const double zFoot = A[2] - m * sA;
    // The edge's point s along it from the foot, touched at face height h,
    // when it lies on the edge and under the tool.
    auto at_s = [&](double s, double h) {
      if (s < sA || s > sB || d0 * d0 + s * s > R2 * (1.0 + 1e-12)) return;
      offer(zFoot + m * s - h, A[0] + ux * (s - sA), A[1] + uy * (s - sA), zFoot + m * s);
    };
    if (rc <= 0.0) {
      // A flat end mill: highest where the edge leaves its circle uphill
      // (on a level edge, anywhere under it).
      const double half = std::sqrt(std::max(0.0, R2 - d0 * d0));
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
      d = std::sqrt((d0 * d0 + slope * slope * R2) / (1.0 + slope * slope));
    } else {
      // The corner w = d - a out from the flat part: the slope along the
      // edge, w q / (d sqrt(rc^2 - w^2)) with q = sqrt(d^2 - d0^2), rises
      // from 0 to infinity over w: Newton's steps on it (its logarithmic
      // derivative is 1/w + d/q^2 - 1/d + w/(rc^2 - w^2)), kept within a
      // halving bracket.
      double lo = std::max(0.0, d0 - a), hi = rc;
      // Started where a ball of the corner's radius would touch: exact for
      // a = 0, near otherwise.
      double w = std::sqrt((lo * lo + slope * slope * rc * rc) / (1.0 + slope * slope));
      if (!(w > lo && w < hi)) w = 0.5 * (lo + hi);
      for (int i = 0; i < 60 && hi - lo > 1e-10 * rc; ++i) {
        const double dd = a + w;
        const double q2 = dd * dd - d0 * d0, s2 = rc * rc - w * w;
        if (!(q2 > 0.0) || !(s2 > 0.0) || !(w > 0.0)) {
          w = 0.5 * (lo + hi);
          if (!(q2 > 0.0) || !(w > 0.0)) {
            lo = w;
          } else {
            hi = w;
          }
          continue;
        }
        const double g = w * std::sqrt(q2) / (dd * std::sqrt(s2));
        if (g < slope) {
          lo = w;
        } else {
          hi = w;
        }
        const double dg = g * (1.0 / w + dd / q2 - 1.0 / dd + w / s2);
        double next = dg > 0.0 ? w - (g - slope) / dg : 0.5 * (lo + hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        const bool settled = std::fabs(next - w) < 1e-10 * rc;
        w = next;
        if (settled) break;
      }
      d = a + w;
    }
    const double s = std::sqrt(std::max(0.0, d * d - d0 * d0)) * (m > 0.0 ? 1.0 : -1.0);
    at_s(s, tool.FaceHeight(d));
  }
  // The facet's own plane.
  if (f.nz > kUprightFacet) {
    const double plan = std::sqrt(f.nx * f.nx + f.ny * f.ny);
    double cx = x - rc * f.nx, cy = y - rc * f.ny;
    if (a > 0.0 && plan > 0.0) {
      cx -= a * f.nx / plan;
      cy -= a * f.ny / plan;
    }
    // Inside the triangle in plan.
    const Point3& p0 = vertices_[static_cast<std::size_t>(f.v[0])];
    const Point3& p1 = vertices_[static_cast<std::size_t>(f.v[1])];
    const Point3& p2 = vertices_[static_cast<std::size_t>(f.v[2])];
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

bool SurfaceFacets::DiscWithin(const Disc& d, double x, double y, double z, double reach) {
  // A hair farther counts too: the disc rules out only what lies clearly
  // beyond it, whatever the rounding of its bounds.
  constexpr double kDiscMargin = 1e-7;
  if (!(d.radius < kInfinity)) return true;
  const double dx = x - d.sx, dy = y - d.sy, dz = z - d.sz;
  const double along = dx * d.nx + dy * d.ny + dz * d.nz;
  const double across = std::sqrt(std::max(0.0, dx * dx + dy * dy + dz * dz - along * along));
  const double outAcross = std::max(0.0, across - d.radius), outAlong = std::max(0.0, std::fabs(along) - d.half);
  const double limit = reach + kDiscMargin;
  return outAcross * outAcross + outAlong * outAlong < limit * limit;
}

ToolContact SurfaceFacets::DropTool(const ToolShape& tool, double x, double y, double floor) const {
  for (const Answer& a : answers_) {
    if (a.x != x || a.y != y || a.radius != tool.radius || a.corner != tool.corner || a.floor > floor) continue;
    // The highest contact above the answer's floor, or none: above this
    // floor it is the same, or none.
    return a.contact.found && a.contact.tipZ > floor ? a.contact : ToolContact{};
  }
  ToolContact contact;
  if (root_ < 0 || !Near(x, y, tool.radius)) return contact;
  if (++question_ == 0) {
    std::fill(seenVertex_.begin(), seenVertex_.end(), 0);
    std::fill(seenEdge_.begin(), seenEdge_.end(), 0);
    question_ = 1;
  }
  double best = floor;
  const double R = tool.radius, rc = tool.corner, R2 = R * R;
  // Whether a box can hold a contact above best: within the tool's reach in
  // plan, its top above best by more than the face's height at its least
  // distance from the axis, and, lying wholly below the core (the disc rc
  // above the tip, where the shank begins), no farther from the core's
  // centre than R (the lower part of the tool lies within that ball).
  auto mayRaise = [&](double bx0, double bx1, double by0, double by1, double bz1) {
    if (bz1 <= best) return false;
    const double dx = x < bx0 ? bx0 - x : x > bx1 ? x - bx1 : 0.0;
    const double dy = y < by0 ? by0 - y : y > by1 ? y - by1 : 0.0;
    const double plan2 = dx * dx + dy * dy;
    if (plan2 > R2) return false;
    if (bz1 - tool.FaceHeight(std::sqrt(plan2)) <= best) return false;
    const double core = best + rc;
    if (bz1 <= core && plan2 + (core - bz1) * (core - bz1) >= R2) return false;
    return true;
  };
  stack_.clear();
  stack_.push_back(root_);
  while (!stack_.empty()) {
    const int at = stack_.back();
    const Node& n = nodes_[static_cast<std::size_t>(at)];
    stack_.pop_back();
    if (!mayRaise(n.xmin, n.xmax, n.ymin, n.ymax, n.zmax)) continue;
    // Wholly below the core, the node's facets lie in its disc: none
    // reaches into the tool when the disc stays R from the core's centre.
    if (n.zmax <= best + rc && !DiscWithin(discs_[static_cast<std::size_t>(at)], x, y, best + rc, R)) continue;
    if (n.count == 0) {
      // The child whose top is higher first: it raises best soonest.
      const int a = n.left, b = n.left + 1;
      const bool aFirst = nodes_[static_cast<std::size_t>(a)].zmax >= nodes_[static_cast<std::size_t>(b)].zmax;
      stack_.push_back(aFirst ? b : a);
      stack_.push_back(aFirst ? a : b);
      continue;
    }
    for (int k = 0; k < n.count; ++k) {
      const int i = order_[static_cast<std::size_t>(n.first + k)];
      const FacetBox& b = boxes_[static_cast<std::size_t>(i)];
      if (!mayRaise(b.xmin, b.xmax, b.ymin, b.ymax, b.zmax)) continue;
      // The tool with its tip at best stays off the facet: off its whole
      // plane (the core keeps rc from it on its upper side), or, the facet
      // wholly below the core, no nearer the core's centre than R.
      const Facet& f = facets_[static_cast<std::size_t>(i)];
      if (f.nx * x + f.ny * y + f.nz * (best + rc) - f.offset - (R - rc) * f.plan >= rc) continue;
      if (b.zmax <= best + rc &&
          DistanceToTriangle2({x, y, best + rc}, vertices_[static_cast<std::size_t>(f.v[0])],
                              vertices_[static_cast<std::size_t>(f.v[1])],
                              vertices_[static_cast<std::size_t>(f.v[2])]) >= R2)
        continue;
      Point3 at{};
      if (Touch(i, tool, x, y, best, at)) {
        contact.found = true;
        contact.tipZ = best;
        contact.surface = f.surface;
        contact.at = at;
      }
    }
  }
  answers_[static_cast<std::size_t>(nextAnswer_)] = {x, y, tool.radius, tool.corner, floor, contact};
  nextAnswer_ = (nextAnswer_ + 1) % kAnswers;
  return contact;
}

ToolContact SurfaceFacets::Enters(const ToolShape& tool, double x, double y, double tipZ, double allowance) const {
  return DropTool(tool, x, y, tipZ + allowance);
}

double GuardSpacing(const ToolShape& tool) {
  const double half = std::max(0.1, 0.5 * tool.radius);
  return tool.corner < tool.radius ? std::min(half, 1.0) : half;
}

double DepthAtContact(const ToolShape& tool, const ToolContact& c, double drop) {
  double upward = 1.0;
  if (tool.corner > 0.0) upward = std::clamp((c.tipZ + tool.corner - c.at[2]) / tool.corner, 0.0, 1.0);
  return drop * std::max(upward, kSteepestContact);
}

namespace {

// Whether the tool with its tip at `tip` meets the facets when every face
// of it is moved in by `inset` (the tool eroded: its radius and corner
// that much smaller, its tip that much higher). It does exactly while the
// tool stands deeper than `inset` in them, measured square to them.
bool MeetsInset(const SurfaceFacets& facets, const ToolShape& tool, const Point3& tip, double inset) {
  constexpr double kTouching = 1e-7;  // a contact no higher than this above the tip only touches
  return facets.DropTool(tool.Inflated(-inset), tip[0], tip[1], tip[2] + inset + kTouching).found;
}

// How deep the tool at `tip` stands in the facets, square to them, given
// that the height measure (drop times the contact's upward normal) makes
// it `most`, above `allowance`. That measure is exact on a face; at an edge
// or a corner of the facets (a wall's top edge the tool's corner meets from
// the side) the contact's normal is not the face's the tool stands in, and
// it can make a tool grazing a steep face "deep" by far. At or below the
// allowance: 0.
double SquareDepth(const SurfaceFacets& facets, const ToolShape& tool, const Point3& tip, double allowance,
                   double most) {
  constexpr double kDepthResolution = 1e-4;
  if (!MeetsInset(facets, tool, tip, allowance)) return 0.0;
  most = std::min(most, tool.radius);
  if (most - kDepthResolution <= allowance || MeetsInset(facets, tool, tip, most - kDepthResolution)) return most;
  double meets = allowance, clear = most - kDepthResolution;
  while (clear - meets > kDepthResolution) {
    const double middle = 0.5 * (meets + clear);
    (MeetsInset(facets, tool, tip, middle) ? meets : clear) = middle;
  }
  return meets;
}

}  // namespace

MoveIntrusion DeepestIntrusion(const SurfaceFacets& facets, const ToolShape& tool, const Point3& from,
                               const Point3& to, double allowance) {
  MoveIntrusion deepest;
  if (facets.Empty() && !facets.HasWalls()) return deepest;
  const double dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
  // Points no farther apart in plan than a quarter of the radius, the
  // middle among them (where the split of a move looks too).
  const double plan = std::sqrt(dx * dx + dy * dy);
  const int pieces = std::max(2, 2 * static_cast<int>(std::ceil(plan / GuardSpacing(tool))));
  for (int i = 0; i <= pieces; ++i) {
    // Halves as 0.5 (from + to), as the split of a move asks about them.
    const double t = static_cast<double>(i) / pieces;
    const Point3 tip = 2 * i == pieces ? Point3{0.5 * (from[0] + to[0]), 0.5 * (from[1] + to[1]), 0.5 * (from[2] + to[2])}
                                       : Point3{from[0] + t * dx, from[1] + t * dy, from[2] + t * dz};
    int wallSurface = -1;
    const double wallDepth = facets.WallDepth(tool, tip, wallSurface);
    if (wallDepth > allowance && wallDepth > deepest.depth) {
      deepest.found = true;
      deepest.depth = wallDepth;
      deepest.surface = wallSurface;
      deepest.tip = tip;
    }
    if (facets.Empty() || tip[2] > facets.Top()) continue;
    // The depth square to the surface is at most the height the facets
    // hold the tool above the tip: contacts no higher than the deepest
    // found so far are not looked for.
    const ToolContact c = facets.DropTool(tool, tip[0], tip[1], tip[2] + std::max(allowance, deepest.depth));
    if (!c.found) continue;
    double depth = DepthAtContact(tool, c, c.tipZ - tip[2]);
    // Where the height measure finds the tool too deep it is measured
    // square to the facets (a ball round a cylinder wall, a hair inside the
    // chord of its facets, drops onto the wall's rim 2 mm up: "0.1 deep").
    // A flat end mill's rim has no normal to take the drop along: on a
    // steep face the drop is many times the depth (a hair inside a
    // vertical wall, the wall's top edge holds the tool its whole height
    // up), and the eroded tool measures how far its rim stands inside.
    if (depth > allowance && depth > deepest.depth)
      depth = SquareDepth(facets, tool, tip, allowance, depth);
    if (depth > allowance && depth > deepest.depth) {
      deepest.found = true;
      deepest.depth = depth;
      deepest.surface = c.surface;
      deepest.tip = tip;
    }
  }
  return deepest;
}

}  // namespace qup
