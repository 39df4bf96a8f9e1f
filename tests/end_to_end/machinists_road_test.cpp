// The machinist's road through the real windows: Kelto_Dorn on the desktop
// backend (the off-screen platform, real widgets), driven only by the events
// a user sends them, from an empty program folder to an NC program a machine
// runs, then saved, closed and opened again. Each step leaves its picture in
// the build folder's artefacts ("road_NN_*.png") to be looked at.
#include "tests/end_to_end/desktop_road.h"
#include "tests/kelto_qup/support/contour_check.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

class MachinistsRoadTest : public DesktopRoadTest {};

// Dialog templates and controls on the road.
constexpr int kRectangleDialog = 318, kValueDialog = 158, kPointDialog = 161;
constexpr int kSizeX = 1008, kSizeY = 1029, kRegister = 1020, kValueEdit = 1008, kXEdit = 1015, kYEdit = 1016;
constexpr int kContourDialog = 299;
constexpr int kRectangle = 32842, kCircle = 32852, kAutoConnect = 32905, kHolePoints = 32908;

TEST_F(MachinistsRoadTest, FromAnEmptyFolderToAProgramAMachineRuns) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The view's colours: the background, the hole marker before the save,
  // the rectangle's side, a hole circle and the marker once saved.
  std::set<QRgb> background, side, hole, drill;
  RunProgram([&](CKelApp&, DesktopUser& user) {
    user.Picture("started");
    // A rectangle of 120 x 80 with its lower left corner on the origin.
    user.OnDialog(kRectangleDialog, [&](platform::Dialog& d) {
      DesktopUser::Type(d, kSizeX, "120");
      DesktopUser::Type(d, kSizeY, "80");
      DesktopUser::Click(d, RectPositionRadio(3));  // the lower left corner
      user.Picture(d, "rectangle_dialog");
      DesktopUser::Click(d, kRegister);
    });
    ASSERT_TRUE(user.Choose(kRectangle));
    user.Picture("rectangle");
    // Four circles of 10 by radius and typed centre.
    const double holes[4][2] = {{20, 20}, {100, 20}, {100, 60}, {20, 60}};
    for (const auto& h : holes) {
      user.OnDialog(kValueDialog, [](platform::Dialog& d) {
        DesktopUser::Type(d, kValueEdit, "5");
        DesktopUser::Enter(d);
      });
      user.OnDialog(kPointDialog, [&](platform::Dialog& d) {
        DesktopUser::Type(d, kXEdit, std::to_string(static_cast<int>(h[0])));
        DesktopUser::Enter(d);
        DesktopUser::Type(d, kYEdit, std::to_string(static_cast<int>(h[1])));
        DesktopUser::Enter(d);
      });
      ASSERT_TRUE(user.Choose(kCircle));
    }
    user.Picture("circles");
    // The rectangle as one curve: the automatic connection from a pick of
    // its bottom side.
    user.OnDialog(kCurveRegisterDialogId, [&](platform::Dialog& d) {
      user.Picture(d, "curve_name");
      DesktopUser::Click(d, kCurveRegisterButton);
    });
    ASSERT_TRUE(user.Choose(kAutoConnect));
    user.ClickAt(60, 0);
    user.ClickAt(60, -30);  // a click beside it takes the pick
    // No start and end points: the right button ends that step.
    user.ClickAt(60, -30, Qt::RightButton);
    user.Picture("connected");
    ASSERT_EQ(g_curveCount, 1);

    // The four circles as hole points, ended by the right button.
    user.OnDialog(kCurveRegisterDialogId, [&](platform::Dialog& d) { DesktopUser::Click(d, kCurveRegisterButton); });
    ASSERT_TRUE(user.Choose(kHolePoints));
    for (const auto& h : holes) user.ClickAt(h[0] + 5, h[1]);
    user.ClickAt(60, -30, Qt::RightButton);
    user.Picture("hole_points");
    ASSERT_EQ(g_curveCount, 2);

    // The tool database: an end mill and a drill typed field by field;
    // the machine and its ATC with the two tools placed in rows 1 and 2.
    {
      using namespace tool_field;
      ASSERT_TRUE(RegisterTools(user,
                                {{{kSecName, "EM10"}, {kDiameter, "10"}, {kSpindleSpeed, "1500"}, {kFeed, "500"}},
                                 {{kSecName, "DR8.5"},
                                  {kDiameter, "8.5"},
                                  {kTipAngle, "118"},
                                  {kSpindleSpeed, "1200"},
                                  {kFeed, "100"},
                                  {kFixedCycle, "81"}}},
                                "tool_database"));
    }
    ASSERT_TRUE(PlaceToolsOnNewMachine(user, 2, "machine_atc"));
    user.Picture("databases");

    // The contour definition: the command, a click on the rectangle, the
    // end mill chosen from the machine's tools, the cutting depth typed.
    user.OnDialog(kContourDialog, [&](platform::Dialog& d) {
      user.OnDialog(kToolSelectDialogId, [&](platform::Dialog& t) {
        user.Picture(t, "contour_tool_choice");
        DesktopUser::Select(t, tool_select_ctl::kList, 0);
        DesktopUser::Click(t, tool_select_ctl::kOk);
      });
      DesktopUser::Click(d, frame_ctl::kChooseTool);
      DesktopUser::Type(d, frame_ctl::kReferenceZ, "-5");
      DesktopUser::Focus(d, frame_ctl::kName);
      user.Picture(d, "contour_definition");
      DesktopUser::Click(d, frame_ctl::kStore);
    });
    ASSERT_TRUE(user.Choose(define_cmd::kContour));
    // While the contour is picked the view marks its cut-in point, outside
    // the rectangle that is cut outside.
    user.Picture("contour_cut_in_point");
    user.ClickAt(0, 40);
    user.Picture("contour_defined");
    ASSERT_TRUE(user.Idle()) << "dialog " << user.NextWaiting() << " never came";
    ASSERT_EQ(g_machiningCount, 1);

    // The hole definition: the command, a click on a hole point, the drill
    // chosen for the first step, the depth typed, stored from its menu.
    user.OnDialog(kHoleDefineDialogId, [&](platform::Dialog& d) {
      user.OnDialog(kToolSelectDialogId, [&](platform::Dialog& t) {
        // Only the drill is offered for a hole.
        DesktopUser::Select(t, tool_select_ctl::kList, 0);
        user.Picture(t, "hole_tool_choice");
        DesktopUser::Click(t, tool_select_ctl::kOk);
      });
      DesktopUser::Click(d, hole_ctl::kStepButton[0]);
      DesktopUser::Click(d, hole_ctl::kChooseTool);
      DesktopUser::Type(d, hole_ctl::kMaxDepth, "10");
      DesktopUser::Focus(d, hole_ctl::kRPoint);
      user.Picture(d, "hole_definition");
      DesktopUser::MenuItem(d, "登録");
    });
    ASSERT_TRUE(user.Choose(define_cmd::kHole));
    user.ClickAt(20, 20);
    user.Picture("hole_defined");
    ASSERT_TRUE(user.Idle()) << "dialog " << user.NextWaiting() << " never came";
    ASSERT_EQ(g_machiningCount, 2);

    // The machining order in table order, then the NC data creation, whose
    // output starts the companion installed beside Kelto_Dorn.
    ASSERT_TRUE(CreateNcData(user, "machining_order", "nc_creation"));
    ASSERT_TRUE(user.Idle()) << "dialog " << user.NextWaiting() << " never came";
    ASSERT_NE(companion_, 0) << "the companion was not started";
    nc_ = WaitForProgram();
    user.Picture("nc_created");
    ASSERT_FALSE(nc_.empty()) << "no NC program came from the companion: " << Listing();

    // Saved, and the program closed by its exit question. The definitions
    // ended their picks: the view shows the drawing as any repaint does, the
    // rectangle in its own colour and the drill's circle (8.5 / 2) about each
    // hole point in the hole curve's colour, and the save repaints it so.
    background = user.ColoursAt(60, -30);
    const std::set<QRgb> before[] = {user.ColoursAt(60, 0), user.ColoursAt(25, 20), user.ColoursAt(20, 20),
                                     user.ColoursAt(24.25, 20)};
    ASSERT_TRUE(user.Choose(cmd::kFileSave));
    user.Picture("saved");
    side = user.ColoursAt(60, 0);
    hole = user.ColoursAt(25, 20);
    const std::set<QRgb> after[] = {side, hole, user.ColoursAt(20, 20), user.ColoursAt(24.25, 20)};
    const char* const where[] = {"the rectangle's side", "the hole circle", "the hole point", "the drill's circle"};
    for (std::size_t i = 0; i < std::size(where); ++i) {
      EXPECT_EQ(before[i], after[i]) << where[i] << " looks different after the save";
    }
    std::set<QRgb> curveColours = side;
    for (QRgb c : background) curveColours.erase(c);
    ASSERT_FALSE(curveColours.empty()) << "the rectangle is not drawn";
    drill = after[3];
    EXPECT_TRUE(std::any_of(drill.begin(), drill.end(), [&](QRgb c) { return curveColours.count(c) != 0; }))
        << "the hole definition's drill circle is not drawn in the curve's colour";
  });
  // Opened again: the drawing comes back as it was saved, the rectangle in
  // its colour and the hole markers where they were.
  RunProgram([&](CKelApp&, DesktopUser& user) {
    user.Picture("reopened");
    EXPECT_EQ(g_curveCount, 2);
    EXPECT_EQ(g_machiningCount, 2);
    EXPECT_EQ(user.ColoursAt(60, -30), background);
    for (const auto& [shown, x, y] :
         {std::tuple{&side, 60.0, 0.0}, std::tuple{&hole, 25.0, 20.0}, std::tuple{&drill, 24.25, 20.0}}) {
      std::set<QRgb> colours = user.ColoursAt(x, y);
      for (QRgb c : background) colours.erase(c);
      EXPECT_FALSE(colours.empty()) << "nothing drawn at (" << x << ", " << y << ")";
      for (QRgb c : colours) {
        EXPECT_TRUE(shown->count(c)) << std::hex << "colour " << c << " at (" << x << ", " << y << ") was not there before";
      }
    }
  });
  for (const std::string& m : messages_) ADD_FAILURE() << "message on the road: " << m;
  EndCompanion();
  if (nc_.empty()) return;
  const std::string program = ReadText(nc_);
  // Nothing of the run says its NC data is unfinished: not the program, nor
  // the process list and reports written beside it.
  for (const auto& e : fs::recursive_directory_iterator(home())) {
    if (!e.is_regular_file()) continue;
    EXPECT_EQ(ReadText(e.path()).find(platform::Sjis("未完成")), std::string::npos)
        << e.path().lexically_relative(home()) << " says the NC data is unfinished\n"
        << platform::Cp932ToUtf8(ReadText(e.path()));
  }
  // What a machine does with the program: rs274 runs it.
  const testsupport::MotionCheck check = testsupport::CheckNcMotion(nc_, home(), {});
  if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
  EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations) << program;
  // Two tools, each changed in and under its own length offset, and the
  // program ended.
  std::vector<std::string> changes, ends;
  for (const testsupport::CanonCall& c : check.calls) {
    if (c.name == "CHANGE_TOOL") changes.push_back(c.args);
    if (c.name == "PROGRAM_END") ends.push_back(c.args);
  }
  EXPECT_EQ(changes.size(), 2u) << program;
  EXPECT_EQ(ends.size(), 1u) << program;
  // The contour at the tool's radius outside the rectangle: every cutting
  // move at Z -5 ends on the rectangle 5 mm outside the outline, its sides
  // meeting at sharp corners, never nearer the outline than 5 mm.
  int along = 0;
  std::vector<std::pair<double, double>> drilled;
  for (const testsupport::CanonMove& m : check.moves) {
    if (m.kind == testsupport::CanonMove::Kind::kTraverse) continue;
    if (std::fabs(m.z + 5.0) < 1e-6 && std::fabs(m.fromZ + 5.0) < 1e-6) {
      // How far the move's end lies from the rectangle (0, 0) .. (120, 80).
      const double dx = std::max({0.0 - m.x, 0.0, m.x - 120.0}), dy = std::max({0.0 - m.y, 0.0, m.y - 80.0});
      EXPECT_GE(std::hypot(dx, dy), 5.0 - 0.002) << "a cut at Z-5 ends at (" << m.x << ", " << m.y << ")\n" << program;
      const double outX = std::fabs(m.x - 60.0) - 65.0, outY = std::fabs(m.y - 40.0) - 45.0;
      EXPECT_NEAR(std::max(outX, outY), 0.0, 0.002) << "a cut at Z-5 ends at (" << m.x << ", " << m.y << ")\n"
                                                    << program;
      ++along;
    }
    if (std::fabs(m.z + 10.0) < 1e-6 && m.x == m.fromX && m.y == m.fromY) drilled.push_back({m.x, m.y});
  }
  EXPECT_GE(along, 4) << program;
  // The independent contour check over the end mill's moves: the rectangle
  // as connected from its bottom side, clockwise, cut outside at Z -5.
  int secondTool = static_cast<int>(program.size());
  int toolChanges = 0;
  for (const testsupport::CanonCall& c : check.calls) {
    if (c.name == "CHANGE_TOOL" && ++toolChanges == 2) secondTool = c.line;
  }
  std::vector<testsupport::CanonMove> contourMoves;
  for (const testsupport::CanonMove& m : check.moves) {
    if (m.line < secondTool) contourMoves.push_back(m);
  }
  testsupport::ContourCut cut;
  cut.contour = {testsupport::DrawnLine(120, 0, 0, 0), testsupport::DrawnLine(0, 0, 0, 80),
                 testsupport::DrawnLine(0, 80, 120, 80), testsupport::DrawnLine(120, 80, 120, 0)};
  cut.toolRadius = 5.0;
  cut.side = testsupport::CutSide::kOutside;
  cut.depths = {-5.0};
  const testsupport::ContourCheckResult contour = testsupport::CheckContourCut(cut, contourMoves);
  EXPECT_TRUE(contour.findings.empty()) << contour.Describe(4) << program;
  const std::vector<std::pair<double, double>> holes = {{20, 20}, {100, 20}, {100, 60}, {20, 60}};
  for (const auto& h : holes) {
    EXPECT_EQ(std::count(drilled.begin(), drilled.end(), h), 1) << h.first << ", " << h.second << "\n" << program;
  }
}

