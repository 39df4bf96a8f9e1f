// The wire definition as a user makes it: the wire command with its Z typed
// into the real Z prompt, the wire dialog's fields, compensation and
// machining twice, the scale, the RIB lines, and a four-axis wire's surface
// stored, reloaded and loaded again for editing. The window-free rules are
// checked as tables beside.
#include <cmath>
#include <cstddef>
#include <cstring>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/machining/finish_pass_settings.h"
#include "shared/handover/nc_element.h"
#include "kelto_dorn/dialogs/choice_dialogs.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/drawing/operation_engines.h"
#include "kelto_dorn/drawing/rib_line_dialog.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/definition_slots.h"
#include "kelto_dorn/machining/dialogs/wire_define_dialog.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/wire_rules.h"
#include "kelto_dorn/surfaces/dialogs/surface_commands.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"

namespace dorn::test {
namespace {

using platform::headless::DialogDriver;
namespace ctl = wire_ctl;

std::string Utf8(const std::string& cp932) { return platform::Cp932ToUtf8(cp932); }

template <class T>
T At(const void* record, std::size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof value);
  return value;
}

// Every numbered field lands at its offset: in the definition, its step 0 or
// step 1, tool 0, or the surface.
TEST(WireRules, EveryFieldIsStoredAtItsOffset) {
  enum class In { Definition, Step0, Step1, Tool0, Surface };
  struct Case {
    int field;
    double typed;
    In where;
    std::size_t offset;
    bool isFloat = false;
    bool isInt = false;
  };
  const Case cases[] = {
      {wire_field::kZ1, 12.5, In::Definition, 80},
      {wire_field::kZ1, 12.5, In::Surface, offsetof(SurfaceDefinition, z1)},
      {wire_field::kZ2, 3.25, In::Surface, offsetof(SurfaceDefinition, z2)},
      {wire_field::kCuttingFeed, 4.5, In::Tool0, 56, true},
      {wire_field::kPlungeFeed, 1.5, In::Step0, 256},
      {wire_field::kPlungeFeed, 1.5, In::Step0, 296},
      {wire_field::kPlungeFeed, 1.5, In::Step0, 176},
      {wire_field::kScale, 98.0, In::Step0, 112},
      {wire_field::kScale, 98.0, In::Surface, offsetof(SurfaceDefinition, x) + 20 * sizeof(double)},
      {wire_field::kApproachDivision, 3.0, In::Step0, 264},
      {wire_field::kM00Allowance, 0.2, In::Step0, 80},
      {wire_field::kFirstCondition, 7.9, In::Step0, 244, false, true},
      {wire_field::kSecondCondition, -3.9, In::Step1, 244, false, true},
      {wire_field::kFirstOffset, 11.0, In::Step0, 252, false, true},
      {wire_field::kSecondOffset, 12.0, In::Step1, 252, false, true},
  };
  for (const Case& c : cases) {
    MachiningDefinition d{};
    d.kind = static_cast<std::int32_t>(MachiningKind::FourAxisWire);
    SurfaceDefinition s{};
    ASSERT_TRUE(StoreWireField({d, s}, c.field, c.typed)) << c.field;
    const void* base = &d;
    switch (c.where) {
      case In::Definition: base = &d; break;
      case In::Step0: base = &d.steps[0]; break;
      case In::Step1: base = &d.steps[1]; break;
      case In::Tool0: base = &d.stepTools[0]; break;
      case In::Surface: base = &s; break;
    }
    if (c.isFloat) {
      EXPECT_EQ(At<float>(base, c.offset), static_cast<float>(c.typed)) << c.field;
    } else if (c.isInt) {
      EXPECT_EQ(At<std::int32_t>(base, c.offset), static_cast<std::int32_t>(c.typed)) << c.field << " truncated";
    } else {
      EXPECT_EQ(At<double>(base, c.offset), c.typed) << c.field << " at " << c.offset;
    }
  }
  // Two-axis: Z 2 is also the taper angle A at step 0's 96; no scale.
  MachiningDefinition d{};
  d.kind = static_cast<std::int32_t>(MachiningKind::TwoAxisWire);
  SurfaceDefinition s{};
  ASSERT_TRUE(StoreWireField({d, s}, wire_field::kZ2, 2.5));
  EXPECT_EQ(At<double>(&d.steps[0], 96), 2.5);
  EXPECT_EQ(s.z2, 2.5);
  EXPECT_FALSE(StoreWireField({d, s}, wire_field::kScale, 50.0));
  EXPECT_EQ(d.steps[0].chamferSize, 0.0);
  EXPECT_FALSE(StoreWireField({d, s}, wire_field::kZ1, std::nan("")));
  EXPECT_EQ(d.zOrigin, 0.0);
}

TEST(WireRules, CompensationButtonsKeepTheirBits) {
  struct Case {
    std::int32_t before;
    std::int32_t (*press)(std::int32_t);
    std::int32_t after;
  };
  const Case cases[] = {
      {0x0000, [](std::int32_t w) { return WithCompensationSide(w, 1); }, 0x0001},
      {0x8002, [](std::int32_t w) { return WithCompensationSide(w, 1); }, 0x8001},
      {0x8001, [](std::int32_t w) { return WithCompensationSide(w, 2); }, 0x8002},
      {0x8001, [](std::int32_t w) { return WithCompensationSide(w, 0); }, 0x8000},
      {0x0001, WithDCode, 0x8001},
      {0x8001, WithHCode, 0x0001},
      {0x1234, WithHCode, 0x0034},
  };
  for (const Case& c : cases) EXPECT_EQ(c.press(c.before), c.after) << std::hex << c.before;
}

class WireDefinitionTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    WriteMachine({{"WIRE", "W02", 0.2f}});
    InstallSurfaceCommands();
    InstallOperationEngines();
    base1_ = AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}}, 0.0, 5);
    base2_ = AddLineCurve(602, {{5, 5}, {35, 5}, {35, 15}, {5, 15}, {5, 5}}, 0.0, 6);
    for (int i = 0; i < 3; ++i) ribs_.push_back(AddLineCurve(700 + i, {{10.0 + i, 0}, {10.0 + i, 20}}));
  }
  void TearDown() override {
    g_surfaceFlow = SurfaceFlowServices{};
    g_commandEngines.ribLineDialog = nullptr;
    DefinitionFlowTest::TearDown();
  }
  // The next Z prompt gets `z` typed, or its 曲面参照 answered with the first surface.
  void TypeZ(const char* z) {
    backend().WhenDialogOpens(kSurfaceReferenceDialogId, [z](DialogDriver& d) {
      ASSERT_TRUE(d.Type(surface_reference_ctl::kValue, z));
      ASSERT_TRUE(d.Click(surface_reference_ctl::kOk));
    });
  }
  void TypePoint(const char* x, const char* y) {
    backend().WhenDialogOpens(kPointInputDialogId, [x, y](DialogDriver& d) {
      ASSERT_TRUE(d.Type(1008, x));
      ASSERT_TRUE(d.Type(1029, y));
      d.Click(1000);
    });
  }
  // Base line 1 at Z `z1`, base line 2 (or none), start and end point: the dialog opens.
  void StartWire(bool fourAxis) {
    TypeZ("12.5");
    if (fourAxis) TypeZ("-4");
    TypePoint("-5", "0");
    TypePoint("-5", "20");
    RunMachiningCommand(define_cmd::kWire);
    PickCurve(base1_);
    if (fourAxis) {
      PickCurve(base2_);
    } else {
      EndPicks();
    }
  }
  void Type(DialogDriver& d, int id, const char* text) {
    ASSERT_TRUE(d.Focus(id));
    ASSERT_TRUE(d.Type(id, text));
  }
  const MachiningDefinition& Stored() { return document().definitions.Slot(0); }

  int base1_ = 0, base2_ = 0;
  std::vector<int> ribs_;
};

