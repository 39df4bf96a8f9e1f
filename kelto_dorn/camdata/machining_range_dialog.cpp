/*
 * Edits the range values of the current step through eight edit fields. Each field is paired in
 * kFields with its caption button and with an accessor that returns a reference into CurrentStep()
 * or g_curMachiningDef. pending_ holds the edit that has the focus, and Display leaves its typed
 * text alone until Commit parses it and writes it back through the accessor. Moving the focus to
 * another field, pressing Enter, and pressing 登 録 each commit. The mode and direction buttons
 * write the step's words directly and then redisplay.
 */
#include "kelto_dorn/camdata/machining_range_dialog.h"

#include <cmath>
#include <string>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace ctl = range_ctl;

namespace {

constexpr unsigned kCheckLook = platform::control_style::kCheckLook;
// Written as the kind of the step's first repeat entry on every Display.
constexpr int kRangeCount = 10;

// Each edit with its caption button and the value it edits.
struct RangeField {
  int edit;
  int caption;
  // The accessor returns a reference, so one table serves both for showing a value and for storing
  // it. Each call looks up CurrentStep() again, so the step current at that moment is the one read
  // or changed.
  double& (*value)();
};

double& StepStart() { return CurrentStep().repeat[0].first; }
double& StepPick() { return CurrentStep().repeat[0].second; }
double& StepEnd() { return CurrentStep().repeat[0].third; }
double& StepTop() { return CurrentStep().zone1X; }
double& DefinitionStep() { return g_curMachiningDef.value[0]; }
double& StepBottom() { return CurrentStep().zone2X; }
double& StepFeed() { return CurrentStep().value216; }
double& StepMoveHeight() { return CurrentStep().toolMoveZ; }

constexpr RangeField kFields[] = {
    {ctl::kStart, ctl::kStartCaption, StepStart},   {ctl::kPick, ctl::kPickCaption, StepPick},
    {ctl::kEnd, ctl::kEndCaption, StepEnd},         {ctl::kTop, ctl::kTopCaption, StepTop},
    {ctl::kStep, ctl::kStepCaption, DefinitionStep}, {ctl::kBottom, ctl::kBottomCaption, StepBottom},
    {ctl::kFeed, ctl::kFeedCaption, StepFeed},      {ctl::kMoveHeight, ctl::kMoveHeightCaption, StepMoveHeight},
};

// Linear search over the eight fields. It returns null for any id that is not one of the table's
// edits, including 0 (nothing pending) and the caption buttons.
const RangeField* FieldOf(int edit) {
  for (const RangeField& f : kFields) {
    if (f.edit == edit) return &f;
  }
  return nullptr;
}

std::vector<ControlSpec> RangeControls() {
  // Each edit is preceded by its caption button, so the controls run caption, edit, caption, edit
  // in table order.
  auto pair = [](int caption, const char* text, int edit) {
    return std::vector<ControlSpec>{ControlSpec(ControlKind::PushButton, caption, Sjis(text), 0, 110, 0, kCheckLook),
                                    ControlSpec(ControlKind::Edit, edit, "", 0, 100, 0, 0, 24)};
  };
  std::vector<ControlSpec> c;
  for (const auto& p : {pair(ctl::kStartCaption, "START[%]", ctl::kStart), pair(ctl::kPickCaption, "PICK[%]", ctl::kPick),
                        pair(ctl::kEndCaption, "END[%]", ctl::kEnd), pair(ctl::kTopCaption, "TOP[mX]", ctl::kTop),
                        pair(ctl::kStepCaption, "STEP[mX]", ctl::kStep),
                        pair(ctl::kBottomCaption, "BOTTOM[mX]", ctl::kBottom),
                        pair(ctl::kFeedCaption, "F_CODE", ctl::kFeed),
                        pair(ctl::kMoveHeightCaption, "工具移動高さ", ctl::kMoveHeight)}) {
    c.insert(c.end(), p.begin(), p.end());
  }
  // These push buttons are drawn as checks. Whether one shows pressed is set only by Display.
  for (const auto& [id, text] : {std::pair{ctl::kLead, "リード位置"}, std::pair{ctl::kRotation, "回転位置"},
                                 std::pair{ctl::kOneWay, "一定方向"}, std::pair{ctl::kBothWays, "往復方向"}}) {
    c.emplace_back(ControlKind::PushButton, id, Sjis(text), 0, 0, 0, kCheckLook);
  }
  c.emplace_back(ControlKind::PushButton, ctl::kStore, Sjis("登 録"));
  c.emplace_back(ControlKind::PushButton, ctl::kCancel, Sjis("キャンセル"));
  return c;
}

}  // namespace

