#include "kelto_qup/offset_core/offset.h"

#include <algorithm>
#include <cstddef>

namespace offset_core {

bool OffsetElement(const Element& e, double offset, Element& moved) {
  if (!e.IsArc()) {
    const Point n = LeftOf(TangentAt(e, 0.0));
    moved = MakeLine(e.a + offset * n, e.b + offset * n);
    return true;
  }
  // Left of a counter-clockwise arc is towards its centre.
  const double r = e.R() - (e.sweep > 0.0 ? offset : -offset);
  if (std::fabs(r) <= 1e-14 * std::max(e.R(), std::fabs(offset))) return false;
  // Beyond the centre (r < 0) the moved arc lies on the far side, turning the same way.
  auto moveEnd = [&](Point p) {
    const Point v = p - e.c;
    const double n = Norm(v);
    return n > 0.0 ? e.c + (r / n) * v : e.c + r * UnitAt(e.startAngle);
  };
  moved = e;
  moved.radius = e.radius > 0.0 ? std::fabs(r) : -std::fabs(r);
  moved.a = moveEnd(e.a);
  moved.b = IsWholeCircle(e) ? moved.a : moveEnd(e.b);
  if (r < 0.0) moved.startAngle = e.startAngle + kPi;
  return true;
}

namespace {

// One piece of the raw offset curve and what it follows.
struct Raw {
  Element path;
  PieceKind kind = PieceKind::kSide;
  int chain = 0, element = 0;
  double from = 0.0, to = 1.0;  // on the drawn element at the path's start and end
  int next = -1;                // the raw piece after it along its chain (-1: an open chain's last)
  // The stretch of its chain, elements `clearFrom` on for `clearCount`
  // (counted round a closed chain), that cannot come nearer it than the
  // offset (see ConvexStretches).
  int clearFrom = 0, clearCount = 0;
};

// A kept stretch of one raw piece, between the parameters t0 and t1.
struct Run {
  int raw = 0;
  double t0 = 0.0, t1 = 1.0;
  Point start, end;
  Point startTangent, endTangent;
  double startCurvature = 0.0;  // signed: positive turning left
  bool used = false;
};

// How far the drawing's joints lie apart and its arcs' ends off their circles.
double DrawingSlack(const ChainIndex& drawn) {
  double slack = 0.0;
  for (const Chain& chain : drawn.Chains()) {
    const std::size_t n = chain.elements.size();
    for (std::size_t k = 0; k < n; ++k) {
      const Element& e = chain.elements[k];
      if (e.IsArc()) {
        slack = std::max({slack, std::fabs(Distance(e.a, e.c) - e.R()), std::fabs(Distance(e.b, e.c) - e.R())});
      }
      if (k + 1 < n || chain.closed) slack = std::max(slack, Distance(e.b, chain.elements[(k + 1) % n].a));
    }
  }
  return slack;
}

double AreaOf(const std::vector<Piece>& pieces) {
  double area = 0.0;
  const Point o = pieces.front().path.a;
  for (const Piece& p : pieces) {
    const Element& e = p.path;
    area += 0.5 * Cross(e.a - o, e.b - o);
    if (e.IsArc()) area += 0.5 * e.R() * e.R() * (e.sweep - std::sin(e.sweep));
  }
  return area;
}

double SignedCurvature(const Element& e) { return e.IsArc() ? 1.0 / e.radius : 0.0; }

// The signed turn from direction u to direction v (radians, left positive).
double TurnAngle(Point u, Point v) { return std::atan2(Cross(u, v), Dot(u, v)); }

class Offsetter {
 public:
  Offsetter(const ChainIndex& drawn, double offset, const OffsetOptions& options)
      : drawn_(drawn), offset_(offset), reach_(std::fabs(offset)) {
    const double scale = std::max(drawn.Scale(), reach_);
    // The drawing's own slack (joints apart, arc ends off their circles)
    // moves the band round an element by as much: a slice that lies that
    // little nearer is no slice into the wall.
    eps_ = std::max(options.tolerance > 0.0 ? options.tolerance : 1e-10 * scale, 4.0 * DrawingSlack(drawn));
    gap_ = options.gapTolerance > 0.0 ? options.gapTolerance : 1e-7 * scale;
    crossTolerance_ = 1e-11 * scale;
    tiny_ = 1e-11 * scale;
    stitch_ = std::max(1e-9 * scale, 10.0 * eps_);
    loose_ = std::max(1e-7 * scale, stitch_);
  }

  // The region filter: kept slices must also lie where the closed chains
  // wind round them (inside the pocket, outside its islands).
  void KeepOnlyWound() { wound_ = true; }

