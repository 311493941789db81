#pragma once
// How a model stands at one moment: per part, a move, turn and scale about its pivot, on top
// of the part's place at rest. Parts a pose does not name stay at rest.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace stripes {

struct ModelPart;

struct PartPose {
    Vec3 offset{0.f};                    // in the parent's frame, added to the part's rest position
    Quat rotation = identityRotation();  // after the rest rotation
    Vec3 scale{1.f};
};

class Pose {
  public:
    // Sets (or replaces) the pose of the part named `part`.
    void set(std::string part, const PartPose& pose);
    const PartPose* find(std::string_view part) const;
    bool empty() const { return parts_.empty(); }
    size_t size() const { return parts_.size(); }

  private:
    std::vector<std::pair<std::string, PartPose>> parts_;  // few parts: a list beats a map
};

// Where a part stands in its parent's frame, posed by `pose` (null: at rest).
Mat4 partMatrix(const ModelPart& part, const PartPose* pose);

}  // namespace stripes
