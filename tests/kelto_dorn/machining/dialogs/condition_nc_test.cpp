// Every machining condition a user sets in the definition dialogs reaches
// the NC program: a small plane contour defined the way a user defines it
// (the command, a click on the curve, the tool choice, the condition's own
// dialog, 登録), the CAM data built from it, the companion's run, and rs274
// reading the program back: the moves at the cutting depth are the drawn
// contour moved, turned, mirrored, copied or repeated as asked. A condition
// the NC program cannot carry leaves its definition out of the build, named
// in the message, and the definition keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/dialogs/approach_dialogs.h"
#include "kelto_dorn/machining/dialogs/area_cut_dialogs.h"
#include "kelto_dorn/machining/dialogs/contour_define_dialog.h"
#include "kelto_dorn/machining/dialogs/definition_frame_dialog.h"
#include "kelto_dorn/machining/dialogs/hole_define_dialog.h"
#include "kelto_dorn/machining/dialogs/omit_dialog.h"
#include "kelto_dorn/machining/dialogs/repeat_dialogs.h"
#include "kelto_dorn/machining/dialogs/transform_dialogs.h"
#include "kelto_dorn/machining/dialogs/tool_select_dialog.h"
#include "kelto_dorn/machining/finish_pass_settings.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/repeat_rules.h"
#include "kelto_dorn/machining/transform_rules.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"
#include "tests/kelto_qup/support/companion_run.h"
#include "tests/kelto_qup/support/handover_builder.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;
using platform::headless::DialogDriver;
using testsupport::CanonMove;

struct XY {
  double x, y;
};

class ConditionNcTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    g_postTable = testsupport::HandoverBuilder::DecimalPointPosts();
    ASSERT_TRUE(WriteDornPostTable().ok());
    WriteMachine({{"ENDMILL", "EM10", 10.0f, 0.0f, 0.0f, 0.0f, 10, 0, 1200, 500.0f},
                  {"DRILL68", "DR6.8", 6.8f, 0.0f, 118.0f, 2.0f, 0, 81}});
    fs::create_directories(home() / "SAMPLE" / "PGM" / "DAT");
  }

  // The rectangle 100 x 50 drawn counter-clockwise from the origin; its
  // curve's index.
  int AddRectangle() { return AddLineCurve(601, {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}); }
  // A new program with only the rectangle drawn (for a table of cases).
  int FreshDrawing() {
    TearDown();
    SetUp();
    host = qup::RecordingHost{};
    return AddRectangle();
  }

  // The tool choice's answer: the tool named `toolName` (read up to its
  // first "."), its first row.
  void ChooseToolWhenAsked(const char* toolName) {
    backend().WhenDialogOpens(kToolSelectDialogId, [toolName](DialogDriver& d) {
      const int row = d.dialog().FindPrefix(tool_select_ctl::kToolName, toolName);
      ASSERT_GE(row, 0) << toolName;
      ASSERT_TRUE(d.Select(tool_select_ctl::kToolName, row));
      ASSERT_TRUE(d.Select(tool_select_ctl::kList, 0));
      ASSERT_TRUE(d.Click(tool_select_ctl::kOk));
    });
  }

  // The contour dialog's first opening: the end mill chosen and the
  // reference Z typed, then `then`.
  void OnContourDialog(const std::function<void(DialogDriver&)>& then) {
    ChooseToolWhenAsked("ENDMILL");
    backend().WhenDialogOpens(299, [then](DialogDriver& d) {
      ASSERT_TRUE(d.Click(frame_ctl::kChooseTool));
      ASSERT_TRUE(d.Type(frame_ctl::kReferenceZ, "-5"));
      then(d);
    });
  }

  // A plane contour over curve `index`, cut at Z -5 with the end mill; in
  // its dialog `conditions` sets what the test asks for.
  void DefineContour(int index, const std::function<void(DialogDriver&)>& conditions) {
    OnContourDialog([conditions](DialogDriver& d) {
      if (conditions) conditions(d);
      ASSERT_TRUE(d.Click(frame_ctl::kStore));
    });
    RunMachiningCommand(define_cmd::kContour);
    PickCurve(index);
    EXPECT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  }

  // As DefineContour, with the condition's dialog (opened by `button`)
  // asking for a curve (a mirror line, an OMIT contour): the contour dialog
  // ends for the pick, the curve `picked` is picked, and the reopened
  // dialog brings the condition's dialog back, where `afterPick` finishes it.
  void DefineContourPicking(int index, int picked, int button, int dialog,
                            const std::function<void(DialogDriver&)>& askForPick,
                            const std::function<void(DialogDriver&)>& afterPick) {
    backend().WhenDialogOpens(dialog, askForPick);
    backend().WhenDialogOpens(dialog, afterPick);
    OnContourDialog([button](DialogDriver& d) { ASSERT_TRUE(d.Click(button)); });
    backend().WhenDialogOpens(299, [](DialogDriver& d) {
      d.TickTimer(kResumeTimerId);
      ASSERT_TRUE(d.Click(frame_ctl::kStore));
    });
    RunMachiningCommand(define_cmd::kContour);
    PickCurve(index);
    PickCurve(picked);
    ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  }

  // The hole dialog's first opening: the drill chosen for step 1 and the
  // depth typed, then `then`.
  void OnHoleDialog(const std::function<void(DialogDriver&)>& then) {
    backend().WhenDialogOpens(kHoleDefineDialogId, [this, then](DialogDriver& d) {
      ChooseToolWhenAsked("DRILL68");
      ASSERT_TRUE(d.Click(hole_ctl::kStepButton[0]));
      ASSERT_TRUE(d.Click(hole_ctl::kChooseTool));
      ASSERT_TRUE(d.Focus(hole_ctl::kMaxDepth));
      ASSERT_TRUE(d.Type(hole_ctl::kMaxDepth, "10"));
      then(d);
    });
  }

  // A drilling definition over the hole group `index`, 10 deep with the
  // drill; in its dialog `conditions` sets what the test asks for.
  void DefineHoles(int index, const std::function<void(DialogDriver&)>& conditions) {
    OnHoleDialog([conditions](DialogDriver& d) {
      if (conditions) conditions(d);
      ASSERT_TRUE(d.dialog().UserCommand(hole_ctl::kMenuStore));
    });
    RunMachiningCommand(define_cmd::kHole);
    PickCurve(index);
    EXPECT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  }

  // As DefineHoles, with the condition's dialog (opened by `button`)
  // asking for a curve: the hole dialog ends for the pick, the curve
  // `picked` is picked, the hole dialog opens again (it has no timer to
  // bring the condition's dialog back) and `button` opens it for `afterPick`.
  void DefineHolesPicking(int index, int picked, int button, int dialog,
                          const std::function<void(DialogDriver&)>& askForPick,
                          const std::function<void(DialogDriver&)>& afterPick) {
    backend().WhenDialogOpens(dialog, askForPick);
    backend().WhenDialogOpens(dialog, afterPick);
    OnHoleDialog([button](DialogDriver& d) { ASSERT_TRUE(d.Click(button)); });
    backend().WhenDialogOpens(kHoleDefineDialogId, [button](DialogDriver& d) {
      ASSERT_TRUE(d.Click(button));
      ASSERT_TRUE(d.dialog().UserCommand(hole_ctl::kMenuStore));
    });
    RunMachiningCommand(define_cmd::kHole);
    PickCurve(index);
    PickCurve(picked);
    ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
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
    qup::RunContext run(host);
    r.status = testsupport::RunNcCreationOverHandover(run, g_drawingHeader);
    const fs::path dat = home() / "SAMPLE" / "PGM" / "DAT";
    for (const auto& entry : fs::directory_iterator(dat)) {
      if (entry.path().extension() != ".DAT") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      r.nc = text.str();
      testsupport::MotionLimits limits;
      limits.partTop = 0.0;
      limits.rapidIntoCut = true;
      r.check = testsupport::CheckNcMotion(entry.path(), home(), limits);
    }
    return r;
  }

  // The feed moves at height z that go somewhere, in program order.
  static std::vector<CanonMove> CutAt(const testsupport::MotionCheck& check, double z) {
    std::vector<CanonMove> moves = testsupport::MovesAtHeight(check, z);
    std::erase_if(moves, [](const CanonMove& m) { return std::hypot(m.x - m.fromX, m.y - m.fromY) <= 1e-9; });
    return moves;
  }

  // The run went through without a box, rs274 took every block and the
  // motion check found nothing; false when rs274 is not installed.
  bool RanClean(const NcRun& r) {
    EXPECT_EQ(r.status, 0) << r.nc;
    for (const std::string& box : host.errorBoxes) ADD_FAILURE() << platform::Cp932ToUtf8(box);
    EXPECT_TRUE(r.built.skipped.empty()) << platform::Cp932ToUtf8(r.built.skipped.front());
    if (!r.check.ran) return false;
    EXPECT_TRUE(r.check.violations.empty()) << testsupport::Describe(r.check.violations) << r.nc;
    return true;
  }

  // The moves at z run along `paths`, one path after the other, corner by
  // corner.
  static void ExpectCutAlong(const NcRun& r, double z, const std::vector<std::vector<XY>>& paths) {
    const std::vector<CanonMove> cut = CutAt(r.check, z);
    std::size_t n = 0;
    for (const std::vector<XY>& path : paths) n += path.size() - 1;
    ASSERT_EQ(cut.size(), n) << r.nc;
    std::size_t i = 0;
    for (const std::vector<XY>& path : paths) {
      for (std::size_t k = 0; k + 1 < path.size(); ++k, ++i) {
        EXPECT_NEAR(cut[i].fromX, path[k].x, 0.001) << "move " << i << "\n" << r.nc;
        EXPECT_NEAR(cut[i].fromY, path[k].y, 0.001) << "move " << i;
        EXPECT_NEAR(cut[i].x, path[k + 1].x, 0.001) << "move " << i;
        EXPECT_NEAR(cut[i].y, path[k + 1].y, 0.001) << "move " << i;
      }
    }
  }

  qup::RecordingHost host;
};

