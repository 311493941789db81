#pragma once
// The keys under which the game keeps its progress and settings. Every key holds one 32-bit
// integer; each reader supplies its own default.
#include <string>
#include <string_view>

namespace stripes::PrefKeys {

// Levels: the one the gameplay scene plays (1..10, 11 after Next on level 10) and the highest
// unlocked one (1..10).
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view totalLevels = "totalLevels";

// Cash balance, and the tiger that plays (1..4).
inline constexpr std::string_view UserCash = "UserCash";
inline constexpr std::string_view SelectedBus = "SelectedBus";

// Main menu: play mode (1 free, 2 time trial, 3 arcade), sound (0 on, 1 off), music button
// state, rating accepted, privacy notice shown.
inline constexpr std::string_view SelectedMode = "SelectedMode";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view AlreadyRated = "AlreadyRated";
inline constexpr std::string_view NoticeShown = "NoticeShown";

// Bone hunt: bones of this gameplay run, of every finished hunt, and the home they unlocked
// (0 none, 1..3).
inline constexpr std::string_view BoneGet = "BoneGet";
inline constexpr std::string_view TotalBoneGet = "TotalBoneGet";
inline constexpr std::string_view SetHome = "SetHome";

// Whole seconds left on the level clock.
inline constexpr std::string_view RemainingTime = "RemainingTime";

// "Bus" + n + "Status": 1 once tiger n (2..4) was bought. Tiger 1 has no key.
std::string busStatusKey(int n);

}  // namespace stripes::PrefKeys
