/*
 * Edits automatic centring settings held as records under four tabs, G54 to G57. OnInit loads the
 * records, reports read failures other than a missing file, and takes the post choice from record
 * 0. Seven numeric fields and the radio groups write through R(). After any click the pending
 * field is committed and Refresh redraws every control from the stored values. Register commits,
 * saves the records with the post choice and places the work when the save succeeds; both register
 * and cancel end with the cancel code.
 */
#include "kelto_dorn/machining/dialogs/centring_dialog.h"

#include "kelto_dorn/app/work_box.h"
#include "kelto_dorn/document/file_fault.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace ctl = centring_ctl;

namespace {

using namespace control_table;

// Colour scheme passed to SetDialogColors.
constexpr int kColourScheme = 3;
// Ids of the four group boxes. Controls given one of them as parent are placed inside that frame.
constexpr int kParameters = 1220;
constexpr int kCorners = 1221;
constexpr int kRotation = 1222;
constexpr int kPosts = 1223;

// The parameters' fields (no length limit) and their captions.
ControlSpec Field(int id) { return Edit(id, kParameters, 0, 110, 0); }
// Caption shown inside the parameters frame, before its field.
ControlSpec Caption(const char* utf8) { return Label(utf8, kParameters); }

// The corner buttons by corner number 1-4.
constexpr int kCornerButtons[4] = {ctl::kLowerLeft, ctl::kLowerRight, ctl::kUpperRight, ctl::kUpperLeft};

}  // namespace

CAutoCenteringDlg::CAutoCenteringDlg()
    : platform::Dialog(
          kAutoCenteringDialogId, Sjis("自動芯出し設定"),
          {ControlSpec(ControlKind::TabControl, ctl::kTabs, "", 0, 360, 24),
           ControlSpec(ControlKind::GroupBox, kParameters, Sjis("パラメータ")),
           Radio(ctl::kActive, "有効", kParameters), Radio(ctl::kInactive, "無効", kParameters), Caption("B"),
           Field(ctl::kB), Caption("E"), Field(ctl::kE), Caption("K"), Field(ctl::kK), Caption("I"), Field(ctl::kI),
           Caption("J"), Field(ctl::kJ), Caption("X"), Field(ctl::kX), Caption("Y"), Field(ctl::kY),
           ControlSpec(ControlKind::GroupBox, kCorners, Sjis("原点コーナー位置")),
           Radio(ctl::kUpperLeft, "左上", kCorners), Radio(ctl::kUpperRight, "右上", kCorners),
           Radio(ctl::kLowerLeft, "左下", kCorners), Radio(ctl::kLowerRight, "右下", kCorners),
           ControlSpec(ControlKind::GroupBox, kRotation, Sjis("Ｑ回転座標呼出")),
           Radio(ctl::kRotationOn, "ＯＮ", kRotation), Radio(ctl::kRotationOff, "ＯＦＦ", kRotation),
           ControlSpec(ControlKind::GroupBox, kPosts, Sjis("座標系データ出力ポスト")),
           Radio(ctl::kPostStandard, "標準", kPosts), Radio(ctl::kPostFirst, "TOSNUC", kPosts),
           Radio(ctl::kPostSecond, "FANUC", kPosts), ControlSpec(ControlKind::PushButton, ctl::kRegister, Sjis("登録")),
           ControlSpec(ControlKind::PushButton, ctl::kCancel, Sjis("ｷｬﾝｾﾙ"))}) {
  // Each lambda captures this and calls R() on every use, so after a tab change the same field
  // acts on the record R() now returns.
  fields_.Add({ctl::kB, [this](double v) { R().b = v; }, [this] { return NumberText(R().b); }});
  fields_.Add({ctl::kE, [this](double v) { R().e = v; }, [this] { return NumberText(R().e); }});
  fields_.Add({ctl::kK, [this](double v) { R().k = v; }, [this] { return NumberText(R().k); }});
  fields_.Add({ctl::kI, [this](double v) { R().i = v; }, [this] { return NumberText(R().i); }});
  fields_.Add({ctl::kJ, [this](double v) { R().j = v; }, [this] { return NumberText(R().j); }});
  fields_.Add({ctl::kX, [this](double v) { R().x = v; }, [this] { return NumberText(R().x); }});
  fields_.Add({ctl::kY, [this](double v) { R().y = v; }, [this] { return NumberText(R().y); }});
}

