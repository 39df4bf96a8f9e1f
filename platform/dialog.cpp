/*
 * Holds the values of a dialog's controls and the rules for changing them, apart from any widget.
 * The constructor builds the control table and an id-to-position index, and groups radio buttons
 * into sets. Setters change a control's state and then tell the attached DialogHost through
 * Changed. User* entry points pass input through Accepting, usually move the focus first, update
 * state, and then call the virtual handlers. A backend attaches a host and then calls Open.
 * DoModal brackets the backend's modal run with the program-wide depth counter and dialog stack,
 * and detaches afterwards.
 */
#include "platform/dialog.h"
#include "platform/modal_runs.h"

#include <algorithm>
#include <string>

#include "platform/backend.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace platform {

namespace {

// Depth and stack change together in DoModal, so the depth equals the stack size and the back of
// the stack is the innermost running dialog.
int g_modalDepth = 0;
int g_modalRuns = 0;  // modal dialogs run so far, for ModalDialogsRun
std::vector<Dialog*> g_modalStack;

// Button kinds whose OK or Cancel id UserClick routes to OnOk or OnCancel instead of OnClick.
bool IsButtonKind(ControlKind k) {
  return k == ControlKind::PushButton || k == ControlKind::OwnerDrawButton || k == ControlKind::BitmapButton;
}

// List kinds that UserSelect and UserDoubleClick accept; ListControl is tested beside them
// separately.
bool IsListKind(ControlKind k) {
  return k == ControlKind::ListBox || k == ControlKind::ComboBox || k == ControlKind::TabControl;
}

// Lower-cases ASCII letters only, stepping over the second byte of a
// double-byte character (which may fall in the letter range).
std::string LowerCaseCp932(std::string_view s) {
  // For example "AbC" becomes "abc". A lead byte that is the last byte has no second byte to skip
  // and is left as it is.
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsCp932LeadByte(c) && i + 1 < out.size()) {
      ++i;
      continue;
    }
    if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Case-insensitive prefix test on ASCII letters; double-byte characters must
// match exactly.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  // A prefix longer than the text fails here, before substr could cut it short.
  if (prefix.size() > text.size()) return false;
  // The second test also requires Cp932PrefixLength to report the full prefix byte count for the
  // text, so the match must end on one of the text's character boundaries.
  return LowerCaseCp932(text.substr(0, prefix.size())) == LowerCaseCp932(prefix) &&
         Cp932PrefixLength(text, prefix.size()) == prefix.size();
}

std::u32string RichFromCp932(std::string_view cp932) {
  // Going through UTF-8 to UTF-32 gives one code point per position, which is how rich edit
  // positions count; "a\r\nb\rc" ends as the five characters "a\nb\nc".
  std::u32string t = Utf8ToUtf32(Cp932ToUtf8(cp932));
  // One character per line break: "\r\n" and a lone "\r" both become "\n".
  std::u32string out;
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == U'\r') {
      out.push_back(U'\n');
      if (i + 1 < t.size() && t[i + 1] == U'\n') ++i;
    } else {
      out.push_back(t[i]);
    }
  }
  return out;
}

// Reverses RichFromCp932: with crlf each "\n" gains a "\r" before it, so "a\nb" leaves as the four
// bytes "a\r\nb". Every caller here passes true.
std::string Cp932FromRich(std::u32string_view t, bool crlf) {
  std::u32string withBreaks;
  withBreaks.reserve(t.size());
  for (char32_t c : t) {
    if (c == U'\n' && crlf) withBreaks.push_back(U'\r');
    withBreaks.push_back(c);
  }
  return Utf8ToCp932(Utf32ToUtf8(withBreaks));
}

}  // namespace

int ModalDialogDepth() { return g_modalDepth; }
int ModalDialogsRun() { return g_modalRuns; }
// Reads the top of g_modalStack, so a dialog opened modally from inside another one's handler is
// the one returned.
Dialog* ActiveModalDialog() { return g_modalStack.empty() ? nullptr : g_modalStack.back(); }

Dialog::Dialog(int templateId, std::string title, std::vector<ControlSpec> controls, std::vector<MenuItem> menuBar)
    : templateId_(templateId), title_(std::move(title)), menuBar_(std::move(menuBar)) {
  controls_.reserve(controls.size());
  for (ControlSpec& decl : controls) {
    ControlState c;
    c.text = decl.caption;
    c.limit = decl.limit;
    // The caption and limit are copied out of decl before it is moved into the state.
    c.decl = std::move(decl);
    controls_.push_back(std::move(c));
  }
  // The index stores positions in controls_, not pointers. emplace keeps the first control of a
  // repeated id, and duplicateId_ records only the first repeat found. Ids of -1 are never
  // indexed.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const int id = controls_[i].decl.id;
    // Every control is reached by its id: a second control of one id could
    // never be read or written, and a backend would bind the wrong widget.
    if (id != -1 && !index_.emplace(id, i).second && duplicateId_ == 0) duplicateId_ = id;
  }
  // Each group counts its kGroupStart radios: in group 5, radios A, B (kGroupStart) and C get sets
  // 0, 1 and 1, so clicking B clears C but not A. Controls that are not radio buttons keep set 0.
  std::unordered_map<int, int> setOfGroup;
  radioSet_.assign(controls_.size(), 0);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlSpec& decl = controls_[i].decl;
    if (decl.kind != ControlKind::RadioButton) continue;
    if (decl.style & control_style::kGroupStart) ++setOfGroup[decl.group];
    radioSet_[i] = setOfGroup[decl.group];
  }
}

