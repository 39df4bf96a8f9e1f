#pragma once
// How the companion's allocator treats the memory a run frees.

namespace qup {

// Keeps the memory a run frees for its next allocations instead of handing
// it back to the kernel. A contour command takes and frees buffers the size
// of its element range; with the allocator's adaptive limits, once a smaller
// command had run in the process, every such buffer of a larger one was
// handed back when freed and came back as fresh pages at the next call (an
// 11 000-element contour after a 1 000-element one ran 2.5 times as long,
// most of it zeroing newly faulted pages). Blocks of 32 MiB and more are
// still mapped on their own and returned when freed. Called once, at the
// start of the program, before the run allocates.
void KeepFreedMemoryForReuse();

}  // namespace qup
