// The 2.5-axis, 3-axis surface, model and fillet definitions as a user
// makes them: the commands through the view's flow on surfaces of the
// surface store, their dialogs (322 and its twin 312), the traverse styles
// (228, 229), the model window (254) and the compound lists (323, 325).
#include <cstring>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/dialogs/prompts.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/machining/definition_slots.h"
#include "kelto_dorn/machining/dialogs/numeric_fields.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/dialogs/capsule_name_dialogs.h"
#include "kelto_dorn/machining/dialogs/compound_dialog.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/machining_commands.h"
#include "kelto_dorn/machining/dialogs/surface_define_dialog.h"
#include "kelto_dorn/machining/dialogs/surface_style_dialogs.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/surfaces/dialogs/surface_commands.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"

namespace dorn::test {
namespace {

using platform::Cp932ToUtf8;
using platform::headless::DialogDriver;
namespace ctl = surface_ctl;

constexpr std::int32_t kXy = 0x4000, kRoll = 0x1000, kFlt = 0x7000, kPFlt = 0x7400;

class SurfaceDefinitionTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    InstallSurfaceCommands();
    WriteMachine({{"BALL", "B6", 6.0f, 3.0f}});
    base_ = AddLineCurve(601, {{0, 0}, {50, 0}});
  }
  void TearDown() override {
    g_conditionOpeners = ConditionOpeners{};
    DefinitionFlowTest::TearDown();
  }

  // A surface of `kind` on curve 601 stored through the surface store;
  // returns its key.
  std::int32_t AddSurface(std::int32_t kind, std::int32_t option = 0) {
    g_curSurface = ResetSurfaceDefinition();
    g_curSurface.kind = kind;
    g_curSurface.mode = 1;
    g_curSurface.option = option;
    g_curSurface.baseLine1 = 601;
    g_surfaceIndexTable.currentSlot = g_surfaceIndexTable.count;
    MakeSurfaceName();
    const std::int32_t key = g_curSurface.key;
    EXPECT_TRUE(RegisterSurface(1));
    return key;
  }

  // The surface list answers with these rows of the list as shown.
  void ChooseRows(std::vector<int> rows, int* shown = nullptr) {
    backend().WhenDialogOpens(kSurfaceListDialogId, [rows, shown](DialogDriver& d) {
      if (shown != nullptr) *shown = d.dialog().GetCount(surface_list_ctl::kList);
      for (int row : rows) ASSERT_TRUE(d.ToggleSelection(surface_list_ctl::kList, row));
      ASSERT_TRUE(d.Click(platform::kIdOk));
    });
  }

  std::string StoredName(int slot) const {
    return Cp932ToUtf8(platform::FieldText(g_machiningIndexTable.records[static_cast<std::size_t>(slot)].name));
  }

  void ExpectNoProblems() {
    for (const std::string& p : backend().Problems()) ADD_FAILURE() << p;
  }

  int base_ = 0;
};

