#pragma once
// The player's saved progress: 32-bit integers by text key, in an SQLite file.
//
// Reads come from memory, refreshed when another process (`stripes prefs set`) has committed
// to the file since. A write is on disk when setInt returns true: each save is one
// transaction on a write-ahead log synced in full, so a process killed right after it still
// has it. A file that SQLite finds damaged is moved aside, never deleted, and the store starts
// empty with a warning. Any other fault (disk full, I/O error, lock, read-only, no handles)
// leaves the file alone: values stay in memory, with one warning, and every save tries again
// to write all that is waiting.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/DataDir.h"
#include "engine/store/StoreFile.h"

namespace stripes {

class PreferencesStore {
  public:
    // Opens (or creates, with its parent directories) the store at `path`. Never fails; see
    // readFromDisk() and problem() for what it could use.
    static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& path);
    // A store that keeps nothing after the run; for tests and as a last resort.
    static std::unique_ptr<PreferencesStore> inMemory();

    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The stored value, or `def` when the key was never written.
    int getInt(std::string_view key, int def = 0);
    // Replaces the value, visible to every later read at once. True when it is on disk,
    // together with everything an earlier failed save left waiting.
    bool setInt(std::string_view key, int value);
    // Every value held, sorted by key.
    std::vector<std::pair<std::string, int>> all() const;

    // False for inMemory(): nothing is ever written.
    bool persistent() const { return !path_.empty(); }
    // The values of the file have been read (at open, or at a later save).
    bool readFromDisk() const { return readFromDisk_; }
    // Why the file could not be read or written last time; empty once all is on disk.
    const std::string& problem() const { return problem_; }

    // Runs after every write that reached the file; a browser copies the file into its
    // persistent storage then.
    void setSavedHook(std::function<void()> hook) { savedHook_ = std::move(hook); }

  private:
    PreferencesStore() = default;
    bool connect();
    void takeFileValues(StoreFile::Values fileValues);
    bool saveWaiting();
    void warnOnce(const std::string& what);

    std::filesystem::path path_;
    std::unique_ptr<StoreFile> file_;  // none while the file cannot be reached
    StoreFile::Values values_;
    std::set<std::string, std::less<>> waiting_;  // written in memory, not yet on disk
    bool readFromDisk_ = false;
    std::string problem_;
    bool warned_ = false;
    std::function<void()> savedHook_;
};

}  // namespace stripes
