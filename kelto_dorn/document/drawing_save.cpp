// Saving a drawing: the origin clean-up, the ".MZF" figure file, the ".KWD"
// definition file, "$TMG_FLG.@@@" and the machining defaults, in this order.
// The two drawing files are a pair: both are built and checked in memory
// first, with the same checks the loader makes, and replace the old pair
// together or not at all.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/document/byte_stream.h"
#include "kelto_dorn/document/document.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/document/file_fault.h"
#include "kelto_dorn/document/record_checks.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/app/view_state.h"
#include "kelto_dorn/machining/definition_defaults.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/application.h"
#include "platform/paths.h"
#include "platform/record_word.h"
#include "platform/text.h"
#include "shared/handover/drawing_header.h"

namespace dorn {

namespace {

namespace fs = std::filesystem;

// A figure number of 90 on a layer is stored as 378: 90 marks the figures of
// table 90 in the file.
constexpr std::int32_t kCurveTableNumber = 90;
constexpr std::int32_t kLayerNumber90 = 378;

bool UsableName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

// The origins of layer `layer` that a figure of the layer or a curve figure
// on it uses.
void MarkUsedOrigins(int layer, const FigureTable& table, bool onlyThisLayer, bool (&used)[kOriginsPerLayer]) {
  const auto& origins = g_originTable[static_cast<std::size_t>(layer)];
  const int count = g_originCount[static_cast<std::size_t>(layer)];
  for (int i = 0; i < table.count(); ++i) {
    const FigureRecord& f = table.slot(i);
    if (onlyThisLayer && f.layer != layer) continue;
    for (int k = 1; k < count; ++k) {
      if (!used[k] && f.origin == origins[static_cast<std::size_t>(k)]) {
        used[k] = true;
        break;
      }
    }
  }
}

}  // namespace

fs::path DrawingFilePath(const char* extension) {
  const std::string unit = platform::FieldText(g_drawingHeader.unitName);
  const std::string second = platform::FieldText(g_drawingHeader.secondName);
  const std::string name = platform::FieldText(g_drawingHeader.drawingName);
  if (!UsableName(unit) || !UsableName(second) || !UsableName(name)) return {};
  return platform::ResolvePath(platform::DataRoot(), unit + "\\" + second + "\\SEG\\" + name + extension);
}

void CleanUpOrigins() {
  const FigureTable* curves = g_figureStore.Table(kTableCurves);
  for (int layer = 0; layer < kLayerCount; ++layer) {
    const auto l = static_cast<std::size_t>(layer);
    int& count = g_originCount[l];
    if (count > kOriginsPerLayer) count = kOriginsPerLayer;
    bool used[kOriginsPerLayer] = {};
    // Origin 0 alone needs no look at the figures.
    if (count > 1) {
      if (const FigureTable* t = g_figureStore.Table(layer)) MarkUsedOrigins(layer, *t, false, used);
      if (curves != nullptr) MarkUsedOrigins(layer, *curves, true, used);
    }
    auto& origins = g_originTable[l];
    int kept = 1;  // origin 0 is never removed
    for (int k = 1; k < count; ++k) {
      if (used[k]) origins[static_cast<std::size_t>(kept++)] = origins[static_cast<std::size_t>(k)];
    }
    for (int k = kept; k < count; ++k) origins[static_cast<std::size_t>(k)] = Vec2{};
    if (count > 0) count = kept;
    if (g_layerOriginIndex[l] >= count || g_layerOriginIndex[l] < 0) g_layerOriginIndex[l] = 0;
  }
}

namespace {

// Records copied and handed on at a time: a piece small enough to stay in
// the cache between being filled and being written out.
constexpr std::size_t kFigurePiece = 1024;
// Records of a table that already stand as the file holds them are handed
// on from the table itself, a whole run of the table (up to 1 MiB) in one
// write, when at least this many follow each other; fewer are copied into
// the piece with the rest, so a table whose figures mostly need a change is
// not written a few records at a time. Each write call costs far more than
// reading its bytes twice, so the stretches are long.
constexpr int kFiguresHandedOnWhole = 256;

std::size_t FigureFileRecords() {
  std::size_t total = 0;
  for (int t = 0; t < kLayerCount; ++t) total += static_cast<std::size_t>(GetFigureCount(t));
  total += static_cast<std::size_t>(GetFigureCount(kTableCurves));
  return total;
}

std::uint64_t DoubleBits(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Whether the file holds figure `r` of layer table `table` byte for byte as
// it stands: a figure (kind not 0) carrying its table as layer, not
// numbered 90, with the file's depth, and every value a number.
inline bool StandsAsStored(const FigureRecord& r, int table, std::uint64_t depthBits) {
  return r.kind != kKindEmpty && r.layer == table && r.number != kCurveTableNumber &&
         DoubleBits(r.depth) == depthBits;
}

#if defined(KELTO_WIDE_FIGURE_CHECK)
[[gnu::target("avx2")]] int FiguresAsStoredWide(const FigureRecord* r, int n, int table, std::uint64_t depthBits) {
  int k = 0;
  while (k < n && StandsAsStored(r[k], table, depthBits) && IsFiniteFigureWide(r[k])) ++k;
  return k;
}
#endif

// How many of the n records from `r` on (one stretch of a layer table) the
// file holds as they stand: one tight pass over the records before they
// are handed on.
int FiguresAsStored(const FigureRecord* r, int n, int table, std::uint64_t depthBits) {
#if defined(KELTO_WIDE_FIGURE_CHECK)
  if (FigureCheckIsWide()) return FiguresAsStoredWide(r, n, table, depthBits);
#endif
  int k = 0;
  while (k < n && StandsAsStored(r[k], table, depthBits) && IsFiniteFigure(r[k])) ++k;
  return k;
}

// Makes the records of the figure file in file order and hands them to
// `emit(records, count)` in pieces of up to kFigurePiece. Records of a layer
// table that the file holds as they stand are handed on from the table's
// own memory, checked in place; the others are copied into a piece and
// changed there. Stops at the first figure that cannot be stored (false,
// `fault` names it) or when emit returns false (false, `fault` left alone).
// Nothing is handed on before every record in it was checked.
template <typename Emit>
bool MakeFigureRecords(std::string* fault, Emit&& emit) {
  const double depth =
      g_drawingHeader.globalZMode == handover::DrawingHeader::kGlobalZBottom ? g_drawingHeader.workSizeZ : 0.0;
  const std::uint64_t depthBits = DoubleBits(depth);
  // Room for copied records is made when a record first needs it: a drawing
  // whose records all stand as stored never copies one.
  std::vector<FigureRecord> piece;
  std::size_t filled = 0;
  auto place = [&](const FigureRecord& r) -> FigureRecord& {
    if (piece.empty()) piece.resize(kFigurePiece);
    return piece[filled] = r;
  };
  auto flush = [&]() {
    const bool ok = filled == 0 || emit(piece.data(), filled);
    filled = 0;
    return ok;
  };
  for (int t = 0; t < kLayerCount; ++t) {
    const FigureTable* table = g_figureStore.Table(t);
    const int count = table->count();
    int i = 0;
    while (i < count) {
      // The slots from i to the end of its run lie together in memory.
      const int stretchEnd = std::min(count, (i | (FigureTable::kRunSize - 1)) + 1);
      table->slot(stretchEnd - 1);  // every slot of the stretch is a record
      const FigureRecord* stretch = &table->slot(i);
      const int n = FiguresAsStored(stretch, stretchEnd - i, t, depthBits);
      if (n >= kFiguresHandedOnWhole) {
        if (!flush() || !emit(stretch, static_cast<std::size_t>(n))) return false;
        i += n;
        continue;
      }
      for (int k = 0; k < n; ++k) {
        place(stretch[k]);
        if (++filled == kFigurePiece && !flush()) return false;
      }
      i += n;
      if (i == stretchEnd) continue;
      // Record i is empty, or the file holds it changed, or it holds a
      // value that is not a number.
      const FigureRecord& source = table->slot(i);
      if (source.kind != kKindEmpty) {
        FigureRecord& r = place(source);
        r.layer = t;
        r.depth = depth;
        if (r.number == kCurveTableNumber) r.number = kLayerNumber90;
        if (!IsFiniteFigure(r)) {
          *fault = "figure " + std::to_string(i + 1) + " of layer " + std::to_string(t + 1) +
                   " holds a value that is not a number";
          return false;
        }
        if (++filled == kFigurePiece && !flush()) return false;
      }
      ++i;
    }
  }
  const FigureTable* curves = g_figureStore.Table(kTableCurves);
  for (int i = 0; i < curves->count(); ++i) {
    FigureRecord& r = place(curves->slot(i));
    r.number = kCurveTableNumber;
    if (!IsStorableFigure(r)) {
      *fault = "curve figure " + std::to_string(i + 1) + " has a layer outside 1..32 or a value that is not a number";
      return false;
    }
    if (++filled == kFigurePiece && !flush()) return false;
  }
  return flush();
}

}  // namespace

std::vector<std::uint8_t> BuildFigureFile(std::string* fault) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(FigureFileRecords() * sizeof(FigureRecord));
  const bool made = MakeFigureRecords(fault, [&](const FigureRecord* records, std::size_t count) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(records);
    bytes.insert(bytes.end(), p, p + count * sizeof(FigureRecord));
    return true;
  });
  if (!made) return {};
  return bytes;
}