// 32963 offers the XY surfaces (a ROLL is not one), numbers the definition
// with its name and shows it as 1 of 1; 複数 with three more surfaces makes
// four items of type 1. It stores, reopens from the list and survives a
// save and reload unchanged.
TEST_F(SurfaceDefinitionTest, ThreeAxisDefinitionOnXySurfaces) {
  const std::int32_t first = AddSurface(kXy);
  AddSurface(kRoll);
  const std::int32_t more[] = {AddSurface(kXy), AddSurface(kXy), AddSurface(kXy)};
  int offered = 0;
  ChooseRows({0}, &offered);
  std::string caption;
  backend().WhenDialogOpens(312, [&](DialogDriver& d) {
    caption = Cp932ToUtf8(d.dialog().Title());
    ChooseRows({1, 2, 3});
    ASSERT_TRUE(d.Click(ctl::kMore));
    EXPECT_FALSE(d.dialog().HasEnded());
    EXPECT_EQ(g_curContourItem, 3);
    EXPECT_EQ(d.dialog().GetCount(ctl::kTraverse), 4);
    ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore));
  });
  RunMachiningMenuCommand(define_cmd::kSurface3Axis);
  ExpectNoProblems();
  EXPECT_EQ(offered, 4);
  EXPECT_EQ(caption, "  曲面_３軸加工定義  [ 1/1 ] ");
  ASSERT_EQ(g_machiningCount, 1);
  const MachiningDefinition& d = document().definitions.Slot(0);
  EXPECT_EQ(d.kind, 0xE300);
  EXPECT_EQ(d.number, 10000);
  EXPECT_EQ(StoredName(0), "３軸曲面_10000");
  EXPECT_EQ(d.curves[0].key, first);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.curves[i + 1].key, more[i]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.curves[i].type, 1) << i;
  EXPECT_EQ(d.curves[4].key, 0);

  // Reopened from the list: the same dialog on the stored record.
  MachiningDefinition stored;
  std::memcpy(&stored, &d, sizeof stored);
  backend().WhenDialogOpens(312, [&](DialogDriver& x) {
    EXPECT_EQ(x.dialog().GetCount(ctl::kTraverse), 4);
    ASSERT_TRUE(x.dialog().UserCommand(ctl::kMenuStore));
  });
  GetMachiningDefinition(document().definitions, 0, document().atc);
  g_definitionEditMode = 1;
  EditMachiningDefinition(0);
  ExpectNoProblems();
  ClearMachiningTable(document().definitions, document().atc);
  ASSERT_TRUE(LoadDrawing(document()).faults.empty());
  ASSERT_EQ(g_machiningCount, 1);
  EXPECT_EQ(std::memcmp(&document().definitions.Slot(0), &stored, sizeof stored), 0);
}

// 32964 takes its kind from the first surface: a fillet surface makes a
// fillet definition with the fillet's step defaults, named for its kind and
// its pencil bit (option 0x1000); any other surface a model definition.
TEST_F(SurfaceDefinitionTest, ModelCommandTakesItsKindAndNameFromTheSurface) {
  struct Case {
    std::int32_t surfaceKind, option;
    std::int32_t kind, stepMode;
    const char* name;
  };
  const Case cases[] = {{kXy, 0, 0xF300, 4, "モデル加工_10000"},
                        {kFlt, 0, 0xF400, 8, "フィレット_11000"},
                        {kFlt, 0x1000, 0xF400, 8, "ペンシル加工_12000"},
                        {kPFlt, 0, 0xF400, 8, "Ｐフィレット_13000"}};
  int slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddSurface(c.surfaceKind, c.option);
    ChooseRows({slot});
    backend().WhenDialogOpens(312, [](DialogDriver& d) { ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore)); });
    RunMachiningMenuCommand(define_cmd::kModel);
    ExpectNoProblems();
    ASSERT_EQ(g_machiningCount, slot + 1);
    const MachiningDefinition& d = document().definitions.Slot(slot);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.steps[0].stepMode, c.stepMode);
    EXPECT_EQ(d.steps[0].switch0, 1);
    EXPECT_EQ(d.steps[0].switch8, 1);
    EXPECT_EQ(d.steps[0].chamferTipDiameter, 2.0);
    if (c.kind == 0xF300) {
      EXPECT_EQ(d.steps[0].areaCutValue, 2.0);
      EXPECT_EQ(d.steps[0].repeat[0].third, 100.0);
    } else {
      EXPECT_EQ(d.steps[0].chamferSize, 10.0);
      EXPECT_EQ(d.steps[0].chamferToolPosition, 10.0);
    }
    EXPECT_EQ(StoredName(slot), c.name);
    ++slot;
  }
}

