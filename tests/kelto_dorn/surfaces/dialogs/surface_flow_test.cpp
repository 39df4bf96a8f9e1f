// Surfaces defined as a user defines them: the command, clicks on curves and
// on empty space in the view, values and points typed or picked, the kind's
// dialog, and the record and index record stored.
#include <gtest/gtest.h>

#include <functional>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "tests/kelto_dorn/surfaces/dialogs/surface_flow_fixture.h"

namespace dorn::test {
namespace {

using platform::headless::DialogDriver;
namespace cmd = surface_cmd;

class SurfacePickTest : public SurfaceFlowTest {};

struct KindCase {
  const char* name;
  int command;
  const char* defaultName;
  std::function<void(SurfaceFlowTest&)> run;  // answers registered, then the clicks
  std::function<void(SurfaceDefinition&)> expect;
};

// One surface of each kind made of curves and values: the last record the
// dialog's "登録" stored, field by field, and its key and default name.
TEST_F(SurfacePickTest, EachKindStoresWhatItsPicksAndPromptsGave) {
  const KindCase cases[] = {
      {"XY", cmd::kXy, "XY_4000",
       [](SurfaceFlowTest& t) {
         t.TypeZ("12.5");
         t.InDialog(kXySurfaceDialogId);
         t.ClickCurve(601);
         t.ClickCurve(602);
       },
       [](SurfaceDefinition& s) {
         s.kind = 0x4000, s.mode = 1, s.baseLine1 = 601, s.curvesA[0] = 602, s.z1 = 12.5;
       }},
      {"XZ with a click on nothing", cmd::kXz, "XZ_4000",
       [](SurfaceFlowTest& t) {
         t.InDialog(kXzSurfaceDialogId);
         t.ClickCurve(601);
         t.ClickNothing();
       },
       [](SurfaceDefinition& s) { s.kind = 0x2000, s.mode = 1, s.baseLine1 = 601; }},
      {"YZ", cmd::kYz, "YZ_4000",
       [](SurfaceFlowTest& t) {
         t.InDialog(kXzSurfaceDialogId);
         t.ClickCurve(601);
         t.ClickCurve(602);
       },
       [](SurfaceDefinition& s) { s.kind = 0x3000, s.mode = 1, s.baseLine1 = 601, s.curvesA[0] = 602; }},
      {"GL", cmd::kGl, "GL_4000",
       [](SurfaceFlowTest& t) {
         t.InDialog(kGlSurfaceDialogId);
         t.ClickCurve(603);
         t.ClickCurve(601);
         t.ClickCurve(602);
       },
       [](SurfaceDefinition& s) {
         s.kind = 0x2200, s.mode = 1, s.baseLine2 = 603, s.baseLine1 = 601, s.curvesA[0] = 602;
       }},
      {"BL", cmd::kBl, "BL_4000",
       [](SurfaceFlowTest& t) {
         t.TypeZ("5");
         t.TypeZ("-3");
         t.InDialog(kBaseLineSurfaceDialogId);
         t.ClickCurve(601);
         t.ClickCurve(603);
         t.ClickCurve(602);
       },
       [](SurfaceDefinition& s) {
         s.kind = 0x5000, s.mode = 1, s.baseLine1 = 601, s.baseLine2 = 603, s.curvesA[0] = 602;
         s.z1 = 5.0, s.z2 = -3.0;
       }},
      {"ROLL", cmd::kRoll, "ROLL_4000",
       [](SurfaceFlowTest& t) {
         t.TypePoint("10", "-5");
         t.InDialog(kRotationSurfaceDialogId);
         t.ClickCurve(602);
       },
       [](SurfaceDefinition& s) { s.kind = 0x1000, s.mode = 0, s.baseLine1 = 602, s.x[0] = 10.0, s.y[0] = -5.0; }},
      {"SPACE, two sections ended by the right button", cmd::kSpace, "SPACE_4000",
       [](SurfaceFlowTest& t) {
         t.TypeZ("2");
         t.TypePoint("0", "-20");
         t.TypePoint("60", "-20");
         t.InDialog(kSpaceSurfaceDialogId);
         t.ClickCurve(601);
         t.ClickCurve(602);
         t.ClickCurve(604);
         t.RightClickNothing();
       },
       [](SurfaceDefinition& s) {
         s.kind = 0x4800, s.mode = 4 | 0x1000, s.option = 1, s.baseLine1 = 601, s.z1 = 2.0;
         s.curvesA[0] = 602, s.curvesA[1] = 604;
         s.x[0] = 0.0, s.y[0] = -20.0, s.x[1] = 60.0, s.y[1] = -20.0;
       }},
      {"XYRIB, two rows", cmd::kXyRib, "XYRIB_4000",
       [](SurfaceFlowTest& t) {
         t.TypeZ("1");
         t.InDialog(kXyRibSurfaceDialogId);
         t.ClickCurve(601);
         t.ClickCurve(605);
         t.ClickCurve(602);
         t.ClickCurve(606);
         t.ClickCurve(604);
         t.RightClickNothing();
       },
       [](SurfaceDefinition& s) {
         s.kind = 0x4400, s.mode = 5, s.baseLine1 = 601, s.z1 = 1.0;
         s.curvesB[0] = 605, s.curvesA[0] = 602, s.curvesB[1] = 606, s.curvesA[1] = 604;
       }},
      {"BLRIB, one row", cmd::kBlRib, "BLRIB_4000",
       [](SurfaceFlowTest& t) {
         t.TypeZ("1");
         t.TypeZ("2");
         t.InDialog(kTwoBaseRibSurfaceDialogId);
         t.ClickCurve(601);
         t.ClickCurve(603);
         t.ClickCurve(605);
         t.ClickCurve(602);
         t.RightClickNothing();
       },
       [](SurfaceDefinition& s) {
         s.kind = 0x5500, s.mode = 5, s.baseLine1 = 601, s.baseLine2 = 603, s.z1 = 1.0, s.z2 = 2.0;
         s.curvesB[0] = 605, s.curvesA[0] = 602;
       }},
      {"SCALE", cmd::kScale, "SCALE_4000",
       [](SurfaceFlowTest& t) {
         t.TypeZ("4");
         t.TypePoint("30", "-40");
         t.InDialog(kScaleSurfaceDialogId, {}, scale_ctl::kRegister);
         t.ClickCurve(601);
         t.ClickCurve(602);
       },
       [](SurfaceDefinition& s) {
         s.kind = 0x4A00, s.mode = 3, s.baseLine1 = 601, s.z1 = 4.0, s.curvesA[0] = 602;
         s.x[30] = 30.0, s.y[30] = -40.0;
       }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSurfaceTable();
    Command(c.command);
    EXPECT_EQ(g_pickState, 50);
    c.run(*this);
    ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
    ASSERT_EQ(g_surfaceIndexTable.count, 1);
    SurfaceDefinition expected = Expected();
    expected.key = 4000;
    c.expect(expected);
    ExpectSurface(Stored(0), expected);
    EXPECT_EQ(KeyOf(0), 4000);
    EXPECT_EQ(g_surfaceIndexTable.records[0].kindCode, expected.kind);
    EXPECT_EQ(NameOf(0), c.defaultName);
    EXPECT_EQ(g_curCommand, 0) << "the command ended";
    EXPECT_EQ(g_pickState, 0);
  }
}

}  // namespace
}  // namespace dorn::test

namespace dorn::test {
namespace {

class SurfaceFlowRoadTest : public SurfaceFlowTest {
 protected:
  // An XY surface on base line `base` and feed line `feed`, made by the user.
  void MakeXy(std::int32_t base, std::int32_t feed, const char* z = "0") {
    TypeZ(z);
    InDialog(kXySurfaceDialogId);
    Command(cmd::kXy);
    ClickCurve(base);
    ClickCurve(feed);
    ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  }
};

// REF: the angle typed, the centre picked with the mouse: the dialog ends
// with 220, the click in the view goes back into the command, the dialog
// reopens and the typed angle is kept.
TEST_F(SurfaceFlowRoadTest, AReformTurnedByATypedAngleAboutAPickedCentre) {
  MakeXy(601, 602);
  ChooseSurfaces({0});
  TypeValue("30");
  PickPointWithMouse();
  InDialog(kRefSurfaceDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Click(ref_ctl::kZRotation)); });
  InDialog(kRefSurfaceDialogId);
  Command(cmd::kRef);
  EXPECT_EQ(g_pickState, 4) << "waits for the centre";
  EXPECT_EQ(prompts.back(), 137);
  const Vec2 centre = ClickAt({20, -10});
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  ASSERT_EQ(g_surfaceIndexTable.count, 2);
  SurfaceDefinition expected = Expected();
  expected.key = 4100;
  expected.kind = 0x6000;
  expected.mode = 2;
  expected.curvesB[0] = 4000;
  expected.z2 = 30.0;
  expected.x[1] = centre.x;
  expected.y[1] = centre.y;
  ExpectSurface(Stored(1), expected);
  EXPECT_EQ(NameOf(1), "REF_4100");
  EXPECT_EQ(g_curCommand, 0);
}

// FLT with one surface is a fillet against a vertical wall; its R values and
// points are asked one after another until the radius is cancelled, and the
// lengths along the guide line are measured when it is stored.
TEST_F(SurfaceFlowRoadTest, AFilletOfOneSurfaceIsAWallFilletWithItsRPoints) {
  MakeXy(601, 602);
  ChooseSurfaces({0});
  CancelSurfaceList();
  TypeValue("5");
  TypePoint("10", "-20");
  TypeValue("8");
  TypePoint("50", "-20");
  CancelValue();
  InDialog(kFilletSurfaceDialogId);
  Command(cmd::kFillet);
  EXPECT_EQ(prompts.back(), 924) << "the guide line";
  ClickCurve(601);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  ASSERT_EQ(g_surfaceIndexTable.count, 2);
  SurfaceDefinition expected = Expected();
  expected.key = 4100;
  expected.kind = 0x7200;
  expected.mode = 1;
  expected.option = 1;
  expected.zSurface1 = 4000;
  expected.zSurface2 = kNoCurveKey;
  expected.baseLine1 = 601;
  expected.x[0] = 10.0, expected.y[0] = -20.0, expected.x[16] = 5.0, expected.y[16] = 10.0;
  expected.x[1] = 50.0, expected.y[1] = -20.0, expected.x[17] = 8.0, expected.y[17] = 50.0;
  ExpectSurface(Stored(1), expected);
  EXPECT_EQ(NameOf(1), "FLT_4100");
}

// A point given in the drawing continues the command: the ROLL centre by
// mouse.
TEST_F(SurfaceFlowRoadTest, APointPickedInTheDrawingContinuesTheCommand) {
  PickPointWithMouse();
  InDialog(kRotationSurfaceDialogId);
  Command(cmd::kRoll);
  ClickCurve(602);
  EXPECT_EQ(g_curCommand, cmd::kRoll);
  EXPECT_EQ(g_pickState, 4);
  const Vec2 centre = ClickAt({5, -5});
  ASSERT_EQ(g_surfaceIndexTable.count, 1);
  EXPECT_EQ(Stored(0).x[0], centre.x);
  EXPECT_EQ(Stored(0).y[0], centre.y);
}

// GL's point button with a typed point: the dialog reopens with the point
// stored for its section.
TEST_F(SurfaceFlowRoadTest, AGlSectionPointTypedReopensTheDialogWithIt) {
  InDialog(kGlSurfaceDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Focus(section_ctl::kPoint[0])); });
  TypePoint("3", "4");
  InDialog(kGlSurfaceDialogId, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetText(section_ctl::kPoint[0]), "( 3.0 , 4.0 )");
  });
  Command(cmd::kGl);
  ClickCurve(603);
  ClickCurve(601);
  ClickCurve(602);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  ASSERT_EQ(g_surfaceIndexTable.count, 1);
  EXPECT_EQ(Stored(0).x[0], 3.0);
  EXPECT_EQ(Stored(0).y[0], 4.0);
  EXPECT_EQ(Stored(0).mode, 1) << "one section";
}

