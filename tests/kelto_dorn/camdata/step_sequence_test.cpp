// Machining steps one after another, through the real road: a drawing, the
// definitions of the steps in machining order, CreateCamData, the companion's
// run over the hand-over, and rs274 running the NC program. What is checked
// is what the machine does between and during the steps, read from rs274's
// canonical calls alone: every feed move is made with the spindle turning at
// its own step's speed and feed, by its own step's tool under that tool's
// length offset, with the coolant its step asks for; a tool is changed only
// for another tool; and the program ends with the spindle stopped.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;
using testsupport::CanonCall;

// One machining step of a sequence.
struct Step {
  enum class Kind { kContour, kHoles, kSurface };
  Kind kind = Kind::kContour;
  std::int32_t atc = 3;  // the tool (its ATC number)
  std::int32_t spindle = 1500;
  float feed = 500.0f;
  std::int16_t coolant = 1;         // the tool's coolant word: 0 none, 1 oil
  std::int32_t workCoordinate = 0;  // 0 .. 5: G54 .. G59
  std::optional<double> travelZ{};  // the step's travel Z (its default else)
  bool escapes = false;             // a normal escape of 3 after the contour
};
using Kind = Step::Kind;

// Step i machines the part at X = i x kPitch onwards: a rectangle 40 x 30
// cut outside (the contour), two holes in it, or a sloped band round it
// (the surface). Each feed move belongs to the step whose stretch holds it.
constexpr double kPitch = 150.0;
constexpr double kStretchBefore = 40.0;
constexpr double kCutDepth = -5.0;  // the contours' depth
constexpr double kHoleBottom = -10.0;
constexpr double kToolRadius = 5.0;

// The first few rules the program broke, for a failure message (a program
// fed with the spindle stopped breaks one on every line).
std::string FirstViolations(const testsupport::MotionCheck& check) {
  constexpr std::size_t kShown = 5;
  std::vector<testsupport::MotionViolation> first(check.violations.begin(),
                                                  check.violations.begin() + std::min(check.violations.size(), kShown));
  std::string text = testsupport::Describe(first);
  if (check.violations.size() > kShown) text += "... " + std::to_string(check.violations.size() - kShown) + " more\n";
  return text;
}

// What the machine's state is at one moment of the program.
struct MachineState {
  bool spindleOn = false;
  double speed = 0.0;
  double feed = 0.0;
  int tool = 0;
  std::optional<int> lengthOffset;  // the H in force
  bool flood = false, mist = false;
};

class StepSequenceTest : public CompanionAgreementTest {
 protected:
  // The post a fresh installation writes: the one a machinist starts with.
  StepSequenceTest() { firstRunPosts_ = true; }

  // A job of its own for each row: the drawing, definitions and files anew.
  void ResetForAnotherJob() {
    TearDown();
    SetUp();
    host = qup::RecordingHost{};
  }

  // The tool of a step, as its definition carries it.
  static AtcRecord ToolOf(const Step& s) {
    AtcRecord t{};
    t.inUse = 1;
    t.atcNumber = s.atc;
    t.spindleSpeed = s.spindle;
    t.feed = s.feed;
    t.coolant = s.coolant;
    t.diameter = 10.0f;
    t.cannedCycle = 81;  // drills its holes with G81; a contour ignores it
    t.tipLength = 0.0f;
    platform::SetFieldText(t.secName, "EM10");
    platform::SetFieldText(t.toolName, "ENDMILL");
    return t;
  }

  // The definition values of the step beside its tool.
  static void TakeStepValues(MachiningDefinition& d, const Step& s) {
    d.stepTools[0] = ToolOf(s);
    d.generalB = s.workCoordinate;
    if (s.travelZ) d.steps[0].toolMoveZ = *s.travelZ;
    if (s.escapes) {
      d.steps[0].escapeOn = 1;
      d.steps[0].escapeKind = 2;
      d.steps[0].value304 = 3.0;
    }
  }

