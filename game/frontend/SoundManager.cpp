#include "game/frontend/SoundManager.h"

#include <array>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/SoundSettings.h"

namespace stripes {
namespace {

// Exact names: a scene named "mainmenu" is a play scene.
constexpr std::array<std::string_view, 3> kMenuScenes = {"MainMenu", "LevelSelection",
                                                         "BusSelection"};

bool isMenuScene(const std::string& name) {
    for (std::string_view menu : kMenuScenes) {
        if (name == menu)
            return true;
    }
    return false;
}

// The track that plays starts (from its beginning) and keeps going when re-enabled; the other
// stops and stays quiet.
void playTrack(AudioSource* on, AudioSource* off) {
    if (on)
        on->play();
    if (off)
        off->stop();
    if (on) {
        on->setPlayOnAwake(true);
        on->setLoop(true);
    }
    if (off) {
        off->setPlayOnAwake(false);
        off->setLoop(false);
    }
}

}  // namespace

ClassWide<Ref<SoundManager>> SoundManager::instance{Ref<SoundManager>()};

bool SoundManager::isSurvivor() const {
    return instance.get().get() == this;
}

void SoundManager::onCreate() {
    if (instance.get()) {
        // A copy that came with a reload of the first scene: the first manager plays on.
        for (AudioSource* source : object().getAll<AudioSource>())
            source->stop();
        world().destroy(object());
        return;
    }
    instance = refAs(this);
    AudioSource* own = object().get<AudioSource>();
    MM = own ? own->refAs(own) : Ref<AudioSource>();
    if (!own)
        Log::warn("SoundManager: no audio source on its own object for the menu music");
    if (!GP)
        Log::warn("SoundManager: GP (the gameplay music) is not wired in the scene");
    world().keepAcrossLoads(object());
}

void SoundManager::onEnable() {
    if (!isSurvivor())
        return;
    Log::info("Sound manager on Enable ");
    if (auto* scenes = world().service<SceneManager>()) {
        scenes->subscribeLoaded(this,
                                [this](const SceneInfo& scene) { OnLevelFinishedLoading(scene); });
    }
}

void SoundManager::onDisable() {
    if (auto* scenes = world().service<SceneManager>())
        scenes->unsubscribeLoaded(this);
}

void SoundManager::OnLevelFinishedLoading(const SceneInfo&) {
    // The player's mute settings hold in every scene, from the first one on.
    applySoundSettings(world());
    SoundHandling();
}

void SoundManager::SoundHandling() {
    auto* scenes = world().service<SceneManager>();
    if (!scenes)
        return;
    AudioSource* menu = MM.get();
    AudioSource* play = GP.get();
    if (isMenuScene(scenes->activeScene().name)) {
        if (menu && menu->isPlaying())
            return;
        playTrack(menu, play);
    } else {
        if (play && play->isPlaying())
            return;
        playTrack(play, menu);
    }
}

void SoundManager::describe(TypeBuilder<SoundManager>& type) {
    type.field("MM", &SoundManager::MM).field("GP", &SoundManager::GP);
}

}  // namespace stripes
