/*
 * Judges offset results against independent references: brute-force distances to lines and arcs,
 * and the clipping library's offset of the chains cut into chords. CheckOffset samples each piece
 * and measures it against the whole chain with BruteDistance and against the element it names with
 * DistanceToElement. For closed chains it then compares the loops' summed area with LibraryArea.
 * LibraryArea quantises the output of Polygonised to whole numbers at a unit set by ScaleOf.
 * RandomChain redraws until it gets a simple, counter-clockwise chain, taking every number from
 * the caller's generator.
 */
#include "tests/kelto_qup/offset_core/offset_oracle.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace offsettest {

namespace {

constexpr double kPi = std::numbers::pi;

double Hyp(Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Whether the direction of p from an arc's centre lies within the arc's
// turn, counted from its start by the turn's own sense.
bool ArcCovers(const Element& arc, Point p) {
  // The angle from the start is brought into 0..2π in the arc's own sense. Example in degrees:
  // start 350, sweep +30, p at 10 gives -340, fmod keeps -340, adding 360 gives 20, which is at
  // most 30, so p is covered.
  double from = std::atan2(p.y - arc.c.y, p.x - arc.c.x) - arc.startAngle;
  if (arc.sweep > 0.0) {
    from = std::fmod(from, 2.0 * kPi);
    if (from < 0.0) from += 2.0 * kPi;
    return from <= arc.sweep;
  }
  // For a clockwise arc the difference is negated so it also counts up from the start.
  from = std::fmod(-from, 2.0 * kPi);
  if (from < 0.0) from += 2.0 * kPi;
  return from <= -arc.sweep;
}

double DistanceToElement(const Element& e, Point p) {
  if (e.radius == 0.0) {
    const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y, ll = dx * dx + dy * dy;
    // The projection onto the segment is clamped to its ends; a zero-length segment uses t = 0,
    // the distance to a.
    const double t = ll > 0.0 ? std::clamp(((p.x - e.a.x) * dx + (p.y - e.a.y) * dy) / ll, 0.0, 1.0) : 0.0;
    return std::hypot(e.a.x + t * dx - p.x, e.a.y + t * dy - p.y);
  }
  const double fromCentre = Hyp(p, e.c);
  const double ends = std::min(Hyp(p, e.a), Hyp(p, e.b));
  // Within the arc's span the nearest point is straight out from the centre, at |fromCentre - r|.
  // A sweep within 1e-15 of a whole turn counts as covering every direction.
  if (std::fabs(e.sweep) >= 2.0 * kPi - 1e-15 || ArcCovers(e, p)) {
    return std::min(ends, std::fabs(fromCentre - std::fabs(e.radius)));
  }
  // Outside the span, the nearer end is the nearest point.
  return ends;
}

// Sets the size for relative tolerances: the largest absolute coordinate of any element end, or
// |offset|, never below 1. Arc centres are not counted. Ends reaching (10000, -7000) with offset 3
// give 10000.
double ScaleOf(const std::vector<Chain>& chains, double offset) {
  double s = std::max(1.0, std::fabs(offset));
  for (const Chain& c : chains) {
    for (const Element& e : c.elements) {
      for (Point p : {e.a, e.b}) s = std::max({s, std::fabs(p.x), std::fabs(p.y)});
    }
  }
  return s;
}

double PerimeterOf(const Chain& chain) {
  double length = 0.0;
  for (const Element& e : chain.elements) {
    // A line counts its chord; an arc counts |radius × sweep|.
    length += e.radius == 0.0 ? Hyp(e.a, e.b) : std::fabs(e.radius * e.sweep);
  }
  return length;
}

}  // namespace

Point Sample(const Element& e, double t) {
  if (e.radius == 0.0) return {e.a.x + t * (e.b.x - e.a.x), e.a.y + t * (e.b.y - e.a.y)};
  // The radius's sign is dropped, so the sweep's sign alone sets the direction.
  const double angle = e.startAngle + t * e.sweep, r = std::fabs(e.radius);
  return {e.c.x + r * std::cos(angle), e.c.y + r * std::sin(angle)};
}

double BruteDistance(const std::vector<Chain>& chains, Point p) {
  // A chain set with no elements returns this 1e300.
  double least = 1e300;
  for (const Chain& chain : chains) {
    for (const Element& e : chain.elements) least = std::min(least, DistanceToElement(e, p));
  }
  return least;
}

std::vector<Point> Polygonised(const Chain& chain, double dip) {
  std::vector<Point> points;
  for (const Element& e : chain.elements) {
    // Only each element's start is pushed. Its end is the next element's start, so a closed chain
    // repeats no point.
    points.push_back(e.a);
    if (e.radius == 0.0) continue;
    const double r = std::fabs(e.radius);
    // A chord spanning angle θ dips r(1 − cos(θ/2)) from the arc, so this is the widest step that
    // keeps the dip at most `dip`. With r 10 and dip 0.01, the step is about 0.0894 rad, so a
    // quarter turn needs 18 pieces. If dip exceeds 2r, the clamp gives one piece.
    const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - dip / r));
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(e.sweep) / step)));
    for (int i = 1; i < pieces; ++i) points.push_back(Sample(e, static_cast<double>(i) / pieces));
  }
  // An open chain has nothing after its last element, so its final end is added here.
  if (!chain.closed) points.push_back(chain.elements.back().b);
  return points;
}

