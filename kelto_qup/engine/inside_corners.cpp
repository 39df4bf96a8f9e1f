// The inside corners of a closed contour's offset path where it is entered
// and left. Where a closed contour turns towards the tool's side at the
// joint of its last and first elements, the offset path of each ends at
// the crossing of the two offset elements; a lead that met an element
// beyond that corner would put the tool inside the other element's wall.
#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/inside_corners.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "kelto_qup/engine/engine_core_words.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/wall_guard.h"

namespace qup {

using geom::kTwoPi;

namespace {


// A line or arc of the table in walking order. A table line runs from
// d6/d7 to d4/d5 along d2/d3; an arc from d2/d3 to d4/d5 about d6/d7,
// counter-clockwise for a positive radius d1.
struct WalkedPiece {
  bool arc = false;
  double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  double ux = 0.0, uy = 0.0;                  // a line's direction
  double cx = 0.0, cy = 0.0, r = 0.0;         // an arc's centre and radius
  bool ccw = false;                           // an arc's turning sense as walked
};
WalkedPiece Walked(const NcElement& e, bool backwards) {
  WalkedPiece w;
  w.arc = (e.code & 0xFF00) == kCodeArc;
  const double sx = w.arc ? e.d2 : e.d6, sy = w.arc ? e.d3 : e.d7;
  w.sx = backwards ? e.d4 : sx;
  w.sy = backwards ? e.d5 : sy;
  w.ex = backwards ? sx : e.d4;
  w.ey = backwards ? sy : e.d5;
  w.ux = backwards ? -e.d2 : e.d2;
  w.uy = backwards ? -e.d3 : e.d3;
  w.cx = e.d6;
  w.cy = e.d7;
  w.r = std::fabs(e.d1);
  w.ccw = (e.d1 > 0.0) != backwards;
  return w;
}
// The direction of travel along the piece at its point (x, y).
std::array<double, 2> TangentAt(const WalkedPiece& w, double x, double y) {
  if (!w.arc) return {w.ux, w.uy};
  const double s = w.ccw ? 1.0 : -1.0;
  return {-s * (y - w.cy) / w.r, s * (x - w.cx) / w.r};
}
// How far along the piece, in its walking sense, (x, y) lies from the
// joint (jx, jy): a length on a line, an angle on an arc.
double AlongFrom(const WalkedPiece& w, double jx, double jy, double x, double y) {
  if (!w.arc) return (x - jx) * w.ux + (y - jy) * w.uy;
  const double ax = jx - w.cx, ay = jy - w.cy, bx = x - w.cx, by = y - w.cy;
  const double turn = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  return w.ccw ? turn : -turn;
}
// How far along the piece from its start, in its walking sense, the point
// lies: a length on a line; an angle on an arc, taken about the arc's middle
// so that a point a little before its start or after its end keeps its
// sign whatever the sweep.
double Along(const WalkedPiece& w, const std::array<double, 2>& at) {
  if (!w.arc) return AlongFrom(w, w.sx, w.sy, at[0], at[1]);
  double sweep = AlongFrom(w, w.sx, w.sy, w.ex, w.ey);
  if (sweep <= 0.0) sweep += kTwoPi;
  double a = AlongFrom(w, w.sx, w.sy, at[0], at[1]);
  const double low = -(kTwoPi - sweep) * 0.5;
  while (a < low) a += kTwoPi;
  while (a >= low + kTwoPi) a -= kTwoPi;
  return a;
}

// How far (x, y) lies from the piece as drawn.
double DistanceTo(const WalkedPiece& w, const std::array<double, 2>& at) {
  const double toStart = std::hypot(at[0] - w.sx, at[1] - w.sy), toEnd = std::hypot(at[0] - w.ex, at[1] - w.ey);
  if (w.arc) {
    const double a = Along(w, at);
    if (a >= 0.0 && a <= Along(w, {w.ex, w.ey})) return std::fabs(std::hypot(at[0] - w.cx, at[1] - w.cy) - w.r);
    return std::min(toStart, toEnd);
  }
  const double length = std::hypot(w.ex - w.sx, w.ey - w.sy);
  const double t = (at[0] - w.sx) * w.ux + (at[1] - w.sy) * w.uy;
  if (t <= 0.0 || t >= length) return std::min(toStart, toEnd);
  return std::fabs((at[0] - w.sx) * w.uy - (at[1] - w.sy) * w.ux);
}

// The path of a piece offset by `offset` (to the left of the walk), its
// points measured from the piece's start as Along measures: a length along a
// line, an angle round an arc in its walking sense. An arc whose path the
// offset turns inside out has none (`valid` false).
struct OffsetPathOf {
  const WalkedPiece& w;
  double offset;
  double radius = 0.0, start = 0.0, sense = 1.0;
  bool valid = true;
  OffsetPathOf(const WalkedPiece& piece, double by) : w(piece), offset(by) {
    if (!w.arc) return;
    radius = w.r - (w.ccw ? offset : -offset);
    valid = radius > 0.0;
    start = std::atan2(w.sy - w.cy, w.sx - w.cx);
    sense = w.ccw ? 1.0 : -1.0;
  }
  std::array<double, 2> At(double along) const {
    if (w.arc) {
      const double angle = start + sense * along;
      return {w.cx + radius * std::cos(angle), w.cy + radius * std::sin(angle)};
    }
    return {w.sx + along * w.ux - offset * w.uy, w.sy + along * w.uy + offset * w.ux};
  }
};

// Whether the element is an arc of a radius of a thousandth or less: one of
// the two-axis check's bridges round the corner where two offset elements
// no longer meet, which holds no wall of the part.
bool IsBridgeArc(const NcElement& e) { return (e.code & 0xFF00) == kCodeArc && std::fabs(e.d1) <= 0.001; }

// The angle (counter-clockwise positive) through which the piece turns as
// seen from (px, py): summed over the pieces of a closed loop, 2 pi times
// the number of times the loop winds round the point. An arc turns as its
// chord does, and a whole turn more where the point lies in the region
// between the arc and its chord.
double AngleSeenFrom(const WalkedPiece& w, double px, double py) {
  const double ax = w.sx - px, ay = w.sy - py, bx = w.ex - px, by = w.ey - py;
  const double chord = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  if (!w.arc) return chord;
  if (std::hypot(px - w.cx, py - w.cy) >= w.r) return chord;
  double sweep = AlongFrom(w, w.sx, w.sy, w.ex, w.ey);
  if (sweep <= 0.0) sweep += kTwoPi;
  // The arc's middle and the chord: the region is the disc's part on the
  // middle's side of the chord (all of it for a whole circle).
  const double start = std::atan2(w.sy - w.cy, w.sx - w.cx), mid = start + (w.ccw ? 0.5 : -0.5) * sweep;
  const double mx = w.cx + w.r * std::cos(mid), my = w.cy + w.r * std::sin(mid);
  const double cx = w.ex - w.sx, cy = w.ey - w.sy;
  const bool whole = std::hypot(cx, cy) < 1e-9;
  const double middleSide = cx * (my - w.sy) - cy * (mx - w.sx), pointSide = cx * (py - w.sy) - cy * (px - w.sx);
  if (!whole && middleSide * pointSide <= 0.0) return chord;
  return chord + (w.ccw ? kTwoPi : -kTwoPi);
}

// At most two crossings, in the order found, held in place: the marking of
// a long contour asks for them at every joint, more than once.
struct Crossings {
  std::array<std::array<double, 2>, 2> at{};
  int count = 0;
  void push_back(const std::array<double, 2>& c) { at[static_cast<std::size_t>(count++)] = c; }
  bool empty() const { return count == 0; }
  const std::array<double, 2>& front() const { return at[0]; }
  const std::array<double, 2>* begin() const { return at.data(); }
  const std::array<double, 2>* end() const { return at.data() + count; }
};

// The crossings of the pieces offset by `side` (to the left of the walk):
// a line moves along its normal, an arc's radius shrinks or grows.
Crossings OffsetCrossings(const WalkedPiece& a, const WalkedPiece& b, double side) {
  Crossings out;
  auto radius = [&](const WalkedPiece& w) { return w.r - (w.ccw ? side : -side); };
  auto lineCircle = [&](const WalkedPiece& l, const WalkedPiece& c) {
    const double px = l.sx - side * l.uy - c.cx, py = l.sy + side * l.ux - c.cy, rc = radius(c);
    const double bq = px * l.ux + py * l.uy, q = px * px + py * py - rc * rc, disc = bq * bq - q;
    if (rc <= 0.0 || disc < 0.0) return;
    for (const double t : {-bq - std::sqrt(disc), -bq + std::sqrt(disc)}) out.push_back({c.cx + px + t * l.ux, c.cy + py + t * l.uy});
  };
  if (!a.arc && !b.arc) {
    const double turn = a.ux * b.uy - a.uy * b.ux;
    if (std::fabs(turn) < 1e-12) return out;
    const double px = a.sx - side * a.uy, py = a.sy + side * a.ux;
    const double qx = b.sx - side * b.uy, qy = b.sy + side * b.ux;
    const double t = ((qx - px) * b.uy - (qy - py) * b.ux) / turn;
    out.push_back({px + t * a.ux, py + t * a.uy});
  } else if (!a.arc) {
    lineCircle(a, b);
  } else if (!b.arc) {
    lineCircle(b, a);
  } else {
    const double ra = radius(a), rb = radius(b);
    const double dx = b.cx - a.cx, dy = b.cy - a.cy, d = std::hypot(dx, dy);
    if (ra <= 0.0 || rb <= 0.0 || d < 1e-12 || d > ra + rb || d < std::fabs(ra - rb)) return out;
    const double along = (ra * ra - rb * rb + d * d) / (2.0 * d), h = std::sqrt(std::max(ra * ra - along * along, 0.0));
    const double mx = a.cx + along * dx / d, my = a.cy + along * dy / d;
    out.push_back({mx - h * dy / d, my + h * dx / d});
    out.push_back({mx + h * dy / d, my - h * dx / d});
  }
  return out;
}

// The inside corner of the offset path at the joint that the lead of `end`
// crosses, or nothing when that joint is an outside corner, a smooth one,
// or the range is not a closed chain of lines and arcs.
// `across` is the element the offset path meets there: the neighbour
// across the joint, or the nearest one the offset left when it consumed
// the elements between (a corner arc smaller than the tool's radius).
std::optional<std::array<double, 2>> InsideCorner(const ElementTable& elements, int first, int last, int end,
                                                  bool reversed, double offset, int across, WalkedPiece& on,
                                                  std::array<double, 2>& joint) {
  const NcElement& a = elements[first];
  const NcElement& b = elements[last];
  auto isPiece = [](const NcElement& e) { return (e.code & 0xFF00) == kCodeLine || (e.code & 0xFF00) == kCodeArc; };
  if (offset == 0.0 || first == last || !isPiece(a) || !isPiece(b) || !isPiece(elements[across])) return std::nullopt;
  const WalkedPiece wa = Walked(a, false), wb = Walked(b, false);
  // Closed: the last element ends where the first begins.
  if (std::fabs(wb.ex - wa.sx) > 0.001 || std::fabs(wb.ey - wa.sy) > 0.001) return std::nullopt;
  // In walking order: the element the lead stands on, and its neighbour
  // across the joint (before it at the start, after it at the end).
  const bool onFirst = reversed ? end == 1 : end == 0;
  on = Walked(onFirst ? a : b, reversed);
  const WalkedPiece other = Walked(elements[across], reversed);
  const double side = reversed ? -offset : offset;  // to the left of the walk
  const WalkedPiece& before = end == 0 ? other : on;
  const WalkedPiece& after = end == 0 ? on : other;
  const double jx = end == 0 ? on.sx : on.ex, jy = end == 0 ? on.sy : on.ey;
  joint = {jx, jy};
  const auto tb = TangentAt(before, jx, jy), ta = TangentAt(after, jx, jy);
  const double turn = tb[0] * ta[1] - tb[1] * ta[0];
  if (turn * side <= 1e-9) return std::nullopt;  // an outside corner, or a smooth joint
  // Two lines that turn by less than the join's crossing test sees (a cross
  // product of the directions below 1e-5) have no crossing: the join runs
  // them on as one, and no corner stands between them. Across what the
  // offset consumed between two such sides their paths all but coincide,
  // and cross wherever the last digits put them (the first side and the
  // side across a consumed 7.1 notch, collinear to 4e-8; their paths
  // crossed 3 past the first side's end, 4.9 from an arc's wall under a
  // radius of 6, and the lead kept to that crossing was refused with error
  // 2007).
  // Sides that meet at the joint keep their corner: their paths cross
  // square to the joint, where the path running on passes too. Our own
  // construction, not the join's: the way out of a boss entered beside a
  // short element is held to that corner (the first side split in two,
  // turning by 1e-8, at the closing joint; a way out that stayed at the
  // TO point, near the centre of an R12.7 hollow under a radius of 8, ran
  // its lead arc 0.041 into the wall, error 2069).
  const bool sidesMeet = std::hypot(before.ex - after.sx, before.ey - after.sy) <= 0.001;
  if (!before.arc && !after.arc && std::fabs(turn) < 1e-5 && !sidesMeet) return std::nullopt;
  // The corner: the crossing of the offset elements nearest the joint.
  const auto crossings = OffsetCrossings(before, after, side);
  if (crossings.empty()) return std::nullopt;
  std::array<double, 2> corner = crossings.front();
  for (const auto& c : crossings) {
    if (std::hypot(c[0] - jx, c[1] - jy) < std::hypot(corner[0] - jx, corner[1] - jy)) corner = c;
  }
  // Across consumed elements the crossing can lie on the circle of the arc
  // before them past that arc's end, where the arc turns away from the
  // consumed run at an outside corner: the walk does not run on round that
  // circle there but goes round the arc's end at the radius, and comes onto
  // the first line's path where that round leaves it. That is the corner.
  // (Our own: a boss cut with a radius of 8, entered at the bottom of a
  // notch whose R1.6 hollow and 2.4 side the offset consumes; the R31.4 arc
  // before them turns away at an outside corner, and its circle crossed the
  // 12.4 side's path after the hollow 0.7 past where that path runs into
  // the next R19.6 arc's wall. The TO point, kept off the corner onto that
  // crossing, stood 0.13 in that wall, and the cut-in was refused with
  // error 2007.)
  if (end == 0 && before.arc && !on.arc && !sidesMeet) {
    const double sweep = Along(before, {before.ex, before.ey});
    const int count = last - first + 1;
    int next = across + (reversed ? -1 : 1);
    if (next < first) next += count;
    if (next > last) next -= count;
    if (Along(before, corner) > sweep + 1e-9 && isPiece(elements[next])) {
      const WalkedPiece n = Walked(elements[next], reversed);
      const auto te = TangentAt(before, before.ex, before.ey), tn = TangentAt(n, before.ex, before.ey);
      const bool outside = (te[0] * tn[1] - te[1] * tn[0]) * side < -1e-9;
      const double radius = std::fabs(side);
      const double px = on.sx - side * on.uy - before.ex, py = on.sy + side * on.ux - before.ey;
      const double bq = px * on.ux + py * on.uy, disc = bq * bq - (px * px + py * py - radius * radius);
      if (outside && disc >= 0.0) {
        const double t = -bq + std::sqrt(disc);
        corner = {before.ex + px + t * on.ux, before.ey + py + t * on.uy};
      }
    }
  }
  // A corner lies near the element the lead stands on. The paths of two
  // nearly parallel lines a few thousandths apart cross far beyond both
  // (lines 0.005 apart, their paths crossing 393 km off, where the tool
  // was sent down): no corner to keep the lead off there. A short
  // element's corner may lie past its end (short-first), by about the
  // offset.
  const double reach = (on.arc ? 2.0 * on.r : std::hypot(on.ex - on.sx, on.ey - on.sy)) + 2.0 * std::fabs(offset);
  if (std::hypot(corner[0] - jx, corner[1] - jy) > reach) return std::nullopt;
  // A first line so short that that corner lies past its far end, where the
  // walk goes round an outside corner onto the element after it: the line's
  // path is turned over, and the path before it runs on past the corner, at
  // the radius from the line's wall, to the round about the line's end, and
  // onto that round. The corner is where it meets the round: the crossing
  // past the line's end lies nearer that end than the radius only by what
  // the round leaves out, and a lead square to the line from there, on to
  // the round, goes into the wall before the line. (Our own: a pocket
  // entered beside a 0.02 first side between an inside corner of 6.7 degrees
  // and an outside one of 43 under a radius of 5; the paths crossed 0.29
  // along the side, 5.007 from its end, the lead on from there met the round
  // 0.007 into the wall before the side, error 2007.)
  if (end == 0 && !on.arc && !before.arc) {
    const double length = std::hypot(on.ex - on.sx, on.ey - on.sy);
    const int next = reversed ? last - 1 : first + 1;
    if (length > 0.0 && next >= first && next <= last && next != across && isPiece(elements[next]) &&
        AlongFrom(on, on.sx, on.sy, corner[0], corner[1]) > length) {
      const WalkedPiece n = Walked(elements[next], reversed);
      const auto tn = TangentAt(n, on.ex, on.ey);
      const bool outside = (on.ux * tn[1] - on.uy * tn[0]) * side < -1e-9;
      const bool meets = std::hypot(n.sx - on.ex, n.sy - on.ey) <= 0.001;
      if (outside && meets) {
        // The path before: through its offset start along its direction.
        const double radius = std::fabs(side);
        const double px = before.sx - side * before.uy - on.ex, py = before.sy + side * before.ux - on.ey;
        const double bq = px * before.ux + py * before.uy, q = px * px + py * py - radius * radius;
        const double disc = bq * bq - q;
        if (disc >= 0.0) {
          const double t = -bq - std::sqrt(disc);
          corner = {on.ex + px + t * before.ux, on.ey + py + t * before.uy};
        }
      }
    }
  }
  return corner;
}

}  // namespace

// The range first..last of the table copied and marked as the offset
// consumes it (marked on a copy: the walk marks its own range only when it
// begins). A second ask for the same range, offset and closing while the
// table's stamp is unchanged reuses the marks (the cut-in's lead asks
// several times, with nothing written to the table between). The copy's
// storage is kept from one use to the next: a fresh copy per use cost a
// long contour more in first touches of new memory than the marking
// itself. A range the last markings of the run marked, standing now as it
// stood before that marking, is read straight from what the marking left,
// with no copy at all (the cut-in's lead and the way out each ask for the
// range the first of them marked).
namespace {
struct MarkedRange {
  ElementTable copy;
  const ElementTable* marks = nullptr;  // the copy, or a remembered marking's result
  std::uint64_t generation = 0;  // of the remembered markings, when `marks` is one
  ElementTable::Stamp source;  // the table's stamp when the range was read
  int first = 0, last = -1;
  double offset = 0.0;
  bool closed = false;
  bool valid = false;
};
}  // namespace

// While a copy of a contour's range is being marked (MarkCopyOfRange): the
// copy, the table it was copied from and how far above the copy's places
// the range lies there. The marking's look for recesses reads the walls
// through the index kept for that table instead of indexing the copy.
namespace {
struct MarkedCopySource {
  const ElementTable* copy = nullptr;
  const ElementTable* table = nullptr;
  int shift = 0;
};
}  // namespace

static MarkedCopySource& MarkedCopySourceNow() {
  thread_local MarkedCopySource source;
  return source;
}

static MarkedRange& ConsumptionScratch() {
  thread_local MarkedRange marked;
  return marked;
}

// The range as a remembered marking left it, when the table holds that
// range now as it stood before the marking; else nullptr. It stays as it
// is until the remembered markings change (RememberedGeneration).
static const ElementTable* RememberedMarkingOf(const ElementTable& elements, int first, int last, double offset,
                                               bool closed);
static std::uint64_t RememberedGeneration();
// `copy` becomes the range first..last of `elements`, marked; the marking
// remembered for it is known to be one of that range at the table's
// present stamp.
static void MarkCopyOfRange(ElementTable& copy, const ElementTable& elements, int first, int last, double offset,
                            bool closed);

static const ElementTable& ConsumedCopy(const ElementTable& elements, int first, int last, double offset,
                                        bool closed) {
  MarkedRange& m = ConsumptionScratch();
  const ElementTable::Stamp stamp = elements.CurrentStamp();
  if (m.valid && m.source == stamp && m.first == first && m.last == last && m.offset == offset &&
      m.closed == closed && (m.marks == &m.copy || m.generation == RememberedGeneration())) {
    return *m.marks;
  }
  m.valid = false;
  m.marks = RememberedMarkingOf(elements, first, last, offset, closed);
  if (m.marks == nullptr) {
    MarkCopyOfRange(m.copy, elements, first, last, offset, closed);
    m.marks = &m.copy;
  }
  m.generation = RememberedGeneration();
  m.source = stamp;
  m.first = first;
  m.last = last;
  m.offset = offset;
  m.closed = closed;
  m.valid = true;
  return *m.marks;
}

// The element across the joint from the one the lead of `end` stands on,
// in table order, passing over what the offset consumes there (marked on a
// copy: the walk marks its own range only when it begins), such as a
// corner arc smaller than the tool's radius.
static int AcrossJoint(const ElementTable& elements, int first, int last, int end, bool reversed, double offset) {
  const bool onFirst = reversed ? end == 1 : end == 0;
  const int plain = onFirst ? last : first;
  if (offset == 0.0 || first >= last) return plain;
  const int count = last - first + 1;
  if (count > ElementTable::kMaxCapacity) return plain;
  const ElementTable& scratch = ConsumedCopy(elements, first, last, offset, true);
  // Consumed, or an arc on the tool's side smaller than the offset (the
  // walk drops it when it fetches it).
  auto consumed = [&](int i) {
    if ((scratch[i - first].flags & 0xFFFF) == kConsumedMark) return true;
    const WalkedPiece w = Walked(elements[i], false);
    return w.arc && w.r - (w.ccw ? offset : -offset) <= 1e-9;
  };
  const int onIndex = onFirst ? first : last, step = onFirst ? -1 : 1;
  if (consumed(onIndex)) return plain;
  int across = plain;
  for (int k = 0; k < count - 1 && consumed(across); ++k) across += step;
  return consumed(across) || across == onIndex ? plain : across;
}

// The far end of the path along the first element the walk cuts (the
// element at `first`, or at `last` walking backwards), offset by `offset`
// to the left of the contour as drawn: where its offset meets the next
// element's at an inside corner, or its own end offset square to it round
// an outside or smooth one. False when there is no next element to meet,
// the first element is an arc, or (toX, toY) does not stand over the next
// element.
static bool FirstElementPathEnd(const ElementTable& elements, int first, int last, bool reversed, double offset,
                                double toX, double toY, WalkedPiece& on, std::array<double, 2>& end) {
  auto isPiece = [](const NcElement& e) { return (e.code & 0xFF00) == kCodeLine || (e.code & 0xFF00) == kCodeArc; };
  const int at = reversed ? last : first, step = reversed ? -1 : 1;
  const int next = at + step;
  if (offset == 0.0 || first == last || next < first || next > last) return false;
  if (!isPiece(elements[at]) || !isPiece(elements[next])) return false;
  on = Walked(elements[at], reversed);
  // An arc's TO point stands anywhere round its centre: only a line's foot
  // tells how far along the element it lies.
  if (on.arc) return false;
  const double side = reversed ? -offset : offset;  // to the left of the walk
  // The elements after it that the offset consumes (marked on a copy, as
  // the walk marks its range only when it begins): the path along the
  // first element ends where its offset meets that of the next element the
  // walk keeps (rippled-1000 entered mid-side: a side 0.31 long in a hollow
  // narrower than the tool, 19 elements consumed after it; the foot stood
  // 0.048 beyond that crossing and the tool came down 0.047 into the wall).
  if (first < last) {
    const int count = last - first + 1;
    if (count <= ElementTable::kMaxCapacity) {
      const WalkedPiece wa = Walked(elements[first], false), wb = Walked(elements[last], false);
      const bool closed = std::fabs(wb.ex - wa.sx) <= 0.001 && std::fabs(wb.ey - wa.sy) <= 0.001;
      const ElementTable& scratch = ConsumedCopy(elements, first, last, offset, closed);
      auto consumed = [&](int i) { return (scratch[i - first].flags & 0xFFFF) == kConsumedMark; };
      if (!consumed(at) && consumed(next)) {
        int keep = next;
        bool over = false;
        for (int k = 0; k < count && keep >= first && keep <= last && consumed(keep); ++k) {
          const WalkedPiece gone = Walked(elements[keep], reversed);
          const double s = Along(gone, {toX, toY});
          over = over || (s >= 0.0 && s <= Along(gone, {gone.ex, gone.ey}));
          keep += step;
        }
        // Offsets that do not cross along the first element (a step whose
        // sides are parallel, as step-1 entered on it) leave the end to the
        // element next to it.
        if (keep >= first && keep <= last && keep != at && isPiece(elements[keep])) {
          const WalkedPiece kept = Walked(elements[keep], reversed);
          const double s = Along(kept, {toX, toY});
          const double length = Along(on, {on.ex, on.ey});
          std::array<double, 2> meet{};
          bool found = false;
          if (over || (s >= 0.0 && s <= Along(kept, {kept.ex, kept.ey}))) {
            for (const auto& c : OffsetCrossings(on, kept, side)) {
              const double t = Along(on, c);
              if (t < 0.0 || t > length) continue;
              if (!found || std::hypot(c[0] - on.ex, c[1] - on.ey) < std::hypot(meet[0] - on.ex, meet[1] - on.ey)) meet = c;
              found = true;
            }
          }
          if (found) {
            end = meet;
            return true;
          }
        }
      }
    }
  }
  const WalkedPiece after = Walked(elements[next], reversed);
  if (std::fabs(after.sx - on.ex) > 0.001 || std::fabs(after.sy - on.ey) > 0.001) return false;
  // Only a TO point that stands over the next element: one farther off
  // says nothing about where on the contour the cut was meant to begin.
  const double overNext = Along(after, {toX, toY});
  const double nextEnd = Along(after, {after.ex, after.ey});
  if (overNext < 0.0 || overNext > nextEnd) return false;
  const auto tb = TangentAt(on, on.ex, on.ey), ta = TangentAt(after, on.ex, on.ey);
  if ((tb[0] * ta[1] - tb[1] * ta[0]) * side > 1e-9) {
    const auto crossings = OffsetCrossings(on, after, side);
    if (crossings.empty()) return false;
    end = crossings.front();
    for (const auto& c : crossings) {
      if (std::hypot(c[0] - on.ex, c[1] - on.ey) < std::hypot(end[0] - on.ex, end[1] - on.ey)) end = c;
    }
    return true;
  }
  end = {on.ex - side * tb[1], on.ey + side * tb[0]};
  return true;
}

// The box WallDistance passes an element over by: a line's own, an arc's
// circle's with its ends (which may lie a rounding off it). False for an
// element that is no wall.
static bool WallBox(const NcElement& e, double& lox, double& loy, double& hix, double& hiy) {
  const int kind = e.code & 0xFF00;
  if (kind == kCodeLine) {
    lox = std::min(e.d4, e.d6), hix = std::max(e.d4, e.d6);
    loy = std::min(e.d5, e.d7), hiy = std::max(e.d5, e.d7);
    return true;
  }
  if (kind == kCodeArc) {
    const double r = std::fabs(e.d1);
    lox = std::min({e.d6 - r, e.d2, e.d4}), hix = std::max({e.d6 + r, e.d2, e.d4});
    loy = std::min({e.d7 - r, e.d3, e.d5}), hiy = std::max({e.d7 + r, e.d3, e.d5});
    return true;
  }
  return false;
}

// One element's turn in WallDistance: passed over by its box or the bound
// when it cannot lower the least distance found so far, else measured.
// An element whose box lies farther than the least distance found so far
// (by more than the rounding of the measures, kBoxMargin) cannot lower it:
// it is passed over before the bound below, whose two square roots cost
// more than the whole box test. The least found is the same.
static constexpr double kWallBoxMargin = 1e-9;
static void LowerWallDistance(const NcElement& e, double x, double y, double& least) {
  double lox, loy, hix, hiy;
  if (!WallBox(e, lox, loy, hix, hiy)) return;
  const double far = least + kWallBoxMargin;
  if (lox - x >= far || x - hix >= far || loy - y >= far || y - hiy >= far) return;
  const int kind = e.code & 0xFF00;
  const double bound =
      kind == kCodeLine
          ? std::hypot(x - 0.5 * (e.d4 + e.d6), y - 0.5 * (e.d5 + e.d7)) - 0.5 * std::hypot(e.d4 - e.d6, e.d5 - e.d7)
          : std::fabs(std::hypot(x - e.d6, y - e.d7) - std::fabs(e.d1));
  if (bound < least) least = std::min(least, DistanceTo(Walked(e, false), {x, y}));
}

namespace {

// The walls of one range of one table as it stands (its stamp), in a grid
// of cells, for the many points the cut-in's choices measure on the same
// range: a point reads the elements of the cells within twice the radius
// of it instead of the whole range. The elements a point reads are those
// the scan over the range would not pass over by their boxes, taken in
// table order, so that the least distance is the scan's, bit for bit.
struct WallDistanceIndex {
  ElementTable::Stamp stamp{};
  int first = -1, last = -1;
  bool asked = false;  // the range was measured once at this stamp
  bool built = false;
  double x0 = 0.0, y0 = 0.0, cell = 1.0;
  std::int64_t nx = 0, ny = 0;
  std::vector<std::int32_t> cellStart;  // per cell, into entries (one more than the cells)
  std::vector<std::int32_t> entries;    // table indices, ascending within a cell
  std::vector<std::int32_t> large;      // elements over many cells, ascending
  std::vector<std::uint32_t> seen;      // per element of the range: the query that took it
  std::uint32_t query = 0;
  std::vector<std::int32_t> picked;
  // Build's own: each element's box and cells, and the places being filled.
  std::vector<std::array<double, 4>> boxes;
  std::vector<std::array<std::int32_t, 4>> cells;
  std::vector<std::int32_t> fill;

