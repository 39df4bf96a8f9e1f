/*
 * Declares the Qt side of the desktop window: QtFrame wraps a QMainWindow with its menus,
 * toolbars, command states, timers and one QtView. QtView pairs a QtViewWidget with the backing
 * QImage that device contexts draw into, through a painter shared by every context of that view.
 * The widget receives Qt's paint, resize, mouse, wheel, key and focus events and reaches the
 * view's handler through its owner pointer, which Detach clears before the view goes. Commands are
 * kept by numeric id: one id may map to several actions, and each toolbar keeps the ids of its
 * buttons.
 */
#pragma once
// The desktop main window and its view surface.
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/frame.h"
#include "platform/qt/raster_context.h"

class QAction;
class QListWidget;
class QMenu;
class QTimer;
class QToolBar;

namespace platform::qt {

class QtView;

// The view: a widget that shows its backing image. Painting clears the image
// to the background colour and lets the handler draw; a device context taken
// at any other moment draws into the same image and the widget is updated
// when the context goes away.
class QtViewWidget final : public QWidget {
 public:
  explicit QtViewWidget(QtView& owner, QWidget* parent);
  // The view goes before its widget: events that still arrive are dropped.
  void Detach() { owner_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }  // Tab belongs to the view

 private:
  ViewHandler* Handler() const;
  QtView* owner_;
};

// The view's list box: a list widget over the view; its keys go to the view's handler.
class QtViewListBox final : public ViewListBox {
 public:
  explicit QtViewListBox(QtView& view);
  void SetRect(const Rect& r) override;
  Rect GetRect() const override;
  void Show(bool on) override;
  bool IsVisible() const override;
  int AddString(std::string_view cp932) override;
  void DeleteString(int row) override;
  void ResetContent() override;
  int GetCount() const override;
  std::string GetString(int row) const override;
  void SetCurSel(int row) override;
  int GetCurSel() const override;
  void SetFont(const Font& font) override;
  int HeightForRows(int rows) const override;
  QListWidget* Widget() const { return list_; }

 private:
  QListWidget* list_;
};

// Owns the widget, the backing image and the painter shared by its device contexts; the widget
// calls Paint, Resized, Showing and Shown back into it.
class QtView final : public ViewSurface {
 public:
  explicit QtView(QWidget* parent);
  ~QtView() override;

  QtViewWidget* Widget() const { return widget_; }

  // Not owned: a later call replaces the handler, and passing null leaves the view without one.
  void SetHandler(ViewHandler* handler) override { handler_ = handler; }
  std::unique_ptr<DeviceContext> GetDC() override;
  void Invalidate() override;
  void UpdateNow() override;
  Size ClientSize() const override;
  void SetBackgroundColor(Color c) override;
  void SetTimer(int timerId, int milliseconds, TimerKind kind) override;
  void KillTimer(int timerId) override;
  void SetCursor(int cursorId) override;
  void SetFocus() override;
  Bitmap CopyClientArea(const Rect& area) const override;
  ViewListBox& ListBox() override;

  // --- called by the widget ---
  void Paint();
  void Resized(int width, int height);
  ViewHandler* Handler() const { return handler_; }
  // Returned by reference, so the widget shows the very pixels the contexts drew.
  QImage& Image() { return image_; }
  // While the widget is showing the image, drawing posts no further update request; Shown lifts
  // that again.
  void Showing() { painter_->Showing(); }
  void Shown() { painter_->Shown(); }

 private:
  QtViewWidget* widget_;
  ViewHandler* handler_ = nullptr;
  QImage image_;
  std::shared_ptr<SharedPainter> painter_;  // every context of this view draws through it
  Color background_ = 0xFFFFFF;
  bool paintPending_ = true;
  // Qt timers keyed by the system's timer id, so KillTimer can find the timer SetTimer made for
  // the same id.
  std::map<int, QTimer*> timers_;
  std::unique_ptr<QtViewListBox> listBox_;
};

class QtFrame final : public Frame {
 public:
  QtFrame();
  ~QtFrame() override;

  QMainWindow* Window() const { return window_; }

  void SetMenu(const std::vector<MenuItem>& menuBar) override;
  void AddToolBar(const ToolBarSpec& bar) override;
  bool ReloadToolBar(int barId, const std::vector<ToolButton>& buttons) override;
  void ShowToolBar(int barId, bool shown) override;
  bool IsToolBarShown(int barId) const override;
  void DockToolBar(int barId, DockSide side) override;
  DockSide ToolBarDock(int barId) const override;

  void SetCommandState(int commandId, const CommandState& state) override;
  CommandState GetCommandState(int commandId) const override;

  // Each of these setters moves the handler in and replaces any handler set earlier.
  void SetCommandRouter(CommandRouter router) override { router_ = std::move(router); }
  void SetUpdateHandler(UpdateHandler handler) override { update_ = std::move(handler); }
  void SetCloseHandler(CloseHandler handler) override { close_ = std::move(handler); }
  void UpdateToolBars() override;

  void SetTitle(const std::string& cp932) override;
  std::string Title() const override;
  Rect WindowRect() const override;
  void SetWindowRect(const Rect& r) override;
  void Maximize() override;
  bool IsMaximized() const override;
  void Show() override;
  void RequestClose() override;
  bool IsClosed() const override { return closed_; }

  void SetTimer(int timerId, int milliseconds, TimerKind kind) override;
  void KillTimer(int timerId) override;
  void SetTimerHandler(TimerHandler handler) override { timerHandler_ = std::move(handler); }

  // Dereferences view_, so the view must exist for as long as the frame hands it out.
  ViewSurface& View() override { return *view_; }
  int TrackPopupMenu(const std::vector<MenuItem>& items, Point viewPoint) override;
  Bitmap Snapshot() const override;

  // --- called by the window ---
  bool AllowClose();
  void Route(int commandId);
  void UpdateMenu(QMenu* menu);

 private:
  QAction* MakeAction(int commandId, const QString& caption, QObject* parent);
  void ApplyState(int commandId);
  void FillToolBar(QToolBar* bar, const std::vector<ToolButton>& buttons, int buttonWidth);
  void RunUpdate(int commandId);

  // A QPointer reads as null once Qt has deleted the window, instead of dangling.
  QPointer<QMainWindow> window_;
  std::unique_ptr<QtView> view_;
  // The state recorded for each command id.
  std::map<int, CommandState> states_;
  // A multimap because one command id can appear as several actions; a QPointer entry turns null
  // when Qt deletes its action.
  std::multimap<int, QPointer<QAction>> actions_;
  // Per toolbar: the Qt bar, the width its buttons are given, and the command ids of those
  // buttons.
  struct Bar {
    QToolBar* bar;
    int buttonWidth;
    std::vector<int> ids;
  };
  // Keyed by the toolbar id used by ReloadToolBar, ShowToolBar and DockToolBar.
  std::map<int, Bar> bars_;
  std::map<int, QTimer*> timers_;
  CommandRouter router_;
  UpdateHandler update_;
  CloseHandler close_;
  TimerHandler timerHandler_;
  bool closed_ = false;
};

}  // namespace platform::qt
