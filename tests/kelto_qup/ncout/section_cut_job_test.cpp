// The section cut from the hand-over to the NC program: a "CALL_ON" range
// before a set-up contour, machined by the overrun command after it. The
// program is read back by rs274 and judged by the independent contour check
// and by the moves' own geometry.
#include <cmath>
#include <limits>
#include <string>
#include <map>

#include "tests/kelto_qup/ncout/nc_run_fixture.h"
#include "tests/kelto_qup/support/contour_check.h"

namespace ncrun {
namespace {

class SectionCutJobTest : public NcRunTest {
 protected:
  // How the set-up contour is called: stepped (0 to 100 by 25), not at
  // all, or in a call of one pass.
  enum class Call { kStepped, kNone, kOnePass };
  struct Options {
    double cutInX = 50.0, cutInY = -20.0;  // the cut-in point, below the first side
    double exitX = -20.0, exitY = 30.0;    // the exit point, left of the last side
    bool overGroup = true;                 // the set-up contour over a figure group
    Call called = Call::kStepped;
    double pitch = 5.0;     // the contour pitch (d3)
    bool approach = false;  // d5 set, an approach element after the overrun
    bool rounded = false;   // R10 corners (the exit then below left of the last one)
  };
  // The rectangle 0..100 x 0..60 drawn counter-clockwise from (0, 0), cut
  // outside (offset 5) at Z -5, as the CAM data hands a section cut over: a
  // "CALL_ON" stepping 0 to 100 by 25, the cut-in at a point, a set-up
  // contour over a figure group of the rectangle (or over its figures), the
  // overrun command at the exit point with the pitch feed, an escape.
  static HandoverBuilder Job(const Options& o) {
    HandoverBuilder job;
    job.Begin();
    for (const testsupport::DrawnElement& e : Walls(o.rounded)) {
      if (e.radius == 0.0) {
        job.Line(100, e.x0, e.y0, e.x1, e.y1);
      } else {
        job.Arc(100, e.radius, e.x0, e.y0, e.x1, e.y1, e.cx, e.cy);
      }
    }
    handover::NcElement& group = job.Add(110, 0x3100);
    group.d1 = -5.0;
    group.d4 = testsupport::RangeRef(100, 100);
    group.d5 = -5.0;
    group.d7 = 300.0;
    job.BeginProcess(400, 1, -30.0, -30.0, 50.0, 1000.0, 10.0);
    testsupport::CallSpec call;
    call.kind = 0x110;
    call.start = 0.0;
    call.step = o.called == Call::kOnePass ? 0.0 : 25.0;
    call.end = 100.0;
    if (o.called != Call::kNone) testsupport::AddCallOn(job, 401, call);
    handover::NcElement& cutIn = job.Add(401, 0x7300);
    cutIn.flags = 0x60 | 0x100;
    cutIn.d2 = o.cutInX;
    cutIn.d3 = o.cutInY;
    cutIn.d5 = -5.0;
    job.Add(401, 0x6200).d4 = 10.0;
    handover::NcElement& setup = job.Add(401, 0x7140);
    setup.flags = 0x9000 | 0x300;
    setup.d1 = -5.0;
    setup.d3 = o.pitch;
    setup.d4 = o.overGroup ? testsupport::RangeRef(110, 110) : testsupport::RangeRef(100, 100);
    setup.d5 = o.approach ? -5.0 : 0.0;
    setup.d7 = 300.0;
    handover::NcElement& overrun = job.Add(401, 0x7400);
    overrun.flags = 0x60 | 0x9000;
    overrun.d2 = o.exitX;
    overrun.d3 = o.exitY;
    overrun.d7 = 150.0;
    if (o.approach) job.Add(401, 0x7520).d4 = 10.0;
    job.Add(401, 0x6300).d4 = 10.0;
    job.ProcessEnd(500);
    job.End();
    return job;
  }
  // The rectangle, with sharp or R10 corners.
  static std::vector<testsupport::DrawnElement> Walls(bool rounded) {
    using testsupport::DrawnArc;
    using testsupport::DrawnLine;
    if (!rounded) {
      return {DrawnLine(0, 0, 100, 0), DrawnLine(100, 0, 100, 60), DrawnLine(100, 60, 0, 60), DrawnLine(0, 60, 0, 0)};
    }
    return {DrawnLine(10, 0, 90, 0),   DrawnArc(90, 0, 100, 10, 90, 10, 10),  DrawnLine(100, 10, 100, 50),
            DrawnArc(100, 50, 90, 60, 90, 50, 10), DrawnLine(90, 60, 10, 60),  DrawnArc(10, 60, 0, 50, 10, 50, 10),
            DrawnLine(0, 50, 0, 10),   DrawnArc(0, 10, 10, 0, 10, 10, 10)};
  }

