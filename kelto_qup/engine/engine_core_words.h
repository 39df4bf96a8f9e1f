#pragma once
// The working words of the tool-path engine core: fetching and offsetting the
// next element, path length and machining time, the save slots and frames of
// the motion, the element transform and tool normal, end directions and turn
// side, the traversal and ray search, and the guide-line lengths. They live in
// EngineState (member `core`), so the job start resets them with the rest.
//
// Where several engine families name one storage differently, it is one
// member here and the other names are reference aliases in RunContext.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/path_turning.h"
#include "kelto_qup/engine/register_state.h"
#include "shared/handover/nc_element.h"

namespace qup {

// Flag bits and mode words that several engine families test.
inline constexpr int kConsumedMark = 0xFFFF;       // low 16 flag bits all set: element consumed
inline constexpr int kReversedSide = 0x50000;      // flag bits: reversed side, second crossing
inline constexpr int kReady = 0xFFFF;              // ElementIndex: ready or found
inline constexpr int kResolveModeA = 0x2222;       // successor resolution, first kind
inline constexpr int kResolveModeB = 0x1112;       // successor resolution, second kind
inline constexpr int kWalkKeepReference = 0x1234;  // traversal: keep the reference point
inline constexpr int kCodeLineWalk = 0x9900;       // traversal of code lines
inline constexpr int kRangeBackward = 0x08;        // RangeOptions: walk the range backwards
inline constexpr int kCodePoint = 0x1100;
inline constexpr int kCodeLine = 0x1200;
inline constexpr int kCodeArc = 0x1300;
inline constexpr int kCodeEllipse = 0x1400;

// A table line's or arc's drawn ends in walking order: a line runs from
// d6/d7 to d4/d5, an arc from d2/d3 to d4/d5; walked backwards, the other
// way round.
inline std::array<double, 2> WalkedStartOf(const handover::NcElement& e, bool backwards) {
  if (backwards) return {e.d4, e.d5};
  return (e.code & 0xFF00) == kCodeArc ? std::array<double, 2>{e.d2, e.d3} : std::array<double, 2>{e.d6, e.d7};
}
inline std::array<double, 2> WalkedEndOf(const handover::NcElement& e, bool backwards) {
  return WalkedStartOf(e, !backwards);
}
// The error code of hand-over data that names no element ("GO figure").
inline constexpr int kErrorBadElement = 11;

// The numbered save slots of the motion. Each enumerator carries its slot
// number; only these slots exist, so a wrong number does not compile.
enum class SaveSlot : int {
  Slot52 = 52,  // motion frame A (FrameToggle 0)
  Slot53 = 53,  // motion frame B (FrameToggle non-zero)
  Slot61 = 61,  // best joint of the corner-radius guide walk
  Slot65 = 65,
  Slot160 = 160,
  Slot175 = 175,
  Slot224 = 224,  // fillet frame
  Slot225 = 225,  // fillet frame
  Slot227 = 227,  // fillet frame C
  Slot420 = 420,  // the current element before its transform
  Slot421 = 421,  // the current element after its transform (transform record)
  Slot424 = 424,  // the zone sub-pass's pass frame
  Slot427 = 427,
  Slot437 = 437,
  Slot472 = 472,
  Slot542 = 542,  // "CALL_ON" record; also the companion of the call record's previous state
  Slot551 = 551,  // the call record of "CALL_ON" (RunContext::CallRecord)
  Slot726 = 726,  // frame of the element-end motion
};
inline constexpr int kSaveSlotCount = 18;
// Where slot 224 (the fillet's first row buffer) sits in SlotRecords.
inline constexpr std::size_t kRowBufferSlotPosition = 6;

// The records that CurrentFrame may name. A name, not a pointer, so that the
// job's reset of EngineState can never leave it dangling.
enum class FrameRef : int {
  None = 0,
  Slot52,
  Slot53,
  Slot225,       // SetCurrentFrame
  FilletFrameB,  // SetCurrentFrameB
  Slot227,       // SetCurrentFrameC
  R0,            // SetCurrentFrameR0
  ArcPassFrame,  // SetCurrentFrameArc
  Slot726,
  SectionCommand,   // the copy of the command that describes the section figure
  BaseLineFrame,    // the frame of the second base line walk
  BaseLineCommand,  // the copy of the second base line command
  ZonePassFrame,    // the zone sub-pass: the pass frame (slot 424)
  ZoneLineFrame,    // the zone sub-pass: the line frame of one scan
  SetupLineFrame,   // the set-up walk's frame
  SetupEndFrame,    // the overrun pass's walk frame
  BoundaryPassFrame,  // the straight pass across boundary contours
};

// One entry of the run-start cache of CachedRunStart.
struct StartCacheEntry {
  int elementIndex = 0;  // 0 = free
  double d2 = 0.0, d3 = 0.0, d4 = 0.0, d5 = 0.0;
};

// The words of the contour walk of command 0x71 (hab_goo and its loop),
// the two-axis check before it and the overrun of command 0x74 after it.
struct ContourLoopWords {
  // The approach a figure group carries (flag 0x2000): its value and point;
  // ApproachMode 0 none, 1 given, 0xFFFF given on a one-way range.
  double ApproachValue = 0.0;
  std::array<double, 2> ApproachPoint{};
  int ApproachMode = 0;
  int ApproachFlag = 0;     // bit 0x1000 of the group's flags
  int OneShotApproach = 0;  // cleared at every contour start
  double CommandValue3 = 0.0;
  int RangeOptionsCopy = 0;
  int FirstElementIndex = 0;  // the range's first element (0: walked directly)
  int WalkBackwards = 0;      // flags 0x70000: the range is walked from its end
  int MarkReversed = 0;       // the first element is to carry the reversed side
  int OffsetsTaken = 0;       // the walk took R3's d0 and the extra offset over
  // The contour output word: 0x10 fillet run, 0x30 set-up run, 0x50 sub-pass.
  int ContourPassBits = 0;
  // The contour command's display colour (its int3), twice.
  std::array<int, 2> ColourWords{};
  // The step of the two-axis offset walk (mm); 0x7180 keeps its offset here.
  double TwoAxisStep = 0.0;
  // Set by the overrun of a 0x7410 command: the next loop leaves the
  // range's marks as they are.
  int ConsumedGuard = 0;
  int GroupEndFlag = 0;
  // The overrun: 0xFFFF while its traversal runs from a command with a
  // range; the range starts noted by the two kinds of traversal.
  int OverrunReverse = 0;
  int TraverseMarkA = 0;
  int TraverseMarkB = 0;
  int SavedTransformMode = 0;
  int StopRequest = 0;    // set before each contour run of the overrun
  int OneShotOutput = 0;  // the last contour run of the overrun writes once
  int CycleBlockWord = 0;
  // The lead save slot (the walk's first element) and the command save slot
  // (the command with the group's flags and side, as SelectOffsetSide left it).
  handover::NcElement LeadSave{};
  handover::NcElement CommandSave{};
  // The side selector SelectOffsetSide put into OutputFlags' low 3 bits.
  int SideSelector = 0;
  // The element a closed contour's walk ended on after joining its last
  // element back to its first (-1: none); the overrun leaves it there, at
  // the TO point's foot or, with ClosedAtStart, at the element's start.
  int ClosedOnElement = -1;
  int ClosedAtStart = 0;  // the cut began before that element: it ends at its start
  std::array<double, 2> ClosedStartPoint{};
  // The cut began on the inside corner where the first element's offset
  // begins: the last element ends there and the first is not cut again.
  int ClosedAtCorner = 0;
  int ClosedAtCutStart = 0;  // the closing cut ends where the lead met the first element
  // The walk closed onto the first element kept after a consumed head it
  // began on (the closing joint comes onto that element across the head).
  int ClosedOnKept = 0;
  // The consumed element whose path the walk begins on, the lead's foot
  // standing before the first kept element's start (-1: none): until the
  // walk has joined it to that kept element, the tool stands on it, and the
  // two meet as drawn with nothing left out between them.
  int StartsOnConsumed = -1;
  // Where the tool left that element the first time round: the overrun
  // after the closing joint runs on no further.
  std::array<double, 2> ClosedElementEnd{};
  // The lead out of the first pass of a there-and-back cut, kept by the
  // overrun before the return pass (0x7410): the return pass has no cut-in
  // of its own and enters by this lead, on the element the first pass ended
  // on (ReturnLeadElement). ReturnLeadCommand is that overrun's index (-1:
  // none kept); ReturnNothingCut: the first pass cut nothing.
  handover::NcElement ReturnLead{};
  int ReturnLeadElement = -1;
  // The element the first pass ended on as it walked it (offset): where
  // that is a round the two-axis check bridged a corner with, only the
  // walk's copy of the range held it, and the return pass finds the round
  // again in its own copy by its centre.
  handover::NcElement ReturnEndedOn{};
  int ReturnLeadCommand = -1;
  int ReturnNothingCut = 0;
  // Where the tool came down for the first pass of a closed contour (the
  // cut-in's TO point), when the walk's marking was told it: the return
  // pass runs in the same part of a pocket parted by a mouth narrower than
  // the tool, and its marking is told the same point.
  std::array<double, 2> FirstPassComeDown{};
  int FirstPassComeDownKept = 0;
  // Where the first pass's walk began, where it was told that instead (the
  // tool came down on the curve, with no lead): the element's place in the
  // walked range and whether it walked it backwards; -1 for none.
  int FirstPassStartPlace = -1;
  int FirstPassStartBackwards = 0;
  int ReturnPassPending = 0;  // hab_goo found a return pass for its loop
  int OffsetConsumed = 0;     // the walk leaves out elements the offset consumed
  // A closed contour walked from part-way round: once the walk reaches the
  // range's end it goes on from the range's other end (the element after
  // WrapFrom) up to WrapTo. -1: no wrap.
  int WrapFrom = -1;
  int WrapTo = -1;
  // The element (as the hand-over holds it) such a walk ended on, the one
  // before where it began, not the range's last (-1: no wrap, or none).
  // The overrun's lead out is built on the range's last element: the walk's
  // own last element is told from it by this, not by its path (arcs of one
  // circle share theirs).
  int WrappedEndOn = -1;
  // The range such a walk goes round, its lowest and highest index (kept
  // after the wrap): the element walked before one end is the other end.
  int WrapLo = -1;
  int WrapHi = -1;
  // The range the contour command names, before the walk's first fetch
  // skipped any element the offset makes vanish at its start (an R5 corner
  // under a Ø10 tool, met first by the return pass of a there-and-back
  // cut, or a corner fillet drawn first): the walk closes the contour, and a
  // return pass wraps round it, over this range.
  int NamedRangeLo = -1;
  int NamedRangeHi = -1;
  // The walk's first element as it was cut (offset, as the walk's registers
  // hold an element once it is run) and where its cut began. A closed walk
  // that began at that element's start and ended there, with no closing
  // joint (RunOnFirstElement), has its overrun run on along it, over what was
  // cut first, not on along the last element past the joint into the wall.
  handover::NcElement FirstPathElement{};
  std::array<double, 2> CutStartPoint{};
  // The tool path's length (PathLength) when that cut began: an overrun
  // tells from it whether the walk cut anything since.
  double CutStartLength = 0.0;
  // The turning of the feed moves (EngineCoreWords::Turning) there: the
  // overrun tells from it whether a closed walk went round.
  double CutStartTurning = 0.0;
  int WalkClosed = 0;  // the walk's named range is a closed chain
  int RunOnFirstElement = 0;
};

// The line scan of the traversal (element_traversal.cpp): a walk against a
// line frame reports the crossings of that line with the offset contour of
// the range, one a step, in walk order. The line frames: the area cut's
// pass line, the section cut's SET TO lines (the set-up walk's and the
// overrun pass's) and the straight pass across the OMIT boundaries.
inline constexpr bool IsLineScanFrame(FrameRef frame) {
  return frame == FrameRef::ZoneLineFrame || frame == FrameRef::SetupLineFrame ||
         frame == FrameRef::SetupEndFrame || frame == FrameRef::BoundaryPassFrame;
}

// One piece of the offset contour a line scan crosses: a straight span or an
// arc, trimmed to its joints with its neighbours. A corner the offset opens
// (a gap between two offset elements) is closed by an arc round the drawn
// corner, which belongs to the element before it.
struct ScanSpan {
  int index = 0;  // the element it belongs to
  int loop = 0;   // the loop of the offset contour it lies on (one loop but for the core's rooms)
  bool arc = false;
  std::array<double, 2> start{}, end{};
  std::array<double, 2> centre{};
  double radius = 0.0;  // signed, positive counter-clockwise
  double sweep = 0.0;   // radians, in the arc's own sense
};

// One crossing of the scanned line with a span.
struct ScanCrossing {
  std::size_t span = 0;
  std::array<double, 2> point{};
  std::array<double, 2> tangent{};
};

// A run of walls the loop walked never comes to: its first and last
// element (table indices, in the walk's order), every element of it, and
// the followed elements on either side of its mouth. A walk along the loop
// passes the mouth where it goes from the one beside it to the other.
struct UnreachedWalls {
  int first = 0, last = 0;
  std::vector<int> inside;
  int before = 0, after = 0;
};

struct LineScanWords {
  // The offset contour of the last range scanned, kept while the range,
  // its offset and the table stay the same: every pass line of an area cut
  // scans the same contour.
  std::vector<ScanSpan> spans;
  bool spansReady = false;
  int first = 0, last = 0, step = 0, offsetMode = 0, elementCount = 0;
  double offset = 0.0, storedOffset = 0.0;
  // Spans of the offset core's curve of tool centres (a section cut's
  // contour), not of the element-by-element offset: the curve's rooms, each
  // a loop, and the walls a walk round each never comes to.
  bool fromCore = false;
  std::vector<std::vector<UnreachedWalls>> unreached;
  int rangeLo = 0, rangeHi = 0;
  // The room a section cut walks: the one its cut-in's crossing lies on
  // (found again by that point whenever the spans are built anew). Scans
  // of core spans cross that loop only; -1: every loop.
  bool keepLoopSet = false;
  std::array<double, 2> keepLoopAt{};
  int keepLoop = -1;
  // The scan under way.
  bool active = false;
  FrameRef frame = FrameRef::None;
  std::array<double, 4> line{};  // point and unit direction
  int flags = 0;
  int expectedRangeStart = 0;
  std::size_t nextSpan = 0;
  std::vector<ScanCrossing> pending;
  std::size_t nextPending = 0;
};

// One row of the zone sub-pass's crossing table: the crossing of the pass
// line with the contour found by the first scan (A) and by the second (B).
// An index of kZoneNoEntry marks a side that is empty or already used.
inline constexpr int kZoneNoEntry = 0xFFFF;
struct ZoneCrossing {
  int IndexA = kZoneNoEntry;
  std::array<double, 2> PointA{};
  int IndexB = kZoneNoEntry;
  std::array<double, 2> PointB{};
};

// The five range words the zone sub-pass swaps between its two walks.
struct ZoneRangeWords {
  int Start = 0;
  int End = 0;
  int Step = 1;
  int StepFraction = 0;
  std::uint32_t Value6 = 0;  // CommandValue6Pair's integer part
};

// The words of the zone sub-pass of command 0x7180 (zone_sub_pass.cpp).
struct ZoneSubPassWords {
  using NcElement = handover::NcElement;
  static constexpr int kCrossingRows = 32;
  // The line frame of one scan. (The pass frame is save slot 424.)
  NcElement LineFrame{};
  // The offset from one pass line to the next, and the pitch's sign (+1 or
  // -1), which turns every dot-product test over.
  std::array<double, 2> PitchVector{};
  int SideWord = 1;
  std::array<double, 2> ZoneStartPoint{};
  ZoneRangeWords RangeSet{};
  int ZoneStart = 0;       // S: the first index of the zone's range
  int ZoneEnd = 0;         // E: the last
  int WalkStartIndex = 0;  // where the last walk began
  // Row 0 holds S and the tool point; rows 1 .. 31 the crossings of one
  // pass line. The counts include row 0.
  std::array<ZoneCrossing, kCrossingRows> CrossingTable{};
  int CountA = 1;
  int CountB = 1;
  // The feeds: the contour feed (the feed element's d7 at the start) for
  // the links, the pass feed for the pass lines; every second link runs at
  // the command's percentage of the contour feed.
  double ContourFeed = 0.0;
  double PassFeed = 0.0;
  int FeedReduction = 0;  // R2's i4 at the start, percent (0: none)
  int PieceCounter = 0;
  int ZoneWord = 0;
  int GuardWord = 0;      // 0xFFFF around the forced join of the walk
  int EngineFlag = 0;     // 1 while the sub-pass runs
  int WalksAtRangeEnd = 0;  // walks begun at the range's end since the last pass line
  int PassPiecesCut = 0;    // pieces cut between paired crossings
  std::array<double, 2> KeptPoint{};  // R0's point, kept by the walk
  // The rebuilt range pair after a link piece, and the saved command
  // record's value 4 beside it.
  double LinkPairValue = 0.0;
  double CommandValue4 = 0.0;
  // The register set of the other walk.
  std::array<NcElement, 4> LocalBlock{};
};

// The set-up pass of a section cut (0x7140) and the overrun pass that
// machines it at the overrun command (setup_overrun_pass.cpp).
struct SetupPassWords {
  using NcElement = handover::NcElement;
  // The 0x7140 command as the set-up found it, and its copy kept as the
  // command record of the overrun pass.
  NcElement KeptSetupCommand{};
  NcElement OverrunCommand{};
  // 0xFFFF when the 0x7140 command's d5 is non-zero (an approach element
  // follows the overrun instead of the turn back); that d5.
  int SetupFlag = 0;
  double SetupValue5 = 0.0;
  // The element indices of the 0x7140 and of the 0x7400 command: the feed
  // element of the steps and of the return legs.
  int SetupIndex = 0;
  int OverrunIndex = 0;
  // The registers after the set-up walk and the range words kept with them.
  std::array<NcElement, 4> SetupBlock{};
  FixedPointPair KeptValue1Pair{};
  int KeptRangeStart = 0, KeptRangeEnd = 0, KeptRangeStep = 0, KeptRangeStepFraction = 0;
  FixedPointPair KeptValue6Pair{};
  // R0 where the set-up walk ended; in the overrun pass where the overrun ends.
  NcElement WalkStartRecord{};
  // Where the set-up walk ended (start) and the overrun pass's own walk (end).
  int StartIndex = 0;
  int EndIndex = 0;
  // The frames the walks keep as the current frame.
  NcElement LineFrame{};
  NcElement EndFrame{};
  std::array<double, 2> EndPoint{};
  // The walk's start point (R1's d6/d7 at its first cycle).
  std::array<double, 2> WalkStart{};
  // Set by the overrun pass: the walk keeps nothing of its end.
  int NoSaveWord = 0;
  // The step record (a copy of the call command: d2 the step, d3 the
  // target, d6 the base) and the step frame (d0 the accumulated steps, d1
  // the next value).
  NcElement StepRecord{};
  NcElement StepFrame{};
  FixedPointPair StepPair{};
  double StepBase = 0.0;
  int OverrunDone = 0;
  // The walk point ConsumeOverrunLength measured from, for PlaceOverrunEnd.
  std::array<double, 2> KeptWalkPoint{};
  // The 0x75xx element after the overrun command (set-up flag set), else 0.
  int PendingApproach = 0;
  // 0, 1 when the pass turns back, 0xFFFF after the turned pass's first element.
  int ReturnFlag = 0;
  int FirstMoveWord = 0;
  int FirstPathWord = 0;
  int SkipFirst = 0;
  // The clamped last step of a run of steps has been written: the next
  // step test ends the steps, whatever rounding left of the remainder.
  int StepClamped = 0;
  double SavedFirstDouble = 0.0;
  double KeptFirstDouble = 0.0;
  int KeptQueueCount = 0;
  int FeatureCopy = 0;
  int ContourStateWord = 0;
  int KeptContourStateWord = 0;
  // R1's and R2's d6/d7 kept over the contour command of the overrun pass.
  std::array<double, 4> KeptTails{};
  // 1 from the set-up until an overrun pass has machined it: one set-up
  // contour is machined once.
  int SetupHeld = 0;
  // The offset mode the set-up walked the contour at: the overrun pass's
  // walk meets its exit line on the same offset contour.
  int SetupOffsetMode = 0;
  // The offset contour from the set-up walk's crossing to the overrun
  // pass's, piece by piece (lines and arcs in the element layout: d4/d5 the
  // end, d6/d7 a line's start or an arc's centre): the overrun walk runs
  // along it.
  std::vector<NcElement> WalkPath;
};

// The straight pass across boundary contours (boundary_cut.cpp): the
// crossing segments of one pass and the words of their cutting.
struct CrossingRow {
  static constexpr double kUnsetEnd = -9999999.999999;
  int owner = 0;         // the boundary's command index; 0 free or already cut
  int rangeElement = 0;  // where the segment's boundary walk begins
  double startX = 0.0, startY = 0.0;
  double endX = kUnsetEnd, endY = kUnsetEnd;
};

struct BoundaryCutWords {
  static constexpr int kRows = 130;
  static constexpr int kBatch = 16;  // scratch pieces made ready at a time
  static constexpr double kUnsetPoint = 9999999.999999;
  std::array<CrossingRow, kRows> CrossingTable{};
  // The scratch pieces: from ElementCount + 10 on; those made ready so far.
  int ScratchBase = 0;
  int ScratchReady = 0;
  // The pass line (the current frame while the boundaries are walked).
  handover::NcElement PassFrame{};
  std::array<double, 2> AuxDirection{};
  // FindNearestPieces' second result: the piece whose end is nearest.
  int SecondIndex = 0;
  double SavedCorrection = 0.0;
  // The point the linked motion reached (type 1), where the next walk starts.
  std::array<double, 2> StoredPoint{};
  double LastDistance = 0.0;
  // The working height: the height the pass is cut at.
  double LastHeight = 0.0;
  // The drawing pens: the base the pen rule counts from and the background's.
  int PenBase = 0;
  int BackgroundPen = 0;
};

struct EngineCoreWords {
  using NcElement = handover::NcElement;

