/*
 * Builds the whole front end inside one GoogleTest fixture, without a window, sound output or
 * saved files. Each test goes through the same stages: SetUp writes the scenes and provides the
 * settings and store, start() creates the engine modules on the shared world, open() loads a
 * screen, and the test then presses buttons and runs frames before it reads the result. start()
 * has to come before open(), press(), backKey() and the sound counters, because the modules are
 * null pointers until then. The scene builders make JSON by joining strings, so object paths,
 * operation names and clip names in that text must agree with those the helpers and tests use.
 */
#pragma once
// A small world for the front-end screens: the four scenes in build order (main menu with the
// music manager and the privacy notice, level selection, tiger selection, gameplay) written
// as scene files to a temporary folder, the ad manager kept across loads, buttons pressed as
// a touch would, the silent mixer counting clicks and music starts, and progress in memory.
// A fifth scene, "mainmenu", differs from the menu only in letter case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenSystem.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/ads/ISMediationManager.h"
#include "game/ads/NativeAdsScript.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {

// These indices are positions in the BuildOrder list that start() passes to the SceneManager, so a
// change to either needs the same change in the other. For example, open(kBusSelection) asks for
// index 2, which is "BusSelection".
constexpr int kMainMenu = 0;
constexpr int kLevelSelection = 1;
constexpr int kBusSelection = 2;
constexpr int kGameplay = 3;
constexpr int kLowerCaseMenu = 4;
constexpr const char* kAppId = "com.stripesstudio.tiger";
constexpr const char* kMoreApps = "https://apps.example.com/stripes-studio";
constexpr const char* kPrivacy = "https://stripes.example.com/privacy";

// One button bound to an operation of `target`, as scene data writes it.
inline std::string button(const std::string& name, const std::string& target, const std::string& op,
                          const std::string& extra = "") {
    // The extra text is pasted in after the components array, so it must begin with its own comma,
    // as in , "active": false. Nothing is escaped, so names must not contain quotes or
    // backslashes. The button("Play", "Menu", "PlayButtonClicked") call gives { "name": "Play",
    // "components": [ { "type": "Button", "target": "Menu", "operation": "PlayButtonClicked" } ]
    // }.
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "Button", "target": ")" +
           target + R"(", "operation": ")" + op + "\" } ]" + extra + " }";
}

// GoogleTest creates a new fixture object for each test, so the world, store and scene folder are
// not shared between tests. State held in static members is, which is why SetUp resets it.
class FrontendWorld : public ::testing::Test {
  protected:
    // Creates no engine modules, so a test can still call setPref(), change the settings or
    // rewrite a scene before start() and open() read them.
    void SetUp() override {
        Log::setStderr(false);
        // Scene files refer to components by strings such as "Button" or "AudioSource", so the
        // types are registered before any scene is loaded.
        registerUiTypes();
        registerAudioTypes();
        registerAnimationTypes();
        registerGameTypes();
        // Class-wide values outlive a fixture when several tests run in one process; without the
        // reset, one test would start with what the last one left.
        ClassWideValues::resetAll();
        // An ofstream does not create folders, so this must come before the first writeScene().
        std::filesystem::create_directories(root / "scenes");
        writeScene("MainMenu", mainMenuScene());
        writeScene("LevelSelection", levelSelectionScene(10));
        // Three prices stand against the four skins listed in the shop scene. A test that needs
        // other prices can write this scene again before opening it.
        writeScene("BusSelection", busSelectionScene(R"([1000, 2000, 3000])"));
        // Gameplay holds one plain object and no scripts, so a test can check that the screen was
        // reached without running the game itself.
        writeScene("Gameplay", R"({ "objects": [ { "name": "Terrain" } ] })");
        writeScene("mainmenu", R"({ "objects": [ { "name": "Terrain" } ] })");
        settings.set("MoreAppsUrl", kMoreApps);
        settings.set("PrivacyPolicyUrl", kPrivacy);
        settings.set("appKey", "85460dcd");
        world.provide<Settings>(settings);
        world.provide<PreferencesStore>(*store);
    }
    // The log switch is static, so it is turned back on for tests that run later in the same
    // process.
    void TearDown() override { Log::setStderr(true); }

