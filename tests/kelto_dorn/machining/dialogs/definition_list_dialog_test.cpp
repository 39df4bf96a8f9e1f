// The definition list command: the lines it shows, and the re-edit, copy,
// delete, row moves and scrolling done through it with scripted picks.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/definition_list.h"
#include "kelto_dorn/machining/definition_list_lines.h"
#include "kelto_dorn/machining/definition_list_run.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/camdata/post_list_dialog.h"
#include "kelto_dorn/camdata/process_name_dialog.h"
#include "kelto_dorn/machining/capsule_file.h"
#include "kelto_dorn/machining/dialogs/define_group_dialog.h"
#include "kelto_dorn/machining/dialogs/definition_list_dialog.h"
#include "kelto_dorn/machining/dialogs/machining_commands.h"
#include "kelto_dorn/machining/machining_state.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"

namespace dorn::test {
namespace {

using platform::headless::DialogDriver;
namespace ctl = define_list_ctl;
constexpr int kContourDialog = 299;

// The test backend knows the definition dialog opened for a re-edit or a copy by this id; tests
// hook it to end that dialog with a store, or count how often it opened.
class DefinitionListCommandTest : public DefinitionFlowTest {
 protected:
  // Curve 601 is made before any test body runs, so each item Store writes with
  // PlainCurveItem(601) points at a live curve.
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    curve_ = AddLineCurve(601, {{0, 0}, {20, 0}}, 2.0, 7);
  }
  // n stored plane contours on the curve, numbered 1..n and named D1..Dn.
  void Store(int n) {
    // Each slot and its index record are filled together (record key = number, record slot = i),
    // because the list's lines and moves use both. Store(3), for example, gives numbers 1, 2, 3
    // with names D1, D2, D3 in slots and records 0 to 2.
    for (int i = 0; i < n; ++i) {
      MachiningDefinition& d = document().definitions.Slot(i);
      d.kind = 0xA000;
      d.number = i + 1;
      d.curves[0] = PlainCurveItem(601);
      d.steps[0].switch0 = 1;
      d.stepTools[0].inUse = 1;
      d.stepTools[0].atcNumber = 3;
      d.stepTools[0].diameter = 6.0f;
      d.stepTools[0].cornerRadius = 1.0f;
      DefinitionIndexRecord& r = g_machiningIndexTable.records[static_cast<std::size_t>(i)];
      r.recordKind = 2;
      r.key = d.number;
      r.slot = i;
      r.kindCode = d.kind;
      platform::SetFieldText(r.name, "D" + std::to_string(i + 1));
    }
    // The count is set last; Numbers and the list read only this many slots.
    g_machiningCount = n;
  }
  // Definition numbers in slot order, so deletes and row moves can be checked as one vector.
  std::vector<int> Numbers() {
    std::vector<int> v;
    for (int i = 0; i < g_machiningCount; ++i) v.push_back(document().definitions.Slot(i).number);
    return v;
  }
  // The list's next opening runs `script` on it.
  void WithList(std::function<void(DialogDriver&)> script) {
    // Scripts are kept per opening, so a test whose list reopens registers one script for each
    // opening, in that order.
    backend().WhenDialogOpens(kDefineListDialogId, std::move(script));
  }
  int curve_ = 0;
};

TEST_F(DefinitionListCommandTest, LinesShowToolAndFigureAndDropItemsOfCurvesThatAreGone) {
  Store(2);
  MachiningDefinition& second = document().definitions.Slot(1);
  // Curve 999 was never added, so this first item is dead while item 1 still names 601.
  second.curves[0] = PlainCurveItem(999);  // gone
  second.curves[1] = PlainCurveItem(601);
  MachiningDefinition& first = document().definitions.Slot(0);
  first.curves[1] = PlainCurveItem(601);
  // Building the lines also writes to the definitions it reads, which the checks on slot 1 below
  // rely on.
  const std::vector<std::string> lines = DefinitionListLines(document().definitions);
  ASSERT_EQ(lines.size(), 2u);
  // rfind(..., 0) == 0 is a starts-with check; the lines are Cp932 and are turned into UTF-8
  // before comparing.
  EXPECT_EQ(platform::Cp932ToUtf8(lines[0]).rfind("D1                        1回  ATC#003 工具[   1.0R    0.0F]", 0),
            0u);
  EXPECT_NE(platform::Cp932ToUtf8(lines[0]).find("->2図面"), std::string::npos);
  // The dead first item is dropped from the stored definition.
  EXPECT_EQ(second.curves[0].key, 601);
  EXPECT_EQ(second.curves[1].key, 0);

  // Slot 1 is left with one dead item only, and DefinitionListLine is called directly with its
  // index record to get the line for a definition that has no live figure.
  second.curves[0] = PlainCurveItem(999);
  second.curves[1] = {};
  const std::string gone = platform::Cp932ToUtf8(DefinitionListLine(second, g_machiningIndexTable.records[1]));
  EXPECT_EQ(gone.rfind("D2                     図面名が見つかりません ???", 0), 0u);
}

TEST_F(DefinitionListCommandTest, DeletingChosenRowsAsksAndDeletesThemAfterTheListCloses) {
  Store(6);
  WithList([](DialogDriver& d) {
    // Delete mode is turned on before the rows are chosen. Rows 1 and 4 hold numbers 2 and 5, and
    // row 6 is the line after the six definitions.
    d.Click(ctl::kDelete);
    d.ToggleSelection(ctl::kList, 1);
    d.ToggleSelection(ctl::kList, 4);
    d.ToggleSelection(ctl::kList, 6);  // "[EOF]" is never taken
    d.Click(ctl::kChoose);
  });
  // The Yes answer is queued before the run so that the delete confirmation is accepted.
  backend().AnswerMessageBox(platform::kIdYes);
  RunMachiningMenuCommand(define_cmd::kDefinitionList);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 3, 4, 6}));
  EXPECT_EQ(g_selectionList[0], 1);
  // The third entry is 0xFFFF rather than 6, so the toggled row past the last definition was not
  // recorded.
  EXPECT_EQ(g_selectionList[2], 0xFFFF);
}

