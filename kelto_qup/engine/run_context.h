#pragma once
// RunContext: the companion program's one working state of an NC creation
// run, shared by the tool-path engine and the block output: the element table
// and registers, the engine words, the output words with BlockBuffer, and the
// host through which the run reaches the window world.
//
// The routines are argument-light members that pass values through this
// state, grouped below in sections per family; each family is defined in its
// own source file (named in the section heading), the engine's in
// kelto_qup/engine, the block output's in kelto_qup/ncout. Both folders build
// one library, so a family may call any other.
//
// Status convention: a routine that can stop the run returns kStopRun
// (0xFFFF), and every caller passes it up unchanged.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kelto_qup/engine/element_table.h"
#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/engine_state.h"
#include "kelto_qup/engine/inside_corners.h"
#include "kelto_qup/engine/register_state.h"
#include "kelto_qup/engine/run_host.h"
#include "kelto_qup/engine/surface_curve.h"
#include "kelto_qup/ncout/job_state.h"
#include "kelto_qup/ncout/output_state.h"
#include "kelto_qup/ncout/transfer_state.h"
#include "shared/handover/nc_element.h"

namespace qup {

using handover::NcElement;

// The stop value of every engine and output routine, and AbortFlag's "stop".
inline constexpr int kStopRun = 0xFFFF;
// AbortFlag once the stop poll has noticed a pending stop: the run's start
// still writes its closing commands (after an error stop it does not).
inline constexpr int kStopSeen = 0x8FFF;

// Error codes of the block output (texts in run_errors.cpp).
inline constexpr int kErrorPointData = 17;       // point-group data form unknown
inline constexpr int kErrorDigitCount = 18;      // padded integer of 0 or > 6 digits
inline constexpr int kErrorFileOpen = 60;        // the NC file cannot be opened
inline constexpr int kErrorFileWrite = 61;       // writing the NC file failed
inline constexpr int kErrorNotFiniteValue = 62;  // a value that is not a finite number
inline constexpr int kErrorBlockTooLong = 63;    // a block longer than the block buffer
inline constexpr int kErrorPassTable = 64;       // a pass list without its end, a transform chain beyond 9
inline constexpr int kErrorSurfacePitch = 46;     // surface pass: pitch 0 on a first pass, step below 0.001
inline constexpr int kErrorSurfaceFigure = 19;    // surface pass: a guide or section that is no curve
inline constexpr int kErrorSurfaceRemove = 24;    // surface pass: a 0x3600 list beyond 23 or an unknown transform
inline constexpr int kErrorStackUnderflow = 36;  // register stack pop at depth 0
inline constexpr int kErrorStackOverflow = 37;   // tenth register stack push
inline constexpr int kErrorScrewLeads = 65;      // screw pass: the drawing's ".SCW" is missing, empty or damaged
inline constexpr int kErrorScrewSteps = 66;      // screw pass: a step or radius that never reaches its bound
inline constexpr int kErrorZonePitch = 67;       // area cut: a step-over below 0.001 (every pass line on the last)
inline constexpr int kErrorBoundaryCrossings = 68;  // a straight pass crosses its boundaries more than 130 times
inline constexpr int kErrorIntoWall = 69;        // a contour feed move would bring the tool into the drawn wall
inline constexpr int kErrorFileFault = 70;       // a work file the run reads is damaged: ErrorPath and ErrorFault
inline constexpr int kErrorScrewToolWidth = 73;  // screw pass: the tool is wider than the groove's mouth
inline constexpr int kErrorAngularSection = 74;  // a section turned by an angular move (0x8800 set-up, form 4)
inline constexpr int kErrorIntoSurface = 72;     // a move of a surface run would bring the tool into the surface
inline constexpr int kErrorNothingMachined = 76;  // a surface step whose pass placed the tool nowhere
inline constexpr int kErrorComOpen = 80;         // the serial port cannot be opened
inline constexpr int kErrorComWrite = 81;        // sending to the port failed
inline constexpr int kErrorComRead = 82;         // receiving from the port failed

// The drawing state of one figure reference: its two heights, the start
// point of the next element and the pen the view chose for it.
struct CommandPathDrawing {
  double z1 = 0.0, z2 = 0.0;
  double sx = 0.0, sy = 0.0;
  int pen = 0;
};

class WallGuard;  // kelto_qup/engine/wall_guard.h
struct SurfaceMachining;  // kelto_qup/engine/surface_machining.h
struct ToolShape;         // kelto_qup/engine/tool_placement.h

class RunContext {
 public:
  explicit RunContext(RunHost& host);
  ~RunContext();
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  RunHost& host;

  ElementTable elements;
  // The drawn walls of the running contour command, indexed once per
  // command: every feed move of the command is held to them before it is
  // written, and the leads are fitted against them (wall_guard.cpp).
  mutable std::unique_ptr<WallGuard> wallGuard;
  // Whether feed moves are held to the drawn walls before they are written
  // (EmitPathMove, the overrun's cycle words). Cleared only by the
  // benchmark that times what the holding costs, on the same job: no
  // setting of a job, a post or the user reaches it.
  bool HoldMovesOffWalls = true;
  // The surface a surface command machines, as facets, with the tool's
  // shape and the stock: every point is placed on it and, while the
  // command runs, every move written is held off it (surface_machining.h).
  std::unique_ptr<SurfaceMachining> surfaceMachining;
  RegisterState registers;
  EngineState engine;
  OutputState output;

  // Aliases of words that live in the state structs above.
  int& AbortFlag = engine.AbortFlag;
  int& ElementIndex = engine.ElementIndex;
  int& RangeStart = engine.RangeStart;
  int& RangeEnd = engine.RangeEnd;
  NcElement& R0 = registers.R[kR0];
  NcElement& R1 = registers.R[kR1];
  NcElement& R2 = registers.R[kR2];
  NcElement& R3 = registers.R[kR3];
  BlockBuffer& Block = output.Block;

  // WorkVector is R3's d2/d3.
  double& WorkVectorX() { return R3.d2; }
  double& WorkVectorY() { return R3.d3; }

  // ---- errors (kelto_qup/engine/run_errors.cpp)
  // The numbered error box ">>> ERROR.%04d <<<" (2000 + code) with the code's
  // text, shown only while AbortFlag is 0; sets AbortFlag to kStopRun first.
  // Always returns kStopRun.
  int ShowErrorCode(int code);
  // ShowErrorCode for the engine; the caller goes on (and stops at its next
  // test of AbortFlag).
  int EngineError(int code);
  // The error stop: flushes the panes, shows the error, drains the event
  // queue once, sets AbortFlag to kStopRun and returns kStopRun; every caller
  // returns kStopRun at once.
  int StopWithError(int code);
  // Stops the run with a box naming an operation that is not built yet
  // (placeholders in pending_operations.cpp).
  int StopMissingOperation(const char* name);
  // Ends the run after a broken invariant of the engine (an index that names
  // no element, an impossible state): a box naming the place, then the same
  // stop as an error stop. Returns kStopRun.
  int StopWithFault(std::string_view place);
  // The box text of a code (CP932): heading, line break, three blanks, text.
  std::string ErrorMessage(int code) const;
  // Stops with the box of a damaged work file: its name and what is wrong
  // with it (UTF-8, the system's Japanese). Returns kStopRun.
  int StopWithFileFault(std::string_view fileName, std::string_view utf8Fault);
  // The path named by the file errors 60 and 61 (native path, UTF-8), and the
  // file name of error 70.
  std::string ErrorPath;
  // What error 70 says is wrong with its file (UTF-8).
  std::string ErrorFault;
  // The engine's working value shown with error 13.
  double ErrorWorkingValue = 0.0;

  // ---- element table (kelto_qup/engine/element_table.cpp)
  // Grows the table from count records to wanted (at most 98560); returns 0,
  // or 1 on overflow after the "MEMORY_Over_ERROR" box and AbortFlag set.
  int AllocElementTable(int count, int wanted);

  // ---- temporary element array (kelto_qup/engine/temp_elements.cpp)
  // A contour routine's working copy of an element range (at most 12000
  // records, 12 of them kept free).
  std::vector<NcElement> TempElements;
  // Copies elements a..b (either order) into TempElements from its start,
  // which grows to fit. A range of more than 11988 records shows the
  // "DORN_MAX12000" box, a range outside ElementCount is refused as a fault;
  // both set AbortFlag and copy nothing. Returns 0, or 1 when refused.
  int AllocTempElements(int a, int b);
  // Copies TempElements back to the slots from min(a, b) on, at most up to
  // max(a, b) and never past ElementCount, then empties the array.
  void CopyBackTempElements(int a, int b);

  // ---- the walk's joins from the offset core (contour_loop.cpp, corner_join.cpp)
  // Where the curve of tool centres the running contour walk follows passes
  // from one kept element's path to the next, as the marking of what the
  // offset consumes found it (empty where the walk marked nothing).
  std::vector<OffsetConsumption::Join> WalkJoins;
  // The join the core's curve makes between the path of element `from` and
  // that of `to` (either way round), or nullptr.
  const OffsetConsumption::Join* WalkJoinBetween(int from, int to) const;

