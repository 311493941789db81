#pragma once
// The motion of each kind of model: the pose at `t` (0 to 1) of one pass of a clip, by the
// clip's name. An unknown clip gives the rest pose (empty).
#include <string>

#include "engine/render/Model.h"
#include "engine/render/Pose.h"

namespace stripes::art {

Pose felinePose(const Model& model, const std::string& clip, float t);
Pose quadrupedPose(const Model& model, const std::string& clip, float t);
Pose humanPose(const Model& model, const std::string& clip, float t);

}  // namespace stripes::art
