#pragma once
// Seeded random contour jobs for the contour corpus. One seed makes one job,
// the same on every run and machine: a closed or open contour of lines and
// arcs (polygons and blobs with fillets, chamfers, steps and other short
// elements, near-tangent joints and collinear splits, circles and circular
// segments, arcs of one circle split, necks and notches of a width around
// the tool's), drawn one way or the other, entered at a place of the named
// corpus's kinds, with a tool and one of the options the named corpus uses.
//
// Every generated contour is a drawing a machinist could make: no element
// crosses or touches another (DrawingFault). Each job knows whether the
// tool can follow the wall on the side it cuts (ToolFitOf): where a neck
// narrower than the tool parts that side of a closed contour (a pocket's
// lobe, a boss's keyhole, a pocket smaller than the tool), the job must be
// refused: that is the fault the named slot narrower than the tool showed,
// so the generator makes such jobs on purpose. A neck within a tenth of a
// millimetre of the tool is avoided (whether a path fits there is a matter
// of the engine's rounding, not of the shape), and so is any narrow place
// on an open contour (its far side is no side the tool cuts, so refusing
// is not what the check can ask of it).
#include <cstdint>
#include <string>
#include <vector>

#include "tests/kelto_dorn/camdata/contour_corpus.h"

namespace dorn::test {

// The fixed set CI runs: the jobs of these seeds.
constexpr std::uint64_t kCiFirstSeed = 1;
constexpr std::uint64_t kCiSeedCount = 500;
// Seeds from here on draw from the grown families too: arcs of 350 to
// 359.99 degrees closed by a short chord or notch, in one piece and in
// pieces; keyholes and slots round the tool's width; sides split into
// nearly collinear pieces; micro chamfers and steps; stars with a fillet
// of its own at every corner; zigzag teeth; cams of tangent arcs and
// lines; parts placed at X and Y 10 000 and parts a few millimetres across
// (with a small tool); cuts deeper than the tool's down amount, in one
// pass and in two. (The seeds below stay the jobs they always were.)
constexpr std::uint64_t kGrownFamiliesFrom = 1000000;
// The fixed set of the grown families CI runs.
constexpr std::uint64_t kCiGrownFirstSeed = kGrownFamiliesFrom + 1;
constexpr std::uint64_t kCiGrownSeedCount = 200;

// The job of one seed; its shape is named "gen-" and the seed (six digits
// at least).
JobRecipe GenerateRecipe(std::uint64_t seed);

// The jobs of the CI set that fall to one shard of `shards`: every
// `shards`-th seed from the shard's own.
std::vector<CorpusJob> GeneratedJobs(int shard, int shards);
// The same for the grown families' CI set.
std::vector<CorpusJob> GrownGeneratedJobs(int shard, int shards);

// Why a contour is no drawing to cut, or empty when it is one: an element
// too short or an arc off its circle, elements that do not meet, a joint
// turning back on itself (more than 170 degrees), two elements that cross
// or touch, or two elements apart along the contour that come nearer each
// other than 0.2 mm (or than half the contour between them, where that is
// shorter: a chamfer's neighbours meet that near).
// `shortest` is the shortest element a drawing may hold (0.005 unless told).
std::string DrawingFault(const Contour& contour, double shortest = 0.005);

// Whether a tool of `diameter` can follow the wall left of the contour's
// drawn travel in one path: kFollows, kParted (a neck narrower than the
// tool parts what it can reach, it fits nowhere, or an open contour is one
// arc tighter than the tool, cut on its hollow side), or kBorderline (a
// neck or such an arc within 0.1 mm of the tool on either side).
enum class ToolFit { kFollows, kParted, kBorderline };
ToolFit ToolFitOf(const Contour& drawn, double diameter);

}  // namespace dorn::test
