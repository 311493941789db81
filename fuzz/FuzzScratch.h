#pragma once
// A private folder for one fuzzing process: the targets hand each input to the real readers
// as a file, as the game would meet it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace stripes::fuzz {

// A fresh folder, removed when the process ends.
const std::filesystem::path& scratch();
// A copy of the shipped assets inside scratch(), made once.
const std::filesystem::path& scratchAssets();

void writeFile(const std::filesystem::path& file, std::string_view bytes);
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace stripes::fuzz
