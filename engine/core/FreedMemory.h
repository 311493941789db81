#pragma once
// After a burst of short-lived allocations (the start-up art, a scene load), the allocator keeps
// the freed pages in its pools, still counted as the process's memory: this hands them back.
namespace stripes {

void returnFreedMemory();

}  // namespace stripes
