/*
 * Provides the shared frame of the machining definition dialogs. It holds the name field, a step
 * tab page with tool and step condition fields, the style and condition buttons, and a bottom row
 * of step and closing buttons; each kind's own controls are inserted between the page and that
 * row. Every field and button reads and writes the current step and its tool, so the page switches
 * steps by changing g_curStepIndex and calling RefreshPage. Typed values are committed through
 * CommitFocusedField before any button acts. Sub-dialogs run through RunOpener: a pick code ends
 * the dialog, and after it reopens, the OnShow timer hands the saved code to the kind's
 * ResumeSubDialog.
 */
#include "kelto_dorn/machining/dialogs/definition_frame_dialog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/palette.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/dialogs/color_palette_dialog.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/dialogs/approach_dialogs.h"
#include "kelto_dorn/machining/dialogs/condition_dialogs.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/dialogs/tool_detail_dialog.h"
#include "kelto_dorn/machining/dialogs/tool_select_dialog.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/tooldb/atc_table.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;

namespace {

using namespace control_table;

// Colour set the frame passes to SetDialogColors.
constexpr int kFrameColours = 4;
// Byte limit of the definition name edit.
constexpr int kNameLimit = 32;
// Step mode values: 10 marks a chamfer step and 1 an area-cut step. Repeat is shown only in mode
// 0.
constexpr int kChamferMode = 10;
constexpr int kAreaCutMode = 1;

// A runner not listed here gets an empty caption.
const char* CaptionOf(DefinitionRunner runner) {
  switch (runner) {
    case DefinitionRunner::Contour:
      return "  平面_輪郭加工定義";
    case DefinitionRunner::CharContour:
      return "  文字輪郭加工定義";
    case DefinitionRunner::Taper:
      return "  テーパー加工定義";
    case DefinitionRunner::Axis25:
      return "  ２・５軸加工定義";
    case DefinitionRunner::Surface3Axis:
      return "  曲面_３軸加工定義";
    case DefinitionRunner::Model:
      return "  モデル加工定義";
    case DefinitionRunner::Hole:
      return "  穴加工定義";
    case DefinitionRunner::HelicalHole:
      return "  ヘリカル穴加工定義";
    case DefinitionRunner::DeepHole:
      return "  深穴高速加工定義";
    case DefinitionRunner::Wire:
      return "  ワイヤー加工定義";
    case DefinitionRunner::Screw:
      return "  スクリュー加工定義";
  }
  return "";
}

// The kinds whose dialogs reopen a sub-dialog 400 ms after a pick.
bool HasResumeTimer(DefinitionRunner runner) {
  switch (runner) {
    case DefinitionRunner::Contour:
    case DefinitionRunner::CharContour:
    case DefinitionRunner::Taper:
    case DefinitionRunner::Axis25:
    case DefinitionRunner::Surface3Axis:
    case DefinitionRunner::Model:
      return true;
    default:
      return false;
  }
}

// The tool line, tool buttons, step fields and condition toggles name the tab control as their
// group, so they sit on the step page; the style buttons sit in group box 1850 on that page.
std::vector<ControlSpec> FrameControls() {
  constexpr int kPage = frame_ctl::kTabs;
  return {
      Label("加工名"),
      ControlSpec(ControlKind::Edit, frame_ctl::kName, "", 0, 300, 0, 0, kNameLimit),
      ControlSpec(ControlKind::TabControl, frame_ctl::kTabs, "", 0, 640, 320),
      ControlSpec(ControlKind::StaticText, frame_ctl::kToolLine, "", kPage, 600),
      Button(frame_ctl::kChooseTool, "工具の選択", kPage),
      Button(frame_ctl::kToolDetail, "工具の詳細", kPage),
      Label("ATC番号", kPage), Edit(frame_ctl::kAtcNumber, kPage, 0, 100),
      Label("回転[S]", kPage), Edit(frame_ctl::kSpindle, kPage, 0, 100),
      Label("Ｒ径", kPage), Edit(frame_ctl::kCornerRadius, kPage, 0, 100),
      Label("Ｆ径", kPage), Edit(frame_ctl::kFlatRadius, kPage, 0, 100),
      Label("送り[F]", kPage), Edit(frame_ctl::kFeed, kPage, 0, 100),
      Label("工具ダウン量", kPage), Edit(frame_ctl::kToolDown, kPage, 0, 100),
      Label("ダウン送りＦ", kPage), Edit(frame_ctl::kDownFeed, kPage, 0, 100),
      Label("工具移動[Z]", kPage), Edit(frame_ctl::kMoveZ, kPage, 0, 100),
      Label("輪郭残し量", kPage), Edit(frame_ctl::kContourStock, kPage, 0, 100),
      Label("底Ｚ残し量", kPage), Edit(frame_ctl::kBottomStock, kPage, 0, 100),
      Label("輪郭規準Ｚ値", kPage), Edit(frame_ctl::kReferenceZ, kPage, 0, 100),
      ControlSpec(ControlKind::GroupBox, 1850, Sjis("加工スタイル"), kPage),
      Toggle(frame_ctl::kAreaCut, "区域切削", 1850),
      Toggle(frame_ctl::kChamfer, "面取り", 1850),
      Toggle(frame_ctl::kRepeat, "繰り返し", 1850),
      Button(frame_ctl::kReset, "リセット", 1850),
      Toggle(frame_ctl::kApproach, "アプローチ", kPage),
      Toggle(frame_ctl::kEscape, "エスケープ", kPage),
      Toggle(frame_ctl::kCompensation, "工具補正", kPage),
      Toggle(frame_ctl::kCornerFeed, "減速指定", kPage),
      Toggle(frame_ctl::kBottom, "底面", kPage),
      Toggle(frame_ctl::kCentre, "輪郭中心", kPage),
      Toggle(frame_ctl::kOverrun, "オーバーラン", kPage),
      ControlSpec(ControlKind::OwnerDrawButton, frame_ctl::kColour, "", kPage, 24, 24),
      Button(frame_ctl::kAddStep, "工程の追加"),
      Button(frame_ctl::kDeleteStep, "工程の削除"),
      Button(frame_ctl::kPrevious, "前の定義"),
      Button(frame_ctl::kNext, "次の定義"),
      Button(frame_ctl::kStore, "登録"),
      Button(frame_ctl::kCancel, "ｷｬﾝｾﾙ"),
  };
}

// The kind's own controls go below the step page and above the row of step
// and closing buttons, which thus ends the dialog and stays in sight.
std::vector<ControlSpec> WithKindControls(std::vector<ControlSpec> kind) {
  // The kind controls go in before the 工程の追加 button. If that id were absent, find_if would return
  // end and they would be appended last.
  std::vector<ControlSpec> all = FrameControls();
  const auto buttons = std::find_if(all.begin(), all.end(),
                                    [](const ControlSpec& c) { return c.id == frame_ctl::kAddStep; });
  all.insert(buttons, std::make_move_iterator(kind.begin()), std::make_move_iterator(kind.end()));
  return all;
}

// Short forms for the current step and its tool. They are looked up again on every call, so the
// field lambdas follow step changes.
StepCondition& S() { return CurrentStep(); }
AtcRecord& T() { return CurrentStepTool(); }

}  // namespace