  // ---- fetching and offsetting the next element
  int FlagWord = 0;           // low 16 flag bits of R1 as last tested
  int SubtypeWord = 0;        // command sub-type (also LeadStep)
  int OffsetMode = 0;         // low 4 bits: 0 none, 1 R2's d1, 2 trial+shift, 3 trial+scale
  double StoredOffset = 0.0;  // offset of the trial resolve of modes 2 and 3, mm
  double ScaleBase = 100.0;   // mode 3 scales by a percentage of this
  int ShiftMode = 0;          // 0x1234 add R2's d1 to R1's X points, 0x4321 subtract
  int PassFlags = 0;          // bit 0: after an offset, try again with R3's d0
  int ContourFlags = 0;       // 0x40000 keep a skipped arc's centre; 0x10000 one was kept
  std::array<double, 2> SkippedArcCentre{};
  double OffsetRadiusSum = 0.0;  // offset plus radius of the element just skipped, mm

  // ---- path length and machining time
  double PathLength = 0.0;     // running tool-path length, mm (also CuttingDistance)
  // How far the direction of the feed moves written has turned in XY.
  PathTurning Turning;
  double TimedLength = 0.0;    // PathLength at the last feed change, mm
  double MachiningTime = 0.0;  // seconds (also PredictedMachiningTime)
  double CurrentFeed = 0.0;    // mm/min of the moves being timed; 0 before the first
  double NextFeed = 0.0;       // mm/min of the move just emitted
  int PlaneSelect = 0;         // low 2 bits: plane of an arc move (1, 2, 3)
  // The move being booked: end minus start. Its X and Y are R3's d2/d3 (the
  // work vector); only Z is kept here.
  double MoveVectorZ = 0.0;
  std::array<double, 3> MoveCentreOffsets{};  // I, J, K: centre minus start