// A model step's traverse marks follow its step mode: 0x15 marks 断面走行
// (and 輪郭反転 in the style), ベース走行 makes it 0x14; a fillet's 7 marks
// ベース走行 and 8 Ｒ＿走行. "登  録" of the style keeps a typed value.
TEST_F(SurfaceDefinitionTest, TraverseButtonsFollowAndSetTheStepMode) {
  g_conditionOpeners.figureResolution = [] { return 2; };
  AddSurface(kXy);
  ChooseRows({0});
  bool reversedShown = false;
  backend().WhenDialogOpens(312, [&](DialogDriver& d) {
    EXPECT_EQ(Cp932ToUtf8(d.dialog().GetText(ctl::kRepeat)), "ベース走行");
    EXPECT_FALSE(d.dialog().IsEnabled(ctl::kCompound));
    CurrentStep().stepMode = 0x15;
    ASSERT_TRUE(d.MenuCommand(ctl::kMenuStepAllow));  // the page is shown again after it
    EXPECT_NE(d.dialog().GetCheck(ctl::kSectionTraverse), 0);
    EXPECT_EQ(d.dialog().GetCheck(ctl::kRepeat), 0);
    backend().WhenDialogOpens(kModelStyleDialogId, [&](DialogDriver& s) {
      reversedShown = s.dialog().GetCheck(model_style_ctl::kReversed) != 0;
      ASSERT_TRUE(s.Focus(model_style_ctl::kBasePitch));
      ASSERT_TRUE(s.Type(model_style_ctl::kBasePitch, "3.5"));
      ASSERT_TRUE(s.Click(model_style_ctl::kRegister));
    });
    ASSERT_TRUE(d.Click(ctl::kRepeat));
    EXPECT_EQ(CurrentStep().stepMode, 0x14);
    EXPECT_EQ(CurrentStep().chamferTipDiameter, 3.5);
    EXPECT_NE(d.dialog().GetCheck(ctl::kRepeat), 0);
    EXPECT_EQ(d.dialog().GetCheck(ctl::kSectionTraverse), 0);
    ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore));
  });
  RunMachiningMenuCommand(define_cmd::kModel);
  ExpectNoProblems();
  EXPECT_TRUE(reversedShown);

  AddSurface(kFlt);
  ChooseRows({1});
  backend().WhenDialogOpens(312, [&](DialogDriver& d) {
    EXPECT_EQ(Cp932ToUtf8(d.dialog().GetText(ctl::kSectionTraverse)), "Ｒ＿走行");
    EXPECT_NE(d.dialog().GetCheck(ctl::kSectionTraverse), 0);  // mode 8
    backend().WhenDialogOpens(kSurfacePathOptionDialogId,
                              [](DialogDriver& s) { ASSERT_TRUE(s.Click(path_option_ctl::kRegister)); });
    ASSERT_TRUE(d.Click(ctl::kRepeat));
    EXPECT_EQ(CurrentStep().stepMode, 7);
    EXPECT_NE(d.dialog().GetCheck(ctl::kRepeat), 0);
    ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore));
  });
  RunMachiningMenuCommand(define_cmd::kModel);
  ExpectNoProblems();
}

