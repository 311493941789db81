/*
 * Stores per-part poses in a short list searched by name, and combines one with a part's rest
 * placement into a matrix.
 */
#include "engine/render/Pose.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Model.h"

namespace stripes {

void Pose::set(std::string part, const PartPose& pose) {
    for (auto& [name, p] : parts_) {
        if (name == part) {
            p = pose;
            return;
        }
    }
    parts_.emplace_back(std::move(part), pose);
}

// The pointer holds only until set() adds another part, which may move the list.
const PartPose* Pose::find(std::string_view part) const {
    for (const auto& [name, p] : parts_) {
        if (name == part)
            return &p;
    }
    return nullptr;
}

Mat4 partMatrix(const ModelPart& part, const PartPose* pose) {
    const Vec3 position = part.position + (pose ? pose->offset : Vec3(0.f));
    // The pose's turn is on the right, so it acts about the part's own axes as the rest rotation
    // leaves them.
    const Quat rotation = pose ? part.rotation * pose->rotation : part.rotation;
    const Vec3 scale = pose ? part.scale * pose->scale : part.scale;
    // Scales first, then turns, then moves, so scale and turn stay about the pivot.
    return glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation) *
           glm::scale(Mat4(1.f), scale);
}

}  // namespace stripes