// The two-axis wire: the typed Z is the height; the dialog shows the taper
// angle in place of Z 2 and disables the four-axis controls; fields typed,
// G41 with a D code, machining twice and a value still under edit at 登録
// are all stored.
TEST_F(WireDefinitionTest, ATwoAxisWireStoresWhatTheDialogSet) {
  bool opened = false;
  backend().WhenDialogOpens(kWireDialogId, [&](DialogDriver& d) {
    opened = true;
    platform::Dialog& w = d.dialog();
    EXPECT_EQ(Utf8(w.Title()), "  ワイヤー加工  [ 1/1 ] ");
    EXPECT_EQ(Utf8(w.GetText(ctl::kZ2Mark)), "テーパー[A]");
    for (int id : {ctl::kContour2, ctl::kCentre, ctl::kShapeSlope, ctl::kShapeScale, ctl::kShapeRib,
                   ctl::kShapeRibPoints}) {
      EXPECT_FALSE(w.IsEnabled(id)) << id;
    }
    EXPECT_EQ(w.GetText(ctl::kZ1), " 12.5");
    EXPECT_FALSE(w.GetText(ctl::kContour1Name).empty()) << "the contour's name";
    Type(d, ctl::kZ2, "1.5");
    Type(d, ctl::kCuttingFeed, "3.5");
    Type(d, ctl::kPlungeFeed, "1.25");
    Type(d, ctl::kM00Allowance, "0.5");
    Type(d, ctl::kFirstOffset, "7");
    Type(d, ctl::kSecondOffset, "8");
    ASSERT_TRUE(d.Click(ctl::kG41));
    ASSERT_TRUE(d.Click(ctl::kDCode));
    ASSERT_TRUE(d.Click(ctl::kTwice));
    EXPECT_EQ(w.GetCheck(ctl::kTwice), 1);
    EXPECT_EQ(w.GetCheck(ctl::kOneWay), 1);
    // Still under edit when 登録 is chosen.
    Type(d, ctl::kApproachDivision, "4");
    EXPECT_EQ(static_cast<CWireDefineDlg&>(w).FocusField(), wire_field::kApproachDivision);
    ASSERT_TRUE(w.UserCommand(ctl::kMenuStore));
  });
  StartWire(false);
  ASSERT_TRUE(opened);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  ASSERT_EQ(g_machiningCount, 1);
  const MachiningDefinition& d = Stored();
  EXPECT_EQ(d.kind, static_cast<std::int32_t>(MachiningKind::TwoAxisWire));
  EXPECT_EQ(Utf8(platform::FieldText(g_machiningIndexTable.records[0].name)), "２軸ワイヤー_10000");
  EXPECT_EQ(d.zOrigin, 12.5);
  EXPECT_EQ(d.steps[0].endDepth, 12.5) << "the height is the contour's reference Z";
  EXPECT_EQ(d.steps[0].chamferTipDiameter, 1.5) << "Z 2 of a two-axis wire is its taper angle";
  EXPECT_EQ(d.stepTools[0].feed, 3.5f);
  EXPECT_EQ(d.steps[0].feedCode, 1.25);
  EXPECT_EQ(d.steps[0].secondFeedCode, 1.25);
  EXPECT_EQ(d.steps[0].value176, 1.25);
  EXPECT_EQ(d.steps[0].contourStock, 0.5);
  EXPECT_EQ(d.steps[0].compensationD, 7);
  EXPECT_EQ(d.steps[1].compensationD, 8);
  EXPECT_EQ(d.steps[0].compensationOn, 0x8001);
  EXPECT_EQ(d.steps[0].switch8, kWireTwiceOn);
  EXPECT_EQ(d.stepTools[1].inUse, 1);
  EXPECT_EQ(d.steps[0].value264, 4.0) << "the value under edit at 登録 was stored";
  EXPECT_EQ((std::array{d.steps[0].value272, d.steps[0].value280}), (std::array{-5.0, 0.0}));
  EXPECT_EQ((std::array{d.steps[0].value312, d.steps[0].value320}), (std::array{-5.0, 20.0}));
}

