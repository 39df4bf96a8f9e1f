// A model definition over an XZ surface, made as the dialogs make it, from
// the CAM data builder to the companion's NC program: the surface command
// carries the step's section pitch and the model's 0x6400 its base pitch,
// and every point the tool cuts at lies on the drawn roof.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <vector>

#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"
#include "tests/kelto_qup/support/rs274.h"
#include "tests/kelto_qup/support/surface_check.h"

namespace dorn::test {
namespace {

constexpr std::int32_t kSurfaceKey = 901;
constexpr double kOnSurface = 0.001;

// The roof over the guide X 0 .. 60: its section in (Y, Z) rises from
// (-30, 0) to the ridge (0, 20) and falls to (30, 0).
double RoofZ(double y) { return 20.0 - std::fabs(y) * 20.0 / 30.0; }

class ModelSurfaceTest : public CompanionAgreementTest {
 protected:
  // The XZ surface of the roof and a model step over it (base traverse,
  // one way), stored and ordered.
  void AddRoofModel(double sectionPitch, double basePitch) {
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "GUIDE");
    AddLineCurve(602, {{-30, 0}, {0, 20}, {30, 0}}, 0, "ROOF");
    SurfaceDefinition& s = g_surfaceSlots[0];
    s = ResetSurfaceDefinition();
    s.key = kSurfaceKey;
    s.kind = static_cast<std::int32_t>(SurfaceKind::Xz);
    s.mode = 2;
    s.baseLine1 = 601;
    s.curvesA[0] = 602;
    g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kSurfaceKey, 0, s.kind, "XZ"};
    g_surfaceIndexTable.count = 1;
    MachiningDefinition d = MakePlaneContour(601);
    d.kind = 0xF300;
    d.curves[0].key = kSurfaceKey;
    StepCondition& c = d.steps[0];
    c.stepMode = 4;
    c.areaCutValue = sectionPitch;
    c.chamferTipDiameter = basePitch;
    // The approach comes down 30 onto the first point (beside the roof).
    c.toolDownAmount = 30.0;
    PointTool(d);
    StoreDefinition(d, "モデル加工");
    OrderAllItems();
  }

  // A model step (base traverse, one way, pitches 2 and 3) over the
  // surface in slot 0, stored and ordered; the approach comes down 30. The
  // tool a point unless a ball's radius is given.
  void AddModelStep(float ballRadius = 0.0f) {
    MachiningDefinition d = MakePlaneContour(601);
    d.kind = 0xF300;
    d.curves[0].key = kSurfaceKey;
    StepCondition& c = d.steps[0];
    c.stepMode = 4;
    c.areaCutValue = 2.0;
    c.chamferTipDiameter = 3.0;
    c.toolDownAmount = 30.0;
    PointTool(d);
    if (ballRadius > 0.0f) {
      d.stepTools[0].diameter = 2.0f * ballRadius;
      d.stepTools[0].cornerRadius = ballRadius;
    }
    StoreDefinition(d, "モデル加工");
    OrderAllItems();
  }
  // A ball of a ten-thousandth: the tool's tip is where it touches the surface,
  // so that the program's points are the surface's points these tests
  // follow. (Where a tool of size stands on each surface, the surface corpus
  // judges.)
  static void PointTool(MachiningDefinition& d) {
    d.stepTools[0].diameter = 0.0002f;
    d.stepTools[0].cornerRadius = 0.0001f;
  }
  SurfaceDefinition& NewSurface(SurfaceKind kind) {
    SurfaceDefinition& s = g_surfaceSlots[0];
    s = ResetSurfaceDefinition();
    s.key = kSurfaceKey;
    s.kind = static_cast<std::int32_t>(kind);
    s.mode = 1;
    g_surfaceIndexTable.records[0] = DefinitionIndexRecord{kIndexRecordSurface, kSurfaceKey, 0, s.kind, "S"};
    g_surfaceIndexTable.count = 1;
    return s;
  }
  // A second XY surface under `key` in the next slot: base line `baseLine`,
  // one section `section`, at Z 0 (another surface's height source, or a
  // surface the drawing holds beside the one cut).
  SurfaceDefinition& SecondXySurface(std::int32_t key, int baseLine, int section) {
    SurfaceDefinition& u = g_surfaceSlots[1];
    u = ResetSurfaceDefinition();
    u.key = key;
    u.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
    u.mode = 1;
    u.baseLine1 = baseLine;
    u.curvesA[0] = section;
    u.z1 = 0.0;
    g_surfaceIndexTable.records[1] = DefinitionIndexRecord{kIndexRecordSurface, u.key, 1, u.kind, "U"};
    g_surfaceIndexTable.count = 2;
    return u;
  }
  // The plane contour `curve` cut over the surface, its zone the line
  // Y 20 at X 0, stored and ordered alone.
  void OrderContourOverSurface(int curve) {
    MachiningDefinition d = MakePlaneContour(curve);
    d.steps[0].surfaceKey = kSurfaceKey;
    d.steps[0].zone1X = d.steps[0].zone2X = 0.0;
    d.steps[0].zone1Y = d.steps[0].zone2Y = 20.0;
    StoreDefinition(d, "輪郭加工");
    OrderAllItems();
  }
  // A surface of `kind` over the base line X 0 .. 60 (Z 0) with two
  // sections of 20: a flat one and one falling 1 in 2.
  SurfaceDefinition& BaseAndTwoSections(SurfaceKind kind) {
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "BASE");
    AddLineCurve(602, {{0, 0}, {20, 0}}, 0, "FLAT");
    AddLineCurve(604, {{0, 0}, {20, -10}}, 0, "FALLING");
    SurfaceDefinition& s = NewSurface(kind);
    s.baseLine1 = 601;
    s.curvesA[0] = 602;
    s.curvesA[1] = 604;
    return s;
  }
  // The program of the stored model, read by rs274 under the motion check:
  // its feed moves (none when rs274 is not installed).
  std::vector<testsupport::CanonMove> FeedMoves(double partTop, bool& ran) {
    EXPECT_TRUE(Build().written);
    auto run = LoadInCompanion();
    run->InitNcJob();
    EXPECT_EQ(run->StartNcCreation(), 0);
    EXPECT_TRUE(host.errorBoxes.empty()) << (host.errorBoxes.empty() ? "" : host.errorBoxes.front());
    testsupport::MotionLimits limits;
    limits.partTop = partTop;
    const testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), limits);
    ran = check.ran;
    EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations) << NcText();
    std::vector<testsupport::CanonMove> feeds;
    for (const testsupport::CanonMove& m : check.moves)
      if (m.kind == testsupport::CanonMove::Kind::kFeed) feeds.push_back(m);
    return feeds;
  }
};

