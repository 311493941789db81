/*
 * Ties the sound clips and one mixer to the world, as a system called each frame and as a service
 * that sources and scene fields look up. When no sound device opens, a silent mixer takes its
 * place.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SdlMixer.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

std::unique_ptr<Mixer> openMixer(bool headless) {
    if (headless)
        return std::make_unique<SilentMixer>();
    std::string error;
    if (auto sdl = SdlMixer::open(error))
        return sdl;
    Log::warn("sound: no audio device (" + error + "); playing without sound");
    return std::make_unique<SilentMixer>();
}

}  // namespace

AudioSystem::AudioSystem(World& world, AudioClips clips, std::unique_ptr<Mixer> mixer)
    : world_(world), clips_(std::move(clips)), mixer_(std::move(mixer)) {
    // mixer_ is never null after this, which the frame calls below count on.
    if (!mixer_)
        mixer_ = std::make_unique<SilentMixer>();
    world.addSystem(*this, SystemOrder::Audio);
    world.provide<AudioSystem>(*this);
}

AudioSystem::AudioSystem(World& world, AudioClips clips, bool headless)
    : AudioSystem(world, std::move(clips), openMixer(headless)) {
}

AudioSystem::~AudioSystem() {
    // Uses the stored reference, so the world must outlive this system.
    world_.withdraw<AudioSystem>(*this);
    world_.removeSystem(*this);
}

SilentMixer* AudioSystem::silentMixer() {
    return dynamic_cast<SilentMixer*>(mixer_.get());
}

void AudioSystem::beginFrame(World& world) {
    // Follows the clock's unscaled time, not its scaled one.
    mixer_->update(world.clock().unscaledTime());
    mixer_->flush();
}

void AudioSystem::endOfFrame(World&) {
    mixer_->flush();
}

}  // namespace stripes
