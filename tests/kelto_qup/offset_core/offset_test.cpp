// The curve of tool centres: properties over chains drawn at random, and
// the shapes that per-neighbourhood rules got wrong, each judged by the
// brute-force distance and the polygon clipping library's room for the
// tool's centre (offset_oracle.h).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "kelto_qup/offset_core/offset.h"
#include "tests/kelto_qup/offset_core/offset_oracle.h"

namespace {

using offset_core::Chain;
using offset_core::Element;
using offset_core::MakeArc;
using offset_core::MakeLine;
using offset_core::OffsetChain;
using offset_core::OffsetResult;
using offset_core::Point;
using offsettest::CheckOffset;

constexpr double kPi = std::numbers::pi;

// Draws a chain element after element from a start point.
class Drawing {
 public:
  explicit Drawing(Point start) : at_(start) {}
  Drawing& LineTo(Point p) {
    elements_.push_back(MakeLine(at_, p));
    at_ = p;
    return *this;
  }
  Drawing& LineBy(double dx, double dy) { return LineTo({at_.x + dx, at_.y + dy}); }
  // An arc about c turning by `degrees` (counter-clockwise when positive).
  Drawing& ArcAbout(Point c, double degrees) {
    const double r = std::hypot(at_.x - c.x, at_.y - c.y);
    const double a = std::atan2(at_.y - c.y, at_.x - c.x) + degrees * kPi / 180.0;
    const Point end{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    elements_.push_back(MakeArc(at_, end, c, degrees > 0.0 ? r : -r));
    at_ = end;
    return *this;
  }
  Point At() const { return at_; }
  // The chain closed on its start (the last end moved onto it).
  Chain Closed() {
    Chain chain;
    chain.elements = elements_;
    Element& last = chain.elements.back();
    last.b = chain.elements.front().a;
    if (last.IsArc()) last = MakeArc(last.a, last.b, last.c, last.radius);
    chain.closed = true;
    return chain;
  }
  Chain Open() const { return Chain{elements_, false}; }

 private:
  Point at_;
  std::vector<Element> elements_;
};

std::size_t ClosedLoops(const OffsetResult& r) {
  std::size_t n = 0;
  for (const auto& loop : r.loops) n += loop.closed ? 1 : 0;
  return n;
}

double TotalArea(const OffsetResult& r) {
  double a = 0.0;
  for (const auto& loop : r.loops) a += loop.area;
  return a;
}

double TotalLength(const OffsetResult& r) {
  double l = 0.0;
  for (const auto& loop : r.loops) {
    for (const auto& p : loop.pieces) l += offset_core::Length(p.path);
  }
  return l;
}

// A rectangle x0..x1, y0..y1 counter-clockwise from its lower left corner.
Chain Rectangle(double x0, double y0, double x1, double y1) {
  return Drawing({x0, y0}).LineTo({x1, y0}).LineTo({x1, y1}).LineTo({x0, y1}).Closed();
}

// ---- properties over chains drawn at random ----

TEST(OffsetChain, KeepsTheOffsetFromEveryElementOnRandomChains) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int shape = 0; shape < 160; ++shape) {
    const int corners = 3 + static_cast<int>(unit(random) * 14);
    const double size = shape % 3 == 0 ? 4.0 : 100.0;
    const Point centre = shape % 5 == 0 ? Point{10000.0, -7000.0} : Point{0.0, 0.0};
    const Chain chain = offsettest::RandomChain(random, corners, size, centre);
    const double offset = (unit(random) < 0.5 ? -1.0 : 1.0) * size * (0.005 + 0.3 * unit(random));
    const OffsetResult result = OffsetChain(chain, offset);
    const std::string failed = CheckOffset(chain, offset, result);
    EXPECT_TRUE(failed.empty()) << "shape " << shape << " (" << corners << " corners, offset " << offset << "):\n"
                                << failed;
  }
}

