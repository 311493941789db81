/*
 * Builds a playable level in memory for the level tests and steps it frame by frame. The
 * constructor sets up the services, the ad manager and an empty gameplay scene; buildLevel then
 * adds the level's own objects and wakes them. A test writes its prefs between the two, since the
 * manager reads some as it wakes, and then moves time on with run. Results are read through pref,
 * events, panel and the public pointers, which stay null until buildLevel has run, except for the
 * ad manager and its overlay.
 */
#pragma once
// A small gameplay scene for the level flow on a phone: the manager with its dialogs, images
// and tigers, the player's HUD, the ad manager (kept across loads, with its overlay) and the
// native-ad panel on the simulated networks, saved progress in memory and analytics in a
// temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/NativeAdClient.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/ads/ISMediationManager.h"
#include "game/level/GameManager.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"
#include "tests/support/AdServices.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {

class LevelWorld {
  public:
    // The order matters: store and settings are provided before the ad manager wakes, and the
    // manager is awake before the gameplay scene loads, so that the load can start its network.
    explicit LevelWorld(PlatformKind platform = PlatformKind::Android) {
        registerGameTypes();
        ClassWideValues::resetAll();
        std::filesystem::create_directories(root_ / "scenes");
        for (const char* name : {"MainMenu", "LevelSelection", "BusSelection", "Gameplay"}) {
            // Each scene in the build order gets a valid file without objects, so a button that
            // changes scene has something to load.
            std::ofstream(root_ / "scenes" / (std::string(name) + ".json")) << R"({"objects": []})";
        }
        store_ = PreferencesStore::inMemory();
        world_.provide<PreferencesStore>(*store_);
        settings_.set("appKey", kAppKey);
        settings_.set("NativeAdUnitId", kNativeUnit);
        world_.provide<Settings>(settings_);
        analytics_ = std::make_unique<Analytics>(world_, root_);
        app_ = std::make_unique<Application>(world_, platform, "com.test");
        ads_ = std::make_unique<AdNetwork>(world_, adConfig(1.0, 0.2));
        native_ = std::make_unique<NativeAdClient>(world_, nativeConditions(1.0, 0.2));
        scenes_ = std::make_unique<SceneManager>(
            world_, root_, BuildOrder({"MainMenu", "LevelSelection", "BusSelection", "Gameplay"}));
        // The ad manager came with an earlier scene; the gameplay scene's load starts its
        // network as every load does.
        Object& adsObject = world_.create("AdsManager");
        adsManager_ = &adsObject.add<ISMediationManager>();
        overlay_ = &world_.create("Loading", &adsObject);
        // The overlay is linked before the object wakes, so the manager has it from the start.
        adsManager_->loadingObj = overlay_->ref();
        world_.awaken(adsObject);
        // Index 3 is Gameplay in the build order above. Its file has no objects, so the scene is
        // active but bare until buildLevel fills it.
        scenes_->loadNow(3);
    }
    // Members are destroyed in reverse order, which would take panel_ before scenes_; the reset
    // makes the scene manager go first, while all the rest still exists.
    ~LevelWorld() { scenes_.reset(); }

