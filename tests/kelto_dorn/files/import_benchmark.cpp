// The BMI, IGES, DRN, point-list and NC-program readers on generated files
// of 20000 and 200000 records (IGES lines and circles, each with its matrix
// after all of them; BMI LINE and CIRC; DRN lines and arcs; "x, y" points;
// G01 to G03 blocks), each against a plain read of the same file in the
// same binary (lines read, numeric fields converted, nothing stored), and
// the IGES reader also against Open CASCADE's parse of the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/files/bmi_reader.h"
#include "kelto_dorn/files/iges_reader.h"
#include "kelto_dorn/files/import_reading.h"
#include "kelto_dorn/files/text_imports.h"
#include "platform/headless/headless_backend.h"

#ifdef KELTO_BENCH_OCCT
#include <IGESControl_Reader.hxx>
#endif

namespace {

namespace fs = std::filesystem;

// The order must match kNames and the readers array in BM_Import, since a Kind indexes both and
// arrives as the first benchmark argument.
enum Kind { kIges, kBmi, kDrn, kPoints, kNc };

// Each Kind's file extension, which also ends the temporary file's name, so every kind and record
// count gets a file of its own.
const char* const kNames[] = {"igs", "bmi", "drn", "txt", "nc"};

// Every line is 80 columns. P lines have 64 columns of data, a space, the 7-digit directory
// pointer, the section letter and the 7-digit sequence. Other lines have 72 columns of data before
// the letter and sequence.
std::string IgesLine(const std::string& data, char section, int seq, int pointer = 0) {
  char buf[96];
  if (section == 'P') std::snprintf(buf, sizeof buf, "%-64s %7d%c%7d", data.c_str(), pointer, section, seq);
  else std::snprintf(buf, sizeof buf, "%-72s%c%7d", data.c_str(), section, seq);
  return std::string(buf) + "\n";
}

// Writes 2n entities: n lines and circles, then one 124 matrix for each, each entity with two D
// lines and one P line.
void WriteIges(std::ofstream& out, int n) {
  out << IgesLine("benchmark", 'S', 1);
  out << IgesLine("1H,,1H;,1HB,1HB,1HB,1HB,32,38,6,308,15,1HB,1.0,2,2HMM,1,0.01,1H0,0.0001,1000.0,1HB,1HB,", 'G', 1);
  out << IgesLine("11,0,1H0;", 'G', 2);
  // Entries 1..n geometry, n+1..2n their matrices.
  int d = 0;
  char buf[96];
  for (int i = 0; i < 2 * n; ++i) {
    // Geometry alternates: even indices are 110 lines and odd ones are 100 arcs. Indices n and
    // above are the 124 matrices.
    const int type = i >= n ? 124 : i % 2 == 0 ? 110 : 100;
    // Geometry entity i points at the first D line of entity n+i, its matrix. For example, with n
    // = 20000 and i = 0 the pointer is 40001.
    const int matrix = i < n ? 2 * (n + i) + 1 : 0;
    // Type, parameter line i+1, then zeros apart from line font 1 and the matrix pointer, and an
    // all-zero status field.
    std::snprintf(buf, sizeof buf, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", type, i + 1, 0, 1, 0, 0, matrix, 0, "00000000");
    out << IgesLine(buf, 'D', ++d);
    // The second D line gives colour 3 and a parameter line count of 1, because every record here
    // fits on one P line.
    std::snprintf(buf, sizeof buf, "%8d%8d%8d%8d%8d", type, 0, 3, 1, 0);
    out << IgesLine(buf, 'D', ++d);
  }
  for (int i = 0; i < 2 * n; ++i) {
    // x steps by 1.5 and wraps every 1000 records, while y steps once per 1000 records. For
    // example, i = 2500 gives x = 750 and y = 3.
    const double x = (i % 1000) * 1.5, y = (i / 1000 % 1000) * 1.5;
    // Identity rotation with translation (x, y, 0). An arc is centre (x, y), start (x+0.6, y) and
    // end (x, y+0.6), a quarter of radius 0.6.
    if (i >= n) std::snprintf(buf, sizeof buf, "124,1.,0.,0.,%.3f,0.,1.,0.,%.3f,0.,0.,1.,0.;", x, y);
    else if (i % 2 == 0) std::snprintf(buf, sizeof buf, "110,%.3f,%.3f,0.,%.3f,%.3f,0.;", x, y, x + 1.0, y + 0.5);
    else std::snprintf(buf, sizeof buf, "100,0.,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f;", x, y, x + 0.6, y, x, y + 0.6);
    out << IgesLine(buf, 'P', i + 1, 2 * i + 1);
  }
  // Counts 1 S line, 2 G lines, 4n D lines and 2n P lines.
  std::snprintf(buf, sizeof buf, "S%7dG%7dD%7dP%7d", 1, 2, d, 2 * n);
  out << IgesLine(buf, 'T', 1);
}

fs::path BenchFile(Kind kind, int n) {
  const fs::path path = fs::temp_directory_path() / ("kelto_import_benchmark_" + std::to_string(n) + "." + kNames[kind]);
  // An existing file is reused as it stands, so a change to a generator takes effect only after
  // the old file is deleted.
  if (fs::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  char buf[160];
  if (kind == kIges) WriteIges(out, n);
  // The header sets millimetres, the XY plane and absolute mode, and moves rapidly to the origin
  // before any feed move.
  if (kind == kNc) out << "%\nO0001\nG21 G17 G90\nG00 X0. Y0.\n";
  // IGES is left out here because WriteIges has already written the whole file.
  for (int i = 0; kind != kIges && i < n; ++i) {
    const double x = (i % 1000) * 1.5, y = (i / 1000 % 1000) * 1.5;
    switch (kind) {
      case kBmi:
        if (i % 2 == 0)
          std::snprintf(buf, sizeof buf, "LINE   1   3    %12.4f%12.4f%12.4f%12.4f\n", x, y, x + 1.0, y + 0.5);
        else
          std::snprintf(buf, sizeof buf, "CIRC   1   3   2%12.4f%12.4f%12.4f%12.4f%12.4f\n", x, y, 0.6, 10.0, 200.0);
        break;
      case kDrn:
        // Type 2 is a line. Type 3 gives start, end, centre and radius, the same quarter arc as
        // the IGES file.
        if (i % 2 == 0) std::snprintf(buf, sizeof buf, "2 0 %.4f %.4f %.4f %.4f\n", x, y, x + 1.0, y + 0.5);
        else std::snprintf(buf, sizeof buf, "3 0 %.4f %.4f %.4f %.4f %.4f %.4f 0.6\n", x + 0.6, y, x, y + 0.6, x, y);
        break;
      // The y offset cycles through 0 to 1.5 in steps of 0.25 over every seven points.
      case kPoints: std::snprintf(buf, sizeof buf, "%.4f, %.4f\n", x, y + (i % 7) * 0.25); break;
      default:
        // The records cycle through three blocks: a G01 to (x, y), a G02 with an IJ centre and a
        // G03 with R.
        if (i % 3 == 0) std::snprintf(buf, sizeof buf, "G01 X%.3f Y%.3f F500.\n", x, y);
        else if (i % 3 == 1) std::snprintf(buf, sizeof buf, "G02 X%.3f Y%.3f I0.75 J0.\n", x + 1.5, y);
        else std::snprintf(buf, sizeof buf, "G03 X%.3f Y%.3f R0.75\n", x, y);
        break;
    }
    out << buf;
  }
  if (kind == kNc) out << "M30\n%\n";
  return path;
}

// Gives each benchmark a fresh application state, with the headless backend and a started figure
// store. The dashed and chain display flags are set to 1, and ok stays false if the store fails to
// start.
struct Session {
  Session() {
    dorn::ResetAppState();
    platform::InstallBackend(std::make_unique<platform::headless::HeadlessBackend>());
    ok = dorn::g_figureStore.Start();
    dorn::g_cadByColor = 1;
    dorn::g_showDashed = dorn::g_showChain1 = dorn::g_showChain2 = 1;
  }
  ~Session() {
    platform::UninstallBackend();
    dorn::ResetAppState();
  }
  bool ok = false;
};

// range(0) is the Kind and range(1) the record count. Only the reader call is timed, not the
// clearing, opening and closing around it.
void BM_Import(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  Session session;
  if (!session.ok) state.SkipWithError("figure store");
  const fs::path path = BenchFile(kind, n);
  using Reader = dorn::ImportOutcome (*)(std::FILE*, const std::string&, bool);
  const Reader readers[] = {dorn::ReadIgesFile, dorn::ReadBmiFile, dorn::ReadDrnFile, dorn::ReadPointListFile,
                            dorn::ReadNcProgramFile};
  int figures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Empties every layer's table before each read, so each iteration imports into an empty
    // drawing rather than adding to the last one.
    for (int t = 0; t < dorn::kLayerCount; ++t) dorn::DecrementFigureCount(t, dorn::GetFigureCount(t));
    dorn::g_figureTableSelector = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    state.ResumeTiming();
    const dorn::ImportOutcome outcome = readers[kind](f, "bench", true);
    state.PauseTiming();
    std::fclose(f);
    if (!outcome.ok) state.SkipWithError("read failed");
    figures = outcome.figures;
    state.ResumeTiming();
  }
  // Reports the figure count of the last iteration.
  state.counters["figures"] = figures;
}

// The plain read: every line, every number of it converted, nothing kept.
void BM_PlainRead(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const fs::path path = BenchFile(kind, static_cast<int>(state.range(1)));
  double sum = 0;
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    dorn::ImportLineReader lines(f);
    bool finite = true;
    while (lines.Read()) {
      std::string_view s = lines.Line();
      // On IGES lines only columns 1 to 64 hold data. The pointer and sequence columns would add
      // numbers the reader never converts.
      if (kind == kIges) s = s.substr(0, 64);
      std::size_t i = 0;
      while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == ';' || s[i] == '\t' || (s[i] >= 'A' && s[i] <= 'Z'))) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != ',' && s[j] != ';' && !(s[j] >= 'A' && s[j] <= 'Z')) ++j;
        // Adding to sum, which is later passed to DoNotOptimize, keeps each conversion from being
        // optimised away.
        if (j > i) sum += dorn::ImportReal(s.substr(i, j - i), finite);
        i = j;
      }
    }
    std::fclose(f);
    benchmark::DoNotOptimize(sum);
  }
}

#ifdef KELTO_BENCH_OCCT
void BM_OcctIgesParse(benchmark::State& state) {
  // Only range(1) is used. The first argument, kIges, keeps the argument pairs in the same form as
  // the others.
  const fs::path path = BenchFile(kIges, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    IGESControl_Reader reader;
    benchmark::DoNotOptimize(reader.ReadFile(path.c_str()));
  }
}
BENCHMARK(BM_OcctIgesParse)->Args({kIges, 20000})->Args({kIges, 200000})->Unit(benchmark::kMillisecond)->Iterations(2);
#endif

// Every Kind at 20000 and 200000 records, ten argument pairs in all.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int kind = kIges; kind <= kNc; ++kind)
    for (int n : {20000, 200000}) b->Args({kind, n});
}

// BenchFile runs before the timed loop, so writing a missing file is never part of a measured
// time.
BENCHMARK(BM_Import)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainRead)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
