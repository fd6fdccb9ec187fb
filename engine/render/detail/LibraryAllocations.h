#pragma once
// The display and GL libraries keep some allocations for the life of the process and are
// unloaded before the leak checker of a sanitized build looks, so it cannot even name them.
// While one of these lives, what the current thread allocates is theirs, not a leak of the
// game's: it wraps only calls into those libraries that set them up.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::render_detail {

class LibraryAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    LibraryAllocations() {
        __lsan_disable();
    }
    ~LibraryAllocations() {
        __lsan_enable();
    }
#else
    // User-provided, so that a guard that does nothing still counts as used.
    LibraryAllocations() {}
    ~LibraryAllocations() {}
#endif
    LibraryAllocations(const LibraryAllocations&) = delete;
    LibraryAllocations& operator=(const LibraryAllocations&) = delete;
};

}  // namespace engine::render_detail
