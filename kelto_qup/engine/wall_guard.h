#pragma once
// The wall guard of a contour cut: the drawn lines and arcs of the running
// contour command's block, indexed once per command in a grid of buckets,
// and the least distance of a point or of a whole move (a line or an arc)
// to them, in closed form.
//
// Two users: the leads of a contour are fitted against the walls (how far a
// straight approach may run, how large a lead arc may be, whether the lead
// from the cut-in point keeps clear), and every feed move of a contour cut
// with a tool offset is held to them before it is written
// (HoldFeedMoveOffWall): a move that would bring the tool's centre nearer a
// wall than the tool's radius is not written; the run stops with error 69,
// the list naming the element, and the program stays unfinished. A feed move
// that does not begin where the last held move left the tool (it came there
// by a rapid, or comes down there) is also held to the side: on a closed
// curve its start must lie on the side the offset cuts.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "kelto_qup/offset_core/box_index.h"

namespace handover {
struct NcElement;
}

namespace qup {

class ElementTable;
class RunContext;

// One drawn element of the contour block: a line from s to e, or an arc
// about c of radius r turning counter-clockwise from the angle `from` by
// `sweep` (radians, a whole circle when its ends meet).
struct DrawnPiece {
  bool arc = false;
  double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;                // the ends (an arc's counter-clockwise)
  double cx = 0.0, cy = 0.0, r = 0.0, from = 0.0, sweep = 0.0;  // an arc
  int element = 0;  // its index in the element table
  bool clockwise = false;  // an arc drawn clockwise (from its end e back to s)
  // The figure number the CAM data gives every element of one drawn curve,
  // and the element's place in that curve's run (1 the first).
  int number = 0, ordinal = 0;
};

// A move as written: a line from (x0, y0) to (x1, y1), or an arc between
// them about (cx, cy), counter-clockwise when `ccw`. An arc whose ends meet
// is a whole circle.
struct GuardedMove {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  bool arc = false;
  double cx = 0.0, cy = 0.0;
  bool ccw = true;
};

// How near a move comes to the walls, and how much of that the
// chord rule forgives (see WallGuard::Intrusion).
struct WallIntrusion {
  double into = 0.0;   // radius less the least distance, beyond the allowance (0: clear)
  double distance = 1e300;  // the least distance to the wall that decided it
  const DrawnPiece* wall = nullptr;  // that wall (none: clear)
  double x = 0.0, y = 0.0;  // the move's point nearest it
  // When clear: no wall comes nearer the move than this (a lower bound of
  // the least distance; 0 when not known). A move clear of the walls by
  // more than their joints' slack crosses none of them: its end lies on
  // the side its start does.
  double clearance = 0.0;
};

// The guard's tolerance (mm): a move may come this much nearer a wall than
// the tool's radius, as the independent contour check allows at a move's
// ends (NC words carry 0.001).
inline constexpr double kWallAllowance = 0.002;

class WallGuard {
 public:
  // The geometry elements of the table around `seed` (up to the first
  // element of another kind each way) that belong to the seed's curve (the
  // figure number the CAM data gives every element of one drawn curve),
  // indexed for queries that look about `reach` (the tool's radius) around
  // a point or a move. Other curves written beside the contour in the same
  // block are no walls of its cut. Empty when `seed` names no line or arc.
  void Build(const ElementTable& elements, int seed, double reach);
  // True when the index was built for this seed and command and the
  // table's block about the seed is still the one indexed.
  bool BuiltFor(int seed, int command, const ElementTable& elements) const;
  void SetKey(int command) { command_ = command; }
  // True when Build(elements, seed, reach) would index the very walls held
  // now: the same run of lines and arcs about the seed, each element of it
  // as it stood when built (kind, curve number, values), the same curve and
  // reach and the same neighbours. Then Reuse takes them for the seed and
  // command as a fresh build would, with nothing remembered of the moves
  // held before (Reached).
  bool Holds(const ElementTable& elements, int seed, double reach) const;
  // Holds for a copy of the walls placed `shift` entries lower in
  // `elements` (a contour's range copied to the start of a table of its
  // own): Build(elements, seed, reach) on the copy would index the very
  // walls held now, in the same order, each element `shift` lower. The
  // block indexed may run on past the copy's over elements of other curves
  // (no walls). The strokes are not compared: a copy stands apart from the
  // strokes beside it, and the queries do not read them.
  bool HoldsShifted(const ElementTable& elements, int seed, double reach, int shift) const;
  // The run of lines and arcs about `seed` that Build would read (first,
  // last), or (-1, -1) when `seed` names no line or arc.
  static std::pair<int, int> BlockAbout(const ElementTable& elements, int seed);
  void Reuse(int seed, int command);
  bool Empty() const { return pieces_.empty(); }
  // True when the block is one stroke of several (a character: strokes
  // apart, a point between them).
  bool Strokes() const { return strokes_; }
  // Whether the table element `index` lies in the block indexed (a
  // character's stroke: the one the walk is on).
  bool Covers(int index) const { return first_ >= 0 && index >= first_ && index <= last_; }
  // The element the walls were indexed about.
  int Seed() const { return seed_; }
  const std::vector<DrawnPiece>& Pieces() const { return pieces_; }
  // The number of the curve whose walls these are.
  int CurveNumber() const { return curve_; }

