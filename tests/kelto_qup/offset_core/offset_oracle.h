#pragma once
// What the offset core's tests judge its answers by, sharing none of its
// code: distances by brute force over the drawn elements, the room for the
// tool's centre from the polygon clipping library offsetting the chain cut
// into short chords, and chains drawn at random for the properties.
#include <random>
#include <string>
#include <vector>

#include "kelto_qup/offset_core/offset.h"

namespace offsettest {

using offset_core::Chain;
using offset_core::Element;
using offset_core::Point;

// The point of a piece or a drawn element at t (0..1), from its fields alone.
Point Sample(const Element& e, double t);
// The least distance from p to any element of the chains, by brute force.
double BruteDistance(const std::vector<Chain>& chains, Point p);

// The chain cut into chords that dip at most `dip` from its arcs (closed:
// the last point is not repeated).
std::vector<Point> Polygonised(const Chain& chain, double dip);
// The area of the room the clipping library finds for the tool's centre:
// the closed chains offset to the left of their travel by `offset` (round
// joins, chords of `dip`), outer areas less holes, and whatever part of it
// lies inside the first chain and outside the others when `region`.
double LibraryArea(const std::vector<Chain>& chains, double offset, double dip, bool region);

// A closed chain of `corners` lines and arcs round `centre` (star-shaped,
// counter-clockwise, simple), about `size` across.
Chain RandomChain(std::mt19937& random, int corners, double size, Point centre);
// Chains drawn as a counter-clockwise closed outline of these pieces.
Chain Outline(const std::vector<Element>& elements);
// A polyline with each corner given: closed when its first and last points meet.
Chain Polyline(const std::vector<Point>& points);

// Everything every offset must satisfy; empty when it does, else what failed.
//  - every piece starts where the one before it ends, a closed loop ends where it starts;
//  - every sampled point of every piece lies at |offset| from the chains
//    (within 1e-9 of the scale) and no nearer to any element than |offset| - eps;
//  - a closed chain gives closed loops only;
//  - for a closed chain, the loops' areas add up to the library's room
//    (within the chords' error).
std::string CheckOffset(const Chain& chain, double offset, const offset_core::OffsetResult& result);

}  // namespace offsettest
