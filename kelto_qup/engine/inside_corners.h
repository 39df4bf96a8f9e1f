#pragma once
// The inside corner of a closed contour's offset path at the joint of its
// last and first elements (kelto_qup/engine/inside_corners.cpp).
#include <array>
#include <vector>

#include "kelto_qup/engine/element_table.h"

namespace qup {

// The lead through the TO point (toX, toY) meets the contour's first
// element (end 0) or leaves its last (end 1) square to it; the range
// first..last (table order, walked backwards when `reversed`) is cut with
// `offset`, to the left of the contour as drawn. When the joint there is an
// inside corner and the TO point's foot lies beyond the corner of the
// offset path, the TO point is moved onto that corner. Where the offset
// consumes the elements at the joint (a corner arc smaller than the tool's
// radius), the corner is where the offsets of the elements beside them meet.
void KeepLeadOffInsideCorner(const ElementTable& elements, int first, int last, int end, bool reversed, double offset,
                             double& toX, double& toY);

// Whether the walk over the closed range first..last, marked as the offset
// consumes it, enters on the kept element `kept` through the TO point
// (toX, toY): the point stands over it, and the path of the element kept
// before it crosses its path; or, walked forwards, the two are sides
// running the same way beside a consumed step that brings the wall towards
// the tool, and the point stands no farther than the radius before the
// kept side's start, the lead to its path's extension clear of the walls.
bool EntryOnKeptElement(const ElementTable& marked, int first, int last, int kept, bool reversed, double offset,
                        double toX, double toY);

// Whether (x, y) stands over the line or arc `e` (walked backwards when
// `reversed`): its foot on a line lies between the line's ends, on an arc
// within the arc's sweep about its centre.
bool StandsOverElement(const NcElement& e, bool reversed, double x, double y);

// KeepLeadOffInsideCorner for the lead into the closed range first..last
// where the walk begins at the element `from` (the first the offset keeps):
// the ring is looked at as if it began there.
void KeepLeadOffInsideCornerFrom(const ElementTable& elements, int first, int last, int from, bool reversed,
                                 double offset, double& toX, double& toY);

// Whether a closed walk over first..last (marked as the offset consumes it,
// walked backwards when `reversed`, `offset` to the left of the contour as
// drawn) that begins on the path of the consumed element `start` leaves
// wall of the element kept before it uncut: that element's path ends where
// it meets the consumed element's path, and where that point stands farther
// than the offset from the consumed element as drawn (past its end), the
// kept element's wall on from there is reachable but no part of the walk
// comes near it (a 0.018 side consumed after an R11 arc; the arc's path met
// the side's 4.08 from it, and 0.35 of the arc's wall stayed uncut). Such a
// walk closes across the consumed element onto the first element kept after
// it instead.
bool WallLeftBeforeConsumedStart(const ElementTable& marked, int first, int last, int start, bool reversed,
                                 double offset);

// Whether the same walk, closed onto the consumed element `start` from the
// element kept before it, would run that element's path into the wall of
// the element after `start`: the two paths meet, nearest their joint, where
// the tool stands nearer than the offset to that next element. The walk
// then closes across the consumed element onto the kept one after it (a
// boss's 0.006 side consumed between a 0.0057 side and an R8.31 hollow
// under a radius of 8; the two short sides' paths met 0.995 from the
// hollow's centre, 0.68 in its wall, error 2069). Where the element after
// `start` is consumed too, the walls of the run after `start` up to the
// first element kept after it count alike.
bool ConsumedJointInNextWall(const ElementTable& marked, int first, int last, int start, bool reversed,
                             double offset);

// Whether the same walk, begun on the consumed line `start` at the foot of
// the lead from (toX, toY) and closed onto that line from the element kept
// before it, leaves wall of the element kept after it uncut: the tool runs
// the line's path only from where the kept paths before it meet it, past
// the foot, to where it crosses the next element's path ahead of the foot,
// and where the next element's wall before that crossing stands farther
// from that stretch than the offset, with the tool clear of every wall on
// the next element's path square to it, nothing else of the walk comes near
// it. The walk then closes across the consumed line onto the next element.
bool WallLeftBehindConsumedHeadPath(const ElementTable& marked, int first, int last, int start, bool reversed,
                                    double offset, double toX, double toY);

// Whether (x, y) is the inside corner of the offset path where the contour
// is entered, at the joint of the range's last and first elements. A corner
// met past consumed elements is not: the walk must still join its last
// element to the first to reach it.
bool OnInsideCornerAtStart(const ElementTable& elements, int first, int last, bool reversed, double offset, double x,
                           double y);

// A TO point over the line `index` of the closed contour first..last
// (walked backwards when `reversed`) whose foot on that line's path, at
// `radius` on the TO point's side and square to it, lies nearer a wall than
// the radius: there the path runs in the wall of the corner before the line
// (a step, or small elements the offset goes round), and the walk's closing
// joint meets the line's path only farther on, where it comes clear (a 1 mm
// step before the first side, entered 2 along it). The TO point moves along
// the line, its distance from it kept, to stand over the first point of the
// path that keeps the radius from every wall; where the moved point or its
// lead comes nearer a wall than the radius, the TO point is that point of
// the path itself (the tool comes down there). Where the path does not come
// clear before the line ends (a corner after the line too narrow for the
// tool), the TO point moves back along the line instead, to the
// last point of the path clear of the walls, and only where its lead keeps
// clear too. True when it moved; nothing moves for an open contour, an arc,
// a point not over the line, a TO point in a wall, or a path that comes
// clear nowhere on the line. (Our own: the lead square to the first element
// meets its path in the wall there, and the cut-in was refused with error
// 2007.)
bool SlideLeadFootOffWall(const ElementTable& elements, int first, int last, int index, bool reversed, double radius,
                          double& toX, double& toY);

// A TO point over the arc `index` of the closed contour first..last (walked
// backwards when `reversed`, `offset` to the left of the contour as drawn)
// whose lead through the arc's centre meets the arc's path nearer a wall
// than the radius, as SlideLeadFootOffWall finds on a line: the TO point
// turns on round the centre in the walking sense, its distance from it
// kept, until the foot keeps the radius from every wall, within the arc;
// where the turned point or its lead comes nearer a wall, the TO point is
// that point of the path itself. True when it moved. (Our own: a boss
// entered 2 along an R8.3 hollow, the TO point mirrored across its centre
// onto the arc's side; the foot there stood 4.8 from a consumed R0.2 round
// at the arc's start and the cut-in was refused with error 2007.)
bool TurnLeadFootOffWallRoundArc(const ElementTable& elements, int first, int last, int index, bool reversed,
                                 double offset, double& toX, double& toY);

// The first element of the closed range first..last (walked backwards
// when `reversed`, `offset` to the left of the contour as drawn) that the
// offset keeps: the walk begins there, as the elements the offset consumes
// cannot be fetched. The walk's own first element where the range is open,
// is kept by the offset, keeps nothing, or where the TO point (toX, toY)
// does not stand over the element kept, or stands beside another stretch
// of the contour: the walls of the consumed head and the kept elements
// either side of it more than the tool's width farther from it than its
// nearest wall. Marked on a copy.
int FirstKeptElement(const ElementTable& elements, int first, int last, bool reversed, double offset, double toX,
                     double toY);

// Whether the lead from the TO point (toX, toY) square to the element
// `index` of first..last (walked backwards when `reversed`, `offset` to the
// left of the contour as drawn) meets its path clear of the walls by a way
// that keeps the radius from them: what the cut-in's own check asks of it.
bool LeadToElementKeepsClear(const ElementTable& elements, int first, int last, int index, bool reversed,
                             double offset, double toX, double toY);

// Whether the walk's way from the foot of that lead, where it lies on an
// arc's circle before the arc's start, round the circle to the start keeps
// the radius from the walls other than the arc and the element before it,
// or comes no nearer them than the arc's path does at its start, where the
// walk comes onto it anyway. True for any other foot.
bool WayRoundOntoArcKeepsClear(const ElementTable& elements, int first, int last, int index, bool reversed,
                               double offset, double toX, double toY);

// Where that way does not keep clear: the TO point (toX, toY) turned on
// round the arc's centre, its distance kept, to where the arc's path past
// its start comes out of the last wall the way meets to the full radius;
// onto the path itself there where the lead from the turned point would
// not keep clear. False, the point unmoved, where the path stays in a wall
// to the arc's end.
bool TurnLeadPastWallsOntoArc(const ElementTable& elements, int first, int last, int index, bool reversed,
                              double offset, double& toX, double& toY);

// The element a closed contour is entered on where the lead square to its
// first element, through a TO point (toX, toY) beside another element, could
// not be cut: its foot on the first element's path lies in a wall (also
// where the TO point stands over the first element, and the lead fitted
// as the set-up fits it still meets the path there: an arc's path past
// where it meets the next element's, a line too short to slide along; also
// for a cut walked there and back), or farther than the radius beyond that
// element's ends, on its line's or circle's run, from where the walk's way
// back to the element passes through the part: where the cut-in would
// refuse that foot, the element is not chosen. Then the contour is entered on the element nearest the
// TO point, where the point stands over it on the side the offset cuts, its
// foot on that element's path and the lead to it keep the radius from every
// wall, the offset keeps the element and the path of the element before it
// crosses its own (the closing joint ends there); the walk goes round from
// there and closes back onto it (a cut there and back's way back closes
// onto it too, across a consumed run after it). Only where that element is
// kept. Where the TO point stands over no element, the offset consuming
// the range's first elements, and stands before the start of the first
// element kept after them by no more than the radius, that element, with
// (toX, toY) moved along it to stand over its start, on round an arc till
// the lead's foot keeps clear; so too where the point's nearest wall is a
// corner mid-contour where the contour turns away from the tool, on the
// element kept first after that corner, from however far before its start.
// Of elements as near as the nearest, the one the point stands over. The drawn first element (walked backwards
// when `reversed`) in every other case. (Our own: the lead built for the first element ran across the part,
// and the cut was refused with error 2007.)
int EntryBesideToPoint(const ElementTable& elements, int first, int last, bool reversed, double offset, double& toX,
                       double& toY);

// Where the lead the set-up builds would still be refused: a TO point over
// an element of the closed contour first..last the offset keeps, whose path,
// where the lead meets it, lies in the wall of the corner before it (the
// paths of that element and of what comes before it meet further on), is
// moved on along the element, its distance from it kept, to where the foot
// keeps clear (SlideLeadFootOffWall, TurnLeadFootOffWallRoundArc), and the
// contour is entered there. Returns that element with the TO point moved,
// else the first element with the point as it was. (Our own: a pocket
// entered at the corner after an R16.2 bulge, a round smaller than the tool
// before it; the foot through the bulge's centre lay 4.97 from the round's
// wall under a radius of 6, and the lead square to the 0.01 first side, met
// on that side's line 10 past its end, was refused with error 2007. a pocket
// entered beside its shortest piece; the side the TO point stood over began
// after an R4.9 round the radius of 8 consumes, the foot 7.39 from the
// corner's wall, and the lead square to the first side met its line 57 away,
// error 2007.)
int EntryMovedOnBesideToPoint(const ElementTable& elements, int first, int last, bool reversed, double offset,
                              double& toX, double& toY);

// The element a closed contour is entered on where the lead to the element
// `index` of first..last (walked backwards when `reversed`, `offset` to the
// left of the contour as drawn), fitted as the set-up fits it (its TO point
// moved to (fittedX, fittedY)), meets that element's path in a wall, which
// the cut-in refuses: of the elements the offset keeps, the one whose lead
// from the TO point as given (toX, toY), itself clear of the walls, meets
// its path nearest the point and is taken by the cut-in (its foot clear and
// reached by a way clear of the walls, LeadToElementKeepsClear). The walk
// begins there and closes back onto it. -1 where the fitted foot is clear or
// no such element is. (Our own: a pocket entered beside a 0.014 side at the
// mouth of a channel 10 wide under a radius of 8, the first element the
// channel's end, whose fitted foot stood 2.0 from its wall; a boss entered
// over a notch 9.3 wide under a radius of 6, the foot of the first kept
// side's lead slid into the notch 3.3 from its wall; both refused with error
// 2007.)
// With `leadRefused` the caller knows the cut-in refuses the fitted lead
// for another reason than its foot (the walk's way from a clear foot back
// onto the element crosses the part), and a clear fitted foot does not end
// the search.
int EntryPastWalledFoot(const ElementTable& elements, int first, int last, int index, bool reversed, double offset,
                        double fittedX, double fittedY, double toX, double toY, bool leadRefused = false);

// The element a closed contour cut outside (a boss) is entered on where no
// lead from the TO point (toX, toY) is taken by the cut-in: the point stands
// in the wall, or in a hollow whose mouth is narrower than the tool, which
// the offset consumes. The TO point moves to the point of the kept
// elements' paths (`offset` to the left of the contour as drawn) nearest
// it that keeps clear of every wall of first..last and that the cut-in
// takes (LeadToElementKeepsClear), where the cut-in refuses the foot of
// the lead to `index` fitted from (fittedX, fittedY): the tool comes down on the path there,
// and the walk begins there and closes back onto it. -1 where the range is
// no boss, or no point of its paths serves.
int EntryOnNearestClearPath(const ElementTable& elements, int first, int last, int index, bool reversed,
                            double offset, double fittedX, double fittedY, double& toX, double& toY);

// A TO point inside the circle of the arc `index` of first..last (`offset`
// to the left of the contour as drawn) more than a quarter turn off either
// end of the arc, across the centre from it: the lead through the centre
// meets the arc's path on the TO point's side of the circle. Where that
// foot lies in a wall and the foot across the centre is clear, the TO point
// is mirrored through the centre, onto the arc's side, where the walk
// begins (and the closing joint ends) beside the arc. With `wayRound` also,
// on a closed contour, where that foot is clear but the way round the
// circle from it to where the arc begins as walked (backwards when
// `reversed`) is not. True when it moved. (Our own: a pocket entered 1.1
// past the centre of an R8.9 arc, the foot on the far side of the circle in
// the wall of a neck, refused with error 2007.)
bool MirrorToPointAcrossArcCentre(const ElementTable& elements, int first, int last, int index, double offset,
                                  bool reversed, bool wayRound, double& toX, double& toY);

// A closed contour first..last (walked backwards when `reversed`, `offset`
// to the left of the contour as drawn) whose TO point (toX, toY), clear of
// the walls, stands inside the path's circle of a kept arc, across the
// centre from the arc (a point set in the mouth of a hollow little wider
// than the tool), and over no kept element nearer than that arc: the lead
// from the point through the centre meets the arc's path over the arc.
// Where that lead keeps the radius from every wall, and so does the arc's
// path from where the walk comes onto the arc to the lead's foot (the
// closing joint's way), the contour is entered on that arc, the lead
// turned across the centre; the arc is returned, of several the one whose
// centre the point stands nearest. -1 otherwise. (Our own: a boss entered
// 1.1 from the centre of an R9.3 hollow under a radius of 8, 1 degree past
// the end of its 0.01 piece as mirrored, the first element 100 away; the
// lead square to it ran across the part and was refused with error 2007.)
int EntryAcrossArcCentre(const ElementTable& elements, int first, int last, bool reversed, double offset, double toX,
                         double toY);

// Whether the lead through the TO point (toX, toY) and the centre of the arc
// `index` of the open contour first..last (walked backwards when `reversed`,
// `offset` to the left of the contour as drawn) meets the arc's path across
// the centre from the TO point: the arc's path lies inside its circle, the
// point more than a quarter turn round from where the walk comes onto the
// arc (end 0) or leaves it (end 1), and the straight way from it through the
// centre to the path keeps the radius from every wall (so a point outside
// the circle stands there only beside no wall of the arc). The crossing on
// the TO point's side would put the whole cut on the far side of the circle,
// beside no wall of the arc. False for a closed contour, whose cut-in
// MirrorToPointAcrossArcCentre looks after. (Our own: a cut-in 5 beyond the
// tool's radius from an arc's start, past the centre of a smaller arc; the
// walk ran on the mirrored path and left the arcs' wall uncut. the same with
// the cut-in 0.04 outside an R4.0 arc's circle; the tool came down on the
// R1.0 path half a turn from the arc's start, the arc was taken for run past
// its end and its whole wall was left uncut in a program that looked
// finished.)
bool LeadMeetsArcAcrossCentre(const ElementTable& elements, int first, int last, int index, int end, bool reversed,
                              double offset, double toX, double toY);

// The element the lead into the open contour first..last (points at its ends passed
// over; walked backwards when `reversed`, `offset` to the left of the contour as
// drawn) through the TO point (toX, toY) is aimed at when not the first: the first
// element past the first one over which the TO point stands, where the elements
// before it are no longer together than the tool is wide and the lead aimed at each
// meets its path in a wall (a short element at an inside corner, whose path lies
// within the radius of the next one's wall) or finds no path (an arc the offset turns
// inside out), and where the lead meets the element's own path clear of every wall,
// the straight way to it too; or the line right after a first arc turned inside out,
// or after short first elements whose paths lie in walls, where the TO point stands
// before that line's start and the way on along its path from the foot to the line
// keeps clear, or an arc there with a path of its own, before whose start the TO
// point stands within half a turn, the walk running on round that path onto the arc,
// or over which it stands, where the line before the arc runs on into its path and
// that line's path keeps clear from its end in one stretch, the tool running back
// round the arc's path and along the line's; or the contour's last arc, past whose
// end the TO point stands by less than half a turn. The walk then begins on that
// element, and the tool runs back along its path from the lead's foot as far as it
// keeps clear. -1 otherwise. (Our own: the lead aimed at the first element met its
// path in the wall, or the next one's on the far side of its circle, and the cut-in
// was refused with error 2007 or stopped with 2069; a 0.12 first arc before an R16.9
// arc under a radius of 3; an R2.6 first arc turned inside out before an R4.2 arc
// under a radius of 6; two arcs of an R3.6 circle turned inside out; two sides of
// 0.006 at a corner.)
// With `movedTo`, where the lead from a TO point over the element entered
// meets its path in the wall of an inside corner at one end of it, the
// foot slides along the path off that wall, and `movedTo` receives the TO
// point moved with it (the TO point itself where nothing moved).
int OpenEntryPastFirstElement(const ElementTable& elements, int first, int last, bool reversed, double offset,
                             double toX, double toY, std::array<double, 2>* movedTo = nullptr);

// The first of the arcs of the arc `e`'s own circle, with its radius and
// turning sense, that run on into it end to start just before it (walking
// by `step`), past `f` and within first..last: pieces of one arc whose
// path goes on into `e`'s. `e` itself where none do.
int SameCircleArcsBefore(const ElementTable& elements, int f, int first, int last, int e, int step);

// Where a closed contour's first element (walked backwards when
// `reversed`) is consumed by the offset and the TO point (toX, toY) stands
// over no kept element, the tool comes down where the paths of the kept
// elements either side of the consumed run meet: the point the walk's
// closing joint ends at, clear of every wall by the radius and over the
// kept element after the run, where the walk begins; where they meet only
// off that element (the run's joints outside corners the walk goes round),
// the kept element's path start, where the walk comes onto it. True with
// (toX, toY) moved there; nothing moves where the first element is kept,
// the kept paths do not meet near the run, that point lies in a wall, or
// the straight way to it from the TO point comes nearer a wall than the
// radius.
// (Our own: the lead square to the consumed element meets its path in the
// wall, or on the other side of the contour, and the cut-in was refused with
// error 2007; ripple-wedge; the path start: error 2016 or 2007.)
bool CutInWhereKeptPathsMeet(const ElementTable& elements, int first, int last, bool reversed, double offset,
                             double& toX, double& toY);

// Marks the elements of the range first..last (walked forwards, `offset`
// to the left of the contour as drawn) that the tool cannot follow: the
// range's lines and arcs go to the offset core as a drawn chain (the
// strokes of a character, which do not meet, as chains of their own), and
// an element stays where a piece of the curve of tool centres the walk may
// follow runs beside it. Each consumed element takes the consumed mark in
// the low 16 bits of its flags. A closed range wraps round.
// Returns how many lines and arcs it consumed and how many it left; a
// closed contour of which the tool follows no element has no room for the
// tool anywhere along it (then `left` is 0).
struct OffsetConsumption {
  int consumed = 0;
  int left = 0;
  // The first and last element (table indices) of the first recess the
  // marking consumed because its mouth is narrower than the tool: the
  // tool never comes into it, and its walls stay uncut. -1 for none.
  int recessFirst = -1, recessLast = -1;
  // Every such recess, the first one first (first and last element).
  std::vector<std::array<int, 2>> recesses;
  // Where the walked curve of tool centres passes from the path of one
  // kept element to the path of the next (table indices, in the range's
  // drawn order): `leaves` where the first's piece ends, `reaches` where
  // the next one's begins; they are one point where the two paths cross,
  // and `round` says a corner piece about the drawn joint stands between.
  // A round turns about `about` (the drawn joint), counter-clockwise when
  // `sense` is positive; `leavesAlong` and `reachesAlong` are the two
  // paths' directions (in drawn order) where the curve leaves and reaches
  // them.
  struct Join {
    int from = -1, to = -1;
    std::array<double, 2> leaves{}, reaches{};
    bool round = false;
    std::array<double, 2> about{};
    double sense = 0.0;
    std::array<double, 2> leavesAlong{}, reachesAlong{};
  };
  std::vector<Join> joins;
  // How many loops of the curve of tool centres run a closed contour's way
  // round: the rooms a neck narrower than the tool parts a pocket into (1
  // where there is no such neck; 0 for an open range).
  int rooms = 0;
};
// Where the walk begins, for a marking told no point where the tool comes
// down (a tool that comes down on the curve itself, with no lead): the
// table index of the element it begins on, and whether it walks the range
// backwards (from each element's drawn end to its start).
struct WalkStart {
  int element = -1;
  bool backwards = false;
  bool operator==(const WalkStart&) const = default;
};
// The range marked as it was by the last marking of the run takes that
// marking's marks and answer without being looked at again.
// Told where the tool comes down (`comeDown`, the cut-in point), the
// marking of a pocket the curve parts into rooms (a neck narrower than the
// tool) follows the room about that point only; told no such point but
// where the walk begins (`walkStart`), the room holding the first piece of
// the curve the walk comes to. Every run of walls the tool does not follow
// that leaves more material behind its mouth than an inside corner leaves
// is named as a recess.
OffsetConsumption MarkOffsetConsumed(ElementTable& elements, int first, int last, double offset, bool closed,
                                     const std::array<double, 2>* comeDown = nullptr,
                                     const WalkStart* walkStart = nullptr);
// The marking from the offset core's curve of tool centres
// (core_consumption.cpp).
OffsetConsumption MarkConsumedByCore(ElementTable& elements, int first, int last, double offset, bool closed,
                                     const std::array<double, 2>* comeDown, const WalkStart* walkStart = nullptr);

// Whether a closed range of which the marking left one element is cut
// round that element's whole path: the one left is an arc whose path
// circle (`offset` to the left of the contour as drawn) keeps the radius
// from every other wall of first..last all the way round. The tool then
// goes round that circle, over the mouth of what was consumed (a hollow
// narrower than the tool), and reaches the arc's whole wall.
bool LoneArcPathKeepsClear(const ElementTable& elements, int first, int last, double offset);

// The one arc the offset leaves of the closed range first..last (lines and
// arcs, marked on a copy) where the tool goes round its whole path
// (LoneArcPathKeepsClear): the element a cut-in's lead is aimed at and the
// walk cuts. -1 where the range leaves more than that, or no such arc.
int LoneKeptArcOfClosedRange(const ElementTable& elements, int first, int last, double offset);

// Forgets the last marking: a run begins without one.
void ForgetOffsetConsumption();

}  // namespace qup
