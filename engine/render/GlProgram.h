#pragma once
// A linked GLSL program with its uniform locations looked up once by name.

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Gl.h"
#include "engine/render/ShaderSources.h"

namespace stripes {

class GlProgram {
  public:
    // Compiles and links; std::runtime_error with the driver's log when it fails.
    GlProgram(const ShaderSource& source, GlslDialect dialect);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    // -1 for a uniform the program does not have (the driver may drop unused ones).
    GLint location(const char* name);
    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, Vec2 v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, const Mat4& m);

  private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace stripes