  // The least distance of (x, y) to the drawn elements, the same value a
  // scan over every element gives; only the buckets near the point are read.
  double DistanceFrom(double x, double y) const;
  // Whether DistanceFrom(x, y) < limit, reading only the buckets within
  // `limit` of the point: the question the joins and leads ask of a point
  // beside the walls, where the rings DistanceFrom reads to be sure of the
  // least distance reach farther than the limit.
  bool NearerThan(double x, double y, double limit) const;

  // How far the move comes nearer a wall than `radius`: `into` is
  // 0 when it keeps the radius less `allowance` everywhere. A straight move that
  // steps round a circle (a drawn arc, or a drawn joint as centre) is also
  // forgiven its chord's dip inside that circle, at most `chordTolerance`,
  // as the path's arcs may be written in chords.
  WallIntrusion Intrusion(const GuardedMove& move, double radius, double allowance, double chordTolerance) const;

  // The side of the closed curve of the walls that (x, y) lies on, the
  // curve walked as drawn: 1 on its left, -1 on its right, 0 when the
  // curve's elements do not close (an open contour has no side). Exact at
  // arcs: the winding number counted where the curve crosses the ray from
  // the point towards +X, each arc split where it turns in Y. Only the
  // buckets of the point's row to its right are read. A point on a wall may
  // fall either way: those within the tool's radius are refused by the
  // distance alone.
  int SideOf(double x, double y) const;

  // The side of the drawn element nearest (x, y) that the point lies on, the
  // elements walked as drawn: 1 on the left, -1 on the right, 0 when no
  // element lies within `reach` or the nearest point is an open end of the
  // curve. At a joint both elements count: left of a left turn is left of
  // both, left of a right turn left of either. For an open contour, whose
  // walls have no inside (SideOf), where the tool stands against the wall
  // next to it.
  int SideOfNearest(double x, double y, double reach) const;
  // The table indices of the drawn elements nearer (x, y) than `limit`,
  // each once, into `out` (cleared first); only the buckets about the point
  // are read.
  void ElementsNearerThan(double x, double y, double limit, std::vector<int>& out) const;
  // The walls (indices into Pieces()) that may come nearer than `limit` to
  // a point lying within `stray` of the segment (x0, y0)-(x1, y1), each
  // once, into `among` (cleared first): every other wall keeps at least
  // `limit` from all such points. For many queries along one stretch of a
  // path, which then read these few walls instead of the buckets each.
  void WallsNearStretch(double x0, double y0, double x1, double y1, double stray, double limit,
                        std::vector<std::int32_t>& among) const;
  // ElementsNearerThan for a point of such a stretch, reading only the
  // walls `among` gives: the same elements (in `among`'s order).
  void ElementsNearerThan(double x, double y, double limit, const std::vector<std::int32_t>& among,
                          std::vector<int>& out) const;

  // The least distance of a straight move from (x0, y0) to (x1, y1) to the
  // walls other than the drawn arcs about (cx, cy) (within 1e-6), at most
  // `reach`: how near a chord of a path arc about that centre comes to the
  // walls whose offset it does not follow. Exact below `enough`; at or
  // above it, only known to be so (walls that keep that far are not
  // measured). `metArc` tells whether a drawn arc about the centre lay
  // within reach.
  double DistanceBesidesArcsAbout(double x0, double y0, double x1, double y1, double cx, double cy, double reach,
                                  double enough, bool& metArc) const;

  // Where the last move held to the walls left the tool, so that a move
  // that begins elsewhere is known to have come there some other way.
  void Reached(double x, double y) {
    reached_ = true;
    reachedX_ = x, reachedY_ = y;
  }
  bool Continues(double x, double y) const;