  // The cell of a coordinate, clamped to the grid. The cast rounds towards
  // zero: below the grid's first cell that is cell 0 all the same, and
  // beyond the last the clamp holds it.
  std::int64_t Column(double x) const {
    const double c = (x - x0) / cell;
    return c < 1.0 ? 0 : std::min<std::int64_t>(c < 1e15 ? static_cast<std::int64_t>(c) : nx - 1, nx - 1);
  }
  std::int64_t Row(double y) const {
    const double c = (y - y0) / cell;
    return c < 1.0 ? 0 : std::min<std::int64_t>(c < 1e15 ? static_cast<std::int64_t>(c) : ny - 1, ny - 1);
  }

  void Build(const ElementTable& elements, double radius) {
    built = true;
    cellStart.clear();
    entries.clear();
    large.clear();
    const int count = last - first + 1;
    // Each element's box once (no wall: empty), then its cells.
    boxes.resize(static_cast<std::size_t>(count));
    cells.resize(static_cast<std::size_t>(count));
    double lox = 1e300, loy = 1e300, hix = -1e300, hiy = -1e300, extent = 0.0;
    int walls = 0;
    for (int i = first; i <= last; ++i) {
      std::array<double, 4>& box = boxes[static_cast<std::size_t>(i - first)];
      if (!WallBox(elements[i], box[0], box[1], box[2], box[3])) {
        box = {1.0, 1.0, 0.0, 0.0};  // no wall
        continue;
      }
      if (!(std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) && std::isfinite(box[3]))) continue;
      lox = std::min(lox, box[0]), loy = std::min(loy, box[1]), hix = std::max(hix, box[2]), hiy = std::max(hiy, box[3]);
      extent += std::max(box[2] - box[0], box[3] - box[1]);
      ++walls;
    }
    if (walls == 0) lox = loy = hix = hiy = 0.0;
    // Cells no smaller than the elements are on average nor than the
    // point's reach, and no more of them than four to an element.
    cell = std::max({walls > 0 ? extent / walls : 1.0, 2.0 * radius, 1e-6, std::max(hix - lox, hiy - loy) * 1e-6});
    const double most = 4.0 * std::max(walls, 1) + 64.0;
    while (std::floor((hix - lox) / cell + 1.0) * std::floor((hiy - loy) / cell + 1.0) > most) cell *= 1.5;
    x0 = lox, y0 = loy;
    nx = static_cast<std::int64_t>((hix - lox) / cell) + 1;
    ny = static_cast<std::int64_t>((hiy - loy) / cell) + 1;
    constexpr std::int64_t kLargeCells = 64;
    cellStart.assign(static_cast<std::size_t>(nx * ny + 1), 0);
    // Counted, then placed by the counts in table order.
    for (int k = 0; k < count; ++k) {
      const std::array<double, 4>& box = boxes[static_cast<std::size_t>(k)];
      std::array<std::int32_t, 4>& span = cells[static_cast<std::size_t>(k)];
      span = {0, 0, -1, -1};  // no cells
      if (box[0] > box[2]) continue;  // no wall
      if (!(std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) && std::isfinite(box[3]))) {
        large.push_back(first + k);
        continue;
      }
      const std::int64_t i0 = Column(box[0]), i1 = Column(box[2]), j0 = Row(box[1]), j1 = Row(box[3]);
      if ((i1 - i0 + 1) * (j1 - j0 + 1) > kLargeCells) {
        large.push_back(first + k);
        continue;
      }
      span = {static_cast<std::int32_t>(i0), static_cast<std::int32_t>(j0), static_cast<std::int32_t>(i1),
              static_cast<std::int32_t>(j1)};
      for (std::int64_t j = j0; j <= j1; ++j) {
        for (std::int64_t c = i0; c <= i1; ++c) ++cellStart[static_cast<std::size_t>(j * nx + c + 1)];
      }
    }
    for (std::size_t k = 1; k < cellStart.size(); ++k) cellStart[k] += cellStart[k - 1];
    entries.resize(static_cast<std::size_t>(cellStart.back()));
    fill.assign(cellStart.begin(), cellStart.end() - 1);
    for (int k = 0; k < count; ++k) {
      const std::array<std::int32_t, 4>& span = cells[static_cast<std::size_t>(k)];
      for (std::int64_t j = span[1]; j <= span[3]; ++j) {
        for (std::int64_t c = span[0]; c <= span[2]; ++c) {
          entries[static_cast<std::size_t>(fill[static_cast<std::size_t>(j * nx + c)]++)] = first + k;
        }
      }
    }
    seen.assign(static_cast<std::size_t>(count), 0);
    query = 0;
  }

  // The elements whose boxes may lie within `reach` of (x, y), each once,
  // in table order.
  const std::vector<std::int32_t>& Near(double x, double y, double reach) {
    picked.clear();
    if (++query == 0) {
      std::fill(seen.begin(), seen.end(), 0);
      query = 1;
    }
    auto take = [&](std::int32_t i) {
      std::uint32_t& mark = seen[static_cast<std::size_t>(i - first)];
      if (mark == query) return;
      mark = query;
      picked.push_back(i);
    };
    for (const std::int32_t i : large) take(i);
    const std::int64_t i0 = Column(x - reach), i1 = Column(x + reach), j0 = Row(y - reach), j1 = Row(y + reach);
    for (std::int64_t j = j0; j <= j1; ++j) {
      for (std::int64_t k = i0; k <= i1; ++k) {
        const std::size_t at = static_cast<std::size_t>(j * nx + k);
        for (std::int32_t e = cellStart[at]; e < cellStart[at + 1]; ++e) take(entries[static_cast<std::size_t>(e)]);
      }
    }
    std::sort(picked.begin(), picked.end());
    return picked;
  }
};

WallDistanceIndex& WallDistanceIndexNow() {
  thread_local WallDistanceIndex index;
  return index;
}

}  // namespace

// The least distance of (x, y) from the walls of the range first..last
// (its lines and arcs, all but `skip`), at most twice `radius`: an element
// whose circle about its middle (a line) or whose own circle (an arc) lies
// farther off than the least found so far is passed without the exact
// measure. A range asked about again while its table stands as it was is
// read through its grid (WallDistanceIndex): the same elements are
// measured, in the same order, as by the scan.
static double WallDistance(const ElementTable& elements, int first, int last, int skip, double radius, double x,
                           double y) {
  double least = 2.0 * radius;
  WallDistanceIndex& index = WallDistanceIndexNow();
  const ElementTable::Stamp stamp = elements.CurrentStamp();
  constexpr int kIndexedFrom = 256;  // shorter ranges are scanned
  // Finite points and a finite reach only: the grid's cells are numbers.
  const bool indexable = last - first + 1 >= kIndexedFrom && std::isfinite(x) && std::isfinite(y) &&
                         std::isfinite(least) && least >= 0.0;
  if (indexable && index.stamp == stamp && index.first == first && index.last == last && index.asked) {
    if (!index.built) index.Build(elements, radius);
    // Every element the scan would not pass over by its box lies in a cell
    // within the least distance (at most `least`) and the margin.
    const double reach = least + kWallBoxMargin + 1e-9 * (std::fabs(x) + std::fabs(y) + least) + 1e-9;
    for (const std::int32_t i : index.Near(x, y, reach)) {
      if (i != skip) LowerWallDistance(elements[i], x, y, least);
    }
    return least;
  }
  if (indexable) {
    index.stamp = stamp;
    index.first = first;
    index.last = last;
    index.asked = true;
    index.built = false;
  }
  for (int i = first; i <= last; ++i) {
    if (i != skip) LowerWallDistance(elements[i], x, y, least);
  }
  return least;
}

// Whether the straight way from (fromX, fromY) to (toX, toY), marched as the
// tool goes, keeps the radius (less `clearance`) from the walls of
// first..last, both its ends too. The wall's distance changes no faster
// than the tool moves, so a step of the room left never passes a point in
// a wall.
static bool WayKeepsClear(const ElementTable& elements, int first, int last, double radius, double clearance,
                          double fromX, double fromY, double toX, double toY) {
  constexpr double kMinStep = 0.0002;
  const double lx = toX - fromX, ly = toY - fromY, length = std::hypot(lx, ly);
  for (double t = 0.0;;) {
    const double s = std::min(t, length) / std::max(length, 1e-12);
    const double d = WallDistance(elements, first, last, -1, radius, fromX + s * lx, fromY + s * ly);
    if (d < radius - clearance) return false;
    if (t >= length) return true;
    t += std::max(d - (radius - clearance), kMinStep);
  }
}

// Whether the TO point stands past the end of the line `w`, by no more than
// the radius, on the side the offset cuts (`side` to the left of the walk),
// where the walk goes round the joint with the element `n` after it (an
// outside corner): the lead square to the line meets its path beyond the
// line's end, on the way round that joint, clear of the walls of
// first..last, by a clear way, and the way back along that path to beside
// the line's end keeps clear too. A line that ends an open chain
// (`openEnd`: `n` is not looked at) has nothing after it: the tool goes
// round its drawn end freely, however far past it the TO point stands.
// `farPast` asks for the last resort of OpenEntryPastFirstElement: no
// radius bound at a corner (the lead and the way back are still measured),
// and at an open end a way back that keeps clear only part of the way.
// Far past a corner the TO point may also stand nearer the line's line
// than the radius, on the side the offset cuts: the lead square to the
// line then runs out from it onto the path, and is measured as any other.
// (Our own: an open contour whose R1.6 first arc a radius of 3 turns
// inside out, the TO point 4.0 past the end of the 2.4 side after it and
// 1.6 off that side's line, at the right-angled corner before the next
// side; the lead through the arc's centre ran parallel to the side, met no
// path, and the run stopped with error 2016.)
static bool PastLineEndAtOutsideCorner(const ElementTable& elements, int first, int last, const WalkedPiece& w,
                                       const WalkedPiece& n, double side, double toX, double toY,
                                       bool openEnd = false, bool farPast = false) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  const double radius = std::fabs(side);
  if (w.arc || !(radius > 0.0)) return false;
  const double length = std::hypot(w.ex - w.sx, w.ey - w.sy), at = AlongFrom(w, w.sx, w.sy, toX, toY);
  const double across = (w.ux * (toY - w.sy) - w.uy * (toX - w.sx)) * (side > 0.0 ? 1.0 : -1.0);
  const bool tooFar = at - length > radius && !farPast;
  if (!(at > length) || (openEnd ? !(across > 0.0) : tooFar || across < (farPast ? 0.0 : radius))) return false;
  if (!openEnd && !(across > 0.0)) return false;
  if (!openEnd) {
    const auto ta = TangentAt(n, w.ex, w.ey);
    if (!((w.ux * ta[1] - w.uy * ta[0]) * side < -1e-9)) return false;
  }
  const double fx = w.sx + at * w.ux - side * w.uy, fy = w.sy + at * w.uy + side * w.ux;
  // As a last resort the way back from the foot to beside an open end need
  // not keep clear all along: the tool runs back along that path only as far
  // as it keeps clear (a short last side after an arc turned inside out, below).
  return WayKeepsClear(elements, first, last, radius, kClearance, toX, toY, fx, fy) &&
         ((openEnd && farPast) ||
          WayKeepsClear(elements, first, last, radius, kClearance, fx, fy, w.ex - side * w.uy, w.ey + side * w.ux));
}

void KeepLeadOffInsideCorner(const ElementTable& elements, int first, int last, int end, bool reversed, double offset,
                             double& toX, double& toY) {
  WalkedPiece on;
  std::array<double, 2> joint{};
  if (end == 0) {
    // A TO point whose foot lies beyond the far end of the first element's
    // path (the element is short, and the point stands over the element
    // after it) would bring the tool down beside that next element, in its
    // wall, or leave it to cut the first element backwards: it comes down
    // at that far end instead.
    std::array<double, 2> far{};
    if (FirstElementPathEnd(elements, first, last, reversed, offset, toX, toY, on, far)) {
      const double foot = AlongFrom(on, on.sx, on.sy, toX, toY);
      const double limit = AlongFrom(on, on.sx, on.sy, far[0], far[1]);
      if (foot > limit + 0.0005) {
        toX = far[0];
        toY = far[1];
      }
    }
  }
  const int across = AcrossJoint(elements, first, last, end, reversed, offset);
  const auto corner = InsideCorner(elements, first, last, end, reversed, offset, across, on, joint);
  if (!corner) return;
  // How far along the lead's element the TO point's foot and the corner lie.
  const double foot = AlongFrom(on, joint[0], joint[1], toX, toY);
  const double limit = AlongFrom(on, joint[0], joint[1], (*corner)[0], (*corner)[1]);
  const double tolerance = on.arc ? 0.0005 / std::max(on.r, 1.0) : 0.0005;
  const bool beyond = end == 0 ? foot < limit - tolerance : foot > limit + tolerance;
  if (!beyond) return;
  // Across a consumed run the crossing with the path before it can lie past
  // the lead's line's far end, in the wall of the element after the line:
  // the paths of two nearly parallel sides either side of a hollow the tool
  // cannot enter cross beyond the second side, while the walk comes onto
  // that side's path round the hollow's lips, outside corners, and never at
  // the crossing. A TO point kept off onto such a crossing stands in the
  // wall and the cut-in refuses it; it stays where it was, and its foot is
  // slid along the path off the lip's wall. Only past a side longer than
  // the radius: a short side's corner lies past its end by about the offset
  // (InsideCorner's reach), and the lead built on from there is fitted
  // after. (Our own: a pocket entered over an R3.1 hollow at the foot of a
  // 0.5 step, Ø12; the paths of the sides either side crossed 0.05 past the
  // far end of the side after the step, 1.9 into the next side's wall,
  // error 2007 and the whole contour left uncut.)
  if (end == 0 && !on.arc) {
    constexpr double kClearance = 0.001;  // as the cut-in's own check allows
    const double length = std::hypot(on.ex - on.sx, on.ey - on.sy);
    const double radius = std::fabs(offset);
    if (length > radius && limit > length + tolerance &&
        WallDistance(elements, first, last, -1, radius, (*corner)[0], (*corner)[1]) < radius - kClearance) {
      return;
    }
  }
  // Across a run the offset consumed before the first line, a corner past
  // that line's far end, on the round about that end short of the path of
  // the element after it, is no corner of the line: the walk comes onto the
  // line's path from round the consumed run, and a TO point over the line
  // whose foot on that path keeps clear of the walls stays where it stands.
  // Kept off onto the corner it stood over no element, and the walk, begun
  // on the consumed run's path, met the lead in the wall. (Our own: a
  // pocket's 0.57 step side after an R4.35 hollow and two short sides that
  // a radius of 6 consumes; the last side's path met the round about the
  // step side's end 0.14 past that end, and the cut-in was refused with
  // error 2007, the whole wall uncut.) A corner on the next element's path
  // is entered there (EntryPastKeptLineEnd).
  const bool onFirstLine = reversed ? end == 1 : end == 0;
  if (end == 0 && !on.arc && across != (onFirstLine ? last : first)) {
    constexpr double kClearance = 0.001;  // as the cut-in's own check allows
    constexpr double kOnPath = 0.001;
    const double length = AlongFrom(on, joint[0], joint[1], on.ex, on.ey);
    const double side = reversed ? -offset : offset;  // to the left of the walk
    const double radius = std::fabs(offset);
    const double fx = on.sx + foot * on.ux - side * on.uy, fy = on.sy + foot * on.uy + side * on.ux;
    const int next = reversed ? last - 1 : first + 1;
    bool onNextPath = true;
    const int nextKind = next >= first && next <= last ? elements[next].code & 0xFF00 : 0;
    if (next != across && (nextKind == kCodeLine || nextKind == kCodeArc)) {
      const WalkedPiece n = Walked(elements[next], reversed);
      const double cx = (*corner)[0], cy = (*corner)[1];
      const double off = n.arc ? std::hypot(cx - n.cx, cy - n.cy) - (n.r - (n.ccw ? side : -side))
                               : n.ux * (cy - n.sy) - n.uy * (cx - n.sx) - side;
      onNextPath = std::fabs(off) <= kOnPath;
    }
    if (!onNextPath && limit > length + tolerance && foot >= -tolerance && foot <= length + tolerance &&
        WallDistance(elements, first, last, -1, radius, fx, fy) >= radius - kClearance) {
      return;
    }
  }
  toX = (*corner)[0];
  toY = (*corner)[1];
  // Where the way out's corner is the crossing with the path of the first
  // element kept across what the offset consumed, that element's wall need
  // not reach the crossing: the last line's path runs on towards the TO
  // point's foot as far as the tool keeps its radius from every wall, and
  // leaves there (the kept sides' paths crossed beside the spike between
  // two consumed arcs, 0.67 short of where the tool first touched it, and
  // 0.15 of the last side's wall stayed uncut in a program that looked
  // complete). Lines only; our own construction, since the Parts' way out
  // stops at the crossing.
  const bool onFirst = reversed ? end == 1 : end == 0;
  const int plain = onFirst ? last : first;
  if (end != 1 || across == plain || on.arc) return;
  constexpr double kMinStep = 0.0002;
  constexpr int kMaxSteps = 100000;
  const double radius = std::fabs(offset), room = foot - limit;
  const int onIndex = onFirst ? first : last;
  auto at = [&](double s) { return std::array<double, 2>{(*corner)[0] + s * on.ux, (*corner)[1] + s * on.uy}; };
  auto clearance = [&](double s) {
    const auto p = at(s);
    return WallDistance(elements, first, last, onIndex, radius, p[0], p[1]) - radius;
  };
  // The wall's distance changes no faster than the point moves: a step of
  // the room to spare never passes the first point that comes too near.
  double clear = 0.0;
  if (clearance(0.0) < -1e-9) return;
  for (int step = 0; step < kMaxSteps && clear < room; ++step) {
    const double next = std::min(room, clear + std::max(clearance(clear), kMinStep));
    if (clearance(next) < -1e-9) break;
    clear = next;
  }
  const auto out = at(clear);
  toX = out[0];
  toY = out[1];
}

