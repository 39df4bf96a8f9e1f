/*
 * Four modal dialogs edit the current machining definition in place: MOVE and multi-piece (one
 * class switched by a flag), rotation, shrink and axis conversion. MOVE, multi-piece and rotation
 * each hold two entries, and the tab control chooses which one `entry_` points at. Typed numbers
 * pass through `fields_`, whose setters write into the current entry when committed. Most handlers
 * commit the pending text first, then act, then call Refresh to redraw every control from the
 * definition. Shrink and axis conversion save the starting values in OnInit and write them back on
 * cancel.
 */
#include "kelto_dorn/machining/dialogs/transform_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/figure_names.h"
#include "kelto_dorn/machining/machining_state.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace ctl = transform_ctl;

namespace {

using namespace control_table;

constexpr int kValueLimit = 26;
constexpr int kCountLimit = 5;
constexpr int kShrinkLimit = 16;

// Every dialog here reads and writes this global directly, so a change takes effect before any
// register call.
MachiningDefinition& D() { return g_curMachiningDef; }

// The same tab control id is used by the MOVE, multi-piece and rotation dialogs.
ControlSpec Tabs() { return ControlSpec(ControlKind::TabControl, ctl::kTabs, "", 0, 260, 24); }

// Adds the captions for entries 1 and 2, so "MOVE[%d]" gives MOVE[1] and MOVE[2]. Tab index 0 and
// 1 then match `entry_` 0 and 1. Captions longer than 31 characters are cut short by snprintf.
void AddTabs(platform::Dialog& dialog, const char* format) {
  char caption[32];
  for (int i = 1; i <= 2; ++i) {
    std::snprintf(caption, sizeof caption, format, i);
    dialog.AddItem(ctl::kTabs, caption);
  }
}

// Maps a value edit to the label toggle that is marked while it has the focus. Any other id,
// kCount included, maps to kLabelCount.
int LabelOf(int edit) {
  switch (edit) {
    case ctl::kValue1:
      return ctl::kLabel1;
    case ctl::kValue2:
      return ctl::kLabel2;
    case ctl::kValue3:
      return ctl::kLabel3;
    default:
      return ctl::kLabelCount;
  }
}

// The tab of entry 1 or 2 chosen: true when it is another entry than
// `entry`, which it then becomes.
bool TakeEntryTab(platform::Dialog& dialog, int& entry) {
  const int selected = dialog.GetCurSel(ctl::kTabs);
  // A negative selection, or a click on the tab already shown, leaves the entry alone.
  if (selected < 0 || selected == entry) return false;
  entry = selected;
  return true;
}

// A value edit gained the focus: one the entry's function uses becomes the
// focused field with its label marked; the focus passes over the others.
void TakeValueFocus(platform::Dialog& dialog, NumericFieldSet& fields, int id, bool used) {
  // Ids outside the field set are ignored, so label toggles and buttons never reach the focus
  // logic.
  if (fields.Find(id) == nullptr) return;
  if (!used) return dialog.NextControl();
  dialog.SetCheck(LabelOf(id), 1);
  fields.FocusGained(dialog, id);
}

std::vector<ControlSpec> MoveControls(bool multi) {
  // Only multi-piece edits get kValueLimit as their last Edit argument; MOVE edits get 0.
  const int limit = multi ? kValueLimit : 0;
  std::vector<ControlSpec> c = {Tabs(),
                                ControlSpec(ControlKind::GroupBox, 1199, Sjis("機  能")),
                                Toggle(ctl::kTranslate, "平行移動", 1199),
                                Toggle(ctl::kRotate, "回転移動", 1199),
                                Toggle(ctl::kMirror, "対称移動", 1199),
                                Toggle(ctl::kLabel1, "    "),
                                Edit(ctl::kValue1, 0, 0, 130, limit),
                                Toggle(ctl::kLabel2, "    "),
                                Edit(ctl::kValue2, 0, 0, 130, limit),
                                Toggle(ctl::kLabel3, "    "),
                                Edit(ctl::kValue3, 0, 0, 130, limit)};
  // Only multi-piece adds the count edit and the ALL/BSR option group, which later code touches
  // only when `multi_` is set.
  if (multi) {
    c.push_back(Toggle(ctl::kLabelCount, "回数"));
    c.push_back(Edit(ctl::kCount, 0, 0, 130, kCountLimit));
    c.push_back(ControlSpec(ControlKind::GroupBox, 1204, "OPTION"));
    c.push_back(Toggle(ctl::kOptionAll, "ALL", 1204));
    c.push_back(Toggle(ctl::kOptionBsr, "BSR", 1204));
  }
  c.push_back(Button(ctl::kRegister, "登録"));
  c.push_back(Button(ctl::kReset, "RESET"));
  return c;
}

}  // namespace