// A text that is no number changes nothing; H_CODE keeps the side; a
// re-edit cancelled after typing keeps the stored values.
TEST_F(WireDefinitionTest, CancelAndBadTextChangeNothing) {
  backend().WhenDialogOpens(kWireDialogId, [&](DialogDriver& d) {
    Type(d, ctl::kCuttingFeed, "1/0");
    Type(d, ctl::kPlungeFeed, "2");  // commits the feed: refused
    ASSERT_TRUE(d.Click(ctl::kG42));
    ASSERT_TRUE(d.Click(ctl::kHCode));
    ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore));
  });
  StartWire(false);
  ASSERT_EQ(g_machiningCount, 1);
  EXPECT_EQ(Stored().stepTools[0].feed, 0.0f);
  EXPECT_EQ(Stored().steps[0].feedCode, 2.0);
  EXPECT_EQ(Stored().steps[0].compensationOn, 0x0002);

  // Re-edited and cancelled after typing: the stored values stay.
  backend().WhenDialogOpens(kWireDialogId, [&](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetText(ctl::kZ1), " 12.5") << "a re-edited two-axis wire shows its height";
    Type(d, ctl::kPlungeFeed, "9");
    d.PressEscape();
  });
  GetMachiningDefinition(document().definitions, 0, document().atc);
  g_curDefinitionSlot = 0;
  g_definitionEditMode = kEditModeStoredSlot;
  g_curCommand = define_cmd::kWire;
  EditMachiningDefinition(0);
  EXPECT_EQ(Stored().steps[0].feedCode, 2.0);
  EXPECT_EQ(Stored().zOrigin, 12.5);
  EXPECT_EQ(Stored().steps[0].endDepth, 12.5);
}