// The style and fillet option dialogs on the working step: their openings,
// what a typed value stores, and Cancel giving back what was changed.
TEST_F(SurfaceDefinitionTest, StyleAndFilletOptionDialogs) {
  StepCondition& s = CurrentStep();
  s = StepCondition{};
  // Model style: START and END 0 open as END 100; in section traverse
  // "周回" does nothing; Cancel restores the pitch and the range.
  s.stepMode = 5;
  s.switch8 = 1;
  s.chamferTipDiameter = 4.0;
  backend().WhenDialogOpens(kModelStyleDialogId, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetText(model_style_ctl::kEnd), NumberText(100.0));
    EXPECT_EQ(Cp932ToUtf8(d.dialog().Title()), "  断面走行加工  ");
    ASSERT_TRUE(d.Click(model_style_ctl::kAround));
    EXPECT_NE(d.dialog().GetCheck(model_style_ctl::kOneWay), 0);
    ASSERT_TRUE(d.Focus(model_style_ctl::kBasePitch));
    ASSERT_TRUE(d.Type(model_style_ctl::kBasePitch, "9"));
    ASSERT_TRUE(d.Focus(model_style_ctl::kStart));
    ASSERT_TRUE(d.Type(model_style_ctl::kStart, "20"));
    ASSERT_TRUE(d.Focus(model_style_ctl::kEnd));
    EXPECT_EQ(CurrentStep().chamferTipDiameter, 9.0);
    ASSERT_TRUE(d.Click(model_style_ctl::kCancel));
  });
  CModelStyleDlg style;
  EXPECT_EQ(RunModalDialog(style), 2);
  EXPECT_EQ(s.chamferTipDiameter, 4.0);
  EXPECT_EQ(s.repeat[0].first, 0.0);
  EXPECT_EQ(s.repeat[0].third, 100.0);  // as the dialog opened
  EXPECT_EQ(s.switch8, 1);

  // Fillet options in R traverse: a step going round goes back and forth
  // and cannot go round; -3 as STEP stores 3, as R division -3.
  s.stepMode = 8;
  s.switch8 = s.word208 = 0;
  backend().WhenDialogOpens(kSurfacePathOptionDialogId, [](DialogDriver& d) {
    EXPECT_NE(d.dialog().GetCheck(path_option_ctl::kBackAndForth), 0);
    EXPECT_FALSE(d.dialog().IsEnabled(path_option_ctl::kAround));
    ASSERT_TRUE(d.Focus(path_option_ctl::kStep));
    ASSERT_TRUE(d.Type(path_option_ctl::kStep, "-3"));
    ASSERT_TRUE(d.Focus(path_option_ctl::kDivision));
    ASSERT_TRUE(d.Type(path_option_ctl::kDivision, "-3"));
    ASSERT_TRUE(d.Click(path_option_ctl::kRegister));  // commits the typed R division
  });
  CSurfacePathOptionDlg options;
  EXPECT_EQ(RunModalDialog(options), 1);
  EXPECT_EQ(s.chamferTipDiameter, 3.0);
  EXPECT_EQ(s.chamferToolPosition, -3.0);
  EXPECT_EQ(s.word208, 1);
  EXPECT_EQ(s.switch8, 0);
}

// The model window: a window that is off opens as a box; switching to the
// arc blanks the box and shows the arc with one decimal; the machining
// definition is never touched.
TEST_F(SurfaceDefinitionTest, ModelWindowOpensOffAsABox) {
  g_qupSettings.windowKind = handover::kModelWindowOff;
  const MachiningDefinition before = g_curMachiningDef;
  backend().WhenDialogOpens(kModelBoxDialogId, [](DialogDriver& d) {
    EXPECT_NE(d.dialog().GetCheck(model_box_ctl::kBox), 0);
    EXPECT_EQ(d.dialog().GetText(model_box_ctl::kX1), "-100.0");
    ASSERT_TRUE(d.Focus(model_box_ctl::kX1));
    ASSERT_TRUE(d.Type(model_box_ctl::kX1, "-40"));
    ASSERT_TRUE(d.Click(model_box_ctl::kArc));
    EXPECT_EQ(d.dialog().GetText(model_box_ctl::kX1), "");
    EXPECT_EQ(d.dialog().GetText(model_box_ctl::kRadius), "100.0");
    ASSERT_TRUE(d.PressEscape());
  });
  ASSERT_TRUE(static_cast<bool>(g_commandEngines.modelBoxDialog));
  EXPECT_EQ(g_commandEngines.modelBoxDialog(), 2);
  EXPECT_EQ(g_qupSettings.windowKind, handover::kModelWindowArc);
  EXPECT_EQ(g_qupSettings.Value(0), -40.0);
  EXPECT_EQ(std::memcmp(&before, &g_curMachiningDef, sizeof before), 0);
}

