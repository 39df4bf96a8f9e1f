// The surface lists' lines: see surface_lists.h.
#include "kelto_dorn/surfaces/surface_lists.h"

#include <algorithm>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

namespace {

using platform::Sjis;

// The definition list shows this much of a name before the summary.
constexpr std::size_t kListNameWidth = 18;

// Both 0 and kNoCurveKey stand for an empty key; every existence check and MissingPart go through
// this first.
bool Names(std::int32_t key) { return key != 0 && key != kNoCurveKey; }

std::string CurveName(std::int32_t key) { return CurveNameOfKey(key).value_or(std::string()); }
std::string SurfaceName(std::int32_t key) { return SurfaceNameOfKey(key).value_or(std::string()); }

// FormatNumber4 writes into the shared g_textBuffer, so the text is copied out at once; the next
// call would overwrite it.
std::string Number(double v) {
  FormatNumber4(v);
  return std::string(g_textBuffer);
}

// printf with CP932 arguments into a UTF-8 format made CP932.
std::string Format(const char* utf8Format, const std::string& a = {}, const std::string& b = {},
                   const std::string& c = {}) {
  // The reference keeps the temporary from Sjis alive. snprintf truncates output longer than the
  // 512-byte buffer and ignores arguments the format does not name.
  const std::string& format = Sjis(utf8Format);
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format.c_str(), a.c_str(), b.c_str(), c.c_str());
  return buffer;
}

// "%s::[ %s ] [ %s ]" with its two items by the kind's table: the second
// missing shows `secondMissing`, the first the drawing-missing text.
std::string TwoCurveLine(const char* head, std::int32_t first, std::int32_t second, const char* found,
                         const char* secondMissing) {
  // The first item is checked first, so when both are missing only the drawing-missing text shows.
  // For example, ＢＬ with both base lines present gives "ＢＬモデル::[ name1 ] [ name2 ]".
  if (!CurveExists(first)) return Sjis(head) + Sjis("::図面が見つかりません ???");
  if (!CurveExists(second)) return Sjis(head) + Format(secondMissing, CurveName(first));
  return Sjis(head) + Format(found, CurveName(first), CurveName(second));
}

std::string RefLine(const SurfaceDefinition& s) {
  static constexpr const char* kModes[] = {"参照モデル::平行移動 [ %s ]", "参照モデル::回転移動 [ %s ]",
                                           "参照モデル::対称移動 [ %s ]", "参照モデル::オフセット [ %s ]",
                                           "参照モデル::Ｚ移動 [ %s ]",   "参照モデル::Ｘ軸回転 [ %s ]",
                                           "参照モデル::Ｙ軸回転 [ %s ]"};
  // For REF, curvesB[0] holds the key of the referenced surface, not a curve.
  if (!SurfaceExists(s.curvesB[0])) return Sjis("参照モデル::曲面が見つかりません ???");
  const std::string name = SurfaceName(s.curvesB[0]);
  const int mode = s.mode & 0xFFF;
  // Only modes 1 to 7 of the low 12 bits have a text. kModes is indexed from 0, so mode 3 shows
  // the third entry. Any other mode shows just the surface name.
  if (mode >= 1 && mode <= 7) return Format(kModes[mode - 1], name);
  return name;
}

std::string FilletLine(const SurfaceDefinition& s) {
  // A zSurface2 of kNoCurveKey marks the standing-wall form, which needs only the first surface to
  // exist.
  const bool wall = s.zSurface2 == kNoCurveKey;
  if (!SurfaceExists(s.zSurface1) || (!wall && !SurfaceExists(s.zSurface2)))
    return Sjis("フィレット::曲面が見つかりません ???");
  const std::string first = SurfaceName(s.zSurface1);
  const std::string radius = Number(s.x[16]);
  // Option bit 0x1000 gives the pencil line, which shows no radius; the other forms show the
  // radius held in x[16].
  if ((s.option & 0x1000) != 0) return Format("ペンシル::[ %s ] [ %s ]", first, wall ? Sjis("立壁") : SurfaceName(s.zSurface2));
  if (wall) return Format("フィレット::[ %s ] [ 立壁 ] %sR", first, radius);
  return Format("フィレット::[ %s ] [ %s ] %sR", first, SurfaceName(s.zSurface2), radius);
}