  void AddRawOffset(int chainIndex);
  void Slice();
  std::vector<OffsetLoop> Stitch();

 private:
  void ConvexStretches(const Chain& chain, std::vector<int>& lo, std::vector<int>& hi);
  void AddJoin(int chainIndex, int element, const Element* before, const Element& drawnHere, int next,
               const Element* after);
  void FindNearElements();
  void CutRaw(int raw);
  void TubeCrossings(const Element& path, const Element& drawn, std::vector<double>& ts) const;
  bool SliceIsKept(const Element& path, double t0, double t1, const std::vector<const Element*>& near) const;
  int Follow(int first, std::vector<int>& loop, bool& closed);
  int BestStart(Point at, Point arrivingTangent, double arrivingCurvature, int first, bool& closes);
  int MeetAlongNear(int current, int first, bool& closes);
  void IndexStarts();
  OffsetLoop MakeLoop(const std::vector<int>& runs, bool closed) const;

  const ChainIndex& drawn_;
  double offset_, reach_;
  double eps_ = 0.0, gap_ = 0.0, crossTolerance_ = 0.0, tiny_ = 0.0, stitch_ = 0.0, loose_ = 0.0;
  bool wound_ = false;
  bool openChains_ = false;
  std::vector<Raw> raws_;
  std::vector<int> firstRunOf_;  // by raw piece: its first kept run, -1 when none
  std::vector<Run> runs_;
  std::vector<int> byStartX_;  // runs sorted by the x of their start
  std::vector<const Element*> near_;
  // The drawn elements each raw piece may come near: those of raw k at
  // nearElements_[nearFrom_[k] .. nearFrom_[k + 1]).
  struct ElementRef {
    int chain, element;
  };
  std::vector<int> nearFrom_;
  std::vector<ElementRef> nearElements_;
  std::vector<double> turns_;  // of the chain being added, at each joint (2 pi where its elements do not meet)
  std::vector<double> cuts_, ts_;
};

void Offsetter::AddRawOffset(int chainIndex) {
  const Chain& chain = drawn_.Chains()[static_cast<std::size_t>(chainIndex)];
  const int n = static_cast<int>(chain.elements.size());
  raws_.reserve(raws_.size() + 2 * static_cast<std::size_t>(n));
  std::vector<Element> moved(static_cast<std::size_t>(n));
  std::vector<char> present(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    present[static_cast<std::size_t>(i)] =
        OffsetElement(chain.elements[static_cast<std::size_t>(i)], offset_, moved[static_cast<std::size_t>(i)]);
  }
  std::vector<int> lo, hi;
  ConvexStretches(chain, lo, hi);
  const int first = static_cast<int>(raws_.size());
  auto clear = [&](int from, int to) {
    Raw& raw = raws_.back();
    raw.clearFrom = from < 0 ? from + n : from >= n ? from - n : from;
    raw.clearCount = std::clamp(to - from + 1, 0, n);
  };
  for (int i = 0; i < n; ++i) {
    const Element& e = chain.elements[static_cast<std::size_t>(i)];
    const Element* side = present[static_cast<std::size_t>(i)] ? &moved[static_cast<std::size_t>(i)] : nullptr;
    if (side != nullptr) {
      raws_.push_back({*side, PieceKind::kSide, chainIndex, i, 0.0, 1.0});
      clear(lo[static_cast<std::size_t>(i)], hi[static_cast<std::size_t>(i)]);
    }
    if (i + 1 < n || chain.closed) {
      const int j = (i + 1) % n;
      const Element* next = present[static_cast<std::size_t>(j)] ? &moved[static_cast<std::size_t>(j)] : nullptr;
      const std::size_t before = raws_.size();
      AddJoin(chainIndex, i, side, e, j, next);
      // A corner within a convex stretch is clear of the stretch about it.
      const int from = lo[static_cast<std::size_t>(j)] + (j < i ? n : 0);
      if (raws_.size() > before && hi[static_cast<std::size_t>(i)] >= i + 1) clear(from, hi[static_cast<std::size_t>(i)]);
    }
  }
  const int last = static_cast<int>(raws_.size()) - 1;
  for (int k = first; k < last; ++k) raws_[static_cast<std::size_t>(k)].next = k + 1;
  if (last >= first && chain.closed) raws_[static_cast<std::size_t>(last)].next = first;
  if (!chain.closed) openChains_ = true;
}

// For each element i, the stretch of elements lo[i] .. hi[i] about it (hi
// may run past the end of a closed chain, lo before its start) that turns
// away from the offset side only, by half a turn at most, its elements
// meeting end to start. Such a stretch lies on the edge of its convex hull
// with the offset side outside, so the tool beside any of its elements, or
// round any of its corners, keeps at least the offset from all of them.
void Offsetter::ConvexStretches(const Chain& chain, std::vector<int>& lo, std::vector<int>& hi) {
  const int n = static_cast<int>(chain.elements.size());
  const double side = offset_ > 0.0 ? 1.0 : -1.0;
  // How far each element and each joint (k to k + 1) turns away from the offset side; -1 where it does not.
  std::vector<double> element(static_cast<std::size_t>(n)), joint(static_cast<std::size_t>(n), -1.0);
  turns_.assign(static_cast<std::size_t>(n), kTwoPi);
  for (int k = 0; k < n; ++k) {
    const Element& e = chain.elements[static_cast<std::size_t>(k)];
    const double away = e.IsArc() ? -side * e.sweep : 0.0;
    // Tangent joints and straight runs turn by a rounding error either way.
    element[static_cast<std::size_t>(k)] = away >= -1e-12 ? std::max(away, 0.0) : -1.0;
    if (k + 1 == n && !chain.closed) continue;
    const Element& next = chain.elements[static_cast<std::size_t>((k + 1) % n)];
    if (Distance(e.b, next.a) > tiny_) continue;
    turns_[static_cast<std::size_t>(k)] = TurnAngle(TangentAt(e, 1.0), TangentAt(next, 0.0));
    const double turn = -side * turns_[static_cast<std::size_t>(k)];
    joint[static_cast<std::size_t>(k)] = turn >= -1e-12 ? std::max(turn, 0.0) : -1.0;
  }
  // Indices run from one chain's length before its start to two after it:
  // one wrap either way brings them onto the chain (no division).
  auto at = [&](const std::vector<double>& v, int k) {
    return v[static_cast<std::size_t>(k < 0 ? k + n : k >= n ? k - n : k)];
  };
  const double limit = kPi - 1e-9;
  lo.assign(static_cast<std::size_t>(n), 0);
  hi.assign(static_cast<std::size_t>(n), 0);
  // Two pointers: the window [i, h] with the turn `sum` of its elements and
  // inner joints; dropping its first element keeps it valid.
  int h = -1;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    if (h < i) {
      // An element turning towards the offset side is in no stretch, not even its own.
      hi[static_cast<std::size_t>(i)] = i - 1;
      if (at(element, i) < 0.0) continue;
      h = i;
      sum = at(element, i);
    }
    while (h + 2 - i <= n && (chain.closed || h + 1 < n) && at(joint, h) >= 0.0 && at(element, h + 1) >= 0.0 &&
           sum + at(joint, h) + at(element, h + 1) <= limit) {
      sum += at(joint, h) + at(element, h + 1);
      ++h;
    }
    hi[static_cast<std::size_t>(i)] = h;
    if (h > i) sum -= at(element, i) + at(joint, i);
  }
  int l = n;
  sum = 0.0;
  for (int i = n - 1; i >= 0; --i) {
    if (l > i) {
      lo[static_cast<std::size_t>(i)] = i;
      if (at(element, i) < 0.0) continue;
      l = i;
      sum = at(element, i);
    }
    while (i - l + 2 <= n && (chain.closed || l - 1 >= 0) && at(joint, l - 1) >= 0.0 && at(element, l - 1) >= 0.0 &&
           sum + at(joint, l - 1) + at(element, l - 1) <= limit) {
      sum += at(joint, l - 1) + at(element, l - 1);
      --l;
    }
    lo[static_cast<std::size_t>(i)] = l;
    if (l < i) sum -= at(element, i) + at(joint, i - 1);
  }
}

// The corner from the end of element i's offset to the start of element
// j's: an arc about the drawn corner through the angle the drawing turns
// there (a turn away from the offset side rounds the corner; a turn towards
// it makes a small loop that the slicing drops). A gap between the two
// drawn elements is crossed by a bridge.
void Offsetter::AddJoin(int chainIndex, int i, const Element* before, const Element& drawnHere, int j,
                        const Element* after) {
  const Element& drawnNext = drawn_.At(chainIndex, j);
  const Point corner = drawnHere.b;
  // Where each offset ends: a collapsed arc's offset is its centre.
  const Point end = before != nullptr ? before->b : drawnHere.c;
  const Point start = after != nullptr ? after->a : drawnNext.c;
  if (Distance(end, start) <= tiny_) return;
  const double known = turns_[static_cast<std::size_t>(i)];
  double turn = known != kTwoPi ? known : TurnAngle(TangentAt(drawnHere, 1.0), TangentAt(drawnNext, 0.0));
  // A reversal turns round the outside of the point it reverses at.
  if (std::fabs(turn) == kPi) turn = offset_ > 0.0 ? -kPi : kPi;
  Point reached = end;
  if (std::fabs(turn) * reach_ > tiny_) {
    const Point v = end - corner;
    Element arc = MakeArcByAngles(corner, reach_, std::atan2(v.y, v.x), turn);
    arc.a = end;
    if (Distance(arc.b, start) <= gap_ && Distance(corner, drawnNext.a) <= tiny_) arc.b = start;
    raws_.push_back({arc, PieceKind::kCorner, chainIndex, i, 1.0, 1.0});
    reached = arc.b;
  }
  if (Distance(reached, start) > tiny_) {
    raws_.push_back({MakeLine(reached, start), PieceKind::kBridge, chainIndex, j, 0.0, 0.0});
  }
}

void Offsetter::Slice() {
  runs_.reserve(raws_.size() + raws_.size() / 4);
  firstRunOf_.assign(raws_.size(), -1);
  FindNearElements();
  for (int raw = 0; raw < static_cast<int>(raws_.size()); ++raw) {
    const std::size_t before = runs_.size();
    CutRaw(raw);
    if (runs_.size() > before) firstRunOf_[static_cast<std::size_t>(raw)] = static_cast<int>(before);
  }
}

// For every raw piece, the drawn elements whose boxes come nearer its box
// than the offset (less the tolerance): the only ones that can make part of
// it unfit. The raw pieces come along their chains, so their boxes are
// indexed as they come and walked down together with the drawing's.
void Offsetter::FindNearElements() {
  const std::size_t n = raws_.size();
  std::vector<Box> boxes(n);
  for (std::size_t k = 0; k < n; ++k) boxes[k] = BoundsOf(raws_[k].path);
  BoxIndex index;
  index.Build(boxes, BoxIndex::Packing::kAsGiven);
  struct Found {
    int raw;
    ElementRef element;
  };
  std::vector<Found> found;
  found.reserve(2 * n);
  drawn_.ForEachPairWithin(index, reach_ - eps_, [&](int raw, int c, int k) { found.push_back({raw, {c, k}}); });
  // Grouped by raw piece (counting sort: linear).
  nearFrom_.assign(n + 1, 0);
  for (const Found& f : found) ++nearFrom_[static_cast<std::size_t>(f.raw) + 1];
  for (std::size_t k = 0; k < n; ++k) nearFrom_[k + 1] += nearFrom_[k];
  nearElements_.resize(found.size());
  std::vector<int> fill(nearFrom_.begin(), nearFrom_.end() - 1);
  for (const Found& f : found) {
    nearElements_[static_cast<std::size_t>(fill[static_cast<std::size_t>(f.raw)]++)] = f.element;
  }
}

// The parameters along `path` where it crosses the boundary of the band of
// points within the offset of `drawn`: the drawn element moved to either
// side, and the circles round its ends.
void Offsetter::TubeCrossings(const Element& path, const Element& drawn, std::vector<double>& ts) const {
  Crossing found[2];
  auto add = [&](const Element& boundary) {
    const int count = CrossingsOf(path, boundary, crossTolerance_, found);
    for (int k = 0; k < count; ++k) ts.push_back(found[k].ta);
  };
  for (double side : {reach_, -reach_}) {
    Element moved;
    if (OffsetElement(drawn, side, moved)) add(moved);
  }
  add(MakeArcByAngles(drawn.a, reach_, 0.0, kTwoPi));
  if (!IsWholeCircle(drawn)) add(MakeArcByAngles(drawn.b, reach_, 0.0, kTwoPi));
}

// A slice between two cuts lies wholly within the band of an element or
// wholly outside it; its middle tells which. Its ends are looked at too: an
// end that is no cut (the raw piece's own end) may lie within a band that
// the middle only grazes.
bool Offsetter::SliceIsKept(const Element& path, double t0, double t1,
                            const std::vector<const Element*>& near) const {
  const Point mid = PointAt(path, 0.5 * (t0 + t1));
  const Point ends[2] = {PointAt(path, t0), PointAt(path, t1)};
  const double least = reach_ - eps_;
  for (const Element* e : near) {
    if (DistanceTo(*e, mid) < least) return false;
    for (Point p : ends) {
      if (DistanceTo(*e, p) < least) return false;
    }
  }
  if (wound_ && drawn_.Winding(mid) <= 0) return false;
  return true;
}

void Offsetter::CutRaw(int rawIndex) {
  const Raw& raw = raws_[static_cast<std::size_t>(rawIndex)];
  const Element& path = raw.path;
  const double length = Length(path);
  if (length <= tiny_) return;
  // The drawn elements that come nearer the piece than the offset: only
  // they can make part of it unfit.
  std::vector<const Element*>& near = near_;
  near.clear();
  const double least = reach_ - eps_;
  // A side keeps the offset from its own element everywhere, unless it is
  // an arc moved beyond its centre.
  const Element* own = nullptr;
  if (raw.kind == PieceKind::kSide) {
    own = &drawn_.At(raw.chain, raw.element);
    if (own->IsArc() && Dot(path.a - own->c, own->a - own->c) < 0.0) own = nullptr;
  }
  const int chainSize = static_cast<int>(drawn_.Chains()[static_cast<std::size_t>(raw.chain)].elements.size());
  const int candidatesEnd = nearFrom_[static_cast<std::size_t>(rawIndex) + 1];
  for (int at = nearFrom_[static_cast<std::size_t>(rawIndex)]; at < candidatesEnd; ++at) {
    const ElementRef ref = nearElements_[static_cast<std::size_t>(at)];
    const Element& e = drawn_.At(ref.chain, ref.element);
    if (&e == own) continue;
    if (ref.chain == raw.chain) {
      // Counted round the chain from the start of the clear stretch.
      int k = ref.element - raw.clearFrom;
      if (k < 0) k += chainSize;
      if (k < raw.clearCount) continue;
    }
    if (NearerThan(path, e, least, crossTolerance_)) near.push_back(&e);
  }
  if (raw.kind == PieceKind::kBridge) {
    // A bridge may sit nearer the drawing by up to the gap it crosses.
    const Point mid = PointAt(path, 0.5);
    for (const Element* e : near) {
      if (DistanceTo(*e, mid) < least - length) return;
    }
    if (wound_ && drawn_.Winding(mid) <= 0) return;
    runs_.push_back({rawIndex, 0.0, 1.0, path.a, path.b, TangentAt(path, 0.0), TangentAt(path, 1.0),
                     SignedCurvature(path), false});
    return;
  }
  if (near.empty() && !wound_) {
    runs_.push_back({rawIndex, 0.0, 1.0, path.a, path.b, TangentAt(path, 0.0), TangentAt(path, 1.0),
                     SignedCurvature(path), false});
    return;
  }
  std::vector<double>& ts = ts_;
  ts.assign({0.0, 1.0});
  for (const Element* e : near) TubeCrossings(path, *e, ts);
  std::sort(ts.begin(), ts.end());
  // Cuts nearer each other than `tiny_` are one cut.
  std::vector<double>& cuts = cuts_;
  cuts.clear();
  for (double t : ts) {
    if (cuts.empty() || (t - cuts.back()) * length > tiny_) cuts.push_back(t);
  }
  if ((1.0 - cuts.back()) * length <= tiny_) cuts.back() = 1.0;
  bool open = false;
  double from = 0.0;
  auto close = [&](double to) {
    const Element part = Part(path, from, to);
    runs_.push_back({rawIndex, from, to, part.a, part.b, TangentAt(path, from), TangentAt(path, to),
                     SignedCurvature(path), false});
    open = false;
  };
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const bool kept = SliceIsKept(path, cuts[k], cuts[k + 1], near);
    if (kept && !open) {
      from = cuts[k];
      open = true;
    } else if (!kept && open) {
      close(cuts[k]);
    }
  }
  if (open) close(1.0);
}