  // ---- element registers (kelto_qup/engine/registers.cpp)
  void LoadR0FromTable();
  void LoadR1FromTable();
  void LoadR2FromTable();
  void StoreR0ToTable();
  void StoreR1ToTable();
  void StoreR2ToTable();
  void ReadTableElement(NcElement& out);
  void SetR0(const NcElement& rec) { R0 = rec; }
  void SetR1(const NcElement& rec) { R1 = rec; }
  void SetR2(const NcElement& rec) { R2 = rec; }
  NcElement& GetR0(NcElement& out) const { return out = R0; }
  NcElement& GetR1(NcElement& out) const { return out = R1; }
  NcElement& GetR2(NcElement& out) const { return out = R2; }
  void ExchangeR1(NcElement& out, const NcElement& rec);
  void SwapR0R1();
  // Keep-tail copies: the register (or rec) keeps its own d6/d7.
  void SetR0KeepTail(const NcElement& rec);
  void SetR1KeepTail(const NcElement& rec);
  void SetR2KeepTail(const NcElement& rec);
  void GetR0KeepTail(NcElement& rec) const;
  void GetR1KeepTail(NcElement& rec) const;
  void GetR2KeepTail(NcElement& rec) const;
  void ExchangeR1KeepTail(NcElement& out, const NcElement& rec);
  void SwapR0R1KeepTail();
  void RestoreAllRegs(const NcElement* block);
  NcElement* SaveAllRegs(NcElement* block) const;
  void ExchangeAllRegs(NcElement* block);
  // The 9-level stack: a tenth push shows error 37, a pop at depth 0 error 36;
  // both leave registers and stack as they were and return kStopRun.
  int PushRegs();
  int PopRegs();
  // Splits R2's value n (1, 2, 4, 5, 6) into its pair; returns the integer
  // part. Other n change nothing and return 0.
  std::uint32_t UnpackCommandValue(int n);
  // WorkVector := (cos WorkAngle, sin WorkAngle).
  void UpdateRotationCosSin();
  // R0's (d4, d5) as (x, y) becomes (length, angle in degrees 0 to < 360).
  void RegToPolar();
  // WorkLength := |WorkVector|; WorkVector := unit vector, (1, 0) when zero.
  void NormalizeWorkVector();

  // ---- element intersections (kelto_qup/engine/intersections.cpp)
  // Intersects R0 (current element) with R1 (next element): 1 found (the
  // point in R0's d4/d5, the kind of meeting in WorkLength), 0 none.
  int IntersectWithNext();
  // One line and one 0x1400 curve in either order (first, second as R0, R1):
  // CurveHitRecord with d0 the discriminant (negative: none), d2/d3 the unit
  // tangent of the curve, d4/d5 the point, flags 1 (curve first) or 2; its
  // other fields keep what they held. Any other pair gives d0 = -1.
  NcElement IntersectLineWithCurve(const NcElement& first, const NcElement& second);

  // ---- contour arc-sense check (kelto_qup/engine/arc_sense_check.cpp)
  // 1 when every arc of RangeStart .. RangeEnd - 1 turns as its radius sign
  // says by less than half a circle, else 2.
  int Style_Check();

  // ---- element range walks (kelto_qup/engine/range_walks.cpp)
  double MeasureElementRange(int start, int last, int leadMode);
  void PointAtLength(double length, int start, int last, int leadMode);
  void PointOnElement(double distance);
  void SetupLinearMove(int leadMode);
  void ExtendLeadPoint(int leadMode);
  void AdvanceCommandRecord();
  // The walk's steps: the previous point in R1's d6/d7, one element walked
  // (false at a point element), the walk's start.
  bool HasPreviousPoint() const;
  void SetPreviousPoint(double x, double y);
  bool WalkElement(int index, int start, int last, int leadMode);
  void StartWalk(int start, int* first);

  // ---- run pacing, stop poll and path extents (kelto_qup/ncout/run_pacing.cpp)
  void DelayMs(unsigned ms);
  int YieldToUi();
  int PollAbort();
  // The user's forced end (強制終了): the run stops at its next drain or
  // test of the stop word, and ends as stopped, not as an error stop.
  void RequestUserStop();
  // Widens the path's extents by the point a motion step goes to.
  void UpdatePathExtents();
  void RefreshViewDc();
  // Saves the words the shell's painting changes and restores them (a drain).
  struct DrainGuard;
  // Drains the event queue once with those words saved and restored.
  void DrainEvents();

  // ---- word and block output (kelto_qup/ncout/block_output.cpp)
  int PutBlockChar(char ch);
  void PutClosingChar(char ch);
  void PutBlockText(std::string_view text);
  void PutWordValue(char letter, double value);
  // Where a word of `value` puts its axis, as PutWordValue writes it: the
  // value rounded to the word's least increment (0.001, or 0.01 in
  // hundredths), 0 for a word too small to be written (an arc's I or J
  // read as 0, a small negative written as a zero).
  double WrittenWordValue(double value) const;
  void PutValueOneDecimal(double value);
  void PutValueThreeDecimals(double value);
  // The mode letter of the block: the motion letter of the current move.
  void PutModeLetter();
  int PutPaddedInteger(double value, int digits);
  void OpenBlock();
  int EndBlock();
  // Length of a block holding nothing but what OpenBlock put there.
  int BarePrefixLength() const;
  // What OpenBlock put at the start of the open block (its quote and
  // sequence word); 0 while no block is open.
  int OpenedPrefixLength() const;
  // True (and the block marked refused, the run stopped) for a value that is
  // not a finite number: such a value never reaches the NC file.
  bool RefuseNotFinite(double value);
  // The block's echo in the message list (first 101 lines, separators, a
  // rolling window of the latest lines).
  void EchoBlock(std::string_view text);
  int RollListLine(int added);
  // One line with CR LF to the NC file; error 61 on a failed write.
  int WriteNcLine(std::string_view text);
  // Empties the buffer and opens the next block.
  void RestartBlock();
  // The NC file of the run: opened for writing (error 60 when it cannot be),
  // closed with a final flush (error 61 when that fails).
  int OpenNcOutput(const std::string& nativePath);
  int CloseNcOutput();
  // A write or the close of the NC file failed: error 61, the run stops.
  void NoteWriteFailure(NcOutputFile& file);
  // Writes the held code line into the open block and ends it (merge 1);
  // defined with the job's code-line commands.
  int EmitTextLine(int merge);

  // ---- motion blocks (kelto_qup/ncout/motion_blocks.cpp)
  int EmitElement();
  int EmitMove(int flag);
  // Books the feed move just written into the run's cutting distance.
  void BookWrittenMove();
  int EmitElementAt(double offset);
  int EmitElementAtMode(double offset);
  void PrepareMove();
  int EmitMotionBlock();
  // The block of the move would hold no axis word (the axis values as
  // EmitMotionBlock writes them) and nothing else that a block carries.
  bool GoesNowhere(double x, double y, double z) const;
  // A return template (3 or 4), after which the motion code is written anew.
  int EmitReturnTemplate(int kind);
  void PutMotionWord();
  void PutPlaneAndCompensation();
  void PutFeedWord();
  void PutOffsetWord();
  void EmitSequenceWord();
  void AddPendingSequence();
  int EmitPointData(int code);
  // One step on one output channel (0 NC, 64/128 display, 2048 point data).
  int EmitOnChannel(int channel);
  // The signed R word of the current arc: negative beyond half a circle.
  double ArcRadiusWord() const;
  // The unit X/Y direction of the current move at its start (the tangent of
  // an arc); false when the move has no X/Y travel.
  bool MoveStartDirection(double& ux, double& uy) const;
  void PutCornerBlock();
  // Axis conversion (the Z-mode word: 1 the ZX plane, 2 the YZ plane). The
  // engine computes every path in the drawing's frame: the contour in XY,
  // the tool along Z, up out of the work. A side plane stands that frame up
  // as the drawing's XZ or YZ view shows it, the contour as drawn, not
  // mirrored:
  //   ZX (G18): drawing X -> X, drawing Y -> Z, drawing Z -> -Y (the tool
  //             comes in from the front, -Y, and retracts towards it);
  //   YZ (G19): drawing X -> Y, drawing Y -> Z, drawing Z -> X (the tool
  //             comes in from the right, +X).
  // Only the words written are turned: the output's moves, the modal state
  // and the booked lengths stay in the drawing's frame.
  int WrittenPlaneCode() const;
  // The plane word when the plane changes (not with the no-plane switch);
  // true when written.
  bool PutPlaneWord();
  std::array<double, 3> MachineAxes(double x, double y, double z) const;
  // The three axis words of a position or move given in the drawing's frame
  // (letters X Y Z, or U V W), in the machine's axes; zeros are left out.
  void PutMachineAxisWords(double x, double y, double z, const char (&letters)[4] = "XYZ");
  void PutToolChangeNumber();
  void PutAxisValue(char letter, double value);
  int EmitArcByQuadrants(int flag);
  void EmitPlaneBlockOnce();
  // The listing columns of start mode 1 (element number, X, Y, Z and, for
  // arcs, radius and centre) in front of the motion block being composed.
  void PutListingPrefix();
  // The listing words of one value, formatted with a decimal point at 0.001
  // whatever the post's number rule.
  std::string ListingWord(char letter, double value);
  // A listing line without a block: echoed and written, no sequence word used.
  void WriteListingLine(std::string_view text);
  // Axis words of the special runs (kelto_qup/ncout/uv_rotary_words.cpp):
  // X Y and the second contour's U V of a surface-range-offset run; the
  // rotary axis about X of screw mode 11. x, y, z are the block's axis values.
  void PutUVWords(double x, double y, double z);
  void PutRotaryAxisWords();
  // The return to the process's saved start point
  // (kelto_qup/ncout/start_point_restore.cpp): the start point becomes the
  // output's target again; an upward (or no) Z step writes a pending return
  // template and retracts by the step (ApplyZStep); a downward step only
  // decides whether step kind 2 skips its head and set-up template.
  int RestoreStartPoint();
  int ApplyZStep(double step);

