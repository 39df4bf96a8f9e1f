// Fillet machining: the drivers that turn a fillet group into tool moves.
// The contour loop hands over the fillet's guide record (R1); the command
// after the contour command says how the fillet is traversed:
//   base traverse (d1 != 0): every row across the guide is found first and
//     held in the element table (RunFilletCalculation, CalcFillet), then
//     the tool runs along the guide at one position across the fillet after
//     the other (d2 the step in percent), back and forth;
//   R traverse (d1 == 0): the tool runs round the fillet arc row by row
//     (FilletSegmentSetup, CalcFillet), d2/d3 the angle step as a unit
//     vector, every other row the other way.
// Every point is written as the tool's tip on its axis (the point its
// length offset measures to): a ball's centre its radius off the fillet
// surface towards the fillet's axis, a flat or bull-nosed tool's axis where
// its corner touches the fillet, each less its corner radius in height. The
// stock is the tool grown by it (a fillet narrower than the grown tool is
// taken as the grown tool's). While the run goes, every move it writes is
// held off the surfaces the fillet lies between (surface_machining.h).
//
// Rows held in the table sit above ElementCount, which is raised while they
// are held (nothing else appends over them) and given back at the end.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "kelto_qup/engine/fillet_runs.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "kelto_qup/engine/surface_machining.h"
#include "platform/text.h"
#include "shared/handover/tool_map_record.h"
#include "shared/handover/display_record.h"

