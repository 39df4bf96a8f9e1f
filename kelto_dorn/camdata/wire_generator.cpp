// The wire kinds' elements: the start record naming the wire's contour (the
// two-axis wire's curve, the four-axis wire's surface), then for its one
// step the process frame, the cut-in at the wire's start point, the contour
// and the exit at its end point; a wire machined twice cuts the contour a
// second time with the second offset number.
//
// A wire's step 0 keeps the start point at 272/280 and the end point at
// 312/320; its compensation word at 248 holds the side in bits 0-3 and, in
// bit 15, that the offset is a D code (else an H code).
#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/wire_rules.h"
#include "platform/text.h"

namespace dorn {

namespace {

constexpr std::int32_t kCutIn = 0x7300;
constexpr std::int32_t kExit = 0x7400;
constexpr std::int32_t kExitBeforeSecondPass = 0x7410;
constexpr std::int32_t kPointGiven = 0x60;
constexpr std::int32_t kCutInAlways = 0x100;
// A wire's offset is the machine's (G41/G42 with the offset number): its
// cut-in asks for the compensation word, never for a path offset by the CAM;
// the offset number is a D word with the wire's D code switch on, else an H
// word.
constexpr std::int32_t kCompensationByD = 0x4000;
constexpr std::int32_t kCompensationByH = 0x2000;
constexpr std::int32_t kFeedGiven = 0x9000;
constexpr std::int32_t kReversedContour = 0x59000;
constexpr std::int32_t kItemNumberGap = 100;

double KeyValue(std::int32_t key) { return key + key * 0.000001; }

bool CurvePresent(std::int32_t key) { return key != 0 && key != kNoCurveKey && FindCurveByKey(key) != kNone; }

}  // namespace

// A wire whose contour is gone would name a group that is not in the
// stream: the two-axis wire needs its curve, the four-axis wire its surface
// with both base lines.
bool CCamDataBuilder::WireGeometryPresent() {
  const MachiningDefinition& d = g_curMachiningDef;
  if (IsTwoAxisWire(d)) return CurvePresent(d.curves[0].key);
  const int index = d.curves[0].key != 0 ? FindSurfaceByKey(d.curves[0].key) : kNone;
  if (index == kNone || index < 0 || index >= kSurfaceSlotCount) return false;
  const int slot = g_surfaceIndexTable.records[static_cast<std::size_t>(index)].slot;
  if (slot < 0 || slot >= kSurfaceSlotCount) return false;
  const SurfaceDefinition& s = surfaces_[static_cast<std::size_t>(slot)];
  return CurvePresent(s.baseLine1) && CurvePresent(s.baseLine2);
}

// The cut-in at the start point. The side is the word's low bits; the
// offset number is that of the cut (step 1's for the second), or the tool's
// ATC number when none is given.
void CCamDataBuilder::WriteWireCutIn(int step, bool secondCut) {
  const MachiningDefinition& d = g_curMachiningDef;
  const StepCondition& c = d.steps[step];
  work_.number = s_.currentNumber + s_.increment;
  work_.code = kCutIn;
  work_.d2 = c.value272;
  work_.d3 = c.value280;
  work_.d5 = c.toolMoveZ;
  work_.flags = kPointGiven | kCutInAlways;
  if (d.general16[4] != 0) work_.flags |= 0x900;
  const std::int32_t word = c.compensationOn;
  if (word != 0) {
    const int side = CompensationSide(word);
    if (side == 1 || side == 2) work_.flags |= side;
    const std::int32_t offset = secondCut ? d.steps[1].compensationD : c.compensationD;
    work_.d6 = offset != 0 ? offset : d.stepTools[step].atcNumber;
    work_.flags |= (word & wire_compensation::kDCode) != 0 ? kCompensationByD : kCompensationByH;
  }
  if (c.value176 != 0.0) work_.d7 = c.value176;
  WriteCamRecord();
}

// The exit at the end point.
void CCamDataBuilder::WriteWireExit(bool beforeSecondPass) {
  const StepCondition& c = g_curMachiningDef.steps[0];
  work_.number = s_.currentNumber + s_.increment;
  work_.code = beforeSecondPass ? kExitBeforeSecondPass : kExit;
  work_.d2 = c.value312;
  work_.d3 = c.value320;
  work_.flags = kPointGiven;
  if (c.value216 != 0.0) {
    work_.d7 = c.value216;
    work_.flags |= kFeedGiven;
  }
  WriteCamRecord();
}

void CCamDataBuilder::GenerateWire(int counter) {
  MachiningDefinition& d = g_curMachiningDef;
  if (d.stepTools[0].inUse == 0) return;
  if (!WireGeometryPresent()) {
    Skip(DefinitionName() + platform::Sjis(": ワイヤーの輪郭図形が見つかりません"));
    return;
  }
  const CurveListItem item = d.curves[0];
  work_.number = s_.currentNumber;
  work_.code = 0x3100;
  work_.d4 = KeyValue(item.key);
  WriteCamRecord();
  s_.step = 0;
  BeginProcess(0, counter);
  WriteProcessParameters();
  s_.currentNumber += 1;
  s_.increment = 0;
  WriteWireCutIn(0, false);
  WriteApproach(0);
  WriteContourCommand(0, item, 0);
  WriteWireExit(false);
  WriteEscape(0);
  if (MachinesTwice(d)) {
    WriteWireCutIn(0, true);
    WriteApproach(0);
    work_.number = s_.currentNumber;
    work_.code = 0x7100;
    work_.flags = kReversedContour;
    work_.d4 = KeyValue(item.key);
    work_.d7 = d.stepTools[0].feed;
    WriteCamRecord();
    WriteWireExit(true);
    WriteApproach(0);
    WriteContourCommand(0, item, 0);
    WriteWireExit(false);
    WriteEscape(0);
  }
  s_.currentNumber += kItemNumberGap;
}

}  // namespace dorn
