// Seeded pocket jobs for the pocket corpus. One seed makes one job, the same
// on every run and machine: a pocket (a rectangle, an L, a star with
// fillets, two rooms joined by a neck of a width round the tool's, a circle
// or an oval made only of arcs, an obround, a D) drawn one way or the other,
// turned and placed somewhere, with 0 to 3 islands (circles and polygons,
// drawn either way, some near the wall and near each other), a tool, a
// step-over, a cut-in point, stock and a repeat in Z.
//
// Every pocket is a drawing a machinist could make: no element crosses
// another, every island lies inside the pocket and apart from the others.
// Whether the tool fits at all, and into which rooms the region of its
// centres falls, the independent check's region says (CentreRooms); a neck
// or a gap within a twentieth of a millimetre of the tool is avoided (which
// way a path goes there is a matter of rounding, not of the shape).
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "tests/kelto_dorn/camdata/pocket_corpus.h"

namespace dorn::test {

namespace {

using testsupport::DrawnArc;
using testsupport::DrawnElement;
using testsupport::DrawnLine;
using Pt = std::complex<double>;

constexpr double kPi = std::numbers::pi;
// Coordinates on a grid of a millionth of a millimetre, so that a printed
// fixture is the shape exactly.
constexpr double kGridPerMm = 1e6;
// A neck or gap this near the tool's width either way is borderline.
constexpr double kFitMargin = 0.05;
constexpr int kAttempts = 400;

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::uint64_t state_;
};

double Snap(double v) { return std::round(v * kGridPerMm) / kGridPerMm; }
Pt Snap(Pt p) { return {Snap(p.real()), Snap(p.imag())}; }
Pt Unit(Pt v) { return v / std::abs(v); }
double Cross(Pt a, Pt b) { return (std::conj(a) * b).imag(); }
constexpr Pt kLeft{0.0, 1.0};

DrawnElement LineBetween(Pt a, Pt b) { return DrawnLine(a.real(), a.imag(), b.real(), b.imag()); }
DrawnElement ArcBetween(Pt a, Pt b, Pt c, double radius) {
  return DrawnArc(a.real(), a.imag(), b.real(), b.imag(), c.real(), c.imag(), radius);
}

// A polygon drawn counter-clockwise through `points` (not repeating the
// first), each corner rounded by its radius in `fillets` (0: sharp), an
// arc turning the way the corner turns. Empty where a fillet does not fit
// its sides.
Contour FilletedPolygon(const std::vector<Pt>& points, const std::vector<double>& fillets) {
  const std::size_t n = points.size();
  struct Corner {
    Pt in, out, centre;
    double radius = 0.0;
  };
  std::vector<Corner> corners(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Pt a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
    const Pt u = Unit(b - a), v = Unit(c - b);
    const double rho = fillets[i];
    corners[i] = {b, b, b, 0.0};
    if (rho <= 0.0) continue;
    const double turn = std::atan2(Cross(u, v), (std::conj(u) * v).real());
    if (std::fabs(turn) < 1e-3) continue;
    const double t = rho * std::tan(std::fabs(turn) / 2.0);
    if (t > 0.45 * std::abs(b - a) || t > 0.45 * std::abs(c - b)) return {};
    const double side = turn > 0.0 ? 1.0 : -1.0;
    const Pt in = Snap(b - t * u), out = Snap(b + t * v);
    const Pt centre = Snap(in + side * rho * kLeft * u);
    corners[i] = {in, out, centre, side * rho};
  }
  Contour c;
  for (std::size_t i = 0; i < n; ++i) {
    const Corner& k = corners[i];
    if (k.radius != 0.0) {
      // The arc's ends on the snapped centre's circle.
      const double r = std::fabs(k.radius);
      const Pt in = Snap(k.centre + r * Unit(k.in - k.centre)), out = Snap(k.centre + r * Unit(k.out - k.centre));
      if (!c.empty()) c.back().x1 = in.real(), c.back().y1 = in.imag();
      c.push_back(ArcBetween(in, out, k.centre, k.radius));
    }
    const Pt from = k.radius != 0.0 ? Pt{c.back().x1, c.back().y1} : Snap(k.out);
    const Corner& next = corners[(i + 1) % n];
    c.push_back(LineBetween(from, Snap(next.in)));
  }
  // The first arc's start is where the last line ends.
  if (corners[0].radius != 0.0) {
    c.back().x1 = c.front().x0;
    c.back().y1 = c.front().y0;
  }
  for (const DrawnElement& e : c) {
    if (e.radius == 0.0 && std::hypot(e.x1 - e.x0, e.y1 - e.y0) < 0.05) return {};
  }
  return c;
}

Contour Polygon(const std::vector<Pt>& points) { return FilletedPolygon(points, std::vector<double>(points.size(), 0.0)); }

// A circle of `pieces` arcs about c, counter-clockwise from `start` (radians).
Contour ArcCircle(Pt c, double r, int pieces, double start) {
  Contour out;
  Pt from = Snap(c + std::polar(r, start));
  const Pt first = from;
  for (int i = 1; i <= pieces; ++i) {
    const Pt to = i == pieces ? first : Snap(c + std::polar(r, start + 2.0 * kPi * i / pieces));
    out.push_back(ArcBetween(from, to, c, r));
    from = to;
  }
  return out;
}

Contour Reverse(const Contour& c) {
  Contour out;
  for (auto it = c.rbegin(); it != c.rend(); ++it) out.push_back({it->x1, it->y1, it->x0, it->y0, -it->radius, it->cx, it->cy});
  return out;
}

// The contour turned by `angle` about the origin and moved by `shift`.
Contour Placed(const Contour& c, double angle, Pt shift) {
  const Pt turn = std::polar(1.0, angle);
  const auto at = [&](double x, double y) { return Snap(turn * Pt{x, y} + shift); };
  Contour out;
  for (const DrawnElement& e : c) {
    const Pt a = at(e.x0, e.y0), b = at(e.x1, e.y1);
    if (e.radius == 0.0) {
      out.push_back(LineBetween(a, b));
    } else {
      out.push_back(ArcBetween(a, b, at(e.cx, e.cy), e.radius));
    }
  }
  // Ends that meet stay met.
  for (std::size_t i = 1; i < out.size(); ++i) out[i].x0 = out[i - 1].x1, out[i].y0 = out[i - 1].y1;
  out.front().x0 = out.back().x1, out.front().y0 = out.back().y1;
  return out;
}

// The start moved to element `k`.
Contour Rotated(const Contour& c, std::size_t k) {
  Contour out(c.begin() + static_cast<long>(k % c.size()), c.end());
  out.insert(out.end(), c.begin(), c.begin() + static_cast<long>(k % c.size()));
  return out;
}

// ---- pockets, counter-clockwise about the origin's neighbourhood

struct Pocket {
  std::string family;
  Contour contour;
};

Pocket Rectangle(SeededRandom& random) {
  const double w = random.Uniform(40, 140), h = random.Uniform(30, 100);
  const std::vector<Pt> p = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  std::vector<double> fillets(4, 0.0);
  if (random.Chance(0.4)) {
    const double r = random.Uniform(1, 15);
    for (double& f : fillets) f = r;
  }
  return {fillets[0] > 0.0 ? "rounded-rectangle" : "rectangle", FilletedPolygon(p, fillets)};
}

Pocket LShape(SeededRandom& random) {
  const double w = random.Uniform(60, 140), h = random.Uniform(60, 120);
  const double a = random.Uniform(0.35, 0.7) * w, b = random.Uniform(0.35, 0.7) * h;
  const std::vector<Pt> p = {{0, 0}, {w, 0}, {w, b}, {a, b}, {a, h}, {0, h}};
  std::vector<double> fillets(6, 0.0);
  if (random.Chance(0.4)) fillets[3] = random.Uniform(1, 10);  // the inner corner
  if (random.Chance(0.3)) {
    for (const std::size_t i : {0u, 1u, 2u, 4u, 5u}) fillets[i] = random.Uniform(1, 8);
  }
  return {"l", FilletedPolygon(p, fillets)};
}

Pocket Star(SeededRandom& random) {
  const int n = random.Int(4, 7);
  const double outer = random.Uniform(35, 60), inner = outer * random.Uniform(0.5, 0.75);
  std::vector<Pt> p;
  std::vector<double> fillets;
  const double tip = random.Uniform(0.5, 6.0), valley = random.Chance(0.5) ? random.Uniform(0.5, 8.0) : 0.0;
  for (int i = 0; i < 2 * n; ++i) {
    p.push_back(std::polar(i % 2 == 0 ? outer : inner, kPi * i / n));
    fillets.push_back(i % 2 == 0 ? tip : valley);
  }
  return {"star", FilletedPolygon(p, fillets)};
}

// Two rectangular rooms side by side joined by a neck of width `neck`.
Pocket Rooms(SeededRandom& random, double neck) {
  const double w1 = random.Uniform(30, 60), h1 = random.Uniform(30, 60);
  const double w2 = random.Uniform(30, 60), h2 = random.Uniform(30, 60);
  const double length = random.Uniform(3, 25);
  if (h1 < neck + 4.0 || h2 < neck + 4.0) return {"rooms", {}};
  // The neck within the first room's side, and the second room's side
  // reaching past it both ways.
  const double y = random.Uniform(2.0, h1 - neck - 2.0);
  const double x2 = w1 + length;
  const double y2 = random.Uniform(y + neck + 2.0 - h2, y - 2.0);
  std::vector<Pt> p = {{0, 0}, {w1, 0}, {w1, y}, {x2, y}, {x2, y2}, {x2 + w2, y2}, {x2 + w2, y2 + h2},
                       {x2, y2 + h2}, {x2, y + neck}, {w1, y + neck}, {w1, h1}, {0, h1}};
  // Sides of no length (the neck flush with a room's side) go.
  std::vector<Pt> kept;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Pt a = p[i], b = p[(i + 1) % p.size()];
    if (std::abs(b - a) > 0.5) kept.push_back(a);
  }
  return {"rooms", Polygon(kept)};
}