  double DirectionUnit = 1.0;  // length of the axis directions built here
  // Factors kept exactly: results depend on them.
  double DegreesPerRadian = 57.29577951308232;
  double RadiansPerDegree = 0.017453292519943295;
  std::array<double, 2> ReferencePoint{};
  FrameRef CurrentFrame = FrameRef::ArcPassFrame;
  // The TRACE display: 0 off, 1 asked for, bit 0x8000 while the view replays
  // the trace. Its radius is the tool-radius word (JobState::ToolRadius),
  // which every drawn move records.
  int TraceState = 0;

  // ---- words that carry several names (aliases in RunContext)
  double CarriedOffset = 0.0;  // = FilletRadius: last non-zero command offset, signed fillet radius
  double StepUnit = 1.0;       // = FilletStep: the engine's step length, mm
  int JoinKind = 0;            // = LeadRangeLast = StepMode: scratch of the join and step routines
  int NextTransformKey = 0;    // = TransformSwitch
  int CornerKind = 0;          // = FilletStage
  int GroupIndex = 0;          // = SnapshotCounterNext
  int SweepRule = 0;           // = RangeEndCode: 0, 13999 or 13834 (closed arcs, below)

  // ---- save slots and frames
  std::array<NcElement, kSaveSlotCount> SlotRecords{};
  NcElement FilletFrameB{};
  NcElement ArcPassFrame{};
  NcElement Slot551Companion{};
  std::array<NcElement, 3> PreviousFrames{};
  // The two further motion records that the snapshot keeps as previous state
  // (second and third PreviousFrames).
  std::array<NcElement, 2> MotionRecords{};
  // The motion's state pairs: pair 1 is (PreviousFrames[0], slot 542), pairs 2
  // and 3 are these, pair 4 is MotionPair.
  std::array<std::array<NcElement, 2>, 2> StoredStatePairs{};
  std::array<NcElement, 2> MotionPair{};
  int MotionOptions = 0;  // the motion's option word, copied by the snapshot

