// The NC data creation, post settings and machining order dialogs built by
// the desktop backend with a small drawing behind them; each is saved as a
// PNG picture in the build folder (looked at, not compared).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/machining_info_dialog.h"
#include "kelto_dorn/camdata/machining_order_dialog.h"
#include "kelto_dorn/camdata/nc_create_dialog.h"
#include "kelto_dorn/camdata/post_setting_dialog.h"
#include "kelto_dorn/camdata/program_number_dialog.h"
#include "kelto_dorn/camdata/tcode_comment_dialog.h"
#include "kelto_dorn/camdata/three_axis_menu_dialog.h"
#include "kelto_dorn/machining/machining_state.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"
#include "tests/support/dialog_picture_qt.h"

namespace dorn::test {
namespace {

class DialogPictureTest : public CamDataTest {
 protected:
  void SetUp() override {
    CamDataTest::SetUp();
    testsupport::InstallOffscreenQtBackend("dorn_camdata_picture_tests");
    AddPointCurve(501, {{10.0, 10.0}, {30.0, 10.0}});
    for (int i = 0; i < 3; ++i) {
      HoleDefinition h;
      h.number = 10000 + 1000 * i;
      h.atc = 3 + i;
      AddHoleDefinition(h);
    }
  }

  // Opens the dialog on the desktop backend, lets it lay out, saves it.
  void Picture(platform::Dialog& dialog, const char* file, int minWidth = 200, int minHeight = 150) {
    testsupport::SaveDialogPicture(dialog, file, minWidth, minHeight);
  }
};

TEST_F(DialogPictureTest, NcDataCreationDialog) {
  CNcDataCreateDlg dialog(Services());
  Picture(dialog, "idd239_nc_data_creation.png");
}

TEST_F(DialogPictureTest, PostSettingsDialog) {
  CPostSettingDlg dialog;
  Picture(dialog, "idd234_post_settings.png");
}

TEST_F(DialogPictureTest, MachiningOrderDialog) {
  CMachiningOrderM00Dlg dialog(Services());
  Picture(dialog, "idd353_machining_order.png");
}

TEST_F(DialogPictureTest, ToolCommentDialog) {
  OrderAllItems();
  std::filesystem::create_directories(ToolCommentPath().parent_path());
  handover::ToolCommentRecord r;
  r.toolNumber = 3;
  platform::SetFieldText(r.comment1, platform::Sjis("センタードリル φ3"));
  platform::SetFieldText(r.comment2, "90 DEG");
  ASSERT_TRUE(handover::WriteToolComments(ToolCommentPath(), {r}));
  CTCodeCommentDlg dialog;
  Picture(dialog, "idd348_tcode_comments.png", 200, 80);
}

TEST_F(DialogPictureTest, ProgramNumberDialog) {
  g_drawingHeader.programNumber = 1234;
  platform::SetFieldText(g_drawingHeader.programComment, platform::Sjis("ブラケット 第２工程"));
  g_drawingHeader.programNumberForm = 1;
  CProgramNumberDlg dialog;
  Picture(dialog, "idd231_program_number.png");
}

TEST_F(DialogPictureTest, LayerSplitChoiceMenu) {
  g_curMachiningDef.kind = kLayerSplitMenuKind;
  CThreeAxisMenuDlg dialog;
  Picture(dialog, "idd225_layer_split_choice.png", 200, 60);
}

TEST_F(DialogPictureTest, MachiningInformationDialog) {
  std::filesystem::create_directories(ProcessListPath().parent_path());
  std::ofstream(ProcessListPath(), std::ios::binary)
      << "  No.  PROCESS              TOOL   T   S      F\r\n"
      << "   1   " << platform::Sjis("穴加工_10000") << "      DRILL  T03 S1200 F100\r\n"
      << "   2   " << platform::Sjis("穴加工_11000") << "      DRILL  T04 S1200 F100\r\n"
      << std::string(200, '-') << "\r\n";
  CMachiningInfoDlg dialog;
  Picture(dialog, "idd241_machining_information.png");
}

}  // namespace
}  // namespace dorn::test
