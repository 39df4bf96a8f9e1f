// The main road across both programs: a drawing of four holes with a drilling
// definition in Kelto_Dorn, "出 力" of its NC data creation dialog, which
// writes the hand-over, saves and starts the real Kelto_qup beside the
// running executable, in the program folder, as scripts/run has them; the companion runs start mode (4, 6) once and
// writes the NC program that a machine would run.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/nc_create_dialog.h"
#include "kelto_dorn/camdata/nc_requests.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/document/system_record.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/surfaces/model_steps.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/headless/dialog_driver.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/record_file.h"
#include "shared/handover/drawing_header.h"
#include "shared/handover/model_point_record.h"
#include "tests/end_to_end/companion_waits.h"
#include "tests/end_to_end/four_hole_job.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"
#include "tests/kelto_qup/support/handover_builder.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;

class DornOutputProcessTest : public CamDataTest {
 protected:
  void SetUp() override {
    CamDataTest::SetUp();
    const fs::path real = testsupport::BinaryFolder() / "Kelto_qup";
    if (!fs::exists(real)) GTEST_SKIP() << "Kelto_qup is not built";
    // The programs are installed in the build folder; the program folder is
    // the test's own and holds none.
    platform::SetExecutableFolder(testsupport::BinaryFolder());
    // The post a fresh installation writes at start-up, and the drawing's
    // unit, where the NC program goes.
    ASSERT_TRUE(ReadPostTableAtStartup().ok());
    ASSERT_TRUE(fs::exists(home() / handover::kPostFileName));
    fs::create_directories(NcPath().parent_path());
  }
  void TearDown() override {
    if (companion_ != 0 && platform::EndDetached(companion_)) platform::WaitForDetached(companion_, 10000);
    platform::SetExecutableFolder({});
    CamDataTest::TearDown();
  }

  // The services of the running program, with the real companion start; the
  // drawing's own save is another test's concern and is only counted here.
  CamServices ProgramServices() {
    CamServices s = Services();
    s.saveDrawing = [this] {
      ++saves_;
      return true;
    };
    s.startCompanion = [](int mode, int subMode) { return StartCompanionProgram(mode, subMode); };
    return s;
  }

  // Writes the hand-over with the model steps of g_qupSettings, starts the
  // real Kelto_qup in mode 40, waits for its model and ends it; the strips
  // of "$DEC_QUPE.@@@" as the display reads them (none when it never came).
  std::vector<std::vector<handover::ModelPointRecord>> BuildModelInCompanion() {
    std::vector<std::vector<handover::ModelPointRecord>> strips;
    CamServices services = ProgramServices();
    services.modelSteps = &g_qupSettings;
    EXPECT_TRUE(BuildHandover(services, 0));
    EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
    EXPECT_EQ(StartCompanionProgram(40, 0), 0);
    companion_ = g_companionProcessId;
    if (companion_ == 0) return strips;
    const fs::path model = home() / handover::kModelFileName;
    handover::DrawingHeader record;
    const bool built = e2e::WaitUntil([&] {
      return fs::exists(model) && platform::ReadRecord(home() / handover::kSystemRecordFileName, record).ok() &&
             record.startMode == 99;
    });
    EXPECT_TRUE(built) << "no model: " << FolderListing();
    EXPECT_TRUE(platform::EndDetached(companion_));
    platform::WaitForDetached(companion_, 10000);
    companion_ = 0;
    if (!built) return strips;
    handover::ModelStripReader reader(model);
    std::vector<handover::ModelPointRecord> buffer(handover::kModelStripBuffer);
    while (const int n = reader.Next(std::span<handover::ModelPointRecord, handover::kModelStripBuffer>(buffer)))
      strips.emplace_back(buffer.begin(), buffer.begin() + n);
    return strips;
  }

  // What the companion left, for the message of a failed wait.
  std::string FolderListing() const {
    std::string list;
    for (const auto& e : fs::recursive_directory_iterator(home()))
      list += e.path().lexically_relative(home()).string() + " ";
    return list;
  }