Pocket CircleOfArcs(SeededRandom& random) {
  return {"circle", ArcCircle({0, 0}, random.Uniform(15, 50), random.Int(1, 4), random.Uniform(0, 2 * kPi))};
}

// An oval of four arcs tangent where they meet: small circles of radius r
// at the ends of the long axis, large ones of radius R above and below
// (centres (0, -k) and (0, k)) through the ends of the short axis.
Pocket Oval(SeededRandom& random) {
  const double a = random.Uniform(25, 60);           // half the long axis
  const double b = a * random.Uniform(0.45, 0.85);  // half the short axis
  const double r = b * random.Uniform(0.35, 0.8);
  const double k = Snap(((a - r) * (a - r) - (b - r) * (b - r)) / (2.0 * (b - r)));
  if (!(k > 0.0)) return {"oval", {}};
  const Pt right{Snap(a - r), 0.0}, left{-Snap(a - r), 0.0}, below{0.0, -k}, above{0.0, k};
  const double R = std::abs(right - below) + r;
  const auto joint = [&](Pt big, Pt small) { return Snap(big + R * Unit(small - big)); };
  const Pt topRight = joint(below, right), topLeft = joint(below, left);
  const Pt bottomLeft = joint(above, left), bottomRight = joint(above, right);
  return {"oval",
          {ArcBetween(bottomRight, topRight, right, r), ArcBetween(topRight, topLeft, below, R),
           ArcBetween(topLeft, bottomLeft, left, r), ArcBetween(bottomLeft, bottomRight, above, R)}};
}

