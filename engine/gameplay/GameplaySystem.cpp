/*
 * Keeps lists of handles to the live cameras, markers, minimaps and view blockers in one world,
 * and drives the first and third of these once a frame. Components enter and leave through their
 * enable and disable hooks, and the constructor gathers those already live. While a camera is
 * being moved it calls back into blockedView, and a minimap reads markers() when asked for its
 * blips. A handle can outlive its object, so each reader tests it before use.
 */
#include "engine/gameplay/GameplaySystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/Minimap.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/gameplay/ViewBlocker.h"

namespace stripes {
namespace {

template <class T>
void join(std::vector<Ref<T>>& list, T& c) {
    // A component may arrive twice, from the constructor's scan and from its own enable hook; a
    // second entry would move a camera twice in one frame.
    const bool known =
        std::any_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.unsafeGet() == &c; });
    if (!known)
        list.push_back(c.refAs(&c));
}

template <class T>
void leave(std::vector<Ref<T>>& list, T& c) {
    // Matches on the raw address because get() may already give null for a destroyed object whose
    // disable hook is only now running.
    std::erase_if(list, [&](const Ref<T>& r) { return r.unsafeGet() == &c; });
}

// Only the type is tested here; the caller must already have checked that the component is active
// and enabled.
template <class T>
void takeIfLive(Component& c, GameplaySystem& g) {
    if (auto* t = dynamic_cast<T*>(&c))
        g.add(*t);
}

}  // namespace

GameplaySystem::GameplaySystem(World& world) : world_(world) {
    world_.addSystem(*this, SystemOrder::Camera);
    world_.provide<GameplaySystem>(*this);
    // Components already live in the world join now, as they would have on enable.
    world_.forEachActive([this](Object& o) {
        if (!o.awake())
            return;
        for (auto& comp : o.components()) {
            if (!comp->isActiveAndEnabled())
                continue;
            takeIfLive<FollowCamera>(*comp, *this);
            takeIfLive<MinimapMarker>(*comp, *this);
            takeIfLive<Minimap>(*comp, *this);
            takeIfLive<ViewBlocker>(*comp, *this);
        }
    });
}

GameplaySystem::~GameplaySystem() {
    // Both calls go through the stored reference, so the world must outlive this system.
    world_.removeSystem(*this);
    world_.withdraw<GameplaySystem>(*this);
}

GameplaySystem* GameplaySystem::of(World& world) {
    return world.service<GameplaySystem>();
}

std::vector<MarkerPlace> GameplaySystem::markers() const {
    std::vector<MarkerPlace> out;
    for (const auto& m : markers_) {
        if (m && m->visible())
            out.push_back({m.get(), m->transform().position()});
    }
    return out;
}

FollowCamera* GameplaySystem::camera() const {
    // The list is in join order, so a camera that is disabled and enabled again goes to the back.
    for (const Ref<FollowCamera>& c : cameras_) {
        if (FollowCamera* camera = c.get())
            return camera;
    }
    return nullptr;
}

std::optional<float> GameplaySystem::blockedView(Vec3 from, Vec3 to, float ball) const {
    std::optional<float> nearest;
    for (const Ref<ViewBlocker>& b : blockers_) {
        const ViewBlocker* blocker = b.get();
        if (!blocker)
            continue;
        // With blockers met at 4 and 2.5 the result is 2.5; on a tie the earlier one stands.
        if (auto d = blocker->sweep(from, to, ball); d && (!nearest || *d < *nearest))
            nearest = d;
    }
    return nearest;
}

void GameplaySystem::lateFrame(World& world) {
    const float dt = world.clock().deltaTime();
    // A destroyed object leaves its handles behind until its disable hook runs.
    for (size_t i = 0; i < cameras_.size(); ++i) {
        // Indexing and reading size() again each pass keeps the loop valid if the list grows
        // during the call.
        if (FollowCamera* c = cameras_[i].get())
            c->follow(dt);
    }
    for (size_t i = 0; i < maps_.size(); ++i) {
        if (Minimap* m = maps_[i].get())
            m->follow();
    }
}

void GameplaySystem::add(FollowCamera& camera) {
    join(cameras_, camera);
}
void GameplaySystem::remove(FollowCamera& camera) {
    leave(cameras_, camera);
}
void GameplaySystem::add(MinimapMarker& marker) {
    join(markers_, marker);
}
void GameplaySystem::remove(MinimapMarker& marker) {
    leave(markers_, marker);
}
void GameplaySystem::add(Minimap& map) {
    join(maps_, map);
}
void GameplaySystem::remove(Minimap& map) {
    leave(maps_, map);
}
void GameplaySystem::add(ViewBlocker& blocker) {
    join(blockers_, blocker);
}
void GameplaySystem::remove(ViewBlocker& blocker) {
    leave(blockers_, blocker);
}

}  // namespace stripes