namespace {

// The record that ends the definition list: a reset definition (kind 0).
// Built from a zeroed record, so the bytes the reset leaves alone are 0 and
// the same drawing always saves the same file; the working record is kept.
void PutDefinitionEnd(ByteSink& out, DocAtcTable& atc) {
  auto working = std::make_unique<MachiningDefinition>();
  std::memcpy(static_cast<void*>(working.get()), &g_curMachiningDef, sizeof(MachiningDefinition));
  std::memset(static_cast<void*>(&g_curMachiningDef), 0, sizeof(MachiningDefinition));
  ResetMachiningRecord(atc);
  out.Put(g_curMachiningDef);
  std::memcpy(static_cast<void*>(&g_curMachiningDef), working.get(), sizeof(MachiningDefinition));
}

bool PutHeader(ByteSink& out, std::string* fault) {
  handover::DrawingHeader header = g_drawingHeader;
  header.fileListKind = 0;
  const std::vector<std::string> faults = handover::DrawingHeaderValueFaults(header);
  if (!faults.empty()) {
    *fault = "the drawing's " + faults.front();
    return false;
  }
  out.Put(header);
  return true;
}

bool PutDefinitions(ByteSink& out, CKelDoc& document, std::string* fault) {
  for (std::size_t i = 0; i < g_surfaceSlots.size(); ++i) {
    const SurfaceDefinition& s = g_surfaceSlots[i];
    if (s.kind == 0) break;
    if (!IsFiniteSurface(s)) {
      *fault = "surface " + std::to_string(i + 1) + " holds a value that is not a number";
      return false;
    }
    out.Put(s);
  }
  out.Put(ResetSurfaceDefinition());  // kind 0 ends the list
  for (int i = 0; i < DefinitionSlots::kSlotCount; ++i) {
    const MachiningDefinition& d = std::as_const(document.definitions).Slot(i);
    std::int32_t kind = 0;
    std::memcpy(&kind, &d, sizeof kind);
    if (kind == 0) break;
    out.Put(d);
  }
  PutDefinitionEnd(out, document.atc);
  return true;
}

// Says in the user's words which entry of a definition list cannot be
// saved and how to mend it: `whatUtf8` names the list's entries, `mendUtf8`
// the command that removes one.
template <typename Table>
bool PutIndexTable(ByteSink& out, const Table& table, std::int32_t recordKind, int slots, const char* whatUtf8,
                   const char* mendUtf8, std::string* fault) {
  for (int i = 0; i < table.count && i < slots; ++i) {
    DefinitionIndexRecord r = table.records[static_cast<std::size_t>(i)];
    if (IndexRecordFault(r, slots) != nullptr) {
      const std::string name = platform::FieldText(r.name);
      const std::string which = std::string(whatUtf8) + " " + std::to_string(i + 1) +
                                (name.empty() ? std::string(" ") : "「" + platform::Cp932ToUtf8(name) + "」");
      const std::string why = r.key == 0 ? "に番号（キー）がありません" : "の名前が一覧の外を指しています";
      *fault = which + why + "。\n" + mendUtf8 + "でこの" + whatUtf8 + "を削除してから、もう一度保存して下さい。";
      return false;
    }
    r.recordKind = recordKind;
    out.Put(r);
  }
  return true;
}

bool PutCurvesAndIndexes(ByteSink& out, std::string* fault) {
  const int curveFigures = GetFigureCount(kTableCurves);
  for (int i = 0; i < g_curveCount && i < kCurveTableSize; ++i) {
    const CurveRecord& c = g_curveTable[static_cast<std::size_t>(i)];
    if (c.layer == kCurveEntryEmpty) break;
    if (const char* why = CurveFault(c, curveFigures)) {
      *fault = "curve " + std::to_string(i + 1) + " (key " + std::to_string(c.key) + "): " + why;
      return false;
    }
    out.Put(c);
  }
  CurveRecord endCurve;
  endCurve.layer = kCurveEntryEmpty;
  out.Put(endCurve);
  if (!PutIndexTable(out, g_surfaceIndexTable, kIndexRecordSurface, kSurfaceSlotCount, "曲面", "曲面の削除", fault) ||
      !PutIndexTable(out, g_machiningIndexTable, kIndexRecordMachining, kMachiningSlotCount, "加工定義",
                     "加工定義の一覧", fault)) {
    return false;
  }
  DefinitionIndexRecord endIndex;
  endIndex.recordKind = kNone;
  out.Put(endIndex);
  return true;
}

bool PutLayersAndOrigins(ByteSink& out, std::string* fault) {
  for (std::size_t l = 0; l < kLayerCount; ++l) {
    LayerViewRecord r = g_layerViews[l];
    if (l == 0) r.values[0] = g_curLayer;  // layer record 0 carries the current layer
    r.gridPitch = g_layerGridPitch[l];
    r.centreX = g_layerOffsetX[l];
    r.centreY = g_layerOffsetY[l];
    r.scale = g_layerScale[l];
    if (!std::isfinite(r.gridPitch) || !std::isfinite(r.centreX) || !std::isfinite(r.centreY) ||
        !std::isfinite(r.scale)) {
      *fault = "the view values of layer " + std::to_string(l + 1) + " are not numbers";
      return false;
    }
    out.Put(r);
  }
  for (std::size_t l = 0; l < kLayerCount; ++l) {
    for (const Vec2& o : g_originTable[l]) {
      if (!std::isfinite(o.x) || !std::isfinite(o.y)) {
        *fault = "an origin of layer " + std::to_string(l + 1) + " is not a number";
        return false;
      }
      out.Put(o);
    }
  }
  for (std::size_t l = 0; l < kLayerCount; ++l) {
    const std::int32_t pair[2] = {g_layerOriginIndex[l], g_originCount[l]};
    out.Put(pair);
  }
  return true;
}

// The texts of the list, then the end record in the place the store keeps
// free for it, so the section never holds more than 24800 records.
bool PutTexts(ByteSink& out, std::string* fault) {
  for (int i = 0; i < 3; ++i) g_textRecords[static_cast<std::size_t>(i)].layer = g_curLayer;
  for (int i = 0; i < kTextRecordCount; ++i) {
    const TextRecord& t = g_textRecords[static_cast<std::size_t>(i)];
    if (t.layer < 0) break;
    if (i >= kTextRecordCapacity) {
      *fault = "the text list holds more than " + std::to_string(kTextRecordCapacity) + " texts";
      return false;
    }
    if (t.layer >= kLayerCount) continue;
    TextRecord r = t;
    platform::TerminateField(r.text);
    if (!IsFiniteText(r)) {
      *fault = "text " + std::to_string(i + 1) + " holds a value that is not a number";
      return false;
    }
    out.Put(r);
  }
  TextRecord endText;
  endText.layer = kNone;
  out.Put(endText);
  return true;
}

void PutOrderItems(ByteSink& out) {
  for (const OrderItem& item : g_orderItems) {
    out.Put(item);
    if (item.number == kOrderItemEnd) break;
  }
}

}  // namespace

