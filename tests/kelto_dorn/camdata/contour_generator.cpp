#include "tests/kelto_dorn/camdata/contour_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

namespace dorn::test {

namespace {

using testsupport::DrawnArc;
using testsupport::DrawnElement;
using testsupport::DrawnLine;
// Points and directions of the plane as complex numbers: a product turns.
using Pt = std::complex<double>;

constexpr double kPi = std::numbers::pi;
// Generated coordinates lie on a grid of a millionth of a millimetre within
// +-9999, so the ten digits a fixture prints are the shape exactly.
constexpr double kGridPerMm = 1e6;
// Elements meet, and an arc's ends lie on its circle, within this (mm):
// the grid's rounding and no more.
constexpr double kJoinTolerance = 1e-5;
// The shortest element drawn (mm): the named corpus's shortest chamfer and
// step are 0.01.
constexpr double kShortestElement = 0.005;
// Two elements apart along the contour stay this far from each other (mm),
// or half the contour between them where that is shorter.
constexpr double kClearance = 0.2;
// A joint turns at most this (degrees); beyond it the contour folds back
// into a spike of no width.
constexpr double kSharpestTurn = 170.0;
// The tool's radius is tried this much smaller and larger (mm): a neck that
// the one fits and the other does not is borderline.
constexpr double kFitMargin = 0.1;
// A job's cut-in and exit points stand at least this much more than the
// tool's radius from every wall (mm): the tool comes down there.
constexpr double kToPointClearance = 0.05;
// A seed tries this many shapes before it gives up (none has needed more
// than a handful).
constexpr int kAttempts = 500;

// ---- numbers

// splitmix64: a fixed sequence from a seed, the same on every platform
// (the standard distributions are not).
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [lo, hi).
  double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // In [lo, hi], both included.
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::uint64_t state_;
};

// The grid point nearest v: dividing (not multiplying by 1e-6, which is
// inexact) gives the double a printed fixture reads back as.
double Snap(double v) { return std::round(v * kGridPerMm) / kGridPerMm; }
Pt Snap(Pt p) { return {Snap(p.real()), Snap(p.imag())}; }
double Dot(Pt a, Pt b) { return (std::conj(a) * b).real(); }
double Cross(Pt a, Pt b) { return (std::conj(a) * b).imag(); }
Pt Unit(Pt v) { return v / std::abs(v); }
constexpr Pt kLeft{0.0, 1.0};  // times a direction: its left normal

// ---- drawn elements

Pt Start(const DrawnElement& e) { return {e.x0, e.y0}; }
Pt End(const DrawnElement& e) { return {e.x1, e.y1}; }
Pt Centre(const DrawnElement& e) { return {e.cx, e.cy}; }
bool IsArc(const DrawnElement& e) { return e.radius != 0.0; }
double Turn(const DrawnElement& e) { return e.radius > 0.0 ? 1.0 : -1.0; }
double Sweep(const DrawnElement& e) { return ElementLength(e) / std::fabs(e.radius); }

DrawnElement LineBetween(Pt a, Pt b) { return DrawnLine(a.real(), a.imag(), b.real(), b.imag()); }
// An arc of `radius` (its sign the turn) about `c` from a to b.
DrawnElement ArcBetween(Pt a, Pt b, Pt c, double radius) {
  return DrawnArc(a.real(), a.imag(), b.real(), b.imag(), c.real(), c.imag(), radius);
}

// The unit tangent in the drawn direction where the element starts (s 0)
// or ends (s 1).
Pt TangentAt(const DrawnElement& e, double s) {
  if (!IsArc(e)) return Unit(End(e) - Start(e));
  const Pt p = s == 0.0 ? Start(e) : End(e);
  return Turn(e) * kLeft * Unit(p - Centre(e));
}

// The point at `s` of the way along an arc.
Pt ArcPoint(const DrawnElement& e, double s) {
  const double angle = std::arg(Start(e) - Centre(e)) + Turn(e) * s * Sweep(e);
  return Centre(e) + std::polar(std::fabs(e.radius), angle);
}

// Whether p, a point of the element's line or circle, lies on the element.
bool Within(const DrawnElement& e, Pt p) {
  constexpr double kAngleSlack = 1e-9, kSlack = 1e-9;
  if (!IsArc(e)) {
    const Pt v = End(e) - Start(e);
    const double t = Dot(p - Start(e), v) / std::norm(v);
    return t >= -kSlack && t <= 1.0 + kSlack;
  }
  double along = Turn(e) * (std::arg(p - Centre(e)) - std::arg(Start(e) - Centre(e)));
  along = std::fmod(along, 2.0 * kPi);
  if (along < 0.0) along += 2.0 * kPi;
  return along <= Sweep(e) + kAngleSlack || along >= 2.0 * kPi - kAngleSlack;
}

// The points the lines or circles of two elements share, both lying on the
// elements. Lines along one another and arcs of one circle share the ends
// of their overlap.
std::vector<Pt> Crossings(const DrawnElement& e, const DrawnElement& f) {
  std::vector<Pt> points;
  auto keep = [&](Pt p) {
    if (Within(e, p) && Within(f, p)) points.push_back(p);
  };
  auto overlapEnds = [&]() {
    for (const Pt p : {Start(e), End(e)}) {
      if (Within(f, p)) points.push_back(p);
    }
    for (const Pt p : {Start(f), End(f)}) {
      if (Within(e, p)) points.push_back(p);
    }
  };
  if (!IsArc(e) && !IsArc(f)) {
    const Pt a = Start(e), u = End(e) - a, b = Start(f), v = End(f) - b;
    const double denominator = Cross(u, v);
    if (std::fabs(denominator) < 1e-12 * std::abs(u) * std::abs(v)) {
      if (std::fabs(Cross(u, b - a)) < 1e-9 * std::abs(u)) overlapEnds();
      return points;
    }
    keep(a + (Cross(b - a, v) / denominator) * u);
    return points;
  }
  if (IsArc(e) != IsArc(f)) {
    const DrawnElement& line = IsArc(e) ? f : e;
    const DrawnElement& arc = IsArc(e) ? e : f;
    const Pt a = Start(line), u = Unit(End(line) - a), c = Centre(arc);
    const double r = std::fabs(arc.radius);
    const double along = Dot(c - a, u), across = Cross(u, c - a);
    const double h2 = r * r - across * across;
    if (h2 < 0.0) return points;
    const double h = std::sqrt(h2);
    keep(a + (along - h) * u);
    if (h > 0.0) keep(a + (along + h) * u);
    return points;
  }
  const Pt c1 = Centre(e), c2 = Centre(f);
  const double r1 = std::fabs(e.radius), r2 = std::fabs(f.radius), d = std::abs(c2 - c1);
  if (d < 1e-9) {
    if (std::fabs(r1 - r2) < 1e-9) overlapEnds();
    return points;
  }
  if (d > r1 + r2 || d < std::fabs(r1 - r2)) return points;
  const double along = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
  const Pt u = (c2 - c1) / d;
  keep(c1 + along * u + h * kLeft * u);
  if (h > 0.0) keep(c1 + along * u - h * kLeft * u);
  return points;
}

// How far p lies from the element.
double DistanceTo(const DrawnElement& e, Pt p) {
  if (!IsArc(e)) {
    const Pt a = Start(e), v = End(e) - a;
    const double t = std::clamp(Dot(p - a, v) / std::norm(v), 0.0, 1.0);
    return std::abs(p - (a + t * v));
  }
  const Pt fromCentre = p - Centre(e);
  const double r = std::fabs(e.radius);
  if (std::abs(fromCentre) > 1e-12 && Within(e, Centre(e) + r * Unit(fromCentre))) {
    return std::fabs(std::abs(fromCentre) - r);
  }
  return std::min(std::abs(p - Start(e)), std::abs(p - End(e)));
}

// How near two elements come: 0 where they share a point; otherwise the
// least of the distances from each one's ends to the other and those of the
// pairs of points where one normal meets both (through an arc's centre).
double DistanceBetween(const DrawnElement& e, const DrawnElement& f) {
  if (!Crossings(e, f).empty()) return 0.0;
  double best = std::numeric_limits<double>::infinity();
  for (const Pt p : {Start(e), End(e)}) best = std::min(best, DistanceTo(f, p));
  for (const Pt p : {Start(f), End(f)}) best = std::min(best, DistanceTo(e, p));
  auto pair = [&](Pt p, Pt q) {
    if (Within(e, p) && Within(f, q)) best = std::min(best, std::abs(p - q));
  };
  if (IsArc(e) && IsArc(f)) {
    const Pt c1 = Centre(e), c2 = Centre(f);
    if (std::abs(c2 - c1) > 1e-12) {
      const Pt u = Unit(c2 - c1);
      for (const double s1 : {-1.0, 1.0}) {
        for (const double s2 : {-1.0, 1.0}) pair(c1 + s1 * std::fabs(e.radius) * u, c2 + s2 * std::fabs(f.radius) * u);
      }
    }
  } else if (IsArc(e) != IsArc(f)) {
    const DrawnElement& line = IsArc(e) ? f : e;
    const DrawnElement& arc = IsArc(e) ? e : f;
    const Pt a = Start(line), u = Unit(End(line) - a), c = Centre(arc);
    const Pt foot = a + Dot(c - a, u) * u;
    if (std::abs(foot - c) > 1e-12) {
      const Pt onArc = c + std::fabs(arc.radius) * Unit(foot - c);
      if (Within(line, foot) && Within(arc, onArc)) best = std::min(best, std::abs(foot - onArc));
    }
  }
  return best;
}

std::string Describe(const char* what, std::size_t i, std::size_t j, double amount) {
  char text[160];
  std::snprintf(text, sizeof text, "elements %zu and %zu %s (%.6f)", i, j, what, amount);
  return text;
}

// ---- shapes

// A polygon's corner as it is drawn: sharp, rounded by a fillet of `size`,
// or cut by a chamfer whose legs are `size` long. A fillet that `slips`
// starts that far (radians) round its circle from where it touches the side
// before it: that joint is near-tangent instead of tangent.
enum class CornerKind { kSharp, kFillet, kChamfer };
struct Corner {
  CornerKind kind = CornerKind::kSharp;
  double size = 0.0;
  double slip = 0.0;
};

// A shape being made: its elements (a closed one counter-clockwise), and
// what went into it.
struct Shape {
  Contour contour;
  std::set<std::string> features;
};

// The sides of a polygon with its corners drawn as asked; a corner whose
// fillet or chamfer does not fit in 0.4 of its shorter side is made
// smaller to fit. Lines that were whole sides are marked in `sides`.
Contour DrawPolygon(const std::vector<Pt>& points, const std::vector<Corner>& corners, double toolRadius,
                    std::vector<bool>& sides, std::set<std::string>& features) {
  const std::size_t n = points.size();
  std::vector<Pt> in(n), out(n);
  std::vector<DrawnElement> cornerElement(n);
  std::vector<bool> hasCorner(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    const Pt v = points[i], before = points[(i + n - 1) % n], after = points[(i + 1) % n];
    const Pt din = Unit(v - before), dout = Unit(after - v);
    const double turn = std::arg(dout / din);
    const double room = 0.4 * std::min(std::abs(v - before), std::abs(after - v));
    in[i] = out[i] = v;
    const Corner& c = corners[i];
    if (c.kind == CornerKind::kSharp || std::fabs(turn) < 1e-3 || std::fabs(turn) > kSharpestTurn * kPi / 180.0) continue;
    if (c.kind == CornerKind::kFillet) {
      const double halfTan = std::tan(std::fabs(turn) / 2.0);
      const double radius = std::min(c.size, room / halfTan);
      if (radius < 0.05) continue;
      const double t = radius * halfTan;
      in[i] = v - t * din, out[i] = v + t * dout;
      const double side = turn > 0.0 ? 1.0 : -1.0;
      const Pt centre = in[i] + side * radius * kLeft * din;
      if (c.slip != 0.0) {
        in[i] = centre + std::polar(radius, std::arg(in[i] - centre) - side * c.slip);
        features.insert("near-tangent");
      }
      cornerElement[i] = ArcBetween(in[i], out[i], centre, side * radius);
      features.insert(radius < toolRadius ? "fillet-below-tool" : "fillet");
    } else {
      const double legs = std::min(c.size, room);
      in[i] = v - legs * din, out[i] = v + legs * dout;
      cornerElement[i] = LineBetween(in[i], out[i]);
      features.insert("chamfer");
      if (legs < 2.0) features.insert("short-element");
    }
    hasCorner[i] = true;
  }
  Contour contour;
  sides.clear();
  for (std::size_t i = 0; i < n; ++i) {
    if (hasCorner[i]) {
      contour.push_back(cornerElement[i]);
      sides.push_back(false);
    }
    contour.push_back(LineBetween(out[i], in[(i + 1) % n]));
    sides.push_back(true);
  }
  return contour;
}

// The arc from a to b that bulges `sagitta` to the right of the travel
// (outwards of a counter-clockwise shape; negative: to the left).
DrawnElement Bulge(Pt a, Pt b, double sagitta) {
  const double chord = std::abs(b - a);
  const double radius = (chord * chord / 4.0 + sagitta * sagitta) / (2.0 * sagitta);
  const Pt right = -kLeft * Unit(b - a);
  const Pt centre = 0.5 * (a + b) + (sagitta - radius) * right;
  // A centre to the left of the travel turns it counter-clockwise.
  return ArcBetween(a, b, centre, radius);
}

// Points round the origin at increasing angles: a polygon that is simple
// however its radii vary.
std::vector<Pt> StarPoints(SeededRandom& random, int n, double size, double spread) {
  std::vector<Pt> points;
  for (int k = 0; k < n; ++k) {
    const double angle = 2.0 * kPi * (k + random.Uniform(-0.3, 0.3)) / n;
    points.push_back(std::polar(size * random.Uniform(1.0 - spread, 1.0), angle));
  }
  return points;
}

// Points added along the sides: a collinear split, a kink of a small turn
// (a near-tangent joint), a step of 0.01 to 4 across the side.
std::vector<Pt> DecorateSides(SeededRandom& random, const std::vector<Pt>& points, double chance,
                              std::set<std::string>& features) {
  std::vector<Pt> result;
  std::vector<Pt> p = points;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    result.push_back(p[i]);
    const Pt a = p[i], b = p[(i + 1) % n];
    const double length = std::abs(b - a);
    if (length < 10.0 || !random.Chance(chance)) continue;
    const Pt along = Unit(b - a);
    const double f = random.Uniform(0.25, 0.75);
    switch (random.Int(0, 2)) {
      case 0:
        result.push_back(a + f * (b - a));
        features.insert("collinear-split");
        break;
      case 1: {
        // A turn of 0.005 to 2 degrees, either way, at the point.
        const double turn = random.Pick(std::vector<double>{0.005, 0.05, 0.5, 2.0}) * kPi / 180.0;
        const double offset = (random.Chance(0.5) ? 1.0 : -1.0) * std::min(f, 1.0 - f) * length * std::tan(turn / 2.0);
        result.push_back(a + f * (b - a) + offset * kLeft * along);
        features.insert("near-tangent");
        break;
      }
      default: {
        // A step across the side; the far corner moves with it, so the
        // last side (whose far corner is the first point) has none.
        if (i + 1 == n) break;
        const double size = random.Pick(std::vector<double>{0.01, 0.1, 0.5, 1.0, 2.0, 4.0});
        const Pt across = (random.Chance(0.5) ? 1.0 : -1.0) * size * kLeft * along;
        result.push_back(a + f * (b - a));
        result.push_back(a + f * (b - a) + across);
        p[i + 1] += across;
        features.insert("step");
        if (size <= 2.0) features.insert("short-element");
        break;
      }
    }
  }
  return result;
}

