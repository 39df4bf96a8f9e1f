// Every dialog of Kelto_qup, once, built by the desktop backend on a
// 1366 x 768 screen: no two controls of one id, no text that code page 932
// cannot carry, the window within the screen with its closing buttons in
// sight, every control whole. A dialog class the sources hold but the table
// below does not make fails the test by its name.
#include <filesystem>

#include <gtest/gtest.h>

#include "kelto_qup/shell/about_dialog.h"
#include "kelto_qup/shell/display_settings_dlg.h"
#include "kelto_qup/shell/trace_radius_dlg.h"
#include "kelto_qup/shell/dnc_receive.h"
#include "kelto_qup/shell/nc_copy.h"
#include "kelto_qup/shell/nc_editor.h"
#include "kelto_qup/shell/nc_monitor_dlg.h"
#include "kelto_qup/shell/nfs_folder_dialogs.h"
#include "kelto_qup/shell/nfs_send.h"
#include "kelto_qup/shell/qup_app.h"
#include "platform/backend.h"
#include "platform/text.h"
#include "tests/kelto_qup/shell/sample_transfer_job.h"
#include "tests/support/dialog_screen_check_qt.h"
#include "tests/support/test_support.h"

namespace qup::shell {
namespace {

using testsupport::DialogEntry;

class EveryQupDialogTest : public testsupport::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    testsupport::InstallSmallScreenQtBackend("qup_every_dialog_qt_tests");
    program_ = test::WriteSampleNcProgram(app.run.job.Header, home());
    test::MapDriveWithMachineFolders(home());
    ApplyNfsDefaults(nfs);
    nfs.selection = 2;
  }
  void TearDown() override {
    platform::UninstallBackend();
    ProgramFolderTest::TearDown();
  }

  template <class D, class... Args>
  static DialogEntry Entry(std::string name, Args&&... args) {
    return {std::move(name), [&args...] { return std::unique_ptr<platform::Dialog>(new D(args...)); }};
  }

  CQupApp app;
  View3DSettings view3d;
  double traceRadius = 0.0;
  NfsSendSettings nfs{};
  std::filesystem::path program_;
  handover::DrawingHeader header_{};
  std::vector<DialogEntry> Table();
};

// Every dialog class of the companion, made as the program makes it.
std::vector<DialogEntry> EveryQupDialogTest::Table() {
  header_ = app.run.job.Header;
  handover::DrawingHeader& header = header_;
  const std::filesystem::path& file = program_;
  return {
      Entry<CAboutDlg>("qup_about"),
      Entry<CFindTextDlg>("qup_find_text"),
      {"qup_replace_text",
       [] { return std::unique_ptr<platform::Dialog>(new CReplaceTextDlg(true, true, "G81", "G83")); }},
      {"qup_nc_editor", [&file] { return std::unique_ptr<platform::Dialog>(new CNcEditDlg(file, "O100.NC")); }},
      {"qup_dnc_receive", [this] { return std::unique_ptr<platform::Dialog>(new CDncReceiveDlg(app.run)); },
       {CDncReceiveDlg::kExecute}},
      Entry<CDisplaySettingsDlg>("qup_display_settings", app.panes),
      Entry<CView3DSettingsDlg>("qup_view3d_settings", view3d),
      Entry<CNcCopyDlg>("qup_nc_copy", app.run),
      Entry<CUserDirListDlg>("qup_user_folders", nfs),
      Entry<CSendDriveDlg>("qup_send_drives", nfs),
      {"qup_nfs_send", [this, &header] { return std::unique_ptr<platform::Dialog>(new CNfsSendDlg(app.run, header, 0)); }},
      Entry<CNcMonitorDlg>("qup_nc_monitor", app.run),
      Entry<CTraceRadiusDlg>("qup_trace_radius", traceRadius),
  };
}

TEST_F(EveryQupDialogTest, EveryDialogFitsASmallScreenWhole) {
  testsupport::CheckEveryDialog(Table(), testsupport::SourceRoot() / "kelto_qup");
}

// Each button of each dialog clicked once through its widget, the closing
// ones last: no crash, no other window closed, no box in English or naming
// something internal.
TEST_F(EveryQupDialogTest, EachButtonClickedOnceLeavesTheProgramWhole) {
  testsupport::ClickEveryButton(Table(), 0, 1);
}

}  // namespace
}  // namespace qup::shell
