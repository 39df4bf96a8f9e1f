// Generated section cuts (断面方向切削) of tapers through the real road:
// the pockets of the pocket generator (rectangles, L's, stars with fillets,
// rooms joined by necks, circles and obrounds made only of arcs, ovals, D's)
// taken as taper contours, each cut by sections with a seeded tool, contour
// pitch (either way), division pitch, stock and entry, built by
// CreateCamData, run by the companion and read back by rs274. The
// independent contour check judges every feed move against the drawn walls
// at the offset the set-up contour hands over (the tool's radius and the
// stock, left of the contour as drawn) at the level the sections are cut
// at: no GOUGE, no WRONG-SIDE. A run may instead stop, named, with the
// wall guard's error 2069 (a move it would not write), or be refused with
// error 16 where the line the tool comes in or goes out along truly passes
// no place its centre may stand (checked here by sampling); any other error box, a
// broken motion rule or a stop reported as success fails.
//
// A job the run cannot do today fails in the way the known table below
// says, or the test fails (also when it starts to pass: its line must go).
//
// The jobs are split over shards, each its own test case. The soak
// (SectionSoak, left out of CTest) runs any seed range:
//   KELTO_SECTION_SEEDS=<first>:<count> dorn_camdata_tests --gtest_filter='SectionSoak.*'
// and prints each failing job as its seed and what it showed, each job
// the guard stopped with the guard's message, and each job refused for a
// cut-in or exit line that meets no place for the tool; with KELTO_SECTION_PROGRAM=1
// also their contours and programs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kelto_dorn/machining/section_cut_rules.h"
#include "tests/kelto_dorn/camdata/contour_job_fixture.h"
#include "tests/kelto_dorn/camdata/pocket_corpus.h"

