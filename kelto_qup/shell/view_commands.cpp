// The view's commands and keys: NC check restarts, NC text and machining
// information in the list, printing, TRACE, read-out, pan, zoom, planes and
// the colour shift; the 3-D display's kinds, directions, lights, rotation
// and the copy to the clipboard.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <span>
#include <thread>
#include <vector>

#include "kelto_qup/shell/dnc_receive.h"
#include "kelto_qup/shell/nc_editor.h"
#include "kelto_qup/shell/qup_view.h"
#include "kelto_qup/shell/trace_drawing.h"
#include "kelto_qup/shell/trace_radius_dlg.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/key_codes.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "shared/handover/model_point_record.h"
#include "platform/text.h"

namespace qup::shell {

namespace {

// Command ids handled by OnCommand and On3DCommand. kViewDefault..kViewYZ and
// kLightFrontRight..kLightBackLeft must stay consecutive, because On3DCommand turns them into
// direction, plane and light numbers by subtraction.
enum ViewCommand : int {
  kProcessInfo = 32807,
  kNcCheckNew = 32821,
  kNcCheckOver = 32822,
  kNcTextEnds = 32824,
  kNcTextPage = 32825,
  kNcEdit = 32826,
  kPrintInfo = 32829,
  kPrintBoth = 32830,
  kPrintGraphic = 32831,
  kModel3D = 32838,
  kReceive = 32861,
  kTrace = 32862,
  kReadOut = 32803,
  kCancel = 33017,
  kPanUp = 32790,
  kPanDown = 32787,
  kPanLeft = 32789,
  kPanRight = 32788,
  kZoomIn = 32786,
  kZoomOut = 32785,
  kCenter = 32791,
  kPlaneXY = 32780,
  kPlaneXZ = 32781,
  kPlaneYZ = 32782,
  kPlaneArrowView = 32805,
  // The 3-D display.
  kKindPathsCommand = 32840,
  kKindSurfaceCommand = 32841,
  kKindOneWayCommand = 32842,
  kKindPathsAndModelCommand = 32843,
  kKindZigZagCommand = 32857,
  kViewDefault = 32846,
  kViewXY = 32847,
  kViewXZ = 32848,
  kViewYZ = 32849,
  kLightFrontRight = 32850,
  kLightFrontLeft = 32851,
  kLightBackRight = 32852,
  kLightBackLeft = 32853,
  kLightTopDown = 32858,
  kRotateX = 32855,
  kRotateY = 32856,
  kRotateZ = 32854,
};

// Start mode written to the header for both NC check commands.
constexpr int kCheckMode = 11;
// Read-out bit in header.ncDisplayFlags. Each toggle flips it with XOR.
constexpr int kReadOutBit = 0x8000;
// Ceiling for the keypad colour shift in HandleViewKey.
constexpr int kMaxColorOffset = 31;
constexpr int kProcessListTop = 250;
constexpr unsigned kExclamationIcon = 0x30;
// The 3-D camera: zoom and arrow steps, the animation's steps.
constexpr double kCameraStep = 10.0;
// 360 steps of 3 degrees is 1080 degrees, three full turns, with at least 50 ms between steps
// (about 18 s without paint time).
constexpr int kRotationSteps = 360;
constexpr double kRotationStepDegrees = 3.0;
constexpr int kRotationWaitMs = 50;
// Pixels between the drawing and the list strip. CopyViewToClipboard leaves these out of the
// copied area.
constexpr int kListGap = 5;

}  // namespace

// True for every id this view handles. The 3-D ids are answered by Is3DCommand, so both switches
// must list the same ids that OnCommand and On3DCommand act on.
bool CQupView::IsViewCommand(int id) {
  switch (id) {
    case kProcessInfo:
    case kNcCheckNew:
    case kNcCheckOver:
    case kNcTextEnds:
    case kNcTextPage:
    case kNcEdit:
    case kPrintInfo:
    case kPrintBoth:
    case kPrintGraphic:
    case kModel3D:
    case kReceive:
    case kTrace:
    case kReadOut:
    case kCancel:
    case kPanUp:
    case kPanDown:
    case kPanLeft:
    case kPanRight:
    case kZoomIn:
    case kZoomOut:
    case kCenter:
    case kPlaneXY:
    case kPlaneXZ:
    case kPlaneYZ:
    case kPlaneArrowView:
      return true;
    default:
      return Is3DCommand(id);
  }
}

// The ids OnCommand's default branch passes on to On3DCommand. An id missing here is silently
// ignored there.
bool CQupView::Is3DCommand(int id) {
  switch (id) {
    case kKindPathsCommand:
    case kKindSurfaceCommand:
    case kKindOneWayCommand:
    case kKindPathsAndModelCommand:
    case kKindZigZagCommand:
    case kViewDefault:
    case kViewXY:
    case kViewXZ:
    case kViewYZ:
    case kLightFrontRight:
    case kLightFrontLeft:
    case kLightBackRight:
    case kLightBackLeft:
    case kLightTopDown:
    case kRotateX:
    case kRotateY:
    case kRotateZ:
      return true;
    default:
      return false;
  }
}

void CQupView::OnCommand(int id) {
  // No command acts while a trace replay runs.
  if ((TraceState() & kTraceRunning) != 0) return;
  RunContext& run = app_.run;
  handover::DrawingHeader& header = app_.Header();
  PathPanes& panes = app_.panes;
  switch (id) {
    case kProcessInfo:
      // The process list only opens when idle, in the 2-D display, and outside start mode 33.
      if (IsIdle() && GLMode == 0 && header.startMode != 33) ShowProcessList();
      return;
    case kNcCheckNew:
    case kNcCheckOver:
      // The NC check runs as a start mode of its own in this program.
      header.startMode = kCheckMode;
      header.subMode = 0;
      header.ncDisplayFlags ^= kReadOutBit;
      run.InitNcJob();
      // A new check clears the display records and reloads from zero. An overlaid check keeps the
      // records and sets displayListReload to 1.
      if (id == kNcCheckNew) {
        doc_.RemoveAllDisplayRecords();
        header.displayListReload = 0;
        surface_.Invalidate();
      } else {
        header.displayListReload = 1;
      }
      // The repeating start timer drives the check job from here on.
      surface_.SetTimer(kStartTimer, kStartDelayMs, platform::TimerKind::Repeating);
      return;
    case kNcTextEnds:
      LoadNcText(0);
      return;
    case kNcTextPage:
      LoadNcText(1);
      return;
    case kNcEdit:
      RunNcEditor(run);
      // The abort flag is cleared after the editor returns, so a cancel there does not stop the
      // next run.
      run.AbortFlag = 0;
      return;
    case kPrintInfo:
      PrintView(2);
      return;
    case kPrintBoth:
      PrintView(3);
      return;
    case kPrintGraphic:
      // In the 3-D display "print graphic" copies the OpenGL frame to the clipboard instead of
      // printing.
      if (GLMode != 0) {
        CopyViewToClipboard();
      } else {
        PrintView(1);
      }
      return;
    case kModel3D:
      if (!IsIdle()) return;
      // The OpenGL context is created on first use. If creation fails, the display mode stays as
      // it was.
      if (!gl_->Available() && !gl_->CreateGLContext(surface_)) return;
      GLMode = GLMode != 0 ? 0 : 1;
      if (GLMode != 0) {
        list_.Show(false);
        // The trace runs only in the 2-D display, so entering 3-D clears its state.
        TraceState() = 0;
      } else {
        // On return to 2-D the list reappears only if it was ever created.
        list_.Show(listCreated_);
      }
      if (GLMode != 0 && !modelOffered_) {
        // The first opening after a model build shows the machining model
        // with the paths: the paths alone (the usual first kind) hide it.
        modelOffered_ = true;
        if (app_.view3D.displayKind == kKindPaths && MachiningModelExists())
          app_.view3D.displayKind = kKindPathsAndModel;
      }
      if (GLMode != 0) Fit3DView();
      gl_->SetActive(GLMode != 0);
      surface_.Invalidate();
      return;
    case kReceive:
      OnReceiveData(run);
      run.AbortFlag = 0;
      return;
    case kTrace:
      if (IsIdle() && GLMode == 0) {
        TraceState() = TraceState() != 0 ? 0 : 1;
        // The radius is reset to zero on every toggle. The dialog below sets it only when records
        // need one; otherwise it stays 0.
        run.job.ToolRadius = 0.0;
        // Moves drawn without a tool diameter take the radius asked here,
        // once for the replay and never inside a paint; after a Cancel the
        // replay draws no circles and the next TRACE asks again.
        if (TraceState() != 0 && NeedsTraceRadius(doc_.Records())) {
          CTraceRadiusDlg dialog(run.job.ToolRadius);
          dialog.DoModal();
        }
        surface_.Invalidate();
      }
      return;
    case kReadOut:
      // The bit flips in both displays. In 3-D the repaint shows it; in 2-D a beep acknowledges it
      // and the title read-out follows the next mouse move.
      header.ncDisplayFlags ^= kReadOutBit;
      if (GLMode != 0) {
        surface_.Invalidate();
      } else {
        platform::Beep();
      }
      return;
    case kCancel:
      if (IsIdle() && GLMode == 0) {
        list_.ResetContent();
        ShowListStrip(ListStripHeight());
      }
      // ConfirmForceQuit is called even when not idle. The list is cleared only when idle in 2-D.
      ConfirmForceQuit();
      return;
    case kPanUp:
    case kPanDown:
      panes.StepPan(0, id == kPanUp ? 1 : -1);
      surface_.Invalidate();
      return;
    case kPanLeft:
    case kPanRight:
      panes.StepPan(id == kPanLeft ? -1 : 1, 0);
      surface_.Invalidate();
      return;
    case kZoomIn:
    case kZoomOut:
      if (GLMode != 0) {
        // The eye never passes the near plane: a step that would is refused.
        if (MoveEyeAlongView(app_.view3D, id == kZoomIn ? -kCameraStep : kCameraStep)) {
          Repaint3D();
        } else {
          platform::Beep();
        }
        return;
      }
      // StepZoom reports whether the scale changed, and only then is the view repainted.
      if (panes.StepZoom(id == kZoomIn ? 1 : -1)) surface_.Invalidate();
      return;
    case kCenter:
      if (GLMode != 0) {
        CentreCameraOnOrigin(app_.view3D);
        Repaint3D();
        return;
      }
      OnCenterOrigin();
      surface_.Invalidate();
      return;
    case kPlaneXY:
      SelectPlane(0);
      return;
    case kPlaneXZ:
      SelectPlane(1);
      return;
    case kPlaneYZ:
      SelectPlane(2);
      return;
    case kPlaneArrowView:
      SelectPlane(kPlaneArrow);
      return;
    default:
      if (Is3DCommand(id)) On3DCommand(id);
      return;
  }
}

// Every branch that ends in break repaints through Repaint3D at the bottom. The rotations repaint
// step by step themselves and return.
void CQupView::On3DCommand(int id) {
  View3DSettings& s = app_.view3D;
  PathPanes& panes = app_.panes;
  switch (id) {
    case kKindPathsCommand:
      s.displayKind = kKindPaths;
      break;
    case kKindPathsAndModelCommand:
      s.displayKind = kKindPathsAndModel;
      break;
    case kKindSurfaceCommand:
      s.displayKind = kKindSurfaceModel;
      break;
    case kKindOneWayCommand:
      // Leaving zigzag for one-way drops the built path model. Entering zigzag from any other kind
      // drops it too. Choosing the same kind again keeps it.
      if (s.displayKind == kKindPathModelZigZag) gl_->DropPathModel();
      s.displayKind = kKindPathModelOneWay;
      break;
    case kKindZigZagCommand:
      if (s.displayKind != kKindPathModelZigZag) gl_->DropPathModel();
      s.displayKind = kKindPathModelZigZag;
      break;
    case kViewDefault:
      Set3DViewDirection(s, 0, panes.extents);
      Fit3DView();
      break;
    case kViewXY:
    case kViewXZ:
    case kViewYZ:
      // The plane is 0, 1 or 2 counted from kViewXY, and the direction 1, 2 or 3 counted from
      // kViewDefault. For example kViewXZ gives plane 1 and direction 2.
      panes.Graphic().viewingPlane = id - kViewXY;
      Set3DViewDirection(s, id - kViewDefault, panes.extents);
      Fit3DView();
      break;
    case kLightFrontRight:
    case kLightFrontLeft:
    case kLightBackRight:
    case kLightBackLeft:
    case kLightTopDown:
      // Top-down's id is not next to the others, so it is mapped to 4 explicitly. The changed bit
      // makes the next paint apply the lights again.
      s.lightDirection = id == kLightTopDown ? 4 : id - kLightFrontRight;
      s.lightState |= kLightsChanged;
      break;
    case kRotateX:
      RotateModel(0);
      return;
    case kRotateY:
      RotateModel(1);
      return;
    case kRotateZ:
      RotateModel(2);
      return;
    default:
      return;
  }
  Repaint3D();
}

// Invalidate only queues a paint. The direct Paint draws at once, which the rotation loop needs to
// show each step.
void CQupView::Repaint3D() {
  surface_.Invalidate();
  if (GLMode != 0) gl_->Paint();
}

// This method pumps messages, so it can be re-entered. A second rotate command arriving during the
// loop lands in the first branch and ends the running animation.
void CQupView::RotateModel(int axis) {
  if (RotationState == kRotationRunning) {
    // A second rotation command, arriving through the queue the animation
    // drains, stops it.
    RotationState = kRotationIdle;
    return;
  }
  // Clears mouse drags so that moves pumped during the animation do not turn or zoom the camera.
  leftDrag_ = rightDrag_ = false;
  RotationState = kRotationRunning;
  // 3 degrees is 0.05236 rad, giving cosine 0.99863 and sine 0.05234. Both are computed once and
  // reused for every step.
  const double a = kRotationStepDegrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), sn = std::sin(a);
  for (int step = 0; step < kRotationSteps; ++step) {
    RotateCameraStep(app_.view3D, axis, c, sn);
    Repaint3D();
    PumpMessages();
    if (RotationState != kRotationRunning) break;
    // When the animationWait hook is set, it replaces the thread sleep between steps.
    if (animationWait) {
      animationWait(kRotationWaitMs);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(kRotationWaitMs));
    }
  }
  RotationState = kRotationIdle;
  // The turned eye is framed on the scene again once the animation stops or ends.
  Fit3DView();
  Repaint3D();
}