    // The engine modules and the ad manager; then `open` loads the first screen.
    void start(PlatformKind platform = PlatformKind::Desktop) {
        app = std::make_unique<Application>(world, platform, kAppId);
        input = std::make_unique<Input>(world);
        events = std::make_unique<EventSystem>(world);
        // On Desktop no ad network is made and the network pointer stays null, so a test that uses
        // it must pass another platform to start().
        if (platform != PlatformKind::Desktop) {
            AdNetworkConfig ads;
            ads.network.fillRate = 1.0;
            // At the default step of 0.02 s, this delay spans 25 frames and the 2 s video spans
            // 100, so a test has to run frames before it can see the outcome of an ad.
            ads.network.latencySeconds = 0.5;
            ads.videoSeconds = 2.f;
            network = std::make_unique<AdNetwork>(world, ads);
        }
        slides = std::make_unique<TweenSystem>(world);
        assets = std::make_unique<UiAssets>(world);
        for (int n = 1; n <= 4; ++n)
            assets->add(std::make_shared<Texture>("TigerBody" + std::to_string(n)));
        // The material looks up "TigerBody1", so the loop that adds the textures has to run first.
        assets->add(std::make_shared<Material>("dogbody", assets->texture("TigerBody1")));
        // The table added next is called "SettingsBar" because the AnimationPlayer in the main
        // menu scene asks for it by that name.
        animation = std::make_unique<AnimationSystem>(world, root / "animation");
        // The game's own bar clips, so a test sees the bar move as the player does.
        animation->addTable(ClipTable::load(
            std::string(STRIPES_SOURCE_DIR) + "/assets/animation/settingsbar.json", "SettingsBar"));
        // These names are the ones the scenes' AudioSources give as their clip, and the ones
        // clicks() and starts() count by. The list must be complete before it is moved into the
        // AudioSystem.
        AudioClips clips;
        clips.add("buttonclick", 0.15);
        clips.add("MenuMusic", 60.0);
        clips.add("GameplayMusic", 60.0);
        audio = std::make_unique<AudioSystem>(world, std::move(clips), true);
        analytics = std::make_unique<Analytics>(world, root);
        scenes = std::make_unique<SceneManager>(
            world, root,
            BuildOrder({"MainMenu", "LevelSelection", "BusSelection", "Gameplay", "mainmenu"}));

        // The manager is made in code because no scene file contains it. Its overlay is assigned
        // before awaken(), so the component already has it when it wakes.
        Object& manager = world.create("AdsManager");
        Object& overlay = world.create("Loading", &manager);
        manager.add<ISMediationManager>().loadingObj = overlay.ref();
        world.awaken(manager);
    }
    // Loads the scene at once, then runs one frame so that the scene's first update is over before
    // the test looks at it.
    void open(int buildIndex) {
        scenes->loadNow(buildIndex);
        frames(1);
    }

    // The default step makes 50 frames to a simulated second; no real time passes.
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    // Adding 0.5 rounds to the nearest whole frame, so a quotient just under 15 still gives 15
    // frames and not 14. A time below half a step, such as 0.005 s, runs none.
    void seconds(float s) { frames(int(s / 0.02f + 0.5f)); }

    // A wrong path fails the test but does not stop it: the caller gets a newly created object in
    // place of the missing one, so the reference is always valid and later checks still run.
    Object& at(const std::string& path) {
        Object* o = world.findByPath(path);
        if (!o)
            ADD_FAILURE() << "no object " << path;
        return o ? *o : world.create("missing " + path);
    }
    // Takes the parents into account, so Canvas/Buttons/Play counts as hidden while Canvas/Buttons
    // is inactive. It does not look at a component's enabled flag, which is what hides the loading
    // images.
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    // A touch on a visible button; the frame after it lets a requested load happen.
    void press(const std::string& path) {
        // The assertion returns from press() only, so the test body carries on after a failed
        // press. No frame runs here; the caller adds frames(1) when the press should lead to a
        // load.
        ASSERT_TRUE(events->press(at(path))) << path << " could not be pressed";
    }
    // Holds the key for one frame and releases it for another, so the call advances the world by
    // two frames and the next call counts as a new press.
    void backKey() {
        input->feedKey(Key::Escape, true);
        frames(1);
        input->feedKey(Key::Escape, false);
        frames(1);
    }

    const std::string& screen() const { return scenes->activeScene().name; }
    int pref(std::string_view key, int def = 0) const { return store->getInt(key, def); }
    // Tells a key that was never stored from one stored as 0, which pref() cannot do with its
    // default. The fallback value itself must not be stored by a test, as it would read as not
    // written.
    bool written(std::string_view key) const { return store->getInt(key, -12345) != -12345; }
    void setPref(std::string_view key, int v) { store->setInt(key, v); }
    // The audio system is built once, in start(), so the count carries on across scene loads;
    // compare it with an earlier reading to count one action.
    int clicks() { return audio->silentMixer()->plays("buttonclick"); }
    int starts(std::string_view clip) { return audio->silentMixer()->plays(clip); }
    // Needs start(), which creates the manager and gives it this object.
    Object& overlay() { return *ISMediationManager::instance.get()->loadingObj; }
    // The path must lead to an object with a Text component, such as Canvas/Cash in the shop.
    std::string text(const std::string& path) { return at(path).get<Text>()->text; }

