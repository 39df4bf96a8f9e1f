// A cut-in point beyond the inside corner where a closed pocket is
// entered is moved onto the corner of the offset path, past what the
// offset consumes at the joint.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <cstring>
#include <vector>

#include "kelto_qup/engine/engine_core_words.h"
#include "kelto_qup/engine/inside_corners.h"

namespace qup {
namespace {

void SetLine(NcElement& e, double x0, double y0, double x1, double y1) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  e = NcElement{};
  e.code = kCodeLine;
  e.d2 = (x1 - x0) / length;
  e.d3 = (y1 - y0) / length;
  e.d4 = x1;
  e.d5 = y1;
  e.d6 = x0;
  e.d7 = y0;
}

void SetArc(NcElement& e, double x0, double y0, double x1, double y1, double cx, double cy, double radius) {
  e = NcElement{};
  e.code = kCodeArc;
  e.d1 = radius;  // counter-clockwise for a positive radius
  e.d2 = x0, e.d3 = y0, e.d4 = x1, e.d5 = y1, e.d6 = cx, e.d7 = cy;
}

// A line (r 0) or an arc of the table, from its drawn start to its end.
struct Piece {
  double x0, y0, x1, y1;
  double cx = 0.0, cy = 0.0, r = 0.0;  // r 0: a line
};

// A table holding `pieces` from entry 1 on, as walked.
ElementTable TableOfPieces(const std::vector<Piece>& pieces) {
  const int count = static_cast<int>(pieces.size());
  ElementTable table;
  table.Grow(count + 1);
  table.ElementCount = count + 1;
  for (int i = 1; i <= count; ++i) {
    const Piece& p = pieces[static_cast<std::size_t>(i - 1)];
    if (p.r == 0.0) {
      SetLine(table[i], p.x0, p.y0, p.x1, p.y1);
    } else {
      SetArc(table[i], p.x0, p.y0, p.x1, p.y1, p.cx, p.cy, p.r);
    }
  }
  return table;
}

// A square pocket of 100, counter-clockwise, its corner at the origin cut
// off by a chamfer of `chamfer` along each side; the first side starts at
// the chamfer's end, the chamfer is the last element.
void ChamferedPocket(ElementTable& table, double chamfer) {
  table.Grow(5);
  table.ElementCount = 5;
  SetLine(table[0], chamfer, 0.0, 100.0, 0.0);
  SetLine(table[1], 100.0, 0.0, 100.0, 100.0);
  SetLine(table[2], 100.0, 100.0, 0.0, 100.0);
  SetLine(table[3], 0.0, 100.0, 0.0, chamfer);
  SetLine(table[4], 0.0, chamfer, chamfer, 0.0);
}

// With a tool of radius 10 inside, a chamfer of 4 is consumed (its path
// would run backwards) and the corner is where the sides' paths meet,
// (10, 10); a chamfer of 8 is kept and the corner is where its path meets
// the first side's, (8 + 10√2 − 10, 10). The same table asked again after
// its chamfer changed must not answer from the marks of the first ask.
TEST(InsideCornerLeadTest, TheCornerFollowsTheTableAsItIsAtEachAsk) {
  constexpr double kOffset = 10.0;
  const double keptCorner = 8.0 + kOffset * std::sqrt(2.0) - kOffset;
  ElementTable table;
  ChamferedPocket(table, 4.0);
  double x = 5.0, y = 20.0;
  KeepLeadOffInsideCorner(table, 0, 4, 0, false, kOffset, x, y);
  EXPECT_NEAR(x, 10.0, 1e-9);
  EXPECT_NEAR(y, 10.0, 1e-9);

  ChamferedPocket(table, 8.0);
  x = 9.0, y = 20.0;
  KeepLeadOffInsideCorner(table, 0, 4, 0, false, kOffset, x, y);
  EXPECT_NEAR(x, keptCorner, 1e-9);
  EXPECT_NEAR(y, 10.0, 1e-9);

  ChamferedPocket(table, 4.0);
  x = 5.0, y = 20.0;
  KeepLeadOffInsideCorner(table, 0, 4, 0, false, kOffset, x, y);
  EXPECT_NEAR(x, 10.0, 1e-9);
  EXPECT_NEAR(y, 10.0, 1e-9);
}

// A pocket whose first side, 0.02 long, turns 10 degrees left off the side
// before it (an inside corner) and whose next side turns 45 degrees right
// (an outside corner), entered from over that first side under a radius of
// 5. The paths of the side before and the first side cross 0.44 along the
// first side, past its end: the first side's path is turned over, and the
// path before runs on to the round about the first side's end. The cut-in
// comes down where that path meets the round, the radius from every wall;
// the crossing itself stood 5.017 from the end, and the lead square to the
// first side on from there met the round inside the wall before it.
TEST(InsideCornerLeadTest, APathCrossingPastAShortFirstSideBeforeAnOutsideCornerIsTakenToTheRound) {
  constexpr double kOffset = 5.0;
  constexpr double kPi = 3.14159265358979323846;
  const double a = 10.0 * kPi / 180.0, b = -35.0 * kPi / 180.0;
  const std::array<double, 2> p1 = {0.02 * std::cos(a), 0.02 * std::sin(a)};
  const std::array<double, 2> p2 = {p1[0] + 50.0 * std::cos(b), p1[1] + 50.0 * std::sin(b)};
  ElementTable table;
  table.Grow(6);
  table.ElementCount = 6;
  SetLine(table[0], 0.0, 0.0, p1[0], p1[1]);
  SetLine(table[1], p1[0], p1[1], p2[0], p2[1]);
  SetLine(table[2], p2[0], p2[1], p2[0], 60.0);
  SetLine(table[3], p2[0], 60.0, -50.0, 60.0);
  SetLine(table[4], -50.0, 60.0, -50.0, 0.0);
  SetLine(table[5], -50.0, 0.0, 0.0, 0.0);
  // Square to the first side from its middle, twice the radius off it.
  double x = 0.5 * p1[0] - 2.0 * kOffset * std::sin(a), y = 0.5 * p1[1] + 2.0 * kOffset * std::cos(a);
  KeepLeadOffInsideCorner(table, 0, 5, 0, false, kOffset, x, y);
  const double onRound = p1[0] - std::sqrt(kOffset * kOffset - (kOffset - p1[1]) * (kOffset - p1[1]));
  EXPECT_NEAR(x, onRound, 1e-9);
  EXPECT_NEAR(y, kOffset, 1e-9);
  EXPECT_GE(std::hypot(x - p1[0], y - p1[1]), kOffset - 1e-9);
}

// A short side kept after a run the offset consumes, entered from a TO
// point over it, its foot on the side's path clear of every wall. The path
// of the side before the run meets the short side's path only past that
// side's end, on the round about its end; whether the TO point is kept off
// onto that meeting depends on where it lies:
// - short of the path of the side after (a pocket's bottom: a side running
//   down to an R0.78 round and an R4.35 hollow drawn as two arcs, a step of
//   two short sides, a 0.57 side along the step's top and a side turning
//   right off it; the rest a box; radius 6): it stays over the short side,
//   and the walk comes onto that side's path from round the consumed run.
//   Kept off onto the meeting it stood over no element, and the walk, begun
//   on the consumed step, met the lead in the wall.
// - on the path of the side after (a pocket's notch a radius of 6
//   consumes, a 1.41 side at its mouth): it is kept off onto the
//   meeting, where the walk enters on that next side.
TEST(InsideCornerLeadTest, APointOverAShortSideKeptPastAConsumedRunIsKeptOffOnlyOntoTheNextPath) {
  constexpr double kOffset = 6.0;
  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    int side;        // the short side's entry
    double footAlong;  // the TO point's foot along the short side
    bool stays;
    double cornerX, cornerY;  // where it is kept off to, where it does not stay
  };
  const Case cases[] = {
      {"meeting on the round short of the next path",
       {{-19.285161, -7.785249, -19.176084, -7.845861, -18.853906, -7.137617, 0.778079},
        {-19.176084, -7.845861, -19.180857, -7.945745, -14.835385, -8.103352, 4.34833},
        {-19.180857, -7.945745, -11.789031, -11.206206, -14.835385, -8.103352, 4.34833},
        {-11.789031, -11.206206, -11.656599, -11.156588},
        {-11.656599, -11.156588, -11.449566, -10.701465},
        {-11.449566, -10.701465, -10.91984, -10.502993},
        {-10.91984, -10.502993, -0.10706, -15.421689},
        {-0.10706, -15.421689, 35.0, -15.421689},
        {35.0, -15.421689, 35.0, 58.0},
        {35.0, 58.0, -43.816251, 58.0},
        {-43.816251, 58.0, -43.816251, 8.549859},
        {-43.816251, 8.549859, -19.285161, -7.785249}},
       6, 0.0, true, 0.0, 0.0},
      {"meeting on the next path",
       {{-42.857266, 1.668061, -38.504534, -1.096418},
        {-38.504534, -1.096418, -25.922845, 18.713722},
        {-25.922845, 18.713722, -24.542582, 19.021737},
        {-24.542582, 19.021737, 22.571365, -10.900969},
        {22.571365, -10.900969, 53.921058, 38.459801},
        {53.921058, 38.459801, 52.688998, 43.980854},
        {52.688998, 43.980854, -31.675909, 97.562149},
        {-31.675909, 97.562149, -65.170099, 44.824823},
        {-65.170099, 44.824823, -32.641276, 24.165327},
        {-32.641276, 24.165327, -43.916102, 6.41287},
        {-43.916102, 6.41287, -42.857266, 1.668061, -41.01428, 4.569883, 3.437611}},
       3, 0.707107, false, -21.327136, 24.087397},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int last = static_cast<int>(c.pieces.size());
    const ElementTable table = TableOfPieces(c.pieces);
    const NcElement& side = table[c.side];
    const double toX = side.d6 + c.footAlong * side.d2 - kOffset * side.d3;
    const double toY = side.d7 + c.footAlong * side.d3 + kOffset * side.d2;
    ASSERT_EQ(FirstKeptElement(table, 1, last, false, kOffset, toX, toY), c.side);
    double x = toX, y = toY;
    KeepLeadOffInsideCornerFrom(table, 1, last, c.side, false, kOffset, x, y);
    if (c.stays) {
      EXPECT_NEAR(x, toX, 1e-9);
      EXPECT_NEAR(y, toY, 1e-9);
      EXPECT_TRUE(StandsOverElement(side, false, x, y));
      EXPECT_TRUE(LeadToElementKeepsClear(table, 1, last, c.side, false, kOffset, x, y));
    } else {
      EXPECT_NEAR(x, c.cornerX, 1e-5);
      EXPECT_NEAR(y, c.cornerY, 1e-5);
    }
  }
}

// A range takes the marks and the answer a fresh marking gives it, whatever
// was marked before it in the run: the same range again, a second version
// of it (the range mark set, as the walk finds it), then the first version
// once more, a changed chamfer, another offset, the range as an open chain,
// a range already holding a consumed mark; versions that differ in the high
// half of their flags (range mark, saved side) keep their own high bits.
TEST(InsideCornerLeadTest, ARangeTakesTheMarksAFreshMarkingGivesIt) {
  constexpr std::int32_t kRangeMark = 0x10000000, kSavedSide = 0x5000000;
  struct Ask {
    double chamfer;
    double offset;
    bool closed;
    std::int32_t rangeMark;  // on every element's flags
    bool sideMarked;         // the second side marked consumed beforehand
  };
  const std::vector<Ask> asks = {
      {4.0, 10.0, true, 0, false},         {4.0, 10.0, true, 0, false},  {4.0, 10.0, true, kRangeMark, false},
      {4.0, 10.0, true, 0, false},         {4.0, 10.0, true, kRangeMark, false}, {8.0, 10.0, true, 0, false},
      {4.0, 10.0, true, 0, false},         {4.0, 3.0, true, 0, false},   {4.0, 10.0, false, 0, false},
      {4.0, 10.0, true, 0, true},          {4.0, 10.0, true, 0, false},
      // A saved side beside the range mark: high bits the marking keeps.
      {4.0, 10.0, true, kSavedSide, false}, {4.0, 10.0, true, kRangeMark | kSavedSide, false},
      {4.0, 10.0, true, kRangeMark, true},  {4.0, 10.0, true, 0, false},
  };
  auto table = [](const Ask& ask) {
    auto t = std::make_unique<ElementTable>();
    ChamferedPocket(*t, ask.chamfer);
    for (int i = 0; i < 5; ++i) (*t)[i].flags = ask.rangeMark;
    if (ask.sideMarked) (*t)[1].flags |= kConsumedMark;
    return t;
  };
  // Each ask in a run of its own.
  std::vector<std::unique_ptr<ElementTable>> fresh;
  std::vector<OffsetConsumption> want;
  for (const Ask& ask : asks) {
    fresh.push_back(table(ask));
    ForgetOffsetConsumption();
    want.push_back(MarkOffsetConsumed(*fresh.back(), 0, 4, ask.offset, ask.closed));
  }
  // The chamfer of 4 is consumed under a radius of 10, that of 8 is not.
  EXPECT_EQ(want[0].consumed, 1);
  EXPECT_EQ((*fresh[0])[4].flags & 0xFFFF, kConsumedMark);
  EXPECT_EQ(want[5].consumed, 0);
  // All of them in one run.
  ForgetOffsetConsumption();
  for (std::size_t k = 0; k < asks.size(); ++k) {
    SCOPED_TRACE("ask " + std::to_string(k));
    auto asked = table(asks[k]);
    const OffsetConsumption got = MarkOffsetConsumed(*asked, 0, 4, asks[k].offset, asks[k].closed);
    EXPECT_EQ(got.consumed, want[k].consumed);
    EXPECT_EQ(got.left, want[k].left);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(std::memcmp(&(*asked)[i], &(*fresh[k])[i], sizeof(NcElement)), 0) << i;
  }
}

// A pocket of 100 by 100, counter-clockwise from the origin, with a room of
// 30 by 30 off its right side through a neck 6 wide and 20 long; 12 sides.
void PocketWithRoomBehindNeck(ElementTable& table) {
  const std::vector<std::array<double, 2>> corners = {{0, 0},     {100, 0},   {100, 47}, {120, 47},
                                                      {120, 35},  {150, 35},  {150, 65}, {120, 65},
                                                      {120, 53},  {100, 53},  {100, 100}, {0, 100}};
  const int n = static_cast<int>(corners.size());
  table.Grow(n);
  table.ElementCount = n;
  for (int i = 0; i < n; ++i) {
    const auto& a = corners[static_cast<std::size_t>(i)];
    const auto& b = corners[static_cast<std::size_t>((i + 1) % n)];
    SetLine(table[i], a[0], a[1], b[0], b[1]);
  }
}

// Where the tool comes down decides which part of a pocket parted by a
// neck narrower than the tool (radius 5) is cut: told a point in either
// room, the other room's run is consumed and named; told a point outside
// the pocket, or nothing, or cutting the same outline as a boss (from
// outside, offset -5), nothing behind the neck is looked for. Every ask
// in one run takes the marks and the answer it takes in a run of its own,
// whatever was marked before it: a point that looks into the pocket is
// never answered by a marking told none or another point.
TEST(InsideCornerLeadTest, APocketPartedByANeckIsMarkedByWhereTheToolComesDown) {
  struct Ask {
    const char* what;
    double offset;
    bool told;
    std::array<double, 2> at;
  };
  const std::array<double, 2> bigRoom = {50.0, 50.0}, smallRoom = {135.0, 50.0}, outside = {-50.0, 50.0};
  const std::vector<Ask> asks = {
      {"pocket, no point", 5.0, false, {}},      {"pocket, big room", 5.0, true, bigRoom},
      {"pocket, small room", 5.0, true, smallRoom}, {"pocket, no point", 5.0, false, {}},
      {"pocket, outside", 5.0, true, outside},    {"pocket, small room", 5.0, true, smallRoom},
      {"pocket, big room", 5.0, true, bigRoom},   {"boss, no point", -5.0, false, {}},
      {"boss, outside", -5.0, true, outside},     {"boss, big room", -5.0, true, bigRoom},
      {"pocket, big room", 5.0, true, bigRoom},
  };
  auto mark = [](const Ask& ask, ElementTable& table) {
    PocketWithRoomBehindNeck(table);
    return MarkOffsetConsumed(table, 0, table.ElementCount - 1, ask.offset, true, ask.told ? &ask.at : nullptr);
  };
  std::vector<std::unique_ptr<ElementTable>> fresh;
  std::vector<OffsetConsumption> want;
  for (const Ask& ask : asks) {
    fresh.push_back(std::make_unique<ElementTable>());
    ForgetOffsetConsumption();
    want.push_back(mark(ask, *fresh.back()));
  }
  // Told a room, the run of the other is named; the two differ.
  EXPECT_GE(want[1].recessFirst, 0);
  EXPECT_GE(want[2].recessFirst, 0);
  EXPECT_NE(want[1].recessFirst, want[2].recessFirst);
  EXPECT_EQ(want[0].recessFirst, -1);
  EXPECT_EQ(want[4].recessFirst, -1);
  ForgetOffsetConsumption();
  for (std::size_t k = 0; k < asks.size(); ++k) {
    SCOPED_TRACE(std::to_string(k) + ": " + asks[k].what);
    ElementTable asked;
    const OffsetConsumption got = mark(asks[k], asked);
    EXPECT_EQ(got.consumed, want[k].consumed);
    EXPECT_EQ(got.left, want[k].left);
    EXPECT_EQ(got.recessFirst, want[k].recessFirst);
    EXPECT_EQ(got.recessLast, want[k].recessLast);
    for (int i = 0; i < asked.ElementCount; ++i) {
      EXPECT_EQ(std::memcmp(&asked[i], &(*fresh[k])[i], sizeof(NcElement)), 0) << i;
    }
  }
}

// A tool that comes down in no room (told no point, or one on the drawn
// contour, as a cut-in on a pocket's corner is) cuts the room where the
// walk begins: the room holding the first piece of
// the curve the walk comes to, on the element it begins on or, where the
// offset consumes that element (a side of the neck), on the next one in the
// walk's direction. The marking is the one told a point in that room; a
// boss (offset -5) has one outline and takes the marking told nothing.
// Asked one after another, every marking is the one made fresh.
TEST(InsideCornerLeadTest, APocketPartedByANeckIsMarkedByTheRoomWhereTheWalkBegins) {
  enum class Like { kBigRoom, kSmallRoom, kNothing };
  struct Ask {
    const char* what;
    double offset;
    WalkStart start;
    Like like;
    bool onCorner = false;  // told the drawn corner (100, 0) as where the tool comes down
  };
  const std::vector<Ask> asks = {
      {"big room's bottom, forwards", 5.0, {0, false}, Like::kBigRoom},
      {"small room's bottom, forwards", 5.0, {4, false}, Like::kSmallRoom},
      {"small room's bottom, backwards", 5.0, {4, true}, Like::kSmallRoom},
      {"neck's bottom, forwards into the small room", 5.0, {2, false}, Like::kSmallRoom},
      {"neck's bottom, backwards into the big room", 5.0, {2, true}, Like::kBigRoom},
      {"neck's top, forwards into the big room", 5.0, {8, false}, Like::kBigRoom},
      {"big room's right side below the neck", 5.0, {1, false}, Like::kBigRoom},
      {"boss, small room's bottom", -5.0, {4, false}, Like::kNothing},
      {"big room's bottom, forwards, again", 5.0, {0, false}, Like::kBigRoom},
      {"on the big room's corner, small room's bottom", 5.0, {4, false}, Like::kSmallRoom, true},
      {"on the big room's corner, its right side", 5.0, {1, false}, Like::kBigRoom, true},
  };
  const std::array<double, 2> corner = {100.0, 0.0};
  const std::array<double, 2> bigRoom = {50.0, 50.0}, smallRoom = {135.0, 50.0};
  auto fresh = [&](const Ask& ask, ElementTable& table) {
    ForgetOffsetConsumption();
    PocketWithRoomBehindNeck(table);
    const std::array<double, 2>* at = ask.like == Like::kBigRoom    ? &bigRoom
                                      : ask.like == Like::kSmallRoom ? &smallRoom
                                                                     : nullptr;
    return MarkOffsetConsumed(table, 0, table.ElementCount - 1, ask.offset, true, at);
  };
  std::vector<std::unique_ptr<ElementTable>> want;
  std::vector<OffsetConsumption> wanted;
  for (const Ask& ask : asks) {
    want.push_back(std::make_unique<ElementTable>());
    wanted.push_back(fresh(ask, *want.back()));
  }
  ForgetOffsetConsumption();
  for (std::size_t k = 0; k < asks.size(); ++k) {
    const Ask& ask = asks[k];
    SCOPED_TRACE(ask.what);
    ElementTable table;
    PocketWithRoomBehindNeck(table);
    const OffsetConsumption got =
        MarkOffsetConsumed(table, 0, table.ElementCount - 1, ask.offset, true, ask.onCorner ? &corner : nullptr, &ask.start);
    EXPECT_EQ(got.consumed, wanted[k].consumed);
    EXPECT_EQ(got.left, wanted[k].left);
    EXPECT_EQ(got.recesses, wanted[k].recesses);
    if (ask.like != Like::kNothing) EXPECT_EQ(got.recesses.size(), 1u);
    for (int i = 0; i < table.ElementCount; ++i) {
      EXPECT_EQ(std::memcmp(&table[i], &(*want[k])[i], sizeof(NcElement)), 0) << i;
    }
  }
}

