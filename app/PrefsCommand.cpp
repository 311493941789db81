#include "app/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/store/PreferencesStore.h"

namespace stripes {
namespace {

constexpr const char* kPrefsUsage = "usage: stripes prefs list | get KEY | set KEY VALUE\n";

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
        std::printf("%s %d\n", key.c_str(), value);
    return 0;
}

int get(const PreferencesStore& store, const std::string& key) {
    for (const auto& [stored, value] : store.all()) {
        if (stored == key) {
            std::printf("%d\n", value);
            return 0;
        }
    }
    std::fprintf(stderr, "stripes prefs: %s was never written\n", key.c_str());
    return 1;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir) {
    std::string why;
    auto request = parseRequest(args, why);
    if (!request) {
        std::fprintf(stderr, "stripes prefs: %s\n%s", why.c_str(), kPrefsUsage);
        return 2;
    }

    const std::filesystem::path dir =
        dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir);
    auto store = PreferencesStore::open(prefsFileIn(dir));
    if (!store->persistent()) {
        std::fprintf(stderr, "stripes prefs: cannot use the store in %s\n", dir.c_str());
        return 2;
    }
    if (request->verb == "list")
        return list(*store);
    if (request->verb == "get")
        return get(*store, request->key);
    store->setInt(request->key, request->value);
    return 0;
}

}  // namespace stripes
