#pragma once
// Everything a run of the game is made of, set up in dependency order: the world, saved
// progress, the scenes and the engine modules. The executable and the end-to-end tests both
// run the game through it.
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/Options.h"
#include "app/RunStats.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"

namespace stripes {

class Application;
class EngineModules;
struct SceneInfo;
class PreferencesStore;
class SceneManager;
class Settings;
class Renderer;
class Window;

class Runtime {
  public:
    // Throws SceneError (or std::runtime_error) on bad data; the caller reports it.
    explicit Runtime(const Options& options);
    ~Runtime();

    World& world() { return *world_; }
    SceneManager& scenes() { return *scenes_; }
    Renderer* renderer() { return renderer_.get(); }
    const RunStats& stats() const { return stats_; }

    // Loads build index 0 and runs frames until the options' bounds (or a quit request).
    void start();
    void frame();
    bool finished() const;
    // A picture of the last frame; false without a window or when it cannot be written.
    bool screenshot(const std::string& file);

    static constexpr float kHeadlessFrame = 1.f / 60.f;

  private:
    void sceneLoaded(const SceneInfo& scene);

    Options options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<EngineModules> modules_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SceneManager> scenes_;
    std::chrono::steady_clock::time_point lastFrame_;
    long frames_ = 0;
    bool started_ = false;  // the first scene is loaded
    RunStats stats_;
};

}  // namespace stripes
