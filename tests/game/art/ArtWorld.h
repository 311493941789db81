#pragma once
// The art built once for all the tests of a run, in a world of its own: building it takes a
// while in a debug build, and nothing the tests do changes it.
#include <filesystem>
#include <memory>

#include "engine/audio/AudioClips.h"
#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/ui/UiAssets.h"
#include "game/art/Art.h"

namespace stripes::test {

inline std::filesystem::path assetsDir() {
    return std::filesystem::path(STRIPES_SOURCE_DIR) / "assets";
}

struct ArtWorld {
    World world;
    UiAssets ui{world};
    ModelLibrary library{world};

    ArtWorld() {
        registerModels(library);
        registerTextures(library, &ui);
    }

    static const ArtWorld& shared() {
        static const ArtWorld art;
        return art;
    }
};

// The game's clips, synthesised once.
inline const AudioClips& gameSounds() {
    static const AudioClips clips = [] {
        AudioClips c = AudioClips::load(assetsDir() / "audio" / "clips.json");
        synthesiseSounds(c);
        return c;
    }();
    return clips;
}

}  // namespace stripes::test
