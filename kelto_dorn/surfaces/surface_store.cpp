// Storing surfaces: see surface_store.h.
#include "kelto_dorn/surfaces/surface_store.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/surfaces/model_steps.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_flow_steps.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace dorn {

namespace {

// Keys run from 4000 in steps of 100 up to 7100, which gives 32 keys. The second round starts at
// 4050 and ends at 7050, which gives 31 more. That makes the 63 keys of the sequence.
constexpr std::int32_t kFirstSurfaceKey = 4000;
constexpr std::int32_t kSurfaceKeyStep = 100;
constexpr std::int32_t kLastSurfaceKey = 7100;
constexpr std::int32_t kSecondRoundKey = 4050;
// Enough steps to enter the sequence from any key and go once round its 63.
constexpr int kKeyWalkLimit = 128;
// The question is bounded before each name is appended (characters).
constexpr std::size_t kQuestionLimit = 300;

// Returns a printf pattern that takes the key. FLT and WIRE each serve two kinds. A value outside
// the listed kinds falls out of the switch and gets nullptr, so MakeSurfaceName leaves the name
// empty.
const char* DefaultNamePattern(std::int32_t kind) {
  switch (static_cast<SurfaceKind>(kind)) {
    case SurfaceKind::Roll:
      return "ROLL_%d";
    case SurfaceKind::Xz:
      return "XZ_%d";
    case SurfaceKind::Gl:
      return "GL_%d";
    case SurfaceKind::Yz:
      return "YZ_%d";
    case SurfaceKind::Xy:
      return "XY_%d";
    case SurfaceKind::XyRib:
      return "XYRIB_%d";
    case SurfaceKind::Space:
      return "SPACE_%d";
    case SurfaceKind::Scale:
      return "SCALE_%d";
    case SurfaceKind::Bl:
      return "BL_%d";
    case SurfaceKind::BlRib:
      return "BLRIB_%d";
    case SurfaceKind::Ref:
      return "REF_%d";
    case SurfaceKind::Fillet:
    case SurfaceKind::FilletWall:
      return "FLT_%d";
    case SurfaceKind::PlusFillet:
      return "P+FLT_%d";
    case SurfaceKind::Wire4:
    case SurfaceKind::Wire2:
      return "WIRE_%d";
  }
  return nullptr;
}

bool InSlots(int slot) { return slot >= 0 && slot < kSurfaceSlotCount; }

// The stored count is clamped to 0 ... kSurfaceSlotCount, so the loops below never read past the
// records even if the count is out of range.
int Count() { return std::min(std::max(g_surfaceIndexTable.count, 0), kSurfaceSlotCount); }

// There is no bounds check here: callers keep `index` below Count() or test it with InSlots first.
DefinitionIndexRecord& Record(int index) { return g_surfaceIndexTable.records[static_cast<std::size_t>(index)]; }

// The record behind the last surface is kept cleared.
void ClearRecordBehindLast() {
  const int count = g_surfaceIndexTable.count;
  // A full table has no record behind its last, so there is nothing to clear.
  if (!InSlots(count)) return;
  DefinitionIndexRecord& r = Record(count);
  // MakeSurfaceName writes a new surface's record at this position before the surface is counted.
  // Clearing it drops a record that was never registered.
  r.key = r.slot = r.kindCode = 0;
  r.name[0] = '\0';
}

// Only counted records are searched, so the uncounted record behind the last never blocks a key.
bool KeyInUse(std::int32_t key) {
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    if (Record(i).key == key) return true;
  }
  return false;
}

// The key after `key` in the sequence: +100 up to 7100; past it the first
// round (4000 ... 7100) goes on with the second (4050 ... 7050), and the
// second with the first, so a walk meets every key.
std::int32_t FollowingKey(std::int32_t key) {
  const std::int32_t next = key + kSurfaceKeyStep;
  // The `next > 0` test also sends an overflowed sum back into the sequence.
  if (next <= kLastSurfaceKey && next > 0) return next;
  // Examples: 7100 gives 7200, which is past the end, and 7100 % 100 == 0, so the result is 4050.
  // 7050 gives 7150, and 7050 % 100 == 50, so the result is 4000.
  return key % kSurfaceKeyStep == 0 ? kSecondRoundKey : kFirstSurfaceKey;
}

// The surfaces a stored surface is made of: its Z sources, the surface a REF
// reforms, the surfaces a fillet joins.
void AddReferences(const SurfaceDefinition& s, std::vector<std::int32_t>& out) {
  for (std::int32_t key : {s.zSurface1, s.zSurface2}) {
    // 0 and kNoCurveKey both mean that no Z source was chosen.
    if (key != 0 && key != kNoCurveKey) out.push_back(key);
  }
  // Only for REF does curvesB[0] hold a surface key: the surface being reformed.
  if (s.kind == static_cast<std::int32_t>(SurfaceKind::Ref) && s.curvesB[0] != kNoCurveKey) out.push_back(s.curvesB[0]);
}

}  // namespace

