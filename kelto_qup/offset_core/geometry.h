#pragma once
// Plane geometry of the offset core: points, boxes, and the two kinds of
// element a contour is drawn with, a straight line and a circular arc, with
// the exact operations the offset needs on them: a point and the tangent at
// a parameter, the nearest point to a point, where two elements cross, and
// the least distance between two elements (all in closed form).
//
// An element is walked from its start `a` (parameter 0) to its end `b`
// (parameter 1). A line's parameter is proportional to its length; an
// arc's to the angle turned about its centre.
#include <cmath>
#include <limits>
#include <vector>

namespace offset_core {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

struct Point {
  double x = 0.0, y = 0.0;
};

inline Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
inline Point operator-(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
inline Point operator*(double s, Point p) { return {s * p.x, s * p.y}; }
inline double Dot(Point p, Point q) { return p.x * q.x + p.y * q.y; }
inline double Cross(Point p, Point q) { return p.x * q.y - p.y * q.x; }
inline double Norm(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }
inline double Distance(Point p, Point q) { return Norm(p - q); }
// The vector turned a quarter turn counter-clockwise (the left normal of a direction).
inline Point LeftOf(Point p) { return {-p.y, p.x}; }
inline Point UnitAt(double angle) { return {std::cos(angle), std::sin(angle)}; }

struct Box {
  double x0 = std::numeric_limits<double>::infinity(), y0 = std::numeric_limits<double>::infinity();
  double x1 = -std::numeric_limits<double>::infinity(), y1 = -std::numeric_limits<double>::infinity();
  bool Empty() const { return x0 > x1; }
  void Add(Point p);
  void Add(const Box& b);
  Box Grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  bool Meets(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
  // The least distance from p to the box (0 inside).
  double DistanceTo(Point p) const;
};

// A line from a to b (radius 0), or an arc from a to b about c. The arc
// turns counter-clockwise for a positive radius and clockwise for a
// negative one, by `sweep` radians (same sign, at most a whole turn) from
// the angle `startAngle` of a about c. Make elements with MakeLine and
// MakeArc, which fill in the derived fields.
struct Element {
  Point a, b;
  Point c;
  double radius = 0.0;
  double sweep = 0.0;
  double startAngle = 0.0;
  bool IsArc() const { return radius != 0.0; }
  double R() const { return std::fabs(radius); }
};

Element MakeLine(Point a, Point b);
// An arc from a to b about c (the ends are taken as they are given; they
// should lie on the circle). When a and b coincide within
// `wholeCircleGap` the arc is a whole circle starting and ending at a.
Element MakeArc(Point a, Point b, Point c, double radius, double wholeCircleGap = 0.0);
// An arc about c of |radius| from the angle `startAngle` turning by `sweep`
// (counter-clockwise when positive); its ends are computed.
Element MakeArcByAngles(Point c, double radius, double startAngle, double sweep);

// Whether the element is a whole circle.
inline bool IsWholeCircle(const Element& e) { return e.IsArc() && std::fabs(e.sweep) >= kTwoPi; }

Point PointAt(const Element& e, double t);
// The unit tangent at t in the direction of travel.
Point TangentAt(const Element& e, double t);
double Length(const Element& e);
Box BoundsOf(const Element& e);
// The element walked the other way (its parameter t becomes 1 - t).
Element Reversed(const Element& e);
// The part of e between the parameters t0 < t1.
Element Part(const Element& e, double t0, double t1);
// Where the direction from an arc's centre at `angle` lies along the arc:
// 0 at its start, 1 at its end, below 0 or above 1 outside it (on the side
// of the nearer end).
double ArcParameter(const Element& arc, double angle);

// The nearest point of an element to a point.
struct Nearest {
  double t = 0.0;         // parameter on the element
  double distance = std::numeric_limits<double>::infinity();
  Point point;            // the element's point
};
Nearest NearestOn(const Element& e, Point p);
// The least distance from p to the element (NearestOn's distance, found
// without angles).
double DistanceTo(const Element& e, Point p);
// Whether the direction v from an arc's centre lies within the arc's turn.
bool WithinTurn(const Element& arc, Point v);

// Where two elements meet: the parameters on each (within [0, 1]; a
// crossing within `tolerance` mm beyond an end counts at that end). Two
// lines on one line give the ends of their common stretch; two arcs on one
// circle give nothing. A tangent touch within `tolerance` gives one point.
struct Crossing {
  double ta = 0.0, tb = 0.0;
  Point point;
};
// Returns how many (at most two) were written to `out`.
int CrossingsOf(const Element& a, const Element& b, double tolerance, Crossing out[2]);

// The least distance between two elements, with the parameters where it is
// reached (0 where they meet).
struct Gap {
  double distance = std::numeric_limits<double>::infinity();
  double ta = 0.0, tb = 0.0;
};
Gap GapBetween(const Element& a, const Element& b, double tolerance);
// GapBetween's distance alone, found without angles.
double GapDistance(const Element& a, const Element& b, double tolerance);
// Whether the two elements come nearer each other than d (GapDistance < d),
// answered as soon as it is known.
bool NearerThan(const Element& a, const Element& b, double d, double tolerance);

// The signed area a closed run of elements encloses (positive when it runs
// counter-clockwise): the polygon of its ends plus each arc's segment.
double SignedArea(const std::vector<Element>& loop);

}  // namespace offset_core
