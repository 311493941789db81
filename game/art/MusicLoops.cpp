#include "game/art/MusicLoops.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "game/art/ArtNoise.h"
#include "game/art/Synth.h"

namespace stripes::art {
namespace {

enum class Voice { Pad, Bell, Lead, Bass, Kick, Snare, Hat, Shaker };

struct Note {
    float beat;   // when, in beats from the loop's start
    float beats;  // how long it is held
    float midi;   // pitch (drums ignore it)
    float volume;
    Voice voice;
};

// How long a voice rings after its note is let go.
float tail(Voice v) {
    switch (v) {
        case Voice::Pad:
            return 0.6f;
        case Voice::Bell:
            return 1.2f;
        case Voice::Kick:
            return 0.3f;
        case Voice::Snare:
            return 0.2f;
        case Voice::Hat:
        case Voice::Shaker:
            return 0.06f;
        default:
            return 0.1f;
    }
}

// One note at full volume, from its onset to the end of its tail.
std::vector<float> sound(const Note& n, float secondsPerBeat, NoiseStream& noise) {
    const float held = n.beats * secondsPerBeat;
    const float hz = noteHz(n.midi);
    std::vector<float> out(size_t((held + tail(n.voice)) * kSampleRate));
    LowPass filter;
    Phase phase;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) * kSampleTime;
        const double c = double(hz) * t;
        // Let go at `held`: every voice fades out over its tail.
        const float release = t < held ? 1.f : std::max(0.f, 1.f - (t - held) / tail(n.voice));
        // A short rise on every onset, so no note starts with a click.
        const float onset = std::min(1.f, t / 0.003f);
        float s = 0.f;
        switch (n.voice) {
            case Voice::Pad:
                s = (triangle(c) + 0.5f * sine(c * 2.003)) * std::min(1.f, t / 0.3f) * 0.7f;
                break;
            case Voice::Bell:
                s = sine(c) * pluck(t, 0.005f, 2.5f) + 0.3f * sine(c * 2.0) * pluck(t, 0.005f, 6.f);
                break;
            case Voice::Lead:
                s = filter(square(c), 1800.f) * (0.6f + 0.4f * pluck(t, 0.005f, 8.f));
                break;
            case Voice::Bass:
                s = (triangle(c) + 0.3f * sine(c * 0.5)) * (0.7f + 0.3f * pluck(t, 0.01f, 10.f));
                break;
            case Voice::Kick:
                s = sine(phase.next(45.f + 110.f * std::exp(-t * 30.f))) * pluck(t, 0.002f, 12.f);
                break;
            case Voice::Snare:
                s = 0.7f * noise.next() * pluck(t, 0.002f, 18.f) +
                    0.4f * sine(190.0 * t) * pluck(t, 0.002f, 25.f);
                break;
            case Voice::Hat:
            case Voice::Shaker: {
                const float n0 = noise.next();
                s = (n0 - filter(n0, 6000.f)) * pluck(t, n.voice == Voice::Hat ? 0.001f : 0.01f,
                                                      n.voice == Voice::Hat ? 60.f : 35.f);
                break;
            }
        }
        out[i] = s * release * onset;
    }
    return out;
}

// Adds a note into the loop at `start`, its tail wrapping round the loop's end.
void mix(std::vector<float>& loop, size_t start, const std::vector<float>& note, float volume) {
    size_t done = 0, at = start % loop.size();
    while (done < note.size()) {
        const size_t run = std::min(note.size() - done, loop.size() - at);
        for (size_t i = 0; i < run; ++i)
            loop[at + i] += note[done + i] * volume;
        done += run;
        at = 0;
    }
}

// Chords of the loop, one per bar, as MIDI notes.
using Chord = std::vector<float>;

struct Song {
    std::vector<Note> notes;
    void melody(Voice v, float volume, std::initializer_list<std::pair<float, float>> line) {
        // Pairs of pitch and length in beats, one after another from the loop's start;
        // pitch 0 is a rest.
        float beat = 0.f;
        for (const auto& [midi, beats] : line) {
            if (midi > 0.f)
                notes.push_back({beat, beats * 0.9f, midi, volume, v});
            beat += beats;
        }
    }
};

// Spreads eight bars over the clip: repeated as many whole times as fit about 16 s each,
// the tempo nudged so the repeats fill the clip exactly.
void perform(std::vector<float>& out, const Song& song, std::uint32_t seed) {
    const double seconds = double(out.size()) * kSampleTime;
    size_t repeats = std::max<size_t>(1, size_t(std::lround(seconds / 16.0)));
    if (out.size() % repeats != 0)
        repeats = 1;  // one pass of the bars over the whole clip still loops cleanly
    std::vector<float> loop(out.size() / repeats, 0.f);
    const float secondsPerBeat = float(loop.size()) * kSampleTime / 32.f;
    NoiseStream noise(seed);
    // A note played again sounds the same: each is made once (drums and repeated bars are
    // most of a track), like the samples of a drum machine.
    std::map<std::tuple<Voice, float, float>, std::vector<float>> made;
    for (const Note& n : song.notes) {
        auto [it, fresh] = made.try_emplace({n.voice, n.midi, n.beats});
        if (fresh)
            it->second = sound(n, secondsPerBeat, noise);
        mix(loop, size_t(n.beat * secondsPerBeat * kSampleRate), it->second, n.volume);
    }
    for (size_t at = 0; at < out.size(); at += loop.size())
        std::copy(loop.begin(), loop.end(), out.begin() + long(at));
}

