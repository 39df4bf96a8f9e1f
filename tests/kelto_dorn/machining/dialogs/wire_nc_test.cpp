// A two-axis wire from the definition command to the machine's moves: the
// wire dialog's stock, the CAM data builder, the companion's run and rs274
// with a tool table of zero diameter. The program cuts the contour offset
// by the stock, leaves at the end point and ends with the spindle stopped.
// What the companion's contour output cannot write yet stops it with a box
// naming it, before it writes a block: a four-axis wire's pass, and the
// machine's compensation (G41/G42 with the offset number) a wire asks for.
#include <cmath>
#include <filesystem>
#include <fstream>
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
  // feed, offset number 7; with `compensation` G41 with the D code.
  void DefineWire(int curve, XY start, XY end, bool compensation = false) {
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
    backend().WhenDialogOpens(kWireDialogId, [compensation](DialogDriver& d) {
      for (const auto& [id, text] : {std::pair{ctl::kCuttingFeed, "2"}, std::pair{ctl::kM00Allowance, "0.5"},
                                     std::pair{ctl::kFirstOffset, "7"}}) {
        ASSERT_TRUE(d.Focus(id));
        ASSERT_TRUE(d.Type(id, text));
      }
      if (compensation) {
        ASSERT_TRUE(d.Click(ctl::kG41));
        ASSERT_TRUE(d.Click(ctl::kDCode));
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

  NcRun BuildAndRun() {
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
      limits.toolDiameter = 0.0;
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

// An open chain and a closed rectangle, each with its start point on its
// first element's extension.
TEST_F(WireNcTest, ATwoAxisWireCutsTheOffsetContourAndLeavesAtTheEnd) {
  struct Case {
    const char* name;
    std::vector<XY> points;
    XY start, end;
    XY leave;  // where the cut ends: the end point on the offset path
  };
  const Case cases[] = {
      {"open chain", {{0, 0}, {40, 0}, {40, 20}}, {-5, 0}, {40, 25}, {40 - kStock, 25}},
      {"closed rectangle", {{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}}, {-5, 0}, {0, 0}, {kStock, kStock}},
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

// A wire's G41 with its D code reaches the hand-over whole; the companion,
// whose contour output writes no compensation word yet, refuses it by name
// rather than cut the part wrong by the offset.
TEST_F(WireNcTest, AWiresCompensationStopsTheCompanionByName) {
  const int curve = AddLineCurve(601, {{0, 0}, {40, 0}, {40, 20}}, 0.0);
  DefineWire(curve, {-5, 0}, {40, 25}, true);
  const NcRun r = BuildAndRun();
  EXPECT_TRUE(r.built.skipped.empty()) << platform::Cp932ToUtf8(r.built.skipped.front());
  EXPECT_NE(r.status, 0);
  ASSERT_EQ(host_.errorBoxes.size(), 1u);
  EXPECT_NE(host_.errorBoxes[0].find("ContourCompensationWord"), std::string::npos) << host_.errorBoxes[0];
  EXPECT_EQ(r.nc.find("G01"), std::string::npos) << r.nc;
}

// A four-axis wire is stored and handed over whole; the companion says by
// name that it has no pass for it, before any block.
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
  EXPECT_NE(host_.errorBoxes[0].find("FourAxisWirePass"), std::string::npos) << host_.errorBoxes[0];
  EXPECT_EQ(r.nc.find("G01"), std::string::npos) << r.nc;
}

}  // namespace
}  // namespace dorn::test
