#include "game/art/Art.h"

#include "engine/core/ParallelFor.h"
#include "engine/render/ModelLibrary.h"
#include "game/art/ArtNames.h"
#include "game/art/ModelFamilies.h"
#include "game/art/Posers.h"

namespace stripes {

void buildArt(ModelLibrary& library, AudioClips& clips, UiAssets* ui) {
    // The sounds touch nothing but their clips: they are made while the pictures are.
    parallelFor(2, [&](std::size_t part) {
        if (part == 0) {
            synthesiseSounds(clips);
        } else {
            registerTextures(library, ui);
            registerModels(library);
        }
    });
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