  // ---- program head, tool change and block templates
  //      (kelto_qup/ncout/block_templates.cpp, kelto_qup/ncout/program_head.cpp)
  int ExpandBlockTemplate(int kind);
  void PutToolComment(int tool);
  int EmitProgramStart();
  int EmitProgramEnd();
  int EmitProgramHead();
  void EmitWorkOffsetWord();
  void EmitWorkOffsetMacro();
  int EmitToolChange();
  // False while a display channel without sub-mode output or a data file runs.
  bool HeadOutputAllowed() const;
  // The text as one block of its own.
  void WriteBlock(std::string_view text);
  const handover::ToolMapRecord* FindToolMapRecord(int tool) const;
  void PutDiameterComment();
  void EmitMachineMCode(bool start);
  void PutLeaderLines();
  void PutPercentLine();
  void PutWorkCoordinateWord();
  void PutToolLengthBlock();
  void EmitCoordinateSetting();
  bool EmitCoordinateBlock();  // false: its form writes no tool length after it
  void PutCentringMacroText();
  int EmitCentringApproach();

  // ---- tool-path engine core
  // (StopWithError and EngineError are defined with the errors above.)
  // Words: EngineState::core (engine_core_words.h). Where engine families name
  // one storage differently, the names below are references to one member.
  EngineCoreWords& core = engine.core;
  int& RangeStep = engine.RangeStep;
  int& RangeOptions = engine.RangeOptions;
  double& WorkLength = registers.WorkLength;
  double& FilletRadius = core.CarriedOffset;
  double& CarriedOffset = core.CarriedOffset;
  double& StepUnit = core.StepUnit;
  double& FilletStep = core.StepUnit;
  int& JoinKind = core.JoinKind;
  int& LeadRangeLast = core.JoinKind;
  int& StepMode = core.JoinKind;
  int& SubtypeWord = core.SubtypeWord;
  int& LeadStep = core.SubtypeWord;
  int& NextTransformKey = core.NextTransformKey;
  int& TransformSwitch = core.NextTransformKey;
  int& CornerKind = core.CornerKind;
  int& FilletStage = core.CornerKind;
  FilletWords& fillet = engine.fillet;
  // The fillet's local frame is the first row buffer (save slot 224, the
  // seventh slot record).
  double& FilletPlanCos = core.SlotRecords[kRowBufferSlotPosition].d0;
  double& FilletPlanSin = core.SlotRecords[kRowBufferSlotPosition].d1;
  double& FilletAdvance = core.SlotRecords[kRowBufferSlotPosition].d2;
  double& FilletAdvance2 = core.SlotRecords[kRowBufferSlotPosition].d3;
  double& FilletOriginX = core.SlotRecords[kRowBufferSlotPosition].d4;
  double& FilletOriginY = core.SlotRecords[kRowBufferSlotPosition].d5;
  double& FilletOriginZ = core.SlotRecords[kRowBufferSlotPosition].d7;
  int& GroupIndex = core.GroupIndex;
  int& SnapshotCounterNext = core.GroupIndex;
  int& SweepRule = core.SweepRule;
  int& RangeEndCode = core.SweepRule;
  double& PathLength = core.PathLength;
  double& CuttingDistance = core.PathLength;
  double& MachiningTime = core.MachiningTime;
  double& PredictedMachiningTime = core.MachiningTime;

  // Fetching, offsetting and accounting (kelto_qup/engine/element_fetch.cpp,
  // kelto_qup/engine/path_accounting.cpp).
  // 1 when R1 holds the next usable element, 0 at the range end or a point.
  int FetchNextElement(int mode);
  // Offsets R1 by R2's d1; modes 0x1112 and 0x2222 resolve the successor.
  // The result is left in ElementIndex (0xFFFF ready, 0 not).
  int ResolveNextElement(int mode, int arg);
  // WorkLength := |WorkVector|; the unit vector into R0's (kind 1) or R1's
  // (kind 2) direction; a zero vector leaves the registers as they are.
  void NormalizeTangent(int kind);
  void ReverseNextIfBackward();
  int StepNextElement();
  int SetupCommand();
  void BuildDirectionElement();
  void AddMoveLength();
  int AddMachiningTime(int force);
  // The trace hooks: engine routines call them; they do nothing.
  void TraceStep(int /*routine*/, int /*line*/) {}
  void TraceMessage(std::string /*text*/, int /*a*/, int /*b*/) {}
  // The load of entry `index` of ElementTable into R0, R1 or R2 after a range
  // check: an index outside 0 .. ElementCount - 1 (hand-over data that names
  // no element) stops the run with error 11 and returns false.
  bool CheckedLoad(NcElement& reg, int index);
  bool CheckedIndex(int index);
  // The value pairs of registers by code (11, 15, 21, 24, 25, 56).
  void StoreRegisterByCode(int code);

  // Save slots and frames (kelto_qup/engine/save_slots.cpp).
  NcElement& Slot(SaveSlot slot);
  NcElement& CurrentFrameRecord();
  void SwapR1WithSlot(SaveSlot slot);
  void LoadR0FromSlot(SaveSlot slot);
  void LoadR1FromSlot(SaveSlot slot);
  void StoreR0ToSlot(SaveSlot slot);
  void StoreR2ToSlot(SaveSlot slot);
  void SetCurrentFrame();
  void SetCurrentFrameB();
  void SetCurrentFrameC();
  void SetCurrentFrameR0();
  void SetCurrentFrameArc();
  void ExchangeR1WithArcFrame();
  int SnapshotElements();
  // Applies the current offset to R0 and R1 (the corner fit's helper).
  void ApplyOffsetToRegs();

  // Element transforms, work directions, tool normal
  // (kelto_qup/engine/element_transforms.cpp).
  int LoadTransform();
  void MirrorIfFlagged();
  void RotateTangents();
  void RotateR1Element();
  void WorkDirectionByMode(int pair);
  void RotateDirection(int pair);
  // 0, or kStopRun when the axis step has no defined result.
  int RotateForAxis();
  int AxisModeThreeStep();
  int IsStraightOrMarked() const;
  void SwapR1WithStatePair(int pair);
  void UpdateToolNormal();
  void RotateByTangent();

  // End directions, turn side, intersection choice
  // (kelto_qup/engine/end_directions.cpp).
  int SetEndDirection();
  int SetSideFromNext(int index, int type);
  int SetupCommandQ();
  int SetMoveMode();
  int ChooseIntersection();

  // Successor resolution of offset contours
  // (kelto_qup/engine/successor_resolution.cpp).
  void ResolveSuccessorA(int a);
  void ResolveSuccessorB(int a);

  // Element traversal, the ray search and the joint set-ups
  // (kelto_qup/engine/element_traversal.cpp, kelto_qup/engine/ray_search.cpp,
  // kelto_qup/engine/joint_setups.cpp).
  int TraverseElements(int mode);
  int TraverseElementsAt(int final);
  // The walk against a line frame: the line's crossings with the range's
  // offset contour, one a step.
  int ScanLineStep();
  int BuildScanSpans(int first, int last, int step);
  // How the ray search aims its ray: along the range's first element, or
  // (the element stepper's section and guide searches) along the height
  // axis whenever that first element does not stand vertical.
  enum class RayAim { kFirstElement, kHeight };
  int IntersectAndJoin(int side, RayAim aim = RayAim::kFirstElement);
  int IntersectElements();
  int SetupSingleElement();
  int SetupRoundedEnd();
  void SwapSegmentEnds();
  void UpdateSegmentDelta();
  void UpdateSegmentDeltaPair();
  double ClampSegmentDelta(double dx, double dy, double second);
  int IntersectPairs();
  int IntersectHelper(int kind);
  void IntersectDirection();
  void ArcPointAt(double length);
  void ExtendEndElement();
  int ApproachFromSide(int side);
  int CachedRunStart();
  int TraverseToFirstJoint();
  int IntersectAtLevel(int kind);
  void ShiftNextElementBack();

  // Element lengths, guide-line walks, stepper helpers
  // (kelto_qup/engine/element_lengths.cpp, kelto_qup/engine/guide_walks.cpp,
  // kelto_qup/engine/stepper_helpers.cpp).
  int AddElementLength(int mode);
  void ArcEndVectors();
  void TangentFromChord();
  int WalkToNextJoint();
  int StartGuideWalk();
  void AddGuidePiece(double toX, double toY);
  geom::Vec2 GuideStartDirection() const;
  int GuidePositionOf(int index, double& length);
  int FindNearestJoint();
  int StepperArcSetup();
  int ArcCirclePass(int mode);
  int ArcPassEnd();
  void OpenGuideRange();
  int NextCallEntry(int position);
  void StepperHelperA();
  void StepperHelperB();
  void ClearStepFlags();
  void StepperHelperC();
  void StepperHelperD();
  void StepperHelperE();

  // Element stepping (kelto_qup/engine/element_stepping.cpp). StepElement,
  // LeaveElementStep and ResumeElementStep are declared with the engine
  // operations below.
  int StepFromFrame();
  int StepNewCommand();
  bool ApplyStepModifier();
  void SaveStepWords();
  void RestoreStepWords();
  int StepCommandKind();
  int StepLineCommand();
  int StepSectionWalk();
  void StepPlaceEndpoints(int a, int b);
  int StepSectionInterpolate(double value);
  int StepIntersectJoin(int pass);
  // The rotation surface in R2 at R0's point (after StepperHelperC): its
  // profile's height at the point's distance from the axis and the upward
  // normal turned out along the radial direction; 1, or 0 where the profile
  // has no point at that distance.
  int StepProfileAtDistance();
  int CheckKind6Element();
  // Mirrors R0's point and direction about the axis through R3's points
  // (d4/d5 and d6/d7); coinciding points mirror through the first one.
  void MirrorDirection();
  // Loads the mirror axis that the modifier element in R1 names into R3's
  // points; false (the run stopped) when it names no element.
  bool LoadMirrorAxis();