// The tool-centre path of the rectangle 100 x 50 drawn counter-clockwise
// from the origin, cut inside with the 10 mm end mill, and that path mapped.
using Map = std::function<XY(XY)>;
std::vector<XY> Rectangle(const Map& map = nullptr) {
  std::vector<XY> path = {{5, 5}, {95, 5}, {95, 45}, {5, 45}, {5, 5}};
  if (map) {
    for (XY& p : path) p = map(p);
  }
  return path;
}
XY Shift(XY p, double dx, double dy) { return {p.x + dx, p.y + dy}; }
XY Turn(XY p, XY centre, double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
  const double x = p.x - centre.x, y = p.y - centre.y;
  return {centre.x + c * x - s * y, centre.y + s * x + c * y};
}

// The three jobs every placing condition is tried on: the rectangle's
// contour, the rectangle cleared as a pocket (an area cut of pick 6), and
// four holes drilled at x 10, 30, 50, 70 on y 10.
enum class Job { kContour, kPocket, kHole };
constexpr Job kJobs[] = {Job::kContour, Job::kPocket, Job::kHole};
const char* JobName(Job job) { return job == Job::kContour ? "contour" : job == Job::kPocket ? "pocket" : "holes"; }

// The moves that cut: feed moves and arcs that end below the part's top
// (Z 0) and go somewhere, in program order.
std::vector<CanonMove> CuttingMoves(const testsupport::MotionCheck& check) {
  std::vector<CanonMove> cut;
  for (const CanonMove& m : check.moves) {
    if (m.kind == CanonMove::Kind::kTraverse || m.reference || !(m.z < -1e-6)) continue;
    if (std::hypot(m.x - m.fromX, m.y - m.fromY) <= 1e-9 && std::fabs(m.z - m.fromZ) <= 1e-9) continue;
    cut.push_back(m);
  }
  return cut;
}

class PlacedJobTest : public ConditionNcTest {
 protected:
  // A fresh program with the job's figure drawn; its curve's index.
  int FreshJob(Job job) {
    const int rectangle = FreshDrawing();
    return job == Job::kHole ? AddHoleGroup(701, 10.0, 6.8, kKindPointMark) : rectangle;
  }

  void DefineJob(Job job, int curve, const std::function<void(DialogDriver&)>& conditions) {
    if (job == Job::kHole) return DefineHoles(curve, conditions);
    if (job == Job::kPocket) return DefineContour(curve, PocketThen(conditions));
    DefineContour(curve, conditions);
  }

