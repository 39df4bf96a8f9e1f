// The taper contour dialog: see taper_contour_dialog.h.
#include "kelto_dorn/drawing/taper_contour_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/dialogs/color_palette_dialog.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/drawing/contour_builders.h"
#include "platform/text.h"

namespace dorn {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;

// The group box id that the two contour-face radio buttons name as their group, so they act as one
// choice.
constexpr int kFaceGroup = 1710;
// A curveState that allows a single section: OnInit then shows one tab and disables the pick
// button.
constexpr int kCurveStateOneSection = 9;
// A numeric entry longer than this many characters is ignored by CommitField and the stored value
// is shown again.
constexpr std::size_t kFieldChars = 24;
// curve.values holds each TaperValue as a run of this many floats, one per section index;
// TaperField indexes into that run.
constexpr std::size_t kGroupSize = 6;

// The edits from the angle to the lower radius show only the section chosen in the tab; name, Z
// range and IP point belong to the whole curve.
std::vector<ControlSpec> TaperControls() {
  return {
      ControlSpec(ControlKind::StaticText, -1, Sjis("曲線名")),
      ControlSpec(ControlKind::Edit, kTaperNameEdit, "", 0, 0, 0, 0, 63),
      ControlSpec(ControlKind::StaticText, -1, Sjis("TOP[Z]")),
      ControlSpec(ControlKind::Edit, kTaperTopEdit),
      ControlSpec(ControlKind::StaticText, -1, Sjis("END[Z]")),
      ControlSpec(ControlKind::Edit, kTaperEndEdit),
      ControlSpec(ControlKind::StaticText, -1, Sjis("IP点[X]")),
      ControlSpec(ControlKind::Edit, kTaperIpXEdit),
      ControlSpec(ControlKind::StaticText, -1, Sjis("IP点[Y]")),
      ControlSpec(ControlKind::Edit, kTaperIpYEdit),
      // One tab per section above the section's fields, which show the
      // selected section.
      ControlSpec(ControlKind::TabControl, kTaperTabs),
      ControlSpec(ControlKind::StaticText, -1, Sjis("角度")),
      ControlSpec(ControlKind::Edit, kTaperAngleEdit),
      ControlSpec(ControlKind::StaticText, -1, Sjis("上面Ｒ")),
      ControlSpec(ControlKind::Edit, kTaperUpperEdit),
      ControlSpec(ControlKind::StaticText, -1, Sjis("下面Ｒ")),
      ControlSpec(ControlKind::Edit, kTaperLowerEdit),
      ControlSpec(ControlKind::GroupBox, kFaceGroup, Sjis("輪郭規準")),
      ControlSpec(ControlKind::RadioButton, kTaperTopRadio, Sjis("輪郭規準は[上]"), kFaceGroup),
      ControlSpec(ControlKind::RadioButton, kTaperBottomRadio, Sjis("輪郭規準は[下]"), kFaceGroup),
      ControlSpec(ControlKind::BitmapButton, kTaperColourButton, Sjis("色")),
      ControlSpec(ControlKind::PushButton, kTaperWholeButton, Sjis("全周"), 0, 0, 0, platform::control_style::kCheckLook),
      ControlSpec(ControlKind::PushButton, kTaperPickButton, Sjis("図形指定")),
      ControlSpec(ControlKind::PushButton, kTaperRegisterButton, Sjis("登録")),
      ControlSpec(ControlKind::PushButton, platform::kIdCancel, Sjis("キャンセル")),
  };
}

// FormatNumber4 writes into the shared g_textBuffer; strnlen keeps the copy inside the buffer even
// without a terminator, and a blank is put in front.
std::string Formatted(double value) {
  FormatNumber4(value);
  return std::string(" ").append(g_textBuffer, strnlen(g_textBuffer, sizeof g_textBuffer));
}

// A taperCode at or above kTaperSectionModeBase means per-section mode, the code minus the base
// being the chosen section (see the pick button in OnClick).
bool SectionModeOn() { return g_curCurveRecord.taperCode >= kTaperSectionModeBase; }

// The figure's section: its style word, within 0..4.
int SectionOf(const FigureRecord& f) { return f.style >= 0 && f.style < kTaperSections ? f.style : 0; }

// Trims two neighbouring blocks to meet at their first intersection point: a's end and b's start
// both move there. Points are skipped, the intersection works on copies with the second's choice
// cleared, and no join is made when the hit number is above kHitTwoPoints.
void JoinBlocks(FigureRecord& a, FigureRecord& b) {
  if (a.kind <= kKindPoint || b.kind <= kKindPoint) return;
  FigureRecord first = a, second = b;
  second.choice = 0;
  const FigureRecord hit = IntersectFigures(first, second);
  if (hit.number > kHitTwoPoints) return;
  a.end = hit.start;
  b.start = hit.start;
}

}  // namespace

