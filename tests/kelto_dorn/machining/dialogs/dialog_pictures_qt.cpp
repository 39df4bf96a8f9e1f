// The tool choice and the shared definition dialog built by the desktop
// backend, each saved as a PNG picture in the build folder (looked at, not
// compared).

#include <cstdlib>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QTimer>
#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/dialogs/area_cut_dialogs.h"
#include "kelto_dorn/machining/dialogs/capsule_machining_dialog.h"
#include "kelto_dorn/machining/dialogs/centring_dialog.h"
#include "kelto_dorn/machining/dialogs/check_surface_dialog.h"
#include "kelto_dorn/machining/dialogs/compound_dialog.h"
#include "kelto_dorn/machining/dialogs/contour_define_dialog.h"
#include "kelto_dorn/machining/dialogs/define_group_dialog.h"
#include "kelto_dorn/machining/dialogs/definition_frame_dialog.h"
#include "kelto_dorn/machining/dialogs/definition_list_dialog.h"
#include "kelto_dorn/machining/dialogs/draw_line_dialog.h"
#include "kelto_dorn/machining/dialogs/finish_pass_dialog.h"
#include "kelto_dorn/machining/dialogs/hole_aux_dialogs.h"
#include "kelto_dorn/machining/dialogs/hole_define_dialog.h"
#include "kelto_dorn/machining/dialogs/omit_dialog.h"
#include "kelto_dorn/machining/dialogs/repeat_dialogs.h"
#include "kelto_dorn/machining/dialogs/single_step_hole_dialogs.h"
#include "kelto_dorn/machining/dialogs/surface_define_dialog.h"
#include "kelto_dorn/machining/dialogs/surface_style_dialogs.h"
#include "kelto_dorn/machining/dialogs/time_estimate_dialog.h"
#include "kelto_dorn/machining/dialogs/tool_select_dialog.h"
#include "kelto_dorn/machining/dialogs/transform_dialogs.h"
#include "kelto_dorn/machining/dialogs/section_cut_dialogs.h"
#include "kelto_dorn/machining/dialogs/taper_define_dialog.h"
#include "kelto_dorn/machining/dialogs/wire_define_dialog.h"
#include "kelto_dorn/camdata/machining_range_dialog.h"
#include "kelto_dorn/camdata/screw_lead_dialog.h"
#include "kelto_dorn/camdata/screw_lead_table.h"
#include "kelto_dorn/machining/dialogs/screw_define_dialog.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"
#include "tests/support/dialog_picture_qt.h"

namespace dorn::test {
namespace {

// Each picture test starts from a three-tool machine, an offscreen Qt backend and a current
// definition with its first step. The dialogs read g_curMachiningDef and other globals when they
// are built, so tests set the kind and step values before each construction, and the picture shows
// that state.
class DefinitionPictureTest : public DefinitionFlowTest {
 protected:
  void SetUp() override {
    DefinitionFlowTest::SetUp();
    // Three end mills, picked later through document().atc.Record(0..2), so step tools and lists
    // have real rows.
    WriteMachine({{"ENDMILL", "EM10", 10.0f, 0.0f, 0.0f, 0.0f, 10},
                  {"ENDMILL", "EM8", 8.0f, 0.0f, 0.0f, 0.0f, 8, 0, 1500, 300.0f},
                  {"ENDMILL", "EM6R1", 6.0f, 1.0f, 0.0f, 0.0f, 6, 0, 2500, 250.0f}});
    // The offscreen backend is installed after the machine is written and before any dialog is
    // built, so every dialog in these tests is a real Qt window.
    testsupport::InstallOffscreenQtBackend("dorn_machining_dialogs_picture_tests");
    ResetMachiningRecord(document().atc);
    g_curMachiningDef.kind = 0xA000;
    g_curStepIndex = 0;
    // Step 0 must exist before a dialog shows step values or tools.
    EnsureFirstStep(g_curMachiningDef);
  }

