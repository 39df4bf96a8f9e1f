// The conditions a definition's NC program cannot carry: see
// unsent_conditions.h.
//
// What reaches the NC: the MOVE entries and the multi-piece copies of the
// contour and hole kinds (shift, turn, mirror about a straight line), the
// turns about Z of every piece (option ALL), a repeat in Z, a repeat in XY
// of a contour cut along its figure, the axis conversion of a plane contour
// (cut in the XZ or YZ plane), and the figure resolution.
// What does not, and why:
// - a 3-axis surface step without the section traverse (its surfaces would
//   be run as a contour), or one without a division pitch, or one whose
//   ZONE figures would bound its lines (the surface pass has no reader for
//   them);
// - a repeat of any other style (SLOPE, SCALE, ZONE, UX, UZ and the
//   percentage styles, XY but on a contour or character step cut along the
//   contour) or two ranges at once, reverse travel and escape-corner
//   cutting: the companion's call of the joint steps only a height, or the
//   offset of a pass along the contour;
// - shrink: no record carries the percentages (the record at 5488 is the
//   corner feed's);
// - axis conversion of any kind but the plane contour (the companion
//   stands up the moves it writes, not hole cycles, surface passes or
//   their checks);
// - check surfaces (but the CHECK surfaces above which a
//   model or 3-axis surface pass keeps its tool), X-axis development, the
//   BSR and CSR options and turns about X or Y: the companion keeps their
//   records but nothing of its run uses them;
// - OMIT on a step that is not an area cut (only the area cut's pass lines
//   go round OMIT figures), an OMIT row's NOT and its Z from a surface;
// - multi-piece of a drilling definition while the drawing writes the hole
//   positions as a subprogram (one subprogram per group and number);
// - a wire's condition numbers and a two-axis wire's taper angle: no record
//   carries them;
// - the machine's cutter compensation (G41/G42) on a milling step: the
//   builder then hands over the contour itself as the path, but the
//   companion writes no G41/G42 and no D word for it, so the tool's centre
//   would run on the drawn wall (only wires and helical holes carry it);
// - a 2.5-axis traverse's section figure: the traverse is cut with its
//   vertical section at the reference Z; no pass follows a slope or a
//   profile across it.
#include "kelto_dorn/camdata/unsent_conditions.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/machining/omit_rules.h"
#include "kelto_dorn/machining/repeat_rules.h"
#include "kelto_dorn/machining/section_cut_rules.h"
#include "kelto_dorn/machining/transform_rules.h"
#include "kelto_dorn/machining/wire_rules.h"
#include "platform/text.h"

