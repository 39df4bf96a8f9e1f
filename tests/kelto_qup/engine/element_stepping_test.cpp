// Element stepping on hand-built surfaces. The swept surface (XZ form, 0x33)
// has the section z = y + 1 (a line in the (y, z) plane) and the guide
// z = x + 5 (a line in the (x, z) plane): at (x, y) its height is
// (y + 1) + (x + 5). Each range starts with a vertical lead line, whose
// direction the height search keeps; bare curves are searched along the
// height axis.
#include <array>
#include <cmath>
#include <vector>

#include "tests/kelto_qup/engine/engine_core_fixture.h"

namespace qup::testing {
namespace {

class ElementSteppingTest : public EngineCoreTest {
 protected:
  void SetUp() override {
    table.Point(0.0, 0.0);  // index 0: the stream's first record
    sectionLead = table.Line(-100.0, -50.0, -100.0, 50.0);
    table.Line(-100.0, -99.0, 100.0, 101.0);  // z = y + 1
    guideLead = table.Line(-100.0, -50.0, -100.0, 50.0);
    table.Line(-100.0, -95.0, 100.0, 105.0);   // z = x + 5
    axis = table.Line(0.0, -10.0, 0.0, 10.0);  // the mirror axis x = 0
    sweep = table.Command(0x3300, guideLead, guideLead + 1);
    table.records[sweep].flags = 2;  // the section's height adds to the guide's
    table.records[sweep].d1 = Range(sectionLead, sectionLead + 1);
  }