TEST_F(ModelSurfaceTest, XyAndTwoBaseLineSurfacesAreCutOnTheirSurfaces) {
  // An XY surface: the base line X 0 .. 60 at Z -3, the section a line
  // from (0, 0) out 20 and down 10: the plane Z = -3 - Y / 2 over Y 0 .. 20.
  // A BL surface: that base line at Z 0 and a second from (0, 20) to
  // (60, 40) at Z -10, the straight section: Z = -10 Y / (20 + X / 3).
  struct Case {
    SurfaceKind kind;
    double (*z)(double x, double y);
    double top;
  };
  const Case cases[] = {
      {SurfaceKind::Xy, [](double, double y) { return -3.0 - y / 2.0; }, -3.0},
      {SurfaceKind::Bl, [](double x, double y) { return -10.0 * y / (20.0 + x / 3.0); }, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "BASE");
    AddLineCurve(602, {{0, 0}, {20, -10}}, 0, "SECTION");
    AddLineCurve(603, {{0, 20}, {60, 40}}, 0, "SECOND");
    SurfaceDefinition& s = NewSurface(c.kind);
    s.baseLine1 = 601;
    s.curvesA[0] = 602;
    if (c.kind == SurfaceKind::Xy) {
      s.z1 = -3.0;
    } else {
      s.baseLine2 = 603;
      s.z1 = 0.0;
      s.z2 = -10.0;
      s.zSurface2 = 0xFFFF;
    }
    AddModelStep();
    bool ran = false;
    const std::vector<testsupport::CanonMove> feeds = FeedMoves(c.top, ran);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    int onSurface = 0;
    for (const testsupport::CanonMove& m : feeds) {
      const double yMax = c.kind == SurfaceKind::Xy ? 20.0 : 20.0 + m.x / 3.0;
      if (m.x < -kOnSurface || m.x > 60.0 + kOnSurface || m.y < -kOnSurface || m.y > yMax + kOnSurface) continue;
      EXPECT_GE(m.z, c.z(m.x, m.y) - kOnSurface) << "line " << m.line << " ends below the surface\n" << NcText();
      if (std::fabs(m.z - c.z(m.x, m.y)) <= kOnSurface && std::fabs(m.fromZ - c.z(m.fromX, m.fromY)) <= kOnSurface)
        ++onSurface;
    }
    EXPECT_GT(onSurface, 100) << NcText();
  }
}

TEST_F(ModelSurfaceTest, RadialXyAndSeveralSectionGlSurfacesAreCutOnTheirSurfaces) {
  // An XY surface of style 3: the section (out 20, down 10) carried out
  // from the base line X 0 .. 60 at Z -3 along the rays from (30, -20): at
  // a point P beyond the base line, D = |P - C| y / (y + 20) out along its
  // ray, Z = -3 - D / 2.
  {
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "BASE");
    AddLineCurve(602, {{0, 0}, {20, -10}}, 0, "SECTION");
    SurfaceDefinition& s = NewSurface(SurfaceKind::Xy);
    s.mode = 3;
    s.baseLine1 = 601;
    s.curvesA[0] = 602;
    s.z1 = -3.0;
    s.x[1] = 30.0;
    s.y[1] = -20.0;
    AddModelStep();
    bool ran = false;
    const std::vector<testsupport::CanonMove> feeds = FeedMoves(-3.0, ran);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    auto out = [](double x, double y) { return std::hypot(x - 30.0, y + 20.0) * y / (y + 20.0); };
    auto z = [&](double x, double y) { return -3.0 - out(x, y) / 2.0; };
    // Over the fan of rays through the base line, out to the section's end.
    auto over = [&](double x, double y) {
      if (y < -kOnSurface || out(x, y) > 20.0 + kOnSurface) return false;
      const double atBase = 30.0 + (x - 30.0) * 20.0 / (y + 20.0);
      return atBase >= -kOnSurface && atBase <= 60.0 + kOnSurface;
    };
    int onSurface = 0;
    for (const testsupport::CanonMove& m : feeds) {
      if (!over(m.x, m.y)) continue;
      EXPECT_GE(m.z, z(m.x, m.y) - kOnSurface) << "line " << m.line << " ends below the surface\n" << NcText();
      if (std::fabs(m.z - z(m.x, m.y)) <= kOnSurface && std::fabs(m.fromZ - z(m.fromX, m.fromY)) <= kOnSurface)
        ++onSurface;
    }
    EXPECT_GT(onSurface, 100) << NcText();
  }
  // A GL surface of two sections: the guide developed (0 .. 60) along the
  // plane line from (10, 10) at 30 degrees, the flat section (-20 .. 20,
  // Z 0) placed at its start and the rising one (Z -10 .. 10) 60 along it:
  // a saddle Z = a b / 120 over the plane line (a along it, b across).
  TearDown();
  SetUp();
  const double c = std::sqrt(0.75), sn = 0.5;
  AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "GUIDE");
  AddLineCurve(602, {{10, 10}, {10 + 80 * c, 10 + 80 * sn}}, 0, "PLANE");
  AddLineCurve(603, {{-20, 0}, {20, 0}}, 0, "FLAT");
  AddLineCurve(604, {{-20, -10}, {20, 10}}, 0, "RISING");
  SurfaceDefinition& s = NewSurface(SurfaceKind::Gl);
  s.mode = 0x1002;
  s.baseLine1 = 601;
  s.baseLine2 = 602;
  s.curvesA[0] = 603;
  s.curvesA[1] = 604;
  s.x[0] = 10.0, s.y[0] = 10.0;
  s.x[1] = 10.0 + 60.0 * c, s.y[1] = 10.0 + 60.0 * sn;
  AddModelStep();
  bool ran = false;
  const std::vector<testsupport::CanonMove> feeds = FeedMoves(20.0, ran);
  if (!ran) GTEST_SKIP() << "rs274 is not installed";
  auto frame = [&](double x, double y, double& a, double& b) {
    a = (x - 10.0) * c + (y - 10.0) * sn;
    b = -(x - 10.0) * sn + (y - 10.0) * c;
  };
  auto z = [&](double x, double y) {
    double a = 0.0, b = 0.0;
    frame(x, y, a, b);
    return a * b / 120.0;
  };
  int onSurface = 0;
  std::set<long> heights;
  for (const testsupport::CanonMove& m : feeds) {
    double a = 0.0, b = 0.0;
    frame(m.x, m.y, a, b);
    if (a < -kOnSurface || a > 60.0 + kOnSurface || std::fabs(b) > 20.0 + kOnSurface) continue;
    EXPECT_GE(m.z, z(m.x, m.y) - kOnSurface) << "line " << m.line << " ends below the surface\n" << NcText();
    if (std::fabs(m.z - z(m.x, m.y)) <= kOnSurface && std::fabs(m.fromZ - z(m.fromX, m.fromY)) <= kOnSurface) {
      ++onSurface;
      heights.insert(std::lround(m.z * 10.0));
    }
  }
  EXPECT_GT(onSurface, 100) << NcText();
  // The second section is reached: the saddle's far corners are cut.
  EXPECT_GT(heights.size(), 50u);
}

