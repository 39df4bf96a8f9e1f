// The BMI reader against files written from a table of values into the
// records' fixed columns (tests/fixtures/files/make_bmi_fixtures.py): every
// record kind, blocks inserted twice, Japanese texts whose bytes look like
// the sign codes, the keyword form, dimension pictures held to their
// properties, and files cut inside a record.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/files/bmi_reader.h"
#include "platform/text.h"
#include "tests/kelto_dorn/files/files_fixture.h"
#include "tests/kelto_dorn/files/import_expectations.h"
#include "tests/support/test_support.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;

constexpr double kArrowLength = 2.039608;
constexpr double kArrowAngle = 11.309932;

bool Near(Vec2 a, Vec2 b, double tol = 1e-6) { return std::hypot(a.x - b.x, a.y - b.y) <= tol; }

class BmiReaderTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    g_figureTableSelector = 0;
    g_cadByColor = 1;
    g_cadByLayer = 1;
    g_showDashed = g_showChain1 = g_showChain2 = 1;
  }

  static fs::path Fixture(const std::string& name) { return testsupport::FixturePath("files/bmi/" + name); }

  ImportOutcome Read(const std::string& name) {
    std::FILE* f = std::fopen(Fixture(name + ".bmi").c_str(), "rb");
    EXPECT_NE(f, nullptr) << name;
    if (f == nullptr) return {};
    const ImportOutcome outcome = ReadBmiFile(f, name, true);
    std::fclose(f);
    return outcome;
  }

  void CheckFixture(const std::string& name, bool dashed) {
    ResetFigureTables();
    g_showDashed = dashed ? 1 : 0;
    std::ifstream in(Fixture(name + ".expected"));
    CheckImport(ParseExpected(in), Read(name), name + (dashed ? " with dashed lines" : ""), dashed);
  }
};

TEST_F(BmiReaderTest, RecordsBlocksAndTextsAsTheirTable) {
  CheckFixture("records", true);
  CheckFixture("records", false);
}

TEST_F(BmiReaderTest, KeywordFormWithAndWithoutSeparatingLines) {
  CheckFixture("keyword", true);
  CheckFixture("keyword", false);
}