void chords(Song& song, const std::vector<Chord>& bars, float volume, Voice v) {
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        for (float midi : bars[bar])
            song.notes.push_back({4.f * float(bar), 3.9f, midi, volume, v});
    }
}

}  // namespace

void menuMusic(std::vector<float>& out) {
    Song song;
    const std::vector<Chord> bars = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62},
                                     {57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    chords(song, bars, 0.12f, Voice::Pad);
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        const float root = bars[bar][0] - 12.f, b = 4.f * float(bar);
        song.notes.push_back({b, 1.4f, root, 0.35f, Voice::Bass});
        song.notes.push_back({b + 2.f, 0.9f, root + 7.f, 0.3f, Voice::Bass});
        for (float beat : {0.f, 2.f})
            song.notes.push_back({b + beat, 0.1f, 0.f, 0.35f, Voice::Kick});
        for (int e = 0; e < 4; ++e)
            song.notes.push_back({b + float(e) + 0.5f, 0.05f, 0.f, 0.08f, Voice::Shaker});
    }
    song.melody(Voice::Bell, 0.28f, {{76, 1},   {74, .5f}, {72, .5f}, {69, 2},           // Am
                                     {72, 1},   {74, 1},   {76, 2},                      // F
                                     {79, 1},   {76, .5f}, {74, .5f}, {72, 2},           // C
                                     {74, 1},   {76, 1},   {74, 2},                      // G
                                     {76, .5f}, {79, .5f}, {81, 1},   {79, 1}, {76, 1},  // Am
                                     {74, 1},   {72, 1},   {69, 2},                      // F
                                     {72, 1},   {74, .5f}, {76, .5f}, {79, 1}, {76, 1},  // C
                                     {74, 3},   {0, 1}});                                // G
    perform(out, song, 7);
}

void gameplayMusic(std::vector<float>& out) {
    Song song;
    const std::vector<Chord> bars = {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64},
                                     {62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}};
    chords(song, bars, 0.06f, Voice::Pad);
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        const float root = bars[bar][0] - 24.f, b = 4.f * float(bar);
        // Eighths on the root with an octave leap: the engine of the track.
        const float steps[] = {0, 0, 12, 0, 0, 7, 12, 0};
        for (int e = 0; e < 8; ++e)
            song.notes.push_back({b + 0.5f * float(e), 0.4f, root + steps[e], 0.3f, Voice::Bass});
        for (int beat = 0; beat < 4; ++beat) {
            song.notes.push_back({b + float(beat), 0.1f, 0.f, 0.5f, Voice::Kick});
            if (beat % 2 == 1)
                song.notes.push_back({b + float(beat), 0.1f, 0.f, 0.3f, Voice::Snare});
        }
        // Hats on the eighths, doubled to sixteenths in the last bar as a fill.
        const int hats = bar == bars.size() - 1 ? 16 : 8;
        for (int h = 0; h < hats; ++h) {
            const float at = b + 4.f * float(h) / float(hats);
            song.notes.push_back({at, 0.05f, 0.f, h % 2 ? 0.1f : 0.06f, Voice::Hat});
        }
    }
    song.melody(Voice::Lead, 0.16f,
                {{74, .5f}, {77, .5f}, {81, 1},   {79, .5f}, {77, .5f}, {76, 1},  // Dm
                 {74, .5f}, {77, .5f}, {82, 1},   {81, .5f}, {79, .5f}, {77, 1},  // Bb
                 {76, .5f}, {79, .5f}, {84, 1},   {82, .5f}, {81, .5f}, {79, 1},  // C
                 {81, 1},   {79, .5f}, {77, .5f}, {76, 1},   {73, 1},             // A
                 {74, .5f}, {77, .5f}, {81, 1},   {79, .5f}, {77, .5f}, {76, 1},  // Dm
                 {74, .5f}, {77, .5f}, {82, 1},   {81, .5f}, {79, .5f}, {77, 1},  // Bb
                 {76, .5f}, {79, .5f}, {84, 1},   {82, .5f}, {81, .5f}, {79, 1},  // C
                 {76, 1},   {77, 1},   {79, 1},   {81, 1}});                      // A
    perform(out, song, 8);
}

}  // namespace stripes::art
