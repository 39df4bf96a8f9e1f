/*
 * Hole machining definition dialog. It edits the global current definition through bound numeric
 * fields, step buttons, tool and process choices, and a preview panel drawn from that definition.
 * Most actions change the definition, or the shared step globals (current step, step button,
 * insert and delete modes), and then call FillHoleToolLines. That function rebuilds each step's
 * tool line and ends in Refresh, which applies the hole step rules again and redraws every field
 * and check. Each click first commits the field being typed in, so a button acts on the typed
 * value.
 */
#include "kelto_dorn/machining/dialogs/hole_define_dialog.h"

#include <cmath>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/palette.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/file_fault.h"
#include "kelto_dorn/machining/curve_items.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/definition_tools.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/control_table.h"
#include "kelto_dorn/machining/dialogs/definition_dialog_parts.h"
#include "kelto_dorn/machining/dialogs/hole_aux_dialogs.h"
#include "kelto_dorn/machining/dialogs/hole_preview.h"
#include "kelto_dorn/machining/dialogs/hole_process_dialog.h"
#include "kelto_dorn/machining/dialogs/process_select_dialog.h"
#include "kelto_dorn/machining/dialogs/row_list_controls.h"
#include "kelto_dorn/machining/dialogs/tool_detail_dialog.h"
#include "kelto_dorn/machining/dialogs/tool_select_dialog.h"
#include "kelto_dorn/machining/hole_fields.h"
#include "kelto_dorn/machining/hole_rules.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "kelto_dorn/tooldb/atc_table.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "kelto_dorn/tooldb/hole_processes.h"
#include "kelto_dorn/tooldb/tool_table.h"
#include "platform/dialog_layout.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace dorn {

using platform::ControlKind;
using platform::ControlSpec;
using platform::MenuItem;
using platform::Sjis;
namespace ctl = hole_ctl;

