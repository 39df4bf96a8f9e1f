// A-axis screw machining from the definition to the NC program: a YZ base
// surface and an XZ groove (8 wide, 3 deep, a 4 wide flat bottom from the
// surface at radius 20), the lead table the lead dialog writes (entry pitch
// 10, exit pitch 20, exit at 1080 degrees), the builder's records, the
// companion's screw pass and rs274's reading of the program. The program is
// judged against the lead table by plain interpolation of its records,
// which shares nothing with the pass's developed path.
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include "kelto_dorn/camdata/screw_lead_table.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"
#include "shared/handover/screw_lead_record.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

constexpr std::int32_t kBaseKey = 701;
constexpr std::int32_t kPocketKey = 702;

struct FeedMove {
  bool feed = true;
  double x = 0.0, z = 0.0, a = 0.0;
};

// The axial lead at angle a (degrees) from the records by straight
// interpolation; beyond the ends along the first or last record pair.
double LeadAt(const handover::ScrewLeadTable& t, double a) {
  const std::size_t n = handover::ScrewLeadCount(t);
  std::size_t k = 0;
  while (k + 2 < n && a > t[k + 1].angle) ++k;
  const double u = (a - t[k].angle) / (t[k + 1].angle - t[k].angle);
  return t[k].lead + u * (t[k + 1].lead - t[k].lead);
}

class ScrewMachiningTest : public CompanionAgreementTest {
 protected:
  // The two surfaces, the lead table and one screw step, stored and ordered.
  void AddScrew(const std::vector<Point>& groove, double start, double pick, double end, bool alternating,
                const std::function<void(MachiningDefinition&)>& adjust = {}) {
    AddLineCurve(711, {{-20, 0}, {20, 0}}, 0, "BASE");
    AddLineCurve(712, groove, 0, "GROOVE");
    const std::int32_t keys[2] = {kBaseKey, kPocketKey};
    const std::int32_t kinds[2] = {static_cast<std::int32_t>(SurfaceKind::Yz), static_cast<std::int32_t>(SurfaceKind::Xz)};
    for (int i = 0; i < 2; ++i) {
      SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(i)];
      s = ResetSurfaceDefinition();
      s.key = keys[i];
      s.kind = kinds[i];
      s.mode = 2;
      s.baseLine1 = 711 + i;
      s.curvesA[0] = 711 + i;
      g_surfaceIndexTable.records[static_cast<std::size_t>(i)] =
          DefinitionIndexRecord{kIndexRecordSurface, keys[i], i, s.kind, "S"};
    }
    g_surfaceIndexTable.count = 2;
    leads_ = ScrewLeadProfile(10.0, 20.0, 1080.0);
    std::filesystem::create_directories(handover::ScrewLeadFilePath(g_drawingHeader).parent_path());
    ASSERT_TRUE(handover::WriteScrewLeadTable(handover::ScrewLeadFilePath(g_drawingHeader), leads_).ok());

    MachiningDefinition d = MakePlaneContour(711);
    d.kind = 0xF700;
    d.curves[0] = CurveListItem{1, kBaseKey, kPocketKey, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    d.value[0] = 2.0;  // STEP: degrees per move
    StepCondition& c = d.steps[0];
    c.stepMode = 1;        // 右回り: A turns forward as the lead advances
    c.chamferSize = 40.0;  // the screw's diameter
    c.zone1X = 0.0;        // TOP
    c.zone2X = 1080.0;     // BOTTOM
    c.toolMoveZ = 30.0;
    c.value64 = 10.0;
    c.value72 = 20.0;
    c.chamferToolPosition = 1080.0;
    c.word208 = alternating ? 1 : 0;
    c.repeat[0].first = start;
    c.repeat[0].second = pick;
    c.repeat[0].third = end;
    d.stepTools[0].diameter = 2.0f;
    if (adjust) adjust(d);
    StoreDefinition(d, "スクリュー_1");
    OrderAllItems();
  }

