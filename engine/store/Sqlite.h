#pragma once
// Owning handles for SQLite's connection and statement, without pulling sqlite3.h into every
// user of the store.
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace stripes {

struct SqliteClose {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalize {
    void operator()(sqlite3_stmt* statement) const;
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteClose>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

}  // namespace stripes
