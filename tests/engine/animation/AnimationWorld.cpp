/*
 * Supplies the actors of the animation tests and the record of the events they receive.
 * Registering Listener gives its methods the names by which clips call them; each call then adds
 * an entry made of the name and the world's frame number, and framesOf turns those entries back
 * into numbers. The fixture's constructor registers the types before a test builds its first
 * object.
 */
#include "tests/engine/animation/AnimationWorld.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"

namespace stripes::test {

void Listener::registerType() {
    TypeRegistry::global()
        .add<Listener>("Listener")
        .op("EndOfAttack", &Listener::EndOfAttack)
        .op("FootDown", &Listener::FootDown)
        .op("FootUp", &Listener::FootUp)
        .op("Lap", &Listener::Lap)
        .op("PlayIdle", &Listener::PlayIdle);
}

// Starts another clip from within an event. The object must carry an AnimationPlayer, as the
// pointer is used directly.
void Listener::PlayIdle() {
    note("PlayIdle");
    object().get<AnimationPlayer>()->play("Idle");
}

void Listener::note(const std::string& op) {
    heard.push_back(op + "@" + std::to_string(world().clock().frameCount()));
}

std::vector<long> framesOf(const Listener& l, const std::string& op) {
    std::vector<long> out;
    for (const std::string& h : l.heard) {
        // The "@" is part of the match, so a name that merely begins with op is not counted. For
        // "EndOfAttack@45" the number starts at 11 + 1 and gives 45.
        if (h.rfind(op + "@", 0) == 0)
            out.push_back(std::stol(h.substr(op.size() + 1)));
    }
    return out;
}

AnimationWorld::AnimationWorld() {
    Log::setStderr(false);
    registerAnimationTypes();
    Listener::registerType();
}

AnimationPlayer& AnimationWorld::player(const std::string& name) {
    Object& o = world.create(name);
    auto& p = o.add<AnimationPlayer>();
    p.setTable(animation.table("fixture"));
    o.add<Listener>();
    world.awaken(o);
    return p;
}

Animator& AnimationWorld::animator(const std::string& name) {
    Object& o = world.create(name);
    auto& a = o.add<Animator>();
    a.setController(animation.controller("fixtureAnimator"));
    o.add<Listener>();
    world.awaken(o);
    return a;
}

}  // namespace stripes::test