// In continuous mode a stored surface starts the command again; without it
// the command ends.
TEST_F(SurfaceFlowRoadTest, ContinuousModeStartsTheNextSurface) {
  g_continuousMode = 1;
  MakeXy(601, 602);
  EXPECT_EQ(g_curCommand, cmd::kXy);
  EXPECT_EQ(g_pickState, 50);
  EXPECT_EQ(prompts.back(), 920);
  TypeZ("0");
  InDialog(kXySurfaceDialogId);
  ClickCurve(603);
  ClickCurve(604);
  EXPECT_EQ(g_surfaceIndexTable.count, 2);
  EXPECT_EQ(g_curCommand, cmd::kXy) << "and again";
  g_continuousMode = 0;
  Command(33017);  // Esc
  EXPECT_EQ(g_curCommand, 0);
  EXPECT_EQ(g_pickState, 0);
}

// The XY dialog's Z field opens the Z dialog when it takes the focus; the Z
// dialog takes a surface as the Z source; left as shown it changes nothing;
// a surface made of the one being edited is refused.
TEST_F(SurfaceFlowRoadTest, TheZOfABaseLineIsTypedOrTakenFromAnotherSurface) {
  MakeXy(601, 602, "3");
  // B takes A as its Z source from the Z dialog's "曲面参照".
  backend().WhenDialogOpens(kSurfaceReferenceDialogId,
                            [](DialogDriver& d) { ASSERT_TRUE(d.Click(surface_reference_ctl::kReference)); });
  ChooseSurfaces({0});
  InDialog(kXySurfaceDialogId);
  Command(cmd::kXy);
  ClickCurve(603);
  ClickCurve(604);
  ASSERT_EQ(g_surfaceIndexTable.count, 2);
  EXPECT_EQ(Stored(1).zSurface1, 4000);

  // B's Z dialog shows "[ XY_4000 ]"; OK without an edit keeps the source.
  backend().WhenDialogOpens(kPitInSurfaceListDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Select(surface_list_ctl::kList, 1));
    ASSERT_TRUE(d.Click(surface_list_ctl::kChoose));
  });
  backend().WhenDialogOpens(kSurfaceReferenceDialogId, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetText(surface_reference_ctl::kValue), "[ XY_4000 ]");
    ASSERT_TRUE(d.Click(surface_reference_ctl::kOk));
  });
  InDialog(kXySurfaceDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Focus(xy_ctl::kZ)); });
  backend().WhenDialogOpens(kPitInSurfaceListDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Click(platform::kIdCancel)); });
  Command(cmd::kEditList);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  EXPECT_EQ(Stored(1).zSurface1, 4000);
  EXPECT_EQ(Stored(1).z1, 0.0);

  // A, edited, may not take B (made of A) as its Z source: a beep, no change;
  // a typed Z replaces its source.
  const int beeps = backend().BeepCount();
  backend().WhenDialogOpens(kPitInSurfaceListDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Select(surface_list_ctl::kList, 0));
    ASSERT_TRUE(d.Click(surface_list_ctl::kChoose));
  });
  backend().WhenDialogOpens(kSurfaceReferenceDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Click(surface_reference_ctl::kReference));
    ASSERT_FALSE(d.dialog().HasEnded()) << "the refused choice leaves the Z dialog open";
    ASSERT_TRUE(d.Type(surface_reference_ctl::kValue, "-2.5"));
    ASSERT_TRUE(d.Click(surface_reference_ctl::kOk));
  });
  ChooseSurfaces({1});
  InDialog(kXySurfaceDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Click(xy_ctl::kZButton)); });
  backend().WhenDialogOpens(kPitInSurfaceListDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.Click(platform::kIdCancel)); });
  Command(cmd::kEditList);
  ASSERT_TRUE(backend().Problems().empty()) << backend().Problems().front();
  EXPECT_GT(backend().BeepCount(), beeps);
  EXPECT_EQ(Stored(0).zSurface1, 0);
  EXPECT_EQ(Stored(0).z1, -2.5);
}

}  // namespace
}  // namespace dorn::test
