/*
 * Edits the O number, the comment and the output form kept in g_drawingHeader. OnInit snapshots
 * the number and comment, and Refresh redraws both edits and every check look from the header, so
 * the header is the only store. Focus changes, Enter and every click go through Commit, which
 * first writes the pending edit into the header. Cancel restores only the snapshot, so a form
 * chosen in the dialog survives it.
 */
#include "kelto_dorn/camdata/program_number_dialog.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace ctl = program_number_ctl;

namespace {

constexpr unsigned kCheckLook = platform::control_style::kCheckLook;
constexpr int kSplitGroup = 1100;

ControlSpec Button(int id, const char* utf8, unsigned style = 0, int group = 0) {
  return ControlSpec(ControlKind::PushButton, id, Sjis(utf8), group, 0, 0, style);
}

// Every read and write goes straight to the global header, so changes are live before 登  録 and are
// undone only through OnCancel.
handover::DrawingHeader& H() { return g_drawingHeader; }

}  // namespace

CProgramNumberDlg::CProgramNumberDlg()
    : platform::Dialog(kProgramNumberDialogId, Sjis("  プログラム番号とコメント"),
                       {Button(ctl::kNumberCaption, "Ｏ番号", kCheckLook),
                        ControlSpec(ControlKind::Edit, ctl::kNumber, "", 0, 120, 0, 0, 16),
                        Button(ctl::kCommentCaption, "コメント", kCheckLook),
                        ControlSpec(ControlKind::Edit, ctl::kComment, "", 0, 480, 0, 0, ctl::kCommentLimit),
                        Button(ctl::kForm[0], "Oxxxx(ｺﾒﾝﾄ)", kCheckLook),
                        Button(ctl::kForm[1], "(ｺﾒﾝﾄ) ; Oxxxx", kCheckLook),
                        Button(ctl::kForm[2], "Oxxxx ; (ｺﾒﾝﾄ)", kCheckLook),
                        Button(ctl::kReset, "RESET"),
                        ControlSpec(ControlKind::GroupBox, kSplitGroup, Sjis("加工分割")),
                        Button(ctl::kSplitYes, "YES", 0, kSplitGroup),
                        Button(ctl::kSplitNo, "N O", 0, kSplitGroup),
                        ControlSpec(ControlKind::StaticText, -1, Sjis("ポストに移行しました"), kSplitGroup),
                        Button(ctl::kRegister, "登  録"),
                        Button(platform::kIdCancel, "ｷｬﾝｾﾙ")}) {}

bool CProgramNumberDlg::OnInit() {
  pending_ = 0;
  // Taken before any commit so that OnCancel can put these two back; the form is not kept here.
  savedNumber_ = H().programNumber;
  savedComment_ = platform::FieldText(H().programComment);
  Refresh();
  return true;
}

void CProgramNumberDlg::Refresh() {
  char number[24] = "";
  // A zero number shows an empty field; 12 shows as " 0012".
  if (H().programNumber != 0) std::snprintf(number, sizeof number, " %04d", H().programNumber);
  SetText(ctl::kNumber, number);
  SetText(ctl::kComment, platform::FieldText(H().programComment));
  for (int form = 0; form < 3; ++form) SetCheck(ctl::kForm[form], H().programNumberForm == form ? 1 : 0);
  // A caption looks pressed only while its own field is pending.
  SetCheck(ctl::kNumberCaption, pending_ == ctl::kNumber ? 1 : 0);
  SetCheck(ctl::kCommentCaption, pending_ == ctl::kComment ? 1 : 0);
}

// The pending field's text into the header; an empty text changes nothing.
// An O number that is not a finite number from 0 to the largest int keeps
// the old one, with a beep.
void CProgramNumberDlg::Commit() {
  const int field = pending_;
  // Cleared before the text is read, so every way out, beep and empty text included, leaves no
  // field pending.
  pending_ = 0;
  if (field == 0) return;
  const std::string text = GetText(field);
  // An empty or all-space text leaves the header as it was, and Refresh below shows the old value
  // again.
  if (text.find_first_not_of(' ') != std::string::npos) {
    if (field == ctl::kNumber) {
      // Truncated toward zero: "12.9" stores 12, and 3e9 is above the int32 maximum and only
      // beeps.
      const double value = std::trunc(ParseNumber(text.c_str()));
      if (!std::isfinite(value) || value < 0.0 || value > std::numeric_limits<std::int32_t>::max()) {
        SignalBeep();
      } else {
        H().programNumber = static_cast<std::int32_t>(value);
      }
    } else {
      platform::SetFieldText(H().programComment, text);
    }
  }
  // Refresh shows the stored value in its canonical form: a typed "7" becomes " 0007".
  Refresh();
}

void CProgramNumberDlg::OnFocusGained(int id) {
  if (id != ctl::kNumber && id != ctl::kComment) return;
  // Focus moving from one edit to the other commits the old one; regaining the same edit commits
  // nothing.
  if (pending_ != id) Commit();
  pending_ = id;
  SetCheck(ctl::kNumberCaption, id == ctl::kNumber ? 1 : 0);
  SetCheck(ctl::kCommentCaption, id == ctl::kComment ? 1 : 0);
}

// Enter commits the pending field and goes back one control; it never
// closes the dialog.
void CProgramNumberDlg::OnOk() {
  Commit();
  NextControl(true);
}

void CProgramNumberDlg::OnClick(int id) {
  // Every button takes the pending field first.
  Commit();
  // A form button stores its index (0, 1 or 2) and redraws the checks, without a beep.
  for (int form = 0; form < 3; ++form) {
    if (id == ctl::kForm[form]) {
      H().programNumberForm = form;
      return Refresh();
    }
  }
  switch (id) {
    case ctl::kReset:
      // The snapshot is left alone, so a Cancel after RESET brings the number and comment back but
      // keeps form 0.
      H().programNumberForm = 0;
      H().programNumber = 0;
      platform::SetFieldText(H().programComment, "");
      Refresh();
      SignalBeep();
      return;
    case ctl::kRegister:
      // The pending field was already committed at the top, so the header holds the typed text
      // when the dialog ends with 1.
      EndDialog(1);
      return;
    default:
      return;  // the caption buttons, and 加工分割 that the post now holds
  }
}

void CProgramNumberDlg::OnCancel() {
  // The form is not restored; see OnInit.
  H().programNumber = savedNumber_;
  platform::SetFieldText(H().programComment, savedComment_);
  EndDialog(2);
}

// Returns DoModal's end code.
int RunProgramNumberDialog() {
  CProgramNumberDlg dialog;
  return dialog.DoModal();
}

}  // namespace dorn
