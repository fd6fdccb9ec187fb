#pragma once
// One linked pair of shaders. Sources are written once in the dialect that OpenGL 3.3 core and
// OpenGL ES 3.0 share; only the #version line put in front of them (with the precisions, for ES)
// differs.

#include <string>

#include "engine/render/detail/GlApi.h"

namespace engine::render_detail {

enum class ShaderDialect { DesktopCore33, Es30 };

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's words in `error`.
    bool build(const GlApi& gl, ShaderDialect dialect, const char* vertexBody,
               const char* fragmentBody, std::string& error);
    void use() const;
    // -1 for a uniform the program does not have (the optimiser may drop unused ones).
    GLint uniform(const char* name) const;

private:
    const GlApi* gl_ = nullptr;
    GLuint program_ = 0;
};

}  // namespace engine::render_detail
