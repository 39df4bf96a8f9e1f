// Start mode 40 through the companion's own dispatch: a hand-over with a
// cone and a plane under it, the model steps file, the strips drawn in the
// panes while they are made and written to "$DEC_QUPE.@@@"; the reports of
// the last NC run stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>

#include "platform/paths.h"
#include "platform/text.h"
#include "shared/handover/model_point_record.h"
#include "shared/handover/model_steps.h"
#include "tests/kelto_qup/shell/shell_fixture.h"
#include "tests/kelto_qup/support/handover_builder.h"
#include "tests/end_to_end/model_job.h"

namespace qup::shell::test {
namespace {

using handover::ModelPointRecord;

// The point a record stands for: a slot that closes no crossing (the
// combining step puts crossings only into the slots it flags). A point
// between crossings on all four sides keeps none of its own: null.
const handover::ModelSlot* OwnPoint(const handover::ModelPointRecord& r) {
  constexpr int bits[4] = {handover::ModelPointRecord::kSlot1, handover::ModelPointRecord::kSlot2,
                           handover::ModelPointRecord::kSlot3, handover::ModelPointRecord::kSlot4};
  for (int i = 3; i >= 0; --i)
    if ((r.flags & bits[i]) == 0 || r.flags == handover::ModelPointRecord::kNoVertex) return &r.slot[i];
  return nullptr;
}

class ModelRunTest : public ShellTest {
 protected:
  void WriteJob() { ASSERT_TRUE(e2e::WriteConeAndPlaneModel(home())); }
  std::vector<std::vector<ModelPointRecord>> Model() const {
    std::vector<std::vector<ModelPointRecord>> out;
    handover::ModelStripReader reader(home() / handover::kModelFileName);
    std::vector<ModelPointRecord> buffer(handover::kModelStripBuffer);
    while (const int n = reader.Next(std::span<ModelPointRecord, handover::kModelStripBuffer>(buffer)))
      out.emplace_back(buffer.begin(), buffer.begin() + n);
    return out;
  }
};

TEST_F(ModelRunTest, ModeFortyDrawsAndWritesTheModelAndLeavesTheLastRunsReports) {
  WriteJob();
  // What the last NC run left: its reports and display list.
  const std::string reports[] = {"$PROCESS.LST", "$CG_DATA.LST", "$CG_WINDW.@@@"};
  for (const std::string& name : reports) WriteFile(home() / name, "last run " + name);
  // And the tool-information report beside the drawing's NC program.
  const fs::path toolCsv =
      testsupport::DatFolder(home()) / platform::DiskName(platform::Sjis("HOLE加工詳細工具情報.csv"));
  fs::create_directories(toolCsv.parent_path());
  WriteFile(toolCsv, "last run tools");
  Companion& c = Start();
  Dispatch();
  // The strips were drawn into the panes in their steps' colours.
  auto drawnIn = [&](int colour) {
    int n = 0;
    for (const platform::Primitive& p : view().Primitives()) {
      if (p.pen.color == c.app.colors.palette[colour] &&
          (p.kind == platform::PrimitiveKind::Polyline || p.kind == platform::PrimitiveKind::Line))
        ++n;
    }
    return n;
  };
  EXPECT_GT(drawnIn(e2e::kConeColour), 0);
  EXPECT_GT(drawnIn(e2e::kPlaneColour), 0);
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
  EXPECT_EQ(ListLines().back(), "【実行終了】");
  EXPECT_EQ(c.app.run.AbortFlag, 0);
  for (const std::string& name : reports) EXPECT_EQ(ReadFile(home() / name), "last run " + name) << name;
  EXPECT_EQ(ReadFile(toolCsv), "last run tools");
  for (const auto& e : fs::recursive_directory_iterator(home()))
    EXPECT_NE(e.path().extension(), ".NC") << "no NC program: " << e.path();

  const auto model = Model();
  ASSERT_EQ(model.size(), 37u + 11u);  // the cone every 10 degrees, the plane every 10 percent
  int coneStands = 0, planeStands = 0, planeRemoved = 0;
  for (std::size_t s = 0; s < model.size(); ++s) {
    const bool cone = s < 37;
    EXPECT_EQ(model[s].front().colour, cone ? e2e::kConeColour : e2e::kPlaneColour);
    for (const ModelPointRecord& r : model[s]) {
      if (OwnPoint(r) == nullptr) continue;
      const handover::ModelSlot& p = *OwnPoint(r);
      const double rad = std::hypot(p.x, p.y);
      if (cone) {
        EXPECT_NEAR(p.z, rad - 10.0, 1e-4);
        // The cone stands where it is above the plane.
        if (r.state == 0) {
          ++coneStands;
          EXPECT_GE(p.z, 4.0 - 1e-4);
        } else {
          EXPECT_LT(p.z, 4.0 + 1e-4);
        }
      } else {
        EXPECT_FLOAT_EQ(p.z, 4.0f);
        const bool under = rad > 14.0 + 1e-3 && rad < 20.0 - 1e-3;
        if (r.state == 0) {
          ++planeStands;
          EXPECT_FALSE(under) << p.x << " " << p.y;
        } else {
          ++planeRemoved;
          EXPECT_TRUE(rad >= 14.0 - 1e-3 && rad <= 20.0 + 1e-3) << p.x << " " << p.y;
        }
      }
    }
  }
  EXPECT_GT(coneStands, 0);
  EXPECT_GT(planeStands, 0);
  EXPECT_GT(planeRemoved, 0);
}

TEST_F(ModelRunTest, WithoutStepsTheModelIsEmptyAndAnOldOneIsGone) {
  WriteJob();
  fs::remove(home() / handover::kModelStepFileName);
  WriteFile(home() / handover::kModelFileName, std::string(224, 'x'));
  Start();
  Dispatch();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ListLines().back(), "【実行終了】");
  ASSERT_TRUE(fs::exists(home() / handover::kModelFileName));
  EXPECT_EQ(fs::file_size(home() / handover::kModelFileName), 0u);
}

TEST_F(ModelRunTest, AShortStepFileRunsItsWholeRowsOnly) {
  WriteJob();
  // Row 0 (the cone) whole, row 1 (the plane) cut in its middle.
  const fs::path steps = home() / handover::kModelStepFileName;
  fs::resize_file(steps, 60 + 20 + 10);
  Start();
  Dispatch();
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
  const auto model = Model();
  ASSERT_EQ(model.size(), 37u);
  for (const auto& strip : model) EXPECT_EQ(strip.front().colour, e2e::kConeColour);
}

// A step file that cannot be used is named with what is wrong with it, not
// taken for a wrong model window; an empty one reads as no steps and says so;
// a hand-over without elements is named as such.
TEST_F(ModelRunTest, AStepFileOrHandOverThatCannotBeUsedIsNamedWithItsFault) {
  const fs::path steps = home() / handover::kModelStepFileName;
  const struct {
    const char* what;
    std::function<void()> damage;
    const char* box;   // empty: no box
    const char* list;  // a list line that must be there; empty: none asked
  } cases[] = {
      {"a folder", [&] { fs::remove(steps), fs::create_directory(steps); },
       "$QUP.@@@ : ファイルではなくフォルダです", ""},
      {"window values that are no numbers",
       [&] {
         handover::QupSettings bad;
         std::vector<char> bytes(sizeof bad);
         std::memcpy(bytes.data(), &bad, sizeof bad);
         const double nan = std::nan("");
         std::memcpy(bytes.data() + 4, &nan, sizeof nan);
         WriteFile(steps, std::string(bytes.begin(), bytes.end()));
       },
       "$QUP.@@@ : モデル枠の値が数ではありません", ""},
      {"an empty file", [&] { WriteFile(steps, ""); }, "", "$QUP.@@@ : 空のファイルです（モデルの工程はありません）"},
      {"a hand-over without elements", [&] { WriteFile(home() / "$DORN_DAT.@@@", ""); },
       "$DORN_DAT.@@@ : 要素がありません（モデルにする曲面がありません）", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stop();
    WriteJob();
    c.damage();
    const std::size_t boxesBefore = Boxes().size();
    Start();
    Dispatch();
    const std::vector<std::string> all = Boxes();
    const std::vector<std::string> boxes(all.begin() + static_cast<std::ptrdiff_t>(boxesBefore), all.end());
    if (*c.box == '\0') {
      EXPECT_TRUE(boxes.empty()) << boxes.front();
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(c.box), std::string::npos) << boxes[0];
    }
    const std::vector<std::string> lines = ListLines();
    if (*c.list != '\0') {
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.list), lines.end());
    }
    EXPECT_EQ(lines.back(), "【実行終了】");
    EXPECT_TRUE(Model().empty());
    fs::remove_all(steps);
  }
}

