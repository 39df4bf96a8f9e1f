// Section cutting of a process step: see section_cut_rules.h.
#include "kelto_dorn/machining/section_cut_rules.h"

namespace dorn {

void OpenSectionCut(StepCondition& s, SectionCutDialog which, bool threeAxisDefinition) {
  if (which == SectionCutDialog::Surface3Axis) {
    // Clearing an earlier section-cut mode first and setting it again at the end means every
    // opening ends in mode 2. Only the 3-axis twin also clears mode 1.
    if (s.stepMode == 1 || s.stepMode == kSectionCutMode) s.stepMode = 0;
    // Only the first block's unit is checked. When it is empty, both blocks get <Z%>.
    if (threeAxisDefinition && s.repeat[0].kind == 0) s.repeat[0].kind = s.repeat[1].kind = kSectionUnitZ;
  } else if (s.stepMode == kSectionCutMode) {
    s.stepMode = 0;
  }
  // A zero areaCutValue marks a step that was never set up. It gets a range from 0 to 100 with a
  // division pitch of 1.
  if (s.areaCutValue == 0.0) {
    s.areaCutValue = 1.0;
    s.repeat[0].kind = kSectionUnitUni;
    s.repeat[0].first = 0.0;
    s.repeat[0].second = 1.0;
    s.repeat[0].third = 100.0;
  }
  s.stepMode = kSectionCutMode;
}

void ResetSectionCut(StepCondition& s, SectionCutDialog which, bool threeAxisDefinition) {
  // The unit is <Z%> only for the 3-axis twin on a 3-axis definition. Otherwise both blocks get
  // kind 0.
  const std::int32_t unit = which == SectionCutDialog::Surface3Axis && threeAxisDefinition ? kSectionUnitZ : 0;
  for (RepeatBlock& b : s.repeat) {
    b = RepeatBlock{};
    b.kind = unit;
  }
  s.switch8 = 0;
  s.zone1Key = 0;
  s.word152 = 0;
  s.zone2Key = 0;
  s.word208 = 0;
}

void SetSectionDirection(StepCondition& s, bool reciprocating) {
  s.word208 = reciprocating ? 1 : 0;
  s.switch8 = reciprocating ? 0 : 1;
}

void StoreSectionCut(StepCondition& s, SectionCutDialog which) {
  // inUse is set before the clean-up runs, which may clear it again when the pitch is 0.
  s.repeat[0].inUse = kSectionCutRepeatKind;
  s.repeat[1].inUse = 0;
  if (which == SectionCutDialog::Taper) {
    s.stepMode = kSectionCutMode;
    s.repeat[0].kind = kSectionUnitUni;
  }
  CleanUpSectionCut(s, which);
}

void CleanUpSectionCut(StepCondition& s, SectionCutDialog which) {
  RepeatBlock& first = s.repeat[0];
  // The sections go from the start towards the end.
  if ((first.third - first.first) * first.second < 0.0) first.second = -first.second;
  if (which == SectionCutDialog::Surface3Axis) {
    // In the 3-axis twin, a zero pitch keeps the block while word32 is nonzero.
    if (first.second == 0.0 && s.word32 == 0) first.inUse = 0;
    if (s.repeat[1].second == 0.0) s.repeat[1].inUse = 0;
  } else if (first.second == 0.0) {
    first.inUse = 0;
  }
}

bool IsSurfaceSectionTraverse(const StepCondition& s) {
  const RepeatBlock& range = s.repeat[0];
  const bool unit = range.kind == kSectionUnitXY || range.kind == kSectionUnitZ || range.kind == kSectionUnitUni;
  // All four conditions must hold, so a zero pitch means no traverse even in section-cut mode.
  return s.stepMode == kSectionCutMode && range.inUse == kSectionCutRepeatKind && unit && range.second != 0.0;
}

}  // namespace dorn