// Detaching stops every registered timer on the host before the host goes away.
Dialog::~Dialog() { Detach(); }

// --- life ---

bool Dialog::RefusedForDuplicateId() const {
  if (duplicateId_ == 0) return false;
  std::string text = Sjis("ダイアログ「") + title_ + Sjis("」(") + std::to_string(templateId_) +
                     Sjis(") を開けません:\nコントロール ID ") + std::to_string(duplicateId_) +
                     Sjis(" が二つの部品に使われています。");
  ShowMessageBox({std::move(text), std::string(), MessageButtons::Ok, MessageIcon::Stop});
  return true;
}

// A refused table counts as a Cancel end without opening: depth, run count and stack stay
// unchanged.
int Dialog::DoModal() {
  if (RefusedForDuplicateId()) {
    ended_ = true;
    endCode_ = kIdCancel;
    return kIdCancel;
  }
  ++g_modalDepth;
  ++g_modalRuns;
  g_modalStack.push_back(this);
  // The returned code is the backend's; afterwards the dialog is detached and closed, but control
  // values, ended_ and endCode_ stay readable.
  const int code = CurrentBackend().RunModal(*this);
  g_modalStack.pop_back();
  --g_modalDepth;
  Detach();
  open_ = false;
  return code;
}

bool Dialog::CreateModeless(Frame* owner) {
  // Unlike DoModal, refusal leaves ended_ and endCode_ as they were, and a modeless dialog never
  // touches the depth, run count or stack.
  if (RefusedForDuplicateId()) return false;
  return CurrentBackend().CreateModeless(*this, owner);
}

// Closes without EndDialog: ended_ and endCode_ are untouched and the host gets no Ended call.
void Dialog::DestroyWindow() {
  Detach();
  open_ = false;
}

void Dialog::Attach(std::unique_ptr<DialogHost> host) {
  // The previous host is detached first so its timers stop. Attach does not start timers
  // registered earlier.
  Detach();
  host_ = std::move(host);
}

void Dialog::Detach() {
  if (!host_) return;
  // Timers are stopped on this host and then forgotten, so a later Attach starts with none.
  for (const auto& [id, kind] : timers_) host_->StopTimer(id);
  timers_.clear();
  host_.reset();
}

void Dialog::Open() {
  // Resetting ended_, endCode_ and focused_ lets a dialog object be opened again. open_ is set
  // before OnInit so SetFocus works inside it.
  open_ = true;
  ended_ = false;
  endCode_ = 0;
  focused_ = 0;
  const bool defaultFocus = OnInit();
  // OnInit may have called EndDialog; then neither the default focus nor OnShow runs.
  if (ended_) return;
  // If OnInit set the focus itself, focused_ is no longer 0 and the default is skipped. Otherwise
  // the first control in table order that takes the focus gets it.
  if (defaultFocus && focused_ == 0) {
    for (const ControlState& c : controls_) {
      if (TakesFocus(c)) {
        SetFocus(c.decl.id);
        break;
      }
    }
  }
  // The focus handlers run by SetFocus may have ended the dialog.
  if (!ended_) OnShow();
}

void Dialog::EndDialog(int code) {
  // Only the first end counts: a later call keeps the first code and does not notify the host
  // again.
  if (ended_) return;
  ended_ = true;
  endCode_ = code;
  if (host_) {
    // Timers stop before Ended so no tick reaches an ended dialog. The list is cleared even
    // without a host.
    for (const auto& [id, kind] : timers_) host_->StopTimer(id);
  }
  timers_.clear();
  if (host_) host_->Ended(code);
}

void Dialog::SetTitle(std::string_view cp932) {
  title_ = std::string(cp932);
  if (host_) host_->RefreshTitle();
}

// --- lookup ---

ControlState* Dialog::Find(int id) {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &controls_[it->second];
}

const ControlState* Dialog::Find(int id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &controls_[it->second];
}

const ControlState* Dialog::Control(int id) const { return Find(id); }

// The gate for user input only. Programmatic setters use Find and still work on disabled or hidden
// controls and on a closed dialog.
ControlState* Dialog::Accepting(int id) {
  if (!open_ || ended_) return nullptr;
  ControlState* c = Find(id);
  if (!c || !c->enabled || !c->visible) return nullptr;
  return c;
}

void Dialog::Changed(int id, ControlChange what) {
  // Without a host the change stays in the model only.
  if (host_) host_->Refresh(id, what);
}

