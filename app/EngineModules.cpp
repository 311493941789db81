#include "app/EngineModules.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/FreedMemory.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/gameplay/GameplayTypes.h"
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderTypes.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdScreen.h"
#include "engine/services/Analytics.h"
#include "engine/services/NativeAdClient.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PaintAhead.h"
#include "engine/ui/TweenSystem.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/art/Art.h"

namespace stripes {

void EngineModules::registerTypes() {
    registerPhysicsTypes();
    registerNavTypes();
    registerAnimationTypes();
    registerAudioTypes();
    registerInputTypes();
    registerUiTypes();
    registerGameplayTypes();
    registerRenderTypes();
    registerGameTypes();
}

EngineModules::EngineModules(World& world, const std::filesystem::path& assets,
                             const Settings& settings, const std::filesystem::path& dataDir,
                             bool headless) {
    registerTypes();
    input_ = std::make_unique<Input>(world);
    events_ = std::make_unique<EventSystem>(world);
    uiAssets_ = std::make_unique<UiAssets>(world);
    uiAssets_->load(assets);
    physics_ = std::make_unique<PhysicsWorld>(world);
    navigation_ = std::make_unique<NavigationSystem>(world);
    animation_ = std::make_unique<AnimationSystem>(world, assets / "animation");
    audio_ = std::make_unique<AudioSystem>(world, AudioClips::load(assets / "audio" / "clips.json"),
                                           headless);
    // The game's art is made by code at start-up: models, their poses, textures and sounds
    // (for a mixer that plays them).
    models_ = std::make_unique<ModelLibrary>(world);
    AudioClips* heard = audio_->silentMixer() ? nullptr : &audio_->clips();
    auto pictures = buildArt(*models_, heard, uiAssets_.get());
    returnFreedMemory();  // the sounds' working copies
    // A window's first screen waits for its pictures: they are painted while the window
    // opens, and the rest while the first screen shows. A headless run paints what it reads.
    if (!headless)
        paintAhead_ = std::make_unique<PaintAhead>(std::move(pictures));

    gameplay_ = std::make_unique<GameplaySystem>(world);
    tweens_ = std::make_unique<TweenSystem>(world);
    ads_ = std::make_unique<AdNetwork>(world, AdNetworkConfig::fromSettings(settings));
    adScreen_ = std::make_unique<AdScreen>(world);
    nativeAds_ = std::make_unique<NativeAdClient>(
        world, NetworkConditions::fromSettings(settings, "Native"));
    analytics_ = std::make_unique<Analytics>(world, dataDir);
}

EngineModules::~EngineModules() {
    // In reverse order of making: nothing outlives what it stands on.
    paintAhead_.reset();
    analytics_.reset();
    nativeAds_.reset();
    adScreen_.reset();
    ads_.reset();
    tweens_.reset();
    gameplay_.reset();
    models_.reset();
    audio_.reset();
    animation_.reset();
    navigation_.reset();
    physics_.reset();
    uiAssets_.reset();
    events_.reset();
    input_.reset();
}

}  // namespace stripes
