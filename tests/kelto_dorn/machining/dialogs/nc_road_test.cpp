// The road a machinist takes, end to end: hole definitions made through the
// hole dialog, the machining order dialog with its ATC ranking and the NC
// data creation dialog (which writes the hand-over through CreateCamData),
// the companion's run over what was written, and rs274 reading the program
// back. What is checked is what the machine does: which tool (T, its length
// offset H, its diameter in the program's comment) drills which holes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/machining_order_dialog.h"
#include "kelto_dorn/camdata/nc_create_dialog.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/dialogs/hole_aux_dialogs.h"
#include "kelto_dorn/machining/dialogs/hole_define_dialog.h"
#include "kelto_dorn/machining/dialogs/tool_select_dialog.h"
#include "kelto_dorn/machining/finish_pass_settings.h"
#include "kelto_dorn/machining/hole_rules.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"
#include "tests/kelto_qup/support/handover_builder.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;
using platform::headless::DialogDriver;
namespace ctl = hole_ctl;

// One hole as the program drills it: where, and with which tool.
struct DrilledHole {
  double x = 0.0, y = 0.0, bottom = 0.0;
  int tool = 0;             // the T of the last tool change before it
  int lengthOffset = 0;     // the H in force
  double toolDiameter = 0;  // the diameter of the tool comment before it
};

class NcRoadTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    g_postTable = testsupport::HandoverBuilder::DecimalPointPosts();
    // Each tool change writes its coordinate setting and its G43 Z H block;
    // the program's start leaves a motion mode in force for that Z.
    handover::PostDefinition& post = g_postTable[1];
    post.coordinateSetting = 0;
    post.toolLengthG43 = 0;
    post.Block(handover::BlockKind::Init).SetText("G40G49G80;G90G00");
    ASSERT_TRUE(WriteDornPostTable().ok());
    fs::create_directories(home() / "SAMPLE" / "PGM" / "DAT");
  }

  // A hole definition as a user makes it: the hole command, a click on the
  // group, the tool `toolName` chosen for step 1, the depth typed, 登録.
  // (A tool name is read up to its first "." in the tool choice.)
  void DefineHoles(int curve, const char* toolName, const char* depth) {
    backend().WhenDialogOpens(kHoleDefineDialogId, [this, toolName, depth](DialogDriver& d) {
      backend().WhenDialogOpens(kToolSelectDialogId, [toolName](DialogDriver& t) {
        const int row = t.dialog().FindPrefix(tool_select_ctl::kToolName, toolName);
        ASSERT_GE(row, 0) << toolName;
        ASSERT_TRUE(t.Select(tool_select_ctl::kToolName, row));
        ASSERT_TRUE(t.Select(tool_select_ctl::kList, 0));
        ASSERT_TRUE(t.Click(tool_select_ctl::kOk));
      });
      ASSERT_TRUE(d.Click(ctl::kStepButton[0]));
      ASSERT_TRUE(d.Click(ctl::kChooseTool));
      ASSERT_TRUE(d.Focus(ctl::kMaxDepth));
      ASSERT_TRUE(d.Type(ctl::kMaxDepth, depth));
      ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore));
    });
    RunMachiningCommand(define_cmd::kHole);
    PickCurve(curve);
    ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  }

  CamServices Services() {
    CamServices s;
    s.definitions = &document().definitions;
    s.atc = &document().atc;
    s.surfaces = &g_surfaceSlots;
    s.finishPass = &finishPass_;
    s.saveDrawing = [] { return true; };
    s.startCompanion = [this](int mode, int subMode) {
      starts_.push_back({mode, subMode});
      return 0;
    };
    s.atcRankDialog = g_commandEngines.atcRankDialog;
    return s;
  }

  // The machining order dialog; `script` presses its buttons.
  void MachiningOrder(const std::function<void(DialogDriver&)>& script) {
    backend().WhenDialogOpens(kMachiningOrderDialogId, script);
    CMachiningOrderM00Dlg dialog(Services());
    RunModalDialog(dialog);
  }
  // The NC data creation dialog that the order dialog opens: 出 力 once.
  void AnswerCreationWithOutput() {
    backend().WhenDialogOpens(kNcCreateDialogId, [](DialogDriver& d) {
      ASSERT_TRUE(d.Click(nc_create::kOutput));
      ASSERT_TRUE(d.Click(nc_create::kCancel));
    });
  }

  // The order dialog's 登 録 and the creation's 出 力 from it.
  void OrderAndCreate() {
    MachiningOrder([this](DialogDriver& d) {
      AnswerCreationWithOutput();
      ASSERT_TRUE(d.Click(machining_order::kRegister));
      ASSERT_TRUE(d.PressEscape());
    });
  }

  // The companion over the hand-over the creation wrote: its program.
  std::string RunCompanion() {
    run_ = std::make_unique<qup::RunContext>(host_);
    run_->job.Header = g_drawingHeader;
    run_->job.Header.startMode = 4;
    run_->job.Header.subMode = 6;
    run_->job.Modes.StartMode = 4;
    EXPECT_EQ(run_->LoadJob(), 0);
    run_->InitNcJob();
    EXPECT_EQ(run_->StartNcCreation(), 0);
    for (const std::string& box : host_.errorBoxes) ADD_FAILURE() << platform::Cp932ToUtf8(box);
    std::ifstream in(run_->job.NcPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // rs274 reads the program (every block accepted, the motion check clean)
  // and each hole bottom it drills is given the tool in force on its line.
  // Empty when rs274 is not installed.
  std::vector<DrilledHole> DrilledHoles(const std::string& nc, double rLevel, double startLevel) {
    testsupport::MotionLimits limits;
    limits.rLevel = rLevel;
    limits.startLevel = startLevel;
    const testsupport::MotionCheck check = testsupport::CheckNcMotion(run_->job.NcPath, home(), limits);
    if (!check.ran) return {};
    EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations) << nc;
    // The tool, its length offset and its comment line by line.
    std::vector<std::string> lines;
    std::istringstream in(nc);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<DrilledHole> holes;
    for (const testsupport::CanonMove& m : check.moves) {
      if (m.kind != testsupport::CanonMove::Kind::kFeed || !m.cannedCycle || !(m.z < m.fromZ)) continue;
      DrilledHole h{m.x, m.y, m.z};
      for (int i = 0; i < m.line && i < static_cast<int>(lines.size()); ++i) {
        const std::string& l = lines[static_cast<std::size_t>(i)];
        std::smatch found;
        static const std::regex kTool("^T0*([0-9]+)M06"), kH("H0*([0-9]+)"), kPai("\\(PAI=([0-9.]+)");
        if (std::regex_search(l, found, kTool)) h.tool = std::stoi(found[1]);
        if (std::regex_search(l, found, kH)) h.lengthOffset = std::stoi(found[1]);
        if (std::regex_search(l, found, kPai)) h.toolDiameter = std::stod(found[1]);
      }
      holes.push_back(h);
    }
    return holes;
  }

  FinishPassSettings finishPass_{};
  std::vector<std::pair<int, int>> starts_;
  qup::RecordingHost host_;
  std::unique_ptr<qup::RunContext> run_;
};

