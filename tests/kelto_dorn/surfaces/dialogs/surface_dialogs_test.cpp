// The surface dialogs' own rules, driven headless: rows picked only below a
// row that exists, the scroll range, INS and DEL, a typed angle counted
// before "登  録", the wall fillet's disabled second surface, the Z field
// that never takes a typed Z, and the "[EOF]" line that chooses nothing.
#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/headless/dialog_driver.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/test_support.h"

namespace dorn::test {
namespace {

using platform::headless::DialogDriver;

class SurfaceDialogTest : public testsupport::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    backend_ = &platform::headless::InstallHeadlessBackend();
    ResetAppState();
    ResetSurfaceState();
    ResetSurfaceFlow();
    ResetSurfaceRecord();
  }
  void TearDown() override {
    ResetSurfaceFlow();
    ResetSurfaceState();
    ResetAppState();
    platform::UninstallBackend();
    ProgramFolderTest::TearDown();
  }
  // Runs `dialog`, driven by `act`; its end code (0 when `act` left it open).
  int Drive(platform::Dialog& dialog, std::function<void(DialogDriver&)> act) {
    int code = 0;
    backend_->WhenDialogOpens(dialog.TemplateId(), [&](DialogDriver& d) {
      act(d);
      if (!d.dialog().HasEnded()) d.PressEscape();
    });
    code = dialog.DoModal();
    return code;
  }
  platform::headless::HeadlessBackend* backend_ = nullptr;
  SurfaceDialogTexts texts{"", "S"};
};

// A rib or section of row r is asked for only when row r - 1 has its
// section; the scroll bar stops at 25, where row 31 stays out of sight.
TEST_F(SurfaceDialogTest, RibRowsArePickedInOrderAndScrollStopsAt25) {
  g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::XyRib);
  g_curSurface.mode = 5;
  CXyRibSurfaceDlg first(texts);
  EXPECT_EQ(Drive(first, [](DialogDriver& d) { ASSERT_TRUE(d.Focus(rib_ctl::kXyRibField[3])); }), surface_end::kCancel);
  g_curSurface.curvesA[2] = 602;
  CXyRibSurfaceDlg second(texts);
  EXPECT_EQ(Drive(second, [](DialogDriver& d) { ASSERT_TRUE(d.Focus(rib_ctl::kXyRibField[3])); }), 300);
  EXPECT_EQ(g_surfaceSection, 3);
  CXyRibSurfaceDlg third(texts);
  EXPECT_EQ(Drive(third, [](DialogDriver& d) { ASSERT_TRUE(d.Focus(rib_ctl::kXySectionField[0])); }), 400);
  EXPECT_EQ(g_surfaceSection, 0);

  CXyRibSurfaceDlg scrolled(texts);
  Drive(scrolled, [](DialogDriver& d) {
    ASSERT_TRUE(d.Scroll(surface_ctl::kScroll, 30));
    EXPECT_EQ(d.dialog().GetText(rib_ctl::kLabel[0]), "RIB[26]");
    EXPECT_EQ(d.dialog().GetText(rib_ctl::kLabel[5]), "RIB[31]");
  });
  EXPECT_EQ(g_surfaceListPosition, 25) << "kept for the next opening";
}

