// The 3-D road through the real windows, as a machinist takes it from the
// README: a quarter arc drawn through three typed points and connected into
// a curve, a rotation surface made of it (a dome), a model machining
// definition with a ball end mill from the machine's tools, the NC data
// created by the companion Kelto_Dorn starts; the program run by rs274 and
// every move judged against the dome's own formula (the independent surface
// check); then the companion's 3-D display opened from its menu, turned with
// the mouse, and left with the window's close box. Each step leaves its
// picture in the build folder's artefacts ("dome_NN_*.png").
#include <QMouseEvent>
#include <QToolBar>

#include "kelto_qup/shell/companion.h"
#include "platform/gl/offscreen_gl_context.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "shared/handover/display_record.h"
#include "shared/handover/drawing_header.h"
#include "tests/end_to_end/desktop_road.h"
#include "tests/kelto_qup/support/rs274.h"
#include "tests/kelto_qup/support/surface_check.h"

namespace dorn::test {
namespace {

// Dialog templates, controls and commands on the road.
constexpr int kPointDialog = 161, kXEdit = 1015, kYEdit = 1016;
constexpr int kCircleThroughThreePoints = 32854, kAutoConnect = 32905, kRotationSurface = 32948;
constexpr int kRotationSurfaceRegister = 1047;

// The dome: a quarter circle of radius 15 in the profile's plane (distance
// from the axis, height) from the rim (15, 0) over the top (0, 15), turned
// about the vertical axis through (60, 40); a ball end mill of 10.
constexpr double kRadius = 15.0, kAxisX = 60.0, kAxisY = 40.0, kBall = 5.0;

// The companion's menu item of the 3-D display.
constexpr char kModel3DCaption[] = "3D_モデル";

class DomeRoadTest : public DesktopRoadTest {
 protected:
  void SetUp() override {
    DesktopRoadTest::SetUp();
    picturePrefix = "dome";
    pictureCount = 0;
    // The model run takes the companion about 30 s under the sanitizers on
    // an idle machine; CI runs it beside other tests on two cores.
    programWaitSeconds = 420;
    roadTimeoutMs = 540000;  // inside the 600 s CTest gives a case
  }
  void TearDown() override {
    platform::SetGlWindowFactory({});
    DesktopRoadTest::TearDown();
  }

  static void TypePoint(platform::Dialog& d, double x, double y) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", x);
    DesktopUser::Type(d, kXEdit, text);
    DesktopUser::Enter(d);
    std::snprintf(text, sizeof text, "%.4f", y);
    DesktopUser::Type(d, kYEdit, text);
    DesktopUser::Enter(d);
  }
};

// The dome as the oracle knows it: the sphere's height over the disc.
testsupport::FormulaSurface Dome() {
  testsupport::FormulaSurface s;
  s.name = "dome";
  s.height = [](double x, double y, double& z) {
    const double r = std::hypot(x - kAxisX, y - kAxisY);
    if (r > kRadius + 1e-9) return false;
    z = std::sqrt(std::max(0.0, kRadius * kRadius - r * r));
    return true;
  };
  s.xmin = kAxisX - kRadius;
  s.xmax = kAxisX + kRadius;
  s.ymin = kAxisY - kRadius;
  s.ymax = kAxisY + kRadius;
  s.top = kRadius;
  return s;
}

// The action of a window's menu bar whose caption is `caption`, its menus
// brought up to date as opening them does.
QAction* MenuAction(QMenuBar* bar, const QString& caption) {
  std::function<QAction*(QMenu*)> find = [&](QMenu* menu) -> QAction* {
    emit menu->aboutToShow();
    for (QAction* a : menu->actions()) {
      if (QMenu* sub = a->menu()) {
        if (QAction* found = find(sub)) return found;
      } else if (a->text() == caption) {
        return a;
      }
    }
    return nullptr;
  };
  for (QAction* top : bar->actions()) {
    if (top->menu() == nullptr) continue;
    if (QAction* a = find(top->menu())) return a;
  }
  return nullptr;
}

// Where a 3-D frame differs from its background: the box of its drawn
// pixels (left, top, right, bottom), empty when nothing is drawn.
struct DrawnBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
};
DrawnBox Drawn(const platform::Bitmap& frame) {
  const platform::Color background = frame.Pixel(1, 1) & platform::kColorMask;
  DrawnBox box{frame.Width(), frame.Height(), -1, -1};
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      if ((frame.Pixel(x, y) & platform::kColorMask) == background) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// The name of the next picture of the road.
std::string NextPicture(const std::string& step) {
  char name[96];
  std::snprintf(name, sizeof name, "%s_%02d_%s.png", picturePrefix.c_str(), ++pictureCount, step.c_str());
  return name;
}

void SaveFrame(const platform::Bitmap& frame, const std::string& step) {
  QImage image(frame.Width(), frame.Height(), QImage::Format_RGB32);
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const platform::Color c = frame.Pixel(x, y);
      image.setPixel(x, y, qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)));
    }
  }
  testsupport::SavePicture(QPixmap::fromImage(image), NextPicture(step));
}

