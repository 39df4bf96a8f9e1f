#include "platform/qt/qt_dialog_host.h"

#include "platform/dialog_layout.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_context.h"
#include "platform/qt/screen_area.h"
#include "platform/unicode.h"

namespace platform::qt {

namespace {

constexpr const char* kIdProperty = "keltoControlId";

// The dialog window: Enter, Esc and the close box go to the dialog's model,
// which decides whether and how the dialog ends.
class ModelWindow final : public QDialog {
 public:
  ModelWindow(Dialog& model, QWidget* parent) : QDialog(parent), model_(model) {}
  void reject() override { model_.UserEscape(); }
  void accept() override { model_.UserEnter(); }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      model_.UserEnter();
      return;
    }
    if (e->key() == Qt::Key_Escape) {
      model_.UserEscape();
      return;
    }
    QDialog::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (isVisible()) model_.UserEscape();
  }

 private:
  Dialog& model_;
};

// Marks an editable combo box while its edit part loses the focus (the
// property kLeavingProperty, cleared once the event has been handled).
constexpr const char* kLeavingProperty = "keltoLeaving";
class LeavingMark final : public QObject {
 public:
  explicit LeavingMark(QComboBox* combo) : QObject(combo), combo_(combo) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      combo_->setProperty(kLeavingProperty, true);
      QPointer<QComboBox> combo = combo_;
      QTimer::singleShot(0, this, [combo] {
        if (combo) combo->setProperty(kLeavingProperty, false);
      });
    }
    return false;
  }

 private:
  QComboBox* combo_;
};

// An owner-drawn button: the dialog paints it through a raster context.
class OwnerDrawnButton final : public QPushButton {
 public:
  OwnerDrawnButton(Dialog& model, int id, QWidget* parent) : QPushButton(parent), model_(model), id_(id) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().button().color());
    {
      RasterContext dc(&image);
      OwnerDrawItem item;
      item.controlId = id_;
      item.rect = {0, 0, width(), height()};
      item.focused = hasFocus();
      item.selected = isDown();
      item.disabled = !isEnabled();
      model_.PaintItem(id_, dc, item);
    }
    QPainter p(this);
    p.drawImage(0, 0, image);
  }

 private:
  Dialog& model_;
  int id_;
};

// Keys pressed in a control reach the dialog first (F5 in the editor).
class KeyFilter final : public QObject {
 public:
  explicit KeyFilter(Dialog& model) : model_(model) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int vk = ToVirtualKey(*key);
    if (vk == 0 || vk == kKeyEnter || vk == kKeyEscape || vk == kKeyTab) return false;
    const int id = watched->property(kIdProperty).toInt();
    return model_.UserKey(id, vk, ToModifiers(key->modifiers()));
  }

 private:
  Dialog& model_;
};

// The wheel reaches the dialog before the control under the cursor: a
// dialog that uses the turn (a history or a page of rows) eats it, else the
// control scrolls as usual. Installed on the window, each control and each
// scrolling viewport. A turn no widget takes travels up to the parents as the
// same event, no longer marked spontaneous: it is offered only once.
class WheelFilter final : public QObject {
 public:
  WheelFilter(Dialog& model, QWidget* window) : QObject(window), model_(model), window_(window) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const bool passedUp = !wheel->spontaneous() && wheel == last_ && wheel->timestamp() == lastTime_;
    if (passedUp) return false;
    last_ = wheel;
    lastTime_ = wheel->timestamp();
    // A used turn is marked accepted, so that it travels no further up.
    const bool used = model_.UserWheel(ControlIdAt(watched), wheel->angleDelta().y());
    if (used) event->accept();
    return used;
  }

 private:
  int ControlIdAt(QObject* watched) const {
    for (QObject* o = watched; o && o != window_; o = o->parent()) {
      const QVariant v = o->property(kIdProperty);
      if (v.isValid()) return v.toInt();
    }
    return 0;
  }

  Dialog& model_;
  QWidget* window_;
  const QWheelEvent* last_ = nullptr;
  quint64 lastTime_ = 0;
};

bool IsFieldKind(ControlKind k) {
  switch (k) {
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::ListControl:
    case ControlKind::ScrollBar:
    case ControlKind::Slider:
    case ControlKind::Spin:
    case ControlKind::RichEdit:
      return true;
    default:
      return false;
  }
}

bool IsButtonKind(ControlKind k) {
  return k == ControlKind::PushButton || k == ControlKind::OwnerDrawButton || k == ControlKind::BitmapButton;
}

// The font of lists of fixed columns: one whose Japanese characters are
// exactly two columns wide, as their CP932 bytes count, so that a column of
// Japanese text lines up with the ASCII ones; the system's fixed font where
// it is missing.
QFont FixedPitchFont() {
  static const QFont font = [] {
    const QString cjkMono = QStringLiteral("Noto Sans Mono CJK JP");
    if (QFontDatabase::hasFamily(cjkMono)) return QFont(cjkMono);
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }();
  return font;
}

