#include "tests/kelto_dorn/camdata/pocket_corpus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/camdata_state.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/omit_rules.h"
#include "kelto_dorn/machining/repeat_rules.h"
#include "kelto_dorn/machining/transform_rules.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/text.h"
#include "tests/kelto_qup/support/handover_builder.h"
#include "tests/kelto_qup/support/rs274.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace dorn::test {

namespace {

namespace fs = std::filesystem;
using testsupport::DrawnArc;
using testsupport::DrawnElement;
using testsupport::DrawnLine;

constexpr std::int32_t kPocketKey = 611;
constexpr std::int32_t kFirstIslandKey = 612;
constexpr std::int32_t kFirstMorePocketKey = 651;  // a compound's further members
constexpr double kDepth = -5.0;  // one pass; the part's top is Z 0
// The area cut's repeat in Z: the reference Z and, relative to it, the
// first pass, the cut per pass and the last pass.
constexpr double kRepeatReference = -6.0;
constexpr double kRepeatStart = 4.0, kRepeatCut = 2.0, kRepeatEnd = 0.0;
// The area cut's own feed (送り[Ｆ]) for the pieces between pass lines.
constexpr double kPickFeed = 300.0;
// The message the run names floor it leaves with, and its place.
constexpr char kFloorLeftMark[] = "削られていません";

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

std::string ElementFixture(const DrawnElement& e) {
  if (e.radius == 0.0) {
    return "DrawnLine(" + Number(e.x0) + ", " + Number(e.y0) + ", " + Number(e.x1) + ", " + Number(e.y1) + ")";
  }
  return "DrawnArc(" + Number(e.x0) + ", " + Number(e.y0) + ", " + Number(e.x1) + ", " + Number(e.y1) + ", " +
         Number(e.cx) + ", " + Number(e.cy) + ", " + Number(e.radius) + ")";
}

std::string ContourFixture(const Contour& c, const std::string& indent) {
  std::string out = "{";
  for (std::size_t i = 0; i < c.size(); ++i) out += (i ? ",\n" + indent + " " : "") + ElementFixture(c[i]);
  return out + "}";
}

Contour Polyline(const std::vector<std::array<double, 2>>& points) {
  Contour c;
  for (std::size_t i = 1; i < points.size(); ++i) {
    c.push_back(DrawnLine(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1]));
  }
  return c;
}
Contour Reversed(const Contour& c) {
  Contour out;
  for (auto it = c.rbegin(); it != c.rend(); ++it) out.push_back({it->x1, it->y1, it->x0, it->y0, -it->radius, it->cx, it->cy});
  return out;
}
// A circle of two arcs about (cx, cy), counter-clockwise from its point on +X.
Contour Circle(double cx, double cy, double r) {
  return {DrawnArc(cx + r, cy, cx - r, cy, cx, cy, r), DrawnArc(cx - r, cy, cx + r, cy, cx, cy, r)};
}

