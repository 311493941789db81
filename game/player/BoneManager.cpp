/*
 * Hides every child in the start step, then switches random ones back on until bonesOpening
 * reaches kBonesShown. The active flag doubles as the record of what has been drawn, so the hiding
 * must come before the draw. With too few children the draw is skipped and all are shown.
 */
#include "game/player/BoneManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/gameplay/MinimapMarker.h"

namespace stripes {
namespace {

constexpr int kBonesShown = 10;

}  // namespace

void BoneManager::onStart() {
    bonechilds.clear();
    for (auto& child : object().children()) {
        bonechilds.push_back(child->ref());
        child->setActive(false);
    }
    const int count = int(bonechilds.size());
    if (count < kBonesShown) {
        // Drawing 10 distinct bones from fewer would never end: show what there is.
        Log::warn("BoneManager on " + object().path() + ": only " + std::to_string(count) +
                  " bones under it, fewer than " + std::to_string(kBonesShown) +
                  "; all of them are shown");
        for (auto& bone : bonechilds)
            show(*bone);
        return;
    }
    while (bonesOpening < kBonesShown) {
        // A bone already shown is drawn again without counting, so the ten are distinct; with
        // exactly 10 children the loop ends once all are on.
        Object& bone = *bonechilds[size_t(world().random().range(0, count))];
        if (bone.activeSelf())
            continue;
        show(bone);
    }
}

void BoneManager::show(Object& bone) {
    bone.setActive(true);
    if (MinimapMarker* marker = bone.get<MinimapMarker>())
        marker->enable();
    ++bonesOpening;
}

void BoneManager::describe(TypeBuilder<BoneManager>& type) {
    type.field("bonechilds", &BoneManager::bonechilds);
}

}  // namespace stripes