  // Runs the job and reads it back: the moves rs274 made, every rule of the
  // motion check kept, and the contour check's verdicts on them (a tool of
  // radius 5 outside the rectangle at Z -5; only part of the wall is cut).
  testsupport::MotionCheck RunAndRead(const Options& o) {
    HandoverBuilder job = Job(o);
    Run(job);
    EXPECT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front() << NcText();
    testsupport::MotionCheck check;
    ReadBack({.partTop = 0.0, .rapidIntoCut = true}, &check);
    if (!check.ran) return check;
    testsupport::ContourCut cut;
    cut.contour = Walls(o.rounded);
    cut.toolRadius = 5.0;
    cut.side = testsupport::CutSide::kOutside;
    cut.depths = {-5.0};
    const testsupport::ContourCheckResult verdicts = testsupport::CheckContourCut(cut, check.moves);
    for (const testsupport::Verdict v :
         {testsupport::Verdict::kGouge, testsupport::Verdict::kWrongSide, testsupport::Verdict::kRapidLow}) {
      EXPECT_FALSE(verdicts.Has(v)) << verdicts.Describe() << NcText();
    }
    return check;
  }
  // The feed of each feed move's line, as rs274 set it.
  static std::map<int, double> FeedsByLine(const testsupport::MotionCheck& check) {
    std::map<int, double> feeds;
    double feed = 0.0;
    for (const testsupport::CanonCall& c : check.calls) {
      if (c.name == "SET_FEED_RATE") feed = std::stod(c.args.substr(c.args.find_first_of("0123456789.-")));
      if (c.name == "STRAIGHT_FEED" || c.name == "ARC_FEED") feeds[c.line] = feed;
    }
    return feeds;
  }
};

// The cut-in point (50, -20) lies below the first side: its lead meets the
// offset contour at (50, -5). The exit point lies left of the last side (or
// below left of the last corner): its lead meets it at (-5, 30) (or on the
// corner's arc). Between them the offset contour is 270 long with sharp
// corners.
constexpr double kStartX = 50.0, kStartY = -5.0;
constexpr double kEndX = -5.0, kEndY = 30.0;
constexpr double kPathLength = 270.0;
// The corners of the offset contour between them (the offset sides meet
// there, beyond the rectangle's corners).
constexpr double kCorners[][2] = {{105.0, -5.0}, {105.0, 65.0}, {-5.0, 65.0}};

// Turned back after each overrun (d5 of the set-up contour 0): from the
// SET TO crossing the tool runs on along the offset contour by the pitch at
// the pitch feed, section after section, and stops at the exit's crossing.
// Round corners are followed round, never cut across.
TEST_F(SectionCutJobTest, TheSectionsRunOnAlongTheOffsetContourByThePitch) {
  for (const bool rounded : {false, true}) {
    SCOPED_TRACE(rounded ? "R10 corners" : "sharp corners");
    Reset();
    Options o;
    o.rounded = rounded;
    if (rounded) o.exitX = o.exitY = -10.0;
    const testsupport::MotionCheck check = RunAndRead(o);
    if (!check.ran) return;
    const std::vector<testsupport::CanonMove> moves = testsupport::MovesAtHeight(check, -5.0);
    ASSERT_GE(moves.size(), 50u) << NcText();
    const std::map<int, double> feeds = FeedsByLine(check);
    // The lead ends at the SET TO crossing; from there every move is a run
    // on, at the pitch feed, no longer than the pitch.
    EXPECT_NEAR(moves[0].x, kStartX, 1e-6);
    EXPECT_NEAR(moves[0].y, kStartY, 1e-6);
    double along = 0.0;
    for (std::size_t i = 1; i < moves.size(); ++i) {
      const testsupport::CanonMove& m = moves[i];
      const double length = std::hypot(m.x - m.fromX, m.y - m.fromY);
      EXPECT_LE(length, o.pitch + 1e-6) << "line " << m.line;
      EXPECT_NEAR(feeds.at(m.line), 150.0, 1e-9) << "line " << m.line;
      along += length;
      if (rounded) {
        // On the offset contour, arcs as chords within the chord tolerance.
        EXPECT_NEAR(testsupport::DistanceFromContour(Walls(true), m.x, m.y), 5.0, 0.012) << "line " << m.line;
        continue;
      }
      // Each run on ends a pitch on from the one before, or at a corner
      // the contour turns at on its way.
      bool corner = false;
      for (const auto& c : kCorners) corner = corner || (std::fabs(m.x - c[0]) < 1e-6 && std::fabs(m.y - c[1]) < 1e-6);
      const double k = along / o.pitch;
      EXPECT_TRUE(corner || std::fabs(k - std::round(k)) < 1e-6) << "line " << m.line << " at " << along;
    }
    if (rounded) {
      // The exit's lead runs to the last corner's centre (10, 10).
      const double r = 15.0 / std::sqrt(2.0);
      EXPECT_NEAR(moves.back().x, 10.0 - r, 1e-3);
      EXPECT_NEAR(moves.back().y, 10.0 - r, 1e-3);
    } else {
      EXPECT_NEAR(along, kPathLength, 1e-6);
      EXPECT_NEAR(moves.back().x, kEndX, 1e-6);
      EXPECT_NEAR(moves.back().y, kEndY, 1e-6);
    }
  }
}

// Walked back (a negative pitch) round the R10 corners: each overrun that
// ends on an arc of the offset contour runs on round it the way it is
// walked. Run round it the other way from the walk point, the run on went
// past the corner along the arc's circle and into the wall beside it, and
// the guard stopped the run there.
TEST_F(SectionCutJobTest, WalkedBackTheRunOnFollowsTheOffsetArcsTheWayItWalks) {
  for (const double pitch : {-5.0, -7.0}) {
    SCOPED_TRACE(pitch);
    Reset();
    const testsupport::MotionCheck check = RunAndRead({.exitX = -10.0, .exitY = -10.0, .pitch = pitch, .rounded = true});
    if (!check.ran) return;
    EXPECT_EQ(run->job.RunIncomplete, 0) << NcText();
    const std::vector<testsupport::CanonMove> moves = testsupport::MovesAtHeight(check, -5.0);
    ASSERT_GE(moves.size(), 30u) << NcText();
    for (std::size_t i = 1; i < moves.size(); ++i) {
      const testsupport::CanonMove& m = moves[i];
      EXPECT_NEAR(testsupport::DistanceFromContour(Walls(true), m.x, m.y), 5.0, 0.012) << "line " << m.line;
    }
  }
}

// With d5 of the set-up contour set and an approach element after the
// overrun command, that element runs after each overrun instead of the
// turn: the tool leaves the contour, and comes down again a pitch on, never
// running on along the wall at depth. A negative pitch walks the contour
// back, from the exit's crossing to the cut-in's.
TEST_F(SectionCutJobTest, AnApproachElementRunsInsteadOfTheTurnAndANegativePitchWalksBack) {
  struct Case {
    const char* what;
    bool approach;
    double pitch;
    double firstX, firstY, lastX, lastY;
  };
  const Case cases[] = {
      {"approach element", true, 5.0, kStartX, kStartY, kEndX, kEndY},
      {"pitch -5", false, -5.0, kEndX, kEndY, kStartX, kStartY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    const testsupport::MotionCheck check = RunAndRead({.pitch = c.pitch, .approach = c.approach});
    if (!check.ran) continue;
    // Where the tool stands at depth on the offset contour, in order (the
    // cut-in and exit points and the escape's end lie off it).
    const std::vector<testsupport::DrawnElement> walls = Walls(false);
    std::vector<std::array<double, 2>> points;
    for (const testsupport::CanonMove& m : check.moves) {
      if (m.kind == testsupport::CanonMove::Kind::kTraverse || std::fabs(m.z + 5.0) > 1e-6) continue;
      if (testsupport::DistanceFromContour(walls, m.x, m.y) > 5.0 * std::sqrt(2.0) + 1e-6) continue;
      const bool moved = std::hypot(m.x - m.fromX, m.y - m.fromY) > 1e-9;
      // With the approach element, every section after the first is come
      // down onto from above, never reached along the wall.
      if (c.approach && !points.empty()) {
        EXPECT_FALSE(moved) << "line " << m.line;
      }
      if (points.empty() || std::hypot(points.back()[0] - m.x, points.back()[1] - m.y) > 1e-9) {
        points.push_back({m.x, m.y});
      }
    }
    ASSERT_FALSE(points.empty()) << NcText();
    EXPECT_EQ(points.size(), static_cast<std::size_t>(kPathLength / 5.0) + 1) << NcText();
    EXPECT_NEAR(points.front()[0], c.firstX, 1e-6);
    EXPECT_NEAR(points.front()[1], c.firstY, 1e-6);
    EXPECT_NEAR(points.back()[0], c.lastX, 1e-6);
    EXPECT_NEAR(points.back()[1], c.lastY, 1e-6);
    for (std::size_t i = 1; i < points.size(); ++i) {
      EXPECT_NEAR(std::hypot(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]), 5.0, 1e-6) << i;
    }
  }
}

// A contour pitch of 0 runs on nowhere: the sections are all cut where the
// cut-in's lead meets the contour, and the pass ends there (turned back and
// forth on the spot, it never ended).
TEST_F(SectionCutJobTest, AContourPitchOfZeroCutsTheSectionsWhereTheLeadMeetsTheContour) {
  const testsupport::MotionCheck check = RunAndRead({.pitch = 0.0});
  if (!check.ran) return;
  const std::vector<testsupport::CanonMove> moves = testsupport::MovesAtHeight(check, -5.0);
  ASSERT_FALSE(moves.empty()) << NcText();
  for (const testsupport::CanonMove& m : moves) {
    EXPECT_NEAR(m.x, kStartX, 1e-6) << "line " << m.line;
    EXPECT_TRUE(std::fabs(m.y - kStartY) < 1e-6 || std::fabs(m.y + 20.0) < 1e-6) << "line " << m.line;
  }
}

// A SET TO figure that meets no element of the contour: the set-up stops
// the run with its error before any cut, instead of stepping from a point
// off the contour; a set-up contour over its figures directly is set up as
// one over a figure group, never cut as one element of a finished program.
TEST_F(SectionCutJobTest, ASetToFigureThatMissesTheContourStopsTheRun) {
  for (const bool overGroup : {true, false}) {
    SCOPED_TRACE(overGroup ? "over a figure group" : "over its figures");
    Reset();
    HandoverBuilder job = Job({.cutInX = -20.0, .overGroup = overGroup});
    Run(job);
    ASSERT_FALSE(host.errorBoxes.empty()) << NcText();
    EXPECT_NE(host.errorBoxes.back().find("ERROR.2016"), std::string::npos) << host.errorBoxes.back();
    EXPECT_EQ(NcText().find("G01"), std::string::npos) << NcText();
  }
}

// The rectangle is cut outside: a cut-in point inside it brings the tool
// down in the part, and its lead to the SET TO crossing would run out
// through the wall. The run's guard holds the section cut to its walls as
// it holds a contour cut: it stops where the tool would come down, with the
// wall's error, names the place and leaves the program unfinished.
TEST_F(SectionCutJobTest, ACutInInsideThePartStopsTheRunBeforeTheToolCutsThroughTheWall) {
  HandoverBuilder job = Job({.cutInX = 50.0, .cutInY = 20.0});
  EXPECT_EQ(Run(job), qup::kStopRun) << NcText();
  ASSERT_FALSE(host.errorBoxes.empty()) << NcText();
  EXPECT_NE(host.errorBoxes.back().find("ERROR.2069"), std::string::npos) << host.errorBoxes.back();
  EXPECT_EQ(run->job.RunIncomplete, 1);
  EXPECT_EQ(NcText().find("G01"), std::string::npos) << NcText();
  EXPECT_EQ(NcText().find("Z-5."), std::string::npos) << NcText();
}

// The sections are the steps of the call the set-up contour runs in.
// Without a stepping call there is no range to step (the first element of
// the job would be stepped as one): the run stops with the call's error
// before the tool moves, and the program says it is unfinished.
TEST_F(SectionCutJobTest, ASetupContourOutsideASteppingCallIsRefused) {
  for (const Call called : {Call::kNone, Call::kOnePass}) {
    SCOPED_TRACE(called == Call::kNone ? "no call" : "a call of one pass");
    Reset();
    HandoverBuilder job = Job({.called = called});
    EXPECT_EQ(Run(job), qup::kStopRun);
    ASSERT_EQ(host.errorBoxes.size(), 1u) << NcText();
    EXPECT_NE(host.errorBoxes[0].find("ERROR.2006"), std::string::npos) << host.errorBoxes[0];
    EXPECT_EQ(NcText().find("G01"), std::string::npos) << NcText();
    EXPECT_EQ(run->job.RunIncomplete, 1);
  }
}

// The hand-over cannot carry a value that is not a number (the writer and
// the load refuse it), but a finite one may be too large to cut with: the
// call's start, step or end, the contour pitch (each way), the set-up
// contour's offset, the pitch feed at the largest double. None reaches the
// program as a word it cannot be: the run stops with a numbered error (the
// call's range, or 62 for a feed no word can hold: it was written F0 and
// rs274 refused the feed moves), or it cuts within its range ends and
// rs274 reads every move.
TEST_F(SectionCutJobTest, AValueTooLargeToCutWithNeverReachesTheProgram) {
  const double huge = std::numeric_limits<double>::max();
  struct Case {
    const char* what;
    int code;      // the record spoilt
    int field;     // its double
    double value;
    int error;     // the run's numbered error (2000 +), 0 none
  };
  const Case cases[] = {
      {"the call's start", 0x7800, 1, -huge, 6},
      {"the call's step", 0x7800, 2, huge, 0},
      {"the call's end", 0x7800, 3, huge, 6},
      {"the contour pitch", 0x7140, 3, huge, 0},
      {"the contour pitch back", 0x7140, 3, -huge, 0},
      // No move keeps so far off the walls: the guard stops the first.
      {"the set-up contour's offset", 0x7140, 1, huge, 69},
      {"the pitch feed", 0x7400, 7, huge, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    HandoverBuilder job = Job({});
    for (handover::NcElement& e : job.elements) {
      if (e.code == c.code) e.DoubleAt(c.field) = c.value;
    }
    Run(job);
    if (c.error != 0) {
      ASSERT_FALSE(host.errorBoxes.empty()) << NcText();
      EXPECT_NE(host.errorBoxes.back().find("ERROR." + std::to_string(2000 + c.error)), std::string::npos)
          << host.errorBoxes.back();
      EXPECT_EQ(run->job.RunIncomplete, 1);
      continue;
    }
    EXPECT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    testsupport::MotionCheck check;
    ReadBack({.partTop = 0.0, .rapidIntoCut = true}, &check);
    for (const testsupport::CanonMove& m : check.moves) {
      EXPECT_TRUE(std::fabs(m.x) < 1000.0 && std::fabs(m.y) < 1000.0 && std::fabs(m.z) < 1000.0) << "line " << m.line;
    }
  }
}

}  // namespace
}  // namespace ncrun
