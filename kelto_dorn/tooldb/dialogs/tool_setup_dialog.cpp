// The cutting-speed and feed calculator: see tool_setup_dialog.h.
#include "kelto_dorn/tooldb/dialogs/tool_setup_dialog.h"

#include <cstdio>
#include <string>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "kelto_dorn/tooldb/tool_folders.h"
#include "kelto_dorn/tooldb/tool_record_edit.h"
#include "kelto_dorn/tooldb/tool_table.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace dorn {
namespace {

using platform::ControlKind;
namespace id = tool_setup;
// These buttons are drawn as check boxes; ShowButtons decides which of them look pressed.
constexpr unsigned kToggle = platform::control_style::kCheckLook;
constexpr unsigned kReadOnly = platform::control_style::kReadOnly;

// The test field takes diameters from 0.2 mm up to (not including) 200 mm.
constexpr double kTestSmallest = 0.2;
constexpr double kTestLargest = 200.0;
// The SEC name given to new records keeps at most 12 bytes.
constexpr std::size_t kSecNameWidth = 12;

std::string Number4(double v) {
  FormatNumber4(v);
  return std::string(" ").append(g_textBuffer);
}

// The fourth item of a spec names the group box (3290 to 3292) a control sits in; every id from
// kFrom to kRadial must be one of these edits, since ShowAll walks them by number.
std::vector<platform::ControlSpec> ControlTable() {
  using platform::Sjis;
  return {
      {ControlKind::GroupBox, 3290, Sjis("材料タイプ")},
      {ControlKind::ListBox, id::kMaterials, "", 3290, 220, 160},
      {ControlKind::GroupBox, 3291, Sjis("工具タイプ")},
      {ControlKind::ListBox, id::kToolKinds, "", 3291, 240, 160},
      {ControlKind::StaticText, -1, Sjis("ＳＥＣ名")},
      {ControlKind::Edit, id::kSecName, "", 0, 120, 0, 0, 24},
      {ControlKind::StaticText, -1, Sjis("工具φ")},
      {ControlKind::Edit, id::kFrom, "", 0, 80},
      {ControlKind::StaticText, -1, "-"},
      {ControlKind::Edit, id::kTo, "", 0, 80},
      {ControlKind::StaticText, -1, Sjis("φピッチ")},
      {ControlKind::Edit, id::kPitch, "", 0, 80},
      {ControlKind::StaticText, -1, Sjis("Ｇコード")},
      {ControlKind::Edit, id::kGCode, "", 0, 80},
      {ControlKind::StaticText, -1, Sjis("刃長")},
      {ControlKind::Edit, id::kFluteLength, "", 0, 80},
      {ControlKind::StaticText, -1, Sjis("先端角 or ｺｰﾅｰＲ")},
      {ControlKind::Edit, id::kTipOrCorner, "", 0, 80},
      {ControlKind::StaticText, -1, Sjis("切削速度Ｖ(m/min)")},
      {ControlKind::Edit, id::kCuttingSpeed, "", 0, 80},
      {ControlKind::StaticText, -1, Sjis("Ｚ軸方向切込Ad(φ率)")},
      {ControlKind::Edit, id::kAxial, "", 0, 80},
      {ControlKind::StaticText, -1, Sjis("ＸＹ方向切込Rd(φ率)")},
      {ControlKind::Edit, id::kRadial, "", 0, 80},
      {ControlKind::PushButton, id::kBall, Sjis("ボール"), 0, 0, 0, kToggle},
      {ControlKind::PushButton, id::kFlat, Sjis("フラット"), 0, 0, 0, kToggle},
      {ControlKind::PushButton, id::kBullNose, Sjis("ブルノ-ズ"), 0, 0, 0, kToggle},
      {ControlKind::PushButton, id::kNewSeries, Sjis("新規"), 0, 0, 0, kToggle},
      {ControlKind::PushButton, id::kEdit, Sjis("編集"), 0, 0, 0, kToggle},
      {ControlKind::GroupBox, 3292, Sjis("テスト")},
      {ControlKind::StaticText, -1, Sjis("φ="), 3292},
      {ControlKind::Edit, id::kTestDiameter, "", 3292, 80},
      {ControlKind::StaticText, -1, Sjis("回転Ｓ"), 3292},
      {ControlKind::Edit, id::kTestSpeed, "", 3292, 80, 0, kReadOnly},
      {ControlKind::StaticText, -1, Sjis("送りＦ"), 3292},
      {ControlKind::Edit, id::kTestFeed, "", 3292, 80, 0, kReadOnly},
      {ControlKind::PushButton, id::kSetup, Sjis("セットＵＰ")},
      {ControlKind::PushButton, id::kCancel, Sjis("ｷｬﾝｾﾙ")},
  };
}

// kGCode lies inside this range although NumberOf has no slot for it, so each caller handles
// kGCode first.
bool IsNumberField(int control) { return control >= id::kFrom && control <= id::kRadial; }

// Returns nullptr for kGCode and for every control outside the eight number fields.
double* NumberOf(VminTable& s, int control) {
  switch (control) {
    case id::kFrom: return &s.diameterFrom;
    case id::kTo: return &s.diameterTo;
    case id::kPitch: return &s.diameterPitch;
    case id::kFluteLength: return &s.fluteLength;
    case id::kTipOrCorner: return &s.tipAngleOrCorner;
    case id::kCuttingSpeed: return &s.cuttingSpeed;
    case id::kAxial: return &s.axialRatio;
    case id::kRadial: return &s.radialRatio;
    default: return nullptr;
  }
}

}  // namespace