  static double Range(int first, int last) {
    return JoinFixedPoint(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
  }

  // A modifier element (0x3700) with its kind in flags & 0xF00.
  int Modifier(int kind, double d1 = 0.0, double d4 = 0.0, double d5 = 0.0) {
    NcElement e{};
    e.code = 0x3700;
    e.flags = kind;
    e.d1 = d1;
    e.d4 = d4;
    e.d5 = d5;
    return table.Add(e);
  }
  // A reform command over `command` with the modifiers first..last.
  int Reform(int command, int first, int last) {
    NcElement e{};
    e.code = 0x3600;
    e.d1 = Range(first, last);
    e.d4 = Range(command, command);
    return table.Add(e);
  }

  // Steps the command at `index` from the point (x, y).
  int Step(int index, double x, double y) {
    run.R0.d4 = x;
    run.R0.d5 = y;
    run.ElementIndex = index;
    run.StepMode = 0;
    return run.StepElement(0);
  }

  // The registers and range words a step must give back.
  struct Snapshot {
    std::array<NcElement, 4> registers;
    int start, end, step, options, offsetMode;
  };
  Snapshot Take() {
    return {run.registers.R, run.RangeStart, run.RangeEnd, run.RangeStep, run.RangeOptions, run.core.OffsetMode};
  }
  void ExpectSame(const Snapshot& before) {
    for (int r = 0; r < 4; ++r) {
      const auto a = before.registers[static_cast<std::size_t>(r)].DoubleValues();
      const auto b = run.registers.R[static_cast<std::size_t>(r)].DoubleValues();
      EXPECT_EQ(a, b) << "register R" << r;
    }
    EXPECT_EQ(run.RangeStart, before.start);
    EXPECT_EQ(run.RangeEnd, before.end);
    EXPECT_EQ(run.RangeStep, before.step);
    EXPECT_EQ(run.RangeOptions, before.options);
    EXPECT_EQ(run.core.OffsetMode, before.offsetMode);
    EXPECT_EQ(run.registers.RegisterStackDepth, 0);
  }

  void PrepareRegisters() {
    run.R1.d7 = -1.0;
    run.R2.d1 = 0.25;
    run.R3.d0 = 0.5;
    run.RangeStart = 3;
    run.RangeEnd = 4;
    run.RangeStep = 1;
    run.RangeOptions = 0;
  }

  int sectionLead = 0, guideLead = 0, axis = 0, sweep = 0;
};

TEST_F(ElementSteppingTest, SweptSurfaceHeightWithTheRegistersGivenBack) {
  LoadTable();
  PrepareRegisters();
  const Snapshot before = Take();
  ASSERT_EQ(Step(sweep, 3.0, 2.0), 1) << host.errorBoxes.size();
  EXPECT_NEAR(run.core.ToolPointZ, (2.0 + 1.0) + (3.0 + 5.0), 1e-9);
  EXPECT_NEAR(run.R1.d7, run.core.ToolPointZ, 1e-12);
  Snapshot after = before;
  after.registers[kR0].d4 = 3.0;
  after.registers[kR0].d5 = 2.0;
  after.registers[kR1].d7 = run.R1.d7;
  ExpectSame(after);
  EXPECT_EQ(run.AbortFlag, 0);
}

TEST_F(ElementSteppingTest, BothSweptFormsTakeTheirCoordinates) {
  // Along a guide z = 2t + 5: the XZ form (0x33) takes the guide at x and
  // the section at y, the YZ form (0x32) the guide at y and the section at x.
  const int lead = table.Line(-100.0, -50.0, -100.0, 50.0);
  table.Line(-100.0, -195.0, 100.0, 205.0);
  const int xz = table.Command(0x3300, lead, lead + 1);
  const int yz = table.Command(0x3200, lead, lead + 1);
  for (int command : {xz, yz}) {
    table.records[command].flags = 2;
    table.records[command].d1 = Range(sectionLead, sectionLead + 1);
  }
  LoadTable();
  const struct {
    int command;
    double z;
  } cases[] = {{xz, (2.0 + 1.0) + (2.0 * 3.0 + 5.0)}, {yz, (3.0 + 1.0) + (2.0 * 2.0 + 5.0)}};
  for (const auto& c : cases) {
    PrepareRegisters();
    ASSERT_EQ(Step(c.command, 3.0, 2.0), 1);
    EXPECT_NEAR(run.core.ToolPointZ, c.z, 1e-9) << std::hex << run.elements[c.command].code;
  }
}

// Sections and guides as the CAM data writes a drawn curve: its figures
// alone, with no vertical element in front. The height at each place is
// that of the drawn curves, whatever the first element's direction: a
// level floor, a slope, a polyline that bends, the top of a circle.
TEST_F(ElementSteppingTest, BareCurvesGiveTheirHeightAtEveryPlace) {
  const int guide = table.Line(-100.0, -48.0, 100.0, 52.0);  // z = t / 2 + 2
  struct Section {
    const char* what;
    int first, last;
    double (*z)(double);
  };
  const int floor = table.Line(-40.0, 0.0, 40.0, 0.0);
  const int slope = table.Line(-40.0, -40.0, 40.0, 40.0);
  const int bend = table.Line(-40.0, 0.0, 0.0, 0.0);
  table.Line(0.0, 0.0, 40.0, 20.0);
  // The top of a circle drawn either way: from (-10, 0) clockwise, and from
  // (10, 0) counter-clockwise (each arc's start in d2/d3).
  const int top = table.Arc(-10.0, 10.0, 0.0, 0.0, 0.0);
  table.records[top].d2 = -10.0;
  const int topBack = table.Arc(10.0, -10.0, 0.0, 0.0, 0.0);
  table.records[topBack].d2 = 10.0;
  const Section sections[] = {
      {"floor", floor, floor, [](double) { return 0.0; }},
      {"slope", slope, slope, [](double y) { return y; }},
      {"bend", bend, bend + 1, [](double y) { return y < 0.0 ? 0.0 : y / 2.0; }},
      {"top of a circle", top, top, [](double y) { return std::sqrt(100.0 - y * y); }},
      {"top of a circle drawn right to left", topBack, topBack, [](double y) { return std::sqrt(100.0 - y * y); }},
  };
  std::vector<int> commands;
  for (const Section& section : sections) {
    const int command = table.Command(0x3300, guide, guide);
    table.records[command].flags = 2;
    table.records[command].d1 = Range(section.first, section.last);
    commands.push_back(command);
  }
  LoadTable();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(sections[i].what);
    for (const double x : {-20.0, 0.0, 37.5}) {
      for (const double y : {-8.0, -1.0, 0.5, 6.0}) {
        PrepareRegisters();
        ASSERT_EQ(Step(commands[i], x, y), 1) << "at " << x << ", " << y;
        EXPECT_NEAR(run.core.ToolPointZ, sections[i].z(y) + (x / 2.0 + 2.0), 1e-9) << "at " << x << ", " << y;
      }
    }
  }
}

TEST_F(ElementSteppingTest, ReformModifiersActOnThePoint) {
  const int shift = Modifier(0x000, 0.0, 1.0, 1.0);
  const int zShift = Modifier(0x100, 0.5);
  const int mirror = Modifier(0x400, Range(axis, axis));
  const struct {
    int first, last;
    double lastX, lastY, z;
  } cases[] = {
      {shift, shift, 2.0, 1.0, 2.0 + 7.0},     // the point moves by (-1, -1)
      {zShift, zShift, 3.0, 2.0, 11.0 + 0.5},  // the height rises by the Z shift
      {mirror, mirror, -3.0, 2.0, 3.0 + 2.0},  // mirrored about x = 0
      {shift, zShift, 2.0, 1.0, 9.0 + 0.5},    // both, the last one first
  };
  std::vector<int> reforms;
  for (const auto& c : cases) reforms.push_back(Reform(sweep, c.first, c.last));
  LoadTable();
  for (std::size_t i = 0; i < reforms.size(); ++i) {
    const auto& c = cases[i];
    PrepareRegisters();
    ASSERT_EQ(Step(reforms[i], 3.0, 2.0), 1) << i;
    EXPECT_NEAR(run.engine.stepping.LastStepPoint[0], c.lastX, 1e-12) << i;
    EXPECT_NEAR(run.engine.stepping.LastStepPoint[1], c.lastY, 1e-12) << i;
    EXPECT_NEAR(run.core.ToolPointZ, c.z, 1e-9) << i;
    EXPECT_EQ(run.R0.d4, 3.0) << i;  // the caller's point is given back
    EXPECT_EQ(run.registers.RegisterStackDepth, 0);
  }
}

TEST_F(ElementSteppingTest, FailedStepsStopWithTheirErrorAndGiveEverythingBack) {
  const int badModifier = Modifier(0x500);
  const int offset = Modifier(0x300, 2.0);
  const int unknownKind = table.Command(0x3400, guideLead, guideLead + 1);
  const int badReform = Reform(sweep, badModifier, badModifier);
  const int offsetUnknown = Reform(unknownKind, offset, offset);
  const struct {
    int command;
    int error;
  } cases[] = {{badReform, 24}, {unknownKind, 5}, {offsetUnknown, 25}};
  LoadTable();
  for (const auto& c : cases) {
    PrepareRegisters();
    run.AbortFlag = 0;
    run.engine.stepping.StepFlags = 0;
    host.errorBoxes.clear();
    run.R0.d4 = 3.0;
    run.R0.d5 = 2.0;
    const Snapshot before = Take();
    EXPECT_EQ(Step(c.command, 3.0, 2.0), 0);
    ASSERT_EQ(host.errorBoxes.size(), 1u) << c.error;
    EXPECT_NE(host.errorBoxes[0].find("ERROR." + std::to_string(2000 + c.error)), std::string::npos)
        << host.errorBoxes[0];
    ExpectSame(before);
    EXPECT_EQ(run.engine.stepping.StepFlags & 0x81, 0);  // the offset sum has ended
  }
}

TEST_F(ElementSteppingTest, IndicesPastTheTableStopWithError11AndGiveEverythingBack) {
  // Every index a step takes from the stream goes through the checked load:
  // one past the table (a damaged hand-over) stops with error 11.
  constexpr int kPast = 9999;
  const int farModifiers = Reform(sweep, kPast - 1, kPast);
  const int farMirror = Modifier(0x400, Range(kPast, kPast));
  const int farAxis = Reform(sweep, farMirror, farMirror);
  const struct {
    const char* name;
    int command;
    bool fromFrame;  // the frame of the last move names the command (frame index)
  } cases[] = {
      {"modifiers past the table", farModifiers, false},
      {"mirror axis past the table", farAxis, false},
      {"frame naming a command past the table", sweep, true},
  };
  LoadTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareRegisters();
    run.AbortFlag = 0;
    run.engine.stepping.StepFlags = 0;
    host.errorBoxes.clear();
    run.R0.d4 = 3.0;
    run.R0.d5 = 2.0;
    const Snapshot before = Take();
    run.ElementIndex = c.command;
    run.StepMode = 0;
    if (c.fromFrame) {
      run.StepMode = 0xFFFF;  // the move comes from the current frame
      run.core.CurrentFrame = FrameRef::Slot52;
      NcElement& frame = run.Slot(SaveSlot::Slot52);
      frame.flags = 0x110;  // the frame names a command: its d5
      frame.d5 = kPast;
    }
    EXPECT_EQ(run.StepElement(0), 0);
    ASSERT_EQ(host.errorBoxes.size(), 1u);
    EXPECT_NE(host.errorBoxes[0].find("ERROR.2011"), std::string::npos) << host.errorBoxes[0];
    ExpectSame(before);
  }
}

TEST_F(ElementSteppingTest, RotationComponentsBelowOneBillionthAreZero) {
  // Flags above 15 turn the normal by the step frame's direction; a frame
  // along Y (with cos 90 degrees left as 6e-17) gives I = 0 exactly where
  // the surface has no slope across its guide (a level section).
  const int levelSection = table.Line(-100.0, -50.0, -100.0, 50.0);
  table.Line(-100.0, 1.0, 100.0, 1.0);  // z = 1
  const int level = table.Command(0x3300, guideLead, guideLead + 1);
  table.records[level].d1 = Range(levelSection, levelSection + 1);
  LoadTable();
  PrepareRegisters();
  run.elements[level].flags = 0x12;
  run.elements[level].d2 = Range(guideLead, guideLead + 1);  // the developed figure
  run.engine.stepping.StepFrame.d2 = -std::cos(kPi / 2.0);
  run.engine.stepping.StepFrame.d3 = 1.0;
  ASSERT_EQ(Step(level, 3.0, 2.0), 1) << (host.errorBoxes.empty() ? "" : host.errorBoxes[0]);
  EXPECT_NE(run.core.ToolNormal[1], 0.0);
  EXPECT_EQ(run.core.ToolNormal[0], 0.0);
}

// Surfaces of revolution about the vertical axis through (2, 3), each
// profile drawn as (distance from the axis, height): the height and the
// upward normal at points all round the axis, from the surface's own
// equation. A cone z = r - 10 (a line from R10 to R20), a dome of R15
// (a quarter circle from its rim up to its top, and the same drawn from
// the top down) and a flat ring at Z 4 (R5 to R25, drawn inwards).
TEST_F(ElementSteppingTest, RotationSurfaceAnswersItsProfileAllRoundTheAxis) {
  constexpr double cx = 2.0, cy = 3.0;
  struct Profile {
    const char* what;
    int first, last;
    double rLo, rHi;
    double (*z)(double r);
    double (*slope)(double r);  // dz / dr
  };
  // As the CAM data writes a drawn curve: its figures alone, an arc with
  // its start in d2/d3.
  const int cone = table.Line(10.0, 0.0, 20.0, 10.0);
  auto arc = [&](double radius, double sx, double sy, double ex, double ey) {
    const int a = table.Arc(radius, ex, ey, 0.0, 0.0);
    table.records[a].d2 = sx;
    table.records[a].d3 = sy;
    return a;
  };
  const int domeUp = arc(15.0, 15.0, 0.0, 0.0, 15.0);
  const int domeDown = arc(-15.0, 0.0, 15.0, 15.0, 0.0);
  const int ring = table.Line(25.0, 4.0, 5.0, 4.0);
  const Profile profiles[] = {
      {"cone", cone, cone, 10.0, 20.0, [](double r) { return r - 10.0; }, [](double) { return 1.0; }},
      {"dome drawn up", domeUp, domeUp, 0.5, 14.5, [](double r) { return std::sqrt(225.0 - r * r); },
       [](double r) { return -r / std::sqrt(225.0 - r * r); }},
      {"dome drawn down", domeDown, domeDown, 0.5, 14.5, [](double r) { return std::sqrt(225.0 - r * r); },
       [](double r) { return -r / std::sqrt(225.0 - r * r); }},
      {"flat ring", ring, ring, 5.0, 25.0, [](double) { return 4.0; }, [](double) { return 0.0; }},
  };
  std::vector<int> groups;
  for (const Profile& p : profiles) {
    const int group = table.Command(0x3500, 0, 0);
    table.records[group].d1 = Range(p.first, p.last);
    table.records[group].d4 = cx;
    table.records[group].d5 = cy;
    groups.push_back(group);
  }
  LoadTable();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Profile& p = profiles[i];
    SCOPED_TRACE(p.what);
    for (int k = 0; k < 24; ++k) {
      const double r = p.rLo + (p.rHi - p.rLo) * (k % 6 + 0.5) / 6.0;
      const double a = 0.3 + k * 2.0 * kPi / 24.0;
      const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
      SCOPED_TRACE(::testing::Message() << "r " << r << " angle " << a);
      PrepareRegisters();
      ASSERT_EQ(Step(groups[i], x, y), 1) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back());
      EXPECT_NEAR(run.core.ToolPointZ, p.z(r), 1e-9);
      EXPECT_NEAR(run.R1.d7, p.z(r), 1e-9);
      EXPECT_DOUBLE_EQ(run.R0.d4, x);
      EXPECT_DOUBLE_EQ(run.R0.d5, y);
      const double m = p.slope(r), size = std::sqrt(m * m + 1.0);
      const std::array<double, 3> n = {-m * std::cos(a) / size, -m * std::sin(a) / size, 1.0 / size};
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(run.core.ToolNormal[c], n[c], 1e-9) << "component " << c;
      EXPECT_EQ(run.registers.RegisterStackDepth, 0);
    }
  }
  EXPECT_EQ(run.AbortFlag, 0);
}

