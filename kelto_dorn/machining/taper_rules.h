#pragma once
// The taper definition's rules without a window: what every refresh of its
// dialog writes into the current step, and which of its condition buttons
// show checked.
#include <optional>

#include "kelto_dorn/machining/machining_definition.h"

namespace dorn {

// Every refresh: the step has no reference surface and no contour stock; the
// selected contour's TOP Z (when it resolves) is its reference Z.
void ApplyTaperRefresh(StepCondition& s, std::optional<double> contourTopZ);

// The repeat block's button: 断面走行 when the first block is a section cut,
// else 繰り返し; either only while a block has a division pitch.
struct TaperRepeatMarks {
  bool repeat = false;
  bool sectionCut = false;
};
TaperRepeatMarks TaperRepeatMarksOf(const StepCondition& s);

// 加工範囲 typed: the GOR value of the first curve-list item, whose GOR
// figure is then dropped.
void StoreTaperRange(MachiningDefinition& d, double value);

}  // namespace dorn