// The unused run starting at `at` that the curve goes on with. At a point
// where several meet (two loops touching, a slot exactly as wide as the
// tool), the one turning furthest away from the room the curve bounds is
// taken, so that touching loops are walked as one. `first` is the run the
// loop began with: ending on its start closes the loop.
void Offsetter::IndexStarts() {
  if (byStartX_.size() == runs_.size()) return;
  byStartX_.resize(runs_.size());
  for (std::size_t k = 0; k < runs_.size(); ++k) byStartX_[k] = static_cast<int>(k);
  std::sort(byStartX_.begin(), byStartX_.end(), [&](int p, int q) {
    return runs_[static_cast<std::size_t>(p)].start.x < runs_[static_cast<std::size_t>(q)].start.x;
  });
}

int Offsetter::BestStart(Point at, Point arrivingTangent, double arrivingCurvature, int first, bool& closes) {
  closes = false;
  IndexStarts();
  const double side = offset_ > 0.0 ? 1.0 : -1.0;  // the room lies to this side (left positive)
  int best = -1;
  double bestTurn = 0.0, bestCurvature = 0.0;
  auto consider = [&](int run, bool isFirst) {
    const Run& r = runs_[static_cast<std::size_t>(run)];
    double turn = TurnAngle(arrivingTangent, r.startTangent) * side;
    const double curvature = r.startCurvature * side;
    // Turning back: the way out lies right of the way in (a turn of -pi)
    // when it curves less to the left than the way in walked backwards.
    if (std::fabs(turn) >= kPi - 1e-9) turn = curvature > -arrivingCurvature * side ? -kPi : kPi;
    // Most away from the room: the least turn towards it, then the least curvature towards it.
    const bool better = best < 0 || turn < bestTurn - 1e-12 ||
                        (std::fabs(turn - bestTurn) <= 1e-12 && curvature < bestCurvature);
    if (better) {
      best = run;
      bestTurn = turn;
      bestCurvature = curvature;
      closes = isFirst;
    }
  };
  for (double tolerance : {stitch_, loose_}) {
    // Runs sorted by the x of their start: those within the tolerance.
    auto lo = std::lower_bound(byStartX_.begin(), byStartX_.end(), at.x - tolerance,
                               [&](int run, double x) { return runs_[static_cast<std::size_t>(run)].start.x < x; });
    double nearest = tolerance;
    int nearestRun = -1;
    for (auto it = lo; it != byStartX_.end(); ++it) {
      const Run& r = runs_[static_cast<std::size_t>(*it)];
      if (r.start.x > at.x + tolerance) break;
      const double d = Distance(r.start, at);
      if (d > tolerance) continue;
      const bool isFirst = *it == first;
      if (r.used && !isFirst) continue;
      if (tolerance == stitch_) {
        consider(*it, isFirst);
      } else if (d < nearest || nearestRun < 0) {
        nearest = d;
        nearestRun = *it;
      }
    }
    if (best >= 0) return best;
    // Farther than the usual tolerance only the nearest start is taken.
    if (nearestRun >= 0) {
      closes = nearestRun == first;
      return nearestRun;
    }
  }
  return -1;
}