std::vector<std::uint8_t> BuildDefinitionFile(CKelDoc& document, std::string* fault) {
  ByteSink out;
  if (!PutHeader(out, fault) || !PutDefinitions(out, document, fault) || !PutCurvesAndIndexes(out, fault) ||
      !PutLayersAndOrigins(out, fault) || !PutTexts(out, fault)) {
    return {};
  }
  PutOrderItems(out);
  return std::move(out.bytes());
}

namespace {

// Builds both files and replaces the old pair with them, or leaves it as it
// was. Returns the failure, empty when both were written.
// The figure file, by far the larger, goes to its file in pieces as it is
// made and checked rather than being built whole first; the definition file
// is built when the figures are all written, so a figure that cannot be
// stored stops the save before anything else is made, as before.
std::string WriteDrawingPair(CKelDoc& document, const fs::path& mzf, const fs::path& kwd) {
  std::string fault;
  std::vector<std::uint8_t> definitions;
  platform::FileWrite pair[2];
  pair[0].path = mzf;
  pair[0].produce = [&](const platform::FileBytesSink& put) {
    return MakeFigureRecords(&fault, [&](const FigureRecord* records, std::size_t count) {
      return put(records, count * sizeof(FigureRecord));
    });
  };
  pair[1].path = kwd;
  pair[1].produce = [&](const platform::FileBytesSink& put) {
    definitions = BuildDefinitionFile(document, &fault);
    return fault.empty() && put(definitions.data(), definitions.size());
  };
  const platform::FileResult r = platform::WriteFilesTogether(pair);
  if (!fault.empty()) return fault;
  return r.ok() ? std::string() : r.message;
}

// Every failure of one save is shown in one box. "$TMG_FLG.@@@" and the
// machining defaults are stored at every save but seldom change: a file that
// already holds the same bytes is left as it is.
bool SaveBoth(CKelDoc& document, const fs::path& mzf, const fs::path& kwd) {
  platform::WaitCursor wait;
  CleanUpOrigins();
  std::string faults;
  const std::string pair = WriteDrawingPair(document, mzf, kwd);
  if (!pair.empty()) {
    faults = "図面を保存できませんでした（図面のファイルは元のままです）：\n" + pair;
  }
  const platform::FileResult t =
      platform::WriteRecordUnlessSame(platform::ProgramFolder() / kDisplayFlagFileName, g_displayFlags);
  if (!t.ok()) faults += (faults.empty() ? "" : "\n") + t.message;
  const platform::FileResult d = WriteMachiningDefaults();
  if (!d.ok()) faults += (faults.empty() ? "" : "\n") + d.message;
  if (!faults.empty()) ReportFileFault(faults);
  return pair.empty() && t.ok() && d.ok();
}

}  // namespace

bool SaveDrawing(CKelDoc& document) {
  const fs::path mzf = DrawingFilePath(".MZF");
  if (mzf.empty()) {
    ReportFileFault("the drawing has no usable unit, second name or drawing name: not saved");
    return false;
  }
  return SaveBoth(document, mzf, DrawingFilePath(".KWD"));
}

bool SaveDrawingTo(CKelDoc& document, const fs::path& base) {
  fs::path mzf = base;
  fs::path kwd = base;
  mzf += ".MZF";
  kwd += ".KWD";
  return SaveBoth(document, mzf, kwd);
}

}  // namespace dorn
