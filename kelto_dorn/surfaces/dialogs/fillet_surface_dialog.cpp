// The fillet dialog (IDD 192) of FLT and P+FLT: the surfaces filleted, the
// guide line, the fillet shape, the pencil switch (FLT) or the projection
// kind (P+FLT), and the table of the 16 R points with their radii.
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/drawing/rib_line_dialog.h"
#include "kelto_dorn/drawing/rib_lines.h"
#include "kelto_dorn/machining/dialogs/row_list_controls.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialog_parts.h"
#include "kelto_dorn/surfaces/dialogs/surface_dialogs.h"
#include "kelto_dorn/surfaces/surface_choice.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "platform/text.h"

namespace dorn {

namespace {

using namespace surface_parts;
namespace sc = surface_ctl;
namespace fc = fillet_ctl;

constexpr int kTableFrame = 2020, kTableButtons = 2021;
constexpr int kGuidePick = 100, kRLinePick = 200, kRadiusPick = 300, kRPointPick = 400, kRibPick = 500;
// These are the table paging values passed to UseTable: last top row 11 and page step 3.
constexpr int kLastTop = 11;
constexpr int kPageStep = 3;
// The radius of row n is X[16+n], and its R point is X[n] and Y[n].
constexpr int kRadiusBase = 16;
// The pencil flag sits above the low byte, which P+FLT uses for its RIB choice.
constexpr std::int32_t kPencil = 0x1000;
// This is the number of RIB line keys copied between curvesB and RibLineKeys[1..30].
constexpr int kPlusFilletRibs = 30;

std::vector<ControlSpec> FilletControls() {
  std::vector<ControlSpec> c;
  AddNameRow(c, sc::kNameLimit);
  AddButtonField(c, 0, fc::kSurface1Button, "曲面 [1]", fc::kSurface1);
  AddButtonField(c, 0, fc::kSurface2Button, "曲面 [2]", fc::kSurface2);
  AddButtonField(c, 0, fc::kGuideButton, "誘導曲線名", fc::kGuide);
  c.emplace_back(ControlKind::StaticText, -1, Sjis("Ｒライン"));
  c.emplace_back(ControlKind::Edit, fc::kRLine, "", 0, 220, 0, platform::control_style::kReadOnly, sc::kCurveNameLimit);
  AddRadios(c, fc::kShapeGroup, "フィレット形状", {{fc::kCurve, "CURVE"}, {fc::kLine, "LINE"}, {fc::kExtend, "EXTEND"}});
  AddRadios(c, fc::kPencilGroup, "ペンシル加工", {{fc::kPencilOn, "ＯＮ"}, {fc::kPencilOff, "ＯＦＦ"}});
  AddRadios(c, fc::kRibGroup, "RIB",
            {{fc::kOff, "OFF"}, {fc::kSlope, "SLOPE"}, {fc::kScale, "SCALE"}, {fc::kRib, "RIB"}});
  // Each line: R[nn] and the radius, then the R point.
  c.emplace_back(ControlKind::GroupBox, kTableFrame, "");
  for (int i = 0; i < fc::kLines; ++i) {
    c.emplace_back(ControlKind::StaticText, fc::kLabel[static_cast<std::size_t>(i)], "", kTableFrame, 60);
    c.emplace_back(ControlKind::Edit, fc::kRadius[static_cast<std::size_t>(i)], "", kTableFrame, 200, 0,
                   platform::control_style::kReadOnly);
    c.emplace_back(ControlKind::StaticText, -1, "   PS:", kTableFrame, 60);
    c.emplace_back(ControlKind::Edit, fc::kPoint[static_cast<std::size_t>(i)], "", kTableFrame, 200, 0,
                   platform::control_style::kReadOnly);
  }
  c.emplace_back(ControlKind::ScrollBar, sc::kScroll, "", kTableFrame, 16, 60, platform::control_style::kVertical);
  c.emplace_back(ControlKind::GroupBox, kTableButtons, "", kTableFrame);
  c.emplace_back(ControlKind::PushButton, sc::kInsert, "INS", kTableButtons, 0, 0, platform::control_style::kCheckLook);
  c.emplace_back(ControlKind::PushButton, sc::kDelete, "DEL", kTableButtons, 0, 0, platform::control_style::kCheckLook);
  AddStoreButtons(c, sc::kRegister, sc::kModel, sc::kCancel);
  return c;
}

std::string Number(double v) {
  FormatNumber4(v);
  return g_textBuffer;
}


// Example: "A" gives "[ A ]", and an empty name gives "[  ]".
std::string Bracketed(const std::string& name) { return "[ " + name + " ]"; }

}  // namespace

CFilletSurfaceDlg::CFilletSurfaceDlg(SurfaceDialogTexts& texts)
    : CSurfaceDlg(kFilletSurfaceDialogId, texts, FilletControls(), kTableDialogColours, sc::kRegister) {
  UseTable(SurfaceRows::RPoints, fc::kLines, kLastTop, kPageStep);
  PickOnFocus(fc::kGuide, kGuidePick);
}

// This reads the global current surface rather than S(). It decides the title, the labels and
// which radio group shows.
bool CFilletSurfaceDlg::PlusFillet() const {
  return g_curSurface.kind == static_cast<std::int32_t>(SurfaceKind::PlusFillet);
}

bool CFilletSurfaceDlg::OnInit() {
  const bool plus = PlusFillet();
  texts_.title = Sjis(plus ? "  Ｐ_ＦＩＬＬＥＴ面登録  " : "  ＦＩＬＬＥＴ面登録  ");
  // An FLT without a second surface becomes a wall fillet, and its second-surface button is
  // disabled.
  if (!plus && S().zSurface2 == kNoCurveKey) {
    S().kind = static_cast<std::int32_t>(SurfaceKind::FilletWall);
    Enable(fc::kSurface2Button, false);
  }
  // P+FLT relabels the rows and hides the pencil group, while FLT hides the RIB group, so only one
  // of the two radio groups is ever shown.
  if (plus) {
    SetText(fc::kShapeGroup, "FILLET_TYPE");
    SetText(fc::kGuideButton, Sjis("ベースライン"));
    SetText(fc::kSurface1Button, Sjis("投影曲面"));
    SetText(fc::kSurface2Button, Sjis("FILLET曲面"));
    Show(fc::kPencilGroup, false);
    for (int id : {fc::kPencilOn, fc::kPencilOff}) Show(id, false);
  } else {
    Show(fc::kRibGroup, false);
    for (int id : {fc::kOff, fc::kSlope, fc::kScale, fc::kRib}) Show(id, false);
  }
  // The base initialisation runs after the title and visibility are set.
  return CSurfaceDlg::OnInit();
}

void CFilletSurfaceDlg::Refresh() {
  SurfaceDefinition& s = S();
  const bool plus = PlusFillet();
  SetText(fc::kSurface1, Bracketed(SurfaceNameOfKey(s.zSurface1).value_or(std::string())));
  if (!plus && s.zSurface2 == kNoCurveKey) {
    s.kind = static_cast<std::int32_t>(SurfaceKind::FilletWall);
    SetText(fc::kSurface2, Bracketed(Sjis("垂直フィレット")));
  } else {
    SetText(fc::kSurface2, Bracketed(SurfaceNameOfKey(s.zSurface2).value_or(std::string())));
  }
  ShowCurve(fc::kGuide, s.baseLine1);
  // The R line shows only for shape EXTEND (variant 3), the shape whose click asks for it.
  SetText(fc::kRLine, (s.mode & 0xFFF) == 3 ? CurveFieldText(s.baseLine2) : std::string());
  if (plus) {
    // P+FLT drops the pencil bit and all higher bits before reading option. Values 1 to 4 map to
    // OFF, SLOPE, SCALE and RIB, and any other value checks none.
    s.option &= 0xFF;
    const int option = s.option;
    CheckOnly({fc::kOff, fc::kSlope, fc::kScale, fc::kRib},
              option == 1 ? fc::kOff : option == 2 ? fc::kSlope : option == 3 ? fc::kScale : option == 4 ? fc::kRib : 0);
  } else {
    // A fillet without a first radius is a pencil fillet.
    if (s.x[kRadiusBase] == 0.0) s.option |= kPencil;
    CheckOnly({fc::kPencilOn, fc::kPencilOff}, (s.option & kPencil) != 0 ? fc::kPencilOn : fc::kPencilOff);
  }
  const int shape = s.mode & 0xFFF;
  // Any shape other than 2 or 3 shows as CURVE.
  CheckOnly({fc::kCurve, fc::kLine, fc::kExtend}, shape == 2 ? fc::kLine : shape == 3 ? fc::kExtend : fc::kCurve);
  char label[32];
  const int top = Table().Top();
  for (int i = 0; i < fc::kLines; ++i) {
    const int row = top + i;
    // Labels count from 1, so with top 11 the first line reads R[12].
    std::snprintf(label, sizeof label, "R[%02d]", row + 1);
    SetText(fc::kLabel[static_cast<std::size_t>(i)], label);
    const double radius = s.x[kRadiusBase + row];
    // A zero radius blanks both the radius and the point of that line.
    SetText(fc::kRadius[static_cast<std::size_t>(i)], radius != 0.0 ? Number(radius) + " " : std::string());
    SetText(fc::kPoint[static_cast<std::size_t>(i)],
            radius != 0.0 ? std::string("(").append(Number(s.x[row])).append(" ").append(Number(s.y[row])).append(")")
                          : std::string());
  }
}

bool CFilletSurfaceDlg::RowFieldFocused(int id) {
  // Radius fields are tried first, then point fields. A result of -1 from both means the control
  // is not a table field.
  int line = RowOfControl(fc::kRadius, id);
  const bool radius = line >= 0;
  if (!radius) line = RowOfControl(fc::kPoint, id);
  if (line < 0) return false;
  // When the table entry calls for a pick, the dialog ends with the radius or the point pick code.
  // Otherwise focus moves to the name.
  if (Table().Enter(Table().Top() + line, true) == SurfaceTableView::Entry::Pick) {
    StoreAndEnd(radius ? kRadiusPick : kRPointPick);
  } else {
    SetFocus(sc::kName);
  }
  return true;
}

void CFilletSurfaceDlg::ChooseSurface(bool second) {
  // A key of 0 from the chooser leaves the surface as it was. Refresh runs either way.
  if (const std::int32_t key = ChooseSurfaceForThis(); key != 0) (second ? S().zSurface2 : S().zSurface1) = key;
  Refresh();
}

// RIB: without rib lines the user picks them; otherwise the RIB line list
// edits them and may send the user to pick more.
void CFilletSurfaceDlg::Rib() {
  // Option 4 is set and shown before either the pick or the list runs.
  S().option = 4;
  Refresh();
  if (S().curvesB[0] == kNoCurveKey) {
    // With no RIB line yet, picking starts at section 0.
    g_surfaceSection = 0;
    StoreAndEnd(kRibPick);
    return;
  }
  ResetRibLines();
  // RibLineKeys is filled from index 1, and index 0 is left as ResetRibLines set it.
  for (int i = 0; i < kPlusFilletRibs; ++i) RibLineKeys[static_cast<std::size_t>(i + 1)] = S().curvesB[i];
  CRibLineDlg dialog;
  const int code = RunModalDialog(dialog);
  // Keys are copied back after the list closes, whatever its result.
  for (int i = 0; i < kPlusFilletRibs; ++i) S().curvesB[i] = RibLineKeys[static_cast<std::size_t>(i + 1)];
  if (code == kRibLinePickMore) {
    // Further picks go after the entries in use, capped at 30.
    g_surfaceSection = std::min(RibEntriesInUse(), kPlusFilletRibs);
    StoreAndEnd(kRibPick);
    return;
  }
  Refresh();
}

void CFilletSurfaceDlg::OnClick(int id) {
  // Shared buttons are handled first. This dialog's own cases run only when CommonClick returns
  // false.
  if (CommonClick(id)) return;
  SurfaceDefinition& s = S();
  switch (id) {
    case fc::kSurface1Button:
      return ChooseSurface(false);
    case fc::kSurface2Button:
      // The second-surface button works only while a second surface is set, since a wall fillet
      // has none.
      if (s.zSurface2 != kNoCurveKey) ChooseSurface(true);
      return;
    case fc::kGuideButton:
      return StoreAndEnd(kGuidePick);
    case fc::kCurve:
      SetVariant(s.mode, 1);
      return Refresh();
    case fc::kLine:
      SetVariant(s.mode, 2);
      return Refresh();
    case fc::kExtend:
      SetVariant(s.mode, 3);
      Refresh();
      // EXTEND then ends the dialog to pick the R line that only this shape shows.
      return StoreAndEnd(kRLinePick);
    case fc::kPencilOn:
      s.option |= kPencil;
      return Refresh();
    case fc::kPencilOff:
      s.option &= ~kPencil;
      return Refresh();
    case fc::kOff:
      s.option = 1;
      return Refresh();
    case fc::kSlope:
      s.option = 2;
      // SLOPE and SCALE keep their values in z1 and z2, because X and Y hold the R points and
      // radii.
      AskSlopeAngle(s.z1);
      return Refresh();
    case fc::kScale:
      s.option = 3;
      PromptScaleCenter(s.z1, s.z2);
      return Refresh();
    case fc::kRib:
      return Rib();
    default:
      break;
  }
}

}  // namespace dorn
