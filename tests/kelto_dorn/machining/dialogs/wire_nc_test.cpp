// A two-axis wire from the definition command to the machine's moves: the
// wire dialog's stock, the CAM data builder, the companion's run and rs274
// with a tool table of zero diameter. The program cuts the contour offset
// by the stock, leaves at the end point and ends with the spindle stopped.
// A wire's compensation (G41/G42 with its offset word) goes to the machine;
// a four-axis wire, which the companion has no pass for, is refused by name
// when the job is loaded, before any block.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/dialogs/choice_dialogs.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/dialogs/wire_define_dialog.h"
#include "kelto_dorn/machining/finish_pass_settings.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"
#include "tests/kelto_qup/support/companion_run.h"
#include "tests/kelto_qup/support/contour_check.h"
#include "tests/kelto_qup/support/handover_builder.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;
using platform::headless::DialogDriver;
using testsupport::CanonMove;
namespace ctl = wire_ctl;

constexpr double kStock = 0.5;

struct XY {
  double x, y;
};

class WireNcTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    g_postTable = testsupport::HandoverBuilder::DecimalPointPosts();
    ASSERT_TRUE(WriteDornPostTable().ok());
    WriteMachine({{"WIRE", "W02", 0.2f}});
    fs::create_directories(home() / "SAMPLE" / "PGM" / "DAT");
  }

  // A two-axis wire over `curve` at Z 0: start and end typed, the stock, a
  // feed, offset number 7; with `side` (ctl::kG41 or ctl::kG42) that
  // compensation with the offset as `code` (ctl::kDCode or ctl::kHCode).
  void DefineWire(int curve, XY start, XY end, int side = 0, int code = ctl::kDCode) {
    backend().WhenDialogOpens(kPointInputDialogId, [start](DialogDriver& d) {
      ASSERT_TRUE(d.Type(1008, std::to_string(start.x)));
      ASSERT_TRUE(d.Type(1029, std::to_string(start.y)));
      d.Click(1000);
    });
    backend().WhenDialogOpens(kPointInputDialogId, [end](DialogDriver& d) {
      ASSERT_TRUE(d.Type(1008, std::to_string(end.x)));
      ASSERT_TRUE(d.Type(1029, std::to_string(end.y)));
      d.Click(1000);
    });
    backend().WhenDialogOpens(kWireDialogId, [side, code](DialogDriver& d) {
      for (const auto& [id, text] : {std::pair{ctl::kCuttingFeed, "2"}, std::pair{ctl::kM00Allowance, "0.5"},
                                     std::pair{ctl::kFirstOffset, "7"}}) {
        ASSERT_TRUE(d.Focus(id));
        ASSERT_TRUE(d.Type(id, text));
      }
      if (side != 0) {
        ASSERT_TRUE(d.Click(side));
        ASSERT_TRUE(d.Click(code));
      }
      ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore));
    });
    RunMachiningCommand(define_cmd::kWire);
    PickCurve(curve);
    EndPicks();
    ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
    ASSERT_EQ(g_machiningCount, 1);
  }

  struct NcRun {
    CamBuildResult built;
    int status = -1;
    std::string nc;
    testsupport::MotionCheck check;
  };

  NcRun BuildAndRun(double toolDiameter = 0.0) {
    OrderAllItems();
    NcRun r;
    FinishPassSettings finishPass{};
    CCamDataBuilder builder(document().definitions, document().atc, g_surfaceSlots, finishPass);
    r.built = builder.CreateCamData(1);
    EXPECT_TRUE(r.built.written) << r.built.failure;
    qup::RunContext run(host_);
    r.status = testsupport::RunNcCreationOverHandover(run, g_drawingHeader);
    for (const auto& entry : fs::directory_iterator(home() / "SAMPLE" / "PGM" / "DAT")) {
      if (entry.path().extension() != ".DAT") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      r.nc = text.str();
      testsupport::MotionLimits limits;
      limits.toolDiameter = toolDiameter;
      r.check = testsupport::CheckNcMotion(entry.path(), home(), limits);
    }
    return r;
  }

  qup::RecordingHost host_;
};

// The drawn contour of a curve of lines through the points.
std::vector<testsupport::DrawnElement> Drawn(const std::vector<XY>& points) {
  std::vector<testsupport::DrawnElement> out;
  for (std::size_t i = 1; i < points.size(); ++i) {
    out.push_back(testsupport::DrawnLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y));
  }
  return out;
}

