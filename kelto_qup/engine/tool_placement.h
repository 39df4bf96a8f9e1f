#pragma once
// The tool placed by its shape over a surface given as facets, and the
// surface guard's question about a move, for every pass that machines a
// 3-D surface (the surface pass of 0x8000, model and 3-axis machining, the
// fillet runs) and for the 3-D model build.
//
// The tool is an end mill about a vertical axis: a radius R and a corner
// radius rc between 0 and R (a ball: rc = R; a flat end mill: rc = 0; a
// bull-nosed tool between). Its NC point is its tip: the lowest point of
// its axis, the point the length offset measures to.
//
// The surface is a set of triangles (SurfaceFacets), built from strips of
// points as the model build samples a surface, each triangle carrying the
// number of the surface it belongs to. A tree of boxes and discs (flat
// cylinders about the planes that fit them) indexes them, so a question
// about one tool position looks only at the triangles that may reach into
// the tool.
//
// DropTool answers the drop-cutter question: with the axis at (x, y), the
// lowest tip height at which the tool touches the facets and enters none
// (the highest of the contacts of the tool's shape with every vertex, edge
// and facet inside its radius). Stock is the tool grown by a sphere of the
// stock's radius (ToolShape::Inflated): the tip then stands that much
// higher than the grown tool's.
//
// The guard (DeepestIntrusion) asks how far a straight move of the tool
// enters the facets: at points along the move no farther apart than
// GuardSpacing, how far the facets reach above the tool's tip.
//
// Walls (AddWall) are faces standing straight up on a plan segment, from a
// bottom to a top height: a wall fillet's wall along its guide. The tool is
// not placed on them (DropTool does not see them); only the guard holds
// moves off them, measuring how far the tool's side reaches through a wall
// across it, or, where the tool stands over the wall's top edge, how far it
// would have to rise to clear it (the lesser).
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <limits>
#include <vector>

namespace qup {

using Point3 = std::array<double, 3>;

struct ToolShape {
  double radius = 0.0;
  double corner = 0.0;  // 0 <= corner <= radius

  static ToolShape Ball(double r) { return {r, r}; }
  static ToolShape Flat(double r) { return {r, 0.0}; }
  // A tool of radius r whose corner radius is `corner`, kept within 0 .. r.
  static ToolShape WithCorner(double r, double corner);
  // The tool grown by a sphere of radius `stock` (a negative stock shrinks
  // it, never below a point): the shape the surface sees when `stock` is
  // to be left on it. The grown tool's tip lies `stock` below the tool's.
  ToolShape Inflated(double stock) const;
  // The height of the tool's lower face above its tip at plan distance d
  // from the axis (0 <= d <= radius).
  double FaceHeight(double d) const {
    const double flat = radius - corner;
    if (d <= flat) return 0.0;
    const double across = d - flat;
    const double inside = corner * corner - across * across;
    return corner - std::sqrt(inside > 0.0 ? inside : 0.0);
  }
};

// A contact of the tool with the facets.
struct ToolContact {
  bool found = false;
  double tipZ = -std::numeric_limits<double>::infinity();
  int surface = -1;  // the surface of the facet touched
  Point3 at{};       // the point touched
};

class SurfaceFacets {
 public:
  void Clear();
  // The quads between two rows of `count` points each (row a's point i and
  // i + 1 with row b's), each as two triangles of surface `surface`. A
  // triangle with a point that is not finite is left out.
  void AddStrip(const Point3* a, const Point3* b, int count, int surface);
  void AddTriangle(const Point3& p0, const Point3& p1, const Point3& p2, int surface);
  // Room for `facets` more triangles over about `points` more corners, made
  // once before a surface's strips are added.
  void Reserve(std::size_t facets, std::size_t points);
  // A wall standing on the plan segment (ax, ay)-(bx, by) from `bottom` up
  // to `top`, of surface `surface`.
  void AddWall(double ax, double ay, double bx, double by, double bottom, double top, int surface);
  bool HasWalls() const { return !walls_.empty(); }
  // How far the tool with its tip at `tip` enters the walls (0 when it
  // touches none), and the surface of the wall it enters deepest.
  double WallDepth(const ToolShape& tool, const Point3& tip, int& surface) const;
  // Builds the index the questions search. Called after the last Add.
  void Finish();
  bool Empty() const { return facets_.empty(); }
  int Count() const { return static_cast<int>(facets_.size()); }
  // The lowest and highest heights of the facets (0 when empty).
  double Bottom() const { return bottom_; }
  double Top() const { return top_; }
  // Whether the plan point lies within `margin` of the facets' plan extent.
  bool Near(double x, double y, double margin) const;

