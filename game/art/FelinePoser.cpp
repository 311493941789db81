// How the tigers move: the player's clips (locomotion, crouch, jump, the jump attack,
// swimming) and those of a big cat in the wild (hit, death, roar), for the tigress too.
#include "game/art/ArtNames.h"
#include "game/art/CreatureMotion.h"
#include "game/art/Posers.h"

namespace stripes::art {
namespace {

using namespace part;

void setTail(Pose& p, Vec3 tail, Vec3 tip) {
    p.set(part::tail, turned(tail));
    p.set(tailTip, turned(tip));
}

Pose idle(const Model&, float t) {
    Pose p;
    p.set(body, moved({0, 0.008f * wave(t, 1), 0}));
    p.set(head, turned({3.f * wave(t, 1, 0.25f), 12.f * wave(t, 1), 0}));
    setTail(p, {5, 18.f * wave(t, 1), 0}, {10.f * wave(t, 2), 25.f * wave(t, 1, -0.15f), 0});
    return p;
}

Pose walk(const Model&, float t) {
    Pose p;
    strideFourLegs(p, t, 24.f, Gait::Walk);
    p.set(body, moved({0, 0.015f * wave(t, 2), 0}, {0, 0, 2.f * wave(t, 1)}));
    p.set(head, turned({3.f * wave(t, 2, 0.25f), 0, 0}));
    setTail(p, {0, 12.f * wave(t, 1), 0}, {0, 15.f * wave(t, 1, -0.2f), 0});
    return p;
}

Pose run(const Model&, float t) {
    Pose p;
    strideFourLegs(p, t, 40.f, Gait::Gallop);
    p.set(body, moved({0, 0.05f * wave(t, 1, 0.25f), 0}, {6.f * wave(t, 1), 0, 0}));
    p.set(head, turned({-5.f * wave(t, 1), 0, 0}));
    setTail(p, {20.f + 8.f * wave(t, 1), 0, 0}, {10.f * wave(t, 1, -0.2f), 0, 0});
    return p;
}

// Stalking: low to the ground, creeping, the tail tip twitching.
Pose crouch(const Model& m, float t) {
    const float legs = 0.65f;
    Pose p;
    strideFourLegs(p, t, 10.f, Gait::Walk, legs);
    p.set(body, moved({0, -(1.f - legs) * restHeight(m, body) * 0.95f, 0}));
    p.set(head, moved({0, -0.06f, 0.04f}, {8, 0, 0}));
    setTail(p, {-10, 5.f * wave(t, 1), 0}, {15.f * wave(t, 3), 20.f * wave(t, 2), 0});
    return p;
}

// The player's own jump: the motor lifts the tiger, the legs gather and reach.
Pose jump(const Model&, float t) {
    const float air = bump(t, 0.2f, 0.8f);
    Pose p;
    p.set(body, moved({0, -0.08f * bump(t, 0, 0.3f) - 0.06f * bump(t, 0.75f, 1.f), 0},
                      {-10.f * bump(t, 0.15f, 0.5f) + 8.f * bump(t, 0.5f, 0.9f), 0, 0}));
    p.set(legFrontLeft, turned({-45.f * air, 0, 0}));
    p.set(legFrontRight, turned({-40.f * air, 0, 0}));
    p.set(legBackLeft, turned({45.f * air, 0, 0}));
    p.set(legBackRight, turned({40.f * air, 0, 0}));
    setTail(p, {25.f * air, 0, 0}, {10.f * air, 0, 0});
    return p;
}

// Gather low, spring up with the forepaws reaching high and wide and the hind legs kicked
// back, land: from the camera behind, the tiger rises clear of its shadow and its paws spread
// past its body.
Pose jumpAttack(const Model&, float t) {
    const float gather = bump(t, 0.f, 0.3f);
    const float air = bump(t, 0.18f, 0.78f);
    const float reach = bump(t, 0.15f, 0.7f);  // the forepaws a little ahead of the arc
    const float land = bump(t, 0.7f, 1.f);
    Pose p;
    p.set(body, moved({0, 0.75f * air - 0.14f * gather - 0.08f * land, 0.45f * air},
                      {10.f * gather - 22.f * reach + 12.f * land, 0, 0}));
    p.set(legFrontLeft, turned({20.f * gather - 95.f * reach, 0, -32.f * reach}));
    p.set(legFrontRight, turned({20.f * gather - 95.f * reach, 0, 32.f * reach}));
    p.set(legBackLeft, turned({70.f * air - 25.f * gather, 0, -12.f * air}));
    p.set(legBackRight, turned({70.f * air - 25.f * gather, 0, 12.f * air}));
    p.set(head, turned({25.f * bump(t, 0.45f, 0.8f) - 10.f * reach, 0, 0}));
    p.set(jaw, turned({35.f * reach, 0, 0}));
    setTail(p, {45.f * air, 0, 0}, {25.f * air, 0, 0});
    return p;
}

// Low in the water, head up, forelegs paddling, tail trailing.
Pose swim(const Model& m, float t) {
    Pose p;
    strideFourLegs(p, t, 40.f, Gait::Paddle);
    p.set(body, moved({0, -0.6f * restHeight(m, body), 0}, {0, 0, 3.f * wave(t, 1)}));
    p.set(head, moved({0, 0.06f, 0}, {-20.f + 3.f * wave(t, 2), 0, 0}));
    setTail(p, {12, 10.f * wave(t, 1), 0}, {0, 15.f * wave(t, 1, -0.2f), 0});
    return p;
}

Pose hit(const Model&, float t) {
    const float k = bump(t, 0.f, 0.6f);
    Pose p;
    p.set(body, moved({0, 0, -0.1f * k}, {-8.f * k, 0, 8.f * k}));
    p.set(head, turned({-20.f * k, 15.f * k, 0}));
    p.set(jaw, turned({20.f * k, 0, 0}));
    setTail(p, {30.f * k, 0, 0}, {20.f * k, 0, 0});
    return p;
}

Pose death(const Model& m, float t) {
    const float down = ease(t, 0.f, 0.6f);
    Pose p;
    p.set(body, lyingOnSide(m, down));
    p.set(head, turned({25.f * down, 0, 0}));
    p.set(jaw, turned({12.f * down, 0, 0}));
    p.set(legFrontLeft, turned({-20.f * down, 0, 0}));
    p.set(legFrontRight, turned({-25.f * down, 0, 0}));
    p.set(legBackLeft, turned({20.f * down, 0, 0}));
    p.set(legBackRight, turned({25.f * down, 0, 0}));
    setTail(p, {-10.f * down, 0, 0}, {0, 0, 0});
    return p;
}

// Head thrown up, jaw wide, the whole head trembling with the sound.
Pose roar(const Model&, float t) {
    const float k = ease(t, 0.f, 0.2f) * (1.f - ease(t, 0.8f, 1.f));
    Pose p;
    p.set(body, turned({-6.f * k, 0, 0}));
    p.set(head, turned({-30.f * k + 2.f * k * wave(t, 18), 0, 0}));
    p.set(jaw, turned({35.f * k, 0, 0}));
    p.set(legFrontLeft, turned({-8.f * k, 0, 0}));
    p.set(legFrontRight, turned({-8.f * k, 0, 0}));
    setTail(p, {20.f * k, 10.f * wave(t, 2), 0}, {15.f * k, 0, 0});
    return p;
}

const ClipMotion kClips[] = {
    {"idle", idle},         {"walk", walk}, {"run", run},
    {"crouch", crouch},     {"jump", jump}, {"jumpattack", jumpAttack},
    {"attack", jumpAttack}, {"swim", swim}, {"hit", hit},
    {"death", death},       {"roar", roar},
};

}  // namespace

Pose felinePose(const Model& model, const std::string& clip, float t) {
    return poseFor(kClips, model, clip, t);
}

}  // namespace stripes::art
