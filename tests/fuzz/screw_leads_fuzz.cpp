// A drawing's screw lead table ".SCW" on fuzzed bytes, and the developed
// lead path the screw pass builds from a table the reader accepts: the path
// at a small and a large cutting radius, crossed at every angle from before
// its first record to past its last (as the angular passes step) and at
// every axial position over its leads (as the linear passes step). What the
// reader accepts must give a path whose crossings and directions are finite
// numbers: the pass writes them as NC words.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "kelto_qup/engine/element_table.h"
#include "kelto_qup/engine/screw_pass.h"
#include "shared/handover/screw_lead_record.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void CheckCrossings(qup::screw::LeadPathCursor& path, bool alongY, double from, double to) {
  constexpr int kSteps = 50;
  for (int i = 0; i <= kSteps; ++i) {
    const double value = from + (to - from) * i / kSteps;
    double other = 0.0, tx = 0.0, ty = 0.0;
    if (!path.Cross(alongY, value, other, &tx, &ty)) continue;
    if (!std::isfinite(other) || !std::isfinite(tx) || !std::isfinite(ty)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = fuzz::ProgramFolder() / "LEADS.SCW";
  fuzz::WriteInput(path, {data, size});
  handover::ScrewLeadTable leads;
  if (!handover::ReadScrewLeadTable(path, leads).ok()) return 0;
  const std::size_t count = handover::ScrewLeadCount(leads);
  if (count == 0) return 0;
  double lowLead = leads[0].lead, highLead = leads[0].lead;
  for (std::size_t k = 0; k < count; ++k) {
    lowLead = std::min(lowLead, leads[k].lead);
    highLead = std::max(highLead, leads[k].lead);
  }
  static qup::ElementTable table = [] {
    qup::ElementTable t;
    t.Grow(2 * static_cast<int>(handover::kScrewLeadCapacity) + 100);
    return t;
  }();
  for (const double r : {0.5, 60.0}) {
    const int last = qup::screw::BuildLeadPath(table, 10, leads, r);
    if (last < 10) continue;
    for (int i = 10; i <= last; ++i) {
      for (const double v : table[i].DoubleValues()) {
        if (!std::isfinite(v)) __builtin_trap();
      }
    }
    const double perDegree = 2.0 * std::numbers::pi * r / 360.0;
    qup::screw::LeadPathCursor angular(table, 10, last);
    CheckCrossings(angular, true, (leads[0].angle - 90.0) * perDegree, (leads[count - 1].angle + 90.0) * perDegree);
    qup::screw::LeadPathCursor linear(table, 10, last);
    CheckCrossings(linear, false, lowLead - r, highLead + r);
  }
  return 0;
}