platform::DialogColors CAutoCenteringDlg::Colors() {
  SetDialogColors(kColourScheme);
  return platform::Dialog::Colors();
}

bool CAutoCenteringDlg::OnInit() {
  // Tabs are added in order, so selection index 0-3 is what current_ holds.
  for (const char* tab : {" G54 ", " G55 ", " G56 ", " G57 "}) AddItem(ctl::kTabs, tab);
  SetCurSel(ctl::kTabs, 0);
  platform::FileResult read;
  records_ = LoadCentringRecords(read);
  if (!read.ok() && !read.missing()) ReportFileFault(read);
  // The post choice is read only from record 0 and saved with all the records.
  post_ = records_[0].centringKind;
  current_ = 0;
  Refresh();
  return true;
}

void CAutoCenteringDlg::Refresh() {
  handover::AutoCenteringRecord& r = R();
  // ApplyCorner runs on every refresh, before the fields show their values.
  ApplyCorner(r);
  fields_.ShowAll(*this);
  SetCheck(ctl::kActive, r.active != 0);
  SetCheck(ctl::kInactive, r.active == 0);
  SetCheck(ctl::kRotationOn, r.macroCall != 0);
  SetCheck(ctl::kRotationOff, r.macroCall == 0);
  // kCornerButtons is ordered lower-left, lower-right, upper-right, upper-left, so cycleKind 1 to
  // 4 checks one of them. Any other value checks none.
  for (int corner = 1; corner <= 4; ++corner) SetCheck(kCornerButtons[corner - 1], r.cycleKind == corner);
  SetCheck(ctl::kPostStandard, post_ == 0);
  SetCheck(ctl::kPostFirst, post_ == 1);
  SetCheck(ctl::kPostSecond, post_ == 2);
}

void CAutoCenteringDlg::OnClick(int id) {
  handover::AutoCenteringRecord& r = R();
  switch (id) {
    case ctl::kActive:
    case ctl::kInactive:
      r.active = id == ctl::kActive ? 1 : 0;
      break;
    case ctl::kRotationOn:
    case ctl::kRotationOff:
      r.macroCall = id == ctl::kRotationOn ? 1 : 0;
      break;
    case ctl::kPostStandard:
    case ctl::kPostFirst:
    case ctl::kPostSecond:
      // The post value is the offset from kPostStandard. This gives 0, 1 and 2 only while the
      // three ids are consecutive in that order, matching the checks in Refresh.
      post_ = id - ctl::kPostStandard;
      break;
    case ctl::kRegister:
      // The typed value is committed so it is saved. The work is placed only when saving succeeds,
      // and the dialog ends the same way either way.
      fields_.Commit(*this);
      if (SaveCentringRecords(records_, post_)) PlaceWork();
      EndDialog(platform::kIdCancel);
      return;
    case ctl::kCancel:
      EndDialog(platform::kIdCancel);
      return;
    default:
      // Any other id that is a corner button sets cycleKind to that corner's number. Other ids
      // fall through to the commit and redraw.
      for (int corner = 1; corner <= 4; ++corner) {
        if (kCornerButtons[corner - 1] == id) r.cycleKind = corner;
      }
      break;
  }
  // After a radio change the pending field is committed and every control is redrawn.
  fields_.Commit(*this);
  Refresh();
}

void CAutoCenteringDlg::OnFocusGained(int id) {
  // The commit happens only when focus moves away from the field being edited, so focusing the
  // same field again keeps its typed text.
  if (fields_.Focused() != id && fields_.Commit(*this)) Refresh();
  fields_.FocusGained(*this, id);
}

void CAutoCenteringDlg::OnSelectionChanged(int id) {
  if (id != ctl::kTabs) return;
  // The pending value is committed while current_ still names the tab being left.
  if (fields_.Commit(*this)) Refresh();
  const int selected = GetCurSel(ctl::kTabs);
  // No selection (-1) or the same tab leaves everything as it is.
  if (selected >= 0 && selected != current_) {
    current_ = selected;
    Refresh();
  }
}

void CAutoCenteringDlg::OnOk() {
  // Enter commits and moves focus without closing the dialog.
  if (fields_.Commit(*this)) Refresh();
  NextControl();
}

}  // namespace dorn
