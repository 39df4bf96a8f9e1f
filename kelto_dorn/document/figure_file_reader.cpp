#include "kelto_dorn/document/figure_file_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/document/record_checks.h"

namespace dorn {

namespace {

constexpr std::int32_t kCurveTableNumber = 90;
// Records read at once (256 KiB): straight into the slots of the table the
// previous record went to, or into one staging buffer that stays in the
// cache. Larger reads cost fewer system calls but carry more records of the
// next table past a table's end, which are copied on from where they landed.
constexpr int kChunkRecords = 2048;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

class FigureFileReader {
 public:
  explicit FigureFileReader(std::FILE* file, FigureFileResult& result) : file_(file), result_(result) {}

  void Run() {
    for (;;) {
      // The file holds its figures table by table, so the next records most
      // likely belong where the last one went: they are read straight into
      // that table's slots and only checked there.
      const int n = lastTable_ >= 0 ? ReadInPlace(lastTable_) : ReadStaged();
      if (n == 0) break;
    }
  }

 private:
  // The table a record goes to, or -1 when it is not stored.
  static int TableOf(const FigureRecord& r) {
    if (r.layer < 0 || r.layer >= kLayerCount || !IsFiniteFigure(r)) return -1;
    return r.number == kCurveTableNumber ? kTableCurves : r.layer;
  }

  // Whole records read into `to` (at most n); a torn last record is noted.
  int ReadInto(FigureRecord* to, int n) {
    const std::size_t bytes = std::fread(to, 1, static_cast<std::size_t>(n) * sizeof(FigureRecord), file_);
    if (bytes % sizeof(FigureRecord) != 0) result_.endsInsideRecord = true;
    return static_cast<int>(bytes / sizeof(FigureRecord));
  }

  // Capacity for slots below `end` and the free slots the store keeps.
  static bool MakeRoom(int table, FigureTable& t, int end) {
    const int need = end + kFreeSlotsKept;
    if (need <= t.capacity()) return true;
    const int steps = (need - t.capacity() + kGrowthStep - 1) / kGrowthStep;
    FigureStoreGrow(table, t.capacity(), t.capacity() + steps * kGrowthStep);
    return need <= t.capacity();
  }

  // The record's table (-1: not stored), with the record made ready for it:
  // curve figures lose the file's number 90.
  int Prepare(FigureRecord& r) {
    const int table = TableOf(r);
    if (table < 0) {
      ++result_.skipped;
    } else if (table == kTableCurves) {
      r.number = 0;
    } else {
      result_.highestNumber = std::max(result_.highestNumber, static_cast<int>(r.number));
    }
    return table;
  }

  // n records of one table behind its count, in whole copies within each run
  // of slots; near the table's limit one by one through the store's own
  // append, which refuses a full table.
  void Store(int table, const FigureRecord* records, int n) {
    if (table < 0 || full_) return;
    FigureTable& t = *g_figureStore.Table(table);
    if (t.count() + n + kFreeSlotsKept <= kFigureSlotLimit && MakeRoom(table, t, t.count() + n)) {
      while (n > 0) {
        const int count = t.count();
        const int k = std::min(n, FigureTable::kRunSize - (count & (FigureTable::kRunSize - 1)));
        // The records may lie in this table's own slots behind its count (read
        // there in place), where the copy overlaps them.
        std::memmove(static_cast<void*>(t.SlotsToFill(count)), records, static_cast<std::size_t>(k) * sizeof(FigureRecord));
        t.Filled(count + k);
        t.set_count(count + k);
        result_.loaded += k;
        records += k;
        n -= k;
      }
      return;
    }
    const int savedSelector = g_figureTableSelector;
    const int savedLayer = g_curLayer;
    g_figureTableSelector = table;
    for (int i = 0; i < n && !full_; ++i) {
      g_curLayer = records[i].layer;
      g_curFigure = records[i];
      if (AppendFigure(0)) {
        ++result_.loaded;
      } else {
        full_ = true;  // the store said so; the rest of the file is not taken in
      }
    }
    g_figureTableSelector = savedSelector;
    g_curLayer = savedLayer;
  }

  // Reads a chunk into the staging buffer and stores its records by table.
  // Returns the records read.
  int ReadStaged() {
    if (staging_.empty()) staging_.resize(kChunkRecords);  // only after a skipped record or near a table's limit
    const int n = ReadInto(staging_.data(), kChunkRecords);
    StoreStaged(staging_.data(), n);
    return n;
  }