Pocket Obround(SeededRandom& random) {
  const double r = random.Uniform(8, 30), length = random.Uniform(10, 80);
  return {"obround",
          {DrawnLine(0, -r, length, -r), DrawnArc(length, -r, length, r, length, 0, r), DrawnLine(length, r, 0, r),
           DrawnArc(0, r, 0, -r, 0, 0, r)}};
}

Pocket DShape(SeededRandom& random) {
  const double r = random.Uniform(15, 50);
  return {"d", {DrawnArc(r, 0, -r, 0, 0, 0, r), DrawnLine(-r, 0, r, 0)}};
}

// ---- islands, counter-clockwise about the origin

Contour IslandShape(SeededRandom& random, double size, std::string& kind) {
  switch (random.Int(0, 3)) {
    case 0:
      kind = "circle";
      return ArcCircle({0, 0}, size, random.Int(1, 2), random.Uniform(0, 2 * kPi));
    case 1: {
      kind = "square";
      const double w = size * random.Uniform(1.2, 1.9), h = size * random.Uniform(1.2, 1.9);
      return Polygon({{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}});
    }
    case 2:
      kind = "triangle";
      return Polygon({std::polar(size, 0.3), std::polar(size, 0.3 + 2 * kPi / 3), std::polar(size, 0.3 + 4 * kPi / 3)});
    default: {
      kind = "rounded-square";
      const double w = size * 1.6;
      std::vector<double> f(4, size * random.Uniform(0.1, 0.4));
      return FilletedPolygon({{-w / 2, -w / 2}, {w / 2, -w / 2}, {w / 2, w / 2}, {-w / 2, w / 2}}, f);
    }
  }
}