TEST_F(BmiReaderTest, DimensionPicturesKeepTheirProperties) {
  const ImportOutcome outcome = Read("dimensions");
  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_NE(outcome.message.find(platform::Utf8ToCp932("交点")), std::string::npos) << outcome.message;
  std::vector<FigureRecord> extension, dimension, arrows, arcs;
  for (const FigureRecord& f : Figures(0)) {
    const int colour = f.attribute & kAttrColourMask;
    if (f.kind == kKindArc) arcs.push_back(f);
    else if (colour == 17 && (f.attribute & kAttrChain1) != 0) extension.push_back(f);
    else if (std::fabs(std::hypot(f.end.x - f.start.x, f.end.y - f.start.y) - kArrowLength) < 1e-5) arrows.push_back(f);
    else if (colour == 20) dimension.push_back(f);
  }
  // Extension lines end where a dimension line ends.
  ASSERT_FALSE(extension.empty());
  for (const FigureRecord& e : extension) {
    bool on = false;
    for (const FigureRecord& d : dimension) on = on || Near(e.end, d.start) || Near(e.end, d.end);
    EXPECT_TRUE(on) << "extension line to " << e.end.x << "," << e.end.y;
  }
  // Heads come in pairs at a tip, 2 * 11.309932 degrees apart, their middle
  // pointing back along the line or arc that ends there.
  std::vector<Vec2> tips;
  for (const FigureRecord& a : arrows) {
    bool seen = false;
    for (Vec2 t : tips) seen = seen || Near(t, a.start);
    if (!seen) tips.push_back(a.start);
  }
  EXPECT_EQ(tips.size(), 16u);
  for (Vec2 tip : tips) {
    std::vector<Vec2> backs;
    for (const FigureRecord& a : arrows)
      if (Near(a.start, tip)) backs.push_back({(a.end.x - tip.x) / kArrowLength, (a.end.y - tip.y) / kArrowLength});
    ASSERT_EQ(backs.size(), 2u) << tip.x << "," << tip.y;
    const double between = std::acos(std::clamp(backs[0].x * backs[1].x + backs[0].y * backs[1].y, -1.0, 1.0));
    EXPECT_NEAR(between * 57.29577951308232, 2 * kArrowAngle, 1e-4);
    const Vec2 middle{(backs[0].x + backs[1].x) / 2, (backs[0].y + backs[1].y) / 2};
    bool along = false;
    for (const FigureRecord& d : dimension) {
      for (const auto& [end, other] : {std::pair{d.start, d.end}, std::pair{d.end, d.start}}) {
        if (!Near(end, tip)) continue;
        const double len = std::hypot(other.x - end.x, other.y - end.y);
        const Vec2 u{(other.x - end.x) / len, (other.y - end.y) / len};
        along = along || std::fabs(u.x * middle.y - u.y * middle.x) < 1e-6;
      }
    }
    for (const FigureRecord& a : arcs) {
      if (!Near(a.start, tip) && !Near(a.end, tip)) continue;
      // Back along the arc: across the radius at the tip.
      const Vec2 r{tip.x - a.centre.x, tip.y - a.centre.y};
      along = along || std::fabs(r.x * middle.x + r.y * middle.y) < 1e-6 * std::hypot(r.x, r.y);
    }
    // A leader's tip (colour 18).
    for (const FigureRecord& f : Figures(0))
      if ((f.attribute & kAttrColourMask) == 18 && Near(f.end, tip)) along = true;
    EXPECT_TRUE(along) << "arrowhead at " << tip.x << "," << tip.y;
  }
  // The angular dimension's arc lies about the meeting point of its lines.
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(Near(arcs[0].centre, {80, 0}));
  EXPECT_NEAR(std::fabs(arcs[0].radius), std::hypot(15.0, 12.0), 1e-6);
  EXPECT_TRUE(Near(arcs[0].start, {80 + std::hypot(15.0, 12.0), 0}));
  // Nine texts, none upside down; the dropped dimension's text not among them.
  const std::vector<TextRecord> texts = Texts();
  EXPECT_EQ(texts.size(), 9u);
  for (const TextRecord& t : texts) EXPECT_GE(std::cos(t.angle * 0.017453292519943295), -1e-9) << t.text;
}

TEST_F(BmiReaderTest, CutAndForeignFilesLeaveTheDrawingAsItWas) {
  // Cut inside a record, or inside the last line: then the message names
  // the line and what it lost.
  const struct {
    const char* name;
    const char* names;  // UTF-8; empty: the file name is enough
  } cuts[] = {
      {"cut_curve", ""},
      {"cut_ellipse", ""},
      {"cut_insertion", ""},
      {"cut_keyword", ""},
      {"cut_arc_line", "2行目: 行の途中でファイルが終わっています（69-80桁目の数がありません）"},
      {"cut_curve_point", "5行目: 行の途中でファイルが終わっています（17-28桁目の数がありません）"},
      {"cut_ellipse_line", "3行目: 行の途中でファイルが終わっています（53-64桁目の数がありません）"},
      {"cut_keyword_pair", "5行目: 行の途中でファイルが終わっています（「x,y」の y がありません）"},
  };
  for (const auto& cut : cuts) {
    ResetFigureTables();
    Read("records");  // the drawing before
    const DrawingCounts before = Counts();
    const ImportOutcome outcome = Read(cut.name);
    EXPECT_FALSE(outcome.ok) << cut.name;
    EXPECT_NE(outcome.message.find(cut.name), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find(platform::Sjis(cut.names)), std::string::npos)
        << platform::Cp932ToUtf8(outcome.message);
    EXPECT_TRUE(Counts() == before) << cut.name;
  }
  for (const std::string& text : {std::string(), std::string("no records here\n"),
                                  std::string("LINE   1   3   \0\0\0\0", 20)}) {
    const DrawingCounts before = Counts();
    EXPECT_FALSE(ReadBytes(ReadBmiFile, text).ok);
    EXPECT_TRUE(Counts() == before);
  }
}

}  // namespace
}  // namespace dorn::test