// The pocket of ChamferedPocket with its chamfer as the first element.
void PocketBeginningWithChamfer(ElementTable& table, double chamfer) {
  table.Grow(5);
  table.ElementCount = 5;
  SetLine(table[0], 0.0, chamfer, chamfer, 0.0);
  SetLine(table[1], chamfer, 0.0, 100.0, 0.0);
  SetLine(table[2], 100.0, 0.0, 100.0, 100.0);
  SetLine(table[3], 100.0, 100.0, 0.0, 100.0);
  SetLine(table[4], 0.0, 100.0, 0.0, chamfer);
}

// A pocket's bottom side steps 0.1 out of the pocket by a 0.09 step and a
// 0.014 side, then runs on parallel (tool radius 4). The step's path runs
// backwards; the short side's path between the paths of the sides either
// side of it lies wholly beside its extension, before its start, where the
// tool never meets its wall: both are consumed, the rest kept.
TEST(InsideCornerLeadTest, ASideWhosePathLiesBesideItsExtensionIsConsumed) {
  ElementTable table;
  table.Grow(7);
  table.ElementCount = 7;
  SetLine(table[0], 0.0, 0.0, 30.0, 0.0);
  SetLine(table[1], 30.0, 0.0, 30.0, -0.09);
  SetLine(table[2], 30.0, -0.09, 30.01, -0.1);
  SetLine(table[3], 30.01, -0.1, 60.0, -0.1);
  SetLine(table[4], 60.0, -0.1, 60.0, 60.0);
  SetLine(table[5], 60.0, 60.0, 0.0, 60.0);
  SetLine(table[6], 0.0, 60.0, 0.0, 0.0);
  const OffsetConsumption marked = MarkOffsetConsumed(table, 0, 6, 4.0, true);
  EXPECT_EQ(marked.consumed, 2);
  EXPECT_EQ(marked.left, 5);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, i == 1 || i == 2) << "element " << i;
  }
}

// A pocket's floor turns up by 13° twice, through a 4.3 side and a 3.3 side,
// then steps 1.0 towards the tool and runs on parallel to the 3.3 side (tool
// radius 8). The 3.3 side and the step are consumed; the paths of the sides
// either side of the 4.3 side cross before its path begins, yet going round
// the step's outer corner the tool still reaches the middle of its wall: it
// is kept.
TEST(InsideCornerLeadTest, ASideWhoseWallTheToolStillReachesIsKept) {
  ElementTable table;
  table.Grow(8);
  table.ElementCount = 8;
  SetLine(table[0], 0.0, 0.0, 19.773469, -9.644165);
  SetLine(table[1], 19.773469, -9.644165, 23.96326, -10.611455);
  SetLine(table[2], 23.96326, -10.611455, 27.26326, -10.611455);
  SetLine(table[3], 27.26326, -10.611455, 27.26326, -9.611455);
  SetLine(table[4], 27.26326, -9.611455, 40.06326, -9.611455);
  SetLine(table[5], 40.06326, -9.611455, 40.06326, 40.0);
  SetLine(table[6], 40.06326, 40.0, -10.0, 40.0);
  SetLine(table[7], -10.0, 40.0, 0.0, 0.0);
  const OffsetConsumption marked = MarkOffsetConsumed(table, 0, 7, 8.0, true);
  EXPECT_EQ(marked.consumed, 2);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, i == 2 || i == 3) << "element " << i;
  }
}

// A pocket's floor: a side, an R24.4 arc curving up, then a 0.5 step back
// into the pocket and a side going on up (tool radius 8). The step is
// consumed, and the next side's path crosses the arc's 17 degrees before the
// side before it does, but behind the side's start: its wall does not reach
// there, and the tool on the arc's path still touches the arc's wall until
// it comes within the radius of the step's outer corner. The arc is kept
// (consumed, the walk went from the first side's path straight onto the next
// side's and left 0.65 of the arc's wall uncut).
TEST(InsideCornerLeadTest, AnArcBeforeAConsumedStepIsKeptWhereTheToolReachesItBeforeTheStepsCorner) {
  ElementTable table;
  table.Grow(7);
  table.ElementCount = 7;
  SetLine(table[0], 21.234555, 17.27766, 28.503522, 14.737346);
  SetArc(table[1], 28.503522, 14.737346, 34.692501, 17.465005, 21.836195, 38.250453, 24.440119);
  SetLine(table[2], 34.692501, 17.465005, 34.490852, 17.92254);
  SetLine(table[3], 34.490852, 17.92254, 44.958748, 22.536039);
  SetLine(table[4], 44.958748, 22.536039, 45.0, 70.0);
  SetLine(table[5], 45.0, 70.0, 10.0, 70.0);
  SetLine(table[6], 10.0, 70.0, 21.234555, 17.27766);
  ForgetOffsetConsumption();
  const OffsetConsumption marked = MarkOffsetConsumed(table, 0, 6, 8.0, true);
  EXPECT_EQ(marked.consumed, 1);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, i == 2) << "element " << i;
  }
}

// A short step of a boss walked clockwise, the tool outside it, is consumed
// as any short step; it closes no loop with the straight mouth from the end
// of the element before it to the start of the one after it (the step's own
// line), so it is no recess the tool cannot come into: nothing is named, and
// the elements either side stay. (The loop's area came out a rounding
// 6e-14 on the room's side, the step was named and the program marked
// incomplete.)
TEST(InsideCornerLeadTest, AStepOfABossIsNoRecessBehindItsOwnLine) {
  struct Case {
    const char* name;
    std::vector<Piece> pieces;  // the table from entry 1 on, as walked
    double offset;
    int step;
  };
  const Case cases[] = {
      // A 0.1 step between a hollow R27.8 arc and a side,
      // radius 4.
      {"step after a hollow arc",
       {{82.093572, 49.474831, 89.751705, 20.995379},
        {89.751705, 20.995379, 76.653133, -1.130622},
        {76.653133, -1.130622, 66.940711, -17.536767},
        {66.940711, -17.536767, 52.468835, -15.757257},
        {52.468835, -15.757257, 52.467614, -15.767182},
        {52.467614, -15.767182, 26.186537, -12.535573},
        {26.186537, -12.535573, 6.455161, 33.510035},
        {6.455161, 33.510035, 9.152099, 60.656841, -16.283854, 49.476443, 27.78469},
        {9.152099, 60.656841, 9.052588, 60.666727},
        {9.052588, 60.666727, 10.173651, 71.951112},
        {10.173651, 71.951112, 26.900904, 74.985472},
        {26.900904, 74.985472, 46.74111, 78.601011},
        {46.74111, 78.601011, 82.093572, 49.474831, 79.655713, 82.533788, 33.148723}},
       4.0,
       9},
      // A 0.1 step between two sides, the last element of the
      // contour, radius 6.
      {"step between two sides",
       {{17.501575, 32.942714, 18.498491, 29.090271},
        {18.498491, 29.090271, 20.716189, 24.371214, 32.13975, 32.620288, 14.090599},
        {20.716189, 24.371214, 30.724422, 10.511517, 17.971927, 11.84618, -12.822147},
        {30.724422, 10.511517, 30.980413, 10.082756, 28.399166, 8.832425, -2.868129},
        {30.980413, 10.082756, 31.011905, 7.64931, 28.399166, 8.832425, -2.868129},
        {31.011905, 7.64931, 26.4815, -2.360076},
        {26.4815, -2.360076, 25.197782, -4.67271, 11.720594, 4.32094, -16.202479},
        {25.197782, -4.67271, 22.847204, -7.456958, 11.720594, 4.32094, -16.202479},
        {22.847204, -7.456958, 21.012004, -8.952719, 11.720594, 4.32094, -16.202479},
        {21.012004, -8.952719, 6.160096, -19.348885},
        {6.160096, -19.348885, 4.970112, -24.769318, -9.569398, -18.736523, -15.74141},
        {4.970112, -24.769318, 2.693811, -28.605955, -9.569398, -18.736523, -15.74141},
        {2.693811, -28.605955, -2.844053, -32.968941, -9.569398, -18.736523, -15.74141},
        {-2.844053, -32.968941, -25.311756, -26.906806},
        {-25.311756, -26.906806, -28.640165, -25.018469, -23.31676, -19.512881, -7.658337},
        {-28.640165, -25.018469, -44.672028, -9.51711},
        {-44.672028, -9.51711, -54.319014, 2.071383, -44.459855, 0.46914, -9.988503},
        {-54.319014, 2.071383, -36.488817, 26.209744},
        {-36.488817, 26.209744, -24.554704, 37.10603},
        {-24.554704, 37.10603, -8.916546, 49.945498},
        {-8.916546, 49.945498, -2.760914, 54.993222},
        {-2.760914, 54.993222, 12.992519, 49.968165},
        {12.992519, 49.968165, 17.404764, 32.917662},
        {17.404764, 32.917662, 17.501575, 32.942714}},
       6.0,
       24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int count = static_cast<int>(c.pieces.size());
    ElementTable table = TableOfPieces(c.pieces);
    ForgetOffsetConsumption();
    const OffsetConsumption marked = MarkOffsetConsumed(table, 1, count, c.offset, true);
    EXPECT_EQ(marked.recessFirst, -1);
    EXPECT_EQ(marked.recessLast, -1);
    EXPECT_EQ(table[c.step].flags & 0xFFFF, kConsumedMark) << "the step";
    const int before = c.step == 1 ? count : c.step - 1, after = c.step == count ? 1 : c.step + 1;
    for (const int kept : {before, after}) EXPECT_NE(table[kept].flags & 0xFFFF, kConsumedMark) << "element " << kept;
  }
}

// A boss walked clockwise holds a recess under its side: a 10.0 side going
// down into it, a 6.2 top side and an R4 round before it, the round then
// meeting an R22.7 hollow at an outside corner 10.08 from the side. The
// straight line from the side's top to that corner is no way in: the tool
// comes up the side's path, past the neck, into the corner with the top
// side. Under a radius of 5 the round is consumed (turned inside out) and
// the top side kept: no recess is named. Under a radius of 5.1 the neck is
// narrower than the tool, but the room behind it is shallower than the
// tool's radius: the tool, round the hollow's corner and against the side
// going down, still touches the top side there, so the top side is kept and
// the corner cut as an inside corner; only the notch in the top, as wide as
// the neck, is named. Under a radius of 5.2 the top side is out of reach:
// it is consumed with the round and named as behind the neck.
TEST(InsideCornerLeadTest, ARecessCornerTheToolReachesUpASideIsNoRecessBehindASlantMouth) {
  const std::vector<Piece> pieces = {
      {-129.832005, 93.340694, -99.113641, 85.940647},
      {-99.113641, 85.940647, -101.455641, 76.218762},
      {-101.455641, 76.218762, -91.65463, 73.857701},
      {-91.65463, 73.857701, -87.06548, 92.907742},
      {-87.06548, 92.907742, -5.754339, 73.319907},
      {-5.754339, 73.319907, -21.229319, 9.081654, -67.334353, 54.171432, -64.488466},
      {-21.229319, 9.081654, -102.54046, 28.66949},
      {-102.54046, 28.66949, -96.601176, 53.324074, -117.881871, 45.40791, 22.705365},
      {-96.601176, 53.324074, -99.486561, 58.134614, -100.491489, 54.26125, 4.001604},
      {-99.486561, 58.134614, -105.465011, 59.575448},
      {-105.465011, 59.575448, -107.807011, 49.853564},
      {-107.807011, 49.853564, -135.086376, 56.425157},
      {-135.086376, 56.425157, -137.69547, 60.698612, -134.257922, 59.864156, -3.53738},
      {-137.69547, 60.698612, -129.832005, 93.340694}};
  constexpr int kRound = 9, kTopSide = 10;
  constexpr int kNotchFirst = 2, kNotchLast = 3;
  struct Case {
    const char* name;
    double offset;
    bool notchNamed;    // the notch in the top, the tool too wide for it
    bool topSideNamed;  // the top side, behind the neck
  };
  const Case cases[] = {
      {"the tool passes the neck", 5.0, false, false},
      {"the neck is narrower than the tool, the room behind it shallower than its radius", 5.1, true, false},
      {"the top side is out of the tool's reach", 5.2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int count = static_cast<int>(pieces.size());
    ElementTable table = TableOfPieces(pieces);
    ForgetOffsetConsumption();
    const OffsetConsumption marked = MarkOffsetConsumed(table, 1, count, c.offset, true);
    EXPECT_EQ(table[kRound].flags & 0xFFFF, kConsumedMark) << "the round";
    EXPECT_EQ((table[kTopSide].flags & 0xFFFF) == kConsumedMark, c.topSideNamed) << "the top side";
    bool notch = false, topSide = false;
    for (const std::array<int, 2>& recess : marked.recesses) {
      SCOPED_TRACE(testing::Message() << "recess " << recess[0] << ".." << recess[1]);
      notch = notch || (recess[0] == kNotchFirst && recess[1] == kNotchLast);
      topSide = topSide || (recess[0] <= kTopSide && kTopSide <= recess[1]);
      EXPECT_TRUE((recess[0] == kNotchFirst && recess[1] == kNotchLast) || (recess[0] <= kTopSide && kTopSide <= recess[1]));
    }
    EXPECT_EQ(notch, c.notchNamed);
    EXPECT_EQ(topSide, c.topSideNamed);
    for (const int kept : {kRound - 1, kTopSide + 1}) {
      EXPECT_NE(table[kept].flags & 0xFFFF, kConsumedMark) << "element " << kept;
    }
  }
}

// A boss's top side has a notch 16 deep, its far mouth corner rounded R2.5;
// the tool (radius 3) goes round the outside. A notch 4 wide: the bottom and
// the far side are consumed, and the near side's path meets the round's path
// first (coming down it, as the tool comes onto a round it goes round) above
// the side's own start, where the tool has just gone round the mouth's sharp
// corner: that side's path runs backwards and it is consumed too (kept, its
// path took the tool down into the notch's mouth past the round's path, 0.05
// of the round's wall left uncut). A notch 7 wide, which the tool enters,
// keeps every element.
TEST(InsideCornerLeadTest, ANotchSideWhosePathMeetsTheRoundBeyondItBeforeItsStartIsConsumed) {
  struct Case {
    const char* name;
    double width;
    std::vector<int> consumed;
  };
  const Case cases[] = {
      {"notch narrower than the tool", 4.0, {2, 3, 4}},
      {"notch the tool enters", 7.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double w = c.width;
    ElementTable table;
    table.Grow(9);
    table.ElementCount = 9;
    SetLine(table[0], 0.0, 0.0, 0.0, 50.0);
    SetLine(table[1], 0.0, 50.0, 40.0, 50.0);
    SetLine(table[2], 40.0, 50.0, 40.0, 34.0);
    SetLine(table[3], 40.0, 34.0, 40.0 + w, 34.0);
    SetLine(table[4], 40.0 + w, 34.0, 40.0 + w, 47.5);
    NcElement& round = table[5];
    round = NcElement{};
    round.code = kCodeArc;
    round.d1 = -2.5;  // clockwise
    round.d2 = 40.0 + w;
    round.d3 = 47.5;
    round.d4 = 42.5 + w;
    round.d5 = 50.0;
    round.d6 = 42.5 + w;
    round.d7 = 47.5;
    SetLine(table[6], 42.5 + w, 50.0, 100.0, 50.0);
    SetLine(table[7], 100.0, 50.0, 100.0, 0.0);
    SetLine(table[8], 100.0, 0.0, 0.0, 0.0);
    ForgetOffsetConsumption();
    const OffsetConsumption marked = MarkOffsetConsumed(table, 0, 8, 3.0, true);
    EXPECT_EQ(marked.consumed, static_cast<int>(c.consumed.size()));
    for (int i = 0; i < 9; ++i) {
      const bool want = std::find(c.consumed.begin(), c.consumed.end(), i) != c.consumed.end();
      EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, want) << "element " << i;
    }
  }
}

// A pocket (tool radius 5) whose top side has a notch capped by an arc,
// then a round at the notch's far mouth corner. In a notch 4.7 wide the
// cap's path, met by the side before the notch and the round's path, runs
// forwards between those crossings only round the far side of its circle,
// nowhere beside the cap as drawn: the cap goes with the notch's sides, and
// the top side's path meets the round's. Kept, its sides came back with it
// and the walk went up the notch's first side into the round's wall. A
// notch 12 wide, which the tool enters, keeps them all.
TEST(InsideCornerLeadTest, ANotchCapWhosePathRunsOnlyOffItsArcIsConsumedWithTheNotch) {
  struct Case {
    const char* name;
    double width;
    std::vector<int> consumed;
  };
  const Case cases[] = {
      {"notch narrower than the tool", 4.735261, {5, 6, 7}},
      {"notch the tool enters", 12.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double right = 81.020411, left = right - c.width, mid = 0.5 * (right + left);
    const double capCentreY = 49.258939, top = 59.683517, round = 4.356992;
    ElementTable table;
    table.Grow(11);
    table.ElementCount = 11;
    SetLine(table[0], -6.449156, -6.478692, -6.449156, -40.378181);
    SetLine(table[1], -6.449156, -40.378181, -5.449156, -41.378181);
    SetLine(table[2], -5.449156, -41.378181, 101.684443, -41.378181);
    SetLine(table[3], 101.684443, -41.378181, 101.684443, 48.791036);
    SetLine(table[4], 101.684443, 48.791036, right, 48.791036);
    SetLine(table[5], right, 48.791036, right, top);
    SetArc(table[6], right, top, left, top, mid, capCentreY, std::hypot(right - mid, top - capCentreY));
    SetLine(table[7], left, top, left, 48.791036 + round);
    SetArc(table[8], left, 48.791036 + round, left - round, 48.791036, left - round, 48.791036 + round, -round);
    SetLine(table[9], left - round, 48.791036, -6.449156, 48.791036);
    SetLine(table[10], -6.449156, 48.791036, -6.449156, -6.478692);
    ForgetOffsetConsumption();
    MarkOffsetConsumed(table, 0, 10, 5.0, true);
    for (int i = 2; i < 11; ++i) {
      const bool want = std::find(c.consumed.begin(), c.consumed.end(), i) != c.consumed.end();
      EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, want) << "element " << i;
    }
  }
}

// A pocket (tool radius 8) whose concave R18.1 side ends at a sharp outer
// corner, then a 0.5 step and an R3.2 round that the offset turns inside
// out, then a 4.0 side and, at an inside corner, a long side. The next
// side's path cuts the 4.0 side's path off 0.8 past its start, and all of
// that stretch lies within 5.9 of the outer corner: the tool, going round
// that corner, never touches the 4.0 side's wall, and it is consumed with
// the step and the round.
TEST(InsideCornerLeadTest, ASideWhosePathLiesWithinTheConsumedRunsReachIsConsumed) {
  const auto arc = [](NcElement& e, double sx, double sy, double ex, double ey, double cx, double cy, double r) {
    e = NcElement{};
    e.code = kCodeArc;
    e.d1 = r;
    e.d2 = sx;
    e.d3 = sy;
    e.d4 = ex;
    e.d5 = ey;
    e.d6 = cx;
    e.d7 = cy;
  };
  ElementTable table;
  table.Grow(8);
  table.ElementCount = 8;
  arc(table[0], -75.354644, -34.140068, -67.877605, -50.959105, -57.387356, -36.224073, 18.087745);
  SetLine(table[1], -67.877605, -50.959105, -68.334491, -51.162218);
  arc(table[2], -68.334491, -51.162218, -66.390366, -55.535381, -65.402787, -52.477625, 3.213283);
  SetLine(table[3], -66.390366, -55.535381, -62.725321, -57.063328);
  SetLine(table[4], -62.725321, -57.063328, -46.285659, -50.828387);
  SetLine(table[5], -46.285659, -50.828387, -46.285659, -20.0);
  SetLine(table[6], -46.285659, -20.0, -75.354644, -20.0);
  SetLine(table[7], -75.354644, -20.0, -75.354644, -34.140068);
  ForgetOffsetConsumption();
  MarkOffsetConsumed(table, 0, 7, 8.0, true);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, i >= 1 && i <= 3) << "element " << i;
  }
}

// A pocket of 60 with a slot 20 deep out of its right side, its floor a
// side along y = 20 and its roof an R100 arc sagging 0.5 below its ends, a
// tool of radius 4. The slot's end, shorter than the tool is wide, is
// consumed; the floor's path and the roof's still run forwards between the
// crossings with their neighbours' paths, but each lies wholly within the
// tool's radius of the other's wall, so the tool touches neither but at
// the slot's mouth: both go too. A slot the tool fits in keeps all its
// walls.
TEST(InsideCornerLeadTest, TheWallsOfASlotNarrowerThanTheToolAreConsumed) {
  struct Case {
    const char* name;
    double roof;  // where the roof arc ends, above the floor at y = 20
    bool slotConsumed;
  };
  const Case cases[] = {
      {"slot 4.5 wide at its narrowest", 25.0, true},
      {"slot 9.1 wide at its narrowest", 29.6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(8);
    table.ElementCount = 8;
    SetLine(table[0], 0.0, 0.0, 60.0, 0.0);
    SetLine(table[1], 60.0, 0.0, 60.0, 20.0);
    SetLine(table[2], 60.0, 20.0, 80.0, 20.0);
    SetLine(table[3], 80.0, 20.0, 80.0, c.roof);
    NcElement& roof = table[4];
    roof.code = kCodeArc;
    roof.d1 = -100.0;
    roof.d2 = 80.0, roof.d3 = c.roof;                                      // start
    roof.d4 = 60.0, roof.d5 = c.roof;                                      // end
    roof.d6 = 70.0, roof.d7 = c.roof + std::sqrt(100.0 * 100.0 - 100.0);  // centre
    SetLine(table[5], 60.0, c.roof, 60.0, 60.0);
    SetLine(table[6], 60.0, 60.0, 0.0, 60.0);
    SetLine(table[7], 0.0, 60.0, 0.0, 0.0);
    MarkOffsetConsumed(table, 0, 7, 4.0, true);
    for (int i = 0; i < 8; ++i) {
      const bool inSlot = i >= 2 && i <= 4;
      EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, c.slotConsumed && inSlot) << "element " << i;
    }
  }
}

