/*
 * Turns a scene name or a build-order offset into a request to the world's scene manager; without
 * one, both load calls warn and the prepare call does nothing.
 */
#include "game/frontend/ScreenLoad.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace stripes {

void ScreenLoad::byName(World& world, const std::string& name) {
    if (auto* scenes = world.service<SceneManager>())
        scenes->loadScene(name);
    else
        Log::warn("No scene manager; \"" + name + "\" not loaded");
}

void ScreenLoad::relative(World& world, int offset) {
    auto* scenes = world.service<SceneManager>();
    if (!scenes) {
        Log::warn("No scene manager; no scene loaded");
        return;
    }
    // With scene 3 active, an offset of 1 asks for scene 4 and -1 for scene 2.
    scenes->loadScene(scenes->activeScene().buildIndex + offset);
}

void ScreenLoad::prepareRelative(World& world, int offset) {
    if (auto* scenes = world.service<SceneManager>())
        scenes->prepare(scenes->activeScene().buildIndex + offset);
}

}  // namespace stripes
