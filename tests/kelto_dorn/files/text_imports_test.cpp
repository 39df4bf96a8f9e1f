// The small text readers: DRN figure lists, point lists and NC programs.
// NC programs are checked against rs274 (Debian's linuxcnc-uspace): every
// feed move it makes is one figure of the import, in order, with the same
// ends, centre and sense; its traverses draw nothing. Also what every reader
// shares: its numbers (ImportReal), and the import frame that opens the file.
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/drawing/curve_through_points.h"
#include "kelto_dorn/files/bmi_reader.h"
#include "kelto_dorn/files/cad_import.h"
#include "kelto_dorn/files/iges_reader.h"
#include "kelto_dorn/files/text_imports.h"
#include "platform/text.h"
#include "tests/kelto_dorn/files/files_fixture.h"
#include "tests/kelto_dorn/files/iges_text.h"
#include "tests/kelto_qup/support/rs274.h"

namespace dorn::test {
namespace {

bool Near(Vec2 a, Vec2 b, double tol = 1e-9) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

class TextImportsTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    g_figureTableSelector = 0;
    g_cadByColor = 1;
  }
};

// --- DRN ----------------------------------------------------------------------------

TEST_F(TextImportsTest, DrnTypesBecomeTheirFigures) {
  const ImportOutcome outcome = ReadBytes(ReadDrnFile,
                                          "; a comment line\n"
                                          "\n"
                                          "1 0 5 6 5 6\n"
                                          "2 0 0 0 10 0\n"
                                          "2 0 0 0 0.0005 0\n"            // too short
                                          "3 0 10 0 0 10 0 0 10\n"        // quarter, counter-clockwise
                                          "3 0 0 10 10 0 0 0 -10\n"       // clockwise, sign kept
                                          "3 0 0 0 0 0 5 5 0.0009\n"      // radius below 0.001
                                          "2 0 1 1 2 2 ; a trailing note\n"
                                          "-1\n"
                                          "2 0 0 0 50 50\n");             // after the end mark
  ASSERT_TRUE(outcome.ok) << outcome.message;
  const std::vector<FigureRecord> f = Figures(0);
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].kind, kKindPoint);
  EXPECT_TRUE(Near(f[0].start, {5, 6}));
  EXPECT_EQ(f[1].kind, kKindLine);
  EXPECT_TRUE(Near(f[1].end, {10, 0}));
  EXPECT_EQ(f[2].kind, kKindArc);
  EXPECT_DOUBLE_EQ(f[2].radius, 10.0);
  EXPECT_TRUE(Near(f[2].start, {10, 0}) && Near(f[2].end, {0, 10}));
  EXPECT_EQ(f[3].kind, kKindArc);
  EXPECT_DOUBLE_EQ(f[3].radius, -10.0);
  EXPECT_TRUE(Near(f[4].start, {1, 1}) && Near(f[4].end, {2, 2}));
  EXPECT_EQ(outcome.figures, 5);
}

TEST_F(TextImportsTest, DrnCurvePointsMakeACurveEvenAtTheFileEnd) {
  // Type 6 angles become unit tangents; the group runs to the file's end.
  const ImportOutcome outcome = ReadBytes(ReadDrnFile,
                                          "6 0 0 0 0 0 0\n"
                                          "5 0 10 5 10 5\n"
                                          "6 0 20 0 20 0 -45");
  ASSERT_TRUE(outcome.ok) << outcome.message;
  const std::vector<FigureRecord> f = Figures(0);
  ASSERT_GE(f.size(), 5u);
  // A given tangent (the builder keeps its kind in the low byte).
  EXPECT_EQ(f[0].kind & 0xFF, kKindCurvePointAngle & 0xFF);
  EXPECT_TRUE(Near(f[0].dir, {1, 0}, 1e-12));
  EXPECT_TRUE(Near(f[2].dir, {std::sqrt(0.5), -std::sqrt(0.5)}, 1e-12));
  // The pieces join the points in order, from the first to the last.
  Vec2 at{0, 0};
  int pieces = 0;
  for (std::size_t i = 3; i < f.size(); ++i) {
    ASSERT_TRUE(f[i].kind == kKindLine || f[i].kind == kKindArc);
    EXPECT_TRUE(Near(f[i].start, at, 1e-6));
    at = f[i].end;
    ++pieces;
  }
  EXPECT_TRUE(Near(at, {20, 0}, 1e-6));
  EXPECT_GE(pieces, 2);
}