  // The path-motion state machine (kelto_qup/engine/motion_machine.cpp).
  // RunMotionMachine is declared below; these are its state routines.
  int MotionEnter(int pair);
  int MotionSetup();
  int MotionSetupCommand88();
  int MotionSetSectionValues();
  int MotionSegmentDirections();
  int MotionInterpolateSegment();
  int MotionPlaceOnSegment();
  int MotionBlend();
  int MotionLeave(int pair);
  int MotionScaleByValue();
  int MotionEndSegment();
  int MotionSideOfSegment();
  int MotionFindSection();
  int MotionArcStep();
  int MotionEndValues();
  int MotionLeadElement();
  int MotionStepX();
  int MotionNextSegment();
  int MotionPrevSegment();
  void LoadR0FromStartFrame();
  void LoadR1FromEndFrame();
  // One element of the motion set up into R1 (index in ElementIndex): false
  // when it does not set up.
  bool MotionSetupElement(int index);
  // The state of motion pair n (1 to 4): its two records.
  NcElement* MotionStatePair(int pair);

  // Motion segment geometry (kelto_qup/engine/segment_geometry.cpp).
  // BuildSegmentPieces, CircleThroughThreePoints, MiddleDirection and
  // SegmentLengths are declared below. PointAtLength without arguments: the
  // point at length R2's d3 along the segment's pieces, in R0's d4/d5 (the
  // range walks have their own four-argument one above).
  int PointAtLength();

  // Per-element motion and the section drivers
  // (kelto_qup/engine/element_motion.cpp, kelto_qup/engine/second_base_line.cpp).
  // EmitElementMotion, RunSectionMotion, RunSecondBaseLine and
  // RejoinBaseLineElements are declared below.
  void LoadSectionCommand();
  void AlignNormalToSection();
  void AdvanceAlongNormal();
  int SetupSecondBaseLine();
  void StoreSectionFrame();
  void RestoreSectionFrame();
  void InterpolateSectionTwist();
  int RejoinSingleElement(int first);
  int RejoinLineAndArc(int first, int last);
  int RejoinLineArcLine(int first, int last);

  // Section offset pass and tool-contact offset
  // (kelto_qup/engine/section_offsets.cpp). RunOffsetPass,
  // RunOffsetPassAtStart, RunSectionOffsets and ToolContactOffset are
  // declared below.
  // The offset distance of the pass by OffsetPassMode; also sets KeptOffset.
  double ComputeOffsetDistance();
  void CheckSectionStep(int sectionIndex, int sectionKind);
  void UpdateSlopeBase();
  // The number of pieces a move of `length` is cut into (1: not cut).
  static int SubdivisionCount(double length, double stepUnit);
  int SubdivideMove(int final);
  int StepSection(int index);
  int EmitOffsetPiece(int index);
  int SearchSectionCrossing(double gap);
  void ScaleNormal();
  void LowerForSlope(int kind);
  void UnscalePoint();
  void ScalePoint(int withZ);

  // The surface pass of command 0x8000 and its variant 0x8040
  // (kelto_qup/engine/surface_pass.cpp): the handler, the pass of the
  // surface group's kind (0x3200/0x3300 sections, 0x3500 rotation, 0x3600
  // transformation lists), the line pitch, the output of one surface point
  // (X, Y in R0's d4/d5, Z in R1's d7, the surface normal in
  // engine.surface.SurfaceNormal), the exit move between lines and the
  // 0x3600 transformations applied to a point.
  int HandleCommand8000();
  // The screw pass of command 0x7F00 (screw_pass.cpp).
  int HandleCommand7F00();
  int RunSurfaceKind(int index);
  int SetLinePitch(double feedLength, bool givenAsDistance);
  int EmitSurfaceMove(int mode);
  void ResetLineState();
  int ApplyRangeTransforms();
  int ApproachByType();
  // The section point (s1, s2) with its tangent (d, sd2) placed at the
  // guide point (g1, g2) with unit tangent (t1, t2), by the group's flags
  // (0x01 along the guide's normal, 0x10 on a developed guide) and kind
  // (0x3200 exchanges X and Y): R0's point, R1's d7, the surface normal.
  // With flag 0x10 `developed` is the plane curve the guide is developed
  // along (its first coordinate the length along that curve).
  void SectionPointOutput(double g1, double g2, double t1, double t2, double s1, double s2, double d, double sd2,
                          int groupFlags, int groupKind, const class SurfaceCurve* developed = nullptr);
  // Turns R0's point and direction and the surface normal by `degrees`
  // about the origin, then moves the point by (ax, ay).
  void RotateAboutAxis(double degrees, double ax, double ay);
  int RunSectionPass(int groupIndex);
  int RunRotationPass(int groupIndex);
  // One station's points across the section (0x8040), or the point at the
  // current line position (0x8000).
  // The line passes' walk: lines along the guide (0x8000) or across the
  // section (0x8040) over stations 0 .. guideLength and line positions 0 ..
  // 100 percent; `place` puts the surface point of a station and position
  // into R0's point, R1's d7 and the surface normal (false: no point there),
  // which then goes out through the transformations and EmitSurfaceMove.
  using SurfacePlacer = std::function<bool(double station, double percent)>;
  int RunSurfaceLines(double guideLength, const SurfacePlacer& place);
  // The surface's point at a station and a line position as the facets
  // see it (after the surface's transformations), the registers and the
  // pass's words left as they were; false where the surface has none.
  bool SectionPointAt(const SurfacePlacer& place, double station, double percent, std::array<double, 3>& p);
  // The sweep pass of a 0x3100 group: its base line (or two base lines)
  // carrying the section.
  int RunSweepPass(int groupIndex);
  // The sweep pass over sections placed on ribs, along one base line (or
  // between two).
  // The height of a base line: a Z value, or (surface at or above 0) the
  // height under each base point of the surface whose group stands at that
  // index of the table.
  struct BaseHeight {
    double z = 0.0;
    int surface = -1;
  };
  bool BaseHeightAt(const BaseHeight& height, double x, double y, double& z);
  int BaseAndRibsPass(const class SurfaceCurve& base, const class SurfaceCurve* secondBase,
                      const class RibSections& ribs, const BaseHeight& z1, const BaseHeight& z2);
  // The sweep pass of a SCALE (byTurn) or SPACE surface over its list of
  // placed sections, along one base line at the height z1.
  int PlacedSectionsPass(const NcElement& group, const class SurfaceCurve& base, const BaseHeight& z1, bool byTurn);
  // The section point of placed section curves at line position `percent`
  // for the station whose guide point's first coordinate is g1 (see
  // SurfaceSection); false when a curve does not reach its cut.
  bool BlendSectionPoint(const class SurfaceSection& section, double percent, double g1,
                         SurfaceCurve::Point& out);
  // The point (and unit tangent) where the curve first .. last meets the
  // line of constant first coordinate x, found by the ray search; false
  // when it never does. Registers, range words and engine words are kept.
  bool SectionCurveAtX(int first, int last, double x, SurfaceCurve::Point& out);
  // The section curve of a section pass, or its placed section curves.
  int LoadSurfaceSection(const FixedPointPair& range, class SurfaceSection& section);
  // The end of a line: the pending move flushed, then the next line linked
  // (a 0x74xx variant) or the exit move run and the next line approached.
  int EndSurfaceLine();
  // The tool of the running process: its radius and the tool record's
  // corner radius (a ball without a record) (surface_pass.cpp).
  ToolShape ProcessToolShape() const;
  // The surface machining state, made on first use.
  SurfaceMachining& Machining();
  // The facets of the running surface command's surface, sampled through
  // `place` and the 0x3600 transformations over stations 0 .. uEnd
  // (uLength mm) and line positions 0 .. 100 percent (vLength mm); the
  // guard holds the command's moves to them from then on.
  int BuildSurfaceFacets(const SurfacePlacer& place, double uEnd, double uLength, double vLength);
  // The facets of the surface group at `index` added to the run's, its
  // pass walking no lines; every word the pass uses is given back.
  int SampleSurfaceGroup(int index);
  // The surface point in R0's point and R1's d7 (with the surface normal)
  // replaced by the tool's tip placed on it by its shape, grown by the
  // stock; a contact the tool cannot reach is kept as uncut.
  void PlaceSurfacePoint();
  // The placed point written: the straight move to it from the last one
  // first split where the tool would dip into the facets between them.
  int EmitPlacedSurfacePoint(int mode);
  int EmitSurfaceChord(const std::array<double, 3>& from, const std::array<double, 3>& to, int mode, int depth);
  int WriteSurfacePoint(int mode);
  // The guard on the move the block output is about to write (surface
  // commands only): the run's stop when it enters the facets.
  int HoldMoveOffSurfaces();
  // The end of a surface command: its uncut regions named, and a command
  // that placed no point stopped.
  int FinishSurfaceCommand(int status);

