/*
 * Declares the template id, the control ids and the dialog class of each surface kind. Each class
 * derives from CSurfaceDlg and overrides Refresh to draw g_curSurface and OnClick for its own
 * buttons, leaving the shared buttons to CommonClick. The kinds that show a table also override
 * RowFieldFocused, to refresh when one of their row fields takes the focus. The per-line id arrays
 * are indexed by visible line; their ids are not consecutive, so a field's line is found by
 * searching the array. The two rib kinds share CRibSurfaceDlg and differ only in their field
 * arrays and extra buttons.
 */
#pragma once
// The dialog of each surface kind, run by its runner (surface_flow.h) on
// g_curSurface in place: the buttons and radio groups write mode and option
// at once; a curve field's focus, or its button, ends the dialog with the
// code that asks its runner for that pick.
#include <array>

#include "kelto_dorn/surfaces/dialogs/surface_dialog_base.h"

namespace dorn {

// These are the template ids the runners' dialogs are built from. SCALE alone lies outside 183 to
// 192.
inline constexpr int kXySurfaceDialogId = 183;
inline constexpr int kXzSurfaceDialogId = 184;
inline constexpr int kGlSurfaceDialogId = 185;
inline constexpr int kBaseLineSurfaceDialogId = 186;
inline constexpr int kRotationSurfaceDialogId = 187;
inline constexpr int kSpaceSurfaceDialogId = 188;
inline constexpr int kXyRibSurfaceDialogId = 189;
inline constexpr int kTwoBaseRibSurfaceDialogId = 190;
inline constexpr int kRefSurfaceDialogId = 191;
inline constexpr int kFilletSurfaceDialogId = 192;
inline constexpr int kScaleSurfaceDialogId = 277;

// --- IDD 183 XY ---------------------------------------------------------------
namespace xy_ctl {
// The XY fields and the buttons that ask for their picks or the Z value; kOffset and kSlope are
// the mode buttons.
inline constexpr int kBaseLine = 1029, kFeedLine = 1030, kZ = 1031;
inline constexpr int kBaseLineButton = 1002, kFeedLineButton = 1003, kZButton = 1000;
inline constexpr int kOffset = 1040, kSlope = 1041;
}  // namespace xy_ctl

class CXySurfaceDlg : public CSurfaceDlg {
 public:
  explicit CXySurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void OnClick(int id) override;
};

// --- IDD 184 XZ and YZ ----------------------------------------------------------
namespace xz_ctl {
// The XZ dialog has two feed curves, each with its own button.
inline constexpr int kBaseLine = 1029, kFeed1 = 1030, kFeed2 = 1031;
inline constexpr int kBaseLineButton = 1002, kFeedButton = 1003, kFeed2Button = 1050;
inline constexpr int kOff = 1040, kSlope = 1041, kSeveral = 1054;
}  // namespace xz_ctl

class CXzSurfaceDlg : public CSurfaceDlg {
 public:
  explicit CXzSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
};

// --- IDD 185 GL and IDD 188 SPACE: a base line and a table of sections with
// their points --------------------------------------------------------------------
namespace section_ctl {
// The GL and SPACE tables show five section rows at a time. Index i of each array is the i-th
// visible line.
inline constexpr int kLines = 5;
inline constexpr std::array<int, kLines> kSection = {1031, 1065, 1066, 1067, 1068};
inline constexpr std::array<int, kLines> kPoint = {1069, 1073, 1076, 1442, 1079};
inline constexpr std::array<int, kLines> kLabel = {2101, 2102, 2103, 2104, 2105};
}  // namespace section_ctl

namespace gl_ctl {
// The GL plane curve and base line; the plane and developed buttons choose how sections are given.
inline constexpr int kPlaneCurve = 1029, kBaseLine = 1030;
inline constexpr int kPlaneButton = 1056, kDevelopedButton = 1055;
inline constexpr int kOff = 1040, kSlope = 1041;
}  // namespace gl_ctl

// Refreshes when a section or point field of its table takes the focus.
class CGlSurfaceDlg : public CSurfaceDlg {
 public:
  explicit CGlSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void OnClick(int id) override;
  bool RowFieldFocused(int id) override;
};

namespace space_ctl {
// SPACE shares the section table with GL and adds a Z field and the rib modes.
inline constexpr int kBaseLine = 1029, kZ = 1030;
inline constexpr int kZButton = 1078, kBaseLineButton = 1077;
inline constexpr int kRib = 1081, kRibS = 1082;
}  // namespace space_ctl

class CSpaceSurfaceDlg : public CSurfaceDlg {
 public:
  explicit CSpaceSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void OnClick(int id) override;
  bool RowFieldFocused(int id) override;
};

// --- IDD 186 BL -------------------------------------------------------------------
namespace bl_ctl {
// BL has two base lines, each with its own Z field, plus a feed curve and a ps field.
inline constexpr int kBase1 = 1029, kBase2 = 1030, kFeed = 1031, kPs = 1065, kZ1 = 1066, kZ2 = 1067;
inline constexpr int kBase1Button = 1002, kBase2Button = 1072, kFeedButton = 1003, kPsButton = 1074;
inline constexpr int kZ1Button = 1076, kZ2Button = 1073;
inline constexpr int kOff = 1040, kSlope = 1041, kScale = 1042, kRibP = 1075;
}  // namespace bl_ctl

class CBaseLineSurfaceDlg : public CSurfaceDlg {
 public:
  explicit CBaseLineSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void OnClick(int id) override;
};

// --- IDD 187 ROLL ------------------------------------------------------------------
namespace roll_ctl {
// The rotation surface has a base line and a centre given as X and Y.
inline constexpr int kBaseLine = 1029, kCentreX = 1030, kCentreY = 1031;
inline constexpr int kBaseLineButton = 1002, kCentreButton = 1000;
}  // namespace roll_ctl

class CRotationSurfaceDlg : public CSurfaceDlg {
 public:
  explicit CRotationSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void OnClick(int id) override;
};

// --- IDD 277 SCALE -----------------------------------------------------------------
namespace scale_ctl {
// SCALE's store buttons use ids 1178 and 1179 instead of surface_ctl's 1047 and 1038.
inline constexpr int kBaseLine = 1029, kZ = 1030, kCentreX = 1031, kCentreY = 1065;
inline constexpr int kBaseLineButton = 1077, kZButton = 1153;
inline constexpr int kRegister = 1178, kModel = 1179;
inline constexpr int kLines = 5;
inline constexpr std::array<int, kLines> kSection = {1066, 1067, 1068, 1069, 1073};
inline constexpr std::array<int, kLines> kAngle = {1076, 1442, 1079, 1072, 1075};
inline constexpr std::array<int, kLines> kAngleLabel = {2111, 2112, 2113, 2114, 2115};
}  // namespace scale_ctl

// This is the only dialog here that overrides CommitField; it takes the typed angles of its table.
class CScaleSurfaceDlg : public CSurfaceDlg {
 public:
  explicit CScaleSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void CommitField(int id) override;
  void OnClick(int id) override;
  bool RowFieldFocused(int id) override;
};

// --- IDD 189 XYRIB and IDD 190 BLRIB: rows of rib and section ----------------------
namespace rib_ctl {
// The rib tables show six lines. The XY and BL field arrays share their first four ids and differ
// in the last two.
inline constexpr int kLines = 6;
inline constexpr int kBaseLine = 1029, kZ1 = 1030;
inline constexpr int kRib = 1081, kRibS = 1082, kRibC = 1089;
inline constexpr std::array<int, kLines> kLabel = {2121, 2122, 2123, 2124, 2125, 2126};
// XYRIB
inline constexpr int kBaseLineButton = 1077, kZButton = 1078;
inline constexpr std::array<int, kLines> kXyRibField = {1031, 1065, 1066, 1067, 1121, 1122};
inline constexpr std::array<int, kLines> kXySectionField = {1068, 1069, 1086, 1087, 1092, 1093};
// BLRIB
inline constexpr int kBase1Button = 1090, kBase2Button = 1000, kZ1Button = 1091, kZ2Button = 1002;
inline constexpr int kBaseLine2 = 1092, kZ2 = 1093;
inline constexpr std::array<int, kLines> kBlRibField = {1031, 1065, 1066, 1067, 1072, 1224};
inline constexpr std::array<int, kLines> kBlSectionField = {1068, 1069, 1086, 1087, 1225, 1129};
}  // namespace rib_ctl

// The protected constructor is reached only through the two rib dialogs, which pass rib_ctl's
// arrays.
class CRibSurfaceDlg : public CSurfaceDlg {
 protected:
  CRibSurfaceDlg(int templateId, SurfaceDialogTexts& texts, std::vector<platform::ControlSpec> controls,
                 const std::array<int, rib_ctl::kLines>& ribFields,
                 const std::array<int, rib_ctl::kLines>& sectionFields);
  void Refresh() override;
  void OnClick(int id) override;
  bool RowFieldFocused(int id) override;