namespace dorn {

namespace {

using platform::Sjis;

// The step modes of a cut along the contour and of an area cut (区域切削).
constexpr std::int32_t kContourStepMode = 0;
constexpr std::int32_t kAreaCutStepMode = 1;
// A step's ZONE key that gives the zone as a point, not a figure.
constexpr std::int32_t kZoneGivenAsPoint = 0xFFFF;

bool IsKind(const MachiningDefinition& d, std::initializer_list<MachiningKind> kinds) {
  for (const MachiningKind k : kinds) {
    if (d.kind == static_cast<std::int32_t>(k)) return true;
  }
  return false;
}

bool HoleKind(const MachiningDefinition& d) {
  return IsKind(d, {MachiningKind::Hole, MachiningKind::HelicalHole, MachiningKind::DeepHole});
}

// The kinds of the contour family, whose generator writes the definition's
// condition blocks.
bool FrameKind(const MachiningDefinition& d) {
  return IsKind(d, {MachiningKind::CharacterContour, MachiningKind::PlaneContour, MachiningKind::TwoAndHalfAxis,
                    MachiningKind::Taper, MachiningKind::ThreeAxisSurface, MachiningKind::Model,
                    MachiningKind::Fillet});
}

// The kinds whose dialogs offer MOVE and multi-piece: every hole of a hole
// kind is drilled through the frames as a contour is cut through them.
bool MoveKind(const MachiningDefinition& d) { return FrameKind(d) || HoleKind(d); }

// The kinds of the 3-axis dialog and the contour and 2.5-axis dialogs:
// rotation and axis conversion.
bool RotationKind(const MachiningDefinition& d) {
  return IsKind(d, {MachiningKind::PlaneContour, MachiningKind::TwoAndHalfAxis, MachiningKind::ThreeAxisSurface,
                    MachiningKind::Model, MachiningKind::Fillet});
}

bool ShrinkKind(const MachiningDefinition& d) { return RotationKind(d) || IsKind(d, {MachiningKind::Taper}); }

bool RepeatKind(const MachiningDefinition& d) { return FrameKind(d); }

// The mirror's axis is the first figure of its curve, which must be a line.
bool MirrorAxisUsable(std::int32_t key) {
  const int index = key != 0 ? FindCurveByKey(key) : kNone;
  if (index == kNone) return false;
  const CurveRecord& curve = g_curveTable[static_cast<std::size_t>(index)];
  if (curve.first < 0 || curve.first >= curve.end || curve.first >= GetFigureCount(kTableCurves)) return false;
  const FigureRecord kept = g_curFigure;
  GetFigure(kTableCurves, curve.first);
  const bool line = (g_curFigure.kind & 0xFF) == kKindLine;
  g_curFigure = kept;
  return line;
}

const char* StyleName(std::int32_t style) {
  static constexpr std::array<const char*, 11> kNames = {"OFF", "XY",   "Z",  "SLOPE", "SCALE", "ZONE",
                                                         "UX",  "UZ",   "XY%", "Z%",   "UNI%"};
  return style >= 0 && style < static_cast<std::int32_t>(kNames.size()) ? kNames[static_cast<std::size_t>(style)]
                                                                           : "?";
}

class Names {
 public:
  void Add(const std::string& name) {
    for (const std::string& n : names_) {
      if (n == name) return;
    }
    names_.push_back(name);
  }
  std::vector<std::string> Take() { return std::move(names_); }

