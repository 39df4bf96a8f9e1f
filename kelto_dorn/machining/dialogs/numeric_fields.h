#pragma once
// The numeric edit fields of the definition dialogs. A dialog keeps the
// number of the field that holds uncommitted text; that text goes through
// ParseNumber into the record when another field gains the focus, when a
// button of the dialog runs (the focus then stays), or on Enter (which moves
// the focus on). Losing the focus alone commits nothing; an empty text
// leaves the value unchanged.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace dorn {

struct NumericField {
  int controlId = 0;
  // Stores the parsed value (the setter truncates or narrows).
  std::function<void(double)> store;
  // The text the field shows.
  std::function<std::string()> show;
};

class NumericFieldSet {
 public:
  void Add(NumericField field) { fields_.push_back(std::move(field)); }

  // The field of a control, or null.
  const NumericField* Find(int controlId) const;

  // A control gained the focus: the field that held the focus is committed
  // first; a numeric field becomes the focused one. True when the control
  // is one of the fields.
  bool FocusGained(platform::Dialog& dialog, int controlId);

  // Commits the focused field, if any (its text parsed and stored), and
  // forgets it. True when a value was stored.
  bool Commit(platform::Dialog& dialog);

  int Focused() const { return focused_; }
  void Forget() { focused_ = 0; }

  // Shows every field's text.
  void ShowAll(platform::Dialog& dialog) const;

 private:
  std::vector<NumericField> fields_;
  int focused_ = 0;
};

// The check box beside an edit field of the small condition dialogs: it is
// checked while its field has the focus.
struct FieldMark {
  int edit, mark;
};
// The check box of edit `edit`, 0 for none; whether `id` is one of the
// check boxes.
template <std::size_t N>
int MarkOf(const FieldMark (&marks)[N], int edit) {
  for (const FieldMark& m : marks) {
    if (m.edit == edit) return m.mark;
  }
  return 0;
}
template <std::size_t N>
bool IsMark(const FieldMark (&marks)[N], int id) {
  for (const FieldMark& m : marks) {
    if (m.mark == id) return true;
  }
  return false;
}

// " %s" of FormatNumber4 (CP932).
std::string NumberText(double value);
// " %d".
std::string IntText(long long value);

}  // namespace dorn
