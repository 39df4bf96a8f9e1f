#pragma once
// The pocket corpus: area cuts (区域切削) of pockets with and without
// islands (OMIT figures), cut through the real road (a drawing with a plane
// contour definition whose step is an area cut, CreateCamData, the
// companion's NC run, rs274) and judged by the independent pocket check
// (tests/kelto_qup/support/pocket_check.h). The corpus is a table of named
// jobs and a seeded generator (GeneratePocketJob); one function runs a job
// and names what went wrong with it. The jobs that fail today are listed,
// with what they show, in tests/fixtures/pocket_known_failures.txt.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kelto_qup/engine/recording_host.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"
#include "tests/kelto_dorn/camdata/contour_corpus.h"
#include "tests/kelto_qup/support/pocket_check.h"

namespace dorn::test {

// An island: an OMIT figure, drawn either way round, left out down to its
// OMIT Z (`top`): the tool passes over it at that Z or above.
struct PocketIslandJob {
  Contour contour;
  double top = 0.0;
};

// How the depth is reached: one pass at Z -5, or the area cut's own repeat
// in Z (its second repeat block, as the area cutting dialog writes it):
// passes at -2, -4 and -6.
enum class PocketPasses { kOne, kZRepeat };

// Where the area cut is written: where it is drawn, or moved by the
// definition's MOVE (a shift by (x, y), or a turn by `degrees` about (x, y)),
// or turned about Z by its rotation list (by `degrees` about (x, y)). The
// check measures the moves against the pocket and islands as placed.
enum class PocketPlaced { kAsDrawn, kMoveShift, kMoveTurn, kTurnAboutZ };
struct PocketPlacement {
  PocketPlaced how = PocketPlaced::kAsDrawn;
  double x = 0.0, y = 0.0, degrees = 0.0;
};

// The definition the area cut is written by: a plane contour's step; a
// 2.5-axis definition's step with the pocket as its traverse curve and a
// vertical section; or a 2.5-axis compound list whose members, the pocket
// and `morePockets`, are cut one after another in one program, the first
// entered at the cut-in point, every other at its own first point.
enum class PocketDefinition { kPlaneContour, kAxis25, kCompound };

struct PocketJob {
  std::string name;  // unique; no spaces
  Contour pocket;    // as drawn
  std::vector<PocketIslandJob> islands{};
  double toolDiameter = 10.0;
  // The step-over as typed (ピック量): its sign chooses the side the pass
  // lines advance to from the contour's direction where the tool starts,
  // left for a positive one.
  double stepOver = 4.0;
  std::array<double, 2> cutIn{};  // the cut-in point (TO point)
  double wallStock = 0.0;         // OFFSET量: kept off the pocket's walls
  double islandStock = 0.0;       // ＯＭＩＴ輪郭残し量: kept off the islands
  PocketPasses passes = PocketPasses::kOne;
  // The run must refuse the job, saying why, and leave the program
  // unfinished: the step-over sends the pass lines out of the pocket, or the
  // tool fits nowhere in it.
  bool mustRefuse = false;
  PocketPlacement placed{};
  PocketDefinition definition = PocketDefinition::kPlaneContour;
  std::vector<Contour> morePockets{};  // kCompound: as drawn, apart from `pocket` and each other
};

// The levels the floor is cleared at.
std::vector<double> PocketDepths(const PocketJob& job);
// What the independent check is given of the job.
testsupport::PocketCut PocketCutOf(const PocketJob& job);
// The job as C++ to paste into the named corpus, its name as a comment.
std::string PocketJobFixture(const PocketJob& job);

// The job of one seed; its name begins with "pocket-" and the seed.
PocketJob GeneratePocketJob(std::uint64_t seed);
// The job of one seed written by a 2.5-axis definition, now and then a
// compound of two or three pockets; its name begins with "axis25-".
PocketJob GenerateAxis25PocketJob(std::uint64_t seed);
// The fixed sets CI runs: the jobs of these seeds.
constexpr std::uint64_t kPocketCiFirstSeed = 1;
constexpr std::uint64_t kPocketCiSeedCount = 360;
constexpr std::uint64_t kAxis25CiFirstSeed = 1;
constexpr std::uint64_t kAxis25CiSeedCount = 120;
// The jobs of the CI sets that fall to one shard of `shards`.
std::vector<PocketJob> GeneratedPocketJobs(int shard, int shards);
std::vector<PocketJob> GeneratedAxis25Jobs(int shard, int shards);

// The named jobs, in a fixed order.
const std::vector<PocketJob>& PocketCorpus();
// The named job of that name; throws where there is none.
const PocketJob& NamedPocketJob(const std::string& name);

std::filesystem::path PocketKnownFailuresTable();

struct PocketOutcome {
  // Sorted: the check's verdicts (GOUGE, WRONG-SIDE, LEFT, RAPID-LOW);
  // ERROR-20nn for an error box of the run; MOTION for a rule of the motion
  // check broken; UNFINISHED for a program marked unfinished though the
  // check found it whole; REFUSED-NOT for a job the run must refuse that it
  // ran as if all were well. LEFT is left out where the run named the floor
  // it left (the message list, near it) and marked the program unfinished.
  std::vector<std::string> verdicts;
  std::string details;  // what each verdict saw
  bool ran = false;     // rs274 read the program
};

class PocketCorpusTest : public CamDataTest {
 protected:
  void SetUp() override;
  // Runs one job; the state of any job before it is gone first.
  PocketOutcome RunPocketJob(const PocketJob& job);
  // The message list of the last run (UTF-8), and its program.
  const std::vector<std::string>& ListLines() const { return listLines_; }
  std::string Program() const;

 private:
  void ClearLastJob();
  void AddCurve(std::int32_t key, const Contour& contour);
  MachiningDefinition Definition(const PocketJob& job) const;

  qup::RecordingHost host_;
  std::vector<std::string> listLines_;
};

}  // namespace dorn::test
