/*
 * Builds one GL program from two GLSL bodies. The constructor puts the header for the context's GL
 * flavour before each body, compiles both stages and links them. A failure at either step is
 * logged and leaves the id at 0, the one sign of an invalid program that the other methods test.
 */
#include "engine/render/gl_program.h"

#include "engine/core/log.h"

#include "engine/render/gl_context.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace engine {

namespace {

// GLSL ES gives fragment shaders no default float precision, so it is set here. The version line
// has to come first, so bodies must not bring their own.
constexpr std::string_view GlesHeader = "#version 300 es\n"
                                        "precision highp float;\n"
                                        "precision highp int;\n"
                                        "precision mediump sampler2DShadow;\n";
constexpr std::string_view CoreHeader = "#version 330 core\n";

std::string infoLog(unsigned object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero. With no log, the single zero byte still makes a valid
    // empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

unsigned compile(GLenum stage, bool gles, std::string_view name, std::string_view body) {
    std::string source(gles ? GlesHeader : CoreHeader);
    source += body;
    const char* text = source.c_str();
    unsigned shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log().fail("shader '{}' ({}) does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(bool gles, std::string_view name, std::string_view vertex, std::string_view fragment) {
    unsigned vs = compile(GL_VERTEX_SHADER, gles, name, vertex);
    unsigned fs = compile(GL_FRAGMENT_SHADER, gles, name, fragment);
    // Both stages were compiled before this test, so errors in both get logged in one go.
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            log().fail("shader '{}' does not link: {}", name, infoLog(id_, true));
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A shader attached to a linked program is just marked here, and GL frees it along with the
    // program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_ && glContextCurrent()) glDeleteProgram(id_);
}

bool GlProgram::use() const {
    if (!id_) return false;
    glUseProgram(id_);
    return true;
}

int GlProgram::uniform(const char* name) const {
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

} // namespace engine
