#pragma once
// A scratch folder of one's own for a test's or a benchmark's files. Its name is new to this
// process and moment (mkdtemp), so two suites running side by side never share one, and it
// goes with everything in it when the folder object goes, also when a test fails or throws.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/TextFile.h"

namespace stripes::test {

class ScratchDir {
  public:
    // Made as "stripes-<what>-XXXXXX" in `in`, by default the system's temporary folder.
    explicit ScratchDir(const std::string& what,
                        const std::filesystem::path& in = std::filesystem::temp_directory_path()) {
        std::string pattern = (in / ("stripes-" + what + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;  // a destructor must not throw, and nothing is left to do then
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }  // a folder like any other
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

    // Writes a file here (its folders made as needed) and returns its path.
    std::filesystem::path write(const std::filesystem::path& name, const std::string& text) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        writeText(file, text);
        return file;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace stripes::test
