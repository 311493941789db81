// Which sound each clip gets: its own by name, else one for a word its name holds.
#include <algorithm>
#include <functional>

#include "engine/audio/AudioClips.h"
#include "engine/core/ParallelFor.h"
#include "game/art/Art.h"
#include "game/art/CreatureMotion.h"
#include "game/art/MusicLoops.h"
#include "game/art/SoundEffects.h"
#include "game/art/Synth.h"

namespace stripes {
namespace {

using namespace art;

struct Recipe {
    std::vector<const char*> words;  // the clip's own name first
    void (*make)(std::vector<float>&);
    bool music;
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {
        {{"menumusic", "music", "theme", "loop"}, menuMusic, true},
        {{"gameplaymusic"}, gameplayMusic, true},
        {{"buttonclick", "click", "button", "tap"}, buttonClick, false},
        {{"levelcomplete", "complete", "win", "success"}, completionJingle, false},
        {{"levelfailed", "fail", "lose", "gameover"}, failureJingle, false},
        {{"humanhurt", "ouch"}, humanHurt, false},
        {{"animalhurt", "hurt", "pain", "yelp"}, animalHurt, false},
        {{"attack", "swipe", "claw", "bite", "hit"}, clawSwipe, false},
        {{"pickup", "pick", "collect", "coin", "bone", "meat"}, pickupBlip, false},
        {{"roar"}, tigerRoar, false},
        {{"growl", "snarl"}, tigerGrowl, false},
        {{"deercall", "call", "bleat"}, deerCall, false},
        {{"boargrunt", "grunt"}, boarGrunt, false},
        {{"buffalobellow", "bellow", "moo"}, buffaloBellow, false},
        {{"snort", "sniff"}, snort, false},
        {{"hoofs", "hoof", "gallop"}, hoofBeats, false},
        {{"footsteps", "footstep", "step"}, bootSteps, false},
        {{"run", "paw", "walk"}, pawSteps, false},
        {{"shout", "yell", "scream"}, humanShout, false},
        {{"gasp", "breath"}, humanGasp, false},
    };
    return all;
}

// The clip's own recipe, else the first whose word its name holds, else null.
const Recipe* recipeFor(const std::string& name) {
    const std::string key = clipKey(name);
    for (const Recipe& r : recipes()) {
        if (key == r.words.front())
            return &r;
    }
    for (const Recipe& r : recipes()) {
        for (const char* word : r.words) {
            if (key.find(word) != std::string::npos)
                return &r;
        }
    }
    return nullptr;
}

}  // namespace

void synthesiseSounds(AudioClips& clips) {
    std::vector<AudioClip*> all;
    for (const auto& [name, clip] : clips.all())
        all.push_back(clip.get());
    // The longest first, so the music tracks do not hold up the end.
    std::sort(all.begin(), all.end(),
              [](const AudioClip* a, const AudioClip* b) { return a->length > b->length; });
    parallelFor(all.size(), [&](size_t i) {
        AudioClip& clip = *all[i];
        std::vector<float> samples(size_t(std::lround(clip.length * kSampleRate)), 0.f);
        const Recipe* recipe = recipeFor(clip.name);
        (recipe ? recipe->make : softChime)(samples);
        // Music sits under the effects; nothing reaches full scale.
        const bool music = recipe && recipe->music;
        if (!music)
            fadeEnds(samples, 0.005f);
        normalise(samples, music ? 0.6f : 0.85f);
        clip.samples = toPcm16(samples);
    });
}

}  // namespace stripes
