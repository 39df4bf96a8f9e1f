#pragma once
// The desktop side of an open dialog: real widgets built from the control
// table, laid out automatically (group boxes as frames, a label and its field
// on one row, neighbouring buttons together, tab pages), bound both ways to
// the dialog's model. The window fits the screen: the controls scroll when
// they need more room than the screen has, the buttons that end the table
// stay in sight below them, and a field entered from the keyboard or by the
// dialog's own focus move has its whole text selected, so typing replaces it.
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/dialog.h"

class QGridLayout;
class QPlainTextEdit;
class QTimer;

namespace platform::qt {

class QtDialogHost : public DialogHost {
 public:
  QtDialogHost(Dialog& dialog, QWidget* parent);
  ~QtDialogHost() override;

  QDialog* Window() {
    FlushPendingItems();
    return window_;
  }
  QWidget* Widget(int controlId) const;
  // Shows the dialog and runs its modal loop until it ends.
  void RunModal();
  void ShowModeless();

  void Refresh(int controlId, ControlChange what) override;
  void RefreshTitle() override;
  void FocusControl(int controlId) override;
  void StartTimer(int timerId, int milliseconds, TimerKind kind) override;
  void StopTimer(int timerId) override;
  void RedrawItem(int controlId) override;
  void Ended(int code) override;

  Dialog& Model() { return dialog_; }
  bool Syncing() const { return syncing_; }

 private:
  void Build();
  QWidget* MakeWidget(const ControlState& c, QWidget* parent);
  void Connect(const ControlState& c, QWidget* w);
  void Sync(const ControlState& c, ControlChange what);
  void ApplyColors();
  // Sizes the window to its controls, but no larger than the screen holds.
  void FitToScreen();
  // Gives each control with a size hint its least size (see the source).
  void ApplySizeHints();
  void PushRichEdit(int id, QPlainTextEdit* edit);
  // Item lists are refreshed once per turn of the event loop, so filling a
  // list row by row stays linear.
  void FlushPendingItems();
  int ControlIdOf(QWidget* w) const;
  void WidenForTitle();

  Dialog& dialog_;
  // False from the moment the host goes. A handler of the model may end the
  // dialog and destroy its host (DestroyWindow) while a widget's signal is
  // still being handled: what runs after the model's call asks this first
  // and touches neither the host nor the model once it is false.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QPointer<QDialog> window_;
  std::unique_ptr<QObject> receiver_;  // owns the connections; gone with the host
  std::map<int, QWidget*> widgets_;
  std::map<QWidget*, QWidget*> labels_;  // field -> the label laid out beside it
  std::vector<std::pair<const ControlSpec*, QWidget*>> hinted_;  // controls with a size hint
  QSize hintLimit_;                                             // the most a hint may ask
  std::map<int, QTimer*> timers_;
  QEventLoop* loop_ = nullptr;
  bool syncing_ = false;
  int echo_ = 0;       // the rich edit whose own report is being handled
  int reportingId_ = 0;  // the control whose widget is reporting user input
  std::set<int> pendingItems_;
  bool flushScheduled_ = false;
};

// The window of an open dialog (null when the dialog is not open on the
// desktop backend). For tests and the dialog's own screenshots.
QDialog* DialogWindow(const Dialog& dialog);

}  // namespace platform::qt