  // Base-line ranges, call entries and section helpers
  // (kelto_qup/engine/base_line_ranges.cpp). PushCallEntry is declared with
  // the stepper's operations below.
  // The line in R2 made its foot point seen from the origin (both points).
  void LineFootFromOrigin();
  // RangeStart .. RangeEnd must begin and end with a point element and hold
  // an element between them: else the error stop `code` (38 the XY
  // surface's base line, 39 the second base line).
  int CheckBaseLineRange(int code);
  // The length of the range (from R1 on, after SetupCommand) into R2's d3;
  // RangeEndCode by the range's shape. Error 28 when the set-up fails.
  int SetupRangeMeasure(int checkClosed);
  int WalkRangeLengths();
  // The running lengths of the measured range into its records' d7, once.
  void EnsureElementLengths();
  // The length of the measured range into WorkLength (cached while a
  // contour pass replays).
  int BaseRangeLength();
  // The element of the measured range where the running length reaches
  // WorkLength: the section words, and its length and the distance to the
  // target in the record before it.
  int LocateRangePosition();
  void MirrorAboutLine();
  void ShiftR1ByStep();
  void TrackNearestPoint();
  int CheckSectionDirection();
  int AnnotateJointAngles();
  // The base-line drivers of the element stepper (two_base_lines.cpp): the
  // height (ToolPointZ) and upward normal of a sweep surface under R0's
  // point, from one base line or (when the group's range begins with the
  // base lines' Z records) two; each ends through CheckKind6Element, or
  // LeaveElementStep where the surface has no point there.
  int BaseLineDriver();
  // The section step of patterns 5 to 7: the group's sections must lie on
  // ribs (else it stops naming itself).
  int RibSectionStep();
  int TwoBaseLineDriver();
  int PrepareFirstBaseLine();
  int PrepareSecondBaseLine();
  // The section curve of a sweep group (its d1 range).
  int LoadSweepSection(const NcElement& group, class SurfaceCurve& section);
  // The scan of the base line RangeStart .. RangeEnd through R0's point
  // (mode 1 square to it, 2 and 5-7 along R2's direction, 3 along the ray
  // from R2's point (d2, d3)): 1 with the nearest point in R0 and, in R1,
  // the scan direction (d2/d3), the tool point's signed distance (d4) and
  // its dot product with the direction (d5); 0 when the scan meets nothing
  // or the mode is none of these (errors 5/25).
  int FindNearestBaseLinePoint(int mode, int caller);
  // From the base-line frame's point along its direction to the nearest
  // crossing with the base line RangeStart .. RangeEnd: the frame's
  // distance as a percentage of that span (0 for a crossing behind) into
  // WorkAngle; 0 when the line never meets it.
  int BaseLineCrossingPercent();
  // The height at that percentage across the section spanning two base
  // lines at heights z1 and z2 into ToolPointZ; 0 off the section.
  int BlendSectionByPercent(const class SurfaceCurve& section, double z1, double z2);