// --- MOVE and multi-piece --------------------------------------------------------------------

CMoveFamilyDlg::CMoveFamilyDlg(int templateId, bool multiPiece)
    : platform::Dialog(templateId, Sjis(multiPiece ? "多数個取り登録" : "ＭＯＶＥ登録"), MoveControls(multiPiece)),
      multi_(multiPiece) {
  // Each setter reads `entry_` when the commit happens, not when it is built, so a commit always
  // lands in the entry current at that moment.
  for (int i = 0; i < 3; ++i) {
    const int id = i == 0 ? ctl::kValue1 : i == 1 ? ctl::kValue2 : ctl::kValue3;
    fields_.Add({id, [this, i](double v) { Value(i) = v; }, {}});
  }
  if (multi_) {
    // The count is cast to int32, so a typed 3.9 is stored as 3.
    fields_.Add({ctl::kCount,
                 [this](double v) { D().multiPieceEntries[entry_].word[3] = static_cast<std::int32_t>(v); }, {}});
  }
}

// MOVE keeps its function in word4, and multi-piece keeps it in word[1]. A reference is returned
// so that callers can assign through it.
std::int32_t& CMoveFamilyDlg::Function() {
  return multi_ ? D().multiPieceEntries[entry_].word[1] : D().moveEntries[entry_].word4;
}
std::int32_t CMoveFamilyDlg::MirrorKey() {
  return multi_ ? D().multiPieceEntries[entry_].figureKey : D().moveEntries[entry_].figureKey;
}
double& CMoveFamilyDlg::Value(int i) {
  return multi_ ? D().multiPieceEntries[entry_].value[i] : D().moveEntries[entry_].value[i];
}

platform::DialogColors CMoveFamilyDlg::Colors() {
  SetDialogColors(multi_ ? 3 : 4);
  return platform::Dialog::Colors();
}

bool CMoveFamilyDlg::OnInit() {
  AddTabs(*this, multi_ ? "MOVE_MAL[%d]" : "MOVE[%d]");
  SetCurSel(ctl::kTabs, 0);
  entry_ = 0;
  if (multi_) {
    for (MultiPieceEntry& e : D().multiPieceEntries) KeepMirrorCountOne(e);
    // BSR can only be chosen when the definition has a first check surface.
    Enable(ctl::kOptionBsr, HasFirstCheckSurface(D()));
  }
  Refresh();
  return true;
}

void CMoveFamilyDlg::Refresh() {
  const int f = Function();
  SetCheck(ctl::kTranslate, f == kTransformTranslate);
  SetCheck(ctl::kRotate, f == kTransformRotate);
  SetCheck(ctl::kMirror, f == kTransformMirror);
  // Rows are indexed by the function word itself. Any value outside 0..3 falls back to row 0,
  // which is blank.
  static const char* const kLabels[4][3] = {
      {"    ", "    ", "    "}, {"dX", "dY", "  "}, {"CX", "CY", "qA"}, {"    ", "    ", "SYM"}};
  const int row = f >= 0 && f <= 3 ? f : 0;
  SetText(ctl::kLabel1, kLabels[row][0]);
  SetText(ctl::kLabel2, kLabels[row][1]);
  SetText(ctl::kLabel3, kLabels[row][2]);
  // All three edits are blanked first, and only the ones the function uses are filled again. For
  // example, translate leaves the third edit empty.
  SetText(ctl::kValue1, " ");
  SetText(ctl::kValue2, " ");
  SetText(ctl::kValue3, " ");
  if (f == kTransformTranslate || f == kTransformRotate) {
    SetText(ctl::kValue1, NumberText(Value(0)));
    SetText(ctl::kValue2, NumberText(Value(1)));
  }
  if (f == kTransformRotate) SetText(ctl::kValue3, NumberText(Value(2)));
  if (f == kTransformMirror) {
    // The mirror line shows as a curve name with a leading space. It stays blank when no curve has
    // that key.
    if (const auto name = CurveNameOfKey(MirrorKey())) SetText(ctl::kValue3, " " + *name);
  }
  if (multi_) {
    MultiPieceEntry& e = D().multiPieceEntries[entry_];
    KeepMirrorCountOne(e);
    SetText(ctl::kCount, IntText(e.word[3]));
    // Exactly one of ALL and BSR is checked: BSR while the kMultiPieceBsr bit is set, ALL
    // otherwise.
    SetCheck(ctl::kOptionBsr, (e.word[0] & kMultiPieceBsr) != 0);
    SetCheck(ctl::kOptionAll, (e.word[0] & kMultiPieceBsr) == 0);
  }
}