// True only if the model file in the program folder opens and its first strip read yields at least
// one point record. A missing file gives false.
bool CQupView::MachiningModelExists() const {
  handover::ModelStripReader reader(platform::ProgramFolder() / handover::kModelFileName);
  if (!reader.IsOpen()) return false;
  std::vector<handover::ModelPointRecord> strip(handover::kModelStripBuffer);
  return reader.Next(std::span<handover::ModelPointRecord, handover::kModelStripBuffer>(strip)) > 0;
}

void CQupView::Leave3D() {
  if (GLMode == 0) return;
  GLMode = 0;
  list_.Show(listCreated_);
  gl_->SetActive(false);
  surface_.Invalidate();
}

void CQupView::Fit3DView() {
  const platform::Size client = surface_.ClientSize();
  // A client area with no height falls back to the stored aspect. For example, 800 x 600 gives
  // 1.333.
  const double aspect = client.cy > 0 ? static_cast<double>(client.cx) / client.cy : app_.view3D.aspect;
  FitCameraToExtents(app_.view3D, gl_->SceneExtents(app_.panes.extents), aspect);
}

bool CQupView::CopyViewToClipboard() {
  const platform::Size client = surface_.ClientSize();
  // With the list shown, its height plus the gap is cut from the bottom. For example, client 800 x
  // 600 with list height 100 gives 0,0,800,495.
  platform::Rect area{0, 0, client.cx, client.cy - (listCreated_ ? listHeight_ + kListGap : 0)};
  const platform::Rect& box = selectionBox_;
  // An F8 box counts only when neither of its corners is at (0, 0). Normalized orders the corners,
  // so a box dragged up or left still works.
  if ((box.left != 0 || box.top != 0) && (box.right != 0 || box.bottom != 0)) {
    // Inside the box drawn with F8, one pixel in from its lines.
    const platform::Rect r = box.Normalized();
    area = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  platform::Bitmap picture;
  std::string fault;
  if (area.IsEmpty()) {
    fault = "コピーする範囲がありません";
  } else if (GLMode != 0) {
    // The frame read back from OpenGL is empty until the 3-D display has painted once.
    const platform::Bitmap frame = gl_->ReadFrame();
    if (frame.IsEmpty()) {
      fault = "3-D の画面がまだ描かれていません";
    } else {
      picture = frame.Copy(area);
    }
  } else {
    picture = surface_.CopyClientArea(area);
  }
  if (fault.empty()) {
    const platform::ClipboardResult r = platform::CopyBitmapToClipboard(picture);
    if (!r.ok) fault = r.message;
  }
  if (!fault.empty()) {
    // Message texts are converted to CP932 for the message box.
    platform::ShowMessageBox(platform::Utf8ToCp932(fault), {}, kExclamationIcon);
    return false;
  }
  platform::ShowMessageBox(platform::Sjis(kCopiedMessage), {}, 0);
  return true;
}

void CQupView::OnCenterOrigin() {
  const platform::Size client = surface_.ClientSize();
  // The second argument is client height minus drawBottom_ when the list exists, and 0 when it
  // does not.
  app_.panes.CenterOrigin(client, client.cy - (listCreated_ ? drawBottom_ : client.cy));
}

// Undoes the zoom of the pane where the last left click landed.
bool CQupView::UndoZoom() { return app_.panes.UndoZoom(clickPane_); }

void CQupView::SelectPlane(int plane) {
  PathPanes& panes = app_.panes;
  // Plane selection is ignored in 3-D and in the four-pane layout.
  if (GLMode != 0 || panes.FourPanes()) return;
  auto& g = panes.Graphic();
  g.viewingPlane = plane;
  if (plane == kPlaneArrow) {
    // The arrow view resets the centres of panes 0 and 4 and restores rotations of 30, 0 and -30
    // degrees.
    g.centreX[0] = g.centreY[0] = g.centreX[4] = g.centreY[4] = 0.0;
    g.rotationX = 30.0;
    g.rotationY = 0.0;
    g.rotationZ = -30.0;
  }
  OnCenterOrigin();
  surface_.Invalidate();
}

void CQupView::SetPaneCount(bool four) {
  auto& g = app_.panes.Graphic();
  g.paneWord = four ? 1 : 0;
  if (four) g.viewingPlane = kPlaneArrow;
  surface_.Invalidate();
}

// Restores the record saved by the last double click, once. The saved flag is cleared afterwards.
void CQupView::RestoreSavedPanes() {
  PathPanes& panes = app_.panes;
  if (!panes.hasSavedRecord) return;
  panes.Graphic() = panes.savedRecord;
  panes.hasSavedRecord = false;
  surface_.Invalidate();
}

// ---- keys

void CQupView::OnKeyDown(int key, unsigned /*modifiers*/) {
  // The view repaints only when HandleViewKey returns true. Branches that repaint on their own
  // return false.
  if (HandleViewKey(key)) surface_.Invalidate();
}

bool CQupView::HandleViewKey(int key) {
  RunContext& run = app_.run;
  PathPanes& panes = app_.panes;
  handover::DrawingHeader& header = app_.Header();
  // A key during a run releases the step pause.
  if (RunState == kRunning) run.output.StepPause = 0;
  if (key == platform::kKeyF12) {
    if (IsIdle()) CopyViewToClipboard();
    return false;
  }
  if (key == platform::kKeyEscape) {
    // The close request is made only when idle. ConfirmForceQuit is called either way.
    if (IsIdle()) frame_.RequestClose();
    ConfirmForceQuit();
    return false;
  }
  if (key == platform::FunctionKey(8)) {
    // F8 arms the copy selection box, and the next left click anchors its first corner. F1 arms
    // the zoom box only when no box is being drawn.
    BoxMode = 2;
    BoxStarted = false;
    return false;
  }
  if (key == platform::kKeyF1) {
    if (!BoxStarted) BoxMode = 1;
    return false;
  }
  if (key == platform::FunctionKey(2)) return UndoZoom();
  if (key == platform::FunctionKey(5)) {
    header.ncDisplayFlags ^= kReadOutBit;
    return false;
  }
  if (key == platform::kKeyPageUp || key == platform::kKeyPageDown) {
    if (GLMode != 0) {
      // In 3-D, Page Up/Down reuse the zoom commands, which repaint or beep themselves.
      OnCommand(key == platform::kKeyPageUp ? kZoomIn : kZoomOut);
      return false;
    }
    return panes.StepZoom(key == platform::kKeyPageUp ? 1 : -1);
  }
  if (key == platform::kKeyHome) {
    header.executionMode = 0;
    run.output.RunExecutionMode = 0;
    return false;
  }
  // Relies on the arrow key codes being contiguous from Left to Down. Up gives dy = 1, which
  // MoveCamera takes as towards the centre.
  if (key >= platform::kKeyLeft && key <= platform::kKeyDown) {
    const int dx = key == platform::kKeyLeft ? -1 : key == platform::kKeyRight ? 1 : 0;
    const int dy = key == platform::kKeyUp ? 1 : key == platform::kKeyDown ? -1 : 0;
    if (GLMode != 0) {
      // Left and right move the camera sideways, up and down along the view.
      MoveCamera(app_.view3D, dx, dy, kCameraStep);
      Repaint3D();
      return false;
    }
    panes.StepPan(dx, dy);
    return true;
  }
  // A new keypad digit sets the colour shift to that digit. Repeating the same digit while idle
  // adds it, capped at 31. For example, 7 pressed five times gives 7, 14, 21, 28, 31.
  if (key >= platform::NumpadKey(0) && key <= platform::NumpadKey(9)) {
    const int digit = key - platform::NumpadKey(0);
    int& offset = ColorOffset();
    if (digit != lastKeypadDigit_) {
      offset = digit;
    } else if (IsIdle()) {
      offset = std::min(kMaxColorOffset, offset + digit);
    }
    lastKeypadDigit_ = digit;
    return true;
  }
  return false;
}

}  // namespace qup::shell