  // Engine operations declared here by family. Those whose family is not
  // written yet stop the run with a box naming them
  // (kelto_qup/engine/pending_engine_operations.cpp).
  int StepElement(int arg);
  int LeaveElementStep();
  int ResumeElementStep();
  int RunMotionMachine(int pair);
  int BuildSegmentPieces();
  int CircleThroughThreePoints();
  int MiddleDirection();
  int SegmentLengths();
  int EmitElementMotion(int mode);
  int RunSectionMotion();
  int RunSecondBaseLine();
  int RejoinBaseLineElements();
  int RunOffsetPass();
  int RunOffsetPassAtStart();
  int RunSectionOffsets(int list);
  int ToolContactOffset();
  int PrepareContourRun();
  int Set_TO(int end);
  // The straight lead through (toX, toY) square to the element `e` (through
  // an arc's centre), towards the contour (end 0) or away from it (end 1),
  // turned round for a reversed walk; written into its scratch entry
  // behind the job and made the range to walk. `acrossCentre` turns it
  // round as well, so that it meets an arc's path across the centre from
  // the TO point (LeadMeetsArcAcrossCentre). 1, or 0 when the table cannot
  // take it.
  int PlaceLeadElement(const NcElement& e, double toX, double toY, int end, bool reversed, bool acrossCentre = false);
  int CarryCommandValues();
  int EmitContourPrelude();
  // The prelude's blocks at the last output position (prelude true), or
  // only the queued commands with no compensation (the contour walk).
  int RunQueuedAtLastOutput(bool prelude);
  int cal303();
  // The join's parts (kelto_qup/engine/corner_join.cpp): the join ended
  // (end direction set), two elements that are not points, whether a corner
  // is needed between elements that do not meet, the element offset of the
  // walk, whether the contour turns away from the offset side at the
  // crossing, and the corner: built as an arc of the offset's size about the
  // joint as drawn, left in R1 as the corner marker (code 0x1001, flags
  // 0x11300; d0 the turning sense, d1 the offset, d4/d5 the corner's end,
  // d6/d7 the joint), which the corner path (corner_steps.cpp) goes round.
  int FinishJoin();
  int JoinToPoint();
  int JoinFromPoint();
  int JoinLineCircle();
  // The current element ends where the offset core's curve passes from its
  // path straight onto the next one's (corner_join.cpp); true when it does.
  bool JoinAtCoreCrossing(const NcElement& current, const NcElement& next, int met, bool touched);
  int CornerWhenAllowed();
  int SameKindAndApart() const;
  double ElementOffset() const;
  bool IsOutsideCorner(const NcElement& current);
  bool JoinedAcrossConsumed() const;
  // The side bits of R1 for its crossing with R0, from how the contour as
  // drawn turns at their joint (set: R1 follows on the right).
  void MarkSideFromTurn();
  // In the walk: the offset has swallowed the straight element in R0 (its
  // end lies behind the tool); the join then stops the run with error 9.
  bool SwallowedByOffset() const;
  int CornerStep();
  int PrepareCornerOffset();
  void GoRoundJoint(geom::Vec2 p, geom::Vec2 q, geom::Vec2 joint, double sense, double offset,
                    geom::Vec2 nextDirection);
  bool StepRoundConsumedElement();
  int FitCorner();
  // The corner fit's parts: the two offset elements offset again by the
  // corner offset and crossed (the corner's centre; 0 when they do not
  // meet), and the points P and Q that the fit brings together, the corner
  // offset to the left of the current and of the next element at `at`.
  int OffsetAndIntersect();
  geom::Vec2 CornerPointThis(geom::Vec2 at) const;
  geom::Vec2 CornerPointNext(geom::Vec2 at) const;
  // Our own corner where the corner fit has none: round the joint of the
  // elements as drawn at `offset` (the tool's offset), left as the corner
  // marker; the elements that do not meet even offset by the corner's size.
  int GoRoundDrawnJoint(double offset);
  // Our own: a walk begun on a consumed element's path whose first corner
  // (a round at the radius) begins behind the tool on that path goes
  // straight from the tool onto the round where its tangent touches it.
  bool TangentOntoCornerBehindTool();
  int RunJoinedContour();
  int ProcessContour();
  int FlushPendingMove(int kind);
  int ShiftElementRegisters();
  int JoinElementsForced();
  int hab_goo();
  int HabGooLoop();
  int SelectOffsetSide();
  int AdvanceToNextElement();
  int MarkElementFlags(int reversed);
  int cal_2ax();
  int ProcessOverrun();
  int RunTraversalFromCurrent();
  int SetSideFromCommand();
  // The contour walk's parts (kelto_qup/engine/contour_loop.cpp,
  // two_axis_check.cpp, overrun.cpp): the run boundaries of a one-shot
  // command, the call's entry element, the two-axis trial offsets; the
  // set-up pass, contour sub-pass and overrun pass are not built yet.
  int JoinRunBoundaries();
  int LocateRunBoundary(int which);
  // The closing joint of a closed contour entered part-way along its first
  // element: which element closes it (-1: none), and the walk over it.
  // `keptPathSide`: where the walk begins on the first element kept past
  // what the offset consumed, the offset of that element's path to the
  // left of the walk (else 0).
  int ClosingElementOfWalk(int lo, int hi, double keptPathSide = 0.0);
  int WalkClosingElement(int index);
  // The return pass of a there-and-back cut: the overrun before it keeps
  // the first pass's lead out, the pass enters by it where the tool stands.
  int EnterReturnPass(int lo, int hi);
  void KeepReturnLead(int overrunIndex, bool nothingCut);
  // A contour that no overrun command leaves: its last element is cut to
  // its end (or, closed, up to where the cut began) here. OverrunAfter
  // gives the index of the overrun that leaves it, -1 for none.
  bool OverrunFollows(int commandIndex) const { return OverrunAfter(commandIndex) >= 0; }
  int OverrunAfter(int commandIndex) const;
  int CutLastElementToItsEnd(int closing, const std::array<double, 2>* endPoint = nullptr);
  int BuildCallEntryElement();
  // A stepped "CALL_ON" is running whose every pass enters by the cut-in's
  // lead: one that steps a depth (kinds 0 and 2) or the side offset (kind
  // 1, a repeat in XY). DepthCallHeight: the height the current pass of a
  // depth call cuts at; OffsetCallStock: the stock the current pass of an
  // offset call leaves beside the contour's own.
  bool InDepthCall() const;
  bool InOffsetCall() const;
  double DepthCallHeight() const;
  double OffsetCallStock() const { return engine.call.CallValue; }
  int TryTwoAxisOffset();
  int CountUsableOffsetElements();
  // The two-axis rebuild: consumed arcs marked and bridging arcs inserted
  // over first..last (the whole named range), copied behind the table; the
  // range words move onto the copies of the elements they stood on, and the
  // copy's extent becomes the named range (ContourLoopWords); 0, or kStopRun
  // when the table cannot grow.
  int RebuildTwoAxisRange(int first, int last, int step);
  // The radius of the rebuild's bridging arcs (the corner radius and a
  // hair more), and whether the element at `index` is such a bridge: an
  // arc of that radius in a copy behind the job's own elements.
  double TwoAxisBridgeRadius() const;
  bool IsTwoAxisBridge(int index) const;
  // The area cut of the zone variant 0x7180 over the drawn range lo..hi at
  // the depth in R1's d7 (kelto_qup/engine/area_cut_pass.cpp).
  int ContourSubPass(int lo, int hi);
  // True for a step-over the pass lines can advance by (|v| >= 0.001).
  static bool ZonePitchUsable(double pitch);
  // The section cut (kelto_qup/engine/setup_overrun_pass.cpp): the set-up
  // contour's walk to the end of its start section (mode 0) and the
  // overrun pass's own walk (mode 1); the overrun pass that steps the call
  // command's range and runs on along the contour by the overrun length;
  // one step's path; the length the element in R0 uses of the overrun
  // length in R2's d3 (15674 used up, 15737 the overrun ends on it); the
  // overrun's end placed on it; the queue after the contour command.
  int HabGooSetup();
  int WalkToSetElement(int mode);
  void RestoreSetupBlock();
  int OverrunPass();
  // One step of the overrun pass's steps: 650 a step was set up in the
  // step frame, 700 the steps are over.
  int OverrunStep();
  // The stepping call command the set-up contour runs in, whose range the
  // overrun pass steps; -1 when there is none.
  int SectionStepCall();
  int EmitOverrunPath(int first);
  int ConsumeOverrunLength();
  int PlaceOverrunEnd();
  int ProcessQueuedAfterContour();
  int ComputeElementStart();
  // Before the arc an open contour's walk began on is cut, where the lead
  // met its path past its end: the tool goes back round the arc's path as
  // far as it keeps clear, and the arc is cut from there (element_path.cpp).
  int CutOpenEntryArcFromItsWall();
  // Before an open contour's second element is cut, where the first one's
  // path turned over: the tool goes back along the second element's path
  // towards its drawn start as far as it keeps clear (element_path.cpp).
  int CutSecondElementFromItsWall();
  int ComputeElementPath(int flag);
  // The element path's parts (kelto_qup/engine/element_path.cpp): the
  // contour starts within 2.5 step units of where the last one ended; the
  // pending linking move opened, tested, extended and exchanged; one
  // straight move written (split into end zones when asked).
  bool IsWithinRadiusRange() const;
  // The tool change's moves to where the approach begins; an approach that
  // brings the tool down by nothing of its own is fed down from the level
  // the tool stands at (contourZ: the height of the contour's start).
  int EmitToolChangeToApproach(double contourZ);
  // The level the material is cut away to over (x, y): the part's top, or
  // the deepest level an approach of the run came down to there.
  double CutAwayLevel(double x, double y) const;
  void RememberFedDown(double x, double y, double z);
  double ApproachDescentFeed() const;
  void OpenPendingMove();
  bool PendingMoveTakes();
  int ExtendPendingMove();
  void SwapWithPendingMove();
  // Writes the pending move and makes the move in R0 the pending one.
  int EmitPendingBeforeMove();
  int EmitStraightMove();
  // Arc steps (kelto_qup/engine/arc_steps.cpp): the chord angle of a radius
  // in degrees (0: not stepped), the steps set up and advanced, a sweep
  // within 0.00001 degrees of 0 or 360 taken as a full circle, the arc
  // element written step by step.
  double ChordStepDegrees(double radius);
  int StepArc();
  void AddArcSequenceWord();
  bool SnapFullCircle(double sweep) const;
  bool EntryFootPastFirstArcEnd(double sweep) const;
  // The same for an arc path about `centre` (signed radius `radius1`) cut
  // from `from` to `end`, `sweep` degrees round in its sense.
  bool EntryFootRunsBack(std::array<double, 2> centre, std::array<double, 2> from, std::array<double, 2> end,
                         double radius1, double sweep) const;
  int AdvanceArcAngle();
  // The point of the stepped arc (ArcSaveWords) at `fraction` of its sweep.
  std::array<double, 2> ArcStepPoint(double fraction) const;
  // The fraction of the sweep at step `index` of the steps as written.
  double ArcStepFraction(int index) const;
  // Splits the first and the last chord where they come nearer a wall
  // other than the arc's own than the tool's radius allows.
  void SplitArcEndChords();
  int ArcElementPath();
  // The current element written whole (kelto_qup/engine/element_emission.cpp):
  // a line as one move, an arc as one arc block, at the feed factor; or
  // handed to the linear path, one straight move to its end.
  int EmitCurrentElement();
  // After a move is written with corner factors tested (bit 0x200 of the
  // output option word): asks the block output for a corner block before
  // the next move (the output's CornerRequest) unless the corner-output
  // switches hold it back where no corner was built.
  void CheckCornerFactors();
  int EmitLinearPath(int mode, double feed);
  // The feed of the contour's moves: the feed element's d7, else the
  // contour command's, else the output's current feed.
  double ContourFeed() const;
  // The feed of the move in R0: its own (ContourWords::MoveFeed), else the
  // contour's.
  double MoveFeedOrContour() const;
  // A surface pass's feed for the link from one line onto the next: the
  // line-end element's feed (0: none given, the tool's feed).
  double LinkFeed() const;
  // One position of the contour written as a feed move from the current point.
  int EmitContourPoint(double x, double y, double z, double feed);
  int ComputeCornerPath();
  // The corner between two offset elements (kelto_qup/engine/corner_steps.cpp):
  // the two motion frames read about the corner's centre, the height's
  // slope over the corner, the steps round the joint with the tool normal
  // and the height moving from one frame to the other, and a merged
  // straight move written before them.
  NcElement& CurrentMotionFrame();
  void BuildArcFrame(int mode);
  int CornerFrames();
  void CornerSlope(const NcElement& start, const NcElement& end);
  int CornerSteps(const NcElement& marker);
  void InterpolateCornerStep();
  int WritePendingMove();
  // The set-up of an element's steps (step kind 0): one step, arc steps or
  // line steps, as the snapshot flags and the offsets ask.
  int StartElementSteps();
  // An arc stepped by the corner path, from where the tool stands.
  int StepArcFromTool();
  int StepLeadLine();
  int NextLeadLineStep();
  int RunContourPasses();
  int SetStartPoint(int mode);
  // A point of the drawing placed where the transform chain puts the work
  // (the MOVE frames, the copies, the turns about Z); unchanged without one.
  void PlaceThroughTransformChain(double& x, double& y) const;
  // The point a path length along the element range (R0's d4 or d5, as the
  // closing element says), moved sideways by the other value: R0's point and
  // direction, R1's point on the path and its left normal.
  int LocateByLength();
  int SetupPassFrame();
  // One straight pass (ReferencePoint to R0's point) cut against the
  // boundaries of the OMIT list (kelto_qup/engine/boundary_cut.cpp): the
  // crossings collected into segments and cut nearest first; a boundary
  // crossed is gone round once, a segment crossed at its boundary's height.
  int CalcContourPath();
  void ClearScratchPiece(int index);
  int ReadyScratchPieces(int needed);
  int CheckAhead(double a, double b, double c, double d);
  void FindNearestPieces(int first, int last);
  int AddCrossingSegment(int row);
  int CutCrossingSegments(int count, double x, double y);
  int ChainNextSegment(int count, CrossingRow& current, int mode);
  int EnterSegment(const CrossingRow& row, int mode, double height);
  int LeaveSegment(const CrossingRow& row, const CrossingRow& from);
  int WalkToPoint(int element, int mode, double height);
  int RunSegmentBoundary(const CrossingRow& row, const CrossingRow& other);
  int FollowBoundary(double offset, const CrossingRow& row, const CrossingRow& other);
  int RunLinkedMotion(int type, int row);
  // ---- 3-D fillets: contact search and fillet frames (fillet_frames.cpp)
  void FilletSearchDirection(double& e, double& f);
  int FindFilletContact();
  int ComputeFilletFrame();
  int StepFilletAlong();
  int StepFilletAcross(int rowOffset);
  void ComputeFilletAngle();
  void PlaceFilletArcPoint();
  void SelectFilletFrame();
  void PlaceFilletPoint(int mode);
  void StoreFilletFrame(int i);
  bool LoadFilletFrame(int i, int j);
  // ---- fillet runs: step choice, point chain, drivers, matching loop
  int ChooseFilletStep();
  int RunFilletMachining();
  int RunFilletCalculation(int mode);
  int CalcFillet(int mode);
  int CalcFilletFrom(int mode);
  int FilletStepLoop();
  void CopyFilletRegs();
  // ---- the fillet's guide walk and row machining
  int FilletWalkElements();
  void MeasureFilletElement(int flag);
  void PlaceOnFilletElement();
  int StepFilletSurface();
  void ComputeFilletRowValues();
  void LoadFilletStart();
  int CopyFilletFrame(int record, int flag);
  int FilletSegmentSetup();
  // For the 3-D model: sets up the row at `position` along the guide of the
  // fillet command in R2. 1 found (PlaceFilletPoint(-1) at a FilletPercent
  // then gives point and normal), 0 a gap (no row there), -1 the guide ended.
  int FilletRowAtPosition(double position);
  // Its first part: the guide walk to `position`, the radius there and the
  // point where the two surfaces meet, with the row's frame set up for the
  // row search (StepFilletRow). The same answers.
  int MatchFilletRowAt(double position);
  // ---- the fillet's local frame (fillet_local_frame.cpp)
  void NormalToLocal();
  void NormalToWorld();
  void PointToWorld();
  void PointToLocal();
  // ---- fillet row contact and row points (fillet_rows.cpp)
  int StepFilletRow();
  int TestFilletRowContact();
  int FindFilletSectionPoint(int mode);
  void SetFilletSearchDirection();
  void DampFilletStep();
  int EmitFilletRowPoint();
  // The step controller on the record in R1, the proposal and the result in
  // FilletStepValue (the pure form is qup::AdjustFilletStep).
  int AdjustFilletStep();
  // Called by the stepping: the surface-pattern step driver
  // (base_line_ranges.cpp: errors 5 and 25 for the patterns no driver
  // steps; patterns 1 to 3 run the base-line driver, 5 to 7 the rib section
  // step and then the base-line driver), and the push of a call entry
  // (base_line_ranges.cpp): a framed copy of the command's base line
  // appended and named by its value 4 (mode 1: also the range words and
  // R2's d4); 0, or kStopRun after error 38 on a 36th entry or a refused
  // growth of the table. The angular move and the three helpers of a
  // 0x8800 motion set-up are not built: each stops the run naming itself.
  int StepDriver();
  int PushCallEntry(int kind, int index);
  // The call entries pushed since the list held `kept` of them given back,
  // the newest first (each framed command's value 4 as it was before), and
  // the table cut back to `elementCount` records: the end of a step of its
  // own (StepSurfaceHeight) or of a model step, as RestoreQueuedWords ends
  // a contour command's.
  void GiveBackCallEntries(std::size_t kept, int elementCount);
  int AngularMove(double angle);
  int MotionHelper8800A();
  int MotionHelper8800B();
  int MotionHelper8800C();
  // The contour fillet calculation (kelto_qup/engine/contour_fillet.cpp):
  // the tool point stepped along the contour and corrected sideways until
  // it stands FilletRadius from the next element's point. entryKind 336
  // ends at once at a junction of two equal element numbers. 0 done (also
  // when the search gave up), -1 when AbortFlag was set on entry; every
  // word it changes is put back. The level travels in FilletOffset.
  int CalcContourFillet(int entryKind);
  // -1 aborted, 0 overshot, 1 gave up, 2 converged.
  int ContourFilletStep();
  // 0 a step applied, 1 converged, 2 stepped forward or every round used,
  // 3 overshot (the step back kept in PendingStep).
  int ContourFilletCorrection(int mode, int divisor);
  int ContourFilletSearch();
  void RestoreFilletPoint();
  // One less of FilletRetryBudget and the divisor it gives (3, 4 or 5).
  int ChooseFilletDivisor();
  // The chain's command at `position` in R2 with its value 5 as the range;
  // the first position from `position` whose range begins or ends at
  // `junction` (-1 at the chain's end, R2 then its first command again).
  bool LoadChainCommand(int position);
  int FindCommandAtElement(int position, int junction);
  int RunPassesWithStep(int kind);
  // The pass driver's parts (kelto_qup/engine/contour_passes.cpp): the pass
  // list run once (run 0 plain, 0xFFFF stepped), one pass element by its
  // kind, and the transformation chain applied to R0 (and an arc's centre
  // in R3's d4/d5).
  int RunPassList(int run);
  // The pass frame (R2: origin d6/d7, direction d2/d3, offset d4/d5): a
  // point turned about the origin and moved by the offset, a direction only
  // turned; the placement by the frame mode (0 the point, 16 its Y with the
  // height, any other the X from a direction pair), turning the work
  // direction with it.
  void RotateFrameAbout(double& x, double& y) const;
  void RotateFrameDirection(double& x, double& y) const;
  int PlacePassFrame();
  int RunPass();
  int LocateClosingPoint();
  int ApplyTransformChain();
  // The stepped run and the work direction after it (steps of
  // RunPassesWithStep), and the record of what the driver changed, which
  // RestoreChainedRegisters puts back once the position is written.
  int RunSteppedPasses();
  void SetUpWorkDirection();
  // With scaling on, scales the position about to be written (point, height,
  // an arc's radius and centre).
  void ScaleContourElement();
  void RecordPassDriverEntry();
  void RecordPassDriverExit();
  // The registers and words the pass driver changes, as they stand now.
  ContourWords::DriverRegisters DriverRegistersNow() const;
  void RestoreChainedRegisters();