  // Saves the dialog's picture at no less than the given size. act, if given, gets the built
  // dialog, so layout checks can run on the same window that is saved.
  void Picture(platform::Dialog& dialog, const char* file, int minWidth = 200, int minHeight = 150,
               const std::function<void(platform::Dialog&)>& act = {}) {
    testsupport::SaveDialogPicture(dialog, file, minWidth, minHeight, act);
  }
  // The picture of a dialog made with no arguments.
  template <class DialogClass>
  void PictureOf(const char* file, int minWidth = 200, int minHeight = 150) {
    DialogClass dialog;
    Picture(dialog, file, minWidth, minHeight);
  }
};

// The column titles stand above the columns of the ATC list, not beside it.
TEST_F(DefinitionPictureTest, ToolSelectDialog) {
  CToolSelectDlg dialog(document().atc);
  Picture(dialog, "idd300_tool_select.png", 200, 150, [](platform::Dialog& d) {
    QDialog* window = platform::qt::DialogWindow(d);
    QWidget* list = testsupport::ControlWidget(window, tool_select_ctl::kList);
    ASSERT_NE(list, nullptr);
    QLabel* heading = nullptr;
    // The loop keeps the last label whose text starts with ATC番号, if there is more than one.
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->text().startsWith(QStringLiteral("ATC番号"))) heading = label;
    }
    ASSERT_NE(heading, nullptr);
    // Both rectangles are mapped into window coordinates, so the comparisons hold across nested
    // layouts.
    const QRect titles(heading->mapTo(window, QPoint(0, 0)), heading->size());
    const QRect rows(list->mapTo(window, QPoint(0, 0)), list->size());
    EXPECT_LE(titles.bottom(), rows.top());
    // A gap of up to 12 pixels is allowed between the two left edges.
    EXPECT_LT(std::abs(titles.left() - rows.left()), 12) << "the titles begin over the list";
    EXPECT_EQ(heading->font().family(), list->font().family()) << "in the list's font, so that they line up";
  });
}

TEST_F(DefinitionPictureTest, DefinitionFrame) {
  g_curMachiningDef.stepTools[0] = document().atc.Record(1);
  // A second process step, so the frame shows more than one step row.
  AddProcessStep();
  CDefinitionFrameDlg dialog(DefinitionRunner::Contour, document().atc);
  Picture(dialog, "idd299_definition_frame.png");
}

TEST_F(DefinitionPictureTest, ContourDialogs) {
  g_curMachiningDef.stepTools[0] = document().atc.Record(1);
  CContourDefineDlg contour(DefinitionRunner::Contour, document().atc);
  Picture(contour, "idd299_contour_define.png");
  // The kind is changed only after the first dialog is built, so each picture keeps the kind it
  // was built with.
  g_curMachiningDef.kind = 0x8000;
  CContourDefineDlg character(DefinitionRunner::CharContour, document().atc);
  Picture(character, "idd349_char_contour_define.png");
}

