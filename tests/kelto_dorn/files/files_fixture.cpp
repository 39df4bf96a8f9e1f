/*
 * Gives each files test a temporary folder as the program's home through environment variables,
 * and resets the platform's cached folder paths so that the kernel set up afterwards finds that
 * folder. The helpers copy the figure tables and the text list into plain lists, and take counts
 * of the drawing (figures per table, texts and the curve counter) before and after a read.
 * ReadBytes runs any reader on a string through a temporary file.
 */
#include "tests/kelto_dorn/files/files_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/drawing/curve_through_points.h"
#include "kelto_dorn/files/files_state.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace dorn::test {

// The variables are set and the cached paths reset before KernelTest::SetUp, so the kernel starts
// with the temporary folder.
void FilesTest::SetUp() {
  home_ = std::make_unique<testsupport::TempFolder>();
  setenv("KELTO_HOME", home_->path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_->path() / ".config").c_str(), 1);
  platform::ResetProgramFolder();
  platform::ResetDataRoot();
  KernelTest::SetUp();
}

// The kernel is torn down first, then the paths are reset so the next test reads the environment
// again. The temporary folder is removed last.
void FilesTest::TearDown() {
  KernelTest::TearDown();
  unsetenv("KELTO_HOME");
  platform::ResetProgramFolder();
  platform::ResetDataRoot();
  home_.reset();
}

void SampleFoldersTest::SetUp() {
  FilesTest::SetUp();
  ResetFilesState();
  platform::SetFieldText(g_drawingHeader.unitName, "SAMPLE");
  platform::SetFieldText(g_drawingHeader.secondName, "PGM");
  seg_ = Home() / "SAMPLE" / "PGM" / "SEG";
  dat_ = Home() / "SAMPLE" / "PGM" / "DAT";
  std::filesystem::create_directories(seg_);
  std::filesystem::create_directories(dat_);
}

// A table that does not exist gives an empty list; otherwise slots 0 to count - 1 are copied.
std::vector<FigureRecord> FilesTest::Figures(int table) {
  std::vector<FigureRecord> figures;
  const FigureTable* t = g_figureStore.Table(table);
  if (t == nullptr) return figures;
  for (int i = 0; i < t->count(); ++i) figures.push_back(t->slot(i));
  return figures;
}

// Copies the first TextRecordsInUse() records of g_textRecords.
std::vector<TextRecord> FilesTest::Texts() {
  std::vector<TextRecord> texts;
  for (int i = 0; i < TextRecordsInUse(); ++i) texts.push_back(g_textRecords[static_cast<std::size_t>(i)]);
  return texts;
}

// Tables 0 through kTableCurves are cleared, skipping any that are null. The text list is emptied
// by marking its first record free.
void FilesTest::ResetFigureTables() {
  for (int t = 0; t <= kTableCurves; ++t)
    if (g_figureStore.Table(t) != nullptr) ClearFigureTable(t);
  g_textRecords[0].layer = kTextRecordFree;
}

// The bytes are written to an anonymous temporary file, which is rewound so that the reader starts
// at the first byte. The reader is called quietly with the name "IN", and a failed tmpfile gives a
// failed outcome.
ImportOutcome FilesTest::ReadBytes(ImportReader reader, const std::string& text) {
  std::FILE* f = std::tmpfile();
  if (f == nullptr) return ImportOutcome{false, 0, 0, 0, "tmpfile"};
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  const ImportOutcome outcome = reader(f, "IN", true);
  std::fclose(f);
  return outcome;
}

// Two reads compare equal only when the figure counts of every table up to kTableCurves, the text
// count and the curve counter all agree.
FilesTest::DrawingCounts FilesTest::Counts() {
  DrawingCounts counts;
  for (int t = 0; t <= kTableCurves; ++t) counts.figures.push_back(GetFigureCount(t));
  counts.texts = TextRecordsInUse();
  counts.curveNumber = g_pointCurveNumber;
  return counts;
}

}  // namespace dorn::test