  void AddStep(int i, const Step& s) {
    const double x = i * kPitch;
    const std::int32_t key = 601 + i;
    const std::int32_t number = 10000 + 1000 * i;
    const std::string name = "工程_" + std::to_string(i + 1);
    switch (s.kind) {
      case Kind::kContour: {
        // Drawn clockwise: cut outside at the tool's radius, entered and left at (x - 20, 15).
        AddLineCurve(key, {{x, 0}, {x, 30}, {x + 40, 30}, {x + 40, 0}, {x, 0}}, 0, "RECT");
        MachiningDefinition d = MakePlaneContour(key);
        d.number = number;
        d.steps[0].zone1X = d.steps[0].zone2X = x - 20.0;
        d.steps[0].zone1Y = d.steps[0].zone2Y = 15.0;
        TakeStepValues(d, s);
        StoreDefinition(d, name.c_str());
        break;
      }
      case Kind::kHoles: {
        AddPointCurve(key, {{x + 10, 15}, {x + 30, 15}});
        HoleDefinition h;
        h.number = number;
        h.curveKey = key;
        h.bottom = kHoleBottom;
        MachiningDefinition d = MakeHoleDefinition(h);
        TakeStepValues(d, s);
        StoreDefinition(d, name.c_str());
        break;
      }
      case Kind::kSurface: {
        // An XY surface: the rectangle as its base line at Z 0, a section
        // out 10 and down 5; a model step cuts the sloped band round it.
        AddLineCurve(key, {{x, 0}, {x + 40, 0}, {x + 40, 30}, {x, 30}, {x, 0}}, 0, "BASE");
        const std::int32_t section = 701 + i;
        AddLineCurve(section, {{0, 0}, {10, -5}}, 0, "SECTION");
        const std::int32_t surfaceKey = 901 + i;
        const int slot = g_surfaceIndexTable.count;
        SurfaceDefinition& surface = g_surfaceSlots[static_cast<std::size_t>(slot)];
        surface = ResetSurfaceDefinition();
        surface.key = surfaceKey;
        surface.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
        surface.mode = 1;
        surface.baseLine1 = key;
        surface.curvesA[0] = section;
        surface.z1 = 0.0;
        g_surfaceIndexTable.records[static_cast<std::size_t>(slot)] =
            DefinitionIndexRecord{kIndexRecordSurface, surfaceKey, slot, surface.kind, "S"};
        ++g_surfaceIndexTable.count;
        MachiningDefinition d = MakePlaneContour(key);
        d.kind = 0xF300;
        d.number = number;
        d.curves[0].key = surfaceKey;
        StepCondition& c = d.steps[0];
        c.stepMode = 4;
        c.areaCutValue = 2.0;
        c.chamferTipDiameter = 3.0;
        c.toolDownAmount = 30.0;
        TakeStepValues(d, s);
        // A ball of a ten-thousandth: the band's sections meet in creases at
        // the rectangle's corners, which a tool of size cannot reach (the
        // run would rightly name them uncut); the steps' order is what is
        // judged here.
        d.stepTools[0].diameter = 0.0002f;
        d.stepTools[0].cornerRadius = 0.0001f;
        StoreDefinition(d, name.c_str());
        break;
      }
    }
  }