// INS at a row opens it and moves the rows below down; DEL takes it out.
TEST_F(SurfaceDialogTest, InsertAndDeleteRowsOfTheTable) {
  g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Gl);
  g_curSurface.curvesA[0] = 601, g_curSurface.curvesA[1] = 602;
  g_curSurface.x[1] = 7.0;
  CGlSurfaceDlg gl(texts);
  Drive(gl, [](DialogDriver& d) {
    ASSERT_TRUE(d.Click(surface_ctl::kInsert));
    ASSERT_TRUE(d.Focus(section_ctl::kSection[1]));
  });
  EXPECT_EQ(g_curSurface.curvesA[1], kNoCurveKey);
  EXPECT_EQ(g_curSurface.curvesA[2], 602);
  EXPECT_EQ(g_curSurface.x[2], 7.0);
  CGlSurfaceDlg again(texts);
  Drive(again, [](DialogDriver& d) {
    ASSERT_TRUE(d.Click(surface_ctl::kDelete));
    ASSERT_TRUE(d.Focus(section_ctl::kPoint[0]));
  });
  EXPECT_EQ(g_curSurface.curvesA[0], kNoCurveKey);
  EXPECT_EQ(g_curSurface.curvesA[1], 602);
  // "登録" closes the gap the insertion left.
  CGlSurfaceDlg stored(texts);
  EXPECT_EQ(Drive(stored, [](DialogDriver& d) { ASSERT_TRUE(d.Click(surface_ctl::kRegister)); }), surface_end::kStore);
  EXPECT_EQ(g_curSurface.curvesA[0], 602);
}

// "登  録" while an angle is being typed stores that angle first.
TEST_F(SurfaceDialogTest, ScaleStoresTheAngleBeingTyped) {
  g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Scale);
  g_curSurface.curvesA[0] = 601, g_curSurface.curvesA[1] = 602;
  CScaleSurfaceDlg scale(texts);
  EXPECT_EQ(Drive(scale,
                  [](DialogDriver& d) {
                    ASSERT_TRUE(d.Type(scale_ctl::kAngle[1], "37.5"));
                    ASSERT_TRUE(d.Click(scale_ctl::kRegister));
                  }),
            surface_end::kStore);
  EXPECT_EQ(g_curSurface.x[1], 37.5);
  // A value that is no number keeps the old one.
  CScaleSurfaceDlg again(texts);
  Drive(again, [](DialogDriver& d) {
    ASSERT_TRUE(d.Type(scale_ctl::kCentreX, "1/0"));
    ASSERT_TRUE(d.Click(scale_ctl::kRegister));
  });
  EXPECT_EQ(g_curSurface.x[30], 0.0);
}

TEST_F(SurfaceDialogTest, AFilletWithoutASecondSurfaceIsAWallFillet) {
  g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Fillet);
  g_curSurface.zSurface2 = kNoCurveKey;
  g_curSurface.x[16] = 2.0;
  CFilletSurfaceDlg fillet(texts);
  Drive(fillet, [](DialogDriver& d) {
    EXPECT_FALSE(d.dialog().IsEnabled(fillet_ctl::kSurface2Button));
    EXPECT_FALSE(d.dialog().IsVisible(fillet_ctl::kRib));
  });
  EXPECT_EQ(g_curSurface.kind, 0x7200);
}

// Focus on the XY dialog's Z field opens the Z dialog at once.
TEST_F(SurfaceDialogTest, TheZFieldOpensTheZDialog) {
  g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
  g_surfaceFlow.zValueDialog = [](int which) {
    EXPECT_EQ(which, 1);
    g_curSurface.z1 = 4.25;
    return 1;
  };
  CXySurfaceDlg xy(texts);
  Drive(xy, [](DialogDriver& d) {
    ASSERT_TRUE(d.Focus(xy_ctl::kZ));
    EXPECT_EQ(d.dialog().GetText(xy_ctl::kZ), "4.25");
    EXPECT_FALSE(d.Type(xy_ctl::kZ, "9")) << "the field takes no typing";
  });
}

TEST_F(SurfaceDialogTest, TheEofLineChoosesNothing) {
  CPitInSurfaceListDlg list(surface_list::kEdit);
  EXPECT_EQ(Drive(list,
                  [](DialogDriver& d) {
                    ASSERT_TRUE(d.Select(surface_list_ctl::kList, 0));
                    ASSERT_TRUE(d.Click(surface_list_ctl::kChoose));
                    EXPECT_FALSE(d.dialog().HasEnded());
                  }),
            surface_end::kCancel);
}

}  // namespace
}  // namespace dorn::test
