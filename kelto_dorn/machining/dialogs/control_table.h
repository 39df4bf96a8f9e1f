#pragma once
// The control table entries the machining dialogs declare their controls
// with: one set of wrappers over platform::ControlSpec, so that a button,
// field or label looks and sizes the same in every dialog that lists it.
#include "platform/dialog.h"
#include "platform/text.h"

namespace dorn::control_table {

// A push button (`style` platform::control_style bits; a width of 0 sizes
// it to its caption).
inline platform::ControlSpec Button(int id, const char* utf8, int group = 0, unsigned style = 0, int width = 0) {
  return platform::ControlSpec(platform::ControlKind::PushButton, id, platform::Sjis(utf8), group, width, 0, style);
}
// A button that shows by its pressed look whether its option is on.
inline platform::ControlSpec Toggle(int id, const char* utf8, int group = 0) {
  return Button(id, utf8, group, platform::control_style::kCheckLook);
}
// A text field of `limit` bytes.
inline platform::ControlSpec Edit(int id, int group = 0, unsigned style = 0, int width = 90, int limit = 24) {
  return platform::ControlSpec(platform::ControlKind::Edit, id, "", group, width, 0, style, limit);
}
// A static text (id -1 unless the dialog rewrites it).
inline platform::ControlSpec Label(const char* utf8, int group = 0, int id = -1) {
  return platform::ControlSpec(platform::ControlKind::StaticText, id, platform::Sjis(utf8), group);
}
// A drop-down list of fixed choices.
inline platform::ControlSpec Combo(int id, int group, int width) {
  return platform::ControlSpec(platform::ControlKind::ComboBox, id, "", group, width, 0,
                               platform::control_style::kDropList);
}
inline platform::ControlSpec Radio(int id, const char* utf8, int group) {
  return platform::ControlSpec(platform::ControlKind::RadioButton, id, platform::Sjis(utf8), group);
}
// A check box.
inline platform::ControlSpec Mark(int id, const char* utf8, int group = 0) {
  return platform::ControlSpec(platform::ControlKind::CheckBox, id, platform::Sjis(utf8), group);
}

}  // namespace dorn::control_table
