// The model drawing table (IDD 194, "モデル作画登録"): rows 1 to 31 of the 3-D
// model steps, seven at a time, each with its surface, resolution, side and
// colour; the model window and the overwrite switch.
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/dialogs/choice_dialogs.h"
#include "kelto_dorn/dialogs/color_palette_dialog.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/machining/dialogs/row_list_controls.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialog_parts.h"
#include "kelto_dorn/surfaces/dialogs/surface_list_dialogs.h"
#include "kelto_dorn/surfaces/model_steps.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;
namespace tc = surface_table_ctl;

// Ids of the group frames that parent the controls below: the table, the INS/DEL/RESET buttons,
// and the two radio pairs.
constexpr int kTableFrame = 2020, kButtons = 2040, kWindFrame = 2041, kOverwriteFrame = 2042;
// The scroll bar moves one line per arrow click and this many lines per page click (set in
// OnInit).
constexpr int kPageStep = 4;
// Side code that OnClick toggles against 1. Refresh shows "[GtZ]" only for 1, so 2 (and any other
// value) shows "[LtZ]".
constexpr int kSideBelow = 2;

// Builds the control list handed to the Dialog constructor. The per-line ids come from the tc
// arrays indexed by screen line, not by row, so the same controls show other rows as top_ moves.
std::vector<ControlSpec> TableControls() {
  std::vector<ControlSpec> c;
  // Each line: its row number and surface, then its resolution, side and
  // colour.
  c.emplace_back(ControlKind::GroupBox, kTableFrame, "");
  for (int i = 0; i < tc::kLines; ++i) {
    const auto n = static_cast<std::size_t>(i);
    c.emplace_back(ControlKind::StaticText, tc::kLineLabel[n], "", kTableFrame, 30);
    // The read-only name field is where a row is edited: focusing it triggers OnFocusGained
    // instead of typing.
    c.emplace_back(ControlKind::Edit, tc::kName[n], "", kTableFrame, 220, 0, platform::control_style::kReadOnly);
    c.emplace_back(ControlKind::PushButton, tc::kResolution[n], "[4]", kTableFrame, 40);
    c.emplace_back(ControlKind::PushButton, tc::kSide[n], "[GtZ]", kTableFrame, 60);
    c.emplace_back(ControlKind::BitmapButton, tc::kColour[n], "", kTableFrame, 28, 20);
  }
  c.emplace_back(ControlKind::ScrollBar, tc::kScroll, "", kTableFrame, 16, 60, platform::control_style::kVertical);
  c.emplace_back(ControlKind::GroupBox, kButtons, "");
  // INS and DEL look pressed through SetCheck, which Refresh drives from insert_ and remove_.
  c.emplace_back(ControlKind::PushButton, tc::kInsert, "INS", kButtons, 0, 0, platform::control_style::kCheckLook);
  c.emplace_back(ControlKind::PushButton, tc::kDelete, "DEL", kButtons, 0, 0, platform::control_style::kCheckLook);
  c.emplace_back(ControlKind::PushButton, tc::kReset, "RESET", kButtons);
  surface_parts::AddRadios(c, kWindFrame, "Wind", {{tc::kWindOn, "ON"}, {tc::kWindOff, "OFF"}});
  surface_parts::AddRadios(c, kOverwriteFrame, "上書き", {{tc::kOverwriteOn, "ON"}, {tc::kOverwriteOff, "OFF"}});
  // OK ends the dialog with surface_end::kStore in OnClick.
  c.emplace_back(ControlKind::PushButton, platform::kIdOk, Sjis("実行"), 0, 0, 0, platform::control_style::kDefaultButton);
  c.emplace_back(ControlKind::PushButton, platform::kIdCancel, Sjis("ｷｬﾝｾﾙ"));
  return c;
}


// Returns a reference into the shared settings, so every edit in this dialog writes straight into
// g_qupSettings.
handover::ModelStepRecord& Row(int row) { return g_qupSettings.rows[row]; }

}  // namespace

CSurfaceTableDlg::CSurfaceTableDlg()
    : platform::Dialog(kSurfaceTableDialogId, Sjis("\t\t モデル作画登録\t "), TableControls()) {}

// Each opening sets the scroll range to kFirstTop..kLastTop and starts at the first top row. It
// also clears both table modes, so the first click in a name chooses surfaces.
bool CSurfaceTableDlg::OnInit() {
  SetDialogColors(surface_parts::kListDialogColours);
  SetRange(tc::kScroll, tc::kFirstTop, tc::kLastTop);
  SetSteps(tc::kScroll, 1, kPageStep);
  top_ = tc::kFirstTop;
  SetPos(tc::kScroll, top_);
  insert_ = remove_ = false;
  // The model window is set in its own dialog, which the machining
  // definitions bring.
  Enable(tc::kWindOn, static_cast<bool>(g_commandEngines.modelBoxDialog));
  Refresh();
  SetFocus(platform::kIdOk);
  return false;
}

