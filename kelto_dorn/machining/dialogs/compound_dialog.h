#pragma once
// The compound list of a 2.5-axis definition (323, contours with their
// section figure, section direction, feed and GOR) and of a 3-axis surface
// definition (325, surfaces with their feed and GOR): one class with a twin
// table. Seven rows of the curve list show at a time (first row 0-25, so
// items 0-31 can be reached); the start and end point of the compound are
// those of the first step's cut-in and overrun. Rows are inserted and
// deleted within items 0-78: item 79 is always left free.
//
// End codes: 1 (登 録 and Cancel alike, the edits kept), 101 pick the row's
// contour, 201 its section figure, 301 its GOR figure; the row concerned is
// left in g_curContourItem.
#include "platform/dialog.h"

namespace dorn {

inline constexpr int kCompoundContourDialogId = 323;
inline constexpr int kCompoundSurfaceDialogId = 325;
inline constexpr int kCompoundRows = 7;
inline constexpr int kCompoundLastFirstRow = 25;
inline constexpr int kCompoundAppendLimit = 32;  // the head button appends within items 0-31

namespace compound_ctl {
inline constexpr int kSide[kCompoundRows] = {1000, 1001, 1002, 1003, 1004, 1005, 1006};
inline constexpr int kFigure[kCompoundRows] = {1008, 1029, 1030, 1031, 1065, 1066, 1067};
inline constexpr int kSection[kCompoundRows] = {1122, 1123, 1124, 1125, 1126, 1127, 1128};
inline constexpr int kDirection[kCompoundRows] = {1080, 1096, 1097, 1460, 1461, 1462, 1132};
inline constexpr int kFeed[kCompoundRows] = {1079, 1094, 1095, 1459, 1458, 1457, 1130};
inline constexpr int kGor[kCompoundRows - 1] = {1087, 1092, 1093, 1115, 1116, 1117};
inline constexpr int kStart = 1222;
inline constexpr int kStartX = 1224;
inline constexpr int kStartY = 1225;
inline constexpr int kEnd = 1223;
inline constexpr int kEndX = 1129;
inline constexpr int kEndY = 1226;
inline constexpr int kFigureHead = 1152;
inline constexpr int kSectionHead = 1155;
inline constexpr int kDirectionHead = 1041;
inline constexpr int kFeedHead = 1053;
inline constexpr int kGorHead = 1179;
inline constexpr int kInsert = 1070;
inline constexpr int kDelete = 1071;
inline constexpr int kReset = 1131;
inline constexpr int kRegister = 1178;
inline constexpr int kScroll = 1061;
}  // namespace compound_ctl

class CCompoundContourDlg : public platform::Dialog {
 public:
  CCompoundContourDlg() : CCompoundContourDlg(false) {}

  int FirstRow() const { return firstRow_; }

 protected:
  explicit CCompoundContourDlg(bool surfaces);

  bool OnInit() override;
  void OnShow() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnScroll(int id) override;
  void OnOk() override;
  void OnCancel() override;

 private:
  void Refresh();
  void Commit();
  void ScrollTo(int firstRow);
  // A row's contour, surface, section or GOR cell: the insert and delete
  // modes, else the cell's own operation.
  void RowOperation(int column, int row);
  bool InsertOrDelete(int item);
  void ChooseSurfaces(int item);
  void AskGor(int item);
  void AskPoint(bool end);
  void Register();

  bool surfaces_;
  int firstRow_ = 0;
  int focusField_ = 0;  // 41-47 F_CODE, 61-67 section direction of rows 1-7
};

class CCompoundSurfaceDlg : public CCompoundContourDlg {
 public:
  CCompoundSurfaceDlg() : CCompoundContourDlg(true) {}
};

// Run the dialogs modally; they return their end code.
int RunCompoundContourDialog();
int RunCompoundSurfaceDialog();

}  // namespace dorn
