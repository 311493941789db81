#pragma once
// Registers the gameplay components that scene data may name: CharacterMotor, FollowCamera,
// MinimapMarker and Minimap. Safe to call more than once.
namespace stripes {

void registerGameplayTypes();

}  // namespace stripes
