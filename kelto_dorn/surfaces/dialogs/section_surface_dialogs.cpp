// The dialogs of the surfaces with a table of sections: GL (IDD 185) and
// SPACE (IDD 188), whose rows hold a section curve and its point, and SCALE
// (IDD 277), whose rows hold a section curve and its angle. A section is
// added only below one that exists, so sections follow one another; a point
// belongs to a row that holds a curve.
#include <cmath>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/machining/dialogs/row_list_controls.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialog_parts.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

namespace {

using namespace surface_parts;
namespace sc = surface_ctl;

// Frame of the SCALE centre fields.
constexpr int kFrame3 = 2003;
constexpr int kModeFrame = 2010, kTableFrame = 2020, kTableButtons = 2021;
// Codes passed to StoreAndEnd for a pick in the drawing. kPlanePick also serves the base line
// buttons of SPACE and SCALE.
constexpr int kPlanePick = 100, kDevelopedPick = 200, kSectionPick = 300, kPointPick = 400;
// The SCALE section pick shares its value 200 with GL's kDevelopedPick.
constexpr int kScaleSectionPick = 200;
// Largest first row each table scrolls to, passed to UseTable with five lines.
constexpr int kGlLastTop = 11, kSpaceLastTop = 26, kScaleLastTop = 23;
constexpr int kPageStep = 4;
// Index in x and y that holds the SCALE centre, apart from the angles in x[row]. The last top 23
// plus four lines reaches row 27 at most, below 30.
constexpr int kScaleCentre = 30;

// A key counts as a curve only when it is neither kNoCurveKey nor 0.
bool Named(std::int32_t key) { return key != kNoCurveKey && key != 0; }

// Returns a copy of the shared text buffer, so two calls in one expression (as in ShowSectionRows)
// keep their own text.
std::string Number(double v) {
  FormatNumber4(v);
  return g_textBuffer;
}

// Five lines of label, curve and point (or angle) side by side, the scroll bar
// and INS / DEL beside them.
void AddTable(std::vector<ControlSpec>& c, const std::array<int, 5>& labels, const std::array<int, 5>& names,
              const std::array<int, 5>& values, const std::array<int, 5>* valueLabels, bool valuesTyped) {
  // Each line: its label and curve, then its point or angle.
  c.emplace_back(ControlKind::GroupBox, kTableFrame, "");
  for (int i = 0; i < 5; ++i) {
    c.emplace_back(ControlKind::StaticText, labels[i], "", kTableFrame, 70);
    c.emplace_back(ControlKind::Edit, names[i], "", kTableFrame, 190, 0, platform::control_style::kReadOnly);
    // When label ids are given, this static text is named so Refresh can number it per row.
    // Otherwise it is a fixed caption with id -1.
    c.emplace_back(ControlKind::StaticText, valueLabels != nullptr ? (*valueLabels)[i] : -1,
                   valueLabels != nullptr ? "" : Sjis("   位置"), kTableFrame, 70);
    // Only SCALE passes valuesTyped, so its angles are typed (up to 32 characters). GL and SPACE
    // points are read-only and filled by picks.
    c.emplace_back(ControlKind::Edit, values[i], "", kTableFrame, 190, 0,
                   valuesTyped ? 0u : platform::control_style::kReadOnly, 32);
  }
  c.emplace_back(ControlKind::ScrollBar, sc::kScroll, "", kTableFrame, 16, 60, platform::control_style::kVertical);
  c.emplace_back(ControlKind::GroupBox, kTableButtons, "", kTableFrame);
  c.emplace_back(ControlKind::PushButton, sc::kInsert, "INS", kTableButtons, 0, 0, platform::control_style::kCheckLook);
  c.emplace_back(ControlKind::PushButton, sc::kDelete, "DEL", kTableButtons, 0, 0, platform::control_style::kCheckLook);
}

std::vector<ControlSpec> GlControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, gl_ctl::kPlaneButton, "平面図形", gl_ctl::kPlaneCurve);
  AddButtonField(c, 0, gl_ctl::kDevelopedButton, "展開図形", gl_ctl::kBaseLine);
  // OFF and SLOPE set variants 1 and 2 of mode in OnClick.
  AddRadios(c, kModeFrame, "", {{gl_ctl::kOff, "OFF"}, {gl_ctl::kSlope, "SLOPE"}});
  AddTable(c, section_ctl::kLabel, section_ctl::kSection, section_ctl::kPoint, nullptr, false);
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}

