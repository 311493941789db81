/*
 * Keeps the loaded tables and controllers by name and the list of animated objects to move each
 * frame. Players and animators join and leave that list as they are enabled and disabled, which
 * can happen while lateFrame is walking it. Removal therefore only blanks a slot, and the walk's
 * end closes the gaps.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animated.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"

namespace stripes {

AnimationSystem::AnimationSystem(World& world, std::filesystem::path folder)
    : world_(world), folder_(std::move(folder)) {
    world.addSystem(*this, SystemOrder::Animation);
    world.provide<AnimationSystem>(*this);
}

AnimationSystem::~AnimationSystem() {
    world_.withdraw<AnimationSystem>(*this);
    world_.removeSystem(*this);
}

ClipTableRef AnimationSystem::table(const std::string& name) {
    if (auto it = tables_.find(name); it != tables_.end())
        return it->second;
    auto table = std::make_shared<const ClipTable>(
        ClipTable::load(Assets::file(folder_, name, ".json", "clip table"), name));
    // Stored only after loading succeeded; a load that throws leaves no entry, so the next request
    // tries again.
    tables_[name] = table;
    return table;
}

AnimatorControllerRef AnimationSystem::controller(const std::string& name) {
    if (auto it = controllers_.find(name); it != controllers_.end())
        return it->second;
    auto controller = std::make_shared<const AnimatorController>(
        AnimatorController::load(Assets::file(folder_, name, ".json", "animator controller"), name,
                                 [this](const std::string& t) { return table(t); }));
    controllers_[name] = controller;
    return controller;
}

void AnimationSystem::addTable(ClipTable table) {
    // Copied out first, because the table is moved from on the next line. An entry of the same
    // name is replaced, while holders of the old table keep it.
    std::string name = table.name();
    tables_[name] = std::make_shared<const ClipTable>(std::move(table));
}

void AnimationSystem::add(Animated& animated) {
    if (std::find(animated_.begin(), animated_.end(), &animated) == animated_.end()) {
        animated_.push_back(&animated);
    }
}

void AnimationSystem::remove(Animated& animated) {
    auto it = std::find(animated_.begin(), animated_.end(), &animated);
    if (it == animated_.end())
        return;
    *it = nullptr;
    hasGaps_ = true;
}

void AnimationSystem::lateFrame(World& world) {
    const double dt = world.clock().deltaTime();
    // Events may enable or disable players; ones added now start moving next frame.
    const size_t n = animated_.size();
    // Indexes stay valid when add makes the vector grow. With three entries, if the first disables
    // the second, slot 1 turns null and is skipped, and slot 2 still gets its turn; erasing at
    // once would shift it and leave index 2 past the end.
    for (size_t i = 0; i < n; ++i) {
        if (animated_[i])
            animated_[i]->animate(dt);
    }
    if (hasGaps_) {
        std::erase(animated_, nullptr);
        hasGaps_ = false;
    }
}

}  // namespace stripes
