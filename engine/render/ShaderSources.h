#pragma once
// The renderer's GLSL programs, written once for both targets: the bodies avoid everything
// that only desktop GL has (no implicit int-to-float, no noperspective, no texture2D), and
// withVersion() puts the version line (and the ES precision line) in front.
#include <string>
#include <string_view>
#include <vector>

namespace stripes {

enum class GlslDialect {
    Desktop330,  // "#version 330 core"
    Es300,       // "#version 300 es" (phones)
};

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Every program, by name: "lit", "shadow", "water", "sky", "ui", "imgui".
const std::vector<ShaderSource>& shaderSources();
// The program with that name; a programming error (std::out_of_range) for an unknown one.
const ShaderSource& shaderSource(std::string_view name);

// The complete text of one stage for a dialect.
std::string withVersion(std::string_view body, GlslDialect dialect);

}  // namespace stripes
