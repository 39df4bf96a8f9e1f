// Contour programs measured against the walls they cut: each shape goes the
// real road (definition, CreateCamData, the companion's run, rs274) and
// every move below the part's top is held to the drawn contour: never
// nearer a wall than the tool's radius, never on the wrong side of it, and
// every wall the tool can reach is cut, or the program says it is not.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/machining/repeat_rules.h"
#include "tests/kelto_dorn/camdata/contour_job_fixture.h"

namespace dorn::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

class ContourWallTest : public ContourJobTest {
 protected:
  struct Job {
    DrawnContour drawn;
    double tool = 10.0;        // diameter
    bool right = false;        // the tool right of the drawn travel (a reversed step)
    std::array<double, 2> to{};  // the cut-in and exit point
    float overrun = 0.0f;
  };

  MachiningDefinition Definition(const Job& job) {
    AddDrawnCurve(620, job.drawn);
    MachiningDefinition d = PlaneContour(620);
    d.stepTools[0].diameter = static_cast<float>(job.tool);
    d.steps[0].word32 = job.right ? 1 : 0;
    d.steps[0].zone1X = d.steps[0].zone2X = job.to[0];
    d.steps[0].zone1Y = d.steps[0].zone2Y = job.to[1];
    d.steps[0].overrun = job.overrun != 0.0f ? 1.0f : 0.0f;
    g_machiningDefaults.overrun = job.overrun;
    overrunLength = job.overrun;
    return d;
  }

  // Runs the job and holds its moves to the walls: it must run to its end
  // without a box, cut nothing it must not, and leave no reachable wall
  // uncut.
  void ExpectCleanCut(const Job& job, const MachiningDefinition& d) {
    const CheckResult r = RunJob(d);
    EXPECT_EQ(r.status, 0) << r.nc;
    for (const std::string& box : host.errorBoxes) ADD_FAILURE() << box;
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(r.check.violations.empty()) << testsupport::Describe(r.check.violations);
    const testsupport::ContourCheckResult f = CheckWalls(r.check, job.drawn, job.tool * 0.5, job.right);
    EXPECT_TRUE(f.findings.empty()) << f.Describe() << r.nc;
  }
  void ExpectCleanCut(const Job& job) { ExpectCleanCut(job, Definition(job)); }

  // Text registered as a curve (kind 1332): each figure carries its
  // stroke's number, a figure that does not begin where the one before it
  // ends beginning the next stroke. The character definition's CAM data
  // writes the strokes with the definition, a point where each one ends.
  void AddCharacterCurve(std::int32_t key, const DrawnContour& strokes) {
    AddDrawnCurve(key, strokes);
    CurveRecord& curve = g_curveTable[static_cast<std::size_t>(g_curveCount - 1)];
    curve.kind = 1332;
    int stroke = 0;
    for (int i = curve.first; i < curve.end; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - curve.first);
      if (k > 0 && std::hypot(strokes[k].from[0] - strokes[k - 1].to[0], strokes[k].from[1] - strokes[k - 1].to[1]) > 1e-9) {
        ++stroke;
      }
      GetFigure(kTableCurves, i);
      g_curFigure.number = stroke;
      ASSERT_TRUE(PutFigure(kTableCurves, i));
    }
  }

  // Whether a line of the run's message list says `text`.
  bool Listed(const char* text) const {
    for (const std::string& line : host.listLines) {
      if (platform::Cp932ToUtf8(line).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // A named drawing and its cut-in point, cut with the tool of 10.
  struct Shape {
    const char* name;
    DrawnContour drawn;
    std::array<double, 2> to;
  };
  void ExpectCleanCuts(const std::vector<Shape>& shapes) {
    for (const Shape& k : shapes) {
      SCOPED_TRACE(k.name);
      ResetForAnotherJob();
      Job job;
      job.drawn = k.drawn;
      job.to = k.to;
      ExpectCleanCut(job);
    }
  }
};

// A circle of R20 about (50, 50) drawn as two or three arcs: where two arcs
// of the one circle meet there is no corner; the tool runs on round the
// offset circle, never to the centre and back. Cut as a boss (drawn
// clockwise) and as a bore.
TEST_F(ContourWallTest, ArcsOfOneCircleMeetWithoutACorner) {
  struct Case {
    const char* name;
    DrawnContour drawn;
  };
  const double c = std::cos(2.0 * kPi / 3.0) * 20.0, s = std::sin(2.0 * kPi / 3.0) * 20.0;
  const std::vector<Case> cases = {
      {"two arcs, bore", {Arc(70, 50, 30, 50, 50, 50, 20), Arc(30, 50, 70, 50, 50, 50, 20)}},
      {"three arcs, bore",
       {Arc(70, 50, 50 + c, 50 + s, 50, 50, 20), Arc(50 + c, 50 + s, 50 + c, 50 - s, 50, 50, 20),
        Arc(50 + c, 50 - s, 70, 50, 50, 50, 20)}},
  };
  for (const Case& k : cases) {
    for (const bool boss : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (boss ? ", boss" : ""));
      ResetForAnotherJob();
      Job job;
      job.drawn = boss ? Reversed(k.drawn) : k.drawn;
      job.to = {boss ? 90.0 : 60.0, 50.0};
      ExpectCleanCut(job);
    }
  }
}

// A lens (two arcs of R30 whose centres stand 30 apart) and a four-centre
// oval entered in the middle of an arc: the closing joint joins the two
// parts of that arc, which meet without a corner; the tool neither goes to
// the centre nor runs round the circle once more.
TEST_F(ContourWallTest, ALensAndAnOvalCloseWithoutCuttingThroughThePart) {
  const double h = std::sqrt(30.0 * 30.0 - 15.0 * 15.0);
  // The oval: end arcs R10 about (±20, 0), side arcs about (0, ∓30) that
  // touch them inside, where the line of the centres crosses the end arcs.
  const double apart = std::hypot(20.0, 30.0), side = 10.0 + apart;
  const double ex = 20.0 + 10.0 * 20.0 / apart, ey = 10.0 * 30.0 / apart;
  struct Case {
    const char* name;
    DrawnContour drawn;
    std::array<double, 2> inside, outside;  // cut-in points near the middle of an arc
  };
  const std::vector<Case> cases = {
      {"lens", {Arc(15, -h, 15, h, 0, 0, 30), Arc(15, h, 15, -h, 30, 0, 30)}, {5, 0}, {-10, 0}},
      {"oval",
       {Arc(ex, -ey, ex, ey, 20, 0, 10), Arc(ex, ey, -ex, ey, 0, -30, side), Arc(-ex, ey, -ex, -ey, -20, 0, 10),
        Arc(-ex, -ey, ex, -ey, 0, 30, side)},
       {0, 10},
       {0, 25}},
  };
  for (const Case& k : cases) {
    for (const bool boss : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (boss ? ", boss" : ", pocket"));
      ResetForAnotherJob();
      Job job;
      job.drawn = boss ? Reversed(k.drawn) : k.drawn;
      job.to = boss ? k.outside : k.inside;
      ExpectCleanCut(job);
    }
  }
}