bool Dialog::TakesFocus(const ControlState& c) const {
  // Controls with id -1 can never take the focus, whatever their kind.
  if (!c.enabled || !c.visible || c.decl.id == -1) return false;
  switch (c.decl.kind) {
    case ControlKind::StaticText:
    case ControlKind::GroupBox:
      return false;
    default:
      return true;
  }
}

// --- plain values ---

void Dialog::SetText(int id, std::string_view cp932) {
  ControlState* c = Find(id);
  if (!c) return;
  // A rich edit keeps its text in richText and puts the selection back at 0; the modified mark is
  // left as it is.
  if (c->decl.kind == ControlKind::RichEdit) {
    c->richText = RichFromCp932(cp932);
    c->selectionStart = c->selectionEnd = 0;
  } else {
    c->text = std::string(cp932);
    if (c->decl.kind == ControlKind::ComboBox && (c->decl.style & control_style::kDropList)) {
      // A drop list shows only its items: the text selects the matching one.
      auto it = std::find(c->items.begin(), c->items.end(), c->text);
      c->selection = it == c->items.end() ? -1 : static_cast<int>(it - c->items.begin());
    }
  }
  Changed(id, ControlChange::Text);
}

std::string Dialog::GetText(int id) const {
  const ControlState* c = Find(id);
  if (!c) return {};
  // Rich text comes back with "\r\n" line ends. A drop list reports its selected item rather than
  // the stored text.
  if (c->decl.kind == ControlKind::RichEdit) return Cp932FromRich(c->richText, true);
  if (c->decl.kind == ControlKind::ComboBox && (c->decl.style & control_style::kDropList))
    return c->selection >= 0 ? c->items[static_cast<std::size_t>(c->selection)] : std::string();
  return c->text;
}

void Dialog::SetCheck(int id, int state) {
  ControlState* c = Find(id);
  if (!c) return;
  // Out-of-range states are clamped, so 5 becomes 2 and -1 becomes 0. Other radio buttons are not
  // cleared; only UserClick does that.
  c->check = std::clamp(state, 0, 2);
  Changed(id, ControlChange::Check);
}

int Dialog::GetCheck(int id) const {
  const ControlState* c = Find(id);
  return c ? c->check : 0;
}

void Dialog::Enable(int id, bool on) {
  ControlState* c = Find(id);
  // No notification when the state is unchanged. Disabling or hiding the focused control does not
  // move the focus.
  if (!c || c->enabled == on) return;
  c->enabled = on;
  Changed(id, ControlChange::Enabled);
}

bool Dialog::IsEnabled(int id) const {
  const ControlState* c = Find(id);
  return c && c->enabled;
}

void Dialog::Show(int id, bool on) {
  ControlState* c = Find(id);
  if (!c || c->visible == on) return;
  c->visible = on;
  Changed(id, ControlChange::Visible);
}

bool Dialog::IsVisible(int id) const {
  const ControlState* c = Find(id);
  return c && c->visible;
}

void Dialog::SetLimit(int id, int bytes) {
  ControlState* c = Find(id);
  if (!c) return;
  // A negative limit becomes 0, meaning none. Text already longer than the limit is not cut.
  c->limit = std::max(0, bytes);
  Changed(id, ControlChange::Range);
}

// --- items ---

int Dialog::AddItem(int id, std::string_view cp932) { return InsertItem(id, -1, cp932); }

int Dialog::InsertItem(int id, int index, std::string_view cp932) {
  ControlState* c = Find(id);
  if (!c) return -1;
  const int count = static_cast<int>(c->items.size());
  // Any index outside 0..count appends, so index 7 on three items inserts at 3.
  if (index < 0 || index > count) index = count;
  c->items.insert(c->items.begin() + index, std::string(cp932));
  // Selections at or after the insertion point shift up so they stay on the same item: with
  // selection 1, inserting at 1 makes it 2. A selection of -1 never shifts.
  if (c->selection >= index) ++c->selection;
  for (int& r : c->selectedRows)
    if (r >= index) ++r;
  Changed(id, ControlChange::Items);
  return index;
}

bool Dialog::DeleteItem(int id, int index) {
  ControlState* c = Find(id);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return false;
  c->items.erase(c->items.begin() + index);
  // Deleting the selected row clears the selection. selectedRows {4,1,2} with row 1 deleted
  // becomes {3,1}.
  if (c->selection == index)
    c->selection = -1;
  else if (c->selection > index)
    --c->selection;
  std::erase(c->selectedRows, index);
  for (int& r : c->selectedRows)
    if (r > index) --r;
  Changed(id, ControlChange::Items);
  return true;
}

void Dialog::ResetContent(int id) {
  ControlState* c = Find(id);
  if (!c) return;
  // Items and list control rows are both cleared, but columns stay.
  c->items.clear();
  c->rows.clear();
  c->selection = -1;
  c->selectedRows.clear();
  Changed(id, ControlChange::Items);
}

