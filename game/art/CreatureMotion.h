#pragma once
// The pieces the posers build their motion from: timing curves over a clip's pass (0 to 1),
// part turns, the four-legged stride and lying down.
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Model.h"
#include "engine/render/Pose.h"

namespace stripes::art {

// A clip name folded to lower case without spaces or underscores: scenes and clip tables
// that write "JumpAttack", "jump_attack" or "jumpattack" get the same motion.
std::string clipKey(std::string_view clip);

// A poser's motions by clip key.
using Motion = Pose (*)(const Model& model, float t);
struct ClipMotion {
    const char* clip;  // a clip key (see clipKey)
    Motion motion;
};
// The motion the table gives `clip`, at `t`; the rest pose for a clip it lacks.
Pose poseFor(std::span<const ClipMotion> table, const Model& model, std::string_view clip, float t);

// One cycle of a sine every 1 / cycles of the pass; whole cycles per pass keep loops seamless.
float wave(float t, float cycles, float phase = 0.f);
// 0 before `from`, rising smoothly to 1 at `to`.
float ease(float t, float from, float to);
// 0 outside [from, to], rising smoothly to 1 in the middle and falling back.
float bump(float t, float from, float to);

PartPose turned(Vec3 degrees);
PartPose moved(Vec3 offset, Vec3 degrees = Vec3(0.f));

enum class Gait {
    Walk,    // one leg after another: back left, front left, back right, front right
    Gallop,  // the front pair together, then the back pair
    Paddle,  // swimming: front legs reach in turn, back legs kick gently
};

// The four legs through one stride at `t`, each swinging `swingDegrees` either way, shortened
// to `legScale` of their length (a crouch).
void strideFourLegs(Pose& pose, float t, float swingDegrees, Gait gait, float legScale = 1.f);

// How far above the model's origin a part's pivot rests (the hips of a person, the body of an
// animal); 0 when the model has no such part.
float restHeight(const Model& model, std::string_view part);

// The body of a four-legged model `progress` of the way (0 to 1) to lying on its side on the
// ground.
PartPose lyingOnSide(const Model& model, float progress);

}  // namespace stripes::art
