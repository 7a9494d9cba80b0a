#include "app/LiveHeap.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own entry point (g++ ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hf::app {

std::optional<std::size_t> LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Blocks in use from the arenas plus the large ones mapped on their own.
    return info.uordblks + info.hblkhd;
#else
    return std::nullopt;
#endif
}

}  // namespace hf::app
