// How the wild animals move: grazing at rest, walking, galloping away, flinching, falling,
// the charge they answer an attack with, and a bellow.
#include "game/art/ArtNames.h"
#include "game/art/CreatureMotion.h"
#include "game/art/Posers.h"

namespace stripes::art {
namespace {

using namespace part;

// Standing, head going down to graze for the middle of the pass and back up.
Pose idle(const Model&, float t) {
    // Both eases multiply to nothing at either end of the pass, so the clip can repeat without the
    // head jumping.
    const float graze = ease(t, 0.2f, 0.4f) * (1.f - ease(t, 0.75f, 0.95f));
    Pose p;
    p.set(body, moved({0, 0.006f * wave(t, 1), 0}));
    p.set(neck, turned({55.f * graze, 6.f * wave(t, 1), 0}));
    // The quick nibble is scaled by graze too, so the head only nods while it is down.
    p.set(head, turned({20.f * graze + 4.f * graze * wave(t, 4), 0, 0}));
    p.set(tail, turned({0, 15.f * wave(t, 2), 0}));
    return p;
}

Pose walk(const Model&, float t) {
    Pose p;
    strideFourLegs(p, t, 22.f, Gait::Walk);
    p.set(body, moved({0, 0.012f * wave(t, 2), 0}, {0, 0, 1.5f * wave(t, 1)}));
    p.set(neck, turned({4.f * wave(t, 2, 0.25f), 0, 0}));
    p.set(tail, turned({0, 10.f * wave(t, 1), 0}));
    return p;
}

Pose run(const Model&, float t) {
    Pose p;
    strideFourLegs(p, t, 35.f, Gait::Gallop);
    // The body rises and pitches once a pass, a quarter wave apart, so it rocks through the bound
    // instead of just bobbing.
    p.set(body, moved({0, 0.04f * wave(t, 1, 0.25f), 0}, {5.f * wave(t, 1), 0, 0}));
    p.set(neck, turned({-5.f * wave(t, 1, 0.25f), 0, 0}));
    p.set(tail, turned({25.f, 0, 0}));
    return p;
}

Pose hit(const Model&, float t) {
    // Every offset below is scaled by k, so the flinch grows out of the rest pose and sinks back
    // into it.
    const float k = bump(t, 0.f, 0.6f);
    Pose p;
    p.set(body, moved({0, 0, -0.08f * k}, {0, 0, 6.f * k}));
    p.set(neck, turned({-25.f * k, 10.f * k, 0}));
    p.set(legFrontLeft, turned({-10.f * k, 0, 0}));
    p.set(legFrontRight, turned({-10.f * k, 0, 0}));
    p.set(tail, turned({30.f * k, 0, 0}));
    return p;
}

Pose death(const Model& m, float t) {
    // All the turns follow down, so the neck, head, legs and tail settle together with the body.
    const float down = ease(t, 0.f, 0.6f);
    Pose p;
    p.set(body, lyingOnSide(m, down));
    p.set(neck, turned({30.f * down, 0, 0}));
    p.set(head, turned({15.f * down, 0, 0}));
    p.set(legFrontLeft, turned({-15.f * down, 0, 0}));
    p.set(legBackLeft, turned({15.f * down, 0, 0}));
    p.set(tail, turned({-15.f * down, 0, 0}));
    return p;
}

// A charge: rear back, then drive forward head down.
Pose charge(const Model&, float t) {
    // The two bumps overlap from 0.3 to 0.35, so the lunge starts before the rearing has died
    // away. At full rear the body sits 0.1 back; at full lunge it is 0.4 forward.
    const float rear = bump(t, 0.f, 0.35f), lunge = bump(t, 0.3f, 0.8f);
    Pose p;
    p.set(body,
          moved({0, 0.05f * rear, -0.1f * rear + 0.4f * lunge}, {-8.f * rear + 6.f * lunge, 0, 0}));
    p.set(neck, turned({-15.f * rear + 35.f * lunge, 0, 0}));
    p.set(head, turned({20.f * lunge, 0, 0}));
    p.set(legFrontLeft, turned({-25.f * rear + 20.f * lunge, 0, 0}));
    p.set(legFrontRight, turned({-25.f * rear + 25.f * lunge, 0, 0}));
    // The lunge turns differ by five degrees between left and right, which keeps the pairs of legs
    // from moving as one.
    p.set(legBackLeft, turned({25.f * lunge, 0, 0}));
    p.set(legBackRight, turned({20.f * lunge, 0, 0}));
    p.set(tail, turned({30.f * lunge, 0, 0}));
    return p;
}

// A bellow: head raised and shaking.
Pose bellow(const Model&, float t) {
    const float k = ease(t, 0.f, 0.2f) * (1.f - ease(t, 0.8f, 1.f));
    Pose p;
    p.set(body, turned({-4.f * k, 0, 0}));
    p.set(neck, turned({-35.f * k, 0, 0}));
    // The shake is scaled by k as well, so it fades in and out with the raised head.
    p.set(head, turned({-15.f * k + 3.f * k * wave(t, 14), 0, 0}));
    p.set(tail, turned({20.f * k, 0, 0}));
    return p;
}

// Both attack names play the same charge. A motion can only be reached through a row here, and
// needs the same signature even if it ignores the model, as all but death do.
const ClipMotion kClips[] = {
    {"idle", idle},   {"walk", walk},         {"run", run},       {"hit", hit},
    {"death", death}, {"jumpattack", charge}, {"attack", charge}, {"roar", bellow},
};

}  // namespace

Pose quadrupedPose(const Model& model, const std::string& clip, float t) {
    return poseFor(kClips, model, clip, t);
}

}  // namespace stripes::art
