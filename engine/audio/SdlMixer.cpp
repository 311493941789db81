#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace stripes {
namespace {
// The clips are mono and nothing is panned: SDL plays them as they are, on every speaker.
constexpr int kChannels = 1;
}  // namespace

struct SdlMixer::Chunk {
    AudioClipRef clip;  // SDL reads its samples in place: no copy of a minute of music
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<SdlMixer> SdlMixer::open(std::string& error, int maxVoices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so chunks can be built once in
    // this format.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) !=
        0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlMixer>(new SdlMixer(maxVoices));
}

SdlMixer::SdlMixer(int maxVoices) : Mixer(maxVoices) {
    Mix_AllocateChannels(Mixer::maxVoices());
    for (int c = Mixer::maxVoices(); c-- > 0;)
        freeChannels_.push_back(c);
}

SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::chunkFor(const AudioClipRef& clip) {
    auto& slot = chunks_[clip.get()];
    if (!slot) {
        slot = std::make_unique<Chunk>();
        slot->clip = clip;
        // SDL only reads a chunk's samples.
        auto* samples = const_cast<std::int16_t*>(clip->samples.data());
        slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples),
                                        Uint32(clip->samples.size() * sizeof(std::int16_t)));
    }
    return slot->chunk;
}

void SdlMixer::voiceStarted(const Voice& voice) {
    // A clip without samples is silence: its timing is kept above, SDL has nothing to play.
    if (!voice.clip->samples.empty())
        pending_.push_back(voice.id);
}

void SdlMixer::voiceEnded(const Voice& voice) {
    std::erase(pending_, voice.id);
    auto it = channels_.find(voice.id);
    if (it == channels_.end())
        return;
    Mix_HaltChannel(it->second);
    freeChannels_.push_back(it->second);
    channels_.erase(it);
}

void SdlMixer::voiceChanged(const Voice& voice) {
    auto it = channels_.find(voice.id);
    if (it != channels_.end())
        Mix_Volume(it->second, int(heardVolume(voice) * MIX_MAX_VOLUME));
}

void SdlMixer::backendFlush() {
    for (VoiceId id : pending_)
        startOnChannel(id);
    pending_.clear();
    // A voice set to loop after SDL had it as a single pass: go on looping when that ends.
    for (auto& [id, channel] : channels_) {
        auto v = std::find_if(voices().begin(), voices().end(),
                              [id = id](const Voice& x) { return x.id == id; });
        if (v != voices().end() && v->loop && !Mix_Playing(channel)) {
            Mix_PlayChannel(channel, chunkFor(v->clip), -1);
        }
    }
}

void SdlMixer::startOnChannel(VoiceId id) {
    auto v =
        std::find_if(voices().begin(), voices().end(), [id](const Voice& x) { return x.id == id; });
    if (v == voices().end() || freeChannels_.empty())
        return;
    Mix_Chunk* chunk = chunkFor(v->clip);
    const int channel = freeChannels_.back();
    if (!chunk || Mix_PlayChannel(channel, chunk, v->loop ? -1 : 0) < 0) {
        if (std::exchange(warned_, true))
            return;
        Log::warn("sound: \"" + v->clip->name + "\" cannot be played: " + Mix_GetError());
        return;
    }
    freeChannels_.pop_back();
    Mix_Volume(channel, int(heardVolume(*v) * MIX_MAX_VOLUME));
    channels_[id] = channel;
}

}  // namespace stripes
