#include "tests/kelto_dorn/camdata/contour_corpus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/camdata/camdata_state.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/repeat_rules.h"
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
using testsupport::PointAlong;

constexpr double kPi = std::numbers::pi;
constexpr double kDepth = -5.0;        // the contour's depth; the part's top is Z 0
constexpr double kFirstPass = -2.0;    // the first of two passes
constexpr double kLeadRoom = 5.0;      // a TO point lies this far beyond the tool from the wall
constexpr std::int32_t kCurveKey = 601;
constexpr std::int32_t kCharacterKind = 0x8000;  // the character contour
constexpr std::int32_t kCharacterCurveKind = 1332;

// A number as a job's name and its fixture show it.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// An element as the C++ that draws it.
std::string ElementFixture(const DrawnElement& e) {
  if (e.radius == 0.0) {
    return "DrawnLine(" + Number(e.x0) + ", " + Number(e.y0) + ", " + Number(e.x1) + ", " + Number(e.y1) + ")";
  }
  return "DrawnArc(" + Number(e.x0) + ", " + Number(e.y0) + ", " + Number(e.x1) + ", " + Number(e.y1) + ", " +
         Number(e.cx) + ", " + Number(e.cy) + ", " + Number(e.radius) + ")";
}

// ---- shapes, drawn counter-clockwise (their inside on the left)

Contour Polyline(const std::vector<std::array<double, 2>>& points) {
  Contour c;
  for (std::size_t i = 1; i < points.size(); ++i) {
    c.push_back(DrawnLine(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1]));
  }
  return c;
}

Contour Reversed(const Contour& contour) {
  Contour r;
  for (auto it = contour.rbegin(); it != contour.rend(); ++it) {
    r.push_back({it->x1, it->y1, it->x0, it->y0, -it->radius, it->cx, it->cy});
  }
  return r;
}

// An arc of radius r about (cx, cy) from angle a0 to a1 (degrees), counter-
// clockwise when a1 > a0.
DrawnElement ArcByAngles(double cx, double cy, double r, double a0, double a1) {
  const double s = a0 * kPi / 180.0, e = a1 * kPi / 180.0;
  return DrawnArc(cx + r * std::cos(s), cy + r * std::sin(s), cx + r * std::cos(e), cy + r * std::sin(e), cx, cy,
                  a1 > a0 ? r : -r);
}

// A rectangle w x h with corner fillets of r, from the start of its bottom side.
Contour FilletedRectangle(double w, double h, double r) {
  return {DrawnLine(r, 0, w - r, 0),         ArcByAngles(w - r, r, r, -90, 0),    DrawnLine(w, r, w, h - r),
          ArcByAngles(w - r, h - r, r, 0, 90), DrawnLine(w - r, h, r, h),       ArcByAngles(r, h - r, r, 90, 180),
          DrawnLine(0, h - r, 0, r),          ArcByAngles(r, r, r, 180, 270)};
}

// A circle of R20 about the origin as `parts` arcs, from angle `from`.
Contour SplitCircle(int parts, double from = 0.0) {
  Contour c;
  for (int i = 0; i < parts; ++i) c.push_back(ArcByAngles(0, 0, 20, from + 360.0 * i / parts, from + 360.0 * (i + 1) / parts));
  return c;
}

// A circular segment: the arc of radius r over `degrees` about the top,
// then its chord.
Contour Segment(double r, double degrees) {
  const DrawnElement arc = ArcByAngles(0, 0, r, 90 - degrees / 2, 90 + degrees / 2);
  return {arc, DrawnLine(arc.x1, arc.y1, arc.x0, arc.y0)};
}

// A four-centre oval: arcs of R15 about (+-20, 0) at its ends, of R40 about
// (0, -+15) along its sides, meeting where they touch at (+-32, +-9). With
// `fromMiddle` it starts half-way round its right end, so that the arc it
// ends with and the one it starts with are of one circle.
Contour FourCentreOval(bool fromMiddle) {
  const double end = std::atan2(9.0, 12.0) * 180.0 / kPi;  // 36.87 degrees
  const double side = std::atan2(24.0, 32.0) * 180.0 / kPi;
  Contour c = {ArcByAngles(20, 0, 15, -end, end), ArcByAngles(0, -15, 40, side, 180 - side),
               ArcByAngles(-20, 0, 15, 180 - end, 180 + end), ArcByAngles(0, 15, 40, 180 + side, 360 - side)};
  if (!fromMiddle) return c;
  Contour split = {ArcByAngles(20, 0, 15, 0, end), c[1], c[2], c[3], ArcByAngles(20, 0, 15, -end, 0)};
  return split;
}

// A lens: the arcs of two R25 circles about (0, +-15) meeting at (+-20, 0);
// with `fromMiddle` it starts half-way along its lower arc.
Contour Lens(bool fromMiddle) {
  const double a = std::atan2(15.0, 20.0) * 180.0 / kPi;
  const DrawnElement lower = ArcByAngles(0, 15, 25, 180 + a, 360 - a), upper = ArcByAngles(0, -15, 25, a, 180 - a);
  if (!fromMiddle) return {lower, upper};
  return {ArcByAngles(0, 15, 25, 270, 360 - a), upper, ArcByAngles(0, 15, 25, 180 + a, 270)};
}

// A regular polygon of n sides about the origin, its radius rippled by
// `ripple` over `waves` waves.
Contour RoundPolygon(int n, double radius, double ripple, int waves) {
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i <= n; ++i) {
    const double t = 2.0 * kPi * (i % n) / n;
    const double r = radius + ripple * std::sin(waves * t);
    points.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return Polyline(points);
}

// The first 40 sides of the rippled 1000-gon (over a crest whose hollow is
// narrower than a tool of 10) closed through the origin: a wedge-shaped
// pocket entered, as the 1000-gon is, mid-way along its first side.
Contour RippleWedge() {
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i <= 40; ++i) {
    const double t = 2.0 * kPi * i / 1000;
    const double r = 50 + 1.5 * std::sin(24 * t);
    points.push_back({r * std::cos(t), r * std::sin(t)});
  }
  points.push_back({0, 0});
  points.push_back(points.front());
  return Polyline(points);
}

struct Shape {
  std::string name;
  Contour contour;
  bool narrow = false;  // a pocket the tool cannot cut
};

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes = {
      {"square", Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}})},
      {"rect-r5", FilletedRectangle(120, 60, 5)},
      {"rect-120x60", Polyline({{0, 0}, {120, 0}, {120, 60}, {0, 60}, {0, 0}})},
      {"slot", {DrawnLine(0, 0, 100, 0), ArcByAngles(100, 20, 20, -90, 90), DrawnLine(100, 40, 0, 40),
                ArcByAngles(0, 20, 20, 90, 270)}},
      {"slot-8-wide", Polyline({{0, 0}, {100, 0}, {100, 8}, {0, 8}, {0, 0}}), true},
      {"l-sharp", Polyline({{0, 0}, {80, 0}, {80, 30}, {30, 30}, {30, 80}, {0, 80}, {0, 0}})},
      {"l-r3", {DrawnLine(0, 0, 80, 0), DrawnLine(80, 0, 80, 30), DrawnLine(80, 30, 33, 30),
                ArcByAngles(33, 33, 3, 270, 180), DrawnLine(30, 33, 30, 80), DrawnLine(30, 80, 0, 80),
                DrawnLine(0, 80, 0, 0)}},
      {"lens", Lens(false)},
      {"lens-split", Lens(true)},
      {"circle-1", SplitCircle(1)},
      {"circle-2", SplitCircle(2)},
      {"circle-3", SplitCircle(3, 30)},
      {"oval-4c", FourCentreOval(false)},
      {"oval-4c-split", FourCentreOval(true)},
      {"segment-120", Segment(40, 120)},
      {"segment-120-r20", Segment(20, 120), true},
      {"segment-180", Segment(40, 180)},
      {"segment-240", Segment(40, 240)},
      {"segment-300", Segment(40, 300)},
      {"quarter-pie", {DrawnLine(0, 0, 40, 0), ArcByAngles(0, 0, 40, 0, 90), DrawnLine(0, 40, 0, 0)}},
      {"d-shape", {DrawnLine(0, 0, 30, 0), ArcByAngles(30, 20, 20, -90, 90), DrawnLine(30, 40, 0, 40),
                   DrawnLine(0, 40, 0, 0)}},
      {"triangle", Polyline({{0, 0}, {100, 0}, {40, 70}, {0, 0}})},
      // Its top an S of two arcs that touch: up over (75, 65), down under (25, 15).
      {"s-top", {DrawnLine(0, 0, 100, 0), DrawnLine(100, 0, 100, 40), ArcByAngles(75, 40, 25, 0, 180),
                 ArcByAngles(25, 40, 25, 360, 180), DrawnLine(0, 40, 0, 0)}},
      {"collinear-split", Polyline({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}})},
      // Entered along a very short first element.
      {"short-first", Polyline({{0, 0}, {0.5, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}})},
      {"polygon-1000", RoundPolygon(1000, 50, 0, 0)},
      {"rippled-1000", RoundPolygon(1000, 50, 1.5, 24)},
  };
  for (const double size : {0.01, 1.0, 2.0, 4.0}) {
    const std::string text = Number(size);
    shapes.push_back({"chamfer-" + text,
                      Polyline({{0, 0}, {100 - size, 0}, {100, size}, {100, 100}, {0, 100}, {0, 0}})});
    shapes.push_back({"step-" + text,
                      Polyline({{0, 0}, {50, 0}, {50, size}, {100, size}, {100, 100}, {0, 100}, {0, 0}})});
  }
  return shapes;
}

// Open shapes, cut on the left of their drawn travel.
std::vector<Shape> OpenShapes() {
  return {
      {"open-l", Polyline({{0, 0}, {100, 0}, {100, 50}})},
      // An S of two arcs that touch at (50, 0): over (25, 25), under (75, -25).
      {"open-s", {ArcByAngles(25, 0, 25, 180, 0), ArcByAngles(75, 0, 25, 180, 360)}},
  };
}

// ---- where a job enters


struct WallPoint {
  double x, y;
  double nx, ny;  // towards the tool's side
};

std::array<double, 2> LeftOf(double tx, double ty) { return {-ty, tx}; }

WallPoint MidOf(const DrawnElement& e, double s = 0.5) {
  const testsupport::DrawnPoint p = PointAlong(e, s);
  const auto n = LeftOf(p.tx, p.ty);
  return {p.x, p.y, n[0], n[1]};
}

// The joint before element 0, its normal half-way between those of the
// elements that meet there.
WallPoint CornerOf(const Contour& c) {
  const testsupport::DrawnPoint in = PointAlong(c.back(), 1.0), out = PointAlong(c.front(), 0.0);
  const auto a = LeftOf(in.tx, in.ty), b = LeftOf(out.tx, out.ty);
  double nx = a[0] + b[0], ny = a[1] + b[1];
  const double l = std::hypot(nx, ny);
  if (l < 1e-9) nx = b[0], ny = b[1];
  else nx /= l, ny /= l;
  return {out.x, out.y, nx, ny};
}

// A TO point on the tool's side of `w`, the tool's radius and the room for
// a lead clear of every wall: nearer where the room is short.
std::array<double, 2> ToPoint(const Contour& c, const WallPoint& w, double radius) {
  const bool closed = IsClosed(c);
  const bool pocket = closed && CounterClockwise(c);
  for (double d = radius + kLeadRoom; d > 0.05; d *= 0.8) {
    const double x = w.x + d * w.nx, y = w.y + d * w.ny;
    const bool freeSide = !closed || testsupport::InsideContour(c, x, y) == pocket;
    if (freeSide && testsupport::DistanceFromContour(c, x, y) >= std::min(d, radius) - 1e-9) return {x, y};
  }
  return {w.x + 0.5 * radius * w.nx, w.y + 0.5 * radius * w.ny};
}

double Degrees(double x, double y) { return std::atan2(y, x) * 180.0 / kPi; }


// ---- the job table

struct Builder {
  std::vector<CorpusJob> jobs;

  // A closed shape drawn counter-clockwise (cut inside) or clockwise (cut
  // outside), entered at `entry`: the middle of the first element, the
  // joint before it, the middle of the shortest element, or 2 along the
  // first element.
  CorpusJob Closed(const Shape& shape, bool clockwise, const std::string& entry, double tool = 10.0) {
    return Closed(shape.name, shape.contour, clockwise, entry, tool, shape.narrow && !clockwise);
  }
  CorpusJob Closed(const std::string& name, const Contour& contour, bool clockwise, const std::string& entry,
                   double tool, bool mustRefuse) {
    CorpusJob job;
    job.contour = clockwise ? Reversed(contour) : contour;
    job.toolDiameter = tool;
    job.mustRefuse = mustRefuse;
    WallPoint w{};
    if (entry == "mid") {
      w = MidOf(job.contour.front());
    } else if (entry == "corner") {
      w = CornerOf(job.contour);
    } else if (entry == "short") {
      const auto shortest = std::min_element(job.contour.begin(), job.contour.end(), [](const DrawnElement& a, const DrawnElement& b) {
        return ElementLength(a) < ElementLength(b);
      });
      w = MidOf(*shortest);
    } else {  // "near-corner"
      w = MidOf(job.contour.front(), 2.0 / ElementLength(job.contour.front()));
    }
    job.cutIn = job.exit = ToPoint(job.contour, w, tool / 2);
    job.approachAngle = Degrees(-w.nx, -w.ny);
    job.escapeAngle = Degrees(w.nx, w.ny);
    job.name = name + (clockwise ? "/outside/" : "/inside/") + entry;
    if (tool != 10.0) job.name += "/t" + Number(tool);
    return job;
  }

  // An open shape drawn forwards or backwards, entered at its start and
  // left at its end.
  CorpusJob Open(const Shape& shape, bool backwards, double tool = 10.0) {
    return Open(shape.name, shape.contour, backwards, tool);
  }
  CorpusJob Open(const std::string& name, const Contour& contour, bool backwards, double tool) {
    CorpusJob job;
    job.contour = backwards ? Reversed(contour) : contour;
    job.toolDiameter = tool;
    const WallPoint start = MidOf(job.contour.front(), 0.0), end = MidOf(job.contour.back(), 1.0);
    job.cutIn = ToPoint(job.contour, start, tool / 2);
    job.exit = ToPoint(job.contour, end, tool / 2);
    job.approachAngle = Degrees(-start.nx, -start.ny);
    job.escapeAngle = Degrees(end.nx, end.ny);
    job.name = name + (backwards ? "/backwards" : "/forwards");
    if (tool != 10.0) job.name += "/t" + Number(tool);
    return job;
  }

  void Add(CorpusJob job, const std::string& options) {
    job.name += "/" + options;
    jobs.push_back(std::move(job));
  }
};

// The options a job can carry beyond the plain cut, by name.
void ApplyOption(CorpusJob& job, const std::string& option) {
  if (option == "arc-leads") {
    job.lead = Lead::kArc, job.leadAmount = 3.0;
  } else if (option == "normal-leads") {
    job.lead = Lead::kNormal, job.leadAmount = 5.0;
  } else if (option == "tangent-leads") {
    job.lead = Lead::kTangent, job.leadAmount = 3.0;
  } else if (option == "vector-leads") {
    job.lead = Lead::kVector, job.leadAmount = 5.0;
  } else if (option == "overrun") {
    job.overrun = 5.0;
  } else if (option == "joint0") {
    job.passes = Passes::kJointBlock0;
  } else if (option == "joint1") {
    job.passes = Passes::kJointBlock1;
  } else if (option == "z-repeat") {
    job.passes = Passes::kZRepeat;
  } else if (option == "joint0-overrun") {
    job.passes = Passes::kJointBlock0, job.overrun = 5.0;
  } else if (option == "there-and-back") {
    job.thereAndBack = true;
  }
}

// Generated jobs the corpus keeps by name, each once seen to fail in a
// soak (scripts/contour-soak prints them in this form).
std::vector<JobRecipe> KeptJobs() {
  return {
    // gen-206590/backwards/t16/joint0
    // An open contour walked backwards whose R0.8 first arc the offset turns
    // inside out under a radius of 8, before a 0.39 side whose path lies in
    // walls and an R0.8 round whose path keeps clear only round its middle.
    // The TO point stands over the round, and the lead through its centre
    // met its path 10 degrees into the wall of the inside corner at its end;
    // passed over, the lead aimed at the first arc met the path of another
    // element 22700 off the contour: error 2007, all the wall uncut.
    {.shape = "gen-206590",
     .contour = {DrawnArc(-43.890669, 10.085513, -33.103892, 16.466903, -41.193701, 17.8341, 8.204526),
                 DrawnArc(-33.103892, 16.466903, -20.155133, 24.142184, -30.736489, 27.233312, 11.023618),
                 DrawnLine(-20.155133, 24.142184, -16.667053, 34.219259),
                 DrawnArc(-16.667053, 34.219259, -13.006796, 44.793758, -26.497616, 43.542741, 13.5487),
                 DrawnLine(-13.006796, 44.793758, -13.346365, 51.530912),
                 DrawnLine(-13.346365, 51.530912, -24.429855, 75.448016),
                 DrawnLine(-24.429855, 75.448016, -56.064127, 84.274297),
                 DrawnLine(-56.064127, 84.274297, -74.584885, 70.071552),
                 DrawnArc(-74.584885, 70.071552, -79.969284, 63.098597, -64.120624, 56.425878, 17.196081),
                 DrawnArc(-79.969284, 63.098597, -82.316578, 57.523126, -76.035208, 58.160492, 6.313623),
                 DrawnArc(-82.316578, 57.523126, -81.884387, 56.488297, -81.573957, 57.225612, 0.8),
                 DrawnLine(-81.884387, 56.488297, -81.528645, 56.338387),
                 DrawnArc(-81.528645, 56.338387, -81.088844, 55.285337, -81.826159, 55.595767, -0.8)},
     .reversed = true, .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element step"},
    // gen-208232/forwards/t16/plain
    // An open contour whose 0.57 and 0.2 first sides and R0.4 round lie in
    // the wall of the 9.8 side after them under a radius of 8. The TO point
    // stands over that side, and the lead square to it met its path 2.0
    // past where it crosses the next side's path, in that side's wall;
    // passed over, the lead square to the first side met its path in the
    // wall: error 2007, all the wall uncut.
    {.shape = "gen-208232",
     .contour = {DrawnLine(-15.068043, -22.532493, -14.822606, -22.022826),
                 DrawnLine(-14.822606, -22.022826, -14.63383, -21.956768),
                 DrawnArc(-14.63383, -21.956768, -14.388393, -21.447101, -14.765945, -21.579216, 0.4),
                 DrawnLine(-14.388393, -21.447101, -17.631466, -12.179199),
                 DrawnLine(-17.631466, -12.179199, -26.784789, -8.007981),
                 DrawnArc(-26.784789, -8.007981, -46.435931, 0.945632, -39.84745, -10.63585, 13.324369),
                 DrawnLine(-46.435931, 0.945632, -46.617297, 0.944271),
                 DrawnLine(-46.617297, 0.944271, -68.406675, -9.381361)},
     .reversed = false, .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent open short-element step"},
    // gen-193670/forwards/t16/joint0
    // An open contour whose R3.6 first arc the offset turns inside out under
    // a radius of 8, before a 4.0 side whose path keeps clear only 0.14 long
    // near its start, the rest in the wall of the 0.6 step after it. The TO
    // point stands over that side, and the lead square to it met its path
    // 1.0 past that stretch, in the step's wall: error 2007, all the wall
    // uncut.
    {.shape = "gen-193670",
     .contour = {DrawnArc(-34.300956, 8.711298, -34.781526, 8.476811, -32.974395, 5.382886, 3.583029),
                 DrawnLine(-34.781526, 8.476811, -38.22471, 6.465682),
                 DrawnLine(-38.22471, 6.465682, -37.922095, 5.947585),
                 DrawnArc(-37.922095, 5.947585, -38.06575, 5.400444, -38.267493, 5.745842, -0.4),
                 DrawnLine(-38.06575, 5.400444, -43.909262, 1.987307),
                 DrawnLine(-43.909262, 1.987307, -49.795836, -0.0697),
                 DrawnArc(-49.795836, -0.0697, -59.886305, -3.864171, -53.425796, -5.730512, 6.724686),
                 DrawnArc(-59.886305, -3.864171, -66.903131, -13.574859, -56.070224, -14.012105, 10.841727),
                 DrawnLine(-66.903131, -13.574859, -67.157527, -19.8776),
                 DrawnArc(-67.157527, -19.8776, -60.341345, -34.28887, -49.980599, -20.570909, 17.190914),
                 DrawnLine(-60.341345, -34.28887, -47.508326, -43.981248),
                 DrawnLine(-47.508326, -43.981248, -33.891703, -50.3106),
                 DrawnLine(-33.891703, -50.3106, -7.131991, -46.612547),
                 DrawnArc(-7.131991, -46.612547, -4.824944, -43.865473, -7.498182, -43.962724, 2.675006),
                 DrawnLine(-4.824944, -43.865473, -5.624432, -21.88918),
                 DrawnLine(-5.624432, -21.88918, 0.158739, -3.618222),
                 DrawnLine(0.158739, -3.618222, -2.359495, 1.652056),
                 DrawnArc(-2.359495, 1.652056, -7.593014, 3.698584, -5.770104, 0.645235, 3.556113),
                 DrawnLine(-7.593014, 3.698584, -15.064856, 5.808276)},
     .reversed = false, .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc starts-mid-element step"},
    // gen-220296/inside/mid/t8/plain
    // A pocket's 1.54 side 0.5 degrees off the tangent of the R19.9 arc
    // after it, under a radius of 4: the join took their paths for touching
    // and the foot between their crossings lay behind where the side's path
    // begins after a 40 degree turn; the tool went back to it, 0.033 into
    // the wall before (error 2069).
    {.shape = "gen-220296",
     .contour = {DrawnArc(-4.353145, -5.520898, -5.236797, -5.253026, -4.605435, -4.76172, -0.8),
                 DrawnLine(-5.236797, -5.253026, -26.016742, 21.450636),
                 DrawnArc(-26.016742, 21.450636, -35.545488, 23.478193, -31.985073, 16.806269, 7.562481),
                 DrawnLine(-35.545488, 23.478193, -113.689942, -18.222922),
                 DrawnArc(-113.689942, -18.222922, -117.168228, -22.798119, -110.448603, -24.296924, 6.884749),
                 DrawnArc(-117.168228, -22.798119, -115.681856, -28.770495, -110.448603, -24.296924, 6.884749),
                 DrawnLine(-115.681856, -28.770495, -102.069938, -44.693923),
                 DrawnLine(-102.069938, -44.693923, -53.267178, -101.085137),
                 DrawnLine(-53.267178, -101.085137, 12.20976, -26.014739),
                 DrawnLine(12.20976, -26.014739, 12.252939, -24.471917),
                 DrawnArc(12.252939, -24.471917, -3.167085, -4.656123, -7.676972, -24.073159, 19.933899),
                 DrawnLine(-3.167085, -4.656123, -4.114129, -5.393083),
                 DrawnArc(-4.114129, -5.393083, -4.353145, -5.520898, -4.605435, -4.76172, -0.8)},
     .reversed = false, .entry = "mid", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-215106/inside/corner/t12/joint0-overrun
    // A pocket's R41.8 arc before a 1.75 side 0.33 degrees off its tangent,
    // the side after that turning in, under a radius of 6: the join took the
    // arc's and the short side's paths for touching and ended the arc at the
    // foot between their crossings, 0.005 into the next side's wall (error
    // 2069).
    {.shape = "gen-215106",
     .contour = {DrawnLine(-39.712276, -18.80363, 11.501579, 8.129341),
                 DrawnArc(11.501579, 8.129341, 13.712806, 10.699953, 9.354001, 12.213025, 4.613953),
                 DrawnArc(13.712806, 10.699953, 21.764125, 33.893903, 11.690628, 24.396315, 13.844838),
                 DrawnLine(21.764125, 33.893903, 25.242728, 43.914934),
                 DrawnLine(25.242728, 43.914934, 25.277314, 46.041527),
                 DrawnArc(25.277314, 46.041527, 5.967224, 108.115761, 0.339014, 72.32432, 36.231257),
                 DrawnLine(5.967224, 108.115761, -24.62339, 113.181492),
                 DrawnLine(-24.62339, 113.181492, -24.625023, 113.171627),
                 DrawnArc(-24.625023, 113.171627, -63.850497, 119.667269, -50.246729, 80.132873, 41.809461),
                 DrawnLine(-63.850497, 119.667269, -65.50611, 119.087423),
                 DrawnLine(-65.50611, 119.087423, -113.033038, 66.29166),
                 DrawnArc(-113.033038, 66.29166, -114.346749, 62.056476, -109.096542, 62.749256, 5.295717),
                 DrawnLine(-114.346749, 62.056476, -108.474665, 17.555112),
                 DrawnArc(-108.474665, 17.555112, -103.719544, 11.069522, -100.181692, 18.649394, 8.364858),
                 DrawnArc(-103.719544, 11.069522, -88.371453, 7.95094, -109.026287, -54.374694, -65.65902),
                 DrawnArc(-88.371453, 7.95094, -76.063324, 2.410427, -109.026287, -54.374694, -65.65902),
                 DrawnArc(-76.063324, 2.410427, -62.271244, -8.276181, -109.026287, -54.374694, -65.65902),
                 DrawnLine(-62.271244, -8.276181, -39.712276, -18.80363)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-241302/outside/short/joint0-overrun
    // A boss whose R34.2 circle is drawn as its first and last elements, the
    // first a 0.1 piece, entered beside that piece under a radius of 5. The
    // next R125.7 arc's path crosses the piece's 0.026 before the lead's
    // foot: the piece was run from the foot the long way round its circle,
    // and the first depth stopped 0.003 in that arc's wall (error 2069).
    {.shape = "gen-241302",
     .contour = {DrawnArc(69.119635, 15.349196, 22.321068, 14.657805, 46.089496, -9.982945, 34.236015),
                 DrawnArc(22.321068, 14.657805, -4.96684, 7.488922, 20.620443, -34.388178, 49.075457),
                 DrawnArc(-4.96684, 7.488922, -28.352625, -37.556628, 20.620443, -34.388178, 49.075457),
                 DrawnArc(-28.352625, -37.556628, -20.387786, -61.346027, 20.620443, -34.388178, 49.075457),
                 DrawnArc(-20.387786, -61.346027, 2.258316, -101.768761, -0.296264, -76.645017, 25.253284),
                 DrawnArc(2.258316, -101.768761, 67.195775, -114.614597, 42.70196, -67.877394, 52.766591),
                 DrawnArc(67.195775, -114.614597, 112.562868, -68.46652, 71.261929, -73.238236, 41.575676),
                 DrawnArc(112.562868, -68.46652, 69.193529, 15.28182, -12.554256, -80.15517, 125.661925),
                 DrawnArc(69.193529, 15.28182, 69.119635, 15.349196, 46.089496, -9.982945, 34.236015)},
     .reversed = true, .entry = "short", .tool = 10, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arcs short-element split-arc"},
    // gen-241977/outside/corner/t16/joint0-overrun
    // A boss cut with a radius of 8, entered at the bottom of a notch whose
    // R1.6 hollow (drawn in three pieces) and 2.4 side the offset consumes.
    // The R31.4 arc before them turns away at an outside corner; its circle
    // crosses the path of the 12.4 side after the hollow past where that
    // path runs into the next R19.6 arc's wall. The TO point was kept off
    // that crossing as an inside corner, 0.13 in the arc's wall, and the
    // cut-in was refused with error 2007 at the first depth.
    {.shape = "gen-241977",
     .contour = {DrawnArc(-90.194035, 12.5894, -90.291022, 12.0827, -91.793443, 12.632911, -1.6),
                 DrawnArc(-90.291022, 12.0827, -90.931826, 11.284721, -91.793443, 12.632911, -1.6),
                 DrawnLine(-90.931826, 11.284721, -92.954112, 9.992296),
                 DrawnArc(-92.954112, 9.992296, -88.594217, 3.170275, -64.513478, 23.36426, 31.427362),
                 DrawnLine(-88.594217, 3.170275, -87.067421, 2.17504),
                 DrawnLine(-87.067421, 2.17504, -68.70285, -0.660894),
                 DrawnLine(-68.70285, -0.660894, -68.718112, -0.759723),
                 DrawnLine(-68.718112, -0.759723, -51.198924, -3.465109),
                 DrawnArc(-51.198924, -3.465109, -48.906275, -2.989134, -50.688888, -0.162286, 3.341973),
                 DrawnLine(-48.906275, -2.989134, -41.432785, 1.723658),
                 DrawnLine(-41.432785, 1.723658, -24.431883, 12.444448),
                 DrawnLine(-24.431883, 12.444448, -12.428982, 46.671452),
                 DrawnLine(-12.428982, 46.671452, -26.975491, 71.605505),
                 DrawnLine(-26.975491, 71.605505, -42.86158, 82.638279),
                 DrawnLine(-42.86158, 82.638279, -67.270554, 80.353524),
                 DrawnLine(-67.270554, 80.353524, -78.64372, 79.288961),
                 DrawnLine(-78.64372, 79.288961, -78.814889, 79.209835),
                 DrawnLine(-78.814889, 79.209835, -89.062319, 69.219789),
                 DrawnArc(-89.062319, 69.219789, -96.231813, 52.910126, -72.462192, 52.191977, 23.780467),
                 DrawnArc(-96.231813, 52.910126, -97.107707, 23.919415, -83.549748, 38.018377, 19.560137),
                 DrawnLine(-97.107707, 23.919415, -90.445253, 13.494528),
                 DrawnArc(-90.445253, 13.494528, -90.194035, 12.5894, -91.793443, 12.632911, -1.6)},
     .reversed = true, .entry = "corner", .tool = 16, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool short-element split-arc step"},
    // gen-216226/inside/corner/joint0
    // A pocket with a notch narrower than the tool, its R5.9 fillet's path
    // only touching the next side's under a radius of 5, entered at the
    // notch's mouth: the lead's foot lay a hair before the fillet path's end
    // and the fillet was run as a whole circle into the side's wall (error
    // 2069).
    {.shape = "gen-216226",
     .contour = {DrawnLine(21.346855, 42.470122, 21.346855, 57.252572),
                 DrawnLine(21.346855, 57.252572, 13.382072, 57.252572),
                 DrawnLine(13.382072, 57.252572, 13.381172, 48.279907),
                 DrawnArc(13.381172, 48.279907, 7.469092, 42.470122, 7.469092, 48.383102, -5.91298),
                 DrawnLine(7.469092, 42.470122, -18.135751, 42.470122),
                 DrawnLine(-18.135751, 42.470122, -18.135751, -0.823268),
                 DrawnLine(-18.135751, -0.823268, 49.401391, -0.823268),
                 DrawnLine(49.401391, -0.823268, 49.401391, 42.470122),
                 DrawnLine(49.401391, 42.470122, 21.346855, 42.470122)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "fillet near-tangent neck-narrow-outwards notch"},
    // gen-210059/backwards/t16/overrun
    // An open contour walked backwards, ending on a side and a 0.5 piece of
    // an R7.1 arc the offset consumes under a radius of 8; the lead out
    // crossed the side's path 3 degrees off it, 140 past the side's end, and
    // the tool fed there at depth and back, 100 beyond the contour.
    {.shape = "gen-210059",
     .contour = {DrawnArc(20.899003, -58.229157, 21.282181, -58.550206, 16.524201, -63.839746, -7.114605),
                 DrawnLine(21.282181, -58.550206, 27.17514, -51.866362),
                 DrawnArc(27.17514, -51.866362, 32.442499, -41.622802, 9.551333, -36.327943, 23.495553),
                 DrawnLine(32.442499, -41.622802, 35.159519, -29.876361),
                 DrawnLine(35.159519, -29.876361, 30.497739, -18.256067),
                 DrawnArc(30.497739, -18.256067, 29.907669, -17.384457, 28.193498, -19.180472, 2.482751),
                 DrawnLine(29.907669, -17.384457, 18.645932, -6.635917),
                 DrawnLine(18.645932, -6.635917, 14.566585, -5.171878),
                 DrawnArc(14.566585, -5.171878, 14.054979, -5.413248, 14.431467, -5.548366, 0.4),
                 DrawnLine(14.054979, -5.413248, 13.852302, -5.97798),
                 DrawnLine(13.852302, -5.97798, 7.022288, -3.526753),
                 DrawnLine(7.022288, -3.526753, -7.536699, -4.759796),
                 DrawnArc(-7.536699, -4.759796, -22.377804, -20.540649, 10.286819, -36.391012, 36.307184),
                 DrawnLine(-22.377804, -20.540649, -24.216781, -29.531054)},
     .reversed = true, .tool = 16, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-220425/forwards/t12/arc-leads
    // An open contour: a 0.01 piece of an R10.84 arc cut inside, then an
    // R38 arc turning the other way. The offset turns the piece's path over
    // and the walk reaches the R38's path where the two paths cross; the
    // lead out, built before that last arc is cut, named it as the first
    // element, so the tool cut it from the crossing on and left 0.35 of its
    // wall uncut in a program that looked finished.
    {.shape = "gen-220425",
     .contour = {DrawnArc(-19.94094, 104.353647, -19.938117, 104.344053, -9.538647, 107.409222, 10.841782),
                 DrawnArc(-19.938117, 104.344053, -15.340365, 88.744849, -53.302294, 86.033025, -38.058665)},
     .reversed = false, .tool = 12, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent neck-wide-outwards open short-element split-arc"},
    // gen-002925/outside/mid/t8/plain
    // A boss whose 0.018 side after an R11 arc the offset consumes: the
    // walk began on that side's path, and closed onto it where the arc's
    // path meets it, 4.08 from the side, it would have left the arc's wall
    // on from there uncut; it was refused with error 2009.
    {.shape = "gen-002925",
     .contour = {DrawnArc(26.570085, 30.104549, 10.64796, 37.355701, 15.753716, 27.460425, 11.134865),
                 DrawnLine(10.64796, 37.355701, 3.368366, 37.469436),
                 DrawnArc(3.368366, 37.469436, -26.119591, 25.137404, -4.671215, 15.27208, 23.608419),
                 DrawnArc(-26.119591, 25.137404, -27.241667, 24.366365, -24.835271, 22.066379, 3.328764),
                 DrawnArc(-27.241667, 24.366365, -37.301583, 13.841022, -20.131464, 7.500365, 18.303468),
                 DrawnArc(-37.301583, 13.841022, -38.08396, 6.586567, 11.513332, 4.907025, 49.625722),
                 DrawnArc(-38.08396, 6.586567, -36.766215, -6.573288, 11.513332, 4.907025, 49.625722),
                 DrawnArc(-36.766215, -6.573288, -33.370376, -16.262883, 11.513332, 4.907025, 49.625722),
                 DrawnLine(-33.370376, -16.262883, 0.769002, -36.368966),
                 DrawnLine(0.769002, -36.368966, 15.309566, -31.901666),
                 DrawnArc(15.309566, -31.901666, 20.289507, -28.70569, 12.081034, -21.393156, 10.99328),
                 DrawnLine(20.289507, -28.70569, 23.586235, -25.005044),
                 DrawnLine(23.586235, -25.005044, 23.593702, -25.011696),
                 DrawnArc(23.593702, -25.011696, 23.603497, -25.009682, 20.56935, -10.279959, 15.038975),
                 DrawnArc(23.603497, -25.009682, 35.551236, -11.589112, 20.56935, -10.279959, 15.038975),
                 DrawnLine(35.551236, -11.589112, 26.58129, 30.090628),
                 DrawnLine(26.58129, 30.090628, 26.570085, 30.104549)},
     .reversed = true, .entry = "mid", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool short-element split-arc step"},
    // gen-010136/outside/short/t6/plain
    // The same on a boss entered on a 0.015 side under a radius of 3
    // (error 2009).
    {.shape = "gen-010136",
     .contour = {DrawnArc(-25.260726, 85.373053, -38.449718, 45.358409, -23.887844, 62.739651, 22.675002),
                 DrawnArc(-38.449718, 45.358409, -25.324826, 25.730408, -23.94445, 40.855631, 15.188081),
                 DrawnLine(-25.324826, 25.730408, 66.077732, 17.388721),
                 DrawnLine(66.077732, 17.388721, 62.074107, 70.063655),
                 DrawnLine(62.074107, 70.063655, -25.247745, 85.380823),
                 DrawnLine(-25.247745, 85.380823, -25.260726, 85.373053)},
     .reversed = true, .entry = "short", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent short-element"},
    // gen-014048/inside/corner/t12/joint0-overrun
    // A pocket's 2.0 step after its top side, consumed under a radius of 6,
    // entered at its corner and cut in two depths with an overrun (error
    // 2009 at the first depth).
    {.shape = "gen-014048",
     .contour = {DrawnLine(39.664418, 48.003283, 39.901351, 46.017367),
                 DrawnLine(39.901351, 46.017367, 14.308891, 42.964008),
                 DrawnLine(14.308891, 42.964008, 34.377005, 13.488804),
                 DrawnLine(34.377005, 13.488804, 47.907311, -6.383944),
                 DrawnLine(47.907311, -6.383944, 64.256189, 24.238911),
                 DrawnLine(64.256189, 24.238911, 79.47951, 52.7535),
                 DrawnLine(79.47951, 52.7535, 39.664418, 48.003283)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "joint0-overrun",
     .mustRefuse = false, .features = "collinear-split short-element step"},
    // gen-010461/forwards/t12/joint0
    // An open contour ending on an R10.8 arc and three short sides of 0.28,
    // 0.29 and 0.014 at outside corners under a radius of 6: the tool must
    // reach the 0.29 side's wall from round the 0.28 side's end (consuming
    // the last side and cutting to the crossing with the exit lead past the
    // 0.28 side's end left 0.048 of it uncut, in a program that looked
    // finished).
    {.shape = "gen-010461",
     .contour = {DrawnLine(-28.075647, -8.688244, -36.185597, -17.885659),
                 DrawnLine(-36.185597, -17.885659, -36.4022, -43.788928),
                 DrawnArc(-36.4022, -43.788928, -32.206753, -53.417723, -23.502713, -43.896793, 12.899939),
                 DrawnLine(-32.206753, -53.417723, -25.841468, -59.236871),
                 DrawnLine(-25.841468, -59.236871, -8.565284, -75.03077),
                 DrawnArc(-8.565284, -75.03077, 6.505837, -77.980589, 1.252132, -64.847293, 14.145136),
                 DrawnArc(6.505837, -77.980589, 13.329894, -76.562786, 7.830392, -67.224425, 10.837412),
                 DrawnArc(13.329894, -76.562786, 16.599705, -73.592207, 7.830392, -67.224425, 10.837412),
                 DrawnLine(16.599705, -73.592207, 16.862862, -73.695882),
                 DrawnLine(16.862862, -73.695882, 16.978487, -73.961835),
                 DrawnLine(16.978487, -73.961835, 16.991645, -73.967018)},
     .reversed = false, .tool = 12, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet open short-element split-arc starts-mid-element step"},
    // gen-013309/inside/corner/vector-leads
    // A pocket entered at the corner before an R3.6 first round the offset
    // consumes under a radius of 5: the walk began on the R20.9 arc after
    // it and ended on the last side with no closing joint; the way out cut
    // that side's path to its drawn end, 0.39 into the arc's wall (error
    // 2069).
    {.shape = "gen-013309",
     .contour = {DrawnArc(-57.191904, -7.101358, -54.596329, -8.876343, -54.056446, -5.301612, 3.61527),
                 DrawnArc(-54.596329, -8.876343, -23.375163, -13.591601, -36.946676, 2.26733, 20.873229),
                 DrawnLine(-23.375163, -13.591601, 2.309052, 1.840979),
                 DrawnLine(2.309052, 1.840979, 22.428027, 13.526929),
                 DrawnArc(22.428027, 13.526929, 23.959414, 14.544184, 14.983934, 26.394649, 14.865825),
                 DrawnLine(23.959414, 14.544184, 49.331758, 33.761064),
                 DrawnArc(49.331758, 33.761064, 49.339709, 33.767128, 48.412478, 34.974803, 1.522576),
                 DrawnArc(49.339709, 33.767128, 49.697402, 35.79163, 48.412478, 34.974803, 1.522576),
                 DrawnLine(49.697402, 35.79163, 27.15472, 71.252788),
                 DrawnArc(27.15472, 71.252788, 21.100565, 81.052994, 14.819408, 70.402655, 12.364573),
                 DrawnArc(21.100565, 81.052994, 9.11552, 81.372993, 14.819408, 70.402655, 12.364573),
                 DrawnLine(9.11552, 81.372993, -1.860919, 87.530906),
                 DrawnLine(-1.860919, 87.530906, -13.980455, 102.060474),
                 DrawnLine(-13.980455, 102.060474, -22.088768, 102.878168),
                 DrawnLine(-22.088768, 102.878168, -53.158603, 78.030741),
                 DrawnLine(-53.158603, 78.030741, -64.150432, 68.424237),
                 DrawnLine(-64.150432, 68.424237, -85.871295, 35.142573),
                 DrawnArc(-85.871295, 35.142573, -77.121442, 24.604795, -69.334345, 39.9722, 17.227769),
                 DrawnArc(-77.121442, 24.604795, -77.059726, 24.526703, -82.8334, 20.027247, -7.319864),
                 DrawnLine(-77.059726, 24.526703, -70.623106, 16.267272),
                 DrawnArc(-70.623106, 16.267272, -70.538957, 16.142034, -71.469428, 15.607729, -1.072967),
                 DrawnLine(-70.538957, 16.142034, -57.191904, -7.101358)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-012242/outside/mid/plain
    // A side 0.1 degrees off the tangent of an R19.8 arc drawn in two
    // pieces, the second 0.01 long, cut outside: the side's path misses
    // touching the arc's by less than 0.001, and the joint taken at the foot
    // between the two crossings lay 0.035 behind the tool; the tool went on
    // round the whole circle into the wall (error 2069).
    {.shape = "gen-012242",
     .contour = {DrawnLine(49.596127, -13.117318, 23.93724, -6.986239),
                 DrawnLine(23.93724, -6.986239, 5.613367, -13.101575),
                 DrawnArc(5.613367, -13.101575, -3.611735, -21.504481, 10.060116, -27.248749, 14.829569),
                 DrawnLine(-3.611735, -21.504481, -7.516785, -30.798837),
                 DrawnArc(-7.516785, -30.798837, -20.748895, -62.292397, -29.052144, -40.277228, -23.528952),
                 DrawnLine(-20.748895, -62.292397, 9.314454, -79.820303),
                 DrawnArc(9.314454, -79.820303, 9.864034, -80.508725, 8.699762, -80.874604, -1.220408),
                 DrawnLine(9.864034, -80.508725, 24.792293, -128.01235),
                 DrawnLine(24.792293, -128.01235, 67.53394, -122.296852),
                 DrawnLine(67.53394, -122.296852, 84.91474, -110.746728),
                 DrawnArc(84.91474, -110.746728, 84.923077, -110.741206, 73.978572, -94.227291, 19.8114),
                 DrawnArc(84.923077, -110.741206, 93.761923, -95.281138, 73.978572, -94.227291, 19.8114),
                 DrawnLine(93.761923, -95.281138, 94.973111, -72.544111),
                 DrawnLine(94.973111, -72.544111, 94.981052, -72.344287),
                 DrawnLine(94.981052, -72.344287, 95.449068, -54.498939),
                 DrawnLine(95.449068, -54.498939, 98.848971, -12.354501),
                 DrawnLine(98.848971, -12.354501, 75.388686, -15.250395),
                 DrawnArc(75.388686, -15.250395, 70.09574, -14.004748, 71.583583, -19.550769, 5.742127),
                 DrawnArc(70.09574, -14.004748, 66.851151, -16.298675, 71.583583, -19.550769, 5.742127),
                 DrawnLine(66.851151, -16.298675, 61.697017, -16.008774),
                 DrawnLine(61.697017, -16.008774, 49.596127, -13.117318)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element"},
    // gen-014415/outside/mid/t8/plain
    // An R5.1 round of 0.13 between sides under a radius of 4, entered past
    // its middle where the first side's path crosses its own: the next
    // side's path all but touches it, and the joint at the foot lay 0.05
    // behind the tool, which went on round the circle (error 2069).
    {.shape = "gen-014415",
     .contour = {DrawnLine(-55.308759, 97.227305, -63.544969, 93.19371),
                 DrawnArc(-63.544969, 93.19371, -66.984475, 90.992908, -55.637624, 77.047677, 17.978333),
                 DrawnArc(-66.984475, 90.992908, -107.47916, 58.043493, -63.709326, 45.609162, 45.501769),
                 DrawnArc(-107.47916, 58.043493, -107.904008, 53.299333, -105.381485, 55.46454, 3.324341),
                 DrawnLine(-107.904008, 53.299333, -88.774529, 31.012983),
                 DrawnLine(-88.774529, 31.012983, -88.698648, 31.078115),
                 DrawnLine(-88.698648, 31.078115, -63.257715, 1.438753),
                 DrawnLine(-63.257715, 1.438753, -21.619753, 13.769396),
                 DrawnLine(-21.619753, 13.769396, -12.067982, 33.579107),
                 DrawnArc(-12.067982, 33.579107, -12.063641, 33.588115, -29.535718, 42.001633, 19.392287),
                 DrawnArc(-12.063641, 33.588115, -12.273889, 50.838489, -29.535718, 42.001633, 19.392287),
                 DrawnLine(-12.273889, 50.838489, -36.704532, 98.561076),
                 DrawnArc(-36.704532, 98.561076, -46.015699, 101.695695, -42.967048, 95.355104, 7.035437),
                 DrawnLine(-46.015699, 101.695695, -55.194046, 97.28174),
                 DrawnArc(-55.194046, 97.28174, -55.308759, 97.227305, -53.045586, 92.606127, 5.145604)},
     .reversed = true, .entry = "mid", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-010954/inside/corner/t12/plain
    // A 0.28 side between a side and a 0.1 jog, both at outside corners,
    // under a radius of 6, with an R0.2 round and an R5.0 arc turned inside
    // out after the jog: the tool touches the side's wall all along its
    // path, which comes within 6.005 of the corners' ends; the marking took
    // that for no reach and consumed it, and 0.19 of its wall was left
    // uncut in a program that looked finished.
    {.shape = "gen-010954",
     .contour = {DrawnArc(-15.924691, 19.903503, -16.497365, 20.548919, -17.489743, 19.091616, 1.763108),
                 DrawnLine(-16.497365, 20.548919, -21.708994, 24.097877),
                 DrawnArc(-21.708994, 24.097877, -21.814472, 24.653642, -21.483851, 24.428499, -0.4),
                 DrawnLine(-21.814472, 24.653642, -21.476758, 25.149574),
                 DrawnLine(-21.476758, 25.149574, -34.14444, 33.775875),
                 DrawnArc(-34.14444, 33.775875, -39.338749, 35.004547, -38.346563, 27.605076, 7.465695),
                 DrawnLine(-39.338749, 35.004547, -46.010773, 34.109904),
                 DrawnLine(-46.010773, 34.109904, -46.235579, 34.28155),
                 DrawnLine(-46.235579, 34.28155, -46.248869, 34.380663),
                 DrawnArc(-46.248869, 34.380663, -46.473675, 34.552309, -46.447095, 34.354083, 0.2),
                 DrawnArc(-46.473675, 34.552309, -55.680106, 33.317831, -50.83602, 32.138721, 4.985526),
                 DrawnLine(-55.680106, 33.317831, -84.446857, 25.038467),
                 DrawnLine(-84.446857, 25.038467, -99.482057, -3.09818),
                 DrawnLine(-99.482057, -3.09818, -99.015084, -23.138347),
                 DrawnLine(-99.015084, -23.138347, -87.53747, -33.592841),
                 DrawnArc(-87.53747, -33.592841, -87.390828, -33.730892, -91.660415, -38.119275, -6.122686),
                 DrawnArc(-87.390828, -33.730892, -83.000614, -41.31788, -70.633203, -29.097778, 17.386309),
                 DrawnArc(-83.000614, -41.31788, -74.804795, -45.976213, -70.633203, -29.097778, 17.386309),
                 DrawnArc(-74.804795, -45.976213, -56.989704, -52.347057, -68.591626, -56.696048, -12.390251),
                 DrawnLine(-56.989704, -52.347057, -32.526507, -44.708071),
                 DrawnLine(-32.526507, -44.708071, -16.419521, -29.506721),
                 DrawnArc(-16.419521, -29.506721, -6.780356, -0.871029, -114.553207, 19.466599, 109.675004),
                 DrawnArc(-6.780356, -0.871029, -6.57571, 1.279969, -11.274577, 0.641787, 4.742007),
                 DrawnArc(-6.57571, 1.279969, -7.065255, 2.825417, -11.274577, 0.641787, 4.742007),
                 DrawnArc(-7.065255, 2.825417, -13.538717, 8.218125, -0.822685, 16.900822, -15.39762),
                 DrawnArc(-13.538717, 8.218125, -15.221739, 11.446106, -0.822685, 16.900822, -15.39762),
                 DrawnArc(-15.221739, 11.446106, -15.924691, 19.903503, -0.822685, 16.900822, -15.39762)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-013655/outside/mid/t16/tangent-leads
    // A disc of R12.5 with a bite of R6.8 out of it, cut outside with a
    // radius of 8: the bite's arc is turned inside out and consumed, and the
    // one arc left was taken for a contour with no room for the tool; the
    // disc's 66 of wall was left uncut, the program looking finished but
    // for a line in the list.
    {.shape = "gen-013655",
     .contour = {DrawnArc(6.129203, -17.909146, 10.896687, -28.631385, -1.544673, -27.742236, 12.473093),
                 DrawnArc(10.896687, -28.631385, 6.129203, -17.909146, 11.656742, -21.872423, -6.801562)},
     .reversed = true, .entry = "mid", .tool = 16, .option = "tangent-leads",
     .mustRefuse = false, .features = "lens segment"},
    // gen-013655/outside/corner/t16/plain
    // The same entered at the bite's corner: the lead aimed through the
    // consumed bite's centre met the disc's path 41 round from the TO point,
    // and the closing cut, ended at that point, left 27 of wall uncut.
    {.shape = "gen-013655",
     .contour = {DrawnArc(6.129203, -17.909146, 10.896687, -28.631385, -1.544673, -27.742236, 12.473093),
                 DrawnArc(10.896687, -28.631385, 6.129203, -17.909146, 11.656742, -21.872423, -6.801562)},
     .reversed = true, .entry = "corner", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "lens segment"},
    // gen-002851/outside/mid/z-repeat
    // A boss with a slot narrower than the tool beside a neck, the slot's
    // end an R4.7 round: the round and the 9.8 side before it were kept,
    // their paths within 1.4 of the slot's far side, and the walk went onto
    // them from the R6.5 corner before, error 2069.
    {.shape = "gen-002851",
     .contour = {DrawnLine(-35.097424, -64.005359, -51.566109, -22.601935),
                 DrawnLine(-51.566109, -22.601935, -139.375368, -57.52907),
                 DrawnArc(-139.375368, -57.52907, -117.70485, -112.010267, -205.629211, -115.432739, -87.990946),
                 DrawnLine(-117.70485, -112.010267, -83.32633, -98.335819),
                 DrawnArc(-83.32633, -98.335819, -80.960212, -104.284404, -78.935808, -100.034306, 4.707605),
                 DrawnLine(-80.960212, -104.284404, -90.076422, -107.91048),
                 DrawnArc(-90.076422, -107.91048, -93.73651, -116.405337, -87.659037, -113.987953, 6.540598),
                 DrawnLine(-93.73651, -116.405337, -83.822514, -141.329816),
                 DrawnLine(-83.822514, -141.329816, -46.141252, -126.341664),
                 DrawnLine(-46.141252, -126.341664, -58.472632, -95.339712),
                 DrawnLine(-58.472632, -95.339712, -73.666314, -101.383173),
                 DrawnLine(-73.666314, -101.383173, -76.032432, -95.434587),
                 DrawnLine(-76.032432, -95.434587, -29.895591, -77.083132),
                 DrawnLine(-29.895591, -77.083132, -35.097424, -64.005359)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side fillet neck-narrow-outwards starts-mid-element"},
    // gen-004731/inside/mid/normal-leads
    // A pocket's R8.2 round before a consumed notch: the round's R3.2 path
    // lies in the notch's wall all along the round, clear only where it runs
    // on past the round's end; kept, the walk went onto it, error 2069.
    {.shape = "gen-004731",
     .contour = {DrawnLine(-20.187756, 7.344505, -23.798123, 18.835043),
                 DrawnArc(-23.798123, 18.835043, -35.95818, 20.952389, -30.773799, 14.749956, 8.08381),
                 DrawnLine(-35.95818, 20.952389, -37.871939, 20.752806),
                 DrawnLine(-37.871939, 20.752806, -44.495906, 18.105412),
                 DrawnLine(-44.495906, 18.105412, -44.492194, 18.096127),
                 DrawnLine(-44.492194, 18.096127, -47.942816, 16.71702),
                 DrawnArc(-47.942816, 16.71702, -51.658203, 13.76413, -44.876666, 9.045294, 8.261759),
                 DrawnLine(-51.658203, 13.76413, -56.727792, 6.478519),
                 DrawnLine(-56.727792, 6.478519, -61.781528, -0.79725),
                 DrawnArc(-61.781528, -0.79725, -62.998131, -3.482555, -55.081763, -5.450893, 8.157404),
                 DrawnLine(-62.998131, -3.482555, -63.540572, -5.664171),
                 DrawnLine(-63.540572, -5.664171, -61.599668, -6.14676),
                 DrawnLine(-61.599668, -6.14676, -63.401666, -13.394132),
                 DrawnArc(-63.401666, -13.394132, -57.439951, -27.833999, -67.491357, -23.533247, -10.932851),
                 DrawnArc(-57.439951, -27.833999, -40.772371, -30.35048, -51.529444, -45.142528, -18.289869),
                 DrawnLine(-40.772371, -30.35048, -29.038737, -25.017556),
                 DrawnLine(-29.038737, -25.017556, -28.884599, -24.8986),
                 DrawnLine(-28.884599, -24.8986, -19.93915, -13.900482),
                 DrawnLine(-19.93915, -13.900482, -8.211234, -0.570296),
                 DrawnLine(-8.211234, -0.570296, -13.408775, 1.931237),
                 DrawnLine(-13.408775, 1.931237, -16.998493, 3.658937),
                 DrawnArc(-16.998493, 3.658937, -20.187756, 7.344505, -14.340404, 9.181763, -6.129197)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element step"},
    // gen-006546/inside/short/t12/overrun
    // A pocket's R4.0 round before a consumed 0.01 side and 1.2 step, its
    // path in the step's wall all along the round; kept, the walk went onto
    // it, error 2069.
    {.shape = "gen-006546",
     .contour = {DrawnLine(51.497852, 50.35938, 54.40674, 60.409443),
                 DrawnArc(54.40674, 60.409443, 47.881435, 70.142073, 30.127787, 51.185241, 25.972167),
                 DrawnArc(47.881435, 70.142073, 47.457111, 70.908682, 52.163079, 73.01273, -5.154916),
                 DrawnLine(47.457111, 70.908682, 37.851337, 92.393204),
                 DrawnArc(37.851337, 92.393204, 32.058872, 95.310582, 33.165194, 90.29802, 5.133198),
                 DrawnLine(32.058872, 95.310582, 22.891631, 93.28728),
                 DrawnArc(22.891631, 93.28728, 20.345937, 91.927856, 24.045647, 88.062961, 5.350258),
                 DrawnLine(20.345937, 91.927856, 6.976026, 79.129375),
                 DrawnArc(6.976026, 79.129375, -3.848956, 72.536384, -1.074767, 80.164688, -8.11709),
                 DrawnArc(-3.848956, 72.536384, -3.858352, 72.539808, -1.074767, 80.164688, -8.11709),
                 DrawnArc(-3.858352, 72.539808, -20.0923, 62.666173, 3.36436, 42.381918, 31.010738),
                 DrawnArc(-20.0923, 62.666173, -17.740098, 57.763276, -21.591382, 58.931285, -4.024504),
                 DrawnLine(-17.740098, 57.763276, -17.726756, 57.758585),
                 DrawnLine(-17.726756, 57.758585, -16.653717, 58.273384),
                 DrawnArc(-16.653717, 58.273384, -15.586513, 57.89808, -16.3078, 57.552037, -0.8),
                 DrawnLine(-15.586513, 57.89808, -10.465845, 47.224629),
                 DrawnLine(-10.465845, 47.224629, -10.33273, 28.618595),
                 DrawnArc(-10.33273, 28.618595, -5.375757, 24.292106, -5.938707, 28.650031, 4.394136),
                 DrawnLine(-5.375757, 24.292106, 12.053513, 26.543591),
                 DrawnArc(12.053513, 26.543591, 12.173447, 26.554434, 12.254307, 24.991331, -1.565193),
                 DrawnLine(12.173447, 26.554434, 39.335253, 27.959521),
                 DrawnArc(39.335253, 27.959521, 41.284995, 28.986539, 39.199631, 30.581246, 2.62523),
                 DrawnLine(41.284995, 28.986539, 45.183942, 34.085112),
                 DrawnArc(45.183942, 34.085112, 48.944806, 41.538733, 27.21079, 47.829421, 22.626096),
                 DrawnLine(48.944806, 41.538733, 51.497852, 50.35938)},
     .reversed = false, .entry = "short", .tool = 12, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-006688/backwards/plain
    // An open contour ending on an R5.9 arc whose path, an R0.93 circle, is
    // shorter than the tool's radius plus the arc's sweep: the tool, come
    // onto that path a hair past its start, was taken to stand past its
    // end, and the arc's 9 of wall was left uncut in a program that looked
    // finished.
    {.shape = "gen-006688",
     .contour = {DrawnArc(-24.617351, 21.668985, -15.855548, 21.477792, -20.323548, 17.581949, -5.927952),
                 DrawnArc(-15.855548, 21.477792, -7.955254, 18.881673, -16.166853, 7.211634, -14.269554),
                 DrawnLine(-7.955254, 18.881673, 2.453118, 11.557843),
                 DrawnLine(2.453118, 11.557843, 13.362126, 34.746239),
                 DrawnLine(13.362126, 34.746239, 18.064312, 46.405656),
                 DrawnLine(18.064312, 46.405656, 11.261867, 64.314967),
                 DrawnLine(11.261867, 64.314967, 8.619249, 67.714554),
                 DrawnArc(8.619249, 67.714554, 4.766593, 71.023755, -2.227175, 58.984153, 13.923535),
                 DrawnLine(4.766593, 71.023755, -12.350694, 80.967134),
                 DrawnLine(-12.350694, 80.967134, -22.975759, 79.836025),
                 DrawnLine(-22.975759, 79.836025, -27.664698, 79.336535),
                 DrawnArc(-27.664698, 79.336535, -27.67464, 79.335454, -27.431042, 77.143092, 2.205854),
                 DrawnArc(-27.67464, 79.335454, -29.357397, 78.217777, -27.431042, 77.143092, 2.205854)},
     .reversed = true, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent open short-element split-arc"},
    // gen-007547/forwards/t8/plain
    // An open contour whose last arc, R3.0 under a radius of 4, the offset
    // turns inside out after a side: the tool ran on along the side's path
    // to its end and back, and 0.2 of the arc's wall, reached from round
    // the side's end, was left uncut in a program that looked finished.
    {.shape = "gen-007547",
     .contour = {DrawnArc(37.397425, 48.803678, 37.436408, 49.301646, 34.236408, 49.301646, 3.2),
                 DrawnLine(37.436408, 49.301646, 37.436408, 74.895337),
                 DrawnLine(37.436408, 74.895337, 8.953833, 74.895337),
                 DrawnLine(8.953833, 74.895337, 8.953833, 48.101646),
                 DrawnLine(8.953833, 48.101646, 10.953833, 46.101646),
                 DrawnLine(10.953833, 46.101646, 13.753833, 46.101646),
                 DrawnLine(13.753833, 46.101646, 16.953833, 42.901646),
                 DrawnLine(16.953833, 42.901646, 16.953833, 27.668892),
                 DrawnLine(16.953833, 27.668892, 3.388074, 27.668878),
                 DrawnArc(3.388074, 27.668878, -5.629488, 18.635564, 3.40384, 18.635564, 9.033328),
                 DrawnLine(-5.629488, 18.635564, -5.629488, -19.622818),
                 DrawnLine(-5.629488, -19.622818, 65.879326, -19.622818),
                 DrawnArc(65.879326, -19.622818, 65.879326, 27.668892, -47.160256, 4.023037, 115.486249),
                 DrawnLine(65.879326, 27.668892, 29.436408, 27.668892),
                 DrawnLine(29.436408, 27.668892, 29.436408, 46.101646),
                 DrawnArc(29.436408, 46.101646, 29.768532, 45.728664, 31.836408, 47.904376, 3.001639)},
     .reversed = false, .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent neck-wide-outwards open short-element split-arc"},
    // gen-008511/outside/near-corner/t12/z-repeat
    // A boss with a notch of an R13.1 arc and two sides between two sides
    // in one line, its mouth 9.7 wide under a radius of 6: the tool went
    // straight on across the mouth, leaving 0.1 of the arc's wall past the
    // mouth's corner uncut at both depths in a program that looked
    // finished.
    {.shape = "gen-008511",
     .contour = {DrawnLine(-31.43362, 150.213498, -32.747509, 150.736657),
                 DrawnLine(-32.747509, 150.736657, -85.018731, 128.237295),
                 DrawnLine(-85.018731, 128.237295, -74.196069, 103.093748),
                 DrawnLine(-74.196069, 103.093748, -59.638, 109.360051),
                 DrawnLine(-59.638, 109.360051, -55.78814, 100.415935),
                 DrawnArc(-55.78814, 100.415935, -70.346209, 94.149633, -58.955058, 87.729387, 13.075851),
                 DrawnLine(-70.346209, 94.149633, -42.774935, 30.095187),
                 DrawnLine(-42.774935, 30.095187, 10.414811, 52.989914),
                 DrawnLine(10.414811, 52.989914, -31.43362, 150.213498)},
     .reversed = true, .entry = "near-corner", .tool = 12, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer neck-narrow-inwards notch short-element"},
    // gen-007502/forwards/plain
    // An open contour whose first arc, R3.7 under a radius of 5, the
    // offset turns inside out, its cut-in point beside the arc, 7.9 before
    // the next side's start: the lead aimed at the arc crossed that side's
    // path 36 beyond its end, and the tool came down and cut there, on the
    // far side of the wall after it, before error 2069 stopped the run.
    {.shape = "gen-007502",
     .contour = {DrawnArc(71.063246, 36.354822, 69.859329, 33.405411, 73.544494, 33.621586, 3.6915),
                 DrawnLine(69.859329, 33.405411, 64.184835, 42.765221),
                 DrawnLine(64.184835, 42.765221, 26.785538, 20.091462),
                 DrawnLine(26.785538, 20.091462, 52.458046, -22.254131)},
     .reversed = false, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer neck-narrow-inwards notch open short-element split-arc"},
    // gen-001239/outside/mid/t12/plain
    // A boss whose first element, an R5.18 hollow, the offset turns inside
    // out under a radius of 6; the cut-in point stands 19 degrees before the
    // start of the R5 arc after it: the lead aimed at the hollow met no path
    // of it, and the cut was refused with error 2007. Entered on that arc,
    // the point moved round its centre over its start, it is cut all round.
    {.shape = "gen-001239",
     .contour = {DrawnLine(13.150991, -7.855269, -6.55967, 32.181825),
                 DrawnLine(-6.55967, 32.181825, -6.69052, 32.321405),
                 DrawnLine(-6.69052, 32.321405, -19.8906, 39.914668),
                 DrawnLine(-19.8906, 39.914668, -49.075116, 56.70288),
                 DrawnLine(-49.075116, 56.70288, -49.093186, 56.704458),
                 DrawnArc(-49.093186, 56.704458, -49.166921, 56.636908, -107.214678, 120.07294, -85.986466),
                 DrawnArc(-49.166921, 56.636908, -111.238555, 34.180678, -107.214678, 120.07294, -85.986466),
                 DrawnArc(-111.238555, 34.180678, -112.10216, 33.182848, -110.777727, 32.909207, 1.352406),
                 DrawnLine(-112.10216, 33.182848, -122.738697, -18.298272),
                 DrawnLine(-122.738697, -18.298272, -97.55451, -59.228571),
                 DrawnArc(-97.55451, -59.228571, -79.707896, -60.408188, -87.542903, -43.35331, 18.768489),
                 DrawnArc(-79.707896, -60.408188, -79.617138, -60.3662, -87.542903, -43.35331, 18.768489),
                 DrawnLine(-79.617138, -60.3662, -58.266722, -61.720293),
                 DrawnArc(-58.266722, -61.720293, -56.372671, -61.170299, -58.082644, -58.817883, 2.908241),
                 DrawnLine(-56.372671, -61.170299, -14.412957, -30.669736),
                 DrawnLine(-14.412957, -30.669736, -14.395204, -30.661287),
                 DrawnLine(-14.395204, -30.661287, 13.992833, -23.113796),
                 DrawnArc(13.992833, -23.113796, 17.195475, -16.069375, 12.707463, -18.279194, 5.002554),
                 DrawnArc(17.195475, -16.069375, 13.150991, -7.855269, 17.353255, -10.888917, -5.18286)},
     .reversed = true, .entry = "mid", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element split-arc"},
    // gen-002619/inside/corner/t6/z-repeat
    // A pocket entered at the sharp corner before its first element, an
    // R0.65 round the offset consumes under a radius of 3; the cut-in point
    // stands 0.8 before the side after the round: the lead aimed at the
    // round met no path of it, and each depth of the Z repeat was refused
    // with error 2007. Entered on the side, the point moved along it over
    // its start and the foot slid off the corner's wall, it is cut all
    // round.
    {.shape = "gen-002619",
     .contour = {DrawnArc(-16.235172, -18.961118, -16.310412, -19.225148, -15.662782, -19.266967, 0.648979),
                 DrawnLine(-16.310412, -19.225148, -18.803667, -57.836732),
                 DrawnLine(-18.803667, -57.836732, -0.26403, -69.06483),
                 DrawnLine(-0.26403, -69.06483, 13.21846, -77.230184),
                 DrawnLine(13.21846, -77.230184, 13.403913, -77.286068),
                 DrawnLine(13.403913, -77.286068, 39.29478, -78.343582),
                 DrawnLine(39.29478, -78.343582, 71.318662, -64.323858),
                 DrawnArc(71.318662, -64.323858, 104.944648, -31.349605, 68.730516, -28.052131, 36.363947),
                 DrawnLine(104.944648, -31.349605, 98.23017, -21.135156),
                 DrawnLine(98.23017, -21.135156, 85.354343, -1.547708),
                 DrawnLine(85.354343, -1.547708, 84.468713, 0.229662),
                 DrawnLine(84.468713, 0.229662, 77.198172, 20.587574),
                 DrawnLine(77.198172, 20.587574, 31.64036, 20.333108),
                 DrawnArc(31.64036, 20.333108, 31.396273, 19.896747, 12.141582, 30.953658, -22.203568),
                 DrawnArc(31.396273, 19.896747, 0.374956, 12.124295, 12.141582, 30.953658, -22.203568),
                 DrawnArc(0.374956, 12.124295, -16.235172, -18.961118, 2.469353, -8.975242, 21.20323)},
     .reversed = false, .entry = "corner", .tool = 6, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool short-element split-arc"},
    // gen-003786/inside/corner/vector-leads
    // A pocket entered at the corner before its first side, the cut-in
    // point square to that side's start but for 2e-7, behind an R1.9 round
    // the offset consumes: the foot on the side's path lay in the round's
    // wall and was not slid along the side (the point taken for one before
    // it), and the cut was refused with error 2007.
    {.shape = "gen-003786",
     .contour = {DrawnLine(-5.936525, 2.947638, -0.411103, 7.418138),
                 DrawnLine(-0.411103, 7.418138, 6.078533, 12.669494),
                 DrawnArc(6.078533, 12.669494, 10.105103, 21.727767, -0.776253, 21.140652, 10.897184),
                 DrawnLine(10.105103, 21.727767, 8.681056, 48.120501),
                 DrawnLine(8.681056, 48.120501, 6.969649, 51.312712),
                 DrawnLine(6.969649, 51.312712, -6.838321, 61.603062),
                 DrawnLine(-6.838321, 61.603062, -30.984211, 64.696641),
                 DrawnLine(-30.984211, 64.696641, -42.193267, 55.738559),
                 DrawnArc(-42.193267, 55.738559, -47.456064, 51.532624, -45.882847, 54.959671, -3.770897),
                 DrawnArc(-47.456064, 51.532624, -51.535361, 44.727896, -40.360173, 42.653688, 11.366054),
                 DrawnLine(-51.535361, 44.727896, -55.759782, 21.968029),
                 DrawnLine(-55.759782, 21.968029, -38.901334, 2.386088),
                 DrawnArc(-38.901334, 2.386088, -7.134288, 2.520913, -23.094024, 20.41052, 23.973969),
                 DrawnArc(-7.134288, 2.520913, -5.936525, 2.947638, -7.142425, 4.438099, 1.917204)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent"},
    // gen-005898/inside/corner/plain
    // A pocket whose first element, a piece of an R2.5 circle drawn in two
    // arcs, the offset consumes; the cut-in point stands 13 degrees before
    // the start of the R17.6 arc after it: refused with error 2007 before;
    // entered on that arc, round its centre, it is cut all round.
    {.shape = "gen-005898",
     .contour = {DrawnArc(-24.304527, 68.360322, -26.99651, 68.001261, -25.371519, 66.089049, 2.509413),
                 DrawnArc(-26.99651, 68.001261, -51.208882, 47.425683, -34.189892, 51.932315, 17.605561),
                 DrawnArc(-51.208882, 47.425683, -51.421127, 46.082116, -50.533029, 46.63037, 1.043696),
                 DrawnArc(-51.421127, 46.082116, -16.987569, -9.695645, -60.380113, 2.034023, -44.94995),
                 DrawnLine(-16.987569, -9.695645, 18.169821, 36.777264),
                 DrawnLine(18.169821, 36.777264, 18.149849, 36.916607),
                 DrawnLine(18.149849, 36.916607, -23.876075, 68.104191),
                 DrawnArc(-23.876075, 68.104191, -24.304527, 68.360322, -25.371519, 66.089049, 2.509413)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool short-element split-arc"},
    // gen-002874/inside/short/t16/plain
    // A pocket whose cut-in point stands inside an R8.6 round that a radius
    // of 8 shrinks to 0.6: the lead through the first arc's centre met that
    // arc's path 5.1 past where it ends; cut from there in its own sense
    // the arc ran the long way round its circle into the round's wall
    // (error 2069). It runs back to that end, and the closing joint cuts it
    // from its start.
    {.shape = "gen-002874",
     .contour = {DrawnArc(72.93475, -68.422094, 82.322409, -40.065324, 49.787164, -45.026661, 32.911351),
                 DrawnArc(82.322409, -40.065324, 74.351356, -26.145512, 75.642045, -34.648592, 8.600479),
                 DrawnLine(74.351356, -26.145512, 41.410235, -31.145672),
                 DrawnLine(41.410235, -31.145672, -14.848538, -37.705461),
                 DrawnLine(-14.848538, -37.705461, 24.577267, -78.983922),
                 DrawnArc(24.577267, -78.983922, 51.65666, -77.884872, 37.63316, -66.514003, 18.05423),
                 DrawnArc(51.65666, -77.884872, 72.93475, -68.422094, 49.787164, -45.026661, 32.911351)},
     .reversed = false, .entry = "short", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet near-tangent starts-mid-element"},
    // gen-004331/inside/short/t12/plain
    // The lead met a convex R40.5 first arc's path 2.6 past its end, before
    // a hollow R10.2 arc: cut from there the long way round, the arc
    // stopped with error 2069 on the R10.2 arc's wall.
    {.shape = "gen-004331",
     .contour = {DrawnArc(10.007005, -52.309108, 7.48125, -20.334092, 45.866217, -33.38927, -40.544338),
                 DrawnArc(7.48125, -20.334092, -3.876288, -3.671305, 0.329937, -13.0064, 10.238962),
                 DrawnArc(-3.876288, -3.671305, -3.902718, -3.574861, -31.375414, -11.155348, 28.499347),
                 DrawnArc(-3.902718, -3.574861, -59.216636, -5.066084, -31.375414, -11.155348, 28.499347),
                 DrawnArc(-59.216636, -5.066084, -72.855592, -19.585248, -64.315679, -13.941802, 10.236142),
                 DrawnArc(-72.855592, -19.585248, -63.021453, -62.074703, -51.382936, -36.998203, 27.645722),
                 DrawnArc(-63.021453, -62.074703, -27.445177, -81.699447, -35.295264, -53.871104, 28.914366),
                 DrawnArc(-27.445177, -81.699447, 10.007005, -52.309108, 20.944533, -104.804702, -53.622913)},
     .reversed = false, .entry = "short", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arcs short-element split-arc"},
    // gen-002782/inside/short/plain
    // A pocket whose cut-in point stands 14 inside its first element, an
    // R46.3 arc, within the arc's sweep, nearer the R17.2 arc after it:
    // the lead through the centre met the arc's path in a wall, and the cut
    // was refused with error 2007; entered beside that next arc, it is cut
    // all round.
    {.shape = "gen-002782",
     .contour = {DrawnArc(66.708356, 16.071384, 81.332375, 41.735651, 35.887055, 50.632651, 46.308032),
                 DrawnArc(81.332375, 41.735651, 74.033548, 55.363594, 91.183125, 55.780014, -17.154632),
                 DrawnArc(74.033548, 55.363594, 52.743896, 62.295252, 55.397525, 34.28554, 28.135133),
                 DrawnArc(52.743896, 62.295252, 33.529518, 36.104802, 46.617601, 46.646301, 16.80539),
                 DrawnArc(33.529518, 36.104802, 46.856893, 17.002494, 53.174557, 35.61053, 19.651256),
                 DrawnArc(46.856893, 17.002494, 66.708356, 16.071384, 57.328754, 28.180538, 15.316936)},
     .reversed = false, .entry = "short", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arcs"},
    // gen-003858/outside/short/t8/overrun
    // A boss whose first element is a side of 0.28 that its cut-in point
    // stands over, 9 from it, nearer an R3.3 arc: the lead square to the
    // side met its path in a wall, the side too short to slide along, and
    // the cut was refused with error 2007; entered beside that arc, it is
    // cut all round.
    {.shape = "gen-003858",
     .contour = {DrawnLine(-2.939474, -58.694295, 1.943814, -56.078772),
                 DrawnArc(1.943814, -56.078772, 3.612974, -53.908792, 0.381941, -53.150417, 3.318842),
                 DrawnLine(3.612974, -53.908792, 10.339648, -25.249971),
                 DrawnArc(10.339648, -25.249971, -3.326644, -7.445052, -6.170265, -23.774983, 16.575669),
                 DrawnArc(-3.326644, -7.445052, -30.905857, -5.61819, -18.055195, -20.706393, 19.819015),
                 DrawnLine(-30.905857, -5.61819, -49.304622, -11.865606),
                 DrawnArc(-49.304622, -11.865606, -50.916103, -12.741875, -47.568708, -16.977908, 5.398984),
                 DrawnArc(-50.916103, -12.741875, -52.646046, -15.142242, -47.568708, -16.977908, 5.398984),
                 DrawnLine(-52.646046, -15.142242, -63.655961, -45.594991),
                 DrawnLine(-63.655961, -45.594991, -50.828031, -56.133218),
                 DrawnArc(-50.828031, -56.133218, -50.000272, -56.59321, -49.153825, -54.095247, 2.637478),
                 DrawnLine(-50.000272, -56.59321, -22.383826, -65.951176),
                 DrawnArc(-22.383826, -65.951176, -14.159636, -65.271082, -19.055788, -56.129749, 10.369969),
                 DrawnLine(-14.159636, -65.271082, -2.879704, -59.229484),
                 DrawnLine(-2.879704, -59.229484, -3.021348, -58.965028),
                 DrawnLine(-3.021348, -58.965028, -2.939474, -58.694295)},
     .reversed = true, .entry = "short", .tool = 8, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-005103/outside/short/t12/arc-leads
    // A boss whose first element, an R3.5 arc, the offset turns inside out,
    // its cut-in point within the arc's sweep 78 from it: the lead aimed
    // at it met the next path in a wall, and the cut was refused with error
    // 2007; entered beside the side the point stands nearest, it is cut all
    // round.
    {.shape = "gen-005103",
     .contour = {DrawnLine(-27.701514, -22.395267, -28.168464, -21.510983),
                 DrawnLine(-28.168464, -21.510983, -24.040937, -19.331424),
                 DrawnLine(-24.040937, -19.331424, -20.021309, -15.036657),
                 DrawnLine(-20.021309, -15.036657, -16.594187, -7.355753),
                 DrawnLine(-16.594187, -7.355753, -14.980076, -3.695924),
                 DrawnLine(-14.980076, -3.695924, -12.611727, 1.737368),
                 DrawnArc(-12.611727, 1.737368, -11.725708, 11.665615, -27.132635, 8.036905, 15.828485),
                 DrawnLine(-11.725708, 11.665615, -13.908708, 20.934289),
                 DrawnLine(-13.908708, 20.934289, -34.535777, 38.132759),
                 DrawnArc(-34.535777, 38.132759, -45.197586, 40.875253, -44.192086, 22.688423, 18.214605),
                 DrawnArc(-45.197586, 40.875253, -52.495055, 41.235389, -48.987418, 38.196259, 4.641102),
                 DrawnLine(-52.495055, 41.235389, -65.240836, 41.863525),
                 DrawnLine(-65.240836, 41.863525, -79.124476, 28.688852),
                 DrawnLine(-79.124476, 28.688852, -79.124624, 28.683197),
                 DrawnLine(-79.124624, 28.683197, -79.120494, 28.678845),
                 DrawnLine(-79.120494, 28.678845, -86.179123, 21.980665),
                 DrawnLine(-86.179123, 21.980665, -80.217553, 3.871842),
                 DrawnArc(-80.217553, 3.871842, -78.74125, -17.497384, -93.675004, -7.79348, -17.809625),
                 DrawnLine(-78.74125, -17.497384, -57.172194, -26.64764),
                 DrawnLine(-57.172194, -26.64764, -57.152989, -26.651467),
                 DrawnLine(-57.152989, -26.651467, -37.798756, -26.499799),
                 DrawnArc(-37.798756, -26.499799, -33.353062, -25.379591, -37.874636, -16.816886, 9.68321),
                 DrawnArc(-33.353062, -25.379591, -27.701514, -22.395267, -29.841999, -25.185191, -3.51644)},
     .reversed = true, .entry = "short", .tool = 12, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent short-element step"},
    // gen-001058/inside/short/t6/overrun
    // A pocket beginning with an R1.2 round that a radius of 3 turns inside
    // out, its cut-in point beside a side further on: the lead to the first
    // kept element was refused (error 2016); entered beside that side, the
    // walk round past the range's end took the last side as meeting the
    // R47.5 arc after the round as drawn (the first fetch had passed over
    // the round) and stopped with error 2013.
    {.shape = "gen-001058",
     .contour = {DrawnArc(46.621676, -76.009083, 47.735761, -75.288857, 46.641938, -74.818649, 1.190606),
                 DrawnArc(47.735761, -75.288857, 82.963087, 6.658831, 50.21161, -27.807633, 47.54573),
                 DrawnLine(82.963087, 6.658831, 63.951579, 49.167081),
                 DrawnLine(63.951579, 49.167081, 62.546705, 49.99759),
                 DrawnLine(62.546705, 49.99759, -26.871683, 42.608719),
                 DrawnLine(-26.871683, 42.608719, -48.690106, -19.788071),
                 DrawnLine(-48.690106, -19.788071, -48.651826, -19.952595),
                 DrawnLine(-48.651826, -19.952595, -6.28776, -61.628089),
                 DrawnArc(-6.28776, -61.628089, -6.249681, -61.664685, -4.699741, -60.013832, 2.264427),
                 DrawnLine(-6.249681, -61.664685, 6.876448, -73.988449),
                 DrawnLine(6.876448, -73.988449, 10.334233, -75.391433),
                 DrawnLine(10.334233, -75.391433, 46.621676, -76.009083)},
     .reversed = false, .entry = "short", .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent short-element"},
    // gen-001845/inside/short/t6/tangent-leads
    // A pocket whose first element, a 0.51 side, the offset consumes, its cut-in
    // point beside the long top side: the lead was aimed at that side, but the
    // walk began at the range's head, where the consumed side stands, and the
    // cut-in was refused with error 2007.
    {.shape = "gen-001845",
     .contour = {DrawnLine(-47.066648, 63.72333, -47.000388, 63.216809),
                 DrawnLine(-47.000388, 63.216809, -46.048965, 62.485512),
                 DrawnLine(-46.048965, 62.485512, -60.324131, 43.913426),
                 DrawnLine(-60.324131, 43.913426, -23.427349, 5.711171),
                 DrawnLine(-23.427349, 5.711171, -13.257049, -4.818972),
                 DrawnLine(-13.257049, -4.818972, -6.651606, -6.531183),
                 DrawnLine(-6.651606, -6.531183, 5.999675, -2.679697),
                 DrawnLine(5.999675, -2.679697, 37.36976, 5.962667),
                 DrawnLine(37.36976, 5.962667, 38.521916, 57.303722),
                 DrawnArc(38.521916, 57.303722, 32.252016, 65.146578, 30.701288, 57.479227, 7.822597),
                 DrawnLine(32.252016, 65.146578, -35.917368, 78.933894),
                 DrawnLine(-35.917368, 78.933894, -35.933264, 78.927947),
                 DrawnLine(-35.933264, 78.927947, -47.147138, 64.338622),
                 DrawnLine(-47.147138, 64.338622, -47.066648, 63.72333)},
     .reversed = false, .entry = "short", .tool = 6, .option = "tangent-leads",
     .mustRefuse = false, .features = "chamfer collinear-split fillet near-tangent short-element starts-mid-element step"},
    // gen-002963/inside/corner/normal-leads
    // As gen-001845 on the copy of the range the two-axis check rebuilds with
    // its bridges: the first element consumed, the cut-in beside a side further
    // on; the walk began at the range's head and was refused with error 2007.
    {.shape = "gen-002963",
     .contour = {DrawnLine(-8.102791, -48.6602, -8.095528, -48.653326),
                 DrawnLine(-8.095528, -48.653326, -3.452929, -53.558896),
                 DrawnArc(-3.452929, -53.558896, 3.597759, -57.240095, 5.415384, -45.165982, 12.210159),
                 DrawnLine(3.597759, -57.240095, 18.737147, -59.519163),
                 DrawnArc(18.737147, -59.519163, 20.154316, -59.412125, 19.211496, -56.364418, 3.190208),
                 DrawnArc(20.154316, -59.412125, 20.24937, -59.381079, 19.211496, -56.364418, 3.190208),
                 DrawnLine(20.24937, -59.381079, 29.692552, -56.132178),
                 DrawnArc(29.692552, -56.132178, 31.726042, -57.124608, 30.213082, -57.645138, -1.6),
                 DrawnArc(31.726042, -57.124608, 32.506837, -59.394048, 33.680655, -57.721164, 2.043622),
                 DrawnLine(32.506837, -59.394048, 36.942097, -57.868109),
                 DrawnLine(36.942097, -57.868109, 39.691458, -55.787039),
                 DrawnLine(39.691458, -55.787039, 50.483279, -40.22455),
                 DrawnLine(50.483279, -40.22455, 53.177147, -19.691164),
                 DrawnArc(53.177147, -19.691164, 54.714966, -7.963049, 51.132891, -13.458237, 6.5596),
                 DrawnArc(54.714966, -7.963049, 54.7321, -7.362409, 51.785372, -7.578913, 2.954671),
                 DrawnArc(54.7321, -7.362409, 54.624579, -6.760999, 51.785372, -7.578913, 2.954671),
                 DrawnArc(54.624579, -6.760999, 54.252283, -5.952744, 51.785372, -7.578913, 2.954671),
                 DrawnLine(54.252283, -5.952744, 45.065456, 7.983739),
                 DrawnLine(45.065456, 7.983739, 41.792407, 12.948978),
                 DrawnLine(41.792407, 12.948978, 30.793171, 19.396947),
                 DrawnArc(30.793171, 19.396947, 29.264368, 19.794295, 29.327156, 16.896153, 2.898823),
                 DrawnLine(29.264368, 19.794295, 16.918134, 19.526816),
                 DrawnLine(16.918134, 19.526816, 16.831495, 23.525878),
                 DrawnLine(16.831495, 23.525878, 0.754913, 23.177581),
                 DrawnArc(0.754913, 23.177581, -2.311028, 21.865739, 0.851641, 18.712849, 4.46578),
                 DrawnLine(-2.311028, 21.865739, -14.817912, 9.320067),
                 DrawnLine(-14.817912, 9.320067, -19.595434, -1.558813),
                 DrawnLine(-19.595434, -1.558813, -21.836925, -0.574452),
                 DrawnArc(-21.836925, -0.574452, -23.880746, -1.368883, -22.462312, -1.991796, 1.549185),
                 DrawnLine(-23.880746, -1.368883, -29.312374, -13.737226),
                 DrawnArc(-29.312374, -13.737226, -23.38598, -32.511327, -31.896884, -24.875514, -11.434209),
                 DrawnLine(-23.38598, -32.511327, -8.102791, -48.6602)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-003446/inside/corner/t12/plain
    // A pocket whose first elements, an R0.4 arc and two short sides, make a
    // 1.0 step between the last side and the next kept side running the same
    // way; the cut-in point stands before the kept side's start. The lead
    // through the arc's centre ran parallel to the consumed side's path and met
    // it nowhere (error 2016): entered on the kept side's path, the walk closes
    // round the step's outer corner onto it.
    {.shape = "gen-003446",
     .contour = {DrawnArc(25.342156, 78.325317, 25.215315, 77.774036, 25.554376, 77.986256, 0.4),
                 DrawnLine(25.215315, 77.774036, 25.321425, 77.604505),
                 DrawnLine(25.321425, 77.604505, 25.194584, 77.053224),
                 DrawnLine(25.194584, 77.053224, 10.335348, 67.752759),
                 DrawnLine(10.335348, 67.752759, 4.876583, 57.3534),
                 DrawnLine(4.876583, 57.3534, 6.708659, 16.475365),
                 DrawnArc(6.708659, 16.475365, 10.476483, 7.277255, 21.430649, 17.135177, 14.736769),
                 DrawnArc(10.476483, 7.277255, 24.401332, -8.196098, 26.184992, 7.411393, 15.709081),
                 DrawnArc(24.401332, -8.196098, 24.977058, -8.42774, 24.925636, -7.724264, 0.705353),
                 DrawnLine(24.977058, -8.42774, 69.831565, -5.149055),
                 DrawnLine(69.831565, -5.149055, 86.315728, 43.996263),
                 DrawnArc(86.315728, 43.996263, 86.127276, 46.36511, 83.443434, 44.959679, 3.029562),
                 DrawnArc(86.127276, 46.36511, 69.860211, 77.429046, 33.774817, 38.741219, 52.904666),
                 DrawnArc(69.860211, 77.429046, 68.221008, 78.898707, 67.073344, 75.969664, 3.145859),
                 DrawnLine(68.221008, 78.898707, 42.413806, 89.010543),
                 DrawnLine(42.413806, 89.010543, 25.342156, 78.325317)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool short-element step"},
    // gen-001163/inside/short/there-and-back
    // A pocket cut there and back, entered beside the side after a 1.3
    // step the offset consumes: the way back closes across the step onto the
    // side it was entered on (kept as it is cut).
    {.shape = "gen-001163",
     .contour = {DrawnLine(-16.352827, -54.567507, -16.423753, -58.106714),
                 DrawnLine(-16.423753, -58.106714, -11.560366, -64.135824),
                 DrawnArc(-11.560366, -64.135824, 9.194618, -89.865646, 3.687116, -73.072353, 17.673349),
                 DrawnLine(9.194618, -89.865646, 56.768934, -57.621978),
                 DrawnArc(56.768934, -57.621978, 44.638116, -44.258364, 39.429048, -61.174575, 17.700073),
                 DrawnArc(44.638116, -44.258364, 16.94603, -13.755883, -6.577584, -62.933668, 54.514356),
                 DrawnLine(16.94603, -13.755883, 15.61533, -13.768049),
                 DrawnLine(15.61533, -13.768049, -7.839708, -40.572295),
                 DrawnLine(-7.839708, -40.572295, -16.265323, -50.201025),
                 DrawnLine(-16.265323, -50.201025, -16.352827, -54.567507)},
     .reversed = false, .entry = "short", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split near-tangent short-element starts-mid-element"},
    // gen-002232/inside/short/joint0
    // A pocket whose cut-in point stands beside a side followed by an R4.3
    // round that a radius of 5 consumes: entered beside that side, the walk
    // joins across the round as anywhere else; the entry was refused
    // (error 2007).
    {.shape = "gen-002232",
     .contour = {DrawnArc(-6.419838, 53.17332, -20.130685, 77.119728, -56.5339, 40.378193, 51.721702),
                 DrawnArc(-20.130685, 77.119728, -20.137789, 77.126766, -56.5339, 40.378193, 51.721702),
                 DrawnLine(-20.137789, 77.126766, -94.188954, 64.054733),
                 DrawnArc(-94.188954, 64.054733, -97.106217, 57.632189, -93.44551, 59.84323, 4.276619),
                 DrawnLine(-97.106217, 57.632189, -57.165673, -8.495307),
                 DrawnLine(-57.165673, -8.495307, -21.91567, 23.564832),
                 DrawnLine(-21.91567, 23.564832, -4.823135, 39.314571),
                 DrawnArc(-4.823135, 39.314571, -6.419838, 53.17332, -56.5339, 40.378193, 51.721702)},
     .reversed = false, .entry = "short", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent short-element split-arc starts-mid-element"},
    // gen-001181/backwards/plain
    // An open contour beginning with an R1.6 arc that a radius of 5 turns
    // inside out, then an R1.3 arc and a side turning away from the tool,
    // the cut-in point 5 degrees past the R1.3 arc's end, in the corner the
    // tool goes round, over no element: the lead was aimed at the first
    // arc, and the cut-in was refused (error 2007) with all the wall uncut.
    {.shape = "gen-001181",
     .contour = {DrawnArc(-23.155877, 24.643634, -24.129522, 25.0106, -24.956933, 21.340162, 3.762542),
                 DrawnLine(-24.129522, 25.0106, -73.658194, 36.175637),
                 DrawnArc(-73.658194, 36.175637, -85.38488, 33.385229, -76.750279, 23.134222, 13.402966),
                 DrawnArc(-85.38488, 33.385229, -89.841369, 26.008739, -76.750279, 23.134222, 13.402966),
                 DrawnLine(-89.841369, 26.008739, -107.612307, 0.294934),
                 DrawnLine(-107.612307, 0.294934, -109.271901, -6.948192),
                 DrawnLine(-109.271901, -6.948192, -106.211898, -26.628083),
                 DrawnArc(-106.211898, -26.628083, -103.843154, -26.259772, -105.098454, -25.987763, 1.284433),
                 DrawnArc(-103.843154, -26.259772, -102.013564, -27.594515, -103.594566, -27.840343, -1.6)},
     .reversed = true, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent open short-element split-arc starts-mid-element step"},
    // gen-003708/forwards/t12/plain
    // An open contour beginning with an R2.6 arc that a radius of 6 turns
    // inside out, before an R4.2 arc over which the cut-in point stands:
    // the lead aimed at the first arc's centre met the second arc's path
    // on the far side of its circle, and the walk round from there ran
    // into the wall (error 2069).
    {.shape = "gen-003708",
     .contour = {DrawnArc(42.056101, 58.930393, 41.208156, 57.939111, 43.577176, 56.770955, 2.641371),
                 DrawnArc(41.208156, 57.939111, 37.871704, 51.172782, 37.872038, 55.378378, -4.205596),
                 DrawnLine(37.871704, 51.172782, 34.969633, 45.531899),
                 DrawnLine(34.969633, 45.531899, 30.971356, 38.07554)},
     .reversed = false, .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc starts-mid-element"},
    // gen-003077/forwards/t12/arc-leads
    // An open contour beginning with an arc of 0.1 on an R64.4 circle whose
    // path lies in the wall of the R59.1 arc after it, the cut-in point
    // over that arc, with lead arcs: the lead aimed at the first arc met
    // its path in the wall, and the cut-in was refused (error 2007).
    {.shape = "gen-003077",
     .contour = {DrawnArc(58.037791, 10.274711, 58.024282, 10.373794, -5.744134, 1.629164, 64.365203),
                 DrawnArc(58.024282, 10.373794, -33.409896, -56.48697, 2.337903, -9.423273, 59.100733)},
     .reversed = false, .tool = 12, .option = "arc-leads",
     .mustRefuse = false, .features = "lens open segment short-element split-arc"},
    // gen-003216/forwards/overrun
    // An open contour beginning with two arcs of one R3.6 circle that a
    // radius of 5 turns inside out, before an R105.3 arc over which the
    // cut-in point stands: the lead aimed at the first arc met the third
    // one's path, and the walk from there ran into the wall (error 2069).
    {.shape = "gen-003216",
     .contour = {DrawnArc(-36.002919, 24.05181, -37.636009, 22.476681, -34.430859, 20.787746, 3.622911),
                 DrawnArc(-37.636009, 22.476681, -38.037892, 21.126559, -34.430859, 20.787746, 3.622911),
                 DrawnArc(-38.037892, 21.126559, -35.639408, -2.904726, -140.95852, -1.28095, -105.331629),
                 DrawnArc(-35.639408, -2.904726, -44.010874, -42.462329, -140.95852, -1.28095, -105.331629)},
     .reversed = false, .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent open short-element split-arc"},
    // gen-003187/backwards/joint0
    // An open contour drawn the other way, beginning with two sides of
    // 0.006 at a corner before a long side over which the cut-in point
    // stands, cut in depth passes: the lead square to the first short side
    // met its path in the long side's wall, and the cut-in was refused
    // (error 2007).
    {.shape = "gen-003187",
     .contour = {DrawnLine(49.666612, 2.947492, 49.506544, 2.969008),
                 DrawnLine(49.506544, 2.969008, -6.877937, -27.63074),
                 DrawnLine(-6.877937, -27.63074, -2.003341, -65.585053),
                 DrawnLine(-2.003341, -65.585053, -2.009293, -65.585818),
                 DrawnLine(-2.009293, -65.585818, -2.01275, -65.590295)},
     .reversed = true, .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split open short-element step"},
    // gen-001137/inside/mid/plain
    // A pocket whose first element, a 0.2 arc, and the R3.7 fillet after it
    // the offset consumes; the walk begins on the arc's path, and the
    // closing joint onto it from the kept last arc is one as drawn. Closed
    // onto the first kept arc instead, the walk stopped with error 2069 and
    // left 0.25 of wall uncut.
    {.shape = "gen-001137",
     .contour = {DrawnArc(-22.691715, -20.490568, -22.626053, -20.678296, -30.480263, -23.320129, -8.28661),
                 DrawnArc(-22.626053, -20.678296, -20.767726, -26.203131, -19.484795, -22.696656, 3.733802),
                 DrawnArc(-20.767726, -26.203131, -8.14002, -61.036254, -0.312209, -38.493056, 23.86358),
                 DrawnArc(-8.14002, -61.036254, 1.785368, -73.036072, 13.608827, -53.151861, 23.133871),
                 DrawnLine(1.785368, -73.036072, 16.550294, -81.815524),
                 DrawnLine(16.550294, -81.815524, 34.345079, -75.459747),
                 DrawnLine(34.345079, -75.459747, 51.640429, -69.280676),
                 DrawnLine(51.640429, -69.280676, 65.693006, -65.697222),
                 DrawnLine(65.693006, -65.697222, 69.942041, -64.614002),
                 DrawnArc(69.942041, -64.614002, 74.507015, -61.537111, 67.922813, -56.693392, 8.173942),
                 DrawnLine(74.507015, -61.537111, 98.264757, -29.242546),
                 DrawnLine(98.264757, -29.242546, 98.26727, -29.079655),
                 DrawnLine(98.26727, -29.079655, 79.504585, -1.854313),
                 DrawnArc(79.504585, -1.854313, 79.068122, -0.671321, 81.604907, -0.407391, -2.550478),
                 DrawnLine(79.068122, -0.671321, 77.508146, 14.322514),
                 DrawnArc(77.508146, 14.322514, 76.779584, 21.330093, 75.514256, 17.656877, 3.885045),
                 DrawnArc(76.779584, 21.330093, 73.790308, 26.894172, 68.505382, 20.469843, 8.318801),
                 DrawnLine(73.790308, 26.894172, 51.267838, 45.422115),
                 DrawnArc(51.267838, 45.422115, 37.000688, 46.599171, 43.285141, 35.718389, 12.56526),
                 DrawnLine(37.000688, 46.599171, 12.185184, 32.266389),
                 DrawnLine(12.185184, 32.266389, 12.167696, 32.256692),
                 DrawnArc(12.167696, 32.256692, 1.344396, 26.500383, 17.644811, 8.904938, 23.985479),
                 DrawnArc(1.344396, 26.500383, -10.466169, 20.219002, -3.019678, 20.461836, 7.450449),
                 DrawnArc(-10.466169, 20.219002, -11.28216, 19.479469, -9.410716, 18.234486, 2.247729),
                 DrawnLine(-11.28216, 19.479469, -28.053709, -5.731336),
                 DrawnArc(-28.053709, -5.731336, -22.691715, -20.490568, -83.774353, -34.328129, -62.630398)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element"},
    // gen-003499/forwards/plain
    // An open contour across an R4.74 round the Ø10 tool cannot follow,
    // between two arcs whose paths do not meet: the tool goes round the
    // round's two ends. Round the crossing of the two arcs' circles, 6.0
    // from the round, 0.099 of its wall stayed uncut in a program that
    // looked complete.
    {.shape = "gen-003499",
     .contour = {DrawnArc(11.427368, 41.365573, 9.822618, 40.991406, 12.876355, 31.522709, 9.948947),
                 DrawnLine(9.822618, 40.991406, 1.673599, 38.363277),
                 DrawnArc(1.673599, 38.363277, 0.766602, 37.872769, 2.53827, 35.680597, 2.818586),
                 DrawnLine(0.766602, 37.872769, -9.2529, 29.775215),
                 DrawnLine(-9.2529, 29.775215, -9.360764, 29.616992),
                 DrawnLine(-9.360764, 29.616992, -15.824736, 9.129113),
                 DrawnLine(-15.824736, 9.129113, -13.385026, 2.197572),
                 DrawnArc(-13.385026, 2.197572, -12.160672, -0.096576, -5.186083, 5.099449, 8.697331),
                 DrawnLine(-12.160672, -0.096576, -9.423032, -3.771291),
                 DrawnLine(-9.423032, -3.771291, -10.385339, -4.488204),
                 DrawnLine(-10.385339, -4.488204, -10.548936, -5.607685),
                 DrawnArc(-10.548936, -5.607685, -4.008234, -14.387225, -0.889219, -5.237418, 9.666811),
                 DrawnLine(-4.008234, -14.387225, -3.850668, -14.488172),
                 DrawnArc(-3.850668, -14.488172, 11.798235, -17.808275, 5.43996, -9.237576, 10.67167),
                 DrawnArc(11.798235, -17.808275, 13.575435, -17.844886, 12.782813, -13.167586, 4.743985),
                 DrawnArc(13.575435, -17.844886, 18.653304, -20.782596, 20.258569, -12.150441, 8.780147)},
     .reversed = false, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc starts-mid-element step"},
    // gen-003609/inside/mid/plain
    // A pocket with an R0.4 corner arc between a bump and a side: its whole
    // offset lies 0.03 within their walls, but the piece between the
    // crossings of its path with theirs is clear, and it is kept. Consumed,
    // the join across it stopped with error 2009 and left 49 of wall
    // uncut.
    {.shape = "gen-003609",
     .contour = {DrawnLine(-58.604853, 15.576507, -75.804182, 1.784937),
                 DrawnLine(-75.804182, 1.784937, -82.384953, -3.492605),
                 DrawnArc(-82.384953, -3.492605, -91.038137, -32.105135, -79.641069, -19.937168, 16.67191),
                 DrawnArc(-91.038137, -32.105135, -83.099863, -55.711415, -94.42065, -46.380473, -14.670606),
                 DrawnLine(-83.099863, -55.711415, -79.126608, -67.526801),
                 DrawnLine(-79.126608, -67.526801, -79.115855, -67.542818),
                 DrawnLine(-79.115855, -67.542818, -65.032365, -79.713302),
                 DrawnLine(-65.032365, -79.713302, -54.063335, -89.192373),
                 DrawnArc(-54.063335, -89.192373, -52.746398, -89.373651, -53.265321, -88.26925, 1.22024),
                 DrawnLine(-52.746398, -89.373651, -40.011772, -83.390055),
                 DrawnLine(-40.011772, -83.390055, -20.296987, -74.126704),
                 DrawnArc(-20.296987, -74.126704, -10.580881, -71.819565, -16.255034, -69.536276, 6.116324),
                 DrawnArc(-10.580881, -71.819565, 17.26566, -65.035063, 0.146417, -55.309658, 19.688879),
                 DrawnArc(17.26566, -65.035063, 18.286272, -64.191605, 16.906616, -63.561391, 1.51678),
                 DrawnArc(18.286272, -64.191605, 36.753584, -23.76322, -10.521424, -26.600476, 47.360072),
                 DrawnLine(36.753584, -23.76322, 16.336591, 4.581673),
                 DrawnArc(16.336591, 4.581673, 8.566945, 10.548047, 2.516872, -5.372753, 17.031595),
                 DrawnArc(8.566945, 10.548047, -0.151377, 13.861102, 5.624465, 15.932579, -6.136071),
                 DrawnArc(-0.151377, 13.861102, -0.383199, 14.377104, -0.009287, 14.235014, -0.4),
                 DrawnLine(-0.383199, 14.377104, -0.170063, 14.937973),
                 DrawnLine(-0.170063, 14.937973, -19.610841, 22.325675),
                 DrawnLine(-19.610841, 22.325675, -55.661201, 16.866708),
                 DrawnArc(-55.661201, 16.866708, -58.604853, 15.576507, -54.735049, 10.750513, 6.185919)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element step"},
    // gen-001026/inside/corner/joint0
    // A pocket whose side runs 0.1 degree off the tangent into an R1.43
    // fillet, then an R5.08 hollow and a 0.6 step the Ø10 tool cannot
    // reach, then an R0.4 round: the only point the tool goes round is the
    // sharp corner where the hollow begins, within the consumed run. Made
    // final with the hollow, the join across them stopped with error 2009;
    // before that, the hollow kept, the walk stopped with error 2069 in it.
    {.shape = "gen-001026",
     .contour = {DrawnArc(24.84921, -1.404088, 24.697157, -0.916084, 23.559388, -1.538282, 1.296784),
                 DrawnLine(24.697157, -0.916084, 12.007341, 22.288873),
                 DrawnArc(12.007341, 22.288873, 10.698048, 23.033077, 10.752875, 21.6057, 1.428429),
                 DrawnArc(10.698048, 23.033077, 2.808764, 22.730041, 6.876052, 19.688568, 5.078719),
                 DrawnLine(2.808764, 22.730041, 2.831791, 22.130553),
                 DrawnArc(2.831791, 22.130553, 2.447442, 21.715425, 2.432089, 22.11513, -0.4),
                 DrawnLine(2.447442, 21.715425, -20.626832, 20.829117),
                 DrawnArc(-20.626832, 20.829117, -20.76717, 20.817807, -20.562513, 19.154619, 1.675732),
                 DrawnLine(-20.76717, 20.817807, -56.21548, 16.455869),
                 DrawnArc(-56.21548, 16.455869, -65.143082, 9.53849, -54.866808, 5.495573, 11.042962),
                 DrawnLine(-65.143082, 9.53849, -70.566714, -4.247279),
                 DrawnArc(-70.566714, -4.247279, -75.004432, -9.50899, -66.461758, -12.211628, 8.959996),
                 DrawnArc(-75.004432, -9.50899, -72.188591, -19.102558, -66.461758, -12.211628, 8.959996),
                 DrawnLine(-72.188591, -19.102558, -72.17865, -19.103643),
                 DrawnLine(-72.17865, -19.103643, -74.578706, -41.086505),
                 DrawnLine(-74.578706, -41.086505, -49.162776, -62.215717),
                 DrawnLine(-49.162776, -62.215717, -49.546343, -62.677103),
                 DrawnArc(-49.546343, -62.677103, -49.494464, -63.240404, -49.238753, -62.932814, 0.4),
                 DrawnLine(-49.494464, -63.240404, -35.222314, -75.105376),
                 DrawnLine(-35.222314, -75.105376, -1.771284, -67.825795),
                 DrawnLine(-1.771284, -67.825795, -1.753947, -67.81713),
                 DrawnLine(-1.753947, -67.81713, 9.78098, -57.847839),
                 DrawnLine(9.78098, -57.847839, 28.037649, -32.050162),
                 DrawnArc(28.037649, -32.050162, 24.84921, -1.404088, -39.629865, -23.601437, 68.192914)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-002254/inside/mid/t12/overrun
    // A pocket with a step whose two sides' paths lie wholly within the Ø12
    // tool's radius of the walls about them: kept, the walk stopped with
    // error 2069 beside them; consumed, but with the rest of that round of
    // the marking made final before its reach test, with error 2009.
    {.shape = "gen-002254",
     .contour = {DrawnLine(72.152419, 39.910632, 68.739174, 41.896699),
                 DrawnArc(68.739174, 41.896699, 68.407213, 42.110524, 70.934051, 45.668803, -4.364202),
                 DrawnLine(68.407213, 42.110524, 47.228304, 57.150284),
                 DrawnLine(47.228304, 57.150284, 47.211606, 57.150879),
                 DrawnLine(47.211606, 57.150879, 40.424669, 53.024898),
                 DrawnLine(40.424669, 53.024898, 40.427786, 53.019771),
                 DrawnLine(40.427786, 53.019771, 40.426446, 53.014275),
                 DrawnArc(40.426446, 53.014275, 35.310785, 49.904312, 40.785637, 46.661007, 6.363414),
                 DrawnLine(35.310785, 49.904312, 30.333965, 45.590909),
                 DrawnLine(30.333965, 45.590909, 15.518971, 32.750773),
                 DrawnLine(15.518971, 32.750773, 27.025365, 17.615163),
                 DrawnLine(27.025365, 17.615163, 25.43321, 16.404775),
                 DrawnLine(25.43321, 16.404775, 29.400398, 11.186302),
                 DrawnArc(29.400398, 11.186302, 29.905166, 10.927853, 29.921962, 11.582806, 0.655168),
                 DrawnLine(29.905166, 10.927853, 55.484715, 10.271855),
                 DrawnLine(55.484715, 10.271855, 70.991725, 9.527186),
                 DrawnArc(70.991725, 9.527186, 71.528702, 9.495058, 69.895975, -13.290755, -22.844235),
                 DrawnLine(71.528702, 9.495058, 76.762313, 9.120042),
                 DrawnLine(76.762313, 9.120042, 80.648024, 23.484644),
                 DrawnArc(80.648024, 23.484644, 82.6335, 30.805171, 73.719851, 29.29322, 9.04097),
                 DrawnArc(82.6335, 30.805171, 80.958809, 34.786451, 79.153765, 31.684313, 3.589073),
                 DrawnLine(80.958809, 34.786451, 77.389246, 36.863475),
                 DrawnLine(77.389246, 36.863475, 72.152419, 39.910632)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element starts-mid-element step"},
    // gen-004243/backwards/plain
    // An open contour walked backwards whose last arc (R5.1) the path of the
    // arc before it meets 0.14 past that arc's end, the exit point on the
    // radial through the end: the exit lead's crossing lay behind the tool,
    // and the run to it went round almost the whole R10.1 path through the
    // part until the wall guard stopped it (error 2069).
    {.shape = "gen-004243",
     .contour = {DrawnArc(-2.444822, 21.059988, -2.514058, 20.565006, 2.574116, 20.105625, 5.108869),
                 DrawnArc(-2.514058, 20.565006, -16.85649, 15.337157, -12.26707, 25.034153, -10.728211),
                 DrawnArc(-16.85649, 15.337157, -17.827845, 14.3391, -16.352146, 13.874594, 1.547079),
                 DrawnArc(-17.827845, 14.3391, -32.14671, -31.150808, -164.769308, 35.593356, -148.470661),
                 DrawnLine(-32.14671, -31.150808, -25.687294, -48.789782),
                 DrawnLine(-25.687294, -48.789782, -13.683446, -81.569146),
                 DrawnLine(-13.683446, -81.569146, -9.192427, -85.389436),
                 DrawnLine(-9.192427, -85.389436, 7.890586, -88.67452),
                 DrawnArc(7.890586, -88.67452, 26.811692, -92.313073, 18.638094, -83.801411, 11.800683),
                 DrawnArc(26.811692, -92.313073, 60.64576, -71.501423, 32.317158, -63.355149, 29.476626),
                 DrawnLine(60.64576, -71.501423, 80.303626, -43.149709),
                 DrawnLine(80.303626, -43.149709, 82.109814, -11.619366),
                 DrawnLine(82.109814, -11.619366, 49.770472, 40.043419)},
     .reversed = true, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent open short-element split-arc"},
    // gen-002981/inside/corner/there-and-back
    // A pocket with short sides and steps the offset consumes, cut there
    // and back: the return pass, walking backwards round past the range's
    // end, took the element beyond the range for the one walked before the
    // range's last, and a join across what was consumed was measured
    // against that; the wall guard stopped the run (error 2069).
    {.shape = "gen-002981",
     .contour = {DrawnLine(-40.001627, 46.843025, -41.740359, 49.287776),
                 DrawnLine(-41.740359, 49.287776, -43.134854, 49.523116),
                 DrawnLine(-43.134854, 49.523116, -67.304466, 32.333437),
                 DrawnLine(-67.304466, 32.333437, -67.867143, 30.786195),
                 DrawnLine(-67.867143, 30.786195, -62.736923, 11.105253),
                 DrawnArc(-62.736923, 11.105253, -60.414528, 11.71063, -61.266663, 10.22229, -1.715018),
                 DrawnArc(-60.414528, 11.71063, -58.46268, 10.565951, -60.010943, 10.162367, -1.6),
                 DrawnLine(-58.46268, 10.565951, -51.863049, -14.752059),
                 DrawnLine(-51.863049, -14.752059, -19.731013, -18.20188),
                 DrawnLine(-19.731013, -18.20188, -19.290598, -17.846866),
                 DrawnLine(-19.290598, -17.846866, -19.269248, -17.648009),
                 DrawnLine(-19.269248, -17.648009, -18.828834, -17.292995),
                 DrawnLine(-18.828834, -17.292995, 1.060575, -19.4284),
                 DrawnLine(1.060575, -19.4284, 3.962951, -17.862867),
                 DrawnLine(3.962951, -17.862867, 21.512688, 16.303734),
                 DrawnLine(21.512688, 16.303734, -22.269429, 55.835717),
                 DrawnLine(-22.269429, 55.835717, -26.972705, 56.109329),
                 DrawnLine(-26.972705, 56.109329, -40.001627, 46.843025)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool short-element step"},
    // gen-002567/forwards/t8/plain
    // An open contour of two arcs of one R5.9 circle, cut inside it with a
    // Ø8 tool, the cut-in 9 from the first arc's start along its normal,
    // past the centre: the lead through the centre met the path on the
    // cut-in's side, and the walk ran the mirrored path beside no wall,
    // leaving 8.1 of the arcs' wall uncut in a complete-looking program.
    {.shape = "gen-002567",
     .contour = {DrawnArc(9.794943, -18.127951, 12.141599, -16.006049, 7.149409, -12.84364, 5.909551),
                 DrawnArc(12.141599, -16.006049, 12.843688, -11.263139, 7.149409, -12.84364, 5.909551)},
     .reversed = false, .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent open short-element split-arc"},
    // gen-003057/forwards/t16/joint0
    // The same with a single R12.7 arc and a Ø16 tool: the cut-in 0.28
    // past the centre, the mirrored path, 7.2 uncut at both depths.
    {.shape = "gen-003057",
     .contour = {DrawnArc(-4.507189, -41.891147, 2.571005, -40.981961, -2.522762, -29.333136, 12.713835)},
     .reversed = false, .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "open split-arc"},
    // gen-003020/forwards/plain
    // An open contour beginning with an arc of 0.1 on an R6.7 circle, the
    // tool on its centre's side, before an R5.6 hollow: the first arc's
    // path turns over, and the walk came onto the hollow's path where the
    // two paths cross, 1.9 of the hollow's wall past its start uncut in a
    // complete-looking program.
    {.shape = "gen-003020",
     .contour = {DrawnArc(-30.25517, 45.228631, -30.355123, 45.225599, -30.10309, 38.564963, 6.665402),
                 DrawnArc(-30.355123, 45.225599, -40.829066, 44.829273, -35.666974, 47.006315, -5.602384),
                 DrawnLine(-40.829066, 44.829273, -58.473351, 44.174778),
                 DrawnLine(-58.473351, 44.174778, -64.067414, 40.083097),
                 DrawnArc(-64.067414, 40.083097, -77.772332, 30.058867, -47.849601, 3.529784, 39.989525),
                 DrawnLine(-77.772332, 30.058867, -80.921139, 22.321829),
                 DrawnArc(-80.921139, 22.321829, -80.481719, 21.27928, -80.180154, 22.020264, 0.8),
                 DrawnLine(-80.481719, 21.27928, -79.370242, 20.826932),
                 DrawnLine(-79.370242, 20.826932, -83.916609, 9.655901),
                 DrawnLine(-83.916609, 9.655901, -83.919975, 9.636647),
                 DrawnLine(-83.919975, 9.636647, -83.060875, -11.664821),
                 DrawnArc(-83.060875, -11.664821, -77.015869, -18.208587, -75.521744, -10.764329, 7.592719),
                 DrawnLine(-77.015869, -18.208587, -65.741885, -30.412762),
                 DrawnArc(-65.741885, -30.412762, -51.723257, -34.069503, -55.330818, -19.200037, 15.300834)},
     .reversed = false, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-005433/outside/mid/t16/arc-leads
    // A boss entered mid-side, closed across an R2.5 round the Ø16 tool
    // cannot follow: the closing joint goes round two points of the
    // consumed run, each corner leading on to the next. Where the closing
    // walk had room for one corner only, it ended on the second and left
    // 10.7 of the first side's wall, up to where the cut began, uncut.
    {.shape = "gen-005433",
     .contour = {DrawnArc(72.972309, 45.977588, 74.19171, 49.80499, 74.988635, 47.443142, -2.492673),
                 DrawnLine(74.19171, 49.80499, 75.383893, 53.353814),
                 DrawnLine(75.383893, 53.353814, 75.695835, 54.236351),
                 DrawnArc(75.695835, 54.236351, 75.541539, 57.704117, 71.330223, 55.779422, 4.630295),
                 DrawnLine(75.541539, 57.704117, 69.552367, 70.80868),
                 DrawnLine(69.552367, 70.80868, 66.97173, 76.454289),
                 DrawnArc(66.97173, 76.454289, 65.860124, 77.76134, 64.108684, 75.145575, 3.147978),
                 DrawnLine(65.860124, 77.76134, 55.964112, 84.387422),
                 DrawnArc(55.964112, 84.387422, 53.971825, 85.512883, 47.557638, 71.832407, 15.109508),
                 DrawnArc(53.971825, 85.512883, 37.9967, 93.002933, 50.322256, 98.510181, -13.499967),
                 DrawnLine(37.9967, 93.002933, 20.615092, 85.178986),
                 DrawnArc(20.615092, 85.178986, 15.000222, 75.70473, 44.325792, 64.726018, 31.313275),
                 DrawnLine(15.000222, 75.70473, 14.306699, 73.861473),
                 DrawnLine(14.306699, 73.861473, 11.007834, 56.207857),
                 DrawnArc(11.007834, 56.207857, 10.947256, 55.178909, 15.041309, 55.454136, 4.103294),
                 DrawnLine(10.947256, 55.178909, 11.261381, 50.50626),
                 DrawnLine(11.261381, 50.50626, 11.87194, 41.440808),
                 DrawnArc(11.87194, 41.440808, 15.889637, 35.24416, 19.223094, 41.806254, 7.360232),
                 DrawnArc(15.889637, 35.24416, 16.342763, 35.033019, 19.223094, 41.806254, 7.360232),
                 DrawnLine(16.342763, 35.033019, 22.815677, 32.2804),
                 DrawnArc(22.815677, 32.2804, 23.168503, 32.109712, 21.233771, 28.560474, -4.042311),
                 DrawnLine(23.168503, 32.109712, 32.683361, 26.923052),
                 DrawnLine(32.683361, 26.923052, 36.522508, 24.830288),
                 DrawnArc(36.522508, 24.830288, 41.925322, 24.077276, 40.222371, 31.617636, 7.730271),
                 DrawnLine(41.925322, 24.077276, 58.323636, 27.78075),
                 DrawnLine(58.323636, 27.78075, 72.972309, 45.977588)},
     .reversed = true, .entry = "mid", .tool = 16, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-003562/forwards/t6/joint0
    // An open contour of two arcs of one R16.6 circle and a last arc of
    // 0.07 and R2.1 that the Ø6 tool cannot follow: the walk ended where
    // the exit lead met the kept arc's path, and 0.036 of the last arc's
    // wall at the contour's end stayed uncut at both depths.
    {.shape = "gen-003562",
     .contour = {DrawnArc(-89.70397, 20.191845, -90.66807, 15.108248, -74.052553, 14.590348, 16.623587),
                 DrawnArc(-90.66807, 15.108248, -90.381215, 11.472909, -74.052553, 14.590348, 16.623587),
                 DrawnArc(-90.381215, 11.472909, -90.391325, 11.402031, -88.301343, 11.140079, 2.106334)},
     .reversed = false, .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-003914/inside/mid/t6/plain
    // A pocket with a 0.02 side between an R32.9 arc and a side, which the
    // offset consumes at the outside corner they make: the join ended the
    // arc where the side's path, run back through the circle, first met
    // it, 16.8 before the arc's end, and that wall stayed uncut in a
    // complete-looking program.
    {.shape = "gen-003914",
     .contour = {DrawnLine(-18.742025, 73.427168, -25.09821, 61.053245),
                 DrawnLine(-25.09821, 61.053245, -28.564995, 27.696163),
                 DrawnLine(-28.564995, 27.696163, -10.179717, -6.584087),
                 DrawnArc(-10.179717, -6.584087, -9.289837, -7.617625, -7.408179, -5.097648, 3.144984),
                 DrawnArc(-9.289837, -7.617625, 5.311184, -18.520157, 16.898595, 12.226421, 32.857574),
                 DrawnLine(5.311184, -18.520157, 5.327369, -18.531903),
                 DrawnLine(5.327369, -18.531903, 11.263358, -22.717723),
                 DrawnArc(11.263358, -22.717723, 13.219768, -23.719954, 15.778186, -16.31516, 7.834315),
                 DrawnArc(13.219768, -23.719954, 15.221007, -24.129636, 15.778186, -16.31516, 7.834315),
                 DrawnArc(15.221007, -24.129636, 17.208824, -24.017741, 15.778186, -16.31516, 7.834315),
                 DrawnArc(17.208824, -24.017741, 40.705213, -13.196975, 43.280155, -49.708852, -36.602561),
                 DrawnArc(40.705213, -13.196975, 58.387459, -16.369433, 43.280155, -49.708852, -36.602561),
                 DrawnArc(58.387459, -16.369433, 59.160563, -15.994998, 58.090606, -14.771173, 1.625594),
                 DrawnLine(59.160563, -15.994998, 65.632573, -10.336697),
                 DrawnLine(65.632573, -10.336697, 78.087302, 0.552132),
                 DrawnArc(78.087302, 0.552132, 78.796114, 1.673362, 76.553664, 2.306319, 2.330068),
                 DrawnLine(78.796114, 1.673362, 87.860721, 33.787553),
                 DrawnLine(87.860721, 33.787553, 78.414911, 70.698394),
                 DrawnArc(78.414911, 70.698394, 75.662802, 74.99821, 70.525539, 68.679435, 8.14361),
                 DrawnLine(75.662802, 74.99821, 70.23683, 79.40961),
                 DrawnLine(70.23683, 79.40961, 68.830078, 79.264526),
                 DrawnLine(68.830078, 79.264526, 66.937577, 76.936771),
                 DrawnLine(66.937577, 76.936771, 52.271552, 88.86048),
                 DrawnLine(52.271552, 88.86048, 25.878682, 95.355145),
                 DrawnArc(25.878682, 95.355145, 19.799643, 96.849534, 20.195225, 85.347035, 11.509299),
                 DrawnArc(19.799643, 96.849534, 12.564111, 95.651026, 17.648133, 87.398317, 9.693013),
                 DrawnLine(12.564111, 95.651026, -16.525716, 77.730446),
                 DrawnLine(-16.525716, 77.730446, -16.538799, 77.716306),
                 DrawnLine(-16.538799, 77.716306, -18.742025, 73.427168)},
     .reversed = false, .entry = "mid", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-002152/outside/short/t12/overrun
    // A boss entered beside a 0.14 side far from its first element, an
    // R3.5 hollow the offset consumes: the lead aimed at it met the next
    // side's path 70 before that side's start, across the boss, and the
    // tool was fed there and stopped with 2069. It is refused before the
    // tool comes down.
    {.shape = "gen-002152",
     .contour = {DrawnArc(11.263852, -185.822061, 15.300961, -186.186379, 13.029064, -188.811583, -3.471774),
                 DrawnLine(15.300961, -186.186379, 19.238767, -189.594225),
                 DrawnLine(19.238767, -189.594225, 9.235168, -201.153501),
                 DrawnLine(9.235168, -201.153501, 27.255876, -216.748936),
                 DrawnLine(27.255876, -216.748936, 53.429643, -186.50484),
                 DrawnLine(53.429643, -186.50484, 35.408935, -170.909405),
                 DrawnLine(35.408935, -170.909405, 25.405336, -182.468682),
                 DrawnLine(25.405336, -182.468682, 18.842326, -176.788939),
                 DrawnArc(18.842326, -176.788939, 29.520009, -131.922049, 84.81547, -168.785597, -66.456822),
                 DrawnArc(29.520009, -131.922049, 42.885877, -117.225744, 84.81547, -168.785597, -66.456822),
                 DrawnArc(42.885877, -117.225744, 83.26581, -102.346845, 84.81547, -168.785597, -66.456822),
                 DrawnLine(83.26581, -102.346845, 83.255633, -102.205791),
                 DrawnLine(83.255633, -102.205791, 28.445275, -54.771952),
                 DrawnLine(28.445275, -54.771952, -60.224357, -157.230755),
                 DrawnLine(-60.224357, -157.230755, -5.338383, -204.730032),
                 DrawnLine(-5.338383, -204.730032, 10.40386, -186.539686),
                 DrawnArc(10.40386, -186.539686, 11.263852, -185.822061, 13.029064, -188.811583, -3.471774)},
     .reversed = true, .entry = "short", .tool = 12, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool neck-narrow-outwards short-element split-arc starts-mid-element"},
    // gen-001476/inside/near-corner/joint0
    // A pocket whose first side follows a 1 mm step (a 0.14 and a 0.5 side
    // and an R0.4 arc), entered 2 along that side: the lead square to it met
    // its path in the step corner's wall, where the path runs before the
    // closing joint meets it, and the cut-in was refused with error 2007.
    {.shape = "gen-001476",
     .contour = {DrawnLine(-19.509846, 12.402992, -53.665154, -10.201301),
                 DrawnArc(-53.665154, -10.201301, -58.07749, -16.011068, -47.616728, -19.37529, 10.988427),
                 DrawnArc(-58.07749, -16.011068, -58.572574, -20.22085, -47.616728, -19.37529, 10.988427),
                 DrawnArc(-58.572574, -20.22085, -55.641073, -26.882315, -47.616728, -19.37529, 10.988427),
                 DrawnLine(-55.641073, -26.882315, -17.424551, -67.732397),
                 DrawnLine(-17.424551, -67.732397, -16.010159, -67.291085),
                 DrawnLine(-16.010159, -67.291085, -2.722803, 22.313637),
                 DrawnLine(-2.722803, 22.313637, -18.540996, 11.845023),
                 DrawnLine(-18.540996, 11.845023, -18.679577, 11.873225),
                 DrawnLine(-18.679577, 11.873225, -18.955523, 12.290183),
                 DrawnArc(-18.955523, 12.290183, -19.509846, 12.402992, -19.289089, 12.069426, 0.4)},
     .reversed = false, .entry = "near-corner", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-000509/outside/mid/t6/overrun
    {.shape = "gen-000509",
     .contour = {DrawnLine(-19.336855, -74.824422, 9.910172, -69.748346),
                 DrawnLine(9.910172, -69.748346, 30.700802, -66.139951),
                 DrawnLine(30.700802, -66.139951, 9.130778, -39.828068),
                 DrawnLine(9.130778, -39.828068, -3.187566, -25.786296),
                 DrawnArc(-3.187566, -25.786296, -15.028883, -28.337383, -8.398226, -30.357421, 6.931534),
                 DrawnLine(-15.028883, -28.337383, -26.629872, -66.420362),
                 DrawnArc(-26.629872, -66.420362, -19.336855, -74.824422, -20.448013, -68.422223, 6.49791)},
     .reversed = true, .entry = "mid", .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "collinear-split fillet near-tangent"},
    // A D whose round side is drawn as two arcs of one circle, cut outside:
    // the two-axis check bridged the arcs' joint about a point near their
    // centre, and the corner fit stopped with error 2013 there.
    {.shape = "d-split",
     .contour = {DrawnLine(0, 0, 30, 0), DrawnArc(30, 0, 50, 20, 30, 20, 20), DrawnArc(50, 20, 30, 40, 30, 20, 20),
                 DrawnLine(30, 40, 0, 40), DrawnLine(0, 40, 0, 0)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arcs of one circle"},
    // A pocket whose bottom side runs into a boss (R5 about (20, -4)) and
    // turns right onto it: the path turns where the side's path meets the
    // boss's, before the joint; going round a joint taken where the drawn
    // side first crosses the boss's circle cut into the boss.
    {.shape = "side-into-boss",
     .contour = {DrawnLine(0, 0, 23, 0), DrawnArc(23, 0, 25, -4, 20, -4, -5), DrawnLine(25, -4, 60, -4),
                 DrawnLine(60, -4, 60, 40), DrawnLine(60, 40, 0, 40), DrawnLine(0, 40, 0, 0)},
     .reversed = false, .entry = "mid", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "outside turn onto an arc"},
    // A circular segment whose round side is three arcs of one R40 circle,
    // cut there and back from the middle of the last, short arc: the cut
    // begins on the last arc just before the first, and the closing cut ran
    // the first arc from its start round to that point, a whole circle
    // across the chord at depth; the return pass did it again.
    {.shape = "segment-3-arcs",
     .contour = {DrawnArc(37.587705, -13.680806, 20, 34.641016, 0, 0, 40),
                 DrawnArc(20, 34.641016, -37.587705, 13.680806, 0, 0, 40),
                 DrawnLine(-37.587705, 13.680806, 30.641778, -25.711504),
                 DrawnArc(30.641778, -25.711504, 37.587705, -13.680806, 0, 0, 40)},
     .reversed = false, .entry = "short", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arcs of one circle"},
    // gen-001789/outside/corner/t6/there-and-back
    // A crescent cut outside there and back, entered beside the corner where
    // the line meets the last arc: the way back went round the line's far
    // end (the corner after an arc read the line's start as drawn), through
    // the part, and its closing cut ran round the whole last arc's circle
    // (the foot just before that arc's start read as nearly a whole turn).
    {.shape = "gen-001789",
     .contour = {DrawnArc(-25.833432, -18.057398, 35.282737, -6.705258, 2.903169, -2.575062, 32.64192),
                 DrawnArc(35.282737, -6.705258, -16.03921, 34.828853, 32.057628, 41.784847, -48.597239),
                 DrawnLine(-16.03921, 34.828853, -25.833432, -18.057398)},
     .reversed = true, .entry = "corner", .tool = 6, .option = "there-and-back",
     .mustRefuse = false, .features = "arcs"},
    // gen-001928/forwards/plain
    // An open contour ending on a consumed R2 arc after an R30 arc: the lead
    // out, aimed at the small arc's centre, meets the R30 arc's path twice,
    // and the join took the crossing just past where the arc begins; the
    // rest of the arc, 67.9 of wall, stayed uncut in a finished-looking
    // program. Now the arc runs to the crossing on the exit point's side.
    {.shape = "gen-001928",
     .contour = {DrawnLine(-15.162197, 24.940758, -28.215342, 68.502993),
                 DrawnArc(-28.215342, 68.502993, -43.715107, 69.041249, -36.056159, 66.153542, 8.185251),
                 DrawnArc(-43.715107, 69.041249, -62.987685, 17.925357, -40.917385, 38.795221, 30.375145),
                 DrawnArc(-62.987685, 17.925357, -61.921009, 15.352563, -61.083376, 17.207362, 2.035168)},
     .reversed = false, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool open starts-mid-element"},
    // gen-001807/outside/short/t8/overrun
    // Arcs cut outside with an overrun, entered before the first arc's start
    // beside an outside corner, the exit point beside the arc before the
    // last, of the same circle: the lead out met that circle far round past
    // the last arc's end, and the run to it went round the whole circle, 4 mm
    // into the part. The last arc now ends at its drawn end, the corner.
    {.shape = "gen-001807",
     .contour = {DrawnArc(5.993172, 57.066763, -10.078162, 36.732869, 15.414077, 33.102635, 25.749425),
                 DrawnArc(-10.078162, 36.732869, -3.683723, 15.831072, 15.414077, 33.102635, 25.749425),
                 DrawnArc(-3.683723, 15.831072, 17.927528, -3.879167, 8.693344, 7.698956, 14.809561),
                 DrawnArc(17.927528, -3.879167, 58.162219, 5.779939, 36.881496, 5.796396, 21.280729),
                 DrawnLine(58.162219, 5.779939, 70.280349, 49.600846),
                 DrawnArc(70.280349, 49.600846, 51.717639, 65.415848, 53.775697, 49.030071, 16.514518),
                 DrawnArc(51.717639, 65.415848, 5.993172, 57.066763, 19.332318, 113.395295, -57.886409)},
     .reversed = true, .entry = "short", .tool = 8, .option = "overrun",
     .mustRefuse = false, .features = "arcs split-arc"},
    // gen-001102/outside/mid/there-and-back
    // Cut outside there and back over a range the two-axis check rebuilt
    // behind the table (split arcs, a 0.01 mm arc): the way back was set to
    // begin on the job's own element, outside the rebuilt range, and the
    // run stopped with error 2011 where the way back began.
    {.shape = "gen-001102",
     .contour = {DrawnArc(-15.788492, -68.199231, -15.790201, -68.209084, -8.128382, -69.532769, 7.77532),
                 DrawnArc(-15.790201, -68.209084, -8.591496, -77.294285, -8.128382, -69.532769, 7.77532),
                 DrawnLine(-8.591496, -77.294285, 96.585411, -83.569972),
                 DrawnLine(96.585411, -83.569972, 95.012866, 18.742376),
                 DrawnArc(95.012866, 18.742376, 2.119986, 34.670637, 52.297964, 48.468662, -52.040513),
                 DrawnArc(2.119986, 34.670637, -8.61967, -0.031416, 253.099168, -62.015759, 268.958749),
                 DrawnArc(-8.61967, -0.031416, -14.22321, -32.392198, 253.099168, -62.015759, 268.958749),
                 DrawnArc(-14.22321, -32.392198, -15.788492, -68.199231, 253.099168, -62.015759, 268.958749)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet short-element split-arc"},
    // gen-001522/inside/corner/plain
    // A pocket whose side is drawn as two arcs of one circle (R12.8) meeting
    // an R87.6 arc at a slant of a few thousandths: the offset arcs cross
    // 0.59 apart, the crossing's tolerance took the foot between the two
    // crossings (0.006 off the smaller arc) as where they meet, and the fit,
    // moving each end along its own arc, never closed that gap: error 13.
    {.shape = "gen-001522",
     .contour = {DrawnLine(-91.42591, -33.725545, -89.059242, -41.658048),
                 DrawnLine(-89.059242, -41.658048, -70.603639, -48.339207),
                 DrawnLine(-70.603639, -48.339207, -70.600235, -48.329804),
                 DrawnLine(-70.600235, -48.329804, -42.863618, -58.370806),
                 DrawnLine(-42.863618, -58.370806, -11.845416, -61.040074),
                 DrawnLine(-11.845416, -61.040074, 18.994931, -34.804198),
                 DrawnLine(18.994931, -34.804198, 29.869242, -4.177653),
                 DrawnLine(29.869242, -4.177653, 19.814687, 40.321268),
                 DrawnArc(19.814687, 40.321268, 16.151651, 46.991318, 6.384919, 37.286805, 13.76832),
                 DrawnLine(16.151651, 46.991318, -2.690675, 65.954449),
                 DrawnArc(-2.690675, 65.954449, -37.777847, 79.670562, -14.863931, 86.550338, -23.92444),
                 DrawnLine(-37.777847, 79.670562, -37.965826, 79.675272),
                 DrawnLine(-37.965826, 79.675272, -60.489139, 72.147478),
                 DrawnArc(-60.489139, 72.147478, -73.47906, 74.275033, -68.754933, 62.399319, 12.780844),
                 DrawnArc(-73.47906, 74.275033, -81.225689, 65.197572, -68.754933, 62.399319, 12.780844),
                 DrawnArc(-81.225689, 65.197572, -96.154712, 34.344543, -166.042936, 87.200148, -87.624648),
                 DrawnArc(-96.154712, 34.344543, -97.278725, 29.032114, -85.963057, 29.413051, 11.322078),
                 DrawnLine(-97.278725, 29.032114, -96.866687, 16.792587),
                 DrawnLine(-96.866687, 16.792587, -95.639176, -19.603687),
                 DrawnLine(-95.639176, -19.603687, -92.563163, -29.913744),
                 DrawnLine(-92.563163, -29.913744, -91.42591, -33.725545)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element split-arc starts-mid-element step"},
    // gen-002325/inside/mid/t12/vector-leads
    // A pocket whose R89.4 arc runs into an R3.7 fillet narrower than the
    // tool (drawn in three pieces), and the fillet into an R25.6 arc: with
    // the fillet consumed the two arcs meet nowhere as drawn and their
    // offsets nowhere either, and the fit stopped with error 13. The tool
    // goes round where the R25.6 arc begins as drawn.
    {.shape = "gen-002325",
     .contour = {DrawnLine(-97.084709, 7.912841, -71.908428, -19.921577),
                 DrawnArc(-71.908428, -19.921577, -66.209901, -23.55279, -62.87724, -12.03578, 11.989502),
                 DrawnArc(-66.209901, -23.55279, -60.360578, -23.758176, -62.87724, -12.03578, 11.989502),
                 DrawnArc(-60.360578, -23.758176, -56.180598, -21.980786, -62.87724, -12.03578, 11.989502),
                 DrawnArc(-56.180598, -21.980786, -43.252168, -13.275202, -57.927977, -5.433174, 16.639615),
                 DrawnArc(-43.252168, -13.275202, -20.936171, 1.725089, 17.189884, -79.095153, -89.361667),
                 DrawnArc(-20.936171, 1.725089, -19.952918, 2.695132, -22.986043, 4.786218, 3.684086),
                 DrawnArc(-19.952918, 2.695132, -19.383583, 4.015003, -22.986043, 4.786218, 3.684086),
                 DrawnArc(-19.383583, 4.015003, -19.433778, 5.762896, -22.986043, 4.786218, 3.684086),
                 DrawnArc(-19.433778, 5.762896, -31.108953, 48.226551, -37.832068, 23.541219, 25.584485),
                 DrawnLine(-31.108953, 48.226551, -97.084709, 7.912841)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent split-arc"},
    // gen-001020/inside/corner/t8/plain
    // A pocket side that steps 0.1 out of the pocket by a 0.09 step and a
    // 0.014 side, then runs on parallel: the step is consumed, and the
    // 0.014 side was kept although its offset between its neighbours' lies
    // wholly beside its extension; the way round the step onto that path
    // passed 0.006 into the side after it, and the run stopped with error
    // 2009. Both are consumed; the tool goes round the step's outer corner.
    {.shape = "gen-001020",
     .contour = {DrawnLine(35.731198, 0.240723, 35.725092, 4.598336),
                 DrawnArc(35.725092, 4.598336, -7.806574, 22.230999, 9.65806, 2.795831, 26.129278),
                 DrawnLine(-7.806574, 22.230999, -41.071609, 5.371943),
                 DrawnLine(-41.071609, 5.371943, -54.707498, -32.928901),
                 DrawnLine(-54.707498, -32.928901, -45.998529, -45.051647),
                 DrawnLine(-45.998529, -45.051647, -46.071623, -45.104158),
                 DrawnLine(-46.071623, -45.104158, -46.07391, -45.118114),
                 DrawnLine(-46.07391, -45.118114, -40.015856, -53.550828),
                 DrawnArc(-40.015856, -53.550828, -10.283311, -63.448335, -22.241149, -49.762517, 18.173924),
                 DrawnLine(-10.283311, -63.448335, 0.17218, -66.928808),
                 DrawnLine(0.17218, -66.928808, 25.951251, -58.073401),
                 DrawnArc(25.951251, -58.073401, 30.04193, -55.624771, 22.159578, -47.09778, 11.612108),
                 DrawnArc(30.04193, -55.624771, 32.832389, -51.672947, 22.159578, -47.09778, 11.612108),
                 DrawnArc(32.832389, -51.672947, 33.744168, -47.896724, 22.159578, -47.09778, 11.612108),
                 DrawnLine(33.744168, -47.896724, 34.640797, -34.895721),
                 DrawnArc(34.640797, -34.895721, 34.646478, -34.808105, 23.97564, -34.160186, 10.69049),
                 DrawnLine(34.646478, -34.808105, 35.741907, -16.766878),
                 DrawnArc(35.741907, -16.766878, 35.754453, -16.355584, 29.302808, -16.364624, 6.451651),
                 DrawnLine(35.754453, -16.355584, 35.731198, 0.240723)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element split-arc starts-mid-element step"},
    // gen-001893/inside/mid/t16/tangent-leads
    // A pocket with a bowl of four short sides under a tool of radius 8,
    // beside a 0.99 step into the pocket. It stopped with error 2009 at a
    // 0.0057 side far from there; with that side consumed the walk went on,
    // and 1.5 of the bowl's second side and 0.6 of the side before it, which
    // the tool can reach going round the step's outer corner, stayed uncut
    // in a program that looked finished: the second side was consumed, as
    // the paths of the sides either side of it cross before its own.
    {.shape = "gen-001893",
     .contour = {DrawnArc(38.732816, -43.680756, 44.216342, -33.237221, 56.989796, -46.605472, -18.489761),
                 DrawnArc(44.216342, -33.237221, 56.794077, -21.21911, 65.329951, -42.743222, -23.154882),
                 DrawnArc(56.794077, -21.21911, 56.716401, -18.456062, 55.507537, -19.872662, 1.862285),
                 DrawnLine(56.716401, -18.456062, 54.363595, -16.448282),
                 DrawnLine(54.363595, -16.448282, 42.750185, -6.539084),
                 DrawnLine(42.750185, -6.539084, 32.153697, 12.467814),
                 DrawnLine(32.153697, 12.467814, 12.972057, 27.990884),
                 DrawnLine(12.972057, 27.990884, 12.954921, 27.993661),
                 DrawnArc(12.954921, 27.993661, -8.229919, 20.043654, 16.170711, -12.776871, 40.897159),
                 DrawnLine(-8.229919, 20.043654, -8.232028, 20.049271),
                 DrawnLine(-8.232028, 20.049271, -8.237178, 20.051611),
                 DrawnArc(-8.237178, 20.051611, -17.921198, 16.417502, -11.640393, 14.400517, 6.596722),
                 DrawnLine(-17.921198, 16.417502, -14.42116, -17.095877),
                 DrawnLine(-14.42116, -17.095877, -12.431678, -34.25659),
                 DrawnLine(-12.431678, -34.25659, -8.752754, -55.948106),
                 DrawnLine(-8.752754, -55.948106, -7.079926, -59.929335),
                 DrawnLine(-7.079926, -59.929335, -5.132748, -62.613697),
                 DrawnLine(-5.132748, -62.613697, -5.118781, -62.61592),
                 DrawnLine(-5.118781, -62.61592, -4.317411, -62.034623),
                 DrawnLine(-4.317411, -62.034623, 3.178708, -72.368702),
                 DrawnArc(3.178708, -72.368702, 38.751675, -63.940254, 23.257457, -77.829174, -20.808001),
                 DrawnLine(38.751675, -63.940254, 38.502013, -46.875961),
                 DrawnArc(38.502013, -46.875961, 38.732816, -43.680756, 56.989796, -46.605472, -18.489761)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element starts-mid-element step"},
    // gen-001888/inside/corner/plain
    // A pocket with a finger whose tip is an outside corner, an R4.97 round
    // the Ø10 tool cannot enter, another outside corner and an R2.2 arc: with
    // the round consumed, the offsets of the side and the arc meet nowhere,
    // and the run stopped with error 13. The tool goes round both corners;
    // round the first alone it left the second corner's wall uncut.
    {.shape = "gen-001888",
     .contour = {DrawnLine(-2.179517, -76.245487, 21.902714, -22.335731),
                 DrawnLine(21.902714, -22.335731, -50.084406, 9.821907),
                 DrawnLine(-50.084406, 9.821907, -104.250952, -111.433692),
                 DrawnArc(-104.250952, -111.433692, -102.851091, -115.094, -101.720867, -112.563915, 2.771053),
                 DrawnLine(-102.851091, -115.094, -33.394057, -146.121415),
                 DrawnLine(-33.394057, -146.121415, -11.530385, -97.178057),
                 DrawnLine(-11.530385, -97.178057, -6.592947, -99.383679),
                 DrawnLine(-6.592947, -99.383679, -10.671626, -108.514088),
                 DrawnLine(-10.671626, -108.514088, 23.107093, -123.603507),
                 DrawnLine(23.107093, -123.603507, 39.73307, -86.385094),
                 DrawnLine(39.73307, -86.385094, 5.954352, -71.295675),
                 DrawnLine(5.954352, -71.295675, 1.875672, -80.426084),
                 DrawnArc(1.875672, -80.426084, -1.086791, -79.102711, -1.522155, -84.054831, 4.97122),
                 DrawnArc(-1.086791, -79.102711, -2.179517, -76.245487, -0.204542, -77.127736, -2.163074)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet-below-tool neck-wide-outwards"},
    // gen-002075/inside/corner/joint0
    // A pocket whose R10.5 arc ends at an outside corner, then an R4.0 arc
    // 0.8 long that the offset consumes, then an inside corner onto an R20.8
    // arc: the offsets of the two arcs meet nowhere, and the run stopped with
    // error 13. The tool goes round the outside corner onto the next arc.
    {.shape = "gen-002075",
     .contour = {DrawnArc(3.300906, 63.766895, 7.729217, 85.142794, 22.801717, 70.873676, -20.755432),
                 DrawnLine(7.729217, 85.142794, -11.421218, 88.897708),
                 DrawnLine(-11.421218, 88.897708, -25.677724, 91.693048),
                 DrawnLine(-25.677724, 91.693048, -51.100887, 74.126792),
                 DrawnLine(-51.100887, 74.126792, -69.634468, 66.079508),
                 DrawnArc(-69.634468, 66.079508, -77.815568, 55.68438, -64.082702, 53.293317, 13.939469),
                 DrawnLine(-77.815568, 55.68438, -83.304574, 24.158746),
                 DrawnLine(-83.304574, 24.158746, -74.718827, -9.30279),
                 DrawnLine(-74.718827, -9.30279, -62.177051, -18.203538),
                 DrawnArc(-62.177051, -18.203538, -51.866047, -21.619185, -51.482183, -3.18937, 18.433812),
                 DrawnLine(-51.866047, -21.619185, -39.352922, -21.879813),
                 DrawnLine(-39.352922, -21.879813, -21.783479, -22.245757),
                 DrawnLine(-21.783479, -22.245757, 8.568826, -29.97783),
                 DrawnLine(8.568826, -29.97783, 22.005598, -1.259214),
                 DrawnLine(22.005598, -1.259214, 23.34131, 28.300185),
                 DrawnArc(23.34131, 28.300185, 23.043688, 30.045707, 19.177371, 28.488343, 4.168188),
                 DrawnLine(23.043688, 30.045707, 20.136752, 37.262475),
                 DrawnArc(20.136752, 37.262475, 14.392948, 51.246655, 10.583726, 41.510387, 10.454907),
                 DrawnArc(14.392948, 51.246655, 14.167689, 51.999314, 18.071975, 52.757763, -3.977272),
                 DrawnArc(14.167689, 51.999314, 3.300906, 63.766895, 22.801717, 70.873676, -20.755432)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent starts-mid-element"},
    // gen-001985/inside/short/t16/joint1
    // A pocket whose R28.4 arc ends at an outside corner, then three rounds
    // the Ø16 tool cannot enter (R5.9, R5.1, R7.3) with two outside corners
    // between them, then an inside corner onto an R11.2 arc: the offsets of
    // the two arcs meet nowhere, the ends of the consumed run lie 18 apart,
    // and the run stopped with error 13. The tool goes round the three
    // outside corners one after the other onto the next arc.
    {.shape = "gen-001985",
     .contour = {DrawnArc(34.740769, 38.892749, 29.584568, 53.458727, 27.6612, 44.582266, 9.082451),
                 DrawnLine(29.584568, 53.458727, 31.682672, 60.291933),
                 DrawnLine(31.682672, 60.291933, 37.799132, 80.212315),
                 DrawnArc(37.799132, 80.212315, 7.091894, 88.364431, 16.393557, 61.491977, 28.436767),
                 DrawnArc(7.091894, 88.364431, 6.997453, 88.331555, 16.393557, 61.491977, 28.436767),
                 DrawnArc(6.997453, 88.331555, 6.614733, 88.41896, 5.490529, 82.614788, 5.912042),
                 DrawnArc(6.614733, 88.41896, -2.509708, 90.186264, 1.633461, 87.139083, 5.143068),
                 DrawnArc(-2.509708, 90.186264, -10.756379, 85.39868, -3.888894, 83.065641, 7.25296),
                 DrawnArc(-10.756379, 85.39868, -16.654911, 68.035884, -19.71445, 78.758608, -11.150677),
                 DrawnLine(-16.654911, 68.035884, -21.826686, 59.259684),
                 DrawnArc(-21.826686, 59.259684, -33.58441, 38.126071, -11.222607, 39.522563, 22.405366),
                 DrawnLine(-33.58441, 38.126071, -17.194825, 29.004411),
                 DrawnArc(-17.194825, 29.004411, -14.887395, 28.014597, -11.235945, 39.711187, 12.253298),
                 DrawnLine(-14.887395, 28.014597, 3.362848, 22.317223),
                 DrawnLine(3.362848, 22.317223, 14.755552, 18.393343),
                 DrawnArc(14.755552, 18.393343, 18.899497, 16.968841, 19.032604, 24.095776, 7.128178),
                 DrawnArc(18.899497, 16.968841, 30.270266, 24.912961, 19.775086, 27.825373, 10.891784),
                 DrawnArc(30.270266, 24.912961, 34.740769, 38.892749, 23.305619, 34.844828, 12.13047)},
     .reversed = false, .entry = "short", .tool = 16, .option = "joint1",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-001624/inside/mid/t16/joint1
    // A pocket whose R8.9 arc ends at an outside corner, then an R10.2 round
    // the offset consumes, then an inside corner onto an R34.2 arc: the way
    // round the outside corner onto the next arc was refused because the
    // next arc's path, run on to its drawn end, came near the side after it
    // (an inside corner the next join cuts short), and the run stopped with
    // error 13.
    {.shape = "gen-001624",
     .contour = {DrawnLine(-73.970114, 46.751832, -77.66194, 43.297164),
                 DrawnLine(-77.66194, 43.297164, -80.258332, 38.704426),
                 DrawnArc(-80.258332, 38.704426, -80.280266, 38.665899, -86.676438, 42.332746, -7.372706),
                 DrawnLine(-80.280266, 38.665899, -87.238466, 26.528535),
                 DrawnLine(-87.238466, 26.528535, -79.210782, 11.156304),
                 DrawnLine(-79.210782, 11.156304, -68.474381, -6.932428),
                 DrawnLine(-68.474381, -6.932428, -64.379869, -8.885929),
                 DrawnLine(-64.379869, -8.885929, -60.328049, -8.295028),
                 DrawnLine(-60.328049, -8.295028, -59.981746, -10.66963),
                 DrawnArc(-59.981746, -10.66963, -59.610141, -11.483909, -58.398454, -10.439011, 1.6),
                 DrawnArc(-59.610141, -11.483909, -59.066618, -11.892818, -58.398454, -10.439011, 1.6),
                 DrawnArc(-59.066618, -11.892818, -58.167558, -12.022263, -58.398454, -10.439011, 1.6),
                 DrawnArc(-58.167558, -12.022263, -42.44303, -9.729058, -50.897354, -6.8159, 8.942152),
                 DrawnArc(-42.44303, -9.729058, -39.302299, -8.734166, -43.917255, 0.379718, 10.215709),
                 DrawnArc(-39.302299, -8.734166, -19.391981, 1.347729, -14.721024, -32.57773, -34.245505),
                 DrawnLine(-19.391981, 1.347729, -10.937873, 20.348958),
                 DrawnArc(-10.937873, 20.348958, -10.771127, 22.983348, -14.403212, 21.890772, 3.792857),
                 DrawnLine(-10.771127, 22.983348, -15.222996, 37.782824),
                 DrawnArc(-15.222996, 37.782824, -16.08837, 38.776357, -16.755175, 37.321925, 1.6),
                 DrawnArc(-16.08837, 38.776357, -17.216074, 38.854104, -16.755175, 37.321925, 1.6),
                 DrawnLine(-17.216074, 38.854104, -19.514342, 38.162756),
                 DrawnLine(-19.514342, 38.162756, -22.710837, 48.788955),
                 DrawnArc(-22.710837, 48.788955, -25.866647, 52.49544, -28.516539, 47.042527, 6.062689),
                 DrawnLine(-25.866647, 52.49544, -32.587541, 55.761519),
                 DrawnLine(-32.587541, 55.761519, -42.632749, 60.643079),
                 DrawnLine(-42.632749, 60.643079, -57.600308, 61.258929),
                 DrawnArc(-57.600308, 61.258929, -58.636645, 61.061374, -57.695639, 58.94202, 2.318869),
                 DrawnArc(-58.636645, 61.061374, -59.280042, 60.63519, -57.695639, 58.94202, 2.318869),
                 DrawnLine(-59.280042, 60.63519, -70.674302, 49.97288),
                 DrawnLine(-70.674302, 49.97288, -70.676178, 49.916343),
                 DrawnLine(-70.676178, 49.916343, -70.635182, 49.872532),
                 DrawnLine(-70.635182, 49.872532, -73.970114, 46.751832)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "joint1",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-001380/outside/mid/t12/joint0
    // A boss with an R5.5 arc between a side and an R17.3 arc, both joints
    // outside corners, consumed by the Ø12 tool: the tool goes round both
    // corners; it stopped with error 13 while the next arc's path, run on to
    // its drawn end, was held to the side after it.
    {.shape = "gen-001380",
     .contour = {DrawnArc(61.370693, 38.874155, 57.573259, 37.756651, 50.768883, 67.889719, -30.891767),
                 DrawnArc(57.573259, 37.756651, 45.590567, 37.435058, 50.768883, 67.889719, -30.891767),
                 DrawnArc(45.590567, 37.435058, 30.579995, 44.507886, 50.768883, 67.889719, -30.891767),
                 DrawnArc(30.579995, 44.507886, 29.877503, 43.805394, 30.579995, 43.805394, 0.702492),
                 DrawnLine(29.877503, 43.805394, 29.877503, -52.546922),
                 DrawnLine(29.877503, -52.546922, 161.330643, -52.546922),
                 DrawnLine(161.330643, -52.546922, 161.330643, 44.507886),
                 DrawnLine(161.330643, 44.507886, 79.401922, 44.507886),
                 DrawnArc(79.401922, 44.507886, 79.401922, 60.615171, 94.719199, 52.561529, -17.305494),
                 DrawnArc(79.401922, 60.615171, 70.957771, 60.615171, 75.179847, 64.119609, -5.486985),
                 DrawnLine(70.957771, 60.615171, 70.957771, 44.507886),
                 DrawnArc(70.957771, 44.507886, 61.370693, 38.874155, 50.768883, 67.889719, -30.891767)},
     .reversed = true, .entry = "mid", .tool = 12, .option = "joint0",
     .mustRefuse = false, .features = "arc-side fillet-below-tool neck-narrow-outwards notch split-arc starts-mid-element"},
    // gen-002464/inside/mid/t16/there-and-back
    // A pocket with a side drawn in two pieces, cut there and back: on the
    // way back the tool ran on along the first piece's path past the bottom
    // corner to its far end, 6.7 into the wall, and stopped with error 2009.
    {.shape = "gen-002464",
     .contour = {DrawnLine(107.849724, 39.297611, 55.116107, 81.421613),
                 DrawnLine(55.116107, 81.421613, 6.89203, 53.716769),
                 DrawnLine(6.89203, 53.716769, 9.52567, 39.26065),
                 DrawnLine(9.52567, 39.26065, 17.400228, -3.962994),
                 DrawnLine(17.400228, -3.962994, 96.218996, -12.047043),
                 DrawnLine(96.218996, -12.047043, 103.720843, 15.69567),
                 DrawnLine(103.720843, 15.69567, 109.083661, 35.528005),
                 DrawnArc(109.083661, 35.528005, 107.849724, 39.297611, 105.592614, 36.472011, 3.616429)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "collinear-split fillet-below-tool"},
    // gen-001170/inside/mid/t6/plain
    // A pocket whose first element (a fillet smaller than the tool) and last
    // (a 0.8 side) are consumed, entered at the inside corner where the
    // second element's path begins: the walk must close there, cutting the
    // last side kept up to that corner, wherever the exit point's foot on
    // that side falls (its foot lies past the side's end).
    {.shape = "gen-001170",
     .contour = {DrawnArc(7.546773, -32.277513, 8.631164, -34.263488, 9.081956, -32.728305, 1.6),
                 DrawnLine(8.631164, -34.263488, 17.347595, -36.822968),
                 DrawnArc(17.347595, -36.822968, 27.837411, -32.69626, 19.945737, -28.031711, 9.167144),
                 DrawnArc(27.837411, -32.69626, 48.542111, 2.3328, 28.663947, -9.551287, 23.159726),
                 DrawnLine(48.542111, 2.3328, 32.1454, 24.105779),
                 DrawnLine(32.1454, 24.105779, -6.104705, 14.286798),
                 DrawnLine(-6.104705, 14.286798, -1.429433, -27.140407),
                 DrawnLine(-1.429433, -27.140407, 6.687777, -29.523947),
                 DrawnLine(6.687777, -29.523947, 7.772169, -31.509922),
                 DrawnLine(7.772169, -31.509922, 7.546773, -32.277513)},
     .reversed = false, .entry = "mid", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element step"},
    // gen-001713/forwards/t8/plain
    // An open contour whose last line (0.02) is shorter than the corner
    // before it asks: its path is turned over, and the walk ended where the
    // paths of the last two lines cross, 0.45 of the wall before the last
    // line uncut in a program that looked finished. The tool now runs on
    // along the line before it up to that line's drawn end, and back.
    {.shape = "gen-001713",
     .contour = {DrawnLine(-99.233016, -49.865187, -71.156608, -105.874928),
                 DrawnLine(-71.156608, -105.874928, 15.359247, -126.252702),
                 DrawnLine(15.359247, -126.252702, 50.814379, -74.444987),
                 DrawnLine(50.814379, -74.444987, 50.816924, -74.427228)},
     .reversed = false, .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent open short-element"},
    // gen-001562/inside/corner/normal-leads
    // A pocket side running into a fillet (R4.1) smaller than the tool, and
    // an arc after it: the paths of the side and the arc cross beyond the
    // side's end, and neither the side's end nor the arc's start alone can
    // be gone round from the one path to the other. The join took their
    // crossing and left 0.5 of the arc's wall after the fillet uncut in a
    // program that looked finished; the tool now goes round the side's end
    // and then the arc's start.
    {.shape = "gen-001562",
     .contour = {DrawnArc(-9.257901, -45.72224, -9.284647, -48.757815, -2.166952, -47.302623, 7.264927),
                 DrawnLine(-9.284647, -48.757815, -1.267564, -87.971313),
                 DrawnLine(-1.267564, -87.971313, 0.738168, -91.123917),
                 DrawnLine(0.738168, -91.123917, 13.291423, -100.455112),
                 DrawnLine(13.291423, -100.455112, 30.843574, -113.50213),
                 DrawnLine(30.843574, -113.50213, 72.337544, -116.190338),
                 DrawnArc(72.337544, -116.190338, 74.689441, -116.141716, 73.229399, -102.424065, 13.795132),
                 DrawnArc(74.689441, -116.141716, 77.952636, -115.385419, 73.229399, -102.424065, 13.795132),
                 DrawnArc(77.952636, -115.385419, 80.849447, -113.923654, 73.229399, -102.424065, 13.795132),
                 DrawnLine(80.849447, -113.923654, 86.660651, -110.072937),
                 DrawnLine(86.660651, -110.072937, 86.384465, -109.656139),
                 DrawnLine(86.384465, -109.656139, 104.417521, -97.706776),
                 DrawnLine(104.417521, -97.706776, 123.037784, -52.133798),
                 DrawnLine(123.037784, -52.133798, 111.655865, -21.157036),
                 DrawnLine(111.655865, -21.157036, 108.919563, -13.639586),
                 DrawnArc(108.919563, -13.639586, 107.403947, -9.441696, 104.883873, -12.724095, 4.138226),
                 DrawnArc(107.403947, -9.441696, 99.946571, -1.768092, 95.578192, -13.4738, 12.494252),
                 DrawnLine(99.946571, -1.768092, 88.46355, 2.517183),
                 DrawnArc(88.46355, 2.517183, 87.435644, 2.046891, 88.185154, 1.767186, 0.8),
                 DrawnLine(87.435644, 2.046891, 87.295792, 1.672136),
                 DrawnArc(87.295792, 1.672136, 86.266577, 1.202331, 86.546282, 1.951841, -0.8),
                 DrawnLine(86.266577, 1.202331, 65.893962, 8.805059),
                 DrawnArc(65.893962, 8.805059, 63.615824, 9.304264, 63.002182, 1.056114, 8.270945),
                 DrawnLine(63.615824, 9.304264, 39.354729, 11.10923),
                 DrawnLine(39.354729, 11.10923, 4.106382, -6.434921),
                 DrawnLine(4.106382, -6.434921, -9.042371, -44.955759),
                 DrawnArc(-9.042371, -44.955759, -9.257901, -45.72224, -2.166952, -47.302623, 7.264927)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-001068/inside/near-corner/plain
    // The same between a pocket side and an arc across a 0.1 step and a
    // round (R4.3) the tool cannot enter: 3.3 of the arc's wall stayed
    // uncut at the crossing of their paths.
    {.shape = "gen-001068",
     .contour = {DrawnLine(0.813289, 51.563611, -31.395814, 14.065533),
                 DrawnArc(-31.395814, 14.065533, -35.55597, 7.168447, -13.007992, -1.72875, 24.239872),
                 DrawnArc(-35.55597, 7.168447, -36.630363, -7.165201, -13.007992, -1.72875, 24.239872),
                 DrawnLine(-36.630363, -7.165201, -27.532358, -46.697696),
                 DrawnLine(-27.532358, -46.697696, -12.231973, -63.736155),
                 DrawnLine(-12.231973, -63.736155, -12.306377, -63.802969),
                 DrawnArc(-12.306377, -63.802969, -12.310448, -63.812103, -8.403053, -65.548416, 4.275806),
                 DrawnArc(-12.310448, -63.812103, -7.086026, -69.616334, -8.403053, -65.548416, 4.275806),
                 DrawnArc(-7.086026, -69.616334, 61.480271, -57.682559, 23.585042, -42.896001, 40.677889),
                 DrawnArc(61.480271, -57.682559, 71.770142, -49.962035, 59.051548, -43.728168, 14.164171),
                 DrawnLine(71.770142, -49.962035, 86.381276, -20.149762),
                 DrawnArc(86.381276, -20.149762, 86.616808, -15.742595, 81.059227, -17.65546, 5.877563),
                 DrawnLine(86.616808, -15.742595, 80.847689, 1.018835),
                 DrawnLine(80.847689, 1.018835, 79.051127, 0.400477),
                 DrawnLine(79.051127, 0.400477, 78.924026, 0.462487),
                 DrawnLine(78.924026, 0.462487, 65.910792, 38.27076),
                 DrawnLine(65.910792, 38.27076, 3.124492, 52.330584),
                 DrawnArc(3.124492, 52.330584, 0.813289, 51.563611, 2.607611, 50.022372, 2.365377)},
     .reversed = false, .entry = "near-corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-001160/inside/corner/tangent-leads
    // A pocket with a notch narrower than the tool, entered below the notch
    // on the offset of its side: the join across the consumed notch must
    // turn at the crossing of the side's and the next side's offsets; going
    // on up the notch's side towards the next side's start ran the tool
    // against the notch's other side (error 2009).
    {.shape = "gen-001160",
     .contour = {DrawnLine(7.566179, 93.075679, 7.566179, 101.297464),
                 DrawnLine(7.566179, 101.297464, 0.295176, 101.297464),
                 DrawnLine(0.295176, 101.297464, 0.295176, 93.075679),
                 DrawnLine(0.295176, 93.075679, -24.86131, 93.075679),
                 DrawnLine(-24.86131, 93.075679, -24.86131, 0.337433),
                 DrawnLine(-24.86131, 0.337433, -24.85131, 0.327433),
                 DrawnLine(-24.85131, 0.327433, 112.435807, 0.327433),
                 DrawnArc(112.435807, 0.327433, 114.262398, 2.154024, 112.435807, 2.154024, 1.826591),
                 DrawnLine(114.262398, 2.154024, 114.262398, 89.075679),
                 DrawnLine(114.262398, 89.075679, 110.262398, 93.075679),
                 DrawnLine(110.262398, 93.075679, 7.566179, 93.075679)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "tangent-leads",
     .mustRefuse = false, .features = "chamfer fillet-below-tool neck-narrow-outwards notch short-element"},
    // gen-001532/inside/short/joint0-overrun
    // A pocket side of 5.1 that ends at a 0.1 step towards the tool (R5),
    // the side after it parallel: the step is consumed, and the side before
    // it was too, as if the step's wall ran on without end; the tool can run
    // along that side's path to within 1.0 of the step and go round the
    // step's top. It was walked along the next side's path instead, 0.1 off,
    // and 2.2 of the side's wall stayed uncut in a complete-looking program;
    // the side, whose wall the tool reaches, is now kept.
    {.shape = "gen-001532",
     .contour = {DrawnLine(-38.238207, -15.225351, -45.613156, -13.436015),
                 DrawnLine(-45.613156, -13.436015, -52.19305, -13.989669),
                 DrawnLine(-52.19305, -13.989669, -67.543334, -15.395214),
                 DrawnLine(-67.543334, -15.395214, -70.975689, -19.220429),
                 DrawnLine(-70.975689, -19.220429, -70.901259, -19.287214),
                 DrawnLine(-70.901259, -19.287214, -77.111334, -26.208084),
                 DrawnArc(-77.111334, -26.208084, -79.545293, -31.881535, -69.938787, -32.643988, 9.636715),
                 DrawnLine(-79.545293, -31.881535, -80.73693, -46.895537),
                 DrawnLine(-80.73693, -46.895537, -80.738448, -46.915479),
                 DrawnLine(-80.738448, -46.915479, -81.367087, -55.537907),
                 DrawnLine(-81.367087, -55.537907, -75.734709, -80.534743),
                 DrawnArc(-75.734709, -80.534743, -39.411671, -88.366101, -54.873815, -71.930308, 22.565752),
                 DrawnLine(-39.411671, -88.366101, -21.964448, -81.919919),
                 DrawnLine(-21.964448, -81.919919, -14.209547, -51.833049),
                 DrawnLine(-14.209547, -51.833049, -12.19626, -33.909605),
                 DrawnArc(-12.19626, -33.909605, -12.195158, -33.899666, -15.698784, -33.516177, 3.524552),
                 DrawnArc(-12.195158, -33.899666, -13.82661, -30.52997, -15.698784, -33.516177, 3.524552),
                 DrawnLine(-13.82661, -30.52997, -38.238207, -15.225351)},
     .reversed = false, .entry = "short", .tool = 10, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-002143/inside/corner/t16/plain
    // A pocket with a 0.2 side between two rounds smaller than the tool
    // (R2.5 and R5.6 under R8), entered where the cut-in's lead meets the
    // side's path 1.0 past its end. The kept paths either side of the R5.6
    // round cross past where the next side's path begins, and every way
    // round its ends was refused because the tool stood past the side's
    // end: 0.15 of the next side's wall stayed uncut in a complete-looking
    // program. The tool now goes back to the side's end and round both
    // ends of the round.
    {.shape = "gen-002143",
     .contour = {DrawnArc(12.471427, 1.227544, 15.992173, 3.952712, 13.57636, 3.436915, 2.470263),
                 DrawnArc(15.992173, 3.952712, 15.969319, 4.050058, 13.57636, 3.436915, 2.470263),
                 DrawnLine(15.969319, 4.050058, 16.123064, 4.17794),
                 DrawnArc(16.123064, 4.17794, 22.969158, 10.046834, 17.359296, 9.663318, 5.622957),
                 DrawnLine(22.969158, 10.046834, 31.610683, 22.456715),
                 DrawnArc(31.610683, 22.456715, 31.843682, 30.377915, 25.666969, 26.595574, 7.242782),
                 DrawnArc(31.843682, 30.377915, 24.963561, 41.613392, 22.471917, 32.363335, 9.579763),
                 DrawnArc(24.963561, 41.613392, 18.690333, 46.436404, 15.500114, 35.795669, 11.108679),
                 DrawnLine(18.690333, 46.436404, 3.750473, 50.915552),
                 DrawnArc(3.750473, 50.915552, 3.562253, 50.976254, 5.123136, 55.493968, -4.779759),
                 DrawnLine(3.562253, 50.976254, -13.71697, 56.946276),
                 DrawnLine(-13.71697, 56.946276, -28.419148, 23.712981),
                 DrawnLine(-28.419148, 23.712981, -9.475699, 5.604512),
                 DrawnLine(-9.475699, 5.604512, -7.781375, 4.676333),
                 DrawnLine(-7.781375, 4.676333, 9.271573, 0.512867),
                 DrawnArc(9.271573, 0.512867, 12.471427, 1.227544, 10.148814, 4.105917, 3.698589)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-002146/inside/mid/t8/normal-leads
    // A pocket entered on an R1.4 fillet the tool (R4) cannot follow, with a
    // neck that makes the walk bridge two paths. The range was copied behind
    // the table from the first side kept, without the consumed fillet, and
    // the closing join took the crossing of the kept arc's and side's paths
    // as if they met, past the arc's drawn end: 0.05 of the side's wall
    // stayed uncut in a complete-looking program. The copy holds the whole
    // contour now, and the closing joint goes round the fillet.
    {.shape = "gen-002146",
     .contour = {DrawnArc(73.147377, -72.370665, 73.345477, -70.487102, 72.234337, -71.322439, 1.390115),
                 DrawnArc(73.345477, -70.487102, 73.282563, -70.4094, 72.234337, -71.322439, 1.390115),
                 DrawnLine(73.282563, -70.4094, 39.667584, -31.81732),
                 DrawnLine(39.667584, -31.81732, -63.704841, -121.858127),
                 DrawnLine(-63.704841, -121.858127, -29.176822, -161.498432),
                 DrawnLine(-29.176822, -161.498432, -11.791593, -146.355322),
                 DrawnLine(-11.791593, -146.355322, -15.118556, -142.535763),
                 DrawnLine(-15.118556, -142.535763, -25.726274, -151.775437),
                 DrawnLine(-25.726274, -151.775437, -41.088503, -134.138646),
                 DrawnArc(-41.088503, -134.138646, -5.706186, -103.319475, -29.627557, -111.576391, 25.306296),
                 DrawnLine(-5.706186, -103.319475, 9.656043, -120.956266),
                 DrawnLine(9.656043, -120.956266, -0.951675, -130.19594),
                 DrawnLine(-0.951675, -130.19594, 2.375288, -134.015499),
                 DrawnArc(2.375288, -134.015499, 73.147377, -72.370665, 18.38751, -80.950734, 55.427976)},
     .reversed = false, .entry = "mid", .tool = 8, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side fillet-below-tool neck-wide-inwards short-element split-arc"},
    // A pocket whose sloping side runs into a round hollow (R3, narrower than
    // the tool) drawn as six sides, entered mid-way along a short first side
    // just before it: the hollow's sides are consumed, the first side's path
    // ends where it meets the far slope's, before the foot of the cut-in.
    {.shape = "slope-into-hollow",
     .contour = {DrawnLine(46.543076366, 0.388871178, 47, 0),
                 DrawnLine(47, 0, 47.4019238, -1.5),
                 DrawnLine(47.4019238, -1.5, 48.5, -2.59807621),
                 DrawnLine(48.5, -2.59807621, 50, -3),
                 DrawnLine(50, -3, 51.5, -2.59807621),
                 DrawnLine(51.5, -2.59807621, 52.5980762, -1.5),
                 DrawnLine(52.5980762, -1.5, 53, 0),
                 DrawnLine(53, 0, 100, 40), DrawnLine(100, 40, 100, 100), DrawnLine(100, 100, 0, 100),
                 DrawnLine(0, 100, 0, 40), DrawnLine(0, 40, 44, 3), DrawnLine(44, 3, 46.543076366, 0.388871178)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "short side, consumed hollow"},
    // A short first side that the offset consumes whole, beside a hollow
    // narrower than the tool, entered mid-way along it: the path passes it
    // where the offsets of the sides kept before and after it meet, and the
    // tool must come down on the kept path, not at the foot on its own
    // offset (which lies 2.4 in the wall). Those offsets meet off the side
    // after the hollow: the tool comes down at that side's path start (the
    // run stopped with error 2007 before the tool came down until it did).
    {.shape = "ripple-wedge", .contour = RippleWedge(), .reversed = false, .entry = "mid", .tool = 10,
     .option = "plain", .mustRefuse = false, .features = "short side, consumed hollow"},
    // gen-002474/outside/mid/there-and-back
    // A boss with a slot 7.5 wide under a tool of radius 5, a 2 mm chamfer at
    // the slot's mouth. The chamfer was consumed with the slot, and 2.1 of
    // its wall, which the tool reaches between the mouth's two corners, stayed
    // uncut in a program that looked finished.
    {.shape = "gen-002474",
     .contour = {DrawnLine(62.788021, 74.100062, 48.376646, 74.100062),
                 DrawnLine(48.376646, 74.100062, 48.376646, 54.659823),
                 DrawnLine(48.376646, 54.659823, 48.276646, 54.559823),
                 DrawnLine(48.276646, 54.559823, 40.767546, 54.559823),
                 DrawnLine(40.767546, 54.559823, 40.767546, 72.100062),
                 DrawnLine(40.767546, 72.100062, 38.767546, 74.100062),
                 DrawnLine(38.767546, 74.100062, -0.747626, 74.100062),
                 DrawnLine(-0.747626, 74.100062, -0.747626, 26.304634),
                 DrawnLine(-0.747626, 26.304634, 88.449423, 26.304634),
                 DrawnLine(88.449423, 26.304634, 88.449423, 74.100062),
                 DrawnLine(88.449423, 74.100062, 62.788021, 74.100062)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "chamfer neck-narrow-inwards notch short-element starts-mid-element"},
    // gen-001564/outside/mid/plain
    // A boss entered in the middle of a 7.9 side that ends in a notch turning
    // 155 degrees: the side's path runs from its middle on in the notch's
    // wall, and the run was refused with 2007. The tool comes down where the
    // path is clear, back along the side.
    {.shape = "gen-001564",
     .contour = {DrawnLine(-24.62636, -43.529315, -23.500248, -45.904116),
                 DrawnArc(-23.500248, -45.904116, -4.9189, -61.639012, -3.062318, -40.607762, 21.113037),
                 DrawnLine(-4.9189, -61.639012, 10.216131, -63.178796),
                 DrawnLine(10.216131, -63.178796, 11.092994, -62.463876),
                 DrawnLine(11.092994, -62.463876, 11.13348, -62.06593),
                 DrawnLine(11.13348, -62.06593, 12.010342, -61.351009),
                 DrawnLine(12.010342, -61.351009, 17.947568, -61.955042),
                 DrawnArc(17.947568, -61.955042, 26.910761, -56.449588, 21.400124, -57.526979, 5.61497),
                 DrawnArc(26.910761, -56.449588, 27.275053, -56.12088, 26.206227, -55.302566, 1.346115),
                 DrawnLine(27.275053, -56.12088, 37.386593, -42.913863),
                 DrawnArc(37.386593, -42.913863, 44.066767, -23.708061, 36.32732, -31.780774, 11.183369),
                 DrawnLine(44.066767, -23.708061, 34.587535, -3.100132),
                 DrawnArc(34.587535, -3.100132, 33.898314, -2.349408, 33.077498, -3.794718, 1.662125),
                 DrawnLine(33.898314, -2.349408, 14.626823, 8.595189),
                 DrawnLine(14.626823, 8.595189, -7.705248, 12.017275),
                 DrawnLine(-7.705248, 12.017275, -16.309367, 6.488065),
                 DrawnLine(-16.309367, 6.488065, -22.540443, -1.635423),
                 DrawnLine(-22.540443, -1.635423, -22.39257, -2.757089),
                 DrawnLine(-22.39257, -2.757089, -22.075185, -3.000537),
                 DrawnArc(-22.075185, -3.000537, -21.927312, -4.122202, -22.562081, -3.635306, -0.8),
                 DrawnLine(-21.927312, -4.122202, -25.740109, -9.092967),
                 DrawnArc(-25.740109, -9.092967, -29.032576, -14.830389, -6.0005, -24.234122, 24.877836),
                 DrawnLine(-29.032576, -14.830389, -32.452908, -23.20763),
                 DrawnLine(-32.452908, -23.20763, -33.008392, -22.980832),
                 DrawnArc(-33.008392, -22.980832, -33.529913, -23.199956, -33.15959, -23.351155, 0.4),
                 DrawnLine(-33.529913, -23.199956, -35.162822, -27.199355),
                 DrawnLine(-35.162822, -27.199355, -35.061892, -30.858089),
                 DrawnLine(-35.061892, -30.858089, -32.302706, -36.676796),
                 DrawnLine(-32.302706, -36.676796, -30.171471, -37.436954),
                 DrawnArc(-30.171471, -37.436954, -28.002927, -36.408647, -29.465728, -36.12454, 1.490136),
                 DrawnLine(-28.002927, -36.408647, -24.62636, -43.529315)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool short-element starts-mid-element step"},
    // gen-001796/inside/mid/plain
    // A pocket entered in the middle of an R8.9 arc from a cut-in point 1.1
    // past its centre: the lead through the centre met the arc's path on the
    // far side of the circle, in the wall of the neck beside it, and the run
    // was refused with 2007 before the tool came down.
    {.shape = "gen-001796",
     .contour = {DrawnArc(73.540766, 94.393844, 75.341025, 83.843014, 81.445542, 90.313612, 8.895717),
                 DrawnArc(75.341025, 83.843014, 73.440851, 81.939521, 73.440851, 83.839697, -1.900176),
                 DrawnLine(73.440851, 81.939521, 31.832689, 81.939521),
                 DrawnLine(31.832689, 81.939521, 31.832689, 47.116365),
                 DrawnLine(31.832689, 47.116365, 167.451921, 47.116365),
                 DrawnLine(167.451921, 47.116365, 167.4498, 68.253358),
                 DrawnArc(167.4498, 68.253358, 153.522659, 81.939521, 153.522659, 68.010259, 13.929262),
                 DrawnLine(153.522659, 81.939521, 87.75131, 81.939521),
                 DrawnLine(87.75131, 81.939521, 87.75131, 96.784214),
                 DrawnLine(87.75131, 96.784214, 97.75131, 96.784214),
                 DrawnLine(97.75131, 96.784214, 97.75131, 112.123107),
                 DrawnArc(97.75131, 112.123107, 95.501517, 114.3729, 95.501517, 112.123107, 2.249793),
                 DrawnLine(95.501517, 114.3729, 65.341027, 114.3729),
                 DrawnArc(65.341027, 114.3729, 65.341027, 96.784214, 91.780679, 105.578557, 27.863877),
                 DrawnLine(65.341027, 96.784214, 75.341027, 96.784214),
                 DrawnArc(75.341027, 96.784214, 73.540766, 94.393844, 81.445542, 90.313612, 8.895717)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent neck-wide-outwards starts-mid-element"},
    // gen-001827/outside/mid/t16/normal-leads
    // A boss entered in the middle of an R0.4 fillet the offset consumes, the
    // TO point over no kept element: the lead met the fillet's path in the
    // wall, and the run was refused with 2007. The tool comes down where the
    // paths of the kept sides round the fillet meet.
    {.shape = "gen-001827",
     .contour = {DrawnLine(69.790379, 98.546739, 69.694773, 98.37107),
                 DrawnLine(69.694773, 98.37107, 69.152224, 98.210945),
                 DrawnArc(69.152224, 98.210945, 61.654033, 102.291757, 64.497858, 98.587985, 4.669612),
                 DrawnLine(61.654033, 102.291757, 27.333503, 116.477155),
                 DrawnArc(27.333503, 116.477155, 25.648442, 116.492132, 26.471411, 114.283769, 2.356723),
                 DrawnLine(25.648442, 116.492132, 3.423331, 108.209722),
                 DrawnArc(3.423331, 108.209722, 3.413335, 108.210026, 2.728981, 85.570383, 22.649984),
                 DrawnArc(3.413335, 108.210026, -12.612006, 102.233993, 2.728981, 85.570383, 22.649984),
                 DrawnLine(-12.612006, 102.233993, -30.488997, 81.917642),
                 DrawnArc(-30.488997, 81.917642, -43.001762, 54.468885, -84.28847, 89.866212, -54.383481),
                 DrawnLine(-43.001762, 54.468885, -49.459699, 40.302363),
                 DrawnLine(-49.459699, 40.302363, -28.576584, 5.334641),
                 DrawnArc(-28.576584, 5.334641, -28.16177, 4.693219, -19.387475, 10.82248, 10.703088),
                 DrawnLine(-28.16177, 4.693219, -19.910325, -7.119072),
                 DrawnArc(-19.910325, -7.119072, -19.631834, -7.168498, -19.746367, -7.00454, 0.2),
                 DrawnLine(-19.631834, -7.168498, -19.385897, -6.996699),
                 DrawnLine(-19.385897, -6.996699, -16.76788, -10.7445),
                 DrawnArc(-16.76788, -10.7445, -12.199737, -13.222636, -12.00781, -7.419365, 5.806443),
                 DrawnLine(-12.199737, -13.222636, 16.500033, -14.171798),
                 DrawnLine(16.500033, -14.171798, 16.490117, -14.471634),
                 DrawnArc(16.490117, -14.471634, 16.683397, -14.678135, 16.690007, -14.478245, 0.2),
                 DrawnLine(16.683397, -14.678135, 26.574967, -15.00527),
                 DrawnLine(26.574967, -15.00527, 30.521386, -14.61619),
                 DrawnLine(30.521386, -14.61619, 69.542845, -5.49577),
                 DrawnArc(69.542845, -5.49577, 75.426309, 5.573509, 88.966248, -8.721349, -19.689412),
                 DrawnLine(75.426309, 5.573509, 82.529529, 19.197044),
                 DrawnArc(82.529529, 19.197044, 98.289615, 56.401205, 209.146248, -12.499019, -130.523691),
                 DrawnArc(98.289615, 56.401205, 89.688606, 88.172738, 84.019261, 69.587991, 19.430242),
                 DrawnLine(89.688606, 88.172738, 70.332928, 98.706865),
                 DrawnArc(70.332928, 98.706865, 69.790379, 98.546739, 70.141716, 98.355527, 0.4)},
     .reversed = true, .entry = "mid", .tool = 16, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-002310/outside/corner/t6/plain
    // A boss entered at the corner before a short arc the offset consumes
    // under a tool of radius 3, the TO point over no kept element: the lead
    // met the arc's path in the wall, and the run was refused with 2007.
    // The tool comes down where the paths of the elements round it meet.
    {.shape = "gen-002310",
     .contour = {DrawnArc(22.742827, -59.560314, 22.780001, -58.627403, 24.205811, -59.151414, -1.519053),
                 DrawnArc(22.780001, -58.627403, 23.13879, -58.070217, 24.205811, -59.151414, -1.519053),
                 DrawnLine(23.13879, -58.070217, 37.610678, -43.788079),
                 DrawnLine(37.610678, -43.788079, 38.612053, -37.429639),
                 DrawnLine(38.612053, -37.429639, 18.021611, 2.160689),
                 DrawnLine(18.021611, 2.160689, 15.099074, 3.900952),
                 DrawnLine(15.099074, 3.900952, -13.975187, 3.405059),
                 DrawnLine(-13.975187, 3.405059, -13.990453, 3.396389),
                 DrawnLine(-13.990453, 3.396389, -30.976338, -24.013543),
                 DrawnLine(-30.976338, -24.013543, -42.985874, -43.39663),
                 DrawnArc(-42.985874, -43.39663, -42.750195, -49.288879, -38.512105, -46.168526, 5.26289),
                 DrawnArc(-42.750195, -49.288879, -20.340212, -79.726313, -15.492946, -52.688898, 27.468487),
                 DrawnLine(-20.340212, -79.726313, 16.078652, -70.657676),
                 DrawnLine(16.078652, -70.657676, 24.867294, -61.984268),
                 DrawnLine(24.867294, -61.984268, 23.124614, -60.218435),
                 DrawnArc(23.124614, -60.218435, 22.742827, -59.560314, 24.205811, -59.151414, -1.519053)},
     .reversed = true, .entry = "corner", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-003536/outside/mid/t8/joint0-overrun
    // A boss whose hollow R27.8 arc ends at a 0.1 side the offset consumes:
    // the arc was ended at the first crossing of the next side's path with
    // its own, near its start, and 27.7 of its wall stayed uncut at both
    // depths in a program that looked complete.
    {.shape = "gen-003536",
     .contour = {DrawnArc(82.093572, 49.474831, 46.74111, 78.601011, 79.655713, 82.533788, -33.148723),
                 DrawnLine(46.74111, 78.601011, 26.900904, 74.985472),
                 DrawnLine(26.900904, 74.985472, 10.173651, 71.951112),
                 DrawnLine(10.173651, 71.951112, 9.052588, 60.666727),
                 DrawnLine(9.052588, 60.666727, 9.152099, 60.656841),
                 DrawnArc(9.152099, 60.656841, 6.455161, 33.510035, -16.283854, 49.476443, -27.78469),
                 DrawnLine(6.455161, 33.510035, 26.186537, -12.535573),
                 DrawnLine(26.186537, -12.535573, 52.467614, -15.767182),
                 DrawnLine(52.467614, -15.767182, 52.468835, -15.757257),
                 DrawnLine(52.468835, -15.757257, 66.940711, -17.536767),
                 DrawnLine(66.940711, -17.536767, 76.653133, -1.130622),
                 DrawnLine(76.653133, -1.130622, 89.751705, 20.995379),
                 DrawnLine(89.751705, 20.995379, 82.093572, 49.474831)},
     .reversed = true, .entry = "mid", .tool = 8, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side collinear-split near-tangent short-element step"},
    // gen-003792/outside/mid/arc-leads
    // The same on a hollow R32.7 arc drawn in three pieces, before a 0.6
    // step the offset consumes, entered before the arc's start: 21.1 of its
    // wall uncut.
    {.shape = "gen-003792",
     .contour = {DrawnArc(29.638427, -80.378355, 28.288105, -75.334619, 59.986395, -69.550892, -32.221625),
                 DrawnArc(28.288105, -75.334619, 27.910905, -66.485597, 59.986395, -69.550892, -32.221625),
                 DrawnArc(27.910905, -66.485597, 28.659197, -62.011675, 59.986395, -69.550892, -32.221625),
                 DrawnArc(28.659197, -62.011675, 27.186016, -34.38032, -5.447743, -49.975156, 36.168511),
                 DrawnLine(27.186016, -34.38032, 6.476807, 6.336903),
                 DrawnArc(6.476807, 6.336903, -32.676394, -1.252822, -15.676865, 15.836405, -24.104475),
                 DrawnArc(-32.676394, -1.252822, -32.828035, -1.287029, -32.189627, -3.763912, 2.557834),
                 DrawnLine(-32.828035, -1.287029, -58.30807, -7.854422),
                 DrawnLine(-58.30807, -7.854422, -58.158316, -8.435433),
                 DrawnLine(-58.158316, -8.435433, -58.445821, -8.92261),
                 DrawnArc(-58.445821, -8.92261, -63.984923, -12.027677, -77.145873, 17.943136, -32.733167),
                 DrawnArc(-63.984923, -12.027677, -71.157647, -14.237625, -77.145873, 17.943136, -32.733167),
                 DrawnArc(-71.157647, -14.237625, -80.529709, -14.614657, -77.145873, 17.943136, -32.733167),
                 DrawnLine(-80.529709, -14.614657, -88.352151, -47.027624),
                 DrawnArc(-88.352151, -47.027624, -88.495756, -48.326396, -83.325461, -48.240749, 5.171004),
                 DrawnLine(-88.495756, -48.326396, -87.796721, -90.525437),
                 DrawnLine(-87.796721, -90.525437, -73.112546, -110.261832),
                 DrawnLine(-73.112546, -110.261832, -73.120569, -110.267801),
                 DrawnLine(-73.120569, -110.267801, -59.14832, -129.047327),
                 DrawnLine(-59.14832, -129.047327, -58.989061, -129.118258),
                 DrawnLine(-58.989061, -129.118258, -25.425191, -125.983372),
                 DrawnArc(-25.425191, -125.983372, -24.114506, -125.571298, -25.729539, -122.724847, 3.272707),
                 DrawnLine(-24.114506, -125.571298, 21.511996, -99.683514),
                 DrawnLine(21.511996, -99.683514, 29.638427, -80.378355)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool short-element split-arc step"},
    // gen-004492/inside/short/vector-leads
    // The same inside a pocket: an R14.8 arc before a consumed step ended at
    // the first crossing of a 0.014 side's path with its own, 6.0 of its
    // wall uncut.
    {.shape = "gen-004492",
     .contour = {DrawnLine(-65.322901, -76.776938, -62.606175, -76.97083),
                 DrawnLine(-62.606175, -76.97083, 0.032633, -42.951093),
                 DrawnLine(0.032633, -42.951093, 2.944201, -32.312631),
                 DrawnArc(2.944201, -32.312631, -24.635884, 13.80498, 42.762668, 22.806101, -67.996948),
                 DrawnLine(-24.635884, 13.80498, -39.495008, 38.695365),
                 DrawnArc(-39.495008, 38.695365, -52.917905, 44.275916, -49.965141, 32.444879, 12.193943),
                 DrawnArc(-52.917905, 44.275916, -60.106511, 39.215762, -49.965141, 32.444879, 12.193943),
                 DrawnLine(-60.106511, 39.215762, -114.991255, -42.990141),
                 DrawnLine(-114.991255, -42.990141, -114.966575, -43.13303),
                 DrawnArc(-114.966575, -43.13303, -95.394802, -57.706165, -100.128137, -43.634004, 14.846892),
                 DrawnLine(-95.394802, -57.706165, -95.114942, -57.665195),
                 DrawnLine(-95.114942, -57.665195, -94.941747, -57.432594),
                 DrawnLine(-94.941747, -57.432594, -94.927754, -57.430545),
                 DrawnLine(-94.927754, -57.430545, -69.329514, -76.490986),
                 DrawnLine(-69.329514, -76.490986, -65.322901, -76.776938)},
     .reversed = false, .entry = "short", .tool = 10, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent short-element split-arc starts-mid-element step"},
    // gen-005090/inside/short/arc-leads
    // A pocket closed by an R15 circle drawn in three pieces, the exit point
    // beside the middle one: the lead out met the circle's path before the
    // last piece begins, the walk ended there and 19.1 of the last two
    // pieces' wall stayed uncut. The last piece is cut to its end and the
    // tool leaves from there (named in the list).
    {.shape = "gen-005090",
     .contour = {DrawnArc(78.622262, -36.622774, 65.300154, -12.483439, 66.351394, -27.649072, 15.202024),
                 DrawnLine(65.300154, -12.483439, 34.203198, -15.215879),
                 DrawnArc(34.203198, -15.215879, 21.461959, -45.292123, 10.4377, -22.884986, -24.972266),
                 DrawnLine(21.461959, -45.292123, 30.691982, -58.859831),
                 DrawnArc(30.691982, -58.859831, 63.279565, -62.294376, 49.421092, -37.47036, 28.430425),
                 DrawnArc(63.279565, -62.294376, 79.907157, -59.460484, 69.499355, -48.591047, 15.048821),
                 DrawnArc(79.907157, -59.460484, 84.543804, -48.228351, 69.499355, -48.591047, 15.048821),
                 DrawnArc(84.543804, -48.228351, 78.622262, -36.622774, 69.499355, -48.591047, 15.048821)},
     .reversed = false, .entry = "short", .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arcs split-arc"},
    // gen-003102/outside/corner/joint0-overrun
    // A boss whose 0.6 chamfer runs into an R80 arc nearly tangent: the
    // chamfer's path touches the arc's within 0.001 and the arc was stepped
    // from there, its first chord 0.0025 under the chamfer's path (0.0019
    // as computed, the rest the rounding of the words). The end chords of
    // an arc are split where they come that near another element.
    {.shape = "gen-003102",
     .contour = {DrawnLine(-10.987577, -70.893863, -10.680771, -71.807818),
                 DrawnLine(-10.680771, -71.807818, 36.032215, -101.739322),
                 DrawnArc(36.032215, -101.739322, 43.484464, -100.363404, 39.023445, -97.071021, 5.54441),
                 DrawnArc(43.484464, -100.363404, 60.194589, -77.721997, 74.37509, -105.674709, -31.34391),
                 DrawnLine(60.194589, -77.721997, 108.391572, -12.501505),
                 DrawnLine(108.391572, -12.501505, 71.37215, 3.284962),
                 DrawnLine(71.37215, 3.284962, 23.490367, 23.703547),
                 DrawnArc(23.490367, 23.703547, -5.193383, -6.123345, 65.145093, -45.060382, 80.396481),
                 DrawnArc(-5.193383, -6.123345, -12.940942, -25.924936, 65.145093, -45.060382, 80.396481),
                 DrawnArc(-12.940942, -25.924936, -11.176845, -70.330046, 65.145093, -45.060382, 80.396481),
                 DrawnLine(-11.176845, -70.330046, -10.987577, -70.893863)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element split-arc starts-mid-element"},
    // gen-004083/inside/corner/t6/plain
    // A pocket whose line runs into a split R5.2 arc nearly tangent: the
    // arc's first chord came 0.002 under the line's path.
    {.shape = "gen-004083",
     .contour = {DrawnLine(-53.817023, 24.779964, -50.475438, -2.533009),
                 DrawnLine(-50.475438, -2.533009, -50.364034, -2.620125),
                 DrawnLine(-50.364034, -2.620125, -17.758937, 1.368921),
                 DrawnLine(-17.758937, 1.368921, -26.807175, 75.326126),
                 DrawnLine(-26.807175, 75.326126, -59.511532, 71.324936),
                 DrawnLine(-59.511532, 71.324936, -54.920606, 33.800278),
                 DrawnArc(-54.920606, 33.800278, -55.595775, 32.937029, -55.68989, 33.706297, -0.775004),
                 DrawnLine(-55.595775, 32.937029, -70.146817, 31.157595),
                 DrawnArc(-70.146817, 31.157595, -70.246368, 31.148138, -70.690523, 36.352284, -5.223066),
                 DrawnArc(-70.246368, 31.148138, -75.874932, 35.718001, -70.690523, 36.352284, -5.223066),
                 DrawnLine(-75.874932, 35.718001, -77.179844, 46.383903),
                 DrawnArc(-77.179844, 46.383903, -97.581275, 43.887905, -88.265207, 52.366706, -12.596794),
                 DrawnLine(-97.581275, 43.887905, -92.693402, 3.936103),
                 DrawnLine(-92.693402, 3.936103, -72.301897, 6.430886),
                 DrawnLine(-72.301897, 6.430886, -72.293185, 6.442027),
                 DrawnLine(-72.293185, 6.442027, -74.231165, 22.282411),
                 DrawnLine(-74.231165, 22.282411, -53.817023, 24.779964)},
     .reversed = false, .entry = "corner", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent neck-wide-outwards short-element split-arc"},
    // gen-004594/inside/short/vector-leads
    // A pocket whose line meets an R0.8 fillet: the fillet's first chord
    // came 0.002 under the line's path.
    {.shape = "gen-004594",
     .contour = {DrawnArc(2.494236, -13.869648, 6.908484, -16.973836, 13.167219, -3.38304, 14.962671),
                 DrawnLine(6.908484, -16.973836, 20.12009, -23.057949),
                 DrawnLine(20.12009, -23.057949, 44.505305, -18.194559),
                 DrawnLine(44.505305, -18.194559, 62.523719, -14.600963),
                 DrawnLine(62.523719, -14.600963, 90.70932, 8.513656),
                 DrawnArc(90.70932, 8.513656, 100.208454, 44.143438, 223.49932, -7.807875, -133.789299),
                 DrawnArc(100.208454, 44.143438, 100.233707, 44.240196, 91.310426, 46.517374, 9.20926),
                 DrawnArc(100.233707, 44.240196, 100.224482, 48.830398, 91.310426, 46.517374, 9.20926),
                 DrawnLine(100.224482, 48.830398, 96.756173, 62.196755),
                 DrawnLine(96.756173, 62.196755, 96.852967, 62.221871),
                 DrawnLine(96.852967, 62.221871, 91.696657, 82.093535),
                 DrawnArc(91.696657, 82.093535, 87.954966, 90.147086, 67.827943, 75.900069, 24.659168),
                 DrawnArc(87.954966, 90.147086, 73.783309, 110.167645, 73.611772, 95.020202, 15.148414),
                 DrawnArc(73.783309, 110.167645, 71.210048, 111.959258, 70.016601, 107.501361, 4.614885),
                 DrawnLine(71.210048, 111.959258, 64.019689, 113.884227),
                 DrawnArc(64.019689, 113.884227, 63.040016, 113.318328, 63.812802, 113.111441, 0.8),
                 DrawnLine(63.040016, 113.318328, 62.936573, 112.931935),
                 DrawnLine(62.936573, 112.931935, 61.956901, 112.366036),
                 DrawnArc(61.956901, 112.366036, 36.699263, 119.127891, 52.76922, 128.600688, -18.654153),
                 DrawnArc(36.699263, 119.127891, 32.990043, 119.592054, 33.162363, 105.916464, 13.676676),
                 DrawnLine(32.990043, 119.592054, 11.545384, 119.32184),
                 DrawnLine(11.545384, 119.32184, 3.209401, 119.216803),
                 DrawnLine(3.209401, 119.216803, -27.276927, 90.335787),
                 DrawnLine(-27.276927, 90.335787, -38.19279, 41.465328),
                 DrawnLine(-38.19279, 41.465328, -38.192862, 41.445793),
                 DrawnLine(-38.192862, 41.445793, -34.352432, 23.631884),
                 DrawnLine(-34.352432, 23.631884, -21.754234, 10.809782),
                 DrawnLine(-21.754234, 10.809782, 2.494236, -13.869648)},
     .reversed = false, .entry = "short", .tool = 10, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-005416/outside/mid/t6/arc-leads
    // A boss whose R5.9 arc runs into a line at 1 degree: the arc's path
    // runs on past its end to meet the line's, and its last chord came
    // 0.002 under the line's path.
    {.shape = "gen-005416",
     .contour = {DrawnArc(-80.162239, 21.352932, -79.879865, 21.02857, -79.486489, 21.656118, 0.740649),
                 DrawnLine(-79.879865, 21.02857, -64.145762, 11.165684),
                 DrawnLine(-64.145762, 11.165684, -60.480108, 10.442404),
                 DrawnLine(-60.480108, 10.442404, -33.390971, 15.101907),
                 DrawnArc(-33.390971, 15.101907, -29.784241, 17.339162, -34.493621, 20.905388, 5.907303),
                 DrawnArc(-29.784241, 17.339162, -15.57889, 36.09804, -33.332274, 34.783958, 17.801951),
                 DrawnArc(-15.57889, 36.09804, -15.287451, 36.961558, -16.724642, 36.965672, 1.437196),
                 DrawnLine(-15.287451, 36.961558, -15.248236, 50.660285),
                 DrawnLine(-15.248236, 50.660285, -15.22725, 57.991463),
                 DrawnLine(-15.22725, 57.991463, -36.459539, 81.880973),
                 DrawnArc(-36.459539, 81.880973, -40.957919, 84.377858, -42.474969, 76.344168, 8.175672),
                 DrawnLine(-40.957919, 84.377858, -46.808375, 85.482635),
                 DrawnLine(-46.808375, 85.482635, -57.754157, 83.966616),
                 DrawnLine(-57.754157, 83.966616, -78.482615, 73.647828),
                 DrawnArc(-78.482615, 73.647828, -82.883905, 68.623519, -74.563225, 65.774528, 8.794912),
                 DrawnLine(-82.883905, 68.623519, -90.885685, 45.25376),
                 DrawnLine(-90.885685, 45.25376, -80.162239, 21.352932)},
     .reversed = true, .entry = "mid", .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent"},
    // gen-005478/outside/corner/t6/normal-leads
    // A boss whose R5.4 arc runs into a line nearly tangent: the arc's last
    // chord came 0.002 under the line's path.
    {.shape = "gen-005478",
     .contour = {DrawnLine(36.337315, -11.017915, 35.342429, 14.711933),
                 DrawnLine(35.342429, 14.711933, 30.471007, 27.054378),
                 DrawnLine(30.471007, 27.054378, 28.610666, 26.320123),
                 DrawnLine(28.610666, 26.320123, 19.395834, 49.667218),
                 DrawnLine(19.395834, 49.667218, 1.779865, 60.871405),
                 DrawnLine(1.779865, 60.871405, -5.537736, 66.37788),
                 DrawnLine(-5.537736, 66.37788, -5.531723, 66.38587),
                 DrawnLine(-5.531723, 66.38587, -19.770951, 77.100851),
                 DrawnArc(-19.770951, 77.100851, -21.240947, 77.365569, -20.768513, 75.775183, 1.659073),
                 DrawnLine(-21.240947, 77.365569, -56.305472, 66.948563),
                 DrawnArc(-56.305472, 66.948563, -59.514231, 64.230761, -54.664482, 61.758033, 5.443753),
                 DrawnLine(-59.514231, 64.230761, -68.583595, 46.443062),
                 DrawnLine(-68.583595, 46.443062, -68.588941, 46.445787),
                 DrawnLine(-68.588941, 46.445787, -68.594321, 46.44404),
                 DrawnLine(-68.594321, 46.44404, -74.873771, 34.128134),
                 DrawnArc(-74.873771, 34.128134, -76.540836, 28.12502, -60.815292, 26.991064, 15.766375),
                 DrawnArc(-76.540836, 28.12502, -76.541552, 28.115045, -60.815292, 26.991064, 15.766375),
                 DrawnLine(-76.541552, 28.115045, -79.439802, -12.436022),
                 DrawnLine(-79.439802, -12.436022, -59.866705, -28.847049),
                 DrawnArc(-59.866705, -28.847049, -59.759244, -28.9278, -59.056576, -27.880824, 1.260912),
                 DrawnLine(-59.759244, -28.9278, -29.869797, -48.987839),
                 DrawnLine(-29.869797, -48.987839, -23.021934, -45.569798),
                 DrawnLine(-23.021934, -45.569798, -5.134395, -36.641414),
                 DrawnLine(-5.134395, -36.641414, -4.954701, -36.553625),
                 DrawnLine(-4.954701, -36.553625, 31.432498, -19.159012),
                 DrawnArc(31.432498, -19.159012, 36.337315, -11.017915, 27.683914, -11.352513, 8.659868)},
     .reversed = true, .entry = "corner", .tool = 6, .option = "normal-leads",
     .mustRefuse = false, .features = "chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-003604/backwards/t6/arc-leads
    // An open contour cut backwards whose first line begins beside the
    // outside of an R10.5 arc of its own: the R3 lead arc swung behind the
    // line's start, 3.3 across the arc's wall (distance alone kept it
    // clear). The lead arc keeps to the cutting side of the element it
    // comes nearest, made smaller (0.5) to fit.
    {.shape = "gen-003604",
     .contour = {DrawnLine(109.418733, 63.168765, 110.747873, 91.397737),
                 DrawnArc(110.747873, 91.397737, 106.640951, 100.868944, 99.044195, 91.948796, 11.716644),
                 DrawnArc(106.640951, 100.868944, 99.595254, 103.652473, 99.044195, 91.948796, 11.716644),
                 DrawnLine(99.595254, 103.652473, 82.039737, 104.479062),
                 DrawnLine(82.039737, 104.479062, 80.159538, 64.546412),
                 DrawnArc(80.159538, 64.546412, 93.423859, 63.921872, 86.676062, 61.778197, -7.08012),
                 DrawnLine(93.423859, 63.921872, 92.687154, 48.275683),
                 DrawnArc(92.687154, 48.275683, 81.75167, 38.306211, 82.243368, 48.749154, -10.454513),
                 DrawnLine(81.75167, 38.306211, 24.879655, 40.983987),
                 DrawnLine(24.879655, 40.983987, 23.399072, 9.538599),
                 DrawnArc(23.399072, 9.538599, 25.179822, 7.581873, 25.26781, 9.450611, 1.870808),
                 DrawnLine(25.179822, 7.581873, 131.395749, 2.580776),
                 DrawnLine(131.395749, 2.580776, 132.96432, 35.894902),
                 DrawnLine(132.96432, 35.894902, 94.925167, 37.685946)},
     .reversed = true, .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent neck-narrow-outwards open split-arc"},
    // gen-002546/inside/corner/t12/plain
    // A pocket whose first side (1.7) the offset consumes, entered at its
    // corner: the walk began on that side's path, its lead's foot past the
    // crossing with the next R33 arc's path. The join was taken as one
    // across consumed elements, the side marking found nothing kept before
    // it, and the far crossing was taken: the side's path ran on as a chord
    // of the arc's path and 19 of the arc's wall stayed uncut.
    {.shape = "gen-002546",
     .contour = {DrawnLine(14.755558, 52.020102, 13.126311, 51.633249),
                 DrawnArc(13.126311, 51.633249, -21.364194, 15.282872, 11.62361, 18.520978, 33.146351),
                 DrawnArc(-21.364194, 15.282872, -22.47781, 13.829785, -15.043373, 9.285455, 8.713311),
                 DrawnArc(-22.47781, 13.829785, -23.231952, 12.263534, -15.043373, 9.285455, 8.713311),
                 DrawnArc(-23.231952, 12.263534, -23.736186, 9.882774, -15.043373, 9.285455, 8.713311),
                 DrawnLine(-23.736186, 9.882774, -26.093469, -24.422913),
                 DrawnLine(-26.093469, -24.422913, -6.044894, -33.222911),
                 DrawnArc(-6.044894, -33.222911, -5.839328, -33.749977, -6.205598, -33.589208, -0.4),
                 DrawnLine(-5.839328, -33.749977, -6.080481, -34.299381),
                 DrawnLine(-6.080481, -34.299381, 18.819475, -45.228814),
                 DrawnArc(18.819475, -45.228814, 24.801976, -44.777885, 21.386845, -39.379708, 6.387756),
                 DrawnLine(24.801976, -44.777885, 29.108963, -42.05309),
                 DrawnLine(29.108963, -42.05309, 45.748677, -31.382248),
                 DrawnLine(45.748677, -31.382248, 46.768171, -29.858343),
                 DrawnArc(46.768171, -29.858343, 55.283948, 17.296972, 62.971797, -8.437966, -26.858706),
                 DrawnArc(55.283948, 17.296972, 54.751891, 20.87168, 49.738148, 18.298488, 5.635506),
                 DrawnArc(54.751891, 20.87168, 44.208403, 41.415166, 57.047828, 35.027367, -14.34067),
                 DrawnLine(44.208403, 41.415166, 44.194428, 41.427448),
                 DrawnLine(44.194428, 41.427448, 14.755558, 52.020102)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-002262/outside/corner/joint0
    // The same start on a consumed side's path, with depth passes of the Z
    // repeat: the join to the next side was taken as one across consumed
    // elements and the run stopped with error 2009, nearly all of the wall
    // uncut.
    {.shape = "gen-002262",
     .contour = {DrawnLine(72.657669, -52.068548, 59.340578, -4.289998),
                 DrawnLine(59.340578, -4.289998, -3.479675, -36.831405),
                 DrawnLine(-3.479675, -36.831405, -3.485774, -36.84561),
                 DrawnLine(-3.485774, -36.84561, 15.319274, -101.832107),
                 DrawnArc(15.319274, -101.832107, 87.90229, -95.525399, 50.241261, -82.917127, 39.715509),
                 DrawnLine(87.90229, -95.525399, 88.630045, -94.475553),
                 DrawnArc(88.630045, -94.475553, 76.537647, -51.090911, 51.28476, -81.50708, 39.532918),
                 DrawnLine(76.537647, -51.090911, 76.414469, -51.021432),
                 DrawnLine(76.414469, -51.021432, 72.657669, -52.068548)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer short-element step"},
    // gen-003696/outside/mid/overrun
    // A boss whose R34.6 arc (one of three drawn on one circle) is followed
    // by a 1 mm step the offset consumes: the path of the side beyond the
    // step touches the arc's path 10 degrees before the arc ends. The arc
    // ended at that touch, and 4.4 of its wall stayed uncut in a program
    // that looked complete.
    {.shape = "gen-003696",
     .contour = {DrawnArc(2.89987, -17.800333, -6.172654, 1.184774, -27.172788, -20.511006, 30.194577),
                 DrawnLine(-6.172654, 1.184774, -17.787936, 39.129927),
                 DrawnLine(-17.787936, 39.129927, -58.030102, 79.668263),
                 DrawnLine(-58.030102, 79.668263, -86.773171, 52.855718),
                 DrawnLine(-86.773171, 52.855718, -88.778978, 55.005945),
                 DrawnArc(-88.778978, 55.005945, -89.182113, 55.275424, -89.553699, 54.283258, 1.059466),
                 DrawnArc(-89.182113, 55.275424, -89.705436, 55.331802, -89.553699, 54.283258, 1.059466),
                 DrawnArc(-89.705436, 55.331802, -90.276386, 55.057979, -89.553699, 54.283258, 1.059466),
                 DrawnLine(-90.276386, 55.057979, -102.994289, 43.194272),
                 DrawnArc(-102.994289, 43.194272, -103.367382, 42.442907, -102.180468, 42.321854, 1.193071),
                 DrawnArc(-103.367382, 42.442907, -109.20764, -14.820654, -135.153358, 16.755127, -40.868206),
                 DrawnLine(-109.20764, -14.820654, -96.166966, -41.700061),
                 DrawnLine(-96.166966, -41.700061, -85.557887, -63.611636),
                 DrawnLine(-85.557887, -63.611636, -32.16134, -50.413374),
                 DrawnLine(-32.16134, -50.413374, -19.120322, -46.109085),
                 DrawnLine(-19.120322, -46.109085, -19.433749, -45.159472),
                 DrawnArc(-19.433749, -45.159472, -12.796478, -43.984655, -22.115733, -10.670835, 34.592762),
                 DrawnArc(-12.796478, -43.984655, -9.534843, -42.894745, -22.115733, -10.670835, 34.592762),
                 DrawnArc(-9.534843, -42.894745, -3.740793, -39.97989, -22.115733, -10.670835, 34.592762),
                 DrawnLine(-3.740793, -39.97989, -0.559292, -34.774047),
                 DrawnArc(-0.559292, -34.774047, 2.89987, -17.800333, -27.172788, -20.511006, 30.194577)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-003679/outside/mid/plain
    // A boss entered at a consumed R1.6 round, the lead aimed through its
    // centre meeting the next side's path 0.9 past that 2.4 side's end: the
    // closing cut ended where the side's path begins, short of where the
    // cut began, and 0.35 of the side's wall stayed uncut in a program that
    // looked complete.
    {.shape = "gen-003679",
     .contour = {DrawnArc(-51.483613, 59.149866, -69.558813, 29.936915, -66.615727, 48.314306, -18.611562),
                 DrawnLine(-69.558813, 29.936915, -36.414917, 2.288723),
                 DrawnArc(-36.414917, 2.288723, -33.446182, 1.2851, -33.633839, 5.622604, 4.341562),
                 DrawnLine(-33.446182, 1.2851, -8.198146, 2.377425),
                 DrawnLine(-8.198146, 2.377425, -0.265684, 2.720614),
                 DrawnArc(-0.265684, 2.720614, 6.24064, 8.100617, -0.568096, 9.710559, 6.996484),
                 DrawnLine(6.24064, 8.100617, 12.346732, 33.924388),
                 DrawnLine(12.346732, 33.924388, 8.336586, 84.518075),
                 DrawnLine(8.336586, 84.518075, -47.712346, 72.847125),
                 DrawnLine(-47.712346, 72.847125, -54.043279, 62.615138),
                 DrawnLine(-54.043279, 62.615138, -52.026235, 61.366827),
                 DrawnArc(-52.026235, 61.366827, -51.483613, 59.149866, -52.844225, 59.99173, -1.6)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent step"},
    // gen-003443/outside/mid/t6/there-and-back
    // A notch 4 wide in a boss, Ø6, its far mouth corner an R2.4 round: the
    // notch's near side was kept, its path meeting the round's past the
    // way round the mouth's sharp corner, and 0.05 of the round's wall
    // stayed uncut in a program that looked complete.
    {.shape = "gen-003443",
     .contour = {DrawnArc(126.7559, -62.915994, 126.917693, -62.322059, 125.10683, -62.147768, 1.819232),
                 DrawnLine(126.917693, -62.322059, 131.482837, -14.890672),
                 DrawnArc(131.482837, -14.890672, 131.043166, -13.50127, 129.630939, -14.712432, 1.860456),
                 DrawnArc(131.043166, -13.50127, 129.809179, -12.860533, 129.630939, -14.712432, 1.860456),
                 DrawnLine(129.809179, -12.860533, 55.133555, -5.673204),
                 DrawnArc(55.133555, -5.673204, 52.490784, -7.85192, 54.901527, -8.083947, 2.421884),
                 DrawnLine(52.490784, -7.85192, 51.122583, -22.067384),
                 DrawnLine(51.122583, -22.067384, 47.111791, -21.681356),
                 DrawnLine(47.111791, -21.681356, 48.712019, -5.055148),
                 DrawnLine(48.712019, -5.055148, 4.478477, -0.797788),
                 DrawnLine(4.478477, -0.797788, -0.439199, -51.891937),
                 DrawnLine(-0.439199, -51.891937, 124.932539, -63.958631),
                 DrawnArc(124.932539, -63.958631, 126.7559, -62.915994, 125.10683, -62.147768, 1.819232)},
     .reversed = true, .entry = "mid", .tool = 6, .option = "there-and-back",
     .mustRefuse = false, .features = "fillet-below-tool neck-narrow-inwards notch split-arc starts-mid-element"},
    // gen-004449/inside/short/t6/arc-leads
    // Passes on main; guards how the closing cut measures where the cut
    // began. A pocket entered where the paths either side of a consumed
    // R2.7 round meet: measured on the next side's path rather than on the
    // drawn side, the cut's start was not known for that inside corner and
    // the run stopped with error 2069.
    {.shape = "gen-004449",
     .contour = {DrawnArc(22.304959, -16.904263, 25.881343, -15.204532, 23.275188, -14.333331, 2.747914),
                 DrawnLine(25.881343, -15.204532, 60.391976, 88.032319),
                 DrawnLine(60.391976, 88.032319, -8.840541, 120.993506),
                 DrawnLine(-8.840541, 120.993506, -11.269499, 120.11266),
                 DrawnLine(-11.269499, 120.11266, -52.694196, 29.947258),
                 DrawnArc(-52.694196, 29.947258, -43.68116, 7.997846, -37.953557, 23.174965, 16.221911),
                 DrawnLine(-43.68116, 7.997846, 22.304959, -16.904263)},
     .reversed = false, .entry = "short", .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "chamfer fillet fillet-below-tool short-element"},
    // gen-004203/inside/corner/there-and-back
    // A pocket side ending in a 0.01 jog before an R4.8 round that a radius
    // of 5 turns inside out: the side's path comes into the circle about
    // the jog's outer end before it reaches the jog's inner end, and the
    // way round both ends would have turned back round the whole of the
    // first circle; the walk stopped with error 2009 (the way back meets
    // the jog the other way round).
    {.shape = "gen-004203",
     .contour = {DrawnArc(47.360626, -47.967123, 69.391704, -47.111677, 58.934616, -61.921692, -18.129733),
                 DrawnLine(69.391704, -47.111677, 91.273978, -31.003324),
                 DrawnArc(91.273978, -31.003324, 100.60671, 6.966509, 57.156462, -2.485587, 44.466462),
                 DrawnLine(100.60671, 6.966509, 97.42297, 30.98421),
                 DrawnArc(97.42297, 30.98421, 90.236549, 40.587951, 85.25761, 29.371594, 12.271777),
                 DrawnLine(90.236549, 40.587951, 80.811929, 44.771538),
                 DrawnLine(80.811929, 44.771538, 70.585148, 48.878654),
                 DrawnLine(70.585148, 48.878654, 70.581421, 48.869375),
                 DrawnLine(70.581421, 48.869375, 49.387055, 57.381118),
                 DrawnLine(49.387055, 57.381118, 49.210464, 57.36381),
                 DrawnLine(49.210464, 57.36381, 19.769232, 38.189045),
                 DrawnArc(19.769232, 38.189045, 19.685698, 38.134073, 25.514453, 29.367743, 10.527247),
                 DrawnArc(19.685698, 38.134073, 15.377004, 26.529601, 25.514453, 29.367743, 10.527247),
                 DrawnLine(15.377004, 26.529601, 19.90088, 10.370945),
                 DrawnLine(19.90088, 10.370945, 18.871652, -8.362897),
                 DrawnLine(18.871652, -8.362897, 18.881637, -8.363445),
                 DrawnArc(18.881637, -8.363445, 18.513419, -15.065703, 22.107827, -11.901934, 4.788445),
                 DrawnLine(18.513419, -15.065703, 47.360626, -47.967123)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet short-element split-arc step"},
    // gen-004290/inside/corner/t8/arc-leads
    // A 1.0 step at the end of a pocket side, before a 0.5 piece of an
    // R17.2 arc that the offset swallows: the step's outer corner is the
    // only point of the run that stands out towards the tool, and a way
    // round one point alone was not looked for; the walk stopped with
    // error 2009.
    {.shape = "gen-004290",
     .contour = {DrawnArc(24.753325, -22.541835, 21.553301, -11.871283, 7.561467, -21.882445, 17.204498),
                 DrawnLine(21.553301, -11.871283, 1.409842, 3.948018),
                 DrawnArc(1.409842, 3.948018, -16.542383, 5.292562, -8.290704, -5.052279, 13.23276),
                 DrawnLine(-16.542383, 5.292562, -16.534914, 5.392283),
                 DrawnLine(-16.534914, 5.392283, -27.085856, 6.182503),
                 DrawnLine(-27.085856, 6.182503, -48.663146, -7.68151),
                 DrawnArc(-48.663146, -7.68151, -62.943218, -35.558133, -50.412327, -24.38134, 16.791187),
                 DrawnArc(-62.943218, -35.558133, -60.694134, -44.36352, -59.498124, -39.368108, 5.136592),
                 DrawnLine(-60.694134, -44.36352, -58.756347, -43.868567),
                 DrawnLine(-58.756347, -43.868567, -52.865546, -66.931639),
                 DrawnLine(-52.865546, -66.931639, -25.090479, -84.995888),
                 DrawnLine(-25.090479, -84.995888, 0.529286, -85.090819),
                 DrawnLine(0.529286, -85.090819, 19.193056, -72.385628),
                 DrawnArc(19.193056, -72.385628, 19.711293, -71.654957, 18.47027, -71.323866, 1.284429),
                 DrawnLine(19.711293, -71.654957, 29.088006, -36.506526),
                 DrawnArc(29.088006, -36.506526, 29.089194, -34.735752, 25.980325, -35.619052, 3.231917),
                 DrawnLine(29.089194, -34.735752, 25.688832, -22.767814),
                 DrawnLine(25.688832, -22.767814, 24.726904, -23.041119),
                 DrawnArc(24.726904, -23.041119, 24.753325, -22.541835, 7.561467, -21.882445, 17.204498)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent short-element split-arc step"},
    // gen-003798/inside/near-corner/z-repeat
    // Rounds of R4.9 and R4.4 that a radius of 5 turns inside out meet at a
    // cusp between an R0.4 round and a long side: the tool goes round that
    // cusp alone, from the round's path onto the side's; no such way was
    // looked for, and the depth passes stopped with error 2009.
    {.shape = "gen-003798",
     .contour = {DrawnLine(-58.714674, -76.724936, -51.167975, -76.522441),
                 DrawnArc(-51.167975, -76.522441, -50.852059, -76.486091, -51.216648, -74.708456, 1.814638),
                 DrawnLine(-50.852059, -76.486091, -42.428291, -74.758393),
                 DrawnArc(-42.428291, -74.758393, -41.956082, -75.06987, -42.347925, -75.150236, -0.4),
                 DrawnLine(-41.956082, -75.06987, -41.835532, -75.657635),
                 DrawnArc(-41.835532, -75.657635, -37.580517, -74.78494, -40.586872, -70.936279, 4.883683),
                 DrawnArc(-37.580517, -74.78494, -35.107761, -73.312851, -38.460649, -70.493665, 4.380602),
                 DrawnArc(-35.107761, -73.312851, -34.167645, -71.365324, -38.460649, -70.493665, 4.380602),
                 DrawnLine(-34.167645, -71.365324, -29.59862, -48.862427),
                 DrawnArc(-29.59862, -48.862427, -29.842036, -47.953743, -30.63265, -48.652476, 1.05513),
                 DrawnLine(-29.842036, -47.953743, -33.900615, -43.361469),
                 DrawnLine(-33.900615, -43.361469, -35.391733, -44.679295),
                 DrawnLine(-35.391733, -44.679295, -35.405848, -44.678424),
                 DrawnLine(-35.405848, -44.678424, -40.860638, -38.50634),
                 DrawnArc(-40.860638, -38.50634, -41.031434, -38.329946, -42.883306, -40.293941, 2.699389),
                 DrawnLine(-41.031434, -38.329946, -55.140194, -25.026648),
                 DrawnLine(-55.140194, -25.026648, -60.557931, -25.457024),
                 DrawnLine(-60.557931, -25.457024, -68.338928, -26.269175),
                 DrawnArc(-68.338928, -26.269175, -74.956292, -31.826243, -67.538144, -33.941267, 7.71377),
                 DrawnLine(-74.956292, -31.826243, -78.410971, -43.943039),
                 DrawnArc(-78.410971, -43.943039, -78.98348, -45.311475, -84.435961, -42.226361, -6.264781),
                 DrawnLine(-78.98348, -45.311475, -86.579538, -58.736383),
                 DrawnLine(-86.579538, -58.736383, -68.642873, -76.991332),
                 DrawnLine(-68.642873, -76.991332, -58.714674, -76.724936)},
     .reversed = false, .entry = "near-corner", .tool = 10, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-004711/inside/mid/t16/joint0-overrun
    // A pocket side of 4.0 after a consumed 0.5 step and R3.2 round, under
    // a radius of 8: its path, cut short by the next side's 0.8 past its
    // start, lies wholly within 5.9 of the step's outer corner, and the tool
    // never touches its wall. Kept, the way round that corner came onto the
    // side's path in the next side's wall and the walk stopped with error
    // 2009.
    {.shape = "gen-004711",
     .contour = {DrawnLine(-8.717463, 8.110975, -40.811109, 12.441019),
                 DrawnLine(-40.811109, 12.441019, -42.724337, 12.188029),
                 DrawnLine(-42.724337, 12.188029, -58.839754, 5.430545),
                 DrawnArc(-58.839754, 5.430545, -64.826359, 3.996304, -66.218741, 23.019529, -19.074114),
                 DrawnLine(-64.826359, 3.996304, -84.67198, 2.543727),
                 DrawnArc(-84.67198, 2.543727, -86.25758, 1.219939, -84.542695, 0.777383, 1.771069),
                 DrawnLine(-86.25758, 1.219939, -88.913451, -9.071452),
                 DrawnLine(-88.913451, -9.071452, -88.919261, -9.069953),
                 DrawnLine(-88.919261, -9.069953, -88.924133, -9.072826),
                 DrawnLine(-88.924133, -9.072826, -93.858363, -28.192764),
                 DrawnArc(-93.858363, -28.192764, -86.526594, -28.017431, -89.737506, -47.130394, -19.380797),
                 DrawnArc(-86.526594, -28.017431, -79.361689, -30.76098, -89.737506, -47.130394, -19.380797),
                 DrawnArc(-79.361689, -30.76098, -75.354644, -34.140068, -89.737506, -47.130394, -19.380797),
                 DrawnArc(-75.354644, -34.140068, -67.877605, -50.959105, -57.387356, -36.224073, 18.087745),
                 DrawnLine(-67.877605, -50.959105, -68.334491, -51.162218),
                 DrawnArc(-68.334491, -51.162218, -66.390366, -55.535381, -65.402787, -52.477625, 3.213283),
                 DrawnLine(-66.390366, -55.535381, -62.725321, -57.063328),
                 DrawnLine(-62.725321, -57.063328, -46.285659, -50.828387),
                 DrawnLine(-46.285659, -50.828387, -28.808268, -48.022238),
                 DrawnLine(-28.808268, -48.022238, -20.050973, -46.616177),
                 DrawnLine(-20.050973, -46.616177, -17.218067, -27.226345),
                 DrawnLine(-17.218067, -27.226345, -11.003566, -1.392437),
                 DrawnLine(-11.003566, -1.392437, -8.717463, 8.110975)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-005315/inside/short/t16/joint0
    // A pocket entered beside a consumed 0.01 piece of an R15 circle: the
    // lead met the first side's path 0.004 past where it crosses the path
    // of the circle's other piece, and the join took the side for one the
    // offset swallows and stopped with error 2009 before anything was cut.
    {.shape = "gen-005315",
     .contour = {DrawnLine(-53.798869, 12.397582, -50.212872, -17.823651),
                 DrawnArc(-50.212872, -17.823651, -50.211673, -17.833579, -35.319643, -16.030094, 15.000837),
                 DrawnArc(-50.211673, -17.833579, -46.493, -26.039149, -35.319643, -16.030094, 15.000837),
                 DrawnLine(-46.493, -26.039149, -32.584785, -41.565235),
                 DrawnArc(-32.584785, -41.565235, -31.988116, -42.144425, -28.142693, -37.586024, 5.963749),
                 DrawnArc(-31.988116, -42.144425, -30.800977, -42.924547, -28.142693, -37.586024, 5.963749),
                 DrawnArc(-30.800977, -42.924547, -30.132825, -43.207917, -28.142693, -37.586024, 5.963749),
                 DrawnLine(-30.132825, -43.207917, -25.653311, -44.79365),
                 DrawnLine(-25.653311, -44.79365, -14.956237, -48.580379),
                 DrawnLine(-14.956237, -48.580379, -7.843009, -43.006859),
                 DrawnArc(-7.843009, -43.006859, -7.808932, -42.726077, -7.966361, -42.849429, 0.2),
                 DrawnLine(-7.808932, -42.726077, -7.870608, -42.647362),
                 DrawnArc(-7.870608, -42.647362, -7.836531, -42.366579, -7.713179, -42.524009, -0.2),
                 DrawnArc(-7.836531, -42.366579, 2.781593, -34.046823, -12.321885, -25.706537, 17.253272),
                 DrawnLine(2.781593, -34.046823, 2.950619, -33.942206),
                 DrawnLine(2.950619, -33.942206, 21.910949, -24.926974),
                 DrawnArc(21.910949, -24.926974, 22.02665, -24.873806, 24.000056, -29.320666, -4.865068),
                 DrawnArc(22.02665, -24.873806, 31.631285, -20.611507, 25.289983, -19.27472, 6.480672),
                 DrawnLine(31.631285, -20.611507, 30.126865, 4.733111),
                 DrawnLine(30.126865, 4.733111, 13.475384, 25.215886),
                 DrawnLine(13.475384, 25.215886, 11.97406, 26.483962),
                 DrawnLine(11.97406, 26.483962, -3.306848, 35.12275),
                 DrawnLine(-3.306848, 35.12275, -10.667361, 36.112629),
                 DrawnArc(-10.667361, 36.112629, -28.733224, 31.554028, -24.513414, 52.907868, -21.766793),
                 DrawnLine(-28.733224, 31.554028, -30.48948, 30.691963),
                 DrawnLine(-30.48948, 30.691963, -53.798869, 12.397582)},
     .reversed = false, .entry = "short", .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-001589/inside/corner/there-and-back
    // A pocket cut there and back whose way back begins on the R5.2 path
    // round an R0.2 corner, where the path after a consumed 0.3 side meets
    // it: the first join left that arc's path from the tool to the tool,
    // which was measured and stepped as a whole circle (error 2009); past
    // it, the way back closed onto the corner up to the exit's foot on the
    // drawn corner, 22 degrees round past where the path ends, 0.06 into
    // the side after it.
    {.shape = "gen-001589",
     .contour = {DrawnLine(23.46606, 27.708872, 23.64448, 27.949615),
                 DrawnArc(23.64448, 27.949615, 23.924454, 27.991493, 23.80537, 27.830811, -0.2),
                 DrawnLine(23.924454, 27.991493, 40.842347, 15.453299),
                 DrawnLine(40.842347, 15.453299, 57.739559, 50.858906),
                 DrawnArc(57.739559, 50.858906, 55.654232, 56.583906, 53.886553, 52.69774, 4.269306),
                 DrawnLine(55.654232, 56.583906, 47.746566, 60.180822),
                 DrawnLine(47.746566, 60.180822, 17.21803, 74.06892),
                 DrawnArc(17.21803, 74.06892, 13.724065, 72.726073, 16.108518, 71.738857, 2.580739),
                 DrawnArc(13.724065, 72.726073, 13.720258, 72.716826, 16.108518, 71.738857, 2.580739),
                 DrawnArc(13.720258, 72.716826, 1.85001, 43.728966, 28.275829, 49.832155, 27.121446),
                 DrawnLine(1.85001, 43.728966, 23.46606, 27.708872)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent short-element split-arc step"},
    // gen-004891/inside/mid/t16/arc-leads
    // A pocket entered beside a 1.25 side the offset consumes, the 0.33 side
    // before it consumed too: the walk closed onto the 1.25 side up to its
    // path's start, 7.1 from the wall of the side after it under a radius
    // of 8, and stopped with error 2009 with 19 of wall uncut.
    {.shape = "gen-004891",
     .contour = {DrawnLine(51.505251, -44.152096, 52.722939, -44.420965),
                 DrawnLine(52.722939, -44.420965, 68.446452, -36.86418),
                 DrawnArc(68.446452, -36.86418, 78.51922, -19.295684, 60.703293, -20.752876, 17.87542),
                 DrawnLine(78.51922, -19.295684, 76.782502, 1.937784),
                 DrawnArc(76.782502, 1.937784, 50.458849, 13.58462, 56.436028, -8.477212, 22.85719),
                 DrawnLine(50.458849, 13.58462, 39.811308, 0.951885),
                 DrawnLine(39.811308, 0.951885, 30.228073, -10.417744),
                 DrawnArc(30.228073, -10.417744, 30.108794, -18.447161, 34.90586, -14.502828, 6.210443),
                 DrawnArc(30.108794, -18.447161, 35.034639, -24.437935, 54.555334, -3.366771, 28.723709),
                 DrawnArc(35.034639, -24.437935, 34.979448, -35.690242, 48.13509, -30.12848, 14.283),
                 DrawnArc(34.979448, -35.690242, 51.186516, -44.081719, 48.13509, -30.12848, 14.283),
                 DrawnLine(51.186516, -44.081719, 51.505251, -44.152096)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element"},
    // gen-003492/inside/mid/t16/overrun
    // A 1.1 side and a 0.39 jog between an R3 and an R0.8 corner of a
    // pocket, their paths 6.9-7.7 and 0.8-1.2 from the side beyond under a
    // radius of 8: kept because the sides either side of them cross 6.0
    // from them, the join onto the 1.1 side's path found no way and
    // stopped with error 2009.
    {.shape = "gen-003492",
     .contour = {DrawnLine(5.528127, 85.91758, 2.462714, 83.983633),
                 DrawnArc(2.462714, 83.983633, -0.413407, 79.5083, 2.151291, 81.021921, 2.97804),
                 DrawnLine(-0.413407, 79.5083, -1.518922, 79.26781),
                 DrawnLine(-1.518922, 79.26781, -1.843744, 79.476415),
                 DrawnArc(-1.843744, 79.476415, -2.960939, 79.243576, -2.287936, 78.811063, 0.8),
                 DrawnLine(-2.960939, 79.243576, -8.5174, 70.59755),
                 DrawnLine(-8.5174, 70.59755, -8.57759, 70.413612),
                 DrawnLine(-8.57759, 70.413612, -9.320794, 58.303185),
                 DrawnLine(-9.320794, 58.303185, -10.949373, 31.765666),
                 DrawnLine(-10.949373, 31.765666, 22.533816, -3.426769),
                 DrawnLine(22.533816, -3.426769, 46.252557, -9.693575),
                 DrawnLine(46.252557, -9.693575, 85.119107, 7.337897),
                 DrawnLine(85.119107, 7.337897, 96.284522, 46.774841),
                 DrawnLine(96.284522, 46.774841, 83.72697, 68.338336),
                 DrawnLine(83.72697, 68.338336, 76.803592, 80.226976),
                 DrawnLine(76.803592, 80.226976, 42.091553, 90.551105),
                 DrawnLine(42.091553, 90.551105, 5.528127, 85.91758)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element step"},
    // gen-002826/inside/corner/t16/arc-leads
    // Two faults on one pocket under a radius of 8: a 1.0 step whose path
    // lies in the walls about it, kept because the sides either side cross
    // 7.3 from it (the join after it stopped with error 2009); and an
    // R8.08 arc between two arcs turning the other way, whose R0.08 path
    // lies inside the next arc's path circle, 6.1 from its wall (kept, the
    // walk went round onto it and into that wall).
    {.shape = "gen-002826",
     .contour = {DrawnLine(41.68053, -7.627102, 39.909105, 6.28094),
                 DrawnLine(39.909105, 6.28094, 38.917119, 6.154593),
                 DrawnArc(38.917119, 6.154593, 38.168055, 12.035741, 32.257159, 8.294611, 6.995337),
                 DrawnLine(38.168055, 12.035741, 35.194806, 16.78928),
                 DrawnLine(35.194806, 16.78928, 28.101722, 28.129487),
                 DrawnLine(28.101722, 28.129487, 14.28302, 27.46395),
                 DrawnLine(14.28302, 27.46395, 8.148594, 27.168503),
                 DrawnLine(8.148594, 27.168503, 7.948712, 27.164448),
                 DrawnLine(7.948712, 27.164448, 3.367507, 27.199045),
                 DrawnLine(3.367507, 27.199045, -5.721135, 27.267295),
                 DrawnArc(-5.721135, 27.267295, -8.091597, 25.79215, -5.784663, 24.727219, 2.54087),
                 DrawnArc(-8.091597, 25.79215, -17.640692, 5.10619, -18.470263, 18.036155, -12.95655),
                 DrawnArc(-17.640692, 5.10619, -18.011338, 4.147291, -10.301653, 1.718327, 8.083262),
                 DrawnArc(-18.011338, 4.147291, -22.114928, -8.877765, -24.609441, -0.932906, -8.327266),
                 DrawnArc(-22.114928, -8.877765, -9.287353, -27.122608, -9.506145, -13.644612, 13.479771),
                 DrawnLine(-9.287353, -27.122608, 6.404755, -37.245162),
                 DrawnLine(6.404755, -37.245162, 30.648876, -27.760798),
                 DrawnLine(30.648876, -27.760798, 41.440182, -8.838844),
                 DrawnArc(41.440182, -8.838844, 41.68053, -7.627102, 39.747227, -7.873341, 1.948921)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element step"},
    // gen-002064/forwards/t8/plain
    // An open contour with an R4.04 round after an R68.6 arc at a 20 degree
    // inside corner, under a radius of 4: the round's path, a circle of
    // 0.035, never meets the arc's and lies within 3.8 of the arc's wall;
    // kept, the walk went round the joint and ran the arc's path on into
    // the wall of the side after the round (error 2069).
    {.shape = "gen-002064",
     .contour = {DrawnArc(40.341881, -42.218707, 29.628408, -31.999609, 27.663462, -44.785046, 12.935548),
                 DrawnArc(29.628408, -31.999609, 24.17239, -21.432488, 31.969678, -24.098678, -8.240525),
                 DrawnLine(24.17239, -21.432488, 18.992998, -15.725753),
                 DrawnLine(18.992998, -15.725753, 9.926754, -5.736424),
                 DrawnArc(9.926754, -5.736424, 9.400056, -5.300216, 8.138935, -7.359036, 2.414366),
                 DrawnArc(9.400056, -5.300216, -22.333162, 14.137819, -61.349277, -85.179013, 106.705625),
                 DrawnLine(-22.333162, 14.137819, -58.6255, 1.659457),
                 DrawnLine(-58.6255, 1.659457, -77.334286, -49.51376),
                 DrawnLine(-77.334286, -49.51376, -83.511123, -70.773643),
                 DrawnArc(-83.511123, -70.773643, -71.798807, -80.112757, -120.17652, -128.770093, -68.614426),
                 DrawnArc(-71.798807, -80.112757, -61.836465, -92.653926, -120.17652, -128.770093, -68.614426),
                 DrawnArc(-61.836465, -92.653926, -54.548546, -108.747395, -120.17652, -128.770093, -68.614426),
                 DrawnArc(-54.548546, -108.747395, -52.561074, -110.146357, -51.339827, -106.300105, 4.035481),
                 DrawnLine(-52.561074, -110.146357, -24.492221, -119.058672),
                 DrawnArc(-24.492221, -119.058672, -20.891373, -119.439951, -21.760699, -110.455891, 9.026021),
                 DrawnArc(-20.891373, -119.439951, 8.156471, -116.629189, -3.411417, -148.583729, -33.983947)},
     .reversed = false, .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent open split-arc"},
    // gen-002387/backwards/plain
    // An open contour of two sides of 3.0 and 4.4 at a square inside
    // corner under a radius of 5: the tool reaches neither wall. The lead
    // met the first side's path in the second's wall and the run stopped
    // with error 2007; nothing is cut, the run says so and is incomplete.
    {.shape = "gen-002387",
     .contour = {DrawnLine(93.234278, 47.575095, 89.545855, 49.897155),
                 DrawnLine(89.545855, 49.897155, 91.162256, 52.464691)},
     .reversed = true, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "fillet-below-tool near-tangent neck-narrow-inwards notch open split-arc starts-mid-element"},
    // gen-001173/inside/mid/t6/arc-leads
    // A 0.0057 first side and a 0.006 last jog, both consumed at an outside
    // corner under a radius of 3, their paths' inside corner holding the
    // cut-in point: the walk was taken for begun on that corner, ended on the
    // last side and left by a lead aimed at the jog, parallel to the side
    // (error 2069). It closes onto the first arc up to the lead's foot.
    {.shape = "gen-001173",
     .contour = {DrawnLine(52.877481, 47.804411, 52.878126, 47.810031),
                 DrawnArc(52.878126, 47.810031, 42.448581, 60.945864, 44.143358, 51.583153, 9.514863),
                 DrawnArc(42.448581, 60.945864, 3.714754, 46.443393, 13.657988, 78.863801, -33.910924),
                 DrawnArc(3.714754, 46.443393, 0.360322, 44.1933, 6.787036, 38.237808, 8.76188),
                 DrawnLine(0.360322, 44.1933, -5.855944, 37.485179),
                 DrawnArc(-5.855944, 37.485179, -7.703574, 37.121621, -7.029521, 38.572707, -1.6),
                 DrawnArc(-7.703574, 37.121621, -8.117049, 37.39913, -7.029521, 38.572707, -1.6),
                 DrawnLine(-8.117049, 37.39913, -8.703837, 37.942894),
                 DrawnArc(-8.703837, 37.942894, -10.964942, 37.856844, -9.791365, 36.769316, 1.6),
                 DrawnArc(-10.964942, 37.856844, -28.354944, 19.090876, -23.887435, 32.391382, -14.030755),
                 DrawnLine(-28.354944, 19.090876, -29.291634, -22.498636),
                 DrawnLine(-29.291634, -22.498636, 4.312193, -54.308873),
                 DrawnLine(4.312193, -54.308873, 47.736846, -50.124412),
                 DrawnLine(47.736846, -50.124412, 81.5356, -38.026498),
                 DrawnLine(81.5356, -38.026498, 82.409887, 10.136671),
                 DrawnLine(82.409887, 10.136671, 74.884177, 19.77116),
                 DrawnLine(74.884177, 19.77116, 60.117056, 38.676181),
                 DrawnArc(60.117056, 38.676181, 60.07234, 38.73296, 52.938372, 33.068756, 9.109155),
                 DrawnLine(60.07234, 38.73296, 52.872782, 47.80068),
                 DrawnLine(52.872782, 47.80068, 52.877481, 47.804411)},
     .reversed = false, .entry = "mid", .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool short-element split-arc step"},
    // gen-002833/inside/corner/t8/joint0-overrun
    // Five arcs, the cut-in's lead meeting the first arc's path before its
    // inside corner with the last arc's: the overrun ran the last arc's
    // R43.6 path on past that corner, 0.008 into the first arc's wall
    // (error 2069). It runs on only up to the corner.
    {.shape = "gen-002833",
     .contour = {DrawnArc(41.921446, 31.658661, 65.077118, 69.120584, 47.991198, 53.794237, 22.952681),
                 DrawnArc(65.077118, 69.120584, 33.202701, 85.622285, 34.91827, 49.901147, 35.76231),
                 DrawnArc(33.202701, 85.622285, 17.62728, 78.159586, 38.885664, 53.776252, 32.349125),
                 DrawnArc(17.62728, 78.159586, 7.501467, 61.618322, 38.885664, 53.776252, 32.349125),
                 DrawnArc(7.501467, 61.618322, 41.921446, 31.658661, 52.146874, 78.158424, 47.61079)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arcs split-arc"},
    // gen-004316/outside/corner/t12/normal-leads
    // A boss whose cut began 0.009 past the end of its last arc's R10.7
    // path, where the first side's path touches it: the way out took the
    // arc, not yet begun, for a whole circle (error 2069). It is cut to its
    // drawn end.
    {.shape = "gen-004316",
     .contour = {DrawnArc(26.134523, -105.302129, 29.082911, -105.532911, 27.957094, -100.966786, 4.702867),
                 DrawnArc(29.082911, -105.532911, 57.745047, -98.466018, 40.515976, -90.24565, 19.089666),
                 DrawnLine(57.745047, -98.466018, 73.15645, -75.093829),
                 DrawnArc(73.15645, -75.093829, 78.563655, -63.874901, 73.743832, -68.464407, 6.655393),
                 DrawnLine(78.563655, -63.874901, 76.607926, -39.055241),
                 DrawnArc(76.607926, -39.055241, 75.859405, -36.198016, 68.273608, -39.711965, 8.360153),
                 DrawnArc(75.859405, -36.198016, 74.342744, -33.962379, 68.273608, -39.711965, 8.360153),
                 DrawnLine(74.342744, -33.962379, 68.728646, -28.036261),
                 DrawnLine(68.728646, -28.036261, 57.423788, -15.390567),
                 DrawnLine(57.423788, -15.390567, 39.046307, -13.537853),
                 DrawnLine(39.046307, -13.537853, 10.974669, -14.836316),
                 DrawnArc(10.974669, -14.836316, 7.496765, -16.372539, 11.207533, -20.068485, 5.237348),
                 DrawnLine(7.496765, -16.372539, -5.77288, -29.695399),
                 DrawnArc(-5.77288, -29.695399, -6.013593, -30.016235, -4.752619, -30.711584, 1.439988),
                 DrawnLine(-6.013593, -30.016235, -15.986577, -48.101639),
                 DrawnLine(-15.986577, -48.101639, -16.333978, -51.75501),
                 DrawnLine(-16.333978, -51.75501, -10.575254, -69.467899),
                 DrawnArc(-10.575254, -69.467899, -8.038489, -77.270572, -14.838952, -75.167797, -7.118143),
                 DrawnLine(-8.038489, -77.270572, -8.029566, -77.288205),
                 DrawnLine(-8.029566, -77.288205, 5.566868, -96.230721),
                 DrawnLine(5.566868, -96.230721, 14.234163, -100.053779),
                 DrawnLine(14.234163, -100.053779, 26.134523, -105.302129)},
     .reversed = true, .entry = "corner", .tool = 12, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-004904/backwards/t16/plain
    // An open contour cut backwards whose last element, an R0.2 arc, the
    // offset consumes: the lead aimed at it met the path of the side
    // before past where that path runs into the arc's wall (error 2069).
    {.shape = "gen-004904",
     .contour = {DrawnArc(-57.750674, 45.463707, -57.974634, 45.636457, -57.776279, 45.662062, -0.2),
                 DrawnLine(-57.974634, 45.636457, -58.013041, 45.933988),
                 DrawnLine(-58.013041, 45.933988, -70.538706, 44.317095),
                 DrawnLine(-70.538706, 44.317095, -91.073955, 21.609545),
                 DrawnArc(-91.073955, 21.609545, -93.301767, 21.891976, -92.527634, 19.070646, 2.925609),
                 DrawnArc(-93.301767, 21.891976, -95.452697, 19.014122, -92.527634, 19.070646, 2.925609),
                 DrawnLine(-95.452697, 19.014122, -100.684695, 15.856132),
                 DrawnArc(-100.684695, 15.856132, -102.267053, 7.626388, -98.285657, 11.127867, 5.302063),
                 DrawnLine(-102.267053, 7.626388, -106.631959, -15.075216),
                 DrawnLine(-106.631959, -15.075216, -93.168474, -35.150806),
                 DrawnLine(-93.168474, -35.150806, -84.119956, -44.819523),
                 DrawnLine(-84.119956, -44.819523, -84.063419, -44.821397),
                 DrawnLine(-84.063419, -44.821397, -84.01961, -44.780399),
                 DrawnLine(-84.01961, -44.780399, -72.142778, -57.471287),
                 DrawnLine(-72.142778, -57.471287, -42.158191, -56.394264),
                 DrawnLine(-42.158191, -56.394264, -27.702578, -33.020207),
                 DrawnArc(-27.702578, -33.020207, -26.393921, -31.443988, -21.416734, -36.907668, -7.390818),
                 DrawnLine(-26.393921, -31.443988, -4.449024, -11.453092),
                 DrawnLine(-4.449024, -11.453092, -5.092535, -2.404342),
                 DrawnLine(-5.092535, -2.404342, -5.08655, -2.403916),
                 DrawnLine(-5.08655, -2.403916, -5.082844, -2.399643),
                 DrawnLine(-5.082844, -2.399643, -6.272418, 14.327603),
                 DrawnArc(-6.272418, 14.327603, -12.597601, 23.369642, -0.116638, 25.367109, -12.639791),
                 DrawnLine(-12.597601, 23.369642, -10.631011, 24.745332),
                 DrawnArc(-10.631011, 24.745332, -10.622835, 24.75109, -11.548138, 26.056392, 1.6),
                 DrawnArc(-10.622835, 24.75109, -10.237078, 26.973519, -11.548138, 26.056392, 1.6),
                 DrawnLine(-10.237078, 26.973519, -14.638979, 33.265617),
                 DrawnArc(-14.638979, 33.265617, -15.365129, 33.889794, -16.317697, 32.047122, 2.074325),
                 DrawnArc(-15.365129, 33.889794, -29.773592, 41.338244, -30.631135, 22.019126, 19.338141),
                 DrawnLine(-29.773592, 41.338244, -40.826415, 47.063032)},
     .reversed = true, .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-005766/forwards/t12/arc-leads
    // An open contour whose first two sides (0.14 and 0.9) lie in the
    // third's wall, entered on the third side, on a range the two-axis
    // check rebuilt with bridging arcs: the walk began on the first side's
    // path and the lead met it in a wall (error 2007).
    {.shape = "gen-005766",
     .contour = {DrawnLine(-8.070052, -16.298334, -8.002736, -16.173961),
                 DrawnLine(-8.002736, -16.173961, -7.140136, -15.917208),
                 DrawnLine(-7.140136, -15.917208, -12.225321, 1.167235),
                 DrawnArc(-12.225321, 1.167235, -13.362287, 2.889257, -15.635, 0.152344, 3.557516),
                 DrawnArc(-13.362287, 2.889257, -13.768098, 3.180643, -15.635, 0.152344, 3.557516),
                 DrawnArc(-13.768098, 3.180643, -32.399713, 14.666764, -25.523531, 4.966392, 11.890294),
                 DrawnLine(-32.399713, 14.666764, -57.059878, 3.779237),
                 DrawnLine(-57.059878, 3.779237, -63.005974, -5.038865),
                 DrawnLine(-63.005974, -5.038865, -63.46454, -19.585347),
                 DrawnLine(-63.46454, -19.585347, -60.957308, -27.781291),
                 DrawnLine(-60.957308, -27.781291, -60.096677, -27.518014),
                 DrawnLine(-60.096677, -27.518014, -59.971799, -27.584387),
                 DrawnLine(-59.971799, -27.584387, -57.306605, -36.296698),
                 DrawnArc(-57.306605, -36.296698, -55.988615, -38.396345, -52.75891, -34.905507, 4.755728),
                 DrawnLine(-55.988615, -38.396345, -44.042023, -49.449269),
                 DrawnArc(-44.042023, -49.449269, -18.336884, -40.558284, -32.958159, -39.890191, 14.63653),
                 DrawnArc(-18.336884, -40.558284, -12.770163, -35.780722, -21.599926, -31.124353, 9.982309)},
     .reversed = false, .tool = 12, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool open short-element split-arc step"},
    // gen-006224/backwards/t6/arc-leads
    // An open contour whose last R0.8 arc the offset consumes: the lead
    // square to the side before it through the arc's drawn end ran along
    // that side's path 0.7 past where it runs into the arc's wall (error
    // 2069).
    {.shape = "gen-006224",
     .contour = {DrawnArc(22.21704, 35.091746, 21.37553, 34.964531, 21.695024, 35.697964, -0.8),
                 DrawnLine(21.37553, 34.964531, 20.275381, 35.443772),
                 DrawnLine(20.275381, 35.443772, 13.436893, 19.745287),
                 DrawnLine(13.436893, 19.745287, 5.898551, -3.942531),
                 DrawnLine(5.898551, -3.942531, 7.128622, -6.640185),
                 DrawnArc(7.128622, -6.640185, 49.614788, -24.957966, 31.782376, -7.888383, 24.685332),
                 DrawnLine(49.614788, -24.957966, 81.573042, -3.444447),
                 DrawnLine(81.573042, -3.444447, 94.366383, 31.68835),
                 DrawnLine(94.366383, 31.68835, 81.240382, 48.278049),
                 DrawnLine(81.240382, 48.278049, 81.224179, 48.286065)},
     .reversed = true, .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool open short-element starts-mid-element step"},
    // gen-008087/forwards/overrun
    // An open contour whose last R3 arc the offset consumes, with an
    // overrun of 5: the run on along the side before it went into the
    // arc's wall (error 2069).
    {.shape = "gen-008087",
     .contour = {DrawnLine(82.495065, 11.277495, 42.735898, 27.034041),
                 DrawnArc(42.735898, 27.034041, 37.345796, 26.772029, 40.329631, 20.962203, 6.531259),
                 DrawnLine(37.345796, 26.772029, 19.947873, 17.836729),
                 DrawnArc(19.947873, 17.836729, -0.897574, 7.130957, 16.740652, -1.565624, 19.665644),
                 DrawnArc(-0.897574, 7.130957, -6.677411, -3.166872, 4.28972, -2.551434, 10.984385),
                 DrawnLine(-6.677411, -3.166872, -3.913436, -52.420996),
                 DrawnArc(-3.913436, -52.420996, -2.933377, -54.488553, -0.883868, -52.250987, 3.034335)},
     .reversed = false, .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent open step"},
    // gen-009749/forwards/t12/plain
    // An open contour with a 0.9 chamfer first, entered on the side after
    // it, on a range the two-axis check rebuilt with bridging arcs: the
    // walk began on the chamfer's path (error 2007).
    {.shape = "gen-009749",
     .contour = {DrawnLine(95.565216, 35.562923, 96.179461, 36.177168),
                 DrawnLine(96.179461, 36.177168, 96.179461, 105.800139),
                 DrawnLine(96.179461, 105.800139, 12.82187, 105.800139),
                 DrawnArc(12.82187, 105.800139, 6.346048, 99.324317, 12.82187, 99.324317, 6.475822),
                 DrawnArc(6.346048, 99.324317, 6.346048, 80.570933, 15.18209, 89.947625, 12.884021)},
     .reversed = false, .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet neck-narrow-inwards notch open short-element starts-mid-element"},
    // gen-011047/inside/corner/tangent-leads
    // A closed contour whose cut began on an R9.5 arc's circle 0.01 past
    // where the closing joint left the tool: the way out ran on round the
    // whole path to the lead's foot, past where the first cut left the arc,
    // into the next wall.
    {.shape = "gen-011047",
     .contour = {DrawnArc(-31.143424, 1.088317, -31.103656, 1.102673, -29.593601, -3.142735, -4.505968),
                 DrawnLine(-31.103656, 1.102673, -9.972743, 8.618754),
                 DrawnLine(-9.972743, 8.618754, -1.993725, 25.678019),
                 DrawnArc(-1.993725, 25.678019, -2.191686, 26.939387, -3.03176, 26.161326, 1.145034),
                 DrawnArc(-2.191686, 26.939387, -8.93302, 34.218014, 23.809283, 57.782185, -40.340161),
                 DrawnArc(-8.93302, 34.218014, -8.990183, 34.279342, -18.647687, 25.220463, 13.241249),
                 DrawnLine(-8.990183, 34.279342, -25.240457, 51.603461),
                 DrawnArc(-25.240457, 51.603461, -32.843602, 56.6404, -15.129665, 75.122333, -25.600106),
                 DrawnLine(-32.843602, 56.6404, -34.45147, 57.705581),
                 DrawnLine(-34.45147, 57.705581, -36.334419, 57.417962),
                 DrawnLine(-36.334419, 57.417962, -49.097992, 41.716165),
                 DrawnArc(-49.097992, 41.716165, -49.068951, 41.434817, -48.942798, 41.590012, 0.2),
                 DrawnLine(-49.068951, 41.434817, -48.83616, 41.245587),
                 DrawnArc(-48.83616, 41.245587, -54.43036, 34.36358, -55.933866, 41.300432, -7.097918),
                 DrawnLine(-54.43036, 34.36358, -64.335995, 13.439688),
                 DrawnLine(-64.335995, 13.439688, -63.315246, 9.198741),
                 DrawnArc(-63.315246, 9.198741, -59.153176, 4.790701, -52.561318, 15.183665, 12.307164),
                 DrawnArc(-59.153176, 4.790701, -55.600814, 3.257738, -52.561318, 15.183665, 12.307164),
                 DrawnLine(-55.600814, 3.257738, -55.598993, 3.243713),
                 DrawnLine(-55.598993, 3.243713, -56.203043, 2.459351),
                 DrawnLine(-56.203043, 2.459351, -46.946692, -4.669108),
                 DrawnLine(-46.946692, -4.669108, -31.143424, 1.088317)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-012003/outside/corner/t6/plain
    // A recess drawn as three arcs of one R5.8 circle, entered at its
    // middle: the first cut ran round the circle over the last two arcs'
    // paths, and the way out ran from the last arc's end 180 degrees round
    // to the lead's foot, past where the first cut left the first arc, into
    // the wall of the 0.06 side after it.
    {.shape = "gen-012003",
     .contour = {DrawnArc(-72.107161, -16.187343, -68.762931, -18.064398, -73.132959, -21.932569, -5.836085),
                 DrawnArc(-68.762931, -18.064398, -67.484286, -23.399667, -73.132959, -21.932569, -5.836085),
                 DrawnLine(-67.484286, -23.399667, -25.739629, -10.191412),
                 DrawnArc(-25.739629, -10.191412, -22.767729, -7.373813, -27.152972, -5.724544, 4.68513),
                 DrawnLine(-22.767729, -7.373813, -10.648608, 24.849733),
                 DrawnLine(-10.648608, 24.849733, -11.709019, 29.990054),
                 DrawnLine(-11.709019, 29.990054, -45.845975, 65.434601),
                 DrawnLine(-45.845975, 65.434601, -54.955175, 60.415414),
                 DrawnArc(-54.955175, 60.415414, -74.160073, 49.833476, -66.490331, 58.632066, -11.672195),
                 DrawnLine(-74.160073, 49.833476, -89.681411, -5.343338),
                 DrawnLine(-89.681411, -5.343338, -75.776986, -16.73492),
                 DrawnLine(-75.776986, -16.73492, -75.720694, -16.729328),
                 DrawnLine(-75.720694, -16.729328, -75.68267, -16.682916),
                 DrawnArc(-75.68267, -16.682916, -72.107161, -16.187343, -73.132959, -21.932569, -5.836085)},
     .reversed = true, .entry = "corner", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet short-element split-arc step"},
    // gen-012362/forwards/t6/overrun
    // An open contour ending on an R1.8 arc the offset consumes: the run on
    // along the R49.9 arc's path before it, held to its room, went on past
    // it into the small arc's wall.
    {.shape = "gen-012362",
     .contour = {DrawnLine(45.194627, -28.829833, 27.237888, 10.671248),
                 DrawnLine(27.237888, 10.671248, -30.026267, 6.561584),
                 DrawnArc(-30.026267, 6.561584, -62.562699, 4.226548, -42.916934, -41.668779, 49.923312),
                 DrawnArc(-62.562699, 4.226548, -64.261753, 2.333364, -62.431606, 2.39989, 1.831356)},
     .reversed = false, .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent open short-element starts-mid-element step"},
    // gen-013727/inside/corner/t6/overrun
    // A closed contour cut from the joint of its last side and first, which
    // meet at an outside corner of 0.34 degrees: the way out ended 0.03
    // past the cut's start, and the run on went along the last side's path
    // past the first side's end into the next wall.
    {.shape = "gen-013727",
     .contour = {DrawnLine(-32.94058, 52.061533, -34.465512, 51.507685),
                 DrawnLine(-34.465512, 51.507685, -35.731709, 50.221032),
                 DrawnLine(-35.731709, 50.221032, -39.916045, 38.098115),
                 DrawnLine(-39.916045, 38.098115, -39.916474, 38.079072),
                 DrawnLine(-39.916474, 38.079072, -33.314343, 15.732906),
                 DrawnLine(-33.314343, 15.732906, -17.32343, 11.646832),
                 DrawnArc(-17.32343, 11.646832, -16.956224, 11.439908, -17.524398, 10.860914, -0.811206),
                 DrawnLine(-16.956224, 11.439908, -10.177226, 4.787597),
                 DrawnLine(-10.177226, 4.787597, 3.608176, 10.422737),
                 DrawnLine(3.608176, 10.422737, 11.540117, 15.903165),
                 DrawnLine(11.540117, 15.903165, 16.334587, 19.215816),
                 DrawnArc(16.334587, 19.215816, 19.634531, 37.556642, 21.487712, 27.75593, -9.974379),
                 DrawnArc(19.634531, 37.556642, 13.735829, 51.082012, 35.382626, 52.473682, -21.691486),
                 DrawnArc(13.735829, 51.082012, 12.959706, 52.328679, 9.096605, 49.058748, 5.061225),
                 DrawnLine(12.959706, 52.328679, 7.309489, 59.003854),
                 DrawnArc(7.309489, 59.003854, 4.498617, 58.641481, 5.411636, 62.642273, -4.103649),
                 DrawnArc(4.498617, 58.641481, 1.57422, 61.188252, 5.411636, 62.642273, -4.103649),
                 DrawnLine(1.57422, 61.188252, -12.220082, 66.443077),
                 DrawnLine(-12.220082, 66.443077, -24.407272, 55.938872),
                 DrawnArc(-24.407272, 55.938872, -24.41485, 55.932347, -31.40687, 64.059946, -10.721297),
                 DrawnArc(-24.41485, 55.932347, -27.687658, 54.004417, -31.40687, 64.059946, -10.721297),
                 DrawnLine(-27.687658, 54.004417, -32.94058, 52.061533)},
     .reversed = false, .entry = "corner", .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-010857/outside/mid/t16/overrun
    // A boss whose cut-in point stands 0.5 past the end of a side before a
    // consumed notch, in the outside corner, the first elements consumed:
    // the lead aimed at the first met its path in the wall (error 2007).
    {.shape = "gen-010857",
     .contour = {DrawnLine(-35.922101, -76.098553, -28.348681, -79.077174),
                 DrawnLine(-28.348681, -79.077174, -12.112989, -73.300562),
                 DrawnLine(-12.112989, -73.300562, 0.479274, -58.062882),
                 DrawnArc(0.479274, -58.062882, 1.992183, -54.510109, -4.39598, -53.888295, 6.418354),
                 DrawnLine(1.992183, -54.510109, 3.122269, -42.90023),
                 DrawnArc(3.122269, -42.90023, -1.223213, -33.370047, 8.108528, -34.870846, -9.451655),
                 DrawnLine(-1.223213, -33.370047, -1.228672, -33.372536),
                 DrawnLine(-1.228672, -33.372536, -1.233971, -33.370556),
                 DrawnArc(-1.233971, -33.370556, -5.011117, -25.086806, -5.201474, -30.176612, 5.093364),
                 DrawnLine(-5.011117, -25.086806, -28.577524, -15.857339),
                 DrawnArc(-28.577524, -15.857339, -44.255542, -19.947905, -40.281344, -3.08986, -17.320159),
                 DrawnLine(-44.255542, -19.947905, -54.936835, -27.893557),
                 DrawnArc(-54.936835, -27.893557, -59.20998, -35.250613, -39.429485, -41.820075, 20.842884),
                 DrawnArc(-59.20998, -35.250613, -60.124144, -39.338765, -39.429485, -41.820075, 20.842884),
                 DrawnArc(-60.124144, -39.338765, -59.518473, -47.375108, -39.429485, -41.820075, 20.842884),
                 DrawnLine(-59.518473, -47.375108, -57.920611, -53.146933),
                 DrawnLine(-57.920611, -53.146933, -55.313877, -62.537293),
                 DrawnLine(-55.313877, -62.537293, -48.244194, -70.884214),
                 DrawnLine(-48.244194, -70.884214, -46.794351, -69.656225),
                 DrawnLine(-46.794351, -69.656225, -46.653413, -69.667901),
                 DrawnLine(-46.653413, -69.667901, -43.983013, -72.820745),
                 DrawnLine(-43.983013, -72.820745, -35.959949, -75.976211),
                 DrawnLine(-35.959949, -75.976211, -35.937365, -76.028076),
                 DrawnLine(-35.937365, -76.028076, -35.944685, -76.046688),
                 DrawnLine(-35.944685, -76.046688, -35.922101, -76.098553)},
     .reversed = true, .entry = "mid", .tool = 16, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent short-element split-arc step"},
    // gen-008345/backwards/plain
    // An open contour whose cut-in point stands 2.5 past the end of the
    // side after a consumed first side, in the outside corner with the
    // next: the lead aimed at the first met its path in the wall (error
    // 2007).
    {.shape = "gen-008345",
     .contour = {DrawnLine(30.903164, -76.788639, 33.212002, -73.583127),
                 DrawnArc(33.212002, -73.583127, 34.98268, -70.068059, 40.606533, -75.104529, -7.549421),
                 DrawnLine(34.98268, -70.068059, 34.089593, -69.618176),
                 DrawnLine(34.089593, -69.618176, 36.933575, -63.972435),
                 DrawnLine(36.933575, -63.972435, 39.803536, -56.545973),
                 DrawnLine(39.803536, -56.545973, 42.168231, -48.031806),
                 DrawnArc(42.168231, -48.031806, 42.049823, -47.07037, 39.595639, -47.86063, 2.57828),
                 DrawnArc(42.049823, -47.07037, 41.081366, -45.753466, 39.595639, -47.86063, 2.57828),
                 DrawnArc(41.081366, -45.753466, 40.255476, -45.368213, 39.595639, -47.86063, 2.57828),
                 DrawnLine(40.255476, -45.368213, 35.948612, -39.370719),
                 DrawnLine(35.948612, -39.370719, 21.810353, -36.498208),
                 DrawnLine(21.810353, -36.498208, 21.790631, -36.494968),
                 DrawnLine(21.790631, -36.494968, 13.074579, -35.39832),
                 DrawnLine(13.074579, -35.39832, 6.217072, -34.293255),
                 DrawnLine(6.217072, -34.293255, 2.633797, -35.163312),
                 DrawnLine(2.633797, -35.163312, -3.327681, -39.566551),
                 DrawnLine(-3.327681, -39.566551, -8.899284, -55.342238),
                 DrawnArc(-8.899284, -55.342238, -13.587054, -58.845108, -7.264339, -62.418405, 7.262588),
                 DrawnArc(-13.587054, -58.845108, -14.521677, -62.694506, -7.264339, -62.418405, 7.262588),
                 DrawnArc(-14.521677, -62.694506, -10.655708, -68.840539, -7.264339, -62.418405, 7.262588),
                 DrawnLine(-10.655708, -68.840539, -3.551217, -79.317126),
                 DrawnLine(-3.551217, -79.317126, 8.188364, -81.792138),
                 DrawnLine(8.188364, -81.792138, 11.926644, -81.486613),
                 DrawnLine(11.926644, -81.486613, 12.789151, -82.218789)},
     .reversed = true, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-005942/inside/corner/vector-leads
    // A pocket whose cut-in point stands 1.4 past the end of a side, before
    // a 0.09 arc tangent to it and an outside corner, the first side
    // consumed: the lead aimed at it met its path in the wall (error 2007).
    {.shape = "gen-005942",
     .contour = {DrawnLine(58.141757, 38.371102, 56.061529, 40.097403),
                 DrawnLine(56.061529, 40.097403, 49.838786, 39.245535),
                 DrawnArc(49.838786, 39.245535, 49.747354, 39.233291, 47.699673, 54.871386, -15.771589),
                 DrawnArc(49.747354, 39.233291, 25.545032, 36.064194, 40.155796, 18.48296, 22.859883),
                 DrawnLine(25.545032, 36.064194, 7.497448, 59.364355),
                 DrawnLine(7.497448, 59.364355, 7.485107, 59.364428),
                 DrawnLine(7.485107, 59.364428, 2.257152, 52.778262),
                 DrawnLine(2.257152, 52.778262, 1.695169, 52.713653),
                 DrawnLine(1.695169, 52.713653, 1.225224, 53.086685),
                 DrawnLine(1.225224, 53.086685, -10.786091, 37.954853),
                 DrawnArc(-10.786091, 37.954853, -11.125674, 37.504225, -1.998259, 30.979265, 11.21984),
                 DrawnLine(-11.125674, 37.504225, -23.1616, 20.667818),
                 DrawnLine(-23.1616, 20.667818, -20.237547, 2.350069),
                 DrawnArc(-20.237547, 2.350069, -18.262431, -1.849333, -11.984712, 3.667465, 8.357321),
                 DrawnLine(-18.262431, -1.849333, -15.901866, -4.535485),
                 DrawnArc(-15.901866, -4.535485, -15.840055, -4.606237, -27.999533, -15.166797, -16.105227),
                 DrawnLine(-15.840055, -4.606237, -4.119299, -18.101571),
                 DrawnLine(-4.119299, -18.101571, 13.742168, -29.94507),
                 DrawnArc(13.742168, -29.94507, 15.878081, -30.834268, 17.109161, -24.867227, 6.092712),
                 DrawnArc(15.878081, -30.834268, 19.611459, -30.422373, 17.109161, -24.867227, 6.092712),
                 DrawnLine(19.611459, -30.422373, 24.211026, -28.350512),
                 DrawnLine(24.211026, -28.350512, 24.235668, -28.405219),
                 DrawnLine(24.235668, -28.405219, 24.288567, -28.425261),
                 DrawnArc(24.288567, -28.425261, 37.870761, -22.307224, 26.753995, -15.763151, 12.899898),
                 DrawnArc(37.870761, -22.307224, 38.846061, -21.923954, 42.429045, -32.474045, -11.141912),
                 DrawnLine(38.846061, -21.923954, 50.811085, -17.860436),
                 DrawnArc(50.811085, -17.860436, 50.820552, -17.857216, 47.577866, -8.340226, 10.054258),
                 DrawnArc(50.820552, -17.857216, 57.615602, -8.916397, 47.577866, -8.340226, 10.054258),
                 DrawnLine(57.615602, -8.916397, 59.154049, 17.885594),
                 DrawnLine(59.154049, 17.885594, 58.141757, 38.371102)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent short-element split-arc step"},
    // gen-012056/inside/corner/t12/normal-leads
    // A pocket entered at the corner after its last side, whose first two
    // arcs the offset consumes: the lead aimed at the first arc met no
    // crossing (error 2016).
    {.shape = "gen-012056",
     .contour = {DrawnArc(-5.929352, 54.426506, -5.94674, 54.440313, -8.039561, 51.786847, 3.379464),
                 DrawnArc(-5.94674, 54.440313, -8.92065, 56.784588, -7.952886, 54.953813, 2.070822),
                 DrawnArc(-8.92065, 56.784588, -13.658836, 58.256262, -13.11022, 51.659236, 6.619799),
                 DrawnLine(-13.658836, 58.256262, -20.623189, 57.677099),
                 DrawnLine(-20.623189, 57.677099, -46.877929, 55.4953),
                 DrawnLine(-46.877929, 55.4953, -56.910387, 46.954039),
                 DrawnLine(-56.910387, 46.954039, -59.50339, 49.999747),
                 DrawnLine(-59.50339, 49.999747, -69.409225, 41.566289),
                 DrawnLine(-69.409225, 41.566289, -76.529184, 28.815142),
                 DrawnArc(-76.529184, 28.815142, -76.482023, 20.720876, -95.472644, 24.6575, -19.394346),
                 DrawnArc(-76.482023, 20.720876, -81.911062, 10.793007, -95.472644, 24.6575, -19.394346),
                 DrawnArc(-81.911062, 10.793007, -89.073669, 6.349201, -95.472644, 24.6575, -19.394346),
                 DrawnArc(-89.073669, 6.349201, -89.221548, 5.179686, -87.698208, 5.581175, 1.575359),
                 DrawnLine(-89.221548, 5.179686, -80.310028, -28.632629),
                 DrawnLine(-80.310028, -28.632629, -58.070928, -45.388687),
                 DrawnLine(-58.070928, -45.388687, -56.454067, -46.565403),
                 DrawnArc(-56.454067, -46.565403, -46.203262, -46.281593, -50.872833, -62.887499, -17.249956),
                 DrawnArc(-46.203262, -46.281593, -35.600315, -54.868072, -50.872833, -62.887499, -17.249956),
                 DrawnArc(-35.600315, -54.868072, -33.625146, -62.607688, -50.872833, -62.887499, -17.249956),
                 DrawnLine(-33.625146, -62.607688, -33.607034, -62.61226),
                 DrawnLine(-33.607034, -62.61226, -11.770529, -60.023038),
                 DrawnArc(-11.770529, -60.023038, 4.33803, -58.112996, -2.109954, -72.614892, -15.870774),
                 DrawnLine(4.33803, -58.112996, 4.520837, -58.0462),
                 DrawnLine(4.520837, -58.0462, 11.071425, -53.729899),
                 DrawnLine(11.071425, -53.729899, 29.640438, -42.118188),
                 DrawnArc(29.640438, -42.118188, 48.114872, 0.863153, 23.497493, -14.016746, 28.765027),
                 DrawnArc(48.114872, 0.863153, 48.42808, 2.055697, 44.302347, 2.50187, 4.149788),
                 DrawnLine(48.42808, 2.055697, 49.282444, 9.95595),
                 DrawnArc(49.282444, 9.95595, 49.296131, 10.087332, 32.548452, 11.765629, 16.83156),
                 DrawnArc(49.296131, 10.087332, 50.366753, 20.771042, 51.832387, 15.228671, -5.732884),
                 DrawnLine(50.366753, 20.771042, 50.358985, 20.785806),
                 DrawnLine(50.358985, 20.785806, 5.010327, 45.686374),
                 DrawnLine(5.010327, 45.686374, 4.99375, 45.69743),
                 DrawnLine(4.99375, 45.69743, -5.929352, 54.426506)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-001004/inside/short/joint0
    // A cut-in point beside a 0.057 side of a step after an R8.9 arc, over
    // no element, the corner after the step nearest; refused with error
    // 2007 before, entered on the element after that corner.
    {.shape = "gen-001004",
     .contour = {DrawnArc(-56.490101, -55.732722, -49.180854, -55.401974, -52.651539, -59.632219, -5.471804),
                 DrawnLine(-49.180854, -55.401974, -41.56879, -52.476565),
                 DrawnLine(-41.56879, -52.476565, -23.321674, -37.459477),
                 DrawnLine(-23.321674, -37.459477, -21.982818, -20.805341),
                 DrawnArc(-21.982818, -20.805341, -29.951658, -8.717095, -30.338501, -17.642851, 8.934135),
                 DrawnLine(-29.951658, -8.717095, -30.00707, -8.705714),
                 DrawnLine(-30.00707, -8.705714, -30.057164, -8.738737),
                 DrawnLine(-30.057164, -8.738737, -32.810501, -4.562093),
                 DrawnLine(-32.810501, -4.562093, -37.901521, -1.05359),
                 DrawnLine(-37.901521, -1.05359, -64.298493, 4.817578),
                 DrawnArc(-64.298493, 4.817578, -68.841844, 3.076138, -65.255205, 0.516167, 4.406522),
                 DrawnLine(-68.841844, 3.076138, -84.370604, -18.68038),
                 DrawnLine(-84.370604, -18.68038, -77.991236, -29.207573),
                 DrawnArc(-77.991236, -29.207573, -77.771919, -29.600743, -83.341925, -32.450034, -6.256471),
                 DrawnLine(-77.771919, -29.600743, -67.751583, -49.189239),
                 DrawnArc(-67.751583, -49.189239, -56.490101, -55.732722, -57.034278, -43.706889, 12.038139)},
     .reversed = false, .entry = "short", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool short-element step"},
    // gen-005192/inside/short/t8/joint0
    // A cut-in point beside a 0.5 piece of an R7.6 arc before a side, over
    // no element, the corner after the piece nearest; refused with error
    // 2007 before, entered on the element after that corner.
    {.shape = "gen-005192",
     .contour = {DrawnLine(-15.407991, 4.468671, -14.460095, -5.435971),
                 DrawnLine(-14.460095, -5.435971, -13.760453, -16.910949),
                 DrawnArc(-13.760453, -16.910949, -10.928142, -20.858473, -9.081834, -16.543925, 4.692993),
                 DrawnLine(-10.928142, -20.858473, 5.131615, -27.73086),
                 DrawnArc(5.131615, -27.73086, 6.398841, -28.18351, 9.454288, -17.62941, 10.987483),
                 DrawnArc(6.398841, -28.18351, 7.752605, -28.48432, 9.454288, -17.62941, 10.987483),
                 DrawnLine(7.752605, -28.48432, 14.026113, -29.467794),
                 DrawnLine(14.026113, -29.467794, 17.308461, -30.066751),
                 DrawnLine(17.308461, -30.066751, 34.577984, -29.141261),
                 DrawnArc(34.577984, -29.141261, 53.718716, -11.903253, 53.324626, -30.711407, -18.812282),
                 DrawnLine(53.718716, -11.903253, 58.899764, 6.842042),
                 DrawnLine(58.899764, 6.842042, 54.674575, 14.647228),
                 DrawnArc(54.674575, 14.647228, 49.535579, 24.935117, 47.661011, 17.571277, 7.598694),
                 DrawnArc(49.535579, 24.935117, 49.047326, 25.04244, 47.661011, 17.571277, 7.598694),
                 DrawnLine(49.047326, 25.04244, 39.435114, 32.199293),
                 DrawnLine(39.435114, 32.199293, 18.92321, 38.0846),
                 DrawnLine(18.92321, 38.0846, 3.540923, 31.105149),
                 DrawnLine(3.540923, 31.105149, -9.634648, 27.804822),
                 DrawnLine(-9.634648, 27.804822, -14.389482, 13.480452),
                 DrawnArc(-14.389482, 13.480452, -15.407991, 4.468671, 6.455758, 6.56108, 21.963645)},
     .reversed = false, .entry = "short", .tool = 8, .option = "joint0",
     .mustRefuse = false, .features = "arc-side collinear-split fillet near-tangent short-element split-arc"},
    // gen-010267/inside/short/t6/joint0
    // A cut-in point beside a 0.1 piece of an R2.0 arc after a side, over
    // no element the offset keeps; refused with error 2007 before, entered
    // on the first element kept after the corner beside it.
    {.shape = "gen-010267",
     .contour = {DrawnArc(-34.018485, 116.540789, -42.433186, 109.575836, 21.633522, 40.739289, 94.037298),
                 DrawnArc(-42.433186, 109.575836, -57.741442, 91.163772, 21.633522, 40.739289, 94.037298),
                 DrawnLine(-57.741442, 91.163772, -72.244704, 41.716119),
                 DrawnLine(-72.244704, 41.716119, -72.292853, 19.913871),
                 DrawnLine(-72.292853, 19.913871, -72.312846, 10.669426),
                 DrawnArc(-72.312846, 10.669426, -70.289406, 8.036989, -69.533639, 10.711798, 2.77953),
                 DrawnArc(-70.289406, 8.036989, -10.699252, -8.800197, -9.818536, 108.186137, 116.989649),
                 DrawnLine(-10.699252, -8.800197, 29.584288, 6.520673),
                 DrawnLine(29.584288, 6.520673, 41.905915, 43.147651),
                 DrawnArc(41.905915, 43.147651, 41.933767, 43.243683, 39.982866, 43.75745, 2.017417),
                 DrawnArc(41.933767, 43.243683, 41.550092, 45.027795, 39.982866, 43.75745, 2.017417),
                 DrawnArc(41.550092, 45.027795, 40.148057, 71.818244, 14.556246, 57.047027, 29.548768),
                 DrawnArc(40.148057, 71.818244, 32.306869, 80.670004, 14.556246, 57.047027, 29.548768),
                 DrawnArc(32.306869, 80.670004, 8.384598, 85.944093, 14.556246, 57.047027, 29.548768),
                 DrawnLine(8.384598, 85.944093, -5.627876, 102.185499),
                 DrawnLine(-5.627876, 102.185499, -23.699344, 123.128273),
                 DrawnArc(-23.699344, 123.128273, -34.018485, 116.540789, 21.633522, 40.739289, 94.037298)},
     .reversed = false, .entry = "short", .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side collinear-split fillet-below-tool near-tangent short-element split-arc starts-mid-element"},
    // gen-010329/inside/short/plain
    // A cut-in point 10 over the middle of a 0.01 piece of an R13.4 arc
    // between its other piece and a side, both as near but for the last
    // digits; the other piece was taken for the nearest, over which the
    // point stands not, and the cut was refused with error 2007.
    {.shape = "gen-010329",
     .contour = {DrawnLine(-90.353495, 68.80567, -101.261601, 60.093065),
                 DrawnLine(-101.261601, 60.093065, -113.087719, 50.645594),
                 DrawnLine(-113.087719, 50.645594, -96.29307, 18.077598),
                 DrawnLine(-96.29307, 18.077598, -90.209332, 2.532433),
                 DrawnArc(-90.209332, 2.532433, -85.98439, -3.145924, -77.702536, 7.427078, 13.430469),
                 DrawnArc(-85.98439, -3.145924, -85.976515, -3.152088, -77.702536, 7.427078, 13.430469),
                 DrawnLine(-85.976515, -3.152088, -57.964073, -25.060653),
                 DrawnArc(-57.964073, -25.060653, -54.440833, -25.014539, -56.231152, -22.844929, 2.812908),
                 DrawnLine(-54.440833, -25.014539, -38.858693, -12.156464),
                 DrawnLine(-38.858693, -12.156464, -38.842483, -12.144826),
                 DrawnArc(-38.842483, -12.144826, -30.93161, 5.179115, -14.508003, -12.788822, -24.343),
                 DrawnArc(-30.93161, 5.179115, -22.396757, 10.24049, -14.508003, -12.788822, -24.343),
                 DrawnArc(-22.396757, 10.24049, -4.282476, 9.302358, -14.508003, -12.788822, -24.343),
                 DrawnLine(-4.282476, 9.302358, 5.793719, 26.6163),
                 DrawnArc(5.793719, 26.6163, 4.006569, 43.771232, -6.84717, 33.969965, 14.624242),
                 DrawnLine(4.006569, 43.771232, -6.730197, 55.660925),
                 DrawnLine(-6.730197, 55.660925, -21.13251, 86.269724),
                 DrawnLine(-21.13251, 86.269724, -21.274718, 86.368771),
                 DrawnLine(-21.274718, 86.368771, -30.153951, 87.131855),
                 DrawnLine(-30.153951, 87.131855, -46.511658, 88.537641),
                 DrawnLine(-46.511658, 88.537641, -60.871932, 86.955575),
                 DrawnLine(-60.871932, 86.955575, -67.063667, 86.273433),
                 DrawnArc(-67.063667, 86.273433, -90.353495, 68.80567, -73.848252, 71.059259, 16.658382)},
     .reversed = false, .entry = "short", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-014077/inside/short/t6/normal-leads
    // A cut-in point over a 0.02 side between a side and an R12.7 arc: the
    // lead built for the first element kept past a consumed head crossed a
    // wall and the cut was refused with error 2007; it is entered beside
    // the cut-in point.
    {.shape = "gen-014077",
     .contour = {DrawnArc(17.499018, 28.022174, 17.28029, 28.201111, 17.300029, 28.002087, 0.2),
                 DrawnArc(17.28029, 28.201111, 7.279497, 27.209204, 11.993681, 30.590863, -5.80165),
                 DrawnLine(7.279497, 27.209204, -3.102996, 19.140528),
                 DrawnLine(-3.102996, 19.140528, -8.758132, 14.493747),
                 DrawnLine(-8.758132, 14.493747, -8.770497, 14.47854),
                 DrawnArc(-8.770497, 14.47854, -17.031251, -1.294022, -4.902867, 2.403367, 12.679447),
                 DrawnLine(-17.031251, -1.294022, -20.2268, -7.395401),
                 DrawnLine(-20.2268, -7.395401, -7.881396, -46.302407),
                 DrawnArc(-7.881396, -46.302407, -5.845458, -49.19268, -2.295814, -44.530071, 5.860025),
                 DrawnArc(-5.845458, -49.19268, 4.808993, -57.303916, 11.013471, -38.100916, 20.180455),
                 DrawnArc(4.808993, -57.303916, 7.333967, -58.337005, 7.995198, -53.1187, 5.260032),
                 DrawnLine(7.333967, -58.337005, 26.655715, -60.785337),
                 DrawnLine(26.655715, -60.785337, 35.302708, -59.30528),
                 DrawnLine(35.302708, -59.30528, 41.449964, -56.220595),
                 DrawnLine(41.449964, -56.220595, 42.346962, -58.008162),
                 DrawnLine(42.346962, -58.008162, 58.378254, -49.963682),
                 DrawnLine(58.378254, -49.963682, 70.056962, -17.696144),
                 DrawnArc(70.056962, -17.696144, 70.063212, -11.687581, 61.732389, -14.683201, 8.853042),
                 DrawnArc(70.063212, -11.687581, 69.880833, -11.222101, 61.732389, -14.683201, 8.853042),
                 DrawnLine(69.880833, -11.222101, 61.889922, 7.590845),
                 DrawnLine(61.889922, 7.590845, 59.611111, 12.955833),
                 DrawnLine(59.611111, 12.955833, 54.565684, 18.165359),
                 DrawnLine(54.565684, 18.165359, 34.916913, 27.264005),
                 DrawnArc(34.916913, 27.264005, 31.934545, 28.295414, 28.32212, 13.022371, 15.69444),
                 DrawnArc(31.934545, 28.295414, 26.773102, 28.640181, 28.32212, 13.022371, 15.69444),
                 DrawnArc(26.773102, 28.640181, 23.953753, 29.21418, 23.153528, 18.072666, 11.170214),
                 DrawnArc(23.953753, 29.21418, 20.480784, 28.918408, 23.153528, 18.072666, 11.170214),
                 DrawnArc(20.480784, 28.918408, 17.528662, 27.723292, 23.153528, 18.072666, 11.170214),
                 DrawnLine(17.528662, 27.723292, 17.499018, 28.022174)},
     .reversed = false, .entry = "short", .tool = 6, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-014310/inside/short/plain
    // A cut-in point beside a 0.014 side after an R4.2 arc, over no element
    // there, the walls round it nearer than the radius; refused with error
    // 2007 before, entered beside the nearest element it stands over.
    {.shape = "gen-014310",
     .contour = {DrawnLine(-29.205246, 69.958249, -37.654351, 70.063281),
                 DrawnLine(-37.654351, 70.063281, -44.561694, 70.149146),
                 DrawnLine(-44.561694, 70.149146, -60.726896, 71.454045),
                 DrawnLine(-60.726896, 71.454045, -84.826617, 57.186739),
                 DrawnArc(-84.826617, 57.186739, -87.647952, 50.166709, -77.742748, 50.262788, 9.90567),
                 DrawnArc(-87.647952, 50.166709, -84.247473, 42.792121, -77.742748, 50.262788, 9.90567),
                 DrawnArc(-84.247473, 42.792121, -77.721977, 40.357139, -77.742748, 50.262788, 9.90567),
                 DrawnArc(-77.721977, 40.357139, -77.526324, 33.197674, -86.74834, 36.528063, -9.80495),
                 DrawnLine(-77.526324, 33.197674, -82.626007, 19.076394),
                 DrawnArc(-82.626007, 19.076394, -80.371127, 11.429558, -76.290948, 16.788585, 6.735506),
                 DrawnArc(-80.371127, 11.429558, -74.477211, 6.942132, -76.23958, 10.741719, 4.188413),
                 DrawnLine(-74.477211, 6.942132, -74.463197, 6.944031),
                 DrawnLine(-74.463197, 6.944031, -72.046168, 10.118629),
                 DrawnLine(-72.046168, 10.118629, -59.92395, 0.889189),
                 DrawnLine(-59.92395, 0.889189, -59.906013, 0.883752),
                 DrawnLine(-59.906013, 0.883752, -53.833983, 1.261296),
                 DrawnLine(-53.833983, 1.261296, -43.961651, 1.875831),
                 DrawnLine(-43.961651, 1.875831, -43.94173, 1.875362),
                 DrawnArc(-43.94173, 1.875362, -31.078299, 0.463667, -39.732358, -19.080593, -21.374537),
                 DrawnLine(-31.078299, 0.463667, -14.47561, -1.358391),
                 DrawnLine(-14.47561, -1.358391, -13.348379, -0.476392),
                 DrawnLine(-13.348379, -0.476392, -11.765282, 11.302986),
                 DrawnArc(-11.765282, 11.302986, -11.197977, 12.812726, -8.196214, 10.823318, -3.601156),
                 DrawnLine(-11.197977, 12.812726, -1.05063, 28.123782),
                 DrawnArc(-1.05063, 28.123782, -1.562849, 38.416108, -8.291067, 32.922356, 8.686209),
                 DrawnLine(-1.562849, 38.416108, -7.634675, 45.852295),
                 DrawnLine(-7.634675, 45.852295, -15.324566, 55.27013),
                 DrawnLine(-15.324566, 55.27013, -29.18838, 69.950854),
                 DrawnLine(-29.18838, 69.950854, -29.205246, 69.958249)},
     .reversed = false, .entry = "short", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-014476/outside/short/t8/there-and-back
    // A boss cut there and back, entered over a 0.017 side, its first
    // element an R0.2 hollow the offset turns inside out under a radius of
    // 4: the lead through the hollow's centre crossed the part, and the cut
    // was refused with error 2007.
    {.shape = "gen-014476",
     .contour = {DrawnLine(68.896139, -42.735321, 86.707634, -44.48162),
                 DrawnLine(86.707634, -44.48162, 99.269953, -30.43983),
                 DrawnArc(99.269953, -30.43983, 100.408797, -30.366517, 99.875397, -30.962743, -0.8),
                 DrawnLine(100.408797, -30.366517, 100.707014, -30.63331),
                 DrawnArc(100.707014, -30.63331, 101.836535, -30.57039, 101.240309, -30.036991, 0.8),
                 DrawnArc(101.836535, -30.57039, 111.951758, -19.263745, 94.023344, -13.402509, 18.862187),
                 DrawnArc(111.951758, -19.263745, 110.720787, 4.391937, 104.022748, -7.816478, 13.925125),
                 DrawnArc(110.720787, 4.391937, 98.444593, 27.550946, 88.813525, 7.612477, 22.142719),
                 DrawnLine(98.444593, 27.550946, 82.265545, 58.476606),
                 DrawnLine(82.265545, 58.476606, 46.659822, 53.06558),
                 DrawnLine(46.659822, 53.06558, 12.079397, 48.722358),
                 DrawnLine(12.079397, 48.722358, 12.066259, 48.711643),
                 DrawnLine(12.066259, 48.711643, 1.597121, 17.893773),
                 DrawnLine(1.597121, 17.893773, 3.944984, 3.068468),
                 DrawnLine(3.944984, 3.068468, 3.990749, 3.035217),
                 DrawnLine(3.990749, 3.035217, 4.05001, 3.044603),
                 DrawnArc(4.05001, 3.044603, 5.037622, -3.191556, -1.898601, -1.093754, -7.246514),
                 DrawnLine(5.037622, -3.191556, 18.974644, -30.212913),
                 DrawnArc(18.974644, -30.212913, 19.77522, -30.914272, 20.265379, -29.54718, 1.452308),
                 DrawnLine(19.77522, -30.914272, 30.644998, -34.811542),
                 DrawnLine(30.644998, -34.811542, 48.585434, -41.243937),
                 DrawnLine(48.585434, -41.243937, 48.6048, -41.248288),
                 DrawnLine(48.6048, -41.248288, 68.648306, -43.21342),
                 DrawnLine(68.648306, -43.21342, 68.677579, -42.914852),
                 DrawnArc(68.677579, -42.914852, 68.896139, -42.735321, 68.876624, -42.934367, -0.2)},
     .reversed = true, .entry = "short", .tool = 8, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element step"},
    // gen-016461/forwards/t6/joint0
    // An open contour of one R4.0 arc under a radius of 3, its cut-in point
    // 4.02 from the centre across it from the arc: the lead through the
    // centre met the R1.0 path on the point's side, half a turn from the
    // arc's start, and the arc was taken for run past its end and left
    // uncut at both depths in a program that looked finished.
    {.shape = "gen-016461",
     .contour = {DrawnArc(-44.331715, -21.238772, -48.469996, -17.414982, -48.312751, -21.396017, 3.98414)},
     .reversed = false, .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet neck-wide-inwards open short-element"},
    // gen-016052/forwards/t6/plain
    // An open contour ending on an arc of 0.5 at an inside corner after an
    // R56.3 arc, whose paths meet past the small arc's end: the tool left
    // from there, 0.05 of the R56.3 arc's wall short of where it reaches.
    {.shape = "gen-016052",
     .contour = {DrawnArc(55.331036, -13.673784, 65.077413, -95.417938, 98.289037, -50.004999, 56.261417),
                 DrawnArc(65.077413, -95.417938, 65.560656, -95.289584, 47.670494, -28.908321, 68.749763)},
     .reversed = false, .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arcs open short-element split-arc"},
    // gen-013725/inside/mid/arc-leads
    // A pocket's side and an R6.3 arc either side of a consumed 0.014
    // chamfer, their drawn crossing 0.003 short of the side's end: round it
    // the tool came 0.004 into the circle of the side's end (the guard let
    // it through, 0.002 by its own measure) before a later move stopped the
    // run with error 2069.
    {.shape = "gen-013725",
     .contour = {DrawnArc(22.203659, 28.8992, 26.203659, 24.8992, 26.203659, 28.8992, 4),
                 DrawnLine(26.203659, 24.8992, 32.203659, 24.8992),
                 DrawnLine(32.203659, 24.8992, 32.203659, 5.868885),
                 DrawnLine(32.203659, 5.868885, -2.832379, 5.868885),
                 DrawnLine(-2.832379, 5.868885, -2.832379, 24.8892),
                 DrawnLine(-2.832379, 24.8892, -2.822379, 24.8992),
                 DrawnArc(-2.822379, 24.8992, 6.850884, 25.285911, 2.172621, 21.1311, -6.256884),
                 DrawnArc(6.850884, 25.285911, 7.167621, 24.8992, 2.172621, 21.1311, -6.256884),
                 DrawnArc(7.167621, 24.8992, 9.329517, 28.988848, 2.985432, 29.726257, 6.386798),
                 DrawnArc(9.329517, 28.988848, 7.167621, 34.553315, 2.985432, 29.726257, 6.386798),
                 DrawnArc(7.167621, 34.553315, 5.819829, 35.901107, 5.819829, 34.553315, 1.347792),
                 DrawnArc(5.819829, 35.901107, -23.961612, 35.901107, -9.070892, 28.483536, 16.635922),
                 DrawnArc(-23.961612, 35.901107, -24.631029, 35.691181, -23.961612, 34.728815, 1.172292),
                 DrawnArc(-24.631029, 35.691181, -24.915856, 35.409761, -23.961612, 34.728815, 1.172292),
                 DrawnArc(-24.915856, 35.409761, -25.133904, 34.728815, -23.961612, 34.728815, 1.172292),
                 DrawnLine(-25.133904, 34.728815, -25.133904, -33.221436),
                 DrawnLine(-25.133904, -33.221436, 75.878155, -33.221436),
                 DrawnArc(75.878155, -33.221436, 79.729918, -29.369674, 75.878155, -29.369674, 3.851762),
                 DrawnLine(79.729918, -29.369674, 79.729918, 35.901107),
                 DrawnLine(79.729918, 35.901107, 23.203659, 35.901107),
                 DrawnLine(23.203659, 35.901107, 22.203659, 34.901107),
                 DrawnLine(22.203659, 34.901107, 22.203659, 28.8992)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool neck-wide-inwards short-element split-arc"},
    // gen-013812/inside/mid/t8/tangent-leads
    // A pocket of split arcs and short sides the tool can cut whole, its
    // cut-in point over the first side the offset keeps, the arc kept
    // before it not crossing that side's path: refused with error 2007
    // until the entry after a corner mid-contour came.
    {.shape = "gen-013812",
     .contour = {DrawnArc(-62.609255, 7.220378, -62.66375, 5.824255, -59.249101, 6.390096, 3.461215),
                 DrawnArc(-62.66375, 5.824255, -62.645979, 5.72585, -59.249101, 6.390096, 3.461215),
                 DrawnLine(-62.645979, 5.72585, -58.99553, -12.942128),
                 DrawnArc(-58.99553, -12.942128, -53.836578, -39.324416, -33.330332, -21.61895, 27.092243),
                 DrawnLine(-53.836578, -39.324416, -25.273565, -64.863316),
                 DrawnLine(-25.273565, -64.863316, -24.991163, -64.847531),
                 DrawnLine(-24.991163, -64.847531, -24.791201, -64.62389),
                 DrawnArc(-24.791201, -64.62389, -14.558962, -73.772789, -16.707064, -65.878873, 8.180969),
                 DrawnLine(-14.558962, -73.772789, 23.812714, -79.617552),
                 DrawnArc(23.812714, -79.617552, 31.084454, -32.911362, -24.902635, -48.113836, 58.014389),
                 DrawnLine(31.084454, -32.911362, 10.323338, 1.770375),
                 DrawnLine(10.323338, 1.770375, 3.653611, 9.246803),
                 DrawnLine(3.653611, 9.246803, -2.264378, 13.776876),
                 DrawnArc(-2.264378, 13.776876, -2.575319, 14.021416, 6.917969, 25.772496, -15.106634),
                 DrawnLine(-2.575319, 14.021416, -22.235039, 29.903819),
                 DrawnLine(-22.235039, 29.903819, -22.25161, 29.905338),
                 DrawnArc(-22.25161, 29.905338, -47.58305, 16.175882, -22.453557, 0.044409, 29.861612),
                 DrawnArc(-47.58305, 16.175882, -60.811954, 9.47838, -51.989177, 8.465248, 8.880756),
                 DrawnArc(-60.811954, 9.47838, -62.609255, 7.220378, -59.249101, 6.390096, 3.461215)},
     .reversed = false, .entry = "mid", .tool = 8, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-015669/inside/short/overrun
    // A pocket entered on a short element, its arcs split and with sides
    // of 0.1-0.2, refused with error 2007 though the tool can cut it whole,
    // until the entry after a corner mid-contour came.
    {.shape = "gen-015669",
     .contour = {DrawnLine(28.495159, 64.039125, 24.874993, 71.452592),
                 DrawnArc(24.874993, 71.452592, 20.427081, 76.48312, 13.553719, 65.924154, 12.599003),
                 DrawnLine(20.427081, 76.48312, 15.487471, 79.698561),
                 DrawnArc(15.487471, 79.698561, 4.742659, 82.804321, 5.016839, 63.613413, 19.192866),
                 DrawnArc(4.742659, 82.804321, -11.914184, 82.566344, -3.636788, 86.256753, -9.062804),
                 DrawnArc(-11.914184, 82.566344, -23.361762, 73.385941, -15.093045, 74.802724, 8.389217),
                 DrawnArc(-23.361762, 73.385941, -26.455064, 69.048691, -17.232294, 65.742751, 9.797383),
                 DrawnArc(-26.455064, 69.048691, -26.488326, 68.954385, -17.232294, 65.742751, 9.797383),
                 DrawnLine(-26.488326, 68.954385, -27.875919, 64.955299),
                 DrawnArc(-27.875919, 64.955299, -33.148066, 59.722599, -27.354519, 59.157673, 5.821025),
                 DrawnArc(-33.148066, 59.722599, -31.354826, 54.928976, -27.354519, 59.157673, 5.821025),
                 DrawnArc(-31.354826, 54.928976, -31.481509, 52.563377, -27.30956, 53.526151, 4.2816),
                 DrawnArc(-31.481509, 52.563377, -31.480561, 52.553422, -18.450931, 53.798904, 13.089021),
                 DrawnArc(-31.480561, 52.553422, -30.705186, 49.199369, -18.450931, 53.798904, 13.089021),
                 DrawnLine(-30.705186, 49.199369, -28.256603, 38.558745),
                 DrawnLine(-28.256603, 38.558745, -8.067292, 23.086501),
                 DrawnLine(-8.067292, 23.086501, -7.88803, 23.030388),
                 DrawnLine(-7.88803, 23.030388, 11.799033, 23.959712),
                 DrawnLine(11.799033, 23.959712, 18.10291, 27.780514),
                 DrawnLine(18.10291, 27.780514, 21.886924, 30.074018),
                 DrawnLine(21.886924, 30.074018, 31.359936, 58.172562),
                 DrawnLine(31.359936, 58.172562, 28.495159, 64.039125)},
     .reversed = false, .entry = "short", .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-017209/outside/mid/t16/overrun
    // A boss with a 0.017 chamfer the offset consumes where the contour
    // closes, cut reversed: stopped with error 2009 at the first join until
    // a walk begun on a consumed element closed across it (as gen-014048).
    {.shape = "gen-017209",
     .contour = {DrawnArc(2.752564, -1.854897, 0.686762, 25.450421, -23.550926, 9.885899, 28.804858),
                 DrawnArc(0.686762, 25.450421, -33.610193, 36.877213, -23.550926, 9.885899, 28.804858),
                 DrawnArc(-33.610193, 36.877213, -37.051378, 37.421583, -35.681585, 34.931854, 2.84167),
                 DrawnLine(-37.051378, 37.421583, -79.946937, 13.821415),
                 DrawnLine(-79.946937, 13.821415, -81.510754, -37.039785),
                 DrawnLine(-81.510754, -37.039785, -20.998907, -51.93865),
                 DrawnLine(-20.998907, -51.93865, 2.755122, -1.871222),
                 DrawnLine(2.755122, -1.871222, 2.752564, -1.854897)},
     .reversed = true, .entry = "mid", .tool = 16, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent short-element split-arc"},
    // gen-011543/outside/short/plain
    // A boss entered on the first of two 0.06 steps the offset consumes,
    // the side before them kept: no closing joint went round the corner at
    // that side's end, and 1.1 of the R13.1 arc's wall after the steps
    // stayed uncut in a program that looked complete.
    {.shape = "gen-011543",
     .contour = {DrawnLine(60.049164, -11.492412, 47.628374, -0.766342),
                 DrawnArc(47.628374, -0.766342, 33.659219, 0.799087, 39.497175, -10.215539, 12.466103),
                 DrawnArc(33.659219, 0.799087, 33.22225, 0.556138, 39.497175, -10.215539, 12.466103),
                 DrawnLine(33.22225, 0.556138, 18.366568, -8.097881),
                 DrawnLine(18.366568, -8.097881, -9.97954, -24.613576),
                 DrawnLine(-9.97954, -24.613576, 23.534827, -78.249331),
                 DrawnArc(23.534827, -78.249331, 34.359614, -78.936818, 29.193619, -74.713427, 6.672671),
                 DrawnLine(34.359614, -78.936818, 77.247789, -26.476578),
                 DrawnArc(77.247789, -26.476578, 60.014079, -11.59424, 72.860195, -14.137935, -13.095537),
                 DrawnLine(60.014079, -11.59424, 60.009949, -11.537823),
                 DrawnLine(60.009949, -11.537823, 60.049164, -11.492412)},
     .reversed = true, .entry = "short", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent short-element split-arc step"},
    // gen-007101/outside/mid/plain
    // A boss with two 0.06 steps before a consumed R3.4 round: the way
    // round the run's outside corners would have gone back round the
    // second step's corner, which the first one's circle passes; the run
    // stopped with error 2013.
    {.shape = "gen-007101",
     .contour = {DrawnArc(28.23351, -38.165858, 22.434822, -28.711578, 23.03232, -34.850532, 6.167963),
                 DrawnLine(22.434822, -28.711578, 17.380144, -20.470346),
                 DrawnArc(17.380144, -20.470346, 16.812023, -19.654557, 10.08823, -24.942769, 8.554214),
                 DrawnLine(16.812023, -19.654557, 10.316647, -11.395893),
                 DrawnLine(10.316647, -11.395893, 3.997919, -3.361833),
                 DrawnArc(3.997919, -3.361833, 2.611423, -2.530089, 2.213105, -4.765575, 2.270695),
                 DrawnLine(2.611423, -2.530089, -37.243051, 4.571153),
                 DrawnArc(-37.243051, 4.571153, -37.333954, 4.612826, -42.542907, -6.869603, 12.608702),
                 DrawnArc(-37.333954, 4.612826, -54.681368, -3.458281, -42.542907, -6.869603, 12.608702),
                 DrawnArc(-54.681368, -3.458281, -54.779387, -3.723596, -54.59772, -3.639948, 0.2),
                 DrawnLine(-54.779387, -3.723596, -54.737563, -3.81443),
                 DrawnArc(-54.737563, -3.81443, -54.835582, -4.079746, -54.91923, -3.898078, -0.2),
                 DrawnLine(-54.835582, -4.079746, -61.090594, -6.962134),
                 DrawnArc(-61.090594, -6.962134, -65.046192, -9.609643, -55.615078, -19.421758, 13.609684),
                 DrawnArc(-65.046192, -9.609643, -66.715372, -12.67047, -68.4254, -9.752384, -3.382221),
                 DrawnArc(-66.715372, -12.67047, -68.701788, -13.123293, -68.4254, -9.752384, -3.382221),
                 DrawnLine(-68.701788, -13.123293, -68.743366, -13.080035),
                 DrawnLine(-68.743366, -13.080035, -68.799923, -13.078915),
                 DrawnLine(-68.799923, -13.078915, -72.156159, -16.304841),
                 DrawnArc(-72.156159, -16.304841, -73.774407, -21.522545, -68.220429, -20.385288, 5.669217),
                 DrawnLine(-73.774407, -21.522545, -66.111867, -58.943825),
                 DrawnLine(-66.111867, -58.943825, -66.258776, -68.828749),
                 DrawnLine(-66.258776, -68.828749, -66.469488, -83.006764),
                 DrawnArc(-66.469488, -83.006764, -66.462402, -82.999708, -48.692791, -100.853124, -25.189354),
                 DrawnArc(-66.462402, -82.999708, -25.049619, -92.163822, -48.692791, -100.853124, -25.189354),
                 DrawnLine(-25.049619, -92.163822, -10.51768, -90.332884),
                 DrawnLine(-10.51768, -90.332884, 0.17434, -88.986693),
                 DrawnArc(0.17434, -88.986693, 6.163614, -85.818252, -1.022752, -79.478888, 9.582869),
                 DrawnLine(6.163614, -85.818252, 16.059181, -74.600541),
                 DrawnArc(16.059181, -74.600541, 20.554968, -66.268198, 0.357578, -60.749564, 20.937762),
                 DrawnLine(20.554968, -66.268198, 28.23351, -38.165858)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-007252/inside/mid/arc-leads
    // A pocket's R2.75 round, split in two and consumed between two arcs:
    // the way round its first end alone was never tried, as both its ends
    // turn away from the tool; the run stopped with error 2013.
    {.shape = "gen-007252",
     .contour = {DrawnArc(8.792785, 57.385235, 7.595077, 57.275982, 8.437843, 54.656656, 2.751567),
                 DrawnArc(7.595077, 57.275982, -8.523837, 52.089732, 15.160192, 6.121539, 51.710811),
                 DrawnLine(-8.523837, 52.089732, -8.530294, 52.07715),
                 DrawnLine(-8.530294, 52.07715, -8.502728, 51.991475),
                 DrawnLine(-8.502728, 51.991475, -28.496807, 45.556392),
                 DrawnArc(-28.496807, 45.556392, -35.915326, 28.690361, -24.457533, 33.715186, 12.51119),
                 DrawnLine(-35.915326, 28.690361, -15.863926, -17.031581),
                 DrawnLine(-15.863926, -17.031581, 2.04942, -9.319182),
                 DrawnLine(2.04942, -9.319182, 35.268093, 4.982761),
                 DrawnLine(35.268093, 4.982761, 16.157825, 38.565839),
                 DrawnLine(16.157825, 38.565839, 19.634363, 40.544144),
                 DrawnArc(19.634363, 40.544144, 10.829325, 56.017516, 8.465547, 44.430506, 11.825661),
                 DrawnArc(10.829325, 56.017516, 8.792785, 57.385235, 8.437843, 54.656656, 2.751567)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element starts-mid-element step"},
    // gen-007315/inside/mid/there-and-back
    // A pocket's R1.56 round consumed between two arcs, cut there and back:
    // as gen-007252, error 2013.
    {.shape = "gen-007315",
     .contour = {DrawnArc(55.044042, 75.083599, 13.689748, 86.299856, 24.359889, 43.79594, 43.822765),
                 DrawnArc(13.689748, 86.299856, -31.950288, 71.847903, -1.22982, 54.12384, 35.466738),
                 DrawnArc(-31.950288, 71.847903, -33.013825, 70.631223, -31.480405, 70.36399, 1.556531),
                 DrawnArc(-33.013825, 70.631223, -43.612671, 36.00107, 58.72472, 23.616869, 103.083995),
                 DrawnArc(-43.612671, 36.00107, -43.509317, 10.406583, 58.72472, 23.616869, 103.083995),
                 DrawnLine(-43.509317, 10.406583, 18.620569, -25.778696),
                 DrawnLine(18.620569, -25.778696, 66.985855, -14.74844),
                 DrawnArc(66.985855, -14.74844, 69.832113, -10.883695, 66.24645, -11.223433, 3.601722),
                 DrawnArc(69.832113, -10.883695, 62.628037, 65.149714, 186.079578, 38.488609, -126.297655),
                 DrawnArc(62.628037, 65.149714, 55.044042, 75.083599, 24.359889, 43.79594, 43.822765)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent split-arc starts-mid-element"},
    // gen-013819/inside/corner/t16/plain
    // Error 2009: a 0.02 side the next side's path cuts to nothing, kept beside a consumed R7.86 round.
    {.shape = "gen-013819",
     .contour = {DrawnLine(31.419964, -35.422006, 31.438255, -35.413932),
                 DrawnLine(31.438255, -35.413932, 44.89934, -29.059984),
                 DrawnLine(44.89934, -29.059984, 55.531319, -16.97938),
                 DrawnArc(55.531319, -16.97938, 56.036976, -15.42303, 53.981718, -15.615597, 2.064259),
                 DrawnLine(56.036976, -15.42303, 54.96815, -4.015558),
                 DrawnArc(54.96815, -4.015558, 49.314466, 8.315391, 34.514303, -5.931986, 20.543431),
                 DrawnLine(49.314466, 8.315391, 41.734919, 16.189018),
                 DrawnArc(41.734919, 16.189018, 28.686905, 20.153363, 31.662778, 6.493071, 13.98068),
                 DrawnLine(28.686905, 20.153363, 14.601726, 17.08493),
                 DrawnLine(14.601726, 17.08493, 2.726165, 11.544546),
                 DrawnLine(2.726165, 11.544546, -3.628233, 8.579987),
                 DrawnArc(-3.628233, 8.579987, -6.113835, -3.637136, -2.570009, 2.003277, 6.661303),
                 DrawnLine(-6.113835, -3.637136, -6.154437, -3.83297),
                 DrawnLine(-6.154437, -3.83297, -7.96672, -12.413242),
                 DrawnLine(-7.96672, -12.413242, -4.202804, -21.217123),
                 DrawnLine(-4.202804, -21.217123, 16.448038, -41.595147),
                 DrawnLine(16.448038, -41.595147, 22.186294, -39.233326),
                 DrawnLine(22.186294, -39.233326, 22.182488, -39.224078),
                 DrawnArc(22.182488, -39.224078, 31.419964, -35.422006, 24.488953, -31.705166, 7.86472)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element step"},
    // gen-009347/outside/short/plain
    // Error 2009: a 1.98 side 0.0017 rad short of tangent after an R1.99 arc, consumed though its wall is reachable.
    {.shape = "gen-009347",
     .contour = {DrawnArc(15.706497, -61.480762, 15.868342, -61.712723, 15.671439, -61.677665, -0.2),
                 DrawnLine(15.868342, -61.712723, 15.521931, -63.658333),
                 DrawnArc(15.521931, -63.658333, 16.551952, -65.770181, 17.479904, -64.010475, 1.989387),
                 DrawnArc(16.551952, -65.770181, 35.063315, -75.531839, 54.260741, -16.694416, 61.890092),
                 DrawnLine(35.063315, -75.531839, 36.941204, -76.113495),
                 DrawnLine(36.941204, -76.113495, 50.411524, -77.675746),
                 DrawnLine(50.411524, -77.675746, 56.227935, -77.000593),
                 DrawnLine(56.227935, -77.000593, 69.137466, -72.338194),
                 DrawnArc(69.137466, -72.338194, 77.564221, -60.354139, 68.78576, -63.136165, 9.208748),
                 DrawnArc(77.564221, -60.354139, 83.29022, -52.335954, 92.033716, -64.633553, -15.089058),
                 DrawnLine(83.29022, -52.335954, 86.663814, -41.433389),
                 DrawnLine(86.663814, -41.433389, 80.939675, -23.88842),
                 DrawnArc(80.939675, -23.88842, 81.452089, -22.879741, 81.700221, -23.640288, -0.8),
                 DrawnLine(81.452089, -22.879741, 81.832495, -22.755632),
                 DrawnArc(81.832495, -22.755632, 82.344776, -21.746997, 81.58423, -21.995129, 0.8),
                 DrawnArc(82.344776, -21.746997, 79.307843, -12.43854, 71.776415, -20.045345, 10.70448),
                 DrawnLine(79.307843, -12.43854, 60.669406, -6.260859),
                 DrawnArc(60.669406, -6.260859, 59.331655, -6.026801, 59.2093, -10.666089, 4.640901),
                 DrawnLine(59.331655, -6.026801, 38.462792, -5.47641),
                 DrawnLine(38.462792, -5.47641, 27.875745, -10.504583),
                 DrawnArc(27.875745, -10.504583, 27.843817, -10.519618, 25.57241, -5.654807, -5.368955),
                 DrawnLine(27.843817, -10.519618, 22.473544, -13.027029),
                 DrawnArc(22.473544, -13.027029, 14.578681, -27.1495, 29.558451, -26.255655, 15.006414),
                 DrawnLine(14.578681, -27.1495, 14.539775, -27.336296),
                 DrawnLine(14.539775, -27.336296, 15.66597, -38.668568),
                 DrawnLine(15.66597, -38.668568, 17.03339, -52.31693),
                 DrawnLine(17.03339, -52.31693, 15.4462, -61.231271),
                 DrawnLine(15.4462, -61.231271, 15.608045, -61.463232),
                 DrawnLine(15.608045, -61.463232, 15.706497, -61.480762)},
     .reversed = true, .entry = "short", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element step"},
    // gen-009671/forwards/t8/joint0
    // Error 2009: a 2.26 side after an R1.38 round turned inside out, kept as if it met the side before the round.
    {.shape = "gen-009671",
     .contour = {DrawnLine(20.536985, -0.335853, 42.54651, -15.590711),
                 DrawnLine(42.54651, -15.590711, 84.637869, -19.086307),
                 DrawnLine(84.637869, -19.086307, 113.12284, 8.333368),
                 DrawnLine(113.12284, 8.333368, 111.534524, 36.170231),
                 DrawnLine(111.534524, 36.170231, 110.170265, 39.594116),
                 DrawnLine(110.170265, 39.594116, 99.306438, 52.456859),
                 DrawnArc(99.306438, 52.456859, 101.139972, 54.005455, 99.78322, 53.752098, 1.380205),
                 DrawnLine(101.139972, 54.005455, 101.329931, 56.260209),
                 DrawnLine(101.329931, 56.260209, 96.222516, 62.307376),
                 DrawnLine(96.222516, 62.307376, 69.791987, 83.154362)},
     .reversed = false, .tool = 8, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-016133/inside/mid/t12/tangent-leads
    // Error 2009: a side cut to nothing by its neighbour's path, kept beside a consumed run.
    {.shape = "gen-016133",
     .contour = {DrawnArc(29.659153, 11.95572, 29.571726, 12.07537, 25.562683, 9.05422, 5.019938),
                 DrawnLine(29.571726, 12.07537, 19.295068, 25.712418),
                 DrawnLine(19.295068, 25.712418, -1.332687, 56.979165),
                 DrawnLine(-1.332687, 56.979165, -29.356199, 52.018551),
                 DrawnArc(-29.356199, 52.018551, -29.589585, 51.942703, -29.201858, 51.146653, 0.885454),
                 DrawnLine(-29.589585, 51.942703, -66.336891, 34.044477),
                 DrawnLine(-66.336891, 34.044477, -91.938056, -4.355066),
                 DrawnLine(-91.938056, -4.355066, -78.172913, -48.534683),
                 DrawnLine(-78.172913, -48.534683, -49.439398, -72.819564),
                 DrawnLine(-49.439398, -72.819564, -45.935883, -73.801709),
                 DrawnLine(-45.935883, -73.801709, -21.302173, -69.951221),
                 DrawnLine(-21.302173, -69.951221, -21.919911, -65.999208),
                 DrawnArc(-21.919911, -65.999208, -12.805307, -64.574507, -17.836323, -62.256249, 5.539444),
                 DrawnLine(-12.805307, -64.574507, 17.469708, -46.331731),
                 DrawnLine(17.469708, -46.331731, 39.378471, -14.805605),
                 DrawnArc(39.378471, -14.805605, 41.418252, -8.548968, 29.997546, -8.286426, 11.423723),
                 DrawnArc(41.418252, -8.548968, 39.319763, -1.683568, 29.997546, -8.286426, 11.423723),
                 DrawnLine(39.319763, -1.683568, 29.659153, 11.95572)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent split-arc step"},
    // gen-017627/inside/near-corner/t16/tangent-leads
    // Error 2009: a side after an arc turned inside out, kept as if it met the element before that arc.
    {.shape = "gen-017627",
     .contour = {DrawnLine(-87.383187, -0.525462, -107.281201, -2.950513),
                 DrawnLine(-107.281201, -2.950513, -108.442598, 6.578975),
                 DrawnArc(-108.442598, 6.578975, -110.214165, 10.273551, -114.795591, 5.804711, 6.4),
                 DrawnArc(-110.214165, 10.273551, -111.655682, 11.381535, -114.795591, 5.804711, 6.4),
                 DrawnArc(-111.655682, 11.381535, -115.569856, 12.157703, -114.795591, 5.804711, 6.4),
                 DrawnArc(-115.569856, 12.157703, -122.181943, 11.351862, -118.449338, 8.254763, 4.850192),
                 DrawnLine(-122.181943, 11.351862, -125.668647, 6.897326),
                 DrawnLine(-125.668647, 6.897326, -117.888314, -56.941823),
                 DrawnLine(-117.888314, -56.941823, -100.952614, -54.877801),
                 DrawnLine(-100.952614, -54.877801, -102.888276, -38.99532),
                 DrawnLine(-102.888276, -38.99532, -82.990261, -36.570269),
                 DrawnLine(-82.990261, -36.570269, -80.244238, -59.101928),
                 DrawnArc(-80.244238, -59.101928, 18.183381, -47.106158, -41.254128, 30.783401, 97.977553),
                 DrawnLine(18.183381, -47.106158, 7.499554, 40.556713),
                 DrawnLine(7.499554, 40.556713, -90.928064, 28.560943),
                 DrawnArc(-90.928064, 28.560943, -87.383187, -0.525462, -109.42176, 11.547825, -25.128927)},
     .reversed = false, .entry = "near-corner", .tool = 16, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool neck-wide-outwards split-arc"},
    // gen-013178/outside/mid/t16/joint0
    // Error 2069: an R8.66 hollow tangent to the side before it, consumed; the way round it came 0.002 into its wall.
    {.shape = "gen-013178",
     .contour = {DrawnLine(-0.167607, 48.220896, -19.37795, 48.557837),
                 DrawnLine(-19.37795, 48.557837, -26.952361, 48.691138),
                 DrawnLine(-26.952361, 48.691138, -30.119752, 36.483014),
                 DrawnArc(-30.119752, 36.483014, -31.883768, 34.880219, -29.885002, 34.452526, 2.044013),
                 DrawnArc(-31.883768, 34.880219, -31.077115, 32.792148, -29.885002, 34.452526, 2.044013),
                 DrawnArc(-31.077115, 32.792148, -31.375961, 31.890669, -38.01383, 34.591442, -7.166273),
                 DrawnLine(-31.375961, 31.890669, -34.78185, 23.519775),
                 DrawnArc(-34.78185, 23.519775, -35.050556, 21.452758, -30.957956, 21.971706, 4.125371),
                 DrawnArc(-35.050556, 21.452758, -34.404424, 19.70443, -30.957956, 21.971706, 4.125371),
                 DrawnArc(-34.404424, 19.70443, -33.038823, 18.409589, -30.957956, 21.971706, 4.125371),
                 DrawnLine(-33.038823, 18.409589, -20.705621, 11.204954),
                 DrawnLine(-20.705621, 11.204954, -3.515219, 1.702662),
                 DrawnLine(-3.515219, 1.702662, 1.353205, 5.911184),
                 DrawnLine(1.353205, 5.911184, 12.874786, 15.871048),
                 DrawnLine(12.874786, 15.871048, 8.691837, 25.969494),
                 DrawnLine(8.691837, 25.969494, 8.229898, 25.778151),
                 DrawnArc(8.229898, 25.778151, 6.950586, 28.866658, 8.912566, 27.870133, -2.200552),
                 DrawnArc(6.950586, 28.866658, 6.57262, 29.991573, 14.952835, 32.181326, -8.661582),
                 DrawnLine(6.57262, 29.991573, 2.320556, 46.264281),
                 DrawnArc(2.320556, 46.264281, -0.167607, 48.220896, -0.213539, 45.602121, 2.619178)},
     .reversed = true, .entry = "mid", .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-004638/forwards/arc-leads
    // An open contour whose last element, a 0.5 R14.2 hook after an R29.4
    // arc, has its whole path beyond the arc's wall under a radius of 5: the
    // walk went onto that path (error 2069).
    {.shape = "gen-004638",
     .contour = {DrawnLine(6.363176, 167.170684, -33.788052, 167.170684),
                 DrawnLine(-33.788052, 167.170684, -33.788052, 131.627343),
                 DrawnLine(-33.788052, 131.627343, -23.788052, 131.627343),
                 DrawnLine(-23.788052, 131.627343, -23.788052, 106.031167),
                 DrawnLine(-23.788052, 106.031167, -57.102557, 106.031167),
                 DrawnArc(-57.102557, 106.031167, -57.102557, 47.676211, -175.622912, 76.853689, -122.059001),
                 DrawnLine(-57.102557, 47.676211, 72.553234, 47.676211),
                 DrawnLine(72.553234, 47.676211, 72.553234, 84.486813),
                 DrawnArc(72.553234, 84.486813, 68.68524, 96.80369, 51.00888, 84.486813, 21.544354),
                 DrawnArc(68.68524, 96.80369, 64.49689, 101.286598, 51.00888, 84.486813, 21.544354),
                 DrawnArc(64.49689, 101.286598, 51.00888, 106.031167, 51.00888, 84.486813, 21.544354),
                 DrawnArc(51.00888, 106.031167, 29.403612, 124.088968, 23.686028, 95.294442, 29.356694),
                 DrawnArc(29.403612, 124.088968, 18.689791, 124.222856, 23.686028, 95.294442, 29.356694),
                 DrawnArc(18.689791, 124.222856, -3.636824, 106.031167, 23.686028, 95.294442, 29.356694),
                 DrawnArc(-3.636824, 106.031167, -3.189436, 106.254367, -9.74235, 118.829255, 14.179863)},
     .reversed = false, .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side fillet neck-wide-outwards open short-element split-arc"},
    // gen-007325/backwards/t6/joint0
    // An open contour whose last side, 0.8 long before an R1.6 arc the
    // offset turns inside out, has its whole path within that arc's wall
    // under a radius of 3: the walk went onto that path (error 2069).
    {.shape = "gen-007325",
     .contour = {DrawnArc(-10.683532, 64.256673, -12.421546, 65.705571, -10.82809, 65.850129, -1.6),
                 DrawnLine(-12.421546, 65.705571, -12.493825, 66.502299),
                 DrawnArc(-12.493825, 66.502299, -14.23184, 67.951197, -14.087282, 66.357741, 1.6),
                 DrawnLine(-14.23184, 67.951197, -77.32536, 62.227364),
                 DrawnLine(-77.32536, 62.227364, -8.78149, -21.215585),
                 DrawnArc(-8.78149, -21.215585, -4.104049, -20.112844, -6.713308, -19.516685, 2.676497)},
     .reversed = true, .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side fillet-below-tool open step"},
    // gen-012511/forwards/arc-leads
    // An open contour ending on a 25.6 side, a 0.006 step towards the tool
    // and a last 0.006 side turned 45 degrees towards it, under a radius of
    // 5: the last side's path lies within the 25.6 side's wall, but the walk
    // turned onto it where the two paths cross, 2.1 before the corner, and
    // 1.5 of the 25.6 side's wall, which the tool reaches up to 0.25 from
    // the corner, was left uncut in a program that looked finished.
    {.shape = "gen-012511",
     .contour = {DrawnArc(0.673262, -2.842231, -2.333486, 0.967163, 10.007233, 7.616364, -14.018032),
                 DrawnArc(-2.333486, 0.967163, -14.085844, 9.122958, 1.913015, 19.631664, -19.141483),
                 DrawnArc(-14.085844, 9.122958, -19.806543, 10.852614, -20.648493, -2.257282, 13.136903),
                 DrawnArc(-19.806543, 10.852614, -25.474023, 9.961249, -20.648493, -2.257282, 13.136903),
                 DrawnArc(-25.474023, 9.961249, -31.311019, 5.416621, -20.648493, -2.257282, 13.136903),
                 DrawnArc(-31.311019, 5.416621, -33.211788, 6.644252, -31.647588, 6.98082, -1.6),
                 DrawnLine(-33.211788, 6.644252, -33.484937, 7.91371),
                 DrawnArc(-33.484937, 7.91371, -34.793482, 8.758848, -34.561778, 7.682007, 1.101487),
                 DrawnLine(-34.793482, 8.758848, -67.948631, 1.624861),
                 DrawnLine(-67.948631, 1.624861, -57.563231, -30.326616),
                 DrawnLine(-57.563231, -30.326616, -59.527956, -39.976341),
                 DrawnLine(-59.527956, -39.976341, -80.384512, -63.949801),
                 DrawnLine(-80.384512, -63.949801, -63.472631, -83.117047),
                 DrawnLine(-63.472631, -83.117047, -63.468132, -83.113077),
                 DrawnLine(-63.468132, -83.113077, -63.462486, -83.11343)},
     .reversed = false, .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-014821/forwards/t6/overrun
    // An open contour whose last element, an R3.02 arc after an R49 arc,
    // has its path within the walls about it under a radius of 3: kept, the
    // overrun ran 0.63 into that arc's wall (error 2069).
    {.shape = "gen-014821",
     .contour = {DrawnArc(20.431277, -23.747701, -6.444403, 6.265666, 194.582863, 159.237247, -252.610899),
                 DrawnLine(-6.444403, 6.265666, -8.898817, 5.835938),
                 DrawnArc(-8.898817, 5.835938, -37.928585, -47.408316, -57.244438, -2.341035, -49.032254),
                 DrawnArc(-37.928585, -47.408316, -38.189796, -49.652246, -35.276674, -48.854188, 3.02046)},
     .reversed = false, .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent open split-arc"},
    // gen-022130/forwards/t8/arc-leads
    // An open contour ending on an R40.9 arc and a last side of 0.19 under
    // a radius of 4: 0.2 of wall at the arc's end was left uncut in a
    // program that looked finished.
    {.shape = "gen-022130",
     .contour = {DrawnLine(4.762629, 62.456298, -3.709694, 47.516305),
                 DrawnLine(-3.709694, 47.516305, -3.732027, 47.333031),
                 DrawnLine(-3.732027, 47.333031, -0.999924, 37.58845),
                 DrawnLine(-0.999924, 37.58845, 5.018023, 16.124263),
                 DrawnLine(5.018023, 16.124263, 37.26873, 5.131012),
                 DrawnArc(37.26873, 5.131012, 38.584498, 5.175731, 37.867658, 6.888075, 1.856336),
                 DrawnLine(38.584498, 5.175731, 61.619036, 14.818708),
                 DrawnArc(61.619036, 14.818708, 74.902834, 44.912964, 102.547664, 14.731454, -40.928721),
                 DrawnLine(74.902834, 44.912964, 74.939761, 45.104389)},
     .reversed = false, .tool = 8, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent open short-element step"},
    // gen-022649/forwards/arc-leads
    // An open contour ending on an R61.6 arc and an R3.75 round drawn in two
    // pieces under a radius of 5: 0.85 of wall where the two meet was left
    // uncut in a program that looked finished.
    {.shape = "gen-022649",
     .contour = {DrawnLine(-11.968329, -37.173241, 12.121851, -8.136156),
                 DrawnLine(12.121851, -8.136156, 20.257254, 1.669847),
                 DrawnArc(20.257254, 1.669847, 20.191374, 9.909979, 15.338221, 5.750849, 6.391515),
                 DrawnLine(20.191374, 9.909979, 6.258542, 26.167747),
                 DrawnArc(6.258542, 26.167747, -38.166567, 17.475945, -4.94954, -34.423673, 61.619326),
                 DrawnArc(-38.166567, 17.475945, -40.786871, 15.501301, -37.446236, 13.794223, 3.751527),
                 DrawnArc(-40.786871, 15.501301, -41.195346, 13.659582, -37.446236, 13.794223, 3.751527)},
     .reversed = false, .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool open split-arc"},
    // gen-006045/inside/corner/t6/vector-leads
    // A pocket entered at the joint of two arcs of one R7.7 circle, the TO
    // point 0.3 across the centre: the tool went round the R4.7 path from
    // the foot on its own side, 0.12 into the side reaching into the
    // circle (2069), until the TO point was mirrored onto the arc's side.
    {.shape = "gen-006045",
     .contour = {DrawnArc(-42.231713, 25.062886, -38.355197, 16.481604, -34.738011, 23.281866, 7.702441),
                 DrawnArc(-38.355197, 16.481604, -38.188659, 15.921775, -37.633497, 16.39161, 0.72729),
                 DrawnLine(-38.188659, 15.921775, -19.385972, -6.295677),
                 DrawnLine(-19.385972, -6.295677, -20.149302, -6.941685),
                 DrawnLine(-20.149302, -6.941685, -7.037631, -22.434572),
                 DrawnLine(-7.037631, -22.434572, 34.647177, -22.35605),
                 DrawnLine(34.647177, -22.35605, 37.750272, -20.683998),
                 DrawnLine(37.750272, -20.683998, 70.025951, 28.128499),
                 DrawnLine(70.025951, 28.128499, 70.034882, 28.300588),
                 DrawnLine(70.034882, 28.300588, 42.246094, 81.60947),
                 DrawnLine(42.246094, 81.60947, -4.442074, 98.258507),
                 DrawnLine(-4.442074, 98.258507, -29.273767, 73.146437),
                 DrawnLine(-29.273767, 73.146437, -34.588584, 30.524625),
                 DrawnLine(-34.588584, 30.524625, -36.56329, 30.770866),
                 DrawnLine(-36.56329, 30.770866, -36.574451, 30.76218),
                 DrawnArc(-36.574451, 30.76218, -42.231713, 25.062886, -34.738011, 23.281866, 7.702441)},
     .reversed = false, .entry = "corner", .tool = 6, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool short-element starts-mid-element step"},
    // gen-002905/inside/corner/there-and-back
    // A pocket entered by a TO point on the R2.5 path across the centre of
    // an R7.5 circle drawn as three arcs: the walk went round the path
    // from there into the side before the first arc (2069), until the
    // TO point was mirrored onto the arcs' side.
    {.shape = "gen-002905",
     .contour = {DrawnArc(-4.277131, -52.681543, -2.47984, -52.188715, -5.347645, -45.253823, 7.504467),
                 DrawnArc(-2.47984, -52.188715, -0.323657, -50.828459, -5.347645, -45.253823, 7.504467),
                 DrawnArc(-0.323657, -50.828459, 0.614872, -49.810731, -5.347645, -45.253823, 7.504467),
                 DrawnLine(0.614872, -49.810731, 11.321177, -43.527867),
                 DrawnArc(11.321177, -43.527867, 17.208162, -35.598367, 4.925759, -32.629764, 12.636061),
                 DrawnArc(17.208162, -35.598367, 21.577908, -17.518824, -23.061976, -16.297405, 44.656591),
                 DrawnArc(21.577908, -17.518824, 20.757013, -6.590996, 4.234216, -13.32693, 17.843083),
                 DrawnArc(20.757013, -6.590996, 17.49675, 1.406213, -5.937983, -12.810713, 27.409993),
                 DrawnLine(17.49675, 1.406213, 12.813765, 12.893263),
                 DrawnArc(12.813765, 12.893263, 12.077777, 13.818471, 10.866064, 12.099234, 2.103336),
                 DrawnLine(12.077777, 13.818471, -8.389908, 28.244031),
                 DrawnArc(-8.389908, 28.244031, -18.082806, 29.661975, -14.636634, 19.380874, 10.843299),
                 DrawnLine(-18.082806, 29.661975, -27.182042, 26.611957),
                 DrawnLine(-27.182042, 26.611957, -53.020486, 0.450157),
                 DrawnLine(-53.020486, 0.450157, -52.118154, -14.564691),
                 DrawnArc(-52.118154, -14.564691, -50.203532, -21.318264, -35.788007, -13.583315, 16.359609),
                 DrawnArc(-50.203532, -21.318264, -49.960433, -21.755166, -35.788007, -13.583315, 16.359609),
                 DrawnArc(-49.960433, -21.755166, -47.503662, -26.516528, -44.611715, -22.009835, 5.354777),
                 DrawnArc(-47.503662, -26.516528, -47.070865, -26.766538, -44.611715, -22.009835, 5.354777),
                 DrawnArc(-47.070865, -26.766538, -39.24345, -40.343739, -35.392312, -29.078614, 11.905222),
                 DrawnArc(-39.24345, -40.343739, -36.817305, -42.376862, -35.248408, -38.04055, 4.611403),
                 DrawnLine(-36.817305, -42.376862, -7.512925, -52.979317),
                 DrawnLine(-7.512925, -52.979317, -4.277131, -52.681543)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-010924/inside/near-corner/there-and-back
    // There and back over a pocket whose range ends on three consumed
    // pieces of an R4.68 round: the way back took the side before them as
    // meeting the R20 arc after them as drawn and went 1.3 into the round
    // (2069), until the return pass wrapped over the consumed pieces too.
    {.shape = "gen-010924",
     .contour = {DrawnArc(3.35517, 114.038282, -25.609093, 96.68898, -5.622604, 96.174231, 19.993117),
                 DrawnArc(-25.609093, 96.68898, -35.914832, 77.91345, -15.335215, 78.833596, 20.600178),
                 DrawnLine(-35.914832, 77.91345, -33.026814, 13.321167),
                 DrawnLine(-33.026814, 13.321167, -10.567413, 5.398611),
                 DrawnArc(-10.567413, 5.398611, -10.278352, 5.301958, -7.483692, 14.140554, 9.269892),
                 DrawnLine(-10.278352, 5.301958, 14.503368, -2.533725),
                 DrawnArc(14.503368, -2.533725, 16.29866, -2.404299, 15.238972, -0.221295, 2.426612),
                 DrawnLine(16.29866, -2.404299, 28.76256, 3.646009),
                 DrawnArc(28.76256, 3.646009, 28.809872, 3.669159, 25.29438, 10.793787, 7.944747),
                 DrawnLine(28.809872, 3.669159, 56.560188, 17.361946),
                 DrawnLine(56.560188, 17.361946, 62.405212, 30.051339),
                 DrawnLine(62.405212, 30.051339, 69.899435, 46.324383),
                 DrawnArc(69.899435, 46.324383, 69.92846, 47.317497, 68.747155, 46.855042, 1.2686),
                 DrawnArc(69.92846, 47.317497, 56.101392, 82.637579, 35.47475, 54.19614, 35.133657),
                 DrawnLine(56.101392, 82.637579, 56.124058, 82.689408),
                 DrawnLine(56.124058, 82.689408, 56.142682, 82.696699),
                 DrawnLine(56.142682, 82.696699, 56.165348, 82.748528),
                 DrawnLine(56.165348, 82.748528, 51.158872, 95.537151),
                 DrawnArc(51.158872, 95.537151, 38.915986, 106.365262, 34.47101, 89.004205, 17.921052),
                 DrawnLine(38.915986, 106.365262, 6.920844, 114.557022),
                 DrawnArc(6.920844, 114.557022, 5.628208, 114.701425, 5.759928, 110.022748, 4.680531),
                 DrawnArc(5.628208, 114.701425, 4.179509, 114.428386, 5.759928, 110.022748, 4.680531),
                 DrawnArc(4.179509, 114.428386, 3.35517, 114.038282, 5.759928, 110.022748, 4.680531)},
     .reversed = false, .entry = "near-corner", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-014981/inside/mid/t12/overrun
    // A pocket entered 4.0 off the centre of an R6.98 circle drawn as two
    // arcs: the run back from the foot to where the first arc's path meets
    // the next side's passed that path's other crossing, 0.036 into the
    // side (2069); the walk now goes round from the foot the long way.
    {.shape = "gen-014981",
     .contour = {DrawnArc(-46.731663, -11.202706, -44.160909, -17.234671, -39.773839, -11.801158, 6.983513),
                 DrawnLine(-44.160909, -17.234671, -6.782373, -33.406008),
                 DrawnArc(-6.782373, -33.406008, -1.901859, -34.353095, -2.188865, -22.783456, 11.573199),
                 DrawnArc(-1.901859, -34.353095, 4.159004, -32.460412, -2.188865, -22.783456, 11.573199),
                 DrawnArc(4.159004, -32.460412, 23.970172, -26.467859, 7.694518, -8.404909, 24.313928),
                 DrawnArc(23.970172, -26.467859, 31.16774, -14.743279, 7.694518, -8.404909, 24.313928),
                 DrawnLine(31.16774, -14.743279, 33.121939, 7.311391),
                 DrawnLine(33.121939, 7.311391, 28.054863, 33.136129),
                 DrawnArc(28.054863, 33.136129, 27.948129, 33.644367, 8.822783, 29.362599, 19.598786),
                 DrawnLine(27.948129, 33.644367, 26.199316, 41.455782),
                 DrawnArc(26.199316, 41.455782, 19.505093, 46.37372, 20.031223, 40.074874, 6.320781),
                 DrawnLine(19.505093, 46.37372, 8.338408, 45.440989),
                 DrawnArc(8.338408, 45.440989, 8.239335, 45.432334, 9.427254, 32.405285, 13.0811),
                 DrawnLine(8.239335, 45.432334, -3.966816, 44.319272),
                 DrawnArc(-3.966816, 44.319272, -4.245091, 44.313425, -4.147688, 46.302762, -1.991719),
                 DrawnLine(-4.245091, 44.313425, -32.132197, 45.678855),
                 DrawnLine(-32.132197, 45.678855, -33.122874, 20.859018),
                 DrawnLine(-33.122874, 20.859018, -34.499279, 13.051791),
                 DrawnLine(-34.499279, 13.051791, -40.20793, -4.823784),
                 DrawnLine(-40.20793, -4.823784, -40.202214, -4.825609),
                 DrawnLine(-40.202214, -4.825609, -40.199621, -4.830636),
                 DrawnArc(-40.199621, -4.830636, -46.731663, -11.202706, -39.773839, -11.801158, 6.983513)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-011831/inside/corner/t8/vector-leads
    // Outside corner side-arc, paths crossing 10.9 past the joint by a recess's corner: error 2069.
    {.shape = "gen-011831",
     .contour = {DrawnLine(104.870534, 60.521058, 104.870534, 74.85981),
                 DrawnLine(104.870534, 74.85981, 52.359596, 74.85981),
                 DrawnArc(52.359596, 74.85981, 52.359596, 89.547779, 38.438694, 82.203795, 15.739301),
                 DrawnLine(52.359596, 89.547779, 42.406772, 89.547779),
                 DrawnLine(42.406772, 89.547779, 42.406772, 74.85981),
                 DrawnLine(42.406772, 74.85981, 9.144165, 74.85981),
                 DrawnLine(9.144165, 74.85981, 9.144165, 25.134426),
                 DrawnLine(9.144165, 25.134426, 104.870534, 25.134426),
                 DrawnLine(104.870534, 25.134426, 104.870534, 60.521058)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side neck-wide-outwards notch starts-mid-element"},
    // gen-012641/forwards/t6/plain
    // Outside corner arc-side, paths crossing 7.5 past the joint by the open end: error 2069.
    {.shape = "gen-012641",
     .contour = {DrawnLine(-7.404615, 138.74967, 1.03205, 138.74967),
                 DrawnArc(1.03205, 138.74967, 1.03205, 130.769741, 10.472893, 134.759705, 10.249358),
                 DrawnLine(1.03205, 130.769741, -41.777399, 130.769741),
                 DrawnLine(-41.777399, 130.769741, -41.777399, 38.325669),
                 DrawnArc(-41.777399, 38.325669, 5.694941, 38.325669, -18.041229, -123.726054, -163.780849),
                 DrawnArc(5.694941, 38.325669, 19.320419, 51.951147, 5.694941, 51.951147, 13.625478),
                 DrawnLine(19.320419, 51.951147, 19.320419, 130.769741),
                 DrawnLine(19.320419, 130.769741, 7.763959, 130.769746)},
     .reversed = false, .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet near-tangent neck-narrow-outwards open"},
    // gen-006190/inside/mid/t8/z-repeat
    // Outside corner arc-side, paths crossing 11 past the joint by a neck's far wall: error 2069.
    {.shape = "gen-006190",
     .contour = {DrawnArc(-7.415327, 2.739445, -29.02649, 24.379929, -32.448481, -0.648609, 25.261388),
                 DrawnLine(-29.02649, 24.379929, -15.503482, 37.884614),
                 DrawnLine(-15.503482, 37.884614, -22.269011, 44.659323),
                 DrawnArc(-22.269011, 44.659323, -25.800032, 44.661717, -24.035719, 42.89501, 2.496809),
                 DrawnLine(-25.800032, 44.661717, -43.608517, 26.87736),
                 DrawnLine(-43.608517, 26.87736, 9.319069, -26.122035),
                 DrawnLine(9.319069, -26.122035, 53.631123, 18.129979),
                 DrawnLine(53.631123, 18.129979, 9.340835, 62.480358),
                 DrawnArc(9.340835, 62.480358, -1.709013, 65.828235, 0.691817, 53.843059, 12.223274),
                 DrawnArc(-1.709013, 65.828235, -7.945481, 62.492076, 0.691817, 53.843059, 12.223274),
                 DrawnLine(-7.945481, 62.492076, -20.919007, 49.536129),
                 DrawnLine(-20.919007, 49.536129, -12.389164, 40.994713),
                 DrawnLine(-12.389164, 40.994713, -4.276303, 49.096581),
                 DrawnArc(-4.276303, 49.096581, -0.287473, 51.201001, 1.126515, 43.688321, -7.644588),
                 DrawnArc(-0.287473, 51.201001, 6.535718, 49.090195, 1.126515, 43.688321, -7.644588),
                 DrawnLine(6.535718, 49.090195, 22.03838, 33.5665),
                 DrawnLine(22.03838, 33.5665, 22.037421, 32.152287),
                 DrawnLine(22.037421, 32.152287, -7.415327, 2.739445)},
     .reversed = false, .entry = "mid", .tool = 8, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent neck-narrow-inwards short-element split-arc"},
    // gen-005202/inside/short/there-and-back
    // Way back side-arc at an outside corner, the far crossing of the drawn side and circle: 2069.
    {.shape = "gen-005202",
     .contour = {DrawnArc(-30.450386, 51.273439, -11.913354, 43.528714, -6.546214, 82.431582, 39.271356),
                 DrawnLine(-11.913354, 43.528714, -23.561166, 20.112702),
                 DrawnArc(-23.561166, 20.112702, -30.842644, 29.787717, -39.888659, 15.402077, 16.99344),
                 DrawnArc(-30.842644, 29.787717, -45.98202, 31.265493, -39.888659, 15.402077, 16.99344),
                 DrawnLine(-45.98202, 31.265493, -41.695193, 39.883453),
                 DrawnLine(-41.695193, 39.883453, -42.145168, 41.22417),
                 DrawnLine(-42.145168, 41.22417, -55.572588, 47.903364),
                 DrawnLine(-55.572588, 47.903364, -71.732268, 15.416982),
                 DrawnLine(-71.732268, 15.416982, -3.884029, -18.332726),
                 DrawnLine(-3.884029, -18.332726, 24.587101, 38.9038),
                 DrawnLine(24.587101, 38.9038, -43.261138, 72.653508),
                 DrawnLine(-43.261138, 72.653508, -53.389171, 52.292764),
                 DrawnLine(-53.389171, 52.292764, -40.857097, 46.058943),
                 DrawnLine(-40.857097, 46.058943, -38.175662, 46.958892),
                 DrawnLine(-38.175662, 46.958892, -34.334207, 54.681505),
                 DrawnArc(-34.334207, 54.681505, -30.450386, 51.273439, -6.546214, 82.431582, 39.271356)},
     .reversed = false, .entry = "short", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer neck-narrow-inwards short-element split-arc starts-mid-element"},
    // gen-012726/forwards/t16/plain
    // Trap: passed on main; going round its outside corner's joint dips 0.008 into a side's wall.
    {.shape = "gen-012726",
     .contour = {DrawnLine(1.090727, -4.503533, -24.305049, -7.365062),
                 DrawnArc(-24.305049, -7.365062, -29.803069, -11.052836, -23.500294, -14.507178, 7.187311),
                 DrawnLine(-29.803069, -11.052836, -42.009764, -33.325109),
                 DrawnArc(-42.009764, -33.325109, -41.719103, -43.72054, -15.372976, -37.78211, 27.007098),
                 DrawnArc(-41.719103, -43.72054, -36.004373, -55.209927, -15.372976, -37.78211, 27.007098),
                 DrawnLine(-36.004373, -55.209927, -30.87445, -73.963894),
                 DrawnLine(-30.87445, -73.963894, -21.595851, -84.479395),
                 DrawnLine(-21.595851, -84.479395, -20.067107, -85.727335),
                 DrawnLine(-20.067107, -85.727335, 8.283967, -102.013478),
                 DrawnLine(8.283967, -102.013478, 36.11824, -78.854414),
                 DrawnLine(36.11824, -78.854414, 57.978085, -52.96093),
                 DrawnLine(57.978085, -52.96093, 57.956086, -46.866729),
                 DrawnLine(57.956086, -46.866729, 30.760862, -15.121207),
                 DrawnArc(30.760862, -15.121207, 24.823864, -14.747216, 28.232236, -7.951361, -7.602674),
                 DrawnArc(24.823864, -14.747216, 20.629691, -7.995568, 28.232236, -7.951361, -7.602674),
                 DrawnLine(20.629691, -7.995568, 20.802078, -7.750469),
                 DrawnArc(20.802078, -7.750469, 20.753748, -7.471535, 20.638689, -7.635125, 0.2)},
     .reversed = false, .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-017010/inside/short/t8/z-repeat
    // Outside corner side-arc onto an R16.8 arc, paths crossing 10.3 past the joint by the top side: 2069.
    {.shape = "gen-017010",
     .contour = {DrawnLine(83.455464, -18.796789, 83.455464, 10.875818),
                 DrawnLine(83.455464, 10.875818, 47.281129, 10.875818),
                 DrawnArc(47.281129, 10.875818, 47.281129, -0.952291, 25.876317, 4.961763, -22.206801),
                 DrawnLine(47.281129, -0.952291, 67.919658, -0.952291),
                 DrawnLine(67.919658, -0.952291, 67.919658, -16.443002),
                 DrawnLine(67.919658, -16.443002, 19.889572, -16.443002),
                 DrawnLine(19.889572, -16.443002, 19.879572, -16.433002),
                 DrawnLine(19.879572, -16.433002, 19.879572, -0.952291),
                 DrawnArc(19.879572, -0.952291, 35.786857, -0.952291, 27.833214, 13.789356, 16.750421),
                 DrawnArc(35.786857, -0.952291, 38.948295, 0.259012, 35.786857, 3.778953, 4.731244),
                 DrawnArc(38.948295, 0.259012, 40.518101, 3.778953, 35.786857, 3.778953, 4.731244),
                 DrawnArc(40.518101, 3.778953, 40.518101, 10.875818, 39.113471, 7.327385, 3.816328),
                 DrawnLine(40.518101, 10.875818, -18.078055, 10.875818),
                 DrawnLine(-18.078055, 10.875818, -18.078055, -43.668422),
                 DrawnLine(-18.078055, -43.668422, 83.455464, -43.668422),
                 DrawnLine(83.455464, -43.668422, 83.455464, -18.796789)},
     .reversed = false, .entry = "short", .tool = 8, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer fillet neck-narrow-inwards short-element split-arc starts-mid-element"},
    // gen-009580/outside/corner/t12/there-and-back
    // A boss entered at the corner before two sides of 0.006 the offset
    // consumes, the kept paths meeting off the side after them: refused with
    // error 2007 until the tool came down at that side's path start.
    {.shape = "gen-009580",
     .contour = {DrawnLine(-74.853432, 33.127688, -78.268866, 28.736601),
                 DrawnLine(-78.268866, 28.736601, -69.268559, 12.118776),
                 DrawnLine(-69.268559, 12.118776, -70.503484, 2.613378),
                 DrawnLine(-70.503484, 2.613378, -64.98217, -2.961599),
                 DrawnArc(-64.98217, -2.961599, -50.456856, -1.21718, -61.901196, 32.730385, 35.824713),
                 DrawnLine(-50.456856, -1.21718, -36.678253, -11.54164),
                 DrawnArc(-36.678253, -11.54164, -35.042417, -11.512889, -35.878834, -10.474768, 1.33315),
                 DrawnArc(-35.042417, -11.512889, -27.187344, -5.184037, -20.616828, -21.378151, -17.476299),
                 DrawnLine(-27.187344, -5.184037, -13.243648, 13.582985),
                 DrawnLine(-13.243648, 13.582985, -15.66793, 16.201643),
                 DrawnArc(-15.66793, 16.201643, -15.950563, 16.212536, -15.814694, 16.065773, 0.2),
                 DrawnLine(-15.950563, 16.212536, -16.170708, 16.008732),
                 DrawnLine(-16.170708, 16.008732, -22.30638, 22.636353),
                 DrawnLine(-22.30638, 22.636353, -29.594204, 31.898245),
                 DrawnArc(-29.594204, 31.898245, -32.271891, 34.508517, -42.309127, 21.533493, 16.404188),
                 DrawnLine(-32.271891, 34.508517, -38.750622, 39.520342),
                 DrawnLine(-38.750622, 39.520342, -41.291582, 42.499143),
                 DrawnLine(-41.291582, 42.499143, -48.917239, 56.454177),
                 DrawnLine(-48.917239, 56.454177, -50.199679, 56.735618),
                 DrawnLine(-50.199679, 56.735618, -55.311936, 52.940261),
                 DrawnLine(-55.311936, 52.940261, -64.877292, 45.838907),
                 DrawnArc(-64.877292, 45.838907, -65.302809, 45.422834, -63.564768, 44.070968, 2.201892),
                 DrawnLine(-65.302809, 45.422834, -74.85887, 33.136985),
                 DrawnLine(-74.85887, 33.136985, -74.858169, 33.131372),
                 DrawnLine(-74.858169, 33.131372, -74.853432, 33.127688)},
     .reversed = true, .entry = "corner", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element step"},
    // gen-014984/inside/corner/t8/plain
    // A pocket with an R2.1 round between two outside corners at the start,
    // entered beside it over no element: error 2016 (the lead aimed at the
    // round met no path of it) until entered at the next arc's path start.
    {.shape = "gen-014984",
     .contour = {DrawnArc(78.120372, 18.087459, 77.255287, 19.461623, 76.014407, 17.721062, 2.1376),
                 DrawnArc(77.255287, 19.461623, 70.541391, 24.248093, 71.821613, 18.941871, 5.458476),
                 DrawnArc(70.541391, 24.248093, 52.181851, 37.336974, 57.481002, 25.349258, 13.106728),
                 DrawnLine(52.181851, 37.336974, 23.935567, 37.208751),
                 DrawnArc(23.935567, 37.208751, 11.127196, 37.150608, 17.585917, 25.166163, 13.614036),
                 DrawnArc(11.127196, 37.150608, -6.651213, 7.926449, -41.304277, 49.027307, -53.759793),
                 DrawnLine(-6.651213, 7.926449, -6.709725, 7.74123),
                 DrawnLine(-6.709725, 7.74123, -8.559858, -20.493859),
                 DrawnArc(-8.559858, -20.493859, 4.793263, -44.46853, -51.217774, -59.958914, -58.113581),
                 DrawnLine(4.793263, -44.46853, 42.324226, -56.582888),
                 DrawnLine(42.324226, -56.582888, 44.073083, -56.286357),
                 DrawnLine(44.073083, -56.286357, 76.786136, -31.513356),
                 DrawnLine(76.786136, -31.513356, 83.543204, -13.08178),
                 DrawnArc(83.543204, -13.08178, 78.120372, 18.087459, 56.647975, -1.704667, 29.202603)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool short-element"},
    // gen-017654/outside/corner/plain
    // As gen-014984 on a boss: an R4.7 round under a radius of 5 at the start.
    {.shape = "gen-017654",
     .contour = {DrawnArc(-3.77892, 20.668703, 0.049984, 19.138047, -3.430097, 15.986986, -4.694694),
                 DrawnLine(0.049984, 19.138047, 9.092638, 21.313869),
                 DrawnArc(9.092638, 21.313869, 11.66309, 22.417269, 7.151256, 29.382195, 8.298605),
                 DrawnArc(11.66309, 22.417269, 14.226799, 25.04589, 7.151256, 29.382195, 8.298605),
                 DrawnArc(14.226799, 25.04589, 15.438949, 28.956758, 7.151256, 29.382195, 8.298605),
                 DrawnLine(15.438949, 28.956758, 16.690724, 53.341847),
                 DrawnLine(16.690724, 53.341847, -4.710191, 94.299654),
                 DrawnLine(-4.710191, 94.299654, -23.886156, 94.134603),
                 DrawnArc(-23.886156, 94.134603, -25.345644, 93.85532, -23.767054, 89.559025, 4.577128),
                 DrawnLine(-25.345644, 93.85532, -57.05874, 82.202963),
                 DrawnLine(-57.05874, 82.202963, -63.354663, 49.999819),
                 DrawnArc(-63.354663, 49.999819, -62.151794, 45.197125, -57.632269, 48.881053, 5.830731),
                 DrawnLine(-62.151794, 45.197125, -48.89856, 28.937763),
                 DrawnLine(-48.89856, 28.937763, -45.382179, 1.979295),
                 DrawnLine(-45.382179, 1.979295, -26.723145, 9.602937),
                 DrawnArc(-26.723145, 9.602937, -8.607394, 17.002765, -16.282864, 9.918542, -10.44505),
                 DrawnArc(-8.607394, 17.002765, -7.962673, 17.21006, -6.904892, 12.813952, -4.521577),
                 DrawnArc(-7.962673, 17.21006, -3.77892, 20.668703, -3.430097, 15.986986, -4.694694)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent split-arc starts-mid-element"},
    // gen-018268/inside/corner/t8/arc-leads
    // As gen-014984 with lead arcs: an R3.3 round under a radius of 4.
    {.shape = "gen-018268",
     .contour = {DrawnArc(48.637183, 27.471568, 47.980583, 27.335237, 48.974862, 24.195887, 3.29304),
                 DrawnArc(47.980583, 27.335237, 34.500653, 23.06594, 42.190191, 22.202397, 7.737874),
                 DrawnLine(34.500653, 23.06594, 34.138333, 24.209935),
                 DrawnArc(34.138333, 24.209935, 33.134123, 24.731051, 33.375669, 23.968388, 0.8),
                 DrawnLine(33.134123, 24.731051, 6.623711, 16.334804),
                 DrawnLine(6.623711, 16.334804, 13.355417, -24.044316),
                 DrawnLine(13.355417, -24.044316, 16.697752, -44.092806),
                 DrawnArc(16.697752, -44.092806, 22.594124, -51.927811, 27.17169, -42.346669, 10.618493),
                 DrawnArc(22.594124, -51.927811, 30.665415, -61.110267, 46.347756, -39.18712, 26.95478),
                 DrawnArc(30.665415, -61.110267, 51.36083, -65.67163, 46.347756, -39.18712, 26.95478),
                 DrawnArc(51.36083, -65.67163, 59.962647, -63.582565, 49.512775, -39.308475, 26.42785),
                 DrawnArc(59.962647, -63.582565, 66.948191, -59.168927, 49.512775, -39.308475, 26.42785),
                 DrawnArc(66.948191, -59.168927, 72.575392, -52.213783, 49.512775, -39.308475, 26.42785),
                 DrawnLine(72.575392, -52.213783, 86.548345, -43.18348),
                 DrawnArc(86.548345, -43.18348, 91.825196, -32.644995, 80.251531, -33.440166, 11.600949),
                 DrawnLine(91.825196, -32.644995, 87.373456, 32.149835),
                 DrawnLine(87.373456, 32.149835, 59.880635, 28.829824),
                 DrawnLine(59.880635, 28.829824, 48.637183, 27.471568)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-016887/inside/corner/t16/joint0
    // A pocket entered at the corner before two sides of 0.006 and an R5.9
    // arc bulging into it, depth passes: the guard stopped the path 0.002
    // into that arc with error 2069 until the cut-in came down where the
    // kept paths round the consumed sides go on (at a kept path's start).
    {.shape = "gen-016887",
     .contour = {DrawnLine(8.980168, -38.779123, 8.983628, -38.783598),
                 DrawnLine(8.983628, -38.783598, 8.989579, -38.78436),
                 DrawnArc(8.989579, -38.78436, 8.020567, -46.899865, 4.30832, -42.34101, -5.879111),
                 DrawnArc(8.020567, -46.899865, 7.94249, -46.962346, 4.30832, -42.34101, -5.879111),
                 DrawnLine(7.94249, -46.962346, 28.132925, -75.79368),
                 DrawnLine(28.132925, -75.79368, 39.747506, -75.803389),
                 DrawnArc(39.747506, -75.803389, 65.989635, -75.825324, 52.879873, -62.293426, 18.840864),
                 DrawnLine(65.989635, -75.825324, 76.500526, -65.509728),
                 DrawnArc(76.500526, -65.509728, 82.959446, -53.988656, 59.981219, -48.677678, 23.584008),
                 DrawnLine(82.959446, -53.988656, 85.957018, -41.019501),
                 DrawnArc(85.957018, -41.019501, 84.657873, -35.459692, 79.649575, -39.561656, 6.473728),
                 DrawnLine(84.657873, -35.459692, 74.644569, -23.233936),
                 DrawnLine(74.644569, -23.233936, 57.857828, -2.738142),
                 DrawnLine(57.857828, -2.738142, 39.651582, -1.441732),
                 DrawnArc(39.651582, -1.441732, 29.238185, -9.128952, 38.658695, -10.99353, 9.603263),
                 DrawnArc(29.238185, -9.128952, 11.055438, -22.570825, 32.919589, -33.127552, 24.279324),
                 DrawnArc(11.055438, -22.570825, 8.980168, -38.779123, 15.562487, -31.384902, 9.899567)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-008062/forwards/t8/arc-leads
    // An open contour's R3 exit arc past a consumed 0.006 last side: sampled
    // every quarter of a quarter turn, it passed 0.0012 nearer the joint
    // between samples than the guard allows (error 2069).
    {.shape = "gen-008062",
     .contour = {DrawnLine(45.223744, 48.436049, 37.426921, 50.764974),
                 DrawnLine(37.426921, 50.764974, 27.869263, 53.619865),
                 DrawnLine(27.869263, 53.619865, 11.561247, 46.081657),
                 DrawnArc(11.561247, 46.081657, 10.732026, 45.153167, 12.168877, 44.704464, 1.505282),
                 DrawnLine(10.732026, 45.153167, 4.92423, 26.555246),
                 DrawnLine(4.92423, 26.555246, 7.121945, 19.250148),
                 DrawnLine(7.121945, 19.250148, 7.126928, 19.24747)},
     .reversed = false, .tool = 8, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element step"},
    // gen-019396/inside/near-corner/t16/plain
    // Error 2009 on the last main, in the corner fit beside consumed elements; cut whole now.
    {.shape = "gen-019396",
     .contour = {DrawnLine(12.897208, 54.511473, 9.250587, 24.754315),
                 DrawnArc(9.250587, 24.754315, 9.229729, 24.595298, -0.129, 25.903746, -9.449754),
                 DrawnLine(9.229729, 24.595298, 6.032125, 1.724297),
                 DrawnArc(6.032125, 1.724297, 9.474397, -8.789794, 18.490297, -0.017485, 12.579342),
                 DrawnLine(9.474397, -8.789794, 28.070743, -27.902525),
                 DrawnArc(28.070743, -27.902525, 41.360363, -33.410131, 31.130799, -39.306187, -11.807093),
                 DrawnArc(41.360363, -33.410131, 65.766932, -43.524925, 57.37366, -29.274129, 16.538809),
                 DrawnLine(65.766932, -43.524925, 92.141933, -38.361005),
                 DrawnArc(92.141933, -38.361005, 106.175976, -10.796996, 83.852086, -16.785604, 23.113189),
                 DrawnArc(106.175976, -10.796996, 106.652109, -9.524097, 100.796746, -8.059376, 6.035784),
                 DrawnArc(106.652109, -9.524097, 109.901518, -2.306927, 96.998657, -0.837712, 12.986239),
                 DrawnArc(109.901518, -2.306927, 109.605001, 2.280377, 96.998657, -0.837712, 12.986239),
                 DrawnArc(109.605001, 2.280377, 114.362501, 21.298942, 103.089276, 14.014615, 13.421886),
                 DrawnArc(114.362501, 21.298942, 112.282777, 31.038009, 110.583356, 25.583517, 5.713101),
                 DrawnArc(112.282777, 31.038009, 112.04542, 31.191832, 112.087187, 30.996242, 0.2),
                 DrawnLine(112.04542, 31.191832, 111.752034, 31.129181),
                 DrawnLine(111.752034, 31.129181, 107.350532, 51.740825),
                 DrawnArc(107.350532, 51.740825, 104.533252, 55.744872, 101.242846, 50.436562, 6.245393),
                 DrawnArc(104.533252, 55.744872, 104.098189, 55.991015, 101.242846, 50.436562, 6.245393),
                 DrawnArc(104.098189, 55.991015, 73.384009, 71.780063, 74.003212, 35.216166, 36.56914),
                 DrawnLine(73.384009, 71.780063, 71.554432, 71.896657),
                 DrawnArc(71.554432, 71.896657, 47.234924, 63.086726, 57.746665, 72.040974, -13.808522),
                 DrawnArc(47.234924, 63.086726, 15.677239, 57.448371, 33.344951, 49.695605, 19.293871),
                 DrawnArc(15.677239, 57.448371, 12.897208, 54.511473, 16.275947, 54.097422, 3.404015)},
     .reversed = false, .entry = "near-corner", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-019732/inside/corner/overrun
    // Error 2069 on the last main; cut whole now.
    {.shape = "gen-019732",
     .contour = {DrawnLine(18.029739, 45.616646, 18.177834, 44.866086),
                 DrawnLine(18.177834, 44.866086, 18.487446, 42.280975),
                 DrawnLine(18.487446, 42.280975, 19.314058, 23.329114),
                 DrawnLine(19.314058, 23.329114, 29.901666, 24.204136),
                 DrawnLine(29.901666, 24.204136, 29.984031, 23.207534),
                 DrawnArc(29.984031, 23.207534, 45.579206, 24.496411, 38.178979, 19.043988, -9.191968),
                 DrawnLine(45.579206, 24.496411, 51.708202, 28.901834),
                 DrawnLine(51.708202, 28.901834, 52.826795, 30.43733),
                 DrawnArc(52.826795, 30.43733, 57.399579, 44.634018, 46.824907, 40.205347, 11.464589),
                 DrawnLine(57.399579, 44.634018, 59.456105, 51.018718),
                 DrawnArc(59.456105, 51.018718, 59.454967, 51.028653, 37.361164, 48.493921, 22.238728),
                 DrawnArc(59.454967, 51.028653, 54.815611, 62.274462, 37.361164, 48.493921, 22.238728),
                 DrawnArc(54.815611, 62.274462, 55.334318, 71.863766, 52.134687, 67.22816, 5.632626),
                 DrawnArc(55.334318, 71.863766, 54.090452, 74.483744, 59.546528, 75.468823, -5.544289),
                 DrawnArc(54.090452, 74.483744, 54.314571, 77.30343, 59.546528, 75.468823, -5.544289),
                 DrawnArc(54.314571, 77.30343, 55.747136, 79.506616, 59.546528, 75.468823, -5.544289),
                 DrawnLine(55.747136, 79.506616, 27.706088, 69.601424),
                 DrawnArc(27.706088, 69.601424, 19.902298, 56.78958, 64.498166, 38.408499, 48.235418),
                 DrawnLine(19.902298, 56.78958, 21.723086, 47.56165),
                 DrawnArc(21.723086, 47.56165, 18.969635, 47.018359, 20.82389, 44.869841, 2.838025),
                 DrawnArc(18.969635, 47.018359, 18.029739, 45.616646, 19.200421, 45.847637, 1.193253)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element split-arc step"},
    // gen-020075/outside/corner/t16/there-and-back
    // Error 2069 on the last main, on a boss cut there and back; cut whole now.
    {.shape = "gen-020075",
     .contour = {DrawnLine(4.802019, 111.139052, 4.802019, 52.170026),
                 DrawnLine(4.802019, 52.170026, 91.943162, 52.170026),
                 DrawnLine(91.943162, 52.170026, 91.943162, 111.139052),
                 DrawnLine(91.943162, 111.139052, 67.100081, 111.139052),
                 DrawnLine(67.100081, 111.139052, 67.100081, 129.067868),
                 DrawnLine(67.100081, 129.067868, 77.004969, 129.067868),
                 DrawnArc(77.004969, 129.067868, 83.100081, 135.16298, 77.004969, 135.16298, 6.095112),
                 DrawnLine(83.100081, 135.16298, 83.100081, 144.305648),
                 DrawnLine(83.100081, 144.305648, 15.958938, 144.305648),
                 DrawnArc(15.958938, 144.305648, 15.958938, 133.067868, 27.873666, 138.686758, 13.17318),
                 DrawnLine(15.958938, 133.067868, 19.958938, 129.067868),
                 DrawnArc(19.958938, 129.067868, 31.958938, 129.067868, 25.958938, 116.669472, -13.773897),
                 DrawnLine(31.958938, 129.067868, 31.958938, 111.139052),
                 DrawnLine(31.958938, 111.139052, 4.802019, 111.139052)},
     .reversed = true, .entry = "corner", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool neck-wide-outwards"},
    // gen-020298/inside/corner/t16/joint0
    // Error 2069 on the last main; cut whole now.
    {.shape = "gen-020298",
     .contour = {DrawnLine(19.033986, 49.452958, -3.303013, 58.969267),
                 DrawnLine(-3.303013, 58.969267, -27.241689, 2.779605),
                 DrawnLine(-27.241689, 2.779605, 35.802275, -24.079233),
                 DrawnArc(35.802275, -24.079233, 41.661351, -21.72041, 37.552196, -19.969772, 4.46653),
                 DrawnLine(41.661351, -21.72041, 89.4797, 90.520421),
                 DrawnLine(89.4797, 90.520421, 33.860499, 114.216062),
                 DrawnArc(33.860499, 114.216062, 17.413769, 107.596391, 28.946969, 102.682862, 12.536247),
                 DrawnLine(17.413769, 107.596391, -0.470451, 65.61795),
                 DrawnLine(-0.470451, 65.61795, 25.049484, 54.745604),
                 DrawnLine(25.049484, 54.745604, 31.320617, 69.465417),
                 DrawnLine(31.320617, 69.465417, 53.464191, 60.031513),
                 DrawnArc(53.464191, 60.031513, 38.089364, 23.943204, 79.790628, 27.49632, 41.85236),
                 DrawnLine(38.089364, 23.943204, 15.945789, 33.377107),
                 DrawnLine(15.945789, 33.377107, 20.860885, 44.913984),
                 DrawnLine(20.860885, 44.913984, 19.033986, 49.452958)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent neck-narrow-inwards"},
    // gen-020985/inside/mid/there-and-back
    // Error 2069 on the last main, on a pocket cut there and back; cut whole now.
    {.shape = "gen-020985",
     .contour = {DrawnArc(95.813954, 25.754846, 93.363525, 28.376095, 87.690363, 20.616641, 9.612174),
                 DrawnArc(93.363525, 28.376095, 89.810886, 29.991996, 87.690363, 20.616641, 9.612174),
                 DrawnArc(89.810886, 29.991996, 85.480315, 33.157902, 79.575765, 20.536406, 13.934342),
                 DrawnLine(85.480315, 33.157902, 59.476217, 45.32306),
                 DrawnArc(59.476217, 45.32306, 58.42618, 45.259285, 59.009814, 44.326084, 1.100678),
                 DrawnLine(58.42618, 45.259285, 29.238676, 27.005097),
                 DrawnLine(29.238676, 27.005097, 29.057925, 26.923959),
                 DrawnLine(29.057925, 26.923959, 7.656933, 20.65459),
                 DrawnArc(7.656933, 20.65459, 3.855186, 16.528286, 9.187492, 15.429906, 5.444256),
                 DrawnLine(3.855186, 16.528286, -3.313695, -18.274487),
                 DrawnLine(-3.313695, -18.274487, 1.182393, -51.43392),
                 DrawnLine(1.182393, -51.43392, 32.113945, -80.931468),
                 DrawnLine(32.113945, -80.931468, 47.416037, -88.345027),
                 DrawnArc(47.416037, -88.345027, 50.789575, -88.800065, 49.796143, -83.432324, 5.458896),
                 DrawnLine(50.789575, -88.800065, 86.414189, -82.206863),
                 DrawnLine(86.414189, -82.206863, 112.393445, -60.225871),
                 DrawnLine(112.393445, -60.225871, 115.120419, -42.602992),
                 DrawnLine(115.120419, -42.602992, 115.219243, -42.618285),
                 DrawnLine(115.219243, -42.618285, 118.758203, -19.747994),
                 DrawnLine(118.758203, -19.747994, 120.488158, -3.112971),
                 DrawnLine(120.488158, -3.112971, 97.191822, 22.015811),
                 DrawnLine(97.191822, 22.015811, 97.199155, 22.02261),
                 DrawnArc(97.199155, 22.02261, 95.813954, 25.754846, 87.690363, 20.616641, 9.612174)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-022041/outside/mid/z-repeat
    // Error 2013 on the last main (the corner fit across a consumed run); cut whole now.
    {.shape = "gen-022041",
     .contour = {DrawnArc(29.821617, 34.002368, 25.085878, 31.745042, 29.690156, 28.181849, 5.822004),
                 DrawnLine(25.085878, 31.745042, 22.388487, 28.259535),
                 DrawnLine(22.388487, 28.259535, 22.396396, 28.253415),
                 DrawnLine(22.396396, 28.253415, 13.234139, 16.414155),
                 DrawnLine(13.234139, 16.414155, 7.946549, 10.433483),
                 DrawnArc(7.946549, 10.433483, 0.487092, 3.03233, 5.690965, 5.247149, 5.655592),
                 DrawnArc(0.487092, 3.03233, -3.403178, -0.827534, -2.213166, 1.86347, -2.942385),
                 DrawnLine(-3.403178, -0.827534, 1.986193, -28.832609),
                 DrawnArc(1.986193, -28.832609, 7.567322, -58.068628, -4.751341, -45.269524, -17.764192),
                 DrawnLine(7.567322, -58.068628, 32.708018, -57.818674),
                 DrawnArc(32.708018, -57.818674, 35.245813, -57.432792, 32.42343, -47.409058, 10.413505),
                 DrawnArc(35.245813, -57.432792, 43.930199, -54.987529, 38.720837, -53.130397, 5.530497),
                 DrawnLine(43.930199, -54.987529, 43.957302, -55.083787),
                 DrawnLine(43.957302, -55.083787, 58.074648, -51.108765),
                 DrawnLine(58.074648, -51.108765, 59.448454, -49.926205),
                 DrawnLine(59.448454, -49.926205, 68.721985, -29.370815),
                 DrawnLine(68.721985, -29.370815, 76.714642, -12.214479),
                 DrawnArc(76.714642, -12.214479, 77.466059, -9.503487, 68.979357, -8.610827, 8.533519),
                 DrawnLine(77.466059, -9.503487, 79.743269, 12.146394),
                 DrawnArc(79.743269, 12.146394, 57.522441, 30.920958, 64.441783, 16.573289, 15.928995),
                 DrawnArc(57.522441, 30.920958, 55.019116, 32.515235, 50.377474, 22.464458, 11.070815),
                 DrawnArc(55.019116, 32.515235, 53.730636, 33.015252, 50.377474, 22.464458, 11.070815),
                 DrawnArc(53.730636, 33.015252, 50.627454, 33.532451, 50.377474, 22.464458, 11.070815),
                 DrawnArc(50.627454, 33.532451, 45.356588, 31.640163, 40.659181, 53.011538, -21.881529),
                 DrawnArc(45.356588, 31.640163, 38.576176, 31.22938, 40.659181, 53.011538, -21.881529),
                 DrawnArc(38.576176, 31.22938, 29.821617, 34.002368, 40.659181, 53.011538, -21.881529)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element split-arc step"},
    // gen-011564/forwards/plain
    // An open contour beginning with two arcs of one R1.1 circle that a
    // radius of 5 turns inside out, before a last R5.6 arc whose path
    // keeps clear of their walls only near its end, the cut-in point 72
    // degrees past that end: the lead aimed at the first arc was refused
    // (error 2007), and the last arc's reachable wall was left uncut.
    {.shape = "gen-011564",
     .contour = {DrawnArc(-113.475517, 42.529039, -112.981158, 42.493443, -113.152004, 43.571348, 1.09136),
                 DrawnArc(-112.981158, 42.493443, -112.109639, 43.248018, -113.152004, 43.571348, 1.09136),
                 DrawnArc(-112.109639, 43.248018, -113.101928, 45.666312, -107.59764, 46.512135, -5.568896)},
     .reversed = false, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent neck-wide-outwards open short-element split-arc"},
    // gen-018939/forwards/plain
    // An open contour beginning with two sides of 0.006 at a sharp corner,
    // their paths 0.004 within each other's walls under a radius of 5,
    // before a 13.7 side met at an outside corner, the cut-in point 7
    // before that side's start: the lead square to the first side was
    // refused (error 2007).
    {.shape = "gen-018939",
     .contour = {DrawnLine(8.755373, -6.858219, 8.757295, -6.852898),
                 DrawnLine(8.757295, -6.852898, 8.754747, -6.847467),
                 DrawnLine(8.754747, -6.847467, 21.202312, -1.007108),
                 DrawnLine(21.202312, -1.007108, 21.309917, -0.8661)},
     .reversed = false, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent open short-element step"},
    // gen-019424/forwards/t16/plain
    // An open contour of two: an R54.9 arc and a last 0.01 arc of R153
    // turning back along it, whose path lies in the first arc's wall under
    // a radius of 8: the join took the first crossing of the two paths
    // half-way along the big arc, ran the small arc's path round its whole
    // R161 circle back onto the part's side, 8.1 across the wall, and the
    // guard stopped it with error 2069.
    {.shape = "gen-019424",
     .contour = {DrawnArc(25.84618, -1.896693, 79.631689, -1.041716, 51.977379, 46.439348, 54.94736),
                 DrawnArc(79.631689, -1.041716, 79.622227, -1.038481, 129.168948, 143.856642, -153.132212)},
     .reversed = false, .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "lens open segment short-element split-arc starts-mid-element"},
    // gen-022428/forwards/t8/plain
    // Error 2069 on the last main (a 0.1 arc turning back from the side before it); cut whole now.
    {.shape = "gen-022428",
     .contour = {DrawnLine(26.515928, -78.709018, -28.151963, -79.174989),
                 DrawnArc(-28.151963, -79.174989, -28.078198, -79.242507, -1.067619, -49.658673, 40.059638)},
     .reversed = false, .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "open segment short-element split-arc"},
    // gen-022964/inside/mid/joint0
    // Error 2069 on the last main (the walk went up a notch narrower than the tool); cut whole now.
    {.shape = "gen-022964",
     .contour = {DrawnLine(-6.449156, -6.478692, -6.449156, -40.378181),
                 DrawnLine(-6.449156, -40.378181, -5.449156, -41.378181),
                 DrawnLine(-5.449156, -41.378181, 101.684443, -41.378181),
                 DrawnLine(101.684443, -41.378181, 101.684443, 48.791036),
                 DrawnLine(101.684443, 48.791036, 81.020411, 48.791036),
                 DrawnLine(81.020411, 48.791036, 81.020411, 59.683517),
                 DrawnArc(81.020411, 59.683517, 76.28515, 59.683517, 78.652781, 49.258939, 10.690066),
                 DrawnLine(76.28515, 59.683517, 76.28515, 53.148029),
                 DrawnArc(76.28515, 53.148029, 71.928158, 48.791036, 71.928158, 53.148029, -4.356992),
                 DrawnArc(71.928158, 48.791036, -6.449156, 48.791036, 32.739501, -28.186381, 86.378664),
                 DrawnLine(-6.449156, 48.791036, -6.449156, -6.478692)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool neck-narrow-outwards notch short-element starts-mid-element"},
    // gen-014586/inside/short/plain
    // A pocket entered beside an R6 round across the centre of an R59
    // first arc: the TO point mirrored through that centre stood 48 degrees
    // past the arc's end, above the side after it, and the cut-in was
    // refused with error 2007.
    {.shape = "gen-014586",
     .contour = {DrawnArc(23.601371, 7.008091, 13.795776, 26.00225, -32.831611, -10.096908, 58.968318),
                 DrawnLine(13.795776, 26.00225, -26.222314, 28.926323),
                 DrawnLine(-26.222314, 28.926323, -55.870025, 10.770372),
                 DrawnLine(-55.870025, 10.770372, -66.908767, 4.01036),
                 DrawnLine(-66.908767, 4.01036, -72.417361, -43.068836),
                 DrawnLine(-72.417361, -43.068836, -39.603219, -66.627152),
                 DrawnArc(-39.603219, -66.627152, -34.788276, -67.612684, -36.089401, -61.714717, 6.03978),
                 DrawnLine(-34.788276, -67.612684, -15.993698, -63.466496),
                 DrawnLine(-15.993698, -63.466496, -5.260626, -61.09872),
                 DrawnLine(-5.260626, -61.09872, 16.771064, -37.193401),
                 DrawnLine(16.771064, -37.193401, 22.56232, -30.908856),
                 DrawnArc(22.56232, -30.908856, 24.98794, -21.679735, 15.072681, -24.007097, 10.184742),
                 DrawnArc(24.98794, -21.679735, 23.601371, 7.008091, -32.831611, -10.096908, 58.968318)},
     .reversed = false, .entry = "short", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side collinear-split fillet near-tangent split-arc"},
    // gen-008923/outside/near-corner/z-repeat
    // A boss entered 2 along an R8.3 hollow, the TO point mirrored across
    // its centre onto the arc's side: the foot there stood in the wall of a
    // consumed R0.2 round at the arc's start, and the cut-in was refused
    // with error 2007.
    {.shape = "gen-008923",
     .contour = {DrawnArc(-62.3878, -15.808356, -62.255071, -16.058122, -62.446318, -15.999603, -0.2),
                 DrawnLine(-62.255071, -16.058122, -62.342848, -16.344993),
                 DrawnLine(-62.342848, -16.344993, -58.226597, -17.604493),
                 DrawnArc(-58.226597, -17.604493, -57.305887, -17.737793, -57.33447, -14.688879, 3.049048),
                 DrawnArc(-57.305887, -17.737793, -42.997657, -17.603655, -50.043483, -29.221675, -13.58757),
                 DrawnLine(-42.997657, -17.603655, -39.958663, -15.876015),
                 DrawnLine(-39.958663, -15.876015, -29.443774, 1.416924),
                 DrawnArc(-29.443774, 1.416924, -28.74323, 2.761671, -39.258688, 7.384836, 11.486884),
                 DrawnLine(-28.74323, 2.761671, -26.225488, 8.488313),
                 DrawnArc(-26.225488, 8.488313, -26.145125, 9.030466, -27.1761, 8.906253, 1.03843),
                 DrawnLine(-26.145125, 9.030466, -28.412969, 27.853681),
                 DrawnLine(-28.412969, 27.853681, -42.445444, 33.947555),
                 DrawnArc(-42.445444, 33.947555, -41.896165, 34.600404, -43.75408, 35.60608, 2.112637),
                 DrawnArc(-41.896165, 34.600404, -41.648784, 35.782039, -43.75408, 35.60608, 2.112637),
                 DrawnLine(-41.648784, 35.782039, -46.947915, 38.08329),
                 DrawnArc(-46.947915, 38.08329, -56.098192, 40.877345, -50.79352, 41.869474, -5.396653),
                 DrawnLine(-56.098192, 40.877345, -73.94665, 37.185432),
                 DrawnLine(-73.94665, 37.185432, -83.554557, 23.866014),
                 DrawnArc(-83.554557, 23.866014, -84.25308, 17.373962, -75.775556, 19.745414, 8.802965),
                 DrawnLine(-84.25308, 17.373962, -85.180866, 8.751155),
                 DrawnLine(-85.180866, 8.751155, -81.950991, -0.967884),
                 DrawnLine(-81.950991, -0.967884, -85.746872, -2.229348),
                 DrawnLine(-85.746872, -2.229348, -83.937565, -7.673745),
                 DrawnArc(-83.937565, -7.673745, -78.721381, -11.963929, -76.182518, -3.560956, 8.778143),
                 DrawnLine(-78.721381, -11.963929, -76.180492, -8.874611),
                 DrawnLine(-76.180492, -8.874611, -70.92694, -13.19553),
                 DrawnArc(-70.92694, -13.19553, -62.3878, -15.808356, -68.714661, -21.225506, -8.329147)},
     .reversed = true, .entry = "near-corner", .tool = 10, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool short-element split-arc step"},
    // gen-005997/inside/corner/vector-leads
    // A pocket entered at the corner before two rounds smaller than the
    // tool: the paths of the kept elements either side never cross, and the
    // TO point stood too near the circle of the R5.2 round kept after the
    // R4.5 one to move round it; the lead aimed at the consumed first round
    // found no crossing, error 2016.
    {.shape = "gen-005997",
     .contour = {DrawnArc(-56.924386, 40.796907, -62.988956, 40.987208, -60.060848, 37.572117, 4.498518),
                 DrawnArc(-62.988956, 40.987208, -66.296084, 39.926004, -63.151421, 35.809754, 5.180003),
                 DrawnArc(-66.296084, 39.926004, -75.237239, 36.788022, -65.520397, 23.408661, 16.535547),
                 DrawnArc(-75.237239, 36.788022, -81.252712, 28.499693, -65.520397, 23.408661, 16.535547),
                 DrawnLine(-81.252712, 28.499693, -81.254587, 28.485675),
                 DrawnLine(-81.254587, 28.485675, -78.832348, 25.315052),
                 DrawnLine(-78.832348, 25.315052, -82.696296, 22.363128),
                 DrawnArc(-82.696296, 22.363128, -84.666366, 18.756946, -79.607352, 18.334408, 5.076629),
                 DrawnArc(-84.666366, 18.756946, -84.683397, 18.257438, -79.607352, 18.334408, 5.076629),
                 DrawnLine(-84.683397, 18.257438, -84.625216, 14.420446),
                 DrawnLine(-84.625216, 14.420446, -84.486462, -0.554955),
                 DrawnArc(-84.486462, -0.554955, -84.201998, -2.540873, -76.922878, -0.484876, 7.563909),
                 DrawnArc(-84.201998, -2.540873, -83.488829, -4.240006, -76.922878, -0.484876, 7.563909),
                 DrawnArc(-83.488829, -4.240006, -82.115628, -5.9847, -76.922878, -0.484876, 7.563909),
                 DrawnLine(-82.115628, -5.9847, -75.486461, -12.243737),
                 DrawnArc(-75.486461, -12.243737, -69.844786, -22.082965, -62.140519, -11.128405, 13.392465),
                 DrawnArc(-69.844786, -22.082965, -62.488086, -24.516359, -62.140519, -11.128405, 13.392465),
                 DrawnArc(-62.488086, -24.516359, -59.340368, -25.524221, -59.867162, -21.750133, 3.810676),
                 DrawnLine(-59.340368, -25.524221, -31.771879, -21.676161),
                 DrawnArc(-31.771879, -21.676161, -26.520046, -16.439907, -41.196251, -6.971892, 17.465231),
                 DrawnArc(-26.520046, -16.439907, -24.434281, -11.878079, -41.196251, -6.971892, 17.465231),
                 DrawnArc(-24.434281, -11.878079, -24.382787, -11.808833, -34.705583, -4.186096, 12.832234),
                 DrawnLine(-24.382787, -11.808833, -10.925183, 6.415603),
                 DrawnLine(-10.925183, 6.415603, -25.835065, 40.214256),
                 DrawnLine(-25.835065, 40.214256, -31.447541, 43.999433),
                 DrawnLine(-31.447541, 43.999433, -55.199718, 44.744757),
                 DrawnLine(-55.199718, 44.744757, -55.274991, 42.345938),
                 DrawnArc(-55.274991, 42.345938, -56.924386, 40.796907, -56.874204, 42.39612, -1.6)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-005634/inside/mid/t16/there-and-back
    // A pocket entered over a 0.01 piece of an R7.3 round smaller than the
    // tool, cut there and back: the TO point stood 1.9 off the circle of the
    // R9.7 arc after the round, whose path is an R1.7 circle, and the beside
    // entry refused too; the lead aimed at the consumed first piece found
    // no crossing, error 2016.
    {.shape = "gen-005634",
     .contour = {DrawnArc(21.331786, -46.624079, 21.335345, -46.633424, 28.143458, -44.034796, 7.287199),
                 DrawnArc(21.335345, -46.633424, 25.674192, -50.890888, 28.143458, -44.034796, 7.287199),
                 DrawnArc(25.674192, -50.890888, 41.94685, -56.751591, 35.332024, -49.59668, 9.744162),
                 DrawnLine(41.94685, -56.751591, 90.459947, -27.0781),
                 DrawnLine(90.459947, -27.0781, 88.960954, 0.11779),
                 DrawnArc(88.960954, 0.11779, 81.78155, 13.784644, 70.417331, -0.904304, 18.57177),
                 DrawnLine(81.78155, 13.784644, 56.229858, 33.552909),
                 DrawnLine(56.229858, 33.552909, 24.267676, 26.354261),
                 DrawnLine(24.267676, 26.354261, 18.111403, 22.17093),
                 DrawnLine(18.111403, 22.17093, 3.950259, 1.41034),
                 DrawnLine(3.950259, 1.41034, 3.742073, -0.350518),
                 DrawnLine(3.742073, -0.350518, 21.331786, -46.624079)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool short-element split-arc"},
    // gen-023155/inside/short/t16/plain
    // Error 2007 on the last main (the lead from the cut-in point met the
    // first element's path in the wall); cut whole now that the entry
    // fallbacks are tried where the first one refuses.
    {.shape = "gen-023155",
     .contour = {DrawnLine(-39.951995, 7.312797, -48.892244, -3.048385),
                 DrawnLine(-48.892244, -3.048385, -60.264557, -16.228175),
                 DrawnArc(-60.264557, -16.228175, -60.79162, -16.788042, -66.986941, -10.427699, -8.878962),
                 DrawnLine(-60.79162, -16.788042, -70.230659, -25.982181),
                 DrawnArc(-70.230659, -25.982181, -74.629399, -36.490941, -60.075398, -36.407943, 14.554237),
                 DrawnLine(-74.629399, -36.490941, -74.533848, -53.245977),
                 DrawnLine(-74.533848, -53.245977, -69.063772, -68.512091),
                 DrawnLine(-69.063772, -68.512091, -69.120256, -68.53233),
                 DrawnLine(-69.120256, -68.53233, -69.144419, -68.583478),
                 DrawnArc(-69.144419, -68.583478, -64.129967, -82.578016, -55.324573, -71.527267, 14.129898),
                 DrawnArc(-64.129967, -82.578016, -40.883973, -81.779802, -52.675398, -77.273848, 12.623048),
                 DrawnLine(-40.883973, -81.779802, -9.784888, -83.794394),
                 DrawnLine(-9.784888, -83.794394, -2.893139, -72.288268),
                 DrawnLine(-2.893139, -72.288268, 1.462238, -65.016744),
                 DrawnLine(1.462238, -65.016744, 2.23212, -63.471627),
                 DrawnLine(2.23212, -63.471627, 11.628503, -40.274362),
                 DrawnLine(11.628503, -40.274362, 4.687836, -23.660604),
                 DrawnLine(4.687836, -23.660604, -15.665955, 1.057205),
                 DrawnLine(-15.665955, 1.057205, -39.951995, 7.312797)},
     .reversed = false, .entry = "short", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet short-element step"},
    // gen-006571/inside/mid/t16/joint1
    // A 0.5 step between two sides parallel to within a millionth, under a
    // Ø16 tool: the tool went round the step's foot and met the far side's
    // path along the near side's direction, 0.0015 off it, and the guard
    // stopped the run with error 2069 (0.002 into the far side's wall).
    {.shape = "gen-006571",
     .contour = {DrawnArc(-81.954753, 42.755282, -81.909974, 40.249404, -70.705094, 41.70297, 11.298769),
                 DrawnArc(-81.909974, 40.249404, -79.846606, 24.343842, -71.311192, 33.537726, 12.545151),
                 DrawnArc(-79.846606, 24.343842, -77.949912, 20.371961, -72.8346, 25.253483, 7.070762),
                 DrawnLine(-77.949912, 20.371961, -75.551753, 17.858947),
                 DrawnLine(-75.551753, 17.858947, -76.419888, 17.03049),
                 DrawnArc(-76.419888, 17.03049, -76.446339, 15.899428, -75.867582, 16.451733, 0.8),
                 DrawnLine(-76.446339, 15.899428, -72.306542, 11.561365),
                 DrawnLine(-72.306542, 11.561365, -70.732012, 10.63296),
                 DrawnLine(-70.732012, 10.63296, -51.576151, 5.60363),
                 DrawnLine(-51.576151, 5.60363, -47.705485, 5.59677),
                 DrawnLine(-47.705485, 5.59677, -32.656855, 9.49079),
                 DrawnLine(-32.656855, 9.49079, -32.639754, 9.499999),
                 DrawnLine(-32.639754, 9.499999, -15.720791, 24.788354),
                 DrawnLine(-15.720791, 24.788354, -13.97966, 41.460246),
                 DrawnLine(-13.97966, 41.460246, -17.308946, 52.359872),
                 DrawnLine(-17.308946, 52.359872, -24.850324, 61.368831),
                 DrawnArc(-24.850324, 61.368831, -26.750696, 62.832852, -29.114104, 57.799632, 5.560486),
                 DrawnLine(-26.750696, 62.832852, -33.440716, 65.97423),
                 DrawnLine(-33.440716, 65.97423, -33.228198, 66.426818),
                 DrawnLine(-33.228198, 66.426818, -38.41968, 68.861047),
                 DrawnArc(-38.41968, 68.861047, -44.896047, 70.579947, -46.912697, 49.921653, 20.756493),
                 DrawnLine(-44.896047, 70.579947, -58.957014, 71.95257),
                 DrawnArc(-58.957014, 71.95257, -62.602452, 71.780605, -60.188632, 59.336038, 12.676505),
                 DrawnArc(-62.602452, 71.780605, -65.640503, 70.780289, -60.188632, 59.336038, 12.676505),
                 DrawnArc(-65.640503, 70.780289, -68.881593, 68.562424, -60.188632, 59.336038, 12.676505),
                 DrawnLine(-68.881593, 68.562424, -75.169764, 62.637805),
                 DrawnLine(-75.169764, 62.637805, -80.549413, 57.50156),
                 DrawnLine(-80.549413, 57.50156, -81.954753, 42.755282)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "joint1",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-009914/outside/corner/t6/joint0-overrun
    // A boss walked backwards whose walk ended on its last side short of
    // the outside corner with the first: the overrun of 5 ran straight on
    // past the corner, beyond the 2.3 first side, 0.9 into the wall of the
    // R10.5 arc after it (error 2069).
    {.shape = "gen-009914",
     .contour = {DrawnLine(7.149252, 38.271952, 1.358247, 44.534765),
                 DrawnArc(1.358247, 44.534765, 1.402496, 45.66527, 1.945624, 45.077892, -0.8),
                 DrawnLine(1.402496, 45.66527, 2.283563, 46.479961),
                 DrawnLine(2.283563, 46.479961, -2.241682, 51.373889),
                 DrawnLine(-2.241682, 51.373889, -23.921251, 45.657561),
                 DrawnArc(-23.921251, 45.657561, -26.504373, 44.521963, -21.611673, 36.898325, 9.058607),
                 DrawnLine(-26.504373, 44.521963, -36.80225, 37.912988),
                 DrawnLine(-36.80225, 37.912988, -42.521063, 32.517407),
                 DrawnLine(-42.521063, 32.517407, -55.525706, 14.633273),
                 DrawnLine(-55.525706, 14.633273, -47.319007, -5.490761),
                 DrawnArc(-47.319007, -5.490761, -35.066306, -12.793245, -46.447141, -17.958403, -12.49809),
                 DrawnLine(-35.066306, -12.793245, -34.792112, -12.723836),
                 DrawnLine(-34.792112, -12.723836, -34.638524, -12.466133),
                 DrawnLine(-34.638524, -12.466133, -19.272201, -21.624305),
                 DrawnLine(-19.272201, -21.624305, -2.235319, -11.596826),
                 DrawnArc(-2.235319, -11.596826, -1.308317, -11.117114, 2.629979, -19.863062, -9.591756),
                 DrawnArc(-1.308317, -11.117114, 19.749896, -1.634611, -1.828469, 18.161713, 29.283447),
                 DrawnArc(19.749896, -1.634611, 20.736394, -0.898655, 18.58083, 0.961587, 2.847272),
                 DrawnArc(20.736394, -0.898655, 21.348836, 0.29443, 18.58083, 0.961587, 2.847272),
                 DrawnArc(21.348836, 0.29443, 21.247773, 1.958769, 18.58083, 0.961587, 2.847272),
                 DrawnLine(21.247773, 1.958769, 15.680076, 16.849457),
                 DrawnArc(15.680076, 16.849457, 9.183637, 34.92142, 8.427835, 24.446088, 10.502562),
                 DrawnLine(9.183637, 34.92142, 7.149252, 38.271952)},
     .reversed = true, .entry = "corner", .tool = 6, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool short-element split-arc step"},
    // gen-010169/inside/short/t6/joint1
    // A neck 1.93 wide between an R10 and an R16.6 arc under a Ø6 tool, a
    // 2.4 side consumed in the recess beyond it: the arcs' paths cross 7.7
    // either side of the neck, and the far crossing, outside the pocket,
    // lay nearer the arcs' ends; the R10 arc was kept with its whole path in
    // the other's wall, and the guard stopped the run (error 2069).
    {.shape = "gen-010169",
     .contour = {DrawnLine(9.389477, -13.303157, -12.917649, -14.600845),
                 DrawnLine(-12.917649, -14.600845, -20.211048, -22.618876),
                 DrawnArc(-20.211048, -22.618876, -21.019978, -23.699091, -14.967408, -27.388621, 7.088457),
                 DrawnLine(-21.019978, -23.699091, -29.685759, -37.915064),
                 DrawnLine(-29.685759, -37.915064, -22.734129, -63.218715),
                 DrawnArc(-22.734129, -63.218715, -22.481302, -64.575652, -30.674944, -65.400282, -8.235033),
                 DrawnLine(-22.481302, -64.575652, -21.947444, -69.880143),
                 DrawnArc(-21.947444, -69.880143, -21.16546, -77.650059, -30.743369, -74.689697, -10.024973),
                 DrawnLine(-21.16546, -77.650059, -19.124831, -78.857004),
                 DrawnArc(-19.124831, -78.857004, 8.841602, -66.95833, -2.518084, -79.073965, -16.608164),
                 DrawnArc(8.841602, -66.95833, 17.756341, -63.931364, 11.912066, -61.360261, 6.384836),
                 DrawnArc(17.756341, -63.931364, 17.939569, -63.466284, 11.912066, -61.360261, 6.384836),
                 DrawnArc(17.939569, -63.466284, 19.56727, -58.899278, 34.220816, -66.69543, -16.598385),
                 DrawnArc(19.56727, -58.899278, 22.077865, -55.379286, 34.220816, -66.69543, -16.598385),
                 DrawnArc(22.077865, -55.379286, 27.247919, -51.632725, 34.220816, -66.69543, -16.598385),
                 DrawnLine(27.247919, -51.632725, 27.359786, -51.467549),
                 DrawnLine(27.359786, -51.467549, 37.49478, -33.932654),
                 DrawnLine(37.49478, -33.932654, 42.589778, -25.117627),
                 DrawnLine(42.589778, -25.117627, 22.157084, -20.4173),
                 DrawnArc(22.157084, -20.4173, 10.632935, -13.604677, 19.467279, -11.813975, -9.014003),
                 DrawnArc(10.632935, -13.604677, 9.389477, -13.303157, 9.516847, -15.492638, 2.193182)},
     .reversed = false, .entry = "short", .tool = 6, .option = "joint1",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool short-element split-arc"},
    // gen-017266/inside/near-corner/plain
    // An R5.8 round and a side either side of an R4.65 arc the offset turns
    // inside out (Ø10), two outside corners 8.7 apart: their paths meet
    // nowhere, and the corner fit went round the far corner from a point
    // 4.6 off the round's path, 0.195 within the near corner (error 2069).
    {.shape = "gen-017266",
     .contour = {DrawnLine(9.307954, 59.602557, 3.915578, 64.994933),
                 DrawnLine(3.915578, 64.994933, -9.761155, 64.994933),
                 DrawnArc(-9.761155, 64.994933, -15.540416, 59.215672, -9.761155, 59.215672, 5.779261),
                 DrawnArc(-15.540416, 59.215672, -15.540416, 50.546781, -13.860443, 54.881227, 4.648626),
                 DrawnLine(-15.540416, 50.546781, -40.485993, 50.546781),
                 DrawnLine(-40.485993, 50.546781, -40.485993, -22.242467),
                 DrawnLine(-40.485993, -22.242467, 65.537493, -22.242467),
                 DrawnArc(65.537493, -22.242467, 87.696248, 23.474892, 52.816214, 12.152157, 36.671803),
                 DrawnArc(87.696248, 23.474892, 65.537493, 46.546781, 52.816214, 12.152157, 36.671803),
                 DrawnLine(65.537493, 46.546781, 61.537493, 50.546781),
                 DrawnArc(61.537493, 50.546781, 61.044689, 50.462256, 35.422723, 201.323693, -153.021757),
                 DrawnArc(61.044689, 50.462256, 9.307954, 50.546781, 35.422723, 201.323693, -153.021757),
                 DrawnLine(9.307954, 50.546781, 9.307954, 59.602557)},
     .reversed = false, .entry = "near-corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet neck-wide-outwards notch short-element split-arc"},
    // gen-002157/inside/mid/there-and-back
    // A pocket of arcs cut there and back, its cut-in point over a 0.9
    // piece of an R14.8 circle drawn in four arcs: the lead fitted for that
    // piece met its path 3.5 from a wall under a radius of 5, and was kept
    // because the cut goes there and back; the cut-in refused it (error
    // 2007). It is entered beside the point instead.
    {.shape = "gen-002157",
     .contour = {DrawnArc(-16.349509, -36.392933, -16.84792, -37.161227, -29.036086, -28.708653, -14.832309),
                 DrawnArc(-16.84792, -37.161227, -13.842478, -44.79327, 21.060861, -26.640814, 39.341514),
                 DrawnArc(-13.842478, -44.79327, -7.773731, -53.404989, 21.060861, -26.640814, 39.341514),
                 DrawnArc(-7.773731, -53.404989, 0.346434, -60.087297, 21.060861, -26.640814, 39.341514),
                 DrawnArc(0.346434, -60.087297, 0.352868, -60.079643, 13.115454, -70.814999, -16.677274),
                 DrawnArc(0.352868, -60.079643, 21.840809, -56.602341, 13.115454, -70.814999, -16.677274),
                 DrawnArc(21.840809, -56.602341, 33.460572, -27.918933, 24.325765, -40.913696, 15.884224),
                 DrawnArc(33.460572, -27.918933, 16.04584, -12.622729, 23.269944, -21.959525, 11.805229),
                 DrawnArc(16.04584, -12.622729, 0.0795, -9.894619, 4.872727, -29.927897, 20.59872),
                 DrawnArc(0.0795, -9.894619, -14.909811, -24.186954, 4.872727, -29.927897, 20.59872),
                 DrawnArc(-14.909811, -24.186954, -14.219932, -29.400741, -29.036086, -28.708653, -14.832309),
                 DrawnArc(-14.219932, -29.400741, -15.136538, -33.885522, -29.036086, -28.708653, -14.832309),
                 DrawnArc(-15.136538, -33.885522, -16.349509, -36.392933, -29.036086, -28.708653, -14.832309)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arcs short-element split-arc starts-mid-element"},
    // gen-014071/outside/mid/there-and-back
    // The same on a boss of arcs: the fitted lead met the first piece of an
    // R15.5 circle drawn in three arcs 4.98 from a wall under a radius of 5
    // (error 2007).
    {.shape = "gen-014071",
     .contour = {DrawnArc(5.84961, 22.770576, 1.729373, 25.876224, -5.424212, 12.09966, 15.523127),
                 DrawnArc(1.729373, 25.876224, -7.543695, 27.477413, -5.424212, 12.09966, 15.523127),
                 DrawnArc(-7.543695, 27.477413, -37.626672, 9.537359, -19.060541, 12.59705, 18.81656),
                 DrawnArc(-37.626672, 9.537359, -32.760384, -20.837013, 9.874241, 1.570495, 48.164381),
                 DrawnArc(-32.760384, -20.837013, -13.326456, -33.131197, -9.742501, -5.958789, 27.407745),
                 DrawnArc(-13.326456, -33.131197, 5.136151, -29.277239, -0.137133, -50.165333, -21.543445),
                 DrawnArc(5.136151, -29.277239, 21.358436, -6.714794, 9.871858, -15.569095, 14.503107),
                 DrawnArc(21.358436, -6.714794, 8.860586, 18.175188, 11.25846, 3.796493, 14.577266),
                 DrawnArc(8.860586, 18.175188, 5.84961, 22.770576, -5.424212, 12.09966, 15.523127)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arcs split-arc starts-mid-element"},
    // gen-017093/outside/short/plain
    // A boss entered beside a 0.1 piece of an R46.5 circle: the lead to the
    // first arc, an R41.1, met its path 4.75 past its end measured round the
    // drawn arc, which the entry took as within the radius; round the path
    // it is farther, and the cut-in refused the way back onto the arc
    // across the wall (error 2007).
    {.shape = "gen-017093",
     .contour = {DrawnArc(36.54542, -3.298575, -15.923735, -0.088836, 8.378788, -33.276731, 41.134523),
                 DrawnArc(-15.923735, -0.088836, -45.683275, -29.295293, -23.294333, -22.343438, 23.4434),
                 DrawnLine(-45.683275, -29.295293, 6.190167, -97.321409),
                 DrawnArc(6.190167, -97.321409, 39.761762, -59.781325, 52.073968, -104.573322, -46.453347),
                 DrawnArc(39.761762, -59.781325, 39.858214, -59.754924, 52.073968, -104.573322, -46.453347),
                 DrawnArc(39.858214, -59.754924, 36.54542, -3.298575, 8.378788, -33.276731, 41.134523)},
     .reversed = true, .entry = "short", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arcs short-element split-arc starts-mid-element"},
    // gen-018653/inside/short/joint0
    // A pocket entered on a 2.4 first side from a cut-in point across it:
    // the lead square to the side kept clear of the walls, and its foot lay
    // 91 past the side's end on its line, from where the way back runs
    // across the pocket; the cut-in refused it (error 2007).
    {.shape = "gen-018653",
     .contour = {DrawnLine(120.211822, 9.955293, 118.235806, 8.593177),
                 DrawnArc(118.235806, 8.593177, 116.010385, 9.002444, 117.327729, 9.910521, -1.6),
                 DrawnLine(116.010385, 9.002444, 104.429737, 25.802443),
                 DrawnLine(104.429737, 25.802443, 90.35207, 30.54691),
                 DrawnLine(90.35207, 30.54691, 83.512793, 32.851901),
                 DrawnArc(83.512793, 32.851901, 79.817761, 35.712108, 85.814499, 39.642283, -7.169878),
                 DrawnLine(79.817761, 35.712108, 63.766666, 60.203184),
                 DrawnLine(63.766666, 60.203184, 34.982098, 37.559383),
                 DrawnLine(34.982098, 37.559383, 32.780047, 35.972978),
                 DrawnLine(32.780047, 35.972978, 7.264193, 19.181121),
                 DrawnArc(7.264193, 19.181121, 1.572428, 10.290106, 14.391315, 8.351192, 12.964692),
                 DrawnArc(1.572428, 10.290106, 0.272904, 1.728504, 9.435403, 4.717198, 9.637618),
                 DrawnArc(0.272904, 1.728504, 0.27601, 1.718999, 9.435403, 4.717198, 9.637618),
                 DrawnLine(0.27601, 1.718999, -0.908212, -6.110335),
                 DrawnArc(-0.908212, -6.110335, -1.036431, -7.357639, 12.097929, -8.077572, 13.154076),
                 DrawnArc(-1.036431, -7.357639, -1.033108, -8.85577, 12.097929, -8.077572, 13.154076),
                 DrawnArc(-1.033108, -8.85577, 0.276168, -30.948026, 58.107499, -16.435784, 59.62439),
                 DrawnLine(0.276168, -30.948026, 2.237201, -36.451168),
                 DrawnLine(2.237201, -36.451168, 28.64592, -73.020359),
                 DrawnLine(28.64592, -73.020359, 52.908934, -67.548913),
                 DrawnLine(52.908934, -67.548913, 91.681164, -62.540945),
                 DrawnLine(91.681164, -62.540945, 100.432804, -42.425906),
                 DrawnLine(100.432804, -42.425906, 104.712367, -32.607059),
                 DrawnLine(104.712367, -32.607059, 118.621585, -16.152365),
                 DrawnLine(118.621585, -16.152365, 129.410431, -3.389091),
                 DrawnLine(129.410431, -3.389091, 120.211822, 9.955293)},
     .reversed = false, .entry = "short", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-023883/inside/short/t8/joint0
    // A pocket entered beside a short element: the lead chosen met the
    // first element's path in a wall, and the cut-in refused it (error
    // 2007).
    {.shape = "gen-023883",
     .contour = {DrawnLine(31.360224, 103.234744, 43.346227, 81.88936),
                 DrawnLine(43.346227, 81.88936, 58.649581, 90.482602),
                 DrawnLine(58.649581, 90.482602, 75.104631, 61.178476),
                 DrawnArc(75.104631, 61.178476, 72.776455, 52.887188, 69.794899, 58.19692, -6.089575),
                 DrawnLine(72.776455, 52.887188, 42.56557, 35.922969),
                 DrawnLine(42.56557, 35.922969, 26.566261, 64.415485),
                 DrawnArc(26.566261, 64.415485, 28.823419, 73.714004, 32.687603, 67.852782, -7.020387),
                 DrawnArc(28.823419, 73.714004, 29.250306, 73.974124, 32.687603, 67.852782, -7.020387),
                 DrawnLine(29.250306, 73.974124, 32.310977, 75.692772),
                 DrawnArc(32.310977, 75.692772, 34.995021, 85.251411, 28.87368, 81.814114, 7.020387),
                 DrawnLine(34.995021, 85.251411, 26.446315, 100.475453),
                 DrawnLine(26.446315, 100.475453, 1.074377, 86.228433),
                 DrawnLine(1.074377, 86.228433, 53.069698, -6.367911),
                 DrawnLine(53.069698, -6.367911, 122.783379, 32.778182),
                 DrawnLine(122.783379, 32.778182, 70.788059, 125.374527),
                 DrawnLine(70.788059, 125.374527, 31.360224, 103.234744)},
     .reversed = false, .entry = "short", .tool = 8, .option = "joint0",
     .mustRefuse = false, .features = "fillet neck-narrow-inwards short-element split-arc"},
    // gen-024770/inside/corner/t16/arc-leads
    // Error 2069 on the last main (inside, cut-in at a corner, arc leads, Ø16); cut whole with the merged changes.
    {.shape = "gen-024770",
     .contour = {DrawnArc(55.585486, 68.910413, 49.081615, 75.414285, 49.081615, 68.910413, 6.503872),
                 DrawnArc(49.081615, 75.414285, 22.637698, 75.414285, 35.859656, 70.507927, 14.102926),
                 DrawnArc(22.637698, 75.414285, 22.637698, 19.285, 145.089628, 47.349642, 125.626826),
                 DrawnLine(22.637698, 19.285, 136.276947, 19.285),
                 DrawnLine(136.276947, 19.285, 136.276947, 64.215791),
                 DrawnArc(136.276947, 64.215791, 125.078454, 75.414285, 125.078454, 64.215791, 11.198494),
                 DrawnLine(125.078454, 75.414285, 87.04822, 75.414285),
                 DrawnLine(87.04822, 75.414285, 87.04822, 59.154605),
                 DrawnLine(87.04822, 59.154605, 103.04822, 59.154605),
                 DrawnLine(103.04822, 59.154605, 103.04822, 37.663659),
                 DrawnLine(103.04822, 37.663659, 39.585486, 37.663659),
                 DrawnLine(39.585486, 37.663659, 39.585486, 58.154605),
                 DrawnLine(39.585486, 58.154605, 40.585486, 59.154605),
                 DrawnLine(40.585486, 59.154605, 55.585486, 59.154605),
                 DrawnLine(55.585486, 59.154605, 55.585486, 68.910413)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool neck-wide-inwards short-element"},
    // gen-025584/outside/short/t6/plain
    // Error 2007 on the last main (outside, entered on a short element, Ø6): the line from the cut-in point met the contour on its extension; cut whole with the merged changes.
    {.shape = "gen-025584",
     .contour = {DrawnArc(50.257083, 20.224105, 47.447484, 29.866356, 31.697336, 20.04655, 18.560597),
                 DrawnArc(47.447484, 29.866356, 37.204305, 37.771365, 31.697336, 20.04655, 18.560597),
                 DrawnLine(37.204305, 37.771365, 19.920753, 44.734527),
                 DrawnLine(19.920753, 44.734527, 6.023692, 30.589948),
                 DrawnArc(6.023692, 30.589948, 3.892678, 27.447251, 13.558949, 23.186552, 10.563634),
                 DrawnArc(3.892678, 27.447251, 3.040213, 22.213645, 13.558949, 23.186552, 10.563634),
                 DrawnLine(3.040213, 22.213645, 4.464097, 6.819101),
                 DrawnLine(4.464097, 6.819101, 5.877127, 3.249636),
                 DrawnLine(5.877127, 3.249636, 9.511731, -1.41763),
                 DrawnLine(9.511731, -1.41763, 15.983166, -9.727727),
                 DrawnLine(15.983166, -9.727727, 25.049705, -4.796817),
                 DrawnLine(25.049705, -4.796817, 23.903055, -2.688454),
                 DrawnArc(23.903055, -2.688454, 24.544197, -0.518445, 25.30863, -1.924021, -1.6),
                 DrawnLine(24.544197, -0.518445, 33.859959, 4.548006),
                 DrawnArc(33.859959, 4.548006, 41.936783, 7.302075, 30.416198, 27.867919, 23.572819),
                 DrawnArc(41.936783, 7.302075, 43.53398, 8.816463, 45.070033, 5.596954, -3.567169),
                 DrawnArc(43.53398, 8.816463, 44.88187, 9.159157, 45.070033, 5.596954, -3.567169),
                 DrawnArc(44.88187, 9.159157, 46.50885, 8.861077, 45.070033, 5.596954, -3.567169),
                 DrawnArc(46.50885, 8.861077, 50.257083, 20.224105, 31.697336, 20.04655, 18.560597)},
     .reversed = true, .entry = "short", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool split-arc starts-mid-element step"},
    // gen-019306/forwards/overrun
    // Error 2016 on the last main (open, the first arc turned inside out, the TO point 83 degrees before the R5.8 arc
    // after it, whose path is an R0.83 circle): entered on that arc's path and run round onto it.
    {.shape = "gen-019306",
     .contour = {DrawnArc(-39.796838, 103.820815, -40.041429, 103.385541, -37.572935, 102.284796, 2.702795),
                 DrawnArc(-40.041429, 103.385541, -46.139324, 97.837422, -40.316317, 97.562534, 5.829492)},
     .reversed = false, .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet neck-narrow-inwards open short-element split-arc"},
    // gen-023860/backwards/t6/plain
    // Error 2016 on the last main (open, Ø6, two pieces of an R2.8 arc turned inside out before a 0.99 last side, the
    // TO point 4.2 past its end): entered past the side's end and run back along its path.
    {.shape = "gen-023860",
     .contour = {DrawnLine(89.559111, 85.107052, 89.559111, 86.095057),
                 DrawnArc(89.559111, 86.095057, 89.559129, 86.105057, 92.392674, 86.095057, -2.833564),
                 DrawnArc(89.559129, 86.105057, 92.392674, 88.92862, 92.392674, 86.095057, -2.833564)},
     .reversed = true, .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "fillet fillet-below-tool neck-narrow-outwards open short-element split-arc starts-mid-element"},
    // gen-020723/forwards/t6/joint0
    // Error 2007 on the last main (open, Ø6, a 2.8 first side and an R3.7 arc closing a notch 4 across, the lead's
    // foot 0.024 in the arc's wall): entered before the side after them, whose head lies in walls all along.
    {.shape = "gen-020723",
     .contour = {DrawnLine(-5.255623, 84.835671, -7.581718, 86.384003),
                 DrawnArc(-7.581718, 86.384003, -9.798142, 83.054219, -6.139035, 83.021144, 3.659256),
                 DrawnLine(-9.798142, 83.054219, -20.485939, 90.168401),
                 DrawnArc(-20.485939, 90.168401, -20.91546, 90.423929, -23.201934, 86.091789, 4.89851),
                 DrawnArc(-20.91546, 90.423929, -26.427026, 89.778818, -23.201934, 86.091789, 4.89851),
                 DrawnArc(-26.427026, 89.778818, -39.945246, 88.892369, -33.022184, 86.835359, 7.222193),
                 DrawnLine(-39.945246, 88.892369, -41.893148, 88.514824),
                 DrawnLine(-41.893148, 88.514824, -52.723072, 84.956959),
                 DrawnArc(-52.723072, 84.956959, -52.846685, 84.916892, -57.838091, 100.526766, -16.388481),
                 DrawnLine(-52.846685, 84.916892, -62.486833, 81.834363),
                 DrawnLine(-62.486833, 81.834363, -74.864739, 66.700524),
                 DrawnLine(-74.864739, 66.700524, -66.636969, 52.960871),
                 DrawnArc(-66.636969, 52.960871, -66.576329, 52.847405, -67.729254, 52.304181, -1.274491),
                 DrawnArc(-66.576329, 52.847405, -57.747357, 34.109013, -47.257904, 50.500501, 19.460461),
                 DrawnArc(-57.747357, 34.109013, -56.11939, 32.643546, -55.188446, 35.314695, 2.828727),
                 DrawnArc(-56.11939, 32.643546, -56.113379, 32.635554, -42.328992, 43.009737, 17.252044),
                 DrawnArc(-56.113379, 32.635554, -37.968849, 26.317758, -42.328992, 43.009737, 17.252044),
                 DrawnLine(-37.968849, 26.317758, -37.77501, 26.295698),
                 DrawnArc(-37.77501, 26.295698, -27.179355, 27.452122, -31.850812, 21.134833, -7.856886)},
     .reversed = false, .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc starts-mid-element step"},
    // gen-019718/backwards/t8/arc-leads
    // Error 2069 on the last main (open, arc leads, Ø8, the R2.2 first arc's path meets the next arc's 0.0003 behind
    // the lead's foot): the first arc is not run round its whole circle from there.
    {.shape = "gen-019718",
     .contour = {DrawnLine(-60.079353, 45.534939, -91.766675, 9.594363),
                 DrawnLine(-91.766675, 9.594363, -91.777642, 9.577859),
                 DrawnLine(-91.777642, 9.577859, -101.278724, -10.068126),
                 DrawnArc(-101.278724, -10.068126, -87.810548, -47.968988, -82.617283, -24.780139, 23.763264),
                 DrawnLine(-87.810548, -47.968988, -62.874922, -75.847566),
                 DrawnArc(-62.874922, -75.847566, -54.365739, -79.149051, -49.526585, -54.060266, 25.551214),
                 DrawnArc(-54.365739, -79.149051, -41.164389, -78.204379, -49.526585, -54.060266, 25.551214),
                 DrawnArc(-41.164389, -78.204379, -34.632419, -74.821488, -49.526585, -54.060266, 25.551214),
                 DrawnLine(-34.632419, -74.821488, -7.147956, -73.822951),
                 DrawnLine(-7.147956, -73.822951, -0.050786, -66.773077),
                 DrawnLine(-0.050786, -66.773077, 4.459576, -62.262718),
                 DrawnArc(4.459576, -62.262718, 11.984629, -61.024051, 6.143669, -49.016645, 13.352701),
                 DrawnArc(11.984629, -61.024051, 17.810021, -55.512093, 6.143669, -49.016645, 13.352701),
                 DrawnArc(17.810021, -55.512093, 19.378132, -47.243622, 6.143669, -49.016645, 13.352701),
                 DrawnArc(19.378132, -47.243622, 19.846413, -46.581517, 17.832693, -45.65394, 2.217086)},
     .reversed = true, .tool = 8, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent open short-element split-arc"},
    // gen-019005/inside/corner/vector-leads
    // A pocket entered at the corner before a notch narrower than the tool:
    // the lead to the side kept after the notch, kept to where the paths
    // either side of the notch cross, stood in the wall of the notch's tip;
    // the cut-in refused it (error 2007).
    {.shape = "gen-019005",
     .contour = {DrawnLine(52.761622, -20.10489, 55.515578, -22.741579),
                 DrawnLine(55.515578, -22.741579, 56.8987, -21.296943),
                 DrawnArc(56.8987, -21.296943, 56.89656, -21.306712, 61.008066, -22.202326, 4.207922),
                 DrawnArc(56.89656, -21.306712, 62.091296, -26.268432, 61.008066, -22.202326, 4.207922),
                 DrawnLine(62.091296, -26.268432, 82.642656, -22.437748),
                 DrawnLine(82.642656, -22.437748, 106.62787, 3.109943),
                 DrawnLine(106.62787, 3.109943, 106.570873, 4.509992),
                 DrawnLine(106.570873, 4.509992, 84.033298, 24.90589),
                 DrawnArc(84.033298, 24.90589, 83.055702, 34.036433, 80.461598, 29.141079, 5.540205),
                 DrawnLine(83.055702, 34.036433, 80.558818, 57.356804),
                 DrawnLine(80.558818, 57.356804, 72.361065, 54.678534),
                 DrawnLine(72.361065, 54.678534, 61.635569, 51.175344),
                 DrawnLine(61.635569, 51.175344, 44.474838, 42.359875),
                 DrawnArc(44.474838, 42.359875, 28.199041, 36.225497, 39.880785, 29.890117, 13.289101),
                 DrawnArc(28.199041, 36.225497, 17.326935, 32.12778, 24.170448, 30.442349, 7.048003),
                 DrawnArc(17.326935, 32.12778, 9.674643, 23.289312, 21.652669, 20.650698, 12.26521),
                 DrawnLine(9.674643, 23.289312, 6.067073, 6.91269),
                 DrawnLine(6.067073, 6.91269, 22.937523, -7.154054),
                 DrawnArc(22.937523, -7.154054, 24.064276, -7.051941, 23.449843, -6.539621, 0.8),
                 DrawnLine(24.064276, -7.051941, 24.320436, -6.744725),
                 DrawnArc(24.320436, -6.744725, 25.44719, -6.642612, 24.93487, -7.257045, -0.8),
                 DrawnArc(25.44719, -6.642612, 29.461818, -9.990047, 24.130051, -12.303394, -5.811997),
                 DrawnArc(29.461818, -9.990047, 34.114052, -12.391871, 37.202404, -0.703356, 12.089636),
                 DrawnLine(34.114052, -12.391871, 45.116441, -15.298934),
                 DrawnLine(45.116441, -15.298934, 51.451826, -18.850866),
                 DrawnLine(51.451826, -18.850866, 52.761622, -20.10489)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-021576/outside/short/t6/plain
    // A boss entered beside a short piece of a small round: the lead through
    // the centre of the first element, a round 57 away, met its path inside
    // the part; the cut-in refused it (error 2007).
    {.shape = "gen-021576",
     .contour = {DrawnLine(-49.036336, 50.689375, -71.415011, 38.792359),
                 DrawnLine(-71.415011, 38.792359, -68.336229, 9.473989),
                 DrawnArc(-68.336229, 9.473989, -61.542826, -4.587881, -45.400499, 11.882516, 23.061846),
                 DrawnArc(-61.542826, -4.587881, -61.181969, -4.933962, -45.400499, 11.882516, 23.061846),
                 DrawnLine(-61.181969, -4.933962, -49.424958, -15.967361),
                 DrawnLine(-49.424958, -15.967361, -21.844086, -10.452174),
                 DrawnLine(-21.844086, -10.452174, -3.009645, 15.255894),
                 DrawnArc(-3.009645, 15.255894, -2.759721, 15.750297, -4.376189, 16.257061, 1.694042),
                 DrawnArc(-2.759721, 15.750297, -2.701548, 16.512705, -4.376189, 16.257061, 1.694042),
                 DrawnArc(-2.701548, 16.512705, -2.839426, 16.9699, -4.376189, 16.257061, 1.694042),
                 DrawnLine(-2.839426, 16.9699, -19.084356, 51.991305),
                 DrawnLine(-19.084356, 51.991305, -48.504109, 50.833231),
                 DrawnArc(-48.504109, 50.833231, -49.036336, 50.689375, -48.455434, 49.59668, 1.237509)},
     .reversed = true, .entry = "short", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "fillet fillet-below-tool short-element split-arc"},
    // gen-022574/inside/mid/t6/arc-leads
    // A pocket whose 0.4 first side goes on tangentially into a round: the
    // lead to the side's path past its end clear of the walls, the lead met
    // the round's path in a wall instead; the cut-in refused it (error 2007).
    {.shape = "gen-022574",
     .contour = {DrawnLine(63.137844, 87.645973, 63.066897, 87.252315),
                 DrawnArc(63.066897, 87.252315, 62.137687, 86.606894, 62.279581, 87.39421, -0.8),
                 DrawnLine(62.137687, 86.606894, 32.302522, 91.983951),
                 DrawnLine(32.302522, 91.983951, -4.451463, 75.858315),
                 DrawnLine(-4.451463, 75.858315, -14.505655, 46.562167),
                 DrawnLine(-14.505655, 46.562167, -17.195282, 38.819137),
                 DrawnLine(-17.195282, 38.819137, -24.06635, 19.273594),
                 DrawnArc(-24.06635, 19.273594, 12.035123, -43.475249, 10.18827, -2.7782, 40.738933),
                 DrawnArc(12.035123, -43.475249, 54.248581, -56.173768, 66.676401, 61.653787, 118.481152),
                 DrawnLine(54.248581, -56.173768, 117.56778, -11.223376),
                 DrawnArc(117.56778, -11.223376, 123.331931, 0.516948, 109.629056, -0.040522, 13.71421),
                 DrawnLine(123.331931, 0.516948, 122.70349, 15.96433),
                 DrawnLine(122.70349, 15.96433, 120.997721, 57.892914),
                 DrawnArc(120.997721, 57.892914, 96.597033, 82.216201, 101.46071, 62.694544, 20.118411),
                 DrawnArc(96.597033, 82.216201, 95.975315, 82.540712, 95.766708, 81.383234, 1.176126),
                 DrawnArc(95.975315, 82.540712, 83.76645, 92.084792, 77.514246, 71.50604, 21.507558),
                 DrawnArc(83.76645, 92.084792, 64.067054, 88.291394, 77.514246, 71.50604, 21.507558),
                 DrawnLine(64.067054, 88.291394, 63.137844, 87.645973)},
     .reversed = false, .entry = "mid", .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-019360/outside/short/there-and-back
    // Error 2069 on the last main (a boss cut there and back, walked backwards): the first pass came down on the contour and left at its end, the way back came down 2.64 inside the part at the refused exit point.
    {.shape = "gen-019360",
     .contour = {DrawnArc(94.04738, 19.690601, 92.584916, 28.415321, 89.962344, 23.490786, 5.57933),
                 DrawnLine(92.584916, 28.415321, 82.976754, 33.532168),
                 DrawnLine(82.976754, 33.532168, 58.1113, 46.751433),
                 DrawnLine(58.1113, 46.751433, 58.09641, 46.748172),
                 DrawnLine(58.09641, 46.748172, 19.481384, -3.933397),
                 DrawnLine(19.481384, -3.933397, 50.688367, -26.918482),
                 DrawnLine(50.688367, -26.918482, 94.04738, 19.690601)},
     .reversed = true, .entry = "short", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "chamfer fillet near-tangent short-element"},
    // gen-022211/inside/short/t6/plain
    // Error 2069 on the last main (a pocket, Ø6): the lead met the first arc's circle 90 degrees before the arc's start, and the walk went round from there into the wall of the short sides that close the contour.
    {.shape = "gen-022211",
     .contour = {DrawnArc(-18.126399, -6.081171, -22.676801, 4.138779, -23.43063, -2.319863, 6.502485),
                 DrawnArc(-22.676801, 4.138779, -22.686573, 4.140901, -19.340414, 19.525524, -15.744314),
                 DrawnArc(-22.686573, 4.140901, -35.060443, 20.399651, -19.340414, 19.525524, -15.744314),
                 DrawnLine(-35.060443, 20.399651, -47.898065, 21.522184),
                 DrawnArc(-47.898065, 21.522184, -51.969622, 20.557763, -48.477753, 14.892703, 6.654777),
                 DrawnLine(-51.969622, 20.557763, -73.328727, 7.392288),
                 DrawnLine(-73.328727, 7.392288, -74.505338, 5.921972),
                 DrawnArc(-74.505338, 5.921972, -80.861671, -12.552994, -48.278586, -13.432305, 32.594948),
                 DrawnLine(-80.861671, -12.552994, -75.74133, -20.294367),
                 DrawnLine(-75.74133, -20.294367, -71.183411, -27.185422),
                 DrawnLine(-71.183411, -27.185422, -59.836584, -36.490122),
                 DrawnLine(-59.836584, -36.490122, -40.786834, -52.104719),
                 DrawnLine(-40.786834, -52.104719, -36.144126, -52.865395),
                 DrawnLine(-36.144126, -52.865395, -27.33572, -49.531544),
                 DrawnLine(-27.33572, -49.531544, -22.750312, -47.796036),
                 DrawnLine(-22.750312, -47.796036, -20.207773, -44.750189),
                 DrawnLine(-20.207773, -44.750189, -16.772963, -26.1054),
                 DrawnLine(-16.772963, -26.1054, -13.846029, -16.923901),
                 DrawnLine(-13.846029, -16.923901, -18.583169, -6.284546),
                 DrawnLine(-18.583169, -6.284546, -18.126399, -6.081171)},
     .reversed = false, .entry = "short", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet short-element split-arc step"},
    // gen-030214/outside/short/t16/plain
    // Error 2069 on the last main (a boss walked backwards, Ø16): the walk closed on the round about two consumed sides of 0.006 and ran it 0.17 past where the cut began, 0.003 into the wall of the arc after them.
    {.shape = "gen-030214",
     .contour = {DrawnLine(13.827294, 1.807937, -4.376653, -20.555221),
                 DrawnArc(-4.376653, -20.555221, 4.020129, -34.588412, 28.451041, -10.441428, 34.350347),
                 DrawnArc(4.020129, -34.588412, 26.89867, -44.756679, 28.451041, -10.441428, 34.350347),
                 DrawnArc(26.89867, -44.756679, 49.396924, -45.341895, 38.546961, -29.703699, 19.03352),
                 DrawnLine(49.396924, -45.341895, 78.493534, -25.154325),
                 DrawnArc(78.493534, -25.154325, 59.631673, -1.853699, -57.507243, -115.962326, 163.530745),
                 DrawnArc(59.631673, -1.853699, 30.265006, 22.017154, -57.507243, -115.962326, 163.530745),
                 DrawnArc(30.265006, 22.017154, 13.822064, 1.817353, 13.64477, 18.753974, -16.93755),
                 DrawnLine(13.822064, 1.817353, 13.826717, 1.813565),
                 DrawnLine(13.826717, 1.813565, 13.827294, 1.807937)},
     .reversed = true, .entry = "short", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet short-element split-arc step"},
    // gen-030187/inside/corner/t12/vector-leads
    // Error 2069 on the last main (a pocket round a wing standing in from its top wall, Ø12): the crossing of the paths of the wing's two sides at its outside corner lay 0.24 in the wall of the R37.5 arc beside it.
    {.shape = "gen-030187",
     .contour = {DrawnArc(18.151744, 75.70243, 14.456505, 79.322096, -9.868804, 50.792886, 37.491819),
                 DrawnLine(14.456505, 79.322096, -3.330099, 79.322096),
                 DrawnLine(-3.330099, 79.322096, -3.330099, 64.908145),
                 DrawnLine(-3.330099, 64.908145, 8.669901, 64.908145),
                 DrawnLine(8.669901, 64.908145, 8.669901, 49.861513),
                 DrawnLine(8.669901, 49.861513, -25.502004, 49.861513),
                 DrawnLine(-25.502004, 49.861513, -25.502004, 64.908145),
                 DrawnLine(-25.502004, 64.908145, -13.502004, 64.908145),
                 DrawnLine(-13.502004, 64.908145, -13.502004, 79.322096),
                 DrawnLine(-13.502004, 79.322096, -48.007628, 79.322096),
                 DrawnLine(-48.007628, 79.322096, -48.007628, 22.263676),
                 DrawnLine(-48.007628, 22.263676, 14.456505, 22.263676),
                 DrawnArc(14.456505, 22.263676, 25.111784, 37.302336, -9.868804, 50.792886, 37.491819),
                 DrawnArc(25.111784, 37.302336, 25.318839, 63.733762, -9.868804, 50.792886, 37.491819),
                 DrawnArc(25.318839, 63.733762, 18.151744, 75.70243, -9.868804, 50.792886, 37.491819)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side neck-narrow-inwards split-arc starts-mid-element"},
    // gen-019426/inside/corner/arc-leads
    // Error 2069 on the last main (a pocket with a narrow neck): the crossing of the paths of two sides at an outside corner lay 1.0 in the wall of the R21.4 arc beside it.
    {.shape = "gen-019426",
     .contour = {DrawnArc(40.463867, 0.228194, 42.974038, -1.034804, 45.455639, 7.023246, 8.431519),
                 DrawnLine(42.974038, -1.034804, 48.602685, -0.470593),
                 DrawnLine(48.602685, -0.470593, 58.32414, 11.416929),
                 DrawnLine(58.32414, 11.416929, 28.043203, 36.180271),
                 DrawnLine(28.043203, 36.180271, -5.810158, -5.21606),
                 DrawnLine(-5.810158, -5.21606, 30.600838, -34.992439),
                 DrawnArc(30.600838, -34.992439, 60.729594, -31.99891, 44.171062, -18.457566, 21.390489),
                 DrawnLine(60.729594, -31.99891, 81.041611, -7.161112),
                 DrawnLine(81.041611, -7.161112, 64.455699, 6.402623),
                 DrawnLine(64.455699, 6.402623, 52.202026, -8.581328),
                 DrawnLine(52.202026, -8.581328, 60.222024, -15.139975),
                 DrawnLine(60.222024, -15.139975, 50.077841, -27.544414),
                 DrawnLine(50.077841, -27.544414, 27.906285, -9.412815),
                 DrawnLine(27.906285, -9.412815, 38.050469, 2.991624),
                 DrawnArc(38.050469, 2.991624, 40.463867, 0.228194, 45.455639, 7.023246, 8.431519)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent neck-narrow-inwards starts-mid-element"},
    // gen-026035/forwards/t6/arc-leads
    // Open, its last arc R2.8 turned inside out under a radius of 3 after an R15.1 arc: on the last main the tool
    // left from the R15.1 arc's path end and 0.5 of the small arc's wall, reached from round the corner between
    // them, was left uncut in a program that looked finished.
    {.shape = "gen-026035",
     .contour = {DrawnArc(32.716764, 62.317551, 30.312961, 62.465719, 31.371404, 60.064245, 2.624382),
                 DrawnLine(30.312961, 62.465719, -6.281905, 46.336646),
                 DrawnLine(-6.281905, 46.336646, -34.330729, 13.265859),
                 DrawnArc(-34.330729, 13.265859, -35.569248, 10.022068, -30.076216, 9.783099, 5.498227),
                 DrawnLine(-35.569248, 10.022068, -37.046014, -23.923341),
                 DrawnArc(-37.046014, -23.923341, -36.257063, -26.302264, -33.526625, -24.076449, 3.522718),
                 DrawnLine(-36.257063, -26.302264, -9.756091, -58.811387),
                 DrawnArc(-9.756091, -58.811387, 7.1651, -80.848643, 3.411169, -66.216027, 15.10647),
                 DrawnArc(7.1651, -80.848643, 7.509271, -81.210442, 9.383539, -79.082893, 2.835374)},
     .reversed = false, .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent open short-element split-arc"},
    // gen-027728/forwards/t6/arc-leads
    // Open: a 3.3 side, then sides of 0.06 and 0.05 turning back at an inside corner under a radius of 3. On the
    // last main the last side was kept, the walk turned onto its path where it crosses the first side's, and 2.0
    // of the first side's wall was left uncut in a program that looked finished.
    {.shape = "gen-027728",
     .contour = {DrawnLine(-1.473773, 107.95524, -4.774316, 107.480158),
                 DrawnLine(-4.774316, 107.480158, -4.808209, 107.434867),
                 DrawnLine(-4.808209, 107.434867, -4.801086, 107.385377)},
     .reversed = false, .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc starts-mid-element step"},
    // gen-028652/forwards/t12/joint0
    // Open, its first arcs of 0.01 (R1.6) and 8.9 (R5.7) both turned inside out under a radius of 6: on the last
    // main the tool came down on the lead through the drawn start and was fed straight to the third element's
    // path, and the first arc's wall was left uncut at both depths in a program that looked finished.
    {.shape = "gen-028652",
     .contour = {DrawnArc(-3.784852, -10.526971, -3.774852, -10.526963, -3.781214, -8.926976, 1.6),
                 DrawnArc(-3.774852, -10.526963, 4.473427, -10.494166, 0.333875, -6.634421, 5.659816),
                 DrawnLine(4.473427, -10.494166, 22.886794, 5.027996),
                 DrawnLine(22.886794, 5.027996, 47.867323, 27.103765),
                 DrawnLine(47.867323, 27.103765, 49.756262, 46.040337),
                 DrawnLine(49.756262, 46.040337, 50.639341, 53.157176),
                 DrawnLine(50.639341, 53.157176, 39.61619, 74.057209),
                 DrawnArc(39.61619, 74.057209, 36.353543, 78.364307, 24.885433, 66.287875, 16.654061),
                 DrawnLine(36.353543, 78.364307, 16.066474, 97.629461),
                 DrawnLine(16.066474, 97.629461, -10.550478, 104.061868),
                 DrawnLine(-10.550478, 104.061868, -40.545, 87.877233),
                 DrawnArc(-40.545, 87.877233, -41.216998, 87.341785, -39.392625, 85.741568, 2.426732),
                 DrawnLine(-41.216998, 87.341785, -53.501326, 73.336676)},
     .reversed = false, .tool = 12, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-035588/outside/mid/t16/there-and-back
    // A boss whose side comes down onto an R10.1 arc bulging into a recess,
    // the outside corner between them gone round at the radius. The way
    // back of the there-and-back cut took the far crossing of the side's
    // line with the arc's circle, 12.4 on past the corner, and was stopped
    // 2.9 into the wall of the side below with error 2069.
    {.shape = "gen-035588",
     .contour = {DrawnArc(6.577798, 101.742001, 22.577798, 101.742001, 14.577798, 95.549596, -10.116614),
                 DrawnLine(22.577798, 101.742001, 22.577798, 84.271426),
                 DrawnLine(22.577798, 84.271426, -13.501806, 84.271426),
                 DrawnLine(-13.501806, 84.271426, -13.501806, 0.387019),
                 DrawnLine(-13.501806, 0.387019, -9.501806, -3.612981),
                 DrawnLine(-9.501806, -3.612981, 71.815541, -3.612981),
                 DrawnLine(71.815541, -3.612981, 71.815541, 84.271426),
                 DrawnLine(71.815541, 84.271426, 45.105447, 84.271426),
                 DrawnLine(45.105447, 84.271426, 45.105447, 101.742001),
                 DrawnLine(45.105447, 101.742001, 61.105447, 101.742001),
                 DrawnLine(61.105447, 101.742001, 61.105447, 138.259205),
                 DrawnLine(61.105447, 138.259205, 21.18468, 138.259205),
                 DrawnArc(21.18468, 138.259205, 6.577798, 123.652323, 21.18468, 123.652323, 14.606882),
                 DrawnLine(6.577798, 123.652323, 6.577798, 101.742001)},
     .reversed = true, .entry = "mid", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet neck-wide-outwards"},
    // gen-034487/forwards/plain
    // Error 2016 on the last main (open, an R0.8 first arc turned inside out, a 1.1 and a 0.14 side, the TO point 5.02
    // past the short side's end at the right-angled corner before an R9.1 arc): entered past that side's end.
    {.shape = "gen-034487",
     .contour = {DrawnArc(43.383336, 62.451445, 42.639657, 63.304054, 42.585192, 62.50591, 0.8),
                 DrawnLine(42.639657, 63.304054, 41.54221, 63.378944),
                 DrawnLine(41.54221, 63.378944, 41.44925, 63.48552),
                 DrawnArc(41.44925, 63.48552, 42.301941, 75.980968, 35.283606, 70.183082, 9.103434),
                 DrawnLine(42.301941, 75.980968, 20.621368, 102.135558),
                 DrawnLine(20.621368, 102.135558, -6.981509, 108.415203),
                 DrawnArc(-6.981509, 108.415203, -15.338833, 107.718416, -10.060738, 94.880108, 13.880938),
                 DrawnArc(-15.338833, 107.718416, -24.802849, 103.827562, -18.378491, 101.656557, 6.781272),
                 DrawnArc(-24.802849, 103.827562, -25.846952, 104.26328, -25.107042, 104.567472, -0.8),
                 DrawnLine(-25.846952, 104.26328, -26.30324, 105.373145),
                 DrawnLine(-26.30324, 105.373145, -48.884508, 96.089517),
                 DrawnLine(-48.884508, 96.089517, -48.899407, 96.077463),
                 DrawnLine(-48.899407, 96.077463, -57.131246, 84.055669),
                 DrawnLine(-57.131246, 84.055669, -67.222682, 69.318116),
                 DrawnLine(-67.222682, 69.318116, -65.227667, 47.734281),
                 DrawnLine(-65.227667, 47.734281, -65.330852, 43.763507),
                 DrawnArc(-65.330852, 43.763507, -68.263422, 23.557896, -42.404952, 30.120508, 26.678237),
                 DrawnLine(-68.263422, 23.557896, -57.346525, -5.739935)},
     .reversed = false, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-033835/backwards/t6/joint0
    // Error 2016 on an earlier main (open, Ø6, an R0.4 first arc turned inside out before a 0.59 last side, the TO
    // point 7 past that side's end; the side's path lies in the arc's wall as far as 0.5 past its end): the tool
    // comes to no wall at its radius, and the contour is named as not cut.
    {.shape = "gen-033835",
     .contour = {DrawnLine(-34.757969, 39.826537, -34.425553, 39.339095),
                 DrawnArc(-34.425553, 39.339095, -34.530655, 38.783259, -34.756022, 39.113728, -0.4)},
     .reversed = true, .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // Open contours whose TO point stands across a wall from the side the tool cuts: no lead from it reaches a foot on
    // the cutting side without passing through the part, so the cut-in is refused (error 2007, the lead's foot named
    // in the wall) before the tool comes down, and the wall the tool could reach from elsewhere stays uncut.
    // gen-027109/forwards/arc-leads: a 0.01 piece of an R39.8 arc before a side that turns back 155 degrees; the TO
    // point beside the arc lies 9 to the right of that side, the cutting side being the 25-degree wedge on its left.
    {.shape = "gen-027109",
     .contour = {DrawnArc(12.827473, 83.018671, 12.820259, 83.025596, -14.716397, 54.331544, 39.769537),
                 DrawnLine(12.820259, 83.025596, 24.950523, 51.476457)},
     .reversed = false, .tool = 10, .option = "arc-leads",
     .mustRefuse = true, .features = "open segment short-element split-arc"},
    // gen-031248/forwards/t8/arc-leads: two pieces of an R0.87 circle a radius of 4 turns inside out, then an S of
    // an R12.7 arc turning right and an R18.7 arc turning left; the TO point stands inside the R12.7 arc's circle,
    // within its sweep, on the side away from the cut, and on the outer side of the R18.7 arc.
    {.shape = "gen-031248",
     .contour = {DrawnArc(-6.282625, -12.014007, -6.504658, -12.544559, -5.639711, -12.594798, 0.866404),
                 DrawnArc(-6.504658, -12.544559, -6.214595, -13.242999, -5.639711, -12.594798, 0.866404),
                 DrawnArc(-6.214595, -13.242999, 11.068256, -28.571025, -1.067719, -24.84723, -12.694429),
                 DrawnArc(11.068256, -28.571025, 36.647273, -51.256856, 28.819749, -34.319141, 18.658948)},
     .reversed = false, .tool = 8, .option = "arc-leads",
     .mustRefuse = true, .features = "arc-side chamfer collinear-split fillet fillet-below-tool open short-element split-arc"},
    // gen-039694/forwards/plain: a notch 4.8 wide between the first side and the third (the second its 4.8 end),
    // opening past the first side's start; the TO point, 10 square to the first side from its start, lies below the
    // third side and left of the fourth, outside both: every straight lead to a foot on the cutting side (the short
    // stretch of the third side's path clear of the first's wall, the fourth's, the fifth's) crosses a wall.
    {.shape = "gen-039694",
     .contour = {DrawnLine(-36.718032, 91.37081, -57.93977, 95.883126),
                 DrawnLine(-57.93977, 95.883126, -58.943289, 91.163508),
                 DrawnLine(-58.943289, 91.163508, -30.450632, 85.105197),
                 DrawnLine(-30.450632, 85.105197, -37.174515, 53.482305),
                 DrawnLine(-37.174515, 53.482305, 17.056687, 41.951283)},
     .reversed = false, .tool = 10, .option = "plain",
     .mustRefuse = true, .features = "fillet neck-narrow-outwards notch open split-arc"},
    // gen-031700/inside/corner/t8/plain
    // Error 2069 on the last main (a pocket, Ø8, entered at the outside corner behind two consumed sides of
    // 0.06 before an R15.7 arc): the walk closed on the R4 round the two-axis check bridged that corner with, and
    // the way out ran round it past where the cut began towards the exit lead's crossing 300 degrees on, 0.011
    // into the arc's wall.
    {.shape = "gen-031700",
     .contour = {DrawnLine(90.804645, 21.088419, 90.783957, 21.141069),
                 DrawnLine(90.783957, 21.141069, 90.728953, 21.16504),
                 DrawnArc(90.728953, 21.16504, 98.013678, 37.880833, 82.684203, 34.616167, 15.673252),
                 DrawnArc(98.013678, 37.880833, 96.23716, 44.481705, 92.992636, 40.068997, 5.477127),
                 DrawnLine(96.23716, 44.481705, 48.834375, 79.335467),
                 DrawnLine(48.834375, 79.335467, 18.720405, 53.412439),
                 DrawnLine(18.720405, 53.412439, 19.648797, 41.288182),
                 DrawnLine(19.648797, 41.288182, 20.247045, 41.333992),
                 DrawnArc(20.247045, 41.333992, 20.676418, 40.965699, 20.277585, 40.935159, -0.4),
                 DrawnLine(20.676418, 40.965699, 22.834197, 12.786366),
                 DrawnArc(22.834197, 12.786366, 50.299933, -7.512125, 71.565254, 49.992908, 61.311033),
                 DrawnLine(50.299933, -7.512125, 66.462542, -1.759852),
                 DrawnLine(66.462542, -1.759852, 83.156833, 3.539473),
                 DrawnLine(83.156833, 3.539473, 90.804645, 21.088419)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element step"},
    // gen-032915/inside/corner/joint0
    // Error 2069 on the last main (a pocket, Ø10, depth passes): the 4.1 side between the last side's inside
    // corner and an R2.4 bump was kept, its path running backwards between theirs, and the closing joint took
    // the last side's path to its crossing with that side's, 0.58 into the bump's wall.
    {.shape = "gen-032915",
     .contour = {DrawnLine(7.541032, 32.55901, 6.4269, 36.539461),
                 DrawnArc(6.4269, 36.539461, 3.219033, 38.8608, 5.645873, 38.837309, -2.426954),
                 DrawnLine(3.219033, 38.8608, 3.160409, 38.779787),
                 DrawnLine(3.160409, 38.779787, -6.327745, 45.64579),
                 DrawnLine(-6.327745, 45.64579, -46.55776, 55.300791),
                 DrawnArc(-46.55776, 55.300791, -48.614037, 55.190515, -47.400531, 51.789171, 3.611334),
                 DrawnLine(-48.614037, 55.190515, -65.024267, 49.335798),
                 DrawnLine(-65.024267, 49.335798, -95.843465, 38.559014),
                 DrawnLine(-95.843465, 38.559014, -103.783191, 34.35224),
                 DrawnArc(-103.783191, 34.35224, -115.08239, 28.354733, -117.867067, 47.243518, -19.092947),
                 DrawnLine(-115.08239, 28.354733, -99.974892, -5.696086),
                 DrawnLine(-99.974892, -5.696086, -98.248802, -17.118027),
                 DrawnLine(-98.248802, -17.118027, -95.040169, -38.359718),
                 DrawnLine(-95.040169, -38.359718, -93.164634, -40.222555),
                 DrawnLine(-93.164634, -40.222555, -72.259436, -43.235244),
                 DrawnArc(-72.259436, -43.235244, -72.148239, -43.249282, -71.80383, -40.073769, 3.194135),
                 DrawnLine(-72.148239, -43.249282, -36.771344, -47.086184),
                 DrawnArc(-36.771344, -47.086184, -25.865443, -29.911982, -25.775298, -42.01904, -12.107393),
                 DrawnLine(-25.865443, -29.911982, -19.447038, -19.804519),
                 DrawnArc(-19.447038, -19.804519, -19.28422, -19.56469, -15.454252, -22.340004, -4.729802),
                 DrawnArc(-19.28422, -19.56469, -7.642049, -3.498346, -7.398362, -15.92624, -12.430283),
                 DrawnLine(-7.642049, -3.498346, 7.541032, 32.55901)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element step"},
    // gen-032065/inside/corner/t16/joint1
    // A pocket, an R10.1 circle drawn as six arcs (one of 0.01), Ø16: the TO point stands past the centre, so
    // the lead meets the path where the second arc meets the third and the walk wraps round, ending on the
    // second arc. On the last main the way out took that arc for the sixth (their paths are one circle), said
    // "逃げ点への逃げ線が輪郭と交わりません…終点で逃げます" and left 13.9 of the second arc's wall uncut at both
    // depths in a program that looked finished.
    {.shape = "gen-032065",
     .contour = {DrawnArc(-5.682503, -23.422157, -15.714472, -13.284994, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-15.714472, -13.284994, -25.851635, -23.316963, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-25.851635, -23.316963, -15.829666, -33.454069, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-15.829666, -33.454069, -15.819666, -33.454126, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-15.819666, -33.454126, -7.820184, -29.578284, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-7.820184, -29.578284, -5.682503, -23.422157, -15.767069, -23.36956, 10.084703)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "joint1",
     .mustRefuse = false, .features = "short-element split-arc"},
    // gen-032065/inside/corner/t16/overrun
    // The same with an overrun: after the wrapped walk's last arc the run on goes along the first cut.
    {.shape = "gen-032065",
     .contour = {DrawnArc(-5.682503, -23.422157, -15.714472, -13.284994, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-15.714472, -13.284994, -25.851635, -23.316963, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-25.851635, -23.316963, -15.829666, -33.454069, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-15.829666, -33.454069, -15.819666, -33.454126, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-15.819666, -33.454126, -7.820184, -29.578284, -15.767069, -23.36956, 10.084703),
                 DrawnArc(-7.820184, -29.578284, -5.682503, -23.422157, -15.767069, -23.36956, 10.084703)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "overrun",
     .mustRefuse = false, .features = "short-element split-arc"},
    // gen-040201/forwards/t8/arc-leads
    // An open contour of one R2.5 arc, 1.6 long, cut on its inside with a radius of 4: the offset leaves nothing
    // of it (the tool touches only its ends) and the contour is not cut. On the last main the "ROUT" escape arc
    // still ran, from where the tool stood at the program's start (X0 Y0, above the part), and the wall guard
    // stopped the run there with error 2069 naming that place.
    {.shape = "gen-040201",
     .contour = {DrawnArc(0.413871, 3.544131, 0.521017, 5.145469, -1.931125, 4.505288, 2.53433)},
     .reversed = false, .tool = 8, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent open short-element split-arc"},
    // gen-033700/inside/mid/t6/there-and-back
    // A pocket whose first two sides (0.57 and 0.6) the offset of 3 consumes, the outside corner after them
    // bridged by the two-axis check's R0.0001 arc: the cut-in's lead was aimed at the R11.1 arc after the bridge,
    // but the walk began on the consumed first side's path, whose extension the lead met; the cut-in was refused
    // with error 2007 and the pocket left uncut.
    {.shape = "gen-033700",
     .contour = {DrawnLine(5.278349, -32.609154, 5.642056, -33.042418),
                 DrawnLine(5.642056, -33.042418, 6.239784, -33.094585),
                 DrawnArc(6.239784, -33.094585, 4.943913, -47.942442, 13.770235, -41.232296, 11.087381),
                 DrawnArc(4.943913, -47.942442, 5.487272, -50.49937, 9.401155, -48.331455, 4.474186),
                 DrawnArc(5.487272, -50.49937, 11.309997, -61.011528, 5.960483, -57.105951, -6.623506),
                 DrawnArc(11.309997, -61.011528, 24.248925, -71.136232, 29.720331, -50.813972, 21.045915),
                 DrawnArc(24.248925, -71.136232, 56.957245, -79.942364, 44.780299, -60.024011, 23.345638),
                 DrawnLine(56.957245, -79.942364, 72.756443, -63.033629),
                 DrawnArc(72.756443, -63.033629, 76.864502, -53.262488, 76.955285, -59.049797, -5.788021),
                 DrawnLine(76.864502, -53.262488, 86.869156, -29.466118),
                 DrawnArc(86.869156, -29.466118, 83.74922, -2.14119, 93.825993, -14.831213, -16.204259),
                 DrawnLine(83.74922, -2.14119, 56.976485, 13.817739),
                 DrawnArc(56.976485, 13.817739, 52.589161, 14.458127, 54.009588, 8.840466, 5.794456),
                 DrawnLine(52.589161, 14.458127, 18.97848, 5.959654),
                 DrawnArc(18.97848, 5.959654, 17.492958, 4.662459, 19.512052, 3.849427, 2.17664),
                 DrawnLine(17.492958, 4.662459, 6.051406, -23.751615),
                 DrawnLine(6.051406, -23.751615, 5.278349, -32.609154)},
     .reversed = false, .entry = "mid", .tool = 6, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool short-element step"},
    // gen-030236/inside/corner/plain
    // A pocket entered at the corner before two short steps the offset
    // consumes: the lead through the centre of the R41.2 arc kept after
    // them met its path 4.2 from the corner under a radius of 5; the cut-in
    // refused it (error 2007).
    {.shape = "gen-030236",
     .contour = {DrawnLine(-15.002441, 69.449671, -14.055503, 70.186765),
                 DrawnLine(-14.055503, 70.186765, -13.915606, 71.309453),
                 DrawnArc(-13.915606, 71.309453, -42.374191, 107.869261, -55.019728, 68.669673, 41.1888),
                 DrawnArc(-42.374191, 107.869261, -46.062875, 108.607009, -44.661381, 106.023924, 2.938793),
                 DrawnArc(-46.062875, 108.607009, -46.071656, 108.602225, -44.661381, 106.023924, 2.938793),
                 DrawnLine(-46.071656, 108.602225, -107.342721, 75.088271),
                 DrawnArc(-107.342721, 75.088271, -110.302373, 63.74715, -103.478174, 68.023008, 8.053115),
                 DrawnLine(-110.302373, 63.74715, -90.745774, 32.535139),
                 DrawnLine(-90.745774, 32.535139, -90.777418, 32.397304),
                 DrawnLine(-90.777418, 32.397304, -91.116378, 32.184921),
                 DrawnLine(-91.116378, 32.184921, -63.232119, -12.317896),
                 DrawnArc(-63.232119, -12.317896, -51.179366, 22.447295, -14.553082, -9.722561, -48.748173),
                 DrawnArc(-51.179366, 22.447295, -29.954243, 36.528802, -14.553082, -9.722561, -48.748173),
                 DrawnArc(-29.954243, 36.528802, 0.291866, 36.710314, -14.553082, -9.722561, -48.748173),
                 DrawnArc(0.291866, 36.710314, 1.718294, 47.968664, -4.600969, 43.049773, 8.008032),
                 DrawnLine(1.718294, 47.968664, -15.002441, 69.449671)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-017233/inside/near-corner/t12/joint0-overrun
    // A pocket whose first side and the side across a consumed 7.1 notch
    // are collinear to 4e-8: their paths crossed 3 past the first side's
    // end, 4.9 from an arc's wall under a radius of 6, and the lead kept off
    // that "corner" came down there (error 2007).
    {.shape = "gen-017233",
     .contour = {DrawnLine(-65.177263, -82.410626, -52.841817, -90.606486),
                 DrawnArc(-52.841817, -90.606486, -39.154279, -87.846763, -47.37791, -82.382855, 9.873317),
                 DrawnLine(-39.154279, -87.846763, -17.603453, -55.410992),
                 DrawnArc(-17.603453, -55.410992, -18.865935, -49.149396, -21.365492, -52.911436, 4.516716),
                 DrawnLine(-18.865935, -49.149396, -70.930997, -14.556566),
                 DrawnLine(-70.930997, -14.556566, -100.445287, -58.978006),
                 DrawnLine(-100.445287, -58.978006, -71.103226, -78.473324),
                 DrawnLine(-71.103226, -78.473324, -80.944199, -93.2848),
                 DrawnLine(-80.944199, -93.2848, -75.018236, -97.222102),
                 DrawnLine(-75.018236, -97.222102, -65.177263, -82.410626)},
     .reversed = false, .entry = "near-corner", .tool = 12, .option = "joint0-overrun",
     .mustRefuse = false, .features = "fillet fillet-below-tool neck-narrow-outwards notch"},
    // gen-030516/outside/short/t16/arc-leads
    // Kept beside gen-017233: a boss whose first side is split in two,
    // turning by 1e-8, entered beside a 0.01 piece of an R12.7 hollow with
    // lead arcs. Where the split made no corner either, the way out stayed
    // at the TO point near the hollow's centre and its lead arc ran 0.041
    // into the wall (error 2069).
    {.shape = "gen-030516",
     .contour = {DrawnLine(83.292528, -47.378251, 84.896623, -43.963618),
                 DrawnLine(84.896623, -43.963618, 78.366279, -21.280293),
                 DrawnArc(78.366279, -21.280293, 60.049799, -11.713683, 30.035142, -91.498439, 85.243691),
                 DrawnLine(60.049799, -11.713683, 60.975706, -9.940918),
                 DrawnLine(60.975706, -9.940918, 56.59279, -7.651742),
                 DrawnArc(56.59279, -7.651742, 50.560044, -7.216361, 53.074565, -14.387827, 7.599523),
                 DrawnLine(50.560044, -7.216361, 34.887032, -12.711766),
                 DrawnLine(34.887032, -12.711766, 27.789384, -23.130997),
                 DrawnArc(27.789384, -23.130997, 27.609794, -23.404538, 35.72375, -28.535939, 9.600394),
                 DrawnLine(27.609794, -23.404538, 21.192111, -33.552409),
                 DrawnArc(21.192111, -33.552409, 21.201719, -33.555181, 17.689647, -45.709483, -12.65155),
                 DrawnArc(21.201719, -33.555181, 26.007539, -55.24229, 17.689647, -45.709483, -12.65155),
                 DrawnLine(26.007539, -55.24229, 27.021408, -56.822322),
                 DrawnArc(27.021408, -56.822322, 45.603174, -70.897376, 30.110555, -72.047329, -15.535239),
                 DrawnLine(45.603174, -70.897376, 64.881712, -64.768203),
                 DrawnLine(64.881712, -64.768203, 72.234859, -62.196242),
                 DrawnArc(72.234859, -62.196242, 79.34511, -55.78111, 68.151757, -50.522799, 12.366931),
                 DrawnLine(79.34511, -55.78111, 83.292528, -47.378251)},
     .reversed = true, .entry = "short", .tool = 16, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-036979/inside/short/plain
    // A pocket entered beside a 0.006 side 40 across the centre of its
    // first, R52 arc: the TO point mirrored onto the arc's side met the
    // arc's path 10 degrees past its end, the way back round the circle
    // through the part (error 2007).
    {.shape = "gen-036979",
     .contour = {DrawnArc(11.898585, -48.315291, 16.357831, -22.118473, -35.777771, -26.72184, 52.338437),
                 DrawnLine(16.357831, -22.118473, 15.24783, -9.966014),
                 DrawnLine(15.24783, -9.966014, 14.251976, -10.056975),
                 DrawnLine(14.251976, -10.056975, 11.93066, 15.357142),
                 DrawnLine(11.93066, 15.357142, -35.351574, 36.815574),
                 DrawnLine(-35.351574, 36.815574, -63.781296, 35.450584),
                 DrawnLine(-63.781296, 35.450584, -72.521567, 29.651737),
                 DrawnLine(-72.521567, 29.651737, -89.60826, -5.973908),
                 DrawnLine(-89.60826, -5.973908, -83.476836, -31.773232),
                 DrawnLine(-83.476836, -31.773232, -83.479803, -31.778048),
                 DrawnLine(-83.479803, -31.778048, -83.48564, -31.779436),
                 DrawnArc(-83.48564, -31.779436, -79.633975, -47.98617, -73.511999, -37.970174, 11.738772),
                 DrawnLine(-79.633975, -47.98617, -57.721258, -71.776324),
                 DrawnArc(-57.721258, -71.776324, -54.798724, -72.817488, -55.270264, -69.518755, 3.332266),
                 DrawnLine(-54.798724, -72.817488, -43.505724, -71.2032),
                 DrawnLine(-43.505724, -71.2032, -30.446942, -69.347132),
                 DrawnArc(-30.446942, -69.347132, -28.560923, -68.98737, -33.303957, -49.245968, 20.303185),
                 DrawnArc(-28.560923, -68.98737, -26.619901, -68.417371, -33.303957, -49.245968, 20.303185),
                 DrawnArc(-26.619901, -68.417371, -25.309698, -67.909064, -33.303957, -49.245968, 20.303185),
                 DrawnLine(-25.309698, -67.909064, 7.550476, -53.833546),
                 DrawnLine(7.550476, -53.833546, 11.898585, -48.315291)},
     .reversed = false, .entry = "short", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-023278/outside/short/t16/arc-leads
    // A boss entered 1.1 from the centre of an R9.3 hollow under a radius
    // of 8 (the hollow's path a circle of 1.3 clear of every wall), the
    // first element a 0.1 side 100 away: the lead square to that side ran
    // across the part (error 2007).
    {.shape = "gen-023278",
     .contour = {DrawnArc(22.508919, 54.775351, 20.241652, 57.840546, 11.817831, 49.23848, 12.039781),
                 DrawnArc(20.241652, 57.840546, 17.924937, 59.614393, 11.817831, 49.23848, 12.039781),
                 DrawnArc(17.924937, 59.614393, 15.163041, 60.8042, 11.817831, 49.23848, 12.039781),
                 DrawnArc(15.163041, 60.8042, 15.007348, 60.950287, 16.184695, 62.049038, -1.610404),
                 DrawnLine(15.007348, 60.950287, -11.587607, 89.447642),
                 DrawnLine(-11.587607, 89.447642, -34.134594, 83.542626),
                 DrawnArc(-34.134594, 83.542626, -35.916117, 82.764739, -32.516425, 77.407708, 6.344737),
                 DrawnLine(-35.916117, 82.764739, -50.851075, 73.286681),
                 DrawnLine(-50.851075, 73.286681, -56.618194, 67.935751),
                 DrawnLine(-56.618194, 67.935751, -72.299227, 46.888609),
                 DrawnArc(-72.299227, 46.888609, -69.319014, 30.654812, -74.951518, 38.011246, -9.265108),
                 DrawnArc(-69.319014, 30.654812, -69.326957, 30.648737, -74.951518, 38.011246, -9.265108),
                 DrawnLine(-69.326957, 30.648737, -65.689817, 10.776149),
                 DrawnArc(-65.689817, 10.776149, -54.111313, -5.472966, -54.342657, 6.611946, 12.087126),
                 DrawnLine(-54.111313, -5.472966, -31.402551, -10.458117),
                 DrawnArc(-31.402551, -10.458117, -30.482605, -10.750863, -32.529266, -15.590619, -5.254717),
                 DrawnArc(-30.482605, -10.750863, -29.941072, -11.017511, -32.529266, -15.590619, -5.254717),
                 DrawnLine(-29.941072, -11.017511, -7.825539, -23.534007),
                 DrawnLine(-7.825539, -23.534007, 17.217391, 4.094539),
                 DrawnArc(17.217391, 4.094539, 23.414068, 18.473899, 45.108089, 0.600138, -28.108751),
                 DrawnLine(23.414068, 18.473899, 40.473171, 39.90251),
                 DrawnLine(40.473171, 39.90251, 22.445478, 54.698051),
                 DrawnLine(22.445478, 54.698051, 22.508919, 54.775351)},
     .reversed = true, .entry = "short", .tool = 16, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element split-arc step"},
    // gen-035211/inside/short/z-repeat
    // A pocket entered 2.25 from the centre of an R7.7 hollow drawn in three
    // pieces, across the centre from them under a radius of 5: entered on
    // the middle piece by the lead through the centre, the closing cut aimed
    // its lead out at the TO point's side of the path's circle and went on
    // round past where the cut began, 0.17 into the wall of the side after
    // the hollow (error 2069).
    {.shape = "gen-035211",
     .contour = {DrawnLine(-53.963966, 23.866855, -113.37903, 55.453218),
                 DrawnLine(-113.37903, 55.453218, -149.174897, -11.880072),
                 DrawnLine(-149.174897, -11.880072, -126.494988, -23.937214),
                 DrawnArc(-126.494988, -23.937214, -122.148801, -15.761883, -122.736161, -20.69256, -4.965538),
                 DrawnArc(-122.148801, -15.761883, -123.92622, -9.949623, -125.943641, -13.744462, 4.297766),
                 DrawnArc(-123.92622, -9.949623, -129.61848, -6.923492, -124.685011, -4.510198, -5.492094),
                 DrawnLine(-129.61848, -6.923492, -113.415281, 23.555297),
                 DrawnLine(-113.415281, 23.555297, -89.324717, 10.748219),
                 DrawnLine(-89.324717, 10.748219, -105.527915, -19.730569),
                 DrawnLine(-105.527915, -19.730569, -115.015014, -14.687017),
                 DrawnArc(-115.015014, -14.687017, -120.261514, -16.851527, -114.890336, -22.429901, 7.743888),
                 DrawnArc(-120.261514, -16.851527, -122.578741, -21.504569, -114.890336, -22.429901, 7.743888),
                 DrawnArc(-122.578741, -21.504569, -121.378622, -26.657187, -114.890336, -22.429901, 7.743888),
                 DrawnLine(-121.378622, -26.657187, -89.759833, -43.466435),
                 DrawnLine(-89.759833, -43.466435, -53.963966, 23.866855)},
     .reversed = false, .entry = "short", .tool = 10, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side fillet-below-tool neck-narrow-inwards split-arc"},
    // gen-038035/inside/corner/t12/there-and-back
    // A pocket entered at the joint before an R30.2 first arc, Ø12; before the arc an R1.43 round the offset
    // consumes between two outside corners, the first of which stands 0.02 into the arc's path 3 degrees
    // before the arc. The TO point's foot lay 7 degrees before the arc, clear, but the way round onto the arc
    // met that corner's wall, so the point was mirrored across the centre, and the tool went round the whole
    // circle from there into the same wall: error 2069 with 114 of wall uncut, every option of this entry.
    {.shape = "gen-038035",
     .contour = {DrawnArc(81.613114, 19.45987, 73.249315, 40.717353, 51.444954, 19.864265, 30.17087),
                 DrawnLine(73.249315, 40.717353, 73.25862, 40.721014),
                 DrawnLine(73.25862, 40.721014, 65.318108, 60.902669),
                 DrawnLine(65.318108, 60.902669, 42.282277, 66.904275),
                 DrawnLine(42.282277, 66.904275, 30.175129, 70.058593),
                 DrawnArc(30.175129, 70.058593, -1.927259, 44.080042, 27.213798, 40.893825, 29.314726),
                 DrawnArc(-1.927259, 44.080042, -6.034435, 36.547475, 5.144575, 35.338069, 11.244239),
                 DrawnLine(-6.034435, 36.547475, -6.782976, 29.628414),
                 DrawnArc(-6.782976, 29.628414, -9.297529, 7.086765, 1.763538, 17.263963, 15.03072),
                 DrawnArc(-9.297529, 7.086765, -9.229575, 7.013401, 1.763538, 17.263963, 15.03072),
                 DrawnArc(-9.229575, 7.013401, -9.100094, 3.892417, 1.33906, 5.888687, 10.628312),
                 DrawnArc(-9.100094, 3.892417, -6.795723, -0.951367, 1.33906, 5.888687, 10.628312),
                 DrawnLine(-6.795723, -0.951367, 6.967586, -17.319882),
                 DrawnLine(6.967586, -17.319882, 63.336676, -16.853571),
                 DrawnArc(63.336676, -16.853571, 81.552067, 18.280702, 63.954968, 5.114903, 21.977173),
                 DrawnArc(81.552067, 18.280702, 81.613114, 19.45987, 80.285321, 18.937447, 1.42687)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-038035/inside/corner/t12/plain
    // The same cut once.
    {.shape = "gen-038035",
     .contour = {DrawnArc(81.613114, 19.45987, 73.249315, 40.717353, 51.444954, 19.864265, 30.17087),
                 DrawnLine(73.249315, 40.717353, 73.25862, 40.721014),
                 DrawnLine(73.25862, 40.721014, 65.318108, 60.902669),
                 DrawnLine(65.318108, 60.902669, 42.282277, 66.904275),
                 DrawnLine(42.282277, 66.904275, 30.175129, 70.058593),
                 DrawnArc(30.175129, 70.058593, -1.927259, 44.080042, 27.213798, 40.893825, 29.314726),
                 DrawnArc(-1.927259, 44.080042, -6.034435, 36.547475, 5.144575, 35.338069, 11.244239),
                 DrawnLine(-6.034435, 36.547475, -6.782976, 29.628414),
                 DrawnArc(-6.782976, 29.628414, -9.297529, 7.086765, 1.763538, 17.263963, 15.03072),
                 DrawnArc(-9.297529, 7.086765, -9.229575, 7.013401, 1.763538, 17.263963, 15.03072),
                 DrawnArc(-9.229575, 7.013401, -9.100094, 3.892417, 1.33906, 5.888687, 10.628312),
                 DrawnArc(-9.100094, 3.892417, -6.795723, -0.951367, 1.33906, 5.888687, 10.628312),
                 DrawnLine(-6.795723, -0.951367, 6.967586, -17.319882),
                 DrawnLine(6.967586, -17.319882, 63.336676, -16.853571),
                 DrawnArc(63.336676, -16.853571, 81.552067, 18.280702, 63.954968, 5.114903, 21.977173),
                 DrawnArc(81.552067, 18.280702, 81.613114, 19.45987, 80.285321, 18.937447, 1.42687)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-026336/outside/mid/plain
    // A boss walked backwards: a 5.6 side between an R4.89 arc (across an
    // R1.3 round) and a 2.0 step at an inside corner, under a radius of 5.
    // The marking took the step's line's path as where the tool leaves the
    // side, 5.0 from the step, and consumed the side; the tool keeps clear
    // of the step's far end from 4.0 along, and the arc's path meets the
    // side's 4.05 along: the join across the consumed run found no way and
    // stopped with error 2009, 0.05 of the side's wall uncut.
    {.shape = "gen-026336",
     .contour = {DrawnArc(5.174129, -19.414605, 9.502981, -29.772925, -4.073087, -29.362812, -13.582261),
                 DrawnLine(9.502981, -29.772925, 11.348319, -29.001739),
                 DrawnLine(11.348319, -29.001739, 13.507961, -34.16945),
                 DrawnArc(13.507961, -34.16945, 13.678429, -34.463762, 14.726342, -33.660275, 1.320497),
                 DrawnArc(13.678429, -34.463762, 19.147421, -41.596456, 17.939393, -36.85969, 4.888383),
                 DrawnLine(19.147421, -41.596456, 35.971008, -38.227446),
                 DrawnArc(35.971008, -38.227446, 36.912532, -38.014258, 32.184512, -19.319091, 19.283761),
                 DrawnLine(36.912532, -38.014258, 47.742896, -35.275252),
                 DrawnArc(47.742896, -35.275252, 53.608353, -31.261188, 45.218757, -25.294501, 10.294983),
                 DrawnLine(53.608353, -31.261188, 60.986863, -20.886469),
                 DrawnArc(60.986863, -20.886469, 62.325601, -12.789421, 53.367396, -15.467498, 9.349948),
                 DrawnArc(62.325601, -12.789421, 60.363517, -6.226224, 63.574908, -8.841054, -4.1413),
                 DrawnLine(60.363517, -6.226224, 58.770362, -0.909663),
                 DrawnLine(58.770362, -0.909663, 54.712918, 5.951173),
                 DrawnArc(54.712918, 5.951173, 46.700967, 10.254541, 47.148372, 1.477561, 8.788376),
                 DrawnLine(46.700967, 10.254541, 36.669219, 9.743174),
                 DrawnLine(36.669219, 9.743174, 22.56636, 4.591094),
                 DrawnLine(22.56636, 4.591094, 16.84254, 1.385692),
                 DrawnArc(16.84254, 1.385692, 12.938226, -1.712187, 15.734252, -1.226791, 2.837846),
                 DrawnLine(12.938226, -1.712187, 5.174129, -19.414605)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element step"},
    // gen-037759/backwards/t16/joint0
    // An open contour walked backwards whose last three elements (two arcs
    // of one R5.52 circle and an R6 piece of 0.17) the offset turns inside
    // out under a radius of 8: round the corner before them the tool was
    // held back by the R5.52 arcs' far joint, and 0.124 of the R6 piece's
    // wall was left uncut at both depths in a program that looked finished.
    {.shape = "gen-037759",
     .contour = {DrawnArc(-69.526842, -88.746704, -69.393028, -88.843905, -72.986149, -93.649756, -6.00056),
                 DrawnArc(-69.393028, -88.843905, -63.420862, -89.927922, -67.230413, -93.922635, -5.52),
                 DrawnArc(-63.420862, -89.927922, -61.747359, -94.560231, -67.230413, -93.922635, -5.52),
                 DrawnArc(-61.747359, -94.560231, -61.667074, -94.619848, -52.5998, -82.325239, 15.276546),
                 DrawnArc(-61.667074, -94.619848, -52.979759, -97.59706, -52.5998, -82.325239, 15.276546),
                 DrawnLine(-52.979759, -97.59706, -7.517889, -98.728138),
                 DrawnArc(-7.517889, -98.728138, 5.013846, -91.692711, -7.168185, -84.672358, 14.060129),
                 DrawnLine(5.013846, -91.692711, 30.376516, -47.682266),
                 DrawnArc(30.376516, -47.682266, 30.40845, -43.281888, 26.509756, -45.4539, 4.462897),
                 DrawnLine(30.40845, -43.281888, 3.900872, 4.298382)},
     .reversed = true, .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent open short-element split-arc"},
    // gen-033044/outside/near-corner/t12/plain
    // Error 2009 on the last main (boss, Ø12): a chamber inside the boss opens onto its bottom side through a slot
    // 7.25 wide. The slot's sides and the chamber's floor were kept for the room in the chamber's ends, and the join
    // between the slot's sides, each path in the other's wall, found no way. The slot and the chamber lie behind a
    // mouth the tool cannot pass: consumed and named, the program marked incomplete; the tool goes along the bottom
    // side past the slot.
    {.shape = "gen-033044",
     .contour = {DrawnLine(-37.799615, -114.76464, -0.324206, -114.525131),
                 DrawnLine(-0.324206, -114.525131, -0.410634, -101.001939),
                 DrawnArc(-0.410634, -101.001939, -17.477167, -101.111013, -8.819584, -120.507945, 21.241345),
                 DrawnLine(-17.477167, -101.111013, -17.586255, -84.042288),
                 DrawnArc(-17.586255, -84.042288, 23.801514, -83.777774, 3.02489, -70.96392, 24.410305),
                 DrawnArc(23.801514, -83.777774, 23.910602, -100.846499, 49.96739, -92.145257, 27.471218),
                 DrawnLine(23.910602, -100.846499, 6.844069, -100.955573),
                 DrawnLine(6.844069, -100.955573, 6.930497, -114.478766),
                 DrawnLine(6.930497, -114.478766, 36.042589, -114.292707),
                 DrawnLine(36.042589, -114.292707, 35.568546, -40.120381),
                 DrawnLine(35.568546, -40.120381, -46.792349, -40.646758),
                 DrawnArc(-46.792349, -40.646758, -46.37275, -106.300393, -101.261998, -73.823037, -63.777803),
                 DrawnArc(-46.37275, -106.300393, -37.799615, -114.76464, -37.854059, -106.245949, 8.518865)},
     .reversed = true, .entry = "near-corner", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet neck-narrow-inwards"},
    // gen-034374/outside/mid/normal-leads
    // Error 2069 on the last main (boss, Ø10): a notch 7.4 wide; the R12.6 arc at its bottom and the side at its
    // top lie in walls all along and were kept, the join took a crossing inside the notch and the walk ran 0.256
    // into a wall. What lies behind the notch's mouth, which the tool cannot pass, is consumed and named, the
    // program marked incomplete.
    {.shape = "gen-034374",
     .contour = {DrawnLine(-45.496188, 18.833773, -45.496188, 7.524082),
                 DrawnLine(-45.496188, 7.524082, -35.496188, 7.524082),
                 DrawnArc(-35.496188, 7.524082, -35.496188, 0.420385, -23.415655, 3.972233, 12.591858),
                 DrawnArc(-35.496188, 0.420385, -39.723276, -3.806703, -39.723276, 0.420385, -4.227088),
                 DrawnArc(-39.723276, -3.806703, -51.082894, -3.806703, -45.403085, -5.941343, 6.067694),
                 DrawnLine(-51.082894, -3.806703, -51.082894, -58.954645),
                 DrawnLine(-51.082894, -58.954645, 11.745261, -58.954645),
                 DrawnLine(11.745261, -58.954645, 11.745261, -3.806703),
                 DrawnLine(11.745261, -3.806703, -12.668033, -3.806703),
                 DrawnLine(-12.668033, -3.806703, -12.668033, 7.524082),
                 DrawnLine(-12.668033, 7.524082, -2.668033, 7.524082),
                 DrawnLine(-2.668033, 7.524082, -2.668033, 46.315208),
                 DrawnLine(-2.668033, 46.315208, -45.496188, 46.315208),
                 DrawnLine(-45.496188, 46.315208, -45.496188, 18.833773)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side fillet-below-tool neck-wide-outwards starts-mid-element"},
    // gen-031779/outside/mid/t8/plain
    // Passes on the last main; kept because a first recess marking broke it (boss, Ø8): a head on a neck 5 wide,
    // its R11.1 and R9.6 tops 3.1 from the body's sides at their nearest. A body side's path meets the near top's
    // wall and, at the top's far end, the next side's; taken for the next side, the top went with the neck behind
    // it, and 1.2 of the top's wall and 1.5 of the side's, which the tool reaches from outside, were left uncut.
    // Only the neck's side and its round lie behind the mouth.
    {.shape = "gen-031779",
     .contour = {DrawnLine(16.540432, -65.773965, 4.491452, -37.025374),
                 DrawnLine(4.491452, -37.025374, -119.129323, -88.836755),
                 DrawnLine(-119.129323, -88.836755, -121.27226, -94.072003),
                 DrawnLine(-121.27226, -94.072003, -93.368415, -160.649942),
                 DrawnLine(-93.368415, -160.649942, -21.779709, -130.646007),
                 DrawnLine(-21.779709, -130.646007, -20.015389, -134.855645),
                 DrawnArc(-20.015389, -134.855645, -21.645437, -138.847827, -22.823023, -136.038133, -3.046488),
                 DrawnArc(-21.645437, -138.847827, -38.066818, -145.730282, -27.30505, -148.375868, 11.082183),
                 DrawnLine(-38.066818, -145.730282, -24.537455, -178.011035),
                 DrawnLine(-24.537455, -178.011035, 18.581579, -159.939181),
                 DrawnLine(18.581579, -159.939181, 5.052216, -127.658428),
                 DrawnArc(5.052216, -127.658428, -11.369166, -134.540883, -1.72832, -134.511973, 9.640889),
                 DrawnArc(-11.369166, -134.540883, -15.356446, -132.908775, -12.546752, -131.731189, -3.046488),
                 DrawnLine(-15.356446, -132.908775, -17.122825, -128.694235),
                 DrawnLine(-17.122825, -128.694235, 33.941453, -107.292406),
                 DrawnLine(33.941453, -107.292406, 16.540432, -65.773965)},
     .reversed = true, .entry = "mid", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent neck-narrow-outwards starts-mid-element"},
    // gen-022684/outside/mid/normal-leads
    // Error 2069 on the last main (boss, Ø10): a head on a neck 5.1 wide, its R20.6 underside 9.94 above the body's
    // top side at its lowest; behind that mouth an R4 round and the neck's 6.2 side. One point of the neck side's
    // path outside the straight mouth keeps 5.0006 from the arc and 5.017 from the top side, so the recess was taken
    // as touched and nothing was consumed; the walk ran along the top side's path 0.061 into the arc's wall. The
    // tool cannot get to that point from outside: the recess is consumed and named, the program marked incomplete.
    {.shape = "gen-022684",
     .contour = {DrawnArc(6.362855, 146.349269, 12.376822, 146.349269, 9.369839, 166.695992, 20.56772),
                 DrawnArc(12.376822, 146.349269, 16.362855, 142.363236, 12.376822, 142.363236, -3.986033),
                 DrawnLine(16.362855, 142.363236, 16.362855, 136.188561),
                 DrawnLine(16.362855, 136.188561, -56.994119, 136.188561),
                 DrawnLine(-56.994119, 136.188561, -56.994119, 51.901883),
                 DrawnLine(-56.994119, 51.901883, 35.943968, 51.901883),
                 DrawnArc(35.943968, 51.901883, 49.459252, 65.417168, 35.943968, 65.417168, 13.515284),
                 DrawnLine(49.459252, 65.417168, 49.459252, 135.188561),
                 DrawnLine(49.459252, 135.188561, 48.459252, 136.188561),
                 DrawnLine(48.459252, 136.188561, 21.489149, 136.188561),
                 DrawnLine(21.489149, 136.188561, 21.489149, 146.349269),
                 DrawnLine(21.489149, 146.349269, 31.489149, 146.349269),
                 DrawnLine(31.489149, 146.349269, 31.489149, 184.81261),
                 DrawnLine(31.489149, 184.81261, 16.413373, 184.81261),
                 DrawnArc(16.413373, 184.81261, 6.362855, 174.762093, 16.413373, 174.762093, 10.050518),
                 DrawnLine(6.362855, 174.762093, 6.362855, 146.349269)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool neck-narrow-outwards short-element"},
    // gen-040361/backwards/plain
    // An open contour walked backwards whose R16.7 first arc lies in the wall of the two R12.02 pieces after it;
    // the pieces run on tangent into a 9.46 side, over which the TO point stands. The lead square to the side
    // keeps clear, but 0.85 of the pieces' wall is reached only from their path, which goes on from the side's:
    // on the last main the cut-in was refused (error 2007) and nothing was cut.
    {.shape = "gen-040361",
     .contour = {DrawnLine(12.205176, -41.121032, 28.583265, -33.944018),
                 DrawnArc(28.583265, -33.944018, 34.350559, -28.865068, 23.512193, -22.371731, 12.634619),
                 DrawnArc(34.350559, -28.865068, 39.623953, -20.062973, 42.251037, -27.617587, -7.99836),
                 DrawnArc(39.623953, -20.062973, 49.463931, 4.444495, 65.060172, -16.046697, -25.751344),
                 DrawnArc(49.463931, 4.444495, 49.541474, 4.92894, 48.434998, 4.857621, 1.108772),
                 DrawnLine(49.541474, 4.92894, 49.07024, 12.239756),
                 DrawnArc(49.07024, 12.239756, 44.313516, 19.757916, 39.835311, 11.6607, 9.253066),
                 DrawnLine(44.313516, 19.757916, 36.942052, 23.834741),
                 DrawnLine(36.942052, 23.834741, 23.066785, 32.094993),
                 DrawnArc(23.066785, 32.094993, 22.569731, 32.31051, 21.980008, 30.269465, 2.124532),
                 DrawnArc(22.569731, 32.31051, 12.114179, 35.331451, 15.103854, 26.074858, 9.727419),
                 DrawnLine(12.114179, 35.331451, 9.471555, 36.094989),
                 DrawnArc(9.471555, 36.094989, 6.370258, 35.351623, 8.575322, 32.993106, 3.228763),
                 DrawnLine(6.370258, 35.351623, 1.499465, 30.79774),
                 DrawnLine(1.499465, 30.79774, -5.610663, 24.5578),
                 DrawnArc(-5.610663, 24.5578, -6.224602, 23.979644, 2.318985, 15.522328, 12.021608),
                 DrawnArc(-6.224602, 23.979644, -7.14416, 22.936365, 2.318985, 15.522328, 12.021608),
                 DrawnArc(-7.14416, 22.936365, -7.641027, 22.880645, -5.52963, 6.296138, 16.718369)},
     .reversed = true, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-048732/forwards/arc-leads
    // An open contour of one R3 arc, 0.5 long, cut on its hollow side with a Ø10 tool: the offset turns the arc
    // inside out and the walk has nothing to fetch. On the last main the program held its head alone, with no
    // word and not marked incomplete; the tool could come down touching both of the arc's ends and no nearer.
    // The run names the contour and marks the program incomplete.
    {.shape = "gen-048732",
     .contour = {DrawnArc(15.308631, -32.371999, 15.155921, -31.896499, 12.388498, -33.047549, 2.997256)},
     .reversed = false, .tool = 10, .option = "arc-leads",
     .mustRefuse = true, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-002557/inside/corner/t8/overrun
    // A guard for the tool that comes down past the crossing of a line's path with the next arc's: entered at the
    // corner before the R10.7 arc, Ø8, the lead's foot lies 0.85 past the crossing of the last side's path with
    // the arc's. The way back to it keeps clear and stands; going on to the crossing ahead, the arc's path a chord
    // across it, left 9 of the arc's wall uncut in a program that looked finished.
    {.shape = "gen-002557",
     .contour = {DrawnArc(51.412419, -34.47846, 54.611583, -15.813385, 48.016225, -24.289654, 10.739921),
                 DrawnLine(54.611583, -15.813385, 46.870355, -0.334427),
                 DrawnLine(46.870355, -0.334427, 32.673576, 16.570758),
                 DrawnArc(32.673576, 16.570758, 31.908849, 17.299845, 29.012081, 13.495878, 4.781363),
                 DrawnLine(31.908849, 17.299845, 24.364376, 23.045053),
                 DrawnArc(24.364376, 23.045053, 23.488213, 23.457651, 22.9618, 21.203223, 2.315071),
                 DrawnArc(23.488213, 23.457651, 22.465866, 23.464552, 22.9618, 21.203223, 2.315071),
                 DrawnLine(22.465866, 23.464552, 1.214573, 18.803911),
                 DrawnArc(1.214573, 18.803911, -8.837152, 10.498272, 4.270326, 4.870485, 14.26457),
                 DrawnLine(-8.837152, 10.498272, -13.431775, -0.202898),
                 DrawnArc(-13.431775, -0.202898, -16.867273, -20.490249, 61.051128, -23.250535, 77.967277),
                 DrawnLine(-16.867273, -20.490249, -16.663639, -31.793161),
                 DrawnLine(-16.663639, -31.793161, 0.439755, -42.396979),
                 DrawnArc(0.439755, -42.396979, 1.71609, -43.037637, 4.636413, -35.627992, 7.964366),
                 DrawnLine(1.71609, -43.037637, 19.27191, -49.956817),
                 DrawnArc(19.27191, -49.956817, 22.333749, -50.823898, 25.147076, -35.049941, 16.022875),
                 DrawnArc(22.333749, -50.823898, 27.012534, -50.963853, 25.147076, -35.049941, 16.022875),
                 DrawnArc(27.012534, -50.963853, 31.09853, -50.484885, 29.606332, -55.423149, -5.158789),
                 DrawnLine(31.09853, -50.484885, 34.600811, -48.94739),
                 DrawnLine(34.600811, -48.94739, 51.412419, -34.47846)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool split-arc"},
    // gen-051403/inside/short/t6/tangent-leads
    // A pocket entered on a 0.057 side the offset consumes, Ø6: the lead met that side's path 1.24 along, past
    // where it crosses the path of the R6.1 arc after it and inside that circle. On the last main the walk went
    // back along the side's path to that crossing, which runs 0.013 into the wall of the corner before the side
    // (it stands 0.023 inside the arc's circle), and the wall guard stopped the run, error 2069.
    {.shape = "gen-051403",
     .contour = {DrawnLine(19.959593, -116.68046, 19.972525, -116.73553),
                 DrawnArc(19.972525, -116.73553, 20.017454, -117.233368, 26.089693, -116.434408, 6.124575),
                 DrawnArc(20.017454, -117.233368, 28.54291, -122.046194, 26.089693, -116.434408, 6.124575),
                 DrawnLine(28.54291, -122.046194, 69.300495, -112.623331),
                 DrawnArc(69.300495, -112.623331, 99.551443, -86.70393, 95.446891, -112.526325, -26.146576),
                 DrawnLine(99.551443, -86.70393, 102.744239, -51.794348),
                 DrawnArc(102.744239, -51.794348, 102.621439, -51.303499, 101.980903, -51.724534, 0.766522),
                 DrawnLine(102.621439, -51.303499, 85.476408, -25.220104),
                 DrawnArc(85.476408, -25.220104, 84.728738, -24.368489, 82.058825, -27.466535, 4.089782),
                 DrawnArc(84.728738, -24.368489, 55.405973, 0.90202, 58.757933, -24.85618, 25.975383),
                 DrawnArc(55.405973, 0.90202, 37.544203, -4.606505, 48.683079, -9.011804, 11.978364),
                 DrawnLine(37.544203, -4.606505, 1.844871, -10.514921),
                 DrawnLine(1.844871, -10.514921, 1.672304, -10.598609),
                 DrawnLine(1.672304, -10.598609, -21.276209, -31.5137),
                 DrawnLine(-21.276209, -31.5137, -29.713453, -39.203337),
                 DrawnLine(-29.713453, -39.203337, -24.800512, -82.706322),
                 DrawnArc(-24.800512, -82.706322, 1.358425, -105.083609, -2.645203, -83.285354, 22.162874),
                 DrawnLine(1.358425, -105.083609, 19.991196, -116.629458),
                 DrawnLine(19.991196, -116.629458, 19.959593, -116.68046)},
     .reversed = false, .entry = "short", .tool = 6, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool short-element split-arc step"},
    // gen-048286/inside/short/t8/joint1
    // A pocket with a channel narrower than the tool off its top side, entered on the R2.1 round at the channel's
    // foot, Ø8, with depth passes: the lead's foot is where the round's R6.1 path ends on the top side's path. On
    // the last main the round was stepped from there round its whole path, and the wall guard stopped the run
    // 0.002 into the top side's wall, error 2069.
    {.shape = "gen-048286",
     .contour = {DrawnLine(74.624732, 136.741201, 74.624732, 119.986134),
                 DrawnArc(74.624732, 119.986134, 72.486508, 117.84791, 72.486508, 119.986134, -2.138224),
                 DrawnLine(72.486508, 117.84791, 56.88471, 117.84791),
                 DrawnLine(56.88471, 117.84791, 56.88471, 54.192286),
                 DrawnLine(56.88471, 54.192286, 136.183244, 54.192286),
                 DrawnLine(136.183244, 54.192286, 136.183244, 117.84791),
                 DrawnLine(136.183244, 117.84791, 81.065606, 117.84791),
                 DrawnLine(81.065606, 117.84791, 81.065606, 136.741201),
                 DrawnLine(81.065606, 136.741201, 74.624732, 136.741201)},
     .reversed = false, .entry = "short", .tool = 8, .option = "joint1",
     .mustRefuse = false, .features = "fillet-below-tool neck-narrow-outwards notch"},
    // gen-049449/outside/mid/t8/z-repeat
    // A boss with a step of 0.056 and 0.06 between two sides in one direction, the second 0.1 farther out, Ø8,
    // entered in the middle of the step's first piece: the offset consumes the step, and the lead's foot lies on
    // the first side's path 1.7 before the step. On the last main the join of the step's path to the next side's
    // went round their drawn joint, back behind the tool, and the run stopped with error 2009 before anything
    // was cut.
    {.shape = "gen-049449",
     .contour = {DrawnLine(4.244774, -77.06192, 7.625908, -81.175902),
                 DrawnArc(7.625908, -81.175902, 8.094314, -81.513945, 8.501329, -80.456425, 1.133141),
                 DrawnLine(8.094314, -81.513945, 39.62836, -93.650388),
                 DrawnArc(39.62836, -93.650388, 41.098772, -93.517861, 40.222754, -92.021778, 1.733688),
                 DrawnLine(41.098772, -93.517861, 69.796587, -76.714098),
                 DrawnArc(69.796587, -76.714098, 76.353247, -56.899831, 57.55576, -61.671583, 19.393688),
                 DrawnLine(76.353247, -56.899831, 78.814594, -44.572288),
                 DrawnLine(78.814594, -44.572288, 78.804788, -44.57033),
                 DrawnLine(78.804788, -44.57033, 80.888957, -34.131867),
                 DrawnArc(80.888957, -34.131867, 59.223259, -6.611567, 103.419707, 5.894191, -45.931688),
                 DrawnLine(59.223259, -6.611567, 33.029278, 8.591429),
                 DrawnLine(33.029278, 8.591429, 10.875473, 4.06634),
                 DrawnLine(10.875473, 4.06634, -5.974106, -20.13714),
                 DrawnLine(-5.974106, -20.13714, -17.64357, -32.345591),
                 DrawnLine(-17.64357, -32.345591, -18.577954, -37.660792),
                 DrawnLine(-18.577954, -37.660792, -14.016683, -48.01918),
                 DrawnLine(-14.016683, -48.01918, -12.277806, -47.253474),
                 DrawnLine(-12.277806, -47.253474, -12.145986, -47.304693),
                 DrawnLine(-12.145986, -47.304693, -2.687297, -68.784844),
                 DrawnLine(-2.687297, -68.784844, 4.14212, -77.094511),
                 DrawnLine(4.14212, -77.094511, 4.188474, -77.056415),
                 DrawnLine(4.188474, -77.056415, 4.244774, -77.06192)},
     .reversed = true, .entry = "mid", .tool = 8, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent short-element step"},
    // gen-047299/outside/corner/plain
    // A boss entered at the corner after its R9.2 round, Ø10: the lead's foot is where the round's path ends on
    // the next side's path. On the last main the round was stepped from there round its whole path, and the wall
    // guard stopped the run 0.006 into that side's wall, error 2069.
    {.shape = "gen-047299",
     .contour = {DrawnLine(55.023402, 12.070548, 12.147379, 12.070548),
                 DrawnLine(12.147379, 12.070548, 12.137379, 12.060548),
                 DrawnLine(12.137379, 12.060548, 12.137379, -24.880397),
                 DrawnArc(12.137379, -24.880397, 13.969463, -26.722455, 13.979463, -24.880397, 1.842085),
                 DrawnArc(13.969463, -26.722455, 13.979463, -26.722482, 13.979463, -24.880397, 1.842085),
                 DrawnLine(13.979463, -26.722482, 92.10339, -26.722482),
                 DrawnLine(92.10339, -26.722482, 94.829502, -23.99637),
                 DrawnLine(94.829502, -23.99637, 94.829502, 12.070548),
                 DrawnLine(94.829502, 12.070548, 69.838806, 12.070548),
                 DrawnArc(69.838806, 12.070548, 60.637261, 2.869002, 69.838806, 2.869002, 9.201546),
                 DrawnLine(60.637261, 2.869002, 60.637261, -10.933317),
                 DrawnLine(60.637261, -10.933317, 55.023402, -10.933317),
                 DrawnLine(55.023402, -10.933317, 55.023402, 12.070548)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "chamfer fillet fillet-below-tool neck-narrow-inwards notch short-element split-arc"},
    // gen-052822/outside/mid/t6/joint0
    // A boss entered on a 0.015 chamfer, Ø6, where the chamfer's path crosses the R53 path of an R50 arc drawn in
    // two pieces; the short piece (0.1) lies wholly past that crossing, behind the tool at its start. On the last
    // main the closing joint ran that piece round its whole circle from where the tool stood, and the wall guard
    // stopped it 0.0023 into the corner at the chamfer's far end, which stands that much out from the arc's circle
    // (error 2069).
    {.shape = "gen-052822",
     .contour = {DrawnArc(-56.44101, 37.681877, -56.52442, 37.626715, -28.875462, -4.090534, 50.047914),
                 DrawnArc(-56.52442, 37.626715, -63.20291, -40.510584, -28.875462, -4.090534, 50.047914),
                 DrawnArc(-63.20291, -40.510584, -61.24655, -43.367488, -60.476094, -40.741599, 2.736584),
                 DrawnLine(-61.24655, -43.367488, -19.466791, -55.625988),
                 DrawnArc(-19.466791, -55.625988, -6.939793, -48.623166, -16.637149, -45.981922, 10.050616),
                 DrawnArc(-6.939793, -48.623166, 16.477422, 37.353372, -141.278856, 34.143741, 157.788926),
                 DrawnLine(16.477422, 37.353372, -56.430148, 37.691793),
                 DrawnLine(-56.430148, 37.691793, -56.44101, 37.681877)},
     .reversed = true, .entry = "mid", .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-031192/inside/corner/t6/joint1
    // A guard for the way back from an arc whose path lies past its crossing: a pocket, Ø6, entered at the corner
    // of an R4.24 hollow drawn in three pieces, the tool coming down on the path's circle across the centre from
    // the piece it joins to the side after it. The crossing lies behind it, but the hollow's wall is still ahead
    // round the long way: it passes on the last main, and a way back taken from anywhere on the circle left 1.8 of
    // the hollow's wall uncut in a program that looked finished.
    {.shape = "gen-031192",
     .contour = {DrawnArc(-26.328011, -58.13012, -27.095774, -55.94337, -30.559308, -58.387565, 4.239122),
                 DrawnLine(-27.095774, -55.94337, -17.919762, -37.886512),
                 DrawnArc(-17.919762, -37.886512, -17.697494, -37.574975, -16.636244, -38.567185, -1.452837),
                 DrawnLine(-17.697494, -37.574975, 6.842762, -11.327172),
                 DrawnArc(6.842762, -11.327172, 9.160651, -6.391085, 0.369863, -5.275365, 8.861309),
                 DrawnArc(9.160651, -6.391085, 8.365752, -1.45587, 0.369863, -5.275365, 8.861309),
                 DrawnLine(8.365752, -1.45587, -4.18019, 24.80832),
                 DrawnLine(-4.18019, 24.80832, -67.629432, 47.469133),
                 DrawnLine(-67.629432, 47.469133, -87.723321, 25.823698),
                 DrawnArc(-87.723321, 25.823698, -88.228733, 25.183577, -84.06474, 22.415455, 5.000134),
                 DrawnLine(-88.228733, 25.183577, -117.173475, -18.357021),
                 DrawnLine(-117.173475, -18.357021, -90.194743, -43.754465),
                 DrawnLine(-90.194743, -43.754465, -90.037406, -43.876448),
                 DrawnLine(-90.037406, -43.876448, -68.442465, -57.529252),
                 DrawnArc(-68.442465, -57.529252, -68.263641, -57.605608, -68.087475, -56.945447, 0.683262),
                 DrawnLine(-68.263641, -57.605608, -37.58291, -65.792875),
                 DrawnArc(-37.58291, -65.792875, -33.294664, -65.380668, -35.992034, -59.83127, 6.17022),
                 DrawnArc(-33.294664, -65.380668, -30.491094, -62.626138, -35.992034, -59.83127, 6.17022),
                 DrawnArc(-30.491094, -62.626138, -27.139114, -60.892045, -30.559308, -58.387565, 4.239122),
                 DrawnArc(-27.139114, -60.892045, -26.328011, -58.13012, -30.559308, -58.387565, 4.239122)},
     .reversed = false, .entry = "corner", .tool = 6, .option = "joint1",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-050203/inside/short/t16/vector-leads
    // A Ø16 pocket entered beside a 0.014 side at the mouth of a channel 10.0 wide, the first element the
    // channel's end: the lead fitted to it met its path 2.0 from the channel's wall, and the cut-in was refused
    // with error 2007. The TO point, 9.2 clear of the walls, reaches the path of the R19 arc past the channel.
    {.shape = "gen-050203",
     .contour = {DrawnLine(-87.567581, 2.660344, -87.872217, -0.15163),
                 DrawnLine(-87.872217, -0.15163, -82.851155, -6.392786),
                 DrawnLine(-82.851155, -6.392786, -60.44483, 11.633288),
                 DrawnArc(-60.44483, 11.633288, -38.315485, -15.873382, -43.79482, 2.373403, 19.051727),
                 DrawnLine(-38.315485, -15.873382, 2.075739, 16.621694),
                 DrawnLine(2.075739, 16.621694, -69.253933, 105.284139),
                 DrawnLine(-69.253933, 105.284139, -109.645158, 72.789063),
                 DrawnArc(-109.645158, 72.789063, -66.725829, 19.440541, -69.581664, 61.081738, 41.739011),
                 DrawnLine(-66.725829, 19.440541, -66.727353, 19.426481),
                 DrawnLine(-66.727353, 19.426481, -87.567581, 2.660344)},
     .reversed = false, .entry = "short", .tool = 16, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer neck-narrow-outwards notch short-element"},
    // gen-051169/outside/mid/t12/joint0-overrun
    // A Ø12 boss entered over a notch 9.3 wide that the offset consumes, with depth passes and an overrun: the
    // lead fitted to the first element met its path in the notch, 3.3 from its wall, and the cut-in was refused
    // with error 2007. The TO point, 5.3 above the sides either side of the notch, reaches their path 0.7 above it.
    {.shape = "gen-051169",
     .contour = {DrawnLine(63.780697, 74.917682, 63.780697, 82.971924),
                 DrawnLine(63.780697, 82.971924, 24.413571, 82.971924),
                 DrawnArc(24.413571, 82.971924, 19.97961, 78.537963, 24.413571, 78.537963, 4.433962),
                 DrawnLine(19.97961, 78.537963, 19.97961, 50.286916),
                 DrawnLine(19.97961, 50.286916, 127.470203, 50.286916),
                 DrawnArc(127.470203, 50.286916, 139.7805, 62.597213, 127.470203, 62.597213, 12.310297),
                 DrawnLine(139.7805, 62.597213, 139.780492, 77.74541),
                 DrawnArc(139.780492, 77.74541, 134.544847, 82.971924, 134.544847, 77.736272, 5.235653),
                 DrawnLine(134.544847, 82.971924, 73.068921, 82.971924),
                 DrawnLine(73.068921, 82.971924, 73.068921, 74.917682),
                 DrawnArc(73.068921, 74.917682, 63.780697, 74.917682, 68.424809, 71.416742, 5.815871)},
     .reversed = true, .entry = "mid", .tool = 12, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent neck-narrow-inwards notch"},
    // gen-059834/outside/short/there-and-back
    // A boss's R2.5 round drawn as three arcs, entered (Ø10) on its first arc, the lead meeting the circle within
    // the third. On the last main the way back of the cut there and back ended on the second arc and its lead
    // out ran round the whole circle to the foot, 0.005 into the round's wall, error 2069.
    {.shape = "gen-059834",
     .contour = {DrawnLine(-88.959812, -29.989047, -46.873154, -77.378842),
                 DrawnArc(-46.873154, -77.378842, 7.648966, -57.097805, -43.074057, -4.164827, 73.312518),
                 DrawnArc(7.648966, -57.097805, 11.771438, -52.887092, 5.432229, -50.804126, 6.672655),
                 DrawnLine(11.771438, -52.887092, 21.398574, -23.58828),
                 DrawnLine(21.398574, -23.58828, -22.618429, 31.476926),
                 DrawnLine(-22.618429, 31.476926, -59.410756, 25.945129),
                 DrawnArc(-59.410756, 25.945129, -62.898711, 23.457079, -58.708004, 21.271076, 4.726588),
                 DrawnLine(-62.898711, 23.457079, -89.307436, -27.17012),
                 DrawnArc(-89.307436, -27.17012, -89.576115, -28.053628, -87.088814, -28.327422, 2.502325),
                 DrawnArc(-89.576115, -28.053628, -89.447919, -29.16184, -87.088814, -28.327422, 2.502325),
                 DrawnArc(-89.447919, -29.16184, -88.959812, -29.989047, -87.088814, -28.327422, 2.502325)},
     .reversed = true, .entry = "short", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent split-arc"},
    // gen-061134/inside/corner/t12/there-and-back
    // A pocket (Ø12) whose R4.05 round, drawn as three arcs, the offset consumes at both ends of the range
    // the two-axis check copies. On the last main the way back saw only the arc at the copy's head, found no
    // way round the rest and stopped with error 2009.
    {.shape = "gen-061134",
     .contour = {DrawnArc(2.150362, -68.383109, 3.335892, -68.486675, 3.091802, -64.443599, 4.050438),
                 DrawnLine(3.335892, -68.486675, 26.94333, -67.061436),
                 DrawnArc(26.94333, -67.061436, 33.25928, -62.739832, 26.49465, -59.629569, 7.445398),
                 DrawnLine(33.25928, -62.739832, 42.629936, -42.35923),
                 DrawnLine(42.629936, -42.35923, 34.389858, -27.950523),
                 DrawnArc(34.389858, -27.950523, 30.30234, -23.853654, 24.791023, -33.439922, 11.057628),
                 DrawnLine(30.30234, -23.853654, 12.207488, -13.450601),
                 DrawnArc(12.207488, -13.450601, 9.786421, -13.268021, 10.80627, -15.887849, 2.811332),
                 DrawnLine(9.786421, -13.268021, -14.816892, -22.845625),
                 DrawnArc(-14.816892, -22.845625, -9.178829, -52.216807, -4.282263, -36.050137, 16.891938),
                 DrawnArc(-9.178829, -52.216807, -8.189492, -54.648956, -2.525052, -50.927511, 6.777539),
                 DrawnArc(-8.189492, -54.648956, -7.937994, -62.307075, -0.547777, -58.231185, 8.439679),
                 DrawnArc(-7.937994, -62.307075, -0.293807, -66.667042, -0.547777, -58.231185, 8.439679),
                 DrawnArc(-0.293807, -66.667042, 1.81272, -68.286774, 3.091802, -64.443599, 4.050438),
                 DrawnArc(1.81272, -68.286774, 2.150362, -68.383109, 3.091802, -64.443599, 4.050438)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent split-arc starts-mid-element"},
    // gen-056518/inside/corner/t8/there-and-back
    // A pocket (Ø8) whose first pass ended on the round the two-axis check bridged the corner between an R5.1
    // arc and a side with, which only the walk's copy holds. On the last main the way back began on the range's
    // last side, its lead meeting that side's path 45 away outside the pocket, and stopped with error 2069.
    {.shape = "gen-056518",
     .contour = {DrawnArc(-9.035697, 66.908722, -10.122307, 62.439202, -6.8566, 64.012103, 3.624757),
                 DrawnArc(-10.122307, 62.439202, -6.096515, 54.080727, -6.163927, 59.196991, 5.116708),
                 DrawnLine(-6.096515, 54.080727, 5.033216, 30.972834),
                 DrawnLine(5.033216, 30.972834, 7.892199, 28.982657),
                 DrawnLine(7.892199, 28.982657, 29.182175, 26.969396),
                 DrawnArc(29.182175, 26.969396, 32.777406, 28.989449, 29.522886, 30.572378, 3.619055),
                 DrawnLine(32.777406, 28.989449, 50.851935, 66.150886),
                 DrawnArc(50.851935, 66.150886, 50.856294, 66.159886, 48.204124, 67.438724, 2.94439),
                 DrawnArc(50.856294, 66.159886, 50.009723, 69.764503, 48.204124, 67.438724, 2.94439),
                 DrawnLine(50.009723, 69.764503, 22.875163, 90.830186),
                 DrawnLine(22.875163, 90.830186, 2.07679, 75.23821),
                 DrawnLine(2.07679, 75.23821, -9.035697, 66.908722)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element split-arc"},
    // gen-065021/outside/mid/t12/tangent-leads
    // A boss (Ø12) with an R13.4 arc before a consumed 0.019 side turning 6 degrees out from it, the side's far
    // end 0.0026 outside the arc's circle. On the last main the arc's path ended on that end's radial, 0.002 into
    // the side's wall, and the run stopped with error 2069.
    {.shape = "gen-065021",
     .contour = {DrawnArc(-59.16914, -16.706305, -59.116441, -16.707118, -59.024, -9.009079, 7.698594),
                 DrawnLine(-59.116441, -16.707118, -47.065806, -16.851827),
                 DrawnArc(-47.065806, -16.851827, -44.426055, -16.148569, -47.004839, -11.774759, 5.077434),
                 DrawnLine(-44.426055, -16.148569, -29.955441, -7.616742),
                 DrawnLine(-29.955441, -7.616742, -19.977967, 13.246552),
                 DrawnArc(-19.977967, 13.246552, -19.647203, 16.771242, -24.603139, 15.458452, 5.126862),
                 DrawnArc(-19.647203, 16.771242, -22.087026, 25.981728, -23.046696, 20.799122, 5.270708),
                 DrawnArc(-22.087026, 25.981728, -23.64849, 30.088638, -42.804905, 20.455001, 21.442369),
                 DrawnArc(-23.64849, 30.088638, -30.643696, 43.998553, -34.718566, 33.235448, 11.508649),
                 DrawnArc(-30.643696, 43.998553, -36.155227, 48.830081, -39.359522, 39.61542, 9.755895),
                 DrawnArc(-36.155227, 48.830081, -36.249846, 48.862441, -39.359522, 39.61542, 9.755895),
                 DrawnArc(-36.249846, 48.862441, -40.059186, 50.143482, -40.171273, 43.505876, 6.638552),
                 DrawnLine(-40.059186, 50.143482, -43.869767, 51.35817),
                 DrawnLine(-43.869767, 51.35817, -49.933682, 53.18596),
                 DrawnLine(-49.933682, 53.18596, -57.68083, 53.531382),
                 DrawnLine(-57.68083, 53.531382, -61.30554, 52.782853),
                 DrawnArc(-61.30554, 52.782853, -65.678175, 51.360382, -57.103089, 32.432722, 20.77952),
                 DrawnLine(-65.678175, 51.360382, -82.278062, 43.839883),
                 DrawnLine(-82.278062, 43.839883, -87.488751, 34.531518),
                 DrawnLine(-87.488751, 34.531518, -90.676648, 28.846052),
                 DrawnLine(-90.676648, 28.846052, -90.681079, 28.82734),
                 DrawnArc(-90.681079, 28.82734, -91.349853, 23.088764, -78.011285, 24.442546, 13.407091),
                 DrawnArc(-91.349853, 23.088764, -90.225095, 18.913263, -78.011285, 24.442546, 13.407091),
                 DrawnLine(-90.225095, 18.913263, -89.404987, 1.082383),
                 DrawnLine(-89.404987, 1.082383, -83.718393, -6.121769),
                 DrawnArc(-83.718393, -6.121769, -82.320675, -7.890253, -80.253203, -4.819647, 3.701765),
                 DrawnArc(-82.320675, -7.890253, -81.510382, -8.752288, -76.884636, -3.592349, 6.929827),
                 DrawnArc(-81.510382, -8.752288, -81.127996, -9.071071, -76.884636, -3.592349, 6.929827),
                 DrawnArc(-81.127996, -9.071071, -80.054503, -9.75469, -76.884636, -3.592349, 6.929827),
                 DrawnLine(-80.054503, -9.75469, -67.80052, -16.058056),
                 DrawnArc(-67.80052, -16.058056, -65.719228, -16.582796, -65.629759, -11.838015, 4.745624),
                 DrawnLine(-65.719228, -16.582796, -59.16914, -16.706305)},
     .reversed = true, .entry = "mid", .tool = 12, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-065386/inside/mid/t12/plain
    // A pocket (Ø12) with an R7.8 hollow drawn as four arcs over 132 degrees of its circle, the first of them
    // first, entered from inside the circle where no arc is drawn (the lead's foot at 197 degrees). On the last
    // main the closing cut took the foot for a place on the first arc and ran from the last arc's joint round
    // the circle past what the first cut ran, 0.1 into the side after the arcs, error 2069.
    {.shape = "gen-065386",
     .contour = {DrawnArc(32.261859, 24.22564, 31.439983, 26.933069, 24.514392, 23.352253, 7.796541),
                 DrawnArc(31.439983, 26.933069, 28.911796, 29.790334, 24.514392, 23.352253, 7.796541),
                 DrawnArc(28.911796, 29.790334, 22.273945, 30.819947, 24.514392, 23.352253, 7.796541),
                 DrawnLine(22.273945, 30.819947, 20.753398, 29.520741),
                 DrawnLine(20.753398, 29.520741, 17.466477, 33.367641),
                 DrawnArc(17.466477, 33.367641, 11.917834, 36.259354, 11.106644, 27.933587, 8.365191),
                 DrawnLine(11.917834, 36.259354, -17.910602, 39.165578),
                 DrawnArc(-17.910602, 39.165578, -38.205447, 16.482138, -5.375288, 7.529642, 34.028907),
                 DrawnLine(-38.205447, 16.482138, -34.702351, -4.030934),
                 DrawnLine(-34.702351, -4.030934, -33.036645, -13.822965),
                 DrawnLine(-33.036645, -13.822965, -32.944603, -13.987384),
                 DrawnArc(-32.944603, -13.987384, -22.353898, -23.25034, -21.693349, -11.809243, 11.46015),
                 DrawnLine(-22.353898, -23.25034, -22.360482, -23.257867),
                 DrawnLine(-22.360482, -23.257867, -14.811993, -29.860008),
                 DrawnArc(-14.811993, -29.860008, -8.104741, -32.75541, -6.956042, -20.877988, 11.932839),
                 DrawnLine(-8.104741, -32.75541, -2.37605, -33.309447),
                 DrawnLine(-2.37605, -33.309447, -2.424181, -33.807125),
                 DrawnLine(-2.424181, -33.807125, 3.36719, -34.367225),
                 DrawnLine(3.36719, -34.367225, 10.412272, -32.525415),
                 DrawnLine(10.412272, -32.525415, 28.66596, -19.82642),
                 DrawnLine(28.66596, -19.82642, 29.841221, -3.556984),
                 DrawnLine(29.841221, -3.556984, 31.541041, 19.974051),
                 DrawnArc(31.541041, 19.974051, 32.261859, 24.22564, 24.514392, 23.352253, 7.796541)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element split-arc starts-mid-element step"},
    // gen-071787/outside/short/t16/tangent-leads
    // A boss (Ø16) walked backwards, entered and left by tangent leads beside the 0.1 piece of an R9.06 round
    // split in two. The lead in came down just before the first arc's start; the lead out, square to the last
    // side, met that side's path 35 past its end. On the last main the tool ran on along that path across the
    // notch beside the round, and the run stopped with error 2069, 6.6 into the round's wall. The walk now
    // closes onto the first arc, up to its start, and leaves from there.
    {.shape = "gen-071787",
     .contour = {DrawnLine(-96.28565, -59.561498, -111.443684, -77.846394),
                 DrawnLine(-111.443684, -77.846394, -82.828579, -101.56809),
                 DrawnArc(-82.828579, -101.56809, -79.243092, -101.232852, -81.203454, -99.607727, 2.54638),
                 DrawnLine(-79.243092, -101.232852, -65.710182, -84.908319),
                 DrawnLine(-65.710182, -84.908319, -78.027981, -74.696961),
                 DrawnArc(-78.027981, -74.696961, -66.678702, -61.006506, -48.176824, -87.893876, -32.63817),
                 DrawnLine(-66.678702, -61.006506, -43.391474, -80.311434),
                 DrawnLine(-43.391474, -80.311434, -4.831481, -33.797128),
                 DrawnLine(-4.831481, -33.797128, -51.493091, 4.884978),
                 DrawnLine(-51.493091, 4.884978, -84.371689, -34.778114),
                 DrawnArc(-84.371689, -34.778114, -84.433724, -34.856545, -77.29805, -40.436753, 9.058508),
                 DrawnArc(-84.433724, -34.856545, -83.079279, -47.410558, -77.29805, -40.436753, 9.058508),
                 DrawnLine(-83.079279, -47.410558, -72.618572, -56.082401),
                 DrawnLine(-72.618572, -56.082401, -80.716107, -65.85033),
                 DrawnLine(-80.716107, -65.85033, -87.890377, -66.521113),
                 DrawnArc(-87.890377, -66.521113, -96.28565, -59.561498, -98.454027, -70.720526, 11.367751)},
     .reversed = true, .entry = "short", .tool = 16, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent neck-narrow-outwards short-element split-arc"},
    // gen-062846/forwards/joint0
    // An open contour of one R4.06 arc, 0.42 long, cut on its hollow side with a Ø10 tool in depth passes: the
    // run rightly names the contour and marks the program incomplete (as gen-048732), but the generator took the
    // job for one the tool can follow. It is one to refuse.
    {.shape = "gen-062846",
     .contour = {DrawnArc(55.844766, -35.064956, 56.184211, -34.823707, 53.667424, -31.641941, 4.056828)},
     .reversed = false, .tool = 10, .option = "joint0",
     .mustRefuse = true, .features = "arc-side chamfer fillet fillet-below-tool must-refuse near-tangent open short-element split-arc starts-mid-element"},
    // gen-060285/backwards/t16/plain
    // An open contour cut backwards with a Ø16 tool: a channel 8.9 wide, narrower than the tool, is consumed
    // between the R24.4 arc's end and the side x=75.14, whose start at the channel's near side is an outside
    // corner 12.1 from the arc's end. On the last main the tool went from the arc's path straight onto the
    // circle round that corner and left 0.15 of the channel side's wall uncut beside it, reachable from round the
    // arc's end, in a program that looked finished. The tool now goes round the arc's end, along the channel
    // side's path and round the corner.
    {.shape = "gen-060285",
     .contour = {DrawnArc(69.456028, 10.311978, 75.137881, 15.993831, 69.456028, 15.993831, 5.681853),
                 DrawnLine(75.137881, 15.993831, 75.137881, 69.957006),
                 DrawnLine(75.137881, 69.957006, 46.219185, 69.957006),
                 DrawnLine(46.219185, 69.957006, 46.219185, 78.847856),
                 DrawnLine(46.219185, 78.847856, 66.956854, 78.847856),
                 DrawnArc(66.956854, 78.847856, 66.956854, 94.95743, 90.038881, 86.902643, -24.447077)},
     .reversed = true, .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent neck-narrow-outwards open split-arc"},
    // gen-053430/inside/corner/t12/normal-leads
    // A pocket, Ø12, entered at the corner before a 0.0056 and a 0.006 side the offset consumes, then a 0.5 piece
    // of an R51 arc drawn in two pieces. The walk began on the first side's path, which meets the arc's path only
    // round its circle past the piece's end; on the last main the join was refused with error 2009 before anything
    // was cut. The tool now goes straight onto the arc's path where it leaves the circles of the consumed sides'
    // points, and the closing joint, coming round those points onto that very place, leaves nothing of the piece
    // to cut (run round its whole path, it went into the next side's wall, error 2069).
    {.shape = "gen-053430",
     .contour = {DrawnLine(46.332682, 19.891683, 46.337495, 19.88871),
                 DrawnLine(46.337495, 19.88871, 46.338875, 19.882871),
                 DrawnArc(46.338875, 19.882871, 46.838847, 19.887991, 46.062917, 71.239768, 51.357639),
                 DrawnArc(46.838847, 19.887991, 68.806259, 25.192538, 46.062917, 71.239768, 51.357639),
                 DrawnLine(68.806259, 25.192538, 71.411722, 43.442456),
                 DrawnArc(71.411722, 43.442456, 71.320735, 44.230667, 69.865027, 43.663271, 1.562378),
                 DrawnLine(71.320735, 44.230667, 58.921655, 76.041696),
                 DrawnLine(58.921655, 76.041696, 35.432477, 98.458725),
                 DrawnArc(35.432477, 98.458725, 31.782567, 98.759874, 33.421148, 96.350463, 2.913796),
                 DrawnLine(31.782567, 98.759874, 13.166282, 86.099395),
                 DrawnLine(13.166282, 86.099395, 4.175283, 79.984836),
                 DrawnLine(4.175283, 79.984836, -16.305523, 69.242021),
                 DrawnLine(-16.305523, 69.242021, -20.466704, 54.24749),
                 DrawnLine(-20.466704, 54.24749, -20.524519, 54.263534),
                 DrawnLine(-20.524519, 54.263534, -20.573758, 54.235687),
                 DrawnArc(-20.573758, 54.235687, -26.92871, 31.336053, -29.400927, 44.353735, -13.250354),
                 DrawnLine(-26.92871, 31.336053, -26.923769, 31.319936),
                 DrawnLine(-26.923769, 31.319936, -18.768644, 24.379037),
                 DrawnLine(-18.768644, 24.379037, -8.272254, 15.431423),
                 DrawnLine(-8.272254, 15.431423, 36.305995, 17.522098),
                 DrawnLine(36.305995, 17.522098, 46.332682, 19.891683)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element split-arc step"},
    // gen-059181/forwards/t6/overrun
    // An open contour (Ø6) with an R0.72 bump before an R3.26 hollow at an outside corner. The paths of the two
    // arcs cross 48 degrees round past the bump's end, 0.007 in the wall of the side after the hollow; on the last
    // main the tool ran on to that crossing and the run stopped with error 2069. The tool now goes round the
    // joint onto the hollow's path and cuts the 35 degrees of the hollow's wall it reaches.
    {.shape = "gen-059181",
     .contour = {DrawnLine(139.902623, -17.648729, 106.216851, 17.192785),
                 DrawnArc(106.216851, 17.192785, 71.010316, -7.099781, 172.544741, -116.592572, 149.32485),
                 DrawnArc(71.010316, -7.099781, 41.072131, -45.790994, 172.544741, -116.592572, 149.32485),
                 DrawnArc(41.072131, -45.790994, 57.080446, -98.490322, 129.954554, -47.572512, 88.900275),
                 DrawnArc(57.080446, -98.490322, 128.737832, -136.464461, 129.954554, -47.572512, 88.900275),
                 DrawnLine(128.737832, -136.464461, 193.882552, -73.480682),
                 DrawnLine(193.882552, -73.480682, 168.794368, -47.531736),
                 DrawnLine(168.794368, -47.531736, 176.721802, -39.867266),
                 DrawnArc(176.721802, -39.867266, 177.736371, -39.884378, 177.220531, -40.383107, -0.717511),
                 DrawnArc(177.736371, -39.884378, 181.744285, -44.029801, 180.834904, -40.898822, 3.260369),
                 DrawnLine(181.744285, -44.029801, 197.513018, -28.784139),
                 DrawnLine(197.513018, -28.784139, 178.418385, -9.034379),
                 DrawnLine(178.418385, -9.034379, 164.018646, -22.956459),
                 DrawnArc(164.018646, -22.956459, 163.973004, -25.648796, 165.341759, -24.325445, 1.903878),
                 DrawnArc(163.973004, -25.648796, 167.156295, -28.941305, 162.498614, -30.259381, -4.840591)},
     .reversed = false, .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent neck-wide-outwards open split-arc starts-mid-element"},
    // gen-056929/backwards/joint0
    // An open contour walked backwards (Ø10) whose first R12.15 hollow and 4.0 side have paths in each other's
    // walls; the cut-in point stands 5.3 past the side's end, 3.8 off its line, in the outside corner before an
    // R12.17 arc. On the last main the lead square to the first arc met its path in the side's wall and the
    // cut-in was refused with error 2007, the contour left uncut. The walk now begins on the R12.17 arc: the
    // lead through its centre meets its path before the arc's start and the tool runs on round it.
    {.shape = "gen-056929",
     .contour = {DrawnArc(-30.81364, 17.048116, -48.379395, 15.325162, -24.309606, -139.665595, 156.84862),
                 DrawnArc(-48.379395, 15.325162, -49.548497, 11.728708, -48.389873, 13.340321, 1.98487),
                 DrawnLine(-49.548497, 11.728708, -16.802156, -11.813362),
                 DrawnLine(-16.802156, -11.813362, -13.933603, -11.415304),
                 DrawnArc(-13.933603, -11.415304, -0.085493, 6.00271, -3.158105, -5.768368, -12.165494),
                 DrawnLine(-0.085493, 6.00271, -3.216522, 8.49202),
                 DrawnArc(-3.216522, 8.49202, -1.040374, 12.392404, 8.299042, 4.624384, -12.147708)},
     .reversed = true, .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent open split-arc starts-mid-element step"},
    // gen-067208/inside/mid/t12/overrun
    // A pocket (Ø12) whose R7.7 bulge and the R1.08 round at the tip of a 2.0 step are kept either side of an
    // R5.6 hollow and a 5.0 side, both consumed. The marking took the crossing of their paths past the first one
    // the tool comes to, in the hollow's wall, and the run stopped with error 2009 on the last main.
    {.shape = "gen-067208",
     .contour = {DrawnLine(-32.798248, 19.13875, -35.590362, 17.471941),
                 DrawnLine(-35.590362, 17.471941, -36.428465, 15.95957),
                 DrawnLine(-36.428465, 15.95957, -36.036636, -3.116827),
                 DrawnArc(-36.036636, -3.116827, -33.901043, -8.329838, -28.214116, -2.956152, 7.824171),
                 DrawnLine(-33.901043, -8.329838, -29.675178, -12.802037),
                 DrawnLine(-29.675178, -12.802037, -29.602494, -12.733357),
                 DrawnLine(-29.602494, -12.733357, -27.560563, -14.894315),
                 DrawnLine(-27.560563, -14.894315, -24.3678, -17.092742),
                 DrawnLine(-24.3678, -17.092742, -17.153917, -20.077543),
                 DrawnArc(-17.153917, -20.077543, -10.381243, -20.06453, -13.78322, -11.930999, 8.816336),
                 DrawnLine(-10.381243, -20.06453, -4.594147, -17.643986),
                 DrawnLine(-4.594147, -17.643986, 4.034452, -13.948624),
                 DrawnLine(4.034452, -13.948624, 10.186542, -9.109163),
                 DrawnLine(10.186542, -9.109163, 13.090382, -6.824895),
                 DrawnLine(13.090382, -6.824895, 13.201187, -6.668397),
                 DrawnLine(13.201187, -6.668397, 18.293521, 8.300001),
                 DrawnArc(18.293521, 8.300001, 17.994458, 9.324921, 17.385834, 8.591237, 0.953265),
                 DrawnLine(17.994458, 9.324921, 0.241472, 24.051835),
                 DrawnArc(0.241472, 24.051835, -0.16203, 24.343206, -2.128451, 21.194943, 3.711922),
                 DrawnArc(-0.16203, 24.343206, -10.73763, 30.948778, -3.027294, 31.524501, -7.731801),
                 DrawnArc(-10.73763, 30.948778, -16.475125, 31.055105, -13.695111, 26.213817, 5.582701),
                 DrawnLine(-16.475125, 31.055105, -20.826025, 28.556686),
                 DrawnArc(-20.826025, 28.556686, -19.830086, 26.822297, -20.672897, 27.491473, -1.076163),
                 DrawnLine(-19.830086, 26.822297, -22.383325, 25.35615),
                 DrawnLine(-22.383325, 25.35615, -32.798248, 19.13875)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element starts-mid-element step"},
    // gen-068702/inside/corner/t8/plain
    // A pocket (Ø8) with an R2.67 hollow consumed between two nearly parallel sides 3.36 apart, both its ends
    // outside corners. The sides' paths cross at X616, and the far side's path leaves the circle of the near
    // side's end itself; the way round both ends was asked for, and the run stopped with error 2009 on the last
    // main.
    {.shape = "gen-068702",
     .contour = {DrawnArc(29.093599, -58.883031, 46.435118, -52.407606, 32.565552, -41.722646, 17.508091),
                 DrawnArc(46.435118, -52.407606, 48.696795, -50.940958, 44.254485, -46.567757, 6.233699),
                 DrawnArc(48.696795, -50.940958, 52.734593, -46.83935, 48.390812, -46.60144, 4.350292),
                 DrawnLine(52.734593, -46.83935, 61.415118, -38.021647),
                 DrawnLine(61.415118, -38.021647, 59.562845, -15.052453),
                 DrawnArc(59.562845, -15.052453, 58.80804, -11.921904, 49.241346, -15.884795, 10.355005),
                 DrawnLine(58.80804, -11.921904, 57.425024, -8.583207),
                 DrawnLine(57.425024, -8.583207, 55.207732, -9.501694),
                 DrawnLine(55.207732, -9.501694, 53.117213, -8.635825),
                 DrawnArc(53.117213, -8.635825, 51.298764, -4.245962, 51.075108, -6.910176, 2.673585),
                 DrawnLine(51.298764, -4.245962, 27.606546, 5.719227),
                 DrawnLine(27.606546, 5.719227, 18.235712, 1.60871),
                 DrawnLine(18.235712, 1.60871, 14.12918, -0.192621),
                 DrawnLine(14.12918, -0.192621, 2.386593, -10.607003),
                 DrawnArc(2.386593, -10.607003, 0.100005, -17.420388, 7.172835, -16.003662, 7.213324),
                 DrawnLine(0.100005, -17.420388, 4.031283, -37.046732),
                 DrawnArc(4.031283, -37.046732, 6.736393, -41.85286, 12.716058, -35.322884, 8.854207),
                 DrawnLine(6.736393, -41.85286, 12.871046, -47.470518),
                 DrawnLine(12.871046, -47.470518, 29.093599, -58.883031)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element step"},
    // gen-067639/outside/short/t16/plain
    // A boss (Ø16) entered on a 0.006 side between two short sides; the R8.31 hollow beside them leaves a path
    // of R0.31, which the circle about the short sides' joint only just touches. The run stopped with error
    // 2069, 0.68 into the hollow's wall, on the last main.
    {.shape = "gen-067639",
     .contour = {DrawnLine(40.447996, -0.873273, 40.452528, -0.876658),
                 DrawnLine(40.452528, -0.876658, 48.494854, 0.289276),
                 DrawnLine(48.494854, 0.289276, 60.424831, 47.117724),
                 DrawnArc(60.424831, 47.117724, 60.428667, 53.024868, 48.801608, 50.078847, 11.99448),
                 DrawnLine(60.428667, 53.024868, 53.096609, 81.962292),
                 DrawnArc(53.096609, 81.962292, 38.205123, 89.958649, 23.398911, 44.521013, 47.789148),
                 DrawnArc(38.205123, 89.958649, 38.110011, 89.989532, 23.398911, 44.521013, 47.789148),
                 DrawnLine(38.110011, 89.989532, 38.105289, 89.980717),
                 DrawnArc(38.105289, 89.980717, 38.029906, 90.046423, 13.696155, 62.052469, 37.091682),
                 DrawnArc(38.029906, 90.046423, 23.418823, 97.847197, 13.696155, 62.052469, 37.091682),
                 DrawnArc(23.418823, 97.847197, 2.232698, 93.206422, 16.369761, 79.347694, 19.796992),
                 DrawnArc(2.232698, 93.206422, 1.560474, 92.9774, 2.908185, 90.122684, 3.156853),
                 DrawnLine(1.560474, 92.9774, -43.943574, 71.494954),
                 DrawnLine(-43.943574, 71.494954, -31.1196, 51.773248),
                 DrawnArc(-31.1196, 51.773248, -30.018556, 49.707302, -42.427401, 44.420388, -13.488176),
                 DrawnLine(-30.018556, 49.707302, -14.234373, 12.660457),
                 DrawnLine(-14.234373, 12.660457, 18.765069, -1.95894),
                 DrawnArc(18.765069, -1.95894, 26.031477, -2.957241, 24.130841, 10.152879, 13.247175),
                 DrawnArc(26.031477, -2.957241, 40.447135, -0.867335, 33.814753, -5.881582, -8.314515),
                 DrawnLine(40.447135, -0.867335, 40.447996, -0.873273)},
     .reversed = true, .entry = "short", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool short-element split-arc step"},
    // gen-066370/inside/corner/t8/there-and-back
    // A pocket cut there and back (Ø8), entered at the corner before an R20.5 arc whose start two short sides the
    // offset consumes keep 0.003 inside the tool's radius of the side before them. The first pass closed round that
    // corner onto the arc's path where it leaves the corner's round; the way back's lead, aimed through the arc's
    // drawn start, met the path inside the round and the run stopped with error 2069 there. The way back now goes
    // on from where the tool stands onto the side before the corner.
    {.shape = "gen-066370",
     .contour = {DrawnArc(83.726378, -13.615832, 58.939236, 6.549272, 63.193294, -13.538449, 20.53323),
                 DrawnArc(58.939236, 6.549272, 55.955078, 7.131475, 56.89944, 4.032976, 3.239215),
                 DrawnArc(55.955078, 7.131475, 18.29415, -4.346841, -0.348556, 124.343658, -130.033823),
                 DrawnLine(18.29415, -4.346841, 15.199165, -9.163331),
                 DrawnLine(15.199165, -9.163331, 14.357881, -8.622738),
                 DrawnLine(14.357881, -8.622738, 6.740608, -20.479199),
                 DrawnArc(6.740608, -20.479199, 5.589968, -25.706918, 13.624729, -24.734909, 8.093343),
                 DrawnLine(5.589968, -25.706918, 10.241449, -64.15672),
                 DrawnLine(10.241449, -64.15672, 37.410484, -83.202335),
                 DrawnArc(37.410484, -83.202335, 40.978481, -84.003515, 40.167592, -79.269253, 4.803205),
                 DrawnArc(40.978481, -84.003515, 52.362506, -82.053648, 47.123198, -85.671634, -6.367116),
                 DrawnLine(52.362506, -82.053648, 77.949222, -77.671131),
                 DrawnLine(77.949222, -77.671131, 97.333987, -41.779472),
                 DrawnLine(97.333987, -41.779472, 95.105498, -26.503088),
                 DrawnArc(95.105498, -26.503088, 91.28796, -19.780305, 84.566511, -28.042373, 10.650805),
                 DrawnLine(91.28796, -19.780305, 83.72317, -13.626113),
                 DrawnLine(83.72317, -13.626113, 83.726957, -13.621459),
                 DrawnLine(83.726957, -13.621459, 83.726378, -13.615832)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element step"},
    // gen-071937/inside/mid/t6/there-and-back
    // A pocket cut there and back (Ø6), entered on an R38.8 arc after an R4.25 round the offset consumes, where the
    // two-axis check set a bridging round. The first pass closed onto the arc's path less than 0.0001 past where the
    // bridging round's path touches it; the way back walked the arc from there, round its whole circle the long way,
    // and stopped with error 2069 in the R27 arc's wall. It now goes on from where the tool stands onto the bridging
    // round.
    {.shape = "gen-071937",
     .contour = {DrawnArc(105.81981, 12.978027, 103.814543, 15.823904, 101.646395, 12.166763, 4.251535),
                 DrawnArc(103.814543, 15.823904, 83.473852, 53.86717, 65.229053, 19.652738, 38.774993),
                 DrawnArc(83.473852, 53.86717, 43.354052, 51.668115, 65.229053, 19.652738, 38.774993),
                 DrawnLine(43.354052, 51.668115, 2.053457, 39.807372),
                 DrawnArc(2.053457, 39.807372, -7.966895, 32.957047, 7.378795, 21.263878, 19.293015),
                 DrawnLine(-7.966895, 32.957047, -29.155404, 5.150019),
                 DrawnLine(-29.155404, 5.150019, -30.779363, -36.088342),
                 DrawnArc(-30.779363, -36.088342, -28.813804, -42.302859, -21.168923, -36.466799, 9.617889),
                 DrawnLine(-28.813804, -42.302859, -15.017138, -60.375646),
                 DrawnArc(-15.017138, -60.375646, -14.839118, -60.61628, -22.906111, -66.398044, -9.924977),
                 DrawnLine(-14.839118, -60.61628, 6.157797, -89.912177),
                 DrawnArc(6.157797, -89.912177, 43.956382, -97.293266, 22.730346, -105.517982, -22.763799),
                 DrawnLine(43.956382, -97.293266, 92.213917, -74.234467),
                 DrawnArc(92.213917, -74.234467, 102.183317, -63.813314, 83.430601, -55.852713, 20.37242),
                 DrawnLine(102.183317, -63.813314, 115.341442, -32.816836),
                 DrawnArc(115.341442, -32.816836, 115.407935, -32.125711, 114.278433, -32.365803, 1.154738),
                 DrawnArc(115.407935, -32.125711, 105.81981, 12.978027, 124.703128, -6.578757, -27.185428)},
     .reversed = false, .entry = "mid", .tool = 6, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent split-arc"},
    // gen-074235/outside/near-corner/t12/there-and-back
    // Passes on the last main (outside, Ø12, there and back); kept because the way back begun past the joint
    // once fired on the first side's line, whose path ends at a consumed corner's round as any joint does, and the
    // lead went 0.006 into that line's wall (error 2069).
    {.shape = "gen-074235",
     .contour = {DrawnArc(83.34841, 47.399394, 81.067437, 49.720529, 83.388926, 49.720529, -2.321488),
                 DrawnLine(81.067437, 49.720529, 81.067437, 53.202761),
                 DrawnLine(81.067437, 53.202761, 51.25435, 53.202761),
                 DrawnLine(51.25435, 53.202761, 51.25435, 47.399041),
                 DrawnLine(51.25435, 47.399041, 25.712846, 47.399041),
                 DrawnLine(25.712846, 47.399041, 25.712846, 11.777507),
                 DrawnArc(25.712846, 11.777507, 124.722575, 11.777507, 75.21771, -31.347306, -65.654254),
                 DrawnLine(124.722575, 11.777507, 124.722575, 47.399041),
                 DrawnLine(124.722575, 47.399041, 83.34841, 47.399394)},
     .reversed = true, .entry = "near-corner", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent neck-wide-outwards notch"},
    // gen-077150/inside/short/there-and-back
    // Passes on the last main (pocket, Ø10, there and back, all arcs); kept because the way back begun past the
    // joint once stopped it with error 2069: the tool stood on the bridging round at the 0.01 arc's start, but 0.004
    // before where the round's path touches the arc's, and the way back begun on the round went 0.015 into the R9.7
    // arc's wall.
    {.shape = "gen-077150",
     .contour = {DrawnArc(-11.934168, -85.480547, -11.848918, -85.532819, -6.833226, -77.257166, 9.676962),
                 DrawnArc(-11.848918, -85.532819, 0.231768, -70.644342, -6.833226, -77.257166, 9.676962),
                 DrawnArc(0.231768, -70.644342, 0.238687, -70.637122, -15.330028, -55.727058, 21.556783),
                 DrawnArc(0.238687, -70.637122, -14.209648, -34.19941, -15.330028, -55.727058, 21.556783),
                 DrawnArc(-14.209648, -34.19941, -59.47763, -36.243704, -36.727741, -37.787954, 22.80224),
                 DrawnArc(-59.47763, -36.243704, -74.373832, -54.961394, -79.664438, -35.464634, -20.201836),
                 DrawnArc(-74.373832, -54.961394, -49.368536, -91.134955, -111.669437, -107.471661, -64.407222),
                 DrawnArc(-49.368536, -91.134955, -11.934168, -85.480547, -20.907667, -152.814713, -67.929476)},
     .reversed = false, .entry = "short", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arcs short-element split-arc"},
    // gen-032916/inside/mid/plain
    // Error 2069 on the last main (pocket, Ø10): a pocket round an island joined to the top-left by a neck 6.0 wide;
    // the island's R4.07 round comes 9.8 from the top side and its R28.4 side 8.8, so the pocket's part between the
    // round and the neck is shut off from the rest. The top side's path was walked on into the round's wall. Where
    // the tool comes down (beside the island's bottom) tells the part it cannot get into: the neck's side and the
    // R28.4 side are consumed and named, the program marked incomplete, and the rest of the pocket is cut.
    {.shape = "gen-032916",
     .contour = {DrawnArc(-50.993011, 33.659975, -51.920264, 33.930338, -50.7347, 36.271161, -2.623931),
                 DrawnArc(-51.920264, 33.930338, -53.120415, 35.178743, -50.7347, 36.271161, -2.623931),
                 DrawnLine(-53.120415, 35.178743, -65.827622, 62.929808),
                 DrawnLine(-65.827622, 62.929808, -48.628635, 70.80522),
                 DrawnLine(-48.628635, 70.80522, -52.720491, 79.74136),
                 DrawnLine(-52.720491, 79.74136, -80.601047, 66.974859),
                 DrawnLine(-80.601047, 66.974859, -54.25053, 9.428384),
                 DrawnLine(-54.25053, 9.428384, 34.036046, 49.854786),
                 DrawnLine(34.036046, 49.854786, 7.685528, 107.401262),
                 DrawnLine(7.685528, 107.401262, -47.277588, 82.233664),
                 DrawnLine(-47.277588, 82.233664, -43.185732, 73.297524),
                 DrawnArc(-43.185732, 73.297524, -29.690628, 79.476929, -25.028879, 51.470637, -28.391624),
                 DrawnArc(-29.690628, 79.476929, -24.290738, 77.469053, -27.994621, 75.773046, -4.073719),
                 DrawnLine(-24.290738, 77.469053, -12.18712, 51.036155),
                 DrawnLine(-12.18712, 51.036155, -49.600811, 33.904874),
                 DrawnArc(-49.600811, 33.904874, -50.993011, 33.659975, -50.7347, 36.271161, -2.623931)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent neck-narrow-inwards split-arc"},
    // gen-002596/inside/mid/t6/plain
    // Passes on the last main; kept because a first recess look for pockets broke it (pocket, Ø6): a run the
    // offset alone consumes, the two-axis check's bridge beside it taken as a kept element, named as a recess.
    {.shape = "gen-002596",
     .contour = {DrawnLine(-90.739297, -84.152102, -90.732555, -84.168115),
                 DrawnLine(-90.732555, -84.168115, -64.446515, -104.320766),
                 DrawnArc(-64.446515, -104.320766, -62.875313, -105.273752, -59.301665, -97.610099, 8.455916),
                 DrawnLine(-62.875313, -105.273752, -31.58136, -119.866474),
                 DrawnLine(-31.58136, -119.866474, -24.118212, -120.429858),
                 DrawnLine(-24.118212, -120.429858, -5.373337, -114.924962),
                 DrawnArc(-5.373337, -114.924962, 13.683173, -109.49452, 3.122003, -108.585034, 10.600258),
                 DrawnArc(13.683173, -109.49452, 32.639677, -86.213577, -12.913705, -68.47988, 48.88348),
                 DrawnArc(32.639677, -86.213577, 35.969584, -68.3434, -12.913705, -68.47988, 48.88348),
                 DrawnArc(35.969584, -68.3434, 34.534551, -60.830074, 45.810024, -62.570185, -11.408956),
                 DrawnLine(34.534551, -60.830074, 34.043429, -60.923877),
                 DrawnArc(34.043429, -60.923877, 29.77037, -38.551643, 23.602346, -51.323916, 14.183634),
                 DrawnLine(29.77037, -38.551643, 2.872258, -14.939571),
                 DrawnArc(2.872258, -14.939571, 2.583751, -14.763161, 2.219138, -15.683585, 0.990011),
                 DrawnArc(2.583751, -14.763161, -29.368286, -2.105791, -25.504263, -39.009781, 37.105729),
                 DrawnLine(-29.368286, -2.105791, -78.228345, -24.24184),
                 DrawnLine(-78.228345, -24.24184, -85.07015, -47.20175),
                 DrawnArc(-85.07015, -47.20175, -85.17393, -47.565574, -69.398103, -51.868873, 16.352221),
                 DrawnLine(-85.17393, -47.565574, -87.256719, -55.201046),
                 DrawnLine(-87.256719, -55.201046, -90.739297, -84.152102)},
     .reversed = false, .entry = "mid", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-002709/inside/short/vector-leads
    // A pocket (Ø10, vector leads) with a lobe narrower than the tool off its side (an R6.27 round and the
    // side before it): the lobe's walls are named, the rest cut as before.
    {.shape = "gen-002709",
     .contour = {DrawnLine(5.619192, 90.180145, -35.570608, 39.942618),
                 DrawnLine(-35.570608, 39.942618, 46.634821, -27.457699),
                 DrawnArc(46.634821, -27.457699, 58.690699, -26.264639, 52.06623, -20.83323, 8.566434),
                 DrawnLine(58.690699, -26.264639, 94.44909, 17.348419),
                 DrawnArc(94.44909, 17.348419, 78.562566, 30.373796, 97.745845, 37.570099, -20.488654),
                 DrawnLine(78.562566, 30.373796, 71.189567, 21.381248),
                 DrawnArc(71.189567, 21.381248, 75.829399, 17.577045, 76.999889, 23.736253, 6.269441),
                 DrawnLine(75.829399, 17.577045, 76.386485, 11.947689),
                 DrawnLine(76.386485, 11.947689, 58.912827, -9.364222),
                 DrawnArc(58.912827, -9.364222, 32.52082, 12.274612, 32.85289, -14.234423, 26.511115),
                 DrawnLine(32.52082, 12.274612, 52.530613, 36.679744),
                 DrawnLine(52.530613, 36.679744, 60.263666, 30.339406),
                 DrawnLine(60.263666, 30.339406, 67.636665, 39.331954),
                 DrawnLine(67.636665, 39.331954, 5.619192, 90.180145)},
     .reversed = false, .entry = "short", .tool = 10, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet neck-wide-inwards"},
    // gen-010412/inside/corner/plain
    // Passes on the last main, complete; kept because a first recess look for pockets named a false recess in it
    // (pocket, Ø10) and marked the program incomplete with the same moves: the run the look consumed (the R5.26
    // round in three arcs) is consumed by the marking without it too, and the program must stay complete.
    {.shape = "gen-010412",
     .contour = {DrawnArc(10.658123, 126.524913, 10.837097, 127.884917, 5.580344, 127.884917, 5.256753),
                 DrawnArc(10.837097, 127.884917, 10.837097, 138.503033, 13.918951, 133.193975, -6.138723),
                 DrawnLine(10.837097, 138.503033, -36.062735, 138.503033),
                 DrawnLine(-36.062735, 138.503033, -36.062735, 122.628164),
                 DrawnLine(-36.062735, 122.628164, -22.920852, 122.628164),
                 DrawnLine(-22.920852, 122.628164, -22.920852, 105.461313),
                 DrawnLine(-22.920852, 105.461313, -45.800299, 105.461313),
                 DrawnLine(-45.800299, 105.461313, -45.800299, 19.206197),
                 DrawnLine(-45.800299, 19.206197, 68.573081, 19.206197),
                 DrawnLine(68.573081, 19.206197, 69.573081, 20.206197),
                 DrawnLine(69.573081, 20.206197, 69.573081, 105.461313),
                 DrawnLine(69.573081, 105.461313, -2.304786, 105.461313),
                 DrawnLine(-2.304786, 105.461313, -2.304786, 122.628164),
                 DrawnLine(-2.304786, 122.628164, 5.488601, 122.628965),
                 DrawnArc(5.488601, 122.628965, 9.491713, 124.372847, 5.580344, 127.884917, 5.256753),
                 DrawnArc(9.491713, 124.372847, 10.658123, 126.524913, 5.580344, 127.884917, 5.256753)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent neck-wide-outwards short-element split-arc starts-mid-element"},
    // gen-068285/backwards/arc-leads
    // An open contour walked backwards (Ø10) whose head is a 0.14 and a 1.1 side before an R0.8 round at an
    // outside corner; the cut-in point stands within the round's sweep. On the last main the lead square to the
    // first side met its path 4.2 from the round, in its wall, and the cut-in was refused with error 2007. The
    // walk now begins on the round: the tool runs back round its path and along the 1.1 side's, tangent to it.
    {.shape = "gen-068285",
     .contour = {DrawnLine(32.470317, -12.568948, 46.644347, -16.60948),
                 DrawnArc(46.644347, -16.60948, 48.943949, -16.661677, 47.894265, -12.224817, 4.559338),
                 DrawnArc(48.943949, -16.661677, 80.856603, -9.111691, 72.132197, -43.454925, -35.434065),
                 DrawnLine(80.856603, -9.111691, 86.960279, -1.003646),
                 DrawnArc(86.960279, -1.003646, 86.802278, 0.116638, 86.321137, -0.522504, 0.8),
                 DrawnLine(86.802278, 0.116638, 85.923458, 0.778207),
                 DrawnLine(85.923458, 0.778207, 85.903707, 0.918243)},
     .reversed = true, .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-078494/inside/near-corner/normal-leads
    // A pocket (Ø10) with a tooth beside a 7.2 side: the side was left out as out of reach, and the join
    // from the side before it onto the side beyond the tooth turned where their paths cross, 0.33 short of
    // the corner with the side, leaving 0.05 of its wall uncut in a program that looked finished.
    {.shape = "gen-078494",
     .contour = {DrawnLine(-58.299988, 10.422376, -45.763428, -6.553647),
                 DrawnLine(-45.763428, -6.553647, -35.119409, -2.241209),
                 DrawnLine(-35.119409, -2.241209, -26.223122, 1.354842),
                 DrawnArc(-26.223122, 1.354842, -19.205014, 6.620719, -31.232683, 15.340982, 14.856239),
                 DrawnLine(-19.205014, 6.620719, -13.142472, 25.413632),
                 DrawnLine(-13.142472, 25.413632, -17.491927, 31.164988),
                 DrawnLine(-17.491927, 31.164988, -19.884731, 29.355433),
                 DrawnLine(-19.884731, 29.355433, -21.285518, 29.54985),
                 DrawnLine(-21.285518, 29.54985, -22.628798, 31.326091),
                 DrawnLine(-22.628798, 31.326091, -29.984463, 40.486351),
                 DrawnLine(-29.984463, 40.486351, -47.639911, 47.878819),
                 DrawnLine(-47.639911, 47.878819, -56.023018, 34.234338),
                 DrawnLine(-56.023018, 34.234338, -60.317001, 24.646858),
                 DrawnLine(-60.317001, 24.646858, -58.976979, 15.196683),
                 DrawnLine(-58.976979, 15.196683, -58.299988, 10.422376)},
     .reversed = false, .entry = "near-corner", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split near-tangent short-element step"},
    // gen-081726/backwards/t6/overrun
    // An open contour of seven lines with a neck 8.3 wide between its last line's end and the sixth line's start,
    // walked backwards (Ø6). The overrun ran on 5 along the last line's path past its drawn end, towards the
    // sixth line from the part's side of it, and ended 3.3 from that wall across it.
    {.shape = "gen-081726",
     .contour = {DrawnLine(74.366704, -11.667268, 84.107978, -14.693342),
                 DrawnLine(84.107978, -14.693342, 95.203101, 21.023111),
                 DrawnLine(95.203101, 21.023111, 64.269451, 30.632482),
                 DrawnLine(64.269451, 30.632482, 53.174328, -5.08397),
                 DrawnLine(53.174328, -5.08397, 66.453908, -9.2092),
                 DrawnLine(66.453908, -9.2092, 62.04615, -23.398271),
                 DrawnLine(62.04615, -23.398271, 20.304705, -10.431517)},
     .reversed = true, .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "fillet neck-narrow-outwards open split-arc"},
    // gen-081289/backwards/plain
    // An open contour walked backwards (Ø10) that ends on the R8.66 path of an R3.66 arc, where the first line's
    // path meets it past that line's end. The last chord round it was split in sixteen short steps near the
    // line's end; across the circle's rightmost point their X moved 0.0004 or less a step, no X word was
    // written for them, and the tool stood 0.002 off the path, into the arc's wall.
    {.shape = "gen-081289",
     .contour = {DrawnLine(-2.003444, 32.463442, -6.688908, 34.171176),
                 DrawnArc(-6.688908, 34.171176, -5.322577, 37.919941, -8.889238, 37.09652, 3.660477),
                 DrawnLine(-5.322577, 37.919941, -5.328548, 37.932761),
                 DrawnLine(-5.328548, 37.932761, -22.565537, 44.215212),
                 DrawnArc(-22.565537, 44.215212, -23.372079, 44.375182, -23.485062, 41.692337, 2.685223),
                 DrawnLine(-23.372079, 44.375182, -40.383759, 45.091593),
                 DrawnLine(-40.383759, 45.091593, -55.488801, 36.826524),
                 DrawnArc(-55.488801, 36.826524, -72.068289, 27.628148, -60.634784, 26.560905, 11.483208)},
     .reversed = true, .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element step"},
    // gen-082256/inside/corner/t6/arc-leads
    // A pocket (Ø6) with an R3.82 hollow drawn as three arcs at the contour's start and one at its end,
    // entered by an arc lead near the hollow's centre. The walk began on the side after the three arcs and
    // ended on the last arc; the tool left there with 4.06 of the hollow's wall never cut, in a program that
    // looked finished.
    {.shape = "gen-082256",
     .contour = {DrawnArc(-16.528859, 43.566859, -17.041504, 43.613679, -17.132031, 39.792493, 3.822258),
                 DrawnArc(-17.041504, 43.613679, -20.205592, 42.06469, -17.132031, 39.792493, 3.822258),
                 DrawnArc(-20.205592, 42.06469, -20.882007, 40.532317, -17.132031, 39.792493, 3.822258),
                 DrawnLine(-20.882007, 40.532317, -22.67885, 39.65407),
                 DrawnLine(-22.67885, 39.65407, -36.145368, 33.019386),
                 DrawnLine(-36.145368, 33.019386, -45.347861, 23.686874),
                 DrawnArc(-45.347861, 23.686874, -45.058478, 0.987616, -22.866183, 12.62201, 25.057076),
                 DrawnLine(-45.058478, 0.987616, -34.170415, -11.033911),
                 DrawnLine(-34.170415, -11.033911, -13.378157, -21.047984),
                 DrawnArc(-13.378157, -21.047984, -1.376878, -20.174488, -7.560739, -18.093882, 6.524497),
                 DrawnArc(-1.376878, -20.174488, 3.900658, -18.577028, -2.288792, -7.645354, 12.562277),
                 DrawnArc(3.900658, -18.577028, 3.987481, -18.527412, -2.288792, -7.645354, 12.562277),
                 DrawnArc(3.987481, -18.527412, 5.718469, -18.134158, 3.86949, -14.001774, 4.527176),
                 DrawnArc(5.718469, -18.134158, 7.727696, -16.370227, 3.86949, -14.001774, 4.527176),
                 DrawnLine(7.727696, -16.370227, 7.7227, -16.361565),
                 DrawnArc(7.7227, -16.361565, 15.436021, -11.912874, 10.066086, -11.513443, 5.384769),
                 DrawnLine(15.436021, -11.912874, 21.733139, 1.648948),
                 DrawnLine(21.733139, 1.648948, 22.397121, 10.774275),
                 DrawnLine(22.397121, 10.774275, 18.572558, 23.61711),
                 DrawnLine(18.572558, 23.61711, 13.810994, 28.918936),
                 DrawnLine(13.810994, 28.918936, 7.911117, 35.488233),
                 DrawnLine(7.911117, 35.488233, 2.714965, 38.623615),
                 DrawnLine(2.714965, 38.623615, -1.899563, 39.786207),
                 DrawnLine(-1.899563, 39.786207, -15.390567, 43.194986),
                 DrawnArc(-15.390567, 43.194986, -16.528859, 43.566859, -17.132031, 39.792493, 3.822258)},
     .reversed = false, .entry = "corner", .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element split-arc starts-mid-element step"},
    // gen-017063/inside/corner/t16/plain
    // Two chambers 15.5 high behind corridors 9.98 wide under Ø16: the tool comes to none of their walls,
    // which are named and the program marked incomplete (it once left 1.8 of a top side's wall uncut where
    // the tool could cut it; the moves must stay those of a program cutting every wall the tool comes to).
    {.shape = "gen-017063",
     .contour = {DrawnLine(99.536148, 41.191458, 99.536148, 24.870047),
                 DrawnLine(99.536148, 24.870047, 31.670595, 24.870047),
                 DrawnLine(31.670595, 24.870047, 31.670595, 41.191458),
                 DrawnLine(31.670595, 41.191458, 47.670595, 41.191458),
                 DrawnLine(47.670595, 41.191458, 47.670595, 56.703148),
                 DrawnLine(47.670595, 56.703148, 32.081995, 56.703148),
                 DrawnArc(32.081995, 56.703148, 21.689595, 46.310748, 32.081995, 46.310748, 10.3924),
                 DrawnLine(21.689595, 46.310748, 21.689595, 3.359427),
                 DrawnLine(21.689595, 3.359427, 118.670962, 3.359427),
                 DrawnLine(118.670962, 3.359427, 118.670962, 42.649222),
                 DrawnArc(118.670962, 42.649222, 104.617036, 56.703148, 104.617036, 42.649222, 14.053926),
                 DrawnLine(104.617036, 56.703148, 83.536148, 56.703148),
                 DrawnLine(83.536148, 56.703148, 83.536148, 41.191458),
                 DrawnLine(83.536148, 41.191458, 99.536148, 41.191458)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "fillet neck-wide-inwards"},
    // gen-082965/inside/mid/t8/plain
    // Complete on the last main; kept for the same reason as gen-017063 (pocket, Ø8): a 5.8 side at the foot
    // of a slot, its path clear for 1.65 between the slot's sides, was named as shut off and 1.6 of its wall
    // left uncut.
    {.shape = "gen-082965",
     .contour = {DrawnArc(47.736826, -4.856202, 45.093637, -5.274015, 46.029153, -2.622683, -2.811539),
                 DrawnArc(45.093637, -5.274015, 43.798618, -4.33425, 46.029153, -2.622683, -2.811539),
                 DrawnLine(43.798618, -4.33425, 27.026697, 17.523119),
                 DrawnLine(27.026697, 17.523119, 52.548516, 37.1069),
                 DrawnArc(52.548516, 37.1069, 55.120196, 36.768344, 53.665079, 35.651782, -1.834143),
                 DrawnLine(55.120196, 36.768344, 61.274467, 28.748025),
                 DrawnLine(61.274467, 28.748025, 65.873749, 32.277214),
                 DrawnArc(65.873749, 32.277214, 66.587144, 37.696194, 63.520956, 35.343401, 3.86486),
                 DrawnArc(66.587144, 37.696194, 45.324863, 65.405455, 40.950804, 40.036813, 25.742968),
                 DrawnLine(45.324863, 65.405455, -18.818839, 16.185759),
                 DrawnLine(-18.818839, 16.185759, 35.396118, -54.467827),
                 DrawnLine(35.396118, -54.467827, 99.53982, -5.248131),
                 DrawnLine(99.53982, -5.248131, 72.881759, 29.492976),
                 DrawnArc(72.881759, 29.492976, 65.216289, 23.610994, 63.730819, 33.482734, -9.982878),
                 DrawnLine(65.216289, 23.610994, 72.487122, 14.135557),
                 DrawnLine(72.487122, 14.135557, 47.736826, -4.856202)},
     .reversed = false, .entry = "mid", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent neck-narrow-inwards split-arc"},
    // gen-093162/inside/corner/plain
    // A pocket (Ø10) with an R2.46 notch between two R6.9 and R7.4 arcs whose circles cross 0.4 in front of it: the
    // offset consumed the notch, and the join went round that crossing, clear of the notch's wall, leaving 0.045
    // of it uncut in a program that looked finished.
    {.shape = "gen-093162",
     .contour = {DrawnArc(76.113433, -14.716184, 87.173026, -8.621382, 80.272282, -9.18107, 6.923404),
                 DrawnArc(87.173026, -8.621382, 87.508659, -8.398852, 85.98354, -6.462948, 2.464491),
                 DrawnArc(87.508659, -8.398852, 94.05441, -8.453803, 90.837562, -1.752217, 7.433664),
                 DrawnArc(94.05441, -8.453803, 97.928126, -3.984539, 90.837562, -1.752217, 7.433664),
                 DrawnArc(97.928126, -3.984539, 98.078767, -0.071651, 90.837562, -1.752217, 7.433664),
                 DrawnLine(98.078767, -0.071651, 98.072579, -0.063795),
                 DrawnArc(98.072579, -0.063795, 106.268326, 6.392869, 104.832876, -0.215002, -6.761988),
                 DrawnArc(106.268326, 6.392869, 111.590683, 17.651567, 97.622514, 17.367405, 13.971059),
                 DrawnLine(111.590683, 17.651567, 110.931883, 50.035293),
                 DrawnLine(110.931883, 50.035293, 109.60981, 53.570467),
                 DrawnArc(109.60981, 53.570467, 90.065873, 76.991395, 95.10424, 61.330908, 16.451018),
                 DrawnLine(90.065873, 76.991395, 77.969294, 89.791135),
                 DrawnLine(77.969294, 89.791135, 50.602862, 94.361392),
                 DrawnArc(50.602862, 94.361392, 49.763675, 94.211854, 50.394589, 93.100726, 1.277755),
                 DrawnArc(49.763675, 94.211854, 10.112457, 71.697327, 14.545081, 110.063782, -38.621664),
                 DrawnLine(10.112457, 71.697327, 9.99399, 71.553044),
                 DrawnLine(9.99399, 71.553044, 7.040992, 62.657983),
                 DrawnLine(7.040992, 62.657983, 6.566458, 62.815519),
                 DrawnLine(6.566458, 62.815519, 1.677114, 48.08777),
                 DrawnArc(1.677114, 48.08777, -3.37581, 23.328905, 28.287198, 29.761992, 32.309917),
                 DrawnArc(-3.37581, 23.328905, -3.40598, 22.644641, -1.257333, 22.892701, 2.162919),
                 DrawnArc(-3.40598, 22.644641, -3.266422, 22.091589, -1.257333, 22.892701, 2.162919),
                 DrawnArc(-3.266422, 22.091589, -2.91898, 21.50809, -1.257333, 22.892701, 2.162919),
                 DrawnLine(-2.91898, 21.50809, 16.330439, -1.592773),
                 DrawnArc(16.330439, -1.592773, 20.638809, -5.06277, 27.208547, 7.503906, 14.180367),
                 DrawnLine(20.638809, -5.06277, 45.879514, -18.258367),
                 DrawnLine(45.879514, -18.258367, 75.926516, -14.775962),
                 DrawnLine(75.926516, -14.775962, 76.113433, -14.716184)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-090533/inside/corner/plain
    // A pocket (Ø10) with a bowl 8.6 wide (an R6.06 arc after a 3.0 side) before an outside corner onto an R9.5 arc:
    // 0.4 of the bowl's wall before that corner stayed uncut in a program that looked finished.
    {.shape = "gen-090533",
     .contour = {DrawnLine(-8.734916, 30.118632, -5.125007, 28.421949),
                 DrawnLine(-5.125007, 28.421949, 5.404315, 28.113959),
                 DrawnLine(5.404315, 28.113959, 6.374649, 27.085148),
                 DrawnLine(6.374649, 27.085148, 6.286935, 24.086431),
                 DrawnArc(6.286935, 24.086431, 14.849393, 23.835987, 10.693546, 28.247922, 6.061042),
                 DrawnArc(14.849393, 23.835987, 23.42094, 28.638011, 15.144617, 33.360075, 9.528662),
                 DrawnLine(23.42094, 28.638011, 29.732147, 39.699612),
                 DrawnLine(29.732147, 39.699612, 30.288506, 41.566334),
                 DrawnLine(30.288506, 41.566334, 31.175209, 56.124524),
                 DrawnArc(31.175209, 56.124524, 31.190305, 56.434169, 18.407191, 56.902191, 12.791679),
                 DrawnLine(31.190305, 56.434169, 31.408453, 62.392447),
                 DrawnLine(31.408453, 62.392447, 22.126416, 81.557976),
                 DrawnLine(22.126416, 81.557976, 2.29084, 88.245846),
                 DrawnLine(2.29084, 88.245846, -18.205033, 75.578527),
                 DrawnLine(-18.205033, 75.578527, -25.530969, 57.812939),
                 DrawnArc(-25.530969, 57.812939, -26.052831, 49.626475, -13.742007, 52.951564, 12.751965),
                 DrawnLine(-26.052831, 49.626475, -22.535843, 36.605164),
                 DrawnLine(-22.535843, 36.605164, -8.734916, 30.118632)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent short-element starts-mid-element step"},
    // gen-089249/inside/mid/t6/normal-leads
    // A pocket (Ø6) entered by a normal lead at a 0.1 piece of an R23.7 arc, 1.9 degrees short of straight
    // into the next side: the lead met the arc's path 0.004 past its crossing with the side's path, and the
    // arc was stepped on round its whole circle into the side's wall, error 2069 before anything was cut.
    {.shape = "gen-089249",
     .contour = {DrawnArc(-38.55535, -105.754661, -38.46632, -105.709125, -49.285233, -84.665924, 23.661471),
                 DrawnLine(-38.46632, -105.709125, -22.328043, -96.724476),
                 DrawnArc(-22.328043, -96.724476, -21.783923, -96.87936, -22.133412, -97.07393, -0.4),
                 DrawnLine(-21.783923, -96.87936, -21.492067, -97.403593),
                 DrawnLine(-21.492067, -97.403593, -16.51979, -94.635381),
                 DrawnArc(-16.51979, -94.635381, -15.455362, -93.896317, -19.711219, -88.902918, 6.560971),
                 DrawnArc(-15.455362, -93.896317, 4.232574, -77.116355, -10.592662, -79.661812, 15.042173),
                 DrawnLine(4.232574, -77.116355, 5.702221, -73.819719),
                 DrawnLine(5.702221, -73.819719, 5.077253, -50.021872),
                 DrawnLine(5.077253, -50.021872, -1.999791, -32.823489),
                 DrawnLine(-1.999791, -32.823489, -16.232115, -14.48505),
                 DrawnLine(-16.232115, -14.48505, -16.379488, -14.355124),
                 DrawnLine(-16.379488, -14.355124, -35.903839, -2.801694),
                 DrawnArc(-35.903839, -2.801694, -38.939861, -1.917226, -39.147669, -8.283502, 6.369666),
                 DrawnLine(-38.939861, -1.917226, -55.399416, -1.379982),
                 DrawnArc(-55.399416, -1.379982, -72.349502, -11.736225, -55.959614, -19.512349, 18.141019),
                 DrawnArc(-72.349502, -11.736225, -82.863978, -33.897789, -52.94191, -34.519147, 29.928518),
                 DrawnLine(-82.863978, -33.897789, -97.370044, -44.563656),
                 DrawnArc(-97.370044, -44.563656, -100.119104, -52.029214, -93.305655, -50.299221, 7.029649),
                 DrawnLine(-100.119104, -52.029214, -91.533322, -85.843682),
                 DrawnLine(-91.533322, -85.843682, -71.861236, -91.750365),
                 DrawnArc(-71.861236, -91.750365, -38.55535, -105.754661, -49.285233, -84.665924, 23.661471)},
     .reversed = false, .entry = "mid", .tool = 6, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-086011/inside/corner/t6/joint0
    // A pocket's R44.4 arc with an outside corner of 8 degrees onto a consumed R1.42 fillet 0.012 long, tangent
    // to the side after it; the side's start stands 0.0016 outside the arc's circle. The arc's path ended on that
    // start's radial, 0.002 into the arc's end, and the run stopped with error 2069.
    {.shape = "gen-086011",
     .contour = {DrawnLine(61.922291, -76.589752, 73.066923, -73.583092),
                 DrawnArc(73.066923, -73.583092, 75.96466, -71.172289, 71.890354, -69.221967, 4.517048),
                 DrawnLine(75.96466, -71.172289, 95.612151, -30.127839),
                 DrawnLine(95.612151, -30.127839, 95.330659, -28.524956),
                 DrawnLine(95.330659, -28.524956, 55.029653, 11.077532),
                 DrawnLine(55.029653, 11.077532, 53.487346, 11.219251),
                 DrawnLine(53.487346, 11.219251, -0.055488, -24.894627),
                 DrawnLine(-0.055488, -24.894627, 39.104812, -78.732194),
                 DrawnLine(39.104812, -78.732194, 45.328219, -80.957391),
                 DrawnArc(45.328219, -80.957391, 57.531276, -77.774333, 40.324373, -36.790607, 44.449334),
                 DrawnArc(57.531276, -77.774333, 57.542734, -77.771293, 57.173205, -76.401578, 1.418687),
                 DrawnLine(57.542734, -77.771293, 61.922291, -76.589752)},
     .reversed = false, .entry = "corner", .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element starts-mid-element"},
    // gen-081422/inside/corner/t12/plain
    // A Ø12 pocket entered by a lead that meets the circle of its first arc (an R9.3 arc split in three) 94 degrees
    // before that arc's start, past the arc's corner with the last arc. On the last main the closing cut took the
    // cut for begun 43 along that 3.1 arc and ran on round the circle past its end, 0.106 into the R13.7 arc
    // bulging into the pocket, and the run stopped with error 2069. Later the cut-in was mirrored across the arc's
    // centre as though the closing cut would run round from the arc's start to the foot (it ends on the last arc), and
    // the tool came down on the arc's path beside the wall instead of at the TO point; it comes down there again.
    {.shape = "gen-081422",
     .contour = {DrawnArc(7.718378, 13.739661, 5.897581, 11.208753, 14.256978, 7.115215, 9.307877),
                 DrawnArc(5.897581, 11.208753, 4.96331, 6.6011, 14.256978, 7.115215, 9.307877),
                 DrawnArc(4.96331, 6.6011, 5.926951, 2.962236, 14.256978, 7.115215, 9.307877),
                 DrawnArc(5.926951, 2.962236, 10.442338, -6.094709, -3.204527, -7.244367, -13.695205),
                 DrawnLine(10.442338, -6.094709, 10.180001, -35.177731),
                 DrawnLine(10.180001, -35.177731, 43.550331, -47.349473),
                 DrawnLine(43.550331, -47.349473, 69.665985, -38.941159),
                 DrawnLine(69.665985, -38.941159, 96.392712, -6.332485),
                 DrawnLine(96.392712, -6.332485, 75.875113, 13.427203),
                 DrawnLine(75.875113, 13.427203, 72.736257, 15.870885),
                 DrawnLine(72.736257, 15.870885, 61.089146, 23.115332),
                 DrawnArc(61.089146, 23.115332, 60.101353, 23.667188, 54.723274, 12.880731, 12.052859),
                 DrawnArc(60.101353, 23.667188, 34.017423, 36.672521, 40.405967, 16.825531, 20.849856),
                 DrawnArc(34.017423, 36.672521, 30.361519, 36.089371, 32.597287, 33.824249, 3.182678),
                 DrawnArc(30.361519, 36.089371, 7.718378, 13.739661, 26.590641, 17.26469, 19.19865)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool split-arc"},
    // gen-100341/outside/mid/t12/joint1
    // A boss (Ø12, two passes) with a neck between an R5.5 and an R10.8 arc narrower than the tool: the
    // R5.5 was consumed and the way round the tip where the two arcs meet came onto the R10.8's path
    // 0.012 past where that path meets the next side's, error 2069 at the tip.
    {.shape = "gen-100341",
     .contour = {DrawnArc(138.078264, -47.082099, 140.831615, -43.707059, 143.389819, -48.604646, -5.525465),
                 DrawnLine(140.831615, -43.707059, 148.177996, -39.869753),
                 DrawnLine(148.177996, -39.869753, 156.748567, -56.277796),
                 DrawnLine(156.748567, -56.277796, 158.097918, -56.701178),
                 DrawnLine(158.097918, -56.701178, 184.121339, -43.108114),
                 DrawnLine(184.121339, -43.108114, 161.719458, -0.220537),
                 DrawnLine(161.719458, -0.220537, 134.80967, -14.276586),
                 DrawnLine(134.80967, -14.276586, 143.843226, -31.570996),
                 DrawnArc(143.843226, -31.570996, 136.496845, -35.408301, 135.547591, -24.640149, -10.809912),
                 DrawnArc(136.496845, -35.408301, 129.041054, -33.068918, 133.938642, -30.510714, -5.525465),
                 DrawnLine(129.041054, -33.068918, 99.386766, 23.703124),
                 DrawnLine(99.386766, 23.703124, 99.251831, 23.745462),
                 DrawnArc(99.251831, 23.745462, 24.083907, -15.517724, 69.869514, -11.587877, 45.953949),
                 DrawnLine(24.083907, -15.517724, 85.617887, -133.322263),
                 DrawnLine(85.617887, -133.322263, 160.874448, -94.012778),
                 DrawnLine(160.874448, -94.012778, 138.492232, -51.16285),
                 DrawnArc(138.492232, -51.16285, 138.281094, -50.709804, 143.389819, -48.604646, -5.525465),
                 DrawnArc(138.281094, -50.709804, 138.078264, -47.082099, 143.389819, -48.604646, -5.525465)},
     .reversed = true, .entry = "mid", .tool = 12, .option = "joint1",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool neck-narrow-outwards short-element split-arc starts-mid-element"},
    // gen-086629/inside/short/t6/arc-leads
    // A pocket (Ø6) entered beside the R6.6 round between an R37.4 arc drawn as three arcs and an R27.2
    // arc: the lead through the first one's centre met the circle's path 6.6 degrees past the third one's
    // end, clear of the walls, and the walk went on round the circle into the wall after the round, error
    // 2069 before the pocket was cut.
    {.shape = "gen-086629",
     .contour = {DrawnArc(-5.326438, 9.750871, -23.654652, 3.813502, -3.35846, -27.58173, 37.384436),
                 DrawnArc(-23.654652, 3.813502, -34.614134, -7.071273, -3.35846, -27.58173, 37.384436),
                 DrawnArc(-34.614134, -7.071273, -39.661281, -18.654178, -3.35846, -27.58173, 37.384436),
                 DrawnArc(-39.661281, -18.654178, -39.954358, -28.391391, -35.374077, -23.656234, 6.58792),
                 DrawnArc(-39.954358, -28.391391, -16.325542, -51.247362, -13.03476, -24.203424, 27.243417),
                 DrawnLine(-16.325542, -51.247362, 9.979243, -34.17511),
                 DrawnArc(9.979243, -34.17511, 12.726469, -23.365571, 5.527675, -27.28988, 8.198953),
                 DrawnLine(12.726469, -23.365571, 0.961255, -1.783338),
                 DrawnArc(0.961255, -1.783338, -5.326438, 9.750871, -6.240635, 1.771588, 8.031483)},
     .reversed = false, .entry = "short", .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side collinear-split fillet near-tangent split-arc"},
    // gen-082227/backwards/t8/plain: a 0.01 first arc at the inside corner before a 0.5 piece of an R60.4
    // arc under a radius of 4; the piece's path keeps clear at its far end, and the lead aimed at the first
    // arc met its path in the piece's wall, error 2007 before anything was cut.
    {.shape = "gen-082227",
     .contour = {DrawnLine(29.220059, 64.496485, -32.511411, 88.111413),
                 DrawnArc(-32.511411, 88.111413, -83.752372, 48.368289, -26.901184, 27.973981, 60.398554),
                 DrawnArc(-83.752372, 48.368289, -83.919253, 47.896962, -26.901184, 27.973981, 60.398554),
                 DrawnArc(-83.919253, 47.896962, -83.927238, 47.890942, -69.863848, 29.246235, 23.353887)},
     .reversed = true, .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arcs open short-element split-arc"},
    // gen-095343/forwards/overrun: five first elements closing a neck 5.5 across under a radius of 5, the
    // TO point 0.7 over the side after them; the lead square to the first side met its path in the neck's
    // wall, error 2007 before anything was cut.
    {.shape = "gen-095343",
     .contour = {DrawnLine(13.652266, -46.746181, 14.792944, -45.910207),
                 DrawnLine(14.792944, -45.910207, 24.049923, -47.337188),
                 DrawnArc(24.049923, -47.337188, 24.536672, -44.177442, 29.736031, -46.59575, -5.734244),
                 DrawnArc(24.536672, -44.177442, 22.740007, -41.680497, 22.411469, -43.811758, 2.156435),
                 DrawnLine(22.740007, -41.680497, 14.625963, -40.429702),
                 DrawnLine(14.625963, -40.429702, 18.807005, -13.306835),
                 DrawnLine(18.807005, -13.306835, -32.823096, -5.347957)},
     .reversed = false, .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent neck-narrow-outwards notch open short-element"},
    // gen-095538/inside/corner/t6/overrun: a pocket entered at the tip of a spike before a slot narrower than
    // the tool under a radius of 3; the lead square to the first side met its path's extension 7.8 before the
    // side's path begins, and the way on to the side's middle crossed the slot's other wall: error 2007 before
    // anything was cut, where the walk from that foot cuts the pocket soundly.
    {.shape = "gen-095538",
     .contour = {DrawnLine(27.978691, 115.014615, 14.967508, 134.48761),
                 DrawnLine(14.967508, 134.48761, 7.183624, 129.286687),
                 DrawnArc(7.183624, 129.286687, 20.194808, 109.813692, 8.015284, 115.759064, -13.553164),
                 DrawnLine(20.194808, 109.813692, 3.533877, 98.681433),
                 DrawnArc(3.533877, 98.681433, 47.282044, 33.206389, 10.545396, 56.013258, -43.240428),
                 DrawnLine(47.282044, 33.206389, 154.166146, 104.622659),
                 DrawnLine(154.166146, 104.622659, 154.193737, 104.761363),
                 DrawnLine(154.193737, 104.761363, 110.501127, 170.15326),
                 DrawnArc(110.501127, 170.15326, 27.978691, 115.014615, 82.711872, 122.421324, 55.232059)},
     .reversed = false, .entry = "corner", .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer neck-wide-outwards notch short-element"},
    // gen-092965/inside/mid/t12/there-and-back
    {.shape = "gen-092965",
     .contour = {DrawnLine(-12.195248, 49.644769, -21.428828, 53.829812),
                 DrawnLine(-21.428828, 53.829812, -23.332173, 54.364618),
                 DrawnLine(-23.332173, 54.364618, -44.589037, 56.977194),
                 DrawnArc(-44.589037, 56.977194, -53.094908, 46.605115, -57.755016, 59.100508, -13.336096),
                 DrawnArc(-53.094908, 46.605115, -67.322596, 49.810036, -57.755016, 59.100508, -13.336096),
                 DrawnLine(-67.322596, 49.810036, -67.4128, 50.096153),
                 DrawnArc(-67.4128, 50.096153, -67.663681, 50.226763, -67.603545, 50.036017, 0.2),
                 DrawnArc(-67.663681, 50.226763, -78.846737, 46.701105, -72.460991, 45.94475, 6.430383),
                 DrawnLine(-78.846737, 46.701105, -92.683891, 26.467074),
                 DrawnLine(-92.683891, 26.467074, -99.633684, 16.304411),
                 DrawnLine(-99.633684, 16.304411, -100.18025, 12.7402),
                 DrawnLine(-100.18025, 12.7402, -93.689983, -8.581775),
                 DrawnArc(-93.689983, -8.581775, -88.626709, -40.85793, -74.893181, -22.168279, 23.192948),
                 DrawnArc(-88.626709, -40.85793, -88.545998, -40.91697, -74.893181, -22.168279, 23.192948),
                 DrawnLine(-88.545998, -40.91697, -52.859341, -49.707908),
                 DrawnLine(-52.859341, -49.707908, -36.61395, -47.859783),
                 DrawnLine(-36.61395, -47.859783, -36.885232, -45.475164),
                 DrawnArc(-36.885232, -45.475164, -35.47634, -43.704564, -35.295486, -45.29431, -1.6),
                 DrawnLine(-35.47634, -43.704564, -29.477072, -43.02207),
                 DrawnArc(-29.477072, -43.02207, -27.597416, -42.605415, -30.516634, -33.88411, 9.196901),
                 DrawnLine(-27.597416, -42.605415, 10.457257, -29.867654),
                 DrawnLine(10.457257, -29.867654, 23.907574, -3.268555),
                 DrawnLine(23.907574, -3.268555, 11.622416, 38.851398),
                 DrawnLine(11.622416, 38.851398, -12.195248, 49.644769)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-083699/inside/mid/there-and-back
    {.shape = "gen-083699",
     .contour = {DrawnArc(3.464419, 47.146951, 11.896215, 36.029549, 11.245548, 44.292236, 8.288266),
                 DrawnLine(11.896215, 36.029549, 11.816539, 35.96912),
                 DrawnArc(11.816539, 35.96912, 23.72565, 20.266844, 22.029547, 31.34773, 11.209942),
                 DrawnLine(23.72565, 20.266844, 35.356016, 18.132922),
                 DrawnArc(35.356016, 18.132922, 35.373652, 18.129634, 34.824299, 15.23209, -2.94916),
                 DrawnLine(35.373652, 18.129634, 39.482479, 17.350631),
                 DrawnLine(39.482479, 17.350631, 66.071124, 29.36207),
                 DrawnLine(66.071124, 29.36207, 70.382529, 34.952981),
                 DrawnLine(70.382529, 34.952981, 71.484729, 41.479282),
                 DrawnLine(71.484729, 41.479282, 75.211551, 63.546376),
                 DrawnLine(75.211551, 63.546376, 75.210348, 63.565816),
                 DrawnLine(75.210348, 63.565816, 66.867141, 91.427919),
                 DrawnLine(66.867141, 91.427919, 32.798624, 91.653297),
                 DrawnLine(32.798624, 91.653297, 17.673853, 79.692267),
                 DrawnArc(17.673853, 79.692267, 3.203993, 49.758664, 55.019491, 43.175285, 52.232046),
                 DrawnArc(3.203993, 49.758664, 3.464419, 47.146951, 5.466553, 48.665434, 2.512832)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element step"},
    // gen-104400/inside/corner/t12/joint0-overrun
    // A pocket (Ø12) whose R8.5 arc, split in two at its end, follows a side: the side's path crosses the
    // arc's R2.5 path 64 degrees before its drawn start, and the first piece was taken for one the tool had
    // passed; its whole wall was left uncut in a program that looked finished.
    {.shape = "gen-104400",
     .contour = {DrawnArc(67.845287, 27.552887, 80.939433, 43.153659, 69.620789, 39.358181, 11.938064),
                 DrawnArc(80.939433, 43.153659, 73.830034, 66.348394, 69.474613, 52.326502, 14.68275),
                 DrawnArc(73.830034, 66.348394, 53.736627, 76.259946, 61.882908, 67.451498, 11.997944),
                 DrawnArc(53.736627, 76.259946, 31.967631, 66.350758, 44.661376, 67.33071, 12.731514),
                 DrawnLine(31.967631, 66.350758, 31.386737, 33.271437),
                 DrawnLine(31.386737, 33.271437, 51.045795, 25.904798),
                 DrawnArc(51.045795, 25.904798, 67.844925, 27.542893, 59.334944, 27.856199, 8.515747),
                 DrawnArc(67.844925, 27.542893, 67.845287, 27.552887, 59.334944, 27.856199, 8.515747)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arcs short-element split-arc"},
    // gen-105647/inside/short/t16/normal-leads
    // A pocket (Ø16) with an R5.96 round and a 2.0 step after it, both consumed; the step ends at an inside
    // corner onto a 7.97 side the tool cannot reach. Going round the round's two tips the way came onto that
    // side's path past where it meets the next side's, 0.159 into that wall, and the walk stopped with error
    // 2009 before the pocket was cut.
    {.shape = "gen-105647",
     .contour = {DrawnArc(-28.270326, -30.879088, -17.617146, -33.660945, -22.369938, -30.072645, 5.955244),
                 DrawnLine(-17.617146, -33.660945, -18.122461, -35.596056),
                 DrawnLine(-18.122461, -35.596056, -10.41529, -37.608624),
                 DrawnLine(-10.41529, -37.608624, 5.499889, -30.01239),
                 DrawnArc(5.499889, -30.01239, 5.56075, -29.984298, 6.490805, -32.079211, -2.292087),
                 DrawnLine(5.56075, -29.984298, 11.110399, -27.520481),
                 DrawnArc(11.110399, -27.520481, 12.663875, -26.618626, 7.734669, -19.916784, 8.319361),
                 DrawnArc(12.663875, -26.618626, 15.08007, -23.822785, 7.734669, -19.916784, 8.319361),
                 DrawnArc(15.08007, -23.822785, 15.809215, -21.920146, 7.734669, -19.916784, 8.319361),
                 DrawnLine(15.809215, -21.920146, 18.794422, -9.888278),
                 DrawnLine(18.794422, -9.888278, 21.398579, 0.607866),
                 DrawnArc(21.398579, 0.607866, 20.177602, 10.901956, 7.237268, 4.147654, 14.597014),
                 DrawnArc(20.177602, 10.901956, 10.0397, 30.324811, 19.664737, 22.991466, -12.100384),
                 DrawnLine(10.0397, 30.324811, 3.577407, 43.273397),
                 DrawnArc(3.577407, 43.273397, 0.71623, 44.604569, 1.310874, 42.142232, 2.533122),
                 DrawnLine(0.71623, 44.604569, -25.438161, 38.288387),
                 DrawnLine(-25.438161, 38.288387, -52.607201, 22.707145),
                 DrawnLine(-52.607201, 22.707145, -59.567863, 2.510251),
                 DrawnLine(-59.567863, 2.510251, -59.569841, 0.668125),
                 DrawnLine(-59.569841, 0.668125, -56.134593, -9.369451),
                 DrawnArc(-56.134593, -9.369451, -59.919094, -10.664654, -57.324526, -12.069178, 2.950334),
                 DrawnLine(-59.919094, -10.664654, -58.619376, -14.462346),
                 DrawnLine(-58.619376, -14.462346, -57.406638, -15.866499),
                 DrawnLine(-57.406638, -15.866499, -28.270326, -30.879088)},
     .reversed = false, .entry = "short", .tool = 16, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-096075/inside/corner/t16/tangent-leads
    // A pocket (Ø16) entered at the corner between two of four rounds smaller than the tool, side by side:
    // the lead came down on the R36 arc's path 16 degrees past its end, and the way round the four tips began
    // square to that end, behind the tool, the long way round the path; error 2009 before anything was cut.
    {.shape = "gen-096075",
     .contour = {DrawnArc(-53.963765, -68.958249, -41.028627, -63.93896, -48.651038, -63.472478, 7.636671),
                 DrawnLine(-41.028627, -63.93896, -41.032245, -63.929637),
                 DrawnArc(-41.032245, -63.929637, -35.444469, -61.761383, -39.656436, -59.191, 4.934322),
                 DrawnArc(-35.444469, -61.761383, -32.628241, -59.591462, -37.7212, -55.894052, 6.293575),
                 DrawnLine(-32.628241, -59.591462, -16.653664, -37.587449),
                 DrawnLine(-16.653664, -37.587449, -25.243843, -9.322772),
                 DrawnLine(-25.243843, -9.322772, -55.048359, 6.357726),
                 DrawnArc(-55.048359, 6.357726, -64.204978, 7.100413, -60.496753, -3.998244, 11.701757),
                 DrawnArc(-64.204978, 7.100413, -71.31017, 4.726463, -66.337001, 1.661686, 5.841684),
                 DrawnLine(-71.31017, 4.726463, -86.13267, -0.238218),
                 DrawnArc(-86.13267, -0.238218, -89.093234, -2.68828, -84.43691, -5.301061, 5.339287),
                 DrawnLine(-89.093234, -2.68828, -100.332291, -22.717779),
                 DrawnLine(-100.332291, -22.717779, -85.980319, -52.654982),
                 DrawnArc(-85.980319, -52.654982, -59.327079, -68.510709, -55.949023, -32.502534, 36.166282),
                 DrawnArc(-59.327079, -68.510709, -53.963765, -68.958249, -56.186178, -63.230901, 6.143422)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent short-element step"},
    // A pocket's side joins an R5.56 arc at an outside corner for a 10 mm tool:
    // the round about the joint meets the arc's 0.56 path only by touching it.
    // gen-091110/inside/short/tangent-leads
    {.shape = "gen-091110",
     .contour = {DrawnLine(26.752308, 34.111591, 19.293841, 32.038944),
                 DrawnLine(19.293841, 32.038944, 14.682822, 26.947719),
                 DrawnLine(14.682822, 26.947719, 9.761236, 21.513585),
                 DrawnLine(9.761236, 21.513585, 0.555855, 4.046098),
                 DrawnLine(0.555855, 4.046098, 7.835393, -17.075615),
                 DrawnLine(7.835393, -17.075615, 12.866627, -27.051294),
                 DrawnArc(12.866627, -27.051294, 13.565121, -27.705062, 14.107666, -26.425376, 1.389946),
                 DrawnLine(13.565121, -27.705062, 17.070646, -29.191289),
                 DrawnArc(17.070646, -29.191289, 25.989103, -33.448662, 22.627898, -29.019808, 5.559897),
                 DrawnArc(25.989103, -33.448662, 26.37327, -33.128901, 22.627898, -29.019808, 5.559897),
                 DrawnArc(26.37327, -33.128901, 28.554978, -33.772439, 30.28499, -23.887446, 10.03524),
                 DrawnArc(28.554978, -33.772439, 30.354022, -33.922448, 30.28499, -23.887446, 10.03524),
                 DrawnArc(30.354022, -33.922448, 31.669751, -33.826685, 30.28499, -23.887446, 10.03524),
                 DrawnArc(31.669751, -33.826685, 52.374119, -30.942097, 42.572695, -36.337514, -11.188317),
                 DrawnLine(52.374119, -30.942097, 65.559481, -13.263419),
                 DrawnLine(65.559481, -13.263419, 73.012044, -1.299421),
                 DrawnArc(73.012044, -1.299421, 73.258473, 3.037381, 68.999823, 1.103967, 4.676985),
                 DrawnArc(73.258473, 3.037381, 63.844495, 23.77315, 72.451808, 15.176001, -12.165393),
                 DrawnLine(63.844495, 23.77315, 51.497601, 26.653201),
                 DrawnLine(51.497601, 26.653201, 26.752308, 34.111591)},
     .reversed = false, .entry = "short", .tool = 10, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // A pocket entered mid-way along a 0.18 first side that the offset
    // consumes, whose path meets the R18.3 arc's circle before the arc's
    // start: the closing joint comes onto the arc's path at that start.
    // gen-087230/inside/mid/t12/tangent-leads
    {.shape = "gen-087230",
     .contour = {DrawnLine(-73.876158, 75.275455, -73.976786, 75.124962),
                 DrawnArc(-73.976786, 75.124962, -78.454052, 45.579719, -65.727063, 58.762942, 18.324126),
                 DrawnLine(-78.454052, 45.579719, -52.811206, 25.554041),
                 DrawnArc(-52.811206, 25.554041, -49.273785, 24.666274, -50.040799, 29.101543, 4.501102),
                 DrawnArc(-49.273785, 24.666274, -29.381875, 28.106288, -40.184747, 31.341411, 11.276882),
                 DrawnLine(-29.381875, 28.106288, -16.849918, 61.862541),
                 DrawnLine(-16.849918, 61.862541, -21.093042, 67.707098),
                 DrawnLine(-21.093042, 67.707098, -29.694042, 78.945915),
                 DrawnLine(-29.694042, 78.945915, -32.901232, 80.716194),
                 DrawnArc(-32.901232, 80.716194, -56.799711, 82.900191, -44.041939, 90.655592, -14.93007),
                 DrawnArc(-56.799711, 82.900191, -63.948966, 81.259007, -57.871189, 71.175488, 11.77356),
                 DrawnLine(-63.948966, 81.259007, -73.876158, 75.275455)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element"},
    // gen-104148/inside/corner/t8/there-and-back
    {.shape = "gen-104148",
     .contour = {DrawnArc(66.687248, -12.238622, 66.753478, -7.086589, 64.155478, -9.629633, 3.635476),
                 DrawnArc(66.753478, -7.086589, 21.581085, 39.062, 33.486975, 5.533323, 35.579803),
                 DrawnLine(21.581085, 39.062, -36.763081, 12.362825),
                 DrawnLine(-36.763081, 12.362825, -37.663107, 10.946753),
                 DrawnLine(-37.663107, 10.946753, -37.256954, -32.790561),
                 DrawnArc(-37.256954, -32.790561, -31.583971, -46.494937, -17.422502, -32.606374, 19.835306),
                 DrawnLine(-31.583971, -46.494937, -15.17654, -63.224769),
                 DrawnLine(-15.17654, -63.224769, -4.835821, -64.824573),
                 DrawnLine(-4.835821, -64.824573, 33.212782, -44.620347),
                 DrawnArc(33.212782, -44.620347, 33.557206, -44.374182, 32.569751, -43.356609, 1.417929),
                 DrawnLine(33.557206, -44.374182, 45.68823, -32.602199),
                 DrawnLine(45.68823, -32.602199, 45.695194, -32.609375),
                 DrawnLine(45.695194, -32.609375, 66.687248, -12.238622)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element step"},
    // gen-097365/inside/corner/t12/there-and-back
    {.shape = "gen-097365",
     .contour = {DrawnLine(13.086716, 82.006145, 13.086874, 81.996146),
                 DrawnArc(13.086874, 81.996146, -12.922804, 81.585057, 0.384249, 62.669457, 23.127421),
                 DrawnLine(-12.922804, 81.585057, -14.775823, 66.638565),
                 DrawnArc(-14.775823, 66.638565, -14.99891, 66.464691, -14.974303, 66.663172, -0.2),
                 DrawnLine(-14.99891, 66.464691, -15.09815, 66.476995),
                 DrawnArc(-15.09815, 66.476995, -15.321238, 66.303121, -15.122757, 66.278514, 0.2),
                 DrawnLine(-15.321238, 66.303121, -18.288504, 42.369079),
                 DrawnArc(-18.288504, 42.369079, -14.334531, 33.437319, -8.863044, 41.200541, 9.497619),
                 DrawnArc(-14.334531, 33.437319, -14.326354, 33.431563, -8.863044, 41.200541, 9.497619),
                 DrawnLine(-14.326354, 33.431563, 6.827214, 18.555925),
                 DrawnLine(6.827214, 18.555925, 57.48761, 49.704635),
                 DrawnLine(57.48761, 49.704635, 57.581516, 49.856631),
                 DrawnLine(57.581516, 49.856631, 60.461358, 82.754913),
                 DrawnLine(60.461358, 82.754913, 13.086716, 82.006145)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool short-element split-arc step"},
    // gen-112309/inside/corner/t8/vector-leads
    // A pocket entered at the corner before a tab of a 0.57 and a 0.6 side,
    // 1.0 high, that the offset consumes under a radius of 4: the lead met
    // the first side's path past its crossing with the path of the side
    // after the tab, and the run stopped with error 2009 before anything
    // was cut; the tool goes straight onto that side's path where it leaves
    // the tab's tip.
    {.shape = "gen-112309",
     .contour = {DrawnLine(-70.495029, 64.792223, -70.385909, 64.237162),
                 DrawnLine(-70.385909, 64.237162, -69.887774, 63.902706),
                 DrawnLine(-69.887774, 63.902706, -76.695736, 53.762981),
                 DrawnLine(-76.695736, 53.762981, -91.06129, 31.525408),
                 DrawnLine(-91.06129, 31.525408, -89.608604, 22.106526),
                 DrawnLine(-89.608604, 22.106526, -87.52317, 19.219101),
                 DrawnLine(-87.52317, 19.219101, -63.087106, 6.719053),
                 DrawnArc(-63.087106, 6.719053, -62.516985, 6.336537, -64.695255, 3.706057, -3.415301),
                 DrawnLine(-62.516985, 6.336537, -46.613836, -6.832676),
                 DrawnArc(-46.613836, -6.832676, -33.447148, -1.930637, -45.558813, 10.4672, 17.332016),
                 DrawnArc(-33.447148, -1.930637, -31.334501, 0.187298, -34.698381, 1.430127, 3.586128),
                 DrawnLine(-31.334501, 0.187298, -26.501471, 13.268529),
                 DrawnLine(-26.501471, 13.268529, -26.560617, 13.396988),
                 DrawnLine(-26.560617, 13.396988, -27.029629, 13.570271),
                 DrawnArc(-27.029629, 13.570271, -27.266213, 14.084107, -26.891003, 13.945481, -0.4),
                 DrawnLine(-27.266213, 14.084107, -25.345554, 19.282624),
                 DrawnArc(-25.345554, 19.282624, -16.33349, 29.245508, -17.393145, 21.146598, -8.167938),
                 DrawnArc(-16.33349, 29.245508, -5.724303, 40.974021, -19.997926, 43.222824, 14.449686),
                 DrawnLine(-5.724303, 40.974021, -21.285414, 59.792057),
                 DrawnLine(-21.285414, 59.792057, -24.045294, 64.383467),
                 DrawnLine(-24.045294, 64.383467, -24.055847, 64.400454),
                 DrawnArc(-24.055847, 64.400454, -28.332226, 71.064965, -29.203663, 65.801539, 5.335078),
                 DrawnLine(-28.332226, 71.064965, -47.42218, 80.078408),
                 DrawnLine(-47.42218, 80.078408, -66.691526, 69.04092),
                 DrawnLine(-66.691526, 69.04092, -69.229166, 66.67759),
                 DrawnLine(-69.229166, 66.67759, -70.495029, 64.792223)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element step"},
    // gen-109480/backwards/t12/plain
    // An open contour walked backwards whose 9.9 side lies between a 0.14
    // side and an R12.7 arc at inside corners under a radius of 6: the
    // side's path lies in walls at both ends but keeps clear between them.
    // Entered past it on the arc, 6.0 of its wall stayed uncut in a program
    // that looked complete.
    {.shape = "gen-109480",
     .contour = {DrawnArc(-88.51448, 75.661621, -83.994713, 94.758919, -78.402981, 83.352024, -12.703728),
                 DrawnLine(-83.994713, 94.758919, -74.360877, 92.478874),
                 DrawnLine(-74.360877, 92.478874, -74.286596, 92.358531)},
     .reversed = true, .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent neck-narrow-outwards open short-element split-arc"},
    // gen-110858/inside/short/t6/joint0
    // A pocket whose floor bulges up in an R23.1 arc cut in three pieces,
    // a side going down from its end at an outside corner, under a radius
    // of 3: the round about that joint was refused for coming 1.05e-6
    // nearer the side's drawn start than the radius, and the tool ran on
    // along the arc's path 7.3 up past the joint into the top side's wall,
    // error 2069.
    {.shape = "gen-110858",
     .contour = {DrawnLine(19.387308, -35.460646, -4.697509, -35.734623),
                 DrawnLine(-4.697509, -35.734623, -5.120586, 1.457252),
                 DrawnArc(-5.120586, 1.457252, -0.076229, 6.617694, -0.018187, 1.515295, -5.102729),
                 DrawnArc(-0.076229, 6.617694, 9.738333, 2.646603, 13.270846, 25.491124, 23.116029),
                 DrawnArc(9.738333, 2.646603, 16.596061, 2.61551, 13.270846, 25.491124, 23.116029),
                 DrawnArc(16.596061, 2.61551, 27.043802, 6.926199, 13.270846, 25.491124, 23.116029),
                 DrawnLine(27.043802, 6.926199, 27.260645, -12.136056),
                 DrawnArc(27.260645, -12.136056, 42.424777, -11.963556, 34.934024, -20.076952, -11.04258),
                 DrawnLine(42.424777, -11.963556, 42.109205, 15.777727),
                 DrawnLine(42.109205, 15.777727, -25.3619, 15.010207),
                 DrawnArc(-25.3619, 15.010207, -31.857058, 8.365577, -25.287164, 8.440313, 6.570319),
                 DrawnLine(-31.857058, 8.365577, -31.139047, -54.753231),
                 DrawnLine(-31.139047, -54.753231, 42.901951, -53.910975),
                 DrawnLine(42.901951, -53.910975, 42.47221, -16.133321),
                 DrawnLine(42.47221, -16.133321, 31.30782, -16.260322),
                 DrawnLine(31.30782, -16.260322, 27.353578, -20.305562),
                 DrawnLine(27.353578, -20.305562, 27.524922, -35.368076),
                 DrawnLine(27.524922, -35.368076, 19.387308, -35.460646)},
     .reversed = false, .entry = "short", .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet neck-narrow-inwards split-arc starts-mid-element"},
    // gen-115796/outside/corner/t12/plain
    // A part cut outside under a radius of 6: an R12.7 bump it cannot reach
    // under, between an R8.9 arc and the foot of a side. The arc's path
    // comes into the circle of the side's foot before that point's radial;
    // the corner built there went round the foot the long way, through the
    // bump's wall, and the run stopped with error 2009 before the side was
    // cut. The tool goes round the foot the other way.
    {.shape = "gen-115796",
     .contour = {DrawnLine(87.842835, 150.006295, 69.362425, 150.006295),
                 DrawnLine(69.362425, 150.006295, 69.362425, 110.473129),
                 DrawnArc(69.362425, 110.473129, 81.362425, 110.473129, 75.362425, 99.276038, -12.70334),
                 DrawnArc(81.362425, 110.473129, 81.362425, 96.618524, 87.011843, 103.545826, 8.938872),
                 DrawnLine(81.362425, 96.618524, 49.72114, 96.618524),
                 DrawnArc(49.72114, 96.618524, 40.875234, 87.772618, 49.72114, 87.772618, 8.845906),
                 DrawnLine(40.875234, 87.772618, 40.875234, 46.93869),
                 DrawnLine(40.875234, 46.93869, 152.351911, 46.93869),
                 DrawnArc(152.351911, 46.93869, 152.351911, 96.618524, 240.26454, 71.778607, -91.354539),
                 DrawnLine(152.351911, 96.618524, 104.69845, 96.618524),
                 DrawnLine(104.69845, 96.618524, 104.69845, 110.473129),
                 DrawnLine(104.69845, 110.473129, 115.326773, 110.473129),
                 DrawnArc(115.326773, 110.473129, 116.69845, 111.844805, 115.326773, 111.844805, 1.371677),
                 DrawnLine(116.69845, 111.844805, 116.69845, 146.238902),
                 DrawnArc(116.69845, 146.238902, 112.931057, 150.006295, 112.931057, 146.238902, 3.767393),
                 DrawnLine(112.931057, 150.006295, 87.842835, 150.006295)},
     .reversed = true, .entry = "corner", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool neck-wide-outwards starts-mid-element"},
    // gen-119232/inside/mid/plain
    {.shape = "gen-119232",
     .contour = {DrawnLine(-9.706621, -34.698106, -9.687862, -34.691574),
                 DrawnArc(-9.687862, -34.691574, -2.155525, -31.036019, -7.46821, -29.677172, 5.483711),
                 DrawnArc(-2.155525, -31.036019, -2.062918, -30.768766, -2.242848, -30.856089, 0.2),
                 DrawnLine(-2.062918, -30.768766, -2.106427, -30.679115),
                 DrawnArc(-2.106427, -30.679115, -2.013972, -30.411549, -1.92665, -30.591479, -0.2),
                 DrawnLine(-2.013972, -30.411549, 15.079372, -22.115893),
                 DrawnArc(15.079372, -22.115893, 15.960601, -21.557745, 13.055716, -17.946116, 4.634892),
                 DrawnLine(15.960601, -21.557745, 41.19632, -1.260303),
                 DrawnArc(41.19632, -1.260303, 41.425128, -0.853691, 40.803002, -0.771293, 0.627559),
                 DrawnLine(41.425128, -0.853691, 43.331667, 13.541109),
                 DrawnArc(43.331667, 13.541109, 39.435266, 23.848172, 31.793447, 15.069305, 11.638982),
                 DrawnLine(39.435266, 23.848172, 20.439414, 40.383697),
                 DrawnArc(20.439414, 40.383697, 18.681189, 42.154715, 32.008851, 53.627837, -17.585764),
                 DrawnLine(18.681189, 42.154715, 5.989577, 56.897826),
                 DrawnArc(5.989577, 56.897826, -1.696027, 65.950688, 6.54385, 65.157239, -8.277991),
                 DrawnLine(-1.696027, 65.950688, -40.466512, 55.312919),
                 DrawnLine(-40.466512, 55.312919, -52.642557, 42.779526),
                 DrawnArc(-52.642557, 42.779526, -58.059572, 33.680368, -36.260988, 26.865024, 22.839159),
                 DrawnLine(-58.059572, 33.680368, -64.402573, 13.392554),
                 DrawnArc(-64.402573, 13.392554, -63.929816, 7.379383, -56.670924, 10.975248, 8.100726),
                 DrawnLine(-63.929816, 7.379383, -52.80139, -15.085325),
                 DrawnArc(-52.80139, -15.085325, -52.7599, -15.165207, -50.688953, -14.038879, 2.357421),
                 DrawnArc(-52.7599, -15.165207, -54.1215, -21.701723, -41.745288, -20.869698, 12.404148),
                 DrawnArc(-54.1215, -21.701723, -48.536973, -31.249289, -41.745288, -20.869698, 12.404148),
                 DrawnArc(-48.536973, -31.249289, -42.942639, -33.215921, -41.745288, -20.869698, 12.404148),
                 DrawnArc(-42.942639, -33.215921, -32.890008, -37.79213, -34.878064, -28.829832, 9.180149),
                 DrawnLine(-32.890008, -37.79213, -21.262635, -35.212896),
                 DrawnArc(-21.262635, -35.212896, -20.308371, -35.820663, -21.089387, -35.993911, -0.8),
                 DrawnLine(-20.308371, -35.820663, -20.048499, -36.992186),
                 DrawnLine(-20.048499, -36.992186, -9.706621, -34.698106)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-125441/outside/corner/t16/plain
    // A boss walked backwards, its notch narrower than the Ø16 tool: the
    // path of the side before the notch crossed the path of the notch's
    // R5.17 arc 1.52 inside the path of the R6.4 arc after it, and the run
    // stopped there with error 2069 before the boss was cut.
    {.shape = "gen-125441",
     .contour = {DrawnLine(9.083097, 15.492333, 86.310884, 15.492333),
                 DrawnLine(86.310884, 15.492333, 86.310884, 114.073395),
                 DrawnLine(86.310884, 114.073395, 62.306576, 114.073395),
                 DrawnLine(62.306576, 114.073395, 62.306576, 126.722496),
                 DrawnLine(62.306576, 126.722496, 73.173302, 126.722496),
                 DrawnArc(73.173302, 126.722496, 78.306576, 131.85577, 73.173302, 131.85577, 5.133274),
                 DrawnLine(78.306576, 131.85577, 78.306576, 147.025202),
                 DrawnLine(78.306576, 147.025202, 21.178789, 147.025202),
                 DrawnLine(21.178789, 147.025202, 21.078789, 146.925202),
                 DrawnLine(21.078789, 146.925202, 21.078789, 133.122496),
                 DrawnArc(21.078789, 133.122496, 27.478789, 126.722496, 27.478789, 133.122496, 6.4),
                 DrawnArc(27.478789, 126.722496, 37.078789, 126.722496, 32.278789, 128.632107, 5.165909),
                 DrawnLine(37.078789, 126.722496, 37.078789, 114.073395),
                 DrawnLine(37.078789, 114.073395, 9.083097, 114.073395),
                 DrawnLine(9.083097, 114.073395, 9.083097, 15.492333)},
     .reversed = true, .entry = "corner", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool neck-wide-outwards short-element"},
    // gen-130559/forwards/joint0
    // An open contour whose 0.1 first arc (R9.2) the offset turns over under
    // a radius of 5, cut at two depths: the second depth cut the second
    // side from the crossing of the two paths and left 0.4 of its wall
    // uncut in a program that looked complete (the first depth went back
    // along the side to where the tool touches the arc's start).
    {.shape = "gen-130559",
     .contour = {DrawnArc(65.240948, 20.849708, 65.261479, 20.947577, 56.213066, 22.794678, 9.235018),
                 DrawnLine(65.261479, 20.947577, 61.01632, 41.303086),
                 DrawnLine(61.01632, 41.303086, 59.587256, 49.171676),
                 DrawnLine(59.587256, 49.171676, 56.234743, 70.809945),
                 DrawnLine(56.234743, 70.809945, 39.558216, 70.920968),
                 DrawnLine(39.558216, 70.920968, 20.53343, 55.635788),
                 DrawnArc(20.53343, 55.635788, 19.624624, 54.761922, 24.977132, 50.104909, 7.094865),
                 DrawnLine(19.624624, 54.761922, 8.767497, 42.283351),
                 DrawnArc(8.767497, 42.283351, 8.151607, 32.927053, 14.609592, 37.200368, 7.743822),
                 DrawnLine(8.151607, 32.927053, 13.02748, 25.558463),
                 DrawnLine(13.02748, 25.558463, 20.907785, 14.476518)},
     .reversed = false, .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent open short-element split-arc"},
    // gen-053895/inside/corner/tangent-leads
    // A pocket entered at its corner on the path of its first arc (R11.3)
    // past that arc's end, before the round about the joint onto the next
    // arc: the arc must still be cut where the walk closes. A way back from
    // the tool straight to the path's end, tried for such an arc, left 1.6 of
    // its wall uncut in a program that looked finished.
    {.shape = "gen-053895",
     .contour = {DrawnArc(-63.608093, 21.530062, -63.676527, 14.931012, -52.799663, 18.118095, 11.334182),
                 DrawnArc(-63.676527, 14.931012, -61.494799, 7.299338, -49.743319, 14.78652, 13.933957),
                 DrawnLine(-61.494799, 7.299338, -50.733276, -9.591372),
                 DrawnLine(-50.733276, -9.591372, -27.705097, -14.502808),
                 DrawnLine(-27.705097, -14.502808, -7.161214, -5.121489),
                 DrawnLine(-7.161214, -5.121489, 0.257341, 19.319457),
                 DrawnLine(0.257341, 19.319457, -3.768604, 30.224761),
                 DrawnLine(-3.768604, 30.224761, -3.650247, 30.481649),
                 DrawnLine(-3.650247, 30.481649, -3.368813, 30.585547),
                 DrawnLine(-3.368813, 30.585547, -6.592034, 39.316467),
                 DrawnLine(-6.592034, 39.316467, -6.604097, 39.330952),
                 DrawnLine(-6.604097, 39.330952, -19.787256, 47.15516),
                 DrawnLine(-19.787256, 47.15516, -21.640013, 47.545822),
                 DrawnLine(-21.640013, 47.545822, -43.623089, 44.894984),
                 DrawnLine(-43.623089, 44.894984, -54.080921, 39.114788),
                 DrawnLine(-54.080921, 39.114788, -62.53387, 28.682111),
                 DrawnLine(-62.53387, 28.682111, -62.603999, 21.919671),
                 DrawnLine(-62.603999, 21.919671, -63.203967, 21.925893),
                 DrawnLine(-63.203967, 21.925893, -63.608093, 21.530062)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet short-element step"},
    // gen-115372/inside/short/t12/vector-leads
    // A pocket entered by a vector lead beside a 0.1 piece of an R69.8 arc
    // before an outside corner onto an R35.75 arc, under a radius of 6: the
    // lead met the piece's path 3 degrees past its end, and the stepping
    // went on round the circle from there into the R35.75 arc's wall.
    {.shape = "gen-115372",
     .contour = {DrawnArc(-83.331504, -37.253337, -25.190374, -116.419927, -14.289437, -47.480963, 69.795496),
                 DrawnArc(-25.190374, -116.419927, -25.09159, -116.435475, -14.289437, -47.480963, 69.795496),
                 DrawnArc(-25.09159, -116.435475, -25.082587, -116.439829, -9.521154, -84.249788, 35.754118),
                 DrawnArc(-25.082587, -116.439829, 21.979684, -101.162923, -9.521154, -84.249788, 35.754118),
                 DrawnArc(21.979684, -101.162923, 13.932127, -15.854706, -17.58806, -61.861857, 55.768989),
                 DrawnArc(13.932127, -15.854706, -83.331504, -37.253337, -24.626548, -72.339673, 68.390956)},
     .reversed = false, .entry = "short", .tool = 12, .option = "vector-leads",
     .mustRefuse = false, .features = "arcs short-element split-arc"},
    // gen-080583/outside/corner/there-and-back
    // A boss's notch narrower than the tool before an R2.5 round, the
    // cut-in's lead meeting the round's path 1 degree past its end, over the
    // top side after it: entered on that side, the walk goes round and
    // closes back onto it round the notch's corner and over the round. The
    // same shape cut one way (below) shows the round's wall left uncut when
    // the closing joint goes straight across the notch onto the side.
    {.shape = "gen-080583",
     .contour = {DrawnLine(43.475708, 0.827486, -11.766136, 0.827486),
                 DrawnLine(-11.766136, 0.827486, -11.766136, -40.347001),
                 DrawnLine(-11.766136, -40.347001, 95.636684, -40.347001),
                 DrawnLine(95.636684, -40.347001, 95.636684, -9.294851),
                 DrawnArc(95.636684, -9.294851, 93.822536, -3.51249, 85.514347, -9.294851, 10.122337),
                 DrawnArc(93.822536, -3.51249, 85.514347, 0.827486, 85.514347, -9.294851, 10.122337),
                 DrawnLine(85.514347, 0.827486, 52.649668, 0.827109),
                 DrawnArc(52.649668, 0.827109, 50.215044, -1.650383, 52.692913, -1.650383, 2.477869),
                 DrawnLine(50.215044, -1.650383, 50.215044, -5.367187),
                 DrawnLine(50.215044, -5.367187, 43.575708, -5.367187),
                 DrawnLine(43.575708, -5.367187, 43.475708, -5.267187),
                 DrawnLine(43.475708, -5.267187, 43.475708, 0.827486)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "chamfer fillet fillet-below-tool near-tangent neck-narrow-inwards notch short-element split-arc"},
    // gen-080583/outside/corner/plain
    {.shape = "gen-080583",
     .contour = {DrawnLine(43.475708, 0.827486, -11.766136, 0.827486),
                 DrawnLine(-11.766136, 0.827486, -11.766136, -40.347001),
                 DrawnLine(-11.766136, -40.347001, 95.636684, -40.347001),
                 DrawnLine(95.636684, -40.347001, 95.636684, -9.294851),
                 DrawnArc(95.636684, -9.294851, 93.822536, -3.51249, 85.514347, -9.294851, 10.122337),
                 DrawnArc(93.822536, -3.51249, 85.514347, 0.827486, 85.514347, -9.294851, 10.122337),
                 DrawnLine(85.514347, 0.827486, 52.649668, 0.827109),
                 DrawnArc(52.649668, 0.827109, 50.215044, -1.650383, 52.692913, -1.650383, 2.477869),
                 DrawnLine(50.215044, -1.650383, 50.215044, -5.367187),
                 DrawnLine(50.215044, -5.367187, 43.575708, -5.367187),
                 DrawnLine(43.575708, -5.367187, 43.475708, -5.267187),
                 DrawnLine(43.475708, -5.267187, 43.475708, 0.827486)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "chamfer fillet fillet-below-tool near-tangent neck-narrow-inwards notch short-element split-arc"},
    // gen-131797/inside/corner/t16/tangent-leads
    // A pocket entered at the corner before three sides of 0.02-0.06 that
    // the offset consumes, between an R17.3 arc and a 9.5 side, under a
    // radius of 8. From the lead's foot on the first short side's path the
    // straight way to the 9.5 side's path came into that side's wall (the
    // run stopped with error 2009 before anything was cut); the tool goes
    // round the side's drawn start instead, and the walk closes onto the
    // side across the consumed run, cutting the arc's wall to its end.
    {.shape = "gen-131797",
     .contour = {DrawnLine(-16.487893, -30.510445, -16.469104, -30.563803),
                 DrawnLine(-16.469104, -30.563803, -16.451067, -30.572445),
                 DrawnLine(-16.451067, -30.572445, -16.432279, -30.625802),
                 DrawnLine(-16.432279, -30.625802, -20.51788, -39.152633),
                 DrawnArc(-20.51788, -39.152633, -21.387049, -54.068144, -26.339914, -46.296447, -9.215755),
                 DrawnLine(-21.387049, -54.068144, -22.912836, -81.435141),
                 DrawnLine(-22.912836, -81.435141, 0.973227, -95.688987),
                 DrawnArc(0.973227, -95.688987, 17.698335, -98.119966, 11.343858, -83.088931, 16.31905),
                 DrawnLine(17.698335, -98.119966, 17.871242, -98.067032),
                 DrawnLine(17.871242, -98.067032, 29.397246, -87.574275),
                 DrawnArc(29.397246, -87.574275, 37.678493, -79.921036, 30.440906, -80.396561, 7.253192),
                 DrawnArc(37.678493, -79.921036, 44.777311, -74.289191, 60.757197, -101.721363, -31.747138),
                 DrawnArc(44.777311, -74.289191, 60.479697, -69.975437, 60.757197, -101.721363, -31.747138),
                 DrawnLine(60.479697, -69.975437, 54.745214, -33.911051),
                 DrawnArc(54.745214, -33.911051, 52.781779, -31.334606, 51.368525, -34.447968, 3.419109),
                 DrawnLine(52.781779, -31.334606, 50.269826, -30.194352),
                 DrawnLine(50.269826, -30.194352, 39.946195, -25.508128),
                 DrawnLine(39.946195, -25.508128, 24.807461, -15.181474),
                 DrawnArc(24.807461, -15.181474, 12.702538, -13.188276, 16.612791, -27.194749, 14.542055),
                 DrawnLine(12.702538, -13.188276, 2.928387, -15.916972),
                 DrawnLine(2.928387, -15.916972, -11.397356, -19.903695),
                 DrawnLine(-11.397356, -19.903695, -11.41131, -19.915394),
                 DrawnArc(-11.41131, -19.915394, -16.487893, -30.510445, 0.679482, -32.222394, 17.252522)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-111762/outside/corner/t16/there-and-back
    // An outside contour cut there and back with a Ø16 tool. The notch 4.1
    // wide between the R7.07 arc and the side down to (6.2, 59.8) cannot
    // take the tool, and the offset left the arc out with it: the join of
    // the side before the arcs across them was refused (error 2009, program
    // marked incomplete). The arc is walked after all, the first pass
    // straight onto its path, the way back round the notch's tip onto it
    // (a corner fit between paths that never meet stopped it, error 13).
    {.shape = "gen-111762",
     .contour = {DrawnArc(-39.48907, 20.332084, -39.207566, 20.171713, -32.809675, 31.729369, 13.210315),
                 DrawnLine(-39.207566, 20.171713, -36.501258, 18.673609),
                 DrawnArc(-36.501258, 18.673609, -36.413335, 18.625974, -34.253633, 22.717226, 4.6263),
                 DrawnArc(-36.413335, 18.625974, -32.565273, 18.410011, -34.253633, 22.717226, 4.6263),
                 DrawnLine(-32.565273, 18.410011, -15.369613, 25.150436),
                 DrawnArc(-15.369613, 25.150436, -9.066318, 29.666634, -21.131075, 39.848638, 15.78707),
                 DrawnLine(-9.066318, 29.666634, -0.055029, 40.344198),
                 DrawnLine(-0.055029, 40.344198, 0.039889, 40.515879),
                 DrawnArc(0.039889, 40.515879, 6.207954, 59.829277, 20.901951, 44.49486, -21.238124),
                 DrawnLine(6.207954, 59.829277, 1.003947, 74.042659),
                 DrawnLine(1.003947, 74.042659, -1.813166, 73.011217),
                 DrawnLine(-1.813166, 73.011217, -3.096018, 73.606441),
                 DrawnArc(-3.096018, 73.606441, -4.706285, 78.004437, -10.169692, 73.510297, 7.074327),
                 DrawnArc(-4.706285, 78.004437, -4.844126, 78.34631, -10.371621, 75.918942, 6.036995),
                 DrawnLine(-4.844126, 78.34631, -11.685971, 93.926259),
                 DrawnLine(-11.685971, 93.926259, -31.180572, 99.399087),
                 DrawnLine(-31.180572, 99.399087, -39.180642, 97.062468),
                 DrawnLine(-39.180642, 97.062468, -39.853509, 99.366215),
                 DrawnArc(-39.853509, 99.366215, -41.837918, 100.453469, -41.38934, 98.917638, 1.6),
                 DrawnArc(-41.837918, 100.453469, -50.065142, 98.050504, -45.249666, 96.848958, 4.963117),
                 DrawnArc(-50.065142, 98.050504, -50.543009, 97.903446, -45.187894, 81.351878, 17.396311),
                 DrawnArc(-50.543009, 97.903446, -60.079221, 90.345212, -45.187894, 81.351878, 17.396311),
                 DrawnLine(-60.079221, 90.345212, -66.804013, 79.210177),
                 DrawnLine(-66.804013, 79.210177, -73.441031, 61.839321),
                 DrawnArc(-73.441031, 61.839321, -73.597196, 60.012932, -70.536848, 60.671128, 3.130328),
                 DrawnLine(-73.597196, 60.012932, -69.693442, 41.862033),
                 DrawnLine(-69.693442, 41.862033, -51.363547, 27.379754),
                 DrawnArc(-51.363547, 27.379754, -50.46357, 26.763706, -46.530307, 33.47517, 7.779095),
                 DrawnLine(-50.46357, 26.763706, -39.48907, 20.332084)},
     .reversed = true, .entry = "corner", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-129353/inside/short/z-repeat
    // A pocket entered at the start of an R1.85 round the tool goes round
    // outside, after an R11.9 arc it runs inside: the walk must close along
    // that arc's path up to the corner where it began. Both depths stopped
    // 27 degrees short of the corner, 5.1 of the arc's wall uncut in a
    // program that looked finished.
    {.shape = "gen-129353",
     .contour = {DrawnLine(-58.021816, -68.624231, -50.059396, -70.433163),
                 DrawnArc(-50.059396, -70.433163, -40.223722, -68.616724, -47.254193, -58.085432, 12.662371),
                 DrawnLine(-40.223722, -68.616724, -33.310976, -64.001918),
                 DrawnLine(-33.310976, -64.001918, -33.033591, -64.057213),
                 DrawnLine(-33.033591, -64.057213, -32.872575, -64.298406),
                 DrawnLine(-32.872575, -64.298406, -32.858706, -64.301171),
                 DrawnArc(-32.858706, -64.301171, -25.324243, -59.27166, -35.218116, -52.608396, 11.928445),
                 DrawnArc(-25.324243, -59.27166, -25.092541, -59.13482, -24.267866, -60.79577, -1.854412),
                 DrawnLine(-25.092541, -59.13482, 1.927763, -45.719024),
                 DrawnLine(1.927763, -45.719024, 2.934463, -44.280496),
                 DrawnArc(2.934463, -44.280496, 9.172364, -27.511675, -40.352355, -18.633417, 50.314226),
                 DrawnArc(9.172364, -27.511675, 7.527021, -3.170992, -40.352355, -18.633417, 50.314226),
                 DrawnArc(7.527021, -3.170992, 6.560075, 1.920948, -1.270088, -2.20376, 8.850123),
                 DrawnLine(6.560075, 1.920948, 4.659441, 5.529028),
                 DrawnLine(4.659441, 5.529028, -4.657923, 23.214192),
                 DrawnArc(-4.657923, 23.214192, -31.859686, 40.782454, -45.850375, -10.722999, 53.371819),
                 DrawnArc(-31.859686, 40.782454, -45.904903, 44.972498, -37.679607, 46.908939, -8.450165),
                 DrawnArc(-45.904903, 44.972498, -46.236184, 45.065184, -48.778, 35.341745, 10.050179),
                 DrawnLine(-46.236184, 45.065184, -60.994938, 48.923289),
                 DrawnLine(-60.994938, 48.923289, -67.771514, 49.12919),
                 DrawnLine(-67.771514, 49.12919, -81.747396, 49.562714),
                 DrawnArc(-81.747396, 49.562714, -83.350033, 48.915795, -81.813897, 47.418864, 2.144881),
                 DrawnLine(-83.350033, 48.915795, -110.808614, 20.738075),
                 DrawnLine(-110.808614, 20.738075, -112.67717, 16.629824),
                 DrawnLine(-112.67717, 16.629824, -114.771574, -9.089513),
                 DrawnArc(-114.771574, -9.089513, -115.008251, -9.529935, -97.230027, -18.799908, 20.049879),
                 DrawnArc(-115.008251, -9.529935, -96.299989, -38.828205, -97.230027, -18.799908, 20.049879),
                 DrawnLine(-96.299989, -38.828205, -91.803989, -50.182119),
                 DrawnArc(-91.803989, -50.182119, -91.772224, -50.266591, -94.221236, -51.139317, -2.599867),
                 DrawnLine(-91.772224, -50.266591, -87.62714, -61.898385),
                 DrawnLine(-87.62714, -61.898385, -58.021816, -68.624231)},
     .reversed = false, .entry = "short", .tool = 10, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-096740/inside/corner/t16/joint0
    // A pocket entered at the corner before two sides of 0.06 and rounds of
    // R2.9 and R5.4 that the offset consumes, under a radius of 8. The round
    // the join builds onto the R9.0 arc's path began on the first short
    // side's path behind the lead's foot, 0.0042 past where the last side's
    // path crosses it: the way back to it came 0.003 into the last side's
    // wall (error 2069 before anything was cut). The tool goes straight onto
    // the round where its tangent touches it.
    {.shape = "gen-096740",
     .contour = {DrawnLine(-9.815331, 8.409775, -9.76, 8.398006),
                 DrawnLine(-9.76, 8.398006, -9.709675, 8.430676),
                 DrawnArc(-9.709675, 8.430676, -7.218953, 4.593993, -7.026395, 7.445812, 2.858312),
                 DrawnArc(-7.218953, 4.593993, -6.253058, 3.474666, -2.650707, 7.559635, 5.446458),
                 DrawnArc(-6.253058, 3.474666, 0.567184, -2.5398, 2.267736, 6.262798, 8.965357),
                 DrawnLine(0.567184, -2.5398, 0.501043, -2.614803),
                 DrawnArc(0.501043, -2.614803, 3.439688, -5.206262, 0.875394, -5.1522, -2.564863),
                 DrawnArc(3.439688, -5.206262, 7.980213, -7.332669, 9.342738, 1.487637, 8.924925),
                 DrawnArc(7.980213, -7.332669, 25.257874, -10.00165, 17.558038, -2.588577, 10.688365),
                 DrawnLine(25.257874, -10.00165, 43.554691, -4.423565),
                 DrawnLine(43.554691, -4.423565, 46.858681, -2.403204),
                 DrawnArc(46.858681, -2.403204, 55.09203, 6.103687, 48.770199, 3.984491, 6.667574),
                 DrawnArc(55.09203, 6.103687, 55.709766, 7.642508, 53.514727, 7.630272, 2.195073),
                 DrawnArc(55.709766, 7.642508, 55.556697, 35.101285, 24.020871, 21.195673, 34.465553),
                 DrawnLine(55.556697, 35.101285, 54.930163, 36.885112),
                 DrawnLine(54.930163, 36.885112, 45.23206, 49.127101),
                 DrawnLine(45.23206, 49.127101, 43.675532, 50.264091),
                 DrawnLine(43.675532, 50.264091, 27.53887, 56.355194),
                 DrawnArc(27.53887, 56.355194, 26.685332, 56.715049, 31.837734, 67.743824, -12.172968),
                 DrawnLine(26.685332, 56.715049, 19.658006, 59.998061),
                 DrawnLine(19.658006, 59.998061, 0.756631, 53.55314),
                 DrawnLine(0.756631, 53.55314, -8.987317, 41.601162),
                 DrawnLine(-8.987317, 41.601162, -15.701423, 17.614474),
                 DrawnLine(-15.701423, 17.614474, -15.673927, 17.4343),
                 DrawnLine(-15.673927, 17.4343, -9.815331, 8.409775)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool short-element step"},
    // gen-130201/outside/corner/t8/tangent-leads
    // A boss whose concave R4 arc (R3.9997) lies a hair inside the R4 tool:
    // its path shrinks to 0.0003 about the arc's centre and the arc was
    // taken as consumed, the walk passing 0.21 from the centre and leaving
    // 0.2 of stock on the arc's wall in a program that looked finished.
    {.shape = "gen-130201",
     .contour = {DrawnLine(-57.322989, 16.903299, -59.627685, 0.08267),
                 DrawnLine(-59.627685, 0.08267, -59.621418, 0.066292),
                 DrawnLine(-59.621418, 0.066292, -50.467974, -7.702555),
                 DrawnArc(-50.467974, -7.702555, -29.313382, -19.879265, -42.471719, -18.274951, -13.255778),
                 DrawnLine(-29.313382, -19.879265, -8.818053, -28.88245),
                 DrawnLine(-8.818053, -28.88245, 6.952929, -11.99998),
                 DrawnLine(6.952929, -11.99998, 13.623922, 12.551388),
                 DrawnLine(13.623922, 12.551388, -6.28446, 28.095162),
                 DrawnLine(-6.28446, 28.095162, -13.943971, 37.066165),
                 DrawnArc(-13.943971, 37.066165, -13.766082, 39.321904, -12.727157, 38.10509, -1.6),
                 DrawnLine(-13.766082, 39.321904, -13.157675, 39.841366),
                 DrawnArc(-13.157675, 39.841366, -12.979786, 42.097104, -14.1966, 41.05818, 1.6),
                 DrawnArc(-12.979786, 42.097104, -15.535516, 45.090436, -11.609515, 45.854769, -3.999711),
                 DrawnArc(-15.535516, 45.090436, -20.551343, 49.517172, -24.446302, 40.048865, 10.238142),
                 DrawnArc(-20.551343, 49.517172, -31.232951, 47.714434, -24.446302, 40.048865, 10.238142),
                 DrawnLine(-31.232951, 47.714434, -33.209911, 47.742851),
                 DrawnArc(-33.209911, 47.742851, -55.187705, 44.715523, -36.877094, -6.925004, 54.790716),
                 DrawnArc(-55.187705, 44.715523, -60.562058, 37.156518, -54.318838, 38.40772, 6.367363),
                 DrawnLine(-60.562058, 37.156518, -58.567319, 27.203209),
                 DrawnLine(-58.567319, 27.203209, -57.471989, 21.737758),
                 DrawnArc(-57.471989, 21.737758, -57.322989, 16.903299, -71.738962, 18.878518, -14.550662)},
     .reversed = true, .entry = "corner", .tool = 8, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool short-element split-arc step"},
    // gen-020340/inside/corner/z-repeat
    // A pocket cut with a Z repeat beside a concave arc a hair smaller than
    // the tool: the way from the joint out to touch that arc's wall would
    // come 0.128 into another element's wall, and is not made (the run
    // stopped there with error 2069).
    {.shape = "gen-020340",
     .contour = {DrawnArc(111.269412, -13.25453, 112.538396, -8.177131, 97.282318, -7.061489, 15.296816),
                 DrawnArc(112.538396, -8.177131, 112.545363, -8.077374, 97.282318, -7.061489, 15.296816),
                 DrawnLine(112.545363, -8.077374, 112.919867, -2.450681),
                 DrawnLine(112.919867, -2.450681, 112.212552, 5.420353),
                 DrawnLine(112.212552, 5.420353, 103.91333, 38.515063),
                 DrawnLine(103.91333, 38.515063, 99.673111, 44.702528),
                 DrawnLine(99.673111, 44.702528, 88.732333, 52.429772),
                 DrawnArc(88.732333, 52.429772, 82.196358, 53.678922, 84.094662, 45.887703, 8.019143),
                 DrawnLine(82.196358, 53.678922, 48.468639, 45.461277),
                 DrawnArc(48.468639, 45.461277, 33.143411, 48.825996, 39.127124, 39.496774, 11.083285),
                 DrawnLine(33.143411, 48.825996, 33.164856, 48.92367),
                 DrawnLine(33.164856, 48.92367, 23.296285, 51.090357),
                 DrawnArc(23.296285, 51.090357, 16.432769, 45.805075, 22.083437, 45.566219, 5.655714),
                 DrawnLine(16.432769, 45.805075, 15.590558, 25.880716),
                 DrawnArc(15.590558, 25.880716, 15.584384, 25.809729, 14.820632, 25.911915, -0.770558),
                 DrawnArc(15.584384, 25.809729, 14.731774, 19.437177, 23.003062, 21.573841, 8.542806),
                 DrawnArc(14.731774, 19.437177, 12.726322, 4.448079, 28.917536, 9.910498, 17.087816),
                 DrawnArc(12.726322, 4.448079, 12.569078, 3.904446, 10.831474, 4.701598, -1.911732),
                 DrawnLine(12.569078, 3.904446, 6.283808, -9.795957),
                 DrawnLine(6.283808, -9.795957, 1.75265, -19.692271),
                 DrawnLine(1.75265, -19.692271, 25.171156, -54.424534),
                 DrawnArc(25.171156, -54.424534, 26.26291, -55.693494, 31.10425, -50.424098, 7.155773),
                 DrawnArc(26.26291, -55.693494, 28.171265, -56.951172, 31.10425, -50.424098, 7.155773),
                 DrawnArc(28.171265, -56.951172, 29.654238, -57.43142, 31.10425, -50.424098, 7.155773),
                 DrawnArc(29.654238, -57.43142, 30.064888, -57.716304, 32.705754, -53.471178, 4.999527),
                 DrawnArc(30.064888, -57.716304, 33.935001, -58.31723, 32.705754, -53.471178, 4.999527),
                 DrawnArc(33.935001, -58.31723, 52.44981, -62.148464, 45.465757, -49.246655, 14.670844),
                 DrawnLine(52.44981, -62.148464, 78.822139, -43.046114),
                 DrawnArc(78.822139, -43.046114, 107.036611, -18.844796, 78.493974, -14.116321, 28.931654),
                 DrawnArc(107.036611, -18.844796, 111.269412, -13.25453, 97.282318, -7.061489, 15.296816)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-134997/outside/corner/tangent-leads
    // A boss entered beside a 0.01 piece of an R1.55 round: the walk goes
    // round past the range's end and ends on that piece; without a joint
    // round the corner after it, the way out ran on round the piece's
    // circle into the next side's wall (error 2069).
    {.shape = "gen-134997",
     .contour = {DrawnLine(-57.470744, 19.72359, -83.283667, -0.605151),
                 DrawnLine(-83.283667, -0.605151, -24.488627, -4.249308),
                 DrawnLine(-24.488627, -4.249308, -30.029423, 8.378854),
                 DrawnLine(-30.029423, 8.378854, -40.184455, 31.52574),
                 DrawnArc(-40.184455, 31.52574, -46.896429, 33.142815, -44.177437, 29.690307, 4.394624),
                 DrawnLine(-46.896429, 33.142815, -58.688585, 23.856006),
                 DrawnArc(-58.688585, 23.856006, -58.69089, 23.846275, -57.185014, 23.494781, 1.546354),
                 DrawnArc(-58.69089, 23.846275, -57.186599, 21.948428, -57.185014, 23.494781, 1.546354),
                 DrawnArc(-57.186599, 21.948428, -57.470744, 19.72359, -58.460678, 20.980583, -1.6)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent short-element split-arc step"},
    // gen-136340/outside/mid/there-and-back
    {.shape = "gen-136340",
     .contour = {DrawnArc(36.855657, 81.073389, 32.725999, 81.336141, 34.12575, 70.751755, 10.676541),
                 DrawnArc(32.725999, 81.336141, 29.19135, 80.219607, 34.12575, 70.751755, 10.676541),
                 DrawnArc(29.19135, 80.219607, 25.206764, 76.620334, 34.12575, 70.751755, 10.676541),
                 DrawnLine(25.206764, 76.620334, 18.424689, 72.933277),
                 DrawnLine(18.424689, 72.933277, 12.877354, 67.623345),
                 DrawnLine(12.877354, 67.623345, 9.34419, 41.810911),
                 DrawnLine(9.34419, 41.810911, 14.174989, 31.224184),
                 DrawnLine(14.174989, 31.224184, 37.53671, 24.644147),
                 DrawnLine(37.53671, 24.644147, 41.003807, 25.375597),
                 DrawnLine(41.003807, 25.375597, 51.446628, 34.001217),
                 DrawnArc(51.446628, 34.001217, 52.390408, 34.913881, 46.111918, 40.462111, 8.37868),
                 DrawnArc(52.390408, 34.913881, 61.710005, 45.460127, 51.969358, 44.676892, 9.772085),
                 DrawnArc(61.710005, 45.460127, 62.886316, 54.328237, 55.702269, 50.769095, 8.017358),
                 DrawnArc(62.886316, 54.328237, 62.881871, 54.337194, 55.702269, 50.769095, 8.017358),
                 DrawnArc(62.881871, 54.337194, 55.625088, 68.935251, 54.185071, 59.116685, 9.923602),
                 DrawnArc(55.625088, 68.935251, 50.84412, 73.942092, 45.643494, 64.190017, 11.052125),
                 DrawnArc(50.84412, 73.942092, 50.835295, 73.946793, 45.643494, 64.190017, 11.052125),
                 DrawnLine(50.835295, 73.946793, 39.468537, 79.995302),
                 DrawnArc(39.468537, 79.995302, 36.855657, 81.073389, 34.12575, 70.751755, 10.676541)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent short-element split-arc starts-mid-element"},
    // gen-083621/forwards/t12/overrun
    // An open hook: two pieces of an R1.6 circle cut on their hollow side,
    // which a tool of radius 6 consumes, a 0.8 line, then two pieces of
    // another R1.6 circle cut outside, their path of R7.6 about its centre.
    // The tool keeps its radius from the hook's tip (the first arc's start)
    // only from 15.6 degrees below that centre's level on, so the wall to
    // cut runs from there round the second circle to the open end (1.5).
    // The TO point stands 11 square below the tip, 9.2 from the second
    // centre: a straight lead from it clear of the walls reaches the path
    // no higher than its tangent point, 36 degrees below the centre's level,
    // and the lead aimed at the first arc's centre meets the path 2.7
    // degrees before the open end (and the consumed arcs' line far off the
    // contour). Walked forwards from any such foot, at least 0.58 of the
    // second circle's wall behind it stays uncut (1.41 from that lead's);
    // only a walk back round the circle to the tip and forwards again over
    // the same stretch cuts it. The run names the contour and stops before
    // the tool comes down (error 2007), the program marked incomplete.
    {.shape = "gen-083621",
     .contour = {DrawnArc(19.213446, 21.80386, 17.594262, 20.324884, 19.189691, 20.204036, 1.6),
                 DrawnArc(17.594262, 20.324884, 17.589829, 20.224998, 19.189691, 20.204036, 1.6),
                 DrawnLine(17.589829, 20.224998, 17.579348, 19.425067),
                 DrawnArc(17.579348, 19.425067, 17.219975, 18.435493, 15.979485, 19.446029, -1.6),
                 DrawnArc(17.219975, 18.435493, 16.561631, 17.955692, 15.979485, 19.446029, -1.6)},
     .reversed = false, .tool = 12, .option = "overrun",
     .mustRefuse = true, .features = "arc-side chamfer fillet fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-129353/inside/short/t12/plain
    // The same pocket with a tool of 12, entered at the R1.85 round's start.
    // The lead out, square to the last side, crosses the R11.9 arc's path
    // twice ahead of the tool; the run ended the path at the near crossing,
    // 18 degrees short of the arc's end, 3.2 of its wall uncut in a program
    // that looked finished (with every option).
    {.shape = "gen-129353",
     .contour = {DrawnLine(-58.021816, -68.624231, -50.059396, -70.433163),
                 DrawnArc(-50.059396, -70.433163, -40.223722, -68.616724, -47.254193, -58.085432, 12.662371),
                 DrawnLine(-40.223722, -68.616724, -33.310976, -64.001918),
                 DrawnLine(-33.310976, -64.001918, -33.033591, -64.057213),
                 DrawnLine(-33.033591, -64.057213, -32.872575, -64.298406),
                 DrawnLine(-32.872575, -64.298406, -32.858706, -64.301171),
                 DrawnArc(-32.858706, -64.301171, -25.324243, -59.27166, -35.218116, -52.608396, 11.928445),
                 DrawnArc(-25.324243, -59.27166, -25.092541, -59.13482, -24.267866, -60.79577, -1.854412),
                 DrawnLine(-25.092541, -59.13482, 1.927763, -45.719024),
                 DrawnLine(1.927763, -45.719024, 2.934463, -44.280496),
                 DrawnArc(2.934463, -44.280496, 9.172364, -27.511675, -40.352355, -18.633417, 50.314226),
                 DrawnArc(9.172364, -27.511675, 7.527021, -3.170992, -40.352355, -18.633417, 50.314226),
                 DrawnArc(7.527021, -3.170992, 6.560075, 1.920948, -1.270088, -2.20376, 8.850123),
                 DrawnLine(6.560075, 1.920948, 4.659441, 5.529028),
                 DrawnLine(4.659441, 5.529028, -4.657923, 23.214192),
                 DrawnArc(-4.657923, 23.214192, -31.859686, 40.782454, -45.850375, -10.722999, 53.371819),
                 DrawnArc(-31.859686, 40.782454, -45.904903, 44.972498, -37.679607, 46.908939, -8.450165),
                 DrawnArc(-45.904903, 44.972498, -46.236184, 45.065184, -48.778, 35.341745, 10.050179),
                 DrawnLine(-46.236184, 45.065184, -60.994938, 48.923289),
                 DrawnLine(-60.994938, 48.923289, -67.771514, 49.12919),
                 DrawnLine(-67.771514, 49.12919, -81.747396, 49.562714),
                 DrawnArc(-81.747396, 49.562714, -83.350033, 48.915795, -81.813897, 47.418864, 2.144881),
                 DrawnLine(-83.350033, 48.915795, -110.808614, 20.738075),
                 DrawnLine(-110.808614, 20.738075, -112.67717, 16.629824),
                 DrawnLine(-112.67717, 16.629824, -114.771574, -9.089513),
                 DrawnArc(-114.771574, -9.089513, -115.008251, -9.529935, -97.230027, -18.799908, 20.049879),
                 DrawnArc(-115.008251, -9.529935, -96.299989, -38.828205, -97.230027, -18.799908, 20.049879),
                 DrawnLine(-96.299989, -38.828205, -91.803989, -50.182119),
                 DrawnArc(-91.803989, -50.182119, -91.772224, -50.266591, -94.221236, -51.139317, -2.599867),
                 DrawnLine(-91.772224, -50.266591, -87.62714, -61.898385),
                 DrawnLine(-87.62714, -61.898385, -58.021816, -68.624231)},
     .reversed = false, .entry = "short", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-135744/backwards/joint0
    // An open contour whose 1.2 first side and R0.8 round lie in the wall of
    // an R5.67 hollow of three pieces under a radius of 5, the TO point 0.45
    // from the hollow's centre over its last piece, 12.3 along the contour:
    // the lead square to the first side met its path 0.35 in the hollow's
    // wall and the run stopped with error 2007 before any cut.
    {.shape = "gen-135744",
     .contour = {DrawnArc(-28.846456, 9.291353, -35.095108, 1.796988, -33.490531, 6.811307, -5.264795),
                 DrawnLine(-35.095108, 1.796988, -49.97199, -16.045707),
                 DrawnArc(-49.97199, -16.045707, -48.082415, -18.848497, -53.519137, -20.475457, -5.67494),
                 DrawnArc(-48.082415, -18.848497, -49.863598, -24.816191, -53.519137, -20.475457, -5.67494),
                 DrawnArc(-49.863598, -24.816191, -52.761366, -26.099577, -53.519137, -20.475457, -5.67494),
                 DrawnArc(-52.761366, -26.099577, -53.745748, -26.655237, -53.531873, -25.884356, -0.8),
                 DrawnLine(-53.745748, -26.655237, -54.90207, -26.334424)},
     .reversed = true, .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-142417/outside/corner/t12/there-and-back
    // A boss entered at the corner of a notch side and an R6.2 bump, cut
    // there and back under a radius of 6: the first pass began on the
    // side's path past its drawn end, below where the bump's path crosses
    // it. The way back ended on the bump's path and ran it on round past
    // that crossing into the hollow beside the side, and the wall guard
    // stopped it where its next move went 0.216 into the R28.3 arc's wall
    // (error 2069); it closes onto the side down to where the first pass
    // began.
    {.shape = "gen-142417",
     .contour = {DrawnArc(-0.020529, 120.581125, -52.794669, 122.959579, -25.9495, 131.934842, -28.305802),
                 DrawnLine(-52.794669, 122.959579, -56.408465, 42.775146),
                 DrawnLine(-56.408465, 42.775146, 53.929252, 37.802385),
                 DrawnLine(53.929252, 37.802385, 57.543048, 117.986818),
                 DrawnLine(57.543048, 117.986818, 12.688973, 120.008327),
                 DrawnLine(12.688973, 120.008327, 13.057011, 128.174523),
                 DrawnArc(13.057011, 128.174523, 3.613988, 128.600106, 8.154478, 124.370724, 6.205136),
                 DrawnLine(3.613988, 128.600106, 3.393165, 123.700388),
                 DrawnArc(3.393165, 123.700388, -0.020529, 120.581125, 0.126687, 123.847604, -3.269794)},
     .reversed = true, .entry = "corner", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet-below-tool neck-narrow-outwards notch"},
    // gen-001928/forwards/t6/overrun
    // The open contour ending on a consumed R2 arc after an R30 arc, cut with
    // a tool of 6 and an overrun: the cut ends at the lead's crossing on the
    // exit point's side, 0.8 past the R30 arc's end. The lead turned by the
    // overrun length was joined at its other crossing, and the run on went
    // round 100 degrees of the R27.4 path until the wall guard stopped it
    // 0.036 in the first side's wall (error 2069).
    {.shape = "gen-001928",
     .contour = {DrawnLine(-15.162197, 24.940758, -28.215342, 68.502993),
                 DrawnArc(-28.215342, 68.502993, -43.715107, 69.041249, -36.056159, 66.153542, 8.185251),
                 DrawnArc(-43.715107, 69.041249, -62.987685, 17.925357, -40.917385, 38.795221, 30.375145),
                 DrawnArc(-62.987685, 17.925357, -61.921009, 15.352563, -61.083376, 17.207362, 2.035168)},
     .reversed = false, .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool open starts-mid-element"},
    // gen-090422/outside/corner/t6/arc-leads
    // A boss's slot behind a 4.8 neck, its R3.7 round bulging 0.23 across
    // the straight line between the neck's drawn ends: measured there, the
    // mouth was crossed, nothing behind it was named a recess and the walk
    // found no way on at the neck (error 2009). The slot beyond the neck is
    // named and the program marked incomplete.
    {.shape = "gen-090422",
     .contour = {DrawnLine(45.851417, -54.468554, -1.221877, -69.171527),
                 DrawnLine(-1.221877, -69.171527, 8.615758, -100.667872),
                 DrawnLine(8.615758, -100.667872, 41.038428, -90.540907),
                 DrawnArc(41.038428, -90.540907, 43.798026, -85.274427, 39.784987, -86.527868, 4.204235),
                 DrawnArc(43.798026, -85.274427, 41.917864, -79.254869, 40.932709, -82.86598, 3.743081),
                 DrawnLine(41.917864, -79.254869, 46.497502, -77.824455),
                 DrawnLine(46.497502, -77.824455, 49.631104, -87.857052),
                 DrawnLine(49.631104, -87.857052, 69.165349, -81.755685),
                 DrawnLine(69.165349, -81.755685, 59.327714, -50.259339),
                 DrawnLine(59.327714, -50.259339, 45.851417, -54.468554)},
     .reversed = true, .entry = "corner", .tool = 6, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side fillet neck-narrow-inwards notch starts-mid-element"},
    // gen-144730/inside/near-corner/t12/plain
    // A pocket whose floor side runs under an R4.49 hollow between two cusps,
    // each 11.897 from the floor, under a radius of 6: the tool cannot pass
    // under either cusp, and the room under the hollow is a room of its own.
    // The walk went round the first cusp onto the floor side's path with
    // nothing named, the floor under the hollow left uncut in a program that
    // looked finished; the hollow and the flank after it are named now and
    // the program marked incomplete. (The lobe behind the 5.9 neck on the
    // left, 11.897 across, holds no room for the tool and stays silent.)
    {.shape = "gen-144730",
     .contour = {DrawnLine(-22.262983, -49.62692, -25.920689, -65.480553),
                 DrawnLine(-25.920689, -65.480553, -27.119902, -66.230144),
                 DrawnArc(-27.119902, -66.230144, -33.201443, -64.827028, -30.885995, -68.67236, 4.488638),
                 DrawnArc(-33.201443, -64.827028, -38.908137, -68.394104, -34.271252, -69.463913, 4.758696),
                 DrawnLine(-38.908137, -68.394104, -40.51285, -75.349431),
                 DrawnLine(-40.51285, -75.349431, -9.319332, -82.546312),
                 DrawnLine(-9.319332, -82.546312, 4.758107, -21.530316),
                 DrawnLine(4.758107, -21.530316, 1.759743, -16.733461),
                 DrawnLine(1.759743, -16.733461, -48.458756, -5.147191),
                 DrawnArc(-48.458756, -5.147191, -60.930891, -8.30417, -51.622926, -18.861689, 14.07478),
                 DrawnArc(-60.930891, -8.30417, -65.337424, -15.697518, -51.622926, -18.861689, 14.07478),
                 DrawnLine(-65.337424, -15.697518, -77.149938, -66.896626),
                 DrawnLine(-77.149938, -66.896626, -59.712302, -70.919788),
                 DrawnLine(-59.712302, -70.919788, -57.037779, -59.327576),
                 DrawnLine(-57.037779, -59.327576, -68.730607, -56.62984),
                 DrawnLine(-68.730607, -56.62984, -65.736269, -43.651449),
                 DrawnArc(-65.736269, -43.651449, -60.998445, -40.689984, -61.886625, -44.539629, -3.950776),
                 DrawnLine(-60.998445, -40.689984, -22.262983, -49.62692)},
     .reversed = false, .entry = "near-corner", .tool = 12, .option = "plain",
     .mustRefuse = true, .features = "arc-side chamfer fillet fillet-below-tool must-refuse neck-wide-inwards short-element split-arc"},
    // gen-147987/inside/short/t6/there-and-back
    // A pocket entered beside its R6.4 arc (the TO point inside the arc's
    // circle, mirrored and turned round onto the arc's start): the walk goes
    // round past the range's end and ends on the 4.5 side before the arc,
    // whose path runs on clear past the side's end across the pocket into
    // the far side's wall. No closing joint was made, and the lead out,
    // built square to the range's last side through the TO point kept off
    // the corner at the contour's drawn start, crossed that side's path 55
    // on: the run there went 3 into the far side's wall, error 2069, the
    // side's 3.5 of wall uncut (under every option with a tool of 6, under
    // the depth passes with 12). Closed onto the arc, the cut ends where it
    // began.
    {.shape = "gen-147987",
     .contour = {DrawnLine(58.263665, 36.737232, 38.792125, 38.995717),
                 DrawnLine(38.792125, 38.995717, 27.857668, 21.035088),
                 DrawnLine(27.857668, 21.035088, 24.803805, 2.976576),
                 DrawnLine(24.803805, 2.976576, 24.824134, 2.785074),
                 DrawnLine(24.824134, 2.785074, 26.49924, -1.420575),
                 DrawnArc(26.49924, -1.420575, 30.727969, -12.059786, 31.291127, -5.675955, 6.408622),
                 DrawnArc(30.727969, -12.059786, 30.737931, -12.060657, 31.291127, -5.675955, 6.408622),
                 DrawnLine(30.737931, -12.060657, 49.660393, -21.120843),
                 DrawnArc(49.660393, -21.120843, 51.339048, -21.098633, 50.477294, -19.414721, 1.891608),
                 DrawnLine(51.339048, -21.098633, 70.77058, -11.154417),
                 DrawnLine(70.77058, -11.154417, 78.812712, 4.369698),
                 DrawnLine(78.812712, 4.369698, 77.754233, 11.45998),
                 DrawnArc(77.754233, 11.45998, 75.626469, 25.712926, 22.750236, 10.533953, 55.011791),
                 DrawnLine(75.626469, 25.712926, 72.092555, 32.62324),
                 DrawnArc(72.092555, 32.62324, 67.751039, 35.6368, 67.105696, 30.072976, 5.601126),
                 DrawnLine(67.751039, 35.6368, 58.263665, 36.737232)},
     .reversed = false, .entry = "short", .tool = 6, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element"},
    // gen-149115/inside/corner/there-and-back
    // A pocket entered beside its last arc, R13.6, past that arc's end; the
    // first pass closed round the R5.2 round before the arc (which the
    // two-axis check bridged) onto the arc's start and left the tool there.
    // The way back begins from there on the round, by a lead square to it:
    // its sense was taken from the lead out, through a TO point a quarter
    // turn away on the arc, and pointed out of the pocket, so the tool came
    // down 10 off the path on the wall's side, 0.7 into the round's wall,
    // error 2069.
    {.shape = "gen-149115",
     .contour = {DrawnArc(35.446923, -50.826736, 36.886362, -50.235881, 35.290874, -48.397762, 2.433981),
                 DrawnLine(36.886362, -50.235881, 52.573585, -36.61936),
                 DrawnLine(52.573585, -36.61936, 56.940396, -32.828965),
                 DrawnLine(56.940396, -32.828965, 60.680927, -26.537366),
                 DrawnArc(60.680927, -26.537366, 62.413279, -18.673441, 68.522067, -24.141926, -8.198879),
                 DrawnLine(62.413279, -18.673441, 62.413471, -18.653869),
                 DrawnLine(62.413471, -18.653869, 59.544016, -4.294578),
                 DrawnLine(59.544016, -4.294578, 59.5499, -4.293403),
                 DrawnLine(59.5499, -4.293403, 59.553038, -4.288696),
                 DrawnLine(59.553038, -4.288696, 58.673641, 0.11197),
                 DrawnLine(58.673641, 0.11197, 57.704239, 1.726448),
                 DrawnLine(57.704239, 1.726448, 41.449786, 15.047557),
                 DrawnArc(41.449786, 15.047557, 37.322368, 18.430125, 38.168953, 15.253704, 3.287302),
                 DrawnArc(37.322368, 18.430125, 32.070228, 20.710734, 30.683706, 10.329612, 10.473306),
                 DrawnLine(32.070228, 20.710734, 23.462455, 21.860404),
                 DrawnLine(23.462455, 21.860404, 2.767958, 14.864228),
                 DrawnLine(2.767958, 14.864228, 2.611545, 14.75349),
                 DrawnArc(2.611545, 14.75349, -8.793334, 0.199439, 7.378418, -0.727522, 16.198296),
                 DrawnArc(-8.793334, 0.199439, -9.91508, -3.268078, -4.630945, -3.062302, 5.28814),
                 DrawnLine(-9.91508, -3.268078, -9.03033, -25.987659),
                 DrawnArc(-9.03033, -25.987659, -7.170054, -31.837525, 2.510949, -25.538216, 11.550026),
                 DrawnLine(-7.170054, -31.837525, -3.213167, -37.91861),
                 DrawnArc(-3.213167, -37.91861, -3.158427, -38.002296, 14.230997, -26.567907, 20.811952),
                 DrawnArc(-3.158427, -38.002296, 3.215126, -44.225424, 14.230997, -26.567907, 20.811952),
                 DrawnLine(3.215126, -44.225424, 13.930006, -50.910041),
                 DrawnArc(13.930006, -50.910041, 16.925942, -51.69273, 16.683109, -46.497049, 5.201353),
                 DrawnArc(16.925942, -51.69273, 35.446923, -50.826736, 25.719458, -41.272585, 13.634712)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-146946/inside/mid/t16/plain
    // A pocket whose R8.97 arc is drawn in two pieces before a 16 degree
    // outside corner onto a side, under a radius of 8: the second piece's
    // R0.97 path runs on 34 degrees past its drawn end to where the side's
    // path crosses it. The tool stood at that piece's start, on the side's
    // path's other crossing; as the end lay round the small circle's back
    // within the radius, the piece was taken for one the tool had passed
    // and left as a point, the side was cut from there across the circle,
    // and 9.07 of the arc's wall stayed uncut in a program that looked
    // finished.
    {.shape = "gen-146946",
     .contour = {DrawnArc(2.210037, -62.160932, -2.070884, -48.625876, -18.089219, -61.136739, 20.325077),
                 DrawnArc(-2.070884, -48.625876, -1.635285, -37.566348, -8.910481, -42.818144, 8.972727),
                 DrawnArc(-1.635285, -37.566348, -10.824262, -34.051886, -8.910481, -42.818144, 8.972727),
                 DrawnLine(-10.824262, -34.051886, -41.027885, -32.050398),
                 DrawnArc(-41.027885, -32.050398, -55.853616, -51.558048, -111.618676, 6.210728, -80.293047),
                 DrawnLine(-55.853616, -51.558048, -37.247217, -80.862365),
                 DrawnArc(-37.247217, -80.862365, -23.063222, -80.843795, -30.157833, -78.856478, 7.367696),
                 DrawnArc(-23.063222, -80.843795, 2.210037, -62.160932, -18.089219, -61.136739, 20.325077)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arcs split-arc starts-mid-element"},
    // gen-148755/outside/mid/z-repeat
    // A boss with an R9.2 hollow drawn in two arcs, entered 10 from the
    // middle of its first arc, 0.8 past the hollow's centre: the lead's foot
    // lay on the far side of the R4.2 path's circle, half a turn off the
    // arc; the walk went round from there onto the arc, and the closing
    // joint went on round past the arc's end into the corner beyond it,
    // error 2069 at the first Z pass, the second never cut.
    {.shape = "gen-148755",
     .contour = {DrawnArc(-32.859287, -7.958121, -32.124367, -8.504144, -31.85838, -7.378546, 1.156599),
                 DrawnLine(-32.124367, -8.504144, 0.226021, -16.14877),
                 DrawnLine(0.226021, -16.14877, 32.465676, -4.522818),
                 DrawnLine(32.465676, -4.522818, 62.191962, 48.1944),
                 DrawnLine(62.191962, 48.1944, 50.364922, 71.184413),
                 DrawnArc(50.364922, 71.184413, 41.686752, 79.139652, 35.252969, 63.410182, 16.994404),
                 DrawnLine(41.686752, 79.139652, 32.268638, 82.991917),
                 DrawnArc(32.268638, 82.991917, -12.86412, 101.452446, -0.452819, 67.394795, 36.248641),
                 DrawnLine(-12.86412, 101.452446, -34.770239, 92.435661),
                 DrawnArc(-34.770239, 92.435661, -48.140096, 79.966811, -0.829347, 42.63977, 60.262882),
                 DrawnArc(-48.140096, 79.966811, -56.888809, 64.752021, -0.829347, 42.63977, 60.262882),
                 DrawnArc(-56.888809, 64.752021, -61.073487, 44.142614, -0.829347, 42.63977, 60.262882),
                 DrawnArc(-61.073487, 44.142614, -61.015002, 39.668034, -57.061376, 41.957382, 4.568618),
                 DrawnLine(-61.015002, 39.668034, -41.140609, 5.345639),
                 DrawnLine(-41.140609, 5.345639, -40.707915, 5.59619),
                 DrawnArc(-40.707915, 5.59619, -34.006561, 2.365611, -41.031437, -3.640676, -9.242531),
                 DrawnArc(-34.006561, 2.365611, -32.859287, -7.958121, -41.031437, -3.640676, -9.242531)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side collinear-split fillet fillet-below-tool short-element split-arc step"},
    // gen-157425/outside/corner/plain
    // A boss drawn backwards whose top holds a slot open to the right,
    // between the crown of an R11.0 arc and the side 9.99 over it, a hair
    // narrower than the Ø10 tool; the slot's end is one short side from the
    // side over it down to the arc. That side alone lies along the chord
    // between its neighbours' ends, so the slot was taken for no recess: the
    // walk went in on the arc's path, 0.005 into the side's wall over the
    // crown, error 2069 with 102.4 of the boss's wall uncut.
    {.shape = "gen-157425",
     .contour = {DrawnLine(90.273968, 46.492015, 90.273968, 134.197762),
                 DrawnArc(90.273968, 134.197762, 80.064013, 144.407717, 80.064013, 134.197762, 10.209955),
                 DrawnArc(80.064013, 144.407717, 64.749081, 144.407717, 72.406547, 136.486318, 11.017501),
                 DrawnLine(64.749081, 144.407717, 64.749081, 157.493908),
                 DrawnLine(64.749081, 157.493908, 81.984699, 157.493908),
                 DrawnLine(81.984699, 157.493908, 81.984699, 174.336078),
                 DrawnLine(81.984699, 174.336078, 41.814638, 174.336078),
                 DrawnLine(41.814638, 174.336078, 41.815664, 164.113201),
                 DrawnArc(41.815664, 164.113201, 48.551506, 157.493908, 48.551506, 164.230776, 6.736868),
                 DrawnLine(48.551506, 157.493908, 59.050256, 157.493908),
                 DrawnLine(59.050256, 157.493908, 59.050256, 149.642193),
                 DrawnArc(59.050256, 149.642193, 53.81578, 144.407717, 53.81578, 149.642193, -5.234476),
                 DrawnLine(53.81578, 144.407717, 26.297549, 144.407717),
                 DrawnLine(26.297549, 144.407717, 26.197549, 144.307717),
                 DrawnLine(26.197549, 144.307717, 26.197549, 46.492015),
                 DrawnLine(26.197549, 46.492015, 90.273968, 46.492015)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent neck-narrow-outwards short-element"},
    // gen-146480/backwards/t6/plain
    // An open contour walked backwards: a 0.5 first arc at the inside corner
    // before an R5.92 hollow of three pieces, whose path lies wholly in the
    // hollow's wall under a radius of 3, the cut-in 0.014 past the hollow's
    // tangent joint with the side after it. The lead through the first arc's
    // centre met its path in the hollow's wall and the run stopped with
    // error 2007, the whole contour uncut; the tool is entered on the side
    // and runs back round the hollow's path as far as it keeps clear.
    {.shape = "gen-146480",
     .contour = {DrawnArc(-5.250209, 100.945452, -4.810567, 106.797566, -13.465758, 104.505218, 8.953613),
                 DrawnLine(-4.810567, 106.797566, -31.823137, 123.464786),
                 DrawnLine(-31.823137, 123.464786, -47.610226, 97.878645),
                 DrawnArc(-47.610226, 97.878645, -47.605767, 97.869695, -20.690123, 111.284815, 30.073532),
                 DrawnArc(-47.605767, 97.869695, -20.597656, 81.211425, -20.690123, 111.284815, 30.073532),
                 DrawnLine(-20.597656, 81.211425, -13.77575, 92.26769),
                 DrawnLine(-13.77575, 92.26769, -6.215848, 87.603101),
                 DrawnArc(-6.215848, 87.603101, -4.049187, 85.252231, -9.325575, 82.563166, -5.922106),
                 DrawnArc(-4.049187, 85.252231, -3.429637, 83.119275, -9.325575, 82.563166, -5.922106),
                 DrawnArc(-3.429637, 83.119275, -4.28564, 79.45344, -9.325575, 82.563166, -5.922106),
                 DrawnArc(-4.28564, 79.45344, -4.714757, 79.196821, 11.1036, 53.232549, 30.403352)},
     .reversed = true, .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet near-tangent neck-narrow-outwards open short-element split-arc starts-mid-element"},
    // gen-156057/inside/short/plain
    // A pocket entered on its 0.19 first side, which the offset consumes
    // before an R24.6 arc under a radius of 5: the side's path runs through
    // the arc's path near the arc's start and out again 7.3 further on, and
    // the lead's foot lies between. The walk went on from the foot to the far
    // crossing and closed onto the side's path where the last side's path
    // meets it; 7.5 of the arc's wall at its start stayed uncut in a program
    // that looked finished. The walk now closes across the side onto the arc
    // and cuts it on to where the first cut came onto it.
    {.shape = "gen-156057",
     .contour = {DrawnLine(-28.514873, -61.882346, -28.337502, -61.9479),
                 DrawnArc(-28.337502, -61.9479, -5.408583, -62.459452, -16.386897, -40.413494, 24.628187),
                 DrawnLine(-5.408583, -62.459452, 7.758488, -56.403445),
                 DrawnArc(7.758488, -56.403445, 8.322512, -56.064621, 6.504752, -53.677551, 3.000392),
                 DrawnLine(8.322512, -56.064621, 17.062328, -49.409227),
                 DrawnLine(17.062328, -49.409227, 20.168156, -47.040756),
                 DrawnArc(20.168156, -47.040756, 20.542036, -46.709454, 18.11326, -44.34515, 3.389526),
                 DrawnArc(20.542036, -46.709454, 21.246993, -43.053405, 18.11326, -44.34515, 3.389526),
                 DrawnLine(21.246993, -43.053405, 11.985151, -20.584469),
                 DrawnLine(11.985151, -20.584469, 7.169425, -2.59614),
                 DrawnLine(7.169425, -2.59614, 7.043597, -2.502111),
                 DrawnArc(7.043597, -2.502111, -5.47917, -2.824004, 0.848079, -5.225461, 6.767649),
                 DrawnArc(-5.47917, -2.824004, -5.616806, -2.824799, -5.567923, 0.628797, -3.453942),
                 DrawnLine(-5.616806, -2.824799, -13.021371, -2.719991),
                 DrawnLine(-13.021371, -2.719991, -21.763624, -2.525476),
                 DrawnLine(-21.763624, -2.525476, -36.451261, -12.05073),
                 DrawnLine(-36.451261, -12.05073, -49.510024, -32.081455),
                 DrawnArc(-49.510024, -32.081455, -48.6265, -38.373019, -51.652534, -35.590146, -4.111114),
                 DrawnArc(-48.6265, -38.373019, -47.507259, -46.343109, -54.955685, -43.325459, -8.036495),
                 DrawnLine(-47.507259, -46.343109, -28.514873, -61.882346)},
     .reversed = false, .entry = "short", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element split-arc"},
    // gen-157796/inside/short/t8/joint0-overrun
    // A lens-shaped pocket whose tip is an R3.04 round, smaller than the
    // radius of 4, between an R36.2 and an R33.4 arc, entered over the round.
    // The lead met the R36.2's path 2.3 degrees past its end, and the walk
    // went on to where that path crosses the R33.4's, a place where the tool
    // touches the R36.2's circle past the drawn arc and no wall at all:
    // 0.449 of the R33.4's wall beside the round was left uncut at both
    // depths in a program that looked finished (with every option but the
    // way back).
    {.shape = "gen-157796",
     .contour = {DrawnArc(89.688915, 32.4788, 27.613324, 44.528385, 55.299411, 21.236672, 36.180428),
                 DrawnArc(27.613324, 44.528385, 25.067094, 39.226505, 27.034063, 41.544222, 3.039865),
                 DrawnArc(25.067094, 39.226505, 38.349695, 27.954001, 52.575691, 58.178575, 33.405147),
                 DrawnLine(38.349695, 27.954001, 68.788786, 2.121351),
                 DrawnArc(68.788786, 2.121351, 81.930435, 11.662643, 56.37391, 33.041852, 33.319762),
                 DrawnArc(81.930435, 11.662643, 87.467745, 21.067714, 56.37391, 33.041852, 33.319762),
                 DrawnArc(87.467745, 21.067714, 89.688915, 32.4788, 56.37391, 33.041852, 33.319762)},
     .reversed = false, .entry = "short", .tool = 8, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side collinear-split fillet-below-tool split-arc"},
    // gen-153902/outside/short/t12/joint0-overrun
    // A boss, one R13.6 circle drawn as seven arcs (one of 0.5), cut outside with Ø12, entered over the 0.5 piece
    // two before the first arc. The lead's foot stood 5.5 before the first arc's start, within the radius, and the
    // walk was begun on the first arc there: it ran on only to the last arc's end, said "逃げ点への逃げ線が輪郭と
    // 交わりません…終点で逃げます" and left 75.9 of the 85.5 wall uncut at both depths in a program that looked
    // finished. (With Ø10 and smaller the foot lay further back and the piece was entered; so now.)
    {.shape = "gen-153902",
     .contour = {DrawnArc(-33.286489, 39.671669, -32.32786, 44.845427, -45.934505, 44.690869, 13.607523),
                 DrawnArc(-32.32786, 44.845427, -32.342722, 45.345178, -45.934505, 44.690869, 13.607523),
                 DrawnArc(-32.342722, 45.345178, -46.089063, 58.297514, -45.934505, 44.690869, 13.607523),
                 DrawnArc(-46.089063, 58.297514, -56.99207, 52.621501, -45.934505, 44.690869, 13.607523),
                 DrawnArc(-56.99207, 52.621501, -59.54115, 44.536311, -45.934505, 44.690869, 13.607523),
                 DrawnArc(-59.54115, 44.536311, -45.779947, 31.084224, -45.934505, 44.690869, 13.607523),
                 DrawnArc(-45.779947, 31.084224, -33.286489, 39.671669, -45.934505, 44.690869, 13.607523)},
     .reversed = true, .entry = "short", .tool = 12, .option = "joint0-overrun",
     .mustRefuse = false, .features = "short-element split-arc starts-mid-element"},
    // gen-153379/backwards/t12/arc-leads
    // An open contour walked backwards: a 0.5 piece of an R14.4 arc, then an R4.05 arc at a near-tangent
    // inside joint, Ø12. The first piece's path lies in the second's wall and the lead met the second arc's path
    // 1.3 degrees past its end: the tool came down and left at once with "逃げ点への逃げ線が輪郭と交わりません…終点
    // で逃げます", and 1.49 of the arc's wall stayed uncut in a program that looked finished. The tool now runs back
    // round the arc's path as far as it keeps clear and comes round again before it leaves.
    {.shape = "gen-153379",
     .contour = {DrawnArc(-78.451628, -30.758604, -77.59713, -33.293118, -74.402354, -30.804715, 4.049536),
                 DrawnArc(-77.59713, -33.293118, -77.761777, -33.765205, -64.06478, -38.277491, 14.421111)},
     .reversed = true, .tool = 12, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element split-arc"},
    // gen-179224/outside/short/t8/joint1
    // A boss drawn backwards, an R5.26 hollow in its bottom side with sharp
    // outside corners at both ends, between a long side and an R7.66 round,
    // under a radius of 4. The walk came onto the hollow's R1.26 path where
    // it crosses the round's, under the hollow and 95 degrees short of its
    // start; its crossing with the side's path lay 10 degrees behind that,
    // and the hollow's path was taken as passed by the tool and ended where
    // the tool stood: all 12.7 of its wall was left uncut at both depths in
    // a program that looked finished (every entry and depth joint alike).
    {.shape = "gen-179224",
     .contour = {DrawnLine(-1.803458, -25.335042, -3.164056, -45.620336),
                 DrawnArc(-3.164056, -45.620336, -3.166718, -45.663737, 0.628376, -45.874706, 3.800954),
                 DrawnLine(-3.166718, -45.663737, -4.244452, -65.050977),
                 DrawnLine(-4.244452, -65.050977, -4.235107, -65.062372),
                 DrawnLine(-4.235107, -65.062372, 14.359886, -67.71297),
                 DrawnArc(14.359886, -67.71297, 23.671607, -70.913854, 18.414025, -71.063885, -5.259722),
                 DrawnArc(23.671607, -70.913854, 32.93565, -67.238298, 26.160308, -63.673951, 7.655706),
                 DrawnLine(32.93565, -67.238298, 42.245854, -49.540861),
                 DrawnLine(42.245854, -49.540861, 39.251893, -39.047668),
                 DrawnLine(39.251893, -39.047668, 38.429214, -36.166639),
                 DrawnArc(38.429214, -36.166639, 36.124967, -33.587404, 34.492789, -37.364472, 4.114638),
                 DrawnLine(36.124967, -33.587404, 23.068066, -27.94515),
                 DrawnArc(23.068066, -27.94515, 21.737327, -27.60567, 21.338122, -31.948463, 4.361103),
                 DrawnLine(21.737327, -27.60567, 13.779293, -26.874139),
                 DrawnLine(13.779293, -26.874139, -1.803458, -25.335042)},
     .reversed = true, .entry = "short", .tool = 8, .option = "joint1",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element"},
    // gen-158061/forwards/t6/overrun
    // An open contour whose R1.6 first arc a radius of 3 turns inside out,
    // a 2.4 side tangent after it and a right-angled outside corner before
    // the next side; the TO point stood 4.0 past the side's end and 1.6 off
    // its line. The lead through the arc's centre ran parallel to the side
    // and met no path: error 2016, nothing cut (tools of 6 to 10 alike).
    {.shape = "gen-158061",
     .contour = {DrawnArc(-55.431799, -46.747447, -53.36518, -47.668906, -53.93776, -46.174867, 1.6),
                 DrawnLine(-53.36518, -47.668906, -51.124122, -46.810035),
                 DrawnLine(-51.124122, -46.810035, -45.427843, -61.673386),
                 DrawnLine(-45.427843, -61.673386, -44.206374, -63.111326),
                 DrawnLine(-44.206374, -63.111326, -14.317029, -80.560452),
                 DrawnLine(-14.317029, -80.560452, 24.517034, -81.385844),
                 DrawnArc(24.517034, -81.385844, 26.563373, -80.545352, 24.575868, -78.617737, 2.768731),
                 DrawnLine(26.563373, -80.545352, 45.861869, -60.647253),
                 DrawnLine(45.861869, -60.647253, 58.695631, -18.676689),
                 DrawnLine(58.695631, -18.676689, 50.868152, 9.17258)},
     .reversed = false, .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool open short-element step"},
    // gen-178747/inside/corner/t12/overrun
    // A pocket entered at the corner before a 0.01 first side, after an
    // R16.2 bulge with a round smaller than the tool (two R3.6 pieces)
    // before it, under a radius of 6. The TO point stood over the bulge,
    // but the foot of the lead through its centre lay in the round's wall;
    // the lead square to the first side met that side's line 10 past its
    // end, from where the way back ran through the part: refused with
    // error 2007 (tools of 10 and 12, every option alike).
    {.shape = "gen-178747",
     .contour = {DrawnLine(-76.012045, -73.783595, -76.006581, -73.77522),
                 DrawnLine(-76.006581, -73.77522, -57.832997, -85.629651),
                 DrawnLine(-57.832997, -85.629651, -49.02823, -83.450143),
                 DrawnLine(-49.02823, -83.450143, -25.959697, -77.739822),
                 DrawnLine(-25.959697, -77.739822, -13.732922, -34.198881),
                 DrawnLine(-13.732922, -34.198881, -13.73656, -34.181521),
                 DrawnLine(-13.73656, -34.181521, -29.104688, -15.441989),
                 DrawnLine(-29.104688, -15.441989, -29.027365, -15.378577),
                 DrawnLine(-29.027365, -15.378577, -34.735893, -8.417732),
                 DrawnLine(-34.735893, -8.417732, -43.27414, -10.140809),
                 DrawnLine(-43.27414, -10.140809, -43.293922, -10.042785),
                 DrawnLine(-43.293922, -10.042785, -54.463179, -12.296817),
                 DrawnLine(-54.463179, -12.296817, -61.439755, -15.669405),
                 DrawnLine(-61.439755, -15.669405, -75.697067, -27.71363),
                 DrawnArc(-75.697067, -27.71363, -82.997788, -43.736582, -62.409522, -43.442718, 20.590363),
                 DrawnArc(-82.997788, -43.736582, -82.658236, -67.525771, -73.382775, -55.496361, 15.190157),
                 DrawnArc(-82.658236, -67.525771, -82.220479, -69.206407, -79.013483, -67.473748, 3.645125),
                 DrawnArc(-82.220479, -69.206407, -81.004944, -70.526782, -79.013483, -67.473748, 3.645125),
                 DrawnArc(-81.004944, -70.526782, -76.012045, -73.783595, -87.184572, -85.456159, -16.157788)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool short-element split-arc step"},
    // gen-179445/inside/short/t16/vector-leads
    // A pocket entered beside its shortest piece under a radius of 8. The
    // TO point stood over the side after an R4.9 round the offset consumes,
    // the foot square to that side 7.39 from the wall of the corner before
    // it; the lead square to the first side met its line 57 away across the
    // pocket: refused with error 2007 (every option alike).
    {.shape = "gen-179445",
     .contour = {DrawnLine(-26.855527, 53.664146, -33.497025, 56.305859),
                 DrawnLine(-33.497025, 56.305859, -100.649427, 50.431491),
                 DrawnLine(-100.649427, 50.431491, -97.719299, 21.985243),
                 DrawnLine(-97.719299, 21.985243, -93.248733, -21.415867),
                 DrawnLine(-93.248733, -21.415867, -92.335736, -22.996297),
                 DrawnArc(-92.335736, -22.996297, -65.343785, -42.50074, -42.19229, 17.967451, 64.748698),
                 DrawnLine(-65.343785, -42.50074, -16.374414, -36.773831),
                 DrawnLine(-16.374414, -36.773831, -8.431675, -35.818726),
                 DrawnArc(-8.431675, -35.818726, -8.119517, -36.209244, -0.536146, -29.827503, 9.911314),
                 DrawnArc(-8.119517, -36.209244, 8.58015, -33.716885, -0.536146, -29.827503, 9.911314),
                 DrawnArc(8.58015, -33.716885, 12.826916, -28.101294, 7.988142, -28.855587, 4.897212),
                 DrawnLine(12.826916, -28.101294, 5.812819, 16.89394),
                 DrawnLine(5.812819, 16.89394, -16.24277, 41.718844),
                 DrawnArc(-16.24277, 41.718844, -26.855527, 53.664146, -27.118743, 42.743211, 10.924107)},
     .reversed = false, .entry = "short", .tool = 16, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element split-arc"},
    // gen-162469/outside/corner/normal-leads
    // A boss walked backwards, tool of radius 5: after an R36.8 arc a 4.0
    // side, an R0.4 round and a 0.6 side make a notch up to a sharp tip. The
    // arc's path meets the side's 5.04 from the tip and the tip's round meets
    // it 0.066 further on; that stretch of the side's wall fell between the
    // samples of the reach test, the side was consumed, and the join ran the
    // arc's path on to the tip's round 0.02 into the side's wall: error 2009,
    // the program marked incomplete with most of the wall uncut.
    {.shape = "gen-162469",
     .contour = {DrawnLine(-55.33238, 67.884212, -65.665752, 38.046766),
                 DrawnArc(-65.665752, 38.046766, -65.861425, 37.580563, -69.391357, 39.336297, -3.942464),
                 DrawnArc(-65.861425, 37.580563, -69.908432, 29.443992, -64.409146, 31.783476, 5.976231),
                 DrawnLine(-69.908432, 29.443992, -84.885463, -0.683057),
                 DrawnLine(-84.885463, -0.683057, -82.669961, -4.088843),
                 DrawnArc(-82.669961, -4.088843, -58.329279, -3.016655, -70.121277, -12.14185, -14.910412),
                 DrawnArc(-58.329279, -3.016655, -54.856358, -9.002852, -84.071794, -21.951815, -31.956491),
                 DrawnArc(-54.856358, -9.002852, -52.617192, -16.310418, -84.071794, -21.951815, -31.956491),
                 DrawnArc(-52.617192, -16.310418, -50.515612, -17.148552, -51.147261, -15.678512, 1.6),
                 DrawnLine(-50.515612, -17.148552, -48.310551, -16.201078),
                 DrawnLine(-48.310551, -16.201078, -45.858874, -21.906876),
                 DrawnArc(-45.858874, -21.906876, -44.732095, -23.398038, -42.265447, -20.362846, 3.911105),
                 DrawnArc(-44.732095, -23.398038, -42.44933, -24.269626, -42.265447, -20.362846, 3.911105),
                 DrawnArc(-42.44933, -24.269626, -40.519628, -23.862683, -42.265447, -20.362846, 3.911105),
                 DrawnLine(-40.519628, -23.862683, -26.85485, -17.046298),
                 DrawnArc(-26.85485, -17.046298, -25.313319, -16.021842, -30.199131, -10.342031, 7.49209),
                 DrawnArc(-25.313319, -16.021842, -24.091, -14.680481, -30.199131, -10.342031, 7.49209),
                 DrawnLine(-24.091, -14.680481, -13.373499, 0.408756),
                 DrawnArc(-13.373499, 0.408756, -11.881936, 11.568079, -8.177806, 5.393639, -7.200298),
                 DrawnLine(-11.881936, 11.568079, -12.476648, 11.647569),
                 DrawnArc(-12.476648, 11.647569, -12.820129, 12.097036, -12.423654, 12.044043, -0.4),
                 DrawnLine(-12.820129, 12.097036, -12.287772, 16.07993),
                 DrawnArc(-12.287772, 16.07993, -4.205967, 36.881135, -40.904971, 39.169048, 36.770252),
                 DrawnLine(-4.205967, 36.881135, -6.709722, 41.225094),
                 DrawnLine(-6.709722, 41.225094, -31.385423, 45.067732),
                 DrawnLine(-31.385423, 45.067732, -41.376115, 54.586787),
                 DrawnLine(-41.376115, 54.586787, -55.33238, 67.884212)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-170993/inside/corner/t12/plain
    // A pocket entered at the corner after an R21 arc, where a 0.05 round,
    // an R4.2 round and an R4.8 round in two pieces, all smaller than the
    // tool (radius 6), turn onto the bottom side with outside corners between
    // them. The lead came down on the arc's path 15.7 degrees past its end;
    // the way round the corners, beginning behind the tool, was held to the
    // walls the long way round the path and refused: error 2009 before
    // anything was cut (corner entries of tools 10, 12 and 16 alike).
    {.shape = "gen-170993",
     .contour = {DrawnArc(-46.248168, -37.783599, -46.24976, -37.829222, -44.303667, -37.874265, 1.946613),
                 DrawnArc(-46.24976, -37.829222, -46.352127, -42.252076, -42.755081, -40.122719, 4.18006),
                 DrawnArc(-46.352127, -42.252076, -46.011141, -44.13861, -41.574697, -42.36265, 4.77871),
                 DrawnArc(-46.011141, -44.13861, -43.795842, -46.593794, -41.574697, -42.36265, 4.77871),
                 DrawnLine(-43.795842, -46.593794, -20.271292, -58.943037),
                 DrawnArc(-20.271292, -58.943037, -15.396817, -57.321813, -18.614284, -55.786537, 3.564992),
                 DrawnLine(-15.396817, -57.321813, -1.16844, -27.503497),
                 DrawnArc(-1.16844, -27.503497, -0.720438, -20.523695, -9.653717, -23.454586, 9.401787),
                 DrawnLine(-0.720438, -20.523695, -4.151446, -10.066069),
                 DrawnArc(-4.151446, -10.066069, -15.869383, -4.261279, -12.864255, -12.924627, 9.169754),
                 DrawnArc(-15.869383, -4.261279, -16.33707, -4.437934, -12.864255, -12.924627, 9.169754),
                 DrawnLine(-16.33707, -4.437934, -45.244929, -16.267233),
                 DrawnArc(-45.244929, -16.267233, -46.248168, -37.783599, -27.693703, -27.867162, 21.038154)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-173800/outside/short/t16/joint0
    // A boss entered beside a 0.5 piece of an R30.4 arc whose next arc,
    // R24.2, runs inside its circle 0.0009 off tangent: the two paths
    // count as touching, at a point 0.4 degrees behind the lead's foot. The
    // piece was stepped from the foot round its whole circle to that
    // point, the R24.2 arc was left uncut and the run stopped with error
    // 2069 in the arc after it (every tool and option of this entry).
    {.shape = "gen-173800",
     .contour = {DrawnArc(6.280021, -5.553271, 16.168726, -30.535067, 29.940486, -10.63565, 24.200169),
                 DrawnArc(16.168726, -30.535067, 16.583301, -30.814568, 33.387472, -5.442256, 30.432456),
                 DrawnArc(16.583301, -30.814568, 48.316554, -31.961247, 33.387472, -5.442256, 30.432456),
                 DrawnArc(48.316554, -31.961247, 61.502742, -13.392306, 51.063728, -19.94571, 12.325587),
                 DrawnArc(61.502742, -13.392306, 48.32565, 12.951733, 30.838145, -12.262948, 30.685387),
                 DrawnArc(48.32565, 12.951733, 21.315, 16.208146, 34.405633, 11.140232, 14.037394),
                 DrawnArc(21.315, 16.208146, 6.280021, -5.553271, 17.26104, 2.934482, 13.878932)},
     .reversed = true, .entry = "short", .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arcs short-element split-arc"},
    // gen-181941/inside/short/normal-leads
    // A pocket with a slot exactly as wide as the tool ending in a bulb
    // drawn as two arcs; entered by a normal lead whose foot lies where the
    // slot's path meets the bulb's R1.29 path. The walk came down the slot
    // onto that very foot and ran the last arc from there round its whole
    // circle into the slot's side: error 2069.
    {.shape = "gen-181941",
     .contour = {DrawnArc(64.650761, 40.678246, 68.775803, 43.09208, 63.775803, 46.90507, 6.287996),
                 DrawnLine(68.775803, 43.09208, 68.775803, 35.567107),
                 DrawnArc(68.775803, 35.567107, 63.769154, 30.550469, 63.759154, 35.567107, -5.016649),
                 DrawnArc(63.769154, 30.550469, 63.759154, 30.550459, 63.759154, 35.567107, -5.016649),
                 DrawnLine(63.759154, 30.550459, 30.207135, 30.550459),
                 DrawnLine(30.207135, 30.550459, 30.207135, -35.726453),
                 DrawnArc(30.207135, -35.726453, 107.975007, -35.726453, 69.091071, -58.174211, -44.898355),
                 DrawnLine(107.975007, -35.726453, 107.973582, 21.032507),
                 DrawnArc(107.973582, 21.032507, 98.620317, 30.550459, 98.620317, 21.195769, 9.354689),
                 DrawnLine(98.620317, 30.550459, 84.588283, 30.550459),
                 DrawnLine(84.588283, 30.550459, 84.588283, 43.09208),
                 DrawnLine(84.588283, 43.09208, 90.588283, 43.09208),
                 DrawnArc(90.588283, 43.09208, 94.588283, 47.09208, 90.588283, 47.09208, 4),
                 DrawnLine(94.588283, 47.09208, 94.588283, 60.246958),
                 DrawnArc(94.588283, 60.246958, 94.131151, 62.576865, 88.422193, 60.246958, 6.16609),
                 DrawnArc(94.131151, 62.576865, 92.1475, 65.160485, 88.422193, 60.246958, 6.16609),
                 DrawnArc(92.1475, 65.160485, 88.422193, 66.413048, 88.422193, 60.246958, 6.16609),
                 DrawnLine(88.422193, 66.413048, 58.775803, 66.413048),
                 DrawnLine(58.775803, 66.413048, 58.775803, 43.09208),
                 DrawnArc(58.775803, 43.09208, 64.650761, 40.678246, 63.775803, 46.90507, 6.287996)},
     .reversed = false, .entry = "short", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent neck-wide-outwards short-element split-arc"},
    // gen-183723/outside/short/t6/joint0
    // A boss with a tongue, entered beside the chamfer at its tip. The
    // lead through the centre of the first element, an R7.4 arc across the
    // tongue, met its path 174 degrees before the arc's start; the walk
    // went round from there through the wall of the side above the tongue
    // and stopped with error 2069 (every option with a tool of 6).
    {.shape = "gen-183723",
     .contour = {DrawnLine(-14.779593, 8.917542, -42.023897, 55.731696),
                 DrawnLine(-42.023897, 55.731696, -44.758461, 56.454301),
                 DrawnLine(-44.758461, 56.454301, -115.315498, 15.392416),
                 DrawnLine(-115.315498, 15.392416, -83.349276, -39.535455),
                 DrawnLine(-83.349276, -39.535455, -43.502928, -16.346186),
                 DrawnArc(-43.502928, -16.346186, -46.167501, -11.767624, -41.293469, -11.995725, -4.879367),
                 DrawnLine(-46.167501, -11.767624, -62.351362, -21.186101),
                 DrawnLine(-62.351362, -21.186101, -77.158614, 4.257345),
                 DrawnLine(-77.158614, 4.257345, -36.915827, 27.67733),
                 DrawnLine(-36.915827, 27.67733, -22.108574, 2.233883),
                 DrawnLine(-22.108574, 2.233883, -36.56385, -6.178614),
                 DrawnLine(-36.56385, -6.178614, -37.286455, -8.913178),
                 DrawnLine(-37.286455, -8.913178, -35.627862, -11.763155),
                 DrawnLine(-35.627862, -11.763155, -17.447673, -1.182881),
                 DrawnArc(-17.447673, -1.182881, -14.779593, 8.917542, -21.164726, 5.201604, 7.3877)},
     .reversed = true, .entry = "short", .tool = 6, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent neck-wide-inwards"},
    // gen-189508/inside/short/t16/there-and-back
    // A pocket entered beside a 0.01 piece of an R8.86 arc after an outside
    // corner the two-axis check bridges with an R8 round. The way back
    // began at the round's start and came round onto that very point; the
    // round was run from there round its whole circle and stopped 0.004 in
    // the R27 arc's wall, error 2069.
    {.shape = "gen-189508",
     .contour = {DrawnArc(26.658139, 53.819849, -14.800033, 54.985869, 5.705257, 46.445737, 22.212627),
                 DrawnArc(-14.800033, 54.985869, -20.582895, 36.882505, -6.52051, 42.365785, 15.093609),
                 DrawnArc(-20.582895, 36.882505, -9.954139, 5.38639, -12.520621, 22.061759, 16.871715),
                 DrawnLine(-9.954139, 5.38639, 18.386898, 0.397511),
                 DrawnArc(18.386898, 0.397511, 36.642268, 40.740985, 13.382867, 26.963832, 27.033493),
                 DrawnArc(36.642268, 40.740985, 36.647396, 40.749571, 29.03917, 45.287209, 8.858626),
                 DrawnArc(36.647396, 40.749571, 26.658139, 53.819849, 29.03917, 45.287209, 8.858626)},
     .reversed = false, .entry = "short", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "arcs short-element split-arc"},
    // gen-193533/outside/corner/t16/joint0
    // A boss drawn backwards, an R14.2 round drawn in two pieces, the second
    // 0.01 long, before a long side, under a radius of 8. The walk ended the
    // first piece on the second's R22.2 path at its start, and the side's
    // path crosses that path 0.023 behind it: the second piece was stepped
    // round its whole path into the wall and the cut stopped with error 2069
    // (0.003 into the 16th element), 263 of the wall uncut. Every entry and
    // option under tools of 6 and 16 stopped alike, except the way back.
    {.shape = "gen-193533",
     .contour = {DrawnArc(78.678158, 11.065674, 84.415043, 17.718666, 77.303851, 18.050699, 7.118939),
                 DrawnLine(84.415043, 17.718666, 85.221477, 34.990136),
                 DrawnLine(85.221477, 34.990136, 84.008122, 38.502126),
                 DrawnLine(84.008122, 38.502126, 61.869679, 64.156753),
                 DrawnArc(61.869679, 64.156753, 60.73302, 65.368156, 46.755612, 51.114197, 19.963549),
                 DrawnArc(60.73302, 65.368156, 59.370495, 66.587013, 46.755612, 51.114197, 19.963549),
                 DrawnArc(59.370495, 66.587013, 57.87854, 67.692006, 46.755612, 51.114197, 19.963549),
                 DrawnLine(57.87854, 67.692006, 51.244512, 72.143126),
                 DrawnLine(51.244512, 72.143126, 47.577156, 74.762002),
                 DrawnLine(47.577156, 74.762002, 13.132782, 100.908482),
                 DrawnLine(13.132782, 100.908482, -4.469163, 79.57517),
                 DrawnArc(-4.469163, 79.57517, -4.475538, 79.567466, 6.481271, 70.507871, 14.21717),
                 DrawnArc(-4.475538, 79.567466, -6.394039, 76.537325, 6.481271, 70.507871, 14.21717),
                 DrawnLine(-6.394039, 76.537325, -17.718022, 52.356067),
                 DrawnArc(-17.718022, 52.356067, -18.661821, 45.833915, -7.429165, 47.537838, 11.361158),
                 DrawnLine(-18.661821, 45.833915, -16.339457, 30.524343),
                 DrawnLine(-16.339457, 30.524343, 3.093613, 7.859425),
                 DrawnArc(3.093613, 7.859425, 5.406138, 2.112923, 30.59564, 15.588315, 28.567416),
                 DrawnArc(5.406138, 2.112923, 14.00652, -7.668905, 30.59564, 15.588315, 28.567416),
                 DrawnArc(14.00652, -7.668905, 19.886823, -10.895991, 30.59564, 15.588315, 28.567416),
                 DrawnArc(19.886823, -10.895991, 19.85518, -11.460296, 19.588356, -11.162295, -0.4),
                 DrawnLine(19.85518, -11.460296, 19.408178, -11.860532),
                 DrawnLine(19.408178, -11.860532, 26.99706, -20.336138),
                 DrawnLine(26.99706, -20.336138, 47.516374, 4.349808),
                 DrawnLine(47.516374, 4.349808, 70.760593, 9.362735),
                 DrawnLine(70.760593, 9.362735, 78.678158, 11.065674)},
     .reversed = true, .entry = "corner", .tool = 16, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-184611/inside/corner/t16/normal-leads
    // A pocket whose R24.4 arc ends in a 0.5 step back into the pocket
    // before a long side, under a radius of 8. The step is consumed; the
    // side's path crosses the arc's behind the side's start, and the arc was
    // taken as consumed with it, though the tool on its path reaches its
    // wall until it comes round the step's outer corner: the walk went from
    // the side before the arc straight onto the side after the step and left
    // 0.646 of the arc's wall uncut at every depth in a program that looked
    // finished (with Ø16 at every entry and with nearly every option).
    {.shape = "gen-184611",
     .contour = {DrawnLine(21.234555, 17.27766, 28.503522, 14.737346),
                 DrawnArc(28.503522, 14.737346, 34.692501, 17.465005, 21.836195, 38.250453, 24.440119),
                 DrawnLine(34.692501, 17.465005, 34.490852, 17.92254),
                 DrawnLine(34.490852, 17.92254, 44.958748, 22.536039),
                 DrawnLine(44.958748, 22.536039, 46.643665, 23.577564),
                 DrawnLine(46.643665, 23.577564, 60.005528, 34.654962),
                 DrawnLine(60.005528, 34.654962, 64.772939, 38.607293),
                 DrawnLine(64.772939, 38.607293, 70.566869, 55.053745),
                 DrawnLine(70.566869, 55.053745, 72.511993, 60.575107),
                 DrawnArc(72.511993, 60.575107, 70.835362, 63.668688, 70.240016, 61.344894, 2.398844),
                 DrawnLine(70.835362, 63.668688, 66.995198, 70.754239),
                 DrawnLine(66.995198, 70.754239, 61.151634, 81.767142),
                 DrawnLine(61.151634, 81.767142, 55.441743, 92.505757),
                 DrawnLine(55.441743, 92.505757, 36.921756, 100.447163),
                 DrawnLine(36.921756, 100.447163, 10.933991, 91.033119),
                 DrawnLine(10.933991, 91.033119, 5.500289, 88.179788),
                 DrawnLine(5.500289, 88.179788, 2.372578, 86.571261),
                 DrawnArc(2.372578, 86.571261, -0.760117, 83.401202, 5.648851, 80.200689, 7.163669),
                 DrawnLine(-0.760117, 83.401202, -6.791836, 71.322799),
                 DrawnLine(-6.791836, 71.322799, -8.020969, 63.783309),
                 DrawnLine(-8.020969, 63.783309, -4.589337, 39.421999),
                 DrawnArc(-4.589337, 39.421999, -1.783403, 31.534833, 16.084441, 42.334191, 20.877882),
                 DrawnLine(-1.783403, 31.534833, 3.058488, 23.523788),
                 DrawnArc(3.058488, 23.523788, 21.201564, 17.183258, 29.335931, 69.587275, 53.031584),
                 DrawnLine(21.201564, 17.183258, 21.234555, 17.27766)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element step"},
    // gen-199458/inside/corner/t16/plain
    // A pocket that is an R10.11 circle drawn as arcs of 145 and 215
    // degrees, entered at their joint under a radius of 8: the TO point lay
    // past the circle's centre, and the lead met the R2.11 path half a turn
    // from the first arc's start, on the second arc. The closing cut took
    // that place for the first arc's start and ended there at once: 29.9 of
    // the wall, the whole first arc and the second up to the foot, stayed
    // uncut in a program that looked finished.
    {.shape = "gen-199458",
     .contour = {DrawnArc(46.39486, 63.089534, 40.367639, 44.755034, 46.246165, 52.980481, 10.110146),
                 DrawnArc(40.367639, 44.755034, 46.39486, 63.089534, 46.246165, 52.980481, 10.110146)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "circle starts-mid-element"},
    // gen-193672/inside/mid/arc-leads
    // A pocket whose R4.05 hollow between a side and a 0.19 piece of an
    // R7.75 round, before an R7.11 round, is consumed under a radius of 5.
    // The side's path met the R7.75 circle 15 degrees short of the piece's
    // start, and the walk ran round that circle to where it crosses the
    // R7.11 round's path, touching no wall: 0.1 of the R7.11 round's wall
    // beside the hollow was left uncut in a program that looked finished
    // (every option, also entered at its shortest element or 2 along its
    // first).
    {.shape = "gen-193672",
     .contour = {DrawnArc(22.797335, 80.909851, 19.55579, 79.925925, 22.245978, 76.894699, 4.052832),
                 DrawnArc(19.55579, 79.925925, 19.36982, 79.932854, 19.751453, 87.676917, -7.753461),
                 DrawnArc(19.36982, 79.932854, 6.648592, 80.559765, 13.165267, 83.413087, -7.113965),
                 DrawnArc(6.648592, 80.559765, 2.419529, 80.061855, 6.016017, 67.723616, 12.851726),
                 DrawnLine(2.419529, 80.061855, -4.758778, 77.969441),
                 DrawnArc(-4.758778, 77.969441, -11.424361, 74.428908, 0.438135, 60.140732, 18.570697),
                 DrawnArc(-11.424361, 74.428908, -14.664393, 70.947417, 0.438135, 60.140732, 18.570697),
                 DrawnLine(-14.664393, 70.947417, -21.57536, 61.289222),
                 DrawnLine(-21.57536, 61.289222, -25.462576, 54.554672),
                 DrawnArc(-25.462576, 54.554672, -23.303751, 41.93565, -57.722032, 42.541644, -34.423615),
                 DrawnArc(-23.303751, 41.93565, -19.759125, 36.148411, -13.908142, 43.711223, 9.56191),
                 DrawnLine(-19.759125, 36.148411, -10.305149, 28.834327),
                 DrawnLine(-10.305149, 28.834327, -6.670227, 27.04894),
                 DrawnLine(-6.670227, 27.04894, -3.669944, 26.267932),
                 DrawnLine(-3.669944, 26.267932, 6.034506, 23.741753),
                 DrawnArc(6.034506, 23.741753, 6.102874, 23.725585, 6.428871, 25.256728, 1.565463),
                 DrawnLine(6.102874, 23.725585, 25.018834, 19.698168),
                 DrawnLine(25.018834, 19.698168, 28.607911, 23.306634),
                 DrawnLine(28.607911, 23.306634, 34.693792, 29.425393),
                 DrawnLine(34.693792, 29.425393, 33.743818, 45.816253),
                 DrawnLine(33.743818, 45.816253, 33.74287, 46.015969),
                 DrawnLine(33.74287, 46.015969, 34.397735, 59.537929),
                 DrawnLine(34.397735, 59.537929, 35.025177, 72.493638),
                 DrawnLine(35.025177, 72.493638, 33.426094, 75.31745),
                 DrawnLine(33.426094, 75.31745, 30.888191, 76.677285),
                 DrawnLine(30.888191, 76.677285, 25.08568, 79.786331),
                 DrawnArc(25.08568, 79.786331, 22.797335, 80.909851, 22.245978, 76.894699, 4.052832)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element"},
    // gen-192279/inside/short/t16/joint0-overrun
    // A pocket's side running down into an R3.85 round smaller than the Ø16
    // tool, then a 5.0 side and a 1.0 step up onto the next side. The round,
    // the 5.0 side and the step were consumed, and the join took the crossing
    // of the first side's path with the next side's, 1.5 short of where that
    // path meets the 5.0 side's: 1.1 of the first side's wall was left uncut
    // at both depths in a program that looked finished (every entry and
    // option alike under this tool).
    {.shape = "gen-192279",
     .contour = {DrawnLine(-7.059824, 29.136547, -12.479127, 29.085872),
                 DrawnLine(-12.479127, 29.085872, -22.320745, 25.547665),
                 DrawnLine(-22.320745, 25.547665, -31.500403, 17.690388),
                 DrawnLine(-31.500403, 17.690388, -39.256634, 3.494463),
                 DrawnLine(-39.256634, 3.494463, -42.07905, -4.961258),
                 DrawnLine(-42.07905, -4.961258, -30.121452, -19.192157),
                 DrawnArc(-30.121452, -19.192157, -24.82327, -23.766393, -13.280874, -5.04176, 21.996335),
                 DrawnLine(-24.82327, -23.766393, -20.351753, -26.522763),
                 DrawnArc(-20.351753, -26.522763, -20.243852, -26.588713, -11.975471, -12.939661, 15.958156),
                 DrawnLine(-20.243852, -26.588713, -11.754838, -31.731224),
                 DrawnArc(-11.754838, -31.731224, -9.11924, -32.235773, -9.757584, -28.434251, 3.854744),
                 DrawnLine(-9.11924, -32.235773, -4.158396, -31.402758),
                 DrawnLine(-4.158396, -31.402758, -3.830159, -30.942041),
                 DrawnLine(-3.830159, -30.942041, -3.929519, -30.350325),
                 DrawnLine(-3.929519, -30.350325, 2.124142, -29.333806),
                 DrawnLine(2.124142, -29.333806, 18.836244, -13.166082),
                 DrawnLine(18.836244, -13.166082, 18.942862, -13.002782),
                 DrawnLine(18.942862, -13.002782, 24.23179, 1.270312),
                 DrawnLine(24.23179, 1.270312, 24.232531, 1.289308),
                 DrawnArc(24.232531, 1.289308, 22.680293, 8.411487, -31.255807, -7.073816, 56.115038),
                 DrawnArc(22.680293, 8.411487, 20.337849, 14.994084, -31.255807, -7.073816, 56.115038),
                 DrawnLine(20.337849, 14.994084, 6.059174, 29.259221),
                 DrawnLine(6.059174, 29.259221, -7.059824, 29.136547)},
     .reversed = false, .entry = "short", .tool = 16, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-191410/inside/mid/t16/plain
    // A pocket with a notch of an R12.5 and an R15.5 arc above its top side,
    // behind a mouth 11.5 wide, narrower than the Ø16 tool. The range was
    // rebuilt with a round at the mouth's near corner, and the notch's R12.5
    // arc and top side were consumed; the round's path was joined across
    // them to the R15.5 arc's, whose circle the round's misses as drawn, and
    // the corner fit stopped with error 2013 at the mouth.
    {.shape = "gen-191410",
     .contour = {DrawnLine(102.388129, 88.502294, 50.811607, 88.502294),
                 DrawnLine(50.811607, 88.502294, 50.811607, -1.815929),
                 DrawnLine(50.811607, -1.815929, 143.820091, -1.815929),
                 DrawnLine(143.820091, -1.815929, 143.820091, 88.502294),
                 DrawnLine(143.820091, 88.502294, 113.869799, 88.502294),
                 DrawnArc(113.869799, 88.502294, 113.869799, 111.283088, 108.619636, 99.892691, 12.542143),
                 DrawnLine(113.869799, 111.283088, 102.388129, 111.283088),
                 DrawnArc(102.388129, 111.283088, 102.388129, 88.502294, 91.873156, 99.892691, -15.5018)},
     .reversed = false, .entry = "mid", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side neck-narrow-outwards notch"},
    // gen-192535/outside/mid/t12/vector-leads
    // A boss with a 0.1 step before an R6.31 hollow drawn in three arcs,
    // under the Ø12 tool. The step was consumed; round its outside corner
    // the tool comes onto the hollow's path past the first arc's end, and
    // that arc's path, walked on from there round its whole circle, passed
    // nearer the step than the radius: every way round was refused with
    // error 2009 at the step.
    {.shape = "gen-192535",
     .contour = {DrawnLine(54.132223, 26.076217, 60.306331, 40.211871),
                 DrawnArc(60.306331, 40.211871, 50.31596, 63.704878, 83.606978, 63.991141, -33.292249),
                 DrawnArc(50.31596, 63.704878, 46.308115, 66.310831, 46.375194, 62.029073, 4.282284),
                 DrawnArc(46.308115, 66.310831, 42.960524, 64.195175, 41.434112, 70.316673, -6.308936),
                 DrawnArc(42.960524, 64.195175, 40.021872, 64.167831, 41.434112, 70.316673, -6.308936),
                 DrawnArc(40.021872, 64.167831, 36.687984, 66.16012, 41.434112, 70.316673, -6.308936),
                 DrawnLine(36.687984, 66.16012, 36.686417, 66.260107),
                 DrawnLine(36.686417, 66.260107, 15.72484, 65.931717),
                 DrawnLine(15.72484, 65.931717, 9.995888, 61.682481),
                 DrawnLine(9.995888, 61.682481, 10.001845, 61.674449),
                 DrawnLine(10.001845, 61.674449, 7.250734, 59.633916),
                 DrawnLine(7.250734, 59.633916, 5.734736, 56.012317),
                 DrawnLine(5.734736, 56.012317, 9.701263, 27.813904),
                 DrawnArc(9.701263, 27.813904, 15.835712, 18.548142, 22.525383, 29.64063, 12.95357),
                 DrawnLine(15.835712, 18.548142, 23.754107, 13.772708),
                 DrawnLine(23.754107, 13.772708, 29.211502, 10.481455),
                 DrawnArc(29.211502, 10.481455, 30.795817, 10.375445, 30.106508, 11.96551, 1.733047),
                 DrawnLine(30.795817, 10.375445, 51.123487, 19.187699),
                 DrawnLine(51.123487, 19.187699, 54.132223, 26.076217)},
     .reversed = true, .entry = "mid", .tool = 12, .option = "vector-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-198071/inside/short/tangent-leads
    // A pocket's left wall with a notch narrower than the Ø10 tool, a 0.14
    // chamfer at the tip below its mouth, entered beside the chamfer. The
    // notch was consumed; the lead's TO point was kept off the corner onto
    // the next side's path, past the chamfer's end, and the walk, begun on
    // the consumed notch wall, whose path the lead meets nowhere, stopped
    // with error 2016 before anything was cut.
    {.shape = "gen-198071",
     .contour = {DrawnArc(-85.819927, 7.367324, -65.872394, 11.717862, -81.304834, 34.571005, 27.575829),
                 DrawnLine(-65.872394, 11.717862, -65.753382, 11.641468),
                 DrawnLine(-65.753382, 11.641468, -46.350667, -77.321396),
                 DrawnLine(-46.350667, -77.321396, 46.519101, -57.066589),
                 DrawnLine(46.519101, -57.066589, 19.291334, 67.774709),
                 DrawnArc(19.291334, 67.774709, -73.578434, 47.519902, -31.279023, 76.608751, -51.33616),
                 DrawnLine(-73.578434, 47.519902, -67.319359, 18.821584),
                 DrawnLine(-67.319359, 18.821584, -90.197561, 13.831871),
                 DrawnLine(-90.197561, 13.831871, -89.27076, 9.582422),
                 DrawnLine(-89.27076, 9.582422, -85.819927, 7.367324)},
     .reversed = false, .entry = "short", .tool = 10, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer neck-narrow-outwards notch short-element"},
    // gen-190560/outside/short/normal-leads
    // A boss drawn backwards with a recess under its left part: a 10.0 side
    // up into it, a 6.2 top side and an R4 round too small for the Ø10 tool,
    // the round meeting an R22.7 hollow at an outside corner 10.08 from the
    // side. The tool passes that neck and comes up the side's path into its
    // corner with the top side; square out from the straight line between
    // the side's top and the round's corner it ran into the side's wall, so
    // the top side was named as a recess the tool cannot come into, and 0.2
    // of the side's wall and of the top side's that the tool reaches was
    // left uncut, named nowhere.
    {.shape = "gen-190560",
     .contour = {DrawnLine(-129.832005, 93.340694, -137.69547, 60.698612),
                 DrawnArc(-137.69547, 60.698612, -135.086376, 56.425157, -134.257922, 59.864156, 3.53738),
                 DrawnLine(-135.086376, 56.425157, -107.807011, 49.853564),
                 DrawnLine(-107.807011, 49.853564, -105.465011, 59.575448),
                 DrawnLine(-105.465011, 59.575448, -99.486561, 58.134614),
                 DrawnArc(-99.486561, 58.134614, -96.601176, 53.324074, -100.491489, 54.26125, -4.001604),
                 DrawnArc(-96.601176, 53.324074, -102.54046, 28.66949, -117.881871, 45.40791, -22.705365),
                 DrawnLine(-102.54046, 28.66949, -21.229319, 9.081654),
                 DrawnArc(-21.229319, 9.081654, -5.754339, 73.319907, -67.334353, 54.171432, 64.488466),
                 DrawnLine(-5.754339, 73.319907, -87.06548, 92.907742),
                 DrawnLine(-87.06548, 92.907742, -91.65463, 73.857701),
                 DrawnLine(-91.65463, 73.857701, -101.455641, 76.218762),
                 DrawnLine(-101.455641, 76.218762, -99.113641, 85.940647),
                 DrawnLine(-99.113641, 85.940647, -129.832005, 93.340694)},
     .reversed = true, .entry = "short", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent neck-wide-outwards"},
    // gen-204862/inside/mid/t12/plain
    // A pocket's R5.989 round, just smaller than the Ø12 tool, between two
    // sides it meets at outside corners of 18 and 42 degrees. The round was
    // consumed, and the first side's path was run on into the circle of the
    // round's far corner, past the place square over the near corner: 2.8
    // of the round's wall was left uncut in a program that looked finished
    // (every entry and option alike under this tool; at both depths where
    // there are two).
    {.shape = "gen-204862",
     .contour = {DrawnLine(58.848103, -105.447824, 68.524593, -102.640062),
                 DrawnLine(68.524593, -102.640062, 81.329327, -88.267458),
                 DrawnLine(81.329327, -88.267458, 86.444503, -80.478217),
                 DrawnArc(86.444503, -80.478217, 96.29762, -59.239229, 81.488314, -65.273953, 15.991668),
                 DrawnLine(96.29762, -59.239229, 81.551168, -41.854786),
                 DrawnLine(81.551168, -41.854786, 77.870115, -34.956788),
                 DrawnLine(77.870115, -34.956788, 76.01723, -28.437476),
                 DrawnLine(76.01723, -28.437476, 69.386901, -5.164712),
                 DrawnArc(69.386901, -5.164712, 53.296589, 4.445998, 52.434487, -15.271944, 19.736779),
                 DrawnArc(53.296589, 4.445998, 44.09378, 2.615847, 52.434487, -15.271944, 19.736779),
                 DrawnArc(44.09378, 2.615847, 33.053097, -11.543384, 52.434487, -15.271944, 19.736779),
                 DrawnArc(33.053097, -11.543384, 30.288322, -12.41883, 34.945716, -22.324004, 10.945492),
                 DrawnLine(30.288322, -12.41883, 16.665645, -18.824187),
                 DrawnArc(16.665645, -18.824187, 11.414043, -24.733822, 17.403245, -24.767892, 5.989298),
                 DrawnLine(11.414043, -24.733822, -2.622307, -40.343641),
                 DrawnLine(-2.622307, -40.343641, -5.409329, -43.208582),
                 DrawnArc(-5.409329, -43.208582, -25.530507, -62.330636, 7.609391, -77.054809, 36.263675),
                 DrawnArc(-25.530507, -62.330636, -25.860449, -66.812784, -18.726253, -65.084732, 7.340498),
                 DrawnArc(-25.860449, -66.812784, -24.423052, -69.713922, -18.726253, -65.084732, 7.340498),
                 DrawnArc(-24.423052, -69.713922, -21.516201, -71.874364, -18.726253, -65.084732, 7.340498),
                 DrawnLine(-21.516201, -71.874364, -12.31194, -93.756841),
                 DrawnLine(-12.31194, -93.756841, 9.728599, -107.754014),
                 DrawnLine(9.728599, -107.754014, 13.416456, -108.869029),
                 DrawnLine(13.416456, -108.869029, 27.505923, -109.170791),
                 DrawnLine(27.505923, -109.170791, 44.252271, -109.529456),
                 DrawnArc(44.252271, -109.529456, 45.218439, -109.402654, 44.321213, -106.310511, 3.219683),
                 DrawnLine(45.218439, -109.402654, 58.848103, -105.447824)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent split-arc starts-mid-element"},
    // gen-200195/forwards/arc-leads
    // An open contour whose first element, a 0.096 arc of R3.9, is hollow
    // on the tool's side before an R14.3 hollow: a radius of 5 turns it
    // inside out, and the walk begins on the hollow's path, entered there
    // by the lead arc 44 degrees before the hollow's start. Brought to the
    // foot by the lead arc, the tool never reached towards the drawn start,
    // and the first arc's whole wall was left uncut in a program that
    // looked finished.
    {.shape = "gen-200195",
     .contour = {DrawnArc(27.440111, -84.048487, 27.528674, -84.010405, 25.941704, -80.441837, 3.905528),
                 DrawnArc(27.528674, -84.010405, 48.003201, -74.905223, 34.126715, -71.274412, 14.343628),
                 DrawnLine(48.003201, -74.905223, 18.843505, -26.133194),
                 DrawnLine(18.843505, -26.133194, 18.852088, -26.128062)},
     .reversed = false, .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side collinear-split fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-187875/backwards/joint0
    // An open contour walked backwards, beginning with an R4.58 and an
    // R2.94 hollow the Ø10 tool cannot enter before an R8.03 round turning
    // the other way. The lead aimed at the first hollow's centre was joined
    // across the two to the round's path, and the lead's sense, the hollow's
    // turn, picked the far crossing, across the round's circle: the tool
    // came down there and ran round the wrong side of the wall at depth
    // before the guard stopped the run with error 2069.
    {.shape = "gen-187875",
     .contour = {DrawnLine(-93.135555, 35.851431, -93.107621, 35.80224),
                 DrawnLine(-93.107621, 35.80224, -95.669662, 26.506509),
                 DrawnArc(-95.669662, 26.506509, -95.904401, 25.739299, -109.492182, 30.3162, -14.337914),
                 DrawnLine(-95.904401, 25.739299, -103.803063, 2.289961),
                 DrawnArc(-103.803063, 2.289961, -103.791642, -2.868499, -96.195877, -0.272439, 8.027153),
                 DrawnArc(-103.791642, -2.868499, -102.221001, -7.464011, -104.580879, -5.704403, -2.943679),
                 DrawnArc(-102.221001, -7.464011, -102.184922, -7.574108, -106.552151, -8.944299, -4.57713)},
     .reversed = true, .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element step"},
    // gen-187875/backwards/t12/arc-leads
    // The same contour with arc leads and a Ø12 tool. No lead arc fits, and
    // the tool comes down at the lead's foot, moved round the round's path
    // clear of the consumed hollows' walls; the reach towards the drawn
    // start ran only from a cut-in point the tool had not come down at, and
    // 0.08 of the first hollow's wall at that start was left uncut in a
    // program that looked finished.
    {.shape = "gen-187875",
     .contour = {DrawnLine(-93.135555, 35.851431, -93.107621, 35.80224),
                 DrawnLine(-93.107621, 35.80224, -95.669662, 26.506509),
                 DrawnArc(-95.669662, 26.506509, -95.904401, 25.739299, -109.492182, 30.3162, -14.337914),
                 DrawnLine(-95.904401, 25.739299, -103.803063, 2.289961),
                 DrawnArc(-103.803063, 2.289961, -103.791642, -2.868499, -96.195877, -0.272439, 8.027153),
                 DrawnArc(-103.791642, -2.868499, -102.221001, -7.464011, -104.580879, -5.704403, -2.943679),
                 DrawnArc(-102.221001, -7.464011, -102.184922, -7.574108, -106.552151, -8.944299, -4.57713)},
     .reversed = true, .tool = 12, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element step"},
    // gen-201421/inside/short/joint0
    // A pocket entered beside a 0.56 side that runs on from the side
    // before it into a spike, an R5.39 hollow turning back from its tip,
    // under a radius of 5. The TO point stands in the hollow over no side
    // it is beside; the lead square to the 0.56 side met its line 5.6 past
    // the spike, clear of the walls, but the way back from there onto the
    // side runs through the part: error 2007, most of the wall uncut.
    {.shape = "gen-201421",
     .contour = {DrawnLine(24.892036, 4.450309, 25.394452, 4.691697),
                 DrawnArc(25.394452, 4.691697, 28.810449, -3.354573, 30.001579, 1.89937, 5.387273),
                 DrawnArc(28.810449, -3.354573, 29.302501, -3.442352, 30.001579, 1.89937, 5.387273),
                 DrawnArc(29.302501, -3.442352, 72.896113, 1.940315, 36.216485, 119.783273, 123.419439),
                 DrawnLine(72.896113, 1.940315, 85.423904, 28.460164),
                 DrawnLine(85.423904, 28.460164, 92.117453, 42.629616),
                 DrawnLine(92.117453, 42.629616, 99.46245, 83.93904),
                 DrawnArc(99.46245, 83.93904, 99.262871, 85.499751, 96.867863, 84.400369, 2.635281),
                 DrawnArc(99.262871, 85.499751, 97.086071, 87.0266, 96.867863, 84.400369, 2.635281),
                 DrawnLine(97.086071, 87.0266, 47.906448, 91.112829),
                 DrawnArc(47.906448, 91.112829, 47.092858, 90.968757, 47.77246, 89.50022, 1.618165),
                 DrawnArc(47.092858, 90.968757, 15.385388, 76.295329, 23.601649, 100.135683, -25.216452),
                 DrawnLine(15.385388, 76.295329, -11.932497, 63.626204),
                 DrawnLine(-11.932497, 63.626204, -12.197878, 62.750781),
                 DrawnLine(-12.197878, 62.750781, 12.542025, 22.205709),
                 DrawnLine(12.542025, 22.205709, 21.095976, 4.401871),
                 DrawnArc(21.095976, 4.401871, 23.231181, 3.652342, 22.538278, 5.094522, 1.6),
                 DrawnLine(23.231181, 3.652342, 24.892036, 4.450309)},
     .reversed = false, .entry = "short", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-200158/backwards/t12/plain
    // An open contour walked backwards ending in a 2.4 side and an R1.6 hook
    // after a sharp outside corner, under a radius of 6: the offset consumes
    // both. The lead out, aimed at the hook's centre, meets the corner's
    // round twice; the walk took the far crossing, 210 degrees round, and
    // the round ran 0.006 into the hook's end, error 2069.
    {.shape = "gen-200158",
     .contour = {DrawnArc(-34.949168, -4.417417, -34.067625, -6.479825, -35.557757, -5.897153, -1.6),
                 DrawnLine(-34.067625, -6.479825, -34.941633, -8.715023),
                 DrawnArc(-34.941633, -8.715023, -15.049096, -16.120224, -28.824212, -22.703027, -15.26719),
                 DrawnArc(-15.049096, -16.120224, -14.840935, -16.574807, -28.824212, -22.703027, -15.26719),
                 DrawnLine(-14.840935, -16.574807, 14.758819, 46.857559),
                 DrawnLine(14.758819, 46.857559, -26.03632, 73.273901)},
     .reversed = true, .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool near-tangent open short-element split-arc step"},
    // gen-220803/inside/near-corner/t16/there-and-back
    // A pocket's R10.3 arc of 161 degrees after the R22.5 arc drawn before
    // it, their paths apart at the joint, entered near that joint and cut
    // there and back: the way back went round the corner of the two arcs'
    // circles at the R10.3 arc's other end and stopped 0.03 into its wall
    // (error 2069).
    {.shape = "gen-220803",
     .contour = {DrawnArc(15.230815, 74.978876, -3.416932, 66.748002, 6.588492, 69.31933, 10.330548),
                 DrawnLine(-3.416932, 66.748002, -19.898737, 48.6816),
                 DrawnArc(-19.898737, 48.6816, 0.85306, 16.967267, -5.543442, 35.428292, 19.537776),
                 DrawnArc(0.85306, 16.967267, 14.40357, 13.578588, 8.566713, 19.025357, 7.983494),
                 DrawnArc(14.40357, 13.578588, 35.275573, 26.430207, 21.173862, 25.957787, 14.109622),
                 DrawnArc(35.275573, 26.430207, 32.834393, 63.566532, 30.348375, 44.754713, 18.975374),
                 DrawnArc(32.834393, 63.566532, 15.230815, 74.978876, 13.201771, 52.566108, 22.504426)},
     .reversed = false, .entry = "near-corner", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "arcs"},
    // gen-208606/inside/corner/t16/there-and-back
    // A pocket's R1.66 corner drawn as three arcs, consumed under a radius
    // of 8, entered at the corner and cut there and back: the first pass's
    // lead met the R40.7 arc's path 0.0025 inside the round the first pass
    // closed by, and the way back, begun there, ran that path round its
    // whole circle to the round; refused, it stopped with error 2009.
    {.shape = "gen-208606",
     .contour = {DrawnArc(-65.361095, 20.072792, -65.096988, 19.40292, -63.725466, 20.330665, 1.655833),
                 DrawnArc(-65.096988, 19.40292, -39.745618, -18.075015, -24.35156, 19.651296, 40.746184),
                 DrawnArc(-39.745618, -18.075015, -34.145271, -18.952205, -36.536766, -15.904437, 3.874034),
                 DrawnArc(-34.145271, -18.952205, -30.56075, -17.982964, -35.54907, -6.647663, 12.384361),
                 DrawnArc(-30.56075, -17.982964, -26.936323, -15.546707, -35.54907, -6.647663, 12.384361),
                 DrawnArc(-26.936323, -15.546707, -23.931524, -10.937771, -35.54907, -6.647663, 12.384361),
                 DrawnLine(-23.931524, -10.937771, 0.688235, 8.377961),
                 DrawnArc(0.688235, 8.377961, -24.127052, 47.910966, 53.673838, 69.192497, -80.659048),
                 DrawnArc(-24.127052, 47.910966, -64.62465, 21.721079, -38.481943, 25.702233, 26.444105),
                 DrawnArc(-64.62465, 21.721079, -65.082606, 21.279324, -63.725466, 20.330665, 1.655833),
                 DrawnArc(-65.082606, 21.279324, -65.361095, 20.072792, -63.725466, 20.330665, 1.655833)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet-below-tool near-tangent split-arc"},
    // gen-223049/inside/short/t12/there-and-back
    // A pocket's R2.8 round drawn as three arcs, entered at a short element
    // and cut there and back with a radius of 6 over the copy the two-axis
    // check rebuilt: the way back was set to end on the job's own element
    // of the round, outside that copy, and ran 0.015 into the wall of the
    // side before the round (error 2069).
    {.shape = "gen-223049",
     .contour = {DrawnArc(21.802957, 14.329699, 22.449223, 15.440191, 24.502217, 13.502124, -2.823276),
                 DrawnArc(22.449223, 15.440191, 24.035969, 16.286635, 24.502217, 13.502124, -2.823276),
                 DrawnLine(24.035969, 16.286635, 28.202872, 16.984356),
                 DrawnLine(28.202872, 16.984356, 28.211084, 16.99587),
                 DrawnLine(28.211084, 16.99587, 24.964863, 36.382839),
                 DrawnLine(24.964863, 36.382839, 18.003586, 35.217219),
                 DrawnArc(18.003586, 35.217219, 14.411513, 56.669677, 3.612205, 43.83444, 16.774038),
                 DrawnLine(14.411513, 56.669677, -52.710989, 45.430455),
                 DrawnArc(-52.710989, 45.430455, -35.367084, -58.150227, 1.833668, 1.321197, 70.148031),
                 DrawnLine(-35.367084, -58.150227, 31.755418, -46.911004),
                 DrawnLine(31.755418, -46.911004, 21.717707, 13.035876),
                 DrawnArc(21.717707, 13.035876, 21.802957, 14.329699, 24.502217, 13.502124, -2.823276)},
     .reversed = false, .entry = "short", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool neck-wide-outwards notch short-element split-arc"},
    // gen-190703/backwards/overrun
    // An open contour walked backwards and run on past its end; once stopped
    // with error 2016 (no join), 131 of wall uncut. Kept now that it is cut whole.
    {.shape = "gen-190703",
     .contour = {DrawnArc(-44.391897, -16.672504, -27.036205, -33.779452, -48.603731, -38.303082, -22.03682),
                 DrawnArc(-27.036205, -33.779452, 31.128526, -0.253688, 25.194038, -57.176431, -57.231258),
                 DrawnLine(31.128526, -0.253688, 34.493773, 5.742567),
                 DrawnLine(34.493773, 5.742567, 33.837002, 31.929481),
                 DrawnLine(33.837002, 31.929481, 31.437757, 31.869308),
                 DrawnArc(31.437757, 31.869308, 29.798144, 33.42869, 31.397641, 33.468805, -1.6)},
     .reversed = true, .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent open short-element starts-mid-element step"},
    // gen-198648/inside/corner/arc-leads
    // A pocket with a bulb drawn as three arcs, entered at a corner by lead
    // arcs; once stopped with error 2069, 138 of wall uncut. Kept now that it
    // is cut whole.
    {.shape = "gen-198648",
     .contour = {DrawnArc(30.024849, 108.588848, 32.47262, 107.737764, 35.024849, 119.02364, 11.570864),
                 DrawnArc(32.47262, 107.737764, 35.734398, 107.474553, 35.024849, 119.02364, 11.570864),
                 DrawnArc(35.734398, 107.474553, 40.024849, 108.588848, 35.024849, 119.02364, 11.570864),
                 DrawnLine(40.024849, 108.588848, 40.024849, 83.723898),
                 DrawnLine(40.024849, 83.723898, 14.329831, 83.723898),
                 DrawnArc(14.329831, 83.723898, 14.329831, -4.616543, 60.966352, 39.553678, 64.233741),
                 DrawnLine(14.329831, -4.616543, 66.735694, -4.616543),
                 DrawnArc(66.735694, -4.616543, 74.520777, 3.16854, 66.735694, 3.16854, 7.785082),
                 DrawnLine(74.520777, 3.16854, 74.520777, 83.723898),
                 DrawnLine(74.520777, 83.723898, 54.645631, 83.723898),
                 DrawnLine(54.645631, 83.723898, 54.645631, 108.588848),
                 DrawnLine(54.645631, 108.588848, 64.645631, 108.588848),
                 DrawnLine(64.645631, 108.588848, 64.645631, 139.79627),
                 DrawnLine(64.645631, 139.79627, 30.024849, 139.79627),
                 DrawnLine(30.024849, 139.79627, 30.024849, 108.588848)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side fillet neck-wide-outwards split-arc"},
    // gen-223655/inside/short/t12/joint0
    // A pocket cut in two depths; once stopped with error 2007 before the
    // tool came down, 91 of wall uncut at each depth. Kept now that it is cut
    // whole.
    {.shape = "gen-223655",
     .contour = {DrawnLine(-42.857266, 1.668061, -38.504534, -1.096418),
                 DrawnLine(-38.504534, -1.096418, -25.922845, 18.713722),
                 DrawnLine(-25.922845, 18.713722, -24.542582, 19.021737),
                 DrawnLine(-24.542582, 19.021737, 22.571365, -10.900969),
                 DrawnLine(22.571365, -10.900969, 53.921058, 38.459801),
                 DrawnLine(53.921058, 38.459801, 52.688998, 43.980854),
                 DrawnLine(52.688998, 43.980854, -31.675909, 97.562149),
                 DrawnLine(-31.675909, 97.562149, -65.170099, 44.824823),
                 DrawnLine(-65.170099, 44.824823, -32.641276, 24.165327),
                 DrawnLine(-32.641276, 24.165327, -43.916102, 6.41287),
                 DrawnArc(-43.916102, 6.41287, -42.857266, 1.668061, -41.01428, 4.569883, 3.437611)},
     .reversed = false, .entry = "short", .tool = 12, .option = "joint0",
     .mustRefuse = false, .features = "chamfer fillet-below-tool neck-narrow-outwards notch short-element"},
    // gen-218136/outside/mid/overrun
    // A boss run on past its end; once stopped with error 2013 (no corner
    // fit), 15.7 of wall uncut. Kept now that it is cut whole.
    {.shape = "gen-218136",
     .contour = {DrawnArc(-23.267864, -65.478191, -33.266345, -65.652447, -28.218164, -68.373447, 5.734804),
                 DrawnLine(-33.266345, -65.652447, -33.467932, -54.085754),
                 DrawnArc(-33.467932, -54.085754, -23.839803, -53.917952, -28.749541, -48.512291, 7.302513),
                 DrawnArc(-23.839803, -53.917952, -17.532917, -47.387332, -23.95167, -47.499199, 6.419728),
                 DrawnLine(-17.532917, -47.387332, -18.694618, 19.268889),
                 DrawnArc(-18.694618, 19.268889, -30.941944, 31.106455, -30.741978, 19.058924, 12.04919),
                 DrawnArc(-30.941944, 31.106455, -30.951942, 31.106285, -30.741978, 19.058924, 12.04919),
                 DrawnLine(-30.951942, 31.106285, -91.602243, 30.049257),
                 DrawnLine(-91.602243, 30.049257, -90.17883, -51.623575),
                 DrawnArc(-90.17883, -51.623575, -86.669209, -55.012958, -86.729328, -51.563456, 3.450026),
                 DrawnLine(-86.669209, -55.012958, -53.113102, -54.428134),
                 DrawnLine(-53.113102, -54.428134, -52.911515, -65.994827),
                 DrawnLine(-52.911515, -65.994827, -58.910604, -66.099381),
                 DrawnLine(-58.910604, -66.099381, -62.840295, -70.168476),
                 DrawnLine(-62.840295, -70.168476, -62.45045, -92.537022),
                 DrawnLine(-62.45045, -92.537022, -22.808317, -91.846129),
                 DrawnLine(-22.808317, -91.846129, -23.267864, -65.478191)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool neck-wide-outwards short-element split-arc"},
    // gen-210865/inside/short/t12/joint1
    // A pocket cut in two depths; once stopped with error 2007 before the
    // tool came down, 212 of wall uncut at each depth. Kept now that it is cut
    // whole.
    {.shape = "gen-210865",
     .contour = {DrawnArc(-76.622547, -68.886788, -63.702789, -82.262705, -40.953528, -47.361724, 41.660621),
                 DrawnArc(-63.702789, -82.262705, -60.753185, -88.254929, -55.387918, -81.891871, 8.323136),
                 DrawnArc(-60.753185, -88.254929, -51.346235, -89.167818, -55.387918, -81.891871, 8.323136),
                 DrawnArc(-51.346235, -89.167818, -47.246033, -83.619387, -55.387918, -81.891871, 8.323136),
                 DrawnArc(-47.246033, -83.619387, -24.945488, -67.472988, -37.677992, -73.360895, 14.027975),
                 DrawnLine(-24.945488, -67.472988, -40.77633, -28.145703),
                 DrawnArc(-40.77633, -28.145703, -53.274131, -18.85502, -50.867609, -28.669119, 10.104844),
                 DrawnArc(-53.274131, -18.85502, -60.420081, -25.373948, -50.867609, -28.669119, 10.104844),
                 DrawnArc(-60.420081, -25.373948, -82.488471, -50.595277, -64.420534, -44.139061, 19.186794),
                 DrawnArc(-82.488471, -50.595277, -76.622547, -68.886788, -40.953528, -47.361724, 41.660621)},
     .reversed = false, .entry = "short", .tool = 12, .option = "joint1",
     .mustRefuse = false, .features = "arcs split-arc starts-mid-element"},
    // gen-228449/inside/corner/t6/plain
    // A pocket entered at a corner; once stopped with error 2007 before the
    // tool came down, 52 of wall uncut. Kept now that it is cut whole.
    {.shape = "gen-228449",
     .contour = {DrawnArc(-5.275921, 13.853961, -13.363943, 15.826551, -10.419766, 10.330712, 6.234776),
                 DrawnLine(-13.363943, 15.826551, -12.795274, 18.158207),
                 DrawnArc(-12.795274, 18.158207, -13.970599, 20.091756, -14.349711, 18.537319, 1.6),
                 DrawnLine(-13.970599, 20.091756, -28.254523, 23.575468),
                 DrawnLine(-28.254523, 23.575468, -53.843374, 3.30107),
                 DrawnLine(-53.843374, 3.30107, -55.75542, 0.088925),
                 DrawnLine(-55.75542, 0.088925, -59.348752, -20.463617),
                 DrawnArc(-59.348752, -20.463617, -58.60758, -22.474435, -57.247273, -20.831032, 2.133356),
                 DrawnLine(-58.60758, -22.474435, -39.914351, -37.947543),
                 DrawnLine(-39.914351, -37.947543, -32.568624, -44.102564),
                 DrawnLine(-32.568624, -44.102564, -4.705419, -34.569635),
                 DrawnArc(-4.705419, -34.569635, 3.28216, -16.259624, -6.002924, -23.10635, 11.536482),
                 DrawnLine(3.28216, -16.259624, 3.294612, -16.071831),
                 DrawnLine(3.294612, -16.071831, -5.275921, 13.853961)},
     .reversed = false, .entry = "corner", .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent short-element step"},
    // gen-191757/outside/mid/t8/arc-leads
    // A boss entered half-way along a 0.01 piece of an R79.9 arc drawn in
    // two, under a radius of 4. The last arc's path meets the circle 0.055
    // past the lead's foot, on the longer piece's path the first cut went
    // round: the closing piece was stepped from there round its whole R83.9
    // path into the wall, error 2069.
    {.shape = "gen-191757",
     .contour = {DrawnArc(-24.993993, -47.192168, 19.028263, -72.22988, 7.38115, -41.488619, 32.873703),
                 DrawnArc(19.028263, -72.22988, 57.250174, -74.069116, 38.375677, -68.235559, 19.75543),
                 DrawnArc(57.250174, -74.069116, 97.607207, -35.152454, 67.901122, -44.730585, 31.21205),
                 DrawnArc(97.607207, -35.152454, 69.81924, 19.006123, 39.593203, -30.710497, 58.183809),
                 DrawnArc(69.81924, 19.006123, 64.694885, 32.742787, 37.041525, 14.602783, 33.072164),
                 DrawnArc(64.694885, 32.742787, 41.929767, 47.311698, 37.041525, 14.602783, 33.072164),
                 DrawnArc(41.929767, 47.311698, 27.054613, 46.131018, 37.041525, 14.602783, 33.072164),
                 DrawnArc(27.054613, 46.131018, -11.240099, 13.114826, 48.340796, -17.274998, 66.883664),
                 DrawnArc(-11.240099, 13.114826, -24.995717, -47.182318, 53.686647, -33.414556, 79.877817),
                 DrawnArc(-24.995717, -47.182318, -24.993993, -47.192168, 53.686647, -33.414556, 79.877817)},
     .reversed = true, .entry = "mid", .tool = 8, .option = "arc-leads",
     .mustRefuse = false, .features = "arcs short-element split-arc"},
    // gen-145822/inside/corner/joint0
    // A circle drawn as a 0.1 piece and the rest, entered at their joint
    // (as gen-000067 of the generated set): the walk ends on the rest where
    // it began, with the tool standing just behind the foot. Taken for a
    // closing piece the tool had passed, the rest was ended where the tool
    // stood and its whole 281 of wall was left uncut in a program that
    // looked finished.
    {.shape = "gen-145822",
     .contour = {DrawnArc(-97.589561, 30.31603, -97.632093, 30.225525, -56.954838, 11.164848, 44.921582),
                 DrawnArc(-97.632093, 30.225525, -97.589561, 30.31603, -56.954838, 11.164848, 44.921582)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "circle short-element split-arc"},
    // gen-178075/backwards/arc-leads
    // An open contour of two sides of 0.006 meeting at 135 degrees, cut on
    // the inside of that corner with a Ø10 tool: wherever the tool touches
    // one side it stands 0.004 inside the other's wall, and no place along
    // either is reachable. The run names the contour as not cut and marks
    // the program incomplete.
    {.shape = "gen-178075",
     .contour = {DrawnLine(-37.215538, -46.807075, -37.212099, -46.811566),
                 DrawnLine(-37.212099, -46.811566, -37.212888, -46.817514)},
     .reversed = true, .tool = 10, .option = "arc-leads",
     .mustRefuse = true, .features = "arc-side chamfer fillet open short-element split-arc step"},
    // gen-238828/inside/short/t16/tangent-leads
    // A pocket's R7.99 round between two outside corners, consumed under a
    // radius of 8. The paths of the sides either side of it cross past the
    // first side's end; the tool went round that end alone onto the next
    // side's path 0.49 before its start and left 2.1 of the round's wall
    // uncut, 0.014 beyond its reach, in a program that looked finished.
    {.shape = "gen-238828",
     .contour = {DrawnLine(-5.481041, -38.063555, -0.332198, -52.038043),
                 DrawnArc(-0.332198, -52.038043, 2.444156, -59.555881, 7.543523, -53.401098, 7.992803),
                 DrawnLine(2.444156, -59.555881, 6.125917, -62.997816),
                 DrawnLine(6.125917, -62.997816, 13.211413, -65.084926),
                 DrawnArc(13.211413, -65.084926, 37.682075, -57.526727, 19.728975, -42.793797, 23.224406),
                 DrawnArc(37.682075, -57.526727, 41.940602, -55.122543, 34.290179, -46.545017, 11.493603),
                 DrawnLine(41.940602, -55.122543, 47.771927, -49.921496),
                 DrawnArc(47.771927, -49.921496, 48.956482, -43.275072, 2.245447, -38.378795, 46.96695),
                 DrawnArc(48.956482, -43.275072, 49.189705, -36.919006, 2.245447, -38.378795, 46.96695),
                 DrawnArc(49.189705, -36.919006, 48.449857, -29.949868, 2.245447, -38.378795, 46.96695),
                 DrawnArc(48.449857, -29.949868, 45.367797, -18.91093, 82.749867, -14.423616, -37.650434),
                 DrawnArc(45.367797, -18.91093, 36.660911, -10.505095, 33.852996, -22.125851, 11.955181),
                 DrawnArc(36.660911, -10.505095, 26.430782, -8.033197, 30.595494, -13.202249, 6.638066),
                 DrawnArc(26.430782, -8.033197, 3.908667, -14.638115, 26.387229, -49.586229, 41.553055),
                 DrawnLine(3.908667, -14.638115, 2.242918, -15.627578),
                 DrawnLine(2.242918, -15.627578, -3.249017, -21.134201),
                 DrawnArc(-3.249017, -21.134201, -4.764226, -23.033324, 4.54106, -28.9035, 11.00215),
                 DrawnArc(-4.764226, -23.033324, -6.353201, -27.36649, 4.54106, -28.9035, 11.00215),
                 DrawnArc(-6.353201, -27.36649, -6.389185, -30.159311, 4.54106, -28.9035, 11.00215),
                 DrawnLine(-6.389185, -30.159311, -5.481041, -38.063555)},
     .reversed = false, .entry = "short", .tool = 16, .option = "tangent-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet near-tangent short-element split-arc"},
    // gen-236487/inside/short/overrun
    // A pocket entered beside a 0.57 side between a 0.6 step and the first,
    // R13.3 arc; the lead through the arc's centre met its path 23 degrees
    // before its start, and the tool went round from there 0.09 into the
    // step's outer corner and stopped with error 2069.
    {.shape = "gen-236487",
     .contour = {DrawnArc(-64.979131, -3.649608, -66.184839, -24.442888, -57.348428, -14.523675, 13.284312),
                 DrawnArc(-66.184839, -24.442888, -64.56529, -30.912192, -54.972801, -25.0734, 11.229753),
                 DrawnLine(-64.56529, -30.912192, -54.677706, -47.1564),
                 DrawnLine(-54.677706, -47.1564, -40.786672, -51.042688),
                 DrawnLine(-40.786672, -51.042688, -21.629158, -56.400559),
                 DrawnArc(-21.629158, -56.400559, -20.163013, -56.683074, -18.725378, -45.276658, 11.496656),
                 DrawnLine(-20.163013, -56.683074, 9.018178, -60.360996),
                 DrawnLine(9.018178, -60.360996, 15.79063, -37.16868),
                 DrawnLine(15.79063, -37.16868, 31.900423, -5.441656),
                 DrawnLine(31.900423, -5.441656, 13.501872, 12.077318),
                 DrawnLine(13.501872, 12.077318, -1.405539, 30.025856),
                 DrawnLine(-1.405539, 30.025856, -7.728579, 34.447243),
                 DrawnLine(-7.728579, 34.447243, -26.982903, 41.317846),
                 DrawnArc(-26.982903, 41.317846, -30.225671, 40.518058, -28.00018, 38.46858, 3.025421),
                 DrawnLine(-30.225671, 40.518058, -43.55117, 26.048144),
                 DrawnLine(-43.55117, 26.048144, -49.926809, 19.124956),
                 DrawnLine(-49.926809, 19.124956, -57.004245, 15.377055),
                 DrawnLine(-57.004245, 15.377055, -63.060085, 12.170774),
                 DrawnLine(-63.060085, 12.170774, -63.957652, -3.308168),
                 DrawnLine(-63.957652, -3.308168, -64.556646, -3.273434),
                 DrawnLine(-64.556646, -3.273434, -64.979131, -3.649608)},
     .reversed = false, .entry = "short", .tool = 10, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element step"},
    // gen-181941/inside/short/t16/there-and-back
    // The pocket of gen-181941 under a Ø16 tool, cut there and back: its
    // bulb lies behind a slot 15.8 wide, named and left by the first pass.
    // The way back's marking was not told where the tool came down and kept
    // the slot's near side; the way back joined the R5.0 arc below the slot
    // to it and ran round the arc's R13.0 path 0.036 into the slot's far
    // side's wall, error 2069.
    {.shape = "gen-181941",
     .contour = {DrawnArc(64.650761, 40.678246, 68.775803, 43.09208, 63.775803, 46.90507, 6.287996),
                 DrawnLine(68.775803, 43.09208, 68.775803, 35.567107),
                 DrawnArc(68.775803, 35.567107, 63.769154, 30.550469, 63.759154, 35.567107, -5.016649),
                 DrawnArc(63.769154, 30.550469, 63.759154, 30.550459, 63.759154, 35.567107, -5.016649),
                 DrawnLine(63.759154, 30.550459, 30.207135, 30.550459),
                 DrawnLine(30.207135, 30.550459, 30.207135, -35.726453),
                 DrawnArc(30.207135, -35.726453, 107.975007, -35.726453, 69.091071, -58.174211, -44.898355),
                 DrawnLine(107.975007, -35.726453, 107.973582, 21.032507),
                 DrawnArc(107.973582, 21.032507, 98.620317, 30.550459, 98.620317, 21.195769, 9.354689),
                 DrawnLine(98.620317, 30.550459, 84.588283, 30.550459),
                 DrawnLine(84.588283, 30.550459, 84.588283, 43.09208),
                 DrawnLine(84.588283, 43.09208, 90.588283, 43.09208),
                 DrawnArc(90.588283, 43.09208, 94.588283, 47.09208, 90.588283, 47.09208, 4),
                 DrawnLine(94.588283, 47.09208, 94.588283, 60.246958),
                 DrawnArc(94.588283, 60.246958, 94.131151, 62.576865, 88.422193, 60.246958, 6.16609),
                 DrawnArc(94.131151, 62.576865, 92.1475, 65.160485, 88.422193, 60.246958, 6.16609),
                 DrawnArc(92.1475, 65.160485, 88.422193, 66.413048, 88.422193, 60.246958, 6.16609),
                 DrawnLine(88.422193, 66.413048, 58.775803, 66.413048),
                 DrawnLine(58.775803, 66.413048, 58.775803, 43.09208),
                 DrawnArc(58.775803, 43.09208, 64.650761, 40.678246, 63.775803, 46.90507, 6.287996)},
     .reversed = false, .entry = "short", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool near-tangent neck-wide-outwards short-element split-arc"},
    // gen-193533/outside/corner/t16/there-and-back
    // The boss of gen-193533 cut there and back: the way back, walking
    // backwards, came along the side onto the R22.2 path of the round's 0.01
    // piece past its joint with the longer piece, and the piece was stepped
    // round its whole path into the wall, error 2069 (0.004 into the 13th
    // element).
    {.shape = "gen-193533",
     .contour = {DrawnArc(78.678158, 11.065674, 84.415043, 17.718666, 77.303851, 18.050699, 7.118939),
                 DrawnLine(84.415043, 17.718666, 85.221477, 34.990136),
                 DrawnLine(85.221477, 34.990136, 84.008122, 38.502126),
                 DrawnLine(84.008122, 38.502126, 61.869679, 64.156753),
                 DrawnArc(61.869679, 64.156753, 60.73302, 65.368156, 46.755612, 51.114197, 19.963549),
                 DrawnArc(60.73302, 65.368156, 59.370495, 66.587013, 46.755612, 51.114197, 19.963549),
                 DrawnArc(59.370495, 66.587013, 57.87854, 67.692006, 46.755612, 51.114197, 19.963549),
                 DrawnLine(57.87854, 67.692006, 51.244512, 72.143126),
                 DrawnLine(51.244512, 72.143126, 47.577156, 74.762002),
                 DrawnLine(47.577156, 74.762002, 13.132782, 100.908482),
                 DrawnLine(13.132782, 100.908482, -4.469163, 79.57517),
                 DrawnArc(-4.469163, 79.57517, -4.475538, 79.567466, 6.481271, 70.507871, 14.21717),
                 DrawnArc(-4.475538, 79.567466, -6.394039, 76.537325, 6.481271, 70.507871, 14.21717),
                 DrawnLine(-6.394039, 76.537325, -17.718022, 52.356067),
                 DrawnArc(-17.718022, 52.356067, -18.661821, 45.833915, -7.429165, 47.537838, 11.361158),
                 DrawnLine(-18.661821, 45.833915, -16.339457, 30.524343),
                 DrawnLine(-16.339457, 30.524343, 3.093613, 7.859425),
                 DrawnArc(3.093613, 7.859425, 5.406138, 2.112923, 30.59564, 15.588315, 28.567416),
                 DrawnArc(5.406138, 2.112923, 14.00652, -7.668905, 30.59564, 15.588315, 28.567416),
                 DrawnArc(14.00652, -7.668905, 19.886823, -10.895991, 30.59564, 15.588315, 28.567416),
                 DrawnArc(19.886823, -10.895991, 19.85518, -11.460296, 19.588356, -11.162295, -0.4),
                 DrawnLine(19.85518, -11.460296, 19.408178, -11.860532),
                 DrawnLine(19.408178, -11.860532, 26.99706, -20.336138),
                 DrawnLine(26.99706, -20.336138, 47.516374, 4.349808),
                 DrawnLine(47.516374, 4.349808, 70.760593, 9.362735),
                 DrawnLine(70.760593, 9.362735, 78.678158, 11.065674)},
     .reversed = true, .entry = "corner", .tool = 16, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-247035/outside/near-corner/plain
    // A boss whose side holds an R4.98 scallop, 4.99 wide and 0.67 deep,
    // between two outside corners of 30 degrees, the side running on into
    // an R12.7 arc tangent to it at the scallop's far end; under the Ø10
    // tool the scallop is turned inside out. The way round its first end came
    // onto the arc's path 10.7 degrees short of the arc's start and left 2.4
    // of the scallop's wall uncut (0.49 deep), while the program named only
    // the 0.06 steps at the boss's top as not cut.
    {.shape = "gen-247035",
     .contour = {DrawnLine(-49.936315, -52.74003, -33.254124, -57.576654),
                 DrawnLine(-33.254124, -57.576654, -8.710981, -64.672884),
                 DrawnLine(-8.710981, -64.672884, 9.901121, -56.659312),
                 DrawnLine(9.901121, -56.659312, 38.901288, -62.495947),
                 DrawnLine(38.901288, -62.495947, 54.24401, -32.517614),
                 DrawnLine(54.24401, -32.517614, 60.496575, 7.066067),
                 DrawnLine(60.496575, 7.066067, 53.278297, 15.345872),
                 DrawnLine(53.278297, 15.345872, 36.426341, 34.651786),
                 DrawnLine(36.426341, 34.651786, 16.789438, 33.539875),
                 DrawnLine(16.789438, 33.539875, 16.79283, 33.479971),
                 DrawnLine(16.79283, 33.479971, 16.755155, 33.437774),
                 DrawnLine(16.755155, 33.437774, 0.174912, 32.498943),
                 DrawnLine(0.174912, 32.498943, -18.187672, 29.09536),
                 DrawnArc(-18.187672, 29.09536, -26.459823, 22.70525, -26.674475, 31.532427, -8.829786),
                 DrawnLine(-26.459823, 22.70525, -41.227624, 11.282422),
                 DrawnArc(-41.227624, 11.282422, -46.088736, 4.127532, -32.703643, 0.262344, 13.931992),
                 DrawnLine(-46.088736, 4.127532, -54.663655, -25.567294),
                 DrawnArc(-54.663655, -25.567294, -54.823534, -32.000838, -42.467564, -29.089136, 12.694408),
                 DrawnArc(-54.823534, -32.000838, -53.679075, -36.857417, -58.450062, -35.41857, -4.983232),
                 DrawnLine(-53.679075, -36.857417, -49.936315, -52.74003)},
     .reversed = true, .entry = "near-corner", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element step"},
    // gen-258385/inside/short/t6/z-repeat
    // A pocket entered on its R7.07 arc by a lead through the arc's centre
    // from a TO point 0.93 across it, under a radius of 3: measured at the
    // TO point, the cut took the entry for past the arc's end, and the
    // closing cut stopped at the arc's start; 3.7 of its wall before the
    // entry stayed uncut in a program that looked finished.
    {.shape = "gen-258385",
     .contour = {DrawnLine(45.761268, 10.634762, 63.577619, -9.376744),
                 DrawnLine(63.577619, -9.376744, 90.475896, 6.332124),
                 DrawnArc(90.475896, 6.332124, 93.826364, 13.917015, 86.908642, 12.440329, 7.073576),
                 DrawnArc(93.826364, 13.917015, 82.248149, 68.156653, 55.704617, 34.134976, 43.151287),
                 DrawnLine(82.248149, 68.156653, 42.271621, 53.956099),
                 DrawnArc(42.271621, 53.956099, 34.427202, 23.365299, 48.642482, 36.02124, 19.032788),
                 DrawnLine(34.427202, 23.365299, 45.761268, 10.634762)},
     .reversed = false, .entry = "short", .tool = 6, .option = "z-repeat",
     .mustRefuse = false, .features = "arc-side fillet starts-mid-element"},
    // gen-198631/inside/near-corner/t12/overrun
    // A pocket with a head hanging from its top side on a neck, the
    // head's top right of the neck an R32.2 arc bulging up to 11.9975 below
    // the top side, under the Ø12 tool; the neck's 12.65 right side has a
    // path 0.0001 long in a room of its own past where the top side's path
    // goes 0.0025 into the arc's wall and out again. The side was kept, the
    // walk went down it onto the arc's path into the top side's wall, and
    // the run stopped with error 2069, the pocket mostly uncut. The side is
    // named as a recess the tool cannot come into.
    {.shape = "gen-198631",
     .contour = {DrawnArc(62.602389, 156.09302, 18.662619, 145.997915, 53.281497, 95.989687, 60.821786),
                 DrawnLine(18.662619, 145.997915, 18.662619, 57.085858),
                 DrawnLine(18.662619, 57.085858, 125.272909, 57.085858),
                 DrawnLine(125.272909, 57.085858, 125.272909, 145.997915),
                 DrawnLine(125.272909, 145.997915, 97.635374, 145.997915),
                 DrawnLine(97.635374, 145.997915, 97.635374, 133.347093),
                 DrawnArc(97.635374, 133.347093, 110.533173, 133.347093, 104.084273, 101.846849, -32.153595),
                 DrawnArc(110.533173, 133.347093, 110.533173, 97.817847, 118.426132, 115.58247, 19.439152),
                 DrawnLine(110.533173, 97.817847, 75.102577, 97.817847),
                 DrawnLine(75.102577, 97.817847, 75.102577, 133.347093),
                 DrawnLine(75.102577, 133.347093, 88.000376, 133.347093),
                 DrawnLine(88.000376, 133.347093, 88.000376, 145.897915),
                 DrawnLine(88.000376, 145.897915, 87.900376, 145.997915),
                 DrawnArc(87.900376, 145.997915, 62.602389, 156.09302, 53.281497, 95.989687, 60.821786)},
     .reversed = false, .entry = "near-corner", .tool = 12, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer neck-narrow-inwards short-element starts-mid-element"},
    // gen-216180/inside/short/t16/plain
    // A pocket with a slot 16.012 wide going down between two antiparallel
    // sides, its 5.8 bottom between an R6.4 and an R3.79 round, under the
    // Ø16 tool: both rounds turn inside out and the tool stands clear above
    // the bottom on only 0.014 of its path. The marking's samples, 0.02
    // apart, stepped over that stretch and consumed the bottom; the join
    // of the sides' paths found no way round and the run stopped with
    // error 2009 at the slot's foot, the rest of the pocket uncut.
    {.shape = "gen-216180",
     .contour = {DrawnArc(42.046488, -43.090962, 3.233646, -115.938086, 48.976735, -93.546662, 50.929422),
                 DrawnArc(3.233646, -115.938086, 32.992276, -131.793429, 38.997133, -84.668602, 47.50587),
                 DrawnArc(32.992276, -131.793429, 42.156088, -129.00901, 36.1844, -125.827304, 6.76641),
                 DrawnLine(42.156088, -129.00901, 51.953599, -110.620238),
                 DrawnLine(51.953599, -110.620238, 54.659138, -109.795582),
                 DrawnLine(54.659138, -109.795582, 68.217779, -117.019607),
                 DrawnLine(68.217779, -117.019607, 63.70366, -125.492076),
                 DrawnArc(63.70366, -125.492076, 66.34256, -134.149801, 69.351973, -128.501488, 6.4),
                 DrawnLine(66.34256, -134.149801, 71.479227, -136.88661),
                 DrawnArc(71.479227, -136.88661, 76.608812, -135.323098, 73.262264, -133.540061, 3.791913),
                 DrawnLine(76.608812, -135.323098, 104.234204, -83.473499),
                 DrawnLine(104.234204, -83.473499, 93.63287, -77.825124),
                 DrawnLine(93.63287, -77.825124, 88.221792, -79.474436),
                 DrawnLine(88.221792, -79.474436, 82.579143, -90.065022),
                 DrawnLine(82.579143, -90.065022, 69.521488, -83.107922),
                 DrawnArc(69.521488, -83.107922, 68.46277, -79.634473, 70.728854, -80.841839, -2.567658),
                 DrawnLine(68.46277, -79.634473, 77.787224, -62.133574),
                 DrawnLine(77.787224, -62.133574, 42.046488, -43.090962)},
     .reversed = false, .entry = "short", .tool = 16, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent neck-wide-outwards"},
    // gen-249451/inside/corner/joint1
    // A pocket entered at the sharp outside corner between an R29.4 arc and
    // an R2.83 fillet smaller than the Ø10 tool, the side after the fillet
    // nearly in line with the arc's end; the lead met the arc's path 9
    // degrees past its end. Run back from there, the arc comes to the way
    // round the corner, but that way was measured from the foot on round the
    // arc's whole circle, refused, and the run stopped with error 2009
    // before anything was cut.
    {.shape = "gen-249451",
     .contour = {DrawnArc(49.492951, 24.653738, 49.440655, 24.738968, 47.052328, 23.214844, 2.833206),
                 DrawnArc(49.440655, 24.738968, 48.164047, 25.820826, 47.052328, 23.214844, 2.833206),
                 DrawnLine(48.164047, 25.820826, 12.386269, 41.08373),
                 DrawnLine(12.386269, 41.08373, -10.776066, 34.699587),
                 DrawnArc(-10.776066, 34.699587, -14.434013, 31.720815, -9.219724, 29.053016, 5.857129),
                 DrawnArc(-14.434013, 31.720815, -33.734858, -6.003234, -42.995116, 22.534107, -30.002203),
                 DrawnArc(-33.734858, -6.003234, -21.095339, -19.440205, -14.014256, -0.116184, 20.580562),
                 DrawnLine(-21.095339, -19.440205, -5.047643, -36.500382),
                 DrawnLine(-5.047643, -36.500382, 10.093847, -44.449867),
                 DrawnLine(10.093847, -44.449867, 32.997862, -33.274422),
                 DrawnLine(32.997862, -33.274422, 43.64524, -27.727206),
                 DrawnLine(43.64524, -27.727206, 45.27281, -26.593339),
                 DrawnLine(45.27281, -26.593339, 67.70899, -6.243944),
                 DrawnArc(67.70899, -6.243944, 49.492951, 24.653738, 38.55859, -2.61129, 29.375875)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "joint1",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-249483/inside/corner/joint0
    // A pocket entered at the corner before an R11.75 arc drawn in two
    // pieces, a 0.1 step out after it, under a radius of 5; the lead met the
    // R6.75 path 14 degrees past the second piece's end. The first piece
    // stood as a point at the foot and the second was stepped from there the
    // long way round the circle, 0.152 into the wall of the pocket's far
    // side (error 2069).
    {.shape = "gen-249483",
     .contour = {DrawnArc(-44.535133, -23.730572, -40.960708, -26.405425, -35.835112, -15.830363, 11.751752),
                 DrawnArc(-40.960708, -26.405425, -37.50831, -27.462391, -35.835112, -15.830363, 11.751752),
                 DrawnLine(-37.50831, -27.462391, -37.555214, -27.550709),
                 DrawnLine(-37.555214, -27.550709, -24.947186, -34.246606),
                 DrawnArc(-24.947186, -34.246606, -24.563058, -34.439197, -20.65093, -26.156977, 9.15969),
                 DrawnArc(-24.563058, -34.439197, 10.283088, -50.898864, -1.439988, -30.60178, 23.439329),
                 DrawnLine(10.283088, -50.898864, 28.202679, -38.757737),
                 DrawnArc(28.202679, -38.757737, 28.309464, -38.202222, 27.978314, -38.426587, 0.4),
                 DrawnLine(28.309464, -38.202222, 27.972916, -37.705497),
                 DrawnLine(27.972916, -37.705497, 34.647545, -33.18321),
                 DrawnLine(34.647545, -33.18321, 34.657877, -33.167814),
                 DrawnArc(34.657877, -33.167814, 42.585672, 3.315481, 9.834793, -8.670776, 34.875355),
                 DrawnArc(42.585672, 3.315481, 42.410467, 3.783775, 9.834793, -8.670776, 34.875355),
                 DrawnLine(42.410467, 3.783775, 30.716418, 35.277789),
                 DrawnArc(30.716418, 35.277789, 30.642282, 35.3449, 18.997004, 22.406051, 17.407651),
                 DrawnArc(30.642282, 35.3449, 4.970649, 32.715643, 18.997004, 22.406051, 17.407651),
                 DrawnArc(4.970649, 32.715643, 4.148304, 32.666061, 3.923665, 43.236275, -10.5726),
                 DrawnLine(4.148304, 32.666061, -34.193556, 31.851218),
                 DrawnArc(-34.193556, 31.851218, -38.847372, 26.001048, 13.628596, -10.967501, 64.190349),
                 DrawnArc(-38.847372, 26.001048, -43.975198, 17.355703, 13.628596, -10.967501, 64.190349),
                 DrawnArc(-43.975198, 17.355703, -47.652666, 8.137677, 13.628596, -10.967501, 64.190349),
                 DrawnLine(-47.652666, 8.137677, -48.028595, 6.27494),
                 DrawnLine(-48.028595, 6.27494, -45.629226, -13.972518),
                 DrawnArc(-45.629226, -13.972518, -45.612213, -14.120087, -68.880403, -16.727835, -23.413863),
                 DrawnLine(-45.612213, -14.120087, -44.535133, -23.730572)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "joint0",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-212815/inside/corner/there-and-back
    // A pocket whose V at the drawn start has a 0.014 and a 0.98 side at its
    // bottom, both consumed under a radius of 5, before an R23.45 arc. The
    // walk began on the 0.014 side's path, which the lead met; that path ran
    // on 34 across the pocket to its far crossing with the arc's and round
    // 264 degrees of the R18.45 path, and the closing cut back along the
    // short side's path went 0.491 into the V's far tip, error 2069, 4.2 of
    // wall uncut.
    {.shape = "gen-212815",
     .contour = {DrawnLine(-48.454954, 27.547484, -48.440824, 27.548062),
                 DrawnLine(-48.440824, 27.548062, -47.770005, 28.276143),
                 DrawnArc(-47.770005, 28.276143, -38.935931, 20.136849, -27.990305, 40.880533, 23.454363),
                 DrawnLine(-38.935931, 20.136849, -19.059134, 16.771365),
                 DrawnArc(-19.059134, 16.771365, -11.883121, 18.050967, -17.256007, 27.420767, 10.800974),
                 DrawnLine(-11.883121, 18.050967, 2.709616, 26.41882),
                 DrawnLine(2.709616, 26.41882, 14.771755, 47.97227),
                 DrawnArc(14.771755, 47.97227, 17.16428, 62.044537, 9.220365, 56.15562, 9.888637),
                 DrawnLine(17.16428, 62.044537, 16.490108, 65.742835),
                 DrawnLine(16.490108, 65.742835, 5.799449, 84.02942),
                 DrawnLine(5.799449, 84.02942, 2.948754, 86.536792),
                 DrawnArc(2.948754, 86.536792, -11.764374, 92.775715, 2.068264, 104.92865, -18.412922),
                 DrawnLine(-11.764374, 92.775715, -11.954391, 92.834884),
                 DrawnArc(-11.954391, 92.834884, -17.04793, 93.881681, -14.958612, 91.132403, 3.453083),
                 DrawnLine(-17.04793, 93.881681, -17.0278, 93.979634),
                 DrawnLine(-17.0278, 93.979634, -30.064044, 96.658774),
                 DrawnArc(-30.064044, 96.658774, -31.179406, 96.762648, -31.092708, 91.653468, 5.109916),
                 DrawnArc(-31.179406, 96.762648, -32.957721, 96.410879, -31.092708, 91.653468, 5.109916),
                 DrawnArc(-32.957721, 96.410879, -34.428025, 95.524759, -31.092708, 91.653468, 5.109916),
                 DrawnLine(-34.428025, 95.524759, -59.285082, 74.109126),
                 DrawnLine(-59.285082, 74.109126, -60.832908, 67.358352),
                 DrawnArc(-60.832908, 67.358352, -64.001755, 53.497353, -58.876302, 59.618316, 7.983512),
                 DrawnArc(-64.001755, 53.497353, -63.73004, 51.162395, -60.589954, 52.711091, 3.501228),
                 DrawnArc(-63.73004, 51.162395, -63.725604, 51.153433, -60.589954, 52.711091, 3.501228),
                 DrawnArc(-63.725604, 51.153433, -59.585442, 47.04228, -75.684139, 34.970252, -20.122175),
                 DrawnArc(-59.585442, 47.04228, -56.260059, 40.224491, -75.684139, 34.970252, -20.122175),
                 DrawnArc(-56.260059, 40.224491, -55.563488, 34.722651, -75.684139, 34.970252, -20.122175),
                 DrawnArc(-55.563488, 34.722651, -54.041995, 32.695117, -49.310952, 37.830006, 6.98211),
                 DrawnLine(-54.041995, 32.695117, -48.454954, 27.547484)},
     .reversed = false, .entry = "corner", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-240416/inside/near-corner/there-and-back
    // A pocket side running down into a 0.57 and a 0.2 step and an R0.4
    // fillet, consumed under a radius of 5, before an R5.955 hollow whose
    // R0.955 path lies within the radius of the steps' outer corner up to
    // the hollow's end. The way round that corner came onto the hollow's
    // path past its end and was refused, as was every other way onto it:
    // error 2009 in the first pass, 33.6 of wall uncut.
    {.shape = "gen-240416",
     .contour = {DrawnLine(-78.017576, -35.09152, -71.619712, -40.3933),
                 DrawnArc(-71.619712, -40.3933, -70.622339, -40.938026, -69.720655, -38.101635, 2.976264),
                 DrawnLine(-70.622339, -40.938026, -57.289958, -45.176364),
                 DrawnLine(-57.289958, -45.176364, -33.844138, -39.471955),
                 DrawnArc(-33.844138, -39.471955, -26.34727, -34.942079, -37.293445, -25.294878, 14.590656),
                 DrawnLine(-26.34727, -34.942079, -14.474738, -21.470937),
                 DrawnArc(-14.474738, -21.470937, -12.869266, -18.377744, -19.893616, -16.695113, 7.223069),
                 DrawnLine(-12.869266, -18.377744, -9.55375, -4.53287),
                 DrawnArc(-9.55375, -4.53287, -9.72736, -1.367412, -15.305361, -3.260827, 5.890596),
                 DrawnLine(-9.72736, -1.367412, -18.388035, 24.146939),
                 DrawnLine(-18.388035, 24.146939, -18.49406, 24.309024),
                 DrawnLine(-18.49406, 24.309024, -31.995639, 36.624453),
                 DrawnArc(-31.995639, 36.624453, -35.151124, 42.295432, -42.146748, 34.68949, 10.333881),
                 DrawnArc(-35.151124, 42.295432, -43.161049, 44.973472, -42.146748, 34.68949, 10.333881),
                 DrawnArc(-43.161049, 44.973472, -50.86699, 40.234441, -42.146748, 34.68949, 10.333881),
                 DrawnLine(-50.86699, 40.234441, -57.389435, 41.312398),
                 DrawnArc(-57.389435, 41.312398, -61.118027, 40.928716, -58.550531, 34.286897, 7.120801),
                 DrawnLine(-61.118027, 40.928716, -77.887246, 34.44632),
                 DrawnLine(-77.887246, 34.44632, -92.819192, 15.773645),
                 DrawnArc(-92.819192, 15.773645, -96.56308, -4.591357, -83.542747, 3.541632, 15.351696),
                 DrawnLine(-96.56308, -4.591357, -93.230762, -15.255466),
                 DrawnLine(-93.230762, -15.255466, -93.493253, -15.756563),
                 DrawnLine(-93.493253, -15.756563, -93.684816, -15.816424),
                 DrawnArc(-93.684816, -15.816424, -93.946641, -16.317312, -93.564847, -16.198009, 0.4),
                 DrawnArc(-93.946641, -16.317312, -92.584103, -20.677716, -88.015757, -16.857115, 5.955399),
                 DrawnArc(-92.584103, -20.677716, -90.762465, -24.175591, -81.910894, -17.342554, 11.18216),
                 DrawnArc(-90.762465, -24.175591, -89.045865, -25.9526, -81.910894, -17.342554, 11.18216),
                 DrawnLine(-89.045865, -25.9526, -78.017576, -35.09152)},
     .reversed = false, .entry = "near-corner", .tool = 10, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc starts-mid-element step"},
    // gen-262879/inside/corner/t8/plain
    // A pocket whose R3.15 fillet, drawn in two pieces, the Ø8 tool cannot
    // enter, ends at an outside corner onto a 0.14 arc bulging inwards, and
    // that at an inside corner onto an R7.59 arc bulging inwards too. The
    // side before the fillet met the short arc's path 7 degrees before its
    // start, so the short arc was kept; the way round the corner came onto
    // its path at its start, within the R7.59 arc's reach, and the closing
    // cut stopped 0.025 in that arc's wall (error 2069, 1.5 of wall uncut).
    {.shape = "gen-262879",
     .contour = {DrawnArc(-12.994133, -45.225787, -10.30089, -44.390971, -12.482495, -42.114596, 3.152981),
                 DrawnArc(-10.30089, -44.390971, -9.409553, -42.820506, -12.482495, -42.114596, 3.152981),
                 DrawnArc(-9.409553, -42.820506, -9.290217, -42.740993, 2.852811, -61.095052, -22.007376),
                 DrawnArc(-9.290217, -42.740993, -2.118462, -37.996167, -2.254097, -45.583584, -7.58863),
                 DrawnArc(-2.118462, -37.996167, 0.829346, -34.773523, -7.077688, -30.500349, 8.987836),
                 DrawnArc(0.829346, -34.773523, 7.187982, -31.653293, 0.508007, -26.079513, 8.699947),
                 DrawnArc(7.187982, -31.653293, 8.951874, -28.174791, 0.508007, -26.079513, 8.699947),
                 DrawnArc(8.951874, -28.174791, 7.956914, -21.584752, 0.508007, -26.079513, 8.699947),
                 DrawnLine(7.956914, -21.584752, 7.963144, -21.566064),
                 DrawnLine(7.963144, -21.566064, 10.648915, -3.561533),
                 DrawnLine(10.648915, -3.561533, -4.665218, 14.59911),
                 DrawnLine(-4.665218, 14.59911, -11.77462, 17.766232),
                 DrawnLine(-11.77462, 17.766232, -26.1342, 24.163191),
                 DrawnLine(-26.1342, 24.163191, -48.243205, 25.096322),
                 DrawnLine(-48.243205, 25.096322, -56.933578, 21.08152),
                 DrawnLine(-56.933578, 21.08152, -71.838746, -7.966647),
                 DrawnLine(-71.838746, -7.966647, -66.198394, -17.214507),
                 DrawnLine(-66.198394, -17.214507, -53.270479, -40.065074),
                 DrawnLine(-53.270479, -40.065074, -43.387626, -44.08581),
                 DrawnArc(-43.387626, -44.08581, -40.584784, -44.989804, -35.921733, -25.73486, 19.811535),
                 DrawnArc(-40.584784, -44.989804, -36.132827, -45.54527, -35.921733, -25.73486, 19.811535),
                 DrawnArc(-36.132827, -45.54527, -28.601444, -47.572228, -25.204653, -19.945766, 27.834504),
                 DrawnArc(-28.601444, -47.572228, -20.531614, -47.385196, -25.204653, -19.945766, 27.834504),
                 DrawnArc(-20.531614, -47.385196, -14.824459, -45.772326, -25.204653, -19.945766, 27.834504),
                 DrawnLine(-14.824459, -45.772326, -12.994133, -45.225787)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element split-arc"},
    // gen-262879 mirrored and drawn the other way round: the short arc
    // bulging inwards comes after the R7.59 arc, at an inside corner, and
    // ends at an outside corner onto the R3.15 fillet smaller than the Ø8
    // tool. The R7.59 arc's path met the short arc's past its end, so the
    // short arc was kept; the walk went from the R7.59 path along the short
    // arc's past its end onto the side's beyond the fillet, 0.1 clear of
    // the outside corner, and left its wall uncut in a program that looked
    // finished.
    {.shape = "short-arc-after-hollow-before-consumed-fillet",
     .contour = {DrawnLine(12.994133, -45.225787, 14.824459, -45.772326),
                 DrawnArc(14.824459, -45.772326, 20.531614, -47.385196, 25.204653, -19.945766, 27.834504),
                 DrawnArc(20.531614, -47.385196, 28.601444, -47.572228, 25.204653, -19.945766, 27.834504),
                 DrawnArc(28.601444, -47.572228, 36.132827, -45.54527, 25.204653, -19.945766, 27.834504),
                 DrawnArc(36.132827, -45.54527, 40.584784, -44.989804, 35.921733, -25.73486, 19.811535),
                 DrawnArc(40.584784, -44.989804, 43.387626, -44.08581, 35.921733, -25.73486, 19.811535),
                 DrawnLine(43.387626, -44.08581, 53.270479, -40.065074),
                 DrawnLine(53.270479, -40.065074, 66.198394, -17.214507),
                 DrawnLine(66.198394, -17.214507, 71.838746, -7.966647),
                 DrawnLine(71.838746, -7.966647, 56.933578, 21.08152),
                 DrawnLine(56.933578, 21.08152, 48.243205, 25.096322),
                 DrawnLine(48.243205, 25.096322, 26.1342, 24.163191),
                 DrawnLine(26.1342, 24.163191, 11.77462, 17.766232),
                 DrawnLine(11.77462, 17.766232, 4.665218, 14.59911),
                 DrawnLine(4.665218, 14.59911, -10.648915, -3.561533),
                 DrawnLine(-10.648915, -3.561533, -7.963144, -21.566064),
                 DrawnLine(-7.963144, -21.566064, -7.956914, -21.584752),
                 DrawnArc(-7.956914, -21.584752, -8.951874, -28.174791, -0.508007, -26.079513, 8.699947),
                 DrawnArc(-8.951874, -28.174791, -7.187982, -31.653293, -0.508007, -26.079513, 8.699947),
                 DrawnArc(-7.187982, -31.653293, -0.829346, -34.773523, -0.508007, -26.079513, 8.699947),
                 DrawnArc(-0.829346, -34.773523, 2.118462, -37.996167, 7.077688, -30.500349, 8.987836),
                 DrawnArc(2.118462, -37.996167, 9.290217, -42.740993, 2.254097, -45.583584, -7.58863),
                 DrawnArc(9.290217, -42.740993, 9.409553, -42.820506, -2.852811, -61.095052, -22.007376),
                 DrawnArc(9.409553, -42.820506, 10.30089, -44.390971, 12.482495, -42.114596, 3.152981),
                 DrawnArc(10.30089, -44.390971, 12.994133, -45.225787, 12.482495, -42.114596, 3.152981)},
     .reversed = false, .entry = "corner", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet near-tangent short-element split-arc"},
    // gen-259970/outside/short/t12/overrun
    // A square boss with a pocket behind a neck in its top side, cut
    // outside under a radius of 6: the neck's right side an R4.2 cove the
    // tool cannot enter, between the pocket's top side and an R28.3 arc
    // bulging out above. Joined across the cove, the top side's path met the
    // arc's path only off the arc, the crossing ahead 36 degrees before its
    // start, beyond the neck; the way round from there came 0.245 into the
    // corner at the foot of the neck's other side: error 2069, 358 of wall
    // uncut.
    {.shape = "gen-259970",
     .contour = {DrawnArc(32.899637, 40.929954, 31.949406, 41.710524, 30.484933, 38.959071, 3.116918),
                 DrawnArc(31.949406, 41.710524, 29.714635, 41.979306, 30.484933, 38.959071, 3.116918),
                 DrawnLine(29.714635, 41.979306, -7.856133, 32.397043),
                 DrawnLine(-7.856133, 32.397043, 14.090415, -53.652435),
                 DrawnLine(14.090415, -53.652435, 108.78709, -29.500456),
                 DrawnLine(108.78709, -29.500456, 86.840541, 56.549022),
                 DrawnArc(86.840541, 56.549022, 50.060281, 47.168375, 73.634407, 31.532945, 28.287914),
                 DrawnArc(50.060281, 47.168375, 51.986026, 39.617789, 49.499889, 43.00458, -4.201337),
                 DrawnLine(51.986026, 39.617789, 66.024129, 43.198147),
                 DrawnLine(66.024129, 43.198147, 75.286473, 6.881737),
                 DrawnLine(75.286473, 6.881737, 29.884854, -4.697751),
                 DrawnLine(29.884854, -4.697751, 20.62251, 31.61866),
                 DrawnLine(20.62251, 31.61866, 34.660614, 35.199017),
                 DrawnLine(34.660614, 35.199017, 33.505167, 39.729369),
                 DrawnArc(33.505167, 39.729369, 32.899637, 40.929954, 30.484933, 38.959071, 3.116918)},
     .reversed = true, .entry = "short", .tool = 12, .option = "overrun",
     .mustRefuse = false, .features = "arc-side fillet-below-tool neck-wide-inwards split-arc starts-mid-element"},
    // gen-260388: an open contour beginning on an R10 arc of 1.7 that turns
    // 12.6 degrees into an R95 arc, the tool of radius 3 on the outside of
    // both. The two arcs' paths cross 0.003 behind the foot of the cut-in's
    // lead on the first arc's path, so all of that path ahead of the foot
    // lies in the R95 arc's wall. The first arc was run from the foot the
    // long way round its path: 0.007 into the R95 arc's wall, error 2069,
    // the whole contour left uncut.
    {.shape = "gen-260388",
     .contour = {DrawnArc(-4.831504, 15.504163, -4.730319, 15.255746, -14.043484, 11.607145, -10.002366),
                 DrawnArc(-4.730319, 15.255746, 10.477613, -23.562972, -83.472897, -37.981428, -95.050461),
                 DrawnArc(10.477613, -23.562972, 15.117431, -26.642424, 14.994513, -21.792485, 4.851496),
                 DrawnLine(15.117431, -26.642424, 67.026071, -25.326841),
                 DrawnLine(67.026071, -25.326841, 105.298958, -8.150137),
                 DrawnLine(105.298958, -8.150137, 51.575757, 65.620032),
                 DrawnArc(51.575757, 65.620032, 46.981773, 66.788563, 48.574134, 63.434097, 3.713227),
                 DrawnLine(46.981773, 66.788563, -5.464931, 41.892163)},
     .reversed = false, .tool = 6, .option = "plain",
     .mustRefuse = false, .features = "arc-side fillet near-tangent open"},
    // gen-253846: an open contour whose R6.4 arc, under a radius of 6, ends
    // at an outside corner onto a 0.019 side turning 29 degrees away; the
    // arc's path is R0.4, and the side's path grazes it 0.0004 off tangent
    // across the centre from the joint. That graze was taken for a
    // near-tangent joint the tool had passed: the arc was ended where the
    // tool came onto it, and the side was cut from there straight across
    // the joint, 0.095 into the arc's wall, error 2069, the rest uncut.
    {.shape = "gen-253846",
     .contour = {DrawnArc(-12.363443, -69.312422, -11.649519, -67.745234, -16.629855, -66.422676, 5.152951),
                 DrawnLine(-11.649519, -67.745234, -8.688843, -56.596257),
                 DrawnArc(-8.688843, -56.596257, -8.84158, -49.165436, -21.680263, -53.146309, 13.441694),
                 DrawnLine(-8.84158, -49.165436, -14.739722, -30.14338),
                 DrawnArc(-14.739722, -30.14338, -20.482067, -22.386853, -28.693897, -34.470132, 14.609578),
                 DrawnArc(-20.482067, -22.386853, -27.757788, -17.442253, -26.733117, -23.759725, 6.400031),
                 DrawnLine(-27.757788, -17.442253, -27.776016, -17.435708),
                 DrawnArc(-27.776016, -17.435708, -27.864203, -17.388559, -38.231684, -36.885753, 22.082238),
                 DrawnArc(-27.864203, -17.388559, -44.929393, -15.84375, -38.231684, -36.885753, 22.082238),
                 DrawnArc(-44.929393, -15.84375, -48.228667, -16.673414, -45.40221, -20.938363, 5.116506),
                 DrawnLine(-48.228667, -16.673414, -70.054223, -31.137596)},
     .reversed = false, .tool = 12, .option = "overrun",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent open short-element split-arc starts-mid-element step"},
    // gen-260368: a pocket cut there and back, entered at the inside corner
    // where an R9.7 bump meets a 0.33 piece of an R12.3 bump, an R3.5 round
    // after the piece consumed under the Ø12 tool. The R9.7 bump's path meets
    // the piece's path before the piece begins, so the piece's wall is out of
    // reach past that crossing. The way back went round the piece's far end
    // from the foot onto its path inside the R9.7 bump's wall: error 2069,
    // the way back left uncut. Mended, it also closes round the round's near
    // end alone and ends at the foot, not past it at the piece's start.
    {.shape = "gen-260368",
     .contour = {DrawnArc(23.064858, 0.039923, 23.22923, 0.325013, 33.764178, -5.938955, -12.256525),
                 DrawnArc(23.22923, 0.325013, 24.469588, 1.225339, 21.831155, 3.555675, 3.520198),
                 DrawnArc(24.469588, 1.225339, 25.112115, 2.2801, 21.831155, 3.555675, 3.520198),
                 DrawnArc(25.112115, 2.2801, 25.337259, 3.870365, 21.831155, 3.555675, 3.520198),
                 DrawnArc(25.337259, 3.870365, 26.087121, 5.787656, 19.911767, 7.097586, 6.312758),
                 DrawnArc(26.087121, 5.787656, 26.216618, 6.781725, 19.911767, 7.097586, 6.312758),
                 DrawnArc(26.216618, 6.781725, 25.915067, 9.049844, 19.911767, 7.097586, 6.312758),
                 DrawnLine(25.915067, 9.049844, 20.942472, 24.340847),
                 DrawnLine(20.942472, 24.340847, 18.561254, 31.64798),
                 DrawnArc(18.561254, 31.64798, -5.902549, 41.704764, -17.111077, -20.344046, 63.05304),
                 DrawnLine(-5.902549, 41.704764, -32.063644, 20.946632),
                 DrawnLine(-32.063644, 20.946632, -31.012288, 10.237492),
                 DrawnLine(-31.012288, 10.237492, -30.005676, -0.107128),
                 DrawnLine(-30.005676, -0.107128, -17.776614, -10.101185),
                 DrawnLine(-17.776614, -10.101185, -10.149042, -16.24531),
                 DrawnLine(-10.149042, -16.24531, -3.338835, -15.017231),
                 DrawnLine(-3.338835, -15.017231, 13.221765, -12.030873),
                 DrawnArc(13.221765, -12.030873, 18.374339, -8.353855, 11.906978, -4.739835, 7.408636),
                 DrawnArc(18.374339, -8.353855, 23.064858, 0.039923, 28.097693, -8.279913, -9.723635)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side collinear-split fillet near-tangent split-arc"},
    // gen-256483/inside/mid/t12/plain
    // A pocket entered over an R3.1 hollow drawn in three arcs, a 0.5 step
    // down at its far lip, cut under a radius of 6. The offset consumes the
    // hollow and the step; the sides either side of them are nearly
    // parallel, and their paths cross 0.05 past the far end of the side
    // after the step, in the next side's wall, where the walk comes onto
    // that side's path round the hollow's lips instead. The TO point was
    // kept off onto that crossing, and the cut-in was refused there: error
    // 2007, the whole contour uncut.
    {.shape = "gen-256483",
     .contour = {DrawnArc(5.829164, -54.769476, 7.56545, -54.266167, 5.882649, -51.707465, 3.062479),
                 DrawnArc(7.56545, -54.266167, 8.936043, -51.943183, 5.882649, -51.707465, 3.062479),
                 DrawnLine(8.936043, -51.943183, 9.125863, -52.40575),
                 DrawnLine(9.125863, -52.40575, 18.858284, -48.411935),
                 DrawnLine(18.858284, -48.411935, 26.780844, -28.056746),
                 DrawnArc(26.780844, -28.056746, 33.485648, -11.228928, 23.985065, -17.193182, 11.217549),
                 DrawnArc(33.485648, -11.228928, 28.729588, 5.045509, 24.528223, -5.014479, 10.902056),
                 DrawnLine(28.729588, 5.045509, 26.394102, 7.887848),
                 DrawnLine(26.394102, 7.887848, -9.902596, 26.760322),
                 DrawnLine(-9.902596, 26.760322, -17.314817, 30.015037),
                 DrawnLine(-17.314817, 30.015037, -17.435446, 29.740319),
                 DrawnArc(-17.435446, 29.740319, -17.698965, 29.637637, -17.618556, 29.820761, -0.2),
                 DrawnLine(-17.698965, 29.637637, -36.736362, 37.99698),
                 DrawnArc(-36.736362, 37.99698, -37.895406, 37.930697, -37.250783, 36.825449, 1.279497),
                 DrawnLine(-37.895406, 37.930697, -48.79515, 31.573538),
                 DrawnArc(-48.79515, 31.573538, -48.866712, 31.5333, -50.105691, 33.820542, -2.601259),
                 DrawnArc(-48.866712, 31.5333, -62.22391, 24.297822, -43.767544, 6.17298, 25.867882),
                 DrawnArc(-62.22391, 24.297822, -62.938902, 23.732568, -60.959511, 21.963653, 2.654627),
                 DrawnArc(-62.938902, 23.732568, -63.19981, 23.387771, -60.959511, 21.963653, 2.654627),
                 DrawnArc(-63.19981, 23.387771, -63.558719, 22.503251, -60.959511, 21.963653, 2.654627),
                 DrawnArc(-63.558719, 22.503251, -68.498706, -1.292348, -102.693281, 18.217047, -39.368585),
                 DrawnLine(-68.498706, -1.292348, -78.430767, -25.932789),
                 DrawnArc(-78.430767, -25.932789, -80.083134, -33.274277, -56.515392, -34.722032, 23.612167),
                 DrawnArc(-80.083134, -33.274277, -80.074414, -36.305361, -56.515392, -34.722032, 23.612167),
                 DrawnArc(-80.074414, -36.305361, -78.531678, -43.255356, -56.515392, -34.722032, 23.612167),
                 DrawnArc(-78.531678, -43.255356, -73.321847, -56.696908, -78.940586, -51.144264, -7.899498),
                 DrawnLine(-73.321847, -56.696908, -38.730742, -68.717963),
                 DrawnArc(-38.730742, -68.717963, -22.989544, -65.747507, -37.63502, -31.33094, 37.403075),
                 DrawnArc(-22.989544, -65.747507, -13.996461, -60.317291, -37.63502, -31.33094, 37.403075),
                 DrawnLine(-13.996461, -60.317291, -2.953209, -56.575119),
                 DrawnLine(-2.953209, -56.575119, 3.874982, -54.02005),
                 DrawnArc(3.874982, -54.02005, 5.829164, -54.769476, 5.882649, -51.707465, 3.062479)},
     .reversed = false, .entry = "mid", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-250573/inside/corner/t12/there-and-back
    // A pocket entered at the corner before an R0.78 round, an R4.35
    // hollow drawn as two arcs and a step of two short sides, all consumed
    // under a radius of 6 up to the step's 0.57 top side. The last side's
    // path crosses the top side's 0.14 past its end; the TO point, kept off
    // that crossing, stood over no element, the walk began on the consumed
    // step's path and met the lead in the wall: error 2007, the whole wall
    // uncut.
    {.shape = "gen-250573",
     .contour = {DrawnArc(-19.285161, -7.785249, -19.176084, -7.845861, -18.853906, -7.137617, 0.778079),
                 DrawnArc(-19.176084, -7.845861, -19.180857, -7.945745, -14.835385, -8.103352, 4.34833),
                 DrawnArc(-19.180857, -7.945745, -11.789031, -11.206206, -14.835385, -8.103352, 4.34833),
                 DrawnLine(-11.789031, -11.206206, -11.656599, -11.156588),
                 DrawnLine(-11.656599, -11.156588, -11.449566, -10.701465),
                 DrawnLine(-11.449566, -10.701465, -10.91984, -10.502993),
                 DrawnLine(-10.91984, -10.502993, -0.10706, -15.421689),
                 DrawnLine(-0.10706, -15.421689, 28.276772, 2.882956),
                 DrawnLine(28.276772, 2.882956, 28.289176, 2.897541),
                 DrawnLine(28.289176, 2.897541, 31.927595, 11.234379),
                 DrawnLine(31.927595, 11.234379, 31.91843, 11.238379),
                 DrawnLine(31.91843, 11.238379, 34.334991, 16.775529),
                 DrawnLine(34.334991, 16.775529, 21.822109, 29.544131),
                 DrawnLine(21.822109, 29.544131, 12.374993, 39.185808),
                 DrawnArc(12.374993, 39.185808, 12.045002, 39.583349, 14.669357, 41.426039, -3.206671),
                 DrawnLine(12.045002, 39.583349, 0.593727, 55.892228),
                 DrawnLine(0.593727, 55.892228, -33.760295, 57.752314),
                 DrawnLine(-33.760295, 57.752314, -44.129854, 32.23338),
                 DrawnLine(-44.129854, 32.23338, -43.816251, 8.549859),
                 DrawnLine(-43.816251, 8.549859, -19.285161, -7.785249)},
     .reversed = false, .entry = "corner", .tool = 12, .option = "there-and-back",
     .mustRefuse = false, .features = "arc-side chamfer fillet-below-tool near-tangent short-element split-arc step"},
    // gen-269846/outside/corner/t16/joint0-overrun
    // A boss with a notch 14 wide in its top side, cut outside under a
    // radius of 8 and walked reversed: the notch's mouth is 15 wide, its
    // two outer sides parallel, the far one 5.4 farther out. The join across
    // the consumed notch was stepped round the far mouth corner alone, the
    // near side's path run on past its corner: 0.05 of the notch's side
    // just inside the far corner, which the tool reaches between the two
    // mouth corners, was left uncut at both depths in a program that looked
    // finished.
    {.shape = "gen-269846",
     .contour = {DrawnLine(-82.076745, 28.574669, -8.032836, -9.955032),
                 DrawnLine(-8.032836, -9.955032, 32.25952, 67.476235),
                 DrawnLine(32.25952, 67.476235, -52.645263, 111.657531),
                 DrawnLine(-52.645263, 111.657531, -62.519791, 92.681294),
                 DrawnLine(-62.519791, 92.681294, -74.925772, 99.136906),
                 DrawnLine(-74.925772, 99.136906, -67.540075, 113.330266),
                 DrawnLine(-67.540075, 113.330266, -96.37818, 128.336545),
                 DrawnLine(-96.37818, 128.336545, -127.438414, 68.646979),
                 DrawnLine(-127.438414, 68.646979, -98.600309, 53.6407),
                 DrawnLine(-98.600309, 53.6407, -91.214611, 67.83406),
                 DrawnLine(-91.214611, 67.83406, -83.771022, 63.960693),
                 DrawnArc(-83.771022, 63.960693, -81.390875, 56.416056, -86.353267, 58.998301, -5.594044),
                 DrawnArc(-81.390875, 56.416056, -87.286023, 45.087138, -80.014272, 48.501456, 8.033426),
                 DrawnArc(-87.286023, 45.087138, -82.076745, 28.574669, -76.425149, 39.435542, 12.243329)},
     .reversed = true, .entry = "corner", .tool = 16, .option = "joint0-overrun",
     .mustRefuse = false, .features = "arc-side fillet fillet-below-tool neck-wide-outwards"},
    // gen-271125/outside/short/t8/plain
    // A boss whose R17.2 arc is drawn in two pieces, the second 0.01 long
    // and consumed under a radius of 4 before a side turning 1 degree off
    // the arc, entered over that short piece. The lead met the R21.2 path
    // 0.03 past where the side's path crosses it, and the first piece was
    // stepped from there the long way round its circle: 0.004 into the
    // side's wall, error 2069, the whole wall uncut.
    {.shape = "gen-271125",
     .contour = {DrawnLine(-55.171355, 16.778027, -42.940778, 16.446453),
                 DrawnArc(-42.940778, 16.446453, -24.621171, 24.433239, -30.763598, 13.518772, -12.524177),
                 DrawnArc(-24.621171, 24.433239, -20.143823, 28.778589, -23.785205, 28.051232, 3.713315),
                 DrawnArc(-20.143823, 28.778589, -18.651016, 30.591809, -27.61856, 36.45358, 10.713412),
                 DrawnArc(-18.651016, 30.591809, -17.921023, 31.900014, -27.61856, 36.45358, 10.713412),
                 DrawnArc(-17.921023, 31.900014, -17.278522, 33.649866, -27.61856, 36.45358, 10.713412),
                 DrawnLine(-17.278522, 33.649866, -13.053594, 49.231311),
                 DrawnArc(-13.053594, 49.231311, -13.025833, 51.056288, -16.619669, 50.198257, 3.694845),
                 DrawnLine(-13.025833, 51.056288, -16.650116, 66.236476),
                 DrawnLine(-16.650116, 66.236476, -35.044624, 82.550887),
                 DrawnLine(-35.044624, 82.550887, -45.764322, 86.07821),
                 DrawnLine(-45.764322, 86.07821, -65.96344, 79.403681),
                 DrawnArc(-65.96344, 79.403681, -67.43967, 78.380845, -64.967426, 76.389446, 3.174533),
                 DrawnArc(-67.43967, 78.380845, -71.726914, 73.058402, -67.7909, 74.275846, 4.119997),
                 DrawnLine(-71.726914, 73.058402, -79.520834, 63.368504),
                 DrawnLine(-79.520834, 63.368504, -82.874622, 47.200232),
                 DrawnLine(-82.874622, 47.200232, -75.690964, 27.821561),
                 DrawnLine(-75.690964, 27.821561, -75.574556, 27.670061),
                 DrawnLine(-75.574556, 27.670061, -64.860336, 20.096998),
                 DrawnArc(-64.860336, 20.096998, -64.852271, 20.091085, -54.706144, 33.937976, 17.166254),
                 DrawnArc(-64.852271, 20.091085, -55.171355, 16.778027, -54.706144, 33.937976, 17.166254)},
     .reversed = true, .entry = "short", .tool = 8, .option = "plain",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc"},
    // gen-265599/inside/corner/t16/arc-leads
    // A pocket whose left end is an R8.49 round drawn as three arcs, with a
    // 0.3 step and a 0.28 chamfer after it, cut under a radius of 8 and
    // entered at the joint inside the round: the round and the step are
    // consumed, and the lead was aimed at the long side after them. The
    // two-axis bridge before the round's last piece was taken as the kept
    // element before the consumed run, so the walk began on the round's
    // consumed first piece, whose path the lead met nowhere: error 2016,
    // all the wall uncut.
    {.shape = "gen-265599",
     .contour = {DrawnArc(-55.910171, 26.323903, -55.948694, 24.36452, -47.501615, 25.178516, 8.486208),
                 DrawnArc(-55.948694, 24.36452, -55.311016, 21.857524, -47.501615, 25.178516, 8.486208),
                 DrawnLine(-55.311016, 21.857524, -55.011174, 21.867256),
                 DrawnLine(-55.011174, 21.867256, -54.804791, 21.67385),
                 DrawnLine(-54.804791, 21.67385, -53.863803, -7.316625),
                 DrawnLine(-53.863803, -7.316625, -53.858194, -7.33511),
                 DrawnArc(-53.858194, -7.33511, -51.912975, -20.154476, -32.768559, -10.692222, 21.355162),
                 DrawnArc(-51.912975, -20.154476, -45.450689, -27.873797, -32.768559, -10.692222, 21.355162),
                 DrawnArc(-45.450689, -27.873797, -39.069031, -31.096804, -32.768559, -10.692222, 21.355162),
                 DrawnLine(-39.069031, -31.096804, -0.936678, -45.855397),
                 DrawnArc(-0.936678, -45.855397, 23.108585, -39.447383, -7.169703, 25.850651, 71.976441),
                 DrawnLine(23.108585, -39.447383, 50.441466, -24.624005),
                 DrawnArc(50.441466, -24.624005, 54.006923, -21.289521, 46.258075, -16.577383, 9.069117),
                 DrawnArc(54.006923, -21.289521, 69.363041, -12.009472, 53.150197, -2.526599, 18.782471),
                 DrawnArc(69.363041, -12.009472, 70.203606, 5.345023, 53.150197, -2.526599, 18.782471),
                 DrawnLine(70.203606, 5.345023, 66.78592, 7.423345),
                 DrawnLine(66.78592, 7.423345, 73.691664, 18.779456),
                 DrawnLine(73.691664, 18.779456, 67.157111, 44.539298),
                 DrawnLine(67.157111, 44.539298, 54.440866, 69.439069),
                 DrawnLine(54.440866, 69.439069, 51.613918, 71.789378),
                 DrawnLine(51.613918, 71.789378, 42.306822, 74.55213),
                 DrawnLine(42.306822, 74.55213, 24.872176, 79.741101),
                 DrawnLine(24.872176, 79.741101, -10.005716, 77.05419),
                 DrawnArc(-10.005716, 77.05419, -12.602499, 75.900392, -9.68051, 72.823157, 4.243512),
                 DrawnLine(-12.602499, 75.900392, -36.728089, 52.991934),
                 DrawnLine(-36.728089, 52.991934, -42.273845, 47.237054),
                 DrawnLine(-42.273845, 47.237054, -52.939349, 35.138273),
                 DrawnArc(-52.939349, 35.138273, -54.513472, 32.753968, -45.205438, 28.320557, 10.309929),
                 DrawnArc(-54.513472, 32.753968, -55.50994, 27.986088, -45.205438, 28.320557, 10.309929),
                 DrawnArc(-55.50994, 27.986088, -55.910171, 26.323903, -47.501615, 25.178516, 8.486208)},
     .reversed = false, .entry = "corner", .tool = 16, .option = "arc-leads",
     .mustRefuse = false, .features = "arc-side chamfer fillet fillet-below-tool near-tangent short-element split-arc step"},
    // gen-269298/outside/short/normal-leads
    // A boss walked reversed under a radius of 5, entered on a 0.2 jog
    // between two 0.57 sides, all three consumed with a 0.1 piece of the
    // R15.2 arc after them. The lead met the jog's path 4.2 past its end,
    // clear of the walls, but past both its crossings with the arc's path
    // (4.2 and 14.8 behind the tool); the way back to either came into the
    // walls, and the run stopped with error 2009 before anything was cut.
    {.shape = "gen-269298",
     .contour = {DrawnLine(-94.339637, -49.508948, -93.776868, -49.566308),
                 DrawnArc(-93.776868, -49.566308, -59.1304, -92.076995, -88.143456, -80.348927, -31.293849),
                 DrawnLine(-59.1304, -92.076995, 3.788006, -32.643609),
                 DrawnArc(3.788006, -32.643609, 2.209677, -20.155133, -14.614821, -28.625435, 18.836395),
                 DrawnArc(2.209677, -20.155133, -5.245167, -12.284709, -14.614821, -28.625435, 18.836395),
                 DrawnLine(-5.245167, -12.284709, -10.273479, -0.951935),
                 DrawnArc(-10.273479, -0.951935, -10.863773, -0.217192, -11.954, -1.697576, 1.838514),
                 DrawnLine(-10.863773, -0.217192, -75.64241, 47.488952),
                 DrawnLine(-75.64241, 47.488952, -112.894922, -27.691621),
                 DrawnArc(-112.894922, -27.691621, -95.153036, -49.607287, -99.571232, -35.044721, 15.218042),
                 DrawnArc(-95.153036, -49.607287, -95.05744, -49.57794, -99.571232, -35.044721, 15.218042),
                 DrawnLine(-95.05744, -49.57794, -94.49467, -49.6353),
                 DrawnLine(-94.49467, -49.6353, -94.339637, -49.508948)},
     .reversed = true, .entry = "short", .tool = 10, .option = "normal-leads",
     .mustRefuse = false, .features = "arc-side chamfer collinear-split fillet-below-tool short-element split-arc step"},
    // A boss of one R55.8 arc of nearly 360 degrees closed by a 1.0 chord,
    // entered on the chord and cut with vector leads. The chord's path meets
    // the R60.8 path 0.02 short of the arc's start and 0.02 past its end;
    // from the first crossing, behind the end by the chord's length only,
    // the arc was taken for one the tool had passed and stood as a point:
    // 349 of wall uncut in a program that looked finished.
    {.shape = "boss-near-full-arc-closed-by-chord",
     .contour = {DrawnArc(-1.652368, -8.232001, -2.247166, -9.035876, -46.799896, 24.551219, 55.794613),
                 DrawnLine(-2.247166, -9.035876, -1.652368, -8.232001)},
     .reversed = true, .entry = "short", .tool = 10, .option = "vector-leads",
     .mustRefuse = false, .features = "near-full-arc"},
    // A boss of an R16.3 arc of nearly 360 degrees closed by a notch of two
    // short sides narrower than the tool, cut 19.64 deep in passes with an
    // overrun, entered at the notch's corner. The offset leaves only the arc,
    // and the lead is aimed at its path; the walk began on the consumed
    // notch side all the same, whose path the lead met in line with it past
    // its end: error 2007, nothing cut.
    {.shape = "deep-boss-near-full-arc-notched",
     .contour = {DrawnArc(39.00948, 22.844542, 38.090244, 25.527223, 53.881453, 29.439342, 16.268588),
                 DrawnLine(38.090244, 25.527223, 39.444276, 24.492359),
                 DrawnLine(39.444276, 24.492359, 39.00948, 22.844542)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "joint0-overrun",
     .mustRefuse = false, .features = "deep near-full-arc notch", .depth = -19.64},
    // The same a few millimetres across: an R3.7 arc closed by a notch of
    // 0.25 sides, cut with a tool of 1. The lead aimed at the arc met the
    // first side's path past its end, where the way onto the side enters the
    // wall: error 2007.
    {.shape = "small-boss-near-full-arc-notched",
     .contour = {DrawnArc(-4.988036, -0.903449, -5.057049, -0.872898, -3.505313, 2.539066, 3.74825),
                 DrawnLine(-5.057049, -0.872898, -4.921046, -0.658905),
                 DrawnLine(-4.921046, -0.658905, -4.988036, -0.903449)},
     .reversed = true, .entry = "corner", .tool = 1, .option = "joint0-overrun",
     .mustRefuse = false, .features = "near-full-arc notch small-part"},
    // A boss of an R44.2 arc of nearly 360 degrees closed by a notch whose
    // first side is drawn before the arc, cut with an overrun. Its path is
    // met short of the arc's start as the chord's is above, and the arc was
    // taken for one the tool had passed in the same way: the escape line
    // then missed the contour and 275 of wall stayed uncut.
    {.shape = "boss-near-full-arc-notch-drawn-first",
     .contour = {DrawnLine(2.829239, -36.608014, 2.521223, -35.800925),
                 DrawnArc(2.521223, -35.800925, 3.590889, -38.603748, -38.256036, -52.968627, 44.243811),
                 DrawnLine(3.590889, -38.603748, 2.829239, -36.608014)},
     .reversed = true, .entry = "corner", .tool = 10, .option = "joint0-overrun",
     .mustRefuse = false, .features = "near-full-arc starts-mid-element"},
    // An open R3.4 arc of nearly a whole turn, its ends 0.59 apart, cut on
    // its hollow side by a tool of 1 from a cut-in point inside it: the
    // tool's centre follows the whole R2.9 path. The exit point stands inside
    // the circle across the centre from the arc's end, and the lead through
    // the centre crosses the path twice within the arc: ended at the
    // crossing beside the exit point, 170 degrees short of the end, 10.5 of
    // wall stayed uncut without a word.
    {.shape = "open-near-full-arc-mouth-narrower-than-tool",
     .contour = {DrawnArc(-1.985025, 3.175969, -1.40046, 3.248252, -1.279645, -0.128693, 3.379105)},
     .reversed = false, .tool = 1, .option = "plain",
     .mustRefuse = false, .features = "near-full-arc notch open small-part"},
    // A boss of an R5.5 circle drawn as four arcs, closed by two short sides
    // of 0.27 and 0.63 that dip 0.015 inside the circle, entered in the middle
    // of the first side and cut 20.71 deep with a tool of 2. The tool comes
    // onto the first arc's path on the round about the corner before it, a
    // hair before the arc's start: taken for past the arc's end, every arc
    // became a point where the tool stood, the walk cut the two sides' paths
    // and left, and the four arcs' 33.6 of wall stayed uncut in a program
    // that looked finished.
    {.shape = "deep-boss-circle-in-pieces-closed-by-shallow-notch",
     .contour = {DrawnLine(11.045918, -3.429189, 11.078752, -3.161892),
                 DrawnArc(11.078752, -3.161892, 6.902564, 2.388223, 5.594224, -2.942484, 5.488915),
                 DrawnArc(6.902564, 2.388223, 0.121761, -3.367139, 5.594224, -2.942484, 5.488915),
                 DrawnArc(0.121761, -3.367139, 2.464177, -7.451474, 5.594224, -2.942484, 5.488915),
                 DrawnArc(2.464177, -7.451474, 10.968803, -4.056975, 5.594224, -2.942484, 5.488915),
                 DrawnLine(10.968803, -4.056975, 11.045918, -3.429189)},
     .reversed = true, .entry = "mid", .tool = 2, .option = "plain",
     .mustRefuse = false, .features = "deep near-full-arc-in-pieces small-part starts-mid-element", .depth = -20.71},
    // A boss 10 000 out of an R23.7 arc of nearly a whole turn (with a 0.01
    // piece split off its end) closed by a notch of three sides, entered in
    // the middle of the first side, Ø10: 143 of the arc's wall stays uncut in
    // a program that looks finished.
    {.shape = "far-boss-near-full-arc-notched",
     .contour = {DrawnLine(10024.81317, 9456.34356, 10024.52633, 9456.99053),
                 DrawnLine(10024.52633, 9456.99053, 10026.61685, 9458.58953),
                 DrawnArc(10026.61685, 9458.58953, 10025.58978, 9454.57504, 10003.21597, 9462.4378, 23.71519),
                 DrawnArc(10025.58978, 9454.57504, 10025.59309, 9454.58447, 10003.21597, 9462.4378, 23.71519),
                 DrawnLine(10025.59309, 9454.58447, 10024.81317, 9456.34356)},
     .reversed = true, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "far-part near-full-arc notch short-element split-arc starts-mid-element"},
    // Bosses of a circle drawn in pieces and closed by a short chord or
    // side, entered at or beside the chord's corner: the lead's foot lies on
    // the round about that corner, a hair before the first piece's path, and
    // each piece was taken for one the tool had passed (as the four arcs
    // above). An R20.1 circle in three arcs closed by a 1.0 chord, Ø16, 22.78
    // deep with normal leads: 125 of wall uncut.
    {.shape = "deep-boss-circle-in-three-arcs-closed-by-chord",
     .contour = {DrawnLine(-41.096859, -31.336673, -40.601378, -30.468054),
                 DrawnArc(-40.601378, -30.468054, -57.04348, -0.92606, -58.278712, -20.960113, 20.072097),
                 DrawnArc(-57.04348, -0.92606, -71.795011, -35.799208, -58.278712, -20.960113, 20.072097),
                 DrawnArc(-71.795011, -35.799208, -41.096859, -31.336673, -58.278712, -20.960113, 20.072097)},
     .reversed = true, .entry = "corner", .tool = 16, .option = "normal-leads",
     .mustRefuse = false, .features = "deep near-full-arc-in-pieces", .depth = -22.78},
    // 10 000 out, an R32.7 circle in five arcs closed by a 1.0 side, cut
    // there and back with a tool of 8: 204 of wall uncut.
    {.shape = "far-boss-circle-in-five-arcs-closed-by-side",
     .contour = {DrawnLine(9949.46908, 9456.27013, 9949.34009, 9455.27848),
                 DrawnArc(9949.34009, 9455.27848, 9955.88645, 9431.63603, 9981.85286, 9451.55341, 32.72547),
                 DrawnArc(9955.88645, 9431.63603, 9970.61263, 9420.81884, 9981.85286, 9451.55341, 32.72547),
                 DrawnArc(9970.61263, 9420.81884, 10014.55234, 9450.24926, 9981.85286, 9451.55341, 32.72547),
                 DrawnArc(10014.55234, 9450.24926, 9991.15751, 9482.92824, 9981.85286, 9451.55341, 32.72547),
                 DrawnArc(9991.15751, 9482.92824, 9949.46908, 9456.27013, 9981.85286, 9451.55341, 32.72547)},
     .reversed = true, .entry = "corner", .tool = 8, .option = "there-and-back",
     .mustRefuse = false, .features = "far-part near-full-arc-in-pieces split-arc"},
    // 10 000 out, an R31.6 circle in two arcs closed by two short sides of
    // 0.43 and 0.57, Ø12, entered beside the short side: 197 of wall uncut.
    {.shape = "far-boss-circle-in-two-arcs-closed-by-two-short-sides",
     .contour = {DrawnLine(10006.68089, 9470.82844, 10006.33144, 9471.08594),
                 DrawnArc(10006.33144, 9471.08594, 9985.79014, 9413.84834, 9987.99675, 9445.36115, 31.58997),
                 DrawnArc(9985.79014, 9413.84834, 10007.13648, 9470.49273, 9987.99675, 9445.36115, 31.58997),
                 DrawnLine(10007.13648, 9470.49273, 10006.68089, 9470.82844)},
     .reversed = true, .entry = "short", .tool = 12, .option = "plain",
     .mustRefuse = false, .features = "far-part near-full-arc-in-pieces starts-mid-element"},
    // A few millimetres across: an R2.8 circle in three arcs closed by a 0.21
    // side, Ø2, with an overrun: 16.9 of wall uncut.
    {.shape = "small-boss-circle-in-three-arcs-closed-by-side",
     .contour = {DrawnArc(-2.060556, -2.892779, 2.215843, -1.016801, -0.514038, -0.606019, 2.760614),
                 DrawnArc(2.215843, -1.016801, 0.857993, 1.789502, -0.514038, -0.606019, 2.760614),
                 DrawnArc(0.857993, 1.789502, -2.233717, -2.765578, -0.514038, -0.606019, 2.760614),
                 DrawnLine(-2.233717, -2.765578, -2.060556, -2.892779)},
     .reversed = true, .entry = "corner", .tool = 2, .option = "overrun",
     .mustRefuse = false, .features = "near-full-arc-in-pieces small-part split-arc"},
    // Still failing. A boss of an R16.2 circle in three arcs closed by a notch
    // of two sides the offset consumes, Ø6, with an overrun: the walk cuts
    // from the cut-in to the notch and leaves; 99 of wall uncut, named.
    {.shape = "boss-circle-in-three-arcs-closed-by-notch",
     .contour = {DrawnArc(-31.171199, 5.542492, -40.684718, 29.739264, -44.990543, 14.077714, 16.242669),
                 DrawnArc(-40.684718, 29.739264, -61.231093, 13.815336, -44.990543, 14.077714, 16.242669),
                 DrawnArc(-61.231093, 13.815336, -32.863271, 3.272457, -44.990543, 14.077714, 16.242669),
                 DrawnLine(-32.863271, 3.272457, -32.379042, 4.677164),
                 DrawnLine(-32.379042, 4.677164, -31.171199, 5.542492)},
     .reversed = true, .entry = "corner", .tool = 6, .option = "overrun",
     .mustRefuse = false, .features = "near-full-arc notch split-arc"},
    // Still failing. A pocket of an R49.5 arc of nearly a whole turn closed
    // by a spike of two 3.9 sides pointing into it, Ø10: the tool follows
    // the arc and goes round the spike's tip, but the contour is refused
    // ("the tool does not fit"), nothing cut.
    {.shape = "pocket-near-full-arc-closed-by-spike",
     .contour = {DrawnArc(-85.765409, -9.671634, -86.411674, -8.908521, -48.292837, 22.718371, 49.53086),
                 DrawnLine(-86.411674, -8.908521, -83.118589, -6.774883),
                 DrawnLine(-83.118589, -6.774883, -85.765409, -9.671634)},
     .reversed = false, .entry = "near-corner", .tool = 10, .option = "arc-leads",
     .mustRefuse = false, .features = "near-full-arc notch"},
    // Still failing. A pocket of an R27 arc of nearly a whole turn closed by
    // a round recess of R2.5, narrower than the Ø10 tool: the tool follows
    // the big arc and goes round the recess's mouth, but the walk cuts only
    // across the mouth; 166 of wall uncut in a program that looks finished.
    {.shape = "pocket-near-full-arc-with-round-recess-narrower-than-tool",
     .contour = {DrawnArc(-54.430718, 10.54494, -55.880368, 7.918437, -53.396953, 8.261067, 2.50694),
                 DrawnArc(-55.880368, 7.918437, -54.430718, 10.54494, -31.54234, -3.801187, 27.012761)},
     .reversed = false, .entry = "mid", .tool = 10, .option = "plain",
     .mustRefuse = false, .features = "lens near-full-arc"},
    // The same arc walked the other way, cut round its outside.
    {.shape = "open-near-full-arc-mouth-narrower-than-tool",
     .contour = {DrawnArc(-1.985025, 3.175969, -1.40046, 3.248252, -1.279645, -0.128693, 3.379105)},
     .reversed = true, .tool = 1, .option = "plain",
     .mustRefuse = false, .features = "near-full-arc notch open small-part"},
  };
}

std::vector<CorpusJob> MakeCorpus() {
  Builder b;
  const std::vector<Shape> shapes = Shapes();
  auto shape = [&](const std::string& name) -> const Shape& {
    return *std::find_if(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.name == name; });
  };
  // Every shape both ways, entered in the middle of its first element, at
  // its start and in the middle of its shortest element.
  for (const Shape& s : shapes) {
    for (const bool clockwise : {false, true}) {
      b.Add(b.Closed(s, clockwise, "mid"), "plain");
      b.Add(b.Closed(s, clockwise, "corner"), "plain");
      if (HasShortElement(s.contour)) b.Add(b.Closed(s, clockwise, "short"), "plain");
    }
  }
  // The filleted rectangle with tools larger and smaller than its fillets
  // want.
  for (const double tool : {8.0, 12.0}) {
    for (const bool clockwise : {false, true}) {
      for (const char* entry : {"mid", "corner"}) b.Add(b.Closed(shape("rect-r5"), clockwise, entry, tool), "plain");
    }
  }
  // Leads, overrun, depth passes and the way back on everyday shapes.
  for (const char* name : {"square", "rect-r5", "circle-1", "quarter-pie", "d-shape", "triangle", "slot", "oval-4c"}) {
    for (const bool clockwise : {false, true}) {
      for (const std::string& option : ClosedOptions()) {
        CorpusJob job = b.Closed(shape(name), clockwise, "mid");
        ApplyOption(job, option);
        b.Add(job, option);
      }
      for (const char* option : {"arc-leads", "normal-leads", "overrun"}) {
        CorpusJob job = b.Closed(shape(name), clockwise, "corner");
        ApplyOption(job, option);
        b.Add(job, option);
      }
    }
  }
  // A lead arc entered 2 from a corner; a rectangle cut outside with normal
  // leads of 5; a bore with tangent leads and a tool of 6.
  for (const bool clockwise : {false, true}) {
    CorpusJob near = b.Closed(shape("square"), clockwise, "near-corner");
    ApplyOption(near, "arc-leads");
    b.Add(near, "arc-leads");
  }
  {
    CorpusJob outside = b.Closed(shape("rect-120x60"), true, "mid");
    ApplyOption(outside, "normal-leads");
    b.Add(outside, "normal-leads");
    CorpusJob bore = b.Closed(shape("circle-1"), false, "mid", 6.0);
    ApplyOption(bore, "tangent-leads");
    b.Add(bore, "tangent-leads");
  }
  // The exit on the offset line of the side before the last.
  {
    CorpusJob exit = b.Closed(shape("square"), false, "mid");
    exit.exit = {30.0, 95.0};
    b.Add(exit, "exit-on-offset");
  }
  // Open contours on either side, plain and with leads and an overrun, and
  // cut there and back (the generated open jobs take only the options of
  // OpenOptions).
  for (const Shape& s : OpenShapes()) {
    for (const bool backwards : {false, true}) {
      b.Add(b.Open(s, backwards), "plain");
      for (const std::string& option : OpenOptions()) {
        CorpusJob job = b.Open(s, backwards);
        ApplyOption(job, option);
        b.Add(job, option);
      }
      CorpusJob back = b.Open(s, backwards);
      ApplyOption(back, "there-and-back");
      b.Add(back, "there-and-back");
    }
  }
  // Characters offset 4.25 to the left of their strokes: an L of one
  // stroke, and two bars of a stroke each.
  for (const Shape& character : {Shape{"char-l", Polyline({{0, 0}, {10, 0}, {10, 10}})},
                                 Shape{"char-two-bars", {DrawnLine(0, 0, 20, 0), DrawnLine(0, 15, 20, 15)}}}) {
    CorpusJob job = b.Open(character, false, 8.5);
    job.kind = 0x8000;
    b.Add(job, "plain");
  }
  for (const JobRecipe& kept : KeptJobs()) b.jobs.push_back(MakeJob(kept));
  // The pocket of gen-129353 with a tool of 12 cut there and back: the first
  // pass ends on the R11.9 arc the wrapped walk ended on, at its end; the
  // way back came in by the lead aimed at the range's last side, met that
  // side's path past its end and stopped with error 2069, 3.1 into the
  // third element's wall.
  {
    JobRecipe pocket = KeptJob("gen-129353");
    pocket.tool = 12;
    pocket.option = "there-and-back";
    b.jobs.push_back(MakeJob(pocket));
  }
  // The open contour of gen-135744 with tools of 6 and 8: the TO point
  // stands 17 and 12 degrees past the end of the last of the R5.67
  // hollow's three arcs, at the outside corner before the long side, and
  // the lead square to the first side met its path in the hollow's wall
  // (error 2007) with every option. The lead through the hollow's centre
  // meets its path past that end, and the tool runs back round it to where
  // the first arc begins before the hollow is cut.
  for (double tool : {6.0, 8.0}) {
    JobRecipe hollow = KeptJob("gen-135744");
    hollow.tool = tool;
    for (const std::string& option : {std::string("plain"), std::string("joint0"), std::string("overrun"),
                                      std::string("arc-leads")}) {
      hollow.option = option;
      b.jobs.push_back(MakeJob(hollow));
    }
  }
  // With a tool of 12 the TO point, where the tool comes down, stands 2.9
  // from the first side's drawn start, within the radius of 6: no lead
  // from it is clear, and the R5.67 hollow, the R0.8 round and the first
  // side lie wholly out of the tool's reach. The run names the contour and
  // stops before the tool comes down (error 2007).
  {
    JobRecipe tooWide = KeptJob("gen-135744");
    tooWide.tool = 12;
    tooWide.option = "plain";
    tooWide.mustRefuse = true;
    b.jobs.push_back(MakeJob(tooWide));
  }
  // Bosses whose TO point no lead can leave: the pocket of gen-179445 cut
  // outside with a tool of 16 (the TO point 0.37 from the wall beside its
  // shortest piece), the pocket of gen-181941 cut outside with a tool of 12
  // (the TO point 2.9 from the wall in the slot's bulb), and the boss of
  // gen-183723 with tools of 10, 12 and 16 (the TO point in the tongue's
  // channel, whose mouth is narrower than the tool). Each was refused with
  // error 2007 and all its wall uncut. The tool comes down on the path
  // where it comes nearest the TO point, the list says so, the channel and
  // the bulb are named as not cut, and the rest is cut.
  for (const std::string& option : {std::string("plain"), std::string("joint0"), std::string("there-and-back")}) {
    JobRecipe wall = KeptJob("gen-179445");
    wall.reversed = true;
    wall.option = option;
    b.jobs.push_back(MakeJob(wall));
  }
  {
    JobRecipe bulb = KeptJob("gen-181941");
    bulb.reversed = true;
    bulb.tool = 12;
    bulb.option = "plain";
    b.jobs.push_back(MakeJob(bulb));
  }
  // The pocket of gen-238828 entered everywhere, under every lead, overrun
  // and depth pass: each walk comes to the consumed R7.99 round from the
  // side before it, as the kept job's does, and left the same 2.1 of its
  // wall uncut. The way back of a there-and-back cut comes to it from the
  // other side and was cut whole already.
  for (const char* entry : {"mid", "corner", "short", "near-corner"}) {
    JobRecipe round = KeptJob("gen-238828");
    round.entry = entry;
    for (const std::string& option : ClosedOptions()) {
      if (option == "there-and-back" || (round.entry == "short" && option == "tangent-leads")) continue;
      round.option = option;
      b.jobs.push_back(MakeJob(round));
    }
    round.option = "plain";
    b.jobs.push_back(MakeJob(round));
  }
  for (double tool : {10.0, 12.0, 16.0}) {
    JobRecipe channel = KeptJob("gen-183723");
    channel.tool = tool;
    channel.option = "plain";
    b.jobs.push_back(MakeJob(channel));
  }
  // The hollow of gen-065386, four arcs of one circle entered where none of
  // them is drawn, under every lead, overrun, depth pass and the way back,
  // and at the other entries and tools whose cut-in lands off its arcs: the
  // closing cut must end where the first cut ran over the first arc's start.
  {
    JobRecipe hollow = KeptJob("gen-065386");
    hollow.shape = "hollow-off-arcs";
    for (const std::string& option : ClosedOptions()) {
      hollow.option = option;
      b.jobs.push_back(MakeJob(hollow));
    }
    hollow.option = "plain";
    for (const auto& [entry, tool] : {std::pair{"corner", 12.0}, {"short", 10.0}, {"short", 12.0}, {"short", 14.0}}) {
      hollow.entry = entry;
      hollow.tool = tool;
      b.jobs.push_back(MakeJob(hollow));
    }
  }
  // The hollow of gen-082256 in a small pocket: an R3.82 circle drawn as
  // three arcs at the contour's start and one at its end, Ø6, entered at
  // the joint before the first arc. The lead through the hollow's centre
  // meets the hollow's path 1 degree before the side after the arcs does,
  // so the walk leaves the circle at once: the arcs' walls are cut only by
  // the closing cut, which must not be left out, under every lead, joint
  // block, depth pass, overrun and the way back.
  {
    const Contour pocket = {DrawnArc(-16.528859, 43.566859, -17.041504, 43.613679, -17.132031, 39.792493, 3.822258),
                            DrawnArc(-17.041504, 43.613679, -20.205592, 42.06469, -17.132031, 39.792493, 3.822258),
                            DrawnArc(-20.205592, 42.06469, -20.882007, 40.532317, -17.132031, 39.792493, 3.822258),
                            DrawnLine(-20.882007, 40.532317, -22.67885, 39.65407),
                            DrawnLine(-22.67885, 39.65407, -36.145368, 33.019386),
                            DrawnLine(-36.145368, 33.019386, -36.145368, 20.0),
                            DrawnLine(-36.145368, 20.0, -1.899563, 20.0),
                            DrawnLine(-1.899563, 20.0, -1.899563, 39.786207),
                            DrawnLine(-1.899563, 39.786207, -15.390567, 43.194986),
                            DrawnArc(-15.390567, 43.194986, -16.528859, 43.566859, -17.132031, 39.792493, 3.822258)};
    for (const std::string& option : ClosedOptions()) {
      CorpusJob job = b.Closed("hollow-left-at-once", pocket, false, "corner", 6.0, false);
      ApplyOption(job, option);
      b.Add(job, option);
    }
  }
  // The pocket of gen-144730, its room under an R4.49 hollow behind two
  // cusps 11.897 from the floor side, under every lead, joint block, depth
  // pass, overrun and the way back, and at the other entries: the room is
  // named and the program marked incomplete, the rest of the pocket cut.
  // Under a Ø10 tool the tool passes under the cusps, and the lobe behind
  // the 5.9 neck on the left is the room it cannot get to.
  {
    JobRecipe room = KeptJob("gen-144730");
    room.shape = "room-behind-cusps";
    for (const std::string& option : ClosedOptions()) {
      room.option = option;
      b.jobs.push_back(MakeJob(room));
    }
    room.option = "plain";
    for (const auto& [entry, tool] :
         {std::pair{"mid", 12.0}, {"corner", 12.0}, {"short", 12.0}, {"near-corner", 10.0}, {"mid", 10.0}}) {
      room.entry = entry;
      room.tool = tool;
      b.jobs.push_back(MakeJob(room));
    }
  }
  // The pocket of gen-147987 entered beside its R6.4 arc at the arc's
  // start, the walk ending on the side before it: closed onto the arc in
  // the plain cut and under every lead, joint block, depth pass, overrun
  // and the way back with a tool of 6, and under the depth passes with 12,
  // whose later passes enter the same way.
  {
    JobRecipe beside = KeptJob("gen-147987");
    beside.shape = "closed-onto-arc-start";
    beside.option = "plain";
    b.jobs.push_back(MakeJob(beside));
    for (const std::string& option : ClosedOptions()) {
      beside.option = option;
      b.jobs.push_back(MakeJob(beside));
    }
    beside.tool = 12.0;
    for (const char* option : {"joint0", "joint1", "z-repeat", "joint0-overrun"}) {
      beside.option = option;
      b.jobs.push_back(MakeJob(beside));
    }
  }
  // The pocket of gen-146946 under the Ø16 tool entered at its other
  // places, with and without lead arcs: wherever the cut begins, the second
  // piece of the R8.97 arc is cut round its R0.97 path past its drawn end to
  // where the side's path crosses it. (Under tools of 10, 12, 14 and 17, or
  // cut there and back, the pocket was cut whole before as well, and so was
  // the shape drawn clockwise as a boss.)
  {
    JobRecipe pocket = KeptJob("gen-146946");
    pocket.shape = "split-arc-before-outside-corner";
    for (const std::string entry : {"corner", "short", "near-corner"}) {
      for (const std::string& option : {std::string("plain"), std::string("arc-leads")}) {
        pocket.entry = entry;
        pocket.option = option;
        b.jobs.push_back(MakeJob(pocket));
      }
    }
  }
  // The pocket of gen-156057 entered on its 0.19 first side, whose path
  // runs through the R24.6 arc's path with the lead's foot between the two
  // crossings, under every lead, joint block, depth pass, overrun and the
  // way back, and under tools of 12 and 14: the closing cut comes across the
  // side onto the arc and runs it on to where the first cut came onto it.
  // (Each left 7.4 to 7.5 of the arc's wall uncut, the way back stopped with
  // error 2069; the other entries, the smaller tools and the boss drawn the
  // other way round were cut whole already.)
  {
    JobRecipe head = KeptJob("gen-156057");
    head.shape = "head-through-arc-path";
    for (const std::string& option : ClosedOptions()) {
      head.option = option;
      b.jobs.push_back(MakeJob(head));
    }
    head.option = "plain";
    for (const double tool : {12.0, 14.0}) {
      head.tool = tool;
      b.jobs.push_back(MakeJob(head));
    }
  }
  // The lens of gen-157796 entered over its tip round under every lead,
  // joint block, depth pass, overrun and the way back, and with a tool of 7:
  // from the lead's foot past the R36.2 arc's end the tool goes straight to
  // where the R33.4's path leaves the circle of that end, and the closing
  // cut passes the place square over it.
  {
    JobRecipe tip = KeptJob("gen-157796");
    tip.shape = "lens-tip-round";
    for (const std::string& option : ClosedOptions()) {
      if (option == "joint0-overrun") continue;  // the kept job itself
      tip.option = option;
      b.jobs.push_back(MakeJob(tip));
    }
    tip.option = "plain";
    for (const double tool : {8.0, 7.0}) {
      tip.tool = tool;
      b.jobs.push_back(MakeJob(tip));
    }
  }
  // The boss of gen-193533 at its other entries under the Ø16 tool, and
  // under a Ø6 one: wherever the cut begins, the walk comes to the 0.01
  // piece's path where the longer piece before it ends, past where the
  // side's path crosses it, and goes on along the side from there. So too
  // the way back of a there-and-back cut, walking backwards, which comes
  // along the side onto the round's path past the pieces' joint (the kept
  // gen-193533 there-and-back job is the Ø16 tool at the corner). Not yet
  // the Ø6 tool entered half-way along the 0.01 piece: there the way back
  // comes along the side onto the round's path 0.025 past where the first
  // pass began, and its closing cut still stops with error 2069.
  {
    JobRecipe boss = KeptJob("gen-193533");
    boss.shape = "round-piece-behind-side-crossing";
    for (const std::string option : {"plain", "there-and-back"}) {
      for (const double tool : {16.0, 6.0}) {
        for (const std::string entry : {"mid", "corner", "short", "near-corner"}) {
          if (option == "there-and-back" && ((tool == 16.0 && entry == "corner") || (tool == 6.0 && entry == "short"))) {
            continue;
          }
          boss.option = option;
          boss.tool = tool;
          boss.entry = entry;
          b.jobs.push_back(MakeJob(boss));
        }
      }
    }
  }
  // The pocket of gen-199458, an R10.11 circle drawn as two arcs, entered at
  // their joint with a first arc of less than half a turn, under tools whose
  // TO point lies past the circle's centre: the lead meets the path half a
  // turn from the first arc's start, on the second arc, and the closing cut
  // must run the first arc and the second on to where the cut began.
  for (const double first : {90.0, 145.29, 170.0}) {
    const Contour circle = {ArcByAngles(46.246165, 52.980481, 10.110146, 89.157, 89.157 + first),
                            ArcByAngles(46.246165, 52.980481, 10.110146, 89.157 + first, 449.157)};
    for (const double tool : {12.0, 16.0, 18.0}) {
      b.Add(b.Closed("circle-in-arcs-of-" + Number(first), circle, false, "corner", tool, false), "plain");
    }
  }
  // The pocket of gen-193672 entered half-way along its shortest element
  // and 2 along its first, under every closed option: wherever the cut
  // begins, the walk comes past the consumed R4.05 hollow round the side's
  // drawn end onto the R7.11 round's path, not round the R7.75 circle short
  // of its 0.19 piece's start (which left 0.1 of the R7.11 round's wall
  // uncut in a program that looked finished, at each of them).
  {
    JobRecipe pocket = KeptJob("gen-193672");
    pocket.shape = "hollow-before-round-short-of-its-start";
    for (const std::string entry : {"short", "near-corner"}) {
      for (const std::string& option : ClosedOptions()) {
        pocket.entry = entry;
        pocket.option = option;
        b.jobs.push_back(MakeJob(pocket));
      }
    }
  }
  // The open contour of gen-200195 entered by lead arcs under tools of 8,
  // 12 and 16, all of which turn its short R3.9 first arc inside out: from
  // the lead arc's end the tool goes to where it reaches that arc's whole
  // wall, and back (each left the arc's wall uncut).
  {
    JobRecipe head = KeptJob("gen-200195");
    head.shape = "short-hollow-head-before-lead-arc";
    for (const double tool : {8.0, 12.0, 16.0}) {
      head.tool = tool;
      b.jobs.push_back(MakeJob(head));
    }
  }
  // The open contour of gen-220425 under a Ø16 tool, plain, in two passes
  // and run on past its end: the cut-in point stands past the first arc's
  // centre, the walk goes round that arc's turned-over path to where it
  // crosses the R38's, and the R38 is cut from its drawn start on every
  // pass; the run on past its end goes on from there, not back over it.
  {
    JobRecipe open = KeptJob("gen-220425");
    open.shape = "turned-over-piece-before-last-arc";
    open.tool = 16;
    for (const std::string option : {"plain", "joint0", "overrun"}) {
      open.option = option;
      b.jobs.push_back(MakeJob(open));
    }
  }
  // The boss of gen-247035 under the Ø10 tool entered at every kind of
  // place, plain, in two depths and by lead arcs: wherever the cut begins,
  // the tool goes round both ends of the R4.98 scallop it cannot follow and
  // reaches its wall between them (each left 2.4 of it uncut).
  {
    JobRecipe boss = KeptJob("gen-247035");
    boss.shape = "scallop-tighter-than-tool-in-boss-side";
    for (const std::string entry : {"mid", "corner", "short", "near-corner"}) {
      for (const std::string option : {"plain", "z-repeat", "arc-leads"}) {
        if (entry == "near-corner" && option == "plain") continue;  // the kept job itself
        boss.entry = entry;
        boss.option = option;
        b.jobs.push_back(MakeJob(boss));
      }
    }
  }
  // The pocket of gen-258385 entered on its R7.07 arc from a TO point
  // across the arc's centre, under the Ø6 and Ø8 tools, plain, in depth
  // passes and by lead arcs: the closing cut runs the arc's path on to
  // where the cut began, on the far side of the centre (each stopped at the
  // arc's start, 3.7 of its wall uncut in a program that looked finished).
  {
    JobRecipe pocket = KeptJob("gen-258385");
    pocket.shape = "arc-entered-across-its-centre";
    for (const int tool : {6, 8}) {
      for (const std::string option : {"plain", "joint0", "joint1", "z-repeat", "arc-leads"}) {
        if (tool == 6 && option == "z-repeat") continue;  // the kept job itself
        pocket.tool = tool;
        pocket.option = option;
        b.jobs.push_back(MakeJob(pocket));
      }
    }
  }
  // The boss of gen-269846 walked reversed, entered at a corner and in the
  // middle of its first element, plain, under both joint blocks, an
  // overrun and depth passes: each join across the notch went round its far
  // mouth corner alone and left the same 0.05 of the notch's side uncut
  // beside it.
  {
    JobRecipe notch = KeptJob("gen-269846");
    notch.shape = "notch-between-parallel-sides-at-two-offsets";
    for (const std::string entry : {"corner", "mid"}) {
      for (const std::string option : {"plain", "joint0", "joint1", "overrun", "joint0-overrun", "z-repeat"}) {
        if (entry == "corner" && option == "joint0-overrun") continue;  // the kept job itself
        notch.entry = entry;
        notch.option = option;
        b.jobs.push_back(MakeJob(notch));
      }
    }
  }
  std::sort(b.jobs.begin(), b.jobs.end(), [](const CorpusJob& x, const CorpusJob& y) { return x.name < y.name; });
  return b.jobs;
}

}  // namespace

JobRecipe KeptJob(const std::string& shape) {
  for (JobRecipe& kept : KeptJobs()) {
    if (kept.shape == shape) return kept;
  }
  throw std::invalid_argument("no kept job of shape " + shape);
}

bool IsClosed(const Contour& c) {
  return std::hypot(c.back().x1 - c.front().x0, c.back().y1 - c.front().y0) < 1e-6;
}

bool CounterClockwise(const Contour& c) {
  // The signed area of the points a fine walk round the contour passes.
  double area = 0.0;
  for (const DrawnElement& e : c) {
    constexpr int kSteps = 64;
    for (int i = 0; i < kSteps; ++i) {
      const testsupport::DrawnPoint a = PointAlong(e, static_cast<double>(i) / kSteps);
      const testsupport::DrawnPoint b = PointAlong(e, static_cast<double>(i + 1) / kSteps);
      area += a.x * b.y - a.y * b.x;
    }
  }
  return area > 0.0;
}

double ElementLength(const DrawnElement& e) {
  if (e.radius == 0.0) return std::hypot(e.x1 - e.x0, e.y1 - e.y0);
  double sweep = std::atan2(e.y1 - e.cy, e.x1 - e.cx) - std::atan2(e.y0 - e.cy, e.x0 - e.cx);
  if (e.radius < 0.0) sweep = -sweep;
  while (sweep <= 1e-12) sweep += 2.0 * kPi;
  return std::fabs(e.radius) * sweep;
}

bool HasShortElement(const Contour& c) {
  double shortest = 1e300, longest = 0.0;
  for (const DrawnElement& e : c) {
    shortest = std::min(shortest, ElementLength(e));
    longest = std::max(longest, ElementLength(e));
  }
  return shortest < 0.5 * longest;
}

const std::vector<std::string>& ClosedOptions() {
  static const std::vector<std::string> options = {"arc-leads", "normal-leads", "tangent-leads", "vector-leads",
                                                   "overrun",   "joint0",       "joint1",        "z-repeat",
                                                   "joint0-overrun", "there-and-back"};
  return options;
}

const std::vector<std::string>& OpenOptions() {
  static const std::vector<std::string> options = {"arc-leads", "overrun", "joint0"};
  return options;
}

CorpusJob MakeJob(const JobRecipe& recipe) {
  const bool closed = IsClosed(recipe.contour);
  const std::vector<std::string>& options = closed ? ClosedOptions() : OpenOptions();
  if (recipe.option != "plain" && std::find(options.begin(), options.end(), recipe.option) == options.end()) {
    throw std::invalid_argument("no option \"" + recipe.option + "\" for a " + (closed ? "closed" : "open") + " contour");
  }
  Builder b;
  CorpusJob job = closed ? b.Closed(recipe.shape, recipe.contour, recipe.reversed, recipe.entry, recipe.tool,
                                    recipe.mustRefuse)
                         : b.Open(recipe.shape, recipe.contour, recipe.reversed, recipe.tool);
  // An open contour the generator never marks; a kept one whose cut-in
  // point no lead can leave without passing through the part is.
  job.mustRefuse = recipe.mustRefuse;
  ApplyOption(job, recipe.option);
  job.name += "/" + recipe.option;
  if (recipe.depth != 0.0) {
    job.depth = recipe.depth;
    job.firstPass = recipe.depth / 2.0;
    job.name += "/z" + Number(-recipe.depth);
  }
  return job;
}

std::string RecipeFixture(const JobRecipe& recipe) {
  std::ostringstream out;
  out << "    // " << MakeJob(recipe).name;
  out << "\n    {.shape = \"" << recipe.shape << "\",\n     .contour = {";
  for (std::size_t i = 0; i < recipe.contour.size(); ++i) {
    out << (i ? ",\n                 " : "") << ElementFixture(recipe.contour[i]);
  }
  out << "},\n     .reversed = " << (recipe.reversed ? "true" : "false");
  if (IsClosed(recipe.contour)) out << ", .entry = \"" << recipe.entry << "\"";
  out << ", .tool = " << Number(recipe.tool) << ", .option = \"" << recipe.option << "\"";
  out << ",\n     .mustRefuse = " << (recipe.mustRefuse ? "true" : "false") << ", .features = \"" << recipe.features
      << "\"";
  if (recipe.depth != 0.0) out << ", .depth = " << Number(recipe.depth);
  out << "},\n";
  return out.str();
}

std::vector<double> JobDepths(const CorpusJob& job) {
  if (job.passes == Passes::kOne) return {job.depth};
  return {job.firstPass, job.depth};
}

const std::vector<CorpusJob>& ContourCorpus() {
  static const std::vector<CorpusJob> corpus = MakeCorpus();
  return corpus;
}

std::string JobFixture(const CorpusJob& job) {
  std::ostringstream out;
  out << "// " << job.name << "\n{";
  for (std::size_t i = 0; i < job.contour.size(); ++i) out << (i ? ",\n " : "") << ElementFixture(job.contour[i]);
  out << "}\n// kind 0x" << std::hex << job.kind << std::dec << ", tool " << Number(job.toolDiameter) << ", left of travel";
  out << ", cut-in (" << Number(job.cutIn[0]) << ", " << Number(job.cutIn[1]) << "), exit (" << Number(job.exit[0])
      << ", " << Number(job.exit[1]) << ")";
  static const char* const kLeads[] = {"none", "arc", "normal", "tangent", "vector"};
  static const char* const kPasses[] = {"one pass", "Z repeat in range 1, signed cut", "Z repeat in range 2",
                                        "Z repeat"};
  out << ", leads " << kLeads[static_cast<int>(job.lead)];
  if (job.lead != Lead::kNone) out << " " << Number(job.leadAmount);
  if (job.lead == Lead::kVector) out << " (" << Number(job.approachAngle) << ", " << Number(job.escapeAngle) << " deg)";
  out << ", overrun " << Number(job.overrun) << ", " << kPasses[static_cast<int>(job.passes)];
  if (job.depth != kDepth || job.firstPass != kFirstPass) {
    out << ", depth " << Number(job.depth);
    if (job.passes != Passes::kOne) out << " (first pass " << Number(job.firstPass) << ")";
  }
  if (job.thereAndBack) out << ", there and back";
  if (job.mustRefuse) out << ", must be refused";
  out << "\n";
  return out.str();
}

fs::path KnownFailuresTable() { return testsupport::FixturePath("contour_known_failures.txt"); }

std::map<std::string, std::vector<std::string>> ReadKnownFailures(const fs::path& table,
                                                                  std::vector<std::string>& problems) {
  std::map<std::string, std::vector<std::string>> known;
  std::ifstream in(table);
  if (!in) problems.push_back("cannot read " + table.string());
  std::string previous;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, verdict;
    words >> name;
    std::vector<std::string> verdicts;
    while (words >> verdict) verdicts.push_back(verdict);
    const std::string where = "line " + std::to_string(number) + " (" + name + "): ";
    if (verdicts.empty()) problems.push_back(where + "no verdicts");
    if (!std::is_sorted(verdicts.begin(), verdicts.end())) problems.push_back(where + "verdicts out of order");
    if (!previous.empty() && name <= previous) problems.push_back(where + "out of order or repeated");
    previous = name;
    known[name] = verdicts;
  }
  return known;
}

// ---- the road

void ContourCorpusTest::SetUp() {
  CamDataTest::SetUp();
  g_postTable = testsupport::HandoverBuilder::DecimalPointPosts();
  ASSERT_TRUE(WriteDornPostTable().ok());
  fs::create_directories(home() / "UNIT" / "PGM" / "DAT");
}

void ContourCorpusTest::AddContourCurve(std::int32_t key, const Contour& contour, bool character) {
  CurveRecord curve;
  curve.key = key;
  // Text registered as a curve: its strokes are written with the character
  // definition that machines them, not among the drawing's figures.
  if (character) curve.kind = kCharacterCurveKind;
  curve.first = GetFigureCount(kTableCurves);
  g_figureTableSelector = kTableCurves;
  int stroke = 0;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const DrawnElement& e = contour[i];
    // A figure that does not start where the one before ends begins a new
    // stroke, which a character's figures tell by their number.
    if (i > 0 && std::hypot(e.x0 - contour[i - 1].x1, e.y0 - contour[i - 1].y1) > 1e-9) ++stroke;
    ClearCurrentFigure();
    g_curFigure.number = stroke;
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
  platform::SetFieldText(curve.name, "CONTOUR");
  g_curveTable[static_cast<std::size_t>(g_curveCount++)] = curve;
  g_figureTableSelector = 0;
}

// A plane contour over the curve as its dialog leaves it: tool at 500
// mm/min, cut at Z -5 from a start level of 50, the cut-in and the overrun
// at points, the job's leads and passes.
MachiningDefinition ContourCorpusTest::Definition(const CorpusJob& job, std::int32_t key) const {
  HoleDefinition base;
  MachiningDefinition d = MakeHoleDefinition(base);
  d.kind = job.kind;
  d.curves[0] = CurveListItem{1, key, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
  StepCondition& c = d.steps[0];
  c.endDepth = job.depth;
  c.zone1Key = c.zone2Key = 0xFFFF;
  c.zone1X = job.cutIn[0], c.zone1Y = job.cutIn[1];
  c.zone2X = job.exit[0], c.zone2Y = job.exit[1];
  c.overrun = job.overrun > 0.0 ? 1.0f : 0.0f;
  c.word208 = job.thereAndBack ? 1 : 0;
  static constexpr int kLeadKinds[] = {0, 4, 2, 3, 6};
  if (job.lead != Lead::kNone) {
    c.approachOn = c.escapeOn = 1;
    c.approachKind = c.escapeKind = kLeadKinds[static_cast<int>(job.lead)];
    c.value264 = c.value304 = job.leadAmount;
    // A vector: no tilt, the direction of travel in the plane.
    c.value272 = c.value312 = 0.0;
    c.value280 = job.approachAngle;
    c.value320 = job.escapeAngle;
  }
  switch (job.passes) {
    case Passes::kOne:
      break;
    // Start, cut per pass and end, under the reference Z: from -2 to -5.
    case Passes::kJointBlock0:
      c.repeat[0] = RepeatBlock{1, 0, 0, repeat_style::kZ, job.firstPass - job.depth, job.depth - job.firstPass, 0.0};
      break;
    case Passes::kJointBlock1:
      c.repeat[1] = RepeatBlock{1, 0, 0, repeat_style::kZ, job.firstPass - job.depth, job.firstPass - job.depth, 0.0};
      break;
    case Passes::kZRepeat:
      c.repeat[0] = RepeatBlock{1, 0, 0, repeat_style::kZ, job.firstPass - job.depth, job.firstPass - job.depth, 0.0};
      break;
  }
  AtcRecord& t = d.stepTools[0];
  t.diameter = static_cast<float>(job.toolDiameter);
  t.feed = 500.0f;
  return d;
}

// The drawing, the definition and the programs of the job before go; the
// program folder, the figure store, the definition slots and the post table
// stay (making those anew for every job took most of the corpus's time).
void ContourCorpusTest::ClearLastJob() {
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

namespace {

// Every straight plunge into the part (a feed move down in Z alone, below
// the top) at another feed than the definition's down feed, one line each;
// empty when there is none (or no down feed is given).
std::string PlungesOffTheDownFeed(const fs::path& nc, const std::vector<testsupport::CanonMove>& moves, double downFeed) {
  if (downFeed <= 0.0) return {};
  // The F word in force at each line of the program.
  std::vector<double> feedAt{0.0};
  std::ifstream in(nc);
  double feed = 0.0;
  for (std::string line; std::getline(in, line);) {
    const std::size_t f = line.find('F');
    if (f != std::string::npos && line.find('(') == std::string::npos) feed = std::atof(line.c_str() + f + 1);
    feedAt.push_back(feed);
  }
  std::string found;
  for (const testsupport::CanonMove& m : moves) {
    const bool plunge = m.kind == testsupport::CanonMove::Kind::kFeed && std::fabs(m.x - m.fromX) < 1e-6 &&
                        std::fabs(m.y - m.fromY) < 1e-6 && m.z < m.fromZ - 0.001 && m.z < 0.0;
    if (!plunge || m.line <= 0 || m.line >= static_cast<int>(feedAt.size())) continue;
    const double at = feedAt[static_cast<std::size_t>(m.line)];
    if (at == downFeed) continue;
    char text[160];
    std::snprintf(text, sizeof text, "FEED line %d: plunge to Z%.3f at F%g where the down feed is F%g\n", m.line, m.z,
                  at, downFeed);
    found += text;
  }
  return found;
}

}  // namespace

CorpusOutcome ContourCorpusTest::RunCorpusJob(const CorpusJob& job) {
  ClearLastJob();
  host_ = qup::RecordingHost{};
  CorpusOutcome out;
  std::set<std::string> verdicts;
  AddContourCurve(kCurveKey, job.contour, job.kind == kCharacterKind);
  g_machiningDefaults.overrun = static_cast<float>(job.overrun);
  StoreDefinition(Definition(job, kCurveKey), "輪郭加工_1");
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
  run.job.OverrunLength = static_cast<float>(job.overrun);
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
    if (text.find("＊＊＊") != std::string::npos) out.details += text + "\n";
  }
  const bool refused = run.job.RunIncomplete != 0 || !host_.errorBoxes.empty();

  const fs::path nc = home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC";
  // KELTO_CONTOUR_KEEP_NC=DIR keeps every corpus job's program.
  testsupport::KeepProgramFor("KELTO_CONTOUR_KEEP_NC", job.name, nc);
  const testsupport::MotionCheck motion = testsupport::CheckNcMotion(nc, home());
  out.ran = motion.ran;
  if (motion.ran) {
    // A run that stopped leaves a program cut short, marked incomplete: that
    // it ends without its end is what a stop is, not a fault of its moves.
    std::vector<testsupport::MotionViolation> violations;
    for (const testsupport::MotionViolation& v : motion.violations) {
      const bool cutShort = v.what.find("File ended with no percent sign") != std::string::npos ||
                            v.what.find("ends with the spindle running") != std::string::npos;
      if (!(refused && cutShort)) violations.push_back(v);
    }
    if (!violations.empty()) {
      verdicts.insert("MOTION");
      out.details += testsupport::Describe(violations);
    }
    testsupport::ContourCut cut;
    cut.contour = job.contour;
    cut.toolRadius = job.toolDiameter / 2;
    cut.side = testsupport::CutSide::kLeft;
    cut.depths = JobDepths(job);
    const testsupport::ContourCheckResult check = testsupport::CheckContourCut(cut, motion.moves);
    for (testsupport::Verdict v : check.Verdicts()) verdicts.insert(testsupport::VerdictName(v));
    out.details += check.Describe(4);
    const std::string feeds = PlungesOffTheDownFeed(nc, motion.moves, Definition(job, kCurveKey).steps[0].downFeed);
    if (!feeds.empty()) {
      verdicts.insert("FEED");
      out.details += feeds;
    }
  }
  if (job.mustRefuse) {
    // A contour the tool cannot follow: the run says so and what it leaves
    // is expected; a run that goes on as if all were well is the fault.
    if (refused) {
      std::erase_if(verdicts, [](const std::string& v) { return v.starts_with("ERROR-") || v == "UNCUT"; });
    } else {
      verdicts.insert("REFUSED-NOT");
    }
  }
  out.verdicts.assign(verdicts.begin(), verdicts.end());
  return out;
}

}  // namespace dorn::test