double LibraryArea(const std::vector<Chain>& chains, double offset, double dip, bool region) {
  const double scale = ScaleOf(chains, offset);
  // Whole numbers of about 1e-7 of the scale: room for 2^53 / 1e7 of it.
  const double unit = 1e7 / scale;
  // With scale 100 the unit is 1e5, so 0.001 becomes 100 integer steps.
  auto toPath = [&](const Chain& chain) {
    ClipperLib::Path path;
    for (Point p : Polygonised(chain, dip)) {
      path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.x * unit)),
                      static_cast<ClipperLib::cInt>(std::llround(p.y * unit))});
    }
    return path;
  };
  // The room to the left of every chain: the pocket (counter-clockwise)
  // shrunk, or a boss's outside (a counter-clockwise chain offset to the
  // right) grown, by the library's offset of the filled shapes.
  ClipperLib::Paths shapes;
  for (const Chain& chain : chains) shapes.push_back(toPath(chain));
  ClipperLib::Paths filled;
  ClipperLib::Clipper union_;
  union_.AddPaths(shapes, ClipperLib::ptSubject, true);
  // The pocket less its islands (even-odd nesting), or the one shape.
  union_.Execute(ClipperLib::ctUnion, filled, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  // For a region, the union is replaced by the first chain less all the others, under non-zero
  // filling.
  if (region) {
    ClipperLib::Clipper clip;
    clip.AddPath(shapes.front(), ClipperLib::ptSubject, true);
    ClipperLib::Paths islands(shapes.begin() + 1, shapes.end());
    clip.AddPaths(islands, ClipperLib::ptClip, true);
    filled.clear();
    clip.Execute(ClipperLib::ctDifference, filled, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  // Round joins are flattened to the same dip, converted to integer units.
  ClipperLib::ClipperOffset grow(2.0, dip * unit);
  grow.AddPaths(filled, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths moved;
  // Left of a counter-clockwise chain is inside: a positive offset shrinks
  // the filled shape; left of a clockwise one is outside.
  const double turn = offset_core::SignedArea(chains.front()) > 0.0 ? 1.0 : -1.0;
  // The library grows for a positive delta, so the sign is flipped. A positive offset on a
  // counter-clockwise chain therefore shrinks the filled shape.
  grow.Execute(moved, -offset * turn * unit);
  double area = 0.0;
  for (const ClipperLib::Path& path : moved) area += ClipperLib::Area(path);
  // Outer outlines count positive, holes negative; the core's loops run the
  // chain's way round.
  return turn * area / (unit * unit);
}

Chain RandomChain(std::mt19937& random, int corners, double size, Point centre) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // Retries until a draw gives one element per corner and passes the checks below.
  for (;;) {
    std::vector<double> angles(static_cast<std::size_t>(corners));
    // Sorted angles around the centre make a star-shaped polygon, with radii between a quarter and
    // half of size.
    for (double& a : angles) a = unit(random) * 2.0 * kPi;
    std::sort(angles.begin(), angles.end());
    std::vector<Point> corner;
    for (double a : angles) {
      const double r = size * (0.25 + 0.25 * unit(random));
      corner.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    Chain chain;
    chain.closed = true;
    for (std::size_t k = 0; k < corner.size(); ++k) {
      const Point a = corner[k], b = corner[(k + 1) % corner.size()];
      const double length = Hyp(a, b);
      // A side this short ends the draw early, and the size check below rejects the chain.
      if (length < 1e-3 * size) break;
      if (unit(random) < 0.4) {
        chain.elements.push_back(offset_core::MakeLine(a, b));
        continue;
      }
      // An arc through a and b bulging by up to a quarter of the chord, either way.
      const double bulge = (unit(random) < 0.5 ? -1.0 : 1.0) * (0.05 + 0.2 * unit(random)) * length;
      // Radius from chord and sagitta: (c²/4 + s²)/(2s). A chord of 10 with bulge 2 gives 29/4 =
      // 7.25, so the centre lies 5.25 from the midpoint.
      const double radius = (length * length / 4.0 + bulge * bulge) / (2.0 * std::fabs(bulge));
      const Point mid{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
      const Point left{-(b.y - a.y) / length, (b.x - a.x) / length};
      // A bulge to the right of the chord turns counter-clockwise about a centre to its left.
      const double toCentre = radius - std::fabs(bulge);
      const double side = bulge < 0.0 ? 1.0 : -1.0;
      const Point c{mid.x + side * toCentre * left.x, mid.y + side * toCentre * left.y};
      // A positive radius marks the counter-clockwise arc that bulges to the right.
      chain.elements.push_back(offset_core::MakeArc(a, b, c, bulge < 0.0 ? radius : -radius));
    }
    if (chain.elements.size() != corner.size()) continue;
    // Simple: no two elements that are not neighbours meet, neighbours only at their joint.
    bool simple = true;
    const std::size_t n = chain.elements.size();
    for (std::size_t i = 0; i < n && simple; ++i) {
      for (std::size_t j = i + 1; j < n && simple; ++j) {
        // The last and first elements are neighbours through the closing joint.
        const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
        const offset_core::Gap gap = offset_core::GapBetween(chain.elements[i], chain.elements[j], 1e-9 * size);
        if (!neighbours && gap.distance < 1e-3 * size) simple = false;
        if (neighbours) {
          offset_core::Crossing found[2];
          const int count = offset_core::CrossingsOf(chain.elements[i], chain.elements[j], 1e-9 * size, found);
          for (int k = 0; k < count; ++k) {
            // The shared joint is element i's end, or for the wrap-around pair the last element's
            // end.
            const Point joint = j == i + 1 ? chain.elements[i].b : chain.elements[j].b;
            if (Hyp(found[k].point, joint) > 1e-6 * size) simple = false;
          }
        }
      }
    }
    if (simple && offset_core::SignedArea(chain) > 0.0) return chain;
  }
}

Chain Outline(const std::vector<Element>& elements) {
  Chain chain;
  chain.elements = elements;
  chain.closed = true;
  return chain;
}

Chain Polyline(const std::vector<Point>& points) {
  Chain chain;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) chain.elements.push_back(offset_core::MakeLine(points[k], points[k + 1]));
  // Only exactly equal ends close the polyline.
  chain.closed = Hyp(points.front(), points.back()) == 0.0;
  return chain;
}

std::string CheckOffset(const Chain& chain, double offset, const offset_core::OffsetResult& result) {
  std::ostringstream out;
  // A refused result is reported with its reason and nothing else is checked.
  if (!result.Ok()) return "error: " + result.error;
  const std::vector<Chain> chains{chain};
  const double scale = ScaleOf(chains, offset);
  const double reach = std::fabs(offset);
  const double near = 1e-9 * scale;
  double areas = 0.0;
  for (std::size_t l = 0; l < result.loops.size(); ++l) {
    const offset_core::OffsetLoop& loop = result.loops[l];
    if (chain.closed && !loop.closed) out << "loop " << l << " is open beside a closed chain\n";
    for (std::size_t k = 0; k < loop.pieces.size(); ++k) {
      const Element& p = loop.pieces[k].path;
      if (k > 0 && Hyp(loop.pieces[k - 1].path.b, p.a) > near) out << "loop " << l << " piece " << k << " starts apart\n";
      // Seventeen samples, t = 0, 1/16, …, 1; only the first bad one per piece is reported.
      for (int s = 0; s <= 16; ++s) {
        const Point q = Sample(p, s / 16.0);
        const double d = BruteDistance(chains, q);
        if (std::fabs(d - reach) > near) {
          out << "loop " << l << " piece " << k << " (element " << loop.pieces[k].element << ") at t " << s / 16.0
              << ": distance " << d << " for " << reach << "\n";
          break;
        }
      }
      if (Hyp(Sample(p, 0.0), p.a) > near || Hyp(Sample(p, 1.0), p.b) > near) {
        out << "loop " << l << " piece " << k << ": its ends are not on its arc\n";
      }
      // The element it names is the one it keeps the offset from, from where it says to where.
      const offset_core::Piece& piece = loop.pieces[k];
      // The index is checked before it is used to pick the drawn element.
      if (piece.element < 0 || piece.element >= static_cast<int>(chain.elements.size())) {
        out << "loop " << l << " piece " << k << " names no element\n";
        continue;
      }
      const Element& drawn = chain.elements[static_cast<std::size_t>(piece.element)];
      if (piece.kind == offset_core::PieceKind::kSide) {
        for (double t : {0.0, 0.5, 1.0}) {
          if (std::fabs(DistanceToElement(drawn, Sample(p, t)) - reach) > near) {
            out << "loop " << l << " piece " << k << " is not beside element " << piece.element << "\n";
          }
        }
        // The ends must lie at the offset from the drawn element's points at `from` and `to`.
        if (std::fabs(Hyp(Sample(p, 0.0), Sample(drawn, piece.from)) - reach) > near ||
            std::fabs(Hyp(Sample(p, 1.0), Sample(drawn, piece.to)) - reach) > near) {
          out << "loop " << l << " piece " << k << " does not start and end where it says on element "
              << piece.element << "\n";
        }
      } else if (piece.kind == offset_core::PieceKind::kCorner) {
        // A corner piece turns about its element's end, so its midpoint lies at the offset from
        // drawn.b.
        if (std::fabs(Hyp(Sample(p, 0.5), drawn.b) - reach) > near) {
          out << "loop " << l << " piece " << k << " does not turn about the end of element " << piece.element << "\n";
        }
      }
    }
    if (loop.closed && !loop.pieces.empty() && Hyp(loop.pieces.back().path.b, loop.pieces.front().path.a) > near) {
      out << "loop " << l << " does not close\n";
    }
    areas += loop.area;
  }
  if (chain.closed) {
    // The chord tolerance grows with the shape.
    const double dip = 1e-4 * scale;
    const double library = LibraryArea(chains, offset, dip, false);
    // Both sides of every chord may be off by the dip: allow four dips along
    // the walls and the offset curve.
    const double allowance = 4.0 * dip * (PerimeterOf(chain) + 2.0 * kPi * reach) + 1e-9 * scale * scale;
    if (std::fabs(areas - library) > allowance) {
      out << "area " << areas << " where the library finds " << library << " (allowance " << allowance << ")\n";
    }
  }
  return out.str();
}

}  // namespace offsettest
