#pragma once
// Program-wide state of the surfaces: the current record through which every
// surface is read and written, the document's 256 surface slots (slot i is
// the i-th surface; SurfaceIndexTable in app_state.h names them), the words
// of a surface command in progress, what the surface lists chose, and the
// working copy of the 3-D model steps "$QUP.@@@".
// Defined in surface_state.cpp; ResetSurfaceState() returns it to zero.
#include <array>
#include <vector>

#include "kelto_dorn/app/definition_index_record.h"
#include "kelto_dorn/surfaces/surface_definition.h"
#include "shared/handover/model_steps.h"

namespace dorn {

extern SurfaceDefinition g_curSurface;
extern std::array<SurfaceDefinition, kSurfaceSlotCount> g_surfaceSlots;

// --- A surface command in progress (one at a time) -------------------------
// The section counter: the row of the next section, rib or R point that a
// pick fills (0 at command start; a dialog's table sets it to its row).
extern int g_surfaceSection;
// The first table row a surface dialog shows; a command starts it at 0 and
// the tables' scroll bars move it, so a reopened dialog shows the same rows.
extern int g_surfaceListPosition;
// The re-pick word: 0 while the pick sequence collects a new surface, 1024
// while a repeating collection (sections, ribs) goes on, and otherwise the
// value a dialog runner set when it sent the user to pick one item (1, 1025,
// 200 radius, 300 R point, 500 ribs): the pick then goes back to the dialog.
extern int g_surfaceRepick;
inline constexpr int kRepickCollecting = 1024;
// The edit word: 0 a new surface, 1 an edit opened from the definition list,
// 0x1000 back to the list once the command ends.
extern int g_surfaceEditFlag;
inline constexpr int kEditFromList = 1;
inline constexpr int kEditBackToList = 0x1000;
// 1 while a surface command is active.
extern int g_surfaceCommandActive;

// --- The lists -------------------------------------------------------------
// Which kinds the surface list offers (SurfaceListMode, 9.103's word and the
// machining definitions' SurfaceListFilter are one storage): the caller sets
// it just before the list opens, every list sets it back to 0 when it closes.
extern int SurfaceListFilter;
extern int& SurfaceListMode;
// The surfaces the last list chose, as SurfaceIndexTable indices in the order
// they were chosen. The lists hand back indices, never names: two surfaces
// may share a name.
extern std::vector<int> g_chosenSurfaces;
// The "GRAPHIC上書き" switch of the lists and the model table: a surface
// handed to the 3-D model takes a colour of its own key. Cleared at start-up
// and at the end.
extern int GraphicOverwrite;

// --- The 3-D model steps ---------------------------------------------------
// The working copy of "$QUP.@@@" (model_steps.h reads and writes it).
extern handover::QupSettings g_qupSettings;

void ResetSurfaceState();

// Resets g_curSurface to the reset record.
void ResetSurfaceRecord();

// Resets g_curSurface, clears SurfaceIndexTable (count, current slot, index
// in progress, every index record) and writes the reset record into all 256
// surface slots.
void ClearSurfaceTable();

}  // namespace dorn