namespace {

using namespace control_table;

constexpr unsigned kReadOnly = platform::control_style::kReadOnly;
constexpr int kNameLimit = 32;
// The preview panel in the dialog's own pixels.
constexpr int kPanelLeft = 330, kPanelTop = 52, kPanelRight = 497, kPanelBottom = 267;
constexpr int kGroupHead = 1591, kGroupFigures = 1592, kGroupSteps = 1593, kGroupZ = 1594, kGroupOut = 1595, kGroupAtc = 1596;
// The row of each step (its depth and tool line): 1610 and on.
constexpr int kGroupStepRow = 1610;

// Controls are built in layout order: head, figures, Z values, then the steps. The preview is
// sized from the panel bounds: 497-330+1 = 168 wide and 267-52+1 = 216 high.
std::vector<ControlSpec> HoleControls() {
  std::vector<ControlSpec> c = {
      ControlSpec(ControlKind::GroupBox, kGroupHead, "", 0),
      Button(ctl::kNameButton, "加工名", kGroupHead),
      ControlSpec(ControlKind::Edit, ctl::kName, "", kGroupHead, 260, 0, 0, kNameLimit),
      Label("ポスト", kGroupHead), Combo(ctl::kPost, kGroupHead, 200),
      Label("座標系指定", kGroupHead), Combo(ctl::kWorkOffset, kGroupHead, 80),
      Button(ctl::kChooseProcess, "工程名の選択", kGroupHead),
      Button(ctl::kNewProcess, "工程の新規作成", kGroupHead),
      Edit(ctl::kProcessName, kGroupHead, kReadOnly, 260),
      ControlSpec(ControlKind::GroupBox, kGroupFigures, "", 0),
      Button(ctl::kFigureButton, "穴図面名", kGroupFigures), Combo(ctl::kFigures, kGroupFigures, 200),
      Button(ctl::kRepick, "変更", kGroupFigures), Button(ctl::kRemove, "削除", kGroupFigures),
      Toggle(ctl::kMore, "複数", kGroupFigures),
      Edit(ctl::kFigureLine, kGroupFigures, kReadOnly, 260),
      ControlSpec(ControlKind::GroupBox, kGroupZ, "", 0),
      Label("加工面Ｚ値", kGroupZ), Edit(ctl::kSurfaceZ, kGroupZ, 0, 80),
      Label("貫通量", kGroupZ), Edit(ctl::kThrough, kGroupZ, 0, 80),
      Label("Ｒ点", kGroupZ), Edit(ctl::kRPoint, kGroupZ, 0, 80),
      Label("Ｉ点", kGroupZ), Edit(ctl::kIPoint, kGroupZ, 0, 80),
      Label("MAX_穴深さ", kGroupZ), Edit(ctl::kMaxDepth, kGroupZ, 0, 80),
      Button(ctl::kChamferDetail, "面取詳細", kGroupZ),
      ControlSpec(ControlKind::OwnerDrawButton, ctl::kPreview, "", kGroupZ, kPanelRight - kPanelLeft + 1,
                  kPanelBottom - kPanelTop + 1),
      Button(ctl::kScale, "◎", kGroupZ),
      ControlSpec(ControlKind::GroupBox, kGroupSteps, Sjis("工程"), 0),
  };
  // The step buttons in one row; the heading over the step rows; each row its
  // depth, then its tool line, as the heading names them; the ATC numbers in
  // their own group.
  for (int s = 0; s < kHoleStepRows; ++s) {
    char caption[24];  // room for any int after the 7-byte caption
    std::snprintf(caption, sizeof caption, "工程_%d", s + 1);
    c.push_back(Toggle(ctl::kStepButton[s], caption, kGroupSteps));
  }
  c.push_back(Label("深さ[Z]: 工具名  SEC名  工具[φ]  G  送り[F]  先端長  刃長", kGroupSteps));
  for (int s = 0; s < kHoleStepRows; ++s) {
    // Each step row is its own one-row group numbered kGroupStepRow + s (row 0 is 1610, row 1 is
    // 1611). It holds the row's depth edit and its tool line.
    c.push_back(ControlSpec(ControlKind::GroupBox, kGroupStepRow + s, "", kGroupSteps, 0, 0,
                            platform::control_style::kOneRow));
    c.push_back(Edit(ctl::kStepDepth[s], kGroupStepRow + s, 0, 80));
    c.push_back(ControlSpec(ControlKind::StaticText, ctl::kStepLine[s], "", kGroupStepRow + s, 520));
  }
  c.push_back(ControlSpec(ControlKind::GroupBox, kGroupAtc, Sjis("ATC番号"), 0));
  for (int s = 0; s < kHoleStepRows; ++s) {
    char caption[24];  // room for any int after the 7-byte caption
    std::snprintf(caption, sizeof caption, "工程_%d", s + 1);
    c.push_back(Label(caption, kGroupAtc));
    c.push_back(Edit(ctl::kStepAtc[s], kGroupAtc, 0, 50));
  }
  const std::vector<ControlSpec> tail = {
      Button(ctl::kToolDetail, "工具詳細", kGroupSteps), Button(ctl::kChooseTool, "工具の選択", kGroupSteps),
      Toggle(ctl::kInsert, "追加", kGroupSteps), Toggle(ctl::kDelete, "削 除", kGroupSteps),
      Button(ctl::kReset, "RESET", kGroupSteps), Toggle(ctl::kThroughToggle, "貫 通", kGroupSteps),
      ControlSpec(ControlKind::GroupBox, kGroupOut, "", 0),
      Label("ATC原点[Ｘ]", kGroupOut), Edit(ctl::kAtcX, kGroupOut, 0, 80),
      Label("[Ｙ]", kGroupOut), Edit(ctl::kAtcY, kGroupOut, 0, 80),
      Label("[Ｚ]", kGroupOut), Edit(ctl::kAtcZ, kGroupOut, 0, 80),
      Label("データ形式", kGroupOut), Radio(ctl::kMain, "メイン", kGroupOut), Radio(ctl::kSub, "サブ", kGroupOut),
      Label("復帰レベル", kGroupOut),
      ControlSpec(ControlKind::RadioButton, ctl::kG98, "G98", kGroupOut, 0, 0, platform::control_style::kGroupStart),
      Radio(ctl::kG99, "G99", kGroupOut),
      Toggle(ctl::kMove, "ＭＯＶＥ", kGroupOut), Toggle(ctl::kMultiPiece, "多数個取り", kGroupOut),
      Toggle(ctl::kCheckSurface, "CHECK曲面", kGroupOut),
  };
  c.insert(c.end(), tail.begin(), tail.end());
  return c;
}

std::vector<MenuItem> Menu259() {
  return {MenuItem(ctl::kMenuStore, Sjis("登録")), MenuItem(ctl::kMenuNext, Sjis("<次の定義>")),
          MenuItem(ctl::kMenuPrevious, Sjis("<前の定義>")), MenuItem(ctl::kMenuStepAllow, "STEP/ALLOW"),
          MenuItem(ctl::kMenuDraw, Sjis("DRAW図形"))};
}

// Every field lambda reads and writes the global definition at the time of the call, so the fields
// follow whichever definition is current.
MachiningDefinition& D() { return g_curMachiningDef; }

std::string SecUpToBlank(const AtcRecord& t) {
  std::string sec = platform::FieldText(t.secName);
  // Keeps the SEC name up to its first space, at most 12 characters. When there is no space, find
  // returns npos and min caps the length at 12.
  return sec.substr(0, std::min(sec.find(' '), std::size_t{12}));
}

HoleDialogIds HoleIds() {
  // These ids let the base class handle the shared head, figure and menu controls on this dialog's
  // own controls.
  return {.nameButton = ctl::kNameButton,
          .name = ctl::kName,
          .post = ctl::kPost,
          .workOffset = ctl::kWorkOffset,
          .figures = ctl::kFigures,
          .repick = ctl::kRepick,
          .more = ctl::kMore,
          .remove = ctl::kRemove,
          .move = ctl::kMove,
          .multiPiece = ctl::kMultiPiece,
          .menuStore = ctl::kMenuStore,
          .menuNext = ctl::kMenuNext,
          .menuPrevious = ctl::kMenuPrevious,
          .menuStepAllow = ctl::kMenuStepAllow,
          .menuDraw = ctl::kMenuDraw};
}

}  // namespace

