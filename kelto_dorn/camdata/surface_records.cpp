// The surface records of the element stream: one group per 3-D surface of
// the drawing, written right after the figure data, so that the companion
// can rebuild the surfaces that 3-axis, model and wire machining refer to.
// A curve or number named in a double is written as its key value (the key
// plus a millionth of it), which the companion turns into an element range.
#include <algorithm>
#include <cstdio>
#include <array>
#include <cmath>
#include <span>
#include <vector>
#include <limits>
#include <numbers>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "platform/text.h"

namespace dorn {

namespace {

namespace code = handover::element_code;

// Record codes of the surface groups.
constexpr std::int32_t kSurfaceMain = 0x3100;
constexpr std::int32_t kYzMain = 0x3200;
constexpr std::int32_t kXzMain = 0x3300;
constexpr std::int32_t kRollMain = 0x3500;
constexpr std::int32_t kRefMain = 0x3600;
constexpr std::int32_t kRefDetail = 0x3700;
constexpr std::int32_t kFilletMain = 0x3900;
constexpr std::int32_t kScaleSection = 0x5400;
constexpr std::int32_t kXzSection = 0x5500;
constexpr std::int32_t kYzSection = 0x5600;
constexpr std::int32_t kBaseZValue = 0x5700;
constexpr std::int32_t kBaseZCurve = 0x5800;
constexpr std::int32_t kRibPair = 0x5900;
constexpr std::int32_t kSpaceSections = 0x8800;
constexpr std::int32_t kSpaceSectionsB = 0x8810;

// Style word: the style in the low byte, bit 0 the variant, 0x1000 a surface
// of several sections; 0x4000 asks the companion to expand the surface
// between two point lists (only the BL style 8 carries it).
constexpr std::int32_t kStyleMask = 0xFF;
constexpr std::int32_t kSeveralSections = 0x1000;
constexpr std::int32_t kExpandBetweenLists = 0x4000;
constexpr std::int32_t kBlExpandStyle = 8;
constexpr std::int32_t kBlExpandFlags = 0x4007;
// Z source flags of a main record: a Z value, or a Z curve (key value).
constexpr std::int32_t kZValue = 0x100;
constexpr std::int32_t kZCurve = 0x110;
// A section point of a SPACE surface.
constexpr std::int32_t kSectionPoint = 0x8000;
// How many sections the GL and SCALE writers take.
constexpr int kGlSections = 16;
constexpr int kScaleSections = 28;
// The X value of a SCALE surface's scale and the double at 800.
constexpr int kScaleXIndex = 30;
constexpr int kScaleYIndex = 30;
// The modifiers of a REF detail record (flags & 0xF00 the kind).
constexpr std::int32_t kRefMove = 0x020;
constexpr std::int32_t kRefZMove = 0x100;
constexpr std::int32_t kRefTurnZ = 0x220;
constexpr std::int32_t kRefOffset = 0x300;
constexpr std::int32_t kRefMirror = 0x400;
constexpr std::int32_t kRefTurnX = 0x620;
constexpr std::int32_t kRefTurnY = 0x720;
// The fillet record: the mode, a pencil fillet (the option's bit too), P+FLT.
constexpr std::int32_t kFilletModeMask = 0xF;
constexpr std::int32_t kFilletExtend = 3;
constexpr std::int32_t kPencilFillet = 0x1000;
constexpr std::int32_t kPlusFillet = 0x8000;
constexpr int kFilletRPoints = 16;
constexpr int kRadiusBase = 16;  // x[16 + i] the radius, y[16 + i] the length of R point i
constexpr int kPlusFilletRibs = 30;
// The wire's further values of styles 5 and 8.
constexpr int kWireValueIndex = 20;
constexpr int kWireValueIndex2 = 21;

double KeyValue(std::int32_t key) { return key + key * 0.000001; }

bool NamesCurve(std::int32_t key) { return key != 0 && key != kNoCurveKey; }

int Style(const SurfaceDefinition& s) { return s.mode & kStyleMask; }

// The section curves (from offset 24) up to the first 0xFFFF.
int SectionCount(const SurfaceDefinition& s) {
  int n = 0;
  while (n < kSurfaceCurveKeys && s.curvesA[n] != kNoCurveKey && s.curvesA[n] != 0) ++n;
  return n;
}
int RibCount(const SurfaceDefinition& s) {
  int n = 0;
  while (n < kSurfaceCurveKeys && s.curvesB[n] != kNoCurveKey && s.curvesB[n] != 0) ++n;
  return n;
}

// A point this close to a figure lies on it (mm).
constexpr double kOnFigure = 1e-6;

// The distance of (x, y) from figure f and the length along f from its
// start to the point of f nearest to it; false for a figure without length.
bool MeasureFigure(const FigureRecord& f, double x, double y, double& distance, double& along, double& length) {
  if ((f.kind & 0xFF) == kKindLine) {
    const double dx = f.end.x - f.start.x, dy = f.end.y - f.start.y;
    length = std::hypot(dx, dy);
    const double t =
        length > 0.0 ? std::clamp(((x - f.start.x) * dx + (y - f.start.y) * dy) / (length * length), 0.0, 1.0) : 0.0;
    along = t * length;
    distance = std::hypot(f.start.x + t * dx - x, f.start.y + t * dy - y);
    return true;
  }
  if ((f.kind & 0xFF) != kKindArc) return false;
  const double r = std::fabs(f.radius);
  const double a0 = std::atan2(f.start.y - f.centre.y, f.start.x - f.centre.x);
  const double a1 = std::atan2(f.end.y - f.centre.y, f.end.x - f.centre.x);
  const double ap = std::atan2(y - f.centre.y, x - f.centre.x);
  const double sense = f.radius >= 0.0 ? 1.0 : -1.0;
  auto sweep = [&](double from, double to) {
    double s = sense * (to - from);
    while (s < 0.0) s += 2.0 * std::numbers::pi;
    return s;
  };
  double total = sweep(a0, a1);
  if (total == 0.0) total = 2.0 * std::numbers::pi;
  const double part = std::min(sweep(a0, ap), total);
  length = r * total;
  along = r * part;
  distance = std::fabs(std::hypot(x - f.centre.x, y - f.centre.y) - r);
  return true;
}

// Just the figure's length.
double FigureLengthOf(const FigureRecord& f) {
  if ((f.kind & 0xFF) == kKindLine) return std::hypot(f.end.x - f.start.x, f.end.y - f.start.y);
  double distance = 0.0, along = 0.0, length = 0.0;
  return MeasureFigure(f, f.start.x, f.start.y, distance, along, length) ? length : 0.0;
}

// The extent of figure f (a whole circle for an arc), widened a little.
struct Extent {
  double lowX, lowY, highX, highY;
};
Extent ExtentOf(const FigureRecord& f) {
  constexpr double kMargin = 2.0 * kOnFigure;
  if ((f.kind & 0xFF) == kKindArc) {
    const double r = std::fabs(f.radius);
    return {f.centre.x - r - kMargin, f.centre.y - r - kMargin, f.centre.x + r + kMargin, f.centre.y + r + kMargin};
  }
  return {std::min(f.start.x, f.end.x) - kMargin, std::min(f.start.y, f.end.y) - kMargin,
          std::max(f.start.x, f.end.x) + kMargin, std::max(f.start.y, f.end.y) + kMargin};
}

// For each point, the length along the curve with that key from its start to
// the point of the curve nearest to it (mm); 0 when the curve is not found.
// A point on the curve takes the first figure it lies on, found in one walk
// of the curve; only points off the curve need a second walk for their
// nearest figure.
void LengthsAlongCurve(std::int32_t key, std::span<const Vec2> points, std::span<double> lengths) {
  for (double& l : lengths) l = 0.0;
  const int index = FindCurveByKey(key);
  if (index == kNone || points.empty()) return;
  const CurveRecord& curve = g_curveTable[static_cast<std::size_t>(index)];
  const int first = std::max(curve.first, 0);
  const int end = std::min(curve.end, GetFigureCount(kTableCurves));
  const FigureRecord saved = g_curFigure;
  std::vector<char> found(points.size(), 0);
  std::size_t open = points.size();
  // The points by X: a figure looks only at those within its extent.
  std::vector<std::size_t> byX(points.size());
  for (std::size_t k = 0; k < byX.size(); ++k) byX[k] = k;
  std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) { return points[a].x < points[b].x; });
  double walked = 0.0;
  for (int i = first; i < end && open > 0; ++i) {
    GetFigure(kTableCurves, i);
    const FigureRecord& f = g_curFigure;
    double length = FigureLengthOf(f);
    const Extent e = ExtentOf(f);
    auto k = std::lower_bound(byX.begin(), byX.end(), e.lowX,
                              [&](std::size_t index, double x) { return points[index].x < x; });
    for (; k != byX.end() && points[*k].x <= e.highX; ++k) {
      const Vec2 p = points[*k];
      if (found[*k] != 0 || p.y < e.lowY || p.y > e.highY) continue;
      double distance = 0.0, along = 0.0;
      if (!MeasureFigure(f, p.x, p.y, distance, along, length) || distance > kOnFigure) continue;
      lengths[*k] = walked + along;
      found[*k] = 1;
      --open;
    }
    walked += length;
  }
  for (std::size_t k = 0; k < points.size() && open > 0; ++k) {
    if (found[k] != 0) continue;
    double best = std::numeric_limits<double>::max();
    walked = 0.0;
    for (int i = first; i < end; ++i) {
      GetFigure(kTableCurves, i);
      double distance = 0.0, along = 0.0, length = 0.0;
      if (!MeasureFigure(g_curFigure, points[k].x, points[k].y, distance, along, length)) continue;
      if (distance < best) {
        best = distance;
        lengths[k] = walked + along;
      }
      walked += length;
    }
  }
  g_curFigure = saved;
}

}  // namespace

