// Every machining kind the definition dialogs make, with each condition
// their sub-dialogs offer, through the CAM data builder and the companion's
// job load and run: none reaches an operation the run does not have (a box
// saying "NOT BUILT") nor a section turned by an angular move (error 2074).
// The outcomes that may stand: the program written; the definition left out
// of the NC build with the condition named (kept as stored); the job refused
// by name when it is loaded (a four-axis wire); a numbered error of the run.
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kelto_dorn/camdata/screw_lead_table.h"
#include "kelto_dorn/machining/dialogs/condition_dialogs.h"
#include "kelto_dorn/machining/omit_rules.h"
#include "kelto_dorn/machining/repeat_rules.h"
#include "kelto_dorn/machining/transform_rules.h"
#include "kelto_dorn/machining/wire_rules.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"
#include "shared/handover/screw_lead_record.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"

namespace dorn::test {
namespace {

// Surface keys a hundred apart, as the drawing gives them: a surface's
// records are numbered from its key up.
constexpr std::int32_t kRoofKey = 2000, kFloorKey = 2100, kSlopeKey = 2200, kFilletKey = 2300;
constexpr std::int32_t kScrewBaseKey = 2400, kGrooveKey = 2500, kWireKey = 2600;

struct Condition {
  const char* name;
  std::function<void(MachiningDefinition&)> set;
};

RepeatBlock Repeat(std::int32_t style, double first, double step, double last) {
  return RepeatBlock{1, 0, 0, style, first, step, last};
}

// The conditions of the sub-dialogs, each on its own.
std::vector<Condition> Conditions() {
  std::vector<Condition> all = {
      {"none", [](MachiningDefinition&) {}},
      {"two ranges",
       [](MachiningDefinition& d) { d.steps[0].repeat[0] = d.steps[0].repeat[1] = Repeat(2, -1.0, -1.0, -3.0); }},
      {"reverse travel", [](MachiningDefinition& d) { d.steps[0].word32 = 1; }},
      {"to and fro", [](MachiningDefinition& d) { d.steps[0].word208 = 1; }},
      {"MOVE shift",
       [](MachiningDefinition& d) { d.moveEntries[0] = MoveEntry{1, 1, 0, {}, {10.0, 5.0, 0.0}}; }},
      {"MOVE turn", [](MachiningDefinition& d) { d.moveEntries[0] = MoveEntry{1, 2, 0, {}, {0.0, 0.0, 30.0}}; }},
      {"multi-piece",
       [](MachiningDefinition& d) { d.multiPieceEntries[0] = MultiPieceEntry{{1, 1, 0, 2}, 0, {}, {60.0, 0.0, 0.0}}; }},
      {"rotation about Z",
       [](MachiningDefinition& d) { d.rotations[0] = RotationEntry{1, 0, 1, {}, 30.0, {0.0, 0.0}}; }},
      {"rotation about X",
       [](MachiningDefinition& d) { d.rotations[0] = RotationEntry{1, 0, 2, {}, 30.0, {0.0, 0.0}}; }},
      {"shrink",
       [](MachiningDefinition& d) {
         d.cornerSwitch = 1;
         d.cornerDistance = d.cornerRate = 90.0;
         d.shrinkZ = 100.0;
       }},
      {"axis conversion", [](MachiningDefinition& d) { d.general16[3] = 2; }},
      {"OMIT",
       [](MachiningDefinition& d) {
         d.figures[0].word0 = 1;
         d.figures[0].figureKey = 631;
         d.figures[0].value = -2.0;
       }},
      {"check surface", [](MachiningDefinition& d) { d.checkSurfaces[0] = CheckSurfaceRow{1, 1, kRoofKey}; }},
      {"area cut",
       [](MachiningDefinition& d) {
         d.steps[0].stepMode = 1;
         d.steps[0].areaCutValue = 5.0;
       }},
      {"STEP/ALLOW", [](MachiningDefinition& d) { d.general36 = 1; }},
      {"X-axis development", [](MachiningDefinition& d) { d.general16[2] = 1; }},
      {"compensation G41",
       [](MachiningDefinition& d) {
         d.steps[0].compensationOn = 1;
         d.steps[0].compensationD = 7;
       }},
      {"overrun", [](MachiningDefinition& d) { d.steps[0].overrun = 1.0f; }},
      {"escape-corner cutting",
       [](MachiningDefinition& d) {
         d.steps[0].repeat[0] = Repeat(2, -1.0, -1.0, -3.0);
         d.steps[0].repeat[0].inUse |= kEscapeCornerBit;
       }},
      {"MOVE mirror",
       [](MachiningDefinition& d) { d.moveEntries[0] = MoveEntry{1, kTransformMirror, 601, {}, {0.0, 0.0, 0.0}}; }},
      {"multi-piece BSR",
       [](MachiningDefinition& d) {
         d.multiPieceEntries[0] = MultiPieceEntry{{1 | kMultiPieceBsr, 1, 0, 2}, 0, {}, {60.0, 0.0, 0.0}};
       }},
      {"rotation about Y",
       [](MachiningDefinition& d) { d.rotations[0] = RotationEntry{1, 0, 3, {}, 30.0, {0.0, 0.0}}; }},
      {"rotation BSR", [](MachiningDefinition& d) { d.rotations[0] = RotationEntry{1, 1, 1, {}, 30.0, {0.0, 0.0}}; }},
      {"rotation CSR", [](MachiningDefinition& d) { d.rotations[0] = RotationEntry{1, 2, 1, {}, 30.0, {0.0, 0.0}}; }},
      {"OMIT NOT",
       [](MachiningDefinition& d) {
         d.steps[0].stepMode = 1;
         d.steps[0].areaCutValue = 5.0;
         d.figures[0].word0 = 1 | kOmitNot;
         d.figures[0].figureKey = 631;
         d.figures[0].value = -2.0;
       }},
      {"compensation G42 with an H code",
       [](MachiningDefinition& d) {
         d.steps[0].compensationOn = WithHCode(WithCompensationSide(0, 2));
         d.steps[0].compensationD = 7;
       }},
      {"corner feed", [](MachiningDefinition& d) { d.cornerSwitch |= kCornerDeceleration; }},
      {"chamfer", [](MachiningDefinition& d) { d.steps[0].stepMode = 10; }},
      {"bottom", [](MachiningDefinition& d) { d.steps[0].bottomFlag = 1; }},
      {"contour centre", [](MachiningDefinition& d) { d.steps[0].contourCentreFlag = 1; }},
  };
  // Every repeat style of the repeat dialog.
  static const char* const kStyles[] = {"XY", "Z", "SLOPE", "SCALE", "ZONE", "UX", "UZ", "XY%", "Z%", "UNI%"};
  for (int style = 1; style <= 10; ++style) {
    all.push_back({kStyles[style - 1], [style](MachiningDefinition& d) {
                     d.steps[0].repeat[0] = style == 2 ? Repeat(2, -1.0, -1.0, -3.0) : Repeat(style, 0.0, 25.0, 100.0);
                   }});
  }
  // Every approach and escape kind.
  for (const int kind : {2, 3, 4, 5, 6, 7, 41}) {
    all.push_back({"approach", [kind](MachiningDefinition& d) {
                     StepCondition& c = d.steps[0];
                     c.approachOn = 1;
                     c.approachKind = kind;
                     c.value264 = 5.0;
                     c.value272 = 30.0;
                     c.value280 = 60.0;
                   }});
  }
  for (const int kind : {1, 2, 3, 4, 5, 6, 41}) {
    all.push_back({"escape", [kind](MachiningDefinition& d) {
                     StepCondition& c = d.steps[0];
                     c.escapeOn = 1;
                     c.escapeKind = kind;
                     c.value304 = 5.0;
                     c.value312 = 30.0;
                     c.value320 = 60.0;
                   }});
  }
  return all;
}

struct Kind {
  const char* name;
  std::int32_t code;
  // What the kind's definition with no condition set comes to: its program
  // written, or (a four-axis wire) the job refused at the load.
  bool refusedAtLoad = false;
};

const Kind kKinds[] = {
    {"PlaneContour", 0xA000},       {"Character", 0x8000},   {"TwoAndHalfAxis", 0xD000}, {"Taper", 0xDA00},
    {"Hole", 0xB400},               {"HelicalHole", 0xB800}, {"DeepHole", 0xBC00},       {"TwoAxisWire", 0xC100},
    {"FourAxisWire", 0xC000, true}, {"ThreeAxis", 0xE300},   {"Model", 0xF300},          {"Fillet", 0xF400},
    {"Screw", 0xF700},
};

class EveryKindWalkTest : public CompanionAgreementTest, public ::testing::WithParamInterface<Kind> {
 protected:
  // One drawing with what every kind needs: a rectangle, a smaller one
  // inside it, hole points, a roof (XZ), a fillet between a floor and a
  // slope, a screw's base and groove with its lead table, a four-axis
  // wire's surface.
  void Draw() {
    AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}}, 0, "RECT");
    AddLineCurve(631, {{10, 5}, {30, 5}, {30, 15}, {10, 15}, {10, 5}}, 0, "INNER");
    AddPointCurve(501, {{10, 10}, {30, 10}});
    AddLineCurve(602, {{0, 0}, {60, 0}}, 0, "GUIDE");
    AddLineCurve(603, {{-30, 0}, {0, 20}, {30, 0}}, 0, "ROOF");
    AddLineCurve(611, {{-10, 0}, {110, 0}}, 0, "FGUIDE");
    AddLineCurve(612, {{-40, 0}, {40, 0}}, 0, "FLOOR");
    AddLineCurve(613, {{-40, -40}, {40, 40}}, 0, "SLOPE");
    AddLineCurve(614, {{0, 0}, {100, 0}}, 0, "FLTLINE");
    AddLineCurve(621, {{-20, 0}, {20, 0}}, 0, "BASE");
    AddLineCurve(622, {{0, 20}, {4, 16}, {8, 20}}, 0, "GROOVE");
    int slot = 0;
    auto surface = [&](std::int32_t key, SurfaceKind kind) -> SurfaceDefinition& {
      SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(slot)];
      s = ResetSurfaceDefinition();
      s.key = key;
      s.kind = static_cast<std::int32_t>(kind);
      s.mode = 2;
      g_surfaceIndexTable.records[static_cast<std::size_t>(slot)] =
          DefinitionIndexRecord{kIndexRecordSurface, key, slot, s.kind, "S"};
      g_surfaceIndexTable.count = ++slot;
      return s;
    };
    auto xz = [&](std::int32_t key, std::int32_t base, std::int32_t section, SurfaceKind kind = SurfaceKind::Xz) {
      SurfaceDefinition& s = surface(key, kind);
      s.baseLine1 = base;
      s.curvesA[0] = section;
    };
    xz(kRoofKey, 602, 603);
    xz(kFloorKey, 611, 612);
    xz(kSlopeKey, 611, 613);
    SurfaceDefinition& fillet = surface(kFilletKey, SurfaceKind::Fillet);
    fillet.baseLine1 = 614;
    fillet.zSurface1 = kFloorKey;
    fillet.zSurface2 = kSlopeKey;
    fillet.x[16] = 5.0;  // one R point of radius 5 at the guide's start
    xz(kScrewBaseKey, 621, 621, SurfaceKind::Yz);
    xz(kGrooveKey, 622, 622);
    SurfaceDefinition& wire = surface(kWireKey, SurfaceKind::Wire4);
    wire.mode = 1;
    wire.baseLine1 = 601;
    wire.baseLine2 = 631;
    wire.z2 = 10.0;
    std::filesystem::create_directories(handover::ScrewLeadFilePath(g_drawingHeader).parent_path());
    ASSERT_TRUE(handover::WriteScrewLeadTable(handover::ScrewLeadFilePath(g_drawingHeader),
                                              ScrewLeadProfile(10.0, 10.0, 720.0))
                    .ok());
  }

  // The kind's definition as its dialog leaves it.
  MachiningDefinition Definition(std::int32_t kind) const {
    MachiningDefinition d = MakePlaneContour(601);
    d.kind = kind;
    StepCondition& c = d.steps[0];
    c.zone1X = c.zone2X = -10.0;
    c.zone1Y = c.zone2Y = 10.0;
    switch (kind) {
      case 0xD000:
        c.contourCentreFlag = 1;
        break;
      case 0xB400:
      case 0xB800:
      case 0xBC00: {
        HoleDefinition h;
        h.kind = kind;
        h.curveKey = 501;
        h.peck = 3.0f;
        h.dwell = 1.0f;
        d = MakeHoleDefinition(h);
        d.steps[0].chamferSize = 20.0;  // a helical hole's diameter
        d.steps[0].bottomZStock = 4.0;  // its descent per turn
        break;
      }
      case 0xC100:
      case 0xC000:
        d.curves[0].key = kind == 0xC000 ? kWireKey : 601;
        c.value272 = c.value312 = 20.0;  // start and end inside the rectangle
        c.value280 = c.value320 = 10.0;
        d.stepTools[0].diameter = 0.2f;
        d.stepTools[0].feed = 2.0f;
        break;
      case 0xE300:
      case 0xF300:
        d.curves[0].key = kRoofKey;
        c.stepMode = 4;
        c.areaCutValue = 5.0;
        c.chamferTipDiameter = 5.0;
        c.toolDownAmount = 30.0;
        c.zone1X = c.zone2X = -40.0;
        c.zone1Y = c.zone2Y = 0.0;
        break;
      case 0xF400:
        d.curves[0].key = kFilletKey;
        c.stepMode = 7;
        c.chamferSize = 20.0;
        c.chamferToolPosition = 15.0;
        c.chamferTipDiameter = 10.0;
        c.zone1X = c.zone2X = 50.0;
        c.zone1Y = c.zone2Y = -30.0;
        c.toolDownAmount = 20.0;
        d.stepTools[0].diameter = 4.0f;
        d.stepTools[0].cornerRadius = 2.0f;
        break;
      case 0xF700:
        d.curves[0] = CurveListItem{1, kScrewBaseKey, kGrooveKey, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
        d.value[0] = 10.0;
        c.chamferSize = 40.0;
        c.zone1X = 0.0;
        c.zone2X = 720.0;
        c.toolMoveZ = 30.0;
        c.repeat[0] = RepeatBlock{1, 0, 0, 10, 25.0, 25.0, 75.0};
        d.stepTools[0].diameter = 2.0f;
        break;
      default:
        break;
    }
    return d;
  }
};

