// How the people move: standing and looking about, walking and running with swinging arms,
// staggering when struck, falling backwards, aiming and firing, and shouting with arms waved.
#include <cmath>

#include "game/art/ArtNames.h"
#include "game/art/CreatureMotion.h"
#include "game/art/Posers.h"

namespace stripes::art {
namespace {

using namespace part;

// Legs swing opposite to each other and each arm opposite to its leg.
void stride(Pose& p, float t, float legDegrees, float armDegrees, float armForward) {
    const float s = wave(t, 1);
    p.set(legRight, turned({-legDegrees * s, 0, 0}));
    p.set(legLeft, turned({legDegrees * s, 0, 0}));
    p.set(armRight, turned({armDegrees * s - armForward, 0, 4}));
    p.set(armLeft, turned({-armDegrees * s - armForward, 0, -4}));
}

Pose idle(const Model&, float t) {
    const float breath = wave(t, 1);
    Pose p;
    p.set(body, moved({0, 0.005f * breath, 0}));
    p.set(head, turned({0, 15.f * wave(t, 1, 0.1f), 0}));
    p.set(armRight, turned({0, 0, 4.f + 2.f * breath}));
    p.set(armLeft, turned({0, 0, -4.f - 2.f * breath}));
    return p;
}

Pose walk(const Model&, float t) {
    Pose p;
    stride(p, t, 25.f, 20.f, 0.f);
    p.set(body, moved({0, 0.025f * wave(t, 2, 0.25f), 0}, {0, 4.f * wave(t, 1), 0}));
    return p;
}

Pose run(const Model&, float t) {
    Pose p;
    stride(p, t, 45.f, 40.f, 25.f);
    p.set(body, moved({0, 0.05f * wave(t, 2, 0.25f), 0}, {10.f, 6.f * wave(t, 1), 0}));
    p.set(head, turned({-8.f, 0, 0}));
    return p;
}

Pose hit(const Model&, float t) {
    const float k = bump(t, 0.f, 0.7f);
    Pose p;
    p.set(body, moved({0, 0, -0.06f * k}, {-15.f * k, 0, 0}));
    p.set(head, turned({-15.f * k, 0, 0}));
    p.set(armRight, turned({-50.f * k, 0, 20.f * k}));
    p.set(armLeft, turned({-50.f * k, 0, -20.f * k}));
    return p;
}

// Over backwards like a felled tree, turning about the feet, to lie flat on the ground.
Pose death(const Model& m, float t) {
    const float down = ease(t, 0.f, 0.55f);
    const float hips = restHeight(m, body);
    const float tilt = glm::radians(88.f * down);
    Pose p;
    // The hips swing back and down on a circle round the feet; the torso's own thickness
    // keeps it on top of the ground at the end.
    p.set(body, moved({0, hips * (std::cos(tilt) - 1.f) + 0.12f * down, -hips * std::sin(tilt)},
                      {-88.f * down, 0, 0}));
    p.set(head, turned({-10.f * down, 20.f * down, 0}));
    p.set(armRight, turned({0, 0, 50.f * down}));
    p.set(armLeft, turned({0, 0, -50.f * down}));
    p.set(legRight, turned({0, 0, 8.f * down}));
    p.set(legLeft, turned({0, 0, -8.f * down}));
    return p;
}

// Raise the rifle, fire once (a kick halfway through), lower it.
Pose attack(const Model&, float t) {
    const float aim = ease(t, 0.f, 0.25f) * (1.f - ease(t, 0.8f, 1.f));
    const float kick = bump(t, 0.45f, 0.6f);
    Pose p;
    p.set(body, moved({0, 0, -0.03f * kick}));
    p.set(armRight, turned({-85.f * aim - 15.f * kick, 0, 0}));
    p.set(armLeft, turned({-75.f * aim - 10.f * kick, 0, 25.f * aim}));
    p.set(head, turned({5.f * aim, 0, 0}));
    p.set(legRight, turned({-10.f * aim, 0, 0}));
    p.set(legLeft, turned({8.f * aim, 0, 0}));
    return p;
}

// Arms up and waving, head back, bouncing on the toes.
Pose shout(const Model&, float t) {
    const float k = ease(t, 0.f, 0.15f) * (1.f - ease(t, 0.85f, 1.f));
    const float waveArms = 15.f * wave(t, 3);
    Pose p;
    p.set(body, moved({0, 0.04f * k * std::abs(wave(t, 3)), 0}));
    p.set(armRight, turned({-150.f * k, 0, (20.f + waveArms) * k}));
    p.set(armLeft, turned({-150.f * k, 0, (-20.f + waveArms) * k}));
    p.set(head, turned({-15.f * k, 0, 0}));
    return p;
}

const ClipMotion kClips[] = {
    {"idle", idle},     {"walk", walk},         {"run", run},     {"hit", hit},    {"death", death},
    {"attack", attack}, {"jumpattack", attack}, {"shout", shout}, {"roar", shout},
};

}  // namespace

Pose humanPose(const Model& model, const std::string& clip, float t) {
    return poseFor(kClips, model, clip, t);
}

}  // namespace stripes::art
