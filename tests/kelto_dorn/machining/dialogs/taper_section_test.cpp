// The taper definition, its section cutting and the screw step's machining
// range as a user drives them: the taper dialog through the definition
// command and its picks, the two section-cut layouts on a step, the range
// dialog; and what the builder hands over for a taper.
#include <cstring>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/camdata/machining_range_dialog.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/machining/curve_items.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/definition_slots.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/section_cut_dialogs.h"
#include "kelto_dorn/machining/dialogs/taper_define_dialog.h"
#include "kelto_dorn/machining/finish_pass_settings.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/section_cut_rules.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/machining/taper_rules.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "shared/handover/nc_element.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"

namespace dorn::test {
namespace {

using platform::headless::DialogDriver;
namespace tc = taper_ctl;
namespace sc = section_ctl;
constexpr int kTaperDialog = 321;

class SectionCutTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    ResetMachiningRecord(document().atc);
    g_curMachiningDef.kind = static_cast<std::int32_t>(MachiningKind::Taper);
    g_curStepIndex = 0;
    EnsureFirstStep(g_curMachiningDef);
  }
  // Runs the dialog, after `script` was set to answer it (when given).
  template <class Dialog>
  int Open(const std::function<void(DialogDriver&)>& script) {
    Dialog dialog;
    if (script) backend().WhenDialogOpens(dialog.TemplateId(), script);
    return RunModalDialog(dialog);
  }
  void Type(DialogDriver& d, int id, const char* text) {
    ASSERT_TRUE(d.Focus(id));
    ASSERT_TRUE(d.Type(id, text));
  }
  StepCondition& Step() { return g_curMachiningDef.steps[0]; }
};

// Both layouts: a fresh step gets contour pitch 1, <UNI%>, 0 to 100 by 1 and
// the section-cut mode; what was stored is shown again on reopening.
TEST_F(SectionCutTest, AFreshStepGetsTheDefaultsAndKeepsWhatWasStored) {
  for (const bool taper : {true, false}) {
    SCOPED_TRACE(taper ? "366" : "224");
    g_curMachiningDef.steps[0] = StepCondition{};
    const auto store = [&](DialogDriver& d) {
      Type(d, sc::kStart, "5");
      Type(d, sc::kEnd, "80");
      ASSERT_TRUE(d.Click(sc::kStore));
    };
    const auto show = [&](DialogDriver& d) {
      EXPECT_EQ(d.dialog().GetText(sc::kStart), " 5.0");
      EXPECT_EQ(d.dialog().GetText(sc::kEnd), " 80.0");
      ASSERT_TRUE(d.Click(sc::kStore));
    };
    const StepCondition& s = Step();
    backend().WhenDialogOpens(taper ? kTaperSectionCutDialogId : kRepeatSectionCutDialogId, [&](DialogDriver& d) {
      EXPECT_EQ(s.areaCutValue, 1.0);
      EXPECT_EQ(s.repeat[0].kind, kSectionUnitUni);
      EXPECT_EQ((std::array{s.repeat[0].first, s.repeat[0].second, s.repeat[0].third}), (std::array{0.0, 1.0, 100.0}));
      EXPECT_EQ(s.stepMode, kSectionCutMode);
      store(d);
    });
    taper ? Open<CTaperSectionCutDlg>({}) : Open<CRepeatSectionCutDlg>({});
    EXPECT_EQ(s.repeat[0].inUse, kSectionCutRepeatKind);
    EXPECT_EQ(s.stepMode, kSectionCutMode);
    taper ? Open<CTaperSectionCutDlg>(show) : Open<CRepeatSectionCutDlg>(show);
  }
}

// A division pitch of 0 leaves no section cut; one pointing away from the
// end is turned towards it.
TEST_F(SectionCutTest, TheDivisionPitchDecidesTheCut) {
  struct Case {
    const char* start;
    const char* pitch;
    const char* end;
    std::int32_t kind;
    double pitchAfter;
  };
  for (const Case& c : {Case{"0", "0", "100", 0, 0.0}, Case{"0", "-5", "100", 2, 5.0}, Case{"100", "5", "0", 2, -5.0}}) {
    SCOPED_TRACE(c.pitch);
    g_curMachiningDef.steps[0] = StepCondition{};
    Open<CTaperSectionCutDlg>([&](DialogDriver& d) {
      Type(d, sc::kStart, c.start);
      Type(d, sc::kPitch, c.pitch);
      Type(d, sc::kEnd, c.end);
      ASSERT_TRUE(d.Click(sc::kStore));
    });
    EXPECT_EQ(Step().repeat[0].inUse, c.kind);
    EXPECT_EQ(Step().repeat[0].second, c.pitchAfter);
  }
}