// A star of `points` tips on a circle of `outer`, its notches on one of
// `inner`, counter-clockwise from its tip on +X, each tip rounded by `tip`.
Contour Star(int points, double outer, double inner, double tip) {
  const double kPi = 3.14159265358979323846;
  std::vector<std::array<double, 2>> p;
  for (int i = 0; i < 2 * points; ++i) {
    const double r = i % 2 == 0 ? outer : inner, a = kPi * i / points;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  Contour c;
  const std::size_t n = p.size();
  std::array<double, 2> from{};
  for (std::size_t i = 0; i <= n; ++i) {
    const std::array<double, 2> b = p[i % n], a = p[(i + n - 1) % n], next = p[(i + 1) % n];
    if (i % 2 == 1) {
      if (i > 0) c.push_back(DrawnLine(from[0], from[1], b[0], b[1]));
      from = b;
      continue;
    }
    // A tip: the arc tangent to both sides, `tip` from them.
    const double ux = (b[0] - a[0]) / std::hypot(b[0] - a[0], b[1] - a[1]), uy = (b[1] - a[1]) / std::hypot(b[0] - a[0], b[1] - a[1]);
    const double vx = (next[0] - b[0]) / std::hypot(next[0] - b[0], next[1] - b[1]),
                 vy = (next[1] - b[1]) / std::hypot(next[0] - b[0], next[1] - b[1]);
    const double turn = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    const double t = tip * std::tan(turn / 2.0);
    const std::array<double, 2> in{b[0] - t * ux, b[1] - t * uy}, out{b[0] + t * vx, b[1] + t * vy};
    const std::array<double, 2> centre{in[0] - tip * uy, in[1] + tip * ux};
    if (i > 0) c.push_back(DrawnLine(from[0], from[1], in[0], in[1]));
    if (i < n) c.push_back(DrawnArc(in[0], in[1], out[0], out[1], centre[0], centre[1], tip));
    from = out;
    if (i == n) {
      // The first arc begins where the last line ends.
      c.back().x1 = c.front().x0;
      c.back().y1 = c.front().y0;
    }
  }
  return c;
}

// Whether a closed contour runs clockwise (its area, arcs included, taken
// from points along it).
bool Clockwise(const Contour& c) {
  double twice = 0.0;
  std::array<double, 2> prev{};
  bool first = true;
  for (const DrawnElement& e : c) {
    for (int i = 0; i < 16; ++i) {
      const testsupport::DrawnPoint p = testsupport::PointAlong(e, i / 16.0);
      if (!first) twice += prev[0] * p.y - p.x * prev[1];
      prev = {p.x, p.y};
      first = false;
    }
  }
  const testsupport::DrawnPoint p = testsupport::PointAlong(c.front(), 0.0);
  twice += prev[0] * p.y - p.x * prev[1];
  return twice < 0.0;
}

// ---- the named jobs

std::vector<PocketJob> MakeCorpus() {
  std::vector<PocketJob> jobs;
  const Contour rectangle = Polyline({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}});
  // A circle island in the middle of a rectangle, drawn each way round, and
  // a square island each way round: kept out of at every pass line.
  for (const bool clockwise : {false, true}) {
    const std::string way = clockwise ? "cw" : "ccw";
    const Contour circle = Circle(50, 30, 12);
    jobs.push_back({.name = "island-circle-" + way,
                    .pocket = rectangle,
                    .islands = {{clockwise ? Reversed(circle) : circle, 0.0}},
                    .cutIn = {0, 0}});
    const Contour square = Polyline({{38, 18}, {62, 18}, {62, 42}, {38, 42}, {38, 18}});
    jobs.push_back({.name = "island-square-" + way,
                    .pocket = rectangle,
                    .islands = {{clockwise ? Reversed(square) : square, 0.0}},
                    .cutIn = {0, 0}});
  }
  // Two 50 x 50 rooms joined by a neck 16 wide whose sides' paths (Y 25
  // and 31) lie along the pass lines from Y 5 four apart (Y 25) and between
  // them; an L whose inner wall's path (Y 45) a line runs along.
  jobs.push_back({.name = "rooms-neck-side-on-a-line",
                  .pocket = Polyline({{0, 0}, {50, 0}, {50, 20}, {70, 20}, {70, 0}, {120, 0}, {120, 50}, {70, 50},
                                      {70, 36}, {50, 36}, {50, 50}, {0, 50}, {0, 0}}),
                  .cutIn = {0, 0}});
  jobs.push_back({.name = "l-inner-wall-on-a-line",
                  .pocket = Polyline({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}, {0, 0}}),
                  .cutIn = {0, 0}});
  // An island 8 from the wall, nearer than the Ø10 tool is wide: the
  // region between them closed.
  jobs.push_back({.name = "island-8-from-the-wall",
                  .pocket = rectangle,
                  .islands = {{Polyline({{8, 20}, {38, 20}, {38, 40}, {8, 40}, {8, 20}}), 0.0}},
                  .cutIn = {0, 0}});
  // A D (a half circle R40 over its diameter) and a five-pointed star with
  // R3 tips: the last move at depth must end at the corner of the offset.
  jobs.push_back({.name = "d-half-circle", .pocket = {DrawnLine(-40, 0, 40, 0), DrawnArc(40, 0, -40, 0, 0, 0, 40)},
                  .cutIn = {0, 0}});
  // A rectangle entered in the middle of its bottom side; the same drawn
  // clockwise with the step-over negative (the lines still advance into
  // it); a circle of two arcs and an obround entered where an arc ends.
  jobs.push_back({.name = "rectangle-mid-side", .pocket = rectangle, .cutIn = {50, 0}});
  jobs.push_back({.name = "rectangle-clockwise", .pocket = Reversed(rectangle), .stepOver = -4.0, .cutIn = {50, 0}});
  jobs.push_back({.name = "circle-two-arcs", .pocket = Circle(0, 0, 30), .cutIn = {30, 0}});
  jobs.push_back({.name = "obround-at-an-arc-end",
                  .pocket = {DrawnLine(0, -15, 60, -15), DrawnArc(60, -15, 60, 15, 60, 0, 15), DrawnLine(60, 15, 0, 15),
                             DrawnArc(0, 15, 0, -15, 0, 0, 15)},
                  .cutIn = {60, 15}});
  // Two islands side by side, the pick between pass lines passing between
  // them.
  jobs.push_back({.name = "two-islands-apart",
                  .pocket = Polyline({{0, 0}, {120, 0}, {120, 70}, {0, 70}, {0, 0}}),
                  .islands = {{Circle(40, 35, 10), 0.0}, {Polyline({{70, 20}, {95, 20}, {95, 50}, {70, 50}, {70, 20}}), 0.0}},
                  .cutIn = {0, 0}});
  jobs.push_back({.name = "star-r3-tips", .pocket = Star(5, 50, 28, 3.0), .cutIn = {0, 0}});
  // A small turned square island with R0.63 corners, its points stored to
  // the millionth (each arc's ends about a millionth off its circle), kept
  // 1 more than the tool's radius: grown by that 1 before the region is
  // worked out, the arcs' rounding must not make the island unusable.
  jobs.push_back({.name = "island-small-fillets-grown-by-its-stock",
                  .pocket = {DrawnArc(-15.680747, 2.930728, -15.680747, 2.930728, 0, 0, 15.95227248)},
                  .islands = {{{DrawnLine(-0.960689, -4.271994, 3.264556, -6.312629),
                                DrawnArc(3.264556, -6.312629, 3.559194, -7.157703, 2.989339, -6.882484, -0.6328354884),
                                DrawnLine(3.559194, -7.157703, 1.518559, -11.382948),
                                DrawnArc(1.518559, -11.382948, 0.673485, -11.677586, 0.948704, -11.107731, -0.6328354884),
                                DrawnLine(0.673485, -11.677586, -3.55176, -9.636951),
                                DrawnArc(-3.55176, -9.636951, -3.846398, -8.791877, -3.276543, -9.067096, -0.6328354884),
                                DrawnLine(-3.846398, -8.791877, -1.805763, -4.566632),
                                DrawnArc(-1.805763, -4.566632, -0.960689, -4.271994, -1.235908, -4.841849, -0.6328354884)},
                               0.0}},
                  .stepOver = 3.695,
                  .cutIn = {-6.56178, 2.47555},
                  .islandStock = 1.0});
  // A turned four-sided pocket with a circle island whose grown circle
  // meets the offset of the pocket's upper side right where the tool comes
  // down: the pass line through that corner of the region runs into the
  // grown circle and leaves it beyond, and must be cut from there only.
  jobs.push_back({.name = "pass-line-through-a-corner-of-island-and-side",
                  .pocket = {DrawnLine(-51.452441, -66.68192, -67.703672, -29.971742),
                             DrawnLine(-67.703672, -29.971742, 0, 0),
                             DrawnLine(0, 0, 16.251231, -36.710177),
                             DrawnLine(16.251231, -36.710177, -51.452441, -66.68192)},
                  .islands = {{{DrawnArc(-26.408086, -22.595921, -26.408086, -22.595921, -29.758295, -23.211672, 3.406325537)}, 0.0},
                              {{DrawnArc(-45.535369, -31.930061, -45.535369, -31.930061, -48.060345, -37.703656, 6.301578648)}, 0.0}},
                  .stepOver = -3.237,
                  .cutIn = {-33.851836, -14.985871}});
  // An L whose right side the pass line through the cut-in runs along, a
  // circle island's grown circle biting into that side: the line touches
  // the bite's arc at its two ends and must not be cut between them.
  jobs.push_back({.name = "island-biting-into-a-side-a-pass-line-runs-along",
                  .pocket = {DrawnLine(140.472454, 21.885579, 132.144334, 102.624202),
                             DrawnLine(132.144334, 102.624202, 21.403522, 91.201382),
                             DrawnLine(21.403522, 91.201382, 24.887281, 57.427379),
                             DrawnLine(24.887281, 57.427379, 83.60578, 63.484142),
                             DrawnLine(83.60578, 63.484142, 88.45014, 16.519522),
                             DrawnLine(88.45014, 16.519522, 140.472454, 21.885579)},
                  .islands = {{{DrawnArc(130.88614, 66.407515, 130.88614, 66.407515, 118.546866, 65.384512, -12.38160869)}, 0}},
                  .toolDiameter = 12,
                  .stepOver = 5.675,
                  .cutIn = {132.144334, 102.624202}});
  // Two rooms joined by a neck narrower than the tool, cut in depth passes
  // (a repeat in Z), the cut-in point in one room and the pocket's first
  // element beginning in the other. Every pass comes down where the first
  // one did, in the cut-in's room, and names the other; the later passes
  // came down at the first element instead, in the other room, so the two
  // rooms were each cut at some depths only, and the floor over an island
  // standing below the first pass was left in a room that pass never named.
  jobs.push_back({.name = "rooms-behind-a-narrow-neck-depth-passes-island-below-the-first",
                  .pocket = {DrawnLine(166.903161, -36.476436, 166.903161, -60.38982),
                             DrawnLine(166.903161, -60.38982, 225.428683, -60.38982),
                             DrawnLine(225.428683, -60.38982, 225.428683, -8.619595),
                             DrawnLine(225.428683, -8.619595, 166.903161, -8.619595),
                             DrawnLine(166.903161, -8.619595, 166.903161, -28.026171),
                             DrawnLine(166.903161, -28.026171, 159.495916, -28.026171),
                             DrawnLine(159.495916, -28.026171, 159.495916, -22.031173),
                             DrawnLine(159.495916, -22.031173, 107.792683, -22.031173),
                             DrawnLine(107.792683, -22.031173, 107.792683, -72.732196),
                             DrawnLine(107.792683, -72.732196, 159.495916, -72.732196),
                             DrawnLine(159.495916, -72.732196, 159.495916, -36.476436),
                             DrawnLine(159.495916, -36.476436, 166.903161, -36.476436)},
                  .islands = {{{DrawnArc(178.018538, -22.238745, 183.10209, -16.093035, 180.560314, -19.16589, 3.987864589),
                                DrawnArc(183.10209, -16.093035, 178.018538, -22.238745, 180.560314, -19.16589, 3.987864589)},
                               -3}},
                  .toolDiameter = 12,
                  .stepOver = 7.369,
                  .cutIn = {159.495916, -72.732196},
                  .passes = PocketPasses::kZRepeat});
  // The same with the cut-in point at the neck's mouth, drawn clockwise,
  // an island in each room and one standing below the first pass.
  jobs.push_back({.name = "rooms-behind-a-narrow-neck-depth-passes-cut-in-at-the-neck",
                  .pocket = {DrawnLine(-91.325767, -128.392863, -49.047531, -128.392863),
                             DrawnLine(-49.047531, -128.392863, -49.047531, -186.96768),
                             DrawnLine(-49.047531, -186.96768, -91.325767, -186.96768),
                             DrawnLine(-91.325767, -186.96768, -91.325767, -172.818768),
                             DrawnLine(-91.325767, -172.818768, -104.915322, -172.818768),
                             DrawnLine(-104.915322, -172.818768, -104.915322, -185.993786),
                             DrawnLine(-104.915322, -185.993786, -139.080456, -185.993786),
                             DrawnLine(-139.080456, -185.993786, -139.080456, -152.116427),
                             DrawnLine(-139.080456, -152.116427, -104.915322, -152.116427),
                             DrawnLine(-104.915322, -152.116427, -104.915322, -167.728707),
                             DrawnLine(-104.915322, -167.728707, -91.325767, -167.728707),
                             DrawnLine(-91.325767, -167.728707, -91.325767, -128.392863)},
                  .islands = {{{DrawnLine(-111.408059, -163.239096, -115.811645, -159.54205),
                                DrawnLine(-115.811645, -159.54205, -113.190647, -156.420154),
                                DrawnLine(-113.190647, -156.420154, -108.787061, -160.1172),
                                DrawnLine(-108.787061, -160.1172, -111.408059, -163.239096)},
                               0},
                              {{DrawnArc(-77.489241, -174.203373, -77.489241, -174.203373, -76.713456, -166.248294, -7.992817703)}, 0},
                              {{DrawnLine(-60.314207, -147.733967, -64.753178, -150.53446),
                                DrawnLine(-64.753178, -150.53446, -64.95899, -145.289952),
                                DrawnLine(-64.95899, -145.289952, -60.314207, -147.733967)},
                               -3}},
                  .toolDiameter = 6,
                  .stepOver = -3.078,
                  .cutIn = {-104.915322, -167.728707},
                  .passes = PocketPasses::kZRepeat});
  // Area cuts written away from where they are drawn: moved by the
  // definition's MOVE (a shift, a turn about a point) or turned about Z by
  // its rotation list, each measured against its walls as placed.
  const struct {
    const char* name;
    const char* base;
    PocketPlacement placed;
    PocketPasses passes;
  } placements[] = {
      {"two-islands-apart-shifted-by-a-move", "two-islands-apart", {PocketPlaced::kMoveShift, 150, -80, 0},
       PocketPasses::kOne},
      {"star-r3-tips-turned-by-a-move", "star-r3-tips", {PocketPlaced::kMoveTurn, 10, 20, 37}, PocketPasses::kOne},
      {"island-circle-cw-turned-about-z", "island-circle-cw", {PocketPlaced::kTurnAboutZ, 50, 30, 120},
       PocketPasses::kZRepeat},
      {"l-inner-wall-on-a-line-shifted-in-depth-passes", "l-inner-wall-on-a-line",
       {PocketPlaced::kMoveShift, -40, 25, 0}, PocketPasses::kZRepeat},
  };
  for (const auto& p : placements) {
    const auto base = std::find_if(jobs.begin(), jobs.end(), [&](const PocketJob& j) { return j.name == p.base; });
    if (base == jobs.end()) throw std::logic_error(std::string("no pocket job ") + p.base);
    PocketJob job = *base;
    job.name = p.name;
    job.placed = p.placed;
    job.passes = p.passes;
    jobs.push_back(job);
  }
  // 2.5-axis definitions: the pocket as the traverse curve with a vertical
  // section; and a compound list of a rectangle, a circle of two arcs and
  // an L, cut one after another.
  jobs.push_back({.name = "axis25-rectangle",
                  .pocket = rectangle,
                  .cutIn = {0, 0},
                  .definition = PocketDefinition::kAxis25});
  for (const bool clockwise : {false, true}) {
    const Contour circle = {DrawnArc(32.519502, -27.947174, 32.519502, -27.947174, 0, 0, 42.8784626)};
    jobs.push_back({.name = std::string("axis25-one-arc-circle-entered-from-its-centre-") + (clockwise ? "cw" : "ccw"),
                    .pocket = clockwise ? Reversed(circle) : circle,
                    .toolDiameter = 12,
                    .cutIn = {0, 0},
                    .definition = PocketDefinition::kAxis25});
  }
  // Two rooms joined by a neck 9.2 wide under Ø16, cut round their walls
  // from inside the right-hand room, drawn either way round (the section
  // on the left or on the right of the curve).
  for (const bool clockwise : {false, true}) {
    const Contour rooms = Polyline({{295.518997, 125.339387}, {247.003066, 125.339387}, {247.003066, 112.842183},
                                    {233.186806, 112.842183}, {233.186806, 125.534239}, {184.796893, 125.534239},
                                    {184.796893, 91.513674}, {233.186806, 91.513674}, {233.186806, 103.636807},
                                    {247.003066, 103.636807}, {247.003066, 81.331552}, {295.518997, 81.331552},
                                    {295.518997, 125.339387}});
    jobs.push_back({.name = std::string("axis25-rooms-behind-a-narrow-neck-") + (clockwise ? "cw" : "ccw"),
                    .pocket = clockwise ? Reversed(rooms) : rooms,
                    .toolDiameter = 16,
                    .cutIn = {270, 103},
                    .definition = PocketDefinition::kAxis25});
    jobs.push_back({.name = std::string("axis25-rooms-behind-a-narrow-neck-entered-at-a-corner-") + (clockwise ? "cw" : "ccw"),
                    .pocket = clockwise ? Reversed(rooms) : rooms,
                    .toolDiameter = 16,
                    .cutIn = {295.518997, 125.339387},
                    .definition = PocketDefinition::kAxis25});
  }
  // A compound whose first member, a circle of one arc drawn clockwise, is
  // entered at its centre: it must be cut all round, back to where the
  // tool came onto it, before the next member.
  jobs.push_back({.name = "compound-closed-first-member-entered-inside",
                  .pocket = {DrawnArc(32.519502, -27.947174, 32.519502, -27.947174, 0, 0, -42.8784626)},
                  .toolDiameter = 12,
                  .cutIn = {0, 0},
                  .wallStock = 0.5,
                  .definition = PocketDefinition::kCompound,
                  .morePockets = {{DrawnArc(59.486416, -16.881743, 101.217304, 34.004217, 80.35186, 8.561237, 32.90458907),
                                   DrawnLine(101.217304, 34.004217, 59.486416, -16.881743)}}});
  jobs.push_back({.name = "compound-rectangle-circle-l",
                  .pocket = rectangle,
                  .cutIn = {0, 0},
                  .definition = PocketDefinition::kCompound,
                  .morePockets = {Circle(150, 30, 25),
                                  Polyline({{200, 0}, {260, 0}, {260, 30}, {230, 30}, {230, 60}, {200, 60}, {200, 0}})}});
  // A compound whose second member, two rooms joined by a neck narrower than
  // the tool, is entered on its first point, a room's corner just below the
  // neck's mouth: the tool comes down where the path nearest that corner
  // keeps clear, in that room.
  jobs.push_back(
      {.name = "compound-member-entered-at-a-room-corner-below-a-narrow-neck",
       .pocket = {DrawnArc(229.506263, -70.383965, 145.319989, -70.383965, 187.413126, -70.383965, 42.09313703),
                  DrawnLine(145.319989, -70.383965, 229.506263, -70.383965)},
       .toolDiameter = 12,
       .stepOver = 9.472,
       .cutIn = {187.41305, -49.33765},
       .wallStock = 0.5,
       .definition = PocketDefinition::kCompound,
       .morePockets = {{DrawnLine(293.458639, -51.946035, 342.390463, -51.946035),
                        DrawnLine(342.390463, -51.946035, 342.390463, -21.873915),
                        DrawnLine(342.390463, -21.873915, 293.458639, -21.873915),
                        DrawnLine(293.458639, -21.873915, 293.458639, -36.4728),
                        DrawnLine(293.458639, -36.4728, 286.806881, -36.4728),
                        DrawnLine(286.806881, -36.4728, 286.806881, -28.15686),
                        DrawnLine(286.806881, -28.15686, 245.233825, -28.15686),
                        DrawnLine(245.233825, -28.15686, 245.233825, -68.053731),
                        DrawnLine(245.233825, -68.053731, 286.806881, -68.053731),
                        DrawnLine(286.806881, -68.053731, 286.806881, -47.018608),
                        DrawnLine(286.806881, -47.018608, 293.458639, -47.018608),
                        DrawnLine(293.458639, -47.018608, 293.458639, -51.946035)}}});
  // A compound whose last member, two rooms joined by a neck narrower than
  // the tool, is entered on its first point, the corner where one room's
  // wall meets the neck: the tool comes down on that room's path and the
  // walk keeps to that room, at every depth of a Z repeat.
  jobs.push_back(
      {.name = "compound-member-entered-at-the-corner-of-a-narrow-necks-mouth",
       .pocket = {DrawnLine(22.658949, -44.805091, 14.143816, -47.2231),
                  DrawnLine(14.143816, -47.2231, 28.845717, -98.996537),
                  DrawnLine(28.845717, -98.996537, 67.837367, -87.924231),
                  DrawnLine(67.837367, -87.924231, 53.135467, -36.150793),
                  DrawnLine(53.135467, -36.150793, 38.513718, -40.302874),
                  DrawnLine(38.513718, -40.302874, 36.253914, -32.344868),
                  DrawnLine(36.253914, -32.344868, 47.783706, -29.070798),
                  DrawnLine(47.783706, -29.070798, 36.578976, 10.387189), DrawnLine(36.578976, 10.387189, 0, 0),
                  DrawnLine(0, 0, 11.20473, -39.457987), DrawnLine(11.20473, -39.457987, 20.399145, -36.847085),
                  DrawnLine(20.399145, -36.847085, 22.658949, -44.805091)},
       .toolDiameter = 16,
       .stepOver = 8.996,
       .cutIn = {31.114824, -44.30465},
       .passes = PocketPasses::kZRepeat,
       .definition = PocketDefinition::kCompound,
       .morePockets = {{DrawnArc(89.366752, -81.598909, 89.366752, -81.598909, 108.368204, -55.94841, 31.92183074)},
                       {DrawnLine(200.864948, -77.116418, 211.902837, -77.116418),
                        DrawnLine(211.902837, -77.116418, 211.902837, -79.406831),
                        DrawnLine(211.902837, -79.406831, 260.64409, -79.406831),
                        DrawnLine(260.64409, -79.406831, 260.64409, -37.06479),
                        DrawnLine(260.64409, -37.06479, 211.902837, -37.06479),
                        DrawnLine(211.902837, -37.06479, 211.902837, -66.647574),
                        DrawnLine(211.902837, -66.647574, 200.864948, -66.647574),
                        DrawnLine(200.864948, -66.647574, 200.864948, -63.696118),
                        DrawnLine(200.864948, -63.696118, 143.171439, -63.696118),
                        DrawnLine(143.171439, -63.696118, 143.171439, -93.9389),
                        DrawnLine(143.171439, -93.9389, 200.864948, -93.9389),
                        DrawnLine(200.864948, -93.9389, 200.864948, -77.116418)}}});
  // Two rooms joined by a neck 15.8 wide under Ø16, the contour's start in
  // the right-hand room, the tool come down in the left one: the right room
  // and the neck, round the start, are a recess the walk names, and the
  // walk begins on the left room's first side.
  jobs.push_back({.name = "axis25-rooms-behind-a-narrow-neck-across-the-contours-start",
                  .pocket = {DrawnLine(17.296564, -151.700745, 17.296564, -114.502787),
                             DrawnLine(17.296564, -114.502787, -36.017184, -114.502787),
                             DrawnLine(-36.017184, -114.502787, -36.017184, -123.656064),
                             DrawnLine(-36.017184, -123.656064, -39.978484, -123.656064),
                             DrawnLine(-39.978484, -123.656064, -39.978484, -120.270164),
                             DrawnLine(-39.978484, -120.270164, -98.611242, -120.270164),
                             DrawnLine(-98.611242, -120.270164, -98.611242, -157.796496),
                             DrawnLine(-98.611242, -157.796496, -39.978484, -157.796496),
                             DrawnLine(-39.978484, -157.796496, -39.978484, -139.490343),
                             DrawnLine(-39.978484, -139.490343, -36.017184, -139.490343),
                             DrawnLine(-36.017184, -139.490343, -36.017184, -151.700745),
                             DrawnLine(-36.017184, -151.700745, 17.296564, -151.700745)},
                  .toolDiameter = 16,
                  .stepOver = 8.813,
                  .cutIn = {-69.288005, -139.03335},
                  .definition = PocketDefinition::kAxis25});
  // A compound whose last member, a star whose notches are narrower than
  // the tool, is cut after hundreds of blocks: the notches named as recesses
  // must stay in the message list however far the blocks' echo rolls on.
  jobs.push_back(
      {.name = "compound-star-notches-named-after-a-long-program",
       .pocket = {DrawnLine(-27.503831, 35.429282, 69.923515, 111.062351),
                  DrawnLine(69.923515, 111.062351, 97.427347, 75.633069), DrawnLine(97.427347, 75.633069, 0, 0),
                  DrawnLine(0, 0, -27.503831, 35.429282)},
       .toolDiameter = 12,
       .stepOver = -8.002,
       .cutIn = {34.96175, 55.5312},
       .wallStock = 1,
       .definition = PocketDefinition::kCompound,
       .morePockets = {{DrawnArc(137.290079, 45.710232, 134.294981, 45.710232, 135.79253, 49.663601, -4.227502702),
                        DrawnLine(134.294981, 45.710232, 119.491061, 51.318006),
                        DrawnArc(119.491061, 51.318006, 117.513841, 50.176458, 118.968845, 49.939413, 1.474186853),
                        DrawnLine(117.513841, 50.176458, 114.968356, 34.552001),
                        DrawnArc(114.968356, 34.552001, 113.470807, 31.95817, 110.795864, 35.23177, -4.227502702),
                        DrawnLine(113.470807, 31.95817, 101.212373, 21.941486),
                        DrawnArc(101.212373, 21.941486, 101.212373, 19.65839, 102.145162, 20.799938, 1.474186853),
                        DrawnLine(101.212373, 19.65839, 113.470808, 9.641707),
                        DrawnArc(113.470808, 9.641707, 114.968358, 7.047875, 110.795865, 6.368107, -4.227502702),
                        DrawnLine(114.968358, 7.047875, 117.513842, -8.576582),
                        DrawnArc(117.513842, -8.576582, 119.491061, -9.718131, 118.968846, -8.339538, 1.474186853),
                        DrawnLine(119.491061, -9.718131, 134.294981, -4.110356),
                        DrawnArc(134.294981, -4.110356, 137.290079, -4.110356, 135.79253, -8.063725, -4.227502702),
                        DrawnLine(137.290079, -4.110356, 152.093999, -9.71813),
                        DrawnArc(152.093999, -9.71813, 154.071219, -8.576582, 152.616215, -8.339537, 1.474186853),
                        DrawnLine(154.071219, -8.576582, 156.616704, 7.047875),
                        DrawnArc(156.616704, 7.047875, 158.114253, 9.641706, 160.789196, 6.368106, -4.227502702),
                        DrawnLine(158.114253, 9.641706, 170.372687, 19.65839),
                        DrawnArc(170.372687, 19.65839, 170.372687, 21.941486, 169.439898, 20.799938, 1.474186853),
                        DrawnLine(170.372687, 21.941486, 158.114252, 31.958169),
                        DrawnArc(158.114252, 31.958169, 156.616702, 34.552001, 160.789195, 35.231769, -4.227502702),
                        DrawnLine(156.616702, 34.552001, 154.071218, 50.176458),
                        DrawnArc(154.071218, 50.176458, 152.093999, 51.318007, 152.616214, 49.939414, 1.474186853),
                        DrawnLine(152.093999, 51.318007, 137.290079, 45.710232)},
                       {DrawnArc(235.404734, 89.442965, 241.71456, 88.002788, 239.363842, 92.246285, 4.851096516),
                        DrawnLine(241.71456, 88.002788, 258.915681, 97.531482),
                        DrawnArc(258.915681, 97.531482, 264.724353, 92.899221, 260.863297, 94.015662, -4.019228152),
                        DrawnLine(264.724353, 92.899221, 259.262173, 74.009034),
                        DrawnArc(259.262173, 74.009034, 262.070309, 68.177878, 263.92236, 72.66152, 4.851096516),
                        DrawnLine(262.070309, 68.177878, 280.244866, 60.670544),
                        DrawnArc(280.244866, 60.670544, 280.244866, 53.240974, 278.710406, 56.955759, -4.019228152),
                        DrawnLine(280.244866, 53.240974, 262.070309, 45.73364),
                        DrawnArc(262.070309, 45.73364, 259.262172, 39.902484, 263.922359, 41.249998, 4.851096516),
                        DrawnLine(259.262172, 39.902484, 264.724353, 21.012297),
                        DrawnArc(264.724353, 21.012297, 258.915681, 16.380036, 260.863297, 19.895856, -4.019228152),
                        DrawnLine(258.915681, 16.380036, 241.71456, 25.90873),
                        DrawnArc(241.71456, 25.90873, 235.404734, 24.468553, 239.363842, 21.665233, 4.851096516),
                        DrawnLine(235.404734, 24.468553, 224.041405, 8.42021),
                        DrawnArc(224.041405, 8.42021, 216.79811, 10.073444, 220.761207, 10.742815, -4.019228152),
                        DrawnLine(216.79811, 10.073444, 213.523219, 29.462866),
                        DrawnArc(213.523219, 29.462866, 208.463132, 33.498151, 208.739871, 28.654954, 4.851096516),
                        DrawnLine(208.463132, 33.498151, 188.831112, 32.376381),
                        DrawnArc(188.831112, 32.376381, 185.607542, 39.070192, 188.601828, 36.389064, -4.019228152),
                        DrawnLine(185.607542, 39.070192, 198.724942, 53.719712),
                        DrawnArc(198.724942, 53.719712, 198.724942, 60.191806, 195.110923, 56.955759, 4.851096516),
                        DrawnLine(198.724942, 60.191806, 185.607542, 74.841326),
                        DrawnArc(185.607542, 74.841326, 188.831112, 81.535137, 188.601828, 77.522454, -4.019228152),
                        DrawnLine(188.831112, 81.535137, 208.463132, 80.413367),
                        DrawnArc(208.463132, 80.413367, 213.52322, 84.448652, 208.739872, 85.256564, 4.851096516),
                        DrawnLine(213.52322, 84.448652, 216.79811, 103.838074),
                        DrawnArc(216.79811, 103.838074, 224.041405, 105.491308, 220.761207, 103.168703, -4.019228152),
                        DrawnLine(224.041405, 105.491308, 235.404734, 89.442965)}}});
  std::sort(jobs.begin(), jobs.end(), [](const PocketJob& a, const PocketJob& b) { return a.name < b.name; });
  return jobs;
}