// Picks the dialog template for each runner. Contour, Wire and any runner not listed use 299.
int DefinitionTemplateOf(DefinitionRunner runner) {
  switch (runner) {
    case DefinitionRunner::CharContour:
      return 349;
    case DefinitionRunner::Taper:
      return 321;
    case DefinitionRunner::Axis25:
      return 322;
    case DefinitionRunner::Surface3Axis:
    case DefinitionRunner::Model:
      return 312;
    case DefinitionRunner::Hole:
    case DefinitionRunner::HelicalHole:
    case DefinitionRunner::DeepHole:
      return 309;
    case DefinitionRunner::Screw:
      return 314;
    default:
      return 299;
  }
}

CDefinitionFrameDlg::CDefinitionFrameDlg(DefinitionRunner runner, DocAtcTable& atc)
    : CDefinitionFrameDlg(runner, atc, {}, {}) {}

// The frame fields are registered once here. Each setter and getter resolves the current step or
// tool only when it is called.
CDefinitionFrameDlg::CDefinitionFrameDlg(DefinitionRunner runner, DocAtcTable& atc,
                                         std::vector<platform::ControlSpec> kindControls,
                                         std::vector<platform::MenuItem> menu)
    : platform::Dialog(DefinitionTemplateOf(runner), Sjis(CaptionOf(runner)),
                       WithKindControls(std::move(kindControls)), std::move(menu)),
      atc_(atc),
      runner_(runner) {
  // Registers a double field of the current step. With clearsSurface set, any entry also drops the
  // step's reference surface.
  auto dbl = [this](int id, double StepCondition::*m, bool clearsSurface = false) {
    fields_.Add({id,
                 [m, clearsSurface](double v) {
                   S().*m = v;
                   if (clearsSurface) S().surfaceKey = 0;
                 },
                 [m] { return NumberText(S().*m); }});
  };
  // Registers a float field of the current tool. Zero is shown as "  0" rather than through
  // NumberText.
  auto flt = [this](int id, float AtcRecord::*m) {
    fields_.Add({id, [m](double v) { T().*m = static_cast<float>(v); },
                 [m] { return T().*m == 0.0f ? std::string("  0") : NumberText(T().*m); }});
  };
  // An ATC number or spindle speed beyond the int range has no integer to
  // become: the old value stays, with a beep.
  auto integer = [](double v, std::int32_t& to) {
    // The negated form of the test also rejects NaN, because every comparison with NaN is false.
    if (!(v >= static_cast<double>(INT32_MIN) && v <= static_cast<double>(INT32_MAX))) {
      SignalBeep();
      return;
    }
    to = static_cast<std::int32_t>(v);
  };
  fields_.Add({frame_ctl::kAtcNumber, [integer](double v) { integer(v, T().atcNumber); },
               [] { return "  " + std::to_string(T().atcNumber); }});
  fields_.Add({frame_ctl::kSpindle, [integer](double v) { integer(v, T().spindleSpeed); },
               [] { return NumberText(T().spindleSpeed); }});
  flt(frame_ctl::kCornerRadius, &AtcRecord::cornerRadius);
  flt(frame_ctl::kFlatRadius, &AtcRecord::flatRadius);
  fields_.Add({frame_ctl::kFeed, [](double v) { T().feed = static_cast<float>(v); },
               [] { return NumberText(T().feed); }});
  dbl(frame_ctl::kToolDown, &StepCondition::toolDownAmount);
  dbl(frame_ctl::kDownFeed, &StepCondition::downFeed);
  dbl(frame_ctl::kMoveZ, &StepCondition::toolMoveZ);
  dbl(frame_ctl::kContourStock, &StepCondition::contourStock);
  dbl(frame_ctl::kBottomStock, &StepCondition::bottomZStock, true);
  dbl(frame_ctl::kReferenceZ, &StepCondition::endDepth, true);
}