// Cancel after typing and RESET gives the step back byte for byte, the
// second repeat block included.
TEST_F(SectionCutTest, CancelRestoresTheStepAsItWas) {
  for (const bool taper : {true, false}) {
    SCOPED_TRACE(taper ? "366" : "224");
    StepCondition& s = Step();
    s = StepCondition{};
    s.areaCutValue = 2.0;
    s.repeat[0] = RepeatBlock{2, 0, 0, 10, 10.0, 2.0, 90.0};
    s.repeat[1] = RepeatBlock{1, 0, 0, 2, 0.0, 1.5, -3.0};
    s.stepMode = 2;
    StepCondition before;
    std::memcpy(&before, &s, sizeof before);
    const auto script = [&](DialogDriver& d) {
      Type(d, sc::kStart, "33");
      Type(d, sc::kPitch, "4");
      ASSERT_TRUE(d.Click(sc::kReset));
      ASSERT_TRUE(d.Click(sc::kBothWays));
      ASSERT_TRUE(d.PressEscape());
    };
    const int code = taper ? Open<CTaperSectionCutDlg>(script) : Open<CRepeatSectionCutDlg>(script);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(std::memcmp(&s, &before, sizeof before), 0);
    EXPECT_EQ(s.repeat[1].inUse, 1) << "the second block survives";
  }
}

// The ZONE figures of the 3-axis layout end it for their pick.
TEST_F(SectionCutTest, ZoneFiguresEndTheThreeAxisLayoutForTheirPick) {
  g_curMachiningDef.kind = static_cast<std::int32_t>(MachiningKind::ThreeAxisSurface);
  for (const auto& [zone, code] : {std::pair{sc::kZone1, kPickZone1}, std::pair{sc::kZone2, kPickZone2}}) {
    const int ended = Open<CRepeatSectionCutDlg>([&](DialogDriver& d) {
      Type(d, sc::kEnd, "70");
      ASSERT_TRUE(d.Focus(zone));
    });
    EXPECT_EQ(ended, code);
    EXPECT_EQ(Step().repeat[0].third, 70.0) << "the field under edit was committed first";
  }
}

// The screw step's range: captions by axis mode, STEP one value of the
// definition, the range flag and count set by every opening, also one that
// is cancelled.
TEST_F(SectionCutTest, MachiningRangeDialog) {
  namespace rc = range_ctl;
  g_curMachiningDef.kind = 0xF700;
  EnsureFirstStep(g_curMachiningDef);
  AddProcessStep();
  g_curStepIndex = 0;
  std::string topCaption;
  backend().WhenDialogOpens(kMachiningRangeDialogId, [&](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetText(rc::kTopCaption), "TOP[qA]");
    ASSERT_TRUE(d.Click(rc::kLead));
    topCaption = d.dialog().GetText(rc::kStepCaption);
    Type(d, rc::kStep, "2.5");
    ASSERT_TRUE(d.Click(rc::kBothWays));
    ASSERT_TRUE(d.Click(rc::kStore));
  });
  EXPECT_EQ(RunMachiningRangeDialog(), 1);
  EXPECT_EQ(topCaption, "STEP[mX]");
  EXPECT_EQ(g_curMachiningDef.value[0], 2.5);
  EXPECT_EQ(g_curMachiningDef.steps[0].word152, kRangeLeadMode);
  EXPECT_EQ((std::array{g_curMachiningDef.steps[0].switch8, g_curMachiningDef.steps[0].word208}), (std::array{0, 1}));
  g_curStepIndex = 1;
  std::string stepShown;
  backend().WhenDialogOpens(kMachiningRangeDialogId, [&](DialogDriver& d) {
    stepShown = d.dialog().GetText(rc::kStep);
    d.PressEscape();
  });
  EXPECT_EQ(RunMachiningRangeDialog(), 2);
  EXPECT_EQ(stepShown, "2.5") << "STEP is the definition's";
  const StepCondition& second = g_curMachiningDef.steps[1];
  EXPECT_EQ(second.repeat[0].inUse, 1);
  EXPECT_EQ(second.repeat[0].kind, 10);
}