  // The drop-cutter question at (x, y): the highest contact. Contacts at or
  // below `floor` are not looked for (a height already known to be
  // reached, which lets the search pass over most facets).
  ToolContact DropTool(const ToolShape& tool, double x, double y,
                       double floor = -std::numeric_limits<double>::infinity()) const;
  // Whether the tool at (x, y) with its tip at `tipZ` enters the facets by
  // more than `allowance`: the first contact found whose tip height lies
  // above tipZ + allowance (found false when none does).
  ToolContact Enters(const ToolShape& tool, double x, double y, double tipZ, double allowance) const;

 private:
  // The facets share their corners and edges: a question looks at each
  // once, however many facets it borders.
  struct Edge {
    int a = 0, b = 0;  // vertex indices
    double ux = 0.0, uy = 0.0, length = 0.0, slope = 0.0;  // plan direction, plan length, rise per mm
    double zmax = 0.0;
  };
  struct Facet {
    int v[3] = {0, 0, 0};
    int e[3] = {0, 0, 0};
    double nx = 0.0, ny = 0.0, nz = 0.0, offset = 0.0;  // unit normal with nz >= 0, n . p = offset
    double plan = 0.0;  // the normal's plan length
    int surface = -1;
  };
  // A facet's box.
  struct FacetBox {
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0, zmin = 0.0, zmax = 0.0;
  };
  int VertexOf(const Point3& p);
  int EdgeOf(int a, int b);
  // The contacts of the tool at (x, y) with facet f, its corners and edges
  // not yet looked at, above `best` (best is raised to the highest).
  bool Touch(int facet, const ToolShape& tool, double x, double y, double& best, Point3& at) const;

  struct Wall {
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0, bottom = 0.0, top = 0.0;
    int surface = -1;
  };
  std::vector<Wall> walls_;
  // The plan box and the top of the walls (a question outside it meets none).
  double wallXmin_ = 0.0, wallXmax_ = 0.0, wallYmin_ = 0.0, wallYmax_ = 0.0, wallTop_ = 0.0;