// Four-axis: a scale of -1 blanks the scale and the centre, which keep their
// values; スケール's centre prompt leaves step 0's centre point alone.
TEST_F(WireDefinitionTest, ScaleAndItsCentre) {
  backend().WhenDialogOpens(kWireDialogId, [&](DialogDriver& d) {
    platform::Dialog& w = d.dialog();
    EXPECT_EQ(w.GetText(ctl::kZ2), " -4.0");
    Type(d, ctl::kScale, "80");
    Type(d, ctl::kZ1, "13");
    EXPECT_EQ(w.GetText(ctl::kScale), " 80.0");
    g_curMachiningDef.steps[0].value64 = 3.0;
    g_curMachiningDef.steps[0].value72 = 4.0;
    Type(d, ctl::kScale, "-1");
    Type(d, ctl::kZ1, "13");
    for (int id : {ctl::kScale, ctl::kCentreX, ctl::kCentreY}) EXPECT_EQ(w.GetText(id), "") << id;
    TypePoint("21", "22");
    ASSERT_TRUE(d.Click(ctl::kShapeScale));
    EXPECT_EQ(w.GetCheck(ctl::kShapeScale), 1);
    ASSERT_TRUE(w.UserCommand(ctl::kMenuStore));
  });
  StartWire(true);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  ASSERT_EQ(g_machiningCount, 1);
  const MachiningDefinition& d = Stored();
  EXPECT_EQ(d.kind, static_cast<std::int32_t>(MachiningKind::FourAxisWire));
  EXPECT_EQ(d.steps[0].chamferSize, -1.0) << "the value stays, only its text is blank";
  EXPECT_EQ((std::array{d.steps[0].value64, d.steps[0].value72}), (std::array{3.0, 4.0}));
  const SurfaceDefinition& s = g_surfaceSlots[0];
  EXPECT_EQ((std::array{s.x[kWireScaleCentreEntry], s.y[kWireScaleCentreEntry]}), (std::array{21.0, 22.0}));
  EXPECT_EQ(s.mode, wire_shape::kScale);
  EXPECT_EQ(s.z1, 13.0);
  EXPECT_EQ(s.z2, -4.0);
  EXPECT_EQ(d.zOrigin, 13.0);
}