// The 2.5-axis dialog on a picked traverse: the diameter rule, at most 8
// steps, 削除 on a full list, 曲面参照 and its missing surface, リセット.
TEST_F(SurfaceDefinitionTest, TwoAndHalfAxisDialog) {
  const std::int32_t reference = AddSurface(kXy);
  const int feedLine = AddLineCurve(602, {{0, 0}, {0, -5}});
  backend().WhenDialogOpens(322, [&](DialogDriver& d) {
    EXPECT_EQ(Cp932ToUtf8(d.dialog().Title()), "  ２・５軸加工定義  [ 1/1 ] ");
    AtcRecord& tool = CurrentStepTool();
    tool.tipLength = 5.0f;
    // An ATC number beyond the int range keeps the old one.
    const std::int32_t atc = tool.atcNumber;
    ASSERT_TRUE(d.Focus(frame_ctl::kAtcNumber));
    ASSERT_TRUE(d.Type(frame_ctl::kAtcNumber, "99999999999"));
    ASSERT_TRUE(d.Focus(frame_ctl::kCornerRadius));
    EXPECT_EQ(tool.atcNumber, atc);
    ASSERT_TRUE(d.Type(frame_ctl::kCornerRadius, "2"));
    ASSERT_TRUE(d.Focus(frame_ctl::kFlatRadius));
    ASSERT_TRUE(d.Type(frame_ctl::kFlatRadius, "3"));
    ASSERT_TRUE(d.Focus(ctl::kAtcX));
    EXPECT_EQ(tool.diameter, 10.0f);
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(d.Click(frame_ctl::kAddStep));
    EXPECT_EQ(CountProcessSteps(g_curMachiningDef), 8);
    EXPECT_EQ(MachiningOrderValid, 0);
    ASSERT_TRUE(d.Select(frame_ctl::kTabs, 0));
    // 曲面参照: the chosen surface's name stands for the reference Z.
    ChooseRows({0});
    ASSERT_TRUE(d.Click(ctl::kSurfaceReference));
    EXPECT_EQ(CurrentStep().surfaceKey, reference);
    EXPECT_EQ(d.dialog().GetText(ctl::kReferenceZ), platform::FieldText(g_surfaceIndexTable.records[0].name));
    CurrentStep().surfaceKey = 7777;
    ASSERT_TRUE(d.Click(frame_ctl::kOverrun));
    EXPECT_EQ(Cp932ToUtf8(d.dialog().GetText(ctl::kReferenceZ)), " 曲面error...!");
    EXPECT_EQ(CurrentStep().overrun, 1.0f);
    // リセット keeps the tool, the colour and the stocks' Z values.
    CurrentStep().approachOn = CurrentStep().escapeOn = 1;
    CurrentStep().repeat[0].inUse = 1;
    CurrentStep().bottomZStock = 0.5;
    ASSERT_TRUE(d.Click(frame_ctl::kReset));
    EXPECT_EQ(CurrentStep().approachOn, 0);
    EXPECT_EQ(CurrentStep().repeat[0].inUse, 0);
    EXPECT_EQ(CurrentStep().bottomZStock, 0.5);
    // 削除 on a full list of 80 items: the later ones move down within the
    // list, the first step's conditions behind it untouched.
    MachiningDefinition& def = g_curMachiningDef;
    const CurveListItem picked = def.curves[0];
    for (int i = 0; i < kCurveItemCount; ++i) def.curves[i] = CurveListItem{1, 601, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    def.curves[kCurveItemCount - 1].key = 602;
    const StepCondition step0 = def.steps[0];
    g_curContourItem = 0;
    backend().AnswerMessageBox(6);
    ASSERT_TRUE(d.Click(ctl::kRemove));
    EXPECT_EQ(def.curves[kCurveItemCount - 2].key, 602);
    EXPECT_EQ(def.curves[kCurveItemCount - 1].key, 0);
    EXPECT_EQ(std::memcmp(&step0, &def.steps[0], sizeof step0), 0);
    for (int i = 1; i < kCurveItemCount; ++i) def.curves[i] = CurveListItem{};
    def.curves[0] = picked;
    // 加工名: the capsule name chosen from the list goes into the name.
    backend().WhenDialogOpens(kCapsuleNameListDialogId,
                              [](DialogDriver& list) { ASSERT_TRUE(list.DoubleClick(capsule_name_ctl::kList, 1)); });
    ASSERT_TRUE(d.Click(ctl::kNameButton));
    EXPECT_NE(Cp932ToUtf8(d.dialog().GetText(frame_ctl::kName)).find("POCKET"), std::string::npos)
        << Cp932ToUtf8(d.dialog().GetText(frame_ctl::kName));
    ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore));
  });
  backend().WhenDialogOpens(kCapsuleNameSetDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Type(capsule_name_ctl::kNames[1], "POCKET"));
    ASSERT_TRUE(d.Click(capsule_name_ctl::kRegister));
  });
  CCapsuleNameSetDlg names;
  ASSERT_EQ(names.DoModal(), 1);
  RunMachiningCommand(define_cmd::kAxis25);
  PickCurve(base_);
  EXPECT_EQ(prompts_.back(), 921);
  PickCurve(feedLine);
  ExpectNoProblems();
  ASSERT_EQ(g_machiningCount, 1);
  EXPECT_EQ(document().definitions.Slot(0).curves[0].sectionKey, 602);
  EXPECT_NE(StoredName(0).find("POCKET"), std::string::npos) << StoredName(0);
}

