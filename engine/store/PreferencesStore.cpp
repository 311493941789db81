/*
 * Keeps integer preferences in memory and mirrors them to a file when one can be opened. setInt
 * changes the value in memory, marks its key as waiting and tries to save; a failed save leaves
 * the keys waiting for the next one, which reconnects first. Whenever the file is read,
 * takeFileValues merges its values with the waiting ones. Each waiting key must also be in
 * values_, since the code looks it up there without a check.
 */
#include "engine/store/PreferencesStore.h"

#include "engine/core/Log.h"
#include "engine/store/DamagedFile.h"

namespace stripes {

std::unique_ptr<PreferencesStore> PreferencesStore::inMemory() {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore());
}

// Returns a store even when the file cannot be used; it then works from memory, and later saves
// try to connect again.
std::unique_ptr<PreferencesStore> PreferencesStore::open(const std::filesystem::path& path) {
    auto store = inMemory();
    store->path_ = path;
    if (store->connect())
        return store;
    // The file may still be readable when it cannot be opened for writing.
    if (auto values = StoreFile::peek(path)) {
        store->values_ = std::move(*values);
        // These values came from the file, so changes made on top of them may replace what it
        // holds once it can be written.
        store->readFromDisk_ = true;
    } else {
        store->warnOnce("cannot read " + path.string() + " (" + store->problem_ +
                        "); playing on defaults");
    }
    return store;
}

// Used by open and again by saveWaiting after a failure, so values_ and waiting_ may already hold
// this run's work.
bool PreferencesStore::connect() {
    std::error_code ec;
    if (path_.has_parent_path())
        std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        problem_ = "cannot create " + path_.parent_path().string() + ": " + ec.message();
        return false;
    }
    StoreFile::Values fileValues;
    StoreFile::Status status;
    file_ = StoreFile::open(path_, fileValues, status);
    if (status.problem == StoreFile::Problem::Damaged) {
        auto movedTo = DamagedFile::moveAside(path_);
        if (!movedTo) {
            problem_ =
                path_.string() + " is damaged (" + status.reason + ") and cannot be moved aside";
            return false;
        }
        Log::warn("preferences: " + path_.string() + " is damaged (" + status.reason +
                  "); moved it to " + movedTo->string() +
                  (values_.empty() ? " and starting on defaults"
                                   : " and saving this run's values afresh"));
        // The replacement file starts without the old contents, so every value in memory has to be
        // written again, not just the recent changes.
        for (const auto& [key, value] : values_)
            waiting_.insert(key);
        file_ = StoreFile::open(path_, fileValues, status);
    }
    if (!file_) {
        problem_ = status.reason;
        return false;
    }
    takeFileValues(std::move(fileValues));
    return true;
}

// Waiting values win over the file only if this run has read it before. With 7 in the file and 1
// waiting under the same key, the result is 1 after an earlier read, but 7 if the run had been on
// defaults.
void PreferencesStore::takeFileValues(StoreFile::Values fileValues) {
    for (auto key = waiting_.begin(); key != waiting_.end();) {
        // A run that could not read the file played on defaults: what it wrote from them must
        // not replace progress the file already holds.
        if (!readFromDisk_ && fileValues.contains(*key)) {
            key = waiting_.erase(key);
            continue;
        }
        fileValues.insert_or_assign(*key, values_.find(*key)->second);
        ++key;
    }
    values_ = std::move(fileValues);
    readFromDisk_ = true;
}

int PreferencesStore::getInt(std::string_view key, int def) {
    // A read-modify-write must start from what another process may have written meanwhile.
    if (file_ && file_->changedElsewhere()) {
        StoreFile::Values fileValues;
        // If the read fails, the values already in memory go on serving.
        if (file_->read(fileValues).ok())
            takeFileValues(std::move(fileValues));
    }
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool PreferencesStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    // The value is in memory by now, so getInt sees it whatever comes of the save; true means it
    // also reached the file.
    if (!persistent())
        return false;
    waiting_.emplace(key);
    return saveWaiting();
}

std::vector<std::pair<std::string, int>> PreferencesStore::all() const {
    return {values_.begin(), values_.end()};
}

bool PreferencesStore::saveWaiting() {
    // Connecting comes before the entries are gathered, because the merge may drop waiting keys or
    // change values.
    if (!file_ && !connect()) {
        warnOnce("could not save to " + path_.string() + " (" + problem_ + ")");
        return false;
    }
    StoreFile::Values entries;
    for (const auto& key : waiting_)
        entries.emplace(key, values_.find(key)->second);
    StoreFile::Status status = file_->write(entries);
    if (!status.ok()) {
        problem_ = status.reason;
        // The next save starts on a fresh connection, which reads the file again first.
        file_.reset();
        warnOnce("could not save to " + path_.string() + " (" + problem_ + ")");
        return false;
    }
    // Cleared only after a successful write, so a failed one loses no key.
    waiting_.clear();
    problem_.clear();
    if (warned_) {
        Log::info("preferences: " + path_.string() + " works again; everything is saved");
        warned_ = false;
    }
    if (savedHook_)
        savedHook_();
    return true;
}

// Warns once per outage: a successful save resets warned_, and a later failure is reported again.
void PreferencesStore::warnOnce(const std::string& what) {
    if (warned_)
        return;
    Log::warn("preferences: " + what + "; keeping progress in memory and saving it when " +
              "the file works again");
    warned_ = true;
}

}  // namespace stripes