  // ---- job load, interpreter and hole output
  // (EmitTextLine is declared with the block output and defined with the
  // code-line commands in kelto_qup/ncout/process_commands.cpp.)
  JobState job;

  // job load (kelto_qup/ncout/job_load.cpp, element_prepass.cpp, post_selection.cpp)
  int LoadJob();
  int LoadElementList();
  void SetEngineDefaults();
  int PrepareElements();
  int ExpandSurfaceElements();
  int ExpandOneSurfaceElement(int index);
  int FindFirstMarker();
  int FindNextMarker();
  int SelectPostDefinition();
  void DecodePostSwitches(const handover::PostDefinition& post);
  // The job-error box of `code`; with a fault (UTF-8: the file and what is
  // wrong with it) the box names that instead of the code's own text, which
  // says only that the job file was not found.
  int ReportJobError(int code, std::string_view utf8Fault = {});
  int ScanJobElements();
  int RefuseWhatTheRunCannotCut();
  // Whether the running process is a wire's (two- or four-axis): its tool
  // map record's machining kind.
  bool WireProcess() const;
  // Asks the next motion block for the machine's compensation a wire's
  // cut-in wanted (G41/G42 with its offset word), once.
  void StartWireCompensation();
  // Stops the run, named, where a wire's approach would not begin at its
  // start point (kStopRun), else 0.
  int RefuseUnusableWireStart(const std::array<double, 2>& cutIn);
  // Grows the table when fewer than 300 free slots stay ahead of the count.
  int KeepElementHeadroom();

  // job start-up and the NC file (kelto_qup/ncout/nc_job.cpp)
  void InitNcJob();
  void ResetRunWords();
  int ReadJobFiles();
  void ReadMachineMcodeTable();
  // The path "<unit>\<second>\DAT\<file>" (CP932) relative to the data root.
  std::string DatFolderRelative(std::string_view fileName) const;
  bool BuildNcPath();
  // 0 for a run that went to its end, kStopSeen after the user's stop,
  // kStopRun after an error stop or when its NC file could not be written.
  int StartNcCreation();
  // Ends the program as the run ended (RunEnding), closes the NC file and
  // writes the reports; returns what StartNcCreation returns.
  int FinishNcCreation();
  int OpenJobNcFile();
  void CloseJobNcFile();
  // A write or the close of the hole subprogram file failed (error 61).
  void NoteHoleSubprogramWriteFailure();
  // The ending of the run that just closed its NC file.
  RunEnding DecideRunEnding() const;
  // The NC file and its hole subprogram file when they could not be written
  // whole; says in the message list what was removed.
  void RemoveUnwrittenNcFiles();
  int WriteNcExeFlag(int value);

  // reports (kelto_qup/ncout/reports.cpp)
  void WriteToolInfoReport();
  void WriteCgWindow(int which, int colourOffset);
  void WriteReportFile(const std::filesystem::path& path, const std::string& text);
  // A report or display file that could not be written: named, and the
  // earlier run's file at its place removed.
  void ForgetUnwrittenReport(const std::filesystem::path& path, const std::string& message);
  std::string PostNameOf(int postNumber) const;
  void ReadPitInItems(std::vector<handover::PitInMapRecord>& items);

  // interpreter (kelto_qup/ncout/command_interpreter.cpp)
  int RunElementRange();
  int RunElementCommand();
  // The index of the command being run (the innermost frame's current index).
  int CommandIndex() const { return static_cast<int>(job.CallStack[job.CallDepth].Current); }

  // subprogram call "CALL_ON" (kelto_qup/ncout/call_on.cpp)
  int RunCallOn();
  int FindCallGroup();
  int FinishCallGroup();
  int CountCallRepeat();
  int ResumeCallLoop();
  int ResetCallState();
  // The intersection pass of the call kinds 17 and 18 with a d7 range:
  // 0 another pass, 1 the last one was run; first: the set-up's pass.
  int RunCallIntersectionPass(bool first);
  // CallValue from the call record for the running kind.
  void UpdateCallValue();
  // The call record is save slot 551.
  NcElement& CallRecord() { return Slot(SaveSlot::Slot551); }