void CCamDataBuilder::WriteSurfaceGroupsOnly() {
  elements_.clear();
  skipped_.clear();
  failure_.clear();
  WriteSurfaceRecords();
}

void CCamDataBuilder::WriteSurfaceRecords() {
  const int count = std::min(g_surfaceIndexTable.count, kSurfaceSlotCount);
  for (int i = 0; i < count; ++i) {
    const int slot = g_surfaceIndexTable.records[static_cast<std::size_t>(i)].slot;
    if (slot < 0 || slot >= kSurfaceSlotCount) continue;
    const SurfaceDefinition& s = surfaces_[static_cast<std::size_t>(slot)];
    if (s.kind == 0) continue;
    // A surface whose curves or surfaces are gone would name element groups
    // that are not in the stream: it is left out, and the user told why.
    const SurfaceGap gap = MissingPart(s);
    if (gap != SurfaceGap::None) {
      Skip(platform::Sjis("曲面 ") + platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(i)].name) +
           platform::Sjis(gap == SurfaceGap::Curve ? ": 図面が見つかりません" : ": 曲面が見つかりません"));
      continue;
    }
    ClearCamRecord();
    WriteSurface(s);
    if (definitionFault_) {
      definitionFault_ = false;
      Skip(platform::Sjis("曲面 ") + std::to_string(s.key) +
           platform::Sjis(" に数値でない値があり、その一部を除きました"));
    }
  }
}