bool LoneArcPathKeepsClear(const ElementTable& elements, int first, int last, double offset) {
  const double radius = std::fabs(offset);
  if (radius == 0.0 || first > last) return false;
  int kept = -1;
  for (int i = first; i <= last; ++i) {
    const int kind = elements[i].code & 0xFF00;
    if ((kind != kCodeLine && kind != kCodeArc) || (elements[i].flags & 0xFFFF) == kConsumedMark) continue;
    if (kept >= 0) return false;
    kept = i;
  }
  if (kept < 0 || (elements[kept].code & 0xFF00) != kCodeArc) return false;
  const WalkedPiece w = Walked(elements[kept], false);
  const double pathRadius = w.r - (w.ccw ? offset : -offset);
  if (!(pathRadius > 1e-6)) return false;
  // Marched round the circle as the tool goes: a wall's distance changes no
  // faster than the tool moves, so a step of the room left never passes a
  // point nearer a wall than the radius. The arc's own wall keeps the
  // radius from its path circle everywhere.
  constexpr double kClearance = 0.001;
  constexpr double kMinStep = 0.0002;
  constexpr int kMaxSteps = 1000000;
  const double round = 2.0 * std::numbers::pi * pathRadius;
  double s = 0.0;
  for (int step = 0; step < kMaxSteps; ++step) {
    const double angle = std::min(s, round) / pathRadius;
    const double x = w.cx + pathRadius * std::cos(angle), y = w.cy + pathRadius * std::sin(angle);
    const double d = WallDistance(elements, first, last, kept, radius, x, y);
    if (d < radius - kClearance) return false;
    if (s >= round) return true;
    s += std::max(d - (radius - kClearance), kMinStep);
  }
  return false;
}

static bool IsLineOrArc(const NcElement& e) {
  return (e.code & 0xFF00) == kCodeLine || (e.code & 0xFF00) == kCodeArc;
}

// The signed area each element of first..last adds to the loop of the
// contour (counter-clockwise positive), summed from the range's first
// element: `out`[i - first] is what the elements before i add. The
// triangle to the origin, and an arc's segment beyond its chord.
static void AreaBefore(const ElementTable& elements, int first, int last, std::vector<double>& out) {
  out.assign(static_cast<std::size_t>(last - first + 2), 0.0);
  for (int i = first; i <= last; ++i) {
    double add = 0.0;
    if (IsLineOrArc(elements[i])) {
      const WalkedPiece w = Walked(elements[i], false);
      add = 0.5 * (w.sx * w.ey - w.ex * w.sy);
      if (w.arc) {
        double sweep = AlongFrom(w, w.sx, w.sy, w.ex, w.ey);
        if (sweep <= 0.0) sweep += kTwoPi;
        add += (w.ccw ? 0.5 : -0.5) * w.r * w.r * (sweep - std::sin(sweep));
      }
    }
    out[static_cast<std::size_t>(i - first + 1)] = out[static_cast<std::size_t>(i - first)] + add;
  }
}

// Whether the loop whose areas AreaBefore summed holds material on the
// side `offset` cuts (a boss: the tool comes from outside it).
static bool HoldsMaterial(const std::vector<double>& areaBefore, double offset) {
  return (areaBefore.back() - areaBefore.front()) * offset < 0.0;
}

// Whether the loop of the lines and arcs of first..last winds round `at`.
static bool StandsInside(const ElementTable& elements, int first, int last, const std::array<double, 2>& at) {
  double turn = 0.0;
  for (int i = first; i <= last; ++i) {
    if (IsLineOrArc(elements[i])) turn += AngleSeenFrom(Walked(elements[i], false), at[0], at[1]);
  }
  return std::fabs(turn) > 1.0;
}

// Whether the marking of first..last told that the tool comes down at
// `comeDown` looks into a pocket for the run behind a mouth: a contour that
// holds no material with that point inside it. Where it does not, the point
// is read nowhere else, and the marking is the one told nothing. Reads the
// elements' kinds and values only, which the marking leaves as they are.
static bool LooksIntoPocket(const ElementTable& elements, int first, int last, double offset,
                            const std::array<double, 2>& comeDown) {
  thread_local std::vector<double> areaBefore;
  AreaBefore(elements, first, last, areaBefore);
  return !HoldsMaterial(areaBefore, offset) && StandsInside(elements, first, last, comeDown);
}

// How far a wall may stray past the line through a point of a wall, along
// its direction there, for the marking to take a loop as convex: far below
// the depth the recess look asks for (kIntoWall) and the rounding of the
// samples it measures.
static constexpr double kConvexStray = 1e-4;


// The last two markings of a run: each range as it stood before it was
// marked and as the marking left it, and its answer. The cut-in's lead and
// the way out each mark the whole range to look at its two ends, and the
// walk marks it again when it begins, with the range mark set in its flags
// (two versions of one range); on a long contour each marking is far
// dearer than comparing the range with the ones marked before. The marking
// reads nothing but the range, the offset and the closing, and of each
// element's flags only the low half (the consumed mark, the only thing it
// writes), and writes nothing outside the range, so the same range bit for
// bit but for the high halves of its flags is left the same in the low
// halves.
namespace {
struct RememberedMarking {
  std::vector<NcElement> before;
  ElementTable after;
  double offset = 0.0;
  bool closed = false;
  // The answer, its recess named by places in the range (0 its first
  // element), not by table indices: the same range is marked at other
  // places of a table (a copy at entry 0 for the entry's choices, the
  // walk's own range), and each takes the recess at its own.
  OffsetConsumption result;
  // Where the tool comes down, where the marking was told (a pocket's
  // recess look); a marking told none is another marking.
  bool toldComeDown = false;
  std::array<double, 2> comeDown{};
  // Where the walk begins, where the marking was told it and the curve
  // parts the range into rooms (its element by its place in the range);
  // where it does not, the marking is the one told no such place.
  bool toldStart = false;
  WalkStart start{};
  bool valid = false;
  // A table whose range from `sourceFirst` was found to read as `before`,
  // at this stamp of it: while its stamp stays so, the range is not
  // compared again (a contour of 11 000 elements is a megabyte).
  ElementTable::Stamp source;
  int sourceFirst = 0;
};
struct RememberedMarkings {
  std::array<RememberedMarking, 2> kept;
  std::size_t older = 0;  // the one the next new marking replaces
  std::uint64_t generation = 0;  // counts the changes of `kept`
};
}  // namespace

// Compared and copied as bytes: records without padding or pointers.
static_assert(std::is_trivially_copyable_v<NcElement> && sizeof(NcElement) == 6 * 4 + 9 * 8);

// Whether two records are the same bit for bit but for the high half of
// their flags.
static bool SameButHighFlags(const NcElement& a, const NcElement& b) {
  return a.number == b.number && a.code == b.code && ((a.flags ^ b.flags) & 0xFFFF) == 0 &&
         std::memcmp(&a.int1, &b.int1, sizeof(NcElement) - offsetof(NcElement, int1)) == 0;
}

static RememberedMarkings& LastMarkings() {
  thread_local RememberedMarkings remembered;
  return remembered;
}

void ForgetOffsetConsumption() {
  for (RememberedMarking& m : LastMarkings().kept) m.valid = false;
  ++LastMarkings().generation;
}

// The marking of the range, from what the last markings remember where
// they can. `exact` is the remembered marking whose range before it read
// byte for byte as this range did (none when the range differed from it in
// the high halves of its flags, or was not looked at). A marking told where
// the tool comes down is remembered apart from one told nothing.
static OffsetConsumption MarkRemembering(ElementTable& elements, int first, int last, double offset, bool closed,
                                         const std::array<double, 2>* comeDown, const WalkStart* walkStart,
                                         RememberedMarking*& exact) {
  exact = nullptr;
  if (first > last) return {};
  // Told a point that makes the marking look into no pocket, it marks as
  // told nothing, and is remembered so: the walk's marking of a boss, told
  // where its lead comes down, takes the one the cut-in's choices made of
  // the same range instead of marking a long contour again.
  if (comeDown != nullptr && !LooksIntoPocket(elements, first, last, offset, *comeDown)) comeDown = nullptr;
  // Where the walk begins counts only on a closed range the curve parts
  // into rooms: elsewhere the marking told it is the one told nothing, and
  // takes that one's answer.
  std::optional<WalkStart> start;
  if (walkStart != nullptr && closed) start = WalkStart{walkStart->element - first, walkStart->backwards};
  const auto sameStart = [&](const RememberedMarking& m) {
    return start ? (m.toldStart ? m.start == *start : m.result.rooms <= 1) : !m.toldStart;
  };
  // The range's records lie one after another in the table; the last
  // index is checked by the table itself.
  (void)elements[last];
  NcElement* const range = &elements[first];
  const std::size_t count = static_cast<std::size_t>(last - first) + 1;
  // Written through `range` after the access above: the table takes a new
  // stamp for what it holds then.
  auto written = [&] { (void)elements[first]; };
  RememberedMarkings& remembered = LastMarkings();
  // An answer's recesses from places in the range to this table's indices
  // and back (a copy of the range marked at entry 0 first, for the entry's
  // choice, must not make the walk's recess message name entries of the
  // copy).
  const auto shifted = [](OffsetConsumption r, int by) {
    if (r.recessFirst >= 0) r.recessFirst += by;
    if (r.recessLast >= 0) r.recessLast += by;
    for (std::array<int, 2>& recess : r.recesses) {
      recess[0] += by;
      recess[1] += by;
    }
    for (OffsetConsumption::Join& join : r.joins) {
      join.from += by;
      join.to += by;
    }
    return r;
  };
  for (RememberedMarking& m : remembered.kept) {
    if (!m.valid || m.offset != offset || m.closed != closed || m.before.size() != count) continue;
    if (m.toldComeDown != (comeDown != nullptr) || (comeDown != nullptr && m.comeDown != *comeDown)) continue;
    if (!sameStart(m)) continue;
    if (std::memcmp(range, m.before.data(), count * sizeof(NcElement)) == 0) {
      std::memcpy(range, m.after.InUse().data(), count * sizeof(NcElement));
      written();
      exact = &m;
      return shifted(m.result, first);
    }
    // The same range with other marks in the high half of its flags (the
    // walk's range mark, a saved side): the marking neither reads nor
    // changes those, so it leaves the low halves as it left them there.
    bool same = true;
    for (std::size_t i = 0; i < count && same; ++i) same = SameButHighFlags(range[i], m.before[i]);
    if (!same) continue;
    const std::span<const NcElement> after = m.after.InUse();
    for (std::size_t i = 0; i < count; ++i) {
      const std::int32_t high = range[i].flags & static_cast<std::int32_t>(0xFFFF0000u);
      range[i] = after[i];
      range[i].flags = (range[i].flags & 0xFFFF) | high;
    }
    written();
    return shifted(m.result, first);
  }
  RememberedMarking& m = remembered.kept[remembered.older];
  remembered.older = 1 - remembered.older;
  ++remembered.generation;
  m.valid = false;
  m.source = {};
  m.before.assign(range, range + count);
  const WalkStart told = start ? WalkStart{start->element + first, start->backwards} : WalkStart{};
  const OffsetConsumption result = MarkConsumedByCore(elements, first, last, offset, closed, comeDown, start ? &told : nullptr);
  m.after.CopyRangeOf(elements, first, static_cast<int>(count));
  m.offset = offset;
  m.closed = closed;
  m.toldComeDown = comeDown != nullptr;
  m.comeDown = comeDown != nullptr ? *comeDown : std::array<double, 2>{};
  m.toldStart = start.has_value() && result.rooms > 1;
  m.start = m.toldStart ? *start : WalkStart{};
  m.result = shifted(result, -first);
  m.valid = true;
  exact = &m;
  return result;
}

OffsetConsumption MarkOffsetConsumed(ElementTable& elements, int first, int last, double offset, bool closed,
                                     const std::array<double, 2>* comeDown, const WalkStart* walkStart) {
  RememberedMarking* exact = nullptr;
  return MarkRemembering(elements, first, last, offset, closed, comeDown, walkStart, exact);
}

static void MarkCopyOfRange(ElementTable& copy, const ElementTable& elements, int first, int last, double offset,
                            bool closed) {
  copy.CopyRangeOf(elements, first, last - first + 1);
  RememberedMarking* exact = nullptr;
  MarkedCopySource& source = MarkedCopySourceNow();
  const MarkedCopySource outer = source;
  source = {&copy, &elements, first};
  MarkRemembering(copy, 0, last - first, offset, closed, nullptr, nullptr, exact);
  source = outer;
  if (exact != nullptr) {
    exact->source = elements.CurrentStamp();
    exact->sourceFirst = first;
  }
}

static const ElementTable* RememberedMarkingOf(const ElementTable& elements, int first, int last, double offset,
                                               bool closed) {
  if (first > last) return nullptr;
  (void)elements[last];
  const NcElement* const range = &elements[first];
  const std::size_t count = static_cast<std::size_t>(last - first) + 1;
  const ElementTable::Stamp stamp = elements.CurrentStamp();
  for (RememberedMarking& m : LastMarkings().kept) {
    if (!m.valid || m.toldComeDown || m.toldStart || m.offset != offset || m.closed != closed || m.before.size() != count) continue;
    if (m.source == stamp && m.sourceFirst == first) return &m.after;
    if (std::memcmp(range, m.before.data(), count * sizeof(NcElement)) == 0) {
      m.source = stamp;
      m.sourceFirst = first;
      return &m.after;
    }
  }
  return nullptr;
}

static std::uint64_t RememberedGeneration() { return LastMarkings().generation; }

// Lines and arcs only, the last ending where the first begins: the ranges
// the entry's choices of another element than the first are made on.
static bool ClosedRangeOfLinesAndArcs(const ElementTable& elements, int first, int last) {
  for (int i = first; i <= last; ++i) {
    const int kind = elements[i].code & 0xFF00;
    if (kind != kCodeLine && kind != kCodeArc) return false;
  }
  const WalkedPiece wa = Walked(elements[first], false), wb = Walked(elements[last], false);
  return std::fabs(wb.ex - wa.sx) <= 0.001 && std::fabs(wb.ey - wa.sy) <= 0.001;
}

int LoneKeptArcOfClosedRange(const ElementTable& elements, int first, int last, double offset) {
  if (offset == 0.0 || first >= last || last - first + 1 > ElementTable::kMaxCapacity) return -1;
  if (!ClosedRangeOfLinesAndArcs(elements, first, last)) return -1;
  const ElementTable& scratch = ConsumedCopy(elements, first, last, offset, true);
  if (!LoneArcPathKeepsClear(scratch, 0, last - first, offset)) return -1;
  for (int i = first; i <= last; ++i) {
    if ((scratch[i - first].flags & 0xFFFF) != kConsumedMark) return i;
  }
  return -1;
}

int FirstKeptElement(const ElementTable& elements, int first, int last, bool reversed, double offset, double toX,
                     double toY) {
  const int at = reversed ? last : first;
  if (offset == 0.0 || last - first < 2 || last - first + 1 > ElementTable::kMaxCapacity) return at;
  if (!ClosedRangeOfLinesAndArcs(elements, first, last)) return at;
  const ElementTable& scratch = ConsumedCopy(elements, first, last, offset, true);
  auto consumed = [&](int i) { return (scratch[i - first].flags & 0xFFFF) == kConsumedMark; };
  const int step = reversed ? -1 : 1;
  int kept = at;
  for (int k = 0; k <= last - first && kept >= first && kept <= last && consumed(kept); ++k) kept += step;
  if (kept < first || kept > last || consumed(kept)) return at;
  // Only for a TO point beside the consumed head or the kept elements
  // either side of it: their walls no more than the tool's width farther
  // from it than its nearest wall. Farther off, the point stands beside
  // another stretch of the contour, the lead square to the kept element
  // would take the tool across the part to it, and the cut-in goes to the
  // kept element beside the point instead (EntryBesideToPoint). (Our own:
  // a pocket entered beside its 0.07 round, which the offset consumes
  // under a radius of 5, the point 10.0 from it and from the sides either
  // side of it; its R4.05 hollow and the 0.19 piece after it consumed at
  // the head, the point stood over the R7.11 arc kept past them only by
  // its angle, 43 from that arc's wall, and the lead ran 38 across the
  // pocket at depth to the arc's path.)
  const int count = last - first + 1;
  auto wrap = [&](int i) { return i < first ? i + count : i > last ? i - count : i; };
  std::vector<int> run{kept};
  for (int i = at; i != kept; i = wrap(i + step)) run.push_back(i);
  int before = wrap(at - step);
  for (int k = 0; k < count && consumed(before); ++k) {
    run.push_back(before);
    before = wrap(before - step);
  }
  run.push_back(before);
  double nearestRun = std::numeric_limits<double>::infinity(), nearest = nearestRun;
  for (const int i : run) nearestRun = std::min(nearestRun, DistanceTo(Walked(elements[i], false), {toX, toY}));
  // The scan passes over walls whose box lies beyond the least distance
  // found so far (LowerWallDistance): a long contour pays a box test for
  // most of them.
  for (int i = first; i <= last; ++i) LowerWallDistance(elements[i], toX, toY, nearest);
  if (nearestRun > nearest + 2.0 * std::fabs(offset)) return at;
  return EntryOnKeptElement(scratch, 0, last - first, kept - first, reversed, offset, toX, toY) ? kept : at;
}

// The foot of the lead from (x, y) square to a piece on its path (offset
// `side` to the left of the walk), on that point's side of an arc's centre;
// none on an arc the offset turns inside out or from its centre.
static std::optional<std::array<double, 2>> LeadFoot(const WalkedPiece& w, double side, double x, double y) {
  if (!w.arc) {
    const double t = (x - w.sx) * w.ux + (y - w.sy) * w.uy;
    return std::array<double, 2>{w.sx + t * w.ux - side * w.uy, w.sy + t * w.uy + side * w.ux};
  }
  const double pathRadius = w.r - (w.ccw ? side : -side);
  const double rho = std::hypot(x - w.cx, y - w.cy);
  if (!(pathRadius > 1e-9) || !(rho > 1e-9)) return std::nullopt;
  return std::array<double, 2>{w.cx + pathRadius / rho * (x - w.cx), w.cy + pathRadius / rho * (y - w.cy)};
}

// Our own construction: a foot on an arc's circle off the arc, before its
// start or more than a quarter turn past its end (across the circle from
// it), farther round than the radius from its end, has the walk go on round
// the circle from there, in the arc's sense, to the arc's start. True where
// that way crosses a wall: the tool would be fed through the part (a boss
// entered beside the 2.8 chamfer at the tip of a tongue, the first element
// an R7.4 arc across the tongue; the lead through its centre met its R10.4
// path 174 degrees before its start, the walk went round from there through
// the wall of the side above the tongue and stopped with error 2069). As
// for a line, a way that only passes within the radius of a wall near the
// start (an inside corner not yet reached) is not refused.
static bool ArcWayToStartCrossesWall(const WallGuard& walls, const WalkedPiece& w, const std::array<double, 2>& foot,
                                     double radius) {
  constexpr double kOnElement = 0.001;
  if (!w.arc) return false;
  const double r = std::hypot(foot[0] - w.cx, foot[1] - w.cy);
  if (r < 1e-9) return false;
  const double slack = kOnElement / std::max(r, 1.0);
  const double at = Along(w, foot), sweep = Along(w, {w.ex, w.ey});
  if (at >= -slack && at <= sweep + slack) return false;  // over the arc
  if (at > sweep && (at - sweep) * r <= radius) return false;  // run back to its end
  const double sa = std::atan2(w.sy - w.cy, w.sx - w.cx);
  const GuardedMove round{.x0 = foot[0], .y0 = foot[1], .x1 = w.cx + r * std::cos(sa), .y1 = w.cy + r * std::sin(sa),
                          .arc = true, .cx = w.cx, .cy = w.cy, .ccw = w.ccw};
  return walls.Intrusion(round, kOnElement, 0.0, 0.0).into > 0.0;
}

// Whether the cut-in refuses the foot of a lead on the path of the element
// `index` of first..last (EntryLeadStart): a foot nearer a wall than the
// radius, one on the far side of a closed contour's walls from the side
// `offset` cuts, or one past the element's far end from where the walk's way
// back onto the element comes nearer the walls than the radius. The entry's
// choices ask it before they choose an element, so that they go on to their
// next choice instead of choosing a lead that is refused later (a foot 4.75
// past a first arc's end on its circle, taken as within the radius of the arc
// measured round the drawn arc, not round the path; a lead to a 2.4 first side
// clear of the walls whose foot lay 91 past the side's end, the way back across
// the pocket).
static bool LeadFootRefused(const ElementTable& elements, int first, int last, int index, bool reversed,
                            double radius, const std::array<double, 2>& foot, double offset) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  if (WallDistance(elements, first, last, -1, radius, foot[0], foot[1]) < radius - kClearance) return true;
  const WallGuard& walls = WallsAbout(elements, index, radius);
  // A foot clear of the walls but on the part's side of a closed contour
  // (a boss entered beside a 0.5 piece of an R1.7 round, the first
  // element an R1.2 round 57 away; the lead through that round's centre
  // met its path inside the part, 3.5 from the walls).
  const int side = walls.SideOf(foot[0], foot[1]);
  if (side != 0 && offset != 0.0 && side != (offset > 0.0 ? 1 : -1)) return true;
  // A foot on a line's path past its end, where an arc goes on from the
  // line tangentially: the line's path ends where the arc's begins, and the
  // walk takes the lead on to where it meets the arc's path instead. That
  // foot too must keep clear (a TO point kept off the pocket's closing
  // corner onto the path of a 0.4 first side 1.2 past its end, 3.0 from a
  // wall under a radius of 3; the lead met the next R0.8 round's path 0.09
  // further on, 2.93 from that wall).
  const WalkedPiece on = Walked(elements[index], reversed);
  const int next = index + (reversed ? -1 : 1);
  if (!on.arc && offset != 0.0 && next >= first && next <= last && (elements[next].code & 0xFF00) == kCodeArc) {
    const double length = std::hypot(on.ex - on.sx, on.ey - on.sy);
    const double along = (foot[0] - on.sx) * on.ux + (foot[1] - on.sy) * on.uy;
    const WalkedPiece arc = Walked(elements[next], reversed);
    const std::array<double, 2> tangent = TangentAt(arc, arc.sx, arc.sy);
    const double pathSide = reversed ? -offset : offset;  // to the left of the walk
    const double pathRadius = arc.r - (arc.ccw ? pathSide : -pathSide);
    if (along > length && tangent[0] * on.ux + tangent[1] * on.uy > 0.999 && pathRadius > 1e-9) {
      // The lead runs square to the line through the foot: its crossing
      // with the arc's path nearest the foot.
      const double nx = -on.uy, ny = on.ux;
      const double px = foot[0] - arc.cx, py = foot[1] - arc.cy;
      const double b = px * nx + py * ny, c = px * px + py * py - pathRadius * pathRadius;
      const double disc = b * b - c;
      if (disc >= 0.0) {
        const double root = std::sqrt(disc);
        const double t = std::fabs(-b - root) < std::fabs(-b + root) ? -b - root : -b + root;
        if (WallDistance(elements, first, last, -1, radius, foot[0] + t * nx, foot[1] + t * ny) <
            radius - kClearance) {
          return true;
        }
      }
    }
  }
  double keep = 0.0;
  const std::optional<GuardedMove> way = WayOntoElement(elements, index, reversed, foot, radius - kClearance, keep);
  if (!way) return ArcWayToStartCrossesWall(walls, on, foot, radius);
  return walls.Intrusion(*way, keep, 0.0, 0.0).into > 0.0;
}