// Points of a contour every `step` mm.
std::vector<Pt> Samples(const Contour& c, double step) {
  std::vector<Pt> out;
  for (const DrawnElement& e : c) {
    const double length = ElementLength(e);
    const int n = std::max(2, static_cast<int>(std::ceil(length / step)));
    for (int i = 0; i < n; ++i) {
      const testsupport::DrawnPoint p = testsupport::PointAlong(e, static_cast<double>(i) / n);
      out.push_back({p.x, p.y});
    }
  }
  return out;
}

// The least distance between two contours (sampled, 0 where they cross).
double Gap(const Contour& a, const Contour& b) {
  double least = 1e300;
  for (const Pt& p : Samples(a, 0.5)) least = std::min(least, testsupport::DistanceFromContour(b, p.real(), p.imag()));
  for (const Pt& p : Samples(b, 0.5)) least = std::min(least, testsupport::DistanceFromContour(a, p.real(), p.imag()));
  return least;
}

bool Inside(const Contour& outer, const Contour& inner) {
  for (const Pt& p : Samples(inner, 2.0)) {
    if (!testsupport::InsideContour(outer, p.real(), p.imag())) return false;
  }
  return true;
}

// The rooms of the region of tool centres at every depth: the job's
// rooms, the same at every depth, or -1 where a keep slightly larger or
// smaller than the tool's parts them differently (borderline), or they
// differ between depths.
int RoomCount(const PocketJob& job) {
  int rooms = -1;
  for (const double z : PocketDepths(job)) {
    testsupport::PocketCut cut = PocketCutOf(job);
    const int n = static_cast<int>(testsupport::CentreRooms(cut, z).size());
    for (const double margin : {-kFitMargin, kFitMargin}) {
      testsupport::PocketCut shifted = cut;
      shifted.toolRadius += margin;
      if (static_cast<int>(testsupport::CentreRooms(shifted, z).size()) != n) return -1;
    }
    if (rooms >= 0 && rooms != n) return -1;
    rooms = n;
  }
  return rooms;
}

std::string Name(std::uint64_t seed) {
  char text[32];
  std::snprintf(text, sizeof text, "pocket-%06llu", static_cast<unsigned long long>(seed));
  return text;
}

// What an attempt may draw: islands (OMIT figures belong to the area cut),
// a step-over that sends the pass lines out of the pocket, and a cut-in
// point on the wall (a cut along the walls comes down inside, off them: a
// point on the wall is refused, the tool's centre would stand in it).
struct AttemptRules {
  bool islands = true;
  bool outwards = true;
  bool cutInOnWall = true;
};

