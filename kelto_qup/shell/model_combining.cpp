// Combining the model's points: the model window, the other steps' heights
// at a point, the owner of a point, and the crossing where the points of
// two steps meet (the slots that let the display close the model there).
#include <algorithm>
#include <cmath>

#include "kelto_qup/shell/model_builder.h"

namespace qup::shell {

namespace {

// The model window's kinds as the builder holds them.
constexpr int kNoWindow = 0;
constexpr int kCircleWindow = 1;
constexpr int kBoxWindow = 2;
constexpr int kOutlineWindow = 3;
// An outline's arcs become chords of at most this many degrees.
constexpr double kOutlineArcStep = 0.5;
constexpr double kDegreesPerRadian = 57.29577951308232;
// The crossing search ends when its step falls below this (mm).
constexpr double kLeastSearchStep = 1e-11;

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

}  // namespace

bool ModelBuilder::BuildWindow(int key) {
  windowKind_ = kNoWindow;
  windowPolygon_.clear();
  const ElementTable& t = run_.elements;
  int first = -1;
  for (int i = 1; i < t.ElementCount; ++i) {
    if (t[i].number == key) {
      first = i;
      break;
    }
  }
  if (first < 0) return false;
  int last = first;
  while (last + 1 < t.ElementCount && t[last + 1].number == key) ++last;
  if (last == first) {
    const NcElement& e = t[first];
    if (!(std::fabs(e.d1) > 0.0) || !std::isfinite(e.d6) || !std::isfinite(e.d7)) return false;
    windowKind_ = kCircleWindow;
    windowR_ = std::fabs(e.d1);
    windowCx_ = e.d6;
    windowCy_ = e.d7;
    return true;
  }
  if (last == first + 1) {
    windowKind_ = kBoxWindow;
    windowX1_ = t[first].d4, windowY1_ = t[first].d5;
    windowX2_ = t[last].d4, windowY2_ = t[last].d5;
    return windowX1_ < windowX2_ && windowY1_ < windowY2_;
  }
  // Any other figure is an outline: its lines and arcs as one polygon
  // (arcs in short chords), tested by counting crossings.
  ModelCurve outline;
  if (!outline.Build(t, first, last)) return false;
  for (const CurvePiece& p : outline.Pieces()) {
    if (windowPolygon_.empty()) windowPolygon_.push_back({p.sx, p.sy});
    if (p.arc) {
      const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(p.sweep) / kOutlineArcStep)));
      for (int i = 1; i <= n; ++i) {
        const double a = p.startAngle + p.sweep * i / n / kDegreesPerRadian;
        windowPolygon_.push_back({p.cx + p.radius * std::cos(a), p.cy + p.radius * std::sin(a)});
      }
    } else {
      windowPolygon_.push_back({p.ex, p.ey});
    }
  }
  if (windowPolygon_.size() < 4) return false;
  windowKind_ = kOutlineWindow;
  return true;
}

bool ModelBuilder::InsideWindow(double x, double y) const {
  x = Round3(x);
  y = Round3(y);
  switch (windowKind_) {
    case kCircleWindow:
      return std::hypot(x - windowCx_, y - windowCy_) <= windowR_;
    case kBoxWindow:
      return windowX1_ <= x && x <= windowX2_ && windowY1_ <= y && y <= windowY2_;
    case kOutlineWindow: {
      // Kept as the build's own: the given ray test runs a ray each way
      // from the point and compares only as many crossings as the fewer
      // of the two passes found; a point inside an outline that the ray
      // crosses three times each way (between the spikes of a star, the
      // teeth of a comb) comes out outside. Every crossing of a ray towards
      // +X is counted here, however many the outline has; the half-open
      // rule counts a vertex on the ray once.
      bool inside = false;
      const std::size_t n = windowPolygon_.size();
      for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto& a = windowPolygon_[i];
        const auto& b = windowPolygon_[j];
        if ((a[1] > y) != (b[1] > y)) {
          const double cross = a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
          if (x < cross) inside = !inside;
        }
      }
      return inside;
    }
    default:
      return true;
  }
}