int Offsetter::Follow(int first, std::vector<int>& loop, bool& closed) {
  closed = false;
  loop.clear();
  int current = first;
  for (;;) {
    Run& r = runs_[static_cast<std::size_t>(current)];
    r.used = true;
    loop.push_back(current);
    bool closes = false;
    int next = -1;
    // Where a run reaches the end of its raw piece and the next raw piece
    // is kept from its start, the curve goes on there.
    const int following = r.t1 == 1.0 ? raws_[static_cast<std::size_t>(r.raw)].next : -1;
    const int successor = following >= 0 ? firstRunOf_[static_cast<std::size_t>(following)] : -1;
    if (successor >= 0 && runs_[static_cast<std::size_t>(successor)].t0 == 0.0 &&
        (!runs_[static_cast<std::size_t>(successor)].used || successor == first) &&
        Distance(runs_[static_cast<std::size_t>(successor)].start, r.end) <= stitch_) {
      next = successor;
      closes = successor == first;
    } else {
      next = BestStart(r.end, r.endTangent, SignedCurvature(raws_[static_cast<std::size_t>(r.raw)].path), first,
                       closes);
    }
    if (next < 0) next = MeetAlongNear(current, first, closes);
    if (next < 0) return 0;
    if (closes) {
      closed = true;
      return 0;
    }
    current = next;
  }
}

