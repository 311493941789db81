#pragma once
// Registers the player tiger's behaviours: ThirdPersonUserControl, AttackingHandler,
// ObjectiveText and BoneManager.
namespace stripes {

void registerPlayerTypes();

}  // namespace stripes