// After a pick the dialog reopens its sub-dialog by the resume code.
TEST_F(SurfaceDefinitionTest, ResumeCodesReopenTheirSubDialogs) {
  std::vector<std::string> opened;
  g_conditionOpeners.compoundContour = [&] { return opened.push_back("compound"), 1; };
  g_conditionOpeners.repeatRange = [&] { return opened.push_back("repeat"), 1; };
  g_conditionOpeners.move = [&] { return opened.push_back("move"), 1; };
  g_conditionOpeners.multiPiece = [&] { return opened.push_back("multi"), 1; };
  const std::pair<int, const char*> table[] = {{101, "compound"}, {301, "compound"}, {120, "repeat"},
                                               {220, "repeat"},   {400, "move"},     {410, "multi"},
                                               {125, ""},         {0x8000 | 400, ""}};
  for (const auto& [code, expected] : table) {
    SCOPED_TRACE(code);
    opened.clear();
    g_curMachiningDef.kind = 0xD000;
    g_curMachiningDef.curves[0] = CurveListItem{1, 601, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g_pickResumeCode = code;
    backend().WhenDialogOpens(322, [](DialogDriver& d) {
      d.TickTimer(kResumeTimerId);
      if (!d.dialog().HasEnded()) {
        ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuCancel));
      }
    });
    RunAxis25DefineDialog(document().atc);
    EXPECT_EQ(opened, std::string(expected).empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{expected});
  }
}

