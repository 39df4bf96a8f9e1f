/*
 * Three modal dialogs share one edit pattern. The fillet traverse options and the model traverse
 * style both edit the current step. They snapshot it in OnInit and, on cancel, copy back only the
 * members they can change. The model window dialog edits seven doubles of g_qupSettings, addressed
 * by index. Each dialog binds its edit fields to storage through a NumericFieldSet and commits
 * typed text on click, Enter and focus change. Refresh then redraws the fields and toggles from
 * the stored values. The two step dialogs share ApplyDirection, which keeps the cutting direction
 * in switch8/word208 and the reversal in bit 0x10 of stepMode.
 */
#include "kelto_dorn/machining/dialogs/surface_style_dialogs.h"

#include <cmath>
#include <cstdio>

#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;

namespace {

using namespace control_table;

// Bit of stepMode that the 輪郭反転 toggle flips; it lies above the low nibble that holds the traverse
// kind, so flipping it never changes RTraverse or SectionTraverse.
constexpr std::int32_t kReversedBit = 0x10;
// Low-nibble value of stepMode for an R traverse. For example, 0x18 is an R traverse with the
// reversed bit set.
constexpr std::int32_t kFilletRTraverse = 8;
// Compared after the low nibble is sign-extended, so only a nibble of exactly 5 matches.
constexpr std::int32_t kModelSectionTraverse = 5;
// Palette numbers that each dialog's Colors passes to SetDialogColors.
constexpr int kPathOptionColours = 5, kModelStyleColours = 2, kModelBoxColours = 4;
// The values an empty field stands for.
constexpr double kDefaultPitch = 2.0;        // mm
constexpr double kDefaultRDivision = 5.0;    // R traverse
constexpr double kDefaultBaseDivision = 10.0;  // base traverse
constexpr double kWholeSectionEnd = 100.0;   // %

// Looked up on every call, so the lambdas stored in fields_ act on whichever step is current when
// they run, not the one current at construction.
StepCondition& S() { return CurrentStep(); }

// Pairs each edit with its mark check box; IsMark and MarkOf search these pairs by id.
constexpr FieldMark kPathMarks[] = {{path_option_ctl::kStep, path_option_ctl::kStepMark},
                                    {path_option_ctl::kDivision, path_option_ctl::kDivisionMark}};
constexpr FieldMark kStyleMarks[] = {{model_style_ctl::kBasePitch, model_style_ctl::kBasePitchMark},
                                     {model_style_ctl::kSectionPitch, model_style_ctl::kSectionPitchMark},
                                     {model_style_ctl::kPickFeed, model_style_ctl::kPickFeedMark},
                                     {model_style_ctl::kStart, model_style_ctl::kStartMark},
                                     {model_style_ctl::kEnd, model_style_ctl::kEndMark}};

// The cutting direction pair (+8, +208): one way 1/0, back and forth 0/1,
// around 0/0.
void SetDirection(StepCondition& s, std::int32_t oneWay, std::int32_t backAndForth) {
  s.switch8 = oneWay;
  s.word208 = backAndForth;
}

// What a cutting-direction button of either traverse dialog does to the
// step (back and forth and 輪郭反転 have one id in both); false for any other
// control.
bool ApplyDirection(StepCondition& s, int id, int oneWayId, int aroundId, bool aroundAllowed) {
  // Guarantees that passing the path_option_ctl ids below is also right for the model dialog.
  static_assert(path_option_ctl::kBackAndForth == model_style_ctl::kBackAndForth &&
                path_option_ctl::kReversed == model_style_ctl::kReversed);
  if (id == oneWayId) {
    SetDirection(s, 1, 0);
  } else if (id == path_option_ctl::kBackAndForth) {
    SetDirection(s, 0, 1);
  } else if (id == aroundId) {
    // When going round is not allowed, the click is still reported as handled. The caller's
    // Refresh then sets the toggles back to the stored direction.
    if (aroundAllowed) SetDirection(s, 0, 0);
  } else if (id == path_option_ctl::kReversed) {
    // XOR, so each click flips the bit and leaves the traverse nibble as it was.
    s.stepMode ^= kReversedBit;
  } else {
    // Tells the caller not to refresh for controls other than the direction buttons.
    return false;
  }
  return true;
}

}  // namespace

