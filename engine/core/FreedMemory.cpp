#include "engine/core/FreedMemory.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stripes {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // Fixed: by default the threshold climbs to the size of each large block freed, and later
    // blocks of that size then come from the pools and stay there once freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace stripes