// A surface that reaches past the range a model record's 4-byte numbers
// hold: the build stops there, named, and the file keeps only whole, finite
// strips (never one the display would stop at and show cut short).
TEST_F(ModelRunTest, APointPastTheRangeOfTheModelRecordStopsTheBuildNamed) {
  testsupport::HandoverBuilder job;
  job.header.startMode = 40;
  job.header.subMode = 0;
  job.Begin();
  job.Line(600, 10.0, 0.0, 5e38, 10.0);
  handover::NcElement& cone = job.Add(700, 0x3500);
  cone.d1 = testsupport::RangeRef(600, 600);
  job.End();
  job.Write(home());
  handover::QupSettings steps;
  steps.rows[0] = {700, 3, 1, e2e::kConeColour, 0};
  ASSERT_TRUE(handover::WriteModelSteps(home() / handover::kModelStepFileName, steps).ok());
  Start();
  Dispatch();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("ERROR.2071"), std::string::npos) << Boxes()[0];
  EXPECT_NE(Boxes()[0].find("モデルの点の座標が数の範囲を越えています"), std::string::npos) << Boxes()[0];
  const std::vector<std::string> lines = ListLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("モデルの点が数の範囲を越えています") == 0; }));
  std::size_t records = 0;
  for (const auto& strip : Model()) records += strip.size();
  EXPECT_EQ(records * sizeof(ModelPointRecord), fs::file_size(home() / handover::kModelFileName))
      << "every record of the file is read: none is past the float range";
}

TEST_F(ModelRunTest, AModelFileThatCannotBeWrittenIsNamedAndTheOldOneIsGone) {
  WriteJob();
  WriteFile(home() / handover::kModelFileName, std::string(224, 'x'));
  // The model is written beside its file first; a folder in that place
  // makes the write fail.
  fs::create_directories(home() / (std::string(handover::kModelFileName) + ".part") / "in the way");
  Start();
  Dispatch();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find(handover::kModelFileName), std::string::npos) << Boxes()[0];
  EXPECT_FALSE(fs::exists(home() / handover::kModelFileName));
  EXPECT_EQ(ListLines().back(), "【実行終了】");
}

}  // namespace
}  // namespace qup::shell::test
