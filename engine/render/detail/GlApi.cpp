#include "engine/render/detail/GlApi.h"

namespace engine::render_detail {

bool GlApi::load(const Lookup& lookup, std::string& missing) {
    // A looked-up address is converted to its typed pointer; POSIX guarantees that this holds.
#define HR_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(lookup("gl" #name)); \
    if (!name) {                                       \
        missing = "gl" #name;                          \
        return false;                                  \
    }
    HR_GL_FUNCTIONS(HR_GL_LOAD)
#undef HR_GL_LOAD
    return true;
}

}  // namespace engine::render_detail