  // The program of the steps in order, run by rs274.
  testsupport::MotionCheck RunSteps(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) AddStep(static_cast<int>(i), steps[i]);
    OrderAllItems();
    const CamBuildResult built = Build();
    EXPECT_TRUE(built.written) << built.failure;
    EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
    host = qup::RecordingHost{};
    fs::remove(NcPath());
    std::unique_ptr<qup::RunContext> run = LoadInCompanion();
    run->InitNcJob();
    EXPECT_EQ(run->StartNcCreation(), 0);
    for (const std::string& box : host.errorBoxes) ADD_FAILURE() << platform::Cp932ToUtf8(box);
    EXPECT_EQ(run->job.RunIncomplete, 0);
    testsupport::MotionLimits limits;
    limits.partTop = 0.0;
    limits.rapidIntoCut = true;
    return testsupport::CheckNcMotion(NcPath(), home(), limits);
  }

  // Each feed move of the program held to the state its step asks for, and
  // the program's end. `coolantByPost`: the post turns the coolant on for
  // every tool; otherwise each step's tool word asks for it (oil: flood).
  void ExpectEachStepAsItAsks(const testsupport::MotionCheck& check, const std::vector<Step>& steps,
                              bool coolantByPost) {
    const std::string nc = NcText();
    std::vector<std::string> lines;
    {
      std::istringstream in(nc);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    auto lineText = [&](int line) -> std::string {
      return line >= 1 && line <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(line - 1)] : "";
    };
    static const std::regex kNumber(R"(-?\d+(\.\d+)?)");
    auto numbers = [](const std::string& args) {
      std::vector<double> v;
      for (std::sregex_iterator it(args.begin(), args.end(), kNumber), end; it != end; ++it) {
        v.push_back(std::stod(it->str()));
      }
      return v;
    };
    static const std::regex kH(R"(H0*(\d+))");

    MachineState m;
    std::vector<int> cuts(steps.size(), 0);
    std::size_t move = 0;  // check.moves follows the motion calls one by one
    int selected = 0;
    bool ended = false;
    for (const CanonCall& c : check.calls) {
      const std::vector<double> v = numbers(c.args);
      if (c.name == "SELECT_TOOL") {
        selected = static_cast<int>(v.at(0));
      } else if (c.name == "CHANGE_TOOL") {
        EXPECT_NE(selected, m.tool) << "line " << c.line << ": the tool in the spindle is changed for itself\n" << nc;
        m.tool = selected;
      } else if (c.name == "SET_SPINDLE_SPEED") {
        m.speed = v.at(1);
      } else if (c.name == "START_SPINDLE_CLOCKWISE") {
        m.spindleOn = true;
      } else if (c.name == "START_SPINDLE_COUNTERCLOCKWISE") {
        ADD_FAILURE() << "line " << c.line << ": the spindle turns the wrong way";
      } else if (c.name == "STOP_SPINDLE_TURNING") {
        m.spindleOn = false;
      } else if (c.name == "SET_FEED_RATE") {
        m.feed = v.at(0);
      } else if (c.name == "USE_TOOL_LENGTH_OFFSET") {
        std::smatch h;
        const std::string text = lineText(c.line);
        if (text.find("G49") != std::string::npos) {
          m.lengthOffset.reset();
        } else if (std::regex_search(text, h, kH)) {
          m.lengthOffset = std::stoi(h[1]);
        }
      } else if (c.name == "FLOOD_ON" || c.name == "FLOOD_OFF") {
        m.flood = c.name == "FLOOD_ON";
      } else if (c.name == "MIST_ON" || c.name == "MIST_OFF") {
        m.mist = c.name == "MIST_ON";
      } else if (c.name == "PROGRAM_END") {
        ended = true;
      } else if (c.name == "STRAIGHT_TRAVERSE") {
        ++move;
      } else if (c.name == "STRAIGHT_FEED" || c.name == "ARC_FEED") {
        ASSERT_LT(move, check.moves.size());
        const testsupport::CanonMove& cut = check.moves[move++];
        const int i = static_cast<int>(std::floor((cut.x + kStretchBefore) / kPitch));
        ASSERT_TRUE(i >= 0 && i < static_cast<int>(steps.size()))
            << "line " << c.line << ": a cut at X" << cut.x << " of no step\n"
            << nc;
        const Step& s = steps[static_cast<std::size_t>(i)];
        ++cuts[static_cast<std::size_t>(i)];
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ", line " << c.line << ": " << lineText(c.line));
        // One failure per program: the first cut that goes wrong says it.
        ASSERT_TRUE(m.spindleOn) << "fed with the spindle stopped\n" << nc;
        ASSERT_EQ(m.speed, s.spindle) << "not the step's spindle speed\n" << nc;
        ASSERT_EQ(m.tool, s.atc) << "not the step's tool\n" << nc;
        ASSERT_TRUE(m.lengthOffset.has_value()) << "no length offset in force\n" << nc;
        ASSERT_EQ(*m.lengthOffset, s.atc) << "another tool's length offset\n" << nc;
        ASSERT_EQ(m.flood, coolantByPost || s.coolant == 1) << "not the coolant the step asks for\n" << nc;
        ASSERT_FALSE(m.mist) << nc;
        // Along the contour at its depth (to a point of the path, the
        // tool's radius outside the rectangle), and down into a hole, at the
        // tool's feed; the plunge and the escape have their own.
        const double x0 = i * kPitch;
        const double outX = std::max({x0 - cut.x, 0.0, cut.x - (x0 + 40.0)});
        const double outY = std::max({-cut.y, 0.0, cut.y - 30.0});
        const bool alongContour = s.kind == Kind::kContour && std::fabs(cut.z - kCutDepth) < 1e-6 &&
                                  std::fabs(cut.fromZ - kCutDepth) < 1e-6 &&
                                  std::fabs(std::hypot(outX, outY) - kToolRadius) < 0.01;
        const bool intoHole = s.kind == Kind::kHoles && cut.cannedCycle && cut.z < cut.fromZ;
        if (alongContour || intoHole) {
          ASSERT_EQ(m.feed, s.feed) << "not the step's feed\n" << nc;
        }
      }
    }
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_GT(cuts[i], 0) << "step " << i + 1 << " cuts nothing\n" << nc;
    EXPECT_TRUE(ended) << nc;
    EXPECT_FALSE(m.spindleOn) << "the program ends with the spindle running\n" << nc;
    EXPECT_FALSE(m.flood || m.mist) << "the program ends with the coolant on\n" << nc;
  }
};