TEST_F(ModelSurfaceTest, RibSurfacesAreCutOnTheirSurfaces) {
  // Ribs X 10 and X 50 across the base line X 0 .. 60 (Z 0). XYRIB: a flat
  // section on the first rib, one falling 1 in 2 on the second: Z =
  // -(x - 10) y / 80 for Y 0 .. 20. BLRIB: the second base line from
  // (0, 20) to (60, 40) at Z -10, a straight section on the first rib and
  // a tent rising 2 in its middle on the second: at the share f of the way
  // across, Z = -10 f + t tent(f), t = (x - 10) / 40.
  struct Case {
    SurfaceKind kind;
    double (*z)(double x, double y);
    double (*yMax)(double x);
  };
  const Case cases[] = {
      {SurfaceKind::XyRib, [](double x, double y) { return -(x - 10.0) * y / 80.0; }, [](double) { return 20.0; }},
      {SurfaceKind::BlRib,
       [](double x, double y) {
         const double f = y / (20.0 + x / 3.0), t = (x - 10.0) / 40.0;
         return -10.0 * f + t * 2.0 * (1.0 - std::fabs(2.0 * f - 1.0));
       },
       [](double x) { return 20.0 + x / 3.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "BASE");
    AddLineCurve(603, {{0, 20}, {60, 40}}, 0, "SECOND");
    AddLineCurve(605, {{10, -5}, {10, 60}}, 0, "RIB1");
    AddLineCurve(606, {{50, -5}, {50, 60}}, 0, "RIB2");
    SurfaceDefinition& s = NewSurface(c.kind);
    s.mode = 5;
    s.baseLine1 = 601;
    s.curvesB[0] = 605;
    s.curvesB[1] = 606;
    if (c.kind == SurfaceKind::XyRib) {
      AddLineCurve(602, {{0, 0}, {20, 0}}, 0, "FLAT");
      AddLineCurve(604, {{0, 0}, {20, -10}}, 0, "FALLING");
      s.curvesA[0] = 602;
      s.curvesA[1] = 604;
    } else {
      AddLineCurve(602, {{0, 0}, {10, 0}}, 0, "STRAIGHT");
      AddLineCurve(604, {{0, 0}, {5, 2}, {10, 0}}, 0, "TENT");
      s.curvesA[0] = 602;
      s.curvesA[1] = 604;
      s.baseLine2 = 603;
      s.z2 = -10.0;
      s.zSurface2 = 0xFFFF;
    }
    AddModelStep();
    bool ran = false;
    const std::vector<testsupport::CanonMove> feeds = FeedMoves(0.0, ran);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    int onSurface = 0;
    for (const testsupport::CanonMove& m : feeds) {
      if (m.x < 10.0 - kOnSurface || m.x > 50.0 + kOnSurface || m.y < -kOnSurface || m.y > c.yMax(m.x) + kOnSurface)
        continue;
      EXPECT_GE(m.z, c.z(m.x, m.y) - kOnSurface) << "line " << m.line << " ends below the surface\n" << NcText();
      if (std::fabs(m.z - c.z(m.x, m.y)) <= kOnSurface && std::fabs(m.fromZ - c.z(m.fromX, m.fromY)) <= kOnSurface)
        ++onSurface;
    }
    // Lines 2 apart across the section, stations 3 apart between the ribs.
    EXPECT_GT(onSurface, 60) << NcText();
  }
}

TEST_F(ModelSurfaceTest, SpaceAndScaleSurfacesBlendTheirSectionsOnTheirSurfaces) {
  // Over the base line X 0 .. 60 (Z 0), a flat section of 20 and one
  // falling 1 in 2. SPACE: the flat one placed at (10, 0), the falling one
  // at (50, 0), both square to the base line: Z = -(x - 10) y / 80 between
  // them. SCALE about the centre (30, -20): the flat one at the turn 0 (the
  // ray through (0, 0)), the falling one at the turn to the ray through
  // (30, 0) (56.31 degrees), each carried out along the ray through the base
  // point: Z = -(share of that turn) (distance out) / 2, the falling section
  // alone beyond it.
  const double pi = std::acos(-1.0);
  const double halfTurn = (std::atan2(20.0, -30.0) - std::atan2(20.0, 0.0)) * 180.0 / pi;
  // The SPACE dialog's RIB-S choice writes the other kind of section list;
  // its sections stand and blend as RIB's do.
  struct Case {
    SurfaceKind kind;
    double (*z)(double x, double y, double turn);
    bool (*over)(double x, double y);
    std::int32_t option = 1;
  };
  auto spaceZ = [](double x, double y, double) { return -std::clamp(x - 10.0, 0.0, 40.0) * y / 80.0; };
  auto spaceOver = [](double x, double y) { return x >= 0.0 && x <= 60.0 && y >= 0.0 && y <= 20.0; };
  const Case cases[] = {
      {SurfaceKind::Space, spaceZ, spaceOver, 1},
      {SurfaceKind::Space, spaceZ, spaceOver, 2},
      {SurfaceKind::Scale,
       [](double x, double y, double turn) {
         const double bx = 30.0 + (x - 30.0) * 20.0 / (y + 20.0);
         const double degrees = (std::atan2(20.0, -30.0) - std::atan2(20.0, bx - 30.0)) * 180.0 / std::acos(-1.0);
         return -std::min(degrees / turn, 1.0) * std::hypot(x - bx, y) / 2.0;
       },
       [](double x, double y) {
         if (y < 0.0) return false;
         const double bx = 30.0 + (x - 30.0) * 20.0 / (y + 20.0);
         return bx >= 0.0 && bx <= 60.0 && std::hypot(x - bx, y) <= 20.0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) + c.option);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    SurfaceDefinition& s = BaseAndTwoSections(c.kind);
    if (c.kind == SurfaceKind::Space) {
      s.mode = 0x1004;
      s.option = c.option;
      s.x[0] = 10.0, s.y[0] = 0.0;
      s.x[1] = 50.0, s.y[1] = 0.0;
    } else {
      s.mode = 3;
      s.x[0] = 0.0;
      s.x[1] = halfTurn;
      s.x[30] = 30.0, s.y[30] = -20.0;
    }
    AddModelStep();
    bool ran = false;
    const std::vector<testsupport::CanonMove> feeds = FeedMoves(0.0, ran);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    int onSurface = 0;
    std::set<long> heights;
    for (const testsupport::CanonMove& m : feeds) {
      if (!c.over(m.x, m.y)) continue;
      const double z = c.z(m.x, m.y, halfTurn);
      EXPECT_GE(m.z, z - kOnSurface) << "line " << m.line << " ends below the surface\n" << NcText();
      if (!c.over(m.fromX, m.fromY) || std::fabs(m.z - z) > kOnSurface ||
          std::fabs(m.fromZ - c.z(m.fromX, m.fromY, halfTurn)) > kOnSurface)
        continue;
      ++onSurface;
      heights.insert(std::lround(m.z * 10.0));
    }
    EXPECT_GT(onSurface, 100) << NcText();
    EXPECT_GT(heights.size(), 50u) << NcText();
  }
}

TEST_F(ModelSurfaceTest, SpaceSurfaceOfEitherSectionListIsCutByABallStandingOnIt) {
  // The SPACE surface of the test above (Z = -(x - 10) y / 80 between its
  // sections, each end section alone beyond them) under a ball R3, judged
  // by the surface check from the formula: nowhere inside the surface, and
  // every point of it reached within the scallop of the 2 mm pitch.
  testsupport::FormulaSurface truth;
  truth.name = "SPACE";
  truth.height = [](double x, double y, double& z) {
    if (x < 0.0 || x > 60.0 || y < 0.0 || y > 20.0) return false;
    z = -std::clamp(x - 10.0, 0.0, 40.0) * y / 80.0;
    return true;
  };
  truth.xmin = 0.0, truth.xmax = 60.0, truth.ymin = 0.0, truth.ymax = 20.0, truth.top = 0.0;
  for (const std::int32_t option : {1, 2}) {
    SCOPED_TRACE(option == 1 ? "RIB" : "RIB-S");
    if (option != 1) {
      TearDown();
      SetUp();
    }
    SurfaceDefinition& s = BaseAndTwoSections(SurfaceKind::Space);
    s.mode = 0x1004;
    s.option = option;
    s.x[0] = 10.0, s.y[0] = 0.0;
    s.x[1] = 50.0, s.y[1] = 0.0;
    AddModelStep(3.0f);
    ASSERT_TRUE(Build().written);
    auto run = LoadInCompanion();
    run->InitNcJob();
    EXPECT_EQ(run->StartNcCreation(), 0);
    ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    testsupport::MotionLimits limits;
    limits.toolDiameter = 6.0;
    const testsupport::MotionCheck motion = testsupport::CheckNcMotion(NcPath(), home(), limits);
    if (!motion.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(motion.violations.empty()) << testsupport::Describe(motion.violations);
    std::vector<std::string> lines;
    for (const std::string& line : host.listLines) lines.push_back(platform::Cp932ToUtf8(line));
    testsupport::SurfaceJobCheck check;
    check.surfaces = {truth};
    check.tool = {3.0, 3.0};
    check.pitch = 2.0;
    check.asked = [&truth](double x, double y) {
      double z = 0.0;
      return truth.height(x, y, z);
    };
    check.named = testsupport::UncutRegionsNamed(lines, 3.0 + 2.0 + 3.0);
    const testsupport::SurfaceCheckResult r = testsupport::CheckSurfaceMoves(motion.moves, check);
    EXPECT_TRUE(r.verdicts.empty()) << r.Describe() << NcText();
  }
}

TEST_F(ModelSurfaceTest, RibpSurfaceIsRuledBetweenMatchingPointsOfItsBaseLines) {
  // Two base lines of three lines each, the first along X 0 .. 60 at Z 0,
  // the second from (0, 20) to (60, 40) at Z -10, their corners matched one
  // to one by vertical lines; the straight section rules the surface Z =
  // -10 y / (20 + x / 3) between them, over the whole length of both,
  // the first and the last span too.
  AddLineCurve(601, {{0, 0}, {20, 0}, {40, 0}, {60, 0}}, 0, "BASE");
  AddLineCurve(603, {{0, 20}, {20, 20 + 20.0 / 3.0}, {40, 20 + 40.0 / 3.0}, {60, 40}}, 0, "SECOND");
  AddLineCurve(602, {{0, 0}, {10, 0}}, 0, "SECTION");
  SurfaceDefinition& s = NewSurface(SurfaceKind::Bl);
  s.mode = 8;
  s.baseLine1 = 601;
  s.baseLine2 = 603;
  s.curvesA[0] = 602;
  s.z1 = 0.0;
  s.z2 = -10.0;
  s.zSurface2 = 0xFFFF;
  AddModelStep();
  bool ran = false;
  const std::vector<testsupport::CanonMove> feeds = FeedMoves(0.0, ran);
  if (!ran) GTEST_SKIP() << "rs274 is not installed";
  auto z = [](double x, double y) { return -10.0 * y / (20.0 + x / 3.0); };
  int onSurface = 0;
  std::set<long> spans;
  for (const testsupport::CanonMove& m : feeds) {
    if (m.x < -kOnSurface || m.x > 60.0 + kOnSurface || m.y < -kOnSurface || m.y > 20.0 + m.x / 3.0 + kOnSurface)
      continue;
    EXPECT_GE(m.z, z(m.x, m.y) - kOnSurface) << "line " << m.line << " ends below the surface\n" << NcText();
    if (std::fabs(m.z - z(m.x, m.y)) > kOnSurface || std::fabs(m.fromZ - z(m.fromX, m.fromY)) > kOnSurface) continue;
    ++onSurface;
    spans.insert(std::lround(std::floor(std::min(m.x, 59.999) / 20.0)));
  }
  EXPECT_GT(onSurface, 100) << NcText();
  EXPECT_EQ(spans.size(), 3u) << NcText();
}

TEST_F(ModelSurfaceTest, BaseLineTakesItsHeightFromAnotherSurface) {
  // The surface giving the height: an XY surface over the base line Y -10
  // (X -10 .. 70) at Z 0 whose section falls 1 in 4 out to Y 30, Z =
  // -(y + 10) / 4. The surface machined: an XY surface whose base line runs
  // from (0, 0) to (60, 15) at that surface's height, its flat section 10
  // out square to it: every point at the height of its base point.
  AddLineCurve(601, {{0, 0}, {60, 15}}, 0, "BASE");
  AddLineCurve(602, {{0, 0}, {10, 0}}, 0, "FLAT");
  AddLineCurve(603, {{-10, -10}, {70, -10}}, 0, "UNDER");
  AddLineCurve(604, {{0, 0}, {40, -10}}, 0, "FALL");
  SurfaceDefinition& s = NewSurface(SurfaceKind::Xy);
  s.baseLine1 = 601;
  s.curvesA[0] = 602;
  s.zSurface1 = kSurfaceKey + 10;
  SecondXySurface(kSurfaceKey + 10, 603, 604);
  AddModelStep();
  bool ran = false;
  const std::vector<testsupport::CanonMove> feeds = FeedMoves(0.0, ran);
  if (!ran) GTEST_SKIP() << "rs274 is not installed";
  // The base point of (x, y): its foot on the base line, and how far out.
  const double length = std::hypot(60.0, 15.0), ux = 60.0 / length, uy = 15.0 / length;
  auto z = [&](double x, double y) { return -((x * ux + y * uy) * uy + 10.0) / 4.0; };
  auto over = [&](double x, double y) {
    const double along = x * ux + y * uy, out = -x * uy + y * ux;
    return along >= -kOnSurface && along <= length + kOnSurface && out >= -kOnSurface && out <= 10.0 + kOnSurface;
  };
  int onSurface = 0;
  std::set<long> heights;
  for (const testsupport::CanonMove& m : feeds) {
    if (!over(m.x, m.y)) continue;
    EXPECT_GE(m.z, z(m.x, m.y) - kOnSurface) << "line " << m.line << " ends below the surface\n" << NcText();
    if (!over(m.fromX, m.fromY) || std::fabs(m.z - z(m.x, m.y)) > kOnSurface ||
        std::fabs(m.fromZ - z(m.fromX, m.fromY)) > kOnSurface)
      continue;
    ++onSurface;
    heights.insert(std::lround(m.z * 10.0));
  }
  EXPECT_GT(onSurface, 50) << NcText();
  // From -2.5 at the base line's start to -6.25 at its end.
  ASSERT_FALSE(heights.empty());
  EXPECT_GE(*heights.rbegin(), -28) << NcText();
  EXPECT_EQ(*heights.begin(), -63) << NcText();
}

TEST_F(ModelSurfaceTest, SurfacesTheCompanionCannotPlaceStopWithTheirError) {
  // Two SPACE sections placed at one point of the base line (RIB and RIB-S
  // alike); a wire surface, whose records name no section.
  struct Case {
    SurfaceKind kind;
    double secondX;
    std::int32_t option;
    const char* box;
  };
  const Case cases[] = {{SurfaceKind::Space, 10.0, 1, "ERROR.2028"},
                        {SurfaceKind::Space, 10.0, 2, "ERROR.2028"},
                        {SurfaceKind::Wire4, 50.0, 0, "ERROR.2019"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    SurfaceDefinition& s = BaseAndTwoSections(c.kind);
    s.mode = c.kind == SurfaceKind::Space ? 0x1004 : 1;
    s.option = c.option;
    s.x[0] = 10.0;
    s.x[1] = c.secondX;
    AddModelStep();
    ASSERT_TRUE(Build().written);
    host.errorBoxes.clear();
    auto run = LoadInCompanion();
    run->InitNcJob();
    run->StartNcCreation();
    ASSERT_EQ(host.errorBoxes.size(), 1u);
    EXPECT_NE(host.errorBoxes.front().find(c.box), std::string::npos) << host.errorBoxes.front();
    EXPECT_EQ(NcText().find("G01"), std::string::npos) << NcText();
  }
}

TEST_F(ModelSurfaceTest, SurfaceCommandCarriesThePitchesTheCompanionCutsOnTheRoof) {
  AddRoofModel(2.5, 3.0);
  ASSERT_TRUE(Build().written);
  const std::vector<handover::NcElement>& stream = builder_->Elements();
  int command = -1;
  for (std::size_t i = 0; i < stream.size(); ++i)
    if (stream[i].code == 0x8000) command = static_cast<int>(i);
  ASSERT_GE(command, 0);
  EXPECT_DOUBLE_EQ(stream[static_cast<std::size_t>(command)].d3, 2.5);
  int parameters = -1;
  for (int i = command; i >= 0 && parameters < 0; --i)
    if (stream[static_cast<std::size_t>(i)].code == 0x6400) parameters = i;
  ASSERT_GE(parameters, 0);
  EXPECT_DOUBLE_EQ(stream[static_cast<std::size_t>(parameters)].d4, 3.0);

  auto run = LoadInCompanion();
  run->InitNcJob();
  ASSERT_EQ(run->StartNcCreation(), 0);
  EXPECT_TRUE(host.errorBoxes.empty()) << (host.errorBoxes.empty() ? "" : host.errorBoxes.front());
  testsupport::MotionLimits limits;
  limits.partTop = 20.0;
  const testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), limits);
  if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
  EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations) << NcText();
  // Each line along X at one point of the section; no feed move ends
  // under the roof.
  std::map<long, std::set<long>> lines;  // Y (um) -> the stations its moves end at
  for (const testsupport::CanonMove& m : check.moves) {
    if (m.kind != testsupport::CanonMove::Kind::kFeed) continue;
    const bool over = std::fabs(m.y) > 30.0 + kOnSurface || m.x < -kOnSurface || m.x > 60.0 + kOnSurface;
    if (!over) {
      EXPECT_GE(m.z, RoofZ(m.y) - kOnSurface) << "line " << m.line << " ends under the roof\n" << NcText();
    }
    const bool along = std::fabs(m.x - m.fromX) > 1e-6 && std::fabs(m.y - m.fromY) < 1e-9 &&
                       std::fabs(m.z - m.fromZ) < 1e-9 && !over;
    if (!along) continue;
    EXPECT_NEAR(m.z, RoofZ(m.y), kOnSurface) << "line " << m.line;
    lines[std::lround(m.y * 1000.0)].insert({std::lround(m.fromX * 1000.0), std::lround(m.x * 1000.0)});
  }
  // The section is 2 x 36.056 long: lines 2.5 apart along it, the last
  // at its end; stations 3 apart from 0 to 60.
  const double sectionLength = 2.0 * std::hypot(30.0, 20.0);
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(std::ceil(sectionLength / 2.5) + 1)) << NcText();
  for (const auto& [y, stations] : lines) {
    ASSERT_EQ(stations.size(), 21u) << "line at Y " << y / 1000.0;
    EXPECT_EQ(*stations.begin(), 0);
    EXPECT_EQ(*stations.rbegin(), 60000);
  }
}

