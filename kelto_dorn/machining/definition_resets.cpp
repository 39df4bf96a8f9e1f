/*
 * Resets the working machining definition g_curMachiningDef, piece by piece, to its new-definition
 * values. Each indexed clear checks its index first and throws std::out_of_range when the index
 * falls outside its table. ResetMachiningRecord runs the general fields, then every check-surface
 * row, figure entry, curve item and step through those single clears, then the condition blocks
 * and step tools. ClearMachiningTable builds on that reset to refill every definition slot.
 * ComputeRecordDepth and the two model-default setters fill one step's derived depth or first
 * values.
 */
#include "kelto_dorn/machining/definition_resets.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/machining/definition_slots.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/tooldb/atc_table.h"

namespace dorn {
namespace {

// The global-Z switch value that makes the work top the drawing's global Z.
constexpr std::int32_t kGlobalZTop = 9999;

// The message names the table and the valid range: step 12 with count 12 gives "step 12 outside
// 0..11".
void CheckIndex(int index, int count, const char* what) {
  if (index < 0 || index >= count) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " outside 0.." +
                            std::to_string(count - 1));
  }
}

void ResetGeneralFields(MachiningDefinition& d, const handover::MachiningDefaults& defaults) {
  d.kind = 0;
  d.number = 0;
  d.generalA = defaults.generalA;
  d.generalB = defaults.generalB;
  for (std::int32_t& v : d.general16) v = 0;
  d.general36 = 0;
  d.value[0] = 1.0;
  d.value[1] = 0.01;
  d.value[2] = d.value[3] = d.value[4] = 0.0;
  d.zOrigin = defaults.originZ;
  d.holeIPoint = defaults.holeIPoint;
  d.holeRPoint = defaults.holeRPoint;
  d.holeThroughAmount = defaults.holeThroughAmount;
}

// Rotation, move and multi-piece entries are zeroed, but the corner distance and rate are not:
// they carry over g_lastCornerDistance and g_lastCornerRate, so a new definition repeats the last
// corner-feed input.
void ResetConditionBlocks(MachiningDefinition& d) {
  for (RotationEntry& r : d.rotations) {
    r.active = r.option = r.axis = 0;
    r.angle = r.centre[0] = r.centre[1] = 0.0;
  }
  for (MoveEntry& m : d.moveEntries) {
    m.word0 = m.word4 = m.figureKey = 0;
    m.value[0] = m.value[1] = m.value[2] = 0.0;
  }
  for (MultiPieceEntry& m : d.multiPieceEntries) {
    for (std::int32_t& w : m.word) w = 0;
    m.figureKey = 0;
    m.value[0] = m.value[1] = m.value[2] = 0.0;
  }
  d.cornerSwitch = 0;
  d.cornerDistance = g_lastCornerDistance;
  d.cornerRate = g_lastCornerRate;
  d.shrinkZ = 0.0;
}

// The blank tool record, cleared and unnumbered, copied into every step tool
// with the defaults' spindle speed and feed.
void ResetStepTools(MachiningDefinition& d, DocAtcTable& atc, const handover::MachiningDefaults& defaults) {
  // The blank slot is cleared before it is read, so every step tool starts from the same cleared
  // record rather than from whatever the slot held.
  ClearAtcRecord(atc, DocAtcTable::kBlankToolSlot);
  AtcRecord& blank = atc.Record(DocAtcTable::kBlankToolSlot);
  // The ATC number is set explicitly to 0 so no step tool takes a tool number from the blank
  // record.
  blank.atcNumber = 0;
  for (AtcRecord& tool : d.stepTools) {
    // The whole record is copied first; feed and spindle speed are written after it so the copy
    // cannot overwrite them.
    CopyRecord168(tool, blank);
    tool.feed = static_cast<float>(defaults.toolFeed);
    tool.spindleSpeed = defaults.spindleSpeed;
  }
}

}  // namespace

// Works on the shared g_curMachiningDef and g_machiningDefaults. Each loop stays within its
// table's count, so none of the checked single clears it calls can throw.
int ResetMachiningRecord(DocAtcTable& atc) {
  MachiningDefinition& d = g_curMachiningDef;
  const handover::MachiningDefaults& defaults = g_machiningDefaults;
  ResetGeneralFields(d, defaults);
  for (int row = 0; row < kCheckSurfaceRowCount; ++row) ClearFlagTriple(row);
  for (int entry = 0; entry < kFigureEntryCount; ++entry) ClearItemRecord(entry);
  ResetConditionBlocks(d);
  for (int item = 0; item < kCurveItemCount; ++item) ClearToolSlot(item);
  for (int step = 0; step < kStepCount; ++step) ClearStepCondition(step);
  ResetStepTools(d, atc, defaults);
  // Zeroing every byte leaves each name as an empty, terminated text.
  std::memset(d.processName, 0, sizeof d.processName);
  std::memset(d.machineName, 0, sizeof d.machineName);
  for (std::int32_t& v : d.general16068) v = 0;
  for (std::int32_t& v : d.reserved16080) v = 0;
  return 0;
}