  // The straight moves rs274 read, feeds and rapids in order, with their A.
  std::vector<FeedMove> Moves(const testsupport::MotionCheck& check) const {
    std::vector<FeedMove> moves;
    const std::regex move(R"(STRAIGHT_(FEED|TRAVERSE)\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+), ([-0-9.]+),)");
    std::istringstream in(check.trace);
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_search(line, m, move))
        moves.push_back({m[1] == "FEED", std::stod(m[2]), std::stod(m[4]), std::stod(m[5])});
    }
    return moves;
  }

  handover::ScrewLeadTable leads_{};
};

// The lateral positions 45, 50, 55 of the flat-bottomed groove lie on its
// bottom at X 3.439, 4 and 4.561 (the flanks are 3.606 long), where the
// tool's end stands clear of both flanks.
TEST_F(ScrewMachiningTest, EveryPassFollowsTheLeadOnTheGrooveBottom) {
  for (const bool alternating : {false, true}) {
    SCOPED_TRACE(alternating ? "to and fro" : "one way");
    AddScrew({{0, 20}, {2, 17}, {6, 17}, {8, 20}}, 45.0, 5.0, 55.0, alternating);
    const CamBuildResult built = Build();
    ASSERT_TRUE(built.written);
    ASSERT_TRUE(built.skipped.empty()) << platform::Cp932ToUtf8(built.skipped.front());
    const std::vector<handover::NcElement>& stream = builder_->Elements();
    int marker = -1, section = -1, screw = -1;
    for (std::size_t i = 0; i < stream.size(); ++i) {
      if (stream[i].code == 0xC4C4) marker = static_cast<int>(i);
      if (stream[i].code == 0x3900 && section < 0) section = static_cast<int>(i);
      if (stream[i].code == 0x7F00) screw = static_cast<int>(i);
    }
    ASSERT_GE(marker, 0);
    ASSERT_GE(section, 0);
    ASSERT_GE(screw, 0);
    EXPECT_EQ(stream[static_cast<std::size_t>(marker)].flags, 0);
    EXPECT_NEAR(stream[static_cast<std::size_t>(section)].d5, kBaseKey + kPocketKey * 0.000001, 1e-9);

    auto run = LoadInCompanion();
    run->InitNcJob();
    ASSERT_EQ(run->StartNcCreation(), 0);
    ASSERT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    const std::string nc = NcText();
    EXPECT_NE(nc.find("SCREW_FANUC [X.Z.A] 40.000"), std::string::npos) << nc.substr(0, 400);
    const testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), {});
    if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
    const std::vector<FeedMove> moves = Moves(check);
    ASSERT_FALSE(moves.empty()) << nc.substr(0, 2000);
    // Inside the work's radius the tool is only at the groove's bottom; it
    // travels at speed only outside the work.
    for (const FeedMove& m : moves) {
      if (m.feed && m.z < 20.0) {
        EXPECT_NEAR(m.z, 17.0, 0.001) << "feed to X" << m.x << " A" << m.a;
      }
      if (!m.feed) {
        EXPECT_GT(m.z, 20.0) << "rapid to X" << m.x << " A" << m.a;
      }
    }
    const double bottoms[3] = {2.0 + (5.0446 - 3.6056), 4.0, 6.0 - (5.0446 - 3.6056)};
    // The passes: one per lateral position, each begun by a move that is
    // not at the groove's bottom (the feed down into it) or, linked, by the
    // turn of direction. A is the running sum of the turns, so a pass's own
    // angle is its A less the whole turns it began at.
    std::vector<std::vector<FeedMove>> cuts;
    bool inCut = false;
    for (const FeedMove& m : moves) {
      const bool atBottom = m.feed && std::fabs(m.z - 17.0) < 0.001;
      if (!atBottom) {
        inCut = false;
        continue;
      }
      if (!inCut) cuts.emplace_back();
      inCut = true;
      cuts.back().push_back(m);
    }
    if (alternating) {
      // Linked passes: split at the link, the one move across the groove
      // that does not turn the part.
      std::vector<std::vector<FeedMove>> split;
      for (const auto& run : cuts) {
        split.emplace_back();
        for (std::size_t i = 0; i < run.size(); ++i) {
          if (i >= 1 && std::fabs(run[i].a - run[i - 1].a) < 1e-9) split.emplace_back();
          split.back().push_back(run[i]);
        }
      }
      cuts = split;
    }
    ASSERT_EQ(cuts.size(), 3u) << nc.substr(0, 1500);
    std::vector<int> passes;
    for (std::size_t k = 0; k < cuts.size(); ++k) {
      const std::vector<FeedMove>& pass = cuts[k];
      const bool back = alternating && k % 2 == 1;
      // The first move is one step before the start (or after the end).
      const double first = back ? 1082.0 : -2.0;
      const double turns = std::round((pass.front().a - first) / 360.0);
      EXPECT_NEAR(pass.front().a - first, turns * 360.0, 0.001);
      EXPECT_NEAR(std::fabs(pass.back().a - pass.front().a), 1084.0, 0.001) << "three turns and a step each side";
      int nearest = 0;
      for (std::size_t i = 0; i < pass.size(); ++i) {
        const FeedMove& m = pass[i];
        const double a = m.a - turns * 360.0;
        if (i > 0) {
          EXPECT_GT((back ? -1.0 : 1.0) * (m.a - pass[i - 1].a), 0.0) << "A" << m.a;
        }
        const double offset = m.x - LeadAt(leads_, a);
        if (i == 0) {
          for (int b = 1; b < 3; ++b)
            if (std::fabs(offset - bottoms[b]) < std::fabs(offset - bottoms[nearest])) nearest = b;
        }
        const bool onArcs = a > 360.0 && a < 1080.0;
        EXPECT_NEAR(offset, bottoms[nearest], onArcs ? 0.05 : 0.01) << "X" << m.x << " A" << a;
      }
      passes.push_back(nearest);
    }
    EXPECT_EQ(passes, (std::vector<int>{0, 1, 2}));
    // Every pass goes through the three turns.
    TearDown();
    SetUp();
  }
}