int Dialog::GetCount(int id) const {
  const ControlState* c = Find(id);
  if (!c) return 0;
  // The count used for range checks: rows for a list control, items for any other kind.
  return static_cast<int>(c->decl.kind == ControlKind::ListControl ? c->rows.size() : c->items.size());
}

std::string Dialog::GetItemText(int id, int index) const {
  const ControlState* c = Find(id);
  if (!c) return {};
  // For a list control an item is the text of column 0 of the row.
  if (c->decl.kind == ControlKind::ListControl) return GetCellText(id, index, 0);
  if (index < 0 || index >= static_cast<int>(c->items.size())) return {};
  return c->items[static_cast<std::size_t>(index)];
}

// -1 clears the selection. A combo copies the chosen item into its text, while -1 leaves the text
// as it was. No OnSelectionChanged runs, and selectedRows is untouched.
bool Dialog::SetCurSel(int id, int index) {
  ControlState* c = Find(id);
  if (!c) return false;
  const int count = GetCount(id);
  if (index < -1 || index >= count) return false;
  c->selection = index;
  if (c->decl.kind == ControlKind::ComboBox && index >= 0) c->text = c->items[static_cast<std::size_t>(index)];
  Changed(id, ControlChange::Selection);
  return true;
}

int Dialog::GetCurSel(int id) const {
  const ControlState* c = Find(id);
  return c ? c->selection : -1;
}

// Rows already selected are not added twice, and new ones go at the end, which keeps the selection
// order.
void Dialog::SetSel(int id, int index, bool selected) {
  ControlState* c = Find(id);
  if (!c || index < 0 || index >= GetCount(id)) return;
  auto it = std::find(c->selectedRows.begin(), c->selectedRows.end(), index);
  if (selected && it == c->selectedRows.end()) c->selectedRows.push_back(index);
  if (!selected && it != c->selectedRows.end()) c->selectedRows.erase(it);
  Changed(id, ControlChange::Selection);
}

std::vector<int> Dialog::GetSelectedRows(int id) const {
  const ControlState* c = Find(id);
  if (!c) return {};
  // A single-selection control reports its current row as a one-element list, or an empty list for
  // -1.
  if (c->decl.style & control_style::kMultiSelect) return c->selectedRows;
  return c->selection >= 0 ? std::vector<int>{c->selection} : std::vector<int>{};
}

int Dialog::FindPrefix(int id, std::string_view prefix, int after) const {
  const ControlState* c = Find(id);
  if (!c) return -1;
  const int count = static_cast<int>(c->items.size());
  // The search starts after `after` and wraps around: with four items and after 2 it tries 3, 0,
  // 1, 2. Any negative after starts at 0. No items means no loop and no modulo by zero. An empty
  // prefix matches the first item tried.
  for (int k = 1; k <= count; ++k) {
    const int i = ((after < 0 ? -1 : after) + k) % count;
    if (StartsWithIgnoreCase(c->items[static_cast<std::size_t>(i)], prefix)) return i;
  }
  return -1;
}

int Dialog::SelectPrefix(int id, std::string_view prefix) {
  const int i = FindPrefix(id, prefix);
  // Searches from the top, and selects through SetCurSel only when a match exists.
  if (i >= 0) SetCurSel(id, i);
  return i;
}

// --- list control ---

void Dialog::InsertColumn(int id, int column, std::string_view caption, int width) {
  ControlState* c = Find(id);
  if (!c) return;
  const int count = static_cast<int>(c->columns.size());
  // A column out of range is appended.
  if (column < 0 || column > count) column = count;
  c->columns.insert(c->columns.begin() + column, ListColumn{std::string(caption), width});
  // Only rows that already have a cell at or past the insertion point gain an empty cell there, so
  // their later cells keep their columns. Row {"a","b"} with a column inserted at 1 becomes
  // {"a","","b"}; a column inserted at 2 leaves it unchanged.
  for (auto& row : c->rows)
    if (static_cast<int>(row.size()) > column) row.insert(row.begin() + column, std::string());
  Changed(id, ControlChange::Items);
}

int Dialog::InsertRow(int id, int row, std::string_view firstCell) {
  ControlState* c = Find(id);
  if (!c) return -1;
  const int count = static_cast<int>(c->rows.size());
  if (row < 0 || row > count) row = count;
  // A new row holds only its first cell. The other cells read as empty until set.
  c->rows.insert(c->rows.begin() + row, std::vector<std::string>{std::string(firstCell)});
  if (c->selection >= row) ++c->selection;
  Changed(id, ControlChange::Items);
  return row;
}

void Dialog::SetCellText(int id, int row, int column, std::string_view cp932) {
  ControlState* c = Find(id);
  if (!c || row < 0 || row >= static_cast<int>(c->rows.size()) || column < 0) return;
  auto& cells = c->rows[static_cast<std::size_t>(row)];
  // The row grows with empty cells as needed, whatever the number of columns: a one-cell row set
  // at column 3 grows to four cells.
  if (static_cast<int>(cells.size()) <= column) cells.resize(static_cast<std::size_t>(column) + 1);
  cells[static_cast<std::size_t>(column)] = std::string(cp932);
  Changed(id, ControlChange::Items);
}

