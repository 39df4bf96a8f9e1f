/*
 * Applies the hole definitions' rules that need no window, working on steps 0..7 of a
 * MachiningDefinition, whose step conditions and step tools always move as pairs. The refresh
 * rules, the missing-cycle-word messages and the tool radius only read or adjust those rows.
 * SelectHoleStep is driven by g_stepButtonNumber, g_stepDeleteMode and g_stepInsertMode, edits
 * g_curMachiningDef and clears MachiningOrderValid. StampHoleCurves writes through g_curveTable
 * and the g_curFigure round trip.
 */
#include "kelto_dorn/machining/hole_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/hole_fields.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/tooldb/atc_table.h"
#include "kelto_dorn/tooldb/hole_process_record.h"
#include "platform/text.h"

namespace dorn {
namespace {

// A chamfer tool is recognised only by a tip angle of exactly 90, compared as a float.
constexpr float kChamferTipAngle = 90.0f;
const double kCos45 = std::cos(std::numbers::pi / 4.0);

// A 90-degree tool chamfers the edge of the hole of diameter h.
void ApplyChamferRule(MachiningDefinition& d, StepCondition& c, AtcRecord& t, double h,
                      const handover::MachiningDefaults& defaults) {
  const double size = HoleChamferSize(d);
  // Example: chamfer size 1 on a hole of 10 gives a width of 12; a 14 tool plunges, so endDepth =
  // depth - 6.
  if (t.diameter > 2.0 * size + h) {
    // The tool is wider than the chamfer: it plunges to the chamfer's width.
    c.endDepth = c.depth - (2.0 * size + h) / 2.0;
    // The plunge clears all chamfer stock; the defaults' speed and feed apply only when they are
    // set above 0.
    c.contourStock = c.bottomZStock = c.chamferSize = 0.0;
    if (defaults.chamferSpindleSpeed > 0) t.spindleSpeed = defaults.chamferSpindleSpeed;
    if (defaults.chamferFeed > 0.0) t.feed = static_cast<float>(defaults.chamferFeed);
    return;
  }
  // Otherwise it goes round the hole at the cutting position offset.
  const double along = HoleChamferOffset(d) * kCos45;
  c.bottomZStock = 0.0;
  c.chamferSize = h;
  c.contourStock = along;
  c.downFeed = t.feed * HoleChamferDownRate(d);
  c.feedCode = t.feed * HoleChamferApproachRate(d);
  c.endDepth = c.depth - (along + size);
}

// Condition and tool are copied together so a row's tool never separates from its depths.
void CopyStepRow(MachiningDefinition& d, int to, int from) {
  CopyMachiningRecord(d.steps[to], d.steps[from]);
  CopyRecord168(d.stepTools[to], d.stepTools[from]);
}

}  // namespace

bool HoleStepHasTool(const MachiningDefinition& d, int step) { return d.stepTools[step].diameter != 0.0f; }

void ApplyHoleStepRules(MachiningDefinition& d, std::optional<double> selectedHoleDiameter,
                        const handover::MachiningDefaults& defaults) {
  // h carries across steps: the widest non-chamfer tool seen so far, which a later chamfer step
  // takes as its hole. A step 0 chamfer without a selected diameter gets 0.
  double h = 0.0;
  const std::int32_t through = d.steps[0].switch8;
  for (int s = 0; s < kHoleStepRows; ++s) {
    AtcRecord& t = d.stepTools[s];
    StepCondition& c = d.steps[s];
    if (t.tipAngle != kChamferTipAngle) h = std::max(h, static_cast<double>(t.diameter));
    c.switch8 = through;
    // A blade length of 0 is a tool without a recorded blade: no limit.
    const double blade = t.fluteLength;
    // The flag is set in both branches, so a depth lifted once is treated as fixed and a later
    // refresh leaves it alone. The chamfer rule runs after this and overrides endDepth.
    if (blade > 0.0 && std::fabs(c.endDepth - c.depth) >= blade) {
      if (c.bottomFlag == 0) {
        c.endDepth = c.depth - blade;
        c.bottomZStock = 0.0;
      }
      c.bottomFlag = 1;
    }
    if (t.tipAngle == kChamferTipAngle) {
      if (s == 0 && selectedHoleDiameter) h = *selectedHoleDiameter;
      ApplyChamferRule(d, c, t, h, defaults);
    }
  }
}

// A diameter below 0 marks a blank inserted row, which makes no step.
bool HoleToolIsMade(const AtcRecord& tool) {
  return tool.inUse != 0 && tool.atcNumber != 0 && tool.cannedCycle != 0 && tool.diameter >= 0.0f;
}

bool IsMilledChamferStep(const MachiningDefinition& d, int step) {
  return d.stepTools[step].tipAngle == kChamferTipAngle && d.steps[step].chamferSize > 0.0;
}

handover::CycleWord MissingHoleCycleWord(const MachiningDefinition& d, int step) {
  const AtcRecord& t = d.stepTools[step];
  // A milled chamfer takes its feeds from the tool's feed and has no peck
  // or dwell of its own.
  const int cycle = IsMilledChamferStep(d, step) ? 1 : t.cannedCycle;
  return handover::MissingCycleWord(cycle, t.peckDepth, t.pCode, t.feed);
}

std::string MissingHoleCycleWordText(const MachiningDefinition& d, int step, int shownStepNumber) {
  const handover::CycleWord word = MissingHoleCycleWord(d, step);
  if (word == handover::CycleWord::kNone) return {};
  const int cycle = d.stepTools[step].cannedCycle;
  // A G prefix is shown only for cycles 2..99.
  const std::string code = cycle > 1 && cycle < 100 ? std::string("G").append(std::to_string(cycle)).append(" ") : "";
  return platform::Sjis("工程") + std::to_string(shownStepNumber) + ": " + code + platform::Sjis("の工具に") +
         platform::Utf8ToCp932(handover::CycleWordName(cycle, word)) + platform::Sjis(" がありません");
}

std::string MissingHoleCycleWordsOfDefinition(const MachiningDefinition& d) {
  std::string lines;
  for (int s = 0; s < kHoleStepRows; ++s) {
    if (!HoleToolIsMade(d.stepTools[s])) continue;
    const std::string line = MissingHoleCycleWordText(d, s, s + 1);
    if (line.empty()) continue;
    if (!lines.empty()) lines += '\n';
    lines += line;
  }
  return lines;
}

double DeepestHoleDepth(const MachiningDefinition& d) {
  // Depths below the surface are negative, so min picks the deepest; rows without an ATC number
  // are ignored.
  double deepest = d.steps[0].depth;
  for (int s = 0; s < kHoleStepRows; ++s) {
    if (d.stepTools[s].atcNumber != 0) deepest = std::min(deepest, d.steps[s].endDepth);
  }
  return deepest;
}

// Example: surface Z 0, typed 15 gives -15; typed -15 stays -15.
double HoleDepthFromTyped(const MachiningDefinition& d, double v) { return v > d.steps[0].depth ? -v : v; }

bool SelectHoleStep(DocAtcTable& atc) {
  // Only the low nibble counts; a value above 8 becomes 0, giving index -1 and false.
  int n = g_stepButtonNumber & 0xF;
  if (n > kHoleStepRows) n = 0;
  g_curStepIndex = n - 1;
  MachiningDefinition& d = g_curMachiningDef;
  if (n < 1) return false;
  if (g_stepDeleteMode != 0) {
    // The last row cannot be removed: there is no row behind it to move up
    // but the reserved ninth.
    if (n > kHoleStepRows - 1) return false;
    // Rows n-1..7 each take their successor, and row 7 takes row 8.
    for (int k = n - 1; k < kHoleStepRows; ++k) CopyStepRow(d, k, k + 1);
    MachiningOrderValid = 0;
    return true;
  }
  if (g_stepInsertMode == 0) return false;
  // Rows move down from row 7, so row 7's contents are lost. Row n-1 then gets the blank slot's
  // tool with ATC number 0, diameter -1 and a zero depth.
  for (int k = kHoleStepRows - 1; k >= n; --k) CopyStepRow(d, k, k - 1);
  ClearAtcRecord(atc, DocAtcTable::kBlankToolSlot);
  AtcRecord& blank = atc.Record(DocAtcTable::kBlankToolSlot);
  blank.atcNumber = 0;
  CopyRecord168(d.stepTools[n - 1], blank);
  d.stepTools[n - 1].diameter = -1.0f;
  d.steps[n - 1].endDepth = 0.0;
  MachiningOrderValid = 0;
  return true;
}

void ApplyHoleProcessToDefinition(MachiningDefinition& d, const HoleProcessRecord& process) {
  for (int s = 0; s < kHoleStepRows; ++s) {
    AtcRecord& t = d.stepTools[s];
    CopyRecord168(t, process.rows[s]);
    // A process row counts as in use exactly when it has a diameter.
    t.inUse = process.rows[s].diameter != 0.0f ? 1 : 0;
    StepCondition& c = d.steps[s];
    c.switch8 = c.bottomFlag = 0;
    c.endDepth = c.bottomZStock = 0.0;
  }
  // The process's fields are wider than the definition's: cut on a
  // character boundary so nothing runs into the words behind them.
  platform::SetFieldText(d.machineName, platform::FieldText(process.machineName));
  platform::SetFieldText(d.processName, platform::FieldText(process.name));
}

std::optional<double> HoleToolRadius(const MachiningDefinition& d) {
  // Example: diameters 10, -1, 0 give k = 2; row 1 is skipped, and row 0 gives radius 5.
  int k = 0;
  while (k < kHoleStepRows && HoleStepHasTool(d, k)) ++k;
  // A blank inserted row (diameter -1) counts as a row but is no tool.
  for (int s = k - 1; s >= 0; --s) {
    if (d.stepTools[s].diameter > 0.0f) return d.stepTools[s].diameter * 0.5;
  }
  return std::nullopt;
}

void StampHoleCurves(const MachiningDefinition& d, std::int32_t kind, std::optional<double> radius) {
  const int figures = GetFigureCount(kTableCurves);
  // The walk stops at the first free item; keys that no longer resolve to a table index are
  // skipped.
  for (int item = 0; item < kCurveItemCount && d.curves[item].key != 0; ++item) {
    const int index = FindCurveByKey(d.curves[item].key);
    if (index < 0 || index >= kCurveTableSize) continue;
    CurveRecord& curve = g_curveTable[static_cast<std::size_t>(index)];
    // Everything above the low byte is replaced by kind, so a previous kind does not survive.
    curve.flags = (curve.flags & 0xFF) | kind;
    if (curve.kind != kCurveKindHoleGroup || !radius) continue;
    // The group's figure range must lie within the table's count before each figure is read, given
    // the radius and written back.
    if (curve.first < 0 || curve.end > figures || curve.first >= curve.end) continue;
    for (int i = curve.first; i < curve.end; ++i) {
      GetFigure(kTableCurvesAlias, i);
      g_curFigure.radius = *radius;
      PutFigure(kTableCurvesAlias, i);
    }
  }
}

double HelixDiameter(double holeDiameter, double toolDiameter, bool g41) {
  // Example: hole 20 with tool 10 gives 10, or 20 under G41.
  return g41 ? holeDiameter : holeDiameter - toolDiameter;
}

double CutPerRevolution(double angleDegrees, double helixDiameter) {
  // Example: 45 degrees on D 10 gives 1 x pi x 10, about 31.4.
  return std::tan(angleDegrees * std::numbers::pi / 180.0) * std::numbers::pi * helixDiameter;
}

double SlopeAngleOfCut(double cut, double helixDiameter) {
  // The inverse of CutPerRevolution: the angle of the vector (circumference, cut).
  return VectorAngle(std::numbers::pi * helixDiameter, cut);
}

}  // namespace dorn
