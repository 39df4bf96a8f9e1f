// The A-axis screw definition as a user makes it: the command chooses the
// base YZ and the pocket XZ surface from the surface list, the dialog edits
// the step (diameter rule, form and direction at once, the surfaces again
// from their edits), and the stored definition is edited again.
#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/camdata/screw_lead_dialog.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/definition_slots.h"
#include "kelto_dorn/machining/dialogs/machining_commands.h"
#include "kelto_dorn/machining/dialogs/screw_define_dialog.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/screw_surfaces.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"

namespace dorn::test {
namespace {

using platform::headless::DialogDriver;
namespace sc = screw_ctl;
constexpr int kScrewDialog = 314;

class ScrewDefineTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    WriteMachine({{"BALL", "BE4", 4.0f}});
    AddLineCurve(901, {{0, 0}, {10, 0}});
    // Surfaces: 0 YZ "BASE", 1 XZ "POCKET", 2 XY "OTHER".
    const std::int32_t kinds[3] = {0x3000, 0x2000, 0x1000};
    const char* names[3] = {"BASE", "POCKET", "OTHER"};
    for (int i = 0; i < 3; ++i) {
      g_surfaceIndexTable.records[static_cast<std::size_t>(i)] =
          DefinitionIndexRecord{kIndexRecordSurface, 701 + i, i, kinds[i], {}};
      platform::SetFieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(i)].name, names[i]);
    }
    g_surfaceIndexTable.count = 3;
    g_surfaceFlow.surfaceList = [this] {
      filters_.push_back(SurfaceListFilter);
      if (answers_.empty()) return surface_end::kCancel;
      const int answer = answers_.front();
      answers_.erase(answers_.begin());
      if (answer == 9999) return 9999;
      if (answer < 0) return surface_end::kCancel;
      g_chosenSurfaces = {answer};
      return surface_end::kStore;
    };
  }
  void TearDown() override {
    g_surfaceFlow.surfaceList = nullptr;
    DefinitionFlowTest::TearDown();
  }
  void Type(DialogDriver& d, int id, const char* text) {
    ASSERT_TRUE(d.Focus(id));
    ASSERT_TRUE(d.Type(id, text));
  }
  std::vector<int> answers_;  // surface indices; -1 cancels, 9999 "ALL"
  std::vector<int> filters_;  // the kind each list was opened for
};

// The list answers that choose nothing, and a surface of the wrong kind,
// leave the stored key as it was; only the right kind is taken.
TEST_F(ScrewDefineTest, SurfaceChoicesTakeOnlyTheirKind) {
  struct Case {
    bool base;
    int answer;
    bool chosen;
    std::int32_t key;
  };
  const Case cases[] = {
      {true, 0, true, 701},   {true, 1, false, 55},  {true, -1, false, 55},  {true, 9999, false, 55},
      {true, 7, false, 55},   {false, 1, true, 702}, {false, 0, false, 55},  {false, 2, false, 55},
  };
  for (const Case& c : cases) {
    g_curMachiningDef.curves[0].key = g_curMachiningDef.curves[0].sectionKey = 55;
    answers_ = {c.answer};
    filters_.clear();
    const bool chosen = c.base ? PickScrewBaseSurface() : PickScrewPocketSurface();
    EXPECT_EQ(chosen, c.chosen) << c.base << " " << c.answer;
    EXPECT_EQ(c.base ? g_curMachiningDef.curves[0].key : g_curMachiningDef.curves[0].sectionKey, c.key);
    EXPECT_EQ(filters_, (std::vector<int>{c.base ? 0x3000 : 0x2000}));
  }
  EXPECT_FALSE(ShownTexts().empty()) << "a surface of the wrong kind is refused with a message";
}

