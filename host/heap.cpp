#include "host/heap.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace grinwell {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // glibc's defaults, fixed: setting them stops the allocator from raising both to the size of each freed
  // block (which keeps freed pictures in the heap); a large block freed before this call may have raised
  // them already.
  constexpr int kLarge = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLarge);
  mallopt(M_TRIM_THRESHOLD, kLarge);
#endif
}

}  // namespace grinwell