void CMoveFamilyDlg::PickMirror() {
  // The function is set to mirror before the dialog ends, so the entry comes back as a mirror.
  // g_pickTargetIndex tells the pick which entry receives the line.
  Function() = kTransformMirror;
  g_pickTargetIndex = entry_;
  EndDialog(multi_ ? transform_end::kPickMultiPieceMirror : transform_end::kPickMoveMirror);
}

void CMoveFamilyDlg::Register() {
  // Text still being typed is committed before the entries are registered, so it is not lost.
  fields_.Commit(*this);
  if (multi_) {
    RegisterMultiPieceEntries(D());
  } else {
    RegisterMoveEntries(D());
  }
  EndDialog(1);
}

void CMoveFamilyDlg::OnClick(int id) {
  // Committing first keeps a typed value from being dropped when the click changes the function,
  // the option or the entry.
  if (fields_.Commit(*this)) Refresh();
  switch (id) {
    case ctl::kTranslate:
    case ctl::kRotate:
      Function() = id == ctl::kTranslate ? kTransformTranslate : kTransformRotate;
      break;
    case ctl::kMirror:
      return PickMirror();
    case ctl::kLabel1:
    case ctl::kLabel2:
    case ctl::kLabel3:
    case ctl::kLabelCount:
      NextControl();
      return;
    case ctl::kOptionAll:
      // ALL keeps only the low eight bits of word[0]. BSR ORs in kMultiPieceBsr.
      D().multiPieceEntries[entry_].word[0] &= 0xFF;
      break;
    case ctl::kOptionBsr:
      D().multiPieceEntries[entry_].word[0] |= kMultiPieceBsr;
      break;
    case ctl::kRegister:
      return Register();
    case ctl::kReset:
      if (multi_) {
        ResetMultiPieceEntries(D());
      } else {
        ResetMoveEntries(D());
      }
      // After RESET the dialog returns to entry 0 and its tab.
      entry_ = 0;
      SetCurSel(ctl::kTabs, 0);
      SignalBeep();
      break;
    default:
      return;
  }
  Refresh();
}

// An edit takes the focus only when the function uses it; the mirror's
// third edit asks for the line instead.
void CMoveFamilyDlg::OnFocusGained(int id) {
  // Value 1 and 2 take the focus for translate and rotate, and value 3 only for rotate. For
  // mirror, value 3 starts the line pick and ends the dialog. The count takes the focus only for a
  // multi-piece translate or rotate. Example: a translate with focus moving to value 3 gives
  // takes=false, so the focus passes on.
  if (fields_.Commit(*this)) Refresh();
  const int f = Function();
  const bool placed = f == kTransformTranslate || f == kTransformRotate;
  bool takes = false;
  if (id == ctl::kValue1 || id == ctl::kValue2) takes = placed;
  if (id == ctl::kValue3) {
    if (f == kTransformMirror) return PickMirror();
    takes = f == kTransformRotate;
  }
  if (id == ctl::kCount) takes = multi_ && placed;
  TakeValueFocus(*this, fields_, id, takes);
}

void CMoveFamilyDlg::OnFocusLost(int id) {
  // Unmarks the label that TakeValueFocus marked.
  if (fields_.Find(id) != nullptr) SetCheck(LabelOf(id), 0);
}

void CMoveFamilyDlg::OnSelectionChanged(int id) {
  if (id != ctl::kTabs) return;
  // The commit comes before the tab switch, so the typed value goes to the entry that was shown
  // when it was typed.
  if (fields_.Commit(*this)) Refresh();
  if (TakeEntryTab(*this, entry_)) Refresh();
  if (multi_) SetFocus(ctl::kTabs);
}