platform::DialogColors CDefinitionFrameDlg::Colors() {
  SetDialogColors(kFrameColours);
  return platform::Dialog::Colors();
}

// Resets the focused field and the pick count, then gives the definition a post and a first step.
// On return from a pick, the step is restored from the low four bits of g_savedStepIndex: 0x1A
// gives 10, which is past step 7 and so becomes 0.
bool CDefinitionFrameDlg::OnInit() {
  FocusedEditIndex = 0;
  g_definitionPickCount = 0;
  MachiningDefinition& d = g_curMachiningDef;
  if (d.generalA == 0) d.generalA = g_currentPost;
  EnsureFirstStep(d);
  if (g_pickResumeCode != 0) {
    const int remembered = g_savedStepIndex & 0xF;
    g_curStepIndex = remembered > 7 ? 0 : remembered;
  }
  const int slot = g_curDefinitionSlot;
  if (slot >= 0 && slot < kMachiningSlotCount) {
    SetText(frame_ctl::kName, platform::FieldText(g_machiningIndexTable.records[slot].name));
  }
  // On this first build the tabs are added without clearing any old ones.
  BuildStepTabs(false);
  RefreshPage();
  return true;
}

void CDefinitionFrameDlg::OnShow() {
  char counter[64];
  std::snprintf(counter, sizeof counter, "[ %d/%d ]", g_shownDefinitionIndex + 1, g_shownDefinitionTotal);
  SetTitle(Sjis(CaptionOf(runner_)) + "  " + counter);
  // Only kinds with a resume timer arm the one-shot timer. OnTimer then reopens a sub-dialog if a
  // pick code is still pending.
  if (HasResumeTimer(runner_)) SetTimer(kResumeTimerId, kResumeDelayMs, platform::TimerKind::OneShot);
}

