// The surface dialogs' shared behaviour: see surface_dialog_base.h.
#include "kelto_dorn/surfaces/dialogs/surface_dialog_base.h"

#include <algorithm>
#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/document/startup.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

// An unknown key, for which CurveNameOfKey has no value, shows an empty field.
std::string CurveFieldText(std::int32_t key) {
  if (key == kNoCurveKey) return platform::Sjis(" ---------- ");
  return CurveNameOfKey(key).value_or(std::string());
}

// `texts` is held by reference: the runner's texts must outlive the dialog, because EndWith writes
// the name back into them.
CSurfaceDlg::CSurfaceDlg(int templateId, SurfaceDialogTexts& texts, std::vector<platform::ControlSpec> controls,
                         int colourScheme, int mainButton, int nameLimit)
    : platform::Dialog(templateId, texts.title, std::move(controls)),
      texts_(texts),
      mainButton_(mainButton),
      colourScheme_(colourScheme),
      nameLimit_(nameLimit) {}

// Every surface dialog edits the one working record g_curSurface in place.
SurfaceDefinition& CSurfaceDlg::S() { return g_curSurface; }

platform::DialogColors CSurfaceDlg::Colors() {
  SetDialogColors(colourScheme_);
  return platform::Dialog::Colors();
}

// The table is opened before Refresh, so its shared position is already clamped when the rows are
// drawn. The name is cut to the prefix Cp932PrefixLength gives for nameLimit_.
bool CSurfaceDlg::OnInit() {
  if (table_) table_->Open(*this);
  if (!texts_.title.empty()) SetTitle(texts_.title);
  SetLimit(surface_ctl::kName, nameLimit_);
  SetText(surface_ctl::kName, texts_.name.substr(0, platform::Cp932PrefixLength(texts_.name, nameLimit_)));
  Refresh();
  // The focus starts on the name: a curve field taking it would end the
  // dialog at once.
  SetFocus(surface_ctl::kName);
  return false;
}

// Once ending_ is set, focus changes are ignored. A pick field commits the edited field and ends
// the dialog. A Z field hands the focus back to the name before the Z dialog runs.
void CSurfaceDlg::OnFocusGained(int id) {
  if (ending_) return;
  for (const auto& [field, code] : pickFields_) {
    if (field == id) return StoreAndEnd(code);
  }
  for (const auto& [field, which] : zFields_) {
    if (field == id) {
      SetFocus(surface_ctl::kName);
      AskZ(field, which);
      return;
    }
  }
  if (RowFieldFocused(id)) Refresh();
}

// After EndWith nothing is committed: StoreAndEnd has already committed, and a cancel should not
// take in a half-typed field.
void CSurfaceDlg::OnFocusLost(int id) {
  if (!ending_) CommitField(id);
}

// Enter commits the focused field instead of closing the dialog. A mainButton_ of 0 leaves the
// focus where it is.
void CSurfaceDlg::OnOk() {
  CommitField(FocusedControl());
  if (mainButton_ != 0) SetFocus(mainButton_);
}

void CSurfaceDlg::OnCancel() { EndWith(surface_end::kCancel); }

// ending_ is set before EndDialog so that focus events raised while closing neither pick nor
// commit again.
void CSurfaceDlg::EndWith(int code) {
  ending_ = true;
  texts_.name = GetText(surface_ctl::kName);
  EndDialog(code);
}

void CSurfaceDlg::StoreAndEnd(int code) {
  CommitField(FocusedControl());
  EndWith(code);
}

// A Z surface key other than 0 and kNoCurveKey shows its name in brackets, or blanks when the name
// is unknown. Otherwise the field shows the Z value formatted through g_textBuffer. Any `which`
// other than 2 means the first base line.
void CSurfaceDlg::ShowZ(int id, int which) {
  const std::int32_t source = which == 2 ? S().zSurface2 : S().zSurface1;
  if (source != 0 && source != kNoCurveKey) {
    SetText(id, "[ " + SurfaceNameOfKey(source).value_or(std::string(which == 2 ? "   " : "  ")) + " ]");
    return;
  }
  FormatNumber4(which == 2 ? S().z2 : S().z1);
  SetText(id, g_textBuffer);
}

// A typed Z is read only when the record has no Z surface (key 0). It is taken only if it differs
// from the value's own formatted text and parses finite: with z 10, a typed "12.5" sets z to 12.5,
// while the unchanged text keeps z. The Z dialog then runs either way, and the field is redrawn.
void CSurfaceDlg::AskZ(int field, int which) {
  std::int32_t& source = which == 2 ? S().zSurface2 : S().zSurface1;
  double& z = which == 2 ? S().z2 : S().z1;
  if (source == 0) {
    const std::string text = GetText(field);
    FormatNumber4(z);
    if (!text.empty() && text != g_textBuffer) {
      const double typed = ParseNumber(text.c_str());
      if (std::isfinite(typed)) z = typed;
    }
  }
  PromptZValue(which);
  ShowZ(field, which);
}

