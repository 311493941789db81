#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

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

using Status = StoreFile::Status;
using Check = std::optional<Status>;

// Only SQLite's own verdict on the contents means damage. Everything else (busy, read-only,
// full, I/O errors, no handles...) says nothing about the file, which may be perfectly good.
StoreFile::Problem classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StoreFile::Problem::Damaged;
        default:
            return StoreFile::Problem::Unavailable;
    }
}

Status sqliteFailure(sqlite3* db, int rc) {
    return {classify(rc), sqlite3_errmsg(db)};
}

Status damaged(std::string reason) {
    return {StoreFile::Problem::Damaged, std::move(reason)};
}

Check run(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(db, rc);
    return std::nullopt;
}

Check prepare(sqlite3* db, const char* sql, SqliteStatement& statement) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (rc != SQLITE_OK)
        return sqliteFailure(db, rc);
    return std::nullopt;
}

// The first column of the first row as text ("" when there is no row).
Check firstColumn(sqlite3* db, const char* sql, std::string& text) {
    SqliteStatement statement;
    if (Check failed = prepare(db, sql, statement))
        return failed;
    sqlite3_stmt* raw = statement.get();
    int rc = sqlite3_step(raw);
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

Check loadValues(sqlite3* db, StoreFile::Values& values) {
    SqliteStatement statement;
    if (Check failed = prepare(db, "SELECT key, value FROM prefs", statement))
        return failed;
    sqlite3_stmt* raw = statement.get();
    int rc;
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

Check openConnection(const std::string& name, int flags, SqliteDb& db) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db.reset(raw);  // SQLite hands out a handle even on failure; it must still be closed
    if (rc != SQLITE_OK)
        return sqliteFailure(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    // `stripes prefs` may touch the file while the game runs; wait for it rather than fail.
    sqlite3_busy_timeout(raw, StoreFile::kBusyTimeoutMs);
    return std::nullopt;
}

// A file name as an SQLite URI, so that it can carry parameters.
std::string fileUri(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || std::string_view("/-._~").find(char(c)) != std::string_view::npos) {
            uri += char(c);
        } else {
            uri += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return uri;
}

bool hasUnmergedLog(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path.string() + "-wal", ec);
    return !ec && size > 0;
}

}  // namespace

std::unique_ptr<StoreFile> StoreFile::open(const std::filesystem::path& path, Values& values,
                                           Status& status) {
    std::unique_ptr<StoreFile> file(new StoreFile());
    // Each step may only run once the ones before it passed.
    auto steps = [&]() -> Check {
        if (Check failed = openConnection(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                          file->db_)) {
            return failed;
        }
        sqlite3* db = file->db_.get();
        if (Check failed = checkIntegrity(db))
            return failed;
        if (Check failed = checkOrCreateLayout(db))
            return failed;
        if (Check failed = prepare(db, "PRAGMA data_version", file->dataVersion_))
            return failed;
        if (Status read = file->read(values); !read.ok())
            return read;
        // Only now that the file is known to be ours may anything be written to it.
        if (Check failed = makeWritesDurable(db))
            return failed;
        return prepare(db, kUpsert, file->upsert_);
    };
    if (Check failed = steps()) {
        values.clear();
        status = std::move(*failed);
        return nullptr;  // closes the file before anyone moves it
    }
    status = {};
    return file;
}

std::optional<StoreFile::Values> StoreFile::peek(const std::filesystem::path& path) {
    // Without locks SQLite would not replay the log, so a file with one is read only in full.
    if (hasUnmergedLog(path))
        return std::nullopt;
    SqliteDb db;
    if (openConnection(fileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                       db)) {
        return std::nullopt;
    }
    Values values;
    if (checkIntegrity(db.get()) || checkLayout(db.get()) || loadValues(db.get(), values))
        return std::nullopt;
    return values;
}

bool StoreFile::changedElsewhere() {
    sqlite3_stmt* query = dataVersion_.get();
    const bool changed =
        sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int64(query, 0) != seenVersion_;
    sqlite3_reset(query);
    return changed;
}

Status StoreFile::read(Values& values) {
    sqlite3* db = db_.get();
    // The version and the values from one snapshot, so no commit slips in between.
    auto steps = [&]() -> Check {
        if (Check failed = run(db, "BEGIN"))
            return failed;
        sqlite3_stmt* query = dataVersion_.get();
        const int rc = sqlite3_step(query);
        seenVersion_ = rc == SQLITE_ROW ? sqlite3_column_int64(query, 0) : 0;
        sqlite3_reset(query);
        if (rc != SQLITE_ROW)
            return sqliteFailure(db, rc);
        if (Check failed = loadValues(db, values))
            return failed;
        return run(db, "COMMIT");
    };
    Check failed = steps();
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed ? *failed : Status{};
}

Status StoreFile::write(const Values& entries) {
    sqlite3* db = db_.get();
    sqlite3_stmt* upsert = upsert_.get();
    auto steps = [&]() -> Check {
        if (Check failed = run(db, "BEGIN IMMEDIATE"))
            return failed;
        for (const auto& [key, value] : entries) {
            // An empty key may carry no pointer, which SQLite would bind as NULL.
            sqlite3_bind_text(upsert, 1, key.empty() ? "" : key.data(), int(key.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, value);
            const int rc = sqlite3_step(upsert);
            sqlite3_reset(upsert);
            sqlite3_clear_bindings(upsert);
            if (rc != SQLITE_DONE)
                return sqliteFailure(db, rc);
        }
        return run(db, "COMMIT");
    };
    Check failed = steps();
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed ? *failed : Status{};
}

}  // namespace stripes