// --- fillet traverse options -------------------------------------------------------------------

CSurfacePathOptionDlg::CSurfacePathOptionDlg()
    : platform::Dialog(kSurfacePathOptionDialogId, "",
                       {ControlSpec(ControlKind::GroupBox, 1200, Sjis("フィレット分解能")),
                        Mark(path_option_ctl::kStepMark, "ベース図形 [STEP]", 1200), Edit(path_option_ctl::kStep, 1200, 0, 100),
                        Mark(path_option_ctl::kDivisionMark, "Ｒ_分割 [m%]or[-m%]", 1200),
                        Edit(path_option_ctl::kDivision, 1200, 0, 100),
                        ControlSpec(ControlKind::GroupBox, 1201, Sjis("切削方向")),
                        Toggle(path_option_ctl::kAround, "周 回", 1201), Toggle(path_option_ctl::kOneWay, "一 定", 1201),
                        Toggle(path_option_ctl::kBackAndForth, "往 復", 1201),
                        Toggle(path_option_ctl::kReversed, "輪郭反転", 1201),
                        Button(path_option_ctl::kRegister, "登  録"), Button(path_option_ctl::kCancel, "ｷｬﾝｾﾙ")}) {
  // The base figure STEP is a length and stored positive; the R division
  // keeps its sign (a negative one runs the other way round).
  fields_.Add({path_option_ctl::kStep, [](double v) { S().chamferTipDiameter = std::fabs(v); },
               [] { return NumberText(S().chamferTipDiameter); }});
  // The division field reads and writes a different member depending on the traverse at that
  // moment: chamferToolPosition for an R traverse, chamferSize otherwise. Each keeps its own
  // value.
  fields_.Add({path_option_ctl::kDivision,
               [this](double v) { (RTraverse() ? S().chamferToolPosition : S().chamferSize) = v; },
               [this] { return NumberText(RTraverse() ? S().chamferToolPosition : S().chamferSize); }});
}

platform::DialogColors CSurfacePathOptionDlg::Colors() {
  SetDialogColors(kPathOptionColours);
  return platform::Dialog::Colors();
}

// Masks to the low nibble, so the reversed bit does not matter; 0x08 and 0x18 are both R
// traverses.
bool CSurfacePathOptionDlg::RTraverse() const { return (S().stepMode & 0xF) == kFilletRTraverse; }

bool CSurfacePathOptionDlg::OnInit() {
  // The snapshot is taken before the defaults below are filled in, so a cancel puts the empty
  // (zero) values back.
  saved_ = S();
  StepCondition& s = S();
  // Zero counts as empty. A zero STEP opens as 2.0, a zero R division as 5.0, and a zero base
  // division as 10.0.
  if (s.chamferTipDiameter == 0.0) s.chamferTipDiameter = kDefaultPitch;
  if (s.chamferToolPosition == 0.0) s.chamferToolPosition = kDefaultRDivision;
  if (s.chamferSize == 0.0) s.chamferSize = kDefaultBaseDivision;
  if (RTraverse()) {
    // Going round is no R traverse: a step that went round goes back and forth.
    Enable(path_option_ctl::kAround, false);
    // A stored "around" (0/0) becomes back and forth (0/1); one way is left as it is.
    if (s.switch8 == 0 && s.word208 == 0) s.word208 = 1;
  }
  fields_.Forget();
  Refresh();
  return true;
}

void CSurfacePathOptionDlg::OnShow() {
  const bool r = RTraverse();
  // The title and the division label change with the traverse kind, because the division field
  // holds a different member for each kind.
  SetTitle(Sjis(r ? "  Ｒ_走行加工  " : "  ベース走行加工  "));
  SetText(path_option_ctl::kDivisionMark, Sjis(r ? "Ｒ_分割 [qA]or[-qA]" : "Ｒ_分割 [m%]or[-m%]"));
}

