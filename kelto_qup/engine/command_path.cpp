// Figure references: while a run goes on, the drawing can ask for one of its
// figures (the outline of a machined area, say) to be shown in the panes. The
// figure is drawn from its elements at one height, at two heights joined by
// vertical edges, or on the height a surface command gives at each point. It
// goes to the display list between the two figure markers, so that a replay
// shows it and the 3-D path model leaves it out; the NC program gets nothing.
#include <algorithm>
#include <cmath>
#include <utility>

#include "kelto_qup/engine/kept_range.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

constexpr std::int32_t kLineCode = 0x1200;
constexpr std::int32_t kArcCode = 0x1300;
// Elements above this code are commands (their value 4 names a range).
constexpr std::int32_t kLastGeometryCode = 0x2000;
// R2's flag: the heights come from the surface command whose element
// number is in d5.
constexpr std::int32_t kSurfaceHeights = 0x10;
constexpr int kErrorSurfaceStep = 5;
// The transform mode that leaves the motion frames as they are.
constexpr int kFramesKept = 2;
// Closer than this to an arc's centre, the start stands for "a full circle".
constexpr double kCentreDistance = 0.001;
constexpr double kSmallestRadius = 0.001;
// The chord of an arc step deviates at most 0.05 mm from the arc.
constexpr double kChordDeviation = 0.05;

}  // namespace

void RunContext::AddPendingDisplayRecord(std::int16_t kind) {
  handover::CDisplayRecord& held = engine.contour.PendingDisplayRecord;
  held.kind = kind;
  AddDisplayListRecord(held);
}

bool RunContext::StepSurfaceHeight(int surface, double x, double y, double& z) {
  SteppingWords& s = engine.stepping;
  const std::array<NcElement, 4> keptRegisters = registers.R;
  const KeptRangeWords keptRange(*this);
  const int keptIndex = ElementIndex;
  const int keptStepMode = StepMode;
  const int keptOffsetMode = core.OffsetMode;
  // Asked while another step runs (a base line taking its height from this
  // surface), this step would write over the words that step keeps to give
  // back when it ends (the range and offset mode it saved, the register
  // stack level it pops to): the contour round it lost its tool offset.
  const SteppingWords keptStepping = s;
  const std::size_t keptEntries = job.SavedWordList.size();
  const int keptCount = elements.ElementCount;

  R0.d4 = R0.d6 = x;
  R0.d5 = R0.d7 = y;
  core.OffsetMode = 0;
  RangeStart = ElementIndex = surface;
  // A plain step: no frame move, no running offset sum, no pending reform.
  StepMode = 0;
  s.StepFlags = 0;
  s.Kind6Pending = 0;
  const bool stepped = StepElement(0) != 0 && AbortFlag == 0;

  // The step is one of its own: the base lines it framed go back with it.
  GiveBackCallEntries(keptEntries, keptCount);
  registers.R = keptRegisters;
  keptRange.Restore();
  ElementIndex = keptIndex;
  StepMode = keptStepMode;
  s = keptStepping;
  core.OffsetMode = keptOffsetMode;
  if (stepped) z = core.ToolPointZ;
  return stepped;
}

int RunContext::DrawCommandPathStep(double x, double y, double& z) {
  const bool stepped = StepSurfaceHeight(static_cast<int>(SplitFixedPoint(R2.d5).whole), x, y, z);
  output.SegmentPen = 0;
  if (!stepped) return StopWithError(kErrorSurfaceStep);
  return 0;
}

void RunContext::DrawCommandPath() {
  // The figure is only shown: the run goes on with the registers, range
  // words and tool it had, so that the NC program is the same with or
  // without the figure.
  const RegisterState keptRegisters = registers;
  const KeptRangeWords keptRange(*this);
  const int keptIndex = ElementIndex;

  CommandPathDrawing d;
  d.z1 = R2.d5;
  d.z2 = R2.d6;
  const double keptToolRadius = job.ToolRadius;
  job.ToolRadius = 0.0;
  AddPendingDisplayRecord(handover::display_marker::kFigureOpen);
  UnpackCommandValue(4);
  const int keptTool = output.CurrentTool;
  const int keptTransformMode = core.TransformMode;
  core.TransformMode = kFramesKept;
  // The view chooses the figure's pen on this first, unrecorded move, which
  // still sees the run's tool number.
  d.pen = host.DrawCommandSegment(0.0, 0.0, 0.0, 0, 0, false);
  output.CurrentTool = 0;
  output.SegmentPen = 0;

  bool twoHeights = false;
  int closingIndex = 0;
  for (int i = RangeStart; i <= RangeEnd; ++i) {
    // A stopped run draws nothing more; the closing marker is still written.
    if (AbortFlag != 0) break;
    R2.d5 = d.z1;
    R2.d6 = d.z2;
    if (!CheckedLoad(R1, i)) break;
    // Only a command at the head of the range stands for a range of its own
    // (and one level deeper once more, the outer range's last element being
    // its closing command). A command anywhere else names nothing to draw
    // here: going back to the head for it could walk the same elements for
    // ever.
    if (R1.code > kLastGeometryCode && i == RangeStart) {
      R2 = R1;
      UnpackCommandValue(4);
      i = RangeStart;
      if (!CheckedLoad(R1, i)) break;
      if (R1.code > kLastGeometryCode) {
        closingIndex = RangeEnd;
        R2 = R1;
        UnpackCommandValue(4);
        i = RangeStart;
        if (!CheckedLoad(R1, i)) break;
      }
    } else if (R1.code <= kLastGeometryCode && d.z1 != d.z2 && (R2.flags & kSurfaceHeights) == 0) {
      twoHeights = true;
    }
    if (i == RangeStart) {
      d.sx = R1.d6;
      d.sy = R1.d7;
    }
    if (R1.code > kLastGeometryCode) {
      // A command in the figure: nothing to draw, the start point stays.
    } else if (twoHeights) {
      const NcElement element = R1;
      const double sx = d.sx, sy = d.sy;
      DrawCommandElement(0, d);
      R1 = element;
      d.sx = sx;
      d.sy = sy;
      R2.d5 = d.z1;
      R2.d6 = d.z2;
      DrawCommandElement(1, d);
    } else {
      DrawCommandElement(0, d);
    }
    if (closingIndex != 0 && i == RangeEnd) {
      const int closing = std::exchange(closingIndex, 0);
      NcElement command;
      if (!CheckedLoad(command, closing)) break;
      // The last element of the outer range closes it with a range of its
      // own; any other element there has been drawn already.
      if (command.code <= kLastGeometryCode) continue;
      R2 = command;
      UnpackCommandValue(4);
      i = RangeStart;
      if (!CheckedLoad(R1, i)) break;
      d.sx = R1.d6;
      d.sy = R1.d7;
      DrawCommandElement(0, d);
    }
  }

  output.CurrentTool = keptTool;
  core.TransformMode = keptTransformMode;
  AddPendingDisplayRecord(handover::display_marker::kFigureClose);
  job.ToolRadius = keptToolRadius;
  registers = keptRegisters;
  keptRange.Restore();
  ElementIndex = keptIndex;
}