TEST_F(StepSequenceTest, EveryStepIsCutAsItAsks) {
  struct Row {
    const char* name;
    std::vector<Step> steps;
    std::function<void(handover::PostDefinition&)> post = {};
  };
  const Step contour{Kind::kContour};
  const Step holes{Kind::kHoles};
  const Step surface{Kind::kSurface};
  auto with = [](Step s, const std::function<void(Step&)>& change) {
    change(s);
    return s;
  };
  auto tool = [&](Step s, std::int32_t atc) { return with(s, [atc](Step& t) { t.atc = atc; }); };
  auto speed = [&](Step s, std::int32_t spindle) { return with(s, [spindle](Step& t) { t.spindle = spindle; }); };
  auto feed = [&](Step s, float f) { return with(s, [f](Step& t) { t.feed = f; }); };
  const std::vector<Row> rows = {
      {"two contours, one tool", {contour, contour}},
      {"two contours, two tools", {contour, tool(contour, 5)}},
      {"holes, then a contour with the same tool", {holes, contour}},
      {"a contour, then holes with the same tool", {contour, holes}},
      {"two hole steps, one tool", {holes, holes}},
      {"a contour after a surface pass, one tool", {surface, contour}},
      {"a contour after a surface pass, two tools", {surface, tool(contour, 5)}},
      {"one tool, the second contour at another speed", {contour, speed(contour, 2400)}},
      {"one tool, the second hole step at another speed", {holes, speed(holes, 900)}},
      {"one tool, the second contour at another feed", {contour, feed(contour, 300.0f)}},
      {"one tool, the second hole step at another feed", {holes, feed(holes, 60.0f)}},
      {"three steps: two contours of one tool, holes of another", {contour, contour, tool(holes, 5)}},
      {"three steps: holes, holes at another speed, a contour", {holes, speed(holes, 900), contour}},
      {"three steps: a tool, another, the first again", {contour, tool(holes, 5), contour}},
      {"one tool, the second contour in another work coordinate system",
       {contour, with(contour, [](Step& t) { t.workCoordinate = 1; })},
       [](handover::PostDefinition& p) { p.originCode = 1; }},
      {"one tool, a post that makes each definition a process of its own (加工分割)",
       {contour, contour, holes},
       [](handover::PostDefinition& p) { p.splitMachining = 1; }},
      {"one tool, travel Z 0", {with(contour, [](Step& t) { t.travelZ = 0.0; }), contour}},
      {"one tool, travel Z 0 in the second step", {contour, with(contour, [](Step& t) { t.travelZ = 0.0; })}},
      {"one tool, the first contour escapes at a travel Z of 0",
       {with(contour,
             [](Step& t) {
               t.escapes = true;
               t.travelZ = 0.0;
             }),
        contour}},
      {"two tools, the first contour escapes", {with(contour, [](Step& t) { t.escapes = true; }), tool(contour, 5)}},
  };
  // The post a fresh installation writes, and one that also stops the
  // coolant and the spindle in its first return template (after a hole
  // group): neither may stop anything between two steps of one tool.
  struct Post {
    const char* name;
    const char* back00;
  };
  for (const Post post : {Post{"fresh", nullptr}, Post{"stops after holes", "M09;M05"}}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(post.name) + ": " + row.name);
      ResetForAnotherJob();
      if (post.back00 != nullptr) g_postTable[1].Block(handover::BlockKind::Back00).SetText(post.back00);
      if (row.post) row.post(g_postTable[1]);
      ASSERT_TRUE(WriteDornPostTable().ok());
      const testsupport::MotionCheck check = RunSteps(row.steps);
      if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
      EXPECT_TRUE(check.violations.empty()) << FirstViolations(check) << NcText();
      ExpectEachStepAsItAsks(check, row.steps, true);
    }
  }
}

