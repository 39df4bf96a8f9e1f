// A screw of 2 and of 20 turns (1 degree per move, three lateral passes on
// the groove's flat bottom) from the job files to the NC file, against
// writing the same X/Z/A moves from a precomputed list through the block
// output in a plain loop. The pass should cost at most 3 times the plain
// writing, and its time per angular step should not grow with the number
// of turns (at 20 turns within 1.5 times of that at 2): no step searches
// the whole developed path.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "kelto_dorn/camdata/screw_lead_table.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "shared/handover/screw_lead_record.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"

namespace {

using namespace dorn;
using namespace dorn::test;

constexpr double kGrooveBottom[3] = {2.879, 4.0, 5.121};

struct ScrewDrawing : CompanionAgreementTest {
  void TestBody() override {}
  explicit ScrewDrawing(int turns) {
    SetUp();
    AddLineCurve(711, {{-20, 0}, {20, 0}}, 0, "BASE");
    AddLineCurve(712, {{0, 20}, {2, 17}, {6, 17}, {8, 20}}, 0, "GROOVE");
    const std::int32_t kinds[2] = {0x3000, 0x2000};
    for (int i = 0; i < 2; ++i) {
      SurfaceDefinition& s = g_surfaceSlots[static_cast<std::size_t>(i)];
      s = ResetSurfaceDefinition();
      s.key = 701 + i;
      s.kind = kinds[i];
      s.mode = 2;
      s.baseLine1 = 711 + i;
      s.curvesA[0] = 711 + i;
      g_surfaceIndexTable.records[static_cast<std::size_t>(i)] = DefinitionIndexRecord{kIndexRecordSurface, 701 + i, i, kinds[i], "S"};
    }
    g_surfaceIndexTable.count = 2;
    // The exit part is the last turn.
    const double exit = (turns - 1) * 360.0;
    leads = ScrewLeadProfile(10.0, 20.0, exit);
    std::filesystem::create_directories(handover::ScrewLeadFilePath(g_drawingHeader).parent_path());
    handover::WriteScrewLeadTable(handover::ScrewLeadFilePath(g_drawingHeader), leads);
    MachiningDefinition d = MakePlaneContour(711);
    d.kind = 0xF700;
    d.curves[0] = CurveListItem{1, 701, 702, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    d.value[0] = 1.0;
    StepCondition& c = d.steps[0];
    c.chamferSize = 40.0;
    c.zone1X = 0.0;
    c.zone2X = turns * 360.0;
    c.toolMoveZ = 30.0;
    c.repeat[0].first = 40.0;
    c.repeat[0].second = 10.0;
    c.repeat[0].third = 60.0;
    d.stepTools[0].diameter = 2.0f;
    StoreDefinition(d, "SCREW");
    OrderAllItems();
    Build();
    steps = 3 * (turns * 360 + 3);
  }
  ~ScrewDrawing() override { TearDown(); }
  // What the recording host kept of the last run (the drawn path, the
  // display records, the NC list): a view would have drawn it and let it
  // go, so that each run starts from an empty host, as the list writing does.
  void ForgetRecordings() {
    host.pathSteps.clear();
    host.displayRecords.clear();
    host.ClearList();
    host.checkMoves.clear();
    host.figureMoves.clear();
  }
  // The run; the first error box, or empty.
  std::string RunJob() {
    auto run = LoadInCompanion();
    run->InitNcJob();
    run->StartNcCreation();
    return host.errorBoxes.empty() ? std::string() : host.errorBoxes.front();
  }
  // The same moves written from a list through the block output.
  void WriteList(const std::vector<std::array<double, 3>>& moves) {
    qup::RunContext run(host);
    run.OpenNcOutput((home() / "LIST.NC").string());
    run.output.ScrewMode = 11;
    run.output.MotionMode = 1;
    for (const auto& m : moves) {
      run.output.TargetX = m[0];
      run.output.TargetY = m[1];
      run.output.TargetZ = m[2];
      run.EmitMove(0);
    }
    run.CloseNcOutput();
  }
  std::vector<std::array<double, 3>> Moves(int turns) const {
    std::vector<std::array<double, 3>> moves;
    for (const double bottom : kGrooveBottom) {
      for (int a = -1; a <= turns * 360 + 1; ++a) {
        const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(std::max(a, 0)) / 45, 198);
        const double lead = leads[k].lead + (a - leads[k].angle) / 45.0 * (leads[k + 1].lead - leads[k].lead);
        const double r = a * std::numbers::pi / 180.0;
        moves.push_back({lead + bottom, 17.0 * std::cos(r), 17.0 * std::sin(r)});
      }
    }
    return moves;
  }
  handover::ScrewLeadTable leads{};
  int steps = 0;
};

std::unique_ptr<ScrewDrawing> g_drawing;
int g_turns = 0;

ScrewDrawing& DrawingOf(int turns) {
  if (!g_drawing || g_turns != turns) {
    g_drawing.reset();
    g_drawing = std::make_unique<ScrewDrawing>(turns);
    g_turns = turns;
  }
  return *g_drawing;
}

void PerStep(benchmark::State& state, int steps) {
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
}

void BM_ScrewJob(benchmark::State& state) {
  ScrewDrawing& d = DrawingOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::string error = d.RunJob();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.PauseTiming();
    d.ForgetRecordings();
    state.ResumeTiming();
  }
  PerStep(state, d.steps);
}
BENCHMARK(BM_ScrewJob)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_MovesFromAList(benchmark::State& state) {
  const int turns = static_cast<int>(state.range(0));
  ScrewDrawing& d = DrawingOf(turns);
  const std::vector<std::array<double, 3>> moves = d.Moves(turns);
  for (auto _ : state) {
    d.WriteList(moves);
    state.PauseTiming();
    d.ForgetRecordings();
    state.ResumeTiming();
  }
  PerStep(state, static_cast<int>(moves.size()));
}
BENCHMARK(BM_MovesFromAList)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_drawing.reset();
  benchmark::Shutdown();
  return 0;
}