  // Stores records [0, n) (in the staging buffer, or read in place behind a
  // table's count) stretch by stretch of one table.
  void StoreStaged(FigureRecord* records, int n) {
    for (int i = 0; i < n;) {
      const int table = Prepare(records[i]);
      const int end = table < 0 ? i + 1 : i + 1 + Keep(table, &records[i + 1], n - i - 1);
      Store(table, &records[i], end - i);
      lastTable_ = table;
      i = end;
    }
  }

  // Reads up to a chunk straight behind the count of `table`, within one run
  // of its slots. Records that belong to that table are kept where they
  // landed (slots behind the count are not part of the table, and the loader
  // clears them afterwards); from the first that does not, the rest of the
  // chunk is stored from where it landed. Returns the records read.
  int ReadInPlace(int table) {
    FigureTable& t = *g_figureStore.Table(table);
    const int count = t.count();
    const int room = std::min(kChunkRecords, FigureTable::kRunSize - (count & (FigureTable::kRunSize - 1)));
    if (full_ || count + room + kFreeSlotsKept > kFigureSlotLimit || !MakeRoom(table, t, count + room)) {
      return ReadStaged();
    }
    FigureRecord* slots = t.SlotsToFill(count);
    const int n = ReadInto(slots, room);
    const int kept = Keep(table, slots, n);
    // Only the table's own records count as filled: the slots the rest of
    // the chunk landed in stay unreached, made empty when first reached,
    // and the load's end has no kinds to clear behind the count.
    t.Filled(count + kept);
    t.set_count(count + kept);
    result_.loaded += kept;
    if (kept < n) StoreStaged(&slots[kept], n - kept);
    return n;
  }

  // How many of the n records from `r` on belong to `table`, each made ready
  // for it as Prepare makes it. One tight pass over the run of a table: the
  // loader spends most of its own time here.
  int Keep(int table, FigureRecord* r, int n) {
    return table == kTableCurves ? KeepCurveFigures(r, n) : KeepLayerFigures(r, n, table);
  }

  // How many of the n records from `r` on are figures of layer table `table`
  // as Prepare would take them, their highest number noted.
  int KeepLayerFigures(const FigureRecord* r, int n, int table) {
#if defined(KELTO_WIDE_FIGURE_CHECK)
    if (FigureCheckIsWide()) return KeepLayerFiguresWide(r, n, table, result_.highestNumber);
#endif
    int highest = result_.highestNumber;
    int k = 0;
    for (; k < n; ++k) {
      if (r[k].layer != table || r[k].number == kCurveTableNumber || !IsFiniteFigure(r[k])) break;
      highest = std::max(highest, static_cast<int>(r[k].number));
    }
    result_.highestNumber = highest;
    return k;
  }

#if defined(KELTO_WIDE_FIGURE_CHECK)
  // The same loop, each record checked in 32-byte quarters.
  [[gnu::target("avx2")]] static int KeepLayerFiguresWide(const FigureRecord* r, int n, int table, int& highestNumber) {
    int highest = highestNumber;
    int k = 0;
    for (; k < n; ++k) {
      if (r[k].layer != table || r[k].number == kCurveTableNumber || !IsFiniteFigureWide(r[k])) break;
      highest = std::max(highest, static_cast<int>(r[k].number));
    }
    highestNumber = highest;
    return k;
  }
#endif

  // The same for the curve table: figures numbered 90 on a layer 0-31, which
  // lose the number as Prepare takes them.
  static int KeepCurveFigures(FigureRecord* r, int n) {
    int k = 0;
    for (; k < n; ++k) {
      if (r[k].number != kCurveTableNumber || r[k].layer < 0 || r[k].layer >= kLayerCount || !IsFiniteFigure(r[k])) break;
      r[k].number = 0;
    }
    return k;
  }

  std::FILE* file_;
  FigureFileResult& result_;
  bool full_ = false;
  std::vector<FigureRecord> staging_;
  // The table of the last record read; -1 after a skipped one. A file most
  // often begins with layer 1, and a chunk read there that belongs elsewhere
  // is stored on from where it landed.
  int lastTable_ = 0;
};

}  // namespace

FigureFileResult ReadFigureFile(const std::filesystem::path& path) {
  FigureFileResult result;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return result;
  result.found = true;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    result.error = path.string() + ": cannot be opened";
    return result;
  }
  // Unbuffered: the records are read straight to where they are kept.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  FigureFileReader(file.get(), result).Run();
  if (std::ferror(file.get())) result.error = path.string() + ": read failed";
  g_undoSaved = 0;
  return result;
}

}  // namespace dorn
