#pragma once
// What the allocator keeps of freed memory still counts as the process's. Large blocks
// (pictures, sounds, meshes, the drawing driver's) go straight back to the system when freed,
// and after a burst of short-lived allocations (the start-up art, a scene load) the pages freed
// in the allocator's pools go back too.
namespace stripes {

// Called first thing, before any thread starts.
void returnLargeBlocksWhenFreed();
void returnFreedMemory();

}  // namespace stripes
