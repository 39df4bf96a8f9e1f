/*
 * Commits typed numbers from dialog edit fields into their records and writes the record values
 * back as text. FocusGained commits the field that last held the focus before tracking a new one.
 * Commit reads the focused control's text, parses it and passes it to the field's store callback.
 * ShowAll fills every field from its show callback.
 */
#include "kelto_dorn/machining/dialogs/numeric_fields.h"

#include <cmath>
#include <string>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"

namespace dorn {

const NumericField* NumericFieldSet::Find(int controlId) const {
  for (const NumericField& f : fields_) {
    if (f.controlId == controlId) return &f;
  }
  return nullptr;
}

bool NumericFieldSet::FocusGained(platform::Dialog& dialog, int controlId) {
  // Commit runs before the lookup, so moving the focus to a control that is not a field still
  // stores the pending text.
  if (focused_ != controlId) Commit(dialog);
  if (Find(controlId) == nullptr) return false;
  focused_ = controlId;
  return true;
}

bool NumericFieldSet::Commit(platform::Dialog& dialog) {
  const NumericField* field = Find(focused_);
  // Cleared before any early return, so a blank or rejected text is dropped and not tried again.
  focused_ = 0;
  if (field == nullptr) return false;
  const std::string text = dialog.GetText(field->controlId);
  if (text.find_first_not_of(' ') == std::string::npos) return false;
  const double value = ParseNumber(text.c_str());
  // A value that is no number (a division by zero) would poison the record.
  if (!std::isfinite(value)) {
    SignalBeep();
    return false;
  }
  field->store(value);
  return true;
}

void NumericFieldSet::ShowAll(platform::Dialog& dialog) const {
  for (const NumericField& f : fields_) {
    if (f.show) dialog.SetText(f.controlId, f.show());
  }
}

std::string NumberText(double value) {
  // FormatNumber4 writes into the shared g_textBuffer, so the text is copied into the result
  // before another call can overwrite it.
  FormatNumber4(value);
  return std::string(" ") + g_textBuffer;
}

std::string IntText(long long value) { return std::string(" ").append(std::to_string(value)); }

}  // namespace dorn
