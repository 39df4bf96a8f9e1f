#pragma once
// The recesses a walk along some loops of the offset core's curve of tool
// centres never comes into (core_consumption.cpp): shared by the contour
// marking and the section cut's walk.
#include <array>
#include <vector>

#include "kelto_qup/offset_core/offset.h"

namespace qup {

// Every run of walls of the closed chain that the walked loops of `curve`
// do not follow and whose recess (the walls from where the walked curve
// last touches the wall before the run to where it first touches the wall
// after it, closed by the straight line across that mouth) holds more
// material than an inside corner leaves (more than the square of the
// offset). Each as the first and last element, mapped through `index`.
std::vector<std::array<int, 2>> RecessesBesideWalkedLoops(const offset_core::Chain& chain,
                                                          const offset_core::OffsetResult& curve,
                                                          const std::vector<bool>& walked, double offset,
                                                          const std::vector<int>& index);

}  // namespace qup