// The 2.5-axis dialog, its twin in the captions of its three kinds, the
// traverse styles, the model window and the two compound lists.
TEST_F(DefinitionPictureTest, SurfaceDefinitionDialogs) {
  g_curMachiningDef.stepTools[0] = document().atc.Record(1);
  g_curMachiningDef.kind = 0xD000;
  CAxis25DefineDlg axis25(document().atc);
  Picture(axis25, "idd322_axis25_define.png", 200, 150, [](platform::Dialog& d) {
    // No enabled button without a caption: the uncaptioned section traverse
    // does nothing here and is disabled; the shrink button says what it opens.
    QDialog* window = platform::qt::DialogWindow(d);
    auto* section = qobject_cast<QAbstractButton*>(testsupport::ControlWidget(window, surface_ctl::kSectionTraverse));
    auto* shrink = qobject_cast<QAbstractButton*>(testsupport::ControlWidget(window, surface_ctl::kShrink));
    ASSERT_TRUE(section && shrink);
    EXPECT_FALSE(section->isEnabled());
    EXPECT_FALSE(shrink->text().trimmed().isEmpty());
    // Scrolled only if the layout has a scroll area, so the shrink button appears in the saved
    // picture.
    if (auto* scroller = window->findChild<QScrollArea*>()) scroller->ensureWidgetVisible(shrink);  // in the picture
  });
  const std::pair<std::int32_t, const char*> twins[] = {
      {0xE300, "idd312_surface3axis_define.png"}, {0xF300, "idd312_model_define.png"}, {0xF400, "idd312_fillet_define.png"}};
  for (const auto& [kind, file] : twins) {
    g_curMachiningDef.kind = kind;
    // Each kind gets its own step mode (8, 4 or 0) before its dialog is built. The runner is
    // Surface3Axis only for 0xE300; the other two use Model.
    g_curMachiningDef.steps[0].stepMode = kind == 0xF400 ? 8 : kind == 0xF300 ? 4 : 0;
    CSurface3AxisDefineDlg twin(kind == 0xE300 ? DefinitionRunner::Surface3Axis : DefinitionRunner::Model,
                                document().atc);
    Picture(twin, file);
  }
  // The step mode is set again before each option dialog, because each reads it when built.
  g_curMachiningDef.steps[0].stepMode = 8;
  PictureOf<CSurfacePathOptionDlg>("idd229_surface_path_option.png", 100, 60);
  g_curMachiningDef.steps[0].stepMode = 0x15;
  PictureOf<CModelStyleDlg>("idd228_model_style.png", 100, 60);
  PictureOf<CModelBoxDlg>("idd254_model_box.png", 100, 60);
  g_curMachiningDef.kind = 0xD000;
  // Curves 601 and 602 exist so that both compound items point at live curves.
  AddLineCurve(601, {{0, 0}, {50, 0}});
  AddLineCurve(602, {{0, 0}, {0, -5}});
  g_curMachiningDef.curves[0] = CurveListItem{2, 601, 602, 1, 0, 15, 0, 0.0f, 30.0f, 300.0f, 0.0f};
  g_curMachiningDef.curves[1] = CurveListItem{2, 601, 0, 0, 0, 0, 0, 5.0f, 0.0f, 0.0f, 0.0f};
  PictureOf<CCompoundContourDlg>("idd323_compound_contour.png");
  PictureOf<CCompoundSurfaceDlg>("idd325_compound_surface.png");
}