// A section or profile drawn with its end points (a point element, the
// curve, a point element: the CAM data writes a curve with its start and
// end points so) is stepped as the bare curve: the height search crosses
// the ray with the curve's elements. Lines and an arc of an XZ section, and
// an arc of a rotation surface's profile, each against the surface's own
// equation.
TEST_F(ElementSteppingTest, ACurveBetweenItsEndPointsIsSteppedAsTheCurve) {
  const int guide = table.Line(0.0, 0.0, 60.0, 0.0);
  // The roof: (-30, 0) up to (0, 20) and down to (30, 0).
  const int roof = table.Point(-30.0, 0.0);
  table.Line(-30.0, 0.0, 0.0, 20.0);
  table.Line(0.0, 20.0, 30.0, 0.0);
  table.Point(30.0, 0.0);
  // The half circle of R30 over its top, counter-clockwise from (30, 0).
  const int dome = table.Point(30.0, 0.0);
  table.Arc(30.0, -30.0, 0.0, 0.0, 0.0);
  table.Point(-30.0, 0.0);
  // The profile: a quarter circle of R10 about (30, 0) from (20, 0) up to
  // (30, 10), clockwise, turned about (2, 3).
  const int profile = table.Point(20.0, 0.0);
  const int profileArc = table.Arc(-10.0, 30.0, 10.0, 30.0, 0.0);
  table.records[profileArc].d2 = 20.0;
  table.Point(30.0, 10.0);
  auto section = [&](int first, int last) {
    const int g = table.Command(0x3300, guide, guide);
    table.records[g].flags = 2;
    table.records[g].d1 = Range(first, last);
    return g;
  };
  const int roofSurface = section(roof, roof + 3);
  const int domeSurface = section(dome, dome + 2);
  const int rotation = table.Command(0x3500, 0, 0);
  table.records[rotation].d1 = Range(profile, profile + 2);
  table.records[rotation].d4 = 2.0;
  table.records[rotation].d5 = 3.0;
  LoadTable();
  const struct {
    const char* what;
    int surface;
    double y0, y1;  // across (the rotation surface: the distance from its axis)
    double (*z)(double);
  } cases[] = {
      {"roof", roofSurface, -29.0, 29.0, [](double y) { return 20.0 - std::fabs(y) * 20.0 / 30.0; }},
      {"dome", domeSurface, -29.0, 29.0, [](double y) { return std::sqrt(900.0 - y * y); }},
      {"rotation", rotation, 20.5, 29.5, [](double r) { return std::sqrt(100.0 - (r - 30.0) * (r - 30.0)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i <= 20; ++i) {
      const double across = c.y0 + (c.y1 - c.y0) * i / 20.0;
      const double x = c.surface == rotation ? 2.0 + across * 0.6 : 30.0;
      const double y = c.surface == rotation ? 3.0 + across * 0.8 : across;
      PrepareRegisters();
      ASSERT_EQ(Step(c.surface, x, y), 1) << across;
      EXPECT_NEAR(run.core.ToolPointZ, c.z(across), 1e-9) << across;
    }
  }
  EXPECT_EQ(run.AbortFlag, 0);
}

// Where a surface stands as drawn, against the stepper that answers beyond
// it too: an XZ and a YZ sweep (guide 0 .. 60 along the guide's own first
// coordinate, a section -30 .. 30 across), the YZ form moved by a reform
// surface, a section surface of two placed sections of different widths,
// and a rotation surface between R10 and R20.
TEST_F(ElementSteppingTest, SurfaceCoversOnlyWhereItIsDrawn) {
  const int guide = table.Line(0.0, 5.0, 60.0, 5.0);
  const int section = table.Line(-30.0, 1.0, 30.0, 1.0);
  const int narrow = table.Line(-10.0, 1.0, 10.0, 1.0);
  auto sweep = [&](int code, int sectionRange) {
    const int g = table.Command(code, guide, guide);
    table.records[g].flags = 2;
    table.records[g].d1 = sectionRange == 0 ? Range(section, section) : Range(sectionRange, sectionRange + 1);
    return g;
  };
  const int xz = sweep(0x3300, 0);
  const int yz = sweep(0x3200, 0);
  NcElement placed{};
  placed.code = 0x5500;
  placed.d1 = Range(section, section);
  placed.d5 = 0.0;
  const int placedFirst = table.Add(placed);
  placed.d1 = Range(narrow, narrow);
  placed.d5 = 60.0;
  table.Add(placed);
  const int blended = sweep(0x3300, placedFirst);
  const int move = Modifier(0x000, 0.0, 100.0, -50.0);
  const int moved = Reform(yz, move, move);
  const int cone = table.Line(10.0, 0.0, 20.0, 10.0);
  const int rotation = table.Command(0x3500, 0, 0);
  table.records[rotation].d1 = Range(cone, cone);
  table.records[rotation].d4 = 2.0;
  table.records[rotation].d5 = 3.0;
  LoadTable();
  const struct {
    const char* what;
    int surface;
    double x, y;
    bool covers;
  } cases[] = {
      {"xz inside", xz, 30.0, 10.0, true},
      {"xz at the guide's ends", xz, 0.0, -30.0, true},
      {"xz beyond the guide", xz, 60.5, 0.0, false},
      {"xz before the guide", xz, -0.5, 0.0, false},
      {"xz beyond the section", xz, 30.0, 30.5, false},
      {"yz inside", yz, 10.0, 30.0, true},
      {"yz beyond the guide (along Y)", yz, 0.0, 60.5, false},
      {"yz beyond the section (across X)", yz, -30.5, 30.0, false},
      {"moved yz inside", moved, 110.0, -20.0, true},
      {"moved yz where it stood before", moved, 10.0, 30.0, false},
      {"blended wide end", blended, 1.0, 29.0, true},
      {"blended half way", blended, 30.0, 19.9, true},
      {"blended half way, beyond", blended, 30.0, 20.1, false},
      {"blended narrow end", blended, 59.0, 10.5, false},
      {"rotation inside", rotation, 2.0 + 15.0, 3.0, true},
      {"rotation inside the profile's start", rotation, 2.0, 3.0 + 9.5, false},
      {"rotation beyond the profile's end", rotation, 2.0 - 20.5, 3.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run.SurfaceCovers(c.surface, c.x, c.y), c.covers);
    // The stepper itself answers on either side.
    PrepareRegisters();
    EXPECT_EQ(Step(c.surface, c.x, c.y), 1) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back());
  }
  EXPECT_EQ(run.AbortFlag, 0);
}

}  // namespace
}  // namespace qup::testing