  int TransformKey = 0;
  int TransformMode = 0;  // 2: the snapshot leaves the motion frames as they are
  int FrameToggle = 0;    // non-zero: slot 53 is being filled, else slot 52
  int SnapshotFlags = 0;
  int SnapshotCounter = 0;
  int SavedTransformKey = 0;
  int TransformRunning = 0;  // 0xFFFF while the snapshot transforms the tangents
  int SideToggleOption = 0;  // 0x400: toggle the side bits instead of setting them

  // ---- element transform, work directions and tool normal
  double TransformCos = 1.0, TransformSin = 0.0, TransformX0 = 0.0, TransformY0 = 0.0;
  int TransformFlags = 0;              // bit 0x400 mirrors Y
  std::array<double, 3> ToolNormal{};  // I, J, K
  double ToolPointZ = 0.0;
  int AxisMode = 0;
  double AxisStep = 0.0;
  double AxisFactor = 0.0;
  std::array<double, 2> AxisDirection{};
  std::array<double, 2> AxisCentre{};
  int AxisPointSwitch = 0;
  int SectionCount = 0;  // 0x5400 sections crossed by the motion
  // The value pairs of StoreRegisterByCode, by code: 11 R0's d1, 15 R0's d5,
  // 21 R1's d1, 24 R1's d4, 25 R1's d5, 56 R3's d1. The range value words are
  // the pairs of 24 and 25: first, millionths, first, millionths.
  std::array<FixedPointPair, 6> StoredValuePairs{};
  std::array<std::uint32_t, 2> KeptRangeValuePair{};
  // The scratch of RotateDirection and the axis step.
  std::array<double, 2> DirectionScratchPoint{};
  double DirectionScratchDot = 0.0;
  double DirectionScratchCross = 0.0;
  std::array<double, 2> ToolNormalScratch{};