bool ModelBuilder::SurfaceHeightAt(double x, double y, int row, double& z) const {
  if (row < 0 || row >= handover::kModelStepRows) return false;
  const ModelStep& step = steps_[static_cast<std::size_t>(row)];
  if (!step.heights) return false;
  if (step.kind == kContourSurface && !step.contour.Stands(x - step.dx, y - step.dy)) return false;
  if (!step.ownHeights) {
    // The engine's element stepper answers as it does for a machining
    // pass; the build's registers and range words come back unchanged.
    return run_.StepSurfaceHeight(step.link, x, y, z);
  }
  const bool highest = step.record.side == 1;
  x -= step.dx;
  y -= step.dy;
  double v = 0.0;
  if (step.kind == kRotationSurface) {
    if (!step.section.HeightAt(std::hypot(x - step.cx, y - step.cy), highest, v)) return false;
    z = v + step.dz;
    return true;
  }
  // A sweep: the section's height at the point's place across, over the
  // guide's height at its place along (the section standing upright on
  // it), or on the guide moved square to itself by that height (a section
  // square to the guide). Beyond the guide's ends and the section's the
  // surface has none.
  const bool yz = step.kind == kSweepYz;
  const double along = yz ? y : x, across = yz ? x : y;
  if (!step.section.HeightAt(across, highest, v)) return false;
  double h = 0.0;
  if (step.tilted) {
    if (!step.guide.OffsetHeightAt(v, along, highest, h)) return false;
    z = h + step.dz;
    return true;
  }
  if (!step.guide.HeightAt(along, highest, h)) return false;
  z = v + h + step.dz;
  return true;
}

bool ModelBuilder::RowTakes(int row, double h, double current) const {
  return steps_[static_cast<std::size_t>(row)].record.side == 2 ? h < current : h > current;
}

int ModelBuilder::OwnerAt(double x, double y, double ownZ, double& z) const {
  z = ownZ;
  int owner = stepRow_;
  for (int row = firstRow_; row < handover::kModelStepRows; ++row) {
    const ModelStep& step = steps_[static_cast<std::size_t>(row)];
    if (step.record.surfaceKey == 0) break;
    if (row == stepRow_) continue;
    if (step.kind == kFilletSurface) continue;
    if (step.kind == kContourSurface && (run_.elements[step.link].flags & 7) == 4) continue;
    if (filletRunning_ && row < stepRow_) continue;
    double h = 0.0;
    if (SurfaceHeightAt(x, y, row, h) && RowTakes(row, h, z)) {
      z = h;
      owner = row;
    }
  }
  return owner;
}

bool ModelBuilder::SearchStepCrossing(const ModelSample& p0, int owner0, const ModelSample& p1, int owner1,
                                      ModelSample& c) {
  // A is the owner of the higher row, B the other; the search runs from
  // B's point towards A's.
  const int a = std::max(owner0, owner1), b = std::min(owner0, owner1);
  const ModelSample& pb = owner0 == b ? p0 : p1;
  const ModelSample& pa = owner0 == b ? p1 : p0;
  const double length = std::hypot(pa.x - pb.x, pa.y - pb.y);
  c = p1;
  if (length <= 0.0) return false;
  const double dx = (pa.x - pb.x) / length, dy = (pa.y - pb.y) / length;
  const bool fromP0 = owner0 == b;
  const bool sideBelow = steps_[static_cast<std::size_t>(a)].record.side == 2;
  // The search position as a distance from B's point along d, kept on the
  // segment between the two points.
  double t = length;  // at A's point
  if (Round3(kCrossingTolerance - std::fabs(p0.z - p1.z)) < 0.0)
    t = fromP0 ? 0.0 : length * 0.5;
  else
    t = fromP0 ? length : 0.0;
  // The walk moves by half its step, and the step halves at least every
  // time one surface is missing: from a step of half the segment it would
  // reach at most half way along it, and a crossing in the far half (a
  // surface ending near the other point) would never be found. It starts
  // with the whole segment.
  double h = length;
  int lastMove = 0;  // -1 back, +1 on
  bool found = false;
  double z = p1.z;
  for (int moves = 0; run_.AbortFlag == 0 && h >= kLeastSearchStep && moves < kCrossingMoves; ++moves) {
    const double x = pb.x + dx * t, y = pb.y + dy * t;
    double ha = 0.0, hb = 0.0;
    const bool hasA = SurfaceHeightAt(x, y, a, ha);
    const bool hasB = SurfaceHeightAt(x, y, b, hb);
    int move = 0;
    bool halve = false;
    if (hasA && hasB) {
      double diff = ha - hb;
      if (sideBelow) diff = -diff;
      if (Round3(kCrossingTolerance - std::fabs(diff)) >= 0.0) {
        z = std::max(ha, hb);
        found = true;
        break;
      }
      move = diff >= 0.0 ? -1 : 1;
      halve = (move == -1 && lastMove != -1) || (move == 1 && lastMove == -1);
    } else if (hasA) {
      move = -1;
      halve = true;
    } else {
      move = 1;
      halve = true;
    }
    t = std::clamp(t + move * h * 0.5, 0.0, length);
    if (halve) h *= 0.5;
    lastMove = move;
  }
  // Without agreement the crossing keeps the height of the strip's point.
  c.x = pb.x + dx * t;
  c.y = pb.y + dy * t;
  c.z = found ? z : p1.z;
  return found;
}