// Assigning StepCondition{} value-initialises every field to zero before the chosen defaults are
// written back.
void ClearStepCondition(int step) {
  CheckIndex(step, kStepCount, "step");
  StepCondition& s = g_curMachiningDef.steps[step];
  const handover::MachiningDefaults& defaults = g_machiningDefaults;
  // Two 4-byte gaps are not part of any field and keep what they hold.
  std::uint8_t gap36[4], gap164[4];
  // The gaps are saved before the whole-struct assignment and restored after it; without this the
  // assignment would zero them.
  std::memcpy(gap36, s.reserved36, 4);
  std::memcpy(gap164, s.reserved164, 4);
  s = StepCondition{};
  std::memcpy(s.reserved36, gap36, 4);
  std::memcpy(s.reserved164, gap164, 4);
  s.colour = 1;
  // With g_globalZMode 9999 and g_globalZ 25.0, the start depth is 25.0; in any other mode it is
  // 0.
  s.depth = g_globalZMode == kGlobalZTop ? g_globalZ : 0.0;
  s.toolDownAmount = defaults.toolDownAmount;
  s.downFeed = defaults.downFeed;
  s.toolMoveZ = defaults.moveZ;
  s.feedCode = defaults.feedCode;
  // The second feed code starts equal to the first.
  s.secondFeedCode = defaults.feedCode;
}

void ClearToolSlot(int item) {
  CheckIndex(item, kCurveItemCount, "curve-list item");
  // Value-initialisation zeroes every field of the item.
  g_curMachiningDef.curves[item] = CurveListItem{};
}

void ClearFlagTriple(int row) {
  CheckIndex(row, kCheckSurfaceRowCount, "check surface row");
  // Aggregate order sets the row's three fields to 1, 1 and 0.
  g_curMachiningDef.checkSurfaces[row] = CheckSurfaceRow{1, 1, 0};
}

void ClearItemRecord(int entry) {
  CheckIndex(entry, kFigureEntryCount, "figure entry");
  MachiningFigureEntry& e = g_curMachiningDef.figures[entry];
  // word0, figureKey and word8 to word16 are zeroed in one chained assignment.
  e.word0 = e.figureKey = e.word8 = e.word12 = e.word16 = 0;
  e.value = 0.0;
}

void CopyMachiningRecord(StepCondition& destination, const StepCondition& source) {
  // A raw byte copy, so the reserved gaps travel with the step, unlike ClearStepCondition, which
  // keeps the destination's gaps.
  std::memcpy(&destination, &source, sizeof(StepCondition));
}

void ClearMachiningTable(DefinitionSlots& slots, DocAtcTable& atc) {
  // The reset must come first because FillAll copies g_curMachiningDef into the slots, so they
  // receive the new values. MachiningOrderValid is then set to 0.
  ResetMachiningRecord(atc);
  ClearDefinitionIndexTable(g_machiningIndexTable);
  slots.FillAll(g_curMachiningDef);
  MachiningOrderValid = 0;
}

void ComputeRecordDepth(int step) {
  CheckIndex(step, kStepCount, "step");
  StepCondition& s = g_curMachiningDef.steps[step];
  const AtcRecord& tool = g_curMachiningDef.stepTools[step];
  // Example: corner radius 3, through amount 2, global Z 10 and tip length 1.5 give d = 16.5 and
  // an end depth of -16.5. In the 9999 mode |global Z| is taken off again, giving d = 6.5. Tip
  // length is added without fabs.
  double d = std::fabs(tool.cornerRadius) + std::fabs(g_curMachiningDef.holeThroughAmount) + std::fabs(g_globalZ) +
             tool.tipLength;
  if (g_globalZMode == kGlobalZTop) d -= std::fabs(g_globalZ);
  s.endDepth = -d;
  s.bottomZStock = 0.0;
  // The flute limits how deep the tool can cut below the start depth. A tool
  // without a flute length has no such limit (taking 0 as the limit would
  // leave the hole at its start depth).
  const double flute = tool.fluteLength;
  // With start depth 0, end depth -16.5 and flute 12, |-16.5 - 0| = 16.5 >= 12, so the end depth
  // becomes -12.
  if (flute > 0.0 && std::fabs(s.endDepth - s.depth) >= flute) s.endDepth = s.depth - flute;
  s.bottomFlag = 1;
  // Rounding comes after the flute limit, so a limited depth is rounded as well.
  s.endDepth = Round3(s.endDepth);
}

void SetModelDefaultsF300(StepCondition& step) {
  // Only the listed fields are written; every other field of the step keeps the value it already
  // had.
  step.switch0 = 1;
  step.switch8 = 1;
  step.stepMode = 4;          // base traverse
  step.areaCutValue = 2.0;    // section pitch, mm
  step.chamferTipDiameter = 2.0;  // base pitch, mm
  step.repeat[0].first = 0.0;     // +344: section range start, %
  step.repeat[0].third = 100.0;   // +360: section range end, %
}

void SetModelDefaultsF400(StepCondition& step) {
  step.switch0 = 1;
  step.switch8 = 1;
  step.stepMode = 8;                  // R traverse
  step.chamferToolPosition = 10.0;    // +104: R division in R traverse
  step.chamferSize = 10.0;            // +112: R division in base traverse
  step.chamferTipDiameter = 2.0;      // +96: base figure STEP, mm
  // word208 = 0 with switch8 = 1 makes FormatDefinitionZRange show "一定" for a fillet step.
  step.word208 = 0;
}

}  // namespace dorn