std::string Dialog::GetCellText(int id, int row, int column) const {
  const ControlState* c = Find(id);
  if (!c || row < 0 || row >= static_cast<int>(c->rows.size()) || column < 0) return {};
  const auto& cells = c->rows[static_cast<std::size_t>(row)];
  // Cells beyond the end of the row read as empty.
  return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : std::string();
}

bool Dialog::DeleteRow(int id, int row) {
  ControlState* c = Find(id);
  if (!c || row < 0 || row >= static_cast<int>(c->rows.size())) return false;
  c->rows.erase(c->rows.begin() + row);
  if (c->selection == row)
    c->selection = -1;
  else if (c->selection > row)
    --c->selection;
  Changed(id, ControlChange::Items);
  return true;
}

int Dialog::GetColumnCount(int id) const {
  const ControlState* c = Find(id);
  return c ? static_cast<int>(c->columns.size()) : 0;
}

// --- positions ---

void Dialog::SetRange(int id, int minimum, int maximum) {
  ControlState* c = Find(id);
  if (!c) return;
  // Reversed bounds are swapped: (10, 0) gives 0..10. The position is clamped again, so 50 in a
  // new range 0..20 becomes 20.
  if (minimum > maximum) std::swap(minimum, maximum);
  c->rangeMin = minimum;
  c->rangeMax = maximum;
  c->position = std::clamp(c->position, minimum, maximum);
  Changed(id, ControlChange::Range);
}

void Dialog::SetPos(int id, int position) {
  ControlState* c = Find(id);
  if (!c) return;
  c->position = std::clamp(position, c->rangeMin, c->rangeMax);
  Changed(id, ControlChange::Range);
}

// Stored as given; 0 leaves the step to the backend.
void Dialog::SetSteps(int id, int line, int page) {
  ControlState* c = Find(id);
  if (!c) return;
  c->lineStep = line;
  c->pageStep = page;
  Changed(id, ControlChange::Range);
}

int Dialog::GetPos(int id) const {
  const ControlState* c = Find(id);
  return c ? c->position : 0;
}

void Dialog::SetTick(int id, int position) {
  ControlState* c = Find(id);
  if (!c) return;
  // Each position is kept once, in the order it was first set.
  if (std::find(c->ticks.begin(), c->ticks.end(), position) == c->ticks.end()) c->ticks.push_back(position);
  Changed(id, ControlChange::Range);
}

void Dialog::SetImage(int id, const Bitmap& image) {
  ControlState* c = Find(id);
  if (!c) return;
  c->image = image;
  Changed(id, ControlChange::Image);
}

// --- rich edit ---

void Dialog::StreamIn(int id, std::string_view cp932) {
  ControlState* c = Find(id);
  if (!c) return;
  c->richText = RichFromCp932(cp932);
  if (c->limit > 0 && static_cast<int>(c->richText.size()) > c->limit)
    c->richText.resize(static_cast<std::size_t>(c->limit));
  c->selectionStart = c->selectionEnd = 0;
  c->modified = false;
  Changed(id, ControlChange::Text);
}

std::string Dialog::StreamOut(int id) const {
  const ControlState* c = Find(id);
  // Reads richText for any kind, so other kinds give empty text.
  return c ? Cp932FromRich(c->richText, true) : std::string();
}

void Dialog::SetSelection(int id, int start, int end) {
  ControlState* c = Find(id);
  if (!c) return;
  // Lengths count characters: richText positions, or the CP932 text converted to code points for
  // other kinds.
  const int length = c->decl.kind == ControlKind::RichEdit ? static_cast<int>(c->richText.size())
                                                           : static_cast<int>(Utf8ToUtf32(Cp932ToUtf8(c->text)).size());
  // With length 10: (4, -1) gives 4..10, (8, 3) is swapped to 3..8, and (12, 5) clamps start to 10
  // and swaps to 5..10.
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, length);
  if (start > end) std::swap(start, end);
  c->selectionStart = start;
  c->selectionEnd = end;
  Changed(id, ControlChange::Selection);
}

std::pair<int, int> Dialog::GetSelection(int id) const {
  const ControlState* c = Find(id);
  return c ? std::pair{c->selectionStart, c->selectionEnd} : std::pair{0, 0};
}

std::string Dialog::GetSelectedText(int id) const {
  const ControlState* c = Find(id);
  // Only a rich edit has selected text here; the selection bounds index richText.
  if (!c || c->decl.kind != ControlKind::RichEdit) return {};
  return Cp932FromRich(std::u32string_view(c->richText)
                           .substr(static_cast<std::size_t>(c->selectionStart),
                                   static_cast<std::size_t>(c->selectionEnd - c->selectionStart)),
                       true);
}

