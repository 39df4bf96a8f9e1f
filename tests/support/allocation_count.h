#pragma once
// Counts the allocations made through the global operator new, for tests and
// benchmarks that hold code to "no allocation per point". The count comes
// from allocation_count.cpp, which replaces the global operator new and
// delete: add that file to the sources of the one executable that counts,
// never to a library that other executables link.
namespace testsupport {

// Allocations made so far by this process through operator new.
long AllocationCount();

}  // namespace testsupport