TEST_F(StepSequenceTest, EachToolHasTheCoolantItAsksFor) {
  // The coolant by each tool's own word: the machine's M codes of
  // "各機械Ｍコード.csv" (oil: M08 on, M09 off), switched on by "$MCODE.@@@",
  // and a post that writes no coolant code itself.
  struct Row {
    const char* name;
    std::vector<Step> steps;
  };
  const Step contour{Kind::kContour};
  const Step holes{Kind::kHoles};
  auto dry = [](Step s, std::int32_t atc) {
    s.atc = atc;
    s.coolant = 0;
    return s;
  };
  const std::vector<Row> rows = {
      {"contours: oil, then a dry tool", {contour, dry(contour, 5)}},
      {"contours: a dry tool, then oil", {dry(contour, 5), contour}},
      {"holes: oil, then a dry tool", {holes, dry(holes, 5)}},
      {"holes: a dry tool, then oil", {dry(holes, 5), holes}},
      {"a dry contour, then holes with oil", {dry(contour, 5), holes}},
      {"holes with oil, then a dry contour", {holes, dry(contour, 5)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetForAnotherJob();
    handover::PostDefinition& post = g_postTable[1];
    post.Block(handover::BlockKind::Atc).SetText("G91G28Z0.;T?M06;G90G00");
    post.Block(handover::BlockKind::Back00).SetText("");
    post.Block(handover::BlockKind::Back99).SetText("M05");
    ASSERT_TRUE(WriteDornPostTable().ok());
    ASSERT_EQ(SetMachineName("MC-1"), 0);
    ASSERT_TRUE(WriteDbSelection().ok());
    std::ofstream(platform::ResolvePath(home(), platform::Sjis("各機械Ｍコード.csv")), std::ios::binary)
        << "NAME,S1,E1,S2,E2,S3,E3,S4,E4\r\nMC-1,M08,M09,M07,M09,M08,M09,M07,M09\r\n";
    std::ofstream(home() / "$MCODE.@@@") << "1";
    const testsupport::MotionCheck check = RunSteps(row.steps);
    if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(check.violations.empty()) << FirstViolations(check) << NcText();
    ExpectEachStepAsItAsks(check, row.steps, false);
  }
}

}  // namespace
}  // namespace dorn::test
