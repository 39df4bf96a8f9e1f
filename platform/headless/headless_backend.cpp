/*
 * Plays out a test's script in place of a desktop: queued answers for message boxes, choosers and
 * dialogs are taken front first, and what was shown is recorded for the test to check. Modal
 * dialogs run at once: opened, handed to the once-responder for their template id or else the
 * always responder, and ended with Cancel and a recorded problem if still open. Posted events run
 * in PumpMessages, followed by the pending view paints. Modeless dialogs are kept with their owner
 * frame for CloseOwnedBy; their host takes them off the lists when it is destroyed.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>

#include "platform/gl_context.h"
#include "platform/headless/headless_frame.h"
#include "platform/headless/headless_view.h"
#include "platform/recording_context.h"

namespace platform::headless {

namespace {

// The headless side of an open dialog: widgets are not needed, the model is
// what tests read. It only tells the backend when a modeless dialog goes.
class HeadlessDialogHost : public DialogHost {
 public:
  HeadlessDialogHost(HeadlessBackend& backend, Dialog& dialog, bool modeless)
      : backend_(backend), dialog_(dialog), modeless_(modeless) {}
  // Destroying the host of a modeless dialog removes the dialog from modeless_ and modelessOwner_,
  // so CloseOwnedBy does not reach it afterwards.
  ~HeadlessDialogHost() override {
    if (modeless_) backend_.ForgetModeless(&dialog_);
  }
  // The host calls do nothing: tests read the dialog's model, and RunModal checks HasEnded itself
  // rather than waiting for Ended.
  void Refresh(int, ControlChange) override {}
  void RefreshTitle() override {}
  void FocusControl(int) override {}
  void StartTimer(int, int, TimerKind) override {}
  void StopTimer(int) override {}
  void RedrawItem(int) override {}
  void Ended(int) override {}

 private:
  HeadlessBackend& backend_;
  Dialog& dialog_;
  bool modeless_;
};

}  // namespace

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend& InstallHeadlessBackend() {
  // No GL windows without a screen: a desktop backend's factory left from
  // before would fail over every headless view. A test that renders
  // off-screen installs those windows after this.
  SetGlWindowFactory({});
  return static_cast<HeadlessBackend&>(InstallBackend(std::make_unique<HeadlessBackend>()));
}

// --- script ---

void HeadlessBackend::WhenDialogOpens(int templateId, DialogResponder responder) {
  // Once-responders queue per template id, and each modal opening uses the front one before any
  // always responder.
  onceResponders_[templateId].push_back(std::move(responder));
}

void HeadlessBackend::WhenDialogOpensAlways(int templateId, DialogResponder responder) {
  // A later call replaces the always responder for that template id; it serves each opening whose
  // once-queue is empty.
  alwaysResponders_[templateId] = std::move(responder);
}

void HeadlessBackend::AnswerMessageBox(int answer) { messageAnswers_.push_back(answer); }
void HeadlessBackend::AnswerFileChooser(std::optional<std::string> p) { fileAnswers_.push_back(std::move(p)); }
void HeadlessBackend::AnswerFolderChooser(std::optional<std::string> p) { folderAnswers_.push_back(std::move(p)); }
void HeadlessBackend::AnswerColorChooser(std::optional<Color> c) { colorAnswers_.push_back(c); }
void HeadlessBackend::AnswerFontChooser(std::optional<Font> f) { fontAnswers_.push_back(std::move(f)); }
void HeadlessBackend::AnswerPrinterChooser(std::optional<PrinterSetup> s) { printerAnswers_.push_back(std::move(s)); }

// True when some shown message box's text contains `text`; an empty `text` matches any box shown,
// but nothing when no box was shown.
bool HeadlessBackend::WasShown(std::string_view text) const {
  return std::any_of(messageBoxes_.begin(), messageBoxes_.end(),
                     [&](const ShownMessageBox& m) { return m.request.text.find(text) != std::string::npos; });
}

// --- events ---

void HeadlessBackend::Post(std::function<void()> event) { queue_.push_back(std::move(event)); }

// Runs queued events one by one (an event may pump again: the inner pump
// takes the next events), then the repaints that are due.
void HeadlessBackend::PumpMessages() {
  // The queue is checked again after each event, so events posted while running are taken in the
  // same pump; each event is moved out and popped before it runs, so a nested pump does not run it
  // again.
  while (!queue_.empty()) {
    std::function<void()> event = std::move(queue_.front());
    queue_.pop_front();
    event();
  }
  // A paint may invalidate again; each view paints at most once per pump.
  const std::vector<HeadlessView*> views = views_;
  // The views are walked over a copy because a paint may add or remove views; a view removed
  // during the loop is no longer in views_ and is skipped.
  for (HeadlessView* v : views)
    if (std::find(views_.begin(), views_.end(), v) != views_.end() && v->PaintPending()) v->Paint();
}

int HeadlessBackend::RunEventLoop() {
  // Quit is reset first; the loop stops on QuitEventLoop or when no event is left, so a script
  // without a quit still returns, with quitCode_ as it stands.
  quit_ = false;
  PumpMessages();
  while (!quit_ && !queue_.empty()) PumpMessages();
  return quitCode_;
}

void HeadlessBackend::QuitEventLoop(int code) {
  quit_ = true;
  quitCode_ = code;
}

bool HeadlessBackend::Beep() {
  // With beepFails_ set the beep fails and is not counted.
  if (beepFails_) return false;
  ++beeps_;
  return true;
}

// --- windows ---

std::unique_ptr<Frame> HeadlessBackend::CreateFrame() { return std::make_unique<HeadlessFrame>(*this); }

void HeadlessBackend::RemoveFrame(HeadlessFrame* f) { std::erase(frames_, f); }
void HeadlessBackend::RemoveView(HeadlessView* v) { std::erase(views_, v); }

void HeadlessBackend::ForgetModeless(Dialog* d) {
  std::erase(modeless_, d);
  modelessOwner_.erase(d);
}

void HeadlessBackend::CloseOwnedBy(const Frame* owner) {
  // Owned dialogs are gathered first, since destroying one can take it out of modelessOwner_
  // through its host while the map is walked.
  std::vector<Dialog*> owned;
  for (const auto& [dialog, o] : modelessOwner_)
    if (o == owner) owned.push_back(dialog);
  for (Dialog* d : owned) d->DestroyWindow();
}

int HeadlessBackend::RunModal(Dialog& dialog) {
  dialog.Attach(std::make_unique<HeadlessDialogHost>(*this, dialog, false));
  dialogsOpened_.push_back(dialog.TemplateId());
  ++modalDepth_;
  // Open may end the dialog itself; no responder is taken then.
  dialog.Open();
  if (!dialog.HasEnded()) {
    DialogResponder responder;
    auto once = onceResponders_.find(dialog.TemplateId());
    if (once != onceResponders_.end() && !once->second.empty()) {
      responder = std::move(once->second.front());
      once->second.pop_front();
    } else if (auto always = alwaysResponders_.find(dialog.TemplateId()); always != alwaysResponders_.end()) {
      // The always responder is copied, not moved, so it serves later openings too.
      responder = always->second;
    }
    if (responder) {
      DialogDriver driver(dialog);
      responder(driver);
    }
    if (!dialog.HasEnded()) {
      // Dialog 101 with no responder, for example, records "dialog 101 opened with no answer;
      // ended with Cancel".
      problems_.push_back("dialog " + std::to_string(dialog.TemplateId()) +
                          (responder ? " was not ended by its answer" : " opened with no answer") +
                          "; ended with Cancel");
      dialog.EndDialog(kIdCancel);
    }
  }
  // Depth is recorded before the decrement, so a dialog opened from inside another's responder
  // shows depth 2.
  dialogRuns_.push_back({dialog.TemplateId(), modalDepth_, dialog.EndCode()});
  --modalDepth_;
  return dialog.EndCode();
}

bool HeadlessBackend::CreateModeless(Dialog& dialog, Frame* owner) {
  dialog.Attach(std::make_unique<HeadlessDialogHost>(*this, dialog, true));
  modeless_.push_back(&dialog);
  modelessOwner_[&dialog] = owner;
  dialog.Open();
  // Headless creation of a modeless dialog does not fail.
  return true;
}

// --- boxes and choosers ---

int HeadlessBackend::ShowMessageBox(const MessageBoxRequest& request) {
  // The default for the buttons stands without a scripted answer; a scripted answer the buttons
  // cannot give is still used up, logged as a problem, and the default is returned.
  int answer = DefaultAnswer(request.buttons);
  if (!messageAnswers_.empty()) {
    const int scripted = messageAnswers_.front();
    messageAnswers_.pop_front();
    if (IsValidAnswer(request.buttons, scripted))
      answer = scripted;
    else
      problems_.push_back("message box answered " + std::to_string(scripted) + ", which it cannot give");
  }
  messageBoxes_.push_back({request, answer});
  return answer;
}

template <class T>
std::optional<T> HeadlessBackend::TakeAnswer(std::deque<std::optional<T>>& queue, std::optional<T> fallback) {
  // An empty queue gives the fallback; a queued nullopt is a scripted cancel.
  if (queue.empty()) return fallback;
  std::optional<T> a = std::move(queue.front());
  queue.pop_front();
  return a;
}

// Without a scripted answer every chooser is cancelled: nothing is chosen
// behind the test's back.
std::optional<std::string> HeadlessBackend::ChooseFile(const FileChooserRequest& request) {
  // Each file request is kept for the test to check, also when it is cancelled.
  fileRequests_.push_back(request);
  return TakeAnswer<std::string>(fileAnswers_, std::nullopt);
}

std::optional<std::string> HeadlessBackend::ChooseFolder(const std::string&, const std::string&) {
  return TakeAnswer<std::string>(folderAnswers_, std::nullopt);
}

std::optional<Color> HeadlessBackend::ChooseColor(Color) { return TakeAnswer<Color>(colorAnswers_, std::nullopt); }
std::optional<Font> HeadlessBackend::ChooseFont(const Font&) { return TakeAnswer<Font>(fontAnswers_, std::nullopt); }
std::optional<PrinterSetup> HeadlessBackend::ChoosePrinter(const PrinterSetup&) {
  return TakeAnswer<PrinterSetup>(printerAnswers_, std::nullopt);
}

std::unique_ptr<DeviceContext> HeadlessBackend::CreateMemoryContext(Size size) {
  return std::make_unique<RecordingContext>(size);
}

}  // namespace platform::headless