// 繰り返し or 断面走行 shows checked while a block has a division pitch:
// 断面走行 when the first block is a section cut.
TEST(TaperRules, RepeatAndSectionCutMarks) {
  struct Case {
    std::int32_t kind1;
    double pitch1, pitch2;
    bool repeat, section;
  };
  const Case cases[] = {
      {0, 0.0, 0.0, false, false}, {1, 2.0, 0.0, true, false}, {2, 1.0, 0.0, false, true},
      {2, 0.0, 0.0, false, false}, {0, 0.0, 3.0, true, false},  {2, 0.0, 3.0, false, true},
  };
  for (const Case& c : cases) {
    StepCondition s{};
    s.repeat[0].inUse = c.kind1;
    s.repeat[0].second = c.pitch1;
    s.repeat[1].second = c.pitch2;
    const TaperRepeatMarks m = TaperRepeatMarksOf(s);
    EXPECT_EQ(m.repeat, c.repeat) << c.kind1 << " " << c.pitch1 << " " << c.pitch2;
    EXPECT_EQ(m.sectionCut, c.section) << c.kind1 << " " << c.pitch1 << " " << c.pitch2;
  }
}

class TaperDefinitionTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    WriteMachine({{"ENDMILL", "EM10", 10.0f}, {"TAPER", "TP6", 6.0f, 0.0f, 10.0f, 5.0f}});
    outer_ = AddLineCurve(801, {{0, 0}, {60, 0}, {60, 40}, {0, 40}, {0, 0}}, 5.0);
    inner_ = AddLineCurve(802, {{20, 10}, {40, 10}, {40, 30}, {20, 30}, {20, 10}}, 3.0);
    gor_ = AddLineCurve(803, {{-10, -10}, {-5, -10}});
  }
  void TearDown() override {
    g_conditionOpeners = ConditionOpeners{};
    DefinitionFlowTest::TearDown();
  }
  void Type(DialogDriver& d, int id, const char* text) {
    ASSERT_TRUE(d.Focus(id));
    ASSERT_TRUE(d.Type(id, text));
  }
  int outer_ = 0, inner_ = 0, gor_ = 0;
};

// The dialog's refresh writes the step's reference Z from the selected
// contour and clears its reference surface and contour stock; 複数輪郭
// and GOR図形 pick through the view; a typed range drops the GOR figure.
TEST_F(TaperDefinitionTest, ContoursRangeAndTheRefreshOnTheRecord) {
  backend().WhenDialogOpens(kTaperDialog, [](DialogDriver& d) {
    platform::Dialog& w = d.dialog();
    EXPECT_EQ(platform::Cp932ToUtf8(w.Title()), "  テーパー加工定義  [ 1/1 ] ");
    EXPECT_EQ(w.GetCheck(tc::kMore), 0);
    StepCondition& s = CurrentStep();
    s.surfaceKey = 77;
    s.contourStock = 1.0;
    ASSERT_TRUE(d.Click(frame_ctl::kAddStep));
    ASSERT_TRUE(d.Select(frame_ctl::kTabs, 0));
    EXPECT_EQ(s.surfaceKey, 0);
    EXPECT_EQ(s.contourStock, 0.0);
    EXPECT_EQ(s.endDepth, 5.0) << "the TOP Z of the contour";
    ASSERT_TRUE(d.Click(tc::kMore));
    EXPECT_EQ(w.EndCode(), 111);
  });
  backend().WhenDialogOpens(kTaperDialog, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetCheck(tc::kMore), 1);
    ASSERT_TRUE(d.Select(tc::kContours, 1));
    EXPECT_EQ(CurrentStep().endDepth, 3.0) << "the second contour's TOP Z";
    ASSERT_TRUE(d.Click(tc::kGorFigure));
    EXPECT_EQ(d.dialog().EndCode(), kPickGorFigure);
  });
  std::string rangeShown;
  backend().WhenDialogOpens(kTaperDialog, [&](DialogDriver& d) {
    rangeShown = platform::Cp932ToUtf8(d.dialog().GetText(tc::kRange));
    d.dialog().UserCommand(tc::kMenuStore);
  });
  RunMachiningCommand(define_cmd::kTaper);
  PickCurve(outer_);
  PickCurve(inner_);
  EndPicks();
  PickCurve(gor_);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  ASSERT_EQ(g_machiningCount, 1);
  const MachiningDefinition& d = document().definitions.Slot(0);
  EXPECT_EQ(d.kind, static_cast<std::int32_t>(MachiningKind::Taper));
  EXPECT_EQ((std::array{d.curves[0].key, d.curves[1].key}), (std::array{801, 802}));
  EXPECT_EQ(d.curves[0].secondKey, 803);
  EXPECT_FALSE(rangeShown.empty());
  EXPECT_EQ(d.stepTools[1].inUse, 1);

  // Re-edited: a typed range is the GOR value and the figure goes.
  backend().WhenDialogOpens(kTaperDialog, [&](DialogDriver& w) {
    Type(w, tc::kRange, "12.5");
    w.dialog().UserCommand(tc::kMenuStore);
  });
  GetMachiningDefinition(document().definitions, 0, document().atc);
  g_curDefinitionSlot = 0;
  g_definitionEditMode = kEditModeStoredSlot;
  g_curCommand = define_cmd::kTaper;
  EditMachiningDefinition(0);
  EXPECT_EQ(document().definitions.Slot(0).curves[0].secondKey, 0);
  EXPECT_EQ(document().definitions.Slot(0).curves[0].gorValue, 12.5f);
}