// Contours whose last element is a clockwise arc: the closing joint after it
// takes the crossing on the tool's side. A quarter pie drawn clockwise is
// cut outside, as a boss, its bottom side too; a pocket drawn
// counter-clockwise closes with a concave arc.
TEST_F(ContourWallTest, AClockwiseLastArcClosesOnTheToolsSide) {
  ExpectCleanCuts({
      {"quarter pie boss", {Line(0, 0, 0, 40), Arc(0, 40, 40, 0, 0, 0, -40), Line(40, 0, 0, 0)}, {-20, 15}},
      {"pocket with a concave last arc",
       {Line(0, 0, 40, 0), Line(40, 0, 40, 40), Arc(40, 40, 0, 0, -10, 50, -std::sqrt(2600.0))},
       {35, 10}},
  });
}

// D shapes (a chord and an arc of 120 to 300 degrees) entered in the middle
// of their first element, the chord drawn first: the closing joint joins the
// last element, the arc, back to the chord on the tool's side. Counter-
// clockwise they are pockets, clockwise bosses.
TEST_F(ContourWallTest, ADShapeClosesItsArcBackOntoItsChord) {
  struct Case {
    double degrees;
    bool boss;
  };
  for (const Case& k : {Case{120, false}, Case{180, false}, Case{120, true}, Case{180, true}, Case{240, true},
                        Case{300, true}}) {
    {
      const double degrees = k.degrees;
      const bool boss = k.boss;
      SCOPED_TRACE(std::to_string(degrees) + (boss ? " boss" : " pocket"));
      ResetForAnotherJob();
      const double half = degrees * kPi / 360.0;
      const double x = 30.0 * std::sin(half), cy = -30.0 * std::cos(half);
      Job job;
      // The chord along y = 0, the arc over it (its centre at (0, cy)).
      job.drawn = boss ? DrawnContour{Line(x, 0, -x, 0), Arc(-x, 0, x, 0, 0, cy, -30)}
                       : DrawnContour{Line(-x, 0, x, 0), Arc(x, 0, -x, 0, 0, cy, 30)};
      job.to = {0.0, boss ? -15.0 : std::min(10.0, 0.5 * (cy + 30.0))};
      ExpectCleanCut(job);
    }
  }
}

// Circular segment pockets (an arc of R40 over 120 to 300 degrees, drawn
// first, and its chord) entered at the joint of chord and arc or over the
// chord's middle: the cut begins on the inside corner where the arc's
// offset begins and ends there after the chord. Joining the arc again at
// that corner ran it once more all the way round, through the chord's wall.
TEST_F(ContourWallTest, ASegmentEnteredAtItsCornerIsCutOnceRound) {
  struct Case {
    double degrees;
    bool atCorner;
  };
  for (const Case& k : {Case{120, true}, Case{240, false}, Case{240, true}, Case{300, false}}) {
    SCOPED_TRACE(std::to_string(k.degrees) + (k.atCorner ? " at the corner" : " over the chord"));
    ResetForAnotherJob();
    const double half = k.degrees * kPi / 360.0;
    const double x = 40.0 * std::sin(half), y = 40.0 * std::cos(half);
    Job job;
    job.drawn = {Arc(x, y, -x, y, 0, 0, 40), Line(-x, y, x, y)};
    job.to = k.atCorner ? std::array<double, 2>{x - 2.165, y + 1.25} : std::array<double, 2>{0, y + 10};
    ExpectCleanCut(job);
  }
}

// A half disc and a circular segment cut as bosses: the flat side is cut
// too, and the run goes past the plunge.
TEST_F(ContourWallTest, AnArcAndItsChordAsABossAreCutAllRound) {
  for (const double degrees : {120.0, 180.0, 240.0, 300.0}) {
    SCOPED_TRACE(degrees);
    ResetForAnotherJob();
    const double half = degrees * kPi / 360.0;
    const double x = 30.0 * std::sin(half), cy = -30.0 * std::cos(half);
    Job job;
    // Clockwise: the chord from left to right under an arc turning back over the top.
    job.drawn = {Arc(-x, 0, x, 0, 0, cy, -30), Line(x, 0, -x, 0)};
    job.to = {0, cy + 50.0};  // over the middle of the arc
    ExpectCleanCut(job);
  }
}

// A short element at a corner: chamfers and steps of 0.01 to 2 mm in a
// 100 x 100 pocket, chamfers on a 100 x 100 boss. Where the offset swallows
// the short elements the tool goes from the side before them to the side
// after them, never into the wall.
TEST_F(ContourWallTest, AShortElementAtACornerKeepsTheToolOutOfTheWall) {
  for (const double size : {0.01, 1.0, 2.0}) {
    for (const bool boss : {false, true}) {
      for (const bool chamfer : {true, false}) {
        if (boss && !chamfer) continue;  // chamfers only on the boss
        SCOPED_TRACE(std::to_string(size) + (boss ? " boss" : " pocket") + (chamfer ? " chamfer" : " step"));
        ResetForAnotherJob();
        std::vector<std::array<double, 2>> points = {{0, 0}, {100 - size, 0}};
        if (chamfer) {
          points.push_back({100, size});
        } else {
          // A step out of the side: along, out, along.
          points.push_back({100 - size, -size});
          points.push_back({100, -size});
        }
        points.insert(points.end(), {{100, 100}, {0, 100}, {0, 0}});
        Job job;
        job.drawn = boss ? Reversed(Polyline(points)) : Polyline(points);
        job.to = boss ? std::array<double, 2>{-20, 50} : std::array<double, 2>{20, 50};
        ExpectCleanCut(job);
      }
    }
  }
}

