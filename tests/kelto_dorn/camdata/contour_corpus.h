#pragma once
// The contour corpus: named shapes cut through the real road (a drawing
// with a plane contour definition, CreateCamData, the companion's NC run,
// rs274) and judged by the independent contour check. The corpus is a table
// of jobs; one function runs a job and names what went wrong with it. The
// jobs that fail today are listed, with what they show, in
// tests/fixtures/contour_known_failures.txt.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kelto_qup/engine/recording_host.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"
#include "tests/kelto_qup/support/contour_check.h"

namespace dorn::test {

using Contour = std::vector<testsupport::DrawnElement>;

// The approach and escape of a job, both of one kind.
enum class Lead { kNone, kArc, kNormal, kTangent, kVector };
// How the depth is reached: one pass at the contour's depth, or passes at
// -2 and -5 by a repeat in Z under the contour's reference Z (-5): in the
// repeat's first range (joint block 0) with its cut typed as a signed step,
// in its second range (joint block 1), or in the first range with the cut
// as the repeat dialog keeps it, a positive amount.
enum class Passes { kOne, kJointBlock0, kJointBlock1, kZRepeat };

struct CorpusJob {
  std::string name;           // unique; no spaces
  Contour contour;            // as drawn; the tool runs left of its travel
  std::int32_t kind = 0xA000;  // plane contour, or 0x8000 character
  double toolDiameter = 10.0;
  std::array<double, 2> cutIn{}, exit{};  // the TO points of the cut-in and the overrun
  Lead lead = Lead::kNone;
  double leadAmount = 3.0;
  double approachAngle = 0.0, escapeAngle = 0.0;  // vector leads: the direction of travel, degrees
  double overrun = 0.0;
  Passes passes = Passes::kOne;
  // The contour's depth and, with passes, the first pass's level (the
  // part's top is Z 0).
  double depth = -5.0, firstPass = -2.0;
  bool thereAndBack = false;
  // The tool cannot cut this contour (narrower than the tool): the run must
  // say so and mark the program incomplete.
  bool mustRefuse = false;
};

// A job told by what it is made of: the shape, which way it is drawn,
// where it is entered, the tool and one option. The named corpus keeps the
// generated jobs it was given (KeptJobs) in this form, and the contour
// generator and its soak print theirs in it, ready to paste.
struct JobRecipe {
  std::string shape;  // the first part of the job's name
  // A closed shape counter-clockwise; an open one in its forward direction.
  Contour contour;
  // Closed: drawn clockwise, so cut outside. Open: drawn backwards (the tool
  // always runs left of the drawn travel).
  bool reversed = false;
  std::string entry = "mid";  // closed: "mid", "corner", "short" or "near-corner"
  double tool = 10.0;
  std::string option = "plain";  // or an option of the named corpus ("arc-leads", "z-repeat", ...)
  // The tool cannot follow the wall on the side it cuts: the run must refuse.
  bool mustRefuse = false;
  // What the generator put into the shape, for the reader ("fillet chamfer ...").
  std::string features{};
  // A cut deeper than the usual 5 (0: the usual); with passes the first is
  // at half of it.
  double depth = 0.0;
};

// The job of a recipe, named shape/inside|outside/entry[/tD]/option (closed)
// or shape/forwards|backwards[/tD]/option (open).
CorpusJob MakeJob(const JobRecipe& recipe);
// The first job the corpus keeps of a generated shape ("gen-026336"), for a
// test that asks more of it than the corpus does; throws where none is kept.
JobRecipe KeptJob(const std::string& shape);
// The recipe as C++ to paste into KeptJobs, with its job name as a comment.
std::string RecipeFixture(const JobRecipe& recipe);
// The options a job can carry beyond the plain cut: on closed contours, on
// open ones.
const std::vector<std::string>& ClosedOptions();
const std::vector<std::string>& OpenOptions();
// Whether a contour ends where it starts.
bool IsClosed(const Contour& contour);
// Whether a closed contour runs counter-clockwise (its inside on the left).
bool CounterClockwise(const Contour& contour);
// The length of a drawn element.
double ElementLength(const testsupport::DrawnElement& element);
// Whether a contour has an element shorter than half its longest one to
// enter on.
bool HasShortElement(const Contour& contour);

// The levels a job must cut the whole wall at.
std::vector<double> JobDepths(const CorpusJob& job);

// The named jobs, in a fixed order.
const std::vector<CorpusJob>& ContourCorpus();

// The job as a small fixture to keep: its elements, tool, TO points and options.
std::string JobFixture(const CorpusJob& job);

// The known failures: job name -> the verdicts it shows, read from the
// table. `problems` gets a line for each entry out of order, repeated or
// malformed.
std::map<std::string, std::vector<std::string>> ReadKnownFailures(const std::filesystem::path& table,
                                                                  std::vector<std::string>& problems);
std::filesystem::path KnownFailuresTable();

struct CorpusOutcome {
  // Sorted: the check's verdicts (GOUGE, WRONG-SIDE, UNCUT, RAPID-LOW, STRAY),
  // ERROR-20nn for an error box of the run (ERROR-FAULT for a broken
  // invariant), MOTION for a rule of the motion check broken, FEED for a
  // plunge into the part at another feed than the definition's down feed,
  // REFUSED-NOT for a contour the tool cannot cut that the run did not refuse.
  std::vector<std::string> verdicts;
  std::string details;  // what each verdict saw
  bool ran = false;     // rs274 read the program
};

// A fresh program for each job: the drawing, the definition, the hand-over,
// the companion's run and rs274, then the check.
class ContourCorpusTest : public CamDataTest {
 protected:
  void SetUp() override;
  // Runs one job; the state of any job before it is gone first.
  CorpusOutcome RunCorpusJob(const CorpusJob& job);

 private:
  void ClearLastJob();
  void AddContourCurve(std::int32_t key, const Contour& contour, bool character);
  MachiningDefinition Definition(const CorpusJob& job, std::int32_t key) const;

  qup::RecordingHost host_;
};

}  // namespace dorn::test
