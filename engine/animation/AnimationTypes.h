#pragma once
// Registers "AnimationPlayer" and "Animator" with their scene fields.
namespace stripes {

void registerAnimationTypes();

}  // namespace stripes