// --- point lists ---------------------------------------------------------------------

TEST_F(TextImportsTest, PointListFieldsAndSeparators) {
  struct Case {
    const char* line;
    bool point;
    Vec2 p;
  };
  const Case cases[] = {
      {"10, 20", true, {10, 20}},   {"10,20", true, {10, 20}},   {"10 20", true, {10, 20}},
      {"10\t20", true, {10, 20}},   {"10 , 20", true, {10, 20}}, {"  10   20  ", true, {10, 20}},
      {"10,,20", true, {10, 0}},    {",10", true, {0, 10}},      {"x=1.5e1 y=-2", true, {15, -2}},
      {"10", false, {}},            {"10, ", false, {}},         {"X, Y", false, {}},
      {"1,2,3", true, {1, 2}},
  };
  for (const Case& c : cases) {
    ResetFigureTables();
    // A fixed first point: the case's point shows as the end of the line to it.
    const ImportOutcome outcome = ReadBytes(ReadPointListFile, std::string("0.5 0.5\n") + c.line + "\n");
    const std::vector<FigureRecord> f = Figures(0);
    if (!c.point) {
      EXPECT_TRUE(f.empty()) << c.line;
      continue;
    }
    ASSERT_TRUE(outcome.ok) << c.line << ": " << outcome.message;
    ASSERT_EQ(f.size(), 1u) << c.line;
    EXPECT_TRUE(Near(f[0].end, c.p)) << c.line << " read as " << f[0].end.x << ", " << f[0].end.y;
  }
}

TEST_F(TextImportsTest, PointListJoinsItsPointsAndSkipsItsHeader) {
  const ImportOutcome outcome = ReadBytes(ReadPointListFile, "X, Y\r\n0, 0\r\n10, 0\r\n10, 10\r\n0, 0\r\n");
  ASSERT_TRUE(outcome.ok) << outcome.message;
  const std::vector<FigureRecord> f = Figures(0);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_TRUE(Near(f[0].start, {0, 0}) && Near(f[0].end, {10, 0}));
  EXPECT_TRUE(Near(f[2].start, {10, 10}) && Near(f[2].end, {0, 0}));
}

// --- what is not a file of the kind ---------------------------------------------------

TEST_F(TextImportsTest, UnreadableFilesLeaveTheDrawingAsItWas) {
  struct Case {
    const char* what;
    ImportReader reader;
    std::string text;
  };
  const std::string binary("2 0 0 0 10 0\n\x01\x00\x02 binary", 22);
  const Case cases[] = {
      {"DRN binary", ReadDrnFile, binary},
      {"DRN empty", ReadDrnFile, ""},
      {"DRN comments only", ReadDrnFile, "; nothing\n;\n"},
      {"points binary", ReadPointListFile, "0 0\n1 1\n" + std::string("\0\0\0", 3)},
      {"points header only", ReadPointListFile, "X, Y\n"},
      {"NC binary", ReadNcProgramFile, "G90 G01 X1. Y1.\n" + std::string("\0\x7f\0", 3)},
      {"NC no words", ReadNcProgramFile, "%\n(only a comment)\n%\n"},
  };
  for (const Case& c : cases) {
    ResetFigureTables();
    ReadBytes(ReadDrnFile, "2 0 -5 -5 -5 5\n");  // the drawing before
    const DrawingCounts before = Counts();
    const ImportOutcome outcome = ReadBytes(c.reader, c.text);
    EXPECT_FALSE(outcome.ok) << c.what;
    EXPECT_FALSE(outcome.message.empty()) << c.what;
    EXPECT_TRUE(Counts() == before) << c.what;
  }
}

// --- numbers ------------------------------------------------------------------------------

