#include "engine/store/PreferencesStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/DamagedFile.h"
#include "engine/store/StoreFile.h"

namespace stripes {
namespace {

std::unique_ptr<PreferencesStore> memoryOnly(const std::string& why) {
    Log::warn("preferences: " + why + "; progress of this run will not be kept");
    return PreferencesStore::inMemory();
}

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::inMemory() {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore());
}

std::unique_ptr<PreferencesStore> PreferencesStore::open(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return memoryOnly("cannot create " + path.parent_path().string() + ": " + ec.message());

    StoreFile::Result file = StoreFile::open(path);
    if (file.problem == StoreFile::Problem::Damaged) {
        auto movedTo = DamagedFile::moveAside(path);
        if (!movedTo) {
            return memoryOnly(path.string() + " is damaged (" + file.reason +
                              ") and cannot be moved aside");
        }
        Log::warn("preferences: " + path.string() + " is damaged (" + file.reason +
                  "); moved it to " + movedTo->string() + " and starting on defaults");
        file = StoreFile::open(path);
    }
    if (file.problem != StoreFile::Problem::None) {
        return memoryOnly("cannot use " + path.string() + " (" + file.reason + ")");
    }

    auto store = inMemory();
    store->db_ = std::move(file.db);
    store->upsert_ = std::move(file.upsert);
    store->values_ = std::move(file.values);
    return store;
}

int PreferencesStore::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

void PreferencesStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    if (upsert_)
        save(key, value);
}

std::vector<std::pair<std::string, int>> PreferencesStore::all() const {
    return {values_.begin(), values_.end()};
}

void PreferencesStore::save(std::string_view key, int value) {
    sqlite3_stmt* upsert = upsert_.get();
    // An empty view may carry no pointer, which SQLite would bind as NULL.
    sqlite3_bind_text(upsert, 1, key.empty() ? "" : key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    if (sqlite3_step(upsert) != SQLITE_DONE) {
        // The run goes on with the value in memory; only the copy on disk is missing.
        Log::warn("preferences: could not save \"" + std::string(key) +
                  "\": " + sqlite3_errmsg(db_.get()));
    }
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
}

}  // namespace stripes