std::string PlusFilletLine(const SurfaceDefinition& s) {
  if (!CurveExists(s.baseLine1)) return Sjis("Ｐフィレット::図面が見つかりません ???");
  const std::string base = CurveName(s.baseLine1);
  if (!SurfaceExists(s.zSurface2)) return Format("Ｐフィレット::[ %s ] [ ???? ]", base);
  return Format("Ｐフィレット::[ %s ] [ %s ] %sR", base, SurfaceName(s.zSurface2), Number(s.x[16]));
}

}  // namespace

// Each mode offers a range of kind words. For example, kModelSurfaces takes 0x4000 up to 0x5FFF
// and kFillets 0x6F01 up to 0x7EFF. Any other mode, 0 included, takes every kind below 0x8000.
bool ListModeOffers(int mode, std::int32_t kind) {
  switch (mode) {
    case surface_list::kModelSurfaces:
      return kind >= 0x4000 && kind < 0x6000;
    case surface_list::kFillets:
      return kind >= 0x6F01 && kind < 0x7F00;
    case surface_list::kReferences:
      return kind < 0x7000;
    case surface_list::kSections:
    case surface_list::kSectionsYz:
      return kind == 0x2000 || kind == 0x3000;
    case surface_list::kNoSpace:
      // Everything up to 0x70FF except kind 0x4800.
      return kind <= 0x70FF && kind != 0x4800;
    default:
      return kind < 0x8000;
  }
}

bool CurveExists(std::int32_t key) { return Names(key) && FindCurveByKey(key) != kNone; }
bool SurfaceExists(std::int32_t key) { return Names(key) && FindSurfaceByKey(key) != kNone; }

// The name is cut with Cp932PrefixLength to fit width, then padded with spaces to exactly width,
// so the summaries after it start in one column.
std::string FittedSurfaceName(int index, std::size_t width) {
  std::string name = platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(index)].name);
  name.resize(platform::Cp932PrefixLength(name, width));
  name.append(width - name.size(), ' ');
  return name;
}

std::string SurfaceSummary(const SurfaceDefinition& s) {
  switch (static_cast<SurfaceKind>(s.kind)) {
    case SurfaceKind::Roll:
      if (!CurveExists(s.baseLine1)) return Sjis("回転モデル::図面が見つかりません ???");
      return Format("回転モデル::[ %s ] C(%s %s)", CurveName(s.baseLine1), Number(s.x[0]), Number(s.y[0]));
    case SurfaceKind::Xz:
      return TwoCurveLine("ＸＺモデル", s.baseLine1, s.curvesA[0], "::[ %s ] [ %s ]", "::[ %s ] [ ---- ]");
    case SurfaceKind::Yz:
      return TwoCurveLine("ＹＺモデル", s.baseLine1, s.curvesA[0], "::[ %s ] [ %s ]", "::[ %s ] [ ---- ]");
    case SurfaceKind::Gl:
      // GL takes baseLine2 as its first item and baseLine1 as its second, and both of its texts
      // end open with "...".
      return TwoCurveLine("ＧＬモデル", s.baseLine2, s.baseLine1, "::[ %s ] [ %s ...", "::[ %s ] [ ????? ...]");
    case SurfaceKind::Xy:
      return TwoCurveLine("ＸＹモデル", s.baseLine1, s.curvesA[0], "::[ %s ] [ %s ]", "::[ %s ] [ ???? ]");
    case SurfaceKind::XyRib:
      return TwoCurveLine("XYRIBモデル", s.baseLine1, s.curvesA[0], "::[ %s ] [ %s ]", "::[ %s ] [ ???? ]");
    case SurfaceKind::Space:
      return TwoCurveLine("SPACEモデル", s.baseLine1, s.curvesA[0], "::[ %s ] [ %s ]", "::[ %s ] [ ???? ]");
    case SurfaceKind::Scale:
      return TwoCurveLine("SCALEモデル", s.baseLine1, s.curvesA[0], "::[ %s ] [ %s ]", "::[ %s ] [ ???? ]");
    case SurfaceKind::Bl:
      return TwoCurveLine("ＢＬモデル", s.baseLine1, s.baseLine2, "::[ %s ] [ %s ]", "::[ %s ] [ ???? ]");
    case SurfaceKind::BlRib:
      return TwoCurveLine("BLRIBモデル", s.baseLine1, s.baseLine2, "::[ %s ] [ %s ]", "::[ %s ] [ ???? ]");
    case SurfaceKind::Ref:
      return RefLine(s);
    case SurfaceKind::Fillet:
    case SurfaceKind::FilletWall:
      return FilletLine(s);
    case SurfaceKind::PlusFillet:
      return PlusFilletLine(s);
    // The wire kinds have no summary; the empty result keeps them out of the definition list.
    case SurfaceKind::Wire4:
    case SurfaceKind::Wire2:
      break;
  }
  return {};
}