std::vector<ControlSpec> SpaceControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, space_ctl::kBaseLineButton, "ベースライン", space_ctl::kBaseLine);
  AddButtonField(c, 0, space_ctl::kZButton, "Ｚ 値", space_ctl::kZ);
  // RIB and RIB-S set option 1 and 2, not the mode variant.
  AddRadios(c, kModeFrame, "", {{space_ctl::kRib, "RIB"}, {space_ctl::kRibS, "RIB-S"}});
  AddTable(c, section_ctl::kLabel, section_ctl::kSection, section_ctl::kPoint, nullptr, false);
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}

std::vector<ControlSpec> ScaleControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, scale_ctl::kBaseLineButton, "ベースライン", scale_ctl::kBaseLine);
  AddButtonField(c, 0, scale_ctl::kZButton, "Ｚ  値", scale_ctl::kZ);
  c.emplace_back(ControlKind::GroupBox, kFrame3, Sjis("SCALE 中心"));
  c.emplace_back(ControlKind::StaticText, -1, "CX", kFrame3);
  // The centre fields are typed and are read back in CommitField.
  c.emplace_back(ControlKind::Edit, scale_ctl::kCentreX, "", kFrame3, 160, 0, 0, 32);
  c.emplace_back(ControlKind::StaticText, -1, "CY", kFrame3);
  c.emplace_back(ControlKind::Edit, scale_ctl::kCentreY, "", kFrame3, 160, 0, 0, 32);
  // These label ids must match the copy of the array in CScaleSurfaceDlg::Refresh.
  static constexpr std::array<int, 5> kSectionLabels = {2116, 2117, 2118, 2119, 2120};
  AddTable(c, kSectionLabels, scale_ctl::kSection, scale_ctl::kAngle, &scale_ctl::kAngleLabel, true);
  // SCALE has its own register and model ids, which the constructor hands to SetStoreButtons as
  // well.
  AddStoreButtons(c, scale_ctl::kRegister, scale_ctl::kModel, sc::kCancel, "登  録", "キャンセル");
  return c;
}


// The section table of GL and SPACE: "断面[%02d]", the curve and its point.
void ShowSectionRows(platform::Dialog& d, int top) {
  const SurfaceDefinition& s = g_curSurface;
  char text[96];
  for (int i = 0; i < 5; ++i) {
    const int row = top + i;
    // Labels count from 1: row 0 reads as section 01.
    std::snprintf(text, sizeof text, platform::Sjis("断面[%02d]").c_str(), row + 1);
    d.SetText(section_ctl::kLabel[static_cast<std::size_t>(i)], text);
    d.SetText(section_ctl::kSection[static_cast<std::size_t>(i)], CurveFieldText(s.curvesA[row]));
    std::string point = platform::Sjis(" ---------------------- ");
    // A point shows only for a row holding a curve, e.g. "( 10.0000 , 5.0000 )" when the number
    // format gives four decimals; other rows show the dashes.
    if (Named(s.curvesA[row])) point = "( " + Number(s.x[row]) + " , " + Number(s.y[row]) + " )";
    d.SetText(section_ctl::kPoint[static_cast<std::size_t>(i)], point);
  }
}

// A field of the GL or SPACE table took the focus.
bool EnterSectionRow(CSurfaceDlg& d, SurfaceTableView& table, int id, int& pickCode) {
  // Returns false when id is neither a section field nor a point field. pickCode changes only when
  // the table answers Pick.
  const SurfaceDefinition& s = g_curSurface;
  int line = RowOfControl(section_ctl::kSection, id);
  bool point = false;
  if (line < 0) {
    line = RowOfControl(section_ctl::kPoint, id);
    point = true;
  }
  if (line < 0) return false;
  const int row = table.Top() + line;
  // A point needs a curve in its own row. A section needs row 0 or a curve in the row above: row 4
  // needs curvesA[3].
  const bool pickable = point ? Named(s.curvesA[row]) : (row == 0 || Named(s.curvesA[row - 1]));
  switch (table.Enter(row, pickable)) {
    case SurfaceTableView::Entry::Pick:
      pickCode = point ? kPointPick : kSectionPick;
      return true;
    // Both answers leave pickCode at 0 and send the focus to the name, so the field can raise the
    // event again.
    case SurfaceTableView::Entry::Changed:
    case SurfaceTableView::Entry::Nothing:
      d.SetFocus(surface_ctl::kName);
      return true;
  }
  return true;
}

}  // namespace

