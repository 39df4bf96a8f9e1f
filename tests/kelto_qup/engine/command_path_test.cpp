// Figure references drawn during a run: the walk of the referenced range,
// the moves at one or two heights or on a surface, and the markers around
// them in the display list.
#include <cmath>
#include <cstring>

#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

using Move = RecordingHost::FigureMove;

class CommandPathTest : public EngineCoreTest {
 protected:
  // A figure reference over first..last at the heights z1 and z2.
  void Reference(int first, int last, double z1, double z2, int flags = 0) {
    run.R2 = NcElement{};
    run.R2.code = 0xFA00;
    run.R2.d4 = JoinFixedPoint(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
    run.R2.d5 = z1;
    run.R2.d6 = z2;
    run.R2.flags = flags;
  }
  std::vector<Move> Recorded() const {
    std::vector<Move> out;
    for (const Move& m : host.figureMoves) {
      if (m.recorded) out.push_back(m);
    }
    return out;
  }
  static handover::CDisplayRecord Record(const std::array<std::uint32_t, 8>& words) {
    handover::CDisplayRecord r;
    std::memcpy(static_cast<void*>(&r), words.data(), sizeof r);
    return r;
  }
  // The angle (degrees) between the drawn points a and b about (cx, cy).
  static double AngleBetween(const Move& a, const Move& b, double cx, double cy) {
    const double t = std::atan2(b.y - cy, b.x - cx) - std::atan2(a.y - cy, a.x - cx);
    return std::remainder(t, 2.0 * kPi) * 180.0 / kPi;
  }
};

TEST_F(CommandPathTest, MovesLieBetweenTheMarkersAndTheRunWordsComeBack) {
  table.Point(0.0, 0.0);
  const int first = table.Line(0.0, 0.0, 10.0, 0.0);
  table.Line(10.0, 0.0, 10.0, 10.0);
  LoadTable();
  Reference(first, first + 1, -2.0, -2.0);
  run.output.CurrentTool = 5;
  run.job.ToolRadius = 3.0;
  run.core.TransformMode = 0;
  run.R3.d0 = 1.25;
  const NcElement command = run.R2;

  run.DrawCommandPath();

  // The pen-up move to the origin chooses the pen and is not recorded.
  ASSERT_FALSE(host.figureMoves.empty());
  const Move& origin = host.figureMoves.front();
  EXPECT_FALSE(origin.recorded);
  EXPECT_EQ(origin.kind, 0);
  EXPECT_EQ(std::make_tuple(origin.x, origin.y, origin.z), std::make_tuple(0.0, 0.0, 0.0));

  ASSERT_GE(host.displayRecords.size(), 2u);
  EXPECT_EQ(Record(host.displayRecords.front()).kind, handover::display_marker::kFigureOpen);
  EXPECT_EQ(Record(host.displayRecords.back()).kind, handover::display_marker::kFigureClose);
  const std::vector<Move> moves = Recorded();
  ASSERT_EQ(moves.size(), host.displayRecords.size() - 2);
  const struct {
    double x, y;
    int kind;
  } expected[] = {{0, 0, 0}, {10, 0, 1}, {10, 0, 0}, {10, 10, 1}};
  ASSERT_EQ(moves.size(), std::size(expected));
  for (std::size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ(moves[i].x, expected[i].x) << i;
    EXPECT_EQ(moves[i].y, expected[i].y) << i;
    EXPECT_EQ(moves[i].z, -2.0) << i;
    EXPECT_EQ(moves[i].kind, expected[i].kind) << i;
    EXPECT_EQ(moves[i].pen, host.figurePen) << i;
  }
  // The held record keeps the closing kind; the run goes on as it was.
  EXPECT_EQ(run.engine.contour.PendingDisplayRecord.kind, handover::display_marker::kFigureClose);
  EXPECT_EQ(run.output.CurrentTool, 5);
  EXPECT_EQ(run.job.ToolRadius, 3.0);
  EXPECT_EQ(run.core.TransformMode, 0);
  EXPECT_EQ(run.R3.d0, 1.25);
  EXPECT_EQ(run.R2.DoubleValues(), command.DoubleValues());
  EXPECT_EQ(run.AbortFlag, 0);
}

TEST_F(CommandPathTest, ArcStepsKeepTheChordCloseAndTakeAtLeastEight) {
  const struct {
    double radius, sweep, step;
  } cases[] = {
      {1.0, 180.0, std::sqrt(0.1) * 180.0 / kPi},     // 18.12 degrees
      {100.0, 16.0, std::sqrt(0.001) * 180.0 / kPi},  // 1.81, under 16 / 8
      {100.0, 8.0, 1.0},                              // eight steps at least
  };
  for (const auto& c : cases) {
    host.figureMoves.clear();
    table.records.clear();
    table.Point(0.0, 0.0);
    const double end = c.sweep * kPi / 180.0;
    table.Point(c.radius, 0.0);  // the start point
    const int arc = table.Arc(c.radius, c.radius * std::cos(end), c.radius * std::sin(end), 0.0, 0.0);
    LoadTable();
    Reference(arc - 1, arc, 0.0, 0.0);
    run.DrawCommandPath();
    const std::vector<Move> moves = Recorded();
    ASSERT_GE(moves.size(), 3u);
    EXPECT_EQ(moves.front().kind, 0);
    EXPECT_NEAR(AngleBetween(moves[0], moves[1], 0.0, 0.0), c.step, 1e-9) << c.radius << " " << c.sweep;
    EXPECT_NEAR(moves.back().x, c.radius * std::cos(end), 1e-12);
    EXPECT_NEAR(moves.back().y, c.radius * std::sin(end), 1e-12);
    EXPECT_EQ(moves.size(), 1 + static_cast<std::size_t>(std::ceil(c.sweep / c.step - 1e-9)));
  }
}

TEST_F(CommandPathTest, FullCircleStartsAndEndsAtItsEndPoint) {
  table.Point(0.0, 0.0);
  // The figure's first element is the circle: its start is taken from the
  // stored centre, which stands for "the whole circle".
  const int circle = table.Arc(5.0, 8.0, 3.0, 3.0, 3.0);
  LoadTable();
  Reference(circle, circle, 1.0, 1.0);
  run.DrawCommandPath();
  const std::vector<Move> moves = Recorded();
  ASSERT_GT(moves.size(), 8u);
  EXPECT_EQ(std::make_tuple(moves.front().x, moves.front().y, moves.front().kind), std::make_tuple(8.0, 3.0, 0));
  EXPECT_EQ(std::make_tuple(moves.back().x, moves.back().y), std::make_tuple(8.0, 3.0));
  double turned = 0.0;
  for (std::size_t i = 1; i < moves.size(); ++i) {
    EXPECT_NEAR(std::hypot(moves[i].x - 3.0, moves[i].y - 3.0), 5.0, 1e-9);
    turned += AngleBetween(moves[i - 1], moves[i], 3.0, 3.0);
  }
  EXPECT_NEAR(turned, 360.0, 1e-9);
}

TEST_F(CommandPathTest, TwoHeightsDrawVerticalEdgesAtBothEnds) {
  table.Point(0.0, 0.0);
  const int line = table.Line(0.0, 0.0, 4.0, 0.0);
  LoadTable();
  Reference(line, line, -5.0, 0.0);
  run.DrawCommandPath();
  const struct {
    double x, z;
    int kind;
  } expected[] = {
      {0, -5, 0}, {4, -5, 1},                           // at the first height
      {0, 0, 0},  {0, -5, 1}, {0, 0, 0}, {4, 0, 1}, {4, -5, 1},  // at the second, with edges
  };
  const std::vector<Move> moves = Recorded();
  ASSERT_EQ(moves.size(), std::size(expected));
  for (std::size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ(moves[i].x, expected[i].x) << i;
    EXPECT_EQ(moves[i].z, expected[i].z) << i;
    EXPECT_EQ(moves[i].kind, expected[i].kind) << i;
  }
}

// The swept surface of the stepping tests: height (y + 1) + (x + 5).
class SurfaceCommandPathTest : public CommandPathTest {
 protected:
  void SetUp() override {
    table.Point(0.0, 0.0);
    const int sectionLead = table.Line(-100.0, -50.0, -100.0, 50.0);
    table.Line(-100.0, -99.0, 100.0, 101.0);  // z = y + 1
    const int guideLead = table.Line(-100.0, -50.0, -100.0, 50.0);
    table.Line(-100.0, -95.0, 100.0, 105.0);  // z = x + 5
    sweep = table.Command(0x3300, guideLead, guideLead + 1);
    table.records[static_cast<std::size_t>(sweep)].flags = 2;
    table.records[static_cast<std::size_t>(sweep)].d1 =
        JoinFixedPoint(static_cast<std::uint32_t>(sectionLead), static_cast<std::uint32_t>(sectionLead + 1));
  }
  int sweep = 0;
};

TEST_F(SurfaceCommandPathTest, LinesFollowTheSurfaceInSteps) {
  const int line = table.Line(1.0, 2.0, 3.5, 2.0);
  LoadTable();
  Reference(line, line, sweep, -7.0, 0x10);
  run.StepUnit = 1.0;
  run.DrawCommandPath();
  ASSERT_EQ(run.AbortFlag, 0) << (host.errorBoxes.empty() ? "" : host.errorBoxes.front());
  const std::vector<Move> moves = Recorded();
  const double xs[] = {1.0, 2.0, 3.0, 3.5};
  ASSERT_EQ(moves.size(), std::size(xs));
  for (std::size_t i = 0; i < moves.size(); ++i) {
    EXPECT_NEAR(moves[i].x, xs[i], 1e-12) << i;
    EXPECT_NEAR(moves[i].z, (2.0 + 1.0) + (xs[i] + 5.0), 1e-9) << i;
    EXPECT_EQ(moves[i].kind, i == 0 ? 0 : 1);
  }
}

TEST_F(SurfaceCommandPathTest, ASurfaceThatCannotBeSteppedStopsWithError5) {
  const int line = table.Line(1.0, 2.0, 3.5, 2.0);
  LoadTable();
  Reference(line, line, line, 0.0, 0x10);  // d5 names a line, no surface
  run.DrawCommandPath();
  EXPECT_NE(run.AbortFlag, 0);
  ASSERT_EQ(host.errorBoxes.size(), 1u);
  EXPECT_NE(host.errorBoxes.front().find(run.ErrorMessage(5)), std::string::npos);
  EXPECT_EQ(Record(host.displayRecords.back()).kind, handover::display_marker::kFigureClose);
}

TEST_F(CommandPathTest, CommandsInsideARangeDrawNothingAndTheWalkEnds) {
  // Element k is a command over k..k+1 and element k+1 another command: the
  // walk used to go back to the head for ever.
  table.Point(0.0, 0.0);
  const int k = static_cast<int>(table.records.size());
  table.Command(0x7300, k, k + 1);
  table.Command(0x7300, k, k + 1);
  LoadTable();
  Reference(k, k, 0.0, 0.0);
  run.DrawCommandPath();
  EXPECT_TRUE(Recorded().empty());
  EXPECT_EQ(Record(host.displayRecords.back()).kind, handover::display_marker::kFigureClose);
  EXPECT_EQ(run.AbortFlag, 0);
}

TEST_F(CommandPathTest, ARangeHeadedByACommandDrawsThatCommandsRange) {
  table.Point(0.0, 0.0);
  const int a = table.Line(0.0, 0.0, 1.0, 0.0);
  const int b = table.Line(1.0, 0.0, 1.0, 1.0);
  const int inner = table.Command(0x7300, a, b);
  LoadTable();
  Reference(inner, inner, -1.0, 0.0);
  run.DrawCommandPath();
  // The first element of the command's range is drawn at the first height
  // only; the second gets both heights.
  const std::vector<Move> moves = Recorded();
  ASSERT_EQ(moves.size(), 2u + 7u);
  EXPECT_EQ(std::make_tuple(moves[1].x, moves[1].y, moves[1].z), std::make_tuple(1.0, 0.0, -1.0));
  EXPECT_EQ(std::make_tuple(moves.back().x, moves.back().y, moves.back().z), std::make_tuple(1.0, 1.0, -1.0));
}

TEST_F(CommandPathTest, AnIndexPastTheTableStopsWithError11) {
  table.Point(0.0, 0.0);
  const int line = table.Line(0.0, 0.0, 1.0, 0.0);
  LoadTable();
  Reference(line, line + 5, 0.0, 0.0);
  run.DrawCommandPath();
  EXPECT_NE(run.AbortFlag, 0);
  ASSERT_EQ(host.errorBoxes.size(), 1u);
  EXPECT_NE(host.errorBoxes.front().find(run.ErrorMessage(11)), std::string::npos);
  EXPECT_EQ(Record(host.displayRecords.back()).kind, handover::display_marker::kFigureClose);
}

}  // namespace
}  // namespace qup::testing
