// Pre-pass 1 turns every element-number range reference into a table-index
// reference; pre-pass 2 expands the marked 3-D surface elements into lines
// between two point lists. Both run once per job load, after the element
// list is read and before the post is selected.
#include "kelto_qup/ncout/element_prepass.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

constexpr std::uint32_t D(int n) { return 1u << n; }

// Where a number first appears and the last index of the run of equal
// numbers that starts there.
struct NumberRun {
  int first = 0;
  int last = 0;
};

// Below this distance two section points coincide: the section is closed (mm).
constexpr double kClosedSectionDistance = 1e-8;
// Below this length a connecting line has no direction of its own (mm).
constexpr double kZeroLineLength = 1e-10;

}  // namespace

std::uint32_t RangeFieldMask(const NcElement& e) {
  const int kind = e.code & 0xFF00;
  const int flags = e.flags;
  switch (kind) {
    case 0x1100:  // section point of a SPACE surface: its section curve
      return (flags & 0x8000) ? D(1) : 0;
    case 0x3100:  // surface group, contour range, figure reference
    case 0xFA00:
      return D(4) | ((flags & 0xF) ? D(1) : 0) | ((flags & 0x10) ? D(5) : 0);
    case 0x7100:
      // The contour command's d1 is its tool offset (flags 3 say it is
      // given), never an element number: converting it would lose the offset.
      return D(4) | ((flags & 0x10) ? D(5) : 0);
    case 0x3200:
    case 0x3600:
      return D(1) | D(4);
    case 0x3300:
      return D(1) | D(2) | D(4);
    case 0x3500:
    case 0x5400:
    case 0x5500:
    case 0x5600:
      return D(1);
    case 0x3700:
    case 0x7600:  // MOVE: the mirror axis element
      return (flags & 0x400) ? D(1) : 0;
    case 0x3900:
      return ((flags & 0x80) ? 0 : D(1)) | D(2) | D(3) | D(5);
    case 0x4100:
    case 0x4200:
    case 0x5700:
    case 0x7700:
    case 0x8000:
    case 0x8200:
    case 0x8300:
      return D(4);
    case 0x8700:
      return D(4) | ((flags & 0x10) ? D(5) : 0);
    case 0x7300:
    case 0x7400:  // a figure reference; flags 0x60 and up carry a point or an angle
      return ((flags & 0xFF) < 16) ? D(4) : 0;
    case 0x7800:  // "CALL_ON": the next element and the guide reference
      return (e.d7 != 0.0 ? D(7) : 0) | (e.d4 != 0.0 ? D(4) : 0);
    case 0x7F00:
      return D(1) | D(4) | D(5);
    case 0x5800:
    case 0x5900:
      return D(4) | D(5);
    case 0x8400:
      return (e.code & 0xF0) ? D(4) : 0;
    case 0x6800:  // hole cycles: the hole items
    case 0x6B00:
    case 0x6C00:
    case 0xCC00:
      return D(4);
    default:
      return 0;
  }
}

int RunContext::PrepareElements() {
  const int count = elements.ElementCount;
  std::unordered_map<std::int32_t, NumberRun> runs;
  runs.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::int32_t number = elements[i].number;
    auto found = runs.find(number);
    if (found == runs.end()) {
      runs.emplace(number, NumberRun{i, i});
    } else if (found->second.last == i - 1 && elements[i - 1].number == number) {
      found->second.last = i;  // still inside the first run of this number
    }
  }
  auto lookup = [&](std::uint32_t number) -> const NumberRun* {
    if (number > 0x7FFFFFFFu) return nullptr;
    auto found = runs.find(static_cast<std::int32_t>(number));
    return found == runs.end() ? nullptr : &found->second;
  };

  for (int i = 0; i < count; ++i) {
    NcElement& e = elements[i];
    const std::uint32_t mask = RangeFieldMask(e);
    if (mask == 0) continue;
    for (int n = 0; n < 9; ++n) {
      if ((mask & D(n)) == 0) continue;
      double& field = e.DoubleAt(n);
      // A zero field names no range; it stays zero.
      if (field == 0.0) continue;
      const FixedPointPair pair = SplitFixedPoint(field);
      const NumberRun* first = lookup(pair.whole);
      const NumberRun* last = lookup(pair.millionths);
      field = (first != nullptr && last != nullptr)
                  ? JoinFixedPoint(static_cast<std::uint32_t>(first->first), static_cast<std::uint32_t>(last->last))
                  : 0.0;
    }
  }
  return 0;
}

int RunContext::ExpandSurfaceElements() {
  // New elements are appended behind the table and visited too.
  for (int index = 0; index < elements.ElementCount; ++index) {
    {
      const NcElement& e = elements[index];
      if ((e.code & 0xFF00) != 0x3100 || (e.flags & 0x4000) == 0) continue;
    }
    const int status = ExpandOneSurfaceElement(index);
    NcElement& e = elements[index];
    // Afterwards, also after a failure: bits 0x1 and 0x4 set, 0x4000 and the
    // other low bits cleared.
    e.flags = (e.flags & 0xFBFF0) + 5;
    if (status != 0) return status;
  }
  return 0;
}

