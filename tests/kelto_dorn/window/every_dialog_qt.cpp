// Every dialog of Kelto_Dorn, once, built by the desktop backend on a
// 1366 x 768 screen: no two controls of one id, no text that code page 932
// cannot carry, the window within the screen with its closing buttons in
// sight, every control of every page whole. A dialog class the sources hold
// but the table below does not make fails the test by its name.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QComboBox>
#include <fstream>
#include <QTest>
#include <QScreen>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/camdata/data_transfer_dialog.h"
#include "kelto_dorn/camdata/machining_order_dialog.h"
#include "kelto_dorn/camdata/nc_check_dialog.h"
#include "kelto_dorn/camdata/nc_create_dialog.h"
#include "kelto_dorn/camdata/post_list_dialog.h"
#include "kelto_dorn/camdata/post_setting_dialog.h"
#include "kelto_dorn/camdata/process_name_dialog.h"
#include "kelto_dorn/camdata/spindle_code_dialog.h"
#include "kelto_dorn/camdata/machining_info_dialog.h"
#include "kelto_dorn/camdata/program_number_dialog.h"
#include "kelto_dorn/camdata/screw_lead_dialog.h"
#include "kelto_dorn/camdata/tcode_comment_dialog.h"
#include "kelto_dorn/camdata/three_axis_menu_dialog.h"
#include "kelto_dorn/dialogs/choice_dialogs.h"
#include "kelto_dorn/dialogs/color_palette_dialog.h"
#include "kelto_dorn/dialogs/login_dialog.h"
#include "kelto_dorn/dialogs/prompts.h"
#include "kelto_dorn/dialogs/view_settings_dialog.h"
#include "kelto_dorn/dialogs/work_settings_dialog.h"
#include "kelto_dorn/document/cam_requests.h"
#include "kelto_dorn/document/message_dialog.h"
#include "kelto_dorn/drawing/contour_dialogs.h"
#include "kelto_dorn/drawing/curve_list_dialog.h"
#include "kelto_dorn/drawing/curve_register_dialog.h"
#include "kelto_dorn/drawing/dimension_style_dialog.h"
#include "kelto_dorn/drawing/dimension_value_dialog.h"
#include "kelto_dorn/drawing/layer_split.h"
#include "kelto_dorn/drawing/rib_line_dialog.h"
#include "kelto_dorn/drawing/spiral_curve_dialog.h"
#include "kelto_dorn/drawing/taper_contour_dialog.h"
#include "kelto_dorn/camdata/machining_range_dialog.h"
#include "kelto_dorn/machining/dialogs/compound_dialog.h"
#include "kelto_dorn/machining/dialogs/section_cut_dialogs.h"
#include "kelto_dorn/machining/dialogs/surface_define_dialog.h"
#include "kelto_dorn/machining/dialogs/surface_style_dialogs.h"
#include "kelto_dorn/machining/dialogs/screw_define_dialog.h"
#include "kelto_dorn/machining/dialogs/taper_define_dialog.h"
#include "kelto_dorn/machining/dialogs/wire_define_dialog.h"
#include "kelto_dorn/files/dialogs/backup_dialog.h"
#include "kelto_dorn/files/dialogs/cad_file_list_dialog.h"
#include "kelto_dorn/files/dialogs/copy_progress_dialog.h"
#include "kelto_dorn/files/dialogs/data_edit_dialog.h"
#include "kelto_dorn/files/dialogs/drawing_file_list_dialog.h"
#include "kelto_dorn/files/dialogs/dxf_out_property_dialog.h"
#include "kelto_dorn/files/dialogs/file_copy_dialog.h"
#include "kelto_dorn/files/dialogs/file_list_dialog.h"
#include "kelto_dorn/files/dialogs/file_server_dialog.h"
#include "kelto_dorn/files/dialogs/import_select_dialog.h"
#include "kelto_dorn/files/dialogs/print_dialogs.h"
#include "kelto_dorn/files/draw_state_dialog.h"
#include "kelto_dorn/files/plotter_output.h"
#include "kelto_dorn/files/port_setting_dialog.h"
#include "kelto_dorn/files/rename_dialog.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/dialogs/approach_dialogs.h"
#include "kelto_dorn/machining/dialogs/area_cut_dialogs.h"
#include "kelto_dorn/machining/dialogs/capsule_machining_dialog.h"
#include "kelto_dorn/machining/dialogs/capsule_name_dialogs.h"
#include "kelto_dorn/machining/dialogs/centring_dialog.h"
#include "kelto_dorn/machining/dialogs/check_surface_dialog.h"
#include "kelto_dorn/machining/dialogs/condition_dialogs.h"
#include "kelto_dorn/machining/dialogs/contour_define_dialog.h"
#include "kelto_dorn/machining/dialogs/defaults_dialog.h"
#include "kelto_dorn/machining/dialogs/define_group_dialog.h"
#include "kelto_dorn/machining/dialogs/definition_frame_dialog.h"
#include "kelto_dorn/machining/dialogs/definition_list_dialog.h"
#include "kelto_dorn/machining/dialogs/draw_line_dialog.h"
#include "kelto_dorn/machining/dialogs/finish_pass_dialog.h"
#include "kelto_dorn/machining/dialogs/hole_aux_dialogs.h"
#include "kelto_dorn/machining/dialogs/hole_define_dialog.h"
#include "kelto_dorn/machining/dialogs/hole_process_dialog.h"
#include "kelto_dorn/machining/dialogs/omit_dialog.h"
#include "kelto_dorn/machining/dialogs/process_select_dialog.h"
#include "kelto_dorn/machining/dialogs/repeat_dialogs.h"
#include "kelto_dorn/machining/dialogs/single_step_hole_dialogs.h"
#include "kelto_dorn/machining/dialogs/time_estimate_dialog.h"
#include "kelto_dorn/machining/dialogs/tool_detail_dialog.h"
#include "kelto_dorn/machining/dialogs/tool_select_dialog.h"
#include "kelto_dorn/machining/dialogs/transform_dialogs.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/tooldb/dialogs/machine_atc_dialog.h"
#include "kelto_dorn/tooldb/dialogs/tool_database_dialog.h"
#include "kelto_dorn/tooldb/dialogs/tool_info_convert_dialog.h"
#include "kelto_dorn/tooldb/dialogs/tool_setup_dialog.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "kelto_dorn/tooldb/folder_names.h"
#include "kelto_dorn/tooldb/last_tool_dialog.h"
#include "kelto_dorn/tooldb/tool_record.h"
#include "kelto_dorn/document/system_state.h"
#include "platform/process.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"
#include "tests/support/dialog_picture_qt.h"
#include "tests/support/dialog_screen_check_qt.h"