void CSurfacePathOptionDlg::Refresh() {
  const StepCondition& s = S();
  fields_.ShowAll(*this);
  // Any pair other than 1/0 or 0/1 shows as around. For example, switch8 = 1 with word208 = 1
  // checks 周 回.
  const bool oneWay = s.word208 == 0 && s.switch8 == 1;
  const bool backAndForth = s.word208 == 1 && s.switch8 == 0;
  SetCheck(path_option_ctl::kOneWay, oneWay);
  SetCheck(path_option_ctl::kBackAndForth, backAndForth);
  SetCheck(path_option_ctl::kAround, !oneWay && !backAndForth);
  SetCheck(path_option_ctl::kReversed, (s.stepMode & kReversedBit) != 0);
}

void CSurfacePathOptionDlg::OnClick(int id) {
  using namespace path_option_ctl;
  // Clicking a mark check box only moves focus on; no field is committed.
  if (IsMark(kPathMarks, id)) return NextControl();
  // Committed before every button, so Register keeps the typed value and a direction click's
  // Refresh does not overwrite the typed text.
  fields_.Commit(*this);
  if (id == kRegister) return EndDialog(1);
  if (id == kCancel) return OnCancel();
  // An R traverse does not go round.
  if (ApplyDirection(S(), id, kOneWay, kAround, !RTraverse())) Refresh();
}

void CSurfacePathOptionDlg::OnFocusGained(int id) {
  // Returns early for controls the field set does not handle. For a field, Refresh shows the
  // committed values and the field's mark is then checked.
  if (!fields_.FocusGained(*this, id)) return;
  Refresh();
  SetCheck(MarkOf(kPathMarks, id), 1);
}

void CSurfacePathOptionDlg::OnFocusLost(int id) {
  // MarkOf gives 0 for ids with no mark, so non-field controls uncheck nothing.
  if (const int mark = MarkOf(kPathMarks, id)) SetCheck(mark, 0);
}

void CSurfacePathOptionDlg::OnOk() {
  // Enter from STEP goes to the division field; from any other control it goes to the next
  // control.
  const int field = fields_.Focused();
  if (fields_.Commit(*this)) Refresh();
  if (field == path_option_ctl::kStep) return SetFocus(path_option_ctl::kDivision);
  NextControl(true);
}

// Restores only what this dialog edits, including the zeros that OnInit replaced with defaults.
// Other step members are left as they are.
void CSurfacePathOptionDlg::OnCancel() {
  StepCondition& s = S();
  s.stepMode = saved_.stepMode;
  s.switch8 = saved_.switch8;
  s.chamferTipDiameter = saved_.chamferTipDiameter;
  s.chamferToolPosition = saved_.chamferToolPosition;
  s.chamferSize = saved_.chamferSize;
  s.word208 = saved_.word208;
  EndDialog(2);
}

// --- model traverse style ----------------------------------------------------------------------

