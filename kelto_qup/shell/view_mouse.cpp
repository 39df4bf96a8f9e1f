// The view's mouse: the zoom box with its XOR rubber band, zoom by a left
// drag or the wheel, pan by a right drag, the pane switch of a double click
// and the coordinate read-out in the title. In the 3-D display a left drag
// turns the camera and a right drag zooms.
#include <cstdio>

#include "kelto_qup/shell/qup_view.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace qup::shell {

namespace {

constexpr int kReadOutBit = 0x8000;
constexpr unsigned kExclamationIcon = 0x30;
// Pane pixels per pane-offset unit.
constexpr double kPixelsPerUnit = 4.0;

}  // namespace

void CQupView::OnMouse(const platform::MouseEvent& e) {
  if ((TraceState() & kTraceRunning) != 0) return;
  // In 3-D the mouse goes to the camera, except in box mode 2. That lets the F8 copy box be drawn
  // over the OpenGL view.
  if (GLMode != 0 && BoxMode != 2) {
    OnMouse3D(e);
    return;
  }
  switch (e.action) {
    case platform::MouseAction::LeftDown:
      OnLeftDown(e.position);
      break;
    case platform::MouseAction::RightDown:
      OnRightDown(e.position);
      break;
    case platform::MouseAction::Move:
      OnMouseMove(e);
      break;
    case platform::MouseAction::LeftUp:
    case platform::MouseAction::RightUp:
      OnButtonUp();
      break;
    case platform::MouseAction::LeftDoubleClick:
      OnDoubleClick(e.position);
      break;
    case platform::MouseAction::Wheel:
      // A wheel turn is handled as a left-drag zoom whose horizontal move is wheelDelta / 10. For
      // example, a delta of 120 gives 12 px and an inset of 24.
      lastPoint_ = e.position;
      wheelDrag_ = true;
      DragZoomPan({e.position.x + e.wheelDelta / 10, e.position.y});
      wheelDrag_ = false;
      surface_.Invalidate();
      break;
    default:
      break;
  }
}

// A left drag turns the camera with the trackball and a right drag zooms, both through
// TrackMouse3D.
void CQupView::OnMouse3D(const platform::MouseEvent& e) {
  switch (e.action) {
    case platform::MouseAction::LeftDown:
    case platform::MouseAction::RightDown:
      leftDrag_ = e.action == platform::MouseAction::LeftDown;
      rightDrag_ = !leftDrag_;
      lastPoint_ = e.position;
      break;
    case platform::MouseAction::Move:
      if (!leftDrag_ && !rightDrag_) break;
      if (gl_->TrackMouse3D(lastPoint_, e.position, rightDrag_)) {
        // The trackball turns the camera about its centre: the turned view
        // is framed on the paths and the model again.
        if (!rightDrag_) Fit3DView();
        Repaint3D();
      }
      // Updated even when nothing changed, so each move is measured from the previous event.
      lastPoint_ = e.position;
      break;
    case platform::MouseAction::LeftUp:
    case platform::MouseAction::RightUp:
      leftDrag_ = rightDrag_ = false;
      break;
    default:
      break;
  }
}

// Box modes take two clicks: the first anchors the corner and the second completes the box.
void CQupView::OnLeftDown(platform::Point p) {
  clickPane_ = app_.panes.PaneAtPoint(p, surface_.ClientSize(), drawBottom_);
  if (BoxMode != 0) {
    if (!BoxStarted) {
      BoxStarted = true;
      boxCorner_ = boxEnd_ = p;
      boxPane_ = clickPane_;
      return;
    }
    // Drawing the XOR band again over itself erases it.
    if (rubberBandShown_) DrawRubberBand(boxEnd_);
    rubberBandShown_ = false;
    BoxStarted = false;
    const int mode = BoxMode;
    BoxMode = 0;
    // The selection box is stored unordered; CopyViewToClipboard normalises it. A zoom box zooms
    // the pane where the box was started.
    if (mode == 2) selectionBox_ = {boxCorner_.x, boxCorner_.y, p.x, p.y};
    if (mode == 1 && ZoomToBoxChecked(boxPane_, {boxCorner_.x, boxCorner_.y, p.x, p.y})) surface_.Invalidate();
    return;
  }
  leftDrag_ = true;
  dragged_ = false;
  lastPoint_ = p;
}

void CQupView::OnRightDown(platform::Point p) {
  // A right click cancels any armed or started box.
  if (BoxMode != 0) {
    if (rubberBandShown_) DrawRubberBand(boxEnd_);
    rubberBandShown_ = false;
    BoxStarted = false;
    BoxMode = 0;
    return;
  }
  rightDrag_ = true;
  dragged_ = false;
  lastPoint_ = p;
}

void CQupView::OnMouseMove(const platform::MouseEvent& e) {
  if (BoxStarted) {
    if (rubberBandShown_) DrawRubberBand(boxEnd_);
    boxEnd_ = e.position;
    DrawRubberBand(boxEnd_);
    rubberBandShown_ = true;
    return;
  }
  if (leftDrag_ || rightDrag_) {
    // The list is hidden for the drag and shown again in OnButtonUp.
    if (!listHiddenByDrag_ && listCreated_) {
      list_.Show(false);
      listHiddenByDrag_ = true;
    }
    dragged_ = true;
    DragZoomPan(e.position);
    surface_.Invalidate();
    return;
  }
  if (IsIdle() && (app_.Header().ncDisplayFlags & kReadOutBit) != 0) ShowReadOut(e.position);
}

