#include "kelto_qup/engine/area_clearing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <set>

namespace qup::area {

namespace {

using geom::Vec2;

constexpr double kPi = 3.14159265358979323846;
// A point this near a pass line (across it, mm) lies on it: taken as lying
// on the side the step-over points to, so that a straight side along the
// line is one side of it, not both.
constexpr double kOnLine = 1e-9;
// A crossing of an arc this near (mm) one of its ends is that end.
constexpr double kOnEnd = 1e-7;
// Loops are polygonised within this for the tests of inside (mm).
constexpr double kInsideSagitta = 1e-4;

double Radius(const LoopPiece& p) { return geom::Length(p.a - p.c); }

// The angle an arc turns from a to b in its sense, (0, 2 pi]: as its maker
// gives it, else from its ends (a whole circle where they meet).
double Sweep(const LoopPiece& p) {
  if (p.sweep > 0.0) return std::min(p.sweep, geom::kTwoPi);
  const double s = geom::SweepAbout(p.c, p.ccw ? 1.0 : -1.0, p.a, p.b);
  return s < 1e-12 ? geom::kTwoPi : s;
}

double PieceLength(const LoopPiece& p) { return p.arc ? Radius(p) * Sweep(p) : geom::Distance(p.a, p.b); }

// The point at `along` (mm) from a piece's start.
Vec2 PointAlong(const LoopPiece& p, double along) {
  if (!p.arc) {
    const double l = geom::Distance(p.a, p.b);
    return l > 0.0 ? p.a + (std::clamp(along, 0.0, l) / l) * (p.b - p.a) : p.a;
  }
  const double r = Radius(p);
  const double angle = std::atan2(p.a.y - p.c.y, p.a.x - p.c.x) + (p.ccw ? 1.0 : -1.0) * along / r;
  return {p.c.x + r * std::cos(angle), p.c.y + r * std::sin(angle)};
}

// The nearest point of a piece to q, as the distance along it and from it.
void NearestOnPiece(const LoopPiece& p, Vec2 q, double& along, double& distance) {
  if (!p.arc) {
    const Vec2 v = p.b - p.a;
    const double l2 = geom::Dot(v, v);
    const double t = l2 > 0.0 ? std::clamp(geom::Dot(q - p.a, v) / l2, 0.0, 1.0) : 0.0;
    along = t * std::sqrt(l2);
    distance = geom::Distance(q, p.a + t * v);
    return;
  }
  const double r = Radius(p), sweep = Sweep(p);
  const double at = geom::SweepAbout(p.c, p.ccw ? 1.0 : -1.0, p.a, q);
  if (geom::Length(q - p.c) > 0.0 && at <= sweep) {
    along = at * r;
    distance = std::fabs(geom::Distance(q, p.c) - r);
    return;
  }
  const double toA = geom::Distance(q, p.a), toB = geom::Distance(q, p.b);
  along = toA <= toB ? 0.0 : sweep * r;
  distance = std::min(toA, toB);
}

// The extent of a piece along the unit direction n: its least and greatest
// dot product.
void Extent(const LoopPiece& p, Vec2 n, double& lo, double& hi) {
  lo = std::min(geom::Dot(p.a, n), geom::Dot(p.b, n));
  hi = std::max(geom::Dot(p.a, n), geom::Dot(p.b, n));
  if (!p.arc) return;
  const double r = Radius(p), sweep = Sweep(p), sense = p.ccw ? 1.0 : -1.0;
  for (const double sign : {1.0, -1.0}) {
    const Vec2 extreme = p.c + (sign * r) * n;
    if (geom::SweepAbout(p.c, sense, p.a, extreme) <= sweep) {
      lo = std::min(lo, geom::Dot(extreme, n));
      hi = std::max(hi, geom::Dot(extreme, n));
    }
  }
}

// Points of a loop no farther than `sagitta` from it, its start not repeated.
std::vector<Vec2> Polygonise(const Loop& loop, double sagitta) {
  std::vector<Vec2> out;
  for (const LoopPiece& p : loop.pieces) {
    if (!p.arc) {
      out.push_back(p.a);
      continue;
    }
    const double r = Radius(p), sweep = Sweep(p);
    const double step = 2.0 * std::acos(std::max(0.0, 1.0 - sagitta / std::max(r, 1e-12)));
    const int n = std::max(2, static_cast<int>(std::ceil(sweep / std::max(step, 1e-6))));
    for (int i = 0; i < n; ++i) out.push_back(PointAlong(p, r * sweep * i / n));
  }
  return out;
}

// Whether q lies inside the polygon (even-odd).
bool InsidePolygon(const std::vector<Vec2>& polygon, Vec2 q) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i], b = polygon[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  return inside;
}

bool InsideRoom(const Room& room, Vec2 q) {
  if (!InsidePolygon(Polygonise(room.outer, kInsideSagitta), q)) return false;
  for (const Loop& hole : room.holes) {
    if (InsidePolygon(Polygonise(hole, kInsideSagitta), q)) return false;
  }
  return true;
}

// A point inside a room: the middle of the widest stretch inside it along
// a line across the middle of its outer loop's box (or a few others).
Vec2 PointInsideRoom(const Room& room) {
  std::vector<std::vector<Vec2>> polygons{Polygonise(room.outer, 1e-3)};
  for (const Loop& hole : room.holes) polygons.push_back(Polygonise(hole, 1e-3));
  double y0 = std::numeric_limits<double>::infinity(), y1 = -y0;
  for (const Vec2& p : polygons.front()) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  Vec2 best = polygons.front().front();
  double widest = -1.0;
  for (const double f : {0.5, 0.3137, 0.7071, 0.1234, 0.8765}) {
    const double y = y0 + f * (y1 - y0);
    std::vector<double> xs;
    for (const std::vector<Vec2>& polygon : polygons) {
      for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      if (xs[i + 1] - xs[i] > widest) widest = xs[i + 1] - xs[i], best = {0.5 * (xs[i] + xs[i + 1]), y};
    }
    if (widest > 0.0) break;
  }
  return best;
}

// ---- the graph of the plan

// A place on a loop: the loop, and how far along it from its first
// piece's start.
struct LoopPlace {
  int loop = -1;
  double along = 0.0;
};

// A crossing of a pass line with a loop.
struct Crossing {
  double u = 0.0;  // along the line
  Vec2 point;
  LoopPlace place;
};

struct Edge {
  int from = 0, to = 0;
  bool segment = false;  // a piece of a pass line; else a stretch of a loop
  int line = 0;          // a segment's pass line (its step count from the start)
  int loop = -1;         // a stretch's loop, run forwards from `from` to `to`
  double alongFrom = 0.0, length = 0.0;
  bool cut = false;
};

class Planner {
 public:
  explicit Planner(const PlanInput& in) : in_(in) {}

