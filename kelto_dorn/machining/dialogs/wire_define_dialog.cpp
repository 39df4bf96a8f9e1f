/*
 * Edits a wire machining definition held across two globals: the machining definition and the
 * surface definition, passed together as WireRecords. Focusing an edit records its field number in
 * `m_focusField`. The typed text is stored through StoreWireField when the focus moves, on Enter,
 * or when the dialog ends. Refresh then redraws every control from the records, apart from the
 * edit still being typed in. Contours, the start and end points, the scale centre and RIB lines
 * are picked by ending the dialog with a wire_end code. Two-axis wires disable the second contour,
 * the centre and all shapes except offset.
 */
#include "kelto_dorn/machining/dialogs/wire_define_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/dialogs/choice_dialogs.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/dialogs/definition_dialog_parts.h"
#include "kelto_dorn/machining/dialogs/definition_picks.h"
#include "kelto_dorn/machining/dialogs/numeric_fields.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/machining/wire_rules.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::MenuItem;
using platform::Sjis;
namespace ctl = wire_ctl;
namespace field = wire_field;

namespace {

using namespace control_table;

constexpr int kWireColours = 8;
constexpr int kNameLimit = 32;
constexpr int kGroupHead = 1480, kGroupFigures = 1481, kGroupPoints = 1482, kGroupValues = 1483,
              kGroupShape = 1484, kGroupCompensation = 1485, kGroupTwice = 1486;

// Each numbered field and the edit that shows it.
struct FieldControl {
  int field;
  int control;
};
// The name is kept out of this table because it is text and is stored through CheckDefinitionName,
// not as a number.
constexpr FieldControl kFieldControls[] = {
    {field::kZ1, ctl::kZ1},
    {field::kZ2, ctl::kZ2},
    {field::kCuttingFeed, ctl::kCuttingFeed},
    {field::kPlungeFeed, ctl::kPlungeFeed},
    {field::kScale, ctl::kScale},
    {field::kApproachDivision, ctl::kApproachDivision},
    {field::kM00Allowance, ctl::kM00Allowance},
    {field::kFirstCondition, ctl::kFirstCondition},
    {field::kSecondCondition, ctl::kSecondCondition},
    {field::kFirstOffset, ctl::kFirstOffset},
    {field::kSecondOffset, ctl::kSecondOffset},
};

// Returns kNone for any edit not listed here, such as the start and end point edits, so focusing
// one never starts a pending edit.
int FieldOfControl(int control) {
  if (control == ctl::kName) return field::kName;
  for (const FieldControl& f : kFieldControls) {
    if (f.control == control) return f.field;
  }
  return field::kNone;
}

// Returns 0 when the number has no edit.
int ControlOfField(int number) {
  if (number == field::kName) return ctl::kName;
  for (const FieldControl& f : kFieldControls) {
    if (f.field == number) return f.control;
  }
  return 0;
}

std::vector<ControlSpec> WireControls() {
  return {
      ControlSpec(ControlKind::GroupBox, kGroupHead, "", 0),
      Toggle(ctl::kNameMark, "加工名", kGroupHead),
      ControlSpec(ControlKind::Edit, ctl::kName, "", kGroupHead, 260, 0, 0, kNameLimit),
      Label("ポスト名", kGroupHead),
      ControlSpec(ControlKind::ComboBox, ctl::kPost, "", kGroupHead, 220, 0, platform::control_style::kDropList),
      ControlSpec(ControlKind::GroupBox, kGroupFigures, Sjis("輪郭図形"), 0),
      Button(ctl::kContour1, "輪郭図形[1]", kGroupFigures), Edit(ctl::kContour1Name, kGroupFigures, 0, 200),
      Toggle(ctl::kZ1Mark, "Ｚ 値 [1]", kGroupFigures), Edit(ctl::kZ1, kGroupFigures),
      Button(ctl::kContour2, "輪郭図形[2]", kGroupFigures), Edit(ctl::kContour2Name, kGroupFigures, 0, 200),
      Toggle(ctl::kZ2Mark, "Ｚ 値 [2]", kGroupFigures), Edit(ctl::kZ2, kGroupFigures),
      ControlSpec(ControlKind::GroupBox, kGroupPoints, Sjis("加工始終点"), 0),
      Label("開始点 X", kGroupPoints), Edit(ctl::kStartX, kGroupPoints), Label("Y", kGroupPoints),
      Edit(ctl::kStartY, kGroupPoints),
      Button(ctl::kEndPoint, "終了点", kGroupPoints), Label("X", kGroupPoints), Edit(ctl::kEndX, kGroupPoints),
      Label("Y", kGroupPoints), Edit(ctl::kEndY, kGroupPoints),
      ControlSpec(ControlKind::GroupBox, kGroupValues, Sjis("加工条件"), 0),
      Label("切削送り[Ｆ]", kGroupValues), Edit(ctl::kCuttingFeed, kGroupValues),
      Label("切り込み送り[Ｆ]", kGroupValues), Edit(ctl::kPlungeFeed, kGroupValues),
      Label("アプローチ分割", kGroupValues), Edit(ctl::kApproachDivision, kGroupValues),
      Label("M00:輪郭残し量", kGroupValues), Edit(ctl::kM00Allowance, kGroupValues),
      Label("ファースト条件値", kGroupValues), Edit(ctl::kFirstCondition, kGroupValues),
      Label("セカンド条件値", kGroupValues), Edit(ctl::kSecondCondition, kGroupValues),
      Label("ファースト補正値", kGroupValues), Edit(ctl::kFirstOffset, kGroupValues),
      Label("セカンド補正値", kGroupValues), Edit(ctl::kSecondOffset, kGroupValues),
      ControlSpec(ControlKind::GroupBox, kGroupCompensation, Sjis("補正"), 0),
      Toggle(ctl::kNoCompensation, "無し", kGroupCompensation),
      Toggle(ctl::kG41, "< G41 >", kGroupCompensation),
      Toggle(ctl::kG42, "< G42 >", kGroupCompensation),
      Toggle(ctl::kDCode, "D_CODE", kGroupCompensation),
      Toggle(ctl::kHCode, "H_CODE", kGroupCompensation),
      ControlSpec(ControlKind::GroupBox, kGroupTwice, Sjis("繰り返し"), 0),
      Toggle(ctl::kTwice, "２回加工する", kGroupTwice),
      Toggle(ctl::kOneWay, "一定", kGroupTwice), Toggle(ctl::kBothWays, "往復", kGroupTwice),
      ControlSpec(ControlKind::GroupBox, kGroupShape, Sjis("形状"), 0),
      Toggle(ctl::kShapeOffset, "オフセット", kGroupShape),
      Toggle(ctl::kShapeSlope, "スロープ", kGroupShape),
      Toggle(ctl::kShapeScale, "スケール", kGroupShape),
      Toggle(ctl::kShapeRib, "ＲＩＢ図形", kGroupShape),
      Toggle(ctl::kShapeRibPoints, "ＲＩＢＰ", kGroupShape),
      Label("倍率[mmm%]", kGroupShape), Edit(ctl::kScale, kGroupShape),
      Button(ctl::kCentre, "中心点", kGroupShape), Label("X", kGroupShape), Edit(ctl::kCentreX, kGroupShape),
      Label("Y", kGroupShape), Edit(ctl::kCentreY, kGroupShape),
      Button(ctl::kCancel, "キャンセル"),
  };
}

std::vector<MenuItem> WireMenu() {
  return {MenuItem(ctl::kMenuStore, Sjis("登録")), MenuItem(ctl::kMenuNext, Sjis("<次の定義>")),
          MenuItem(ctl::kMenuPrevious, Sjis("<前の定義>")), MenuItem(ctl::kMenuStepAllow, "STEP/ALLOW"),
          MenuItem(ctl::kMenuDraw, Sjis("DRAW図形"))};
}

MachiningDefinition& D() { return g_curMachiningDef; }
SurfaceDefinition& S() { return g_curSurface; }
WireRecords Records() { return {D(), S()}; }

// Returns empty text when no curve has the key or the index falls outside the curve table.
std::string CurveNameText(std::int32_t key) {
  const int curve = FindCurveByKey(key);
  if (curve < 0 || curve >= g_curveCount) return {};
  return platform::FieldText(g_curveTable[static_cast<std::size_t>(curve)].name);
}

}  // namespace