void ModelBuilder::MarkCrossing(handover::ModelPointRecord& removed, bool before, const ModelSample& c) {
  const handover::ModelSlot slot{static_cast<float>(c.x),  static_cast<float>(c.y),  static_cast<float>(c.z),
                                 static_cast<float>(c.nx), static_cast<float>(c.ny), static_cast<float>(c.nz)};
  // The display joins a strip's point k to the previous strip by slots 1
  // and 2 and to the next strip by slots 4, 1 and 3 (in that order of its
  // polygons). A removed point after a standing one closes the polygons on
  // its left with slot 1; one before a standing point closes those on its
  // right with slots 2 and 3. Its other slots give no vertex.
  if (before) {
    removed.flags |= handover::ModelPointRecord::kSlot2 | handover::ModelPointRecord::kSlot3;
    removed.slot[1] = removed.slot[2] = slot;
  } else {
    removed.flags |= handover::ModelPointRecord::kSlot1;
    removed.slot[0] = slot;
  }
}

bool ModelBuilder::CutAtWindowEdge(const ModelSample& inside, const ModelSample& outside, ModelSample& c) const {
  // The edge lies between the two points: halve the segment until the
  // cut is far below the 0.001 the window is tested at.
  double lo = 0.0, hi = 1.0;
  for (int i = 0; i < 60 && hi - lo > 1e-12; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (InsideWindow(inside.x + (outside.x - inside.x) * mid, inside.y + (outside.y - inside.y) * mid))
      lo = mid;
    else
      hi = mid;
  }
  c = inside;
  c.x = inside.x + (outside.x - inside.x) * lo;
  c.y = inside.y + (outside.y - inside.y) * lo;
  double z = 0.0;
  c.z = SurfaceHeightAt(c.x, c.y, stepRow_, z) ? z : inside.z + (outside.z - inside.z) * lo;
  return true;
}