 private:
  // These are references, not copies: the arrays passed in must outlive the dialog, which
  // rib_ctl's constants do.
  const std::array<int, rib_ctl::kLines>& ribFields_;
  const std::array<int, rib_ctl::kLines>& sectionFields_;
};

class CXyRibSurfaceDlg : public CRibSurfaceDlg {
 public:
  explicit CXyRibSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void OnClick(int id) override;
};

class CTwoBaseRibSurfaceDlg : public CRibSurfaceDlg {
 public:
  explicit CTwoBaseRibSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void OnClick(int id) override;
};

// --- IDD 191 REF ---------------------------------------------------------------------
namespace ref_ctl {
// REF moves, mirrors or rotates a referenced surface. Its three line fields belong to that form.
inline constexpr int kReferenced = 1029, kReferenceButton = 1094;
inline constexpr int kMove = 1095, kOffset = 1096, kMirror = 1098, kZMove = 1099;
inline constexpr int kZRotation = 1097, kXRotation = 1101, kYRotation = 1102;
inline constexpr int kLine1 = 1009, kLine2 = 1017, kLine3 = 1100;
// REF's name limit of 22 replaces the default kNameLimit of 19.
inline constexpr int kNameLimit = 22, kReferencedLimit = 26;
}  // namespace ref_ctl

// REF handles Enter and focus itself, around the reference choice and the form switch.
class CRefSurfaceDlg : public CSurfaceDlg {
 public:
  explicit CRefSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  void Refresh() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnOk() override;