// One attempt at a job; false where the shape is not a drawing to cut.
bool Attempt(SeededRandom& random, PocketJob& job, std::string& features, AttemptRules rules = {}) {
  const std::vector<double> tools = {6, 8, 10, 12, 16};
  job.toolDiameter = random.Pick(tools);
  const double tool = job.toolDiameter;
  Pocket pocket;
  switch (random.Int(0, 8)) {
    case 0: pocket = Rectangle(random); break;
    case 1: pocket = LShape(random); break;
    case 2: pocket = Star(random); break;
    case 3:
    case 4: {
      // A neck round the tool's width: narrower, about as wide, wider.
      const double neck = tool * random.Uniform(0.6, 1.8);
      pocket = Rooms(random, neck);
      break;
    }
    case 5: pocket = CircleOfArcs(random); break;
    case 6: pocket = Oval(random); break;
    case 7: pocket = Obround(random); break;
    default: pocket = DShape(random); break;
  }
  if (pocket.contour.empty()) return false;
  features = pocket.family;
  // Islands: inside the pocket, apart from its wall and each other; some
  // near the wall, some near each other.
  const int islands = random.Chance(0.35) || !rules.islands ? 0 : random.Int(1, 3);
  std::vector<PocketIslandJob> placed;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const Pt& p : Samples(pocket.contour, 1.0)) {
    x0 = std::min(x0, p.real()), x1 = std::max(x1, p.real());
    y0 = std::min(y0, p.imag()), y1 = std::max(y1, p.imag());
  }
  for (int i = 0; i < islands; ++i) {
    for (int tries = 0; tries < 40; ++tries) {
      std::string kind;
      const double size = random.Uniform(3, std::max(3.5, 0.2 * std::min(x1 - x0, y1 - y0)));
      Contour shape = IslandShape(random, size, kind);
      if (shape.empty()) continue;
      const Pt at{random.Uniform(x0, x1), random.Uniform(y0, y1)};
      shape = Placed(shape, random.Uniform(0, 2 * kPi), Snap(at));
      if (!Inside(pocket.contour, shape)) continue;
      const double wallGap = Gap(pocket.contour, shape);
      if (wallGap < 0.3 * tool) continue;
      bool apart = true;
      for (const PocketIslandJob& other : placed) apart = apart && Gap(other.contour, shape) >= 0.3 * tool;
      if (!apart) continue;
      if (random.Chance(0.5)) shape = Reverse(shape);
      const double top = random.Chance(0.8) ? 0.0 : random.Pick(std::vector<double>{5.0, -3.0});
      placed.push_back({shape, top});
      features += " island-" + kind;
      if (wallGap < 1.5 * tool) features += "-near-wall";
      break;
    }
  }
  job.islands = placed;
  // The whole drawing turned and moved.
  const double angle = random.Chance(0.5) ? 0.0 : random.Uniform(0, 2 * kPi);
  const Pt shift = random.Chance(0.6) ? Pt{0, 0} : Pt{random.Uniform(-200, 200), random.Uniform(-200, 200)};
  job.pocket = Placed(Rotated(pocket.contour, static_cast<std::size_t>(random.Int(0, 7))), angle, shift);
  for (PocketIslandJob& island : job.islands) island.contour = Placed(island.contour, angle, shift);
  // Drawn clockwise: the step-over's sign turns with it, so that the lines
  // still advance into the pocket; now and then it does not (the run must
  // refuse).
  const bool clockwise = random.Chance(0.3);
  if (clockwise) job.pocket = Reverse(job.pocket);
  job.stepOver = tool * random.Uniform(0.3, 0.8);
  if (clockwise) job.stepOver = -job.stepOver;
  const bool outwards = random.Chance(0.04) && rules.outwards;
  if (outwards) job.stepOver = -job.stepOver;
  job.stepOver = std::round(job.stepOver * 1000.0) / 1000.0;
  job.wallStock = random.Chance(0.3) ? random.Pick(std::vector<double>{0.2, 0.5, 1.0}) : 0.0;
  job.islandStock = !job.islands.empty() && random.Chance(0.3) ? random.Pick(std::vector<double>{0.3, 1.0}) : 0.0;
  job.passes = random.Chance(0.3) ? PocketPasses::kZRepeat : PocketPasses::kOne;
  // The cut-in point: a joint of the pocket, the middle of an element, or
  // a place inside the region of tool centres.
  const int rooms = RoomCount(job);
  if (rooms < 0) return false;
  const int where = rules.cutInOnWall ? random.Int(0, 2) : 2;
  if (where == 2 && rooms > 0) {
    const std::vector<testsupport::CentreRoom> inside = testsupport::CentreRooms(PocketCutOf(job), PocketDepths(job).back());
    const testsupport::CentreRoom& room = inside[static_cast<std::size_t>(random.Int(0, static_cast<int>(inside.size()) - 1))];
    job.cutIn = {Snap(room.inside[0]), Snap(room.inside[1])};
    features += " cut-in-inside";
  } else {
    const DrawnElement& e = job.pocket[static_cast<std::size_t>(random.Int(0, static_cast<int>(job.pocket.size()) - 1))];
    const testsupport::DrawnPoint p = testsupport::PointAlong(e, where == 0 ? 0.0 : 0.5);
    job.cutIn = {Snap(p.x), Snap(p.y)};
    features += where == 0 ? " cut-in-joint" : std::string(" cut-in-mid-") + (e.radius == 0.0 ? "line" : "arc");
  }
  job.mustRefuse = rooms == 0 || outwards;
  if (outwards) features += " outwards";
  if (rooms == 0) features += " no-room";
  if (rooms > 1) features += " rooms-" + std::to_string(rooms);
  return true;
}

}  // namespace

