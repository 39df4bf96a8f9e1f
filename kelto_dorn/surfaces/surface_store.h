#pragma once
// Storing surfaces: the working record g_curSurface put into and got from the
// document's slots, a new surface's key and index record, the register step
// that ends a surface definition, removing and deleting surfaces, and the
// re-edit of a stored one. The current slot and the index of the surface in
// progress are those of g_surfaceIndexTable (app_state.h).
#include <cstdint>
#include <span>

namespace dorn {

// Copies g_curSurface into slot `slot`; a slot past the 256 stores nothing and
// shows error 480. False when nothing was stored.
bool PutSurface(int slot);
// Copies slot `slot` into g_curSurface; past the 256 the record is reset and
// error 480 shown. False then.
bool GetSurface(int slot);

// Surface keys number the surfaces' element groups in the hand-over and are
// what Z sources, REF, fillets, machining definitions and model rows name, so
// no two surfaces share one. The sequence runs 4000, 4100 ... 7100, then
// 4050, 4150 ... 7050: 63 keys.
//
// The key the next surface gets: 4000 for the first, else the last index
// record's key + 100, where a result above 7100 becomes 4050; a key in use is
// passed over for the next key of the sequence that is free. 0 when all 63
// are in use.
std::int32_t NextSurfaceKey();
// True when a new surface can be stored: a free slot and a free key.
bool CanAddSurface();

// Appends the index record of a new surface at position count: a new key, the
// current slot, the kind of g_curSurface and its default name ("WIRE_%d" ...;
// a kind without one gets none). g_curSurface takes the key. Nothing when the
// table is full or no key is free.
void MakeSurfaceName();

// Ends a surface definition: a positive code stores g_curSurface into the
// current slot (a new surface, at the slot behind the last, is counted; a
// stored surface being edited is always stored again); 0 or less stores
// nothing. Code 2 then hands the surface to the 3-D model (model_steps.h).
// An edit opened from the list (edit word 1) goes back to the list
// afterwards. Then the working record is reset and the index record behind
// the last cleared. True when the surface was stored.
bool RegisterSurface(int code);

// Removes the surface of index record `index` (its slot and record; later
// surfaces move up one), or every surface with 0xFFFF.
inline constexpr int kAllSurfaces = 0xFFFF;
void RemoveSurface(int index);

// The first list entry that means every surface.
inline constexpr int kAllSurfacesChosen = 0x9999;
// Asks " 曲面を削除しますか ??" with the surfaces' names (" [ 全曲面 ] " for
// 0x9999) and on Yes removes them in list order, each later index shifted for
// the removals before it. The list ends at 0xFFFF. True when removed.
bool DeleteSurfaces(std::span<const int> list);

// Re-runs the dialog of the kind on g_curSurface (loaded by the caller) and
// stores the result into slot `index`. A kind without a dialog changes
// nothing.
void EditSurface(int index);

// True when the surface with key `surfaceKey` would come to depend on itself
// by taking `chosenKey` as a Z source, REF base or filleted surface: the
// chosen surface is that surface, or depends on it through others.
bool WouldDependOnItself(std::int32_t surfaceKey, std::int32_t chosenKey);

}  // namespace dorn