TEST_F(ModelSurfaceTest, RotationSurfaceIsCutRoundItsAxisOnItsProfile) {
  // A ROLL surface: the profile from (10, 0) to (20, 10), distance from the
  // axis and height, turned about the axis through (50, 50): the cone
  // Z = r - 10. Base traverse: a full turn at each point of the profile,
  // the points 2 apart along it and 3 mm apart round the axis (the base
  // pitch along the surface at the turn's radius, the last step shorter).
  constexpr double cx = 50.0, cy = 50.0;
  AddLineCurve(601, {{10, 0}, {20, 10}}, 0, "CONE");
  SurfaceDefinition& s = NewSurface(SurfaceKind::Roll);
  s.baseLine1 = 601;
  s.x[0] = cx;
  s.y[0] = cy;
  AddModelStep();
  bool ran = false;
  const std::vector<testsupport::CanonMove> feeds = FeedMoves(10.0, ran);
  if (!ran) GTEST_SKIP() << "rs274 is not installed";
  // Each turn at one height; every point on the cone.
  std::map<long, std::set<long>> turns;  // height (um) -> the angles (0.01 degree) its moves end at
  for (const testsupport::CanonMove& m : feeds) {
    const double r = std::hypot(m.x - cx, m.y - cy);
    if (r < 10.0 - kOnSurface || r > 20.0 + kOnSurface) continue;
    // On the cone; where a move is split between two stations (a chord
    // round the hollow would leave it uncut) the point between is placed
    // on the surface's facets, which lie at most 0.003 above it.
    EXPECT_GE(m.z, r - 10.0 - kOnSurface) << "line " << m.line << "\n" << NcText();
    EXPECT_LE(m.z, r - 10.0 + 0.003 + kOnSurface) << "line " << m.line;
    if (std::fabs(m.z - m.fromZ) > 1e-9 || std::fabs(std::hypot(m.fromX - cx, m.fromY - cy) - r) > kOnSurface) continue;
    const double a = std::atan2(m.y - cy, m.x - cx) * 180.0 / std::numbers::pi;
    turns[std::lround(m.z * 1000.0)].insert(std::lround((a < 0.0 ? a + 360.0 : a) * 100.0) % 36000);
  }
  // The profile is 14.142 long: lines at 0, 2, .. 14 and its end.
  ASSERT_EQ(turns.size(), 9u) << NcText();
  EXPECT_EQ(turns.begin()->first, 0);
  EXPECT_EQ(turns.rbegin()->first, 10000);
  for (const auto& [z, angles] : turns) {
    const double r = z / 1000.0 + 10.0;
    // At least the stations of the turn (moves between them split where
    // a chord would leave the hollow uncut).
    EXPECT_GE(angles.size(), static_cast<std::size_t>(std::ceil(2.0 * std::numbers::pi * r / 3.0 - 1e-9)))
        << "turn at Z " << z / 1000.0;
  }
}

