#include "tests/kelto_qup/support/pocket_check.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <unordered_map>

namespace testsupport {

namespace {

constexpr double kPi = std::numbers::pi;
// Samples of a move: 0.05 mm apart.
constexpr double kSampleStep = 0.05;
// A move's ends may lie this much inside the keep-out: the NC words carry
// three decimals and the engine rounds its joints to 0.001.
constexpr double kEndAllowance = 0.002;
// Inside a straight move, a chord of the circle the tool steps round dips
// towards its centre by at most the engine's chord tolerance.
constexpr double kChordTolerance = 0.01;
// The walls are polygonised within this for the inside tests and the areas.
constexpr double kPolygonSagitta = 0.0005;
// Z levels: the NC words carry three decimals.
constexpr double kLevelTolerance = 0.0005;
// A rapid below the top must run where a feed move has been, this near.
constexpr double kClearedTolerance = 0.01;
// Elements meet, and an arc's ends lie on its circle, within this.
constexpr double kChainTolerance = 0.001;
// Integer units of the clipping library for the floor's areas: 0.1 µm.
constexpr double kScale = 1e4;
// The areas are built within this of the exact curves (mm).
constexpr double kAreaTolerance = 0.001;
// Beyond the cusps of the step-over, floor left narrower than twice this is
// the polygonisation's and the engine's chords' (mm).
constexpr double kFloorSlack = 0.02;
// A piece of floor left smaller than this is no finding (mm²).
constexpr double kSmallestLeft = 0.01;
// A point where the tool stands at depth belongs to a room when it lies
// within this of it (it stands on the region's edge along the wall).
constexpr double kRoomSlack = 0.01;

struct Vec {
  double x = 0.0, y = 0.0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Norm(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y); }

double Wrap(double a) {
  a = std::fmod(a, 2.0 * kPi);
  return a < 0.0 ? a + 2.0 * kPi : a;
}

// A drawn line or arc.
struct Wall {
  Vec a, b;
  double turn = 0.0;  // 0 line, +1 counter-clockwise arc, -1 clockwise
  Vec c;
  double r = 0.0, a0 = 0.0, sweep = 0.0, length = 0.0;
  int owner = 0;  // 0 the pocket, i + 1 island i

  bool IsArc() const { return turn != 0.0; }
  Vec At(double s) const {
    if (!IsArc()) return a + s * (b - a);
    const double angle = a0 + turn * s * sweep;
    return c + r * Vec{std::cos(angle), std::sin(angle)};
  }
  bool WithinSweep(Vec p) const { return Wrap(turn * (std::atan2(p.y - c.y, p.x - c.x) - a0)) <= sweep + 1e-12; }
};

Wall MakeWall(const DrawnElement& d, int owner) {
  Wall w;
  w.owner = owner;
  w.a = {d.x0, d.y0};
  w.b = {d.x1, d.y1};
  if (d.radius == 0.0) {
    w.length = Norm(w.b - w.a);
    if (w.length < 1e-9) throw std::invalid_argument("a drawn line of no length");
    return w;
  }
  w.turn = d.radius > 0.0 ? 1.0 : -1.0;
  w.c = {d.cx, d.cy};
  w.r = std::fabs(d.radius);
  if (std::fabs(Norm(w.a - w.c) - w.r) > kChainTolerance || std::fabs(Norm(w.b - w.c) - w.r) > kChainTolerance) {
    throw std::invalid_argument("a drawn arc whose ends are not on its circle");
  }
  w.a0 = std::atan2(w.a.y - w.c.y, w.a.x - w.c.x);
  const double a1 = std::atan2(w.b.y - w.c.y, w.b.x - w.c.x);
  w.sweep = Norm(w.b - w.a) < 1e-9 ? 2.0 * kPi : Wrap(w.turn * (a1 - w.a0));
  if (w.sweep < 1e-12) w.sweep = 2.0 * kPi;
  w.length = w.r * w.sweep;
  return w;
}

// The nearest point of a wall to p, and whether it is one of its ends.
struct Nearest {
  double distance = std::numeric_limits<double>::infinity();
  Vec point;
  int wall = -1;
  bool end = false;
};

Nearest NearestOn(const Wall& w, int index, Vec p) {
  Nearest n;
  n.wall = index;
  if (!w.IsArc()) {
    const Vec v = w.b - w.a;
    const double t = Dot(p - w.a, v) / Dot(v, v);
    n.end = t <= 0.0 || t >= 1.0;
    n.point = t <= 0.0 ? w.a : t >= 1.0 ? w.b : w.a + t * v;
  } else {
    const double fromCentre = Norm(p - w.c);
    if (fromCentre > 1e-12 && w.WithinSweep(p)) {
      n.point = w.c + (w.r / fromCentre) * (p - w.c);
    } else {
      n.point = Norm(p - w.a) <= Norm(p - w.b) ? w.a : w.b;
      n.end = true;
    }
  }
  n.distance = Norm(p - n.point);
  return n;
}

// Points of a wall from its start to its end, none farther than `sagitta`
// from it.
std::vector<Vec> Polygonise(const Wall& w, double sagitta) {
  if (!w.IsArc()) return {w.a, w.b};
  const double step = 2.0 * std::acos(std::max(0.0, 1.0 - sagitta / w.r));
  const int n = std::max(2, static_cast<int>(std::ceil(w.sweep / std::max(step, 1e-6))));
  std::vector<Vec> points;
  for (int i = 0; i <= n; ++i) points.push_back(i == n ? w.b : w.At(static_cast<double>(i) / n));
  return points;
}

// Square buckets: an item is filed in every cell its box touches.
class Grid {
 public:
  explicit Grid(double cell) : cell_(cell) {}
  void Insert(int id, double x0, double y0, double x1, double y1) {
    ForCells(x0, y0, x1, y1, [&](std::int64_t key) {
      std::vector<int>& bucket = cells_[key];
      if (bucket.empty() || bucket.back() != id) bucket.push_back(id);
    });
  }
  template <typename F>
  void Visit(double x0, double y0, double x1, double y1, F&& f) const {
    ForCells(x0, y0, x1, y1, [&](std::int64_t key) {
      const auto it = cells_.find(key);
      if (it != cells_.end()) {
        for (int id : it->second) f(id);
      }
    });
  }
  double Cell() const { return cell_; }

