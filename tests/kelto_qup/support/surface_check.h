#pragma once
// The independent check of a program that machines 3-D surfaces. It knows
// only the true shape of each surface as a formula (its height over a plan
// region, the material below it), the tool's shape (radius and corner
// radius: a ball, a flat or a bull-nosed end mill, its NC point the tip on
// its axis), the stock to be left and the pitch asked, and judges the moves
// rs274 made of the program (CheckNcMotion's `moves`). It shares nothing
// with the engine: no facets, no sampling of its own surfaces into
// triangles, no placement; the depth of the tool's shape into a surface is
// measured point by point from the formula.
//
// Verdicts:
//   GOUGE  a point of a move (feed or rapid) where the tool, grown by the
//          stock, holds a point of a surface more than 0.01 inside it (the
//          distance from that point to the tool's outside);
//   LEFT   a point of the region asked to be machined that no feed move's
//          tool (grown by the stock) comes within the scallop of the asked
//          pitch of (the surface's bend there counted), plus 0.02 (a
//          straight move may stand 0.01 off a hollow, and the NC words
//          round), outside the uncut regions the run named;
//   AIR    a point of a feed move running along (not up or down) over the
//          asked region where the tool stands farther above the surface
//          than the pass could leave it (1 mm and four scallops, beyond the
//          stock), outside the named uncut regions;
//   RAPID  a rapid move whose tool enters a surface at all (by 0.01).
// Moves are sampled along their length (every 0.2 mm, and no farther apart
// than an eighth of the tool's radius); at each point the surfaces under the
// tool are searched on rings about its axis and the deepest point refined.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/kelto_qup/support/rs274.h"

namespace testsupport {

// A surface as a height over a plan region: false where it has none.
struct FormulaSurface {
  std::string name;
  std::function<bool(double x, double y, double& z)> height;
  // A plan box holding the surface, and its highest point.
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
  double top = 0.0;
};

// The same surface turned by `degrees` about the vertical axis through
// (cx, cy), then moved by (dx, dy, dz).
FormulaSurface Moved(const FormulaSurface& surface, double cx, double cy, double degrees, double dx, double dy,
                     double dz);

struct SurfaceTool {
  double radius = 5.0;
  double corner = 5.0;  // the corner radius: radius for a ball, 0 for a flat end mill
};

// A plan box the run named as left uncut.
struct NamedRegion {
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};

struct SurfaceJobCheck {
  std::vector<FormulaSurface> surfaces;  // the surfaces machined (and those to stay clear of)
  SurfaceTool tool;
  double stock = 0.0;
  // The distance asked between neighbouring lines along the surface (mm).
  double pitch = 1.0;
  // The region asked to be machined (a plan predicate; none: no LEFT or
  // AIR check), and how far inside its edge the checks begin.
  std::function<bool(double x, double y)> asked;
  double askedMargin = 0.3;
  // The uncut regions the run named (UncutRegionsNamed).
  std::vector<NamedRegion> named;
};

struct SurfaceFinding {
  std::string verdict;  // GOUGE, LEFT, AIR, RAPID
  int line = 0;         // NC line of the move (0 for LEFT)
  double x = 0.0, y = 0.0, z = 0.0;
  double amount = 0.0;  // how deep, how far off
};

struct SurfaceCheckResult {
  std::vector<SurfaceFinding> findings;  // at most a few of each verdict, the worst first
  std::vector<std::string> verdicts;     // sorted, each once
  double deepest = 0.0;                  // the deepest gouge seen
  int leftPoints = 0;                    // asked points left
  std::string Describe() const;
};

SurfaceCheckResult CheckSurfaceMoves(const std::vector<CanonMove>& moves, const SurfaceJobCheck& job);

// The uncut regions a run named in its message list (the lines as UTF-8),
// grown by `margin` all round.
std::vector<NamedRegion> UncutRegionsNamed(const std::vector<std::string>& lines, double margin);

// The tool's depth into a surface point P (how far inside the tool it lies;
// negative: its distance outside) for a tool whose tip is at T.
double DepthInTool(const SurfaceTool& tool, const std::array<double, 3>& tip, const std::array<double, 3>& p);

}  // namespace testsupport
