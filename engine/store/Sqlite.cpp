/*
 * Releases what the owning handles hold; sqlite3_close_v2 tolerates statements not yet finalized.
 */
#include "engine/store/Sqlite.h"

#include <sqlite3.h>

namespace stripes {

void SqliteClose::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteFinalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

}  // namespace stripes
