#pragma once
// The names that tie the models, their motion and their textures together: a model's kind
// picks its poser, part names are what poses move, texture names are what parts paint with.
namespace stripes::art {

namespace kind {
inline constexpr const char* feline = "feline";        // the tigers and the tigress
inline constexpr const char* quadruped = "quadruped";  // deer, boar, buffalo
inline constexpr const char* human = "human";
}  // namespace kind

namespace part {
inline constexpr const char* body = "body";
inline constexpr const char* neck = "neck";
inline constexpr const char* head = "head";
inline constexpr const char* jaw = "jaw";
inline constexpr const char* tail = "tail";
inline constexpr const char* tailTip = "tailTip";
inline constexpr const char* legFrontLeft = "legFrontLeft";
inline constexpr const char* legFrontRight = "legFrontRight";
inline constexpr const char* legBackLeft = "legBackLeft";
inline constexpr const char* legBackRight = "legBackRight";
inline constexpr const char* armLeft = "armLeft";
inline constexpr const char* armRight = "armRight";
inline constexpr const char* legLeft = "legLeft";
inline constexpr const char* legRight = "legRight";
inline constexpr const char* trunk = "trunk";
inline constexpr const char* crown = "crown";
}  // namespace part

namespace texture {
inline constexpr const char* tigerOrange = "tiger_orange";
inline constexpr const char* tigerWhite = "tiger_white";
inline constexpr const char* tigerGolden = "tiger_golden";
inline constexpr const char* tigerDark = "tiger_dark";
inline constexpr const char* fur = "fur";
inline constexpr const char* bark = "bark";
inline constexpr const char* leaves = "leaves";
inline constexpr const char* rock = "rock";
inline constexpr const char* grass = "grass";
inline constexpr const char* water = "water";
inline constexpr const char* dirt = "dirt";
inline constexpr const char* thatch = "thatch";
inline constexpr const char* wood = "wood";
inline constexpr const char* cloth = "cloth";
inline constexpr const char* terrain = "terrain";  // the renderer's ground detail, over its colours
}  // namespace texture

}  // namespace stripes::art