// Rows of one container: a label (or a lone button) waits for its field,
// neighbouring buttons share a row. The rows are laid out once every widget has its caption and
// size (Finish), so that a run of buttons wider than the screen can show
// wraps onto further rows instead of pushing the dialog off the screen.
class RowBuilder {
 public:
  // `labels` learns which label stands beside which field.
  RowBuilder(QGridLayout* grid, std::map<QWidget*, QWidget*>& labels, bool oneRow = false)
      : grid_(grid), labels_(labels), oneRow_(oneRow) {}
  void Add(const ControlSpec& decl, QWidget* w) {
    if (oneRow_) {
      // A row of a table: every cell beside the one before it.
      buttons_.push_back(w);
      return;
    }
    if (decl.kind == ControlKind::StaticText) {
      FlushButtons();
      FlushLabel();
      label_ = w;
      return;
    }
    if (decl.kind == ControlKind::ScrollBar && (decl.style & control_style::kVertical) && AfterTableRows()) {
      // The scroll bar of a table of one-line rows stands beside them.
      sideBar_ = w;
      sideFirst_ = rows_.size();
      while (sideFirst_ > 0 && IsTableRow(rows_[sideFirst_ - 1])) --sideFirst_;
      sideLast_ = rows_.size();
      return;
    }
    if (IsButtonKind(decl.kind)) {
      FlushLabel();
      buttons_.push_back(w);
      return;
    }
    if (IsFieldKind(decl.kind) && buttons_.size() == 1) {
      // A lone button just before a field stands beside it, as a label
      // would (the indicator buttons of the numeric fields).
      rows_.push_back({buttons_.front(), w, {}});
      buttons_.clear();
      return;
    }
    FlushButtons();
    if (decl.kind == ControlKind::ListBox && (decl.style & control_style::kFixedPitch) && label_) {
      // A list of fixed columns: the label before it is their heading and
      // stands above them, in the list's font so that it lines up.
      label_->setFont(FixedPitchFont());
      rows_.push_back({label_, nullptr, {}});
      rows_.push_back({w, nullptr, {}});
      label_ = nullptr;
      return;
    }
    if (IsFieldKind(decl.kind) && label_) {
      rows_.push_back({label_, w, {}});
      labels_[w] = label_;
      label_ = nullptr;
      return;
    }
    FlushLabel();
    rows_.push_back({w, nullptr, {}});
  }
  // Lays the rows out; a run of buttons wraps before it grows wider than
  // `maxWidth` pixels.
  void Finish(int maxWidth, int spacing) {
    FlushLabel();
    FlushButtons();
    // Room to spare goes to the fields, not to their labels.
    grid_->setColumnStretch(1, 1);
    int row = 0;
    int sideTop = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const Row& r = rows_[i];
      if (sideBar_ && i == sideFirst_) sideTop = row;
      if (sideBar_ && i == sideLast_) grid_->addWidget(sideBar_, sideTop, 2, row - sideTop, 1);
      if (!r.buttons.empty()) {
        QHBoxLayout* line = nullptr;
        int used = 0;
        for (QWidget* b : r.buttons) {
          const int width = std::max(b->sizeHint().width(), b->minimumWidth());
          if (line && used + spacing + width > maxWidth) {
            line->addStretch();
            grid_->addLayout(line, row++, 0, 1, 2);
            line = nullptr;
          }
          if (!line) {
            line = new QHBoxLayout;
            used = -spacing;
          }
          line->addWidget(b);
          used += spacing + width;
        }
        line->addStretch();
        grid_->addLayout(line, row++, 0, 1, 2);
      } else if (r.field) {
        grid_->addWidget(r.first, row, 0);
        grid_->addWidget(r.field, row++, 1);
      } else {
        grid_->addWidget(r.first, row++, 0, 1, 2);
      }
    }
    if (sideBar_ && sideLast_ == rows_.size()) grid_->addWidget(sideBar_, sideTop, 2, row - sideTop, 1);
  }

  // A group box of kOneRow: one line of a table.
  static void MarkTableRow(QWidget* group) { group->setProperty("keltoTableRow", true); }

 private:
  struct Row {
    QWidget* first;  // a whole-width widget, or the label (or button) beside `field`
    QWidget* field;
    std::vector<QWidget*> buttons;  // a run of buttons (first and field null)
  };
  static bool IsTableRow(const Row& r) {
    return r.first && !r.field && r.buttons.empty() && r.first->property("keltoTableRow").toBool();
  }
  bool AfterTableRows() const {
    return label_ == nullptr && buttons_.empty() && !rows_.empty() && IsTableRow(rows_.back());
  }
  void FlushLabel() {
    if (label_) rows_.push_back({label_, nullptr, {}});
    label_ = nullptr;
  }
  void FlushButtons() {
    if (buttons_.empty()) return;
    rows_.push_back({nullptr, nullptr, std::move(buttons_)});
    buttons_.clear();
  }
  QGridLayout* grid_;
  std::map<QWidget*, QWidget*>& labels_;
  std::vector<Row> rows_;
  QWidget* label_ = nullptr;
  std::vector<QWidget*> buttons_;
  bool oneRow_;
  // A vertical scroll bar beside rows sideFirst_ .. sideLast_ - 1.
  QWidget* sideBar_ = nullptr;
  std::size_t sideFirst_ = 0, sideLast_ = 0;
};

// The dialog's controls, scrolling when the screen is smaller than they are.
// Its size hint is the whole of the controls (a plain scroll area offers a
// small fixed one), so that a dialog the screen can hold shows whole; the
// window caps its size to the screen (FitToScreen).
class PageScroller final : public QScrollArea {
 public:
  explicit PageScroller(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
  }
  QSize sizeHint() const override {
    const QWidget* w = widget();
    if (!w) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return w->sizeHint().expandedTo(w->minimumSizeHint()) + QSize(frame, frame);
  }
};

bool IsContainerKind(ControlKind k) { return k == ControlKind::GroupBox || k == ControlKind::TabControl; }

// A control's size hint is the least it gets, but never less than its
// content needs (a tab control hinted smaller than its pages would squash
// them) and never more than `most`, what the screen holds: a list hinted wider
// scrolls sideways within itself.
void ApplySizeHint(const ControlSpec& decl, QWidget* w, const QSize& most) {
  // A scrolling control shows any content in any size.
  const QSize content =
      qobject_cast<QAbstractScrollArea*>(w) != nullptr ? QSize(0, 0) : w->minimumSizeHint().expandedTo({0, 0});
  if (decl.width > 0) w->setMinimumWidth(std::max(std::min(decl.width, most.width()), content.width()));
  if (decl.height > 0) w->setMinimumHeight(std::max(std::min(decl.height, most.height()), content.height()));
}