bool PutSurface(int slot) {
  if (!InSlots(slot)) {
    ShowErrorCode(kErrorSurfacesFull);
    return false;
  }
  g_surfaceSlots[static_cast<std::size_t>(slot)] = g_curSurface;
  return true;
}

bool GetSurface(int slot) {
  if (!InSlots(slot)) {
    // The working record is reset first, so a failed get never leaves the previous surface in
    // g_curSurface.
    ResetSurfaceRecord();
    ShowErrorCode(kErrorSurfacesFull);
    return false;
  }
  g_curSurface = g_surfaceSlots[static_cast<std::size_t>(slot)];
  return true;
}

std::int32_t NextSurfaceKey() {
  const int count = Count();
  std::int32_t key = kFirstSurfaceKey;
  if (count > 0) {
    // The search starts after the last record's key, not after the highest key. Example: with a
    // last key of 7100, the sum is 7200, so the search starts at 4050.
    key = Record(count - 1).key + kSurfaceKeyStep;
    // `key <= 0` catches an overflowed sum or a bad stored key.
    if (key > kLastSurfaceKey || key <= 0) key = kSecondRoundKey;
  }
  // The walk makes at most 128 steps: more than enough to pass all 63 keys once from any start.
  for (int step = 0; step < kKeyWalkLimit; ++step) {
    if (!KeyInUse(key)) return key;
    key = FollowingKey(key);
  }
  // 0 means that no key is free. CanAddSurface and MakeSurfaceName both test for it.
  return 0;
}

bool CanAddSurface() { return g_surfaceIndexTable.count < kSurfaceSlotCount && NextSurfaceKey() != 0; }

void MakeSurfaceName() {
  // The record is written at position count but count is not raised here. RegisterSurface raises
  // it once the surface is stored.
  const int count = g_surfaceIndexTable.count;
  if (!InSlots(count)) return;
  const std::int32_t key = NextSurfaceKey();
  if (key == 0) return;
  DefinitionIndexRecord& r = Record(count);
  r.key = key;
  r.slot = g_surfaceIndexTable.currentSlot;
  r.kindCode = g_curSurface.kind;
  // The name is zeroed whole, so a kind without a pattern leaves an empty name.
  std::memset(r.name, 0, sizeof r.name);
  if (const char* pattern = DefaultNamePattern(g_curSurface.kind))
    std::snprintf(r.name, sizeof r.name, pattern, static_cast<int>(key));
  // RegisterSurface takes a nonzero g_curSurface.key as the sign that this new surface got a
  // record.
  g_curSurface.key = key;
}

bool RegisterSurface(int code) {
  // The list flag advances whatever the code, so even a cancelled edit returns to the list.
  if (g_surfaceEditFlag == kEditFromList) g_surfaceEditFlag = kEditBackToList;
  bool stored = false;
  std::int32_t key = 0;
  if (code > 0) {
    const int slot = g_surfaceIndexTable.currentSlot;
    const int count = g_surfaceIndexTable.count;
    if (slot >= 0 && slot < count) {
      // An edit always stores: the surface keeps its slot.
      stored = PutSurface(slot);
    } else if (slot == count && count < kSurfaceSlotCount && g_curSurface.key != 0) {
      // A new surface behind the last; its index record was made with its key.
      stored = PutSurface(slot);
      // The count is raised only after a successful store. This makes the record written by
      // MakeSurfaceName part of the table.
      if (stored) ++g_surfaceIndexTable.count;
    } else {
      // Reached when the slot lies past count, the table is full, or a new surface has no key.
      ShowErrorCode(kErrorSurfacesFull);
    }
    if (stored) key = g_surfaceSlots[static_cast<std::size_t>(slot)].key;
  }
  // The key was read before the reset below, so the model step gets the stored surface's key.
  if (stored && code == surface_result::kStoreAndModel) StartModelOfSurface(key);
  ResetSurfaceRecord();
  g_surfaceListPosition = 0;
  // After a new surface is counted, this clears the next, empty record. When nothing was stored,
  // it wipes the record that MakeSurfaceName wrote.
  ClearRecordBehindLast();
  return stored;
}

void RemoveSurface(int index) {
  if (index == kAllSurfaces) {
    ClearSurfaceTable();
    return;
  }
  const int count = Count();
  if (index < 0 || index >= count) return;
  // The slots from `slot` + 1 up to the last each move down one, and the freed last slot is reset.
  const int slot = Record(index).slot;
  if (InSlots(slot)) {
    for (int s = slot + 1; s < count; ++s)
      g_surfaceSlots[static_cast<std::size_t>(s - 1)] = g_surfaceSlots[static_cast<std::size_t>(s)];
    g_surfaceSlots[static_cast<std::size_t>(count - 1)] = ResetSurfaceDefinition();
  }
  // The records behind `index` each move up one, and each one's slot is renumbered to its new
  // position. Example: with count 3, removing index 1 moves record 2 to position 1 with slot 1,
  // and record 2 is then cleared.
  for (int i = index; i < count - 1; ++i) {
    DefinitionIndexRecord& r = Record(i);
    const DefinitionIndexRecord& next = Record(i + 1);
    r.key = next.key;
    r.kindCode = next.kindCode;
    std::memcpy(r.name, next.name, sizeof r.name);
    r.slot = i;
  }
  g_surfaceIndexTable.count = count - 1;
  Record(count - 1) = DefinitionIndexRecord{};
  // The current slot points behind the last surface, where a new surface goes.
  g_surfaceIndexTable.currentSlot = g_surfaceIndexTable.count;
}

