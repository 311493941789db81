/*
 * Synthesises short sounds by mixing oscillators, filtered noise and envelopes, one sample at a
 * time. A sound hands a lambda to add(), which calls it with the time of each sample in turn and
 * sums the result into the buffer. Phases, filters and noise streams live in the enclosing
 * function and are captured by reference, so they move on with every call and depend on the
 * samples being visited in order. Nothing is kept between sounds, and fixed seeds give each its
 * own noise. Envelopes are mostly set from the buffer's length, so its size decides the timing.
 */
#include "game/art/SoundEffects.h"

#include <cmath>
#include <initializer_list>

#include "game/art/ArtNoise.h"
#include "game/art/Synth.h"

namespace stripes::art {
namespace {

// Length in seconds: 22050 samples give 0.5. An empty buffer gives 0, but then add() never calls
// the lambda, so nothing is divided by it.
float lengthOf(const std::vector<float>& out) {
    return float(out.size()) * kSampleTime;
}

// Calls `sample(t)` for every sample's time and adds what it returns.
template <class F>
void add(std::vector<float>& out, F sample) {
    // Samples are added to what the buffer holds, not written over it, so it must start at zero to
    // carry this sound alone.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] += sample(float(i) * kSampleTime);
}

// A bell-like tone: a few harmonics dying away, the higher ones sooner.
float bell(float t, float hz) {
    // The jingle asks for notes that have not begun yet. pluck() would silence them anyway;
    // leaving here saves the sines.
    if (t < 0.f)
        return 0.f;
    // One second on, the fundamental is down to about 0.05 and the harmonics to about 0.001.
    const float a = pluck(t, 0.004f, 3.f), b = pluck(t, 0.004f, 7.f);
    return a * sine(double(hz) * t) + 0.35f * b * sine(2.0 * hz * t) +
           0.15f * b * sine(3.0 * hz * t);
}

}  // namespace

void buttonClick(std::vector<float>& out) {
    NoiseStream noise(1);
    Phase phase;
    add(out, [&](float t) {
        // The pitch drops 4000 Hz a second, from 1800 to 1600 by 0.05 s. Phase adds up the cycles,
        // so a moving pitch bends smoothly.
        const float tone = sine(phase.next(1800.f - 4000.f * t)) * pluck(t, 0.001f, 60.f);
        return 0.7f * tone + 0.3f * noise.next() * pluck(t, 0.0005f, 220.f);
    });
}

void clawSwipe(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(2);
    BandPass band;
    LowPass body;
    add(out, [&](float t) {
        // x runs from 0 towards 1 over the sound, taking the centre below from 3200 Hz through
        // about 1360 halfway to 576.
        const float x = t / length;
        const float n = noise.next();
        // The swish falls in pitch as the paw passes.
        const float centre = 3200.f * std::pow(0.18f, x);
        // A 20 ms attack, then a squared fall that reaches zero with the buffer's end whatever its
        // length.
        const float env = std::min(1.f, t / 0.02f) * (1.f - x) * (1.f - x);
        return env * (band(n, centre, 1.6f) + 0.4f * body(n, 500.f));
    });
}

void pickupBlip(std::vector<float>& out) {
    // Three notes 70 ms apart, each five semitones above the last, starting from 880 Hz.
    const float start[] = {0.f, 0.07f, 0.14f}, pitch[] = {81.f, 86.f, 91.f};
    add(out, [&](float t) {
        float s = 0.f;
        for (int i = 0; i < 3; ++i) {
            // Negative until the note's turn comes, and pluck() returns 0 for that, so later notes
            // stay silent.
            const float u = t - start[i];
            const float hz = noteHz(pitch[i]);
            // The last note decays at 9 a second instead of 22, so it rings on after the others.
            s += (sine(double(hz) * u) + 0.25f * square(double(hz) * u)) *
                 pluck(u, 0.003f, i == 2 ? 9.f : 22.f);
        }
        return s;
    });
}

void completionJingle(std::vector<float>& out) {
    const float length = lengthOf(out);
    // An arpeggio up to the octave, then the whole chord rung together.
    const float arpeggio[] = {72.f, 76.f, 79.f, 84.f};
    add(out, [&](float t) {
        float s = 0.f;
        // Notes enter at 0, 0.14, 0.28 and 0.42 s, and bell() lets them ring over one another.
        for (int i = 0; i < 4; ++i)
            s += bell(t - 0.14f * float(i), noteHz(arpeggio[i])) * 0.6f;
        for (float note : arpeggio)
            s += bell(t - 0.7f, noteHz(note)) * 0.5f;
        // A faint high tone that pulses six times a second between nothing and 0.08.
        const float shimmer = sine(2093.0 * t) * 0.08f * (0.5f + 0.5f * sine(6.0 * t));
        // The shimmer takes 0.7 s to come in, just as the chord strikes. The outer swell brings
        // everything to zero over the last 0.3 s.
        return (s + shimmer * swell(t, 0.7f, 1.f, length)) * swell(t, 0.001f, 0.3f, length);
    });
}

void failureJingle(std::vector<float>& out) {
    const float length = lengthOf(out);
    // Four notes sliding down by semitones, the last drawn out with a sad wobble.
    const float notes[] = {67.f, 66.f, 65.f, 64.f};
    LowPass tone;
    Phase phase;
    add(out, [&](float t) {
        // Notes last 0.35 s and the index stops at 3: t = 0.8 gives note 2 with u = 0.1, and
        // everything from 1.05 s on belongs to the last note.
        const int i = std::min(3, int(t / 0.35f));
        const float u = t - 0.35f * float(i);
        const float wobble = i == 3 ? 1.f + 0.012f * sine(5.0 * u) : 1.f;
        // Twelve semitones down is an octave, so the first note, 67, sounds as 55, about 196 Hz.
        const float hz = noteHz(notes[i] - 12.f) * wobble;
        const float env = i == 3 ? swell(u, 0.01f, 0.6f, length - 1.05f) : pluck(u, 0.01f, 4.f);
        // One phase and one filter run through all four notes, so the wave carries on unbroken
        // where the pitch steps.
        return tone(saw(phase.next(hz)), 900.f) * env;
    });
}

void tigerRoar(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(3);
    LowPass throat, rumble;
    BandPass breath;
    Phase voice;
    add(out, [&](float t) {
        const float x = t / length;
        // The voice drops from a snarl to a deep rumble, with a rough flutter in the throat.
        const float hz = (160.f - 75.f * x) * (1.f + 0.06f * sine(7.0 * t));
        // Swings the loudness between 0.4 and 1, 28 times a second.
        const float flutter = 0.7f + 0.3f * sine(28.0 * t);
        // The cutoff closes from 900 to 400 Hz as the pitch falls from 160 to 85, so the end is
        // darker as well as deeper.
        const float tone = throat(saw(voice.next(hz)), 900.f - 500.f * x);
        const float n = noise.next();
        const float air = breath(n, 500.f, 0.8f) * 0.6f + rumble(n, 200.f) * 1.5f;
        return (0.8f * tone + 0.5f * air) * flutter * swell(t, 0.25f, 0.6f, length);
    });
}

void tigerGrowl(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(4);
    LowPass throat, rumble;
    Phase voice;
    add(out, [&](float t) {
        const float hz = 75.f * (1.f + 0.08f * sine(1.3 * t));
        // Taking the absolute value doubles the 11 Hz sine to 22 pulses a second, and the 0.35
        // keeps the growl from cutting out between them.
        const float rolling = 0.35f + 0.65f * std::abs(sine(11.0 * t));
        const float tone = throat(saw(voice.next(hz)), 500.f);
        return (tone + rumble(noise.next(), 300.f) * 1.2f) * rolling * swell(t, 0.1f, 0.2f, length);
    });
}

void pawSteps(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(5);
    LowPass thud;
    BandPass rustle;
    add(out, [&](float t) {
        // Two soft pads on the earth in one pass of the run cycle.
        const float u = std::fmod(t, length * 0.5f);
        // The thump drops from 90 to 50 Hz in 80 ms. u restarts at each half of the buffer, so
        // both pads begin at the same point of the sine.
        const float hz = 90.f - 40.f * std::min(1.f, u / 0.08f);
        const float n = noise.next();
        const float body = sine(double(hz) * u) * pluck(u, 0.002f, 30.f);
        return body + thud(n, 300.f) * 2.f * pluck(u, 0.002f, 40.f) +
               0.15f * rustle(n, 2500.f, 1.f) * pluck(u, 0.005f, 25.f);
    });
}

void humanShout(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(6);
    BandPass f1, f2, f3, aspiration;
    Phase voice;
    // In a longer buffer the voice still ends at 0.9 s, leaving silence after it.
    const float voiced = std::min(length, 0.9f);
    add(out, [&](float t) {
        // "Hey!": a breathy onset, then a voice rising and falling through an open vowel.
        const float rise = std::min(1.f, t / 0.15f);
        // Climbs from 180 to 260 Hz in 0.15 s, then sinks 60 Hz a second: about 230 at 0.65 s,
        // before the slight vibrato.
        const float hz =
            (180.f + 80.f * rise - 60.f * std::max(0.f, t - 0.15f)) * (1.f + 0.01f * sine(5.5 * t));
        const float glottis = saw(voice.next(hz));
        // Three band-passes pick resonances out of the same sawtooth. They stay fixed while the
        // pitch moves, which is what makes it a vowel.
        const float vowel = f1(glottis, 730.f, 5.f) + 0.6f * f2(glottis, 1090.f, 6.f) +
                            0.3f * f3(glottis, 2440.f, 8.f);
        const float h = aspiration(noise.next(), 1500.f, 1.5f) * swell(t, 0.01f, 0.05f, 0.1f);
        // The voice enters 0.05 s after the breath; taking the same 0.05 off its length makes it
        // end exactly at voiced.
        return vowel * swell(t - 0.05f, 0.05f, 0.3f, voiced - 0.05f) + 0.6f * h;
    });
}

void humanHurt(std::vector<float>& out) {
    const float length = lengthOf(out);
    BandPass f1, f2;
    Phase voice;
    const float voiced = std::min(length, 0.45f);
    add(out, [&](float t) {
        // "Ugh!": a short, pushed vowel that drops in pitch.
        const float hz = 210.f - 120.f * std::min(1.f, t / voiced);
        // The pitch has fallen from 210 to 90 Hz by the time the voice stops.
        const float glottis = saw(voice.next(hz));
        const float vowel = f1(glottis, 600.f, 5.f) + 0.5f * f2(glottis, 1000.f, 6.f);
        return vowel * swell(t, 0.01f, 0.25f, voiced);
    });
}

void humanGasp(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(7);
    BandPass throat;
    add(out, [&](float t) {
        // A sharp breath in: hiss that rises in pitch.
        const float x = t / length;
        // The swell closes at 80% of the buffer, when the centre has risen from 900 to 2180 Hz.
        return throat(noise.next(), 900.f + 1600.f * x, 2.f) * swell(t, 0.04f, 0.2f, length * 0.8f);
    });
}

// Two footfalls a pass, each a low knock with some grit; `hard` for hooves.
void steps(std::vector<float>& out, float pitch, float grit, bool hard, std::uint32_t seed) {
    const float length = lengthOf(out);
    NoiseStream noise(seed);
    LowPass thud;
    BandPass crunch;
    add(out, [&](float t) {
        // Restarts halfway through the buffer, which gives the second footfall.
        const float u = std::fmod(t, length * 0.5f);
        // Falls by 45% in 60 ms: 110 to 60.5 Hz for boots, 160 to 88 for hooves.
        const float hz = pitch * (1.f - 0.45f * std::min(1.f, u / 0.06f));
        const float n = noise.next();
        const float knock = sine(double(hz) * u) * pluck(u, 0.001f, hard ? 45.f : 28.f);
        const float click = hard ? crunch(n, 1800.f, 3.f) * pluck(u, 0.0005f, 120.f) * 1.5f : 0.f;
        return knock + thud(n, 300.f) * 2.f * pluck(u, 0.002f, 40.f) +
               grit * crunch(n, 2500.f, 1.f) * pluck(u, 0.005f, 25.f) + click;
    });
}

void bootSteps(std::vector<float>& out) {
    steps(out, 110.f, 0.35f, false, 8);
}

void hoofBeats(std::vector<float>& out) {
    steps(out, 160.f, 0.1f, true, 9);
}

void deerCall(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(10);
    BandPass nose, breath;
    Phase voice;
    add(out, [&](float t) {
        // A high, reedy bleat gliding up and falling away.
        const float x = t / length;
        // Half a sine lifts the pitch from 520 to 900 Hz at x = 0.38 and back by 0.77; the min
        // holds it there instead of letting it dip below.
        const float hz = 520.f + 380.f * std::sin(3.14159f * std::min(1.f, x * 1.3f));
        // The filter's centre follows at twice the pitch, so the reedy colour stays the same
        // through the glide.
        const float reed = nose(saw(voice.next(hz * (1.f + 0.02f * sine(9.0 * t)))), hz * 2.f, 3.f);
        return (reed + 0.2f * breath(noise.next(), 3000.f, 1.f)) *
               swell(t, 0.06f, 0.4f, length * 0.9f);
    });
}

void boarGrunt(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(11);
    LowPass throat;
    BandPass snout;
    Phase voice;
    add(out, [&](float t) {
        // Three short, rough grunts.
        const float beat = length / 3.f;
        const float u = std::fmod(t, beat);
        const float hz = 95.f + 30.f * std::min(1.f, u / 0.05f);
        const float rough = 0.6f + 0.4f * sine(35.0 * t);
        const float tone =
            throat(saw(voice.next(hz)), 700.f) + 0.4f * snout(noise.next(), 600.f, 2.f);
        // Each grunt closes at 80% of its beat, leaving a gap before the next.
        return tone * rough * swell(u, 0.02f, beat * 0.5f, beat * 0.8f);
    });
}

void buffaloBellow(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(12);
    LowPass throat, rumble;
    BandPass mouth;
    Phase voice;
    add(out, [&](float t) {
        // A long, deep low, opening and closing like a mouth saying "mmoooh".
        const float x = t / length;
        const float hz = 85.f + 25.f * std::sin(3.14159f * x);
        // The mouth opens from 300 to 1000 Hz at x = 0.42 and is shut again by 0.83, ahead of the
        // end.
        const float open = 300.f + 700.f * std::sin(3.14159f * std::min(1.f, x * 1.2f));
        const float tone = mouth(throat(saw(voice.next(hz)), 1500.f), open, 1.5f);
        return (tone + 0.3f * rumble(noise.next(), 150.f)) * swell(t, 0.15f, 0.5f, length);
    });
}

void snort(std::vector<float>& out) {
    const float length = lengthOf(out);
    NoiseStream noise(13);
    BandPass nose;
    LowPass body;
    add(out, [&](float t) {
        // A blast of air through the nose, falling in pitch.
        const float x = t / length;
        const float n = noise.next();
        // The decay alone never quite reaches zero; the factor 1 - x makes sure of it at the
        // buffer's end.
        return (nose(n, 1400.f - 800.f * x, 2.5f) + 0.6f * body(n, 400.f)) * pluck(t, 0.015f, 9.f) *
               (1.f - x);
    });
}

void animalHurt(std::vector<float>& out) {
    const float length = lengthOf(out);
    BandPass nose;
    Phase voice;
    add(out, [&](float t) {
        // A yelp: jumps up in pitch and breaks off.
        const float x = t / length;
        // From 700 Hz it leaps to 1100 in the first sixth, then slides to 720 at x = 0.8, where
        // the swell goes silent.
        const float hz = 700.f + 500.f * std::min(1.f, x * 6.f) - 600.f * x;
        const float tone =
            nose(square(voice.next(hz)), hz * 1.5f, 2.f) + 0.3f * sine(double(hz) * t);
        return tone * swell(t, 0.01f, length * 0.5f, length * 0.8f);
    });
}

void softChime(std::vector<float>& out) {
    const float length = lengthOf(out);
    add(out, [&](float t) { return bell(t, 660.f) * swell(t, 0.001f, 0.05f, length); });
}

}  // namespace stripes::art