TEST_P(EveryKindWalkTest, NoConditionReachesAnOperationTheRunDoesNotHave) {
  const Kind kind = GetParam();
  int written = 0, leftOut = 0, refused = 0, stopped = 0;
  for (const Condition& condition : Conditions()) {
    SCOPED_TRACE(condition.name);
    TearDown();
    SetUp();
    host = qup::RecordingHost{};
    Draw();
    MachiningDefinition d = Definition(kind.code);
    condition.set(d);
    StoreDefinition(d, "定義_1");
    OrderAllItems();
    const CamBuildResult built = Build();
    ASSERT_TRUE(built.written) << platform::Cp932ToUtf8(built.failure);
    if (!built.skipped.empty()) {
      // Left out of the NC build, the condition named.
      ++leftOut;
      continue;
    }
    auto run = std::make_unique<qup::RunContext>(host);
    run->job.Header = g_drawingHeader;
    run->job.Header.startMode = 4;
    run->job.Header.subMode = 6;
    run->job.Modes.StartMode = 4;
    int status = run->LoadJob();
    if (status == 0) {
      run->InitNcJob();
      status = run->StartNcCreation();
    } else {
      ++refused;
    }
    for (const std::string& box : host.errorBoxes) {
      const std::string text = platform::Cp932ToUtf8(box);
      EXPECT_EQ(text.find("NOT BUILT"), std::string::npos) << text;
      EXPECT_EQ(text.find("ERROR.2074"), std::string::npos) << text;
    }
    if (std::string_view(condition.name) == "none") {
      // The walk reaches the run: the plain definition is cut (or refused
      // at the load as its kind is).
      if (kind.refusedAtLoad) {
        EXPECT_EQ(refused, 1);
      } else {
        EXPECT_EQ(status, 0) << (host.errorBoxes.empty() ? "" : platform::Cp932ToUtf8(host.errorBoxes.front()));
        EXPECT_TRUE(std::filesystem::exists(NcPath()));
      }
    }
    if (status == 0) {
      ++written;
    } else if (host.errorBoxes.empty()) {
      ADD_FAILURE() << "stopped without a word";
    } else {
      ++stopped;
    }
  }
  RecordProperty("written", written);
  RecordProperty("left_out", leftOut);
  RecordProperty("refused_at_load", refused);
  RecordProperty("stopped", stopped);
}