// Two hole definitions, ATC 5 (8.5) and ATC 7 (3.0), ranked to T1 and T2;
// then the second moves to ATC 1 (6.0) and a new ranking is cancelled. No
// ranking is in force after a cancel: each tool keeps its own number, and
// each group of holes is drilled by the tool its definition names.
TEST_F(NcRoadTest, ACancelledRankingLeavesNoRankingAndEachToolDrillsItsOwnHoles) {
  WriteMachine({{"DRILL60", "DR6.0", 6.0f, 0.0f, 118.0f, 2.0f, 0, 81},
                {"E2", "EM2", 2.0f, 0.0f, 0.0f, 0.0f, 0, 81},
                {"E3", "EM3", 3.0f, 0.0f, 0.0f, 0.0f, 0, 81},
                {"E4", "EM4", 4.0f, 0.0f, 0.0f, 0.0f, 0, 81},
                {"DRILL85", "DR8.5", 8.5f, 0.0f, 118.0f, 3.0f, 0, 81},
                {"E6", "EM6", 6.0f, 0.0f, 0.0f, 0.0f, 0, 81},
                {"DRILL30", "DR3.0", 3.0f, 0.0f, 118.0f, 1.0f, 0, 81}});
  const int wide = AddHoleGroup(701, 10.0, 8.5, kKindPointMark);
  const int narrow = AddHoleGroup(702, 40.0, 3.0, kKindPointMark);
  DefineHoles(wide, "DRILL85", "10");
  DefineHoles(narrow, "DRILL30", "6");
  ASSERT_EQ(g_machiningCount, 2);

  // The ranking of ATC 5 and 7, registered, and a creation from it.
  AnswerCreationWithOutput();
  int ranked = 0;
  backend().WhenDialogOpens(kAtcRankDialogId, [&ranked](DialogDriver& d) {
    ranked = d.dialog().GetCount(atc_rank_ctl::kList);
    ASSERT_TRUE(d.Click(atc_rank_ctl::kRegister));
  });
  MachiningOrder([](DialogDriver& d) {
    ASSERT_TRUE(d.Click(machining_order::kAtc));
    ASSERT_TRUE(d.PressEscape());
  });
  EXPECT_EQ(ranked, 2);
  ASSERT_EQ(starts_.size(), 1u);

  // The second definition takes the ATC 1 drill, then a ranking is begun
  // and cancelled, and the data is made from the order's 登 録.
  MachiningDefinition& second = document().definitions.Slot(1);
  second.stepTools[0] = document().atc.Record(0);
  MachiningOrderValid = 0;
  backend().WhenDialogOpens(kAtcRankDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Click(atc_rank_ctl::kCancel)); });
  MachiningOrder([](DialogDriver& d) {
    ASSERT_TRUE(d.Click(machining_order::kAtc));
    ASSERT_TRUE(d.PressEscape());
  });
  OrderAndCreate();
  ASSERT_EQ(starts_.size(), 2u);

  const std::string nc = RunCompanion();
  EXPECT_NE(nc.find("T05M06"), std::string::npos) << nc;
  EXPECT_NE(nc.find("T01M06"), std::string::npos) << nc;
  const std::vector<DrilledHole> holes = DrilledHoles(nc, document().definitions.Slot(0).holeRPoint, 50.0);
  if (holes.empty()) GTEST_SKIP() << "rs274 is not installed";
  ASSERT_EQ(holes.size(), 8u) << nc;
  for (const DrilledHole& h : holes) {
    SCOPED_TRACE(testing::Message() << "hole at " << h.x << "," << h.y);
    const bool wideHole = h.y == 10.0;
    EXPECT_EQ(h.tool, wideHole ? 5 : 1);
    EXPECT_EQ(h.lengthOffset, h.tool);
    EXPECT_DOUBLE_EQ(h.toolDiameter, wideHole ? 8.5 : 6.0);
    EXPECT_DOUBLE_EQ(h.bottom, wideHole ? -10.0 : -6.0);
  }
}

