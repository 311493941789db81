#pragma once
// Reading numbers out of settings texts, with a message that names the key when the text is
// not what it must be.
#include <cstdint>
#include <string>
#include <string_view>

namespace stripes {

class Settings;

// The number under `key`, or `fallback` when the key is absent. A text that is not a number
// inside [lo, hi] throws SceneError: settings: "<key>" must be <what> (got "<text>").
double settingNumber(const Settings& settings, const std::string& key, double fallback, double lo,
                     double hi, std::string_view what);
// The same for whole numbers.
long long settingWholeNumber(const Settings& settings, const std::string& key, long long fallback,
                             long long lo, long long hi, std::string_view what);

}  // namespace stripes