QString RichToQString(const std::u32string& t) { return QString::fromStdString(Utf32ToUtf8(t)); }

// Multi-line edits keep "\r\n" line ends in the model, as the system reads them.
std::string EditTextFromWidget(const QString& s) {
  QString t = s;
  t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return FromQString(t);
}

QString EditTextToWidget(const std::string& cp932) {
  QString t = ToQString(cp932);
  t.remove(QChar('\r'));
  return t;
}

QMenu* BuildMenu(QMenu* menu, const std::vector<MenuItem>& items, Dialog& model, QObject* receiver) {
  for (const MenuItem& m : items) {
    if (m.IsSeparator()) {
      menu->addSeparator();
    } else if (!m.items.empty()) {
      BuildMenu(menu->addMenu(ToQString(m.caption)), m.items, model, receiver);
    } else {
      QAction* a = menu->addAction(ToQString(m.caption));
      const int id = m.commandId;
      QObject::connect(a, &QAction::triggered, receiver, [&model, id] { model.UserCommand(id); });
    }
  }
  return menu;
}

}  // namespace

QtDialogHost::QtDialogHost(Dialog& dialog, QWidget* parent)
    : dialog_(dialog), window_(new ModelWindow(dialog, parent)), receiver_(std::make_unique<QObject>()) {
  Build();
}

QtDialogHost::~QtDialogHost() {
  *alive_ = false;
  if (loop_) loop_->exit(kIdCancel);  // a modal loop the model left without ending it
  for (auto& [id, t] : timers_) t->stop();
  receiver_.reset();  // no widget signal reaches the model any more
  if (window_) {
    window_->hide();
    window_->deleteLater();  // the host may go inside one of the window's own signals
  }
}

