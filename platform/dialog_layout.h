#pragma once
// Layout hints of dialog controls that only the desktop backend reads; the
// headless backend ignores them.
namespace platform::control_style {

// A group box whose members stand side by side in one row, as the cells of
// a row of a table.
constexpr unsigned kOneRow = 0x2000;

}  // namespace platform::control_style
