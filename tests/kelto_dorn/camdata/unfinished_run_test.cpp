// A run that goes to its end but leaves work undone as it was defined (a
// pocket the tool fits nowhere in) never looks finished: the user is told by a box at the
// end of the run, the program says so in a comment before its end, and the
// process list and the tool report of the run say so too, in place of any
// list an earlier run left. A run that did its work shows none of it, also
// one whose cut-in point had to move onto the contour because the lead from
// it would touch the wall: the message list notes that, and the contour is
// cut whole.
// Nor does a run that ends early (the user's forced end, a disk that takes
// no more, a full element table): its program has no end and says why in
// its last line, or is removed when the disk did not take it whole.
#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/contour_job_fixture.h"

namespace dorn::test {
namespace {

std::string ReadUtf8Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
std::string ReadUtf8(const fs::path& path) { return platform::Cp932ToUtf8(ReadUtf8Bytes(path)); }

class UnfinishedRunTest : public ContourJobTest {};

TEST_F(UnfinishedRunTest, ARunThatLeftWorkUndoneSaysSoAtItsEndInItsProgramAndInItsReports) {
  const DrawnContour pocket = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  const DrawnContour slot = Polyline({{0, 0}, {60, 0}, {60, 8}, {0, 8}, {0, 0}});
  struct Case {
    const char* name;
    DrawnContour drawn;
    std::array<double, 2> cutIn, exit;
    bool unfinished;
    const char* noted = nullptr;  // a line of the message list
  };
  const std::vector<Case> cases = {
      {"a pocket entered 20 from its wall", pocket, {50, 20}, {50, 20}, false},
      {"a pocket entered 2 from its wall: the tool comes down on the contour", pocket, {50, 2}, {50, 20}, false,
       "は輪郭上の点から切込みました"},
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
    if (k.noted != nullptr) {
      std::string list;
      for (const std::string& line : host.listLines) list += platform::Cp932ToUtf8(line) + "\n";
      EXPECT_NE(list.find(k.noted), std::string::npos) << list;
    }
    // The box at the end of the run: one, and only for the unfinished run.
    ASSERT_EQ(host.exclamationBoxes.size(), k.unfinished ? 1u : 0u);
    if (k.unfinished) {
      EXPECT_NE(platform::Cp932ToUtf8(host.exclamationBoxes[0]).find(said), std::string::npos);
    }
    // The program: the comment stands before its end, which is whole.
    const std::size_t mark = nc.find(said), end = nc.find("M30");
    ASSERT_NE(end, std::string::npos) << nc;
    EXPECT_EQ(mark != std::string::npos, k.unfinished) << nc;
    if (k.unfinished) {
      EXPECT_LT(mark, end) << nc;
    }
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

// The ways a run can end, each through the drawing, CreateCamData and the
// companion's run, with the network-drive send asked for: only the whole
// run says it is whole, goes to the network drive and returns 0.
TEST_F(UnfinishedRunTest, ARunThatEndsEarlyNeverLooksFinished) {
  enum class Job { kContourAndDrill, kManyHoles, kHugeContour };
  enum class Disk { kTakesAll, kFullAt1024Bytes, kRefusesEverything };
  struct Case {
    const char* name;
    Job job;
    Disk disk;
    // Plays the user (or the machine) at each drain of the run's events.
    std::function<void(qup::RunContext&, int pump)> onPump;
    // Runs between the job's load and the run.
    std::function<void(qup::RunContext&)> afterLoad;
    int status;
    const char* box;          // the one error box, or nullptr
    const char* lastLine;     // the program's last line; nullptr: no program left
    const char* reportSays;   // the reports' head line; nullptr: a whole run
    const char* listSays;     // a line of the message list
  };
  const auto stopAtPump = [](int at) {
    return [at](qup::RunContext& run, int pump) {
      if (pump == at) run.RequestUserStop();
    };
  };
  const auto fillElementTable = [](qup::RunContext& run) {
    // The hand-over leaves the table two records short of its limit.
    const int full = qup::ElementTable::kMaxCapacity - 2;
    ASSERT_TRUE(run.elements.Grow(full));
    handover::NcElement point{};
    point.code = 0x1100;
    for (int i = run.elements.ElementCount; i < full; ++i) run.elements[i] = point;
    run.elements.ElementCount = run.job.JobElementCount = full;
  };
  const char* const stopped = "(*** 強制終了：ＮＣデータは未完成です ***)";
  const char* const errorStop = "(*** エラー停止：ＮＣデータは未完成です ***)";
  const std::vector<Case> cases = {
      {"a whole run", Job::kContourAndDrill, Disk::kTakesAll, nullptr, nullptr, 0, nullptr, "% ", nullptr,
       "ＮＣデータ : "},
      {"the user stops it between two holes (the stop poll sees it)", Job::kManyHoles, Disk::kTakesAll,
       [](qup::RunContext& run, int) {
         if (run.job.LastHole[0] != 0.0 && run.job.StopAskedByUser == 0) run.RequestUserStop();
       },
       nullptr, qup::kStopSeen, nullptr, stopped, "強制終了：ＮＣデータは未完成です",
       "＊＊＊ 強制終了：ＮＣデータは未完成です ＊＊＊"},
      // (The fourth drain of the run comes half-way round the contour, after its
      // second side.)
      {"the user stops it while a contour is written", Job::kContourAndDrill, Disk::kTakesAll, stopAtPump(4),
       nullptr, qup::kStopSeen, nullptr, stopped, "強制終了：ＮＣデータは未完成です",
       "＊＊＊ 強制終了：ＮＣデータは未完成です ＊＊＊"},
      {"the disk fills up half-way", Job::kManyHoles, Disk::kFullAt1024Bytes, nullptr, nullptr, qup::kStopRun,
       "ERROR.2061", nullptr, "書込みエラー：ＮＣデータは未完成です", "＊＊＊ 書込みエラー：ＮＣデータは未完成です ＊＊＊"},
      {"the disk refuses the program when it is closed", Job::kContourAndDrill, Disk::kRefusesEverything, nullptr,
       nullptr, qup::kStopRun, "ERROR.2061", nullptr, "書込みエラー：ＮＣデータは未完成です",
       "未完成のため削除しました : "},
      {"the user stops it and the disk refuses the program", Job::kContourAndDrill, Disk::kRefusesEverything,
       stopAtPump(6), nullptr, qup::kStopRun, "ERROR.2061", nullptr, "書込みエラー：ＮＣデータは未完成です",
       "＊＊＊ 書込みエラー：ＮＣデータは未完成です ＊＊＊"},
      {"a contour of more figures than the working copy holds", Job::kHugeContour, Disk::kTakesAll, nullptr, nullptr,
       qup::kStopRun, "DORN_MAX12000", errorStop, "エラー停止：ＮＣデータは未完成です",
       "＊＊＊ エラー停止：ＮＣデータは未完成です ＊＊＊"},
      {"the element table fills up", Job::kContourAndDrill, Disk::kTakesAll, nullptr, fillElementTable,
       qup::kStopRun, "DORN_MAX98560", errorStop, "エラー停止：ＮＣデータは未完成です",
       "＊＊＊ エラー停止：ＮＣデータは未完成です ＊＊＊"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetForAnotherJob();
    const fs::path dat = home() / "UNIT" / "PGM" / "DAT";
    const fs::path nc = dat / "HOLE.NC";
    const fs::path csvPath = dat / platform::DiskName(platform::Sjis("HOLE加工詳細工具情報.csv"));
    const std::vector<fs::path> reports = {home() / "$PROCESS.LST", dat / "HOLE.LST", csvPath};
    // The lists of an earlier run of the drawing.
    for (const fs::path& report : reports) std::ofstream(report, std::ios::binary) << "* [ an earlier run ]\n";

    switch (k.job) {
      case Job::kContourAndDrill:
        AddTwoToolJob();
        break;
      case Job::kManyHoles: {
        std::vector<Point> points;
        for (int i = 0; i < 400; ++i) points.push_back({10.0 + 2.0 * i, 15.0});
        AddPointCurve(501, points);
        AddHoleDefinition(HoleDefinition{});
        OrderAllItems();
        break;
      }
      case Job::kHugeContour: {
        std::vector<std::array<double, 2>> corners;
        const int sides = 12000;
        for (int i = 0; i <= sides; ++i) {
          const double a = 2.0 * M_PI * (i % sides) / sides;
          corners.push_back({100.0 + 100.0 * std::cos(a), 100.0 + 100.0 * std::sin(a)});
        }
        AddDrawnCurve(620, Polyline(corners));
        StoreDefinition(PlaneContour(620), "輪郭加工_1");
        OrderAllItems();
        break;
      }
    }
    g_drawingHeader.nfsSwitch = 15;
    const CamBuildResult built = Build();
    ASSERT_TRUE(built.written) << built.failure;
    if (k.disk == Disk::kRefusesEverything) {
      if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
      fs::create_symlink("/dev/full", nc);
    }

    qup::RunContext run(host);
    int pumps = 0;
    host.onPump = [&] {
      if (k.onPump) k.onPump(run, ++pumps);
    };
    run.job.Header = g_drawingHeader;
    run.job.Header.startMode = 4;  // NC data, as the NC dialog asks for it
    run.job.Header.subMode = 6;
    run.job.Modes.StartMode = 4;
    ASSERT_EQ(run.LoadJob(), 0);
    if (k.afterLoad) k.afterLoad(run);
    run.InitNcJob();
    int status = -1;
    if (k.disk == Disk::kFullAt1024Bytes) {
      // A file system that takes no file beyond 1024 bytes: every later write
      // of a longer file fails as on a full disk.
      rlimit saved{};
      ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
      const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
      rlimit small = saved;
      small.rlim_cur = 1024;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      status = run.StartNcCreation();
      setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, oldHandler);
    } else {
      status = run.StartNcCreation();
    }

    // The caller learns how the run ended.
    EXPECT_EQ(status, k.status);
    if (k.box == nullptr) {
      EXPECT_TRUE(host.errorBoxes.empty()) << host.errorBoxes.front();
    } else {
      ASSERT_EQ(host.errorBoxes.size(), 1u);
      EXPECT_NE(host.errorBoxes[0].find(k.box), std::string::npos) << host.errorBoxes[0];
    }
    EXPECT_TRUE(host.exclamationBoxes.empty());
    // The program: whole with its end, cut short without one and saying why
    // in its last line, or (when the disk did not take it whole) not left.
    if (k.lastLine == nullptr) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(nc)));
    } else {
      std::string text = platform::Cp932ToUtf8(ReadUtf8Bytes(nc));
      ASSERT_GE(text.size(), 2u);
      EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
      text.resize(text.size() - 2);
      const std::size_t lineStart = text.rfind('\n');
      EXPECT_EQ(text.substr(lineStart == std::string::npos ? 0 : lineStart + 1), k.lastLine) << text;
      const bool whole = k.reportSays == nullptr;
      EXPECT_EQ(text.find("M30") != std::string::npos, whole) << text;
      EXPECT_EQ(text.find("未完成") != std::string::npos, !whole) << text;
    }
    // The reports of this run, never an earlier one's; a report the disk did
    // not take is not left either.
    for (const fs::path& report : reports) {
      if (k.disk == Disk::kFullAt1024Bytes && !fs::exists(report)) continue;
      const std::string text = ReadUtf8(report);
      EXPECT_EQ(text.find("an earlier run"), std::string::npos) << report;
      if (k.reportSays == nullptr) {
        EXPECT_EQ(text.find("未完成"), std::string::npos) << report << "\n" << text;
      } else {
        EXPECT_NE(text.find(k.reportSays), std::string::npos) << report << "\n" << text;
      }
    }
    bool listed = false;
    for (const std::string& line : host.listLines) listed = listed || line.find(platform::Sjis(k.listSays)) == 0;
    EXPECT_TRUE(listed) << k.listSays;
    // Only a whole program goes to the network drive by itself.
    EXPECT_EQ(host.nfsRequests, k.reportSays == nullptr ? std::vector<int>{0} : std::vector<int>{});
    // The busy word is cleared for the main program.
    std::int32_t busy = -1;
    std::ifstream(home() / "$NC_EXE.@@@", std::ios::binary).read(reinterpret_cast<char*>(&busy), sizeof busy);
    EXPECT_EQ(busy, 0);
    // A program that is left moves the tool safely as far as it goes (a
    // control reads past the comment, the tool never rapids into the part);
    // a cut one is then refused for its missing end, never run as whole.
    if (k.lastLine == nullptr) continue;
    testsupport::MotionLimits limits;
    limits.partTop = 0.0;
    limits.rapidIntoCut = true;
    const testsupport::MotionCheck check = testsupport::CheckNcMotion(nc, home(), limits);
    if (!check.ran) continue;
    const std::string said = testsupport::Describe(check.violations);
    if (k.reportSays == nullptr) {
      EXPECT_TRUE(check.violations.empty()) << said;
    } else {
      ASSERT_EQ(check.violations.size(), 1u) << said;
      EXPECT_NE(said.find("File ended with no percent sign"), std::string::npos) << said;
    }
  }
}

}  // namespace
}  // namespace dorn::test
