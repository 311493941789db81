/*
 * Checks the text of the two ad settings by length, fixed parts and character range, and reports
 * the first problem, with appKey tested before NativeAdUnitId.
 */
#include "engine/services/AdSettings.h"

#include <algorithm>

#include "engine/platform/Settings.h"

namespace stripes {
namespace {

// True for empty text, so the callers fix the length themselves.
bool allOf(std::string_view text, bool (*ok)(char)) {
    return std::all_of(text.begin(), text.end(), ok);
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLowerHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f');
}

}  // namespace

bool isValidAppKey(std::string_view value) {
    return value.size() == 8 && allOf(value, isLowerHex);
}

bool isValidNativeAdUnitId(std::string_view value) {
    const size_t p = kNativeAdUnitPrefix.size();
    // The length, 11 + 16 + 1 + 10 = 38, is tested first, so the slash at index 27 and the digits
    // from index 28 are known to exist before they are read.
    return value.size() == p + 16 + 1 + 10 && value.substr(0, p) == kNativeAdUnitPrefix &&
           allOf(value.substr(p, 16), isDigit) && value[p + 16] == '/' &&
           allOf(value.substr(p + 17), isDigit);
}

std::optional<std::string> checkAdSettings(const Settings& settings) {
    const auto appKey = settings.get("appKey");
    if (!appKey)
        return "settings: \"appKey\" is missing";
    if (!isValidAppKey(*appKey))
        return "settings: \"appKey\" must be 8 lowercase hexadecimal characters";
    const auto unitId = settings.get("NativeAdUnitId");
    if (!unitId)
        return "settings: \"NativeAdUnitId\" is missing";
    if (!isValidNativeAdUnitId(*unitId)) {
        return "settings: \"NativeAdUnitId\" must be 38 characters: \"" +
               std::string(kNativeAdUnitPrefix) + "\", 16 digits, \"/\" and 10 digits";
    }
    return std::nullopt;
}

}  // namespace stripes