QWidget* QtDialogHost::Widget(int id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

void QtDialogHost::Build() {
  window_->setWindowTitle(ToQString(dialog_.Title()));
  auto* top = new QVBoxLayout(window_);
  if (!dialog_.MenuBar().empty()) {
    auto* bar = new QMenuBar(window_);
    for (const MenuItem& m : dialog_.MenuBar()) {
      if (m.items.empty()) {
        QAction* a = bar->addAction(ToQString(m.caption));
        const int id = m.commandId;
        QObject::connect(a, &QAction::triggered, receiver_.get(), [this, id] { dialog_.UserCommand(id); });
      } else {
        BuildMenu(bar->addMenu(ToQString(m.caption)), m.items, dialog_, receiver_.get());
      }
    }
    top->setMenuBar(bar);
  }

  // Containers first, so members may come before their group in the table.
  const auto& controls = dialog_.Controls();
  std::map<int, const ControlState*> containerSpecs;
  std::map<int, int> tabPages;  // tab control id -> number of pages its members use
  for (const ControlState& c : controls) {
    if (c.decl.kind == ControlKind::GroupBox || c.decl.kind == ControlKind::TabControl) containerSpecs[c.decl.id] = &c;
  }
  for (const ControlState& c : controls) {
    auto it = containerSpecs.find(c.decl.group);
    if (it != containerSpecs.end() && it->second->decl.kind == ControlKind::TabControl && &c != it->second)
      tabPages[c.decl.group] = std::max(tabPages[c.decl.group], c.decl.page + 1);
  }

  // The controls scroll when the screen is smaller than they are; the
  // buttons that end the table stay below them, always in sight.
  auto* scroller = new PageScroller(window_);
  auto* mainWidget = new QWidget;
  auto* mainGrid = new QGridLayout(mainWidget);
  mainGrid->setContentsMargins(0, 0, 0, 0);
  auto* barWidget = new QWidget(window_);
  auto* barGrid = new QGridLayout(barWidget);
  barGrid->setContentsMargins(0, 0, 0, 0);
  top->addWidget(scroller, 1);
  top->addWidget(barWidget);
  std::map<QGridLayout*, std::unique_ptr<RowBuilder>> builders;
  builders[mainGrid] = std::make_unique<RowBuilder>(mainGrid, labels_);
  builders[barGrid] = std::make_unique<RowBuilder>(barGrid, labels_);
  std::map<int, QGridLayout*> groupGrids;                 // group box id -> its grid
  std::map<std::pair<int, int>, QGridLayout*> pageGrids;  // (tab id, page) -> grid
  auto* keys = new KeyFilter(dialog_);
  keys->setParent(window_);
  auto* wheel = new WheelFilter(dialog_, window_);
  window_->installEventFilter(wheel);
  scroller->viewport()->installEventFilter(wheel);

  const auto isContainer = [&](const ControlState& c) {
    auto it = containerSpecs.find(c.decl.id);
    return it != containerSpecs.end() && it->second == &c;
  };
  // On the dialog's own level: in no group box and on no tab page.
  const auto onDialogLevel = [&](const ControlState& c) {
    auto it = containerSpecs.find(c.decl.group);
    return it == containerSpecs.end() || it->second == &c;
  };
  // The buttons after the last other control of the dialog's own level go
  // to the bar below the scrolling part.
  std::size_t barFrom = controls.size();
  for (std::size_t i = controls.size(); i-- > 0;) {
    if (!onDialogLevel(controls[i])) continue;
    if (!IsButtonKind(controls[i].decl.kind)) break;
    barFrom = i;
  }

  // A control of the dialog's own level marked kColumnBreak starts a second
  // column: it and the dialog-level controls after it stand beside those
  // before it (a list to pick from beside the rows it fills).
  std::size_t breakFrom = barFrom;
  for (std::size_t i = 0; i < barFrom; ++i) {
    if (onDialogLevel(controls[i]) && (controls[i].decl.style & control_style::kColumnBreak)) {
      breakFrom = i;
      break;
    }
  }
  QWidget* secondColumn = nullptr;
  QGridLayout* secondGrid = nullptr;
  if (breakFrom < barFrom) {
    secondColumn = new QWidget(mainWidget);
    secondGrid = new QGridLayout(secondColumn);
    secondGrid->setContentsMargins(0, 0, 0, 0);
    builders[secondGrid] = std::make_unique<RowBuilder>(secondGrid, labels_);
  }

  // Where a control goes: its group box, its tab page, the bar or the dialog.
  auto gridFor = [&](const ControlState& c) -> QGridLayout* {
    if (onDialogLevel(c)) {
      const auto index = static_cast<std::size_t>(&c - controls.data());
      return index >= barFrom ? barGrid : index >= breakFrom ? secondGrid : mainGrid;
    }
    auto it = containerSpecs.find(c.decl.group);
    if (it->second->decl.kind == ControlKind::GroupBox) {
      auto g = groupGrids.find(c.decl.group);
      return g == groupGrids.end() ? mainGrid : g->second;
    }
    auto p = pageGrids.find({c.decl.group, c.decl.page});
    return p == pageGrids.end() ? mainGrid : p->second;
  };

  // Containers are placed where they stand in the table; their grids exist
  // before any member is placed.
  for (const ControlState& c : controls) {
    if (!isContainer(c)) continue;
    QWidget* w = MakeWidget(c, mainWidget);
    widgets_[c.decl.id] = w;
    if (c.decl.kind == ControlKind::GroupBox) {
      auto* grid = new QGridLayout(w);
      groupGrids[c.decl.id] = grid;
      const bool oneRow = (c.decl.style & control_style::kOneRow) != 0;
      builders[grid] = std::make_unique<RowBuilder>(grid, labels_, oneRow);
      if (oneRow) {
        // A line of a table keeps to the height of its cells: the frame's
        // usual margins would make each row several lines tall.
        grid->setContentsMargins(4, 1, 4, 1);
        RowBuilder::MarkTableRow(w);
      }
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int page = 0; page < tabPages[c.decl.id]; ++page) {
        auto* pageWidget = new QWidget(tabs);
        // The page paints the dialog's own background, so captions in the
        // dialog's text colour stay readable on it (the style's light page
        // would swallow white captions).
        pageWidget->setAutoFillBackground(true);
        auto* grid = new QGridLayout(pageWidget);
        tabs->addTab(pageWidget, QString());
        pageGrids[{c.decl.id, page}] = grid;
        builders[grid] = std::make_unique<RowBuilder>(grid, labels_);
      }
    }
  }
  for (const ControlState& c : controls) {
    QGridLayout* grid = gridFor(c);
    QWidget* parent = grid->parentWidget();
    QWidget* w = isContainer(c) ? widgets_[c.decl.id] : MakeWidget(c, parent);
    if (!isContainer(c) && c.decl.id != -1 && !widgets_.count(c.decl.id)) widgets_[c.decl.id] = w;
    builders[grid]->Add(c.decl, w);
    if (c.decl.width > 0 || c.decl.height > 0) hinted_.emplace_back(&c.decl, w);
    if (c.decl.id != -1) {
      w->setProperty(kIdProperty, c.decl.id);
      w->setObjectName(QStringLiteral("ctl_%1").arg(c.decl.id));
      w->installEventFilter(keys);
      w->installEventFilter(wheel);
      if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->installEventFilter(wheel);
      Connect(c, w);
      Sync(c, ControlChange::All);
    }
  }
  const QSize room = RoomOnScreen(window_);
  const int spacing = std::max(0, window_->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
  // Room for the dialog's margins and a scroll bar beside the controls.
  const int rowWidth = room.width() - 64;
  for (auto& [grid, builder] : builders) builder->Finish(rowWidth, spacing);
  if (secondColumn) {
    // The second column stands to the right of every row of the first.
    mainGrid->addWidget(secondColumn, 0, 3, std::max(1, mainGrid->rowCount()), 1, Qt::AlignTop);
  }
  hintLimit_ = {rowWidth, room.height() - 160};
  ApplySizeHints();
  scroller->setWidget(mainWidget);
  ApplyColors();

  QObject::connect(qApp, &QApplication::focusChanged, receiver_.get(), [this, scroller](QWidget*, QWidget* now) {
    if (!now || !window_ || !window_->isAncestorOf(now)) return;
    // The field the dialog moved the focus to (Enter going on to the next
    // one) is scrolled into sight: the user never types into a field the
    // window does not show.
    if (scroller->widget() && scroller->widget()->isAncestorOf(now)) scroller->ensureWidgetVisible(now);
    const int id = ControlIdOf(now);
    const int outer = reportingId_;
    reportingId_ = id;
    const std::shared_ptr<bool> alive = alive_;
    if (id != 0) dialog_.UserFocus(id);
    if (*alive) reportingId_ = outer;
  });
}

QWidget* QtDialogHost::MakeWidget(const ControlState& c, QWidget* parent) {
  const unsigned style = c.decl.style;
  const QString caption = ToQString(c.decl.caption);
  switch (c.decl.kind) {
    case ControlKind::StaticText:
      return new QLabel(caption, parent);
    case ControlKind::Edit:
      if (style & control_style::kMultiLine) {
        auto* e = new QPlainTextEdit(parent);
        e->setTabChangesFocus(true);
        return e;
      } else {
        auto* e = new QLineEdit(parent);
        if (style & control_style::kPassword) e->setEchoMode(QLineEdit::Password);
        return e;
      }
    case ControlKind::PushButton:
    case ControlKind::BitmapButton: {
      auto* b = new QPushButton(caption, parent);
      b->setAutoDefault(false);  // Enter goes to the dialog, which picks the button
      b->setDefault(style & control_style::kDefaultButton);
      b->setCheckable(style & control_style::kCheckLook);
      return b;
    }
    case ControlKind::OwnerDrawButton: {
      auto* b = new OwnerDrawnButton(dialog_, c.decl.id, parent);
      b->setText(caption);
      b->setAutoDefault(false);
      b->setMinimumSize(40, 24);
      return b;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(caption, parent);
    case ControlKind::RadioButton: {
      auto* r = new QRadioButton(caption, parent);
      r->setAutoExclusive(false);  // the model keeps the group exclusive
      return r;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(caption, parent);
    case ControlKind::ListBox: {
      auto* l = new QListWidget(parent);
      l->setSelectionMode((style & control_style::kMultiSelect) ? QAbstractItemView::MultiSelection
                                                                : QAbstractItemView::SingleSelection);
      if (style & control_style::kFixedPitch) l->setFont(FixedPitchFont());
      return l;
    }
    case ControlKind::ComboBox: {
      auto* cb = new QComboBox(parent);
      cb->setEditable(!(style & control_style::kDropList));
      if (cb->isEditable()) cb->setInsertPolicy(QComboBox::NoInsert);
      return cb;
    }
    case ControlKind::ListControl: {
      auto* t = new QTreeWidget(parent);
      t->setRootIsDecorated(false);
      t->setSelectionMode(QAbstractItemView::SingleSelection);
      return t;
    }
    case ControlKind::TabControl: {
      // Tabs with member controls are pages; without, a bar the dialog
      // answers by refreshing one set of controls.
      bool hasMembers = false;
      for (const ControlState& m : dialog_.Controls())
        if (m.decl.group == c.decl.id && &m != &c) hasMembers = true;
      if (hasMembers) return new QTabWidget(parent);
      auto* bar = new QTabBar(parent);
      bar->setExpanding(false);
      return bar;
    }
    case ControlKind::ScrollBar:
      return new QScrollBar((style & control_style::kVertical) ? Qt::Vertical : Qt::Horizontal, parent);
    case ControlKind::Slider: {
      auto* s = new QSlider((style & control_style::kVertical) ? Qt::Vertical : Qt::Horizontal, parent);
      if (style & control_style::kTicks) s->setTickPosition(QSlider::TicksBelow);
      return s;
    }
    case ControlKind::Spin:
      return new QSpinBox(parent);
    case ControlKind::RichEdit: {
      auto* e = new QPlainTextEdit(parent);
      e->setLineWrapMode(QPlainTextEdit::NoWrap);
      return e;
    }
  }
  return new QWidget(parent);
}

void QtDialogHost::Connect(const ControlState& c, QWidget* w) {
  const int id = c.decl.id;
  QObject* r = receiver_.get();
  Dialog& d = dialog_;
  // While a widget reports to the model, the focus move the model makes to
  // that same control (a click or a typed key takes the focus) is an echo of
  // the user's input and selects no text (FocusControl).
  // The host may be gone when the model returns (see alive_).
  auto reported = [this, id](auto fn) {
    return [this, id, fn, alive = alive_](auto&&... args) {
      const int outer = reportingId_;
      reportingId_ = id;
      fn(args...);
      if (*alive) reportingId_ = outer;
    };
  };
  auto guarded = [this, reported](auto fn) {
    return reported([this, fn](auto&&... args) {
      if (!syncing_) fn(args...);
    });
  };
  switch (c.decl.kind) {
    case ControlKind::Edit:
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(e, &QLineEdit::textEdited, r,
                         reported([&d, id](const QString& s) { d.UserReplaceText(id, FromQString(s)); }));
      } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(pe, &QPlainTextEdit::textChanged, r,
                         guarded([&d, id, pe] { d.UserReplaceText(id, EditTextFromWidget(pe->toPlainText())); }));
      }
      break;
    case ControlKind::RichEdit:
      if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(pe, &QPlainTextEdit::textChanged, r, guarded([this, id, pe] { PushRichEdit(id, pe); }));
        QObject::connect(pe, &QPlainTextEdit::cursorPositionChanged, r,
                         guarded([this, id, pe] { PushRichEdit(id, pe); }));
      }
      break;
    case ControlKind::PushButton:
    case ControlKind::BitmapButton:
    case ControlKind::OwnerDrawButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, r, reported([this, id](bool) {
                           const std::shared_ptr<bool> alive = alive_;
                           dialog_.UserClick(id);
                           if (!*alive) return;  // the click ended the dialog and took its window
                           // The model decides the check state; a widget that toggled itself is put back.
                           if (const ControlState* now = dialog_.Control(id)) Sync(*now, ControlChange::Check);
                         }));
      }
      break;
    case ControlKind::ListBox:
      if (auto* l = qobject_cast<QListWidget*>(w)) {
        if (c.decl.style & control_style::kMultiSelect) {
          QObject::connect(l, &QListWidget::itemClicked, r,
                           guarded([&d, id, l](QListWidgetItem* item) { d.UserToggleSelection(id, l->row(item)); }));
        } else {
          QObject::connect(l, &QListWidget::currentRowChanged, r, guarded([&d, id](int row) {
                             if (row != d.GetCurSel(id)) d.UserSelect(id, row);
                           }));
        }
        QObject::connect(l, &QListWidget::itemDoubleClicked, r,
                         guarded([&d, id, l](QListWidgetItem* item) { d.UserDoubleClick(id, l->row(item)); }));
      }
      break;
    case ControlKind::ComboBox:
      if (auto* cb = qobject_cast<QComboBox*>(w)) {
        QObject::connect(cb, &QComboBox::activated, r, guarded([&d, id, cb](int row) {
          // Leaving an editable combo whose text names one of its items makes
          // Qt choose that item; the user chose nothing from the list.
          if (cb->property(kLeavingProperty).toBool()) return;
          d.UserSelect(id, row);
        }));
        if (cb->lineEdit()) {
          // The combo hands its focus-out to its edit part directly.
          auto* mark = new LeavingMark(cb);
          cb->installEventFilter(mark);
          cb->lineEdit()->installEventFilter(mark);
        }
        if (cb->lineEdit())
          QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, r,
                           reported([&d, id](const QString& s) { d.UserReplaceText(id, FromQString(s)); }));
      }
      break;
    case ControlKind::ListControl:
      if (auto* t = qobject_cast<QTreeWidget*>(w)) {
        QObject::connect(t, &QTreeWidget::currentItemChanged, r,
                         guarded([&d, id, t](QTreeWidgetItem* item, QTreeWidgetItem*) {
                           const int row = item ? t->indexOfTopLevelItem(item) : -1;
                           if (row != d.GetCurSel(id)) d.UserSelect(id, row);
                         }));
        QObject::connect(t, &QTreeWidget::itemDoubleClicked, r, guarded([&d, id, t](QTreeWidgetItem* item, int) {
                           d.UserDoubleClick(id, t->indexOfTopLevelItem(item));
                         }));
      }
      break;
    case ControlKind::TabControl:
      if (auto* tw = qobject_cast<QTabWidget*>(w))
        QObject::connect(tw, &QTabWidget::currentChanged, r, guarded([&d, id](int i) { d.UserSelect(id, i); }));
      else if (auto* tb = qobject_cast<QTabBar*>(w))
        QObject::connect(tb, &QTabBar::currentChanged, r, guarded([&d, id](int i) { d.UserSelect(id, i); }));
      break;
    case ControlKind::ScrollBar:
    case ControlKind::Slider:
      if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        QObject::connect(slider, &QAbstractSlider::valueChanged, r, guarded([&d, id](int v) { d.UserScroll(id, v); }));
      break;
    case ControlKind::Spin:
      if (auto* spin = qobject_cast<QSpinBox*>(w))
        QObject::connect(spin, &QSpinBox::valueChanged, r, guarded([&d, id](int v) { d.UserScroll(id, v); }));
      break;
    default:
      break;
  }
}