namespace dorn::test {
namespace {

using testsupport::DialogEntry;

// Builds every dialog of the program under the desktop backend on a small screen and checks each
// one whole. It also checks the layout of a few dialogs closely and clicks every button once.
// SetUp builds one document that all dialogs can open on: a machine with three ATC rows, a closed
// line curve with key 601, a tool base with one tool folder and its selection file, and one stored
// hole definition in the machining order. Table lists each dialog class by name with a factory
// that makes it as the program does. Definition factories first reset the working machining
// definition to a kind. The layout and button tests take the table, or single dialogs, from this
// fixture.
class EveryDialogTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    testsupport::InstallSmallScreenQtBackend("dorn_every_dialog_qt_tests");
    // Three ATC rows. StartDefinition gives the hole kind 0xB400 the second row (index 1) and
    // every other kind the first.
    WriteMachine({{"ENDMILL", "EM10", 10.0f, 0.0f, 0.0f, 0.0f, 10},
                  {"DRILL", "DR8", 8.0f, 0.0f, 118.0f, 2.0f, 8, 81, 1500, 100.0f},
                  {"CHAMFER", "CH6", 6.0f, 0.0f, 90.0f, 0.0f, 6, 0, 2500, 250.0f}});
    // Five points with the last equal to the first, so curve 601 is closed. StartDefinition and
    // the taper_contour entry both refer to key 601.
    AddLineCurve(601, {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}});
    // A tool base with one tool folder, and the selection file naming it and
    // the machine, as the database editors read it on opening.
    ToolRecord tool{};
    platform::SetFieldText(tool.secName, "EM10");
    tool.diameter = 10.0f;
    tool.flatRadius = 5.0f;
    const auto file = ToolFilePath("BASE1", "END");
    // Without a path there is nowhere to write the tool record, so the setup stops here.
    ASSERT_TRUE(file.has_value());
    // One record: EM10 with diameter 10 and flat radius 5. The editors and the ATC dialog list it
    // on opening.
    testsupport::WriteFileBytes(*file, testsupport::RecordBytes(1, [&tool](int) { return tool; }));
    SetBaseName("BASE1");
    SetToolName("END");
    SetMachineName("MC1");
    // The selection is written after the base, tool folder and machine names are set, so it names
    // all three.
    ASSERT_TRUE(WriteDbSelection().ok());
    // One stored hole definition in the machining order, for the ATC ranking.
    StartDefinition(0xB400);
    document().definitions.Slot(0) = g_curMachiningDef;
    g_machiningCount = 1;
    ResetOrderItems();
    g_orderItems[0].number = 1;
    // The order item, the order list and the index record below share the key 10000, so the order
    // points to the stored definition.
    g_orderItems[0].id = 10000;
    g_machiningOrderList[0] = 10000;
    // Its name, as the definition's registration keeps it: a drawing the
    // dialogs save holds every definition with its name and key.
    DefinitionIndexRecord& name = g_machiningIndexTable.records[0];
    name.key = 10000;
    name.slot = 0;
    name.kindCode = 0xB400;
    platform::SetFieldText(name.name, platform::Sjis("穴加工"));
    g_machiningIndexTable.count = 1;
  }

  // The working definition of a kind, with its first step on the first tool.
  void StartDefinition(std::int32_t kind) {
    // Resets the working definition against the document's ATC table. Each Definition factory
    // calls this, so no dialog sees what an earlier one changed.
    ResetMachiningRecord(document().atc);
    g_curMachiningDef.kind = kind;
    // The first curve refers to the closed curve 601 made in SetUp.
    g_curMachiningDef.curves[0].type = 1;
    g_curMachiningDef.curves[0].key = 601;
    g_curStepIndex = 0;
    // EnsureFirstStep makes sure step 0 exists before its tool is set.
    EnsureFirstStep(g_curMachiningDef);
    // Takes a copy of the ATC record for the first step.
    g_curMachiningDef.stepTools[0] = document().atc.Record(kind == 0xB400 ? 1 : 0);
  }

  template <class D, class... Args>
  static DialogEntry Entry(std::string name, Args&&... args) {
    // [=] copies the arguments into the factory. Each call makes a fresh dialog from those copies,
    // and nothing is built until the check asks for it.
    return {std::move(name), [=] { return std::unique_ptr<platform::Dialog>(new D(args...)); }};
  }
  DialogEntry Definition(std::string name, std::int32_t kind, std::function<platform::Dialog*()> make) {
    // Captures this: the factories call the fixture's StartDefinition, so they must not outlive
    // the fixture.
    return {std::move(name), [this, kind, make] {
              StartDefinition(kind);
              return std::unique_ptr<platform::Dialog>(make());
            }};
  }

  // Rebuilt on each call; every factory it returns makes its dialog only when called.
  std::vector<DialogEntry> Table();

  // Held by the fixture so that the CamServices reached through the table's factories lives past
  // Table's return.
  std::unique_ptr<CamServices> services_;
  // One set of surface texts shared by every surface dialog through the reference the factories
  // capture.
  SurfaceDialogTexts surfaceTexts_;
  // Fixture members that the dialogs built through captured this are given; they live as long as
  // the fixture.
  int printMode_ = 800, printChoice_ = 0;
  double feedFactor_ = 1.0, spindleFactor_ = 1.0;
  std::int32_t lastTCode_ = 0;
  bool plotStop_ = false;
};

