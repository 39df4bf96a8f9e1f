/*
 * Three modal dialogs edit machining settings in place and put them back on cancel. The area-cut
 * dialog binds six numeric edits to fields of the current step through setter and getter pairs in
 * fields_, and copies the whole step in OnInit. On register it sets the step mode from whether the
 * pick value is nonzero. The figure-resolution dialog edits three values of the current machining
 * definition, raises the first two to minimums on every refresh, and sets a split flag to 0 or 1.
 * The X-axis development dialog shows the name of the curve keyed in the definition, clears that
 * key on reset, and can end with a pick code so the caller can choose a curve. Register ends each
 * dialog with 1 and cancel ends it with 2.
 */
#include "kelto_dorn/machining/dialogs/area_cut_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/figure_names.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;

namespace {

using namespace control_table;

// Mode written to stepMode on register when the pick value is nonzero. OnInit clears the repeat
// blocks of a step that holds any other mode.
constexpr int kAreaCutMode = 1;
// The contour check box flips only this bit of bottomFlag. Refresh checks the box when any bit of
// bottomFlag is set.
constexpr std::int32_t kContourCheckBit = 0x80;
// Stored in repeat[1].inUse once the cut edit gets focus or its mark is clicked.
constexpr int kRepeatCutGiven = 4;
// Forced onto repeat block 1 each time the area-cut dialog opens.
constexpr int kZRangeKind = 2;
// Length limit given to each of the three resolution edits.
constexpr int kResolutionLimit = 16;

// The field lambdas call D() and S() on every use, so they act on whatever definition and step are
// current at that moment, not on ones captured at construction.
MachiningDefinition& D() { return g_curMachiningDef; }
StepCondition& S() { return CurrentStep(); }

// The check box beside each edit is checked while its edit has the focus.
constexpr FieldMark kAreaMarks[] = {{area_cut_ctl::kPick, area_cut_ctl::kPickMark},
                                    {area_cut_ctl::kOffset, area_cut_ctl::kOffsetMark},
                                    {area_cut_ctl::kFeed, area_cut_ctl::kFeedMark},
                                    {area_cut_ctl::kStart, area_cut_ctl::kStartMark},
                                    {area_cut_ctl::kCut, area_cut_ctl::kCutMark},
                                    {area_cut_ctl::kEnd, area_cut_ctl::kEndMark}};
constexpr FieldMark kResolutionMarks[] = {{resolution_ctl::kStep, resolution_ctl::kStepMark},
                                          {resolution_ctl::kAllow, resolution_ctl::kAllowMark},
                                          {resolution_ctl::kAllowR, resolution_ctl::kAllowRMark}};

}  // namespace

// Turns NaN and anything below 0.001, including zero and negatives, into 0.001. For example,
// 0.0004 becomes 0.001 and 0.25 stays 0.25.
double LimitedStep(double step) { return std::isnan(step) || step < 0.001 ? 0.001 : step; }
// Same rule with a floor of 0.0001. For example, 0 becomes 0.0001 and 0.002 is kept.
double LimitedAllow(double allow) { return std::isnan(allow) || allow < 0.0001 ? 0.0001 : allow; }

// --- area cutting ------------------------------------------------------------------------------