CHoleDefineDlg::CHoleDefineDlg(DocAtcTable& atc)
    : CHoleDialogBase(kHoleDefineDialogId, Sjis("  穴加工定義"), HoleControls(), Menu259(), HoleIds(), atc) {
  AddFields();
}

void CHoleDefineDlg::AddFields() {
  auto dbl = [this](int id, double MachiningDefinition::*m) {
    fields_.Add({id, [m](double v) { D().*m = v; }, [m] { return NumberText(D().*m); }});
  };
  // The ATC origin X and Y are kept in value[3] and value[4], and Z is kept in zOrigin.
  fields_.Add({ctl::kAtcX, [](double v) { D().value[3] = v; }, [] { return NumberText(D().value[3]); }});
  fields_.Add({ctl::kAtcY, [](double v) { D().value[4] = v; }, [] { return NumberText(D().value[4]); }});
  dbl(ctl::kAtcZ, &MachiningDefinition::zOrigin);
  dbl(ctl::kIPoint, &MachiningDefinition::holeIPoint);
  dbl(ctl::kRPoint, &MachiningDefinition::holeRPoint);
  fields_.Add({ctl::kThrough,
               [](double v) {
                 D().holeThroughAmount = v;
                 // The through amount also becomes the default. While through is on (switch8 of
                 // step 0), every row's depth is recomputed from the new amount.
                 g_machiningDefaults.holeThroughAmount = v;
                 if (D().steps[0].switch8 != 0) {
                   for (int s = 0; s < kHoleStepRows; ++s) ComputeRecordDepth(s);
                 }
               },
               [] { return NumberText(D().holeThroughAmount); }});
  fields_.Add({ctl::kSurfaceZ,
               [](double v) {
                 // The surface Z resets every step's start depth and bottom flag. The R point
                 // follows as Z plus the default R value: Z -10 with a default of 2 gives R -8.
                 for (StepCondition& s : D().steps) s.depth = v, s.bottomFlag = 0;
                 D().holeRPoint = v + g_machiningDefaults.holeRPoint;
               },
               [] { return NumberText(D().steps[0].depth); }});
  fields_.Add({ctl::kMaxDepth,
               [](double v) {
                 // Max depth is converted by HoleDepthFromTyped and becomes every step's end
                 // depth, clearing bottom stock and bottom flag. The field shows the deepest depth
                 // back.
                 const double depth = HoleDepthFromTyped(D(), v);
                 for (StepCondition& s : D().steps) s.endDepth = depth, s.bottomZStock = 0.0, s.bottomFlag = 0;
               },
               [] { return NumberText(DeepestHoleDepth(D())); }});
  for (int s = 0; s < kHoleStepRows; ++s) {
    fields_.Add({ctl::kStepAtc[s],
                 [s](double v) {
                   // The typed value is truncated to an int (7.9 gives 7) and marks the tool in
                   // use. ATC 0 shows as an empty field; other numbers show right-aligned in four
                   // digits.
                   D().stepTools[s].atcNumber = static_cast<std::int32_t>(v);
                   D().stepTools[s].inUse = 1;
                 },
                 [s] {
                   char text[16] = "";
                   if (D().stepTools[s].atcNumber != 0) std::snprintf(text, sizeof text, " %4d", D().stepTools[s].atcNumber);
                   return std::string(text);
                 }});
    // A row's depth is shown only when its tool has a positive diameter.
    fields_.Add({ctl::kStepDepth[s], [s](double v) { D().steps[s].endDepth = HoleDepthFromTyped(D(), v); },
                 [s] { return D().stepTools[s].diameter > 0.0f ? NumberText(D().steps[s].endDepth) : std::string(); }});
  }
}