CWireDefineDlg::CWireDefineDlg()
    : platform::Dialog(kWireDialogId, Sjis("  ワ イ ヤ ー 加 工"), WireControls(), WireMenu()) {}

platform::DialogColors CWireDefineDlg::Colors() {
  SetDialogColors(kWireColours);
  return platform::Dialog::Colors();
}

bool CWireDefineDlg::OnInit() {
  MachiningDefinition& d = D();
  FillPostCombo(*this, ctl::kPost, d);
  d.stepTools[0].inUse = 1;  // a wire always has its first step
  // A two-axis wire has no second contour or scale centre, and its second Z mark becomes the taper
  // angle.
  if (IsTwoAxisWire(d)) {
    for (int id : {ctl::kContour2, ctl::kContour2Name, ctl::kCentre, ctl::kCentreX, ctl::kCentreY, ctl::kShapeSlope,
                   ctl::kShapeScale, ctl::kShapeRib, ctl::kShapeRibPoints}) {
      Enable(id, false);
    }
    SetText(ctl::kZ2Mark, Sjis("テーパー[A]"));
  }
  const int slot = g_curDefinitionSlot;
  // The name is shown only when the current slot lies inside the index table.
  if (slot >= 0 && slot < kMachiningSlotCount) {
    SetText(ctl::kName, platform::FieldText(g_machiningIndexTable.records[static_cast<std::size_t>(slot)].name));
  }
  m_focusField = field::kNone;
  Refresh();
  return true;
}

