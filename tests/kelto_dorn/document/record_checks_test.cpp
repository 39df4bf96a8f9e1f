// The figure check of the drawing files: a record is refused for a value
// that is not a number in any one of its twelve doubles, whichever it is,
// and kept for every finite value, the extremes included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "kelto_dorn/document/record_checks.h"

namespace dorn {
namespace {

using Limits = std::numeric_limits<double>;

// The twelve doubles of a figure, origin to depth.
double& Value(FigureRecord& r, int i) {
  double* values[] = {&r.origin.x, &r.origin.y, &r.start.x, &r.start.y, &r.end.x,  &r.end.y,
                      &r.centre.x, &r.centre.y, &r.dir.x,   &r.dir.y,   &r.radius, &r.depth};
  return *values[i];
}

double FromBits(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The check, and its wide form where this processor runs it (the
// drawing loader takes that one there): both must answer alike.
struct FigureCheck {
  const char* name;
  bool (*check)(const FigureRecord&);
};
std::vector<FigureCheck> FigureChecks() {
  std::vector<FigureCheck> checks = {{"IsFiniteFigure", [](const FigureRecord& r) { return IsFiniteFigure(r); }}};
#if defined(KELTO_WIDE_FIGURE_CHECK)
  if (FigureCheckIsWide()) checks.push_back({"IsFiniteFigureWide", [](const FigureRecord& r) { return IsFiniteFigureWide(r); }});
#endif
  return checks;
}

TEST(RecordChecksTest, FigureRefusedForANonFiniteValueInAnyField) {
  const double bad[] = {Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN(), -Limits::quiet_NaN(),
                        Limits::signaling_NaN(), FromBits(0x7FF0000000000001ull), FromBits(0xFFFFFFFFFFFFFFFFull)};
  for (const FigureCheck& c : FigureChecks()) {
    for (int field = 0; field < 12; ++field) {
      for (double v : bad) {
        FigureRecord r;
        Value(r, field) = v;
        EXPECT_FALSE(c.check(r)) << c.name << " field " << field << " value " << v;
      }
    }
  }
}

TEST(RecordChecksTest, FigureKeptForEveryFiniteValue) {
  const double good[] = {0.0, -0.0, Limits::max(), -Limits::max(), Limits::min(), Limits::denorm_min(),
                         -Limits::denorm_min(), FromBits(0x7FEFFFFFFFFFFFFFull), FromBits(0xFFEFFFFFFFFFFFFFull), 12.5};
  for (const FigureCheck& c : FigureChecks()) {
    for (int field = 0; field < 12; ++field) {
      for (double v : good) {
        FigureRecord r;
        // The other fields hold the largest finite magnitude: the exponent
        // nearest to the one that is refused.
        for (int other = 0; other < 12; ++other) Value(r, other) = -Limits::max();
        Value(r, field) = v;
        EXPECT_TRUE(c.check(r)) << c.name << " field " << field << " value " << v;
      }
    }
  }
}

}  // namespace
}  // namespace dorn