bool DeleteSurfaces(std::span<const int> list) {
  // An empty list, or one that ends at once, returns false without asking.
  if (list.empty() || list[0] == kAllSurfaces) return false;
  std::vector<int> indices;
  for (int index : list) {
    if (index == kAllSurfaces) break;
    indices.push_back(index);
  }
  // Safe because `indices` holds at least list[0], which is not the end mark.
  const bool all = indices.front() == kAllSurfacesChosen;
  std::string text = platform::Sjis(" 曲面を削除しますか ??\n");
  if (all) {
    text += platform::Sjis(" [ 全曲面 ] ");
  } else {
    for (int index : indices) {
      // The limit is checked before a name is appended, so the text can pass 300 characters by one
      // name.
      if (text.size() >= kQuestionLimit) break;
      // Indices out of range are left out of the question. RemoveSurface ignores them too.
      if (index < 0 || index >= Count()) continue;
      text += " [" + platform::FieldText(Record(index).name) + "] ";
    }
  }
  const int answer =
      platform::ShowMessageBox({text, {}, platform::MessageButtons::YesNo, platform::MessageIcon::Question});
  bool removed = false;
  if (answer == platform::kIdYes) {
    removed = true;
    if (all) {
      RemoveSurface(kAllSurfaces);
    } else {
      for (std::size_t i = 0; i < indices.size(); ++i) {
        const int index = indices[i];
        RemoveSurface(index);
        // Each removal shifts the later records up, so later indices above it drop by one.
        // Example: {1, 3} removes 1, and then 2, which is the surface that was at 3.
        for (std::size_t j = i + 1; j < indices.size(); ++j) {
          if (indices[j] > index) --indices[j];
        }
      }
    }
  }
  // The current curve index is reset whether or not anything was removed.
  g_curCurveIndex = kNone;
  return removed;
}

void EditSurface(int index) {
  ClearCurrentFigure();
  // Setting the current slot to `index` makes RegisterSurface take its edit branch and store into
  // the same slot.
  g_surfaceIndexTable.currentSlot = g_surfaceIndexTable.indexInProgress = index;
  const int runner = RunnerOfSurfaceKind(g_curSurface.kind);
  if (runner < 0) {
    g_surfaceEditFlag = kEditFromList;
    return;
  }
  const int command = CommandOfSurfaceKind(g_curSurface.kind);
  // The engine hook is used when it is set. Otherwise the command is set directly.
  if (g_commandEngines.setActiveCommand) {
    g_commandEngines.setActiveCommand(command, 1);
  } else {
    g_curCommand = command;
  }
  g_surfaceEditFlag = kEditFromList;
  // Every pick the dialog asks for goes back to it.
  g_surfaceRepick = 1;
  const int result = surface_flow::RunDialogLoop(static_cast<SurfaceRunner>(runner));
  if (result == surface_result::kStore || result == surface_result::kStoreAndModel) {
    RegisterSurface(result);
    // The flag is set explicitly after the store, matching the cancelled case.
    g_surfaceEditFlag = kEditBackToList;
  } else if (result == surface_result::kCancelled) {
    g_surfaceEditFlag = kEditBackToList;
    ResetSurfaceRecord();
  }
  // Otherwise a pick was asked for: the pick sequence goes on with the edit.
}

bool WouldDependOnItself(std::int32_t surfaceKey, std::int32_t chosenKey) {
  if (chosenKey == 0 || chosenKey == kNoCurveKey) return false;
  // This is a depth-first walk over the keys that the chosen surface is made of. `seen` stops
  // loops among other surfaces. Example: surface 4000 choosing 4100, where 4100 has zSurface1
  // 4000: popping 4100 pushes 4000, and popping 4000 returns true.
  std::vector<std::int32_t> pending{chosenKey};
  std::vector<std::int32_t> seen;
  const int count = Count();
  while (!pending.empty()) {
    const std::int32_t key = pending.back();
    pending.pop_back();
    // The target is tested before `seen`, so reaching it by any path gives true.
    if (key == surfaceKey) return true;
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    for (int i = 0; i < count; ++i) {
      const DefinitionIndexRecord& r = Record(i);
      // A key without a stored record contributes nothing.
      if (r.key != key || !InSlots(r.slot)) continue;
      AddReferences(g_surfaceSlots[static_cast<std::size_t>(r.slot)], pending);
    }
  }
  return false;
}

}  // namespace dorn
