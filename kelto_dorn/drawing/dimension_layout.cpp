// The layout of a dimension at the cursor: see dimension_layout.h.
#include "kelto_dorn/drawing/dimension_layout.h"

#include <cmath>
#include <cstring>

#include "kelto_dorn/app/number_text.h"

namespace dorn {

namespace {

// Degrees per radian: Direction divides by it to get radians for cos and sin, and Angle0
// multiplies atan2's radians by it.
constexpr double kDegrees = 57.29577951308232;
// Text width is estimated as size × 0.625 per character, so a size of 2.5 with 4 characters gives
// 6.25.
constexpr double kWidthPerCharacter = 0.625;
// The frame's height is the text size × 1.25, so text of size 2 gets a frame 2.5 high.
constexpr double kFrameHeightFactor = 1.25;
// The leader's text is typed only when it is stored: its shelf is laid out
// for a text this wide meanwhile.
constexpr double kLeaderPreviewWidth = 50.0;

Vec2 Add(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 Sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 Scale(Vec2 a, double k) { return {a.x * k, a.y * k}; }
double Length(Vec2 a) { return std::hypot(a.x, a.y); }
double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 LeftNormal(Vec2 d) { return {-d.y, d.x}; }
// A zero vector gives +X rather than a division by zero, so a line of zero length still gets a
// usable direction.
Vec2 Unit(Vec2 a) {
  const double l = Length(a);
  return l > 0.0 ? Vec2{a.x / l, a.y / l} : Vec2{1.0, 0.0};
}
Vec2 Direction(double degrees) { return {std::cos(degrees / kDegrees), std::sin(degrees / kDegrees)}; }
// Degrees in [0, 360).
double Angle0(Vec2 v) {
  // atan2 gives (-180, 180] degrees; negatives are lifted by 360, and the second check catches a
  // tiny negative that rounds up to exactly 360 after the lift.
  double a = std::atan2(v.y, v.x) * kDegrees;
  if (a < 0.0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}
double Normalised(double degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 here and is lifted to 330 below.
  double a = std::fmod(degrees, 360.0);
  if (a < 0.0) a += 360.0;
  return a;
}
// A text angle that never reads upside down: above 90 and up to 270 it is
// turned by 180.
double Readable(double degrees) {
  const double a = Normalised(degrees);
  // For example 200 becomes 20 and 270 becomes 90, while 90 and 271 are kept.
  return a > 90.0 && a <= 270.0 ? a - 180.0 : a;
}

// The layer, colour and origin come from the pattern; the arc fields are cleared, and dir is the
// unit vector from a to b (+X when a equals b).
FigureRecord Line(const FigureRecord& pattern, std::int32_t kind, Vec2 a, Vec2 b) {
  FigureRecord f = pattern;
  f.kind = kind;
  f.start = a;
  f.end = b;
  f.centre = {};
  f.radius = 0.0;
  f.dir = Unit(Sub(b, a));
  return f;
}

// The arc about c of radius r from angle a1 counter-clockwise to a2.
FigureRecord AngleArc(const FigureRecord& pattern, Vec2 c, double r, double a1, double a2) {
  FigureRecord f = pattern;
  f.kind = kDimAngleArc;
  f.centre = c;
  f.radius = r;
  f.start = Add(c, Scale(Direction(a1), r));
  f.end = Add(c, Scale(Direction(a2), r));
  f.dir = {};
  return f;
}

// Only the low byte of kind is compared, so bits set above it do not hide an arc.
bool IsArc(const FigureRecord& f) { return (f.kind & 0xFF) == kKindArc; }

// Where the line through p along d meets the figure f; for an arc the
// meeting inside its span (else the one nearer p). False when they miss.
bool MeetFigure(Vec2 p, Vec2 d, const FigureRecord& f, Vec2& at) {
  // With d a unit vector, |p + t·d − centre|² = r² reduces to t² + 2bt + c = 0, giving t = −b ±
  // √(b² − c); a negative discriminant means the line misses the circle.
  if (IsArc(f)) {
    const double r = std::fabs(f.radius);
    const Vec2 w = Sub(p, f.centre);
    const double b = Dot(w, d), c = Dot(w, w) - r * r;
    const double disc = b * b - c;
    if (disc < 0.0) return false;
    const double s = std::sqrt(disc);
    const Vec2 q1 = Add(p, Scale(d, -b - s)), q2 = Add(p, Scale(d, -b + s));
    // The two hits are passed nearer first, so the nearer one is kept unless only the farther lies
    // inside the arc's span.
    const bool nearerFirst = Length(Sub(q1, p)) <= Length(Sub(q2, p));
    at = PickPointInsideArc(f, nearerFirst ? q1 : q2, nearerFirst ? q2 : q1);
    return true;
  }
  // For a line, p + t·d = start + u·e; crossing both sides with e removes u, giving t =
  // cross(start − p, e) / cross(d, e). The figure counts as an endless line here, and parallel
  // lines miss.
  const Vec2 e = Unit(Sub(f.end, f.start));
  const double den = Cross(d, e);
  if (std::fabs(den) < 1e-12) return false;
  const double t = Cross(Sub(f.start, p), e) / den;
  at = Add(p, Scale(d, t));
  return true;
}

// The text centred on `middle` along the readable angle of `along`.
void CentreText(TextRecord& t, Vec2 middle, double along, double w) {
  // The angle is stored as a float first, and Direction is then taken from that stored value, so
  // the base agrees with the angle that is drawn.
  t.angle = static_cast<float>(Readable(along));
  const Vec2 td = Direction(t.angle);
  // Stepping back half the width along the text's direction puts the text's centre on `middle`.
  const Vec2 base = Sub(middle, Scale(td, w / 2.0));
  t.baseX = static_cast<float>(base.x);
  t.baseY = static_cast<float>(base.y);
}

void SetBase(TextRecord& t, Vec2 p) {
  t.baseX = static_cast<float>(p.x);
  t.baseY = static_cast<float>(p.y);
}

// An extension line at a fixed coordinate from 0.5 beyond the point toward
// the cursor to `to` (moved on by `over` past the cursor).
FigureRecord Extension(const FigureRecord& pattern, bool vertical, Vec2 p, double cursor, double over) {
  // Example: vertical, p = (10, 5), cursor 20, over 2 gives from 5, sign +1, and a line from (10,
  // 5.5) to (10, 22).
  const double from = vertical ? p.y : p.x;
  const double sign = cursor > from ? 1.0 : -1.0;
  const double a = from + 0.5 * sign, b = cursor + over * sign;
  return vertical ? Line(pattern, kDimExtensionLine, {p.x, a}, {p.x, b})
                  : Line(pattern, kDimExtensionLine, {a, p.y}, {b, p.y});
}

// The inputs and result of one layout; item and style are references that only have to live
// through the LayoutDimension call that builds the context.
struct Context {
  const DimensionItem& item;
  Vec2 cursor;
  const DimensionStyle& style;
  FigureRecord pattern;  // layer, colour, origin of the figures
  DimensionLayout out;
  // The width counts the bytes of the text.
  double Width(const std::string& text) const { return DimensionTextWidth(style.textSize, text.size()); }
  void SetText(const std::string& text) { SetTextRecordText(out.text, text); }
};

void LinearLayout(Context& c, bool vertical) {
  const Vec2 p1 = c.item.work.start, p2 = c.item.work.end;
  // Only the distance along one axis is measured, so the points' offset on the other axis is
  // ignored.
  const double value = vertical ? std::fabs(p1.y - p2.y) : std::fabs(p1.x - p2.x);
  const std::string text = DimensionNumber(c.style.dimPrecision, value);
  c.SetText(text);
  const double w = c.Width(text);
  if (!vertical) {
    // A horizontal dimension uses vertical extension lines at p1.x and p2.x that run 2 past the
    // cursor's y.
    c.out.figures[0] = Extension(c.pattern, true, p1, c.cursor.y, 2.0);
    c.out.figures[1] = Extension(c.pattern, true, p2, c.cursor.y, 2.0);
    c.out.figures[2] = Line(c.pattern, kDimArrowLine, {p1.x, c.cursor.y}, {p2.x, c.cursor.y});
    SetBase(c.out.text, {(p1.x + p2.x) / 2.0 - w / 2.0, c.cursor.y + 0.3});
    c.out.text.angle = 0.0f;
  } else {
    c.out.figures[0] = Extension(c.pattern, false, p1, c.cursor.x, 2.0);
    c.out.figures[1] = Extension(c.pattern, false, p2, c.cursor.x, 2.0);
    c.out.figures[2] = Line(c.pattern, kDimArrowLine, {c.cursor.x, p1.y}, {c.cursor.x, p2.y});
    // Turned by 90 degrees the text's upper side faces -X: it sits 0.3 to
    // the left of the dimension line, as the horizontal one sits above it.
    SetBase(c.out.text, {c.cursor.x - 0.3, (p1.y + p2.y) / 2.0 - w / 2.0});
    c.out.text.angle = 90.0f;
  }
}

void AlignedLayout(Context& c) {
  const Vec2 p1 = c.item.work.start, p2 = c.item.work.end;
  const Vec2 d = Unit(Sub(p2, p1));
  const double length = Length(Sub(p2, p1));
  // y is the cursor's signed distance from the line p1→p2 (positive on the left), and n points to
  // the cursor's side. Example: p1 = (0,0), p2 = (10,0), cursor (5,−4) gives y = −4, n = (0,−1),
  // e1 = (0,−4) and e2 = (10,−4).
  const double y = Cross(d, Sub(c.cursor, p1));
  const Vec2 n = Scale(LeftNormal(d), y >= 0.0 ? 1.0 : -1.0);
  const double across = std::fabs(y);
  const Vec2 e1 = Add(p1, Scale(n, across)), e2 = Add(p2, Scale(n, across));
  c.out.figures[0] = Line(c.pattern, kDimExtensionLine, Add(p1, Scale(n, 0.5)), e1);
  c.out.figures[1] = Line(c.pattern, kDimExtensionLine, Add(p2, Scale(n, 0.5)), e2);
  // The dimension line lies 3.5 back from the extension ends toward the points; in the example
  // above it runs from (0,−0.5) to (10,−0.5).
  c.out.figures[2] = Line(c.pattern, kDimArrowLine, Sub(e1, Scale(n, 3.5)), Sub(e2, Scale(n, 3.5)));
  const std::string text = DimensionNumber(c.style.dimPrecision, length);
  c.SetText(text);
  // The text is set off from e1 along n by −3 when the cursor is on the left and by −4 otherwise,
  // and starts half its width before the middle of the measured length.
  const double k = y > 0.0 ? -3.0 : -4.0;
  SetBase(c.out.text, Add(Add(e1, Scale(n, k)), Scale(d, length / 2.0 - c.Width(text) / 2.0)));
  c.out.text.angle = static_cast<float>(Angle0(d));
}

void CircleLayout(Context& c, bool diameter) {
  const Vec2 centre = c.item.work.centre;
  const double r = std::fabs(c.item.work.radius);
  const Vec2 u = Unit(Sub(c.cursor, centre));
  // Circle dimensions show the item's fixed text instead of a number computed from the radius.
  const std::string& text = c.item.fixedText;
  c.SetText(text);
  const double w = c.Width(text);
  if (diameter) {
    // The diameter line runs through the centre along the cursor's direction, r to each side.
    c.out.figures[0] = Line(c.pattern, kDimArrowLine, Sub(centre, Scale(u, r)), Add(centre, Scale(u, r)));
    CentreText(c.out.text, centre, Angle0(u), w);
  } else {
    c.out.figures[0] = Line(c.pattern, kDimRadiusLine, c.cursor, Add(centre, Scale(u, r)));
    c.out.text.angle = static_cast<float>(Readable(Angle0(u)));
    SetBase(c.out.text, c.cursor);
  }
  // Near-vertical text (between 80 and 100 degrees) is moved 0.2 left; any other text is moved 0.2
  // up.
  if (c.out.text.angle > 80.0f && c.out.text.angle < 100.0f) {
    c.out.text.baseX -= 0.2f;
  } else {
    c.out.text.baseY += 0.2f;
  }
}

void AngleLayout(Context& c) {
  const FigureRecord& w = c.item.work;
  const Vec2 vertex = w.centre;
  const double radius = Length(Sub(c.cursor, vertex)) - 2.0;
  double from = 0.0, sweep = 0.0;
  if (c.item.anglePick == AnglePick::kTwoLines) {
    // Sides along the two lines' directions; of the four sectors they form,
    // the one holding the cursor.
    const double a1 = Angle0(w.dir);
    double t2 = Normalised(Angle0(c.item.other.dir) - a1);
    // Folded into [0, 180], the bounds split the circle into four sectors starting at the first
    // line's direction. Example: a1 = 0 and a second direction of 120 give the sectors [0,120),
    // [120,180), [180,300) and [300,360); a cursor at 150 gives from 120 and sweep 60.
    if (t2 > 180.0) t2 -= 180.0;
    const double tc = Normalised(Angle0(Sub(c.cursor, vertex)) - a1);
    const double bounds[5] = {0.0, t2, 180.0, 180.0 + t2, 360.0};
    for (int i = 0; i < 4; ++i) {
      if (tc >= bounds[i] && tc < bounds[i + 1]) {
        from = a1 + bounds[i];
        sweep = bounds[i + 1] - bounds[i];
      }
    }
    // Figures 0 and 1 get kind 0 instead of extension lines.
    c.out.figures[0].kind = c.out.figures[1].kind = 0;
  } else {
    const double a1 = Angle0(Sub(w.start, vertex));
    const double t2 = Normalised(Angle0(Sub(w.end, vertex)) - a1);
    const double tc = Normalised(Angle0(Sub(c.cursor, vertex)) - a1);
    // The span from start counter-clockwise to end is used when the cursor lies in it, else its
    // complement. Example: a1 = 30 and an end at 120 give t2 = 90; a cursor at 60 gives from 30
    // and sweep 90, while a cursor at 200 gives from 120 and sweep 270.
    if (tc < t2) {
      from = a1;
      sweep = t2;
    } else {
      from = a1 + t2;
      sweep = 360.0 - t2;
    }
    c.out.figures[0] = Line(c.pattern, kDimExtensionLine, vertex, w.start);
    c.out.figures[1] = Line(c.pattern, kDimExtensionLine, vertex, w.end);
  }
  c.out.figures[2] = AngleArc(c.pattern, vertex, radius, from, from + sweep);
  const std::string text = DimensionNumber(c.style.dimPrecision, sweep) + "\x81\x8B";  // degree sign
  c.SetText(text);
  // The text lies along the tangent at the arc's mid-angle, centred on the
  // arc there.
  const double mid = Normalised(from + sweep / 2.0);
  // Turning by ±90 gives the tangent: mid 90 gives 0, and mid 270 gives 360, which is normalised
  // to 0.
  const double angle = mid > 180.0 ? mid + 90.0 : mid - 90.0;
  const Vec2 onArc = Add(vertex, Scale(Direction(mid), radius));
  c.out.text.angle = static_cast<float>(Normalised(angle));
  SetBase(c.out.text, Sub(onArc, Scale(Direction(angle), c.Width(text) / 2.0)));
}

void OrdinateLayout(Context& c, bool xAxis) {
  const FigureRecord& w = c.item.work;
  const Vec2 p = w.start;
  // The coordinate keeps its sign and is prefixed with X or Y.
  const double value = xAxis ? p.x : p.y;
  const std::string text = std::string(xAxis ? "X" : "Y").append(DimensionNumber(c.style.dimPrecision, value));
  c.SetText(text);
  if (xAxis) {
    // With over 0, the extension line ends at the cursor.
    c.out.figures[0] = Extension(c.pattern, true, p, c.cursor.y, 0.0);
    if (c.item.bothEnds) c.out.figures[1] = Extension(c.pattern, true, w.end, c.cursor.y, 0.0);
    const bool above = c.cursor.y > p.y;
    SetBase(c.out.text, {p.x + (above ? 0.2 : -0.2), c.cursor.y});
    // The text runs along the extension line, at −90 degrees when the cursor is above the point
    // and at 90 when it is below, set 0.2 to one side.
    c.out.text.angle = above ? -90.0f : 90.0f;
  } else {
    c.out.figures[0] = Extension(c.pattern, false, p, c.cursor.x, 0.0);
    if (c.item.bothEnds) c.out.figures[1] = Extension(c.pattern, false, w.end, c.cursor.x, 0.0);
    // When the cursor is to the right of the point, the text starts 15 to the cursor's left;
    // otherwise it starts at the cursor.
    SetBase(c.out.text, {c.cursor.x > p.x ? c.cursor.x - 15.0 : c.cursor.x, p.y + 0.2});
    c.out.text.angle = 0.0f;
  }
}

void LeaderLayout(Context& c, bool coordinate) {
  const Vec2 p = c.item.work.start;
  const Vec2 u = Unit(Sub(c.cursor, p));
  double w = kLeaderPreviewWidth;
  if (coordinate) {
    const std::string text = std::string("(")
                                 .append(DimensionNumber(c.style.dimPrecision, p.x))
                                 .append(" , ")
                                 .append(DimensionNumber(c.style.dimPrecision, p.y))
                                 .append(")");
    c.SetText(text);
    w = c.Width(text);
  }
  // A coordinate leader starts 0.5 out from the point toward the cursor, while a plain leader
  // starts at the point itself.
  c.out.figures[0] = Line(c.pattern, kDimLeaderLine, coordinate ? Add(p, Scale(u, 0.5)) : p, c.cursor);
  const bool right = u.x >= 0.0;
  // The shelf runs w + 3 horizontally on the cursor's side. For example, w = 10 with the cursor to
  // the right ends the shelf 13 past the cursor.
  const Vec2 shelfEnd = Add(c.cursor, {right ? w + 3.0 : -(w + 3.0), 0.0});
  c.out.figures[1] = Line(c.pattern, kDimExtensionLine, c.cursor, shelfEnd);
  // On the left side the text starts 2.4 in from the shelf's far end. With w = 10 that is cursor.x
  // − 10.6.
  SetBase(c.out.text, {right ? c.cursor.x + 1.4 : shelfEnd.x + 2.4, c.cursor.y + 0.2});
  c.out.text.angle = 0.0f;
}

// The dimension line between a and b with its value centred above it.
void DistanceLine(Context& c, Vec2 a, Vec2 b) {
  c.out.figures[0] = Line(c.pattern, kDimArrowLine, a, b);
  const std::string text = DimensionNumber(c.style.dimPrecision, Length(Sub(b, a)));
  c.SetText(text);
  // The text is centred on the midpoint at the readable angle of a→b, then raised 0.2.
  CentreText(c.out.text, Scale(Add(a, b), 0.5), Angle0(Sub(b, a)), c.Width(text));
  c.out.text.baseY += 0.2f;
}

void PointToFigureLayout(Context& c) {
  const Vec2 p = c.item.work.start;
  const FigureRecord& f = c.item.other;
  // The measuring direction points from p toward an arc's centre, or along a line's left normal,
  // so for a line the hit is the foot of the perpendicular.
  const Vec2 d = IsArc(f) ? Unit(Sub(f.centre, p)) : LeftNormal(Unit(Sub(f.end, f.start)));
  Vec2 q = p;
  if (!MeetFigure(p, d, f, q)) q = p;
  DistanceLine(c, p, q);
}

void BetweenFiguresLayout(Context& c) {
  const FigureRecord& first = c.item.other;
  const FigureRecord& second = c.item.work;
  // The construction line passes through the cursor, or through the second
  // figure's centre when that is an arc.
  const Vec2 through = IsArc(second) ? second.centre : c.cursor;
  // The distance is measured along the first figure's normal (or its centre ray) through
  // `through`; the same direction is used to meet both figures.
  const Vec2 d = IsArc(first) ? Unit(Sub(through, first.centre)) : LeftNormal(Unit(Sub(first.end, first.start)));
  Vec2 a = through, b = through;
  // If either figure is missed, both ends collapse to `through` and the dimension has length zero.
  if (!MeetFigure(through, d, first, a) || !MeetFigure(through, d, second, b)) a = b = through;
  DistanceLine(c, a, b);
}

void TextOnlyLayout(Context& c) {
  SetBase(c.out.text, c.cursor);
  c.out.text.angle = 0.0f;
}

}  // namespace

double DimensionTextWidth(double textSize, std::size_t characters) {
  return textSize * kWidthPerCharacter * static_cast<double>(characters);
}

std::string DimensionNumber(int precision, double value) {
  const int saved = g_dropBarePoint;
  // g_dropBarePoint is set to 1 only for this FormatNumber call and restored afterwards; the
  // result is read from g_textBuffer with its leading spaces skipped.
  g_dropBarePoint = 1;
  FormatNumber(precision, value);
  g_dropBarePoint = saved;
  const char* text = g_textBuffer;
  while (*text == ' ') ++text;
  return text;
}

Vec2 PickPointInsideArc(const FigureRecord& arc, Vec2 a, Vec2 b) {
  const double s = Angle0(Sub(arc.start, arc.centre));
  const double e = Angle0(Sub(arc.end, arc.centre));
  // The span counter-clockwise from start to end (clockwise arcs from end).
  const double from = arc.radius < 0.0 ? e : s;
  // A negative radius marks a clockwise arc, so its span is measured counter-clockwise from the
  // end to the start instead.
  double sweep = Normalised((arc.radius < 0.0 ? s : e) - from);
  // Equal start and end angles count as a full circle, so every point lies inside.
  if (sweep == 0.0) sweep = 360.0;  // a full circle
  auto inside = [&](Vec2 p) { return Normalised(Angle0(Sub(p, arc.centre)) - from) <= sweep; };
  // b is returned only when a lies outside the span and b inside. Example: span 0 to 90, a at 180
  // and b at 45 give b.
  return !inside(a) && inside(b) ? b : a;
}

std::array<FigureRecord, 4> TextFrame(const TextRecord& text, const FigureRecord& pattern) {
  const Vec2 d = Direction(text.angle);
  // The frame is the baseline, a copy raised by 1.25 × the size along the left normal, and the two
  // sides joining them; its width comes from the stored text's length.
  const Vec2 up = Scale(LeftNormal(d), text.size * kFrameHeightFactor);
  const Vec2 a{text.baseX, text.baseY};
  const Vec2 b = Add(a, Scale(d, DimensionTextWidth(text.size, std::strlen(text.text))));
  return {Line(pattern, kDimExtensionLine, a, b), Line(pattern, kDimExtensionLine, Add(a, up), Add(b, up)),
          Line(pattern, kDimExtensionLine, a, Add(a, up)), Line(pattern, kDimExtensionLine, b, Add(b, up))};
}

DimensionLayout LayoutDimension(int command, const DimensionItem& item, Vec2 cursor, const TextRecord& text,
                                const DimensionStyle& style) {
  // The cursor passes through Round3 first, so every layout works from the same rounded point.
  Context c{item, {Round3(cursor.x), Round3(cursor.y)}, style, {}, {}};
  c.pattern.layer = item.work.layer;
  c.pattern.style = kNewFigureStyle;
  c.pattern.attribute = style.dimLineColor & kAttrColourMask;
  c.pattern.origin = item.work.origin;
  c.pattern.depth = item.work.depth;
  // The layout starts from the passed text record, so any field a layout does not set carries
  // through unchanged.
  c.out.text = text;
  c.out.text.originX = static_cast<float>(item.work.origin.x);
  c.out.text.originY = static_cast<float>(item.work.origin.y);
  switch (command) {
    case dim::kHorizontal: LinearLayout(c, false); break;
    case dim::kVertical: LinearLayout(c, true); break;
    case dim::kAligned: AlignedLayout(c); break;
    case dim::kAngle: AngleLayout(c); break;
    case dim::kDiameter: CircleLayout(c, true); break;
    case dim::kRadius: CircleLayout(c, false); break;
    case dim::kOrdinateX: OrdinateLayout(c, true); break;
    case dim::kOrdinateY: OrdinateLayout(c, false); break;
    case dim::kCoordinate: LeaderLayout(c, true); break;
    case dim::kLeader: LeaderLayout(c, false); break;
    case dim::kPointToFigure: PointToFigureLayout(c); break;
    case dim::kBetweenFigures: BetweenFiguresLayout(c); break;
    // Unknown commands only place the text at the cursor, with no figures.
    default: TextOnlyLayout(c); break;
  }
  // The frame is built last, from the text's final base and angle.
  c.out.frame = TextFrame(c.out.text, c.pattern);
  return c.out;
}

}  // namespace dorn