// recordCount_ is the record count before setup; RunSetup replaces it with the count
// ApplyToolSetup reports.
CToolSetupDlg::CToolSetupDlg(DocToolTable& table, int recordCount)
    : platform::Dialog(kToolSetupDialogId, platform::Sjis("工具セットＵＰ／回転・送り速度"), ControlTable()),
      table_(table),
      recordCount_(recordCount) {}

bool CToolSetupDlg::OnInit() {
  const platform::FileResult read = ReadVminTable();
  // A missing table file is not reported; any other read failure shows message 50 with the file's
  // path, and the dialog still opens with whatever g_vminTable holds.
  if (!read.ok() && !read.missing()) {
    PutPathInTextBuffer(platform::ResolvePath(platform::DataRoot(), "$DB_Vmin.@@@"));
    ShowMessage(50);
  }
  // settings_ is a working copy: g_vminTable changes only when a setup is applied.
  settings_ = g_vminTable;
  // Opening keeps the stored cutting speed; only a new material or tool-kind choice turns the
  // table lookup on.
  autoSpeed_ = false;
  focused_ = 0;
  for (const MaterialEntry& m : Materials()) AddItem(id::kMaterials, platform::Sjis(m.nameUtf8));
  for (const ToolKindEntry& k : ToolKinds()) AddItem(id::kToolKinds, platform::Sjis(k.nameUtf8));
  SetCurSel(id::kMaterials, settings_.material);
  SetCurSel(id::kToolKinds, settings_.toolKind);
  ShowAll();
  return true;
}

void CToolSetupDlg::ShowButtons() {
  // A tip value above zero unchecks Ball and Flat even when endShape names one of them, while Bull
  // nose follows endShape alone: endShape ball with tip 90 shows no end-shape button pressed.
  const bool tipSet = settings_.tipAngleOrCorner > 0.0;
  SetCheck(id::kBall, !tipSet && settings_.endShape == kEndShapeBall);
  SetCheck(id::kFlat, !tipSet && settings_.endShape == kEndShapeFlat);
  SetCheck(id::kBullNose, settings_.endShape == kEndShapeBullNose);
  SetCheck(id::kNewSeries, settings_.updateMode == kUpdateNewSeries);
  SetCheck(id::kEdit, settings_.updateMode == kUpdateEdit);
}

void CToolSetupDlg::ShowAll() {
  if (autoSpeed_) {
    const double vc = TableCuttingSpeed(settings_);
    // A negative result from TableCuttingSpeed leaves the current cutting speed in place.
    if (vc >= 0.0) settings_.cuttingSpeed = vc;
  }
  SetText(id::kSecName, platform::FieldText(settings_.secName));
  for (int control = id::kFrom; control <= id::kRadial; ++control) {
    if (control == id::kGCode) {
      char text[24];
      std::snprintf(text, sizeof text, " %d", settings_.gCode);
      SetText(control, text);
    } else if (control == id::kTipOrCorner && !(settings_.tipAngleOrCorner > 0.0)) {
      SetText(control, " ----");
    } else {
      SetText(control, Number4(*NumberOf(settings_, control)));
    }
  }
  ShowButtons();
}