// The cursor's coordinates, read out at the bottom left of the view as the
// mouse moves, stand whole above the view's bottom edge. (At 42 and 21
// pixels above it, the desktop's taller lines ran the second one into the
// edge, its lower part cut off.)
TEST_F(MachinistsRoadTest, TheCursorsReadOutStandsWholeAboveTheViewsEdge) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  RunProgram([&](CKelApp&, DesktopUser& user) {
    user.MoveTo(40, 30);
    user.MoveTo(60, 40);
    const QImage image = user.ViewImage();
    user.Picture("cursor_read_out");
    // The read-out's light text on the dark background, in its corner.
    int lowest = -1;
    for (int y = std::max(0, image.height() - 90); y < image.height(); ++y) {
      for (int x = 3; x < std::min(image.width(), 160); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 180 && c.green() > 180 && c.blue() > 180) lowest = std::max(lowest, y);
      }
    }
    ASSERT_GE(lowest, 0) << "no read-out drawn";
    EXPECT_LT(lowest, image.height() - 2) << "the read-out's second line runs into the view's bottom edge";
  });
}

// The rectangle is taken by the automatic connection from a pick of its
// right side, so its curve starts at (120, 0) and runs up: counter-clockwise,
// cut inside at the tool's radius, with no cut-in point given. The curve
// keeps its start point, a corner, at both ends: the tool comes down at the
// offset path's corner (115, 5) and ends there, never with its centre on the
// bottom wall at (115, 0).
TEST_F(MachinistsRoadTest, ARectangleCutInsideComesDownOffItsWall) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  RunProgram([&](CKelApp&, DesktopUser& user) {
    user.OnDialog(kRectangleDialog, [&](platform::Dialog& d) {
      DesktopUser::Type(d, kSizeX, "120");
      DesktopUser::Type(d, kSizeY, "80");
      DesktopUser::Click(d, RectPositionRadio(3));  // the lower left corner
      DesktopUser::Click(d, kRegister);
    });
    ASSERT_TRUE(user.Choose(kRectangle));
    user.OnDialog(kCurveRegisterDialogId, [&](platform::Dialog& d) { DesktopUser::Click(d, kCurveRegisterButton); });
    ASSERT_TRUE(user.Choose(kAutoConnect));
    user.ClickAt(120, 40);  // the right side
    user.ClickAt(160, 40);
    user.ClickAt(160, 40, Qt::RightButton);
    user.ClickAt(160, 40, Qt::RightButton);
    ASSERT_EQ(g_curveCount, 1);
    {
      using namespace tool_field;
      ASSERT_TRUE(RegisterTools(user, {{{kSecName, "EM10"}, {kDiameter, "10"}, {kSpindleSpeed, "1500"}, {kFeed, "500"}}}));
    }
    ASSERT_TRUE(PlaceToolsOnNewMachine(user, 1));
    user.OnDialog(kContourDialog, [&](platform::Dialog& d) {
      user.OnDialog(kToolSelectDialogId, [&](platform::Dialog& t) {
        DesktopUser::Select(t, tool_select_ctl::kList, 0);
        DesktopUser::Click(t, tool_select_ctl::kOk);
      });
      DesktopUser::Click(d, frame_ctl::kChooseTool);
      DesktopUser::Type(d, frame_ctl::kReferenceZ, "-5");
      DesktopUser::Focus(d, frame_ctl::kName);
      DesktopUser::Click(d, frame_ctl::kStore);
    });
    ASSERT_TRUE(user.Choose(define_cmd::kContour));
    user.ClickAt(120, 40);
    ASSERT_EQ(g_machiningCount, 1);
    ASSERT_TRUE(CreateNcData(user));
    nc_ = WaitForProgram();
    user.Picture("inside_rectangle_nc");
    ASSERT_FALSE(nc_.empty()) << "no NC program came from the companion: " << Listing();
  });
  EndCompanion();
  if (nc_.empty()) return;
  const testsupport::MotionCheck check = testsupport::CheckNcMotion(nc_, home(), {});
  if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
  const std::string program = ReadText(nc_);
  int along = 0;
  for (const testsupport::CanonMove& m : check.moves) {
    if (m.kind == testsupport::CanonMove::Kind::kTraverse || std::fabs(m.z + 5.0) > 1e-6) continue;
    // Inside the rectangle (0, 0) .. (120, 80), 5 mm off its nearest side.
    const double off = std::min({m.x, 120.0 - m.x, m.y, 80.0 - m.y});
    EXPECT_NEAR(off, 5.0, 0.002) << "a cut at Z-5 reaches (" << m.x << ", " << m.y << ")\n" << program;
    ++along;
  }
  EXPECT_GE(along, 4) << program;
}

}  // namespace
}  // namespace dorn::test
