#pragma once
// Choosing surfaces and Z values: the surface list through which the pick
// sequences, the surface dialogs and the machining definitions choose
// surfaces, the Z value prompt of a base line (or the GOR value), and the
// SCALE centre prompt. The dialogs behind them are installed with the surface
// commands (g_surfaceFlow); without them nothing is chosen.
#include <array>

#include "kelto_dorn/surfaces/surface_state.h"

namespace dorn {

// SelectSurfaces' answer: SurfaceIndexTable indices in the order chosen, then
// 0xFFFF; the first entry 0xFFFF when nothing was chosen, 0x9999 when the
// list ended with "ALL" and nothing else came back.
inline constexpr int kNoSurfaceChosen = 0xFFFF;
inline constexpr int kEverySurfaceChosen = 0x9999;
using SurfaceChoice = std::array<int, 1024>;

// Runs the surface list with the kinds SurfaceListFilter offers (the caller
// sets it just before); the filter is 0 afterwards. The list's end code in
// `endCode` when asked (2 cancelled).
SurfaceChoice SelectSurfaces(int* endCode = nullptr);

// What PromptZValue returns besides 0: the GOR value is to be picked from a
// figure in the drawing.
inline constexpr int kZValueFigurePick = 333;
// Asks the Z of base line 1 (which 1: z1 / zSurface1 of g_curSurface) or 2
// (z2 / zSurface2), typed or taken from another surface, or the GOR value
// (which 10: z1, with a curve key in zSurface1). A field left as shown
// changes nothing; a surface that is the one in progress, or depends on it,
// is refused with a beep. 333 when the GOR is to be picked, else 0.
int PromptZValue(int which);

// Asks a SCALE centre ("SCALE 中心 CX = ", "SCALE 中心 CY = ") starting from
// (x, y); the typed pair replaces it. False when cancelled.
bool PromptScaleCenter(double& x, double& y);

}  // namespace dorn
