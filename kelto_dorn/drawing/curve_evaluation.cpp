// The pocket fields of a curve: see curve_evaluation.h.
#include "kelto_dorn/drawing/curve_evaluation.h"

#include <algorithm>
#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/drawing/construction_figures.h"
#include "kelto_dorn/drawing/curve_measures.h"
#include "kelto_dorn/drawing/pick_hit_test.h"

namespace dorn {
namespace {

// Ends closer than this close a contour (mm), as the joints are rounded.
constexpr double kClosedTolerance = 0.001;

Vec2 Sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Vec2 LineDirection(const FigureRecord& f) {
  const Vec2 d = Sub(f.end, f.start);
  const double len = std::hypot(d.x, d.y);
  return len > 0.0 ? Vec2{d.x / len, d.y / len} : f.dir;
}

// The unit tangent of a line or arc at one of its points.
Vec2 TangentAt(const FigureRecord& f, Vec2 at) {
  return f.kind == kKindArc ? ArcTangentAtPoint(f, at) : LineDirection(f);
}

FigureRecord EndPoint(const FigureRecord& f, Vec2 at) {
  FigureRecord p = f;
  p.kind = kKindPoint;
  p.start = p.end = at;
  p.dir = TangentAt(f, at);
  p.centre = {};
  p.radius = 0.0;
  p.choice = 0;
  return p;
}

void FrameWithEndPoints() {
  const int n = g_workCount;
  if (n <= 0 || n + 2 > kSegmentBlockCount) return;
  const FigureRecord first = *g_figureStore.SegmentBlock(0);
  const FigureRecord last = *g_figureStore.SegmentBlock(n - 1);
  for (int i = n - 1; i >= 0; --i) CopySegment(i, i + 1);
  *g_figureStore.SegmentBlock(0) = EndPoint(first, first.start);
  *g_figureStore.SegmentBlock(n + 1) = EndPoint(last, last.end);
  g_workCount = n + 2;
}

bool IsLineOrArc(const FigureRecord& f) { return f.kind == kKindLine || f.kind == kKindArc; }

// Where the line through `from` along `normal` crosses the figures of the
// list other than `skip`: the nearest crossing ahead (along the normal) and
// the farthest one behind, as signed distances; 0 where there is none.
struct NormalCrossings {
  double nearestAhead = 0.0;
  double farthestBehind = 0.0;
};

// A crossing nearer than this to `from` is the figure `from` lies on (mm).
constexpr double kOwnFigure = 1e-6;

NormalCrossings CrossingsAlong(Vec2 from, Vec2 normal, int skip) {
  FigureRecord ray = LineFigure(from, normal);
  NormalCrossings out;
  for (int i = 0; i < g_workCount; ++i) {
    if (i == skip) continue;
    FigureRecord f = *g_figureStore.SegmentBlock(i);
    if (!IsLineOrArc(f)) continue;
    f.origin = {};
    f.choice = kChoiceBothPoints;
    const FigureRecord hit = IntersectFigures(ray, f);
    if (hit.number > kHitTwoPoints) continue;
    for (const Vec2& x : {hit.start, hit.end}) {
      if (PointOnFigure(f, x) == kOnFigure) {
        const double t = Dot(Sub(x, from), normal);
        if (t > kOwnFigure && (out.nearestAhead == 0.0 || t < out.nearestAhead)) out.nearestAhead = t;
        if (t < -kOwnFigure && t < out.farthestBehind) out.farthestBehind = t;
      }
      if (hit.number != kHitTwoPoints) break;
    }
  }
  return out;
}

// How far outside a contour cut outside its default cut-in point stands at
// most (mm): clear of the common end mills, and a short lead for a large
// part. A larger tool comes down on the contour's path instead (the
// companion says so in its message list).
constexpr double kOutsideCutInReach = 10.0;

// The first line or arc of the work list, or -1.
int FirstFigure() {
  for (int i = 0; i < g_workCount; ++i)
    if (IsLineOrArc(*g_figureStore.SegmentBlock(i))) return i;
  return -1;
}

int LastFigure() {
  for (int i = g_workCount - 1; i >= 0; --i)
    if (IsLineOrArc(*g_figureStore.SegmentBlock(i))) return i;
  return -1;
}

}  // namespace

void EvaluateCurvePick(int mode) {
  const int firstIndex = FirstFigure();
  if (firstIndex < 0) return;
  const int lastIndex = LastFigure();
  const FigureRecord first = *g_figureStore.SegmentBlock(firstIndex);
  const FigureRecord last = *g_figureStore.SegmentBlock(lastIndex);
  const bool singleCircle = firstIndex == lastIndex && first.kind == kKindArc &&
                            std::hypot(first.start.x - first.end.x, first.start.y - first.end.y) < kClosedTolerance;
  CurveRecord& record = g_curCurveRecord;
  record.kind = singleCircle ? kCurveKindPocketCircle : kCurveKindPocket;
  const bool closed = std::hypot(first.start.x - last.end.x, first.start.y - last.end.y) < kClosedTolerance;
  Vec2 ip = first.start;
  if (singleCircle) {
    ip = first.centre;
  } else if (closed) {
    FigureRecord middle = first;
    const FigureRecord saved = g_curFigure;
    g_curFigure = middle;
    MidPointOfFigure();
    middle = g_curFigure;
    g_curFigure = saved;
    // The tool cuts on the left of the contour's direction: the point lies
    // on that side of the first figure. Half-way to the nearest figure the
    // left normal crosses, inside the region the first figure bounds there
    // (the farthest crossing, half-way, can fall in the part: a U-shaped
    // pocket whose normal crosses the other arm). A normal that crosses
    // nothing ahead leaves the contour: the contour is cut outside, and the
    // point stands outside, as far as the contour is deep behind it halved,
    // and no farther than a short lead.
    const Vec2 normal{-middle.dir.y, middle.dir.x};
    const NormalCrossings crossings = CrossingsAlong(middle.start, normal, firstIndex);
    double distance = 0.0;
    if (crossings.nearestAhead > 0.0) {
      distance = crossings.nearestAhead * 0.5;
    } else if (crossings.farthestBehind < 0.0) {
      distance = std::min(-crossings.farthestBehind * 0.5, kOutsideCutInReach);
    }
    if (distance > 0.0) ip = {middle.start.x + normal.x * distance, middle.start.y + normal.y * distance};
  }
  record.ipX = ip.x + first.origin.x;
  record.ipY = ip.y + first.origin.y;
  record.flags |= kCurveIpPointSet;
  if (mode == 0) FrameWithEndPoints();
}

}  // namespace dorn