// Corners for a polygon: fillets of radii below and above the tool's (a
// quarter of them slipping by 0.01 to 1 degree either way), chamfers of
// 0.01 to 8, or none.
std::vector<Corner> PickCorners(SeededRandom& random, std::size_t n, double toolRadius, double chance) {
  std::vector<Corner> corners(n);
  for (Corner& c : corners) {
    if (!random.Chance(chance)) continue;
    if (random.Chance(0.65)) {
      c.kind = CornerKind::kFillet;
      c.size = random.Pick(std::vector<double>{random.Uniform(0.2, 0.95) * toolRadius, random.Uniform(1.0, 3.0) * toolRadius,
                                               random.Uniform(0.5, 25.0)});
      if (random.Chance(0.25)) {
        const double degrees = random.Pick(std::vector<double>{0.01, 0.1, 1.0});
        c.slip = (random.Chance(0.5) ? degrees : -degrees) * kPi / 180.0;
      }
    } else {
      c.kind = CornerKind::kChamfer;
      c.size = random.Pick(std::vector<double>{0.01, 0.1, 1.0, 2.0, 4.0, random.Uniform(0.5, 8.0)});
    }
  }
  return corners;
}

// Some whole sides bulged into arcs, outwards or (a third of them) in.
// The shallowest bulge, 0.03 of the chord, keeps the radius below about
// four chords.
void BulgeSides(SeededRandom& random, Contour& contour, const std::vector<bool>& sides, double chance,
                std::set<std::string>& features) {
  for (std::size_t i = 0; i < contour.size(); ++i) {
    DrawnElement& e = contour[i];
    if (!sides[i] || !random.Chance(chance)) continue;
    const double chord = ElementLength(e);
    if (chord < 2.0) continue;
    const double sagitta = chord * random.Uniform(0.03, 0.35);
    e = Bulge(Start(e), End(e), random.Chance(0.35) ? -sagitta : sagitta);
    features.insert("arc-side");
  }
}