namespace {

struct ListPoint {
  double x = 0.0, y = 0.0;
  double dx = 1.0, dy = 0.0;  // the direction of the record the point comes from
};

// The points a point list offers for connecting lines. A list of point
// records gives the point of each record but its last, as the expansion
// has always taken them. A base line drawn as lines and arcs (the form the
// CAM data writes a drawn curve in) gives every corner: its start and the
// end of each element; taken like a point list it would lose its start and
// its end, and the surface would stop short of both ends of its base lines.
std::vector<ListPoint> ListPoints(const ElementTable& elements, int first, int end) {
  std::vector<ListPoint> points;
  const NcElement& head = elements[first];
  auto add = [&](const NcElement& e, double x, double y) { points.push_back({x, y, e.d2, e.d3}); };
  if ((head.code & 0xFF00) == 0x1100) {
    for (int i = first; i < end; ++i) add(elements[i], elements[i].d4, elements[i].d5);
    return points;
  }
  // An arc's start stands in d2/d3, a line's in d6/d7.
  if ((head.code & 0xFF00) == 0x1300) {
    points.push_back({head.d2, head.d3, 1.0, 0.0});
  } else {
    add(head, head.d6, head.d7);
  }
  for (int i = first; i <= end; ++i) add(elements[i], elements[i].d4, elements[i].d5);
  return points;
}

}  // namespace

int RunContext::ExpandOneSurfaceElement(int index) {
  const int count = elements.ElementCount;
  auto valid = [count](std::uint32_t i) { return i < static_cast<std::uint32_t>(count); };
  const FixedPointPair own = SplitFixedPoint(elements[index].d1);
  const FixedPointPair lists = SplitFixedPoint(elements[index].d4);
  // A surface whose point lists are not there, or do not pair, is a damaged
  // stream: named so.
  const std::string badLists = std::string(handover::kElementFileName) + " : 曲面の点列の参照が不正です";
  if (!valid(lists.whole) || !valid(lists.millionths)) return ReportJobError(2, badLists);
  // The second list is the last point-list record of the range: a surface
  // of two base lines may close its range with the record that pairs its
  // section with a rib line (0x5900), which is no point list.
  int second = static_cast<int>(lists.millionths);
  while (second > static_cast<int>(lists.whole) && (elements[second].code & 0xFF00) != 0x5700 &&
         (elements[second].code & 0xFF00) != 0x5800)
    --second;
  const NcElement& listA = elements[static_cast<int>(lists.whole)];
  const NcElement& listB = elements[second];
  if (static_cast<unsigned>(listA.code) < 0x5700u) return ReportJobError(2, badLists);
  const FixedPointPair a = SplitFixedPoint(listA.d4);
  const FixedPointPair b = SplitFixedPoint(listB.d4);
  if (!valid(a.whole) || !valid(a.millionths) || !valid(b.whole) || !valid(b.millionths) || a.whole > a.millionths ||
      b.whole > b.millionths) {
    return ReportJobError(2, badLists);
  }
  const int first = static_cast<int>(a.whole);
  const int end = static_cast<int>(a.millionths);
  const std::vector<ListPoint> from = ListPoints(elements, first, end);
  const std::vector<ListPoint> to = ListPoints(elements, static_cast<int>(b.whole), static_cast<int>(b.millionths));
  if (from.size() != to.size()) {
    return ReportJobError(2, std::string(handover::kElementFileName) + " : 曲面の二つの点列の点の数が合いません");
  }
  const int lines = static_cast<int>(from.size());
  if (lines == 0) return 0;

  // Connecting lines from the k-th point of the first list to the k-th of
  // the second, in the line layout of the stream: direction d2/d3, end
  // point d4/d5, start point d6/d7.
  const int firstLine = elements.ElementCount;
  for (int k = 0; k < lines; ++k) {
    if (KeepElementHeadroom() != 0) return kStopRun;
    const ListPoint& pa = from[static_cast<std::size_t>(k)];
    const ListPoint& pb = to[static_cast<std::size_t>(k)];
    NcElement line;
    line.code = 0x1200;
    line.d6 = pa.x;
    line.d7 = pa.y;
    line.d4 = pb.x;
    line.d5 = pb.y;
    const double dx = pb.x - pa.x;
    const double dy = pb.y - pa.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length >= kZeroLineLength) {
      line.d2 = dx / length;
      line.d3 = dy / length;
    } else {
      // No length: across the point's own direction.
      line.d2 = -pa.dy;
      line.d3 = pa.dx;
    }
    elements[elements.ElementCount++] = line;
  }
  // One range element per line: the surface's own points and the line.
  const int firstRange = elements.ElementCount;
  for (int k = 0; k < lines; ++k) {
    if (KeepElementHeadroom() != 0) return kStopRun;
    NcElement range;
    range.code = 0x5900;
    range.d4 = JoinFixedPoint(own.whole, own.millionths);
    const auto line = static_cast<std::uint32_t>(firstLine + k);
    range.d5 = JoinFixedPoint(line, line);
    elements[elements.ElementCount++] = range;
  }
  const int lastRange = elements.ElementCount - 1;
  const NcElement& sectionStart = elements[first];
  const NcElement& sectionEnd = elements[end];
  const bool closed =
      (sectionStart.code & 0xFF00) == 0x1100
          ? std::hypot(sectionStart.d6 - sectionEnd.d6, sectionStart.d7 - sectionEnd.d7) < kClosedSectionDistance
          : std::hypot(from.front().x - from.back().x, from.front().y - from.back().y) < kClosedSectionDistance;
  if (closed) {
    // A closed section: the last range names the first line again.
    const auto line = static_cast<std::uint32_t>(firstLine);
    elements[lastRange].d5 = JoinFixedPoint(line, line);
  }
  elements[index].d1 = JoinFixedPoint(static_cast<std::uint32_t>(firstRange), static_cast<std::uint32_t>(lastRange));
  return 0;
}

}  // namespace qup