bool CHoleDefineDlg::OnInit() {
  MachiningDefinition& d = D();
  const platform::FileResult read = ReadChamferDetail(g_chamferDetail);
  // A missing chamfer file is not reported; the global is used as it stands.
  if (!read.ok() && read.status != platform::FileStatus::Missing) ReportFileFault(read);
  // A definition with its own chamfer size loads its values into g_chamferDetail. Otherwise the
  // detail is copied into the definition.
  if (HoleChamferSize(d) != 0.0) {
    g_chamferDetail = ChamferDetailOfDefinition(d);
  } else {
    CopyChamferDetailToDefinition(g_chamferDetail, d);
  }
  previewScale_ = 1;
  // The dialog opens at step 0 and item 0, with no step button pressed and neither mode on.
  g_curStepIndex = g_curContourItem = g_curToolIndex = 0;
  g_stepButtonNumber = g_stepDeleteMode = g_stepInsertMode = 0;
  FocusedEditIndex = 0;
  FillHeadControls();
  FillHoleToolLines();
  return true;
}

void CHoleDefineDlg::OnShow() {
  char title[96];
  // The index is shown 1-based: index 2 of 5 gives "[ 3/5 ]".
  std::snprintf(title, sizeof title, "  穴加工定義  [ %d/%d ] ", g_shownDefinitionIndex + 1, g_shownDefinitionTotal);
  SetTitle(Sjis(title));
}

