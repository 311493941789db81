#pragma once
// Every engine module of a run, made in the order they stand on each other (the art is made
// from the models and the clips). Their order in the frame is not this: each takes its named
// place in SystemOrder (engine/core/System.h). The scene manager comes last, so that the first
// load finds them all.
#include <filesystem>
#include <memory>

namespace stripes {

class AdNetwork;
class AdScreen;
class Analytics;
class AnimationSystem;
class AudioSystem;
class EventSystem;
class GameplaySystem;
class Input;
class ModelLibrary;
class NativeAdClient;
class NavigationSystem;
class PaintAhead;
class PhysicsWorld;
class Settings;
class TweenSystem;
class UiAssets;
class World;

class EngineModules {
  public:
    EngineModules(World& world, const std::filesystem::path& assets, const Settings& settings,
                  const std::filesystem::path& dataDir, bool headless);
    ~EngineModules();

    // Registers the engine's and the game's types in the type table (once per process).
    static void registerTypes();

    Input& input() { return *input_; }
    EventSystem& events() { return *events_; }
    NavigationSystem& navigation() { return *navigation_; }
    AdNetwork& ads() { return *ads_; }

  private:
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<UiAssets> uiAssets_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<NavigationSystem> navigation_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<ModelLibrary> models_;
    std::unique_ptr<GameplaySystem> gameplay_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<AdScreen> adScreen_;
    std::unique_ptr<NativeAdClient> nativeAds_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<PaintAhead> paintAhead_;
};

}  // namespace stripes