 private:
  // Build's phases: the pieces of the seed's curve (first_ stays -1 where
  // the seed is no line or arc), the buckets over their boxes, and how far
  // each wall strays from its chord.
  void ReadPieces(const ElementTable& elements, int seed);
  void IndexCells(double reach);
  void MeasureWallSlack();
  // Calls visit(piece) once for every piece whose box may come within the
  // box (x0, y0)-(x1, y1): those of the buckets it touches and the large
  // pieces; every piece when the box spans more buckets than there are
  // entries. A query stamp must have been started (StartQuery).
  template <class Visit>
  void ForPiecesNear(double x0, double y0, double x1, double y1, Visit&& visit) const;
  void StartQuery() const;
  // The cell of a coordinate (unbounded), its key, the slot hash.
  std::int64_t Column(double x) const;
  std::int64_t Row(double y) const;
  std::uint64_t Key(std::int64_t i, std::int64_t j) const;
  static std::size_t Hash(std::uint64_t key);
  // The entries of bucket (i, j), or an empty range.
  std::pair<std::int32_t, std::int32_t> Bucket(std::int64_t i, std::int64_t j) const;

  std::vector<DrawnPiece> pieces_;
  std::vector<std::array<double, 4>> boxes_;  // each piece's box: low x, low y, high x, high y
  std::vector<double> wallSlack_;  // how far each piece strays from its chord (1e300: no bound)
  int seed_ = -1, command_ = -1, curve_ = 0;
  double reach_ = 0.0;
  // What Build read of the block's elements, one each, for Holds.
  struct Source {
    std::int32_t number = 0, code = 0;
    std::array<std::uint64_t, 7> d{};  // d1..d7, bit for bit (a zero's sign turns an angle)
    bool operator==(const Source&) const = default;
  };
  std::vector<Source> source_;
  // The table (its stamp: ElementTable::CurrentStamp) whose block was last
  // read as the one indexed, by Build or Holds: while the table keeps that
  // stamp its records read the same, and Holds need not compare them again.
  mutable bool readValid_ = false;
  mutable std::uint64_t readTable_ = 0, readChange_ = 0;
  static Source SourceOf(const handover::NcElement& e);
  int first_ = -1, last_ = -1;  // the block's table indices (-1: none)
  bool strokes_ = false;
  // The buckets: square cells of side cell_ from (x0_, y0_) over the
  // block's box, nx_ by ny_ of them; only those a piece meets are stored,
  // in an open-addressed table of (cell, first entry, end) over entries_
  // (piece indices by cell, the cells in the order the pieces first meet
  // them, each cell's pieces in piece order). A piece whose box spans many
  // cells (a large arc among short lines) is kept in large_ and met by
  // every query.
  double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
  std::int64_t nx_ = 0, ny_ = 0;
  struct Slot {
    std::uint64_t key = ~std::uint64_t{0};
    std::int32_t begin = 0, end = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::int32_t> entries_, large_;
  // The cells looked up last, one for each pair of the low two bits of
  // column and row: the next move along the contour meets most of the cells
  // the one before it read, and finds them here without a probe into the
  // table (a cache miss a cell on a long contour). Cleared by Build.
  struct RecentCell {
    std::uint64_t key = ~std::uint64_t{0};
    std::int32_t begin = 0, end = 0;
  };
  mutable std::array<RecentCell, 16> recent_{};
  // The cells the last query read (its columns and rows, first and last)
  // and their pieces, each once, in the order the cells gave them; reread
  // by a query of the same cells. Cleared by Build.
  mutable std::array<std::int64_t, 4> lastCells_{};
  mutable bool lastCellsValid_ = false;
  mutable std::vector<std::int32_t> lastCellPieces_;
  // The last few straight moves Intrusion found clear, each with the least
  // distance (or a lower bound of it) of any wall from it, for a move a
  // little off one of them (a corner's check of a move, then the guard's
  // hold of that move as its words write it). Cleared by Build.
  struct ClearMove {
    bool valid = false;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    double least = 0.0;
  };
  mutable std::array<ClearMove, 4> lastClear_{};
  mutable std::size_t nextClear_ = 0;
  // The pieces' boxes packed level above level (the box index's nodes, in drawn
  // order), built at the first move measured against a long contour:
  // Intrusion passes over every node whose box keeps the radius from the
  // move at once, where the buckets, as large as the tool, hold every
  // short piece of a fine contour beside it. Pieces without a finite box
  // are met by every move (unboxed_). Cleared by Build.
  void IndexBoxes() const;
  mutable bool treeBuilt_ = false;
  mutable offset_core::BoxIndex tree_;
  mutable std::vector<std::int32_t> treeItems_;  // the piece of each item of the tree
  mutable std::vector<std::int32_t> unboxed_;
  // Far above the rounding of the distances and bounds measured (mm).
  static constexpr double kClearSafety = 1e-7;
  // A piece met in several cells of one query is measured once.
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t query_ = 0;
  // Once SideOf has looked: whether the curve closes, its signed area as
  // drawn (positive counter-clockwise).
  mutable bool sideKnown_ = false;
  mutable bool sideClosed_ = false;
  mutable double sideArea_ = 0.0;
  // Each of its elements' start as the element before it ends, so that a
  // joint has one height for the elements on both sides of it.
  mutable std::vector<std::array<double, 2>> sideStarts_;
  bool reached_ = false;
  double reachedX_ = 0.0, reachedY_ = 0.0;
};

// The walls around `seed` for the running command, built on the first ask
// of a command and kept until the command or the seed changes; a command
// that asks for the same walls as the one before it (a contour's overrun
// after its cut) takes the index as it stands (WallGuard::Holds), and so
// does the first ask after WallsAbout indexed the same block.
const WallGuard& DrawnWalls(const RunContext& run, int seed);

// The walls around `seed` in `elements`, indexed with `reach`, for the
// routines that measure against them before the running command's own
// guard is asked (the cut-in's choice of its lead's foot). The index is
// kept for the run: the next ask for the same walls takes it as it stands,
// and DrawnWalls takes it over instead of indexing a long contour again.
const WallGuard& WallsAbout(const ElementTable& elements, int seed, double reach);
// Drops the index WallsAbout keeps; a run starts without one.
void ForgetKeptWalls();

// How far from `from` the tool's centre can go along the unit direction
// `u`, up to `length`, keeping `radius` (less 0.001) from every drawn
// element. Marched in steps no longer than the room the tool has at each
// point: the walls cannot come nearer than the radius between two samples.
double ClearRunAlong(const WallGuard& walls, std::array<double, 2> from, std::array<double, 2> u, double length,
                     double radius);

// As ClearRunAlong, round the circle about `centre` through `from`
// (counter-clockwise when `ccw`): the length of arc, at most `length`, the
// tool's centre can go keeping `radius` (less 0.001) from every drawn
// element.
double ClearRunRound(const WallGuard& walls, std::array<double, 2> from, std::array<double, 2> centre, bool ccw,
                     double length, double radius);

// How far the tool can run on from `from` along the unit direction `u`, at
// most `length`, on the path of a line at an end of an open contour: the
// wall of an open contour runs to where the drawn contour ends, and the walk
// can reach one of its ends part-way along the end line's path (the lead's
// foot). 0 unless the running command is a plain contour cut with a tool
// offset over one open curve (the curve of `seed`) written where the drawing
// stands; else the run as ClearRunAlong measures it against every wall.
double OpenEndRunAlong(const RunContext& run, int seed, std::array<double, 2> from, std::array<double, 2> u,
                       double length);

// Whether an open end's run from `from` is measured at all (OpenEndRunAlong
// and OpenEndRunRound measure nothing, 0, where it is not).
bool OpenEndHeld(const RunContext& run, int seed, std::array<double, 2> from);

// As OpenEndRunAlong, round the circle about `centre` through `from`
// (counter-clockwise when `ccw`): the angle (radians, at most `sweep`) the
// tool's centre can turn keeping the radius from every wall.
double OpenEndRunRound(const RunContext& run, int seed, std::array<double, 2> from, std::array<double, 2> centre,
                       bool ccw, double sweep);

// How far round the circle about `centre` from `from` to `to`, in [0, 2pi),
// counter-clockwise when `ccw`.
double TurnFrom(std::array<double, 2> centre, std::array<double, 2> from, std::array<double, 2> to, bool ccw);

// Whether the element after the arc at `index`, walking by `step` (1 or
// -1), is an arc of the same circle (radius and centre within
// `tolerance`): a circle drawn in pieces, whose walk goes on round it.
bool NextArcOnSameCircle(const ElementTable& elements, int index, int step, double tolerance);

// Runs the tool back round a circle about `centre` through `from` (the
// walk going round it counter-clockwise when `ccw`), towards `start`, as
// far as OpenEndRunRound keeps it clear, no further back than half a turn,
// in chords as the contour's arcs are written; with `comeBack` round again
// to `from`. `to` is where the tool ends. 1 when it ran, 0 when there was
// nothing worth running back for, kStopRun when a move stopped the run.
// (element_path.cpp)
int RunBackRoundOpenArc(RunContext& run, int seed, std::array<double, 2> from, std::array<double, 2> centre,
                        std::array<double, 2> start, bool ccw, double z, bool comeBack, std::array<double, 2>& to);

// Before a feed move of a contour cut with a tool offset is written (from
// where the tool stands to (x, y); an arc when `arcRadius` is not 0, its
// centre at (ci, cj) from the start): 0 when it keeps the tool's radius
// from the drawn walls, else the run's stop (error 69, the element named in
// the list) and nothing of the move is written. A move that does not begin
// where the last one held ended has its start held to the side the offset
// cuts, left of a closed curve as drawn for a positive offset (the same
// stop, the point named). Moves of other commands and of cuts on the line
// pass unchecked. A contour placed by MOVE frames, copies, turns or mirrors
// is held to its walls as placed (PlacementOfMoves). A character of several
// strokes is held stroke by stroke: each move to the walls of the stroke
// the walk last took up (RangeStart), strokes that cross being cut through.
int HoldFeedMoveOffWall(RunContext& run, double x, double y, double arcRadius, double ci, double cj);

// Whether the moves the run writes stand away from the drawing as the
// element table holds it: under a MOVE frame, a turn, a mirror, a transform
// chain, pass frames or scaling.
bool MovesStandAwayFromDrawing(const RunContext& run);
// How the moves the run writes stand to the drawing as the element table
// holds it: the written path is the drawn one placed by a rigid motion (the
// MOVE frames, the copies of a multi-piece definition, the turns about Z
// and mirrors of the transform chain), or placed some way the guards do not
// measure (pass frames, scaling, a transformed walk of the fillet
// machinery). The walls a move is held to are the drawn walls as placed:
// the move is taken back into the drawing and measured there, which keeps
// every distance and, under a mirror, turns arcs and sides the other way.
struct MovePlacement {
  bool measured = true;   // false: placed some way the guards do not follow
  bool identity = true;   // the moves stand where the drawing stands
  bool mirrors = false;   // the placement turns the drawing over
  // written = (xx x + xy y + bx, yx x + yy y + by)
  double xx = 1.0, xy = 0.0, yx = 0.0, yy = 1.0, bx = 0.0, by = 0.0;
  // The drawing's point that is written at (x, y), and back.
  std::array<double, 2> ToDrawing(double x, double y) const;
  std::array<double, 2> ToWritten(double x, double y) const;
  // A written move as the drawing holds it (an arc's sense turned by a mirror).
  GuardedMove ToDrawing(const GuardedMove& move) const;
};
MovePlacement PlacementOfMoves(const RunContext& run);

// The feed move from the tool's place to (x, y) as its words will put the
// tool (coordinates and an arc's centre rounded as written).
GuardedMove WrittenGuardedMove(const RunContext& run, double x, double y, double arcRadius, double ci, double cj);

// The walls the running contour cut's feed moves are held to, or none
// (a cut without a tool offset, a character of several strokes, an area or
// section cut, or moves placed away from the drawing: a MOVE frame, copy,
// turn, mirror, pass frame or scaling). What the walk fits its leads and
// joins against, in the drawing's own place.
const WallGuard* HeldWalls(const RunContext& run);

// Whether (x, y) lies on the far side of the running contour cut's closed
// curve from the side its offset cuts (outside a pocket, inside a boss),
// where its feed moves are held to the walls: a tool brought down there
// is stopped (HoldFeedMoveOffWall), and a cut-in lead that meets the
// contour there is refused before the tool comes down.
bool OffCuttingSide(const RunContext& run, double x, double y);

// The move the block output holds (from its last point to its output
// point, a line or an arc as it will be written), held as
// HoldFeedMoveOffWall holds a feed move: for blocks written past
// EmitPathMove (the overrun's cycle words).
int HoldOutputMoveOffWall(RunContext& run);

// The way the walk takes from the foot of the cut-in's lead onto the
// element `index` it meets, walked backwards when `backwards`, where that
// foot lies past the element's far end by more than `clearance` (or far
// before a line's start): back along the line, or on round the circle, to
// the element's middle; `keep` is how far that way must keep from the
// walls. None where the foot needs no way onto the element. With
// `toPathStart`, the way from a foot before a line's start ends where the
// line's path begins, beside its start.
std::optional<GuardedMove> WayOntoElement(const ElementTable& elements, int index, bool backwards,
                                          const std::array<double, 2>& foot, double clearance, double& keep,
                                          bool toPathStart = false);

// Whether that way comes nearer the walls than it must: the cut-in refuses
// such a foot (the walk from it would run through the part).
bool WayOntoElementEntersWall(const WallGuard& walls, const ElementTable& elements, int index, bool backwards,
                              const std::array<double, 2>& foot, double clearance, bool toPathStart = false);

}  // namespace qup
