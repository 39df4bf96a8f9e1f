#pragma once
// ElementTable: the companion's table of element records of one job. The
// job load fills it from "$DORN_DAT.@@@"; contour routines append working
// elements behind the job's elements and cut the count back afterwards.
// Records are held by value; growing keeps every record and its index.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "shared/handover/nc_element.h"

namespace qup {

using handover::NcElement;

// A broken invariant of the engine (an index outside the table, an impossible
// state): the run cannot go on sensibly. The text names the place.
class EngineInvariantError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ElementTable {
 public:
  // The most records the table ever holds.
  static constexpr int kMaxCapacity = 98560;

  ElementTable() : id_(NewId()) {}
  // A copy is another table: it has a stamp of its own.
  ElementTable(const ElementTable& other) : ElementCount(other.ElementCount), id_(NewId()), records_(other.records_) {}
  ElementTable& operator=(const ElementTable& other) {
    records_ = other.records_;
    ElementCount = other.ElementCount;
    ++changes_;
    return *this;
  }
  ElementTable(ElementTable&& other) noexcept
      : ElementCount(other.ElementCount), id_(NewId()), records_(std::move(other.records_)) {
    ++other.changes_;
  }
  ElementTable& operator=(ElementTable&& other) noexcept {
    records_ = std::move(other.records_);
    ElementCount = other.ElementCount;
    ++changes_;
    ++other.changes_;
    return *this;
  }
  ~ElementTable() = default;

  // The state of the records: a new stamp with every access that may change
  // them (a record reached through the non-const operator[], growth, a copy
  // in, clearing, assignment), and no two tables ever share one. While a
  // table's stamp stays what it was when a range was read, the range reads
  // the same, so what was worked out from it still holds without reading it
  // again (the offset consumption's marking of a long contour). A write
  // through a reference kept from an earlier non-const access is a change
  // the stamp does not see: the engine writes through such a reference
  // right after taking it, never after handing the table to a reader that
  // keeps a stamp. The count in use is not part of it.
  struct Stamp {
    std::uint64_t table = 0, change = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp CurrentStamp() const { return {id_, changes_}; }

  // Records allocated (ElementCapacity) and in use (ElementCount).
  int Capacity() const { return static_cast<int>(records_.size()); }
  int ElementCount = 0;

  // Grows to newCapacity zero-filled slots (never shrinks). Returns false when
  // newCapacity exceeds kMaxCapacity; the table is then left as it was.
  bool Grow(int newCapacity);
  // Makes room for growth up to `records` slots (at most kMaxCapacity) in one
  // allocation, so that later Grow calls neither move nor copy the records.
  // The capacity the engine sees does not change.
  void ReserveRoom(int records);
  // Drops every record (capacity 0, count 0).
  void Clear();
  // Becomes a copy of the `count` records of another table `from` from
  // index `first`:
  // capacity and count both `count`. The storage the table already holds
  // is reused, and no slot is zeroed before its record is copied in. A
  // range outside `from`'s slots throws EngineInvariantError.
  void CopyRangeOf(const ElementTable& from, int first, int count);

  // The records in use, in table order.
  std::span<const NcElement> InUse() const {
    return {records_.data(), static_cast<std::size_t>(std::clamp(ElementCount, 0, Capacity()))};
  }

  // Checked access: an index outside the allocated slots is an invariant
  // fault of the caller and throws EngineInvariantError naming the index.
  NcElement& operator[](int index) {
    if (index < 0 || index >= Capacity()) ThrowOutOfRange(index);
    ++changes_;
    return records_[static_cast<std::size_t>(index)];
  }
  const NcElement& operator[](int index) const {
    if (index < 0 || index >= Capacity()) ThrowOutOfRange(index);
    return records_[static_cast<std::size_t>(index)];
  }

 private:
  [[noreturn]] void ThrowOutOfRange(int index) const;
  static std::uint64_t NewId();
  std::uint64_t id_ = 0, changes_ = 0;
  std::vector<NcElement> records_;
};

}  // namespace qup
