// The generators of the contour family (plane contour, 2.5-axis, taper,
// 3-axis surface), the character contour, the model and fillet kinds and
// the A-axis screw. Each walks the steps of the loaded
// definition and, per figure item, writes the item's command elements with
// the shared writers of contour_writers.cpp.
#include <cmath>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/machining/definition_slots.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/section_cut_rules.h"
#include "platform/text.h"

namespace dorn {

namespace {

namespace code = handover::element_code;

constexpr std::int32_t kFeedGiven = 0x9000;
// After each figure item the numbers move on by this much.
constexpr std::int32_t kItemNumberGap = 100;
// Hole-point curves are point groups: their points go into the stream and
// the item has no contour commands.
constexpr std::int32_t kPointGroupCurveKind = 1;
// The 2.5-axis items are renumbered from current + 2 in steps of 5.
constexpr std::int32_t kTwoAndHalfFirst = 2;
constexpr std::int32_t kTwoAndHalfStep = 5;
// A curve whose last point is its first (as the figure store closes them).
constexpr double kClosedTolerance = 0.001;
// The screw generator's forms.
constexpr std::int32_t kScrewMarker = code::kScrewMarker;
constexpr std::int32_t kScrewSecondForm = 1;

double KeyValue(std::int32_t key) { return key + key * 0.000001; }

int CurveItemCount(const MachiningDefinition& d) {
  int n = 0;
  while (n < kCurveItemCount && d.curves[n].key != 0) ++n;
  return n;
}

bool StepInUse(const MachiningDefinition& d, int step) { return d.stepTools[step].inUse != 0; }

bool NamesSurfaces(const MachiningDefinition& d) {
  return d.kind == static_cast<std::int32_t>(MachiningKind::ThreeAxisSurface);
}

// Whether the item's curve (or surface) is still in the drawing.
bool MemberExists(const MachiningDefinition& d, const CurveListItem& item) {
  return NamesSurfaces(d) ? FindSurfaceByKey(item.key) != kNone : FindCurveByKey(item.key) != kNone;
}

// The first and last point of a curve: where its first figure starts and its
// last one ends. False for a curve without figures.
bool CurveEnds(std::int32_t key, Vec2& start, Vec2& end) {
  const int index = FindCurveByKey(key);
  if (index == kNone) return false;
  const CurveRecord& curve = g_curveTable[static_cast<std::size_t>(index)];
  const int last = std::min(curve.end, GetFigureCount(kTableCurves)) - 1;
  if (curve.first < 0 || curve.first > last) return false;
  GetFigure(kTableCurves, curve.first);
  start = g_curFigure.start;
  GetFigure(kTableCurves, last);
  end = g_curFigure.end;
  return true;
}

// The fillet step's modes (step condition +4, low 4 bits) and its reversed bit.
constexpr std::int32_t kFilletBaseTraverse = 7;
constexpr std::int32_t kStepModeReversed = 0x10;
// A pitch or step of 0 stands for the dialogs' default of 2 mm.
constexpr double kDefaultPitch = 2.0;
double PitchOrDefault(double pitch) { return pitch != 0.0 ? pitch : kDefaultPitch; }
// The section traverse's contour pitch when none is given, as its dialog
// fills it on first use.
constexpr double kDefaultContourPitch = 1.0;
double ContourPitchOrDefault(double pitch) { return pitch != 0.0 ? std::fabs(pitch) : kDefaultContourPitch; }
// The fillet's divisions when none is given, as its options dialog fills
// them: 10 % along the base, 5 degrees round the R.
constexpr double kDefaultBaseDivision = 10.0;
constexpr double kDefaultRDivision = 5.0;

}  // namespace

// A member of a compound list as an item of the step. The compound's start
// point (the step's cut-in) is the first member's entry and its end point
// (the step's overrun) the last member's exit; a member between them enters
// at its own first point and leaves at its own last point, so that no
// member is entered through another's lead. A closed member leaves where it
// came in.
void CCamDataBuilder::WriteCompoundMember(int step, const CurveListItem& item, bool first, bool last) {
  StepCondition& c = g_curMachiningDef.steps[step];
  const StepCondition kept = c;
  Vec2 start{}, end{};
  std::int32_t key = item.key;
  if (NamesSurfaces(g_curMachiningDef)) {
    // A surface member is entered and left at the ends of its base line.
    const int index = FindSurfaceByKey(item.key);
    const int slot = g_surfaceIndexTable.records[static_cast<std::size_t>(index)].slot;
    key = slot >= 0 && slot < kSurfaceSlotCount ? surfaces_[static_cast<std::size_t>(slot)].baseLine1 : 0;
  }
  if (CurveEnds(key, start, end)) {
    if (!first) {
      c.zone1Key = 0xFFFF;
      c.zone1X = start.x;
      c.zone1Y = start.y;
    }
    if (std::hypot(end.x - start.x, end.y - start.y) <= kClosedTolerance) {
      // A closed member leaves where it came in, so that it is cut all
      // round. Left at its last point the first member (entered at the
      // compound's start point) was cut only from there to its start, and
      // left towards the compound's end point the last one only from its
      // start to there, the rest of each standing.
      c.word200 = c.word144;
      c.zone2Key = c.zone1Key;
      c.zone2X = c.zone1X;
      c.zone2Y = c.zone1Y;
    } else if (!last) {
      c.zone2Key = 0xFFFF;
      c.zone2X = end.x;
      c.zone2Y = end.y;
    }
  }
  WriteContourItem(step, item);
  c = kept;
}

void CCamDataBuilder::GenerateContour(int counter) {
  int generated = 0;
  for (int step = 0; step < kStepCount && StepInUse(g_curMachiningDef, step); ++step) {
    GenerateContourStep(step, counter + generated++, false);
  }
}

void CCamDataBuilder::GenerateCharacter(int counter) {
  int generated = 0;
  for (int step = 0; step < kStepCount && StepInUse(g_curMachiningDef, step); ++step) {
    GenerateContourStep(step, counter + generated++, true);
  }
}

void CCamDataBuilder::GenerateContourStep(int step, int counter, bool character) {
  MachiningDefinition& d = g_curMachiningDef;
  s_.step = step;
  if (d.kind == static_cast<std::int32_t>(MachiningKind::TwoAndHalfAxis)) PrepareTwoAndHalfAxis(step);
  BeginProcess(step, counter);
  WriteProcessParameters();
  WriteConditionBlocks();
  const bool taper = d.kind == static_cast<std::int32_t>(MachiningKind::Taper);
  // A compound list (item 0 of role 2) is written member by member, every
  // member an item of the step: the first enters at the compound's start
  // point, the last leaves at its end point, the others enter and leave at
  // their own ends.
  const bool compound = d.curves[0].type == 2 && !taper;
  const int items = CurveItemCount(d);
  int firstMember = -1, lastMember = -1;
  if (compound) {
    for (int i = 0; i < items; ++i) {
      if (!MemberExists(d, d.curves[i])) continue;
      if (firstMember < 0) firstMember = i;
      lastMember = i;
    }
  }
  for (int i = 0; i < items; ++i) {
    const CurveListItem item = d.curves[i];
    // A 3-axis surface item names a surface, the others a curve.
    const CurveRecord* curve = nullptr;
    if (d.kind == static_cast<std::int32_t>(MachiningKind::ThreeAxisSurface)) {
      if (FindSurfaceByKey(item.key) == kNone) {
        Skip(DefinitionName() + platform::Sjis(": 曲面が見つかりません (") + std::to_string(item.key) + ")");
        continue;
      }
    } else if ((curve = FindItemCurve(item)) == nullptr) {
      continue;
    }
    s_.increment = ItemIncrement(i);
    s_.currentNumber += s_.increment;
    s_.increment = 0;
    if (curve != nullptr && !character && curve->kind == kPointGroupCurveKind) {
      WritePointGroup(*curve);
    } else {
      if (character && curve != nullptr) WriteCharacterGeometry(*curve);
      if (taper) WriteTaperGroup(item);
      if (compound) {
        WriteCompoundMember(step, item, i == firstMember, i == lastMember);
      } else {
        WriteContourItem(step, item);
      }
    }
    s_.currentNumber += kItemNumberGap;
  }
}

void CCamDataBuilder::WriteContourItem(int step, const CurveListItem& item) {
  const MachiningDefinition& d = g_curMachiningDef;
  const StepCondition& c = d.steps[step];
  if (NamesSurfaces(d) && IsSurfaceSectionTraverse(c)) {
    WriteSurfacePassItem(step, item);
    return;
  }
  s_.escaped = false;
  const bool suppressed = WriteCutIn(step);
  WriteApproach(step);
  WriteJoint(step, suppressed);
  WriteContourCommand(step, item, 0);
  if (c.stepMode == 0 && c.word208 == 1) {
    WriteOverrun(step, true);
    WriteContourCommand(step, item, 0x50000);
  }
  WriteOverrun(step, false);
  const bool escaped = WriteEscape(step);
  if (escaped || JointTest(step)) WriteProcessEnd();
  WriteItemEnd();
}

// A point-group curve: its points and arcs, numbered with the item.
void CCamDataBuilder::WritePointGroup(const CurveRecord& curve) {
  WriteCurveFigureRange(curve.first, curve.end, s_.currentNumber);
}

// The figures of a character curve, with a point at the start of its first
// figure and one at the end of each run of one figure number (a stroke),
// carrying the tangents there. They are numbered with the curve's key, which
// the contour command names.
void CCamDataBuilder::WriteCharacterGeometry(const CurveRecord& curve) {
  const int end = std::min(curve.end, GetFigureCount(kTableCurves));
  const int first = std::max(curve.first, 0);
  auto startTangent = [](const FigureRecord& f, double& x, double& y) {
    if ((f.kind & 0xFF) == kKindArc) {
      const double rx = f.start.x - f.centre.x, ry = f.start.y - f.centre.y;
      const double r = std::hypot(rx, ry);
      const double sense = f.radius >= 0.0 ? 1.0 : -1.0;  // counter-clockwise for a positive radius
      x = r > 0.0 ? -sense * ry / r : 1.0;
      y = r > 0.0 ? sense * rx / r : 0.0;
    } else {
      x = f.dir.x;
      y = f.dir.y;
    }
  };
  auto endTangent = [](const FigureRecord& f, double& x, double& y) {
    if ((f.kind & 0xFF) == kKindArc) {
      const double rx = f.end.x - f.centre.x, ry = f.end.y - f.centre.y;
      const double r = std::hypot(rx, ry);
      const double sense = f.radius >= 0.0 ? 1.0 : -1.0;
      x = r > 0.0 ? -sense * ry / r : 1.0;
      y = r > 0.0 ? sense * rx / r : 0.0;
    } else {
      x = f.dir.x;
      y = f.dir.y;
    }
  };
  for (int i = first; i < end; ++i) {
    GetFigure(kTableCurves, i);
    const FigureRecord f = g_curFigure;
    double tx = 0.0, ty = 0.0;
    if (i == first) {
      startTangent(f, tx, ty);
      WritePointRecord(f.start.x, f.start.y, tx, ty, curve.key);
    }
    WriteCurveFigure(i, curve.key);
    const bool runEnd = i + 1 == end || [&] {
      GetFigure(kTableCurves, i + 1);
      return g_curFigure.number != f.number;
    }();
    if (runEnd) {
      endTangent(f, tx, ty);
      WritePointRecord(f.end.x, f.end.y, tx, ty, curve.key);
    }
  }
}

// A taper item: its figure group, naming the item's curve and, when given,
// its second figure.
void CCamDataBuilder::WriteTaperGroup(const CurveListItem& item) {
  work_.number = s_.currentNumber + 1;
  work_.code = 0x3100;
  work_.d4 = KeyValue(item.key);
  if (item.secondKey != 0) {
    work_.flags = 0x8;
    work_.d1 = KeyValue(item.secondKey);
  }
  work_.d5 = item.gorValue;
  WriteCamRecord();
}

// Before each step of a 2.5-axis definition: the items are renumbered from
// current + 2 in steps of 5, and each writes its traverse line and a figure
// group one above it. The group names the traverse curve (d4) and the
// section figure (d1, 0 for a vertical section); its flags are the section
// direction flag + 1 with the source of the contour reference Z (0x110 a
// surface in d5, 0x100 the value in d5). With the direction flag 1 the line
// is turned by the section angle about its start. The tool's cutting floats
// count as 0 meanwhile when the definition's integer at 32 is 0.
void CCamDataBuilder::PrepareTwoAndHalfAxis(int step) {
  MachiningDefinition& d = g_curMachiningDef;
  AtcRecord& tool = d.stepTools[step];
  const StepCondition& c = d.steps[step];
  const float saved40 = tool.cornerRadius, saved44 = tool.flatRadius;
  if (d.general16[4] == 0) {
    tool.cornerRadius = 0.0f;
    if (c.compensationOn != 0) tool.flatRadius = 0.0f;
  }
  std::int32_t number = s_.currentNumber + kTwoAndHalfFirst;
  const int items = CurveItemCount(d);
  for (int i = 0; i < items; ++i, number += kTwoAndHalfStep) {
    const CurveListItem& item = d.curves[i];
    const int index = CurveIndexOfKey(item.key);
    if (index == kNone) continue;  // left out of the step with its reason
    const CurveRecord& curve = g_curveTable[static_cast<std::size_t>(index)];
    if (curve.first < curve.end && curve.first < GetFigureCount(kTableCurves)) {
      GetFigure(kTableCurves, curve.first);
      if (item.directionFlag == 1) {
        const double a = item.sectionAngle * kRadiansPerDegree;
        FigureRecord& f = g_curFigure;
        const double ca = std::cos(a), sa = std::sin(a);
        const double ex = f.end.x - f.start.x, ey = f.end.y - f.start.y;
        f.end = {f.start.x + ex * ca - ey * sa, f.start.y + ex * sa + ey * ca};
        f.dir = {f.dir.x * ca - f.dir.y * sa, f.dir.x * sa + f.dir.y * ca};
      }
      work_.number = number;
      WriteGeometryRecord();
    }
    work_.number = number + 1;
    work_.code = 0x3100;
    work_.flags = item.directionFlag + 1;
    work_.d4 = KeyValue(item.key);
    if (item.sectionKey != 0 && CurveIndexOfKey(item.sectionKey) != kNone) work_.d1 = KeyValue(item.sectionKey);
    if (c.surfaceKey != 0) {
      work_.d5 = KeyValue(c.surfaceKey);
      work_.flags |= 0x110;
    } else {
      work_.d5 = c.endDepth;
      work_.flags |= 0x100;
    }
    WriteCamRecord();
  }
  tool.cornerRadius = saved40;
  tool.flatRadius = saved44;
}

// The model and fillet kinds, per step and surface item: the cut-in, the
// item's 0x6400 with the base pitch (model) or base figure STEP (fillet) in
// d4, the approach, then
// - model: the joint and the surface pass (0x8000 base traverse, 0x8040
//   section traverse, d3 the section pitch), ended by the line-end element:
//   0x7410 for back and forth (+208 = 1), every line linked to the next and
//   run the other way, or the overrun 0x7400, every line run one way. (A
//   second cut-in and pass after the 0x7410 machined the surface again one
//   way, twice the program and the time.)
// - fillet: the contour command over the fillet surface and, in the
//   overrun's place, the fillet command (0x7400): flags 0x50000 for a
//   reversed contour; base traverse d1 = 1 and d2 the R division in percent
//   (+112); R traverse d1 = 0 and d2/d3 the unit vector of the angle step
//   in degrees (+104). d5, a radius of the step's own, stays 0: the fillet
//   takes its radius from the surface's R points.
// then the escape, the process end and the item end.
void CCamDataBuilder::GenerateModel(int counter) {
  MachiningDefinition& d = g_curMachiningDef;
  int generated = 0;
  for (int step = 0; step < kStepCount && StepInUse(d, step); ++step) {
    s_.step = step;
    BeginProcess(step, counter + generated++);
    WriteProcessParameters();
    WriteConditionBlocks();
    const int items = CurveItemCount(d);
    for (int i = 0; i < items; ++i) {
      const CurveListItem item = d.curves[i];
      if (FindSurfaceByKey(item.key) == kNone) {
        Skip(DefinitionName() + platform::Sjis(": 曲面が見つかりません (") + std::to_string(item.key) + ")");
        continue;
      }
      s_.currentNumber += ItemIncrement(i);
      s_.increment = 0;
      WriteSurfacePassItem(step, item);
      s_.currentNumber += kItemNumberGap;
    }
  }
}

// One surface of a model, fillet or 3-axis section traverse step: the
// cut-in, the station step of the pass in its own 0x6400 (the model's base
// pitch along the guide, the fillet's STEP, the section traverse's contour
// pitch), the approach, the pass and how it ends: the fillet command, or
// the overrun, linking the lines (0x7410) when they run back and forth.
void CCamDataBuilder::WriteSurfacePassItem(int step, const CurveListItem& item) {
  const MachiningDefinition& d = g_curMachiningDef;
  const StepCondition& c = d.steps[step];
  const bool fillet = d.kind == static_cast<std::int32_t>(MachiningKind::Fillet);
  const bool sections = NamesSurfaces(d) && IsSurfaceSectionTraverse(c);
  s_.escaped = false;
  WriteCutIn(step);
  work_.number = s_.currentNumber;
  work_.code = 0x6400;
  work_.d4 = sections ? ContourPitchOrDefault(c.areaCutValue) : PitchOrDefault(c.chamferTipDiameter);
  WriteCamRecord();
  WriteApproach(step);
  if (!fillet && !sections) WriteJoint(step, false);
  WriteContourCommand(step, item, 0);
  if (fillet) {
    WriteFilletCommand(step);
  } else {
    WriteOverrun(step, c.word208 == 1);
  }
  WriteEscape(step);
  WriteProcessEnd();
  WriteItemEnd();
}

void CCamDataBuilder::WriteFilletCommand(int step) {
  const StepCondition& c = g_curMachiningDef.steps[step];
  work_.number = s_.currentNumber + s_.increment;
  work_.code = 0x7400;
  if (c.stepMode & kStepModeReversed) work_.flags |= 0x50000;
  if ((c.stepMode & 0xF) == kFilletBaseTraverse) {
    work_.d1 = 1.0;
    work_.d2 = c.chamferSize != 0.0 ? c.chamferSize : kDefaultBaseDivision;
  } else {
    const double angle = c.chamferToolPosition != 0.0 ? c.chamferToolPosition : kDefaultRDivision;
    work_.d2 = std::cos(angle * kRadiansPerDegree);
    work_.d3 = std::sin(angle * kRadiansPerDegree);
  }
  WriteCamRecord();
}

void CCamDataBuilder::GenerateScrew(int counter) {
  MachiningDefinition& d = g_curMachiningDef;
  const CurveListItem first = d.curves[0];
  // Item 0 holds the base surface's key, the pocket surface's key and the
  // NC form of the screw data.
  const bool secondForm = first.directionFlag == kScrewSecondForm;
  // Both surfaces must be in the stream, or the section names nothing.
  for (const std::int32_t key : {first.key, first.sectionKey}) {
    if (FindSurfaceByKey(key) == kNone) {
      Skip(DefinitionName() + platform::Sjis(": 曲面が見つかりません (") + std::to_string(key) + ")");
      return;
    }
  }
  // Values with which the companion's pass would never end or would turn
  // the axis the wrong way round: the definition is refused.
  const double angularStep = std::fabs(d.value[0]);
  for (int step = 0; step < kStepCount && StepInUse(d, step); ++step) {
    const StepCondition& c = d.steps[step];
    const RepeatBlock& range = c.repeat[0];
    const char* fault = nullptr;
    if (!(angularStep > 0.0) || !(angularStep < 180.0)) {
      fault = ": STEPは0より大きく180未満にして下さい";
    } else if (!(c.chamferSize > 0.0)) {
      fault = ": スクリュー径が0以下です";
    } else if (range.second == 0.0 && range.first != range.third) {
      fault = ": 加工範囲のPICKが0です";
    }
    if (fault != nullptr) {
      Skip(DefinitionName() + platform::Sjis(fault));
      return;
    }
  }
  work_.number = s_.currentNumber;
  work_.code = kScrewMarker;
  if (secondForm) work_.flags = 1;
  WriteCamRecord();
  work_.number = s_.currentNumber + 1;
  work_.code = 0x3900;
  work_.flags = 0x110;
  // The base surface's record first, the pocket surface's last.
  work_.d5 = first.key + first.sectionKey * 0.000001;
  WriteCamRecord();
  char line[96];
  std::snprintf(line, sizeof line, "%s %4.3f%s)", secondForm ? "( SCREW_YAMAZAKI [W.U.H]" : "( SCREW_FANUC [X.Z.A]",
                d.steps[0].chamferSize, platform::Sjis("φ").c_str());
  WriteProgramLine(line, s_.currentNumber + 2);
  // The hand of the thread is the definition's (its step 0 holds it), for
  // every step: in list mode the working record's step 0 is the item's step.
  const bool rightHand = definitions_.Slot(currentItem_.slot).steps[0].stepMode != 0;
  int generated = 0;
  for (int step = 0; step < kStepCount && StepInUse(d, step); ++step) {
    s_.step = step;
    StepCondition& c = d.steps[step];
    BeginProcess(step, counter + generated++);
    WriteProcessParameters();
    work_.number = s_.currentNumber;
    work_.code = 0x7300;
    work_.flags = c.word152 == 4 ? 0x130 : 0x110;
    work_.d4 = c.zone1X;
    work_.d5 = c.toolMoveZ;
    WriteCamRecord();
    const bool secondPassBefore = c.word208 != 0;
    c.switch8 = 0;
    c.word208 = 1;
    c.repeat[0].inUse = 1;
    c.repeat[0].kind = 10;
    c.repeat[1].inUse = 0;
    s_.increment = 0;
    WriteJoint(step, false);
    WriteApproach(step);
    work_.number = s_.currentNumber;
    work_.code = handover::element_code::kScrewCommand;
    work_.flags = d.general36 != 0 ? 0x59110 : 0x9110;
    work_.int1 = c.colour;
    if (rightHand) work_.int2 = handover::element_code::kScrewRightHand;
    work_.d0 = c.bottomZStock;
    work_.d5 = KeyValue(first.key);
    work_.d6 = c.chamferSize * 0.5;
    work_.d7 = d.stepTools[step].feed;
    WriteCamRecord();
    work_.number = s_.currentNumber;
    work_.code = secondPassBefore ? 0x7410 : 0x7400;
    work_.flags = 0x9010;
    work_.d4 = c.zone2X;
    work_.d7 = c.value216;
    WriteCamRecord();
    s_.currentNumber += kItemNumberGap;
  }
  s_.screwWritten = true;
}

}  // namespace dorn
