/*
 * Builds the network conditions from settings keys that share a prefix, checking each number
 * against its range.
 */
#include "engine/services/NetworkConditions.h"

#include <climits>

#include "engine/platform/Settings.h"
#include "engine/services/SettingText.h"

namespace stripes {

NetworkConditions NetworkConditions::fromSettings(const Settings& settings,
                                                  std::string_view prefix) {
    const std::string p(prefix);
    // The defaults in the struct serve as fallbacks, so they are stated only there.
    NetworkConditions c;
    c.fillRate =
        settingNumber(settings, p + "FillRate", c.fillRate, 0.0, 1.0, "a number from 0 to 1");
    // A day is far beyond any real answer; the bound only keeps the arithmetic sane.
    c.latencySeconds = settingNumber(settings, p + "LatencySeconds", c.latencySeconds, 0.0, 86400.0,
                                     "a number of seconds from 0 to 86400");
    // The int bounds make the narrowing cast lossless.
    c.failureCode = int(settingWholeNumber(settings, p + "FailureCode", c.failureCode, INT_MIN,
                                           INT_MAX, "a whole number"));
    c.failureDescription = settings.getOr(p + "FailureDescription", c.failureDescription);
    // Parsed as a signed number, so the largest accepted seed is LLONG_MAX, and the cast to
    // unsigned keeps its value.
    c.seed = std::uint64_t(settingWholeNumber(settings, p + "Seed", (long long)c.seed, 0, LLONG_MAX,
                                              "a whole number from 0 up"));
    return c;
}

}  // namespace stripes