// Some arcs split into two or three arcs of one circle, one piece now and
// then only 0.01 to 0.5 long.
void SplitArcs(SeededRandom& random, Contour& contour, double chance, std::set<std::string>& features) {
  Contour result;
  for (const DrawnElement& e : contour) {
    if (!IsArc(e) || ElementLength(e) < 1.5 || !random.Chance(chance)) {
      result.push_back(e);
      continue;
    }
    const double length = ElementLength(e);
    std::vector<double> cuts;
    if (random.Chance(0.3)) {
      const double piece = random.Pick(std::vector<double>{0.01, 0.1, 0.5}) / length;
      cuts.push_back(random.Chance(0.5) ? piece : 1.0 - piece);
      features.insert("short-element");
    } else {
      const int pieces = random.Int(2, 3);
      for (int k = 1; k < pieces; ++k) cuts.push_back((k + random.Uniform(-0.3, 0.3)) / pieces);
    }
    Pt from = Start(e);
    for (const double s : cuts) {
      const Pt to = ArcPoint(e, s);
      result.push_back(ArcBetween(from, to, Centre(e), e.radius));
      from = to;
    }
    result.push_back(ArcBetween(from, End(e), Centre(e), e.radius));
    features.insert("split-arc");
  }
  contour = std::move(result);
}

// A polygon of 3 to 12 corners, its sides split, kinked and stepped, its
// corners filleted and chamfered, some sides bulged.
Shape PolygonShape(SeededRandom& random, double toolRadius) {
  Shape shape;
  const int corners = random.Int(3, 12);
  const double size = random.Uniform(30.0, 80.0), spread = random.Uniform(0.0, 0.5);
  const std::vector<Pt> star = StarPoints(random, corners, size, spread);
  const std::vector<Pt> points = DecorateSides(random, star, 0.3, shape.features);
  std::vector<bool> sides;
  const std::vector<Corner> drawn = PickCorners(random, points.size(), toolRadius, 0.45);
  shape.contour = DrawPolygon(points, drawn, toolRadius, sides, shape.features);
  BulgeSides(random, shape.contour, sides, 0.2, shape.features);
  return shape;
}