    // Opening the stream replaces any earlier file of that name, and the temporary closes at the
    // end of the statement, so the scene is complete on disk before anything loads it.
    void writeScene(const std::string& name, const std::string& text) {
        std::ofstream(root / "scenes" / (name + ".json")) << text;
    }

    // Buttons and the notice's Panel start inactive while Rate and Exit start active, so a test
    // that finds them otherwise knows a script changed them.
    static std::string mainMenuScene() {
        const std::string m = "Menu";
        // Every AudioSource has playOnAwake off, so a sound is counted only when a script starts
        // it.
        return R"({ "objects": [
  { "name": "buttonclick",
    "components": [ { "type": "AudioSource", "clip": "buttonclick", "playOnAwake": false } ] },
  { "name": "Music",
    "components": [ { "type": "SoundManager", "GP": "Music/Gameplay" },
                    { "type": "AudioSource", "clip": "MenuMusic", "playOnAwake": false } ],
    "children": [ { "name": "Gameplay", "components": [
        { "type": "AudioSource", "clip": "GameplayMusic", "playOnAwake": false } ] } ] },
  { "name": "Menu", "components": [ { "type": "MainMenuScriptNew",
      "MainMenuButtons": "Canvas/Buttons", "RateUsDialog": "Canvas/Rate",
      "ExitDialog": "Canvas/Exit", "settingbar": "Canvas/SettingBar" } ] },
  { "name": "Canvas", "children": [
    { "name": "Buttons", "active": false, "children": [ )" +
               button("Play", m, "PlayButtonClicked") + ", " +
               button("Free", m, "FreeModeClicked") + ", " +
               button("TimeTrial", m, "TimeTrialModeClicked") + ", " +
               button("Arcade", m, "ArcadeModeClicked") + ", " +
               button("Quit", m, "QuitButtonClicked") + ", " +
               button("RateUs", m, "ShowRateDialog") + ", " +
               button("Settings", m, "SettingButtonClicked") + ", " +
               button("MoreApps", m, "MoreAppsButtonClicked") + R"( ] },
    { "name": "Rate", "children": [ )" +
               button("Like", m, "LikeButtonClicked") + ", " +
               button("Later", m, "LaterButtonClicked") + R"( ] },
    { "name": "Exit", "children": [ )" +
               button("Yes", m, "YesButtonClicked") + ", " + button("No", m, "NoButtonClicked") +
               R"( ] },
    { "name": "SettingBar",
      "components": [ { "type": "UiRect" },
                      { "type": "AnimationPlayer", "table": "SettingsBar",
                        "playAutomatically": false } ],
      "children": [ )" +
               button("Sound", m, "SoundButtonClick",
                      R"(, "children": [ { "name": "Icon", "active": false } ])") +
               ", " +
               button("Music", m, "MusicButtonClick",
                      R"(, "children": [ { "name": "Icon", "active": false } ])") +
               R"( ] } ] },
  { "name": "Notice", "components": [ { "type": "PrivacyPolicyHandlerScript" } ],
    "children": [ { "name": "Panel", "active": false, "children": [ )" +
               button("Accept", "Notice", "AcceptButtonClick") + ", " +
               button("Privacy", "Notice", "PrivacyButtonClick") + R"( ] } ] } ] })";
    }

    // `count` level buttons "Levels/Level<n>", each with its label (child 0) and lock (1).
    static std::string levelSelectionScene(int count) {
        std::string levels;
        for (int i = 0; i < count; ++i) {
            // The comma goes before each level but the first, so a count of 0 still leaves a valid
            // empty children list.
            if (i)
                levels += ", ";
            // Names count from 1 and arguments from 0: the button Level3 passes 2 to
            // LevelButtonClicked.
            levels += R"({ "name": "Level)" + std::to_string(i + 1) +
                      R"(", "components": [ { "type": "Button", "target": "Screen",
                        "operation": "LevelButtonClicked", "argument": )" +
                      std::to_string(i) + R"( } ],
                      "children": [ { "name": "Label" }, { "name": "Lock" } ] })";
        }
        // LoadingImage is an active object whose Image is disabled, so a test has to read the
        // component's enabled flag to see whether it shows.
        return R"({ "objects": [
  { "name": "buttonclick",
    "components": [ { "type": "AudioSource", "clip": "buttonclick", "playOnAwake": false } ] },
  { "name": "Screen", "components": [ { "type": "LevelSelectionScript",
      "loading": "Canvas/LoadingImage" } ] },
  { "name": "NativePanel", "components": [ { "type": "NativeAdsScript",
      "NativeAdObj": "NativePanel/Ad" } ], "children": [ { "name": "Ad", "active": false } ] },
  { "name": "Levels", "children": [ )" +
               levels + R"( ] },
  { "name": "Canvas", "children": [
    { "name": "LoadingImage", "components": [ { "type": "Image", "enabled": false } ] }, )" +
               button("Back", "Screen", "BackButtonClicked") + ", " +
               button("Select", "Screen", "SelectButtonClicked") + R"( ] } ] })";
    }

    // The prices are pasted in as JSON text, so the caller must include the brackets, as in [1000,
    // 2000, 3000].
    static std::string busSelectionScene(const std::string& prices) {
        const std::string s = "Shop";
        std::string infos;
        // Each entry starts with a comma because the text is pasted right after the dogTextures
        // array. For n = 5 it adds , "busInfo5": "Canvas/Info5".
        for (int n = 5; n <= 8; ++n)
            infos += R"(, "busInfo)" + std::to_string(n) + R"(": "Canvas/Info)" +
                     std::to_string(n) + "\"";
        // Info5 starts hidden and Info6 to Info8 visible, Cash reads "0000" and Price is empty, so
        // a test can tell what the shop script has set from what the file holds.
        return R"({ "objects": [
  { "name": "buttonclick",
    "components": [ { "type": "AudioSource", "clip": "buttonclick", "playOnAwake": false } ] },
  { "name": "Shop", "components": [ { "type": "BusSelectionScriptNew",
      "cashText": "Canvas/Cash", "BuyButton": "Canvas/Buy", "Locked": "Canvas/Locked",
      "busPrices": )" +
               prices + R"(, "BusPriceText": "Canvas/Price",
      "BuyDialog": "Canvas/BuyDialog", "NotEnoughCashDialog": "Canvas/NotEnoughCash",
      "leftButton": "Canvas/Left", "rightButton": "Canvas/Right", "VideoButton": "Canvas/Video",
      "dogbody": "dogbody",
      "dogTextures": [ "TigerBody1", "TigerBody2", "TigerBody3", "TigerBody4" ])" +
               infos + R"( } ] },
  { "name": "NativePanel", "components": [ { "type": "NativeAdsScript",
      "NativeAdObj": "NativePanel/Ad" } ], "children": [ { "name": "Ad", "active": false } ] },
  { "name": "Canvas", "children": [
    { "name": "Cash", "components": [ { "type": "Text", "text": "0000" } ] },
    { "name": "Price", "components": [ { "type": "Text", "text": "" } ] },
    { "name": "Loading", "components": [ { "type": "Image", "enabled": false } ] },
    { "name": "Locked", "active": false },
    { "name": "Info5", "active": false }, { "name": "Info6" }, { "name": "Info7" },
    { "name": "Info8" }, )" +
               button("Buy", s, "BuyButtonClicked", R"(, "active": false)") + ", " +
               button("Left", s, "LeftButtonClicked") + ", " +
               button("Right", s, "RightButtonClicked") + ", " +
               button("Video", s, "ShowRewardedAd", R"(, "active": false)") + ", " +
               button("Select", s, "SelectButtonClicked") + ", " +
               button("Back", s, "BackButtonClicked") + ", " +
               button("Next", s, "nextButtonClicked") + R"(,
    { "name": "BuyDialog", "active": false, "children": [ )" +
               button("Yes", s, "YesButtonClickedBuyDialog") + ", " +
               button("No", s, "NoButtonClickedBuyDialog") + R"( ] },
    { "name": "NotEnoughCash", "active": false, "children": [ )" +
               button("Ok", s, "OkButtonNotEnoughCash") + R"( ] } ] } ] })";
    }

    // Members are destroyed in reverse order, so the modules go before the settings, store and
    // world they were given, and the folder goes last. A new module belongs below everything it
    // uses, in the order start() creates them.
    const ScratchDir root{"frontend"};
    World world;
    // Kept in memory, so each test begins with no saved progress.
    std::unique_ptr<PreferencesStore> store = PreferencesStore::inMemory();
    Settings settings;
    std::unique_ptr<Application> app;
    std::unique_ptr<Input> input;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<AdNetwork> network;
    std::unique_ptr<TweenSystem> slides;
    std::unique_ptr<UiAssets> assets;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<SceneManager> scenes;
};

}  // namespace stripes::test