// Two steps, each an item of the machining order: the marker's form from
// byte 12 of the first curve-list item, the section
// record naming the base and the pocket surface, the code line with the
// screw's diameter, and per step the contour command (flags by the axis
// mode, TOP, the move height), the range call, the screw command and its
// closing element by the direction mode.
TEST_F(ScrewMachiningTest, BuilderRecordsOfTwoSteps) {
  AddScrew({{0, 20}, {2, 17}, {6, 17}, {8, 20}}, 40.0, 10.0, 60.0, false, [](MachiningDefinition& d) {
    d.curves[0].directionFlag = 1;  // YAMAZAKI
    d.steps[1] = d.steps[0];
    d.stepTools[1] = d.stepTools[0];
    d.steps[1].word152 = 4;
    d.steps[1].word208 = 1;
    d.steps[1].zone1X = 90.0;
    d.steps[1].toolMoveZ = 25.0;
    d.steps[1].repeat[0].first = 0.0;
    d.steps[1].repeat[0].second = 50.0;
    d.steps[1].repeat[0].third = 100.0;
  });
  const CamBuildResult built = Build();
  ASSERT_TRUE(built.written);
  ASSERT_TRUE(built.skipped.empty()) << platform::Cp932ToUtf8(built.skipped.front());
  const std::vector<handover::NcElement>& e = builder_->Elements();
  auto all = [&](std::int32_t code) {
    std::vector<handover::NcElement> found;
    for (const handover::NcElement& x : e)
      if ((x.code & 0xFFF0) == code) found.push_back(x);
    return found;
  };
  int markers = 0;
  for (const handover::NcElement& x : e) {
    if (x.code != 0xC4C4) continue;
    ++markers;
    EXPECT_EQ(x.flags, 1) << "the second form";
  }
  EXPECT_EQ(markers, 2) << "the order list makes each step an item of its own, with its marker";
  EXPECT_NEAR(all(0x3900)[0].d5, kBaseKey + kPocketKey * 0.000001, 1e-9);
  const std::vector<handover::NcElement> contours = all(0x7300), calls = all(0x7800), screws = all(0x7F00);
  ASSERT_EQ(contours.size(), 2u);
  ASSERT_EQ(calls.size(), 2u);
  ASSERT_EQ(screws.size(), 2u);
  EXPECT_EQ((std::array{contours[0].flags, contours[1].flags}), (std::array{0x110, 0x130}));
  EXPECT_EQ((std::array{contours[0].d4, contours[1].d4, contours[0].d5, contours[1].d5}),
            (std::array{0.0, 90.0, 30.0, 25.0}));
  EXPECT_EQ((std::array{calls[0].d1, calls[0].d2, calls[0].d3}), (std::array{40.0, 10.0, 60.0}));
  EXPECT_EQ((std::array{calls[1].d1, calls[1].d2, calls[1].d3}), (std::array{0.0, 50.0, 100.0}));
  EXPECT_EQ(screws[0].d6, 20.0) << "the screw's radius";
  int closings[2] = {0, 0}, n = 0;
  for (std::size_t i = 0; i + 1 < e.size() && n < 2; ++i)
    if (e[i].code == 0x7F00) closings[n++] = e[i + 1].code;
  EXPECT_EQ((std::array{closings[0], closings[1]}), (std::array{0x7400, 0x7410}));
  std::string lines;
  for (const auto& line : builder_->CodeLines()) lines += platform::Cp932ToUtf8(line.Text()) + "\n";
  EXPECT_NE(lines.find("( SCREW_YAMAZAKI [W.U.H] 40.000φ)"), std::string::npos) << lines;
}

