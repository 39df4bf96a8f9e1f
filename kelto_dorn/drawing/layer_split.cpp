// Layer split and curve layer move: see layer_split.h.
#include "kelto_dorn/drawing/layer_split.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/app/view_state.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/undo.h"
#include "kelto_dorn/drawing/curve_entries.h"
#include "kelto_dorn/drawing/curve_figure_range.h"
#include "kelto_dorn/drawing/curve_registration.h"
#include "kelto_dorn/drawing/drawing_state.h"
#include "kelto_dorn/drawing/figure_prompts.h"
#include "kelto_dorn/drawing/origins.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "platform/text.h"

namespace dorn {

namespace {

// Snapshot kinds passed to SnapshotForUndo: the table kind before a figure split, the curves kind
// before a curve move.
constexpr int kSnapshotTable = 0;
constexpr int kSnapshotCurves = 3;
constexpr int kPromptCurvesMoved = 902;
constexpr int kMessageTooManyOrigins = 64;
constexpr int kErrorCountOverflow = 4;
// Button colours set in OnInit: white for a layer with no figures, orange for a layer that holds
// some.
constexpr platform::Color kEmptyLayerColour = platform::Rgb(255, 255, 255);
constexpr platform::Color kUsedLayerColour = platform::Rgb(255, 190, 120);

// Builds the dialog's controls as four group boxes, each followed by its eight owner-draw buttons
// parented to that box, then Cancel. Layer k's button id is kFirstLayerButton + k for k 0..31,
// matching the 32 entries of buttons_.
std::vector<platform::ControlSpec> LayerButtons() {
  std::vector<platform::ControlSpec> controls;
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  // Four rows of eight buttons, each row a frame of its own.
  constexpr int kRows = 4, kPerRow = 8, kFirstRowGroup = 1180;
  for (int row = 0; row < kRows; ++row) {
    controls.emplace_back(platform::ControlKind::GroupBox, kFirstRowGroup + row, std::string());
    for (int k = row * kPerRow; k < (row + 1) * kPerRow; ++k) {
      const int n = k + 1;
      // Builds each caption from two full-width digits: k = 0 gives n = 1, so digits 0 and 1, and
      // k = 31 gives n = 32; n never exceeds 32, so n / 10 stays within the table.
      const std::string caption = std::string("【") + kDigits[n / 10] + kDigits[n % 10] + "】";
      controls.emplace_back(platform::ControlKind::OwnerDrawButton, kFirstLayerButton + k, platform::Sjis(caption),
                            kFirstRowGroup + row);
    }
  }
  // Cancel's end code falls outside kLayerChosenBase..kLayerChosenBase + kLayerCount - 1, so
  // ChooseTargetLayer reports it as kNone.
  controls.emplace_back(platform::ControlKind::PushButton, platform::kIdCancel, platform::Sjis("キャンセル"));
  return controls;
}

Vec2 Plus(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 Minus(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }

// Only arcs match; both radii are compared as absolute values after Round3, so radii that differ
// only in sign, or that Round3 maps to the same value, count as equal.
bool IsEqualCircle(const FigureRecord& f, double radius) {
  return f.kind == kKindArc && Round3(std::fabs(f.radius)) == Round3(std::fabs(radius));
}

// The target layer's origin for a figure's origin: the first within the
// pick distance, else a new one. -1 when the table is full.
int TargetOrigin(int target, Vec2 origin) {
  // Clamping the stored count keeps the search inside the table even if the count is out of range.
  // The search returns the first origin closer than g_pickTolerance by straight-line distance.
  // Otherwise the new origin is appended, which changes the target's table even when figures are
  // only copied.
  const std::size_t t = static_cast<std::size_t>(target);
  const int count = std::clamp(g_originCount[t], 0, kOriginsPerLayer);
  for (int i = 0; i < count; ++i) {
    const Vec2 o = g_originTable[t][static_cast<std::size_t>(i)];
    if (std::hypot(o.x - origin.x, o.y - origin.y) < g_pickTolerance) return i;
  }
  // The full case returns -1, and the caller counts the figure in result.stayed instead of moving
  // it.
  if (count >= kMaxOriginsInUse) return -1;
  g_originTable[t][static_cast<std::size_t>(count)] = origin;
  g_originCount[t] = count + 1;
  return count;
}

// The texts of the source layer whose reference point is in the region.
void MoveTexts(int source, int target, const SelectionRegion& region, LayerMoveResult& result) {
  // Under the equal-circles code no text is touched. Under the same-attributes code only texts
  // whose colour equals the reference attribute's colour bits qualify. A move changes the layer in
  // place; a copy appends a record, and the first failed append sets textsFull and stops, keeping
  // the copies already made.
  const FigureOperationParams& p = g_figureOperation;
  if (p.code == kEngineCodeEqualCircles) return;
  const bool copy = p.copyOption != 0;
  // The bound is read once, so the loop does not extend over the copies appended during it.
  const int n = TextRecordsInUse();
  for (int i = 0; i < n; ++i) {
    TextRecord& t = g_textRecords[static_cast<std::size_t>(i)];
    if (t.layer != source) continue;
    if (p.code == kEngineCodeSameAttributes && t.colour != (p.reference.attribute & kAttrColourMask)) continue;
    // The tested point is the text's origin plus its base offset.
    if (!InsideRegion(region, {double(t.originX) + t.baseX, double(t.originY) + t.baseY})) continue;
    if (!copy) {
      t.layer = target;
      ++result.texts;
      continue;
    }
    TextRecord moved = t;
    moved.layer = target;
    if (AppendTextRecord(moved) < 0) {
      result.textsFull = true;
      return;
    }
    ++result.texts;
  }
}

}  // namespace

// --- The layer choice ------------------------------------------------------------

CLayerSplitDlg::CLayerSplitDlg()
    : platform::Dialog(kLayerSplitDialogId, platform::Sjis("レイヤー選択"), LayerButtons()) {}

// The localized format is copied first and then used as the format for the layer number, shown
// 1-based. The current layer's button is disabled so it cannot be chosen as its own target.
bool CLayerSplitDlg::OnInit() {
  char title[96];
  std::snprintf(title, sizeof title, "%s", platform::Sjis("レイヤー(%d) -> 分割先のレイヤー選択").c_str());
  char text[128];
  std::snprintf(text, sizeof text, title, g_curLayer + 1);
  SetTitle(text);
  for (int k = 0; k < kLayerCount; ++k) {
    const bool used = GetFigureCount(k) > 0;
    buttons_[static_cast<std::size_t>(k)].SetColor(used ? kUsedLayerColour : kEmptyLayerColour);
    Enable(kFirstLayerButton + k, k != g_curLayer);
  }
  return true;
}

// Only the 32 layer buttons end the dialog here, with kLayerChosenBase + k; other ids are left to
// the base dialog.
void CLayerSplitDlg::OnClick(int id) {
  const int k = id - kFirstLayerButton;
  if (k < 0 || k >= kLayerCount) return;
  SetCheck(id, 1);
  EndDialog(kLayerChosenBase + k);
}

// Drawing is handed to layer k's colour button with the control's caption, or an empty caption
// when there is no control state.
void CLayerSplitDlg::OnDrawItem(int id, platform::DeviceContext& dc, const platform::OwnerDrawItem& item) {
  const int k = id - kFirstLayerButton;
  if (k < 0 || k >= kLayerCount) return;
  const platform::ControlState* c = Control(id);
  buttons_[static_cast<std::size_t>(k)].DrawItem(dc, item, c != nullptr ? c->decl.caption : std::string());
}

// Converts the end code back to a layer index; anything outside 0..kLayerCount-1 becomes kNone.
int ChooseTargetLayer() {
  CLayerSplitDlg dialog;
  const int code = RunModalDialog(dialog) - kLayerChosenBase;
  return code >= 0 && code < kLayerCount ? code : kNone;
}

// --- Figures -----------------------------------------------------------------------

LayerMoveResult MoveFiguresToLayer(int source, int target, double radius, const SelectionRegion& region) {
  // Returns an empty result when either table is missing or source equals target. g_curFigure and
  // the table selector are saved, the selector points at the target while figures are appended,
  // and both are restored at the end.
  LayerMoveResult result;
  FigureTable* from = g_figureStore.Table(source);
  if (from == nullptr || g_figureStore.Table(target) == nullptr || source == target) return result;
  const FigureOperationParams& p = g_figureOperation;
  const bool copy = p.copyOption != 0;
  const FigureRecord saved = g_curFigure;
  const int savedSelector = g_figureTableSelector;
  g_figureTableSelector = target;
  // Bounded by both count and capacity, so an inconsistent count cannot index past the slots.
  const int n = std::min(from->count(), from->capacity());
  // Figures of one origin come in runs: its target origin is looked up once.
  Vec2 lastOrigin{};
  // -2 means no lookup yet, distinct from -1 (origin table full) and from a valid index. With
  // origins A, A, B, A the lookups happen for A, B and A again, and the second A matches the
  // origin added first.
  int lastTarget = -2;
  for (int i = 0; i < n; ++i) {
    FigureRecord& f = from->slot(i);
    if (f.kind == kKindEmpty) continue;
    if (p.code == kEngineCodeSameAttributes && (f.attribute != p.reference.attribute || f.origin != p.reference.origin))
      continue;
    if (p.code == kEngineCodeEqualCircles && !IsEqualCircle(f, radius)) continue;
    if (!FigureMeetsRegion(f, region)) continue;
    if (lastTarget == -2 || f.origin != lastOrigin) {
      lastOrigin = f.origin;
      lastTarget = TargetOrigin(target, f.origin);
    }
    if (lastTarget < 0) {
      ++result.stayed;
      continue;
    }
    // Coordinates are relative to their origin, so shifting by (old origin - target origin) keeps
    // the absolute place. Example: origin (10,0), target origin (9.99,0), start (1,0): the shift
    // is (0.01,0), the new start is (1.01,0), and the absolute position is still 11.
    const Vec2 o = g_originTable[static_cast<std::size_t>(target)][static_cast<std::size_t>(lastTarget)];
    g_curFigure = f;
    const Vec2 shift = Minus(f.origin, o);
    g_curFigure.start = Plus(f.start, shift);
    g_curFigure.end = Plus(f.end, shift);
    g_curFigure.centre = Plus(f.centre, shift);
    g_curFigure.origin = o;
    // A failed append stops the loop and leaves every later figure in the source unchanged.
    if (!AppendFigure(0)) break;  // the target is full: the rest stays
    ++result.figures;
    // When moving, the source slot is only marked empty here; compaction after the loop removes
    // the gaps.
    if (!copy) {
      f.kind = kKindEmpty;
      f.number = 0;
      f.choice = 0;
    }
  }
  if (result.stayed > 0) ShowMessage(kMessageTooManyOrigins);
  MoveTexts(source, target, region, result);
  if (result.textsFull) ShowErrorBox(kErrorCountOverflow);
  // The compaction is stable over the first n slots: the survivors slide down, the freed tail is
  // marked empty and the count becomes the number kept.
  if (!copy) {
    // Compact the source: the figures left keep their order.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
      if (from->slot(i).kind == kKindEmpty) continue;
      if (kept != i) from->slot(kept) = from->slot(i);
      ++kept;
    }
    for (int i = kept; i < n; ++i) from->slot(i).kind = kKindEmpty;
    from->set_count(kept);
  }
  g_curFigure = saved;
  g_figureTableSelector = savedSelector;
  g_undoSaved = 0;
  return result;
}

// The undo snapshot is taken only after a valid target is chosen, so a cancelled choice records
// nothing. The target takes over the source view's centre and scale when its own scale is larger.
// Afterwards the target becomes the current layer, together with its selector and origin index.
void SplitLayer(const SelectionRegion& region) {
  const int source = g_curLayer;
  const int target = ChooseTargetLayer();
  if (target == kNone || target == source) return;
  SnapshotForUndo(kSnapshotTable);
  LayerViewRecord& to = g_layerViews[static_cast<std::size_t>(target)];
  const LayerViewRecord& from = g_layerViews[static_cast<std::size_t>(source)];
  if (to.scale > from.scale) {
    to.centreX = from.centreX;
    to.centreY = from.centreY;
    to.scale = from.scale;
  }
  MoveFiguresToLayer(source, target, g_figureOperation.referenceRadius, region);
  g_curLayer = target;
  g_figureTableSelector = target;
  g_curOriginIndex = g_layerOriginIndex[static_cast<std::size_t>(target)];
  ShowPrompt(0);
}

// --- Curves ------------------------------------------------------------------------

int MoveCurvesToLayer() {
  // The layer that was current before the command is restored and returned on every path.
  const int savedLayer = g_curLayer;
  const int target = ChooseTargetLayer();
  if (target == kNone || target == savedLayer) return savedLayer;
  SnapshotForUndo(kSnapshotCurves);
  // The selection a pick or a BOX made; else the current curve; else all.
  std::vector<int> curves;
  // The selection list ends at the first kNone entry.
  for (int c : g_selectionList) {
    if (c == kNone) break;
    curves.push_back(c);
  }
  if (curves.empty() && g_curCurveIndex >= 0 && g_curCurveIndex < g_curveCount) curves.push_back(g_curCurveIndex);
  if (curves.empty()) {
    for (int c = 0; c < g_curveCount; ++c) curves.push_back(c);
  }
  FigureTable* t = g_figureStore.Table(kTableCurves);
  auto dc = GetViewDC();
  for (int c : curves) {
    CurveFigureRange range;
    if (!GetCurveFigureRange(c, range)) continue;
    // A move only relabels the curve entry and each of its segments in the curves table.
    if (g_copyMode == 0) {
      g_curveTable[static_cast<std::size_t>(c)].layer = target;
      for (int i = range.first; i < range.end; ++i) t->slot(i).layer = target;
      continue;
    }
    // A copy stops with an error once the curve table is full or the curve has too many segments
    // for the segment blocks.
    if (g_curveCount >= kCurveTableSize || range.count() >= kSegmentBlockCount) {
      ShowErrorBox(kErrorCountOverflow);
      break;
    }
    // The copy takes the next curve index; its segments are staged with the target layer, and
    // g_curLayer is the target only during registration. A negative registration result stops the
    // loop.
    CopyCurveEntry(c, g_curveCount);
    g_curveTable[static_cast<std::size_t>(g_curveCount)].layer = target;
    g_workCount = 0;
    for (int i = range.first; i < range.end; ++i) {
      g_curFigure = t->slot(i);
      g_curFigure.layer = target;
      StoreSegment(g_workCount++);
    }
    g_curLayer = target;
    const int registered = RegisterCurveEntry(kRegisterPlain, 1, dc.get());
    g_curLayer = savedLayer;
    if (registered < 0) break;
  }
  ShowPrompt(kPromptCurvesMoved);
  // The selection is cleared so the next command starts without one.
  g_selectionList.fill(kNone);
  g_curLayer = savedLayer;
  g_figureTableSelector = savedLayer;
  g_undoSaved = 0;
  return savedLayer;
}

}  // namespace dorn