// A plane contour whose step names a surface (its reference Z): the
// contour's path is cut at the height of that surface under the tool, the
// element stepper's answer. A rectangle (10, 10) .. (50, 30) cut with a
// tool of 10: its path lies over X 5 .. 55, Y 5 .. 35, inside each
// surface. An XY surface (base line X 0 .. 60 at Z -3, a flat section
// out 40): every point at -3. A BL surface (that base line at Z 0, a
// second X 0 .. 60 at Y 40 and Z -10, a straight section): the plane
// Z = -Y / 4 between them. A SCALE surface about (30, -20) over that base
// line at Z 0, the flat section placed at the turn 0 (the ray through
// (0, 0)) and one falling 1 in 2 at the turn to the ray through (30, 0):
// at each point of the path the height of the sections blended by its
// base point's turn, at its distance out along the ray. The XZ roof over
// the guide X 0 .. 60; a ROLL surface, the profile falling 1 in 2 turned
// about (30, 20).
double ScaleTurn() { return (std::atan2(20.0, -30.0) - std::atan2(20.0, 0.0)) * 180.0 / std::numbers::pi; }

TEST_F(ModelSurfaceTest, ContourIsCutOnTheSurfaceItsStepNames) {
  struct Case {
    SurfaceKind kind;
    double (*z)(double x, double y);
    double top;
  };
  const Case cases[] = {
      {SurfaceKind::Xy, [](double, double) { return -3.0; }, -3.0},
      {SurfaceKind::Bl, [](double, double y) { return -y / 4.0; }, 0.0},
      {SurfaceKind::Scale,
       [](double x, double y) {
         const double bx = 30.0 + (x - 30.0) * 20.0 / (y + 20.0);
         const double degrees = (std::atan2(20.0, -30.0) - std::atan2(20.0, bx - 30.0)) * 180.0 / std::numbers::pi;
         return -std::min(degrees / ScaleTurn(), 1.0) * std::hypot(x - bx, y) / 2.0;
       },
       0.0},
      {SurfaceKind::Xz, [](double, double y) { return RoofZ(y); }, 20.0},
      {SurfaceKind::Roll, [](double x, double y) { return -std::hypot(x - 30.0, y - 20.0) / 2.0; }, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "BASE");
    AddLineCurve(605, {{-30, 0}, {0, 20}, {30, 0}}, 0, "ROOF");
    AddLineCurve(602, {{0, 0}, {40, 0}}, 0, "SECTION");
    AddLineCurve(603, {{0, 40}, {60, 40}}, 0, "SECOND");
    AddLineCurve(604, {{0, 0}, {40, -20}}, 0, "FALLING");
    AddLineCurve(610, {{10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}}, 0, "RECT");
    SurfaceDefinition& s = NewSurface(c.kind);
    s.baseLine1 = 601;
    s.curvesA[0] = 602;
    s.z1 = c.kind == SurfaceKind::Xy ? -3.0 : 0.0;
    if (c.kind == SurfaceKind::Bl) {
      s.baseLine2 = 603;
      s.z2 = -10.0;
      s.zSurface2 = 0xFFFF;
    } else if (c.kind == SurfaceKind::Scale) {
      s.mode = 3;
      s.curvesA[1] = 604;
      s.x[0] = 0.0;
      s.x[1] = ScaleTurn();
      s.x[30] = 30.0, s.y[30] = -20.0;
    } else if (c.kind == SurfaceKind::Xz) {
      s.mode = 2;
      s.curvesA[0] = 605;
    } else if (c.kind == SurfaceKind::Roll) {
      s.baseLine1 = 604;
      s.x[0] = 30.0;
      s.y[0] = 20.0;
    }
    OrderContourOverSurface(610);
    bool ran = false;
    const std::vector<testsupport::CanonMove> feeds = FeedMoves(c.top, ran);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    int onPath = 0;
    for (const testsupport::CanonMove& m : feeds) {
      // The cut round the rectangle, offset by the tool's radius.
      const bool round = m.x >= 5.0 - kOnSurface && m.x <= 55.0 + kOnSurface && m.y >= 5.0 - kOnSurface &&
                         m.y <= 35.0 + kOnSurface && !(m.x > 15.001 && m.x < 44.999 && m.y > 15.001 && m.y < 24.999);
      if (!round) continue;
      EXPECT_NEAR(m.z, c.z(m.x, m.y), kOnSurface) << "line " << m.line << "\n" << NcText();
      ++onPath;
    }
    EXPECT_GT(onPath, 4) << NcText();
  }
}