  int StartRoomOnly() { return StartRoom(); }

  Plan Run() {
    Plan plan;
    room_ = StartRoom();
    if (room_ < 0) return plan;
    plan.started = true;
    for (std::size_t r = 0; r < in_.rooms.size(); ++r) {
      if (static_cast<int>(r) == room_) continue;
      const Room& other = in_.rooms[r];
      double area = LoopArea(other.outer);
      for (const Loop& hole : other.holes) area += LoopArea(hole);
      if (area > 1e-6) plan.unentered.push_back({area, PointInsideRoom(other)});
    }
    BuildLoops();
    BuildLines();
    BuildGraph();
    Traverse(plan);
    return plan;
  }

 private:
  // The room the start stands in or on; -1 in none.
  int StartRoom() {
    int best = -1;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t r = 0; r < in_.rooms.size(); ++r) {
      const Room& room = in_.rooms[r];
      std::vector<const Loop*> loops{&room.outer};
      for (const Loop& hole : room.holes) loops.push_back(&hole);
      for (const Loop* loop : loops) {
        for (const LoopPiece& p : loop->pieces) {
          double along = 0.0, distance = 0.0;
          NearestOnPiece(p, in_.start, along, distance);
          if (distance < nearest) nearest = distance, best = static_cast<int>(r);
        }
      }
    }
    if (best >= 0 && nearest <= kOnLoop) return best;
    for (std::size_t r = 0; r < in_.rooms.size(); ++r) {
      if (InsideRoom(in_.rooms[r], in_.start)) return static_cast<int>(r);
    }
    return -1;
  }