// Puts the model's value into the widget, without the widget reporting it back.
// Every widget is reached through a checked cast: a widget of another kind
// than its control's is left alone, never used as the wrong kind.
void QtDialogHost::Sync(const ControlState& c, ControlChange what) {
  QWidget* w = Widget(c.decl.id);
  if (!w) return;
  const bool was = syncing_;
  syncing_ = true;
  if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
  if (w->isHidden() == c.visible) {
    w->setVisible(c.visible);
    // The label laid out beside a field comes and goes with it.
    auto label = labels_.find(w);
    if (label != labels_.end() && !label->second->property(kIdProperty).isValid()) label->second->setVisible(c.visible);
  }
  switch (c.decl.kind) {
    case ControlKind::StaticText:
      if (auto* l = qobject_cast<QLabel*>(w)) l->setText(ToQString(c.text));
      break;
    case ControlKind::GroupBox:
      if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(ToQString(c.text));
      break;
    case ControlKind::Edit:
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Only what changed is put: setting a line edit's limit sets its text
        // again, which would drop the selection a focus move made.
        const QString t = ToQString(c.text);
        if (e->text() != t) {
          // A field whose whole text was selected keeps it so when the
          // dialog refreshes it (after a focus move, say).
          const bool whole = e->hasSelectedText() && e->selectedText() == e->text();
          e->setText(t);
          if (whole) e->selectAll();
        }
        const int limit = c.limit > 0 ? c.limit : 32767;
        if (e->maxLength() != limit) e->setMaxLength(limit);
        const bool readOnly = (c.decl.style & control_style::kReadOnly) != 0;
        if (e->isReadOnly() != readOnly) e->setReadOnly(readOnly);
        if (what == ControlChange::Selection) e->setSelection(c.selectionStart, c.selectionEnd - c.selectionStart);
      } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        const QString t = EditTextToWidget(c.text);
        if (pe->toPlainText() != t) pe->setPlainText(t);
        pe->setReadOnly(c.decl.style & control_style::kReadOnly);
      }
      break;
    case ControlKind::RichEdit:
      if (auto* pe = qobject_cast<QPlainTextEdit*>(w); pe && c.decl.id != echo_) {
        const QString t = RichToQString(c.richText);
        if (what != ControlChange::Selection && pe->toPlainText() != t) pe->setPlainText(t);
        pe->setReadOnly(c.decl.style & control_style::kReadOnly);
        QTextCursor cur = pe->textCursor();
        if (cur.selectionStart() != c.selectionStart || cur.selectionEnd() != c.selectionEnd) {
          cur.setPosition(c.selectionStart);
          cur.setPosition(c.selectionEnd, QTextCursor::KeepAnchor);
          pe->setTextCursor(cur);
        }
      }
      break;
    case ControlKind::PushButton:
    case ControlKind::OwnerDrawButton:
    case ControlKind::BitmapButton:
      if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (c.decl.kind == ControlKind::BitmapButton && !c.image.IsEmpty()) {
          b->setIcon(QPixmap::fromImage(ToQImage(c.image)));
          b->setIconSize(QSize(c.image.Width(), c.image.Height()));
          b->setText(QString());
        } else {
          b->setText(ToQString(c.text));
        }
        if (b->isCheckable()) b->setChecked(c.check != 0);
        b->update();
      }
      break;
    case ControlKind::CheckBox:
      if (auto* cb = qobject_cast<QCheckBox*>(w)) {
        cb->setText(ToQString(c.text));
        if (c.check == 2) cb->setTristate(true);
        cb->setCheckState(c.check == 2 ? Qt::PartiallyChecked : c.check ? Qt::Checked : Qt::Unchecked);
      }
      break;
    case ControlKind::RadioButton:
      if (auto* rb = qobject_cast<QRadioButton*>(w)) {
        rb->setText(ToQString(c.text));
        rb->setChecked(c.check == 1);
      }
      break;
    case ControlKind::ListBox:
      if (auto* l = qobject_cast<QListWidget*>(w)) {
        bool same = l->count() == static_cast<int>(c.items.size());
        for (int i = 0; same && i < l->count(); ++i)
          same = l->item(i)->text() == ToQString(c.items[static_cast<std::size_t>(i)]);
        if (!same) {
          l->clear();
          for (const std::string& s : c.items) l->addItem(ToQString(s));
        }
        if (c.decl.style & control_style::kMultiSelect) {
          for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(std::find(c.selectedRows.begin(), c.selectedRows.end(), i) !=
                                    c.selectedRows.end());
        } else {
          l->setCurrentRow(c.selection);
        }
      }
      break;
    case ControlKind::ComboBox:
      if (auto* cb = qobject_cast<QComboBox*>(w)) {
        bool same = cb->count() == static_cast<int>(c.items.size());
        for (int i = 0; same && i < cb->count(); ++i)
          same = cb->itemText(i) == ToQString(c.items[static_cast<std::size_t>(i)]);
        if (!same) {
          cb->clear();
          for (const std::string& s : c.items) cb->addItem(ToQString(s));
        }
        if (cb->currentIndex() != c.selection) cb->setCurrentIndex(c.selection);
        if (cb->isEditable() && cb->currentText() != ToQString(c.text)) cb->setEditText(ToQString(c.text));
      }
      break;
    case ControlKind::ListControl:
      if (auto* t = qobject_cast<QTreeWidget*>(w)) {
        QStringList headers;
        for (const ListColumn& col : c.columns) headers << ToQString(col.caption);
        t->setColumnCount(std::max<int>(1, static_cast<int>(c.columns.size())));
        t->setHeaderLabels(headers);
        for (int i = 0; i < static_cast<int>(c.columns.size()); ++i)
          t->setColumnWidth(i, c.columns[static_cast<std::size_t>(i)].width);
        t->clear();
        for (const auto& row : c.rows) {
          auto* item = new QTreeWidgetItem(t);
          for (int i = 0; i < static_cast<int>(row.size()); ++i)
            item->setText(i, ToQString(row[static_cast<std::size_t>(i)]));
        }
        if (c.selection >= 0 && c.selection < t->topLevelItemCount()) t->setCurrentItem(t->topLevelItem(c.selection));
      }
      break;
    case ControlKind::TabControl:
      if (auto* tw = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tw->count(); ++i)
          tw->setTabText(
              i, i < static_cast<int>(c.items.size()) ? ToQString(c.items[static_cast<std::size_t>(i)]) : QString());
        if (c.selection >= 0 && c.selection < tw->count()) tw->setCurrentIndex(c.selection);
      } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
        while (tb->count() > static_cast<int>(c.items.size())) tb->removeTab(tb->count() - 1);
        for (int i = 0; i < static_cast<int>(c.items.size()); ++i) {
          if (i < tb->count())
            tb->setTabText(i, ToQString(c.items[static_cast<std::size_t>(i)]));
          else
            tb->addTab(ToQString(c.items[static_cast<std::size_t>(i)]));
        }
        if (c.selection >= 0 && c.selection < tb->count()) tb->setCurrentIndex(c.selection);
      }
      break;
    case ControlKind::ScrollBar:
    case ControlKind::Slider:
      if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
        s->setRange(c.rangeMin, c.rangeMax);
        if (c.lineStep > 0) s->setSingleStep(c.lineStep);
        if (c.pageStep > 0) s->setPageStep(c.pageStep);
        s->setValue(c.position);
        if (auto* slider = qobject_cast<QSlider*>(w); slider && !c.ticks.empty())
          slider->setTickInterval(std::max(1, c.rangeMax - c.rangeMin));
      }
      break;
    case ControlKind::Spin:
      if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setRange(c.rangeMin, c.rangeMax);
        s->setValue(c.position);
      }
      break;
  }
  // New content (items, tabs, a caption) may need more than the hint.
  if (hintLimit_.isValid() && !IsContainerKind(c.decl.kind) && (c.decl.width > 0 || c.decl.height > 0))
    ApplySizeHint(c.decl, w, hintLimit_);
  syncing_ = was;
}

