#pragma once
// Layout hints of dialog controls that only the desktop backend reads; the
// headless backend ignores them.
namespace platform::control_style {

// A group box whose members stand side by side in one row, as the cells of
// a row of a table.
constexpr unsigned kOneRow = 0x2000;

// A control of the dialog's own level (in no group box or tab page) that
// begins a second column: it and the dialog-level controls after it stand
// to the right of those before it. The buttons that end the table stay in
// the bar below both.
constexpr unsigned kColumnBreak = 0x4000;

}  // namespace platform::control_style
