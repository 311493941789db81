#pragma once
// A small world for the advertising tests: the ad network and native-ad client on a
// simulated network, a phone (or desktop) application, settings, in-memory progress and
// three tiny scenes written to a temporary folder:
//   MainMenu        the ad manager "AdsManager" with its overlay child "Loading"
//   LevelSelection  a second ad manager with its own overlay (the copy)
//   BusSelection    nothing; tests add the tiger selection screen in code
#include <gmock/gmock.h>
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
#include "engine/services/AdNetwork.h"
#include "engine/services/NativeAdClient.h"
#include "engine/store/PreferencesStore.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/ISMediationManager.h"
#include "game/frontend/FrontendTypes.h"
#include "tests/support/AdServices.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {

class AdsWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        ClassWideValues::resetAll();
        // The two subsystems these tests use (the tiger selection screen pays rewards).
        registerAdsTypes();
        registerFrontendTypes();
        writeScenes();
        settings.set("appKey", kAppKey);
        settings.set("NativeAdUnitId", kNativeUnit);
        world.provide<Settings>(settings);
        world.provide<PreferencesStore>(*store);
    }
    void TearDown() override { Log::setStderr(true); }

    // The services a test wants, made once it has chosen them.
    void makeAds(AdNetworkConfig c = adConfig()) { ads = std::make_unique<AdNetwork>(world, c); }
    void makeNative(NetworkConditions c = nativeConditions()) {
        native = std::make_unique<NativeAdClient>(world, c);
    }
    void makeApp(PlatformKind kind = PlatformKind::Android) {
        app = std::make_unique<Application>(world, kind, "com.stripesstudio.tiger");
    }
    void makeScenes() {
        scenes = std::make_unique<SceneManager>(
            world, root, BuildOrder({"MainMenu", "LevelSelection", "BusSelection"}));
    }
    // Phone, ad network and scenes, the start-up scene loaded and one frame run.
    void startOnPhone(AdNetworkConfig c = adConfig()) {
        makeApp();
        makeAds(c);
        makeScenes();
        scenes->loadNow(0);
        frames(1);
    }

    void load(int buildIndex) {
        scenes->loadScene(buildIndex);
        frames(1);
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    void seconds(float s, float dt = 0.02f) { frames(int(s / dt + 0.5f), dt); }

    ISMediationManager& manager() { return *ISMediationManager::instance.get(); }
    Object& overlay() { return *manager().loadingObj; }
    int managerCount() const {
        int n = 0;
        for (auto& r : world.roots()) {
            if (!r->destroyed() && r->get<ISMediationManager>())
                ++n;
        }
        return n;
    }

    const ScratchDir root{"ads"};
    World world;
    std::unique_ptr<PreferencesStore> store = PreferencesStore::inMemory();
    Settings settings;
    std::unique_ptr<Application> app;
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<NativeAdClient> native;
    std::unique_ptr<SceneManager> scenes;

  private:
    void writeScenes() {
        std::filesystem::create_directories(root / "scenes");
        const char* manager = R"({ "name": "AdsManager",
            "components": [ { "type": "ISMediationManager", "loadingObj": "AdsManager/Loading" } ],
            "children": [ { "name": "Loading" } ] })";
        write("MainMenu", std::string(R"({ "objects": [ )") + manager + " ] }");
        write("LevelSelection",
              std::string(R"({ "objects": [ { "name": "Levels" }, )") + manager + " ] }");
        write("BusSelection", R"({ "objects": [ { "name": "Tigers" } ] })");
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root / "scenes" / (name + ".json")) << text;
    }
};

}  // namespace stripes::test