// Every "X.. Y.." the lines name.
std::vector<std::array<double, 2>> NamedPoints(const std::vector<std::string>& lines) {
  static const std::regex kPoint(R"(X(-?[0-9.]+) *Y(-?[0-9.]+))");
  std::vector<std::array<double, 2>> points;
  for (const std::string& line : lines) {
    if (line.find(kFloorLeftMark) == std::string::npos) continue;
    for (std::sregex_iterator it(line.begin(), line.end(), kPoint), end; it != end; ++it) {
      points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    }
  }
  return points;
}

// The walls the run names as a recess the tool cannot come into ("口が工具
// より狭い凹み：輪郭 No.N の a 番目から b 番目の要素は加工されません"): the
// elements a to b (counted from 1 in the curve as drawn, round its start
// where a > b) of the curve numbered N, of `curves` by key.
Contour NamedRecessWalls(const std::vector<std::string>& lines, const std::vector<std::pair<std::int32_t, Contour>>& curves) {
  static const std::regex kRecess("口が工具より狭い凹み：輪郭 No\\.([0-9]+) の ([0-9]+) 番目(から ([0-9]+) 番目)?の要素");
  Contour walls;
  for (const std::string& line : lines) {
    std::smatch m;
    if (!std::regex_search(line, m, kRecess)) continue;
    const std::int32_t number = std::stoi(m[1]);
    const auto curve = std::find_if(curves.begin(), curves.end(), [&](const auto& c) { return c.first == number; });
    if (curve == curves.end() || curve->second.empty()) continue;
    const Contour& c = curve->second;
    const std::size_t n = c.size();
    const std::size_t from = static_cast<std::size_t>(std::stoi(m[2])) - 1;
    const std::size_t to = m[4].matched ? static_cast<std::size_t>(std::stoi(m[4])) - 1 : from;
    if (from >= n || to >= n) continue;
    for (std::size_t i = from;; i = (i + 1) % n) {
      walls.push_back(c[i]);
      if (i == to) break;
    }
  }
  return walls;
}

}  // namespace