TEST(OffsetChain, ReversedChainGivesTheSameCurveReversed) {
  std::mt19937 random(77);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int shape = 0; shape < 60; ++shape) {
    const Chain chain = offsettest::RandomChain(random, 4 + shape % 11, 100.0, {0.0, 0.0});
    const double offset = (shape % 2 == 0 ? 1.0 : -1.0) * (1.0 + 25.0 * unit(random));
    const OffsetResult forward = OffsetChain(chain, offset);
    const OffsetResult backward = OffsetChain(offset_core::ReversedChain(chain), -offset);
    ASSERT_EQ(forward.loops.size(), backward.loops.size()) << "shape " << shape;
    EXPECT_NEAR(TotalArea(forward), -TotalArea(backward), 1e-7) << "shape " << shape;
    EXPECT_NEAR(TotalLength(forward), TotalLength(backward), 1e-7) << "shape " << shape;
    // Each piece of one is a piece of the other walked back, naming the same element.
    const std::size_t n = chain.elements.size();
    for (const auto& loop : forward.loops) {
      for (const auto& piece : loop.pieces) {
        if (piece.kind != offset_core::PieceKind::kSide) continue;
        bool found = false;
        for (const auto& other : backward.loops) {
          for (const auto& q : other.pieces) {
            found = found || (q.element == static_cast<int>(n) - 1 - piece.element &&
                              offset_core::Distance(q.path.a, piece.path.b) < 1e-7 &&
                              offset_core::Distance(q.path.b, piece.path.a) < 1e-7);
          }
        }
        EXPECT_TRUE(found) << "shape " << shape << ": the piece beside element " << piece.element
                           << " has no reverse";
      }
    }
  }
}

