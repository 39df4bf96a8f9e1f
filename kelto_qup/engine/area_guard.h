#pragma once
// The wall guard of an area cut (区域切削, command 0x7180): every feed move
// of the cut (its pass lines, the pieces between them, the walks round the
// OMIT figures and the crossings over them, its lead in and out) is held,
// before it is written, to the walls of the pocket by the cut's offset (the
// tool's radius and the stock) and to every OMIT figure standing at the
// move's height (its OMIT Z above the move) by the tool's radius and the
// OMIT contour stock; its ends lie inside the pocket and outside those
// figures. A move that would come nearer, or stands across, is not written:
// the run stops with error 69 (2069), the message list naming the figure,
// its element and the place, and the program stays unfinished.
//
// The walls are the drawn ones, indexed once per figure (WallGuard) and
// kept while the table's figures stand as indexed; a move placed away from
// the drawing is taken back into it to be measured.
namespace qup {

class RunContext;

// 0 when the move from where the tool stands to (x, y, z) (an arc when
// `arcRadius` is not 0, its centre at (ci, cj) from the start) keeps clear,
// or when the running command is no area cut (or is placed in a way no
// guard follows: pass frames, scaling); else the run's stop. Moves placed
// by MOVE frames, copies, turns and mirrors are held to the walls as placed
// (PlacementOfMoves).
int HoldAreaCutMoveOffWalls(RunContext& run, double x, double y, double z, double arcRadius, double ci, double cj);

// The section cut's guard (its set-up contour, command 0x7140, machined by
// the overrun command after it): every feed move of its cut-in, sections,
// runs on and approach is held to the set-up contour's drawn walls by its
// offset, both ends on the offset's side; one that would come nearer, or
// stands across, stops the run with error 69 (2069) naming the place.
// 0 when clear, or when no section cut runs (or it is placed in a way no
// guard follows); else the run's stop.
int HoldSectionCutMoveOffWalls(RunContext& run, double x, double y, double arcRadius, double ci, double cj);

}  // namespace qup