void Dialog::ReplaceSelection(int id, std::string_view cp932) {
  ControlState* c = Find(id);
  if (!c || c->decl.kind != ControlKind::RichEdit) return;
  std::u32string insert = RichFromCp932(cp932);
  // kept counts the characters outside the selection. With limit 10, eight characters and
  // selection 2..4, kept is 6, so an inserted "abcdef" is cut to "abcd".
  const std::size_t kept = c->richText.size() - static_cast<std::size_t>(c->selectionEnd - c->selectionStart);
  // The text limit holds for replacements too: what does not fit is cut.
  if (c->limit > 0 && kept + insert.size() > static_cast<std::size_t>(c->limit))
    insert.resize(static_cast<std::size_t>(c->limit) > kept ? static_cast<std::size_t>(c->limit) - kept : 0);
  c->richText.replace(static_cast<std::size_t>(c->selectionStart),
                      static_cast<std::size_t>(c->selectionEnd - c->selectionStart), insert);
  // The caret moves to the end of the inserted text, leaving an empty selection there.
  c->selectionStart += static_cast<int>(insert.size());
  c->selectionEnd = c->selectionStart;
  c->modified = true;
  Changed(id, ControlChange::Text);
}

int Dialog::FindText(int id, std::string_view what, int from, int to) const {
  const ControlState* c = Find(id);
  if (!c || what.empty()) return -1;
  // The needle goes through the same line-break rule, so "\r\n" in `what` matches a single "\n".
  const std::u32string needle = RichFromCp932(what);
  const int length = static_cast<int>(c->richText.size());
  if (to < 0 || to > length) to = length;
  from = std::clamp(from, 0, length);
  if (from >= to) return -1;
  // Truncating the view at `to` makes a match count only if it ends by `to`. In "abcab", "ab" from
  // 1 is found at 3.
  const std::u32string_view range = std::u32string_view(c->richText).substr(0, static_cast<std::size_t>(to));
  const std::size_t at = range.find(needle, static_cast<std::size_t>(from));
  return at == std::u32string_view::npos ? -1 : static_cast<int>(at);
}

int Dialog::LineFromChar(int id, int position) const {
  const ControlState* c = Find(id);
  if (!c) return 0;
  const int length = static_cast<int>(c->richText.size());
  position = std::clamp(position, 0, length);
  return static_cast<int>(std::count(c->richText.begin(), c->richText.begin() + position, U'\n'));
}

int Dialog::GetTextLength(int id) const {
  const ControlState* c = Find(id);
  if (!c) return 0;
  // For a rich edit this counts characters; for other kinds it counts CP932 bytes, so a
  // double-byte character counts 2, unlike the character positions of SetSelection.
  return c->decl.kind == ControlKind::RichEdit ? static_cast<int>(c->richText.size())
                                               : static_cast<int>(c->text.size());
}

void Dialog::SetModified(int id, bool modified) {
  ControlState* c = Find(id);
  // Sets the mark without notifying the host.
  if (c) c->modified = modified;
}

bool Dialog::IsModified(int id) const {
  const ControlState* c = Find(id);
  return c && c->modified;
}

// --- focus and timers ---

void Dialog::SetFocus(int id) {
  ControlState* c = Find(id);
  // Refocusing the focused control runs no events.
  if (!c || !TakesFocus(*c) || focused_ == id || !open_ || ended_) return;
  const int previous = focused_;
  focused_ = id;
  // The host moves the widget focus first. Then focus-lost runs for the old control, and
  // focus-gained runs for the new one only if that handler left things as they were.
  if (host_) host_->FocusControl(id);
  if (previous != 0) OnFocusLost(previous);
  if (ended_ || focused_ != id) return;  // the lost-focus handler ended the dialog or moved the focus
  OnFocusGained(id);
}

void Dialog::NextControl(bool previous) {
  const int count = static_cast<int>(controls_.size());
  // With no controls, the modulo below would divide by zero.
  if (count == 0) return;
  int at = -1;
  if (focused_ != 0) {
    auto it = index_.find(focused_);
    if (it != index_.end()) at = static_cast<int>(it->second);
  }
  for (int k = 1; k <= count; ++k) {
    // Adding 2*count keeps the left operand non-negative. With five controls and the focus on 3,
    // forward tries 4,0,1,2,3 and backward 2,1,0,4,3. With no focus, forward starts at 0 and
    // backward at the last control.
    const int i = ((at < 0 ? (previous ? 0 : -1) : at) + (previous ? -k : k) + 2 * count) % count;
    if (TakesFocus(controls_[static_cast<std::size_t>(i)])) {
      SetFocus(controls_[static_cast<std::size_t>(i)].decl.id);
      return;
    }
  }
}

void Dialog::SetTimer(int timerId, int milliseconds, TimerKind kind) {
  // The timer is registered even without a host, and setting an existing id again replaces its
  // kind. Only an attached host starts it.
  timers_[timerId] = kind;
  if (host_) host_->StartTimer(timerId, milliseconds, kind);
}

void Dialog::KillTimer(int timerId) {
  // The host is told only when the id was registered.
  if (timers_.erase(timerId) && host_) host_->StopTimer(timerId);
}

void Dialog::RedrawItem(int id) {
  if (host_) host_->RedrawItem(id);
}

// --- input ---

bool Dialog::UserFocus(int id) {
  // Unlike SetFocus, this refuses disabled or hidden controls and reports whether the focus move
  // was accepted.
  ControlState* c = Accepting(id);
  if (!c || !TakesFocus(*c)) return false;
  SetFocus(id);
  return true;
}

bool Dialog::UserClick(int id) {
  ControlState* c = Accepting(id);
  if (!c) return false;
  const ControlKind kind = c->decl.kind;
  if (kind == ControlKind::StaticText || kind == ControlKind::GroupBox) return false;
  // Focus handlers may end the dialog, and the control is then looked up again before its state
  // changes.
  SetFocus(id);  // a click takes the focus first, as the pointer does
  if (ended_) return true;
  c = Find(id);
  if (kind == ControlKind::CheckBox) {
    // A click toggles between 0 and 1, so an indeterminate 2 becomes 1.
    c->check = c->check == 1 ? 0 : 1;
    Changed(id, ControlChange::Check);
  } else if (kind == ControlKind::RadioButton) {
    const std::size_t self = index_.at(id);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      ControlState& other = controls_[i];
      // Only radios of the same group and the same set are cleared. The clicked radio ends checked
      // even if it already was.
      if (other.decl.kind == ControlKind::RadioButton && other.decl.group == c->decl.group &&
          radioSet_[i] == radioSet_[self] && other.check != 0 && i != self) {
        other.check = 0;
        Changed(other.decl.id, ControlChange::Check);
      }
    }
    c->check = 1;
    Changed(id, ControlChange::Check);
  }
  // OK and Cancel buttons go to OnOk and OnCancel. A non-button control with one of those ids
  // still gets OnClick.
  if (IsButtonKind(kind) && id == kIdOk)
    OnOk();
  else if (IsButtonKind(kind) && id == kIdCancel)
    OnCancel();
  else
    OnClick(id);
  return true;
}

bool Dialog::UserType(int id, std::string_view cp932) {
  ControlState* c = Accepting(id);
  if (!c) return false;
  const ControlKind kind = c->decl.kind;
  // Drop-list combos have no edit part, so typing is refused there.
  const bool editable = kind == ControlKind::Edit || kind == ControlKind::RichEdit ||
                        (kind == ControlKind::ComboBox && !(c->decl.style & control_style::kDropList));
  if (!editable || (c->decl.style & control_style::kReadOnly)) return false;
  SetFocus(id);
  if (ended_) return true;
  c = Find(id);
  // A rich edit inserts at its selection. Edits and combos replace their whole text, with
  // lower-casing and the byte limit applied without splitting a double-byte character.
  if (kind == ControlKind::RichEdit) {
    ReplaceSelection(id, cp932);
  } else {
    std::string text = (c->decl.style & control_style::kLowerCase) ? LowerCaseCp932(cp932) : std::string(cp932);
    if (c->limit > 0) text.resize(Cp932PrefixLength(text, static_cast<std::size_t>(c->limit)));
    c->text = std::move(text);
    Changed(id, ControlChange::Text);
  }
  OnTextChanged(id);
  return true;
}

bool Dialog::UserSelect(int id, int row) {
  ControlState* c = Accepting(id);
  if (!c) return false;
  const ControlKind kind = c->decl.kind;
  if (!IsListKind(kind) && kind != ControlKind::ListControl) return false;
  if (row < -1 || row >= GetCount(id)) return false;
  // Selecting a tab does not move the focus; other list kinds take it first.
  if (kind != ControlKind::TabControl) SetFocus(id);
  if (ended_) return true;
  c = Find(id);
  // Row -1 leaves a multi-selection empty.
  if (c->decl.style & control_style::kMultiSelect) {
    // A plain click selects this row alone.
    c->selectedRows.clear();
    if (row >= 0) c->selectedRows.push_back(row);
  }
  c->selection = row;
  // A combo copies the chosen item into its text; -1 leaves the text as it was.
  if (kind == ControlKind::ComboBox && row >= 0) c->text = c->items[static_cast<std::size_t>(row)];
  Changed(id, ControlChange::Selection);
  OnSelectionChanged(id);
  return true;
}

bool Dialog::UserToggleSelection(int id, int row) {
  ControlState* c = Accepting(id);
  if (!c || !(c->decl.style & control_style::kMultiSelect) || row < 0 || row >= GetCount(id)) return false;
  SetFocus(id);
  if (ended_) return true;
  c = Find(id);
  auto it = std::find(c->selectedRows.begin(), c->selectedRows.end(), row);
  if (it == c->selectedRows.end())
    c->selectedRows.push_back(row);
  else
    c->selectedRows.erase(it);
  // The current row follows the toggled row even when it was just deselected.
  c->selection = row;
  Changed(id, ControlChange::Selection);
  OnSelectionChanged(id);
  return true;
}

