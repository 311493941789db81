#pragma once
// One open preferences file: deciding whether it can be trusted, reading it, writing to it.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/Sqlite.h"

namespace stripes {

class StoreFile {
  public:
    using Values = std::map<std::string, int, std::less<>>;

    enum class Problem {
        None,
        Damaged,      // SQLite says it is no database or it fails its checks: move it aside
        Unavailable,  // busy, read-only, disk full, no file handles...: leave it alone
    };
    struct Status {
        Problem problem = Problem::None;
        std::string reason;  // why, when there is a problem
        bool ok() const { return problem == Problem::None; }
    };

    // How long a write waits for another process's lock before it counts as failed.
    static constexpr int kBusyTimeoutMs = 3000;

    // Opens or creates the file for reading and writing, checks its integrity and layout, sets
    // up durable writes and reads every value into `values`. Nothing on failure.
    static std::unique_ptr<StoreFile> open(const std::filesystem::path& path, Values& values,
                                           Status& status);
    // Reads the values of a file that cannot be opened for writing just now (a full disk has
    // no room for SQLite's shared-memory file, a process may be out of handles). Only when no
    // write-ahead log holds commits the file itself lacks; never judges the file damaged.
    static std::optional<Values> peek(const std::filesystem::path& path);

    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // True when another connection has committed since the values were last read.
    bool changedElsewhere();
    Status read(Values& values);
    // Replaces or adds every entry, in one transaction: all of them are on disk, or none.
    Status write(const Values& entries);

  private:
    StoreFile() = default;

    SqliteDb db_;
    SqliteStatement upsert_;
    SqliteStatement dataVersion_;
    long long seenVersion_ = 0;
};

}  // namespace stripes
