/*
 * Builds all the art by splitting the work into two parts that may run side by side: sounds in
 * one, textures and then models in the other. The model half also ties each model kind to the
 * function that poses it.
 */
#include "game/art/Art.h"

#include "engine/core/ParallelFor.h"
#include "engine/render/ModelLibrary.h"
#include "game/art/ArtNames.h"
#include "game/art/ModelFamilies.h"
#include "game/art/Posers.h"

namespace stripes {

std::vector<std::shared_ptr<Texture>> buildArt(ModelLibrary& library, AudioClips* clips,
                                               UiAssets* ui) {
    // The sounds touch nothing but their clips: they are made while the models are.
    std::vector<std::shared_ptr<Texture>> textures;
    parallelFor(2, [&](std::size_t part) {
        if (part == 0) {
            if (clips)
                synthesiseSounds(*clips);
        } else {
            // Textures and models both write to the library, so they share one part and run in
            // turn. Only this part assigns the result vector, which is read after parallelFor
            // returns.
            textures = registerTextures(library, ui);
            registerModels(library);
        }
    });
    return textures;
}

void registerModels(ModelLibrary& library) {
    art::addFelineModels(library);
    art::addWildAnimalModels(library);
    art::addHumanModels(library);
    art::addPlantModels(library);
    art::addRockModels(library);
    art::addHomeModels(library);
    art::addItemModels(library);
    library.setPoser(art::kind::feline, art::felinePose);
    library.setPoser(art::kind::quadruped, art::quadrupedPose);
    library.setPoser(art::kind::human, art::humanPose);
}

}  // namespace stripes
