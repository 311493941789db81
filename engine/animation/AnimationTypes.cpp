#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationCodecs.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/TypeRegistry.h"

namespace stripes {

void registerAnimationTypes() {
    TypeRegistry::global()
        .add<AnimationPlayer>("AnimationPlayer")
        .field("table", &AnimationPlayer::table_)
        .field("playAutomatically", &AnimationPlayer::playAutomatically)
        .field("defaultClip", &AnimationPlayer::defaultClip);
    TypeRegistry::global().add<Animator>("Animator").field("controller", &Animator::controller_);
}

}  // namespace stripes