bool WayRoundOntoArcKeepsClear(const ElementTable& elements, int first, int last, int index, bool reversed,
                               double offset, double toX, double toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  if (index < first || index > last || offset == 0.0) return true;
  const WalkedPiece w = Walked(elements[index], reversed);
  if (!w.arc) return true;
  const double radius = std::fabs(offset);
  const auto foot = LeadFoot(w, reversed ? -offset : offset, toX, toY);
  if (!foot) return true;
  const double r = std::hypot((*foot)[0] - w.cx, (*foot)[1] - w.cy);
  if (r < 1e-9) return true;
  const double at = Along(w, *foot);
  if (!(at < -kClearance / std::max(r, 1.0))) return true;
  // The walls but the arc itself and the element the walk closes on before
  // it (the corner not yet reached, as for the cut-in's own check).
  const int before = index == (reversed ? last : first) ? (reversed ? first : last) : index + (reversed ? 1 : -1);
  const auto nearest = [&](double a) {
    const double x = w.cx + r * std::cos(a), y = w.cy + r * std::sin(a);
    double least = 2.0 * radius;
    for (int i = first; i <= last; ++i) {
      const int kind = elements[i].code & 0xFF00;
      if (i == index || i == before || (kind != kCodeLine && kind != kCodeArc)) continue;
      least = std::min(least, DistanceTo(Walked(elements[i], false), {x, y}));
    }
    return least;
  };
  // Marched as the tool goes: the distance changes no faster than the
  // tool moves, so a step of the room left never passes a nearer point.
  constexpr double kMinStep = 0.0002;
  const double from = std::atan2((*foot)[1] - w.cy, (*foot)[0] - w.cx), sense = w.ccw ? 1.0 : -1.0;
  const double length = -at * r;
  const double limit = std::min(radius, nearest(from - sense * at)) - kClearance;
  for (double t = 0.0; t < length;) {
    const double d = nearest(from + sense * t / r);
    if (d < limit) return false;
    t += std::max(d - limit, kMinStep);
  }
  return true;
}

bool TurnLeadPastWallsOntoArc(const ElementTable& elements, int first, int last, int index, bool reversed,
                              double offset, double& toX, double& toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  constexpr double kMinStep = 0.0002;
  if (index < first || index > last || offset == 0.0) return false;
  const WalkedPiece w = Walked(elements[index], reversed);
  if (!w.arc) return false;
  const double radius = std::fabs(offset);
  const auto foot = LeadFoot(w, reversed ? -offset : offset, toX, toY);
  if (!foot) return false;
  const double r = std::hypot((*foot)[0] - w.cx, (*foot)[1] - w.cy), rho = std::hypot(toX - w.cx, toY - w.cy);
  if (r < 1e-9 || rho < 1e-9) return false;
  const double at = Along(w, *foot), sweep = Along(w, {w.ex, w.ey});
  if (!(at < 0.0) || !(sweep > 0.0)) return false;
  const double from = std::atan2((*foot)[1] - w.cy, (*foot)[0] - w.cx), sense = w.ccw ? 1.0 : -1.0;
  const double start = -at * r, length = (sweep - at) * r;
  // Marched as the tool goes round; out of the wall to the full radius
  // only on the arc itself.
  bool inWall = false;
  for (double t = 0.0; t <= length;) {
    const double a = from + sense * t / r;
    const double d = WallDistance(elements, first, last, -1, radius, w.cx + r * std::cos(a), w.cy + r * std::sin(a));
    if (d < radius - kClearance) inWall = true;
    if (inWall && d >= radius && t >= start) {
      const double fx = w.cx + r * std::cos(a), fy = w.cy + r * std::sin(a);
      const double x = w.cx + rho * std::cos(a), y = w.cy + rho * std::sin(a);
      const bool leadClear = WallDistance(elements, first, last, -1, radius, x, y) >= radius - kClearance &&
                             WayKeepsClear(elements, first, last, radius, kClearance, x, y, fx, fy);
      toX = leadClear ? x : fx;
      toY = leadClear ? y : fy;
      return true;
    }
    t += std::max(inWall ? radius - d : d - (radius - kClearance), kMinStep);
  }
  return false;
}

bool LeadToElementKeepsClear(const ElementTable& elements, int first, int last, int index, bool reversed,
                             double offset, double toX, double toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  if (index < first || index > last || offset == 0.0) return true;
  const double radius = std::fabs(offset), side = reversed ? -offset : offset;
  const auto foot = LeadFoot(Walked(elements[index], reversed), side, toX, toY);
  return foot && !LeadFootRefused(elements, first, last, index, reversed, radius, *foot, offset) &&
         WayKeepsClear(elements, first, last, radius, kClearance, toX, toY, (*foot)[0], (*foot)[1]);
}

// Where the offset consumes the range's first elements and the TO point
// stands over no element, before the start of the first element the offset
// keeps after them by no more than the radius along its path, on the side
// the offset cuts: the TO point moves along that element, its distance
// from it kept (round an arc's centre), to stand over its start, where it
// keeps the radius from every wall. The lead square to a line then meets
// its path, slid along it off the wall of the corner the closing joint
// goes round (SlideLeadFootOffWall); on an arc the TO point moves on round
// until the lead through the centre meets the arc's path clear of the
// walls, by a way clear of them, within the arc. That element, or the
// range's first element where none is. With `from`, the search starts at
// that element instead of the range's head and goes on round the closed
// range (the element after a corner mid-contour the point stands beside),
// and the point may stand however far before the element's start the walls
// allow, the way from it to the element's path kept clear.
// (Our own: a cut-in point on the bisector of the sharp corner before a
// first round smaller than the tool's radius stood 0.8 before the next
// side's start; the lead aimed at the round met no path of it, and the cut
// was refused with error 2007; so too before the next arc's
// start.)
static int BeforeFirstKeptElement(const ElementTable& elements, int first, int last, bool reversed, double offset,
                                  double& toX, double& toY, int from = -1, bool farFromHead = false) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  constexpr double kMinStep = 0.0002;
  constexpr int kMaxSteps = 100000;
  const int at = reversed ? last : first, step = reversed ? -1 : 1;
  const double radius = std::fabs(offset), side = reversed ? -offset : offset;  // to the left of the walk
  const ElementTable& scratch = ConsumedCopy(elements, first, last, offset, true);
  auto consumed = [&](int i) { return (scratch[i - first].flags & 0xFFFF) == kConsumedMark; };
  // From the range's head, or round the range from the element after the
  // corner the TO point stands beside.
  const bool head = from < 0;
  int kept = head ? at : from;
  for (int k = 0; k <= last - first && consumed(kept); ++k) {
    kept += step;
    if (!head && kept > last) kept = first;
    if (!head && kept < first) kept = last;
    if (kept < first || kept > last) return at;
  }
  if ((head && kept == at) || consumed(kept)) return at;
  // How far before the element's start the point may stand: at the range's
  // head no farther than the radius; beside a corner mid-contour the point
  // stands past the end of what comes before, and only the walls bound it.
  // With `farFromHead`, at the range's head too however far the walls
  // allow, the tool brought from the TO point to where it comes down by a
  // straight way that keeps clear.
  const double reach = head && !farFromHead ? radius : std::numeric_limits<double>::infinity();
  const double fromX = toX, fromY = toY;
  auto broughtClear = [&](double x, double y) {
    return !farFromHead || WayKeepsClear(elements, first, last, radius, kClearance, fromX, fromY, x, y);
  };
  auto distance = [&](double x, double y) { return WallDistance(elements, first, last, -1, radius, x, y); };
  const WalkedPiece w = Walked(elements[kept], reversed);
  if (!w.arc) {
    const double along = (toX - w.sx) * w.ux + (toY - w.sy) * w.uy;
    const double across = (w.ux * (toY - w.sy) - w.uy * (toX - w.sx)) * (side > 0.0 ? 1.0 : -1.0);
    if (!(along < 0.0) || along < -reach || across < radius) return at;
    const double x = toX - along * w.ux, y = toY - along * w.uy;
    if (distance(x, y) < radius - kClearance) return at;
    const double inX = side > 0.0 ? w.uy : -w.uy, inY = side > 0.0 ? -w.ux : w.ux;  // towards the line
    if ((!head || farFromHead) && !WayKeepsClear(elements, first, last, radius, kClearance, x, y,
                                                 x + (across - radius) * inX, y + (across - radius) * inY)) {
      return at;
    }
    if (!broughtClear(x, y)) return at;
    toX = x;
    toY = y;
    return kept;
  }
  // The tool on the arc's inside where the offset lies towards its centre.
  const bool inside = w.ccw == (side > 0.0);
  const double pathRadius = w.r + (inside ? -radius : radius);
  const double rho = std::hypot(toX - w.cx, toY - w.cy);
  // The TO point may stand nearer the arc's circle than the radius only
  // with `farFromHead`: it is then brought to the path itself.
  const bool standsOff = (inside ? w.r - rho : rho - w.r) >= radius;
  if (!(pathRadius > 1e-9) || !(rho > 1e-9) || (!standsOff && !farFromHead)) return at;
  const double turn = Along(w, {toX, toY}), sweep = Along(w, {w.ex, w.ey});
  if (!(turn < 0.0) || -turn * pathRadius > reach) return at;
  const double sense = w.ccw ? 1.0 : -1.0, a0 = std::atan2(w.sy - w.cy, w.sx - w.cx);
  // On round from the start while the foot lies in a wall: the wall's
  // distance changes no faster than the foot moves.
  double a = 0.0;
  for (int k = 0;; ++k) {
    const double d = distance(w.cx + pathRadius * std::cos(a0 + sense * a), w.cy + pathRadius * std::sin(a0 + sense * a));
    if (d >= radius - kClearance) break;
    a += std::max(radius - d, kMinStep) / pathRadius;
    if (a > sweep || k == kMaxSteps) return at;
  }
  const double c = std::cos(a0 + sense * a), s = std::sin(a0 + sense * a);
  const double x = w.cx + rho * c, y = w.cy + rho * s;
  const double px = w.cx + pathRadius * c, py = w.cy + pathRadius * s;
  if (standsOff && distance(x, y) >= radius - kClearance &&
      WayKeepsClear(elements, first, last, radius, kClearance, x, y, px, py) && broughtClear(x, y)) {
    toX = x;
    toY = y;
    return kept;
  }
  // Else, far from the head, the tool comes down on the path where it
  // comes clear (a path smaller than the way the TO point stands off it).
  if (!farFromHead || !broughtClear(px, py)) return at;
  toX = px;
  toY = py;
  return kept;
}

namespace {

// Where an entry beside the TO point is sought: the walk's first element,
// and the offset to the left of the walk and its size. Only a closed range
// of lines and arcs of at least three elements, walked with an offset, is
// entered anywhere but on its first element.
struct EntryFrame {
  int at = 0;
  double side = 0.0;
  double radius = 0.0;
  bool sought = false;
};

EntryFrame FrameEntry(const ElementTable& elements, int first, int last, bool reversed, double offset) {
  EntryFrame f;
  f.at = reversed ? last : first;
  if (offset == 0.0 || last - first < 2 || last - first + 1 > ElementTable::kMaxCapacity) return f;
  if (!ClosedRangeOfLinesAndArcs(elements, first, last)) return f;
  f.side = reversed ? -offset : offset;
  f.radius = std::fabs(offset);
  f.sought = true;
  return f;
}

}  // namespace

namespace {

// EntryBesideToPoint's search, a member per question it asks in turn: does
// the lead built for the first element serve, which element does the TO
// point stand nearest, is it past the end of a kept line, over an element as
// near, over none, and is the element beside it entered.
struct BesideEntrySearch {
  static constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  const ElementTable& elements;
  int first, last;
  bool reversed;
  double offset;
  double& toX;
  double& toY;
  int at;         // the walk's first element
  double side;    // the offset to the left of the walk
  double radius;  // the tool's
  // The lead the set-up builds for the first element, as it fits it (off
  // the inside corner at the range's end, its foot slid along a line's path
  // off the wall), and whether the cut-in takes its foot (LeadFootRefused).
  double fittedX = 0.0, fittedY = 0.0;
  bool fittedTaken = false;
  // Where the TO point stands beside a corner and nothing else serves,
  // the tool comes down on the path of the element after it
  // (OverNoElement).
  int lastResort = -1;
  double resortX = 0.0, resortY = 0.0;

  double Distance(double x, double y) const { return WallDistance(elements, first, last, -1, radius, x, y); }
  std::optional<std::array<double, 2>> FootOn(const WalkedPiece& w) const { return LeadFoot(w, side, toX, toY); }
  // The lead marched from the TO point to the foot as the tool goes.
  bool LeadClear(const std::array<double, 2>& foot) const {
    return WayKeepsClear(elements, first, last, radius, kClearance, toX, toY, foot[0], foot[1]);
  }
  int Refuse() {
    if (lastResort == at) return at;
    toX = resortX;
    toY = resortY;
    return lastResort;
  }
  int Wrap(int i) const {
    const int count = last - first + 1;
    return i < first ? i + count : i > last ? i - count : i;
  }
  int Step() const { return reversed ? -1 : 1; }

  int Find() {
    lastResort = at;
    resortX = toX;
    resortY = toY;
    fittedX = toX;
    fittedY = toY;
    KeepLeadOffInsideCorner(elements, first, last, 0, reversed, offset, fittedX, fittedY);
    SlideLeadFootOffWall(elements, first, last, at, reversed, radius, fittedX, fittedY);
    const auto fitted = LeadFoot(Walked(elements[at], reversed), side, fittedX, fittedY);
    fittedTaken = fitted && !LeadFootRefused(elements, first, last, at, reversed, radius, *fitted, offset);
    // A TO point over the first element is entered on it by that lead,
    // unless the cut-in would refuse its foot: an arc whose path, where the
    // lead through its centre meets it, already lies within the radius of
    // the next element's wall (a cut-in 14 inside an R46.3 arc, within its
    // sweep, the foot past where the arc's path meets the next arc's), an
    // arc the offset turns inside out, which has no foot, or a line too
    // short to slide along (a first side of 0.28). The cut-in's check
    // refused those with error 2007; they are entered beside the element
    // the TO point stands nearest instead, as below. So too for a cut
    // walked there and back (the fitted lead met the path of a piece of a
    // circle drawn in arcs 3.5 from a wall under a radius of 5).
    if (StandsOverElement(elements[at], reversed, toX, toY) && fittedTaken) return at;
    if (FirstElementLeadServes()) return at;
    // The element the TO point stands nearest.
    int nearest = at;
    double least = std::numeric_limits<double>::infinity();
    for (int i = first; i <= last; ++i) {
      const double d = DistanceTo(Walked(elements[i], false), {toX, toY});
      if (d < least) {
        least = d;
        nearest = i;
      }
    }
    if (nearest == at || !StandsOverElement(elements[nearest], reversed, toX, toY)) {
      if (const int head = BeforeFirstKeptElement(elements, first, last, reversed, offset, toX, toY); head != at) {
        return head;
      }
      if (const std::optional<int> line = PastKeptLineEnd(nearest)) return *line;
      const int over = OverElementAsNear(nearest, least);
      if (over >= 0) {
        nearest = over;
      } else if (const std::optional<int> entry = OverNoElement(nearest)) {
        return *entry;
      }
    }
    return EnteredBeside(nearest);
  }

  // Whether the lead the first element is built for serves: its foot keeps
  // clear, lies along the element, and the cut-in takes it.
  bool FirstElementLeadServes() const {
    const WalkedPiece on = Walked(elements[at], reversed);
    const auto foot = FootOn(on);
    if (!foot || !(Distance((*foot)[0], (*foot)[1]) >= radius - kClearance)) return false;
    const double scale = on.arc ? on.r : 1.0;
    const double along = Along(on, *foot) * scale, end = Along(on, {on.ex, on.ey}) * scale;
    const double slack = std::max(radius, 0.001);
    // Not where the set-up's fitting of that lead moves its foot into a
    // wall, nor where the way back onto the element from a foot past its
    // end runs through the part (4.75 past the first arc's end measured
    // round the drawn arc, 0.116 rad round the path, from where the walk
    // would go back round it across a wall): the cut-in would refuse
    // those, and the choices go on below.
    // Not where a foot before the start of an arc lies over another piece
    // of the arc's own circle, drawn before it further back than the last
    // element: the TO point stands over that piece, and the walk is entered
    // there (below). Begun on the first arc at that foot, the walk went
    // round as though it began at the arc's start, and the cut ended at the
    // last element's end, with the pieces between the foot and the first
    // arc's start taken for cut (a boss, an R13.6 circle drawn as seven
    // arcs, entered over a 0.5 piece two before the first arc, 5.5 before
    // its start under a radius of 6; 75.9 of the 85.5 wall was left uncut
    // in a program that looked finished).
    const int before = Wrap(at - Step());
    bool overEarlierPiece = false;
    if (on.arc && along < 0.0) {
      for (int i = first; i <= last && !overEarlierPiece; ++i) {
        const NcElement& e = elements[i];
        const NcElement& a = elements[at];
        overEarlierPiece = i != at && i != before && (e.code & 0xFF00) == kCodeArc && std::fabs(e.d1 - a.d1) < 0.001 &&
                           std::hypot(e.d6 - a.d6, e.d7 - a.d7) < 0.001 && StandsOverElement(e, reversed, toX, toY);
      }
    }
    return along >= -slack && along <= end + slack && fittedTaken && !overEarlierPiece &&
           !LeadFootRefused(elements, first, last, at, reversed, radius, *foot, offset);
  }

  // A TO point past the end of a line the offset keeps, where the walk
  // goes round the joint with the element after it, is entered on that
  // line: the lead meets its path beyond the line's end, on the way round
  // the joint, and the closing cut ends there (a TO point 0.5 past the end
  // of an 8.6 side before a consumed notch, nearer the notch than the
  // consumed first elements; the lead aimed at a 0.06 first side met its
  // path in the wall, error 2007). The line is the one the TO point stands
  // nearest or the one walked before it, which ends where that one begins.
  std::optional<int> PastKeptLineEnd(int nearest) const {
    const int step = Step();
    const ElementTable& marks = ConsumedCopy(elements, first, last, offset, true);
    for (const int line : {nearest, Wrap(nearest - step)}) {
      if (line == at || (elements[line].code & 0xFF00) != kCodeLine ||
          (marks[line - first].flags & 0xFFFF) == kConsumedMark) {
        continue;
      }
      if (PastLineEndAtOutsideCorner(elements, first, last, Walked(elements[line], reversed),
                                     Walked(elements[Wrap(line + step)], reversed), side, toX, toY)) {
        return line;
      }
    }
    return std::nullopt;
  }

  // Of elements as near as the nearest, one the point stands over: two
  // pieces of one circle or a tangent side either side of a short piece
  // are as near as the short piece the point stands over but for the
  // drawing's last digits (a 0.01 piece of an R13.4 arc between its
  // other piece and a side, the point 10 over its middle). -1 for none.
  int OverElementAsNear(int nearest, double least) const {
    constexpr double kAsNear = 0.001;
    int over = -1;
    if (!StandsOverElement(elements[nearest], reversed, toX, toY)) {
      for (int i = first; i <= last && over < 0; ++i) {
        if (i != nearest && StandsOverElement(elements[i], reversed, toX, toY) &&
            DistanceTo(Walked(elements[i], false), {toX, toY}) <= least + kAsNear) {
          over = i;
        }
      }
    }
    return over;
  }

  // The TO point stands over no element as near as the nearest: the entry
  // chosen, or nothing with `nearest` the element it stands over nearest.
  std::optional<int> OverNoElement(int& nearest) {
    if (nearest == at) {
      // Nearest the consumed head itself, where no other way serves: on
      // the first element kept after it however far before its start, the
      // TO point brought there by a way that keeps clear. (Our own: a
      // pocket entered at the corner before two rounds smaller than the
      // tool; the paths of the kept elements either side never cross, the
      // TO point stood 6.5 along the path before the next arc's start,
      // and the lead aimed at the consumed first round found no crossing,
      // error 2016.)
      return BeforeFirstKeptElement(elements, first, last, reversed, offset, toX, toY, -1, true);
    }
    // Not where the lead to the first element keeps clear, as it is or as
    // the set-up fits it (a point over the start of the side after a
    // first arc whose circle the last element goes on round, by whose
    // lead the walk closes as it should), and the cut-in takes the foot
    // of the lead as fitted, which is the one built.
    if ((LeadToElementKeepsClear(elements, first, last, at, reversed, offset, toX, toY) ||
         LeadToElementKeepsClear(elements, first, last, at, reversed, offset, fittedX, fittedY)) &&
        fittedTaken) {
      return at;
    }
    // The point stands over no element, its nearest wall a corner where
    // the contour turns away from the tool: it stands past the end of the
    // element before the corner and before the start of the one after it.
    // It is entered on the element after that corner as at the head, the
    // first the offset keeps from there (a short step or piece of an arc
    // beside the point, the corner of the side or arc after it nearer; a
    // round the offset consumes at the corner).
    const int from = Wrap(Along(Walked(elements[nearest], reversed), {toX, toY}) < 0.0 ? nearest : nearest + Step());
    const int afterCorner = BeforeFirstKeptElement(elements, first, last, reversed, offset, toX, toY, from);
    if (afterCorner != at) return afterCorner;
    // Where the beside-nearest entry below refuses as well, the TO point
    // is brought to that element's path by a way that keeps clear (a
    // pocket entered over a 0.01 piece of an R7.3 round smaller than the
    // tool, the point 11 from the nearest wall and 1.9 off the circle of
    // the R9.7 arc after the round, whose path is an R1.7 circle; every
    // lead found no crossing, error 2016).
    lastResort = BeforeFirstKeptElement(elements, first, last, reversed, offset, resortX, resortY, from, true);
    // Else beside the nearest element the point stands over, where its lead
    // keeps clear as below (a point 0.5 off the centre of an R6.7 hollow,
    // the corner after it 7.08 off and the side before it 7.16 under a
    // radius of 5, the arc after the corner turned inside out and the next
    // sides too near).
    nearest = at;
    double least = std::numeric_limits<double>::infinity();
    for (int i = first; i <= last; ++i) {
      if (!StandsOverElement(elements[i], reversed, toX, toY)) continue;
      const double d = DistanceTo(Walked(elements[i], false), {toX, toY});
      if (d < least) {
        least = d;
        nearest = i;
      }
    }
    if (nearest == at) return Refuse();
    return std::nullopt;
  }

  // The element beside the TO point entered, where the TO point stands on
  // the side the offset cuts, its lead keeps clear and the offset keeps the
  // element; else the last resort.
  int EnteredBeside(int nearest) {
    const WalkedPiece w = Walked(elements[nearest], reversed);
    const bool leftOfWalk =
        w.arc ? (std::hypot(toX - w.cx, toY - w.cy) < w.r) == w.ccw : w.ux * (toY - w.sy) - w.uy * (toX - w.sx) > 0.0;
    if (leftOfWalk != (side > 0.0)) return Refuse();
    const auto entry = FootOn(w);
    if (!entry || Distance((*entry)[0], (*entry)[1]) < radius - kClearance ||
        Distance(toX, toY) < radius - kClearance || !LeadClear(*entry)) {
      return Refuse();
    }
    const ElementTable& scratch = ConsumedCopy(elements, first, last, offset, true);
    // The element kept. The walk begins on it and the run after it is joined
    // across as anywhere in the walk (a short side
    // or a round at the corner past the side the TO point stands beside,
    // refused with 2007), and a cut there and back's way back closes onto it
    // across that run and leaves by the lead built beside it.
    // Elements the offset consumes before it, at the range's end or at its
    // head are joined across so too: the walk round past the range's end and
    // its closing joint know the range they go round, also where the
    // consumed run the walk takes right after the element reaches round the
    // range's end into its first element: the walk begins on the element,
    // not on the consumed first element's path.
    if ((scratch[nearest - first].flags & 0xFFFF) == kConsumedMark) return Refuse();
    return nearest;
  }
};

}  // namespace

int EntryBesideToPoint(const ElementTable& elements, int first, int last, bool reversed, double offset, double& toX,
                       double& toY) {
  const EntryFrame frame = FrameEntry(elements, first, last, reversed, offset);
  if (!frame.sought) return frame.at;
  BesideEntrySearch search{elements, first, last, reversed, offset, toX, toY, frame.at, frame.side, frame.radius};
  return search.Find();
}