// --- GL ------------------------------------------------------------------------------

CGlSurfaceDlg::CGlSurfaceDlg(SurfaceDialogTexts& texts)
    : CSurfaceDlg(kGlSurfaceDialogId, texts, GlControls(), kTableDialogColours, sc::kRegister) {
  UseTable(SurfaceRows::Sections, 5, kGlLastTop, kPageStep);
  PickOnFocus(gl_ctl::kPlaneCurve, kPlanePick);
  PickOnFocus(gl_ctl::kBaseLine, kDevelopedPick);
}

void CGlSurfaceDlg::Refresh() {
  // The plane curve is kept in baseLine2 and the developed curve in baseLine1.
  ShowCurve(gl_ctl::kPlaneCurve, S().baseLine2);
  ShowCurve(gl_ctl::kBaseLine, S().baseLine1);
  // Variant 2 checks SLOPE; every other variant checks OFF.
  CheckOnly({gl_ctl::kOff, gl_ctl::kSlope}, (S().mode & 0xFFF) == 2 ? gl_ctl::kSlope : gl_ctl::kOff);
  ShowSectionRows(*this, Table().Top());
}

bool CGlSurfaceDlg::RowFieldFocused(int id) {
  int code = 0;
  // Ids outside the table return false so the base class can handle them; a pick ends the dialog
  // with its code.
  if (!EnterSectionRow(*this, Table(), id, code)) return false;
  if (code != 0) StoreAndEnd(code);
  return true;
}

void CGlSurfaceDlg::OnClick(int id) {
  if (CommonClick(id)) return;
  switch (id) {
    case gl_ctl::kPlaneButton:
      return StoreAndEnd(kPlanePick);
    case gl_ctl::kDevelopedButton:
      return StoreAndEnd(kDevelopedPick);
    case gl_ctl::kOff:
      SetVariant(S().mode, 1);
      return Refresh();
    case gl_ctl::kSlope:
      SetVariant(S().mode, 2);
      return Refresh();
    default:
      break;
  }
}

// --- SPACE ---------------------------------------------------------------------------

CSpaceSurfaceDlg::CSpaceSurfaceDlg(SurfaceDialogTexts& texts)
    : CSurfaceDlg(kSpaceSurfaceDialogId, texts, SpaceControls(), kTableDialogColours, sc::kRegister) {
  UseTable(SurfaceRows::Sections, 5, kSpaceLastTop, kPageStep);
  PickOnFocus(space_ctl::kBaseLine, kPlanePick);
  ZOnFocus(space_ctl::kZ, 1);
}

void CSpaceSurfaceDlg::Refresh() {
  ShowCurve(space_ctl::kBaseLine, S().baseLine1);
  ShowZ(space_ctl::kZ, 1);
  // Option 2 checks RIB-S; any other option checks RIB.
  CheckOnly({space_ctl::kRib, space_ctl::kRibS}, S().option == 2 ? space_ctl::kRibS : space_ctl::kRib);
  ShowSectionRows(*this, Table().Top());
}

bool CSpaceSurfaceDlg::RowFieldFocused(int id) {
  int code = 0;
  if (!EnterSectionRow(*this, Table(), id, code)) return false;
  if (code != 0) StoreAndEnd(code);
  return true;
}

void CSpaceSurfaceDlg::OnClick(int id) {
  if (CommonClick(id)) return;
  switch (id) {
    case space_ctl::kBaseLineButton:
      return StoreAndEnd(kPlanePick);
    case space_ctl::kZButton:
      return AskZ(space_ctl::kZ, 1);
    case space_ctl::kRib:
      S().option = 1;
      return Refresh();
    case space_ctl::kRibS:
      S().option = 2;
      return Refresh();
    default:
      break;
  }
}

// --- SCALE ---------------------------------------------------------------------------