CAreaCutDlg::CAreaCutDlg()
    : platform::Dialog(
          kAreaCutDialogId, Sjis("  区域切削登録"),
          {ControlSpec(ControlKind::GroupBox, 1200, Sjis("区域切削")), Mark(area_cut_ctl::kPickMark, "ピック量", 1200),
           Edit(area_cut_ctl::kPick, 1200, 0, 110), Mark(area_cut_ctl::kOffsetMark, "OFFSET量", 1200),
           Edit(area_cut_ctl::kOffset, 1200, 0, 110), Mark(area_cut_ctl::kFeedMark, "送り[Ｆ]", 1200),
           Edit(area_cut_ctl::kFeed, 1200, 0, 110), ControlSpec(ControlKind::GroupBox, 1201, Sjis("繰り返し[Ｚ]")),
           Mark(area_cut_ctl::kStartMark, "スタート", 1201), Edit(area_cut_ctl::kStart, 1201, 0, 110),
           Mark(area_cut_ctl::kCutMark, "切り込み", 1201), Edit(area_cut_ctl::kCut, 1201, 0, 110),
           Mark(area_cut_ctl::kEndMark, "エンド", 1201), Edit(area_cut_ctl::kEnd, 1201, 0, 110),
           ControlSpec(ControlKind::CheckBox, area_cut_ctl::kContourCheck, Sjis("輪郭チェック")),
           Button(area_cut_ctl::kRegister, "登録"), Button(area_cut_ctl::kCancel, "ｷｬﾝｾﾙ")}) {
  using namespace area_cut_ctl;
  // Each entry pairs a control with a setter that receives the parsed number and a getter that
  // formats the stored value. A nonzero pick value is what switches area cutting on.
  fields_.Add({kPick, [](double v) { S().areaCutValue = v; }, [] { return NumberText(S().areaCutValue); }});
  fields_.Add({kOffset, [](double v) { S().contourStock = v; }, [] { return NumberText(S().contourStock); }});
  fields_.Add({kFeed, [](double v) { S().value216 = v; }, [] { return NumberText(S().value216); }});
  // Start, cut and end fill the three parts of repeat block 1, the block OnInit marks as a Z
  // range.
  fields_.Add({kStart, [](double v) { S().repeat[1].first = v; }, [] { return NumberText(S().repeat[1].first); }});
  fields_.Add({kCut, [](double v) { S().repeat[1].second = v; }, [] { return NumberText(S().repeat[1].second); }});
  fields_.Add({kEnd, [](double v) { S().repeat[1].third = v; }, [] { return NumberText(S().repeat[1].third); }});
}

platform::DialogColors CAreaCutDlg::Colors() {
  // Selects colour scheme 6 before the base class supplies the colours.
  SetDialogColors(6);
  return platform::Dialog::Colors();
}

bool CAreaCutDlg::OnInit() {
  fields_.Forget();
  // A full copy of the step, so cancel also undoes the mode flags that Refresh and register write.
  saved_ = S();
  // Only a step that is not already in area-cut mode loses its repeat blocks, before block 1 is
  // set up again.
  if (S().stepMode != kAreaCutMode) ClearRepeatBlocks();
  S().repeat[1].kind = kZRangeKind;
  Refresh();
  return true;
}

// Refresh also writes to the step: stepMode and switch8 become 1 when the pick value is nonzero
// and 0 otherwise, so they follow each committed pick value before register.
void CAreaCutDlg::Refresh() {
  StepCondition& s = S();
  const int on = s.areaCutValue != 0.0 ? 1 : 0;
  s.stepMode = on;
  s.switch8 = on;
  fields_.ShowAll(*this);
  SetCheck(area_cut_ctl::kContourCheck, s.bottomFlag != 0);
}

void CAreaCutDlg::OnClick(int id) {
  using namespace area_cut_ctl;
  // Clicking a mark only moves focus onward. Clicking the cut mark also records that a cut was
  // given.
  if (IsMark(kAreaMarks, id)) {
    if (id == kCutMark) S().repeat[1].inUse = kRepeatCutGiven;
    NextControl();
    return;
  }
  // Any typed value is committed before the switch, so the check box and register act on the value
  // the user just entered.
  if (fields_.Commit(*this)) Refresh();
  switch (id) {
    case kContourCheck:
      S().bottomFlag ^= kContourCheckBit;
      return Refresh();
    case kRegister: {
      StepCondition& s = S();
      const bool on = s.areaCutValue != 0.0;
      // Register repeats the pick test. For example, pick 0.5 gives mode 1, switch8 1 and word208
      // 0, while pick 0 gives mode 0 and leaves word208 as it was.
      s.stepMode = on ? kAreaCutMode : 0;
      s.switch8 = on ? 1 : 0;
      if (on) s.word208 = 0;
      EndDialog(1);
      return;
    }
    case kCancel:
      return OnCancel();
    default:
      return;
  }
}

