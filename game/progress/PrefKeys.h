#pragma once
// The keys under which the game keeps its progress and settings. Every key holds one 32-bit
// integer; each reader supplies its own default.
#include <string>
#include <string_view>

namespace stripes::PrefKeys {

inline constexpr std::string_view CurrentLevel = "CurrentLevel";  // level the gameplay scene plays
inline constexpr std::string_view totalLevels = "totalLevels";    // highest unlocked level
inline constexpr std::string_view UserCash = "UserCash";          // cash balance
inline constexpr std::string_view SelectedBus = "SelectedBus";    // tiger that plays, 1..4
inline constexpr std::string_view SelectedMode = "SelectedMode";  // 1 free, 2 time trial, 3 arcade
inline constexpr std::string_view Sound = "Sound";                // 0 on, 1 off
inline constexpr std::string_view Music = "Music";                // as the music button shows it
inline constexpr std::string_view AlreadyRated = "AlreadyRated";  // 1 once the player rated
inline constexpr std::string_view NoticeShown = "NoticeShown";  // 1 once the privacy notice showed
inline constexpr std::string_view BoneGet = "BoneGet";          // bones of this gameplay run
inline constexpr std::string_view TotalBoneGet = "TotalBoneGet";    // bones of every finished hunt
inline constexpr std::string_view SetHome = "SetHome";              // 0 none, 1..3 unlocked home
inline constexpr std::string_view RemainingTime = "RemainingTime";  // whole seconds on the clock

// "Bus" + n + "Status": 1 once tiger n (2..4) was bought. Tiger 1 has no key.
std::string busStatusKey(int n);

}  // namespace stripes::PrefKeys