// The height a contour following a surface asks of the element stepper,
// where the surface's base line takes its height from another surface (the
// Z dialog's surface pick): an XY surface over the base line Y 0 (X 0 ..
// 60) with a flat section 40 out, and a surface of two base lines (Y 0 at
// Z -2, Y 40 at the other surface's height) with the same flat section. The
// surface giving the height: an XY surface over the base line X -10 (from
// Y 50 down to Y -10) whose section falls 1 in 4 out along +X, Z = -(x +
// 10) / 4. The CAM data of a contour step over the first surface, loaded
// as the companion loads it; the heights over the rectangle it would cut.
TEST_F(ModelSurfaceTest, StepperAnswersTheHeightOverBaseLinesAtAnotherSurfacesHeight) {
  constexpr std::int32_t kHeightSurfaceKey = kSurfaceKey + 10;
  auto under = [](double x) { return -(x + 10.0) / 4.0; };
  struct Case {
    SurfaceKind kind;
    std::function<double(double, double)> z;
  };
  const Case cases[] = {
      {SurfaceKind::Xy, [&](double x, double) { return under(x); }},
      {SurfaceKind::Bl, [&](double x, double y) { return -2.0 + y / 40.0 * (under(x) + 2.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "BASE");
    AddLineCurve(602, {{0, 0}, {40, 0}}, 0, "FLAT");
    AddLineCurve(603, {{-10, 50}, {-10, -10}}, 0, "UBASE");
    AddLineCurve(604, {{0, 0}, {80, -20}}, 0, "FALL");
    AddLineCurve(605, {{0, 40}, {60, 40}}, 0, "SECOND");
    AddLineCurve(610, {{10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}}, 0, "RECT");
    SurfaceDefinition& s = NewSurface(c.kind);
    s.baseLine1 = 601;
    s.curvesA[0] = 602;
    if (c.kind == SurfaceKind::Xy) {
      s.zSurface1 = kHeightSurfaceKey;
    } else {
      s.baseLine2 = 605;
      s.z1 = -2.0;
      s.zSurface1 = 0xFFFF;
      s.zSurface2 = kHeightSurfaceKey;
    }
    SecondXySurface(kHeightSurfaceKey, 603, 604);
    OrderContourOverSurface(610);
    ASSERT_TRUE(Build().written);
    auto run = LoadInCompanion();
    run->InitNcJob();
    ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    int group = -1;
    for (int i = 0; i < run->elements.ElementCount && group < 0; ++i)
      if ((run->elements[i].code & 0xFF00) == 0x3100 && run->elements[i].number == kSurfaceKey) group = i;
    ASSERT_GE(group, 0);
    // The stepper's height at points over the rectangle.
    for (double x = 5.0; x <= 55.0; x += 5.0) {
      for (double y = 5.0; y <= 35.0; y += 5.0) {
        double z = 0.0;
        ASSERT_TRUE(run->StepSurfaceHeight(group, x, y, z)) << x << " " << y;
        EXPECT_NEAR(z, c.z(x, y), kOnSurface) << x << " " << y;
      }
    }
    EXPECT_EQ(run->AbortFlag, 0);
    EXPECT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
  }
}

// A contour step over an XY surface (the base line X 0 .. 60, a flat
// section out 40) in a drawing that holds a second XY surface (the base
// line X -10 from Y 50 down to Y -10, its section falling 1 in 4 out along
// +X): unused by the step, or giving the first surface's base line its
// height. The rectangle (10, 10) .. (50, 30) is cut round with the tool of
// 10 at the first surface's height, every feed move the tool's radius off
// the rectangle, along the same path as when the drawing holds the first
// surface alone.
TEST_F(ModelSurfaceTest, ContourOverASurfaceKeepsItsOffsetWhateverOtherSurfacesTheDrawingHolds) {
  constexpr std::int32_t kOtherKey = kSurfaceKey + 10;
  struct Case {
    const char* what;
    bool other;        // the second surface is drawn
    bool heightFrom;   // the first surface's base line takes its height from it
    double (*z)(double x);
  };
  const Case cases[] = {
      {"alone at Z -3", false, false, [](double) { return -3.0; }},
      {"beside an unused surface, at Z -3", true, false, [](double) { return -3.0; }},
      {"its base line at the other's height", true, true, [](double x) { return -(x + 10.0) / 4.0; }},
  };
  std::vector<std::pair<double, double>> alonePath;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "BASE");
    AddLineCurve(602, {{0, 0}, {40, 0}}, 0, "FLAT");
    AddLineCurve(603, {{-10, 50}, {-10, -10}}, 0, "UBASE");
    AddLineCurve(604, {{0, 0}, {80, -20}}, 0, "FALL");
    AddLineCurve(610, {{10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}}, 0, "RECT");
    SurfaceDefinition& s = NewSurface(SurfaceKind::Xy);
    s.baseLine1 = 601;
    s.curvesA[0] = 602;
    s.z1 = -3.0;
    if (c.heightFrom) s.zSurface1 = kOtherKey;
    if (c.other) SecondXySurface(kOtherKey, 603, 604);
    OrderContourOverSurface(610);
    bool ran = false;
    const std::vector<testsupport::CanonMove> feeds = FeedMoves(0.0, ran);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    std::vector<std::pair<double, double>> path;
    for (const testsupport::CanonMove& m : feeds) {
      // The feed down onto the path's start: no point of the path.
      if (std::fabs(m.x - m.fromX) < 1e-9 && std::fabs(m.y - m.fromY) < 1e-9) continue;
      const double offRectangle = std::min({std::hypot(std::clamp(m.x, 10.0, 50.0) - m.x, std::fabs(m.y - 10.0)),
                                            std::hypot(std::clamp(m.x, 10.0, 50.0) - m.x, std::fabs(m.y - 30.0)),
                                            std::hypot(std::clamp(m.y, 10.0, 30.0) - m.y, std::fabs(m.x - 10.0)),
                                            std::hypot(std::clamp(m.y, 10.0, 30.0) - m.y, std::fabs(m.x - 50.0))});
      EXPECT_NEAR(offRectangle, 5.0, kOnSurface) << "line " << m.line << "\n" << NcText();
      EXPECT_NEAR(m.z, c.z(m.x), kOnSurface) << "line " << m.line << "\n" << NcText();
      path.emplace_back(m.x, m.y);
    }
    EXPECT_GT(path.size(), 3u) << NcText();
    if (&c == &cases[0]) {
      alonePath = path;
    } else {
      EXPECT_EQ(path, alonePath) << NcText();
    }
  }
}