void CCamDataBuilder::WriteSurface(const SurfaceDefinition& s) {
  switch (static_cast<SurfaceKind>(s.kind)) {
    case SurfaceKind::Roll:
      WriteRollSurface(s);
      break;
    case SurfaceKind::Xz:
      WriteSectionSurface(s, kXzMain, kXzSection);
      break;
    case SurfaceKind::Yz:
      WriteSectionSurface(s, kYzMain, kYzSection);
      break;
    case SurfaceKind::Gl:
      WriteGlSurface(s);
      break;
    case SurfaceKind::Xy:
      WriteXySurface(s, false);
      break;
    case SurfaceKind::XyRib:
      WriteXySurface(s, true);
      break;
    case SurfaceKind::Space:
      WriteSpaceOrScaleSurface(s, false);
      break;
    case SurfaceKind::Scale:
      WriteSpaceOrScaleSurface(s, true);
      break;
    case SurfaceKind::Bl:
      WriteBlSurface(s, false);
      break;
    case SurfaceKind::BlRib:
      WriteBlSurface(s, true);
      break;
    case SurfaceKind::Ref:
      WriteRefSurface(s);
      break;
    case SurfaceKind::Fillet:
    case SurfaceKind::FilletWall:
    case SurfaceKind::PlusFillet:
      WriteFilletSurface(s);
      break;
    case SurfaceKind::Wire4:
    case SurfaceKind::Wire2:
      WriteWireSurface(s);
      break;
  }
  ClearCamRecord();
}

// The rib pairs of a surface: each section curve with its rib.
void CCamDataBuilder::WriteRibPairs(const SurfaceDefinition& s, std::int32_t number) {
  const int count = std::min(RibCount(s), SectionCount(s));
  for (int i = 0; i < count; ++i) {
    work_.number = number;
    work_.code = kRibPair;
    work_.d4 = KeyValue(s.curvesA[i]);
    work_.d5 = KeyValue(s.curvesB[i]);
    WriteCamRecord();
  }
}