void CToolSetupDlg::Commit(bool moveOn) {
  if (focused_ == 0) return;
  const int field = focused_;
  // focused_ is cleared first, so the focus change NextControl raises finds nothing pending.
  focused_ = 0;
  const std::string text = GetText(field);
  // The test diameter only fills the read-only results and never changes settings_, which is why
  // ShowAll is skipped for it below.
  if (field == id::kTestDiameter) {
    CommitTestDiameter();
  } else if (field == id::kSecName) {
    // Leading blanks go and the name is cut to the CP932 prefix Cp932PrefixLength allows within 12
    // bytes; unlike the numbers, empty or all-blank text clears the name.
    std::size_t start = text.find_first_not_of(' ');
    std::string name = start == std::string::npos ? std::string() : text.substr(start);
    name.resize(platform::Cp932PrefixLength(name, kSecNameWidth));
    platform::SetFieldText(settings_.secName, name);
  } else if (!text.empty() && field == id::kGCode) {
    // The parsed value is truncated and unsigned: "-81.7" stores 81.
    settings_.gCode = static_cast<int>(ParseDatabaseNumber(text));
  } else if (!text.empty() && IsNumberField(field)) {
    *NumberOf(settings_, field) = ParseDatabaseNumber(text);
    // A typed speed switches the table lookup off, so ShowAll keeps it until a material or tool
    // kind is chosen again.
    if (field == id::kCuttingSpeed) autoSpeed_ = false;
  }
  if (field != id::kTestDiameter) ShowAll();
  if (moveOn) NextControl();
}

void CToolSetupDlg::CommitTestDiameter() {
  const std::string text = GetText(id::kTestDiameter);
  // Without both a material and a tool kind nothing is computed: the focus moves on and message
  // 101 is shown.
  if (settings_.material < 0 || settings_.toolKind < 0) {
    NextControl();
    ShowMessage(101);
    return;
  }
  if (text.empty()) return;
  const double d = ParseDatabaseNumber(text);
  // Outside 0.2 up to 200 the field and results stay as they were; 10 shows as formatted 10 with S
  // and F from SpindleSpeedFor and FeedFor.
  if (d < kTestSmallest || d >= kTestLargest) return;
  char number[24];
  SetText(id::kTestDiameter, Number4(d));
  std::snprintf(number, sizeof number, " %d", SpindleSpeedFor(settings_, d));
  SetText(id::kTestSpeed, number);
  std::snprintf(number, sizeof number, " %d", FeedFor(settings_, d));
  SetText(id::kTestFeed, number);
}

void CToolSetupDlg::OnFocusGained(int control) {
  if (control == focused_) return;
  Commit(false);
  // Only the SEC name, the test diameter and the number fields become pending.
  if (control == id::kSecName || control == id::kTestDiameter || IsNumberField(control)) focused_ = control;
}

// Enter does not close the dialog: it commits the field and moves to the next control.
void CToolSetupDlg::OnOk() { Commit(true); }

void CToolSetupDlg::OnSelectionChanged(int control) {
  if (control != id::kMaterials && control != id::kToolKinds) return;
  const int line = GetCurSel(control);
  if (line < 0) return;
  (control == id::kMaterials ? settings_.material : settings_.toolKind) = line;
  // A new choice turns the table lookup on, so ShowAll replaces the cutting speed with the table's
  // value.
  autoSpeed_ = true;
  ShowAll();
  NextControl();
}

void CToolSetupDlg::OnClick(int control) {
  // Each toggle only sets its value, so clicking a pressed one keeps it pressed; Setup and Cancel
  // return before ShowButtons.
  switch (control) {
    case id::kBall: settings_.endShape = kEndShapeBall; break;
    case id::kFlat: settings_.endShape = kEndShapeFlat; break;
    case id::kBullNose: settings_.endShape = kEndShapeBullNose; break;
    case id::kNewSeries: settings_.updateMode = kUpdateNewSeries; break;
    case id::kEdit: settings_.updateMode = kUpdateEdit; break;
    case id::kSetup: RunSetup(); return;
    case id::kCancel: EndDialog(platform::kIdCancel); return;
    default: return;
  }
  ShowButtons();
}

void CToolSetupDlg::RunSetup() {
  if (settings_.material < 0 || settings_.toolKind < 0) {
    NextControl();
    ShowMessage(101);
    return;
  }
  // The setup works on a copy, so a setup that is not applied leaves settings_ as the user left
  // it.
  VminTable applied = settings_;
  const SetupResult result = ApplyToolSetup(table_, recordCount_, applied);
  if (result.message != 0) ShowMessage(result.message);
  if (!result.applied) return;
  settings_ = applied;
  g_vminTable = applied;
  recordCount_ = result.recordCount;
  // The current tool index becomes the new record count, the slot just after the last record.
  g_curToolIndex = recordCount_;
  const platform::FileResult written = WriteVminTable();
  // A failed write is shown, yet the dialog still closes with OK and the applied setup stays in
  // settings_ and g_vminTable.
  if (!written.ok()) platform::ShowMessageBox(platform::Utf8ToCp932(written.message), "", 0x10);
  EndDialog(platform::kIdOk);
}

}  // namespace dorn