// Redraws only when the moved bar is the table's.
void CSurfaceDlg::OnScroll(int id) {
  if (table_ && table_->Scrolled(*this, id)) Refresh();
}

// emplace replaces any earlier table. It must be called before OnInit so that Open sets up the
// scroll bar.
void CSurfaceDlg::UseTable(SurfaceRows rows, int lines, int lastTop, int pageStep) {
  table_.emplace(rows, lines, lastTop, pageStep);
}

// The order of checks matters: INS and DEL come first; then the store buttons commit the edited
// field and close gaps between rows before ending, so the stored rows have no empty lines between
// them.
bool CSurfaceDlg::CommonClick(int id) {
  if (table_ && table_->ModeButton(*this, id)) return true;
  if (id == registerButton_ || id == modelButton_) {
    CommitField(FocusedControl());
    if (table_) CloseSurfaceRowGaps(table_->Rows());
    EndWith(id == registerButton_ ? surface_end::kStore : surface_end::kStoreAndModel);
    return true;
  }
  if (id == surface_ctl::kCancel) {
    EndWith(surface_end::kCancel);
    return true;
  }
  return false;
}

// Sets the shared list filter, then looks at only the first entry chosen. An index outside the
// table, such as a negative one when nothing was picked, gives 0.
std::int32_t CSurfaceDlg::ChooseSurfaceForThis() {
  SurfaceListFilter = surface_list::kReferences;
  const SurfaceChoice chosen = SelectSurfaces();
  const int first = chosen[0];
  if (first < 0 || first >= g_surfaceIndexTable.count) return 0;
  const std::int32_t key = g_surfaceIndexTable.records[static_cast<std::size_t>(first)].key;
  if (WouldDependOnItself(S().key, key)) {
    SignalBeep();
    return 0;
  }
  return key;
}

void CSurfaceDlg::CheckOnly(std::initializer_list<int> group, int on) {
  for (int id : group) SetCheck(id, id == on ? 1 : 0);
}

// --- SurfaceTableView ----------------------------------------------------------

void SurfaceTableView::Open(platform::Dialog& dialog) {
  // The list position is shared between dialogs with different table lengths, so it is clamped
  // here: 12 with lastTop_ 7 becomes 7. The line mode is reset and INS and DEL are unchecked on
  // each open.
  g_surfaceListPosition = std::clamp(g_surfaceListPosition, 0, lastTop_);
  dialog.SetRange(surface_ctl::kScroll, 0, lastTop_);
  dialog.SetSteps(surface_ctl::kScroll, 1, pageStep_);
  dialog.SetPos(surface_ctl::kScroll, g_surfaceListPosition);
  modes_ = RowEditModes{};
  dialog.SetCheck(surface_ctl::kInsert, 0);
  dialog.SetCheck(surface_ctl::kDelete, 0);
}

// Top is clamped again, since other code can change the shared position.
int SurfaceTableView::Top() const { return std::clamp(g_surfaceListPosition, 0, lastTop_); }

bool SurfaceTableView::Scrolled(platform::Dialog& dialog, int id) {
  if (id != surface_ctl::kScroll) return false;
  // The clamped position is written back to the bar so the bar and the table agree.
  g_surfaceListPosition = std::clamp(dialog.GetPos(surface_ctl::kScroll), 0, lastTop_);
  dialog.SetPos(surface_ctl::kScroll, g_surfaceListPosition);
  return true;
}

bool SurfaceTableView::ModeButton(platform::Dialog& dialog, int id) {
  if (id != surface_ctl::kInsert && id != surface_ctl::kDelete) return false;
  modes_.Press(dialog, id, surface_ctl::kInsert, surface_ctl::kDelete);
  return true;
}

// A row outside the table does nothing. Insert is tested before delete, and neither mode is
// cleared after an edit, so each further row entered repeats it. A pick stores the row in
// g_surfaceSection for the runner.
SurfaceTableView::Entry SurfaceTableView::Enter(int row, bool pickable) {
  if (row < 0 || row >= RowCount(rows_)) return Entry::Nothing;
  if (modes_.insert) {
    InsertSurfaceRow(rows_, row);
    return Entry::Changed;
  }
  if (modes_.remove) {
    DeleteSurfaceRow(rows_, row);
    return Entry::Changed;
  }
  if (!pickable) return Entry::Nothing;
  g_surfaceSection = row;
  return Entry::Pick;
}

}  // namespace dorn