// Where two runs meet almost tangentially, the rounding of the slicing
// (the tolerance eps along a near tangent) can leave the one's end a
// little way along the other from its start, on it: the end of `current`
// lies on a run that starts just before it, or the start of a run lies on
// `current` just before its end. The two are trimmed to meet there.
int Offsetter::MeetAlongNear(int current, int first, bool& closes) {
  closes = false;
  IndexStarts();
  Run& r = runs_[static_cast<std::size_t>(current)];
  const Element& path = raws_[static_cast<std::size_t>(r.raw)].path;
  const double reach = std::max(loose_, 0.05 * reach_);
  int best = -1;
  double nearest = reach;
  auto lo = std::lower_bound(byStartX_.begin(), byStartX_.end(), r.end.x - reach,
                             [&](int run, double x) { return runs_[static_cast<std::size_t>(run)].start.x < x; });
  for (auto it = lo; it != byStartX_.end(); ++it) {
    const Run& c = runs_[static_cast<std::size_t>(*it)];
    if (c.start.x > r.end.x + reach) break;
    if ((c.used && *it != first) || *it == current) continue;
    const double d = Distance(c.start, r.end);
    if (d >= nearest) continue;
    const Element& other = raws_[static_cast<std::size_t>(c.raw)].path;
    const Nearest onOther = NearestOn(other, r.end), onThis = NearestOn(path, c.start);
    const bool endOnOther = onOther.distance <= loose_ && onOther.t > c.t0 && onOther.t < c.t1;
    const bool startOnThis = onThis.distance <= loose_ && onThis.t > r.t0 && onThis.t < r.t1;
    if (endOnOther || startOnThis) {
      nearest = d;
      best = *it;
    }
  }
  if (best < 0) return -1;
  Run& c = runs_[static_cast<std::size_t>(best)];
  const Element& other = raws_[static_cast<std::size_t>(c.raw)].path;
  const Nearest onOther = NearestOn(other, r.end);
  if (onOther.distance <= loose_ && onOther.t > c.t0 && onOther.t < c.t1) {
    c.t0 = onOther.t;
    c.start = r.end;
    c.startTangent = TangentAt(other, c.t0);
  } else {
    const Nearest onThis = NearestOn(path, c.start);
    r.t1 = onThis.t;
    r.end = c.start;
    r.endTangent = TangentAt(path, r.t1);
  }
  closes = best == first;
  return best;
}

