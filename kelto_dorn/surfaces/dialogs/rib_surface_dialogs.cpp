// The dialogs of the multi-section surfaces XYRIB (IDD 189) and BLRIB
// (IDD 190): six of the 32 rows of rib and section, the first row shown kept
// between openings. A row's rib or section is picked only below a row whose
// section exists, so rows follow one another.
#include <cstdio>

#include "kelto_dorn/machining/dialogs/row_list_controls.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialog_parts.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

namespace {

using namespace surface_parts;
namespace sc = surface_ctl;

constexpr int kModeFrame = 2010, kTableFrame = 2020, kTableButtons = 2021;
// Codes passed to StoreAndEnd when a curve must be picked in the drawing; the code tells which
// field the pick is for.
constexpr int kBaseLinePick = 100, kBaseLine2Pick = 200, kRibPick = 300, kSectionPick = 400;
// Largest first row the table scrolls to, passed to UseTable with the line count and page step.
constexpr int kLastTop = 25;
constexpr int kPageStep = 4;

// A key counts as a curve only when it is neither kNoCurveKey nor 0.
bool Named(std::int32_t key) { return key != kNoCurveKey && key != 0; }

// The field ids come from the caller, so XYRIB and BLRIB build the same table over different ids,
// which the constructor also keeps for Refresh and RowFieldFocused.
void AddRibTable(std::vector<ControlSpec>& c, const std::array<int, rib_ctl::kLines>& ribs,
                 const std::array<int, rib_ctl::kLines>& sections) {
  // Each line: its label and rib, then its section ("断面図形").
  c.emplace_back(ControlKind::GroupBox, kTableFrame, "");
  for (int i = 0; i < rib_ctl::kLines; ++i) {
    c.emplace_back(ControlKind::StaticText, rib_ctl::kLabel[static_cast<std::size_t>(i)], "", kTableFrame, 70);
    c.emplace_back(ControlKind::Edit, ribs[static_cast<std::size_t>(i)], "", kTableFrame, 190, 0,
                   platform::control_style::kReadOnly);
    // Id -1: a fixed caption that Refresh never touches.
    c.emplace_back(ControlKind::StaticText, -1, Sjis("   断面図形"), kTableFrame, 70);
    c.emplace_back(ControlKind::Edit, sections[static_cast<std::size_t>(i)], "", kTableFrame, 190, 0,
                   platform::control_style::kReadOnly);
  }
  c.emplace_back(ControlKind::ScrollBar, sc::kScroll, "", kTableFrame, 16, 60, platform::control_style::kVertical);
  c.emplace_back(ControlKind::GroupBox, kTableButtons, "", kTableFrame);
  c.emplace_back(ControlKind::PushButton, sc::kInsert, "INS", kTableButtons, 0, 0, platform::control_style::kCheckLook);
  c.emplace_back(ControlKind::PushButton, sc::kDelete, "DEL", kTableButtons, 0, 0, platform::control_style::kCheckLook);
}

void AddRibModes(std::vector<ControlSpec>& c) {
  // The three modes map to variants 5, 6 and 7 in OnClick and Refresh.
  AddRadios(c, kModeFrame, "", {{rib_ctl::kRib, "RIB"}, {rib_ctl::kRibS, "RIB-S"}, {rib_ctl::kRibC, "RIB-C"}});
}

std::vector<ControlSpec> XyRibControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, rib_ctl::kBaseLineButton, "ベースライン", rib_ctl::kBaseLine);
  AddButtonField(c, 0, rib_ctl::kZButton, "Ｚ 値", rib_ctl::kZ1);
  AddRibModes(c);
  AddRibTable(c, rib_ctl::kXyRibField, rib_ctl::kXySectionField);
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}

std::vector<ControlSpec> BlRibControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, rib_ctl::kBase1Button, "ベースライン.1", rib_ctl::kBaseLine);
  AddButtonField(c, 0, rib_ctl::kZ1Button, "Ｚ値[1]", rib_ctl::kZ1);
  AddButtonField(c, 0, rib_ctl::kBase2Button, "ベースライン.2", rib_ctl::kBaseLine2);
  AddButtonField(c, 0, rib_ctl::kZ2Button, "Ｚ値[2]", rib_ctl::kZ2);
  AddRibModes(c);
  AddRibTable(c, rib_ctl::kBlRibField, rib_ctl::kBlSectionField);
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}


}  // namespace

CRibSurfaceDlg::CRibSurfaceDlg(int templateId, SurfaceDialogTexts& texts, std::vector<ControlSpec> controls,
                               const std::array<int, rib_ctl::kLines>& ribFields,
                               const std::array<int, rib_ctl::kLines>& sectionFields)
    : CSurfaceDlg(templateId, texts, std::move(controls), kTableDialogColours, sc::kRegister),
      ribFields_(ribFields),
      sectionFields_(sectionFields) {
  // The table covers the Ribs rows. Focusing the base line field ends for a pick, and focusing Z1
  // asks for Z value 1.
  UseTable(SurfaceRows::Ribs, rib_ctl::kLines, kLastTop, kPageStep);
  PickOnFocus(rib_ctl::kBaseLine, kBaseLinePick);
  ZOnFocus(rib_ctl::kZ1, 1);
}

