#pragma once
// The CAM data fixture with the companion's run core: the hand-over the
// builder wrote is loaded by the companion's job load in this process, run
// in start mode (4, 6), and the NC program read back from the drawing's DAT
// folder. The posts are the test support's decimal-point posts, or those a
// fresh installation writes at start-up when the test class asks for them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"
#include "tests/kelto_qup/support/handover_builder.h"

namespace dorn::test {

class CompanionAgreementTest : public CamDataTest {
 protected:
  void SetUp() override {
    CamDataTest::SetUp();
    if (firstRunPosts_) {
      ASSERT_FALSE(std::filesystem::exists(home() / handover::kPostFileName));
      ASSERT_TRUE(ReadPostTableAtStartup().ok());
    } else {
      g_postTable = testsupport::HandoverBuilder::DecimalPointPosts();
      ASSERT_TRUE(WriteDornPostTable().ok());
    }
    std::filesystem::create_directories(NcPath().parent_path());
  }

  // The companion's job load over the files the builder wrote.
  std::unique_ptr<qup::RunContext> LoadInCompanion() {
    auto run = std::make_unique<qup::RunContext>(host);
    run->job.Header = g_drawingHeader;
    run->job.Header.startMode = 4;
    run->job.Header.subMode = 6;
    run->job.Modes.StartMode = 4;
    EXPECT_EQ(run->LoadJob(), 0);
    return run;
  }

  std::filesystem::path NcPath() const { return home() / "UNIT" / "PGM" / "DAT" / "HOLE.NC"; }
  std::string NcText() const {
    std::ifstream in(NcPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  qup::RecordingHost host;
  // Set by a test class's constructor: the posts are those of a fresh
  // installation's start-up.
  bool firstRunPosts_ = false;
};

}  // namespace dorn::test