  void DefineJobPicking(Job job, int curve, int picked, int button, int dialog,
                        const std::function<void(DialogDriver&)>& askForPick,
                        const std::function<void(DialogDriver&)>& afterPick) {
    if (job == Job::kHole) return DefineHolesPicking(curve, picked, button, dialog, askForPick, afterPick);
    if (job == Job::kPocket) {
      // The area cut set first, then the condition's button.
      backend().WhenDialogOpens(dialog, askForPick);
      backend().WhenDialogOpens(dialog, afterPick);
      OnContourDialog(PocketThen([button](DialogDriver& d) { ASSERT_TRUE(d.Click(button)); }));
      backend().WhenDialogOpens(299, [](DialogDriver& d) {
        d.TickTimer(kResumeTimerId);
        ASSERT_TRUE(d.Click(frame_ctl::kStore));
      });
      RunMachiningCommand(define_cmd::kContour);
      PickCurve(curve);
      PickCurve(picked);
      ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
      return;
    }
    DefineContourPicking(curve, picked, button, dialog, askForPick, afterPick);
  }

  // The plain job's cutting moves, made once per job.
  const std::vector<CanonMove>& PlainMoves(Job job) {
    auto found = plain_.find(job);
    if (found != plain_.end()) return found->second;
    DefineJob(job, FreshJob(job), nullptr);
    const NcRun r = BuildAndRun();
    EXPECT_TRUE(RanClean(r));
    if (job == Job::kContour) ExpectCutAlong(r, -5.0, {Rectangle()});
    std::vector<CanonMove> moves = CuttingMoves(r.check);
    EXPECT_FALSE(moves.empty()) << r.nc;
    return plain_[job] = moves;
  }

  // The job's cutting moves are the plain job's, placed by each of
  // `copies` in turn.
  void ExpectPlaced(const NcRun& r, const std::vector<CanonMove>& plain, const std::vector<Map>& copies) {
    const std::vector<CanonMove> cut = CuttingMoves(r.check);
    ASSERT_EQ(cut.size(), plain.size() * copies.size()) << r.nc;
    std::size_t i = 0;
    for (const Map& place : copies) {
      for (const CanonMove& m : plain) {
        const XY from = place({m.fromX, m.fromY}), to = place({m.x, m.y});
        const CanonMove& got = cut[i];
        SCOPED_TRACE(testing::Message() << "move " << i << " (NC line " << got.line << ")");
        EXPECT_NEAR(got.fromX, from.x, 0.001);
        EXPECT_NEAR(got.fromY, from.y, 0.001);
        EXPECT_NEAR(got.x, to.x, 0.001);
        EXPECT_NEAR(got.y, to.y, 0.001);
        EXPECT_NEAR(got.z, m.z, 0.001);
        ++i;
      }
    }
    if (HasFailure()) ADD_FAILURE() << r.nc;
  }

 private:
  // The contour dialog of the pocket: the area cut registered, then
  // `then`.
  std::function<void(DialogDriver&)> PocketThen(const std::function<void(DialogDriver&)>& then) {
    backend().WhenDialogOpens(kAreaCutDialogId, [](DialogDriver& d) {
      ASSERT_TRUE(d.Focus(area_cut_ctl::kPick));
      ASSERT_TRUE(d.Type(area_cut_ctl::kPick, "6"));
      ASSERT_TRUE(d.Focus(area_cut_ctl::kOffset));
      ASSERT_TRUE(d.Click(area_cut_ctl::kRegister));
    });
    return [then](DialogDriver& d) {
      ASSERT_TRUE(d.Click(frame_ctl::kAreaCut));
      if (then) then(d);
    };
  }

  std::map<Job, std::vector<CanonMove>> plain_;
};

// MOVE: a shift, a turn about a centre and a mirror in a picked line place
// the whole job; the mirror also walks a contour the other way round.
TEST_F(PlacedJobTest, MoveShiftsTurnsOrMirrorsTheJob) {
  struct Case {
    const char* name;
    std::function<void(DialogDriver&)> move;  // in the MOVE dialog
    bool pick;                                // the mirror line is picked
    Map place;
  };
  const std::vector<Case> cases = {
      {"shift",
       [](DialogDriver& d) {
         ASSERT_TRUE(d.Click(transform_ctl::kTranslate));
         ASSERT_TRUE(d.Type(transform_ctl::kValue1, "30"));
         ASSERT_TRUE(d.Type(transform_ctl::kValue2, "-20"));
       },
       false, [](XY p) { return Shift(p, 30, -20); }},
      {"turn",
       [](DialogDriver& d) {
         ASSERT_TRUE(d.Click(transform_ctl::kRotate));
         ASSERT_TRUE(d.Type(transform_ctl::kValue1, "50"));
         ASSERT_TRUE(d.Type(transform_ctl::kValue2, "25"));
         ASSERT_TRUE(d.Type(transform_ctl::kValue3, "90"));
       },
       false, [](XY p) { return Turn(p, {50, 25}, 90); }},
      {"mirror", nullptr, true, [](XY p) { return XY{p.x, 200.0 - p.y}; }},
  };
  for (const Job job : kJobs) {
    const std::vector<CanonMove> plain = PlainMoves(job);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << JobName(job) << ", " << c.name);
      const int curve = FreshJob(job);
      const int axis = AddLineCurve(602, {{-10, 100}, {110, 100}});
      if (c.pick) {
        DefineJobPicking(
            job, curve, axis, contour_ctl::kMove, kMoveDialogId,
            [](DialogDriver& d) { ASSERT_TRUE(d.Click(transform_ctl::kMirror)); },
            [](DialogDriver& d) { ASSERT_TRUE(d.Click(transform_ctl::kRegister)); });
      } else {
        backend().WhenDialogOpens(kMoveDialogId, [&c](DialogDriver& d) {
          c.move(d);
          ASSERT_TRUE(d.Click(transform_ctl::kRegister));
        });
        DefineJob(job, curve, [](DialogDriver& d) { ASSERT_TRUE(d.Click(contour_ctl::kMove)); });
      }
      ASSERT_EQ(g_machiningCount, 1);
      const NcRun r = BuildAndRun();
      if (!RanClean(r)) GTEST_SKIP() << "rs274 is not installed";
      ExpectPlaced(r, plain, {c.place});
    }
  }
}