void CHoleDefineDlg::FillHoleToolLines() {
  MachiningDefinition& d = D();
  // On a post without G43 tool length, each step with a tool gets cycle word 3; on other posts it
  // gets 0.
  const bool cycleWord = PostForDefinition(d.generalA).toolLengthG43 == 0;
  for (int s = 0; s < kHoleStepRows; ++s) {
    AtcRecord& t = d.stepTools[s];
    // The negated test also blanks rows whose diameter is negative or NaN.
    if (!(t.diameter > 0.0f)) {
      SetText(ctl::kStepLine[s], "");
      continue;
    }
    d.steps[s].word156 = cycleWord ? 3 : 0;
    const AtcFieldTexts f = FormatThroughScratch(atc_, t, DocAtcTable::kBlankToolSlot);
    char line[200];
    // The columns follow the heading over the rows. The canned cycle is cut to four characters.
    std::snprintf(line, sizeof line, "%24s  %-12s %7s %5s  %7s %7s %7s", f.toolName.c_str(), SecUpToBlank(t).c_str(),
                  f.diameter.c_str(), f.cannedCycle.substr(0, 4).c_str(), f.feed.c_str(), f.tipLength.c_str(),
                  f.fluteLength.c_str());
    SetText(ctl::kStepLine[s], line);
  }
  // Ending in Refresh means every caller of this function also redraws the whole dialog.
  Refresh();
}

std::optional<double> CHoleDefineDlg::SelectedHoleDiameter() const {
  // The curve item is clamped into range. A key that finds no curve gives no diameter, which is
  // passed on to the step rules.
  const int item = std::clamp(g_curContourItem, 0, kCurveItemCount - 1);
  const int curve = FindCurveByKey(D().curves[item].key);
  if (curve < 0 || curve >= g_curveCount) return std::nullopt;
  return g_curveTable[static_cast<std::size_t>(curve)].values[6];
}

void CHoleDefineDlg::Refresh() {
  MachiningDefinition& d = D();
  const int item = std::clamp(g_curContourItem, 0, kCurveItemCount - 1);
  const int curve = FindCurveByKey(d.curves[item].key);
  if (curve >= 0 && curve < g_curveCount) {
    const CurveRecord& c = g_curveTable[static_cast<std::size_t>(curve)];
    FormatNumber4(c.values[6]);
    const std::string diameter = std::string(g_textBuffer) + Sjis("φ");
    FormatNumber4(c.topZ);
    const std::string topZ = g_textBuffer;
    FormatNumber4(c.endZ);
    // Each FormatNumber4 call overwrites the shared buffer, so the diameter and top Z are copied
    // out before the end Z is formatted and used directly.
    SetText(ctl::kFigureLine, " " + diameter + "  " + topZ + " " + Sjis("～") + " " + g_textBuffer);
  } else {
    SetText(ctl::kFigureLine, "");
  }
  SetCheck(ctl::kThroughToggle, d.steps[0].switch8 != 0);
  // The rules are applied before ShowAll, so the fields show the values the rules set.
  ApplyHoleStepRules(d, SelectedHoleDiameter(), g_machiningDefaults);
  fields_.ShowAll(*this);
  SetText(ctl::kProcessName, std::string(" ").append(platform::FieldText(d.processName)));
  ShowFigureAndTransformButtons(*this, d, ctl::kNameButton, ctl::kMore, ctl::kMove, ctl::kMultiPiece);
  SetCheck(ctl::kCheckSurface, d.checkSurfaces[0].surfaceKey != 0);
  SetCheck(ctl::kG98, HoleReturnLevel(d) == 0);
  SetCheck(ctl::kG99, HoleReturnLevel(d) == 1);
  SetCheck(ctl::kMain, HoleDataFormat(d) == kHoleDataMain);
  SetCheck(ctl::kSub, HoleDataFormat(d) == kHoleDataSub);
  SetCheck(ctl::kInsert, g_stepInsertMode != 0);
  SetCheck(ctl::kDelete, g_stepDeleteMode != 0);
  // The check-surface button is enabled only while an opener is set.
  Enable(ctl::kCheckSurface, static_cast<bool>(g_conditionOpeners.checkSurface));
  RedrawItem(ctl::kPreview);
}

void CHoleDefineDlg::CommitFocusedField(bool fromButton) {
  // Without pending typed text, nothing changes. A commit ends delete mode and the pressed step
  // button, and the lines are rebuilt.
  if (!CommitTypedText()) return;
  g_stepDeleteMode = 0;
  g_stepButtonNumber = 0;
  FillHoleToolLines();
  if (!fromButton) NextControl();
}