  std::vector<Point3> vertices_;
  std::vector<Edge> edges_;
  std::vector<Facet> facets_;
  std::vector<FacetBox> boxes_;
  // Corners by their coordinates and edges by their ends, while facets
  // are added.
  // Open-addressed tables (a power of two long, at most half full): a
  // corner's slot holds its index (-1: free), an edge's its key (the two
  // corner indices) and its index.
  struct EdgeSlot {
    std::uint64_t key = 0;
    int index = -1;
  };
  std::vector<int> vertexSlots_;
  std::vector<EdgeSlot> edgeSlots_;
  // The corners and edges from these on are in the tables (those before
  // the last Finish are not: later facets do not share them).
  std::size_t keyedVertices_ = 0, keyedEdges_ = 0;
  void GrowVertexSlots(std::size_t least);
  void GrowEdgeSlots(std::size_t least);
  // A tree of boxes over the facets, ordered along a curve that keeps
  // facets near in plan near in the order: each node's box holds its
  // children's; a leaf holds up to kLeafFacets facets (facets order_[first ..
  // first + count)); an inner node's children are nodes left, left + 1.
  struct Node {
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0, zmin = 0.0, zmax = 0.0;
    int first = 0, count = 0;  // a leaf's facets (count 0: an inner node)
    int left = -1;
  };
  static constexpr int kLeafFacets = 8;
  std::vector<Node> nodes_;
  // Each node is bounded as well by a flat cylinder ("disc") about a plane
  // that fits its facets: centre s, unit normal n, radius across n and
  // half its thickness along n (radius infinite: no disc, where the facets
  // face every way). Over a smoothly curved surface it hugs the facets far
  // closer than the node's box, which a sloping surface fills with air.
  struct Disc {
    double sx = 0.0, sy = 0.0, sz = 0.0, nx = 0.0, ny = 0.0, nz = 1.0;
    double radius = std::numeric_limits<double>::infinity(), half = 0.0;
  };
  std::vector<Disc> discs_;  // by node
  static constexpr int kFittedDisc = 512;  // the most facets a disc is fitted to
  // A leaf's disc from its facets' corners; a parent's holding both its
  // children's (of ca and cb facets).
  Disc DiscOf(int first, int count) const;
  static Disc DiscAbout(const Disc& a, int ca, const Disc& b, int cb);
  // Whether disc d comes within `reach` of the point (x, y, z).
  static bool DiscWithin(const Disc& d, double x, double y, double z, double reach);
  std::vector<int> order_;
  int root_ = -1;
  mutable std::vector<int> stack_;
  double xmin_ = 0.0, xmax_ = 0.0, ymin_ = 0.0, ymax_ = 0.0;
  double bottom_ = 0.0, top_ = 0.0;
  // The last questions and their answers: a question asked again at the
  // same point by the same tool (the guard at a point the placement or the
  // split of a move has just asked about) is answered from them when it
  // looks no lower than they did.
  struct Answer {
    double x = 0.0, y = 0.0, radius = -1.0, corner = 0.0, floor = 0.0;
    ToolContact contact;
  };
  static constexpr int kAnswers = 8;
  mutable std::array<Answer, kAnswers> answers_{};
  mutable int nextAnswer_ = 0;
  // What the current question has looked at already.
  mutable std::vector<std::uint32_t> seenVertex_, seenEdge_;
  mutable std::uint32_t question_ = 0;
};

// How far into the surface a tool goes that stands `drop` lower than its
// contact c (a height difference): drop times the upward part of the
// surface's normal at the contact, the normal taken from the tool's corner
// there (a contact on the flat bottom, or of a flat end mill, counts as
// level: the whole drop). On a steep wall a tool lowered a little enters
// it very little; measured so, the same tolerance means the same depth on
// a slope as on the level. At least kSteepestContact of the drop counts.
inline constexpr double kSteepestContact = 0.05;
double DepthAtContact(const ToolShape& tool, const ToolContact& c, double drop);

// Twice the plan spacing of the guard's points along a move for the tool
// (the points are a quarter of its radius apart, the middle among them).
// For a tool with a flat part no more than 0.5 mm apart: where its rim runs
// along a surface's edge, the height the edge holds the tool at bends
// within a millimetre, and a large tool's quarter would pass over a dip.
double GuardSpacing(const ToolShape& tool);

// How far a straight move of the tool from `from` to `to` (tip points)
// enters the facets and the walls: the deepest intrusion found at the
// move's points spaced by GuardSpacing, ends included, each measured square
// to the surface (DepthAtContact, WallDepth; where the height measure finds
// the tool deeper than `allowance`, the tool eroded by the depth must still
// meet the facets: how far the surface reaches inside the tool's shape, for
// every shape, a flat end mill's rim too). Intrusions up to `allowance` are not looked
// for; `depth` is 0 and `found` false when none is deeper.
struct MoveIntrusion {
  bool found = false;
  double depth = 0.0;
  int surface = -1;
  Point3 tip{};  // the tool's tip where it enters deepest
};
MoveIntrusion DeepestIntrusion(const SurfaceFacets& facets, const ToolShape& tool, const Point3& from,
                               const Point3& to, double allowance);

}  // namespace qup