std::vector<double> PocketDepths(const PocketJob& job) {
  if (job.passes == PocketPasses::kOne) return {kDepth};
  std::vector<double> depths;
  for (double z = kRepeatReference + kRepeatStart; z >= kRepeatReference + kRepeatEnd - 1e-9; z -= kRepeatCut) {
    depths.push_back(z);
  }
  return depths;
}

namespace {

// A contour where the job's placement writes it.
Contour PlacedContour(const PocketPlacement& placed, const Contour& contour) {
  if (placed.how == PocketPlaced::kAsDrawn) return contour;
  const double kPi = 3.14159265358979323846;
  const bool shift = placed.how == PocketPlaced::kMoveShift;
  const double a = shift ? 0.0 : placed.degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  const auto place = [&](double& x, double& y) {
    if (shift) {
      x += placed.x, y += placed.y;
      return;
    }
    const double dx = x - placed.x, dy = y - placed.y;
    x = placed.x + c * dx - s * dy;
    y = placed.y + s * dx + c * dy;
  };
  Contour out = contour;
  for (DrawnElement& e : out) {
    place(e.x0, e.y0);
    place(e.x1, e.y1);
    if (e.radius != 0.0) place(e.cx, e.cy);
  }
  return out;
}

}  // namespace

testsupport::PocketCut PocketCutOf(const PocketJob& job) {
  testsupport::PocketCut cut;
  cut.pocket = PlacedContour(job.placed, job.pocket);
  for (const Contour& more : job.morePockets) cut.morePockets.push_back(PlacedContour(job.placed, more));
  for (const PocketIslandJob& island : job.islands) {
    cut.islands.push_back({PlacedContour(job.placed, island.contour), island.top});
  }
  cut.toolRadius = job.toolDiameter / 2.0;
  cut.wallStock = job.wallStock;
  cut.islandStock = job.islandStock;
  cut.stepOver = job.stepOver;
  cut.depths = PocketDepths(job);
  cut.wallOnly = job.definition != PocketDefinition::kPlaneContour;
  return cut;
}