// Every dialog class of the program, made as the program makes it.
std::vector<DialogEntry> EveryDialogTest::Table() {
  CKelDoc& doc = document();
  DocAtcTable& atc = doc.atc;
  // Each call to Table replaces services_ with services built from the current document.
  services_ = std::make_unique<CamServices>(DocumentCamServices(doc));
  const CamServices& services = *services_;
  handover::DrawingHeader& header = g_drawingHeader;
  SurfaceDialogTexts& surfaceTexts = surfaceTexts_;
  // Entry serves dialogs whose arguments may be copied. Dialogs given doc.tools, doc.atc,
  // doc.definitions, the header, the services or a fixture member are written as lambdas, because
  // Entry would copy them. fillet_define and model_define both use DefinitionRunner::Model but
  // start from different kinds.
  return {
      // Main frame, document and the program's own dialogs.
      Entry<CMessageDlg>("message", platform::Sjis("図面を保存しました")),
      Entry<CAboutDlg>("about"),
      Entry<CColorPaletteDlg>("colour_palette"),
      Entry<CWorkSettingsDlg>("work_settings"),
      Entry<CLineWidthDlg>("line_width"),
      Entry<CLineTypePickDlg>("line_type"),
      Entry<CResolutionPickDlg>("resolution"),
      Entry<CPointInputDlg>("point_input"),
      Entry<CSlopeAngleDlg>("slope_angle"),
      Entry<CLoginDlg>("login"),
      Entry<CViewSettingsDlg>("view_settings"),
      Entry<CValueInputDlg>("value_input"),
      Entry<CPointPickDlg>("point_pick"),
      // Drawing commands.
      Entry<CTaperContourDlg>("taper_contour", 601, 0, true),
      Entry<CSpiralCurveDlg>("spiral_curve"),
      Entry<CCurveRegisterDlg>("curve_register"),
      Entry<CLayerSplitDlg>("layer_split"),
      Entry<CDimensionStyleDlg>("dimension_style"),
      Entry<CDimensionValueDlg>("dimension_value", ValueParts{"25", "+0.1", "-0.05", "H7"}),
      Entry<CRectContourDlg>("rectangle_contour"),
      Entry<CPolygonContourDlg>("polygon_contour"),
      Entry<CRibLineDlg>("rib_lines"),
      Entry<CCurveListDlg>("curve_list"),
      // Tool, machine and hole-process databases.
      {"tool_database", [&doc] { return std::unique_ptr<platform::Dialog>(new CToolDatabaseDlg(doc.tools)); }},
      {"tool_setup", [&doc] { return std::unique_ptr<platform::Dialog>(new CToolSetupDlg(doc.tools, 0)); }},
      {"tool_info_convert",
       [this] { return std::unique_ptr<platform::Dialog>(new CToolInfoConvertDlg(feedFactor_, spindleFactor_)); }},
      {"machine_atc", [&doc] { return std::unique_ptr<platform::Dialog>(new CMachineAtcDbDlg(doc.atc, doc.tools)); }},
      {"last_tool", [this] { return std::unique_ptr<platform::Dialog>(new CLastToolDlg(lastTCode_)); }},
      {"hole_process", [&atc] { return std::unique_ptr<platform::Dialog>(new CHoleProcessDbDlg(atc)); }},
      {"tool_select", [&atc] { return std::unique_ptr<platform::Dialog>(new CToolSelectDlg(atc)); }},
      Entry<CProcessNameSelectDlg>("process_name_select"),
      // Machining definitions, each kind as the definition flow opens it.
      Definition("contour_define", 0xA000, [&atc] { return new CContourDefineDlg(DefinitionRunner::Contour, atc); }),
      Definition("char_contour_define", 0x8000,
                 [&atc] { return new CContourDefineDlg(DefinitionRunner::CharContour, atc); }),
      Definition("taper_define", 0xDA00, [&atc] { return new CTaperDefineDlg(atc); }),
      Definition("axis25_define", 0xD000, [&atc] { return new CAxis25DefineDlg(atc); }),
      Definition("surface_define", 0xE300,
                 [&atc] { return new CSurface3AxisDefineDlg(DefinitionRunner::Surface3Axis, atc); }),
      Definition("model_define", 0xF300,
                 [&atc] { return new CSurface3AxisDefineDlg(DefinitionRunner::Model, atc); }),
      Definition("fillet_define", 0xF400,
                 [&atc] { return new CSurface3AxisDefineDlg(DefinitionRunner::Model, atc); }),
      Definition("compound_contour", 0xD000, [] { return new CCompoundContourDlg; }),
      Definition("compound_surface", 0xE300, [] { return new CCompoundSurfaceDlg; }),
      Definition("surface_path_option", 0xF300, [] { return new CSurfacePathOptionDlg; }),
      Definition("model_style", 0xF300, [] { return new CModelStyleDlg; }),
      Definition("model_box", 0xF300, [] { return new CModelBoxDlg; }),
      Definition("wire_define", 0xC000, [] { return new CWireDefineDlg; }),
      Definition("wire_define_two_axis", 0xC100, [] { return new CWireDefineDlg; }),
      Definition("screw_define", 0xF700, [&atc] { return new CScrewDefineDlg(atc); }),
      Definition("hole_define", 0xB400, [&atc] { return new CHoleDefineDlg(atc); }),
      Definition("helical_hole_define", 0xB800, [&atc] { return new CHelicalHoleDlg(atc); }),
      Definition("deep_hole_define", 0xBC00, [&atc] { return new CDeepHoleDlg(atc); }),
      Definition("tool_detail", 0xA000, [] { return new CToolDetailDlg; }),
      Definition("approach", 0xA000, [] { return new CApproachDlg; }),
      Definition("escape", 0xA000, [] { return new CEscapeDlg; }),
      Definition("helical_approach", 0xA000, [] { return new CHelicalApproachDlg; }),
      Definition("tool_compensation", 0xA000, [] { return new CToolCompensationDlg; }),
      Definition("corner_feed", 0xA000, [] { return new CCornerFeedDlg; }),
      Definition("chamfer", 0xA000, [] { return new CChamferDlg; }),
      Definition("repeat_machining", 0xA000, [] { return new CRepeatMachiningDlg; }),
      Definition("repeat_range", 0xD000, [] { return new CRepeatRangeDlg; }),
      Definition("repeat_section_cut", 0xE300, [] { return new CRepeatSectionCutDlg; }),
      Definition("taper_section_cut", 0xDA00, [] { return new CTaperSectionCutDlg; }),
      Definition("machining_range", 0xF700, [] { return new CMachiningRangeDlg; }),
      Definition("screw_lead", 0xF700, [] { return new CScrewLeadDlg; }),
      Definition("move", 0xA000, [] { return new CMoveDlg; }),
      Definition("multi_piece", 0xA000, [] { return new CMultiPieceDlg; }),
      Definition("rotation", 0xA000, [] { return new CRotationDlg; }),
      Definition("shrink", 0xA000, [] { return new CShrinkDlg; }),
      Definition("axis_conversion", 0xA000, [] { return new CAxisConversionDlg; }),
      Definition("omit", 0xA000, [] { return new COmitDlg; }),
      Definition("check_surface", 0xA000, [] { return new CCheckSurfaceDlg; }),
      {"surface_xy", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CXySurfaceDlg(surfaceTexts)); }},
      {"surface_xz", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CXzSurfaceDlg(surfaceTexts)); }},
      {"surface_gl", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CGlSurfaceDlg(surfaceTexts)); }},
      {"surface_bl", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CBaseLineSurfaceDlg(surfaceTexts)); }},
      {"surface_roll", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CRotationSurfaceDlg(surfaceTexts)); }},
      {"surface_space", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CSpaceSurfaceDlg(surfaceTexts)); }},
      {"surface_xyrib", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CXyRibSurfaceDlg(surfaceTexts)); }},
      {"surface_blrib", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CTwoBaseRibSurfaceDlg(surfaceTexts)); }},
      {"surface_ref", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CRefSurfaceDlg(surfaceTexts)); }},
      {"surface_fillet", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CFilletSurfaceDlg(surfaceTexts)); }},
      {"surface_scale", [&surfaceTexts] { return std::unique_ptr<platform::Dialog>(new CScaleSurfaceDlg(surfaceTexts)); }},
      {"surface_pit_in_list", [] { return std::unique_ptr<platform::Dialog>(new CPitInSurfaceListDlg(0xF100)); }},
      Entry<CSurfaceListDlg>("surface_names"),
      {"surface_z", [] { return std::unique_ptr<platform::Dialog>(new CSurfaceReferenceDlg(1)); }},
      Entry<CSurfaceTableDlg>("surface_model_table"),
      Definition("draw_lines", 0xA000, [] { return new CDrawLineDlg; }),
      Definition("area_cut", 0xA000, [] { return new CAreaCutDlg; }),
      Definition("figure_resolution", 0xA000, [] { return new CFigureResolutionDlg; }),
      Definition("x_axis_develop", 0xA000, [] { return new CXAxisDevelopDlg; }),
      Definition("hole_chamfer_detail", 0xB400, [] { return new CHoleChamferDetailDlg; }),
      Definition("box_hole_style", 0xB400, [] { return new CBoxHoleStyleDlg; }),
      Entry<CFinishPassInitDlg>("finish_pass"),
      Entry<CAutoCenteringDlg>("auto_centring"),
      Entry<CTimeEstimateDlg>("time_estimate"),
      Entry<CDefineDefaultsDlg>("definition_defaults"),
      Entry<CDefineGroupDlg>("define_group"),
      Entry<CCapsuleNameSetDlg>("capsule_name_set"),
      Entry<CCapsuleNameListDlg>("capsule_name_list"),
      Entry<CCapsuleMachiningDlg>("capsule_machining"),
      {"definition_list",
       [&doc] { return std::unique_ptr<platform::Dialog>(new CDefineListDlg(doc.definitions, doc.atc, 0xF100)); }},
      {"atc_rank_confirm",
       [&doc] { return std::unique_ptr<platform::Dialog>(new CAtcRankConfirmDlg(doc.definitions)); }},
      // CAM data and NC settings.
      Entry<CSpindleCodeDlg>("spindle_code"),
      Entry<CProcessNameDlg>("process_name"),
      Entry<CPostSettingDlg>("post_settings"),
      Entry<CTCodeCommentDlg>("tcode_comments"),
      Entry<CProgramNumberDlg>("program_number"),
      Entry<CMachiningInfoDlg>("machining_information"),
      Entry<CThreeAxisMenuDlg>("two_choice_menu"),
      Entry<CPostListDlg>("post_list"),
      Entry<CMachiningOrderM00Dlg>("machining_order", services),
      Entry<CNcDataCreateDlg>("nc_create", services),
      Entry<CNcDataCheckDlg>("nc_check", services),
      {"data_transfer",
       [&services, &header] { return std::unique_ptr<platform::Dialog>(new CDataTransferDlg(services, header)); }},
      // File management and output devices.
      Entry<CPortSettingDlg>("port_setting", 0),
      Entry<CPlotterOutputDlg>("plotter_output"),
      {"plot_progress", [this] { return std::unique_ptr<platform::Dialog>(new CPlotProgressDlg(plotStop_)); }},
      Entry<CDrawStateDlg>("draw_state", 0),
      Entry<CImportSelectDlg>("import_select"),
      Entry<CCadFileListDlg>("cad_file_list"),
      Entry<CDrawingFileListDlg>("drawing_file_list"),
      {"data_edit", [&header] { return std::unique_ptr<platform::Dialog>(new CDataEditDlg(header)); }},
      {"print_output", [this] { return std::unique_ptr<platform::Dialog>(new CPrintOutputDlg(printMode_)); }},
      {"print_list",
       [this] { return std::unique_ptr<platform::Dialog>(new CPrintListDlg(printMode_, printChoice_)); }},
      Entry<CFileServerDlg>("file_server"),
      Entry<CDxfOutPropertyDlg>("dxf_out_property", std::string("SAMPLE.DXF")),
      Entry<CFileCopyDlg>("file_copy"),
      Entry<CFileListDlg>("file_list"),
      Entry<CCopyProgressDlg>("copy_progress"),
      Entry<CBackupDlg>("backup"),
      Entry<CRenameDlg>("rename", std::string("TEST")),
  };
}