void CHoleDefineDlg::StoreName(const std::string& text) {
  // Names of blanks only are not checked.
  if (text.find_first_not_of(' ') != std::string::npos) CheckDefinitionName(text);
}

bool CHoleDefineDlg::PassesOver(int id) const {
  const int step = RowOfControl(ctl::kStepDepth, id);
  // True only for a step depth edit whose row has no tool (diameter exactly 0); any other control
  // gives false.
  return step >= 0 && D().stepTools[step].diameter == 0.0f;
}

void CHoleDefineDlg::OnSelectionChanged(int id) {
  MachiningDefinition& d = D();
  switch (id) {
    case ctl::kPost:
      StorePostChoice(*this, id, d);
      return FillHoleToolLines();
    case ctl::kWorkOffset:
      // No selection (-1) stores work offset 0.
      d.generalB = std::max(0, GetCurSel(id));
      return Refresh();
    case ctl::kFigures:
      SelectFigureRow();
      return Refresh();
    default:
      return;
  }
}

void CHoleDefineDlg::PressStepButton(int n) {
  // n is 1-based, and 0 presses none. The global is set before SelectHoleStep runs; the lines are
  // rebuilt only when it returns true.
  g_stepButtonNumber = n;
  // The mode is read before the select, so the check follows the mode that was in force when the
  // button was pressed.
  const bool deleting = g_stepDeleteMode != 0;
  if (SelectHoleStep(atc_)) FillHoleToolLines();
  for (int s = 0; s < kHoleStepRows; ++s) SetCheck(ctl::kStepButton[s], 0);
  if (!deleting && n >= 1 && n <= kHoleStepRows) SetCheck(ctl::kStepButton[n - 1], 1);
}

void CHoleDefineDlg::ToggleStepMode(bool insert) {
  // Insert and delete exclude each other: turning one on turns the other off. Pressing 0
  // afterwards unchecks every step button.
  if (insert) {
    g_stepInsertMode = g_stepInsertMode != 0 ? 0 : 1;
    if (g_stepInsertMode != 0) g_stepDeleteMode = 0;
  } else {
    g_stepDeleteMode = g_stepDeleteMode != 0 ? 0 : kStepDeleteOn;
    if (g_stepDeleteMode != 0) g_stepInsertMode = 0;
  }
  PressStepButton(0);
  Refresh();
}

void CHoleDefineDlg::ChooseTool() {
  const int s = g_curStepIndex;
  // After 追加 or 削 除 no row is current: nothing to choose a tool for.
  if (s < 0 || s >= kHoleStepRows) {
    SignalBeep();
    return;
  }
  MachiningDefinition& d = D();
  // Tools are chosen in row order: row 2 needs a tool in row 1 first, otherwise error 45 is shown
  // with the text just set.
  if (s > 0 && d.stepTools[s - 1].diameter == 0.0f) {
    std::snprintf(g_textBuffer, kTextBufferSize, "%s", Sjis("※ 前の工程の工具を先に選択して下さい").c_str());
    ShowErrorCode(45);
    return;
  }
  // The step word is saved across the selection and restored after it, so it does not come from
  // the chosen tool.
  const std::int32_t kept = d.stepTools[s].stepWord;
  CToolSelectDlg dialog(atc_);
  // Any answer other than OK only redraws the lines.
  if (RunModalDialog(dialog) != platform::kIdOk) return FillHoleToolLines();
  AtcRecord& t = d.stepTools[s];
  t.inUse = 1;
  t.stepWord = kept;
  // A tool with D code 0 leaves the step's compensation D as it was.
  if (t.dCode != 0) d.steps[s].compensationD = t.dCode;
  CopyRecord168(g_holeProcess.rows[s], t);
  d.steps[s].bottomFlag = 0;
  // Each row lacking either a diameter or an ATC number is cleared, together with its process row
  // and end depth.
  for (int k = 0; k < kHoleStepRows; ++k) {
    AtcRecord& row = d.stepTools[k];
    if (row.diameter != 0.0f && row.atcNumber != 0) continue;
    row.diameter = 0.0f, row.atcNumber = 0, row.inUse = 0;
    g_holeProcess.rows[k].diameter = 0.0f, g_holeProcess.rows[k].atcNumber = 0;
    d.steps[k].endDepth = 0.0;
  }
  if (d.steps[0].switch8 != 0) ComputeRecordDepth(s);
  MachiningOrderValid = 0;
  FillHoleToolLines();
}