void CMoveFamilyDlg::OnOk() {
  // The focused field is read before Commit, and the Enter chain below depends on it.
  const int field = fields_.Focused();
  if (fields_.Commit(*this)) Refresh();
  const bool rotate = Function() == kTransformRotate;
  switch (field) {
    case ctl::kValue1:
      return SetFocus(ctl::kValue2);
    case ctl::kValue2:
      // For MOVE, or for a multi-piece rotate, Enter goes to the third value. A multi-piece
      // translate skips straight to the count.
      return SetFocus(!multi_ || rotate ? ctl::kValue3 : ctl::kCount);
    case ctl::kValue3:
      if (multi_) return SetFocus(ctl::kCount);
      return NextControl(true);
    case ctl::kCount:
      return NextControl(true);
    default:
      return;
  }
}

// Esc keeps what was typed, as 登録 does.
void CMoveFamilyDlg::OnCancel() { Register(); }

// --- rotation ----------------------------------------------------------------------------------

CRotationDlg::CRotationDlg()
    : platform::Dialog(kRotationDialogId, Sjis("ローテーション登録"),
                       {Tabs(), ControlSpec(ControlKind::GroupBox, 1199, Sjis("機  能")),
                        Toggle(ctl::kTranslate, "Ｘ_ＲＯＴ", 1199), Toggle(ctl::kRotate, "Ｙ_ＲＯＴ", 1199),
                        Toggle(ctl::kMirror, "Ｚ_ＲＯＴ", 1199), Toggle(ctl::kLabel1, "ＣＸ"), Edit(ctl::kValue1, 0, 0, 130, 0),
                        Toggle(ctl::kLabel2, "ＣＹ"), Edit(ctl::kValue2, 0, 0, 130, 0), Toggle(ctl::kLabel3, "角度"),
                        Edit(ctl::kValue3, 0, 0, 130, 0), ControlSpec(ControlKind::GroupBox, 1204, "OPTION"),
                        Toggle(ctl::kOptionAll, "ALL", 1204), Toggle(ctl::kOptionBsr, "BSR", 1204),
                        Toggle(ctl::kOptionCsr, "CSR", 1204), Button(ctl::kRegister, "登録"),
                        Button(ctl::kReset, "RESET")}) {
  // The three setters write into the rotation entry chosen by `entry_`: centre X, centre Y and the
  // angle.
  fields_.Add({ctl::kValue1, [this](double v) { E().centre[0] = v; }, {}});
  fields_.Add({ctl::kValue2, [this](double v) { E().centre[1] = v; }, {}});
  fields_.Add({ctl::kValue3, [this](double v) { E().angle = v; }, {}});
}

RotationEntry& CRotationDlg::E() { return D().rotations[entry_]; }

platform::DialogColors CRotationDlg::Colors() {
  SetDialogColors(5);
  return platform::Dialog::Colors();
}

bool CRotationDlg::OnInit() {
  AddTabs(*this, "ROTATION[%d]");
  SetCurSel(ctl::kTabs, 0);
  // CSR is available only when the definition has a first check surface.
  Enable(ctl::kOptionCsr, HasFirstCheckSurface(D()));
  Refresh();
  return true;
}

void CRotationDlg::Refresh() {
  const RotationEntry& e = E();
  // The button ids are reused: kMirror (Ｚ_ＲＯＴ) is axis 1, kTranslate (Ｘ_ＲＯＴ) is axis 2 and kRotate
  // (Ｙ_ＲＯＴ) is axis 3. The centre labels follow the plane of rotation: for example, axis 2 shows
  // C[Y] and C[Z].
  SetCheck(ctl::kMirror, e.axis == 1);
  SetCheck(ctl::kTranslate, e.axis == 2);
  SetCheck(ctl::kRotate, e.axis == 3);
  static const char* const kCentreLabels[4][2] = {
      {"ＣＸ", "ＣＹ"}, {"C[X]", "C[Y]"}, {"C[Y]", "C[Z]"}, {"C[Z]", "C[X]"}};
  const int row = e.axis >= 1 && e.axis <= 3 ? e.axis : 0;
  SetText(ctl::kLabel1, Sjis(kCentreLabels[row][0]));
  SetText(ctl::kLabel2, Sjis(kCentreLabels[row][1]));
  // An entry with axis 0 shows all three edits empty, and OnFocusGained passes over them.
  SetText(ctl::kValue1, e.axis == 0 ? std::string() : NumberText(e.centre[0]));
  SetText(ctl::kValue2, e.axis == 0 ? std::string() : NumberText(e.centre[1]));
  SetText(ctl::kValue3, e.axis == 0 ? std::string() : NumberText(e.angle));
  SetCheck(ctl::kOptionAll, e.option == 0);
  SetCheck(ctl::kOptionBsr, e.option == 1);
  SetCheck(ctl::kOptionCsr, e.option == 2);
}

