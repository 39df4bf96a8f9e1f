// The BMI reader's dimension pictures and arrowheads: see bmi_reader.h.
#include <cmath>

#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/files/bmi_reader_core.h"

namespace dorn::bmi {

namespace {

// An arrowhead: two lines back from the tip, 2 long and 0.8 wide.
constexpr double kArrowLength = 2.039608;
// Half the head's angle: atan(0.4 / 2) in degrees, about 11.31; kArrowLength is sqrt(2 * 2 + 0.4 *
// 0.4), about 2.0396.
constexpr double kArrowAngle = 11.309932;

// A zero vector stays zero; callers test for it instead of dividing by zero.
Vec2 Unit(Vec2 v) {
  const double n = std::hypot(v.x, v.y);
  return n > 0.0 ? Vec2{v.x / n, v.y / n} : Vec2{};
}

Vec2 Along(double degrees) { return UnitVectorFromAngle(degrees); }

// A line figure from p one step of u, with u's unit direction, for IntersectFigures.
FigureRecord LineThrough(Vec2 p, Vec2 u) {
  FigureRecord f;
  f.kind = kKindLine;
  f.start = p;
  f.end = {p.x + u.x, p.y + u.y};
  f.dir = Unit(u);
  return f;
}

}  // namespace

// Where the line through p along u meets the line through q along w.
bool Reader::Meet(Vec2 p, Vec2 u, Vec2 q, Vec2 w, Vec2& at) {
  // A zero direction has no line, so there is no meeting point.
  if ((u.x == 0.0 && u.y == 0.0) || (w.x == 0.0 && w.y == 0.0)) return false;
  const FigureRecord hit = IntersectFigures(LineThrough(p, u), LineThrough(q, w));
  // Only a single crossing or a touch counts; parallel lines give no point.
  if (hit.number != kHitOnePoint && hit.number != kHitTouching) return false;
  at = hit.start;
  return std::isfinite(at.x) && std::isfinite(at.y);
}

// The two lines leave the tip at the backward angle plus and minus kArrowAngle. Along (1, 0): back
// is 180 degrees, the lines run at about 191.31 and 168.69 degrees, ending 2 behind the tip and
// 0.4 to each side.
void Reader::AddBmiArrowhead(Vec2 tip, Vec2 along) {
  const Vec2 u = Unit(along);
  if (u.x == 0.0 && u.y == 0.0) return;
  const double back = VectorAngle(-u.x, -u.y);
  for (const double turn : {kArrowAngle, -kArrowAngle}) {
    const Vec2 d = Along(back + turn);
    PlaceLine(tip, {tip.x + kArrowLength * d.x, tip.y + kArrowLength * d.y}, kDimensionColour);
  }
}

// Reads two points and a direction from the header's columns and draws the picture the type
// selects; angle is changed only by some types. False when a needed intersection is not found, and
// the caller then removes what was placed.
bool Reader::BuildBmiDimension(int type, Vec2 text, float& angle) {
  const Vec2 p1{Real(5, 16), Real(17, 28)}, p2{Real(29, 40), Real(41, 52)}, v{Real(53, 64), Real(65, 76)};
  const auto extension = [this](Vec2 a, Vec2 b) { PlaceLine(a, b, kExtensionColour, kLineTypeChain); };
  const auto dimension = [this](Vec2 a, Vec2 b, int heads) {
    PlaceLine(a, b, kDimensionColour);
    AddBmiArrowhead(b, {b.x - a.x, b.y - a.y});
    if (heads == 2) AddBmiArrowhead(a, {a.x - b.x, a.y - b.y});
  };
  switch (type) {
    case 1: case 2: case 3: case 9: case 10: {
      Vec2 a, b;
      if (type == 1 || type == 9) {
        // Types 1 and 9 draw level at the text's Y, types 2 and 10 upright at the text's X; type 3
        // runs its extension lines along v and its dimension line across v through the text.
        a = {p1.x, text.y};
        b = {p2.x, text.y};
      } else if (type == 2 || type == 10) {
        a = {text.x, p1.y};
        b = {text.x, p2.y};
      } else {
        const Vec2 across{v.y, -v.x};
        if (!Meet(p1, v, text, across, a) || !Meet(p2, v, text, across, b)) return false;
        angle = static_cast<float>(VectorAngle(across.x, across.y));
      }
      if (type == 2 || type == 9) angle = 90.0f;
      // Types 1 to 3 get both extension lines and a head at each end; types 9 and 10 only the
      // second extension line and a head at b.
      if (type <= 3) extension(p1, a);
      extension(p2, b);
      dimension(a, b, type <= 3 ? 2 : 1);
      break;
    }
    // p1 is the centre, columns 29-40 the radius, 41-52 the angle: type 5 draws from the centre
    // out with one head, type 6 right through the centre with two.
    case 5: case 6: {
      const Vec2 c = p1;
      const double r = Real(29, 40), a = Real(41, 52);
      angle = static_cast<float>(a);
      const Vec2 d = Along(a);
      Vec2 end{c.x + r * d.x, c.y + r * d.y};
      const Vec2 start = type == 6 ? Vec2{c.x - r * d.x, c.y - r * d.y} : c;
      if (type == 5) {
        // A text beyond the end lengthens the line to it.
        const Vec2 to{text.x - end.x, text.y - end.y};
        const Vec2 u = Unit(to);
        // Extends when either component of the way to the text agrees in sign with d. d (1, 0),
        // end (10, 0), text (15, 2): to is (5, 2), so the end moves by sqrt(29), about 5.39, to
        // (15.39, 0).
        if (u.x * d.x > 0.0 || u.y * d.y > 0.0) {
          const double extra = std::hypot(to.x, to.y);
          end = {end.x + extra * d.x, end.y + extra * d.y};
        }
      }
      dimension(start, end, type == 6 ? 2 : 1);
      break;
    }
    // The vertex is where the lines through p1 at angle a1 and through p2 at angle a2 meet; the
    // arc runs from a1 to a2 at the text's distance from it.
    case 7: {
      const double a1 = Real(53, 64), a2 = Real(65, 76);
      Vec2 vertex;
      if (!Meet(p1, Along(a1), p2, Along(a2), vertex)) return false;
      const double r = std::hypot(text.x - vertex.x, text.y - vertex.y);
      if (r < 0.001) return false;
      const Vec2 s = ImportPolar(vertex, r, a1), e = ImportPolar(vertex, r, a2);
      Place(ImportArc(vertex, r, s, e), kDimensionColour, 0);
      // The heads point along the arc, out of it at both ends.
      AddBmiArrowhead(e, Along(a2 + 90.0));
      AddBmiArrowhead(s, Along(a1 - 90.0));
      break;
    }
    case 4:
      dimension(p1, p2, 2);
      break;
    case 11: {
      // Through the text across the given direction, to the first point's foot.
      const Vec2 across{-p2.y, p2.x};
      Vec2 foot;
      if (!Meet(text, across, p1, p2, foot)) return false;
      dimension(text, foot, 1);
      break;
    }
    case 8: {
      // The dimension line passes through the text parallel to p1-p2, between its meetings with
      // the perpendiculars through p1 and p2, which join them as extension lines.
      const Vec2 u{p2.x - p1.x, p2.y - p1.y}, n{-u.y, u.x};
      Vec2 a, b;
      if (!Meet(text, u, p1, n, a) || !Meet(text, u, p2, n, b)) return false;
      PlaceLine(p1, a, kDimensionColour);
      PlaceLine(p2, b, kDimensionColour);
      dimension(a, b, 2);
      angle = static_cast<float>(VectorAngle(u.x, u.y));
      break;
    }
    // An unknown type places nothing yet still returns true.
    default:
      break;
  }
  // A dimension text never reads upside down.
  if (std::cos(angle * kRadiansPerDegree) < -1e-12) angle = static_cast<float>(std::fmod(angle + 180.0, 360.0));
  return true;
}

}  // namespace dorn::bmi