void CDefinitionFrameDlg::OnTimer(int timerId) {
  if (timerId != kResumeTimerId) return;
  KillTimer(kResumeTimerId);
  // There is nothing to resume when no code is pending or when the kResumeNothing bit is set.
  if ((g_pickResumeCode & kResumeNothing) != 0 || g_pickResumeCode == 0) return;
  // A saved step beyond the dialogs' eight is no step of the page: step 0.
  const int remembered = g_savedStepIndex & 0xF;
  g_curStepIndex = remembered > 7 ? 0 : remembered;
  // The saved row is put back into g_pickTargetIndex before the kind reopens its sub-dialog.
  g_pickTargetIndex = g_savedRowIndex;
  ResumeSubDialog(g_pickResumeCode);
}

// Adds one tab per process step, labelled from 1, and falls back to step 0 when the current step
// is outside the tabs. With rebuild set, the old tabs are cleared first and the colour swatch is
// redrawn, which is needed after steps are added or removed.
void CDefinitionFrameDlg::BuildStepTabs(bool rebuild) {
  if (rebuild) ResetContent(frame_ctl::kTabs);
  const int n = CountProcessSteps(g_curMachiningDef);
  for (int i = 0; i < n; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, "工程[%d]", i + 1);
    AddItem(frame_ctl::kTabs, Sjis(label));
  }
  if (g_curStepIndex >= n || g_curStepIndex < 0) g_curStepIndex = 0;
  SetCurSel(frame_ctl::kTabs, g_curStepIndex);
  if (rebuild) RedrawItem(frame_ctl::kColour);
}

void CDefinitionFrameDlg::RefreshPage() {
  AtcRecord& tool = T();
  StepCondition& s = S();
  ApplyDiameterRule(tool);
  // The diameter and flute length are formatted through the document's ATC table using its blank
  // tool slot; an empty result shows as dashes.
  const AtcFieldTexts t = FormatThroughScratch(atc_, tool, DocAtcTable::kBlankToolSlot);
  auto orDashes = [](const std::string& v) { return v.empty() ? std::string("  -----") : v; };
  // The tool line shows at most 26 characters of the name. The secondary name is cut at its first
  // space, with a cap of 12, so "ABC DEF" gives "ABC".
  std::string name = platform::FieldText(tool.toolName).substr(0, 26);
  std::string sec = platform::FieldText(tool.secName);
  sec = sec.substr(0, std::min(sec.find(' '), std::size_t{12}));
  char line[160];
  std::snprintf(line, sizeof line, "%24s %12s %7s %7s", name.c_str(), sec.c_str(), orDashes(t.diameter).c_str(),
                orDashes(t.fluteLength).c_str());
  SetText(frame_ctl::kToolLine, line);
  fields_.ShowAll(*this);
  // A step may only chamfer with a 90-degree tool.
  const bool chamferTool = tool.tipAngle == 90.0f;
  Enable(frame_ctl::kChamfer, chamferTool);
  // A chamfer step whose tool no longer qualifies drops back to mode 0 here, so the step itself is
  // changed, not just the display.
  if (!chamferTool && s.stepMode == kChamferMode) s.stepMode = 0;
  // Repeat shows only in mode 0, and only when either repeat block has a nonzero second value.
  const bool repeat = s.stepMode == 0 && (s.repeat[0].second != 0.0 || s.repeat[1].second != 0.0);
  SetCheck(frame_ctl::kAreaCut, s.stepMode == kAreaCutMode && s.areaCutValue != 0.0);
  SetCheck(frame_ctl::kChamfer, s.stepMode == kChamferMode);
  SetCheck(frame_ctl::kRepeat, repeat && s.stepMode != kAreaCutMode);
  SetCheck(frame_ctl::kApproach, s.approachOn != 0);
  SetCheck(frame_ctl::kEscape, s.escapeOn != 0);
  SetCheck(frame_ctl::kCompensation, s.compensationOn != 0);
  SetCheck(frame_ctl::kCornerFeed, (g_curMachiningDef.cornerSwitch & kCornerDeceleration) != 0);
  SetCheck(frame_ctl::kBottom, s.bottomFlag != 0);
  SetCheck(frame_ctl::kCentre, s.contourCentreFlag != 0);
  SetCheck(frame_ctl::kOverrun, s.overrun == 1.0f);
  // Area cut and repeat have their own dialogs, which join with the kinds.
  Enable(frame_ctl::kAreaCut, false);
  Enable(frame_ctl::kRepeat, false);
  RedrawItem(frame_ctl::kColour);
}