// The pocket of ASideWhoseWallTheToolStillReachesIsKept (tool radius 8),
// with a slot narrower than the tool out of its right side: a floor along
// y = 20, an end 9 high, a roof of R200 sagging 1 below its ends. The
// slot's walls go, as in TheWallsOfASlotNarrowerThanTheToolAreConsumed;
// the floor's 4.3 side, consumed in the same round as the slot's walls and
// kept because the tool still reaches its wall, stays kept (an R0.4 corner
// consumed that way, and with it the pieces of an R3.14 bump whose wall
// the tool reaches; the walk stopped with error 2009).
TEST(InsideCornerLeadTest, AWallTheToolReachesStaysKeptBesideASlotNarrowerThanTheTool) {
  ElementTable table;
  table.Grow(12);
  table.ElementCount = 12;
  SetLine(table[0], 0.0, 0.0, 19.773469, -9.644165);
  SetLine(table[1], 19.773469, -9.644165, 23.96326, -10.611455);
  SetLine(table[2], 23.96326, -10.611455, 27.26326, -10.611455);
  SetLine(table[3], 27.26326, -10.611455, 27.26326, -9.611455);
  SetLine(table[4], 27.26326, -9.611455, 100.0, -9.611455);
  SetLine(table[5], 100.0, -9.611455, 100.0, 20.0);
  SetLine(table[6], 100.0, 20.0, 140.0, 20.0);
  SetLine(table[7], 140.0, 20.0, 140.0, 29.0);
  NcElement& roof = table[8];
  roof.code = kCodeArc;
  roof.d1 = -200.0;
  roof.d2 = 140.0, roof.d3 = 29.0;                                      // start
  roof.d4 = 100.0, roof.d5 = 29.0;                                      // end
  roof.d6 = 120.0, roof.d7 = 29.0 + std::sqrt(200.0 * 200.0 - 400.0);  // centre
  SetLine(table[9], 100.0, 29.0, 100.0, 80.0);
  SetLine(table[10], 100.0, 80.0, -10.0, 80.0);
  SetLine(table[11], -10.0, 80.0, 0.0, 0.0);
  ForgetOffsetConsumption();
  MarkOffsetConsumed(table, 0, 11, 8.0, true);
  for (int i = 0; i < 12; ++i) {
    const bool want = i == 2 || i == 3 || (i >= 6 && i <= 8);
    EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, want) << "element " << i;
  }
}

// A closed pocket whose first element the offset consumes is entered on the
// first element it keeps, in walking order, where the TO point stands over
// that element; the lead's TO point is then kept off the corner where the
// kept elements' paths meet, as for a pocket that begins there. A point
// over that element from across the pocket, beside the far side, is not:
// that lead would cross the pocket at depth.
TEST(InsideCornerLeadTest, AConsumedFirstElementIsEnteredOnTheNextItKeeps) {
  constexpr double kOffset = 10.0;
  struct Case {
    const char* name;
    bool chamferFirst;  // else the chamfer is the last element
    double chamfer;
    bool reversed;
    double x, y;        // the TO point
    int kept;           // the element entered on
    double cornerX, cornerY;  // where the TO point goes, entered on a kept element after the first
  };
  constexpr double kNone = 0.0;
  const Case cases[] = {
      {"consumed chamfer, point over the next side", true, 4.0, false, 30.0, 20.0, 1, 30.0, 20.0},
      {"consumed chamfer, foot before the corner", true, 4.0, false, 5.0, 20.0, 1, 10.0, 10.0},
      {"consumed chamfer, point over nothing kept", true, 4.0, false, 2.0, 20.0, 0, kNone, kNone},
      {"kept chamfer", true, 8.0, false, 30.0, 20.0, 0, kNone, kNone},
      {"walked backwards from a consumed chamfer", false, 4.0, true, 20.0, 30.0, 3, 20.0, 30.0},
      {"walked backwards, foot before the corner", false, 4.0, true, 20.0, 5.0, 3, 10.0, 10.0},
      {"over the next side from beside the far side", true, 4.0, false, 50.0, 85.0, 0, kNone, kNone},
      {"walked backwards, over the next side from beside the far side", false, 4.0, true, 85.0, 50.0, 4, kNone, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    if (c.chamferFirst) {
      PocketBeginningWithChamfer(table, c.chamfer);
    } else {
      ChamferedPocket(table, c.chamfer);
    }
    const int kept = FirstKeptElement(table, 0, 4, c.reversed, kOffset, c.x, c.y);
    EXPECT_EQ(kept, c.kept);
    if (kept == (c.reversed ? 4 : 0)) continue;  // the first element's own lead, tested above
    double x = c.x, y = c.y;
    KeepLeadOffInsideCornerFrom(table, 0, 4, kept, c.reversed, kOffset, x, y);
    EXPECT_NEAR(x, c.cornerX, 1e-9);
    EXPECT_NEAR(y, c.cornerY, 1e-9);
  }
}

// A pocket of 100 beginning with a head from (0, 30) to (30, 0) across its
// corner, marked consumed, under a radius of 10, with the two-axis check's
// bridge (an arc of 0.0001 turning a degree) at the corner (0, 30) between
// the last side and the head. A point over the first side enters on it: the
// last side's path crosses its own. The bridge, whose path is the round
// about that corner, 20 from the first side's path, is no kept element
// before the consumed head (taken as one, the entry was refused, the walk
// began on the consumed head and the lead met its path nowhere, error
// 2016).
TEST(InsideCornerLeadTest, ABridgeBehindAConsumedHeadIsNoKeptElementBeforeIt) {
  constexpr double kOffset = 10.0;
  ElementTable table;
  table.Grow(6);
  table.ElementCount = 6;
  SetLine(table[0], 0.0, 30.0, 30.0, 0.0);
  SetLine(table[1], 30.0, 0.0, 100.0, 0.0);
  SetLine(table[2], 100.0, 0.0, 100.0, 100.0);
  SetLine(table[3], 100.0, 100.0, 0.0, 100.0);
  SetLine(table[4], 0.0, 100.0, 0.0, 30.0);
  const double turned = (180.0 - 1.0) * std::acos(-1.0) / 180.0;
  SetArc(table[5], 0.0, 30.0, 0.0001 + 0.0001 * std::cos(turned), 30.0 + 0.0001 * std::sin(turned), 0.0001, 30.0,
         -0.0001);
  table[0].flags |= kConsumedMark;
  EXPECT_TRUE(EntryOnKeptElement(table, 0, 5, 1, false, kOffset, 50.0, 20.0));
}

// A pocket of 40 whose first element is a riser of 1 at x = 10 that steps
// the bottom side into the pocket: the last side runs along y = 0 to it,
// the first side kept along y = 1 on from it. With a tool of radius 4 the
// riser is consumed and the two sides' paths (y = 4, y = 5) never meet. A TO
// point standing a little before the kept side's start, clear above it, is
// entered on that side's path, which the walk comes back onto round the
// step's outer corner (10, 1); the lead aimed at the riser would run
// parallel to its path. Farther back than the radius, over the last side,
// it is not.
TEST(InsideCornerLeadTest, APointBeforeTheSideKeptPastAStepEntersOnThatSide) {
  constexpr double kOffset = 4.0;
  ElementTable table;
  table.Grow(6);
  table.ElementCount = 6;
  SetLine(table[0], 10.0, 0.0, 10.0, 1.0);
  SetLine(table[1], 10.0, 1.0, 40.0, 1.0);
  SetLine(table[2], 40.0, 1.0, 40.0, 40.0);
  SetLine(table[3], 40.0, 40.0, 0.0, 40.0);
  SetLine(table[4], 0.0, 40.0, 0.0, 0.0);
  SetLine(table[5], 0.0, 0.0, 10.0, 0.0);
  struct Case {
    const char* name;
    double x, y;  // the TO point
    int kept;     // the element entered on
  };
  const Case cases[] = {
      {"just before the kept side's start", 9.7, 12.0, 1},
      {"three before it", 7.0, 12.0, 1},
      {"farther before it than the radius", 5.0, 12.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstKeptElement(table, 0, 5, false, kOffset, c.x, c.y), c.kept);
  }
}


// A pocket of 100 whose first side (along y = 0 from x = 20) follows a
// step: the left side comes down to y = 1, runs right to x = 20 and down
// onto the first side, so that the corner (20, 1) stands 1 into the pocket.
// With a tool of radius 5 the first side's path (y = 5) comes clear of that
// corner at x = 23. Walked backwards, the table holds the same pocket the other way
// round.
// A closed polygon of lines through the points in turn; walked backwards,
// the table holds the same sides the other way round.
void PolygonPocket(ElementTable& table, const double (*points)[2], int count, bool backwards) {
  table.Grow(count);
  table.ElementCount = count;
  for (int i = 0; i < count; ++i) {
    const double* a = points[i];
    const double* b = points[(i + 1) % count];
    if (backwards) {
      SetLine(table[count - 1 - i], b[0], b[1], a[0], a[1]);
    } else {
      SetLine(table[i], a[0], a[1], b[0], b[1]);
    }
  }
}

void SteppedPocket(ElementTable& table, bool backwards) {
  const double points[][2] = {{20, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 1}, {20, 1}};
  PolygonPocket(table, points, 6, backwards);
}

// The lead's TO point over the first side moves along it to stand over
// where that side's path comes clear of the step's corner; where the foot is
// clear already, or the TO point itself in the wall, or the contour open,
// nothing moves.
TEST(InsideCornerLeadTest, ALeadWhoseFootIsInTheStepBeforeTheFirstSideMovesAlongIt) {
  constexpr double kRadius = 5.0;
  struct Case {
    const char* name;
    double x, y;       // the TO point
    bool open;         // the closing side left out of the range
    bool moved;
    double movedX, movedY;
  };
  const Case cases[] = {
      {"foot in the corner's wall", 21.0, 20.0, false, true, 23.0, 20.0},
      {"foot at the start of the side", 20.5, 12.0, false, true, 23.0, 12.0},
      {"square to the side's start but for a rounding", 20.0 - 2e-7, 12.0, false, true, 23.0, 12.0},
      {"foot clear", 30.0, 20.0, false, false, 30.0, 20.0},
      {"TO point in the wall", 21.0, 2.0, false, false, 21.0, 2.0},
      {"open contour", 21.0, 20.0, true, false, 21.0, 20.0},
  };
  for (const bool backwards : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (backwards ? ", walked backwards" : ""));
      ElementTable table;
      SteppedPocket(table, backwards);
      // The first side is walked first: at the table's start, or at its end
      // walked backwards; the open chain leaves out the side before the step.
      const int first = backwards && c.open ? 1 : 0, last = !backwards && c.open ? 4 : 5;
      const int side = backwards ? 5 : 0;
      double x = c.x, y = c.y;
      EXPECT_EQ(SlideLeadFootOffWall(table, first, last, side, backwards, kRadius, x, y), c.moved);
      EXPECT_NEAR(x, c.movedX, 0.002);
      EXPECT_NEAR(y, c.movedY, 1e-9);
      if (c.moved) {
        EXPECT_GE(x, c.movedX - 1e-9) << "the path comes clear only at x = 23";
      }
    }
  }
}

// The same pocket with the step at the first side's end: the side runs
// along y = 0 to x = 80, then up 1 and on to x = 100. Its path (y = 5)
// comes within the radius of the step's corner (80, 1) at x = 77 and runs
// in that wall to the side's end. A TO point over that stretch moves back
// along the side to stand over x = 77, the last point of the path clear of
// the corner, where the walk then begins and the closing joint ends.
TEST(InsideCornerLeadTest, ALeadWhoseFootIsInTheStepAfterTheFirstSideMovesBackAlongIt) {
  constexpr double kRadius = 5.0;
  const double points[][2] = {{0, 0}, {80, 0}, {80, 1}, {100, 1}, {100, 100}, {0, 100}};
  constexpr int kCount = 6;
  for (const bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "walked backwards" : "walked forwards");
    ElementTable table;
    PolygonPocket(table, points, kCount, backwards);
    double x = 78.0, y = 20.0;
    EXPECT_TRUE(SlideLeadFootOffWall(table, 0, kCount - 1, backwards ? kCount - 1 : 0, backwards, kRadius, x, y));
    EXPECT_NEAR(x, 77.0, 0.002);
    EXPECT_LE(x, 77.0 + 1e-9) << "the path is clear of the corner only up to x = 77";
    EXPECT_NEAR(y, 20.0, 1e-9);
  }
}

// A pocket whose bottom wall runs along y = 0, the side before the first
// falling by `fall` per mm. Across a notch 4 wide and 10 deep at x = 0..4,
// narrower than a tool of radius 5, the offset consumes the notch and the
// side before it meets the first side across it; without the notch the two
// sides meet at (4, 0). Collinear but for the last digits (1e-7 per mm, a
// turn the join's crossing test does not see), the paths across the notch
// cross at x = 80, past the TO point's foot at x = 20: no corner stands
// there, and the TO point stays. Where the side truly falls (0.01 per mm,
// the paths crossing at x = 30) the TO point is held off the corner. Sides
// that meet at the joint keep their corner square to it, at (4, 5), and the
// way out is held there however little they turn.
TEST(InsideCornerLeadTest, SidesCollinearAcrossAConsumedNotchMakeNoCorner) {
  constexpr double kRadius = 5.0;
  struct Case {
    const char* name;
    bool notch;
    double fall;      // per mm, of the side before the first
    double crossing;  // about where the sides' paths cross across the notch
    int end;          // 0 the way in, 1 the way out
    double x, y;      // where the TO point ends
  };
  const Case cases[] = {
      {"collinear but for the last digits across the notch", true, 1e-7, 80.0, 0, 20.0, 15.0},
      {"a true inside corner across the notch", true, 0.01, 30.0, 0, 30.0, kRadius},
      {"collinear but for the last digits, meeting at the joint", false, 1e-7, 0.0, 1, 4.0, kRadius},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double y2 = c.crossing * c.fall, y1 = y2 + 50.0 * c.fall;
    ElementTable table;
    int count = 0;
    if (c.notch) {
      const double points[][2] = {{4, 0}, {100, 0}, {100, 100}, {-50, 100}, {-50, y1}, {0, y2}, {0, -10}, {4, -10}};
      count = 8;
      PolygonPocket(table, points, count, false);
    } else {
      const double points[][2] = {{4, 0}, {100, 0}, {100, 100}, {-50, 100}, {-50, 54.0 * c.fall}};
      count = 5;
      PolygonPocket(table, points, count, false);
    }
    double x = 20.0, y = 15.0;
    KeepLeadOffInsideCorner(table, 0, count - 1, c.end, false, kRadius, x, y);
    EXPECT_NEAR(x, c.x, 0.05);
    EXPECT_NEAR(y, c.y, 0.001);
  }
}

// A pocket whose bottom wall runs along y = 0 up to a notch 4 wide and 10
// deep at x = 0..4, narrower than a tool of radius 5; past the notch the
// first side rises from (4, -0.3) to its end at x = 34, where the right
// side goes up. The offset consumes the notch, and the walk comes from the
// bottom wall's path onto the first side's path round the notch's lips.
// Where the first side ends at y = -0.005 the two sides' paths cross 0.48
// past its end, 5.5 into the right side's wall: no corner stands there,
// and the TO point stays where it is. Where it ends at y = 0.3 they cross
// at x = 18.95, over the side, and the TO point is held off that corner.
TEST(InsideCornerLeadTest, APathCrossingPastTheFirstSidesEndInTheNextWallIsNoCorner) {
  constexpr double kRadius = 5.0;
  struct Case {
    const char* name;
    double endY;   // of the first side, at x = 34
    double x, y;   // where the TO point ends
  };
  const Case cases[] = {
      {"crossing past the side's end, in the next wall", -0.005, 10.0, 15.0},
      {"crossing over the side", 0.3, 18.95, kRadius},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double points[][2] = {{4, -0.3}, {34, c.endY}, {34, 100}, {-50, 100}, {-50, 0}, {0, 0}, {0, -10}, {4, -10}};
    ElementTable table;
    PolygonPocket(table, points, 8, false);
    double x = 10.0, y = 15.0;
    KeepLeadOffInsideCorner(table, 0, 7, 0, false, kRadius, x, y);
    EXPECT_NEAR(x, c.x, 0.01);
    EXPECT_NEAR(y, c.y, 0.001);
    EXPECT_LE(x, 34.0 - kRadius) << "the TO point stands in the right side's wall";
  }
}

// A square pocket of 100 with a round alcove in its top wall: an R6 arc
// about (50, 100) from (56, 100) over (50, 106) to (44, 100). Under a tool
// of radius 5 the alcove's path is the circle of radius 1 about (50, 100),
// clear of the top wall's corners. A TO point 0.5 below the centre, across
// it from the arc, is entered on the arc by the lead through the centre
// (its foot (50, 101)); a point on the arc's side of the centre, or outside
// the path's circle, is not.
TEST(InsideCornerLeadTest, APointInAHollowsPathCircleAcrossItsCentreIsEnteredOnTheHollow) {
  constexpr double kRadius = 5.0;
  constexpr int kArc = 3;
  ElementTable table;
  table.Grow(6);
  table.ElementCount = 6;
  SetLine(table[0], 0, 0, 100, 0);
  SetLine(table[1], 100, 0, 100, 100);
  SetLine(table[2], 100, 100, 56, 100);
  SetArc(table[3], 56, 100, 44, 100, 50, 100, 6);
  SetLine(table[4], 44, 100, 0, 100);
  SetLine(table[5], 0, 100, 0, 0);
  struct Case {
    const char* name;
    double x, y;  // the TO point
    int entry;
  };
  const Case cases[] = {
      {"across the centre from the arc", 50.0, 99.5, kArc},
      {"on the arc's side of the centre", 50.0, 100.5, -1},
      {"outside the path's circle", 50.0, 98.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EntryAcrossArcCentre(table, 0, 5, false, kRadius, c.x, c.y), c.entry);
  }
}

// A pocket whose left wall is an R10 arc about (50, 50) from 135 to 225
// degrees, closed by three sides, the right one at x = `right`. Under a
// tool of radius 3 the arc's path is the circle of radius 7. A TO point
// 1 right of the centre, across it from the arc: the lead through the
// centre meets that circle at (57, 50), in the right side's wall where
// that side stands at x = 56, and the TO point is mirrored through the
// centre to (49, 50), whose foot (43, 50) lies beside the arc. Where that
// foot is clear (the right side at x = 70), the walk would go round the
// circle from it to the arc's start, past (50, 57), 0.07 below the top
// side: mirrored as well. A TO point on the arc's side stays.
TEST(InsideCornerLeadTest, ATOPointAcrossAnArcsCentreIsMirroredWhereItsFootLiesInAWall) {
  struct Case {
    const char* name;
    double right, x, y;
    bool moved;
    double movedX, movedY;
  };
  const Case cases[] = {
      {"far foot in the right side's wall", 56.0, 51.0, 50.0, true, 49.0, 50.0},
      {"near foot clear, the way round from it to the arc under the top side", 70.0, 51.0, 50.0, true, 49.0, 50.0},
      {"TO point on the arc's side", 56.0, 49.0, 50.0, false, 49.0, 50.0},
  };
  const double h = 10.0 / std::sqrt(2.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(4);
    table.ElementCount = 4;
    SetArc(table[0], 50.0 - h, 50.0 + h, 50.0 - h, 50.0 - h, 50.0, 50.0, 10.0);
    SetLine(table[1], 50.0 - h, 50.0 - h, c.right, 50.0 - h);
    SetLine(table[2], c.right, 50.0 - h, c.right, 50.0 + h);
    SetLine(table[3], c.right, 50.0 + h, 50.0 - h, 50.0 + h);
    double x = c.x, y = c.y;
    EXPECT_EQ(MirrorToPointAcrossArcCentre(table, 0, 3, 0, 3.0, false, true, x, y), c.moved);
    EXPECT_NEAR(x, c.movedX, 1e-9);
    EXPECT_NEAR(y, c.movedY, 1e-9);
  }
}

// The same R10 arc about (50, 50) from 135 to 225 degrees, its sides
// leaving it tangent and flaring out to a right side at x = 62.93: the
// path's circle of radius 7 keeps the tool's radius of 3 from every side.
// A TO point 1 right of the centre comes down at (57, 50), and the walk
// goes round from there to the arc clear of the walls: nothing moves,
// walked either way (backwards the arc begins at its drawn end, and the
// way round from the foot goes clockwise).
TEST(InsideCornerLeadTest, ATOPointAcrossAnArcsCentreStaysWhereTheWayRoundFromItsFootIsClear) {
  const double h = 10.0 / std::sqrt(2.0);
  ElementTable table;
  table.Grow(4);
  table.ElementCount = 4;
  SetArc(table[0], 50.0 - h, 50.0 + h, 50.0 - h, 50.0 - h, 50.0, 50.0, 10.0);
  SetLine(table[1], 50.0 - h, 50.0 - h, 70.0 - h, 30.0 - h);
  SetLine(table[2], 70.0 - h, 30.0 - h, 70.0 - h, 70.0 + h);
  SetLine(table[3], 70.0 - h, 70.0 + h, 50.0 - h, 50.0 + h);
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "walked backwards" : "walked forwards");
    double x = 51.0, y = 50.0;
    EXPECT_FALSE(MirrorToPointAcrossArcCentre(table, 0, 3, 0, 3.0, reversed, true, x, y));
    EXPECT_EQ(x, 51.0);
    EXPECT_EQ(y, 50.0);
  }
}