// ＲＩＢ図形 with no RIB line asks for picks at once; with some it opens
// the RIB list, whose 500 asks for more; with 30 it asks for none.
TEST_F(WireDefinitionTest, RibLinesArePickedStoredReloadedAndLoadedAgain) {
  backend().WhenDialogOpens(kWireDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Click(ctl::kShapeRib));
    EXPECT_EQ(d.dialog().EndCode(), wire_end::kRibLines);
  });
  int shownLines = -1;
  backend().WhenDialogOpens(kWireDialogId, [&](DialogDriver& d) {
    // Two lines are held; the list answers 500 for one more.
    backend().WhenDialogOpens(kRibLineDialogId, [&](DialogDriver& rib) {
      shownLines = rib.dialog().GetCount(rib_dialog::kList);
      rib.dialog().EndDialog(kRibLinePickMore);
    });
    ASSERT_TRUE(d.Click(ctl::kShapeRib));
    EXPECT_EQ(d.dialog().EndCode(), wire_end::kRibLines);
  });
  backend().WhenDialogOpens(kWireDialogId, [](DialogDriver& d) { d.dialog().UserCommand(ctl::kMenuStore); });
  StartWire(true);
  PickCurve(ribs_[0]);
  PickCurve(ribs_[1]);
  EndPicks();
  PickCurve(ribs_[2]);
  EndPicks();
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  EXPECT_EQ(shownLines, 2);
  ASSERT_EQ(g_machiningCount, 1);
  ASSERT_EQ(g_surfaceIndexTable.count, 1);
  const SurfaceDefinition stored = g_surfaceSlots[0];
  EXPECT_EQ(stored.mode, wire_shape::kRibFigures);
  EXPECT_EQ((std::array{stored.curvesB[0], stored.curvesB[1], stored.curvesB[2], stored.curvesB[3]}),
            (std::array{700, 701, 702, static_cast<std::int32_t>(kNoCurveKey)}));

  // The drawing was saved with the store: reloaded, the surface is the same.
  const MachiningDefinition definition = Stored();
  ClearMachiningTable(document().definitions, document().atc);
  ClearSurfaceTable();
  ASSERT_TRUE(LoadDrawing(document()).faults.empty());
  ASSERT_EQ(g_surfaceIndexTable.count, 1);
  EXPECT_EQ(std::memcmp(&g_surfaceSlots[0], &stored, sizeof stored), 0);
  EXPECT_EQ(std::memcmp(&Stored(), &definition, sizeof definition), 0);

  // Re-edited, the dialog works on that surface.
  std::string contour2;
  backend().WhenDialogOpens(kWireDialogId, [&](DialogDriver& d) {
    contour2 = d.dialog().GetText(ctl::kContour2Name);
    EXPECT_EQ(d.dialog().GetCheck(ctl::kShapeRib), 1);
    d.dialog().UserCommand(ctl::kMenuStore);
  });
  GetMachiningDefinition(document().definitions, 0, document().atc);
  g_curDefinitionSlot = 0;
  g_definitionEditMode = kEditModeStoredSlot;
  g_curCommand = define_cmd::kWire;
  EditMachiningDefinition(0);
  EXPECT_FALSE(contour2.empty());
  EXPECT_EQ(g_surfaceIndexTable.count, 1);
  EXPECT_EQ(std::memcmp(&g_surfaceSlots[0], &stored, sizeof stored), 0);
}

TEST_F(WireDefinitionTest, AFullRibListAsksForNoMorePicks) {
  int ribListOpened = 0;
  backend().WhenDialogOpens(kWireDialogId, [&](DialogDriver& d) {
    for (int i = 0; i < kWireRibLines; ++i) g_curSurface.curvesB[i] = 700 + (i % 3);
    backend().WhenDialogOpens(kRibLineDialogId, [&](DialogDriver& rib) {
      ++ribListOpened;
      rib.dialog().EndDialog(kRibLinePickMore);
    });
    ASSERT_TRUE(d.Click(ctl::kShapeRib));
    EXPECT_FALSE(d.dialog().HasEnded()) << "a 31st line would replace the last";
    d.dialog().UserCommand(ctl::kMenuStore);
  });
  StartWire(true);
  EXPECT_EQ(ribListOpened, 1);
  ASSERT_EQ(g_machiningCount, 1);
  EXPECT_EQ(g_surfaceSlots[0].curvesB[29], 702);
}

