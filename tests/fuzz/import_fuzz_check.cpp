// The check of the CAD readers' fuzz targets: see import_fuzz_check.h.
#include "tests/fuzz/import_fuzz_check.h"

#include <cstdio>
#include <cstdlib>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/drawing/curve_through_points.h"
#include "tests/fuzz/dorn_fuzz_setup.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

// Always returns 0. It aborts the process only when the reader reports failure and the tables, the
// texts, the curve counter or the message break the rule in the header.
int CheckImportRead(ImportReader reader, const char* name, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  HeadlessGuard backend;
  dorn::CKelDoc& document = DornDocument();
  dorn::ResetDrawing(document);
  // The six low bits of the first byte set one option each, and bits 6 and 7 are ignored. For
  // example, 0x05 turns on the compound and by-layer options and turns the other four off.
  dorn::g_dxfCompound = data[0] & 1;
  dorn::g_cadByColor = (data[0] >> 1) & 1;
  dorn::g_cadByLayer = (data[0] >> 2) & 1;
  dorn::g_showDashed = (data[0] >> 3) & 1;
  dorn::g_showChain1 = (data[0] >> 4) & 1;
  dorn::g_showChain2 = (data[0] >> 5) & 1;
  dorn::g_figureTableSelector = 0;
  // The array holds kLayerCount + 1 entries because the loop runs t from 0 through kLayerCount
  // inclusive.
  int before[dorn::kLayerCount + 1];
  for (int t = 0; t <= dorn::kLayerCount; ++t) before[t] = dorn::GetFigureCount(t);
  const int texts = dorn::TextRecordsInUse();
  const int curves = dorn::GetFigureCount(dorn::kTableCurves);
  const int curveNumber = dorn::g_pointCurveNumber;

  // The empty file too: a memory stream of no bytes cannot be opened.
  std::FILE* file = size > 1 ? fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "rb") : std::tmpfile();
  // A stream that cannot be opened is not counted as a reader fault, so the input is dropped.
  if (file == nullptr) return 0;
  const dorn::ImportOutcome outcome = reader(file, name, false);
  std::fclose(file);
  // A successful read may change anything. Only failed reads are held to the unchanged-state rule.
  if (outcome.ok) return 0;
  // A failure must also carry a non-empty message, so an empty reason counts as a broken read even
  // when the counts match.
  bool same = dorn::TextRecordsInUse() == texts && dorn::GetFigureCount(dorn::kTableCurves) == curves &&
              dorn::g_pointCurveNumber == curveNumber && !outcome.message.empty();
  for (int t = 0; t <= dorn::kLayerCount; ++t) same = same && dorn::GetFigureCount(t) == before[t];
  if (!same) std::abort();
  return 0;
}

}  // namespace fuzz