OffsetLoop Offsetter::MakeLoop(const std::vector<int>& runs, bool closed) const {
  OffsetLoop loop;
  loop.closed = closed;
  loop.pieces.reserve(runs.size());
  for (int index : runs) {
    const Run& r = runs_[static_cast<std::size_t>(index)];
    const Raw& raw = raws_[static_cast<std::size_t>(r.raw)];
    Piece piece;
    piece.path = Part(raw.path, r.t0, r.t1);
    piece.kind = raw.kind;
    piece.chain = raw.chain;
    piece.element = raw.element;
    piece.from = raw.from + r.t0 * (raw.to - raw.from);
    piece.to = raw.from + r.t1 * (raw.to - raw.from);
    // Each piece starts exactly where the one before it ends.
    if (!loop.pieces.empty()) piece.path.a = loop.pieces.back().path.b;
    loop.pieces.push_back(piece);
  }
  if (closed && !loop.pieces.empty()) {
    Element& last = loop.pieces.back().path;
    last.b = loop.pieces.front().path.a;
    if (loop.pieces.size() == 1 && last.IsArc() && Distance(last.a, last.b) <= stitch_) last.sweep = last.sweep > 0 ? kTwoPi : -kTwoPi;
    loop.area = AreaOf(loop.pieces);
  }
  return loop;
}