// An open chain with its start point on its first element's extension, and
// a closed rectangle drawn clockwise, cut outside (a punch), with its start
// and end point below its first side's start.
TEST_F(WireNcTest, ATwoAxisWireCutsTheOffsetContourAndLeavesAtTheEnd) {
  struct Case {
    const char* name;
    std::vector<XY> points;
    XY start, end;
    XY leave;  // where the cut ends: the end point on the offset path
  };
  const Case cases[] = {
      {"open chain", {{0, 0}, {40, 0}, {40, 20}}, {-5, 0}, {40, 25}, {40 - kStock, 25}},
      {"closed rectangle", {{0, 0}, {0, 20}, {40, 20}, {40, 0}, {0, 0}}, {0, -5}, {0, -5}, {0, -kStock}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    host_ = qup::RecordingHost{};
    std::vector<Point2> points;
    for (const XY& p : c.points) points.push_back({p.x, p.y});
    const int curve = AddLineCurve(601, points, 0.0);
    DefineWire(curve, c.start, c.end);
    const NcRun r = BuildAndRun();
    EXPECT_TRUE(r.built.skipped.empty()) << platform::Cp932ToUtf8(r.built.skipped.front());
    EXPECT_EQ(r.status, 0) << r.nc;
    for (const std::string& box : host_.errorBoxes) ADD_FAILURE() << platform::Cp932ToUtf8(box);
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    // The motion check also holds the program to ending with the spindle stopped.
    EXPECT_TRUE(r.check.violations.empty()) << testsupport::Describe(r.check.violations) << r.nc;
    std::vector<CanonMove> feeds;
    for (const CanonMove& m : r.check.moves) {
      if (m.kind != CanonMove::Kind::kTraverse && std::hypot(m.x - m.fromX, m.y - m.fromY) > 1e-9) feeds.push_back(m);
    }
    ASSERT_GE(feeds.size(), 2u) << r.nc;
    EXPECT_NEAR(feeds.back().x, c.leave.x, 1e-3) << r.nc;
    EXPECT_NEAR(feeds.back().y, c.leave.y, 1e-3) << r.nc;
    // Once on its path, the wire runs on the contour offset by the stock,
    // to the left of its travel, and nowhere nearer the contour. (The move
    // onto the path from where the program found the wire is the lead.)
    testsupport::ContourCut cut;
    cut.contour = Drawn(c.points);
    std::size_t first = 0;
    while (first < feeds.size() &&
           testsupport::DistanceFromContour(cut.contour, feeds[first].fromX, feeds[first].fromY) < kStock - 0.002) {
      ++first;
    }
    ASSERT_LE(first, 1u) << r.nc;
    cut.toolRadius = kStock;
    cut.side = testsupport::CutSide::kLeft;
    cut.partTop = 1.0;
    cut.depths = {0.0};
    const std::vector<CanonMove> onPath(feeds.begin() + static_cast<std::ptrdiff_t>(first), feeds.end());
    const testsupport::ContourCheckResult found = testsupport::CheckContourCut(cut, onPath);
    EXPECT_TRUE(found.findings.empty()) << found.Describe() << r.nc;
  }
}

// A wire's compensation reaches the machine: G41 or G42 with the offset
// word (D, or H as the wire asks) on the move from the start point onto the
// contour, and G40 on the move from the contour to the end point. The
// program itself runs where it runs without compensation; rs274, whose
// tool 7 is a 0.2 mm wire, moves the wire that much farther to the side
// the code names.
TEST_F(WireNcTest, AWiresCompensationReachesTheMachine) {
  struct Case {
    const char* name;
    int side, code;
    const char* on;  // the words of the move onto the contour
  };
  const Case cases[] = {
      {"G41 with a D code", ctl::kG41, ctl::kDCode, "G41"},
      {"G42 with a D code", ctl::kG42, ctl::kDCode, "G42"},
      {"G41 with an H code", ctl::kG41, ctl::kHCode, "G41"},
  };
  constexpr double kWire = 0.2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    host_ = qup::RecordingHost{};
    const int curve = AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}}, 0.0);
    DefineWire(curve, {-5, 0}, {40, 25}, c.side, c.code);
    const NcRun r = BuildAndRun(kWire);
    EXPECT_TRUE(r.built.skipped.empty()) << platform::Cp932ToUtf8(r.built.skipped.front());
    EXPECT_EQ(r.status, 0) << r.nc;
    for (const std::string& box : host_.errorBoxes) ADD_FAILURE() << platform::Cp932ToUtf8(box);
    // The offset word follows the side's word in its block, once; G40 once
    // after it (the program's head cancels any compensation before).
    const bool h = c.code == ctl::kHCode;
    const std::regex on(std::string(c.on) + R"([^\n]*)" + (h ? "H07" : "D07"));
    EXPECT_EQ(std::distance(std::sregex_iterator(r.nc.begin(), r.nc.end(), on), std::sregex_iterator()), 1) << r.nc;
    EXPECT_EQ(r.nc.find(c.side == ctl::kG41 ? "G42" : "G41"), std::string::npos) << r.nc;
    const std::size_t started = r.nc.find(c.on);
    ASSERT_NE(started, std::string::npos) << r.nc;
    const std::size_t cancel = r.nc.find("G40", started);
    ASSERT_NE(cancel, std::string::npos) << r.nc;
    EXPECT_EQ(r.nc.find("G40", cancel + 1), std::string::npos) << r.nc;
    // rs274 takes a wire's offset from D; an H word is a length offset to it.
    if (h) continue;
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(r.check.violations.empty()) << testsupport::Describe(r.check.violations) << r.nc;
    // Along the chain, rs274's wire runs at the stock and its own radius to
    // the side: left of its travel for G41, the stock less the radius for
    // G42. (The move onto the chain, where the control starts the
    // compensation its own way, and the move off it are left out.)
    std::vector<CanonMove> feeds;
    for (const CanonMove& m : r.check.moves) {
      if (m.kind != CanonMove::Kind::kTraverse && std::hypot(m.x - m.fromX, m.y - m.fromY) > 1e-9) feeds.push_back(m);
    }
    ASSERT_GE(feeds.size(), 3u) << r.nc;
    const double wanted = c.side == ctl::kG41 ? kStock + kWire / 2 : kStock - kWire / 2;
    bool first = false, second = false;
    for (std::size_t i = 1; i + 1 < feeds.size(); ++i) {
      const CanonMove& m = feeds[i];
      const bool alongFirst = std::fabs(m.y - wanted) < 1e-3, alongSecond = std::fabs(m.x - (40.0 - wanted)) < 1e-3;
      EXPECT_TRUE(alongFirst || alongSecond) << "X" << m.x << " Y" << m.y << "\n" << r.nc;
      first = first || alongFirst;
      second = second || alongSecond;
    }
    EXPECT_TRUE(first && second) << "along both sides of the chain at the wire's offset\n" << r.nc << r.check.trace;
  }
}