void CRotationDlg::OnClick(int id) {
  if (fields_.Commit(*this)) Refresh();
  switch (id) {
    case ctl::kMirror:
      E().axis = 1;
      break;
    case ctl::kTranslate:
      E().axis = 2;
      break;
    case ctl::kRotate:
      E().axis = 3;
      break;
    case ctl::kOptionAll:
    case ctl::kOptionBsr:
    case ctl::kOptionCsr:
      // Taking the offset from kOptionAll gives 0, 1 and 2 only while the three ids follow one
      // after another. Refresh expects exactly those three values.
      E().option = id - ctl::kOptionAll;
      break;
    case ctl::kLabel1:
    case ctl::kLabel2:
    case ctl::kLabel3:
      NextControl();
      return;
    case ctl::kRegister:
      // 登録 goes through OnCancel, which commits and registers.
      return OnCancel();
    case ctl::kReset:
      ResetRotations(D());
      entry_ = 0;
      SetCurSel(ctl::kTabs, 0);
      break;
    default:
      return;
  }
  Refresh();
}

// The edits are passed over while the entry has no axis.
void CRotationDlg::OnFocusGained(int id) {
  if (fields_.Commit(*this)) Refresh();
  TakeValueFocus(*this, fields_, id, E().axis != 0);
}

void CRotationDlg::OnSelectionChanged(int id) {
  if (id != ctl::kTabs) return;
  if (fields_.Commit(*this)) Refresh();
  if (TakeEntryTab(*this, entry_)) Refresh();
}

void CRotationDlg::OnOk() {
  const int field = fields_.Focused();
  if (fields_.Commit(*this)) Refresh();
  if (field == ctl::kValue1) return SetFocus(ctl::kValue2);
  if (field == ctl::kValue2) return SetFocus(ctl::kValue3);
  if (field == ctl::kValue3) NextControl(true);
}

// 登録 and Esc: an entry is active while its axis is set.
void CRotationDlg::OnCancel() {
  // Both rotation entries are registered together, and the dialog ends with 1.
  fields_.Commit(*this);
  RegisterRotations(D());
  EndDialog(1);
}

// --- shrink ----------------------------------------------------------------------------------

CShrinkDlg::CShrinkDlg()
    : platform::Dialog(kShrinkDialogId, Sjis("収縮登録"),
                       {Toggle(ctl::kLabel1, " Ｘ［％］"), Edit(ctl::kValue1, 0, 0, 130, kShrinkLimit),
                        Toggle(ctl::kLabel2, " Ｙ［％］"), Edit(ctl::kValue2, 0, 0, 130, kShrinkLimit),
                        Toggle(ctl::kLabel3, " Ｚ［％］"), Edit(ctl::kValue3, 0, 0, 130, kShrinkLimit),
                        Button(ctl::kRegister, "登録"), Button(ctl::kCancel, "ｷｬﾝｾﾙ"), Button(ctl::kReset, "RESET")}) {
  // These fields, unlike the MOVE and rotation ones, also have getters. ShowAll in Refresh uses
  // them to redraw the edits from `values_`.
  fields_.Add({ctl::kValue1, [this](double v) { values_.x = v; }, [this] { return NumberText(values_.x); }});
  fields_.Add({ctl::kValue2, [this](double v) { values_.y = v; }, [this] { return NumberText(values_.y); }});
  fields_.Add({ctl::kValue3, [this](double v) { values_.z = v; }, [this] { return NumberText(values_.z); }});
}

platform::DialogColors CShrinkDlg::Colors() {
  SetDialogColors(2);
  return platform::Dialog::Colors();
}

