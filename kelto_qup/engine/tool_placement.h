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
// number of the surface it belongs to. A plan grid indexes them, so a
// question about one tool position looks only at the triangles near it.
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
#include <array>
#include <cstdint>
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
  double FaceHeight(double d) const;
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
  // Builds the plan index for questions that look `reach` (the largest
  // tool radius asked about) around a point. Called after the last Add.
  void Finish(double reach);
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
  struct Facet {
    Point3 p[3];
    double nx = 0.0, ny = 0.0, nz = 0.0, offset = 0.0;  // unit normal with nz >= 0, n . p = offset
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0, zmax = 0.0;
    int surface = -1;
  };
  // The highest contact of the tool at (x, y) with facet f above `best`
  // (best is raised to it).
  bool Touch(const Facet& f, const ToolShape& tool, double x, double y, double& best, Point3& at) const;
  template <class Visit>
  void ForFacetsNear(double x, double y, double reach, Visit&& visit) const;

  std::vector<Facet> facets_;
  // The plan grid: cells of `cell_` mm from (x0_, y0_), `columns_` wide;
  // each cell lists the facets whose plan box meets it, highest first.
  double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
  int columns_ = 0, rows_ = 0;
  std::vector<int> cellStart_;
  std::vector<int> cellFacets_;
  double xmin_ = 0.0, xmax_ = 0.0, ymin_ = 0.0, ymax_ = 0.0;
  double bottom_ = 0.0, top_ = 0.0;
  // Facets already looked at in the current question (a facet listed in
  // several cells is looked at once).
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t question_ = 0;
};

// The spacing of the guard's points along a move for a tool of radius r.
double GuardSpacing(double radius);

// How far a straight move of the tool from `from` to `to` (tip points)
// enters the facets: the deepest intrusion found at the move's points
// spaced by GuardSpacing, ends included. Intrusions up to `allowance` are
// not looked for; `depth` is 0 and `found` false when none is deeper.
struct MoveIntrusion {
  bool found = false;
  double depth = 0.0;
  int surface = -1;
  Point3 tip{};  // the tool's tip where it enters deepest
};
MoveIntrusion DeepestIntrusion(const SurfaceFacets& facets, const ToolShape& tool, const Point3& from,
                               const Point3& to, double allowance);

}  // namespace qup
