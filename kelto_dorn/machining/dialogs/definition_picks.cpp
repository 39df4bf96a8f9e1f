/*
 * Helpers that end a definition dialog so the flow can take a pick from the drawing, run a hole
 * transform or draw-list opener, and remove the current figure. Before ending the dialog, each one
 * resets the shared pick globals.
 */
#include "kelto_dorn/machining/dialogs/definition_picks.h"

#include <algorithm>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/machining/curve_items.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/dialogs/definition_dialog_parts.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "kelto_dorn/tooldb/tool_table.h"

namespace dorn {

// With kPickMore, the next free item becomes current: with 5 items, the pick lands at item 5. A
// full list beeps and returns false without ending the dialog.
bool EndDefinitionForPick(platform::Dialog& dialog, const MachiningDefinition& d, int code, PickStateReset reset) {
  if (code == kPickMore) {
    const int n = CountCurveItems(d);
    // The lists fill items 0-78; item 79 stays free (a compound's insert
    // and delete clear it), so a pick there would be lost.
    if (n > kLastCurveItem) {
      SignalBeep();
      return false;
    }
    g_curContourItem = n;
  }
  if (reset == PickStateReset::ContourPicks) {
    g_definitionPickCount = 0;
  } else {
    // Any other reset clears the step button, the tool index and the step insert and delete modes.
    g_stepButtonNumber = g_curToolIndex = g_stepDeleteMode = g_stepInsertMode = 0;
  }
  FocusedEditIndex = 0;
  dialog.EndDialog(code);
  return true;
}

bool RunHoleTransformOpener(platform::Dialog& dialog, int button, const std::function<int()>& opener, int pickCode) {
  if (!opener) return false;
  dialog.SetCheck(button, 1);
  const int code = opener();
  if (code == pickCode) {
    g_pickResumeCode = code;
    dialog.EndDialog(code);
    return false;
  }
  if (code == 1 || code == 2) g_pickResumeCode = g_curStepIndex = g_curContourItem = 0;
  return true;
}

void RunDrawListForPick(platform::Dialog& dialog) {
  if (g_conditionOpeners.runDrawFigureList && g_conditionOpeners.runDrawFigureList() == kPickDraw) {
    dialog.EndDialog(kPickDraw);
  }
}

bool RemoveCurrentFigure(platform::Dialog& dialog, int comboId, MachiningDefinition& d, std::vector<int>& rows) {
  // The list is left as it is when it has fewer than two figures or when message 12 is refused.
  // The index that RemoveCurveItem returns is floored at 0.
  if (CountCurveItems(d) < 2 || ShowMessage(12) != kAnswerYes) return false;
  g_curContourItem = std::max(0, RemoveCurveItem(d, g_curContourItem));
  rows = FillCurveCombo(dialog, comboId, d);
  return true;
}

}  // namespace dorn