int EntryMovedOnBesideToPoint(const ElementTable& elements, int first, int last, bool reversed, double offset,
                              double& toX, double& toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  const EntryFrame frame = FrameEntry(elements, first, last, reversed, offset);
  const int at = frame.at;
  if (!frame.sought) return at;
  const double side = frame.side, radius = frame.radius;
  auto distance = [&](double x, double y) { return WallDistance(elements, first, last, -1, radius, x, y); };
  if (distance(toX, toY) < radius - kClearance) return at;
  // The nearest element the TO point stands over, kept by the offset.
  const ElementTable& scratch = ConsumedCopy(elements, first, last, offset, true);
  int nearest = at;
  double least = std::numeric_limits<double>::infinity();
  for (int i = first; i <= last; ++i) {
    if (!StandsOverElement(elements[i], reversed, toX, toY)) continue;
    const double d = DistanceTo(Walked(elements[i], false), {toX, toY});
    if (d < least) {
      least = d;
      nearest = i;
    }
  }
  if (nearest == at || (scratch[nearest - first].flags & 0xFFFF) == kConsumedMark) return at;
  const WalkedPiece w = Walked(elements[nearest], reversed);
  const bool leftOfWalk = w.arc ? (std::hypot(toX - w.cx, toY - w.cy) < w.r) == w.ccw
                                : w.ux * (toY - w.sy) - w.uy * (toX - w.sx) > 0.0;
  if (leftOfWalk != (side > 0.0)) return at;
  const auto foot = LeadFoot(w, side, toX, toY);
  if (!foot || distance((*foot)[0], (*foot)[1]) >= radius - kClearance) return at;
  double x = toX, y = toY;
  const bool moved = w.arc ? TurnLeadFootOffWallRoundArc(elements, first, last, nearest, reversed, offset, x, y)
                           : SlideLeadFootOffWall(elements, first, last, nearest, reversed, radius, x, y);
  if (!moved || !LeadToElementKeepsClear(elements, first, last, nearest, reversed, offset, x, y)) return at;
  toX = x;
  toY = y;
  return nearest;
}

// Whether the tool, going round the circle about (cx, cy) of radius
// `pathRadius` from the turn `from` to the turn `to` (radians, counter-
// clockwise when `ccw`), keeps the radius (less `clearance`) from the walls
// of first..last. Marched as WayKeepsClear marches a straight way: the
// wall's distance changes no faster than the tool moves along the circle.
static bool RoundKeepsClear(const ElementTable& elements, int first, int last, double radius, double clearance,
                            double cx, double cy, double pathRadius, double from, double to, bool ccw) {
  constexpr double kMinStep = 0.0002;
  double sweep = std::fmod(ccw ? to - from : from - to, kTwoPi);
  if (sweep < 0.0) sweep += kTwoPi;
  const double length = sweep * pathRadius;
  for (double t = 0.0;;) {
    const double a = from + (ccw ? 1.0 : -1.0) * std::min(t, length) / pathRadius;
    const double d =
        WallDistance(elements, first, last, -1, radius, cx + pathRadius * std::cos(a), cy + pathRadius * std::sin(a));
    if (d < radius - clearance) return false;
    if (t >= length) return true;
    t += std::max(d - (radius - clearance), kMinStep);
  }
}

// The TO point at `rho` from (cx, cy), its foot at the turn `from` on the
// path of radius `pathRadius`, turned on round (counter-clockwise when
// `ccw`) to just past the last stretch of that path up to the turn `to`
// that lies nearer a wall than the radius: from there the way round to
// `to` keeps clear. The point is kept where the lead from it to its foot
// keeps clear, else it becomes the foot itself. False where no stretch of
// the way lies in a wall or the point would turn a whole quarter or more.
static bool TurnPastWallsBeforeArc(const ElementTable& elements, int first, int last, double radius, double clearance,
                                   double cx, double cy, double pathRadius, double rho, double from, double to,
                                   bool ccw, double& toX, double& toY) {
  constexpr double kMinStep = 0.0002;
  double sweep = std::fmod(ccw ? to - from : from - to, kTwoPi);
  if (sweep < 0.0) sweep += kTwoPi;
  if (!(sweep < 0.25 * kTwoPi)) return false;
  const double length = sweep * pathRadius;
  auto angle = [&](double t) { return from + (ccw ? 1.0 : -1.0) * std::min(t, length) / pathRadius; };
  auto wall = [&](double t) {
    const double a = angle(t);
    return WallDistance(elements, first, last, -1, radius, cx + pathRadius * std::cos(a), cy + pathRadius * std::sin(a));
  };
  // Marched as RoundKeepsClear marches, and inside a wall by the room it
  // lacks (no point nearer than that comes clear); `past` is where the way
  // last came out of a wall to the full radius.
  double past = -1.0;
  bool inWall = false;
  for (double t = 0.0;;) {
    const double d = wall(t);
    if (d < radius - clearance) inWall = true;
    if (inWall && d >= radius) {
      inWall = false;
      past = t;
    }
    if (t >= length) break;
    t += std::max(inWall ? radius - d : d - (radius - clearance), kMinStep);
  }
  if (inWall || past < 0.0) return false;
  const double a = angle(past);
  const double fx = cx + pathRadius * std::cos(a), fy = cy + pathRadius * std::sin(a);
  const double x = cx + rho * std::cos(a), y = cy + rho * std::sin(a);
  const bool leadClear = WallDistance(elements, first, last, -1, radius, x, y) >= radius - clearance &&
                         WayKeepsClear(elements, first, last, radius, clearance, x, y, fx, fy);
  toX = leadClear ? x : fx;
  toY = leadClear ? y : fy;
  return true;
}

namespace {

// The arc of MirrorToPointAcrossArcCentre and the TO point inside its
// circle, off its ends: a member per way the point is mirrored, from the
// foot on its own side being clear or from the foot across the centre.
struct ArcMirror {
  static constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  const ElementTable& elements;
  int first, last;
  const NcElement& e;
  double offset;
  bool reversed, wayRound;
  double cx, cy, rho;  // the arc's centre, and the TO point's distance from it
  double a0, sense;    // the arc's drawn start angle, and its sense
  double sweep, at;    // turns from its start (Turn) to its end and to the TO point
  bool farOffBothEnds;
  double pathRadius, radius;
  double ux, uy;  // the unit way from the centre to the TO point
  double mx, my;  // the TO point mirrored across the centre

  // Turns from the arc's start in its own sense, in [0, 2 pi).
  double Turn(double a) const { return std::fmod(std::fmod(sense * (a - a0), kTwoPi) + kTwoPi, kTwoPi); }
  bool Clear(double x, double y) const {
    return WallDistance(elements, first, last, -1, radius, x, y) >= radius - kClearance;
  }

  // The foot on the TO point's side is clear: mirrored only where the walk
  // cannot come round from it onto the arc.
  bool FromNearFoot(double& toX, double& toY) const {
    // Only a closed contour's walk goes on round from the foot; an open
    // one's lead is turned across the centre by LeadMeetsArcAcrossCentre.
    auto isPiece = [](const NcElement& p) { return (p.code & 0xFF00) == kCodeLine || (p.code & 0xFF00) == kCodeArc; };
    if (!wayRound || !isPiece(elements[first]) || !isPiece(elements[last])) return false;
    const WalkedPiece head = Walked(elements[first], false), tail = Walked(elements[last], false);
    if (std::hypot(tail.ex - head.sx, tail.ey - head.sy) >= 0.001) return false;
    // The foot on the TO point's side is clear, but the walk goes on from
    // it round the circle to where the arc begins as walked (its drawn end
    // when walked backwards), half a turn or so through whatever else of
    // the contour reaches into the circle. Where that way does not keep
    // clear the point is mirrored too, onto the arc's side, where the
    // corner routines keep the lead off the joint before the arc. (Our
    // own: a pocket entered at the joint before an arc, the TO point set
    // across the arc's centre; the tool went round the path from the near
    // foot, into the wall of the sides reaching into the circle, and the
    // run stopped with error 2069.)
    // Near the arc, a foot past the inside corner of the paths at the
    // joint before it is moved onto that corner, where the walk begins
    // with no way round: that entry stands.
    if (!farOffBothEnds) {
      double cornerX = toX, cornerY = toY;
      KeepLeadOffInsideCorner(elements, first, last, 0, reversed, offset, cornerX, cornerY);
      if (cornerX != toX || cornerY != toY) return false;
    }
    const double a = std::atan2(uy, ux);
    const double start = reversed ? std::atan2(e.d5 - cy, e.d4 - cx) : a0;
    const bool ccw = (e.d1 > 0.0) != reversed;
    // (Also within a quarter turn before the arc: a pocket entered 90
    // degrees before an R6.5 first arc's start; the tool went round the
    // R3.5 path from the foot, 0.05 into the wall of the sides that close
    // the contour there, and the run stopped with error 2069.)
    // Far off both ends, the walk's closing joint comes back onto the
    // circle where the arc begins as walked and goes on round it, the way
    // the walk runs, over the arc's path and on past its end to the foot:
    // that way must keep clear too. Where it does not, the point is
    // mirrored onto the arc's side (turned on to the arc's middle where the
    // foot across the centre lies off the arc), its foot clear; where the
    // mirrored point itself stands in the arc's wall (a point outside the
    // path's circle), the tool comes down on that foot. (Our own: a boss
    // entered 10 from the middle of an R9.2 hollow, 0.8 past its centre:
    // the foot on the TO point's side lay half a turn off the hollow's arc;
    // the closing joint went on round past the arc's end into the corner
    // beyond it and the run stopped with error 2069, the second of its Z
    // passes never cut. Entered at the corner before the hollow under a
    // radius of 8, the foot across the centre lay 3 degrees past the arc's
    // end.)
    // Where the walk's last element is itself an arc of this circle, the
    // walk closes by cutting that arc to its end instead, and goes no
    // further round.
    const NcElement& walkedLast = reversed ? elements[first] : elements[last];
    const bool lastOnCircle = (walkedLast.code & 0xFF00) == kCodeArc && walkedLast.d1 != 0.0 &&
                              std::fabs(std::fabs(walkedLast.d1) - std::fabs(e.d1)) < 0.001 &&
                              std::hypot(walkedLast.d6 - cx, walkedLast.d7 - cy) < 0.001;
    // Nor does it close round where it takes the foot for lying before the
    // arc's start, as the walk's closing test (FootAlongFirst) measures it:
    // nearer the start than the end round the undrawn part, and within a
    // quarter turn of it or in the third of that part next to it. The walk
    // then ends on its last element and the tool comes down at the TO point
    // as given. (Our own: a pocket entered with the foot 94 degrees before
    // its R9.3 first arc, past its outside corner with the last arc; judged
    // blocked on the way round from the arc's start, the tool came down on
    // the arc's path beside the wall instead of at the TO point, while the
    // closing cut stopped at the last arc's end as before.
    // A foot half a turn off both ends alike: a tie counts
    // as past the end, as the walk closes round there.)
    constexpr double kTie = 1e-6;
    const double pastEnd = reversed ? kTwoPi - at : at - sweep, beforeStart = reversed ? at - sweep : kTwoPi - at;
    const bool closesRound =
        !(beforeStart < pastEnd - kTie && (beforeStart < 0.25 * kTwoPi || 2.0 * beforeStart < pastEnd - kTie));
    const bool entryClear =
        RoundKeepsClear(elements, first, last, radius, kClearance, cx, cy, pathRadius, a, start, ccw);
    bool closeClear = true, ontoFarFoot = false;
    double farX = mx, farY = my, farFootX = cx - pathRadius * ux, farFootY = cy - pathRadius * uy;
    if (entryClear && farOffBothEnds && !lastOnCircle && closesRound &&
        !RoundKeepsClear(elements, first, last, radius, kClearance, cx, cy, pathRadius, start, a, ccw)) {
      if (Turn(std::atan2(-uy, -ux)) > sweep) {
        const double mid = a0 + sense * 0.5 * sweep;
        farX = cx + rho * std::cos(mid), farY = cy + rho * std::sin(mid);
        farFootX = cx + pathRadius * std::cos(mid), farFootY = cy + pathRadius * std::sin(mid);
      }
      if (Clear(farFootX, farFootY)) {
        closeClear = false;
        ontoFarFoot = !Clear(farX, farY) ||
                      !WayKeepsClear(elements, first, last, radius, kClearance, farX, farY, farFootX, farFootY);
      }
    }
    if (entryClear && closeClear) return false;
    // Where the way round from the mirrored foot meets the same wall (it
    // lies on the way from either foot to where the arc begins), the TO
    // point turns on round the centre, its distance kept, past the last
    // wall the way from its own foot meets, and the walk comes onto the arc
    // from there. (Our own: a pocket entered at the joint before an R30.2
    // first arc, Ø12, where an R1.43 round the offset consumes sits between
    // two outside corners; the first arc's path runs 0.02 into the wall of
    // the round's first corner 4 degrees before the arc, between the foot
    // and the arc; mirrored, the tool went round the circle into that wall
    // and the run stopped with error 2069.)
    const double across = a + 0.5 * kTwoPi;
    if (!farOffBothEnds && Turn(across) > sweep &&
        !RoundKeepsClear(elements, first, last, radius, kClearance, cx, cy, pathRadius, across, start, ccw)) {
      return TurnPastWallsBeforeArc(elements, first, last, radius, kClearance, cx, cy, pathRadius, rho, a, start, ccw,
                                    toX, toY);
    }
    toX = closeClear ? mx : ontoFarFoot ? farFootX : farX;
    toY = closeClear ? my : ontoFarFoot ? farFootY : farY;
    return true;
  }

  // The foot on the TO point's side is in a wall: mirrored onto the foot
  // across the centre where that one is clear.
  bool FromFarFoot(double& toX, double& toY) const {
    if (!farOffBothEnds) return false;
    if (!Clear(cx - pathRadius * ux, cy - pathRadius * uy) || !Clear(mx, my)) return false;
    // The foot across the centre serves only where the walk can come onto
    // the arc from it: past either end of the arc the way round its path to
    // that end must keep clear too, else the mirrored lead is refused as
    // running through the part and the fallbacks after the mirror are what
    // serve. (Our own: a pocket entered beside an R6 round across the centre
    // of an R59 first arc; the foot on the far side stood 48 degrees past
    // the arc's end, above the side after it, and the cut-in was refused
    // with error 2007.)
    constexpr double kOnArc = 0.001;
    const double farAt = Turn(std::atan2(-uy, -ux)), slack = kOnArc / pathRadius;
    if (farAt > sweep + slack && farAt < kTwoPi - slack) {
      const bool pastEnd = farAt - sweep <= kTwoPi - farAt;
      const double endAngle = pastEnd ? a0 + sense * sweep : a0;
      if (!RoundKeepsClear(elements, first, last, radius, kClearance, cx, cy, pathRadius, std::atan2(-uy, -ux),
                           endAngle, pastEnd != (sense > 0.0))) {
        return false;
      }
    }
    toX = mx;
    toY = my;
    return true;
  }
};

}  // namespace

bool MirrorToPointAcrossArcCentre(const ElementTable& elements, int first, int last, int index, double offset,
                                  bool reversed, bool wayRound, double& toX, double& toY) {
  if (index < first || index > last || offset == 0.0) return false;
  const NcElement& e = elements[index];
  if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0) return false;
  const double cx = e.d6, cy = e.d7, rho = std::hypot(toX - cx, toY - cy);
  if (!(rho > 1e-9) || !(rho < std::fabs(e.d1))) return false;
  // A table arc runs from d2/d3 to d4/d5 about d6/d7, counter-clockwise for
  // a positive d1; turns from its start in its own sense, in [0, 2 pi).
  const double a0 = std::atan2(e.d3 - cy, e.d2 - cx), sense = e.d1 > 0.0 ? 1.0 : -1.0;
  auto turn = [&](double a) { return std::fmod(std::fmod(sense * (a - a0), kTwoPi) + kTwoPi, kTwoPi); };
  const double sweep = turn(std::atan2(e.d5 - cy, e.d4 - cx));
  const double at = turn(std::atan2(toY - cy, toX - cx));
  if (!(sweep > 0.0) || at <= sweep) return false;
  // Off the arc by more than a quarter turn either way; or, for the way
  // round only, within a quarter turn before where the walk comes onto the
  // arc (its drawn start, its end walked backwards), from where the walk
  // runs round the rest of the circle onto the arc.
  const bool farOffBothEnds = at > sweep + 0.25 * kTwoPi && kTwoPi - at > 0.25 * kTwoPi;
  const bool beforeWalkedStart = reversed ? at - sweep <= 0.25 * kTwoPi : kTwoPi - at <= 0.25 * kTwoPi;
  if (!farOffBothEnds && !(wayRound && beforeWalkedStart)) return false;
  // The path's circle: `offset` lies to the left of the arc as drawn.
  const double pathRadius = std::fabs(e.d1) - (e.d1 > 0.0 ? offset : -offset), radius = std::fabs(offset);
  if (!(pathRadius > 0.0)) return false;
  const double ux = (toX - cx) / rho, uy = (toY - cy) / rho;
  const double mx = cx - rho * ux, my = cy - rho * uy;
  const ArcMirror mirror{elements, first, last, e,     offset, reversed, wayRound,       cx,
                         cy,       rho,   a0,   sense, sweep,  at,       farOffBothEnds, pathRadius,
                         radius,   ux,    uy,   mx,    my};
  if (mirror.Clear(cx + pathRadius * ux, cy + pathRadius * uy)) return mirror.FromNearFoot(toX, toY);
  return mirror.FromFarFoot(toX, toY);
}

int EntryAcrossArcCentre(const ElementTable& elements, int first, int last, bool reversed, double offset, double toX,
                         double toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  if (offset == 0.0 || first >= last) return -1;
  auto isPiece = [](const NcElement& p) { return (p.code & 0xFF00) == kCodeLine || (p.code & 0xFF00) == kCodeArc; };
  if (!isPiece(elements[first]) || !isPiece(elements[last])) return -1;
  const WalkedPiece head = Walked(elements[first], false), tail = Walked(elements[last], false);
  if (std::hypot(tail.ex - head.sx, tail.ey - head.sy) >= 0.001) return -1;
  const double radius = std::fabs(offset);
  if (WallDistance(elements, first, last, -1, radius, toX, toY) < radius - kClearance) return -1;
  const ElementTable& scratch = ConsumedCopy(elements, first, last, offset, true);
  auto kept = [&](int i) { return isPiece(elements[i]) && (scratch[i - first].flags & 0xFFFF) != kConsumedMark; };
  // The nearest kept element the point stands over: a hollow whose wall
  // stands nearer is the one it is set in.
  double overNearest = std::numeric_limits<double>::infinity();
  for (int i = first; i <= last; ++i) {
    if (kept(i) && StandsOverElement(elements[i], reversed, toX, toY)) {
      overNearest = std::min(overNearest, DistanceTo(Walked(elements[i], false), {toX, toY}));
    }
  }
  int entry = -1;
  double nearest = 0.0;
  for (int i = first; i <= last; ++i) {
    const NcElement& e = elements[i];
    if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0 || !kept(i)) continue;
    // The path's circle: `offset` lies to the left of the arc as drawn.
    const double cx = e.d6, cy = e.d7, pathRadius = std::fabs(e.d1) - (e.d1 > 0.0 ? offset : -offset);
    const double rho = std::hypot(toX - cx, toY - cy);
    if (!(pathRadius > 0.0) || !(rho > 1e-9) || !(rho < pathRadius)) continue;
    if (!(std::fabs(e.d1) - rho < overNearest)) continue;
    // The point mirrored through the centre: the lead passes it on its way
    // to the arc's path, and stands over the arc there.
    const double mx = 2.0 * cx - toX, my = 2.0 * cy - toY;
    if (!StandsOverElement(e, reversed, mx, my)) continue;
    if (!WayKeepsClear(elements, first, last, radius, kClearance, toX, toY, mx, my)) continue;
    if (!LeadToElementKeepsClear(elements, first, last, i, reversed, offset, mx, my)) continue;
    // The closing joint comes onto the arc where it begins as walked and
    // goes round its path to the foot.
    const double start = reversed ? std::atan2(e.d5 - cy, e.d4 - cx) : std::atan2(e.d3 - cy, e.d2 - cx);
    const bool ccw = (e.d1 > 0.0) != reversed;
    if (!RoundKeepsClear(elements, first, last, radius, kClearance, cx, cy, pathRadius, start,
                         std::atan2(my - cy, mx - cx), ccw)) {
      continue;
    }
    if (entry >= 0 && rho >= nearest) continue;
    entry = i;
    nearest = rho;
  }
  return entry;
}

bool LeadMeetsArcAcrossCentre(const ElementTable& elements, int first, int last, int index, int end, bool reversed,
                              double offset, double toX, double toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  constexpr double kStep = 0.05;        // the way to the path looked at this often
  auto isPiece = [](const NcElement& e) { return (e.code & 0xFF00) == kCodeLine || (e.code & 0xFF00) == kCodeArc; };
  if (index < first || index > last || offset == 0.0 || !isPiece(elements[first]) || !isPiece(elements[last])) {
    return false;
  }
  const NcElement& e = elements[index];
  if ((e.code & 0xFF00) != kCodeArc || e.d1 == 0.0) return false;
  const WalkedPiece head = Walked(elements[first], false), tail = Walked(elements[last], false);
  if (std::hypot(tail.ex - head.sx, tail.ey - head.sy) < 0.001) return false;
  const WalkedPiece w = Walked(e, reversed);
  const double rho = std::hypot(toX - w.cx, toY - w.cy);
  if (!(rho > 1e-9)) return false;
  const double pathRadius = w.r - (e.d1 > 0.0 ? offset : -offset), radius = std::fabs(offset);
  if (!(pathRadius > 0.0) || !(pathRadius < w.r)) return false;
  const double jx = end == 0 ? w.sx : w.ex, jy = end == 0 ? w.sy : w.ey;
  const double ux = (toX - w.cx) / rho, uy = (toY - w.cy) / rho;
  if (ux * (jx - w.cx) + uy * (jy - w.cy) >= 0.0) return false;
  const double fx = w.cx - pathRadius * ux, fy = w.cy - pathRadius * uy;
  const int samples = std::max(1, static_cast<int>(std::ceil((rho + pathRadius) / kStep)));
  for (int i = 0; i <= samples; ++i) {
    const double s = static_cast<double>(i) / samples;
    const double x = toX + s * (fx - toX), y = toY + s * (fy - toY);
    if (WallDistance(elements, first, last, -1, radius, x, y) < radius - kClearance) return false;
  }
  return true;
}

int SameCircleArcsBefore(const ElementTable& elements, int f, int first, int last, int e, int step) {
  constexpr double kOnCircle = 0.001;
  if ((elements[e].code & 0xFF00) != kCodeArc || elements[e].d1 == 0.0) return e;
  const bool backwards = step < 0;
  int from = e;
  for (int k = e - step; k != f && k >= first && k <= last; k -= step) {
    const NcElement& a = elements[k];
    const NcElement& b = elements[from];
    if ((a.code & 0xFF00) != kCodeArc || (a.d1 > 0.0) != (b.d1 > 0.0) ||
        std::fabs(std::fabs(a.d1) - std::fabs(b.d1)) > kOnCircle || std::hypot(a.d6 - b.d6, a.d7 - b.d7) > kOnCircle) {
      break;
    }
    const WalkedPiece wa = Walked(a, backwards), wb = Walked(b, backwards);
    if (std::hypot(wa.ex - wb.sx, wa.ey - wb.sy) > kOnCircle) break;
    from = k;
  }
  return from;
}

namespace {

// OpenEntryPastFirstElement from the TO point (toX, toY), for a chain of
// lines and arcs from first to last: each question the search for the
// element entered on asks is a member. `mayMove` lets the foot on the
// element entered slide along its path off a wall, and `to` then receives
// the TO point the lead is taken from.
struct OpenEntrySearch {
  static constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  static constexpr double kStep = 0.05;        // the way to the path looked at this often
  const ElementTable& elements;
  int first, last;
  bool reversed;
  double offset, toX, toY;
  bool mayMove;
  std::array<double, 2>& to;
  int f, step;    // the first element walked, and the walk's step
  double radius;  // the tool's
  double side;    // the offset to the left of the walk
  // Set where the arc entered past its end is the last of arcs of one
  // circle looked at whole: the tool runs back round their path from the
  // foot (CutOpenEntryArcFromItsWall), as from a foot over the arc.
  bool pastEndOfSplitArc = false;