// The 3-axis definition of a drawing whose surfaces only model machining
// takes (a rotation surface, an XZ surface with a long Japanese name): its
// 変更 opens the surface list, which names each of them with
// "※モデル加工専用" after it. Each line reads as it should (the name, cut
// to its column on a whole character, then the note) and is seen whole in
// the list, without scrolling sideways; chosen, it chooses nothing.
TEST_F(DefinitionPictureTest, TheThreeAxisSurfaceListNamesTheSurfacesOnlyModelMachiningTakes) {
  // The Japanese name is the long one that must be cut to the column.
  const std::pair<SurfaceKind, const char*> surfaces[] = {{SurfaceKind::Roll, "ROLL_DOME"},
                                                          {SurfaceKind::Xz, "屋根の断面を掃引した面の右側"}};
  for (int i = 0; i < 2; ++i) {
    SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(i)];
    s = ResetSurfaceDefinition();
    s.key = 801 + i;
    s.kind = static_cast<std::int32_t>(surfaces[i].first);
    DefinitionIndexRecord& r = g_surfaceIndexTable.records[static_cast<std::size_t>(i)];
    r = DefinitionIndexRecord{kIndexRecordSurface, s.key, i, s.kind, {}};
    // Index names are stored as Shift_JIS, which is what the list measures in bytes.
    platform::SetFieldText(r.name, platform::Sjis(surfaces[i].second));
  }
  g_surfaceIndexTable.count = 2;
  // The hook is replaced by the real modal surface list so that 変更 opens it; it is set back to
  // nullptr at the end so later tests are not affected.
  g_surfaceFlow.surfaceList = [] {
    CSurfaceListDlg list;
    return RunModalDialog(list);
  };
  g_curMachiningDef.kind = 0xE300;
  g_curMachiningDef.stepTools[0] = document().atc.Record(1);
  CSurface3AxisDefineDlg dialog(DefinitionRunner::Surface3Axis, document().atc);
  // Built modeless so the test can click 変更 itself; the window is destroyed by hand at the end.
  ASSERT_TRUE(dialog.CreateModeless());
  testsupport::SettleQt();
  QDialog* window = platform::qt::DialogWindow(dialog);
  ASSERT_NE(window, nullptr);
  auto* change = qobject_cast<QAbstractButton*>(testsupport::ControlWidget(window, surface_ctl::kChange));
  ASSERT_NE(change, nullptr);
  bool seen = false;
  // The zero-delay timer fires only once the click has started the list's modal loop, so
  // activeModalWidget is the list. If that lookup fails, seen stays false and the check after the
  // click reports it.
  QTimer::singleShot(0, [&] {
    QDialog* list = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (list == nullptr || list == window) return;
    testsupport::SettleQt();
    seen = true;
    auto* rows = qobject_cast<QListWidget*>(testsupport::ControlWidget(list, surface_list_ctl::kList));
    EXPECT_NE(rows, nullptr);
    // The names in a column 18 bytes wide: the long one cut after its
    // ninth character.
    const char* expected[] = {"ROLL_DOME           ※モデル加工専用", "屋根の断面を掃引し  ※モデル加工専用"};
    if (rows != nullptr) {
      EXPECT_EQ(rows->count(), 2);
      for (int i = 0; i < rows->count() && i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString text = rows->item(i)->text();
        EXPECT_EQ(text.toStdString(), expected[i]);
        // horizontalAdvance is compared with the viewport width, so a line the list could only
        // show by scrolling sideways fails.
        EXPECT_LE(rows->fontMetrics().horizontalAdvance(text), rows->viewport()->width())
            << "the line is cut off at the list's edge";
      }
    }
    testsupport::SavePicture(list->grab(), "idd182_three_axis_model_only_surfaces.png");
    // A note line chosen with 選択 chooses nothing.
    if (rows != nullptr && rows->count() > 0) rows->item(0)->setSelected(true);
    auto* choose = qobject_cast<QAbstractButton*>(testsupport::ControlWidget(list, platform::kIdOk));
    if (choose != nullptr) {
      choose->click();
    } else {
      ADD_FAILURE() << "the list has no 選択";
      // Without a 選択 button the list is rejected, so the modal loop ends and the test does not
      // hang.
      list->reject();
    }
  });
  change->click();
  testsupport::SettleQt();
  EXPECT_TRUE(seen) << "変更 opened no surface list";
  // Both checks are needed: no curve item was filled and no surface was added to the chosen set.
  EXPECT_EQ(g_curMachiningDef.curves[0].key, 0) << "a note line chose a surface";
  EXPECT_TRUE(g_chosenSurfaces.empty());
  testsupport::SavePicture(window->grab(), "idd312_three_axis_after_note_lines.png");
  dialog.DestroyWindow();
  g_surfaceFlow.surfaceList = nullptr;
}

TEST_F(DefinitionPictureTest, HoleDialogs) {
  MachiningDefinition& d = g_curMachiningDef;
  d.kind = 0xB400;
  // The global Z, the R point and the two steps' end depths (-15 and -8) set the depths the hole
  // dialogs draw.
  g_globalZ = 20.0;
  d.holeRPoint = 3.0;
  d.stepTools[0] = document().atc.Record(0);
  d.stepTools[0].tipLength = 2.0f;
  d.stepTools[0].fluteLength = 60.0f;
  d.steps[0].endDepth = -15.0;
  // The second step uses the third tool with a shorter flute, so the two steps differ in the
  // picture.
  d.stepTools[1] = document().atc.Record(2);
  d.stepTools[1].fluteLength = 20.0f;
  d.steps[1].endDepth = -8.0;
  CHoleDefineDlg hole(document().atc);
  Picture(hole, "idd309_hole_define.png");
  CHoleChamferDetailDlg chamfer;
  Picture(chamfer, "idd170_hole_chamfer_detail.png");
  // The helical and deep hole dialogs reuse the same g_curMachiningDef, with the step 0 values
  // changed.
  d.steps[0].chamferSize = 20.0;  // the helical hole diameter
  d.steps[0].areaCutValue = -5.0;
  d.steps[0].chamferTipDiameter = 5.0;
  CHelicalHoleDlg helical(document().atc);
  Picture(helical, "idd331_helical_hole.png");
  CDeepHoleDlg deep(document().atc);
  Picture(deep, "idd333_deep_hole.png");
  CBoxHoleStyleDlg box;
  Picture(box, "idd289_box_hole_style.png");
  // One ordered hole step, so the ranking has a line (and no message box).
  document().definitions.Slot(0) = d;
  ResetOrderItems();
  // The order item and the order list share id 10000, so the ranking finds one entry.
  g_orderItems[0].number = 1;
  g_orderItems[0].id = 10000;
  g_machiningOrderList[0] = 10000;
  CAtcRankConfirmDlg rank(document().definitions);
  Picture(rank, "idd330_atc_rank_confirm.png");
}