// A blob of 2 to 7 arcs meeting at corners (and now and then one side
// straight or bulged inwards).
Shape BlobShape(SeededRandom& random) {
  Shape shape;
  const int corners = random.Int(2, 7);
  const double size = random.Uniform(20.0, 70.0), spread = random.Uniform(0.0, 0.3);
  const std::vector<Pt> points = StarPoints(random, corners, size, spread);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Pt a = points[i], b = points[(i + 1) % points.size()];
    const double chord = std::abs(b - a);
    // Two points make a lens: both sides must bulge out.
    const double sagitta = points.size() > 2 && random.Chance(0.15) ? -chord * random.Uniform(0.03, 0.2)
                                                                    : chord * random.Uniform(0.08, 0.45);
    shape.contour.push_back(points.size() > 2 && random.Chance(0.1) ? LineBetween(a, b) : Bulge(a, b, sagitta));
  }
  shape.features.insert("arcs");
  return shape;
}

// A circle of one to four arcs from a random angle.
Shape CircleShape(SeededRandom& random) {
  Shape shape;
  const double radius = random.Uniform(10.0, 60.0), from = random.Uniform(0.0, 2.0 * kPi);
  const int parts = random.Int(1, 4);
  std::vector<Pt> points;
  for (int k = 0; k < parts; ++k) points.push_back(std::polar(radius, from + 2.0 * kPi * k / parts));
  for (int k = 0; k < parts; ++k) {
    shape.contour.push_back(ArcBetween(points[k], points[(k + 1) % parts], 0.0, radius));
  }
  shape.features.insert(parts == 1 ? "circle" : "split-arc");
  return shape;
}

// A circular segment: an arc of 40 to 320 degrees and its chord, the chord
// now and then bulged (a lens or a rounded D).
Shape SegmentShape(SeededRandom& random) {
  Shape shape;
  const double radius = random.Uniform(12.0, 60.0), sweep = random.Uniform(40.0, 320.0) * kPi / 180.0;
  const double from = random.Uniform(0.0, 2.0 * kPi);
  const Pt a = std::polar(radius, from), b = std::polar(radius, from + sweep);
  shape.contour.push_back(ArcBetween(a, b, 0.0, radius));
  if (random.Chance(0.25)) {
    const double sagitta = std::abs(b - a) * random.Uniform(0.03, 0.3);
    shape.contour.push_back(Bulge(b, a, random.Chance(0.3) ? -sagitta : sagitta));
    shape.features.insert("lens");
  } else {
    shape.contour.push_back(LineBetween(b, a));
  }
  shape.features.insert("segment");
  return shape;
}

// A rectangle with a channel from its top side: outwards to a lobe (a
// pocket's neck) or inwards to a keyhole (a boss's); the channel narrower
// than the tool or wider, the lobe or keyhole now and then left out (a
// notch or a tab).
Shape NeckShape(SeededRandom& random, double tool) {
  Shape shape;
  const bool narrow = random.Chance(0.5);
  const double w = tool * (narrow ? random.Uniform(0.45, 0.85) : random.Uniform(1.2, 2.5));
  const double channel = random.Uniform(5.0, 30.0);
  const bool chamber = random.Chance(0.75);
  const double cw = std::max(w + 2.0 * tool, random.Uniform(20.0, 50.0)), ch = chamber ? random.Uniform(15.0, 40.0) : 0.0;
  const bool inwards = random.Chance(0.5);
  const double width = std::max(cw + 20.0, random.Uniform(60.0, 140.0));
  const double height = inwards ? channel + ch + random.Uniform(15.0, 50.0) : random.Uniform(30.0, 100.0);
  const double x = random.Uniform(0.5 * cw + 5.0, width - 0.5 * cw - 5.0);
  const double s = inwards ? -1.0 : 1.0;  // which way the channel runs from the top side
  const double end = height + s * channel;
  std::vector<Pt> points = {{0, 0}, {width, 0}, {width, height}, {x + w / 2, height}, {x + w / 2, end}};
  if (chamber) points.insert(points.end(), {{x + cw / 2, end}, {x + cw / 2, end + s * ch}, {x - cw / 2, end + s * ch}, {x - cw / 2, end}});
  points.insert(points.end(), {{x - w / 2, end}, {x - w / 2, height}, {0, height}});
  std::vector<bool> sides;
  const std::vector<Corner> drawn = PickCorners(random, points.size(), tool / 2, 0.2);
  shape.contour = DrawPolygon(points, drawn, tool / 2, sides, shape.features);
  BulgeSides(random, shape.contour, sides, 0.1, shape.features);
  shape.features.insert(std::string(narrow ? "neck-narrow" : "neck-wide") + (inwards ? "-inwards" : "-outwards"));
  if (!chamber) shape.features.insert("notch");
  return shape;
}

// ---- the grown families

// The shortest element the grown families draw (mm): micro chamfers and
// steps of 0.002.
constexpr double kShortestGrownElement = 0.002;

// An arc of 350 to 359.99 degrees closed across its gap by a short chord,
// a notch of two sides pointing at its centre, or a short bulge; now and
// then drawn as two to five arcs of its circle.
Shape NearFullArcShape(SeededRandom& random) {
  Shape shape;
  const double radius = random.Uniform(10.0, 60.0);
  const double chord = std::min(random.Pick(std::vector<double>{0.0255, 0.05, 0.2, 1.0, 3.0, 8.0}),
                                2.0 * radius * std::sin(5.0 * kPi / 180.0));
  const double gap = 2.0 * std::asin(chord / (2.0 * radius)), from = random.Uniform(0.0, 2.0 * kPi);
  const Pt a = std::polar(radius, from + gap / 2.0), b = std::polar(radius, from - gap / 2.0);
  const int pieces = random.Chance(0.35) ? random.Int(2, 5) : 1;
  Pt at = a;
  for (int k = 1; k <= pieces; ++k) {
    const Pt to = k == pieces ? b : std::polar(radius, from + gap / 2.0 + (2.0 * kPi - gap) * (k + random.Uniform(-0.3, 0.3)) / pieces);
    shape.contour.push_back(ArcBetween(at, to, 0.0, radius));
    at = to;
  }
  const double closing = random.Uniform(0.0, 1.0);
  if (closing < 0.6 || chord < 0.2) {
    shape.contour.push_back(LineBetween(b, a));
  } else if (closing < 0.85) {
    const Pt tip = std::polar(radius - random.Uniform(0.5, std::min(5.0, 0.5 * radius)), from);
    shape.contour.push_back(LineBetween(b, tip));
    shape.contour.push_back(LineBetween(tip, a));
    shape.features.insert("notch");
  } else {
    shape.contour.push_back(Bulge(b, a, chord * random.Uniform(0.05, 0.3)));
    shape.features.insert("lens");
  }
  shape.features.insert(pieces > 1 ? "near-full-arc-in-pieces" : "near-full-arc");
  return shape;
}

