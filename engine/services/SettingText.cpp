/*
 * Looks up a settings text, parses it whole and checks its range; an absent key yields the
 * fallback unchecked, while a bad text ends in malformed, which throws.
 */
#include "engine/services/SettingText.h"

#include <charconv>
#include <cmath>

#include "engine/core/LoadContext.h"
#include "engine/platform/Settings.h"

namespace stripes {
namespace {

[[noreturn]] void malformed(const std::string& key, std::string_view what,
                            const std::string& text) {
    throw SceneError("settings: \"" + key + "\" must be " + std::string(what) + " (got \"" + text +
                     "\")");
}

// Serves both double and long long. The number must fill the whole text: "12" passes, while "12s",
// " 12" and "+12" do not.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && !text.empty();
}

}  // namespace

double settingNumber(const Settings& settings, const std::string& key, double fallback, double lo,
                     double hi, std::string_view what) {
    const auto text = settings.get(key);
    if (!text)
        return fallback;
    double value = 0;
    // from_chars accepts "nan", and a NaN compares false with both bounds, so only the isfinite
    // test turns it away.
    if (!parseWhole(*text, value) || !std::isfinite(value) || value < lo || value > hi)
        malformed(key, what, *text);
    return value;
}

long long settingWholeNumber(const Settings& settings, const std::string& key, long long fallback,
                             long long lo, long long hi, std::string_view what) {
    const auto text = settings.get(key);
    if (!text)
        return fallback;
    long long value = 0;
    if (!parseWhole(*text, value) || value < lo || value > hi)
        malformed(key, what, *text);
    return value;
}

}  // namespace stripes