void CHoleDefineDlg::ToggleThrough() {
  MachiningDefinition& d = D();
  // Through flips only for the leading rows that have a tool and stops at the first empty row.
  // Depths are recomputed only when step 0 ends up on.
  for (int s = 0; s < kHoleStepRows && d.stepTools[s].diameter != 0.0f; ++s) {
    d.steps[s].switch8 = d.steps[s].switch8 != 0 ? 0 : 1;
    d.steps[s].bottomFlag = 0;
  }
  if (d.steps[0].switch8 != 0) {
    for (int s = 0; s < kHoleStepRows; ++s) ComputeRecordDepth(s);
  }
  FillHoleToolLines();
}

void CHoleDefineDlg::ResetSteps() {
  MachiningDefinition& d = D();
  // Clears every step condition, and the ATC table's blank slot, set to ATC 0, is copied into each
  // step tool. Process and machine names are emptied.
  for (int s = 0; s < kStepCount; ++s) ClearStepCondition(s);
  ClearAtcRecord(atc_, DocAtcTable::kBlankToolSlot);
  AtcRecord& blank = atc_.Record(DocAtcTable::kBlankToolSlot);
  blank.atcNumber = 0;
  for (AtcRecord& t : d.stepTools) CopyRecord168(t, blank);
  platform::SetFieldText(d.processName, "");
  platform::SetFieldText(d.machineName, "");
  g_curStepIndex = g_curToolIndex = g_stepButtonNumber = 0;
  g_stepDeleteMode = g_stepInsertMode = 0;
  FocusedEditIndex = 0;
  MachiningOrderValid = 0;
  FillHoleToolLines();
}

void CHoleDefineDlg::ChooseProcess() {
  // FocusedEditIndex is 1 only while the process list is open.
  FocusedEditIndex = 1;
  CProcessNameSelectDlg dialog;
  const int answer = RunModalDialog(dialog);
  FocusedEditIndex = 0;
  if (answer == platform::kIdOk) {
    // The chosen name comes back in g_listTextBuffer.
    const std::string name = g_listTextBuffer;
    HoleProcessRecord read = g_holeProcess;
    // The read goes into a copy, so a damaged file leaves g_holeProcess as it was. A missing file
    // is not a fault: the copy is applied under the new name.
    const platform::FileResult r = ReadHoleProcess(name, read);
    if (!r.ok() && r.status != platform::FileStatus::Missing) {
      // A damaged process changes nothing.
      ReportFileFault(r);
    } else {
      g_holeProcess = read;
      platform::SetFieldText(g_holeProcess.name, name);
      MatchToolsToAtcTable(kMatchHoleProcess, atc_);
      ApplyHoleProcessToDefinition(D(), g_holeProcess);
      MachiningOrderValid = 0;
    }
  }
  g_stepButtonNumber = 0;
  FillHoleToolLines();
  SetFocus(ctl::kMaxDepth);
}

void CHoleDefineDlg::NewProcess() {
  // Whatever g_holeProcess holds after the process dialog is applied, whatever that dialog's
  // answer.
  RunHoleProcessDialog(atc_);
  ApplyHoleProcessToDefinition(D(), g_holeProcess);
  MachiningOrderValid = 0;
  FillHoleToolLines();
  SetFocus(ctl::kMaxDepth);
}