void RunContext::DrawCommandElement(int mode, CommandPathDrawing& d) {
  const double z = mode == 0 ? d.z1 : d.z2;
  const bool surface = (R2.flags & kSurfaceHeights) != 0;
  const bool edges = mode == 1 && !surface;
  auto draw = [&](double x, double y, double height, int kind) {
    d.pen = host.DrawCommandSegment(x, y, height, kind, d.pen, true);
  };
  // The pen-up move to an element's start, with the vertical edge there.
  auto start = [&](double x, double y) {
    double height = z;
    if (surface && DrawCommandPathStep(x, y, height) != 0) return false;
    draw(x, y, height, 0);
    if (edges) {
      draw(x, y, d.z1, 1);
      draw(x, y, z, 0);
    }
    return true;
  };
  // One drawn step to (x, y): false when the run has stopped.
  auto line = [&](double x, double y) {
    if (AbortFlag != 0) return false;
    double height = z;
    if (surface && DrawCommandPathStep(x, y, height) != 0) return false;
    draw(x, y, height, 1);
    return true;
  };
  // The vertical edge from the second height down to the first.
  auto edgeDown = [&](double x, double y) {
    if (AbortFlag == 0) draw(x, y, d.z1, 1);
  };

  if (R1.code == kLineCode) {
    const double ex = R1.d4, ey = R1.d5;
    if (start(d.sx, d.sy)) {
      if (surface) {
        // Steps of StepUnit along the line's own direction, the last one to
        // its end. The count is bounded by the length, so that a step of 0
        // or a stored direction that misses the end still ends the line.
        double px = d.sx, py = d.sy;
        const double step = StepUnit;
        const double length = std::hypot(ex - px, ey - py);
        const double most = step > 0.0 && std::isfinite(step) && std::isfinite(length) ? std::ceil(length / step) : 0.0;
        for (double k = 1.0;; k += 1.0) {
          WorkVectorX() = ex - px;
          WorkVectorY() = ey - py;
          NormalizeTangent(1);
          const bool last = !(step < WorkLength) || k >= most;
          if (last) {
            px = ex;
            py = ey;
          } else {
            px += step * R1.d2;
            py += step * R1.d3;
          }
          if (!line(px, py) || last) break;
        }
      } else if (line(ex, ey) && edges) {
        edgeDown(ex, ey);
      }
    }
  } else if (R1.code == kArcCode) {
    const double cx = R1.d6, cy = R1.d7;
    double sx = d.sx, sy = d.sy, ex = R1.d4, ey = R1.d5;
    if (std::hypot(sx - cx, sy - cy) < kCentreDistance) {
      sx = ex;
      sy = ey;
    }
    double r = R1.d1;
    if (r < 0.0) {
      r = -r;
      R1.d1 = r;
      std::swap(sx, ex);
      std::swap(sy, ey);
    }
    const double ax = sx - cx, ay = sy - cy, bx = ex - cx, by = ey - cy;
    // A radius below 0.001, or values that give no usable step, draw nothing.
    const double used = r >= kSmallestRadius ? r : 1.0;
    const double sweep = Atan2Degrees360((ax * bx + ay * by) / used, (ax * by - ay * bx) / used);
    const double step = std::min(std::sqrt(2.0 * kChordDeviation / used) * kDegreesPerRadian, sweep * 0.125);
    if (r >= kSmallestRadius && std::isfinite(step) && step > 0.0 && start(sx, sy)) {
      bool done = true;
      for (double k = 1.0;; k += 1.0) {
        const double a = k * step;
        const bool last = a >= sweep;
        double x = ex, y = ey;
        if (!last) {
          const double c = std::cos(a * kRadiansPerDegree), sn = std::sin(a * kRadiansPerDegree);
          x = cx + c * ax - sn * ay;
          y = cy + c * ay + sn * ax;
        }
        if (!line(x, y)) {
          done = false;
          break;
        }
        if (last) break;
      }
      if (done && edges) edgeDown(ex, ey);
    }
  }
  // Any other element (a point) only moves the start point.
  d.sx = R1.d4;
  d.sy = R1.d5;
}

}  // namespace qup