// A cut-in over the element after the first (an L and a D shape cut
// outside, entered over their top side; a pocket entered on a step of its
// bottom side): the lead meets the first element's line beyond where the
// path along that element ends. The tool came down there, beside the next
// element or in its wall, cut the first element backwards and stopped with
// error 2009; it comes down where the first element's path ends.
TEST_F(ContourWallTest, ACutInBeyondTheFirstElementComesDownWhereItsPathEnds) {
  ExpectCleanCuts({
      {"L outside", Polyline({{0, 0}, {0, 80}, {30, 80}, {30, 30}, {80, 30}, {80, 0}, {0, 0}}), {15, 90}},
      {"D outside", {Line(0, 0, 0, 40), Line(0, 40, 30, 40), Arc(30, 40, 30, 0, 30, 20, -20), Line(30, 0, 0, 0)},
       {15, 50}},
  });
  for (const double rise : {1.0, 4.0}) {
    SCOPED_TRACE("step of " + std::to_string(rise));
    ResetForAnotherJob();
    Job job;
    job.drawn = Polyline({{0, 0}, {50, 0}, {50, rise}, {100, rise}, {100, 100}, {0, 100}, {0, 0}});
    job.to = {49.5, 0.5 * rise};
    const CheckResult r = RunJob(Definition(job));
    EXPECT_EQ(r.status, 0) << r.nc;
    for (const std::string& box : host.errorBoxes) ADD_FAILURE() << box;
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    const testsupport::ContourCheckResult f = CheckWalls(r.check, job.drawn, job.tool * 0.5, false);
    EXPECT_FALSE(f.Has(testsupport::Verdict::kGouge) || f.Has(testsupport::Verdict::kWrongSide)) << f.Describe() << r.nc;
  }
}

// The same pocket with its step, left where it was entered, over the step:
// the walk comes back round onto the first side and cuts it up to where the
// cut began. The exit was kept off the inside corner at the far end of the
// last side, and the walk back ended there, leaving the whole bottom side
// uncut.
TEST_F(ContourWallTest, AWalkLeftOverTheStepAfterItsFirstSideCutsThatSide) {
  for (const double rise : {0.01, 1.0, 4.0}) {
    SCOPED_TRACE("step of " + std::to_string(rise));
    ResetForAnotherJob();
    Job job;
    job.drawn = Polyline({{0, 0}, {50, 0}, {50, rise}, {100, rise}, {100, 100}, {0, 100}, {0, 0}});
    job.to = {48, 0.5 * rise};
    ExpectCleanCut(job);
  }
}

// A step in the middle of a side, lower than the tool is wide: the tool
// cannot follow it and goes round its outer corner from the one level to
// the other. Both ways up, in a pocket and on a boss: the run stopped at the
// step with error 2009 and left the rest of the contour uncut.
TEST_F(ContourWallTest, AStepInASideIsCutRoundItsOuterCorner) {
  for (const double rise : {1.0, 4.0, -1.0, -4.0}) {
    for (const bool boss : {false, true}) {
      SCOPED_TRACE(std::to_string(rise) + (boss ? " boss" : " pocket"));
      ResetForAnotherJob();
      const DrawnContour pocket = Polyline({{0, 0}, {50, 0}, {50, rise}, {100, rise}, {100, 100}, {0, 100}, {0, 0}});
      Job job;
      job.drawn = boss ? Reversed(pocket) : pocket;
      job.to = boss ? std::array<double, 2>{-20, 50} : std::array<double, 2>{20, 50};
      ExpectCleanCut(job);
    }
  }
}