bool CShrinkDlg::OnInit() {
  // The shrink values and the reserved bytes are saved first, so OnCancel can undo every write
  // made later, RESET included.
  saved_ = ReadShrink(D());
  std::memcpy(savedReserved_, D().reserved5492, sizeof savedReserved_);
  values_ = ShrinkStartValues(D());
  Refresh();
  return true;
}

void CShrinkDlg::Refresh() { fields_.ShowAll(*this); }

// Any commit, even of an empty text, switches the shrink on and makes the
// shared bytes the shrink's.
void CShrinkDlg::Commit() {
  // With no edit focused, a click or focus change does not switch the shrink on.
  if (fields_.Focused() == 0) return;
  fields_.Commit(*this);
  values_.active = kShrinkActive;
  WriteShrink(D(), values_);
  written_ = true;
  Refresh();
}

void CShrinkDlg::OnClick(int id) {
  Commit();
  switch (id) {
    case ctl::kRegister:
      // Registration happens only if something was written during this session. After
      // RegisterShrink, `values_` is written to the definition once more.
      if (written_) {
        RegisterShrink(values_);
        WriteShrink(D(), values_);
      }
      EndDialog(1);
      return;
    case ctl::kCancel:
      return OnCancel();
    case ctl::kReset:
      // RESET sets 100 % on every axis, writes it at once and marks `written_`, so a later 登録
      // registers it.
      values_ = ShrinkSettings{0, 0, 100.0, 100.0, 100.0};
      WriteShrink(D(), values_);
      written_ = true;
      Refresh();
      return;
    case ctl::kLabel1:
    case ctl::kLabel2:
    case ctl::kLabel3:
      NextControl();
      return;
    default:
      return;
  }
}

void CShrinkDlg::OnFocusGained(int id) {
  Commit();
  // The label is marked only when the field set accepts the focused id.
  if (fields_.FocusGained(*this, id)) SetCheck(LabelOf(id), 1);
}

void CShrinkDlg::OnOk() {
  const int field = fields_.Focused();
  Commit();
  if (field == ctl::kValue1) return SetFocus(ctl::kValue2);
  if (field == ctl::kValue2) return SetFocus(ctl::kValue3);
  if (field == ctl::kValue3) NextControl(true);
}

void CShrinkDlg::OnCancel() {
  // The saved shrink and reserved bytes are restored, and the dialog ends with 2.
  WriteShrink(D(), saved_);
  std::memcpy(D().reserved5492, savedReserved_, sizeof savedReserved_);
  EndDialog(2);
}

// --- axis conversion -------------------------------------------------------------------------

CAxisConversionDlg::CAxisConversionDlg()
    : platform::Dialog(kAxisConversionDialogId, Sjis("軸変換登録"),
                       {Toggle(ctl::kOff, "[off]"), Toggle(ctl::kXZ, "ＸＺ"), Toggle(ctl::kYZ, "ＹＺ"),
                        Button(ctl::kRegister, "登録"), Button(ctl::kCancel, "ｷｬﾝｾﾙ")}) {}

platform::DialogColors CAxisConversionDlg::Colors() {
  SetDialogColors(1);
  return platform::Dialog::Colors();
}

bool CAxisConversionDlg::OnInit() {
  // Saved so that a cancel can restore it. Each click writes straight into the definition.
  saved_ = AxisConversion(D());
  Refresh();
  return true;
}

void CAxisConversionDlg::Refresh() {
  // Word 0 is off, 2 is XZ and 3 is YZ. Any other value leaves all three unchecked.
  const std::int32_t w = AxisConversion(D());
  SetCheck(ctl::kOff, w == 0);
  SetCheck(ctl::kXZ, w == 2);
  SetCheck(ctl::kYZ, w == 3);
}

void CAxisConversionDlg::OnClick(int id) {
  switch (id) {
    case ctl::kOff:
      AxisConversion(D()) = 0;
      break;
    case ctl::kXZ:
      AxisConversion(D()) = 2;
      break;
    case ctl::kYZ:
      AxisConversion(D()) = 3;
      break;
    case ctl::kRegister:
      // 登録 just ends the dialog, because each click has already stored its choice.
      EndDialog(1);
      return;
    case ctl::kCancel:
      return OnCancel();
    default:
      return;
  }
  Refresh();
}

void CAxisConversionDlg::OnCancel() {
  AxisConversion(D()) = saved_;
  EndDialog(2);
}

}  // namespace dorn