// Multi-piece: the job and its copies, each a step on from the one before;
// a mirror makes one copy. Two entries copy the copies: the first entry's
// row is made again at each copy of the second.
TEST_F(PlacedJobTest, MultiPieceMakesTheJobAndEveryCopy) {
  struct Case {
    const char* name;
    std::function<void(DialogDriver&)> pieces;  // in the multi-piece dialog; none: a mirror
    std::vector<Map> copies;
  };
  const Map same = [](XY p) { return p; };
  const Map turn = [](XY p) { return Turn(p, {0, 0}, 90); };
  const std::vector<Case> cases = {
      {"two copies shifted",
       [](DialogDriver& d) {
         ASSERT_TRUE(d.Click(transform_ctl::kTranslate));
         ASSERT_TRUE(d.Type(transform_ctl::kValue1, "120"));
         ASSERT_TRUE(d.Type(transform_ctl::kCount, "2"));
       },
       {same, [](XY p) { return Shift(p, 120, 0); }, [](XY p) { return Shift(p, 240, 0); }}},
      {"three copies turned",
       [](DialogDriver& d) {
         ASSERT_TRUE(d.Click(transform_ctl::kRotate));
         ASSERT_TRUE(d.Type(transform_ctl::kValue3, "90"));
         ASSERT_TRUE(d.Type(transform_ctl::kCount, "3"));
       },
       {same, turn, [&](XY p) { return turn(turn(p)); }, [&](XY p) { return turn(turn(turn(p))); }}},
      {"a row of two, copied once up",
       [](DialogDriver& d) {
         ASSERT_TRUE(d.Click(transform_ctl::kTranslate));
         ASSERT_TRUE(d.Type(transform_ctl::kValue1, "120"));
         ASSERT_TRUE(d.Type(transform_ctl::kCount, "1"));
         ASSERT_TRUE(d.Select(transform_ctl::kTabs, 1));
         ASSERT_TRUE(d.Click(transform_ctl::kTranslate));
         ASSERT_TRUE(d.Type(transform_ctl::kValue2, "80"));
         ASSERT_TRUE(d.Type(transform_ctl::kCount, "1"));
       },
       {same, [](XY p) { return Shift(p, 120, 0); }, [](XY p) { return Shift(p, 0, 80); },
        [](XY p) { return Shift(p, 120, 80); }}},
      {"a mirrored copy", nullptr, {same, [](XY p) { return XY{p.x, 200.0 - p.y}; }}},
  };
  for (const Job job : kJobs) {
    const std::vector<CanonMove> plain = PlainMoves(job);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << JobName(job) << ", " << c.name);
      const int curve = FreshJob(job);
      if (!c.pieces) {
        const int axis = AddLineCurve(602, {{-10, 100}, {110, 100}});
        DefineJobPicking(
            job, curve, axis, contour_ctl::kMultiPiece, kMultiPieceDialogId,
            [](DialogDriver& d) { ASSERT_TRUE(d.Click(transform_ctl::kMirror)); },
            [](DialogDriver& d) { ASSERT_TRUE(d.Click(transform_ctl::kRegister)); });
      } else {
        backend().WhenDialogOpens(kMultiPieceDialogId, [&c](DialogDriver& d) {
          c.pieces(d);
          ASSERT_TRUE(d.Click(transform_ctl::kRegister));
        });
        DefineJob(job, curve, [](DialogDriver& d) { ASSERT_TRUE(d.Click(contour_ctl::kMultiPiece)); });
      }
      const NcRun r = BuildAndRun();
      if (!RanClean(r)) GTEST_SKIP() << "rs274 is not installed";
      ExpectPlaced(r, plain, c.copies);
    }
  }
}

// ROTATION about Z turns the work about its centre; with a MOVE the job is
// moved first and the work then turned. (The hole dialogs offer no
// rotation.)
TEST_F(PlacedJobTest, RotationAboutZTurnsTheWork) {
  for (const Job job : {Job::kContour, Job::kPocket}) {
    const std::vector<CanonMove> plain = PlainMoves(job);
    SCOPED_TRACE(JobName(job));
    const int curve = FreshJob(job);
    backend().WhenDialogOpens(kMoveDialogId, [](DialogDriver& d) {
      ASSERT_TRUE(d.Click(transform_ctl::kTranslate));
      ASSERT_TRUE(d.Type(transform_ctl::kValue1, "10"));
      ASSERT_TRUE(d.Click(transform_ctl::kRegister));
    });
    backend().WhenDialogOpens(kRotationDialogId, [](DialogDriver& d) {
      ASSERT_TRUE(d.Click(transform_ctl::kMirror));  // Ｚ_ＲＯＴ
      ASSERT_TRUE(d.Type(transform_ctl::kValue1, "-20"));
      ASSERT_TRUE(d.Type(transform_ctl::kValue2, "30"));
      ASSERT_TRUE(d.Type(transform_ctl::kValue3, "-30"));
      ASSERT_TRUE(d.Click(transform_ctl::kRegister));
    });
    DefineJob(job, curve, [](DialogDriver& d) {
      ASSERT_TRUE(d.Click(contour_ctl::kMove));
      ASSERT_TRUE(d.Click(contour_ctl::kRotation));
    });
    const NcRun r = BuildAndRun();
    if (!RanClean(r)) GTEST_SKIP() << "rs274 is not installed";
    ExpectPlaced(r, plain, {[](XY p) { return Turn(Shift(p, 10, 0), {-20, 30}, -30); }});
  }
}

// A repeat in Z cuts the whole contour at every depth from its start to its
// end under the reference Z, the cut per pass taken downwards.
TEST_F(ConditionNcTest, ARepeatInZCutsTheContourAtEveryDepth) {
  const int curve = AddRectangle();
  backend().WhenDialogOpens(kRepeatMachiningDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Click(repeat_ctl::kFirstStyle + repeat_style::kZ));
    ASSERT_TRUE(d.Type(repeat_ctl::kStart, "0"));
    ASSERT_TRUE(d.Type(repeat_ctl::kCut, "2"));
    ASSERT_TRUE(d.Type(repeat_ctl::kEnd, "-5"));
    ASSERT_TRUE(d.Click(repeat_ctl::kRegister));
  });
  DefineContour(curve, [](DialogDriver& d) { ASSERT_TRUE(d.Click(frame_ctl::kRepeat)); });
  const NcRun r = BuildAndRun();
  if (!RanClean(r)) GTEST_SKIP() << "rs274 is not installed";
  for (const double z : {-5.0, -7.0, -9.0, -10.0}) {
    SCOPED_TRACE(z);
    ExpectCutAlong(r, z, {Rectangle()});
  }
  EXPECT_TRUE(CutAt(r.check, -11.0).empty());
}