  // ---- end directions, turn side and intersection choice
  std::array<double, 2> MoveStartPoint{};
  std::array<std::array<double, 2>, 3> TurnPoints{};
  int SideCheckFlags = 0;     // bit 0x8000 switches SetSideFromNext on
  int StartVectorOption = 0;  // bit 0x2: SetupCommandQ keeps the start vector
  std::array<double, 2> StartVector{};
  // The move-mode request of SetMoveMode: 0x8000 an axis move (0x8002 its
  // reversed form), 0x04 along Y, 0x08 negative. Callers that hand a request
  // such as 0x8002 or 0x8003 over (the zone sub-pass) put it here.
  int MoveFlags = 0;
  std::array<double, 4> EndDirectionScratch{};

  // ---- traversal and ray search
  int JoinPending = 0;        // 0 until the first joint of a walk, then 0xFFFF
  int ExtendedTolerance = 0;  // 0x1234: fine tolerances in the acceptance test
  int RayMode = 0;
  int LastIndexWord = 0;  // minus the index where a walk ended
  int OutputFlags = 0;    // bit 0x01 and 0x20: shift the next element back
  int MachineAxisSetting = 0;
  std::array<StartCacheEntry, 20> StartPositionCache{};

  // ---- guide-line lengths
  double ArcSweep = 0.0;  // degrees 0..360 of the last circle measured
  std::array<double, 2> GuideStartPoint{};
  std::array<double, 2> GuidePrevPoint{};
  double FilletOffset = 0.0;  // the fillet's offset that the corner radius is clamped to
  int FilletContour = 0;      // set by the contour pass driver: take the offset as radius
  int GuideCommandIndex = 0;  // table index of the fillet's guide command
  std::array<double, 2> FilletStartTangent{};
  NcElement BestJointRecord{};
  NcElement BestCommandRecord{};
  std::array<double, 2> GuideFarPoint{};
  int GuideJointPending = 0;  // the walk stopped at a joint inside the element in R1
  double GuideLength = 0.0;   // the measured guide length of the corner-radius pass
  int SpanCounter = 0;