// The same R10 arc, the side before it flaring out as above to a right side
// at x = 62.93, but the side after it running straight along y = 42.93:
// under a radius of 3 the path's circle of radius 7 dips into that side's
// wall below the centre. From the foot to the right of the centre the way
// round onto the arc is clear, but the closing joint comes back onto the
// circle at the arc's start and goes on round over its path and past its
// end to the foot, through that wall (the run stopped there with error
// 2069). The TO point is mirrored onto the arc's side; one outside the
// path's circle would stand in the arc's wall there and comes down on the
// foot across the centre instead.
TEST(InsideCornerLeadTest, ATOPointAcrossAnArcsCentreWhoseClosingWayRoundMeetsAWallIsMirrored) {
  struct Case {
    const char* name;
    double x, movedX;
  };
  const Case cases[] = {
      {"1 past the centre", 51.0, 49.0},
      {"8 past the centre, outside the path's circle", 58.0, 43.0},
  };
  const double h = 10.0 / std::sqrt(2.0);
  ElementTable table;
  table.Grow(4);
  table.ElementCount = 4;
  SetArc(table[0], 50.0 - h, 50.0 + h, 50.0 - h, 50.0 - h, 50.0, 50.0, 10.0);
  SetLine(table[1], 50.0 - h, 50.0 - h, 70.0 - h, 50.0 - h);
  SetLine(table[2], 70.0 - h, 50.0 - h, 70.0 - h, 70.0 + h);
  SetLine(table[3], 70.0 - h, 70.0 + h, 50.0 - h, 50.0 + h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double x = c.x, y = 50.0;
    EXPECT_TRUE(MirrorToPointAcrossArcCentre(table, 0, 3, 0, 3.0, false, true, x, y));
    EXPECT_NEAR(x, c.movedX, 1e-9);
    EXPECT_NEAR(y, 50.0, 1e-9);
  }
}

// A pocket whose left wall is a short R10 arc about (50, 50) from 170 to
// 190 degrees, the sides either side of it leaving it tangent, and a spike
// on the right side at (56, 43.5) that reaches into the arc's path (the
// circle of 7 under a radius of 3) at -47 degrees. A TO point 1 from the
// centre: the way round from its foot onto the arc's start is clear, the
// way from the start on over the arc and round to the foot runs into the
// spike. That way is the close's only where the walk closes round to the
// foot: at 0 degrees, 170 past the arc's end, it does, and the point is
// mirrored onto the arc's side, to its middle. At 70 degrees, 100 before
// the arc's start and in the third of the undrawn part next to it, the
// walk ends on the last side and never goes round there: the tool comes
// down at the TO point as given (mirrored, it came down on the arc's path
// beside the wall instead).
TEST(InsideCornerLeadTest, ATOPointAcrossAShortArcsCentreIsMirroredOnlyWhereTheWalkClosesRoundToItsFoot) {
  constexpr double kPi = 3.14159265358979323846;
  struct Case {
    const char* name;
    double degrees;
    bool moved;
  };
  const Case cases[] = {
      {"foot 170 degrees past the arc's end", 0.0, true},
      {"foot 100 degrees before the arc's start", 70.0, false},
  };
  auto onCircle = [&](double r, double degrees) {
    const double a = degrees * kPi / 180.0;
    return std::array<double, 2>{50.0 + r * std::cos(a), 50.0 + r * std::sin(a)};
  };
  const auto start = onCircle(10.0, 170.0), end = onCircle(10.0, 190.0);
  // 30 along the tangents at the arc's ends.
  const double tx = 30.0 * std::sin(10.0 * kPi / 180.0), ty = 30.0 * std::cos(10.0 * kPi / 180.0);
  const double bottom = end[1] - ty, top = start[1] + ty;
  ElementTable table;
  table.Grow(8);
  table.ElementCount = 8;
  SetArc(table[0], start[0], start[1], end[0], end[1], 50.0, 50.0, 10.0);
  SetLine(table[1], end[0], end[1], end[0] + tx, bottom);
  SetLine(table[2], end[0] + tx, bottom, 80.0, bottom);
  SetLine(table[3], 80.0, bottom, 56.0, 43.5);
  SetLine(table[4], 56.0, 43.5, 80.0, 60.0);
  SetLine(table[5], 80.0, 60.0, 80.0, top);
  SetLine(table[6], 80.0, top, start[0] + tx, top);
  SetLine(table[7], start[0] + tx, top, start[0], start[1]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto to = onCircle(1.0, c.degrees);
    double x = to[0], y = to[1];
    EXPECT_EQ(MirrorToPointAcrossArcCentre(table, 0, 7, 0, 3.0, false, true, x, y), c.moved);
    const auto expected = c.moved ? onCircle(1.0, 180.0) : to;
    EXPECT_NEAR(x, expected[0], 1e-9);
    EXPECT_NEAR(y, expected[1], 1e-9);
  }
}

// A pocket whose first element is an R5 arc bulging in from its bottom
// side, a side rising at 60 degrees after it from an inside corner; a tool
// of radius 5. A TO point within the arc's sweep, 24 from its centre near
// the side: the lead through the centre meets the arc's path 3.7 from the
// side's wall, past where the two paths cross, and the contour is entered
// beside the side instead (the cut was refused with error 2007). Nearer
// the middle of the sweep the foot is clear, and the arc is entered.
TEST(InsideCornerLeadTest, ATOPointOverTheFirstArcWhoseFootLiesInTheNextWallIsEnteredBesideTheNext) {
  struct Case {
    const char* name;
    double x, y;
    int entered;
  };
  const Case cases[] = {
      {"foot in the rising side's wall", 18.2, 19.55, 1},
      {"foot clear of the walls", 10.0, 17.0, 0},
  };
  const double topY = 25.0 * std::sqrt(3.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(5);
    table.ElementCount = 5;
    NcElement& arc = table[0];
    arc.code = kCodeArc;
    arc.d1 = -5.0;                 // clockwise
    arc.d2 = 6.0, arc.d3 = 0.0;    // start
    arc.d4 = 14.0, arc.d5 = 0.0;   // end
    arc.d6 = 10.0, arc.d7 = -3.0;  // centre
    SetLine(table[1], 14.0, 0.0, 39.0, topY);
    SetLine(table[2], 39.0, topY, -60.0, topY);
    SetLine(table[3], -60.0, topY, -60.0, 0.0);
    SetLine(table[4], -60.0, 0.0, 6.0, 0.0);
    double x = c.x, y = c.y;
    EXPECT_EQ(EntryBesideToPoint(table, 0, 4, false, 5.0, x, y), c.entered);
  }
}

// An L-shaped pocket whose first element is an R1 round turning left out
// of the sharp corner (30, 30) of its inner step, where the wall turns
// right by 120 degrees; after the round the wall runs north, along a side
// or round an R20 arc turning left. With a tool of radius 3 the round is
// consumed. A TO point 8 from that corner, beside no element, before the
// start of the side or arc: the lead aimed at the round meets no path of
// it, and the contour is entered on the side or arc after it, the TO point
// moved along it, its distance kept, to stand over its start, or on round
// the arc until the foot on its path keeps clear of the corner (the cut was
// refused with error 2007). Farther before it than the radius, where no
// other entry serves, the arc is still entered so, the TO point brought
// there by a straight way that keeps clear (the lead aimed at the round
// found no crossing, error 2016); before the side it stays refused, the
// way from the moved point to the side's path running into the corner's
// wall.
void PocketWithRoundAfterSharpCorner(ElementTable& table, bool arcAfter, double& cx, double& cy) {
  constexpr double kPi = 3.14159265358979323846;
  table.Grow(7);
  table.ElementCount = 7;
  cx = 30.0 + std::cos(150.0 * kPi / 180.0);
  cy = 30.0 + std::sin(150.0 * kPi / 180.0);
  NcElement& round = table[0];
  round = NcElement{};
  round.code = kCodeArc;
  round.d1 = 1.0;
  round.d2 = 30.0, round.d3 = 30.0;
  round.d4 = cx + 1.0, round.d5 = cy;
  round.d6 = cx, round.d7 = cy;
  const double topY = arcAfter ? cy + 20.0 : 60.0, topX = arcAfter ? cx - 19.0 : cx + 1.0;
  if (arcAfter) {
    NcElement& arc = table[1];
    arc = NcElement{};
    arc.code = kCodeArc;
    arc.d1 = 20.0;
    arc.d2 = cx + 1.0, arc.d3 = cy;
    arc.d4 = topX, arc.d5 = topY;
    arc.d6 = cx - 19.0, arc.d7 = cy;
  } else {
    SetLine(table[1], cx + 1.0, cy, topX, topY);
  }
  SetLine(table[2], topX, topY, 0.0, topY);
  SetLine(table[3], 0.0, topY, 0.0, 0.0);
  SetLine(table[4], 0.0, 0.0, 60.0, 0.0);
  SetLine(table[5], 60.0, 0.0, 60.0, 30.0);
  SetLine(table[6], 60.0, 30.0, 30.0, 30.0);
}

TEST(InsideCornerLeadTest, APointBesideTheCornerBeforeAConsumedFirstRoundEntersOnTheElementAfterIt) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kRadius = 3.0;
  struct Case {
    const char* name;
    bool arcAfter;
    double degrees;  // from the corner, 8 away
    int entered;
  };
  const Case cases[] = {
      {"1.9 before the side's start", false, 190.0, 1},
      {"6.2 before the side's start", false, 225.0, 0},
      {"2.7 before the arc's start along its path", true, 190.0, 1},
      {"6.9 before the arc's start along its path", true, 225.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    double cx = 0.0, cy = 0.0;
    PocketWithRoundAfterSharpCorner(table, c.arcAfter, cx, cy);
    const double toX = 30.0 + 8.0 * std::cos(c.degrees * kPi / 180.0);
    const double toY = 30.0 + 8.0 * std::sin(c.degrees * kPi / 180.0);
    double x = toX, y = toY;
    EXPECT_EQ(EntryBesideToPoint(table, 0, 6, false, kRadius, x, y), c.entered);
    if (c.entered != 1) {
      EXPECT_EQ(x, toX);
      EXPECT_EQ(y, toY);
    } else if (!c.arcAfter) {
      EXPECT_NEAR(x, toX, 1e-9);
      EXPECT_NEAR(y, cy, 1e-9);
    } else {
      // Round the arc's centre (cx - 19, cy), at the TO point's distance
      // from it, past the arc's start, to where the foot on its path (the
      // circle of 17) keeps the radius from the corner.
      const double ax = cx - 19.0, ay = cy;
      EXPECT_NEAR(std::hypot(x - ax, y - ay), std::hypot(toX - ax, toY - ay), 1e-9);
      const double angle = std::atan2(y - ay, x - ax);
      EXPECT_GT(angle, 0.0);
      const double footX = ax + 17.0 * std::cos(angle), footY = ay + 17.0 * std::sin(angle);
      EXPECT_GE(std::hypot(footX - 30.0, footY - 30.0), kRadius - 0.001);
      EXPECT_LT(std::hypot(footX - 30.0, footY - 30.0), kRadius + 0.01) << "no farther round than the corner needs";
    }
  }
}