CMachiningRangeDlg::CMachiningRangeDlg()
    : platform::Dialog(kMachiningRangeDialogId, Sjis("  加工範囲登録"), RangeControls()) {}

bool CMachiningRangeDlg::OnInit() {
  // With nothing pending, the first Display fills every field from the data.
  pending_ = 0;
  Display();
  return true;
}

void CMachiningRangeDlg::Display() {
  StepCondition& s = CurrentStep();
  // Display also writes to the data. Opening the dialog alone marks the step's first repeat entry
  // as in use, with kind kRangeCount.
  s.repeat[0].inUse = 1;
  s.repeat[0].kind = kRangeCount;
  for (const RangeField& f : kFields) {
    SetCheck(f.caption, f.edit == pending_ ? 1 : 0);
    if (f.edit == pending_) continue;  // typed text stays until it is committed
    // The number is formatted into the shared g_textBuffer and shown from there.
    FormatNumber4(f.value());
    SetText(f.edit, g_textBuffer);
  }
  // Any word152 other than kRangeLeadMode shows as rotation and gives the [qA] captions.
  const bool lead = s.word152 == kRangeLeadMode;
  const char* axis = lead ? "[mX]" : "[qA]";
  SetText(ctl::kTopCaption, std::string("TOP") + axis);
  SetText(ctl::kStepCaption, std::string("STEP") + axis);
  SetText(ctl::kBottomCaption, std::string("BOTTOM") + axis);
  SetCheck(ctl::kLead, lead ? 1 : 0);
  SetCheck(ctl::kRotation, lead ? 0 : 1);
  SetCheck(ctl::kOneWay, s.switch8 != 0 ? 1 : 0);
  SetCheck(ctl::kBothWays, s.word208 != 0 ? 1 : 0);
}

void CMachiningRangeDlg::Commit(bool fromEnter) {
  const RangeField* f = FieldOf(pending_);
  // pending_ is cleared before Display runs, so the committed field is redrawn with the value as
  // stored rather than as typed.
  pending_ = 0;
  if (f != nullptr) {
    const std::string text = GetText(f->edit);
    // A blank or all-space field keeps its old value, without a beep.
    if (text.find_first_not_of(' ') != std::string::npos) {
      const double value = ParseNumber(text.c_str());
      // Text that is no finite number changes nothing.
      if (std::isfinite(value)) {
        f->value() = value;
      } else {
        SignalBeep();
      }
    }
  }
  Display();
  // Only Enter moves the focus on. A commit caused by a change of focus must not move the focus a
  // second time.
  if (fromEnter) NextControl();
}

void CMachiningRangeDlg::OnFocusGained(int id) {
  // Controls that are not fields, and focusing the same edit again, leave the pending edit as it
  // is.
  if (FieldOf(id) == nullptr || id == pending_) return;
  // The field being left is committed first, so leaving it by mouse or Tab keeps the value that
  // was typed.
  if (pending_ != 0) Commit(false);
  pending_ = id;
  Display();
}

void CMachiningRangeDlg::OnOk() { Commit(true); }

void CMachiningRangeDlg::OnClick(int id) {
  StepCondition& s = CurrentStep();
  switch (id) {
    case ctl::kStore:
      Commit(false);
      // The field under edit is committed before the dialog ends with 1. The Cancel path calls no
      // Commit here, so text still being typed is not stored.
      return EndDialog(1);
    case ctl::kCancel:
      return OnCancel();
    case ctl::kLead:
    case ctl::kRotation:
      // The rotation position is stored as 0.
      s.word152 = id == ctl::kLead ? kRangeLeadMode : 0;
      break;
    case ctl::kOneWay:
    case ctl::kBothWays:
      // The direction is kept in two separate words, and a click here always sets them as
      // opposites.
      s.switch8 = id == ctl::kOneWay ? 1 : 0;
      s.word208 = id == ctl::kBothWays ? 1 : 0;
      break;
    default:
      // Ids with no case here return without a redisplay.
      return;
  }
  Display();
}

int RunMachiningRangeDialog() {
  CMachiningRangeDlg dialog;
  return dialog.DoModal();
}

}  // namespace dorn
