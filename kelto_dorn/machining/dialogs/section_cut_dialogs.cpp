/*
 * Edits the section-cut settings of the current step in one of two layouts chosen at construction:
 * the taper layout, or the layout that adds range-unit toggles and two ZONE figure edits. The five
 * numeric edits are bound through a NumericFieldSet to the step's first repeat block, its area cut
 * value and value216. Refresh redraws every field from the step but keeps any text still being
 * typed. OnInit keeps a copy of the step for Cancel, and 登 録 commits the focused field before
 * StoreSectionCut. Entering a ZONE edit commits and then ends the dialog with a pick code, leaving
 * the pick to the caller.
 */
#include "kelto_dorn/machining/dialogs/section_cut_dialogs.h"

#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/repeat_rules.h"
#include "kelto_dorn/machining/step_operations.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace ctl = section_ctl;

namespace {

using namespace control_table;

constexpr int kGroupRange = 1490, kGroupZone = 1491, kGroupDirection = 1492;

// The taper layout gives ids 1031 and 1065 to its contour pitch and pitch feed, while the other
// layout uses them for the ZONE edits, so the id must be chosen by layout for each id to stay
// bound to one field.
int ContourPitchId(bool taper) { return taper ? ctl::kContourPitch366 : ctl::kContourPitch224; }
int PitchFeedId(bool taper) { return taper ? ctl::kPitchFeed366 : ctl::kPitchFeed224; }

std::vector<ControlSpec> SectionControls(bool taper) {
  std::vector<ControlSpec> c = {
      ControlSpec(ControlKind::GroupBox, kGroupRange, Sjis(taper ? "範囲 [%]" : "範囲"), 0),
      Label("スタート", kGroupRange),   Edit(ctl::kStart, kGroupRange),
      Label("分割ピッチ", kGroupRange), Edit(ctl::kPitch, kGroupRange),
      Label("エンド", kGroupRange),     Edit(ctl::kEnd, kGroupRange),
      Label("輪郭ピッチ", kGroupRange), Edit(ContourPitchId(taper), kGroupRange),
      Label("ピッチ送りＦ", kGroupRange), Edit(PitchFeedId(taper), kGroupRange),
  };
  // Only the non-taper layout gets the unit toggles and ZONE controls; Refresh and OnClick skip
  // them whenever Taper() holds.
  if (!taper) {
    const std::vector<ControlSpec> more = {
        Toggle(ctl::kUnitZ, "<Z%>", kGroupRange),
        Toggle(ctl::kUnitXY, "<XY%>", kGroupRange),
        Toggle(ctl::kUnitUni, "<UNI%>", kGroupRange),
        ControlSpec(ControlKind::GroupBox, kGroupZone, "ZONE", 0),
        Label("ZONE図形.1", kGroupZone), Edit(ctl::kZone1, kGroupZone, 0, 160),
        Toggle(ctl::kFlip1, "反転", kGroupZone),
        Label("ZONE図形.2", kGroupZone), Edit(ctl::kZone2, kGroupZone, 0, 160),
        Toggle(ctl::kFlip2, "反転", kGroupZone),
    };
    c.insert(c.end(), more.begin(), more.end());
  }
  const std::vector<ControlSpec> tail = {
      ControlSpec(ControlKind::GroupBox, kGroupDirection, Sjis("切削方向"), 0),
      Toggle(ctl::kOneWay, "一 定", kGroupDirection),
      Toggle(ctl::kBothWays, "往 復", kGroupDirection),
      Button(ctl::kStore, "登 録"),
      Button(ctl::kReset, "RESET"),
      Button(ctl::kCancel, "キャンセル"),
  };
  c.insert(c.end(), tail.begin(), tail.end());
  return c;
}

bool ThreeAxisDefinition() {
  return g_curMachiningDef.kind == static_cast<std::int32_t>(MachiningKind::ThreeAxisSurface);
}

std::string ZoneName(std::int32_t key) {
  // A zero key gives an empty name without a lookup, and so does a key whose index falls outside
  // g_curveCount.
  const int curve = key != 0 ? FindCurveByKey(key) : -1;
  if (curve < 0 || curve >= g_curveCount) return {};
  return platform::FieldText(g_curveTable[static_cast<std::size_t>(curve)].name);
}

}  // namespace

CSectionCutDlg::CSectionCutDlg(SectionCutDialog which)
    : platform::Dialog(which == SectionCutDialog::Taper ? kTaperSectionCutDialogId : kRepeatSectionCutDialogId,
                       Sjis(which == SectionCutDialog::Taper ? " テーパー断面方向切削登録" : "  繰り返し 断面方向切削登録"),
                       SectionControls(which == SectionCutDialog::Taper)),
      which_(which) {
  const bool taper = Taper();
  // Each setter and getter calls CurrentStep() at the time it runs, so the fields follow
  // g_curStepIndex rather than the step current at construction.
  fields_.Add({ctl::kStart, [](double v) { CurrentStep().repeat[0].first = v; },
               [] { return NumberText(CurrentStep().repeat[0].first); }});
  fields_.Add({ctl::kPitch, [](double v) { CurrentStep().repeat[0].second = v; },
               [] { return NumberText(CurrentStep().repeat[0].second); }});
  fields_.Add({ctl::kEnd, [](double v) { CurrentStep().repeat[0].third = v; },
               [] { return NumberText(CurrentStep().repeat[0].third); }});
  fields_.Add({ContourPitchId(taper), [](double v) { CurrentStep().areaCutValue = v; },
               [] { return NumberText(CurrentStep().areaCutValue); }});
  fields_.Add({PitchFeedId(taper), [](double v) { CurrentStep().value216 = v; },
               [] { return NumberText(CurrentStep().value216); }});
}