// A surface chosen in the wire's Z prompt is no Z of a wire: dropped with a
// word, the typed value stays.
TEST_F(WireDefinitionTest, ASurfaceAnsweredForTheWiresZIsDropped) {
  backend().WhenDialogOpens(kSurfaceReferenceDialogId, [](DialogDriver& d) {
    // As a 曲面参照 choice leaves the prompt, over a Z typed before.
    g_curSurface.z1 = 6.0;
    g_curSurface.zSurface1 = 4242;
    ASSERT_TRUE(d.Click(surface_reference_ctl::kOk));
  });
  backend().WhenDialogOpens(kWireDialogId, [](DialogDriver& d) { d.dialog().UserCommand(ctl::kMenuStore); });
  TypePoint("0", "0");
  TypePoint("0", "1");
  RunMachiningCommand(define_cmd::kWire);
  PickCurve(base1_);
  EXPECT_EQ(g_curSurface.zSurface1, 0);
  EndPicks();
  ASSERT_EQ(g_machiningCount, 1);
  EXPECT_EQ(Stored().zOrigin, 6.0);
  bool told = false;
  for (const std::string& text : ShownTexts()) told |= text.find("曲面参照") != std::string::npos;
  EXPECT_TRUE(told);
}

// The wire's commands as the builder writes them: the cut-in at the start
// point with the side and the offset number, the contour offset by the
// stock at the wire's height, the exit at the end point; machined twice, a
// second cut with the second offset number; the program's last process
// ends like any other.
class WireBuilderTest : public WireDefinitionTest {
 protected:
  // A two-axis wire: G41 with a D code, offsets 7 and 8, stock 0.5, feed 3.5.
  void DefineWire(bool twice, bool dCode = true, const char* taper = nullptr) {
    backend().WhenDialogOpens(kWireDialogId, [=, this](DialogDriver& d) {
      Type(d, ctl::kCuttingFeed, "3.5");
      Type(d, ctl::kM00Allowance, "0.5");
      Type(d, ctl::kFirstOffset, "7");
      Type(d, ctl::kSecondOffset, "8");
      if (taper != nullptr) Type(d, ctl::kZ2, taper);
      ASSERT_TRUE(d.Click(ctl::kG41));
      if (dCode) {
        ASSERT_TRUE(d.Click(ctl::kDCode));
      }
      if (twice) {
        ASSERT_TRUE(d.Click(ctl::kTwice));
      }
      ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore));
    });
    StartWire(false);
    ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  }
  CamBuildResult Build() {
    OrderAllItems();
    builder_ = std::make_unique<CCamDataBuilder>(document().definitions, document().atc, g_surfaceSlots, finishPass_);
    return builder_->CreateCamData(1);
  }
  // The wire's commands from its start record on.
  std::vector<handover::NcElement> Commands() {
    std::vector<handover::NcElement> out;
    bool started = false;
    for (const handover::NcElement& e : builder_->Elements()) {
      started |= e.code == 0x3100;
      const int kind = e.code & 0xFF00;
      if (started && (kind == 0x7300 || kind == 0x7100 || kind == 0x7400 || kind == 0x7200 || kind == 0x6900)) {
        out.push_back(e);
      }
    }
    return out;
  }
  FinishPassSettings finishPass_{};
  std::unique_ptr<CCamDataBuilder> builder_;
};

