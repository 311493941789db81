#pragma once
// Checks shared by the readers of clip tables and animator controllers: one message format,
// "<file>: <where><what>", and no key that the format does not know.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/core/JsonFile.h"

namespace stripes {

class DataReader {
  public:
    explicit DataReader(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw SceneError(file_ + ": " + where + what);
    }
    void onlyKeys(const Json& j, std::initializer_list<const char*> keys,
                  const std::string& where) const {
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                fail(where, "unknown key \"" + key + "\"");
            }
        }
    }

  private:
    const std::string& file_;
};

}  // namespace stripes