namespace dorn::test {
namespace {

constexpr std::int32_t kTaper = 0xDA00;
constexpr int kShards = 8;
constexpr std::uint64_t kFirstSeed = 1;
constexpr std::uint64_t kSeedCount = 120;
constexpr double kPitchFeed = 150.0;
// How far beyond the offset contour, on its cutting side, the cut-in and
// exit points stand.
constexpr double kEntryClearance = 3.0;

// A small seeded generator of its own (splitmix64), so that a seed names
// the same job on every machine.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state_(seed) {}
  double Uniform(double lo, double hi) {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return lo + (hi - lo) * static_cast<double>(z >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};

// One generated section cut: the contour, the tool, the pitches, the stock
// and where the cut-in and exit lines come from.
struct SectionJob {
  std::string name;
  std::vector<testsupport::DrawnElement> contour;
  double toolDiameter = 10.0;
  double pitch = 5.0;          // the contour pitch; negative walks back
  double divisionPitch = 25.0;  // the sections' step over 0 to 100 %
  double stock = 0.0;
  std::array<double, 2> cutIn{}, exit{};
};

// The point at fraction t along a drawn element, and its left normal.
std::array<double, 4> PointAndLeftNormal(const testsupport::DrawnElement& e, double t) {
  if (e.radius == 0.0) {
    const double dx = e.x1 - e.x0, dy = e.y1 - e.y0, l = std::hypot(dx, dy);
    return {e.x0 + t * dx, e.y0 + t * dy, -dy / l, dx / l};
  }
  const double a0 = std::atan2(e.y0 - e.cy, e.x0 - e.cx), a1 = std::atan2(e.y1 - e.cy, e.x1 - e.cx);
  double sweep = a1 - a0;
  constexpr double kTwoPi = 6.283185307179586;
  if (e.radius > 0.0) {
    while (sweep <= 1e-9) sweep += kTwoPi;
  } else {
    while (sweep >= -1e-9) sweep -= kTwoPi;
  }
  const double a = a0 + t * sweep, r = std::fabs(e.radius);
  const double ux = std::cos(a), uy = std::sin(a);
  // Left of a counter-clockwise arc is towards its centre.
  const double side = e.radius > 0.0 ? -1.0 : 1.0;
  return {e.cx + r * ux, e.cy + r * uy, side * ux, side * uy};
}

SectionJob MakeSectionJob(std::uint64_t seed) {
  const PocketJob pocket = GeneratePocketJob(seed);
  Draws random(seed * 0x632BE59BD9B4E019ull + 0x2545F4914F6CDD1Dull);
  SectionJob job;
  job.name = "section-" + pocket.name;
  job.contour = pocket.pocket;
  job.toolDiameter = pocket.toolDiameter;
  job.pitch = (random.Uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0) * std::round(random.Uniform(2.0, 9.0));
  job.divisionPitch = random.Uniform(0.0, 1.0) < 0.5 ? 25.0 : 50.0;
  job.stock = random.Uniform(0.0, 1.0) < 0.3 ? 0.5 : 0.0;
  const double keep = job.toolDiameter * 0.5 + job.stock + kEntryClearance;
  const auto entry = [&](const testsupport::DrawnElement& e) {
    const std::array<double, 4> p = PointAndLeftNormal(e, random.Uniform(0.3, 0.7));
    return std::array<double, 2>{p[0] + keep * p[2], p[1] + keep * p[3]};
  };
  job.cutIn = entry(job.contour.front());
  job.exit = entry(job.contour.back());
  return job;
}

std::string Describe(const SectionJob& job) {
  std::ostringstream out;
  out << job.name << ": tool " << job.toolDiameter << ", pitch " << job.pitch << ", division " << job.divisionPitch
      << ", stock " << job.stock << ", cut-in (" << job.cutIn[0] << ", " << job.cutIn[1] << "), exit (" << job.exit[0]
      << ", " << job.exit[1] << "), " << job.contour.size() << " elements";
  return out.str();
}

// The generated jobs that fail today, with what they show (none now).
const std::map<std::string, std::string>& KnownFailures() {
  static const std::map<std::string, std::string> known = {};
  return known;
}

class SectionCorpusTest : public ContourJobTest {
 protected:
  // What went wrong with the job: nothing, or the verdicts and what they saw.
  std::string RunSectionJob(const SectionJob& job) {
    ResetForAnotherJob();
    refusedNoCrossing_ = false;
    DrawnContour drawn;
    for (const testsupport::DrawnElement& e : job.contour) {
      drawn.push_back({{e.x0, e.y0}, {e.x1, e.y1}, e.radius, {e.cx, e.cy}});
    }
    AddDrawnCurve(611, drawn);
    MachiningDefinition d = PlaneContour(611);
    d.kind = kTaper;
    d.stepTools[0].diameter = static_cast<float>(job.toolDiameter);
    StepCondition& c = d.steps[0];
    c.stepMode = kSectionCutMode;
    c.areaCutValue = job.pitch;
    c.value216 = kPitchFeed;
    c.contourStock = job.stock;
    c.repeat[0].inUse = kSectionCutRepeatKind;
    c.repeat[0].kind = kSectionUnitUni;
    c.repeat[0].first = 0.0;
    c.repeat[0].second = job.divisionPitch;
    c.repeat[0].third = 100.0;
    c.zone1X = job.cutIn[0];
    c.zone1Y = job.cutIn[1];
    c.zone2X = job.exit[0];
    c.zone2Y = job.exit[1];
    const CheckResult r = RunJob(d, "テーパー_1");
    std::ostringstream seen;
    bool guardStop = false;
    for (const std::string& box : host.errorBoxes) {
      if (box.find("ERROR.2069") != std::string::npos) {
        guardStop = true;
      } else if (box.find("ERROR.2016") != std::string::npos &&
                 (!LineMeetsCentres(job, job.contour.front(), job.cutIn) ||
                  !LineMeetsCentres(job, job.contour.back(), job.exit))) {
        // No crossing of the cut-in's or the exit's line with the offset
        // contour, and truly none: the line passes no place the tool's
        // centre may stand.
        guardStop = true;
        refusedNoCrossing_ = true;
      } else {
        seen << "ERROR " << platform::Cp932ToUtf8(box) << "\n";
      }
    }
    if (guardStop && r.status == 0) seen << "STOPPED-AS-SUCCESS\n";
    if (guardStop && !refusedNoCrossing_) {
      guardLine_.clear();
      for (const std::string& line : host.listLines) {
        const std::string text = platform::Cp932ToUtf8(line);
        if (text.find("止めます") != std::string::npos) guardLine_ = text;
      }
      if (guardLine_.empty()) seen << "STOPPED-UNNAMED\n";
    }
    ran_ = r.check.ran;
    program_ = r.nc;
    if (!r.check.ran) return seen.str();
    // A program the guard stopped has no end: that is all rs274 may say of it.
    std::vector<testsupport::MotionViolation> violations;
    for (const testsupport::MotionViolation& v : r.check.violations) {
      if (!(guardStop && v.what.find("no percent sign") != std::string::npos)) violations.push_back(v);
    }
    if (!violations.empty()) seen << "MOTION " << testsupport::Describe(violations) << "\n";
    testsupport::ContourCut cut;
    cut.contour = job.contour;
    cut.toolRadius = job.toolDiameter * 0.5 + job.stock;
    cut.side = testsupport::CutSide::kLeft;
    // The taper hands over no depth: the sections run at the part's top,
    // where its walls stand all the same.
    cut.partTop = 10.0;
    cut.depths = {0.0};
    const testsupport::ContourCheckResult verdicts = testsupport::CheckContourCut(cut, r.check.moves);
    for (const testsupport::Verdict v : {testsupport::Verdict::kGouge, testsupport::Verdict::kWrongSide}) {
      if (verdicts.Has(v)) seen << testsupport::VerdictName(v) << "\n";
    }
    if (!seen.str().empty()) seen << verdicts.Describe() << r.nc;
    return seen.str();
  }
  void RunSeeds(const std::vector<std::uint64_t>& seeds) {
    for (const std::uint64_t seed : seeds) {
      const SectionJob job = MakeSectionJob(seed);
      const std::string seen = RunSectionJob(job);
      if (!ran_) GTEST_SKIP() << "rs274 is not installed";
      const auto known = KnownFailures().find(job.name);
      if (known == KnownFailures().end()) {
        EXPECT_TRUE(seen.empty()) << Describe(job) << "\n" << seen;
      } else {
        EXPECT_NE(seen.find(known->second), std::string::npos)
            << Describe(job) << "\nlisted as " << known->second << ", seen:\n" << seen;
      }
    }
  }
  // Whether the line through `point` square to `element` (the line the
  // tool comes in along from the cut-in point beside the first element, or
  // goes out along to the exit point beside the last) passes a place where
  // the tool's centre may stand: inside the contour and the tool's radius
  // and the stock (and a hundredth) off every wall. Sampled every 0.05 mm
  // across the contour's box.
  static bool LineMeetsCentres(const SectionJob& job, const testsupport::DrawnElement& first,
                               const std::array<double, 2>& point) {
    const double keep = job.toolDiameter * 0.5 + job.stock + 0.01;
    double lo = 1e300, hi = -1e300;
    for (const testsupport::DrawnElement& e : job.contour) {
      for (const double v : {e.x0, e.y0, e.x1, e.y1, e.cx + std::fabs(e.radius), e.cx - std::fabs(e.radius),
                             e.cy + std::fabs(e.radius), e.cy - std::fabs(e.radius)}) {
        lo = std::min(lo, v), hi = std::max(hi, v);
      }
    }
    // The foot of the point on the element: the nearest point.
    double best = 1e300, nx = 0.0, ny = 0.0;
    for (int i = 0; i <= 2000; ++i) {
      const std::array<double, 4> p = PointAndLeftNormal(first, i / 2000.0);
      const double d = std::hypot(point[0] - p[0], point[1] - p[1]);
      if (d < best) best = d, nx = p[2], ny = p[3];
    }
    const double reach = 2.0 * (hi - lo);
    for (double s = -reach; s <= reach; s += 0.05) {
      const double x = point[0] + s * nx, y = point[1] + s * ny;
      if (testsupport::InsideContour(job.contour, x, y) &&
          testsupport::DistanceFromContour(job.contour, x, y) >= keep) {
        return true;
      }
    }
    return false;
  }
  bool ran_ = false;
  bool refusedNoCrossing_ = false;  // the last job was refused, rightly, for want of a crossing
  std::string program_;
  std::string guardLine_;  // the guard's message of the last job, if it stopped
};

class SectionCorpusShard : public SectionCorpusTest, public ::testing::WithParamInterface<int> {};

TEST_P(SectionCorpusShard, EachSectionCutKeepsOffItsWallsOrStopsNamed) {
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t s = kFirstSeed + static_cast<std::uint64_t>(GetParam()); s < kFirstSeed + kSeedCount;
       s += kShards) {
    seeds.push_back(s);
  }
  RunSeeds(seeds);
}

INSTANTIATE_TEST_SUITE_P(Shard, SectionCorpusShard, ::testing::Range(0, kShards));

class SectionSoak : public SectionCorpusTest {};

TEST_F(SectionSoak, RunsTheSeedsItIsGiven) {
  const char* range = std::getenv("KELTO_SECTION_SEEDS");
  if (range == nullptr) GTEST_SKIP() << "KELTO_SECTION_SEEDS=<first>:<count> not set";
  const std::string text = range;
  const std::uint64_t first = std::stoull(text.substr(0, text.find(':')));
  const std::uint64_t count = std::stoull(text.substr(text.find(':') + 1));
  int failed = 0;
  for (std::uint64_t seed = first; seed < first + count; ++seed) {
    const SectionJob job = MakeSectionJob(seed);
    const std::string seen = RunSectionJob(job);
    const bool show = std::getenv("KELTO_SECTION_PROGRAM") != nullptr && (!guardLine_.empty() || !seen.empty());
    if (show) {
      std::cout.precision(17);
      for (const auto& e : job.contour) {
        std::cout << e.x0 << "," << e.y0 << " -> " << e.x1 << "," << e.y1 << " r " << e.radius << " c " << e.cx << ","
                  << e.cy << "\n";
      }
      std::cout << program_ << "\n";
    }
    if (!guardLine_.empty()) std::cout << "stopped seed " << seed << ": " << Describe(job) << "\n  " << guardLine_ << "\n";
    if (refusedNoCrossing_) std::cout << "refused seed " << seed << ": " << Describe(job)
                                 << ": the cut-in's or the exit's line meets no place for the tool\n";
    guardLine_.clear();
    if (seen.empty()) continue;
    ++failed;
    std::cout << "FAILED seed " << seed << ": " << Describe(job) << "\n" << seen.substr(0, seen.find('%')) << "\n";
  }
  std::cout << failed << " failed of " << count << "\n";
  EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace dorn::test