// The wire stands at its start point, threaded through the part: a start
// point from which it cannot reach its path without crossing the part (a
// rectangle cut inside, the start point outside it, beside its first side
// or beside another) is named in the message list and nothing is cut, the
// program left unfinished, rather than the wire sent to the path from
// elsewhere.
TEST_F(WireNcTest, AStartPointTheWireCannotUseIsNamed) {
  const XY starts[] = {{-5, 0}, {-5, 10}, {60, 10}};
  for (const XY& start : starts) {
    SCOPED_TRACE(std::to_string(start.x) + ", " + std::to_string(start.y));
    TearDown();
    SetUp();
    host_ = qup::RecordingHost{};
    const int curve = AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}}, 0.0);
    DefineWire(curve, start, {20, 10});
    const NcRun r = BuildAndRun();
    EXPECT_TRUE(r.built.skipped.empty()) << platform::Cp932ToUtf8(r.built.skipped.front());
    EXPECT_NE(r.status, 0) << r.nc;
    std::string list;
    for (const std::string& line : host_.listLines) list += platform::Cp932ToUtf8(line) + "\n";
    EXPECT_NE(list.find("開始点"), std::string::npos) << list;
    EXPECT_NE(list.find("No.601"), std::string::npos) << list;
    // No move of the wire at all.
    EXPECT_EQ(r.nc.find('X'), std::string::npos) << r.nc;
    EXPECT_EQ(r.nc.find('Y'), std::string::npos) << r.nc;
  }
}

// A four-axis wire is stored and handed over whole; the companion refuses it
// by name when it loads the job (no pass moves the wire between its two
// contours), before any block.
TEST_F(WireNcTest, AFourAxisWireStopsTheCompanionByName) {
  const int lower = AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}}, 0.0);
  const int upper = AddLineCurve(602, {{5, 5}, {35, 5}, {35, 15}, {5, 15}, {5, 5}}, 0.0);
  for (int i = 0; i < 2; ++i) {
    backend().WhenDialogOpens(kPointInputDialogId, [i](DialogDriver& d) {
      ASSERT_TRUE(d.Type(1008, "-5"));
      ASSERT_TRUE(d.Type(1029, i == 0 ? "0" : "-5"));
      d.Click(1000);
    });
  }
  backend().WhenDialogOpens(kWireDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.dialog().UserCommand(ctl::kMenuStore)); });
  RunMachiningCommand(define_cmd::kWire);
  PickCurve(lower);
  PickCurve(upper);
  ASSERT_EQ(g_machiningCount, 1);
  ASSERT_EQ(g_surfaceIndexTable.count, 1);
  const NcRun r = BuildAndRun();
  EXPECT_TRUE(r.built.skipped.empty()) << platform::Cp932ToUtf8(r.built.skipped.front());
  EXPECT_NE(r.status, 0);
  ASSERT_EQ(host_.errorBoxes.size(), 1u);
  EXPECT_NE(platform::Cp932ToUtf8(host_.errorBoxes[0]).find("４軸ワイヤー加工はＮＣデータを作成できません"),
            std::string::npos)
      << platform::Cp932ToUtf8(host_.errorBoxes[0]);
  std::string list;
  for (const std::string& line : host_.listLines) list += platform::Cp932ToUtf8(line) + "\n";
  EXPECT_NE(list.find("４軸ワイヤー (曲面 No."), std::string::npos) << list;
  EXPECT_EQ(r.nc.find("G01"), std::string::npos) << r.nc;
}

}  // namespace
}  // namespace dorn::test
