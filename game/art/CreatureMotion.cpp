/*
 * Turns a clip name and a time into part poses, and supplies the curves and turns those poses are
 * built from. poseFor folds the name with clipKey, then hands the model and time to the matching
 * table entry. The motions shape their angles with wave, ease and bump and wrap them with turned
 * or moved. Ground-relative motions also read rest heights from the part tree. Nothing is kept
 * between calls, so a pose depends only on its arguments.
 */
#include "game/art/CreatureMotion.h"

#include <cctype>
#include <glm/gtc/constants.hpp>

#include "game/art/ArtNames.h"

namespace stripes::art {
namespace {

const ModelPart* findPart(const std::vector<ModelPart>& parts, std::string_view name,
                          float& height) {
    for (const ModelPart& p : parts) {
        if (p.name == name) {
            height += p.position.y;
            return &p;
        }
        // Summed on a copy, so a branch without the part leaves the caller's height untouched.
        // Only Y offsets add up; rotations are ignored.
        float below = height + p.position.y;
        if (const ModelPart* found = findPart(p.children, name, below)) {
            height = below;
            return found;
        }
    }
    return nullptr;
}

}  // namespace

std::string clipKey(std::string_view clip) {
    std::string key;
    for (char c : clip) {
        if (c != ' ' && c != '_' && c != '-')
            key += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

Pose poseFor(std::span<const ClipMotion> table, const Model& model, std::string_view clip,
             float t) {
    const std::string key = clipKey(clip);
    // Only the requested name is folded, so table entries must already be in key form. The first
    // match wins.
    for (const ClipMotion& entry : table) {
        if (key == entry.clip)
            return entry.motion(model, t);
    }
    return {};
}

float wave(float t, float cycles, float phase) {
    return std::sin(glm::two_pi<float>() * (t * cycles + phase));
}

float ease(float t, float from, float to) {
    // Needs from and to to differ. Halfway gives 0.5, a quarter of the way about 0.16.
    const float x = glm::clamp((t - from) / (to - from), 0.f, 1.f);
    return x * x * (3.f - 2.f * x);
}

float bump(float t, float from, float to) {
    // Also keeps an empty span, from equal to to, away from the division below.
    if (t <= from || t >= to)
        return 0.f;
    return std::sin(glm::pi<float>() * (t - from) / (to - from));
}

PartPose turned(Vec3 degrees) {
    return moved(Vec3(0.f), degrees);
}

PartPose moved(Vec3 offset, Vec3 degrees) {
    PartPose p;
    p.offset = offset;
    p.rotation = eulerDegrees(degrees);
    return p;
}

void strideFourLegs(Pose& pose, float t, float swingDegrees, Gait gait, float legScale) {
    struct Leg {
        const char* name;
        float walk, gallop, paddle;  // where in the stride each leg is, per gait
        bool front;
    };
    static const Leg legs[] = {
        {part::legBackLeft, 0.f, 0.5f, 0.f, false},
        {part::legFrontLeft, 0.25f, 0.f, 0.f, true},
        {part::legBackRight, 0.5f, 0.6f, 0.5f, false},
        {part::legFrontRight, 0.75f, 0.1f, 0.5f, true},
    };
    for (const Leg& leg : legs) {
        const float phase = gait == Gait::Walk     ? leg.walk
                            : gait == Gait::Gallop ? leg.gallop
                                                   : leg.paddle;
        float swing = swingDegrees * wave(t, 1.f, phase);
        // Swimming shifts each pair off centre: with 40 degrees, front legs run from -64 to 16 and
        // back legs from -8 to 32.
        if (gait == Gait::Paddle)
            swing = leg.front ? swing - swingDegrees * 0.6f : swing * 0.5f + swingDegrees * 0.3f;
        PartPose p = turned({swing, 0.f, 0.f});
        p.scale = Vec3(1.f, legScale, 1.f);
        pose.set(leg.name, p);
    }
}

float restHeight(const Model& model, std::string_view part) {
    float height = 0.f;
    return findPart(model.parts, part, height) ? height : 0.f;
}

PartPose lyingOnSide(const Model& model, float progress) {
    float height = 0.f;
    const ModelPart* body = findPart(model.parts, part::body, height);
    // Rolled over, the body rests on its flank: its centre half its width above the ground.
    float halfWidth = 0.f;
    if (body && body->mesh)
        halfWidth = (body->mesh->boundsMax().x - body->mesh->boundsMin().x) * 0.5f;
    // With a half width of 0.26 and a pivot at 0.62, full progress lowers the body by 0.386.
    return moved({0.f, (halfWidth * 0.9f - height) * progress, 0.f}, {0.f, 0.f, 85.f * progress});
}

}  // namespace stripes::art