// A section and a profile drawn with their end points: the start and end
// point command puts a point figure, carrying the curve's tangent there,
// before its first figure and after its last, and the CAM data writes them
// as point elements around the curve. A contour over the surface is cut at
// the surface's height under the tool as over the bare curve. (The
// stepper's height search walked such a range by the joints of the contour
// traversal: it found no height over the roof's lines, and gave the ROLL
// surface the height of its arc's end everywhere.)
TEST_F(ModelSurfaceTest, ContourIsCutOnASurfaceWhoseCurvesCarryTheirEndPoints) {
  // A figure of the curve being added: a line, an arc (negative radius
  // clockwise) or a point carrying a tangent.
  auto figure = [](std::int32_t kind, Point start, Point end, Point dir, Point centre = {}, double radius = 0.0) {
    ClearCurrentFigure();
    g_curFigure.kind = kind;
    g_curFigure.start = {start.x, start.y};
    g_curFigure.end = {end.x, end.y};
    g_curFigure.dir = {dir.x, dir.y};
    g_curFigure.centre = {centre.x, centre.y};
    g_curFigure.radius = radius;
    ASSERT_TRUE(AppendFigure(0));
  };
  auto curve = [](std::int32_t key, const std::function<void()>& figures) {
    CurveRecord c;
    c.key = key;
    c.first = GetFigureCount(kTableCurves);
    g_figureTableSelector = kTableCurves;
    figures();
    c.end = GetFigureCount(kTableCurves);
    platform::SetFieldText(c.name, "ENDS");
    g_curveTable[static_cast<std::size_t>(g_curveCount++)] = c;
    g_figureTableSelector = 0;
  };
  const double s = std::sqrt(13.0);
  struct Case {
    SurfaceKind kind;
    double (*z)(double x, double y);
    double top;
  };
  const Case cases[] = {
      {SurfaceKind::Xz, [](double, double y) { return RoofZ(y); }, 20.0},
      // The profile a quarter circle of R30 about (40, 0) from (10, 0) up to
      // (40, 30), turned about (30, 20); within 16 of the axis, where the
      // tool goes, it stays below 18.
      {SurfaceKind::Roll,
       [](double x, double y) {
         const double r = std::hypot(x - 30.0, y - 20.0);
         return std::sqrt(900.0 - (r - 40.0) * (r - 40.0));
       },
       18.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    AddLineCurve(601, {{0, 0}, {60, 0}}, 0, "GUIDE");
    AddLineCurve(610, {{10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}}, 0, "RECT");
    SurfaceDefinition& surface = NewSurface(c.kind);
    if (c.kind == SurfaceKind::Xz) {
      curve(605, [&] {
        figure(kKindPoint, {-30, 0}, {-30, 0}, {3.0 / s, 2.0 / s});
        figure(kKindLine, {-30, 0}, {0, 20}, {3.0 / s, 2.0 / s});
        figure(kKindLine, {0, 20}, {30, 0}, {3.0 / s, -2.0 / s});
        figure(kKindPoint, {30, 0}, {30, 0}, {3.0 / s, -2.0 / s});
      });
      surface.mode = 2;
      surface.baseLine1 = 601;
      surface.curvesA[0] = 605;
    } else {
      curve(604, [&] {
        figure(kKindPoint, {10, 0}, {10, 0}, {0, 1});
        figure(kKindArc, {10, 0}, {40, 30}, {}, {40, 0}, -30.0);
        figure(kKindPoint, {40, 30}, {40, 30}, {1, 0});
      });
      surface.baseLine1 = 604;
      surface.x[0] = 30.0;
      surface.y[0] = 20.0;
    }
    OrderContourOverSurface(610);
    ASSERT_TRUE(Build().written);
    // The curve reaches the companion framed by its point elements.
    int points = 0;
    for (const handover::NcElement& e : builder_->Elements())
      if (e.code == 0x1100 && (e.number == 604 || e.number == 605)) ++points;
    EXPECT_EQ(points, 2);
    bool ran = false;
    const std::vector<testsupport::CanonMove> feeds = FeedMoves(c.top, ran);
    if (!ran) GTEST_SKIP() << "rs274 is not installed";
    int onPath = 0;
    for (const testsupport::CanonMove& m : feeds) {
      const bool round = m.x >= 5.0 - kOnSurface && m.x <= 55.0 + kOnSurface && m.y >= 5.0 - kOnSurface &&
                         m.y <= 35.0 + kOnSurface && !(m.x > 15.001 && m.x < 44.999 && m.y > 15.001 && m.y < 24.999);
      if (!round) continue;
      EXPECT_NEAR(m.z, c.z(m.x, m.y), kOnSurface) << "line " << m.line << "\n" << NcText();
      ++onPath;
    }
    EXPECT_GT(onPath, 4) << NcText();
  }
}

// Twenty plane contours, each cut on a surface of two base lines of its own
// (ruled between Y 0 at Z 0 and Y 40 at Z -10 - i / 10, over X 70 i ..
// 70 i + 60), in one machining order. Each contour's first step frames both
// base lines of its surface (two call entries); its cut-in and overrun give
// them back, so twenty surfaces never reach the call list's limit (error 38)
// as a model build of as many did.
TEST_F(ModelSurfaceTest, ContoursOverTwentySurfacesOfTwoBaseLinesAreEachCutOnTheirOwn) {
  constexpr int kSurfaces = 20;
  auto z2 = [](int i) { return -10.0 - 0.1 * i; };
  for (int i = 0; i < kSurfaces; ++i) {
    const double x0 = 70.0 * i;
    const std::int32_t curve = 1000 + 10 * i;
    AddLineCurve(curve, {{x0, 0}, {x0 + 60, 0}}, 0, "BASE");
    AddLineCurve(curve + 1, {{0, 0}, {40, 0}}, 0, "SECTION");
    AddLineCurve(curve + 2, {{x0, 40}, {x0 + 60, 40}}, 0, "SECOND");
    AddLineCurve(curve + 3, {{x0 + 10, 10}, {x0 + 50, 10}, {x0 + 50, 30}, {x0 + 10, 30}, {x0 + 10, 10}}, 0, "RECT");
    SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(i)];
    s = ResetSurfaceDefinition();
    s.key = 5000 + 10 * i;
    s.kind = static_cast<std::int32_t>(SurfaceKind::Bl);
    s.mode = 1;
    s.baseLine1 = curve;
    s.curvesA[0] = curve + 1;
    s.baseLine2 = curve + 2;
    s.z1 = 0.0;
    s.z2 = z2(i);
    s.zSurface2 = 0xFFFF;
    g_surfaceIndexTable.records[i] = DefinitionIndexRecord{kIndexRecordSurface, s.key, i, s.kind, "BL"};
    g_surfaceIndexTable.count = i + 1;
    MachiningDefinition d = MakePlaneContour(curve + 3);
    d.number = 100 + i;
    d.steps[0].surfaceKey = s.key;
    d.steps[0].zone1X = d.steps[0].zone2X = x0;
    d.steps[0].zone1Y = d.steps[0].zone2Y = 20.0;
    StoreDefinition(d, "輪郭加工");
  }
  OrderAllItems();
  bool ran = false;
  const std::vector<testsupport::CanonMove> feeds = FeedMoves(0.0, ran);
  if (!ran) GTEST_SKIP() << "rs274 is not installed";
  std::vector<int> onPath(kSurfaces, 0);
  for (const testsupport::CanonMove& m : feeds) {
    const int i = static_cast<int>(std::floor((m.x + 5.0) / 70.0));
    if (i < 0 || i >= kSurfaces) continue;
    const double x = m.x - 70.0 * i;
    // The cut round the rectangle, offset by the tool's radius.
    const bool round = x >= 5.0 - kOnSurface && x <= 55.0 + kOnSurface && m.y >= 5.0 - kOnSurface &&
                       m.y <= 35.0 + kOnSurface && !(x > 15.001 && x < 44.999 && m.y > 15.001 && m.y < 24.999);
    if (!round) continue;
    EXPECT_NEAR(m.z, z2(i) * m.y / 40.0, kOnSurface) << "line " << m.line;
    ++onPath[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < kSurfaces; ++i) EXPECT_GT(onPath[static_cast<std::size_t>(i)], 4) << "surface " << i;
}

// A drafted pocket: an XY surface over a closed rectangle whose section
// falls 5 over 10 inwards. Each side's plane runs on past the corner's
// crease, under its neighbour's; those buried parts are no face of the
// pocket. A point of a tool follows the creases and leaves nothing uncut,
// so the run names no uncut region and its program is finished.
TEST_F(ModelSurfaceTest, DraftedPocketSidesCrossingAtItsCornersLeaveNothingUncut) {
  AddLineCurve(601, {{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}}, 0, "BASE");
  AddLineCurve(602, {{0, 0}, {10, -5}}, 0, "SECTION");
  SurfaceDefinition& s = NewSurface(SurfaceKind::Xy);
  s.baseLine1 = 601;
  s.curvesA[0] = 602;
  s.z1 = 0.0;
  AddModelStep();
  ASSERT_TRUE(Build().written);
  auto run = LoadInCompanion();
  run->InitNcJob();
  EXPECT_EQ(run->StartNcCreation(), 0);
  EXPECT_TRUE(host.errorBoxes.empty()) << (host.errorBoxes.empty() ? "" : host.errorBoxes.front());
  EXPECT_EQ(run->job.RunIncomplete, 0);
  for (std::size_t i = 0; i < host.listLines.size(); ++i) {
    const std::string line = platform::Cp932ToUtf8(host.listLines[i]);
    EXPECT_EQ(line.find("削り残ります"), std::string::npos) << line;
  }
}

TEST_F(ModelSurfaceTest, StepWithoutSectionPitchGetsTwoMillimetres) {
  AddRoofModel(0.0, 3.0);
  ASSERT_TRUE(Build().written);
  for (const handover::NcElement& e : builder_->Elements()) {
    if ((e.code & 0xFF00) == 0x8000) {
      EXPECT_DOUBLE_EQ(e.d3, 2.0);
    }
  }
}

}  // namespace
}  // namespace dorn::test