// Styles 2 and 3 of a main record: a direction by the angle X[0] (degrees),
// or the second point (X[1], Y[1]).
void CCamDataBuilder::WriteStyleDirection(const SurfaceDefinition& s) {
  if (Style(s) == 2) {
    work_.d2 = std::cos(s.x[0] * kRadiansPerDegree);
    work_.d3 = std::sin(s.x[0] * kRadiansPerDegree);
  } else if (Style(s) == 3) {
    work_.d2 = s.x[1];
    work_.d3 = s.y[1];
  }
}

void CCamDataBuilder::WriteRollSurface(const SurfaceDefinition& s) {
  work_.number = s.key;
  work_.code = kRollMain;
  work_.d1 = KeyValue(s.baseLine1);
  work_.d4 = s.x[0];
  work_.d5 = s.y[0];
  WriteCamRecord();
}

// XZ and YZ: the base curve and the first section; a surface of several
// sections names its two section records instead.
void CCamDataBuilder::WriteSectionSurface(const SurfaceDefinition& s, std::int32_t mainCode, std::int32_t sectionCode) {
  const bool several = (s.mode & kSeveralSections) != 0 && SectionCount(s) > 0;
  work_.number = s.key;
  work_.code = mainCode;
  work_.d4 = KeyValue(s.baseLine1);
  work_.flags = (s.mode & 1) ? 1 : 2;
  work_.d1 = several ? KeyValue(s.key + 1) : KeyValue(s.curvesA[0]);
  WriteCamRecord();
  if (!several) return;
  for (int i = 0; i < 2 && NamesCurve(s.curvesA[i]); ++i) {
    work_.number = s.key + 1;
    work_.code = sectionCode;
    work_.d5 = s.x[i];
    work_.d1 = KeyValue(s.curvesA[i]);
    WriteCamRecord();
  }
}

void CCamDataBuilder::WriteGlSurface(const SurfaceDefinition& s) {
  const int sections = (s.mode & kSeveralSections) != 0 ? std::min(SectionCount(s), kGlSections + 1) : 0;
  // A surface of several sections names its list of placed sections
  // (numbered key + 1) instead of its first section: written under a key
  // the main record does not name, the list would never be read.
  const bool several = sections >= 2;
  work_.number = s.key;
  work_.code = kXzMain;
  work_.flags = (s.mode & 1) ? 0x11 : 0x12;
  work_.d4 = KeyValue(s.baseLine1);
  work_.d2 = KeyValue(s.baseLine2);
  work_.d1 = several ? KeyValue(s.key + 1) : KeyValue(s.curvesA[0]);
  WriteCamRecord();
  if (!several) return;
  // Every section, the first too, at its point's length along the plane
  // curve, in one walk of it.
  std::array<Vec2, kGlSections + 1> points{};
  std::array<double, kGlSections + 1> lengths{};
  for (int i = 0; i < sections; ++i) points[static_cast<std::size_t>(i)] = {s.x[i], s.y[i]};
  const auto n = static_cast<std::size_t>(sections);
  LengthsAlongCurve(s.baseLine2, std::span<const Vec2>(points.data(), n), std::span<double>(lengths.data(), n));
  for (int i = 0; i < sections; ++i) {
    work_.number = s.key + 1;
    work_.code = kXzSection;
    work_.d1 = KeyValue(s.curvesA[i]);
    work_.d5 = lengths[static_cast<std::size_t>(i)];
    WriteCamRecord();
  }
}

// The Z source of a main record: the Z curve's key value, or the Z value.
void CCamDataBuilder::WriteZSource(const SurfaceDefinition& s) {
  if (NamesCurve(s.zSurface1)) {
    work_.flags |= kZCurve;
    work_.d5 = KeyValue(s.zSurface1);
  } else {
    work_.flags |= kZValue;
    work_.d5 = s.z1;
  }
}

void CCamDataBuilder::WriteXySurface(const SurfaceDefinition& s, bool ribs) {
  work_.number = s.key;
  work_.code = kSurfaceMain;
  work_.d4 = KeyValue(s.baseLine1);
  work_.d1 = ribs ? KeyValue(s.key + 1) : KeyValue(s.curvesA[0]);
  work_.flags = s.mode & ~kExpandBetweenLists;
  WriteZSource(s);
  WriteStyleDirection(s);
  WriteCamRecord();
  if (!ribs) return;
  WriteRibPairs(s, s.key + 1);
}