std::vector<OffsetLoop> Offsetter::Stitch() {
  // A run that no run ends on starts an open chain (beside a closed chain
  // every run has one before it).
  std::vector<int> byEndX;
  if (openChains_) {
    byEndX.resize(runs_.size());
    for (std::size_t k = 0; k < runs_.size(); ++k) byEndX[k] = static_cast<int>(k);
    std::sort(byEndX.begin(), byEndX.end(), [&](int p, int q) {
      return runs_[static_cast<std::size_t>(p)].end.x < runs_[static_cast<std::size_t>(q)].end.x;
    });
  }
  auto arrivedOn = [&](const Run& r) {
    auto lo = std::lower_bound(byEndX.begin(), byEndX.end(), r.start.x - loose_,
                               [&](int run, double x) { return runs_[static_cast<std::size_t>(run)].end.x < x; });
    for (auto it = lo; it != byEndX.end(); ++it) {
      const Run& o = runs_[static_cast<std::size_t>(*it)];
      if (o.end.x > r.start.x + loose_) break;
      if (Distance(o.end, r.start) <= loose_) return true;
    }
    return false;
  };
  std::vector<OffsetLoop> loops;
  std::vector<int> loop;
  bool closed = false;
  for (std::size_t k = 0; k < runs_.size() && openChains_; ++k) {
    if (runs_[k].used || arrivedOn(runs_[k])) continue;
    Follow(static_cast<int>(k), loop, closed);
    loops.push_back(MakeLoop(loop, false));
  }
  for (std::size_t k = 0; k < runs_.size(); ++k) {
    if (runs_[k].used) continue;
    Follow(static_cast<int>(k), loop, closed);
    loops.push_back(MakeLoop(loop, closed));
  }
  return loops;
}

Chain Normalised(const Chain& chain, double wholeCircleGap) {
  Chain out = chain;
  for (Element& e : out.elements) {
    if (e.IsArc() && e.sweep == 0.0) e = MakeArc(e.a, e.b, e.c, e.radius, wholeCircleGap);
  }
  return out;
}

std::string Checked(const Chain& chain, double gap) {
  if (chain.elements.empty()) return "the chain has no element";
  return CheckChain(chain, gap);
}

}  // namespace

Chain ChainOf(const OffsetLoop& loop) {
  Chain chain;
  chain.closed = loop.closed;
  chain.elements.reserve(loop.pieces.size());
  for (const Piece& p : loop.pieces) chain.elements.push_back(p.path);
  return chain;
}