// A rectangle with a channel as NeckShape makes it, the channel within a
// tenth of the tool's diameter of the tool's width either way.
Shape SlotShape(SeededRandom& random, double tool) {
  Shape shape;
  const double w = tool * random.Uniform(0.9, 1.1);
  const double channel = random.Uniform(5.0, 30.0);
  const bool chamber = random.Chance(0.7);
  const double cw = std::max(w + 2.0 * tool, random.Uniform(20.0, 50.0)), ch = chamber ? random.Uniform(15.0, 40.0) : 0.0;
  const bool inwards = random.Chance(0.5);
  const double width = std::max(cw + 20.0, random.Uniform(60.0, 140.0));
  const double height = inwards ? channel + ch + random.Uniform(15.0, 50.0) : random.Uniform(30.0, 100.0);
  const double x = random.Uniform(0.5 * cw + 5.0, width - 0.5 * cw - 5.0);
  const double s = inwards ? -1.0 : 1.0;
  const double end = height + s * channel;
  std::vector<Pt> points = {{0, 0}, {width, 0}, {width, height}, {x + w / 2, height}, {x + w / 2, end}};
  if (chamber) points.insert(points.end(), {{x + cw / 2, end}, {x + cw / 2, end + s * ch}, {x - cw / 2, end + s * ch}, {x - cw / 2, end}});
  points.insert(points.end(), {{x - w / 2, end}, {x - w / 2, height}, {0, height}});
  std::vector<bool> sides;
  const std::vector<Corner> drawn = PickCorners(random, points.size(), tool / 2, 0.2);
  shape.contour = DrawPolygon(points, drawn, tool / 2, sides, shape.features);
  shape.features.insert(std::string(chamber ? "keyhole" : "slot") + "-near-tool" + (inwards ? "-inwards" : "-outwards"));
  return shape;
}

// A polygon whose sides are drawn as three to eight pieces, each joint
// bending by a millionth to a hundredth of a radian either way.
Shape SplitSidesShape(SeededRandom& random, double toolRadius) {
  Shape shape;
  const std::vector<Pt> star = StarPoints(random, random.Int(3, 9), random.Uniform(30.0, 80.0), random.Uniform(0.0, 0.4));
  std::vector<Pt> points;
  for (std::size_t i = 0; i < star.size(); ++i) {
    const Pt a = star[i], b = star[(i + 1) % star.size()];
    points.push_back(a);
    const int pieces = random.Int(3, 8);
    const double bend = random.Pick(std::vector<double>{1e-6, 1e-5, 1e-4, 1e-3, 1e-2});
    for (int k = 1; k < pieces; ++k) {
      const double f = (k + random.Uniform(-0.2, 0.2)) / pieces;
      const double aside = (random.Chance(0.5) ? 1.0 : -1.0) * bend * std::abs(b - a) / pieces;
      points.push_back(a + f * (b - a) + aside * kLeft * Unit(b - a));
    }
  }
  std::vector<bool> sides;
  const std::vector<Corner> drawn = PickCorners(random, points.size(), toolRadius, 0.15);
  shape.contour = DrawPolygon(points, drawn, toolRadius, sides, shape.features);
  shape.features.insert("split-sides");
  return shape;
}

// A polygon with micro chamfers of 0.002 to 0.05 at most corners and micro
// steps of that size across some sides.
Shape MicroShape(SeededRandom& random, double toolRadius) {
  Shape shape;
  std::vector<Pt> star = StarPoints(random, random.Int(3, 10), random.Uniform(30.0, 80.0), random.Uniform(0.0, 0.4));
  std::vector<Pt> points;
  for (std::size_t i = 0; i < star.size(); ++i) {
    points.push_back(star[i]);
    const Pt a = star[i], b = star[(i + 1) % star.size()];
    // A step across the side; its far corner moves with it, so the last
    // side (whose far corner is the first point) has none.
    if (i + 1 == star.size() || std::abs(b - a) < 10.0 || !random.Chance(0.4)) continue;
    const double size = random.Pick(std::vector<double>{0.002, 0.005, 0.01, 0.05});
    const double f = random.Uniform(0.25, 0.75);
    const Pt across = (random.Chance(0.5) ? 1.0 : -1.0) * size * kLeft * Unit(b - a);
    points.push_back(a + f * (b - a));
    points.push_back(a + f * (b - a) + across);
    star[i + 1] += across;
    shape.features.insert("micro-step");
  }
  std::vector<Corner> corners(points.size());
  for (Corner& c : corners) {
    if (!random.Chance(0.7)) continue;
    c.kind = CornerKind::kChamfer;
    c.size = random.Pick(std::vector<double>{0.002, 0.005, 0.01, 0.05});
  }
  std::vector<bool> sides;
  shape.contour = DrawPolygon(points, corners, toolRadius, sides, shape.features);
  shape.features.insert("micro-chamfer");
  return shape;
}

// A star of 4 to 9 points between two radii, every corner rounded by a
// fillet of its own radius (0.2 to 8).
Shape FilletedStarShape(SeededRandom& random, double toolRadius) {
  Shape shape;
  const int n = random.Int(4, 9);
  const double outer = random.Uniform(35.0, 70.0), inner = outer * random.Uniform(0.35, 0.7);
  std::vector<Pt> points;
  const double turn = random.Uniform(0.0, 2.0 * kPi);
  for (int k = 0; k < 2 * n; ++k) points.push_back(std::polar(k % 2 == 0 ? outer : inner, turn + kPi * k / n));
  std::vector<Corner> corners(points.size());
  for (Corner& c : corners) {
    c.kind = CornerKind::kFillet;
    c.size = random.Uniform(0.2, 8.0);
  }
  std::vector<bool> sides;
  shape.contour = DrawPolygon(points, corners, toolRadius, sides, shape.features);
  shape.features.insert("filleted-star");
  return shape;
}