void CWireDefineDlg::OnShow() {
  char title[96];
  // The index is shown 1-based, so index 2 of a total of 5 reads "[ 3/5 ]".
  std::snprintf(title, sizeof title, "  ワイヤー加工  [ %d/%d ] ", g_shownDefinitionIndex + 1, g_shownDefinitionTotal);
  SetTitle(Sjis(title));
}

void CWireDefineDlg::Refresh() {
  MachiningDefinition& d = D();
  const SurfaceDefinition& s = S();
  const StepCondition& s0 = d.steps[0];
  // ApplyWireRefresh runs before any value is read, so every control below shows the records as it
  // left them.
  ApplyWireRefresh(Records());
  const bool twoAxis = IsTwoAxisWire(d);
  // The text under edit stays as typed until it is committed.
  const int editing = ControlOfField(m_focusField);
  for (const FieldControl& f : kFieldControls) {
    const std::optional<double> value = WireFieldValue(Records(), f.field);
    // A field with no value keeps whatever text it shows.
    if (!value || f.control == editing) continue;
    // Integer fields are truncated by the cast, so 12.7 shows as "12".
    SetText(f.control, WireFieldIsInteger(f.field) ? IntText(static_cast<long long>(*value)) : NumberText(*value));
  }
  SetText(ctl::kStartX, NumberText(s0.value272));
  SetText(ctl::kStartY, NumberText(s0.value280));
  SetText(ctl::kEndX, NumberText(s0.value312));
  SetText(ctl::kEndY, NumberText(s0.value320));
  SetText(ctl::kContour1Name, CurveNameText(twoAxis ? d.curves[0].key : s.baseLine1));
  SetText(ctl::kContour2Name, twoAxis ? std::string() : CurveNameText(s.baseLine2));
  // The scale and its centre show only while there is a scale; the values stay.
  if (WireScaleShown(s0.chamferSize)) {
    SetText(ctl::kCentreX, NumberText(s0.value64));
    SetText(ctl::kCentreY, NumberText(s0.value72));
  } else {
    for (int id : {ctl::kScale, ctl::kCentreX, ctl::kCentreY}) {
      if (id != editing) SetText(id, "");
    }
  }
  const int shapes[][2] = {{ctl::kShapeOffset, wire_shape::kOffset}, {ctl::kShapeSlope, wire_shape::kSlope},
                           {ctl::kShapeScale, wire_shape::kScale},   {ctl::kShapeRib, wire_shape::kRibFigures},
                           {ctl::kShapeRibPoints, wire_shape::kRibPoints}};
  // At most one shape is checked; a mode that matches none of the five leaves all of them
  // unchecked.
  for (const auto& shape : shapes) SetCheck(shape[0], s.mode == shape[1] ? 1 : 0);
  const std::int32_t word = s0.compensationOn;
  const int side = CompensationSide(word);
  SetCheck(ctl::kNoCompensation, side == 0 ? 1 : 0);
  SetCheck(ctl::kG41, side == 1 ? 1 : 0);
  SetCheck(ctl::kG42, side == 2 ? 1 : 0);
  const bool dCode = (word & wire_compensation::kDCode) != 0;
  // D_CODE and H_CODE show only while compensation is on. A zero word checks neither, and
  // otherwise D is checked when the kDCode bit is set and H when it is not.
  SetCheck(ctl::kDCode, word != 0 && dCode ? 1 : 0);
  SetCheck(ctl::kHCode, word != 0 && !dCode ? 1 : 0);
  const bool twice = MachinesTwice(d);
  SetCheck(ctl::kTwice, twice ? 1 : 0);
  // One-way and both-ways stay unchecked unless the wire is machined twice.
  SetCheck(ctl::kBothWays, twice && s0.word208 != 0 ? 1 : 0);
  SetCheck(ctl::kOneWay, twice && s0.word208 == 0 ? 1 : 0);
}

