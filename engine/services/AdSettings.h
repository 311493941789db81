#pragma once
// The formats of the two ad settings, checked at start-up:
//   appKey          8 lowercase hexadecimal characters
//   NativeAdUnitId  38 characters: "nat-ad-pub-", 16 digits, "/", 10 digits
// Messages never include the value, and neither value is ever logged.
#include <optional>
#include <string>
#include <string_view>

namespace stripes {

class Settings;

inline constexpr std::string_view kNativeAdUnitPrefix = "nat-ad-pub-";

bool isValidAppKey(std::string_view value);
bool isValidNativeAdUnitId(std::string_view value);

// A clear message for the first setting that is missing or malformed; nothing when both are
// sound.
std::optional<std::string> checkAdSettings(const Settings& settings);

}  // namespace stripes
