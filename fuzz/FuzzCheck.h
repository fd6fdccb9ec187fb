#pragma once
// What a fuzz target asserts about a result its parser accepted. A broken promise aborts, which
// libFuzzer (and the replay) reports as a finding like any crash.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void check(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz
