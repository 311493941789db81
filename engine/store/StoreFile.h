#pragma once
// Opening one preferences file and deciding whether it can be trusted.
#include <filesystem>
#include <map>
#include <string>

#include "engine/store/Sqlite.h"

namespace stripes {

class StoreFile {
  public:
    enum class Problem {
        None,
        Damaged,      // not ours or not readable as ours: move it aside and start afresh
        Unavailable,  // busy, read-only, disk full...: the file may be fine, leave it alone
    };
    struct Result {
        Problem problem = Problem::None;
        std::string reason;  // why, when there is a problem
        SqliteDb db;
        SqliteStatement upsert;  // writes one key's value; its own transaction
        std::map<std::string, int, std::less<>> values;
    };

    // Opens or creates the file, checks its integrity and layout, sets up durable writes
    // and loads every value.
    static Result open(const std::filesystem::path& path);
};

}  // namespace stripes
