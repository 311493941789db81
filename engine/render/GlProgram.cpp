/*
 * Builds a GL program from a shader's vertex and fragment text, then serves uniform writes by
 * name. Each stage is compiled on its own, and a failure at any step deletes what was made so far
 * and throws with the driver's log.
 */
#include "engine/render/GlProgram.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace stripes {
namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> text(size_t(std::max(length, 1)), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint compile(GLenum stage, const std::string& text, const std::string& what) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it is read before the shader is deleted.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + what + " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const ShaderSource& source, GlslDialect dialect) {
    const std::string name =
        std::string(source.name) + (dialect == GlslDialect::Es300 ? " (GLES 3.0)" : " (GL 3.3)");
    GLuint vs = compile(GL_VERTEX_SHADER, withVersion(source.vertex, dialect), name + " vertex");
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, withVersion(source.fragment, dialect), name + " fragment");
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // While attached, the shaders are only marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(id_, true);
        // The destructor does not run when a constructor throws, so the program is deleted here.
        glDeleteProgram(id_);
        throw std::runtime_error("shader " + name + " does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

GLint GlProgram::location(const char* name) {
    auto it = locations_.find(std::string_view(name));
    // A result of -1 is cached too, so an absent uniform costs one driver query, not one per call.
    if (it == locations_.end())
        it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

// glUniform calls act on the program in use, so use() must come before any set(). The matrix needs
// no transposing, as glm stores columns first, like GL.
void GlProgram::set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace stripes
