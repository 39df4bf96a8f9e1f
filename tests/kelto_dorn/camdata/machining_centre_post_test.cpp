// The post a fresh installation starts with, from the drawing to the NC
// program: a two-tool job (a contour and drilled holes) goes through
// CreateCamData and the companion's run with the post that start-up wrote,
// and rs274 runs the program as a machining centre would: each tool changed
// and under its own length offset in the definition's work coordinate
// system, the spindle on before it cuts and the coolant its tool asks for,
// the spindle stopped and the program ended. Then every switch of that post
// is turned over in its turn, and the program shows what the switch asks.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/camdata/post_table.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;
using testsupport::CanonCall;
using Lines = std::vector<std::string>;

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool AnyLine(const Lines& lines, const std::function<bool(const std::string&)>& test) {
  return std::any_of(lines.begin(), lines.end(), test);
}
bool HasLine(const Lines& lines, const std::string& text) {
  return AnyLine(lines, [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
bool StartsLine(const Lines& lines, const std::string& text) {
  return AnyLine(lines, [&](const std::string& l) { return l.rfind(text, 0) == 0; });
}

class MachiningCentrePostTest : public CompanionAgreementTest {
 protected:
  MachiningCentrePostTest() { firstRunPosts_ = true; }

  // Runs the companion over the hand-over with the posts of the data root.
  int RunCompanion() {
    host = qup::RecordingHost{};
    fs::remove(NcPath());
    std::unique_ptr<qup::RunContext> run = LoadInCompanion();
    run->InitNcJob();
    const int status = run->StartNcCreation();
    for (const std::string& box : host.errorBoxes) ADD_FAILURE() << box;
    return status;
  }

  testsupport::MotionCheck ReadBack() const {
    testsupport::MotionLimits limits;
    limits.partTop = 0.0;
    limits.rapidIntoCut = true;
    testsupport::MotionCheck check = testsupport::CheckNcMotion(NcPath(), home(), limits);
    if (check.ran) {
      EXPECT_TRUE(check.violations.empty()) << testsupport::Describe(check.violations) << NcText();
    }
    return check;
  }
};

// What one tool did between its change and the next: the calls in order.
struct ToolSpan {
  int tool = 0;
  std::vector<CanonCall> calls;
  // The index of the first call of `name` (or of any cutting move), or -1.
  int First(const std::string& name) const {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  int FirstCut() const { return std::min(Index("STRAIGHT_FEED"), Index("ARC_FEED")); }
  int LastCut() const {
    int last = -1;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].name == "STRAIGHT_FEED" || calls[i].name == "ARC_FEED") last = static_cast<int>(i);
    }
    return last;
  }
  int Index(const std::string& name) const {
    const int i = First(name);
    return i < 0 ? static_cast<int>(calls.size()) : i;
  }
};

std::vector<ToolSpan> ToolSpans(const std::vector<CanonCall>& calls) {
  std::vector<ToolSpan> spans;
  for (const CanonCall& c : calls) {
    if (c.name == "CHANGE_TOOL") spans.push_back({std::stoi(c.args), {}});
    if (!spans.empty()) spans.back().calls.push_back(c);
  }
  return spans;
}

TEST_F(MachiningCentrePostTest, ATwoToolJobFromAFreshFolderRunsOnAMachiningCentre) {
  AddTwoToolJob();
  const CamBuildResult built = Build();
  ASSERT_TRUE(built.written) << built.failure;
  ASSERT_EQ(RunCompanion(), 0);
  const std::string nc = NcText();
  const Lines lines = SplitLines(nc);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "% ");
  EXPECT_EQ(lines.back(), "% ");
  // The switches the post shows as on: coordinate setting in the work
  // coordinate system the definitions name (G54, never a G92 that would
  // make wherever a tool change left the tool the origin), length offset
  // (G43), the process numbers, decimal points, the G17 plane word.
  for (const char* block : {"G54X0.Y0. ", "G43Z50.H03", "G43Z50.H05", "N0001 ", "N0002 "}) {
    EXPECT_TRUE(HasLine(lines, block)) << block << "\n" << nc;
  }
  EXPECT_FALSE(HasLine(lines, "G92")) << nc;
  EXPECT_TRUE(StartsLine(lines, "G17G00")) << nc;

  const testsupport::MotionCheck check = ReadBack();
  if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
  const std::vector<ToolSpan> spans = ToolSpans(check.calls);
  ASSERT_EQ(spans.size(), 2u) << nc;
  const char* offsets[] = {"H03", "H05"};
  for (std::size_t t = 0; t < spans.size(); ++t) {
    const ToolSpan& s = spans[t];
    SCOPED_TRACE("T" + std::to_string(s.tool));
    EXPECT_EQ(s.tool, t == 0 ? 3 : 5);
    EXPECT_NE(lines.at(static_cast<std::size_t>(s.calls.front().line - 1)).find("M06"), std::string::npos);
    const int cut = s.FirstCut();
    ASSERT_LT(cut, static_cast<int>(s.calls.size())) << "the tool cuts nothing";
    // Its own length offset, the spindle and the coolant before it cuts.
    const int offset = s.First("USE_TOOL_LENGTH_OFFSET");
    ASSERT_GE(offset, 0);
    EXPECT_LT(offset, cut);
    EXPECT_NE(lines.at(static_cast<std::size_t>(s.calls[static_cast<std::size_t>(offset)].line - 1)).find(offsets[t]),
              std::string::npos);
    EXPECT_LT(s.Index("START_SPINDLE_CLOCKWISE"), cut);
    // The end mill asks for oil: on before it cuts, off once it has cut.
    // The drill asks for none and runs dry.
    if (t == 0) {
      EXPECT_LT(s.Index("FLOOD_ON"), cut);
      EXPECT_GT(s.Index("FLOOD_OFF"), s.LastCut());
    } else {
      EXPECT_EQ(s.First("FLOOD_ON"), -1) << nc;
      EXPECT_EQ(s.First("MIST_ON"), -1) << nc;
    }
    // The spindle stopped (M05) once it has cut.
    const int stop = s.First("STOP_SPINDLE_TURNING");
    ASSERT_GT(stop, s.LastCut());
    EXPECT_NE(lines.at(static_cast<std::size_t>(s.calls[static_cast<std::size_t>(stop)].line - 1)).find("M05"),
              std::string::npos);
  }
  ASSERT_FALSE(check.calls.empty());
  const CanonCall& end = spans.back().calls[static_cast<std::size_t>(spans.back().Index("PROGRAM_END"))];
  EXPECT_EQ(lines.at(static_cast<std::size_t>(end.line - 1)), "M30 ");

  // The contour is cut outside the rectangle at the tool's radius, its sides
  // meeting at the sharp corners of the offset path (7.07 from the
  // rectangle's corners), the four holes at their points down to Z -10.
  int contourMoves = 0;
  std::vector<std::pair<double, double>> holes;
  for (const testsupport::CanonMove& m : check.moves) {
    if (m.kind == testsupport::CanonMove::Kind::kTraverse) continue;
    if (m.cannedCycle) {
      if (std::fabs(m.z + 10.0) < 1e-6) holes.emplace_back(m.x, m.y);
      continue;
    }
    if (std::fabs(m.z + 5.0) > 1e-6 || std::fabs(m.fromZ + 5.0) > 1e-6) continue;
    ++contourMoves;
    const double dx = std::max({-m.x, 0.0, m.x - 100.0}), dy = std::max({-m.y, 0.0, m.y - 60.0});
    EXPECT_GE(std::hypot(dx, dy), 5.0 - 0.01) << "line " << m.line;
    // On the rectangle [-5, 105] x [-5, 65].
    const double outX = std::fabs(m.x - 50.0) - 55.0, outY = std::fabs(m.y - 30.0) - 35.0;
    EXPECT_NEAR(std::max(outX, outY), 0.0, 0.01) << "line " << m.line;
  }
  EXPECT_GT(contourMoves, 4);
  EXPECT_EQ(holes, (std::vector<std::pair<double, double>>{{20, 20}, {80, 20}, {80, 40}, {20, 40}}));
}