CModelStyleDlg::CModelStyleDlg()
    : platform::Dialog(kModelStyleDialogId, Sjis("  MODEL_KAKO_STYLE"),
                       {ControlSpec(ControlKind::GroupBox, 1200, Sjis("加工ピッチ(mm)")),
                        Mark(model_style_ctl::kBasePitchMark, "ベースピッチ", 1200), Edit(model_style_ctl::kBasePitch, 1200, 0, 100),
                        Mark(model_style_ctl::kSectionPitchMark, "  断面ピッチ", 1200),
                        Edit(model_style_ctl::kSectionPitch, 1200, 0, 100),
                        Mark(model_style_ctl::kPickFeedMark, "ピック送りＦ", 1200), Edit(model_style_ctl::kPickFeed, 1200, 0, 100),
                        ControlSpec(ControlKind::GroupBox, 1201, Sjis("断面加工範囲[%]")),
                        Mark(model_style_ctl::kStartMark, "START[0%]", 1201), Edit(model_style_ctl::kStart, 1201, 0, 100),
                        Mark(model_style_ctl::kEndMark, "END[100%]", 1201), Edit(model_style_ctl::kEnd, 1201, 0, 100),
                        ControlSpec(ControlKind::GroupBox, 1202, Sjis("切削方向")),
                        Toggle(model_style_ctl::kOneWay, "一定", 1202), Toggle(model_style_ctl::kBackAndForth, "往復", 1202),
                        Toggle(model_style_ctl::kAround, "周回", 1202), Toggle(model_style_ctl::kReversed, "輪郭反転", 1202),
                        Button(model_style_ctl::kRegister, "登  録"), Button(model_style_ctl::kCancel, "ｷｬﾝｾﾙ")}) {
  using namespace model_style_ctl;
  // Binds an edit to a double member of the step through a pointer to member; both lambdas go
  // through S() each time.
  auto field = [this](int id, double StepCondition::*m) {
    fields_.Add({id, [m](double v) { S().*m = v; }, [m] { return NumberText(S().*m); }});
  };
  field(kBasePitch, &StepCondition::chamferTipDiameter);
  // The section pitch is stored in areaCutValue and the pick feed in value216.
  field(kSectionPitch, &StepCondition::areaCutValue);
  field(kPickFeed, &StepCondition::value216);
  // The section range is kept in the first repeat block (+344, +360).
  fields_.Add({kStart, [](double v) { S().repeat[0].first = v; }, [] { return NumberText(S().repeat[0].first); }});
  // The section end is kept in third; second is not touched by this dialog.
  fields_.Add({kEnd, [](double v) { S().repeat[0].third = v; }, [] { return NumberText(S().repeat[0].third); }});
}

platform::DialogColors CModelStyleDlg::Colors() {
  SetDialogColors(kModelStyleColours);
  return platform::Dialog::Colors();
}

// The traverse is read as a signed 4-bit number, as it always was.
bool CModelStyleDlg::SectionTraverse() const {
  // Sign-extends the low nibble: 0xD gives 13 − 16 = −3, and 5 stays 5. So both 0x05 and 0x15 are
  // section traverses.
  const std::int32_t low = S().stepMode & 0xF;
  return (low >= 8 ? low - 16 : low) == kModelSectionTraverse;
}

bool CModelStyleDlg::OnInit() {
  StepCondition& s = S();
  // A range of 0 to 0 opens as 0 to 100, the whole section. This runs before the snapshot, so a
  // cancel keeps the 100.
  if (s.repeat[0].first == 0.0 && s.repeat[0].third == 0.0) s.repeat[0].third = kWholeSectionEnd;
  // Unlike the fillet dialog, the snapshot is taken after the range default, but Refresh's pitch
  // defaults come after it, so a cancel restores zero pitches.
  saved_ = s;
  fields_.Forget();
  Refresh();
  return true;
}

void CModelStyleDlg::OnShow() { SetTitle(Sjis(SectionTraverse() ? "  断面走行加工  " : "  ベース走行加工  ")); }

void CModelStyleDlg::Refresh() {
  StepCondition& s = S();
  // Applied on every Refresh, so a pitch committed as 0 shows 2.0 again at once.
  if (s.areaCutValue == 0.0) s.areaCutValue = kDefaultPitch;
  if (s.chamferTipDiameter == 0.0) s.chamferTipDiameter = kDefaultPitch;
  fields_.ShowAll(*this);
  // Any nonzero word208 counts as back and forth here. So switch8 = 1 with word208 = 1 checks 往復,
  // where the fillet dialog would show around.
  const bool backAndForth = s.word208 != 0;
  const bool oneWay = !backAndForth && s.switch8 == 1;
  SetCheck(model_style_ctl::kBackAndForth, backAndForth);
  SetCheck(model_style_ctl::kOneWay, oneWay);
  SetCheck(model_style_ctl::kAround, !backAndForth && !oneWay);
  // True when any of bits 4–7 are set, not only the 0x10 bit that the toggle flips.
  SetCheck(model_style_ctl::kReversed, (s.stepMode & 0xFF) > 15);
}