SurfaceListLines DefinitionListLines() {
  SurfaceListLines out;
  // count is clamped to the slot table, and records whose slot lies outside it are skipped.
  // indices stays parallel to lines and maps each line back to its position in the index table.
  const int count = std::min(g_surfaceIndexTable.count, kSurfaceSlotCount);
  for (int i = 0; i < count; ++i) {
    const int slot = g_surfaceIndexTable.records[static_cast<std::size_t>(i)].slot;
    if (slot < 0 || slot >= kSurfaceSlotCount) continue;
    const std::string summary = SurfaceSummary(g_surfaceSlots[static_cast<std::size_t>(slot)]);
    if (summary.empty()) continue;
    out.lines.push_back(FittedSurfaceName(i, kListNameWidth) + "  " + summary);
    out.indices.push_back(i);
  }
  return out;
}

// Only surfaces whose kind the mode offers are listed, by name alone and without a summary.
SurfaceListLines SurfaceNameLines(int mode) {
  SurfaceListLines out;
  const int count = std::min(g_surfaceIndexTable.count, kSurfaceSlotCount);
  for (int i = 0; i < count; ++i) {
    const DefinitionIndexRecord& r = g_surfaceIndexTable.records[static_cast<std::size_t>(i)];
    if (r.slot < 0 || r.slot >= kSurfaceSlotCount) continue;
    if (!ListModeOffers(mode, g_surfaceSlots[static_cast<std::size_t>(r.slot)].kind)) continue;
    out.lines.push_back(platform::FieldText(r.name));
    out.indices.push_back(i);
  }
  // The 3-axis list with nothing to offer says why: the surfaces of the
  // drawing are of kinds only model (or fillet) machining takes. These
  // lines choose nothing.
  if (mode == surface_list::kModelSurfaces && out.lines.empty()) {
    for (int i = 0; i < count; ++i) {
      const DefinitionIndexRecord& r = g_surfaceIndexTable.records[static_cast<std::size_t>(i)];
      if (r.slot < 0 || r.slot >= kSurfaceSlotCount) continue;
      // Mode 0 falls to the default of ListModeOffers, every kind below 0x8000.
      if (!ListModeOffers(0, g_surfaceSlots[static_cast<std::size_t>(r.slot)].kind)) continue;
      out.lines.push_back(FittedSurfaceName(i, kListNameWidth) + Sjis("  ※モデル加工専用"));
      out.indices.push_back(kNoteLine);
    }
  }
  return out;
}

// Checks run in a fixed order, curves before surfaces, and the first gap found is reported: base
// lines, then each curvesA and curvesB pair, then the two Z surface keys.
SurfaceGap MissingPart(const SurfaceDefinition& s) {
  const bool ref = s.kind == static_cast<std::int32_t>(SurfaceKind::Ref);
  for (std::int32_t key : {s.baseLine1, s.baseLine2}) {
    if (Names(key) && !CurveExists(key)) return SurfaceGap::Curve;
  }
  for (int i = 0; i < kSurfaceCurveKeys; ++i) {
    if (Names(s.curvesA[i]) && !CurveExists(s.curvesA[i])) return SurfaceGap::Curve;
    // REF's curvesB[0] is a surface key, so it is skipped here and checked as a surface below.
    // Unlike the other keys it must exist even when empty, since SurfaceExists is false for 0.
    if (ref && i == 0) continue;
    if (Names(s.curvesB[i]) && !CurveExists(s.curvesB[i])) return SurfaceGap::Curve;
  }
  if (ref && !SurfaceExists(s.curvesB[0])) return SurfaceGap::Surface;
  for (std::int32_t key : {s.zSurface1, s.zSurface2}) {
    if (Names(key) && !SurfaceExists(key)) return SurfaceGap::Surface;
  }
  return SurfaceGap::None;
}

}  // namespace dorn