TEST_F(EveryDialogTest, EveryDialogFitsASmallScreenWhole) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The size is checked first, so every later check runs on the small screen.
  ASSERT_EQ(screen.width(), testsupport::kSmallScreenWidth);
  ASSERT_EQ(screen.height(), testsupport::kSmallScreenHeight);
  // Checks each dialog of the table against the rules in the file's heading. It is also given the
  // source folder to find dialog classes that the table lacks.
  testsupport::CheckEveryDialog(Table(), testsupport::SourceRoot() / "kelto_dorn");
}

// The machine ATC editor on the small screen: the tool list stands beside
// the ATC rows, so that the row a tool goes into is in sight while the tool
// is double-clicked, and the first double click places it.
TEST_F(EveryDialogTest, TheAtcRowsAndTheToolsToPlaceStandInSightTogether) {
  CKelDoc& doc = document();
  CMachineAtcDbDlg dialog(doc.atc, doc.tools);
  ASSERT_TRUE(dialog.CreateModeless());
  testsupport::SettleQt();
  QDialog* window = platform::qt::DialogWindow(dialog);
  ASSERT_NE(window, nullptr);
  namespace id = machine_atc;
  auto* list = qobject_cast<QListWidget*>(testsupport::ControlWidget(window, id::kRecordList));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->count(), 0) << "the tool folder lists no tool";
  // The first row, an inner row and the last row (kRows) stand in for all rows.
  for (int row : {1, 8, id::kRows}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(testsupport::WidgetInSight(window, testsupport::ControlWidget(window, id::kRowFieldBase + row)));
  }
  EXPECT_TRUE(testsupport::WidgetInSight(window, list)) << "the tool list is out of sight beside the rows";
  // The picture is for looking at, not compared.
  testsupport::SavePicture(window->grab(), "every_dialog/machine_atc_side_by_side.png");
  // The fourth row is empty: chosen, then the first tool double-clicked.
  qobject_cast<QAbstractButton*>(testsupport::ControlWidget(window, id::kRowButtonBase + 4))->click();
  testsupport::SettleQt();
  const QRect item = list->visualItemRect(list->item(0));
  // The double click is sent to the list's viewport, at the centre of the first item's rectangle.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
  testsupport::SettleQt();
  EXPECT_NE(dialog.GetText(id::kRowFieldBase + 4), "") << "the first double click placed no tool";
  dialog.DestroyWindow();
}