// Eight steps at most; the only contour is kept without a question; a
// saved step beyond the eight resumes on step 0.
TEST_F(TaperDefinitionTest, LimitsOfStepsAndContours) {
  backend().WhenDialogOpens(kTaperDialog, [](DialogDriver& d) {
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(d.Click(frame_ctl::kAddStep));
    EXPECT_EQ(CountProcessSteps(g_curMachiningDef), 8);
    ASSERT_TRUE(d.Click(tc::kRemove));
    EXPECT_EQ(CountCurveItems(g_curMachiningDef), 1);
    d.dialog().UserCommand(tc::kMenuStore);
  });
  RunMachiningCommand(define_cmd::kTaper);
  PickCurve(outer_);
  EXPECT_TRUE(ShownTexts().empty()) << "no question for the only contour";
  ASSERT_EQ(g_machiningCount, 1);

  int openerStep = -1;
  g_conditionOpeners.repeatRange = [&] {
    openerStep = g_curStepIndex;
    return 1;
  };
  backend().WhenDialogOpens(kTaperDialog, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetCurSel(frame_ctl::kTabs), 0);
    ASSERT_TRUE(d.TickTimer(kResumeTimerId));
    d.dialog().UserCommand(tc::kMenuStore);
  });
  GetMachiningDefinition(document().definitions, 0, document().atc);
  g_pickResumeCode = 120;
  g_savedStepIndex = 9;
  RunTaperDefineDialog(document().atc);
  EXPECT_EQ(openerStep, 0);
}

// The taper's hand-over: a figure group per contour with the GOR value or
// figure, and a section-cut step as its joint (0x7800, flags 0x110) and its
// set-up contour (0x7140) with the contour pitch, which the companion's
// overrun pass runs on by from one section to the next.
TEST_F(TaperDefinitionTest, TheBuilderWritesGroupsAndTheSectionCut) {
  backend().WhenDialogOpens(kTaperDialog, [](DialogDriver& d) {
    d.dialog().UserCommand(tc::kMenuStore);
  });
  RunMachiningCommand(define_cmd::kTaper);
  PickCurve(outer_);
  ASSERT_EQ(g_machiningCount, 1);
  MachiningDefinition& d = document().definitions.Slot(0);
  d.curves[1] = d.curves[0];
  d.curves[1].key = 802;
  d.curves[0].gorValue = 7.5f;
  d.curves[1].secondKey = 803;
  GetMachiningDefinition(document().definitions, 0, document().atc);
  g_curStepIndex = 0;
  backend().WhenDialogOpens(kTaperSectionCutDialogId, [](DialogDriver& w) { ASSERT_TRUE(w.Click(sc::kStore)); });
  CTaperSectionCutDlg section;
  RunModalDialog(section);
  g_curMachiningDef.steps[0].areaCutValue = 2.5;
  d.steps[0] = g_curMachiningDef.steps[0];

  OrderAllItems();
  FinishPassSettings finishPass{};
  CCamDataBuilder builder(document().definitions, document().atc, g_surfaceSlots, finishPass);
  const CamBuildResult result = builder.CreateCamData(1);
  ASSERT_TRUE(result.written) << result.failure;
  std::vector<handover::NcElement> groups, joints, contours;
  for (const handover::NcElement& e : builder.Elements()) {
    if (e.code == 0x3100) groups.push_back(e);
    if (e.code == 0x7800) joints.push_back(e);
    if ((e.code & 0xFF00) == 0x7100) contours.push_back(e);
  }
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_NEAR(groups[0].d4, 801.000801, 1e-9);
  EXPECT_EQ(groups[0].d5, 7.5);
  EXPECT_EQ(groups[1].flags & 0x8, 0x8);
  EXPECT_NEAR(groups[1].d1, 803.000803, 1e-9);
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[0].flags, 0x110);
  EXPECT_EQ((std::array{joints[0].d1, joints[0].d2, joints[0].d3}), (std::array{0.0, 1.0, 100.0}));
  ASSERT_EQ(contours.size(), 2u);
  for (const handover::NcElement& e : contours) {
    EXPECT_EQ(e.code, 0x7140);
    EXPECT_EQ(e.d3, 2.5);
    EXPECT_EQ(e.d2, 0.0);
  }
}

}  // namespace
}  // namespace dorn::test