// A 60 x 40 pocket with a notch 10 wide and 10 deep in its bottom side
// between x 20 and 30, its first element a 0.2 chamfer at the corner (0, 0)
// that a tool of radius 3 consumes. Where the notch's mouth turns the wall
// away from the tool (an outside corner of the path at (20, 0)), a TO point
// past the end of the bottom side before the notch, by no more than the
// radius, is entered on that side: its lead meets the side's path beyond
// its end, clear of the notch's corner (the lead aimed at the chamfer was
// refused with error 2007), the TO point not moved. Farther than the radius
// past it, or before the start of the side after the notch, the point
// stands over no element, its nearest wall a corner of the notch's mouth:
// it is moved along the element after that corner (the notch's near side,
// the side after the notch) to stand over its start, and the walk closes
// round that corner onto it (a lead meeting the side's path before its
// start left the wall before the corner uncut).
TEST(InsideCornerLeadTest, APointInAnOutsideCornerPastASideEntersOnThatSide) {
  constexpr double kRadius = 3.0;
  struct Case {
    const char* name;
    double x, y;
    int entered;
    double enteredX, enteredY;  // the TO point moved along the side
  };
  const Case cases[] = {
      {"1.5 past the end of the side before the notch", 21.5, 4.0, 1, 21.5, 4.0},
      {"1.5 before the start of the side after the notch", 28.5, 4.0, 5, 30.0, 4.0},
      {"4 past the end of the side before the notch", 24.0, 4.0, 2, 24.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(9);
    table.ElementCount = 9;
    SetLine(table[0], 0.0, 0.2, 0.2, 0.0);
    SetLine(table[1], 0.2, 0.0, 20.0, 0.0);
    SetLine(table[2], 20.0, 0.0, 20.0, -10.0);
    SetLine(table[3], 20.0, -10.0, 30.0, -10.0);
    SetLine(table[4], 30.0, -10.0, 30.0, 0.0);
    SetLine(table[5], 30.0, 0.0, 60.0, 0.0);
    SetLine(table[6], 60.0, 0.0, 60.0, 40.0);
    SetLine(table[7], 60.0, 40.0, 0.0, 40.0);
    SetLine(table[8], 0.0, 40.0, 0.0, 0.2);
    double x = c.x, y = c.y;
    EXPECT_EQ(EntryBesideToPoint(table, 0, 8, false, kRadius, x, y), c.entered);
    EXPECT_NEAR(x, c.enteredX, 1e-9);
    EXPECT_NEAR(y, c.enteredY, 1e-9);
  }
}

// Pockets entered beside an element the TO point stands over whose path,
// where the lead meets it, still lies in the wall of the corner before it:
// the paths of that element and of what comes before it meet further on.
// Where the set-up's lead would be refused, the TO point moves on along
// the element to where the lead keeps clear, and the contour is entered
// there; the lead square to the first element met that element's line far
// past its end, and the cut-in was refused (over an R16.2 bulge after a
// round smaller than the tool, radius 6; over a side after a round the
// offset consumes, radius 8).
TEST(InsideCornerLeadTest, ALeadWhoseFootLiesInTheCornerBeforeTheElementBesideItMovesOnAlongThatElement) {
  struct Piece {
    double x0, y0, x1, y1, cx, cy, r;  // r 0 for a line
  };
  struct Case {
    const char* name;
    std::vector<Piece> pocket;
    double radius, x, y;
    int entered;
  };
  const Case cases[] = {
      {"an arc after a round smaller than the tool",
       {{-76.012045, -73.783595, -76.006581, -73.77522, 0, 0, 0},
        {-76.006581, -73.77522, -57.832997, -85.629651, 0, 0, 0},
        {-57.832997, -85.629651, -49.02823, -83.450143, 0, 0, 0},
        {-49.02823, -83.450143, -25.959697, -77.739822, 0, 0, 0},
        {-25.959697, -77.739822, -13.732922, -34.198881, 0, 0, 0},
        {-13.732922, -34.198881, -13.73656, -34.181521, 0, 0, 0},
        {-13.73656, -34.181521, -29.104688, -15.441989, 0, 0, 0},
        {-29.104688, -15.441989, -29.027365, -15.378577, 0, 0, 0},
        {-29.027365, -15.378577, -34.735893, -8.417732, 0, 0, 0},
        {-34.735893, -8.417732, -43.27414, -10.140809, 0, 0, 0},
        {-43.27414, -10.140809, -43.293922, -10.042785, 0, 0, 0},
        {-43.293922, -10.042785, -54.463179, -12.296817, 0, 0, 0},
        {-54.463179, -12.296817, -61.439755, -15.669405, 0, 0, 0},
        {-61.439755, -15.669405, -75.697067, -27.71363, 0, 0, 0},
        {-75.697067, -27.71363, -82.997788, -43.736582, -62.409522, -43.442718, 20.590363},
        {-82.997788, -43.736582, -82.658236, -67.525771, -73.382775, -55.496361, 15.190157},
        {-82.658236, -67.525771, -82.220479, -69.206407, -79.013483, -67.473748, 3.645125},
        {-82.220479, -69.206407, -81.004944, -70.526782, -79.013483, -67.473748, 3.645125},
        {-81.004944, -70.526782, -76.012045, -73.783595, -87.184572, -85.456159, -16.157788}},
       6.0, -77.26994067, -62.85575448, 18},
      {"a side after a round the offset consumes",
       {{-26.855527, 53.664146, -33.497025, 56.305859, 0, 0, 0},
        {-33.497025, 56.305859, -100.649427, 50.431491, 0, 0, 0},
        {-100.649427, 50.431491, -97.719299, 21.985243, 0, 0, 0},
        {-97.719299, 21.985243, -93.248733, -21.415867, 0, 0, 0},
        {-93.248733, -21.415867, -92.335736, -22.996297, 0, 0, 0},
        {-92.335736, -22.996297, -65.343785, -42.50074, -42.19229, 17.967451, 64.748698},
        {-65.343785, -42.50074, -16.374414, -36.773831, 0, 0, 0},
        {-16.374414, -36.773831, -8.431675, -35.818726, 0, 0, 0},
        {-8.431675, -35.818726, -8.119517, -36.209244, -0.536146, -29.827503, 9.911314},
        {-8.119517, -36.209244, 8.58015, -33.716885, -0.536146, -29.827503, 9.911314},
        {8.58015, -33.716885, 12.826916, -28.101294, 7.988142, -28.855587, 4.897212},
        {12.826916, -28.101294, 5.812819, 16.89394, 0, 0, 0},
        {5.812819, 16.89394, -16.24277, 41.718844, 0, 0, 0},
        {-16.24277, 41.718844, -26.855527, 53.664146, -27.118743, 42.743211, 10.924107}},
       8.0, 1.876484549, -27.89898153, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    const int count = static_cast<int>(c.pocket.size());
    table.Grow(count);
    table.ElementCount = count;
    for (int i = 0; i < count; ++i) {
      const Piece& p = c.pocket[i];
      if (p.r == 0.0) {
        SetLine(table[i], p.x0, p.y0, p.x1, p.y1);
      } else {
        SetArc(table[i], p.x0, p.y0, p.x1, p.y1, p.cx, p.cy, p.r);
      }
    }
    double x = c.x, y = c.y;
    const int entered = EntryMovedOnBesideToPoint(table, 0, count - 1, false, c.radius, x, y);
    EXPECT_EQ(entered, c.entered);
    if (entered == c.entered) {
      EXPECT_TRUE(LeadToElementKeepsClear(table, 0, count - 1, entered, false, c.radius, x, y));
    }
  }
}

// A pocket whose first element, a short side turning in from the bottom
// side, the offset consumes: the walk begins on that side's path, and the
// bottom side's path ends where it meets that path. Where that point lies
// past the short side's end, farther than the radius from it, the bottom
// side's wall on from there is reachable but never cut (a side of 0.02
// turned in by 60 degrees, a tool of radius 4: the paths meet 4.6 from
// it); where it lies beside the short side as drawn (a side of 3) or the
// bottom side is consumed too, nothing is left there.
TEST(InsideCornerLeadTest, AWalkBegunOnAConsumedSideKnowsTheWallBeforeItLeftUncut) {
  constexpr double kRadius = 4.0;
  struct Case {
    const char* name;
    double shortSide;
    bool bottomConsumed;
    bool left;
  };
  const Case cases[] = {
      {"paths meet past the short side's end", 0.02, false, true},
      {"paths meet beside the short side", 3.0, false, false},
      {"the bottom side consumed too", 0.02, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double vx = 0.5 * c.shortSide, vy = 0.5 * std::sqrt(3.0) * c.shortSide;
    ElementTable table;
    table.Grow(6);
    table.ElementCount = 6;
    SetLine(table[0], 0.0, 0.0, vx, vy);
    SetLine(table[1], vx, vy, 50.0, vy);
    SetLine(table[2], 50.0, vy, 50.0, 60.0);
    SetLine(table[3], 50.0, 60.0, -50.0, 60.0);
    SetLine(table[4], -50.0, 60.0, -50.0, 0.0);
    SetLine(table[5], -50.0, 0.0, 0.0, 0.0);
    table[0].flags = kConsumedMark;
    if (c.bottomConsumed) table[5].flags = kConsumedMark;
    EXPECT_EQ(WallLeftBeforeConsumedStart(table, 0, 5, 0, false, kRadius), c.left);
  }
}

// A boss's corner of two short sides (0.0057, then 0.006, which the offset
// consumes) before an R8.31 hollow, a tool of radius 8 outside, walked
// clockwise from the consumed side: the sides' paths meet 0.995 from the
// hollow's centre, 0.68 in its wall, so the closing joint onto the consumed
// side would cut into the hollow. Where the side after the joint runs on
// straight, or the side before is consumed too, that crossing decides
// nothing.
TEST(InsideCornerLeadTest, AClosingJointOntoAConsumedSideKnowsWhenItEndsInTheNextWall) {
  constexpr double kRadius = 8.0;
  struct Case {
    const char* name;
    bool hollowAfter;
    bool beforeConsumed;
    bool inWall;
  };
  const Case cases[] = {
      {"the sides' paths meet in the hollow's wall", true, false, true},
      {"a side straight on after the joint", false, false, false},
      {"the side before consumed too", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(3);
    table.ElementCount = 3;
    SetLine(table[0], 40.447996, -0.873273, 40.447135, -0.867335);
    if (c.hollowAfter) {
      SetArc(table[1], 40.447135, -0.867335, 26.031477, -2.957241, 33.814753, -5.881582, 8.314515);
    } else {
      SetLine(table[1], 40.447135, -0.867335, 34.416, 7.114);
    }
    SetLine(table[2], 40.452528, -0.876658, 40.447996, -0.873273);
    table[0].flags = kConsumedMark;
    if (c.beforeConsumed) table[2].flags = kConsumedMark;
    EXPECT_EQ(ConsumedJointInNextWall(table, 0, 2, 0, false, kRadius), c.inWall);
  }
}

// A pocket's V whose bottom is a 0.014 side and a 0.98 side, both consumed
// under a radius of 5, before an R23.45 arc, walked from the 0.014 side: the
// last side's path meets the 0.014 side's 4.51 from the V's far tip, where
// the 0.98 side meets the arc, so the closing joint onto the consumed side
// would cut into that tip though the element right after it is consumed
// too. Where the side before is consumed too, this joint decides nothing.
TEST(InsideCornerLeadTest, AClosingJointOntoAConsumedSideKnowsTheWallsOfTheRunAfterIt) {
  constexpr double kRadius = 5.0;
  struct Case {
    const char* name;
    bool beforeConsumed;
    bool inWall;
  };
  const Case cases[] = {
      {"the crossing in the far tip's wall", false, true},
      {"the side before consumed too", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(4);
    table.ElementCount = 4;
    SetLine(table[0], -48.454954, 27.547484, -48.440824, 27.548062);
    SetLine(table[1], -48.440824, 27.548062, -47.770005, 28.276143);
    SetArc(table[2], -47.770005, 28.276143, -38.935931, 20.136849, -27.990305, 40.880533, 23.454363);
    SetLine(table[3], -54.041995, 32.695117, -48.454954, 27.547484);
    table[0].flags = kConsumedMark;
    table[1].flags = kConsumedMark;
    if (c.beforeConsumed) table[3].flags = kConsumedMark;
    EXPECT_EQ(ConsumedJointInNextWall(table, 0, 3, 0, false, kRadius), c.inWall);
  }
}

// A pocket's 0.19 first side, consumed under a radius of 5, between its
// last side and an R24.6 arc at an outside corner: the side's path crosses
// the arc's path 0.59 and 7.27 along it, and the last side's path meets it
// 0.84 along. With the lead's foot between the two crossings the walk goes
// on to the far one, and neither that way nor the closing joint onto the
// side comes near the arc's wall before it; with the foot before the first
// crossing the walk comes onto the arc there and nothing is left. Where the
// side before is consumed too, this joint decides nothing.
TEST(InsideCornerLeadTest, AWalkBegunOnAConsumedSideKnowsTheNextArcsWallItPassesBy) {
  constexpr double kRadius = 5.0;
  struct Case {
    const char* name;
    double toX, toY;  // the TO point
    bool lastConsumed;
    bool left;
  };
  const Case cases[] = {
      {"foot between the crossings", -5.490256, -12.824921, false, true},
      {"foot before the first crossing", -28.0, -50.0, false, false},
      {"the side before consumed too", -5.490256, -12.824921, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(6);
    table.ElementCount = 6;
    SetLine(table[0], -28.514873, -61.882346, -28.337502, -61.9479);
    SetArc(table[1], -28.337502, -61.9479, -5.408583, -62.459452, -16.386897, -40.413494, 24.628187);
    SetLine(table[2], -5.408583, -62.459452, -5.408583, -20.0);
    SetLine(table[3], -5.408583, -20.0, -47.507259, -20.0);
    SetLine(table[4], -47.507259, -20.0, -47.507259, -46.343109);
    SetLine(table[5], -47.507259, -46.343109, -28.514873, -61.882346);
    table[0].flags = kConsumedMark;
    if (c.lastConsumed) table[5].flags = kConsumedMark;
    EXPECT_EQ(WallLeftBehindConsumedHeadPath(table, 0, 5, 0, false, kRadius, c.toX, c.toY), c.left);
  }
}

// An open contour: a short arc coming down onto the origin, then a side
// along y = 0 to x = 50; a tool of radius 3 on the side of y > 0. The arc
// is clockwise about (-10, 0) (radius 10, its path 13 out, lying 1.1 to
// 2.6 above the side: in the side's wall), or counter-clockwise about
// (2, 0) (radius 2, turned inside out). The lead through the TO point and
// the arc's centre meets the arc's path in the side's wall, and is aimed
// at the side instead, where the TO point stands over it, or past its end
// on the tool's side: the side ends the contour, and the tool goes round
// that end freely. Walked backwards, the table holds the same pieces the
// other way round.
TEST(InsideCornerLeadTest, AnOpenContoursLeadMeetingTheFirstPathInAWallEntersOnTheSecond) {
  constexpr double kRadius = 3.0;
  struct Case {
    const char* name;
    bool insideOut, reversed;
    double x, y;  // the TO point
    bool second;  // entered on the side
  };
  const Case cases[] = {
      {"foot in the side's wall", false, false, 20.0, 6.0, true},
      {"foot in the side's wall, walked backwards", false, true, 20.0, 6.0, true},
      {"first arc turned inside out", true, false, 20.0, 6.0, true},
      {"foot on the first arc's path clear", false, false, 20.0, 40.0, false},
      // Nothing after the side (refused with error 2016).
      {"TO point beyond the side's end", false, false, 60.0, 6.0, true},
      {"TO point beyond the side's end, walked backwards", false, true, 60.0, 6.0, true},
      {"TO point beyond the side's end on the part's side", false, false, 60.0, -6.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(2);
    table.ElementCount = 2;
    const double cx = c.insideOut ? 2.0 : -10.0, r = c.insideOut ? 2.0 : 10.0;
    const double a = c.insideOut ? 170.0 : 5.7, t = a * 3.141592653589793 / 180.0;
    const double sx = cx + (c.insideOut ? -1.0 : 1.0) * r * std::fabs(std::cos(t)), sy = r * std::sin(t);
    NcElement& arc = table[c.reversed ? 1 : 0];
    arc.code = kCodeArc;
    arc.d6 = cx, arc.d7 = 0.0;
    if (c.reversed) {
      arc.d1 = c.insideOut ? -r : r;
      arc.d2 = 0.0, arc.d3 = 0.0, arc.d4 = sx, arc.d5 = sy;
      SetLine(table[0], 50.0, 0.0, 0.0, 0.0);
    } else {
      arc.d1 = c.insideOut ? r : -r;
      arc.d2 = sx, arc.d3 = sy, arc.d4 = 0.0, arc.d5 = 0.0;
      SetLine(table[1], 0.0, 0.0, 50.0, 0.0);
    }
    const int side = c.reversed ? 0 : 1;
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 1, c.reversed, c.reversed ? -kRadius : kRadius, c.x, c.y),
              c.second ? side : -1);
  }
}

// An open contour: an R1.6 first arc that a radius of 3 turns inside out, a
// 2.4 side tangent after it, and a long side turning right by 90 degrees at
// the side's end, an outside corner. A TO point 4 past the side's end,
// nearer its line than the radius on the tool's side, stands before the
// long side's start: the lead through the arc's centre runs parallel to the
// side and meets no path (error 2016), and the lead square to the side
// meets its path past its end, clear; the tool runs back along it from
// there.
TEST(InsideCornerLeadTest, AnOpenContoursLeadEntersTheSideAfterAnInsideOutArcFarPastItsEnd) {
  constexpr double kRadius = 3.0;
  struct Case {
    const char* name;
    double across;  // off the side's line, to the tool's side
  };
  const Case cases[] = {
      {"1.6 off the side's line", 1.6},
      {"0.5 off the side's line", 0.5},
      {"beyond the side's path", 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(3);
    table.ElementCount = 3;
    SetArc(table[0], -55.431799, -46.747447, -53.36518, -47.668906, -53.93776, -46.174867, 1.6);
    SetLine(table[1], -53.36518, -47.668906, -51.124122, -46.810035);
    SetLine(table[2], -51.124122, -46.810035, -45.427843, -61.673386);
    const double ux = table[1].d2, uy = table[1].d3;
    const double x = -51.124122 + 4.0 * ux - c.across * uy, y = -46.810035 + 4.0 * uy + c.across * ux;
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 2, false, kRadius, x, y), 1);
  }
}

// An open contour: an R1 arc that a radius of 3 turns inside out, from
// (-1, 3) counter-clockwise about (0, 3) down onto (0, 2); a clockwise R2
// arc about the origin on to (2, 0), whose path (R5) the tool goes round
// outside; a side turning 45 degrees to the right from there. A TO point
// 15 degrees past the R2 arc's end, in the corner the tool goes round to
// the side, stands over no element: the lead aimed at the R2 arc meets its
// path on the way round that corner, clear, and the walk begins on the arc.
// Where the side turns the other way the TO point stands over the side.
TEST(InsideCornerLeadTest, AnOpenContoursLeadEntersAnArcPastItsEndAtTheOutsideCornerAfterIt) {
  constexpr double kRadius = 3.0;
  constexpr double kPi = 3.141592653589793;
  struct Case {
    const char* name;
    double sideTurn;  // degrees, positive to the left
    double toAngle, toOut;  // the TO point about the origin
    int entered;
    bool noSide = false;  // the R2 arc ends the contour
  };
  const Case cases[] = {
      {"past the arc's end at the outside corner", -45.0, -15.0, 6.0, 1},
      {"over the arc", -45.0, 45.0, 6.0, 1},
      {"the side turning left: over the side", 45.0, -15.0, 10.0, 2},
      // Nothing after the arc: the tool goes round its drawn end freely
      // (refused with error 2007).
      {"past the end of the contour's last arc", 0.0, -15.0, 6.0, 1, true},
      {"half a turn past the end of the contour's last arc", 0.0, -135.0, 6.0, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(3);
    table.ElementCount = c.noSide ? 2 : 3;
    NcElement& first = table[0];
    first.code = kCodeArc;
    first.d1 = 1.0;
    first.d2 = -1.0, first.d3 = 3.0, first.d4 = 0.0, first.d5 = 2.0, first.d6 = 0.0, first.d7 = 3.0;
    NcElement& arc = table[1];
    arc.code = kCodeArc;
    arc.d1 = -2.0;
    arc.d2 = 0.0, arc.d3 = 2.0, arc.d4 = 2.0, arc.d5 = 0.0, arc.d6 = 0.0, arc.d7 = 0.0;
    // Heading down at the arc's end, then turned.
    const double heading = (-90.0 + c.sideTurn) * kPi / 180.0;
    SetLine(table[2], 2.0, 0.0, 2.0 + 20.0 * std::cos(heading), 20.0 * std::sin(heading));
    const double t = c.toAngle * kPi / 180.0;
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, c.noSide ? 1 : 2, false, kRadius, c.toOut * std::cos(t),
                                        c.toOut * std::sin(t)),
              c.entered);
  }
}

// An open contour beginning with two sides of 0.006 at a sharp corner,
// their paths 0.004 within each other's walls under a radius of 5, then a
// long side met at an outside corner. A TO point square to the first
// side, 7 before the long side's start, stands over no element: the lead
// aimed at the first side meets its path in a wall, and the walk begins
// on the long side, the lead meeting its path before the side's start.
// One beside the head but across the long side's line from the tool is
// not entered there.
TEST(InsideCornerLeadTest, AnOpenContoursLeadEntersTheSideAfterAShortHeadBeforeItsStart) {
  struct Case {
    const char* name;
    double x, y;  // the TO point
    int entered;
  };
  const Case cases[] = {
      {"before the long side's start", -0.649868, -3.460949, 2},
      {"across the long side's line", 8.0, -16.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(4);
    table.ElementCount = 4;
    SetLine(table[0], 8.755373, -6.858219, 8.757295, -6.852898);
    SetLine(table[1], 8.757295, -6.852898, 8.754747, -6.847467);
    SetLine(table[2], 8.754747, -6.847467, 21.202312, -1.007108);
    SetLine(table[3], 21.202312, -1.007108, 21.309917, -0.8661);
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 3, false, 5.0, c.x, c.y), c.entered);
  }
}

// An open contour (as walked): an R12.15 first hollow and a 4.0 side whose
// paths lie in each other's walls under a radius of 5, the side meeting an
// R12.17 hollow at an outside corner. A TO point 5.3 past the side's end
// and 3.8 off its line, before the second hollow's start, stands over no
// element, and the side's path back from past its end runs into the first
// hollow's wall: the walk begins on the second hollow, the lead through its
// centre meeting its path before its start. One farther out, whose lead
// through the centre passes 3.2 from the side's end, is not entered there.
// An open contour (as walked): a 0.14 and a 1.1 side, then an R0.8 round
// the 1.1 side runs on into at an outside corner, and a long side. A TO
// point within the round's sweep: the lead square to the first side meets
// its path in the round's wall, and the 1.1 side's path keeps clear from
// its end; the walk begins on the round, the tool running back round its
// path and along the side's, where the side runs on into the round. Where
// the head is turned about the round's start, so that the side meets the
// round at an outside corner, the side's path no longer goes on from the
// round's: the walk begins on the side, past whose end the TO point stands,
// and not on the round.
TEST(InsideCornerLeadTest, AnOpenContoursLeadEntersTheArcAfterAShortHead) {
  constexpr double kPi = 3.141592653589793;
  struct Case {
    const char* name;
    bool round;        // the contour with the round, else the one with the hollow
    double headTurn;   // degrees the round's head is turned about the round's start, positive to the left
    double x, y;       // the TO point
    int entered;
  };
  const Case cases[] = {
      {"in the outside corner before the arc", false, 0.0, 6.423503, 5.670807, 2},
      {"its lead passing the side's end", false, 0.0, 6.84, 11.55, -1},
      {"over the round the side runs on into", true, 0.0, 95.805702, 2.314843, 2},
      {"past the side meeting the round at an outside corner", true, 10.0, 95.805702, 2.314843, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(7);
    table.ElementCount = 7;
    if (c.round) {
      // The head turned about (86.802278, 0.116638), where the round begins.
      const double t = c.headTurn * kPi / 180.0;
      auto turned = [&](double x, double y) {
        const double dx = x - 86.802278, dy = y - 0.116638;
        return std::array<double, 2>{86.802278 + dx * std::cos(t) - dy * std::sin(t),
                                     0.116638 + dx * std::sin(t) + dy * std::cos(t)};
      };
      const auto a = turned(85.903707, 0.918243), b = turned(85.923458, 0.778207);
      SetLine(table[0], a[0], a[1], b[0], b[1]);
      SetLine(table[1], b[0], b[1], 86.802278, 0.116638);
      SetArc(table[2], 86.802278, 0.116638, 86.960279, -1.003646, 86.321137, -0.522504, -0.8);
      SetLine(table[3], 86.960279, -1.003646, 80.856603, -9.111691);
      SetArc(table[4], 80.856603, -9.111691, 48.943949, -16.661677, 72.132197, -43.454925, 35.434065);
      SetArc(table[5], 48.943949, -16.661677, 46.644347, -16.60948, 47.894265, -12.224817, -4.559338);
      SetLine(table[6], 46.644347, -16.60948, 32.470317, -12.568948);
    } else {
      SetArc(table[0], -1.040374, 12.392404, -3.216522, 8.49202, 8.299042, 4.624384, 12.147708);
      SetLine(table[1], -3.216522, 8.49202, -0.085493, 6.00271);
      SetArc(table[2], -0.085493, 6.00271, -13.933603, -11.415304, -3.158105, -5.768368, 12.165494);
      SetLine(table[3], -13.933603, -11.415304, -16.802156, -11.813362);
      SetLine(table[4], -16.802156, -11.813362, -49.548497, 11.728708);
      SetArc(table[5], -49.548497, 11.728708, -48.379395, 15.325162, -48.389873, 13.340321, -1.98487);
      SetArc(table[6], -48.379395, 15.325162, -30.81364, 17.048116, -24.309606, -139.665595, -156.84862);
    }
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 6, false, 5.0, c.x, c.y), c.entered);
  }
}

// An open contour walked backwards (as walked): a 0.14 side and a 9.9 side
// at an inside corner, then an R12.7 arc the side meets at an inside
// corner, the TO point over the side and over the arc. Under a radius of 6
// the 9.9 side's path lies in the walls at both its ends but keeps clear
// along its middle: the walk is not begun on the arc past it, whose wall
// there would be reached from nowhere. Under a radius of 5 the lead square
// to the side meets its path clear of the walls: the walk begins on the
// side.
TEST(InsideCornerLeadTest, AnOpenContoursLeadDoesNotPassASideWhosePathKeepsClearBetweenItsEnds) {
  struct Case {
    const char* name;
    double radius;
    int entered;
  };
  const Case cases[] = {
      {"the side's path clear only between its ends", 6.0, -1},
      {"the side's foot clear", 5.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(3);
    table.ElementCount = 3;
    SetLine(table[0], -74.286596, 92.358531, -74.360877, 92.478874);
    SetLine(table[1], -74.360877, 92.478874, -83.994713, 94.758919);
    SetArc(table[2], -83.994713, 94.758919, -88.51448, 75.661621, -78.402981, 83.352024, 12.703728);
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 2, false, c.radius, -83.64706017, 86.58084024), c.entered);
  }
}

// Open contours whose first elements the tool cannot reach, as walked,
// the tool on the left. First: a 0.01 first arc at the inside
// corner before a 0.5 piece of an R60.4 arc and the rest of that arc under
// a radius of 4; the piece's path keeps clear at its far end only, and the
// TO point stands over the rest of the arc: the walk begins there, the run
// back round the circle's path taking in the piece. Where the piece lies
// on another circle (its centre moved), its path is no longer the arc's,
// and the arc is not entered. Second: five first elements that
// close a neck 5.5 across under a radius of 5, the TO point 0.7 over the
// side after them: the walk begins on that side.
TEST(InsideCornerLeadTest, AnOpenContoursLeadEntersPastAHeadTheToolCannotReach) {
  struct Case {
    const char* name;
    bool neck;            // the second contour (the neck), else the first
    double pieceShift;    // how far the 0.5 piece's centre is moved
    int entered;
  };
  const Case cases[] = {
      {"a piece of the arc before it", false, 0.0, 2},
      {"a piece of another circle before it", false, 0.5, -1},
      {"over the side after the neck", true, 0.0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    if (!c.neck) {
      table.Grow(4);
      table.ElementCount = 4;
      SetArc(table[0], -83.927238, 47.890942, -83.919253, 47.896962, -69.863848, 29.246235, -23.353887);
      SetArc(table[1], -83.919253, 47.896962, -83.752372, 48.368289, -26.901184 + c.pieceShift, 27.973981,
             -60.398554);
      SetArc(table[2], -83.752372, 48.368289, -32.511411, 88.111413, -26.901184, 27.973981, -60.398554);
      SetLine(table[3], -32.511411, 88.111413, 29.220059, 64.496485);
      EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 3, false, 4.0, -89.3469144, 55.07614262), c.entered);
      continue;
    }
    table.Grow(7);
    table.ElementCount = 7;
    SetLine(table[0], 13.652266, -46.746181, 14.792944, -45.910207);
    SetLine(table[1], 14.792944, -45.910207, 24.049923, -47.337188);
    SetArc(table[2], 24.049923, -47.337188, 24.536672, -44.177442, 29.736031, -46.59575, -5.734244);
    SetArc(table[3], 24.536672, -44.177442, 22.740007, -41.680497, 22.411469, -43.811758, 2.156435);
    SetLine(table[4], 22.740007, -41.680497, 14.625963, -40.429702);
    SetLine(table[5], 14.625963, -40.429702, 18.807005, -13.306835);
    SetLine(table[6], 18.807005, -13.306835, -32.823096, -5.347957);
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 6, false, 5.0, 7.741035426, -38.68036715), c.entered);
  }
}

// An open contour (as walked): a 1.2 first side and an R0.8 round a radius
// of 5 turns inside out, both in the wall of an R5.67 hollow of three
// pieces, then a long side. The TO point stands 0.45 from the hollow's
// centre over its last piece, 12.3 along the contour, past the two radii
// within which a head is passed: the pieces of one circle begun within them
// are looked at whole, and the walk begins on the last piece, the run back
// round the hollow's path taking in the others. Where the first two pieces
// lie on another circle (their centre moved), their path is not the last
// piece's, and it is not entered.
// Under a radius of 3 or 4 the TO point stands 17 or 12 degrees past the
// last arc's end, at the outside corner before the long side: the last
// arc is entered there too, the tool running back round the hollow's
// path (the lead square to the first side met its path in the hollow's
// wall, and the walk was refused).
TEST(InsideCornerLeadTest, AnOpenContoursLeadEntersAHollowsLastPiecePastTheHead) {
  struct Case {
    const char* name;
    double pieceShift;  // how far the first two pieces' centre is moved
    double radius, x, y;
    int entered;
  };
  const Case cases[] = {
      {"pieces of the hollow's circle before it", 0.0, 5.0, -53.19106825, -20.16737665, 4},
      {"pieces of another circle before it", 0.5, 5.0, -53.19106825, -20.16737665, -1},
      {"past the last arc's end, radius 3", 0.0, 3.0, -52.76331782, -18.62561481, 4},
      {"past the last arc's end, radius 4", 0.0, 4.0, -52.97719304, -19.39649573, 4},
      {"past the end of an arc of another circle, radius 4", 0.5, 4.0, -52.97719304, -19.39649573, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(7);
    table.ElementCount = 7;
    SetLine(table[0], -54.90207, -26.334424, -53.745748, -26.655237);
    SetArc(table[1], -53.745748, -26.655237, -52.761366, -26.099577, -53.531873, -25.884356, 0.8);
    SetArc(table[2], -52.761366, -26.099577, -49.863598, -24.816191, -53.519137 + c.pieceShift, -20.475457, 5.67494);
    SetArc(table[3], -49.863598, -24.816191, -48.082415, -18.848497, -53.519137 + c.pieceShift, -20.475457, 5.67494);
    SetArc(table[4], -48.082415, -18.848497, -49.97199, -16.045707, -53.519137, -20.475457, 5.67494);
    SetLine(table[5], -49.97199, -16.045707, -35.095108, 1.796988);
    SetArc(table[6], -35.095108, 1.796988, -28.846456, 9.291353, -33.490531, 6.811307, 5.264795);
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 6, false, c.radius, c.x, c.y), c.entered);
  }
}

// An open contour (as walked): an R16.7 first arc of 0.5 whose path lies in
// the wall of two pieces of an R12.02 circle after it, which run on tangent
// into a 9.46 side; the tool of radius 5 outside the arcs. The pieces' path
// keeps clear for its last 0.85, on from the side's path: the TO point over
// the side is entered there, and the tool reaches the pieces' wall by
// running back from the side's path round theirs. Where the side turns off
// at a corner instead, the pieces' path does not go on from the side's, and
// the entry stays refused.
TEST(InsideCornerLeadTest, AnOpenContoursLeadEntersASideThatArcsOfOneCircleRunOnInto) {
  constexpr double kPi = 3.141592653589793;
  struct Case {
    const char* name;
    double sideTurn;  // degrees the side is turned about its start, positive to the left
    int entered;
  };
  const Case cases[] = {
      {"the arcs running on tangent into the side", 0.0, 3},
      {"the side turning right at an outside corner", -10.0, -1},
      {"the side turning left at an inside corner", 10.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(4);
    table.ElementCount = 4;
    SetArc(table[0], -7.641027, 22.880645, -7.14416, 22.936365, -5.52963, 6.296138, -16.718369);
    SetArc(table[1], -7.14416, 22.936365, -6.224602, 23.979644, 2.318985, 15.522328, -12.021608);
    SetArc(table[2], -6.224602, 23.979644, -5.610663, 24.5578, 2.318985, 15.522328, -12.021608);
    const double t = c.sideTurn * kPi / 180.0, dx = 7.110128, dy = 6.23994;
    SetLine(table[3], -5.610663, 24.5578, -5.610663 + dx * std::cos(t) - dy * std::sin(t),
            24.5578 + dx * std::sin(t) + dy * std::cos(t));
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 3, false, 5.0, -8.903947, 32.800576), c.entered);
  }
}

// An open contour (as walked): a 0.5 first arc at the inside corner before
// an R5.92 hollow of three pieces, whose path lies in the hollow's wall
// under a radius of 3, then a side the hollow runs on into tangent. The TO
// point stands 0.014 past the hollow's end, over the side's start, 9.8
// along the contour (past the two radii within which a head is passed):
// the side is looked at with the pieces, and the walk begins on it, the
// tool running back round the hollow's path from there.
// Where the side turns off at a corner, the hollow's path does not go on
// from the side's: past the outside corner the walk begins on the last
// piece, and at an inside corner the entry stays refused.
TEST(InsideCornerLeadTest, AnOpenContoursLeadEntersASideAtItsTangentJointWithAHollowPastTheHead) {
  constexpr double kPi = 3.141592653589793;
  struct Case {
    const char* name;
    double sideTurn;  // degrees the side is turned about its start, positive to the left
    int entered;
  };
  const Case cases[] = {
      {"the hollow running on tangent into the side", 0.0, 4},
      {"the side turning right at an outside corner", -10.0, 3},
      {"the side turning left at an inside corner", 10.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(6);
    table.ElementCount = 6;
    SetArc(table[0], -4.714757, 79.196821, -4.28564, 79.45344, 11.1036, 53.232549, -30.403352);
    SetArc(table[1], -4.28564, 79.45344, -3.429637, 83.119275, -9.325575, 82.563166, 5.922106);
    SetArc(table[2], -3.429637, 83.119275, -4.049187, 85.252231, -9.325575, 82.563166, 5.922106);
    SetArc(table[3], -4.049187, 85.252231, -6.215848, 87.603101, -9.325575, 82.563166, 5.922106);
    const double t = c.sideTurn * kPi / 180.0, dx = -7.559902, dy = 4.664589;
    const double ex = -6.215848 + dx * std::cos(t) - dy * std::sin(t), ey = 87.603101 + dx * std::sin(t) + dy * std::cos(t);
    SetLine(table[4], -6.215848, 87.603101, ex, ey);
    SetLine(table[5], ex, ey, -20.597656, 81.211425);
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 5, false, 3.0, -8.044569998, 84.66238044), c.entered);
  }
}

// An open contour under a radius of 5: a 0.7 first side at 45 degrees, a
// side up from its end to y = 20 and a long side back along y = 20, both
// turns to the left, inside corners. The first side's path lies in the
// second's wall; the second's path keeps clear from about 2.7 up to 15,
// where it meets the third's. A TO point over the second side near its
// top: the lead square to the first side meets its path in the second's
// wall, and the lead square to the second side meets its path in the
// third's (refused with error 2007). The foot slides down the path to
// where it keeps clear, the TO point with it, and the walk begins on the
// second side; asked again from the moved point, as the walk asks, the
// same side and nothing moved.
TEST(InsideCornerLeadTest, AnOpenContoursLeadFootInTheWallOfTheCornerAtTheSidesEndSlidesOffIt) {
  constexpr double kRadius = 5.0;
  struct Case {
    const char* name;
    bool reversed;
    double y;       // the TO point's height, 10 left of the second side
    double movedY;  // where the TO point goes (its x kept)
  };
  const Case cases[] = {
      {"over the side near its top", false, 18.0, 15.0},
      {"over the side near its top, walked backwards", true, 18.0, 15.0},
      // The lead meets the path clear: nothing moves.
      {"over the side's clear middle", false, 10.0, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(3);
    table.ElementCount = 3;
    if (c.reversed) {
      SetLine(table[0], -30.0, 20.0, 0.5, 20.0);
      SetLine(table[1], 0.5, 20.0, 0.5, 0.5);
      SetLine(table[2], 0.5, 0.5, 0.0, 0.0);
    } else {
      SetLine(table[0], 0.0, 0.0, 0.5, 0.5);
      SetLine(table[1], 0.5, 0.5, 0.5, 20.0);
      SetLine(table[2], 0.5, 20.0, -30.0, 20.0);
    }
    const double offset = c.reversed ? -kRadius : kRadius, x = -9.5;
    std::array<double, 2> moved{};
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 2, c.reversed, offset, x, c.y, &moved), 1);
    EXPECT_NEAR(moved[0], x, 1e-9);
    EXPECT_LE(moved[1], c.movedY);
    EXPECT_GT(moved[1], c.movedY - 0.05);
    std::array<double, 2> again{};
    EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 2, c.reversed, offset, moved[0], moved[1], &again), 1);
    EXPECT_EQ(again, moved);
    // The walk's own ask moves nothing: from the TO point as given, a foot
    // in the wall is not entered on.
    if (c.movedY != c.y) {
      EXPECT_EQ(OpenEntryPastFirstElement(table, 0, 2, c.reversed, offset, x, c.y), -1);
    }
  }
}

// An open chain of two sides at a square inside corner, the tool on the
// inside: where both are shorter than the radius, every point of each
// side's path lies within the radius of the other's wall, the tool reaches
// neither, and nothing is left to cut (refused with error 2007 where the
// lead met the first side's path in the second's wall). Where both are
// long the tool reaches both and both stay. Where one is shorter than the
// radius, its whole path lies within the radius of the long side's wall:
// the tool, in the corner against the long side, touches the short one
// only at its free end, and leaves of it no more than an inside corner
// leaves: the short side goes, whichever end of the chain it is at, and the
// walk is along the long side only.
TEST(InsideCornerLeadTest, AnOpenChainOfTwoSidesTheToolReachesNeitherOfIsConsumedWhole) {
  struct Case {
    const char* name;
    double down, along;  // the sides' lengths
    bool downKept, alongKept;
  };
  const Case cases[] = {
      {"sides of 3.0 and 4.4", 3.0, 4.4, false, false},
      {"sides of 3.0 and 20", 3.0, 20.0, false, true},
      {"sides of 20 and 20", 20.0, 20.0, true, true},
      {"sides of 20 and 3.0", 20.0, 3.0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(2);
    table.ElementCount = 2;
    SetLine(table[0], 0.0, c.down, 0.0, 0.0);
    SetLine(table[1], 0.0, 0.0, c.along, 0.0);
    ForgetOffsetConsumption();
    const OffsetConsumption marked = MarkOffsetConsumed(table, 0, 1, 5.0, false);
    EXPECT_EQ(marked.left, (c.downKept ? 1 : 0) + (c.alongKept ? 1 : 0));
    EXPECT_EQ((table[0].flags & 0xFFFF) == kConsumedMark, !c.downKept) << "the side going down";
    EXPECT_EQ((table[1].flags & 0xFFFF) == kConsumedMark, !c.alongKept) << "the side along";
  }
}

// An R68.6 arc, clockwise with the tool outside it, then an R4.04 round at
// a near-tangent inside corner (20 degrees), then a side tangent to the
// round. Under a radius of 4 the round's path is a circle of 0.035 that
// the arc's path never meets, all of it within 3.8 of the arc's wall: the
// tool never touches the round's wall, and the round is consumed (kept,
// the walk went round the joint and ran the arc's path on into the side's
// wall, error 2069). Under a radius of 3 the round's path reaches 4.8 from
// the arc's wall and the round stays.
TEST(InsideCornerLeadTest, ARoundWhosePathLiesWithinItsNeighboursWallIsConsumed) {
  struct Case {
    double radius;
    bool roundConsumed;
  };
  for (const Case& c : {Case{4.0, true}, Case{3.0, false}}) {
    SCOPED_TRACE(c.radius);
    ElementTable table;
    table.Grow(4);
    table.ElementCount = 4;
    SetArc(table[0], -71.798807, -80.112757, -61.836465, -92.653926, -120.17652, -128.770093, -68.614426);
    SetArc(table[1], -61.836465, -92.653926, -54.548546, -108.747395, -120.17652, -128.770093, -68.614426);
    SetArc(table[2], -54.548546, -108.747395, -52.561074, -110.146357, -51.339827, -106.300105, 4.035481);
    SetLine(table[3], -52.561074, -110.146357, -24.492221, -119.058672);
    ForgetOffsetConsumption();
    MarkOffsetConsumed(table, 0, 3, c.radius, false);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, c.roundConsumed && i == 2) << "element " << i;
    }
  }
}

// A pocket (tool radius 5) whose long side comes up into an inside corner
// with a 4.1 side, then an R2.4 bump, a 0.1 side and a side turning away:
// the 4.1 side's path runs backwards between the long side's path and the
// bump's, and the tool never touches its wall. The sides either side of
// the bump, the 0.1 side and the 4.1 side cross 4.8 from the 4.1 side
// while the bump is consumed with them; the bump's path runs forwards
// between its neighbours and comes back. Kept against the sides that
// crossed beside it, the 4.1 side stood between the long side and the
// bump, and the walk ran the long side's path 0.58 into the bump's wall
// (error 2069). With the bump back it goes: the long side's path meets the
// bump's.
TEST(InsideCornerLeadTest, ASideKeptBesideAConsumedBumpGoesWhenTheBumpComesBack) {
  ElementTable table;
  table.Grow(7);
  table.ElementCount = 7;
  SetLine(table[0], -7.642049, -3.498346, 7.541032, 32.55901);
  SetLine(table[1], 7.541032, 32.55901, 6.4269, 36.539461);
  SetArc(table[2], 6.4269, 36.539461, 3.219033, 38.8608, 5.645873, 38.837309, -2.426954);
  SetLine(table[3], 3.219033, 38.8608, 3.160409, 38.779787);
  SetLine(table[4], 3.160409, 38.779787, -6.327745, 45.64579);
  SetLine(table[5], -6.327745, 45.64579, -40.0, 30.0);
  SetLine(table[6], -40.0, 30.0, -7.642049, -3.498346);
  ForgetOffsetConsumption();
  MarkOffsetConsumed(table, 0, 6, 5.0, true);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, i == 1 || i == 3) << "element " << i;
  }
}

// An open contour (tool radius 4 on its left) runs up to a notch's sharp
// outer corner, turns back round an R1.38 round the offset turns inside out,
// goes up a 2.26 side and on along a side parallel to the first, 4.0 further
// from the tool. The 2.26 side's path lies within the corner's reach up to
// where it crosses the next side's path: the tool never touches its wall,
// and it is consumed with the round. It meets the side before the notch only
// across the round, not as drawn (kept as if it did, the join onto its path
// stopped the walk with error 2009).
TEST(InsideCornerLeadTest, ASideAfterARoundTurnedInsideOutIsNoDrawnNeighbourOfTheSideBeforeIt) {
  ElementTable table;
  table.Grow(10);
  table.ElementCount = 10;
  SetLine(table[0], 20.536985, -0.335853, 42.54651, -15.590711);
  SetLine(table[1], 42.54651, -15.590711, 84.637869, -19.086307);
  SetLine(table[2], 84.637869, -19.086307, 113.12284, 8.333368);
  SetLine(table[3], 113.12284, 8.333368, 111.534524, 36.170231);
  SetLine(table[4], 111.534524, 36.170231, 110.170265, 39.594116);
  SetLine(table[5], 110.170265, 39.594116, 99.306438, 52.456859);
  SetArc(table[6], 99.306438, 52.456859, 101.139972, 54.005455, 99.78322, 53.752098, 1.380205);
  SetLine(table[7], 101.139972, 54.005455, 101.329931, 56.260209);
  SetLine(table[8], 101.329931, 56.260209, 96.222516, 62.307376);
  SetLine(table[9], 96.222516, 62.307376, 69.791987, 83.154362);
  ForgetOffsetConsumption();
  MarkOffsetConsumed(table, 0, 9, 4.0, false);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, i == 6 || i == 7) << "element " << i;
  }
}

// A pocket of 100 whose first element is a groove of R1 (centre (50, 0)) in
// its bottom side between two outside corners, the side after it falling 2
// over 49. With a tool of radius 5 the groove is consumed, and the paths of
// the sides either side of it (y = 5 and the falling side's) cross at x =
// 51.106, before the falling side's start: the walk goes round the groove's
// corners and comes onto that side's path at its start (51.204, 4.996), 5
// from the corner (51, 0). A TO point above the groove, over no element,
// comes down there and is entered on that side (the lead aimed at the
// groove met no path of it, error 2016).
TEST(InsideCornerLeadTest, APointBesideAGrooveBetweenOutsideCornersComesDownWhereTheWalkMeetsTheNextSide) {
  constexpr double kOffset = 5.0;
  ElementTable table;
  table.Grow(6);
  table.ElementCount = 6;
  SetArc(table[0], 49.0, 0.0, 51.0, 0.0, 50.0, 0.0, 1.0);
  SetLine(table[1], 51.0, 0.0, 100.0, -2.0);
  SetLine(table[2], 100.0, -2.0, 100.0, 100.0);
  SetLine(table[3], 100.0, 100.0, 0.0, 100.0);
  SetLine(table[4], 0.0, 100.0, 0.0, 0.0);
  SetLine(table[5], 0.0, 0.0, 49.0, 0.0);
  const double length = std::hypot(49.0, 2.0);
  const double startX = 51.0 + kOffset * 2.0 / length, startY = kOffset * 49.0 / length;
  double x = 50.0, y = 9.0;
  ASSERT_TRUE(CutInWhereKeptPathsMeet(table, 0, 5, false, kOffset, x, y));
  EXPECT_NEAR(x, startX, 1e-9);
  EXPECT_NEAR(y, startY, 1e-9);
  EXPECT_EQ(FirstKeptElement(table, 0, 5, false, kOffset, x, y), 1);
}

// A pocket whose first element is an R20 arc about the origin from (20, 0)
// to where it meets its top side at y 9, its bottom side at y -17. A TO
// point 3 from the centre, across it from the arc and more than a quarter
// turn off either end: under a radius of 5 the foot on its side lies in the
// bottom side's wall, and the foot across the centre is clear, but stands
// 53 degrees past the arc's end, above the top side; the way round the
// path back to the arc runs through that side's wall. The point is not
// mirrored there (the cut-in was refused with error 2007, and the entries
// after the mirror were never tried).
TEST(InsideCornerLeadTest, ATOPointIsNotMirroredOntoAFootPastTheArcThatCannotComeBack) {
  constexpr double kPi = 3.14159265358979323846;
  const double endX = std::sqrt(400.0 - 81.0);
  ElementTable table;
  table.Grow(5);
  table.ElementCount = 5;
  SetArc(table[0], 20.0, 0.0, endX, 9.0, 0.0, 0.0, 20.0);
  SetLine(table[1], endX, 9.0, -30.0, 9.0);
  SetLine(table[2], -30.0, 9.0, -30.0, -17.0);
  SetLine(table[3], -30.0, -17.0, 20.0, -17.0);
  SetLine(table[4], 20.0, -17.0, 20.0, 0.0);
  const double toX = 3.0 * std::cos(-100.0 * kPi / 180.0), toY = 3.0 * std::sin(-100.0 * kPi / 180.0);
  for (const bool wayRound : {false, true}) {
    SCOPED_TRACE(wayRound ? "and the way round" : "the foot in the wall");
    double x = toX, y = toY;
    EXPECT_FALSE(MirrorToPointAcrossArcCentre(table, 0, 4, 0, 5.0, false, wayRound, x, y));
    EXPECT_EQ(x, toX);
    EXPECT_EQ(y, toY);
  }
}

// A pocket whose first element is an R20 arc about the origin from (20, 0)
// counter-clockwise to (0, 20); the side before it comes up from (14, -8)
// to the arc's start, so that under a radius of 5 the arc's path (the
// circle of 15) runs in that side's wall for its first few degrees. A TO
// point over the arc whose foot lies there turns on round the centre, its
// distance kept, to where the foot keeps the radius from the side (a
// mirrored cut-in stood so, and was refused with error 2007); one whose
// foot is clear, or that stands before the arc's start, stays.
TEST(InsideCornerLeadTest, AFootInTheWallBeforeAFirstArcTurnsOnRoundIt) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kRadius = 5.0;
  ElementTable table;
  table.Grow(7);
  table.ElementCount = 7;
  SetArc(table[0], 20.0, 0.0, 0.0, 20.0, 0.0, 0.0, 20.0);
  SetLine(table[1], 0.0, 20.0, -30.0, 20.0);
  SetLine(table[2], -30.0, 20.0, -30.0, -30.0);
  SetLine(table[3], -30.0, -30.0, 30.0, -30.0);
  SetLine(table[4], 30.0, -30.0, 30.0, -8.0);
  SetLine(table[5], 30.0, -8.0, 14.0, -8.0);
  SetLine(table[6], 14.0, -8.0, 20.0, 0.0);
  // The side's wall from a point: it runs from (14, -8) along (0.6, 0.8).
  auto fromSide = [](double x, double y) {
    const double t = std::clamp((x - 14.0) * 0.6 + (y + 8.0) * 0.8, 0.0, 10.0);
    return std::hypot(x - 14.0 - 0.6 * t, y + 8.0 - 0.8 * t);
  };
  struct Case {
    const char* name;
    double degrees;  // of the TO point, 10 from the centre
    bool moves;
  };
  const Case cases[] = {
      {"foot 2 degrees round, in the side's wall", 2.0, true},
      {"foot half way round, clear", 45.0, false},
      {"before the arc's start", -10.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double toX = 10.0 * std::cos(c.degrees * kPi / 180.0), toY = 10.0 * std::sin(c.degrees * kPi / 180.0);
    double x = toX, y = toY;
    EXPECT_EQ(TurnLeadFootOffWallRoundArc(table, 0, 6, 0, false, kRadius, x, y), c.moves);
    if (!c.moves) {
      EXPECT_EQ(x, toX);
      EXPECT_EQ(y, toY);
      continue;
    }
    EXPECT_NEAR(std::hypot(x, y), 10.0, 1e-9);
    const double angle = std::atan2(y, x);
    EXPECT_GT(angle, c.degrees * kPi / 180.0);
    const double footX = 15.0 * std::cos(angle), footY = 15.0 * std::sin(angle);
    EXPECT_GE(fromSide(footX, footY), kRadius - 0.001);
    EXPECT_LT(fromSide(footX, footY), kRadius + 0.01) << "no farther round than the side needs";
  }
}