void CCamDataBuilder::WriteSpaceOrScaleSurface(const SurfaceDefinition& s, bool scale) {
  const int sections = SectionCount(s);
  // A SCALE surface names its section list even for one section: its main
  // record (pattern 3, a centre point in d2/d3) is otherwise the same as an
  // XY surface's of style 3, and the companion would sweep the section
  // radially from the centre instead of scaling it.
  const bool several = sections > 0 && (scale || (s.mode & kSeveralSections) != 0);
  work_.number = s.key;
  work_.code = kSurfaceMain;
  work_.flags = scale ? 3 : 4;
  work_.d4 = KeyValue(s.baseLine1);
  work_.d1 = several ? KeyValue(s.key + 1) : KeyValue(s.curvesA[0]);
  WriteZSource(s);
  if (scale) {
    work_.d2 = s.x[kScaleXIndex];
    work_.d3 = s.y[kScaleYIndex];
  }
  WriteCamRecord();
  if (!several) return;
  if (!scale) {
    work_.number = s.key + 1;
    work_.code = (s.option & 1) ? kSpaceSections : kSpaceSectionsB;
    WriteCamRecord();
  }
  const int count = scale ? std::min(sections, kScaleSections) : sections;
  for (int i = 0; i < count; ++i) {
    work_.number = s.key + 1;
    if (scale) {
      work_.code = kScaleSection;
      work_.d5 = s.x[i];
    } else {
      work_.code = code::kPoint;
      work_.flags = kSectionPoint;
      work_.d4 = work_.d6 = s.x[i];
      work_.d5 = work_.d7 = s.y[i];
    }
    work_.d1 = KeyValue(s.curvesA[i]);
    WriteCamRecord();
  }
}

// The Z records of the two base curves of a BL or wire surface: a Z value
// (0x5700) or a Z curve (0x5800) each.
void CCamDataBuilder::WriteBaseZRecords(const SurfaceDefinition& s) {
  const std::int32_t bases[2] = {s.baseLine1, s.baseLine2};
  const std::int32_t sources[2] = {s.zSurface1, s.zSurface2};
  const double values[2] = {s.z1, s.z2};
  for (int i = 0; i < 2; ++i) {
    if (!NamesCurve(bases[i])) continue;
    work_.number = s.key + 1;
    work_.d4 = KeyValue(bases[i]);
    if (NamesCurve(sources[i])) {
      work_.code = kBaseZCurve;
      work_.flags = kZCurve;
      work_.d5 = KeyValue(sources[i]);
    } else {
      work_.code = kBaseZValue;
      work_.flags = kZValue;
      work_.d5 = values[i];
    }
    WriteCamRecord();
  }
}

void CCamDataBuilder::WriteBlSurface(const SurfaceDefinition& s, bool ribs) {
  work_.number = s.key;
  work_.code = kSurfaceMain;
  work_.d4 = KeyValue(s.key + 1);
  if (ribs) {
    work_.d1 = KeyValue(s.key + 2);
    work_.flags = s.mode & ~kExpandBetweenLists;
  } else {
    work_.d1 = KeyValue(s.curvesA[0]);
    work_.flags = Style(s) == kBlExpandStyle ? kBlExpandFlags : (s.mode & ~kExpandBetweenLists);
    WriteStyleDirection(s);
  }
  WriteCamRecord();
  WriteBaseZRecords(s);
  if (!ribs) {
    if (RibCount(s) > 0) {
      work_.number = s.key + 1;
      work_.code = kRibPair;
      work_.d4 = KeyValue(s.curvesA[0]);
      work_.d5 = KeyValue(s.curvesB[0]);
      WriteCamRecord();
    }
    return;
  }
  WriteRibPairs(s, s.key + 2);
}

