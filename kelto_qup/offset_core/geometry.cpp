/*
 * Works out the plane geometry of lines and circular arcs: building elements, evaluating them at a
 * parameter, bounding them, reversing them, cutting parts out, finding nearest points, crossings
 * and least gaps, and the area a loop encloses. An arc carries its centre, signed radius, start
 * angle and sweep. PointAt, ArcParameter and WithinTurn turn parameters and directions into
 * positions on the arc and back, and nearly every other function builds on them. Crossings come
 * from meeting the full line or circle (LineLine, LineCircle, CircleCircle) and are then kept only
 * if they lie on both elements. Gaps are the least over a few candidate points: each end projected
 * onto the other element, and the arc points whose radius lies along the line's normal or along
 * the line joining the centres. GapDistance and NearerThan repeat that search with WithinTurn
 * instead of angles.
 */
#include "kelto_qup/offset_core/geometry.h"

#include <algorithm>

namespace offset_core {

// A default box has x0 = +inf and x1 = -inf, so the first point added makes the box that single
// point.
void Box::Add(Point p) {
  x0 = std::min(x0, p.x);
  y0 = std::min(y0, p.y);
  x1 = std::max(x1, p.x);
  y1 = std::max(y1, p.y);
}

void Box::Add(const Box& b) {
  x0 = std::min(x0, b.x0);
  y0 = std::min(y0, b.y0);
  x1 = std::max(x1, b.x1);
  y1 = std::max(y1, b.y1);
}

double Box::DistanceTo(Point p) const {
  // Each max keeps the overshoot on whichever side p lies beyond, or 0 within the span. For the
  // box [0,2]x[0,1] and p = (5,5), dx = max(-5, 0, 3) = 3 and dy = max(-5, 0, 4) = 4, so the
  // result is 5.
  const double dx = std::max({x0 - p.x, 0.0, p.x - x1});
  const double dy = std::max({y0 - p.y, 0.0, p.y - y1});
  return std::hypot(dx, dy);
}

Element MakeLine(Point a, Point b) {
  Element e;
  e.a = a;
  e.b = b;
  return e;
}

Element MakeArc(Point a, Point b, Point c, double radius, double wholeCircleGap) {
  Element e;
  e.a = a;
  e.b = b;
  e.c = c;
  e.radius = radius;
  e.startAngle = std::atan2(a.y - c.y, a.x - c.x);
  // With the default gap of 0, only ends that coincide exactly make a whole circle; its sign then
  // comes from the radius.
  if (Distance(a, b) <= wholeCircleGap) {
    e.b = a;
    e.sweep = radius > 0.0 ? kTwoPi : -kTwoPi;
    return e;
  }
  double sweep = std::atan2(b.y - c.y, b.x - c.x) - e.startAngle;
  // The sweep is brought into (0, 2pi] for a positive radius and [-2pi, 0) for a negative one. For
  // example, a start at angle 0 and an end at -pi/2 about the centre, with a positive radius, give
  // -pi/2, which becomes 3pi/2.
  if (radius > 0.0) {
    while (sweep <= 0.0) sweep += kTwoPi;
    while (sweep > kTwoPi) sweep -= kTwoPi;
  } else {
    while (sweep >= 0.0) sweep -= kTwoPi;
    while (sweep < -kTwoPi) sweep += kTwoPi;
  }
  e.sweep = sweep;
  return e;
}

Element MakeArcByAngles(Point c, double radius, double startAngle, double sweep) {
  Element e;
  e.c = c;
  // The radius takes the sign of the sweep, so IsArc and the turning direction stay consistent
  // with the given angles.
  e.radius = sweep >= 0.0 ? std::fabs(radius) : -std::fabs(radius);
  e.startAngle = startAngle;
  e.sweep = sweep;
  e.a = c + std::fabs(radius) * UnitAt(startAngle);
  // For a whole turn the end is set to the start itself, not recomputed through cos and sin, so
  // the loop closes exactly.
  e.b = std::fabs(sweep) >= kTwoPi ? e.a : c + std::fabs(radius) * UnitAt(startAngle + sweep);
  return e;
}

Point PointAt(const Element& e, double t) {
  // The ends are returned exactly as stored, so joints that match at a and b are not moved by
  // rounding in cos and sin.
  if (t == 0.0) return e.a;
  if (t == 1.0) return e.b;
  if (!e.IsArc()) return e.a + t * (e.b - e.a);
  return e.c + e.R() * UnitAt(e.startAngle + t * e.sweep);
}

Point TangentAt(const Element& e, double t) {
  if (!e.IsArc()) {
    const Point d = e.b - e.a;
    const double n = Norm(d);
    // A zero-length line has no direction; it is given the direction (1, 0).
    return n > 0.0 ? (1.0 / n) * d : Point{1.0, 0.0};
  }
  // At the ends the radius comes from the end point itself, without angles.
  Point radial;
  if (t == 0.0 || t == 1.0) {
    const Point v = (t == 0.0 ? e.a : e.b) - e.c;
    const double n = Norm(v);
    radial = n > 0.0 ? (1.0 / n) * v : UnitAt(e.startAngle + t * e.sweep);
  } else {
    radial = UnitAt(e.startAngle + t * e.sweep);
  }
  // The tangent is the radial direction turned left when the sweep is positive and turned right
  // when it is negative.
  return e.sweep > 0.0 ? LeftOf(radial) : -1.0 * LeftOf(radial);
}

double Length(const Element& e) {
  if (!e.IsArc()) return Distance(e.a, e.b);
  return e.R() * std::fabs(e.sweep);
}

// Needs an arc with a non-zero sweep, because the result is divided by it.
double ArcParameter(const Element& arc, double angle) {
  const double s = arc.sweep;
  const double gap = kTwoPi - std::fabs(s);
  // Angles are counted from the start within the turn that puts the arc's
  // outside gap half before the start and half after the end.
  const double lo = std::min(0.0, s) - 0.5 * gap;
  double d = angle - arc.startAngle;
  // Shifts d into [lo, lo + 2pi). Example: with s = pi/2, the gap is 3pi/2 and lo = -3pi/4. An
  // angle of start + pi gives d = pi and t = 2, past the end. An angle of start - pi/2 gives t =
  // -1, before the start.
  d -= kTwoPi * std::floor((d - lo) / kTwoPi);
  return d / s;
}

Box BoundsOf(const Element& e) {
  Box box;
  // Both ends always bound the box. For a line they are all of it; an arc may also bulge beyond
  // them.
  box.Add(e.a);
  box.Add(e.b);
  if (!e.IsArc()) return box;
  // The points of the circle furthest along each axis, where the arc reaches them.
  const double r = e.R();
  // The turn holds the direction +x, so the arc reaches the circle's rightmost point.
  if (WithinTurn(e, {1.0, 0.0})) box.x1 = std::max(box.x1, e.c.x + r);
  if (WithinTurn(e, {-1.0, 0.0})) box.x0 = std::min(box.x0, e.c.x - r);
  if (WithinTurn(e, {0.0, 1.0})) box.y1 = std::max(box.y1, e.c.y + r);
  if (WithinTurn(e, {0.0, -1.0})) box.y0 = std::min(box.y0, e.c.y - r);
  return box;
}

Element Reversed(const Element& e) {
  Element r = e;
  r.a = e.b;
  r.b = e.a;
  if (e.IsArc()) {
    // The centre stays the same. Flipping the radius and the sweep, and starting from the old end
    // angle, walks the same circle backwards.
    r.radius = -e.radius;
    r.sweep = -e.sweep;
    r.startAngle = e.startAngle + e.sweep;
  }
  return r;
}

Element Part(const Element& e, double t0, double t1) {
  Element p = e;
  // Going through PointAt means t0 = 0 or t1 = 1 keeps the original end points exactly.
  p.a = PointAt(e, t0);
  p.b = PointAt(e, t1);
  if (e.IsArc()) {
    p.startAngle = e.startAngle + t0 * e.sweep;
    p.sweep = (t1 - t0) * e.sweep;
    // A whole circle cut at one parameter keeps its ends apart.
    if (std::fabs(p.sweep) >= kTwoPi && (t0 != 0.0 || t1 != 1.0)) p.b = p.a;
  }
  return p;
}

Nearest NearestOn(const Element& e, Point p) {
  Nearest n;
  if (!e.IsArc()) {
    const Point d = e.b - e.a;
    const double dd = Dot(d, d);
    // A zero-length line projects every point to t = 0.
    double t = dd > 0.0 ? Dot(p - e.a, d) / dd : 0.0;
    // Example: a = (0,0), b = (2,0), p = (3,1) gives t = 1.5, which is clamped to 1. The nearest
    // point is (2,0) at a distance of sqrt 2.
    t = std::clamp(t, 0.0, 1.0);
    n.t = t;
    n.point = PointAt(e, t);
    n.distance = Distance(p, n.point);
    return n;
  }
  const Point v = p - e.c;
  const double rv = Norm(v);
  if (rv > 0.0) {
    const double t = ArcParameter(e, std::atan2(v.y, v.x));
    if (t >= 0.0 && t <= 1.0) {
      n.t = t;
      // Within the turn, the nearest point lies radially out from the centre towards p, at a
      // distance of |rv - R|.
      n.point = e.c + (e.R() / rv) * v;
      n.distance = std::fabs(rv - e.R());
      return n;
    }
  } else {
    // At the centre, every point of the arc is R away, so the start is taken.
    n.t = 0.0;
    n.point = e.a;
    n.distance = e.R();
    return n;
  }
  const double da = Distance(p, e.a), db = Distance(p, e.b);
  // Outside the turn, the nearer end wins; on a tie the start wins.
  n.t = da <= db ? 0.0 : 1.0;
  n.point = da <= db ? e.a : e.b;
  n.distance = std::min(da, db);
  return n;
}

bool WithinTurn(const Element& arc, Point v) {
  if (IsWholeCircle(arc)) return true;
  // The turn counter-clockwise from u0 to u1.
  const Point u0 = arc.sweep > 0.0 ? arc.a - arc.c : arc.b - arc.c;
  const Point u1 = arc.sweep > 0.0 ? arc.b - arc.c : arc.a - arc.c;
  // Both boundaries are inclusive, so a direction exactly along an end counts as within.
  if (std::fabs(arc.sweep) <= kPi) return Cross(u0, v) >= 0.0 && Cross(v, u1) >= 0.0;
  // More than half a turn: everything but the gap from u1 on to u0.
  return !(Cross(u1, v) > 0.0 && Cross(v, u0) > 0.0);
}

double DistanceTo(const Element& e, Point p) {
  if (!e.IsArc()) {
    const Point d = e.b - e.a;
    const double dd = Dot(d, d);
    // The same clamped projection as in NearestOn, without building a Nearest.
    const double t = dd > 0.0 ? std::clamp(Dot(p - e.a, d) / dd, 0.0, 1.0) : 0.0;
    return Distance(p, e.a + t * d);
  }
  const Point v = p - e.c;
  // Within the turn, the distance is radial; otherwise it is the nearer end, with no atan2 needed.
  if (WithinTurn(e, v)) return std::fabs(Norm(v) - e.R());
  return std::min(Distance(p, e.a), Distance(p, e.b));
}

namespace {

// The parameter on `e` of a point known to lie on its line or circle, and
// whether it lies within the element (allowing `tolerance` mm beyond the
// ends, where it is taken as the end).
bool ParameterOf(const Element& e, Point p, double tolerance, double& t) {
  if (!e.IsArc()) {
    const Point d = e.b - e.a;
    const double dd = Dot(d, d);
    if (dd == 0.0) {
      t = 0.0;
      return Distance(p, e.a) <= tolerance;
    }
    t = Dot(p - e.a, d) / dd;
    // Turns the tolerance in mm into parameter units. For example, a line of length 10 with a
    // tolerance of 0.01 gives a slack of 0.001.
    const double slack = tolerance / std::sqrt(dd);
    if (t < -slack || t > 1.0 + slack) return false;
    t = std::clamp(t, 0.0, 1.0);
    return true;
  }
  t = ArcParameter(e, std::atan2(p.y - e.c.y, p.x - e.c.x));
  // The same conversion, using the arc length R|sweep|.
  const double slack = tolerance / (e.R() * std::fabs(e.sweep));
  if (t < -slack || t > 1.0 + slack) return false;
  t = std::clamp(t, 0.0, 1.0);
  return true;
}

void Keep(const Element& a, const Element& b, Point p, double tolerance, Crossing out[2], int& count) {
  Crossing x;
  x.point = p;
  // A point is appended only when it lies on both elements, with the parameter on each found as it
  // goes. `count` grows by at most one per call.
  if (ParameterOf(a, p, tolerance, x.ta) && ParameterOf(b, p, tolerance, x.tb)) out[count++] = x;
}

int LineLine(const Element& a, const Element& b, double tolerance, Crossing out[2]) {
  int count = 0;
  const Point d1 = a.b - a.a, d2 = b.b - b.a;
  const double l1 = Norm(d1), l2 = Norm(d2);
  // A zero-length element is a point. It counts as a crossing only where the other element passes
  // within tolerance of it.
  if (l1 == 0.0 || l2 == 0.0) {
    const Element& point = l1 == 0.0 ? a : b;
    const Element& other = l1 == 0.0 ? b : a;
    if (NearestOn(other, point.a).distance <= tolerance) Keep(a, b, point.a, tolerance, out, count);
    return count;
  }
  const Point w = b.a - a.a;
  const double den = Cross(d1, d2);
  // Directions within 1e-12 rad of each other: the lines are parallel.
  if (std::fabs(den) <= 1e-12 * l1 * l2) {
    // The distance of b's start from a's line. If it is beyond tolerance, the parallel lines never
    // meet.
    if (std::fabs(Cross(d1, w)) / l1 > tolerance) return 0;
    // One line: the ends of the common stretch.
    const double s0 = Dot(w, d1) / (l1 * l1), s1 = Dot(b.b - a.a, d1) / (l1 * l1);
    const double lo = std::max(0.0, std::min(s0, s1)), hi = std::min(1.0, std::max(s0, s1));
    if (lo > hi + tolerance / l1) return 0;
    // If the stretches miss each other by less than tolerance, lo may lie past 1. It is then taken
    // as a's end.
    Keep(a, b, PointAt(a, std::min(lo, 1.0)), tolerance, out, count);
    // A second point is added only when the common stretch has a length.
    if (hi > lo) Keep(a, b, PointAt(a, hi), tolerance, out, count);
    return count;
  }
  // The parameter along a of the crossing of the two full lines. Keep then checks that it falls
  // within both elements.
  const double s = Cross(w, d2) / den;
  Keep(a, b, a.a + s * d1, tolerance, out, count);
  return count;
}

// The points where the line through `line` meets the circle (c, r).
int LineCircle(const Element& line, Point c, double r, double tolerance, Point out[2]) {
  const Point d = line.b - line.a;
  const double l = Norm(d);
  if (l == 0.0) return 0;
  const Point u = (1.0 / l) * d;
  const Point w = c - line.a;
  const double along = Dot(w, u);
  // h is the signed distance of the centre from the line, and foot is the centre's projection onto
  // the line.
  const double h = Cross(u, w);
  const Point foot = line.a + along * u;
  if (std::fabs(h) > r + tolerance) return 0;
  // A near-tangent line counts as one touch at the foot.
  if (std::fabs(std::fabs(h) - r) <= tolerance) {
    out[0] = foot;
    return 1;
  }
  // For r = 5 and h = 3, half is 4, so the points are foot - 4u and foot + 4u.
  const double half = std::sqrt(std::max(0.0, r * r - h * h));
  out[0] = foot - half * u;
  out[1] = foot + half * u;
  return 2;
}

int CircleCircle(Point c1, double r1, Point c2, double r2, double tolerance, Point out[2]) {
  const Point v = c2 - c1;
  const double d = Norm(v);
  // One centre: circles of one radius coincide, others never meet.
  if (d <= 1e-15 * std::max({1.0, r1, r2, std::fabs(c1.x), std::fabs(c1.y)})) return 0;
  if (d > r1 + r2 + tolerance) return 0;
  if (d < std::fabs(r1 - r2) - tolerance) return 0;
  const Point u = (1.0 / d) * v;
  // x is how far along u from c1 the common chord lies. For c1 = (0,0), r1 = 5, c2 = (8,0) and r2
  // = 5: x = 4, h = 3, and the points are (4,-3) and (4,3). The clamp keeps r1*r1 - x*x from going
  // negative near tangency.
  const double x = std::clamp((d * d + r1 * r1 - r2 * r2) / (2.0 * d), -r1, r1);
  if (std::fabs(d - (r1 + r2)) <= tolerance || std::fabs(d - std::fabs(r1 - r2)) <= tolerance) {
    out[0] = c1 + x * u;
    return 1;
  }
  const double h = std::sqrt(std::max(0.0, r1 * r1 - x * x));
  out[0] = c1 + x * u - h * LeftOf(u);
  out[1] = c1 + x * u + h * LeftOf(u);
  return 2;
}

}  // namespace

int CrossingsOf(const Element& a, const Element& b, double tolerance, Crossing out[2]) {
  // Every helper finds at most two points on the full line or circle. Keep then drops those that
  // lie off either element.
  if (!a.IsArc() && !b.IsArc()) return LineLine(a, b, tolerance, out);
  Point points[2];
  int count = 0;
  if (!a.IsArc()) {
    count = LineCircle(a, b.c, b.R(), tolerance, points);
  } else if (!b.IsArc()) {
    count = LineCircle(b, a.c, a.R(), tolerance, points);
  } else {
    count = CircleCircle(a.c, a.R(), b.c, b.R(), tolerance, points);
  }
  int kept = 0;
  for (int i = 0; i < count; ++i) Keep(a, b, points[i], tolerance, out, kept);
  return kept;
}

namespace {

void Consider(Gap& best, double distance, double ta, double tb) {
  // The comparison is strict, so the first candidate reaching a distance keeps it.
  if (distance < best.distance) {
    best.distance = distance;
    best.ta = ta;
    best.tb = tb;
  }
}

// The points of an arc where its radius points along ±u (the candidates
// for the least distance to a line square to u, or to a circle whose
// centre lies along u).
void ArcPointsAlong(const Element& arc, Point u, double ts[2], int& count) {
  count = 0;
  const double angle = std::atan2(u.y, u.x);
  // Both directions along u are tried; each lies on the arc only if its parameter is within [0,
  // 1].
  for (double a : {angle, angle + kPi}) {
    const double t = ArcParameter(arc, a);
    if (t >= 0.0 && t <= 1.0) ts[count++] = t;
  }
}

}  // namespace

Gap GapBetween(const Element& a, const Element& b, double tolerance) {
  Gap best;
  Crossing crossings[2];
  // Elements that cross are 0 apart, and the first crossing gives the parameters.
  if (CrossingsOf(a, b, tolerance, crossings) > 0) {
    best.distance = 0.0;
    best.ta = crossings[0].ta;
    best.tb = crossings[0].tb;
    return best;
  }
  // Each end of either element is projected onto the other element.
  for (double ta : {0.0, 1.0}) {
    const Nearest n = NearestOn(b, PointAt(a, ta));
    Consider(best, n.distance, ta, n.t);
  }
  for (double tb : {0.0, 1.0}) {
    const Nearest n = NearestOn(a, PointAt(b, tb));
    Consider(best, n.distance, n.t, tb);
  }
  double ts[2];
  int count = 0;
  if (a.IsArc() && !b.IsArc()) {
    // An arc comes nearest a line where its radius is square to the line, that is, along the
    // line's normal.
    ArcPointsAlong(a, LeftOf(TangentAt(b, 0.0)), ts, count);
    for (int i = 0; i < count; ++i) {
      const Nearest n = NearestOn(b, PointAt(a, ts[i]));
      Consider(best, n.distance, ts[i], n.t);
    }
  } else if (!a.IsArc() && b.IsArc()) {
    ArcPointsAlong(b, LeftOf(TangentAt(a, 0.0)), ts, count);
    for (int i = 0; i < count; ++i) {
      const Nearest n = NearestOn(a, PointAt(b, ts[i]));
      Consider(best, n.distance, n.t, ts[i]);
    }
  } else if (a.IsArc() && b.IsArc() && Distance(a.c, b.c) > 0.0) {
    const Point u = b.c - a.c;
    ArcPointsAlong(a, u, ts, count);
    for (int i = 0; i < count; ++i) {
      const Nearest n = NearestOn(b, PointAt(a, ts[i]));
      Consider(best, n.distance, ts[i], n.t);
    }
    ArcPointsAlong(b, u, ts, count);
    for (int i = 0; i < count; ++i) {
      const Nearest n = NearestOn(a, PointAt(b, ts[i]));
      Consider(best, n.distance, n.t, ts[i]);
    }
  }
  return best;
}

namespace {

// Whether a point known to lie on e's line or circle lies within e, or
// within `tolerance` of one of its ends.
bool OnElement(const Element& e, Point p, double tolerance) {
  // A point within tolerance of either end counts as on the element, even past the end.
  if (Distance(p, e.a) <= tolerance || Distance(p, e.b) <= tolerance) return true;
  if (e.IsArc()) return WithinTurn(e, p - e.c);
  const Point d = e.b - e.a;
  const double along = Dot(p - e.a, d);
  // The projection onto the line is compared unnormalised: along must fall between 0 and |d|
  // squared.
  return along >= 0.0 && along <= Dot(d, d);
}

// Answers only whether a and b meet, using the same line and circle meetings as CrossingsOf
// without computing parameters.
bool Meet(const Element& a, const Element& b, double tolerance) {
  Point points[2];
  int count = 0;
  if (!a.IsArc() && !b.IsArc()) {
    Crossing found[2];
    return LineLine(a, b, tolerance, found) > 0;
  }
  if (!a.IsArc()) {
    count = LineCircle(a, b.c, b.R(), tolerance, points);
  } else if (!b.IsArc()) {
    count = LineCircle(b, a.c, a.R(), tolerance, points);
  } else {
    count = CircleCircle(a.c, a.R(), b.c, b.R(), tolerance, points);
  }
  for (int i = 0; i < count; ++i) {
    if (OnElement(a, points[i], tolerance) && OnElement(b, points[i], tolerance)) return true;
  }
  return false;
}

// The points of an arc whose radius points along +u or -u.
int ArcPointsToward(const Element& arc, Point u, Point out[2]) {
  const double n = Norm(u);
  // A zero u, for example the centre line of two concentric arcs, gives no candidates.
  if (n == 0.0) return 0;
  int count = 0;
  for (double s : {1.0, -1.0}) {
    const Point v = (s / n) * u;
    if (WithinTurn(arc, v)) out[count++] = arc.c + arc.R() * v;
  }
  return count;
}

}  // namespace

double GapDistance(const Element& a, const Element& b, double tolerance) {
  if (Meet(a, b, tolerance)) return 0.0;
  // The candidates match those of GapBetween, but DistanceTo is used in place of NearestOn.
  double best = std::min({DistanceTo(b, a.a), DistanceTo(b, a.b), DistanceTo(a, b.a), DistanceTo(a, b.b)});
  Point points[2];
  if (a.IsArc() && !b.IsArc()) {
    const int count = ArcPointsToward(a, LeftOf(b.b - b.a), points);
    for (int i = 0; i < count; ++i) best = std::min(best, DistanceTo(b, points[i]));
  } else if (!a.IsArc() && b.IsArc()) {
    const int count = ArcPointsToward(b, LeftOf(a.b - a.a), points);
    for (int i = 0; i < count; ++i) best = std::min(best, DistanceTo(a, points[i]));
  } else if (a.IsArc() && b.IsArc()) {
    const Point u = b.c - a.c;
    int count = ArcPointsToward(a, u, points);
    for (int i = 0; i < count; ++i) best = std::min(best, DistanceTo(b, points[i]));
    count = ArcPointsToward(b, u, points);
    for (int i = 0; i < count; ++i) best = std::min(best, DistanceTo(a, points[i]));
  }
  return best;
}

namespace {

// Whether p lies nearer e than d (squared distances where no root is needed).
bool PointNearer(const Element& e, Point p, double d) {
  // Squared distances avoid a square root. Within the turn, the radial difference is compared with
  // d directly.
  const double dd = d * d;
  if (!e.IsArc()) {
    const Point s = e.b - e.a;
    const double ss = Dot(s, s);
    const double t = ss > 0.0 ? std::clamp(Dot(p - e.a, s) / ss, 0.0, 1.0) : 0.0;
    const Point q = e.a + t * s - p;
    return Dot(q, q) < dd;
  }
  const Point v = p - e.c;
  if (WithinTurn(e, v)) return std::fabs(Norm(v) - e.R()) < d;
  const Point qa = p - e.a, qb = p - e.b;
  return Dot(qa, qa) < dd || Dot(qb, qb) < dd;
}

}  // namespace

bool NearerThan(const Element& a, const Element& b, double d, double tolerance) {
  // The cheap end-point checks come first. Meet, which solves for crossings, is tried only after
  // every candidate has failed. The comparison with d is strict.
  if (PointNearer(b, a.a, d) || PointNearer(b, a.b, d) || PointNearer(a, b.a, d) || PointNearer(a, b.b, d)) {
    return true;
  }
  Point points[2];
  if (a.IsArc() && !b.IsArc()) {
    const int count = ArcPointsToward(a, LeftOf(b.b - b.a), points);
    for (int i = 0; i < count; ++i) {
      if (PointNearer(b, points[i], d)) return true;
    }
  } else if (!a.IsArc() && b.IsArc()) {
    const int count = ArcPointsToward(b, LeftOf(a.b - a.a), points);
    for (int i = 0; i < count; ++i) {
      if (PointNearer(a, points[i], d)) return true;
    }
  } else if (a.IsArc() && b.IsArc()) {
    const Point u = b.c - a.c;
    int count = ArcPointsToward(a, u, points);
    for (int i = 0; i < count; ++i) {
      if (PointNearer(b, points[i], d)) return true;
    }
    count = ArcPointsToward(b, u, points);
    for (int i = 0; i < count; ++i) {
      if (PointNearer(a, points[i], d)) return true;
    }
  }
  return Meet(a, b, tolerance);
}

double SignedArea(const std::vector<Element>& loop) {
  double area = 0.0;
  // An empty loop encloses nothing. The check must come before front() is read.
  if (loop.empty()) return 0.0;
  // Relative to one point of the loop, so that far parts lose no digits.
  const Point o = loop.front().a;
  for (const Element& e : loop) {
    // The chord's triangle with o, as in the shoelace sum.
    area += 0.5 * Cross(e.a - o, e.b - o);
    // Adds the circular segment between chord and arc, 0.5 R^2 (sweep - sin sweep), signed by the
    // sweep. A unit whole circle with a = b has a chord term of 0 and adds 0.5(2pi - 0) = pi.
    if (e.IsArc()) area += 0.5 * e.R() * e.R() * (e.sweep - std::sin(e.sweep));
  }
  return area;
}

}  // namespace offset_core
