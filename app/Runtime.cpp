#include "app/Runtime.h"

#include "app/EngineModules.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/DataDir.h"
#include "engine/store/PreferencesStore.h"

namespace stripes {

Runtime::Runtime(const Options& options) : options_(options) {
    world_ = std::make_unique<World>();
    if (options_.seed)
        world_->random().seed(*options_.seed);
    assets_ = std::make_unique<Assets>(options_.assetsDir);
    world_->provide<Assets>(*assets_);
    settings_ =
        std::make_unique<Settings>(Settings::readFile(assets_->path("settings.json").string()));
    if (options_.seed) {
        // One seed makes the whole run repeatable, the simulated ad networks included.
        settings_->set("AdSeed", std::to_string(*options_.seed));
        settings_->set("NativeSeed", std::to_string(*options_.seed));
    }
    world_->provide<Settings>(*settings_);
    prefs_ = PreferencesStore::open(prefsFileIn(options_.dataDir));
    world_->provide<PreferencesStore>(*prefs_);
    app_ =
        std::make_unique<Application>(*world_, platformFromName(options_.platform),
                                      settings_->getOr("applicationId", "com.stripesstudio.tiger"));
    if (auto problem = checkAdSettings(*settings_)) {
        throw SceneError(assets_->path("settings.json").string() + ": " + *problem);
    }
    modules_ = std::make_unique<EngineModules>(*world_, assets_->root(), *settings_,
                                               options_.dataDir, options_.headless);
    if (!options_.headless) {
        // Baked while the window opens: the driver's start holds this thread meanwhile.
        auto font = FontAtlas::bakeAhead();
        WindowOptions look;
        look.phoneMode = app_->isPhone();
        look.width = options_.width;
        look.height = options_.height;
        look.hidden = options_.hiddenWindow || !options_.screenshot.empty();
        look.vsync = !look.hidden;
        window_ = std::make_unique<Window>(*world_, look);
        renderer_ = std::make_unique<Renderer>(*world_, *window_, font.get());
        renderer_->setScreenshotFolder(options_.dataDir);
    }
    scenes_ = std::make_unique<SceneManager>(*world_, assets_->root());
    // Before any behaviour hears of a new scene: its navigation mesh.
    scenes_->subscribeLoaded(this, [this](const SceneInfo& scene) { sceneLoaded(scene); });
}

void Runtime::sceneLoaded(const SceneInfo& scene) {
    // A bad mesh for the first scene ends the run, as a bad scene file does; once playing, the
    // player would rather wait a moment for a bake than lose the level's animals.
    modules_->navigation().useSceneMesh(
        assets_->root(), scene.name,
        started_ ? NavigationSystem::BadAsset::Bake : NavigationSystem::BadAsset::Refuse);
}

Runtime::~Runtime() {
    // Modules go before the world, in reverse order of their making.
    scenes_.reset();
    renderer_.reset();
    window_.reset();
    modules_.reset();
    app_.reset();
    world_->withdraw<PreferencesStore>(*prefs_);
    world_->withdraw<Settings>(*settings_);
    world_->withdraw<Assets>(*assets_);
}

void Runtime::start() {
    scenes_->loadNow(0);
    started_ = true;
    lastFrame_ = std::chrono::steady_clock::now();
}

void Runtime::frame() {
    stats_.beginFrame();
    float seconds = kHeadlessFrame;
    if (window_) {
        window_->pumpEvents();
        // A window plays in real time; a still picture is taken from the game at its pace.
        const auto now = std::chrono::steady_clock::now();
        if (options_.screenshot.empty())
            seconds = std::chrono::duration<float>(now - lastFrame_).count();
        lastFrame_ = now;
    }
    world_->frame(seconds);
    ++frames_;
    stats_.endFrame();
}

bool Runtime::screenshot(const std::string& file) {
    return renderer_ && renderer_->screenshot(file);
}

bool Runtime::finished() const {
    if (app_->quitRequested())
        return true;
    if (options_.frames && frames_ >= *options_.frames)
        return true;
    if (options_.seconds) {
        const Clock& clock = world_->clock();
        // Game time stops while paused; wall time bounds a run that stays paused.
        if (clock.time() + 1e-9 >= *options_.seconds)
            return true;
        if (clock.unscaledTime() >= *options_.seconds * 2 + 10)
            return true;
    }
    return false;
}

}  // namespace stripes