TEST_F(WireBuilderTest, OneCutEntersAtTheStartAndLeavesAtTheEnd) {
  DefineWire(false);
  const CamBuildResult result = Build();
  ASSERT_TRUE(result.written) << result.failure;
  EXPECT_TRUE(result.skipped.empty()) << Utf8(result.skipped.front());
  const std::vector<handover::NcElement> c = Commands();
  std::vector<int> codes;
  for (const handover::NcElement& e : c) codes.push_back(e.code);
  ASSERT_EQ(codes, (std::vector<int>{0x7300, 0x7100, 0x7400, 0x7200, 0x6900}));
  const handover::NcElement& cutIn = c[0];
  EXPECT_EQ(cutIn.flags & 0x60, 0x60) << "the point form";
  EXPECT_EQ(cutIn.flags & 0xF, 1) << "G41 from the word 0x8001";
  EXPECT_EQ(cutIn.flags & 0x4000, 0x4000) << "the machine's compensation";
  EXPECT_EQ((std::array{cutIn.d2, cutIn.d3}), (std::array{-5.0, 0.0}));
  EXPECT_EQ(cutIn.d6, 7.0);
  const handover::NcElement& contour = c[1];
  EXPECT_EQ(contour.d1, 0.5);
  EXPECT_EQ(contour.flags & 3, 3);
  EXPECT_EQ(contour.d5, 12.5);
  EXPECT_FLOAT_EQ(static_cast<float>(contour.d7), 3.5f);
  const handover::NcElement& exit = c[2];
  EXPECT_EQ(exit.flags & 0x60, 0x60);
  EXPECT_EQ((std::array{exit.d2, exit.d3}), (std::array{-5.0, 20.0}));
}

TEST_F(WireBuilderTest, MachinedTwiceTheSecondCutTakesTheSecondOffset) {
  DefineWire(true);
  ASSERT_TRUE(Build().written);
  const std::vector<handover::NcElement> c = Commands();
  std::vector<int> codes;
  for (const handover::NcElement& e : c) codes.push_back(e.code);
  ASSERT_EQ(codes, (std::vector<int>{0x7300, 0x7100, 0x7400, 0x7300, 0x7100, 0x7410, 0x7100, 0x7400, 0x7200,
                                     0x6900}));
  EXPECT_EQ(c[3].d6, 8.0);
  EXPECT_EQ(c[4].flags, 0x59000);
}

// An H code reaches the cut-in as the H word's flag (0x2000; a D code's is
// 0x4000) with the offset number; a taper angle, which no record carries,
// leaves the wire out, named.
TEST_F(WireBuilderTest, AnHCodeGoesAsTheHWordATaperAngleLeavesTheWireOutNamed) {
  DefineWire(false, false);
  CamBuildResult result = Build();
  EXPECT_TRUE(result.skipped.empty()) << Utf8(result.skipped.front());
  const std::vector<handover::NcElement> c = Commands();
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c[0].code, 0x7300);
  EXPECT_EQ(c[0].flags & 0x6000, 0x2000);
  EXPECT_EQ(c[0].flags & 0xF, 1);
  EXPECT_EQ(c[0].d6, 7.0);
  ClearMachiningTable(document().definitions, document().atc);
  DefineWire(false, true, "2");
  result = Build();
  ASSERT_EQ(result.skipped.size(), 1u);
  EXPECT_NE(Utf8(result.skipped[0]).find("テーパー[A]"), std::string::npos) << Utf8(result.skipped[0]);
  for (const handover::NcElement& e : builder_->Elements()) EXPECT_NE(e.code & 0xFF00, 0x7300);
}

// A wire whose contour is gone is skipped with a word, not written naming
// a group that is not there.
TEST_F(WireBuilderTest, AWireWithoutItsContourIsSkipped) {
  DefineWire(false);
  document().definitions.Slot(0).curves[0].key = 9999;
  const CamBuildResult result = Build();
  ASSERT_EQ(result.skipped.size(), 1u);
  EXPECT_NE(Utf8(result.skipped[0]).find("ワイヤーの輪郭図形が見つかりません"), std::string::npos);
  for (const handover::NcElement& e : builder_->Elements()) EXPECT_NE(e.code & 0xFF00, 0x7100);
}

}  // namespace
}  // namespace dorn::test
