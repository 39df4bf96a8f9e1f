// Start mode 40 through the companion's own dispatch: a hand-over with a
// cone and a plane under it, the model steps file, the strips drawn in the
// panes while they are made and written to "$DEC_QUPE.@@@"; the reports of
// the last NC run stay as they were.
#include <gtest/gtest.h>

#include <cmath>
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
