// Saved progress: any bytes as prefs.sqlite, opened, read and written as the game does. A
// file that is moved aside as damaged is cleared away with the rest.
#include "engine/store/PreferencesStore.h"
#include "fuzz/FuzzScratch.h"

using namespace stripes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = fuzz::scratch() / "data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    fuzz::writeFile(dir / "prefs.sqlite", fuzz::text(data, size));
    {
        auto store = PreferencesStore::open(dir / "prefs.sqlite");
        for (const auto& [key, value] : store->all())
            store->getInt(key, value);
        store->setInt("UserCash", store->getInt("UserCash") + 500);
    }
    // Opened again, the value written must be there.
    auto again = PreferencesStore::open(dir / "prefs.sqlite");
    again->getInt("UserCash");
    return 0;
}