  std::string ProgramText() const {
    std::ifstream in(NcPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path NcPath() const { return home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC"; }

  int companion_ = 0;
  int saves_ = 0;
};

TEST_F(DornOutputProcessTest, FourHoleDrawingThroughOutputIsDrilledByTheCompanion) {
  std::vector<Point> holes;
  for (const e2e::DrilledHole& h : e2e::kFourHoles) holes.push_back({h.x, h.y});
  AddPointCurve(501, holes);
  HoleDefinition drilling;
  drilling.bottom = e2e::kFourHoles[0].bottom;
  AddHoleDefinition(drilling);
  OrderAllItems();

  CNcDataCreateDlg dialog(ProgramServices());
  ASSERT_TRUE(dialog.CreateModeless());
  platform::headless::DialogDriver driver(dialog);
  ASSERT_TRUE(driver.Click(nc_create::kOutput));
  EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
  EXPECT_EQ(saves_, 1);

  companion_ = g_companionProcessId;
  ASSERT_NE(companion_, 0) << "the companion was not started";
  EXPECT_FALSE(fs::exists(home() / "Kelto_qup"));
  ASSERT_TRUE(e2e::WaitUntil([&] { return fs::exists(NcPath()) && e2e::NcExeWord(home()) == 0; }))
      << "no NC program, or $NC_EXE.@@@ not back at 0: " << FolderListing();
  EXPECT_FALSE(platform::WaitForDetached(companion_, 0).ended) << "the companion stays open as a viewer";
  ASSERT_TRUE(platform::EndDetached(companion_));
  const platform::ProcessEnd end = platform::WaitForDetached(companion_, 10000);
  companion_ = 0;
  EXPECT_EQ(end.signal, SIGTERM) << "ended by its id, not by a fault (exit code " << end.exitCode << ")";

  // The companion took the start mode over and marked it done.
  handover::DrawingHeader record;
  ASSERT_TRUE(platform::ReadRecord(home() / handover::kSystemRecordFileName, record).ok());
  EXPECT_EQ(record.startMode, 99);

  // Where the tool goes: each hole drilled once, at the drawing's point, to
  // the definition's bottom, from its R level.
  const testsupport::MotionCheck check = testsupport::CheckNcMotion(
      NcPath(), home(), {.rLevel = drilling.rPoint, .startLevel = drilling.zOrigin, .lengthOffsets = {}});
  if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
  EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations) << ProgramText();
  const std::string nc = ProgramText();
  for (const char* block : {"T05M06", "G43Z50.H05", "M03", "G81", "M05", "M30"}) {
    EXPECT_NE(nc.find(block), std::string::npos) << block << "\n" << nc;
  }
  std::vector<testsupport::CanonMove> bottoms;
  for (const testsupport::CanonMove& m : check.moves) {
    if (m.kind != testsupport::CanonMove::Kind::kFeed) continue;
    if (!bottoms.empty() && bottoms.back().x == m.x && bottoms.back().y == m.y) {
      if (m.z < bottoms.back().z) bottoms.back() = m;
    } else {
      bottoms.push_back(m);
    }
  }
  ASSERT_EQ(bottoms.size(), e2e::kFourHoles.size()) << check.trace;
  for (std::size_t i = 0; i < bottoms.size(); ++i) {
    EXPECT_DOUBLE_EQ(bottoms[i].x, e2e::kFourHoles[i].x) << i;
    EXPECT_DOUBLE_EQ(bottoms[i].y, e2e::kFourHoles[i].y) << i;
    EXPECT_DOUBLE_EQ(bottoms[i].z, e2e::kFourHoles[i].bottom) << i;
  }
}

// The 3-D model's road: a rotation surface of the drawing (a cone, the line
// from (10, 0) to (20, 10) turned about (2, 3)) registered as the model's
// step with a box window given corner to corner the wrong way round; the
// hand-over and "$QUP.@@@" written by Kelto_Dorn's own writers, the real
// Kelto_qup started in mode 40. The model file's points lie on the cone,
// those outside the window marked so; the last NC run's reports are left.
TEST_F(DornOutputProcessTest, RotationSurfaceModelIsBuiltByTheCompanionCutAtItsWindow) {
  constexpr double cx = 2.0, cy = 3.0;
  AddLineCurve(605, {{10, 0}, {20, 10}});
  SurfaceDefinition roll = ResetSurfaceDefinition();
  roll.kind = static_cast<std::int32_t>(SurfaceKind::Roll);
  roll.key = 4000;
  roll.baseLine1 = 605;
  roll.x[0] = cx;
  roll.y[0] = cy;
  g_surfaceSlots[0] = roll;
  g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, roll.key, 0, roll.kind, {}};
  g_surfaceIndexTable.count = 1;
  DefaultQupSettings(0);
  g_qupSettings.rows[0] = {roll.key, 3, 1, 5, 0};
  g_qupSettings.windowKind = handover::kModelWindowBox;
  const double box[4] = {cx + 15.0, cy + 15.0, cx - 15.0, cy - 15.0};
  for (int i = 0; i < 4; ++i) g_qupSettings.SetValue(i, box[i]);
  ASSERT_TRUE(WriteQupSettings().ok());
  const std::string reports[] = {"$PROCESS.LST", "$CG_DATA.LST", "$CG_WINDW.@@@"};
  for (const std::string& name : reports) std::ofstream(home() / name, std::ios::binary) << "last run " << name;

  const auto model = BuildModelInCompanion();

  for (const std::string& name : reports) {
    std::ifstream in(home() / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "last run " + name) << name;
  }
  int strips = 0, inside = 0, outside = 0;
  for (const auto& strip : model) {
    ++strips;
    for (const handover::ModelPointRecord& r : strip) {
      // One step: no crossings between steps, every slot the point.
      const handover::ModelSlot& p = r.slot[3];
      const double rad = std::hypot(p.x - cx, p.y - cy);
      EXPECT_NEAR(p.z, rad - 10.0, 1e-4);
      const bool in = std::fabs(p.x - cx) <= 15.0 && std::fabs(p.y - cy) <= 15.0;
      EXPECT_EQ(r.state, in ? 0 : 1) << p.x << " " << p.y;
      (in ? inside : outside)++;
    }
  }
  EXPECT_EQ(strips, 37);
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);
}