TEST_F(DefinitionListCommandTest, AllInDeleteModeDeletesEveryDefinitionAndCancelNothing) {
  Store(3);
  WithList([](DialogDriver& d) { d.Click(ctl::kCancel); });
  RunMachiningMenuCommand(define_cmd::kDefinitionList);
  EXPECT_EQ(g_machiningCount, 3);

  WithList([](DialogDriver& d) {
    // All stays disabled until delete mode is on.
    EXPECT_FALSE(d.dialog().IsEnabled(ctl::kAll));
    d.Click(ctl::kDelete);
    d.Click(ctl::kAll);
  });
  backend().AnswerMessageBox(platform::kIdYes);
  RunMachiningMenuCommand(define_cmd::kDefinitionList);
  EXPECT_EQ(g_machiningCount, 0);
  // Slot 0 is cleared as well as the count, so the emptied table leaves no stored definition
  // behind.
  EXPECT_EQ(document().definitions.Slot(0).kind, 0);
}

TEST_F(DefinitionListCommandTest, EditingTheChosenRowStoresIntoItsSlot) {
  Store(3);
  WithList([](DialogDriver& d) {
    d.Select(ctl::kList, 1);
    // A double-click on row 1 opens the definition dialog for the second definition, whose number
    // is 2.
    d.DoubleClick(ctl::kList, 1);
  });
  int numberSeen = 0;
  backend().WhenDialogOpens(kContourDialog, [&](DialogDriver& d) {
    numberSeen = g_curMachiningDef.number;
    // The script edits the working copy g_curMachiningDef; the store writes it back into slot 1
    // instead of adding a slot.
    g_curMachiningDef.steps[0].contourStock = 0.25;
    d.dialog().EndDialog(define_end::kStore);
  });
  // After the store the list opens again; it is closed.
  WithList([](DialogDriver& d) { d.Click(ctl::kCancel); });
  RunMachiningMenuCommand(define_cmd::kDefinitionList);
  EXPECT_EQ(numberSeen, 2);
  EXPECT_EQ(g_machiningCount, 3);
  EXPECT_EQ(document().definitions.Slot(1).steps[0].contourStock, 0.25);
}

