// A run that goes to its end but leaves work undone as it was defined (a
// cut-in point the lead from which would touch the wall, a pocket the tool
// fits nowhere in) never looks finished: the user is told by a box at the
// end of the run, the program says so in a comment before its end, and the
// process list and the tool report of the run say so too, in place of any
// list an earlier run left. A run that did its work shows none of it.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/contour_job_fixture.h"

namespace dorn::test {
namespace {

std::string ReadUtf8(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return platform::Cp932ToUtf8(text.str());
}

class UnfinishedRunTest : public ContourJobTest {};

TEST_F(UnfinishedRunTest, ARunThatLeftWorkUndoneSaysSoAtItsEndInItsProgramAndInItsReports) {
  const DrawnContour pocket = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  const DrawnContour slot = Polyline({{0, 0}, {60, 0}, {60, 8}, {0, 8}, {0, 0}});
  struct Case {
    const char* name;
    DrawnContour drawn;
    std::array<double, 2> cutIn, exit;
    bool unfinished;
  };
  const std::vector<Case> cases = {
      {"a pocket entered 20 from its wall", pocket, {50, 20}, {50, 20}, false},
      {"a pocket entered 2 from its wall: the lead is refused", pocket, {50, 2}, {50, 20}, true},
      {"a slot narrower than the tool: not cut", slot, {30, 4}, {30, 4}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetForAnotherJob();
    const fs::path dat = home() / "UNIT" / "PGM" / "DAT";
    // The lists of an earlier run of the drawing.
    const std::string earlier = "*\n* [ an earlier run ]\n";
    std::ofstream(home() / "$PROCESS.LST", std::ios::binary) << earlier;
    std::ofstream(dat / "HOLE.LST", std::ios::binary) << earlier;

    AddDrawnCurve(620, k.drawn);
    MachiningDefinition d = PlaneContour(620);
    d.steps[0].zone1X = k.cutIn[0];
    d.steps[0].zone1Y = k.cutIn[1];
    d.steps[0].zone2X = k.exit[0];
    d.steps[0].zone2Y = k.exit[1];
    const CheckResult r = RunJob(d);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(host.errorBoxes.empty());

    const std::string nc = platform::Cp932ToUtf8(r.nc);
    const std::string said = "ＮＣデータは未完成です";
    // The box at the end of the run: one, and only for the unfinished run.
    ASSERT_EQ(host.exclamationBoxes.size(), k.unfinished ? 1u : 0u);
    if (k.unfinished) EXPECT_NE(platform::Cp932ToUtf8(host.exclamationBoxes[0]).find(said), std::string::npos);
    // The program: the comment stands before its end, which is whole.
    const std::size_t mark = nc.find(said), end = nc.find("M30");
    ASSERT_NE(end, std::string::npos) << nc;
    EXPECT_EQ(mark != std::string::npos, k.unfinished) << nc;
    if (k.unfinished) EXPECT_LT(mark, end) << nc;
    EXPECT_EQ(nc.substr(nc.size() - 4), "% \r\n");
    // The reports of this run, never the earlier one's.
    for (const fs::path& list : {home() / "$PROCESS.LST", dat / "HOLE.LST"}) {
      const std::string text = ReadUtf8(list);
      EXPECT_EQ(text.find("an earlier run"), std::string::npos) << list;
      EXPECT_EQ(text.find(said) != std::string::npos, k.unfinished) << list << "\n" << text;
    }
    const std::string csv = ReadUtf8(dat / platform::DiskName(platform::Sjis("HOLE加工詳細工具情報.csv")));
    EXPECT_EQ(csv.find(said) != std::string::npos, k.unfinished) << csv;
    // A control reads past the comment.
    if (!r.check.ran) GTEST_SKIP() << "rs274 is not installed";
    EXPECT_TRUE(r.check.violations.empty()) << testsupport::Describe(r.check.violations) << r.nc;
  }
}

}  // namespace
}  // namespace dorn::test