void CAreaCutDlg::OnFocusGained(int id) {
  // Marks are checked only for edits that fields_ accepts the focus for. Focus on the cut edit
  // also records that a cut was given.
  if (!fields_.FocusGained(*this, id)) return;
  SetCheck(MarkOf(kAreaMarks, id), 1);
  if (id == area_cut_ctl::kCut) S().repeat[1].inUse = kRepeatCutGiven;
}

void CAreaCutDlg::OnFocusLost(int id) {
  // MarkOf gives 0 for controls without a mark, and then no check box is touched.
  if (const int mark = MarkOf(kAreaMarks, id)) SetCheck(mark, 0);
}

void CAreaCutDlg::OnOk() {
  using namespace area_cut_ctl;
  // The focused field is read before the commit. Enter then steps pick to offset to feed, and
  // start to cut to end. From feed or end, focus goes to the next control with true.
  const int field = fields_.Focused();
  if (fields_.Commit(*this)) Refresh();
  if (field == kFeed || field == kEnd) return NextControl(true);
  if (field == kPick) return SetFocus(kOffset);
  if (field == kOffset) return SetFocus(kFeed);
  if (field == kStart) return SetFocus(kCut);
  if (field == kCut) SetFocus(kEnd);
}

void CAreaCutDlg::OnCancel() {
  // Restores the whole step from the copy taken in OnInit.
  S() = saved_;
  EndDialog(2);
}

// --- figure resolution -------------------------------------------------------------------------

CFigureResolutionDlg::CFigureResolutionDlg()
    : platform::Dialog(kFigureResolutionDialogId, Sjis("  図形分解能登録"),
                       {Mark(resolution_ctl::kStepMark, "STEP"), Edit(resolution_ctl::kStep, 0, 0, 110, kResolutionLimit),
                        Mark(resolution_ctl::kAllowMark, "ALLOW"), Edit(resolution_ctl::kAllow, 0, 0, 110, kResolutionLimit),
                        Mark(resolution_ctl::kAllowRMark, "ALLOW[R]"),
                        Edit(resolution_ctl::kAllowR, 0, 0, 110, kResolutionLimit),
                        ControlSpec(ControlKind::GroupBox, 1200, Sjis("３軸曲面ＦＩＸ分解")),
                        ControlSpec(ControlKind::PushButton, resolution_ctl::kOff, "[ OFF ]", 1200, 0, 0,
                                    platform::control_style::kCheckLook),
                        ControlSpec(ControlKind::PushButton, resolution_ctl::kOn, "[ ON ]", 1200, 0, 0,
                                    platform::control_style::kCheckLook),
                        Button(resolution_ctl::kRegister, "登録"), Button(resolution_ctl::kCancel, "ｷｬﾝｾﾙ")}) {
  using namespace resolution_ctl;
  // Each setter stores the absolute value, so a typed -0.5 is kept as 0.5. Refresh then applies
  // the minimums to step and allow. Allow[R] has no minimum.
  fields_.Add({kStep, [](double v) { D().value[0] = std::fabs(v); }, [] { return NumberText(D().value[0]); }});
  fields_.Add({kAllow, [](double v) { D().value[1] = std::fabs(v); }, [] { return NumberText(D().value[1]); }});
  fields_.Add({kAllowR, [](double v) { D().value[2] = std::fabs(v); }, [] { return NumberText(D().value[2]); }});
}

platform::DialogColors CFigureResolutionDlg::Colors() {
  SetDialogColors(2);
  return platform::Dialog::Colors();
}

bool CFigureResolutionDlg::OnInit() {
  fields_.Forget();
  // Only the split flag and the three values are saved, and these are exactly what OnCancel
  // restores.
  savedSplit_ = D().general36;
  std::memcpy(saved_, D().value, sizeof saved_);
  const std::int32_t kind = D().kind;
  // The ON button is disabled when the definition's kind lies strictly between 0xB000 and 0xC200.
  Enable(resolution_ctl::kOn, !(kind > 0xB000 && kind < 0xC200));
  Refresh();
  return true;
}