// Commits whichever entry has focus. A name is checked by CheckDefinitionName unless it is empty;
// otherwise the focused numeric field is committed. With nothing focused the method returns
// without a refresh. A commit from Enter (fromButton false) also moves focus to the next control.
void CDefinitionFrameDlg::CommitFocusedField(bool fromButton) {
  if (nameFocused_) {
    nameFocused_ = false;
    const std::string text = GetText(frame_ctl::kName);
    if (!text.empty()) CheckDefinitionName(text);
  } else if (fields_.Focused() == 0) {
    return;
  } else {
    fields_.Commit(*this);
  }
  RefreshPage();
  if (!fromButton) NextControl();
}

void CDefinitionFrameDlg::OnFocusGained(int id) {
  // Entering the name commits any pending numeric field first and then marks the name as focused,
  // so its check runs when focus leaves. Entering a numeric field commits a pending name first.
  if (id == frame_ctl::kName) {
    CommitFocusedField(true);
    nameFocused_ = true;
    return;
  }
  if (fields_.Find(id) != nullptr) {
    if (nameFocused_) CommitFocusedField(true);
    fields_.FocusGained(*this, id);
  }
}

// Does nothing for an empty opener. Otherwise it commits, checks the button and runs the opener. A
// result found in pickCodes is saved as g_pickResumeCode and ends this dialog with that code, so
// the pick can run and the sub-dialog can be reopened later. Results 1 and 2, or clearsResume,
// clear the pending code before the page is refreshed.
void CDefinitionFrameDlg::RunOpener(int button, const std::function<int()>& opener, const std::vector<int>& pickCodes,
                                    bool clearsResume) {
  if (!opener) return;
  CommitFocusedField(true);
  SetCheck(button, 1);
  const int code = opener();
  if (std::find(pickCodes.begin(), pickCodes.end(), code) != pickCodes.end()) {
    g_pickResumeCode = code;
    EndDialog(code);
    return;
  }
  if (clearsResume || code == 1 || code == 2) g_pickResumeCode = 0;
  RefreshPage();
}

void CDefinitionFrameDlg::OnSelectionChanged(int id) {
  if (id != frame_ctl::kTabs) return;
  CommitFocusedField(true);
  const int tab = GetCurSel(frame_ctl::kTabs);
  // A tab change is taken only for a real selection that differs from the current step.
  if (tab >= 0 && tab != g_curStepIndex) {
    g_curStepIndex = tab;
    RefreshPage();
  }
}

void CDefinitionFrameDlg::ChooseStepTool() {
  CommitFocusedField(true);
  // The tool's stepWord is read before the selection and written back after OK, so the chosen tool
  // keeps the step's word.
  const std::int32_t kept = T().stepWord;
  CToolSelectDlg dialog(atc_);
  if (RunModalDialog(dialog) == platform::kIdOk) {
    AtcRecord& tool = T();
    tool.inUse = 1;
    tool.stepWord = kept;
    // A tool with a D code sets the step's compensation D; a D code of 0 keeps the old value.
    if (tool.dCode != 0) S().compensationD = tool.dCode;
  }
  RefreshPage();
}

void CDefinitionFrameDlg::RunCondition(int button, platform::Dialog& dialog) {
  SetCheck(button, 1);
  RunModalDialog(dialog);
  // Any condition dialog run here clears a pending resume code, whatever it returns.
  g_pickResumeCode = 0;
  RefreshPage();
}

void CDefinitionFrameDlg::RunChamfer() {
  StepCondition& s = S();
  // Chamfer replaces repeat and area cut, so both are cleared before the dialog runs. If the
  // chamfer size is 0 afterwards, the step returns to mode 0.
  s.stepMode = kChamferMode;
  for (RepeatBlock& b : s.repeat) b.inUse = 0, b.second = 0.0;
  s.areaCutValue = 0.0;
  CChamferDlg dialog;
  RunModalDialog(dialog);
  if (S().chamferSize == 0.0) S().stepMode = 0;
  RefreshPage();
}

void CDefinitionFrameDlg::ToggleBottom() {
  StepCondition& s = S();
  // Turning bottom on clears the surface even when the contour key doesn't resolve. Turning it off
  // leaves endDepth and surfaceKey as they were.
  s.bottomFlag = s.bottomFlag != 0 ? 0 : 1;
  if (s.bottomFlag != 0) {
    // The reference Z becomes the contour's own END[Z].
    const int item = std::clamp(g_curContourItem, 0, kCurveItemCount - 1);
    const int curve = FindCurveByKey(g_curMachiningDef.curves[item].key);
    if (curve >= 0 && curve < g_curveCount) s.endDepth = g_curveTable[curve].endZ;
    s.surfaceKey = 0;
  }
}

