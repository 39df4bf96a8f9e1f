#pragma once
// What every surface dialog shares: the runner's title and the surface's
// name (field 1008), curve fields whose focus acts as their pick button (the
// dialog ends with the field's pick code, so curve names are never typed), Z
// fields and buttons that open the Z value dialog, Enter that commits the
// field being edited and moves the focus to the main button, and a table of
// rows with its scroll bar and INS / DEL line modes.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "kelto_dorn/machining/dialogs/row_list_controls.h"
#include "kelto_dorn/surfaces/surface_definition.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_rows.h"
#include "platform/dialog.h"

namespace dorn {

namespace surface_ctl {
inline constexpr int kName = 1008;
inline constexpr int kRegister = 1047;
inline constexpr int kModel = 1038;
inline constexpr int kCancel = 1001;
inline constexpr int kInsert = 1070;
inline constexpr int kDelete = 1071;
inline constexpr int kScroll = 1061;
inline constexpr int kNameLimit = 19;
inline constexpr int kCurveNameLimit = 26;
}  // namespace surface_ctl

// The text a curve field shows for a key: the curve's name, " ---------- "
// for none.
std::string CurveFieldText(std::int32_t key);

// A table of rows shown a few lines at a time: the first row shown is the
// surface command's shared list position; the scroll bar moves it; INS and
// DEL toggle the line mode.
class SurfaceTableView {
 public:
  SurfaceTableView(SurfaceRows rows, int lines, int lastTop, int pageStep)
      : rows_(rows), lines_(lines), lastTop_(lastTop), pageStep_(pageStep) {}

  void Open(platform::Dialog& dialog);
  int Top() const;
  int Lines() const { return lines_; }
  SurfaceRows Rows() const { return rows_; }
  // The scroll bar moved: true when it was the table's.
  bool Scrolled(platform::Dialog& dialog, int id);
  // INS or DEL pressed: true when it was one of them.
  bool ModeButton(platform::Dialog& dialog, int id);

  enum class Entry { Pick, Changed, Nothing };
  // A row's field took the focus: in line mode 0 the row may be picked when
  // `pickable`; in line mode 1 an empty row is inserted there, in 2 the row
  // removed.
  Entry Enter(int row, bool pickable);

 private:
  SurfaceRows rows_;
  int lines_;
  int lastTop_;
  int pageStep_;
  RowEditModes modes_;
};


class CSurfaceDlg : public platform::Dialog {
 public:
  CSurfaceDlg(int templateId, SurfaceDialogTexts& texts, std::vector<platform::ControlSpec> controls,
              int colourScheme, int mainButton, int nameLimit = surface_ctl::kNameLimit);

  platform::DialogColors Colors() override;

 protected:
  bool OnInit() override;
  void OnScroll(int id) override;
  void OnFocusGained(int id) override;
  void OnFocusLost(int id) override;
  void OnOk() override;
  void OnCancel() override;

  // Shows the record in the controls.
  virtual void Refresh() = 0;
  // Takes a typed field into the record (numbers of the SCALE table ...).
  virtual void CommitField(int id) { (void)id; }
  // A table row's field gained the focus (the dialogs with a table).
  virtual bool RowFieldFocused(int id) {
    (void)id;
    return false;
  }

  // Giving the focus to `field` ends the dialog with `code`.
  void PickOnFocus(int field, int code) { pickFields_.emplace_back(field, code); }
  // Giving the focus to `field` opens the Z dialog of base line `which`.
  void ZOnFocus(int field, int which) { zFields_.emplace_back(field, which); }

  // The name back to the runner, then the end.
  void EndWith(int code);
  // Commits the field being edited, then ends (登録, モデル).
  void StoreAndEnd(int code);
  void ShowCurve(int id, std::int32_t key) { SetText(id, CurveFieldText(key)); }
  // "[ %s ]" with the Z surface's name, or the Z value.
  void ShowZ(int id, int which);
  // A typed Z is taken first (only without a Z surface), then the Z dialog.
  void AskZ(int field, int which);
  // Radio-style buttons: checks `on` alone among `group`.
  void CheckOnly(std::initializer_list<int> group, int on);

  // The dialog shows a table of rows (its scroll bar, INS and DEL).
  void UseTable(SurfaceRows rows, int lines, int lastTop, int pageStep);
  SurfaceTableView& Table() { return *table_; }
  // The store buttons when they have other ids than 登録 1047 and モデル 1038.
  void SetStoreButtons(int registerId, int modelId) { registerButton_ = registerId, modelButton_ = modelId; }
  // What every surface dialog's buttons do alike: INS and DEL of its table;
  // "登録" and "モデル", which take the field being edited and close the
  // table's gaps first; "ｷｬﾝｾﾙ". True when `id` was one of them.
  bool CommonClick(int id);
  // A surface chosen from the list of those a surface may be made of (REF,
  // the fillets); 0 when none was chosen, or the one chosen is this surface
  // or made of it (refused with a beep).
  std::int32_t ChooseSurfaceForThis();

  static SurfaceDefinition& S();

  SurfaceDialogTexts& texts_;
  int mainButton_;

 private:
  int colourScheme_;
  int nameLimit_;
  int registerButton_ = surface_ctl::kRegister;
  int modelButton_ = surface_ctl::kModel;
  std::optional<SurfaceTableView> table_;
  std::vector<std::pair<int, int>> pickFields_;
  std::vector<std::pair<int, int>> zFields_;
  bool ending_ = false;
};

}  // namespace dorn