// A rectangle whose top side is a row of 3 to 12 teeth, their pitch round
// the tool's diameter.
Shape ZigzagShape(SeededRandom& random, double tool) {
  Shape shape;
  const int teeth = random.Int(3, 12);
  const double pitch = tool * random.Uniform(0.6, 2.5), height = random.Uniform(2.0, 15.0);
  const double width = teeth * pitch, base = random.Uniform(20.0, 60.0);
  std::vector<Pt> points = {{0, 0}, {width, 0}, {width, base}};
  for (int k = teeth; k > 0; --k) {
    points.push_back({(k - 0.5) * pitch, base + height});
    points.push_back({(k - 1.0) * pitch, base});
  }
  std::vector<bool> sides;
  const std::vector<Corner> drawn = PickCorners(random, points.size(), tool / 2, 0.3);
  shape.contour = DrawPolygon(points, drawn, tool / 2, sides, shape.features);
  shape.features.insert("zigzag");
  return shape;
}

// A cam: a base circle and a nose circle joined by the two lines tangent to
// both, or a chain of tangent arcs (the nose drawn as two arcs).
Shape CamShape(SeededRandom& random) {
  Shape shape;
  const double r1 = random.Uniform(15.0, 40.0), r2 = r1 * random.Uniform(0.15, 0.7);
  const double d = random.Uniform(r1 - r2 + 5.0, r1 + r2 + 30.0);
  const double phi = std::acos((r1 - r2) / d);
  const Pt c2{d, 0.0};
  const Pt a1 = std::polar(r1, phi), b1 = std::polar(r1, -phi);
  const Pt a2 = c2 + std::polar(r2, -phi), b2 = c2 + std::polar(r2, phi);
  shape.contour.push_back(ArcBetween(a1, b1, 0.0, r1));
  shape.contour.push_back(LineBetween(b1, a2));
  if (random.Chance(0.4)) {
    const Pt mid = c2 + Pt(r2, 0.0);
    shape.contour.push_back(ArcBetween(a2, mid, c2, r2));
    shape.contour.push_back(ArcBetween(mid, b2, c2, r2));
  } else {
    shape.contour.push_back(ArcBetween(a2, b2, c2, r2));
  }
  shape.contour.push_back(LineBetween(b2, a1));
  shape.features.insert("cam");
  return shape;
}

// The contour started at another element, and now and then part-way along
// it: the closing joint then joins two pieces of one line or arc.
void MoveStart(SeededRandom& random, Contour& contour, std::set<std::string>& features) {
  std::rotate(contour.begin(), contour.begin() + random.Int(0, static_cast<int>(contour.size()) - 1), contour.end());
  if (!random.Chance(0.3) || ElementLength(contour.front()) < 1.0) return;
  const DrawnElement e = contour.front();
  const double s = random.Uniform(0.2, 0.8);
  const Pt at = IsArc(e) ? ArcPoint(e, s) : Start(e) + s * (End(e) - Start(e));
  // A whole circle (its ends one point) becomes two arcs from the cut round
  // to its start and on to the cut.
  contour.front() = IsArc(e) ? ArcBetween(at, End(e), Centre(e), e.radius) : LineBetween(at, End(e));
  contour.push_back(IsArc(e) ? ArcBetween(Start(e), at, Centre(e), e.radius) : LineBetween(Start(e), at));
  features.insert("starts-mid-element");
}

// Turned and moved as a whole, then every point put on the grid. A grown
// job's part may be scaled down and moved far out, on a grid of `grid` mm.
Contour Place(SeededRandom& random, const Contour& contour, double scale = 1.0, Pt far = 0.0, double grid = 1e-6) {
  const Pt turn = random.Chance(0.6) ? std::polar(1.0, random.Uniform(0.0, 2.0 * kPi)) : Pt(1.0, 0.0);
  const Pt shift = Pt{random.Uniform(-60.0, 60.0), random.Uniform(-60.0, 60.0)} * scale + far;
  // Dividing by the points per millimetre (not multiplying by the grid,
  // which is inexact) gives the double a printed fixture reads back as.
  const double perMm = std::round(1.0 / grid);
  auto onGrid = [&](double v) { return grid == 1e-6 ? Snap(v) : std::round(v * perMm) / perMm; };
  auto place = [&](Pt p) {
    const Pt q = turn * (scale * p) + shift;
    return Pt{onGrid(q.real()), onGrid(q.imag())};
  };
  Contour placed;
  for (const DrawnElement& e : contour) {
    const Pt a = place(Start(e)), b = place(End(e));
    if (!IsArc(e)) {
      placed.push_back(LineBetween(a, b));
      continue;
    }
    // The radius as drawn, so that arcs of one circle keep one radius; the
    // ends then lie on the circle within the grid's rounding.
    placed.push_back(ArcBetween(a, b, place(Centre(e)), Turn(e) * onGrid(scale * std::fabs(e.radius))));
  }
  return placed;
}

// Whether the tool can come down at the job's cut-in and exit points: on
// the side it cuts (inside a pocket, outside a boss, and for an open
// contour on the cut side of every element near the point, as the check
// judges it) and clear of every wall. The named corpus's entries put them
// there where the room allows; a cramped entry (a short element in a corner
// narrower than the tool) can leave them where no definition would, and
// such a job is not made. So can an open contour that turns back across its
// own start: its start's point, on the cut side of the first element, can
// stand beyond a later element (7.7 behind a side that the stroke comes
// back down), inside the part that element bounds. Each point is judged as
// the definition holds it and as the NC program writes it, to the
// thousandth: a point level with an open end can lie beside the end as
// defined and across the wall as written (the cut-in at the level of the
// contour's first end, Y90.592688, written Y90.593, 0.0003 beyond the first
// side's far face).
bool ToPointsClear(const CorpusJob& job) {
  testsupport::ContourCut cut;
  cut.contour = job.contour;
  cut.toolRadius = job.toolDiameter / 2;
  cut.side = testsupport::CutSide::kLeft;
  const auto written = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  for (const std::array<double, 2>& to : {job.cutIn, job.exit}) {
    for (const std::array<double, 2>& p : {to, std::array<double, 2>{written(to[0]), written(to[1])}}) {
      if (testsupport::DistanceFromContour(job.contour, p[0], p[1]) < job.toolDiameter / 2 + kToPointClearance) {
        return false;
      }
      if (testsupport::AcrossFromCutSide(cut, p[0], p[1])) return false;
    }
  }
  return true;
}