 private:
  void ChooseReference();
  void Reform(int mode);
};

// --- IDD 192 FLT and P+FLT ---------------------------------------------------------------
namespace fillet_ctl {
// FLT and P+FLT share one template; the pencil buttons and the groups tell their layouts apart.
inline constexpr int kSurface1 = 1029, kSurface2 = 1030, kGuide = 1031, kRLine = 1065;
inline constexpr int kSurface1Button = 1101, kSurface2Button = 1000, kGuideButton = 1102;
inline constexpr int kCurve = 1107, kLine = 1108, kExtend = 1109;
inline constexpr int kPencilOn = 1103, kPencilOff = 1040;
inline constexpr int kOff = 1096, kSlope = 1041, kScale = 1042, kRib = 1081;
inline constexpr int kTypeGroup = 2131, kPencilGroup = 2132, kRibGroup = 2133, kShapeGroup = 2134;
inline constexpr int kLines = 5;
// A five-line table of radius and point fields.
inline constexpr std::array<int, kLines> kRadius = {1066, 1067, 1068, 1069, 1073};
inline constexpr std::array<int, kLines> kPoint = {1076, 1442, 1079, 1072, 1075};
inline constexpr std::array<int, kLines> kLabel = {2141, 2142, 2143, 2144, 2145};
}  // namespace fillet_ctl

// PlusFillet selects the P+FLT layout. ChooseSurface picks the first or the second surface.
class CFilletSurfaceDlg : public CSurfaceDlg {
 public:
  explicit CFilletSurfaceDlg(SurfaceDialogTexts& texts);

 protected:
  bool OnInit() override;
  void Refresh() override;
  void OnClick(int id) override;
  bool RowFieldFocused(int id) override;

 private:
  bool PlusFillet() const;
  void ChooseSurface(bool second);
  void Rib();
};

}  // namespace dorn