// The hole definition's steps: the heading stands over the step rows, and
// each row holds its depth and then its tool line, as the heading names them.
TEST_F(EveryDialogTest, TheHoleStepRowsStandUnderTheirHeadingDepthFirst) {
  StartDefinition(0xB400);
  CHoleDefineDlg dialog(document().atc);
  ASSERT_TRUE(dialog.CreateModeless());
  testsupport::SettleQt();
  QDialog* window = platform::qt::DialogWindow(dialog);
  ASSERT_NE(window, nullptr);
  QLabel* heading = nullptr;
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->text().startsWith(QString::fromUtf8("深さ[Z]"))) heading = l;
  ASSERT_NE(heading, nullptr);
  // Maps a widget's rectangle into window coordinates, so widgets with different parents can be
  // compared.
  const auto at = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  // Eight step rows, each a depth control and a tool line control.
  for (int s = 0; s < 8; ++s) {
    SCOPED_TRACE(s);
    QWidget* depth = testsupport::ControlWidget(window, hole_ctl::kStepDepth[s]);
    QWidget* line = testsupport::ControlWidget(window, hole_ctl::kStepLine[s]);
    ASSERT_TRUE(depth && line);
    EXPECT_LT(at(heading).bottom(), at(depth).top()) << "the heading stands under a step row";
    EXPECT_LT(at(depth).right(), at(line).left()) << "the depth is not the row's first cell";
    // The gap between the depth's right edge and the line's left edge must be under 40 pixels.
    EXPECT_LT(at(line).left() - at(depth).right(), 40) << "the depth stands apart from its tool line";
    // The two centres must lie within 6 pixels of each other vertically, that is, on one row.
    EXPECT_LT(std::abs(at(depth).center().y() - at(line).center().y()), 6) << "the depth is not on its tool line's row";
  }
  testsupport::SavePicture(window->grab(), "every_dialog/hole_define_steps.png");
  dialog.DestroyWindow();
}

