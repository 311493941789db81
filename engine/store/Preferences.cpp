#include "engine/store/Preferences.h"

#include <memory>

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"

namespace stripes {
namespace {

// The stand-in store is process state like any class-wide value: a test that resets those
// gets a fresh one (and the warning again), as a new process would.
struct Fallback {
    std::unique_ptr<PreferencesStore> store;
    Fallback() {
        ClassWideValues::add([this] { store.reset(); });
    }
};

PreferencesStore& fallbackStore() {
    static Fallback fallback;
    if (!fallback.store) {
        Log::warn("preferences: no store in this run; values are kept in memory only");
        fallback.store = PreferencesStore::inMemory();
    }
    return *fallback.store;
}

}  // namespace

PreferencesStore& Preferences::store() {
    if (World::hasCurrent()) {
        if (auto* provided = World::current().service<PreferencesStore>())
            return *provided;
    }
    return fallbackStore();
}

int Preferences::getInt(std::string_view key, int def) {
    return store().getInt(key, def);
}

void Preferences::setInt(std::string_view key, int value) {
    store().setInt(key, value);
}

}  // namespace stripes