void CWireDefineDlg::CommitFocusedField(bool fromEnter) {
  const int number = m_focusField;
  if (number == field::kNone) return;
  // `m_focusField` is cleared before Refresh, so the committed edit is redrawn from the value
  // actually stored.
  m_focusField = field::kNone;
  SetCheck(ctl::kNameMark, 0);
  SetCheck(ctl::kZ1Mark, 0);
  SetCheck(ctl::kZ2Mark, 0);
  const std::string text = GetText(ControlOfField(number));
  // Blank or all-space text stores nothing, and the refresh below puts the stored value back in
  // the edit.
  if (text.find_first_not_of(' ') != std::string::npos) {
    if (number == field::kName) {
      CheckDefinitionName(text);
    } else {
      const double value = ParseNumber(text.c_str());
      // Text that is no finite number changes nothing.
      if (!StoreWireField(Records(), number, value) && !std::isfinite(value)) SignalBeep();
    }
  }
  Refresh();
  // Only Enter moves the focus on; commits caused by a focus change or by ending the dialog do
  // not.
  if (fromEnter) NextControl();
}

void CWireDefineDlg::EndWith(int code) {
  // Committing before ending keeps a typed value for registration and for picks alike.
  CommitFocusedField(false);
  EndDialog(code);
}

void CWireDefineDlg::OnFocusGained(int id) {
  // The contour name edits and the start point edits start a pick by ending the dialog. The end
  // point edits are always passed over, because the 終了点 button picks that point. The centre edits
  // pick on a four-axis wire, and the scale edit is skipped on a two-axis one.
  const bool fourAxis = !IsTwoAxisWire(D());
  switch (id) {
    case ctl::kContour1Name:
      return EndWith(wire_end::kContour1);
    case ctl::kContour2Name:
      if (fourAxis) return EndWith(wire_end::kContour2);
      return NextControl();
    case ctl::kStartX:
    case ctl::kStartY:
      return EndWith(wire_end::kStartPoint);
    case ctl::kEndX:
    case ctl::kEndY:
      return NextControl();
    case ctl::kCentreX:
    case ctl::kCentreY:
      if (fourAxis) return EndWith(wire_end::kCentre);
      return NextControl();
    case ctl::kScale:
      if (!fourAxis) return NextControl();
      break;
    default:
      break;
  }
  const int number = FieldOfControl(id);
  // Refocusing the field already under edit does not commit it halfway through typing.
  if (number == field::kNone || number == m_focusField) return;
  CommitFocusedField(false);
  m_focusField = number;
  if (number == field::kName) SetCheck(ctl::kNameMark, 1);
  if (number == field::kZ1) SetCheck(ctl::kZ1Mark, 1);
  if (number == field::kZ2) SetCheck(ctl::kZ2Mark, 1);
}

void CWireDefineDlg::OnOk() { CommitFocusedField(true); }

// Cancel ends with 2 without committing the pending field.
void CWireDefineDlg::OnCancel() { EndDialog(2); }

void CWireDefineDlg::SetShape(int mode) { S().mode = mode; }

void CWireDefineDlg::ChooseRibLines() {
  SurfaceDefinition& s = S();
  SetShape(wire_shape::kRibFigures);
  // With no RIB lines held, the dialog ends at once so that the first line can be picked.
  const int held = WireRibLineCount(s);
  if (held == 0) return EndDialog(wire_end::kRibLines);
  // Without a registered RIB line dialog, the code stays 2 and the dialog only refreshes.
  int code = 2;
  if (g_commandEngines.ribLineDialog) code = g_commandEngines.ribLineDialog(s.curvesB, kWireRibLines);
  // A full list asks for no more picks: one more would replace the last line.
  if (code == wire_end::kRibLines && WireRibLineCount(s) < kWireRibLines) return EndDialog(wire_end::kRibLines);
  Refresh();
}