// A pocket whose bottom side is split 0.5 from its corner, entered on that
// short first piece: the corner consumes the piece, the tool comes down at
// the corner, and it went back along the side to the split, 4.5 into the
// wall behind the corner.
TEST_F(ContourWallTest, AShortFirstPieceOfASplitSideIsNotCutBackwards) {
  Job job;
  job.drawn = Polyline({{0, 0}, {0.5, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  job.to = {0.25, 0.25};
  ExpectCleanCut(job);
}

// A pocket the tool fits nowhere in (a slot 8 wide for a tool of 10, a
// circular segment whose offset shrinks to nothing, a hole of R4 drawn as
// one arc or as six) is not cut at all: no move goes below the part's top
// inside it, the message list names the contour and the program is marked
// incomplete. The holes' arcs are each turned inside out by the offset,
// none can be fetched, and the run ended with a program of its head alone
// and no word.
TEST_F(ContourWallTest, APocketNarrowerThanTheToolIsRefused) {
  const double x = 10.0 * std::sin(kPi / 3.0);
  DrawnContour sixArcs;
  for (int k = 0; k < 6; ++k) {
    const double a = k * kPi / 3.0, b = (k + 1) * kPi / 3.0;
    sixArcs.push_back(Arc(4 * std::cos(a), 4 * std::sin(a), 4 * std::cos(b), 4 * std::sin(b), 0, 0, 4));
  }
  sixArcs.back().to = {4.0, 0.0};  // closed exactly
  const std::vector<Shape> cases = {
      {"slot 8 wide", Polyline({{0, 0}, {60, 0}, {60, 8}, {0, 8}, {0, 0}}), {30, 4}},
      {"120 degree segment of R10", {Line(-x, 0, x, 0), Arc(x, 0, -x, 0, 0, -5, 10)}, {0, 2}},
      {"hole of R4 as one arc", {Arc(4, 0, 4, 0, 0, 0, 4)}, {0, 0}},
      {"hole of R4 as six arcs", sixArcs, {0, 0}},
  };
  for (const Shape& k : cases) {
    SCOPED_TRACE(k.name);
    ResetForAnotherJob();
    Job job;
    job.drawn = k.drawn;
    job.to = k.to;
    const CheckResult r = RunJob(Definition(job));
    EXPECT_TRUE(Listed("工具が輪郭に入りません")) << r.nc;
    EXPECT_NE(platform::Cp932ToUtf8(r.nc).find("未完成"), std::string::npos) << r.nc;
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    const testsupport::ContourCheckResult f = CheckWalls(r.check, job.drawn, job.tool * 0.5);
    EXPECT_FALSE(f.Has(testsupport::Verdict::kGouge) || f.Has(testsupport::Verdict::kWrongSide)) << f.Describe() << r.nc;
    for (const CanonMove& m : r.check.moves) EXPECT_GT(std::min(m.z, m.fromZ), -1e-6) << m.line << "\n" << r.nc;
  }
}

// The tool comes down at the cut-in point and is fed along the lead to the
// contour; a cut-in point in the wall, or so near it that the tool would
// touch it there or on the lead, is refused as a cut-in: the message list
// says so, the program is marked incomplete, and the tool comes down on the
// contour instead, never in the wall. A 100 x 100 pocket and the same square
// as a boss (drawn clockwise).
TEST_F(ContourWallTest, TheToolComesDownAtTheCutInPointUnlessThatIsInTheWall) {
  const DrawnContour pocket = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  const DrawnContour boss = Polyline({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}});
  struct Case {
    const char* name;
    DrawnContour drawn;
    std::array<double, 2> to;
    std::array<double, 2> foot;  // where the lead meets the path
    bool refused;
  };
  // The lead stands square to the first side: the bottom one of the pocket,
  // the left one of the boss.
  const std::vector<Case> cases = {
      {"pocket, 20 from the wall", pocket, {50, 20}, {50, 5}, false},
      {"pocket, 2 from the wall", pocket, {50, 2}, {50, 5}, true},
      {"boss, 20 from the wall", boss, {50, -20}, {-5, -20}, false},
      {"boss, inside the part", boss, {50, 20}, {-5, 20}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetForAnotherJob();
    Job job;
    job.drawn = k.drawn;
    job.to = k.to;
    // Left where the room is, apart from where it was entered.
    MachiningDefinition d = Definition(job);
    d.steps[0].zone2X = 50.0;
    d.steps[0].zone2Y = k.foot[0] < 0.0 ? -20.0 : 20.0;  // the boss's first foot is left of it
    const CheckResult r = RunJob(d);
    EXPECT_EQ(Listed("切込み点"), k.refused) << r.nc;
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(r.check.violations.empty()) << testsupport::Describe(r.check.violations);
    const testsupport::ContourCheckResult f = CheckWalls(r.check, job.drawn, job.tool * 0.5);
    EXPECT_TRUE(f.findings.empty()) << f.Describe() << r.nc;
    // Where the tool first goes below the part's top.
    const CanonMove* down = nullptr;
    for (const CanonMove& m : r.check.moves) {
      if (m.z < -1e-6 && m.fromZ > -1e-6) {
        down = &m;
        break;
      }
    }
    ASSERT_NE(down, nullptr) << r.nc;
    const std::array<double, 2> expected = k.refused ? k.foot : k.to;
    EXPECT_NEAR(down->x, expected[0], 0.001) << r.nc;
    EXPECT_NEAR(down->y, expected[1], 0.001) << r.nc;
  }
}

// Approach and escape moves run in the free room beside the cut: a normal
// approach and escape of 5 round a rectangle boss end away from the part,
// not on its wall; a tangent approach and escape of 3 in a bore with a tool
// of 6 stay inside the bore.
TEST_F(ContourWallTest, ApproachAndEscapeMovesStayOutOfTheWall) {
  struct Case {
    const char* name;
    DrawnContour drawn;
    double tool;
    std::int32_t kind;  // 2 normal, 3 tangent
    double distance;
    std::array<double, 2> to;
  };
  const std::vector<Case> cases = {
      {"rectangle boss, normal 5", Polyline({{0, 0}, {0, 60}, {100, 60}, {100, 0}, {0, 0}}), 10.0, 2, 5.0, {-20, 30}},
      {"bore, tangent 3", {Arc(20, 0, -20, 0, 0, 0, 20), Arc(-20, 0, 20, 0, 0, 0, 20)}, 6.0, 3, 3.0, {10, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetForAnotherJob();
    Job job;
    job.drawn = k.drawn;
    job.tool = k.tool;
    job.to = k.to;
    MachiningDefinition d = Definition(job);
    StepCondition& c = d.steps[0];
    c.approachOn = 1;
    c.approachKind = k.kind;
    c.value264 = k.distance;
    c.escapeOn = 1;
    c.escapeKind = k.kind;
    c.value304 = k.distance;
    ExpectCleanCut(job, d);
  }
}

// A 120 x 60 pocket with R5 corners, cut with a tool of 10 (the corners'
// offsets shrink to points), entered and left at (5, 10), on the path of
// the left side above the corner: the lead out of the corner runs along that
// side's path. With arc leads of 3 the walk ended where the TO point lies on
// the side, 5 short of the corner, and the side below was left uncut; it
// runs on to the corner. From there a normal escape of 5 leaves the wall (it
// was taken for the lead in, which runs the same way, and went 5 into the
// bottom wall), and an overrun has no room to run on.
TEST_F(ContourWallTest, ALeadOutAlongTheLastSidesPathMeetsItAtTheCorner) {
  struct Case {
    const char* name;
    std::int32_t lead;  // 0 none, 2 normal, 4 arcs
    double amount;
    float overrun;
  };
  for (const Case& k : {Case{"arc leads of 3", 4, 3.0, 0.0f}, Case{"normal leads of 5", 2, 5.0, 0.0f},
                        Case{"overrun of 5", 0, 0.0, 5.0f}}) {
    SCOPED_TRACE(k.name);
    ResetForAnotherJob();
    Job job;
    job.drawn = {Line(5, 0, 115, 0),   Arc(115, 0, 120, 5, 115, 5, 5),  Line(120, 5, 120, 55),
                 Arc(120, 55, 115, 60, 115, 55, 5), Line(115, 60, 5, 60), Arc(5, 60, 0, 55, 5, 55, 5),
                 Line(0, 55, 0, 5),    Arc(0, 5, 5, 0, 5, 5, 5)};
    job.to = {5, 10};
    job.overrun = k.overrun;
    MachiningDefinition d = Definition(job);
    if (k.lead != 0) {
      StepCondition& c = d.steps[0];
      c.approachOn = c.escapeOn = 1;
      c.approachKind = c.escapeKind = k.lead;
      c.value264 = c.value304 = k.amount;
    }
    ExpectCleanCut(job, d);
  }
}

// The same pocket cut there and back, entered and left at (60, 10) on the
// bottom side: the way back begins on the corner arc before that side,
// whose offset shrinks to a point, and goes round the whole pocket the
// other way to the foot of the lead. The return pass took the contour for
// an open one that arc left out, and stopped with error 2014 after the
// first way round.
TEST_F(ContourWallTest, APocketWhoseCornersTheToolFillsIsCutThereAndBack) {
  Job job;
  job.drawn = {Line(5, 0, 115, 0),   Arc(115, 0, 120, 5, 115, 5, 5),  Line(120, 5, 120, 55),
               Arc(120, 55, 115, 60, 115, 55, 5), Line(115, 60, 5, 60), Arc(5, 60, 0, 55, 5, 55, 5),
               Line(0, 55, 0, 5),    Arc(0, 5, 5, 0, 5, 5, 5)};
  job.to = {60, 10};
  MachiningDefinition d = Definition(job);
  d.steps[0].word208 = 1;
  ExpectCleanCut(job, d);
}

// A pocket whose first element is a corner fillet the offset makes vanish,
// entered and left from a TO point far from it: the lead runs across the
// pocket to the bottom side, and the exit's foot on the last side lies
// before that side's start. The walk took the contour for an open one (the
// fillet left out of it), ended at that foot and left the last side uncut;
// closed again, it ended at the offset of the bottom side's drawn start,
// behind the fillet, in its wall. It closes onto the bottom side up to
// where the cut began there.
TEST_F(ContourWallTest, APocketEnteredPastAVanishedFirstFilletIsClosedWhereTheCutBegan) {
  Job job;
  job.drawn = {Arc(0, 1, 1, 0, 1, 1, 1), Line(1, 0, 100, 0),  Line(100, 0, 100, 100),
               Line(100, 100, 0, 100),   Line(0, 100, 0, 60), Line(0, 60, 0, 1)};
  job.to = {90, 70};
  ExpectCleanCut(job);
}

// A boss whose top is an S of two arcs that meet the sides at a sharp turn
// back: the two-axis check bridges the offset pieces there, and the walk
// runs over its copy of the range with the bridging arcs, behind the job's
// elements. Entered half-way up its first side, it is closed back onto
// that side up to where the cut began. The overrun after the walk looked
// the closing element up in the copy, which was gone by then, built its
// exit lead on the last side instead and ran from the corner straight to
// the cut-in point, leaving the first side below the entry uncut.
TEST_F(ContourWallTest, AClosedContourWalkedOverBridgingArcsIsClosedWhereTheCutBegan) {
  Job job;
  job.drawn = Reversed({Line(0, 0, 100, 0), Line(100, 0, 100, 40), Arc(100, 40, 50, 40, 75, 40, 25),
                        Arc(50, 40, 0, 40, 25, 40, -25), Line(0, 40, 0, 0)});
  job.to = {-10, 20};
  ExpectCleanCut(job);
}

// A four-centre oval (R15 ends about (+-20, 0), R40 sides about (0, -+15),
// meeting where they touch) entered where its first end arc begins, with an
// overrun of 5, as a pocket and as a boss: the walk ends where it began,
// and the overrun runs on along the first arc, over what was cut first. It
// ran on along the last arc's own circle past the joint, 0.86 into the end
// wall of the pocket.
TEST_F(ContourWallTest, AClosedContourEnteredAtAJointRunsOnAlongItsFirstElement) {
  const double end = std::atan2(9.0, 12.0), side = std::atan2(24.0, 32.0);
  auto arc = [](double cx, double cy, double r, double a0, double a1) {
    return Arc(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), cx, cy,
               a1 > a0 ? r : -r);
  };
  const DrawnContour oval = {arc(20, 0, 15, -end, end), arc(0, -15, 40, side, kPi - side),
                             arc(-20, 0, 15, kPi - end, kPi + end), arc(0, 15, 40, kPi + side, 2 * kPi - side)};
  for (const bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "boss" : "pocket");
    ResetForAnotherJob();
    Job job;
    job.drawn = boss ? Reversed(oval) : oval;
    job.to = boss ? std::array<double, 2>{40, -15} : std::array<double, 2>{24, -3};
    job.overrun = 5.0f;
    ExpectCleanCut(job);
  }
}

// A lens pocket of two arcs entered near one of its corners, where the
// cut-in is moved onto the corner of the offset path, with an overrun of
// 5: the cut ends on that corner and has no room to run on. The run-on of
// no length was still run, from the corner to itself, which the last arc
// took for a whole turn of its circle, through the wall of the first arc.
TEST_F(ContourWallTest, AnOverrunWithNoRoomToRunOnLeavesTheToolWhereTheCutEnded) {
  Job job;
  job.drawn = {Arc(-31.119345, 61.8803, -30.486653, -33.930675, 0.899233, 14.18416, 57.446594),
               Arc(-30.486653, -33.930675, -31.119345, 61.8803, -55.770914, 13.809936, 54.022771)};
  job.tool = 8.0;
  job.to = {-27.48682338, 53.4436082};
  job.overrun = 5.0f;
  ExpectCleanCut(job);
}

// Characters (text registered as a curve, whose strokes the CAM data
// writes with the definition, a point at the end of each stroke): each
// stroke is cut along its length on the side the offset gives (4.25 to the
// left, or on the stroke itself, the character definition's own setting),
// and between strokes the tool is lifted to the level it came down from,
// taken across above the part and fed down again at the next stroke's
// start; it never moves from one stroke to the next at depth. The walk
// stopped at the first stroke's end, or went from the first bar straight up
// through the second bar's wall at depth.
TEST_F(ContourWallTest, ACharactersStrokesAreCutOneByOneWithTheToolLiftedBetween) {
  // The cut-in point lies above the first stroke's start, the exit point
  // beyond the last stroke's end, each on the side the offset takes (on the
  // stroke itself without one).
  struct Case {
    const char* name;
    DrawnContour strokes;
    std::array<double, 2> outwards;  // from the last stroke's end to the exit point, per mm of offset
  };
  const std::vector<Case> cases = {
      {"two bars", {Line(0, 0, 20, 0), Line(0, 15, 20, 15)}, {0, 1}},
      {"an L and a bar", {Line(0, 0, 20, 0), Line(20, 0, 20, 20), Line(40, 0, 60, 0)}, {0, 1}},
      {"a bar and an arc", {Line(0, 0, 20, 0), Arc(40, 0, 60, 0, 50, 0, -10)}, {1, 0}},
      {"three bars", {Line(0, 0, 20, 0), Line(0, 15, 20, 15), Line(0, 30, 20, 30)}, {0, 1}},
  };
  for (const Case& k : cases) {
    for (const bool onStroke : {false, true}) {
      SCOPED_TRACE(::testing::Message() << k.name << (onStroke ? ", on the stroke" : ", offset 4.25"));
      ResetForAnotherJob();
      Job job;
      job.drawn = k.strokes;
      job.tool = 8.5;
      job.to = {k.strokes.front().from[0], k.strokes.front().from[1] + (onStroke ? 0.0 : 9.25)};
      AddCharacterCurve(621, job.drawn);
      MachiningDefinition d = PlaneContour(621);
      d.kind = 0x8000;
      d.stepTools[0].diameter = static_cast<float>(job.tool);
      const double away = onStroke ? 0.0 : 9.25;
      d.steps[0].zone1X = job.to[0];
      d.steps[0].zone1Y = job.to[1];
      d.steps[0].zone2X = k.strokes.back().to[0] + away * k.outwards[0];
      d.steps[0].zone2Y = k.strokes.back().to[1] + away * k.outwards[1];
      d.steps[0].contourCentreFlag = onStroke ? 1 : 0;
      const CheckResult r = RunJob(d);
      EXPECT_EQ(r.status, 0) << r.nc;
      for (const std::string& box : host.errorBoxes) ADD_FAILURE() << box;
      if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
      EXPECT_TRUE(r.check.violations.empty()) << testsupport::Describe(r.check.violations) << r.nc;
      // On the stroke the tool's centre runs along it: the wall it leaves
      // is the stroke's own, taken as one of no width.
      if (!onStroke) {
        const testsupport::ContourCheckResult f = CheckWalls(r.check, job.drawn, job.tool * 0.5);
        EXPECT_TRUE(f.findings.empty()) << f.Describe() << r.nc;
      }
      // Every stroke is cut at depth along its length, and no move at depth
      // joins two strokes: each run of moves at depth stays by one stroke.
      const double offset = onStroke ? 0.0 : 4.25;
      std::vector<CanonMove> depth = CuttingMoves(r.check, -5.0);
      auto nearStroke = [&](const DrawnPiece& p, double x, double y) {
        const testsupport::DrawnElement e = p.radius == 0.0
                                                ? testsupport::DrawnLine(p.from[0], p.from[1], p.to[0], p.to[1])
                                                : testsupport::DrawnArc(p.from[0], p.from[1], p.to[0], p.to[1],
                                                                        p.centre[0], p.centre[1], p.radius);
        return std::fabs(testsupport::DistanceFromContour({e}, x, y) - offset) < 0.01;
      };
      for (const DrawnPiece& p : k.strokes) {
        int touching = 0;
        for (const CanonMove& m : depth) touching += nearStroke(p, m.x, m.y) ? 1 : 0;
        EXPECT_GT(touching, 0) << "a stroke is not cut\n" << r.nc;
      }
      for (const CanonMove& m : depth) {
        if (std::hypot(m.x - m.fromX, m.y - m.fromY) < 1e-9) continue;
        bool onOne = false;
        for (const DrawnPiece& p : k.strokes) {
          for (const DrawnPiece& q : k.strokes) {
            onOne = onOne || (nearStroke(p, m.fromX, m.fromY) && nearStroke(q, m.x, m.y) &&
                              (&p == &q || std::hypot(p.to[0] - q.from[0], p.to[1] - q.from[1]) < 1e-9));
          }
        }
        // The lead into the first stroke comes from the cut-in point.
        const bool lead = std::hypot(m.fromX - job.to[0], m.fromY - job.to[1]) < 0.001;
        EXPECT_TRUE(onOne || lead) << "a move at depth from one stroke to another, line " << m.line << "\n" << r.nc;
      }
      // Between strokes the tool goes up to the level it came down from
      // (Z 5, the start of the cut-in's descent), never a rapid below it.
      for (const CanonMove& m : r.check.moves) {
        if (m.kind == CanonMove::Kind::kTraverse && (m.x != m.fromX || m.y != m.fromY)) {
          EXPECT_GE(std::min(m.z, m.fromZ), 5.0 - 0.001) << "a rapid sideways low, line " << m.line << "\n" << r.nc;
        }
      }
    }
  }
}

// A contour the engine cannot cut is refused before the tool comes down into
// the part, with its numbered message: elements that do not meet (two lines
// 1 apart, a square one of whose sides stops 0.5 short of the corner), and
// an open contour asked for an area cut, which clears what a closed one
// encloses. The program is cut short there: no program end, and its last
// line says it is unfinished.
TEST_F(ContourWallTest, AContourTheEngineCannotCutIsRefusedBeforeAnyMoveAtDepth) {
  struct Case {
    const char* name;
    DrawnContour drawn;
    std::array<double, 2> to;
    bool areaCut;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"two lines apart", {Line(0, 0, 50, 0), Line(51, 0, 100, 0)}, {0, 10}, false, "ERROR.2009"},
      {"a side short of its corner",
       {Line(0, 0, 100, 0), Line(100, 0, 100, 99.5), Line(100, 100, 0, 100), Line(0, 100, 0, 0)},
       {50, 10},
       false,
       "ERROR.2009"},
      {"an open L as an area cut", {Line(0, 0, 100, 0), Line(100, 0, 100, 50)}, {0, 10}, true, "ERROR.2031"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetForAnotherJob();
    Job job;
    job.drawn = k.drawn;
    job.to = k.to;
    MachiningDefinition d = Definition(job);
    if (k.areaCut) {
      d.steps[0].stepMode = 1;
      d.steps[0].areaCutValue = 4.0;
    }
    const CheckResult r = RunJob(d);
    EXPECT_NE(r.status, 0) << r.nc;
    EXPECT_EQ(host.errorBoxes.size(), 1u) << r.nc;
    if (!host.errorBoxes.empty()) {
      EXPECT_NE(host.errorBoxes[0].find(k.error), std::string::npos) << host.errorBoxes[0];
    }
    EXPECT_EQ(r.nc.find("M30"), std::string::npos) << r.nc;
    EXPECT_NE(platform::Cp932ToUtf8(r.nc).find("未完成"), std::string::npos) << r.nc;
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    for (const CanonMove& m : r.check.moves) {
      EXPECT_GE(std::min(m.z, m.fromZ), 0.0) << "a move into the part, line " << m.line << "\n" << r.nc;
    }
  }
}

// A triangular pocket entered and left near its 60 degree corner, between
// the walls that meet there, with a normal or a tangent approach and
// escape of 5: at full length the normal ones came down and left 2.45
// into the wall beside the corner, the tangent ones ran into the wall
// behind. Each is made as long as keeps clear of every wall.
TEST_F(ContourWallTest, AStraightLeadIsShortenedToStayOffTheWallBesideIt) {
  for (const int kind : {2, 3}) {
    SCOPED_TRACE(kind == 2 ? "normal" : "tangent");
    ResetForAnotherJob();
    Job job;
    job.drawn = Polyline({{0, 0}, {100, 0}, {40, 70}, {0, 0}});
    job.to = {8.649100931, 5.019268182};
    MachiningDefinition d = Definition(job);
    StepCondition& c = d.steps[0];
    c.approachOn = c.escapeOn = 1;
    c.approachKind = c.escapeKind = kind;
    c.value264 = c.value304 = 5.0;
    ExpectCleanCut(job, d);
  }
}

// An exit point whose lead meets the path of the last element nowhere
// ahead of the tool. An open L (along X, then up) cut with its cut-in and
// exit point both at its start, on the wall: the exit's lead, square to the
// last side through that point, meets the last side's path only behind
// the tool, below where that side's path begins. The walk followed it back
// down the side 5 into the first wall and left the side uncut. The last side
// is cut to its end, the overrun runs on from there, and the list says
// where the tool left.
TEST_F(ContourWallTest, AnExitPointBehindTheLastSidesPathEndsTheCutAtItsEnd) {
  Job job;
  job.drawn = Polyline({{0, 0}, {100, 0}, {100, 50}});
  job.to = {0, 0};
  job.overrun = 5.0f;
  ExpectCleanCut(job);
  EXPECT_TRUE(Listed("は終点で逃げます"));

  // A pocket with R5 corners that a tool of 12 fills, entered and left
  // through a point in its lower left corner, below the corner fillet's
  // centre: the exit's lead (through the fillet's centre, square to the
  // fillet, which the offset consumes) runs parallel to the left side's
  // path, and the tool went down that side and on straight to the exit
  // point at depth, 1.5 into the corner's wall. It ends where the left side's
  // path ends. (Where the tool comes down, 1 short of the bottom side's
  // path, beside that fillet, is another fault and not this test's.)
  ResetForAnotherJob();
  job.drawn = {Line(5, 0, 115, 0),   Arc(115, 0, 120, 5, 115, 5, 5),  Line(120, 5, 120, 55),
               Arc(120, 55, 115, 60, 115, 55, 5), Line(115, 60, 5, 60), Arc(5, 60, 0, 55, 5, 55, 5),
               Line(0, 55, 0, 5),    Arc(0, 5, 5, 0, 5, 5, 5)};
  job.tool = 12.0;
  job.to = {5, 4.5056};
  job.overrun = 0.0f;
  const CheckResult r = RunJob(Definition(job));
  EXPECT_EQ(r.status, 0) << r.nc;
  if (!r.check.ran) return;
  const std::vector<CanonMove> atDepth = CuttingMoves(r.check, -5.0);
  ASSERT_FALSE(atDepth.empty()) << r.nc;
  EXPECT_NEAR(atDepth.back().x, 6.0, 0.001) << r.nc;
  EXPECT_NEAR(atDepth.back().y, 6.0, 0.001) << r.nc;
}

// A 100 x 100 pocket entered by a lead arc of 3 where the path of its
// first side begins, in the corner: no arc fits there, and the tool comes
// down onto the contour straight. That was done without a word; the list
// names the arc left out.
TEST_F(ContourWallTest, ALeadArcWithNoRoomIsLeftOutAndNamed) {
  Job job;
  job.drawn = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  job.to = {5, 20};
  MachiningDefinition d = Definition(job);
  StepCondition& c = d.steps[0];
  c.approachOn = c.escapeOn = 1;
  c.approachKind = c.escapeKind = 4;
  c.value264 = c.value304 = 3.0;
  const CheckResult r = RunJob(d);
  EXPECT_EQ(r.status, 0) << r.nc;
  EXPECT_TRUE(Listed("切込み円弧の入る余地がありません")) << r.nc;
  if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
  const testsupport::ContourCheckResult f = CheckWalls(r.check, job.drawn, job.tool * 0.5);
  EXPECT_FALSE(f.Has(testsupport::Verdict::kGouge) || f.Has(testsupport::Verdict::kWrongSide)) << f.Describe() << r.nc;
}

// The vector escape moves the tool away by its distance: up and out along
// the angles it was given, not nowhere.
TEST_F(ContourWallTest, AVectorEscapeMovesTheToolAwayByItsDistance) {
  Job job;
  job.drawn = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  job.to = {50, 20};
  MachiningDefinition d = Definition(job);
  StepCondition& c = d.steps[0];
  c.escapeOn = 1;
  c.escapeKind = 6;
  c.value304 = 4.0;
  c.value312 = 90.0;  // straight up
  c.value320 = 0.0;
  const CheckResult r = RunJob(d);
  EXPECT_EQ(r.status, 0) << r.nc;
  if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
  // The last feed move at depth, then the escape: 4 straight up from there.
  const CanonMove* last = nullptr;
  const CanonMove* escape = nullptr;
  for (const CanonMove& m : r.check.moves) {
    if (m.kind == CanonMove::Kind::kTraverse) continue;
    if (std::fabs(m.fromZ + 5.0) < 1e-6 && std::fabs(m.z + 5.0) < 1e-6) last = &m;
    if (last != nullptr && &m != last && std::fabs(m.fromZ + 5.0) < 1e-6 && m.z > m.fromZ) {
      escape = &m;
      break;
    }
  }
  ASSERT_NE(escape, nullptr) << r.nc;
  EXPECT_NEAR(escape->z, -1.0, 0.001) << r.nc;
  EXPECT_NEAR(escape->x, escape->fromX, 0.001) << r.nc;
  EXPECT_NEAR(escape->y, escape->fromY, 0.001) << r.nc;
}

// Depth passes at -2 and -5 under a contour cut at Z -5, by a Z repeat in
// either range, its values under the contour's depth as the repeat dialog
// keeps them (start 3, end 0), the cut per pass typed either way: each depth
// is cut all round, and the run ends normally. The joint written after a Z
// repeat once jumped back to the cut-in, which the repeat runs from: taking
// that jump ran the repeat again inside itself until the call stack
// overflowed.
TEST_F(ContourWallTest, DepthPassesCutEachDepthAllRound) {
  struct Case {
    const char* name;
    int range;
    double step;
  };
  for (const Case& k : {Case{"first range, cut -3", 0, -3.0}, Case{"second range, cut 3", 1, 3.0},
                        Case{"first range, cut 3", 0, 3.0}}) {
    SCOPED_TRACE(k.name);
    ResetForAnotherJob();
    Job job;
    job.drawn = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    job.to = {50, 10};
    MachiningDefinition d = Definition(job);
    d.steps[0].repeat[k.range] = RepeatBlock{1, 0, 0, repeat_style::kZ, 3.0, k.step, 0.0};
    const CheckResult r = RunJob(d);
    EXPECT_EQ(r.status, 0) << r.nc;
    for (const std::string& box : host.errorBoxes) ADD_FAILURE() << box;
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    const testsupport::ContourCheckResult f = CheckWalls(r.check, job.drawn, job.tool * 0.5, false, {-2.0, -5.0});
    EXPECT_TRUE(f.findings.empty()) << f.Describe() << r.nc;
  }
}

// A pocket whose first element is a corner fillet the offset consumes: the
// walk begins on the side after it, where the lead from the cut-in crosses
// that side's offset at a slant. Every pass of a Z repeat enters there as
// the first does; the second pass joined the lead to the side as a corner
// between two offset elements and went round a joint that was never drawn,
// 2 mm into the fillet's wall.
TEST_F(ContourWallTest, EveryDepthPassEntersWhereTheFirstDid) {
  Job job;
  job.drawn = {Arc(0, 1, 1, 0, 1, 1, 1), Line(1, 0, 100, 0), Line(100, 0, 100, 100), Line(100, 100, 0, 100),
               Line(0, 100, 0, 1)};
  job.to = {60, 15};
  MachiningDefinition d = Definition(job);
  d.steps[0].repeat[0] = RepeatBlock{1, 0, 0, repeat_style::kZ, 3.0, -3.0, 0.0};
  const CheckResult r = RunJob(d);
  EXPECT_EQ(r.status, 0) << r.nc;
  for (const std::string& box : host.errorBoxes) ADD_FAILURE() << box;
  if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
  const testsupport::ContourCheckResult f = CheckWalls(r.check, job.drawn, job.tool * 0.5, false, {-2.0, -5.0});
  EXPECT_FALSE(f.Has(testsupport::Verdict::kGouge) || f.Has(testsupport::Verdict::kWrongSide)) << f.Describe() << r.nc;
}

// Where the offset paths of two elements cross, the path turns at their
// crossing: a sharp corner on the path, at an outside corner of a boss as
// at an inside corner of a pocket. A round about the drawn corner would
// pass the corner at the radius and never reach the crossing, which lies
// the radius over the cosine of half the turn out from it.
TEST_F(ContourWallTest, CornersAreCutAtTheCrossingOfTheOffsetPaths) {
  struct Case {
    const char* name;
    DrawnContour drawn;
    std::array<double, 2> to;
    std::vector<std::array<double, 2>> crossings;  // path corners the tool must reach, radius 5
  };
  const double h = 40.0 * std::sin(kPi / 3.0);
  const std::vector<Case> cases = {
      {"square boss, right-angled outside corners",
       Polyline({{0, 0}, {0, 40}, {40, 40}, {40, 0}, {0, 0}}),
       {-10, 20},
       {{-5, -5}, {-5, 45}, {45, 45}, {45, -5}}},
      {"triangle boss, corners of 60 degrees: the crossings lie twice the radius out",
       Polyline({{0, 0}, {20, h}, {40, 0}, {0, 0}}),
       {20, -10},
       {{20, h + 10}, {-10 * std::cos(kPi / 6.0), -5}, {40 + 10 * std::cos(kPi / 6.0), -5}}},
      {"side and half circle as a boss: the side's path crosses the wider circle's",
       {Line(0, 0, 0, 40), Arc(0, 40, 0, 0, 0, 20, -20)},
       {-10, 20},
       {{-5, 20 + std::sqrt(600.0)}, {-5, 20 - std::sqrt(600.0)}}},
      {"square pocket, inside corners",
       Polyline({{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}),
       {20, 10},
       {{5, 5}, {35, 5}, {35, 35}, {5, 35}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetForAnotherJob();
    Job job;
    job.drawn = k.drawn;
    job.to = k.to;
    const CheckResult r = RunJob(Definition(job));
    EXPECT_EQ(r.status, 0) << r.nc;
    for (const std::string& box : host.errorBoxes) ADD_FAILURE() << box;
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(r.check.violations.empty()) << testsupport::Describe(r.check.violations);
    const testsupport::ContourCheckResult f = CheckWalls(r.check, job.drawn, job.tool * 0.5, job.right);
    EXPECT_TRUE(f.findings.empty()) << f.Describe() << r.nc;
    for (const std::array<double, 2>& corner : k.crossings) {
      bool reached = false;
      for (const testsupport::CanonMove& m : r.check.moves) {
        if (m.kind == testsupport::CanonMove::Kind::kTraverse || m.z > -1.0) continue;
        reached = reached || std::hypot(m.x - corner[0], m.y - corner[1]) < 0.002;
      }
      EXPECT_TRUE(reached) << "X" << corner[0] << " Y" << corner[1] << "\n" << r.nc;
    }
  }
}

}  // namespace
}  // namespace dorn::test
