/*
 * Tracks a centre point from the target and turns the system's visible markers into positions on a
 * round map, scaled by the range.
 */
#include "engine/gameplay/Minimap.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/gameplay/GameplaySystem.h"

namespace stripes {

void Minimap::setTarget(Object* target) {
    if (target) {
        target_ = target->ref();
    } else {
        target_.reset();
    }
}

void Minimap::follow() {
    if (Object* t = target_.get())
        center_ = t->transform().position();
}

std::vector<MinimapBlip> Minimap::markers() const {
    std::vector<MinimapBlip> out;
    const GameplaySystem* g = GameplaySystem::of(world());
    // Written as a negated test so a NaN range is turned away along with zero and below, before
    // the division.
    if (!g || !(range > 0.f))
        return out;
    for (const MarkerPlace& place : g->markers()) {
        const Vec2 fromCenter(place.position.x - center_.x, place.position.z - center_.z);
        // Height is ignored. At range 50, a marker 30 along x and 40 along z is exactly 50 away,
        // so it stays, at offset (0.6, 0.8).
        if (glm::length(fromCenter) > range)
            continue;
        out.push_back({place.marker, place.position, fromCenter / range});
    }
    return out;
}

void Minimap::onEnable() {
    if (auto* g = GameplaySystem::of(world()))
        g->add(*this);
}

void Minimap::onDisable() {
    if (auto* g = GameplaySystem::of(world()))
        g->remove(*this);
}

void Minimap::describe(TypeBuilder<Minimap>& type) {
    type.field("target", &Minimap::target_).field("range", &Minimap::range);
}

}  // namespace stripes