// The condition sub-dialogs, one picture each.
TEST_F(DefinitionPictureTest, ConditionDialogs) {
  g_curMachiningDef.steps[0].repeat[0] = RepeatBlock{1, 0, 0, 2, 0.0, 1.5, -6.0};
  PictureOf<CRepeatMachiningDlg>("idd310_repeat_machining.png");
  {
    // The range dialog is built under 0xD000, and the kind is set back to 0xA000 so the dialogs
    // after it see the fixture's kind.
    g_curMachiningDef.kind = 0xD000;
    CRepeatRangeDlg d;
    Picture(d, "idd313_repeat_range.png");
    g_curMachiningDef.kind = 0xA000;
  }
  {
    // Set before the move dialog is built, so its picture shows a filled first move entry.
    g_curMachiningDef.moveEntries[0].word4 = 1;
    CMoveDlg d;
    Picture(d, "idd209_move.png", 100, 60);
  }
  PictureOf<CMultiPieceDlg>("idd210_multi_piece.png", 100, 60);
  PictureOf<CRotationDlg>("idd208_rotation.png", 100, 60);
  PictureOf<CShrinkDlg>("idd205_shrink.png", 100, 60);
  PictureOf<CAxisConversionDlg>("idd206_axis_conversion.png", 100, 30);
  PictureOf<COmitDlg>("idd211_omit.png");
  PictureOf<CCheckSurfaceDlg>("idd217_check_surface.png");
  PictureOf<CDrawLineDlg>("idd282_draw_line.png", 100, 60);
  PictureOf<CAreaCutDlg>("idd201_area_cut.png", 100, 60);
  PictureOf<CFigureResolutionDlg>("idd207_figure_resolution.png", 100, 60);
  PictureOf<CXAxisDevelopDlg>("idd213_x_axis_develop.png", 100, 60);
  PictureOf<CFinishPassInitDlg>("idd352_finish_pass.png");
  PictureOf<CAutoCenteringDlg>("idd336_auto_centering.png");
  PictureOf<CTimeEstimateDlg>("idd166_time_estimate.png");
}

// The wire dialog of both kinds (the two-axis one with its four-axis
// controls disabled), the taper dialog, both section-cut layouts and the
// screw step's machining range dialog.
TEST_F(DefinitionPictureTest, WireTaperAndSectionDialogs) {
  g_curMachiningDef.kind = 0xC000;
  // The surface heights are set once for both wire pictures and the taper picture.
  g_curSurface.z1 = 10.0;
  g_curSurface.z2 = -5.0;
  {
    // Each dialog lives in its own scope, so it is destroyed before the kind changes for the next
    // one.
    CWireDefineDlg wire;
    Picture(wire, "idd316_wire_four_axis.png", 300, 200);
  }
  // The same dialog class built again after the kind change gives the two-axis picture.
  g_curMachiningDef.kind = 0xC100;
  {
    CWireDefineDlg wire;
    Picture(wire, "idd316_wire_two_axis.png", 300, 200);
  }
  g_curMachiningDef.kind = 0xDA00;
  {
    CTaperDefineDlg taper(document().atc);
    Picture(taper, "idd321_taper_define.png", 300, 200);
  }
  PictureOf<CRepeatSectionCutDlg>("idd224_repeat_section_cut.png", 100, 60);
  PictureOf<CTaperSectionCutDlg>("idd366_taper_section_cut.png", 100, 60);
  PictureOf<CMachiningRangeDlg>("idd271_machining_range.png", 100, 60);
}