bool CSectionCutDlg::OnInit() {
  // The copy is taken before OpenSectionCut is handed the step, so Cancel can put back the step as
  // it was on entry.
  kept_ = CurrentStep();
  OpenSectionCut(CurrentStep(), which_, ThreeAxisDefinition());
  fields_.Forget();
  Refresh();
  return true;
}

void CSectionCutDlg::Refresh() {
  StepCondition& s = CurrentStep();
  // The taper layout has no unit toggles, so its range unit is forced to UNI on every refresh.
  if (Taper()) s.repeat[0].kind = kSectionUnitUni;
  // A text under edit stays as typed until it is committed.
  const int focused = fields_.Focused();
  // The typed text is read before ShowAll writes the stored value over it and is put back
  // afterwards. For example, "1." typed in the pitch edit survives a click on a direction toggle.
  const std::string typed = focused != 0 ? GetText(focused) : std::string();
  fields_.ShowAll(*this);
  if (focused != 0) SetText(focused, typed);
  if (!Taper()) {
    SetText(ctl::kZone1, ZoneName(s.zone1Key));
    SetText(ctl::kZone2, ZoneName(s.zone2Key));
    // A flip shows as checked when its word is negative; FlipZoneDirection changes the word on a
    // click.
    SetCheck(ctl::kFlip1, s.word144 < 0 ? 1 : 0);
    SetCheck(ctl::kFlip2, s.word200 < 0 ? 1 : 0);
    SetCheck(ctl::kUnitZ, s.repeat[0].kind == kSectionUnitZ ? 1 : 0);
    SetCheck(ctl::kUnitXY, s.repeat[0].kind == kSectionUnitXY ? 1 : 0);
    SetCheck(ctl::kUnitUni, s.repeat[0].kind == kSectionUnitUni ? 1 : 0);
  }
  // A nonzero word208 means both ways. The two toggles are set as a pair so that exactly one is
  // checked.
  const bool reciprocating = s.word208 != 0;
  SetSectionDirection(s, reciprocating);
  SetCheck(ctl::kBothWays, reciprocating ? 1 : 0);
  SetCheck(ctl::kOneWay, reciprocating ? 0 : 1);
}

void CSectionCutDlg::Commit(bool fromEnter) {
  // With no field under edit there is nothing to commit, and there is no refresh and no move to
  // the next control.
  if (fields_.Focused() == 0) return;
  const std::string text = GetText(fields_.Focused());
  const double value = ParseNumber(text.c_str());
  // The beep needs all three conditions: the commit failed, the text is not blank, and it does not
  // parse to a finite number. A blank text that fails to commit stays silent.
  if (!fields_.Commit(*this) && text.find_first_not_of(' ') != std::string::npos && !std::isfinite(value)) {
    SignalBeep();
  }
  // Refresh runs whether or not the commit succeeded, so a rejected text is replaced by the stored
  // value.
  Refresh();
  if (fromEnter) NextControl();
}

void CSectionCutDlg::OnFocusGained(int id) {
  if (!Taper() && (id == ctl::kZone1 || id == ctl::kZone2)) {
    // The field under edit is committed first so that its value is not lost when the dialog ends
    // with 125 or 135.
    Commit(false);
    EndDialog(id == ctl::kZone1 ? kPickZone1 : kPickZone2);
    return;
  }
  // Only the numeric fields take part in focus handling; a button or toggle gaining focus changes
  // nothing here.
  if (fields_.Find(id) == nullptr) return;
  fields_.FocusGained(*this, id);
  // Entering the pitch edit marks repeat block 0 as a section-cut repeat, even before any value is
  // typed.
  if (id == ctl::kPitch) CurrentStep().repeat[0].inUse = kSectionCutRepeatKind;
  Refresh();
}

void CSectionCutDlg::OnOk() { Commit(true); }

void CSectionCutDlg::OnCancel() {
  // The step as it was on entry, both repeat blocks with it.
  if (kept_) CurrentStep() = *kept_;
  // The clean-up works on the restored step, and the dialog then ends with 2.
  CleanUpSectionCut(CurrentStep(), which_);
  EndDialog(2);
}

void CSectionCutDlg::OnClick(int id) {
  StepCondition& s = CurrentStep();
  switch (id) {
    case ctl::kStore:
      // The commit comes first so that StoreSectionCut sees a value still being typed; s refers to
      // the same step the fields write to.
      Commit(false);
      StoreSectionCut(s, which_);
      return EndDialog(1);
    case ctl::kCancel:
      return OnCancel();
    case ctl::kReset:
      // Only the non-taper layout beeps on reset; both layouts then reset the step and redraw.
      if (!Taper()) SignalBeep();
      ResetSectionCut(s, which_, ThreeAxisDefinition());
      fields_.Forget();
      return Refresh();
    case ctl::kOneWay:
    case ctl::kBothWays:
      SetSectionDirection(s, id == ctl::kBothWays);
      return Refresh();
    default:
      break;
  }
  // The remaining ids exist only in the non-taper layout, so the taper layout stops here.
  if (Taper()) return;
  switch (id) {
    case ctl::kUnitZ:
      s.repeat[0].kind = kSectionUnitZ;
      break;
    case ctl::kUnitXY:
      s.repeat[0].kind = kSectionUnitXY;
      break;
    case ctl::kUnitUni:
      s.repeat[0].kind = kSectionUnitUni;
      break;
    case ctl::kFlip1:
      FlipZoneDirection(s.word144);
      break;
    case ctl::kFlip2:
      FlipZoneDirection(s.word200);
      break;
    default:
      // Any other id returns without a refresh.
      return;
  }
  Refresh();
}

}  // namespace dorn
