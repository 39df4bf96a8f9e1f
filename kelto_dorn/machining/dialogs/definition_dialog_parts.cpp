/*
 * Fills and reads the controls that several definition dialogs share, working directly on the
 * dialog passed in and on the global definition, curve, post and capsule-name tables. Each combo
 * is cleared with ResetContent and rebuilt on every call. Post combo rows are the post number
 * minus one, so FillPostCombo and StorePostChoice rely on the same offset. The ATC origin fields
 * registered here write into g_curMachiningDef and the current step at commit time, not into a
 * definition captured when they were added.
 */
#include "kelto_dorn/machining/dialogs/definition_dialog_parts.h"

#include <algorithm>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/post_table.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/machining/curve_items.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "platform/text.h"

namespace dorn {
namespace {

// The number is printed with two digits: post 7 gives "No.07::" followed by the post's name. Post
// 0, or a number at or past PostCount, gives the prefix alone.
std::string PostLine(int number) {
  char line[96];
  std::snprintf(line, sizeof line, "No.%02d::", number);
  std::string text = line;
  if (number >= 1 && number < PostCount()) text += platform::FieldText(g_postTable[static_cast<std::size_t>(number)].name);
  return text;
}

}  // namespace

void FillPostCombo(platform::Dialog& dialog, int id, MachiningDefinition& d) {
  dialog.ResetContent(id);
  for (int i = 1; i < PostCount(); ++i) dialog.AddItem(id, PostLine(i));
  // A definition with post 0 takes the current post, and that post is written back into it.
  if (d.generalA == 0) d.generalA = g_currentPost;
  const int row = d.generalA - 1;
  // Post 1 is row 0. When the row can't be selected, the post's line is shown as the combo's text
  // instead.
  if (!dialog.SetCurSel(id, row)) dialog.SetText(id, PostLine(d.generalA));
}

void StorePostChoice(platform::Dialog& dialog, int id, MachiningDefinition& d) {
  const int row = dialog.GetCurSel(id);
  // When nothing is selected (-1), the stored post is left unchanged.
  if (row >= 0) d.generalA = row + 1;
}

void FillWorkOffsetCombo(platform::Dialog& dialog, int id, int selection) {
  dialog.ResetContent(id);
  for (const char* g : {" G54 ", " G55 ", " G56 ", " G57 ", " G58 ", " G59 "}) dialog.AddItem(id, g);
  dialog.SetCurSel(id, selection);
}

std::vector<int> FillCurveCombo(platform::Dialog& dialog, int id, MachiningDefinition& d) {
  dialog.ResetContent(id);
  std::vector<int> rows;
  const int n = CountCurveItems(d);
  for (int item = 0; item < n; ++item) {
    const int curve = FindCurveByKey(d.curves[item].key);
    if (curve < 0 || curve >= g_curveCount) continue;
    dialog.AddItem(id, platform::FieldText(g_curveTable[static_cast<std::size_t>(curve)].name));
    // The selected row is the number of rows added so far, not the item index, because unresolved
    // items are skipped. For example, if item 1 doesn't resolve, item 2 lands in row 1.
    if (item == g_curContourItem) dialog.SetCurSel(id, static_cast<int>(rows.size()));
    rows.push_back(item);
  }
  return rows;
}

const CurveRecord* CurveOfListItem(const MachiningDefinition& d, int item) {
  // An out-of-range item is clamped to the first or last list entry rather than rejected.
  const int curve = FindCurveByKey(d.curves[std::clamp(item, 0, kCurveItemCount - 1)].key);
  return curve >= 0 && curve < g_curveCount ? &g_curveTable[static_cast<std::size_t>(curve)] : nullptr;
}

void AddAtcOriginFields(NumericFieldSet& f, int atcX, int atcY, int atcZ, int moveZ) {
  f.Add({atcX, [](double v) { g_curMachiningDef.value[3] = v; }, [] { return NumberText(g_curMachiningDef.value[3]); }});
  f.Add({atcY, [](double v) { g_curMachiningDef.value[4] = v; }, [] { return NumberText(g_curMachiningDef.value[4]); }});
  f.Add({atcZ, [](double v) { g_curMachiningDef.zOrigin = v; }, [] { return NumberText(g_curMachiningDef.zOrigin); }});
  f.Add({moveZ,
         [](double v) {
           g_curMachiningDef.holeIPoint = v;
           // The move Z value goes both to the definition and to the current step's toolMoveZ, but
           // the field always shows the definition's copy.
           CurrentStep().toolMoveZ = v;
         },
         [] { return NumberText(g_curMachiningDef.holeIPoint); }});
}

void ChooseNameFromCapsuleList(platform::Dialog& dialog, int nameId) {
  const int slot = g_curDefinitionSlot;
  if (slot < 0 || slot >= kMachiningSlotCount) return;
  char (&name)[64] = g_machiningIndexTable.records[static_cast<std::size_t>(slot)].name;
  if (g_conditionOpeners.capsuleNames) {
    // ModalDepth is raised around the capsule list so that it counts as a nested modal, and it is
    // never lowered below zero.
    ++ModalDepth;
    const int answer = g_conditionOpeners.capsuleNames();
    if (ModalDepth > 0) --ModalDepth;
    // Only answer 1 renames the slot; any other answer just shows the existing name again.
    if (answer == 1) platform::SetFieldText(name, JoinChosenName(g_textBuffer, platform::FieldText(name)));
  }
  dialog.SetText(nameId, platform::FieldText(name));
}

void ShowFigureAndTransformButtons(platform::Dialog& dialog, const MachiningDefinition& d, int nameButtonId, int moreId,
                                   int moveId, int multiPieceId) {
  const ConditionOpeners& o = g_conditionOpeners;
  dialog.SetCheck(moreId, CountCurveItems(d) >= 2);
  dialog.SetCheck(moveId, d.moveEntries[0].word0 != 0);
  const MultiPieceEntry& m = d.multiPieceEntries[0];
  // The multi-piece button is checked when any of the first entry's four words is nonzero.
  dialog.SetCheck(multiPieceId, (m.word[0] | m.word[1] | m.word[2] | m.word[3]) != 0);
  dialog.Enable(moveId, static_cast<bool>(o.move));
  dialog.Enable(multiPieceId, static_cast<bool>(o.multiPiece));
  dialog.Enable(nameButtonId, static_cast<bool>(o.capsuleNames));
}

}  // namespace dorn