// A boss of 100 x 50 drawn clockwise from an R1 round at its top-left
// corner, cut outside with a tool of radius 3. A TO point 10 below the
// bottom side on the round centre's diagonal: the lead through the round's
// centre meets its path on the part's side, clear of every wall, and the
// cut-in refuses it; the contour is entered beside the bottom side instead
// (the round was chosen and the run stopped with error 2007). Beside the
// round itself, off the corner, the round is entered.
TEST(InsideCornerLeadTest, ALeadWhoseFootLiesInsideTheBossIsNotChosen) {
  struct Case {
    const char* name;
    double x, y;
    int entered;
  };
  const double d = 10.0 / std::sqrt(2.0);
  const Case cases[] = {
      {"below the bottom side, the round's foot inside the part", 1.0 + 49.0 + 10.0, 49.0 - 49.0 - 10.0, 4},
      {"off the corner, over the round", 1.0 - d, 49.0 + d, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As in a job's table, the contour after the table's first entry.
    ElementTable table;
    table.Grow(6);
    table.ElementCount = 6;
    SetArc(table[1], 0.0, 49.0, 1.0, 50.0, 1.0, 49.0, -1.0);
    SetLine(table[2], 1.0, 50.0, 100.0, 50.0);
    SetLine(table[3], 100.0, 50.0, 100.0, 0.0);
    SetLine(table[4], 100.0, 0.0, 0.0, 0.0);
    SetLine(table[5], 0.0, 0.0, 0.0, 49.0);
    double x = c.x, y = c.y;
    EXPECT_EQ(EntryBesideToPoint(table, 1, 5, false, 3.0, x, y), c.entered);
  }
}

// A pocket whose first element is an R10 arc about the origin from 0 to
// 120 degrees; the side before it comes to its start from (14, -6.5), an
// outside corner, after a side along y -6.5 from a corner at (6.5, -6.5)
// that stands into the pocket, under a radius of 3 2.2 from the arc's path
// (the circle of 7) at -45 degrees. A TO point 2 from the centre 80
// degrees before the arc's start: its foot is clear, but the walk would go
// round the path from there through that corner's wall onto the arc (the
// run stopped with error 2069). Asked about the way round, the point is
// mirrored through the centre onto the arc; asked only about a foot in a
// wall, it stays. So does it where the corner stands back at (9, -9) and
// the way round keeps clear.
TEST(InsideCornerLeadTest, ATOPointAQuarterTurnBeforeAFirstArcIsMirroredWhereTheWayRoundMeetsAWall) {
  constexpr double kPi = 3.14159265358979323846;
  struct Case {
    const char* name;
    double cornerX, cornerY;
    bool wayRound, moved;
  };
  const Case cases[] = {
      {"the way round through the corner's wall", 6.5, -6.5, true, true},
      {"the foot alone asked about", 6.5, -6.5, false, false},
      {"the corner standing back, the way round clear", 9.0, -9.0, true, false},
  };
  const double endX = 10.0 * std::cos(120.0 * kPi / 180.0), endY = 10.0 * std::sin(120.0 * kPi / 180.0);
  const double toX = 2.0 * std::cos(-80.0 * kPi / 180.0), toY = 2.0 * std::sin(-80.0 * kPi / 180.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table;
    table.Grow(7);
    table.ElementCount = 7;
    SetArc(table[0], 10.0, 0.0, endX, endY, 0.0, 0.0, 10.0);
    SetLine(table[1], endX, endY, -20.0, endY);
    SetLine(table[2], -20.0, endY, -20.0, -20.0);
    SetLine(table[3], -20.0, -20.0, 20.0, -20.0);
    SetLine(table[4], 20.0, -20.0, c.cornerX, c.cornerY);
    SetLine(table[5], c.cornerX, c.cornerY, 14.0, -6.5);
    SetLine(table[6], 14.0, -6.5, 10.0, 0.0);
    double x = toX, y = toY;
    EXPECT_EQ(MirrorToPointAcrossArcCentre(table, 0, 6, 0, 3.0, false, c.wayRound, x, y), c.moved);
    EXPECT_NEAR(x, c.moved ? -toX : toX, 1e-9);
    EXPECT_NEAR(y, c.moved ? -toY : toY, 1e-9);
  }
}

// A pocket whose first element is an R10 arc about the origin from 0 to
// 120 degrees; before it a notch narrower than the tool, its sides joining
// the arc at an outside corner, and before the notch a corner at 9.95 from
// the centre, 5 degrees before the arc, that stands into the pocket, so
// that under a radius of 3 the arc's path (the circle of 7) runs 0.05 into
// that corner's wall either side of -5 degrees. A TO point 2 from the
// centre 10 degrees before the arc: its foot is clear, but the way round
// from it onto the arc meets that wall, and so does the way round from the
// foot across the centre (mirrored, the tool went round into it and the
// run stopped with error 2069). The point turns on round the centre, its
// distance kept, to just past the wall, from where the way round onto the
// arc keeps clear.
TEST(InsideCornerLeadTest, ATOPointBeforeAFirstArcWhoseWayRoundMeetsAWallEitherWayTurnsPastIt) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kRadius = 3.0;
  const double cornerX = 9.95 * std::cos(-5.0 * kPi / 180.0), cornerY = 9.95 * std::sin(-5.0 * kPi / 180.0);
  const double endX = 10.0 * std::cos(120.0 * kPi / 180.0), endY = 10.0 * std::sin(120.0 * kPi / 180.0);
  ElementTable table;
  table.Grow(7);
  table.ElementCount = 7;
  SetArc(table[0], 10.0, 0.0, endX, endY, 0.0, 0.0, 10.0);
  SetLine(table[1], endX, endY, -20.0, endY);
  SetLine(table[2], -20.0, endY, -20.0, -20.0);
  SetLine(table[3], -20.0, -20.0, 20.0, -20.0);
  SetLine(table[4], 20.0, -20.0, cornerX, cornerY);
  SetLine(table[5], cornerX, cornerY, 10.5, -0.5);
  SetLine(table[6], 10.5, -0.5, 10.0, 0.0);
  double x = 2.0 * std::cos(-10.0 * kPi / 180.0), y = 2.0 * std::sin(-10.0 * kPi / 180.0);
  ASSERT_TRUE(MirrorToPointAcrossArcCentre(table, 0, 6, 0, kRadius, false, true, x, y));
  EXPECT_NEAR(std::hypot(x, y), 2.0, 1e-9);
  const double degrees = std::atan2(y, x) * 180.0 / kPi;
  EXPECT_GT(degrees, -5.0);
  EXPECT_LT(degrees, 0.0);
  // From the foot on round to the arc's start, clear of the corner.
  const double foot = std::atan2(y, x);
  for (double a = foot; a <= 0.0; a += 0.0001) {
    EXPECT_GE(std::hypot(7.0 * std::cos(a) - cornerX, 7.0 * std::sin(a) - cornerY), kRadius - 0.001) << a;
  }
}

// A chamber behind a mouth narrower than the tool: which run of the
// contour lies behind the mouth follows from the shape, not from which way
// round the ring is shorter. A boss 100 x 100 with a chamber 40 x 25 under
// its top side, open through a mouth 8 wide and 5 deep, under a radius of
// 5: the chamber's walls and both sides of the mouth are consumed and
// named, the boss's own sides stay, whichever way round it is drawn. With the chamber's floor in eight
// pieces the chamber is the longer way round from one mouth side to the
// other. A pocket parted by such a mouth has room either side of it; which
// side the tool cannot get to depends on where it comes down, so the
// marking consumes neither.
TEST(InsideCornerLeadTest, ARecessBehindAMouthNarrowerThanTheToolIsConsumedAndNamed) {
  struct Side {
    double x0, y0, x1, y1;
    enum { kBody, kMouth, kChamber } is;
  };
  // The mouth's sides `slot` long: a slot into the chamber, whose own
  // room the tool would fit in.
  const auto boss = [](int floorPieces, double slot = 5.0) {
    const double top = 100.0 - slot, floor = top - 25.0;
    std::vector<Side> sides = {{0, 0, 100, 0, Side::kBody},       {100, 0, 100, 100, Side::kBody},
                               {100, 100, 58, 100, Side::kBody},   {58, 100, 58, top, Side::kMouth},
                               {58, top, 70, top, Side::kChamber}, {70, top, 70, floor, Side::kChamber}};
    for (int i = 0; i < floorPieces; ++i) {
      sides.push_back(
          {70.0 - 40.0 * i / floorPieces, floor, 70.0 - 40.0 * (i + 1) / floorPieces, floor, Side::kChamber});
    }
    const std::vector<Side> rest = {{30, floor, 30, top, Side::kChamber}, {30, top, 50, top, Side::kChamber},
                                    {50, top, 50, 100, Side::kMouth},     {50, 100, 0, 100, Side::kBody},
                                    {0, 100, 0, 0, Side::kBody}};
    sides.insert(sides.end(), rest.begin(), rest.end());
    return sides;
  };
  // A pocket 100 x 60 with a chamber 40 x 11 above its top side, open
  // through a mouth 8 wide.
  const std::vector<Side> pocket = {
      {0, 0, 100, 0, Side::kBody},       {100, 0, 100, 60, Side::kBody},    {100, 60, 60, 60, Side::kBody},
      {60, 60, 60, 74, Side::kChamber},  {60, 74, 20, 74, Side::kChamber},  {20, 74, 20, 63, Side::kChamber},
      {20, 63, 52, 63, Side::kChamber},  {52, 63, 52, 60, Side::kMouth},    {52, 60, 0, 60, Side::kBody},
      {0, 60, 0, 0, Side::kBody}};
  struct Case {
    const char* name;
    std::vector<Side> sides;  // counter-clockwise
    bool isBoss;
  };
  const Case cases[] = {
      {"boss, chamber of five sides", boss(1), true},
      {"boss, chamber floor in eight pieces", boss(8), true},
      {"boss, chamber behind a slot 14 deep", boss(1, 14.0), true},
      {"pocket, chamber above its top side", pocket, false},
  };
  for (const Case& c : cases) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reversed ? ", drawn clockwise" : ", drawn counter-clockwise"));
      // The table's first entry is never an element of a contour: the
      // range begins at 1. Clockwise, the same sides run the other way in
      // the other order.
      const int count = static_cast<int>(c.sides.size());
      ElementTable table;
      table.Grow(count + 1);
      table.ElementCount = count + 1;
      std::vector<Side> drawn(static_cast<std::size_t>(count + 1));
      for (int i = 1; i <= count; ++i) {
        const Side& side = c.sides[static_cast<std::size_t>(reversed ? count - i : i - 1)];
        if (reversed) {
          SetLine(table[i], side.x1, side.y1, side.x0, side.y0);
        } else {
          SetLine(table[i], side.x0, side.y0, side.x1, side.y1);
        }
        drawn[static_cast<std::size_t>(i)] = side;
      }
      // The tool's side is left of the walk for a positive offset: inside
      // a counter-clockwise pocket, outside a clockwise boss.
      const double offset = (c.isBoss == reversed) ? 5.0 : -5.0;
      const OffsetConsumption marked = MarkOffsetConsumed(table, 1, count, offset, true);
      for (int i = 1; i <= count; ++i) {
        const Side& side = drawn[static_cast<std::size_t>(i)];
        const bool consumed = (table[i].flags & 0xFFFF) == kConsumedMark;
        const std::string where = "side (" + std::to_string(side.x0) + ", " + std::to_string(side.y0) + ")-(" +
                                  std::to_string(side.x1) + ", " + std::to_string(side.y1) + ")";
        if (side.is == Side::kBody) {
          EXPECT_FALSE(consumed) << where;
        }
        // On the boss the mouth's sides go with the chamber: the tool
        // touches them only at their outer corners.
        if (side.is != Side::kBody && c.isBoss) {
          EXPECT_TRUE(consumed) << where;
        }
      }
      if (!c.isBoss) {
        EXPECT_EQ(marked.recessFirst, -1);
        continue;
      }
      ASSERT_GE(marked.recessFirst, 1);
      ASSERT_GE(marked.recessLast, 1);
      for (const int named : {marked.recessFirst, marked.recessLast}) {
        EXPECT_NE(drawn[static_cast<std::size_t>(named)].is, Side::kBody) << "named element " << named;
      }
    }
  }
}

// A slot up into a boss's bottom side (the boss drawn clockwise, the tool
// outside it under a radius of 3): the slot's left wall an R4.2 round
// rising from the bottom side, then an R3.7 round, its top side and its
// right side. The neck between the R4.2 round and the right side is 4.8
// wide; the R3.7 round beyond it bulges 0.23 across the straight chord from
// the right side's top to the R4.2 round's start, so that chord closes no
// single loop. Where the tool stands against both walls at the neck, the
// slot's top side and the R3.7 round lie behind it: they are consumed and
// named, the two walls of the neck stay (the tool reaches 0.22 of the
// right side past the corner and the R4.2 round from the neck down).
TEST(InsideCornerLeadTest, ASlotWhoseRoundBulgesAcrossTheChordIsShutOffAtTheNeck) {
  ElementTable table;
  table.Grow(11);
  table.ElementCount = 11;
  SetLine(table[1], 45.851417, -54.468554, 59.327714, -50.259339);
  SetLine(table[2], 59.327714, -50.259339, 69.165349, -81.755685);
  SetLine(table[3], 69.165349, -81.755685, 49.631104, -87.857052);
  SetLine(table[4], 49.631104, -87.857052, 46.497502, -77.824455);  // the slot's right side
  SetLine(table[5], 46.497502, -77.824455, 41.917864, -79.254869);  // its top
  SetArc(table[6], 41.917864, -79.254869, 43.798026, -85.274427, 40.932709, -82.86598, -3.743081);
  SetArc(table[7], 43.798026, -85.274427, 41.038428, -90.540907, 39.784987, -86.527868, -4.204235);
  SetLine(table[8], 41.038428, -90.540907, 8.615758, -100.667872);
  SetLine(table[9], 8.615758, -100.667872, -1.221877, -69.171527);
  SetLine(table[10], -1.221877, -69.171527, 45.851417, -54.468554);
  const OffsetConsumption marked = MarkOffsetConsumed(table, 1, 10, 3.0, true);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, i == 5 || i == 6) << "element " << i;
  }
  EXPECT_EQ(marked.recessFirst, 5);
  EXPECT_EQ(marked.recessLast, 6);
}