// A peck drill whose ATC row has no peck: storing its definition says so,
// the NC data creation leaves its step out and says so, and the program the
// companion writes holds no peck cycle; the other definition is drilled.
TEST_F(NcRoadTest, APeckDrillWithoutAPeckIsNamedAndNeverBecomesACycle) {
  WriteMachine({{"DRILL85", "DR8.5", 8.5f, 0.0f, 118.0f, 3.0f, 0, 81},
                {"PECK30", "PK3.0", 3.0f, 0.0f, 118.0f, 1.0f, 0, 83}});
  const int wide = AddHoleGroup(701, 10.0, 8.5, kKindPointMark);
  const int deep = AddHoleGroup(702, 40.0, 3.0, kKindPointMark);
  DefineHoles(wide, "DRILL85", "10");
  DefineHoles(deep, "PECK30", "20");
  ASSERT_EQ(g_machiningCount, 2);
  std::vector<std::string> shown = ShownTexts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("G83 の工具にペック量 Q がありません"), std::string::npos) << shown[0];

  OrderAndCreate();
  ASSERT_EQ(starts_.size(), 1u);
  shown = ShownTexts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].find("工程1: G83 の工具にペック量 Q がありません"), std::string::npos) << shown[1];

  const std::string nc = RunCompanion();
  EXPECT_EQ(nc.find("G83"), std::string::npos) << nc;
  const std::vector<DrilledHole> holes = DrilledHoles(nc, document().definitions.Slot(0).holeRPoint, 50.0);
  if (holes.empty()) GTEST_SKIP() << "rs274 is not installed";
  ASSERT_EQ(holes.size(), 4u) << nc;
  for (const DrilledHole& h : holes) {
    EXPECT_EQ(h.y, 10.0);
    EXPECT_EQ(h.tool, 1);
    EXPECT_DOUBLE_EQ(h.toolDiameter, 8.5);
  }
}

}  // namespace
}  // namespace dorn::test