 private:
  template <typename F>
  void ForCells(double x0, double y0, double x1, double y1, F&& f) const {
    const std::int64_t i0 = Index(x0), i1 = Index(x1), j0 = Index(y0), j1 = Index(y1);
    for (std::int64_t i = i0; i <= i1; ++i) {
      for (std::int64_t j = j0; j <= j1; ++j) f((i << 32) ^ (j & 0xFFFFFFFF));
    }
  }
  std::int64_t Index(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
  double cell_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

// Point in a closed polygon (even-odd), through bands of edges along Y.
class Bands {
 public:
  explicit Bands(std::vector<Vec> polygon) : polygon_(std::move(polygon)) {
    double y0 = std::numeric_limits<double>::infinity(), y1 = -y0;
    for (const Vec& p : polygon_) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    y0_ = y0;
    const std::size_t bands = std::max<std::size_t>(1, polygon_.size() / 4);
    height_ = std::max((y1 - y0) / static_cast<double>(bands), 1e-9);
    bands_.resize(bands);
    for (std::size_t i = 0; i < polygon_.size(); ++i) {
      const Vec a = polygon_[i], b = polygon_[(i + 1) % polygon_.size()];
      for (std::size_t k = Band(std::min(a.y, b.y)); k <= Band(std::max(a.y, b.y)); ++k) bands_[k].push_back(i);
    }
  }
  bool Contains(Vec p) const {
    if (bands_.empty() || p.y < y0_) return false;
    const double band = (p.y - y0_) / height_;
    if (band >= static_cast<double>(bands_.size())) return false;
    bool inside = false;
    for (std::size_t i : bands_[static_cast<std::size_t>(band)]) {
      const Vec a = polygon_[i], b = polygon_[(i + 1) % polygon_.size()];
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside;
  }
  const std::vector<Vec>& Polygon() const { return polygon_; }

 private:
  std::size_t Band(double y) const {
    return std::min(bands_.size() - 1, static_cast<std::size_t>(std::max(0.0, (y - y0_) / height_)));
  }
  std::vector<Vec> polygon_;
  double y0_ = 0.0, height_ = 1.0;
  std::vector<std::vector<std::size_t>> bands_;
};

// A straight piece of a path with the levels at its ends.
struct Piece {
  Vec a, b;
  double za = 0.0, zb = 0.0;
};

// Pieces filed in a grid, each no longer than a cell.
class PieceIndex {
 public:
  explicit PieceIndex(double cell) : grid_(cell) {}
  void Add(const Piece& piece) {
    const int parts = std::max(1, static_cast<int>(std::ceil(Norm(piece.b - piece.a) / grid_.Cell())));
    for (int i = 0; i < parts; ++i) {
      const double s0 = static_cast<double>(i) / parts, s1 = static_cast<double>(i + 1) / parts;
      const Piece p{piece.a + s0 * (piece.b - piece.a), piece.a + s1 * (piece.b - piece.a),
                    piece.za + s0 * (piece.zb - piece.za), piece.za + s1 * (piece.zb - piece.za)};
      const int id = static_cast<int>(pieces_.size());
      pieces_.push_back(p);
      seen_.push_back(0);
      grid_.Insert(id, std::min(p.a.x, p.b.x), std::min(p.a.y, p.b.y), std::max(p.a.x, p.b.x), std::max(p.a.y, p.b.y));
    }
  }
  // Whether a piece that `accept` takes (given the level of the piece where
  // it passes nearest p) passes within `reach` of p.
  template <typename Accept>
  bool Near(Vec p, double reach, Accept&& accept) {
    ++stamp_;
    bool found = false;
    grid_.Visit(p.x - reach, p.y - reach, p.x + reach, p.y + reach, [&](int id) {
      if (found || seen_[static_cast<std::size_t>(id)] == stamp_) return;
      seen_[static_cast<std::size_t>(id)] = stamp_;
      const Piece& s = pieces_[static_cast<std::size_t>(id)];
      const Vec v = s.b - s.a;
      const double l2 = Dot(v, v);
      const double t = l2 > 0.0 ? std::clamp(Dot(p - s.a, v) / l2, 0.0, 1.0) : 0.0;
      // A piece straight down or up stands at its lowest level.
      const double z = l2 > 1e-18 ? s.za + t * (s.zb - s.za) : std::min(s.za, s.zb);
      if (Norm(s.a + t * v - p) <= reach && accept(z)) found = true;
    });
    return found;
  }

 private:
  Grid grid_;
  std::vector<Piece> pieces_;
  std::vector<int> seen_;
  int stamp_ = 0;
};

struct Sample {
  Vec p;
  double z;
};

// Points of a move with their level, its ends first and last: every
// `step` along it, or (step 0) a straight move by its ends and an arc in
// chords within `sagitta`.
std::vector<Sample> PointsOfMove(const CanonMove& m, double step, double sagitta = kPolygonSagitta) {
  std::vector<Sample> samples;
  const Vec from{m.fromX, m.fromY}, to{m.x, m.y};
  if (m.kind != CanonMove::Kind::kArc) {
    const int n = step > 0.0 ? std::max(1, static_cast<int>(std::ceil(Norm(to - from) / step))) : 1;
    for (int i = 0; i <= n; ++i) {
      const double s = static_cast<double>(i) / n;
      samples.push_back({i == n ? to : from + s * (to - from), m.fromZ + s * (m.z - m.fromZ)});
    }
    return samples;
  }
  const Vec c{m.centreFirst, m.centreSecond};
  const double turn = m.turn >= 0 ? 1.0 : -1.0;
  const double r = Norm(from - c);
  const double a0 = std::atan2(from.y - c.y, from.x - c.x), a1 = std::atan2(to.y - c.y, to.x - c.x);
  double sweep = Norm(to - from) < 1e-9 ? 2.0 * kPi : Wrap(turn * (a1 - a0));
  if (sweep < 1e-12) sweep = 2.0 * kPi;
  sweep += 2.0 * kPi * std::max(0, std::abs(m.turn) - 1);
  const double angleStep =
      step > 0.0 ? step / std::max(r, 1e-9) : 2.0 * std::acos(std::max(0.0, 1.0 - sagitta / std::max(r, 1e-9)));
  const int n = std::max(1, static_cast<int>(std::ceil(sweep / std::max(angleStep, 1e-6))));
  for (int i = 0; i <= n; ++i) {
    const double s = static_cast<double>(i) / n;
    const double angle = a0 + turn * s * sweep;
    samples.push_back({i == n ? to : c + r * Vec{std::cos(angle), std::sin(angle)}, m.fromZ + s * (m.z - m.fromZ)});
  }
  return samples;
}

std::string Format(const char* format, double a, double b, double c, double d) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

ClipperLib::IntPoint ToInt(Vec p) {
  return {static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
          static_cast<ClipperLib::cInt>(std::llround(p.y * kScale))};
}
Vec FromInt(const ClipperLib::IntPoint& p) { return {p.X / kScale, p.Y / kScale}; }

double AreaOf(const ClipperLib::Paths& paths) {
  double area = 0.0;
  for (const ClipperLib::Path& p : paths) area += ClipperLib::Area(p);
  return area / (kScale * kScale);
}

// A point inside the area bounded by `outer` less `holes`: the middle of
// the widest stretch inside it along a line across its box.
Vec PointInside(const ClipperLib::Path& outer, const std::vector<const ClipperLib::Path*>& holes) {
  double y0 = std::numeric_limits<double>::infinity(), y1 = -y0;
  for (const ClipperLib::IntPoint& p : outer) y0 = std::min(y0, p.Y / kScale), y1 = std::max(y1, p.Y / kScale);
  Vec best = FromInt(outer.front());
  double widest = -1.0;
  for (const double f : {0.5, 0.3137, 0.7071, 0.1234, 0.8765}) {
    const double y = y0 + f * (y1 - y0);
    std::vector<double> xs;
    const auto crossings = [&](const ClipperLib::Path& path) {
      for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec a = FromInt(path[i]), b = FromInt(path[(i + 1) % path.size()]);
        if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    };
    crossings(outer);
    for (const ClipperLib::Path* h : holes) crossings(*h);
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      if (xs[i + 1] - xs[i] > widest) {
        widest = xs[i + 1] - xs[i];
        best = {0.5 * (xs[i] + xs[i + 1]), y};
      }
    }
    if (widest > 0.0) break;
  }
  return best;
}

// A closed shape: its walls and its polygon.
struct Shape {
  std::vector<int> walls;  // indices into the judge's walls
  std::unique_ptr<Bands> inside;
  ClipperLib::Path path;  // counter-clockwise, in the clipping library's units
  double top = std::numeric_limits<double>::infinity();  // islands: the Z their material reaches
};

// The whole judgement of one program.
class PocketJudge {
 public:
  explicit PocketJudge(const PocketCut& cut)
      : cut_(cut), wallKeep_(cut.toolRadius + cut.wallStock), islandKeep_(cut.toolRadius + cut.islandStock),
        grid_(std::max(cut.toolRadius, 0.5)) {
    if (!(cut.toolRadius > 0.0)) throw std::invalid_argument("a tool of no radius");
    shapes_.push_back(MakeShape(cut.pocket, 0, std::numeric_limits<double>::infinity()));
    for (std::size_t i = 0; i < cut.islands.size(); ++i) {
      shapes_.push_back(MakeShape(cut.islands[i].contour, static_cast<int>(i) + 1, cut.islands[i].top));
    }
    // The other pockets of one program: their walls are the pocket's (owner
    // 0), their insides the pocket's inside too.
    for (const std::vector<DrawnElement>& pocket : cut.morePockets) {
      morePockets_.push_back(MakeShape(pocket, 0, std::numeric_limits<double>::infinity()));
    }
    seen_.assign(walls_.size(), 0);
  }

  PocketCheckResult Judge(const std::vector<CanonMove>& moves) {
    PieceIndex cleared(std::max(cut_.toolRadius, 0.5));
    for (const CanonMove& m : moves) {
      if (m.reference) continue;
      if (m.kind == CanonMove::Kind::kTraverse) {
        JudgeRapid(m, cleared);
        continue;
      }
      JudgeFeed(m);
      const std::vector<Sample> path = PointsOfMove(m, 0.0);
      for (std::size_t i = 0; i + 1 < path.size(); ++i) cleared.Add({path[i].p, path[i + 1].p, path[i].z, path[i + 1].z});
    }
    for (const double depth : cut_.depths) JudgeFloor(depth, moves);
    return std::move(result_);
  }

  // The region of tool centres at depth z: each room's outer loop with its
  // holes, from the clipping library's tree.
  void Region(double z, ClipperLib::PolyTree& tree) const {
    ClipperLib::ClipperOffset shrink(2.0, kAreaTolerance * kScale);
    shrink.AddPath(shapes_.front().path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    for (const Shape& pocket : morePockets_) shrink.AddPath(pocket.path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths inside;
    shrink.Execute(inside, -wallKeep_ * kScale);
    ClipperLib::ClipperOffset grow(2.0, kAreaTolerance * kScale);
    for (std::size_t i = 1; i < shapes_.size(); ++i) {
      if (Standing(shapes_[i], z)) grow.AddPath(shapes_[i].path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    }
    ClipperLib::Paths kept;
    grow.Execute(kept, islandKeep_ * kScale);
    ClipperLib::Clipper clip;
    clip.AddPaths(inside, ClipperLib::ptSubject, true);
    clip.AddPaths(kept, ClipperLib::ptClip, true);
    clip.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }

  // The rooms of a region: each outer loop with its holes.
  struct Room {
    const ClipperLib::Path* outer = nullptr;
    std::vector<const ClipperLib::Path*> holes;
    ClipperLib::Paths Paths() const {
      ClipperLib::Paths p{*outer};
      for (const ClipperLib::Path* h : holes) p.push_back(*h);
      return p;
    }
  };
  static std::vector<Room> Rooms(const ClipperLib::PolyTree& tree) {
    std::vector<Room> rooms;
    std::vector<const ClipperLib::PolyNode*> pending(tree.Childs.begin(), tree.Childs.end());
    while (!pending.empty()) {
      const ClipperLib::PolyNode* node = pending.back();
      pending.pop_back();
      if (node->IsHole()) continue;
      Room room{&node->Contour, {}};
      for (const ClipperLib::PolyNode* hole : node->Childs) {
        room.holes.push_back(&hole->Contour);
        // An island's round hole may hold a room of its own (the pocket
        // floor beyond a ring of islands).
        pending.insert(pending.end(), hole->Childs.begin(), hole->Childs.end());
      }
      rooms.push_back(room);
    }
    return rooms;
  }

  // `paths` grown (or shrunk, for a negative delta) by `delta` mm.
  static ClipperLib::Paths Offset(const ClipperLib::Paths& paths, double delta) {
    ClipperLib::ClipperOffset offset(2.0, kAreaTolerance * kScale);
    offset.AddPaths(paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, delta * kScale);
    return out;
  }

 private:
  Shape MakeShape(const std::vector<DrawnElement>& contour, int owner, double top) {
    if (contour.empty()) throw std::invalid_argument("an empty pocket or island");
    Shape shape;
    shape.top = top;
    std::vector<Vec> polygon;
    for (std::size_t k = 0; k < contour.size(); ++k) {
      const Wall w = MakeWall(contour[k], owner);
      if (k > 0 && Norm(w.a - walls_.back().b) > kChainTolerance) {
        throw std::invalid_argument("a pocket or island whose elements do not meet");
      }
      const int index = static_cast<int>(walls_.size());
      walls_.push_back(w);
      shape.walls.push_back(index);
      const std::vector<Vec> points = Polygonise(w, kPolygonSagitta);
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec a = points[i], b = points[i + 1];
        grid_.Insert(index, std::min(a.x, b.x) - kPolygonSagitta, std::min(a.y, b.y) - kPolygonSagitta,
                     std::max(a.x, b.x) + kPolygonSagitta, std::max(a.y, b.y) + kPolygonSagitta);
        polygon.push_back(a);
      }
    }
    if (Norm(walls_.back().b - walls_[static_cast<std::size_t>(shape.walls.front())].a) > kChainTolerance) {
      throw std::invalid_argument("a pocket or island that does not close");
    }
    for (const Vec& p : polygon) shape.path.push_back(ToInt(p));
    if (!ClipperLib::Orientation(shape.path)) ClipperLib::ReversePath(shape.path);
    shape.inside = std::make_unique<Bands>(std::move(polygon));
    return shape;
  }

  bool InPocket(Vec p) const {
    if (shapes_.front().inside->Contains(p)) return true;
    return std::any_of(morePockets_.begin(), morePockets_.end(), [&](const Shape& s) { return s.inside->Contains(p); });
  }

  static bool Standing(const Shape& island, double z) { return z < island.top - kLevelTolerance; }

  // The nearest wall of shape `owner`, however far (for how far a point
  // lies beyond a wall or inside an island).
  Nearest NearestWallAnywhere(Vec p, double reach, int owner) {
    for (;; reach *= 4.0) {
      const Nearest n = NearestWall(p, reach, owner);
      if (n.wall >= 0 || reach > 1e5) return n;
    }
  }
  // The nearest wall of shape `owner` within `reach` of p.
  Nearest NearestWall(Vec p, double reach, int owner) {
    ++stamp_;
    Nearest best;
    grid_.Visit(p.x - reach, p.y - reach, p.x + reach, p.y + reach, [&](int id) {
      if (seen_[static_cast<std::size_t>(id)] == stamp_) return;
      seen_[static_cast<std::size_t>(id)] = stamp_;
      const Wall& w = walls_[static_cast<std::size_t>(id)];
      if (w.owner != owner) return;
      const Nearest n = NearestOn(w, id, p);
      if (n.distance < best.distance) best = n;
    });
    if (best.distance > reach) best = Nearest{};
    return best;
  }
  // The owners of the walls within `reach` of p.
  std::vector<int> OwnersNear(Vec p, double reach) {
    ++stamp_;
    std::vector<int> owners;
    grid_.Visit(p.x - reach, p.y - reach, p.x + reach, p.y + reach, [&](int id) {
      if (seen_[static_cast<std::size_t>(id)] == stamp_) return;
      seen_[static_cast<std::size_t>(id)] = stamp_;
      const int owner = walls_[static_cast<std::size_t>(id)].owner;
      if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
    });
    return owners;
  }

  // How much nearer than `keep` a sample of a move comes to a wall, beyond
  // what the move's rounding and chords are allowed.
  double Into(const Nearest& n, double keep, const CanonMove& m, std::size_t i, std::size_t count) const {
    double allowance = kEndAllowance;
    const bool inner = i > 0 && i + 1 < count;
    if (inner && m.kind == CanonMove::Kind::kFeed) {
      // The circle a straight move steps round: a corner, or a drawn arc.
      const Wall& w = walls_[static_cast<std::size_t>(n.wall)];
      const bool turning = n.end || w.IsArc();
      if (turning) {
        const Vec centre = n.end ? n.point : w.c;
        const Vec from{m.fromX, m.fromY}, to{m.x, m.y};
        const double length = Norm(to - from);
        const double rho = 0.5 * (Norm(from - centre) + Norm(to - centre));
        const double t = static_cast<double>(i) / static_cast<double>(count - 1);
        const double dip = rho - std::sqrt(std::max(0.0, rho * rho - t * (1.0 - t) * length * length));
        allowance += std::min(dip, kChordTolerance);
      }
    }
    const double into = keep - n.distance;
    return into > allowance ? into : 0.0;
  }

  void JudgeFeed(const CanonMove& m) {
    const double top = cut_.partTop - kLevelTolerance;
    if (std::min(m.z, m.fromZ) >= top) return;
    const std::vector<Sample> samples = PointsOfMove(m, kSampleStep);
    double worstGouge = 0.0, worstSide = -1.0;
    Sample gougeAt{}, sideAt{};
    const double reach = std::max(wallKeep_, islandKeep_) + 0.1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const Sample& s = samples[i];
      if (s.z >= top) continue;
      // The pocket: inside it, its keep off the wall.
      const Nearest wall = NearestWall(s.p, reach, 0);
      if (!InPocket(s.p)) {
        const double beyond = wall.wall >= 0 ? wall.distance : NearestWallAnywhere(s.p, reach, 0).distance;
        if (beyond > worstSide) worstSide = beyond, sideAt = s;
      } else if (wall.wall >= 0) {
        const double into = Into(wall, wallKeep_, m, i, samples.size());
        if (into > worstGouge) worstGouge = into, gougeAt = s;
      }
      // Each island standing at this level: outside it, its keep off it.
      for (std::size_t k = 1; k < shapes_.size(); ++k) {
        const Shape& island = shapes_[k];
        if (!Standing(island, s.z)) continue;
        if (island.inside->Contains(s.p)) {
          const double beyond = NearestWallAnywhere(s.p, reach, static_cast<int>(k)).distance;
          if (beyond > worstSide) worstSide = beyond, sideAt = s;
          continue;
        }
      }
      for (const int owner : OwnersNear(s.p, reach)) {
        if (owner == 0 || !Standing(shapes_[static_cast<std::size_t>(owner)], s.z)) continue;
        if (shapes_[static_cast<std::size_t>(owner)].inside->Contains(s.p)) continue;
        const Nearest n = NearestWall(s.p, reach, owner);
        if (n.wall < 0) continue;
        const double into = Into(n, islandKeep_, m, i, samples.size());
        if (into > worstGouge) worstGouge = into, gougeAt = s;
      }
    }
    if (worstGouge > 0.0) {
      result_.findings.push_back({PocketVerdict::kGouge, m.line, gougeAt.p.x, gougeAt.p.y, gougeAt.z, worstGouge});
    }
    if (worstSide >= 0.0) {
      result_.findings.push_back({PocketVerdict::kWrongSide, m.line, sideAt.p.x, sideAt.p.y, sideAt.z, worstSide});
    }
  }

  void JudgeRapid(const CanonMove& m, PieceIndex& cleared) {
    const double top = cut_.partTop - kLevelTolerance;
    if (std::min(m.z, m.fromZ) >= top) return;
    for (const Sample& s : PointsOfMove(m, kSampleStep)) {
      if (s.z >= top) continue;
      const bool near = cleared.Near(s.p, kClearedTolerance, [&](double z) { return z <= s.z + kLevelTolerance; });
      if (!near) {
        result_.findings.push_back({PocketVerdict::kRapidLow, m.line, s.p.x, s.p.y, s.z, cut_.partTop - s.z});
        return;
      }
    }
  }

  // The floor at `depth`: what the tool's disc can reach (the region of
  // centres grown back by the radius) less what the feed moves at that
  // depth or deeper swept with it, opened by the cusp of the step-over.
  void JudgeFloor(double depth, const std::vector<CanonMove>& moves) {
    ClipperLib::PolyTree tree;
    Region(depth, tree);
    const std::vector<Room> rooms = Rooms(tree);
    if (rooms.empty()) return;
    // The swept area: each feed move at or below the depth as an open path
    // grown by the radius with round ends.
    ClipperLib::ClipperOffset sweep(2.0, kAreaTolerance * kScale);
    std::vector<Vec> arrivals;  // where the tool stands at the depth
    bool any = false;
    for (const CanonMove& m : moves) {
      if (m.reference || m.kind == CanonMove::Kind::kTraverse) continue;
      if (std::max(m.z, m.fromZ) > depth + kLevelTolerance) continue;
      ClipperLib::Path path;
      for (const Sample& s : PointsOfMove(m, 0.0, kAreaTolerance)) {
        const ClipperLib::IntPoint p = ToInt(s.p);
        if (path.empty() || path.back() != p) path.push_back(p);
      }
      sweep.AddPath(path, ClipperLib::jtRound, ClipperLib::etOpenRound);
      any = true;
      if (std::fabs(m.z - depth) <= kLevelTolerance && std::fabs(m.fromZ - depth) <= kLevelTolerance) {
        arrivals.push_back({m.fromX, m.fromY});
      }
    }
    ClipperLib::Paths swept;
    if (any) sweep.Execute(swept, cut_.toolRadius * kScale);
    // Which rooms the tool stood in at the depth.
    std::vector<bool> entered(rooms.size(), rooms.size() == 1 && !arrivals.empty());
    if (rooms.size() > 1) {
      for (std::size_t r = 0; r < rooms.size(); ++r) {
        const ClipperLib::Paths grown = Offset(rooms[r].Paths(), kRoomSlack);
        for (const Vec& p : arrivals) {
          const ClipperLib::IntPoint at = ToInt(p);
          int winding = 0;
          for (const ClipperLib::Path& loop : grown) {
            if (ClipperLib::PointInPolygon(at, loop) != 0) winding += ClipperLib::Orientation(loop) ? 1 : -1;
          }
          if (winding > 0) {
            entered[r] = true;
            break;
          }
        }
      }
    }
    // The cusp a disc of the radius leaves between pass lines ending the
    // step-over apart: pieces narrower than it are no floor left.
    const double r = cut_.toolRadius;
    const double half = std::min(std::fabs(cut_.stepOver), 2.0 * r * 0.999) / 2.0;
    const double cusp = r - std::sqrt(r * r - half * half);
    const double opening = cusp + kFloorSlack;
    for (std::size_t k = 0; k < rooms.size(); ++k) {
      ClipperLib::Paths floor = Offset(rooms[k].Paths(), r);
      if (cut_.wallOnly) {
        // Only the band a disc of the radius sweeps going round the room.
        ClipperLib::Clipper band;
        band.AddPaths(floor, ClipperLib::ptSubject, true);
        band.AddPaths(Offset(rooms[k].Paths(), -r), ClipperLib::ptClip, true);
        floor.clear();
        band.Execute(ClipperLib::ctDifference, floor, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      }
      ClipperLib::Clipper clip;
      clip.AddPaths(floor, ClipperLib::ptSubject, true);
      clip.AddPaths(swept, ClipperLib::ptClip, true);
      ClipperLib::Paths left;
      clip.Execute(ClipperLib::ctDifference, left, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      if (left.empty()) continue;
      // Opened: shrunk by the allowance and grown back (within the piece).
      ClipperLib::Paths opened = Offset(Offset(left, -opening), opening);
      ClipperLib::Clipper within;
      within.AddPaths(opened, ClipperLib::ptSubject, true);
      within.AddPaths(left, ClipperLib::ptClip, true);
      ClipperLib::PolyTree pieces;
      within.Execute(ClipperLib::ctIntersection, pieces, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      for (const Room& piece : Rooms(pieces)) {
        const double area = AreaOf(piece.Paths());
        if (area < kSmallestLeft) continue;
        const Vec at = PointInside(*piece.outer, piece.holes);
        result_.findings.push_back({PocketVerdict::kLeft, 0, at.x, at.y, depth, area, entered[k]});
      }
    }
  }

  const PocketCut& cut_;
  double wallKeep_, islandKeep_;
  std::vector<Wall> walls_;
  std::vector<Shape> shapes_;  // the pocket, then the islands
  std::vector<Shape> morePockets_;
  Grid grid_;
  std::vector<int> seen_;
  int stamp_ = 0;
  PocketCheckResult result_;
};

}  // namespace

const char* PocketVerdictName(PocketVerdict verdict) {
  switch (verdict) {
    case PocketVerdict::kGouge: return "GOUGE";
    case PocketVerdict::kWrongSide: return "WRONG-SIDE";
    case PocketVerdict::kLeft: return "LEFT";
    case PocketVerdict::kRapidLow: return "RAPID-LOW";
  }
  return "?";
}

bool PocketCheckResult::Has(PocketVerdict verdict) const {
  return std::any_of(findings.begin(), findings.end(), [&](const PocketFinding& f) { return f.verdict == verdict; });
}

std::vector<PocketVerdict> PocketCheckResult::Verdicts() const {
  std::vector<PocketVerdict> out;
  for (PocketVerdict v : {PocketVerdict::kGouge, PocketVerdict::kWrongSide, PocketVerdict::kLeft, PocketVerdict::kRapidLow}) {
    if (Has(v)) out.push_back(v);
  }
  return out;
}

std::string PocketCheckResult::Describe(std::size_t limit) const {
  std::string text;
  for (PocketVerdict v : Verdicts()) {
    std::vector<PocketFinding> of;
    for (const PocketFinding& f : findings) {
      if (f.verdict == v) of.push_back(f);
    }
    std::stable_sort(of.begin(), of.end(), [](const PocketFinding& a, const PocketFinding& b) { return a.amount > b.amount; });
    for (std::size_t i = 0; i < of.size() && i < limit; ++i) {
      const PocketFinding& f = of[i];
      text += PocketVerdictName(v);
      switch (v) {
        case PocketVerdict::kGouge:
          text += " line " + std::to_string(f.line) +
                  Format(": %.3f into the keep-out at X%.3f Y%.3f Z%.3f", f.amount, f.x, f.y, f.z);
          break;
        case PocketVerdict::kWrongSide:
          text += " line " + std::to_string(f.line) +
                  Format(": beyond a wall or in an island (%.3f from it) at X%.3f Y%.3f Z%.3f", f.amount, f.x, f.y, f.z);
          break;
        case PocketVerdict::kLeft:
          text += Format(": %.3f mm² of floor not cleared at Z%.3f, about X%.3f Y%.3f", f.amount, f.z, f.x, f.y);
          if (!f.roomEntered) text += " (in a room the tool never came down in)";
          break;
        case PocketVerdict::kRapidLow:
          text += " line " + std::to_string(f.line) +
                  Format(": rapid %.3f below the top, outside what was cut, at X%.3f Y%.3f Z%.3f", f.amount, f.x, f.y, f.z);
          break;
      }
      text += "\n";
    }
    if (of.size() > limit) text += "  ... and " + std::to_string(of.size() - limit) + " more\n";
  }
  return text;
}

PocketCheckResult CheckPocketCut(const PocketCut& cut, const std::vector<CanonMove>& moves) {
  PocketJudge judge(cut);
  return judge.Judge(moves);
}

std::vector<CentreRoom> CentreRooms(const PocketCut& cut, double z) {
  PocketJudge judge(cut);
  ClipperLib::PolyTree tree;
  judge.Region(z, tree);
  std::vector<CentreRoom> rooms;
  for (const PocketJudge::Room& room : PocketJudge::Rooms(tree)) {
    const Vec at = PointInside(*room.outer, room.holes);
    rooms.push_back({AreaOf(room.Paths()), {at.x, at.y}});
  }
  return rooms;
}

double ReachableFloorArea(const PocketCut& cut, double z) {
  PocketJudge judge(cut);
  ClipperLib::PolyTree tree;
  judge.Region(z, tree);
  ClipperLib::Paths region;
  ClipperLib::PolyTreeToPaths(tree, region);
  ClipperLib::Clipper unite;
  ClipperLib::Paths floor = PocketJudge::Offset(region, cut.toolRadius);
  unite.AddPaths(floor, ClipperLib::ptSubject, true);
  ClipperLib::Paths merged;
  unite.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return AreaOf(merged);
}

}  // namespace testsupport