std::string Join(const std::set<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

JobRecipe GenerateGrownRecipe(std::uint64_t seed, const char* name);

}  // namespace

std::string DrawingFault(const Contour& contour, double shortest) {
  const std::size_t n = contour.size();
  if (n == 0) return "no elements";
  for (std::size_t i = 0; i < n; ++i) {
    const DrawnElement& e = contour[i];
    if (IsArc(e)) {
      const double r = std::fabs(e.radius);
      if (r < 0.05) return Describe("is an arc of almost no radius", i, i, r);
      for (const Pt p : {Start(e), End(e)}) {
        if (std::fabs(std::abs(p - Centre(e)) - r) > kJoinTolerance) return Describe("is an arc off its circle", i, i, r);
      }
    }
    if (ElementLength(e) < shortest) return Describe("is too short", i, i, ElementLength(e));
  }
  const bool closed = IsClosed(contour);
  // Elements i and j meet at the joint after i.
  auto meets = [&](std::size_t i, std::size_t j) { return j == i + 1 || (closed && n > 1 && i == n - 1 && j == 0); };
  for (std::size_t i = 0; i + 1 < n || (closed && i < n && n > 1); ++i) {
    const std::size_t j = (i + 1) % n;
    const double gap = std::abs(End(contour[i]) - Start(contour[j]));
    if (gap > kJoinTolerance) return Describe("do not meet", i, j, gap);
    const double turn = std::fabs(std::arg(TangentAt(contour[j], 0.0) / TangentAt(contour[i], 1.0))) * 180.0 / kPi;
    if (turn > kSharpestTurn) return Describe("turn back on each other (degrees)", i, j, turn);
  }
  // The length of the contour between elements i < j, the shorter way round
  // a closed one.
  std::vector<double> before(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i) before[i + 1] = before[i] + ElementLength(contour[i]);
  auto between = [&](std::size_t i, std::size_t j) {
    const double inside = before[j] - before[i + 1];
    return closed ? std::min(inside, before[n] - before[j + 1] + before[i]) : inside;
  };
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const DrawnElement &e = contour[i], &f = contour[j];
      if (meets(i, j) || meets(j, i)) {
        // Besides the joints they share, nothing.
        std::vector<Pt> joints;
        if (meets(i, j)) joints.push_back(Start(f));
        if (meets(j, i)) joints.push_back(Start(e));
        for (const Pt p : Crossings(e, f)) {
          double fromJoint = std::numeric_limits<double>::infinity();
          for (const Pt q : joints) fromJoint = std::min(fromJoint, std::abs(p - q));
          if (fromJoint > kJoinTolerance) return Describe("cross besides their joint", i, j, fromJoint);
        }
        continue;
      }
      const double distance = DistanceBetween(e, f);
      if (distance < std::min(kClearance, 0.5 * between(i, j))) return Describe("cross or come too near", i, j, distance);
    }
  }
  return {};
}

ToolFit ToolFitOf(const Contour& drawn, double diameter) {
  // An open contour of one arc cut on its hollow side: where the arc is
  // tighter than the tool, the tool can touch its two ends and follow
  // nothing of it, though the reach the check offsets holds the whole arc
  // within its tolerance (R4.06, 0.42 long, under Ø10).
  if (drawn.size() == 1 && IsArc(drawn[0]) && !IsClosed(drawn)) {
    if (Turn(drawn[0]) > 0.0) {
      const double tighter = diameter / 2 - std::fabs(drawn[0].radius);
      if (std::fabs(tighter) <= kFitMargin) return ToolFit::kBorderline;
      if (tighter > 0.0) return ToolFit::kParted;
    }
    // Otherwise the tool follows the whole arc on either side. The reach's
    // loops would say otherwise of an arc of nearly a whole turn whose ends
    // lie nearer than the tool's width: the stroke's band closes round the
    // hollow, which becomes a room of its own, but the tool comes down in
    // the room its path lies in (the cut-in point stands there), not from
    // outside, and the path inside keeps the radius from both ends.
    return ToolFit::kFollows;
  }
  testsupport::ContourCut cut;
  cut.contour = drawn;
  cut.side = testsupport::CutSide::kLeft;
  cut.toolRadius = diameter / 2 - kFitMargin;
  const std::size_t smaller = testsupport::ReachLoops(cut);
  cut.toolRadius = diameter / 2 + kFitMargin;
  const std::size_t larger = testsupport::ReachLoops(cut);
  if (smaller != larger) return ToolFit::kBorderline;
  return smaller == 1 ? ToolFit::kFollows : ToolFit::kParted;
}

JobRecipe GenerateRecipe(std::uint64_t seed) {
  char name[32];
  std::snprintf(name, sizeof name, "gen-%06llu", static_cast<unsigned long long>(seed));
  if (seed >= kGrownFamiliesFrom) return GenerateGrownRecipe(seed, name);
  SeededRandom random(seed);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    JobRecipe recipe;
    recipe.shape = name;
    recipe.tool = random.Pick(std::vector<double>{6.0, 8.0, 10.0, 10.0, 12.0, 16.0});
    Shape shape;
    const double family = random.Uniform(0.0, 1.0);
    if (family < 0.40) {
      shape = PolygonShape(random, recipe.tool / 2);
    } else if (family < 0.55) {
      shape = BlobShape(random);
    } else if (family < 0.75) {
      shape = NeckShape(random, recipe.tool);
    } else if (family < 0.85) {
      shape = CircleShape(random);
    } else {
      shape = SegmentShape(random);
    }
    SplitArcs(random, shape.contour, 0.2, shape.features);
    const bool open = shape.contour.size() > 2 && random.Chance(0.15);
    if (open) {
      // A run of the closed shape's elements, cut on either side.
      MoveStart(random, shape.contour, shape.features);
      shape.contour.resize(static_cast<std::size_t>(random.Int(1, static_cast<int>(shape.contour.size()) - 1)));
      shape.features.insert("open");
    } else {
      MoveStart(random, shape.contour, shape.features);
    }
    recipe.contour = Place(random, shape.contour);
    if (!DrawingFault(recipe.contour, kShortestElement).empty()) continue;
    recipe.reversed = random.Chance(0.5);
    const Contour drawn = recipe.reversed ? MakeJob(recipe).contour : recipe.contour;
    const ToolFit fit = ToolFitOf(drawn, recipe.tool);
    // Of open contours only one arc tighter than the tool is refused: a
    // neck's far side is no side the tool cuts.
    if (fit == ToolFit::kBorderline || (open && fit != ToolFit::kFollows && drawn.size() != 1)) continue;
    recipe.mustRefuse = fit == ToolFit::kParted;
    if (recipe.mustRefuse) shape.features.insert("must-refuse");
    if (open) {
      recipe.entry = "mid";
      recipe.option = random.Chance(0.4) ? "plain" : random.Pick(OpenOptions());
    } else {
      const double where = random.Uniform(0.0, 1.0);
      recipe.entry = where < 0.35 ? "mid" : where < 0.65 ? "corner" : where < 0.85 ? "short" : "near-corner";
      if (recipe.entry == "short" && !HasShortElement(recipe.contour)) recipe.entry = "mid";
      if (recipe.entry == "near-corner" && ElementLength(drawn.front()) < 6.0) recipe.entry = "corner";
      recipe.option = random.Chance(0.3) ? "plain" : random.Pick(ClosedOptions());
    }
    if (!recipe.mustRefuse && !ToPointsClear(MakeJob(recipe))) continue;
    recipe.features = Join(shape.features);
    return recipe;
  }
  throw std::runtime_error(std::string(name) + ": no valid contour in " + std::to_string(kAttempts) + " attempts");
}

