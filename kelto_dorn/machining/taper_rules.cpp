// The taper definition's rules: see taper_rules.h.
#include "kelto_dorn/machining/taper_rules.h"

#include "kelto_dorn/machining/section_cut_rules.h"

namespace dorn {

void ApplyTaperRefresh(StepCondition& s, std::optional<double> contourTopZ) {
  s.surfaceKey = 0;
  s.contourStock = 0.0;
  // When the top Z does not resolve, endDepth keeps its previous value.
  if (contourTopZ) s.endDepth = *contourTopZ;
}

TaperRepeatMarks TaperRepeatMarksOf(const StepCondition& s) {
  // A block counts only with a positive pitch. Both marks are false without one, and the two are
  // never true together.
  const bool any = s.repeat[0].second > 0.0 || s.repeat[1].second > 0.0;
  const bool section = s.repeat[0].inUse == kSectionCutRepeatKind;
  return {any && !section, any && section};
}

void StoreTaperRange(MachiningDefinition& d, double value) {
  d.curves[0].secondKey = 0;
  d.curves[0].gorValue = static_cast<float>(value);
}

}  // namespace dorn