void CQupView::OnButtonUp() {
  if (listHiddenByDrag_) {
    list_.Show(true);
    listHiddenByDrag_ = false;
  }
  // -1 ends the per-pane drag that DragZoomPan set.
  app_.panes.dragPane = -1;
  if (dragged_) surface_.Invalidate();
  leftDrag_ = rightDrag_ = dragged_ = false;
}

void CQupView::OnDoubleClick(platform::Point p) {
  if (GLMode != 0) return;
  PathPanes& panes = app_.panes;
  auto& g = panes.Graphic();
  // The record is saved before any change, so RestoreSavedPanes can undo it. This also happens on
  // a click in pane 0, which changes nothing else.
  panes.savedRecord = g;
  panes.hasSavedRecord = true;
  if (panes.FourPanes()) {
    const int pane = panes.PaneAtPoint(p, surface_.ClientSize(), drawBottom_);
    if (pane == 0) return;
    // Panes 1, 2 and 3 open the XY, YZ and XZ planes on their own, and pane 4 opens the arrow
    // view. Panes 1–3 also reset the zoom and pan accumulators.
    constexpr int kPlaneOfPane[5] = {0, 0, 2, 1, kPlaneArrow};
    g.paneWord = 0;
    g.viewingPlane = kPlaneOfPane[pane];
    if (pane <= 3) panes.zoomAccumulator = panes.panAccumulatorX = panes.panAccumulatorY = 0.0;
  } else {
    g.paneWord = 1;
    g.viewingPlane = kPlaneArrow;
  }
  surface_.Invalidate();
}

bool CQupView::ZoomToBoxChecked(int pane, platform::Rect box) {
  if (app_.panes.ZoomToBox(pane, box)) return true;
  platform::ShowMessageBox(platform::Sjis(kZoomLimitMessage), {}, kExclamationIcon);
  return false;
}

void CQupView::DragZoomPan(platform::Point p) {
  PathPanes& panes = app_.panes;
  // Accumulators are folded before the pane under the drag's last point is chosen.
  panes.FoldAccumulators();
  const int pane = panes.PaneAtPoint(lastPoint_, surface_.ClientSize(), drawBottom_);
  panes.dragPane = panes.FourPanes() && pane != 0 ? pane : -1;
  auto& g = panes.Graphic();
  if (leftDrag_ || wheelDrag_) {
    // Zoom: the pane's rectangle shrunk (or grown) by twice the movement.
    const int inset = 2 * (p.x - lastPoint_.x);
    const platform::Rect box = panes.Pane(pane).rect.Inflated(
        -inset, -inset * panes.Pane(pane).rect.Height() / std::max(1, panes.Pane(pane).rect.Width()));
    // After a successful zoom the last zoomUndo entry is dropped, keeping drag and wheel steps out
    // of the list F2 walks.
    if (!box.IsEmpty() && panes.ZoomToBox(pane, box) && !panes.zoomUndo.empty()) panes.zoomUndo.pop_back();
  } else if (rightDrag_) {
    // Pan: the pane's content follows the mouse.
    const double unit = kPixelsPerUnit * panes.printScale;
    // Screen y grows downward, so y is subtracted. For example, with printScale 1 an 8 px move
    // right adds 2 to centreX.
    g.centreX[pane] += (p.x - lastPoint_.x) / unit;
    g.centreY[pane] -= (p.y - lastPoint_.y) / unit;
  }
  lastPoint_ = p;
}

// A white XOR pen inverts the pixels it crosses, so the same rectangle drawn twice restores them.
void CQupView::DrawRubberBand(platform::Point corner) {
  auto dc = surface_.GetDC();
  dc->SetRasterOp(platform::RasterOp::Xor);
  dc->SelectPen({0xFFFFFF, 1, platform::PenStyle::Solid});
  dc->Polyline({boxCorner_, {corner.x, boxCorner_.y}, corner, {boxCorner_.x, corner.y}, boxCorner_});
}

void CQupView::ShowReadOut(platform::Point p) {
  PathPanes& panes = app_.panes;
  const int pane = panes.PaneAtPoint(p, surface_.ClientSize(), drawBottom_);
  const auto m = panes.PaneToModel(pane, p);
  char text[96];
  // Pane 2 shows Z as the negated first model coordinate and Y as the second. Pane 3 shows X and
  // Z, and the other panes show X and Y.
  if (pane == 2) {
    std::snprintf(text, sizeof text, "Kelto_Qup Z=%4.3f\t Y=%4.3f", -m[0], m[1]);
  } else if (pane == 3) {
    std::snprintf(text, sizeof text, "Kelto_Qup X=%4.3f\t Z=%4.3f", m[0], m[1]);
  } else {
    std::snprintf(text, sizeof text, "Kelto_Qup X=%4.3f\t Y=%4.3f", m[0], m[1]);
  }
  frame_.SetTitle(text);
}

}  // namespace qup::shell