PocketJob GeneratePocketJob(std::uint64_t seed) {
  SeededRandom random(seed * 0x5851F42D4C957F2Dull + 0x14057B7EF767814Full);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    PocketJob job;
    std::string features;
    if (!Attempt(random, job, features)) continue;
    job.name = Name(seed);
    (void)features;
    return job;
  }
  throw std::runtime_error("no pocket for seed " + std::to_string(seed));
}

namespace {

// The box round a contour: x0, y0, x1, y1.
std::array<double, 4> Box(const Contour& c) {
  std::array<double, 4> box{1e300, 1e300, -1e300, -1e300};
  for (const Pt& p : Samples(c, 1.0)) {
    box[0] = std::min(box[0], p.real()), box[1] = std::min(box[1], p.imag());
    box[2] = std::max(box[2], p.real()), box[3] = std::max(box[3], p.imag());
  }
  return box;
}

// A 2.5-axis job: a pocket of the families above, drawn either way round,
// without islands, its traverse cut round its walls at the reference Z (or
// in depth passes); now and then a compound of two or three such pockets
// side by side a few millimetres apart, the same tool, stock and passes for
// all, the first entered at the cut-in point.
bool Axis25Attempt(SeededRandom& random, PocketJob& job) {
  const AttemptRules rules{.islands = false, .outwards = false, .cutInOnWall = false};
  std::string features;
  if (!Attempt(random, job, features, rules)) return false;
  job.definition = PocketDefinition::kAxis25;
  if (!random.Chance(0.4)) return true;
  if (job.mustRefuse) return false;  // a compound's first member the tool fits nowhere in
  job.definition = PocketDefinition::kCompound;
  const int members = random.Int(2, 3);
  std::array<double, 4> last = Box(job.pocket);
  for (int m = 1; m < members; ++m) {
    PocketJob member;
    if (!Attempt(random, member, features, rules)) return false;
    const std::array<double, 4> box = Box(member.pocket);
    const Pt shift = Snap(Pt{last[2] + random.Uniform(2.0, 20.0) - box[0], last[1] + random.Uniform(-20.0, 20.0) - box[1]});
    Contour placed = Placed(member.pocket, 0.0, shift);
    // Each member on its own with the compound's tool, stock and passes:
    // the tool fits somewhere in it, and not on the edge of fitting.
    PocketJob alone = job;
    alone.definition = PocketDefinition::kAxis25;
    alone.pocket = placed;
    if (RoomCount(alone) < 1) return false;
    job.morePockets.push_back(placed);
    last = Box(placed);
  }
  return true;
}

}  // namespace

PocketJob GenerateAxis25PocketJob(std::uint64_t seed) {
  SeededRandom random(seed * 0x2545F4914F6CDD1Dull + 0x9E3779B97F4A7C15ull);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    PocketJob job;
    if (!Axis25Attempt(random, job)) continue;
    char name[32];
    std::snprintf(name, sizeof name, "axis25-%06llu", static_cast<unsigned long long>(seed));
    job.name = name;
    return job;
  }
  throw std::runtime_error("no 2.5-axis job for seed " + std::to_string(seed));
}

std::vector<PocketJob> GeneratedAxis25Jobs(int shard, int shards) {
  std::vector<PocketJob> jobs;
  for (std::uint64_t seed = kAxis25CiFirstSeed + static_cast<std::uint64_t>(shard);
       seed < kAxis25CiFirstSeed + kAxis25CiSeedCount; seed += static_cast<std::uint64_t>(shards)) {
    jobs.push_back(GenerateAxis25PocketJob(seed));
  }
  return jobs;
}

std::vector<PocketJob> GeneratedPocketJobs(int shard, int shards) {
  std::vector<PocketJob> jobs;
  for (std::uint64_t seed = kPocketCiFirstSeed + static_cast<std::uint64_t>(shard);
       seed < kPocketCiFirstSeed + kPocketCiSeedCount; seed += static_cast<std::uint64_t>(shards)) {
    jobs.push_back(GeneratePocketJob(seed));
  }
  return jobs;
}

}  // namespace dorn::test