// A section outside the valid range falls back to 0. For a TaperValue whose value is 1 and section
// 3 the slot is 1 * 6 + 3 = 9. The reference lets callers write through.
float& TaperField(CurveRecord& curve, TaperValue which, int section) {
  const std::size_t s = static_cast<std::size_t>(section >= 0 && section < kTaperSections ? section : 0);
  return curve.values[static_cast<std::size_t>(which) * kGroupSize + s];
}

// First stores each section's reference offset and top-to-bottom value from ComputeTaperSection,
// then offsets every segment block by its section's reference offset, then joins neighbouring
// blocks. In whole mode only section 0 is computed and every block's style is set to 0.
void ApplyTaperOffsets(CurveRecord& curve, int count) {
  const bool sections = curve.taperCode >= kTaperSectionModeBase;
  for (int s = 0; s < (sections ? kTaperSections : 1); ++s) {
    const TaperSectionOffsets o =
        ComputeTaperSection(curve.topZ, curve.endZ, TaperField(curve, TaperValue::Angle, s),
                            TaperField(curve, TaperValue::UpperRadius, s), TaperField(curve, TaperValue::LowerRadius, s),
                            curve.zFlag);
    TaperField(curve, TaperValue::ReferenceOffset, s) = static_cast<float>(o.reference);
    TaperField(curve, TaperValue::TopToBottom, s) = static_cast<float>(o.topToBottom);
  }
  // A count of zero or less leaves the figures as they are, though the offsets above are already
  // stored in the curve.
  count = std::min(count, kSegmentBlockCount);
  if (count <= 0) return;
  FigureRecord* first = g_figureStore.SegmentBlock(0);
  FigureRecord* last = g_figureStore.SegmentBlock(count - 1);
  // Neighbours exist only with two or more blocks.
  if (sections && count > 1) {
    // A point at either end belongs to its neighbour's section.
    if (first->kind == kKindPoint) first->style = g_figureStore.SegmentBlock(1)->style;
    if (last->kind == kKindPoint) last->style = g_figureStore.SegmentBlock(count - 2)->style;
  }
  // OffsetFigure works on the global g_curFigure, so the caller's current figure is saved here and
  // put back after the loop.
  const FigureRecord saved = g_curFigure;
  for (int i = 0; i < count; ++i) {
    FigureRecord* f = g_figureStore.SegmentBlock(i);
    if (!sections) f->style = 0;
    const double d = TaperField(curve, TaperValue::ReferenceOffset, SectionOf(*f));
    if (d == 0.0) continue;
    g_curFigure = *f;
    // The block takes the offset result only when OffsetFigure returns 0; otherwise it keeps its
    // shape.
    if (OffsetFigure(d) == 0) *f = g_curFigure;
  }
  g_curFigure = saved;
  // Joining runs after all offsets so that each pair meets as both are drawn after offsetting.
  for (int i = 1; i < count; ++i) JoinBlocks(*g_figureStore.SegmentBlock(i - 1), *g_figureStore.SegmentBlock(i));
}

CTaperContourDlg::CTaperContourDlg(int curveKey, int curveState, bool allowPick)
    : platform::Dialog(kTaperDialogId, Sjis("  テーパー輪郭"), TaperControls()),
      curveKey_(curveKey),
      curveState_(curveState),
      allowPick_(allowPick) {}

bool CTaperContourDlg::OnInit() {
  activeField_ = 0;
  // The tab starts on the section stored in taperCode; a code giving a section out of range starts
  // on section 0.
  section_ = SectionModeOn() ? g_curCurveRecord.taperCode - kTaperSectionModeBase : 0;
  if (section_ < 0 || section_ >= kTaperSections) section_ = 0;
  CurveRecord& c = g_curCurveRecord;
  // An unnamed curve gets a name from its key: key 12 gives "TAPER_0012".
  if (c.name[0] == '\0') std::snprintf(c.name, sizeof c.name, "TAPER_%04d", curveKey_);
  const int tabs = curveState_ == kCurveStateOneSection ? 1 : kTaperSections;
  ResetContent(kTaperTabs);
  for (int s = 0; s < tabs; ++s) AddItem(kTaperTabs, Sjis("断面[") + std::to_string(s + 1) + "]");
  SetCurSel(kTaperTabs, section_);
  // Picking figures for a section needs more than one section and the caller's allowPick_.
  Enable(kTaperPickButton, curveState_ != kCurveStateOneSection && allowPick_);
  Fill();
  return true;
}

