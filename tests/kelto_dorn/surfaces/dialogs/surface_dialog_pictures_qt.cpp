// Every surface dialog built by the desktop backend on the off-screen
// platform, with a surface of its kind loaded, saved as a PNG picture in the
// build folder (looked at, not compared).
#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/surfaces/model_steps.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "platform/headless/headless_backend.h"
#include "platform/text.h"
#include "tests/support/dialog_picture_qt.h"
#include "tests/support/test_support.h"

namespace dorn::test {
namespace {

// Loads the shared tables once per test: curves 601–604, three stored surfaces and qup rows. The
// offscreen backend goes in last, so every dialog built in a test draws into a picture.
class SurfaceDialogPictureTest : public testsupport::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    platform::headless::InstallHeadlessBackend();
    ResetAppState();
    ResetSurfaceState();
    ClearSurfaceTable();
    // Appends each curve at g_curveCount and then increments it; its name is the fixed prefix
    // followed by the key, so key 601 ends in "601".
    for (std::int32_t key : {601, 602, 603, 604}) {
      CurveRecord& c = g_curveTable[static_cast<std::size_t>(g_curveCount++)];
      c.key = key;
      platform::SetFieldText(c.name, platform::Sjis("輪郭") + std::to_string(key));
    }
    // Stores XY, REF and FILLET records in that order, so the list and table dialogs have one row
    // of each kind to show.
    Store(SurfaceKind::Xy, "XY_4000");
    Store(SurfaceKind::Ref, "REF_4100");
    Store(SurfaceKind::Fillet, "FLT_4200");
    // Row 1 names surface 4000 and row 2 names 4100, with side 2 and resolution 6, so the model
    // table shows filled rows as well as defaults.
    DefaultQupSettings(0);
    g_qupSettings.rows[1].surfaceKey = 4000;
    g_qupSettings.rows[2].surfaceKey = 4100;
    g_qupSettings.rows[2].side = 2;
    g_qupSettings.rows[2].resolution = 6;
    testsupport::InstallOffscreenQtBackend("dorn_surface_dialogs_picture_tests");
  }
  // Registers one surface of `kind` under `name`, built on curves 601 and 602.
  void Store(SurfaceKind kind, const char* name) {
    ResetSurfaceRecord();
    g_curSurface.kind = static_cast<std::int32_t>(kind);
    g_curSurface.mode = 1;
    g_curSurface.baseLine1 = 601;
    g_curSurface.curvesA[0] = 602;
    // Only REF gets a curvesB[0] of 4000, and only FILLET gets Z surfaces 4000 and 4100; these
    // keys are outside the curve table's 601–604.
    g_curSurface.curvesB[0] = kind == SurfaceKind::Ref ? 4000 : kNoCurveKey;
    g_curSurface.zSurface1 = kind == SurfaceKind::Fillet ? 4000 : 0;
    g_curSurface.zSurface2 = kind == SurfaceKind::Fillet ? 4100 : 0;
    // Points the current slot at the next free index record, so the name written into
    // records[count] below lands on the record this call registers.
    g_surfaceIndexTable.currentSlot = g_surfaceIndexTable.count;
    MakeSurfaceName();
    // Runs after MakeSurfaceName, so the given name replaces the generated one.
    platform::SetFieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(g_surfaceIndexTable.count)].name, name);
    ASSERT_TRUE(RegisterSurface(1));
  }
  // The working surface of a kind with curves, Z values and rows filled.
  SurfaceDialogTexts Working(SurfaceKind kind, int mode, const char* title) {
    // Each call starts from a reset record, so a field set for one kind never carries over to the
    // next dialog.
    ResetSurfaceRecord();
    SurfaceDefinition& s = g_curSurface;
    s.key = 4300;
    s.kind = static_cast<std::int32_t>(kind);
    s.mode = mode;
    s.baseLine1 = 601, s.baseLine2 = 603;
    s.curvesA[0] = 602, s.curvesA[1] = 604, s.curvesB[0] = 603, s.curvesB[1] = 604;
    // z1 gives a typed Z and zSurface2 a surface reference, so fields of both forms are filled.
    s.z1 = -12.5, s.zSurface2 = 4000;
    s.x[0] = 10.0, s.y[0] = 5.0, s.x[1] = 35.0, s.y[1] = -2.5;
    s.x[16] = 3.0, s.x[17] = 5.0, s.x[30] = 20.0, s.y[30] = 10.0;
    // The second text matches key 4300, set above.
    return {platform::Sjis(title), "SURFACE_4300"};
  }
};

