// The end of the bone hunt on level 3: this run's bones join the lifelong total, the total picks
// the home, the stats panel reports it, and its button ends the level with the home or fails it.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Text.h"
#include "game/SceneLookup.h"
#include "game/frontend/SceneWiring.h"
#include "game/level/GameManager.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/Progress.h"

namespace stripes {
namespace {

constexpr float kEndingSceneSeconds = 5.f;
constexpr int kLastHome = 3;
const char* const kNoHome = "Not Enough Bones to Unlock Any Home";

// The home a lifelong bone total unlocks, with its log line.
int homeForBones(int total) {
    if (total < 5) {
        Log::info("Not Enough Bones collected");
        return 0;
    }
    const int home = total < 15 ? 1 : total < 25 ? 2 : 3;
    Log::info("Open House No." + std::to_string(home));
    return home;
}

// The follow camera anywhere in the loaded scenes; it is a component, not a behaviour, so the
// behaviour lookup does not see it.
FollowCamera* findFollowCamera(World& world) {
    std::vector<Object*> stack;
    for (auto& root : world.roots())
        stack.push_back(root.get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->destroyed())
            continue;
        if (auto* camera = o->get<FollowCamera>())
            return camera;
        for (auto& child : o->children())
            stack.push_back(child.get());
    }
    return nullptr;
}

void setText(const Ref<Text>& text, const std::string& value) {
    if (text)
        text->setText(value);
}

}  // namespace

void ThirdPersonUserControl::BonesCountStatus() {
    Log::info("Bones Collected  " + std::to_string(Preferences::getInt(PrefKeys::BoneGet, 0)));
    bonescollected = Preferences::getInt(PrefKeys::BoneGet, 0);
    Log::info(" Bones Collected for this level " + std::to_string(bonescollected));
    // Saturating, like cash: an edited store must not wrap the total round to a negative one.
    totalBonesCollectedcounter =
        Progress::addCashSaturating(Preferences::getInt(PrefKeys::TotalBoneGet, 0), bonescollected);
    Preferences::setInt(PrefKeys::TotalBoneGet, totalBonesCollectedcounter);
    Log::info("Total Bones Collected after the level " +
              std::to_string(totalBonesCollectedcounter));
    houseNo = homeForBones(totalBonesCollectedcounter);
    ActiveHouseAfterBonesCollection();
}

void ThirdPersonUserControl::ActiveHouseAfterBonesCollection() {
    if (FollowCamera* camera = findFollowCamera(world())) {
        camera->clearTarget();
    } else {
        Log::warn("ThirdPersonUserControl: no FollowCamera in the scene to stop");
    }
    if (HouseActiveScene)
        transform().setPosition(HouseActiveScene->transform().position());
    transform().setRotation(identityRotation());
    SceneWiring::setActive(BonesStatsScenerio, true);
    setText(BonesCollectedUpdated, std::to_string(Preferences::getInt(PrefKeys::BoneGet, 0)));
    setText(TotalBonesAfterUpdation,
            std::to_string(Preferences::getInt(PrefKeys::TotalBoneGet, 0)));
    Preferences::setInt(PrefKeys::SetHome, houseNo);

    const std::string unlocked = "You have Unlocked House Number " + std::to_string(houseNo);
    if (houseNo == 0) {
        setText(StatusForHomes, kNoHome);
        noHomeWillOpen = true;
    } else if (houseNo < kLastHome) {
        if (allhousepurchased) {
            setText(StatusForHomes, kNoHome);
            noHomeWillOpen = true;
        } else {
            showHome(houseNo);
            setText(StatusForHomes, unlocked);
        }
    } else if (!allhousepurchased) {
        showHome(houseNo);
        allhousepurchased = true;
        setText(StatusForHomes, unlocked);
    } else {
        showHome(houseNo);
        setText(StatusForHomes, "All Homes Successfully Unlocked Already");
    }
    SceneWiring::setActive(Controls, false);
    SceneWiring::setActive(MiniMap, false);
}

void ThirdPersonUserControl::showHome(int home) {
    for (auto& each : HomesToActive)
        SceneWiring::setActive(each, false);
    if (size_t(home) <= HomesToActive.size()) {
        SceneWiring::setActive(HomesToActive[size_t(home) - 1], true);
    } else {
        Log::warn("ThirdPersonUserControl: HomesToActive has no home " + std::to_string(home));
    }
}

void ThirdPersonUserControl::ActiveHouseEndingScenerio() {
    if (noHomeWillOpen) {
        Log::info("Restart Game ");
        DeActiveteUI(false);
        if (auto* manager = sceneLookup<GameManager>(world()))
            manager->levelfailbeforeAds();
        return;
    }
    SceneWiring::setActive(HouseActiveScene, true);
    invoke<&ThirdPersonUserControl::GameEnd>(kEndingSceneSeconds);
}

}  // namespace stripes