void CRibSurfaceDlg::Refresh() {
  ShowCurve(rib_ctl::kBaseLine, S().baseLine1);
  ShowZ(rib_ctl::kZ1, 1);
  // The low 12 bits of mode hold the variant: 5 RIB, 6 RIB-S, 7 RIB-C. Any other variant checks
  // none of the three (0).
  const int variant = S().mode & 0xFFF;
  CheckOnly({rib_ctl::kRib, rib_ctl::kRibS, rib_ctl::kRibC},
            variant == 6 ? rib_ctl::kRibS : variant == 7 ? rib_ctl::kRibC : variant == 5 ? rib_ctl::kRib : 0);
  char label[32];
  const int top = Table().Top();
  for (int i = 0; i < rib_ctl::kLines; ++i) {
    const int row = top + i;
    // Labels count from 1: row 0 reads RIB[01].
    std::snprintf(label, sizeof label, "RIB[%02d]", row + 1);
    SetText(rib_ctl::kLabel[static_cast<std::size_t>(i)], label);
    // A row's rib lives in curvesB and its section in curvesA, at the same index.
    ShowCurve(ribFields_[static_cast<std::size_t>(i)], S().curvesB[row]);
    ShowCurve(sectionFields_[static_cast<std::size_t>(i)], S().curvesA[row]);
  }
}

// Returns true when id is one of the table's rib or section fields and false otherwise. Rib fields
// are tried before section fields.
bool CRibSurfaceDlg::RowFieldFocused(int id) {
  int line = RowOfControl(ribFields_, id);
  const bool rib = line >= 0;
  if (!rib) line = RowOfControl(sectionFields_, id);
  if (line < 0) return false;
  const int row = Table().Top() + line;
  // Row 0 is always pickable; row 3 is pickable only while curvesA[2] holds a curve.
  const bool pickable = row == 0 || Named(S().curvesA[row - 1]);
  // A pick ends the dialog with the rib or section code. Otherwise the focus goes back to the
  // name, so the field can raise the event again.
  if (Table().Enter(row, pickable) == SurfaceTableView::Entry::Pick) {
    StoreAndEnd(rib ? kRibPick : kSectionPick);
  } else {
    SetFocus(sc::kName);
  }
  return true;
}

void CRibSurfaceDlg::OnClick(int id) {
  // Shared buttons are handled first; only ids CommonClick leaves fall through to the mode radios.
  if (CommonClick(id)) return;
  switch (id) {
    case rib_ctl::kRib:
    case rib_ctl::kRibS:
    case rib_ctl::kRibC:
      // Only the variant bits of mode change.
      SetVariant(S().mode, id == rib_ctl::kRib ? 5 : id == rib_ctl::kRibS ? 6 : 7);
      return Refresh();
    default:
      break;
  }
}

// --- XYRIB ---------------------------------------------------------------------------

CXyRibSurfaceDlg::CXyRibSurfaceDlg(SurfaceDialogTexts& texts)
    : CRibSurfaceDlg(kXyRibSurfaceDialogId, texts, XyRibControls(), rib_ctl::kXyRibField,
                     rib_ctl::kXySectionField) {}

void CXyRibSurfaceDlg::Refresh() { CRibSurfaceDlg::Refresh(); }

void CXyRibSurfaceDlg::OnClick(int id) {
  // The base line button ends for a pick; the Z button asks Z value 1. All other ids go to the
  // shared handler.
  if (id == rib_ctl::kBaseLineButton) return StoreAndEnd(kBaseLinePick);
  if (id == rib_ctl::kZButton) return AskZ(rib_ctl::kZ1, 1);
  CRibSurfaceDlg::OnClick(id);
}

// --- BLRIB ---------------------------------------------------------------------------

CTwoBaseRibSurfaceDlg::CTwoBaseRibSurfaceDlg(SurfaceDialogTexts& texts)
    : CRibSurfaceDlg(kTwoBaseRibSurfaceDialogId, texts, BlRibControls(), rib_ctl::kBlRibField,
                     rib_ctl::kBlSectionField) {
  // The second base line and Z2 get the same focus actions as the first pair set in
  // CRibSurfaceDlg.
  PickOnFocus(rib_ctl::kBaseLine2, kBaseLine2Pick);
  ZOnFocus(rib_ctl::kZ2, 2);
}

void CTwoBaseRibSurfaceDlg::Refresh() {
  CRibSurfaceDlg::Refresh();
  ShowCurve(rib_ctl::kBaseLine2, S().baseLine2);
  ShowZ(rib_ctl::kZ2, 2);
}

void CTwoBaseRibSurfaceDlg::OnClick(int id) {
  // BLRIB uses its own button ids for both base lines and both Z values, so they are matched here
  // before the shared handler.
  switch (id) {
    case rib_ctl::kBase1Button:
      return StoreAndEnd(kBaseLinePick);
    case rib_ctl::kBase2Button:
      return StoreAndEnd(kBaseLine2Pick);
    case rib_ctl::kZ1Button:
      return AskZ(rib_ctl::kZ1, 1);
    case rib_ctl::kZ2Button:
      return AskZ(rib_ctl::kZ2, 2);
    default:
      CRibSurfaceDlg::OnClick(id);
  }
}

}  // namespace dorn