void CWireDefineDlg::TypeScaleCentre() {
  SurfaceDefinition& s = S();
  // The centre is moved through a scratch step, and g_curContourItem points at it while
  // PromptScaleCenter runs. The index is reset to 0 afterwards, and the result is copied back into
  // the surface's centre entry.
  StepCondition& scratch = D().steps[kWireScaleCentreStep];
  SetShape(wire_shape::kScale);
  scratch.value64 = s.x[kWireScaleCentreEntry];
  scratch.value72 = s.y[kWireScaleCentreEntry];
  g_curContourItem = kWireScaleCentreStep;
  PromptScaleCenter(scratch.value64, scratch.value72);
  g_curContourItem = 0;
  s.x[kWireScaleCentreEntry] = scratch.value64;
  s.y[kWireScaleCentreEntry] = scratch.value72;
  Refresh();
}

void CWireDefineDlg::OnClick(int id) {
  MachiningDefinition& d = D();
  StepCondition& s0 = d.steps[0];
  const bool fourAxis = !IsTwoAxisWire(d);
  // The buttons that act without committing the field under edit.
  switch (id) {
    case ctl::kCancel:
      return OnCancel();
    case ctl::kNoCompensation:
      s0.compensationOn = 0;
      return Refresh();
    case ctl::kG41:
      s0.compensationOn = WithCompensationSide(s0.compensationOn, 1);
      return Refresh();
    case ctl::kG42:
      s0.compensationOn = WithCompensationSide(s0.compensationOn, 2);
      return Refresh();
    case ctl::kDCode:
      s0.compensationOn = WithDCode(s0.compensationOn);
      return Refresh();
    case ctl::kHCode:
      s0.compensationOn = WithHCode(s0.compensationOn);
      return Refresh();
    case ctl::kOneWay:
      s0.word208 = 0;
      return Refresh();
    case ctl::kBothWays:
      s0.word208 = 1;
      return Refresh();
    case ctl::kTwice:
      ToggleMachineTwice(d);
      return Refresh();
    case ctl::kShapeOffset:
      SetShape(wire_shape::kOffset);
      return Refresh();
    case ctl::kShapeRibPoints:
      if (fourAxis) SetShape(wire_shape::kRibPoints);
      return Refresh();
    case ctl::kShapeScale:
      // On a two-axis wire the click does nothing. Otherwise TypeScaleCentre refreshes on its own.
      if (fourAxis) TypeScaleCentre();
      return;
    default:
      break;
  }
  switch (id) {
    case ctl::kContour1:
      return EndWith(wire_end::kContour1);
    case ctl::kContour2:
      // On a two-axis wire, clicks on the second contour, the centre, RIB and slope are ignored.
      if (fourAxis) EndWith(wire_end::kContour2);
      return;
    case ctl::kEndPoint:
      return EndWith(wire_end::kEndPoint);
    case ctl::kCentre:
      if (fourAxis) EndWith(wire_end::kCentre);
      return;
    case ctl::kShapeRib:
      if (!fourAxis) return;
      CommitFocusedField(false);
      return ChooseRibLines();
    case ctl::kShapeSlope: {
      if (!fourAxis) return;
      // The pending field is committed before the slope dialog runs modally, and the refresh
      // afterwards shows its result.
      CommitFocusedField(false);
      SetShape(wire_shape::kSlope);
      CSlopeAngleDlg slope;
      RunModalDialog(slope);
      return Refresh();
    }
    default:
      return;
  }
}

void CWireDefineDlg::OnSelectionChanged(int id) {
  if (id != ctl::kPost) return;
  // The chosen post is stored right away, then the focus moves on.
  StorePostChoice(*this, id, D());
  NextControl();
}

void CWireDefineDlg::OnCommand(int commandId) {
  switch (commandId) {
    case ctl::kMenuStore:
      // The value still typed is stored with the rest.
      return EndWith(1);
    case ctl::kMenuNext:
      // Next and previous end with their own codes, after committing the pending field through
      // EndWith.
      return EndWith(345);
    case ctl::kMenuPrevious:
      return EndWith(321);
    case ctl::kMenuStepAllow:
      // STEP/ALLOW runs only if an opener is registered. It clears g_pickResumeCode either way and
      // then refreshes.
      if (g_conditionOpeners.figureResolution) g_conditionOpeners.figureResolution();
      g_pickResumeCode = 0;
      return Refresh();
    case ctl::kMenuDraw:
      return RunDrawListForPick(*this);
    default:
      return;
  }
}

int RunWireDefineDialog() {
  // The surface is prepared before the dialog is built, so that OnInit and the first Refresh see
  // it ready.
  PrepareWireSurface({g_curMachiningDef, g_curSurface});
  CWireDefineDlg dialog;
  return RunModalDialog(dialog);
}

}  // namespace dorn