void CModelStyleDlg::OnClick(int id) {
  using namespace model_style_ctl;
  // Clicking a mark check box only moves focus on; no field is committed.
  if (IsMark(kStyleMarks, id)) return NextControl();
  fields_.Commit(*this);
  if (id == kRegister) return EndDialog(1);
  if (id == kCancel) return OnCancel();
  // A section traverse does not go round.
  if (ApplyDirection(S(), id, kOneWay, kAround, !SectionTraverse())) Refresh();
}

void CModelStyleDlg::OnFocusGained(int id) {
  if (!fields_.FocusGained(*this, id)) return;
  Refresh();
  SetCheck(MarkOf(kStyleMarks, id), 1);
}

void CModelStyleDlg::OnFocusLost(int id) {
  if (const int mark = MarkOf(kStyleMarks, id)) SetCheck(mark, 0);
}

void CModelStyleDlg::OnOk() {
  using namespace model_style_ctl;
  const int field = fields_.Focused();
  if (fields_.Commit(*this)) Refresh();
  // Enter moves from base pitch to section pitch to pick feed, and from start to end; from
  // anywhere else it goes to the next control.
  if (field == kBasePitch) return SetFocus(kSectionPitch);
  if (field == kSectionPitch) return SetFocus(kPickFeed);
  if (field == kStart) return SetFocus(kEnd);
  NextControl(true);
}

// Restores the whole first repeat block, so both the start and the end go back together.
void CModelStyleDlg::OnCancel() {
  StepCondition& s = S();
  s.stepMode = saved_.stepMode;
  s.switch8 = saved_.switch8;
  s.areaCutValue = saved_.areaCutValue;
  s.chamferTipDiameter = saved_.chamferTipDiameter;
  s.word208 = saved_.word208;
  s.value216 = saved_.value216;
  s.repeat[0] = saved_.repeat[0];
  EndDialog(2);
}

// --- model window ------------------------------------------------------------------------------

namespace {

// The model window lives in global settings, not in the definition, so it outlives the dialog.
handover::QupSettings& Window() { return g_qupSettings; }

// Width 4 with one decimal: 12.345 gives "12.3" and 3 gives " 3.0".
std::string OneDecimal(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%4.1f", v);
  return text;
}

// The window's doubles: X1, Y1, X2, Y2 of the box, then R, centre X, centre Y.
constexpr int kBoxFields[] = {model_box_ctl::kX1, model_box_ctl::kY1, model_box_ctl::kX2, model_box_ctl::kY2};
// kBoxFields[i] shows window value i, and kArcFields[i] shows value 4 + i.
constexpr int kArcFields[] = {model_box_ctl::kRadius, model_box_ctl::kCentreX, model_box_ctl::kCentreY};

}  // namespace

CModelBoxDlg::CModelBoxDlg()
    : platform::Dialog(kModelBoxDialogId, Sjis("  モデル_Ｗｉｎｄ_Ｂｏｘ"),
                       {ControlSpec(ControlKind::CheckBox, model_box_ctl::kBox, Sjis("ボックス"), 1200),
                        Label("･X1", 1200), Edit(model_box_ctl::kX1, 1200, 0, 100), Label("･Y1", 1200),
                        Edit(model_box_ctl::kY1, 1200, 0, 100), Label("･X2", 1200), Edit(model_box_ctl::kX2, 1200, 0, 100),
                        Label("･Y2", 1200), Edit(model_box_ctl::kY2, 1200, 0, 100),
                        ControlSpec(ControlKind::CheckBox, model_box_ctl::kArc, Sjis("円    弧"), 1201),
                        Label("･nR", 1201), Edit(model_box_ctl::kRadius, 1201, 0, 100), Label("･cX", 1201),
                        Edit(model_box_ctl::kCentreX, 1201, 0, 100), Label("･cY", 1201), Edit(model_box_ctl::kCentreY, 1201, 0, 100)}) {
  // The counter carries on across both loops, so the box edits write values 0–3 and the arc edits
  // write 4–6, matching Refresh. No getters are given; Refresh writes the texts itself.
  int value = 0;
  for (const int id : kBoxFields) {
    fields_.Add({id, [value](double v) { Window().SetValue(value, v); }, {}});
    ++value;
  }
  for (const int id : kArcFields) {
    fields_.Add({id, [value](double v) { Window().SetValue(value, v); }, {}});
    ++value;
  }
}