void CFigureResolutionDlg::Refresh() {
  // The stored values themselves are raised, not only their display. Register calls Refresh once
  // more so the dialog ends with values at or above the minimums.
  D().value[0] = LimitedStep(D().value[0]);
  D().value[1] = LimitedAllow(D().value[1]);
  SetCheck(resolution_ctl::kOn, D().general36 == 1);
  // Any flag other than 1 shows as OFF.
  SetCheck(resolution_ctl::kOff, D().general36 != 1);
  fields_.ShowAll(*this);
}

void CFigureResolutionDlg::OnClick(int id) {
  using namespace resolution_ctl;
  if (IsMark(kResolutionMarks, id)) return NextControl();
  if (fields_.Commit(*this)) Refresh();
  switch (id) {
    case kOn:
    case kOff:
      // ON stores 1 and OFF stores 0, whatever the flag held before.
      D().general36 = id == kOn ? 1 : 0;
      return Refresh();
    case kRegister:
      Refresh();
      EndDialog(1);
      return;
    case kCancel:
      return OnCancel();
    default:
      return;
  }
}

void CFigureResolutionDlg::OnFocusGained(int id) {
  if (fields_.FocusGained(*this, id)) SetCheck(MarkOf(kResolutionMarks, id), 1);
}

void CFigureResolutionDlg::OnFocusLost(int id) {
  if (const int mark = MarkOf(kResolutionMarks, id)) SetCheck(mark, 0);
}

void CFigureResolutionDlg::OnOk() {
  // Enter commits the focused value and moves on without closing the dialog.
  if (fields_.Commit(*this)) Refresh();
  NextControl(true);
}

void CFigureResolutionDlg::OnCancel() {
  D().general36 = savedSplit_;
  std::memcpy(D().value, saved_, sizeof saved_);
  EndDialog(2);
}

// --- X-axis development ------------------------------------------------------------------------

CXAxisDevelopDlg::CXAxisDevelopDlg()
    : platform::Dialog(kXAxisDevelopDialogId, Sjis("  Ｘ軸展開登録"),
                       {Button(develop_ctl::kCurve, "展開曲線"),
                        ControlSpec(ControlKind::Edit, develop_ctl::kName, "", 0, 200, 0,
                                    platform::control_style::kReadOnly),
                        Button(develop_ctl::kRegister, "登録"), Button(develop_ctl::kReset, "RESET"),
                        Button(develop_ctl::kCancel, "ｷｬﾝｾﾙ")}) {}

platform::DialogColors CXAxisDevelopDlg::Colors() {
  SetDialogColors(2);
  return platform::Dialog::Colors();
}

bool CXAxisDevelopDlg::OnInit() {
  // The curve key is kept so cancel can restore it after a reset.
  saved_ = D().general16[2];
  Refresh();
  return false;
}

void CXAxisDevelopDlg::Refresh() {
  // With no name for the key, for example key 0 after reset, the box is emptied. Otherwise the
  // name is shown inside " [ " and " ]".
  const auto name = CurveNameOfKey(D().general16[2]);
  SetText(develop_ctl::kName, name ? " [ " + *name + " ]" : std::string());
}

void CXAxisDevelopDlg::OnClick(int id) {
  switch (id) {
    case develop_ctl::kCurve:
      // Ends with the pick code and leaves general16[2] unchanged; focusing the read-only name box
      // does the same.
      EndDialog(kPickDevelopCurve);
      return;
    case develop_ctl::kReset:
      // Reset stores key 0, which cancel can still undo.
      D().general16[2] = 0;
      return Refresh();
    case develop_ctl::kRegister:
      return OnOk();
    case develop_ctl::kCancel:
      return OnCancel();
    default:
      return;
  }
}

void CXAxisDevelopDlg::OnFocusGained(int id) {
  if (id == develop_ctl::kName) EndDialog(kPickDevelopCurve);
}

// Register keeps whatever key is stored now.
void CXAxisDevelopDlg::OnOk() { EndDialog(1); }

void CXAxisDevelopDlg::OnCancel() {
  D().general16[2] = saved_;
  EndDialog(2);
}

}  // namespace dorn