// Definitions the companion could not cut are refused by the builder,
// named: a STEP of half a turn or more, no diameter, a PICK of 0 over a
// range, a pocket surface that is gone.
TEST_F(ScrewMachiningTest, BuilderRefusesWhatCannotBeCut) {
  struct Case {
    const char* what;
    std::function<void(MachiningDefinition&)> change;
  };
  const Case cases[] = {
      {"STEP", [](MachiningDefinition& d) { d.value[0] = -180.0; }},
      {"スクリュー径", [](MachiningDefinition& d) { d.steps[0].chamferSize = 0.0; }},
      {"PICK", [](MachiningDefinition& d) { d.steps[0].repeat[0].second = 0.0; }},
      {"曲面が見つかりません (799)", [](MachiningDefinition& d) { d.curves[0].sectionKey = 799; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddScrew({{0, 20}, {2, 17}, {6, 17}, {8, 20}}, 40.0, 10.0, 60.0, false);
    c.change(slots_->Slot(0));
    const CamBuildResult built = Build();
    ASSERT_EQ(built.skipped.size(), 1u);
    EXPECT_NE(platform::Cp932ToUtf8(built.skipped[0]).find(c.what), std::string::npos)
        << platform::Cp932ToUtf8(built.skipped[0]);
    for (const handover::NcElement& x : builder_->Elements()) EXPECT_NE(x.code, 0x7F00);
    TearDown();
    SetUp();
  }
}

// What the companion stops at, with its numbered box and no groove cut: a
// lead table that is missing (named).
TEST_F(ScrewMachiningTest, CompanionStopsWithoutLeads) {
  struct Case {
    const char* what;
    double start;
    bool leads;
    const char* box;
  };
  const Case cases[] = {
      {"no lead table", 50.0, false, ".SCW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddScrew({{0, 20}, {2, 17}, {6, 17}, {8, 20}}, c.start, 0.0, c.start, false);
    if (!c.leads) std::filesystem::remove(handover::ScrewLeadFilePath(g_drawingHeader));
    ASSERT_TRUE(Build().written);
    auto run = LoadInCompanion();
    run->InitNcJob();
    run->StartNcCreation();
    ASSERT_EQ(host.errorBoxes.size(), 1u);
    EXPECT_NE(platform::Cp932ToUtf8(host.errorBoxes[0]).find(c.box), std::string::npos)
        << platform::Cp932ToUtf8(host.errorBoxes[0]);
    EXPECT_EQ(NcText().find("G01Z17."), std::string::npos) << "no cut into the groove";
    host.errorBoxes.clear();
    TearDown();
    SetUp();
  }
}

// The point `percent` of the way along a polyline, by plain length.
Point AlongSection(const std::vector<Point>& section, double percent) {
  double total = 0.0;
  for (std::size_t i = 1; i < section.size(); ++i)
    total += std::hypot(section[i].x - section[i - 1].x, section[i].y - section[i - 1].y);
  double rest = total * percent / 100.0;
  for (std::size_t i = 1; i < section.size(); ++i) {
    const double l = std::hypot(section[i].x - section[i - 1].x, section[i].y - section[i - 1].y);
    if (rest <= l || i + 1 == section.size()) {
      const double u = l > 0.0 ? std::min(rest / l, 1.0) : 0.0;
      return {section[i - 1].x + u * (section[i].x - section[i - 1].x),
              section[i - 1].y + u * (section[i].y - section[i - 1].y)};
    }
    rest -= l;
  }
  return section.back();
}

// The groove's two walls at radius z: the least and the greatest X where
// the section reaches that radius.
std::pair<double, double> WallsAt(const std::vector<Point>& section, double z) {
  double low = 1e9, high = -1e9;
  for (std::size_t i = 1; i < section.size(); ++i) {
    const Point& a = section[i - 1];
    const Point& b = section[i];
    if (z < std::min(a.y, b.y) - 1e-9 || z > std::max(a.y, b.y) + 1e-9) continue;
    const double u = b.y != a.y ? (z - a.y) / (b.y - a.y) : 0.0;
    for (const double x : {a.x + u * (b.x - a.x), b.y == a.y ? b.x : a.x + u * (b.x - a.x)}) {
      low = std::min(low, x);
      high = std::max(high, x);
    }
  }
  return {low, high};
}

// Every kind of pass through the builder, the companion and rs274: the
// program's moves inside the work are judged against the lead table by
// plain interpolation and against the groove's section by plain geometry.
// In each pass X advances by the lead as A turns (the lead's own angle, or
// A less the tool's stand-off across the helix on a flank), the radius is
// the section's at the pass's lateral position, the tool's centre never
// leaves the walls, and on a flank it stands the tool's radius off the
// wall in the developed plane. A program whose screw command carries its
// move range in both halves is the same program.
TEST_F(ScrewMachiningTest, EveryKindOfPassFollowsTheLeadInsideTheGroove) {
  const std::vector<Point> flat = {{0, 20}, {2, 17}, {6, 17}, {8, 20}};
  constexpr double kToolRadius = 1.0;
  struct Case {
    const char* what;
    std::vector<Point> section;
    double start, pick, end;
    bool linear;
    std::vector<double> positions;  // the lateral positions in order
  };
  const Case cases[] = {
      {"one pass, START = END with PICK 0", flat, 45.0, 0.0, 45.0, false, {45.0}},
      {"both flanks and the middle", flat, 10.0, 40.0, 90.0, false, {10.0, 50.0, 90.0}},
      {"linear mode along X", flat, 50.0, 0.0, 50.0, true, {50.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddScrew(c.section, c.start, c.pick, c.end, false, [&](MachiningDefinition& d) {
      if (!c.linear) return;
      d.steps[0].word152 = 4;
      d.steps[0].zone1X = 5.0;    // TOP: X
      d.steps[0].zone2X = 25.0;   // BOTTOM: X
      d.value[0] = 0.25;          // STEP: X per move
    });
    ASSERT_TRUE(Build().written);
    auto run = LoadInCompanion();
    run->InitNcJob();
    ASSERT_EQ(run->StartNcCreation(), 0);
    ASSERT_TRUE(host.errorBoxes.empty()) << platform::Cp932ToUtf8(host.errorBoxes.front());
    const std::string nc = NcText();
    if (!c.linear) {
      // The same job with the screw command's move range in d4 as in d5.
      auto again = LoadInCompanion();
      for (int i = 0; i < again->elements.ElementCount; ++i)
        if (again->elements[i].code == 0x7F00) again->elements[i].d4 = again->elements[i].d5;
      again->InitNcJob();
      ASSERT_EQ(again->StartNcCreation(), 0);
      EXPECT_EQ(NcText(), nc);
    }
    const testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), {});
    if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
    const std::vector<FeedMove> moves = Moves(check);
    // The cuts: runs of feed moves inside the work.
    std::vector<std::vector<FeedMove>> cuts;
    bool inCut = false;
    for (const FeedMove& m : moves) {
      const bool inside = m.feed && m.z < 20.0 - 1e-6;
      if (inside && !inCut) cuts.emplace_back();
      if (inside) cuts.back().push_back(m);
      inCut = inside;
    }
    ASSERT_EQ(cuts.size(), c.positions.size()) << nc.substr(0, 1500);
    for (std::size_t k = 0; k < cuts.size(); ++k) {
      const double p = c.positions[k];
      SCOPED_TRACE(p);
      const Point at = AlongSection(c.section, p);
      const bool flank = p != 50.0 && at.y > 17.0 + 1e-9;
      // The feed down ends on the first point of the cut.
      const std::vector<FeedMove>& pass = cuts[k];
      ASSERT_GT(pass.size(), 10u);
      const double turns = std::floor((pass.front().a + 180.0) / 360.0);
      const double perDegree = 2.0 * std::numbers::pi * at.y / 360.0;
      const auto [low, high] = WallsAt(c.section, at.y);
      for (std::size_t i = 0; i < pass.size(); ++i) {
        const FeedMove& m = pass[i];
        const double a = m.a - turns * 360.0;
        EXPECT_NEAR(m.z, at.y, 0.001) << "A" << m.a;
        if (i > 0) {
          EXPECT_GT(m.a, pass[i - 1].a);
        }
        const double tolerance = a > 360.0 && a < 1080.0 ? 0.05 : 0.01;
        const double across = m.x - LeadAt(leads_, a);
        EXPECT_GE(across, low - tolerance) << "beyond the wall at X" << m.x << " A" << a;
        EXPECT_LE(across, high + tolerance) << "beyond the wall at X" << m.x << " A" << a;
        if (!flank) {
          EXPECT_NEAR(across, at.x, tolerance) << "X" << m.x << " A" << a;
          continue;
        }
        // The nearest point of the wall's helix in the developed plane.
        const double wall = p < 50.0 ? low : high;
        auto distance = [&](double b) {
          return std::hypot(m.x - (LeadAt(leads_, b) + wall), (a - b) * perDegree);
        };
        double best = a;
        for (double b = a - 20.0; b <= a + 20.0; b += 0.05)
          if (distance(b) < distance(best)) best = b;
        for (double h = 0.025; h > 1e-7; h *= 0.5) {
          if (distance(best - h) < distance(best)) best -= h;
          if (distance(best + h) < distance(best)) best += h;
        }
        EXPECT_NEAR(distance(best), kToolRadius, tolerance) << "X" << m.x << " A" << a;
      }
      if (c.linear) {
        // From one step before TOP to one after BOTTOM along X.
        EXPECT_NEAR(LeadAt(leads_, pass.front().a - turns * 360.0), 5.0 - 0.25, 0.01);
        EXPECT_NEAR(LeadAt(leads_, pass.back().a - turns * 360.0), 25.0 + 0.25, 0.01);
      } else {
        EXPECT_NEAR(pass.back().a - pass.front().a, 1084.0, 0.5) << "three turns and a step each side";
      }
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace dorn::test