TEST_F(DefinitionListCommandTest, ACopyIsANewDefinitionAtTheEndWithItsOwnNumber) {
  Store(2);
  // Slot and record numbers are set together so that the list and the copy see the same numbers.
  g_machiningIndexTable.records[0].key = document().definitions.Slot(0).number = 10000;
  g_machiningIndexTable.records[1].key = document().definitions.Slot(1).number = 11000;
  WithList([](DialogDriver& d) {
    d.Click(ctl::kCopy);
    d.Select(ctl::kList, 0);
    d.Click(ctl::kChoose);
  });
  backend().WhenDialogOpens(kContourDialog, [](DialogDriver& d) { d.dialog().EndDialog(define_end::kStore); });
  WithList([](DialogDriver& d) { d.Click(ctl::kCancel); });
  RunMachiningMenuCommand(define_cmd::kDefinitionList);
  ASSERT_EQ(g_machiningCount, 3);
  // The copy gets 12000, which is 1000 past the highest number present (11000), and its record key
  // matches.
  EXPECT_EQ(document().definitions.Slot(2).number, 12000);
  EXPECT_EQ(g_machiningIndexTable.records[2].key, 12000);
  EXPECT_EQ(document().definitions.Slot(2).curves[0].key, 601);
  EXPECT_EQ(document().definitions.Slot(0).number, 10000);
}

TEST_F(DefinitionListCommandTest, ACopyIntoAFullTableIsRefusedBeforeItsDialogOpens) {
  // 512 stored definitions fill every place the copy could use.
  Store(512);
  WithList([](DialogDriver& d) {
    d.Click(ctl::kCopy);
    d.Select(ctl::kList, 0);
    d.Click(ctl::kChoose);
  });
  RunMachiningMenuCommand(define_cmd::kDefinitionList);
  // The backend records shown text in Cp932, so the error text is converted before the lookup.
  EXPECT_TRUE(backend().WasShown(platform::Utf8ToCp932(std::string(ErrorCodeText(kErrorMachiningFull)))));
  EXPECT_EQ(std::count(backend().DialogsOpened().begin(), backend().DialogsOpened().end(), kContourDialog), 0);
  EXPECT_EQ(g_machiningCount, 512);
}

TEST_F(DefinitionListCommandTest, RowButtonsMoveTheChosenRowsAndTheTopStaysWithinTheList) {
  Store(20);
  WithList([](DialogDriver& d) {
    auto& list = static_cast<CDefineListDlg&>(d.dialog());
    // At top row 0 the first row button is labelled with the first definition's number.
    EXPECT_EQ(d.dialog().GetText(ctl::kFirstRowButton), "No.001");
    d.ToggleSelection(ctl::kList, 6);
    d.ToggleSelection(ctl::kList, 2);
    // Rows 6 and 2 (numbers 7 and 3) go to the top in the order they were chosen, which gives 7,
    // 3, 1, 2, 4, 5, 6, 8.
    d.Click(ctl::kFirstRowButton);
    list.OnMouseWheel(ctl::kList, -120);  // a notch towards the user
    EXPECT_EQ(list.TopRow(), 2);
    list.ScrollRows(100);
    // With 20 rows and 12 shown, the top is clamped at 20 - 12 = 8, so the last button shows
    // No.020.
    EXPECT_EQ(list.TopRow(), 8);  // 12 rows stay shown
    EXPECT_EQ(d.dialog().GetText(ctl::kFirstRowButton + 11), "No.020");
    d.Scroll(ctl::kScroll, -5);
    EXPECT_EQ(list.TopRow(), 0);
    d.Click(ctl::kCancel);
  });
  RunMachiningMenuCommand(define_cmd::kDefinitionList);
  const std::vector<int> numbers = Numbers();
  EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 8), (std::vector<int>{7, 3, 1, 2, 4, 5, 6, 8}));
  // The index record moved with its slot, so record 0 now has key 7.
  EXPECT_EQ(g_machiningIndexTable.records[0].key, 7);
}