// The compound lists: INS and DEL leave item 79 free, "*" as the section
// direction shows OFFSET and keeps the angle, the head button appends only
// within the first 32 items, 登 録 settles the roles, and the GOR cell's
// figure request ends the list with 301.
TEST_F(SurfaceDefinitionTest, CompoundLists) {
  MachiningDefinition& d = g_curMachiningDef;
  d.kind = 0xD000;
  for (int i = 0; i < kCurveItemCount; ++i) d.curves[i] = CurveListItem{1, 601, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  backend().WhenDialogOpens(kCompoundContourDialogId, [](DialogDriver& x) {
    ASSERT_TRUE(x.Click(compound_ctl::kInsert));
    ASSERT_TRUE(x.Click(compound_ctl::kFigure[2]));
    EXPECT_EQ(g_curMachiningDef.curves[2].key, 0);
    EXPECT_EQ(g_curMachiningDef.curves[kCurveItemCount - 1].key, 0);
    EXPECT_EQ(g_curMachiningDef.curves[kCurveItemCount - 2].key, 601);
    ASSERT_TRUE(x.Click(compound_ctl::kDelete));
    ASSERT_TRUE(x.Click(compound_ctl::kFigure[2]));
    EXPECT_EQ(g_curMachiningDef.curves[2].key, 601);
    EXPECT_EQ(g_curMachiningDef.curves[kCurveItemCount - 1].key, 0);
    EXPECT_FALSE(x.dialog().HasEnded());
    ASSERT_TRUE(x.Click(compound_ctl::kDelete));  // off again
    // The section direction: an angle, then "*".
    ASSERT_TRUE(x.Focus(compound_ctl::kDirection[0]));
    ASSERT_TRUE(x.Type(compound_ctl::kDirection[0], "30"));
    ASSERT_TRUE(x.Focus(compound_ctl::kFeed[0]));
    EXPECT_EQ(g_curMachiningDef.curves[0].directionFlag, 1);
    ASSERT_TRUE(x.Focus(compound_ctl::kDirection[0]));
    ASSERT_TRUE(x.Type(compound_ctl::kDirection[0], "*"));
    ASSERT_TRUE(x.Focus(compound_ctl::kFeed[0]));
    EXPECT_EQ(x.dialog().GetText(compound_ctl::kDirection[0]), "OFFSET");
    EXPECT_EQ(g_curMachiningDef.curves[0].sectionAngle, 30.0f);
    EXPECT_EQ(g_curMachiningDef.curves[0].directionFlag, 0);
    // The head button: the first 32 items are in use.
    ASSERT_TRUE(x.Click(compound_ctl::kFigureHead));
    EXPECT_FALSE(x.dialog().HasEnded());
    ASSERT_TRUE(x.Click(compound_ctl::kRegister));
  });
  EXPECT_EQ(RunCompoundContourDialog(), 1);
  // One row was inserted empty and one deleted: items 0-77 hold the list.
  for (int i = 0; i < kLastCurveItem; ++i) EXPECT_EQ(d.curves[i].type, 2) << i;
  EXPECT_EQ(d.curves[kLastCurveItem].type, 0);
  EXPECT_EQ(d.curves[kCurveItemCount - 1].type, 0);

  // Roles: one item left is a plain one; with the head button on a short
  // list the next contour is picked.
  for (int i = 1; i < kCurveItemCount; ++i) d.curves[i] = CurveListItem{};
  backend().WhenDialogOpens(kCompoundContourDialogId, [](DialogDriver& x) {
    EXPECT_EQ(g_curMachiningDef.curves[0].type, 2);
    ASSERT_TRUE(x.Click(compound_ctl::kRegister));
  });
  EXPECT_EQ(RunCompoundContourDialog(), 1);
  EXPECT_EQ(d.curves[0].type, 1);
  backend().WhenDialogOpens(kCompoundContourDialogId,
                            [](DialogDriver& x) { ASSERT_TRUE(x.Click(compound_ctl::kFigureHead)); });
  EXPECT_EQ(RunCompoundContourDialog(), 101);
  EXPECT_EQ(g_curContourItem, 1);

  // The GOR cell asks its value; a figure asked for ends the list with 301.
  backend().WhenDialogOpens(kSurfaceReferenceDialogId,
                            [](DialogDriver& x) { ASSERT_TRUE(x.Click(surface_reference_ctl::kReference)); });
  backend().WhenDialogOpens(kCompoundContourDialogId,
                            [](DialogDriver& x) { ASSERT_TRUE(x.Click(compound_ctl::kGor[0])); });
  EXPECT_EQ(RunCompoundContourDialog(), 301);
  EXPECT_EQ(g_curContourItem, 0);

  // The surface twin: the surface cell fills the row and those after it
  // from the list.
  const std::int32_t a = AddSurface(kXy), b = AddSurface(kXy);
  for (int i = 0; i < kCurveItemCount; ++i) d.curves[i] = CurveListItem{};
  ChooseRows({0, 1});
  backend().WhenDialogOpens(kCompoundSurfaceDialogId, [](DialogDriver& x) {
    EXPECT_EQ(Cp932ToUtf8(x.dialog().GetText(compound_ctl::kFigureHead)), "走行曲面");
    ASSERT_TRUE(x.Click(compound_ctl::kFigure[0]));
    ASSERT_TRUE(x.Click(compound_ctl::kRegister));
  });
  EXPECT_EQ(RunCompoundSurfaceDialog(), 1);
  EXPECT_EQ(d.curves[0].key, a);
  EXPECT_EQ(d.curves[1].key, b);
  EXPECT_EQ(d.curves[0].type, 2);
  EXPECT_EQ(d.curves[1].type, 2);
}

// The compound's start point picked in the drawing: the point prompt's
// マウス ends the list with 401 and the dialog with it; the click goes to the
// definition flow, which stores the point as given and reopens the dialog,
// whose timer reopens the list showing it. A typed end point is kept as
// typed; a cancelled one changes nothing.
TEST_F(SurfaceDefinitionTest, CompoundStartPointPickedInTheDrawing) {
  const int feedLine = AddLineCurve(602, {{0, 0}, {0, -5}});
  backend().WhenDialogOpens(322, [](DialogDriver& d) { ASSERT_TRUE(d.Click(ctl::kCompound)); });
  backend().WhenDialogOpens(kCompoundContourDialogId, [](DialogDriver& x) {
    // A typed end point, then a cancelled one.
    ASSERT_TRUE(x.Click(compound_ctl::kEnd));
    EXPECT_EQ(x.dialog().GetText(compound_ctl::kEndX), " 7.5");
    ASSERT_TRUE(x.Click(compound_ctl::kEnd));
    EXPECT_EQ(x.dialog().GetText(compound_ctl::kEndX), " 7.5");
    ASSERT_TRUE(x.Click(compound_ctl::kStart));
  });
  backend().WhenDialogOpens(kPointPickDialogId, [](DialogDriver& p) {
    EXPECT_EQ(Cp932ToUtf8(p.dialog().Title()), "  加工終了点を入力して下さい ......");
    ASSERT_TRUE(p.Type(point_prompt_ctl::kX, "7.5"));
    ASSERT_TRUE(p.Type(point_prompt_ctl::kY, "-2"));
    ASSERT_TRUE(p.Click(point_prompt_ctl::kOk));
  });
  backend().WhenDialogOpens(kPointPickDialogId, [](DialogDriver& p) { ASSERT_TRUE(p.PressEscape()); });
  backend().WhenDialogOpens(kPointPickDialogId, [](DialogDriver& p) { ASSERT_TRUE(p.Click(point_prompt_ctl::kMouse)); });
  RunMachiningCommand(define_cmd::kAxis25);
  PickCurve(base_);
  PickCurve(feedLine);
  ASSERT_EQ(g_pickResumeCode, 401);
  EXPECT_EQ(g_definitionPickStep & 0xFF, 13);
  EXPECT_EQ(g_machiningCount, 0);

  // The click: the list reopens with the point, and the definition stores.
  backend().WhenDialogOpens(322, [](DialogDriver& d) {
    d.TickTimer(kResumeTimerId);
    ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore));
  });
  backend().WhenDialogOpens(kCompoundContourDialogId, [](DialogDriver& x) {
    EXPECT_EQ(x.dialog().GetText(compound_ctl::kStartX), " 12.25");
    EXPECT_EQ(x.dialog().GetText(compound_ctl::kStartY), " 34.0");
    ASSERT_TRUE(x.Click(compound_ctl::kRegister));
  });
  // The view leaves the point where a click or a snap put it.
  g_pickPoint = Vec2{12.25, 34.0};
  g_commandEngines.definitionCurvePick(false);
  ExpectNoProblems();
  ASSERT_EQ(g_machiningCount, 1);
  const StepCondition& s = document().definitions.Slot(0).steps[0];
  EXPECT_EQ(s.zone1Key, 0xFFFF);
  EXPECT_EQ(s.zone1X, 12.25);
  EXPECT_EQ(s.zone1Y, 34.0);
  EXPECT_EQ(s.zone2Key, 0xFFFF);
  EXPECT_EQ(s.zone2X, 7.5);
  EXPECT_EQ(s.zone2Y, -2.0);
}

}  // namespace
}  // namespace dorn::test