// The marking's answer names the recess by the entries of the table it was
// asked for, also where the same range was marked before at another place
// (the entry's choices mark a copy at entry 0, the walk its own range
// further on; given the copy's answer, the walk's message named entries 0
// to 2 of its table, which hold no element of the contour). A boss
// 100 x 100 drawn clockwise with a chamber 40 x 25 under its top side, open
// through a mouth 8 wide and 5 deep, under a radius of 5: the chamber and
// the mouth's sides are named, at each place, whichever is asked first.
TEST(InsideCornerLeadTest, TheSameRangeMarkedAtAnotherPlaceNamesItsOwnRecess) {
  // Counter-clockwise as drawn, from the bottom side; the mouth's sides and
  // the chamber are pieces 3 to 10.
  const double sides[][4] = {{0, 0, 100, 0},   {100, 0, 100, 100}, {100, 100, 58, 100}, {58, 100, 58, 95},
                             {58, 95, 70, 95}, {70, 95, 70, 70},   {70, 70, 30, 70},    {30, 70, 30, 95},
                             {30, 95, 50, 95}, {50, 95, 50, 100},  {50, 100, 0, 100},   {0, 100, 0, 0}};
  constexpr int kCount = 12, kFirstNamed = 3, kLastNamed = 9;
  // Drawn clockwise from table entry `at`: piece k stands at entry
  // at + kCount - 1 - k, run the other way.
  const auto placed = [&](ElementTable& table, int at) {
    table.Grow(at + kCount);
    table.ElementCount = at + kCount;
    for (int k = 0; k < kCount; ++k) {
      const double* p = sides[k];
      SetLine(table[at + kCount - 1 - k], p[2], p[3], p[0], p[1]);
    }
  };
  const auto named = [&](const OffsetConsumption& marked, int at) {
    for (const int entry : {marked.recessFirst, marked.recessLast}) {
      const int k = at + kCount - 1 - entry;
      EXPECT_TRUE(k >= kFirstNamed && k <= kLastNamed) << "entry " << entry << " of the range at " << at;
    }
  };
  struct Case {
    const char* name;
    int first, then;  // where the range stands when asked first and then
  };
  const Case cases[] = {{"a copy at entry 0, then the range at 3", 0, 3},
                        {"the range at 3, then a copy at entry 0", 3, 0},
                        {"the range at 1, then at 1 again", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetOffsetConsumption();
    ElementTable before, after;
    placed(before, c.first);
    placed(after, c.then);
    named(MarkOffsetConsumed(before, c.first, c.first + kCount - 1, 5.0, true), c.first);
    named(MarkOffsetConsumed(after, c.then, c.then + kCount - 1, 5.0, true), c.then);
  }
}

// A head on a neck over a boss's top side, under a radius of 5: its R20.6
// underside comes within 9.94 of the top side at its lowest, left of where
// the straight mouth from the top side's end to the underside's start runs.
// Behind that mouth lie an R4 round and the neck's side. One point of the
// neck side's path outside the mouth keeps the radius from every wall, but
// the tool cannot get to it: the underside closes in on the top side
// further out. The neck side is consumed with the round and named, the
// top side and the underside stay. Raised so that the tool passes under
// it, the head shuts nothing off: the neck side stays.
TEST(InsideCornerLeadTest, ARecessWhoseOnlyClearPointTheToolCannotGetToIsConsumed) {
  struct Piece {
    double x0, y0, x1, y1, cx, cy, r;  // r 0 for a line, negative clockwise
  };
  // Counter-clockwise as drawn; the head is everything above y 140.
  const std::vector<Piece> drawn = {
      {6.362855, 146.349269, 12.376822, 146.349269, 9.369839, 166.695992, 20.56772},
      {12.376822, 146.349269, 16.362855, 142.363236, 12.376822, 142.363236, -3.986033},
      {16.362855, 142.363236, 16.362855, 136.188561, 0, 0, 0},
      {16.362855, 136.188561, -56.994119, 136.188561, 0, 0, 0},
      {-56.994119, 136.188561, -56.994119, 51.901883, 0, 0, 0},
      {-56.994119, 51.901883, 35.943968, 51.901883, 0, 0, 0},
      {35.943968, 51.901883, 49.459252, 65.417168, 35.943968, 65.417168, 13.515284},
      {49.459252, 65.417168, 49.459252, 135.188561, 0, 0, 0},
      {49.459252, 135.188561, 48.459252, 136.188561, 0, 0, 0},
      {48.459252, 136.188561, 21.489149, 136.188561, 0, 0, 0},
      {21.489149, 136.188561, 21.489149, 146.349269, 0, 0, 0},
      {21.489149, 146.349269, 31.489149, 146.349269, 0, 0, 0},
      {31.489149, 146.349269, 31.489149, 184.81261, 0, 0, 0},
      {31.489149, 184.81261, 16.413373, 184.81261, 0, 0, 0},
      {16.413373, 184.81261, 6.362855, 174.762093, 16.413373, 174.762093, 10.050518},
      {6.362855, 174.762093, 6.362855, 146.349269, 0, 0, 0}};
  constexpr int kRound = 1, kNeckSide = 2, kTopSide = 3, kUnderside = 0;
  struct Case {
    const char* name;
    double raise;  // of the head
    bool shutOff;
  };
  const Case cases[] = {{"head 9.94 over the top side", 0.0, true}, {"head raised 0.2", 0.2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto up = [&](double y) { return y > 140.0 ? y + c.raise : y; };
    // Drawn clockwise, as the boss is cut, from table entry 1: drawn piece
    // k stands at entry count - k.
    const int count = static_cast<int>(drawn.size());
    ElementTable table;
    table.Grow(count + 1);
    table.ElementCount = count + 1;
    for (int k = 0; k < count; ++k) {
      const Piece& p = drawn[static_cast<std::size_t>(k)];
      NcElement& e = table[count - k];
      if (p.r == 0.0) {
        SetLine(e, p.x1, up(p.y1), p.x0, up(p.y0));
      } else {
        SetArc(e, p.x1, up(p.y1), p.x0, up(p.y0), p.cx, up(p.cy), -p.r);
      }
    }
    const auto entry = [&](int k) { return count - k; };
    const OffsetConsumption marked = MarkOffsetConsumed(table, 1, count, 5.0, true);
    const auto consumed = [&](int k) { return (table[entry(k)].flags & 0xFFFF) == kConsumedMark; };
    EXPECT_FALSE(consumed(kTopSide));
    EXPECT_FALSE(consumed(kUnderside));
    // The R4 round under a radius of 5 goes either way: the offset turns
    // it inside out.
    EXPECT_TRUE(consumed(kRound));
    EXPECT_EQ(consumed(kNeckSide), c.shutOff);
    if (!c.shutOff) {
      EXPECT_EQ(marked.recessFirst, -1);
      continue;
    }
    const int named[] = {marked.recessFirst, marked.recessLast};
    for (const int e : named) EXPECT_TRUE(e == entry(kRound) || e == entry(kNeckSide)) << "named entry " << e;
  }
}

// A pocket of 100 with a slot 20 deep out of its bottom side, walked from
// the slot's end; a tool of radius 8. A slot 10 wide the tool cannot enter:
// the lead from a TO point above the slot's mouth square to the slot's end
// meets its path between the slot's walls, 5 from each, which the cut-in
// refuses. The contour is entered instead on a side beside the slot, whose
// path (y = 8) the TO point reaches straight and clear, 4 from it. Where the
// foot on the slot end's path is clear (a slot 20 wide), where the TO point
// itself stands in a wall, and where no kept element's lead keeps clear (the
// point down in the slot), nothing else is chosen.
TEST(InsideCornerLeadTest, ALeadWhoseFootIsInAChannelsWallEntersOnTheSideBesideIt) {
  constexpr double kOffset = 8.0;
  struct Case {
    const char* name;
    double width;    // the slot's, from x = 40
    bool backwards;  // the table holds the sides the other way round
    double x, y;     // the TO point, as given and as fitted
    bool entered;    // on a side beside the slot's mouth
  };
  const Case cases[] = {
      {"slot narrower than the tool, point above its mouth", 10.0, false, 45.0, 12.0, true},
      {"the same walked backwards", 10.0, true, 45.0, 12.0, true},
      {"slot the tool enters, foot clear", 20.0, false, 50.0, 12.0, false},
      {"point in the wall of the mouth's corner", 10.0, false, 45.0, 3.0, false},
      {"point down in the slot", 10.0, false, 45.0, -10.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double r = 40.0 + c.width;
    const double points[][2] = {{40, -20}, {r, -20}, {r, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {40, 0}};
    ElementTable table;
    PolygonPocket(table, points, 8, c.backwards);
    ForgetOffsetConsumption();
    // The sides along y = 0 either side of the slot, and the slot's end
    // (walked first), in table order.
    const int right = c.backwards ? 5 : 2, left = c.backwards ? 1 : 6, end = c.backwards ? 7 : 0;
    // The pocket lies to the left of the sides as drawn, to the right when
    // they are drawn the other way round.
    const double offset = c.backwards ? -kOffset : kOffset;
    const int entered = EntryPastWalledFoot(table, 0, 7, end, c.backwards, offset, c.x, c.y, c.x, c.y);
    if (c.entered) {
      EXPECT_TRUE(entered == right || entered == left) << "entered on " << entered;
    } else {
      EXPECT_EQ(entered, -1);
    }
  }
}

// A pocket whose floor side runs under an R4.49 hollow between two cusps,
// each 11.897 from the floor (18 elements), with a lobe 11.897 across
// behind a 5.9 neck on its left side. Every run of walls the tool does not
// come to is named, with the walls before and after it up to where the tool
// touches them, when it holds more material than an inside corner leaves.
// Under a radius of 6 the tool cannot pass under either cusp, and under the
// hollow it has a room of its own: told where it comes down in the big
// room, the hollow, its second arc and the flank after it (elements 2 to 4)
// are named, and so is the lobe (elements 12 to 15), which no room of the
// tool reaches. Told no point, the tool may be in either room, and only
// the lobe is named (the walls of the room under the hollow are followed).
// Under a radius of 5 the tool passes under the cusps but cannot come into
// the hollow's two arcs, narrower than the tool (elements 2 and 3), and the
// lobe is a room of its own it cannot get to from the big room. Under a
// radius of 6.5 the tool has no room under the hollow or in the lobe:
// both are named.
TEST(InsideCornerLeadTest, AWallTouchedOnlyFromARoomBehindANeckIsNamed) {
  const auto pocket = [](ElementTable& table) {
    struct Piece {
      double x0, y0, x1, y1, cx, cy, r;
    };
    const std::vector<Piece> pieces = {
        {-22.262983, -49.62692, -25.920689, -65.480553, 0, 0, 0},
        {-25.920689, -65.480553, -27.119902, -66.230144, 0, 0, 0},
        {-27.119902, -66.230144, -33.201443, -64.827028, -30.885995, -68.67236, 4.488638},
        {-33.201443, -64.827028, -38.908137, -68.394104, -34.271252, -69.463913, 4.758696},
        {-38.908137, -68.394104, -40.51285, -75.349431, 0, 0, 0},
        {-40.51285, -75.349431, -9.319332, -82.546312, 0, 0, 0},
        {-9.319332, -82.546312, 4.758107, -21.530316, 0, 0, 0},
        {4.758107, -21.530316, 1.759743, -16.733461, 0, 0, 0},
        {1.759743, -16.733461, -48.458756, -5.147191, 0, 0, 0},
        {-48.458756, -5.147191, -60.930891, -8.30417, -51.622926, -18.861689, 14.07478},
        {-60.930891, -8.30417, -65.337424, -15.697518, -51.622926, -18.861689, 14.07478},
        {-65.337424, -15.697518, -77.149938, -66.896626, 0, 0, 0},
        {-77.149938, -66.896626, -59.712302, -70.919788, 0, 0, 0},
        {-59.712302, -70.919788, -57.037779, -59.327576, 0, 0, 0},
        {-57.037779, -59.327576, -68.730607, -56.62984, 0, 0, 0},
        {-68.730607, -56.62984, -65.736269, -43.651449, 0, 0, 0},
        {-65.736269, -43.651449, -60.998445, -40.689984, -61.886625, -44.539629, -3.950776},
        {-60.998445, -40.689984, -22.262983, -49.62692, 0, 0, 0}};
    const int n = static_cast<int>(pieces.size());
    table.Grow(n);
    table.ElementCount = n;
    for (int i = 0; i < n; ++i) {
      const Piece& p = pieces[static_cast<std::size_t>(i)];
      if (p.r == 0.0) {
        SetLine(table[i], p.x0, p.y0, p.x1, p.y1);
      } else {
        SetArc(table[i], p.x0, p.y0, p.x1, p.y1, p.cx, p.cy, p.r);
      }
    }
  };
  const std::array<double, 2> bigRoom = {-11.99418046, -54.0486498};
  struct Case {
    const char* what;
    double offset;
    bool told;
    std::vector<std::array<int, 2>> recesses;
  };
  const std::vector<Case> cases = {
      {"radius 6, told the big room", 6.0, true, {{2, 4}, {12, 15}}},
      {"radius 6, told nothing", 6.0, false, {{12, 15}}},
      {"radius 5, told the big room", 5.0, true, {{2, 3}, {12, 15}}},
      {"radius 6.5, told the big room", 6.5, true, {{2, 4}, {12, 15}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetOffsetConsumption();
    ElementTable table;
    pocket(table);
    const OffsetConsumption got =
        MarkOffsetConsumed(table, 0, table.ElementCount - 1, c.offset, true, c.told ? &bigRoom : nullptr);
    EXPECT_EQ(got.recesses, c.recesses);
    EXPECT_EQ(got.recessFirst, c.recesses.front()[0]);
    EXPECT_EQ(got.recessLast, c.recesses.front()[1]);
  }
}

// A pocket whose first element is an R13.3 arc, entered from a TO point
// near its centre; before the arc a 0.57 side and, before that, a 0.6 step
// whose outer corner stands into the pocket. Under a radius of 5 the lead
// through the arc's centre meets its path 23 degrees before its start, and
// the way round from there onto the arc passes 0.27 inside the step's
// corner, deeper than the arc's path at its start (the tool went round
// into it, error 2069): the point turns on onto the arc past the corner's
// wall. Without the step the way round passes within the radius only of
// the side the arc follows, the corner the walk has not yet reached, and
// the lead stands.
TEST(InsideCornerLeadTest, AWayRoundBeforeAFirstArcPastAStepsOuterCornerTurnsOntoTheArc) {
  constexpr double kRadius = 5.0;
  const double toX = -58.11801355, toY = -10.93006592;
  const double cx = -57.348428, cy = -14.523675, startAngle = std::atan2(-3.649608 - cy, -64.979131 - cx);
  const double cornerX = -63.957652, cornerY = -3.308168;
  for (const bool step : {true, false}) {
    SCOPED_TRACE(step ? "the step before the arc" : "a side straight onto the arc");
    std::vector<Piece> pieces = {
        {-64.979131, -3.649608, -66.184839, -24.442888, cx, cy, 13.284312},
        {-66.184839, -24.442888, -30.0, -40.0},
        {-30.0, -40.0, -30.0, 12.170774},
        {-30.0, 12.170774, -63.060085, 12.170774},
    };
    if (step) {
      pieces.push_back({-63.060085, 12.170774, cornerX, cornerY});
      pieces.push_back({cornerX, cornerY, -64.556646, -3.273434});
      pieces.push_back({-64.556646, -3.273434, -64.979131, -3.649608});
    } else {
      pieces.push_back({-63.060085, 12.170774, -64.979131, -3.649608});
    }
    const ElementTable table = TableOfPieces(pieces);
    const int last = table.ElementCount - 1;
    // The cut-in's own check takes the foot either way; the way round is
    // what tells them apart.
    EXPECT_TRUE(LeadToElementKeepsClear(table, 1, last, 1, false, kRadius, toX, toY));
    EXPECT_EQ(WayRoundOntoArcKeepsClear(table, 1, last, 1, false, kRadius, toX, toY), !step);
    if (!step) continue;
    double x = toX, y = toY;
    ASSERT_TRUE(TurnLeadPastWallsOntoArc(table, 1, last, 1, false, kRadius, x, y));
    // On the arc (past its start, counter-clockwise), its foot clear of the
    // step's corner, and taken by the cut-in with no way round.
    const double turned = std::remainder(std::atan2(y - cy, x - cx) - startAngle, 2.0 * std::acos(-1.0));
    EXPECT_GT(turned, 0.0);
    const double pathRadius = 13.284312 - kRadius, rho = std::hypot(x - cx, y - cy);
    const double fx = cx + pathRadius * (x - cx) / rho, fy = cy + pathRadius * (y - cy) / rho;
    EXPECT_GE(std::hypot(fx - cornerX, fy - cornerY), kRadius - 0.001);
    EXPECT_TRUE(LeadToElementKeepsClear(table, 1, last, 1, false, kRadius, x, y));
    EXPECT_TRUE(WayRoundOntoArcKeepsClear(table, 1, last, 1, false, kRadius, x, y));
  }
}


// A boss walked clockwise under a radius of 8 (to the left of the walk),
// begun on a notch whose R1.6 hollow (three pieces) and 2.4 side the offset
// consumes; the walk is entered on the 12.4 side after the hollow. The
// R31.4 arc before the consumed run turns away from it at an outside corner,
// so the walk comes onto the side's path where the round about the arc's
// end leaves it, 8 from that end. The arc's circle crosses the side's path
// only past where that path runs into the next R19.6 arc's wall: a TO point
// kept off that crossing stood in the wall. A point whose foot lies past
// the round stays; one before it comes down where the round meets the path.
TEST(InsideCornerLeadTest, TheCornerAfterAnArcTurningAwayFromAConsumedNotchIsWhereTheRoundAboutItsEndMeetsTheSide) {
  constexpr double kOffset = 8.0;
  const ElementTable table = TableOfPieces({
      {-90.194035, 12.5894, -90.445253, 13.494528, -91.793443, 12.632911, 1.6},
      {-90.445253, 13.494528, -97.107707, 23.919415},
      {-97.107707, 23.919415, -96.231813, 52.910126, -83.549748, 38.018377, -19.560137},
      {-96.231813, 52.910126, -89.062319, 69.219789, -72.462192, 52.191977, -23.780467},
      {-89.062319, 69.219789, -78.814889, 79.209835},
      {-78.814889, 79.209835, -78.64372, 79.288961},
      {-78.64372, 79.288961, -67.270554, 80.353524},
      {-67.270554, 80.353524, -42.86158, 82.638279},
      {-42.86158, 82.638279, -26.975491, 71.605505},
      {-26.975491, 71.605505, -12.428982, 46.671452},
      {-12.428982, 46.671452, -24.431883, 12.444448},
      {-24.431883, 12.444448, -41.432785, 1.723658},
      {-41.432785, 1.723658, -48.906275, -2.989134},
      {-48.906275, -2.989134, -51.198924, -3.465109, -50.688888, -0.162286, -3.341973},
      {-51.198924, -3.465109, -68.718112, -0.759723},
      {-68.718112, -0.759723, -68.70285, -0.660894},
      {-68.70285, -0.660894, -87.067421, 2.17504},
      {-87.067421, 2.17504, -88.594217, 3.170275},
      {-88.594217, 3.170275, -92.954112, 9.992296, -64.513478, 23.36426, -31.427362},
      {-92.954112, 9.992296, -90.931826, 11.284721},
      {-90.931826, 11.284721, -90.291022, 12.0827, -91.793443, 12.632911, 1.6},
      {-90.291022, 12.0827, -90.194035, 12.5894, -91.793443, 12.632911, 1.6},
  });
  const int last = table.ElementCount - 1, side = 2;
  const std::array<double, 2> arcEnd = {-92.954112, 9.992296}, start = {-90.445253, 13.494528};
  const double ux = table[side].d2, uy = table[side].d3;
  // How far a point lies along the side and to its left.
  auto along = [&](double x, double y) { return (x - start[0]) * ux + (y - start[1]) * uy; };
  auto across = [&](double x, double y) { return ux * (y - start[1]) - uy * (x - start[0]); };
  struct Case {
    const char* what;
    double toX, toY;
    bool stays;
  };
  const Case cases[] = {
      {"the cut-in beside the notch, its foot 6.4 along the side", -103.1892269, 12.94292693, true},
      {"a point whose foot lies 4 along the side", start[0] + 4.0 * ux - 11.0 * uy, start[1] + 4.0 * uy + 11.0 * ux,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double x = c.toX, y = c.toY;
    KeepLeadOffInsideCornerFrom(table, 1, last, side, false, kOffset, x, y);
    if (c.stays) {
      EXPECT_NEAR(x, c.toX, 1e-9);
      EXPECT_NEAR(y, c.toY, 1e-9);
    } else {
      EXPECT_NEAR(across(x, y), kOffset, 1e-9);
      EXPECT_NEAR(std::hypot(x - arcEnd[0], y - arcEnd[1]), kOffset, 1e-9);
      EXPECT_GT(along(x, y), along(c.toX, c.toY));
    }
    EXPECT_TRUE(LeadToElementKeepsClear(table, 1, last, side, false, kOffset, x, y));
  }
}

// A pocket 100 wide, counter-clockwise from the origin, with a slot
// `width` wide going down 30 from its bottom side at x = 40, the slot's
// bottom between rounds of R6 and R4; under a tool of radius 8 both rounds
// turn inside out. In a slot 16.012 wide the tool stands above the bottom
// clear of both sides on 0.014 of its path only, between two of the
// marking's samples 0.02 apart: the bottom is kept all the same (consumed,
// the join of the sides' paths found no way, error 2009). In a slot
// narrower than the tool the bottom goes.
TEST(InsideCornerLeadTest, ASlotBottomTheToolJustReachesIsKept) {
  struct Case {
    double width;
    bool bottomConsumed;
  };
  for (const Case& c : {Case{16.012, false}, Case{15.99, true}}) {
    SCOPED_TRACE(c.width);
    const double right = 40.0 + c.width;
    const ElementTable table = TableOfPieces({
        {0.0, 0.0, 40.0, 0.0},
        {40.0, 0.0, 40.0, -24.0},
        {40.0, -24.0, 46.0, -30.0, 46.0, -24.0, 6.0},
        {46.0, -30.0, right - 4.0, -30.0},
        {right - 4.0, -30.0, right, -26.0, right - 4.0, -26.0, 4.0},
        {right, -26.0, right, 0.0},
        {right, 0.0, 100.0, 0.0},
        {100.0, 0.0, 100.0, 60.0},
        {100.0, 60.0, 0.0, 60.0},
        {0.0, 60.0, 0.0, 0.0},
    });
    ElementTable marked = table;
    ForgetOffsetConsumption();
    MarkOffsetConsumed(marked, 1, marked.ElementCount - 1, 8.0, true);
    EXPECT_EQ((marked[4].flags & 0xFFFF) == kConsumedMark, c.bottomConsumed);
  }
}

// A pocket 100 by 80, counter-clockwise from the origin, with a head
// hanging from its top side on a neck 10 wide (x 50 to 60); the head's top
// right of the neck is an arc from (60, 67) to (80, 67) bulging up to
// 80 - `gap` below the top side. Under a tool of radius 6 with a gap
// narrower than the tool (by 0.0025 or by 0.001), the top side's path runs
// into the arc's wall across the cavity between them and comes out again
// before the neck's right side: that side's path lies in a room of its own
// the tool cannot get to, and the side is consumed and named (kept, the
// walk went down it onto the arc's path and into the top side's wall, error
// 2069; a gap 0.001 narrower than the tool was passed as within the
// guard's allowance, the tool 0.0005 in each wall). With a gap the tool
// fits in, nothing is consumed.
TEST(InsideCornerLeadTest, ASideInARoomBehindANeckNarrowerThanTheToolIsNamed) {
  struct Case {
    double gap;
    bool shut;
  };
  for (const Case& c : {Case{11.9975, true}, Case{11.999, true}, Case{12.001, false}, Case{12.01, false}}) {
    SCOPED_TRACE(c.gap);
    // The arc through (60, 67) and (80, 67) whose top lies at 80 - gap.
    const double top = 80.0 - c.gap, cy = (4589.0 - top * top) / (134.0 - 2.0 * top), radius = top - cy;
    ElementTable table = TableOfPieces({
        {0.0, 0.0, 100.0, 0.0},
        {100.0, 0.0, 100.0, 80.0},
        {100.0, 80.0, 60.0, 80.0},
        {60.0, 80.0, 60.0, 67.0},
        {60.0, 67.0, 80.0, 67.0, 70.0, cy, -radius},
        {80.0, 67.0, 80.0, 40.0},
        {80.0, 40.0, 30.0, 40.0},
        {30.0, 40.0, 30.0, 60.0},
        {30.0, 60.0, 50.0, 60.0},
        {50.0, 60.0, 50.0, 80.0},
        {50.0, 80.0, 0.0, 80.0},
        {0.0, 80.0, 0.0, 0.0},
    });
    const std::array<double, 2> comeDown = {20.0, 20.0};
    ForgetOffsetConsumption();
    const OffsetConsumption marked =
        MarkOffsetConsumed(table, 1, table.ElementCount - 1, 6.0, true, &comeDown);
    for (int i = 1; i < table.ElementCount; ++i) {
      EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, c.shut && i == 4) << "element " << i;
    }
    EXPECT_EQ(marked.recessFirst, c.shut ? 4 : -1);
    EXPECT_EQ(marked.recessLast, c.shut ? 4 : -1);
  }
}

// A pocket whose R3.15 fillet, drawn in two pieces, ends at an outside
// corner onto a 0.14 arc bulging into the pocket, which meets an R7.59 arc
// bulging inwards too at an inside corner. Under a radius of 4 the fillet
// is turned inside out; the side before it meets the short arc's path
// before the arc's start, and so does the R7.59 arc's path, but the tool
// goes round the outside corner and comes onto the short arc's path only at
// its start, inside the R7.59 arc's reach: the short arc is consumed with
// the fillet (kept, the walk went round the corner onto it and into the
// R7.59 arc's wall). Under a radius of 3 the fillet is kept and the short
// arc goes between it and the R7.59 arc as drawn. The 0.02 jog (entry 9)
// goes under either radius. Mirrored, the short arc ends at the outside
// corner onto the fillet and the R7.59 arc's path meets it past that end:
// it goes the same way (kept, the corner's wall was left uncut).
TEST(InsideCornerLeadTest, AShortArcAfterAnOutsideCornerOntoAConsumedFilletIsConsumedWhereTheNextPathMeetsItBeforeItsStart) {
  const std::vector<Piece> pocket = {
      {-12.994133, -45.225787, -10.30089, -44.390971, -12.482495, -42.114596, 3.152981},
      {-10.30089, -44.390971, -9.409553, -42.820506, -12.482495, -42.114596, 3.152981},
      {-9.409553, -42.820506, -9.290217, -42.740993, 2.852811, -61.095052, -22.007376},
      {-9.290217, -42.740993, -2.118462, -37.996167, -2.254097, -45.583584, -7.58863},
      {-2.118462, -37.996167, 0.829346, -34.773523, -7.077688, -30.500349, 8.987836},
      {0.829346, -34.773523, 7.187982, -31.653293, 0.508007, -26.079513, 8.699947},
      {7.187982, -31.653293, 8.951874, -28.174791, 0.508007, -26.079513, 8.699947},
      {8.951874, -28.174791, 7.956914, -21.584752, 0.508007, -26.079513, 8.699947},
      {7.956914, -21.584752, 7.963144, -21.566064},
      {7.963144, -21.566064, 10.648915, -3.561533},
      {10.648915, -3.561533, -4.665218, 14.59911},
      {-4.665218, 14.59911, -11.77462, 17.766232},
      {-11.77462, 17.766232, -26.1342, 24.163191},
      {-26.1342, 24.163191, -48.243205, 25.096322},
      {-48.243205, 25.096322, -56.933578, 21.08152},
      {-56.933578, 21.08152, -71.838746, -7.966647},
      {-71.838746, -7.966647, -66.198394, -17.214507},
      {-66.198394, -17.214507, -53.270479, -40.065074},
      {-53.270479, -40.065074, -43.387626, -44.08581},
      {-43.387626, -44.08581, -40.584784, -44.989804, -35.921733, -25.73486, 19.811535},
      {-40.584784, -44.989804, -36.132827, -45.54527, -35.921733, -25.73486, 19.811535},
      {-36.132827, -45.54527, -28.601444, -47.572228, -25.204653, -19.945766, 27.834504},
      {-28.601444, -47.572228, -20.531614, -47.385196, -25.204653, -19.945766, 27.834504},
      {-20.531614, -47.385196, -14.824459, -45.772326, -25.204653, -19.945766, 27.834504},
      {-14.824459, -45.772326, -12.994133, -45.225787},
  };
  struct Case {
    const char* name;
    double radius;
    std::vector<int> consumed;  // entries of the table (the pieces from 1 on)
  };
  const Case cases[] = {
      {"fillet smaller than the tool", 4.0, {1, 2, 3, 9}},
      {"fillet the tool enters", 3.0, {3, 9}},
  };
  // Mirrored (x to -x) and walked the other way round, still
  // counter-clockwise: the fillet follows the short arc.
  std::vector<Piece> mirrored;
  for (auto it = pocket.rbegin(); it != pocket.rend(); ++it) {
    mirrored.push_back({-it->x1, it->y1, -it->x0, it->y0, -it->cx, it->cy, it->r});
  }
  const int n = static_cast<int>(pocket.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table = TableOfPieces(mirrored);
    ForgetOffsetConsumption();
    const int last = table.ElementCount - 1;
    const OffsetConsumption marked = MarkOffsetConsumed(table, 1, last, c.radius, true);
    EXPECT_EQ(marked.consumed, static_cast<int>(c.consumed.size()));
    for (int i = 1; i <= last; ++i) {
      const bool want = std::find(c.consumed.begin(), c.consumed.end(), n + 1 - i) != c.consumed.end();
      EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, want) << "mirrored element " << i;
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementTable table = TableOfPieces(pocket);
    ForgetOffsetConsumption();
    const int last = table.ElementCount - 1;
    const OffsetConsumption marked = MarkOffsetConsumed(table, 1, last, c.radius, true);
    EXPECT_EQ(marked.consumed, static_cast<int>(c.consumed.size()));
    for (int i = 1; i <= last; ++i) {
      const bool want = std::find(c.consumed.begin(), c.consumed.end(), i) != c.consumed.end();
      EXPECT_EQ((table[i].flags & 0xFFFF) == kConsumedMark, want) << "element " << i;
    }
  }
}

}  // namespace
}  // namespace qup