TEST_F(DefinitionListCommandTest, TheListsMachineChangeRebindsEveryDefinitionsToolsOnYes) {
  // The machine written for this test has one tool; both definitions use that tool, but at ATC
  // number 9.
  WriteMachine({{"ENDMILL", "EM10", 10.0f}});
  Store(2);
  for (int i = 0; i < 2; ++i) {
    AtcRecord& tool = document().definitions.Slot(i).stepTools[0];
    platform::SetFieldText(tool.toolName, "ENDMILL");
    platform::SetFieldText(tool.secName, "EM10");
    tool.diameter = 10.0f;
    tool.atcNumber = 9;
  }
  std::string title;
  WithList([&](DialogDriver& d) {
    // The chooser script is registered from inside the list script, before the click that opens
    // the chooser, and picks the post list's first row.
    backend().WhenDialogOpens(kPostListDialogId, [](DialogDriver& chooser) {
      chooser.Select(post_list::kList, 0);
      chooser.DoubleClick(post_list::kList, 0);
    });
    backend().AnswerMessageBox(platform::kIdYes);
    d.Click(ctl::kChangeMachine);
    // The button does not stay checked after the change has run.
    EXPECT_EQ(d.dialog().GetCheck(ctl::kChangeMachine), 0);
    title = platform::Cp932ToUtf8(d.dialog().Title());
    d.Click(ctl::kCancel);
  });
  RunMachiningMenuCommand(define_cmd::kDefinitionList);
  EXPECT_EQ(title, "  ◇ 加工定義の一覧表\t 機械名::MC1");
  // Both definitions' tools are rebound from ATC 9 to 1, and the machine name is written into each
  // definition.
  EXPECT_EQ(document().definitions.Slot(0).stepTools[0].atcNumber, 1);
  EXPECT_EQ(document().definitions.Slot(1).stepTools[0].atcNumber, 1);
  EXPECT_EQ(platform::FieldText(document().definitions.Slot(1).machineName), "MC1");
}

TEST_F(DefinitionListCommandTest, TheCapsuleButtonExportsEveryDefinitionUnderTheNameGiven) {
  Store(2);
  WithList([&](DialogDriver& d) {
    backend().WhenDialogOpens(kProcessNameDialogId, [](DialogDriver& name) {
      name.Type(process_name_ctl::kFirst, "EXP");
      name.Type(process_name_ctl::kSecond, "A");
      name.Type(process_name_ctl::kThird, "B");
      // The three fields typed into the name dialog become EXP_A_B, joined with underscores.
      name.Click(process_name_ctl::kOk);
    });
    d.Click(ctl::kCapsule);
    EXPECT_EQ(d.dialog().GetCheck(ctl::kCapsule), 0);
    d.Click(ctl::kCancel);
  });
  RunMachiningMenuCommand(define_cmd::kDefinitionList);
  EXPECT_EQ(g_lastCapsuleName, "EXP_A_B");
  // The exact file size of the two definitions is checked, so any change in what a capsule writes
  // shows up here.
  EXPECT_EQ(std::filesystem::file_size(CapsuleFilePath("EXP_A_B")), 48528u);
}

TEST_F(DefinitionListCommandTest, TheDefinitionMenusSettingsDialogsAreInstalled) {
  EXPECT_TRUE(g_commandEngines.timeEstimateDialog);
  EXPECT_TRUE(g_commandEngines.capsuleNameDialog);
  ASSERT_TRUE(g_commandEngines.definitionGroupDialog);
  std::string shown;
  backend().WhenDialogOpens(kDefineGroupDialogId, [&](DialogDriver& d) {
    d.Type(define_group_ctl::kNames[0], "  GROUP A");
    d.Focus(define_group_ctl::kNames[1]);
    shown = d.dialog().GetText(define_group_ctl::kNames[0]);
    d.Click(define_group_ctl::kRegister);
  });
  EXPECT_EQ(g_commandEngines.definitionGroupDialog(), 1);
  // "  GROUP A" was typed with two leading spaces; once focus moves to the next field, the field
  // shows one.
  EXPECT_EQ(shown, " GROUP A");
}

}  // namespace
}  // namespace dorn::test