OffsetResult OffsetChain(const Chain& chain, double offset, const OffsetOptions& options) {
  return OffsetChains({chain}, offset, options);
}

OffsetResult OffsetChains(const std::vector<Chain>& given, double offset, const OffsetOptions& options) {
  OffsetResult result;
  std::vector<Chain> chains;
  chains.reserve(given.size());
  for (const Chain& chain : given) chains.push_back(Normalised(chain, 0.0));
  const ChainIndex drawn(std::move(chains));
  const double scale = std::max(drawn.Scale(), std::fabs(offset));
  const double gap = options.gapTolerance > 0.0 ? options.gapTolerance : 1e-7 * scale;
  for (std::size_t c = 0; c < drawn.Chains().size(); ++c) {
    result.error = Checked(drawn.Chains()[c], gap);
    if (!result.Ok()) {
      if (drawn.Chains().size() > 1) result.error = "chain " + std::to_string(c) + ": " + result.error;
      return result;
    }
  }
  if (offset == 0.0) {
    const std::vector<Chain>& chains = drawn.Chains();
    for (std::size_t c = 0; c < chains.size(); ++c) {
      OffsetLoop loop;
      loop.closed = chains[c].closed;
      for (std::size_t k = 0; k < chains[c].elements.size(); ++k) {
        loop.pieces.push_back({chains[c].elements[k], PieceKind::kSide, static_cast<int>(c), static_cast<int>(k), 0.0, 1.0});
      }
      if (loop.closed) loop.area = SignedArea(chains[c]);
      result.loops.push_back(loop);
    }
    return result;
  }
  Offsetter offsetter(drawn, offset, options);
  for (std::size_t c = 0; c < drawn.Chains().size(); ++c) offsetter.AddRawOffset(static_cast<int>(c));
  offsetter.Slice();
  result.loops = offsetter.Stitch();
  return result;
}

RegionResult ToolCentreRegion(const Chain& pocket, const std::vector<Chain>& islands, double toolRadius,
                              double stock, const OffsetOptions& options) {
  RegionResult result;
  std::vector<Chain> chains;
  chains.push_back(Normalised(pocket, 0.0));
  for (const Chain& island : islands) chains.push_back(Normalised(island, 0.0));
  const double distance = toolRadius + stock;
  const double scale = std::max(ScaleOf(chains), std::fabs(distance));
  const double gap = options.gapTolerance > 0.0 ? options.gapTolerance : 1e-7 * scale;
  // The pocket counter-clockwise, its islands clockwise: the room lies to the
  // left of every chain.
  std::vector<char> reversed(chains.size());
  for (std::size_t k = 0; k < chains.size(); ++k) {
    chains[k].closed = true;
    result.error = Checked(chains[k], gap);
    if (!result.Ok()) {
      result.error = (k == 0 ? std::string("pocket: ") : "island " + std::to_string(k) + ": ") + result.error;
      return result;
    }
    const bool counterClockwise = SignedArea(chains[k]) > 0.0;
    if (counterClockwise != (k == 0)) {
      chains[k] = ReversedChain(chains[k]);
      reversed[k] = 1;
    }
  }
  if (distance <= 0.0) {
    result.error = "the tool radius and stock leave no offset";
    return result;
  }
  const ChainIndex drawn(chains);
  Offsetter offsetter(drawn, distance, options);
  offsetter.KeepOnlyWound();
  for (std::size_t k = 0; k < chains.size(); ++k) offsetter.AddRawOffset(static_cast<int>(k));
  offsetter.Slice();
  for (OffsetLoop& loop : offsetter.Stitch()) {
    // Name the elements as the caller gave them.
    for (Piece& piece : loop.pieces) {
      if (!reversed[static_cast<std::size_t>(piece.chain)]) continue;
      const int n = static_cast<int>(chains[static_cast<std::size_t>(piece.chain)].elements.size());
      if (piece.kind == PieceKind::kCorner) {
        piece.element = ((n - 2 - piece.element) % n + n) % n;
      } else if (piece.kind == PieceKind::kBridge) {
        piece.element = n - 1 - piece.element;
        piece.from = piece.to = 1.0;
      } else {
        piece.element = n - 1 - piece.element;
        piece.from = 1.0 - piece.from;
        piece.to = 1.0 - piece.to;
      }
    }
    if (!loop.closed) continue;  // an open end cannot bound room; only rounding leaves one
    (loop.area > 0.0 ? result.outer : result.holes).push_back(std::move(loop));
  }
  return result;
}

}  // namespace offset_core
