#pragma once
// A store file that cannot be trusted is kept for inspection, never deleted.
#include <filesystem>
#include <optional>

namespace stripes {

class DamagedFile {
  public:
    // Renames `file` to "<name>.damaged-<UTC timestamp>" (with a counter if that exists),
    // taking SQLite's "-wal", "-shm" and "-journal" companions along so the copy still opens
    // as it was. Returns the new path, or nothing when the file could not be moved.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);
};

}  // namespace stripes