// Offsetting the curve of tool centres back gives the drawn element again
// wherever the tool followed it whole between two outside corners.
TEST(OffsetChain, OffsetBackGivesTheChainWhereNothingWasConsumed) {
  std::mt19937 random(4242);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int checked = 0;
  for (int shape = 0; shape < 60; ++shape) {
    const Chain chain = offsettest::RandomChain(random, 4 + shape % 9, 100.0, {0.0, 0.0});
    const double offset = (shape % 2 == 0 ? 1.0 : -1.0) * (0.5 + 8.0 * unit(random));
    const OffsetResult there = OffsetChain(chain, offset);
    for (const auto& loop : there.loops) {
      const Chain curve = offset_core::ChainOf(loop);
      const OffsetResult back = OffsetChain(curve, -offset);
      ASSERT_TRUE(back.Ok()) << back.error;
      EXPECT_TRUE(CheckOffset(curve, -offset, back).empty()) << "shape " << shape << CheckOffset(curve, -offset, back);
      for (std::size_t k = 0; k < loop.pieces.size(); ++k) {
        const auto& piece = loop.pieces[k];
        const auto& before = loop.pieces[(k + loop.pieces.size() - 1) % loop.pieces.size()];
        const auto& after = loop.pieces[(k + 1) % loop.pieces.size()];
        const bool whole = piece.kind == offset_core::PieceKind::kSide && piece.from == 0.0 && piece.to == 1.0;
        const bool outsideCorners = before.kind == offset_core::PieceKind::kCorner &&
                                    after.kind == offset_core::PieceKind::kCorner &&
                                    before.path.sweep * offset < 0.0 && after.path.sweep * offset < 0.0;
        if (!whole || !outsideCorners) continue;
        const Element& drawn = chain.elements[static_cast<std::size_t>(piece.element)];
        bool found = false;
        for (const auto& b : back.loops) {
          for (const auto& q : b.pieces) {
            found = found || (offset_core::Distance(q.path.a, drawn.a) < 1e-7 &&
                              offset_core::Distance(q.path.b, drawn.b) < 1e-7 && q.path.IsArc() == drawn.IsArc());
          }
        }
        EXPECT_TRUE(found) << "shape " << shape << ": element " << piece.element << " did not come back";
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 50);
}

// ---- shapes ----

struct Shape {
  const char* name;
  Chain chain;
  double offset;
  std::size_t loops;  // closed loops expected
};

// A circle of radius r about c drawn as arcs turning by these degrees (adding to 360).
Chain CircleInPieces(Point c, double r, const std::vector<double>& degrees) {
  Drawing d({c.x + r, c.y});
  for (double a : degrees) d.ArcAbout(c, a);
  return d.Closed();
}

// Two round lobes of radius 20, centres 50 apart, joined by a neck of the
// given width.
Chain NeckPocket(double neck) {
  const double h = neck / 2.0, r = 20.0;
  const double a = std::asin(h / r) * 180.0 / kPi;
  const Point left{0.0, 0.0}, right{50.0, 0.0};
  const double x = r * std::cos(a * kPi / 180.0);
  Drawing d({left.x + x, -h});
  d.LineTo({right.x - x, -h});
  d.ArcAbout(right, 360.0 - 2.0 * a);
  d.LineTo({left.x + x, h});
  d.ArcAbout(left, 360.0 - 2.0 * a);
  return d.Closed();
}

// A round chamber of radius 15 at the origin with a slot of the given width
// running 40 to the right.
Chain Keyhole(double slot) {
  const double h = slot / 2.0, r = 15.0;
  const double a = std::asin(h / r) * 180.0 / kPi;
  Drawing d({r * std::cos(a * kPi / 180.0), -h});
  d.LineTo({40.0, -h}).LineTo({40.0, h}).LineTo({r * std::cos(a * kPi / 180.0), h});
  d.ArcAbout({0.0, 0.0}, 360.0 - 2.0 * a);
  return d.Closed();
}

// A 60 x 40 pocket whose floor side has a recess of the given width and 10 deep.
Chain RecessPocket(double width) {
  return Drawing({0.0, 0.0})
      .LineTo({30.0 - width / 2.0, 0.0})
      .LineTo({30.0 - width / 2.0, -10.0})
      .LineTo({30.0 + width / 2.0, -10.0})
      .LineTo({30.0 + width / 2.0, 0.0})
      .LineTo({60.0, 0.0})
      .LineTo({60.0, 40.0})
      .LineTo({0.0, 40.0})
      .Closed();
}

// A rectangle with rounded corners of radius `fillet`, lower left corner at
// `at`, w x h.
Chain RoundedRectangle(Point at, double w, double h, double fillet) {
  Drawing d({at.x + fillet, at.y});
  d.LineTo({at.x + w - fillet, at.y}).ArcAbout({at.x + w - fillet, at.y + fillet}, 90.0);
  d.LineTo({at.x + w, at.y + h - fillet}).ArcAbout({at.x + w - fillet, at.y + h - fillet}, 90.0);
  d.LineTo({at.x + fillet, at.y + h}).ArcAbout({at.x + fillet, at.y + h - fillet}, 90.0);
  d.LineTo({at.x, at.y + fillet}).ArcAbout({at.x + fillet, at.y + fillet}, 90.0);
  return d.Closed();
}

// A square whose corners are cut by chamfers `c` long and whose floor side
// has a step `c` high halfway.
Chain MicroChamfers(double side, double c) {
  return Drawing({c, 0.0})
      .LineTo({side / 2.0, 0.0})
      .LineTo({side / 2.0, c})
      .LineTo({side - c, c})
      .LineTo({side, 2.0 * c})
      .LineTo({side, side - c})
      .LineTo({side - c, side})
      .LineTo({c, side})
      .LineTo({0.0, side - c})
      .LineTo({0.0, c})
      .Closed();
}

// A star of `points` points between radii 20 and 45, every corner rounded
// by a fillet of its own radius.
Chain FilletedStar(int points, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Point> corners;
  for (int k = 0; k < 2 * points; ++k) {
    const double a = kPi * k / points, r = k % 2 == 0 ? 45.0 : 20.0;
    corners.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // Each corner: where the fillet leaves the side before and joins the side after.
  const std::size_t n = corners.size();
  std::vector<Point> in(n), out(n), centre(n);
  std::vector<double> radius(n), turn(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Point p = corners[(k + n - 1) % n], q = corners[k], s = corners[(k + 1) % n];
    const Point u{(q.x - p.x) / std::hypot(q.x - p.x, q.y - p.y), (q.y - p.y) / std::hypot(q.x - p.x, q.y - p.y)};
    const Point v{(s.x - q.x) / std::hypot(s.x - q.x, s.y - q.y), (s.y - q.y) / std::hypot(s.x - q.x, s.y - q.y)};
    const double t = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
    const double r = 0.2 + 3.0 * unit(random);
    const double back = r * std::tan(std::fabs(t) / 2.0);
    in[k] = {q.x - back * u.x, q.y - back * u.y};
    out[k] = {q.x + back * v.x, q.y + back * v.y};
    const Point left{-u.y, u.x};
    const double side = t > 0.0 ? 1.0 : -1.0;
    centre[k] = {in[k].x + side * r * left.x, in[k].y + side * r * left.y};
    radius[k] = side * r;
    turn[k] = t;
  }
  Chain chain;
  chain.closed = true;
  for (std::size_t k = 0; k < n; ++k) {
    chain.elements.push_back(MakeArc(in[k], out[k], centre[k], radius[k]));
    chain.elements.push_back(MakeLine(out[k], in[(k + 1) % n]));
  }
  return chain;
}

// Every line of the chain split into pieces that bend by up to `bend`
// radians at each split (sides drawn as nearly collinear pieces).
Chain SplitSides(const Chain& chain, std::mt19937& random, double bend) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Chain out;
  out.closed = chain.closed;
  for (const Element& e : chain.elements) {
    if (e.IsArc()) {
      out.elements.push_back(e);
      continue;
    }
    const int pieces = 2 + static_cast<int>(unit(random) * 3);
    const Point d{e.b.x - e.a.x, e.b.y - e.a.y};
    const Point n{-d.y, d.x};
    Point at = e.a;
    for (int k = 1; k < pieces; ++k) {
      const double t = (k + 0.3 * (unit(random) - 0.5)) / pieces;
      const double off = (unit(random) - 0.5) * bend * std::hypot(d.x, d.y) / pieces;
      const double len = std::hypot(n.x, n.y);
      const Point p{e.a.x + t * d.x + off * n.x / len, e.a.y + t * d.y + off * n.y / len};
      out.elements.push_back(MakeLine(at, p));
      at = p;
    }
    out.elements.push_back(MakeLine(at, e.b));
  }
  return out;
}

Chain FilletedStar(int points, std::uint32_t seed);

TEST(OffsetChain, KeepsTheOffsetBesideSplitSidesAndFilletedStars) {
  std::mt19937 random(515);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int shape = 0; shape < 60; ++shape) {
    const double bend = shape % 3 == 0 ? 1e-7 : (shape % 3 == 1 ? 1e-4 : 1e-2);
    const Chain chain = shape % 2 == 0 ? SplitSides(offsettest::RandomChain(random, 5 + shape % 7, 100.0, {0.0, 0.0}),
                                                    random, bend)
                                       : FilletedStar(5 + shape % 9, static_cast<std::uint32_t>(shape));
    const double offset = (unit(random) < 0.5 ? -1.0 : 1.0) * (0.5 + 12.0 * unit(random));
    const OffsetResult result = OffsetChain(chain, offset);
    const std::string failed = CheckOffset(chain, offset, result);
    EXPECT_TRUE(failed.empty()) << "shape " << shape << " (offset " << offset << "):\n" << failed;
  }
}

TEST(OffsetChain, ShapesThatPartOrNarrowTheRoom) {
  const std::vector<Shape> shapes = {
      {"two lobes joined by a neck narrower than the tool", NeckPocket(8.0), 5.0, 2},
      {"two lobes joined by a neck wider than the tool", NeckPocket(12.0), 5.0, 1},
      {"two lobes joined by a neck as wide as the tool", NeckPocket(10.0), 5.0, 1},
      {"a recess narrower than the tool in the floor side", RecessPocket(6.0), 5.0, 1},
      {"a recess a little wider than the tool", RecessPocket(10.4), 5.0, 1},
      {"a keyhole whose slot is narrower than the tool", Keyhole(9.0), 5.0, 1},
      {"a keyhole whose slot is as wide as the tool", Keyhole(10.0), 5.0, 1},
      {"a keyhole whose slot is 0.02 wider than the tool", Keyhole(10.02), 5.0, 1},
      {"a keyhole cut from outside", Keyhole(9.0), -5.0, 1},
      {"a circle in one piece", CircleInPieces({3.0, 4.0}, 30.0, {360.0}), 5.0, 1},
      {"a circle in two halves", CircleInPieces({3.0, 4.0}, 30.0, {180.0, 180.0}), 5.0, 1},
      {"a circle in seven unequal arcs", CircleInPieces({3.0, 4.0}, 30.0, {10.0, 100.0, 3.0, 77.0, 120.0, 0.5, 49.5}),
       -5.0, 1},
      {"a circle smaller than the tool", CircleInPieces({0.0, 0.0}, 4.0, {360.0}), 5.0, 0},
      {"a rounded rectangle at X 10 000", RoundedRectangle({10000.0, 10000.0}, 80.0, 50.0, 6.0), 5.0, 1},
      {"a rounded rectangle 3 mm across", RoundedRectangle({0.0, 0.0}, 3.0, 2.0, 0.3), 0.4, 1},
      {"micro chamfers and a micro step", MicroChamfers(40.0, 0.002), 3.0, 1},
      {"micro chamfers and a micro step cut from outside", MicroChamfers(40.0, 0.002), -3.0, 1},
      {"a star with random fillets", FilletedStar(7, 5), 2.5, 1},
      {"a star with random fillets cut from outside", FilletedStar(9, 11), -4.0, 1},
      {"a star too narrow for the tool in its points", FilletedStar(7, 8), 9.0, 1},
  };
  for (const Shape& shape : shapes) {
    const OffsetResult result = OffsetChain(shape.chain, shape.offset);
    EXPECT_EQ(ClosedLoops(result), shape.loops) << shape.name;
    EXPECT_EQ(result.loops.size(), ClosedLoops(result)) << shape.name << ": an open loop";
    const std::string failed = CheckOffset(shape.chain, shape.offset, result);
    EXPECT_TRUE(failed.empty()) << shape.name << ":\n" << failed;
  }
}

// A drawing stored to the micrometre: its joints and arc ends a little off
// their circles. A hollow drawn as arcs of one circle lost a millimetre of
// its path at every joint of the pieces (the band round the next piece,
// about the joint as stored, cut the path short) and the curve fell apart
// into open pieces.
TEST(OffsetChain, DrawingStoredToTheMicrometreGivesTheSameLoops) {
  auto stored = [](const Chain& chain) {
    auto round = [](Point p) { return Point{std::round(p.x * 1e6) / 1e6, std::round(p.y * 1e6) / 1e6}; };
    Chain out;
    out.closed = chain.closed;
    for (const Element& e : chain.elements) {
      out.elements.push_back(e.IsArc() ? MakeArc(round(e.a), round(e.b), round(e.c), std::round(e.radius * 1e6) / 1e6)
                                       : MakeLine(round(e.a), round(e.b)));
    }
    // Each element starts where the one before it ends, as stored.
    for (std::size_t k = 0; k < out.elements.size(); ++k) {
      Element& next = out.elements[(k + 1) % out.elements.size()];
      if (k + 1 < out.elements.size() || out.closed) next.a = out.elements[k].b;
      if (next.IsArc()) next = MakeArc(next.a, next.b, next.c, next.radius);
    }
    return out;
  };
  const std::vector<std::pair<const char*, Chain>> shapes = {
      {"a hollow drawn as arcs of one circle", CircleInPieces({24.514392, 23.352253}, 7.7965411, {21.0, 28.3, 51.0, 259.7})},
      {"a keyhole", Keyhole(11.0)},
      {"a star with random fillets", FilletedStar(7, 5)},
  };
  for (const auto& [name, chain] : shapes) {
    for (double offset : {2.5, -3.0}) {
      const OffsetResult exact = OffsetChain(chain, offset);
      const OffsetResult rounded = OffsetChain(stored(chain), offset);
      ASSERT_EQ(rounded.loops.size(), exact.loops.size()) << name << " " << offset;
      for (std::size_t l = 0; l < exact.loops.size(); ++l) {
        EXPECT_TRUE(rounded.loops[l].closed) << name << " " << offset;
        EXPECT_NEAR(rounded.loops[l].area, exact.loops[l].area, 1e-3) << name << " " << offset;
      }
    }
  }
}

// A pocket side running almost tangent into a round of R5.14 the tool
// follows (offset 3): the side's path and the round's cross twice 0.0013
// apart, and within the slicing's tolerance the round's path was kept from
// the first crossing and the side's to the second; the curve fell apart
// there. The two are now met where the one runs onto the other.
TEST(OffsetChain, SideRunningAlmostTangentIntoARoundMeetsIt) {
  struct E {
    double ax, ay, bx, by, cx, cy, r;
  };
  const std::vector<E> drawn = {
      {-12.960504, 17.725445, -13.186479, 16.508392, -10.884169, 16.710417, 2.311157},
      {-13.186479, 16.508392, -12.3143, 14.89488, -10.884169, 16.710417, 2.311157},
      {-12.3143, 14.89488, 3.502253, 2.436215, 0, 0, 0},
      {3.502253, 2.436215, 4.70978, 2.087639, 4.514109, 3.675629, 1.6},
      {4.70978, 2.087639, 5.770994, 2.685559, 4.514109, 3.675629, 1.6},
      {5.770994, 2.685559, 6.266029, 3.314001, 0, 0, 0},
      {6.266029, 3.314001, 8.512985, 3.580816, 7.522914, 2.323931, -1.6},
      {8.512985, 3.580816, 42.525009, -23.211052, 0, 0, 0},
      {42.525009, -23.211052, 113.406918, 12.869486, 0, 0, 0},
      {113.406918, 12.869486, 114.116304, 13.742087, 112.777659, 14.105697, 1.38715},
      {114.116304, 13.742087, 114.138464, 14.374758, 112.777659, 14.105697, 1.38715},
      {114.138464, 14.374758, 101.984914, 75.842574, 0, 0, 0},
      {101.984914, 75.842574, 98.184019, 80.724463, 95.23728, 74.509641, 6.878029},
      {98.184019, 80.724463, 37.537109, 109.480005, 0, 0, 0},
      {37.537109, 109.480005, 30.7255, 107.08926, 35.34315, 104.831896, 5.139881},
      {30.7255, 107.08926, -12.960504, 17.725445, 0, 0, 0}};
  Chain chain;
  chain.closed = true;
  for (const E& e : drawn) {
    chain.elements.push_back(e.r == 0.0 ? MakeLine({e.ax, e.ay}, {e.bx, e.by})
                                        : MakeArc({e.ax, e.ay}, {e.bx, e.by}, {e.cx, e.cy}, e.r));
  }
  const OffsetResult result = OffsetChain(chain, 3.0);
  ASSERT_EQ(result.loops.size(), 1u);
  EXPECT_TRUE(result.loops[0].closed);
  const double library = offsettest::LibraryArea({chain}, 3.0, 1e-3, false);
  EXPECT_NEAR(result.loops[0].area, library, 1.0);
}

// A 359.97 degree arc of R49.5 closed by a 0.0255 chord: one curve round
// the whole wall, no matter how short the chord.
TEST(OffsetChain, NearlyWholeArcClosedByAShortChord) {
  const Point c{0.0, 0.0};
  const double r = 49.5, gap = 0.0255;
  const double half = std::asin(gap / 2.0 / r);
  const Point start{r * std::cos(half), r * std::sin(half)}, end{r * std::cos(-half), r * std::sin(-half)};
  Chain chain;
  chain.closed = true;
  chain.elements = {MakeArc(start, end, c, r), MakeLine(end, start)};
  EXPECT_GT(chain.elements[0].sweep * 180.0 / kPi, 359.96);
  for (double tool : {5.0, -5.0, 49.0}) {
    const OffsetResult result = OffsetChain(chain, tool);
    ASSERT_EQ(result.loops.size(), 1u) << tool;
    EXPECT_TRUE(result.loops[0].closed);
    EXPECT_NEAR(result.loops[0].area, kPi * (r - tool) * (r - tool), 0.05) << tool;
    EXPECT_TRUE(CheckOffset(chain, tool, result).empty()) << tool << CheckOffset(chain, tool, result);
  }
}

TEST(OffsetChain, OpenChainsGiveOpenCurvesBesideThem) {
  // An L: the tool on its inside corner and round its outside corner.
  const Chain l = Drawing({0.0, 0.0}).LineTo({50.0, 0.0}).LineTo({50.0, 30.0}).Open();
  for (double offset : {4.0, -4.0}) {
    const OffsetResult result = OffsetChain(l, offset);
    ASSERT_EQ(result.loops.size(), 1u) << offset;
    EXPECT_FALSE(result.loops[0].closed);
    EXPECT_TRUE(CheckOffset(l, offset, result).empty()) << CheckOffset(l, offset, result);
    const double expected = offset > 0.0 ? 46.0 + 26.0 : 50.0 + 30.0 + 0.5 * kPi * 4.0;
    EXPECT_NEAR(TotalLength(result), expected, 1e-9) << offset;
  }
  // A U narrower than twice the offset: inside it nothing fits; its two
  // outer sides and the round of its floor stay.
  const Chain u = Drawing({0.0, 30.0}).LineTo({0.0, 0.0}).LineTo({6.0, 0.0}).LineTo({6.0, 30.0}).Open();
  const OffsetResult inside = OffsetChain(u, 4.0);
  EXPECT_TRUE(CheckOffset(u, 4.0, inside).empty()) << CheckOffset(u, 4.0, inside);
  const OffsetResult outside = OffsetChain(u, -4.0);
  ASSERT_EQ(outside.loops.size(), 1u);
  EXPECT_NEAR(TotalLength(outside), 30.0 + 6.0 + 30.0 + kPi * 4.0, 1e-9);
}

TEST(OffsetChain, BadChainsAreRefusedWithTheReason) {
  Chain broken = Rectangle(0.0, 0.0, 10.0, 10.0);
  broken.elements[1].a.x += 0.5;
  EXPECT_NE(OffsetChain(broken, 1.0).error.find("element 0 ends"), std::string::npos);
  Chain offCircle;
  offCircle.elements = {MakeArc({10.0, 0.0}, {0.0, 10.3}, {0.0, 0.0}, 10.0)};
  EXPECT_NE(OffsetChain(offCircle, 1.0).error.find("off its circle"), std::string::npos);
  EXPECT_FALSE(OffsetChain(Chain{}, 1.0).Ok());
}

// ---- the region of tool centres in a pocket with islands ----

TEST(ToolCentreRegion, PocketWithIslandsMatchesTheLibrary) {
  const Chain pocket = RoundedRectangle({0.0, 0.0}, 120.0, 70.0, 8.0);
  const Chain round = CircleInPieces({30.0, 35.0}, 10.0, {360.0});
  // An island given counter-clockwise: the core walks it the other way and
  // still names its elements as given.
  const Chain square = Rectangle(70.0, 20.0, 95.0, 45.0);
  struct Case {
    const char* name;
    std::vector<Chain> islands;
    double tool, stock;
    std::size_t outer, holes;
  };
  const std::vector<Case> cases = {
      {"two islands well apart", {round, square}, 5.0, 0.5, 1, 2},
      {"no island", {}, 5.0, 0.0, 1, 0},
      {"an island too near the wall to pass between", {RoundedRectangle({10.0, 8.0}, 40.0, 20.0, 3.0)}, 5.0, 0.5, 1, 0},
      {"an island that parts the pocket", {Rectangle(55.0, -5.0, 65.0, 75.0)}, 5.0, 0.0, 2, 0},
      {"islands overlapping each other", {round, CircleInPieces({40.0, 35.0}, 8.0, {90.0, 270.0})}, 4.0, 0.0, 1, 1},
  };
  for (const Case& c : cases) {
    const offset_core::RegionResult region = offset_core::ToolCentreRegion(pocket, c.islands, c.tool, c.stock);
    ASSERT_TRUE(region.Ok()) << c.name << ": " << region.error;
    EXPECT_EQ(region.outer.size(), c.outer) << c.name;
    EXPECT_EQ(region.holes.size(), c.holes) << c.name;
    double area = 0.0;
    std::vector<Chain> chains{pocket};
    for (const Chain& island : c.islands) chains.push_back(island);
    const double d = c.tool + c.stock;
    for (const auto* loops : {&region.outer, &region.holes}) {
      for (const auto& loop : *loops) {
        EXPECT_TRUE(loop.closed);
        area += loop.area;
        for (const auto& piece : loop.pieces) {
          const Element& drawn =
              chains[static_cast<std::size_t>(piece.chain)].elements[static_cast<std::size_t>(piece.element)];
          for (double t : {0.0, 0.5, 1.0}) {
            const Point p = offsettest::Sample(piece.path, t);
            EXPECT_NEAR(offsettest::BruteDistance(chains, p), d, 1e-9) << c.name;
            if (piece.kind == offset_core::PieceKind::kSide) {
              EXPECT_NEAR(offsettest::BruteDistance({Chain{{drawn}, false}}, p), d, 1e-9)
                  << c.name << ": chain " << piece.chain << " element " << piece.element;
            }
          }
        }
      }
    }
    std::vector<Chain> turned{pocket};
    for (const Chain& island : c.islands) {
      turned.push_back(offset_core::SignedArea(island) > 0.0 ? offset_core::ReversedChain(island) : island);
    }
    const double library = offsettest::LibraryArea(turned, d, 1e-4, true);
    EXPECT_NEAR(area, library, 0.05) << c.name;
  }
}

TEST(ToolCentreRegion, PocketGivenClockwiseIsTheSameRoom) {
  const Chain pocket = FilletedStar(6, 3);
  const offset_core::RegionResult forward = offset_core::ToolCentreRegion(pocket, {}, 3.0);
  const offset_core::RegionResult backward = offset_core::ToolCentreRegion(offset_core::ReversedChain(pocket), {}, 3.0);
  ASSERT_EQ(forward.outer.size(), 1u);
  ASSERT_EQ(backward.outer.size(), 1u);
  EXPECT_NEAR(forward.outer[0].area, backward.outer[0].area, 1e-9);
  // The pieces name the elements of the chain as given: walked backwards they run from their end.
  for (const auto& piece : backward.outer[0].pieces) {
    if (piece.kind == offset_core::PieceKind::kSide) {
      EXPECT_GE(piece.from, piece.to);
    }
  }
}

}  // namespace