namespace qup {

namespace {

// Display records of the run: a path section begins with the fillet run,
// and each row (or pass along the guide) ends one, so that the path model
// joins no row to the next.
constexpr std::uint32_t kRunMark = handover::display_marker::kSectionStartWord;
constexpr std::uint32_t kRowTurnMark = handover::display_marker::kCalledPassEndWord;
// The command's flags: the step's own radius in d5, the reversed contour.
constexpr int kCommandRadius = 0x800;
constexpr int kFilletCommand = 0x7400;
constexpr int kReversedContour = 0x50000;
// The guide record's flags: a constant radius in d0, a pencil fillet, a
// P+FLT fillet.
constexpr int kConstantRadius = 0x80;
constexpr int kPencilFillet = 0x1000;
constexpr int kPlusFillet = 0x8000;
// The mode word: the radius came from the command; a row failed.
constexpr int kModeCommandRadius = 256;
constexpr int kModeRowFailed = 0x8000;
// Results of a fillet row (CalcFilletFrom).
constexpr int kContactFound = 2;
constexpr int kRowConverged = 5;
constexpr int kRowGuideEnded = 8;
constexpr int kRowStopped = 9;
// Errors: the walk does not advance (or a row has no contact), a fillet
// radius that cannot be machined, a value that is no number.
constexpr int kErrorFilletWalk = 33;
constexpr int kErrorFilletRadius = 35;
constexpr int kErrorNotFinite = 62;
// A normal whose plan part is shorter than this stands level (its tilt is
// below 0.06 degrees): its plan direction is taken from the row's contacts.
constexpr double kLevelNormal = 1e-3;
// The least step along the guide (mm).
constexpr double kLeastStep = 0.001;
// Room kept free above the held rows, and the table's growth when short.
constexpr int kRowRoom = 30;
constexpr int kRowGrowth = 500;
// A position within this of its end has reached it (percent).
constexpr double kReachedEnd = 1e-9;
// The pens of the held rows are raised by this while they are written.
constexpr int kRowPenRaise = 4;

// A run's rows held in the table: `first` the first record, `stride` the
// records of one row, `frame` the offset of its frame pair within the row.
struct HeldRows {
  int first = 0;
  int count = 0;
  int stride = 0;
  int frame = 0;
};

// The rows are held from one past the job's last element: the job's own
// records are never written over.
int FirstHeldRecord(const RunContext& run) { return run.elements.ElementCount + 1; }

// Makes room for one more row at FilletRowBase and raises ElementCount over it.
bool RoomForRow(RunContext& run, int stride) {
  auto& f = run.fillet;
  const int capacity = run.elements.Capacity();
  if (capacity < f.FilletRowBase + kRowRoom &&
      run.AllocElementTable(run.elements.ElementCount, capacity + kRowGrowth) != 0) {
    return false;
  }
  if (run.elements.ElementCount < f.FilletRowBase + stride) run.elements.ElementCount = f.FilletRowBase + stride;
  return true;
}

// The angle step of an R traverse from the command's unit vector, in
// degrees: a step above 90 runs the other way.
double AngleStepOf(RunContext& run, double x, double y) {
  const NcElement kept = run.R0;
  run.R0.d4 = x;
  run.R0.d5 = y;
  run.RegToPolar();
  double angle = run.R0.d5;
  run.R0 = kept;
  if (angle > 90.0) angle -= 360.0;
  return angle;
}

}  // namespace

void HoldFilletRow(RunContext& run) {
  auto& f = run.fillet;
  // The row's two buffers, the second with the arc's ends C1 (d2/d3) and
  // H (d6/d7) beside its centre P (d4/d5); then its frame pair.
  NcElement rowB = run.Slot(SaveSlot::Slot225);
  const NcElement& atH = run.Slot(SaveSlot::Slot227);
  rowB.d2 = run.core.FilletFrameB.d4;
  rowB.d3 = run.core.FilletFrameB.d5;
  rowB.d6 = atH.d4;
  rowB.d7 = atH.d5;
  run.elements[f.FilletRowBase] = run.Slot(SaveSlot::Slot224);
  run.elements[f.FilletRowBase + 1] = rowB;
  run.StoreFilletFrame(2);
}

namespace {

// The guide over the elements first..last, walked as the guide walk walks
// it (a point element opens the guide or closes it; a first arc begins
// where its record says): each line or arc with its start, end and length,
// and for an arc its centre and signed radius.
struct GuidePiece {
  double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  double radius = 0.0;  // 0 for a line; an arc's signed radius turns it
  double cx = 0.0, cy = 0.0;
  double length = 0.0;
};
struct WalkedGuide {
  std::vector<GuidePiece> pieces;
  double length = 0.0;
};

WalkedGuide WalkGuide(RunContext& run, int first, int last) {
  WalkedGuide guide;
  bool started = false;
  for (int index = first; index <= last; ++index) {
    const NcElement& e = run.elements[index];
    if (e.Kind() == kCodePoint) {
      if (started) break;
      run.R3.d6 = e.d4;
      run.R3.d7 = e.d5;
      started = true;
      continue;
    }
    if (e.Kind() != kCodeLine && e.Kind() != kCodeArc) break;
    run.R0 = e;
    run.MeasureFilletElement(started ? 0 : 1);
    started = true;
    GuidePiece piece{run.R3.d6, run.R3.d7, e.d4, e.d5};
    piece.length = run.WorkLength;
    if (e.Kind() == kCodeArc && e.d1 != 0.0) {
      piece.radius = e.d1;
      piece.cx = run.R3.d4;
      piece.cy = run.R3.d5;
    }
    guide.pieces.push_back(piece);
    guide.length += piece.length;
    run.R3.d6 = e.d4;
    run.R3.d7 = e.d5;
  }
  return guide;
}

// The wall of a wall fillet, for the guard: faces standing on the walked
// guide, arcs split so that no face lies farther than kFacetChord off the
// arc, from the facets' bottom up to `height` above the floor at the guide
// (the fillet's top: the wall stands at least so high). The faces end with
// the guide: an open guide's wall stops at its ends. Call after the floor's
// facets are finished: the floor's height is asked of them; a face with no
// floor under it is left out (the fillet's top there is not known).
void AddGuideWall(SurfaceFacets& facets, const WalkedGuide& guide, double height, int surface) {
  if (facets.Empty() || !(height > 0.0)) return;
  const ToolShape probe = ToolShape::Ball(0.001);
  auto face = [&](double ax, double ay, double bx, double by) {
    // The floor under the face: at its middle, else at either end.
    for (const auto& [x, y] : {std::pair{0.5 * (ax + bx), 0.5 * (ay + by)}, std::pair{ax, ay}, std::pair{bx, by}}) {
      const ToolContact floor = facets.DropTool(probe, x, y);
      if (!floor.found) continue;
      facets.AddWall(ax, ay, bx, by, facets.Bottom(), floor.tipZ + height, surface);
      return;
    }
  };
  for (const GuidePiece& p : guide.pieces) {
    if (p.radius == 0.0) {
      face(p.sx, p.sy, p.ex, p.ey);
      continue;
    }
    const double radius = std::fabs(p.radius);
    const double turn = p.length / p.radius;  // radians, the radius's sign turning it
    const double most = 2.0 * std::acos(std::max(-1.0, 1.0 - kFacetChord / radius));
    const int pieces = std::clamp(static_cast<int>(std::ceil(std::fabs(turn) / most)), 1, 100000);
    double px = p.sx, py = p.sy;
    for (int k = 1; k <= pieces; ++k) {
      const double a = turn * k / pieces, c = std::cos(a), s = std::sin(a);
      const double qx = p.cx + (p.sx - p.cx) * c - (p.sy - p.cy) * s, qy = p.cy + (p.sx - p.cx) * s + (p.sy - p.cy) * c;
      face(px, py, qx, qy);
      px = qx;
      py = qy;
    }
  }
}

// The largest fillet radius of a run: its R points' (the guide's d1 names
// them) or the command's own.
double LargestFilletRadius(RunContext& run, const NcElement& guide, const NcElement& command) {
  double largest = (command.flags & kCommandRadius) != 0 ? std::fabs(command.d5) : 0.0;
  if (guide.d1 == 0.0) return largest;
  const FixedPointPair range = SplitFixedPoint(guide.d1);
  const int first = static_cast<int>(range.whole), last = static_cast<int>(range.millionths);
  if (!run.CheckedIndex(first) || !run.CheckedIndex(last)) return largest;
  for (int index = first; index <= last; ++index) {
    const NcElement& point = run.elements[index];
    if (point.Kind() != kCodePoint) break;
    if (std::isfinite(point.d1)) largest = std::max(largest, std::fabs(point.d1));
  }
  return largest;
}

// The corner radius of the process's tool: a ball's is its radius, a flat
// tool's 0, a bull-nosed tool's between. Without a tool record the tool is
// taken as a ball.
double ToolCornerRadius(const RunContext& run) { return run.ProcessToolShape().corner; }

// The plan direction in which a tool with a flat part stands off the fillet
// point P: the plan part of the normal N. Where N stands (nearly) vertical,
// at the row's end on a level surface, its plan part is noise whose sign
// means nothing; there the direction from the row's other contact to P is
// taken, which the normal's plan part tends to at that end: the tool's flat
// bottom then lies over the level surface, away from the rising fillet.
std::array<double, 2> FlatSide(const RunContext& run, const std::array<double, 3>& n, const Vec3& p) {
  const double length = std::hypot(n[0], n[1]);
  const auto& f = run.fillet;
  auto plan = [&](const Vec3& c) { return std::hypot(c[0] - p[0], c[1] - p[1]); };
  const Vec3& other = plan(f.ContactA) >= plan(f.ContactB) ? f.ContactA : f.ContactB;
  const double away = plan(other);
  if (length <= kLevelNormal && away > kLevelNormal) return {(p[0] - other[0]) / away, (p[1] - other[1]) / away};
  if (!(length > 0.0)) return {0.0, 0.0};
  return {n[0] / length, n[1] / length};
}

// Writes the fillet point (R0's point, R1's height, the working normal
// towards the fillet's axis) as the tool's tip: the run's first point by
// the approach, the others as feed moves. A tool of corner radius rc (a
// ball's is its radius) touches with its corner: the corner's centre lies
// rc, and the stock, along the normal, and the tool's axis a further R - rc
// out in the normal's plan direction; the point written is that axis rc
// below the corner centre's height. A point that is no number stops the
// run before it reaches the NC file.
int EmitFilletPoint(RunContext& run, bool approach) {
  const double side = run.FilletRadius < 0.0 ? -1.0 : 1.0;
  // A pencil fillet's point is already the (grown) ball's centre (its
  // contacts offset along their normals by the fillet offset).
  const bool pencil = run.core.FilletContour != 0;
  const double stock = pencil ? 0.0 : run.Machining().stock;
  const double radius = pencil ? 0.0 : run.job.ToolRadius;
  const double corner = pencil ? 0.0 : ToolCornerRadius(run);
  const double tipBelow = pencil ? run.ProcessToolShape().radius : corner;
  const auto& n = run.core.ToolNormal;
  const Vec3 contact{run.R0.d4, run.R0.d5, run.R1.d7};
  run.R0.d4 += side * (corner + stock) * n[0];
  run.R0.d5 += side * (corner + stock) * n[1];
  run.R1.d7 += side * (corner + stock) * n[2] - tipBelow;
  if (radius - corner > 0.0) {
    const std::array<double, 2> out = FlatSide(run, {side * n[0], side * n[1], side * n[2]}, contact);
    run.R0.d4 += (radius - corner) * out[0];
    run.R0.d5 += (radius - corner) * out[1];
  }
  for (const double v : {run.R0.d4, run.R0.d5, run.R1.d7}) {
    if (!std::isfinite(v)) return run.StopWithError(kErrorNotFinite);
  }
  ++run.Machining().placed;
  const double z = run.R1.d7;
  run.engine.contour.StoredHeight = z;
  if (run.RunContourPasses() == kStopRun || run.AbortFlag != 0) return kStopRun;
  run.R0.d1 = 0.0;
  run.R0.d0 = 0.0;
  run.R0.code = kCodeLine;
  int status = 0;
  if (approach) {
    status = run.ComputeElementStart();
    if (status != kStopRun && status != 1) status = run.ComputeElementPath(0);
  } else {
    // The move runs on from the last point written.
    run.R2.d6 = run.engine.contour.LastCommandPoint[0];
    run.R2.d7 = run.engine.contour.LastCommandPoint[1];
    status = run.ComputeElementPath(0);
  }
  if (status == kStopRun || run.AbortFlag != 0) return kStopRun;
  run.R3.d1 = z;
  return 0;
}

// A row found narrower than the tool follows: the tool makes its own
// fillet there, and the material between it and the row's two contacts
// stays; both contacts are kept as uncut.
void NoteNarrowerRow(RunContext& run) {
  SurfaceMachining& m = run.Machining();
  if (!m.narrowerRow || run.core.FilletContour != 0) return;
  m.NoteUncut(run.fillet.ContactA);
  m.NoteUncut(run.fillet.ContactB);
}

// The rows held in the table written along the guide: one pass at each
// position across the fillet from FilletPercent's start by |step| percent
// to the other side, every other pass back along the guide.
int EmitHeldRows(RunContext& run, const HeldRows& rows, double step) {
  auto& f = run.fillet;
  if (rows.count == 0) return 0;
  if (!(std::fabs(step) > 0.0)) return run.StopWithError(kErrorFilletWalk);
  const double start = f.FilletBackwards != 0 ? 100.0 : 0.0;
  const double end = 100.0 - start;
  const double by = end > start ? std::fabs(step) : -std::fabs(step);
  run.output.SegmentPen += kRowPenRaise;
  int status = 0;
  bool forwards = true;
  bool first = f.FilletFound == 0;
  double percent = start;
  for (int reached = 0; reached == 0 && status == 0;) {
    if ((by > 0.0 && percent >= end - kReachedEnd) || (by < 0.0 && percent <= end + kReachedEnd)) {
      percent = end;
      reached = 1;
    }
    f.FilletPercent = percent;
    f.FilletRowStride = forwards ? rows.stride : -rows.stride;
    f.FilletRowBase = rows.first + (forwards ? 0 : (rows.count - 1) * rows.stride);
    f.FilletLastRow = rows.first + (forwards ? (rows.count - 1) * rows.stride : 0);
    f.FilletRowEnd = rows.first + rows.count * rows.stride;
    run.FilletStage = 0;
    while (status == 0) {
      if (run.AbortFlag != 0) {
        status = kStopRun;
        break;
      }
      if (run.StepFilletAcross(rows.frame) != 1) break;
      if (!forwards) {
        run.R0.d2 = -run.R0.d2;
        run.R0.d3 = -run.R0.d3;
      }
      if (EmitFilletPoint(run, first) == kStopRun) status = kStopRun;
      first = false;
    }
    if (status == 0) run.AddDisplayMarker(kRowTurnMark);
    forwards = !forwards;
    percent += by;
  }
  f.FilletFound = 0xFFFF;
  run.output.SegmentPen -= kRowPenRaise;
  if (status == 0 && run.FlushPendingMove(0) == kStopRun) status = kStopRun;
  return status;
}

// A row's radius as the R points give it: 0 outside a pencil fillet cannot
// be machined.
bool RadiusUsable(RunContext& run) {
  if (run.FilletRadius != 0.0 || run.core.FilletContour != 0) return true;
  NcElement guide{};
  if (!run.CheckedLoad(guide, run.core.GuideCommandIndex)) return false;
  if ((guide.flags & kPencilFillet) != 0) return true;
  run.StopWithError(kErrorFilletRadius);
  return false;
}

// The R points of a fillet whose radius changes along the guide must follow
// the guide: each lies no nearer its start than the one before (the last may
// close a closed guide at its start). Points out of order would make the
// radius jump back and forth along the guide; the run stops with error 35
// before any row. False then, or when a point lies on no joint of the guide.
bool RPointsInOrder(RunContext& run, const NcElement& guide) {
  if ((guide.flags & kConstantRadius) != 0 || guide.d1 == 0.0) return true;
  const FixedPointPair range = SplitFixedPoint(guide.d1);
  const int first = static_cast<int>(range.whole), last = static_cast<int>(range.millionths);
  if (!run.CheckedIndex(first) || !run.CheckedIndex(last)) return false;
  double previous = 0.0;
  for (int index = first; index <= last; ++index) {
    const NcElement& point = run.elements[index];
    if (point.Kind() != kCodePoint || (index == first && point.d1 == 0.0)) break;
    double length = 0.0;
    if (run.GuidePositionOf(index, length) != 1) return false;
    length = RoundTo3Decimals(length);
    const bool closing = index == last && length == 0.0;
    if (index > first && length < previous && !closing) {
      run.StopWithError(kErrorFilletRadius);
      return false;
    }
    previous = length;
  }
  return true;
}

// The step along the guide to the next row: the STEP, shortened where the
// guide bends so that a straight move from row to row stands no more than
// kMoveChord inside the fillet's side. Moves that cut across an arc come
// nearer its centre by the chord's rise; over an arc of radius b that is
// reach (1 - cos(a / 2)) for a turn a, reach being the farthest the tool
// stands from the centre (b and the fillet, the tool and the stock). A wall
// fillet (the guide its wall) has the fillet on the left of the guide for a
// positive radius: only arcs turning away from that side (round the wall's
// outside) bring the moves into it, those turning towards it take them off
// the wall into the open. Between two surfaces every arc counts.
double StepAlongGuide(RunContext& run) {
  const SurfaceMachining& m = run.Machining();
  const auto& f = run.fillet;
  const bool wall = f.FilletFirstSurface == f.FilletSecondSurface;
  double bend = 0.0;
  for (const double b : {m.bendLeft, m.bendRight}) {
    const bool towardsFillet = (&b == &m.bendLeft) == (run.FilletRadius > 0.0);
    if (b > 0.0 && !(wall && towardsFillet) && (bend == 0.0 || b < bend)) bend = b;
  }
  double step = run.FilletStep;
  if (bend > 0.0) {
    const double reach = bend + std::fabs(run.FilletRadius) + run.job.ToolRadius + std::fmax(0.0, m.stock);
    const double most = bend * 2.0 * std::acos(1.0 - kMoveChord / reach);
    if (std::fabs(step) > most) step = std::copysign(std::fmax(most, kLeastStep), step);
  }
  return step;
}

// Moves FilletPosition on by one step along the guide; a step that does
// not move (a vertical row axis, a step of 0) would write one row for ever.
bool AdvanceAlongGuide(RunContext& run) {
  const double advance = run.FilletAdvance * StepAlongGuide(run);
  if (!(std::fabs(advance) > 0.0) || !std::isfinite(advance)) {
    run.StopWithError(kErrorFilletWalk);
    return false;
  }
  run.fillet.FilletPosition += advance;
  return true;
}

// Loads the guide record for the row at FilletPosition and walks to it.
int WalkToRow(RunContext& run) {
  if (!run.CheckedLoad(run.R2, run.core.GuideCommandIndex)) return -1;
  run.R2.d4 = run.R2.d2;
  run.UnpackCommandValue(4);
  run.R2.d3 = run.fillet.FilletPosition;
  return run.FilletWalkElements();
}

}  // namespace

// 6. The fillet machined by its kind: a wall fillet, a plus fillet, a
// pencil fillet in the corner, a base traverse by the calculation pass, or
// the rows between the R points. The run's status.
static int MachineFilletByKind(RunContext& run, const NcElement& guide, const NcElement& command, bool wall) {
  auto& f = run.fillet;
  const bool baseTraverse = command.d1 != 0.0;
  f.FilletPosition = run.FilletStep > 0.0 ? 0.0 : f.FilletMeasuredLength;
  if (wall) {
    return run.CalcFillet(0);
  } else if ((guide.flags & kPlusFillet) != 0) {
    return run.CalcFillet(2);
  } else if (guide.d1 == 0.0 && (guide.flags & kPencilFillet) != 0) {
    // A pencil fillet: one point per row, the ball rolled in the corner
    // touching both surfaces; one pass along the corner whichever way the
    // step traverses (the calculation pass has no R points to read and
    // would stop with error 35).
    run.core.FilletContour = 99;
    return run.FilletSegmentSetup();
  } else {
    const bool commandRadius = (command.flags & kCommandRadius) != 0 && command.d5 != 0.0;
    f.FilletModeWord = commandRadius ? kModeCommandRadius : 0;
    if (commandRadius) run.FilletRadius = command.d5;
    if (baseTraverse) {
      // The calculation pass serves every base traverse: a fillet with R
      // points would otherwise be walked round its arc by an angle step of
      // 0 (the percent pair read as a direction) and never advance.
      f.FilletAngleStep = command.d2;
      f.FilletBackwards = f.FilletAngleStep < 0.0 ? 1 : 0;
      return run.RunFilletCalculation(f.FilletModeWord);
    } else {
      return run.FilletSegmentSetup();
    }
  }
}

int RunContext::RunFilletMachining() {
  auto& f = fillet;
  AddDisplayMarker(kRunMark);
  // 2.
  // The step along the guide is the process's STEP (the 0x6400 kept it);
  // StepUnit is given back at the end.
  f.FilletStepOnEntry = FilletStep;
  FilletStep = std::fmax(std::fabs(job.Value6400), kLeastStep);
  f.FilletFound = 0;
  f.FilletBackwards = 0;
  f.FilletWalkEnded = 0;
  f.FilletModeWord = 0;
  core.FilletContour = 0;
  f.FilletHeldCount = elements.ElementCount;
  const NcElement guide = R1;
  core.GuideCommandIndex = RangeStart;
  const int keptPen = output.SegmentPen;
  const int keptStart = RangeStart, keptEnd = RangeEnd;
  // The tool makes no fillet narrower than its own radius: a smaller radius
  // at a row is taken as the tool's (the corner radius's clamp), and the
  // pencil fillet is the tool's own.
  // The stock grows the tool (the cut-in's d0, the command offset).
  const double stock = std::isfinite(engine.contour.CommandOffset) ? engine.contour.CommandOffset : 0.0;
  // The narrowest fillet the tool follows is its corner's (a ball's radius,
  // a bull-nosed tool's corner radius), grown by the stock; a pencil
  // fillet rolls the tool's own radius in the corner.
  const double keptFilletOffset = core.FilletOffset;
  const bool pencilRun = R1.d1 == 0.0 && (R1.flags & kPencilFillet) != 0;
  core.FilletOffset = (pencilRun ? job.ToolRadius : ToolCornerRadius(*this)) + stock;
  SurfaceMachining& machining = Machining();
  machining.Reset();
  machining.tool = ProcessToolShape();
  machining.stock = stock;
  machining.grown = machining.tool.Inflated(stock);
  machining.surface = R1.number;
  machining.joinDistance = std::fmax(1.0, 1.5 * FilletStep);
  // Base lines the run's surface steps frame (PushCallEntry) are copies
  // above the job's records; they go with the run, stopped or not, and the
  // surfaces name their own base lines again.
  const std::size_t keptEntries = job.SavedWordList.size();
  auto finish = [&](int status) {
    GiveBackCallEntries(keptEntries, -1);
    machining.active = false;
    core.FilletOffset = keptFilletOffset;
    output.SegmentPen = keptPen;
    RangeStart = keptStart;
    RangeEnd = keptEnd;
    core.FilletContour = 0;
    FilletStep = f.FilletStepOnEntry;
    elements.ElementCount = f.FilletHeldCount;
    return status;
  };
  if (!CheckedIndex(core.GuideCommandIndex)) return finish(kStopRun);
  // A STEP of 0 would place every row on the first.
  if (job.Value6400 == 0.0) return finish(StopWithError(kErrorFilletWalk));

  // 3. The fillet command after the contour command is this run's.
  RangeFrame& frame = job.CallStack[job.CallDepth];
  const int commandIndex = static_cast<int>(frame.Current) + 1;
  if (!CheckedIndex(commandIndex)) return finish(kStopRun);
  if ((elements[commandIndex].code & 0xFF00) != kFilletCommand) return finish(StopWithError(kErrorFilletWalk));
  frame.Current = static_cast<std::uint32_t>(commandIndex);
  R2 = elements[commandIndex];
  QueueCommandIndex();
  f.FilletEndStepIndex = -1;
  if (commandIndex + 1 < elements.ElementCount && (elements[commandIndex + 1].code & 0xFF00) == 0x7500)
    f.FilletEndStepIndex = commandIndex + 1;
  const NcElement command = R2;

  // 4. A reversed contour walks the guide from its end.
  // The guide walked once: its length here, a wall fillet's wall below.
  f.FilletMeasuredLength = 0.0;
  WalkedGuide walked;
  {
    const FixedPointPair range = SplitFixedPoint(guide.d2);
    const int first = static_cast<int>(range.whole), last = static_cast<int>(range.millionths);
    if (!CheckedIndex(first) || !CheckedIndex(last)) return finish(kStopRun);
    if (PushRegs() == kStopRun) return finish(kStopRun);
    walked = WalkGuide(*this, first, last);
    f.FilletMeasuredLength = walked.length;
    PopRegs();
  }
  if ((command.flags & kReversedContour) == kReversedContour) FilletStep = -FilletStep;

  // 5.
  f.FilletRowFeedOffset = R3.d0;
  R3.d0 = 0.0;
  core.OffsetMode = 0;

  // 6. The two surfaces (or a surface and the guide as its wall).
  if (!StartFilletSurfaces(*this)) return finish(kStopRun);
  if (!RPointsInOrder(*this, guide)) return finish(kStopRun);
  const bool wall = f.FilletFirstSurface == f.FilletSecondSurface;
  // The surfaces the fillet lies between, as facets: the guard holds every
  // move of the run off them.
  for (const int surface : {f.FilletFirstSurface, wall ? 0 : f.FilletSecondSurface}) {
    if (surface <= 0 || !CheckedIndex(surface)) continue;
    if (SampleSurfaceGroup(surface) == kStopRun) return finish(kStopRun);
  }
  machining.facets.Finish();
  machining.active = !machining.facets.Empty();
  // A wall fillet's wall is its guide: faces standing on it hold the moves
  // off the wall as the floor's facets hold them off the floor.
  if (wall && machining.active) {
    AddGuideWall(machining.facets, walked, LargestFilletRadius(*this, guide, command), machining.surface);
  }
  if (SnapshotElements() == kStopRun) return finish(kStopRun);
  const int status = MachineFilletByKind(*this, guide, command, wall);
  // 7.
  R3.d0 = f.FilletRowFeedOffset;
  if (status == kStopRun || AbortFlag != 0) return finish(kStopRun);
  // Where the fillet was narrower than the tool: named, and the program
  // left marked unfinished.
  for (const UncutRegion& region : machining.uncut) {
    host.AddListLine(platform::Utf8ToCp932(UncutRegionLine(machining.surface, region)));
  }
  if (!machining.uncut.empty()) job.RunIncomplete = 1;
  // A fillet that placed the tool nowhere machined nothing: that is no
  // finished step.
  if (machining.placed == 0) {
    char line[160];
    std::snprintf(line, sizeof line, "＊＊＊ フィレット曲面 No.%d：加工する点がありません ＊＊＊", machining.surface);
    host.AddListLine(platform::Utf8ToCp932(line));
    return finish(StopWithError(kErrorNothingMachined));
  }
  return finish(0);
}

int RunContext::RunFilletCalculation(int mode) {
  auto& f = fillet;
  host.SetTitleText(platform::Sjis("QUP_Win  フィレットの計算中です...."));
  const double keptRadius = FilletRadius;
  HeldRows rows{FirstHeldRecord(*this), 0, 4, 2};
  f.FilletRowBase = rows.first;
  f.FilletRowsFirst = rows.first;
  int status = 0;
  for (;;) {
    if (AbortFlag != 0) {
      status = kStopRun;
      break;
    }
    R3.d0 = 0.0;
    if (WalkToRow(*this) != 1) break;
    if (ArcCirclePass(0) != 1) {
      status = AbortFlag != 0 ? kStopRun : StopWithError(kErrorFilletWalk);
      break;
    }
    if ((mode & kModeCommandRadius) != 0) FilletRadius = keptRadius;
    if (!RadiusUsable(*this)) {
      status = kStopRun;
      break;
    }
    if (FilletStepLoop() == 1 && StepFilletRow() == 1) {
      if (!RoomForRow(*this, rows.stride)) {
        status = kStopRun;
        break;
      }
      HoldFilletRow(*this);
      NoteNarrowerRow(*this);
      rows.count += 1;
    }
    if (AbortFlag != 0) {
      status = kStopRun;
      break;
    }
    if (!AdvanceAlongGuide(*this)) {
      status = kStopRun;
      break;
    }
  }
  host.SetTitleText("QUP_Win ");
  host.Beep();
  if (status == 0) status = EmitHeldRows(*this, rows, f.FilletAngleStep);
  FilletRadius = keptRadius;
  return status == kStopRun || AbortFlag != 0 ? kStopRun : 0;
}

// The fillet loop of the wall fillet (mode 0: the guide is the wall) and
// P+FLT (mode 2: one contact search from the first surface).
int RunContext::CalcFillet(int mode) {
  auto& f = fillet;
  const NcElement command = R2;
  const bool commandRadius = (command.flags & kCommandRadius) != 0 && command.d5 != 0.0;
  f.FilletModeWord = commandRadius ? kModeCommandRadius : 0;
  const bool baseTraverse = command.d1 != 0.0;
  if (baseTraverse) {
    f.FilletAngleStep = command.d2;
    host.SetTitleText(platform::Sjis("QUP_Win  フィレットの計算中です...."));
  } else {
    f.FilletAngleStep = AngleStepOf(*this, command.d2, command.d3);
  }
  if (!(std::fabs(f.FilletAngleStep) > 0.0)) return StopWithError(kErrorFilletWalk);
  f.FilletBackwards = f.FilletAngleStep < 0.0 ? 1 : 0;
  HeldRows rows{FirstHeldRecord(*this), 0, 2, 0};
  f.FilletRowBase = rows.first;
  f.FilletRowsFirst = rows.first;
  int status = 0;
  bool written = false;
  for (;;) {
    if (AbortFlag != 0) {
      status = kStopRun;
      break;
    }
    const int result = CalcFilletFrom(mode);
    if (result == kRowGuideEnded) break;
    if (result == kRowStopped) {
      status = AbortFlag != 0 ? kStopRun : StopWithError(kErrorFilletWalk);
      break;
    }
    if (commandRadius) FilletRadius = command.d5;
    if (!RadiusUsable(*this)) {
      status = kStopRun;
      break;
    }
    if (result == kContactFound || result == kRowConverged) {
      NoteNarrowerRow(*this);
      if (baseTraverse) {
        if (!RoomForRow(*this, rows.stride)) {
          status = kStopRun;
          break;
        }
        StoreFilletFrame(0);
        rows.count += 1;
      } else {
        // The row round the fillet arc, every other one the other way.
        FilletStage = 0;
        while (status == 0 && StepFilletAlong() == 1) {
          if (AbortFlag != 0) {
            status = kStopRun;
            break;
          }
          if (EmitFilletPoint(*this, !written) == kStopRun) status = kStopRun;
          written = true;
        }
        if (status == 0 && AbortFlag != 0) status = kStopRun;
        if (status != 0) break;
        f.FilletFound = 0xFFFF;
        if (commandRadius) {
          f.FilletFound = 0;
        } else {
          f.FilletAngleStep = -f.FilletAngleStep;
          AddDisplayMarker(kRowTurnMark);
        }
      }
    }
    if (!AdvanceAlongGuide(*this)) {
      status = kStopRun;
      break;
    }
  }
  if (status == 0 && baseTraverse) {
    host.SetTitleText("QUP_Win ");
    host.Beep();
    AddDisplayMarker(kRowTurnMark);
    status = EmitHeldRows(*this, rows, f.FilletAngleStep);
  }
  if (status == 0 && FlushPendingMove(0) == kStopRun) status = kStopRun;
  return status == kStopRun || AbortFlag != 0 ? kStopRun : 0;
}

// The next held row at FilletPercent across the fillet: its frame pair
// (at `frameOffset` within the row) loaded, the point placed and its
// direction the guide's; FilletRowBase moves on by FilletRowStride
// records. 1, or 0 when the last row was done.
int RunContext::StepFilletAcross(int frameOffset) {
  auto& f = fillet;
  if (FilletStage != 0) return 0;
  const int row = f.FilletRowBase;
  if (row == f.FilletLastRow) FilletStage = 2;
  const int i = frameOffset;
  if (!LoadFilletFrame(i, i + 1)) return 0;
  f.FilletRowBase += f.FilletRowStride;
  ComputeFilletAngle();
  RegToPolar();
  f.FilletSweep = R0.d5;
  const double e = f.FilletPercent * f.FilletSweep * 0.01;
  const double rotation = f.FilletSweep - e;
  const double keptStep = f.FilletAngleStep;
  if (f.FilletPercent <= 0.0) {
    f.FilletAngleStep = 1.0;
    SelectFilletFrame();
  } else if (f.FilletPercent >= 100.0) {
    f.FilletAngleStep = -1.0;
    SelectFilletFrame();
  } else {
    registers.WorkAngle = rotation;
    UpdateRotationCosSin();
    f.FilletWalkPosition = rotation;
    PlaceFilletArcPoint();
  }
  f.FilletAngleStep = keptStep;
  if (FilletStep < 0.0) {
    f.FilletValue1 = -f.FilletValue1;
    f.FilletValue2 = -f.FilletValue2;
  }
  CopyFilletRegs();
  return 1;
}

// The row arc of the held row in the row buffers: its centre P (slot 225's
// d4/d5) into R3's d4/d5, the start vector from P to C1 (slot 225's d2/d3)
// into R3's d6/d7, and the sweep from C1 to H (slot 225's d6/d7) in
// degrees into FilletSweep.
void RunContext::LoadFilletStart() {
  const NcElement& rowB = Slot(SaveSlot::Slot225);
  R3.d4 = rowB.d4;
  R3.d5 = rowB.d5;
  const double ax = rowB.d2 - rowB.d4, ay = rowB.d3 - rowB.d5;
  R3.d6 = ax;
  R3.d7 = ay;
  double ex = rowB.d6 - rowB.d4, ey = rowB.d7 - rowB.d5;
  const double length = std::hypot(ex, ey);
  ex = length > 0.0 ? ex / length : 1.0;
  ey = length > 0.0 ? ey / length : 0.0;
  const NcElement kept = R0;
  R0.d4 = ex * ax + ey * ay;
  R0.d5 = ax * ey - ay * ex;
  RegToPolar();
  fillet.FilletSweep = R0.d5;
  R0 = kept;
}

// The held row at `record` (its two buffers, then its frame pair) into the
// row buffers and the fillet frame, and the tool point at FilletPercent
// along its arc: R0's point and R1's height in part coordinates, R0's
// direction the arc's, the working normal towards the fillet's axis.
// `flag` 0 takes the row at FilletRowBase and moves on by FilletRowStride.
// 1, or 0 when there is no row there.
int RunContext::CopyFilletFrame(int record, int flag) {
  auto& f = fillet;
  const int at = flag != 0 ? record : f.FilletRowBase;
  if (!CheckedIndex(at) || !CheckedIndex(at + 3)) return 0;
  Slot(SaveSlot::Slot224) = elements[at];
  Slot(SaveSlot::Slot225) = elements[at + 1];
  const int keptBase = f.FilletRowBase;
  f.FilletRowBase = at;
  if (!LoadFilletFrame(2, 3)) return 0;
  f.FilletRowBase = flag != 0 ? keptBase : at + f.FilletRowStride;
  LoadFilletStart();
  const double angle = f.FilletPercent * f.FilletSweep / 100.0;
  const auto [c, s] = DegToCosSin(angle);
  const double tx = c * R3.d6 - s * R3.d7;
  const double ty = s * R3.d6 + c * R3.d7;
  const double length = std::hypot(tx, ty);
  R0.d2 = length < 1e-7 ? 0.0 : -tx / length;
  R0.d3 = length < 1e-7 ? 1.0 : -ty / length;
  R0.d4 = R3.d4 + tx;
  R0.d5 = R3.d5 + ty;
  SetCurrentFrameR0();
  PointToWorld();
  R1.d7 = R0.d7;
  engine.contour.StoredHeight = R0.d7;
  PlaceFilletPoint(-1);
  return 1;
}

// The row-by-row machining round the fillet arc: each row found at its
// place along the guide is walked from one contact to the other, every
// other row the other way (with the step's own radius every row is
// approached anew); a row whose search fails is left out.
int RunContext::FilletSegmentSetup() {
  auto& f = fillet;
  const NcElement command = R2;
  // 1.
  int mode = f.FilletModeWord;
  if (core.FilletContour != 0) mode = 0;
  f.FilletAngleStep = AngleStepOf(*this, command.d2, command.d3);
  if (core.FilletContour == 0 && !(std::fabs(f.FilletAngleStep) > 0.0)) return StopWithError(kErrorFilletWalk);
  f.FilletBackwards = f.FilletAngleStep < 0.0 ? 1 : 0;
  f.FilletFound = 0;
  f.FilletWalkEnded = 0;
  const double commandRadius = FilletRadius;
  int status = 0;
  for (;;) {
    // 2. State 1200.
    if (AbortFlag != 0) {
      status = kStopRun;
      break;
    }
    R3.d0 = 0.0;
    if (WalkToRow(*this) != 1) break;
    bool rowDone = false;
    if (ArcCirclePass(0) == 1) {
      if ((mode & kModeCommandRadius) != 0) FilletRadius = commandRadius;
      if (!RadiusUsable(*this)) {
        status = kStopRun;
        break;
      }
      rowDone = FilletStepLoop() == 1 && StepFilletRow() == 1;
    }
    if (AbortFlag != 0) {
      status = kStopRun;
      break;
    }
    if (rowDone) {
      NoteNarrowerRow(*this);
      // 3.-4. The row's points.
      core.OffsetMode = 0;
      FilletStage = 0;
      for (;;) {
        if (AbortFlag != 0) {
          status = kStopRun;
          break;
        }
        R3.d0 = f.FilletRowFeedOffset;
        if (EmitFilletRowPoint() != 1) break;
        R3.d0 = 0.0;
        if (f.FilletFound == 1) AddDisplayMarker(0);
        const bool approach = f.FilletFound == 0;
        if (EmitFilletPoint(*this, approach) == kStopRun) {
          status = kStopRun;
          break;
        }
        f.FilletFound = 0xFFFF;
      }
      if (status != 0) break;
    } else {
      mode |= kModeRowFailed;
    }
    // 5. State 1460.
    if (!AdvanceAlongGuide(*this)) {
      status = kStopRun;
      break;
    }
    if (mode != 0) {
      // Every row is approached anew.
      if (f.FilletFound != 0 && FlushPendingMove(0) == kStopRun) {
        status = kStopRun;
        break;
      }
      f.FilletFound = 0;
      mode &= 0xFFF;
    } else if (rowDone) {
      f.FilletFound = 1;
      AddDisplayMarker(kRowTurnMark);
      f.FilletAngleStep = -f.FilletAngleStep;
    }
  }
  // 6. State 1800.
  R3.d0 = f.FilletRowFeedOffset;
  if (status == 0 && FlushPendingMove(0) == kStopRun) status = kStopRun;
  return status;
}

}  // namespace qup
