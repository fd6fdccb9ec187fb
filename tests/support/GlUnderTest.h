#pragma once
// The kind of OpenGL context the drawing tests use. CTest runs them once as they are (desktop
// OpenGL) and once more with HR_TEST_GL=es, on OpenGL ES 3.0 as phones and browsers have it.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/WindowOptions.h"

namespace testing_support {

inline engine::GlFlavour glUnderTest() {
    const char* chosen = std::getenv("HR_TEST_GL");
    return chosen && std::string_view(chosen) == "es" ? engine::GlFlavour::Es
                                                      : engine::GlFlavour::Desktop;
}

// What the program's command line takes to open that context.
inline std::vector<std::string> glArguments() {
    if (glUnderTest() == engine::GlFlavour::Es) return {"--gl", "es"};
    return {};
}

}  // namespace testing_support