bool Dialog::UserDoubleClick(int id, int row) {
  ControlState* c = Accepting(id);
  if (!c) return false;
  // A list double click with a row selects it first, running OnSelectionChanged. If that selection
  // is refused, no double-click event follows. Any other control, or row -1, only takes the focus.
  if ((IsListKind(c->decl.kind) || c->decl.kind == ControlKind::ListControl) && row >= 0) {
    if (!UserSelect(id, row)) return false;
    if (ended_) return true;
  } else {
    SetFocus(id);
    if (ended_) return true;
  }
  OnDoubleClick(id);
  return true;
}

bool Dialog::UserScroll(int id, int position) {
  ControlState* c = Accepting(id);
  if (!c) return false;
  const ControlKind kind = c->decl.kind;
  // Scrolling neither moves the focus nor steps by lineStep or pageStep; the position comes
  // clamped from the caller.
  if (kind != ControlKind::ScrollBar && kind != ControlKind::Slider && kind != ControlKind::Spin) return false;
  c->position = std::clamp(position, c->rangeMin, c->rangeMax);
  Changed(id, ControlChange::Range);
  OnScroll(id);
  return true;
}

bool Dialog::UserKey(int id, int key, unsigned modifiers) {
  // Keys and the wheel skip the Accepting gate: id may be 0 or any control, and a handler's false
  // lets the control handle the input.
  if (!open_ || ended_) return false;
  return OnKeyDown(id, key, modifiers);
}

bool Dialog::UserWheel(int id, int delta) {
  if (!open_ || ended_ || delta == 0) return false;
  return OnMouseWheel(id, delta);
}

bool Dialog::UserCommand(int commandId) {
  if (!open_ || ended_) return false;
  OnCommand(commandId);
  return true;
}

bool Dialog::UserEnter() {
  if (!open_ || ended_) return false;
  const ControlState* focused = Find(focused_);
  // A writable rich edit takes Enter as one line break at its selection, counted as a text change.
  if (focused && focused->decl.kind == ControlKind::RichEdit && !(focused->decl.style & control_style::kReadOnly)) {
    ReplaceSelection(focused_, "\n");
    OnTextChanged(focused_);
    return true;
  }
  if (focused && focused->decl.kind == ControlKind::Edit && (focused->decl.style & control_style::kWantReturn))
    return true;  // the edit takes the line break itself
  // Enter presses the focused push button, else the default button, else OK.
  if (focused && (focused->decl.kind == ControlKind::PushButton || focused->decl.kind == ControlKind::BitmapButton ||
                  focused->decl.kind == ControlKind::OwnerDrawButton))
    return UserClick(focused_);
  // The first enabled, visible default button in table order is clicked. One with the OK id is
  // skipped here and reached through OnOk instead.
  for (const ControlState& c : controls_) {
    if ((c.decl.style & control_style::kDefaultButton) && c.decl.id != kIdOk && c.enabled && c.visible)
      return UserClick(c.decl.id);
  }
  OnOk();
  return true;
}

bool Dialog::UserEscape() {
  if (!open_ || ended_) return false;
  OnCancel();
  return true;
}

bool Dialog::UserTimer(int timerId) {
  if (!open_ || ended_) return false;
  auto it = timers_.find(timerId);
  if (it == timers_.end()) return false;
  // A one-shot timer is removed before OnTimer, so the handler can arm it again with SetTimer.
  // Ticks for unknown or killed ids are refused.
  if (it->second == TimerKind::OneShot) {
    timers_.erase(it);
    if (host_) host_->StopTimer(timerId);
  }
  OnTimer(timerId);
  return true;
}

bool Dialog::UserSetSelection(int id, int start, int end) {
  // The range is normalised the same way as in SetSelection.
  if (!Accepting(id)) return false;
  SetSelection(id, start, end);
  return true;
}

bool Dialog::UserReplaceText(int id, std::string_view cp932) {
  ControlState* c = Accepting(id);
  // Edits, combos, refused and unknown controls all go through UserType, which checks Accepting
  // again and applies its own rules.
  if (!c || c->decl.kind != ControlKind::RichEdit) return UserType(id, cp932);
  if (c->decl.style & control_style::kReadOnly) return false;
  std::u32string text = RichFromCp932(cp932);
  // For a rich edit the limit cuts in characters, no lower-casing applies, and the old selection
  // is clamped to the new length.
  if (c->limit > 0 && text.size() > static_cast<std::size_t>(c->limit)) text.resize(static_cast<std::size_t>(c->limit));
  c->richText = std::move(text);
  const int length = static_cast<int>(c->richText.size());
  c->selectionStart = std::min(c->selectionStart, length);
  c->selectionEnd = std::min(c->selectionEnd, length);
  c->modified = true;
  Changed(id, ControlChange::Text);
  OnTextChanged(id);
  return true;
}

void Dialog::PaintItem(int id, DeviceContext& dc, const OwnerDrawItem& item) {
  // Painting is passed on only for owner-draw buttons, and is not gated by whether the dialog is
  // open.
  const ControlState* c = Find(id);
  if (!c || c->decl.kind != ControlKind::OwnerDrawButton) return;
  OnDrawItem(id, dc, item);
}

}  // namespace platform