platform::DialogColors CModelBoxDlg::Colors() {
  SetDialogColors(kModelBoxColours);
  return platform::Dialog::Colors();
}

bool CModelBoxDlg::BoxField(int id) const {
  for (const int f : kBoxFields) {
    if (f == id) return true;
  }
  return false;
}

bool CModelBoxDlg::OnInit() {
  fields_.Forget();
  // A window that is off opens as a box. The change is stored at once and is not undone on cancel.
  if (Window().windowKind == handover::kModelWindowOff) Window().windowKind = handover::kModelWindowBox;
  Refresh();
  return true;
}

void CModelBoxDlg::Refresh() {
  // Any kind other than box is shown as an arc.
  const bool box = Window().windowKind == handover::kModelWindowBox;
  SetCheck(model_box_ctl::kBox, box);
  SetCheck(model_box_ctl::kArc, !box);
  // The window's values run X1, Y1, X2, Y2, then R, centre X, centre Y.
  for (int i = 0; i < 4; ++i) SetText(kBoxFields[i], box ? OneDecimal(Window().Value(i)) : std::string());
  for (int i = 0; i < 3; ++i) SetText(kArcFields[i], box ? std::string() : OneDecimal(Window().Value(4 + i)));
}

void CModelBoxDlg::OnClick(int id) {
  // Only the two kind check boxes act on a click.
  if (id != model_box_ctl::kBox && id != model_box_ctl::kArc) return;
  // The pending text is stored before the kind changes and Refresh blanks that field.
  fields_.Commit(*this);
  Window().windowKind = id == model_box_ctl::kBox ? handover::kModelWindowBox : handover::kModelWindowArc;
  Refresh();
}

// Only the fields of the window's kind take typed values.
void CModelBoxDlg::OnFocusGained(int id) {
  if (fields_.Find(id) == nullptr) return;
  const bool box = Window().windowKind == handover::kModelWindowBox;
  // Focus landing on a field of the other kind commits any pending text but starts no edit there,
  // so text typed into it is not taken.
  if (BoxField(id) != box) {
    if (fields_.Commit(*this)) Refresh();
    return;
  }
  // Pending text is committed only when focus moves to a different field.
  if (fields_.Focused() != id && fields_.Commit(*this)) Refresh();
  fields_.FocusGained(*this, id);
}

void CModelBoxDlg::OnOk() {
  using namespace model_box_ctl;
  const int field = fields_.Focused();
  if (fields_.Commit(*this)) Refresh();
  // Enter runs X1→Y1→X2→Y2 and R→cX→cY; from anywhere else it goes to the next control.
  switch (field) {
    case kX1:
      return SetFocus(kY1);
    case kY1:
      return SetFocus(kX2);
    case kX2:
      return SetFocus(kY2);
    case kRadius:
      return SetFocus(kCentreX);
    case kCentreX:
      return SetFocus(kCentreY);
    default:
      return NextControl(true);
  }
}

void CModelBoxDlg::OnCancel() {
  // There is no snapshot; the typed field is committed and everything committed is kept, although
  // the end code is 2.
  fields_.Commit(*this);
  EndDialog(2);
}

int RunModelBoxDialog() {
  CModelBoxDlg dialog;
  return RunModalDialog(dialog);
}

}  // namespace dorn