  // ---- the element stepper's hand-over words
  int StepRunEndIndex = 0;  // the run's end index (integer part of R1's d6)
  int StepRunEndFraction = 0;
  std::array<double, 2> StepWorkPoint{};
  int StepKeptFlags = 0;
  int StepPassWord = 0;  // bit 0x08 turns the tool normal over
  double StepValue = 0.0;
  NcElement StepperLineRecord{};
  NcElement StepRecord{};  // d0 the length, d4/d5 R2's end point, d7 Z

  // ---- the joint-search set-ups
  NcElement StartRecord{};  // the stored start record of the run
  NcElement TwinRecord{};   // its twin (the other side of the run)
  int RunFirstIndex = 0;
  int RunLastIndex = 0;
  std::array<double, 2> RunMarks{};
  int MotionUpdateFlag = 0;
  int MotionModeCopy = 0;
  int StraightFeedSwitch = 0;
  int CornerWord = 0;  // bit 0x01: the rounded corner is searched along Y
  int WalkSign = 1;    // the walking sign word of the two-sided search
  std::array<double, 2> HitPoints{};
  std::array<double, 2> KeptStart{};
  double KeptLength = 0.0;

  // The 0-terminated list of call entries (element indices of commands).
  std::array<int, 36> CallEntries{};
  int CallPosition = 0;  // the call entry loaded at the end of the list

  // The contour walk, its two-axis check and the overrun.
  ContourLoopWords loop;
  // The zone sub-pass of 0x7180.
  ZoneSubPassWords zone;
  // The traversal's line scan.
  LineScanWords lineScan;
  // The set-up pass and the overrun pass of a section cut.
  SetupPassWords setup;
  // The straight pass across boundary contours.
  BoundaryCutWords boundary;
};

}  // namespace qup
