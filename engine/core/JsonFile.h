#pragma once
// The one way data files are read as JSON (scenes, templates, settings, tables, terrain, UI
// lists): any failure, from a missing file to a number too large or nesting too deep, is a
// SceneError that names the file, and the field where the parser stopped.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"

namespace stripes {

// Deeper nesting than any of our formats uses; it keeps the readers' recursion off the end
// of the stack.
constexpr int kMaxJsonDepth = 64;

// Our largest file is a few hundred kilobytes.
constexpr std::uintmax_t kMaxJsonFileBytes = 64u << 20;

Json parseJson(std::string_view text, const std::string& file);
Json readJsonFile(const std::filesystem::path& file);
// The text of a data file, with the same checks and errors as readJsonFile.
std::string readDataFile(const std::filesystem::path& file);

}  // namespace stripes