  // Where the lead through the TO point meets the element's path: square
  // to a line, through an arc's centre on the TO point's side.
  bool FootOn(const NcElement& el, std::array<double, 2>& foot) const {
    if ((el.code & 0xFF00) == kCodeArc) {
      const double rho = std::hypot(toX - el.d6, toY - el.d7);
      const double pathRadius = std::fabs(el.d1) - (el.d1 > 0.0 ? offset : -offset);
      if (!(rho > 1e-9) || !(pathRadius > 0.0)) return false;
      foot = {el.d6 + pathRadius * (toX - el.d6) / rho, el.d7 + pathRadius * (toY - el.d7) / rho};
      return true;
    }
    // A table line runs from d6/d7 to d4/d5 along d2/d3; the offset lies
    // to its left.
    const double along = (toX - el.d6) * el.d2 + (toY - el.d7) * el.d3;
    foot = {el.d6 + along * el.d2 - offset * el.d3, el.d7 + along * el.d3 + offset * el.d2};
    return true;
  }
  // Whether the tool's centre at `at` keeps the radius from every wall.
  bool Clear(const std::array<double, 2>& at) const {
    return WallDistance(elements, first, last, -1, radius, at[0], at[1]) >= radius - kClearance;
  }
  // An arc that ends the chain has nothing after it: the tool goes round
  // its drawn end freely, as round an outside corner (an R5.6 last arc
  // after two arcs of an R1.1 circle a radius of 5 turns inside out, the
  // TO point 72 degrees past its end; the lead aimed at the first arc was
  // refused with error 2007 and the arc's reachable wall was left uncut).
  bool PastArcEndAtOutsideCorner(int k) const {
    const int next = k + step;
    if ((elements[k].code & 0xFF00) != kCodeArc) return false;
    const bool openEnd = next < first || next > last;
    const WalkedPiece w = Walked(elements[k], reversed);
    const double sweep = Along(w, {w.ex, w.ey}), at = Along(w, {toX, toY});
    if (!(at > sweep) || at > std::numbers::pi) return false;
    if (openEnd) return true;
    const WalkedPiece n = Walked(elements[next], reversed);
    if (!(Along(n, {toX, toY}) < 0.0)) return false;
    const auto tb = TangentAt(w, w.ex, w.ey), ta = TangentAt(n, w.ex, w.ey);
    return (tb[0] * ta[1] - tb[1] * ta[0]) * side < -1e-9;
  }
  // Or a line right after a first arc the offset turns inside out, before
  // whose start the TO point stands: the lead square to the line meets its
  // path before the line's wall begins (crossing no wall, where it keeps
  // clear), and the walk runs on along that path onto the line (a TO point
  // beside an R3.7 first arc under a radius of 5, 7.9 before the next
  // side's start; the lead aimed at the arc crossed that side's path 36
  // beyond its end, on the far side of the wall after it, and the tool came
  // down and cut there before error 2069 stopped it).
  // So too an arc there, before whose start the TO point stands within half
  // a turn: the lead through its centre meets its path before the arc's
  // wall begins, and the walk runs on round that path onto the arc (a TO
  // point 83 degrees before an R5.8 arc, whose path is an R0.83 circle,
  // after an R2.7 first arc under a radius of 5; the lead aimed at the
  // first arc met no path, error 2016).
  bool BeforeLineAfterInsideOutArc(int k) const {
    const int kind = k >= first && k <= last ? elements[k].code & 0xFF00 : 0;
    if (k != f + step || (elements[f].code & 0xFF00) != kCodeArc || (kind != kCodeLine && kind != kCodeArc)) {
      return false;
    }
    const NcElement& arc = elements[f];
    if (std::fabs(arc.d1) - (arc.d1 > 0.0 ? offset : -offset) > 0.0) return false;
    const NcElement& next = elements[k];
    if (kind == kCodeArc && !(std::fabs(next.d1) - (next.d1 > 0.0 ? offset : -offset) > 0.0)) return false;
    const WalkedPiece n = Walked(next, reversed);
    return Along(n, {toX, toY}) < 0.0 && (kind == kCodeLine || Along(n, {toX, toY}) > -std::numbers::pi);
  }
  // Or, where nothing else serves, a line after short elements at the
  // chain's start (within the tool's width together) whose paths lie in
  // walls, before whose start the TO point stands: as after an arc turned
  // inside out, the lead square to the line meets its path before the
  // line's wall begins, and the walk runs on along that path onto the line;
  // asked last, so that a TO point over an element further on is entered
  // there as before. (two first sides of 0.006 at a sharp corner before a
  // 13.7 side, their paths 0.004 within each other's walls under a radius
  // of 5, the TO point 7 before the long side's start; the lead square to
  // the first side was refused with error 2007.)
  bool BeforeLineAfterShortHead(int k) const {
    if (k == f || k < first || k > last || (elements[k].code & 0xFF00) != kCodeLine) return false;
    const WalkedPiece n = Walked(elements[k], reversed);
    return Along(n, {toX, toY}) < 0.0;
  }
  // So too an arc there with a path of its own, before whose start the TO
  // point stands within half a turn: the lead through its centre meets its
  // path before the arc's wall begins, and the walk runs on round that path
  // onto the arc, as after a first arc turned inside out. Or one over which
  // the TO point stands: the lead meets its path within its sweep, and the
  // tool runs back round that path and along the line's before it
  // (EnteredPast's `overArc`).
  bool BeforeArcAfterShortHead(int k) const {
    if (k == f || k < first || k > last || (elements[k].code & 0xFF00) != kCodeArc) return false;
    const NcElement& arc = elements[k];
    if (!(std::fabs(arc.d1) - (arc.d1 > 0.0 ? offset : -offset) > 0.0)) return false;
    const double at = Along(Walked(arc, reversed), {toX, toY});
    return (at < 0.0 && at > -std::numbers::pi) || StandsOverElement(arc, reversed, toX, toY);
  }
  // The first of the arcs of one circle, after the first element, that
  // run on tangent into the line `e` (walking order); `e` itself where
  // none do.
  int ArcsRunningIntoLine(int e) const {
    constexpr double kTangent = 1e-6;
    constexpr double kOnCircle = 0.001;
    if ((elements[e].code & 0xFF00) != kCodeLine) return e;
    const WalkedPiece line = Walked(elements[e], reversed);
    int from = e;
    for (int k = e - step; k != f && k >= first && k <= last; k -= step) {
      const NcElement& el = elements[k];
      if ((el.code & 0xFF00) != kCodeArc || el.d1 == 0.0) break;
      const WalkedPiece w = Walked(el, reversed);
      if (from == e) {
        const auto t = TangentAt(w, w.ex, w.ey);
        if (std::hypot(w.ex - line.sx, w.ey - line.sy) > kOnCircle ||
            std::fabs(t[0] * line.uy - t[1] * line.ux) > kTangent || t[0] * line.ux + t[1] * line.uy <= 0.0) {
          break;
        }
      } else if (!NextArcOnSameCircle(elements, k, step, kOnCircle)) {
        break;
      }
      if (!(w.r - (el.d1 > 0.0 ? offset : -offset) > 0.0)) break;
      from = k;
    }
    return from;
  }
  // Whether the path of the line `e`, from its start to the foot of the
  // lead square to it, keeps clear, and the path of the arcs from `from`
  // up to it, looked at back from the line, keeps clear up to where it
  // first meets a wall and never again after.
  bool RunBackFromLineKeepsOneStretch(int from, int e) const {
    std::array<double, 2> foot{};
    if (!FootOn(elements[e], foot)) return false;
    const WalkedPiece line = Walked(elements[e], reversed);
    const std::array<double, 2> begins = {line.sx - side * line.uy, line.sy + side * line.ux};
    const double back = (foot[0] - begins[0]) * line.ux + (foot[1] - begins[1]) * line.uy;
    const int lineSteps = std::max(1, static_cast<int>(std::ceil(std::fabs(back) / kStep)));
    for (int i = 0; i <= lineSteps; ++i) {
      const double s = back * i / lineSteps;
      if (!Clear({begins[0] + s * line.ux, begins[1] + s * line.uy})) return false;
    }
    // (The run back goes no further than half a turn round.)
    bool blocked = false;
    double turned = 0.0;
    for (int k = e - step;; k -= step) {
      const NcElement& el = elements[k];
      const WalkedPiece w = Walked(el, reversed);
      const double pathRadius = w.r - (el.d1 > 0.0 ? offset : -offset);
      const double a1 = std::atan2(w.ey - w.cy, w.ex - w.cx), sweep = Along(w, {w.ex, w.ey});
      turned += sweep;
      if (turned > std::numbers::pi) return false;
      const int steps = std::max(1, static_cast<int>(std::ceil(pathRadius * sweep / kStep)));
      for (int i = 0; i <= steps; ++i) {
        const double a = a1 - (w.ccw ? 1.0 : -1.0) * sweep * i / steps;
        const bool keeps = Clear({w.cx + pathRadius * std::cos(a), w.cy + pathRadius * std::sin(a)});
        if (keeps && blocked) return false;
        blocked = blocked || !keeps;
      }
      if (k == from) return true;
    }
  }
  // Whether, the lead's foot on the path of the arc `e` within its sweep,
  // the tool running back from there round that path reaches its start
  // keeping clear, and goes on back along the path of the line before the
  // arc, which runs on into the arc's path where the arc begins, clear up to
  // where it first meets a wall and never again before the line's start:
  // then the run back cuts all of the line's wall the tool can reach.
  bool RunBackOverLineBeforeArcKeepsOneStretch(int e) const {
    constexpr double kOnPath = 0.001;
    const int b = e - step;
    if (b == f || b < first || b > last || (elements[b].code & 0xFF00) != kCodeLine) return false;
    std::array<double, 2> foot{};
    if (!FootOn(elements[e], foot)) return false;
    const NcElement& el = elements[e];
    const WalkedPiece w = Walked(el, reversed), line = Walked(elements[b], reversed);
    const double pathRadius = w.r - (el.d1 > 0.0 ? offset : -offset);
    const double a0 = std::atan2(w.sy - w.cy, w.sx - w.cx), turn = Along(w, foot);
    const std::array<double, 2> arcBegins = {w.cx + pathRadius * std::cos(a0), w.cy + pathRadius * std::sin(a0)};
    const std::array<double, 2> lineEnds = {line.ex - side * line.uy, line.ey + side * line.ux};
    if (std::hypot(arcBegins[0] - lineEnds[0], arcBegins[1] - lineEnds[1]) > kOnPath) return false;
    // (The run back goes no further than half a turn round.)
    if (turn < 0.0 || turn > Along(w, {w.ex, w.ey}) || turn > std::numbers::pi) return false;
    const int arcSteps = std::max(1, static_cast<int>(std::ceil(pathRadius * turn / kStep)));
    for (int i = 0; i <= arcSteps; ++i) {
      const double a = a0 + (w.ccw ? 1.0 : -1.0) * turn * i / arcSteps;
      if (!Clear({w.cx + pathRadius * std::cos(a), w.cy + pathRadius * std::sin(a)})) return false;
    }
    const double length = std::hypot(line.ex - line.sx, line.ey - line.sy);
    const int lineSteps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
    bool blocked = false;
    for (int i = 0; i <= lineSteps; ++i) {
      const double t = length * i / lineSteps;
      const bool keeps = Clear({lineEnds[0] - t * line.ux, lineEnds[1] - t * line.uy});
      if (keeps && blocked) return false;
      blocked = blocked || !keeps;
    }
    return blocked;
  }
  // Where the lead from a TO point over the element `e` meets its path in
  // the wall of an inside corner at one end of it, the foot slides along
  // that path, away from that corner, to where it first keeps clear; the
  // TO point moves with it (round an arc's centre on an arc), its distance
  // from the element kept. The tool then runs back along the path from
  // there as far as it keeps clear (BackAlongOpenFirstLine,
  // BackRoundOpenEntryArc), and the walk goes on into that corner as it
  // joins the next element. Not where the path lies in walls both ways to
  // the element's ends, nor where it comes clear both ways (a wall across
  // its middle). (Our own: a TO point over a 9.8 side after a short head,
  // its foot 1.4 from the side's path into the wall of the inside corner
  // at the side's end under a radius of 8; a 4.0 side whose path keeps
  // clear only 0.14 long near its start; walked backwards, an
  // R0.8 round whose path keeps clear only round its middle. Each lead was
  // refused with error 2007.)
  bool SlideFootOffWall(int e, std::array<double, 2>& foot, std::array<double, 2>& from) const {
    constexpr double kMinStep = 0.0002;
    constexpr double kInto = 0.005;  // looked on into the stretch this often for a foot that keeps the radius whole
    constexpr double kIntoAtMost = 0.2;
    constexpr int kMaxSteps = 100000;
    const WalkedPiece w = Walked(elements[e], reversed);
    const double sense = w.ccw ? 1.0 : -1.0;
    const double pathRadius = w.arc ? w.r - (w.ccw ? side : -side) : 0.0;
    if (w.arc && !(pathRadius > 1e-9)) return false;
    const double a0 = std::atan2(w.sy - w.cy, w.sx - w.cx);
    const double extent = w.arc ? Along(w, {w.ex, w.ey}) : std::hypot(w.ex - w.sx, w.ey - w.sy);
    const double scale = w.arc ? pathRadius : 1.0;  // path length per unit along
    auto pathAt = [&](double s) -> std::array<double, 2> {
      if (w.arc) return {w.cx + pathRadius * std::cos(a0 + sense * s), w.cy + pathRadius * std::sin(a0 + sense * s)};
      return {w.sx + s * w.ux - side * w.uy, w.sy + s * w.uy + side * w.ux};
    };
    auto wallAt = [&](double s) {
      const std::array<double, 2> p = pathAt(s);
      return WallDistance(elements, first, last, -1, radius, p[0], p[1]);
    };
    const double at = Along(w, {toX, toY});
    if (!(at >= 0.0 && at <= extent)) return false;
    // The first place along from `at` (dir +1 onward, -1 back) where the
    // path keeps clear, or -1 where it lies in walls up to the element's
    // end: the wall's distance changes no faster than the path point moves,
    // so a step of the room still missing never passes it.
    auto clearFrom = [&](double dir) {
      double s = at;
      for (int k = 0; k < kMaxSteps; ++k) {
        const double d = wallAt(s);
        if (d >= radius - kClearance) return s;
        s += dir * std::max(radius - kClearance - d, kMinStep) / scale;
        if (s < 0.0 || s > extent) return -1.0;
      }
      return -1.0;
    };
    const double onward = clearFrom(1.0), back = clearFrom(-1.0);
    if ((onward < 0.0) == (back < 0.0)) return false;
    const double dir = onward < 0.0 ? -1.0 : 1.0;
    double s = onward < 0.0 ? back : onward;
    // On into the stretch to where the radius is kept whole, if near.
    for (double t = kInto; t <= kIntoAtMost && wallAt(s) < radius - 1e-6; t += kInto) {
      const double next = s + dir * kInto / scale;
      if (next < 0.0 || next > extent || wallAt(next) < radius - kClearance) break;
      s = next;
    }
    foot = pathAt(s);
    if (w.arc) {
      const double turn = sense * (s - at), c = std::cos(turn), sn = std::sin(turn);
      const double dx = toX - w.cx, dy = toY - w.cy;
      from = {w.cx + c * dx - sn * dy, w.cy + sn * dx + c * dy};
    } else {
      from = {toX + (s - at) * w.ux, toY + (s - at) * w.uy};
    }
    return true;
  }
  // The element entered on, where the lead aimed at the first element
  // meets its path in a wall and the way to that element keeps clear; -1
  // where not. `overArc`: the TO point stands over the arc `e`, and the
  // line before it is run back along from the arc's path.
  int EnteredPast(int e, bool pastEnd, bool beforeStart, bool overArc = false) const {
    // The lead aimed at the first meets its path in a wall (an arc the
    // offset turns inside out has no path: the lead aimed at it meets the
    // next element's path wherever its line crosses it), and the paths of
    // those after it lie in walls at both their ends, or they have none.
    std::array<double, 2> onFirst{}, onSecond{};
    if (FootOn(elements[f], onFirst) && Clear(onFirst)) return -1;
    if (!SkippedWallsOutOfReach(e, pastEnd, beforeStart, overArc)) return -1;
    std::array<double, 2> from = {toX, toY};
    if (!FootOn(elements[e], onSecond)) return -1;
    if (!Clear(onSecond) && (!mayMove || pastEnd || beforeStart || overArc || !SlideFootOffWall(e, onSecond, from))) {
      return -1;
    }
    if (!WayFromFootKeepsClear(e, pastEnd, beforeStart, onSecond)) return -1;
    // A lead from the moved TO point that would cross a wall is refused as
    // any other: the tool is not brought down on the path instead, away
    // from where the TO point puts it (a TO point whose every straight
    // lead to the cutting side crosses a wall, must be refused).
    if (!LeadKeepsClear(from, onSecond)) return -1;
    to = from;
    return e;
  }
  // Whether the elements between the first and `e` leave nothing of their
  // wall the tool could reach but by the run back from the element entered
  // on: their paths lie in walls at both their ends, or they have none, or
  // that run back reaches them.
  bool SkippedWallsOutOfReach(int e, bool pastEnd, bool beforeStart, bool overArc) const {
    // Arcs of one circle that run on tangent into a line entered on, its
    // foot over the line: their path goes on from the line's, and the tool
    // reaches their walls by running back along the line's path and on
    // round theirs (BackRoundArcsBeforeOpenEntryLine). Such arcs may keep
    // clear at their ends, where the part of their path that keeps clear
    // is one stretch that goes on from the line's and the line's path from
    // its start to the foot keeps clear: then the run back cuts all of
    // their wall the tool can reach. (Our own: an open contour walked
    // backwards whose R16.7 first arc lies in the wall of two R12.02
    // pieces before a 9.46 side; the lead square to the side kept clear,
    // but the pieces' paths kept clear at their ends, and the cut-in was
    // refused with error 2007.)
    // Only a foot over the line: from one before its start or past its end
    // the walk does not run back along the line's path to where it begins.
    const int runFrom = ArcsRunningIntoLine(e);
    int runChecked = 0;  // 1 the run back serves, -1 it does not, 0 not asked yet
    // Pieces of the arc entered on's own circle just before it (a split
    // arc, walked the same way round): their path goes on from the arc's,
    // and BackRoundOpenEntryArc runs the tool back round it past the arc's
    // start as far as it keeps clear. Such a piece may keep clear at an
    // end, where the part of their path that keeps clear, looked at back
    // from the arc's start, is one stretch that goes on from the arc's:
    // then the run back cuts all of their wall the tool can reach. (Our
    // own: an open contour walked backwards whose 0.01 first arc lies at
    // an inside corner before a 0.5 piece of an R60.4 arc under a radius
    // of 4; the piece's path kept clear at its far end, and the lead aimed
    // at the first arc was refused with error 2007.)
    const int sameFrom = (pastEnd && !pastEndOfSplitArc) || beforeStart || overArc
                             ? e
                             : SameCircleArcsBefore(elements, f, first, last, e, step);
    int sameChecked = 0;  // as runChecked, for the run back round those pieces
    auto sameRunServes = [&](int k) {
      if (sameFrom == e || (k - sameFrom) * step < 0) return false;
      if (sameChecked == 0) sameChecked = SplitArcRunBackServes(e, sameFrom) ? 1 : -1;
      return sameChecked > 0;
    };
    auto runBackServes = [&](int k) {
      if (overArc) {
        if (k != e - step) return false;
        if (runChecked == 0) runChecked = RunBackOverLineBeforeArcKeepsOneStretch(e) ? 1 : -1;
        return runChecked > 0;
      }
      if (runFrom == e || (k - runFrom) * step < 0 || pastEnd || beforeStart) return false;
      if (runChecked == 0) runChecked = RunBackFromLineKeepsOneStretch(runFrom, e) ? 1 : -1;
      return runChecked > 0;
    };
    for (int k = f + step; k != e; k += step) {
      const NcElement& el = elements[k];
      const WalkedPiece w = Walked(el, false);
      for (const auto& end : {std::array<double, 2>{w.sx, w.sy}, std::array<double, 2>{w.ex, w.ey}}) {
        std::array<double, 2> at{};
        if (w.arc) {
          const double pathRadius = w.r - (el.d1 > 0.0 ? offset : -offset);
          if (!(pathRadius > 0.0)) break;
          at = {w.cx + pathRadius * (end[0] - w.cx) / w.r, w.cy + pathRadius * (end[1] - w.cy) / w.r};
        } else {
          at = {end[0] - offset * w.uy, end[1] + offset * w.ux};
        }
        if (Clear(at) && !runBackServes(k) && !sameRunServes(k)) return false;
      }
      // Our own construction: a line whose path lies in walls at both its
      // ends can keep clear between them, and its wall there is reached
      // from nowhere else; it is not passed over (an open contour walked
      // backwards, a 9.9 side between a 0.14 side and an R12.7 arc at
      // inside corners under a radius of 6; entered on the arc, the walk
      // never came onto the side's path, clear along its middle, and 6.0
      // of its wall stayed uncut in a program that looked complete).
      if (!w.arc && !runBackServes(k) && !sameRunServes(k)) {
        const double length = std::hypot(w.ex - w.sx, w.ey - w.sy);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
        for (int i = 1; i < steps; ++i) {
          const double t = length * i / steps;
          if (Clear({w.sx + t * w.ux - offset * w.uy, w.sy + t * w.uy + offset * w.ux})) return false;
        }
      }
    }
    return true;
  }
  // Whether the run back round the path of the pieces of the arc `e`'s
  // circle from `sameFrom` on reaches their walls: from the lead's foot back
  // to the arc's start the path keeps clear, and the part of their path that
  // keeps clear, looked at back from the arc's start, is one stretch that
  // goes on from the arc's.
  bool SplitArcRunBackServes(int e, int sameFrom) const {
    const WalkedPiece w = Walked(elements[e], reversed);
    const double pathRadius = w.r - (elements[e].d1 > 0.0 ? offset : -offset);
    const WalkedPiece head = Walked(elements[sameFrom], reversed);
    const double a0 = std::atan2(w.sy - w.cy, w.sx - w.cx);
    const double back = AlongFrom(w, head.sx, head.sy, w.sx, w.sy);
    // From the lead's foot back to the arc's start the path keeps clear.
    std::array<double, 2> foot{};
    bool serves = pathRadius > 0.0 && back > 0.0 && back <= std::numbers::pi && FootOn(elements[e], foot);
    const double turn = serves ? Along(w, foot) : 0.0;
    serves = serves && turn >= 0.0 && turn <= std::numbers::pi;
    const int footSteps = std::max(1, static_cast<int>(std::ceil(pathRadius * turn / kStep)));
    for (int i = 0; serves && i <= footSteps; ++i) {
      const double a = a0 + (w.ccw ? 1.0 : -1.0) * turn * i / footSteps;
      serves = Clear({w.cx + pathRadius * std::cos(a), w.cy + pathRadius * std::sin(a)});
    }
    bool blocked = false;
    const int steps = std::max(1, static_cast<int>(std::ceil(pathRadius * back / kStep)));
    for (int i = 0; serves && i <= steps; ++i) {
      const double a = a0 - (w.ccw ? 1.0 : -1.0) * back * i / steps;
      const bool keeps = Clear({w.cx + pathRadius * std::cos(a), w.cy + pathRadius * std::sin(a)});
      if (keeps && blocked) serves = false;
      blocked = blocked || !keeps;
    }
    return serves;
  }
  // Whether the way along the path of `e` from the foot `onSecond` to where
  // the tool goes on keeps clear: back to the path's end from a foot past
  // an arc's end, on to the path's start from one before the start.
  bool WayFromFootKeepsClear(int e, bool pastEnd, bool beforeStart, const std::array<double, 2>& onSecond) const {
    if (pastEnd && (elements[e].code & 0xFF00) == kCodeArc) {
      // The way back round the arc's path from the foot onto the arc, to
      // where the arc's path ends, keeps clear as well.
      const WalkedPiece w = Walked(elements[e], reversed);
      const double pathRadius = std::hypot(onSecond[0] - w.cx, onSecond[1] - w.cy);
      const double a0 = std::atan2(onSecond[1] - w.cy, onSecond[0] - w.cx);
      const double back = Along(w, onSecond) - Along(w, {w.ex, w.ey});
      const int steps = std::max(1, static_cast<int>(std::ceil(pathRadius * back / kStep)));
      for (int i = 1; i <= steps; ++i) {
        const double a = a0 - (w.ccw ? 1.0 : -1.0) * back * i / steps;
        if (!Clear({w.cx + pathRadius * std::cos(a), w.cy + pathRadius * std::sin(a)})) return false;
      }
    }
    if (beforeStart && (elements[e].code & 0xFF00) == kCodeArc) {
      // The way on round the arc's path from the foot to where that path
      // begins, beside the arc's start, keeps clear as well.
      const WalkedPiece w = Walked(elements[e], reversed);
      const double pathRadius = std::hypot(onSecond[0] - w.cx, onSecond[1] - w.cy);
      const double a0 = std::atan2(onSecond[1] - w.cy, onSecond[0] - w.cx);
      const double on = -Along(w, onSecond);
      const int steps = std::max(1, static_cast<int>(std::ceil(pathRadius * on / kStep)));
      for (int i = 1; i <= steps; ++i) {
        const double a = a0 + (w.ccw ? 1.0 : -1.0) * on * i / steps;
        if (!Clear({w.cx + pathRadius * std::cos(a), w.cy + pathRadius * std::sin(a)})) return false;
      }
    } else if (beforeStart) {
      // The way on along the line's path from the foot to where that path
      // begins, beside the line's start, keeps clear as well.
      const WalkedPiece n = Walked(elements[e], reversed);
      const std::array<double, 2> begins = {n.sx - side * n.uy, n.sy + side * n.ux};
      const double on = std::hypot(begins[0] - onSecond[0], begins[1] - onSecond[1]);
      const int steps = std::max(1, static_cast<int>(std::ceil(on / kStep)));
      for (int i = 1; i <= steps; ++i) {
        const double s = static_cast<double>(i) / steps;
        if (!Clear({onSecond[0] + s * (begins[0] - onSecond[0]), onSecond[1] + s * (begins[1] - onSecond[1])})) {
          return false;
        }
      }
    }
    return true;
  }
  // Whether the straight lead from `from` to the foot `onSecond` keeps clear.
  bool LeadKeepsClear(const std::array<double, 2>& from, const std::array<double, 2>& onSecond) const {
    const double length = std::hypot(onSecond[0] - from[0], onSecond[1] - from[1]);
    const int samples = std::max(1, static_cast<int>(std::ceil(length / kStep)));
    for (int i = 0; i < samples; ++i) {
      const double s = static_cast<double>(i) / samples;
      if (!Clear({from[0] + s * (onSecond[0] - from[0]), from[1] + s * (onSecond[1] - from[1])})) return false;
    }
    return true;
  }
  // The element entered on: the first the TO point stands over past the
  // first one, where those before it are short together (within the
  // tool's width: elements at the contour's start the offset goes round).
  // Or, past the first one, an arc past whose end the TO point stands,
  // before the start of the element after it, where the tool goes round the
  // joint of the two (an outside corner): the lead aimed at the arc meets
  // its path on the way round that joint, and the tool runs back round the
  // arc's path from there (a TO point 5 degrees past the end of an R1.3 arc
  // after an R1.6 arc turned inside out, over no element; the lead aimed at
  // the first arc was refused with error 2007).
  // -1 where there is none; `pastEnd` and `beforeStart` say where the TO
  // point stands by it.
  int OverOrPastFirstElements(bool& pastEnd, bool& beforeStart) {
    int e = -1;
    double skipped = 0.0;
    for (int k = f; k >= first && k <= last; k += step) {
      // Pieces of one circle begun within the limit are looked at whole: an
      // arc over which the TO point stands, past the limit, is entered on
      // where the pieces of its circle before it are, and the run back round
      // their path (EnteredPast's `sameRunServes`, BackRoundOpenEntryArc)
      // reaches their walls. (Our own: an open contour whose 1.2 first side
      // and R0.8 round lie in the wall of an R5.67 hollow of three pieces
      // under a radius of 5, the TO point 0.45 from the hollow's centre over
      // its last piece, 12.3 along the contour; the lead square to the first
      // side met its path 0.35 in the hollow's wall, error 2007.)
      // So is the line such arcs run on into tangent: a TO point over their
      // joint stands a hair past the last arc's end and over the line's
      // start, and the tool, entered on the line, runs back round the arcs'
      // path from there (BackRoundArcsBeforeOpenEntryLine). (Our own: an open
      // contour walked backwards whose 0.5 first arc lies in the wall of an
      // R5.92 hollow of three pieces under a radius of 3, the TO point 0.014
      // past the hollow's tangent joint with the side after it, 9.8 along the
      // contour; the lead through the first arc's centre met its path 0.24 in
      // the hollow's wall, error 2007.)
      const bool pastLimit = skipped > 2.0 * radius;
      if (pastLimit &&
          (k == f || (SameCircleArcsBefore(elements, f, first, last, k, step) == k && ArcsRunningIntoLine(k) == k))) {
        break;
      }
      if (k != f && StandsOverElement(elements[k], reversed, toX, toY)) {
        e = k;
        break;
      }
      // So too the last of such arcs past whose end the TO point stands,
      // at the outside corner after it. (Our own: the hollow above under a
      // radius of 3 or 4, the TO point 12 to 17 degrees past the hollow's
      // last arc; the lead square to the first side met its path in the
      // hollow's wall, error 2007.)
      if (k != f && PastArcEndAtOutsideCorner(k)) {
        e = k;
        pastEnd = true;
        pastEndOfSplitArc = pastLimit;
        break;
      }
      if (pastLimit) continue;
      if (k != f && BeforeLineAfterInsideOutArc(k)) {
        e = k;
        beforeStart = true;
        break;
      }
      const WalkedPiece w = Walked(elements[k], false);
      skipped += w.arc ? w.r * std::fabs(Along(w, {w.ex, w.ey})) : std::hypot(w.ex - w.sx, w.ey - w.sy);
    }
    return e;
  }
  // Or, failing those, a line past whose end the TO point stands, by no
  // more than the radius, where the tool goes round the joint with the
  // element after it (an outside corner): the lead square to the line meets
  // its path beyond the line's end, on the way round that joint, and the
  // tool runs back along the line's path from there (a TO point 2.5 past
  // the end of a 3.75 side after a consumed 1.1 first side, over the next
  // side's start by 0.17; the lead aimed at the first side was refused with
  // error 2007, and the side after it was not entered on, its own path
  // clear at its end).
  // So too past the end of a line that ends the chain, however far: it has
  // nothing after it (a 0.99 last side after two pieces of an R2.8 arc a
  // radius of 3 turns inside out, the TO point 4.2 past its end; the lead
  // aimed at the first arc met no path, error 2016).
  bool PastLineEndAtCorner(int k, bool farPast = false) const {
    const int next = k + step;
    if ((elements[k].code & 0xFF00) != kCodeLine) return false;
    const bool openEnd = next < first || next > last;
    const WalkedPiece w = Walked(elements[k], reversed);
    return PastLineEndAtOutsideCorner(elements, first, last, w, openEnd ? w : Walked(elements[next], reversed), side,
                                      toX, toY, openEnd, farPast);
  }
  // The first line after the first element, within two radii of path
  // along the contour, past whose end the tool is entered (-2: none).
  int EnteredPastLineEnd(bool farPast) const {
    double along = 0.0;
    for (int k = f + step; k >= first && k <= last && along <= 2.0 * radius; k += step) {
      if (PastLineEndAtCorner(k, farPast)) return EnteredPast(k, true, false);
      const WalkedPiece w = Walked(elements[k], false);
      along += w.arc ? w.r * std::fabs(Along(w, {w.ex, w.ey})) : std::hypot(w.ex - w.sx, w.ey - w.sy);
    }
    return -2;
  }
  // Whether the element's path lies in walls all along (an arc the offset
  // turns inside out has none): the tool reaches none of its wall from it.
  bool PathInWalls(int k) const {
    const NcElement& el = elements[k];
    const WalkedPiece w = Walked(el, false);
    if (w.arc) {
      const double pathRadius = w.r - (el.d1 > 0.0 ? offset : -offset);
      if (!(pathRadius > 0.0)) return true;
      const double a0 = std::atan2(w.sy - w.cy, w.sx - w.cx), sweep = Along(w, {w.ex, w.ey});
      const int steps = std::max(1, static_cast<int>(std::ceil(pathRadius * sweep / kStep)));
      for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (w.ccw ? 1.0 : -1.0) * sweep * i / steps;
        if (Clear({w.cx + pathRadius * std::cos(a), w.cy + pathRadius * std::sin(a)})) return false;
      }
      return true;
    }
    const double length = std::hypot(w.ex - w.sx, w.ey - w.sy);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
    for (int i = 0; i <= steps; ++i) {
      const double t = length * i / steps;
      if (Clear({w.sx + t * w.ux - offset * w.uy, w.sy + t * w.uy + offset * w.ux})) return false;
    }
    return true;
  }
  // Last, a line after a short head before whose start the TO point stands,
  // the first such line whose way in keeps clear. A head longer than the
  // tool is wide serves as well where the paths of all its elements lie in
  // walls: none of its wall is left that the tool could reach from there (a
  // 2.8 first side and an R3.7 arc, 4 across, closing a notch a tool of
  // radius 3 cannot enter, the TO point 2.8 before the side after them; the
  // lead square to the first side met its path 0.024 in the arc's wall,
  // error 2007).
  // -1 where none is; `arcAfterHead` receives the first arc after the head
  // before whose start the TO point stands.
  int EnteredAfterShortHead(int& arcAfterHead) const {
    const WalkedPiece firstPiece = Walked(elements[f], false);
    double skipped = firstPiece.arc ? firstPiece.r * std::fabs(Along(firstPiece, {firstPiece.ex, firstPiece.ey}))
                                    : std::hypot(firstPiece.ex - firstPiece.sx, firstPiece.ey - firstPiece.sy);
    bool headInWalls = true;
    int checkedTo = f - step;  // the head's paths are looked at only once it is long
    for (int k = f + step; k >= first && k <= last; k += step) {
      while (skipped > 2.0 * radius && headInWalls && checkedTo != k - step) {
        checkedTo += step;
        headInWalls = PathInWalls(checkedTo);
      }
      if (!headInWalls) break;
      if (BeforeLineAfterShortHead(k)) {
        if (const int entered = EnteredPast(k, false, true); entered >= 0) return entered;
      }
      // So too a line over which the TO point stands, after a head longer
      // than the tool is wide whose paths all lie in walls: the lead square
      // to the line meets its path within its length, and the tool runs back
      // along that path to where it begins (BackAlongOpenFirstLine). (Our
      // own: an open contour whose first five elements close a neck 5.5
      // across under a radius of 5, the TO point 0.7 over the side after
      // them; the lead square to the first side met its path in the neck's
      // wall, error 2007.)
      if (skipped > 2.0 * radius && (elements[k].code & 0xFF00) == kCodeLine &&
          StandsOverElement(elements[k], reversed, toX, toY)) {
        if (const int entered = EnteredPast(k, false, false); entered >= 0) return entered;
      }
      if (arcAfterHead < 0 && BeforeArcAfterShortHead(k)) arcAfterHead = k;
      const WalkedPiece w = Walked(elements[k], false);
      skipped += w.arc ? w.r * std::fabs(Along(w, {w.ex, w.ey})) : std::hypot(w.ex - w.sx, w.ey - w.sy);
    }
    return -1;
  }
  // The element entered on, -1 where none is.
  int Find() {
    bool pastEnd = false, beforeStart = false;
    const int e = OverOrPastFirstElements(pastEnd, beforeStart);
    const int found = e >= 0 ? EnteredPast(e, pastEnd, beforeStart) : -1;
    if (found >= 0) return found;
    if (const int k = EnteredPastLineEnd(false); k != -2) return k;
    int arcAfterHead = -1;
    if (const int entered = EnteredAfterShortHead(arcAfterHead); entered >= 0) return entered;
    // Where nothing else serves, a line past whose end the TO point stands by
    // more than the radius, in the outside corner with the element after it:
    // the lead square to it meets its path clear of the walls and the way
    // back along that path to beside the line's end keeps clear, so the tool
    // is entered there as within the radius. (Our own: a TO point 5.02 past
    // the end of a 0.14 side after an R0.8 first arc a radius of 5 turns
    // inside out and a 1.1 side, at the right-angled corner before an R9.1
    // arc; the lead aimed at the first arc met no path, error 2016, and the
    // whole contour stayed uncut.)
    // So too past the end of a line that ends the chain whose path lies in
    // the walls before it up to beside its end: the lead meets that path past
    // the end clear of the walls, and the tool runs back along it as far as
    // it keeps clear. (Our own: an R0.4 first arc a radius of 3 turns inside
    // out before a 0.59 last side, whose path lies in the arc's wall as far
    // as 0.5 past the side's end, the TO point 7 past that end; the lead
    // aimed at the arc met no path, error 2016.)
    const int farPastEnd = EnteredPastLineEnd(true);
    if (farPastEnd != -2) return farPastEnd;
    // Last of all, the arc after the head before whose start the TO point
    // stands, where the walk runs on round its path from the lead's foot onto
    // it. (Our own: an open contour walked backwards, an R12.15 hollow and a
    // 4.0 side whose paths lie in each other's walls under a radius of 5, the
    // TO point 5.3 past the side's end and 3.8 off its line, in the outside
    // corner before an R12.17 arc; the side's path back from past its end
    // runs into the hollow's wall, and the lead square to the first arc met
    // its path in the side's wall, error 2007.)
    // So too an arc there over which the TO point stands, the tool running
    // back round its path from the lead's foot and along the path of the line
    // before it. (Our own: an open contour walked backwards, a 0.14 and a 1.1
    // side before an R0.8 round at an outside corner, the side tangent to it,
    // under a radius of 5, the TO point within the round's sweep; the lead
    // square to the first side met its path 4.2 from the round, in its wall,
    // and the side's path stays clear from its end, error 2007.)
    if (arcAfterHead < 0) return -1;
    const bool overArc = StandsOverElement(elements[arcAfterHead], reversed, toX, toY);
    return EnteredPast(arcAfterHead, false, !overArc, overArc);
  }
};

