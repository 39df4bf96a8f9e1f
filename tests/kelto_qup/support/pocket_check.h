#pragma once
// The independent check of a pocket program (an area cut, with or without
// islands): it knows only the drawn pocket and islands (lines and arcs), the
// tool's radius, the stock kept off the walls and the islands, the asked
// step-over and the depths, and judges the moves rs274 made of the NC
// program (CheckNcMotion's `moves`). It shares nothing with the engine:
// distances to the drawn walls are measured in closed form, and the region
// where the tool's centre may stand, the floor it can reach and the floor
// the program swept come from the polygon clipping library.
//
// At a depth z the region of tool centres is the pocket's inside offset
// inwards by radius + wall stock, less each island that stands above z
// (its top, the OMIT Z, higher than z) grown by radius + island stock. The
// reachable floor is that region grown back by the radius.
//
// Verdicts:
//   GOUGE       a point of a feed move below the part's top nearer a drawn
//               wall than radius + wall stock, or nearer an island standing
//               there than radius + island stock: beyond 0.002 at the ends
//               of a move, and inside a straight move beyond 0.002 plus the
//               dip of a chord of the circle it steps round (at most the
//               engine's chord tolerance, 0.01);
//   WRONG-SIDE  a point of a feed move below the top outside the pocket or
//               inside an island standing there;
//   LEFT        a piece of the reachable floor at a depth that no feed move
//               at that depth or deeper swept with the tool's disc, once
//               the cusps a pass line's end leaves at the asked step-over
//               are allowed for (an opening by the cusp's height): its
//               area in mm² and a point inside it. `roomEntered` tells
//               whether the tool came down at that depth in the room of the
//               region the piece lies in: a room behind a neck narrower
//               than the tool that the program never enters is left whole,
//               which the run must name;
//   RAPID-LOW   a rapid that goes below the part's top where no feed move
//               at that level or deeper has been before it (within 0.01).
// Floor the tool cannot reach at all (corners tighter than the tool,
// slots narrower than it, the stock) is no finding.
//
// Feed moves are sampled every 0.05 mm (arcs along their arc). Every
// distance lookup goes through a grid of buckets, so a pocket of thousands
// of elements is checked in time linear in its size and the program's
// length (the floor's areas in the clipping library's n log n).
//
//   testsupport::PocketCut cut;
//   cut.pocket = {...};  cut.islands = {{{...}, 0.0}};
//   cut.toolRadius = 5;  cut.stepOver = 4;  cut.depths = {-5};
//   const PocketCheckResult r = CheckPocketCut(cut, motion.moves);
//   EXPECT_TRUE(r.findings.empty()) << r.Describe();
#include <array>
#include <string>
#include <vector>

#include "tests/kelto_qup/support/contour_check.h"
#include "tests/kelto_qup/support/rs274.h"

namespace testsupport {

// An island: a closed contour, either way round, whose material stands up
// to `top` (the Z the tool may pass over it at).
struct PocketIsland {
  std::vector<DrawnElement> contour;
  double top = 0.0;
};

struct PocketCut {
  std::vector<DrawnElement> pocket;  // closed, either way round: the tool clears its inside
  // Further pockets cleared by the same program (apart from each other and
  // from `pocket`): the region of tool centres has a part in each, and a
  // feed move from one to another below the top goes through the wall.
  std::vector<std::vector<DrawnElement>> morePockets;
  std::vector<PocketIsland> islands;
  double toolRadius = 5.0;
  double wallStock = 0.0;    // the tool's centre keeps radius + this off the pocket's wall
  double islandStock = 0.0;  // and radius + this off every island
  double stepOver = 4.0;     // as asked: the cusps it leaves are no LEFT
  double partTop = 0.0;      // Z of the part's top: below it a feed move is in material
  std::vector<double> depths;  // the levels the floor must be cleared at
  // A cut round the walls (a contour, not an area cut): of the reachable
  // floor only the band the tool's disc sweeps going round each room of the
  // region must be cleared, the width of the tool in from the wall.
  bool wallOnly = false;
};

enum class PocketVerdict { kGouge, kWrongSide, kLeft, kRapidLow };
// "GOUGE", "WRONG-SIDE", "LEFT", "RAPID-LOW".
const char* PocketVerdictName(PocketVerdict verdict);

struct PocketFinding {
  PocketVerdict verdict = PocketVerdict::kGouge;
  int line = 0;                      // NC line of the move; 0 for floor left
  double x = 0.0, y = 0.0, z = 0.0;  // the worst point, or a point inside the floor left
  // How far into the keep-out (GOUGE), beyond the wall or into the island
  // (WRONG-SIDE), the area left in mm² (LEFT), how far below the top
  // (RAPID-LOW).
  double amount = 0.0;
  bool roomEntered = true;  // LEFT: the program came down in that room
};

struct PocketCheckResult {
  std::vector<PocketFinding> findings;
  bool Has(PocketVerdict verdict) const;
  // The verdicts found, each once, in the order of the enum.
  std::vector<PocketVerdict> Verdicts() const;
  // One line per finding, the worst first within each verdict, at most
  // `limit` lines per verdict.
  std::string Describe(std::size_t limit = 8) const;
};

// Judges the moves of one program. Throws std::invalid_argument for a
// pocket or island that is no closed contour of lines and arcs.
PocketCheckResult CheckPocketCut(const PocketCut& cut, const std::vector<CanonMove>& moves);

// The region of tool centres at depth z, polygonised: each room (a part
// the region falls into where a neck is narrower than the tool) with its
// area (mm²) and a point inside it.
struct CentreRoom {
  double area = 0.0;
  std::array<double, 2> inside{};
};
std::vector<CentreRoom> CentreRooms(const PocketCut& cut, double z);
// The area of the reachable floor at depth z (mm²).
double ReachableFloorArea(const PocketCut& cut, double z);

}  // namespace testsupport
