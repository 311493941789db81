#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace stripes {
namespace {

// Marks our files among SQLite databases ("STRP"), so a stranger's database is not taken
// for saved progress.
constexpr int kApplicationId = 0x53545250;
constexpr int kLayoutVersion = 1;

constexpr const char* kCreateLayout =
    "BEGIN;"
    "PRAGMA application_id = 1398035024;"
    "PRAGMA user_version = 1;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT,"
    " WITHOUT ROWID;"
    "COMMIT;";
static_assert(kApplicationId == 1398035024);

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET value = excluded.value";

struct Failure {
    StoreFile::Problem problem;
    std::string reason;
};
using Check = std::optional<Failure>;

// A busy, read-only or full file may be perfectly good; anything else means its contents
// cannot be read as a store.
StoreFile::Problem classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return StoreFile::Problem::Unavailable;
        default:
            return StoreFile::Problem::Damaged;
    }
}

Failure sqliteFailure(sqlite3* db, int rc) {
    return {classify(rc), sqlite3_errmsg(db)};
}

Failure damaged(std::string reason) {
    return {StoreFile::Problem::Damaged, std::move(reason)};
}

Check run(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(db, rc);
    return std::nullopt;
}

// The first column of the first row as text ("" when there is no row).
Check firstColumn(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK)
        return sqliteFailure(db, rc);
    rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return sqliteFailure(db, rc);
    const unsigned char* column = rc == SQLITE_ROW ? sqlite3_column_text(raw, 0) : nullptr;
    text = column ? reinterpret_cast<const char*>(column) : "";
    return std::nullopt;
}

Check checkIntegrity(sqlite3* db) {
    std::string verdict;
    if (Check failed = firstColumn(db, "PRAGMA quick_check", verdict)) {
        return failed;
    }
    if (verdict == "ok") {
        return std::nullopt;
    }
    // The verdict lists problems line by line; a log entry is one line.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    if (verdict.size() > 200) {
        verdict = verdict.substr(0, 200) + "...";
    }
    return damaged("integrity check: " + verdict);
}

Check checkLayout(sqlite3* db) {
    std::string text;
    if (Check failed = firstColumn(db, "PRAGMA application_id", text))
        return failed;
    if (text != std::to_string(kApplicationId))
        return damaged("not a preferences file");
    if (Check failed = firstColumn(db, "PRAGMA user_version", text))
        return failed;
    if (text != std::to_string(kLayoutVersion))
        return damaged("unknown layout version " + text);
    const char* columns =
        "SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('prefs')";
    if (Check failed = firstColumn(db, columns, text))
        return failed;
    if (text != "key TEXT, value INTEGER")
        return damaged("unexpected table layout");
    return std::nullopt;
}

// An empty file (new, or created by a run that died at once) gets the layout; anything
// else must already have it.
Check checkOrCreateLayout(sqlite3* db) {
    std::string objects;
    if (Check failed = firstColumn(db, "SELECT count(*) FROM sqlite_schema", objects)) {
        return failed;
    }
    if (objects == "0")
        return run(db, kCreateLayout);
    return checkLayout(db);
}

// With the write-ahead log each commit is one append and one sync; where the log cannot be
// used SQLite keeps its rollback journal, which is just as durable with full syncing.
Check makeWritesDurable(sqlite3* db) {
    std::string mode;
    if (Check failed = firstColumn(db, "PRAGMA journal_mode = WAL", mode))
        return failed;
    return run(db, "PRAGMA synchronous = FULL");
}

Check loadValues(sqlite3* db, std::map<std::string, int, std::less<>>& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK)
        return sqliteFailure(db, rc);
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT)
            return damaged("a key is not text");
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                        size_t(sqlite3_column_bytes(raw, 0)));
        std::int64_t value = sqlite3_column_int64(raw, 1);
        if (sqlite3_column_type(raw, 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return damaged("the value of \"" + key + "\" is not a 32-bit integer");
        }
        values.emplace(std::move(key), int(value));
    }
    if (rc != SQLITE_DONE)
        return sqliteFailure(db, rc);
    return std::nullopt;
}

Check prepareUpsert(sqlite3* db, SqliteStatement& upsert) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    upsert.reset(raw);
    if (rc != SQLITE_OK)
        return sqliteFailure(db, rc);
    return std::nullopt;
}

Check openConnection(const std::filesystem::path& path, SqliteDb& db) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);  // SQLite hands out a handle even on failure; it must still be closed
    if (rc != SQLITE_OK) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            return Failure{StoreFile::Problem::Unavailable, sqlite3_errmsg(raw)};
        }
        return sqliteFailure(raw, rc);
    }
    sqlite3_extended_result_codes(raw, 1);
    // `stripes prefs` may touch the file while the game runs; wait for it rather than fail.
    sqlite3_busy_timeout(raw, 2000);
    return std::nullopt;
}

// Each step may only run once the ones before it passed.
Check openAndLoad(const std::filesystem::path& path, StoreFile::Result& result) {
    if (Check failed = openConnection(path, result.db)) {
        return failed;
    }
    sqlite3* db = result.db.get();
    if (Check failed = checkIntegrity(db)) {
        return failed;
    }
    if (Check failed = checkOrCreateLayout(db)) {
        return failed;
    }
    if (Check failed = loadValues(db, result.values)) {
        return failed;
    }
    // Only now that the file is known to be ours may anything be written to it.
    if (Check failed = makeWritesDurable(db)) {
        return failed;
    }
    return prepareUpsert(db, result.upsert);
}

}  // namespace

StoreFile::Result StoreFile::open(const std::filesystem::path& path) {
    Result result;
    if (Check failed = openAndLoad(path, result)) {
        // Release the file before anyone moves it.
        result.upsert.reset();
        result.db.reset();
        result.values.clear();
        result.problem = failed->problem;
        result.reason = std::move(failed->reason);
    }
    return result;
}

}  // namespace stripes