// A number past the double range is no number; one below it (too near 0 to
// be held, "1.0E-400") is 0, and so is each such number through every reader.
TEST_F(TextImportsTest, NumbersBelowTheDoubleRangeAreZero) {
  const struct {
    const char* text;
    double value;
    bool finite;
  } numbers[] = {
      {"1.0E-400", 0.0, true},       {"-1e-400", 0.0, true},          {"0.000001e-395", 0.0, true},
      {"12345e-330", 0.0, true},     {"1e-99999999999999999999", 0.0, true},
      {"1e-310", 1e-310, true},      {"0.000001e308", 1e302, true},   {"1e400", 0.0, false},
      {"100000e305", 0.0, false},    {"-123.4e307", 0.0, false},      {"1e99999999999999999999", 0.0, false},
  };
  for (const auto& n : numbers) {
    bool finite = true;
    EXPECT_EQ(ImportReal(n.text, finite), n.value) << n.text;
    EXPECT_EQ(finite, n.finite) << n.text;
  }

  // A line from (1.0E-400, 0) to (10, 0) in each reader's form.
  auto field = [](const char* v, int width) { return std::string(static_cast<std::size_t>(width) - std::strlen(v), ' ') + v; };
  const std::string bmi = "LINE" + field("1", 4) + field("3", 4) + "    " + field("1.0E-400", 12) + field("0", 12) +
                          field("10", 12) + field("0", 12) + "\r\n";
  const struct {
    const char* reader;
    ImportReader read;
    std::string text;
  } files[] = {
      {"DRN", ReadDrnFile, "2 0 1.0E-400 0 10 0\n"},
      {"point list", ReadPointListFile, "1.0E-400, 0\n10, 0\n"},
      {"BMI", ReadBmiFile, bmi},
      {"IGES", ReadIgesFile, IgesText({{110, {"1.0E-400", "0", "0", "10", "0", "0"}, 0}})},
  };
  for (const auto& f : files) {
    ResetFigureTables();
    const ImportOutcome outcome = ReadBytes(f.read, f.text);
    ASSERT_TRUE(outcome.ok) << f.reader << ": " << outcome.message;
    const std::vector<FigureRecord> figures = Figures(0);
    ASSERT_EQ(figures.size(), 1u) << f.reader;
    EXPECT_TRUE(Near(figures[0].start, {0, 0}) && Near(figures[0].end, {10, 0})) << f.reader;
  }
}

// --- the import frame -------------------------------------------------------------------

// A folder where the chosen file should be is a file that cannot be read,
// for every kind: named so, not read as a file that holds nothing.
TEST_F(TextImportsTest, AFolderForTheFileIsAReadError) {
  const std::filesystem::path folder = Home() / "PART.DAT";
  std::filesystem::create_directories(folder);
  ReadBytes(ReadDrnFile, "2 0 -5 -5 -5 5\n");  // the drawing before
  const DrawingCounts before = Counts();
  for (int kind = 1; kind <= 6; ++kind) {
    const std::size_t shown = ShownTexts().size();
    const ImportOutcome outcome = ReadCadFile(kind, folder);
    EXPECT_FALSE(outcome.ok) << kind;
    EXPECT_NE(outcome.message.find(platform::Sjis("読めません（ファイルではなくフォルダです）")), std::string::npos)
        << kind << ": " << platform::Cp932ToUtf8(outcome.message);
    EXPECT_NE(outcome.message.find("PART.DAT"), std::string::npos) << kind;
    EXPECT_EQ(ShownTexts().size(), shown + 1) << kind << ": one box";
    EXPECT_TRUE(Counts() == before) << kind;
  }
}

// --- NC programs ----------------------------------------------------------------------

// The figures the import made against rs274's feed moves, in order.
void ExpectSameAsRs274(const std::vector<FigureRecord>& figures, const testsupport::MotionCheck& check,
                       const std::string& program) {
  std::vector<testsupport::CanonMove> feeds;
  for (const auto& m : check.moves) {
    if (m.kind == testsupport::CanonMove::Kind::kTraverse) continue;
    if (m.kind == testsupport::CanonMove::Kind::kFeed && std::hypot(m.x - m.fromX, m.y - m.fromY) <= 0.0005) continue;
    feeds.push_back(m);
  }
  ASSERT_EQ(figures.size(), feeds.size()) << program << "\n" << check.trace;
  for (std::size_t i = 0; i < feeds.size(); ++i) {
    const auto& m = feeds[i];
    const FigureRecord& f = figures[i];
    EXPECT_TRUE(Near(f.start, {m.fromX, m.fromY}, 0.001)) << program << " move " << i;
    EXPECT_TRUE(Near(f.end, {m.x, m.y}, 0.001)) << program << " move " << i;
    if (m.kind == testsupport::CanonMove::Kind::kArc) {
      ASSERT_EQ(f.kind, kKindArc) << program << " move " << i;
      EXPECT_TRUE(Near(f.centre, {m.centreFirst, m.centreSecond}, 0.001)) << program << " move " << i;
      EXPECT_EQ(f.radius > 0 ? 1 : -1, m.turn > 0 ? 1 : -1) << program << " move " << i;
    } else {
      EXPECT_EQ(f.kind, kKindLine) << program << " move " << i;
    }
  }
}