// REF: the reformed surface and one modifier whose kind is the reform's:
// a move, a turn about Z, X or Y about a centre, a mirror about an axis
// curve, an offset along the normal, a move in Z. A reform not yet chosen
// moves by nothing.
void CCamDataBuilder::WriteRefSurface(const SurfaceDefinition& s) {
  work_.number = s.key;
  work_.code = kRefMain;
  work_.d4 = KeyValue(s.curvesB[0]);
  work_.d1 = KeyValue(s.key + 1);
  WriteCamRecord();
  work_.number = s.key + 1;
  work_.code = kRefDetail;
  switch (Style(s)) {
    case 2:
    case 6:
    case 7:
      work_.flags = Style(s) == 2 ? kRefTurnZ : Style(s) == 6 ? kRefTurnX : kRefTurnY;
      work_.d2 = std::cos(s.z2 * kRadiansPerDegree);
      work_.d3 = std::sin(s.z2 * kRadiansPerDegree);
      work_.d4 = s.x[1];
      work_.d5 = s.y[1];
      break;
    case 3:
      work_.flags = kRefMirror;
      work_.d1 = KeyValue(s.curvesA[0]);
      break;
    case 4:
      work_.flags = kRefOffset;
      work_.d1 = s.x[2];
      break;
    case 5:
      work_.flags = kRefZMove;
      work_.d1 = s.z1;
      break;
    default:
      work_.flags = kRefMove;
      if (Style(s) == 1) {
        work_.d4 = s.x[0];
        work_.d5 = s.y[0];
      }
      break;
  }
  WriteCamRecord();
}

// The fillets: the guide record with its surfaces, guide and R line, then
// every R point with its radius and length along the guide, then P+FLT's rib
// lines.
void CCamDataBuilder::WriteFilletSurface(const SurfaceDefinition& s) {
  const bool pencil = (s.option & kPencilFillet) != 0;
  const bool plus = s.kind == static_cast<std::int32_t>(SurfaceKind::PlusFillet);
  int rPoints = 0;
  while (!pencil && rPoints < kFilletRPoints && s.x[kRadiusBase + rPoints] != 0.0) ++rPoints;
  work_.number = s.key;
  work_.code = kFilletMain;
  work_.flags = (s.mode & kFilletModeMask) | (pencil ? kPencilFillet : 0) | (plus ? kPlusFillet : 0);
  work_.d1 = rPoints > 0 ? KeyValue(s.key + 2) : 0.0;
  work_.d2 = NamesCurve(s.baseLine1) ? KeyValue(s.baseLine1) : 0.0;
  work_.d3 = (s.mode & kFilletModeMask) == kFilletExtend && NamesCurve(s.baseLine2) ? KeyValue(s.baseLine2) : 0.0;
  // A wall fillet names its one surface twice.
  const std::int32_t second = NamesCurve(s.zSurface2) ? s.zSurface2 : s.zSurface1;
  work_.d5 = s.zSurface1 + second * 0.000001;
  work_.d6 = s.x[0];
  work_.d7 = s.y[0];
  WriteCamRecord();
  for (int i = 0; i < rPoints; ++i) {
    work_.number = s.key + 2;
    work_.code = code::kPoint;
    work_.d4 = work_.d6 = s.x[i];
    work_.d5 = work_.d7 = s.y[i];
    work_.d1 = s.x[kRadiusBase + i];
    work_.d2 = s.y[kRadiusBase + i];
    WriteCamRecord();
  }
  if (!plus) return;
  for (int i = 0; i < kPlusFilletRibs && NamesCurve(s.curvesB[i]); ++i) {
    work_.number = s.key + 1;
    work_.code = kRibPair;
    work_.d4 = KeyValue(s.baseLine1);
    work_.d5 = KeyValue(s.curvesB[i]);
    WriteCamRecord();
  }
}

void CCamDataBuilder::WriteWireSurface(const SurfaceDefinition& s) {
  work_.number = s.key;
  work_.code = kSurfaceMain;
  work_.flags = s.mode & ~kExpandBetweenLists;
  work_.d4 = KeyValue(s.baseLine1);
  WriteStyleDirection(s);
  if (Style(s) == 5 || Style(s) == 8) {
    work_.d6 = s.x[kWireValueIndex];
    work_.d7 = s.x[kWireValueIndex2];
    work_.d8 = s.y[kWireValueIndex2];
  }
  WriteCamRecord();
  const std::int32_t bases[2] = {s.baseLine1, s.baseLine2};
  const double values[2] = {s.z1, s.z2};
  for (int i = 0; i < 2; ++i) {
    if (!NamesCurve(bases[i])) continue;
    work_.number = s.key + 1;
    work_.code = kBaseZValue;
    work_.flags = kZValue;
    work_.d4 = KeyValue(bases[i]);
    work_.d5 = values[i];
    WriteCamRecord();
  }
  WriteRibPairs(s, s.key + 1);
}

}  // namespace dorn
