#pragma once
// The player's saved progress: 32-bit integers by text key, in an SQLite file.
//
// Reads come from memory (everything is loaded at open). A write is on disk when setInt
// returns: each write is its own transaction on a write-ahead log synced in full, so a process
// killed right after a write still has it. A file that cannot be trusted is moved aside, never
// deleted, and the store starts empty with a warning.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/DataDir.h"
#include "engine/store/Sqlite.h"

namespace stripes {

class PreferencesStore {
  public:
    // Opens (or creates, with its parent directories) the store at `path`. Never fails: a
    // damaged file is moved aside and a fresh one started; when no file can be used at all
    // the store keeps values in memory for this run. Both cases log a warning.
    static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& path);
    // A store that keeps nothing after the run; for tests and as a last resort.
    static std::unique_ptr<PreferencesStore> inMemory();

    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The stored value, or `def` when the key was never written.
    int getInt(std::string_view key, int def = 0) const;
    // Replaces the value; visible to every later read at once and durable on return.
    void setInt(std::string_view key, int value);
    // Every stored key and value, sorted by key.
    std::vector<std::pair<std::string, int>> all() const;

    // False when values only live in memory (inMemory(), or no usable file).
    bool persistent() const { return db_ != nullptr; }

  private:
    PreferencesStore() = default;
    void save(std::string_view key, int value);

    SqliteDb db_;
    SqliteStatement upsert_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace stripes
