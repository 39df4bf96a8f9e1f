/*
 * Passes each run-host call on to the attached view, and otherwise falls back to start-up
 * behaviour. Boxes go to the platform's message box, list lines collect in pending_, message
 * pumping and beeps go to the platform, and TickMs uses RunHost's own clock. DrawCommandSegment
 * hands back its pen, RunNfsTransfer reports 0, and every other call does nothing. Attaching or
 * detaching can happen between any two calls, since each method checks target_ afresh.
 */
#include "kelto_qup/shell/host_relay.h"

#include "platform/application.h"
#include "platform/message_box.h"

namespace qup::shell {

namespace {

constexpr unsigned kStopIcon = 0x10;

}  // namespace

std::vector<std::string> HostRelay::TakePendingLines() {
  std::vector<std::string> lines;
  // The swap hands the kept strings over without copying them and leaves pending_ empty, so a
  // second call returns nothing until new lines are kept.
  lines.swap(pending_);
  return lines;
}

void HostRelay::ShowErrorBox(std::string_view text) {
  if (target_ != nullptr) {
    target_->ShowErrorBox(text);
  } else {
    platform::ShowMessageBox(text, {}, kStopIcon);
  }
}

int HostRelay::AddListLine(std::string_view text) {
  if (target_ != nullptr) return target_->AddListLine(text);
  // Before a view exists the line is kept in order; the returned number is its index in pending_,
  // so the third kept line gets 2, the same index DeleteListLine takes.
  pending_.emplace_back(text);
  return static_cast<int>(pending_.size()) - 1;
}

void HostRelay::SelectListLine(int index) {
  if (target_ != nullptr) target_->SelectListLine(index);
}

void HostRelay::DeleteListLine(int index) {
  if (target_ != nullptr) {
    target_->DeleteListLine(index);
  } else if (index >= 0 && index < static_cast<int>(pending_.size())) {
    pending_.erase(pending_.begin() + index);
  }
}

void HostRelay::PumpMessages() {
  if (target_ != nullptr) {
    target_->PumpMessages();
  } else {
    platform::PumpMessages();
  }
}

void HostRelay::RefreshViewDc() {
  if (target_ != nullptr) target_->RefreshViewDc();
}

void HostRelay::FlushPanes() {
  if (target_ != nullptr) target_->FlushPanes();
}

void HostRelay::AddDisplayRecord(const std::array<std::uint32_t, 8>& words) {
  if (target_ != nullptr) target_->AddDisplayRecord(words);
}

void HostRelay::DrawPathStep(int channel, const handover::NcElement& move) {
  if (target_ != nullptr) target_->DrawPathStep(channel, move);
}

void HostRelay::SetTitleText(std::string_view text) {
  if (target_ != nullptr) target_->SetTitleText(text);
}

void HostRelay::Beep() {
  if (target_ != nullptr) {
    target_->Beep();
  } else {
    platform::Beep();
  }
}

// Without a view the base class's clock is used, so timing keeps working during start-up.
std::uint64_t HostRelay::TickMs() { return target_ != nullptr ? target_->TickMs() : RunHost::TickMs(); }

}  // namespace qup::shell

namespace qup::shell {

void HostRelay::DrawCheckSegment(double x, double y, double z, int kind) {
  if (target_ != nullptr) target_->DrawCheckSegment(x, y, z, kind);
}

int HostRelay::DrawCommandSegment(double x, double y, double z, int kind, int pen, bool record) {
  // Without a view nothing is drawn and the pen given comes back unchanged, so callers that carry
  // the pen forward keep their value.
  return target_ != nullptr ? target_->DrawCommandSegment(x, y, z, kind, pen, record) : pen;
}

void HostRelay::ClearList() {
  if (target_ != nullptr) {
    target_->ClearList();
  } else {
    pending_.clear();
  }
}

void HostRelay::ShowMonitor(bool shown) {
  if (target_ != nullptr) target_->ShowMonitor(shown);
}

void HostRelay::SetMonitorTexts(const std::array<std::string, 16>& lines) {
  if (target_ != nullptr) target_->SetMonitorTexts(lines);
}

void HostRelay::CloseMonitor() {
  if (target_ != nullptr) target_->CloseMonitor();
}

void HostRelay::ShowExclamationBox(std::string_view text) {
  if (target_ != nullptr) {
    target_->ShowExclamationBox(text);
  } else {
    platform::ShowMessageBox(text, {}, 0x30);
  }
}

void HostRelay::RedrawView() {
  if (target_ != nullptr) target_->RedrawView();
}

// Without a view no transfer runs and 0 is reported.
int HostRelay::RunNfsTransfer(int fromList) { return target_ != nullptr ? target_->RunNfsTransfer(fromList) : 0; }

}  // namespace qup::shell