std::string PocketJobFixture(const PocketJob& job) {
  std::ostringstream out;
  out << "    // " << job.name << "\n    {.name = \"" << job.name << "\",\n     .pocket = "
      << ContourFixture(job.pocket, "                ");
  if (!job.islands.empty()) {
    out << ",\n     .islands = {";
    for (std::size_t i = 0; i < job.islands.size(); ++i) {
      out << (i ? ",\n                 " : "") << "{" << ContourFixture(job.islands[i].contour, "                   ")
          << ", " << Number(job.islands[i].top) << "}";
    }
    out << "}";
  }
  out << ",\n     .toolDiameter = " << Number(job.toolDiameter) << ", .stepOver = " << Number(job.stepOver)
      << ", .cutIn = {" << Number(job.cutIn[0]) << ", " << Number(job.cutIn[1]) << "}";
  if (job.wallStock != 0.0) out << ", .wallStock = " << Number(job.wallStock);
  if (job.islandStock != 0.0) out << ", .islandStock = " << Number(job.islandStock);
  if (job.passes == PocketPasses::kZRepeat) out << ", .passes = PocketPasses::kZRepeat";
  if (job.mustRefuse) out << ", .mustRefuse = true";
  if (job.placed.how != PocketPlaced::kAsDrawn) {
    static const char* const kHow[] = {"kAsDrawn", "kMoveShift", "kMoveTurn", "kTurnAboutZ"};
    out << ",\n     .placed = {PocketPlaced::" << kHow[static_cast<int>(job.placed.how)] << ", " << Number(job.placed.x)
        << ", " << Number(job.placed.y) << ", " << Number(job.placed.degrees) << "}";
  }
  if (job.definition != PocketDefinition::kPlaneContour) {
    out << ",\n     .definition = PocketDefinition::"
        << (job.definition == PocketDefinition::kAxis25 ? "kAxis25" : "kCompound");
  }
  if (!job.morePockets.empty()) {
    out << ",\n     .morePockets = {";
    for (std::size_t i = 0; i < job.morePockets.size(); ++i) {
      out << (i ? ",\n                     " : "") << ContourFixture(job.morePockets[i], "                      ");
    }
    out << "}";
  }
  out << "},\n";
  return out.str();
}

