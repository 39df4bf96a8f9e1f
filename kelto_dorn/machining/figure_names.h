#pragma once
// The names the condition dialogs show for the keys a definition holds: a
// curve's name from the curve table, a surface's from the surface index
// (CurveNameOfKey, SurfaceNameOfKey of the kernel's lookups by key).
#include "kelto_dorn/app/record_resets.h"