namespace {

// The job of a seed from kGrownFamiliesFrom on: a shape of any family, the
// grown ones among them, placed near the origin, far out or small.
JobRecipe GenerateGrownRecipe(std::uint64_t seed, const char* name) {
  SeededRandom random(seed);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    JobRecipe recipe;
    recipe.shape = name;
    const double placing = random.Uniform(0.0, 1.0);
    const bool small = placing < 0.12, far = placing >= 0.12 && placing < 0.27;
    // A part a few millimetres across is drawn a tenth of its size and cut
    // with a tool of 0.5 to 2.
    const double scale = small ? random.Uniform(0.05, 0.12) : 1.0;
    recipe.tool = small ? random.Pick(std::vector<double>{0.5, 1.0, 2.0})
                        : random.Pick(std::vector<double>{6.0, 8.0, 10.0, 10.0, 12.0, 16.0});
    const double designTool = recipe.tool / scale;  // the tool as the shape is drawn
    Shape shape;
    const double family = random.Uniform(0.0, 1.0);
    if (family < 0.12) {
      shape = PolygonShape(random, designTool / 2);
    } else if (family < 0.18) {
      shape = BlobShape(random);
    } else if (family < 0.26) {
      shape = NeckShape(random, designTool);
    } else if (family < 0.30) {
      shape = CircleShape(random);
    } else if (family < 0.34) {
      shape = SegmentShape(random);
    } else if (family < 0.46) {
      shape = NearFullArcShape(random);
    } else if (family < 0.56) {
      shape = SlotShape(random, designTool);
    } else if (family < 0.64) {
      shape = SplitSidesShape(random, designTool / 2);
    } else if (family < 0.72) {
      shape = MicroShape(random, designTool / 2);
    } else if (family < 0.82) {
      shape = FilletedStarShape(random, designTool / 2);
    } else if (family < 0.90) {
      shape = ZigzagShape(random, designTool);
    } else {
      shape = CamShape(random);
    }
    SplitArcs(random, shape.contour, 0.15, shape.features);
    const bool open = shape.contour.size() > 2 && random.Chance(0.12);
    MoveStart(random, shape.contour, shape.features);
    if (open) {
      shape.contour.resize(static_cast<std::size_t>(random.Int(1, static_cast<int>(shape.contour.size()) - 1)));
      shape.features.insert("open");
    }
    const Pt away = far ? Pt{random.Chance(0.5) ? 10000.0 : -10000.0, random.Chance(0.5) ? 9500.0 : -9500.0} : Pt(0.0);
    // Far out, ten digits hold a hundred-thousandth of a millimetre.
    recipe.contour = Place(random, shape.contour, scale, away, far ? 1e-5 : 1e-6);
    if (small) shape.features.insert("small-part");
    if (far) shape.features.insert("far-part");
    if (!DrawingFault(recipe.contour, kShortestGrownElement).empty()) continue;
    recipe.reversed = random.Chance(0.5);
    const Contour drawn = recipe.reversed ? MakeJob(recipe).contour : recipe.contour;
    const ToolFit fit = ToolFitOf(drawn, recipe.tool);
    if (fit == ToolFit::kBorderline || (open && fit != ToolFit::kFollows && drawn.size() != 1)) continue;
    recipe.mustRefuse = fit == ToolFit::kParted;
    if (recipe.mustRefuse) shape.features.insert("must-refuse");
    if (open) {
      recipe.entry = "mid";
      recipe.option = random.Chance(0.4) ? "plain" : random.Pick(OpenOptions());
    } else {
      const double where = random.Uniform(0.0, 1.0);
      recipe.entry = where < 0.35 ? "mid" : where < 0.65 ? "corner" : where < 0.85 ? "short" : "near-corner";
      if (recipe.entry == "short" && !HasShortElement(recipe.contour)) recipe.entry = "mid";
      if (recipe.entry == "near-corner" && ElementLength(drawn.front()) < 6.0 * scale) recipe.entry = "corner";
      recipe.option = random.Chance(0.3) ? "plain" : random.Pick(ClosedOptions());
    }
    // A cut deeper than the tool's down amount now and then, in one pass
    // or (by the options that repeat it in Z) in two.
    if (random.Chance(0.2)) {
      recipe.depth = -std::round(random.Uniform(10.5, 25.0) * 100.0) / 100.0;
      shape.features.insert("deep");
    }
    if (!recipe.mustRefuse && !ToPointsClear(MakeJob(recipe))) continue;
    recipe.features = Join(shape.features);
    return recipe;
  }
  throw std::runtime_error(std::string(name) + ": no valid contour in " + std::to_string(kAttempts) + " attempts");
}

}  // namespace

std::vector<CorpusJob> GrownGeneratedJobs(int shard, int shards) {
  std::vector<CorpusJob> jobs;
  for (std::uint64_t k = static_cast<std::uint64_t>(shard); k < kCiGrownSeedCount; k += static_cast<std::uint64_t>(shards)) {
    jobs.push_back(MakeJob(GenerateRecipe(kCiGrownFirstSeed + k)));
  }
  return jobs;
}

std::vector<CorpusJob> GeneratedJobs(int shard, int shards) {
  std::vector<CorpusJob> jobs;
  for (std::uint64_t k = static_cast<std::uint64_t>(shard); k < kCiSeedCount; k += static_cast<std::uint64_t>(shards)) {
    jobs.push_back(MakeJob(GenerateRecipe(kCiFirstSeed + k)));
  }
  return jobs;
}

}  // namespace dorn::test
