/*
 * Puts the dialect's preamble in front of two shader bodies, compiles and links them, and keeps
 * the program's id for use() and uniform(). build() has to succeed before either is called: it
 * stores the GlApi pointer they call through, which is null until then. That GlApi must outlive
 * this object, because the destructor deletes the program through it.
 */
#include "engine/render/detail/ShaderProgram.h"

#include <vector>

namespace engine::render_detail {

namespace {

// ES has no default precision for floats in fragment shaders, and pictures are sampled at low
// precision there unless told, which shifts shaded colours: everything is asked for in full, as
// desktop GLSL always has it, so both draw the same picture.
const char* preamble(ShaderDialect dialect) {
    return dialect == ShaderDialect::Es30 ? "#version 300 es\n"
                                            "precision highp float;\n"
                                            "precision highp int;\n"
                                            "precision highp sampler2D;\n"
                                            "precision highp sampler2DShadow;\n"
                                          : "#version 330 core\n";
}

// Returns 0 on failure with the shader already deleted, so the caller has something to delete only
// when the id is not 0.
GLuint compile(const GlApi& gl, GLenum stage, ShaderDialect dialect, const char* body,
               std::string& error) {
    const GLuint shader = gl.CreateShader(stage);
    const char* parts[] = {preamble(dialect), body};
    // Null lengths tell GL that both parts end in a zero. The preamble comes first because
    // #version must precede all other code.
    gl.ShaderSource(shader, 2, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so log.data() reads as an empty string when the driver gives no log.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error =
        std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (gl_ && program_) gl_->DeleteProgram(program_);
}

bool ShaderProgram::build(const GlApi& gl, ShaderDialect dialect, const char* vertexBody,
                          const char* fragmentBody, std::string& error) {
    gl_ = &gl;
    const GLuint vertex = compile(gl, GL_VERTEX_SHADER, dialect, vertexBody, error);
    if (!vertex) return false;
    const GLuint fragment = compile(gl, GL_FRAGMENT_SHADER, dialect, fragmentBody, error);
    if (!fragment) {
        // The vertex shader compiled, so it has to be deleted here before giving up.
        gl.DeleteShader(vertex);
        return false;
    }
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vertex);
    gl.AttachShader(program_, fragment);
    gl.LinkProgram(program_);
    // GL only marks attached shaders for deletion and frees them along with the program, so
    // neither outcome below has to think of them.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    gl.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl.GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("linking: ") + log.data();
    gl.DeleteProgram(program_);
    // Keeps the destructor from deleting the same id again.
    program_ = 0;
    return false;
}

void ShaderProgram::use() const {
    gl_->UseProgram(program_);
}

GLint ShaderProgram::uniform(const char* name) const {
    return gl_->GetUniformLocation(program_, name);
}

}  // namespace engine::render_detail