const std::vector<PocketJob>& PocketCorpus() {
  static const std::vector<PocketJob> corpus = MakeCorpus();
  return corpus;
}

const PocketJob& NamedPocketJob(const std::string& name) {
  for (const PocketJob& job : PocketCorpus()) {
    if (job.name == name) return job;
  }
  throw std::invalid_argument("no pocket job " + name);
}

fs::path PocketKnownFailuresTable() { return testsupport::FixturePath("pocket_known_failures.txt"); }

// ---- the road

void PocketCorpusTest::SetUp() {
  CamDataTest::SetUp();
  g_postTable = testsupport::HandoverBuilder::DecimalPointPosts();
  ASSERT_TRUE(WriteDornPostTable().ok());
  fs::create_directories(home() / "UNIT" / "PGM" / "DAT");
}

std::string PocketCorpusTest::Program() const {
  return testsupport::ReadFileBytes(home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC");
}

void PocketCorpusTest::AddCurve(std::int32_t key, const Contour& contour) {
  CurveRecord curve;
  curve.key = key;
  curve.first = GetFigureCount(kTableCurves);
  g_figureTableSelector = kTableCurves;
  for (const DrawnElement& e : contour) {
    ClearCurrentFigure();
    g_curFigure.start = {e.x0, e.y0};
    g_curFigure.end = {e.x1, e.y1};
    if (e.radius == 0.0) {
      g_curFigure.kind = kKindLine;
      const double l = std::hypot(e.x1 - e.x0, e.y1 - e.y0);
      g_curFigure.dir = {(e.x1 - e.x0) / l, (e.y1 - e.y0) / l};
    } else {
      g_curFigure.kind = kKindArc;
      g_curFigure.centre = {e.cx, e.cy};
      g_curFigure.radius = e.radius;
    }
    ASSERT_TRUE(AppendFigure(0));
  }
  curve.end = GetFigureCount(kTableCurves);
  platform::SetFieldText(curve.name, key == kPocketKey ? "POCKET" : "ISLAND");
  g_curveTable[static_cast<std::size_t>(g_curveCount++)] = curve;
  g_figureTableSelector = 0;
}

// A plane contour whose one step is an area cut, as the area cutting
// dialog leaves it: the step-over, the offset (stock), the pick feed, and
// for a repeat in Z the second repeat block; the OMIT rows of the islands
// with their Z and the OMIT contour stock; the tool at 500 mm/min.
MachiningDefinition PocketCorpusTest::Definition(const PocketJob& job) const {
  MachiningDefinition d = MakePlaneContour(kPocketKey);
  if (job.definition != PocketDefinition::kPlaneContour) {
    d.kind = static_cast<std::int32_t>(MachiningKind::TwoAndHalfAxis);
    d.general16[4] = 1;  // OFFSET断面: the section is kept the tool's shape off
    // The side the section stands on: a pocket drawn clockwise has its
    // inside on the right (RIGT).
    constexpr std::int32_t kRightSide = 15;
    d.curves[0].side = Clockwise(job.pocket) ? kRightSide : 0;
    if (job.definition == PocketDefinition::kCompound) {
      d.curves[0].type = 2;
      for (std::size_t i = 0; i < job.morePockets.size(); ++i) {
        d.curves[i + 1] = CurveListItem{2, kFirstMorePocketKey + static_cast<std::int32_t>(i), 0, 0, 0,
                                        Clockwise(job.morePockets[i]) ? kRightSide : 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
      }
    }
  }
  for (std::size_t i = 0; i < job.islands.size(); ++i) {
    MachiningFigureEntry& row = d.figures[i];
    row.word0 = 1;  // registered
    row.figureKey = kFirstIslandKey + static_cast<std::int32_t>(i);
    row.value = job.islands[i].top;
  }
  OmitStock(d) = job.islandStock;
  StepCondition& c = d.steps[0];
  c.stepMode = job.definition == PocketDefinition::kPlaneContour ? 1 : 0;
  c.switch8 = 1;
  c.areaCutValue = job.stepOver;
  c.contourStock = job.wallStock;
  c.value216 = kPickFeed;
  c.zone1X = c.zone2X = job.cutIn[0];
  c.zone1Y = c.zone2Y = job.cutIn[1];
  if (job.passes == PocketPasses::kZRepeat) {
    c.endDepth = kRepeatReference;
    c.repeat[1] = RepeatBlock{4, 0, 0, repeat_style::kZ, kRepeatStart, kRepeatCut, kRepeatEnd};
  } else {
    c.endDepth = kDepth;
  }
  switch (job.placed.how) {
    case PocketPlaced::kAsDrawn:
      break;
    case PocketPlaced::kMoveShift:
    case PocketPlaced::kMoveTurn:
      d.moveEntries[0].word4 = job.placed.how == PocketPlaced::kMoveShift ? kTransformTranslate : kTransformRotate;
      d.moveEntries[0].value[0] = job.placed.x;
      d.moveEntries[0].value[1] = job.placed.y;
      d.moveEntries[0].value[2] = job.placed.degrees;
      RegisterMoveEntries(d);
      break;
    case PocketPlaced::kTurnAboutZ:
      d.rotations[0].axis = 1;
      d.rotations[0].angle = job.placed.degrees;
      d.rotations[0].centre[0] = job.placed.x;
      d.rotations[0].centre[1] = job.placed.y;
      RegisterRotations(d);
      break;
  }
  AtcRecord& t = d.stepTools[0];
  t.diameter = static_cast<float>(job.toolDiameter);
  // A flat end mill: its flat is its whole radius (the 2.5-axis dialog
  // gives the diameter as twice R径 + Ｆ径).
  t.flatRadius = static_cast<float>(job.toolDiameter / 2.0);
  t.feed = 500.0f;
  return d;
}

void PocketCorpusTest::ClearLastJob() {
  ClearFigureTable(kTableCurves);
  ResetCurveTable();
  ResetMachiningState();
  ClearDefinitionIndexTable(g_machiningIndexTable);
  ResetCamDataState();
  g_postTable = testsupport::HandoverBuilder::DecimalPointPosts();
  builder_.reset();
  for (const char* name : {"HOLE.NC", "HOLE.NC.numbered", "rs274.txt"}) {
    fs::remove(home() / "UNIT" / "PGM" / "DAT" / name);
    fs::remove(home() / name);
  }
}

PocketOutcome PocketCorpusTest::RunPocketJob(const PocketJob& job) {
  ClearLastJob();
  host_ = qup::RecordingHost{};
  listLines_.clear();
  PocketOutcome out;
  std::set<std::string> verdicts;
  AddCurve(kPocketKey, job.pocket);
  for (std::size_t i = 0; i < job.islands.size(); ++i) {
    AddCurve(kFirstIslandKey + static_cast<std::int32_t>(i), job.islands[i].contour);
  }
  for (std::size_t i = 0; i < job.morePockets.size(); ++i) {
    AddCurve(kFirstMorePocketKey + static_cast<std::int32_t>(i), job.morePockets[i]);
  }
  StoreDefinition(Definition(job), "区域切削_1");
  OrderAllItems();
  const CamBuildResult built = Build();
  if (!built.written) {
    out.verdicts = {"BUILD"};
    out.details = "the hand-over was not written: " + built.failure;
    return out;
  }
  qup::RunContext run(host_);
  run.job.Header = g_drawingHeader;
  run.job.Header.startMode = 4;
  run.job.Header.subMode = 6;
  run.job.Modes.StartMode = 4;
  if (run.LoadJob() != 0) verdicts.insert("LOAD");
  run.InitNcJob();
  run.StartNcCreation();
  for (const std::string& box : host_.errorBoxes) {
    const std::size_t at = box.find("ERROR.");
    verdicts.insert(at != std::string::npos ? "ERROR-" + box.substr(at + 6, 4) : "ERROR-FAULT");
    out.details += platform::Cp932ToUtf8(box) + "\n";
  }
  for (const std::string& line : host_.listLines) {
    const std::string text = platform::Cp932ToUtf8(line);
    listLines_.push_back(text);
    if (text.find("＊＊＊") != std::string::npos) out.details += text + "\n";
  }
  const bool unfinished = run.job.RunIncomplete != 0 || !host_.errorBoxes.empty();
  std::vector<std::pair<std::int32_t, Contour>> curves = {{kPocketKey, PlacedContour(job.placed, job.pocket)}};
  for (std::size_t i = 0; i < job.morePockets.size(); ++i) {
    curves.emplace_back(kFirstMorePocketKey + static_cast<std::int32_t>(i), PlacedContour(job.placed, job.morePockets[i]));
  }
  const Contour recesses = NamedRecessWalls(listLines_, curves);

  const fs::path nc = home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC";
  // KELTO_POCKET_KEEP_NC=DIR keeps every corpus job's program.
  testsupport::KeepProgramFor("KELTO_POCKET_KEEP_NC", job.name, nc);
  const testsupport::MotionCheck motion = testsupport::CheckNcMotion(nc, home());
  out.ran = motion.ran;
  bool whole = true;  // the check found the floor cleared
  if (motion.ran) {
    std::vector<testsupport::MotionViolation> violations;
    for (const testsupport::MotionViolation& v : motion.violations) {
      const bool cutShort = v.what.find("File ended with no percent sign") != std::string::npos ||
                            v.what.find("ends with the spindle running") != std::string::npos;
      if (!(unfinished && cutShort)) violations.push_back(v);
    }
    if (!violations.empty()) {
      verdicts.insert("MOTION");
      out.details += testsupport::Describe(violations);
    }
    const testsupport::PocketCheckResult check = testsupport::CheckPocketCut(PocketCutOf(job), motion.moves);
    const std::vector<std::array<double, 2>> named = NamedPoints(listLines_);
    const double r = job.toolDiameter / 2.0;
    for (const testsupport::PocketFinding& f : check.findings) {
      if (f.verdict != testsupport::PocketVerdict::kLeft) {
        verdicts.insert(testsupport::PocketVerdictName(f.verdict));
        continue;
      }
      whole = false;
      // Floor left that the run names near it, in a program it marks
      // unfinished, is said: no fault.
      const double reach = std::sqrt(f.amount) + 2.0 * r;
      // So is floor by the walls of a recess it names as one the tool
      // cannot come into.
      const bool said = unfinished && (std::any_of(named.begin(), named.end(),
                                                   [&](const std::array<double, 2>& p) {
                                                     return std::hypot(p[0] - f.x, p[1] - f.y) <= reach;
                                                   }) ||
                                       (!recesses.empty() && testsupport::DistanceFromContour(recesses, f.x, f.y) <= reach));
      if (!said) verdicts.insert("LEFT");
    }
    out.details += check.Describe(4);
  }
  if (job.mustRefuse) {
    if (unfinished) {
      std::erase_if(verdicts, [](const std::string& v) { return v.starts_with("ERROR-") || v == "LEFT"; });
    } else {
      verdicts.insert("REFUSED-NOT");
    }
  } else if (unfinished && whole && host_.errorBoxes.empty() && motion.ran && recesses.empty()) {
    // (A cut round the walls names a recess the tool cannot come into and
    // marks the program unfinished, however little floor the recess holds:
    // the contour family's own rule.)
    verdicts.insert("UNFINISHED");
  }
  out.verdicts.assign(verdicts.begin(), verdicts.end());
  return out;
}

}  // namespace dorn::test