CScaleSurfaceDlg::CScaleSurfaceDlg(SurfaceDialogTexts& texts)
    : CSurfaceDlg(kScaleSurfaceDialogId, texts, ScaleControls(), kTableDialogColours, scale_ctl::kRegister) {
  // The table covers the ScaleSections rows. SetStoreButtons is needed because SCALE's register
  // and model ids differ from the shared ones.
  UseTable(SurfaceRows::ScaleSections, 5, kScaleLastTop, kPageStep);
  SetStoreButtons(scale_ctl::kRegister, scale_ctl::kModel);
  PickOnFocus(scale_ctl::kBaseLine, kPlanePick);
  ZOnFocus(scale_ctl::kZ, 1);
}

void CScaleSurfaceDlg::Refresh() {
  ShowCurve(scale_ctl::kBaseLine, S().baseLine1);
  ShowZ(scale_ctl::kZ, 1);
  SetText(scale_ctl::kCentreX, Number(S().x[kScaleCentre]));
  SetText(scale_ctl::kCentreY, Number(S().y[kScaleCentre]));
  char text[64];
  const int top = Table().Top();
  for (int i = 0; i < 5; ++i) {
    const int row = top + i;
    std::snprintf(text, sizeof text, platform::Sjis("断面[%d]").c_str(), i + 1);
    static constexpr std::array<int, 5> kSectionLabels = {2116, 2117, 2118, 2119, 2120};
    SetText(kSectionLabels[static_cast<std::size_t>(i)], text);
    SetText(scale_ctl::kSection[static_cast<std::size_t>(i)], CurveFieldText(S().curvesA[row]));
    std::snprintf(text, sizeof text, platform::Sjis("角度[%02d]").c_str(), row + 1);
    SetText(scale_ctl::kAngleLabel[static_cast<std::size_t>(i)], text);
    // The angle of a row lives in x at the row's index.
    SetText(scale_ctl::kAngle[static_cast<std::size_t>(i)], Number(S().x[row]));
  }
}

// Maps the field to its value: centre X or Y at index kScaleCentre, or the angle of the row on
// that line. The field is then rewritten in Number's format, so what is shown is always the stored
// value.
void CScaleSurfaceDlg::CommitField(int id) {
  double* target = nullptr;
  if (id == scale_ctl::kCentreX) target = &S().x[kScaleCentre];
  if (id == scale_ctl::kCentreY) target = &S().y[kScaleCentre];
  const int line = RowOfControl(scale_ctl::kAngle, id);
  // The angle target is taken from the row currently scrolled to that line.
  if (line >= 0) target = &S().x[Table().Top() + line];
  if (target == nullptr) return;
  const double typed = ParseNumber(GetText(id).c_str());
  // A value that is not a number keeps the old one.
  if (std::isfinite(typed)) *target = typed;
  SetText(id, Number(*target));
}

bool CScaleSurfaceDlg::RowFieldFocused(int id) {
  int line = RowOfControl(scale_ctl::kSection, id);
  const bool section = line >= 0;
  if (!section) line = RowOfControl(scale_ctl::kAngle, id);
  if (line < 0) return false;
  const int row = Table().Top() + line;
  // Angle fields are never pickable. A section field needs row 0 or a curve in the row above.
  const bool pickable = section && (row == 0 || Named(S().curvesA[row - 1]));
  switch (Table().Enter(row, pickable)) {
    case SurfaceTableView::Entry::Pick:
      StoreAndEnd(kScaleSectionPick);
      return true;
    case SurfaceTableView::Entry::Changed:
      SetFocus(sc::kName);
      return true;
    // For an angle field, false passes the id on as not handled, so the focus stays in the field
    // for typing.
    case SurfaceTableView::Entry::Nothing:
      // An angle is typed in its field.
      if (section) SetFocus(sc::kName);
      return section;
  }
  return false;
}

// Shared buttons go first. SCALE adds only its base line pick and its Z value.
void CScaleSurfaceDlg::OnClick(int id) {
  if (CommonClick(id)) return;
  switch (id) {
    case scale_ctl::kBaseLineButton:
      return StoreAndEnd(kPlanePick);
    case scale_ctl::kZButton:
      return AskZ(scale_ctl::kZ, 1);
    default:
      break;
  }
}

}  // namespace dorn