TEST_F(DefinitionPictureTest, ListCapsuleAndGroupDialogs) {
  // Three stored contours on a curve, one of them with two curves.
  AddLineCurve(601, {{0, 0}, {20, 0}}, 2.0, 7);
  const char* names[] = {"輪郭加工_10000", "穴加工_11000", "文字輪郭_12000"};
  const std::int32_t kinds[] = {0xA000, 0xB400, 0x8000};
  for (int i = 0; i < 3; ++i) {
    MachiningDefinition& d = document().definitions.Slot(i);
    d.kind = kinds[i];
    d.curves[0] = PlainCurveItem(601);
    d.stepTools[0] = document().atc.Record(i);
    DefinitionIndexRecord& r = g_machiningIndexTable.records[static_cast<std::size_t>(i)];
    r.recordKind = 2;
    // Record key and definition number are written in one step (10000, 11000, 12000), so the two
    // cannot differ.
    r.key = d.number = 10000 + 1000 * i;
    r.slot = i;
    r.kindCode = d.kind;
    platform::SetFieldText(r.name, platform::Sjis(names[i]));
  }
  // Slot 0 gets a second item on the same curve, so its line counts two figures.
  document().definitions.Slot(0).curves[1] = PlainCurveItem(601);
  g_machiningCount = 3;
  {
    CDefineListDlg d(document().definitions, document().atc, 0xF100);
    Picture(d, "idd292_definition_list.png", 400, 300);
  }
  {
    // The capsule dialog is given slot 0 before it is built.
    g_capsuleSlot = 0;
    CCapsuleMachiningDlg d;
    Picture(d, "idd334_capsule_machining.png", 100, 60);
  }
  PictureOf<CDefineGroupDlg>("idd347_define_group.png", 100, 100);
}

// The screw definition with its two surfaces, and the lead table with a
// profile of three turns.
TEST_F(DefinitionPictureTest, ScrewDialogs) {
  const std::int32_t kinds[2] = {0x3000, 0x2000};
  const char* names[2] = {"YZ_BASE", "XZ_GROOVE"};
  for (int i = 0; i < 2; ++i) {
    // Two surface records, keys 701 and 702 in slots 0 and 1, for the curve item below to name.
    g_surfaceIndexTable.records[static_cast<std::size_t>(i)] =
        DefinitionIndexRecord{kIndexRecordSurface, 701 + i, i, kinds[i], {}};
    platform::SetFieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(i)].name, names[i]);
  }
  g_surfaceIndexTable.count = 2;
  // The current definition is reset again, so the screw kind and its first step replace what SetUp
  // built.
  ResetMachiningRecord(document().atc);
  g_curMachiningDef.kind = 0xF700;
  EnsureFirstStep(g_curMachiningDef);
  g_curMachiningDef.curves[0] = CurveListItem{1, 701, 702, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
  StepCondition& s = g_curMachiningDef.steps[0];
  s.chamferSize = 40.0;
  s.value64 = 10.0;
  s.value72 = 20.0;
  // 1080 is three full turns of 360, the same value handed to ScrewLeadProfile below, along with
  // 10 and 20.
  s.chamferToolPosition = 1080.0;
  CScrewDefineDlg screw(document().atc);
  Picture(screw, "idd314_screw_define.png");
  // The lead file's folder is created first, so the write can succeed on a clean build folder.
  std::filesystem::create_directories(handover::ScrewLeadFilePath(g_drawingHeader).parent_path());
  ASSERT_TRUE(handover::WriteScrewLeadTable(handover::ScrewLeadFilePath(g_drawingHeader),
                                            ScrewLeadProfile(10.0, 20.0, 1080.0))
                  .ok());
  CScrewLeadDlg leads;
  // The lead list is scrolled six steps before the picture is taken, so rows below the first page
  // appear.
  Picture(leads, "idd270_screw_lead.png", 100, 100, [](platform::Dialog& d) { d.UserScroll(lead_ctl::kScroll, 6); });
}

}  // namespace
}  // namespace dorn::test
