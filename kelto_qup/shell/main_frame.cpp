/*
 * Builds the main window's menu and two tool bars, keeps the window placement in a record file in
 * the program folder, and routes the frame's commands, command updates and close requests.
 * PreCreateWindow reads the placement before the window exists, and OnCreate then builds the menu
 * and bars from it. Attach must follow with the view, because the router, OnUpdate and OnClose all
 * go through view_. The exit commands write the placement and close; OnClose decides whether
 * closing is allowed, leaves 3-D instead, or tears the program down once.
 */
#include "kelto_qup/shell/main_frame.h"

#include <string>

#include "kelto_qup/shell/display_window.h"
#include "kelto_qup/shell/qup_view.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"

namespace qup::shell {

namespace {

// The commands this file handles itself; the other numbers in the menu and tool-bar tables reach
// the view or the application through the router that Attach installs.
enum FrameCommand : int {
  kForceQuit = 32776,
  kExitStandardSize = 32773,
  kExitCurrentSize = 32772,
  kExitMaximized = 32865,
  kOnePane = 32774,
  kFourPanes = 32775,
  kModeNormal = 32813,
  kModePause = 32812,
  kModeSlow = 32811,
  kRapidDisplay = 32806,
  kWorkDisplay = 32863,
  kZoomBox = 32783,
  kZoomUndo = 32784,
  kUndoPaneSwitch = 32798,
  kSettings = 32792,
  kToolInfoCsv = 32867,
  kToolInfoCsv2 = 32868,
};

// Used when the placement record holds 0. Through SideOfStyle, 0x1074 has bit 0x1000 and docks
// left; 0x4074 lacks 0x1000 but has 0x4000 and docks right.
constexpr std::int32_t kDefaultBar1Style = 0x1074;
constexpr std::int32_t kDefaultBar2Style = 0x4074;
// The fallback rectangle uses kMaximizedHeight, because that rectangle is maximized at the first
// activation anyway.
constexpr int kDefaultWidth = 1280, kDefaultHeight = 1024, kMaximizedHeight = 1020;
constexpr unsigned kStopIcon = 0x10;

platform::DockSide SideOfStyle(std::int32_t style) {
  // The bits are tested in order, so a style with both 0x1000 and 0x4000 docks left, and a style
  // with none of the three docks at the top.
  if (style & 0x1000) return platform::DockSide::Left;
  if (style & 0x4000) return platform::DockSide::Right;
  if (style & 0x8000) return platform::DockSide::Bottom;
  return platform::DockSide::Top;
}

std::string J(const char* text) { return platform::Sjis(text); }

std::vector<platform::MenuItem> MenuTable() {
  using platform::MenuItem;
  // An entry with id 0 and a child list is a submenu; submenus nest, as the view, light and axis
  // groups under the view menu show.
  return {
      {0,
       J("ファイル(&F)"),
       {{32829, J("加工情報")},
        {32830, J("GRAPHIC画面 + 加工情報")},
        {32831, J("GRAPHIC画面")},
        MenuItem::Separator(),
        {kCommandNcCopy, J("ＮＣデータのコピー")},
        {kCommandNfsSend, J("ＮＦＳデータ転送")},
        {32861, J("データの受信")},
        MenuItem::Separator(),
        {kExitStandardSize, J("標準のサイズで保存")},
        {kExitCurrentSize, J("現在のサイズを保存")},
        {kExitMaximized, J("最大化で保存")}}},
      {0,
       J("実行(&R)"),
       {{kForceQuit, J("実行の強制終了")},
        MenuItem::Separator(),
        {kModeNormal, J("実行モード[NORMAL]")},
        {kModePause, J("実行モード[PAUSE]")},
        {kModeSlow, J("実行モード[SLOW]")},
        MenuItem::Separator(),
        {32821, J("新規作画")},
        {32822, J("上書き作画")},
        {33017, J("キャンセル")}}},
      {0,
       J("表示(&V)"),
       {{kOnePane, J("１画面表示")},
        {kFourPanes, J("４画面表示")},
        {kUndoPaneSwitch, J("元に戻す")},
        MenuItem::Separator(),
        {32780, J("表示面[ＸＹ]")},
        {32781, J("表示面[ＸＺ]")},
        {32782, J("表示面[ＹＺ]")},
        {32805, J("矢視図")},
        MenuItem::Separator(),
        {32786, J("表示拡大")},
        {32785, J("表示縮小")},
        {kZoomBox, J("ズームアップ")},
        {kZoomUndo, J("ズームダウン")},
        {32791, J("表示原点を画面中央..")},
        {32790, J("移動[上]")},
        {32787, J("移動[下]")},
        {32789, J("移動[左]")},
        {32788, J("移動[右]")},
        MenuItem::Separator(),
        {kRapidDisplay, J("早送り表示[ON/OFF]")},
        {kWorkDisplay, J("ワーク表示[ON/OFF]")},
        {32862, J("TRACE_工具軌跡")},
        {32838, J("3D_モデル")},
        {32840, J("３Ｄ_工具軌跡")},
        {32843, J("３Ｄ_工具軌跡＋曲面モデル")},
        {32842, J("３Ｄ_工具軌跡(一定方向)モデル")},
        {32857, J("３Ｄ_工具軌跡(往復)モデル")},
        {32841, J("3D_曲面モデル")},
        {0,
         J("視界方向"),
         {{32846, "DEFAULT"}, {32847, "[XY]"}, {32848, "[XZ]"}, {32849, "[YZ]"}}},
        {0,
         J("光源方向"),
         {{32850, "Front_Right"},
          {32851, "Front_Left"},
          {32852, "Back_Right"},
          {32853, "Back_Left"},
          {32858, "Top_Down"}}},
        {0, J("軸回転"), {{32855, "[X]"}, {32856, "[Y]"}, {32854, "[Z]"}}}}},
      {0,
       J("データ(&D)"),
       {{32807, J("加工情報")},
        {32824, J("両端100行")},
        {32825, J("カレント500行")},
        {32826, J("データ編集")},
        {kToolInfoCsv, J("加工詳細工具情報(CSV)")}}},
      {0, J("設定(&S)"), {{kSettings, J("各種設定")}}},
      {0, J("ヘルプ(&H)"), {{kCommandAbout, J("バージョン情報")}}},
  };
}

std::vector<platform::ToolButton> ToolBar1() {
  // Entries of id 0 carry no command and sit between the button groups.
  return {{kForceQuit, J("強制終了")},
          {0},
          {kOnePane, J("１画面")},
          {kFourPanes, J("４画面")},
          {kUndoPaneSwitch, J("元に戻す")},
          {0},
          {32786, J("拡大")},
          {32785, J("縮小")},
          {kZoomBox, J("ズームアップ")},
          {kZoomUndo, J("ズームダウン")},
          {32791, J("中央")},
          {0},
          {kRapidDisplay, J("早送り")},
          {kWorkDisplay, J("ワーク")},
          {kSettings, J("設定")}};
}

std::vector<platform::ToolButton> ToolBar2() {
  return {{kModeNormal, "NORMAL"},
          {kModePause, "PAUSE"},
          {kModeSlow, "SLOW"},
          {0},
          {32862, "TRACE"},
          {32803, J("座標")},
          {0},
          {32807, J("加工情報")},
          {32824, J("両端100行")},
          {32825, J("カレント500行")},
          {kToolInfoCsv2, J("工具情報CSV")},
          {32838, "3D"},
          {32855, J("３Ｄ_モデルの回転[X]")},
          {32856, J("３Ｄ_モデルの回転[Y]")},
          {32854, J("３Ｄ_モデルの回転[Z]")}};
}

bool Among(int id, std::initializer_list<int> ids) {
  // A linear scan over the short id list.
  for (int i : ids) {
    if (i == id) return true;
  }
  return false;
}

}  // namespace

CMainFrame::CMainFrame(CQupApp& app, CQupDoc& doc, platform::Frame& frame) : app_(app), doc_(doc), frame_(frame) {}

void CMainFrame::PreCreateWindow() {
  // Reset first so that a failed read leaves the defaults. A missing file is silent; any other
  // failure is listed as a line.
  placement_ = WindowPlacement{};
  WindowPlacement read;
  const platform::FileResult r = platform::ReadRecord(platform::ProgramFolder() / kWindowPlacementFileName, read);
  if (r.ok()) {
    placement_ = read;
  } else if (!r.missing()) {
    app_.host.AddListLine(platform::Utf8ToCp932(r.message));
  }
  const WindowPlacement& p = placement_;
  // An empty or inverted rectangle falls back to the default size and arms maximizeWord_, so
  // OnActivate maximizes. The maximized exit command stores right = bottom = 0 on purpose to land
  // here at the next start.
  if (p.right == 0 || p.bottom == 0 || p.right <= p.left || p.bottom <= p.top) {
    frame_.SetWindowRect({0, 0, kDefaultWidth, kMaximizedHeight});
    maximizeWord_ = 1;
  } else {
    frame_.SetWindowRect({p.left, p.top, p.right, p.bottom});
  }
  frame_.SetTitle(kTitleText);
}

void CMainFrame::OnCreate() {
  frame_.SetMenu(MenuTable());
  // A stored style of 0 means the default. The styles actually used are written back, so the exit
  // commands that keep placement_'s styles save real values.
  const std::int32_t style1 = placement_.bar1Style != 0 ? placement_.bar1Style : kDefaultBar1Style;
  const std::int32_t style2 = placement_.bar2Style != 0 ? placement_.bar2Style : kDefaultBar2Style;
  frame_.AddToolBar({kToolBar1, ToolBar1(), SideOfStyle(style1)});
  frame_.AddToolBar({kToolBar2, ToolBar2(), SideOfStyle(style2)});
  placement_.bar1Style = style1;
  placement_.bar2Style = style2;
}

void CMainFrame::Attach(CQupView& view) {
  view_ = &view;
  frame_.SetCommandRouter([this](int id) {
    // Set before dispatch for every command, including ones no handler takes.
    app_.run.output.DcRefreshRequest = kPaintResized;  // a menu was used
    // View commands are tested first; only the three application commands go to the app, and
    // everything else reaches OnCommand.
    if (CQupView::IsViewCommand(id)) {
      view_->OnCommand(id);
    } else if (Among(id, {kCommandAbout, kCommandNcCopy, kCommandNfsSend})) {
      app_.OnCommand(id);
    } else {
      OnCommand(id);
    }
  });
  frame_.SetUpdateHandler([this](platform::CommandUpdate& u) { OnUpdate(u); });
  frame_.SetCloseHandler([this] { return OnClose(); });
}

void CMainFrame::OnActivate() {
  // PreCreateWindow sets 1 only for the fallback rectangle. Moving to 2 keeps later activations
  // from maximizing again.
  if (maximizeWord_ != 1) return;
  frame_.Maximize();
  maximizeWord_ = 2;
}

// The TRACE replay is stopped and a run is asked to stop; only an idle
// program closes.
bool CMainFrame::ExitCommandAllowed() {
  // A running TRACE replay takes up the request by being stopped, and a run is asked to stop.
  // Either way the caller gets false, so the user has to ask again once the program is idle.
  if ((view_->TraceState() & kTraceRunning) != 0) {
    view_->TraceState() = 0;
    return false;
  }
  if (view_->RunState == kRunning) {
    view_->ConfirmForceQuit();
    return false;
  }
  return true;
}

void CMainFrame::WritePlacement(const WindowPlacement& placement) {
  const platform::FileResult r = platform::WriteRecord(platform::ProgramFolder() / kWindowPlacementFileName, placement);
  if (!r.ok()) platform::ShowMessageBox(platform::Utf8ToCp932(r.message), {}, kStopIcon);
}

void CMainFrame::SaveDisplayList() {
  const std::string fault =
      doc_.SaveDisplayList(platform::ProgramFolder() / handover::kDisplayListFileName, app_.panes.colorOffset);
  if (!fault.empty()) platform::ShowMessageBox(platform::Utf8ToCp932(fault), {}, kStopIcon);
}

void CMainFrame::OnCommand(int id) {
  CQupView& view = *view_;
  PathPanes& panes = app_.panes;
  handover::DrawingHeader& header = app_.Header();
  switch (id) {
    case kForceQuit:
      if ((view.TraceState() & kTraceRunning) != 0) {
        view.TraceState() = 0;
      } else {
        view.ConfirmForceQuit();
      }
      return;
    case kExitStandardSize:
    case kExitCurrentSize:
    case kExitMaximized: {
      if (!ExitCommandAllowed()) return;
      WindowPlacement p;
      p.bar1Style = placement_.bar1Style;
      p.bar2Style = placement_.bar2Style;
      // Standard size clears both bar styles, so the next start uses the defaults. Current size
      // stores the frame's width and height as right and bottom. Maximized stores 0s, which
      // PreCreateWindow turns into a maximized start.
      if (id == kExitStandardSize) {
        p.bar1Style = p.bar2Style = 0;
      } else if (id == kExitCurrentSize) {
        const platform::Rect r = frame_.WindowRect();
        p.right = r.Width();
        p.bottom = r.Height();
      } else {
        p.right = p.bottom = 0;
      }
      WritePlacement(p);
      // The display list is saved by the current-size and maximized exits only.
      if (id != kExitStandardSize) SaveDisplayList();
      // Set only around RequestClose, so that OnClose, if reached from it, ends the program
      // instead of just leaving the 3-D display.
      exitAsked_ = true;
      frame_.RequestClose();
      exitAsked_ = false;
      return;
    }
    case kOnePane:
    case kFourPanes:
      // The bool is true for four panes.
      view.SetPaneCount(id == kFourPanes);
      return;
    case kModeNormal:
    case kModePause:
    case kModeSlow: {
      // NORMAL is 0, PAUSE 1 and SLOW 2. The mode is copied into the header, the run output and
      // the panes, and StepPause is 1 only for PAUSE.
      const int mode = id == kModeNormal ? 0 : id == kModePause ? 1 : 2;
      header.executionMode = mode;
      app_.run.output.RunExecutionMode = mode;
      app_.run.output.StepPause = mode == 1 ? 1 : 0;
      panes.executionMode = mode;
      platform::Beep();
      return;
    }
    case kRapidDisplay:
      panes.Graphic().rapidDisplay = panes.RapidShown() ? 1 : 0;
      view.Surface().Invalidate();
      return;
    case kWorkDisplay:
      // Toggles between 0 and 1; any nonzero value counts as on.
      header.showAxes = header.showAxes != 0 ? 0 : 1;
      view.Surface().Invalidate();
      return;
    case kZoomBox:
      // A box already being dragged is left alone.
      if (!view.BoxStarted) view.BoxMode = 1;
      return;
    case kZoomUndo:
      if (view.UndoZoom()) view.Surface().Invalidate();
      return;
    case kUndoPaneSwitch:
      view.RestoreSavedPanes();
      return;
    case kSettings: {
      // Stays true while the dialog is modal, so OnUpdate shows the Settings command checked.
      settingsOpen_ = true;
      if (view.GLMode != 0) {
        View3DSettings& s = app_.view3D;
        const double oldAngle = s.viewAngle;
        CView3DSettingsDlg dialog(s);
        dialog.DoModal();
        // The picture keeps its size on the screen at the new angle; the
        // light level may have changed.
        RescaleForViewAngle(s, oldAngle);
        s.lightState |= kLightsChanged;
      } else {
        // The run and paint states are saved, set to idle and question for the 2-D dialog, and
        // then restored, so the dialog sees an idle view.
        const int savedRun = view.RunState;
        const int savedPaint = view.PaintState();
        view.RunState = kIdle;
        view.PaintState() = kPaintQuestion;
        CDisplaySettingsDlg dialog(panes);
        dialog.DoModal();
        view.RunState = savedRun;
        view.PaintState() = savedPaint;
      }
      settingsOpen_ = false;
      view.Surface().Invalidate();
      return;
    }
    case kToolInfoCsv:
    case kToolInfoCsv2: {
      // The CSV's name is the drawing name plus a fixed suffix, resolved under the data root
      // through the run's data folder, and opened with the desktop's handler. If it cannot start,
      // the reason is shown.
      const std::string name = platform::FieldText(header.drawingName) + platform::Sjis("加工詳細工具情報.CSV");
      const auto path = platform::ResolvePath(platform::DataRoot(), app_.run.DatFolderRelative(name));
      const platform::ProcessResult r = platform::OpenWithDesktop(path);
      if (!r.started) platform::ShowMessageBox(platform::Utf8ToCp932(r.message), {}, kStopIcon);
      return;
    }
    default:
      return;
  }
}

void CMainFrame::OnUpdate(platform::CommandUpdate& u) const {
  const CQupView& view = *view_;
  const PathPanes& panes = app_.panes;
  const handover::DrawingHeader& header = app_.Header();
  const bool idle = view.RunState == kIdle;
  const bool running = view.RunState == kRunning;
  const int id = u.Id();
  switch (id) {
    case kForceQuit:
      u.Enable(running);
      return;
    case kOnePane:
      u.SetCheck(!panes.FourPanes());
      return;
    case kFourPanes:
      u.SetCheck(panes.FourPanes());
      return;
    case kModeNormal:
    case kModePause:
    case kModeSlow:
      u.SetCheck(header.executionMode == (id == kModeNormal ? 0 : id == kModePause ? 1 : 2));
      return;
    case kRapidDisplay:
      // When rapids are hidden the button shows indeterminate, not unchecked.
      u.SetCheck(panes.RapidShown() ? platform::CheckState::Checked : platform::CheckState::Indeterminate);
      return;
    case kWorkDisplay:
      u.SetCheck(header.showAxes != 0);
      return;
    case kZoomBox:
      u.SetCheck(view.BoxMode == 1);
      return;
    case kUndoPaneSwitch:
      u.Enable(panes.hasSavedRecord);
      return;
    case kSettings:
      u.SetCheck(settingsOpen_);
      return;
    case 32780:
    case 32781:
    case 32782:
    case 32805:
      // 32780 to 32782 map to planes 0 to 2 through id - 32780, and 32805 maps to kPlaneArrow.
      // They are checked only in the one-pane layout.
      u.SetCheck(!panes.FourPanes() && panes.Plane() == (id == 32805 ? kPlaneArrow : id - 32780));
      return;
    case 32821:
    case 32822:
    case 32824:
    case 32825:
    case 32826:
    case 32829:
    case 32830:
    case 32831:
    case 32807:
      u.Enable(idle);
      return;
    case 32862:
      u.SetCheck(view.TraceState() != 0);
      return;
    case 32803:
      u.SetCheck((header.ncDisplayFlags & 0x8000) != 0);
      return;
    case 32838:
      // Without an OpenGL window (a headless run) there is no 3-D display.
      u.Enable(platform::HasGlWindowFactory() && (view.Gl().Available() || !view.Gl().Tried()));
      u.SetCheck(view.GLMode != 0);
      return;
    case 32840:
    case 32841:
    case 32842:
    case 32843:
    case 32857: {
      // Each 3-D menu command maps to one display kind; that command is checked while it is the
      // current kind.
      const int kind = id == 32840   ? kKindPaths
                       : id == 32841 ? kKindSurfaceModel
                       : id == 32842 ? kKindPathModelOneWay
                       : id == 32843 ? kKindPathsAndModel
                                     : kKindPathModelZigZag;
      u.Enable(view.GLMode != 0);
      u.SetCheck(app_.view3D.displayKind == kind);
      return;
    }
    case 32850:
    case 32851:
    case 32852:
    case 32853:
    case 32858:
      u.Enable(view.GLMode != 0);
      // 32850 to 32853 give directions 0 to 3 and 32858 gives 4.
      u.SetCheck(app_.view3D.lightDirection == (id == 32858 ? 4 : id - 32850));
      return;
    case 32846:
    case 32847:
    case 32848:
    case 32849:
      // 32846 to 32849 give view directions 0 to 3, checked even outside 3-D.
      u.SetCheck(app_.view3D.viewDirection == id - 32846);
      return;
    case 32854:
      u.Enable(view.GLMode != 0);
      u.SetCheck(view.RotationState == kRotationRunning);
      return;
    case 32855:
    case 32856:
      u.Enable(view.GLMode != 0);
      return;
    default:
      return;
  }
}

bool CMainFrame::OnClose() {
  // A later close after teardown is simply allowed, so the teardown never runs twice.
  if (closed_) return true;
  if (!ExitCommandAllowed()) return false;
  // The rotation animation is only told to stop here; a later close request goes on from this
  // point.
  if (view_->RotationState == kRotationRunning) {
    // The animation ends at its next step; the window stays.
    view_->RotationState = kRotationClosing;
    return false;
  }
  if (view_->GLMode != 0 && !exitAsked_) {
    // The 3-D display fills the window as a window of its own would: its
    // close box (and Esc) closes the 3-D display, back to the paths in 2-D;
    // the exit commands still end the program. The tool bar's 3D button
    // stands up again with it.
    view_->Leave3D();
    frame_.UpdateToolBars();
    return false;
  }
  // The accumulators are folded before the display settings are saved, then the run is set idle
  // and the display list is freed once.
  app_.panes.FoldAccumulators();
  SaveDisplaySettings();
  app_.run.output.DcRefreshRequest = kPaintResized;
  app_.run.AbortFlag = kIdle;
  if (!teardownDone_) {
    doc_.FreeDisplayList();
    teardownDone_ = true;
  }
  closed_ = true;
  platform::QuitEventLoop(0);
  return true;
}

void CMainFrame::SaveDisplaySettings() {
  // All faults are gathered into one box, one line each, rather than one box per fault.
  const std::vector<std::string> faults = shell::SaveDisplaySettings(app_.panes, app_.Header());
  if (faults.empty()) return;
  std::string text;
  for (const std::string& f : faults) text += platform::Utf8ToCp932(f) + "\n";
  platform::ShowMessageBox(text, {}, kStopIcon);
}

}  // namespace qup::shell