// OpenEntryPastFirstElement from the TO point (toX, toY); `mayMove` lets
// the foot on the element entered slide along its path off a wall, and
// `to` then receives the TO point the lead is taken from.
int OpenEntryFrom(const ElementTable& elements, int first, int last, bool reversed, double offset, double toX,
                  double toY, bool mayMove, std::array<double, 2>& to) {
  to = {toX, toY};
  auto isPiece = [](const NcElement& e) { return (e.code & 0xFF00) == kCodeLine || (e.code & 0xFF00) == kCodeArc; };
  while (first <= last && !isPiece(elements[first])) ++first;
  while (last >= first && !isPiece(elements[last])) --last;
  if (offset == 0.0 || last - first < 1) return -1;
  for (int i = first; i <= last; ++i) {
    if (!isPiece(elements[i])) return -1;
  }
  const WalkedPiece head = Walked(elements[first], false), tail = Walked(elements[last], false);
  if (std::hypot(tail.ex - head.sx, tail.ey - head.sy) < 0.001) return -1;
  const int f = reversed ? last : first, step = reversed ? -1 : 1;
  const double radius = std::fabs(offset);
  OpenEntrySearch search{
      elements, first, last, reversed, offset, toX, toY, mayMove, to, f, step, radius, reversed ? -offset : offset};
  return search.Find();
}

}  // namespace

int OpenEntryPastFirstElement(const ElementTable& elements, int first, int last, bool reversed, double offset,
                              double toX, double toY, std::array<double, 2>* movedTo) {
  std::array<double, 2> to{};
  int entry = OpenEntryFrom(elements, first, last, reversed, offset, toX, toY, movedTo != nullptr, to);
  // The walk asks again from the lead's TO point (the moved one) which
  // element it begins on: it must find the same one there, or the TO point
  // is not moved.
  if (entry >= 0 && (to[0] != toX || to[1] != toY)) {
    std::array<double, 2> again{};
    if (OpenEntryFrom(elements, first, last, reversed, offset, to[0], to[1], false, again) != entry) {
      entry = OpenEntryFrom(elements, first, last, reversed, offset, toX, toY, false, to);
    }
  }
  if (movedTo != nullptr) *movedTo = to;
  return entry;
}

bool CutInWhereKeptPathsMeet(const ElementTable& elements, int first, int last, bool reversed, double offset,
                             double& toX, double& toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  const int at = reversed ? last : first;
  if (offset == 0.0 || last - first < 2 || last - first + 1 > ElementTable::kMaxCapacity) return false;
  for (int i = first; i <= last; ++i) {
    const int kind = elements[i].code & 0xFF00;
    if (kind != kCodeLine && kind != kCodeArc) return false;
  }
  const WalkedPiece wa = Walked(elements[first], false), wb = Walked(elements[last], false);
  if (std::fabs(wb.ex - wa.sx) > 0.001 || std::fabs(wb.ey - wa.sy) > 0.001) return false;
  const ElementTable& scratch = ConsumedCopy(elements, first, last, offset, true);
  auto consumed = [&](int i) { return (scratch[i - first].flags & 0xFFFF) == kConsumedMark; };
  if (!consumed(at)) return false;
  // The kept elements either side of the consumed run the walk begins in,
  // and the run's drawn length, an arc's as its diameter (the corner lies
  // within it and the offset of the run's start).
  const int count = last - first + 1, step = reversed ? -1 : 1;
  auto wrap = [&](int i) { return i < first ? i + count : i > last ? i - count : i; };
  double runLength = 0.0;
  int kept = at, before = at;
  std::vector<int> run;  // the consumed run and the kept elements round it
  for (int k = 0; k < count && consumed(kept); ++k) {
    run.push_back(kept);
    const WalkedPiece w = Walked(elements[kept], false);
    runLength += w.arc ? 2.0 * std::fabs(w.r) : std::hypot(w.ex - w.sx, w.ey - w.sy);
    kept = wrap(kept + step);
  }
  for (int k = 0; k < count && consumed(before); ++k) {
    if (before != at) run.push_back(before);
    const WalkedPiece w = Walked(elements[before], false);
    runLength += w.arc ? 2.0 * std::fabs(w.r) : std::hypot(w.ex - w.sx, w.ey - w.sy);
    before = wrap(before - step);
  }
  if (consumed(kept) || consumed(before) || kept == before) return false;
  run.push_back(kept);
  run.push_back(before);
  const double side = reversed ? -offset : offset;  // to the left of the walk
  const WalkedPiece head = Walked(elements[at], reversed);
  const WalkedPiece keptPiece = Walked(elements[kept], reversed);
  const auto crossings = OffsetCrossings(Walked(elements[before], reversed), keptPiece, side);
  if (crossings.empty()) return false;
  std::optional<std::array<double, 2>> meeting;
  for (const auto& c : crossings) {
    if (!meeting || std::hypot(c[0] - head.sx, c[1] - head.sy) <
                        std::hypot((*meeting)[0] - head.sx, (*meeting)[1] - head.sy)) {
      meeting = c;
    }
  }
  // Where the kept paths meet only off the kept element (on their circles'
  // or lines' extensions), the consumed run's joints are outside corners the
  // walk goes round, and it comes onto the kept element's path at its start:
  // the tool comes down there. (Our own: a round smaller than the tool
  // between two outside corners at the range's start, the TO point beside it
  // over no element; the lead aimed at the round met no path of it, error
  // 2016.)
  if (!StandsOverElement(elements[kept], reversed, (*meeting)[0], (*meeting)[1])) {
    meeting = LeadFoot(keptPiece, side, keptPiece.sx, keptPiece.sy);
  }
  if (!meeting) return false;
  const std::array<double, 2> corner = *meeting;
  const double radius = std::fabs(offset);
  if (std::hypot(corner[0] - head.sx, corner[1] - head.sy) > runLength + 2.0 * radius) return false;
  // The tool stands there clear of every wall, and over the kept element,
  // where the walk begins.
  double nearestRun = std::numeric_limits<double>::infinity(), nearest = nearestRun;
  if (WallDistance(elements, first, last, -1, radius, corner[0], corner[1]) < radius - kClearance) return false;
  if (!StandsOverElement(elements[kept], reversed, corner[0], corner[1])) return false;
  // Only for a TO point beside the consumed run or the kept elements round
  // it: one beside another element far along the contour (a TO point
  // beside a 0.14 side 137 from the run, across the part) stays refused,
  // the tool is not sent down far from it.
  for (int i = first; i <= last; ++i) nearest = std::min(nearest, DistanceTo(Walked(elements[i], false), {toX, toY}));
  for (const int i : run) nearestRun = std::min(nearestRun, DistanceTo(Walked(elements[i], false), {toX, toY}));
  if (nearestRun > nearest + 1e-9) return false;
  toX = corner[0];
  toY = corner[1];
  return true;
}

// Whether a TO point standing before the start of the kept side `wk`, the
// side kept before it `wb` running the same way beside it with a consumed
// step between them that brings the wall towards the tool (their paths
// parallel, `side` to the left of the walk, walked forwards), enters on
// `wk`: the lead square to `wk` meets its path's extension no farther than
// the radius before the side's start, where the tool keeps the radius from
// every wall of first..last, as the lead from the TO point does. The walk
// then closes round the step's outer corner onto that path, past where the
// cut began.
// (Our own: the lead aimed at the first element, an R0.4 arc the offset
// turns inside out before a 0.6 side, ran parallel to that side's path and
// met it nowhere, error 2016.)
static bool BesideStepBeforeKeptSide(const ElementTable& marked, int first, int last, bool reversed,
                                     const WalkedPiece& wb, const WalkedPiece& wk, double side, double toX,
                                     double toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  // As the closing joint takes two sides for the same way round a step
  // (StepRoundConsumedElement: walked forwards, no more than the tool's
  // diameter apart).
  constexpr double kSameWay = 0.999999;
  if (reversed || wb.arc || wk.arc) return false;
  const double radius = std::fabs(side);
  if (!(radius > 0.0) || wb.ux * wk.ux + wb.uy * wk.uy < kSameWay) return false;
  // The kept side's line nearer the tool than the one before it.
  const double step = (wb.ux * (wk.sy - wb.sy) - wb.uy * (wk.sx - wb.sx)) * (side > 0.0 ? 1.0 : -1.0);
  if (!(step > kClearance) || step > 2.0 * radius) return false;
  const double along = AlongFrom(wk, wk.sx, wk.sy, toX, toY);
  const double across = (wk.ux * (toY - wk.sy) - wk.uy * (toX - wk.sx)) * (side > 0.0 ? 1.0 : -1.0);
  if (!(along < 0.0) || along < -radius || across < radius) return false;
  const double fx = wk.sx + along * wk.ux - side * wk.uy, fy = wk.sy + along * wk.uy + side * wk.ux;
  auto distance = [&](double x, double y) { return WallDistance(marked, first, last, -1, radius, x, y); };
  if (distance(fx, fy) < radius - kClearance) return false;
  return WayKeepsClear(marked, first, last, radius, kClearance, toX, toY, fx, fy);
}