// Rewrites every control from g_curCurveRecord, the section fields from section_. The whole button
// is checked when section mode is off and can be pressed only on section 0; the colour index is
// clamped into the palette for the swatch.
void CTaperContourDlg::Fill() {
  CurveRecord& c = g_curCurveRecord;
  SetText(kTaperNameEdit, platform::FieldText(c.name));
  SetText(kTaperTopEdit, Formatted(c.topZ));
  SetText(kTaperEndEdit, Formatted(c.endZ));
  SetText(kTaperIpXEdit, Formatted(c.ipX));
  SetText(kTaperIpYEdit, Formatted(c.ipY));
  SetText(kTaperAngleEdit, Formatted(TaperField(c, TaperValue::Angle, section_)));
  SetText(kTaperUpperEdit, Formatted(TaperField(c, TaperValue::UpperRadius, section_)));
  SetText(kTaperLowerEdit, Formatted(TaperField(c, TaperValue::LowerRadius, section_)));
  SetCheck(kTaperTopRadio, c.zFlag == 0);
  SetCheck(kTaperBottomRadio, c.zFlag != 0);
  SetCheck(kTaperWholeButton, !SectionModeOn());
  Enable(kTaperWholeButton, section_ == 0);
  SetImage(kTaperColourButton, ColourSwatch(std::clamp(c.colour, 0, kPaletteSize - 1)));
}

// Stores the text of the field last focused into the record. committing_ stops a second entry
// while this one runs. Fill runs at the end in every case, so a rejected entry is replaced by the
// stored value.
void CTaperContourDlg::CommitField() {
  if (committing_ || activeField_ == 0) return;
  committing_ = true;
  CurveRecord& c = g_curCurveRecord;
  std::string text = GetText(activeField_);
  if (activeField_ == kTaperNameEdit) {
    // Leading blanks are dropped; an empty entry keeps the name.
    const std::size_t from = text.find_first_not_of(' ');
    if (from != std::string::npos) platform::SetFieldText(c.name, text.substr(from));
  } else if (text.size() <= kFieldChars && text.find_first_not_of(' ') != std::string::npos) {
    const double v = ParseNumber(text.c_str());
    if (!std::isfinite(v)) {
      SignalBeep();
    } else {
      switch (activeField_) {
        case kTaperTopEdit: c.topZ = v; break;
        case kTaperEndEdit: c.endZ = v; break;
        case kTaperIpXEdit: c.ipX = v; break;
        case kTaperIpYEdit: c.ipY = v; break;
        case kTaperAngleEdit: {
          float& angle = TaperField(c, TaperValue::Angle, section_);
          // The angle goes through TaperAngleFromEntry together with the section's previous angle.
          angle = TaperAngleFromEntry(v, angle);
          break;
        }
        case kTaperUpperEdit: TaperField(c, TaperValue::UpperRadius, section_) = static_cast<float>(v); break;
        case kTaperLowerEdit: TaperField(c, TaperValue::LowerRadius, section_) = static_cast<float>(v); break;
        default: break;
      }
    }
  }
  Fill();
  committing_ = false;
}

void CTaperContourDlg::OnFocusGained(int id) {
  // Only the edit ids are tracked: those from the name to the lower radius, less any id between
  // the name and the top Z. Focus on other controls keeps activeField_ as it is.
  if (id < kTaperNameEdit || id > kTaperLowerEdit || (id > kTaperNameEdit && id < kTaperTopEdit)) return;
  CommitField();
  activeField_ = id;
}

void CTaperContourDlg::OnSelectionChanged(int id) {
  if (id != kTaperTabs) return;
  // The pending entry is committed before section_ changes, so it goes to the section it was typed
  // for.
  CommitField();
  section_ = SectionModeOn() ? std::max(GetCurSel(kTaperTabs), 0) : 0;
  // In whole mode the tab snaps back to the first section.
  if (!SectionModeOn()) SetCurSel(kTaperTabs, 0);
  Fill();
}

void CTaperContourDlg::OnClick(int id) {
  // Committing first makes a half-typed entry count for every button, Register included.
  CommitField();
  CurveRecord& c = g_curCurveRecord;
  switch (id) {
    case kTaperRegisterButton:
      // Offsets the g_workCount blocks of the figure store and closes with OK.
      ApplyTaperOffsets(c, g_workCount);
      EndDialog(platform::kIdOk);
      return;
    case kTaperWholeButton:
      c.taperCode = 0;
      section_ = 0;
      SetCurSel(kTaperTabs, 0);
      Fill();
      return;
    case kTaperPickButton:
      section_ = std::max(GetCurSel(kTaperTabs), 0);
      // Records the chosen section in taperCode (turning section mode on) and closes with
      // kTaperPickSection.
      c.taperCode = kTaperSectionModeBase + section_;
      EndDialog(kTaperPickSection);
      return;
    case kTaperTopRadio:
    case kTaperBottomRadio:
      c.zFlag = id == kTaperBottomRadio ? 1 : 0;
      Fill();
      return;
    case kTaperColourButton: {
      CColorPaletteDlg palette;
      const int colour = RunModalDialog(palette);
      // Only an index inside the palette is taken; it also replaces the colour bits of
      // g_figureStyle.
      if (colour >= 0 && colour < kPaletteSize) {
        c.colour = colour;
        g_figureStyle = (g_figureStyle & ~kAttrColourMask) | colour;
      }
      Fill();
      return;
    }
    default:
      return;
  }
}

// Enter commits the field and moves on to the next control instead of closing the dialog.
void CTaperContourDlg::OnOk() {
  CommitField();
  NextControl();
}

}  // namespace dorn
