#pragma once
// What the surface lists show: one summary line per surface for the surface
// definition list, the surfaces a list mode offers, and what a surface misses
// when curves or surfaces it is made of are gone. Each list keeps a map from
// its lines to SurfaceIndexTable indices: a line is chosen by its position,
// never by the name it shows (two surfaces may share a name, and a name is
// cut to fit the line).
#include <cstdint>
#include <string>
#include <vector>

#include "kelto_dorn/surfaces/surface_definition.h"

namespace dorn {

// List modes of the surface lists (SurfaceListMode).
namespace surface_list {
inline constexpr int kEdit = 0xF100;
inline constexpr int kCopy = 0xF200;
inline constexpr int kDelete = 0xF300;
inline constexpr int kReferences = 0x6900;  // what REF and the fillets may take
inline constexpr int kModelSurfaces = 0xDCDC;
inline constexpr int kFillets = 0x7000;
inline constexpr int kSections = 0x2000;
inline constexpr int kSectionsYz = 0x3000;
inline constexpr int kNoSpace = 0x1100;
}  // namespace surface_list

// True when the list mode offers a surface of `kind`.
bool ListModeOffers(int mode, std::int32_t kind);

// Lines of a list with the index each line chooses.
struct SurfaceListLines {
  std::vector<std::string> lines;  // CP932
  std::vector<int> indices;        // SurfaceIndexTable index of each line
};

// The name of the surface of index record `index` cut to `width` bytes on a
// character boundary and padded with blanks (CP932).
std::string FittedSurfaceName(int index, std::size_t width);

// The summary of a surface (CP932) as the surface definition list shows it
// after the name ("ＸＹモデル::[ %s ] [ %s ]" ...), with the missing-item
// texts where its curves or surfaces are gone; empty for a kind the list does
// not show (WIRE).
std::string SurfaceSummary(const SurfaceDefinition& s);

// The lines of the surface definition list: per surface its name cut or
// padded to 18 bytes, two blanks and its summary; surfaces without a summary
// get no line. (The list adds its "[EOF]" line itself.)
SurfaceListLines DefinitionListLines();

// The index of a line that tells something and chooses no surface.
inline constexpr int kNoteLine = -1;

// The names of the surfaces the list mode offers, in index order. The
// 3-axis list (kModelSurfaces) that offers none names instead each surface
// only the model command takes, "※モデル加工専用" after it (kNoteLine).
SurfaceListLines SurfaceNameLines(int mode);

// What a surface misses: a curve it names is not in the curve table, or a
// surface it names is not in the surface table.
enum class SurfaceGap { None, Curve, Surface };
SurfaceGap MissingPart(const SurfaceDefinition& s);

// True when a curve, or a surface, of that key exists.
bool CurveExists(std::int32_t key);
bool SurfaceExists(std::int32_t key);

}  // namespace dorn