bool EntryOnKeptElement(const ElementTable& marked, int first, int last, int kept, bool reversed, double offset,
                        double toX, double toY) {
  // Only where the TO point stands over the kept element: a lead square to
  // it from farther along the contour would meet its path's extension,
  // beyond the element, in the wall (a cut-in on a short element
  // far from where the range begins). But see the step below.
  const bool over = StandsOverElement(marked[kept], reversed, toX, toY);
  // And only where the path of the element kept before it crosses its own:
  // the closing joint ends there. Where they do not meet (an arc the offset
  // turns inside out between them, bridged by the joint's own
  // corner), the entry stays as it was built for the drawn first element.
  auto consumed = [&](int i) { return (marked[i].flags & 0xFFFF) == kConsumedMark; };
  const int count = last - first + 1, step = reversed ? -1 : 1;
  // A two-axis bridge met behind the consumed run joins the kept element's
  // path to a consumed one's, a path the walk never takes: the kept element
  // before the run is the one behind the bridge. (Our own: a pocket's R8.49
  // round drawn as three arcs, consumed under a radius of 8 with the step
  // after it; the bridge before the round's last piece was taken as the kept
  // element before the run, its path met the side's nowhere, and the walk
  // begun on the round's consumed first piece met the lead nowhere, error
  // 2016.)
  const auto passedBy = [&](int i, bool afterConsumed) {
    return consumed(i) || (afterConsumed && IsBridgeArc(marked[i]));
  };
  int before = kept;
  bool afterConsumed = false;
  for (int k = 0; k < count; ++k) {
    before -= step;
    if (before < first) before = last;
    if (before > last) before = first;
    if (!passedBy(before, afterConsumed)) break;
    afterConsumed = afterConsumed || consumed(before);
  }
  if (before == kept || passedBy(before, afterConsumed)) return false;
  const double side = reversed ? -offset : offset;  // to the left of the walk
  const WalkedPiece wb = Walked(marked[before], reversed), wk = Walked(marked[kept], reversed);
  if (over) return !OffsetCrossings(wb, wk, side).empty();
  return BesideStepBeforeKeptSide(marked, first, last, reversed, wb, wk, side, toX, toY);
}

bool StandsOverElement(const NcElement& e, bool reversed, double x, double y) {
  const int kind = e.code & 0xFF00;
  if (kind != kCodeLine && kind != kCodeArc) return false;
  const WalkedPiece w = Walked(e, reversed);
  const double along = Along(w, {x, y});
  const double tolerance = w.arc ? 1e-6 : 0.001;
  return along >= -tolerance && along <= Along(w, {w.ex, w.ey}) + tolerance;
}

void KeepLeadOffInsideCornerFrom(const ElementTable& elements, int first, int last, int from, bool reversed,
                                 double offset, double& toX, double& toY) {
  if (from == (reversed ? last : first)) {
    KeepLeadOffInsideCorner(elements, first, last, 0, reversed, offset, toX, toY);
    return;
  }
  if (from < first || from > last) return;
  // The ring turned so that `from` is where the walk begins: walked
  // forwards it comes first, walked backwards last.
  thread_local ElementTable turned;
  const int count = last - first + 1;
  const int split = reversed ? from + 1 : from;
  turned.CopyRangeOf(elements, split, last - split + 1);
  if (!turned.Grow(count)) return;
  turned.ElementCount = count;
  for (int i = first, k = last - split + 1; i < split; ++i) turned[k++] = elements[i];
  KeepLeadOffInsideCorner(turned, 0, count - 1, 0, reversed, offset, toX, toY);
}

bool SlideLeadFootOffWall(const ElementTable& elements, int first, int last, int index, bool reversed, double radius,
                          double& toX, double& toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  constexpr double kMinStep = 0.0002;
  constexpr int kMaxSteps = 100000;
  if (!(radius > 0.0) || index < first || index > last || first >= last) return false;
  for (const int i : {first, index, last}) {
    const int kind = elements[i].code & 0xFF00;
    if (kind != kCodeLine && kind != kCodeArc) return false;
  }
  const WalkedPiece on = Walked(elements[index], reversed);
  if (on.arc) return false;
  const WalkedPiece a = Walked(elements[first], false), b = Walked(elements[last], false);
  if (std::fabs(b.ex - a.sx) > 0.001 || std::fabs(b.ey - a.sy) > 0.001) return false;
  auto distance = [&](double x, double y) { return WallDistance(elements, first, last, -1, radius, x, y); };
  const double length = std::hypot(on.ex - on.sx, on.ey - on.sy);
  const double along = (toX - on.sx) * on.ux + (toY - on.sy) * on.uy;
  const double across = on.ux * (toY - on.sy) - on.uy * (toX - on.sx);  // left of the walk: positive
  // Over the line as StandsOverElement takes it: a TO point square to the
  // line's start by a rounding (2e-7 before a first side's start behind a
  // consumed R1.9 round) is over it too.
  constexpr double kOverLine = 0.001;
  if (std::fabs(across) < 1e-6 || along < -kOverLine || along > length + kOverLine) return false;
  const double side = across > 0.0 ? 1.0 : -1.0;
  const double fx = on.sx + along * on.ux - side * radius * on.uy, fy = on.sy + along * on.uy + side * radius * on.ux;
  if (distance(fx, fy) >= radius - kClearance) return false;
  if (distance(toX, toY) < radius - kClearance) return false;
  // Onward along the path: the wall's distance changes no faster than the
  // point moves, so a step of the room still missing never passes the first
  // point that comes clear. Where the path runs on in the wall to the
  // line's end (the line ends in a corner too narrow for the tool: soak
  // 1564, a notch turning 155 degrees after a 7.9 side, entered at its
  // middle), back along it towards the line's start: the walk then cuts the
  // line from there on into the corner, and the closing joint ends there.
  // (sign: +1 onward, -1 back; the distance moved, or a negative number
  // where the path does not come clear on the line.)
  auto clearAlong = [&](double sign) {
    double slide = 0.0;
    for (int step = 0;; ++step) {
      const double d = distance(fx + sign * slide * on.ux, fy + sign * slide * on.uy);
      if (d >= radius) return slide;
      slide += std::max(radius - d, kMinStep);
      const double at = along + sign * slide;
      if (at > length || at < 0.0 || step == kMaxSteps) return -1.0;
    }
  };
  double slide = clearAlong(1.0);
  const bool back = slide < 0.0;
  if (back) {
    slide = -clearAlong(-1.0);
    if (slide > 0.0) return false;
  }
  const std::array<double, 2> clear = {fx + slide * on.ux, fy + slide * on.uy};
  const std::array<double, 2> moved = {toX + slide * on.ux, toY + slide * on.uy};
  // The lead from the moved TO point to the path, marched as the tool goes.
  // (`clear` itself keeps the radius, so marching to it and onto it is the
  // same test.)
  const bool leadClear = WayKeepsClear(elements, first, last, radius, kClearance, moved[0], moved[1], clear[0], clear[1]);
  // Back along the line only by a lead that keeps clear: a TO point far
  // across the part from the line (a cut-in beside another element, the
  // lead square to the line across a pocket) is not brought
  // down on the path instead.
  if (back && !leadClear) return false;
  toX = leadClear ? moved[0] : clear[0];
  toY = leadClear ? moved[1] : clear[1];
  return true;
}

bool TurnLeadFootOffWallRoundArc(const ElementTable& elements, int first, int last, int index, bool reversed,
                                 double offset, double& toX, double& toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  constexpr double kMinStep = 0.0002;
  constexpr int kMaxSteps = 100000;
  if (index < first || index > last || offset == 0.0 || !ClosedRangeOfLinesAndArcs(elements, first, last)) {
    return false;
  }
  const WalkedPiece w = Walked(elements[index], reversed);
  if (!w.arc) return false;
  const double radius = std::fabs(offset), side = reversed ? -offset : offset;  // to the left of the walk
  const double pathRadius = w.r - (w.ccw ? side : -side);
  const double rho = std::hypot(toX - w.cx, toY - w.cy);
  if (!(pathRadius > 1e-9) || !(rho > 1e-9)) return false;
  auto distance = [&](double x, double y) { return WallDistance(elements, first, last, -1, radius, x, y); };
  const auto foot = LeadFoot(w, side, toX, toY);
  if (!foot || distance((*foot)[0], (*foot)[1]) >= radius - kClearance) return false;
  if (distance(toX, toY) < radius - kClearance) return false;
  const double turn = Along(w, {toX, toY}), sweep = Along(w, {w.ex, w.ey});
  if (turn < 0.0 || turn > sweep) return false;
  // On round in the walking sense while the foot lies in a wall: the wall's
  // distance changes no faster than the foot moves.
  const double sense = w.ccw ? 1.0 : -1.0, a0 = std::atan2(w.sy - w.cy, w.sx - w.cx);
  double a = turn;
  for (int k = 0;; ++k) {
    const double d =
        distance(w.cx + pathRadius * std::cos(a0 + sense * a), w.cy + pathRadius * std::sin(a0 + sense * a));
    if (d >= radius) break;
    a += std::max(radius - d, kMinStep) / pathRadius;
    if (a > sweep || k == kMaxSteps) return false;
  }
  const double c = std::cos(a0 + sense * a), s = std::sin(a0 + sense * a);
  const double fx = w.cx + pathRadius * c, fy = w.cy + pathRadius * s;
  const double x = w.cx + rho * c, y = w.cy + rho * s;
  const bool leadClear =
      distance(x, y) >= radius - kClearance && WayKeepsClear(elements, first, last, radius, kClearance, x, y, fx, fy);
  toX = leadClear ? x : fx;
  toY = leadClear ? y : fy;
  return true;
}

namespace {

// The joint of a kept element and the consumed element `start` after it in
// the walk, with the element after that: the three as walked, the side the
// tool runs (left of the walk), and where the kept element's path meets the
// consumed element's nearest their joint, which is where the walk ends the
// kept element. Empty where the three are not lines and arcs, the kept
// element is consumed too, they do not meet as drawn, or their paths do not
// cross.
struct ConsumedJoint {
  WalkedPiece kept, gone, next;
  double side = 0.0;
  std::array<double, 2> meet{};
  int before = 0, after = 0;
};
std::optional<ConsumedJoint> JointBeforeConsumedStart(const ElementTable& marked, int first, int last, int start,
                                                      bool reversed, double offset) {
  if (offset == 0.0 || first >= last || start < first || start > last) return std::nullopt;
  const int step = reversed ? -1 : 1;
  const auto wrapped = [&](int i) { return i < first ? last : i > last ? first : i; };
  ConsumedJoint j;
  j.before = wrapped(start - step);
  j.after = wrapped(start + step);
  auto isPiece = [](const NcElement& e) { return (e.code & 0xFF00) == kCodeLine || (e.code & 0xFF00) == kCodeArc; };
  for (const int i : {j.before, start, j.after}) {
    if (!isPiece(marked[i])) return std::nullopt;
  }
  if ((marked[j.before].flags & 0xFFFF) == kConsumedMark) return std::nullopt;
  j.kept = Walked(marked[j.before], reversed);
  j.gone = Walked(marked[start], reversed);
  j.next = Walked(marked[j.after], reversed);
  if (std::hypot(j.kept.ex - j.gone.sx, j.kept.ey - j.gone.sy) > 0.001) return std::nullopt;
  j.side = reversed ? -offset : offset;
  const auto crossings = OffsetCrossings(j.kept, j.gone, j.side);
  if (crossings.empty()) return std::nullopt;
  j.meet = crossings.front();
  for (const auto& c : crossings) {
    if (std::hypot(c[0] - j.kept.ex, c[1] - j.kept.ey) < std::hypot(j.meet[0] - j.kept.ex, j.meet[1] - j.kept.ey)) {
      j.meet = c;
    }
  }
  return j;
}

}  // namespace

bool WallLeftBeforeConsumedStart(const ElementTable& marked, int first, int last, int start, bool reversed,
                                 double offset) {
  constexpr double kReach = 0.005;   // nearer than this past the radius: the tool stands beside it
  constexpr double kTouch = 0.012;   // a wall point this near past the radius counts as cut
  constexpr double kInWall = 0.002;  // nearer than the radius by this: the tool would cut into it
  constexpr double kStep = 0.005;    // along the wall
  constexpr int kMaxSteps = 20000;
  const double radius = std::fabs(offset);
  const auto joint = JointBeforeConsumedStart(marked, first, last, start, reversed, offset);
  if (!joint) return false;
  const WalkedPiece &kept = joint->kept, &gone = joint->gone, &next = joint->next;
  const double side = joint->side;  // to the left of the walk
  const std::array<double, 2> meet = joint->meet;
  if (DistanceTo(gone, meet) <= radius + kReach) return false;
  // The kept element's wall from square to that point on to its end, with
  // the tool square to it on its path, until the tool would come nearer the
  // consumed element or the one after it than the radius.
  const double pathRadius = kept.r - (kept.ccw ? side : -side);
  if (kept.arc && pathRadius <= 0.0) return false;
  const double from = Along(kept, meet), to = Along(kept, {kept.ex, kept.ey});
  const double increment = kept.arc ? kStep / kept.r : kStep;
  for (int k = 1; k <= kMaxSteps; ++k) {
    const double a = from + k * increment;
    if (a > to) break;
    std::array<double, 2> wall{}, tool{};
    if (kept.arc) {
      const double a0 = std::atan2(kept.sy - kept.cy, kept.sx - kept.cx) + (kept.ccw ? a : -a);
      wall = {kept.cx + kept.r * std::cos(a0), kept.cy + kept.r * std::sin(a0)};
      tool = {kept.cx + pathRadius * std::cos(a0), kept.cy + pathRadius * std::sin(a0)};
    } else {
      wall = {kept.sx + a * kept.ux, kept.sy + a * kept.uy};
      tool = {wall[0] - side * kept.uy, wall[1] + side * kept.ux};
    }
    if (DistanceTo(gone, tool) < radius - kInWall || DistanceTo(next, tool) < radius - kInWall) return false;
    if (std::hypot(wall[0] - meet[0], wall[1] - meet[1]) > radius + kTouch) return true;
  }
  return false;
}

bool ConsumedJointInNextWall(const ElementTable& marked, int first, int last, int start, bool reversed,
                             double offset) {
  constexpr double kInWall = 0.002;  // nearer than the radius by this: the tool would cut into it
  const double radius = std::fabs(offset);
  // Where the closing joint would end the kept element: the crossing of the
  // two paths nearest their joint, as WallLeftBeforeConsumedStart takes it.
  const auto joint = JointBeforeConsumedStart(marked, first, last, start, reversed, offset);
  if (!joint || joint->before == joint->after) return false;
  // Where the element after `start` is consumed too, the walls of the whole
  // run up to the first element kept after it count (our own: a pocket's V
  // whose bottom is a 0.014 side and a 0.98 side both consumed under a
  // radius of 5; the last side's path met the 0.014 side's 4.51 from the
  // 0.98 side's far end, and the closing cut along the short side's path to
  // the lead's foot stopped with error 2069).
  const int step = reversed ? -1 : 1;
  int i = joint->after;
  for (int k = 0; k <= last - first && i != joint->before && i != start; ++k) {
    const auto kind = marked[i].code & 0xFF00;
    if (kind != kCodeLine && kind != kCodeArc) return false;
    if (DistanceTo(Walked(marked[i], reversed), joint->meet) < radius - kInWall) return true;
    if ((marked[i].flags & 0xFFFF) != kConsumedMark) return false;
    i += step;
    if (i < first) i = last;
    if (i > last) i = first;
  }
  return false;
}

bool WallLeftBehindConsumedHeadPath(const ElementTable& marked, int first, int last, int start, bool reversed,
                                    double offset, double toX, double toY) {
  constexpr double kTouch = 0.012;   // a wall point this near past the radius counts as cut
  constexpr double kInWall = 0.002;  // nearer than the radius by this: the tool would cut into it
  constexpr double kStep = 0.005;    // along the wall
  constexpr int kMaxSteps = 20000;
  const double radius = std::fabs(offset);
  const auto joint = JointBeforeConsumedStart(marked, first, last, start, reversed, offset);
  if (!joint || joint->gone.arc || joint->before == joint->after ||
      (marked[joint->after].flags & 0xFFFF) == kConsumedMark) {
    return false;
  }
  const WalkedPiece &gone = joint->gone, &next = joint->next;
  const double side = joint->side;  // to the left of the walk
  const OffsetPathOf path(gone, side), nextPath(next, side);
  if (!nextPath.valid) return false;
  // Along the consumed line's path: where the closing joint comes onto it,
  // the lead's foot, and the crossing with the next path the walk goes on
  // to, the first one ahead of the foot.
  const double atMeet = Along(gone, joint->meet);
  const auto foot = LeadFoot(gone, side, toX, toY);
  if (!foot) return false;
  const double atFoot = Along(gone, *foot);
  std::optional<double> atCross;
  for (const auto& c : OffsetCrossings(gone, next, side)) {
    const double a = Along(gone, c);
    if (a >= atFoot - 1e-9 && (!atCross || a < *atCross)) atCross = a;
  }
  if (!atCross) return false;
  const double from = std::min(atMeet, atFoot), to = *atCross;
  if (!(to > from)) return false;
  const std::array<double, 2> p0 = path.At(from);
  const double length = to - from;
  const auto fromStretch = [&](const std::array<double, 2>& at) {
    const double t = std::clamp((at[0] - p0[0]) * gone.ux + (at[1] - p0[1]) * gone.uy, 0.0, length);
    return std::hypot(at[0] - (p0[0] + t * gone.ux), at[1] - (p0[1] + t * gone.uy));
  };
  // The next element's wall from its start up to square to that crossing.
  const double end = std::min(Along(next, path.At(to)), Along(next, {next.ex, next.ey}));
  const double increment = next.arc ? kStep / next.r : kStep;
  for (int k = 0; k <= kMaxSteps; ++k) {
    const double a = k * increment;
    if (a > end) break;
    std::array<double, 2> wall{};
    if (next.arc) {
      const double a0 = std::atan2(next.sy - next.cy, next.sx - next.cx) + (next.ccw ? a : -a);
      wall = {next.cx + next.r * std::cos(a0), next.cy + next.r * std::sin(a0)};
    } else {
      wall = {next.sx + a * next.ux, next.sy + a * next.uy};
    }
    const std::array<double, 2> tool = nextPath.At(a);
    if (WallDistance(marked, first, last, -1, radius, tool[0], tool[1]) < radius - kInWall) continue;
    if (fromStretch(wall) > radius + kTouch) return true;
  }
  return false;
}

int EntryOnNearestClearPath(const ElementTable& elements, int first, int last, int index, bool reversed,
                            double offset, double fittedX, double fittedY, double& toX, double& toY) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  constexpr double kStep = 0.05;        // the path looked at this often
  constexpr int kMostTried = 256;       // nearest points asked whether the cut-in takes them
  if (offset == 0.0 || last - first < 2 || last - first + 1 > ElementTable::kMaxCapacity) return -1;
  if (index < first || index > last || !ClosedRangeOfLinesAndArcs(elements, first, last)) return -1;
  // Only where the cut-in refuses the fitted lead's foot: a lead refused
  // for its way from the TO point alone comes down on the contour.
  const auto fitted = LeadFoot(Walked(elements[index], reversed), reversed ? -offset : offset, fittedX, fittedY);
  if (!fitted || !LeadFootRefused(elements, first, last, index, reversed, std::fabs(offset), *fitted, offset)) {
    return -1;
  }
  const double radius = std::fabs(offset);
  // A pocket too where the TO point stands in its wall: a point drawn on the
  // contour (the first point a compound's member after the first is entered
  // on, a corner beside a neck narrower than the tool) has no lead from it
  // that the tool could follow, and the foot of the one fitted stood in the
  // neck's wall; the cut-in was refused with error 2007 and the whole
  // member left uncut. The tool comes down where the path nearest that
  // point keeps clear, in the room the point is a corner of.
  thread_local std::vector<double> areaBefore;
  AreaBefore(elements, first, last, areaBefore);
  if (!HoldsMaterial(areaBefore, offset) &&
      WallDistance(elements, first, last, -1, radius, toX, toY) >= radius - kClearance) {
    return -1;
  }
  const ElementTable& marks = ConsumedCopy(elements, first, last, offset, true);
  // Every point of a kept element's path clear of the walls, by its
  // distance from the TO point.
  std::vector<std::tuple<double, int, std::array<double, 2>>> clear;
  for (int i = first; i <= last; ++i) {
    if ((marks[i - first].flags & 0xFFFF) == kConsumedMark) continue;
    const WalkedPiece w = Walked(elements[i], false);
    auto look = [&](double x, double y) {
      if (WallDistance(elements, first, last, -1, radius, x, y) >= radius - kClearance) {
        clear.emplace_back(std::hypot(x - toX, y - toY), i, std::array<double, 2>{x, y});
      }
    };
    if (w.arc) {
      const double pathRadius = w.r - (w.ccw ? offset : -offset);
      if (!(pathRadius > 1e-9)) continue;
      const double a0 = std::atan2(w.sy - w.cy, w.sx - w.cx), sweep = Along(w, {w.ex, w.ey});
      const int steps = std::max(1, static_cast<int>(std::ceil(pathRadius * sweep / kStep)));
      for (int k = 0; k <= steps; ++k) {
        const double a = a0 + (w.ccw ? 1.0 : -1.0) * sweep * k / steps;
        look(w.cx + pathRadius * std::cos(a), w.cy + pathRadius * std::sin(a));
      }
    } else {
      const double length = std::hypot(w.ex - w.sx, w.ey - w.sy);
      const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
      for (int k = 0; k <= steps; ++k) {
        const double t = length * k / steps;
        look(w.sx + t * w.ux - offset * w.uy, w.sy + t * w.uy + offset * w.ux);
      }
    }
  }
  const std::size_t tried = std::min<std::size_t>(clear.size(), kMostTried);
  std::partial_sort(clear.begin(), clear.begin() + static_cast<std::ptrdiff_t>(tried), clear.end(),
                    [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  for (std::size_t k = 0; k < tried; ++k) {
    const auto& [length, i, at] = clear[k];
    if (LeadToElementKeepsClear(elements, first, last, i, reversed, offset, at[0], at[1])) {
      toX = at[0];
      toY = at[1];
      return i;
    }
  }
  return -1;
}

bool OnInsideCornerAtStart(const ElementTable& elements, int first, int last, bool reversed, double offset, double x,
                           double y) {
  WalkedPiece on;
  std::array<double, 2> joint{};
  const auto corner = InsideCorner(elements, first, last, 0, reversed, offset, reversed ? first : last, on, joint);
  return corner && std::hypot(x - (*corner)[0], y - (*corner)[1]) < 0.001;
}

int EntryPastWalledFoot(const ElementTable& elements, int first, int last, int index, bool reversed, double offset,
                        double fittedX, double fittedY, double toX, double toY, bool leadRefused) {
  constexpr double kClearance = 0.001;  // as the cut-in's own check allows
  if (index < first || index > last || offset == 0.0 || last - first < 2) return -1;
  if (last - first + 1 > ElementTable::kMaxCapacity || !ClosedRangeOfLinesAndArcs(elements, first, last)) return -1;
  const double radius = std::fabs(offset), side = reversed ? -offset : offset;  // to the left of the walk
  const auto fitted = LeadFoot(Walked(elements[index], reversed), side, fittedX, fittedY);
  if (!leadRefused && fitted &&
      WallDistance(elements, first, last, -1, radius, (*fitted)[0], (*fitted)[1]) >= radius - kClearance) {
    return -1;
  }
  // Told the lead is refused, only where the cut-in refuses a foot clear of
  // the walls (for the way from it onto the element): a lead refused for
  // its way from the TO point alone comes down on the contour as it did,
  // and a foot in a wall is looked at above.
  if (leadRefused &&
      (!fitted || WallDistance(elements, first, last, -1, radius, (*fitted)[0], (*fitted)[1]) < radius - kClearance ||
       !LeadFootRefused(elements, first, last, index, reversed, radius, *fitted, offset))) {
    return -1;
  }
  if (WallDistance(elements, first, last, -1, radius, toX, toY) < radius - kClearance) return -1;
  // The kept elements by how far the lead from the TO point runs to their
  // paths, nearest first; each asked whether the cut-in takes its lead (a
  // measure over every wall) only until one does.
  const ElementTable& marks = ConsumedCopy(elements, first, last, offset, true);
  std::vector<std::pair<double, int>> byLead;
  for (int i = first; i <= last; ++i) {
    if (i == index || (marks[i - first].flags & 0xFFFF) == kConsumedMark) continue;
    if (const auto foot = LeadFoot(Walked(elements[i], reversed), side, toX, toY)) {
      byLead.emplace_back(std::hypot((*foot)[0] - toX, (*foot)[1] - toY), i);
    }
  }
  std::sort(byLead.begin(), byLead.end());
  for (const auto& [length, i] : byLead) {
    if (LeadToElementKeepsClear(elements, first, last, i, reversed, offset, toX, toY)) return i;
  }
  return -1;
}

}  // namespace qup