int ModelBuilder::CombineModelPoint(int mode, const ModelSample& p, handover::ModelPointRecord& record) {
  const bool first = mode == 1 || lastOwner_ == -2;
  handover::ModelPointRecord* before = currentCount_ > 0 && !first ? &current_[currentCount_ - 1] : nullptr;
  if (windowKind_ != kNoWindow && !InsideWindow(p.x, p.y)) {
    record.state = 1;
    ++outside_;
    if (before != nullptr && lastOwner_ == stepRow_) {
      ModelSample c;
      CutAtWindowEdge(lastPoint_, p, c);
      DrawPoint(3, c);
      MarkCrossing(record, false, c);
    }
    penDown_ = false;
    lastOwner_ = -1;
    lastPoint_ = p;
    currentSamples_[static_cast<std::size_t>(currentCount_)] = p;
    currentOwners_[static_cast<std::size_t>(currentCount_)] = -1;
    return 0;
  }
  double z = p.z;
  const int owner = filletRunning_ ? stepRow_ : OwnerAt(p.x, p.y, p.z, z);
  const bool stands = owner == stepRow_;
  if (before != nullptr && lastOwner_ == -1 && stands && windowKind_ != kNoWindow) {
    // Back inside the window: the strip starts again at the edge.
    ModelSample c;
    CutAtWindowEdge(p, lastPoint_, c);
    MarkCrossing(*before, true, c);
    DrawPoint(1, c);
  } else if (before != nullptr && lastOwner_ >= 0 && owner != lastOwner_ && !filletRunning_ &&
             (owner == stepRow_ || lastOwner_ == stepRow_)) {
    ModelSample c;
    SearchStepCrossing(lastPoint_, lastOwner_, p, owner, c);
    if (stands) {
      c.nx = p.nx, c.ny = p.ny, c.nz = p.nz;
      MarkCrossing(*before, true, c);
      DrawPoint(1, c);
    } else {
      c.nx = lastPoint_.nx, c.ny = lastPoint_.ny, c.nz = lastPoint_.nz;
      MarkCrossing(record, false, c);
      DrawPoint(3, c);
    }
  }
  if (stands) {
    record.state = 0;
    const std::array<double, 3> at{p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
      if (!extentsSet_ || at[k] < extents_[k]) extents_[k] = at[k];
      if (!extentsSet_ || at[k] > extents_[k + 3]) extents_[k + 3] = at[k];
    }
    extentsSet_ = true;
    DrawPoint(first ? 1 : 3, p);
  } else {
    record.state = -1;
    ++removed_;
    penDown_ = false;
  }
  if (!filletRunning_) MarkCrossingToPreviousStrip(currentCount_, owner, p, record);
  lastOwner_ = owner;
  lastPoint_ = p;
  currentSamples_[static_cast<std::size_t>(currentCount_)] = p;
  currentOwners_[static_cast<std::size_t>(currentCount_)] = owner;
  return 0;
}

void ModelBuilder::MarkCrossingToPreviousStrip(int index, int owner, const ModelSample& p,
                                               handover::ModelPointRecord& record) {
  if (index >= previousCount_) return;
  const auto k = static_cast<std::size_t>(index);
  const int previousOwner = previousOwners_[k];
  if (previousOwner < 0 || previousOwner == owner || (previousOwner != stepRow_ && owner != stepRow_)) return;
  // Where the owner changes from the earlier strip to this one, the
  // display's polygons between the two strips are closed at the crossing:
  // a removed point of the earlier strip gives it as slot 4 (the vertex it
  // gives both polygons it shares with this strip), a removed point of this
  // strip as slot 2 (the vertex it gives both polygons it shares with the
  // earlier strip). The display takes a point's slots in the order that
  // goes round each polygon, so a point that also closes a crossing along
  // its strip carries both; a slot already taken is kept.
  const ModelSample& before = previousSamples_[k];
  ModelSample c;
  SearchStepCrossing(before, previousOwner, p, owner, c);
  const ModelSample& standing = owner == stepRow_ ? p : before;
  c.nx = standing.nx, c.ny = standing.ny, c.nz = standing.nz;
  const handover::ModelSlot slot{static_cast<float>(c.x),  static_cast<float>(c.y),  static_cast<float>(c.z),
                                 static_cast<float>(c.nx), static_cast<float>(c.ny), static_cast<float>(c.nz)};
  if (owner == stepRow_) {
    handover::ModelPointRecord& removed = previous_[k];
    if ((removed.flags & handover::ModelPointRecord::kSlot4) != 0) return;
    removed.flags |= handover::ModelPointRecord::kSlot4;
    removed.slot[3] = slot;
  } else if ((record.flags & handover::ModelPointRecord::kSlot2) == 0) {
    record.flags |= handover::ModelPointRecord::kSlot2;
    record.slot[1] = slot;
  }
}

}  // namespace qup::shell
