/*
 * Enters both animation components in the global type registry under the names given here.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/TypeBuilder.h"

namespace stripes {

void registerAnimationTypes() {
    auto& types = TypeRegistry::global();
    types.describe<AnimationPlayer>("AnimationPlayer");
    types.describe<Animator>("Animator");
}

}  // namespace stripes