  // The loops of the start's room with each piece's start along the loop.
  void BuildLoops() {
    const Room& room = in_.rooms[static_cast<std::size_t>(room_)];
    loops_.push_back(&room.outer);
    for (const Loop& hole : room.holes) loops_.push_back(&hole);
    for (const Loop* loop : loops_) {
      std::vector<double> starts;
      double total = 0.0;
      for (const LoopPiece& p : loop->pieces) {
        starts.push_back(total);
        total += PieceLength(p);
      }
      starts.push_back(total);
      pieceStarts_.push_back(std::move(starts));
    }
  }
  double LoopLength(int loop) const { return pieceStarts_[static_cast<std::size_t>(loop)].back(); }

  // The pass lines: one step-over apart from the start, across the room.
  void BuildLines() {
    const Vec2 n = in_.advance;
    startLevel_ = geom::Dot(in_.start, n);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const Loop* loop : loops_) {
      for (const LoopPiece& p : loop->pieces) {
        double a = 0.0, b = 0.0;
        Extent(p, n, a, b);
        lo = std::min(lo, a), hi = std::max(hi, b);
      }
    }
    firstLine_ = static_cast<int>(std::ceil((lo - startLevel_) / in_.step - 1e-9));
    const int lastLine = static_cast<int>(std::floor((hi - startLevel_) / in_.step + 1e-9));
    lineCrossings_.assign(static_cast<std::size_t>(std::max(0, lastLine - firstLine_ + 1)), {});
    for (std::size_t l = 0; l < loops_.size(); ++l) AddCrossings(static_cast<int>(l), -1);
    // A loop no line crosses (an island between two lines) gets a line of
    // its own through its middle, so the plan reaches it.
    for (std::size_t l = 0; l < loops_.size(); ++l) {
      if (crossedLoops_.count(static_cast<int>(l)) != 0) continue;
      double a = std::numeric_limits<double>::infinity(), b = -a;
      for (const LoopPiece& p : loops_[l]->pieces) {
        double pa = 0.0, pb = 0.0;
        Extent(p, n, pa, pb);
        a = std::min(a, pa), b = std::max(b, pb);
      }
      extraLevels_.push_back(0.5 * (a + b));
      extraCrossings_.emplace_back();
      for (std::size_t k = 0; k < loops_.size(); ++k) AddCrossings(static_cast<int>(k), static_cast<int>(extraLevels_.size()) - 1);
    }
  }

  double LineLevel(int index) const { return startLevel_ + in_.step * (firstLine_ + index); }

  // Whether a point lies on the side of the line (level t) the step-over
  // points to, or on the line.
  bool Above(Vec2 p, double t) const { return geom::Dot(p, in_.advance) - t > -kOnLine; }

  // The crossings of loop `l` with every pass line (extra < 0) or with the
  // extra line `extra`.
  void AddCrossings(int l, int extra) {
    const Loop& loop = *loops_[static_cast<std::size_t>(l)];
    const Vec2 n = in_.advance, u = in_.direction;
    const std::size_t count = loop.pieces.size();
    for (std::size_t i = 0; i < count; ++i) {
      const LoopPiece& p = loop.pieces[i];
      // The piece's end is the next piece's start, so that a joint the
      // line passes through lies on one side for both.
      const Vec2 a = p.a, b = loop.pieces[(i + 1) % count].a;
      double lo = 0.0, hi = 0.0;
      Extent(p, n, lo, hi);
      int first = 0, last = -1;
      if (extra < 0) {
        first = std::max(0, static_cast<int>(std::ceil((lo - startLevel_) / in_.step - 1e-9)) - firstLine_ - 1);
        last = std::min(static_cast<int>(lineCrossings_.size()) - 1,
                        static_cast<int>(std::floor((hi - startLevel_) / in_.step + 1e-9)) - firstLine_ + 1);
      }
      for (int k = first; k <= (extra < 0 ? last : 0); ++k) {
        const double t = extra < 0 ? LineLevel(k) : extraLevels_[static_cast<std::size_t>(extra)];
        std::vector<Crossing>& out =
            extra < 0 ? lineCrossings_[static_cast<std::size_t>(k)] : extraCrossings_[static_cast<std::size_t>(extra)];
        const bool sa = Above(a, t), sb = Above(b, t);
        const double base = pieceStarts_[static_cast<std::size_t>(l)][i];
        const auto add = [&](Vec2 q, double along) {
          out.push_back({geom::Dot(q, u), q, {l, base + along}});
          crossedLoops_.insert(l);
        };
        if (!p.arc) {
          if (sa == sb) continue;
          const double ha = geom::Dot(a, n) - t, hb = geom::Dot(b, n) - t;
          const double lambda = std::clamp(ha / (ha - hb), 0.0, 1.0);
          add(a + lambda * (b - a), lambda * geom::Distance(p.a, p.b));
          continue;
        }
        ArcCrossings(p, a, b, t, sa, sb, add);
      }
    }
  }

  // The crossings of an arc with the line of level t, as many as its ends'
  // sides call for: where the ends lie on one side, none or two; else one.
  // The circle is met with the line where the sides part (kOnLine to the
  // far side of it): an arc that leaves the line at an end on it, into the
  // side the step-over points to, meets it nowhere, so an arc whose two
  // ends lie on the line and which bulges to that side (an island's bite
  // into a straight side the line runs along) is not crossed at its ends.
  template <typename Add>
  void ArcCrossings(const LoopPiece& p, Vec2 a, Vec2 b, double t, bool sa, bool sb, Add&& add) {
    const Vec2 n = in_.advance;
    const double r = Radius(p), sweep = Sweep(p), sense = p.ccw ? 1.0 : -1.0;
    const double hc = geom::Dot(p.c, n) - (t - kOnLine);
    struct Hit {
      double angle;
      Vec2 q;
    };
    std::vector<Hit> hits;
    if (std::fabs(hc) < r) {
      // Points of the circle on the line: c + r (cos, sin) with h = 0.
      const double base = std::atan2(n.y, n.x), spread = std::acos(std::clamp(-hc / r, -1.0, 1.0));
      for (const double s : {1.0, -1.0}) {
        const double phi = base + s * spread;
        const Vec2 q{p.c.x + r * std::cos(phi), p.c.y + r * std::sin(phi)};
        const double at = geom::SweepAbout(p.c, sense, p.a, q);
        if (at > 0.0 && at < sweep) hits.push_back({at, q});
      }
      if (hits.size() == 2 && std::fabs(hits[0].angle - hits[1].angle) < 1e-12) hits.pop_back();
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.angle < y.angle; });
    // Ends on one side and one hit well inside the arc: the arc crosses
    // there and comes back onto the line at an end (a corner of the region
    // on the line, an end counting as on the side the step-over points to),
    // which is the second crossing.
    if (sa == sb && hits.size() == 1 && std::min(hits[0].angle, sweep - hits[0].angle) * r > kOnEnd) {
      const bool atStart = std::fabs(geom::Dot(a, n) - t) <= std::fabs(geom::Dot(b, n) - t);
      hits.insert(atStart ? hits.begin() : hits.end(), Hit{atStart ? 0.0 : sweep, atStart ? a : b});
    }
    // The count the ends' sides call for: a hit within rounding of an end
    // goes, or the end itself comes.
    const std::size_t wanted = sa != sb ? 1 : hits.size() >= 2 ? 2 : 0;
    while (hits.size() > wanted) {
      // Drop the hit nearest an end.
      const bool front = hits.front().angle < sweep - hits.back().angle;
      hits.erase(front ? hits.begin() : hits.end() - 1);
    }
    if (hits.empty() && wanted == 1) {
      const bool atStart = std::fabs(geom::Dot(a, n) - t) <= std::fabs(geom::Dot(b, n) - t);
      hits.push_back({atStart ? 0.0 : sweep, atStart ? a : b});
    }
    for (const Hit& h : hits) add(h.q, h.angle * r);
  }

  int AddVertex(Vec2 point, LoopPlace place) {
    vertices_.push_back(point);
    if (place.loop >= 0) onLoop_[static_cast<std::size_t>(place.loop)].push_back({place.along, static_cast<int>(vertices_.size()) - 1});
    return static_cast<int>(vertices_.size()) - 1;
  }

  void AddEdge(Edge e) {
    const int index = static_cast<int>(edges_.size());
    edges_.push_back(e);
    adjacent_[static_cast<std::size_t>(e.from)].push_back(index);
    adjacent_[static_cast<std::size_t>(e.to)].push_back(index);
  }

  // The vertices (crossings, the start), the pass lines' segments and the
  // loops' stretches between the vertices.
  void BuildGraph() {
    onLoop_.assign(loops_.size(), {});
    // The start: on a loop, or inside the room on the line through it.
    double nearest = std::numeric_limits<double>::infinity();
    LoopPlace startPlace;
    for (std::size_t l = 0; l < loops_.size(); ++l) {
      const Loop& loop = *loops_[l];
      for (std::size_t i = 0; i < loop.pieces.size(); ++i) {
        double along = 0.0, distance = 0.0;
        NearestOnPiece(loop.pieces[i], in_.start, along, distance);
        if (distance < nearest) {
          nearest = distance;
          startPlace = {static_cast<int>(l), pieceStarts_[l][i] + along};
        }
      }
    }
    const bool startOnLoop = nearest <= kOnLoop;
    struct SegmentEnd {
      int vertex;
      double u;
    };
    std::vector<std::pair<SegmentEnd, SegmentEnd>> segments;
    std::vector<int> segmentLines;
    const auto pair = [&](std::vector<Crossing>& crossings, int line) {
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& x, const Crossing& y) { return x.u < y.u; });
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const Crossing& x = crossings[i];
        const Crossing& y = crossings[i + 1];
        segments.push_back({{AddVertex(x.point, x.place), x.u}, {AddVertex(y.point, y.place), y.u}});
        segmentLines.push_back(line);
      }
    };
    for (std::size_t k = 0; k < lineCrossings_.size(); ++k) pair(lineCrossings_[k], firstLine_ + static_cast<int>(k));
    // The extra lines come after every pass line.
    for (std::vector<Crossing>& extra : extraCrossings_) pair(extra, std::numeric_limits<int>::max());
    start_ = AddVertex(in_.start, startOnLoop ? startPlace : LoopPlace{});
    adjacent_.assign(vertices_.size(), {});
    for (std::size_t s = 0; s < segments.size(); ++s) {
      const auto& [x, y] = segments[s];
      const double u = geom::Dot(in_.start, in_.direction);
      const bool splitsAtStart = !startOnLoop && std::fabs(geom::Dot(in_.start, in_.advance) - LineLevel(-firstLine_)) < 1e-6 &&
                                 segmentLines[s] == 0 && x.u <= u && u <= y.u;
      if (splitsAtStart) {
        AddEdge({x.vertex, start_, true, 0, -1, 0.0, u - x.u});
        AddEdge({start_, y.vertex, true, 0, -1, 0.0, y.u - u});
        continue;
      }
      AddEdge({x.vertex, y.vertex, true, segmentLines[s], -1, 0.0, y.u - x.u});
    }
    // Each loop's stretches, forwards between its vertices in order.
    for (std::size_t l = 0; l < loops_.size(); ++l) {
      std::vector<std::pair<double, int>>& on = onLoop_[l];
      if (on.empty()) continue;
      std::sort(on.begin(), on.end());
      const double total = LoopLength(static_cast<int>(l));
      for (std::size_t i = 0; i < on.size(); ++i) {
        const auto& [along, vertex] = on[i];
        const auto& [nextAlong, nextVertex] = on[(i + 1) % on.size()];
        double length = nextAlong - along;
        if (i + 1 == on.size()) length += total;
        AddEdge({vertex, nextVertex, false, 0, static_cast<int>(l), along, length});
      }
    }
  }

  // From `from`, the nearest vertex (by way along the graph) at which an
  // uncut edge that `wanted` takes begins; the way there as edges, in order.
  template <typename Wanted>
  int Nearest(int from, Wanted&& wanted, std::vector<int>& way, int& edge) {
    ++stamp_;
    if (distance_.size() < vertices_.size()) {
      distance_.resize(vertices_.size());
      seen_.resize(vertices_.size(), 0);
      via_.resize(vertices_.size());
      settled_.resize(vertices_.size(), 0);
    }
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    const auto reach = [&](int v, double d, int e) {
      if (seen_[static_cast<std::size_t>(v)] == stamp_ && distance_[static_cast<std::size_t>(v)] <= d) return;
      seen_[static_cast<std::size_t>(v)] = stamp_;
      distance_[static_cast<std::size_t>(v)] = d;
      via_[static_cast<std::size_t>(v)] = e;
      queue.push({d, v});
    };
    reach(from, 0.0, -1);
    while (!queue.empty()) {
      const auto [d, v] = queue.top();
      queue.pop();
      if (settled_[static_cast<std::size_t>(v)] == stamp_ || d > distance_[static_cast<std::size_t>(v)]) continue;
      settled_[static_cast<std::size_t>(v)] = stamp_;
      for (const int e : adjacent_[static_cast<std::size_t>(v)]) {
        if (!edges_[static_cast<std::size_t>(e)].cut && wanted(edges_[static_cast<std::size_t>(e)])) {
          edge = e;
          way.clear();
          for (int at = v; via_[static_cast<std::size_t>(at)] >= 0;) {
            const int step = via_[static_cast<std::size_t>(at)];
            way.push_back(step);
            const Edge& s = edges_[static_cast<std::size_t>(step)];
            at = s.from == at ? s.to : s.from;
          }
          std::reverse(way.begin(), way.end());
          return v;
        }
      }
      for (const int e : adjacent_[static_cast<std::size_t>(v)]) {
        const Edge& s = edges_[static_cast<std::size_t>(e)];
        reach(s.from == v ? s.to : s.from, d + s.length, e);
      }
    }
    return -1;
  }

  // The moves of running edge `e` from vertex `at`; returns the vertex it ends at.
  int RunEdge(int e, int at, Plan& plan) {
    Edge& edge = edges_[static_cast<std::size_t>(e)];
    edge.cut = true;
    const bool forwards = edge.from == at;
    const int to = forwards ? edge.to : edge.from;
    if (edge.segment) {
      if (edge.length > 0.0) plan.moves.push_back({false, vertices_[static_cast<std::size_t>(to)], {}, true, true, 0.0});
      return to;
    }
    // Along the loop from one place to the other, piece by piece.
    const Loop& loop = *loops_[static_cast<std::size_t>(edge.loop)];
    const std::vector<double>& starts = pieceStarts_[static_cast<std::size_t>(edge.loop)];
    const double total = starts.back();
    const std::size_t count = loop.pieces.size();
    // The stretch as forward positions a .. a + length, perhaps past the loop's end.
    const double a = edge.alongFrom, length = edge.length;
    std::vector<PlanMove> forward;
    std::size_t i = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end() - 1, a) - starts.begin()) - 1;
    double at0 = a;
    double remaining = length;
    double wrap = 0.0;
    while (remaining > 1e-12) {
      const LoopPiece& p = loop.pieces[i % count];
      const double pieceStart = starts[i % count] + wrap;
      const double pieceEnd = pieceStart + PieceLength(p);
      const double end = std::min(pieceEnd, at0 + remaining);
      const Vec2 q = PointAlong(p, end - pieceStart);
      forward.push_back({p.arc, q, p.c, p.ccw, false, p.arc ? (end - at0) / Radius(p) : 0.0});
      remaining -= end - at0;
      at0 = end;
      if (end >= pieceEnd - 1e-12) {
        ++i;
        if (i % count == 0) wrap += total;
      }
      if (forward.size() > 4 * count + 8) break;  // rounding: never more than round the loop
    }
    if (!forward.empty()) forward.back().to = vertices_[static_cast<std::size_t>(edge.to)];
    if (forwards) {
      plan.moves.insert(plan.moves.end(), forward.begin(), forward.end());
      return to;
    }
    // Backwards: the same pieces the other way round, each ending where the
    // one before it began.
    const Vec2 begin = vertices_[static_cast<std::size_t>(edge.from)];
    for (std::size_t k = forward.size(); k-- > 0;) {
      PlanMove m = forward[k];
      m.to = k > 0 ? forward[k - 1].to : begin;
      m.ccw = !m.ccw;
      plan.moves.push_back(m);
    }
    return to;
  }

  void Traverse(Plan& plan) {
    int at = start_;
    std::vector<int> way;
    const auto phase = [&](auto&& wanted) {
      for (;;) {
        int edge = -1;
        const int v = Nearest(at, wanted, way, edge);
        if (v < 0) return;
        for (const int e : way) at = RunEdge(e, at, plan);
        at = RunEdge(edge, at, plan);
        // A loop stretch leads on along its loop while the next is uncut.
        while (!edges_[static_cast<std::size_t>(edge)].segment) {
          int next = -1;
          for (const int e : adjacent_[static_cast<std::size_t>(at)]) {
            const Edge& s = edges_[static_cast<std::size_t>(e)];
            if (!s.cut && !s.segment && s.from == at && wanted(s)) next = e;
          }
          if (next < 0) break;
          edge = next;
          at = RunEdge(edge, at, plan);
        }
      }
    };
    // The pass lines ahead of the start, then the rest, then the loops.
    phase([](const Edge& e) { return e.segment && e.line >= 1; });
    phase([](const Edge& e) { return e.segment; });
    phase([](const Edge& e) { return !e.segment; });
  }

  const PlanInput& in_;
  int room_ = -1;
  std::vector<const Loop*> loops_;
  std::vector<std::vector<double>> pieceStarts_;
  double startLevel_ = 0.0;
  int firstLine_ = 0;
  std::vector<std::vector<Crossing>> lineCrossings_;
  std::vector<double> extraLevels_;
  std::vector<std::vector<Crossing>> extraCrossings_;
  std::set<int> crossedLoops_;
  std::vector<Vec2> vertices_;
  std::vector<std::vector<std::pair<double, int>>> onLoop_;
  std::vector<Edge> edges_;
  std::vector<std::vector<int>> adjacent_;
  int start_ = 0;
  std::vector<double> distance_;
  std::vector<std::uint32_t> seen_, settled_;
  std::vector<int> via_;
  std::uint32_t stamp_ = 0;
};

}  // namespace

double LoopArea(const Loop& loop) {
  double twice = 0.0;
  for (const LoopPiece& p : loop.pieces) {
    twice += geom::Cross(p.a, p.b);
    if (p.arc) {
      const double r = Radius(p), turn = (p.ccw ? 1.0 : -1.0) * Sweep(p);
      twice += r * r * (turn - std::sin(turn));
    }
  }
  return 0.5 * twice;
}

Plan PlanAreaClearing(const PlanInput& input) { return Planner(input).Run(); }

int RoomAt(const std::vector<Room>& rooms, geom::Vec2 p) {
  PlanInput in;
  in.rooms = rooms;
  in.start = p;
  return Planner(in).StartRoomOnly();
}

}  // namespace qup::area