TEST_F(MachiningCentrePostTest, EverySwitchOfThePostHasItsEffectInTheProgram) {
  // Each case turns one switch of the fresh installation's post from what
  // the dialog shows and names what the program must then show. Programs
  // rs274 can read (decimal points, X Y Z words, plain feed words) are run
  // by it as well.
  struct Case {
    const char* name;
    std::function<void(handover::PostDefinition&)> turn;
    std::function<bool(const Lines&)> shows;
    bool readable = true;
  };
  using P = handover::PostDefinition;
  const std::vector<Case> cases = {
      {"原点指定 N o: no coordinate setting, the length offset still",
       [](P& p) { p.originSetting = 1; },
       [](const Lines& l) {
         return !StartsLine(l, "G54") && !StartsLine(l, "G92") && HasLine(l, "G43Z50.H03");
       }},
      // G92 declares where the tool stands: at the program's start, where
      // the operator set it up. After the second tool change the tool stands
      // wherever the change left it: it goes to the head's point in the
      // coordinates declared at the start instead of declaring them anew.
      {"原点コード G92: the coordinates declared once, at the program's start",
       [](P& p) { p.originCode = 0; },
       [](const Lines& l) {
         return std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("G92", 0) == 0; }) == 1 &&
                StartsLine(l, "G92X0.Y0.") && StartsLine(l, "G90G00X0.Y0.") && !StartsLine(l, "G54");
       }},
      {"工具長補正 N o: no length offset block",
       [](P& p) { p.toolLengthG43 = 1; },
       [](const Lines& l) { return !HasLine(l, "G43") && StartsLine(l, "G54X0.Y0."); }},
      {"データ仕様 INC: incremental words",
       [](P& p) { p.dataMode = 0; },
       [](const Lines& l) { return StartsLine(l, "G91 ") && !StartsLine(l, "G90 "); }},
      {"小数点出力 N o: integer words in thousandths",
       [](P& p) { p.decimalPointOutput = 1; },
       [](const Lines& l) { return HasLine(l, "X-5000") && !HasLine(l, "X-5."); }, false},
      {"数値単位 1/100: integer words in hundredths",
       [](P& p) {
         p.decimalPointOutput = 1;
         p.numberUnit = 1;
       },
       [](const Lines& l) { return HasLine(l, "X-500") && !HasLine(l, "X-5000"); }, false},
      {"F_CODE小数点出力 Yes: feed words with their point",
       [](P& p) { p.feedDecimalPoint = 0; },
       [](const Lines& l) { return HasLine(l, "F500.") && !HasLine(l, "F500 "); }},
      {"F_CODE変換FV=nn Yes: the variable feed word",
       [](P& p) { p.feedConversion = 0; },
       [](const Lines& l) { return HasLine(l, "F=VC500"); }, false},
      {"軸アドレス U.V.W: U V W words",
       [](P& p) { p.axisAddress = 1; },
       [](const Lines& l) { return HasLine(l, "G00U20.V20.") && HasLine(l, "G00W50.") && !HasLine(l, "G00X"); }, false},
      {"加工番号 N o: no process number block",
       [](P& p) { p.sequenceNumbers = 1; },
       [](const Lines& l) { return !HasLine(l, "N0001") && !HasLine(l, "N0002"); }},
      {"先頭％ N o: no opening line",
       [](P& p) { p.leadingPercent = 1; },
       [](const Lines& l) { return l.front() != "% " && l.back() == "% "; }},
      {"最終％ N o: no closing line",
       [](P& p) { p.trailingPercent = 1; },
       [](const Lines& l) { return l.front() == "% " && l.back() != "% "; }},
      {"Ｇコード形式 1ケタ: one-digit motion codes",
       [](P& p) { p.gCodeForm = 1; },
       [](const Lines& l) { return HasLine(l, "G1Z-5.") && !HasLine(l, "G01"); }},
      {"主軸回転コード M04: the second spindle code",
       [](P& p) { p.spindleCode = 4; },
       [](const Lines& l) { return StartsLine(l, "M04") && !StartsLine(l, "M03"); }},
      {"Ｇ１７出力 N o: no plane word",
       [](P& p) { p.g17Output = 1; },
       [](const Lines& l) { return !HasLine(l, "G17G00") && StartsLine(l, "G00"); }},
      {"座標指定 Yes: every feed move names both axes of its plane",
       [](P& p) { p.coordinateSetting = 0; },
       [](const Lines& l) { return HasLine(l, "N0303X-5.Y65.") && !HasLine(l, "N0303Y65."); }},
  };

  AddTwoToolJob();
  ASSERT_TRUE(Build().written);
  const handover::PostDefinition firstRun = g_postTable[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_postTable[1] = firstRun;
    c.turn(g_postTable[1]);
    ASSERT_TRUE(WriteDornPostTable().ok());
    ASSERT_EQ(RunCompanion(), 0);
    const Lines lines = SplitLines(NcText());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(c.shows(lines)) << NcText();
    if (c.readable) ReadBack();
  }
}

}  // namespace
}  // namespace dorn::test