// Each button of each dialog clicked once through its widget, the closing
// ones last: no crash, no other window closed, no box in English or naming
// something internal. The table is split over several cases that CTest runs
// side by side.
constexpr int kButtonShards = 6;
// The parameter is the shard index passed to ClickEveryButton.
class EveryDialogButtonsTest : public EveryDialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryDialogButtonsTest, EachButtonClickedOnceLeavesTheProgramWhole) {
  // A click that starts the companion program (an NC run, a check) ends it
  // again: the test leaves no program running.
  testsupport::ClickEveryButton(Table(), GetParam(), kButtonShards, [] {
    if (g_companionProcessId == 0) return;
    // The process is ended and then waited for; resetting the id to 0 makes the next call return
    // at once.
    platform::EndDetached(g_companionProcessId);
    platform::WaitForDetached(g_companionProcessId, 5000);
    g_companionProcessId = 0;
  });
}

// Range(0, kButtonShards) makes six cases with indices 0 to 5.
INSTANTIATE_TEST_SUITE_P(Shards, EveryDialogButtonsTest, ::testing::Range(0, kButtonShards));

}  // namespace
}  // namespace dorn::test

namespace dorn::test {
namespace {

// The drawing file list: a click on the 図面名 field's arrow takes the focus
// from the unit field, whose text names one of its items; the unit is not
// chosen again, so the second name and the drawing name stay.
TEST_F(EveryDialogTest, TheDrawingListKeepsItsNamesWhenTheFocusLeavesTheUnitField) {
  namespace fs = std::filesystem;
  // Two units under home, each with PGM/SEG. Only SAMPLE holds drawings, so the unit field has
  // more than one item to name.
  fs::create_directories(home() / "SAMPLE" / "PGM" / "SEG");
  fs::create_directories(home() / "OTHER" / "PGM" / "SEG");
  // The content does not matter; the files only have to exist with the .MZF ending.
  std::ofstream(home() / "SAMPLE" / "PGM" / "SEG" / "TEST.MZF") << "x";
  std::ofstream(home() / "SAMPLE" / "PGM" / "SEG" / "SECOND.MZF") << "x";
  CDrawingFileListDlg dialog;
  ASSERT_TRUE(dialog.CreateModeless());
  testsupport::SettleQt();
  QDialog* window = platform::qt::DialogWindow(dialog);
  ASSERT_NE(window, nullptr);
  namespace id = drawing_list;
  // On opening, the dialog has already filled the second name with PGM.
  ASSERT_EQ(dialog.GetText(id::kSecond), "PGM");
  auto* file = qobject_cast<QComboBox*>(testsupport::ControlWidget(window, id::kFile));
  ASSERT_NE(file, nullptr);
  // A click 8 pixels in from the combo's right edge, at half its height, lands on its arrow and
  // takes the focus from the unit field.
  QTest::mouseClick(file, Qt::LeftButton, {}, QPoint(file->width() - 8, file->height() / 2));
  testsupport::SettleQt();
  // If the click opened the item list, Escape closes it without choosing.
  if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  testsupport::SettleQt();
  EXPECT_EQ(dialog.GetText(id::kUnit), "SAMPLE");
  EXPECT_EQ(dialog.GetText(id::kSecond), "PGM") << "the second name was emptied";
  EXPECT_EQ(dialog.GetText(id::kFile), "TEST") << "the drawing name was emptied";
  // The drawing header in g_drawingHeader keeps PGM too, not only the field.
  EXPECT_EQ(platform::FieldText(g_drawingHeader.secondName), "PGM");
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace dorn::test