void CHoleDefineDlg::ChamferDetailDialog() {
  // The definition's chamfer values are loaded before the detail dialog and copied back after it,
  // whatever its end code.
  g_chamferDetail = ChamferDetailOfDefinition(D());
  CHoleChamferDetailDlg dialog;
  RunModalDialog(dialog);
  CopyChamferDetailToDefinition(g_chamferDetail, D());
  Refresh();
}

void CHoleDefineDlg::EndWith(int code) {
  CommitFocusedField(true);
  // The definition is stored as the user made it; a step the NC data cannot
  // make from its tool is named now rather than found missing in the program.
  const std::string missing = MissingHoleCycleWordsOfDefinition(D());
  if (!missing.empty()) {
    platform::ShowMessageBox(platform::MessageBoxFromStyle(
        missing + Sjis("\nこの工程はＮＣデータに作られません（工具の値を入れてください）"), "", 0x30));
  }
  // Before ending, the curves are stamped with the hole kind and the hole tool radius.
  StampHoleCurves(D(), static_cast<std::int32_t>(MachiningKind::Hole), HoleToolRadius(D()));
  EndDialog(code);
}

void CHoleDefineDlg::OnClick(int id) {
  // Every click commits any pending typed text before acting.
  CommitFocusedField(true);
  // 穴図面名 picks the figures anew, as 変更 does.
  if (ClickSharedButton(id == ctl::kFigureButton ? ctl::kRepick : id)) return;
  // The step buttons map to step numbers 1 and up.
  const int step = RowOfControl(ctl::kStepButton, id);
  if (step >= 0) return PressStepButton(step + 1);
  MachiningDefinition& d = D();
  switch (id) {
    case ctl::kInsert:
      return ToggleStepMode(true);
    case ctl::kDelete:
      return ToggleStepMode(false);
    case ctl::kChooseTool:
      return ChooseTool();
    case ctl::kToolDetail: {
      // Tool detail needs a current step, as tool choice does.
      if (g_curStepIndex < 0 || g_curStepIndex >= kHoleStepRows) {
        SignalBeep();
        return;
      }
      CToolDetailDlg detail;
      RunModalDialog(detail);
      return FillHoleToolLines();
    }
    case ctl::kThroughToggle:
      return ToggleThrough();
    case ctl::kReset:
      return ResetSteps();
    case ctl::kChooseProcess:
      return ChooseProcess();
    case ctl::kNewProcess:
      return NewProcess();
    case ctl::kChamferDetail:
      return ChamferDetailDialog();
    case ctl::kCheckSurface: {
      if (!g_conditionOpeners.checkSurface) return;
      SetCheck(id, 1);
      // The opener may change the current item and step, so both are put back afterwards.
      const int item = g_curContourItem, step = g_curStepIndex;
      g_conditionOpeners.checkSurface();
      g_curContourItem = item, g_curStepIndex = step;
      return Refresh();
    }
    case ctl::kScale:
      // The preview scale toggles between 1 and 2.
      previewScale_ = previewScale_ == 1 ? 2 : 1;
      return RedrawItem(ctl::kPreview);
    case ctl::kMain:
    case ctl::kSub:
      HoleDataFormat(d) = id == ctl::kMain ? kHoleDataMain : kHoleDataSub;
      return Refresh();
    case ctl::kG98:
    case ctl::kG99:
      HoleReturnLevel(d) = id == ctl::kG98 ? 0 : 1;
      return Refresh();
    default:
      return;
  }
}

void CHoleDefineDlg::OnDrawItem(int id, platform::DeviceContext& dc, const platform::OwnerDrawItem& item) {
  if (id != ctl::kPreview) return;
  // The panel's own pixels are kept: the control's top left is the panel's.
  DrawHolePreview(dc, {item.rect.left - kPanelLeft, item.rect.top - kPanelTop}, previewScale_, D());
}

int RunHoleDefineDialog(DocAtcTable& atc) {
  CHoleDefineDlg dialog(atc);
  return RunModalDialog(dialog);
}

}  // namespace dorn
