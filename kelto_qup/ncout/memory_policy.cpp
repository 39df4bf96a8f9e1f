#include "kelto_qup/ncout/memory_policy.h"

#include <malloc.h>

namespace qup {

void KeepFreedMemoryForReuse() {
  // Fixed limits also end the allocator's own adjustment of them.
  constexpr int kMappedApartFrom = 32 << 20;  // the largest the allocator takes
  constexpr int kKeptAtTheTop = 512 << 20;
  mallopt(M_MMAP_THRESHOLD, kMappedApartFrom);
  mallopt(M_TRIM_THRESHOLD, kKeptAtTheTop);
}

}  // namespace qup
