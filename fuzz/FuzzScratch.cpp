#include "fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace stripes::fuzz {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("stripes-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        std::atexit([] { std::filesystem::remove_all(scratch()); });
        return d;
    }();
    return dir;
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
