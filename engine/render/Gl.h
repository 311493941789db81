#pragma once
// The OpenGL entry points: through libepoxy on a desktop, and in a browser WebGL 2 as
// OpenGL ES 3.0, whose shaders are written in the matching dialect.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include "engine/render/ShaderSources.h"

namespace stripes {

#ifdef __EMSCRIPTEN__
inline constexpr GlslDialect kGlslDialect = GlslDialect::Es300;
#else
inline constexpr GlslDialect kGlslDialect = GlslDialect::Desktop330;
#endif

}  // namespace stripes
