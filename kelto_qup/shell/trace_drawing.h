#pragma once
// The TRACE drawing: a finished run drawn again as the chain of tool circles
// its edge sweeps. Each cutting move is shifted by the tool radius to its
// compensated side and trimmed against its neighbour, then tool circles are
// set along it. The geometry is here; what becomes of a circle (pane pixels,
// or a test's record) is the sink's.
#include <functional>
#include <vector>

#include "platform/geometry.h"
#include "shared/handover/display_record.h"

namespace qup::shell {

// The unit direction and length of (x0, y0)-(x1, y1); below 0.001 the
// direction is the raw difference and the length 0.
struct SegmentVector {
  double dx = 0.0, dy = 0.0, length = 0.0;
};
SegmentVector SegmentDirection(double x0, double y0, double x1, double y1);

// Where the circles of a trace go.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // Forget the pen selected last: the next circle selects its own.
  virtual void ClearPen() {}
  // A full tool circle of `radius` about (cx, cy) at height z in colour
  // index `colour` (1 to 24).
  virtual void Circle(double cx, double cy, double z, double radius, int colour) = 0;
};

// The segment held between two records of a chain.
struct TraceSegment {
  double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  double dx = 0.0, dy = 0.0, length = 0.0;
  double radius = 0.0, z = 0.0;
  int colour = 0;
};

// One TRACE replay's drawing state: the held segment and how many
// compensated segments the chain has held.
class TraceDrawing {
 public:
  TraceDrawing(TraceSink& sink, int colourShift) : sink_(sink), colourShift_(colourShift) {}
  // A drawn record that follows another drawn record: draws the segment
  // held before and holds the new one. traceRadius stands in for a record
  // radius that says "no tool diameter given" (0.001).
  void Segment(const handover::CDisplayRecord& previous, const handover::CDisplayRecord& current,
               double traceRadius);
  // Draws the held segment.
  void Sweep();
  // A move record ends the chain: the held segment is drawn and released.
  void EndChain() {
    if (holding_) Sweep();
    holding_ = false;
    count_ = 0;
  }
  bool Holding() const { return holding_; }
  int HeldCount() const { return count_; }
  const TraceSegment& Held() const { return held_; }

 private:
  TraceSink& sink_;
  int colourShift_ = 0;
  TraceSegment held_{};
  int count_ = 0;
  bool holding_ = false;
};

// A record radius strictly between these means "no tool diameter was given".
inline constexpr double kNoDiameterLow = 0.00001;
inline constexpr double kNoDiameterHigh = 0.002;
// True when a drawn record of the list takes its radius from the trace
// radius (so that TRACE must ask for one when it is 0).
bool NeedsTraceRadius(const std::vector<handover::CDisplayRecord>& records);

// The polylines (pane pixels) of a circle or arc about (cx, cy, z) from
// (sx, sy) to (ex, ey); a negative radius walks from end to start. project
// maps a model point to pane pixels; points farther than `bound` pixels are
// collapsed so that the drawn coordinates stay small.
std::vector<std::vector<platform::Point>> TraceCirclePolylines(
    const std::function<platform::Point(double, double, double)>& project, double bound, double cx, double cy,
    double z, double sx, double sy, double ex, double ey, double radius);
// The angular step (degrees) of a circle of that radius.
double TraceCircleStep(double radius);

}  // namespace qup::shell
