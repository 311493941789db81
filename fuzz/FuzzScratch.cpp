#include "fuzz/FuzzScratch.h"

#include <fstream>

#include "tests/support/ScratchDir.h"

namespace stripes::fuzz {

const std::filesystem::path& scratch() {
    // Made on first use, and gone with everything in it when the process ends.
    static const test::ScratchDir dir("fuzz");
    return dir.path();
}

const std::filesystem::path& scratchAssets() {
    static const std::filesystem::path dir = [] {
        auto d = scratch() / "assets";
        std::filesystem::copy(std::filesystem::path(STRIPES_SOURCE_DIR) / "assets", d,
                              std::filesystem::copy_options::recursive);
        return d;
    }();
    return dir;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace stripes::fuzz
