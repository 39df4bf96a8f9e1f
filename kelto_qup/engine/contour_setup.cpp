// The set-up of a contour command (code 0x7300) before its elements are
// walked: the queued elements are released, the command's offsets are merged
// with the running process's, values a command may leave empty are carried
// over from the last one, the range to walk is fixed and the block output is
// brought up to where the previous contour left the tool. Set_TO builds the
// straight lead element through a tool-offset (TO) point from which a
// contour is entered or left.
#include <cmath>
#include <utility>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/inside_corners.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/text.h"

namespace qup {

namespace {

constexpr int kErrorSetupFailed = 8;
constexpr int kQueuedMarkBits = 0x0F00;
constexpr int kOneShotBit = 0x01;
constexpr int kFlagMissingValue5 = 0x100;
constexpr int kFlagOffsetNext = 0x200;
constexpr int kFlagAllowance2 = 0x400;
constexpr int kFlagAllowance1 = 0x800;
constexpr double kPresentMark = 1.0e-6;  // a d5 that counts as present
constexpr int kContourCommand = 0x7100;
constexpr int kAreaCutCommand = 0x7180;
constexpr int kGeometryAbove = 0x1F00;  // codes above it are commands or groups
constexpr int kFilletGroup = 0x3900;

int SubtypeCompensation(int code) {
  switch (code & 0xF0) {
    case 0x00:
      return 0;
    case 0x10:
      return 4;
    case 0x20:
      return 8;
    default:
      return -1;  // other sub-types leave the word as it is
  }
}

// Whether the closed range's last line `last` runs on in line into its
// first line `first` where the range closes: one side drawn in two pieces
// (a contour begun in the middle of a side). For the tool's centre the two
// are one path.
bool LastLineRunsOnIntoFirst(const NcElement& last, const NcElement& first) {
  constexpr double kOnJoint = 0.001;
  if ((last.code & 0xFF00) != kCodeLine || (first.code & 0xFF00) != kCodeLine) return false;
  // A line's start is d6/d7, its end d4/d5, its direction d2/d3.
  if (std::hypot(last.d4 - first.d6, last.d5 - first.d7) > kOnJoint) return false;
  return std::fabs(last.d2 * first.d3 - last.d3 * first.d2) < 1e-9 && last.d2 * first.d2 + last.d3 * first.d3 > 0.0;
}

}  // namespace

int RunContext::PrepareContourRun() {
  ContourWords& c = engine.contour;
  TraceStep(140, 1);
  // Commands queued for this process are free again for the walk.
  for (int i = 0; i < job.QueueCount; ++i) {
    const int index = job.CommandQueue[static_cast<std::size_t>(i)];
    if (index == 0) break;
    if (!CheckedIndex(index)) return kStopRun;
    elements[index].flags &= ~kQueuedMarkBits;
  }
  // A held display record still carrying the called-pass mark goes to the
  // document now, without the mark.
  if (c.PendingDisplayRecord.kind == handover::display_marker::kCalledPassEnd) {
    c.PendingDisplayRecord.kind = 0;
    AddDisplayListRecord(c.PendingDisplayRecord);
  }
  c.ContourRunMark = 0;
  if (AbortFlag != 0) return kStopRun;
  if (c.ReferenceFromCommand != 0) c.ReferenceSlot = R2;

  // Offsets: the command's own with the running process's.
  c.CommandOffset = R2.d0;
  R3.d0 = c.ProcessOffset1 + c.CommandOffset;
  engine.stepping.ExtraOffset = c.ProcessOffset2;
  R2.d0 = 0.0;
  c.AllowanceMode = 0;
  if ((R2.flags & kFlagAllowance1) != 0) {
    engine.stepping.ExtraOffset = 0.0;
    R3.d0 = 0.0;
    c.AllowanceMode = 1;
  } else if ((R2.flags & kFlagAllowance2) != 0) {
    engine.stepping.ExtraOffset = 0.0;
    R3.d0 = 0.0;
    c.AllowanceMode = 2;
  }

  c.CommandFlagsCopy = R2.flags;
  c.OneShotMark = R2.code & kOneShotBit;
  R2.code &= ~kOneShotBit;
  if (SnapshotElements() == kStopRun) return kStopRun;
  CarryCommandValues();
  c.SectionCommand = R2;
  if (c.SectionCommand.d5 == 0.0) c.SectionCommand.d5 = c.CarriedValue5;
  // The per-element motion takes its height from this command's d5.
  engine.stepping.SectionCommand = c.SectionCommand;
  core.OffsetMode = (R2.flags & kFlagOffsetNext) != 0 ? 1 : 0;
  RangeOptions = (R2.flags >> 15) & 0xA;
  core.FlagWord = RangeOptions;

  const int lead = Set_TO(0);
  if (AbortFlag != 0) return kStopRun;
  c.EntryLeadElementIndex = lead == 1 ? c.LeadElementIndex : 0;
  if (lead == 1) {
    if ((R2.flags & kFlagOffsetNext) != 0 && FetchNextElement(0) == kStopRun) return kStopRun;
  } else {
    const int setup = SetupCommand();
    if (setup == kStopRun || AbortFlag != 0) return kStopRun;
    if (setup == 0) return StopWithError(kErrorSetupFailed);
  }
  if (RangeStep != 1) {
    std::swap(RangeStart, RangeEnd);
    ElementIndex = RangeEnd;
    const int setup = SetupCommand();
    if (setup == kStopRun || AbortFlag != 0) return kStopRun;
    if (setup == 0) return StopWithError(kErrorSetupFailed);
  }

  R1.d4 = R1.d6;
  R1.d5 = R1.d7;
  EmitContourPrelude();
  if (AbortFlag != 0) return kStopRun;
  R0 = R1;
  ElementIndex = RangeStart;
  if (c.ReferenceFromCommand == 0) c.ReferenceSlot = R1;

  if (RangeStart == RangeEnd) {
    c.RangeCommandIndex = 0;
    return 0;
  }
  engine.call.CallEnd = RangeEnd;
  engine.call.CallStart = RangeStart;
  RangeStart += RangeStep;
  if (!CheckedLoad(R1, RangeStart)) return kStopRun;
  c.RangeCommandIndex = CommandIndex();
  return 0;
}

int RunContext::CarryCommandValues() {
  ContourWords& c = engine.contour;
  if (R2.d5 != 0.0) {
    c.CarriedValue5 = R2.d5;
  } else if ((R2.flags & kFlagMissingValue5) != 0) {
    c.CarriedValue5 = kPresentMark;
  }
  if (R2.d1 != 0.0) CarriedOffset = R2.d1;
  R2.d1 = CarriedOffset;
  return 0;
}

int RunContext::EmitContourPrelude() { return RunQueuedAtLastOutput(true); }

int RunContext::RunQueuedAtLastOutput(bool prelude) {
  ContourWords& c = engine.contour;
  const double r1x = R1.d6, r1y = R1.d7, r2x = R2.d6, r2y = R2.d7;
  R1.d6 = c.LastOutputPoint[0];
  R1.d7 = c.LastOutputPoint[1];
  R2.d6 = c.LastCommandPoint[0];
  R2.d7 = c.LastCommandPoint[1];

  int status = 0;
  if (prelude) {
    if ((core.OutputFlags & 0x40) != 0) EmitPlaneBlockOnce();
    if (c.StartPointRestored == 0) RestoreStartPoint();
    EmitPlaneBlockOnce();
    c.RangeCommandIndex = 0;
    ProcessQueuedCommands();
    core.TransformMode = 2;
    const int compensation = SubtypeCompensation(R2.code);
    if (compensation >= 0) c.CompensationWord = compensation;
  } else {
    c.CompensationWord = 0;
    status = ProcessQueuedCommands();
  }

  c.LastOutputPoint = {R1.d6, R1.d7};
  c.LastCommandPoint = {R2.d6, R2.d7};
  R1.d6 = r1x;
  R1.d7 = r1y;
  R2.d6 = r2x;
  R2.d7 = r2y;
  return status == kStopRun ? kStopRun : 0;
}

int RunContext::Set_TO(int end) {
  ContourWords& c = engine.contour;
  if (end > 0 && (c.SnapshotCommandCode & 0xFF00) != kContourCommand) return 0;
  if (end < 0) end = 1;
  c.WalkLeadElement = -1;
  if (end == 0) {
    c.EntryElement = c.EntryCommand = -1;
    c.EntryAcrossCentre = false;
    c.EntryOnNearestPath = false;
  }
  if (R2.d4 != 0.0) return 0;
  const int subtype = R2.flags & 0xF0;
  if (subtype != 0x00 && subtype != 0x60) return 0;

  // The contour command this lead belongs to: the next 0x7100 after the
  // command (the lead into it) or the last one before it (the lead out).
  LeadStep = end == 0 ? 1 : -1;
  const int last = static_cast<int>(job.CallStack[job.CallDepth].End);
  int index = CommandIndex();
  int found = -1;
  while (index > 0 && index <= last && index < elements.ElementCount) {
    const int kind = elements[index].code & 0xFF00;
    if (kind == 0x6800 || kind == 0x6B00 || kind == 0x6C00 || kind == 0x8000) return 0;
    if (kind == kContourCommand) {
      found = index;
      break;
    }
    index += LeadStep;
  }
  if (found < 0) {
    host.ShowErrorBox(platform::Sjis("GO図形のエラー　Set_TO"));
    StopWithError(kErrorBadElement);
    return 0;
  }
  const NcElement contour = elements[found];

  // The contour's range: its own, or that of the group (at most two levels)
  // it names.
  FixedPointPair pair = SplitFixedPoint(contour.d4);
  for (int level = 0; level < 2; ++level) {
    if (!CheckedIndex(static_cast<int>(pair.whole))) return 0;
    const NcElement& named = elements[static_cast<int>(pair.whole)];
    if (named.code <= kGeometryAbove) break;
    if ((named.code & 0xFF00) == kFilletGroup) return 0;
    pair = SplitFixedPoint(named.d4);
  }
  const int first = static_cast<int>(pair.whole), lastIndex = static_cast<int>(pair.millionths);
  if (!CheckedIndex(first) || !CheckedIndex(lastIndex)) return 0;
  const int nonPoints = ((elements[first].code & 0xFF00) != kCodePoint ? 1 : 0) +
                        ((elements[lastIndex].code & 0xFF00) != kCodePoint ? 1 : 0);

  const bool reversed = (contour.flags & kReversedSide) != 0;
  int chosen = 0;
  if (reversed) {
    c.LeadRangeFirst = lastIndex;
    LeadRangeLast = first;
    chosen = end == 1 ? first : lastIndex;
    LeadStep = end == 1 ? 1 : -1;
  } else {
    c.LeadRangeFirst = first;
    LeadRangeLast = lastIndex;
    chosen = end == 0 ? first : lastIndex;
  }

  double toX = R2.d2, toY = R2.d3;
  if (nonPoints == 0 && (R2.flags & 0xFF) <= 15) {
    toX = elements[chosen].d6;
    toY = elements[chosen].d7;
    chosen += LeadStep;
    if (!CheckedIndex(chosen)) return 0;
  }
  c.LeadElementIndex = chosen;
  // The contour's own pieces. A range that begins and ends with points (a
  // curve made by joining figures keeps its start point there) leads in
  // through the drawn start point itself: where that point is a corner
  // of the wall, the foot on the first element's offset stands in the wall
  // before it, so it too is kept off the corner.
  const int pieceFirst = nonPoints == 0 ? first + 1 : first;
  const int pieceLast = nonPoints == 0 ? lastIndex - 1 : lastIndex;
  if ((nonPoints == 2 || nonPoints == 0) && pieceFirst < pieceLast) {
    const double offset = (contour.flags & 3) != 0 ? contour.d1 : 0.0;
    // A closed contour whose first elements the offset consumes is entered
    // on the first element it keeps, where the walk begins: a lead aimed at
    // a consumed element would bring the tool down on a path that runs
    // backwards, past the wall before it.
    // Where it consumes the first element and the TO point stands over no
    // element it keeps, the tool comes down where the paths of the kept
    // elements round the consumed ones meet (CutInWhereKeptPathsMeet), and
    // the walk goes out from there and comes back to it.
    const int drawnFirst = reversed ? pieceLast : pieceFirst;
    // The walk is entered on `element` instead of the drawn first one: the
    // element the lead is aimed at is the one the walk begins on (hab_goo
    // reads EntryElement).
    const auto enterOn = [&](int element) {
      chosen = element;
      c.LeadElementIndex = chosen;
      c.EntryElement = chosen;
      c.EntryCommand = found;
    };
    auto onKeptElement = [&](double& x, double& y) {
      // Of a closed contour the offset leaves one arc of, the walk cuts that
      // arc round its whole path: the lead is aimed at it, never at a
      // consumed element across whose centre it meets that path on the far
      // side (one entered at a corner: the lead through the consumed bite's
      // centre came down 41 round the path from the TO point, and the closing
      // cut, ended at that point, left 27 of the arc's wall uncut).
      if (const int lone = LoneKeptArcOfClosedRange(elements, pieceFirst, pieceLast, offset); lone >= 0) return lone;
      int kept = FirstKeptElement(elements, pieceFirst, pieceLast, reversed, offset, x, y);
      double mx = x, my = y;
      if (kept == drawnFirst && CutInWhereKeptPathsMeet(elements, pieceFirst, pieceLast, reversed, offset, mx, my)) {
        const int moved = FirstKeptElement(elements, pieceFirst, pieceLast, reversed, offset, mx, my);
        if (moved != drawnFirst) {
          kept = moved;
          x = mx;
          y = my;
        }
      }
      return kept;
    };
    const double radius = std::fabs(offset);
    const double givenX = toX, givenY = toY;
    if (end == 0) {
      bool mirrored = MirrorToPointAcrossArcCentre(elements, pieceFirst, pieceLast, chosen, offset, reversed, false, toX, toY);
      // A TO point mirrored onto the first arc's side whose lead the cut-in
      // would still refuse, turned round the arc and kept off the corner
      // before it as below (its foot past the arc's end, the walk's way back
      // round the circle through the part), stays where it was given where
      // an element beside it is entered instead, as for a point far from
      // the first element. (A pocket entered beside a 0.006 side 40 across
      // the centre of the first, R52 arc; mirrored, the lead met the arc's
      // path 10 degrees past its end, error 2007.)
      if (mirrored) {
        double tx = toX, ty = toY;
        TurnLeadFootOffWallRoundArc(elements, pieceFirst, pieceLast, chosen, reversed, offset, tx, ty);
        KeepLeadOffInsideCorner(elements, pieceFirst, pieceLast, end, reversed, offset, tx, ty);
        double bx = givenX, by = givenY;
        if (!LeadToElementKeepsClear(elements, pieceFirst, pieceLast, chosen, reversed, offset, tx, ty) &&
            EntryBesideToPoint(elements, pieceFirst, pieceLast, reversed, offset, bx, by) != drawnFirst) {
          toX = givenX;
          toY = givenY;
          mirrored = false;
        }
      }
      int kept = onKeptElement(toX, toY);
      // A contour begun in the middle of a side: the TO point whose foot on
      // that side's path lies before the joint, over the piece the walk
      // closes with, is entered on that piece, as beside it, kept off the
      // corner before it and slid off the walls as a lead to the first
      // element is; the walk goes round from there and closes on it. Aimed
      // at the first piece, the lead's foot stood beyond its start, on the
      // path of the piece before, and the cut-in was refused as one whose
      // way back onto the element runs through the part (error 2007).
      const int before = reversed ? pieceFirst : pieceLast;
      if (kept == drawnFirst && !mirrored && radius > 0.0 &&
          LastLineRunsOnIntoFirst(elements[pieceLast], elements[pieceFirst])) {
        const NcElement& joint = elements[pieceFirst];
        const double ahead = (toX - joint.d6) * joint.d2 + (toY - joint.d7) * joint.d3;
        double x = toX, y = toY;
        if ((reversed ? ahead : -ahead) > 0.0) {
          KeepLeadOffInsideCornerFrom(elements, pieceFirst, pieceLast, before, reversed, offset, x, y);
          SlideLeadFootOffWall(elements, pieceFirst, pieceLast, before, reversed, radius, x, y);
          if (LeadToElementKeepsClear(elements, pieceFirst, pieceLast, before, reversed, offset, x, y)) {
            enterOn(before);
            return PlaceLeadElement(elements[chosen], x, y, end, reversed);
          }
        }
      }
      // The first element kept past a consumed head is entered only by a
      // lead that keeps clear as fitted; else as beside the TO point (a point
      // over a side two past an R5.8 arc kept after a consumed R0.2 round, 20
      // off the arc across the side's wall; the cut-in was refused with error
      // 2007).
      bool besideKept = false, slidOnly = false, acrossHollow = false;
      if (kept != drawnFirst && !mirrored) {
        double x = toX, y = toY;
        KeepLeadOffInsideCornerFrom(elements, pieceFirst, pieceLast, kept, reversed, offset, x, y);
        SlideLeadFootOffWall(elements, pieceFirst, pieceLast, kept, reversed, radius, x, y);
        besideKept = !LeadToElementKeepsClear(elements, pieceFirst, pieceLast, kept, reversed, offset, x, y);
      }
      // Where the lead to the first element could not be cut, the contour
      // is entered beside the TO point, and the walk goes round from there.
      if (besideKept) {
        double x = toX, y = toY;
        const int beside = EntryBesideToPoint(elements, pieceFirst, pieceLast, reversed, offset, x, y);
        if (beside != drawnFirst && beside != kept) {
          kept = beside;
          toX = x;
          toY = y;
        } else {
          // Beside no element either: the lead as the TO point gives it,
          // its foot slid along the kept element's path off the wall, where
          // kept off the inside corner the paths round the consumed head
          // make it stood in a wall there. (A pocket entered at the corner
          // before a notch narrower than the tool; the paths of the sides
          // either side of the notch cross 4.4 from the notch's tip under a
          // radius of 5, and the lead kept to that crossing was refused with
          // error 2007.)
          double x = toX, y = toY;
          if (SlideLeadFootOffWall(elements, pieceFirst, pieceLast, kept, reversed, radius, x, y) &&
              LeadToElementKeepsClear(elements, pieceFirst, pieceLast, kept, reversed, offset, x, y)) {
            toX = x;
            toY = y;
            slidOnly = true;
          } else if (double tx = toX, ty = toY;
                     TurnLeadFootOffWallRoundArc(elements, pieceFirst, pieceLast, kept, reversed, offset, tx, ty) &&
                     LeadToElementKeepsClear(elements, pieceFirst, pieceLast, kept, reversed, offset, tx, ty)) {
            // On a kept arc the TO point stands over, the lead through its
            // centre meeting its path in the wall of the corner the closing
            // joint goes round: the TO point turns on round the arc, its
            // distance from the centre kept, to where the foot keeps clear,
            // as a TO point mirrored onto a first arc does. (A pocket entered
            // at a corner before two short steps the offset consumes; the
            // lead to the R41.2 arc after them met its path 4.2 from the
            // corner under a radius of 5, error 2007.)
            toX = tx;
            toY = ty;
            slidOnly = true;
          }
        }
      } else if (kept == drawnFirst && !mirrored) {
        kept = EntryBesideToPoint(elements, pieceFirst, pieceLast, reversed, offset, toX, toY);
        // Beside no element, the TO point in the mouth of a hollow whose
        // path's circle holds it: entered on the hollow's arc by a lead
        // through its centre (EntryAcrossArcCentre), where the first
        // element's lead would be refused; the tool comes down at the TO
        // point as given.
        if (kept == drawnFirst &&
            !LeadToElementKeepsClear(elements, pieceFirst, pieceLast, drawnFirst, reversed, offset, toX, toY)) {
          if (const int across = EntryAcrossArcCentre(elements, pieceFirst, pieceLast, reversed, offset, toX, toY);
              across >= 0 && across != drawnFirst) {
            kept = across;
            slidOnly = true;
            acrossHollow = true;
          }
        }
        if (kept != drawnFirst) c.EntryAcrossCentre = acrossHollow;
      }
      // Entered on the drawn first arc from across its centre, where the
      // walk would go round the circle from the foot on the TO point's side
      // through a wall, the TO point is mirrored onto the arc's side.
      if (kept == drawnFirst && !mirrored) {
        mirrored = MirrorToPointAcrossArcCentre(elements, pieceFirst, pieceLast, chosen, offset, reversed, true, toX, toY);
      }
      if (kept != drawnFirst) {
        // The element the lead is aimed at is where the walk begins: begun
        // on a consumed element before it, the walk would join the lead to
        // that element's path, met far off in line with it (a near-full arc
        // closed by a notch narrower than the tool, entered at the notch's
        // corner: error 2007, nothing cut).
        enterOn(kept);
        if (!slidOnly) {
          KeepLeadOffInsideCornerFrom(elements, pieceFirst, pieceLast, kept, reversed, offset, toX, toY);
          SlideLeadFootOffWall(elements, pieceFirst, pieceLast, chosen, reversed, radius, toX, toY);
        }
        return PlaceLeadElement(elements[chosen], toX, toY, end, reversed, acrossHollow);
      }
      // The TO point mirrored onto the first arc's side, its foot in the
      // wall of the joint before the arc, turns on round the arc to where
      // the foot keeps clear.
      if (mirrored) TurnLeadFootOffWallRoundArc(elements, pieceFirst, pieceLast, chosen, reversed, offset, toX, toY);
      // An open contour whose first element's path the lead meets in the
      // wall of the next, over which the TO point stands, is entered on
      // that element's path (OpenEntryPastFirstElement).
      std::array<double, 2> leadFrom{};
      if (const int entry =
              OpenEntryPastFirstElement(elements, pieceFirst, pieceLast, reversed, offset, toX, toY, &leadFrom);
          entry >= 0) {
        chosen = entry;
        c.LeadElementIndex = chosen;
        return PlaceLeadElement(elements[chosen], leadFrom[0], leadFrom[1], end, reversed);
      }
    }
    if (end == 1) {
      // Where the walk comes back onto its first element, that is the first
      // it keeps, as at the entry, or the one it was entered on.
      const bool enteredBeside = c.EntryElement >= pieceFirst && c.EntryElement <= pieceLast && c.EntryCommand == found;
      const int from = enteredBeside ? c.EntryElement : drawnFirst;
      // Entered where its path came nearest a TO point no lead was taken
      // from, it is left there.
      if (enteredBeside && c.EntryOnNearestPath) {
        c.ExitOnFirstElement = c.EntryOnPath;
        c.LeadElementIndex = from;
        return PlaceLeadElement(elements[from], c.EntryOnPath[0], c.EntryOnPath[1], end, reversed);
      }
      c.ExitOnFirstElement = {toX, toY};
      // The exit kept on the first element is mirrored as the entry was:
      // also for the way round only where the entry came onto the drawn
      // first element itself.
      double keptX = toX, keptY = toY;
      const bool onDrawnFirst = !enteredBeside && onKeptElement(keptX, keptY) == drawnFirst;
      bool exitMirrored = MirrorToPointAcrossArcCentre(elements, pieceFirst, pieceLast, from, offset, reversed, false,
                                                       c.ExitOnFirstElement[0], c.ExitOnFirstElement[1]);
      if (!exitMirrored && onDrawnFirst) {
        exitMirrored = MirrorToPointAcrossArcCentre(elements, pieceFirst, pieceLast, from, offset, reversed, true,
                                                    c.ExitOnFirstElement[0], c.ExitOnFirstElement[1]);
      }
      // Off the wall of the joint before the arc, as the entry was.
      if (exitMirrored) {
        TurnLeadFootOffWallRoundArc(elements, pieceFirst, pieceLast, from, reversed, offset, c.ExitOnFirstElement[0],
                                    c.ExitOnFirstElement[1]);
      }
      MirrorToPointAcrossArcCentre(elements, pieceFirst, pieceLast, chosen, offset, reversed, false, toX, toY);
      const int kept = enteredBeside ? from : onKeptElement(c.ExitOnFirstElement[0], c.ExitOnFirstElement[1]);
      KeepLeadOffInsideCornerFrom(elements, pieceFirst, pieceLast, kept, reversed, offset, c.ExitOnFirstElement[0],
                                  c.ExitOnFirstElement[1]);
      SlideLeadFootOffWall(elements, pieceFirst, pieceLast, kept, reversed, radius, c.ExitOnFirstElement[0],
                           c.ExitOnFirstElement[1]);
    }
    KeepLeadOffInsideCorner(elements, pieceFirst, pieceLast, end, reversed, offset, toX, toY);
    // The lead meets the first element's path where it keeps clear of the walls.
    if (end == 0) SlideLeadFootOffWall(elements, pieceFirst, pieceLast, chosen, reversed, radius, toX, toY);
    // Where that fitted lead still meets the path in a wall, the contour is
    // entered on the kept element whose path the lead from the TO point as
    // given meets nearest by a way clear of the walls, and the walk goes
    // round from there (EntryPastWalledFoot).
    if (end == 0) {
      if (const int past = EntryPastWalledFoot(elements, pieceFirst, pieceLast, chosen, reversed, offset, toX, toY,
                                               givenX, givenY);
          past >= 0) {
        enterOn(past);
        return PlaceLeadElement(elements[chosen], givenX, givenY, end, reversed);
      }
      // Where the lead as fitted would still be refused, the contour is
      // entered on the element the TO point as given stands over, the point
      // moved on along it to where the foot keeps clear
      // (EntryMovedOnBesideToPoint).
      // A foot before the first arc's start whose way round onto the arc
      // comes nearer a wall than the arc's path itself does there, the point
      // neither mirrored nor turned past that wall above (the wall reaches
      // over the arc's start), turns on round the centre onto the arc past
      // the wall, where the walk comes onto the arc as it closes; where it
      // cannot, the lead is refused as above. (A pocket entered beside a 0.57
      // side between a 0.6 step and the first, R13.3 arc, Ø10; the lead
      // through the arc's centre met its path 23 degrees before its start,
      // the way round passed 0.27 inside the step's outer corner, and the run
      // stopped there with error 2069.)
      bool wayRoundClear = WayRoundOntoArcKeepsClear(elements, pieceFirst, pieceLast, chosen, reversed, offset, toX, toY);
      if (double tx = toX, ty = toY;
          !wayRoundClear &&
          TurnLeadPastWallsOntoArc(elements, pieceFirst, pieceLast, chosen, reversed, offset, tx, ty) &&
          LeadToElementKeepsClear(elements, pieceFirst, pieceLast, chosen, reversed, offset, tx, ty)) {
        toX = tx;
        toY = ty;
        wayRoundClear = true;
      }
      if (!LeadToElementKeepsClear(elements, pieceFirst, pieceLast, chosen, reversed, offset, toX, toY) ||
          !wayRoundClear) {
        double x = givenX, y = givenY;
        if (const int on = EntryMovedOnBesideToPoint(elements, pieceFirst, pieceLast, reversed, offset, x, y);
            on != drawnFirst) {
          enterOn(on);
          return PlaceLeadElement(elements[chosen], x, y, end, reversed);
        }
        // A foot clear of the walls whose lead the cut-in still refuses
        // (the walk's way from it back onto the element crosses the part)
        // is passed by as a foot in a wall is. (A pocket entered beside a
        // 0.56 side before a spike, the TO point in an R5.39 hollow over no
        // element it stands beside; the lead square to that side met its line
        // 5.6 past the spike under a radius of 5, from where the way back
        // runs through the part: error 2007.)
        if (const int past = EntryPastWalledFoot(elements, pieceFirst, pieceLast, chosen, reversed, offset, toX, toY,
                                                 givenX, givenY, true);
            past >= 0) {
          enterOn(past);
          return PlaceLeadElement(elements[chosen], givenX, givenY, end, reversed);
        }
        // No lead from the TO point is taken: a boss is entered where its
        // path, clear of the walls, comes nearest the point, and the list
        // says the tool comes down there. (Two contours cut outside with
        // tools of 16 and 12, the TO point in the wall; another outside with
        // tools of 10 to 16, the TO point in a tongue's channel whose mouth
        // is narrower than the tool. Each was refused with error 2007, all
        // the wall uncut.)
        x = givenX, y = givenY;
        if (const int near =
                EntryOnNearestClearPath(elements, pieceFirst, pieceLast, chosen, reversed, offset, toX, toY, x, y);
            near >= 0) {
          enterOn(near);
          c.EntryOnNearestPath = true;
          c.EntryOnPath = {x, y};
          // A note, not work left undone: the walk from there still cuts
          // the whole contour (one that does not is named where it stops).
          // An area cut comes down where its own pass finds room for the
          // tool (the cut-in point, or the nearest place with room), and
          // says so there: this lead is no entry of its.
          if ((contour.code & 0xFFF0) != kAreaCutCommand) {
            host.AddListLine(platform::Sjis("切込み点から輪郭に入れないため、輪郭 No." +
                                            std::to_string(elements[chosen].number) +
                                            " は切込み点に近い輪郭上の点から切込みました"));
          }
          return PlaceLeadElement(elements[chosen], x, y, end, reversed);
        }
      }
    }
  } else {
    c.ExitOnFirstElement = {toX, toY};
  }
  // The lead through an arc's centre meets its path on the TO point's
  // side, unless the arc lies across the centre from the point.
  const double offset = (contour.flags & 3) != 0 ? contour.d1 : 0.0;
  const bool acrossCentre =
      LeadMeetsArcAcrossCentre(elements, pieceFirst, pieceLast, chosen, end, reversed, offset, toX, toY);
  return PlaceLeadElement(elements[chosen], toX, toY, end, reversed, acrossCentre);
}

int RunContext::PlaceLeadElement(const NcElement& e, double toX, double toY, int end, bool reversed,
                                 bool acrossCentre) {
  R1.d6 = toX;
  R1.d7 = toY;
  const geom::Vec2 d = geom::LeadDirection(e, {toX, toY}, end, reversed);
  geom::SetD2(R1, acrossCentre ? -1.0 * d : d);
  R1.code = kCodeLine;
  R1.flags = 0;
  R1.d1 = 0.0;

  // The lead line goes into the scratch entries behind the job's elements.
  const int base = job.JobElementCount;
  const int slot = base + (end == 0 ? 1 : 2);
  if (elements.Capacity() < base + 3 && AllocElementTable(elements.Capacity(), base + 3) != 0) return 0;
  elements[slot] = R1;
  elements.ElementCount = base + 3;
  RangeStart = RangeEnd = slot;
  RangeStep = 1;
  return 1;
}

}  // namespace qup
