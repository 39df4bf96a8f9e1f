#pragma once
// The screw lead dialog (270, "スクリュー::リード登録"): the drawing's lead
// table (".SCW") in rows of 45 degrees, nine rows at a time under a scroll
// bar, built from the current step's entry pitch, exit pitch and exit
// position (step doubles 64, 72 and 104 of the working definition) or
// edited row by row and at the entry and the exit (セット入口部 /
// セット出口部 arm a double click on the list box). 登 録 writes the file
// and ends with 1 when the table has records; a file that cannot be written
// is named and the dialog stays open. Cancel puts back the three step
// values it opened with and ends with 2.
#include <string>

#include "platform/dialog.h"
#include "shared/handover/screw_lead_record.h"

namespace dorn {

inline constexpr int kScrewLeadDialogId = 270;

namespace lead_ctl {
inline constexpr int kStore = 33059;
inline constexpr int kCancel = 2;
inline constexpr int kEntryPitch = 1008, kExitPitch = 1029, kExitPosition = 1030;
inline constexpr int kSetEntry = 1405, kSetExit = 1406, kReset = 1407;
inline constexpr int kList = 1410, kScroll = 1411;
// Row r (0..8): angle, turns, lead (editable), part.
inline constexpr int kRowAngle = 1500, kRowTurns = 1510, kRowLead = 1520, kRowPart = 1530;
// The frame that holds row r's cells on one line.
inline constexpr int kRowGroup = 1540;
inline constexpr int kRows = 9;
inline constexpr int kScrollLast = 180;
}  // namespace lead_ctl

class CScrewLeadDlg : public platform::Dialog {
 public:
  CScrewLeadDlg();
  const handover::ScrewLeadTable& Table() const { return table_; }

 protected:
  bool OnInit() override;
  void OnClick(int id) override;
  void OnFocusGained(int id) override;
  void OnSelectionChanged(int id) override;
  void OnDoubleClick(int id) override;
  void OnScroll(int id) override;
  void OnOk() override;
  void OnCancel() override;

 private:
  void Display();
  void Commit();
  void Disarm();

  handover::ScrewLeadTable table_{};
  double kept_[3] = {};  // the step's entry pitch, exit pitch, exit position
  int pending_ = 0;      // the edit under edit, 0 none
  int armed_ = 0;        // kSetEntry or kSetExit while armed
  int top_ = 0;          // the first row shown
};

// Runs the dialog on the current step; its end code.
int RunScrewLeadDialog();

// Installs the print-out of the lead list (print mode 50, command 33060):
// the drawing's ".SCW" and, when the working definition is a screw, the
// pitches of its current step, one line per step of 1.5 character heights
// down the page.
void InstallScrewLeadPrint();

}  // namespace dorn