void CDefinitionFrameDlg::ChooseColour() {
  CColorPaletteDlg palette;
  const int chosen = RunModalDialog(palette);
  // Only palette answers from 0 to 31 are stored; any other answer keeps the step's colour.
  if (chosen >= 0 && chosen <= 31) S().colour = chosen;
  RedrawItem(frame_ctl::kColour);
}

void CDefinitionFrameDlg::End(int code) {
  CommitFocusedField(true);
  EndDialog(code);
}

void CDefinitionFrameDlg::OnClick(int id) {
  // Store, previous and next commit the focused entry before ending; cancel ends without
  // committing.
  switch (id) {
    case frame_ctl::kStore:
      return End(define_end::kStore);
    case frame_ctl::kCancel:
      return EndDialog(define_end::kCancel);
    case frame_ctl::kPrevious:
      return End(define_end::kStorePrevious);
    case frame_ctl::kNext:
      return End(define_end::kStoreNext);
    default:
      break;
  }
  // Every other button commits first, so it acts on the values just typed.
  CommitFocusedField(true);
  switch (id) {
    case frame_ctl::kChooseTool:
      return ChooseStepTool();
    case frame_ctl::kToolDetail: {
      CToolDetailDlg detail;
      RunModalDialog(detail);
      return RefreshPage();
    }
    case frame_ctl::kAddStep:
      if (AddProcessStep()) {
        BuildStepTabs(true);
        RefreshPage();
      }
      return;
    case frame_ctl::kDeleteStep:
      // The last remaining step can't be deleted, and deleting any step needs a yes to message 11.
      if (CountProcessSteps(g_curMachiningDef) <= 1 || ShowMessage(11) != kAnswerYes) return;
      if (DeleteProcessStep()) {
        BuildStepTabs(true);
        RefreshPage();
      }
      return;
    case frame_ctl::kColour:
      return ChooseColour();
    case frame_ctl::kReset:
      ResetStepModes();
      return RefreshPage();
    case frame_ctl::kApproach: {
      CApproachDlg dialog;
      return RunCondition(id, dialog);
    }
    case frame_ctl::kEscape: {
      CEscapeDlg dialog;
      return RunCondition(id, dialog);
    }
    case frame_ctl::kCompensation: {
      CToolCompensationDlg dialog;
      return RunCondition(id, dialog);
    }
    case frame_ctl::kCornerFeed: {
      CCornerFeedDlg dialog;
      RunModalDialog(dialog);
      return RefreshPage();
    }
    case frame_ctl::kChamfer:
      return RunChamfer();
    case frame_ctl::kBottom:
      ToggleBottom();
      return RefreshPage();
    case frame_ctl::kCentre:
      S().contourCentreFlag = S().contourCentreFlag != 0 ? 0 : 1;
      return RefreshPage();
    case frame_ctl::kOverrun:
      S().overrun = S().overrun == 1.0f ? 0.0f : 1.0f;
      return RefreshPage();
    default:
      return;
  }
}

// Enter commits and moves on; it never closes a definition dialog.
void CDefinitionFrameDlg::OnOk() {
  // With nothing focused, Enter only moves focus to the next control.
  if (nameFocused_ || fields_.Focused() != 0) {
    CommitFocusedField(false);
  } else {
    NextControl();
  }
}

void CDefinitionFrameDlg::OnCancel() { EndDialog(define_end::kCancel); }

void CDefinitionFrameDlg::OnDrawItem(int id, platform::DeviceContext& dc, const platform::OwnerDrawItem& item) {
  if (id != frame_ctl::kColour) return;
  // The swatch is drawn from the current step's colour index each time, so it follows tab changes
  // once it is redrawn.
  colourButton_.SetColor(ColorFromIndex(S().colour));
  colourButton_.DrawItem(dc, item, "");
}

// Runs the frame alone, with no kind controls and no menu, and returns its end code.
int OpenDefinitionFrame(DefinitionRunner runner, DocAtcTable& atc) {
  CDefinitionFrameDlg dialog(runner, atc);
  return RunModalDialog(dialog);
}

}  // namespace dorn