TEST_F(TextImportsTest, NcProgramsDrawWhatRs274Feeds) {
  const std::vector<std::string> programs = {
      // Absolute, lines and IJ arcs both ways, a full circle.
      "G21 G17 G90\nG00 X0. Y0.\nG01 X20. Y0. F100.\nG03 X30. Y10. I0. J10.\nG02 X40. Y20. I10. J0.\n"
      "G01 Y30.\nG02 X40. Y30. I5. J0.\nG00 X0. Y0.\nM30\n",
      // Incremental with R of both signs.
      "G21 G17 G91\nG01 X10. Y0. F100.\nG02 X10. Y10. R10.\nG03 X-10. Y10. R-10.\nG01 X-5. Y-5.\nG90\nM30\n",
      // Lower case, comments between words, a word-less line.
      "g21 g90 g17\ng00 x5. y5.\ng01 (feed) x15. (on) y5. f200.\n\nx15. y15.\ng03 x5. y15. r5.\nM30\n",
      // Modal motion carried over lines, Z moves that draw nothing.
      "G21 G90 G17\nG00 X0. Y0. Z5.\nG01 Z-1. F50.\nX10.\nY10.\nX0.\nY0.\nG00 Z5.\nM30\n",
  };
  int index = 0;
  for (const std::string& program : programs) {
    ResetFigureTables();
    const auto path = Home() / ("p" + std::to_string(index++) + ".nc");
    std::ofstream(path) << program;
    const testsupport::MotionCheck check = testsupport::CheckNcMotion(path, Home());
    if (!check.ran) GTEST_SKIP() << "rs274 is not installed";
    const ImportOutcome outcome = ReadBytes(ReadNcProgramFile, program);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    ExpectSameAsRs274(Figures(0), check, program);
  }
}

TEST_F(TextImportsTest, NcWordsOfTheReadersOwnDialect) {
  struct Case {
    const char* what;
    const char* program;
    std::vector<std::pair<Vec2, Vec2>> lines;  // expected line figures, in order
  };
  const Case cases[] = {
      {"without G90 incremental", "G01 X10. Y0.\nX10. Y0.\n", {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}}},
      {"thousandths without a point", "G90 G01 X1000 Y0\nX1000. Y0\n", {{{0, 0}, {1, 0}}, {{1, 0}, {1000, 0}}}},
      {"a comment ends only its own words", "G90 G01 X10. Y0 (c)\nY10.\n", {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}}},
      {"G02 without I J K R moves only", "G90 G02 X10. Y0.\nG01 X10. Y10.\n", {{{10, 0}, {10, 10}}}},
      {"an arc outside XY is its XY line", "G90 G18 G02 X10. Z-5. I5. K0.\n", {{{0, 0}, {10, 0}}}},
      {"N and sequence words close words", "N10G90G01X5.Y5.\nN20X0Y0\n", {{{0, 0}, {5, 5}}, {{5, 5}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    ResetFigureTables();
    const ImportOutcome outcome = ReadBytes(ReadNcProgramFile, c.program);
    ASSERT_TRUE(outcome.ok) << c.what << ": " << outcome.message;
    const std::vector<FigureRecord> f = Figures(0);
    ASSERT_EQ(f.size(), c.lines.size()) << c.what;
    for (std::size_t i = 0; i < f.size(); ++i) {
      EXPECT_EQ(f[i].kind, kKindLine) << c.what;
      EXPECT_TRUE(Near(f[i].start, c.lines[i].first) && Near(f[i].end, c.lines[i].second))
          << c.what << " line " << i << ": " << f[i].start.x << "," << f[i].start.y << " - " << f[i].end.x << ","
          << f[i].end.y;
    }
  }
}

}  // namespace
}  // namespace dorn::test