// A fillet surface of a form its dialog never gives (4: the contact search
// would turn by an angular move no routine makes), as a drawing of another
// installation might hold it, is refused by name when the job is loaded,
// before any block.
TEST_F(EveryKindWalkTest, AFilletOfAFormTheDialogNeverGivesIsRefusedAtTheLoad) {
  Draw();
  for (int slot = 0; slot < g_surfaceIndexTable.count; ++slot) {
    SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(slot)];
    if (s.key == kFilletKey) s.mode = 4;
  }
  StoreDefinition(Definition(0xF400), "フィレット加工");
  OrderAllItems();
  const CamBuildResult built = Build();
  ASSERT_TRUE(built.written);
  ASSERT_TRUE(built.skipped.empty()) << platform::Cp932ToUtf8(built.skipped.front());
  auto run = std::make_unique<qup::RunContext>(host);
  run->job.Header = g_drawingHeader;
  run->job.Modes.StartMode = 4;
  int status = run->LoadJob();
  if (status == 0) {
    run->InitNcJob();
    status = run->StartNcCreation();
  }
  EXPECT_NE(status, 0);
  ASSERT_EQ(host.errorBoxes.size(), 1u);
  const std::string box = platform::Cp932ToUtf8(host.errorBoxes[0]);
  EXPECT_NE(box.find("ERROR.1013"), std::string::npos) << box;
  std::string list;
  for (const std::string& line : host.listLines) list += platform::Cp932ToUtf8(line) + "\n";
  EXPECT_NE(list.find("フィレット曲面 No.2300"), std::string::npos) << list;
  EXPECT_FALSE(std::filesystem::exists(NcPath())) << NcText();
}

std::string KindName(const ::testing::TestParamInfo<Kind>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindWalkTest, ::testing::ValuesIn(kKinds), KindName);

}  // namespace
}  // namespace dorn::test
