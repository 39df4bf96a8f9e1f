#include "kelto_qup/shell/trace_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kelto_qup/engine/number_helpers.h"

namespace qup::shell {

namespace {

constexpr double kShortSegment = 0.001;
constexpr double kParallel = 0.00001;
// A corner farther out than this is a degenerate meeting: the segment is dropped.
constexpr double kFarCorner = 5000.0;
constexpr int kTraceColours = 24;
// Circles along a move: every radius / 7, never closer than 0.2 mm.
constexpr double kCircleSpacing = 7.0;
constexpr double kLeastSpacing = 0.2;
// A polyline is drawn once it holds this many points.
constexpr std::size_t kPolylineFlush = 300;

bool Finite(const handover::CDisplayRecord& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.radius);
}

}  // namespace

SegmentVector SegmentDirection(double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length < kShortSegment) return {dx, dy, 0.0};
  return {dx / length, dy / length, length};
}

bool NeedsTraceRadius(const std::vector<handover::CDisplayRecord>& records) {
  return std::any_of(records.begin(), records.end(), [](const handover::CDisplayRecord& r) {
    return r.kind >= 1 && r.radius > kNoDiameterLow && r.radius < kNoDiameterHigh;
  });
}

void TraceDrawing::Segment(const handover::CDisplayRecord& previous, const handover::CDisplayRecord& current,
                           double traceRadius) {
  // A record whose point or radius is no number draws nothing.
  if (!Finite(previous) || !Finite(current)) return;
  TraceSegment next;
  next.sx = previous.x, next.sy = previous.y;
  next.ex = current.x, next.ey = current.y;
  next.radius = current.radius;
  if (next.radius > kNoDiameterLow && next.radius < kNoDiameterHigh) next.radius = traceRadius;
  next.z = current.z;
  next.colour = current.colorWord & handover::CDisplayRecord::kColorMask;
  const SegmentVector v = SegmentDirection(next.sx, next.sy, next.ex, next.ey);
  if (v.length == 0.0) return;
  next.dx = v.dx, next.dy = v.dy, next.length = v.length;

  const std::uint16_t side = current.colorWord;
  if ((side & (handover::CDisplayRecord::kSideOne | handover::CDisplayRecord::kSideOther)) == 0) {
    // Not compensated: drawn as it stands. A compensated segment still held
    // is drawn first, so that no cut of the chain goes missing.
    if (count_ > 0) Sweep();
    held_ = next;
    Sweep();
    holding_ = true;
    return;
  }
  double nx = -next.dy, ny = next.dx;  // the side of 0x8000
  if ((side & handover::CDisplayRecord::kSideOne) == 0) nx = next.dy, ny = -next.dx;
  next.sx += next.radius * nx, next.sy += next.radius * ny;
  next.ex += next.radius * nx, next.ey += next.radius * ny;
  if (count_ == 0) {
    held_ = next;
    count_ = 1;
    holding_ = true;
    return;
  }

  // The corner where the held line meets the new one.
  const double hx = held_.dx, hy = held_.dy, dx = next.dx, dy = next.dy;
  double x = held_.ex, y = held_.ey;
  const double f = hx * dy - dx * hy;
  if (std::fabs(f) > kParallel) {
    const double g = dy * next.ex - dx * next.ey;
    const double h = hy * held_.ex - hx * held_.ey;
    x = (g * hx - dx * h) / f;
    y = (g * hy - h * dy) / f;
  }
  if (std::fabs(x) > kFarCorner || std::fabs(y) > kFarCorner) return;
  const SegmentVector trimmed = SegmentDirection(x, y, next.ex, next.ey);
  // The compensation turned the new segment over: it is dropped.
  if (trimmed.length == 0.0 || trimmed.dx * next.dx + trimmed.dy * next.dy <= 0.0) return;
  held_.ex = x, held_.ey = y;
  const SegmentVector heldNow = SegmentDirection(held_.sx, held_.sy, x, y);
  held_.dx = heldNow.dx, held_.dy = heldNow.dy, held_.length = heldNow.length;
  next.sx = x, next.sy = y;
  next.dx = trimmed.dx, next.dy = trimmed.dy, next.length = trimmed.length;
  ++count_;
  Sweep();
  held_ = next;
}

void TraceDrawing::Sweep() {
  const double step = std::max(held_.radius / kCircleSpacing, kLeastSpacing);
  int colour = (held_.colour + colourShift_) % kTraceColours;
  if (colour <= 0) colour = 1;
  sink_.ClearPen();
  for (double e = 0.0; e < held_.length; e += step) {
    sink_.Circle(held_.sx + e * held_.dx, held_.sy + e * held_.dy, held_.z, held_.radius, colour);
  }
  sink_.Circle(held_.ex, held_.ey, held_.z, held_.radius, colour);
}

double TraceCircleStep(double radius) {
  return std::clamp(std::sqrt(0.08 / radius) * kDegreesPerRadian, 0.05, 9.0);
}

std::vector<std::vector<platform::Point>> TraceCirclePolylines(
    const std::function<platform::Point(double, double, double)>& project, double bound, double cx, double cy,
    double z, double sx, double sy, double ex, double ey, double radius) {
  std::vector<std::vector<platform::Point>> out;
  if (radius == 0.0 || !std::isfinite(radius)) return out;
  if (radius < 0.0) {
    std::swap(sx, ex);
    std::swap(sy, ey);
    radius = -radius;
  }
  const double ax = sx - cx, ay = sy - cy;
  const double bx = ex - cx, by = ey - cy;
  const double sweep = Atan2Degrees360(ax * bx + ay * by, ax * by - ay * bx);
  const double step = TraceCircleStep(radius);

  std::vector<platform::Point> line;
  bool removed = false;
  bool first = true;
  auto flush = [&](std::size_t least) {
    if (line.size() > least) out.push_back(line);
    const platform::Point last = line.empty() ? platform::Point{} : line.back();
    const bool keep = !line.empty();
    line.clear();
    if (keep) line.push_back(last);
    removed = false;
  };
  auto beyond = [&](const platform::Point& p, int axis) {
    const int v = axis == 0 ? p.x : p.y;
    return v > bound ? 1 : v < -bound ? -1 : 0;
  };
  auto add = [&](const platform::Point& p) {
    if (first && !line.empty()) {
      // The bound is at least twice the first chord, so that a large circle
      // seen close up keeps its chords.
      const double chord = std::hypot(p.x - line[0].x, p.y - line[0].y);
      bound = std::max(bound, 2.0 * chord);
      first = false;
    }
    line.push_back(p);
    // Points running along outside the bound collapse into one.
    const std::size_t n = line.size();
    if (n >= 2) {
      for (int axis = 0; axis < 2; ++axis) {
        const int a = beyond(line[n - 2], axis), b = beyond(line[n - 1], axis);
        if (a != 0 && a == b) {
          line.erase(line.end() - 2);
          removed = true;
          break;
        }
      }
    }
    if (line.size() > kPolylineFlush || (removed && line.size() > 2)) flush(1);
  };

  add(project(sx, sy, z));
  for (double k = 1.0;; k += 1.0) {
    const double a = k * step;
    if (a >= sweep) {
      add(project(ex, ey, z));
      break;
    }
    const double c = std::cos(a * kRadiansPerDegree), s = std::sin(a * kRadiansPerDegree);
    add(project(cx + c * ax - s * ay, cy + c * ay + s * ax, z));
  }
  if (line.size() > 1) out.push_back(line);
  return out;
}

}  // namespace qup::shell
