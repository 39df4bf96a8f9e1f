#pragma once
// The dialogs through which surfaces are chosen: the surface definition list
// (IDD 327) behind the edit and delete commands, the plain surface list
// (IDD 182) of the pick sequences, dialogs and machining definitions, the Z
// value dialog of a base line (IDD 180) and the model drawing table
// (IDD 194). The lists hand back SurfaceIndexTable indices through their
// line-to-index maps (g_chosenSurfaces): names are only shown.
#include <array>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace dorn {

inline constexpr int kSurfaceReferenceDialogId = 180;
inline constexpr int kSurfaceListDialogId = 182;
inline constexpr int kSurfaceTableDialogId = 194;
inline constexpr int kPitInSurfaceListDialogId = 327;
// The list dialogs' end code for "ALL".
inline constexpr int kSurfaceListAll = 9999;

namespace surface_list_ctl {
inline constexpr int kList = 1024;
inline constexpr int kChoose = 1178;  // IDD 327's "選択"; IDD 182's is 1
inline constexpr int kAll = 1000;
inline constexpr int kOverwrite = 1444;
inline constexpr int kEdit = 1175, kDelete = 1345, kCopy = 1344;
}  // namespace surface_list_ctl

class CPitInSurfaceListDlg : public platform::Dialog {
 public:
  // Opens in `mode` (0xF100 edit, 0xF300 delete).
  explicit CPitInSurfaceListDlg(int mode);
  // The mode the dialog ended in (the user may switch to copy).
  int Mode() const { return mode_; }

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
  void OnSelectionChanged(int id) override;
  void OnDoubleClick(int id) override;
  void OnCancel() override;

 private:
  void SetMode(int mode);
  void Choose();
  int mode_;
  std::vector<int> lineIndices_;  // SurfaceIndexTable index of each line
  std::vector<int> selected_;     // selected lines in list order
};

class CSurfaceListDlg : public platform::Dialog {
 public:
  CSurfaceListDlg();

 protected:
  bool OnInit() override;
  void OnShow() override;
  void OnClick(int id) override;
  void OnSelectionChanged(int id) override;
  void OnDoubleClick(int id) override;
  void OnOk() override { Choose(); }
  void OnCancel() override;

 private:
  void Close(int code);
  void Choose();
  std::vector<int> lineIndices_;
  std::vector<int> order_;  // selected lines in the order they were selected
};

namespace surface_reference_ctl {
inline constexpr int kValue = 1008, kLabel = 1039, kReference = 1000, kOk = 1043;
}  // namespace surface_reference_ctl

// The Z of base line 1 or 2 of g_curSurface, or the GOR value (10).
class CSurfaceReferenceDlg : public platform::Dialog {
 public:
  explicit CSurfaceReferenceDlg(int which);

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
  void OnOk() override;
  void OnCancel() override;

 private:
  void TakeTyped();
  void ChooseSurface();
  int which_;
  std::string shown_;  // what the field showed: left as it is, nothing changes
};

namespace surface_table_ctl {
inline constexpr int kLines = 7;
inline constexpr std::array<int, kLines> kName = {1008, 1029, 1030, 1031, 1065, 1066, 1067};
inline constexpr std::array<int, kLines> kResolution = {1378, 1379, 1380, 1381, 1382, 1383, 1384};
inline constexpr std::array<int, kLines> kSide = {1385, 1386, 1387, 1388, 1389, 1390, 1391};
inline constexpr std::array<int, kLines> kColour = {1000, 1001, 1002, 1003, 1004, 1005, 1006};
inline constexpr std::array<int, kLines> kLineLabel = {1148, 1149, 1150, 1151, 1152, 1155, 1156};
inline constexpr int kScroll = 1061, kInsert = 1070, kDelete = 1071, kReset = 1131;
inline constexpr int kWindOn = 1103, kWindOff = 1040, kOverwriteOn = 1104, kOverwriteOff = 1041;
inline constexpr int kFirstTop = 1, kLastTop = 24;
}  // namespace surface_table_ctl

// The model drawing table on g_qupSettings: rows 1 to 31, seven shown.
class CSurfaceTableDlg : public platform::Dialog {
 public:
  CSurfaceTableDlg();

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnScroll(int id) override;
  void OnCancel() override;

 private:
  void Refresh();
  void ScrollTo(int top);
  int top_ = surface_table_ctl::kFirstTop;
  bool insert_ = false;
  bool remove_ = false;
};

}  // namespace dorn