// The widget's text, then its cursor, go to the model. The widget is not
// refreshed from the model meanwhile (the cursor may move before the text is
// reported); only a text the model cut (its limit) is put back afterwards.
void QtDialogHost::PushRichEdit(int id, QPlainTextEdit* pe) {
  const int outer = echo_;
  echo_ = id;
  const QString widgetText = pe->toPlainText();
  const std::shared_ptr<bool> alive = alive_;
  const ControlState* c = dialog_.Control(id);
  if (c && RichToQString(c->richText) != widgetText) dialog_.UserReplaceText(id, FromQString(widgetText));
  if (!*alive) return;
  const QTextCursor cur = pe->textCursor();
  dialog_.UserSetSelection(id, cur.selectionStart(), cur.selectionEnd());
  if (!*alive) return;
  echo_ = outer;
  c = dialog_.Control(id);
  if (c && echo_ != id && RichToQString(c->richText) != pe->toPlainText()) Sync(*c, ControlChange::All);
}

// Whether black text would be hard to read on this colour (ITU-R BT.601
// luma weights, 128 the midpoint).
static bool IsDark(int red, int green, int blue) { return (299 * red + 587 * green + 114 * blue) / 1000 < 128; }

void QtDialogHost::ApplyColors() {
  const DialogColors colors = dialog_.Colors();
  Color text = colors.text;
  // Text in the background's own colour could not be read: such a setting
  // keeps its value but the captions are drawn in black or white, whichever
  // stands out.
  if (text == colors.background) text = IsDark(RedOf(text), GreenOf(text), BlueOf(text)) ? 0xFFFFFF : 0x000000;
  QPalette pal = window_->palette();
  pal.setColor(QPalette::Window, ToQColor(colors.background));
  pal.setColor(QPalette::WindowText, ToQColor(text));
  window_->setPalette(pal);
  window_->setAutoFillBackground(true);
  // Tabs are drawn in the style's own button shade, not the dialog's
  // background: their captions take black or white against that shade.
  for (QTabBar* bar : window_->findChildren<QTabBar*>()) {
    QPalette barPal = bar->palette();
    const QColor shade = barPal.color(QPalette::Button);
    const QColor caption = IsDark(shade.red(), shade.green(), shade.blue()) ? Qt::white : Qt::black;
    barPal.setColor(QPalette::WindowText, caption);
    barPal.setColor(QPalette::ButtonText, caption);
    bar->setPalette(barPal);
  }
}