// The paths and the model stand whole inside the 3-D frame, a few pixels
// off every edge, and are more than a speck in it (the fit takes in the
// rapids up at the tool change height too).
void ExpectFramed(const platform::Bitmap& frame, const std::string& when) {
  ASSERT_FALSE(frame.IsEmpty()) << when << ": no 3-D frame";
  const DrawnBox box = Drawn(frame);
  ASSERT_FALSE(box.Empty()) << when << ": nothing drawn in the 3-D display";
  constexpr int kMargin = 3;
  EXPECT_GE(box.left, kMargin) << when << ": the picture runs off the left edge";
  EXPECT_GE(box.top, kMargin) << when << ": the picture runs off the top edge";
  EXPECT_LT(box.right, frame.Width() - kMargin) << when << ": the picture runs off the right edge";
  EXPECT_LT(box.bottom, frame.Height() - kMargin) << when << ": the picture runs off the bottom edge";
  const double wide = static_cast<double>(box.right - box.left) / frame.Width();
  const double high = static_cast<double>(box.bottom - box.top) / frame.Height();
  EXPECT_GT(std::max(wide, high), 0.15) << when << ": the picture fills " << wide << " x " << high << " of the display";
}

TEST_F(DomeRoadTest, ADomeFromAQuarterArcIsCutWithABallWithoutGougeAndShownIn3D) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The companion's request as Kelto_Dorn handed it over (the companion
  // takes it over once, leaving "none" in the record).
  decltype(handover::DrawingHeader::startMode) startMode = 0, subMode = 0;
  RunProgram([&](CKelApp&, DesktopUser& user) {
    user.Picture("started");
    // The quarter arc through its rim, a point half-way and its top.
    const double half = kRadius / std::sqrt(2.0);
    for (const auto& [x, y] : {std::pair{kRadius, 0.0}, std::pair{half, half}, std::pair{0.0, kRadius}}) {
      user.OnDialog(kPointDialog, [x, y](platform::Dialog& d) { TypePoint(d, x, y); });
    }
    ASSERT_TRUE(user.Choose(kCircleThroughThreePoints));
    ASSERT_TRUE(user.Idle()) << "dialog " << user.NextWaiting() << " never came";
    user.Picture("quarter_arc");

    // The arc as one curve: the automatic connection from a pick of it, a
    // click beside it to take the pick, no start and end points.
    user.OnDialog(kCurveRegisterDialogId, [&](platform::Dialog& d) {
      user.Picture(d, "curve_name");
      DesktopUser::Click(d, kCurveRegisterButton);
    });
    ASSERT_TRUE(user.Choose(kAutoConnect));
    user.ClickAt(half, half);
    user.ClickAt(-20, -20);
    user.ClickAt(-20, -20, Qt::RightButton);
    user.Picture("connected");
    ASSERT_TRUE(user.Idle()) << "dialog " << user.NextWaiting() << " never came";
    ASSERT_EQ(g_curveCount, 1);

    // The rotation surface: the curve picked, the axis typed, registered.
    user.OnDialog(kPointDialog, [](platform::Dialog& d) { TypePoint(d, kAxisX, kAxisY); });
    user.OnDialog(kRotationSurfaceDialogId, [&](platform::Dialog& d) {
      user.Picture(d, "rotation_surface");
      DesktopUser::Click(d, kRotationSurfaceRegister);
    });
    ASSERT_TRUE(user.Choose(kRotationSurface));
    user.ClickAt(half, half);
    user.Picture("dome");
    ASSERT_TRUE(user.Idle()) << "dialog " << user.NextWaiting() << " never came";

    // The tool database: the ball end mill typed field by field; the
    // machine with it in its first row.
    {
      using namespace tool_field;
      ASSERT_TRUE(RegisterTools(
          user, {{{kSecName, "BALL10"}, {kDiameter, "10"}, {kCornerRadius, "5"}, {kSpindleSpeed, "3000"}, {kFeed, "800"}}},
          "ball_end_mill"));
    }
    ASSERT_TRUE(PlaceToolsOnNewMachine(user, 1));

    // The model machining definition: the dome chosen from the surface
    // list, the ball chosen from the machine's tools, stored from the
    // dialog's menu.
    user.OnDialog(kSurfaceListDialogId, [&](platform::Dialog& d) {
      DesktopUser::Select(d, surface_list_ctl::kList, 0);
      user.Picture(d, "surface_choice");
      DesktopUser::Click(d, platform::kIdOk);
    });
    user.OnDialog(312, [&](platform::Dialog& d) {
      user.OnDialog(kToolSelectDialogId, [&](platform::Dialog& t) {
        DesktopUser::Select(t, tool_select_ctl::kList, 0);
        user.Picture(t, "model_tool_choice");
        DesktopUser::Click(t, tool_select_ctl::kOk);
      });
      DesktopUser::Click(d, frame_ctl::kChooseTool);
      user.Picture(d, "model_definition");
      DesktopUser::MenuItem(d, "登録");
    });
    ASSERT_TRUE(user.Choose(define_cmd::kModel));
    user.Picture("model_defined");
    ASSERT_TRUE(user.Idle()) << "dialog " << user.NextWaiting() << " never came";
    ASSERT_EQ(g_machiningCount, 1);

    // The machining order and the NC data creation, whose output starts the
    // companion installed beside Kelto_Dorn.
    ASSERT_TRUE(CreateNcData(user, "machining_order", {}, [&] {
      startMode = g_drawingHeader.startMode;
      subMode = g_drawingHeader.subMode;
    }));
    ASSERT_TRUE(user.Idle()) << "dialog " << user.NextWaiting() << " never came";
    ASSERT_NE(companion_, 0) << "the companion was not started";
    nc_ = WaitForProgram();
    user.Picture("nc_created");
    ASSERT_FALSE(nc_.empty()) << "no NC program came from the companion: " << Listing();
  });
  for (const std::string& m : messages_) ADD_FAILURE() << "message on the road: " << m;
  EndCompanion();
  ASSERT_FALSE(nc_.empty());
  const std::string program = ReadText(nc_);
  // The program beside the pictures, to be read with them.
  std::error_code copied;
  fs::copy_file(nc_, testsupport::BinaryFolder() / "artefacts" / "dome_program.nc",
                fs::copy_options::overwrite_existing, copied);

  // Nothing of the run says its NC data is unfinished: not the program, nor
  // the process list and reports written beside it.
  for (const auto& e : fs::recursive_directory_iterator(home())) {
    if (!e.is_regular_file()) continue;
    EXPECT_EQ(ReadText(e.path()).find(platform::Sjis("未完成")), std::string::npos)
        << e.path().lexically_relative(home()) << " says the NC data is unfinished\n"
        << platform::Cp932ToUtf8(ReadText(e.path()));
  }

  // The companion as the machinist sees it after the run: its window on the
  // same program folder, given the same request again, runs the same
  // creation and lists what it said. The desktop here has no OpenGL, so the
  // 3-D display draws into an off-screen OpenGL context over the same view.
  handover::DrawingHeader header;
  ASSERT_TRUE(handover::ReadDrawingHeader(home() / handover::kSystemRecordFileName, header).ok());
  header.startMode = startMode;
  header.subMode = subMode;
  ASSERT_TRUE(handover::WriteDrawingHeader(home() / handover::kSystemRecordFileName, header).ok());
  testsupport::InstallOffscreenQtBackend("dome_road_tests");
  platform::InstallOffscreenGlWindows();
  std::vector<std::string> said;
  std::vector<handover::CDisplayRecord> shownPaths;
  {
    qup::shell::Companion companion;
    auto& frame = static_cast<platform::qt::QtFrame&>(*companion.window);
    frame.SetWindowRect({0, 0, 1280, 740});
    companion.Show();
    QMainWindow* window = frame.Window();
    QListWidget* list = static_cast<platform::qt::QtViewListBox&>(frame.View().ListBox()).Widget();
    const QString end = QString::fromUtf8("【実行終了】");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until &&
           (list->count() == 0 || list->item(list->count() - 1)->text() != end)) {
      QApplication::processEvents();
    }
    testsupport::SettleQt();
    for (int i = 0; i < list->count(); ++i) said.push_back(list->item(i)->text().toStdString());
    ASSERT_FALSE(said.empty());
    ASSERT_EQ(said.back(), end.toStdString()) << "the companion's run did not end";
    testsupport::SavePicture(window->grab(), NextPicture("companion"));

    shownPaths = companion.doc.Records();
    // The 3-D display from the menu: framed on the paths and the model.
    QAction* model3d = MenuAction(window->menuBar(), QString::fromUtf8(kModel3DCaption));
    ASSERT_NE(model3d, nullptr) << "the companion has no menu item " << kModel3DCaption;
    ASSERT_TRUE(model3d->isEnabled()) << kModel3DCaption << " is not offered";
    model3d->trigger();
    testsupport::SettleQt();
    ASSERT_NE(companion.view->GLMode, 0) << "the 3-D display did not open";
    companion.view->Gl().Paint();
    platform::Bitmap opened = companion.view->Gl().ReadFrame();
    SaveFrame(opened, "3d_opened");
    ExpectFramed(opened, "at opening");

    // Turned with the left button dragged across the view: framed again.
    QWidget* view = static_cast<platform::qt::QtView&>(frame.View()).Widget();
    const QPoint from(view->width() / 2, view->height() / 2);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step) {
      // A move with the button held, as the desktop sends it while dragging.
      const QPointF at = from + QPoint(step * 12, -step * 8);
      QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view, &move);
      testsupport::SettleQt();
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(96, -64));
    testsupport::SettleQt();
    companion.view->Gl().Paint();
    platform::Bitmap turned = companion.view->Gl().ReadFrame();
    SaveFrame(turned, "3d_turned");
    EXPECT_NE(turned.Pixels(), opened.Pixels()) << "the drag did not turn the 3-D display";
    ExpectFramed(turned, "after a turn");

    // The window's close box leaves the 3-D display; the window stays.
    window->close();
    testsupport::SettleQt();
    EXPECT_TRUE(window->isVisible()) << "the close box in 3-D closed the companion's window";
    EXPECT_EQ(companion.view->GLMode, 0) << "the close box left the 3-D display open";
    // The tool bar's 3D button stands up again with the display closed.
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
      for (QAction* a : bar->actions()) {
        if (a->text() == QStringLiteral("3D")) {
          EXPECT_FALSE(a->isChecked()) << "the 3D button still shows the 3-D display";
        }
      }
    }
    testsupport::SavePicture(window->grab(), NextPicture("3d_closed"));
  }
  platform::UninstallBackend();
  EXPECT_EQ(ReadText(nc_), program) << "the same hand-over gave another program the second time";

  // What a machine does with the program: rs274 runs it.
  const testsupport::MotionCheck check = testsupport::CheckNcMotion(nc_, home(), {});
  if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
  EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations) << program;
  int changes = 0, ends = 0;
  for (const testsupport::CanonCall& c : check.calls) {
    if (c.name == "CHANGE_TOOL") ++changes;
    if (c.name == "PROGRAM_END") ++ends;
  }
  EXPECT_EQ(changes, 1) << program;
  EXPECT_EQ(ends, 1) << program;

  // Every move against the dome's formula: the ball, its tip the NC point,
  // never inside the dome; the dome machined all over at the definition's
  // pitch (2), save where the run named a region left uncut.
  testsupport::SurfaceJobCheck job;
  const testsupport::FormulaSurface dome = Dome();
  job.surfaces = {dome};
  job.tool = {kBall, kBall};
  job.pitch = 2.0;
  job.asked = [dome](double x, double y) {
    double z = 0.0;
    return dome.height(x, y, z);
  };
  job.named = testsupport::UncutRegionsNamed(said, kBall + job.pitch);
  const testsupport::SurfaceCheckResult r = testsupport::CheckSurfaceMoves(check.moves, job);
  int feeds = 0;
  for (const testsupport::CanonMove& m : check.moves) feeds += m.kind == testsupport::CanonMove::Kind::kFeed;
  EXPECT_GT(feeds, 100) << "the dome is hardly cut\n" << program;
  EXPECT_TRUE(r.verdicts.empty()) << r.Describe();

  // The paths the companion shows (its 2-D panes and its 3-D display) are
  // the program's: each line the display list draws into a feed point is a
  // feed move the machine makes, from where the line begins.
  std::vector<std::string> strays;
  for (std::size_t i = 1; i < shownPaths.size(); ++i) {
    const handover::CDisplayRecord& p = shownPaths[i - 1];
    const handover::CDisplayRecord& q = shownPaths[i];
    if (q.kind < 1 || p.kind < -1 || handover::display_marker::IsMarker(p)) continue;
    if (std::fabs(p.x - q.x) < 0.01f && std::fabs(p.y - q.y) < 0.01f && std::fabs(p.z - q.z) < 0.01f) continue;  // no line
    const auto near = [](double a, float b) { return std::fabs(a - b) < 0.01; };
    const bool made = std::any_of(check.moves.begin(), check.moves.end(), [&](const testsupport::CanonMove& m) {
      return m.kind == testsupport::CanonMove::Kind::kFeed && near(m.x, q.x) && near(m.y, q.y) && near(m.z, q.z) &&
             near(m.fromX, p.x) && near(m.fromY, p.y) && near(m.fromZ, p.z);
    });
    if (!made && strays.size() < 5) {
      char line[160];
      std::snprintf(line, sizeof line, "(%.3f, %.3f, %.3f) -> (%.3f, %.3f, %.3f)", p.x, p.y, p.z, q.x, q.y, q.z);
      strays.push_back(line);
    }
  }
  if (!strays.empty()) {
    std::string list;
    for (const std::string& s : strays) list += "  " + s + "\n";
    ADD_FAILURE() << "the display list holds moves the program never makes:\n" << list;
  }
}

}  // namespace
}  // namespace dorn::test