    // Builds the level's objects and wakes them; prefs should be set before.
    void buildLevel() {
        Object& canvas = world_.create("Canvas");
        pauseDialog_ = &world_.create("PauseDialog", &canvas);
        failDialog_ = &world_.create("FailDialog", &canvas);
        completeDialog_ = &world_.create("CompleteDialog", &canvas);
        Object& reward = world_.create("RewardText", completeDialog_);
        reward.add<Text>().text = "0";
        // Hidden before the canvas wakes, so a dialog found active later was opened by the level.
        for (Object* d : {pauseDialog_, failDialog_, completeDialog_})
            d->setActive(false);
        controls_ = &world_.create("Controls", &canvas);
        time_ = &world_.create("Time", &canvas);
        miniMap_ = &world_.create("MiniMap", &canvas);
        Object& completeImage = world_.create("LevelComplete", &canvas);
        Object& failImage = world_.create("LevelFailed", &canvas);

        Object& managerObject = world_.create("GameManager");
        manager_ = &managerObject.add<GameManager>();
        manager_->pauseDialog = pauseDialog_->ref();
        manager_->gamefailDialog = failDialog_->ref();
        manager_->gamecompleteDialog = completeDialog_->ref();
        auto& ci = completeImage.add<Image>();
        // Both images start switched off, so an ending has to enable its own.
        ci.setEnabled(false);
        auto& fi = failImage.add<Image>();
        fi.setEnabled(false);
        manager_->levelComplete = ci.refAs(&ci);
        manager_->levelfailed = fi.refAs(&fi);
        // Tiger i goes to index i - 1 in both lists, the order that the stored selection counts
        // on.
        for (int i = 1; i <= 4; ++i) {
            Object& tiger = world_.create("Tiger" + std::to_string(i));
            manager_->tigers.push_back(tiger.ref());
            tigers_.push_back(&tiger);
        }

        Object& player = world_.create("Player");
        player.setTag("Player");
        player_ = &player.add<ThirdPersonUserControl>();
        player_->Controls = controls_->ref();
        player_->TimeGameObject = time_->ref();
        player_->MiniMap = miniMap_->ref();

        panel_ = std::make_unique<NativePanelParts>(world_);

        // The manager wakes after the canvas and the tigers, because it picks the tiger while
        // waking and must find them awake.
        world_.awaken(canvas);
        for (Object* t : tigers_)
            world_.awaken(*t);
        world_.awaken(managerObject);
        world_.awaken(player);
    }

    // Runs whole frames until the time is covered: 0.04 s is two frames, 3.6 s is 180. The small
    // margin keeps the rounding error of the summed float from adding one more.
    void run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            world_.frame(dt);
    }
    // A key that was never written reads as 0 unless the caller gives another default.
    int pref(std::string_view key, int def = 0) { return store_->getInt(key, def); }
    void setPref(std::string_view key, int v) { store_->setInt(key, v); }
    // Each event becomes its status name and level, such as "Start 4", in the order recorded, so a
    // test can compare the whole history at once.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (auto& e : analytics_->events()) {
            out.push_back(std::string(progressionStatusName(e.status)) + " " + e.level);
        }
        return out;
    }

    // The native-ad panel, once built.
    NativePanelParts& panel() { return *panel_; }
    // Ads have loaded: the interstitial and the first native ad are ready.
    void waitForAds() {
        // Stops as soon as the interstitial is ready, or after 20 frames (0.4 s) without reporting
        // a failure, so a test that depends on the ad should assert it.
        for (int i = 0; i < 20 && !ads_->isInterstitialReady(); ++i)
            world_.frame(0.02f);
    }

    // Declared first and so destroyed last: the folder outlives the services that were given its
    // path, and the world below outlives the services built on it.
    const ScratchDir root_{"level"};
    World world_;
    std::unique_ptr<PreferencesStore> store_;
    Settings settings_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<NativeAdClient> native_;
    std::unique_ptr<SceneManager> scenes_;
    // The plain pointers here and below own nothing; they point into the world and hold only as
    // long as the object does, which a scene change may end.
    ISMediationManager* adsManager_ = nullptr;
    Object* overlay_ = nullptr;
    std::unique_ptr<NativePanelParts> panel_;
    GameManager* manager_ = nullptr;
    ThirdPersonUserControl* player_ = nullptr;
    Object* pauseDialog_ = nullptr;
    Object* failDialog_ = nullptr;
    Object* completeDialog_ = nullptr;
    Object* controls_ = nullptr;
    Object* time_ = nullptr;
    Object* miniMap_ = nullptr;
    std::vector<Object*> tigers_;
};

}  // namespace stripes::test