  // process, tool and state commands (kelto_qup/ncout/process_commands.cpp)
  int RunProcessStart();
  int EmitProcessHead();
  int RunProcessEnd();
  int EmitProcessEnd();
  int RunMachiningEnd();
  void RestoreQueuedWords();
  int SelectTool();
  int RunRepeatEnd();
  bool JumpsBackIntoRunningCall() const;
  int RunMove();
  // The engine's transform chain from the MOVE stack and the rotation list.
  int SyncTransformChain();
  void RunMoveGroup();
  int RunCheck();
  int RunRotation();
  void RunMark();
  void ClearProcessLists();
  void EmptyCheckLists();
  bool ListsEmpty() const;
  void QueueCommandIndex();
  void PublishQueue();
  void BeginCommandGroup();
  void KeepProcessParameters();
  int RunPositioning();
  void RunToolRadius();
  int RunProgramSeparator();
  // The 0x7100 handler: the contour loop over the command's range.
  int RunContourGroupCommand();
  int RunCutIn();
  bool IsHoleCutIn(int index) const;
  int RunMoveKind();
  void AddDisplayMarker(std::uint32_t marker);
  // Figure references (kelto_qup/engine/command_path.cpp): the handler of
  // 0xFA00 draws the figure that R2 names in the panes and the display list,
  // between the figure markers, and writes nothing to the NC program.
  void DrawCommandPath();
  // One element of the figure (in R1) from the start point (sx, sy): mode 0
  // at the first height, 1 at the second with vertical edges down to the
  // first. Leaves (sx, sy) at the element's stored end point.
  void DrawCommandElement(int mode, CommandPathDrawing& drawing);
  // The height of the surface that R2's d5 names at (x, y), into z: one step
  // of the element stepper there with the registers and range words given
  // back. Returns 0, or kStopRun after error 5 when the surface cannot be
  // stepped there.
  int DrawCommandPathStep(double x, double y, double& z);
  // The height of the surface whose element is `surface` at (x, y), into
  // z: one step of the element stepper there, with the registers, range
  // words and step words given back, and the base lines it framed too
  // (GiveBackCallEntries). False where the stepper finds none.
  bool StepSurfaceHeight(int surface, double x, double y, double& z);
  // Whether the surface whose element is `surface` stands over (x, y) as
  // drawn: section surfaces (XZ, YZ) within their guide's and their
  // section's extent, rotation surfaces within their profile's distances
  // from the axis. The stepper also answers beyond them (on the extensions
  // its height search takes, as contour machining over a surface needs); a
  // caller that must not take a surface where it does not stand asks this
  // first. Reform surfaces that only move or lift are followed to their
  // surface; for every other kind (sweeps over base lines, GL, turned or
  // mirrored reforms) the answer is true: the stepper's own answer stands.
  bool SurfaceCovers(int surface, double x, double y);
  // The held record of the contour drawing, appended with its kind replaced.
  void AddPendingDisplayRecord(std::int16_t kind);
  // Blocks are written: the channel is the NC output or the sub-mode adds it.
  bool BlockOutputOn() const;
  void WriteSimpleBlock(const char* text);
  void WriteSpindleBlock(double speed);
  void ReadProcessParametersAhead(int index);
  double NextProcessTool(int index) const;
  // The tool map record of the process being run (named by its tool change),
  // and its number from 1 (0 when the map holds none of the tool).
  int ProcessToolMapSlot() const;
  const handover::ToolMapRecord* ProcessToolRecord() const;
  void FindCentringRepeat(int index);
  void EmitCentringMacroCall();
  void SetOutputPoint(const std::array<double, 3>& point);
  int SelectToolIndex(int toolIndex);

  // queued moves and contour command kinds (kelto_qup/ncout/queued_moves.cpp)
  // Runs the motion of the pending command kind (output.PendingCommandWord).
  int RunContourCommand();
  int RunContourElement();
  int ProcessQueuedCommands();
  void QueuedEntryStep();
  int RunMoveKind7520();
  int RunMoveKind7570();
  int RunRoutMove();
  int RunMoveKind75B0();
  int RunMoveKind75D0();
  void MarkFirstMove();
  double QueuedMoveFeed() const;
  // Kinds 8 (normal), 10 (tangent), 12 (down or up), 20 (the command's vector).
  int RunStraightMoveWorker(int kind);
  // The displacement of that move.
  int StraightMoveOf(int kind, double& mx, double& my, double& mz);
  // The part (0 to 1) of a horizontal approach or escape move (mx, my) that
  // keeps the tool's radius off every wall of its contour: an approach is
  // fitted while it is traced back and the part kept for writing it.
  double FitStraightLead(bool approach, double mx, double my);
  int RunLeadArcWorker();
  std::array<double, 2> LeadArcTangent(bool leaving) const;
  // Whether `e` is the lead line Set_TO built into the contour from its
  // cut-in point (the scratch entry behind the job's elements).
  bool IsEntryLead(const NcElement& e) const;
  // Where the tool comes down at a contour's start: the cut-in point of the
  // lead R0 when the tool is fed from there to the contour, else R0's first
  // point.
  std::array<double, 2> EntryLeadStart();
  // Whether the tool, fed straight from `from` to `to`, keeps `radius` clear
  // of the drawn contour the cut-in lead stands on.
  bool LeadKeepsClear(std::array<double, 2> from, std::array<double, 2> to, double radius) const;
  // Whether an approach move of its own (normal, tangent, arc, vector,
  // helix) waits in the queue: it leads the tool onto the contour itself.
  bool HorizontalApproachQueued() const;
  // The radius, at most r, of a lead arc ("RIN" entering, "ROUT" leaving)
  // along travel t, its centre towards n, that keeps clear of the contour.
  double FitLeadArc(bool leaving, double r, std::array<double, 2> t, std::array<double, 2> n);
  int PutCycleWords();
  int RunHelixWorker();
  // The common step of a move worker: undone while the block mark is set,
  // else written from the current point (an arc with radius and centre
  // offsets from its start).
  int FinishQueuedMove(double mx, double my, double mz, double radius, double ci, double cj);

  // ---- transfers: serial port, NC text check, plotter
  TransferState transfer;

  // serial port (kelto_qup/ncout/com_port.cpp)
  // Opens the port of the header's port byte in start mode 22, else the
  // plotter's (0 COM1, else COM2), with "$COM_DCB.@@@"; error 80 and -1
  // when it cannot be opened or configured, else 0.
  int OpenComPort();
  // The port index OpenComPort takes (-1: none names a port).
  int ComPortIndex() const;
  // Sets the port's XON or XOFF state as the baud word asks (flow XON/XOFF).
  void ApplyXonXoffState();
  // Writes the block buffer's text (up to its NUL) to the port, in slices
  // with the queue drained between them: 0 sent, kStopRun on a failure
  // (error 81) or a stop.
  int ComWriteLine();
  // Writes bytes as ComWriteLine does.
  int ComWriteBytes(std::string_view bytes);
  // Reads one line into the block buffer (end mode 0: "%" ends a line at
  // once); returns the characters stored. A failure shows error 82; a stop
  // ends the line with what came.
  int ComReadLine(int endMode);
  void CloseComPort();
  // "$com_dat.@@@": the path of the file to check, into the path buffer.
  void ReadCheckFileName();
  void ReadComDat() { ReadCheckFileName(); }

  // NC text check (kelto_qup/ncout/nc_text_check.cpp, nc_check_words.cpp,
  // nc_check_moves.cpp)
  // Start modes 11, 12 and 22: 0 when the whole file was read (and sent),
  // kStopRun when it stopped.
  int RunNcTextCheck();
  void ResetCheckState();
  // The tokeniser: one character of a line (comments, words).
  void ScanCheckChar(std::string_view line, std::size_t at);
  void CloseCheckWord();
  void InterpretCheckBlock();
  int CheckGCode(double value);
  void ShowMonitorValues();
  static double SafeAngle(double dx, double dy);
  static double Length3(double a, double b, double c);
  // The text of one line as the drip feed sends it (line end of the port);
  // `last` is set at the program's second "%".
  std::string DripFeedText(std::string_view line, bool& last);
  int SendCheckLine(std::string_view line, bool& last);
  void ListSentLine(std::string_view text);
  void CheckMove(double x, double y, double z, int kind);
  void CheckArc(const std::array<double, 6>& from, const std::array<double, 6>& to);
  void CheckHole(const std::array<double, 6>& to);
  void DrawDrillOutline(double x, double y, double top, double bottom);
  void FillMonitorTexts();

  // pen plotter (kelto_qup/ncout/plotter.cpp)
  int PlotBegin();
  void PlotPenForTool();
  void PlotDrawToCurrent(double x, double y, double z, bool cutting);
  void PlotEnd();
  int PlotSendCommand(std::string_view text);
  // The plotter point of a model point (after rotation and projection).
  std::array<int, 2> PlotPoint(double x, double y, double z) const;

  // hole output (kelto_qup/ncout/hole_output.cpp)
  int EmitHoleCycles();
  int EmitHolePointSubprogram();
  void LoadHoleValues();
  void LoadDeepHoleValues();
  // The hole blocks' axis words: targets in absolute programs, steps from
  // where the tool stands (job.CurrentPoint, which they follow) in
  // incremental ones.
  bool IncrementalHoleWords() const;
  void PutHoleXY(double x, double y);
  void PutHoleZ(double z);
  bool HoleReturnToR() const;
  int CollectHolePositions(int start, int last, std::vector<HolePoint>& holes);
  int ApproachFirstHole(double x, double y, double level);
  // A stop inside a hole group: the cycle cancelled and the tool taken up
  // to the group's return level before the closing commands run.
  int LeaveHoleGroupOnStop(bool cycleOpen);
  void PutHoleFeed(double feed);
  int EmitHoleComment();
  int EmitHoleFirstCycle(int repeat, double x, double y, double zOffset);
  int EmitReturnToStart(double startZ);
  int EmitExplicitHole(double x, double y, double rLevel, double bottom, double startZ, bool first);
  int EmitHoleNextPosition(double x, double y, double zOffset);
  int EmitHolePeckByMoves(int mode, double x, double y, double zOffset);
  void AddPeckTime();
  void DrawHolePath(double x, double y, double rLevel, double bottom);
  void UpdateHoleExtents(double x, double y, double top, double bottom);
  void AddDisplayListRecord(const handover::CDisplayRecord& record);
  // Holes as tool paths (kelto_qup/ncout/hole_path_milling.cpp).
  int EmitPathMove(int motion, double x, double y, double z, double feed, double arcRadius = 0.0, double ci = 0.0,
                   double cj = 0.0);
  int MoveToHoleCentre(int mode, double x, double y, double level);
  double MillingToolRadius() const;
  int EmitHoleByPath(int mode, double x, double y, double zOffset);
  int EmitHoleByPathB(int mode, double x, double y, double zOffset);
  void LoadHelicalValues();
  int HelixOffsetNumber() const;
};

// The plane word of a PlaneCode (1 G17, 2 G18, 3 G19; 0 G17).
const char* PlaneWord(int planeCode);

}  // namespace qup