// From the menu command to the stored definition: the step's first values, the
// diameter rule, the form and direction without a commit, typed text
// committed by 登録; then edited again.
TEST_F(ScrewDefineTest, CommandDialogAndReEdit) {
  EXPECT_TRUE(MachiningCommandAvailable(define_cmd::kScrew));
  answers_ = {0, 1};
  std::string baseShown, pocketShown;
  backend().WhenDialogOpens(kScrewDialog, [&](DialogDriver& d) {
    platform::Dialog& w = d.dialog();
    baseShown = w.GetText(sc::kBaseSurface);
    pocketShown = w.GetText(sc::kPocketSurface);
    Type(d, frame_ctl::kCornerRadius, "1.5");
    Type(d, frame_ctl::kFlatRadius, "0.5");
    Type(d, sc::kScrewDiameter, "40");
    // The form and the direction act at once; the diameter stays typed.
    ASSERT_TRUE(d.Click(sc::kYamazaki));
    ASSERT_TRUE(d.Click(sc::kRightHand));
    EXPECT_EQ(g_curMachiningDef.curves[0].directionFlag, 1);
    EXPECT_EQ(g_curMachiningDef.steps[0].stepMode, 1);
    EXPECT_EQ(g_curMachiningDef.steps[0].chamferSize, 0.0) << "not committed by the radios";
    EXPECT_EQ(w.GetCheck(sc::kFanuc), 0);
    EXPECT_EQ(w.GetCheck(sc::kLeftHand), 0);
    EXPECT_EQ(CurrentStepTool().diameter, 4.0f) << "twice the two radii";
    ASSERT_TRUE(d.Click(frame_ctl::kStore));
  });
  g_commandEngines.machiningCommand(define_cmd::kScrew);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  EXPECT_EQ(baseShown, "BASE");
  EXPECT_EQ(pocketShown, "POCKET");
  ASSERT_EQ(g_machiningCount, 1);
  const MachiningDefinition& d = document().definitions.Slot(0);
  EXPECT_EQ(d.kind, 0xF700);
  EXPECT_EQ((std::array{d.curves[0].key, d.curves[0].sectionKey, d.curves[0].directionFlag}),
            (std::array{701, 702, 1}));
  EXPECT_EQ(d.value[0], 2.0);
  EXPECT_EQ(d.steps[0].switch8, 1);
  EXPECT_EQ((std::array{d.steps[0].zone1X, d.steps[0].zone2X}), (std::array{0.0, 1080.0}));
  EXPECT_EQ((std::array{d.steps[0].repeat[0].first, d.steps[0].repeat[0].second, d.steps[0].repeat[0].third}),
            (std::array{0.0, 1.0, 100.0}));
  EXPECT_EQ(d.steps[0].chamferSize, 40.0) << "登録 commits the typed diameter";
  EXPECT_EQ(d.steps[0].stepMode, 1);

  // Edited again: the pocket chosen afresh from its edit; a cancelled list
  // keeps the base.
  answers_ = {-1};
  backend().WhenDialogOpens(kScrewDialog, [&](DialogDriver& w) {
    EXPECT_EQ(w.dialog().GetText(sc::kBaseSurface), "BASE");
    ASSERT_TRUE(w.Focus(sc::kBaseSurface));
    EXPECT_EQ(g_curMachiningDef.curves[0].key, 701);
    ASSERT_TRUE(w.Click(sc::kFanuc));
    ASSERT_TRUE(w.Click(frame_ctl::kStore));
  });
  GetMachiningDefinition(document().definitions, 0, document().atc);
  g_curDefinitionSlot = 0;
  g_definitionEditMode = kEditModeStoredSlot;
  g_curCommand = define_cmd::kScrew;
  EditMachiningDefinition(0);
  EXPECT_EQ(document().definitions.Slot(0).curves[0].key, 701);
  EXPECT_EQ(document().definitions.Slot(0).curves[0].directionFlag, 0);
}

// A command whose second choice is cancelled starts no definition.
TEST_F(ScrewDefineTest, CancelledPocketStartsNothing) {
  answers_ = {0, -1};
  g_commandEngines.machiningCommand(define_cmd::kScrew);
  EXPECT_EQ(g_machiningCount, 0);
  EXPECT_EQ(filters_, (std::vector<int>{0x3000, 0x2000}));
}

}  // namespace
}  // namespace dorn::test