 private:
  std::vector<std::string> names_;
};

// A repeat in XY widens the contour's offset pass by pass: a step that cuts
// along the contour of a contour or character definition.
bool OffsetRepeatStep(const MachiningDefinition& d, const StepCondition& s) {
  return IsKind(d, {MachiningKind::PlaneContour, MachiningKind::CharacterContour}) && s.stepMode == kContourStepMode;
}

void CheckSteps(const MachiningDefinition& d, Names& names) {
  for (int step = 0; step < kStepCount && d.stepTools[step].inUse != 0; ++step) {
    const StepCondition& s = d.steps[step];
    int active = 0;
    for (const RepeatBlock& range : s.repeat) {
      if (range.inUse == 0) continue;
      // A taper step cut by sections hands its range over as such.
      if (IsKind(d, {MachiningKind::Taper}) && s.stepMode == kSectionCutMode && &range == &s.repeat[0] &&
          range.inUse == kSectionCutRepeatKind && range.kind == kSectionUnitUni) {
        continue;
      }
      // A 3-axis surface step cut by sections hands its range over with
      // the surface pass, in any of its units.
      if (IsKind(d, {MachiningKind::ThreeAxisSurface}) && &range == &s.repeat[0] && IsSurfaceSectionTraverse(s)) {
        continue;
      }
      ++active;
      const bool sent = range.kind == repeat_style::kZ || (range.kind == repeat_style::kXY && OffsetRepeatStep(d, s));
      if (!sent) names.Add(Sjis("繰り返し (") + StyleName(range.kind) + ")");
      // The call carries escape-corner cutting as its option (and the
      // range's end moved by the step's stock), but no pass cuts the
      // corners it asks for.
      if ((range.inUse & kEscapeCornerBit) != 0) names.Add(Sjis("繰り返し (逃がしコーナー切削)"));
    }
    if (active > 1) names.Add(Sjis("繰り返し (二つの範囲)"));
    if (s.word32 == 1) names.Add(Sjis("逆走行"));
  }
}

void CheckTransforms(const MachiningDefinition& d, Names& names) {
  const bool frames = MoveKind(d);
  for (const MoveEntry& m : d.moveEntries) {
    if (m.word0 == 0) continue;
    if (!frames) {
      names.Add(Sjis("ＭＯＶＥ"));
    } else if (m.word4 == kTransformMirror && !MirrorAxisUsable(m.figureKey)) {
      names.Add(Sjis("ＭＯＶＥ (対称軸の直線がありません)"));
    }
  }
  for (const MultiPieceEntry& p : d.multiPieceEntries) {
    if ((p.word[0] & 1) == 0 || p.word[3] <= 0) continue;
    if (!frames) {
      names.Add(Sjis("多数個取り"));
      continue;
    }
    if ((p.word[0] & kMultiPieceBsr) != 0) names.Add(Sjis("多数個取り (BSR)"));
    // The hole positions as a subprogram of their own are one program per
    // group: every copy would write it again under the same number.
    if (IsKind(d, {MachiningKind::Hole}) && g_drawingHeader.holeSubprogram == 1) {
      names.Add(Sjis("多数個取り (穴位置サブプログラム)"));
    }
    if (p.word[1] == kTransformMirror && !MirrorAxisUsable(p.figureKey)) {
      names.Add(Sjis("多数個取り (対称軸の直線がありません)"));
    }
  }
  if (RotationKind(d)) {
    for (const RotationEntry& r : d.rotations) {
      if (r.active == 0 || r.axis == 0) continue;
      if (r.axis == 2) names.Add(Sjis("ROTATION (Ｘ_ＲＯＴ)"));
      if (r.axis == 3) names.Add(Sjis("ROTATION (Ｙ_ＲＯＴ)"));
      if (r.option == 1) names.Add(Sjis("ROTATION (BSR)"));
      if (r.option == 2) names.Add(Sjis("ROTATION (CSR)"));
    }
  }
  // A plane contour is cut in the side plane; every other kind's program
  // would stand its moves up but not its hole cycles, surface checks or
  // special axis words.
  if (!IsKind(d, {MachiningKind::PlaneContour})) {
    const std::int32_t axes = d.general16[3];
    if (axes == 2) names.Add(Sjis("軸変換 (ＸＺ)"));
    if (axes == 3) names.Add(Sjis("軸変換 (ＹＺ)"));
  }
  if (ShrinkKind(d)) {
    // A shrink of 100 % on every axis changes nothing.
    const ShrinkSettings shrink = ReadShrink(d);
    if (shrink.active == kShrinkActive && !(shrink.x == 100.0 && shrink.y == 100.0 && shrink.z == 100.0)) {
      names.Add(Sjis("収縮"));
    }
  }
}

// OMIT: an area cut's pass lines go round its figures and over them at
// their Z. A step cut otherwise would cut straight through them; a row's
// NOT, or its Z taken from a surface, has no reader in the companion.
void CheckOmit(const MachiningDefinition& d, Names& names) {
  bool rows = false;
  for (int i = 0; i < kOmitRowCount; ++i) rows = rows || d.figures[i].figureKey != 0;
  // The CAM data writes the rows only while the first is registered.
  if (!rows || d.figures[0].word0 == 0) return;
  for (int step = 0; step < kStepCount && d.stepTools[step].inUse != 0; ++step) {
    if (d.steps[step].stepMode != kAreaCutStepMode) names.Add(Sjis("ＯＭＩＴ (区域切削でない工程)"));
  }
  for (int i = 0; i < kOmitRowCount; ++i) {
    const MachiningFigureEntry& row = d.figures[i];
    if (row.figureKey == 0) continue;
    if ((row.word0 & kOmitNot) != 0) names.Add(Sjis("ＯＭＩＴ (NOT)"));
    if (row.word8 != 0) names.Add(Sjis("ＯＭＩＴ (曲面のＺ値)"));
  }
}

// Whether a 3-axis surface step machines its surfaces by the surface pass:
// the section traverse, or the model's base or section traverse.
bool SurfacePassStep(const StepCondition& s) {
  const std::int32_t mode = s.stepMode;
  return IsSurfaceSectionTraverse(s) || mode == 4 || mode == 5 || mode == 20 || mode == 21;
}

// Whether every step of the definition machines its surfaces by the surface
// pass: model machining, and 3-axis steps that do.
bool SurfacePassKind(const MachiningDefinition& d) {
  if (IsKind(d, {MachiningKind::Model})) return true;
  if (!IsKind(d, {MachiningKind::ThreeAxisSurface})) return false;
  for (int step = 0; step < kStepCount && d.stepTools[step].inUse != 0; ++step) {
    if (!SurfacePassStep(d.steps[step])) return false;
  }
  return true;
}

// A 3-axis surface step that is not cut by the surface pass has nothing to
// machine its surfaces with: without the section traverse the companion
// would run the surface's records as a contour, one move beside it. A
// section traverse without a division pitch steps across nothing.
void CheckSurfaceSteps(const MachiningDefinition& d, Names& names) {
  if (!IsKind(d, {MachiningKind::ThreeAxisSurface})) return;
  for (int step = 0; step < kStepCount && d.stepTools[step].inUse != 0; ++step) {
    const StepCondition& s = d.steps[step];
    if (!SurfacePassStep(s)) {
      names.Add(Sjis(s.stepMode == kSectionCutMode ? "断面走行 (分割ピッチ 0)" : "断面走行のない工程"));
      continue;
    }
    // A ZONE figure (a curve key; 0xFFFF gives a point, 0 none) would
    // bound the lines; the pass runs them over the whole base line.
    for (const std::int32_t zone : {s.zone1Key, s.zone2Key}) {
      if (zone >= 1 && zone != kZoneGivenAsPoint) names.Add(Sjis("断面走行 (ZONE図形)"));
    }
  }
}

void CheckOtherConditions(const MachiningDefinition& d, Names& names) {
  CheckOmit(d, names);
  if (FrameKind(d)) {
    for (int step = 0; step < kStepCount && d.stepTools[step].inUse != 0; ++step) {
      const std::int32_t side = d.steps[step].compensationOn & 0xF;
      if (side == 1 || side == 2) {
        names.Add(Sjis("工具径補正 (G41/G42)"));
        break;
      }
    }
  }
  if (FrameKind(d) || HoleKind(d)) {
    for (const CheckSurfaceRow& row : d.checkSurfaces) {
      if (row.surfaceKey == 0) continue;
      // The surface pass places its tool above the CHECK surfaces (GT) it
      // names and holds its moves off them; no other row reaches a pass.
      if (SurfacePassKind(d) && (row.typeWord & 0xFF) == 1 && row.side == 1) continue;
      names.Add(Sjis("CHECK曲面"));
      break;
    }
  }
  if (IsKind(d, {MachiningKind::PlaneContour, MachiningKind::ThreeAxisSurface, MachiningKind::Model,
                 MachiningKind::Fillet}) &&
      d.general16[2] != 0) {
    names.Add(Sjis("Ｘ軸展開"));
  }
}

// A wire's program has no word for the wire's condition numbers or a
// two-axis wire's taper angle (its offset goes as a D or an H word).
void CheckWire(const MachiningDefinition& d, Names& names) {
  if (!IsKind(d, {MachiningKind::FourAxisWire, MachiningKind::TwoAxisWire})) return;
  const StepCondition& first = d.steps[0];
  if (first.approachKind != 0 || d.steps[1].approachKind != 0) names.Add(Sjis("条件値"));
  if (IsTwoAxisWire(d) && first.chamferTipDiameter != 0.0) names.Add(Sjis("テーパー[A]"));
}

// A 2.5-axis traverse whose section is a figure (a slope or a profile
// across it, which the contour pass would cut as a vertical wall at the
// reference Z).
void CheckSections(const MachiningDefinition& d, Names& names) {
  if (!IsKind(d, {MachiningKind::TwoAndHalfAxis})) return;
  for (const CurveListItem& item : d.curves) {
    if (item.key == 0) break;
    if (item.sectionKey != 0 && FindCurveByKey(item.sectionKey) != kNone) {
      names.Add(Sjis("断面図形"));
      return;
    }
  }
}

}  // namespace

std::vector<std::string> UnsentConditions(const MachiningDefinition& d) {
  Names names;
  CheckWire(d, names);
  CheckSections(d, names);
  CheckSurfaceSteps(d, names);
  if (RepeatKind(d)) CheckSteps(d, names);
  CheckTransforms(d, names);
  CheckOtherConditions(d, names);
  return names.Take();
}

}  // namespace dorn
