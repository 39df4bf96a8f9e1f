#pragma once
// The fillet corpus: wall fillets (a floor at Z 0, a wall standing on the
// guide, drawn as the guide or as an XY surface, the fillet of radius
// `radius` between them) along guides of lines
// and arcs, through the real road (a drawing with the floor, the fillet
// surface and a fillet definition, CreateCamData, the companion's NC run,
// rs274) and judged by the independent surface check against the true
// shape: over each plan point the distance d from the guide on its open
// side (the left of its travel) gives the height, the floor (0) where d is
// at least the radius, the fillet's circle r - sqrt(r^2 - (r - d)^2) below
// it, the wall's top behind the guide; beyond an open guide's ends the
// floor.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/kelto_dorn/camdata/surface_corpus.h"

namespace dorn::test {

// The guides, each about (x0, y0) with size s:
//   line          from (x0, y0) along X for 2s;
//   arcThenLine   a quarter circle of radius s from (x0 - s, y0 + s) to
//                 (x0, y0), counter-clockwise (the fillet inside it), then
//                 the line along X for 2s;
//   halfInside    half the circle of radius s about (x0, y0) from its left
//                 through its bottom to its right (the fillet inside);
//   halfOutside   half that circle from its left over its top to its right,
//                 clockwise (the fillet round its outside);
//   circle        the whole circle, counter-clockwise from its right (the
//                 fillet inside).
enum class FilletGuide { kLine, kArcThenLine, kHalfInside, kHalfOutside, kCircle };

struct FilletCorpusJob {
  std::string name;  // unique; no spaces
  FilletGuide guide = FilletGuide::kLine;
  bool endPoints = true;  // the guide drawn with its end points
  double x0 = 0.0, y0 = 0.0, size = 20.0;
  double radius = 5.0;  // the fillet's
  // The tool: radius and corner radius (a ball: equal; a flat end mill: 0).
  double toolRadius = 3.0, corner = 3.0;
  bool baseTraverse = true;  // along the guide at places across; else rows round the fillet
  double percentStep = 25.0;  // across, base traverse (percent of the fillet)
  double angleStep = 15.0;    // round, R traverse (degrees)
  double step = 2.0;          // between rows along the guide (STEP)
  double stock = 0.0;         // 残し量
  // The wall drawn as an XY surface standing on the guide (its section a
  // line straight up to the wall's top) and the fillet a plain one between
  // the floor and it, instead of the guide named as the wall.
  bool xyWall = false;
};

// The guide's pieces as drawn.
std::vector<Piece> FilletGuidePieces(const FilletCorpusJob& job);
// The true shape of the floor, fillet and wall.
testsupport::FormulaSurface TrueFilletSurface(const FilletCorpusJob& job);
// The jobs of the generator for seeds first .. first + count - 1.
std::vector<FilletCorpusJob> GeneratedFilletJobs(std::uint32_t first, int count);
// The job as C++ to paste into a fixture table.
std::string FilletJobFixture(const FilletCorpusJob& job);

// Where a plan point stands against a drawn guide: its distance from the
// guide on the guide's left, how far along the guide its foot lies, and
// whether that foot is square to the guide (false: the nearest guide point
// is an end of an open guide the point lies beyond; the distance is then
// the plain distance to it).
struct GuideFoot {
  double distance = 1e9;
  double along = 0.0;
  bool square = false;
};
GuideFoot FootOnGuide(const std::vector<Piece>& guide, double x, double y);
// The guide's length.
double GuideLength(const std::vector<Piece>& guide);

class FilletCorpusTest : public SurfaceCorpusTest {
 protected:
  // Runs one job in a fresh drawing.
  SurfaceOutcome RunFilletJob(const FilletCorpusJob& job);
};

}  // namespace dorn::test
