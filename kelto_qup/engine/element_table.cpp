// The element table's storage and its growth with the capacity limit.
#include "kelto_qup/engine/element_table.h"

#include <atomic>

#include "kelto_qup/engine/run_context.h"
#include "platform/text.h"

namespace qup {

std::uint64_t ElementTable::NewId() {
  // Tables of any thread draw from one count; 0 is no table's.
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool ElementTable::Grow(int newCapacity) {
  if (newCapacity > kMaxCapacity) return false;
  if (newCapacity > Capacity()) {
    records_.resize(static_cast<std::size_t>(newCapacity));
    ++changes_;
  }
  return true;
}

void ElementTable::ReserveRoom(int records) {
  if (records > kMaxCapacity) records = kMaxCapacity;
  if (records > 0) records_.reserve(static_cast<std::size_t>(records));
}

void ElementTable::Clear() {
  records_.clear();
  records_.shrink_to_fit();
  ElementCount = 0;
  ++changes_;
}

void ElementTable::CopyRangeOf(const ElementTable& from, int first, int count) {
  if (count < 0 || first < 0 || first > from.Capacity() - count) from.ThrowOutOfRange(count < 0 ? first : first + count - 1);
  const auto begin = from.records_.begin() + first;
  records_.assign(begin, begin + count);
  ElementCount = count;
  ++changes_;
}

void ElementTable::ThrowOutOfRange(int index) const {
  throw EngineInvariantError("element table index " + std::to_string(index) + " outside 0.." +
                             std::to_string(Capacity() - 1));
}

int RunContext::AllocElementTable(int count, int wanted) {
  // The last 120 slots are the contour routines' working room: a table that
  // already reaches into them has overflowed; otherwise growth to the limit
  // stops 8 short of it.
  constexpr int kWorkingRoom = 120;
  constexpr int kLimitedCapacity = 98552;
  bool overflow = false;
  if (wanted >= ElementTable::kMaxCapacity) {
    if (count + kWorkingRoom > ElementTable::kMaxCapacity) {
      overflow = true;
      wanted = count;
    } else {
      wanted = kLimitedCapacity;
    }
  }
  if (!overflow && !elements.Grow(wanted)) overflow = true;
  if (overflow) {
    host.ShowErrorBox(platform::Sjis("MEMORY_Over_ERROR... DORN_MAX98560 !"));
    AbortFlag = kStopRun;
    return 1;
  }
  return 0;
}

}  // namespace qup