// The surfaces the model samples besides rotation surfaces, each made as the
// surface dialogs make it, written by Kelto_Dorn's own writers and built by
// the real Kelto_qup in mode 40: a contour-driven XY surface, an XZ surface
// of two sections and a reform surface that turns an XZ surface about a
// point. Every point the model file holds lies on the surface, written out
// here as its own equation.
// Puts a surface into slot `slot` of the drawing with its index record.
void PutSurface(int slot, const SurfaceDefinition& s) {
  g_surfaceSlots[slot] = s;
  g_surfaceIndexTable.records[slot] = DefinitionIndexRecord{kIndexRecordSurface, s.key, slot, s.kind, {}};
  g_surfaceIndexTable.count = slot + 1;
}

// A surface of kind `kind` numbered `key`, its style `mode`, over the base
// curve `base` with the first section `section`.
SurfaceDefinition NewSurface(SurfaceKind kind, std::int32_t key, std::int32_t mode, std::int32_t base,
                             std::int32_t section) {
  SurfaceDefinition s = ResetSurfaceDefinition();
  s.kind = static_cast<std::int32_t>(kind);
  s.key = key;
  s.mode = mode;
  s.baseLine1 = base;
  s.curvesA[0] = section;
  return s;
}

TEST_F(DornOutputProcessTest, ContourSeveralSectionAndReformModelsLieOnTheirSurfaces) {
  struct Case {
    const char* name;
    std::function<std::int32_t()> define;  // the step's surface key
    std::function<double(double, double)> z;
    std::function<bool(double, double)> inPlan;
  };
  const Case cases[] = {
      {"XY: the base line X 0 .. 60 at Z -3, the section out 20 and down 10",
       [this] {
         AddLineCurve(611, {{0, 0}, {60, 0}}, 0, "BASE");
         AddLineCurve(612, {{0, 0}, {20, -10}}, 0, "SECTION");
         SurfaceDefinition xy = NewSurface(SurfaceKind::Xy, 4100, 1, 611, 612);
         xy.z1 = -3.0;
         PutSurface(0, xy);
         return xy.key;
       },
       [](double, double y) { return -3.0 - y / 2.0; },
       [](double x, double y) { return x > -1e-3 && x < 60.0 + 1e-3 && y > -1e-3 && y < 20.0 + 1e-3; }},
      {"XZ of two sections: level at Z 0 at X 20, at Z 8 at X 60",
       [this] {
         AddLineCurve(621, {{0, 0}, {100, 0}}, 0, "GUIDE");
         AddLineCurve(622, {{-10, 0}, {10, 0}}, 0, "LOW");
         AddLineCurve(623, {{-10, 8}, {10, 8}}, 0, "HIGH");
         SurfaceDefinition xz = NewSurface(SurfaceKind::Xz, 4200, 0x1000, 621, 622);
         xz.curvesA[1] = 623;
         xz.x[0] = 20.0;
         xz.x[1] = 60.0;
         PutSurface(0, xz);
         return xz.key;
       },
       [](double x, double) { return x <= 20.0   ? 0.0
                                     : x >= 60.0 ? 8.0
                                                 : 8.0 * (x - 20.0) / 40.0; },
       [](double x, double y) { return x > -1e-3 && x < 100.0 + 1e-3 && std::fabs(y) < 10.0 + 1e-3; }},
      {"REF: an XZ surface (Z = Y / 2 over X 0 .. 40, Y 0 .. 20) turned 90 degrees about (10, 5)",
       [this] {
         AddLineCurve(631, {{0, 0}, {40, 0}}, 0, "GUIDE");
         AddLineCurve(632, {{0, 0}, {20, 10}}, 0, "SECTION");
         PutSurface(0, NewSurface(SurfaceKind::Xz, 4300, 1, 631, 632));
         // A turn (style 2) by 90 degrees about (10, 5).
         SurfaceDefinition ref = NewSurface(SurfaceKind::Ref, 4310, 2, kNoCurveKey, kNoCurveKey);
         ref.curvesB[0] = 4300;
         ref.z2 = 90.0;
         ref.x[1] = 10.0;
         ref.y[1] = 5.0;
         PutSurface(1, ref);
         return ref.key;
       },
       // (X, Y) turned to (15 - Y, X - 5): the height Y / 2 is (15 - x) / 2.
       [](double x, double) { return (15.0 - x) / 2.0; },
       [](double x, double y) { return x > -5.0 - 1e-3 && x < 15.0 + 1e-3 && y > -5.0 - 1e-3 && y < 35.0 + 1e-3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    const std::int32_t key = c.define();
    DefaultQupSettings(0);
    g_qupSettings.rows[0] = {key, 2, 1, 6, 0};
    ASSERT_TRUE(WriteQupSettings().ok());
    int strips = 0, points = 0;
    for (const auto& strip : BuildModelInCompanion()) {
      ++strips;
      for (const handover::ModelPointRecord& r : strip) {
        const handover::ModelSlot& p = r.slot[3];
        EXPECT_EQ(r.state, 0);
        EXPECT_EQ(r.colour, 6);
        EXPECT_TRUE(c.inPlan(p.x, p.y)) << p.x << " " << p.y;
        EXPECT_NEAR(p.z, c.z(p.x, p.y), 1e-4) << p.x << " " << p.y;
        EXPECT_NEAR(std::sqrt(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz), 1.0, 1e-5);
        ++points;
      }
    }
    EXPECT_GE(strips, 6);           // rows every 20 percent at resolution 2
    EXPECT_GE(points, 6 * strips);  // at least a line in five steps across
  }
}

// The contour-driven surfaces of two base lines, on ribs, of sections placed
// along the base line or about a centre, and over a base line that takes
// its height from another surface; and sweeps over a guide that rises and
// along a plan curve. Each made as the surface dialogs make it, written by
// Kelto_Dorn's own writers and built by the real Kelto_qup in mode 40.
// Every point the model file holds lies on the surface, written out here
// as its own equation, with its normal square to it; every row of a surface
// has as many points (the display joins only such rows).
// How far outside its edges a point still lies in a surface's plan (mm): as
// the file's floats hold the edges; the slopes are taken strictly inside.
double planEdge = 1e-3;

TEST_F(DornOutputProcessTest, ContourDrivenAndGuideSweepModelsLieOnTheirSurfaces) {
  const double pi = std::acos(-1.0);
  // The fanned ribs meet at (30, -40): the first rises to (10, 20), the
  // second to (50, 20). The share of the turn from the first to the second
  // about that point, and how far beyond the base line Y 0 along the ray.
  auto fan = [pi](double x, double y, double& t, double& out) {
    const double a1 = std::atan2(60.0, -20.0), a2 = std::atan2(60.0, 20.0);
    const double a = std::atan2(y + 40.0, x - 30.0);
    t = (a - a1) / (a2 - a1);
    out = std::hypot(x - 30.0, y + 40.0) - 40.0 / std::sin(a);
    (void)pi;
  };
  // SCALE: the turn about (30, -20) from the ray through (0, 0) to the ray
  // through the base point, and the base point itself.
  const double halfTurn = (std::atan2(20.0, -30.0) - std::atan2(20.0, 0.0)) * 180.0 / pi;
  auto scaleBase = [](double x, double y) { return 30.0 + (x - 30.0) * 20.0 / (y + 20.0); };
  // The base line that takes its height from another surface, and that
  // surface: its unit direction.
  const double baseLength = std::hypot(60.0, 15.0), bux = 60.0 / baseLength, buy = 15.0 / baseLength;
  // GL: the plane line from (10, 10) at 30 degrees, a along it, b across.
  const double c30 = std::sqrt(0.75), s30 = 0.5;
  auto glFrame = [=](double x, double y, double& a, double& b) {
    a = (x - 10.0) * c30 + (y - 10.0) * s30;
    b = -(x - 10.0) * s30 + (y - 10.0) * c30;
  };
  // A guide rising 1 in 4 from (0, 1): its direction's sine and cosine.
  const double sinRise = 1.0 / std::sqrt(17.0), cosRise = 4.0 / std::sqrt(17.0);

  struct Case {
    const char* name;
    std::function<std::int32_t()> define;  // the step's surface key
    std::function<double(double, double)> z;
    std::function<bool(double, double)> inPlan;
  };
  const Case cases[] = {
      {"BL: ruled between the base line Y 0 (X 0 .. 60) at Z 0 and the line (0, 20)-(60, 40) at Z -10",
       [this] {
         AddLineCurve(611, {{0, 0}, {60, 0}}, 0, "BASE");
         AddLineCurve(612, {{0, 0}, {20, -10}}, 0, "SECTION");
         AddLineCurve(613, {{0, 20}, {60, 40}}, 0, "SECOND");
         SurfaceDefinition bl = NewSurface(SurfaceKind::Bl, 4100, 1, 611, 612);
         bl.baseLine2 = 613;
         bl.z1 = 0.0;
         bl.z2 = -10.0;
         bl.zSurface2 = kNoCurveKey;
         PutSurface(0, bl);
         return bl.key;
       },
       [](double x, double y) { return -10.0 * y / (20.0 + x / 3.0); },
       [=](double x, double y) {
         return x > -planEdge && x < 60.0 + planEdge && y > -planEdge && y < 20.0 + x / 3.0 + planEdge;
       }},
      {"XYRIB: parallel ribs X 10 (a flat section) and X 50 (falling 1 in 2) over the base line Y 0",
       [this] {
         AddLineCurve(611, {{0, 0}, {60, 0}}, 0, "BASE");
         AddLineCurve(612, {{0, 0}, {20, 0}}, 0, "FLAT");
         AddLineCurve(614, {{0, 0}, {20, -10}}, 0, "FALLING");
         AddLineCurve(615, {{10, -5}, {10, 60}}, 0, "RIB1");
         AddLineCurve(616, {{50, -5}, {50, 60}}, 0, "RIB2");
         SurfaceDefinition rib = NewSurface(SurfaceKind::XyRib, 4200, 5, 611, 612);
         rib.curvesA[1] = 614;
         rib.curvesB[0] = 615;
         rib.curvesB[1] = 616;
         PutSurface(0, rib);
         return rib.key;
       },
       [](double x, double y) { return -(x - 10.0) * y / 80.0; },
       [=](double x, double y) {
         return x > 10.0 - planEdge && x < 50.0 + planEdge && y > -planEdge && y < 20.0 + planEdge;
       }},
      {"XYRIB: ribs fanned from (30, -40), the flat section on the one to (10, 20), the falling on the one to (50, 20)",
       [this] {
         AddLineCurve(611, {{0, 0}, {60, 0}}, 0, "BASE");
         AddLineCurve(612, {{0, 0}, {20, 0}}, 0, "FLAT");
         AddLineCurve(614, {{0, 0}, {20, -10}}, 0, "FALLING");
         AddLineCurve(615, {{30, -40}, {10, 20}}, 0, "RIB1");
         AddLineCurve(616, {{30, -40}, {50, 20}}, 0, "RIB2");
         SurfaceDefinition rib = NewSurface(SurfaceKind::XyRib, 4300, 5, 611, 612);
         rib.curvesA[1] = 614;
         rib.curvesB[0] = 615;
         rib.curvesB[1] = 616;
         PutSurface(0, rib);
         return rib.key;
       },
       [=](double x, double y) {
         double t = 0.0, out = 0.0;
         fan(x, y, t, out);
         return -t * out / 2.0;
       },
       [=](double x, double y) {
         double t = 0.0, out = 0.0;
         fan(x, y, t, out);
         return t > -1e-4 && t < 1.0 + 1e-4 && out > -planEdge && out < 20.0 + planEdge;
       }},
      {"BLRIB: between the base lines of the BL surface, a straight section on the rib X 10 and a tent on X 50",
       [this] {
         AddLineCurve(611, {{0, 0}, {60, 0}}, 0, "BASE");
         AddLineCurve(613, {{0, 20}, {60, 40}}, 0, "SECOND");
         AddLineCurve(612, {{0, 0}, {10, 0}}, 0, "STRAIGHT");
         AddLineCurve(614, {{0, 0}, {5, 2}, {10, 0}}, 0, "TENT");
         AddLineCurve(615, {{10, -5}, {10, 60}}, 0, "RIB1");
         AddLineCurve(616, {{50, -5}, {50, 60}}, 0, "RIB2");
         SurfaceDefinition rib = NewSurface(SurfaceKind::BlRib, 4400, 5, 611, 612);
         rib.baseLine2 = 613;
         rib.z2 = -10.0;
         rib.zSurface2 = kNoCurveKey;
         rib.curvesA[1] = 614;
         rib.curvesB[0] = 615;
         rib.curvesB[1] = 616;
         PutSurface(0, rib);
         return rib.key;
       },
       [](double x, double y) {
         const double f = y / (20.0 + x / 3.0), t = (x - 10.0) / 40.0;
         return -10.0 * f + t * 2.0 * (1.0 - std::fabs(2.0 * f - 1.0));
       },
       [=](double x, double y) {
         return x > 10.0 - planEdge && x < 50.0 + planEdge && y > -planEdge && y < 20.0 + x / 3.0 + planEdge;
       }},
      {"SPACE: the flat section placed at (10, 0), the falling one at (50, 0)",
       [this] {
         AddLineCurve(611, {{0, 0}, {60, 0}}, 0, "BASE");
         AddLineCurve(612, {{0, 0}, {20, 0}}, 0, "FLAT");
         AddLineCurve(614, {{0, 0}, {20, -10}}, 0, "FALLING");
         SurfaceDefinition space = NewSurface(SurfaceKind::Space, 4500, 0x1004, 611, 612);
         space.option = 1;
         space.curvesA[1] = 614;
         space.x[0] = 10.0;
         space.x[1] = 50.0;
         PutSurface(0, space);
         return space.key;
       },
       [](double x, double y) { return -std::clamp(x - 10.0, 0.0, 40.0) * y / 80.0; },
       [=](double x, double y) {
         return x > -planEdge && x < 60.0 + planEdge && y > -planEdge && y < 20.0 + planEdge;
       }},
      {"SCALE: about (30, -20), the flat section at the turn 0, the falling one at the ray through (30, 0)",
       [this, halfTurn] {
         AddLineCurve(611, {{0, 0}, {60, 0}}, 0, "BASE");
         AddLineCurve(612, {{0, 0}, {20, 0}}, 0, "FLAT");
         AddLineCurve(614, {{0, 0}, {20, -10}}, 0, "FALLING");
         SurfaceDefinition scale = NewSurface(SurfaceKind::Scale, 4600, 3, 611, 612);
         scale.curvesA[1] = 614;
         scale.x[0] = 0.0;
         scale.x[1] = halfTurn;
         scale.x[30] = 30.0;
         scale.y[30] = -20.0;
         PutSurface(0, scale);
         return scale.key;
       },
       [=](double x, double y) {
         const double bx = scaleBase(x, y);
         const double degrees = (std::atan2(20.0, -30.0) - std::atan2(20.0, bx - 30.0)) * 180.0 / pi;
         return -std::min(degrees / halfTurn, 1.0) * std::hypot(x - bx, y) / 2.0;
       },
       [=](double x, double y) {
         const double bx = scaleBase(x, y);
         return y > -planEdge && bx > -planEdge && bx < 60.0 + planEdge && std::hypot(x - bx, y) < 20.0 + planEdge;
       }},
      {"XY over a base line at the height of another surface (Z = -(y + 10) / 4 under it)",
       [this] {
         AddLineCurve(611, {{0, 0}, {60, 15}}, 0, "BASE");
         AddLineCurve(612, {{0, 0}, {10, 0}}, 0, "FLAT");
         AddLineCurve(613, {{-10, -10}, {70, -10}}, 0, "UNDER");
         AddLineCurve(614, {{0, 0}, {40, -10}}, 0, "FALL");
         SurfaceDefinition under = NewSurface(SurfaceKind::Xy, 4710, 1, 613, 614);
         PutSurface(0, under);
         SurfaceDefinition xy = NewSurface(SurfaceKind::Xy, 4700, 1, 611, 612);
         xy.zSurface1 = under.key;
         PutSurface(1, xy);
         return xy.key;
       },
       [=](double x, double y) { return -((x * bux + y * buy) * buy + 10.0) / 4.0; },
       [=](double x, double y) {
         const double along = x * bux + y * buy, out = -x * buy + y * bux;
         return along > -planEdge && along < baseLength + planEdge && out > -planEdge && out < 10.0 + planEdge;
       }},
      {"XZ upright on a guide rising 1 in 4 from (0, 1) to (40, 11), a level section at 2",
       [this] {
         AddLineCurve(621, {{0, 1}, {40, 11}}, 0, "GUIDE");
         AddLineCurve(622, {{-10, 2}, {10, 2}}, 0, "LEVEL");
         SurfaceDefinition xz = NewSurface(SurfaceKind::Xz, 4800, 2, 621, 622);
         PutSurface(0, xz);
         return xz.key;
       },
       [](double x, double) { return 3.0 + x / 4.0; },
       [=](double x, double y) { return x > -planEdge && x < 40.0 + planEdge && std::fabs(y) < 10.0 + planEdge; }},
      {"XZ square to that guide: the level section 2 off it",
       [this] {
         AddLineCurve(621, {{0, 1}, {40, 11}}, 0, "GUIDE");
         AddLineCurve(622, {{-10, 2}, {10, 2}}, 0, "LEVEL");
         SurfaceDefinition xz = NewSurface(SurfaceKind::Xz, 4900, 1, 621, 622);
         PutSurface(0, xz);
         return xz.key;
       },
       [=](double x, double) { return 1.0 + x / 4.0 + 2.0 / cosRise; },
       [=](double x, double y) {
         return x > -2.0 * sinRise - planEdge && x < 40.0 - 2.0 * sinRise + planEdge && std::fabs(y) < 10.0 + planEdge;
       }},
      {"GL: sections developed along the plane line from (10, 10) at 30 degrees, a saddle Z = a b / 120",
       [=, this] {
         AddLineCurve(631, {{0, 0}, {60, 0}}, 0, "GUIDE");
         AddLineCurve(632, {{10, 10}, {10 + 80 * c30, 10 + 80 * s30}}, 0, "PLANE");
         AddLineCurve(633, {{-20, 0}, {20, 0}}, 0, "FLAT");
         AddLineCurve(634, {{-20, -10}, {20, 10}}, 0, "RISING");
         SurfaceDefinition gl = NewSurface(SurfaceKind::Gl, 5000, 0x1002, 631, 633);
         gl.baseLine2 = 632;
         gl.curvesA[1] = 634;
         gl.x[0] = 10.0, gl.y[0] = 10.0;
         gl.x[1] = 10.0 + 60.0 * c30, gl.y[1] = 10.0 + 60.0 * s30;
         PutSurface(0, gl);
         return gl.key;
       },
       [=](double x, double y) {
         double a = 0.0, b = 0.0;
         glFrame(x, y, a, b);
         return a * b / 120.0;
       },
       [=](double x, double y) {
         double a = 0.0, b = 0.0;
         glFrame(x, y, a, b);
         return a > -planEdge && a < 60.0 + planEdge && std::fabs(b) < 20.0 + planEdge;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    const std::int32_t key = c.define();
    DefaultQupSettings(0);
    g_qupSettings.rows[0] = {key, 2, 1, 6, 0};
    ASSERT_TRUE(WriteQupSettings().ok());
    const auto model = BuildModelInCompanion();
    ASSERT_GE(model.size(), 6u);  // rows every 20 percent (or more where the pitch is capped)
    int points = 0;
    for (const auto& strip : model) {
      EXPECT_EQ(strip.size(), model.front().size());
      for (const handover::ModelPointRecord& r : strip) {
        const handover::ModelSlot& p = r.slot[3];
        EXPECT_EQ(r.state, 0);
        EXPECT_EQ(r.colour, 6);
        EXPECT_TRUE(c.inPlan(p.x, p.y)) << p.x << " " << p.y;
        EXPECT_NEAR(p.z, c.z(p.x, p.y), 1e-4) << p.x << " " << p.y;
        EXPECT_NEAR(std::sqrt(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz), 1.0, 1e-5);
        // Square to the surface: along the equation's upward normal, taken
        // from its slopes just inside the plan.
        constexpr double h = 1e-4;
        const double x = p.x, y = p.y;
        auto slope = [&](double dx, double dy) {
          planEdge = -1e-7;
          const bool ahead = c.inPlan(x + dx, y + dy), behind = c.inPlan(x - dx, y - dy);
          planEdge = 1e-3;
          if (ahead && behind) return (c.z(x + dx, y + dy) - c.z(x - dx, y - dy)) / (2.0 * h);
          if (ahead) return (c.z(x + dx, y + dy) - c.z(x, y)) / h;
          return (c.z(x, y) - c.z(x - dx, y - dy)) / h;
        };
        const double zx = slope(h, 0.0), zy = slope(0.0, h), n = std::sqrt(zx * zx + zy * zy + 1.0);
        EXPECT_NEAR(p.nx, -zx / n, 1e-3) << x << " " << y;
        EXPECT_NEAR(p.ny, -zy / n, 1e-3) << x << " " << y;
        EXPECT_NEAR(p.nz, 1.0 / n, 1e-3) << x << " " << y;
        ++points;
      }
    }
    // At resolution 2 the base line is cut every 8: at least 5 points a row
    // (the fanned ribs cross it 26.7 apart).
    EXPECT_GE(points, 5 * static_cast<int>(model.size()));
  }
}

// Twenty surfaces of two base lines side by side, a model step each, written
// by Kelto_Dorn's own writers and built by the real Kelto_qup in mode 40.
// The element stepper frames both base lines of a surface when it steps it
// (a call entry each), and nothing gave the entries back in a model build:
// the eighteenth surface's second base line was the 36th entry, the build
// stopped with error 38 and the last three surfaces were never built. Each
// surface i lies over X 70 i .. 70 i + 60, ruled between the base line Y 0
// at Z 0 and the line (70 i, 20)-(70 i + 60, 40) at Z -10 - i.
TEST_F(DornOutputProcessTest, ModelOfTwentySurfacesOfTwoBaseLinesBuildsEveryOne) {
  constexpr int kSurfaces = 20;
  DefaultQupSettings(0);
  for (int i = 0; i < kSurfaces; ++i) {
    const double x0 = 70.0 * i;
    const std::int32_t curve = 1000 + 10 * i;
    AddLineCurve(curve, {{x0, 0}, {x0 + 60, 0}}, 0, "BASE");
    AddLineCurve(curve + 1, {{0, 0}, {20, -10}}, 0, "SECTION");
    AddLineCurve(curve + 2, {{x0, 20}, {x0 + 60, 40}}, 0, "SECOND");
    SurfaceDefinition bl = NewSurface(SurfaceKind::Bl, 5000 + 10 * i, 1, curve, curve + 1);
    bl.baseLine2 = curve + 2;
    bl.z1 = 0.0;
    bl.z2 = -10.0 - i;
    bl.zSurface2 = kNoCurveKey;
    PutSurface(i, bl);
    g_qupSettings.rows[i] = {bl.key, 2, 1, 1 + i, 0};
  }
  ASSERT_TRUE(WriteQupSettings().ok());
  std::vector<int> points(kSurfaces, 0);
  for (const auto& strip : BuildModelInCompanion()) {
    for (const handover::ModelPointRecord& r : strip) {
      const int i = r.colour - 1;
      ASSERT_TRUE(i >= 0 && i < kSurfaces) << r.colour;
      const handover::ModelSlot& p = r.slot[3];
      const double x = p.x - 70.0 * i;
      EXPECT_EQ(r.state, 0);
      EXPECT_TRUE(x > -planEdge && x < 60.0 + planEdge && p.y > -planEdge && p.y < 20.0 + x / 3.0 + planEdge)
          << p.x << " " << p.y;
      EXPECT_NEAR(p.z, -(10.0 + i) * p.y / (20.0 + x / 3.0), 1e-4) << p.x << " " << p.y;
      ++points[static_cast<std::size_t>(i)];
    }
  }
  // Rows every 20 percent at resolution 2, the base line cut every 8.
  for (int i = 0; i < kSurfaces; ++i) EXPECT_GE(points[static_cast<std::size_t>(i)], 6 * 8) << "surface " << i;
}

// A fillet of the drawing as the model's step: the floor (Z 0) and the
// 45 degree slope Z = Y as XZ surfaces over a long guide, the FLT surface
// between them along the guide Y 0 from X 0 to 100, written by Kelto_Dorn's
// own writers and built by the real Kelto_qup in mode 40. With R points 5
// at X 0 and 10 at X 100, every point lies on the circle of the drawn
// radius at its X that touches both planes from above, between the two
// contacts, its normal towards that circle's centre, the rows running the
// guide's length. A pencil fillet (no R points) is one strip along the
// line where the planes meet, its normal half way between theirs.
TEST_F(DornOutputProcessTest, FilletModelsLieOnTheDrawnRadiusOrWhereThePlanesMeet) {
  constexpr std::int32_t kFloorKey = 901, kSlopeKey = 902, kFilletKey = 903;
  const double root2 = std::sqrt(2.0);
  for (const bool pencil : {false, true}) {
    SCOPED_TRACE(pencil ? "pencil" : "R points 5 to 10");
    if (pencil) {
      TearDown();
      SetUp();
    }
    AddLineCurve(601, {{-10, 0}, {110, 0}}, 0, "GUIDE");
    AddLineCurve(602, {{-40, 0}, {40, 0}}, 0, "FLOOR");
    AddLineCurve(603, {{-40, -40}, {40, 40}}, 0, "SLOPE");
    AddLineCurve(604, {{0, 0}, {100, 0}}, 0, "FGUIDE");
    PutSurface(0, NewSurface(SurfaceKind::Xz, kFloorKey, 2, 601, 602));
    PutSurface(1, NewSurface(SurfaceKind::Xz, kSlopeKey, 2, 601, 603));
    SurfaceDefinition fillet = NewSurface(SurfaceKind::Fillet, kFilletKey, 2, 604, kNoCurveKey);
    fillet.zSurface1 = kFloorKey;
    fillet.zSurface2 = kSlopeKey;
    if (pencil) {
      fillet.option |= 0x1000;
    } else {
      const double rPoints[2][2] = {{0.0, 5.0}, {100.0, 10.0}};
      for (int i = 0; i < 2; ++i) {
        fillet.x[i] = rPoints[i][0];
        fillet.x[16 + i] = rPoints[i][1];
        fillet.y[16 + i] = rPoints[i][0];  // the length along the guide
      }
    }
    PutSurface(2, fillet);
    DefaultQupSettings(0);
    g_qupSettings.rows[0] = {kFilletKey, 4, 1, 7, 0};
    ASSERT_TRUE(WriteQupSettings().ok());
    const auto model = BuildModelInCompanion();

    if (pencil) {
      ASSERT_EQ(model.size(), 1u);
      ASSERT_EQ(model[0].size(), 35u);  // every 3 (the chord value) and the end
      // Half way between the floor's normal (0, 0, 1) and the slope's.
      const double ny = -1.0 / root2, nz = 1.0 + 1.0 / root2, n = std::hypot(ny, nz);
      for (std::size_t i = 0; i < model[0].size(); ++i) {
        const handover::ModelSlot& p = model[0][i].slot[3];
        EXPECT_NEAR(p.x, i + 1 == model[0].size() ? 100.0 : 3.0 * static_cast<double>(i), 1e-3);
        EXPECT_NEAR(p.y, 0.0, 1e-3);
        EXPECT_NEAR(p.z, 0.0, 1e-3);
        EXPECT_NEAR(p.ny, ny / n, 1e-5);
        EXPECT_NEAR(p.nz, nz / n, 1e-5);
      }
      continue;
    }
    int rows = 0;
    double lastX = -1.0;
    for (const auto& strip : model) {
      ++rows;
      ASSERT_EQ(strip.size(), 11u);
      const double x = strip.front().slot[0].x;
      EXPECT_GT(x, lastX);
      lastX = x;
      const double r = 5.0 + 5.0 * x / 100.0;
      // The circle of radius r touching the floor and the slope from above.
      const double cy = r * (1.0 - root2), cz = r;
      for (const handover::ModelPointRecord& q : strip) {
        const handover::ModelSlot& p = q.slot[3];
        EXPECT_EQ(q.state, 0);
        EXPECT_EQ(q.colour, 7);
        EXPECT_NEAR(p.x, x, 1e-3);
        EXPECT_NEAR(std::hypot(p.y - cy, p.z - cz), r, 0.003) << x << " " << p.y << " " << p.z;
        // Between the two contacts (the floor's at y = cy, the slope's at
        // cy + r / sqrt 2), never below either plane.
        EXPECT_GE(p.z, -1e-3);
        EXPECT_GE(p.z - p.y, -2e-3);
        EXPECT_GE(p.y, cy - 1e-3) << "past the floor's contact";
        EXPECT_LE(p.y, cy + r / root2 + 1e-3) << "past the slope's contact";
        // The normal: unit, pointing at the centre.
        const double toY = cy - p.y, toZ = cz - p.z, to = std::hypot(toY, toZ);
        EXPECT_NEAR(std::sqrt(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz), 1.0, 1e-5);
        EXPECT_NEAR(p.nx, 0.0, 1e-3);
        EXPECT_NEAR(p.ny, toY / to, 2e-3);
        EXPECT_NEAR(p.nz, toZ / to, 2e-3);
      }
      // The first point on the floor, the last on the slope.
      EXPECT_NEAR(strip.front().slot[3].z, 0.0, 1e-3);
      EXPECT_NEAR(strip.back().slot[3].z, strip.back().slot[3].y, 2e-3);
    }
    // Rows the chord value (3 at resolution 4) apart, the last at the end.
    EXPECT_EQ(rows, 35);
    EXPECT_NEAR(lastX, 100.0, 1e-3);
  }
}

}  // namespace
}  // namespace dorn::test
