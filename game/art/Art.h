#pragma once
// The game's art, all made by its own code: models and their motion, textures and sounds.
// Nothing is read from or cached on disk.
#include <memory>
#include <vector>

namespace stripes {

class AudioClips;
class ModelLibrary;
class Texture;
class UiAssets;

// All of the below, in one call at start-up. `ui` may be null (a run without UI assets), and
// `clips` too (a run nobody hears: the clips keep their lengths, without samples). Returns
// the textures to paint, as registerTextures does.
std::vector<std::shared_ptr<Texture>> buildArt(ModelLibrary& library, AudioClips* clips,
                                               UiAssets* ui);

// Every model, and the poser of each model kind ("feline", "quadruped", "human").
void registerModels(ModelLibrary& library);

// Every texture the models and menus use, into the library and the UI assets alike. Then
// every texture the UI assets list without pixels (the scenes' textures file) shows the art's
// picture of that name, or of a word its name holds ("TigerBody2" is the white tiger,
// "SoundOffButton" the muted speaker), else a neutral grey. A picture is painted the first
// time something needs its pixels; the textures returned hold every picture once, the ones
// the game's play needs first at the front (to paint ahead of need).
std::vector<std::shared_ptr<Texture>> registerTextures(ModelLibrary& library, UiAssets* ui);

// Samples for every clip: a sound made for its name, or for a word its name holds ("music",
// "click", "roar"...), else a soft chime; always exactly the clip's length.
void synthesiseSounds(AudioClips& clips);

}  // namespace stripes