int QtDialogHost::ControlIdOf(QWidget* w) const {
  for (QWidget* p = w; p && p != window_; p = p->parentWidget()) {
    const QVariant v = p->property(kIdProperty);
    if (v.isValid()) return v.toInt();
  }
  return 0;
}

void QtDialogHost::RunModal() {
  window_->setWindowModality(Qt::ApplicationModal);
  ShowModeless();
  if (dialog_.HasEnded()) return;
  QEventLoop loop;
  loop_ = &loop;
  const std::shared_ptr<bool> alive = alive_;
  loop.exec(QEventLoop::DialogExec);
  if (!*alive) return;
  loop_ = nullptr;
  if (window_) window_->hide();
}

// Members before their containers, whose content needs follow from them.
// Called again when the dialog is shown: what OnInit filled in (tabs, items,
// captions) may need more room than the empty controls did.
void QtDialogHost::ApplySizeHints() {
  const auto rank = [](ControlKind k) { return k == ControlKind::TabControl ? 2 : k == ControlKind::GroupBox ? 1 : 0; };
  for (int pass = 0; pass <= 2; ++pass)
    for (const auto& [decl, w] : hinted_)
      if (rank(decl->kind) == pass) ApplySizeHint(*decl, w, hintLimit_);
}

void QtDialogHost::FitToScreen() {
  const QSize room = RoomOnScreen(window_);
  QSize want = window_->sizeHint().expandedTo(window_->minimumSizeHint());
  // A dimension that scrolls gives up room for its scroll bar.
  const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (want.height() > room.height()) want.rwidth() += bar;
  if (want.width() > room.width()) want.rheight() += bar;
  window_->resize(want.boundedTo(room));
}