// Rewrites the tc::kLines lines from rows top_ onward, then the Wind and overwrite radios and the
// INS/DEL states. The label is the row index itself: with top_ = 5, the first line reads "05".
void CSurfaceTableDlg::Refresh() {
  char text[96];
  for (int i = 0; i < tc::kLines; ++i) {
    const auto n = static_cast<std::size_t>(i);
    const int row = top_ + i;
    const handover::ModelStepRecord& r = Row(row);
    std::snprintf(text, sizeof text, "%02d", row);
    SetText(tc::kLineLabel[n], text);
    SetText(tc::kSide[n], r.side == 1 ? "[GtZ]" : "[LtZ]");
    // Only resolutions 1 to 7 are written to the button; other values leave its text as it was.
    if (r.resolution >= 1 && r.resolution <= 7) {
      std::snprintf(text, sizeof text, "[%d]", static_cast<int>(r.resolution));
      SetText(tc::kResolution[n], text);
    }
    // A colour outside the palette sets no swatch.
    if (r.colour >= 0 && r.colour < kPaletteSize) SetImage(tc::kColour[n], ColourSwatch(r.colour));
    // A row whose surface was deleted keeps its key and shows no name.
    const std::optional<std::string> name = SurfaceNameOfKey(r.surfaceKey);
    SetText(tc::kName[n], name ? "[ " + *name + " ]" : std::string());
  }
  // Wind ON is checked for any window kind other than off, whatever the model box dialog stored.
  const bool wind = g_qupSettings.windowKind != handover::kModelWindowOff;
  SetCheck(tc::kWindOn, wind ? 1 : 0);
  SetCheck(tc::kWindOff, wind ? 0 : 1);
  SetCheck(tc::kOverwriteOn, GraphicOverwrite != 0 ? 1 : 0);
  SetCheck(tc::kOverwriteOff, GraphicOverwrite != 0 ? 0 : 1);
  SetCheck(tc::kInsert, insert_ ? 1 : 0);
  SetCheck(tc::kDelete, remove_ ? 1 : 0);
}

// Clamps first, so a position past the range (e.g. above kLastTop) shows the last page, and keeps
// the scroll bar in step with top_.
void CSurfaceTableDlg::ScrollTo(int top) {
  top_ = std::clamp(top, tc::kFirstTop, tc::kLastTop);
  SetPos(tc::kScroll, top_);
  Refresh();
}

void CSurfaceTableDlg::OnScroll(int id) {
  if (id == tc::kScroll) ScrollTo(GetPos(tc::kScroll));
}

// Only the name fields react. The row is top_ plus the screen line. INS inserts there, DEL deletes
// there, and otherwise the chosen surfaces go into rows from there on.
void CSurfaceTableDlg::OnFocusGained(int id) {
  const int line = RowOfControl(tc::kName, id);
  if (line < 0) return;
  const int row = top_ + line;
  if (insert_) {
    // insert_ and remove_ stay set after use, so further clicks keep inserting or deleting until
    // the button is pressed again.
    InsertModelRow(row);
  } else if (remove_) {
    DeleteModelRow(row);
  } else {
    const SurfaceChoice chosen = SelectSurfaces();
    std::vector<int> indices;
    // The choice ends at the first kNoSurfaceChosen and skips kEverySurfaceChosen entries: {3, 7,
    // kNoSurfaceChosen, 9} yields {3, 7}.
    for (int index : chosen) {
      if (index == kNoSurfaceChosen) break;
      if (index != kEverySurfaceChosen) indices.push_back(index);
    }
    PutSurfacesInRows(row, indices);
  }
  // Moving the focus off the name field lets the next click on it raise the focus event again.
  SetFocus(platform::kIdOk);
  Refresh();
}

// The per-row buttons are matched first by screen line; the fixed buttons are matched after that.
void CSurfaceTableDlg::OnClick(int id) {
  if (const int line = RowOfControl(tc::kResolution, id); line >= 0) {
    CResolutionPickDlg dialog;
    const int code = RunModalDialog(dialog);
    // A code in the picker's range maps to a resolution by subtracting 100: code 103 stores
    // resolution 3. Any other return leaves the row unchanged.
    if (code >= CResolutionPickDlg::kFirst && code <= CResolutionPickDlg::kLast) Row(top_ + line).resolution = code - 100;
    return Refresh();
  }
  if (const int line = RowOfControl(tc::kSide, id); line >= 0) {
    std::int32_t& side = Row(top_ + line).side;
    // 2 becomes 1, and any other value (1, 0, …) becomes 2.
    side = side != kSideBelow ? kSideBelow : 1;
    SignalBeep();
    return Refresh();
  }
  if (const int line = RowOfControl(tc::kColour, id); line >= 0) {
    CColorPaletteDlg dialog;
    const int colour = RunModalDialog(dialog);
    // A return outside the palette, such as a dismissed palette, keeps the old colour.
    if (colour >= 0 && colour < kPaletteSize) Row(top_ + line).colour = colour;
    return Refresh();
  }
  switch (id) {
    case tc::kInsert:
      // INS and DEL exclude each other: turning one on clears the other, and pressing it again
      // turns it off.
      insert_ = !insert_;
      remove_ = false;
      return Refresh();
    case tc::kDelete:
      remove_ = !remove_;
      insert_ = false;
      return Refresh();
    case tc::kReset:
      SignalBeep();
      // The window is switched off before DefaultQupSettings(0) runs, then the table goes back to
      // its first page.
      g_qupSettings.windowKind = handover::kModelWindowOff;
      DefaultQupSettings(0);
      return ScrollTo(tc::kFirstTop);
    case tc::kWindOn:
      // Without a model box dialog the button only refreshes; OnInit also disables it in that
      // case.
      if (g_commandEngines.modelBoxDialog) g_commandEngines.modelBoxDialog();
      return Refresh();
    case tc::kWindOff:
      g_qupSettings.windowKind = handover::kModelWindowOff;
      return Refresh();
    case tc::kOverwriteOn:
    case tc::kOverwriteOff:
      // Both radios share this case, and the clicked id decides the value.
      GraphicOverwrite = id == tc::kOverwriteOn ? 1 : 0;
      return Refresh();
    case platform::kIdOk:
      return EndDialog(surface_end::kStore);
    case platform::kIdCancel:
      return OnCancel();
    default:
      break;
  }
}

// Cancel ends with surface_end::kCancel; kIdCancel in OnClick also comes here.
void CSurfaceTableDlg::OnCancel() { EndDialog(surface_end::kCancel); }

}  // namespace dorn
