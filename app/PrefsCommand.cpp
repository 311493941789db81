/*
 * Runs one prefs command against the saved preferences and returns the exit code. The words are
 * checked in full before the store is opened, so bad usage touches no file. The store is then
 * opened and read; set writes its value, the store's held-back log lines are shown, and list or
 * get prints from the store. Keys go through printable before output, as they can hold arbitrary
 * characters.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/store/PreferencesStore.h"

namespace stripes {
namespace {

constexpr const char* kPrefsUsage = "usage: stripes prefs list | get KEY | set KEY VALUE";

struct Request {
    std::string verb;
    std::string key;
    int value = 0;
};

// The whole text as a decimal 32-bit integer, or nothing.
std::optional<int> parseValue(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // "2147483648" is out of range and "12x" leaves stop short of end, so both give nothing.
    if (text.empty() || ec != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// What the words ask for, or why they make no sense (in `why`).
std::optional<Request> parseRequest(const std::vector<std::string>& args, std::string& why) {
    if (args.empty()) {
        why = "missing command";
        return std::nullopt;
    }
    Request request;
    request.verb = args[0];
    // An unknown verb also gets 3 here, but the next test refuses it before the count matters. The
    // count must be checked before the tests that index args[1] and args[2].
    const size_t expected = request.verb == "list" ? 1 : request.verb == "get" ? 2 : 3;
    if (request.verb != "list" && request.verb != "get" && request.verb != "set") {
        why = "unknown command '" + request.verb + "'";
    } else if (args.size() != expected) {
        why = "wrong number of arguments to " + request.verb;
    } else if (expected >= 2 && args[1].empty()) {
        why = "KEY must not be empty";
    } else if (expected == 3 && !parseValue(args[2])) {
        why = "VALUE must be a 32-bit integer, not '" + args[2] + "'";
    } else {
        if (expected >= 2)
            request.key = args[1];
        if (expected == 3)
            request.value = *parseValue(args[2]);
        return request;
    }
    return std::nullopt;
}

int list(const PreferencesStore& store) {
    for (const auto& [key, value] : store.all())
        std::printf("%s %d\n", printable(key).c_str(), value);
    return 0;
}

int get(const PreferencesStore& store, const std::string& key) {
    // Searching the stored pairs tells a key stored as 0 from one never written, which is the case
    // that returns 1.
    for (const auto& [stored, value] : store.all()) {
        if (stored == key) {
            std::printf("%d\n", value);
            return 0;
        }
    }
    std::fprintf(stderr, "stripes prefs: %s was never written\n", printable(key).c_str());
    return 1;
}

// The store's warnings speak to a player of the game; the command says in a line of its own
// what failed, and passes the rest (a damaged file moved aside) on.
class StoreWarnings {
  public:
    // log_ is built before this body runs, so it is in place when stderr goes quiet. The
    // destructor turns stderr back on at whichever return ends the command.
    StoreWarnings() { Log::setStderr(false); }
    ~StoreWarnings() { Log::setStderr(true); }
    void show() const {
        for (const auto& line : log_.lines())
            std::fprintf(stderr, "%s %s\n", line.level == LogLevel::Warning ? "W" : "I",
                         line.text.c_str());
    }

  private:
    LogCapture log_;
};

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir) {
    std::string why;
    auto request = parseRequest(args, why);
    if (!request) {
        std::fprintf(stderr, "stripes prefs: %s (%s)\n", printable(why).c_str(), kPrefsUsage);
        return 2;
    }

    const std::filesystem::path file =
        prefsFileIn(dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir));
    // Must exist before open and readFromDisk, or what they log would go straight to stderr.
    StoreWarnings warnings;
    auto store = PreferencesStore::open(file);
    if (!store->readFromDisk()) {
        std::fprintf(stderr, "stripes prefs: cannot read %s: %s\n", file.c_str(),
                     printable(store->problem()).c_str());
        return 1;
    }
    // The && keeps setInt from running for list and get.
    if (request->verb == "set" && !store->setInt(request->key, request->value)) {
        std::fprintf(stderr, "stripes prefs: %s was not saved: %s\n",
                     printable(request->key).c_str(), printable(store->problem()).c_str());
        return 1;
    }
    // The failures above return before this, so they print their own line alone.
    warnings.show();
    if (request->verb == "list")
        return list(*store);
    if (request->verb == "get")
        return get(*store, request->key);
    // A successful set prints no result.
    return 0;
}

}  // namespace stripes
