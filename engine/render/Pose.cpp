#include "engine/render/Pose.h"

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

const PartPose* Pose::find(std::string_view part) const {
    for (const auto& [name, p] : parts_) {
        if (name == part)
            return &p;
    }
    return nullptr;
}

}  // namespace stripes