void QtDialogHost::ShowModeless() {
  FlushPendingItems();
  ApplySizeHints();
  FitToScreen();
  WidenForTitle();
  window_->show();
  window_->activateWindow();
  if (QWidget* w = Widget(dialog_.FocusedControl())) w->setFocus();
}

void QtDialogHost::Refresh(int controlId, ControlChange what) {
  if (what == ControlChange::Items) {
    pendingItems_.insert(controlId);
    if (!flushScheduled_) {
      flushScheduled_ = true;
      QTimer::singleShot(0, receiver_.get(), [this] { FlushPendingItems(); });
    }
    return;
  }
  if (pendingItems_.count(controlId)) FlushPendingItems();
  if (const ControlState* c = dialog_.Control(controlId)) Sync(*c, what);
}

void QtDialogHost::FlushPendingItems() {
  flushScheduled_ = false;
  const std::set<int> ids = std::move(pendingItems_);
  pendingItems_.clear();
  for (int id : ids)
    if (const ControlState* c = dialog_.Control(id)) Sync(*c, ControlChange::All);
}

// A window as narrow as its controls shows only the start of a long title
// (the prompts put their question there): it is made wide enough for the
// whole title where the screen allows.
void QtDialogHost::WidenForTitle() {
  if (!window_) return;
  // The window's icon and its buttons share the title bar with the text.
  constexpr int kTitleBarExtras = 160;
  const QString title = window_->windowTitle();
  const int needed = QFontMetrics(window_->font()).horizontalAdvance(title) + kTitleBarExtras;
  const int widest = std::min(needed, RoomOnScreen(window_).width());
  if (window_->width() < widest) window_->resize(widest, window_->height());
}

void QtDialogHost::RefreshTitle() {
  if (window_) window_->setWindowTitle(ToQString(dialog_.Title()));
  if (window_ && window_->isVisible()) WidenForTitle();
}

void QtDialogHost::FocusControl(int controlId) {
  QWidget* w = Widget(controlId);
  if (!w || w->focusPolicy() == Qt::NoFocus || window_->focusWidget() == w) return;
  const bool was = syncing_;
  syncing_ = true;
  // The dialog moves the focus as the keyboard does (Enter to the next
  // field): a field entered so has its whole text selected. A move that
  // echoes the user's own click or typing leaves the text as it is.
  const bool own = controlId != reportingId_;
  w->setFocus(own ? Qt::TabFocusReason : Qt::OtherFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(w); e && own) e->selectAll();
  syncing_ = was;
}

void QtDialogHost::StartTimer(int timerId, int milliseconds, TimerKind) {
  StopTimer(timerId);
  auto* t = new QTimer(receiver_.get());
  // One-shot timers are stopped by the model when they fire.
  QObject::connect(t, &QTimer::timeout, receiver_.get(), [this, timerId] { dialog_.UserTimer(timerId); });
  timers_[timerId] = t;
  t->start(milliseconds);
}

void QtDialogHost::StopTimer(int timerId) {
  auto it = timers_.find(timerId);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

void QtDialogHost::RedrawItem(int controlId) {
  if (QWidget* w = Widget(controlId)) w->update();
}

void QtDialogHost::Ended(int code) {
  if (loop_) {
    loop_->exit(code);
  } else if (window_) {
    window_->hide();
  }
}

QDialog* DialogWindow(const Dialog& dialog) {
  // (Window() brings pending item lists up to date first.)
  auto* host = dynamic_cast<QtDialogHost*>(dialog.Host());
  return host ? host->Window() : nullptr;
}

}  // namespace platform::qt