// Titles keep their leading tabs and trailing spaces, and the fillet titles are empty.
TEST_F(SurfaceDialogPictureTest, KindDialogs) {
  SurfaceDialogTexts t = Working(SurfaceKind::Xy, 1, "\t ＸＹ曲面登録  ");
  CXySurfaceDlg xy(t);
  testsupport::SaveDialogPicture(xy, "idd183_xy_surface.png", 200, 150);
  t = Working(SurfaceKind::Xz, 0x1001, "\t\tＸＺ曲面登録  ");
  CXzSurfaceDlg xz(t);
  testsupport::SaveDialogPicture(xz, "idd184_xz_surface.png", 200, 150);
  t = Working(SurfaceKind::Gl, 0x1001, "\t\tＧＬ曲面登録  ");
  CGlSurfaceDlg gl(t);
  testsupport::SaveDialogPicture(gl, "idd185_gl_surface.png", 300, 250);
  t = Working(SurfaceKind::Bl, 2, "\t ＢＬ曲面登録  ");
  CBaseLineSurfaceDlg bl(t);
  testsupport::SaveDialogPicture(bl, "idd186_bl_surface.png", 200, 200);
  t = Working(SurfaceKind::Roll, 0, "\t  ＲＯＬＬ曲面登録\t");
  CRotationSurfaceDlg roll(t);
  testsupport::SaveDialogPicture(roll, "idd187_roll_surface.png", 200, 120);
  t = Working(SurfaceKind::Space, 0x1004, "\t   ＳＰＡＣＥ曲面登録  ");
  CSpaceSurfaceDlg space(t);
  testsupport::SaveDialogPicture(space, "idd188_space_surface.png", 300, 250);
  t = Working(SurfaceKind::XyRib, 6, "\t ＸＹＲＩＢ曲面登録\t ");
  CXyRibSurfaceDlg xyRib(t);
  testsupport::SaveDialogPicture(xyRib, "idd189_xyrib_surface.png", 300, 250);
  t = Working(SurfaceKind::BlRib, 5, "\t ＢＬＲＩＢ曲面登録\t ");
  CTwoBaseRibSurfaceDlg blRib(t);
  testsupport::SaveDialogPicture(blRib, "idd190_blrib_surface.png", 300, 250);
  // Fields set between Working and the dialog's constructor are already in the record when that
  // dialog is built.
  t = Working(SurfaceKind::Ref, 2, "\t ＲＥＦ曲面登録\t ");
  g_curSurface.curvesB[0] = 4000;
  g_curSurface.z2 = 30.0;
  CRefSurfaceDlg ref(t);
  testsupport::SaveDialogPicture(ref, "idd191_ref_surface.png", 200, 200);
  t = Working(SurfaceKind::Fillet, 3, "");
  g_curSurface.zSurface1 = 4000, g_curSurface.zSurface2 = 4100;
  CFilletSurfaceDlg fillet(t);
  testsupport::SaveDialogPicture(fillet, "idd192_fillet_surface.png", 300, 250);
  t = Working(SurfaceKind::PlusFillet, 1, "");
  // Same dialog class as the plain fillet, but a different kind and option 4, so the picture shows
  // the plus-fillet form.
  g_curSurface.option = 4, g_curSurface.zSurface1 = 4000, g_curSurface.zSurface2 = 4100;
  CFilletSurfaceDlg plusFillet(t);
  testsupport::SaveDialogPicture(plusFillet, "idd192_plus_fillet_surface.png", 300, 250);
  t = Working(SurfaceKind::Scale, 0x1003, "\t SCALE曲面登録\t");
  g_curSurface.x[1] = 45.0;
  CScaleSurfaceDlg scale(t);
  testsupport::SaveDialogPicture(scale, "idd277_scale_surface.png", 300, 250);
}

TEST_F(SurfaceDialogPictureTest, ListsZValueAndModelTable) {
  CPitInSurfaceListDlg list(0xF100);
  testsupport::SaveDialogPicture(list, "idd327_surface_definition_list.png", 300, 200);
  CSurfaceListDlg names;
  testsupport::SaveDialogPicture(names, "idd182_surface_list.png", 150, 150);
  // Leaves only zSurface1 set, so the Z dialog built with 1 has a surface source to show.
  ResetSurfaceRecord();
  g_curSurface.zSurface1 = 4000;
  CSurfaceReferenceDlg z(1);
  testsupport::SaveDialogPicture(z, "idd180_surface_reference.png", 150, 60);
  CSurfaceTableDlg table;
  testsupport::SaveDialogPicture(table, "idd194_model_table.png", 300, 250);
}

}  // namespace
}  // namespace dorn::test
