#pragma once
// Section cutting of a process step (断面方向切削): the step is cut as a
// series of cross-sections from a start to an end value, in steps of the
// division pitch. It lives in the step's first repeat block (repeat kind 2,
// the range unit, start, division pitch, end) with the contour pitch at 56,
// the pitch feed at 216, the cut direction at 208 with the one-way flag at
// 8, and step mode 2. The 3-axis surface dialog's twin also keeps two ZONE
// figures with their directions. The window-free rules of both dialogs.
#include "kelto_dorn/machining/step_condition.h"

namespace dorn {

inline constexpr std::int32_t kSectionCutMode = 2;
inline constexpr std::int32_t kSectionCutRepeatKind = 2;
// Range units: <XY%>, <Z%>, <UNI%>; the taper's is always <UNI%>.
inline constexpr std::int32_t kSectionUnitXY = 8;
inline constexpr std::int32_t kSectionUnitZ = 9;
inline constexpr std::int32_t kSectionUnitUni = 10;

// Which twin: the 3-axis surface's (224) or the taper's (366).
enum class SectionCutDialog { Surface3Axis, Taper };

// On entry, after the step was kept for Cancel: a section-cut mode left by
// an earlier opening is cleared (the 3-axis twin also clears mode 1 and
// gives a 3-axis definition without a unit the <Z%> unit in both blocks);
// a step never set up (contour pitch 0) gets pitch 1, unit <UNI%>, start 0,
// division pitch 1, end 100; then the step is in section-cut mode.
void OpenSectionCut(StepCondition& s, SectionCutDialog which, bool threeAxisDefinition);

// RESET: both repeat blocks cleared (the units become <Z%> for a 3-axis
// definition in the 3-axis twin, else 0), and the one-way flag, ZONE 1
// figure, trim, ZONE 2 figure and cut direction.
void ResetSectionCut(StepCondition& s, SectionCutDialog which, bool threeAxisDefinition);

// 一 定 / 往 復: the cut direction and the one-way flag to match.
void SetSectionDirection(StepCondition& s, bool reciprocating);

// 登 録: the first block is the section cut, the second none; the taper's
// step is in section-cut mode with the <UNI%> unit. Then the clean-up.
void StoreSectionCut(StepCondition& s, SectionCutDialog which);

// Leaving either way: a division pitch that points away from the end is
// turned towards it; a pitch of 0 leaves no section cut (the 3-axis twin
// keeps it while reverse travel is on) and the 3-axis twin drops a second
// block without a value.
void CleanUpSectionCut(StepCondition& s, SectionCutDialog which);

// Whether a 3-axis surface step cuts its surfaces by sections (断面走行):
// section-cut mode with the first repeat block a section cut in one of the
// three units, and a division pitch to step across the section by.
bool IsSurfaceSectionTraverse(const StepCondition& s);

}  // namespace dorn
