/*
 * HeadlessView stands in for an on-screen view: drawing lands in a shared primitive log, and
 * painting happens only when a test calls Paint, or UpdateNow while a paint is pending. The
 * test-side methods pass mouse, key, size, focus and timer events to the handler, when one is set.
 * Timers are only recorded and fire through TickTimer. The list box keeps its rows and selection
 * in memory. Each view registers itself with the backend while it lives.
 */
#include "platform/headless/headless_view.h"

#include <cstdlib>

#include "platform/headless/headless_backend.h"

namespace platform::headless {

int HeadlessViewListBox::HeightForRows(int rows) const {
  // A negative font height counts by its size and zero falls back to 16: height -12 and 3 rows
  // give 3*12 + 4 + 16 = 56.
  const int row = font_.height != 0 ? std::abs(font_.height) : 16;
  return rows * row + 2 * 2 + 16;
}

int HeadlessViewListBox::AddString(std::string_view cp932) {
  rows_.emplace_back(cp932);
  return static_cast<int>(rows_.size()) - 1;
}

void HeadlessViewListBox::DeleteString(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_.erase(rows_.begin() + row);
  // Keeps the selection on the same row: with row 5 selected, deleting row 2 moves it to 4, and
  // deleting row 5 clears it to -1.
  if (selection_ == row) {
    selection_ = -1;
  } else if (selection_ > row) {
    --selection_;
  }
}

void HeadlessViewListBox::ResetContent() {
  rows_.clear();
  selection_ = -1;
}

std::string HeadlessViewListBox::GetString(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return rows_[static_cast<std::size_t>(row)];
}

void HeadlessViewListBox::SetCurSel(int row) {
  // An index out of range, including -1, clears the selection rather than being kept.
  selection_ = (row >= 0 && row < static_cast<int>(rows_.size())) ? row : -1;
}

HeadlessView::HeadlessView(HeadlessBackend& backend) : backend_(backend) { backend_.AddView(this); }
HeadlessView::~HeadlessView() { backend_.RemoveView(this); }

// The context is handed the view's own log, so what it draws stays visible in Primitives() until
// the next Paint clears it.
std::unique_ptr<DeviceContext> HeadlessView::GetDC() { return std::make_unique<RecordingContext>(size_, log_); }

void HeadlessView::UpdateNow() {
  if (paintPending_) Paint();
}

void HeadlessView::Paint() {
  // The flag is cleared and the count raised even without a handler, so tests can count paints of
  // a bare view.
  paintPending_ = false;
  log_->clear();
  ++paintCount_;
  if (!handler_) return;
  RecordingContext dc(size_, log_);
  handler_->OnPaint(dc);
}

// The interval is ignored; a timer fires only when a test calls TickTimer.
void HeadlessView::SetTimer(int timerId, int, TimerKind kind) { timers_[timerId] = kind; }
void HeadlessView::KillTimer(int timerId) { timers_.erase(timerId); }

Bitmap HeadlessView::CopyClientArea(const Rect& area) const {
  const Rect r = area.Normalized();
  // Recorded primitives are not rendered: the copy is plain background colour, sized from the
  // normalized rectangle so swapped corners still give a positive size.
  return Bitmap(r.Width(), r.Height(), background_);
}

void HeadlessView::Mouse(const MouseEvent& event) {
  if (handler_) handler_->OnMouse(event);
}

void HeadlessView::Key(int key, unsigned modifiers) {
  if (handler_) handler_->OnKeyDown(key, modifiers);
}

void HeadlessView::Resize(int width, int height) {
  size_ = {width, height};
  // The view is marked for repaint before OnSize, so a handler that calls UpdateNow paints at the
  // new size.
  paintPending_ = true;
  if (handler_) handler_->OnSize(width, height);
}

void HeadlessView::FocusLost() {
  focused_ = false;
  if (handler_) handler_->OnFocusLost();
}

bool HeadlessView::TickTimer(int timerId) {
  auto it = timers_.find(timerId);
  if (it == timers_.end()) return false;
  // A one-shot timer is removed before OnTimer runs, so a handler that sets it again keeps the new
  // one.
  if (it->second == TimerKind::OneShot) timers_.erase(it);
  if (handler_) handler_->OnTimer(timerId);
  return true;
}

}  // namespace platform::headless