// A repeat in XY cuts the whole contour once per pass at the contour's own
// depth, each pass leaving its stock beside the contour's offset path: from
// the start to the end, the cut per pass taken towards the end. Each pass
// comes down where the first did (the cut-in at the offset path's corner)
// and is joined onto its own path where the lead crosses it; the motion
// check holds every move off the walls. A start of 11 or more takes the
// call's other code, whose passes must widen the offset all the same (not
// replace the tool's radius by the stock). (The dialogs make no pocket
// with a repeat: registering a repeat makes an area cut a contour cut again,
// and opening the area cut clears a contour's repeat; the hole dialogs
// offer none.)
TEST_F(PlacedJobTest, ARepeatInXYCutsTheContourAtEveryStock) {
  struct Case {
    const char* start;
    const char* cut;
    const char* end;
    std::vector<double> stocks;  // of the passes, in order
  };
  const std::vector<Case> cases = {
      {"6", "2", "0", {6, 4, 2, 0}},
      {"0", "3", "7", {0, 3, 6, 7}},
      {"12", "-4", "0", {12, 8, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " by " << c.cut << " to " << c.end);
    const int curve = FreshDrawing();
    backend().WhenDialogOpens(kRepeatMachiningDialogId, [&c](DialogDriver& d) {
      ASSERT_TRUE(d.Click(repeat_ctl::kFirstStyle + repeat_style::kXY));
      ASSERT_TRUE(d.Type(repeat_ctl::kStart, c.start));
      ASSERT_TRUE(d.Type(repeat_ctl::kCut, c.cut));
      ASSERT_TRUE(d.Type(repeat_ctl::kEnd, c.end));
      ASSERT_TRUE(d.Click(repeat_ctl::kRegister));
    });
    DefineContour(curve, [](DialogDriver& d) { ASSERT_TRUE(d.Click(frame_ctl::kRepeat)); });
    const NcRun r = BuildAndRun();
    if (!RanClean(r)) GTEST_SKIP() << "rs274 is not installed";
    // The sides of each pass's path, in program order: the first from
    // where the lead meets it, the last to where the lead comes up to it.
    const std::vector<CanonMove> cut = CutAt(r.check, -5.0);
    std::size_t next = 0;
    for (const double s : c.stocks) {
      SCOPED_TRACE(testing::Message() << "stock " << s);
      const double lo = 5 + s, right = 95 - s, top = 45 - s;
      const std::vector<std::pair<XY, XY>> sides = {
          {{5, lo}, {right, lo}}, {{right, lo}, {right, top}}, {{right, top}, {lo, top}}, {{lo, top}, {lo, 5}}};
      for (const auto& [from, to] : sides) {
        const auto at = [](double a, double b) { return std::fabs(a - b) <= 0.001; };
        while (next < cut.size() && !(at(cut[next].x, to.x) && at(cut[next].y, to.y) && at(cut[next].fromY, from.y))) {
          ++next;
        }
        ASSERT_LT(next, cut.size()) << "no side to " << to.x << ", " << to.y << "\n" << r.nc;
        ++next;
      }
    }
  }
}

// The figure resolution (STEP/ALLOW) reaches the program where a path is
// made of steps: the helical approach turns by the angle whose chord leaves
// ALLOW between the helix and its steps (sqrt(2 ALLOW / r) radians on the
// tool centre's radius r, 5 here, at most 8 degrees), a whole number of
// steps to the turn.
TEST_F(ConditionNcTest, TheAllowanceSetsTheStepsOfAHelicalApproach) {
  for (const char* allow : {"0.002", "0.02"}) {
    SCOPED_TRACE(allow);
    const int curve = FreshDrawing();
    backend().WhenDialogOpens(kFigureResolutionDialogId, [allow](DialogDriver& d) {
      ASSERT_TRUE(d.Type(resolution_ctl::kAllow, allow));
      ASSERT_TRUE(d.Click(resolution_ctl::kRegister));
    });
    backend().WhenDialogOpens(kApproachDialogId, [](DialogDriver& d) {
      ASSERT_TRUE(d.Click(approach_ctl::kHelical));
      ASSERT_TRUE(d.Click(approach_ctl::kRegister));
    });
    backend().WhenDialogOpens(kHelicalApproachDialogId, [](DialogDriver& d) {
      ASSERT_TRUE(d.Type(helical_ctl::kCentreX, "50"));
      ASSERT_TRUE(d.Type(helical_ctl::kCentreY, "25"));
      ASSERT_TRUE(d.Type(helical_ctl::kStartAmount, "5"));
      ASSERT_TRUE(d.Type(helical_ctl::kSlopeAngle, "3"));
      ASSERT_TRUE(d.Type(helical_ctl::kDiameter, "20"));
      ASSERT_TRUE(d.Type(helical_ctl::kFeed, "100"));
      ASSERT_TRUE(d.Focus(helical_ctl::kCentreX));  // commits the last field
      ASSERT_TRUE(d.Click(helical_ctl::kRegister));
    });
    DefineContour(curve, [](DialogDriver& d) {
      ASSERT_TRUE(d.dialog().UserCommand(contour_ctl::kMenuStepAllow));
      ASSERT_TRUE(d.Click(frame_ctl::kApproach));
    });
    const NcRun r = BuildAndRun();
    if (!RanClean(r)) GTEST_SKIP() << "rs274 is not installed";
    const CanonMove* step = nullptr;
    for (const CanonMove& m : r.check.moves) {
      if (m.kind != CanonMove::Kind::kTraverse && m.z < m.fromZ && std::hypot(m.x - m.fromX, m.y - m.fromY) > 1e-6) {
        step = &m;
        break;
      }
    }
    ASSERT_NE(step, nullptr) << r.nc;
    const double radius = 5.0;
    const double turned = 2.0 * std::asin(std::hypot(step->x - step->fromX, step->y - step->fromY) / (2.0 * radius));
    constexpr double kTurn = 2.0 * 3.14159265358979323846;
    const double most = std::min(std::sqrt(2.0 * std::stod(allow) / radius), kTurn * 8.0 / 360.0);
    EXPECT_NEAR(turned, kTurn / std::ceil(kTurn / most), 1e-4) << r.nc;
  }
}

// Axis conversion stands the job up in a side plane as the drawing's XZ or
// YZ view shows it: the contour as drawn, not mirrored, the tool along Y
// coming from the front (ZX, G18: X stays, the drawing's Y is Z, its Z is
// -Y) or along X coming from the right (YZ, G19: the drawing's X is Y, its Y
// is Z, its Z is X). Read back through that turn, every move of the program
// -- the head's coordinate setting and length offset, the approach, the
// arcs of an arc approach and escape, the pocket's passes, the retract along
// the tool's axis and the return -- is the plain job's move; the plane goes
// back to XY once the process has retracted. (The hole dialogs offer no
// axis conversion.)
TEST_F(ConditionNcTest, AxisConversionCutsTheJobInTheSidePlane) {
  struct Plane {
    const char* name;
    int button;    // in the axis conversion dialog
    int planeCode; // rs274's plane: 2 XZ, 3 YZ
  };
  const Plane planes[] = {{"XZ", transform_ctl::kXZ, 2}, {"YZ", transform_ctl::kYZ, 3}};
  struct Job {
    const char* name;
    bool head;  // the post writes the coordinate setting and G43 at the head
    bool arcs;  // the plain program has arcs
    std::function<void(DialogDriver&)> conditions;
  };
  const auto arcApproach = [this](DialogDriver& d) {
    backend().WhenDialogOpens(kApproachDialogId, [](DialogDriver& a) {
      ASSERT_TRUE(a.Type(approach_ctl::kAmount, "3"));
      ASSERT_TRUE(a.Click(approach_ctl::kArc));
      ASSERT_TRUE(a.Click(approach_ctl::kRegister));
    });
    ASSERT_TRUE(d.Click(frame_ctl::kApproach));
  };
  const auto pocket = [this](DialogDriver& d) {
    backend().WhenDialogOpens(kAreaCutDialogId, [](DialogDriver& a) {
      ASSERT_TRUE(a.Focus(area_cut_ctl::kPick));
      ASSERT_TRUE(a.Type(area_cut_ctl::kPick, "6"));
      ASSERT_TRUE(a.Focus(area_cut_ctl::kOffset));
      ASSERT_TRUE(a.Click(area_cut_ctl::kRegister));
    });
    ASSERT_TRUE(d.Click(frame_ctl::kAreaCut));
  };
  const std::vector<Job> jobs = {
      {"contour", false, false, nullptr},
      {"contour with the head's blocks", true, false, nullptr},
      {"contour with an arc approach and escape", false, true, arcApproach},
      {"pocket", false, false, pocket},
  };
  // A program of the job, with the axis conversion `button` (0: none).
  const auto run = [&](const Job& job, int button) {
    int curve = FreshDrawing();
    // The lead arcs need room beside the start: a start where the bottom
    // side meets a side that rises gently to the left.
    if (job.arcs) curve = AddLineCurve(604, {{50, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 10}, {50, 0}});
    if (job.head) {
      handover::PostDefinition& post = g_postTable[1];
      post.originSetting = 0;  // G92 X Y where the tool stands
      post.coordinateSetting = 0;
      post.toolLengthG43 = 0;
      post.Block(handover::BlockKind::Init).SetText("G40G49G80;G90G00");
      EXPECT_TRUE(WriteDornPostTable().ok());
    }
    if (button != 0) {
      backend().WhenDialogOpens(kAxisConversionDialogId, [button](DialogDriver& d) {
        ASSERT_TRUE(d.Click(button));
        ASSERT_TRUE(d.Click(transform_ctl::kRegister));
      });
    }
    DefineContour(curve, [&job, button](DialogDriver& d) {
      if (job.conditions) job.conditions(d);
      if (button != 0) {
        ASSERT_TRUE(d.Click(contour_ctl::kAxisConversion));
      }
    });
    return BuildAndRun();
  };
  // A move of the side plane `plane` in the drawing's frame.
  const auto laidDown = [](CanonMove m, int plane) {
    const auto back = [plane](double& x, double& y, double& z) {
      const double mx = x, my = y, mz = z;
      if (plane == 2) {
        x = mx, y = mz, z = -my;
      } else {
        x = my, y = mz, z = mx;
      }
    };
    back(m.x, m.y, m.z);
    back(m.fromX, m.fromY, m.fromZ);
    if (plane == 2) {
      // The XZ plane's centre is given Z first; its turns are seen from +Y,
      // the drawing's from its +Z (-Y).
      std::swap(m.centreFirst, m.centreSecond);
      m.turn = -m.turn;
    }
    return m;
  };
  for (const Job& job : jobs) {
    const NcRun plain = run(job, 0);
    if (!RanClean(plain)) GTEST_SKIP() << "rs274 is not installed";
    bool arcs = false;
    for (const CanonMove& m : plain.check.moves) arcs = arcs || m.kind == CanonMove::Kind::kArc;
    EXPECT_EQ(arcs, job.arcs) << job.name << "\n" << plain.nc;
    for (const Plane& plane : planes) {
      SCOPED_TRACE(testing::Message() << job.name << ", " << plane.name);
      const bool failedBefore = HasFailure();
      const NcRun r = run(job, plane.button);
      ASSERT_TRUE(RanClean(r));
      ASSERT_EQ(r.check.moves.size(), plain.check.moves.size()) << r.nc << "\n" << plain.nc;
      for (std::size_t i = 0; i < plain.check.moves.size(); ++i) {
        const CanonMove& want = plain.check.moves[i];
        const CanonMove got = laidDown(r.check.moves[i], plane.planeCode);
        SCOPED_TRACE(testing::Message() << "move " << i << " (NC line " << got.line << ")");
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_NEAR(got.fromX, want.fromX, 0.001);
        EXPECT_NEAR(got.fromY, want.fromY, 0.001);
        EXPECT_NEAR(got.fromZ, want.fromZ, 0.001);
        EXPECT_NEAR(got.x, want.x, 0.001);
        EXPECT_NEAR(got.y, want.y, 0.001);
        EXPECT_NEAR(got.z, want.z, 0.001);
        if (want.kind != CanonMove::Kind::kArc) continue;
        EXPECT_NEAR(got.centreFirst, want.centreFirst, 0.001);
        EXPECT_NEAR(got.centreSecond, want.centreSecond, 0.001);
        EXPECT_EQ(got.turn, want.turn);
      }
      // The side plane holds from before the first move to after the last;
      // then XY again.
      std::vector<std::pair<int, std::string>> planeCalls;
      for (const testsupport::CanonCall& c : r.check.calls) {
        if (c.name == "SELECT_PLANE") planeCalls.emplace_back(c.line, c.args);
      }
      // (The post's start block makes a move of nothing before the head.)
      const auto goes = [](const CanonMove& m) {
        return std::hypot(m.x - m.fromX, m.y - m.fromY, m.z - m.fromZ) > 1e-9;
      };
      const int firstMove = std::find_if(r.check.moves.begin(), r.check.moves.end(), goes)->line;
      const int lastMove = r.check.moves.back().line;
      int sideFrom = 0, xyAgain = 0;
      for (const auto& [line, args] : planeCalls) {
        const bool side = args.find(plane.planeCode == 2 ? "XZ" : "YZ") != std::string::npos;
        if (side && line <= firstMove && sideFrom == 0) sideFrom = line;
        if (side && line > firstMove) ADD_FAILURE() << "plane chosen again at line " << line;
        if (!side && line > firstMove && line <= lastMove) ADD_FAILURE() << "XY at line " << line;
        if (!side && line > lastMove && xyAgain == 0) xyAgain = line;
      }
      EXPECT_NE(sideFrom, 0) << r.nc;
      EXPECT_NE(xyAgain, 0) << r.nc;
      if (HasFailure() && !failedBefore) ADD_FAILURE() << r.nc;
    }
  }
}

// What the NC program cannot carry: the definition is left out of the build
// and named with the condition in the message; nothing of it is cut, and
// the stored definition keeps the condition. (The plane contour dialog
// offers no shrink: its button stays disabled.)
TEST_F(ConditionNcTest, AConditionTheNcCannotCarryIsNamedAndKept) {
  struct Case {
    const char* name;  // as the message names it (UTF-8)
    int dialog;        // the condition's dialog
    int button;        // that opens it in the contour dialog
    std::function<void(DialogDriver&)> set;
    std::function<bool(const MachiningDefinition&)> kept;
  };
  const std::vector<Case> cases = {
      {"ROTATION (Ｘ_ＲＯＴ)", kRotationDialogId, contour_ctl::kRotation,
       [](DialogDriver& d) {
         ASSERT_TRUE(d.Click(transform_ctl::kTranslate));  // Ｘ_ＲＯＴ
         ASSERT_TRUE(d.Type(transform_ctl::kValue3, "15"));
         ASSERT_TRUE(d.Click(transform_ctl::kRegister));
       },
       [](const MachiningDefinition& d) { return d.rotations[0].axis == 2 && d.rotations[0].angle == 15.0; }},
      {"繰り返し (二つの範囲)", kRepeatMachiningDialogId, frame_ctl::kRepeat,
       [](DialogDriver& d) {
         ASSERT_TRUE(d.Click(repeat_ctl::kFirstStyle + repeat_style::kXY));
         ASSERT_TRUE(d.Type(repeat_ctl::kCut, "2"));
         ASSERT_TRUE(d.Type(repeat_ctl::kEnd, "6"));
         ASSERT_TRUE(d.Select(repeat_ctl::kTabs, 1));
         ASSERT_TRUE(d.Click(repeat_ctl::kFirstStyle + repeat_style::kZ));
         ASSERT_TRUE(d.Type(repeat_ctl::kCut, "2"));
         ASSERT_TRUE(d.Type(repeat_ctl::kEnd, "-4"));
         ASSERT_TRUE(d.Click(repeat_ctl::kRegister));
       },
       [](const MachiningDefinition& d) {
         return d.steps[0].repeat[0].kind == repeat_style::kXY && d.steps[0].repeat[0].third == 6.0 &&
                d.steps[0].repeat[1].kind == repeat_style::kZ && d.steps[0].repeat[1].third == -4.0;
       }},
      {"繰り返し (逃がしコーナー切削)", kRepeatMachiningDialogId, frame_ctl::kRepeat,
       [](DialogDriver& d) {
         ASSERT_TRUE(d.Click(repeat_ctl::kFirstStyle + repeat_style::kZ));
         ASSERT_TRUE(d.Type(repeat_ctl::kCut, "2"));
         ASSERT_TRUE(d.Type(repeat_ctl::kEnd, "-6"));
         ASSERT_TRUE(d.Click(repeat_ctl::kEscapeCorner));
         ASSERT_TRUE(d.Click(repeat_ctl::kRegister));
       },
       [](const MachiningDefinition& d) {
         return d.steps[0].repeat[0].kind == repeat_style::kZ && (d.steps[0].repeat[0].inUse & kEscapeCornerBit) != 0;
       }},
  };
  const auto expectLeftOutAndKept = [this](const char* name,
                                           const std::function<bool(const MachiningDefinition&)>& kept) {
    ASSERT_EQ(g_machiningCount, 1);
    const NcRun r = BuildAndRun();
    ASSERT_EQ(r.built.skipped.size(), 1u);
    const std::string line = platform::Cp932ToUtf8(r.built.skipped[0]);
    EXPECT_NE(line.find(name), std::string::npos) << line;
    EXPECT_NE(line.find("輪郭加工_10000"), std::string::npos) << line;
    EXPECT_TRUE(CutAt(r.check, -5.0).empty()) << r.nc;
    EXPECT_TRUE(kept(document().definitions.Slot(0)));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int curve = FreshDrawing();
    backend().WhenDialogOpens(c.dialog, c.set);
    const int button = c.button;
    DefineContour(curve, [button](DialogDriver& d) { ASSERT_TRUE(d.Click(button)); });
    expectLeftOutAndKept(c.name, c.kept);
  }

  // An OMIT contour picked in the view: the program would cut straight
  // through the region the user asked to leave alone.
  SCOPED_TRACE("ＯＭＩＴ");
  const int curve = FreshDrawing();
  const int island = AddLineCurve(603, {{40, 20}, {60, 20}, {60, 30}, {40, 30}, {40, 20}});
  DefineContourPicking(
      curve, island, contour_ctl::kOmit, kOmitDialogId,
      [](DialogDriver& d) { ASSERT_TRUE(d.Focus(omit_ctl::kFigure[0])); },
      [](DialogDriver& d) { ASSERT_TRUE(d.Click(omit_ctl::kRegister)); });
  expectLeftOutAndKept("ＯＭＩＴ", [](const MachiningDefinition& d) { return d.figures[0].figureKey == 603; });
}

// An arc approach and escape of radius 3 on the rectangle 100 x 50 begun at
// its corner. Cut inside, the tool's path turns an inside corner there: any
// arc tangent to the first side comes from beyond the side before it, in
// its wall, at any radius, so there is none; the tool comes down at the
// corner of its path and leaves it straight up, and the list names both
// arcs left out. Cut outside (drawn clockwise), the arcs have room beside
// the corner and are written at the radius asked for.
TEST_F(ConditionNcTest, ALeadArcWithNoRoomAtTheStartIsNamedAndTheToolComesDownStraight) {
  struct Case {
    const char* name;
    std::vector<Point2> drawn;
    bool arcs;  // the lead arcs fit
  };
  const Case cases[] = {
      {"inside, begun at a corner", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}, false},
      {"outside, begun at a corner", {{0, 0}, {0, 50}, {100, 50}, {100, 0}, {0, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    const int curve = AddLineCurve(605, c.drawn);
    DefineContour(curve, [this](DialogDriver& d) {
      backend().WhenDialogOpens(kApproachDialogId, [](DialogDriver& a) {
        ASSERT_TRUE(a.Type(approach_ctl::kAmount, "3"));
        ASSERT_TRUE(a.Click(approach_ctl::kArc));
        ASSERT_TRUE(a.Click(approach_ctl::kRegister));
      });
      ASSERT_TRUE(d.Click(frame_ctl::kApproach));
    });
    const NcRun r = BuildAndRun();
    if (!RanClean(r)) GTEST_SKIP() << "rs274 is not installed";
    int named = 0;
    for (const std::string& line : host.listLines) {
      const std::string text = platform::Cp932ToUtf8(line);
      if (text.find("円弧の入る余地がありません：輪郭 No.605") != std::string::npos) ++named;
    }
    std::vector<const CanonMove*> arcs;
    for (const CanonMove& m : r.check.moves) {
      if (m.kind == CanonMove::Kind::kArc) arcs.push_back(&m);
    }
    const std::vector<CanonMove> cut = CutAt(r.check, -5.0);
    ASSERT_FALSE(cut.empty()) << r.nc;
    if (c.arcs) {
      EXPECT_EQ(named, 0) << r.nc;
      ASSERT_EQ(arcs.size(), 2u) << r.nc;
      for (const CanonMove* a : arcs) {
        EXPECT_NEAR(std::hypot(a->fromX - a->centreFirst, a->fromY - a->centreSecond), 3.0, 0.001) << r.nc;
        EXPECT_NEAR(std::hypot(a->x - a->centreFirst, a->y - a->centreSecond), 3.0, 0.001) << r.nc;
      }
    } else {
      EXPECT_EQ(named, 2) << r.nc;  // the entering arc and the leaving one
      EXPECT_TRUE(arcs.empty()) << r.nc;
      // Down at the corner of the path, round it and back there.
      EXPECT_NEAR(cut.front().fromX, 5.0, 0.001) << r.nc;
      EXPECT_NEAR(cut.front().fromY, 5.0, 0.001) << r.nc;
      EXPECT_NEAR(cut.back().x, 5.0, 0.001) << r.nc;
      EXPECT_NEAR(cut.back().y, 5.0, 0.001) << r.nc;
    }
  }
}

// A closed contour begun in the middle of a side: its last line runs on in
// line into its first, and for the tool's centre the two are one side. With
// no cut-in point given (the origin), the contour is entered as one begun
// at the corner of that side is, and the whole path is cut: inside (drawn
// counter-clockwise) and outside (clockwise), begun on a horizontal and on
// a vertical side, the rectangle at the origin and away from it. Entered
// from the first piece alone, the lead's foot stood before that piece, over
// the last one, and the run stopped with error 2007 before any cut.
TEST_F(ConditionNcTest, AContourBegunInTheMiddleOfASideIsCutAllRound) {
  struct Case {
    const char* name;
    std::vector<Point2> drawn;
    double x0, y0, x1, y1;  // the tool's centre path, a rectangle
  };
  const auto shifted = [](std::vector<Point2> points, double by) {
    for (Point2& p : points) p = {p.x + by, p.y + by};
    return points;
  };
  const std::vector<Point2> bottomCcw = {{50, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}, {50, 0}};
  const std::vector<Point2> bottomCw = {{50, 0}, {0, 0}, {0, 50}, {100, 50}, {100, 0}, {50, 0}};
  const std::vector<Point2> leftCcw = {{0, 25}, {0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 25}};
  const std::vector<Point2> leftCw = {{0, 25}, {0, 50}, {100, 50}, {100, 0}, {0, 0}, {0, 25}};
  const std::vector<Case> cases = {
      {"inside, the bottom side", bottomCcw, 5, 5, 95, 45},
      {"outside, the bottom side", bottomCw, -5, -5, 105, 55},
      {"inside, the left side", leftCcw, 5, 5, 95, 45},
      {"outside, the left side", leftCw, -5, -5, 105, 55},
      {"inside, the bottom side, away from the origin", shifted(bottomCcw, 20), 25, 25, 115, 65},
      {"outside, the bottom side, away from the origin", shifted(bottomCw, 20), 15, 15, 125, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    DefineContour(AddLineCurve(605, c.drawn), nullptr);
    const NcRun r = BuildAndRun();
    if (!RanClean(r)) GTEST_SKIP() << "rs274 is not installed";
    const std::vector<CanonMove> cut = CutAt(r.check, -5.0);
    // Every point of the path's four sides lies on a move that cuts.
    const XY corners[] = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}, {c.x0, c.y0}};
    const auto onCut = [&cut](double x, double y) {
      for (const CanonMove& m : cut) {
        const double dx = m.x - m.fromX, dy = m.y - m.fromY, l2 = dx * dx + dy * dy;
        const double t = std::clamp(((x - m.fromX) * dx + (y - m.fromY) * dy) / l2, 0.0, 1.0);
        if (std::hypot(m.fromX + t * dx - x, m.fromY + t * dy - y) < 0.001) return true;
      }
      return false;
    };
    int missed = 0;
    for (int side = 0; side < 4; ++side) {
      const XY a = corners[side], b = corners[side + 1];
      for (int k = 0; k <= 100; ++k) {
        const double x = a.x + (b.x - a.x) * k / 100.0, y = a.y + (b.y - a.y) * k / 100.0;
        if (!onCut(x, y) && missed++ < 4) ADD_FAILURE() << "not cut: " << x << ", " << y;
      }
    }
    if (missed > 0) ADD_FAILURE() << r.nc;
  }
}

}  // namespace
}  // namespace dorn::test
